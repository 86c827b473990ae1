// Saving an item in the new-item form or the item card copies it at once to the companies that
// receive item changes, only when the replication is on and immediate.

#include "fixture.h"

#include "items/edtarticulo.h"
#include "items/nvoarticulo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// Types into the item forms as a user would and then reads the databases to see where the saved
// item went. Each test registers its target companies first, opens a form through abra, saves with
// F2 and checks company 002 straight after the key, without waiting for any later run. What could
// not be delivered is read back from the queue with colaTipos.
class FichaTest : public ReplicaTest {
protected:
    template <typename T>
    std::unique_ptr<T> abra()
    {
        std::unique_ptr<T> f(ui::ScreenBase::create<T>());
        f->show();
        QApplication::setActiveWindow(f.get());
        // Simulated keys need a shown, active window. EXPECT only records a failure here, so the
        // form is still returned and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    QStringList colaTipos()
    {
        QStringList t;
        // Gives letter, item and company, so a pending copy of ZN3 for company 009 reads AZN3@009.
        for (const db::Row &r : admin.select(QStringLiteral("select RPAE_TIPO || ARTI_COD || '@' || RPAE_CIA from REPLICA_ARTICULO_ESTADO order by RPAE_ID")))
            t << r.text(0).trimmed();
        return t;
    }
};

TEST_F(FichaTest, ANewItemIsCopiedOnlyWhenReplicationIsImmediate)
{
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    // A folder that does not exist makes every attempted copy leave a trace: had ZN1 or ZN2 been
    // sent, the final queue would hold more than one row.
    compania("009", "SUCURSAL PERDIDA", loc.location() + QStringLiteral("/no-existe"));
    const struct {
        const char *replicar, *cuando, *codigo;
        bool copiado;
    } casos[] = {{"SI", "PERIODICA", "ZN1", false}, {"NO", "INMEDIATA", "ZN2", false}, {"SI", "INMEDIATA", "ZN3", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        activa(QString::fromLatin1(c.replicar), QString::fromLatin1(c.cuando));
        auto f = abra<Tfnvoarticulo>();
        QTest::keyClicks(f->EdCodigo, QString::fromLatin1(c.codigo));
        QTest::keyClick(f->EdCodigo, Qt::Key_Tab);
        QTest::keyClicks(f->EdDescripcion, QStringLiteral("JABON DE LA FICHA"));
        QTest::keyClick(f->EdDescripcion, Qt::Key_F2);
        EXPECT_EQ(value(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = ?"), {QString::fromLatin1(c.codigo)}).toInt(), 1);
        EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select count(*) from ARTICULO where ARTI_COD = ?"),
                          {QString::fromLatin1(c.codigo)})
                      .toInt(),
                  c.copiado ? 1 : 0);
    }
    // Only the unreachable company of the immediate save keeps a row, with its message.
    EXPECT_EQ(colaTipos(), QStringList{QStringLiteral("AZN3@009")});
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con SUCURSAL PERDIDA")});
}

TEST_F(FichaTest, TheItemCardUpdatesTheCopy)
{
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    // Set before the card is created, because the card shows this item as soon as it opens.
    dm.articulo_seleccionado = QStringLiteral("100101");
    auto f = abra<Tfedtarticulo>();
    ASSERT_EQ(f->EdCodigo->text(), QStringLiteral("100101"));
    f->EdDescripcion->setFocus();
    // The typed text must replace the old description, not be added to it.
    f->EdDescripcion->selectAll();
    QTest::keyClicks(f->EdDescripcion, QStringLiteral("DETERGENTE CAMBIADO"));
    QTest::keyClick(f->EdDescripcion, Qt::Key_F2);
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = '100101'")).toString(),
              QStringLiteral("DETERGENTE CAMBIADO"));
    EXPECT_TRUE(colaTipos().isEmpty());
}

}  // namespace
