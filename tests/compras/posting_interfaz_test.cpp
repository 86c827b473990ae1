// The purchase interface a document posts with, as the purchasing data module chooses it over
// INTERFAZ_COMPRAS: none (said, nothing posted), one (taken without asking), several (the chooser: Esc
// posts nothing, Enter takes the current row), an interface of id 0 (refused with its message), the
// question asked only when choosing, and a prefix that is a value, never SQL. The review flag follows
// the interface's own rule.

#include "compras/posting_fixture.h"

#include "accounting/preginterfaz.h"
#include "platform/ui/datagrid.h"

#include <QTest>

namespace posting_compras {
namespace {

const QString kSinInterfaz = QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.");
const QString kInterfazCero = QStringLiteral("La interfaz contable para este documento es incorrecta (ID=0).");

class InterfazComprasTest : public ComprasContabilidadTest {
protected:
    // Another interface of the type and prefix, a copy of `base` under `id`.
    void copie_interfaz(int base, int id, const char *nombre)
    {
        exec(QStringLiteral("insert into INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PREF, INCO_CONFIRMAR, "
                            "INCO_CENTRO, INCO_INVENTARIO, INCO_PROVEEDOR, INCO_CTAPROVEEDOR, INCO_CTAIVA, INCO_CTACONSUMO, INCO_CTARTFTE, "
                            "INCO_CTARTIVA, INCO_CTARTICA, INCO_CTARTCREE, INCO_CTAPUENTE) select ?, TIDO_COD, PREF_PRE, ?, TICO_COD, "
                            "PRCO_PREF, INCO_CONFIRMAR, INCO_CENTRO, INCO_INVENTARIO, INCO_PROVEEDOR, INCO_CTAPROVEEDOR, INCO_CTAIVA, "
                            "INCO_CTACONSUMO, INCO_CTARTFTE, INCO_CTARTIVA, INCO_CTARTICA, INCO_CTARTCREE, INCO_CTAPUENTE "
                            "from INTERFAZ_COMPRAS where INCO_ID = ?"),
             {id, QString::fromLatin1(nombre), base});
    }
    int interfaz_de(int tipo, const QString &pref)
    {
        return value(QStringLiteral("select min(INCO_ID) from INTERFAZ_COMPRAS where TIDO_COD = ? and PREF_PRE = ?"), {tipo, pref}).toInt();
    }
};

TEST_F(InterfazComprasTest, EachKindsPrefixHasItsInterfaceInBothBooks)
{
    for (const int tipo : {21, 22, 24}) {
        SCOPED_TRACE(tipo);
        const int id = pendiente(tipo);
        ASSERT_GT(id, 0);
        const QString pref = prefijo(tipo, id);
        // One: taken without asking.
        VigiaInterfaz vigia([](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Escape); });
        EXPECT_EQ(cmp.abre_interfaz(tipo, pref, true), interfaz_de(tipo, pref));
        EXPECT_EQ(vigia.veces(), 0);
        EXPECT_TRUE(dialogs.calls().isEmpty()) << mensajes().toStdString();
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_COMPRAS_NIIF where INCO_ID = ?"), {interfaz_de(tipo, pref)}), 1);
        // Not choosing: 0 without a word, though there is one.
        EXPECT_EQ(cmp.abre_interfaz(tipo, pref, false), 0);
        EXPECT_TRUE(dialogs.calls().isEmpty());
        EXPECT_FALSE(cmp.CInterfaces->isActive());
    }
}

TEST_F(InterfazComprasTest, SeveralInterfacesAreChosenAndEscPostsNothing)
{
    ano_niif(2000);
    const int id = pendiente(21);
    ASSERT_GT(id, 0);
    const QString pref = prefijo(21, id);
    const int primera = interfaz_de(21, pref);
    copie_interfaz(primera, 800, "SEGUNDA INTERFAZ DE COMPRAS");
    struct Caso {
        const char *nombre;
        std::function<void(Tfpreginterfaz *)> teclas;
        int esperado;
    };
    const Caso casos[] = {
        {"Esc", [](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Escape); }, 0},
        {"Enter en la primera", [](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Return); }, primera},
        {"Abajo y F2",
         [](Tfpreginterfaz *d) {
             QTest::keyClick(d->GrInterfaces, Qt::Key_Down);
             QTest::keyClick(d->GrInterfaces, Qt::Key_F2);
         },
         800},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QStringList nombres;
        VigiaInterfaz vigia([&](Tfpreginterfaz *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Interfaz contable"));
            for (int r = 0; r < d->GrInterfaces->model()->rowCount(); ++r)
                nombres << d->GrInterfaces->model()->index(r, 1).data().toString().trimmed();
            c.teclas(d);
        });
        EXPECT_EQ(cmp.abre_interfaz(21, pref, true), c.esperado);
        EXPECT_EQ(vigia.veces(), 1);
        EXPECT_EQ(nombres.size(), 2);
        EXPECT_TRUE(nombres.contains(QStringLiteral("SEGUNDA INTERFAZ DE COMPRAS")));
    }
    // F11's road with the chooser cancelled: no posting, no voucher, no proposal, no message.
    dialogs.clear();
    {
        VigiaInterfaz vigia([](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Escape); });
        EXPECT_EQ(contabilice(21, id), 0);
        EXPECT_EQ(vigia.veces(), 1);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << mensajes().toStdString();
    EXPECT_EQ(comprobantes(21, id), 0);
    EXPECT_EQ(propuestas(21, id), 0);
    // The second one chosen: posted with it.
    {
        VigiaInterfaz vigia([](Tfpreginterfaz *d) {
            QTest::keyClick(d->GrInterfaces, Qt::Key_Down);
            QTest::keyClick(d->GrInterfaces, Qt::Key_Return);
        });
        EXPECT_GT(contabilice(21, id), 0) << mensajes().toStdString();
    }
    EXPECT_EQ(comprobantes(21, id), 1);
}

TEST_F(InterfazComprasTest, APrefixWithoutInterfaceOrWithOneOfIdZeroPostsNothing)
{
    ano_niif(2000);
    const int id = pendiente(22);
    ASSERT_GT(id, 0);
    const QString pref = prefijo(22, id);
    const int demo = interfaz_de(22, pref);
    // None: said, chosen or not; F11 stops there.
    exec(QStringLiteral("update INTERFAZ_COMPRAS set PREF_PRE = 'ZZZZ' where INCO_ID = ?"), {demo});
    EXPECT_EQ(cmp.abre_interfaz(22, pref, false), 0);
    EXPECT_EQ(cmp.abre_interfaz(22, pref, true), 0);
    EXPECT_EQ(warnings(), QStringList(2, kSinInterfaz));
    dialogs.clear();
    EXPECT_EQ(contabilice(22, id), 0);
    EXPECT_EQ(warnings(), QStringList{kSinInterfaz});
    EXPECT_EQ(comprobantes(22, id), 0);
    // The one interface of the prefix has id 0: refused, without asking.
    copie_interfaz(demo, 0, "INTERFAZ CERO");
    exec(QStringLiteral("update INTERFAZ_COMPRAS set PREF_PRE = ? where INCO_ID = 0"), {pref});
    dialogs.clear();
    VigiaInterfaz vigia([](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Escape); });
    EXPECT_EQ(contabilice(22, id), 0);
    EXPECT_EQ(vigia.veces(), 0);
    EXPECT_EQ(warnings(), QStringList{kInterfazCero});
    EXPECT_EQ(comprobantes(22, id), 0);
    EXPECT_EQ(propuestas(22, id), 0);
    // Beside a good one: the chooser, and the row of id 0 taken is refused the same way.
    exec(QStringLiteral("update INTERFAZ_COMPRAS set PREF_PRE = ? where INCO_ID = ?"), {pref, demo});
    dialogs.clear();
    {
        VigiaInterfaz elige_cero([](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Return); });
        EXPECT_EQ(cmp.abre_interfaz(22, pref, true), 0);
        EXPECT_EQ(elige_cero.veces(), 1);
    }
    EXPECT_EQ(warnings(), QStringList{kInterfazCero});
    // A prefix is a value, not SQL.
    dialogs.clear();
    EXPECT_EQ(cmp.abre_interfaz(22, QStringLiteral("' or ''='"), true), 0);
    EXPECT_EQ(warnings(), QStringList{kSinInterfaz});
}

// The interface's rule says whether the posting review is shown (the flag the consultation reads).
TEST_F(InterfazComprasTest, TheReviewIsAskedForByTheInterface)
{
    ano_niif(2000);
    for (const char *regla : {"S", "N"}) {
        SCOPED_TRACE(regla);
        const int id = pendiente(24);
        ASSERT_GT(id, 0);
        const int interfaz = interfaz_de(24, prefijo(24, id));
        exec(QStringLiteral("update INTERFAZ_COMPRAS set INCO_CONFIRMAR = ? where INCO_ID = ?"), {QString::fromLatin1(regla), interfaz});
        dm.mostrar_contabilizacion = !dm.mostrar_contabilizacion;
        const int idc = cmp.contabilice_devolucionc(id, interfaz, fecha(24, id));
        ASSERT_GT(idc, 0) << mensajes().toStdString();
        EXPECT_EQ(dm.mostrar_contabilizacion, QLatin1String(regla) == QLatin1String("S"));
        contabilice_pendiente(idc);
        EXPECT_EQ(comprobantes(24, id), 1);
        exec(QStringLiteral("execute procedure ANULE_CONTABILIZACION 24, ?"), {id});
    }
}

}  // namespace
}  // namespace posting_compras
