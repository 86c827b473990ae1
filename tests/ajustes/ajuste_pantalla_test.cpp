// The adjustment screen as it opens: its caption, the header's own boxes (stand or zone by the
// company's setting, the pass list, the confirmation box), a new document as a single count not
// confirmed, the line grid's columns and captions, and F8 that does nothing without the book stock
// setting.

#include "ajuste_fixture.h"

#include "shell/pantallas.h"

namespace ajuste_pantalla {

using ajuste_fixture::AjusteTest;

class PantallaAjuste : public AjusteTest {};

TEST_F(PantallaAjuste, ItOpensAsANewSingleCount)
{
    EXPECT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfajustes")));
    Tfajustes *w = abra();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ajuste de existencias"));
    EXPECT_EQ(w->LbStand->text(), QStringLiteral("Zona:"));
    EXPECT_EQ(w->CkAjustar->text(), QStringLiteral("Ajuste confirmado"));
    QStringList lista;
    for (int i = 0; i < w->CbConteo->count(); ++i)
        lista << w->CbConteo->itemText(i);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("Primera"), QStringLiteral("Segunda"), QStringLiteral("Reconteo"),
                                  QStringLiteral("Unica")}));
    EXPECT_EQ(w->CbConteo->currentText(), QStringLiteral("Unica"));
    EXPECT_TRUE(w->CkAjustar->isEnabled());
    EXPECT_FALSE(w->CkAjustar->isChecked());
    EXPECT_EQ(w->numero(), QStringLiteral("000001"));
    struct Columna {
        const char *campo, *titulo;
    } columnas[] = {{"AJUS_CODBAR", "Artículo"}, {"AJDE_DESC", "Descripción"}, {"BODE_COD", "Bodega"},
                    {"AJUS_UNIDAD", "Unidad"},   {"AJUS_EXANT", "Exist.Anterior"}, {"AJUS_EXNUE", "Nueva exist."},
                    {"AJUS_LOTE", "Lote"},       {"TERC_NIT", "NIT"},          {"CANTAJUSTE", "Ajuste"}};
    for (const Columna &c : columnas) {
        SCOPED_TRACE(c.campo);
        const int col = w->DgDetalle->columnOf(QString::fromLatin1(c.campo));
        ASSERT_GE(col, 0);
        EXPECT_EQ(w->DgDetalle->model()->headerData(col, Qt::Horizontal).toString(), QString::fromUtf8(c.titulo));
    }
    for (const char *oculto : {"AJUS_ITEM", "ARTI_COD", "AJUS_FACTOR", "AJDE_COSTO"})
        EXPECT_EQ(w->DgDetalle->columnOf(QString::fromLatin1(oculto)), -1) << oculto;
}

// The pass chosen: the first and second are counts only (box off), the single count frees the box.
TEST_F(PantallaAjuste, ThePassRulesTheConfirmationBox)
{
    Tfajustes *w = abra();
    w->CkAjustar->setChecked(true);
    pasada(w, ajustes::Primera);
    EXPECT_FALSE(w->CkAjustar->isEnabled());
    EXPECT_FALSE(w->CkAjustar->isChecked());
    pasada(w, ajustes::Segunda);
    EXPECT_FALSE(w->CkAjustar->isEnabled());
    pasada(w, ajustes::Unica);
    EXPECT_TRUE(w->CkAjustar->isEnabled());
}

TEST_F(PantallaAjuste, F8OpensNothingWithoutTheBookStockSetting)
{
    conf("AJUSTES", "VER EXISTENCIA ANTERIOR AL HACER AJUSTES DE INVENTARIO", "NO");
    Tfajustes *w = abra();
    linea(w, QStringLiteral("ZA3"), QStringLiteral("1"));
    tecla(w, Qt::Key_F8);
    EXPECT_EQ(QApplication::activeWindow(), w->window());
}

}  // namespace ajuste_pantalla

namespace ajuste_pantalla {

// Enter walks the header as Tab does and, from the confirmation box (ticked or not, or passed over when
// a count leaves it off), goes on to the lines, where the clerk types the first item.
TEST_F(PantallaAjuste, EnterFromTheConfirmationBoxGoesOnToTheLines)
{
    for (int p : {int(ajustes::Unica), int(ajustes::Primera)}) {
        SCOPED_TRACE(p);
        Tfajustes *w = abra();
        pasada(w, p);
        w->CbConteo->setFocus();
        QTest::keyClick(w->CbConteo, Qt::Key_Return);
        if (p == ajustes::Unica) {
            ASSERT_EQ(QApplication::focusWidget(), w->CkAjustar);
            QTest::keyClick(w->CkAjustar, Qt::Key_Space);
            EXPECT_TRUE(w->CkAjustar->isChecked());
            QTest::keyClick(w->CkAjustar, Qt::Key_Return);
        }
        QWidget *foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && (foco == w->DgDetalle || w->DgDetalle->isAncestorOf(foco)))
            << (foco ? foco->objectName().toStdString() : std::string("none"));
        w->close();
        QApplication::processEvents();
    }
}

}  // namespace ajuste_pantalla
