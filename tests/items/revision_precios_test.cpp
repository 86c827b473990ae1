// Price revisions driven with keys: the review of a list, the lines a save keeps, the prices a confirmed
// revision changes (once, in the company and in the companies of the list's branch), voiding and deleting
// from the search, the rights that guard creating, voiding and confirming, and the print.

#include "satelites.h"

#include "items/listprecios.h"
#include "platform/db/clock.h"
#include "platform/db/numberformat.h"
#include "platform/print/document.h"
#include "sales/buscrevision.h"
#include "sales/consreviprecios.h"
#include "sales/imprrevision.h"
#include "sales/reviprecios.h"
#include "platform/report/report.h"
#include "platform/ui/datebox.h"
#include "sales/pantallas_ventas.h"
#include "shell/pantallas.h"
#include "support/replica_companias.h"

#include "support/titulos_rejilla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>

#include <stdexcept>

namespace revision_precios_test {

// Runs the price revision screens against a test company, from the review of a list to confirming,
// voiding, deleting, printing and copying prices to other companies. SetUp stores items with known
// costs and prices and a trigger that logs price changes. abra() passes the list and the revision
// id through the shared art fields, then creates and activates a screen; revise() and
// nueva_revision() build on it to fill in and save a new revision with keys. The tests then
// compare the tables with the figures typed. TearDown destroys the screens before it closes the
// replica connection.
class RevisionPreciosTest : public satelites::SatelitesTest {
protected:
    void SetUp() override
    {
        // The replica companies are prepared before the base SetUp. A fatal failure in either step
        // leaves SetUp at once, so nothing below runs against a half-prepared company.
        ASSERT_NO_FATAL_FAILURE(prepare_companias_replica(loc, secretos));
        SatelitesTest::SetUp();
        if (HasFatalFailure())
            return;
        // With the reason control off, F3 in the search goes straight to its yes or no question.
        // The test of the reason panel switches it on for itself.
        setConfigs({{"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"},
                    {"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"}});
        // Two items of the wholesale list (2: VAT apart, branch 0) whose costs moved yesterday.
        for (const char *c : {"ZR1", "ZR2", "ZR3"})
            articulo(QString::fromLatin1(c), QStringLiteral("ARTICULO ") + QString::fromLatin1(c));
        // Both movements are dated 2026-12-11, inside the period a new revision proposes (11 to 12
        // December). That date is what makes F8 bring the two items into the review.
        movimiento(QStringLiteral("ZR1"), QStringLiteral("01"), "10", {}, QDate(2026, 12, 11), "1000");
        movimiento(QStringLiteral("ZR2"), QStringLiteral("01"), "10", {}, QDate(2026, 12, 11), "2000");
        // With utility 20 the suggested prices are 1000 x 1.20 = 1200 and 2000 x 1.20 = 2400. Both
        // differ from the stored 1100 and 2100, so each item has something to revise.
        precio(QStringLiteral("ZR1"), 2, "1100", "20");
        precio(QStringLiteral("ZR2"), 2, "2100", "20");
        precio(QStringLiteral("ZR3"), 2, "3100", "20");   // no movement in the period: not proposed
        // A price of the same item in another list lets the tests tell a change of the revised
        // list from one that spills over into list 1.
        precio(QStringLiteral("ZR1"), 1, "1500", "20");
        // Every real change of a price, counted.
        exec(QStringLiteral("create table PRUEBA_CAMBIOS (ARTI varchar(15), LISTA integer, PRECIO numeric(15,2))"));
        // "is distinct from" also counts a change from or to null, which a plain <> would miss. An
        // update that writes the same price again leaves no row, so a count of 1 means that the
        // value changed once, however many times the row was written.
        exec(QStringLiteral("create trigger PRUEBA_CAMBIOS_AU for PRECIOS_ARTICULO active after update as begin "
                            "if (new.PRAR_FIJO is distinct from old.PRAR_FIJO) then "
                            "insert into PRUEBA_CAMBIOS values (new.ARTI_COD, new.LIPR_COD, new.PRAR_FIJO); end"));
        // The right goes to the trigger itself, so a price change is logged even when the user who
        // makes it has no right on PRUEBA_CAMBIOS.
        exec(QStringLiteral("grant insert on PRUEBA_CAMBIOS to trigger PRUEBA_CAMBIOS_AU"));
        registrar_pantallas_ventas();
        // The demo's revision is dated by the database's clock, the program's day is fixed: it is dated
        // the day before, so the search lists the revisions made here first, newest first.
        exec(QStringLiteral("update REVISION_PRECIOS set RVPR_FECHA = ? where RVPR_NUMERO = '000001'"),
             {db::Clock::today().addDays(-1)});
        // The print is tried on its own; the saves here do not stop at it.
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprrevision"));
    }
    // The order matters: the screens go first, while the databases they work with are still open,
    // then the replica connection, then the base fixture. The replica secrets are released last.
    void TearDown() override
    {
        pantallas_.clear();
        dm.ConReplica.close();
        SatelitesTest::TearDown();
        suelte_secretos_replica();
    }

    // Amounts arrive as text and are turned into decimals, so no floating-point rounding reaches
    // the numeric columns. The row is inserted, not merged, and SetUp calls this once for each
    // pair of item and list.
    void precio(const QString &articulo, int lista, const char *fijo, const char *util)
    {
        exec(QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_UTIL, PRAR_AUTO, PRAR_REDON) "
                            "values (?, ?, ?, ?, 'N', 0)"),
             {lista, articulo, QVariant::fromValue(dec(fijo)), QVariant::fromValue(dec(util))});
    }
    // Reads the table and not a screen, so a comparison shows what a save stored and not what a
    // grid displays.
    db::Decimal fijo(const QString &articulo, int lista)
    {
        return db::toDecimalOrZero(
            value(QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where ARTI_COD = ? and LIPR_COD = ?"), {articulo, lista}));
    }
    // Counts the logged changes of the item over all its lists together. An expected 1 therefore
    // also proves that no second list was changed along with the revised one.
    int cambios(const QString &articulo) { return cuenta(QStringLiteral("select count(*) from PRUEBA_CAMBIOS where ARTI = ?"), {articulo}); }

    // Both art fields are written on every call, so an id left by an earlier screen cannot leak
    // into the next one; an empty id is what a new revision or a search gets. pantallas_ keeps the
    // screen alive until TearDown, which is why tests can still ask isVisible() after a save has
    // closed it.
    template <typename T>
    T *abra(int lista, const QString &id = {})
    {
        art.lista_consulta = QString::number(lista);
        art.id_revision_precios = id;
        auto *w = ui::ScreenBase::create<T>();
        pantallas_.emplace_back(w);
        EXPECT_TRUE(activate(w));
        return w;
    }
    // Finds a screen that another screen opened. The class has to match exactly: the consultation
    // derives from the new-revision screen, so qobject_cast alone would accept a consultation
    // where a new revision is looked for. The fixture does not own the result; callers add it to
    // pantallas_ themselves.
    template <typename T>
    static T *abierta()
    {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<T *>(t); p && p->isVisible() && p->metaObject() == &T::staticMetaObject)
                return p;
        return nullptr;
    }
    // Compares trimmed text, so the padding of fixed-width columns does not hide a match. It
    // returns the first matching row, or -1, which the tests also use to show that an item was not
    // proposed. The same number serves as the grid's row.
    static int fila(db::ClientDataSet *c, const char *campo, const QString &valor)
    {
        for (int i = 0; i < c->recordCount(); ++i)
            if (db::variantToText(c->rowValues(i).value(c->fieldIndex(QString::fromLatin1(campo)))).trimmed() == valor)
                return i;
        return -1;
    }
    // F8, then the new prices of the items given typed and ticked.
    void revise(Tfreviprecios *w, const QList<QPair<QString, QString>> &nuevos)
    {
        // The review has no rows to find until F8 fills it. Rows arrive unticked and toggleCheck
        // flips the mark, so each item may be given only once: a second pair for the same item
        // would untick it again.
        tecla(Qt::Key_F8);
        for (const auto &n : nuevos) {
            const int f = fila(w->CRevisa, "ARTICULO", n.first);
            ASSERT_GE(f, 0) << n.first.toStdString();
            celda(w->DgRevisa, f, "NUEVO", n.second);
            ASSERT_TRUE(w->DgRevisa->toggleCheck(w->CRevisa->index(f, w->CRevisa->columnOfField(QStringLiteral("OK")))));
        }
    }
    // A revision of list 2 saved through the new-revision screen; its id.
    int nueva_revision(bool confirmada, const QList<QPair<QString, QString>> &nuevos)
    {
        // The confirmation box is set before the single F2, so a confirmed revision is stored and
        // applied in one save. The id returned is the highest in the table, which is the new one
        // only while no row with a higher id has been inserted by hand.
        Tfreviprecios *w = abra<Tfreviprecios>(2);
        revise(w, nuevos);
        w->CkConfirmado->setChecked(confirmada);
        tecla(Qt::Key_F2);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        return value(QStringLiteral("select max(RVPR_ID) from REVISION_PRECIOS")).toInt();
    }

    // Handed to prepare_companias_replica in SetUp. QTemporaryDir removes the directory when the
    // fixture object is destroyed, which is after TearDown has run.
    QTemporaryDir secretos;
    // Owns the screens opened by abra() and those that tests find with abierta() and add. TearDown
    // empties it explicitly, because waiting for the member's destructor would destroy the screens
    // after the base fixture is gone.
    std::vector<std::unique_ptr<QWidget>> pantallas_;
};

// Looks first at what the screen proposes on opening and then at what F8 brings, without saving
// anything. ZR1 is followed through every calculated column; ZR3, which has a price but no
// movement, must be absent.
TEST_F(RevisionPreciosTest, TheReviewProposesTheListsItemsWhoseCostMovedInThePeriod)
{
    Tfreviprecios *w = abra<Tfreviprecios>(2);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Revisión de precios"));
    EXPECT_EQ(w->EdLista->text(), QStringLiteral("MAYORISTAS"));
    EXPECT_EQ(w->EdMargen->text(), QStringLiteral("18.00"));
    EXPECT_EQ(w->EdUtilidad->text(), QStringLiteral("15.00"));
    EXPECT_FALSE(w->CkIvaIncluido->isChecked());
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("RP"));
    EXPECT_FALSE(w->CbPrefijo->isEnabled());   // one prefix only
    // The demo's revision already holds 000001, so the prefix proposes the next number.
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000002"));
    // The proposed period runs from the day before the program's fixed date up to that date, and
    // so takes in the movements stored by SetUp.
    EXPECT_EQ(w->DtDesde->date(), QDate(2026, 12, 11));
    EXPECT_EQ(w->DtHasta->date(), QDate(2026, 12, 12));
    tecla(Qt::Key_F8);
    const int f1 = fila(w->CRevisa, "ARTICULO", QStringLiteral("ZR1"));
    ASSERT_GE(f1, 0);
    EXPECT_LT(fila(w->CRevisa, "ARTICULO", QStringLiteral("ZR3")), 0);
    auto v = [&](int f, const char *c) { return db::variantToText(w->CRevisa->rowValues(f).value(w->CRevisa->fieldIndex(QString::fromLatin1(c)))); };
    // Cost 1000, utility 20: 1200 against 1100.
    EXPECT_EQ(v(f1, "COSTO"), QStringLiteral("1000"));
    EXPECT_EQ(v(f1, "SUGERIDO"), QStringLiteral("1200"));
    EXPECT_EQ(v(f1, "DIFER"), QStringLiteral("100"));
    // The percentage is taken on the old price: 100 / 1100 = 9.09. Taken on the cost it would be
    // 10, and on the suggested price 8.33.
    EXPECT_EQ(v(f1, "DIFPORC"), QStringLiteral("9.09"));
    // The new price starts out as the suggested one, but the row is not ticked. Filling the review
    // therefore selects nothing for saving by itself.
    EXPECT_EQ(v(f1, "NUEVO"), QStringLiteral("1200"));
    EXPECT_EQ(v(f1, "OK"), QStringLiteral("N"));
    // "&Marcar todo" and "&Desmarcar todo".
    w->AcMarcar->trigger();
    for (int i = 0; i < w->CRevisa->recordCount(); ++i)
        EXPECT_EQ(v(i, "OK"), QStringLiteral("S"));
    w->AcDesmarcar->trigger();
    for (int i = 0; i < w->CRevisa->recordCount(); ++i)
        EXPECT_EQ(v(i, "OK"), QStringLiteral("N"));
}

// The revised list's name, utility and margin are read whole on the new revision and on its
// consultation, at the size the main window gives them on a 1366 x 768 screen and narrower.
TEST_F(RevisionPreciosTest, TheRevisedListsNameIsReadWhole)
{
    // The consultation needs a stored revision of list 2. Id 0 is left out because it marks a
    // revision that was never properly registered.
    const QString id = value(QStringLiteral("select min(RVPR_ID) from REVISION_PRECIOS where RVPR_LISTA = 2 and RVPR_ID > 0")).toString();
    ASSERT_FALSE(id.isEmpty());
    // A line edit scrolls a text that is too long without any sign that it is cut, so the fit has
    // to be measured: the text's width, the frame on both sides and 4 pixels to spare must not
    // exceed the width of the box.
    auto se_lee = [](QLineEdit *e) {
        const int marco = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
        return QFontMetrics(e->font()).horizontalAdvance(e->text()) + 2 * marco + 4 <= e->width();
    };
    for (const bool consulta : {false, true}) {
        SCOPED_TRACE(consulta ? "consultation" : "new revision");
        // The consultation is a subclass of the new-revision screen and inherits these boxes, so
        // one pointer type serves both passes.
        Tfreviprecios *w = consulta ? static_cast<Tfreviprecios *>(abra<Tfconsreviprecios>(2, id)) : abra<Tfreviprecios>(2);
        for (const QSize tamano : {QSize(1196, 600), QSize(900, 500)}) {
            w->resize(tamano);
            // The layout hands out the new size only when events are processed; without this the
            // boxes would be measured at their previous width.
            QApplication::processEvents();
            EXPECT_EQ(w->EdLista->text(), QStringLiteral("MAYORISTAS"));
            EXPECT_EQ(w->EdUtilidad->text(), QStringLiteral("15.00"));
            for (QLineEdit *e : {w->EdLista, w->EdUtilidad, w->EdMargen})
                EXPECT_TRUE(se_lee(e)) << e->objectName().toStdString() << " " << e->width() << " at " << w->width();
        }
        w->close();
    }
}

// The review shows its columns in their order: the item's family, group, sub-group, maker and brand
// after its description, "Nuevo" and "Cambiar" last.
TEST_F(RevisionPreciosTest, TheReviewShowsItsColumnsInTheirOrder)
{
    Tfreviprecios *w = abra<Tfreviprecios>(2);
    tecla(Qt::Key_F8);
    ASSERT_GE(fila(w->CRevisa, "ARTICULO", QStringLiteral("ZR1")), 0);
    // The complete list of titles is compared, so a column that is added, missing, renamed or
    // moved fails the test.
    EXPECT_EQ(titulos_rejilla(w->DgRevisa),
              (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Fam."), QStringLiteral("Grp"),
                           QStringLiteral("Subg"), QStringLiteral("Fabr"), QStringLiteral("Marca"), QStringLiteral("Precio Ant."),
                           QStringLiteral("Unidad"), QStringLiteral("Costo"), QStringLiteral("Porc."),
                           QStringLiteral("Precio sugerido"), QStringLiteral("Diferencia"), QStringLiteral("Dif%"),
                           QStringLiteral("Nuevo"), QStringLiteral("Cambiar")}));
}

// Follows one revision through its life: saved unconfirmed, edited and confirmed in its
// consultation, then opened again when it can no longer change. Each stage uses the id and the
// lines left by the one before, so the order of the blocks cannot be altered.
TEST_F(RevisionPreciosTest, ASavedRevisionKeepsTheTickedRowsAsLinesAndChangesNoPriceUntilConfirmed)
{
    // ZR2 is ticked before ZR1, yet the stored lines below run ZR1, ZR2: the numbering follows the
    // rows of the review and not the order in which they were ticked.
    const int id = nueva_revision(false, {{QStringLiteral("ZR2"), QStringLiteral("2500")}, {QStringLiteral("ZR1"), QStringLiteral("1250")}});
    ASSERT_GT(id, 1);
    const db::Row cab = admin.selectOne(QStringLiteral("select RVPR_PREF, RVPR_NUMERO, RVPR_LISTA, RVPR_ANULADO, RVPR_CONFIRMA, "
                                                       "RVPR_NUMOK, RVPR_FECINI, RVPR_FECFIN, RVPR_USUARIO from REVISION_PRECIOS "
                                                       "where RVPR_ID = ?"),
                                        {id});
    EXPECT_EQ(cab.text(0), QStringLiteral("RP"));
    EXPECT_EQ(cab.text(1).trimmed(), QStringLiteral("000002"));
    EXPECT_EQ(cab.value(2).toInt(), 2);
    // The three flags are joined to be checked at once; 'NNN' means not voided, not confirmed and
    // RVPR_NUMOK still 'N'.
    EXPECT_EQ(cab.text(3) + cab.text(4) + cab.text(5), QStringLiteral("NNN"));
    EXPECT_EQ(cab.value(6).toDate(), QDate(2026, 12, 11));
    EXPECT_EQ(cab.value(7).toDate(), QDate(2026, 12, 12));
    EXPECT_EQ(cab.text(8), dm.usuario_actual);
    // The lines in the order of the review, numbered from 1.
    QStringList lineas;
    for (const db::Row &r : admin.select(QStringLiteral("select RVPD_ITEM, ARTI_COD, RVPD_PRVIEJO, RVPR_PRNUEVO, RVPD_COSTO, RVPD_PORC, "
                                                        "RPVD_SUGERIDO, RVPR_ANULADO from REVPRECIOS_DETALLE where RVPR_ID = ? "
                                                        "order by RVPD_ITEM"),
                                         {id}))
        lineas << QStringList{r.text(0), r.text(1), db::variantToText(r.value(2)), db::variantToText(r.value(3)),
                              db::variantToText(r.value(4)), db::variantToText(r.value(5)), db::variantToText(r.value(6)), r.text(7)}
                      .join(u' ');
    // Each text holds the line number, item, old price, new price, cost, utility, suggested price
    // and voided flag. The price typed (1250) is stored beside the suggested one (1200), so a line
    // shows both what was proposed and what was decided.
    EXPECT_EQ(lineas, (QStringList{"1 ZR1 1100 1250 1000 20 1200 N", "2 ZR2 2100 2500 2000 20 2400 N"}));
    // The prefix moved past the number; prices untouched.
    EXPECT_EQ(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 39 and PREF_PRE = 'RP'")).toString().trimmed(),
              QStringLiteral("000003"));
    EXPECT_EQ(fijo(QStringLiteral("ZR1"), 2), dec("1100"));
    EXPECT_EQ(cambios(QStringLiteral("ZR1")) + cambios(QStringLiteral("ZR2")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 39 and AUDI_IDDOC = ? and AUDI_OPER = 'I'"), {id}), 1);

    // Confirmed in its consultation: the new prices once, in the revised list only.
    Tfconsreviprecios *c = abra<Tfconsreviprecios>(2, QString::number(id));
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Consulta Revisión de precios"));
    EXPECT_EQ(c->BtImprimir->text(), QStringLiteral("F2: Grabar"));
    ASSERT_EQ(c->CDetalle->recordCount(), 2);
    // ZR2 was saved at 2500. Changing it to 2600 here shows that confirming applies the line as it
    // stands in the consultation and not as it was first stored.
    celda(c->DgDetalle, 1, "RVPR_PRNUEVO", QStringLiteral("2600"));
    // A stored line keeps its item.
    celda(c->DgDetalle, 0, "ARTI_COD", QStringLiteral("ZR3"));
    EXPECT_EQ(valor(c->DgDetalle, 0, "ARTI_COD"), QStringLiteral("ZR1"));
    // A line added below the last: numbered 3, with the item's price in the list.
    c->DgDetalle->setFocus();
    // Down adds a line only from the last one, so the current cell is first placed on the second
    // of the two rows.
    c->DgDetalle->setCurrentIndex(c->CDetalle->index(1, c->CDetalle->columnOfField(QStringLiteral("RVPR_PRNUEVO"))));
    tecla(Qt::Key_Down);
    ASSERT_EQ(c->CDetalle->recordCount(), 3);
    // An unknown code gives a notice but keeps the new row, so the next entry can put a valid item
    // in the same line without adding a fourth.
    celda(c->DgDetalle, 2, "ARTI_COD", QStringLiteral("NOEXISTE"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El artículo NOEXISTE no existe.")});
    celda(c->DgDetalle, 2, "ARTI_COD", QStringLiteral("ZR3"));
    EXPECT_EQ(valor(c->DgDetalle, 2, "RVPD_ITEM"), QStringLiteral("3"));
    EXPECT_EQ(valor(c->DgDetalle, 2, "RVPD_PRVIEJO"), QStringLiteral("3100"));
    celda(c->DgDetalle, 2, "RVPR_PRNUEVO", QStringLiteral("3300"));
    // Drops the notice about NOEXISTE, so that what is checked after F2 comes from the save alone.
    dialogs.clear();
    c->CkConfirmado->setChecked(true);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(fijo(QStringLiteral("ZR1"), 2), dec("1250"));
    EXPECT_EQ(fijo(QStringLiteral("ZR2"), 2), dec("2600"));
    // List 1 also holds a price for ZR1, and it must stay as SetUp stored it.
    EXPECT_EQ(fijo(QStringLiteral("ZR1"), 1), dec("1500"));
    EXPECT_EQ(cambios(QStringLiteral("ZR1")), 1);
    EXPECT_EQ(cambios(QStringLiteral("ZR2")), 1);
    EXPECT_EQ(fijo(QStringLiteral("ZR3"), 2), dec("3300"));
    EXPECT_EQ(cuenta(QStringLiteral("select RVPD_ITEM from REVPRECIOS_DETALLE where RVPR_ID = ? and ARTI_COD = 'ZR3'"), {id}), 3);
    EXPECT_EQ(value(QStringLiteral("select RVPR_APLICADA || RVPR_CONFIRMA from REVISION_PRECIOS where RVPR_ID = ?"), {id}).toString(),
              QStringLiteral("SS"));
    // Written again from its consultation, a stored revision keeps its number.
    EXPECT_EQ(value(QStringLiteral("select RVPR_NUMERO from REVISION_PRECIOS where RVPR_ID = ?"), {id}).toString().trimmed(),
              QStringLiteral("000002"));

    // A confirmed revision only prints; its lines can no longer change its prices.
    c = abra<Tfconsreviprecios>(2, QString::number(id));
    EXPECT_EQ(c->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_FALSE(c->CkConfirmado->isEnabled());
    // These statements go to the tables without passing through a screen, so the refusal comes
    // from the database and holds for whatever else writes there.
    EXPECT_THROW(exec(QStringLiteral("update REVPRECIOS_DETALLE set RVPR_PRNUEVO = 1 where RVPR_ID = ?"), {id}), std::exception);
    EXPECT_THROW(exec(QStringLiteral("update REVISION_PRECIOS set RVPR_CONFIRMA = 'N' where RVPR_ID = ?"), {id}), std::exception);
    // Applying it again changes nothing.
    exec(QStringLiteral("execute procedure APLIQUE_REVISION_PRECIOS ?"), {id});
    EXPECT_EQ(cambios(QStringLiteral("ZR1")), 1);
}

// A revision ticked as confirmed when it is created needs no visit to the consultation. ZR2 was in
// the review too but was not ticked, so it gets no line and keeps 2100.
TEST_F(RevisionPreciosTest, ARevisionConfirmedAtOnceChangesItsPricesOnce)
{
    const int id = nueva_revision(true, {{QStringLiteral("ZR1"), QStringLiteral("1300")}});
    EXPECT_EQ(fijo(QStringLiteral("ZR1"), 2), dec("1300"));
    EXPECT_EQ(fijo(QStringLiteral("ZR2"), 2), dec("2100"));
    EXPECT_EQ(cambios(QStringLiteral("ZR1")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVPRECIOS_DETALLE where RVPR_ID = ?"), {id}), 1);
}

// The family's save: no interface or posting for a kind that posts nothing; once stored (the print failing
// after the write), F2 writes nothing again and only closes the screen.
TEST_F(RevisionPreciosTest, TheSaveRunsTheFamilysStepsAndAStoredRevisionIsNeverWrittenAgain)
{
    // The print is replaced by one that throws, which makes the save's last step fail when the
    // revision is already stored. It is taken out again before the second F2.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprrevision"), [](QWidget *) -> QWidget * {
        throw std::runtime_error("la impresora no responde");
    });
    Tfreviprecios *w = abra<Tfreviprecios>(2);
    QList<documentos::Paso> pasos;
    // The hook writes to a local list by reference, so no save of this screen may run once the
    // test body has ended.
    w->grabacion().al_paso = [&pasos](documentos::Paso p) { pasos << p; };
    revise(w, {{QStringLiteral("ZR1"), QStringLiteral("1300")}});
    w->CkConfirmado->setChecked(true);
    tecla(Qt::Key_F2);
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprrevision"));
    using documentos::Paso;
    // Impresion is in the list although it failed, so a step is reported whether or not it
    // succeeds. The other steps show the path of the save: the open line is closed and checks are
    // made before an id is taken and anything is written.
    EXPECT_EQ(pasos, (QList<Paso>{Paso::CierreLinea, Paso::Verificacion, Paso::Id, Paso::Escritura, Paso::Valoracion, Paso::Copia,
                                  Paso::Impresion}));
    // Stored and stopped are separate facts: grabada is true because the write was done, while
    // detenida names the step that failed afterwards. The screen stays open with one error, and
    // the prices are already changed.
    ASSERT_TRUE(w->ultima_grabacion().grabada);
    EXPECT_EQ(w->ultima_grabacion().detenida, Paso::Impresion);
    EXPECT_EQ(errors().size(), 1) << errors().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    const int id = w->ultima_grabacion().id;
    EXPECT_EQ(fijo(QStringLiteral("ZR1"), 2), dec("1300"));
    dialogs.clear();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    // The demo's revision and this one make 2; if the second F2 had written again there would be a
    // third.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVISION_PRECIOS where RVPR_ID > 0")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVPRECIOS_DETALLE where RVPR_ID = ?"), {id}), 1);
    EXPECT_EQ(cambios(QStringLiteral("ZR1")), 1);
}

// A revision the suite left with id 0 (whoever left it) is offered when a new one opens: "Eliminarla"
// registers it voided under an id of its own, lines and all; "Recuperarla" takes it up again, and its
// save keeps its lines and numbers the ticked rows after them.
TEST_F(RevisionPreciosTest, ARevisionLeftWithIdZeroIsVoidedOrTakenUpAgain)
{
    // Each case creates its own leftover revision with id 0, so the second does not depend on the
    // first having left one. The answers map to the two words of the question: Yes removes it, No
    // recovers it.
    const struct {
        const char *caso;
        ui::Answer respuesta;
        QStringList lineas;   // item, code and new price of the lines stored
    } casos[] = {{"Eliminarla", ui::Answer::Yes, {"1 ZR3 3200"}}, {"Recuperarla", ui::Answer::No, {"1 ZR3 3200", "2 ZR1 1250"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("insert into REVISION_PRECIOS (RVPR_ID, RVPR_PREF, RVPR_NUMERO, RVPR_FECHA, RVPR_LISTA, RVPR_USUARIO, "
                            "RVPR_FECINI, RVPR_FECFIN) values (0, 'RP', '000009', ?, 2, 'OTRO', ?, ?)"),
             {QDate(2026, 12, 1), QDate(2026, 11, 30), QDate(2026, 12, 1)});
        exec(QStringLiteral("insert into REVPRECIOS_DETALLE (RVPR_ID, RVPD_ITEM, ARTI_COD, RVPD_PRVIEJO, RVPR_PRNUEVO, RVPR_ANULADO) "
                            "values (0, 1, 'ZR3', 3100, 3200, 'N')"));
        // The highest id before the screen opens. An id above it proves that the leftover was
        // moved to a new one instead of overwriting a stored revision.
        const int antes = value(QStringLiteral("select max(RVPR_ID) from REVISION_PRECIOS")).toInt();
        dialogs.clear();
        // The question appears while the screen is opening, so its answer has to be set before
        // abra(). Afterwards the default goes back to Yes for anything the save may ask.
        dialogs.setDefaultAnswer(c.respuesta);
        Tfreviprecios *w = abra<Tfreviprecios>(2);
        EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
                  QStringList{QStringLiteral(
                      "Se encontró una revisión previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?")});
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        int id = 0;
        if (c.respuesta == ui::Answer::Yes) {
            // Registered voided, with its line, under a new id; the screen starts a new revision.
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVISION_PRECIOS where RVPR_ID = 0")), 0);
            id = value(QStringLiteral("select max(RVPR_ID) from REVISION_PRECIOS")).toInt();
            EXPECT_GT(id, antes);
            // Voided flag and number joined: 'S' and 000009. The leftover keeps the number it had
            // and only its id changes.
            EXPECT_EQ(value(QStringLiteral("select RVPR_ANULADO || RVPR_NUMERO from REVISION_PRECIOS where RVPR_ID = ?"), {id}).toString(),
                      QStringLiteral("S000009"));
            EXPECT_EQ(w->DtDesde->date(), QDate(2026, 12, 11));
            tecla(Qt::Key_Escape);
            EXPECT_FALSE(w->isVisible());
        } else {
            // Taken up with its period; saved with its line and the row ticked now.
            EXPECT_EQ(w->DtDesde->date(), QDate(2026, 11, 30));
            EXPECT_EQ(w->DtHasta->date(), QDate(2026, 12, 1));
            // The recovered period, 30 November to 1 December, ends before the movement of ZR1 on
            // 11 December. Without moving the dates F8 would not propose the item, and there would
            // be no row to tick.
            w->DtDesde->setDate(QDate(2026, 12, 11));
            w->DtHasta->setDate(QDate(2026, 12, 12));
            revise(w, {{QStringLiteral("ZR1"), QStringLiteral("1250")}});
            tecla(Qt::Key_F2);
            EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVISION_PRECIOS where RVPR_ID = 0")), 0);
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVPRECIOS_DETALLE where RVPR_ID = 0")), 0);
            id = w->ultima_grabacion().id;
            EXPECT_GT(id, antes);
            // Not voided, and still of list 2: a recovered revision becomes an ordinary one.
            EXPECT_EQ(value(QStringLiteral("select RVPR_ANULADO || RVPR_LISTA from REVISION_PRECIOS where RVPR_ID = ?"), {id}).toString(),
                      QStringLiteral("N2"));
        }
        QStringList lineas;
        for (const db::Row &r : admin.select(QStringLiteral("select RVPD_ITEM, ARTI_COD, RVPR_PRNUEVO from REVPRECIOS_DETALLE "
                                                            "where RVPR_ID = ? order by RVPD_ITEM"),
                                             {id}))
            lineas << QStringList{r.text(0), r.text(1), db::variantToText(r.value(2))}.join(u' ');
        EXPECT_EQ(lineas, c.lineas);
    }
}

TEST_F(RevisionPreciosTest, ANumberOfAnAutomaticPrefixTakenMeanwhileIsPassedAtTheSave)
{
    Tfreviprecios *w = abra<Tfreviprecios>(2);
    ASSERT_EQ(w->EdNumero->text(), QStringLiteral("000002"));
    // The number is taken after the screen has already proposed it, as another user's save would
    // do. Id 900 is chosen by hand, so the query for the new revision has to leave it out.
    exec(QStringLiteral("insert into REVISION_PRECIOS (RVPR_ID, RVPR_PREF, RVPR_NUMERO, RVPR_FECHA, RVPR_LISTA) "
                        "values (900, 'RP', '000002', current_date, 1)"));
    revise(w, {{QStringLiteral("ZR1"), QStringLiteral("1250")}});
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    const int id = value(QStringLiteral("select max(RVPR_ID) from REVISION_PRECIOS where RVPR_ID <> 900")).toInt();
    // 000002 is taken, so the save moves on to 000003 without an error and without asking.
    EXPECT_EQ(value(QStringLiteral("select RVPR_NUMERO from REVISION_PRECIOS where RVPR_ID = ?"), {id}).toString(),
              QStringLiteral("000003"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVPRECIOS_DETALLE where RVPR_ID = ?"), {id}), 1);
}

TEST_F(RevisionPreciosTest, ASecondSaveAfterAFailedOneAddsTheLinesOnce)
{
    // A prefix numbered by hand keeps the number typed, so a number taken meanwhile fails the save.
    exec(QStringLiteral("update PREFIJOS set PREF_AUTO = 'N' where TIDO_COD = 39 and PREF_PRE = 'RP'"));
    Tfreviprecios *w = abra<Tfreviprecios>(2);
    ASSERT_EQ(w->EdNumero->text(), QStringLiteral("000002"));
    // The number the screen proposes is taken meanwhile by another revision.
    exec(QStringLiteral("insert into REVISION_PRECIOS (RVPR_ID, RVPR_PREF, RVPR_NUMERO, RVPR_FECHA, RVPR_LISTA) "
                        "values (900, 'RP', '000002', current_date, 1)"));
    revise(w, {{QStringLiteral("ZR1"), QStringLiteral("1250")}, {QStringLiteral("ZR2"), QStringLiteral("2500")}});
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    // Id 1 is the demo's revision. No line under any other id means that the failed save left
    // nothing behind, not even lines without a header.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVPRECIOS_DETALLE where RVPR_ID <> 1")), 0);
    // The demo's revision and the one inserted with id 900; the failed one adds no header.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVISION_PRECIOS")), 2);
    dialogs.clear();
    // Another number, F2 again: two lines, not four.
    digite(w->EdNumero, QStringLiteral("000010"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    const int id = value(QStringLiteral("select RVPR_ID from REVISION_PRECIOS where RVPR_NUMERO = '000010'")).toInt();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVPRECIOS_DETALLE where RVPR_ID = ?"), {id}), 2);
    // The highest line number is checked as well as the count: two lines numbered 1 and 2 show
    // that the second save did not carry on counting from the failed one.
    EXPECT_EQ(cuenta(QStringLiteral("select max(RVPD_ITEM) from REVPRECIOS_DETALLE where RVPR_ID = ?"), {id}), 2);
}

// F3 depends on the state of the row: it voids a valid revision and deletes one that is already
// voided, the latter only for an administrator. The test presses it at each stage and checks both
// the question asked and what remains in the tables.
TEST_F(RevisionPreciosTest, VoidingAsksOnceAndKeepsEveryPriceAndOnlyAnAdministratorDeletes)
{
    const int id = nueva_revision(true, {{QStringLiteral("ZR1"), QStringLiteral("1300")}});
    ASSERT_EQ(fijo(QStringLiteral("ZR1"), 2), dec("1300"));
    Tfbuscrevision *b = abra<Tfbuscrevision>(2);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Búsqueda de revisiones de precios"));
    EXPECT_EQ(b->EdLista->text(), QStringLiteral("MAYORISTAS"));
    // Newest first: the new one, then the demo's.
    ASSERT_EQ(b->CBusccomp->recordCount(), 2);
    EXPECT_EQ(b->id_actual(), id);
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Por seguridad la anulación de este documento no reversará los cambios de precios. "
                                         "Esta seguro de anular la Revisión RP000002?")});
    EXPECT_EQ(value(QStringLiteral("select RVPR_ANULADO from REVISION_PRECIOS where RVPR_ID = ?"), {id}).toString(), QStringLiteral("S"));
    EXPECT_EQ(fijo(QStringLiteral("ZR1"), 2), dec("1300"));
    // Still 1, from the confirmation. Had voiding put the old price of 1100 back, the trigger
    // would have logged a second change.
    EXPECT_EQ(cambios(QStringLiteral("ZR1")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 39 and AUDI_IDDOC = ? and AUDI_OPER = 'A'"), {id}), 1);
    EXPECT_TRUE(b->isVisible());

    // A voided revision: nothing for a user who is not an administrator.
    dialogs.clear();
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    // The user is given the right that guards revisions, so what stops the deletion below is that
    // he is not an administrator and not a missing right.
    exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'FACTURACION', 3, 'S')"));
    ASSERT_TRUE(b->ubique(id));
    tecla(Qt::Key_F3);
    // F3 is ignored without a word: neither a question nor a refusal appears.
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVISION_PRECIOS where RVPR_ID = ?"), {id}), 1);
    // An administrator deletes it after its own question, "No" first.
    dm.usuario_administrador = true;
    dialogs.setDefaultAnswer(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Esta seguro de eliminar completamente la Revisión RP000002?")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVISION_PRECIOS where RVPR_ID = ?"), {id}), 1);
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    ASSERT_TRUE(b->ubique(id));
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVISION_PRECIOS where RVPR_ID = ?"), {id}), 0);
    // The lines go with their header, while the price that the revision set remains.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVPRECIOS_DETALLE where RVPR_ID = ?"), {id}), 0);
    EXPECT_EQ(fijo(QStringLiteral("ZR1"), 2), dec("1300"));
    EXPECT_EQ(b->CBusccomp->recordCount(), 1);
}

TEST_F(RevisionPreciosTest, WithTheReasonControlAnEmptyReasonNeitherVoidsNorDeletes)
{
    // Replaces the 'NO' that SetUp stored, so F3 opens the reason panel before anything else. F5
    // then accepts the reason typed there.
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", QStringLiteral("SI"));
    const int id = value(QStringLiteral("select RVPR_ID from REVISION_PRECIOS where RVPR_NUMERO = '000001'")).toInt();
    Tfbuscrevision *b = abra<Tfbuscrevision>(2);
    ASSERT_EQ(b->id_actual(), id);
    tecla(Qt::Key_F3);
    ASSERT_TRUE(b->panel_razon_visible());
    tecla(Qt::Key_F5);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debera ingresar una razon por la cual esta anulando/eliminando el documento. "
                                                  "Intentelo de nuevo.")});
    EXPECT_EQ(value(QStringLiteral("select RVPR_ANULADO from REVISION_PRECIOS where RVPR_ID = ?"), {id}).toString(), QStringLiteral("N"));
    // The family's search closes the panel after an empty reason: F3 asks again.
    EXPECT_FALSE(b->panel_razon_visible());
    tecla(Qt::Key_F3);
    ASSERT_TRUE(b->panel_razon_visible());
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    digite(b->EdRazon, QStringLiteral("Precios errados"), false);
    tecla(Qt::Key_F5);
    EXPECT_FALSE(b->panel_razon_visible());
    EXPECT_EQ(value(QStringLiteral("select RVPR_ANULADO from REVISION_PRECIOS where RVPR_ID = ?"), {id}).toString(), QStringLiteral("S"));
    // The reason is kept in the audit row of the voiding (operation 'A'), and the consultation
    // below shows that same text.
    EXPECT_EQ(value(QStringLiteral("select AUDI_RAZON from AUDITORIA where TIDO_COD = 39 and AUDI_IDDOC = ? and AUDI_OPER = 'A'"), {id})
                  .toString(),
              QStringLiteral("Precios errados"));
    // Esc on the panel hides it.
    tecla(Qt::Key_F3);
    ASSERT_TRUE(b->panel_razon_visible());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(b->panel_razon_visible());
    // Esc is taken by the panel alone. Without the panel open the same key would leave the search,
    // so this check tells the two uses apart.
    EXPECT_TRUE(b->isVisible());
    // The voided revision's consultation shows why.
    Tfconsreviprecios *c = abra<Tfconsreviprecios>(2, QString::number(id));
    EXPECT_TRUE(c->PnAnulado->isVisible());
    EXPECT_TRUE(c->LbAnulado->text().contains(QStringLiteral("Precios errados"))) << c->LbAnulado->text().toStdString();
    EXPECT_EQ(c->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
}

// "F11:Rótulos" of a consultation hands the label print the revision's items in their order, its id
// and the list revised (whose prices the labels carry), and opens it modally.
TEST_F(RevisionPreciosTest, TheLabelsOfARevisionTakeItsItemsAndItsList)
{
    const int id = value(QStringLiteral("select RVPR_ID from REVISION_PRECIOS where RVPR_NUMERO = '000001'")).toInt();
    struct Entrega {
        QStringList articulos;
        QString documento, lista;
        bool por_documento = false;
        int veces = 0;
    } entrega;
    // The label print itself is tested with its own screen; here it only records what it was handed.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprarticulo"), [&entrega, this](QWidget *) -> QWidget * {
        // The fields are copied and then cleared, so nothing stays in art for a later opening of
        // the label print. Returning nullptr means that there is no window to show, and the test
        // goes on without a modal loop.
        ++entrega.veces;
        entrega.articulos = art.articulos_rotulos;
        entrega.documento = art.documento_rotulos;
        entrega.lista = art.lista_rotulos;
        entrega.por_documento = art.rotulos_por_documento;
        art.articulos_rotulos.clear();
        art.documento_rotulos.clear();
        art.lista_rotulos.clear();
        art.rotulos_por_documento = false;
        return nullptr;
    });
    Tfconsreviprecios *c = abra<Tfconsreviprecios>(2, QString::number(id));
    ASSERT_TRUE(c->BtRotulos->isEnabled());
    // A key the consultation does not answer to: nothing handed.
    tecla(Qt::Key_F11);
    EXPECT_EQ(entrega.veces, 0);
    QTest::mouseClick(c->BtRotulos, Qt::LeftButton);
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprarticulo"));
    EXPECT_EQ(entrega.veces, 1);
    EXPECT_TRUE(entrega.por_documento);
    EXPECT_EQ(entrega.documento, QString::number(id));
    EXPECT_EQ(entrega.lista, QStringLiteral("2"));
    QStringList lineas;
    for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select ARTI_COD from REVPRECIOS_DETALLE where RVPR_ID = ? order by RVPD_ITEM"),
                                                {id}))
        lineas << r.text(0).trimmed();
    EXPECT_EQ(entrega.articulos, lineas);
    // Two empty lists would also compare equal, so the comparison above proves something only if
    // the revision has lines.
    EXPECT_FALSE(lineas.isEmpty());
}

// Checks each right at two levels where it can: the control that is disabled or does nothing, and
// the action that refuses when it is reached anyway. The right is granted only at the end, to show
// that it is what was missing.
TEST_F(RevisionPreciosTest, CreatingVoidingAndConfirmingNeedTheRight)
{
    const int id = value(QStringLiteral("select RVPR_ID from REVISION_PRECIOS where RVPR_NUMERO = '000001'")).toInt();
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO' and ACUS_MODULO = 'FACTURACION'"));
    // Confirming in the consultation.
    Tfconsreviprecios *c = abra<Tfconsreviprecios>(2, QString::number(id));
    EXPECT_FALSE(c->CkConfirmado->isEnabled());
    // setChecked works from code even on a disabled box. This gets past the control, so F2 has to
    // be refused by the save's own check.
    c->CkConfirmado->setChecked(true);
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(value(QStringLiteral("select RVPR_CONFIRMA from REVISION_PRECIOS where RVPR_ID = ?"), {id}).toString(), QStringLiteral("N"));
    // The list still holds the price that the first line recorded as the old one, so the refused
    // confirmation did not touch it.
    EXPECT_EQ(fijo(QStringLiteral("100101"), 2), db::toDecimalOrZero(value(QStringLiteral(
                                                        "select RVPD_PRVIEJO from REVPRECIOS_DETALLE where RVPR_ID = ? and RVPD_ITEM = 1"), {id})));
    dialogs.clear();
    // "F5: Nuevo" does nothing; F3 says so and closes the search.
    Tfbuscrevision *b = abra<Tfbuscrevision>(2);
    QTest::mouseClick(b->BtNuevo, Qt::LeftButton);
    EXPECT_EQ(abierta<Tfreviprecios>(), nullptr);
    // The click left the focus elsewhere; the grid must have it for F3 to act on the selected
    // revision.
    b->GrDocumentos->setFocus();
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(value(QStringLiteral("select RVPR_ANULADO from REVISION_PRECIOS where RVPR_ID = ?"), {id}).toString(), QStringLiteral("N"));
    // With the right the search opens the new revision of its list.
    exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'FACTURACION', 3, 'S')"));
    b = abra<Tfbuscrevision>(2);
    QTest::mouseClick(b->BtNuevo, Qt::LeftButton);
    Tfreviprecios *n = abierta<Tfreviprecios>();
    ASSERT_NE(n, nullptr);
    // The search opened this screen, not abra(), so the fixture has to take it over for TearDown
    // to destroy it with the others.
    pantallas_.emplace_back(n);
    EXPECT_EQ(n->lista(), 2);
}

TEST_F(RevisionPreciosTest, TheSearchListsForABranchOnlyRevisionsOfItsPrefixes)
{
    exec(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID, PREF_ACTIVO) values (39, 'RQ', '000001', 'S', 5, 'S')"));
    exec(QStringLiteral("insert into REVISION_PRECIOS (RVPR_ID, RVPR_PREF, RVPR_NUMERO, RVPR_FECHA, RVPR_LISTA) values (901, 'RQ', '000001', current_date, 2)"));
    // Prefix RP serves every branch and RQ only branch 5. A user of branch 0 sees both revisions,
    // one of branch 5 sees his own and the common one, and one of branch 3 sees only the one under
    // RP.
    const struct {
        int sucursal, filas;
    } casos[] = {{0, 2}, {5, 2}, {3, 1}};
    for (const auto &c : casos) {
        // The branch is set before the screen is opened, since the list is filled at that moment.
        // Each case therefore opens a new search.
        dm.agencia_usuario = c.sucursal;
        Tfbuscrevision *b = abra<Tfbuscrevision>(2);
        EXPECT_EQ(b->CBusccomp->recordCount(), c.filas) << c.sucursal;
    }
}

TEST_F(RevisionPreciosTest, ANewRevisionOffersThePrefixesTheUsersBranchAndLoginMayUse)
{
    // "RP" (the demo's, every branch) and "RQ" of branch 5, proposing 000007.
    exec(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID, PREF_ACTIVO) values (39, 'RQ', '000007', 'N', 5, 'S')"));
    // RQ belongs to branch 5, so it is offered there and to branch 0, which is not limited to one
    // branch; branch 3 is left with RP alone.
    const struct {
        int sucursal;
        QStringList prefijos;
    } casos[] = {{0, {"RP", "RQ"}}, {5, {"RP", "RQ"}}, {3, {"RP"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sucursal);
        dm.agencia_usuario = c.sucursal;
        Tfreviprecios *w = abra<Tfreviprecios>(2);
        QStringList ofrecidos;
        for (int i = 0; i < w->CbPrefijo->count(); ++i)
            ofrecidos << w->CbPrefijo->itemText(i);
        EXPECT_EQ(ofrecidos, c.prefijos);
        // With a single prefix there is nothing to choose and the box is disabled.
        EXPECT_EQ(w->CbPrefijo->isEnabled(), c.prefijos.size() > 1);
        if (c.prefijos.size() > 1) {
            // Choosing a prefix puts its number in "Número".
            w->CbPrefijo->setCurrentIndex(1);
            // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(),
            // so the signal has to be sent by hand for the number to be refreshed.
            emit w->CbPrefijo->activated(1);
            EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000007"));
        }
    }
    // With prefixes given by login, a user given none of them is told so and the screen closes.
    setConfig("INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", QStringLiteral("SI"));
    dm.agencia_usuario = 0;
    dialogs.clear();
    art.lista_consulta = QStringLiteral("2");
    // abra() is not used here because it expects the activation to succeed, while this screen
    // closes itself as it opens.
    QPointer<Tfreviprecios> w = ui::ScreenBase::create<Tfreviprecios>();
    pantallas_.emplace_back(w.data());
    w->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w || !w->isVisible(); }));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Debe crear antes un prefijo válido para el documento.")});
}

// Three situations follow one another with the same revision: a company of another branch is
// skipped, it is reached once it serves every branch, and its changes are queued when it cannot be
// reached.
TEST_F(RevisionPreciosTest, AConfirmedRevisionOfABranchListReachesOnlyCompaniesOfThatBranchOrEvery)
{
    setConfigs({{"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "SI"},
                {"INVENTARIO", "ARTICULOS", "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS",
                 "INMEDIATA"}});
    // The list is tied to branch 3. Company 002 below belongs to that branch and company 003 to
    // branch 5, so at first only 002 may receive the prices.
    exec(QStringLiteral("update LISTA_PRECIOS set SUCU_ID = 3 where LIPR_COD = 2"));
    for (const char *cia : {"002", "003"})
        for (const char *a : {"ZR1", "ZR2"}) {
            loc.exec(loc.companyPath(QString::fromLatin1(cia)),
                     QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, TAIV_COD) "
                                    "values (?, 'X', 'UND', '10', '001', 0)"),
                     {QString::fromLatin1(a)});
            // The starting price of 1 matches none of the new ones, so a company that was not
            // reached is easy to recognise.
            loc.exec(loc.companyPath(QString::fromLatin1(cia)),
                     QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO) values (2, ?, 1)"), {QString::fromLatin1(a)});
        }
    const QString servidor = loc.location();
    exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR, SUCU_ID) values ('002', 'SUCURSAL TRES', ?, 3)"),
         {servidor});
    exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR, SUCU_ID) values ('003', 'SUCURSAL CINCO', ?, 5)"),
         {servidor});
    // Reads the other company's own database directly, so the result does not depend on what the
    // sending side believes it has done.
    auto precio_en = [&](const char *cia, const char *a) {
        return db::toDecimalOrZero(loc.value(loc.companyPath(QString::fromLatin1(cia)),
                                             QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 2 and ARTI_COD = ?"),
                                             {QString::fromLatin1(a)}));
    };
    nueva_revision(true, {{QStringLiteral("ZR1"), QStringLiteral("1300")}, {QStringLiteral("ZR2"), QStringLiteral("2300")}});
    EXPECT_EQ(precio_en("002", "ZR1"), dec("1300"));
    EXPECT_EQ(precio_en("002", "ZR2"), dec("2300"));
    EXPECT_EQ(precio_en("003", "ZR1"), dec("1"));
    // An empty queue shows that company 003 was passed over as not concerned and not recorded as a
    // failed delivery to retry.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")), 0);
    // Once the company of branch 5 serves every branch, it is reached too ("Replicar Inv." of the consultation).
    exec(QStringLiteral("update REPLICA_COMPANIA set SUCU_ID = 0 where RPCO_COD = '003'"));
    const int id = value(QStringLiteral("select max(RVPR_ID) from REVISION_PRECIOS")).toInt();
    Tfconsreviprecios *c = abra<Tfconsreviprecios>(2, QString::number(id));
    QTest::mouseClick(c->BtReplicar, Qt::LeftButton);
    EXPECT_EQ(precio_en("003", "ZR1"), dec("1300"));
    EXPECT_EQ(precio_en("003", "ZR2"), dec("2300"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")), 0);
    // A company that cannot be reached keeps one queue row per item, for the retry screen.
    exec(QStringLiteral("update REPLICA_COMPANIA set RPCO_SERVIDOR = '/no/existe' where RPCO_COD = '003'"));
    dialogs.clear();
    QTest::mouseClick(c->BtReplicar, Qt::LeftButton);
    QStringList cola;
    for (const db::Row &r : admin.select(QStringLiteral("select RPAE_CIA || RPAE_TIPO || ARTI_COD from REPLICA_ARTICULO_ESTADO order by ARTI_COD")))
        cola << r.text(0);
    // Each text joins company, type and item: 003, P and ZR1. Company 002 was reachable and adds
    // no row, so there are two rows and not four.
    EXPECT_EQ(cola, (QStringList{"003PZR1", "003PZR2"}));
}

TEST_F(RevisionPreciosTest, TheAllListsPanelChangesPricesAtOnceOutsideTheRevision)
{
    Tfreviprecios *w = abra<Tfreviprecios>(2);
    tecla(Qt::Key_F8);
    const int f = fila(w->CRevisa, "ARTICULO", QStringLiteral("ZR1"));
    ASSERT_GE(f, 0);
    // The panel works on the current row of the review, so ZR1 has to be selected before F6.
    w->DgRevisa->setCurrentIndex(w->CRevisa->index(f, 0));
    tecla(Qt::Key_F6);
    ASSERT_TRUE(w->otras_visible());
    EXPECT_EQ(w->EdArticuloOtras->text(), QStringLiteral("ARTICULO ZR1"));
    ASSERT_EQ(w->COtras->recordCount(), 2);   // lists 1 and 2
    celda(w->DgOtras, 0, "NUEVO", QStringLiteral("1700"));
    // The first row is list 1, as the prices checked below confirm: only it changes, although the
    // revision in progress is of list 2.
    w->DgOtras->toggleCheck(w->COtras->index(0, w->COtras->columnOfField(QStringLiteral("OK"))));
    // While the panel is open F2 saves the panel and not the revision, which is why the screen is
    // still there for Esc afterwards.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->otras_visible());
    EXPECT_EQ(fijo(QStringLiteral("ZR1"), 1), dec("1700"));
    EXPECT_EQ(fijo(QStringLiteral("ZR1"), 2), dec("1100"));
    // Esc then closes the revision without saving: no trace of the change.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    // Only the demo's revision remains. The price of list 1 was changed directly, without a header
    // or lines to record it.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REVISION_PRECIOS")), 1);
}

// Checks the rows and texts that the print gathers, and then draws the shipped report on a canvas
// that records its texts, so no printer is involved. It is done twice, for a user without a branch
// and for one with a branch.
TEST_F(RevisionPreciosTest, ThePrintTakesTheRevisionsRowsAndDrawsTheReport)
{
    const int id = value(QStringLiteral("select RVPR_ID from REVISION_PRECIOS where RVPR_NUMERO = '000001'")).toInt();
    art.id_revision_impresion = QString::number(id);
    std::unique_ptr<Tfimprrevision> p(ui::DialogBase::create<Tfimprrevision>());
    // Creating the dialog consumes the id, so it has to be set again before the second dialog is
    // created below.
    EXPECT_TRUE(art.id_revision_impresion.isEmpty());
    EXPECT_EQ(p->size(), QSize(324, 140));
    ASSERT_EQ(p->filas().size(), 2);
    EXPECT_EQ(p->titulo(), QStringLiteral("RP000001"));
    EXPECT_EQ(p->filas().first().text(QStringLiteral("ARTIC")), QStringLiteral("100101"));
    EXPECT_EQ(p->filas().first().text(QStringLiteral("NOMLISTA")), QStringLiteral("MAYORISTAS"));
    // The report shipped with the program draws the lines.
    const QString archivo = report::locateDefinition(QString(), QStringLiteral("Facturacion/Reportes"), QStringLiteral("revision"));
    ASSERT_FALSE(archivo.isEmpty());
    QString error;
    const std::optional<report::Definition> d = report::Definition::load(archivo, &error);
    ASSERT_TRUE(d) << error.toStdString();
    report::Report r(*d);
    // The parameters and the rows must both be in the report before render(), which draws from
    // what it holds at that moment.
    p->ponga_parametros(r);
    r.setRows(p->filas());
    print::RecordingCanvas lienzo(d->pageSize);
    r.render(lienzo);
    const print::Document doc = lienzo.takeDocument();
    const QStringList textos = doc.texts();
    EXPECT_TRUE(textos.contains(QStringLiteral("REVISION No. RP000001")));
    EXPECT_TRUE(textos.contains(QStringLiteral("8,800.00"))) << textos.join(u'|').toStdString();
    // A user of no branch: no branch line.
    EXPECT_TRUE(p->agencia().isEmpty());

    // A user of a branch prints under its name, address and phones.
    exec(QStringLiteral("update or insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE, SUCU_DIRECCION, SUCU_TELEFONOS) "
                        "values (7, 'SUCURSAL RIONEGRO', 'Calle 49 # 50-10', '604 531 0000') matching (SUCU_ID)"));
    const int agencia = fdm->agencia_usuario;
    fdm->agencia_usuario = 7;
    art.id_revision_impresion = QString::number(id);
    std::unique_ptr<Tfimprrevision> q(ui::DialogBase::create<Tfimprrevision>());
    // The branch is read while the dialog is being created, so the previous one can be restored at
    // once. The next check shows that the dialog kept its own.
    fdm->agencia_usuario = agencia;
    EXPECT_EQ(q->agencia(), QStringLiteral("SUCURSAL RIONEGRO - Calle 49 # 50-10 - 604 531 0000"));
    // A second report and canvas are used, so the texts found belong to this user's print and not
    // to the first one.
    report::Report r2(*d);
    q->ponga_parametros(r2);
    r2.setRows(q->filas());
    print::RecordingCanvas lienzo2(d->pageSize);
    r2.render(lienzo2);
    EXPECT_TRUE(lienzo2.takeDocument().texts().contains(q->agencia()));
}

TEST_F(RevisionPreciosTest, ThePriceListsReviewButtonOpensTheRevisionsOfTheCurrentList)
{
    auto *l = ui::ScreenBase::create<Tflistprecios>();
    pantallas_.emplace_back(l);
    ASSERT_TRUE(activate(l));
    // The button acts on the current list, so list 2 has to be the current row first. No list is
    // set through art here: it must travel from this screen to the search and on to the new
    // revision.
    ASSERT_TRUE(l->CListas->locate(QStringLiteral("LIPR_COD"), 2));
    // "F6:Revisar" works by click.
    ASSERT_TRUE(l->BtRevisar->isEnabled());
    QTest::mouseClick(l->BtRevisar, Qt::LeftButton);
    Tfbuscrevision *b = abierta<Tfbuscrevision>();
    ASSERT_NE(b, nullptr) << dialogs.texts().join(u'|').toStdString();
    // Screens opened by other screens are handed to the fixture as soon as they are found, so a
    // later failed assertion still leaves them to be destroyed by TearDown.
    pantallas_.emplace_back(b);
    EXPECT_EQ(b->lista(), 2);
    EXPECT_EQ(b->EdLista->text(), QStringLiteral("MAYORISTAS"));
    EXPECT_EQ(b->CBusccomp->recordCount(), 1);
    // Its new revision is of that list too.
    QTest::mouseClick(b->BtNuevo, Qt::LeftButton);
    Tfreviprecios *n = abierta<Tfreviprecios>();
    ASSERT_NE(n, nullptr);
    pantallas_.emplace_back(n);
    EXPECT_EQ(n->EdLista->text(), QStringLiteral("MAYORISTAS"));
}

}  // namespace revision_precios_test
