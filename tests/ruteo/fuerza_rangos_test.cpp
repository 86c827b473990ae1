// The commission ranges of sellers and collectors, the seller groups, the zones each seller covers and
// the salaries, driven with keys as a user would: the numbers the ranges take when they are written,
// under the person's row lock, the rows dropped without a message and the refused saves that leave the
// screen open with the rows as typed.

#include "fuerza_fixture.h"

#include "routesales/salesforce/comicobro.h"
#include "routesales/salesforce/comiventa.h"
#include "routesales/salesforce/grupvend.h"
#include "routesales/salesforce/maestrafuerza.h"
#include "routesales/salesforce/salariovend.h"
#include "routesales/salesforce/vendedores.h"
#include "routesales/salesforce/zonavend.h"

#include <QPointer>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace fuerza_rangos_test {

class RangosTest : public FuerzaTest {
protected:
    // One screen of ranges of one person: how it is opened and what it writes.
    struct Pantalla {
        const char *clase;
        const char *tabla;
        const char *persona;     // the person's column
        const char *numero;      // the range number's column
        const char *columnas[3]; // the columns typed
        QString *entrega;        // the hand-off field
        const char *titulo;
        QSize tamano;
    };
    QList<Pantalla> pantallas()
    {
        return {{"Tfcomiventa", "COMISIONES", "VEND_COD", "COMI_ID", {"COMI_INICIAL", "COMI_FINAL", "COMI_PORC"},
                 &ter.vendedor_seleccionado, "Comisiones ventas", QSize(350, 188)},
                {"Tfcomicobro", "COMISION_COBRO", "COBR_COD", "CMCB_ITEM", {"CMCB_DIASINI", "CMCB_DIASFIN", "CMCB_PORC"},
                 &ter.cobrador_seleccionado, "Comisiones cobros", QSize(307, 188)},
                {"Tfsalariovend", "VENDEDOR_COMISION_SALARIO", "VEND_COD", "VCSA_ITEM",
                 {"VCSA_DESDE", "VCSA_HASTA", "VCSA_SALARIO"}, &ter.vendedor_seleccionado, "Salarios vendedores", QSize(510, 213)}};
    }
    static ui::DataGrid *rejilla(QWidget *w) { return w->findChild<ui::DataGrid *>(); }
    // The numbers of the person's ranges, in order.
    QList<int> numeros(const Pantalla &p, int persona)
    {
        QList<int> n;
        for (const db::Row &r : admin.select(QStringLiteral("select %1 from %2 where %3 = ? order by 1")
                                                 .arg(QLatin1String(p.numero), QLatin1String(p.tabla), QLatin1String(p.persona)),
                                             {persona}))
            n << r.value(0).toInt();
        return n;
    }
    // A row added and typed in the screen's grid.
    void agregue(QWidget *w, const Pantalla &p, const QStringList &valores)
    {
        ui::DataGrid *g = rejilla(w);
        const int fila = fila_nueva(g);
        for (int i = 0; i < valores.size(); ++i)
            escriba(g, fila, QString::fromLatin1(p.columnas[i]), valores[i]);
    }
};

// A person without ranges starts at 1; ranges numbered 1, 2, 5 give 6 to the next, and the number
// is given when the row is written ("#" stays empty until then). Each new row gets the person's code.
TEST_F(RangosTest, TheNextRangeTakesTheNumberAfterTheHighest)
{
    // Seller 4 and collector 2 have no ranges in the demo.
    exec(QStringLiteral("delete from VENDEDOR_COMISION_SALARIO where VEND_COD = 4"));
    for (const Pantalla &p : pantallas()) {
        const int persona = QLatin1String(p.persona) == QLatin1String("COBR_COD") ? 2 : 4;
        const QString tabla = QString::fromLatin1(p.tabla);
        // Without ranges: 1 and 2 for two rows.
        *p.entrega = QString::number(persona);
        QPointer<QWidget> w = abra<QWidget>(p.clase);
        ASSERT_TRUE(w) << p.clase;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(p.titulo)) << p.clase;
        EXPECT_EQ(w->size(), p.tamano) << p.clase;
        agregue(w, p, {"0", "100", "1"});
        agregue(w, p, {"101", "200", "2"});
        ui::DataGrid *g = rejilla(w);
        EXPECT_TRUE(g->dataSet()->value(QString::fromLatin1(p.numero)).isNull()) << p.clase;
        tecla(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(errors().isEmpty()) << p.clase << errors().join(u'\n').toStdString();
        EXPECT_EQ(numeros(p, persona), (QList<int>{1, 2})) << p.clase;
        EXPECT_TRUE(!w || !w->isVisible()) << p.clase;
        // 1, 2, 5: the next is 6.
        exec(QStringLiteral("update %1 set %2 = 5 where %3 = ? and %2 = 2").arg(tabla, QLatin1String(p.numero), QLatin1String(p.persona)),
             {persona});
        w = abra<QWidget>(p.clase);
        ASSERT_TRUE(w) << p.clase;
        EXPECT_EQ(rejilla(w)->dataSet()->recordCount(), 2) << p.clase;
        agregue(w, p, {"201", "300", "3"});
        tecla(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(numeros(p, persona), (QList<int>{1, 5, 6})) << p.clase;
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from %1 where %2 = ?").arg(tabla, QLatin1String(p.persona)), {persona}), 3)
            << p.clase;
        // The hand-off field is read, not cleared.
        EXPECT_EQ(*p.entrega, QString::number(persona)) << p.clase;
        borre_pantallas_abiertas();
    }
}

// Two users adding ranges to one person at once: each screen opened before the other saved, each row
// is numbered when it is written, so both are kept (a number read at opening would give both the same).
TEST_F(RangosTest, TwoScreensOpenOnOnePersonBothKeepTheirRanges)
{
    for (const Pantalla &p : pantallas()) {
        const int persona = 1;
        *p.entrega = QString::number(persona);
        const QList<int> antes = numeros(p, persona);
        const int mayor = antes.isEmpty() ? 0 : antes.last();
        QPointer<QWidget> primera = abra<QWidget>(p.clase);
        QPointer<QWidget> segunda = abra<QWidget>(p.clase);
        ASSERT_TRUE(primera && segunda) << p.clase;
        for (QWidget *w : {primera.data(), segunda.data()}) {
            ASSERT_TRUE(activate(w));
            agregue(w, p, {"1", "2", "3"});
        }
        for (QWidget *w : {primera.data(), segunda.data()}) {
            ASSERT_TRUE(activate(w));
            rejilla(w)->setFocus();
            tecla(Qt::Key_F2);
            QApplication::processEvents();
        }
        EXPECT_TRUE(errors().isEmpty()) << p.clase << errors().join(u'\n').toStdString();
        EXPECT_EQ(numeros(p, persona), (antes + QList<int>{mayor + 1, mayor + 2})) << p.clase;
        borre_pantallas_abiertas();
    }
}

// The numbering holds the person's row: another user's change of the seller waits until the save
// that numbers the seller's ranges ends.
TEST_F(RangosTest, NumberingTakesThePersonsRowLock)
{
    ter.vendedor_seleccionado = QStringLiteral("2");
    auto *w = abra<Tfcomiventa>("Tfcomiventa");
    ASSERT_NE(w, nullptr);
    agregue(w, pantallas().first(), {"1", "2", "3"});
    std::atomic<bool> terminada{false};
    {
        db::Transaction tr(dm.Velquor);
        fuerza::numere_nuevas(*w->CComiventa, tr, {"VENDEDORES", "VEND_COD", "COMISIONES", "VEND_COD", "COMI_ID"}, 2);
        db::ClientDataSet *c = w->CComiventa;
        EXPECT_EQ(c->rowValue(c->recordCount() - 1, c->fieldIndex(QStringLiteral("COMI_ID"))).toInt(), 3);
        std::thread otro([&] {
            admin.execute(QStringLiteral("update VENDEDORES set VEND_TELEFONOS = '300 000 0000' where VEND_COD = 2"));
            terminada = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        EXPECT_FALSE(terminada.load());
        tr.rollback();
        otro.join();
    }
    EXPECT_TRUE(terminada.load());
    EXPECT_EQ(value(QStringLiteral("select VEND_TELEFONOS from VENDEDORES where VEND_COD = 2")).toString(),
              QStringLiteral("300 000 0000"));
}

// A refused save leaves the ranges, groups, zones and salaries open with the rows as typed; F2 again,
// once the cause is gone, writes them and closes.
TEST_F(RangosTest, ARefusedSaveKeepsTheScreenOpenWithItsRows)
{
    // The database refuses a percentage, a salary or a group name past what the company allows.
    exec(QStringLiteral("alter table COMISIONES add constraint CK_PRUEBA_COMI check (COMI_PORC <= 50)"));
    exec(QStringLiteral("alter table COMISION_COBRO add constraint CK_PRUEBA_CMCB check (CMCB_PORC <= 50)"));
    exec(QStringLiteral("alter table VENDEDOR_COMISION_SALARIO add constraint CK_PRUEBA_VCSA check (VCSA_SALARIO <= 50)"));
    for (const Pantalla &p : pantallas()) {
        dialogs.clear();
        *p.entrega = QStringLiteral("1");
        const QList<int> antes = numeros(p, 1);
        QPointer<QWidget> w = abra<QWidget>(p.clase);
        ASSERT_TRUE(w) << p.clase;
        agregue(w, p, {"1", "2", "3"});
        agregue(w, p, {"4", "5", "90"});
        tecla(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_FALSE(errors().isEmpty()) << p.clase;
        ASSERT_TRUE(w && w->isVisible()) << p.clase;
        EXPECT_EQ(numeros(p, 1), antes) << p.clase;
        ui::DataGrid *g = rejilla(w);
        EXPECT_EQ(g->dataSet()->changeCount(), 2) << p.clase;
        // The percentage put right, the two rows are written.
        dialogs.clear();
        const int fila = ubique(g, QString::fromLatin1(p.columnas[2]), QStringLiteral("90"));
        escriba(g, fila, QString::fromLatin1(p.columnas[2]), QStringLiteral("9"));
        tecla(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(errors().isEmpty()) << p.clase << errors().join(u'\n').toStdString();
        EXPECT_EQ(numeros(p, 1).size(), antes.size() + 2) << p.clase;
        EXPECT_TRUE(!w || !w->isVisible()) << p.clase;
        borre_pantallas_abiertas();
    }
}

// A row added with nothing typed is dropped without a message; so is a group typed without code.
TEST_F(RangosTest, RowsWithNothingToKeepAreDroppedWithoutMessage)
{
    for (const Pantalla &p : pantallas()) {
        dialogs.clear();
        *p.entrega = QStringLiteral("1");
        const QList<int> antes = numeros(p, 1);
        QPointer<QWidget> w = abra<QWidget>(p.clase);
        ASSERT_TRUE(w) << p.clase;
        ui::DataGrid *g = rejilla(w);
        const int filas = g->dataSet()->recordCount();
        fila_nueva(g);
        if (filas > 0) {
            QTest::keyClick(g, Qt::Key_Up);
            QApplication::processEvents();
            EXPECT_EQ(g->dataSet()->recordCount(), filas) << p.clase;
        }
        tecla(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(infos().isEmpty() && errors().isEmpty()) << p.clase;
        EXPECT_EQ(numeros(p, 1), antes) << p.clase;
        borre_pantallas_abiertas();
    }
    dialogs.clear();
    auto *grupos = abra<Tfgrupvend>("Tfgrupvend");
    ASSERT_NE(grupos, nullptr);
    EXPECT_EQ(grupos->windowTitle(), QStringLiteral("Grupos vendedores"));
    EXPECT_EQ(grupos->size(), QSize(510, 213));
    const int antes = cuenta(QStringLiteral("select count(*) from GRUPO_VENDEDOR"));
    int fila = fila_nueva(grupos->DgGrupvend);
    escriba(grupos->DgGrupvend, fila, QStringLiteral("GRVE_NOM"), QStringLiteral("SIN CODIGO"));
    QTest::keyClick(grupos->DgGrupvend, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(grupos->CGrupvend->recordCount(), antes);
    fila = fila_nueva(grupos->DgGrupvend);
    escriba(grupos->DgGrupvend, fila, QStringLiteral("GRVR_COD"), QStringLiteral("3"));
    escriba(grupos->DgGrupvend, fila, QStringLiteral("GRVE_NOM"), QStringLiteral("INSTITUCIONAL"));
    escriba(grupos->DgGrupvend, fila, QStringLiteral("GRVE_GRUPO"), QStringLiteral("CLINICAS"));
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(infos().isEmpty() && errors().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from GRUPO_VENDEDOR")), antes + 1);
    EXPECT_EQ(value(QStringLiteral("select GRVE_GRUPO from GRUPO_VENDEDOR where GRVR_COD = 3")).toString(), QStringLiteral("CLINICAS"));
}

// The zones screen shows the rows of the seller current in the sellers master; a new row takes that
// seller's code, its district chosen by name and one zone of that district (only its zones are
// offered; changing the district empties the zone). "F5: Salarios" opens the same seller's salaries.
TEST_F(RangosTest, ZonesEditTheSellerCurrentInTheSellersMaster)
{
    auto *v = abra<Tfvendedores>("Tfvendedores");
    ASSERT_NE(v, nullptr);
    ubique(v->DgVendedores, QStringLiteral("VEND_COD"), QStringLiteral("3"));
    QTest::mouseClick(v->BtZonas, Qt::LeftButton);
    QApplication::processEvents();
    auto *z = qobject_cast<Tfzonavend *>(visible("Tfzonavend"));
    ASSERT_NE(z, nullptr);
    ASSERT_TRUE(activate(z));
    EXPECT_EQ(z->windowTitle(), QStringLiteral("Zonas vendedores"));
    EXPECT_EQ(z->vendedor(), 3);
    EXPECT_EQ(z->CZonavend->recordCount(), 2);
    auto celda = [&](int fila, const char *campo) {
        return z->DgZonavend->displayText(z->CZonavend->index(fila, z->CZonavend->columnOfField(QString::fromLatin1(campo))));
    };
    EXPECT_EQ(celda(0, "ZONA_ID"), QStringLiteral("SUR DEL VALLE DE ABURRA"));
    EXPECT_EQ(celda(0, "SUBZONA"), QStringLiteral("ITAGUI"));
    EXPECT_EQ(celda(1, "SUBZONA"), QStringLiteral("ENVIGADO - SABANETA"));

    const int fila = fila_nueva(z->DgZonavend);
    elija(z->DgZonavend, fila, QStringLiteral("ZONA_ID"), QStringLiteral("MEDELLIN"));
    QStringList zonas = ofrecidos(z->DgZonavend, fila, QStringLiteral("SUBZONA"));
    zonas.removeAll(QString());
    EXPECT_EQ(zonas, (QStringList{"CENTRO", "LAURELES - ESTADIO", "POBLADO"}));
    elija(z->DgZonavend, fila, QStringLiteral("SUBZONA"), QStringLiteral("POBLADO"));
    auto subzona = [&] { return z->CZonavend->rowValue(fila, z->CZonavend->fieldIndex(QStringLiteral("SUBZ_COD"))); };
    EXPECT_EQ(subzona().toString(), QStringLiteral("03"));
    // Another district empties the zone; its own are offered.
    elija(z->DgZonavend, fila, QStringLiteral("ZONA_ID"), QStringLiteral("NACIONAL"));
    EXPECT_TRUE(subzona().isNull());
    zonas = ofrecidos(z->DgZonavend, fila, QStringLiteral("SUBZONA"));
    zonas.removeAll(QString());
    EXPECT_EQ(zonas, QStringList{QStringLiteral("OTRAS CIUDADES")});
    elija(z->DgZonavend, fila, QStringLiteral("SUBZONA"), QStringLiteral("OTRAS CIUDADES"));
    // A row without district is dropped without a message.
    fila_nueva(z->DgZonavend);
    QTest::keyClick(z->DgZonavend, Qt::Key_Up);
    QApplication::processEvents();

    // The salaries of the same seller, from the zones screen.
    QTest::mouseClick(z->BtSalarios, Qt::LeftButton);
    QApplication::processEvents();
    auto *s = qobject_cast<Tfsalariovend *>(visible("Tfsalariovend"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->vendedor(), 3);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Salarios vendedores"));
    EXPECT_EQ(s->CSalariovend->recordCount(), 1);
    s->close();

    ASSERT_TRUE(activate(z));
    z->DgZonavend->setFocus();
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(infos().isEmpty() && errors().isEmpty()) << errors().join(u'\n').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VENDEDORES_ZONAS where VEND_COD = 3")), 3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from VENDEDORES_ZONAS where VEND_COD = 3 and ZONA_ID = 'NAL' and SUBZ_COD = '01'")),
              1);
    // F5 is not bound on the zones screen.
    EXPECT_FALSE(z->isVisible());
}

}  // namespace fuerza_rangos_test
