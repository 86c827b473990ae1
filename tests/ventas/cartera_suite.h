#pragma once

// What the receivables data module's and the receivable tables' tests stand on: the cash suite's demo
// company (one copy per test suite, the main, accounting and cash data modules connected to it) with the
// receivables data module beside them, and the customer receivable documents written as the suite's
// receivables module writes them (the owner's connection: the program's role only reads those tables).

#include "caja_suite.h"

#include "receivables/dmcar.h"

#include <QList>

namespace cartera_suite {

using namespace caja_suite;

// The demo's customers: the clinic (FV000001) and the distributor of FV000003.
inline const QString kDistribuidor = QStringLiteral("900567890");

// A note's amounts: amount, VAT, withholdings at source, on VAT, of industry and commerce, CREE.
struct Montos {
    const char *monto = "0", *iva = "0", *rtfte = "0", *rtiva = "0", *rtica = "0", *rcree = "0";
};

// A line of an application: the document it touches and what it applies of it.
struct Linea {
    int tipo;
    int id;
    const char *aplicado;
    const char *rtfte = "0";
};

class CarteraSuite : public CajaSuite {
protected:
    // The document numbers the tests write: 8 and the id, so they never meet the demo's.
    static QString numero_cartera(int id) { return QStringLiteral("8%1").arg(id, 5, 10, QLatin1Char('0')); }

    // A customer debit note of prefix NDC; `dto` granted until `fechaDto` when given. Its id.
    int nota_debito(const QString &nit, const QDate &fecha, const Montos &m, const char *trm = "1", const char *dto = "0",
                    const QDate &fechaDto = {}, const QString &sucursal = QStringLiteral("01"))
    {
        const int id = cuenta(QStringLiteral("execute procedure CAMBIE_ID_NOTADBCLIE"));
        exec(QStringLiteral("insert into NOTAS_DEBITO_CLIENTES (NDCL_ID, TERC_NIT, PREF_PRE, NDCL_NUMERO, NDCL_FECHA, NDCL_VENCE, "
                            "NDCL_CONC, NDCL_MONTO, NDCL_IVAMONTO, NDCL_RTFTEMONTO, NDCL_RTIVAMONTO, NDCL_RTICAMONTO, NDCL_RTCREEM, "
                            "NDCL_DTOFMONTO, NDCL_FECHADTO, NDCL_TRM, NDCL_SUCURSAL, COBR_COD, VEND_COD, NDCL_USUARIO) "
                            "values (?, ?, 'NDC', ?, ?, ?, 'Nota de prueba', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 'ADMIN')"),
             {id, nit, numero_cartera(id), fecha, fecha.addDays(30), qd(m.monto), qd(m.iva), qd(m.rtfte), qd(m.rtiva), qd(m.rtica),
              qd(m.rcree), qd(dto), fechaDto.isValid() ? QVariant(fechaDto) : QVariant(), qd(trm), sucursal});
        return id;
    }

    // A customer credit note of prefix NCC applied to document `aplicado` of type `tipoAplicado` (its
    // prefix and number run together; empty: applied to nothing). Its id.
    int nota_credito(const QString &nit, const QDate &fecha, const Montos &m, int tipoAplicado = 0, const QString &aplicado = {})
    {
        const int id = cuenta(QStringLiteral("execute procedure CAMBIE_ID_NOTACRCLIE"));
        exec(QStringLiteral("insert into NOTAS_CREDITO_CLIENTES (NCCL_ID, TERC_NIT, PREF_PRE, NCCL_NUMERO, NCCL_FECHA, NCCL_CONC, "
                            "NCCL_MONTO, NCCL_IVAMONTO, NCCL_RTFTEMONTO, NCCL_RTIVAMONTO, NCCL_RTICAMONTO, NCCL_RTCREEM, NCCL_TRM, "
                            "NCCL_SUCURSAL, NCCL_TIPODOCAPL, NCCL_NUMDOCAPL, COBR_COD, VEND_COD, NCCL_USUARIO) "
                            "values (?, ?, 'NCC', ?, ?, 'Descuento de prueba', ?, ?, ?, ?, ?, ?, 1, '01', ?, ?, 1, 1, 'ADMIN')"),
             {id, nit, numero_cartera(id), fecha, qd(m.monto), qd(m.iva), qd(m.rtfte), qd(m.rtiva), qd(m.rtica), qd(m.rcree),
              tipoAplicado ? QVariant(tipoAplicado) : QVariant(), aplicado.isEmpty() ? QVariant() : QVariant(aplicado)});
        return id;
    }

    // A customer advance of prefix ANC: `base` and VAT less the withholdings; `recibo` the cash receipt it
    // came with (0: registered on its own). Its id.
    int anticipo(const QString &nit, const QDate &fecha, const Montos &m, int recibo = 0)
    {
        const int id = cuenta(QStringLiteral("execute procedure CAMBIE_ID_ANTICLIE"));
        exec(QStringLiteral("insert into ANTICIPOS_CLIENTE (ANCL_ID, TERC_NIT, PREF_PRE, ANCL_NUMERO, ANCL_FECHA, ANCL_CONC, ANCL_BASE, "
                            "ANCL_IVAMONTO, ANCL_RTFTEMONTO, ANCL_RTIVAMONTO, ANCL_RTICAMONTO, COBR_COD, VEND_COD, ANCL_SUCURSAL, RECA_ID, "
                            "ANCL_USUARIO) values (?, ?, 'ANC', ?, ?, 'Anticipo de prueba', ?, ?, ?, ?, ?, 1, 1, '01', ?, 'ADMIN')"),
             {id, nit, numero_cartera(id), fecha, qd(m.monto), qd(m.iva), qd(m.rtfte), qd(m.rtiva), qd(m.rtica), recibo});
        return id;
    }

    // A customer application of prefix APC with its lines. Its id.
    int aplicacion(const QString &nit, const QDate &fecha, const QList<Linea> &lineas)
    {
        const int id = cuenta(QStringLiteral("execute procedure CAMBIE_ID_APLICLIE"));
        exec(QStringLiteral("insert into APLICACION_CLIENTE (APCL_ID, TERC_NIT, PREF_PRE, APCL_NUMERO, APCL_FECHA, APCL_CONCEPTO, COBR_COD, "
                            "APCL_USUARIO, APCL_SUCURSAL, APCL_TRM) values (?, ?, 'APC', ?, ?, 'Aplicacion de prueba', 1, 'ADMIN', '01', 1)"),
             {id, nit, numero_cartera(id), fecha});
        int item = 0;
        for (const Linea &l : lineas)
            exec(QStringLiteral("insert into APLICACION_CLIENTE_DETALLE (APCL_ID, ACDE_ITEM, ACDE_TIPODOC, ACDE_IDDOC, ACDE_PREFIJO, "
                                "ACDE_NUMERO, ACDE_APLICADO, ACDE_RTFTE) values (?, ?, ?, ?, 'X', ?, ?, ?)"),
                 {id, ++item, l.tipo, l.id, numero_cartera(l.id), qd(l.aplicado), qd(l.rtfte)});
        return id;
    }

    // The annulment of a document, as the receivables module does it, with its reason.
    void anule(int tipo, int id)
    {
        const char *sql = tipo == 41   ? "update NOTAS_DEBITO_CLIENTES set NDCL_ANULADO = 'S' where NDCL_ID = ?"
                          : tipo == 42 ? "update NOTAS_CREDITO_CLIENTES set NCCL_ANULADO = 'S' where NCCL_ID = ?"
                          : tipo == 43 ? "update APLICACION_CLIENTE set APCL_ANULADO = 'S' where APCL_ID = ?"
                                       : "update ANTICIPOS_CLIENTE set ANCL_ANULADO = 'S' where ANCL_ID = ?";
        exec(QString::fromLatin1(sql), {id});
        exec(QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(?, ?, 'A', 'Prueba', 0)"), {tipo, id});
    }

    // Balances: the lookup's raw answer at a date (null: any), and the sum of a document's live rows.
    Decimal saldo(int tipo, int id, const QDate &fecha = {})
    {
        return decimal(QStringLiteral("select SALDO from SALDO_DOC_CARTERA(?, ?, ?, 0)"),
                       {tipo, id, fecha.isValid() ? QVariant(fecha) : QVariant()});
    }
    // The value of the ledger rows document (tipo, id) writes against (tipoRef, idRef), live ones only.
    Decimal efecto(int tipo, int id, int tipoRef, int idRef)
    {
        return decimal(QStringLiteral("select coalesce(sum(MVCL_VALOR), 0) from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = ? and "
                                      "MVCL_IDDOC = ? and MVCL_TIPOREF = ? and MVCL_IDREF = ? and MVCL_ANULADO = 'N'"),
                       {tipo, id, tipoRef, idRef});
    }
    int filas(int tipo, int id, const char *anulado = "N")
    {
        return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = ? and MVCL_IDDOC = ? and MVCL_ANULADO = ?"),
                      {tipo, id, QString::fromLatin1(anulado)});
    }
    int interfaz(int tipo, const char *prefijo)
    {
        return cuenta(QStringLiteral("select min(INCA_ID) from INTERFAZ_CARTERA where TIDO_COD = ? and PREF_PRE = ?"),
                      {tipo, QString::fromLatin1(prefijo)});
    }

    Tfdmcar car;
};

}  // namespace cartera_suite
