#pragma once

// What the payables tests stand on: one copy of the demo company per test suite, with the main,
// accounting and payables data modules connected to it, the recording dialogs and a fixed clock; the
// supplier documents written as the suite's payables module writes them (the owner's connection: the
// program's role only reads those tables), each test with documents of its own.

#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "items/dmart.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "platform/ui/statusline.h"
#include "purchasing/dmcxp.h"
#include "shell/dm.h"
#include "support/decimal_texto.h"
#include "support/location.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace cxpagar_test {

using db::Decimal;

using ::dec;   // the tests' decimal written as text
inline QVariant qd(const char *t) { return QVariant::fromValue(dec(t)); }

// The demo's suppliers.
inline const QString kJabones = QStringLiteral("860012345");
inline const QString kQuimicos = QStringLiteral("890900123");
inline const QString kImportador = QStringLiteral("830056789");
inline const QString kPlasticos = QStringLiteral("805034567");

// A document's figures: the amount before VAT (an advance's base), VAT and the withholdings.
struct Montos {
    const char *monto = "1000000";
    const char *iva = "190000";
    const char *rtfte = "25000";
    const char *rtiva = "15000";
    const char *rtica = "4140";
    const char *rcree = "8000";   // the notes' only
};

// One line of an application: the document applied, the amount and the line's withholding at source.
struct LineaAplicacion {
    int tipo;
    int id;
    const char *aplicado;
    const char *rtfte = "0";
};

// The company's CREE self-withholding date in the demo copy of these tests.
inline const QDate kFechaCree(2026, 6, 1);

class CxpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loc_ = std::make_unique<TestLocation>(); }
    static void TearDownTestSuite() { loc_.reset(); }

    void SetUp() override
    {
        ui::setDialogs(&dialogs);
        db::Clock::fix(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("C. X PAGAR");
        dm.usuario_administrador = true;
        dm.duracion_busquedas = 2000;
        dm.prepare_conexion(dm.Velquor, loc_->companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.setStatusLine(&linea);
        admin.params().database = loc_->companyPath();
        admin.params().user = QStringLiteral("SYSDBA");
        admin.open();
        admin.selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', 'ADMIN') from rdb$database"));
        exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) values "
                            "('CARTERA', 'SALDOS', 'FECHA AUTORETENEDOR DE RETENCION CREE', ?) "
                            "matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
             {kFechaCree.toString(QStringLiteral("yyyy/MM/dd"))});
        // The postings go straight to their vouchers, without the review.
        exec(QStringLiteral("update INTERFAZ_CXPAGAR set INCP_CONFIRMAR = 'N'"));
        dm.cargue_configuracion();
        ASSERT_EQ(fdm, &dm);
        ASSERT_EQ(fdmcxp, &cxp);
    }
    void TearDown() override
    {
        dm.setStatusLine(nullptr);
        db::Clock::fix({});
        ui::setDialogs(nullptr);
    }

    const TestLocation &loc() const { return *loc_; }
    void exec(const QString &sql, const QVariantList &params = {}) { admin.execute(sql, params); }
    QVariant value(const QString &sql, const QVariantList &params = {}) { return admin.selectValue(sql, params); }
    int cuenta(const QString &sql, const QVariantList &params = {}) { return value(sql, params).toInt(); }
    Decimal decimal(const QString &sql, const QVariantList &params = {}) { return db::toDecimalOrZero(value(sql, params)); }

    // A new id of a kind and the number that goes with it (unique in the suite's database).
    int nuevo_id(const char *procedimiento) { return value(QStringLiteral("execute procedure %1").arg(QLatin1String(procedimiento))).toInt(); }
    static QString numero(int id) { return QStringLiteral("9%1").arg(id, 5, 10, QLatin1Char('0')); }

    // A supplier debit note (51), charged against a credit of the supplier when `tipoApl` names one.
    int nota_debito(const QString &nit, const QDate &fecha, const Montos &m = {}, int tipoApl = 0, const QString &numApl = {})
    {
        const int id = nuevo_id("CAMBIE_ID_NOTADBPROV");
        exec(QStringLiteral("insert into NOTAS_DEBITO_PROVEEDOR (NDPR_ID, TERC_NIT, PREF_PRE, NDPR_NUMERO, NDPR_FECHA, NDPR_VENCE, "
                            "NDPR_CONC, NDPR_NUMPROV, NDPR_MONTO, NDPR_IVAPORC, NDPR_IVAMONTO, NDPR_RTFTEMONTO, NDPR_RTIVAMONTO, "
                            "NDPR_RTICAMONTO, NDPR_RTCREE, NDPR_RTCREEM, NDPR_PROY, NDPR_CENTRO, NDPR_SUBC, NDPR_TIPOAPL, NDPR_NUMAPL, "
                            "NDPR_USUARIO) values (?, ?, 'NDP', ?, ?, ?, 'Cargo de prueba', 'NP-1', ?, 19, ?, ?, ?, ?, 0.8, ?, '01', '01', "
                            "'02', ?, ?, 'ADMIN')"),
             {id, nit, numero(id), fecha, fecha.addDays(30), qd(m.monto), qd(m.iva), qd(m.rtfte), qd(m.rtiva), qd(m.rtica), qd(m.rcree),
              tipoApl == 0 ? QVariant() : QVariant(tipoApl), numApl.isEmpty() ? QVariant() : QVariant(numApl)});
        return id;
    }
    // A supplier credit note (52).
    int nota_credito(const QString &nit, const QDate &fecha, const Montos &m = {})
    {
        const int id = nuevo_id("CAMBIE_ID_NOTACRPROV");
        exec(QStringLiteral("insert into NOTAS_CREDITO_PROVEEDOR (NCPR_ID, TERC_NIT, PREF_PRE, NCPR_NUMERO, NCPR_FECHA, NCPR_CONC, "
                            "NCPR_NUMPROV, NCPR_MONTO, NCPR_IVAPORC, NCPR_IVAMONTO, NCPR_RTFTEMONTO, NCPR_RTIVAMONTO, NCPR_RTICAMONTO, "
                            "NCPR_RTCREE, NCPR_RTCREEM, NCPR_USUARIO) values (?, ?, 'NCP', ?, ?, 'Descuento de prueba', 'NC-PRUEBA-12', "
                            "?, 19, ?, ?, ?, ?, 0.8, ?, 'ADMIN')"),
             {id, nit, numero(id), fecha, qd(m.monto), qd(m.iva), qd(m.rtfte), qd(m.rtiva), qd(m.rtica), qd(m.rcree)});
        return id;
    }
    // A supplier advance (55), paid by the disbursement `egreso` (0: none).
    int anticipo(const QString &nit, const QDate &fecha, int egreso, const Montos &m = {})
    {
        const int id = nuevo_id("CAMBIE_ID_ANTIPROV");
        exec(QStringLiteral("insert into ANTICIPOS_PROVEEDOR (ANPR_ID, TERC_NIT, PREF_PRE, ANPR_NUMERO, ANPR_FECHA, ANPR_CONC, ANPR_BASE, "
                            "ANPR_IVAPORC, ANPR_IVAMONTO, ANPR_RTFTEMONTO, ANPR_RTIVAMONTO, ANPR_RTICAMONTO, EGRE_ID, ANPR_USUARIO) "
                            "values (?, ?, 'ANP', ?, ?, 'Anticipo de prueba', ?, 19, ?, ?, ?, ?, ?, 'ADMIN')"),
             {id, nit, numero(id), fecha, qd(m.monto), qd(m.iva), qd(m.rtfte), qd(m.rtiva), qd(m.rtica), egreso});
        return id;
    }
    // A supplier application (53) with its lines.
    int aplicacion(const QString &nit, const QDate &fecha, const QList<LineaAplicacion> &lineas)
    {
        const int id = nuevo_id("CAMBIE_ID_APLIPROV");
        exec(QStringLiteral("insert into APLICACION_PROVEDOR (APPR_ID, PREF_PRE, APPR_NUMERO, APPR_FECHA, APPR_CONC, TERC_NIT, "
                            "APPR_USUARIO) values (?, 'APP', ?, ?, 'Aplicacion de prueba', ?, 'ADMIN')"),
             {id, numero(id), fecha, nit});
        int item = 0;
        for (const LineaAplicacion &l : lineas)
            exec(QStringLiteral("insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, APPD_PREFIJO, "
                                "APPD_NUMERO, APPD_APLICADO, APPD_RTFTE) values (?, ?, ?, ?, 'X', ?, ?, ?)"),
                 {id, ++item, l.tipo, l.id, numero(l.id), qd(l.aplicado), qd(l.rtfte)});
        return id;
    }

    // Where each kind keeps its header.
    struct Clase {
        int tipo;
        const char *tabla, *id, *numero, *fecha, *anulado, *prefijo;
    };
    static const Clase &clase(int tipo)
    {
        static const Clase clases[] = {
            {21, "FACTURAS_COMPRA", "FACO_ID", "FACO_NUMERO", "FACO_FECHA", "FACO_ANULADO", "FCP"},
            {24, "DEVOLUCIONES_COMPRAS", "DVCO_ID", "DVCO_NUMERO", "DVCO_FECHA", "DVCO_ANULADO", "DCP"},
            {51, "NOTAS_DEBITO_PROVEEDOR", "NDPR_ID", "NDPR_NUMERO", "NDPR_FECHA", "NDPR_ANULADO", "NDP"},
            {52, "NOTAS_CREDITO_PROVEEDOR", "NCPR_ID", "NCPR_NUMERO", "NCPR_FECHA", "NCPR_ANULADO", "NCP"},
            {53, "APLICACION_PROVEDOR", "APPR_ID", "APPR_NUMERO", "APPR_FECHA", "APPR_ANULADO", "APP"},
            {55, "ANTICIPOS_PROVEEDOR", "ANPR_ID", "ANPR_NUMERO", "ANPR_FECHA", "ANPR_ANULADO", "ANP"},
        };
        for (const Clase &c : clases)
            if (c.tipo == tipo)
                return c;
        return clases[0];
    }
    // The annulment as the payables module makes it: the flag, then the reason.
    void anule(int tipo, int id)
    {
        const Clase &c = clase(tipo);
        exec(QStringLiteral("update %1 set %2 = 'S' where %3 = ?").arg(QLatin1String(c.tabla), QLatin1String(c.anulado), QLatin1String(c.id)),
             {id});
    }
    QString numero_de(int tipo, int id)
    {
        const Clase &c = clase(tipo);
        return value(QStringLiteral("select %1 from %2 where %3 = ?").arg(QLatin1String(c.numero), QLatin1String(c.tabla), QLatin1String(c.id)),
                     {id})
            .toString()
            .trimmed();
    }
    // The balance of a document (SALDO_DOC_CXPAGAR in pesos), and the rows of the ledger that move it.
    Decimal saldo(int tipo, int id, const QDate &fecha = QDate(2026, 12, 31))
    {
        return decimal(QStringLiteral("select SALDO from SALDO_DOC_CXPAGAR(?, ?, ?, 0)"), {tipo, id, fecha});
    }
    Decimal suma_filas(int tipo, int id)
    {
        return decimal(QStringLiteral("select coalesce(sum(MOPR_VALOR), 0) from MOVIMIENTO_PROVEEDORES where MOPR_TIPOREF = ? and "
                                      "MOPR_IDREF = ? and MOPR_ANULADO = 'N'"),
                       {tipo, id});
    }
    // The row a document writes of itself (its header's): value, the payable it moves, annulled flag.
    struct Fila {
        Decimal valor;
        int tiporef = 0, idref = 0;
        QString anulado;
    };
    Fila fila(int tipo, int id, int item = 0)
    {
        const db::Row r = admin.selectOne(QStringLiteral("select MOPR_VALOR, MOPR_TIPOREF, MOPR_IDREF, MOPR_ANULADO from MOVIMIENTO_PROVEEDORES "
                                                         "where TIDO_COD = ? and MOPR_IDDOC = ? and MOPR_ITEM = ?"),
                                          {tipo, id, item});
        if (r.isEmpty())
            return {};
        return {db::toDecimalOrZero(r.value(0)), r.value(1).toInt(), r.value(2).toInt(), r.value(3).toString()};
    }
    void ano_niif(int ano)
    {
        exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) values "
                            "('CONTABILIDAD', 'GENERAL', 'AÑO BALANCE DE APERTURA NIIF', ?) "
                            "matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
             {QString::number(ano)});
        dm.cargue_configuracion();
    }
    // Debits and credits of a document's voucher in one book, and its lines.
    struct Sumas {
        Decimal debitos, creditos;
        int lineas = 0;
    };
    Sumas sumas(int tipo, int id, bool niif)
    {
        const db::Row r = admin.selectOne(
            QStringLiteral("select coalesce(sum(d.CODE_DEBITO), 0), coalesce(sum(d.CODE_CREDITO), 0), count(*) from %1 d "
                           "join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = ? and e.ENCO_IDREF = ?")
                .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
            {tipo, id});
        return {db::toDecimalOrZero(r.value(0)), db::toDecimalOrZero(r.value(1)), r.value(2).toInt()};
    }
    // What a voucher's lines of the local book put on the account `cuenta`: debits less credits.
    Decimal neto(int tipo, int id, const QString &cuenta)
    {
        return decimal(QStringLiteral("select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0) from COMPROBANTE_DETALLE d join "
                                      "COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = ? and "
                                      "e.ENCO_IDREF = ? and d.CUEN_COD = ?"),
                       {tipo, id, cuenta});
    }
    int comprobantes(int tipo, int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"), {tipo, id});
    }
    // F11's road for a document without voucher: its interface, its posting, the pending step.
    int contabilice(int tipo, int id)
    {
        const Clase &c = clase(tipo);
        const int interfaz = cxp.abre_interfaz(tipo, QString::fromLatin1(c.prefijo), true);
        if (interfaz == 0)
            return 0;
        const QDate fecha =
            value(QStringLiteral("select %1 from %2 where %3 = ?").arg(QLatin1String(c.fecha), QLatin1String(c.tabla), QLatin1String(c.id)), {id})
                .toDate();
        int idc = 0;
        switch (tipo) {
        case 51: idc = cxp.contabilice_notadb(id, interfaz, fecha); break;
        case 52: idc = cxp.contabilice_notacr(id, interfaz, fecha); break;
        case 53: idc = cxp.contabilice_aplicapr(id, interfaz, fecha); break;
        }
        complete_contabilizacion(tipo, id, idc);
        return idc;
    }

    static inline std::unique_ptr<TestLocation> loc_;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;
    Tfdmcnt cnt;
    Tfdmcxp cxp;
    ui::StatusLine linea;
    db::Connection admin{QStringLiteral("setup")};
};

}  // namespace cxpagar_test
