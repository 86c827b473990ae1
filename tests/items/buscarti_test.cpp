// The item search, driven with keys as a user would: browsing the catalogue from the menu and
// picking an item for a document line.

#include "fixture.h"

#include "items/buscarti.h"
#include "platform/db/schema.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "support/sustitutas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

// Checks how the search text is cut into patterns, then drives the search screen through the
// keyboard, mouse and buttons. Most tests leave what the screen needs in the shared data modules,
// open it through the fixture and press keys. They then read the outcome from the grid, those same
// data modules, the recorded dialogs or the database. Hand-in values must be set before the screen
// opens, because activation takes them over and resets them. Expected rows mostly come from
// separate queries on the tables, so they move with the demo data.
TEST(PalabrasBusqueda, CutAtEveryBlankAndWrappedInWildcards)
{
    // The list has five entries whatever the text, one for each word parameter of the procedure. A
    // missing word is an empty string, while the empty word between two blanks becomes "%%", so
    // the two cases stay distinct.
    struct Caso {
        const char *texto;
        QStringList palabras;
    };
    // The backslashes are doubled for C++ as well: "%50\\%%" is the text %50\%%, that is the
    // opening wildcard, 50, an escaped percent sign and the closing wildcard.
    const Caso casos[] = {
        {"a b c", {"%a%", "%b%", "%c%", "", ""}},
        {"", {"", "", "", "", ""}},
        {"jabon", {"%jabon%", "", "", "", ""}},
        // Seven words: the first five.
        {"uno dos tres cuatro cinco seis siete", {"%uno%", "%dos%", "%tres%", "%cuatro%", "%cinco%"}},
        // Two blanks in a row give an empty word.
        {"a  b", {"%a%", "%%", "%b%", "", ""}},
        // A quote is a character like any other.
        {"o'b", {"%o'b%", "", "", "", ""}},
        // So are "%", "_" and a backslash: escaped, as the procedure compares with escape '\'.
        {"50% a_b c\\d", {"%50\\%%", "%a\\_b%", "%c\\\\d%", "", ""}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TFBuscarti::palabras_busqueda(QString::fromUtf8(c.texto)), c.palabras);
    }
    // The limit of 100 counts the two wildcards, so 98 of the 200 letters remain. With percent
    // signs each one takes two characters once escaped, so 49 of them fill the same 98.
    EXPECT_EQ(TFBuscarti::palabras_busqueda(QString(200, u'x'))[0].size(), 100);
    // A word of wildcards escaped still fits the procedure's 100 characters, no escape cut in two.
    EXPECT_EQ(TFBuscarti::palabras_busqueda(QString(200, u'%'))[0], u'%' + QStringLiteral("\\%").repeated(49) + u'%');
    // The argument is the id of the checked search button. Buttons 1 and 2 share the description
    // order; only 0 and 3 have an order of their own.
    EXPECT_EQ((QStringList{TFBuscarti::columna_orden(0), TFBuscarti::columna_orden(1), TFBuscarti::columna_orden(2),
                           TFBuscarti::columna_orden(3)}),
              (QStringList{"CODIGO", "DES", "DES", "REF"}));
}

class BuscartiTest : public ArticulosTest {
protected:
    void TearDown() override
    {
        pantalla.reset();
        sustitutas.quite();
        ArticulosTest::TearDown();
    }

    // Opens the search: from the menu (browse) or from a document line (picker).
    TFBuscarti *abra(bool consulta)
    {
        // The mode has to be in the data module before activation, which copies it into the screen
        // and resets it. Set any later, it would be left for the next opening.
        dm.modo_consulta = consulta;
        // The fixture owns the screen. A second call destroys the one opened before, so a pointer
        // returned earlier must not be used afterwards.
        pantalla.reset(ui::ScreenBase::create<TFBuscarti>());
        // EXPECT and not ASSERT: an ASSERT returns without a value, which does not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(activate(pantalla.get()));
        return pantalla.get();
    }
    // A stand-in for a screen of a later area: it remembers that it was opened.
    void registre(const QString &clase)
    {
        // The callback only notes the class name, so a test can tell which screen was asked for
        // and how many times. The names pile up until the test clears the list.
        sustitutas.registre(clase, [this](const QString &c) { abiertasNombres_ << c; });
    }
    // The column of the grid that shows a field.
    int columna(const char *campo) const { return pantalla->CArticulos->columnOfField(QString::fromLatin1(campo)); }
    // What the grid shows of a field, top to bottom.
    QStringList columnaGrilla(const char *campo) const
    {
        // Reads the raw value and not the formatted text, through the grid's own model, so the
        // rows come in displayed order and after filtering. The column number comes from the data
        // set, which works as long as both have the same columns.
        QStringList valores;
        QAbstractItemModel *m = pantalla->GrArticulos->model();
        for (int r = 0; r < m->rowCount(); ++r)
            valores << m->index(r, columna(campo)).data(db::ClientDataSet::RawValueRole).toString();
        return valores;
    }
    // Counts the rows the grid holds now, not those of the whole result. It can be compared with a
    // count from the database only when the result fits in the packets already fetched.
    int filas() const { return pantalla->GrArticulos->model()->rowCount(); }
    void teclee(const QString &texto)
    {
        // Keys arrive one by one, so the search that runs while typing takes part, unlike with
        // setText. They add to what the box holds: "to" and then "r" leave "tor". Clear the box
        // first for a fresh text.
        pantalla->EdBuscar->setFocus();
        QTest::keyClicks(pantalla->EdBuscar, texto);
    }

    std::unique_ptr<TFBuscarti> pantalla;
    PantallasSustitutas sustitutas;
    QStringList abiertasNombres_;
};

TEST_F(BuscartiTest, BrowsingFromTheMenu)
{
    // Opened in browse mode: the box for inactive items is offered and the button that selects is
    // not. The picker test expects the reverse.
    TFBuscarti *w = abra(true);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Busqueda de artículos"));
    // The request in the data module is used once; from here on the screen answers from its own
    // copy.
    EXPECT_FALSE(dm.modo_consulta);
    EXPECT_TRUE(w->modo_consulta());
    EXPECT_TRUE(w->CbInactivos->isVisibleTo(w));
    EXPECT_FALSE(w->BtSeleccionar->isVisibleTo(w));
    EXPECT_TRUE(w->RgBuscar->button(1)->isChecked());
    EXPECT_EQ(w->BtClientes->text(), QStringLiteral("F6:Clientes"));
    // Configured to start in the search box; every item that is not inactive, by description.
    EXPECT_EQ(w->EdBuscar->window()->focusWidget(), w->EdBuscar);
    EXPECT_EQ(filas(), cuenta(QStringLiteral("select count(*) from ARTICULO where ESAR_COD <> 'I'")));
    QStringList des = columnaGrilla("DES");
    QStringList ordenadas = des;
    // The comparison ignores case because the grid's order does; the plain order of QString would
    // put every capital before the small letters.
    std::sort(ordenadas.begin(), ordenadas.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(des, ordenadas);
    EXPECT_EQ(dm.orden_busqueda_articulos, QStringLiteral("DES"));

    // One or two characters alone do not search; the third does.
    const int todas = filas();
    // These two keys must leave the list as it was: the search while typing starts at the third
    // character.
    teclee(QStringLiteral("to"));
    EXPECT_EQ(filas(), todas);
    teclee(QStringLiteral("r"));
    EXPECT_LT(filas(), todas);
    EXPECT_GT(filas(), 3);
    // The minimum of rows checked above keeps this loop from passing on an empty list.
    for (const QString &d : columnaGrilla("DES"))
        EXPECT_TRUE(d.contains(QStringLiteral("TOR"))) << d.toStdString();
    const int conTor = filas();
    // The box now holds "to", which is too short to search by itself, so the rows found for "tor"
    // stay on screen although the text no longer matches them.
    tecla(Qt::Key_Backspace);
    EXPECT_EQ(filas(), conTor);

    // Enter in the box searches and moves to the grid; Enter in the grid opens the item master.
    registre(QStringLiteral("TFEditararti"));
    // Enter searches whatever the length, so the two characters left in the box now count. The
    // focus is still in the box, since typing put it there.
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->GrArticulos->window()->focusWidget(), w->GrArticulos);
    EXPECT_EQ(filas(), cuenta(QStringLiteral("select count(*) from ARTICULO where ESAR_COD <> 'I' and "
                                             "upper(ARTI_DES) like '%TO%'")));
    // Enter acts on the current row, so the test cannot go on if the item was not found. The list
    // holds only the matches for "to" at this point, and the item must be among them.
    ASSERT_TRUE(w->ubique(QStringLiteral("600105")));
    tecla(Qt::Key_Return);
    EXPECT_EQ(abiertasNombres_, QStringList{QStringLiteral("TFEditararti")});
    EXPECT_EQ(dm.articulo_buscado, QStringLiteral("600105"));
    // Browsing leaves the search open behind the item master; a picker closes once an item is
    // chosen.
    EXPECT_TRUE(w->isVisible());

    // F12 goes to the box, and in the box searches; Shift+F10 goes to the box.
    tecla(Qt::Key_F12);
    EXPECT_EQ(w->EdBuscar->window()->focusWidget(), w->EdBuscar);
    // The same key does two things: outside the box it only moves there, and inside it runs the
    // search and moves to the grid.
    tecla(Qt::Key_F12);
    EXPECT_EQ(w->GrArticulos->window()->focusWidget(), w->GrArticulos);
    tecla(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(w->EdBuscar->window()->focusWidget(), w->EdBuscar);

    // Typing in the grid locates a row by the current column.
    w->EdBuscar->clear();
    // Searching with the box empty brings back every item that is not inactive, so the row located
    // below is not limited to the matches for "to".
    w->busque();
    // The column of the current cell decides where the typed text is looked for, so the
    // description must be current before the keys are sent.
    w->GrArticulos->setCurrentIndex(w->GrArticulos->model()->index(0, columna("DES")));
    // The keys add up to one prefix, blank included, and case is ignored: "azucar m" has to land
    // on a description that starts with "AZUCAR M".
    QTest::keyClicks(w->GrArticulos, QStringLiteral("azucar m"));
    EXPECT_TRUE(w->GrArticulos->currentIndex().data().toString().startsWith(QStringLiteral("AZUCAR M")))
        << w->GrArticulos->currentIndex().data().toString().toStdString();
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(BuscartiTest, PickingForADocumentLine)
{
    // Both values stand for what a document line leaves behind before opening the picker: the text
    // to look for and a code from before. The text is moved into the box and the code is dropped.
    art.texto_busqueda_articulo = QStringLiteral("tornillo");
    dm.articulo_buscado = QStringLiteral("100101");
    TFBuscarti *w = abra(false);
    EXPECT_EQ(w->EdBuscar->text(), QStringLiteral("tornillo"));
    EXPECT_TRUE(art.texto_busqueda_articulo.isEmpty());
    EXPECT_FALSE(w->CbInactivos->isVisibleTo(w));
    EXPECT_TRUE(w->BtSeleccionar->isVisibleTo(w));
    // Activation clears the code handed in.
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
    // No key was pressed yet, so these rows come from the search made on opening with the text
    // handed in.
    EXPECT_GE(filas(), 3);
    // The pattern is %tornillo%, which would accept the word anywhere. Asking for it at the start
    // is stricter and leans on the demo descriptions.
    for (const QString &d : columnaGrilla("DES"))
        EXPECT_TRUE(d.startsWith(QStringLiteral("TORNILLO"))) << d.toStdString();

    w->GrArticulos->setFocus();
    ASSERT_TRUE(w->ubique(QStringLiteral("600106")));
    // In picker mode Enter leaves the code in the data module, where the caller reads it, and
    // closes the screen. The modal result stays 0 because nobody asked for a modal selection.
    tecla(Qt::Key_Return);
    EXPECT_EQ(dm.articulo_buscado, QStringLiteral("600106"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->resultado_modal(), 0);

    // The next opening from the menu starts empty.
    dm.articulo_buscado.clear();
    // This destroys the picker, so w is not used after it. An empty box shows that the text handed
    // to the picker was not kept for later openings.
    TFBuscarti *menu = abra(true);
    EXPECT_EQ(menu->EdBuscar->text(), QString());
}

TEST_F(BuscartiTest, APickerOpenedModallyEndsWithResultOne)
{
    // Another request used once: activation takes it and resets it. It is what makes the result 1
    // here, against 0 in the test above.
    dm.seleccion_modal = true;
    TFBuscarti *w = abra(false);
    EXPECT_FALSE(dm.seleccion_modal);
    w->GrArticulos->setFocus();
    ASSERT_TRUE(w->ubique(QStringLiteral("100101")));
    // A double click selects as Enter does.
    const QModelIndex i = w->GrArticulos->currentIndex();
    // The rectangle is in viewport coordinates, and an item view gets its mouse events through the
    // viewport, so the clicks go there and not to the grid itself.
    const QPoint punto = w->GrArticulos->visualRect(i).center();
    // The view ties a double click to the cell pressed just before it, so the single click comes
    // first, as with a real mouse.
    QTest::mouseClick(w->GrArticulos->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(w->GrArticulos->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_EQ(dm.articulo_buscado, QStringLiteral("100101"));
    EXPECT_EQ(w->resultado_modal(), 1);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(BuscartiTest, TheStatementBindsEveryValue)
{
    // The price list is handed in before opening, like the text and the mode in the other tests.
    // It comes back as the LISTA value and decides the prices shown.
    art.lista_consulta = QStringLiteral("2");
    TFBuscarti *w = abra(true);
    teclee(QStringLiteral("a b c"));
    // Composing the query reads the controls as they are now, so the test can inspect the
    // statement and its values.
    TFBuscarti::Consulta q = w->compone_query();
    EXPECT_EQ(q.palabras, (QStringList{"%a%", "%b%", "%c%", "", ""}));
    // Names and values are parallel lists: position 0 is FECHA, 2 MODULO, 3 LISTA, 5 CUALQUIERA
    // and 6 COLUMNA. The checks below go by position, so a change in the order of the names has to
    // be carried into them.
    EXPECT_EQ(q.nombres, (QStringList{"FECHA", "FILTRO", "MODULO", "LISTA", "PALABRA1", "CUALQUIERA", "COLUMNA",
                                      "PALABRA2", "PALABRA3", "PALABRA4", "PALABRA5"}));
    EXPECT_EQ(q.valores.value(0).toDate(), QDate(2026, 12, 12));
    EXPECT_EQ(q.valores.value(2).toString(), QStringLiteral("INVENTARIO"));
    EXPECT_EQ(q.valores.value(3).toInt(), 2);
    // S asks for any of the words and is the value while the box for all words is unchecked;
    // checking it gives N further down. COLUMNA is simply the id of the search button.
    EXPECT_EQ(q.valores.value(5).toString(), QStringLiteral("S"));
    EXPECT_EQ(q.valores.value(6).toInt(), 1);
    // One fixed text: the procedure hands the rows out in the order of the column searched.
    const QString sql = QStringLiteral("select * from consulta_articulos_vtas(:FECHA, :FILTRO, :MODULO, :LISTA, :PALABRA1, "
                                       ":CUALQUIERA, :COLUMNA, :PALABRA2, :PALABRA3, :PALABRA4, :PALABRA5)");
    // The options travel only as values, so this text must be the same after they change. The
    // order column is handed back beside it and never joined into it.
    EXPECT_EQ(q.sql, sql);
    EXPECT_EQ(q.orden, QStringLiteral("DES"));
    w->CbTodas->setChecked(true);
    w->RgBuscar->button(0)->setChecked(true);
    q = w->compone_query();
    EXPECT_EQ(q.valores.value(5).toString(), QStringLiteral("N"));
    EXPECT_EQ(q.valores.value(6).toInt(), 0);
    EXPECT_EQ(q.sql, sql);
    EXPECT_EQ(q.orden, QStringLiteral("CODIGO"));
    // The prices of the list handed in.
    const int precio = columna("PRECIO");
    ASSERT_TRUE(w->ubique(QStringLiteral("100101")));
    // Both sides go through the same decimal conversion, so the amounts are compared as numbers
    // and not as differently written texts. List 2 in the query is the one handed in above.
    EXPECT_EQ(TfdmArt::decimal(w->GrArticulos->currentIndex().siblingAtColumn(precio).data(db::ClientDataSet::RawValueRole)),
              TfdmArt::decimal(value(QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = 2 and "
                                                    "ARTI_COD = '100101'"))));
}

TEST_F(BuscartiTest, StateFilterByMode)
{
    // The letter is the FILTRO value sent to the procedure: C leaves out the inactive items, S
    // takes every item and N takes only those in state A.
    struct Caso {
        bool consulta, inactivos, filtrado;
        const char *estado;
    };
    // The hand-in filter matters only to a picker: browsing with it still gives C, while a picker
    // changes from C to N. Inactive items are tried only when browsing, as the picker hides that
    // box.
    const Caso casos[] = {
        {true, false, false, "C"}, {true, true, false, "S"}, {true, false, true, "C"},
        {false, false, false, "C"}, {false, false, true, "N"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.consulta) + std::to_string(c.inactivos) + std::to_string(c.filtrado));
        dm.filtro_busqueda_articulos = c.filtrado;
        TFBuscarti *w = abra(c.consulta);
        EXPECT_FALSE(dm.filtro_busqueda_articulos);
        // Checking the box searches again without any other key, which is why the rows can be
        // counted right after it.
        if (c.inactivos)
            w->CbInactivos->setChecked(true);
        EXPECT_EQ(w->compone_query().valores.value(1).toString(), QString::fromLatin1(c.estado));
        // Turns the expected letter into the condition the table is counted with, so the rows are
        // checked as well as the value sent.
        const char *condicion = c.estado[0] == 'S' ? "1 = 1" : c.estado[0] == 'C' ? "ESAR_COD <> 'I'" : "ESAR_COD = 'A'";
        EXPECT_EQ(filas(), cuenta(QStringLiteral("select count(*) from ARTICULO where ") + QString::fromLatin1(condicion)));
    }
}

TEST_F(BuscartiTest, RowColoursFollowTheItemState)
{
    // The colour is given by name, and clGreen is the half-strength green 0, 128, 0 expected
    // below, not Qt's brighter one.
    setConfig("INVENTARIO", "ARTICULOS", "COLOR PARA ARTICULOS EN ESTADO DE NO VENDER", QStringLiteral("clGreen"));
    TFBuscarti *w = abra(true);
    // Without this the inactive item would not be in the list and its colour could not be read.
    w->CbInactivos->setChecked(true);
    const QString inactivo = value(QStringLiteral("select first 1 ARTI_COD from ARTICULO where ESAR_COD = 'I'")).toString();
    const QString noVender = value(QStringLiteral("select first 1 ARTI_COD from ARTICULO where ESAR_COD = 'N'")).toString();
    const QString activo = QStringLiteral("100101");
    // Moves to the item and reads the colour from its current cell. A cell without a colour of its
    // own gives an invalid QColor, which is what an active item must give.
    auto color = [&](const QString &codigo) {
        EXPECT_TRUE(w->ubique(codigo));
        return w->GrArticulos->currentIndex().data(Qt::ForegroundRole).value<QColor>();
    };
    EXPECT_EQ(color(inactivo), QColor(0xFF, 0, 0));
    EXPECT_EQ(color(noVender), QColor(0, 0x80, 0));
    EXPECT_FALSE(color(activo).isValid());
}

TEST_F(BuscartiTest, TextsThatMatchNothingBreakNothing)
{
    TFBuscarti *w = abra(true);
    // The texts hold quotes, a percent sign and a whole statement. The long one is cut at its
    // blanks like any other text, and each piece is sent as a bound value.
    for (const char *texto : {"o'b", "'", "%'; delete from articulo; --", "zzzzqqq"}) {
        SCOPED_TRACE(texto);
        w->EdBuscar->clear();
        teclee(QString::fromUtf8(texto));
        // A text as short as the lone quote does not search while it is typed, so the button
        // forces a search for each case.
        w->BtBuscar->click();
        EXPECT_EQ(filas(), 0);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
    // A catalogue that is still full shows that the text with the delete was only searched for.
    EXPECT_GT(cuenta(QStringLiteral("select count(*) from ARTICULO")), 200);
}

TEST_F(BuscartiTest, AllWordsOrAnyWordAndTheOtherColumns)
{
    TFBuscarti *w = abra(true);
    teclee(QStringLiteral("tornillo negro"));
    tecla(Qt::Key_Return);
    // Any word is enough by default, so a screw of another colour is listed too.
    const QStringList cualquiera = columnaGrilla("CODIGO");
    EXPECT_TRUE(cualquiera.contains(QStringLiteral("600105")));   // a TORNILLO, not NEGRO
    w->CbTodas->setChecked(true);
    // Now both words must be in the same description. Item 600105 drops out because it has only
    // the first, and 600106 stays because it has both.
    w->busque();
    const QStringList todas = columnaGrilla("CODIGO");
    EXPECT_FALSE(todas.contains(QStringLiteral("600105")));
    EXPECT_TRUE(todas.contains(QStringLiteral("600106")));
    for (const QString &d : columnaGrilla("DES"))
        EXPECT_TRUE(d.contains(QStringLiteral("TORNILLO")) && d.contains(QStringLiteral("NEGRO"))) << d.toStdString();

    // By code.
    w->CbTodas->setChecked(false);
    w->RgBuscar->button(0)->setChecked(true);
    // setText puts the whole code in at once, and the call to busque below then searches with the
    // column just chosen.
    w->EdBuscar->setText(QStringLiteral("6001"));
    w->busque();
    EXPECT_EQ(dm.orden_busqueda_articulos, QStringLiteral("CODIGO"));
    EXPECT_FALSE(columnaGrilla("CODIGO").isEmpty());
    for (const QString &c : columnaGrilla("CODIGO"))
        EXPECT_TRUE(c.contains(QStringLiteral("6001"))) << c.toStdString();

    // By bar code.
    articulo(QStringLiteral("ZB1"), QStringLiteral("JABON ZETA"));
    barras(QStringLiteral("ZB1"), QStringLiteral("7709876543210"));
    w->RgBuscar->button(3)->setChecked(true);
    // These digits are in the middle of 7709876543210, after 770, so a match shows that bar codes
    // are also searched by any part and not only from the start.
    w->EdBuscar->setText(QStringLiteral("98765"));
    w->busque();
    EXPECT_EQ(dm.orden_busqueda_articulos, QStringLiteral("REF"));
    EXPECT_EQ(columnaGrilla("CODIGO"), QStringList{QStringLiteral("ZB1")});
    EXPECT_EQ(columnaGrilla("REF"), QStringList{QStringLiteral("7709876543210")});
}

// The first packet holds the first rows in the order of the column searched, although the statement
// orders nothing: what the user sees first is what a search of the whole result would show first.
// The grid shows them by description; the rest come as the user scrolls; a click on a title sorts
// the rows fetched again, in memory.
TEST_F(BuscartiTest, TheFirstPacketHoldsTheFirstRowsOfTheColumnSearched)
{
    // ZB1 comes late by code and by description but early by bar code, with its leading zeros. A
    // first packet cut by the wrong column would therefore tend to hold other rows.
    articulo(QStringLiteral("ZB1"), QStringLiteral("JABON ZETA"));
    barras(QStringLiteral("ZB1"), QStringLiteral("0001234567890"));
    TFBuscarti *w = abra(true);
    EXPECT_EQ(w->CArticulos->packetSize(), 1000);
    constexpr int kPaquete = 7;
    // Seven rows per packet make each search below need several packets, which the usual 1000
    // would hide.
    w->CArticulos->setPacketSize(kPaquete);
    // One search: the button to check, the text to type, the field the rows are expected to come
    // by, and the order the screen should report.
    struct Caso {
        int columna;
        const char *texto;
        const char *campo;    // the column the procedure's rows come in
        const char *orden;
    };
    // Button 2 is expected to come by description, like button 1. The two empty texts cover a
    // search with no words at all.
    const Caso casos[] = {
        {0, "0", "CODIGO", "CODIGO"},
        {1, "a", "DES", "DES"},
        {2, "e", "DES", "DES"},
        {3, "770", "REF", "REF"},
        {3, "", "REF", "REF"},
        {1, "", "DES", "DES"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.columna) + " " + c.texto);
        w->RgBuscar->button(c.columna)->setChecked(true);
        w->EdBuscar->clear();
        teclee(QString::fromLatin1(c.texto));
        // A text of one character, or none, does not search while typed, so Enter makes sure that
        // each case runs its own search.
        tecla(Qt::Key_Return);
        EXPECT_EQ(dm.orden_busqueda_articulos, QString::fromLatin1(c.orden));
        // Every row of the search, as the database sorts the column.
        const TFBuscarti::Consulta q = w->compone_query();
        QStringList todas;
        {
            // Runs the screen's statement in a separate read transaction, with the same values but
            // with an explicit order added. The database's own sorting is thus the reference for
            // what the procedure returned without one.
            db::Transaction tr(dm.Velquor, db::Transaction::ReadOnly);
            db::Statement s(tr, q.sql + QStringLiteral(" order by ") + QString::fromLatin1(c.campo));
            for (int i = 0; i < q.nombres.size(); ++i)
                s.bind(q.nombres[i], q.valores[i]);
            s.execute();
            while (s.fetch())
                todas << s.row().text(QString::fromLatin1(c.campo));
            tr.commit();
        }
        // With seven rows or fewer the first packet would be the whole result, and the comparison
        // below would prove nothing.
        ASSERT_GT(todas.size(), kPaquete);
        // The packet: the first rows of that order, shown by description.
        ASSERT_EQ(filas(), kPaquete);
        // The grid shows the packet by description, so its rows are not in the order they were
        // fetched. Sorting both lists alike compares only which values are in the packet. Using
        // the values of the searched column also makes ties at the cut harmless: either of two
        // equal rows gives the same value.
        QStringList paquete = columnaGrilla(c.campo);
        std::sort(paquete.begin(), paquete.end());
        QStringList primeras = todas.mid(0, kPaquete);
        std::sort(primeras.begin(), primeras.end());
        EXPECT_EQ(paquete, primeras);
        const QStringList des = columnaGrilla("DES");
        QStringList porDescripcion = des;
        std::sort(porDescripcion.begin(), porDescripcion.end(),
                  [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(des, porDescripcion);
        // Scrolling to the end brings the rest.
        for (int vuelta = 0; vuelta < 200 && filas() < todas.size(); ++vuelta) {
            // Going to the bottom makes the view ask for more rows, and the events must run for
            // them to arrive. The limit of 200 rounds ends the loop with a failed count, and not a
            // hang, if fetching stops.
            w->GrArticulos->scrollToBottom();
            QApplication::processEvents();
        }
        EXPECT_EQ(filas(), todas.size());
    }

    // A click on the code's title sorts the rows in memory, without searching again.
    w->CArticulos->setPacketSize(1000);
    w->RgBuscar->button(1)->setChecked(true);
    w->EdBuscar->clear();
    teclee(QStringLiteral("jabon"));
    tecla(Qt::Key_Return);
    // Kept to compare after the click: the same text means that sorting did not put another
    // statement in its place.
    const QString sql = w->CArticulos->commandText();
    const int codigo = columna("CODIGO");
    QHeaderView *titulos = w->GrArticulos->horizontalHeader();
    // The middle of the title is used because a press near its edge would start resizing the
    // column.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(codigo) + titulos->sectionSize(codigo) / 2, titulos->height() / 2));
    // The first click gives ascending order, compared without regard to case, as for the
    // descriptions.
    QStringList codigos = columnaGrilla("CODIGO");
    QStringList enOrden = codigos;
    std::sort(enOrden.begin(), enOrden.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(codigos, enOrden);
    EXPECT_TRUE(codigos.contains(QStringLiteral("ZB1")));
    EXPECT_EQ(w->CArticulos->commandText(), sql);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(BuscartiTest, DeletingAnItem)
{
    articulo(QStringLiteral("ZB1"), QStringLiteral("JABON ZETA BORRABLE"));
    TFBuscarti *w = abra(true);
    teclee(QStringLiteral("zeta borrable"));
    // With any word allowed, other items with "zeta" or "borrable" could be listed too. Asking for
    // both leaves the one that is to be deleted.
    w->CbTodas->setChecked(true);
    w->busque();
    ASSERT_EQ(columnaGrilla("CODIGO"), QStringList{QStringLiteral("ZB1")});

    // The answer is queued before the key, because the question is asked and answered while the
    // key is being handled.
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Esta seguro de eliminar el artículo JABON ZETA BORRABLE?"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZB1'")), 1);

    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZB1'")), 0);
    // The list was searched again after the delete: the same words now find nothing.
    EXPECT_EQ(filas(), 0);
    EXPECT_TRUE(errors().isEmpty());

    // An item with movements stays; the database says why.
    w->CbTodas->setChecked(false);
    w->EdBuscar->clear();
    w->busque();
    // The code comes from the demo data and has stock movements, so the delete is refused by the
    // database after the user has already said yes.
    ASSERT_TRUE(w->ubique(QStringLiteral("100101")));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = '100101'")), 1);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(QStringLiteral("tiene movimientos"))) << errors().first().toStdString();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(BuscartiTest, DeletingWithoutTheRightClosesTheSearch)
{
    // The user is changed before the screen opens, so that the search works with the rights of
    // someone who may not delete items.
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    TFBuscarti *w = abra(true);
    w->GrArticulos->setFocus();
    ASSERT_TRUE(w->ubique(QStringLiteral("100102")));
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    // The right is checked before anything is asked: the user sees only the refusal, and the item
    // is not touched.
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = '100102'")), 1);
}

TEST_F(BuscartiTest, KeysOpenTheItemsOtherScreensOnlyWhenTheyExist)
{
    // The item cards, the price consultation and the label print are part of the program: taken out
    // for the first part (SetUp registers them again).
    for (const char *c : {"TFEditararti", "TFNuevoarti", "Tfconsprecios", "Tfpreciosart", "Tfimprarticulo"})
        RegistroPantallas::instancia().quitar(QString::fromLatin1(c));
    TFBuscarti *w = abra(true);
    w->GrArticulos->setFocus();
    ASSERT_TRUE(w->ubique(QStringLiteral("100102")));
    // None of the screens is part of this build yet: the keys do nothing.
    for (Qt::Key k : {Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F11})
        tecla(k);
    tecla(Qt::Key_F6, Qt::ShiftModifier);
    tecla(Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_TRUE(abiertasNombres_.isEmpty());
    // A key whose screen is missing must not leave a code behind either, since the next screen to
    // open would take it as its own.
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
    EXPECT_TRUE(dm.articulo_existencias.isEmpty());
    EXPECT_TRUE(dm.articulo_ficha.isEmpty());
    EXPECT_TRUE(dialogs.calls().isEmpty());

    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        const char *clase;
        // A pointer to the data module's member that carries the code to that screen. The screens
        // do not all read the same one, so each case names its own.
        QString Tfdm::*campo;
    };
    // The modifier is part of the key: F6 alone opens the customers of the item, and with Shift a
    // different screen that reads another field.
    const Caso casos[] = {
        {Qt::Key_F4, Qt::NoModifier, "TFEditararti", &Tfdm::articulo_buscado},
        {Qt::Key_F6, Qt::NoModifier, "Tfartxcli", &Tfdm::articulo_buscado},
        {Qt::Key_F7, Qt::NoModifier, "Tfmovarti", &Tfdm::articulo_buscado},
        {Qt::Key_F8, Qt::NoModifier, "TFExistencias", &Tfdm::articulo_existencias},
        {Qt::Key_F9, Qt::NoModifier, "Tfconsprecios", &Tfdm::articulo_ficha},
        {Qt::Key_F6, Qt::ShiftModifier, "Tfdatosadicart", &Tfdm::articulo_ficha},
        {Qt::Key_F12, Qt::ShiftModifier, "Tfconsartixprod", &Tfdm::articulo_ficha},
        // The label print is modal: last.
        {Qt::Key_F11, Qt::NoModifier, "Tfimprarticulo", &Tfdm::articulo_buscado},
    };
    // Set beforehand so that the check after the loop means something: printing labels from the
    // search has to turn it off.
    art.rotulos_por_documento = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clase);
        registre(QString::fromLatin1(c.clase));
        abiertasNombres_.clear();
        // Several cases use the same member, so it is emptied first; otherwise the code left by
        // the case before would satisfy the check.
        dm.*c.campo = QString();
        // Sent straight to the grid, so the case does not depend on where the focus was left by
        // the screen opened before.
        QTest::keyClick(w->GrArticulos, c.tecla, c.mods);
        EXPECT_EQ(abiertasNombres_, QStringList{QString::fromLatin1(c.clase)});
        EXPECT_EQ(dm.*c.campo, QStringLiteral("100102"));
    }
    EXPECT_FALSE(art.rotulos_por_documento);

    // The yearly sales open from the button only.
    registre(QStringLiteral("Tfvtasanualesa"));
    abiertasNombres_.clear();
    w->BtVentasAnio->click();
    EXPECT_EQ(abiertasNombres_, QStringList{QStringLiteral("Tfvtasanualesa")});
    EXPECT_EQ(art.articulo_ventas_anuales, QStringLiteral("100102"));
}

TEST_F(BuscartiTest, TheSearchComesBackToTheItemItLeftFrom)
{
    registre(QStringLiteral("Tfmovarti"));
    TFBuscarti *w = abra(true);
    w->GrArticulos->setFocus();
    ASSERT_TRUE(w->ubique(QStringLiteral("300101")));
    tecla(Qt::Key_F7);
    // Moves away from the item on purpose; otherwise the check after coming back would pass
    // without the screen doing anything.
    w->GrArticulos->setCurrentIndex(w->GrArticulos->model()->index(0, 0));
    // Stands for the code the other screen leaves in the data module. The activation that follows
    // uses it to find the row and then clears it.
    dm.articulo_buscado = QStringLiteral("300101");
    w->activar();
    EXPECT_EQ(w->codigo_actual(), QStringLiteral("300101"));
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
    EXPECT_EQ(w->GrArticulos->window()->focusWidget(), w->GrArticulos);

    // F2 reads again and stays on the item, which may have changed meanwhile.
    exec(QStringLiteral("update ARTICULO set ARTI_DES = 'AAA PRIMERO' where ARTI_COD = '300101'"));
    // The new description puts the item first, so after reading again the row is 0 while the code
    // is unchanged: the place is kept by code and not by row number.
    tecla(Qt::Key_F2);
    EXPECT_EQ(w->codigo_actual(), QStringLiteral("300101"));
    EXPECT_EQ(w->GrArticulos->currentIndex().row(), 0);
}

TEST_F(BuscartiTest, PurchasesSeeTheSuppliersOfTheItem)
{
    // The module decides what F6 means and must be set before opening, as the button's caption
    // follows it. In purchases the code also travels in another member than the one used for
    // customers.
    dm.modulo_actual = QStringLiteral("COMPRAS");
    registre(QStringLiteral("Tfprovxart"));
    TFBuscarti *w = abra(true);
    EXPECT_EQ(w->BtClientes->text(), QStringLiteral("F6:Proveedor"));
    w->GrArticulos->setFocus();
    ASSERT_TRUE(w->ubique(QStringLiteral("100102")));
    tecla(Qt::Key_F6);
    EXPECT_EQ(abiertasNombres_, QStringList{QStringLiteral("Tfprovxart")});
    EXPECT_EQ(dm.articulo_existencias, QStringLiteral("100102"));
}

TEST_F(BuscartiTest, TheFilterRowFiltersInMemory)
{
    TFBuscarti *w = abra(true);
    const int todas = filas();
    w->CbFiltros->setChecked(true);
    EXPECT_TRUE(w->FiltrosArticulos->isVisible());
    // The filter row has one box for each grid column, found by the column number.
    QLineEdit *caja = w->FiltrosArticulos->caja(columna("DES"));
    ASSERT_NE(caja, nullptr);
    QTest::keyClicks(caja, QStringLiteral("drywall"));
    EXPECT_EQ(filas(), cuenta(QStringLiteral("select count(*) from ARTICULO where ESAR_COD <> 'I' and "
                                             "upper(ARTI_DES) like '%DRYWALL%'")));
    // Keeps the comparison above from passing with zero rows on both sides.
    EXPECT_GT(filas(), 0);
    // While the filter row is shown Enter in the grid selects nothing.
    w->GrArticulos->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    // Turning the row off lifts its filter, although the test leaves the text in its box.
    w->CbFiltros->setChecked(false);
    EXPECT_EQ(filas(), todas);
}

TEST_F(BuscartiTest, ADeletionIsCopiedToTheCompaniesThatReceiveItems)
{
    // One target that does not exist and one that does (this same location).
    exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values ('009', 'SUCURSAL PERDIDA', ?)"),
         {loc.location() + QStringLiteral("/no-existe")});
    // This target can be reached, so its queue row is expected to go, while the row of the lost
    // branch stays.
    exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values ('001', 'LA MISMA', ?)"),
         {loc.location()});
    setConfigs({{"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "SI"},
                {"INVENTARIO", "ARTICULOS",
                 "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS", "INMEDIATA"},
                {"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"},
                {"INVENTARIO", "ARTICULOS", "CLAVE DE USUARIO PARA REPLICACION DE ARTICULOS", "Clave-Replica"}});
    articulo(QStringLiteral("ZB1"), QStringLiteral("JABON ZETA BORRABLE"));

    TFBuscarti *w = abra(true);
    w->GrArticulos->setFocus();
    ASSERT_TRUE(w->ubique(QStringLiteral("ZB1")));
    dialogs.expectQuestion(ui::Answer::Yes);
    // One key deletes the item here and then sends the delete on. The unreachable branch gives a
    // message but does not bring the item back.
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZB1'")), 0);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con SUCURSAL PERDIDA")});
    // The unreachable target keeps its queue row for the retry screen; the other one was done.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")), 1);
    // The three columns joined read as company 009, type d and item ZB1.
    EXPECT_EQ(value(QStringLiteral("select RPAE_CIA || RPAE_TIPO || ARTI_COD from REPLICA_ARTICULO_ESTADO")).toString(),
              QStringLiteral("009dZB1"));
    EXPECT_FALSE(w->PnProgreso->isVisible());
    for (const auto &c : dialogs.calls())
        EXPECT_FALSE(c.text.contains(QStringLiteral("Clave-Replica")));
    // The replication password is in the settings above, so both the dialogs and the error log are
    // searched for it.
    EXPECT_FALSE(loc.errorLog().contains(QStringLiteral("Clave-Replica")));
}

TEST_F(BuscartiTest, ReplicationMessagesAreShownInTheOrderTheyArose)
{
    // A company that cannot be reached, then one that refuses the delete.
    db::createLocation(loc.location(), QStringLiteral("002"), false);
    // A real second company with its own copy of the item: it can be reached, so its failure comes
    // from the delete and not from the connection.
    const QString otra = loc.companyPath(QStringLiteral("002"));
    loc.exec(otra, QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ESAR_COD) values ('ZB1', 'JABON ZETA', 'UND', 'A')"));
    loc.exec(otra, QStringLiteral("create exception E_NO_BORRAR 'Los artículos de esta sucursal no se borran desde otra.'"));
    // The trigger raises the exception before each delete of an item in that company, so the
    // copied delete fails there with a text the test can recognise.
    loc.exec(otra, QStringLiteral("create trigger ARTICULO_NO_BORRAR for ARTICULO before delete as begin exception E_NO_BORRAR; end"));
    // Company 009 is entered first and its message is expected first, so the messages are not
    // sorted by company code.
    exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values ('009', 'SUCURSAL PERDIDA', ?)"),
         {loc.location() + QStringLiteral("/no-existe")});
    exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values ('002', 'SUCURSAL ENVIGADO', ?)"),
         {loc.location()});
    setConfigs({{"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "SI"},
                {"INVENTARIO", "ARTICULOS",
                 "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS", "INMEDIATA"},
                {"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"},
                {"INVENTARIO", "ARTICULOS", "CLAVE DE USUARIO PARA REPLICACION DE ARTICULOS", "Clave-Replica"}});
    articulo(QStringLiteral("ZB1"), QStringLiteral("JABON ZETA BORRABLE"));
    // A neighbour that stays in the list, so there is a row to take the place of the deleted one.
    articulo(QStringLiteral("ZB2"), QStringLiteral("JABON ZETA QUE QUEDA"));

    TFBuscarti *w = abra(true);
    teclee(QStringLiteral("jabon zeta"));
    w->CbTodas->setChecked(true);
    w->busque();
    ASSERT_EQ(columnaGrilla("CODIGO"), (QStringList{QStringLiteral("ZB1"), QStringLiteral("ZB2")}));
    w->GrArticulos->setFocus();
    ASSERT_TRUE(w->ubique(QStringLiteral("ZB1")));
    // The three calls are checked by position, so anything recorded earlier has to go.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);

    // The confirmation, then each company's message as it arose: the information as it is, the
    // error through the program's error handler (in Spanish, and in ERRORES.TXT).
    const QList<ui::RecordingDialogs::Call> &llamadas = dialogs.calls();
    // An ASSERT, because the lines below index the list and would read past its end if a message
    // were missing.
    ASSERT_EQ(llamadas.size(), 3);
    EXPECT_EQ(llamadas[0].kind, ui::RecordingDialogs::Kind::Question);
    EXPECT_EQ(llamadas[0].text, QStringLiteral("Esta seguro de eliminar el artículo JABON ZETA BORRABLE?"));
    EXPECT_EQ(llamadas[1].kind, ui::RecordingDialogs::Kind::Information);
    EXPECT_EQ(llamadas[1].text, QStringLiteral("No se pudo entablar la conexión con SUCURSAL PERDIDA"));
    EXPECT_EQ(llamadas[2].kind, ui::RecordingDialogs::Kind::Error);
    EXPECT_TRUE(llamadas[2].text.contains(QStringLiteral("no se borran desde otra"))) << llamadas[2].text.toStdString();
    EXPECT_TRUE(loc.errorLog().contains(QStringLiteral("no se borran desde otra"))) << loc.errorLog().toStdString();
    // The progress line named the company being updated and is hidden again; the list is searched
    // again without the item, on the row that took its place.
    EXPECT_EQ(w->LbProgreso->text(), QStringLiteral("Actualizando información en la compañia SUCURSAL ENVIGADO ..."));
    EXPECT_FALSE(w->PnProgreso->isVisible());
    EXPECT_EQ(columnaGrilla("CODIGO"), QStringList{QStringLiteral("ZB2")});
    EXPECT_EQ(w->codigo_actual(), QStringLiteral("ZB2"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZB1'")), 0);
    // Both companies failed, each in its own way, and each keeps its queue row. In the test above
    // one was done and only one row was left.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")), 2);
    for (const auto &c : dialogs.calls())
        EXPECT_FALSE(c.text.contains(QStringLiteral("Clave-Replica")));
    EXPECT_FALSE(loc.errorLog().contains(QStringLiteral("Clave-Replica")));
}

}  // namespace
