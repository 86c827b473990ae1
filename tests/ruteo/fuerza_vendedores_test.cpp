// The sellers and collectors masters driven with keys as a user would: the rows dropped without a
// message, the buttons that save before opening a seller's screen and those that do not, the buttons
// of screens that are not part of the program, the collectors that cannot be saved while the codes of
// sellers and collectors are one, and the rights they ask.

#include "fuerza_fixture.h"

#include "routesales/salesforce/cobrador.h"
#include "routesales/salesforce/comicobro.h"
#include "routesales/salesforce/comiventa.h"
#include "routesales/salesforce/vendedores.h"
#include "support/sustitutas.h"

#include <QApplication>
#include <QPointer>
#include <QSet>

namespace fuerza_vendedores_test {

class VendedoresTest : public FuerzaTest {};

TEST_F(VendedoresTest, OpensWithEverySellerAndItsColumns)
{
    auto *v = abra<Tfvendedores>("Tfvendedores");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Vendedores"));
    EXPECT_EQ(v->size(), QSize(815, 276));
    v->CVendedores->fetchAll();
    EXPECT_EQ(v->CVendedores->recordCount(), cuenta(QStringLiteral("select count(*) from VENDEDORES")));
    QStringList titulos;
    for (int c = 0; c < v->DgVendedores->model()->columnCount(); ++c)
        titulos << v->DgVendedores->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Cód.", "Nombre", "Identificación", "Dirección", "Teléfonos", "Email", "Pt.Vta",
                                    "Agencia", "Grupo", "Contado", "%Ahorro", "Ah.Mínimo", "Subsidio", "Activo"}));
    // Names shown for the codes of the point of sale, branch and group.
    const int fila = ubique(v->DgVendedores, QStringLiteral("VEND_COD"), QStringLiteral("3"));
    auto celda = [&](const char *campo) {
        return v->DgVendedores->displayText(v->CVendedores->index(fila, v->CVendedores->columnOfField(QString::fromLatin1(campo))));
    };
    EXPECT_EQ(celda("PTVT_ID"), QStringLiteral("CAJA ITAGUI"));
    EXPECT_EQ(celda("SUCU_ID"), QStringLiteral("SUCURSAL ITAGUI"));
    EXPECT_EQ(celda("VEND_GRUPO"), QStringLiteral("RUTA"));
    EXPECT_EQ(v->DgVendedores->exportName(), QStringLiteral("Vendedores"));
}

// The buttons whose captions name keys the screen does not answer ("F9: Puntos", "F7:Grupos",
// "F4:Zonas", "F11:Metas") are reached from the grid with Shift+Tab; the keyed ones keep off the focus.
TEST_F(VendedoresTest, TheButtonsWithoutAKeyAreReachedWithShiftTab)
{
    auto *v = abra<Tfvendedores>("Tfvendedores");
    ASSERT_NE(v, nullptr);
    v->DgVendedores->setFocus();
    v->DgVendedores->setCurrentIndex(v->CVendedores->index(0, v->DgVendedores->columnOf(QStringLiteral("VEND_COD"))));
    QSet<QWidget *> alcanzados;
    for (int i = 0; i < 8; ++i) {
        tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        alcanzados.insert(QApplication::focusWidget());
    }
    // (A button whose screen is not part of the program here is disabled, and no key reaches it.)
    int habilitados = 0;
    for (QPushButton *b : {v->BtPuntos, v->BtGrupos, v->BtZonas, v->BtMetas})
        if (b->isEnabled()) {
            ++habilitados;
            EXPECT_TRUE(alcanzados.contains(b)) << b->text().toStdString();
        }
    EXPECT_GE(habilitados, 2);
    for (QPushButton *b : {v->BtComisiones, v->BtPresupuesto, v->BtMuestras})
        EXPECT_FALSE(alcanzados.contains(b)) << b->text().toStdString();
}

// A new seller is active and not cash; typed with code and name it is saved with F2, which closes.
TEST_F(VendedoresTest, ANewSellerIsActiveAndNotCashAndF2SavesAndCloses)
{
    auto *v = abra<Tfvendedores>("Tfvendedores");
    ASSERT_NE(v, nullptr);
    QPointer<QWidget> vivo = v;
    const int fila = fila_nueva(v->DgVendedores);
    escriba(v->DgVendedores, fila, QStringLiteral("VEND_COD"), QStringLiteral("40"));
    escriba(v->DgVendedores, fila, QStringLiteral("VEND_NOMBRE"), QStringLiteral("CAMILO ANDRES POSADA"));
    escriba(v->DgVendedores, fila, QStringLiteral("VEND_AHORRO"), QStringLiteral("1.2345"));
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    const db::Row r = admin.selectOne(QStringLiteral("select VEND_NOMBRE, VEND_ESTADO, VEND_CONTADO, VEND_AHORRO from VENDEDORES "
                                                     "where VEND_COD = 40"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.text(0), QStringLiteral("CAMILO ANDRES POSADA"));
    EXPECT_EQ(r.text(1), QStringLiteral("A"));
    EXPECT_EQ(r.text(2), QStringLiteral("N"));
    EXPECT_EQ(r.value(3).value<db::Decimal>(), dec("1.2345"));
    EXPECT_TRUE(!vivo || !vivo->isVisible());
}

// A row left without code or without name goes when it is left, without a word; the others are saved.
TEST_F(VendedoresTest, ARowWithoutCodeOrNameIsDroppedWithoutMessage)
{
    const struct {
        const char *codigo;
        const char *nombre;
    } casos[] = {{"41", ""}, {"", "SIN CODIGO"}};
    for (const auto &c : casos) {
        dialogs.clear();
        auto *v = abra<Tfvendedores>("Tfvendedores");
        ASSERT_NE(v, nullptr);
        const int antes = cuenta(QStringLiteral("select count(*) from VENDEDORES"));
        const int filas = v->CVendedores->recordCount();
        const int fila = fila_nueva(v->DgVendedores);
        if (*c.codigo)
            escriba(v->DgVendedores, fila, QStringLiteral("VEND_COD"), QString::fromLatin1(c.codigo));
        if (*c.nombre)
            escriba(v->DgVendedores, fila, QStringLiteral("VEND_NOMBRE"), QString::fromLatin1(c.nombre));
        // The row is left for the one above.
        QTest::keyClick(v->DgVendedores, Qt::Key_Up);
        QApplication::processEvents();
        EXPECT_EQ(v->CVendedores->recordCount(), filas) << c.codigo;
        tecla(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(infos().isEmpty() && errors().isEmpty() && warnings().isEmpty()) << c.codigo;
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VENDEDORES")), antes) << c.codigo;
        borre_pantallas_abiertas();
    }
}

// "F5:Comisiones" saves first: with a refused save (a code that exists) the error is told, nothing
// opens and the rows stay as typed; once saved it hands the current seller over and opens its ranges.
TEST_F(VendedoresTest, CommissionsSavesFirstAndOpensNothingWhenTheSaveFails)
{
    auto *v = abra<Tfvendedores>("Tfvendedores");
    ASSERT_NE(v, nullptr);
    ter.vendedor_seleccionado.clear();
    const int fila = fila_nueva(v->DgVendedores);
    escriba(v->DgVendedores, fila, QStringLiteral("VEND_COD"), QStringLiteral("2"));
    escriba(v->DgVendedores, fila, QStringLiteral("VEND_NOMBRE"), QStringLiteral("REPETIDO"));
    tecla(Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_EQ(visible("Tfcomiventa"), nullptr);
    EXPECT_TRUE(ter.vendedor_seleccionado.isEmpty());
    EXPECT_TRUE(v->isVisible());
    EXPECT_GT(v->CVendedores->changeCount(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VENDEDORES where VEND_NOMBRE = 'REPETIDO'")), 0);

    // The code put right, F5 saves and opens the ranges of the current seller.
    dialogs.clear();
    escriba(v->DgVendedores, v->CVendedores->currentRow(), QStringLiteral("VEND_COD"), QStringLiteral("42"));
    tecla(Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VENDEDORES where VEND_COD = 42 and VEND_NOMBRE = 'REPETIDO'")), 1);
    EXPECT_EQ(ter.vendedor_seleccionado, QStringLiteral("42"));
    auto *rangos = qobject_cast<Tfcomiventa *>(visible("Tfcomiventa"));
    ASSERT_NE(rangos, nullptr);
    EXPECT_EQ(rangos->vendedor(), 42);
    EXPECT_TRUE(v->isVisible());
}

// "F11:Metas" and "F4:Zonas" hand the current seller over without saving what is pending; the buttons
// of screens that are not part of the program are disabled until they are.
TEST_F(VendedoresTest, GoalsOpenWithChangesPendingOnceTheirScreenIsPartOfTheProgram)
{
    auto *v = abra<Tfvendedores>("Tfvendedores");
    ASSERT_NE(v, nullptr);
    for (QPushButton *b : {v->BtMetas, v->BtPresupuesto, v->BtMuestras, v->BtPuntos})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    for (QPushButton *b : {v->BtComisiones, v->BtGrupos, v->BtZonas, v->BtGrabar, v->BtCancelar})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    // The key of a disabled button does nothing (no save either).
    const int fila = ubique(v->DgVendedores, QStringLiteral("VEND_COD"), QStringLiteral("3"));
    escriba(v->DgVendedores, fila, QStringLiteral("VEND_NOMBRE"), QStringLiteral("ANDRES FELIPE RUIZ GOMEZ"));
    for (Qt::Key k : {Qt::Key_F8, Qt::Key_F6})
        tecla(k);
    QApplication::processEvents();
    EXPECT_EQ(value(QStringLiteral("select VEND_NOMBRE from VENDEDORES where VEND_COD = 3")).toString(),
              QStringLiteral("ANDRES FELIPE RUIZ"));

    PantallasSustitutas sustitutas;
    QStringList abiertas;
    sustitutas.registre(QStringLiteral("Tfmetasventas"), [&](const QString &c) { abiertas << c + u':' + ter.vendedor_seleccionado; });
    EXPECT_TRUE(v->BtMetas->isEnabled());
    // F11 is not bound: the button acts on a click.
    tecla(Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_TRUE(abiertas.isEmpty());
    QTest::mouseClick(v->BtMetas, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("Tfmetasventas:3")});
    EXPECT_GT(v->CVendedores->changeCount(), 0);
    EXPECT_EQ(value(QStringLiteral("select VEND_NOMBRE from VENDEDORES where VEND_COD = 3")).toString(),
              QStringLiteral("ANDRES FELIPE RUIZ"));
    EXPECT_TRUE(v->isVisible());

    // The budget saves first and opens its screen; the samples open without saving.
    sustitutas.registre(QStringLiteral("Tfnvopresup"), [&](const QString &c) { abiertas << c; });
    sustitutas.registre(QStringLiteral("Tfentregamues"), [&](const QString &c) { abiertas << c; });
    ASSERT_TRUE(activate(v));
    v->DgVendedores->setFocus();
    tecla(Qt::Key_F8);
    QApplication::processEvents();
    EXPECT_EQ(abiertas.value(1), QStringLiteral("Tfnvopresup"));
    ASSERT_TRUE(activate(v));
    v->DgVendedores->setFocus();
    EXPECT_EQ(value(QStringLiteral("select VEND_NOMBRE from VENDEDORES where VEND_COD = 3")).toString(),
              QStringLiteral("ANDRES FELIPE RUIZ GOMEZ"));
    tecla(Qt::Key_F6);
    QApplication::processEvents();
    EXPECT_EQ(abiertas.value(2), QStringLiteral("Tfentregamues"));
    sustitutas.quite();
    EXPECT_FALSE(v->BtMetas->isEnabled());
}

// The points of sale offered are those of the user's branch and of branch 0; a group added in the
// groups screen is offered when the user comes back.
TEST_F(VendedoresTest, PointsOfSaleOfTheUsersBranchAndNewGroupsAreOffered)
{
    exec(QStringLiteral("update or insert into PUNTO_VENTA (PTVT_ID, PTVT_NOM, SUCU_ID, PTVT_ACTIVO) values (9, 'CAJA GENERAL', 0, 'S') "
                        "matching (PTVT_ID)"));
    dm.agencia_usuario = 2;
    auto *v = abra<Tfvendedores>("Tfvendedores");
    ASSERT_NE(v, nullptr);
    // A seller without point of sale: the list offers what the user may choose.
    const int fila = ubique(v->DgVendedores, QStringLiteral("VEND_COD"), QStringLiteral("4"));
    QStringList puntos = ofrecidos(v->DgVendedores, fila, QStringLiteral("PTVT_ID"));
    puntos.removeAll(QString());
    EXPECT_EQ(puntos, (QStringList{"CAJA GENERAL", "CAJA ITAGUI"}));
    // A row keeps showing its point of sale of another branch.
    const int otra = ubique(v->DgVendedores, QStringLiteral("VEND_COD"), QStringLiteral("1"));
    EXPECT_EQ(v->DgVendedores->displayText(v->CVendedores->index(otra, v->CVendedores->columnOfField(QStringLiteral("PTVT_ID")))),
              QStringLiteral("CAJA PRINCIPAL MEDELLIN"));
    exec(QStringLiteral("insert into GRUPO_VENDEDOR (GRVR_COD, GRVE_NOM) values (7, 'INSTITUCIONAL')"));
    QTest::mouseClick(v->BtGrupos, Qt::LeftButton);
    QApplication::processEvents();
    QWidget *grupos = visible("Tfgrupvend");
    ASSERT_NE(grupos, nullptr);
    grupos->close();
    ASSERT_TRUE(activate(v));
    EXPECT_TRUE(ofrecidos(v->DgVendedores, ubique(v->DgVendedores, QStringLiteral("VEND_COD"), QStringLiteral("4")),
                          QStringLiteral("VEND_GRUPO")).contains(QStringLiteral("INSTITUCIONAL")));
}

// The sellers ask FACTURACION 70 and the collectors CARTERA 61 when they open; refused, the message
// and the screen closes.
TEST_F(VendedoresTest, EachMasterAsksItsRightWhenItOpens)
{
    const struct {
        const char *clase;
        const char *modulo;
        int opcion;
    } casos[] = {{"Tfvendedores", "FACTURACION", 70}, {"Tfcobrador", "CARTERA", 61}};
    for (const auto &c : casos) {
        usuario_con({});
        dialogs.clear();
        QPointer<QWidget> w = abra_pantalla(QString::fromLatin1(c.clase));
        ASSERT_TRUE(w) << c.clase;
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")})
            << c.clase;
        EXPECT_TRUE(!w || !w->isVisible()) << c.clase;
        usuario_con({{QString::fromLatin1(c.modulo), c.opcion}});
        dialogs.clear();
        w = abra_pantalla(QString::fromLatin1(c.clase));
        ASSERT_TRUE(w) << c.clase;
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(infos().isEmpty()) << c.clase;
        EXPECT_TRUE(w && w->isVisible()) << c.clase;
        borre_pantallas_abiertas();
    }
}

class CobradoresTest : public FuerzaTest {};

// With the codes of sellers and collectors unified the collectors are browsed and their ranges opened,
// but nothing of them is saved; without it F2 saves.
TEST_F(CobradoresTest, UnifiedCodesLeaveCollectorsUnsaved)
{
    const struct {
        const char *unificar;
        bool guarda;
    } casos[] = {{"SI", false}, {"NO", true}};
    for (const auto &c : casos) {
        setConfig("CARTERA", "COMISIONES", "UNIFICAR CODIGOS DE VENDEDORES Y COBRADORES", QString::fromLatin1(c.unificar));
        exec(QStringLiteral("update COBRADORES set COBR_NOM = 'CARLOS ALBERTO MEJIA' where COBR_COD = 1"));
        dialogs.clear();
        auto *w = abra<Tfcobrador>("Tfcobrador");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cobradores"));
        EXPECT_EQ(w->size(), QSize(575, 276));
        EXPECT_EQ(w->BtGrabar->isEnabled(), c.guarda) << c.unificar;
        const int fila = ubique(w->DgCobradores, QStringLiteral("COBR_COD"), QStringLiteral("1"));
        escriba(w->DgCobradores, fila, QStringLiteral("COBR_NOM"), QStringLiteral("CARLOS A. MEJIA"));
        tecla(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(value(QStringLiteral("select COBR_NOM from COBRADORES where COBR_COD = 1")).toString(),
                  c.guarda ? QStringLiteral("CARLOS A. MEJIA") : QStringLiteral("CARLOS ALBERTO MEJIA"))
            << c.unificar;
        EXPECT_EQ(w->isVisible(), !c.guarda) << c.unificar;
        if (!c.guarda) {
            // The ranges still open, for the current collector, and the change is not saved by them.
            ter.cobrador_seleccionado.clear();
            tecla(Qt::Key_F8);
            QApplication::processEvents();
            auto *rangos = qobject_cast<Tfcomicobro *>(visible("Tfcomicobro"));
            ASSERT_NE(rangos, nullptr);
            EXPECT_EQ(rangos->cobrador(), 1);
            EXPECT_EQ(ter.cobrador_seleccionado, QStringLiteral("1"));
            EXPECT_EQ(value(QStringLiteral("select COBR_NOM from COBRADORES where COBR_COD = 1")).toString(),
                      QStringLiteral("CARLOS ALBERTO MEJIA"));
        }
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
        borre_pantallas_abiertas();
    }
}

// A new collector gets state "S"; one without name is dropped without a message.
TEST_F(CobradoresTest, ANewCollectorIsActiveAndOneWithoutNameIsDropped)
{
    auto *w = abra<Tfcobrador>("Tfcobrador");
    ASSERT_NE(w, nullptr);
    int fila = fila_nueva(w->DgCobradores);
    escriba(w->DgCobradores, fila, QStringLiteral("COBR_COD"), QStringLiteral("8"));
    escriba(w->DgCobradores, fila, QStringLiteral("COBR_NOM"), QStringLiteral("GLORIA RESTREPO"));
    fila = fila_nueva(w->DgCobradores);
    escriba(w->DgCobradores, fila, QStringLiteral("COBR_COD"), QStringLiteral("9"));
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(infos().isEmpty() && errors().isEmpty());
    EXPECT_EQ(value(QStringLiteral("select COBR_ESTADO from COBRADORES where COBR_COD = 8")).toString(), QStringLiteral("S"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COBRADORES where COBR_COD = 9")), 0);
}

}  // namespace fuerza_vendedores_test
