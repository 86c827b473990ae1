// The entry's lines under a clerk's hands: after each message of a line the cursor is on the cell
// that raised it (also with real modal boxes, and the next code typed goes into the line), an unknown
// code takes the old item's description, cost and taxes away with it, Enter passes over the cells a
// line does not use, the lines show the item's description, and Shift+Tab goes back to the header.

#include "entrada_fixture.h"
#include "support/modaldialogs.h"

#include <QHeaderView>

#include <functional>
#include <optional>

namespace rejilla_entrada {

using db::Decimal;
using entrada_fixture::EntradaTest;

class RejillaEntrada : public EntradaTest {
protected:
    static QString campo_actual(Tfentrada *w)
    {
        return w->DgDetalle->columnKey(w->DgDetalle->currentIndex().column());
    }
    static bool foco_en_lineas(Tfentrada *w)
    {
        QWidget *f = QApplication::focusWidget();
        return f && (f == w->DgDetalle || w->DgDetalle->isAncestorOf(f));
    }
    static QString foco(Tfentrada *w)
    {
        QWidget *f = QApplication::focusWidget();
        return f ? f->objectName() + QStringLiteral(" (") + QString::fromLatin1(f->metaObject()->className()) + u')'
                 : QStringLiteral("nada");
    }
    // The warehouse of the header, by code.
    static void bodega(Tfentrada *w, const char *cod)
    {
        const int i = w->CbBodega->findData(QString::fromLatin1(cod));
        ASSERT_GE(i, 0) << cod;
        w->CbBodega->setCurrentIndex(i);
        emit w->CbBodega->activated(i);
    }
};

TEST_F(RejillaEntrada, AfterEachMessageOfALineTheCursorIsOnTheCellThatRaisedIt)
{
    struct Caso {
        const char *caso;
        const char *bodega;   // of the header
        std::function<void(Tfentrada *)> teclee;
        const char *mensaje;
        const char *celda;
    };
    auto codigo = [](const char *c) {
        return [c](Tfentrada *w) {
            linea_nueva(w);
            en_celda(w, QStringLiteral("ENDE_CODBAR"), QString::fromLatin1(c));
        };
    };
    // A line typed up to its cost, then Down to leave it (it is posted, and refused).
    auto deje_linea = [](const char *c, const char *cantidad, const char *costo) {
        return [=](Tfentrada *w) {
            linea_nueva(w);
            en_celda(w, QStringLiteral("ENDE_CODBAR"), QString::fromLatin1(c));
            en_celda(w, QStringLiteral("ENDE_CANT"), QString::fromLatin1(cantidad));
            en_celda(w, QStringLiteral("ENDE_COSTO"), QString::fromLatin1(costo));
            w->DgDetalle->setCurrentIndex(celda(w, w->CDetalle->currentRow(), QStringLiteral("ENDE_COSTO")));
            tecla(Qt::Key_Down);
        };
    };
    const Caso casos[] = {
        {"an unknown code", "01", codigo("NOEXISTE"), "Código no encontrado", "ENDE_CODBAR"},
        {"a warehouse not in the list",
         "01",
         [](Tfentrada *w) {
             linea_nueva(w);
             en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("100101"));
             en_celda(w, QStringLiteral("BODE_COD"), QStringLiteral("99"));
         },
         "La bodega indicada no existe.", "BODE_COD"},
        {"a quantity of zero, when the line is left", "01", deje_linea("100101", "0", "100"),
         "No puede dejar la cantidad en cero.", "ENDE_CANT"},
        {"a cost of zero, when the line is left", "01", deje_linea("100101", "2", "0"), "No puede dejar el costo en cero.",
         "ENDE_COSTO"},
        {"a lot missing, when the line is left", "01", deje_linea("200401", "2", "100"),
         "Debe indicar un número de lote para el artículo.", "ENDE_LOTE"},
    };
    for (bool modal : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.caso) + (modal ? ", in a modal box" : ""));
            testsupport::ModalRecordingDialogs cajas;
            std::optional<ui::ScopedDialogs> instaladas;
            if (modal)
                instaladas.emplace(cajas);
            Tfentrada *w = abra();
            bodega(w, c.bodega);
            dialogs.clear();
            c.teclee(w);
            QApplication::processEvents();
            const QStringList vistos = modal ? cajas.texts(ui::RecordingDialogs::Kind::Information) : infos();
            EXPECT_EQ(vistos, QStringList{QString::fromUtf8(c.mensaje)});
            if (modal)
                EXPECT_EQ(cajas.boxesActive(), 1) << "the box took the focus";
            EXPECT_TRUE(foco_en_lineas(w)) << "the focus is on " << foco(w).toStdString();
            EXPECT_FALSE(w->DgDetalle->isEditing());
            EXPECT_EQ(w->DgDetalle->currentIndex().row(), w->CDetalle->currentRow());
            EXPECT_EQ(campo_actual(w), QString::fromLatin1(c.celda));
            EXPECT_NE(w->CDetalle->state(), db::ClientDataSet::Browse) << "the line stays open";
            instaladas.reset();
            w->CDetalle->cancel();
            cierre_ventanas();
        }
    }
}

// The clerk's case: a code not found in a modal box, and the next code typed at once goes into the
// line, not into the header's prefix.
TEST_F(RejillaEntrada, AfterCodeNotFoundTheNextCodeTypedGoesIntoTheLine)
{
    testsupport::ModalRecordingDialogs cajas;
    ui::ScopedDialogs instaladas(cajas);
    Tfentrada *w = abra();
    const QString prefijo = w->CbPrefijo->currentText();
    w->DgDetalle->setFocus();
    teclas(QStringLiteral("NOEXISTE"));
    tecla(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cajas.texts(), QStringList{QStringLiteral("Código no encontrado")});
    teclas(QStringLiteral("100101"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")), QStringLiteral("100101"));
    EXPECT_EQ(w->CbPrefijo->currentText(), prefijo);
    EXPECT_EQ(w->CDetalle->recordCount(), 1);
    EXPECT_TRUE(foco_en_lineas(w)) << foco(w).toStdString();
    w->CDetalle->cancel();
}

TEST_F(RejillaEntrada, AnUnknownCodeTakesTheOldItemsDescriptionCostAndTaxesAway)
{
    Tfentrada *w = abra();
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("10"), QStringLiteral("1000"));
    ASSERT_EQ(valor(w, QStringLiteral("ENDE_IVAMONTO")), Decimal(1900));
    ASSERT_FALSE(muestra(w, 0, QStringLiteral("ENDE_DESC")).isEmpty());
    ASSERT_TRUE(w->LbPie->text().contains(QStringLiteral("IVA: 1,900.00"))) << w->LbPie->text().toStdString();
    dialogs.clear();
    en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("NOEXISTE"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Código no encontrado")});
    for (const char *campo : {"ENDE_CODBAR", "ARTI_COD", "ENDE_DESC", "ENDE_UNIDAD", "ENDE_LOTE", "ENDE_STAND"})
        EXPECT_TRUE(w->CDetalle->text(QString::fromLatin1(campo)).trimmed().isEmpty()) << campo;
    for (const char *campo : {"ENDE_COSTO", "ENDE_COSTON", "ENDE_IVAPORC", "ENDE_IVAMONTO", "ENDE_CONSUMO", "ENDE_TOTAL", "ENDE_TOTALN"})
        EXPECT_EQ(valor(w, QString::fromLatin1(campo)), Decimal(0)) << campo;
    EXPECT_TRUE(muestra(w, 0, QStringLiteral("ENDE_DESC")).isEmpty());
    EXPECT_TRUE(w->EdDescripcion->text().isEmpty());
    // Nor in the totals.
    EXPECT_EQ(w->suma(QStringLiteral("ENDE_IVAMONTO")), Decimal(0));
    EXPECT_EQ(w->suma(QStringLiteral("ENDE_TOTAL")), Decimal(0));
    EXPECT_TRUE(w->LbPie->text().contains(QStringLiteral("IVA: 0.00"))) << w->LbPie->text().toStdString();
    // The quantity typed is the clerk's and stays; a good code gives the line its new item.
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_CANT")), Decimal(10));
    en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("100102"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")), QStringLiteral("100102"));
    EXPECT_FALSE(muestra(w, 0, QStringLiteral("ENDE_DESC")).isEmpty());
    w->CDetalle->cancel();
}

TEST_F(RejillaEntrada, EnterPassesOverTheCellsALineDoesNotUseAndTheLinesShowTheDescription)
{
    struct Caso {
        const char *caso, *bodega, *codigo;
        bool lote;   // Enter stops on the lot and its expiry
    } casos[] = {
        {"an item without lots", "01", "100101", false},
        {"an item kept by lots, in a warehouse with lots", "01", "200401", true},
    };
    const QStringList nunca = {"ENDE_DESC", "ENDE_STAND", "ENDE_IVAMONTO", "ENDE_TOTAL", "ENDE_TOTALN"};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        Tfentrada *w = abra();
        bodega(w, c.bodega);
        // The description stands right after the code, and is not typed.
        QHeaderView *titulos = w->DgDetalle->horizontalHeader();
        const int cod = w->DgDetalle->columnOf(QStringLiteral("ENDE_CODBAR"));
        const int desc = w->DgDetalle->columnOf(QStringLiteral("ENDE_DESC"));
        ASSERT_GE(desc, 0);
        EXPECT_FALSE(w->DgDetalle->isColumnHidden(desc));
        EXPECT_EQ(titulos->visualIndex(desc), titulos->visualIndex(cod) + 1);
        EXPECT_EQ(w->CDetalle->headerData(desc, Qt::Horizontal).toString(), QStringLiteral("Descripción"));

        w->DgDetalle->setFocus();
        teclas(QString::fromLatin1(c.codigo));
        tecla(Qt::Key_Return);
        ASSERT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")), QString::fromLatin1(c.codigo));
        EXPECT_EQ(muestra(w, 0, QStringLiteral("ENDE_DESC")), w->EdDescripcion->text());
        EXPECT_FALSE(w->EdDescripcion->text().isEmpty());
        QStringList paradas{campo_actual(w)};
        // Up to the end of the line (leaving it asks for its quantity, and the cursor comes back).
        for (int i = 0; i < 12; ++i) {
            tecla(Qt::Key_Return);
            if (w->DgDetalle->currentIndex().row() != 0 || paradas.contains(campo_actual(w)))
                break;
            paradas << campo_actual(w);
        }
        for (const QString &n : nunca)
            EXPECT_FALSE(paradas.contains(n)) << n.toStdString() << " in " << paradas.join(u' ').toStdString();
        EXPECT_EQ(paradas.contains(QStringLiteral("ENDE_LOTE")), c.lote) << paradas.join(u' ').toStdString();
        EXPECT_EQ(paradas.contains(QStringLiteral("LOTE_VENCE")), c.lote) << paradas.join(u' ').toStdString();
        EXPECT_EQ(paradas.mid(0, 3), QStringList({"BODE_COD", "ENDE_CANT", "ENDE_UNIDAD"}));
        EXPECT_TRUE(paradas.contains(QStringLiteral("ENDE_COSTO")));
        w->CDetalle->cancel();
        cierre_ventanas();
    }
}

TEST_F(RejillaEntrada, ShiftTabFromTheLinesFirstColumnGoesBackToTheHeader)
{
    Tfentrada *w = abra();
    EXPECT_EQ(w->LbTeclaEncabezado->text(), QStringLiteral("Mayús+Tab: Encabezado"));
    EXPECT_TRUE(w->LbTeclaEncabezado->isVisible());
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("2"), QStringLiteral("1000"));
    w->DgDetalle->setFocus();
    w->DgDetalle->setCurrentIndex(celda(w, 0, QStringLiteral("ENDE_CODBAR")));
    tecla(w, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(w->EdConcepto->hasFocus()) << foco(w).toStdString();
    teclas(QStringLiteral("Compra"));
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Compra"));
    // The line typed is all there; Enter through the header comes back down to the lines.
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_TOTAL")), Decimal(2380));
    w->CDetalle->cancel();
}

}  // namespace rejilla_entrada
