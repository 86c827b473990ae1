// The supplier search driven with keys: picking a supplier, browsing, searching by name and by code
// from a value onwards, inactive suppliers on request, deleting, the rights, and the profit panel.

#include "items/nuevoarti.h"
#include "fixture_proveedores.h"

#include "parties/buscprove.h"
#include "parties/fichaproveedor.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/menuprincipal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace busqueda_proveedores {

class BuscproveTest : public pruebas_proveedores::ProveedoresTest {
protected:
    void SetUp() override
    {
        ProveedoresTest::SetUp();
        // Suppliers whose names hold GAS in any case, with codes around 100.
        const struct {
            const char *nit, *nombre, *codigo, *estado;
        } gases[] = {{"700000001", "GASES INDUSTRIALES DEL NORTE", "100", "S"},
                     {"700000002", "Distribuidora de gaseosas", "099", "S"},
                     {"700000003", "VEGAS Y CIA", "150", "S"},
                     {"700000004", "GASOLINERA CERRADA", "120", "N"},
                     {"700000005", "D'GAS LTDA", "200", "S"}};
        for (const auto &g : gases) {
            tercero(QString::fromLatin1(g.nit), QString::fromLatin1(g.nombre), QStringLiteral("N"), QStringLiteral("S"),
                    QString::fromLatin1(g.estado));
            proveedor(QString::fromLatin1(g.nit));
            exec(QStringLiteral("update PROVEEDORES set PROV_COD = ? where TERC_NIT = ?"),
                 {QString::fromLatin1(g.codigo), QString::fromLatin1(g.nit)});
        }
    }

    Tfbuscprove *abra_busqueda(bool consulta, const QString &texto = {})
    {
        dm.modo_consulta = consulta;
        ter.nombre_seleccionado = texto;
        return abra<Tfbuscprove>();
    }
    static QStringList columna(Tfbuscprove *w, const char *campo)
    {
        QStringList valores;
        QAbstractItemModel *m = w->GrProveedores->model();
        const int c = w->CProveedores->columnOfField(QString::fromLatin1(campo));
        for (int r = 0; r < m->rowCount(); ++r)
            valores << m->index(r, c).data(db::ClientDataSet::RawValueRole).toString();
        return valores;
    }
    static bool ubique(Tfbuscprove *w, const QString &nit)
    {
        const int r = int(columna(w, "TERC_NIT").indexOf(nit));
        if (r < 0)
            return false;
        w->GrProveedores->setFocus();
        w->GrProveedores->setCurrentIndex(w->GrProveedores->model()->index(r, 1));
        return true;
    }
};

TEST_F(BuscproveTest, OpenedWithATextThenSearchedByCodeFromAValue)
{
    auto *w = abra_busqueda(false, QStringLiteral("gas"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Búsqueda de Acreedores"));
    EXPECT_TRUE(ter.nombre_seleccionado.isEmpty());
    EXPECT_FALSE(dm.modo_consulta);
    // Active suppliers whose name holds "gas", any case, by name.
    EXPECT_EQ(columna(w, "TERC_NOM"), (QStringList{QStringLiteral("D'GAS LTDA"), QStringLiteral("Distribuidora de gaseosas"),
                                                   QStringLiteral("GASES INDUSTRIALES DEL NORTE"), QStringLiteral("VEGAS Y CIA")}));
    // By code from 100, "anywhere" cleared: the name condition stays, ordered by code.
    w->RgBuscar->button(2)->setChecked(true);
    QTest::mouseClick(w->CbCualquierPosicion, Qt::LeftButton);
    ASSERT_FALSE(w->CbCualquierPosicion->isChecked());
    w->EdBuscar->setFocus();
    w->EdBuscar->selectAll();
    QTest::keyClicks(w->EdBuscar, QStringLiteral("100"));
    QTest::keyClick(w->EdBuscar, Qt::Key_Return);
    EXPECT_EQ(columna(w, "PROV_COD"), (QStringList{QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200")}));
    // Inactive ones on request, at once.
    QTest::mouseClick(w->CbInactivos, Qt::LeftButton);
    EXPECT_EQ(columna(w, "PROV_COD"),
              (QStringList{QStringLiteral("100"), QStringLiteral("120"), QStringLiteral("150"), QStringLiteral("200")}));
    // A quote is a character like any other.
    w->RgBuscar->button(1)->setChecked(true);
    QTest::mouseClick(w->CbCualquierPosicion, Qt::LeftButton);
    w->EdBuscar->setFocus();
    w->EdBuscar->selectAll();
    QTest::keyClicks(w->EdBuscar, QStringLiteral("d'g"));
    QTest::keyClick(w->EdBuscar, Qt::Key_Return);
    EXPECT_EQ(columna(w, "TERC_NIT"), QStringList{QStringLiteral("700000005")});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

// Names are found as a clerk types them: without accents, in any case, ñ as n; the text the search
// opens with ("?gomez" in a third-party box) and the text typed in its box alike.
TEST_F(BuscproveTest, NamesAreFoundWithoutRegardToAccentsOrCase)
{
    const struct {
        const char *nit, *nombre;
    } nuevos[] = {{"700000011", "MUÑOZ GÓMEZ Y CIA"}, {"700000012", "Comercial Gómez"}, {"700000013", "GOMEZ HERMANOS"},
                  {"700000014", "Ferretería Núñez"}};
    for (const auto &n : nuevos) {
        tercero(QString::fromLatin1(n.nit), QString::fromUtf8(n.nombre), QStringLiteral("N"), QStringLiteral("S"),
                QStringLiteral("S"));
        proveedor(QString::fromLatin1(n.nit));
    }
    const QStringList gomez = {QStringLiteral("700000012"), QStringLiteral("700000013"), QStringLiteral("700000011")};
    const struct {
        const char *tecleado;
        QStringList nits;   // in the order of the names
    } casos[] = {
        {"gomez", gomez},
        {"GÓMEZ", gomez},
        {"Gómez", gomez},
        {"munoz", {QStringLiteral("700000011")}},
        {"NUNEZ", {QStringLiteral("700000014")}},
        {"ferreteria nu", {QStringLiteral("700000014")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        auto *w = abra_busqueda(false, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(columna(w, "TERC_NIT"), c.nits);
        w->close();
        QApplication::processEvents();
        // Typed in the search box, by name anywhere.
        w = abra_busqueda(false);
        w->RgBuscar->button(1)->setChecked(true);
        if (!w->CbCualquierPosicion->isChecked())
            QTest::mouseClick(w->CbCualquierPosicion, Qt::LeftButton);
        w->EdBuscar->setFocus();
        w->EdBuscar->selectAll();
        // Key by key, an accented letter as the keyboard sends it (a key with its text).
        for (QChar ch : QString::fromUtf8(c.tecleado)) {
            if (ch.unicode() < 128)
                QTest::keyClick(w->EdBuscar, char(ch.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w->EdBuscar, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        EXPECT_EQ(w->EdBuscar->text(), QString::fromUtf8(c.tecleado));
        QTest::keyClick(w->EdBuscar, Qt::Key_Return);
        EXPECT_EQ(columna(w, "TERC_NIT"), c.nits);
        w->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

TEST_F(BuscproveTest, ThePickerHandsTheNitBackAndTheBrowserOpensTheSupplier)
{
    auto *w = abra_busqueda(false);
    EXPECT_TRUE(w->BtSeleccionar->isVisible());
    ASSERT_TRUE(ubique(w, QStringLiteral("860012345")));
    tecla(Qt::Key_Return);
    EXPECT_EQ(ter.nit_seleccionado, QStringLiteral("860012345"));
    EXPECT_FALSE(w->isVisible());
    ter.nit_seleccionado.clear();

    auto *b = abra_busqueda(true);
    EXPECT_FALSE(b->BtSeleccionar->isVisible());
    EXPECT_FALSE(dm.modo_consulta);
    ASSERT_TRUE(ubique(b, QStringLiteral("860012345")));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    Tfmodproveedor *m = nullptr;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<Tfmodproveedor *>(v))
            m = x;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nit(), QStringLiteral("860012345"));
    // Changed there, the list shows it when it is active again, on the same supplier.
    QPointer<Tfmodproveedor> vigia(m);
    activate(m);
    digite(m->EdNombre, QStringLiteral("JABONES ANDINOS RENOVADOS"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_TRUE(!vigia || !vigia->isVisible());
    EXPECT_EQ(value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '860012345'")).toString(),
              QStringLiteral("JABONES ANDINOS RENOVADOS"));
    activate(b);
    b->activar();
    EXPECT_TRUE(columna(b, "TERC_NOM").contains(QStringLiteral("JABONES ANDINOS RENOVADOS")));
    EXPECT_EQ(b->nit_actual(), QStringLiteral("860012345"));
}

TEST_F(BuscproveTest, AFieldPicksASupplierModally)
{
    // The user picks the second supplier of the list the text finds, then Esc in a second run.
    QTimer::singleShot(50, [this] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<Tfbuscprove *>(v); b && b->isVisible()) {
                EXPECT_EQ(b->EdBuscar->text(), QStringLiteral("gas"));
                activate(b);
                ubique(b, QStringLiteral("700000002"));
                tecla(Qt::Key_Return);
            }
    });
    EXPECT_EQ(elija_proveedor(QStringLiteral("gas")), QStringLiteral("700000002"));
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    QTimer::singleShot(50, [this] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<Tfbuscprove *>(v); b && b->isVisible()) {
                activate(b);
                tecla(Qt::Key_Escape);
            }
    });
    EXPECT_TRUE(elija_proveedor(QString()).isEmpty());
}

TEST_F(BuscproveTest, TheNewItemCardPicksItsSupplierHere)
{
    // The supplier area, once its screens are registered, lends the new-item card its picker.
    ASSERT_TRUE(bool(TFNuevoarti::elija_proveedor));
    QTimer::singleShot(50, [this] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<Tfbuscprove *>(v); b && b->isVisible()) {
                activate(b);
                ubique(b, QStringLiteral("700000002"));
                tecla(Qt::Key_Return);
            }
    });
    EXPECT_EQ(TFNuevoarti::elija_proveedor(), QStringLiteral("700000002"));
    TFNuevoarti::elija_proveedor = nullptr;
}

TEST_F(BuscproveTest, DeletingASupplierIsRefusedByTheDatabaseAndItStays)
{
    auto *w = abra_busqueda(true);
    ASSERT_TRUE(ubique(w, QStringLiteral("700000001")));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Desea borrar definitivamente el tercero con NIT 700000001 ?")});
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '700000001'")), 1);
    EXPECT_TRUE(columna(w, "TERC_NIT").contains(QStringLiteral("700000001")));
    EXPECT_EQ(w->nit_actual(), QStringLiteral("700000001"));
}

TEST_F(BuscproveTest, TheRightsOfNewDeleteAndCommitments)
{
    sin_derechos();
    auto *w = abra_busqueda(true);
    ASSERT_TRUE(ubique(w, QStringLiteral("700000001")));
    // Commitments without the right: nothing, not even a message.
    QTest::mouseClick(w->BtCompromiso, Qt::LeftButton);
    EXPECT_TRUE(infos().isEmpty());
    // New: the message, the screen stays.
    tecla(Qt::Key_F5);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    EXPECT_TRUE(w->isVisible());
    // Delete: the message and the screen closes.
    dialogs.clear();
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 0);
    EXPECT_FALSE(w->isVisible());
    // F6 and F11 are captions of buttons, not keys.
    auto *x = abra_busqueda(true);
    ASSERT_TRUE(ubique(x, QStringLiteral("700000001")));
    tecla(Qt::Key_F11);
    tecla(Qt::Key_F6);
    EXPECT_FALSE(x->PnUtilidad->isVisible());
}

TEST_F(BuscproveTest, TheProfitPanelShowsTheMonthsOfTheYearAndEscClosesTheScreen)
{
    auto *w = abra_busqueda(true);
    ASSERT_TRUE(ubique(w, QStringLiteral("890900123")));
    QTest::mouseClick(w->BtUtilidad, Qt::LeftButton);
    EXPECT_TRUE(w->PnUtilidad->isVisible());
    EXPECT_EQ(w->CUtilidad->recordCount(), 12);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    QTest::mouseClick(w->BtSalirUtilidad, Qt::LeftButton);
    EXPECT_FALSE(w->PnUtilidad->isVisible());
    QTest::mouseClick(w->BtUtilidad, Qt::LeftButton);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace busqueda_proveedores
