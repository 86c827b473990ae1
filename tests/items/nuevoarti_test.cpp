// The new-item card: the code proposed by each coding scheme (with the highest code of the compared
// items of other lengths, taken, not numeric, or beginning with "."), the defaults of a new item, the
// check that a typed code is free, the save with its obliged sub-screens, the first copy to the other
// companies and the supplier asked for after the save. Driven with keys, as a user does.

#include "maestro.h"

#include "items/nuevoarti.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace nuevoarti_prueba {

using maestro_prueba::MaestroTest;

// Builds on MaestroTest, whose SetUp leaves the scheme at "NO", every obliged sub-screen off and
// the supplier question off. A test turns on just what it needs, as a rule before it opens the
// card, then drives the card with keys and reads the result back from the database.
class NuevoartiTest : public MaestroTest {
protected:
    // Sets the scheme and the number width together, so a width left by an earlier case cannot
    // leak into the next. The width counts the digits after the prefix, not the whole code:
    // "FAMILIA" with 3 gives 01001 for family 01, "MARCA" with 4 gives ZZB0001.
    void esquema(const char *esquema, int ancho = 3)
    {
        setConfigs({{"INVENTARIO", "ARTICULOS", "CODIFICAR CON NUMERACION CONSECUTIVA", QString::fromLatin1(esquema)},
                    {"INVENTARIO", "ARTICULOS", "NUMERO DE CARACTERES DEL CODIGO CONSECUTIVO AUTOMATICO", QString::number(ancho)}});
    }
    // An item of the given classification (family 01 group 002 by default, no brand).
    void item(const QString &codigo, const QString &familia = QStringLiteral("01"), const QString &grupo = QStringLiteral("002"),
              const QString &subgrupo = {}, const QString &marca = {})
    {
        // An empty group, sub-group or brand goes in as null, not as empty text; the family is
        // passed as it comes, so it must be a real one. The description is derived from the code.
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, ARTI_UNIDAD) "
                            "values (?, ?, ?, ?, ?, ?, 'UND')"),
             {codigo, QStringLiteral("ARTICULO ") + codigo, familia, grupo.isEmpty() ? QVariant() : QVariant(grupo),
              subgrupo.isEmpty() ? QVariant() : QVariant(subgrupo), marca.isEmpty() ? QVariant() : QVariant(marca)});
    }
    // The catalogue emptied of every item (their sub-tables and movements go with them).
    void vacie_catalogo()
    {
        // The tables that hang from an item are emptied first and ARTICULO last, so no row is left
        // naming an item that is gone.
        for (const char *t : {"MOVIMIENTO_ARTICULO", "SALDO_ARTICULO_LOTE", "SALDO_ARTICULO_BODEGA", "SALDO_ARTICULO_MES",
                              "COSTO_ARTICULO", "PROVEEDOR_ARTICULO", "PRECIOS_ARTICULO", "BARRAS_ARTICULO", "UNIDAD_ARTICULO",
                              "ARTICULOS_PRODUCTO"}) {
            // RDB$RELATIONS is Firebird's own list of tables: a table this database does not have
            // is skipped instead of failing the delete. A table name cannot be a statement
            // parameter, so it is put into the text, from the fixed list above.
            if (cuenta(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?"), {QString::fromLatin1(t)}) > 0)
                exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        }
        exec(QStringLiteral("delete from ARTICULO"));
    }
    // Types the description and saves with F2.
    void grabe(TFNuevoarti *f, const QString &descripcion)
    {
        // The key goes to the description box, so a save made through here does not start in the
        // code box. The test of the taken code sends F2 to the code box itself for that reason.
        // Code and family must be filled in by the caller beforehand.
        digite(f->EdDescripcion, descripcion, false);
        QTest::keyClick(f->EdDescripcion, Qt::Key_F2);
    }
};

// The longest codes are compared first, and only among them the highest counts; the proposal is
// that one plus 1, with at least six digits. With 000123 and 99, the 99 sorts higher as text but
// is shorter, so 000124 comes out. With ABC0123 the longest code has seven characters and is not a
// number: the box gets 000000 and the clerk a message.
TEST_F(NuevoartiTest, TheWholeCatalogueNumberingProposesTheNextCode)
{
    // propuesta is the exact text expected in the code box, leading zeros included; alfanumerico
    // tells whether the message about alphanumeric codes must appear with it.
    const struct {
        const char *caso;
        QStringList codigos;
        const char *propuesta;
        bool alfanumerico;
    } casos[] = {
        {"empty catalogue", {}, "000001", false},
        {"highest 000123", {QStringLiteral("000001"), QStringLiteral("000123")}, "000124", false},
        {"a code beginning with '.' sorts highest and is ignored", {QStringLiteral("000123"), QStringLiteral(".ZZ")}, "000124", false},
        {"a shorter code is not the highest", {QStringLiteral("000123"), QStringLiteral("99")}, "000124", false},
        {"longer than six digits", {QStringLiteral("1234567")}, "1234568", false},
        {"a shorter code of letters", {QStringLiteral("000123"), QStringLiteral("ABC")}, "000124", false},
        {"letters in the longest code", {QStringLiteral("000123"), QStringLiteral("ABC0123")}, "000000", true},
    };
    // The width stays at its default of 3, yet the codes expected have six digits or more: this
    // scheme does not take its length from that setting.
    esquema("SI");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case needs a catalogue of its own, since any item left over, from the demo data or
        // the case before, could be the highest code.
        vacie_catalogo();
        // The items go into family 10, not the fixture's 01, because the numbering runs over the
        // whole catalogue whatever the family.
        for (const QString &codigo : c.codigos)
            item(codigo, QStringLiteral("10"), QStringLiteral("001"));
        dialogs.clear();
        // A new card for each case: here the proposal is made on opening, before anything is typed
        // or chosen.
        auto f = abra<TFNuevoarti>();
        EXPECT_EQ(f->EdCodigo->text(), QString::fromLatin1(c.propuesta));
        EXPECT_EQ(infos(), c.alfanumerico ? QStringList{QStringLiteral(
                                                "No se puede usar la opción de codificación automática por usar códigos alfanuméricos")}
                                          : QStringList{});
    }
}

// One card is kept open across a save, to see the number move from 000124 to 000125 without
// opening it again.
TEST_F(NuevoartiTest, TheWholeCatalogueNumberingTakesDigitsOnlyAndMovesOnAfterEachSave)
{
    esquema("SI");
    vacie_catalogo();
    item(QStringLiteral("000123"), QStringLiteral("10"), QStringLiteral("001"));
    auto f = abra<TFNuevoarti>();
    ASSERT_EQ(f->EdCodigo->text(), QStringLiteral("000124"));
    // The mask keeps letters out of the code.
    f->EdCodigo->setFocus();
    // The cursor goes behind the last digit, so a letter let through would lengthen the text and
    // the comparison would show it.
    QTest::keyClick(f->EdCodigo, Qt::Key_End);
    QTest::keyClicks(f->EdCodigo, QStringLiteral("X"));
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("000124"));
    // The family is chosen because no item is saved without one; under this scheme the choice
    // leaves the proposed code as it was.
    elija(f->CbFamilia, QStringLiteral("10"));
    grabe(f.get(), QStringLiteral("TORNILLO NUEVO"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = '000124' and ARTI_DES = 'TORNILLO NUEVO'")), 1);
    // The next item starts with the next code and empty boxes, the focus on the code.
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("000125"));
    EXPECT_TRUE(f->EdDescripcion->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->EdCodigo);
}

// The proposal is a prefix made of the codes chosen (01, 01002, 01002003, ZZB or 01ZZB) plus a
// number of the set width. For 010999 with width 4 the prefix is 01 and the number 0999; plus 1 it
// is 1000, so 011000. Codes shorter than prefix and width are passed over, as 019 is beside 01041,
// and letters in the number give zeros and the message: 01ABC leads to 01000.
TEST_F(NuevoartiTest, TheClassificationSchemesProposeWhenTheirListChanges)
{
    const struct {
        const char *caso;
        const char *esquema;
        int ancho;
        QStringList codigos;     // items of family 01 group 002 (sub-group 003 for "S..." codes, brand LCA for "L...")
        const char *propuesta;
        bool alfanumerico;
    } casos[] = {
        {"family without items", "FAMILIA", 3, {}, "01001", false},
        {"family, highest 01041", "FAMILIA", 3, {QStringLiteral("01007"), QStringLiteral("01041")}, "01042", false},
        {"family, four digits past 999", "FAMILIA", 4, {QStringLiteral("010999")}, "011000", false},
        {"family, four digits after 011000", "FAMILIA", 4, {QStringLiteral("010999"), QStringLiteral("011000")}, "011001", false},
        {"family, a shorter code typed by hand", "FAMILIA", 3, {QStringLiteral("01041"), QStringLiteral("019")}, "01042", false},
        {"family, the next code taken by another family's item", "FAMILIA", 3, {QStringLiteral("01041"), QStringLiteral("X01042")},
         "01043", false},
        {"family, '.' codes ignored", "FAMILIA", 3, {QStringLiteral("01041"), QStringLiteral(".01999")}, "01042", false},
        {"family, letters at the end", "FAMILIA", 3, {QStringLiteral("01ABC")}, "01000", true},
        {"group without items", "GRUPO", 3, {}, "01002001", false},
        {"group, highest 01002017", "GRUPO", 3, {QStringLiteral("01002017")}, "01002018", false},
        {"sub-group without items", "SUBGRUPO", 3, {}, "01002003001", false},
        {"sub-group, highest 01002003305", "SUBGRUPO", 3, {QStringLiteral("S01002003305")}, "01002003306", false},
        {"brand without items", "MARCA", 4, {}, "ZZB0001", false},
        {"brand, highest ZZB0007", "MARCA", 4, {QStringLiteral("LZZB0007")}, "ZZB0008", false},
        {"family and brand", "GRUPO-MARCA", 3, {QStringLiteral("L01ZZB009")}, "01ZZB010", false},
        {"no scheme", "NO", 3, {QStringLiteral("01041")}, "", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Both conditions are needed. The family clears codes that do not begin with 01, such as
        // ZZB0007 or .01999; the beginning of the code clears 01042, which the "X" case stores
        // under family 10 and which would push the following case from 01042 to 01043.
        exec(QStringLiteral("delete from ARTICULO where FAIN_COD = '01' or ARTI_COD starting with '01'"));
        esquema(c.esquema, c.ancho);
        for (QString codigo : c.codigos) {
            // The first letter says where the item belongs: another family, a sub-group, a brand.
            if (codigo.startsWith(u'X')) {
                // The item is outside the chosen family but holds its next code. After 01041 comes
                // 01042, which is taken, so 01043 must be proposed: the check for a free code
                // looks beyond the family.
                item(codigo.mid(1), QStringLiteral("10"), QStringLiteral("001"));
            } else if (codigo.startsWith(u'S')) {
                // mid(1) takes the mark off, so "S01002003305" is stored as 01002003305 in
                // sub-group 003.
                item(codigo.mid(1), QStringLiteral("01"), QStringLiteral("002"), QStringLiteral("003"));
            } else if (codigo.startsWith(u'L')) {
                // Stored without its mark and with brand ZZB, the brand chosen below, so that it
                // counts for both "MARCA" and "GRUPO-MARCA".
                item(codigo.mid(1), QStringLiteral("01"), QStringLiteral("002"), {}, QStringLiteral("ZZB"));
            } else {
                item(codigo);
            }
        }
        // The messages pile up until cleared; the one from the case with letters would otherwise
        // fail the next case, which expects none.
        dialogs.clear();
        auto f = abra<TFNuevoarti>();
        // Unlike the numbering of the whole catalogue, these schemes propose nothing on opening,
        // so the code checked at the end comes from the choices made below.
        EXPECT_TRUE(f->EdCodigo->text().isEmpty());
        const QString esq = QString::fromLatin1(c.esquema);
        // For "MARCA" no family is chosen at all: the brand alone must be enough to propose.
        if (esq == QLatin1String("MARCA")) {
            elija(f->CbFabricante, QStringLiteral("ZZB"));
        } else {
            // Each scheme gets only the lists its prefix needs, from the family down, and the
            // result is read after the last choice. With "NO" the family is chosen too, and the
            // code must stay empty although 01041 exists.
            elija(f->CbFamilia, QStringLiteral("01"));
            if (esq == QLatin1String("GRUPO-MARCA")) {
                EXPECT_TRUE(f->EdCodigo->text().isEmpty());   // the family alone proposes nothing here
                elija(f->CbFabricante, QStringLiteral("ZZB"));
            }
            if (esq == QLatin1String("GRUPO") || esq == QLatin1String("SUBGRUPO"))
                elija(f->CbGrupo, QStringLiteral("002"));
            if (esq == QLatin1String("SUBGRUPO"))
                elija(f->CbSubgrupo, QStringLiteral("003"));
        }
        EXPECT_EQ(f->EdCodigo->text(), QString::fromLatin1(c.propuesta));
        EXPECT_EQ(infos(), c.alfanumerico ? QStringList{QStringLiteral(
                                                "No se puede usar la opción de codificación automática por usar códigos alfanuméricos")}
                                          : QStringList{});
    }
}

// In this scheme the brand sets off the proposal and the family only supplies the beginning of the
// prefix. Changing the family afterwards therefore leaves a code with the old family, 01ZZB001
// under family 10, until the brand changes and gives 10ZZC001. Both brands come from SetUp and
// differ in their third letter, so the whole code has to be typed to choose one.
TEST_F(NuevoartiTest, FamilyAndBrandProposesOnlyWhenTheBrandChanges)
{
    esquema("GRUPO-MARCA", 3);
    auto f = abra<TFNuevoarti>();
    elija(f->CbFamilia, QStringLiteral("01"));
    elija(f->CbFabricante, QStringLiteral("ZZB"));
    ASSERT_EQ(f->EdCodigo->text(), QStringLiteral("01ZZB001"));
    // Another family after the brand does not propose again.
    elija(f->CbFamilia, QStringLiteral("10"));
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("01ZZB001"));
    // Another brand does, with the family now chosen.
    elija(f->CbFabricante, QStringLiteral("ZZC"));
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("10ZZC001"));
}

// The defaults are checked twice, first as the card shows them and then as they stand in the saved
// row, because the lists show names while the row keeps codes: "Activo" is stored as A and
// "Bodega" as B.
TEST_F(NuevoartiTest, ANewItemStartsWithItsDefaultsAndIsSavedWithThem)
{
    auto f = abra<TFNuevoarti>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Nuevo artículo "));
    EXPECT_EQ(f->CbEstado->currentText(), QStringLiteral("Activo"));
    EXPECT_EQ(f->CbExistencias->currentText(), QStringLiteral("Bodega"));
    // Compared by code, not by the text on show, since the code is what goes into TAIV_COD.
    EXPECT_EQ(TFNuevoarti::codigo_lista(f->CbIva), QStringLiteral("0"));
    EXPECT_FALSE(f->ChDescVariable->isChecked());
    EXPECT_EQ(f->EdFecha->text(), QStringLiteral("2026/12/12"));
    EXPECT_EQ(f->EdEstampilla->text(), QStringLiteral("0"));
    EXPECT_TRUE(f->EdDiasAnalisis->text().isEmpty());
    // The value box is locked until the voucher is ticked below.
    EXPECT_FALSE(f->EdValorBono->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->EdCodigo);

    digite(f->EdCodigo, QStringLiteral("ZN100"));
    elija(f->CbFamilia, QStringLiteral("10"));
    elija(f->CbGrupo, QStringLiteral("001"));
    // The payment voucher takes the configured value when ticked.
    f->ChBono->setFocus();
    // Ticked with the space bar; the 5000 is the default voucher value that SetUp configures, and
    // it is read back from the row as 5000.00.
    QTest::keyClick(f->ChBono, Qt::Key_Space);
    EXPECT_TRUE(f->EdValorBono->isEnabled());
    EXPECT_EQ(f->EdValorBono->text(), QStringLiteral("5000"));
    // The description has double quotes and an apostrophe, which would end an SQL text if it were
    // pasted into the statement; it must come back unchanged.
    grabe(f.get(), QStringLiteral("JABON \"EL SOL\" D'ORO"));
    EXPECT_EQ(infos(), QStringList{});
    // In SQL a null makes the whole joined text null, so this single comparison also proves that
    // none of these columns was left null, the price included, which nobody typed and which is
    // stored as 0.00.
    const QStringList fila{QStringLiteral("select ARTI_DES || '|' || FAIN_COD || '|' || GRIN_COD || '|' || ARTI_DESVAR || '|' || "
                                          "ESAR_COD || '|' || ARTI_EXIST || '|' || TAIV_COD || '|' || ARTI_TIPO || '|' || "
                                          "ARTI_ENSAMBLE || '|' || ARTI_FECHA || '|' || ARTI_PRECIO || '|' || ARTI_VALORBONO || '|' || "
                                          "ARTI_USUARIO from ARTICULO where ARTI_COD = 'ZN100'")};
    EXPECT_EQ(value(fila.first()).toString(),
              QStringLiteral("JABON \"EL SOL\" D'ORO|10|001|N|A|B|0|A|N|2026-12-12|0.00|5000.00|ADMIN"));
}

// Covers two refusals: a code that is taken is wiped from its box, while an incomplete item keeps
// everything typed so that the clerk can complete it.
TEST_F(NuevoartiTest, ATakenCodeIsEmptiedAndAnIncompleteItemIsNotSaved)
{
    auto f = abra<TFNuevoarti>();
    // The description is read from the database, so the expected message does not depend on what
    // the demo item is called.
    const QString descripcion = value(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = '100101'")).toString();
    digite(f->EdCodigo, QStringLiteral("100101"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El código ya está asignado al artículo:") + descripcion});
    EXPECT_TRUE(f->EdCodigo->text().isEmpty());
    // F2 pressed in the code box checks it too, and says nothing more.
    dialogs.clear();
    // Family and description are filled in first, so that the code is the only thing that can stop
    // this save. Only one message is expected: wiping the code must not bring up the one about
    // missing data as well.
    elija(f->CbFamilia, QStringLiteral("10"));
    digite(f->EdDescripcion, QStringLiteral("DUPLICADO"), false);
    digite(f->EdCodigo, QStringLiteral("100101"), false);
    QTest::keyClick(f->EdCodigo, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El código ya está asignado al artículo:") + descripcion});
    EXPECT_TRUE(f->EdCodigo->text().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_DES = 'DUPLICADO'")), 0);

    // Code, description and family are all needed; the row stays as typed.
    const struct {
        // An empty text means the field is left out; each case lacks exactly one of the three. The
        // item group is not chosen in any of them and is not needed: other tests here save with
        // the family alone.
        const char *codigo, *descripcion, *familia;
    } casos[] = {{"", "SIN CODIGO", "10"}, {"ZN1", "", "10"}, {"ZN2", "SIN FAMILIA", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descripcion);
        dialogs.clear();
        // The same card serves the three cases and a refused item stays as typed, so the boxes are
        // emptied by hand. Entry 0 of the family list stands for no family.
        f->EdCodigo->clear();
        f->EdDescripcion->clear();
        f->CbFamilia->setCurrentIndex(0);
        if (*c.codigo)
            digite(f->EdCodigo, QString::fromLatin1(c.codigo));
        if (*c.familia)
            elija(f->CbFamilia, QString::fromLatin1(c.familia));
        grabe(f.get(), QString::fromLatin1(c.descripcion));
        EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar al menos código, descripción y grupo")});
        EXPECT_EQ(f->EdDescripcion->text(), QString::fromLatin1(c.descripcion));
        EXPECT_EQ(f->EdCodigo->text(), QString::fromLatin1(c.codigo));
    }
    // The first case has no code to look for, so it is searched by its description.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD in ('ZN1', 'ZN2') or ARTI_DES = 'SIN CODIGO'")), 0);
}

// Each F2 opens the next obliged screen: the first saves ZN7 and opens the units, the second the
// bar codes, the third the prices, and the fourth, with none left, moves on to a new item.
TEST_F(NuevoartiTest, TheObligedSubScreensComeOneAfterAnotherBeforeTheSave)
{
    setConfigs({{"INVENTARIO", "ARTICULOS", "OBLIGAR UNIDADES ALTERNATIVAS AL GRABAR NUEVO ARTICULO", "SI"},
                {"INVENTARIO", "ARTICULOS", "OBLIGAR CODIGOS DE BARRAS AL GRABAR NUEVO ARTICULO", "SI"},
                {"INVENTARIO", "ARTICULOS", "OBLIGAR PRECIOS AL GRABAR NUEVO ARTICULO", "SI"}});
    for (const char *c : {"Tfunidadarticulo", "Tfcodigosbarrart", "Tfpreciosart"})
        sustituya(QString::fromLatin1(c));
    auto f = abra<TFNuevoarti>();
    digite(f->EdCodigo, QStringLiteral("ZN7"));
    elija(f->CbFamilia, QStringLiteral("10"));
    grabe(f.get(), QStringLiteral("ITEM CON TODO"));
    // The first F2 saves and opens the units of the item.
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("Tfunidadarticulo:ZN7")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZN7'")), 1);
    const QStringList esperadas{QStringLiteral("Tfunidadarticulo:ZN7"), QStringLiteral("Tfcodigosbarrart:ZN7"),
                                QStringLiteral("Tfpreciosart:ZN7")};
    for (int i = 1; i <= 3; ++i) {
        // Back on the card: the item is read again, in edit.
        cierre_sustitutas();
        QApplication::setActiveWindow(f.get());
        QApplication::processEvents();
        EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("ZN7"));
        // In edit, the following F2 changes the row already saved instead of inserting ZN7 again,
        // which is why the count at the end is still 1.
        EXPECT_EQ(f->TArticulo->state(), db::ClientDataSet::Edit);
        f->EdDescripcion->setFocus();
        QTest::keyClick(f->EdDescripcion, Qt::Key_F2);
        // The list grows by one screen per turn and stops at three: two entries for i = 1, three
        // for i = 2, and still three for i = 3.
        EXPECT_EQ(abiertas, esperadas.mid(0, qMin(i + 1, 3)));
    }
    // The fourth saved and moved on to a new item.
    EXPECT_TRUE(f->EdCodigo->text().isEmpty());
    EXPECT_EQ(f->TArticulo->state(), db::ClientDataSet::Insert);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZN7'")), 1);
    cierre_sustitutas();
}

TEST_F(NuevoartiTest, TheSubScreenButtonsLiveWithTheirScreens)
{
    // The registry is shared by the whole program, so the real screen is taken out to start
    // without it; TearDown registers the item screens again.
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfdatosadicart"));
    auto f = abra<TFNuevoarti>();
    EXPECT_FALSE(f->BtAdicionales->isEnabled());
    sustituya(QStringLiteral("Tfdatosadicart"));
    // The card was already open when the screen was registered, so the button must follow the
    // registry and not what it held on opening.
    EXPECT_TRUE(f->BtAdicionales->isEnabled());
    // F3 saves first; an item that cannot be saved opens nothing.
    QTest::keyClick(f->EdCodigo, Qt::Key_F3);
    EXPECT_TRUE(abiertas.isEmpty());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar al menos código, descripción y grupo")});
    digite(f->EdCodigo, QStringLiteral("ZN8"));
    elija(f->CbFamilia, QStringLiteral("10"));
    digite(f->EdDescripcion, QStringLiteral("ADICIONALES"), false);
    QTest::keyClick(f->EdDescripcion, Qt::Key_F3);
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("Tfdatosadicart:ZN8")});
    EXPECT_TRUE(dm.recargar_al_activar);
    cierre_sustitutas();
}

// Company 002 can be reached and 009 points to a folder that does not exist, so one save shows
// both outcomes: the copy made, and the failure told to the clerk and queued.
TEST_F(NuevoartiTest, ANewItemIsCopiedToTheOtherCompaniesAndQueuedWhereOneIsDown)
{
    replicacion("SI");
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    compania("009", "SUCURSAL PERDIDA", loc.location() + QStringLiteral("/no-existe"));
    auto f = abra<TFNuevoarti>();
    digite(f->EdCodigo, QStringLiteral("ZN9"));
    elija(f->CbFamilia, QStringLiteral("10"));
    elija(f->CbGrupo, QStringLiteral("001"));
    grabe(f.get(), QStringLiteral("COPIADO"));
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select ARTI_DES || '|' || GRIN_COD from ARTICULO where ARTI_COD = 'ZN9'"))
                  .toString(),
              QStringLiteral("COPIADO|001"));
    // The entry reads as letter A, item ZN9, company 009. Nothing is queued for 002, which already
    // has its copy.
    EXPECT_EQ(cola(), QStringList{QStringLiteral("AZN9@009")});
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con SUCURSAL PERDIDA")});

    // Not immediate: neither copy nor queue.
    replicacion("SI", "PERIODICA");
    digite(f->EdCodigo, QStringLiteral("ZN10"));
    elija(f->CbFamilia, QStringLiteral("10"));
    grabe(f.get(), QStringLiteral("NO COPIADO"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZN10'")), 1);
    // The setting was changed with the card open and must hold for the very next save. The queue
    // checked after this still has its one old row, so ZN10 was not queued either.
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZN10'")).toInt(), 0);
    EXPECT_EQ(cola(), QStringList{QStringLiteral("AZN9@009")});
}

// Follows the supplier panel both ways: filled in, after a first attempt refused for lack of a
// cost, and skipped with Esc.
TEST_F(NuevoartiTest, TheSupplierIsAskedForAfterTheSave)
{
    setConfig("INVENTARIO", "ARTICULOS", "PREGUNTAR PROVEEDOR AL CREAR ARTICULO", "SI");
    // Takes the first third party marked as supplier that also has a supplier record. The test
    // cannot go on without one, so an empty result stops it at once.
    const QString nit = value(QStringLiteral("select first 1 t.TERC_NIT from TERCEROS t join PROVEEDORES p on p.TERC_NIT = t.TERC_NIT "
                                             "where t.TERC_PROV = 'S' order by t.TERC_NIT"))
                            .toString()
                            .trimmed();
    ASSERT_FALSE(nit.isEmpty());
    auto f = abra<TFNuevoarti>();
    digite(f->EdCodigo, QStringLiteral("ZN11"));
    elija(f->CbFamilia, QStringLiteral("10"));
    grabe(f.get(), QStringLiteral("CON PROVEEDOR"));
    ASSERT_TRUE(f->panel_proveedor_visible());
    EXPECT_EQ(QApplication::focusWidget(), f->EdNit);
    // A NIT and a cost are needed.
    digite(f->EdNit, nit);
    // Typing the NIT is enough to bring up the supplier's name, without the search button.
    EXPECT_FALSE(f->EdNombreProveedor->text().isEmpty());
    QTest::mouseClick(f->BtGrabarProveedor, Qt::LeftButton);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("debe indicar el proveedor del artículo y el costo")});
    EXPECT_TRUE(f->panel_proveedor_visible());
    digite(f->EdRefProveedor, QStringLiteral("REF-9"));
    digite(f->EdCosto, QStringLiteral("1250.5"));
    QTest::mouseClick(f->BtGrabarProveedor, Qt::LeftButton);
    EXPECT_FALSE(f->panel_proveedor_visible());
    // The description of the supplier row was not typed in the panel: it is the item's own. The
    // cost typed as 1250.5 comes back with two decimals.
    EXPECT_EQ(value(QStringLiteral("select TERC_NIT || '|' || PVAR_COD || '|' || PVAR_DES || '|' || PVAR_COSTO from PROVEEDOR_ARTICULO "
                                   "where ARTI_COD = 'ZN11'"))
                  .toString(),
              nit + QStringLiteral("|REF-9|CON PROVEEDOR|1250.50"));
    EXPECT_TRUE(f->EdCodigo->text().isEmpty());

    // Esc on the panel skips the supplier and starts the next item; Esc then closes the card.
    digite(f->EdCodigo, QStringLiteral("ZN12"));
    elija(f->CbFamilia, QStringLiteral("10"));
    grabe(f.get(), QStringLiteral("SIN PROVEEDOR"));
    ASSERT_TRUE(f->panel_proveedor_visible());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(f->panel_proveedor_visible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PROVEEDOR_ARTICULO where ARTI_COD = 'ZN12'")), 0);
    EXPECT_TRUE(f->isVisible());
    // This code is never saved, so closing the card with Esc must leave no row of it.
    digite(f->EdCodigo, QStringLiteral("ZN13"), false);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZN13'")), 0);
}

TEST_F(NuevoartiTest, ANumberWidthThatIsNotANumberKeepsTheCardClosed)
{
    esquema("FAMILIA");
    // Comes after esquema, which writes the width as well and would put the 3 back.
    setConfig("INVENTARIO", "ARTICULOS", "NUMERO DE CARACTERES DEL CODIGO CONSECUTIVO AUTOMATICO", "TRES");
    // Created by hand and not with abra, which expects the card to become the active window; here
    // it must not stay open, and the reason must be told as an error.
    std::unique_ptr<TFNuevoarti> f(ui::ScreenBase::create<TFNuevoarti>());
    f->show();
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(errors().isEmpty());
}

// What is typed in the panel belongs to the item: it outlives the closing of the panel and is
// written by the card's F2.
TEST_F(NuevoartiTest, TheFranchisePanelOpensOverTheCardAndEscClosesItFirst)
{
    auto f = abra<TFNuevoarti>();
    digite(f->EdCodigo, QStringLiteral("ZN20"));
    elija(f->CbFamilia, QStringLiteral("10"));
    digite(f->EdDescripcion, QStringLiteral("FRANQUICIA"), false);
    QTest::mouseClick(f->BtFranquicia, Qt::LeftButton);
    ASSERT_TRUE(f->franquicia_visible());
    EXPECT_EQ(QApplication::focusWidget(), f->ChCantSuc);
    QTest::keyClick(f->ChCantSuc, Qt::Key_Space);
    digite(f->EdMargDev, QStringLiteral("2.5"), false);
    // Esc closes the panel, not the card.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(f->franquicia_visible());
    EXPECT_TRUE(f->isVisible());
    QTest::keyClick(f->EdDescripcion, Qt::Key_F2);
    // ARTI_CONSUMIR was not touched and is null; coalesce turns it into "-", as a null would blank
    // out the whole joined text.
    EXPECT_EQ(value(QStringLiteral("select ARTI_CANTSUC || '|' || coalesce(ARTI_CONSUMIR, '-') || '|' || ARTI_MARGDEV from ARTICULO "
                                   "where ARTI_COD = 'ZN20'"))
                  .toString(),
              QStringLiteral("S|-|2.5000"));
}

// The picker and the name lookup are static functions shared by all the cards, and the card asks
// them without knowing the supplier screens. With none installed the search button is disabled.
TEST_F(NuevoartiTest, TheSupplierPickerOfTheSupplierAreaFillsTheNit)
{
    setConfig("INVENTARIO", "ARTICULOS", "PREGUNTAR PROVEEDOR AL CREAR ARTICULO", "SI");
    // Until the supplier area installs its picker, the button is off (the program body installs it
    // when it registers the supplier screens, which an earlier test of this binary may have done).
    TFNuevoarti::elija_proveedor = nullptr;
    TFNuevoarti::nombre_proveedor = nullptr;
    {
        // The block closes this card before the functions are installed, so the one opened later
        // starts with them in place.
        auto f = abra<TFNuevoarti>();
        EXPECT_FALSE(f->BtBuscarProveedor->isEnabled());
    }
    // Its destructor takes the functions out even when an ASSERT leaves the test early. That
    // matters because the picker holds a reference to pedidos, a local of this test, and would
    // otherwise stay installed for later ones.
    struct Limpieza {
        ~Limpieza()
        {
            TFNuevoarti::elija_proveedor = nullptr;
            TFNuevoarti::nombre_proveedor = nullptr;
        }
    } limpieza;
    int pedidos = 0;
    TFNuevoarti::elija_proveedor = [&pedidos] {
        ++pedidos;
        return QStringLiteral("NIT-ELEGIDO");
    };
    // The answer contains the NIT received, so the name shown also proves that the picked NIT was
    // the one handed over.
    TFNuevoarti::nombre_proveedor = [](const QString &nit) { return QStringLiteral("PROVEEDOR DE ") + nit; };
    auto f = abra<TFNuevoarti>();
    digite(f->EdCodigo, QStringLiteral("ZN21"));
    elija(f->CbFamilia, QStringLiteral("10"));
    grabe(f.get(), QStringLiteral("CON PICKER"));
    ASSERT_TRUE(f->panel_proveedor_visible());
    ASSERT_TRUE(f->BtBuscarProveedor->isEnabled());
    QTest::mouseClick(f->BtBuscarProveedor, Qt::LeftButton);
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(f->EdNit->text(), QStringLiteral("NIT-ELEGIDO"));
    EXPECT_EQ(f->EdNombreProveedor->text(), QStringLiteral("PROVEEDOR DE NIT-ELEGIDO"));
}

TEST_F(NuevoartiTest, TheCodeLeftByTheItemSearchBecomesTheCode)
{
    auto f = abra<TFNuevoarti>();
    // Set after the card is open, because opening already activates it. Another window must then
    // take the focus, so that going back to the card is a real activation, the moment at which it
    // takes the code. It is emptied once used, or a later activation would put it in again.
    dm.articulo_buscado = QStringLiteral("ZN30");
    QWidget otra;
    ASSERT_TRUE(activate(&otra));
    ASSERT_TRUE(activate(f.get()));
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("ZN30"));
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
}

}  // namespace nuevoarti_prueba

namespace nuevoarti_prueba {

// A closed list shows its choice whole: code and name, not "20 - ALIMENTC".
TEST_F(NuevoartiTest, AClosedListShowsItsChoiceWhole)
{
    auto f = abra<TFNuevoarti>();
    f->show();
    elija(f->CbFamilia, QStringLiteral("10"));
    elija(f->CbGrupo, QStringLiteral("005"));   // "PAPEL HIGIENICO Y SERVILLETAS", the longest group
    QApplication::processEvents();
    // Family and group are chosen above; the other three already have a choice from the defaults
    // of a new item.
    for (QComboBox *lista : {f->CbFamilia, f->CbGrupo, f->CbIva, f->CbEstado, f->CbExistencias}) {
        SCOPED_TRACE(lista->objectName().toStdString() + ": " + lista->currentText().toStdString());
        // An empty text has no width and would pass the check below without proving anything.
        ASSERT_FALSE(lista->currentText().isEmpty());
        QStyleOptionComboBox opcion;
        opcion.initFrom(lista);
        opcion.editable = lista->isEditable();
        // The style works out the room for the text, without the frame and the arrow, so the check
        // follows the style in use instead of a fixed width.
        const QRect texto = lista->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, lista);
        // The longest group may end with an ellipsis; every code and a name of twenty letters fits.
        const QString visible = lista == f->CbGrupo ? lista->currentText().left(22) : lista->currentText();
        // The text is measured in the list's own font. For the long group only its first 22
        // characters, code included, have to fit.
        EXPECT_LE(lista->fontMetrics().horizontalAdvance(visible), texto.width());
    }
}

}  // namespace nuevoarti_prueba
