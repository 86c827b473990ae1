// The supplier account consultations driven as a clerk drives them: the debit and credit notes, the
// advance and the application opened through their slots of the payables data module by class name.
// The notes' "Total:" and "Neto:" on either side of the company's CREE self-withholding date (the day
// itself included), the advance's whatever its date; the boxes each note shows (due date, cost centre
// with the sub-centre's name, "Aplicar a:", the invoice whose cost it adjusts, the exchange rate by its
// setting); F5 showing and hiding the VAT bases; the advance refused to a user without C. X PAGAR 51;
// an application that is not there; an annulled document with its reason, F11 inert and F2 still
// printing; F11 posting a note or an application once and then opening its voucher; F12 the
// application's notes; its lines with their sums under the columns and the export's name; and nothing
// written by any of it.

#include "compras/cons_fixture.h"

#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridfooter.h"
#include "purchasing/consanticipocxp.h"
#include "purchasing/consaplicacxp.h"
#include "purchasing/consultacxp.h"
#include "purchasing/dmcxp.h"
#include "purchasing/notascredito2.h"
#include "purchasing/notasdebito2.h"
#include "purchasing/ranuras_compras.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace cons_cxpagar {
namespace {

using compras_test::ComprasTest;
using compras_test::Decimal;
using compras_test::dec;

// Formats to two decimals in the program's display style. Expected texts go through the same
// formatter the checks rely on, so no test spells out separators, and a change of display style
// does not break the comparisons.
QString monto(const Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); }
// Takes the amount as text so it becomes an exact Decimal and never passes through a double.
QString monto(const char *t) { return monto(dec(t)); }

const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
// The same day in two forms: the text stored in the company's setting and the QDate from which the
// tests count days before and after. Change both together, or the cases around the date no longer
// straddle the configured one.
const QString kCree = QStringLiteral("2026/12/01");
const QDate kFechaCree(2026, 12, 1);

// Common ground for the tests below. The document builders insert rows directly and return the new
// id, or 0 when the insert of the document's own row fails, so callers assert that the id is above
// zero before opening anything.
class CxpTest : public ComprasTest {
protected:
    void SetUp() override
    {
        ComprasTest::SetUp();
        // A fatal assertion only leaves the function it is in, so a failure inside the base SetUp
        // comes back here. Without this check the settings would be written over a setup that
        // never finished.
        if (HasFatalFailure())
            return;
        // The starting settings of each test. The boxes test later turns the exchange rate
        // question to "SI" to see the other side.
        setConfigs({{"CARTERA", "SALDOS", "FECHA AUTORETENEDOR DE RETENCION CREE", kCree},
                    {"GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CUENTAS POR PAGAR", "NO"}});
    }

    // A supplier note (51 or 52) of 1,000,000 with VAT 190,000, withholdings 25,000, 15,000 and 4,140
    // and CREE 8,000, written as the payables module writes it; `extra` sets further columns.
    int nota(int tipo, const char *numero, const QDate &fecha, const QList<QPair<QString, QVariant>> &extra = {})
    {
        // The two note tables name their columns alike except for this prefix, so one list serves
        // both kinds. A column that exists in only one of them has to come in through `extra`.
        const QString c = tipo == 51 ? QStringLiteral("NDPR") : QStringLiteral("NCPR");
        const QString tabla = tipo == 51 ? QStringLiteral("NOTAS_DEBITO_PROVEEDOR") : QStringLiteral("NOTAS_CREDITO_PROVEEDOR");
        // The generator moves by one and the id sits 5000 above it: if it returns 4, the note is
        // 5004. The ids the generator hands out next therefore stay free for documents the program
        // itself creates.
        const int id = value(QStringLiteral("select gen_id(%1, 1) + 5000 from rdb$database")
                                 .arg(tipo == 51 ? QStringLiteral("GEN_NOTA_DEBITO_PROVEEDOR") : QStringLiteral("GEN_NOTA_CREDITO_PROVEEDOR")))
                           .toInt();
        // Names and values are paired by position, 21 of each, so a column added here needs its
        // value at the same place in the list below.
        QStringList columnas{c + "_ID",        "TERC_NIT",        "PREF_PRE",         c + "_NUMERO",     c + "_FECHA",
                             c + "_CONC",      c + "_NUMPROV",    c + "_MONTO",       c + "_IVAPORC",    c + "_IVAMONTO",
                             c + "_RTFTEPORC", c + "_RTFTEMONTO", c + "_RTIVAPORC",   c + "_RTIVAMONTO", c + "_RTICAPORC",
                             c + "_RTICAMONTO", c + "_RTCREE",    c + "_RTCREEM",     c + "_BASE1",      c + "_IVA1",
                             c + "_USUARIO"};
        // Total is 1,000,000 + 190,000 = 1,190,000. Less 25,000, 15,000 and 4,140 it leaves
        // 1,145,860, and less the CREE of 8,000 as well, 1,137,860. The ICA rate is per thousand:
        // 4.14 on 1,000,000 gives 4,140. Rates and amounts are stored separately, so changing one
        // here does not recompute the other.
        QVariantList valores{id,      QStringLiteral("860012345"), tipo == 51 ? QStringLiteral("NDP") : QStringLiteral("NCP"),
                             QString::fromLatin1(numero), fecha, QStringLiteral("Fletes de la temporada"), QStringLiteral("JD-77"),
                             QVariant::fromValue(dec("1000000")), QVariant::fromValue(dec("19")), QVariant::fromValue(dec("190000")),
                             QVariant::fromValue(dec("2.5")), QVariant::fromValue(dec("25000")), QVariant::fromValue(dec("7.89")),
                             QVariant::fromValue(dec("15000")), QVariant::fromValue(dec("4.14")), QVariant::fromValue(dec("4140")),
                             QVariant::fromValue(dec("0.8")), QVariant::fromValue(dec("8000")), QVariant::fromValue(dec("1000000")),
                             QVariant::fromValue(dec("190000")), QStringLiteral("ADMIN")};
        // `extra` may also name a column already in the list, as the posting test does with
        // PREF_PRE to give the note another prefix.
        return inserte(tabla, columnas, valores, extra) ? id : 0;
    }
    // A supplier advance of the same figures (no CREE on advances), paid by disbursement `egreso` (0: none).
    int anticipo(const char *numero, const QDate &fecha, int egreso)
    {
        const int id = value(QStringLiteral("select gen_id(GEN_ANTICIPO_PROVEEDOR, 1) + 5000 from rdb$database")).toInt();
        // With the notes' base, VAT and three withholdings the net is again 1,145,860. The 10,000
        // discount with its date of 2026/12/20 is stored too but has no part in that figure, so a
        // net of 1,135,860 would mean it had been taken off.
        return inserte(QStringLiteral("ANTICIPOS_PROVEEDOR"),
                       {"ANPR_ID", "TERC_NIT", "PREF_PRE", "ANPR_NUMERO", "ANPR_FECHA", "ANPR_CONC", "ANPR_BASE", "ANPR_IVAPORC",
                        "ANPR_IVAMONTO", "ANPR_RTFTEPORC", "ANPR_RTFTEMONTO", "ANPR_RTIVAPORC", "ANPR_RTIVAMONTO", "ANPR_RTICAPORC",
                        "ANPR_RTICAMONTO", "ANPR_DTOFECHA", "ANPR_DTOFPORC", "ANPR_DTOFMONTO", "EGRE_ID", "ANPR_USUARIO"},
                       {id, QStringLiteral("860012345"), QStringLiteral("ANP"), QString::fromLatin1(numero), fecha,
                        QStringLiteral("Anticipo de la temporada"), QVariant::fromValue(dec("1000000")), QVariant::fromValue(dec("19")),
                        QVariant::fromValue(dec("190000")), QVariant::fromValue(dec("2.5")), QVariant::fromValue(dec("25000")),
                        QVariant::fromValue(dec("7.89")), QVariant::fromValue(dec("15000")), QVariant::fromValue(dec("4.14")),
                        QVariant::fromValue(dec("4140")), QDate(2026, 12, 20), QVariant::fromValue(dec("1")),
                        QVariant::fromValue(dec("10000")), egreso, QStringLiteral("ADMIN")})
                   ? id
                   : 0;
    }
    // An application of three lines (a credit note against an invoice and a debit note).
    int aplicacion(const char *numero)
    {
        const int id = value(QStringLiteral("select gen_id(GEN_APLICACION_PROVEEDOR, 1) + 5000 from rdb$database")).toInt();
        // The header goes in first because each line carries its APPR_ID; if it fails, no lines
        // are attempted.
        if (!inserte(QStringLiteral("APLICACION_PROVEDOR"),
                     {"APPR_ID", "PREF_PRE", "APPR_NUMERO", "APPR_FECHA", "APPR_CONC", "TERC_NIT", "APPR_USUARIO"},
                     {id, QStringLiteral("APP"), QString::fromLatin1(numero), QDate(2026, 12, 10), QStringLiteral("Cruce de prueba"),
                      QStringLiteral("860012345"), QStringLiteral("ADMIN")}))
            return 0;
        // The three documents crossed are looked up by prefix and number, so the lines hold their
        // real ids. A lookup that finds no row would give 0 here without stopping the builder.
        const int factura = value(QStringLiteral("select FACO_ID from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000001'")).toInt();
        const int nota_db = value(QStringLiteral("select NDPR_ID from NOTAS_DEBITO_PROVEEDOR where PREF_PRE = 'NDP' and NDPR_NUMERO = '000001'")).toInt();
        const int credito = value(QStringLiteral("select NCPR_ID from NOTAS_CREDITO_PROVEEDOR where PREF_PRE = 'NCP' and NCPR_NUMERO = '000001'")).toInt();
        // The credit note's 500,000.00 equals the 300,000.10 of the invoice plus the 199,999.90 of
        // the debit note, so the application balances. The cents are deliberate material for the
        // column sums: they only come out whole if added exactly.
        const struct {
            int tipo, iddoc;
            const char *prefijo, *numero, *aplicado, *rtfte, *rtiva, *rtica, *rcree;
        } lineas[] = {{52, credito, "NCP", "000001", "500000.00", "0", "0", "0", "0"},
                      {21, factura, "FCP", "000001", "300000.10", "7500.25", "1200", "414.50", "0"},
                      {51, nota_db, "NDP", "000001", "199999.90", "5000", "800", "0", "1600.75"}};
        int item = 0;
        // Items are numbered 1, 2, 3 in the order of the table above, which is the order the lines
        // test expects to see on the grid.
        for (const auto &l : lineas)
            exec(QStringLiteral("insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, APPD_PREFIJO, "
                                "APPD_NUMERO, APPD_APLICADO, APPD_RTFTE, APPD_RTIVA, APPD_RTICA, APPD_RCREE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, ++item, l.tipo, l.iddoc, QString::fromLatin1(l.prefijo), QString::fromLatin1(l.numero),
                  QVariant::fromValue(dec(l.aplicado)), QVariant::fromValue(dec(l.rtfte)), QVariant::fromValue(dec(l.rtiva)),
                  QVariant::fromValue(dec(l.rtica)), QVariant::fromValue(dec(l.rcree))});
        return id;
    }
    // The demo document of `tipo` with that prefix and number.
    int demo(int tipo, const char *numero)
    {
        const struct {
            int tipo;
            const char *tabla, *c, *prefijo;
        } k[] = {{51, "NOTAS_DEBITO_PROVEEDOR", "NDPR", "NDP"},
                 {52, "NOTAS_CREDITO_PROVEEDOR", "NCPR", "NCP"},
                 {53, "APLICACION_PROVEDOR", "APPR", "APP"},
                 {55, "ANTICIPOS_PROVEEDOR", "ANPR", "ANP"}};
        // `%2` appears twice in the statement and both places take the column prefix. The result
        // is 0 for a kind not in the table and also for a number that does not exist, so one check
        // above zero in the caller covers both.
        for (const auto &d : k)
            if (d.tipo == tipo)
                return value(QStringLiteral("select %2_ID from %1 where PREF_PRE = ? and %2_NUMERO = ?").arg(QLatin1String(d.tabla), QLatin1String(d.c)),
                             {QString::fromLatin1(d.prefijo), QString::fromLatin1(numero)})
                    .toInt();
        return 0;
    }
    // The program's user BODEGUERO, no administrator, with the given options of C. X PAGAR.
    void usuario_cxp(const QList<int> &opciones)
    {
        // The user's rows are removed for all modules first, so options granted by an earlier case
        // do not linger. An empty list therefore leaves the user with no option at all.
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
        for (int o : opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'C. X PAGAR', ?, 'S')"),
                 {o});
        // The session lives in the shared data module and stays as set here until someone changes
        // it. Cases that need the administrator afterwards must set both fields back.
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        dm.usuario_administrador = false;
    }
    static const char *clase(int tipo)
    {
        // Kinds other than 51, 52 and 53 fall through to the advance's screen, so a new kind needs
        // its own branch here as well as a row in `demo`.
        return tipo == 51 ? "Tfnotasdebito2" : tipo == 52 ? "Tfnotascredito2" : tipo == 53 ? "Tfconsaplicacxp" : "Tfconsanticipocxp";
    }
    template <typename T = TConsultaCxp>
    QPointer<T> abra(int tipo, qint64 id)
    {
        // The screen is created by class name and handed back as a QPointer, which turns null if
        // the window is destroyed. That is why tests check `w` before using it and may still look
        // at it after the window has closed. `T` only needs naming when a test reads members of
        // the concrete class.
        return consulte<T>(clase(tipo), tipo, id);
    }
    // The rows of a table of the kind's document, as they stand.
    QList<QVariantList> filas(const QString &tabla, const QString &columna, int id)
    {
        // All columns are read, so comparing two calls reveals a change in any of them, not only
        // in those the screen shows.
        QList<QVariantList> out;
        for (const db::Row &r : admin.select(QStringLiteral("select * from %1 where %2 = ?").arg(tabla, columna), {id}))
            out << r.values();
        return out;
    }

    // The module whose id fields are the slots. Tests read them after opening to see that the
    // screen emptied its own.
    Tfdmcxp cxp;
};

// --- the notes' and the advance's figures ---------------------------------------------------------

TEST_F(CxpTest, TheNotesNetTakesTheCreeOffBeforeTheCompanysDateAndTheAdvancesNeverDoes)
{
    // Before the date a note nets 1,190,000 - 44,140 - 8,000 = 1,137,860; from the date on the
    // 8,000 stays in and it is 1,145,860. The day itself belongs to the second group, which the
    // first two debit note cases pin from both sides. The advance has no CREE, so both its dates
    // give 1,145,860.
    const struct {
        const char *caso;
        int tipo;
        QDate fecha;
        const char *neto;
    } casos[] = {
        {"a debit note the day before the CREE date", 51, kFechaCree.addDays(-1), "1137860"},
        {"a debit note on the CREE date", 51, kFechaCree, "1145860"},
        {"a debit note after it", 51, kFechaCree.addDays(1), "1145860"},
        {"a credit note before it", 52, kFechaCree.addDays(-30), "1137860"},
        {"a credit note after it", 52, kFechaCree.addDays(5), "1145860"},
        {"an advance before it", 55, kFechaCree.addDays(-30), "1145860"},
        {"an advance after it", 55, kFechaCree.addDays(5), "1145860"},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Numbers run from 000901 to 000907, one per case, padded to six digits. The byte array is
        // kept in a variable because the builders receive a pointer into it.
        const QByteArray numero = QStringLiteral("%1").arg(900 + ++n, 6, 10, QLatin1Char('0')).toLatin1();
        const int id = c.tipo == 55 ? anticipo(numero.constData(), c.fecha, 15) : nota(c.tipo, numero.constData(), c.fecha);
        ASSERT_GT(id, 0);
        // Cleared just before opening, so the check for silence below speaks of this document
        // only.
        dialogs.clear();
        QPointer<TConsultaCxp> w = abra(c.tipo, id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
        // The total is base plus VAT, 1,190,000 in all cases; withholdings and the CREE date touch
        // only the net.
        EXPECT_EQ(w->LbTotal->text(), monto("1190000"));
        EXPECT_EQ(w->LbNeto->text(), monto(c.neto));
        // The label proves the text and this the exact value behind it, where a difference hidden
        // by rounding to two decimals would show.
        EXPECT_EQ(w->neto(), dec(c.neto));
        EXPECT_EQ(w->LbMonto->text(), monto("1000000"));
        // Rate and amount share one label, both with two decimals and two spaces after the percent
        // sign; the comparison is exact, so the spacing counts.
        EXPECT_EQ(w->LbIva->text(), QStringLiteral("%1%  %2").arg(monto("19"), monto("190000")));
        EXPECT_EQ(w->LbRetFuente->text(), QStringLiteral("%1%  %2").arg(monto("2.5"), monto("25000")));
        EXPECT_EQ(w->LbRetIca->text(), QStringLiteral("%1%  %2").arg(monto("4.14"), monto("4140")));
        // The advance's screen does not have this label at all, so the pointer is tested and not
        // its visibility. Code shared by the consultations must check it for null.
        EXPECT_EQ(w->LbRetCree != nullptr, c.tipo != 55) << "no CREE withholding on advances";
        EXPECT_EQ(w->EdNit->text(), QStringLiteral("860012345"));
        EXPECT_EQ(w->EdProveedor->text(), QStringLiteral("JABONES Y DETERGENTES ANDINOS S.A.S."));
        EXPECT_EQ(w->EdNumero->text(), QString::fromLatin1(numero));
        EXPECT_EQ(w->EdFecha->date(), c.fecha);
        EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: ")));
        // Closed and its pending events run before the next case, so each iteration starts without
        // the previous window.
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(CxpTest, EachNoteShowsItsOwnBoxesAndF5ShowsAndHidesTheVatBases)
{
    const int factura = value(QStringLiteral("select FACO_ID from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000001'")).toInt();
    ASSERT_GT(factura, 0);
    // Sets the boxes that belong to the debit note alone, plus a rate, an exempt base and a
    // consumption tax amount, each with a distinct value so that a label wired to the wrong column
    // shows up.
    const int debito = nota(51, "000901", kFechaCree.addDays(2),
                            {{"NDPR_VENCE", QDate(2026, 12, 31)}, {"NDPR_PROY", "01"}, {"NDPR_CENTRO", "01"}, {"NDPR_SUBC", "02"},
                             {"NDPR_TIPOAPL", 24}, {"NDPR_NUMAPL", "DCP000001"}, {"NDPR_FACID", factura}, {"NDPR_TRM", QVariant::fromValue(dec("4012.5"))},
                             {"NDPR_BASE0", QVariant::fromValue(dec("1500"))}, {"NDPR_INALCM", QVariant::fromValue(dec("800"))}});
    // Carries only the invoice, the one box here that both kinds of note share.
    const int credito = nota(52, "000901", kFechaCree.addDays(2), {{"NCPR_FACID", factura}});
    ASSERT_GT(debito, 0);
    ASSERT_GT(credito, 0);

    {
        QPointer<Tfnotasdebito2> w = abra<Tfnotasdebito2>(51, debito);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta Cargos en Cuenta"));
        EXPECT_TRUE(cxp.id_nota_debito_proveedor.isEmpty()) << "the slot serves once";
        // These pointers are null on the screen of a credit note, so they are asserted before the
        // lines below dereference them.
        ASSERT_TRUE(w->EdVence && w->EdCentro && w->EdTipoApl && w->GbDescuento);
        EXPECT_EQ(w->EdVence->text(), QStringLiteral("2026/12/31"));
        // Project, centre and sub-centre are joined with hyphens in that order: 01, 01 and 02 give
        // "01-01-02". The sub-centre's name goes in a box of its own.
        EXPECT_EQ(w->EdCentro->text(), QStringLiteral("01-01-02"));
        EXPECT_EQ(w->EdSubcentro->text(), QStringLiteral("DESPACHOS"));
        // The stored kind 24 is shown by its short name, not by its number.
        EXPECT_EQ(w->EdTipoApl->text(), QStringLiteral("DEVOLPRV"));
        EXPECT_EQ(w->EdNumApl->text(), QStringLiteral("DCP000001"));
        // The debit note names the invoice whose cost it adjusts too.
        EXPECT_EQ(w->EdFactura->text(), QStringLiteral("FCP000001"));
        EXPECT_EQ(w->EdNumProv->text(), QStringLiteral("JD-77"));
        // The note does have a rate stored, 4012.5, so the box is hidden by the setting and not
        // for want of a value. `isHidden` asks whether the widget itself was hidden, whatever the
        // state of its parents.
        EXPECT_TRUE(w->EdTrm->isHidden()) << "the exchange rate only where the company asks it";
        EXPECT_TRUE(w->LbTrm->isHidden());
        EXPECT_EQ(w->LbBase0->text(), monto("1500"));
        EXPECT_EQ(w->LbBase1->text(), monto("1000000"));
        EXPECT_EQ(w->LbIva1->text(), monto("190000"));
        EXPECT_EQ(w->LbConsumo->text(), monto("800"));

        // F5 twice: shown, then hidden; the small button shows them, "F5:Continuar" puts them away.
        EXPECT_TRUE(w->GbBases->isHidden());
        // Each step starts from the state the one before left, so their order matters. After
        // "F5:Continuar" the bases are hidden: Alt+F5 leaves them so, Shift+F5 shows them and
        // Ctrl+F5 hides them again. `visibles` is the state expected after the step.
        const struct {
            const char *paso;
            std::function<void()> accion;
            bool visibles;
        } pasos[] = {
            {"F5", [&] { tecla(w.data(), Qt::Key_F5); }, true},
            {"F5 again", [&] { tecla(w.data(), Qt::Key_F5); }, false},
            {"the button beside the amounts", [&] { w->BtBases->click(); }, true},
            {"that button again leaves them", [&] { w->BtBases->click(); }, true},
            {"F5:Continuar", [&] { w->BtContinuar->click(); }, false},
            // Only Alt held alone keeps the keys from acting.
            {"F5 with Alt held", [&] { tecla(w.data(), Qt::Key_F5, Qt::AltModifier); }, false},
            {"F5 with Shift held", [&] { tecla(w.data(), Qt::Key_F5, Qt::ShiftModifier); }, true},
            {"F5 with Ctrl held", [&] { tecla(w.data(), Qt::Key_F5, Qt::ControlModifier); }, false},
        };
        for (const auto &p : pasos) {
            SCOPED_TRACE(p.paso);
            p.accion();
            QApplication::processEvents();
            EXPECT_EQ(w->GbBases->isVisible(), p.visibles);
        }
        w->close();
    }
    {
        QPointer<Tfnotascredito2> w = abra<Tfnotascredito2>(52, credito);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta Descuentos en Cuenta"));
        EXPECT_TRUE(cxp.id_nota_credito_proveedor.isEmpty());
        // The boxes are absent from this screen and not merely hidden, so null pointers are what
        // is expected.
        EXPECT_FALSE(w->EdVence || w->EdCentro || w->EdTipoApl || w->GbDescuento) << "none of the debit note's own";
        EXPECT_EQ(w->EdFactura->text(), QStringLiteral("FCP000001"));
        tecla(w.data(), Qt::Key_F5);
        EXPECT_TRUE(w->GbBases->isVisible());
        tecla(w.data(), Qt::Key_F5);
        EXPECT_FALSE(w->GbBases->isVisible());
        w->close();
    }
    // The exchange rate where the company asks it.
    setConfig("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CUENTAS POR PAGAR", QStringLiteral("SI"));
    // The same debit note opened anew with only the setting changed, so the box now showing can be
    // due to nothing else.
    QPointer<Tfnotasdebito2> w = abra<Tfnotasdebito2>(51, debito);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_FALSE(w->EdTrm->isHidden());
    EXPECT_EQ(w->EdTrm->text(), monto("4012.5"));
    w->close();
    QApplication::processEvents();
}

// --- access, a document not there, an annulled one ------------------------------------------------

TEST_F(CxpTest, TheAdvanceAsksOption51TheNotesAndTheApplicationNoneAndAMissingOneIsTold)
{
    // `admin` decides the session, not an empty list: the note and application cases also have an
    // empty list, and there it means a user with no option whatsoever. The first case grants 31,
    // so that having some other option of the module is seen not to be enough.
    const struct {
        const char *caso;
        int tipo;
        QList<int> opciones;   // of C. X PAGAR; null: the administrator
        bool admin;
        bool existe;
        QString mensaje;
    } casos[] = {
        {"an advance, a user without option 51", 55, {31}, false, true, kSinAcceso},
        {"an advance, the user given it", 55, {51}, false, true, QString()},
        {"an advance that is not there", 55, {}, true, false, QStringLiteral("No se encontró el anticipo indicado.")},
        {"a debit note, a user without any option", 51, {}, false, true, QString()},
        {"a credit note, a user without any option", 52, {}, false, true, QString()},
        {"an application, a user without any option", 53, {}, false, true, QString()},
        {"a debit note that is not there", 51, {}, true, false, QStringLiteral("No se encontró la nota indicada.")},
        {"an application that is not there", 53, {}, true, false, QStringLiteral("No se encuentra la  Aplicación solicitada. ")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        // Both fields are restored for the administrator because the case before may have left
        // BODEGUERO in the session.
        if (c.admin) {
            dm.usuario_actual = QStringLiteral("ADMIN");
            dm.usuario_administrador = true;
        } else {
            usuario_cxp(c.opciones);
        }
        // A missing document is asked for by an id far above those of the demo and of the
        // builders. The assertion then guards the other branch, where `demo` returns 0 if its row
        // is not found.
        const int id = c.existe ? demo(c.tipo, "000001") : 99999999;
        ASSERT_GT(id, 0);
        QPointer<TConsultaCxp> w = abra(c.tipo, id);
        QApplication::processEvents();
        // The slot must be empty after a refusal or a failed search too; an id left behind would
        // be taken up by the next screen that reads the same slot.
        EXPECT_TRUE(compras::ranura(c.tipo).isEmpty()) << "the slot serves once";
        if (c.mensaje.isEmpty()) {
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->abierta());
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            w->close();
        } else {
            // Exactly one message, compared in full: the double space and the trailing space of
            // the application's text are part of it.
            EXPECT_EQ(infos(), QStringList{c.mensaje});
            // The window may already be destroyed or just hidden at this point; either counts as
            // closed.
            EXPECT_TRUE(w.isNull() || !w->isVisible()) << "the screen closes";
        }
        QApplication::processEvents();
    }
}

TEST_F(CxpTest, AnAnnulledDocumentShowsItsReasonIsNotPostedAndStillPrints)
{
    const struct {
        int tipo;
        const char *impresion;
        const char *razon;
    } casos[] = {{51, "Tfimprnotadbp", "Cargo registrado dos veces"},
                 {52, "Tfimprnotacrp", "Descuento registrado a otro proveedor"},
                 {53, "Tfimpraplicacionp", "Aplicado al anticipo equivocado"},
                 {55, "Tfimpranticipoprv", "Anticipo registrado dos veces"}};
    // Goes in step with `casos` by position: the annulled credit note is number 000002, the other
    // three are 000003. Reordering one list means reordering the other.
    const QString numeros[] = {QStringLiteral("000003"), QStringLiteral("000002"), QStringLiteral("000003"), QStringLiteral("000003")};
    int i = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(clase(c.tipo));
        const int id = demo(c.tipo, numeros[i++].toLatin1().constData());
        ASSERT_GT(id, 0);
        // The print screen is the prints' area's: a stand-in records what it was handed.
        QStringList impresos;
        // Registered for this iteration only. It reads the slot at the moment the print screen is
        // requested, which is when the id has to be there.
        entrada_fixture::Registro impresion(QString::fromLatin1(c.impresion), [&impresos, &c] { impresos << compras::ranura(c.tipo); });
        // Counts the vouchers of the whole kind, not only this document's, so one posted under a
        // wrong id would be noticed too. The demo may hold others, hence a comparison with the
        // count before and not with zero.
        const int vouchers = cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ?"), {c.tipo});
        dialogs.clear();
        QPointer<TConsultaCxp> w = abra(c.tipo, id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_TRUE(w->anulada());
        EXPECT_TRUE(w->PnAnulado->isVisible());
        EXPECT_TRUE(w->LbAnulado->text().contains(QString::fromUtf8(c.razon))) << w->LbAnulado->text().toStdString();
        EXPECT_FALSE(w->BtContabilidad->isEnabled());
        // The key is tried besides the button, since a disabled button does not by itself stop a
        // shortcut. Nothing is posted and no message appears either.
        tecla(w.data(), Qt::Key_F11);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ?"), {c.tipo}), vouchers);
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
        {
            // In place before the key is sent and gone at the end of the block, so it covers the
            // print screen and nothing else.
            entrada_fixture::CierreVentanas cierre(QString::fromLatin1(c.impresion));
            tecla(w.data(), Qt::Key_F2);
        }
        // One entry only, so F2 opened one print screen, and the id in it is this document's.
        EXPECT_EQ(impresos, QStringList{QString::number(id)}) << "F2 prints, the id in the kind's own slot";
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->abierta()) << "read again after its print";
        w->close();
        QApplication::processEvents();
    }
}

// --- posting later -----------------------------------------------------------------------------------

TEST_F(CxpTest, F11PostsANoteOrAnApplicationOnceInBothBooksThenOpensItsVoucher)
{
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", QStringLiteral("2000"));
    // A document can be posted for the first time only once, so the application appears twice with
    // different numbers: 000002 goes through the key and 000001 through the button.
    const struct {
        int tipo;
        const char *numero;
        bool boton;   // the application's button, besides its key
    } casos[] = {{51, "000002", false}, {52, "000001", false}, {53, "000002", false}, {53, "000001", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(clase(c.tipo)) + " " + c.numero);
        const int id = demo(c.tipo, c.numero);
        ASSERT_GT(id, 0);
        // Asks the database at each call, by kind and document, so the same lambda serves before
        // posting, after it and after each later F11.
        auto vouchers = [&] {
            return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"), {c.tipo, id});
        };
        // A precondition: with a voucher already there, the first F11 would open it and the
        // posting would go untested.
        ASSERT_EQ(vouchers(), 0);
        // The posting review (the demo's interfaces ask for it) and the voucher editor stand in here.
        QStringList revisados, editados;
        // Records "kind:id" as found in the data module when the review is requested, for instance
        // "51:" followed by the note's id.
        entrada_fixture::Registro revision(QStringLiteral("Tfcontabiliza"), [&revisados, this] {
            revisados << QStringLiteral("%1:%2").arg(dm.tipo_documento_contabilizar).arg(dm.id_documento_contabilizar);
        });
        entrada_fixture::Registro editor(QStringLiteral("Tfedtmovimien"), [&editados, this] { editados << cnt.id_comprobante; });
        // The previous iteration ends with BODEGUERO in the session, so the administrator is set
        // again before opening.
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.usuario_administrador = true;
        dialogs.clear();
        QPointer<TConsultaCxp> w = abra(c.tipo, id);
        ASSERT_TRUE(w && w->abierta());
        ASSERT_TRUE(w->BtContabilidad->isEnabled());
        // One action for the three presses of each case, by key or by button. What F11 does
        // depends on the document being posted and on the user at that moment, and both change
        // between calls.
        auto f11 = [&] {
            entrada_fixture::CierreVentanas cierre(QStringLiteral("Tfcontabiliza"));
            if (c.boton)
                w->BtContabilidad->click();
            else
                tecla(w.data(), Qt::Key_F11);
            QApplication::processEvents();
        };
        f11();
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
        ASSERT_EQ(vouchers(), 1);
        comprobante_cuadrado(c.tipo, id);
        // A single entry, so the review was requested once and for this very document.
        EXPECT_EQ(revisados, QStringList{QStringLiteral("%1:%2").arg(c.tipo).arg(id)});
        // Once posted, the document must not remain in the list of those waiting to be posted.
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = ? and COPE_IDDOC = ?"),
                         {c.tipo, id}),
                  0);
        // Read from the voucher just written, to check that the editor is handed that one.
        const QString consec =
            value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"), {c.tipo, id})
                .toString();
        // Posted: F11 opens its voucher for a user with CONTABILIDAD 31, and refuses the others; never
        // a second voucher.
        f11();
        // A single entry after two presses: the first one posted without opening the editor and
        // the second opened it.
        EXPECT_EQ(editados, QStringList{consec});
        EXPECT_EQ(vouchers(), 1);
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
        // The user changes while the window stays open, so the refusal shows that access is asked
        // at each F11 and not only when the screen opens.
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        dm.usuario_administrador = false;
        f11();
        // Messages have been gathering since the clear before opening, so one alone also proves
        // that the first two presses gave none.
        EXPECT_EQ(infos(), QStringList{kSinAcceso});
        EXPECT_EQ(editados.size(), 1);
        EXPECT_EQ(vouchers(), 1);
        w->close();
        QApplication::processEvents();
    }
    // A prefix without a payables interface: said, and nothing posted.
    dm.usuario_actual = QStringLiteral("ADMIN");
    // The loop ends as BODEGUERO; back to the administrator, so that the missing interface is the
    // only obstacle to posting.
    dm.usuario_administrador = true;
    const int sin_interfaz = nota(51, "000950", kFechaCree, {{"PREF_PRE", QStringLiteral("NDX")}});
    ASSERT_GT(sin_interfaz, 0);
    QPointer<TConsultaCxp> w = abra(51, sin_interfaz);
    ASSERT_TRUE(w && w->abierta());
    // Cleared after opening, so what is compared next comes from F11 alone.
    dialogs.clear();
    tecla(w.data(), Qt::Key_F11);
    // Warnings and information messages are joined: either kind is accepted, provided the text
    // appears exactly once between the two.
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Warning) + infos(),
              QStringList{QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 51 and ENCO_IDREF = ?"), {sin_interfaz}), 0);
    w->close();
    QApplication::processEvents();
}

// --- the application's lines ------------------------------------------------------------------------

TEST_F(CxpTest, TheApplicationsLinesAreSummedUnderTheirColumnsAndItsNotesAreF12)
{
    const int id = aplicacion("000901");
    ASSERT_GT(id, 0);
    // Header and lines are kept as they were before the screen opens, for the comparison at the
    // end.
    const auto cabeza = filas(QStringLiteral("APLICACION_PROVEDOR"), QStringLiteral("APPR_ID"), id);
    const auto lineas = filas(QStringLiteral("APLICACION_PROVEEDOR_DETALLE"), QStringLiteral("APPR_ID"), id);
    QStringList notas;
    // Kind and id are joined as the notes screen would find them, giving "53:" and the
    // application's id.
    entrada_fixture::Registro registro_notas(QStringLiteral("Tfnotasdoc"),
                                             [&notas, this] { notas << dm.tipo_documento_consulta + u':' + dm.id_documento_consulta; });
    QStringList cruces;
    entrada_fixture::Registro registro_cruces(QStringLiteral("Tfcrucesdoc"), [&cruces] { cruces << QStringLiteral("x"); });

    QPointer<Tfconsaplicacxp> w = abra<Tfconsaplicacxp>(53, id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta Aplicaciones  Proveedores"));
    EXPECT_TRUE(cxp.id_aplicacion_proveedor.isEmpty());
    EXPECT_EQ(w->EdProveedor->text(), QStringLiteral("JABONES Y DETERGENTES ANDINOS S.A.S."));
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Cruce de prueba"));
    // Fatal on purpose: the loop further down reads rows 0 to 2 and needs them to exist.
    ASSERT_EQ(w->CDetalle->recordCount(), 3);
    // The grid's columns in their order, the type by its short name.
    QStringList titulos;
    // Only visible columns are listed, in their order on the grid, so a column that starts to
    // show, or moves, fails here.
    for (int col : w->DgDetalle->visibleColumns())
        titulos << w->CDetalle->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Tipo Doc.", "Prefijo", "Número", "Retefuente", "Reteiva", "Reteica", "RtCREE", "Aplicado"}));
    QStringList tipos;
    // Trimmed so that padding in the short names does not count. Rows come in item order: the
    // credit note (52), the invoice (21) and the debit note (51).
    for (int fila = 0; fila < 3; ++fila)
        tipos << w->CDetalle->index(fila, w->CDetalle->fieldIndex(QStringLiteral("TIPODOC"))).data().toString().trimmed();
    EXPECT_EQ(tipos, (QStringList{"DSCTOACR", "FACTCOMP", "CARGOACR"}));
    // Sums of the three lines: 500,000.00 + 300,000.10 + 199,999.90 = 1,000,000; 7,500.25 + 5,000
    // = 12,500.25; 1,200 + 800 = 2,000. The last two columns have a single line other than zero.
    const struct {
        const char *columna, *suma;
    } sumas[] = {{"APPD_APLICADO", "1000000"}, {"APPD_RTFTE", "12500.25"}, {"APPD_RTIVA", "2000"},
                 {"APPD_RTICA", "414.50"},     {"APPD_RCREE", "1600.75"}};
    for (const auto &s : sumas) {
        SCOPED_TRACE(s.columna);
        // The footer's value is compared exactly and its text separately, since correct sums could
        // still be shown in another format.
        EXPECT_EQ(w->PieAplicacion->sum(QString::fromLatin1(s.columna)), dec(s.suma));
        EXPECT_EQ(w->PieAplicacion->text(QString::fromLatin1(s.columna)), monto(s.suma));
    }
    EXPECT_EQ(w->DgDetalle->exportName(), QStringLiteral("APLICACIONCXP"));

    // F12 its notes; F8 nothing; keys over the lines write nothing.
    w->DgDetalle->setFocus();
    tecla(w.data(), Qt::Key_F12);
    EXPECT_EQ(notas, QStringList{QStringLiteral("53:%1").arg(id)});
    tecla(w.data(), Qt::Key_F8);
    EXPECT_TRUE(cruces.isEmpty());
    // Typing, accepting, deleting, inserting and moving past a row are the ways an editable grid
    // would change or add a line.
    for (Qt::Key k : {Qt::Key_5, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Down})
        tecla(w.data(), k);
    // No unsaved work, so the Escape that follows has nothing to ask and simply closes.
    EXPECT_FALSE(w->trabajo_sin_grabar());
    tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    // Compared after closing, so anything written on the way out would be caught as well.
    EXPECT_EQ(filas(QStringLiteral("APLICACION_PROVEDOR"), QStringLiteral("APPR_ID"), id), cabeza);
    EXPECT_EQ(filas(QStringLiteral("APLICACION_PROVEEDOR_DETALLE"), QStringLiteral("APPR_ID"), id), lineas);
}

}  // namespace
}  // namespace cons_cxpagar
