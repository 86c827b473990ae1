// Deleting an item through the item data module, on a fresh copy of the demo company: the item
// refused while it has movements, gone when it has none, and the delete copied to the companies that
// receive item changes, with the queue rows of those not reached left for the retry screen.

#include "fixture.h"

#include "platform/db/schema.h"

#include <QStringList>

namespace {

using Mensaje = TfdmArt::ResultadoBorrado::Mensaje;

class BorradoTest : public ArticulosTest {
protected:
    int articulos(const QString &codigo)
    {
        return cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = ?"), {codigo});
    }
    // The keys that turn the immediate replication on.
    void replicacion()
    {
        activa(QStringLiteral("SI"));
    }
    void activa(const QString &replicar, const QString &cuando = QStringLiteral("INMEDIATA"))
    {
        setConfigs({{"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", replicar},
                    {"INVENTARIO", "ARTICULOS",
                     "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS", cuando},
                    {"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"},
                    {"INVENTARIO", "ARTICULOS", "CLAVE DE USUARIO PARA REPLICACION DE ARTICULOS", "Clave-Replica"}});
    }
    void compania(const char *codigo, const char *nombre, const QString &servidor)
    {
        exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values (?, ?, ?)"),
             {QString::fromLatin1(codigo), QString::fromUtf8(nombre), servidor});
    }
    QStringList cola()
    {
        QStringList filas;
        for (const db::Row &r : admin.select(QStringLiteral(
                 "select RPAE_CIA || RPAE_TIPO || ARTI_COD || '@' || RPAE_SERVIDOR from REPLICA_ARTICULO_ESTADO order by RPAE_ID")))
            filas << r.text(0);
        return filas;
    }
    static QStringList textos(const TfdmArt::ResultadoBorrado &r)
    {
        QStringList t;
        for (const Mensaje &m : r.mensajes)
            t << QString(m.tipo == Mensaje::Tipo::Error ? u'E' : u'I') + u':' + m.texto;
        return t;
    }
};

TEST_F(BorradoTest, AnItemWithoutMovementsIsGoneAndNothingIsShown)
{
    articulo(QStringLiteral("ZB1"), QStringLiteral("JABON ZETA BORRABLE"));
    QStringList avances;
    const TfdmArt::ResultadoBorrado r = art.borre_articulo(QStringLiteral("ZB1"), [&](const QString &t) { avances << t; });
    EXPECT_TRUE(r.borrado);
    EXPECT_TRUE(r.mensajes.isEmpty()) << textos(r).join(" | ").toStdString();
    EXPECT_TRUE(r.replicadas.isEmpty());
    EXPECT_TRUE(r.pendientes.isEmpty());
    EXPECT_TRUE(avances.isEmpty()) << "nothing replicated without the keys";
    EXPECT_EQ(articulos(QStringLiteral("ZB1")), 0);
    // The data module shows nothing: the screen does.
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_TRUE(loc.errorLog().isEmpty());
    // Other items stay.
    EXPECT_EQ(articulos(QStringLiteral("100101")), 1);

    // An item that is not there any more: nothing to delete, nothing to say.
    const TfdmArt::ResultadoBorrado otra = art.borre_articulo(QStringLiteral("ZB1"));
    EXPECT_TRUE(otra.borrado);
    EXPECT_TRUE(otra.mensajes.isEmpty());
}

TEST_F(BorradoTest, AnItemWithMovementsIsRefusedWithTheDatabasesReason)
{
    replicacion();
    compania("001", "LA MISMA", loc.location());
    // A demo item with movements, and a new one given one through the ledger.
    articulo(QStringLiteral("ZM1"), QStringLiteral("JABON CON MOVIMIENTO"));
    movimiento(QStringLiteral("ZM1"), QStringLiteral("01"), "5");
    for (const QString &codigo : {QStringLiteral("100101"), QStringLiteral("ZM1")}) {
        SCOPED_TRACE(codigo.toStdString());
        QStringList avances;
        const TfdmArt::ResultadoBorrado r = art.borre_articulo(codigo, [&](const QString &t) { avances << t; });
        EXPECT_FALSE(r.borrado);
        ASSERT_EQ(r.mensajes.size(), 1);
        EXPECT_EQ(r.mensajes[0].tipo, Mensaje::Tipo::Error);
        EXPECT_TRUE(r.mensajes[0].texto.contains(QStringLiteral("El artículo ") + codigo +
                                                 QStringLiteral(" tiene movimientos de inventario.")))
            << r.mensajes[0].texto.toStdString();
        EXPECT_FALSE(r.mensajes[0].codigos.isEmpty()) << "the engine's codes go to the error handler";
        EXPECT_EQ(articulos(codigo), 1);
        // Nothing was queued or sent to the other companies.
        EXPECT_TRUE(cola().isEmpty());
        EXPECT_TRUE(r.replicadas.isEmpty());
        EXPECT_TRUE(r.pendientes.isEmpty());
        EXPECT_TRUE(avances.isEmpty());
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(BorradoTest, TheDeleteIsCopiedToTheCompaniesThatReceiveItems)
{
    replicacion();
    // One target that does not exist and one that does (this same location).
    compania("009", "SUCURSAL PERDIDA", loc.location() + QStringLiteral("/no-existe"));
    compania("001", "LA MISMA", loc.location());
    articulo(QStringLiteral("ZB1"), QStringLiteral("JABON ZETA BORRABLE"));
    QStringList avances;
    const TfdmArt::ResultadoBorrado r = art.borre_articulo(QStringLiteral("ZB1"), [&](const QString &t) { avances << t; });
    EXPECT_TRUE(r.borrado);
    EXPECT_EQ(textos(r), QStringList{QStringLiteral("I:No se pudo entablar la conexión con SUCURSAL PERDIDA")});
    EXPECT_EQ(r.replicadas, QStringList{QStringLiteral("001")});
    EXPECT_EQ(r.pendientes, QStringList{QStringLiteral("009")});
    EXPECT_EQ(avances, QStringList{QStringLiteral("Actualizando información en la compañia LA MISMA ...")});
    // The unreachable target keeps its queue row; the other one was done.
    EXPECT_EQ(cola(), QStringList{QStringLiteral("009dZB1@") + loc.location() + QStringLiteral("/no-existe")});
    EXPECT_EQ(articulos(QStringLiteral("ZB1")), 0);
    // The replication connection is closed again and its password shown nowhere.
    EXPECT_FALSE(dm.ConReplica.isOpen());
    for (const Mensaje &m : r.mensajes)
        EXPECT_FALSE(m.texto.contains(QStringLiteral("Clave-Replica")));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(BorradoTest, ACompanyThatRefusesKeepsItsQueueRowAndSaysWhy)
{
    // A second company in the same location that holds the item and refuses to let it go.
    db::createLocation(loc.location(), QStringLiteral("002"), false);
    const QString otra = loc.companyPath(QStringLiteral("002"));
    loc.exec(otra, QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ESAR_COD) "
                                  "values ('ZB1', 'JABON ZETA', 'UND', 'A')"));
    loc.exec(otra, QStringLiteral("create exception E_NO_BORRAR 'Los artículos de esta sucursal no se borran desde otra.'"));
    loc.exec(otra, QStringLiteral("create trigger ARTICULO_NO_BORRAR for ARTICULO before delete as begin exception E_NO_BORRAR; end"));

    replicacion();
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    articulo(QStringLiteral("ZB1"), QStringLiteral("JABON ZETA BORRABLE"));
    QStringList avances;
    const TfdmArt::ResultadoBorrado r = art.borre_articulo(QStringLiteral("ZB1"), [&](const QString &t) { avances << t; });
    EXPECT_TRUE(r.borrado) << "gone here whatever the other company says";
    EXPECT_EQ(articulos(QStringLiteral("ZB1")), 0);
    ASSERT_EQ(r.mensajes.size(), 1);
    EXPECT_EQ(r.mensajes[0].tipo, Mensaje::Tipo::Error);
    EXPECT_TRUE(r.mensajes[0].texto.contains(QStringLiteral("no se borran desde otra"))) << r.mensajes[0].texto.toStdString();
    EXPECT_FALSE(r.mensajes[0].codigos.isEmpty());
    EXPECT_EQ(avances, QStringList{QStringLiteral("Actualizando información en la compañia SUCURSAL ENVIGADO ...")});
    EXPECT_EQ(r.pendientes, QStringList{QStringLiteral("002")});
    EXPECT_TRUE(r.replicadas.isEmpty());
    EXPECT_EQ(cola(), QStringList{QStringLiteral("002dZB1@") + loc.location()});
    EXPECT_EQ(loc.value(otra, QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'ZB1'")).toInt(), 1);
    EXPECT_FALSE(dm.ConReplica.isOpen());
}

TEST_F(BorradoTest, ReplicationOffOrPeriodicSendsNothing)
{
    replicacion();
    compania("001", "LA MISMA", loc.location());
    const struct {
        const char *replicar, *cuando;
    } casos[] = {{"NO", "INMEDIATA"}, {"SI", "PERIODICA"}, {"SI", ""}};
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.replicar) + "/" + c.cuando);
        activa(QString::fromLatin1(c.replicar), QString::fromLatin1(c.cuando));
        const QString codigo = QStringLiteral("ZN%1").arg(++n);
        articulo(codigo, QStringLiteral("JABON SIN REPLICA"));
        const TfdmArt::ResultadoBorrado r = art.borre_articulo(codigo);
        EXPECT_TRUE(r.borrado);
        EXPECT_TRUE(r.mensajes.isEmpty());
        EXPECT_TRUE(r.replicadas.isEmpty());
        EXPECT_TRUE(cola().isEmpty());
        EXPECT_EQ(articulos(codigo), 0);
    }
}

TEST_F(BorradoTest, ACodeIsAlwaysABoundValue)
{
    articulo(QStringLiteral("ZQ'1"), QStringLiteral("JABON CON COMILLA"));
    articulo(QStringLiteral("ZQ"), QStringLiteral("JABON VECINO"));
    // A quote, and text that would widen the statement if it were joined into it.
    const TfdmArt::ResultadoBorrado nada = art.borre_articulo(QStringLiteral("x' or '1'='1"));
    EXPECT_TRUE(nada.mensajes.isEmpty());
    EXPECT_EQ(articulos(QStringLiteral("ZQ")), 1);
    EXPECT_EQ(articulos(QStringLiteral("100101")), 1);
    const TfdmArt::ResultadoBorrado r = art.borre_articulo(QStringLiteral("ZQ'1"));
    EXPECT_TRUE(r.borrado);
    EXPECT_EQ(articulos(QStringLiteral("ZQ'1")), 0);
    EXPECT_EQ(articulos(QStringLiteral("ZQ")), 1);
}

}  // namespace
