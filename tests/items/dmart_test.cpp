// What a document line learns from the item data module: the item behind a typed code or bar code,
// its units and factors, its lots, and whether a quantity may leave a warehouse.

#include "fixture.h"

#include "items/buscarti.h"
#include "platform/ui/datagrid.h"

#include <QLineEdit>
#include <QLocale>
#include <QTimer>

namespace {

// Checks the item data module `art` against rows that each test puts in the test database first.
// DmArtTest adds two items, one with extra units and a bar code and one kept by lots; LotesTest
// and ExistenciasTest build on it with lot balances or warehouse stock. Answers come back through
// return values and reference arguments, while modal messages are collected in `dialogs` and
// status line text is read with warning(). Because both outputs are shared, the table-driven tests
// that compare messages clear `dialogs` before each row. The closing format test uses no fixture
// and depends only on the default locale.
const QString kNoEncontrado = QStringLiteral("Código no encontrado");
const QString kNunca = QStringLiteral("El artículo nunca ha tenido existencia en la bodega.");

class DmArtTest : public ArticulosTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the helpers below write rows through what it
        // prepares.
        ArticulosTest::SetUp();
        // An item kept by warehouse with two more units and a bar code; an item kept by lots.
        articulo(QStringLiteral("ZT1"), QStringLiteral("DETERGENTE ZETA 500 GR"));
        // The last argument is how many base units one of this unit holds: a CAJA is 12 UND and a
        // PACA 6. The larger one goes in first on purpose for the order checked in
        // UnitsAndFactors.
        unidad(QStringLiteral("ZT1"), QStringLiteral("CAJA"), "12");
        unidad(QStringLiteral("ZT1"), QStringLiteral("PACA"), "6");
        barras(QStringLiteral("ZT1"), QStringLiteral("7701234500011"));
        articulo(QStringLiteral("ZL1"), QStringLiteral("ATUN ZETA LOMITOS"), QStringLiteral("LATA"), QStringLiteral("L"));
        unidad(QStringLiteral("ZL1"), QStringLiteral("DUO"), "2");
    }

    // The line a document screen hands over: what it had before the call.
    struct Linea {
        // A non-empty starting value tells a line left alone apart from one that was blanked. The
        // other two fields start empty because validation fills them only when they hold nothing.
        QString id = QStringLiteral("previo");
        QString descripcion;
        QString unidad;
    };
};

// --- item identity -------------------------------------------------------------------------------

TEST_F(DmArtTest, ValidationFillsTheLineFromACodeOrABarCode)
{
    // `lote` is the expected return value: true says the item is kept by lots, not that the code
    // was found. ZT1 and an unknown code both answer false, so only the message and the untouched
    // line tell them apart.
    struct Caso {
        const char *tecleado;
        bool lote;
        const char *id, *descripcion, *unidad;
        bool noEncontrado;
    };
    const Caso casos[] = {
        {"ZT1", false, "ZT1", "DETERGENTE ZETA 500 GR", "UND", false},
        // A bar code becomes the item's own code.
        {"7701234500011", false, "ZT1", "DETERGENTE ZETA 500 GR", "UND", false},
        // A code typed in lower case is the same item.
        {"zt1", false, "ZT1", "DETERGENTE ZETA 500 GR", "UND", false},
        // An item kept by lots says so.
        {"ZL1", true, "ZL1", "ATUN ZETA LOMITOS", "LATA", false},
        // Nothing by that code: the line is not touched.
        {"NOEXISTE", false, "previo", "", "", true},
        {"7709999999999", false, "previo", "", "", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        dialogs.clear();
        // A fresh line for each row: a description left by the previous row would be kept and
        // would hide what this code fills in.
        Linea l;
        EXPECT_EQ(art.valide_articulo(QString::fromLatin1(c.tecleado), l.id, l.descripcion, l.unidad), c.lote);
        EXPECT_EQ(l.id, QString::fromLatin1(c.id));
        EXPECT_EQ(l.descripcion, QString::fromLatin1(c.descripcion));
        EXPECT_EQ(l.unidad, QString::fromLatin1(c.unidad));
        EXPECT_EQ(infos(), c.noEncontrado ? QStringList{kNoEncontrado} : QStringList{});
    }
}

TEST_F(DmArtTest, AnEmptyCodeAnswersFalseAndShowsNothing)
{
    Linea l;
    // An empty code takes a quieter path than an unknown one: the same false answer and untouched
    // line, but no "not found" message.
    EXPECT_FALSE(art.valide_articulo(QString(), l.id, l.descripcion, l.unidad));
    EXPECT_EQ(l.id, QStringLiteral("previo"));
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_FALSE(art.existe_articulo(QString()));
}

TEST_F(DmArtTest, WhatTheUserTypedFirstIsKept)
{
    Linea l;
    l.descripcion = QStringLiteral("DETERGENTE PARA LA OBRA");
    l.unidad = QStringLiteral("CAJA");
    // The code is replaced even though the line already had one, since a bar code has to become
    // the item's own code. Description and unit are filled only when empty, so a text adapted by
    // the user survives the validation.
    art.valide_articulo(QStringLiteral("7701234500011"), l.id, l.descripcion, l.unidad);
    EXPECT_EQ(l.id, QStringLiteral("ZT1"));
    EXPECT_EQ(l.descripcion, QStringLiteral("DETERGENTE PARA LA OBRA"));
    EXPECT_EQ(l.unidad, QStringLiteral("CAJA"));
}

TEST_F(DmArtTest, TheVariantProcedureServesTheSameWay)
{
    Linea l;
    // False here means that ZT1 is not kept by lots; the proof that the bar code was resolved is
    // the id on the next line.
    EXPECT_FALSE(art.valide_articulov(QStringLiteral("7701234500011"), l.id, l.descripcion, l.unidad));
    EXPECT_EQ(l.id, QStringLiteral("ZT1"));
    EXPECT_TRUE(art.existe_articulo(QStringLiteral("7701234500011")));
    EXPECT_TRUE(art.existe_articulo(QStringLiteral("ZT1")));
    EXPECT_FALSE(art.existe_articulo(QStringLiteral("NOEXISTE")));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(DmArtTest, AQuestionMarkOpensTheSearchWithTheRestOfTheText)
{
    QString enCaja;
    // The value -1 cannot come from a row count, so if the timer's function did not run, the later
    // check for more than three rows fails.
    int filas = -1;
    // The search opens modally: what the user does there runs inside its own loop.
    QTimer::singleShot(0, [&] {
        auto *pantalla = qobject_cast<TFBuscarti *>(QApplication::activeModalWidget());
        ASSERT_NE(pantalla, nullptr);
        enCaja = pantalla->EdBuscar->text();
        filas = pantalla->GrArticulos->model()->rowCount();
        EXPECT_FALSE(pantalla->modo_consulta());
        // The row is located first so that Return chooses a known item. That key also ends the
        // modal loop and lets valide_articulo go on.
        ASSERT_TRUE(pantalla->ubique(QStringLiteral("600105")));
        QTest::keyClick(pantalla->GrArticulos, Qt::Key_Return);
    });
    Linea l;
    // This call does not return until the search closes, which is why the timer had to be set
    // before it. Only the leading question mark is removed: "?tor" reaches the search box as
    // "tor".
    art.valide_articulo(QStringLiteral("?tor"), l.id, l.descripcion, l.unidad);
    EXPECT_EQ(enCaja, QStringLiteral("tor"));
    EXPECT_GT(filas, 3);
    // The item chosen is validated as if typed.
    EXPECT_EQ(l.id, QStringLiteral("600105"));
    EXPECT_EQ(l.descripcion, QStringLiteral("TORNILLO DRYWALL HERRAPRO 1\" GALVANIZADO"));
    EXPECT_FALSE(l.unidad.isEmpty());
    // The chosen code and the search text are passed through fields shared with the search screen.
    // Both must be empty afterwards, or a later search could pick up what this one left.
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
    EXPECT_TRUE(art.texto_busqueda_articulo.isEmpty());
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(DmArtTest, LeavingTheSearchWithoutChoosingLeavesTheLine)
{
    QTimer::singleShot(0, [&] {
        auto *pantalla = qobject_cast<TFBuscarti *>(QApplication::activeModalWidget());
        ASSERT_NE(pantalla, nullptr);
        pantalla->GrArticulos->setFocus();
        QTest::keyClick(pantalla->GrArticulos, Qt::Key_Escape);
    });
    Linea l;
    EXPECT_FALSE(art.valide_articulo(QStringLiteral("?tor"), l.id, l.descripcion, l.unidad));
    EXPECT_EQ(l.id, QStringLiteral("previo"));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(DmArtTest, TheReminderOfTheDayShowsOnValidation)
{
    // The reminder runs from 1 to 12 December 2026. Asking for 30 November, one day before it
    // starts, must show nothing.
    exec(QStringLiteral("insert into ARTICULO_ALERTAS (ARTI_COD, ARTI_ITEM, ARAL_MENSAJE, ARAL_FECHAINI, ARAL_FECHAFIN) "
                        "values ('ZT1', 1, 'Revisar fecha de vencimiento', '2026-12-01', '2026-12-12')"));
    art.mostrar_alerta_articulo(QStringLiteral("ZT1"), QDate(2026, 11, 30));
    EXPECT_EQ(warning(), QString());
    Linea l;
    // No date is passed here, so validation takes the day from elsewhere. The test relies on that
    // day lying inside the reminder's range.
    art.valide_articulo(QStringLiteral("ZT1"), l.id, l.descripcion, l.unidad);
    EXPECT_EQ(warning(), QStringLiteral("RECORDAR: Revisar fecha de vencimiento"));
}

TEST_F(DmArtTest, ItemFacts)
{
    // Only ZL1 is moved away from the values that a new item gets, so ZT1 serves as the contrast
    // in the checks that follow.
    exec(QStringLiteral("update ARTICULO set ARTI_DESVAR = 'N', ESAR_COD = 'N', ARTI_DESCORTA = 'ATUN CORTO' "
                        "where ARTI_COD = 'ZL1'"));
    movimiento(QStringLiteral("ZL1"), QStringLiteral("01"), "3", QStringLiteral("L-1"));
    // An empty code answers "A", like an active item, whereas a code that names nothing gives an
    // empty state. Callers can therefore tell a blank line from a wrong code.
    EXPECT_EQ(art.estado_articulo(QString()), QStringLiteral("A"));
    EXPECT_EQ(art.estado_articulo(QStringLiteral("ZT1")), QStringLiteral("A"));
    EXPECT_EQ(art.estado_articulo(QStringLiteral("ZL1")), QStringLiteral("N"));
    EXPECT_EQ(art.estado_articulo(QStringLiteral("NOEXISTE")), QString());
    EXPECT_TRUE(art.descvar_articulo(QString()));
    EXPECT_TRUE(art.descvar_articulo(QStringLiteral("ZT1")));
    EXPECT_FALSE(art.descvar_articulo(QStringLiteral("ZL1")));
    QString texto = QStringLiteral("x");
    art.desc_articulo(QStringLiteral("ZL1"), texto);
    EXPECT_EQ(texto, QStringLiteral("ATUN ZETA LOMITOS"));
    art.descorta_articulo(QStringLiteral("ZL1"), texto);
    EXPECT_EQ(texto, QStringLiteral("ATUN CORTO"));
    // `texto` still holds the short description from the previous call, so this shows that an
    // unknown item clears the output and does not leave the old text in it.
    art.desc_articulo(QStringLiteral("NOEXISTE"), texto);
    EXPECT_EQ(texto, QString());
    EXPECT_TRUE(art.tiene_movimiento(QStringLiteral("ZL1")));
    EXPECT_FALSE(art.tiene_movimiento(QStringLiteral("ZT1")));
    EXPECT_FALSE(art.tiene_movimiento(QStringLiteral("NOEXISTE")));

    art.barras_articulo(QStringLiteral("ZT1"), texto);
    EXPECT_EQ(texto, QStringLiteral("7701234500011"));
    art.barras_articulo(QStringLiteral("ZL1"), texto);
    EXPECT_EQ(texto, QString());
    setConfig("FACTURACION", "ARTICULOS",
              "MOSTRAR DESCRIPCION CORTA EN LUGAR DE CODIGO DE BARRAS EN BUSQUEDA DE ARTICULOS", QStringLiteral("SI"));
    // The same call for the same item gave an empty text a moment ago. ZL1 has no bar code, and
    // with the setting at SI its short description is returned in that place.
    art.barras_articulo(QStringLiteral("ZL1"), texto);
    EXPECT_EQ(texto, QStringLiteral("ATUN CORTO"));
}

// --- units ---------------------------------------------------------------------------------------

TEST_F(DmArtTest, UnitsAndFactors)
{
    // The old entry must disappear: the call replaces the caller's list and does not append to it.
    // An unknown item leaves the list empty.
    QStringList lista{QStringLiteral("vieja")};
    art.lista_unidades(QStringLiteral("ZT1"), lista);
    // PACA comes before CAJA although it was added later, so the list does not follow the order of
    // insertion. The expected order agrees with rising factors: 1, 6, 12.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("UND"), QStringLiteral("PACA"), QStringLiteral("CAJA")}));
    art.lista_unidades(QStringLiteral("NOEXISTE"), lista);
    EXPECT_TRUE(lista.isEmpty());

    struct Caso {
        const char *codigo, *unidad, *factor;
    };
    // Every doubtful case falls back to a factor of 1, which leaves a quantity unchanged when it
    // is multiplied or divided.
    const Caso factores[] = {
        {"ZT1", "UND", "1"}, {"ZT1", "CAJA", "12"}, {"ZT1", "PACA", "6"},
        // A unit the item does not have, an empty unit or code, an item that does not exist.
        {"ZT1", "BOLSA", "1"}, {"ZT1", "", "1"}, {"", "CAJA", "1"}, {"NOEXISTE", "CAJA", "1"},
    };
    for (const Caso &c : factores) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.unidad);
        EXPECT_EQ(art.factor_unidad(QString::fromLatin1(c.codigo), QString::fromLatin1(c.unidad)), dec(c.factor));
    }

    // The struct is reused here with another meaning: its third field, `factor`, holds the unit
    // expected after the call. An empty unit stays empty, and without an item code the unit cannot
    // be checked and is left as typed.
    const Caso unidades[] = {
        {"ZT1", "CAJA", "CAJA"},
        // Not exactly one of the item's units (case counts): the first unit.
        {"ZT1", "caja", "UND"},
        {"ZT1", "BOLSA", "UND"},
        {"ZT1", "", ""},
        {"", "BOLSA", "BOLSA"},
    };
    for (const Caso &c : unidades) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.unidad);
        QString u = QString::fromLatin1(c.unidad);
        art.valide_unidad(QString::fromLatin1(c.codigo), u);
        EXPECT_EQ(u, QString::fromLatin1(c.factor));
    }
}

// --- lots ----------------------------------------------------------------------------------------

class LotesTest : public DmArtTest {
protected:
    void SetUp() override
    {
        // Runs first because the movements below belong to ZL1, the item that the parent set-up
        // creates.
        DmArtTest::SetUp();
        // Two lots in the main warehouse: the one that expires first holds less.
        movimiento(QStringLiteral("ZL1"), QStringLiteral("01"), "5", QStringLiteral("L-A"), QDate(2026, 5, 2), "1000",
                   QDate(2027, 1, 31));
        movimiento(QStringLiteral("ZL1"), QStringLiteral("01"), "8", QStringLiteral("L-B"), QDate(2026, 5, 3), "1000",
                   QDate(2027, 3, 31));
    }
};

TEST_F(LotesTest, WarehousesThatKeepLotsAndTheLotsOfAnItem)
{
    EXPECT_TRUE(art.bodega_lote(QStringLiteral("01")));
    EXPECT_FALSE(art.bodega_lote(QStringLiteral("03")));
    EXPECT_FALSE(art.bodega_lote(QStringLiteral("ZZ")));

    QStringList lista{QStringLiteral("vieja")};
    // The number is the least balance a lot must have to be listed. With 0 both lots appear, the
    // earlier expiry first; with 6, L-A drops out because it holds 5 and L-B stays with 8.
    art.lista_lotes(QStringLiteral("ZL1"), QStringLiteral("01"), 0, lista);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("L-A"), QStringLiteral("L-B")}));
    art.lista_lotes(QStringLiteral("ZL1"), QStringLiteral("01"), 6, lista);
    EXPECT_EQ(lista, QStringList{QStringLiteral("L-B")});
    art.lista_lotes(QStringLiteral("ZL1"), QStringLiteral("02"), 0, lista);
    EXPECT_TRUE(lista.isEmpty());

    EXPECT_EQ(art.saldo_lote(QStringLiteral("ZL1"), QStringLiteral("01"), QStringLiteral("L-B")), dec("8"));
    // An unknown lot and an empty lot name both give a balance of zero, not an error.
    EXPECT_EQ(art.saldo_lote(QStringLiteral("ZL1"), QStringLiteral("01"), QStringLiteral("L-X")), dec("0"));
    EXPECT_EQ(art.saldo_lote(QStringLiteral("ZL1"), QStringLiteral("01"), QString()), dec("0"));
}

TEST_F(LotesTest, ChoosingTheLotOfAnOutgoingLine)
{
    // `cantidad` goes in as the quantity asked for and comes back as `cantidadFinal`, both in the
    // line's unit and not in cans.
    struct Caso {
        const char *bodega, *cantidad, *unidad;
        const char *lote, *cantidadFinal;
        bool aviso;              // the status line suggests the largest quantity
        const char *mensaje;     // the modal message, or nullptr
    };
    // Balances are 5 cans in L-A and 8 in L-B. A DUO is 2 cans, so 3 DUO need 6: L-A is too small
    // and L-B is taken. Asking for 5 DUO needs 10, more than either lot holds, so the quantity
    // becomes the 5 cans of L-A divided by 2, which is 2.5.
    const Caso casos[] = {
        // The first lot to expire that covers the quantity; the quantity stays.
        {"01", "4", "LATA", "L-A", "4", false, nullptr},
        {"01", "6", "LATA", "L-B", "6", false, nullptr},
        // In the line's unit: 3 pairs are 6 cans.
        {"01", "3", "DUO", "L-B", "3", false, nullptr},
        // No lot covers it: the fallback lot's whole balance, in the line's unit.
        {"01", "9", "LATA", "L-A", "5", true, nullptr},
        {"01", "5", "DUO", "L-A", "2.5", true, nullptr},
        // No lot at all: no lot and no quantity.
        {"02", "4", "LATA", "", "0", true, "No hay ningún lote para el artículo ZL1 en la bod. 02 con cantidad >= 4"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.bodega) + " " + c.cantidad + " " + c.unidad);
        dialogs.clear();
        // The status line is separate from `dialogs`, so it needs its own reset; otherwise a row
        // that expects no warning would see the previous one.
        linea.showText(QString());
        db::Decimal cantidad = dec(c.cantidad);
        // The old lot name must be overwritten in each case, even with an empty text when the
        // warehouse has no lot, so that a line does not keep a lot that was not chosen for it.
        QString lote = QStringLiteral("viejo");
        art.seleccione_lote(QStringLiteral("ZL1"), QString::fromLatin1(c.bodega), cantidad, QString::fromLatin1(c.unidad),
                            lote);
        EXPECT_EQ(lote, QString::fromLatin1(c.lote));
        EXPECT_EQ(cantidad, dec(c.cantidadFinal));
        EXPECT_EQ(warning(), c.aviso ? QStringLiteral("Advertencia: La existencia de cualquier lote de ZL1 en Bod: ") +
                                           QString::fromLatin1(c.bodega) +
                                           QStringLiteral(" es insuficiente. Se suguiere la cantidad máxima disponible.")
                                     : QString());
        // The message has accented letters in a UTF-8 literal, so it is read with fromUtf8;
        // fromLatin1 would split each accent into two characters. The plain codes in the table are
        // ASCII, where both give the same text.
        EXPECT_EQ(infos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
    }
}

TEST_F(LotesTest, TheFallbackNeverDividesByAZeroFactor)
{
    // An older database may hold a unit with factor 0; the lot choice must still answer.
    exec(QStringLiteral("alter table UNIDAD_ARTICULO drop constraint CK_UNIDAD_ARTICULO_FACCAN"));
    // The constraint has to be dropped first, since it guards this column and the row needs a
    // factor of 0.
    unidad(QStringLiteral("ZL1"), QStringLiteral("NADA"), "0");
    db::Decimal cantidad = 20;
    QString lote;
    ASSERT_NO_THROW(art.seleccione_lote(QStringLiteral("ZL1"), QStringLiteral("01"), cantidad, QStringLiteral("NADA"), lote));
    EXPECT_EQ(lote, QStringLiteral("L-A"));
    // With no usable factor the balance is handed over undivided: the 20 asked for becomes the 5
    // cans of L-A.
    EXPECT_EQ(cantidad, dec("5"));
}

TEST_F(LotesTest, AnEmptyCodeChoosesNothing)
{
    db::Decimal cantidad = 4;
    QString lote = QStringLiteral("viejo");
    // Both reference arguments stay as they were. This differs from a warehouse without lots,
    // where the lot is emptied and the quantity set to 0.
    art.seleccione_lote(QString(), QStringLiteral("01"), cantidad, QStringLiteral("LATA"), lote);
    EXPECT_EQ(lote, QStringLiteral("viejo"));
    EXPECT_EQ(cantidad, dec("4"));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// --- stock ---------------------------------------------------------------------------------------

class ExistenciasTest : public DmArtTest {
protected:
    void SetUp() override
    {
        DmArtTest::SetUp();
        articulo(QStringLiteral("ZE1"), QStringLiteral("JABON ZETA"));
        // These 10 units in warehouse 01 are the basis of the ZE1 figures in the tests below, and
        // no entry is made in warehouse 02.
        movimiento(QStringLiteral("ZE1"), QStringLiteral("01"), "10");
        // ZN1 carries the control value N, and ZA1 an S in the last argument. Neither gets any
        // stock, so a check applied to them by mistake would show up at once.
        articulo(QStringLiteral("ZN1"), QStringLiteral("SERVICIO ZETA"), QStringLiteral("UND"), QStringLiteral("N"));
        articulo(QStringLiteral("ZA1"), QStringLiteral("KIT ZETA"), QStringLiteral("UND"), QStringLiteral("B"),
                 QStringLiteral("S"));
    }
    // Writes the three settings together each time, so a case cannot inherit a policy from the one
    // before it. Unless told otherwise, reserved stock has no action and the minimum warning is
    // off.
    void politica(const QString &insuficiente, const QString &reservada = {}, const QString &minimo = QStringLiteral("NO"))
    {
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", insuficiente},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", reservada},
                    {"INVENTARIO", "EXISTENCIAS", "AVISAR SI EXISTENCIA BAJO MINIMO", minimo}});
    }
    // Returns what existencia_insuficiente returns, where true means that the quantity may leave
    // and false that the line is refused. Both message channels are cleared first, so infos() and
    // warning() describe this call alone.
    bool revise(const char *codigo, const char *cantidad, bool reservas = true, const char *unidad = "UND",
                const char *bodega = "01", const QDate &fecha = QDate(2026, 12, 12))
    {
        dialogs.clear();
        linea.showText(QString());
        return art.existencia_insuficiente(QString::fromLatin1(codigo), QString::fromLatin1(bodega), fecha, dec(cantidad),
                                           QString::fromLatin1(unidad), reservas);
    }
};

// Only the shared beginning of the message: the modal form goes on with a new line before the
// available quantity, the status line form with a full stop.
const QString kCorto = QStringLiteral("la existencia del artículo ZE1 es insuficiente en la bodega 01");

TEST_F(ExistenciasTest, ShortStockFollowsThePolicy)
{
    struct Caso {
        const char *politica, *cantidad;
        bool resultado;
        QString mensaje;   // modal
        QString aviso;     // status line
    };
    // Of these values only PROHIBIR refuses the line. AVISAR lets it pass with a status line
    // warning, AVISARG lets it pass but shows a modal message, and an empty or unknown value lets
    // it pass in silence.
    const Caso casos[] = {
        {"PROHIBIR", "11", false, kCorto + QStringLiteral("\nDisponible: 10.00"), {}},
        // An equal quantity is enough.
        {"PROHIBIR", "10", true, {}, {}},
        {"AVISAR", "11", true, {}, QStringLiteral("Advertencia: ") + kCorto + QStringLiteral(". Disponible: 10.00")},
        {"AVISARG", "11", true, kCorto + QStringLiteral("\nDisponible: 10.00"), {}},
        {"", "11", true, {}, {}},
        {"OTRA COSA", "11", true, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.politica) + " " + c.cantidad);
        politica(QString::fromLatin1(c.politica));
        EXPECT_EQ(revise("ZE1", c.cantidad), c.resultado);
        EXPECT_EQ(infos(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
        EXPECT_EQ(warning(), c.aviso);
    }
}

TEST_F(ExistenciasTest, NeverHadStockInTheWarehouse)
{
    for (const char *p : {"PROHIBIR", "AVISAR", ""}) {
        SCOPED_TRACE(p);
        politica(QString::fromLatin1(p));
        // ZE1 has no movement in warehouse 02, and that is refused under each of the three
        // policies, even those that would let short stock through.
        EXPECT_FALSE(revise("ZE1", "1", true, "UND", "02"));
        EXPECT_EQ(infos(), QStringList{kNunca});
    }
}

TEST_F(ExistenciasTest, ItemsWithoutControlAreNeverChecked)
{
    // All checks are switched on at their strictest, so silence in the rows below comes from the
    // item and not from a lenient policy.
    politica(QStringLiteral("PROHIBIR"), QStringLiteral("PROHIBIR"), QStringLiteral("SI"));
    for (const char *codigo : {"ZN1", "ZA1", "NOEXISTE"}) {
        SCOPED_TRACE(codigo);
        EXPECT_TRUE(revise(codigo, "1000"));
        EXPECT_TRUE(dialogs.calls().isEmpty());
    }
    EXPECT_TRUE(art.existencia_insuficiente(QString(), QStringLiteral("01"), QDate(), 5, QStringLiteral("UND"), true));
    // ZE1 has only 10 units and 50 are asked for, yet the answer is true: without a warehouse
    // there is no balance to compare with.
    EXPECT_TRUE(art.existencia_insuficiente(QStringLiteral("ZE1"), QString(), QDate(), 50, QStringLiteral("UND"), true));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ExistenciasTest, StockIsAskedInTheLineUnitAndAtTheDate)
{
    unidad(QStringLiteral("ZE1"), QStringLiteral("CAJA"), "12");
    politica(QStringLiteral("PROHIBIR"));
    // One CAJA is 12 units and there are 10, so it is refused. The message gives the stock in the
    // line's unit: 10 / 12 = 0.833, shown as 0.83.
    EXPECT_FALSE(revise("ZE1", "1", true, "CAJA"));
    EXPECT_EQ(infos(), QStringList{kCorto + QStringLiteral("\nDisponible: 0.83")});
    // Before the entry there was nothing.
    EXPECT_FALSE(revise("ZE1", "1", true, "UND", "01", QDate(2026, 5, 31)));
    EXPECT_EQ(infos(), QStringList{kCorto + QStringLiteral("\nDisponible: 0.00")});
    // A null date does not hide the entry: all 10 units count and the full quantity passes.
    EXPECT_TRUE(revise("ZE1", "10", true, "UND", "01", QDate()));
}

TEST_F(ExistenciasTest, ReservedStock)
{
    // Reserves 4 of the 10 units, which leaves 6 free. The cases below turn on these two limits:
    // 10 for the stock itself and 6 once reservations are respected.
    exec(QStringLiteral("execute procedure APLIQUE_COMPROMETIDO('ZE1', '01', 4, 0)"));
    const QString reservada = QStringLiteral("La existencia del artículo ZE1 está reservada.");
    struct Caso {
        const char *insuficiente, *reservada, *cantidad;
        bool reservas;
        bool resultado;
        QString mensaje, aviso;
    };
    // Total stock is checked before reserved stock. A quantity of 7 fits in the 10 but not in the
    // free 6, so only the second policy applies. With 11 the first check already warns, and the
    // second, though set to PROHIBIR, neither refuses nor adds a message.
    const Caso casos[] = {
        {"PROHIBIR", "PROHIBIR", "7", true, false, reservada + QStringLiteral("\nDisponible: 6.00"), {}},
        {"PROHIBIR", "PROHIBIR", "6", true, true, {}, {}},
        {"PROHIBIR", "AVISAR", "7", true, true, {}, QStringLiteral("Advertencia: ") + reservada + QStringLiteral(" Disponible: 6.00")},
        {"PROHIBIR", "", "7", true, true, {}, {}},
        // An exit tied to its reservation does not look at reserved stock.
        {"PROHIBIR", "PROHIBIR", "7", false, true, {}, {}},
        // A warning about short stock stops there.
        {"AVISAR", "PROHIBIR", "11", true, true, {}, QStringLiteral("Advertencia: ") + kCorto + QStringLiteral(". Disponible: 10.00")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.insuficiente) + "/" + c.reservada + " " + c.cantidad + (c.reservas ? " S" : " N"));
        politica(QString::fromLatin1(c.insuficiente), QString::fromLatin1(c.reservada));
        EXPECT_EQ(revise("ZE1", c.cantidad, c.reservas), c.resultado);
        EXPECT_EQ(infos(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
        EXPECT_EQ(warning(), c.aviso);
    }
}

TEST_F(ExistenciasTest, MinimumWarning)
{
    const QString bajo = QStringLiteral("Advertencia: La existencia quedará bajo el mínimo.");
    struct Caso {
        const char *minimo, *aviso, *cantidad;
        QString esperado;
    };
    // What counts is the stock left after the exit, out of 10: taking 7 leaves 3, below the
    // minimum of 4, and warns; taking 6 leaves exactly 4 and does not.
    const Caso casos[] = {
        {"4", "SI", "7", bajo},
        // A remaining stock equal to the minimum is fine.
        {"4", "SI", "6", {}},
        {"0", "SI", "9", {}},
        {"4", "NO", "7", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.minimo) + " " + c.aviso + " " + c.cantidad);
        exec(QStringLiteral("update ARTICULO set ARTI_MIN = ? where ARTI_COD = 'ZE1'"), {QVariant::fromValue(dec(c.minimo))});
        politica(QStringLiteral("PROHIBIR"), QString(), QString::fromLatin1(c.aviso));
        // The minimum only warns. The line passes even with PROHIBIR set for short stock, and the
        // text goes to the status line without opening a dialog.
        EXPECT_TRUE(revise("ZE1", c.cantidad));
        EXPECT_EQ(warning(), c.esperado);
        EXPECT_TRUE(dialogs.calls().isEmpty());
    }
}

TEST_F(ExistenciasTest, MaximumOfAnEntry)
{
    exec(QStringLiteral("update ARTICULO set ARTI_MAX = 15 where ARTI_COD = 'ZE1'"));
    // The entry is added to the current stock: 10 + 8 = 18, which is 3 over the maximum of 15. The
    // method returns no verdict that the test could check, only the message.
    art.maximo_articulo(QStringLiteral("ZE1"), QStringLiteral("01"), QDate(2026, 12, 12), 8);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El artículo ZE1 quedará por encima del máximo recomendado en 3 unidades.")});
    dialogs.clear();
    // 10 + 5 reaches 15 exactly and is accepted. The three silent calls share one check at the
    // end, since a message from any of them would make it fail.
    art.maximo_articulo(QStringLiteral("ZE1"), QStringLiteral("01"), QDate(2026, 12, 12), 5);
    art.maximo_articulo(QStringLiteral("ZE1"), QStringLiteral("01"), QDate(2026, 12, 12), 0);
    art.maximo_articulo(QString(), QStringLiteral("01"), QDate(2026, 12, 12), 50);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ExistenciasTest, WarehouseGroupsStandsWeightAndVolume)
{
    articulo(QStringLiteral("ZH1"), QStringLiteral("TORNILLO ZETA"));
    exec(QStringLiteral("update ARTICULO set FAIN_COD = '60', GRIN_COD = '001' where ARTI_COD = 'ZH1'"));
    // Work in process accepts hardware only.
    EXPECT_TRUE(art.grupo_bodega(QStringLiteral("ZH1"), QStringLiteral("03")));
    EXPECT_FALSE(art.grupo_bodega(QStringLiteral("ZE1"), QStringLiteral("03")));
    // An unknown item is refused here, the opposite of the stock check, which lets it pass.
    EXPECT_FALSE(art.grupo_bodega(QStringLiteral("NOEXISTE"), QStringLiteral("03")));

    exec(QStringLiteral("insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD) values ('ZE1', '01', 'P9-Z')"));
    QString stand = QStringLiteral("x");
    art.stand_articulo(QStringLiteral("ZE1"), QStringLiteral("01"), stand);
    EXPECT_EQ(stand, QStringLiteral("P9-Z"));
    // `stand` still holds P9-Z from the call above, so an empty result shows that a warehouse
    // without a stand clears it.
    art.stand_articulo(QStringLiteral("ZE1"), QStringLiteral("02"), stand);
    EXPECT_EQ(stand, QString());

    exec(QStringLiteral("update ARTICULO set ARTI_PESO = 500, ARTI_ANCHO = 10, ARTI_LARGO = 20, ARTI_ALTO = 30 "
                        "where ARTI_COD = 'ZT1'"));
    // Negative starting values cannot be mistaken for a result, so a zero found later was really
    // written by the call.
    double peso = -1, volumen = -1;
    // 2 CAJA are 24 units. The weight is 24 x 500 = 12000 and the volume 24 x 10 x 20 x 30 =
    // 144000; both come back divided by 1000, as 12 and 144.
    art.peso_y_volumen(QStringLiteral("ZT1"), QStringLiteral("CAJA"), 2, peso, volumen);
    EXPECT_DOUBLE_EQ(peso, 12.0);
    EXPECT_DOUBLE_EQ(volumen, 144.0);
    // One missing measure makes the whole volume 0 but does not affect the weight: 3 x 500 / 1000
    // = 1.5.
    exec(QStringLiteral("update ARTICULO set ARTI_ALTO = null where ARTI_COD = 'ZT1'"));
    art.peso_y_volumen(QStringLiteral("ZT1"), QStringLiteral("UND"), 3, peso, volumen);
    EXPECT_DOUBLE_EQ(peso, 1.5);
    EXPECT_DOUBLE_EQ(volumen, 0.0);
    art.peso_y_volumen(QStringLiteral("NOEXISTE"), QStringLiteral("UND"), 3, peso, volumen);
    EXPECT_DOUBLE_EQ(peso, 0.0);
    EXPECT_DOUBLE_EQ(volumen, 0.0);
}

TEST(FormatoCantidad, ThousandsAndTwoDecimalsAsTheWorkstationWritesThem)
{
    struct Caso {
        QLocale locale;
        const char *valor, *texto;
    };
    // A half in the third decimal rounds up: .125 gives .13 and 0.835 gives 0.84. The second value
    // needs exact decimal arithmetic, because the nearest double lies slightly below 0.835 and
    // would round to 0.83. The last row swaps the separators with the locale.
    const Caso casos[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "10", "10.00"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1234567.125", "1,234,567.13"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "-1234.5", "-1,234.50"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "0.835", "0.84"},
        {QLocale(QLocale::Spanish, QLocale::Colombia), "1234567.5", "1.234.567,50"},
    };
    // A default-constructed QLocale takes the current default, so this keeps it before the loop
    // changes it. The default belongs to the whole process, and without the restore at the end
    // later tests would format numbers with the last locale of the table.
    const QLocale antes;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        QLocale::setDefault(c.locale);
        EXPECT_EQ(TfdmArt::formato_cantidad(dec(c.valor)), QString::fromUtf8(c.texto));
    }
    QLocale::setDefault(antes);
}

}  // namespace
