// The lines of the adjustment screen, typed with keys: the book stock read for the header's or the
// line's warehouse and lot, the difference column, the one-line-per-item rule, the new stock's sign,
// a lot item without lot, the stand membership question, the stand's items loaded, the next code
// offered, and an inactive item.

#include "ajuste_fixture.h"

#include "shell/dm.h"

#include <QApplication>

namespace ajuste_lineas {

using ajuste_fixture::AjusteTest;
using db::Decimal;

// Each test opens its own screen with abra(), types lines through linea() and en_celda(), and then
// reads the result back from the line's fields with valor(), columna() or CDetalle. Settings are
// given with conf() before the screen opens, and an empty quantity passed to linea() means that no
// count was typed. The cases rely on the fixture's stock: ZA3 with 10 units, ZA2 with 15, and ZA1
// kept by lot, 6 of them in L2.
class LineasAjuste : public AjusteTest {};

TEST_F(LineasAjuste, TheBookStockAndTheDifferenceFollowTheLine)
{
    Tfajustes *w = abra();
    EXPECT_GE(w->DgDetalle->columnOf(QStringLiteral("AJUS_EXANT")), 0);
    EXPECT_GE(w->DgDetalle->columnOf(QStringLiteral("CANTAJUSTE")), 0);
    // No count is typed, so the 10 expected below in AJUS_EXNUE can only have been put there by
    // the screen.
    linea(w, QStringLiteral("ZA3"), QString());
    // "VER EXISTENCIA ANTERIOR …": the count starts from the book stock.
    EXPECT_EQ(valor(w, QStringLiteral("AJUS_EXANT")), Decimal(10));
    EXPECT_EQ(valor(w, QStringLiteral("AJUS_EXNUE")), Decimal(10));
    en_celda(w, QStringLiteral("AJUS_EXNUE"), QStringLiteral("7"));
    // The difference is the new count less the book stock: 7 - 10 = -3, negative when units are
    // missing.
    EXPECT_EQ(valor(w, QStringLiteral("CANTAJUSTE")), Decimal(-3));
    // The line's warehouse: its own stock there (none).
    en_celda(w, QStringLiteral("BODE_COD"), QStringLiteral("02"));
    EXPECT_EQ(valor(w, QStringLiteral("AJUS_EXANT")), Decimal(0));
    // A lot item reads its lot's stock.
    ASSERT_TRUE(termine_linea(w));
    linea(w, QStringLiteral("ZA1"), QString());
    en_celda(w, QStringLiteral("AJUS_LOTE"), QStringLiteral("L2"));
    // Lot L1 holds 30 (see the last test of the file), so a 6 shows that the stock read is L2's
    // own.
    EXPECT_EQ(valor(w, QStringLiteral("AJUS_EXANT")), Decimal(6));
}

TEST_F(LineasAjuste, TheBookStockColumnsAreHiddenWithoutTheirSetting)
{
    conf("AJUSTES", "VER EXISTENCIA ANTERIOR AL HACER AJUSTES DE INVENTARIO", "NO");
    Tfajustes *w = abra();
    // columnOf() gives -1 for a field without a column in the grid. The field itself stays in the
    // line; only its column goes.
    EXPECT_EQ(w->DgDetalle->columnOf(QStringLiteral("AJUS_EXANT")), -1);
    EXPECT_EQ(w->DgDetalle->columnOf(QStringLiteral("CANTAJUSTE")), -1);
    linea(w, QStringLiteral("ZA3"), QString());
    // With the setting off the count starts at 0, not at the 10 units ZA3 has in the book.
    EXPECT_EQ(valor(w, QStringLiteral("AJUS_EXNUE")), Decimal(0));
}

// The repeated code leaves no third line behind: the cursor goes back to the item's first line,
// whose count of 4 is kept.
TEST_F(LineasAjuste, AnItemTypedTwiceGoesToItsLineUnchanged)
{
    conf("AJUSTES", "PERMITIR VARIAS OCURRENCIAS DEL MISMO ARTICULO EN EL AJUSTE", "NO");
    Tfajustes *w = abra();
    linea(w, QStringLiteral("ZA3"), QStringLiteral("4"));
    ASSERT_TRUE(termine_linea(w));
    linea(w, QStringLiteral("ZA2"), QStringLiteral("1"));
    ASSERT_TRUE(termine_linea(w));
    // ZA2 was typed in between, so the current line has to move from the end back to row 0 for the
    // check below to hold.
    linea(w, QStringLiteral("ZA3"), QString());
    EXPECT_EQ(infos_con(QStringLiteral("Articulo")), QStringList{QStringLiteral("Articulo previamente digitado.")});
    EXPECT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(w->CDetalle->currentRow(), 0);
    EXPECT_EQ(valor(w, QStringLiteral("AJUS_EXNUE")), Decimal(4));
}

TEST_F(LineasAjuste, TheNewStockMayBeZeroButNotNegativeUnlessAllowed)
{
    // The case of -0.0001 is just under zero, so a check that rounded the count or looked only at
    // whole units would let it through and fail here.
    struct Caso {
        const char *caso, *cantidad, *negativas;
        bool aceptada;
    } casos[] = {{"zero", "0", "NO", true}, {"below zero", "-0.0001", "NO", false}, {"below zero, allowed", "-1", "SI", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        conf("DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", c.negativas);
        // The messages are counted per case; the refusal of the second case would otherwise still
        // be there when the third expects none.
        dialogs.clear();
        Tfajustes *w = abra();
        linea(w, QStringLiteral("ZA3"), QString::fromLatin1(c.cantidad));
        EXPECT_EQ(termine_linea(w), c.aceptada);
        EXPECT_EQ(infos_con(QStringLiteral("La nueva")).size(), c.aceptada ? 0 : 1);
        if (!c.aceptada)
            EXPECT_EQ(infos_con(QStringLiteral("La nueva")).value(0), QStringLiteral("La nueva existencia no puede ser negativa."));
        cierre_ventanas();
    }
}

TEST_F(LineasAjuste, ALotItemNeedsItsLot)
{
    Tfajustes *w = abra();
    // The count is valid and the lot is the one thing left out, so the refusal can come only from
    // the lot.
    linea(w, QStringLiteral("ZA1"), QStringLiteral("3"));
    EXPECT_FALSE(termine_linea(w));
    EXPECT_EQ(infos_con(QStringLiteral("Debe indicar un")),
              QStringList{QStringLiteral("Debe indicar un número de lote para el artículo.")});
}

TEST_F(LineasAjuste, AnItemOfAnotherStandIsAssignedWhenTheUserSaysSo)
{
    conf("AJUSTES", "HACER AJUSTES POR CONTEO FISICO POR STAND", "SI");
    Tfajustes *w = abra();
    EXPECT_EQ(w->LbStand->text(), QStringLiteral("Stand:"));
    // No stand in the header: nothing asked.
    linea(w, QStringLiteral("ZA1"), QString());
    EXPECT_TRUE(preguntas().isEmpty());
    // The open line is dropped, so that the stand is typed with no lines in the document.
    w->CDetalle->cancel();
    stand(w, QStringLiteral("S2"));
    // The order matters: No must leave ZA2 in stand S1, and Yes then moves it to S2. The other way
    // round, ZA2 would already belong to S2 when No is tried.
    for (bool si : {false, true}) {
        SCOPED_TRACE(si ? "Yes" : "No");
        // The answer is set up first because the question comes while linea() is still typing the
        // code.
        dialogs.expectQuestion(si ? ui::Answer::Yes : ui::Answer::No);
        linea(w, QStringLiteral("ZA2"), QString());
        EXPECT_TRUE(preguntas().contains(QStringLiteral("El artículo indicado no pertenece al stand. Asignar?")));
        EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed(), si ? QStringLiteral("ZA2") : QString());
        // STANDS is read before the line is cancelled and without any F2: a Yes changes the item's
        // stand at once, not when the adjustment is saved.
        EXPECT_EQ(value(QStringLiteral("select STAND_COD from STANDS where ARTI_COD = 'ZA2' and STAND_BODEGA = '01'")).toString().trimmed(),
                  si ? QStringLiteral("S2") : QStringLiteral("S1"));
        w->CDetalle->cancel();
    }
}

TEST_F(LineasAjuste, TheStandsItemsBecomeTheLines)
{
    conf("AJUSTES", "TRAER AUTOMATICAMENTE LOS ARTICULOS DEL STAND", "SI");
    Tfajustes *w = abra();
    // A finished line is needed first, since the question is about losing the lines already there.
    // ZA1 is not among the items S1 brings, so its presence tells whether the lines were replaced.
    linea(w, QStringLiteral("ZA1"), QString());
    en_celda(w, QStringLiteral("AJUS_LOTE"), QStringLiteral("L1"));
    ASSERT_TRUE(termine_linea(w));
    // No: the lines stay.
    dialogs.expectQuestion(ui::Answer::No);
    stand(w, QStringLiteral("S1"));
    EXPECT_TRUE(preguntas().contains(
        QStringLiteral("Perderá los items actuales y se reemplazarán por los items del stand. Continuar?")));
    EXPECT_EQ(columna(w, QStringLiteral("ARTI_COD")), QStringList{QStringLiteral("ZA1")});
    // Yes: the stand's items at a count of 0, with their book stock.
    dialogs.expectQuestion(ui::Answer::Yes);
    // The box is emptied so that the same code S1 can be typed again after the refused attempt.
    w->EdStand->clear();
    stand(w, QStringLiteral("S1"));
    // The extra parentheses keep the commas inside the braces from being taken as separate
    // arguments of the macro.
    EXPECT_EQ(columna(w, QStringLiteral("ARTI_COD")), (QStringList{QStringLiteral("ZA2"), QStringLiteral("ZA3")}));
    EXPECT_EQ(columna(w, QStringLiteral("AJUS_EXANT")), (QStringList{QStringLiteral("15"), QStringLiteral("10")}));
    EXPECT_EQ(columna(w, QStringLiteral("AJUS_EXNUE")), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
}

TEST_F(LineasAjuste, TheNextCodeIsOfferedOnTheNextLine)
{
    conf("AJUSTES", "SUGERIR CODIGO DE ARTICULO SIGUIENTE EN AJUSTES DE EXISTENCIAS", "SI");
    Tfajustes *w = abra();
    linea(w, QStringLiteral("ZA2"), QStringLiteral("1"));
    ASSERT_TRUE(termine_linea(w));
    linea_nueva(w);
    // The offer is placed in AJUS_CODBAR, the field where the clerk types the code; after ZA2 the
    // next one is ZA3.
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("AJUS_CODBAR")).trimmed(), QStringLiteral("ZA3"));
}

TEST_F(LineasAjuste, AnInactiveItemIsNotTaken)
{
    Tfajustes *w = abra();
    linea(w, QStringLiteral("ZA4"), QString());
    // Only the end of the text is compared, as the status line may put its own prefix before the
    // message.
    EXPECT_TRUE(warning().endsWith(QStringLiteral("El artículo está inactivo."))) << warning().toStdString();
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed(), QString());
}

}  // namespace ajuste_lineas

namespace ajuste_lineas {

// With "VER EXISTENCIA DE ARTICULOS DESDE LOS AJUSTES" a lot or a warehouse typed on a line reads its
// book stock; the count starts from it only while it is the screen's own: a count the user typed (a
// zero too) stays, and "Ajuste" follows both.
TEST_F(LineasAjuste, ACountTypedStaysWhenTheLotOrTheWarehouseChanges)
{
    conf("AJUSTES", "VER EXISTENCIA DE ARTICULOS DESDE LOS AJUSTES", "SI");
    // An empty conteo means no count typed, which differs from "0". For lot L1 with 30 units, a
    // typed zero stays and gives 0 - 30 = -30, while no count takes the 30 and gives 0.
    struct Caso {
        const char *caso, *codigo, *conteo, *campo, *valor;
        Decimal exant, exnue, ajuste;
    };
    const Caso casos[] = {
        {"a lot chosen after the count", "ZA1", "4", "AJUS_LOTE", "L2", Decimal(6), Decimal(4), Decimal(-2)},
        {"a lot chosen after a count of zero", "ZA1", "0", "AJUS_LOTE", "L1", Decimal(30), Decimal(0), Decimal(-30)},
        {"a lot chosen with no count typed", "ZA1", "", "AJUS_LOTE", "L1", Decimal(30), Decimal(30), Decimal(0)},
        {"a warehouse typed after the count", "ZA3", "7", "BODE_COD", "02", Decimal(0), Decimal(7), Decimal(7)},
        {"a warehouse typed with no count typed", "ZA3", "", "BODE_COD", "02", Decimal(0), Decimal(0), Decimal(0)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        Tfajustes *w = abra();
        linea(w, QString::fromLatin1(c.codigo), QString::fromLatin1(c.conteo));
        // The lot or warehouse goes in after the count, because the case under test is the new
        // book stock arriving on a line that may already have a count.
        en_celda(w, QString::fromLatin1(c.campo), QString::fromLatin1(c.valor));
        EXPECT_EQ(valor(w, QStringLiteral("AJUS_EXANT")), c.exant);
        EXPECT_EQ(valor(w, QStringLiteral("AJUS_EXNUE")), c.exnue);
        EXPECT_EQ(valor(w, QStringLiteral("CANTAJUSTE")), c.ajuste);
        EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
        cierre_ventanas();
    }
}

}  // namespace ajuste_lineas
