// The consultations of the customer account documents driven as a collections clerk drives them: a debit
// note (41), a credit note (42), an application (43) and an advance (45) opened through their slots of
// the receivables data module by class name. Each note's header, amounts, "Total:" and "Neto:" (with the
// CREE withholding taken off the debit note only), the debit note's due date and discount, the credit
// note's "Aplicar a:", the customer's name (an inactive one only on the credit note), the exchange rate
// by its setting; a note that is not there and a user without its right, the slot cleared on every path;
// a note without its audit row; an annulled note with its reason, F11 inert and F2 still printing; F11
// posting once and then opening the voucher (or refusing it), and posting nothing when the choice among
// two interfaces is cancelled; Alt alone holding the keys back. The application's prefix check, its lines
// with their sums and export name, its annulment (never posted) and its posting; the advance's figures,
// right, prefix check, the collector and seller of the user's branch and the customer's branch; the
// customer's movements and the crossings opening them; and nothing written by any of it.

#include "accounting/dmcnt.h"
#include "accounting/preginterfaz.h"
#include "documents/definicion.h"
#include "parties/dmter.h"
#include "parties/movcliente.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/recordingdialogs.h"
#include "receivables/dmcar.h"
#include "receivables/dmcja.h"
#include "receivables/recibos/consanticipocar.h"
#include "receivables/recibos/consaplicacar.h"
#include "receivables/recibos/consnotacar.h"
#include "receivables/recibos/pantallas_recibos.h"
#include "shell/crucesdoc.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "support/sustitutas.h"
#include "compras/vigia_interfaz.h"
#include "ventas/cartera_suite.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace cartera_cons {
namespace {

using caja_suite::Decimal;
using caja_suite::dec;
using caja_suite::kClinica;   // an active customer of the demo
using caja_suite::kQuimicos;  // a third party made inactive where a test needs one

// These texts are compared for equality with the whole list of information messages, so a changed
// word, or a second message beside the expected one, fails the test.
const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
const QString kSinPrefijo = QStringLiteral("Debe existir un prefijo para este tipo de documento");
// The blank at the end belongs to the message: the comparison does not trim, so dropping it here
// would fail the missing-document test.
const QString kNoAplicacion = QStringLiteral("No se encuentra la Aplicación solicitada ");

// Builds the expected text of an amount from its plain digits with two decimals in the display
// style, so the tests follow that style instead of spelling it out. Only the application's footer
// test writes a formatted figure by hand, "12,500.00".
QString monto(const char *t) { return db::formatNumber(dec(t), 2, db::displayStyle()); }

// Closes the windows named `clase` as soon as they show (the screens the consultations open modally).
class CierreVentanas {
public:
    // Must be constructed before the key or click that opens the window: a modal screen keeps that
    // call from returning, and only a timer running in the screen's own event loop can then close
    // it.
    explicit CierreVentanas(const QString &clase)
    {
        // The name is captured by value because the lambda runs long after the constructor's
        // argument is gone. The connection has no receiver object; it ends when its sender, the
        // timer member, is destroyed.
        QObject::connect(&reloj_, &QTimer::timeout, [clase] {
            for (QWidget *v : QApplication::topLevelWidgets())
                if (v->objectName() == clase && v->isVisible())
                    v->close();
        });
        reloj_.start(10);
    }

private:
    // Destroying the timer with its owner stops the polling, so the scope of a CierreVentanas is
    // the stretch in which windows of that name are closed. Tests keep it in an inner block where
    // a later window must stay open.
    QTimer reloj_;
};

using posting_compras::VigiaInterfaz;

// The kinds by their type: table, prefix of columns, class, slot.
struct Clase {
    // One row ties together what the tests need to treat the four kinds alike. The column prefix
    // is completed in the SQL, so "NDCL" gives NDCL_ID, and the slot is a pointer to a member,
    // applied to the fixture's own data module as car.*ranura.
    int tipo;
    const char *tabla, *col, *clase;
    QString Tfdmcar::*ranura;
};
// The class names must be the ones the screens are registered under, since consulte() creates them
// by this text. The member pointers must name the slot that the same screen reads, or it would
// open without its document.
const Clase kClases[] = {
    {41, "NOTAS_DEBITO_CLIENTES", "NDCL", "Tfconsnotadebicar", &Tfdmcar::id_nota_debito_cliente},
    {42, "NOTAS_CREDITO_CLIENTES", "NCCL", "Tfconsnotacredcar", &Tfdmcar::id_nota_credito_cliente},
    {43, "APLICACION_CLIENTE", "APCL", "TfconsaplicaCar", &Tfdmcar::id_aplicacion_cliente},
    {45, "ANTICIPOS_CLIENTE", "ANCL", "Tfconsanticipocar", &Tfdmcar::id_anticipo_cliente},
};
const Clase &clase(int tipo)
{
    for (const Clase &c : kClases)
        if (c.tipo == tipo)
            return c;
    // Callers pass 41, 42, 43 or 45. Another number gets the debit note's row, so a new type needs
    // its entry in the table before a helper is called with it.
    return kClases[0];
}

// Fixture for the consultations. The helpers write documents over the setup connection and then
// adjust columns the base suite's builders do not take; consulte() puts the id in the slot and
// opens the screen, tecla() drives it, and registro(), comprobantes() and pendientes() read back
// what the screen left in the database.
class CarteraConsTest : public cartera_suite::CarteraSuite {
protected:
    void SetUp() override
    {
        CarteraSuite::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the lines below would go on with a company that may not be open.
        if (HasFatalFailure())
            return;
        // Zero stands for a user tied to no branch, for whom collectors and sellers are named
        // whatever their branch. The branch test sets other values itself.
        dm.agencia_usuario = 0;
        dm.modulo_actual = QStringLiteral("CARTERA");
        dm.duracion_busquedas = 2000;
        // The note tests expect the exchange rate box to be visible, which needs this setting at
        // SI. It has to follow the base SetUp, because it writes to the company and reloads the
        // configuration.
        configure("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", "SI");
        // consulte() finds the screens by class name in the registry, so they must be registered
        // before a test opens one.
        registrar_pantallas_recibos();
        // The screens are handed their document through a global data module. This makes sure the
        // global is the fixture's own car, the object whose slots the tests fill and inspect.
        ASSERT_EQ(fdmcar, &car);
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT, or simply ends, can leave its screen open. It is
        // closed here while the data modules, members of this fixture, still exist.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QApplication::processEvents();
        CarteraSuite::TearDown();
    }

    void configure(const char *modulo, const char *categoria, const char *propiedad, const char *valor)
    {
        // Updates the setting if its module, category and property are already there and inserts
        // it otherwise, so a test can change the same setting several times without a duplicate.
        // The names carry accents in places, hence the conversion from UTF-8.
        exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) values "
                            "(?, ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
             {QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad), QString::fromUtf8(valor)});
        // Writing the row is not enough: the data module is told to load its configuration again
        // so that a screen opened next sees the new value.
        dm.cargue_configuracion();
    }

    // The first prefix of a type, as the demo defines it.
    QString prefijo(int tipo)
    {
        return value(QStringLiteral("select first 1 PREF_PRE from PREFIJOS where TIDO_COD = ? order by PREF_PRE"), {tipo}).toString().trimmed();
    }
    static QString numero(int id) { return numero_cartera(id); }

    // A note of type 41 or 42 of customer `nit`: amount 1,000,000, VAT 19% 190,000, withholdings 25,000,
    // 15,000 and 4,140, CREE 4,000, each with its rate; collector 1, seller 2, rate 3,950.25; the debit
    // note due on 2026/12/31 with 2% (20,000) off until 2026/12/15, the credit note applied to FV000001 as
    // a document of type `tipoapl`. Its id.
    int nota(int tipo, const QString &nit = kClinica, int tipoapl = 31)
    {
        // In order: amount, VAT, the three withholdings and CREE. Total 1,000,000 + 190,000 =
        // 1,190,000; less 25,000 + 15,000 + 4,140 = 44,140 leaves 1,145,860, the credit note's
        // net; less CREE 4,000 as well leaves 1,141,860, the debit note's net.
        const cartera_suite::Montos m{"1000000", "190000", "25000", "15000", "4140", "4000"};
        const QDate fecha(2026, 12, 1);
        const int id = tipo == 41 ? nota_debito(nit, fecha, m, "3950.25", "20000", QDate(2026, 12, 15))
                                  : nota_credito(nit, fecha, m, tipoapl, QStringLiteral("FV000001"));
        const QString col = QLatin1String(clase(tipo).col);
        // The rates agree with the amounts on a base of 1,000,000: 19% is 190,000, 2.5% is 25,000,
        // 1.5% is 15,000, 0.414% is 4,140 and 0.4% is 4,000. Both tables name these columns alike
        // after their prefix, so one statement serves both. Seller 2 differs from collector 1, so
        // a screen that mixed them up would show the wrong name.
        exec(QStringLiteral("update %1 set %2_IVAPORC = 19, %2_RTFTEPORC = 2.5, %2_RTIVAPORC = 1.5, %2_RTICAPORC = 0.414, "
                            "%2_RTCREE = 0.4, %2_TRM = 3950.25, VEND_COD = 2 where %2_ID = ?")
                 .arg(QLatin1String(clase(tipo).tabla), col),
             {id});
        // Only the debit note carries an early payment discount. 2% of 1,000,000 is the 20,000
        // passed to nota_debito() above, so rate and amount agree on the screen.
        if (tipo == 41)
            exec(QStringLiteral("update NOTAS_DEBITO_CLIENTES set NDCL_DTOFPORC = 2 where NDCL_ID = ?"), {id});
        return id;
    }

    // An application of the demo customer with its lines (type, id, applied, withholdings, CREE). Its id.
    struct LineaAplicada {
        int tipo;
        int id;
        const char *aplicado, *rtfte, *rtiva, *rtica, *rcree;
    };
    // Written in two steps: the base suite's builder takes type, id, applied amount and the first
    // withholding of each line, and the update that follows fills in the other three columns.
    int aplicacion(const QList<LineaAplicada> &lineas)
    {
        QList<cartera_suite::Linea> simples;
        for (const LineaAplicada &l : lineas)
            simples << cartera_suite::Linea{l.tipo, l.id, l.aplicado, l.rtfte};
        // The qualified name is needed: the function of the same name declared here hides the base
        // suite's.
        const int id = CarteraSuite::aplicacion(kClinica, QDate(2026, 12, 5), simples);
        int item = 0;
        // Lines are matched by position. ++item gives 1 to the first entry, 2 to the second and so
        // on, which relies on the builder numbering the lines from 1 in the order of the list.
        for (const LineaAplicada &l : lineas)
            exec(QStringLiteral("update APLICACION_CLIENTE_DETALLE set ACDE_RTIVA = ?, ACDE_RTICA = ?, ACDE_RCREE = ? where APCL_ID = ? "
                                "and ACDE_ITEM = ?"),
                 {caja_suite::qd(l.rtiva), caja_suite::qd(l.rtica), caja_suite::qd(l.rcree), id, ++item});
        return id;
    }

    // An advance of the demo customer registered on its own: base 1,000,000, VAT 190,000, withholdings
    // 25,000, 15,000 and 4,140, collector `cobrador`, seller `vendedor`, the customer's first branch. Its id.
    int anticipo(int cobrador = 1, int vendedor = 1)
    {
        // Qualified because this overload hides the base suite's. Five amounts and no CREE: the
        // advance has no such withholding, and its test expects the screen to have no label for
        // it.
        const int id = CarteraSuite::anticipo(kClinica, QDate(2026, 12, 3), {"1000000", "190000", "25000", "15000", "4140"});
        exec(QStringLiteral("update ANTICIPOS_CLIENTE set ANCL_IVAPORC = 19, ANCL_RTFTEPORC = 2.5, ANCL_RTIVAPORC = 1.5, "
                            "ANCL_RTICAPORC = 0.414, COBR_COD = ?, VEND_COD = ?, ANCL_SUCURSAL = ? where ANCL_ID = ?"),
             {cobrador, vendedor, sucursal_cliente(), id});
        return id;
    }
    // The demo customer's first branch.
    QString sucursal_cliente()
    {
        // Ordered by code so that the same branch is chosen each time: anticipo() stores it and
        // the advance's test asks again for the value it expects.
        return value(QStringLiteral("select first 1 CLCU_COD from CLIENTE_SUCURSALES where TERC_NIT = ? order by CLCU_COD"), {kClinica})
            .toString()
            .trimmed();
    }

    // The document's header row with its columns as stored, taken before a screen opens and
    // compared after it closes to show that nothing was written. It covers the header table only,
    // not the lines of an application.
    QList<QVariantList> registro(int tipo, int id)
    {
        const Clase &c = clase(tipo);
        QList<QVariantList> out;
        for (const db::Row &r : admin.select(QStringLiteral("select * from %1 where %2_ID = ?").arg(QLatin1String(c.tabla), QLatin1String(c.col)), {id}))
            out << r.values();
        return out;
    }

    // The consultation of type `tipo` on document `id` (as text: the slot's value), opened as the
    // customer's movements open it.
    template <typename T>
    QPointer<T> consulte(int tipo, const QString &id)
    {
        const Clase &c = clase(tipo);
        // The slot is filled before the screen is created, because the screen takes its document
        // from there. The tests then check that it was emptied, whether the document opened or was
        // refused.
        car.*c.ranura = id;
        // An unregistered class or a screen of another type gives null here, which the callers'
        // ASSERT_TRUE reports. The result is held in a QPointer because a screen that refuses to
        // open may delete itself during show().
        QPointer<T> w = qobject_cast<T *>(RegistroPantallas::instancia().crear(QString::fromLatin1(c.clase), nullptr));
        if (!w)
            return w;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        // show() may already have closed and deleted the screen when the document was refused, so
        // the pointer is tested again. The wait that follows ends as soon as the screen is gone,
        // hidden or active; its result is ignored because each test judges the outcome itself.
        if (w)
            QApplication::setActiveWindow(w);
        (void)QTest::qWaitFor([&] { return !w || !w->isVisible() || w->isActiveWindow(); });
        QApplication::processEvents();
        return w;
    }
    // For the usual case of a numeric id. The text version stays separate because an empty slot
    // cannot be written as a number.
    template <typename T>
    QPointer<T> consulte(int tipo, int id)
    {
        return consulte<T>(tipo, QString::number(id));
    }
    static void tecla(QWidget *w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The key goes to the widget of this screen that has the focus, as from a real keyboard,
        // so an edit box or a grid gets the first chance to use it. With the focus elsewhere the
        // screen itself receives it.
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w, k, mods);
        QApplication::processEvents();
    }
    // The program's user BODEGUERO, no administrator, with the given rights.
    void usuario(const QList<std::pair<const char *, int>> &derechos)
    {
        // Earlier rights are removed first, so each call leaves exactly the rights listed; an
        // empty list leaves the user with none.
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
        for (const auto &[modulo, opcion] : derechos)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', ?, ?, 'S')"),
                 {QString::fromLatin1(modulo), opcion});
        // The user changes for screens already open too. The posting test relies on this: it opens
        // a document as administrator and only then takes the rights away.
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        dm.usuario_administrador = false;
    }
    // Switches only the data module's current user back; the rights written for BODEGUERO stay in
    // the table until usuario() replaces them.
    void administrador()
    {
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.usuario_administrador = true;
    }
    // Postings of this document left waiting to be done later. Zero together with comprobantes()
    // at zero means that nothing was posted and nothing was queued.
    int pendientes(int tipo, int id)
    {
        return cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = ? and COPE_IDDOC = ?"), {tipo, id});
    }
    // The captions of a grid's columns in the order shown.
    static QStringList titulos(ui::DataGrid *g)
    {
        // Walks the header by visual position and maps each to its logical column, so columns that
        // were moved are listed as the user sees them. Hidden ones are skipped.
        QStringList t;
        QHeaderView *h = g->horizontalHeader();
        for (int v = 0; v < h->count(); ++v) {
            const int col = h->logicalIndex(v);
            if (!g->isColumnHidden(col))
                t << g->model()->headerData(col, Qt::Horizontal).toString();
        }
        return t;
    }

    // Holds the customer whose movements are consulted; the movements test fills it before
    // creating that screen.
    Tfdmter ter;
};

// --- the notes as they stand ---------------------------------------------------------------------------

TEST_F(CarteraConsTest, EachNoteShowsItsHeaderItsOwnBoxesAndItsNet)
{
    const struct {
        int tipo;
        const char *titulo, *neto;
    } casos[] = {
        // The debit note takes the CREE withholding off; the credit note shows it only.
        {41, "Consulta Nota Debito", "1141860"},
        {42, "Consulta Nota Credito ", "1145860"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        const int id = nota(c.tipo);
        // Taken before the screen opens, so a write during opening, by one of the keys or on
        // closing would show in the comparison at the end.
        const auto antes = registro(c.tipo, id);
        QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(c.tipo, id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_TRUE((car.*clase(c.tipo).ranura).isEmpty()) << "the slot serves once";
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(w->CbPrefijo->currentText(), prefijo(c.tipo));
        EXPECT_EQ(w->EdNumero->text(), numero(id));
        EXPECT_EQ(w->EdNit->text(), kClinica);
        EXPECT_FALSE(w->EdProveedor->text().isEmpty());
        EXPECT_EQ(w->EdConcepto->text(), c.tipo == 41 ? QStringLiteral("Nota de prueba") : QStringLiteral("Descuento de prueba"));
        EXPECT_EQ(w->EdCobrador->text(), QStringLiteral("CARLOS ALBERTO MEJIA"));
        EXPECT_EQ(w->EdVendedor->text(), QStringLiteral("MARIA FERNANDA GIRALDO"));
        EXPECT_EQ(w->LbMonto->text(), monto("1000000"));
        EXPECT_EQ(w->LbTotal->text(), monto("1190000"));
        EXPECT_EQ(w->total(), dec("1190000"));
        EXPECT_EQ(w->LbNeto->text(), monto(c.neto));
        EXPECT_EQ(w->neto(), dec(c.neto));
        ASSERT_TRUE(w->LbRetCree);
        // Only the ending is compared because the label holds its caption and the amount in one
        // text.
        EXPECT_TRUE(w->LbRetCree->text().endsWith(monto("4000")));
        EXPECT_TRUE(w->EdTrm->isVisible());
        EXPECT_EQ(w->EdTrm->text(), monto("3950.25"));
        // A note with its audit row shows more after this caption. The row's content is not fixed
        // here; the test that deletes the row checks the caption standing alone.
        EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: ")));
        EXPECT_FALSE(w->PnAnulado->isVisible());
        EXPECT_TRUE(w->BtContabilidad->isEnabled());
        // Boxes that belong to one kind are not merely hidden on the other: their pointers are
        // null. Code that handles both kinds through this class must therefore test them before
        // use.
        if (c.tipo == 41) {
            EXPECT_EQ(w->EdVence->text(), QStringLiteral("2026/12/31"));
            ASSERT_TRUE(w->GbDescuentoNota);
            EXPECT_EQ(w->EdFechaDto->text(), QStringLiteral("2026/12/15"));
            EXPECT_EQ(w->EdPorcDto->text(), monto("2"));
            EXPECT_EQ(w->EdMontoDto->text(), monto("20000"));
            EXPECT_FALSE(w->CbAplicar);
        } else {
            EXPECT_FALSE(w->EdVence);
            EXPECT_FALSE(w->GbDescuentoNota);
            ASSERT_TRUE(w->CbAplicar);
            // Disabled because the screen only consults: the box shows the kind of document but
            // cannot be changed.
            EXPECT_FALSE(w->CbAplicar->isEnabled());
            EXPECT_EQ(w->CbAplicar->currentText(), QStringLiteral("FACTVENT"));
            EXPECT_EQ(w->EdNumAplicar->text(), QStringLiteral("FV000001"));
        }
        // Keys over the screen write nothing and it closes without a question.
        for (Qt::Key k : {Qt::Key_5, Qt::Key_Return, Qt::Key_Delete, Qt::Key_F5, Qt::Key_F8, Qt::Key_F12})
            tecla(w.data(), k);
        EXPECT_FALSE(w->trabajo_sin_grabar());
        tecla(w.data(), Qt::Key_Escape);
        QApplication::processEvents();
        // Either state counts as closed: with delete-on-close the screen is hidden at once but its
        // object may be deleted a little later.
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        // The recorder is not cleared between the two kinds, so this covers every dialog since the
        // test began, including a question on leaving after the keys above.
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
        EXPECT_EQ(registro(c.tipo, id), antes);
    }
}

TEST_F(CarteraConsTest, TheCreditNoteNamesTheDocumentItIsAppliedTo)
{
    // Of the types tried, only 31 reads as the invoice. 41 and also 77 and 0 give the debit note's
    // short name, so a type the box does not know falls to that choice and is not left blank.
    const struct {
        int tipoapl;
        const char *texto;
    } casos[] = {{31, "FACTVENT"}, {41, "NOTADBCL"}, {77, "NOTADBCL"}, {0, "NOTADBCL"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipoapl);
        QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(42, nota(42, kClinica, c.tipoapl));
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->CbAplicar->currentText(), QString::fromLatin1(c.texto));
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(CarteraConsTest, AnInactiveCustomerIsNamedOnTheCreditNoteOnly)
{
    // The expected name is read from the company, and must not be empty: otherwise the debit
    // note's empty box and the credit note's filled one could not be told apart.
    const QString nombre = value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = ?"), {kQuimicos}).toString().trimmed();
    ASSERT_FALSE(nombre.isEmpty());
    exec(QStringLiteral("update TERCEROS set TERC_ESTADO = 'N' where TERC_NIT = ?"), {kQuimicos});
    const struct {
        int tipo;
        bool nombrado;
    } casos[] = {{41, false}, {42, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(c.tipo, nota(c.tipo, kQuimicos));
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->EdNit->text(), kQuimicos);
        // Both screens open and show the tax number; they differ only in the name. The debit note
        // leaves it blank for an inactive customer and the credit note fills it in.
        EXPECT_EQ(w->EdProveedor->text(), c.nombrado ? nombre : QString());
        w->close();
        QApplication::processEvents();
    }
    // Makes the third party active again, so that nothing run later on this company finds it
    // inactive.
    exec(QStringLiteral("update TERCEROS set TERC_ESTADO = 'S' where TERC_NIT = ?"), {kQuimicos});
}

TEST_F(CarteraConsTest, TheExchangeRateShowsOnlyWhereTheCompanyAsksForIt)
{
    const int id = nota(41);
    // One note is opened under each value in turn. Only the exact text SI shows the rate; an empty
    // setting counts as a no.
    for (const char *valor : {"NO", "SI", ""}) {
        SCOPED_TRACE(valor);
        configure("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", valor);
        QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(41, id);
        ASSERT_TRUE(w && w->abierta());
        const bool si = QLatin1String(valor) == QLatin1String("SI");
        EXPECT_EQ(w->EdTrm->isVisible(), si);
        EXPECT_EQ(w->LbTrm->isVisible(), si);
        w->close();
        QApplication::processEvents();
    }
}

// --- opening refused ---------------------------------------------------------------------------------

TEST_F(CarteraConsTest, AMissingNoteAndAUserWithoutItsRightAreToldAndTheSlotIsClearedEveryTime)
{
    // Each kind has its own option of CARTERA, 11 for the debit note and 21 for the credit note,
    // and its own wording when the note is missing.
    const struct {
        int tipo;
        int opcion;
        const char *no_encontrada;
    } notas[] = {{41, 11, "No se encuentra la Nota Debito solicitada"}, {42, 21, "No se encuentra el Nota Credito solicitada"}};
    for (const auto &n : notas) {
        const int id = nota(n.tipo);
        // The user without the right is given the other kind's option instead of none. A debit
        // note asks for 11 and the user holds 21, so the case also shows that one note's right
        // does not open the other.
        const struct {
            const char *caso;
            QString documento;
            QList<std::pair<const char *, int>> derechos;   // empty with `administrador`
            bool admin;
            QString mensaje;
        } casos[] = {
            {"a note that is not there", QStringLiteral("99999999"), {}, true, QString::fromUtf8(n.no_encontrada)},
            {"an empty slot", QString(), {}, true, QString::fromUtf8(n.no_encontrada)},
            {"a user without the right", QString::number(id), {{"CARTERA", n.tipo == 41 ? 21 : 11}}, false, kSinAcceso},
            {"a user with it", QString::number(id), {{"CARTERA", n.opcion}}, false, QString()},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(std::to_string(n.tipo) + " " + c.caso);
            if (c.admin)
                administrador();
            else
                usuario(c.derechos);
            // The recorder accumulates, so it is emptied per case; otherwise the message of one
            // case would be counted in the next.
            dialogs.clear();
            QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(n.tipo, c.documento);
            QApplication::processEvents();
            // Checked before the outcome is looked at, because it holds for opened and refused
            // documents alike. A slot left filled would hand this id to the next screen that reads
            // it.
            EXPECT_TRUE((car.*clase(n.tipo).ranura).isEmpty());
            if (c.mensaje.isEmpty()) {
                ASSERT_TRUE(w && w->abierta());
                EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
                w->close();
            } else {
                EXPECT_EQ(infos(), QStringList{c.mensaje});
                EXPECT_TRUE(w.isNull() || !w->isVisible());
            }
            QApplication::processEvents();
        }
        administrador();
    }
}

TEST_F(CarteraConsTest, ANoteWithoutItsAuditRowShowsTheCaptionAlone)
{
    for (int tipo : {41, 42}) {
        SCOPED_TRACE(tipo);
        const int id = nota(tipo);
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = ? and AUDI_IDDOC = ?"), {tipo, id});
        QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(tipo, id);
        ASSERT_TRUE(w && w->abierta());
        // Compared whole, with the blank that ends the caption: without a row nothing follows it,
        // and the note still opens.
        EXPECT_EQ(w->LbAuditoria->text(), QStringLiteral("Registro: "));
        w->close();
        QApplication::processEvents();
    }
}

// --- annulled, F2, F11 ---------------------------------------------------------------------------------

TEST_F(CarteraConsTest, AnAnnulledNoteShowsWhyIsNeverPostedAndStillPrints)
{
    PantallasSustitutas otras;
    QStringList impresos;
    // The slot is read inside the callback, when the print is created, which proves that the
    // consultation filled it again after having emptied it on opening.
    otras.registre(QStringLiteral("Tfimprimenotadebitocar"), [&](const QString &c) { impresos << c + u'=' + car.id_nota_debito_cliente; });
    otras.registre(QStringLiteral("Tfimprimenotacreditocar"), [&](const QString &c) { impresos << c + u'=' + car.id_nota_credito_cliente; });
    // Indexed by type less 41: 41 takes the first name and 42 the second.
    const char *impresiones[] = {"Tfimprimenotadebitocar", "Tfimprimenotacreditocar"};
    for (int tipo : {41, 42}) {
        SCOPED_TRACE(tipo);
        const int id = nota(tipo);
        anule(tipo, id);
        QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(tipo, id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_TRUE(w->anulada());
        EXPECT_TRUE(w->PnAnulado->isVisible());
        EXPECT_EQ(w->LbAnulado->text(), dm.razon_anulacion(tipo, id));
        EXPECT_FALSE(w->BtContabilidad->isEnabled());
        dialogs.clear();
        tecla(w.data(), Qt::Key_F11);
        // Key and button are both tried because they are separate ways in: Qt ignores a click on a
        // disabled button, but the key needs its own check in the screen.
        w->BtContabilidad->click();
        QApplication::processEvents();
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
        EXPECT_EQ(comprobantes(tipo, id), 0);
        EXPECT_EQ(pendientes(tipo, id), 0);
        // F2 hands it to its print through the same slot.
        impresos.clear();
        {
            // Lives only in this block, around the key: the print's window is closed so that the
            // test can go on, and the consultation, having another name, stays open.
            CierreVentanas cierre(QString::fromLatin1(impresiones[tipo - 41]));
            tecla(w.data(), Qt::Key_F2);
        }
        EXPECT_EQ(impresos, QStringList{QStringLiteral("%1=%2").arg(QLatin1String(impresiones[tipo - 41])).arg(id)});
        EXPECT_TRUE(w && w->isVisible());
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(CarteraConsTest, AltAloneHoldsTheKeysBack)
{
    PantallasSustitutas otras;
    int impresos = 0;
    otras.registre(QStringLiteral("Tfimprimenotadebitocar"), [&](const QString &) { ++impresos; });
    const int id = nota(41);
    QPointer<TConsultaNotaCliente> w = consulte<TConsultaNotaCliente>(41, id);
    ASSERT_TRUE(w && w->abierta());
    tecla(w.data(), Qt::Key_F2, Qt::AltModifier);
    tecla(w.data(), Qt::Key_F11, Qt::AltModifier);
    // Nothing printed, posted or said. These zeros mean something because F2 does print on the
    // same screen a few lines below, and another test shows F11 posting a note like this one.
    EXPECT_EQ(impresos, 0);
    EXPECT_EQ(comprobantes(41, id), 0);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    // With Ctrl or Shift the keys act.
    {
        CierreVentanas cierre(QStringLiteral("Tfimprimenotadebitocar"));
        tecla(w.data(), Qt::Key_F2, Qt::ControlModifier);
    }
    EXPECT_EQ(impresos, 1);
}

TEST_F(CarteraConsTest, F11PostsANoteOrAnApplicationOnceInBothBooksThenOpensItsVoucher)
{
    // An opening year well before the documents, dated December 2026, so that postings also reach
    // the NIIF book. The loop below requires lines in both books.
    ano_niif(2000);
    const struct {
        int tipo;
        const char *confirmar;   // the interface asks for the posting's review
        bool boton;
    } casos[] = {{41, "N", false}, {42, "S", true}, {43, "N", true}, {43, "S", false}};
    // Four cases cover key and button, with and without review, for both note kinds; the
    // application is taken through both settings.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + (c.boton ? " by the button" : " by the key") + " review " + c.confirmar);
        exec(QStringLiteral("update INTERFAZ_CARTERA set INCA_CONFIRMAR = ? where TIDO_COD = ?"), {QString::fromLatin1(c.confirmar), c.tipo});
        // The application sets 100,000 of a new advance against 100,000 of the invoice, so both
        // sides are equal and its voucher can balance.
        const int id = c.tipo == 43 ? aplicacion({{45, anticipo(), "100000", "0", "0", "0", "0"}, {31, factura1, "100000", "0", "0", "0", "0"}})
                                    : nota(c.tipo);
        ASSERT_EQ(comprobantes(c.tipo, id), 0);
        PantallasSustitutas otras;
        QStringList revisados, editados;
        // Stands in for the review screen and notes which document the data module held when it
        // was created, in the form type:id. With review at N the list must stay empty.
        otras.registre(QStringLiteral("Tfcontabiliza"), [&](const QString &) {
            revisados << QStringLiteral("%1:%2").arg(dm.tipo_documento_contabilizar).arg(dm.id_documento_contabilizar);
        });
        // Records the voucher the editor was asked to open, taken from the accounting data
        // module's slot at that moment.
        otras.registre(QStringLiteral("Tfedtmovimien"), [&](const QString &) { editados << cnt.id_comprobante; });
        administrador();
        dialogs.clear();
        QPointer<TPantallaDocumento> w = consulte<TPantallaDocumento>(c.tipo, id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->BtContabilidad->text(), QStringLiteral("F11:Contabilidad"));
        // Used three times on the same open screen: to post, to open the voucher and to be
        // refused. The closer only matters when a review appears; otherwise it finds no window of
        // that name.
        auto f11 = [&] {
            CierreVentanas cierre(QStringLiteral("Tfcontabiliza"));
            if (c.boton)
                w->BtContabilidad->click();
            else
                tecla(w.data(), Qt::Key_F11);
            QApplication::processEvents();
        };
        f11();
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
        ASSERT_EQ(comprobantes(c.tipo, id), 1);
        EXPECT_EQ(revisados, QLatin1String(c.confirmar) == QLatin1String("S") ? QStringList{QStringLiteral("%1:%2").arg(c.tipo).arg(id)}
                                                                              : QStringList{});
        // Both books balanced, nothing left pending.
        for (const bool niif : {false, true}) {
            SCOPED_TRACE(niif ? "NIIF" : "local");
            // Checked before the sums, since a book without lines would balance too: zero debits
            // equal zero credits.
            EXPECT_GT(lineas(c.tipo, id, niif), 0);
            const db::Row r = admin.selectOne(QStringLiteral("select coalesce(sum(d.CODE_DEBITO), 0), coalesce(sum(d.CODE_CREDITO), 0) "
                                                             "from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                                             "where e.ENCO_TIPOREF = ? and e.ENCO_IDREF = ?")
                                                  .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
                                              {c.tipo, id});
            EXPECT_EQ(db::toDecimalOrZero(r.value(0)), db::toDecimalOrZero(r.value(1)));
        }
        EXPECT_EQ(pendientes(c.tipo, id), 0);
        // Kept as text because the slot it is compared with holds text.
        const QString consec =
            value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"), {c.tipo, id})
                .toString();

        // Posted: F11 opens its voucher for a holder of CONTABILIDAD 31, refuses the others, never posts again.
        f11();
        EXPECT_EQ(editados, QStringList{consec});
        // This user holds the rights of both notes but not the accounting one, so the refusal
        // concerns the voucher and not the document. It is decided when the key is pressed, as the
        // screen was opened by the administrator.
        usuario({{"CARTERA", 11}, {"CARTERA", 21}});
        dialogs.clear();
        f11();
        EXPECT_EQ(infos(), QStringList{kSinAcceso});
        // Still the one opening by the administrator: the refused user reached no editor, and the
        // count of vouchers below shows that no second posting was made.
        EXPECT_EQ(editados.size(), 1);
        EXPECT_EQ(comprobantes(c.tipo, id), 1);
        w->close();
        QApplication::processEvents();
        administrador();
    }
    // Sets the review on for every interface of the table, so the N used by some cases does not
    // remain after the test.
    exec(QStringLiteral("update INTERFAZ_CARTERA set INCA_CONFIRMAR = 'S'"));
}

TEST_F(CarteraConsTest, WithTwoInterfacesTheUserChoosesAndCancellingPostsNothing)
{
    // A second interface for each prefix of the notes, a copy of the first under a new id.
    QStringList columnas;
    // The columns are read from the database's own catalogue, leaving out the key, so the copy
    // stays complete if the table gains one. The names are trimmed because the catalogue pads them
    // with blanks.
    for (const db::Row &r : admin.select(QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = "
                                                        "'INTERFAZ_CARTERA' and rdb$field_name <> 'INCA_ID' order by rdb$field_position")))
        columnas << r.text(0);
    ASSERT_FALSE(columnas.isEmpty());
    // The new id comes from the table's generator, so it cannot collide with one handed out later.
    const int segunda = cuenta(QStringLiteral("select gen_id(GEN_INTERFAZ_CARTERA, 1) from rdb$database"));
    // The list of columns replaces both marks in the statement, which keeps inserted and selected
    // columns in the same order.
    exec(QStringLiteral("insert into INTERFAZ_CARTERA (INCA_ID, %1) select ?, %1 from INTERFAZ_CARTERA where INCA_ID = ?").arg(columnas.join(u',')),
         {segunda, interfaz(41, "NDC")});
    // Each pass has a note of its own, so the one cancelled first cannot affect the count of the
    // one posted afterwards.
    for (const bool cancela : {true, false}) {
        SCOPED_TRACE(cancela ? "cancelled" : "chosen");
        const int id = nota(41);
        QPointer<TPantallaDocumento> w = consulte<TPantallaDocumento>(41, id);
        ASSERT_TRUE(w && w->abierta());
        dialogs.clear();
        {
            PantallasSustitutas otras;
            otras.registre(QStringLiteral("Tfcontabiliza"));
            CierreVentanas cierre(QStringLiteral("Tfcontabiliza"));
            // Set up before F11, since the choice runs inside that key press. When the question
            // appears it sends Escape or Return to the grid of interfaces, and veces() tells that
            // it was asked exactly once.
            VigiaInterfaz vigia([cancela](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, cancela ? Qt::Key_Escape : Qt::Key_Return); });
            tecla(w.data(), Qt::Key_F11);
            (void)QTest::qWaitFor([&] { return vigia.veces() > 0; }, 2000);
            QApplication::processEvents();
            EXPECT_EQ(vigia.veces(), 1);
        }
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
        // Cancelling must leave neither a voucher nor a pending posting; choosing leaves one
        // voucher.
        EXPECT_EQ(comprobantes(41, id), cancela ? 0 : 1);
        EXPECT_EQ(pendientes(41, id), 0);
        w->close();
        QApplication::processEvents();
    }
    // Removed at the end, because with two interfaces for the same documents a later posting of a
    // debit note would stop to ask which one to use.
    exec(QStringLiteral("delete from INTERFAZ_CARTERA where INCA_ID = ?"), {segunda});
}

// --- the application ---------------------------------------------------------------------------------

TEST_F(CarteraConsTest, TheApplicationsLinesAreSummedUnderTheirColumnsAndExportAsFile1)
{
    // Only the first line has withholdings, so those sums equal that line's amounts. The applied
    // column adds all three: 500,000 + 250,000.50 + 750,000.50 = 1,500,001, where the two half
    // units would expose a sum that dropped the decimals.
    const int id = aplicacion({{31, factura1, "500000", "12500", "7500", "2070", "1000"},
                               {41, nota(41), "250000.50", "0", "0", "0", "0"},
                               {45, anticipo(), "750000.50", "0", "0", "0", "0"}});
    const auto antes = registro(43, id);
    QPointer<TfconsaplicaCar> w = consulte<TfconsaplicaCar>(43, id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(car.id_aplicacion_cliente.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta Aplicaciones"));
    EXPECT_EQ(w->EdNit->text(), kClinica);
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Aplicacion de prueba"));
    EXPECT_EQ(w->EdCobrador->text(), QStringLiteral("CARLOS ALBERTO MEJIA"));
    ASSERT_EQ(w->CDetalle->recordCount(), 3);
    EXPECT_EQ(titulos(w->DgDetalle),
              (QStringList{"Tipo Doc.", "Prefijo", "Número", "Retefuente", "Reteiva", "Reteica", "Rt.CREE", "Aplicado"}));
    // The receivable types by their short names.
    EXPECT_EQ(w->DgDetalle->displayText(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(QStringLiteral("TIPODOC")))).trimmed(),
              QStringLiteral("FACTVENT"));
    EXPECT_EQ(w->DgDetalle->displayText(w->DgDetalle->model()->index(1, w->DgDetalle->columnOf(QStringLiteral("TIPODOC")))).trimmed(),
              QStringLiteral("NOTADBCL"));
    // The footer's sums are the lines'.
    const struct {
        const char *columna, *suma;
    } sumas[] = {{"ACDE_RTFTE", "12500"}, {"ACDE_RTIVA", "7500"}, {"ACDE_RTICA", "2070"}, {"ACDE_RCREE", "1000"}, {"ACDE_APLICADO", "1500001"}};
    for (const auto &s : sumas) {
        SCOPED_TRACE(s.columna);
        // The footer is held against the fixed figure and then against the sum in the table, so
        // neither a wrong footer nor lines stored wrongly can pass.
        EXPECT_EQ(w->PieAplicacion->sum(QString::fromLatin1(s.columna)), dec(s.suma));
        EXPECT_EQ(w->PieAplicacion->sum(QString::fromLatin1(s.columna)),
                  decimal(QStringLiteral("select coalesce(sum(%1), 0) from APLICACION_CLIENTE_DETALLE where APCL_ID = ?").arg(QLatin1String(s.columna)), {id}));
    }
    EXPECT_EQ(w->PieAplicacion->text(QStringLiteral("ACDE_RTFTE")), QStringLiteral("12,500.00"));
    EXPECT_EQ(w->DgDetalle->exportName(), QStringLiteral("file1"));
    EXPECT_TRUE(w->BtContabilidad->isEnabled());
    // With the focus in the grid, tecla() sends the keys there, where Insert, Delete and Down
    // could add or remove a line if the grid allowed editing.
    w->DgDetalle->setFocus();
    for (Qt::Key k : {Qt::Key_5, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Down, Qt::Key_F8})
        tecla(w.data(), k);
    EXPECT_FALSE(w->trabajo_sin_grabar());
    tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(registro(43, id), antes);
}

TEST_F(CarteraConsTest, TheApplicationAndTheAdvanceNeedAPrefixOfTheirTypeAndAreToldMissing)
{
    const int aplicada = aplicacion({{31, factura1, "1000", "0", "0", "0", "0"}});
    const int anticipada = anticipo();
    for (int tipo : {43, 45}) {
        SCOPED_TRACE(tipo);
        const int id = tipo == 43 ? aplicada : anticipada;
        // Not there: told with the application's words, also for the advance.
        dialogs.clear();
        // An id no document has. The prefixes are still in place here, so the refusal comes from
        // the search for the document.
        QPointer<TPantallaDocumento> w = consulte<TPantallaDocumento>(tipo, 99999999);
        EXPECT_EQ(infos(), QStringList{kNoAplicacion});
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        // Without a prefix of the type (the document's own prefix kept aside), told and closed before
        // the document is read.
        ASSERT_GT(cuenta(QStringLiteral("select count(*) from PREFIJOS where TIDO_COD = ?"), {tipo}), 0);
        dialogs.clear();
        // The prefixes are moved to an unused type instead of being deleted: 43 becomes 943 and
        // the statement after the opening turns it back into 43. They are restored before the
        // checks, so a failed one does not leave the company without them.
        exec(QStringLiteral("update PREFIJOS set TIDO_COD = TIDO_COD + 900 where TIDO_COD = ?"), {tipo});
        w = consulte<TPantallaDocumento>(tipo, id);
        exec(QStringLiteral("update PREFIJOS set TIDO_COD = TIDO_COD - 900 where TIDO_COD = ?"), {tipo + 900});
        EXPECT_EQ(infos(), QStringList{kSinPrefijo});
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_TRUE((car.*clase(tipo).ranura).isEmpty());
        QApplication::processEvents();
        // With it back, the document shows.
        dialogs.clear();
        // The same document that was just refused now opens, which shows that the missing prefix
        // was the only obstacle.
        w = consulte<TPantallaDocumento>(tipo, id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(CarteraConsTest, TheApplicationAsksNoRightTheAdvanceOption51)
{
    const int aplicada = aplicacion({{31, factura1, "1000", "0", "0", "0", "0"}});
    const int anticipada = anticipo();
    // The application opens for a user with an empty list of rights. The advance refuses one who
    // holds both notes' options and accepts one who holds 51 alone.
    const struct {
        const char *caso;
        int tipo;
        QList<std::pair<const char *, int>> derechos;
        bool abre;
    } casos[] = {
        {"an application, no right at all", 43, {}, true},
        {"an advance without CARTERA 51", 45, {{"CARTERA", 11}, {"CARTERA", 21}}, false},
        {"an advance with it", 45, {{"CARTERA", 51}}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        usuario(c.derechos);
        dialogs.clear();
        QPointer<TPantallaDocumento> w = consulte<TPantallaDocumento>(c.tipo, c.tipo == 43 ? aplicada : anticipada);
        if (c.abre) {
            ASSERT_TRUE(w && w->abierta());
            EXPECT_TRUE(infos().isEmpty());
            w->close();
        } else {
            EXPECT_EQ(infos(), QStringList{kSinAcceso});
            EXPECT_TRUE(w.isNull() || !w->isVisible());
        }
        // The slot is emptied whichever way the case went, as with the notes.
        EXPECT_TRUE((car.*clase(c.tipo).ranura).isEmpty());
        QApplication::processEvents();
    }
    administrador();
}

TEST_F(CarteraConsTest, AnAnnulledApplicationShowsWhyAndIsNeverPosted)
{
    const int id = aplicacion({{31, factura1, "1000", "0", "0", "0", "0"}});
    anule(43, id);
    QPointer<TfconsaplicaCar> w = consulte<TfconsaplicaCar>(43, id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->PnAnulado->isVisible());
    EXPECT_EQ(w->LbAnulado->text(), dm.razon_anulacion(43, id));
    EXPECT_FALSE(w->BtContabilidad->isEnabled());
    dialogs.clear();
    w->BtContabilidad->click();
    // Key and button are both refused without a message. The screen is left open at the end of the
    // test and the fixture's TearDown closes it.
    tecla(w.data(), Qt::Key_F11);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(comprobantes(43, id), 0);
    EXPECT_EQ(pendientes(43, id), 0);
}

// --- the advance ---------------------------------------------------------------------------------------

TEST_F(CarteraConsTest, TheAdvanceShowsItsTotalAndNetItsBranchAndNoPosting)
{
    const int id = anticipo();
    // Compared after F11, F2 and Escape but before the annulment below, which is the test's own
    // change to the row.
    const auto antes = registro(45, id);
    QPointer<Tfconsanticipocar> w = consulte<Tfconsanticipocar>(45, id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(car.id_anticipo_cliente.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta Anticipos"));
    EXPECT_EQ(w->EdNit->text(), kClinica);
    EXPECT_FALSE(w->EdProveedor->text().isEmpty());
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Anticipo de prueba"));
    // 1,000,000 + 190,000 = 1,190,000; less 25,000, 15,000 and 4,140 = 1,145,860.
    EXPECT_EQ(w->LbMonto->text(), monto("1000000"));
    EXPECT_EQ(w->LbTotal->text(), monto("1190000"));
    EXPECT_EQ(w->LbNeto->text(), monto("1145860"));
    EXPECT_EQ(w->neto(), dec("1145860"));
    EXPECT_FALSE(w->LbRetCree);
    EXPECT_EQ(w->EdSucursal->text(), sucursal_cliente());
    EXPECT_EQ(w->EdNomSucursal->text(),
              value(QStringLiteral("select CLSU_NOMBRE from CLIENTE_SUCURSALES where TERC_NIT = ? and CLCU_COD = ?"), {kClinica, sucursal_cliente()})
                  .toString()
                  .trimmed());
    EXPECT_EQ(w->EdCobrador->text(), QStringLiteral("CARLOS ALBERTO MEJIA"));
    // anticipo() uses seller 1 by default, so the name differs from the one on the notes, which
    // carry seller 2.
    EXPECT_EQ(w->EdVendedor->text(), QStringLiteral("JUAN DAVID OSORIO"));
    // Not posted from here.
    dialogs.clear();
    // On this screen F11 does nothing at all: no posting and no message either, even though the
    // advance is not annulled and the user is an administrator.
    tecla(w.data(), Qt::Key_F11);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(comprobantes(45, id), 0);
    // F2 hands it to its print.
    PantallasSustitutas otras;
    QStringList impresos;
    otras.registre(QStringLiteral("Tfimprimeanticiposcar"), [&](const QString &) { impresos << car.id_anticipo_cliente; });
    {
        CierreVentanas cierre(QStringLiteral("Tfimprimeanticiposcar"));
        tecla(w.data(), Qt::Key_F2);
    }
    EXPECT_EQ(impresos, QStringList{QString::number(id)});
    // The consultation must survive its print; the pointer is checked because Escape is sent to it
    // next.
    ASSERT_TRUE(w);
    tecla(w.data(), Qt::Key_Escape);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(registro(45, id), antes);

    // Annulled: its reason.
    anule(45, id);
    w = consulte<Tfconsanticipocar>(45, id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_TRUE(w->PnAnulado->isVisible());
    EXPECT_EQ(w->LbAnulado->text(), dm.razon_anulacion(45, id));
}

TEST_F(CarteraConsTest, AUserOfABranchSeesTheCollectorAndSellerOfItsBranchOrOfEveryBranchOnly)
{
    // The same collector and seller are named or left blank according to the user's branch.
    // Collector 1 and seller 2 appear for branch 1 and for a user without one, but not for branch
    // 2, which sees collector 2 and seller 1. The document opens in all four cases.
    const struct {
        const char *caso;
        int agencia, cobrador, vendedor;
        const char *nom_cobrador, *nom_vendedor;
    } casos[] = {
        {"no branch: every one", 0, 1, 2, "CARLOS ALBERTO MEJIA", "MARIA FERNANDA GIRALDO"},
        {"branch 2: another branch's are not named", 2, 1, 2, "", ""},
        {"branch 2: its own and every branch's", 2, 2, 1, "LUZ ELENA RESTREPO", "JUAN DAVID OSORIO"},
        {"branch 1: its own", 1, 1, 2, "CARLOS ALBERTO MEJIA", "MARIA FERNANDA GIRALDO"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Set before the screen is created, so that it is already in force when the names are
        // looked up.
        dm.agencia_usuario = c.agencia;
        QPointer<Tfconsanticipocar> w = consulte<Tfconsanticipocar>(45, anticipo(c.cobrador, c.vendedor));
        ASSERT_TRUE(w && w->abierta());
        EXPECT_EQ(w->EdCobrador->text(), QString::fromUtf8(c.nom_cobrador));
        EXPECT_EQ(w->EdVendedor->text(), QString::fromUtf8(c.nom_vendedor));
        w->close();
        QApplication::processEvents();
    }
    dm.agencia_usuario = 0;
}

// --- the openers ---------------------------------------------------------------------------------------

TEST_F(CarteraConsTest, TheCrossingsOpenTheNotesAndTheApplicationByTheirTypes)
{
    // The names must agree with the ones in the table of kinds above, through which the other
    // tests open the same screens.
    EXPECT_EQ(Tfcrucesdoc::pantalla_consulta(41), QStringLiteral("Tfconsnotadebicar"));
    EXPECT_EQ(Tfcrucesdoc::pantalla_consulta(42), QStringLiteral("Tfconsnotacredcar"));
    EXPECT_EQ(Tfcrucesdoc::pantalla_consulta(43), QStringLiteral("TfconsaplicaCar"));
    // The number check's slots of the three are the receivables data module's.
    EXPECT_EQ(dm.ranura(41), &car.id_nota_debito_cliente);
    EXPECT_EQ(dm.ranura(42), &car.id_nota_credito_cliente);
    EXPECT_EQ(dm.ranura(43), &car.id_aplicacion_cliente);
}

TEST_F(CarteraConsTest, TheCustomersMovementsOpenEachDocumentOnItsRow)
{
    const struct {
        int tipo;
        const char *tipodoc, *clase;
        int id;
    } casos[] = {
        {41, "NOTADBCL", "Tfconsnotadebicar", nota(41)},
        {42, "NOTACRCL", "Tfconsnotacredcar", nota(42)},
        {45, "ANTICLIE", "Tfconsanticipocar", anticipo()},
    };
    // Chosen before the screen is created, as the screen takes its customer from this data module.
    ter.nit_seleccionado = kClinica;
    QPointer<Tfmovcliente> m = ui::ScreenBase::create<Tfmovcliente>();
    ASSERT_TRUE(m);
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->show();
    // The range is far wider than needed so that the documents, dated December 2026, fall inside
    // it whatever dates the screen starts with.
    m->DtInicial->setDate(QDate(2000, 1, 1));
    m->DtFinal->setDate(QDate(2099, 12, 31));
    ASSERT_TRUE(m->cargue());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipodoc);
        // Stays at -1 when no row matches, which the ASSERT below turns into a failure before the
        // grid is used with a wrong index.
        int fila = -1;
        for (int r = 0; r < m->CMovimientos->recordCount(); ++r) {
            const QVariantList v = m->CMovimientos->rowValues(r);
            // Type and number are both compared: the number is made from the id, and documents of
            // different tables can share an id. The texts are trimmed before comparing.
            if (v.value(m->CMovimientos->fieldIndex(QStringLiteral("TIPODOC"))).toString().trimmed() == QLatin1String(c.tipodoc) &&
                v.value(m->CMovimientos->fieldIndex(QStringLiteral("NUMERO"))).toString().trimmed() == numero(c.id))
                fila = r;
        }
        ASSERT_GE(fila, 0);
        m->GrMovimientos->setFocus();
        m->GrMovimientos->setCurrentIndex(m->GrMovimientos->model()->index(fila, 0));
        dialogs.clear();
        QTest::keyClick(m->GrMovimientos, Qt::Key_F4);
        QApplication::processEvents();
        QPointer<TPantallaDocumento> w;
        // The movements open the consultation themselves, so the test holds no pointer to it and
        // looks for a visible top-level window with the class name of that kind.
        for (QWidget *v : QApplication::topLevelWidgets())
            if (v->objectName() == QLatin1String(c.clase) && v->isVisible())
                w = qobject_cast<TPantallaDocumento *>(v);
        ASSERT_TRUE(w && w->abierta());
        // Proves that the document opened is the one on the selected row and not just one of the
        // same type.
        EXPECT_EQ(w->id_documento(), c.id);
        EXPECT_TRUE((car.*clase(c.tipo).ranura).isEmpty());
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        w->close();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace cartera_cons
