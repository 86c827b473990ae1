#pragma once

// What the disbursements' and returned cheques' database and data module tests stand on: the cash suite
// (one copy of the demo company per test suite, the main, accounting and cash data modules, recording
// dialogs, a fixed clock) with the banks data module, and the documents written as the suite's cash and
// banks modules write them (the owner's connection: the program's role only reads those tables), each
// test with documents of its own.

#include "receivables/dmbnc.h"
#include "ventas/caja_suite.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace egreso_suite {

using namespace caja_suite;

// A payable paid by a disbursement: its type and id, what is paid and what comes off it besides.
struct Pagado {
    int tipo;
    int id;
    const char *abono;
    const char *rtfte = "0";
    const char *dtof = "0";
    const char *difcambio = "0";
};

// A cash line: form, amount, and an instrument's bank, account and number (none for cash).
struct Salida {
    int forma;
    const char *monto;
    const char *banco = nullptr;
    const char *cuenta = nullptr;
    const char *numero = nullptr;
    int caja = 1;
};

// The bank movement: 72 a cheque, 73 a withdrawal, of account `cuenta`.
struct Banco {
    int tipo = 0;   // 0: none
    const char *monto = "0";
    int cuenta = 1;
    const char *gmf = "N";
};

// A customer document crossed.
struct Cruzado {
    int tipo;
    int id;
    const char *abono;
    const char *dtof = "0";
};

// One of the disbursement's own accounting lines.
struct Linea {
    const char *cuenta;
    const char *debito;
    const char *credito = "0";
};

struct Egreso {
    QString nit = kQuimicos;
    QList<Pagado> pagados;
    QList<Salida> salidas;
    Banco banco;
    QList<Cruzado> cruces;
    QList<Linea> lineas;
    const char *monto = "0";
    const char *excedente = "0";
    int moneda = 0;
    const char *trm = "0";
    QDate fecha;
};

class EgresoSuite : public CajaSuite {
protected:
    void SetUp() override
    {
        CajaSuite::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("update INTERFAZ_BANCOS set INBA_CONFIRMAR = 'N'"));
        ASSERT_EQ(fdmbnc, &bnc);
    }

    // A registered disbursement of CE01 as the cash module stores it. Its id.
    int egreso(const Egreso &e)
    {
        const int id = cuenta(QStringLiteral("execute procedure CAMBIE_ID_EGRESO"));
        const QDate fecha = e.fecha.isValid() ? e.fecha : kHoy;
        exec(QStringLiteral("insert into EGRESOS (EGRE_ID, PREF_PRE, EGRE_NUMERO, EGRE_FECHA, EGRE_CONC, EGRE_MONTO, EGRE_EXCEDENTE, "
                            "EGRE_NOMTERC, TERC_NIT, EGRE_TIPO, CAJA_ID, CLEG_ID, EGRE_TRM, EGRE_MONEDA, EGRE_USUARIO) "
                            "values (?, 'CE01', ?, ?, 'Egreso de prueba', ?, ?, 'BENEFICIARIO', ?, '1', 1, 1, ?, ?, 'ADMIN')"),
             {id, numero(id), fecha, qd(e.monto), qd(e.excedente), e.nit, qd(e.trm), e.moneda});
        int item = 0;
        for (const Pagado &p : e.pagados)
            exec(QStringLiteral("insert into EGRESOS_DETALLE (EGRE_ID, EGDE_ITEM, EGDE_TIPODOC, EGDE_IDDOC, EGDE_PREFIJO, EGDE_NUMERO, "
                                "EGDE_ABONO, EGDE_RTFTE, EGDE_DTOF, EGDE_DIFCAMBIO) values (?, ?, ?, ?, 'FCP', '000000', ?, ?, ?, ?)"),
                 {id, ++item, p.tipo, p.id, qd(p.abono), qd(p.rtfte), qd(p.dtof), qd(p.difcambio)});
        item = 0;
        const auto texto = [](const char *t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
        for (const Salida &s : e.salidas)
            exec(QStringLiteral("insert into EGRESOS_CAJA (EGRE_ID, EGCA_ITEM, CAJA_ID, FOPA_ID, EGCA_BANCO, EGCA_CUENTA, EGCA_NUMERO, "
                                "EGCA_FECHA, EGCA_MONTO) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, ++item, s.caja, s.forma, texto(s.banco), texto(s.cuenta), texto(s.numero), fecha, qd(s.monto)});
        if (e.banco.tipo != 0)
            exec(QStringLiteral("insert into EGRESOS_BANCO (EGRE_ID, EGBC_TIPOBCO, CUBA_COD, EGBC_NUMERO, EGBC_FECHA, PRBA_PREF, "
                                "EGBC_BENEF, EGBC_MONTO, EGBC_CONCEPTO, EGBC_GMF) values (?, ?, ?, ?, ?, ?, 'BENEFICIARIO', ?, "
                                "'Pago de prueba', ?)"),
                 {id, e.banco.tipo, e.banco.cuenta, numero(id), fecha, e.banco.cuenta == 1 ? QStringLiteral("BC01") : QStringLiteral("BC02"),
                  qd(e.banco.monto), QString::fromLatin1(e.banco.gmf)});
        item = 0;
        for (const Cruzado &c : e.cruces)
            exec(QStringLiteral("insert into EGRESOS_CRUCEC (EGRE_ID, EGCC_ITEM, EGCC_TIPODOC, EGCC_IDDOC, EGCC_PREFIJO, EGCC_NUMERO, "
                                "EGCC_ABONO, EGCC_DTOF) values (?, ?, ?, ?, 'FV', '000001', ?, ?)"),
                 {id, ++item, c.tipo, c.id, qd(c.abono), qd(c.dtof)});
        item = 0;
        for (const Linea &l : e.lineas)
            exec(QStringLiteral("insert into EGRESOS_CONTABILIDAD (EGRE_ID, EGCO_ITEM, CUEN_COD, EGCO_CONC, EGCO_DEBITOS, EGCO_CREDITOS) "
                                "values (?, ?, ?, 'Linea de prueba', ?, ?)"),
                 {id, ++item, QString::fromLatin1(l.cuenta), qd(l.debito), qd(l.credito)});
        return id;
    }
    void anule_egreso(int id) { exec(QStringLiteral("update EGRESOS set EGRE_ANULADO = 'S' where EGRE_ID = ?"), {id}); }

    // A registered returned cheque of DC01 of the clinic, deposited in account `cuenta`. Its id.
    int devolucion(const char *monto, const char *cartera, int cuenta_banco = 1, const QString &nit = kClinica)
    {
        const int id = cuenta(QStringLiteral("execute procedure CAMBIE_ID_DEVOLCHEQ"));
        exec(QStringLiteral("insert into DEVOLUCION_CHEQUES (DVCH_ID, CUBA_COD, PRBA_PREF, DVCH_NUMDOC, DVCH_FECHA, DVCH_CONC, DVCH_BANCO, "
                            "DVCH_CUENTA, DVCH_NROCH, DVCH_FECCH, DVCH_MONTO, DVCH_CARTERA, TERC_NIT, DVCH_NOMTERC, DVCH_SUCURSAL, "
                            "DVCH_USUARIO) values (?, ?, 'DC01', ?, ?, 'Cheque devuelto de prueba', '07', '1234567890', ?, ?, ?, ?, ?, "
                            "'CLINICA', '01', 'ADMIN')"),
             {id, cuenta_banco, numero(id), kHoy, numero(id), kHoy.addDays(-3), qd(monto), QString::fromLatin1(cartera), nit});
        return id;
    }

    // Balances: a payable's at the end of the month, a receivable document's now.
    Decimal saldo_cxp(int tipo, int id)
    {
        return decimal(QStringLiteral("select SALDO from SALDO_DOC_CXPAGAR(?, ?, ?, 0)"), {tipo, id, QDate(2026, 12, 31)});
    }
    Decimal saldo_cartera(int tipo, int id)
    {
        return decimal(QStringLiteral("select coalesce(sum(MVCL_VALOR), 0) from MOVIMIENTO_CLIENTES where MVCL_TIPOREF = ? and "
                                      "MVCL_IDREF = ? and coalesce(MVCL_ANULADO, 'N') = 'N'"),
                       {tipo, id});
    }

    Tfdmbnc bnc;
};

}  // namespace egreso_suite
