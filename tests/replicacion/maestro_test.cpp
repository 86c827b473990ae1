// The master copies: an item with its units, bar codes, prices, composition and accounts copied to
// the companies of REPLICA_COMPANIA, each in one transaction, with a queue row that stays for every
// company not reached or refusing the copy.

#include "fixture.h"

#include "items/dmart.h"

#include <QFile>

#include <unistd.h>

namespace {

// Runs the replicator against real company databases and checks three things after each copy: what
// the result reports, which queue rows remain and what the target tables hold. A test usually
// makes an item in the working company with articulo, registers targets in REPLICA_COMPANIA, and
// calls copie, which reads the source through dm.Velquor and hands the copy to replique_maestro.
// The forma passed decides whether an item missing on the target is created, updated or refused.
// Later tests call the replicator directly for other masters and go through the item data module
// for deletes.
class MaestroTest : public ReplicaTest {
protected:
    // The composition and accounts of items, where the company does not have them yet, with the
    // columns the copy writes.
    void tablasArticulo(const QString &cia)
    {
        // Makes a table only where the catalogue has no such name, so a company that already has
        // it keeps its own columns and rows. The name is compared in capitals because Firebird
        // stores unquoted names that way. An empty cia means the working company.
        auto crea = [&](const QString &tabla, const QString &ddl) {
            const QString path = cia.isEmpty() ? loc.companyPath() : loc.companyPath(cia);
            if (loc.value(path, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?"), {tabla}).toInt() == 0)
            {
                loc.exec(path, ddl);
                // A new table belongs to whoever created it, and other ordinary users have no
                // rights on it until they are granted.
                loc.exec(path, QStringLiteral("grant all on %1 to VELQUOR_USUARIO").arg(tabla));
            }
        };
        // The key joins item and line number, so an item can have several components but only one
        // on each line.
        crea(QStringLiteral("ARTICULOS_PRODUCTO"),
             QStringLiteral("create table ARTICULOS_PRODUCTO (ARTI_COD varchar(15) not null, ARPR_ITEM integer not null, "
                            "ARPR_CANT numeric(18,4), ARPR_UNIDAD varchar(8), ARPR_CODBAR varchar(15), ARPR_COMP varchar(15), "
                            "ARPR_PORC numeric(15,4), ARPR_MERMA numeric(15,4), primary key (ARTI_COD, ARPR_ITEM))"));
        // Here the item code alone is the key: an item has at most one accounts row.
        crea(QStringLiteral("CONTABIL_ARTICULO"),
             QStringLiteral("create table CONTABIL_ARTICULO (ARTI_COD varchar(15) not null primary key, COAR_CTAINV varchar(20), "
                            "COAR_CTAIVAC varchar(20), COAR_CTAIVAV varchar(20), COAR_CTACONS varchar(20), COAR_CTADEV varchar(20), "
                            "COAR_CTAVNT varchar(20), COAR_CTACOS varchar(20), COAR_CTACOMP varchar(20), COAR_CTARTFTEV varchar(20), "
                            "COAR_CTARTFTE varchar(20), COAR_RTFTE numeric(15,4), COAR_RTBASE numeric(15,2), "
                            "COAR_CTAIVADEC varchar(20), COAR_CTAFOMENTO varchar(20), COAR_CTARTICA varchar(20))"));
    }
    // An item of the demo family with two units, two bar codes and two prices.
    void articulo(const QString &codigo, const QString &descripcion)
    {
        // Family 10 and group 001 come from the demo company, from which the targets are made too,
        // so the copied item finds both there.
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_DESVAR, ARTI_UNIDAD, FAIN_COD, "
                            "GRIN_COD, ESAR_COD, ARTI_EXIST, TAIV_COD, ARTI_PRECIO, ARTI_FECHA) "
                            "values (?, ?, ?, 'N', 'UND', '10', '001', 'A', 'B', 0, 2500, '2026-12-01')"),
             {codigo, descripcion, descripcion.left(30)});
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_ACTIVA, "
                            "UNAR_COMPRA) values (?, 'PACA', 12, 11.5, 'S', 'N')"),
             {codigo});
        // UNAR_ACTIVA and UNAR_COMPRA are left out on purpose of the insert, unlike for PACA; the
        // first copy is expected to show S in both on the target.
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values (?, 'CAJA', 24, 23)"),
             {codigo});
        // Bar codes are built from the item code, ZR1-B1 and ZR1-B2 for ZR1, so two items made in
        // one test do not share one.
        exec(QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) values (?, ?, 'UNIDAD', 'UND')"),
             {codigo, codigo + QStringLiteral("-B1")});
        exec(QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) values (?, ?, 'PACA', 'PACA')"),
             {codigo, codigo + QStringLiteral("-B2")});
        exec(QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO, PRAR_NOMBRE) values (1, ?, 2500, 'N', 'PUBLICO')"),
             {codigo});
        // This price has no name, which later shows as an empty last field in "2|2100|". With the
        // 2500 of list 1 the prices of an item add up to 4600.
        exec(QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) values (2, ?, 2100, 'S')"),
             {codigo});
    }
    // Copies one item to every registered company under the queue letter A. Each call builds its
    // own replicator, so nothing set on one carries over to the next. The progress callback is set
    // only when the caller passes a list, and it keeps a bare pointer to it, which is enough
    // because the replicator ends with this call.
    TReplicador::Resultado copie(const QString &codigo, replica::FormaArticulo forma, QStringList *avances = nullptr)
    {
        TReplicador r = replicador();
        if (avances)
            r.avance = [avances](const QString &t) { *avances << t; };
        return r.replique_maestro(u'A', codigo, replica::copia_articulo(dm.Velquor, codigo, forma));
    }
    // Tells whether a company has the item: 1 when it is there, 0 when it is not.
    int articulos(const QString &cia, const QString &codigo)
    {
        return valueEn(cia, QStringLiteral("select count(*) from ARTICULO where ARTI_COD = ?"), {codigo}).toInt();
    }
};

TEST_F(MaestroTest, AnEmptyCompanyListQueuesAndSaysNothing)
{
    articulo(QStringLiteral("ZR1"), QStringLiteral("JABON REPLICADO"));
    QStringList avances;
    // REPLICA_COMPANIA has no rows at this point, so there is no target to visit: no message, no
    // queue row, no progress text, and the replica connection is found closed afterwards.
    const TReplicador::Resultado r = copie(QStringLiteral("ZR1"), replica::FormaArticulo::Primera, &avances);
    EXPECT_TRUE(r.mensajes.isEmpty());
    EXPECT_TRUE(r.replicadas.isEmpty());
    EXPECT_TRUE(cola().isEmpty());
    EXPECT_TRUE(avances.isEmpty());
    EXPECT_FALSE(dm.ConReplica.isOpen());
}

TEST_F(MaestroTest, AnUnreachableCompanyKeepsItsRowAndTheNextIsCopied)
{
    // Unreachable in the ways a target can be: a folder that does not exist, a file that is no database.
    const QString basura = loc.location() + QStringLiteral("/basura");
    QDir().mkpath(basura + QStringLiteral("/datos/008"));
    {
        // The inner block closes the file at its end, so the text is on disk before the replicator
        // tries to open it as a database.
        QFile f(basura + QStringLiteral("/datos/008/velquor.fdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una base de datos");
    }
    struct Caso {
        const char *nombre;
        QString servidor;
        const char *cia;
    };
    // Both failures must end in the same message and the same kind of queue row, though one path
    // is missing and the other leads to a file with the wrong content.
    const Caso casos[] = {{"SUCURSAL PERDIDA", loc.location() + QStringLiteral("/no-existe"), "009"},
                          {"SUCURSAL DAÑADA", basura, "008"}};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The passes share one database. Without clearing both tables, the second pass would still
        // have company 009 as a target and its old row in the queue.
        exec(QStringLiteral("delete from REPLICA_COMPANIA"));
        exec(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO"));
        compania(c.cia, c.nombre, c.servidor);
        compania("002", "SUCURSAL ENVIGADO", loc.location());
        // Each pass needs a new code, ZR1 and then ZR2, because company 002 keeps the item of the
        // first pass and a first copy of an item already there is refused.
        const QString codigo = QStringLiteral("ZR%1").arg(++n);
        articulo(codigo, QStringLiteral("JABON REPLICADO"));
        QStringList avances;
        const TReplicador::Resultado r = copie(codigo, replica::FormaArticulo::Primera, &avances);
        // The name goes through fromUtf8 because one of them contains an Ñ.
        EXPECT_EQ(r.textos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + QString::fromUtf8(c.nombre)});
        EXPECT_EQ(r.replicadas, QStringList{QStringLiteral("002")});
        EXPECT_EQ(r.pendientes, QStringList{QString::fromLatin1(c.cia)});
        // Only the company not reached has a row, for example 009AZR1@ followed by its server
        // path. Company 002 was copied and has none.
        EXPECT_EQ(cola(), QStringList{QString::fromLatin1(c.cia) + QStringLiteral("A") + codigo + u'@' + c.servidor});
        EXPECT_TRUE(avances.contains(QStringLiteral("Actualizando información en la compañia SUCURSAL ENVIGADO ...")));
        EXPECT_EQ(articulos(QStringLiteral("002"), codigo), 1);
        EXPECT_EQ(filasEn(QStringLiteral("002"), QStringLiteral("select UNAR_UNIDAD, UNAR_FACCAN, UNAR_ACTIVA, UNAR_COMPRA from "
                                                                "UNIDAD_ARTICULO where ARTI_COD = ? order by 1"),
                          {codigo}),
                  (QStringList{QStringLiteral("CAJA|24|S|S"), QStringLiteral("PACA|12|S|N")}));
        EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select count(*) from BARRAS_ARTICULO where ARTI_COD = ?"), {codigo})
                      .toInt(),
                  2);
        // 2500 from list 1 plus 2100 from list 2; a missing or doubled price would change the sum.
        EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select sum(PRAR_FIJO) from PRECIOS_ARTICULO where ARTI_COD = ?"),
                          {codigo})
                      .toString(),
                  QStringLiteral("4600"));
        EXPECT_FALSE(dm.ConReplica.isOpen());
    }
    // The password is shown nowhere.
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(MaestroTest, AFileWithoutPermissionIsUnreachable)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the owner of every file reads it whatever its mode";
    // An empty permission set removes every read and write right, so the file exists but cannot be
    // opened. It must be reported just like a company whose folder is missing.
    QFile::setPermissions(loc.companyPath(QStringLiteral("003")), QFileDevice::Permissions());
    compania("003", "SUCURSAL CERRADA", loc.location());
    articulo(QStringLiteral("ZR1"), QStringLiteral("JABON"));
    const TReplicador::Resultado r = copie(QStringLiteral("ZR1"), replica::FormaArticulo::Primera);
    EXPECT_EQ(r.textos(), QStringList{QStringLiteral("No se pudo entablar la conexión con SUCURSAL CERRADA")});
    EXPECT_EQ(cola().size(), 1);
}

TEST_F(MaestroTest, AnItemTheTargetHasIsReplacedAsAWhole)
{
    // The empty argument stands for the working company. All three databases need the tables,
    // since the copy reads them in the source and writes them in both targets.
    tablasArticulo({});
    tablasArticulo(QStringLiteral("002"));
    tablasArticulo(QStringLiteral("003"));
    articulo(QStringLiteral("ZR1"), QStringLiteral("JABON NUEVO"));
    exec(QStringLiteral("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD) values ('ZR1', 1, '100101', '100101', 2, 'UND')"));
    exec(QStringLiteral("insert into CONTABIL_ARTICULO (ARTI_COD, COAR_CTAINV, COAR_CTAVNT, COAR_RTFTE) values ('ZR1', '143505', '413505', 2.5)"));
    // The targets know the item already, with other units, bar codes, prices, composition and accounts.
    for (const QString cia : {QStringLiteral("002"), QStringLiteral("003")}) {
        execEn(cia, QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD) "
                                   "values ('ZR1', 'JABON VIEJO', 'UND', '10', '001', 'I')"));
        execEn(cia, QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values ('ZR1', 'PACA', 6, 6)"));
        // BULTO exists only on the targets and CAJA only in the source, while PACA is on both with
        // 6 against 12. That covers a unit removed, one added and one changed.
        execEn(cia, QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values ('ZR1', 'BULTO', 50, 50)"));
        execEn(cia, QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values ('ZR1', 'VIEJO-1')"));
        // Price list 3 is not used by the source item, so this price must disappear.
        execEn(cia, QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO) values (3, 'ZR1', 999)"));
        execEn(cia, QStringLiteral("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD) values ('ZR1', 1, '100102', '100102', 7, 'UND')"));
        execEn(cia, QStringLiteral("insert into CONTABIL_ARTICULO (ARTI_COD, COAR_CTAINV) values ('ZR1', '999999')"));
    }
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    compania("003", "SUCURSAL BELLO", loc.location());
    const TReplicador::Resultado r = copie(QStringLiteral("ZR1"), replica::FormaArticulo::Actualizacion);
    EXPECT_TRUE(r.mensajes.isEmpty()) << r.textos().join(" | ").toStdString();
    EXPECT_EQ(r.replicadas, (QStringList{QStringLiteral("002"), QStringLiteral("003")}));
    EXPECT_TRUE(cola().isEmpty());
    for (const QString cia : {QStringLiteral("002"), QStringLiteral("003")}) {
        SCOPED_TRACE(cia.toStdString());
        EXPECT_EQ(filasEn(cia, QStringLiteral("select ARTI_DES, ESAR_COD, ARTI_PRECIO from ARTICULO where ARTI_COD = 'ZR1'")),
                  QStringList{QStringLiteral("JABON NUEVO|A|2500")});
        // The unit the company has is updated, the one it lacks added, the one only the target had gone.
        EXPECT_EQ(filasEn(cia, QStringLiteral("select UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE from UNIDAD_ARTICULO where ARTI_COD = 'ZR1' order by 1")),
                  (QStringList{QStringLiteral("CAJA|24|23"), QStringLiteral("PACA|12|11.5")}));
        // VIEJO-1 is gone: the bar codes of the target are replaced, not merged with the new ones.
        EXPECT_EQ(filasEn(cia, QStringLiteral("select COBA_COD from BARRAS_ARTICULO where ARTI_COD = 'ZR1' order by 1")),
                  (QStringList{QStringLiteral("ZR1-B1"), QStringLiteral("ZR1-B2")}));
        EXPECT_EQ(filasEn(cia, QStringLiteral("select LIPR_COD, PRAR_FIJO, PRAR_NOMBRE from PRECIOS_ARTICULO where ARTI_COD = 'ZR1' order by 1")),
                  (QStringList{QStringLiteral("1|2500|PUBLICO"), QStringLiteral("2|2100|")}));
        EXPECT_EQ(filasEn(cia, QStringLiteral("select ARPR_ITEM, ARPR_COMP, ARPR_CANT from ARTICULOS_PRODUCTO where ARTI_COD = 'ZR1'")),
                  QStringList{QStringLiteral("1|100101|2")});
        // The source row never set COAR_RTBASE, and the target receives 0 for it.
        EXPECT_EQ(filasEn(cia, QStringLiteral("select COAR_CTAINV, COAR_CTAVNT, COAR_RTFTE, COAR_RTBASE from CONTABIL_ARTICULO where ARTI_COD = 'ZR1'")),
                  QStringList{QStringLiteral("143505|413505|2.5|0")});
    }

    // An item without accounts row: the target gets one with empty accounts and 0 percentages.
    exec(QStringLiteral("delete from CONTABIL_ARTICULO"));
    // The accounts copied above are still on the target, so this also shows that 143505 and 2.5
    // are overwritten and do not survive the missing source row.
    copie(QStringLiteral("ZR1"), replica::FormaArticulo::Actualizacion);
    EXPECT_EQ(filasEn(QStringLiteral("002"), QStringLiteral("select COAR_CTAINV, COAR_RTFTE, COAR_RTBASE from CONTABIL_ARTICULO where ARTI_COD = 'ZR1'")),
              QStringList{QStringLiteral("|0|0")});
}

TEST_F(MaestroTest, TheUpdateFormDoesNotCreateAndTheOthersDo)
{
    articulo(QStringLiteral("ZR1"), QStringLiteral("JABON"));
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    // The update of a card over a company that lacks the item: nothing made there (its units have no item).
    const TReplicador::Resultado r = copie(QStringLiteral("ZR1"), replica::FormaArticulo::Actualizacion);
    EXPECT_EQ(articulos(QStringLiteral("002"), QStringLiteral("ZR1")), 0);
    // An update that finds no item counts as not delivered, so the company stays pending.
    EXPECT_EQ(r.pendientes, QStringList{QStringLiteral("002")});
    // Removes the row left by that update, so the single row expected at the end can only come
    // from the refused first copy.
    exec(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO"));
    // The order matters: the first Reintento creates the item, the second meets it already there,
    // and Actualizacion now has something to update. The count must stay at 1 throughout.
    for (const auto forma : {replica::FormaArticulo::Reintento, replica::FormaArticulo::Reintento, replica::FormaArticulo::Actualizacion}) {
        const TReplicador::Resultado b = copie(QStringLiteral("ZR1"), forma);
        EXPECT_TRUE(b.mensajes.isEmpty()) << b.textos().join(" | ").toStdString();
        EXPECT_EQ(articulos(QStringLiteral("002"), QStringLiteral("ZR1")), 1);
    }
    // A second first copy is refused by the target's key: its row stays, nothing half-written.
    execEn(QStringLiteral("002"), QStringLiteral("delete from BARRAS_ARTICULO where ARTI_COD = 'ZR1'"));
    const TReplicador::Resultado c = copie(QStringLiteral("ZR1"), replica::FormaArticulo::Primera);
    // ASSERT and not EXPECT, because the next lines read the first message and would go past the
    // end of an empty list.
    ASSERT_EQ(c.mensajes.size(), 1);
    EXPECT_EQ(c.mensajes[0].tipo, TReplicador::Mensaje::Tipo::Error);
    EXPECT_FALSE(c.mensajes[0].codigos.isEmpty());
    EXPECT_EQ(cola().size(), 1);
    // The bar codes were deleted just before the copy, so any found now would have been written by
    // the refused copy and not undone.
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select count(*) from BARRAS_ARTICULO where ARTI_COD = 'ZR1'")).toInt(), 0);
}

TEST_F(MaestroTest, AFailingStatementLeavesNothingHalfCopiedAndTheNextCompanyIsTried)
{
    articulo(QStringLiteral("ZR1"), QStringLiteral("JABON"));
    // Company 002 takes the item but refuses its second bar code.
    execEn(QStringLiteral("002"), QStringLiteral("create exception E_NO 'Este código de barras no se acepta aquí.'"));
    // The exception has to exist before the trigger that names it. The trigger lets ZR1-B1 through
    // and stops at ZR1-B2, so the copy fails with part of its work already done.
    execEn(QStringLiteral("002"), QStringLiteral("create trigger BARRAS_NO for BARRAS_ARTICULO before insert as begin "
                                                 "if (new.COBA_COD = 'ZR1-B2') then exception E_NO; end"));
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    compania("003", "SUCURSAL BELLO", loc.location());
    const TReplicador::Resultado r = copie(QStringLiteral("ZR1"), replica::FormaArticulo::Reintento);
    ASSERT_EQ(r.mensajes.size(), 1);
    // The text raised inside the target database must reach the caller's message, accents
    // included.
    EXPECT_TRUE(r.mensajes[0].texto.contains(QStringLiteral("no se acepta aquí"))) << r.mensajes[0].texto.toStdString();
    EXPECT_EQ(r.pendientes, QStringList{QStringLiteral("002")});
    // The failure on 002 does not end the run; 003 has no such trigger and gets the item.
    EXPECT_EQ(r.replicadas, QStringList{QStringLiteral("003")});
    EXPECT_EQ(cola(), QStringList{QStringLiteral("002AZR1@") + loc.location()});
    // Neither the item nor its units or first bar code are on 002.
    EXPECT_EQ(articulos(QStringLiteral("002"), QStringLiteral("ZR1")), 0);
    // The units have to vanish together with the item, which holds only if the whole copy to a
    // company is one transaction.
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select count(*) from UNIDAD_ARTICULO where ARTI_COD = 'ZR1'")).toInt(), 0);
    EXPECT_EQ(articulos(QStringLiteral("003"), QStringLiteral("ZR1")), 1);
}

// A replication user the target grants nothing: its refusal keeps the row, nothing is written there.
TEST_F(MaestroTest, AUserWithoutRightsOnTheTargetKeepsTheRow)
{
    articulo(QStringLiteral("ZR1"), QStringLiteral("JABON"));
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    // Replaces the SYSDBA set by the fixture, before copie builds the replicator that will use the
    // name.
    setConfigs({{"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "NADIE"}});
    const TReplicador::Resultado r = copie(QStringLiteral("ZR1"), replica::FormaArticulo::Reintento);
    ASSERT_EQ(r.mensajes.size(), 1);
    // The refusal expected is a missing right, told by its code and not by the wording of the
    // message. A message may carry several codes, hence the search.
    EXPECT_TRUE(r.mensajes[0].codigos.contains(db::code::NoPriv)) << r.mensajes[0].texto.toStdString();
    EXPECT_EQ(cola(), QStringList{QStringLiteral("002AZR1@") + loc.location()});
    EXPECT_EQ(articulos(QStringLiteral("002"), QStringLiteral("ZR1")), 0);
}

TEST_F(MaestroTest, ValuesAreBoundOnTheTargetToo)
{
    // A quote in the key itself would end the literal early in any statement that pasted the value
    // into its text. The bar codes inherit it, as in Z'R1-B1. Ñ and € check that the characters
    // arrive unchanged.
    const QString raro = QStringLiteral("Z'R1");
    articulo(raro, QStringLiteral("JABON 'COMILLAS' Ñ €"));
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    const TReplicador::Resultado r = copie(raro, replica::FormaArticulo::Primera);
    EXPECT_TRUE(r.mensajes.isEmpty()) << r.textos().join(" | ").toStdString();
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = ?"), {raro}).toString(),
              QStringLiteral("JABON 'COMILLAS' Ñ €"));
}

TEST_F(MaestroTest, TheOtherMasterCopies)
{
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    // Families and groups: every one written or updated.
    exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZF', 'FAMILIA NUEVA')"));
    exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZF', 'Z01', 'GRUPO NUEVO')"));
    // Family 10 is already on the target and ZF is not, so one copy covers both the update and the
    // insert.
    exec(QStringLiteral("update FAMILIA_INVENTARIO set FAIN_NOM = 'ASEO' where FAIN_COD = '10'"));
    TReplicador rep = replicador();
    // The price lists log in with the running user's own login.
    rep.usuario_conexion = QStringLiteral("ADMIN");
    // The code ZF only labels the queue row. copia_familias takes no code, which is why the
    // renamed family 10 arrives in the same call.
    EXPECT_TRUE(rep.replique_maestro(u'G', QStringLiteral("ZF"), replica::copia_familias(dm.Velquor)).mensajes.isEmpty());
    EXPECT_EQ(filasEn(QStringLiteral("002"), QStringLiteral("select FAIN_COD, FAIN_NOM from FAMILIA_INVENTARIO where FAIN_COD in ('10', 'ZF') order by 1")),
              (QStringList{QStringLiteral("10|ASEO"), QStringLiteral("ZF|FAMILIA NUEVA")}));
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select GRIN_NOM from GRUPO_INVENTARIO where GRIN_COD = 'Z01'")).toString(),
              QStringLiteral("GRUPO NUEVO"));

    // Brands changed today, with their sub-brands.
    exec(QStringLiteral("insert into MARCAS (MARC_COD, MARC_NOM) values ('ZM', 'MARCA NUEVA')"));
    exec(QStringLiteral("insert into SUBMARCA (MARC_COD, SUBM_COD, SUBM_NOM, SUBM_DSCTO) values ('ZM', 'S1', 'SUB', 5)"));
    // The date given is the real one, not the fixture's fixed clock of December 2026, since the
    // inserts above set no date of their own.
    const TReplicador::Resultado m =
        rep.replique_maestro(u'M', QStringLiteral("ZM"), replica::copia_marcas(dm.Velquor, QDate::currentDate()));
    EXPECT_TRUE(m.mensajes.isEmpty()) << m.textos().join(" | ").toStdString();
    // The join gives a row only if the brand and its sub-brand both arrived.
    EXPECT_EQ(filasEn(QStringLiteral("002"), QStringLiteral("select m.MARC_NOM, s.SUBM_NOM, s.SUBM_DSCTO from MARCAS m join SUBMARCA s on s.MARC_COD = m.MARC_COD where m.MARC_COD = 'ZM'")),
              QStringList{QStringLiteral("MARCA NUEVA|SUB|5")});

    // A price list and its prices; the prices of an item.
    exec(QStringLiteral("update LISTA_PRECIOS set LIPR_NOM = 'PUBLICO 2027' where LIPR_COD = 1"));
    // The target started from the same demo prices, so without a change in the source the two sums
    // would agree even if nothing were copied.
    exec(QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = PRAR_FIJO + 100 where LIPR_COD = 1"));
    // Read after the increase and before the prices of item 100101 are changed below, so it is the
    // exact sum the target must show.
    const QString total = value(QStringLiteral("select sum(PRAR_FIJO) from PRECIOS_ARTICULO where LIPR_COD = 1")).toString();
    // The last argument selects the user's own login; the other copies here leave it at its
    // default.
    const TReplicador::Resultado l = rep.replique_maestro(
        u'L', QStringLiteral("1"), replica::copia_lista_precios(dm.Velquor, QStringLiteral("1")), TReplicador::Credencial::Usuario);
    EXPECT_TRUE(l.mensajes.isEmpty()) << l.textos().join(" | ").toStdString();
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select LIPR_NOM from LISTA_PRECIOS where LIPR_COD = 1")).toString(),
              QStringLiteral("PUBLICO 2027"));
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select sum(PRAR_FIJO) from PRECIOS_ARTICULO where LIPR_COD = 1")).toString(), total);
    exec(QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = 7777 where ARTI_COD = '100101'"));
    const TReplicador::Resultado p =
        rep.replique_maestro(u'P', QStringLiteral("100101"), replica::copia_precios_articulo(dm.Velquor, QStringLiteral("100101")));
    EXPECT_TRUE(p.mensajes.isEmpty()) << p.textos().join(" | ").toStdString();
    // Every price of the item was set to 7777, so a lower minimum would mean that some list kept
    // its old price.
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select min(PRAR_FIJO) from PRECIOS_ARTICULO where ARTI_COD = '100101'")).toString(),
              QStringLiteral("7777"));
    // Checked once for all the copies above: none of them may leave a row behind.
    EXPECT_TRUE(cola().isEmpty());
}

// The item delete of the item data module goes through the replicator.
TEST_F(MaestroTest, TheItemDeleteIsReplicatedAndOffWhenNotImmediate)
{
    // The deletes go through the data module, without copie, so its own decision whether to
    // replicate is tested too.
    TfdmArt art;
    compania("009", "SUCURSAL PERDIDA", loc.location() + QStringLiteral("/no-existe"));
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    // The empty string stands for the working company, whose path is asked for without a code.
    // Both databases need the item, or its absence on 002 would prove nothing.
    for (const QString cia : {QString(), QStringLiteral("002")})
        (cia.isEmpty() ? loc.exec(loc.companyPath(), QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ESAR_COD) values ('ZB1', 'X', 'A')"))
                       : execEn(cia, QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ESAR_COD) values ('ZB1', 'X', 'A')")));
    const TfdmArt::ResultadoBorrado r = art.borre_articulo(QStringLiteral("ZB1"));
    EXPECT_TRUE(r.borrado);
    EXPECT_EQ(r.replicadas, QStringList{QStringLiteral("002")});
    EXPECT_EQ(r.pendientes, QStringList{QStringLiteral("009")});
    // A delete is queued with a small d where a copy has A, giving 009dZB1@ and the server path.
    EXPECT_EQ(cola(), QStringList{QStringLiteral("009dZB1@") + loc.location() + QStringLiteral("/no-existe")});
    EXPECT_EQ(articulos(QStringLiteral("002"), QStringLiteral("ZB1")), 0);

    // Immediate mode off: the delete neither copies nor queues.
    exec(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO"));
    activa(QStringLiteral("SI"), QStringLiteral("PERIODICA"));
    exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ESAR_COD) values ('ZB2', 'X', 'A')"));
    execEn(QStringLiteral("002"), QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ESAR_COD) values ('ZB2', 'X', 'A')"));
    // The same art object serves both deletes, so this one passes only if the setting is looked up
    // after it was changed and not kept from before.
    const TfdmArt::ResultadoBorrado s = art.borre_articulo(QStringLiteral("ZB2"));
    EXPECT_TRUE(s.borrado);
    EXPECT_TRUE(s.replicadas.isEmpty());
    EXPECT_TRUE(cola().isEmpty());
    // The item is deleted in the working company alone; 002 still has it and, with the queue
    // empty, nothing there is waiting to remove it.
    EXPECT_EQ(articulos(QStringLiteral("002"), QStringLiteral("ZB2")), 1);
}

}  // namespace
