#pragma once

// What the cash data module's and the cash tables' tests stand on: one copy of the demo company per test
// suite, with the main, accounting and cash data modules connected to it, the recording dialogs and a
// fixed clock; the cash documents written as the suite's cash module writes them (the owner's
// connection: the program's role only reads most of those tables), each test with documents of its own.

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
#include "receivables/dmcja.h"
#include "shell/dm.h"
#include "support/decimal_texto.h"
#include "support/location.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace caja_suite {

using db::Decimal;
using ::dec;
inline QVariant qd(const char *t) { return QVariant::fromValue(dec(t)); }

// The demo's customer CLINICA SANTA MARIA DEL LAGO (invoice FV000001) and supplier QUIMICOS DEL VALLE DE
// ABURRA (purchase invoice FCP000002).
inline const QString kClinica = QStringLiteral("860345678");
inline const QString kQuimicos = QStringLiteral("890900123");

// A payment line of a receipt: form, bank, account, number, amount.
struct Pago {
    int forma = 1;
    const char *monto = "0";
    const char *numero = nullptr;   // an instrument's number (with bank "07" and account "1234567890")
};

// A payable crossed against a receipt.
struct Cruce {
    int tipo;
    int id;
    const char *abono;
    const char *rtfte = "0";
};

class CajaSuite : public ::testing::Test {
protected:
    // The suite's today (the clock is fixed there).
    static inline const QDate kHoy{2026, 12, 12};

    static void SetUpTestSuite() { loc_ = std::make_unique<TestLocation>(); }
    static void TearDownTestSuite() { loc_.reset(); }

    void SetUp() override
    {
        ui::setDialogs(&dialogs);
        dialogs.clearScript();
        db::Clock::fix(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("CAJA");
        dm.usuario_administrador = true;
        dm.prepare_conexion(dm.Velquor, loc_->companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.setStatusLine(&linea);
        admin.params().database = loc_->companyPath();
        admin.params().user = QStringLiteral("SYSDBA");
        admin.open();
        admin.selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', 'ADMIN') from rdb$database"));
        // The postings go straight to their vouchers, without the review.
        exec(QStringLiteral("update INTERFAZ_CAJA set INCJ_CONFIRMAR = 'N'"));
        dm.cargue_configuracion();
        instale_contabilidad_caja();
        ASSERT_EQ(fdm, &dm);
        ASSERT_EQ(fdmcja, &cja);
        factura1 = cuenta(QStringLiteral("select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000001'"));
        compra2 = cuenta(QStringLiteral("select FACO_ID from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000002'"));
        ASSERT_GT(factura1, 0);
        ASSERT_GT(compra2, 0);
    }
    void TearDown() override
    {
        dm.setStatusLine(nullptr);
        db::Clock::fix({});
        ui::setDialogs(nullptr);
    }

    void exec(const QString &sql, const QVariantList &params = {}) { admin.execute(sql, params); }
    QVariant value(const QString &sql, const QVariantList &params = {}) { return admin.selectValue(sql, params); }
    int cuenta(const QString &sql, const QVariantList &params = {}) { return value(sql, params).toInt(); }
    Decimal decimal(const QString &sql, const QVariantList &params = {}) { return db::toDecimalOrZero(value(sql, params)); }
    QStringList infos() const { return dialogs.texts(ui::RecordingDialogs::Kind::Information); }
    QStringList warnings() const { return dialogs.texts(ui::RecordingDialogs::Kind::Warning); }

    // A cash receipt of RC01 as the cash module stores it: paying `abono` of invoice FV000001 (and what
    // `cruces` take off payables), paid by `pagos`, in till `caja`. Its id.
    int recibo(const QDate &fecha, const char *abono, const QList<Pago> &pagos, const QList<Cruce> &cruces = {}, int caja = 1,
               const QString &prefijo = QStringLiteral("RC01"))
    {
        const int id = cuenta(QStringLiteral("execute procedure CAMBIE_ID_RECICAJA"));
        exec(QStringLiteral("insert into RECIBOS_CAJA (RECA_ID, CAJA_ID, PREF_PRE, RECA_NUMERO, RECA_FECHA, RECA_CONC, RECA_MONTO, "
                            "TERC_NIT, RECA_NOMTERC, RECA_USUARIO) values (?, ?, ?, ?, ?, 'Recibo de prueba', ?, ?, 'CLINICA', 'ADMIN')"),
             {id, caja, prefijo, numero(id), fecha, qd(abono), kClinica});
        exec(QStringLiteral("insert into RECIBOS_CAJA_DETALLE (RECA_ID, RCDE_ITEM, RCDE_TIPODOC, RCDE_IDDOC, RCDE_PREFIJO, RCDE_NUMERO, "
                            "RCDE_ABONO) values (?, 1, 31, ?, 'FV', '000001', ?)"),
             {id, factura1, qd(abono)});
        int item = 0;
        for (const Pago &p : pagos)
            exec(QStringLiteral("insert into RECIBOS_CAJA_PAGO (RECA_ID, RCPA_ITEM, FOPA_ID, RCPA_BANCO, RCPA_CUENTA, RCPA_NUMERO, "
                                "RCPA_FECHA, RCPA_MONTO) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, ++item, p.forma, p.numero ? QVariant(QStringLiteral("07")) : QVariant(),
                  p.numero ? QVariant(QStringLiteral("1234567890")) : QVariant(), p.numero ? QVariant(QString::fromLatin1(p.numero)) : QVariant(),
                  fecha, qd(p.monto)});
        item = 0;
        for (const Cruce &c : cruces)
            exec(QStringLiteral("insert into RECIBOS_CAJA_CRUCEC (RECA_ID, RCCR_ITEM, RCCR_TIPODOC, RCCR_IDDOC, RCCR_PREFIJO, RCCR_NUMERO, "
                                "RCCR_ABONO, RCCR_RTFTE) values (?, ?, ?, ?, 'FCP', '000002', ?, ?)"),
                 {id, ++item, c.tipo, c.id, qd(c.abono), qd(c.rtfte)});
        return id;
    }
    static QString numero(int id) { return QStringLiteral("7%1").arg(id, 5, 10, QLatin1Char('0')); }
    void anule_recibo(int id) { exec(QStringLiteral("update RECIBOS_CAJA set RECA_ANULADO = 'S' where RECA_ID = ?"), {id}); }

    // A provisional receipt of RP01 paying `abono` of FV000001 in cash. Its id.
    int provisional(const QDate &fecha, const char *abono)
    {
        const int id = cuenta(QStringLiteral("execute procedure CAMBIE_ID_RECIPROV"));
        exec(QStringLiteral("insert into RECIBO_PROVISIONAL (RCPR_ID, PREF_PRE, RCPR_NUMERO, RCPR_FECHA, TERC_NIT, RCPR_NOMTERC, CAJA_ID, "
                            "VEND_COD, RCPR_MONTO, RCPR_USUARIO) values (?, 'RP01', ?, ?, ?, 'CLINICA', 1, 1, ?, 'ADMIN')"),
             {id, numero(id), fecha, kClinica, qd(abono)});
        exec(QStringLiteral("insert into RECIBO_PROVISIONAL_DETALLE (RCPR_ID, RPDE_ITEM, RPDE_TIPODOC, RPDE_IDDOC, RPDE_PREFDOC, "
                            "RPDE_NUMDOC, RPDE_ABONO) values (?, 1, 31, ?, 'FV', '000001', ?)"),
             {id, factura1, qd(abono)});
        exec(QStringLiteral("insert into RECIBO_PROVISIONAL_PAGO (RCPR_ID, RPPA_ITEM, FOPA_ID, RPPA_FECHA, RPPA_MONTO) "
                            "values (?, 1, 1, ?, ?)"),
             {id, fecha, qd(abono)});
        return id;
    }

    // Balances: a receivable document's, a payable's, a customer's before a day.
    Decimal saldo_factura(int id) { return decimal(QStringLiteral("select SALDO from SALDO_DOC_CARTERA(31, ?, null, 0)"), {id}); }
    Decimal saldo_compra(int id)
    {
        return decimal(QStringLiteral("select SALDO from SALDO_DOC_CXPAGAR(21, ?, ?, 0)"), {id, QDate(2026, 12, 31)});
    }

    void ano_niif(int ano)
    {
        exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) values "
                            "('CONTABILIDAD', 'GENERAL', 'AÑO BALANCE DE APERTURA NIIF', ?) "
                            "matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
             {QString::number(ano)});
        dm.cargue_configuracion();
    }
    int comprobantes(int tipo, int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"), {tipo, id});
    }
    // What a document's voucher puts on `cuenta` in one book: debits less credits.
    Decimal neto(int tipo, int id, const QString &cuenta, bool niif = false)
    {
        return decimal(QStringLiteral("select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0) from %1 d join "
                                      "COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = ? and "
                                      "e.ENCO_IDREF = ? and d.CUEN_COD = ?")
                           .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
                       {tipo, id, cuenta});
    }
    int lineas(int tipo, int id, bool niif)
    {
        return cuenta(QStringLiteral("select count(*) from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                     "where e.ENCO_TIPOREF = ? and e.ENCO_IDREF = ?")
                          .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
                      {tipo, id});
    }

    // The short name of a document type.
    QString nombre_corto(int tipo)
    {
        return value(QStringLiteral("select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = ?"), {tipo}).toString().trimmed();
    }
    // The rows of a table that belong to a document, to hold them unchanged.
    QList<QVariantList> filas(const QString &tabla, const QString &columna, int id)
    {
        QList<QVariantList> out;
        for (const db::Row &r : admin.select(QStringLiteral("select * from %1 where %2 = ?").arg(tabla, columna), {id}))
            out << r.values();
        return out;
    }
    // The program's user BODEGUERO, no administrator, with the given rights.
    void usuario(const QList<std::pair<const char *, int>> &derechos)
    {
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
        for (const auto &[modulo, opcion] : derechos)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', ?, ?, 'S')"),
                 {QString::fromLatin1(modulo), opcion});
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        dm.usuario_administrador = false;
    }

    static inline std::unique_ptr<TestLocation> loc_;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;
    Tfdmcnt cnt;
    Tfdmcja cja;
    ui::StatusLine linea;
    db::Connection admin{QStringLiteral("setup")};
    int factura1 = 0;
    int compra2 = 0;
};

}  // namespace caja_suite
