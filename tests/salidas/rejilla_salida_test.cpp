// The exit's lines under a clerk's hands: a whole line by Enter from cell to cell (over the lot of an
// item without lots), the keys of the lines (F8, F9, Shift+F6) and the double clicks, the cursor
// back on the cell a refusal names, and the item chosen in the item search coming back to the line.

#include "salida_fixture.h"

#include "shell/dm.h"

namespace rejilla_salida {

using db::Decimal;
using salida_fixture::Registro;
using salida_fixture::SalidaTest;

class RejillaSalida : public SalidaTest {
protected:
    static QString campo_actual(TFSalidas *w) { return w->DgDetalle->columnKey(w->DgDetalle->currentIndex().column()); }
    static bool foco_en_lineas(TFSalidas *w)
    {
        QWidget *f = QApplication::focusWidget();
        return f && (f == w->DgDetalle || w->DgDetalle->isAncestorOf(f));
    }
};

TEST_F(RejillaSalida, AWholeLineIsTypedWithEnterFromCellToCell)
{
    TFSalidas *w = abra();
    w->DgDetalle->setFocus();
    teclas(QStringLiteral("ZN1"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->CDetalle->recordCount(), 1);
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")), QStringLiteral("ZN1"));
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("TORNILLO SALIDA"));
    EXPECT_EQ(campo_actual(w), QStringLiteral("BODE_COD"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(campo_actual(w), QStringLiteral("SADE_CANT"));
    teclas(QStringLiteral("4"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(foco_en_lineas(w));
    EXPECT_EQ(valor(w, QStringLiteral("SADE_CANT")), Decimal(4));
    EXPECT_EQ(campo_actual(w), QStringLiteral("SADE_UNIDAD"));
    // Enter over the unit passes over the lot of an item kept without lots.
    tecla(Qt::Key_Return);
    EXPECT_NE(campo_actual(w), QStringLiteral("SADE_LOTE"));
    // The rest of the line is computed: the line is posted and the next one starts. Valued at ZN1's
    // average, 500.
    EXPECT_EQ(columna(w, QStringLiteral("SADE_COSTO")).value(0), QStringLiteral("500"));
    EXPECT_EQ(columna(w, QStringLiteral("SADE_TOTAL")).value(0), QStringLiteral("2000"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
}

TEST_F(RejillaSalida, TheKeysOfTheLinesOpenTheirScreensForTheLinesItem)
{
    TFSalidas *w = abra();
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("1"));
    const struct {
        const char *clase;
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
    } casos[] = {{"TFExistencias", Qt::Key_F8, Qt::NoModifier},
                 {"TFBuscarti", Qt::Key_F9, Qt::NoModifier},
                 {"Tfdatosadicart", Qt::Key_F6, Qt::ShiftModifier}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clase);
        int abiertas = 0;
        Registro r(QString::fromLatin1(c.clase), [&abiertas] { ++abiertas; });
        w->DgDetalle->setFocus();
        tecla(w, c.tecla, c.mod);
        EXPECT_EQ(abiertas, 1);
        cierre_ventanas_excepto(w);
    }
    EXPECT_EQ(dm.articulo_existencias, QStringLiteral("ZN1"));
    EXPECT_EQ(dm.articulo_buscado, QStringLiteral("ZN1"));
    EXPECT_EQ(dm.articulo_ficha, QStringLiteral("ZN1"));
    EXPECT_EQ(art.bodega_consulta, QStringLiteral("01"));
}

TEST_F(RejillaSalida, TheItemChosenInTheSearchBecomesTheLine)
{
    int abiertas = 0;
    Registro r(QStringLiteral("TFBuscarti"), [&abiertas] { ++abiertas; });
    TFSalidas *w = abra();
    linea_nueva(w);
    en_celda(w, QStringLiteral("SADE_CODBAR"), QStringLiteral("?TORNI"));
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(art.texto_busqueda_articulo, QStringLiteral("TORNI"));
    cierre_ventanas_excepto(w);
    dm.articulo_buscado = QStringLiteral("ZN1");
    w->active();
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")), QStringLiteral("ZN1"));
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
}

TEST_F(RejillaSalida, ARefusedLinePutsTheCursorOnTheCellAtFault)
{
    TFSalidas *w = abra();
    w->CkLoteAnt->setChecked(false);
    linea_nueva(w);
    en_celda(w, QStringLiteral("SADE_CODBAR"), QStringLiteral("ZS1"));
    en_celda(w, QStringLiteral("SADE_CANT"), QStringLiteral("1"));
    EXPECT_FALSE(poste_linea(w));
    EXPECT_EQ(infos(), (QStringList{QStringLiteral("Debe indicar un número de lote para el artículo.")}));
    EXPECT_EQ(campo_actual(w), QStringLiteral("SADE_LOTE"));
    // The lot typed there, the line posts.
    teclas(QStringLiteral("L2"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(termine_linea(w));
    EXPECT_EQ(columna(w, QStringLiteral("SADE_LOTE")), (QStringList{"L2"}));
}

}  // namespace rejilla_salida
