// The queue's key (id, letter, company, side): the two sides of one document and a row of another
// company wait under the same id and letter, each queued again stays one row and each leaves alone;
// the queue of an older company is brought to this key by the upgrade with every row kept.

#include "fixture.h"

#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace {

using ColaTest = ReplicaTest;

// The queue's rows as id|letter|company|side|reference|server, in key order.
QStringList filas_cola(db::Connection &c)
{
    QStringList r;
    // (sorted as text: ids from the queue's sequence may come before or after the document's)
    for (const db::Row &f : c.select(QStringLiteral("select RPAE_ID, RPAE_TIPO, trim(RPAE_CIA), trim(RPAE_LADO), ARTI_COD, "
                                                    "RPAE_SERVIDOR from REPLICA_ARTICULO_ESTADO "
                                                    "order by RPAE_ID, RPAE_TIPO, RPAE_CIA, RPAE_LADO")))
        r << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(f.text(0), f.text(1), f.text(2), f.text(3), f.text(4), f.text(5));
    r.sort();
    return r;
}

QStringList ordenada(QStringList l)
{
    l.sort();
    return l;
}

// A transfer's exit side and entry side, and a customer's row of the same id and letter for another
// company: three rows under one id, none overwriting another, whatever the order; queued again each
// keeps its one row with its database brought up to date; removing one leaves the others.
TEST_F(ColaTest, BothSidesOfADocumentAndAnotherCompanysRowWaitUnderOneId)
{
    TReplicador rep = replicador();
    const struct {
        QChar lado;
        const char *cia;
    } filas[] = {{u'S', "INV"}, {u'E', "INV"}, {QChar(), "002"}};
    for (int vez = 0; vez < 2; ++vez)
        for (const auto &f : filas)
            EXPECT_EQ(rep.registre_pendiente_id(57, u'T', QStringLiteral("0000000057"), QString::fromLatin1(f.cia),
                                                QStringLiteral("base-%1").arg(vez), f.lado),
                      57);
    EXPECT_EQ(filas_cola(admin),
              (QStringList{QStringLiteral("57|T|002||0000000057|base-1"), QStringLiteral("57|T|INV|E|0000000057|base-1"),
                           QStringLiteral("57|T|INV|S|0000000057|base-1")}));

    // Another document on the whole key takes a free key of its own; its row is never overwritten.
    const int otra = rep.registre_pendiente_id(57, u'T', QStringLiteral("0000000099"), QStringLiteral("INV"),
                                               QStringLiteral("base-x"), u'S');
    EXPECT_NE(otra, 57);
    EXPECT_EQ(filas_cola(admin).size(), 4);

    rep.quite_pendiente(57, u'T', QStringLiteral("INV"), u'S');
    EXPECT_EQ(filas_cola(admin),
              ordenada({QStringLiteral("57|T|002||0000000057|base-1"), QStringLiteral("57|T|INV|E|0000000057|base-1"),
                        QStringLiteral("%1|T|INV|S|0000000099|base-x").arg(otra)}));
    rep.quite_pendiente(57, u'T', QStringLiteral("002"));
    EXPECT_EQ(filas_cola(admin),
              ordenada({QStringLiteral("57|T|INV|E|0000000057|base-1"), QStringLiteral("%1|T|INV|S|0000000099|base-x").arg(otra)}));

    // A client that sends no company or side gets '' for them.
    exec(QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_LADO) "
                        "values (58, 'X', null, 'a', null)"));
    EXPECT_EQ(value(QStringLiteral("select '[' || RPAE_CIA || '][' || RPAE_LADO || ']' from REPLICA_ARTICULO_ESTADO "
                                   "where RPAE_ID = 58"))
                  .toString(),
              QStringLiteral("[   ][ ]"));
}

// A company whose queue has the first key (id and letter, the company optional, no side) is upgraded
// to the key of four columns; every row stays, a row without company gets ''.
TEST_F(ColaTest, TheUpgradeBringsAnOlderQueueToTheNewKeyKeepingItsRows)
{
    admin.close();
    dm.Velquor.close();
    const QString base = loc.companyPath();
    // The first companies' trigger, table and key.
    loc.exec(base, QStringLiteral("create or alter trigger REPLICA_ARTICULO_ESTADO_BI for REPLICA_ARTICULO_ESTADO "
                                  "active before insert position 0 as begin "
                                  "if (new.RPAE_FECHA is null) then new.RPAE_FECHA = current_date; "
                                  "if (new.RPAE_HORA is null) then new.RPAE_HORA = current_time; "
                                  "if (new.RPAE_OK is null) then new.RPAE_OK = 'N'; end"));
    for (const char *sql : {"alter table REPLICA_ARTICULO_ESTADO drop constraint PK_REPLICA_ARTICULO_ESTADO",
                            "alter table REPLICA_ARTICULO_ESTADO drop RPAE_LADO",
                            "alter table REPLICA_ARTICULO_ESTADO alter RPAE_CIA drop not null",
                            "alter table REPLICA_ARTICULO_ESTADO add constraint PK_REPLICA_ARTICULO_ESTADO primary key (RPAE_ID, RPAE_TIPO)"})
        loc.exec(base, QString::fromLatin1(sql));
    loc.exec(base, QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_SERVIDOR) "
                                  "values (5, 'EA000007', 'INV', 'e', 'b2')"));
    loc.exec(base, QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_SERVIDOR) "
                                  "values (6, '100101', null, 'A', 's')"));

    db::upgradeLocation(loc.location());

    EXPECT_EQ(loc.rows(base, QStringLiteral("select RPAE_ID, RPAE_TIPO, '[' || RPAE_CIA || ']', '[' || RPAE_LADO || ']', ARTI_COD, "
                                            "RPAE_SERVIDOR from REPLICA_ARTICULO_ESTADO order by RPAE_ID")),
              (QStringList{QStringLiteral("5|e|[INV]|[ ]|EA000007|b2"), QStringLiteral("6|A|[   ]|[ ]|100101|s")}));
    EXPECT_EQ(loc.rows(base, QStringLiteral("select trim(s.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS c join RDB$INDEX_SEGMENTS s "
                                            "on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME where c.RDB$RELATION_NAME = 'REPLICA_ARTICULO_ESTADO' "
                                            "and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' order by s.RDB$FIELD_POSITION")),
              (QStringList{QStringLiteral("RPAE_ID"), QStringLiteral("RPAE_TIPO"), QStringLiteral("RPAE_CIA"), QStringLiteral("RPAE_LADO")}));
    // The new key holds what the old one refused: the same id and letter for another side.
    loc.exec(base, QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_LADO) "
                                  "values (5, 'EA000007', 'INV', 'e', 'E')"));
    EXPECT_EQ(loc.value(base, QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO where RPAE_ID = 5")).toInt(), 2);
    // Upgrading again changes nothing.
    db::upgradeLocation(loc.location());
    EXPECT_EQ(loc.value(base, QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")).toInt(), 3);
    admin.open();
}

}  // namespace
