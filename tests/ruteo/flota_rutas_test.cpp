// The delivery routes driven with keys as a user would: the save that keeps what the database takes,
// a new row without code, the pick of a route, the vehicle picked with a double click.

#include "flota_fixture.h"

#include "routesales/fleet/rutas.h"
#include "routesales/fleet/vehiculos.h"
#include "parties/pantallas_cli.h"
#include "shell/apertura.h"

#include <QComboBox>
#include <QPushButton>

namespace flota_rutas {

class RutasTest : public FlotaTest {
protected:
    Tfrutas *rutas()
    {
        auto *w = abra<Tfrutas>();
        espere();
        return w;
    }
    QString nombre(int ruta)
    {
        return value(QStringLiteral("select RUTA_NOM from RUTAS_ENTREGA where RUTA_ID = ?"), {ruta}).toString();
    }
};

TEST_F(RutasTest, TheRoutesShowInCodeOrderWithTheirVehicle)
{
    Tfrutas *w = rutas();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Definición de rutas"));
    EXPECT_EQ(w->size(), QSize(335, 350));
    EXPECT_EQ(titulos(w->DgRutas), (QStringList{"Cód.", "Nombre", "Vehículo"}));
    EXPECT_EQ(columna(w->DgRutas, "RUTA_ID"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(columna(w->DgRutas, "VEHI_COD"), (QStringList{"TKV123", "TKV456", "SXL789"}));
    EXPECT_EQ(w->BtSelecciona->focusPolicy(), Qt::NoFocus);
}

// Two rows changed, one taking the code of another: the good one is stored, the error shown, the screen
// stays with the refused row.
TEST_F(RutasTest, ARefusedRowDoesNotKeepTheOtherFromBeingStored)
{
    Tfrutas *w = rutas();
    escriba(w->DgRutas, 0, QStringLiteral("RUTA_NOM"), QStringLiteral("CENTRO - ESTADIO"));
    escriba(w->DgRutas, 2, QStringLiteral("RUTA_ID"), QStringLiteral("2"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty() && warnings().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(nombre(1), QStringLiteral("CENTRO - ESTADIO"));
    EXPECT_EQ(nombre(3), QStringLiteral("ITAGUI - SABANETA"));
    EXPECT_EQ(w->CRutas->recordCount(), 3);
    // Mended, it is stored and the screen closes.
    dialogs.clear();
    QPointer<QWidget> p = w;
    ASSERT_TRUE(ubique(w->DgRutas, "RUTA_NOM", QStringLiteral("ITAGUI - SABANETA")));
    escriba(w->DgRutas, w->CRutas->currentRow(), QStringLiteral("RUTA_ID"), QStringLiteral("7"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_TRUE(cerrada(p));
    EXPECT_EQ(nombre(7), QStringLiteral("ITAGUI - SABANETA"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RUTAS_ENTREGA where RUTA_ID = 3")), 0);
}

TEST_F(RutasTest, ANewRowWithoutCodeIsDropped)
{
    Tfrutas *w = rutas();
    w->DgRutas->setFocus();
    w->DgRutas->setCurrentIndex(w->DgRutas->model()->index(2, 1));
    tecla(Qt::Key_Down);
    EXPECT_EQ(w->CRutas->recordCount(), 4);
    escriba(w->DgRutas, 3, QStringLiteral("RUTA_NOM"), QStringLiteral("SIN CODIGO"));
    tecla(Qt::Key_Up);
    espere();
    EXPECT_EQ(w->CRutas->recordCount(), 3);
    EXPECT_TRUE(infos().isEmpty() && errors().isEmpty() && warnings().isEmpty());
    // A new row with its code is stored.
    w->DgRutas->setCurrentIndex(w->DgRutas->model()->index(2, 1));
    tecla(Qt::Key_Down);
    escriba(w->DgRutas, 3, QStringLiteral("RUTA_ID"), QStringLiteral("4"));
    escriba(w->DgRutas, 3, QStringLiteral("RUTA_NOM"), QStringLiteral("BELLO"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(nombre(4), QStringLiteral("BELLO"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RUTAS_ENTREGA")), 4);
}

TEST_F(RutasTest, SeleccionaHandsTheRouteBack)
{
    Tfrutas *w = rutas();
    QPointer<QWidget> p = w;
    ASSERT_TRUE(ubique(w->DgRutas, "RUTA_ID", QStringLiteral("2")));
    QTest::mouseClick(w->BtSelecciona, Qt::LeftButton);
    EXPECT_TRUE(cerrada(p));
    EXPECT_EQ(fact.ruta_seleccionada, QStringLiteral("2"));
}

// A double click opens the vehicle search as a picker; the plate picked becomes the current route's
// vehicle, stored with F2.
TEST_F(RutasTest, AVehiclePickedWithADoubleClickIsTheRoutesOnceSaved)
{
    Tfrutas *w = rutas();
    ASSERT_TRUE(ubique(w->DgRutas, "RUTA_ID", QStringLiteral("3")));
    const QPoint punto = w->DgRutas->visualRect(w->DgRutas->currentIndex()).center();
    QTest::mouseClick(w->DgRutas->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(w->DgRutas->viewport(), Qt::LeftButton, {}, punto);
    auto *v = qobject_cast<Tfvehiculos *>(abierta("Tfvehiculos"));
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(activate(v));
    EXPECT_FALSE(v->modo_consulta());
    ASSERT_TRUE(ubique(v->GrVehiculos, "VEHI_COD", QStringLiteral("TKV456")));
    tecla(Qt::Key_F10);
    ASSERT_TRUE(activate(w));
    espere();
    EXPECT_TRUE(ter.vehiculo_seleccionado.isEmpty());
    EXPECT_EQ(w->CRutas->text(QStringLiteral("VEHI_COD")).trimmed(), QStringLiteral("TKV456"));
    EXPECT_EQ(value(QStringLiteral("select VEHI_COD from RUTAS_ENTREGA where RUTA_ID = 3")).toString(), QStringLiteral("SXL789"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(value(QStringLiteral("select VEHI_COD from RUTAS_ENTREGA where RUTA_ID = 3")).toString(), QStringLiteral("TKV456"));
}

// The customer's card opens the routes as a picker: the route chosen there is the customer's once the
// card is active again.
TEST_F(RutasTest, TheRouteChosenFromTheCustomersCardBecomesItsRoute)
{
    registrar_pantallas_cli();
    ter.nit_consulta = QStringLiteral("860345678");
    QPointer<QWidget> ficha = abra_pantalla(QStringLiteral("Tfmodcliente"));
    ASSERT_TRUE(ficha);
    ASSERT_TRUE(activate(ficha));
    auto *lista = ficha->findChild<QComboBox *>(QStringLiteral("CbRuta"));
    auto *boton = ficha->findChild<QPushButton *>(QStringLiteral("BtRutas"));
    ASSERT_TRUE(lista && boton);
    ASSERT_TRUE(boton->isEnabled());
    QTest::mouseClick(boton, Qt::LeftButton);
    auto *w = qobject_cast<Tfrutas *>(abierta("Tfrutas"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(activate(w));
    espere();
    ASSERT_TRUE(ubique(w->DgRutas, "RUTA_ID", QStringLiteral("2")));
    QTest::mouseClick(w->BtSelecciona, Qt::LeftButton);
    ASSERT_TRUE(activate(ficha));
    espere();
    EXPECT_EQ(lista->currentData().toString(), QStringLiteral("2"));
    EXPECT_TRUE(fact.ruta_seleccionada.isEmpty()) << "the hand-off is taken";
}

// The customer forms open it by its class name.
TEST_F(RutasTest, TheCustomerFormsFindTheRoutesRegistered)
{
    QPointer<QWidget> w = abra_pantalla(QStringLiteral("Tfrutas"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(qobject_cast<Tfrutas *>(w.data()));
}

}  // namespace flota_rutas
