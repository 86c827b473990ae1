// The lines of the stock entry screen: the amounts in the three tax modes (exact to four decimals,
// ties to even), the suggested cost, and what a typed line becomes and when it is refused.

#include "documents/montos.h"
#include "entrada_fixture.h"

namespace entrada_lineas {

using db::Decimal;
using entrada_fixture::EntradaTest;

// Plain TEST, without the window fixture: costo_sugerido takes text and decimals only, so each
// policy and tax combination can be checked without opening the entry screen.
TEST(MontosEntrada, TheSuggestedCostFollowsThePolicyAndTheTaxesMode)
{
    // The arithmetic behind the last rows: 1000 plus 19% is 1190, and the consumption of 50 is
    // left out while it is not in the base. When it is, 50 times the factor 12 adds 600 and gives
    // 1790. 0.0125 plus 10% is 0.01375, a tie at four decimals that goes to the even 0.0138. With
    // taxes not included, the VAT of 19 leaves the cost as it is.
    struct Caso {
        const char *caso, *politica, *ultimo, *promedio;
        bool incluidos, consumo_en_base;
        const char *iva, *factor, *consumo, *sugerido;
    } casos[] = {
        {"last cost", "ULTIMO", "100", "120", false, false, "19", "1", "0", "100"},
        {"average", "PROMEDIO", "100", "120", false, false, "19", "1", "0", "120"},
        {"higher: the average when the last is lower", "MAYOR", "100", "120", false, false, "19", "1", "0", "120"},
        {"higher: the last when it is higher", "MAYOR", "130", "120", false, false, "19", "1", "0", "130"},
        {"any other policy keeps the last", "", "130", "150", false, false, "19", "1", "0", "130"},
        {"taxes included add the VAT", "ULTIMO", "1000", "0", true, false, "19", "1", "50", "1190"},
        {"and the consumption tax by factor when it is in the base", "ULTIMO", "1000", "0", true, true, "19", "12", "50",
         "1790"},
        {"the VAT added ties to even", "ULTIMO", "0.0125", "0", true, false, "10", "1", "0", "0.0138"},
    };
    // EXPECT does not stop the loop, so one run reports every failing row, and the trace adds the
    // row's name to the failure.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(documentos::costo_sugerido(QString::fromLatin1(c.politica), dec(c.ultimo), dec(c.promedio), c.incluidos,
                                           dec(c.iva), c.consumo_en_base, dec(c.factor), dec(c.consumo)),
                  dec(c.sugerido));
    }
}

// TEST_F takes the suite name from its fixture class, so this empty subclass gives these tests
// their own suite while keeping all the helpers of EntradaTest.
class LineasEntrada : public EntradaTest {};

// Follows two lines from typed code to footer. The first has 10 at 1000: base 10000, VAT at 19%
// 1900, total 11900.
TEST_F(LineasEntrada, ATypedCodeBecomesALineWithItsItemUnitTaxesAndAmounts)
{
    Tfentrada *w = abra();
    // The bar code of the item's unit: the line takes the item's real code.
    digite_linea(w, QStringLiteral("7707010000114"), QStringLiteral("10"), QStringLiteral("1000"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")), QStringLiteral("100101"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ENDE_UNIDAD")), QStringLiteral("UND"));
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_IVAPORC")), Decimal(19));
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_IVAMONTO")), Decimal(1900));
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_TOTAL")), Decimal(11900));
    // The line's warehouse was never typed: it comes from the one chosen in the header.
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("BODE_COD")), w->CbBodega->currentData().toString());
    EXPECT_FALSE(w->EdDescripcion->text().isEmpty());
    // digite_linea leaves the line open, so it has to be posted before the next one starts. ASSERT
    // stops the test here because the sums further down need this line in place.
    ASSERT_TRUE(poste_linea(w));
    EXPECT_EQ(w->CDetalle->value(QStringLiteral("ENDE_ITEM")).toInt(), 1);
    // A second line in another unit: its factor, and the footer sums both.
    linea_nueva(w);
    en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("100102"));
    elija_unidad(w, QStringLiteral("PACA"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ENDE_UNIDAD")), QStringLiteral("PACA"));
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_FACTOR")), Decimal(12));
    en_celda(w, QStringLiteral("ENDE_CANT"), QStringLiteral("1.5"));
    en_celda(w, QStringLiteral("ENDE_COSTO"), QStringLiteral("100"));
    ASSERT_TRUE(poste_linea(w));
    EXPECT_EQ(w->CDetalle->value(QStringLiteral("ENDE_ITEM")).toInt(), 2);
    EXPECT_EQ(w->CDetalle->recordCount(), 2);
    // Quantities are summed as typed, each in its own unit: 10 + 1.5 = 11.5, with the factor of 12
    // left out.
    EXPECT_EQ(w->suma(QStringLiteral("ENDE_CANT")), dec("11.5"));
    // The cost is per typed unit, so the factor does not enter the amount either: 1.5 x 100 = 150,
    // plus 28.5 of VAT, is 178.5.
    EXPECT_EQ(w->suma(QStringLiteral("ENDE_TOTAL")), Decimal(11900) + dec("178.5"));
    EXPECT_TRUE(w->LbPie->text().contains(QStringLiteral("Items: 2")));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// Unlike the other tests, this one never calls linea_nueva: Enter after the code has to open the
// line by itself, and the record already counts before it is posted.
TEST_F(LineasEntrada, OnAnEmptyScreenTheCodeTypedInTheGridStartsTheFirstLine)
{
    Tfentrada *w = abra();
    ASSERT_TRUE(w->CDetalle->isEmpty());
    // The keys are sent without naming a widget, so the grid must have the focus before they are
    // typed.
    w->DgDetalle->setFocus();
    teclas(QStringLiteral("100101"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->CDetalle->recordCount(), 1);
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")), QStringLiteral("100101"));
    EXPECT_FALSE(w->EdDescripcion->text().isEmpty());
    en_celda(w, QStringLiteral("ENDE_CANT"), QStringLiteral("2"));
    en_celda(w, QStringLiteral("ENDE_COSTO"), QStringLiteral("1000"));
    ASSERT_TRUE(poste_linea(w));
    EXPECT_EQ(w->CDetalle->value(QStringLiteral("ENDE_ITEM")).toInt(), 1);
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_TOTAL")), Decimal(2380));
}

// A whole line by keys alone: the code, Enter over the line's warehouse (the header's), the quantity,
// Enter over the unit, lot, expiry and stand, the cost; the focus stays in the grid all along.
TEST_F(LineasEntrada, AWholeLineIsTypedWithEnterFromCellToCell)
{
    Tfentrada *w = abra();
    w->DgDetalle->setFocus();
    teclas(QStringLiteral("100101"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("BODE_COD")).trimmed(), w->CbBodega->currentData().toString());
    // Enter after the code stops on the warehouse, which is already filled in. A second Enter with
    // nothing typed must keep it and go on to the quantity.
    EXPECT_EQ(w->DgDetalle->currentIndex().column(), w->DgDetalle->columnOf(QStringLiteral("BODE_COD")));
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->DgDetalle->currentIndex().column(), w->DgDetalle->columnOf(QStringLiteral("ENDE_CANT")));
    teclas(QStringLiteral("5"));
    tecla(Qt::Key_Return);
    // While a cell is being edited the focus belongs to its editor, a child of the grid, so either
    // the grid itself or a descendant counts as staying in the grid.
    EXPECT_TRUE(w->DgDetalle->hasFocus() || w->DgDetalle->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_CANT")), Decimal(5));
    // Enter is repeated until the cost column is reached instead of a fixed number of times, so
    // the test does not depend on how many cells lie between quantity and cost.
    while (w->DgDetalle->currentIndex().column() != w->DgDetalle->columnOf(QStringLiteral("ENDE_COSTO")) &&
           w->DgDetalle->currentIndex().column() < w->DgDetalle->model()->columnCount())
        tecla(Qt::Key_Return);
    teclas(QStringLiteral("1000"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(w->DgDetalle->hasFocus() || w->DgDetalle->isAncestorOf(QApplication::focusWidget()));
    // 5 x 1000 = 5000, plus 950 of VAT.
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_TOTAL")), Decimal(5950));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // Passing over the empty lot and expiry cells must raise no message for this item.
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
}

// What the document's lines move of an item, in its base unit: the tally a line's stock check adds to.
TEST_F(LineasEntrada, TheDocumentTalliesItsLinesByItemWarehouseAndLot)
{
    // Two lines of 100101 with one of 100102 between them, so a tally that mixed up the items
    // would show. The third line stays unposted on purpose.
    Tfentrada *w = abra();
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("3"), QStringLiteral("100"));
    ASSERT_TRUE(poste_linea(w));
    digite_linea(w, QStringLiteral("100102"), QStringLiteral("5"), QStringLiteral("100"));
    ASSERT_TRUE(poste_linea(w));
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("2"), QStringLiteral("100"));
    // The line being typed counts as it stands.
    EXPECT_EQ(w->cantidad_en_documento(QStringLiteral("100101"), QStringLiteral("01")), Decimal(5));
    // The last argument leaves one line out, by its position counted from zero: 2 is the open
    // third line, so only the first line's 3 remain. A stock check can use this to avoid counting
    // the line it is checking twice.
    EXPECT_EQ(w->cantidad_en_documento(QStringLiteral("100101"), QStringLiteral("01"), {}, 2), Decimal(3));
    EXPECT_EQ(w->cantidad_en_documento(QStringLiteral("100101"), QStringLiteral("02")), Decimal(0));
    // An empty warehouse does not filter: the item's lines count wherever they are.
    EXPECT_EQ(w->cantidad_en_documento(QStringLiteral("100102"), {}), Decimal(5));
    // A unit of twelve counts twelve base units a piece.
    w->CDetalle->setValue(QStringLiteral("ENDE_FACTOR"), 12);
    // Only the open line has the new factor: 3 x 1 + 2 x 12 = 27.
    EXPECT_EQ(w->cantidad_en_documento(QStringLiteral("100101"), QStringLiteral("01")), Decimal(27));
    w->CDetalle->cancel();
}

// The same typed cost is read in two ways. With taxes apart, 1190 plus 19% is 1416.1. With taxes
// included, 1190 is already the total and splits into a base of 1000 and 190 of VAT.
TEST_F(LineasEntrada, TheTaxesIncludedBoxRecomputesEveryLine)
{
    Tfentrada *w = abra();
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("1"), QStringLiteral("1190"));
    ASSERT_TRUE(poste_linea(w));
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_TOTAL")), dec("1416.1"));
    // setChecked emits toggled but not clicked, so the recalculation has to hang on a signal that
    // a change made from code also sends.
    w->CkImptos->setChecked(true);
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_IVAMONTO")), Decimal(190));
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_TOTAL")), Decimal(1190));
    // Recomputing edits a posted line, and it must post it again: a line left in edit would still
    // be open when the user goes on.
    EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Browse);
}

// Refusal happens in the cell, before any posting: one message, and neither the typed code nor an
// item code stays in the line.
TEST_F(LineasEntrada, AnUnknownCodeIsRefusedAndItsCellEmptied)
{
    Tfentrada *w = abra();
    linea_nueva(w);
    en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("NOEXISTE"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Código no encontrado")});
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("ENDE_CODBAR")).isEmpty());
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("ARTI_COD")).isEmpty());
    // A line without an item is dropped when the entry is saved: there is nothing to save.
    dialogs.clear();
    // The open line has no item, so saving drops it first and then finds the entry empty, which is
    // what the message reports.
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe incluir al menos un item en la entrada.")});
    EXPECT_TRUE(w->CDetalle->isEmpty());
}

// Each row runs the same line with one thing changed. A cost of zero has three outcomes by policy:
// PROHIBIR refuses with a message, AVISAR shows the same message but accepts, and IGNORAR accepts
// in silence.
TEST_F(LineasEntrada, ALineIsAcceptedOnlyAfterItsChecksInOrder)
{
    struct Caso {
        const char *caso, *cantidad, *costo, *politica, *negativas;
        const char *mensaje;   // empty: accepted without a message
        bool aceptada;
    } casos[] = {
        {"quantity zero", "0", "100", "PROHIBIR", "NO", "No puede dejar la cantidad en cero.", false},
        {"negative quantity not allowed", "-1", "100", "PROHIBIR", "NO", "La cantidad no puede ser negativa.", false},
        {"negative quantity allowed", "-1", "100", "PROHIBIR", "SI", "", true},
        {"zero cost refused", "1", "0", "PROHIBIR", "NO", "No puede dejar el costo en cero.", false},
        {"zero cost warned", "1", "0", "AVISAR", "NO", "No puede dejar el costo en cero.", true},
        {"zero cost ignored", "1", "0", "IGNORAR", "NO", "", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        // The settings go in before the window opens, so they are in force whether the screen
        // reads them on opening or on posting.
        setConfigs({{"INVENTARIO", "ENTRADAS", "ACCION A TOMAR SI EL COSTO ES CERO", QString::fromLatin1(c.politica)},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", QString::fromLatin1(c.negativas)}});
        Tfentrada *w = abra();
        dialogs.clear();
        linea_nueva(w);
        en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("100101"));
        en_celda(w, QStringLiteral("ENDE_CANT"), QString::fromLatin1(c.cantidad));
        // The cost is put straight into the dataset instead of through its cell, and the messages
        // so far are cleared, so what is compared below comes from posting alone.
        w->CDetalle->setValue(QStringLiteral("ENDE_COSTO"), QVariant::fromValue(dec(c.costo)));
        dialogs.clear();
        EXPECT_EQ(poste_linea(w), c.aceptada);
        if (*c.mensaje)
            EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
        else
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        // Compares two truths: a refused line must still be in Insert so that it can be corrected,
        // and an accepted one must have left it.
        EXPECT_EQ(w->CDetalle->state() == db::ClientDataSet::Insert, !c.aceptada) << "a refused line stays open";
        // Drops the line a refused case leaves open, then closes the window, so the next row
        // starts from a fresh one with its own settings.
        w->CDetalle->cancel();
        cierre_ventanas();
    }
}

// The check belongs to the cell, not to posting: the unknown code 99 is replaced at once, and the
// line is left with the header's warehouse, which it had before.
TEST_F(LineasEntrada, AWarehouseNotInTheListIsRefusedInItsCell)
{
    Tfentrada *w = abra();
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("1"), QStringLiteral("100"));
    dialogs.clear();
    en_celda(w, QStringLiteral("BODE_COD"), QStringLiteral("99"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La bodega indicada no existe.")});
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("BODE_COD")), w->CbBodega->currentData().toString());
}

TEST_F(LineasEntrada, ALineLeftWithoutWarehouseIsRefusedWhenPosted)
{
    Tfentrada *w = abra();
    linea_nueva(w);
    en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("100101"));
    en_celda(w, QStringLiteral("ENDE_CANT"), QStringLiteral("1"));
    w->CDetalle->setValue(QStringLiteral("ENDE_COSTO"), QVariant::fromValue(dec("100")));
    // Emptied in the dataset, past the check made in the cell, so that the check made on posting
    // is the one that has to catch it.
    w->CDetalle->setValue(QStringLiteral("BODE_COD"), QString());
    dialogs.clear();
    EXPECT_FALSE(poste_linea(w));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar una bodega para el movimiento.")});
    EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Insert) << "a refused line stays open";
    w->CDetalle->cancel();
}

TEST_F(LineasEntrada, ChangingTheHeaderWarehouseMovesEveryLine)
{
    Tfentrada *w = abra();
    // The test needs a second warehouse to change to.
    ASSERT_GE(w->CbBodega->count(), 2);
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("1"), QStringLiteral("100"));
    ASSERT_TRUE(poste_linea(w));
    digite_linea(w, QStringLiteral("100102"), QStringLiteral("1"), QStringLiteral("100"));
    ASSERT_TRUE(poste_linea(w));
    const int otra = w->CbBodega->currentIndex() == 0 ? 1 : 0;
    const QString bodega = w->CbBodega->itemData(otra).toString();
    w->CbBodega->setCurrentIndex(otra);
    // Qt sends activated only when the user picks an entry, not on setCurrentIndex, so it is
    // emitted by hand to stand for that choice.
    emit w->CbBodega->activated(otra);
    // The list holds exactly one message: the notice is given once for the change, not once per
    // line.
    EXPECT_EQ(infos(), QStringList{QStringLiteral(
                           "Hay artículos registrados en la bodega anterior, se actualizará el detalle a la nueva bodega")});
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(w->CDetalle->rowValues(i).value(w->CDetalle->fieldIndex(QStringLiteral("BODE_COD"))).toString(),
                  bodega);
}

TEST_F(LineasEntrada, WithoutAccessThirteenTheCostsAreNotTyped)
{
    // Both the administrator flag and the user's grant of option 13 are taken away before the
    // window opens, so that neither can give access to the costs.
    dm.usuario_administrador = false;
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN' and ACUS_MODULO = 'INVENTARIO' and ACUS_OPCION = 13"));
    Tfentrada *w = abra();
    // The lock is checked on the dataset's fields, and it covers the discount percentage as well
    // as the two costs.
    for (const char *campo : {"ENDE_COSTO", "ENDE_COSTON", "ENDE_DTOPORC"})
        EXPECT_TRUE(w->CDetalle->field(w->CDetalle->fieldIndex(QString::fromLatin1(campo))).readOnly) << campo;
    // dm is not created by this test, so the flag is put back. The checks above are EXPECT, which
    // do not leave the function before this line.
    dm.usuario_administrador = true;
}

// An item kept by lots: a warehouse without lots gives it lot "1" and a new lot there never expires; in
// a warehouse with lots the lot and its expiry must be given.
TEST_F(LineasEntrada, LotsAndTheirExpiry)
{
    Tfentrada *w = abra();
    // Chooses the header's warehouse as a user would, with activated emitted by hand. The ASSERT
    // returns from the lambda only, not from the test.
    auto bodega = [w](const char *cod) {
        const int i = w->CbBodega->findData(QString::fromLatin1(cod));
        ASSERT_GE(i, 0) << cod;
        w->CbBodega->setCurrentIndex(i);
        emit w->CbBodega->activated(i);
    };
    // The warehouse is chosen before the line is opened, because a new line takes it from the
    // header and the lot rules depend on it.
    bodega("03");
    linea_nueva(w);
    en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("200401"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ENDE_LOTE")), QStringLiteral("1"));
    en_celda(w, QStringLiteral("ENDE_LOTE"), QStringLiteral("L77"));
    EXPECT_EQ(w->CDetalle->value(QStringLiteral("LOTE_VENCE")).toDate(), QDate(9999, 12, 31));
    // The line is cancelled before the warehouse changes: lines already in the detail would be
    // moved to the new one, with a notice.
    w->CDetalle->cancel();

    bodega("01");
    linea_nueva(w);
    en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("200401"));
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("ENDE_LOTE")).isEmpty());
    en_celda(w, QStringLiteral("ENDE_CANT"), QStringLiteral("2"));
    w->CDetalle->setValue(QStringLiteral("ENDE_COSTO"), 100);
    dialogs.clear();
    // Posting reports one missing thing at a time: first the lot, then, once a lot is given, its
    // expiry. Only with both is the line accepted.
    EXPECT_FALSE(poste_linea(w));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar un número de lote para el artículo.")});
    en_celda(w, QStringLiteral("ENDE_LOTE"), QStringLiteral("NUEVO9"));
    dialogs.clear();
    EXPECT_FALSE(poste_linea(w));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar la fecha de vencimiento del lote.")});
    w->CDetalle->setValue(QStringLiteral("LOTE_VENCE"), QDate(2027, 6, 30));
    dialogs.clear();
    EXPECT_TRUE(poste_linea(w));
    EXPECT_TRUE(infos().isEmpty());
    // An item without lots: its lot cell is not typed into.
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("1"), QStringLiteral("100"));
    // The typed text must leave no trace: the item is not kept by lots, so the cell stays empty
    // even in a warehouse that has them.
    en_celda(w, QStringLiteral("ENDE_LOTE"), QStringLiteral("X1"));
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("ENDE_LOTE")).isEmpty());
}

}  // namespace entrada_lineas
