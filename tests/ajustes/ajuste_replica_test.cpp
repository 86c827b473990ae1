// The copy of an adjustment into the stock company: written there as an adjustment (its own tables, a
// new id of that company, the concept "Ajuste No." + prefix + number by which it is found again), only
// while in effect (a count never leaves the company, not even its annulment), once; queued as "J" when
// the company cannot be reached, its annulment carried over or queued as "j", and the retry screen's
// rows of both carried over. Reached through the family's copy (the save's and the consultation's
// "Replicar Inv." step).

#include "replicacion/fixture.h"

#include "documents/grabacion.h"
#include "shell/replicador.h"
#include "stock/ajuste.h"
#include "stock/ajuste_replica.h"
#include "stock/dminv.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace {

class AjusteReplicaTest : public ReplicaTest {
protected:
    void SetUp() override
    {
        ReplicaTest::SetUp();
        if (HasFatalFailure())
            return;
        ajustes::registre_replica_ajuste();
        // The stock company 002 for every warehouse without one of its own.
        setConfig("INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", QStringLiteral("002"));
        for (const QString &cia : {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")})
            loc.exec(loc.companyPath(cia), QStringLiteral("delete from AJUSTES"));
    }

    // An adjustment of warehouse 01, prefix 0000, with two lines (a lot item's line among them, both
    // with a cost of their own), stored as a count and then, when `efecto`, confirmed as the
    // consultation confirms it.
    void ajuste(qint64 id, const QString &numero, bool efecto = true, const QString &bodega = QStringLiteral("01"))
    {
        exec(QStringLiteral("insert into AJUSTES (AJUS_ID, TIDO_COD, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, "
                            "AJUS_STAND, AJUS_PASADA, AJUS_NOAJUSTAR, AJUS_OBS, AJUS_ANULADO, AJUS_USUARIO) values "
                            "(?, 14, '0000', ?, ?, '2026-12-14', 'Conteo ''anual''', 'P1-E01-N1', 3, 'S', 'revisado', 'N', 'ADMIN')"),
             {id, bodega, numero});
        exec(QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, AJDE_DESC, AJUS_EXANT, "
                            "AJUS_EXNUE, AJUS_UNIDAD, AJUS_FACTOR, AJUS_LOTE, AJDE_COSTO, TERC_NIT, AJDE_OBS) values "
                            "(?, 1, '7707010000114', '100101', ?, 'DETERGENTE', 6, 8, 'UND', 1, null, 7360, '900123', 'estante')"),
             {id, bodega});
        exec(QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, AJDE_DESC, AJUS_EXANT, "
                            "AJUS_EXNUE, AJUS_UNIDAD, AJUS_FACTOR, AJUS_LOTE, AJDE_COSTO) values "
                            "(?, 2, '200401', '200401', ?, null, 48, 40, 'UND', 1, 'L1', 5830)"),
             {id, bodega});
        if (efecto)
            exec(QStringLiteral("update AJUSTES set AJUS_NOAJUSTAR = 'N' where AJUS_ID = ?"), {id});
    }
    void anule(qint64 id) { exec(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'S' where AJUS_ID = ?"), {id}); }
    void bodega(const QString &replica, const QString &prefijo = QString())
    {
        exec(QStringLiteral("update BODEGA set BODE_REPLICA = ?, BODE_PREFENTREP = ? where BODE_COD = '01'"),
             {replica, prefijo.isEmpty() ? QVariant() : QVariant(prefijo)});
    }
    void copie(qint64 id, documentos::AccionCopia accion = documentos::AccionCopia::Replique)
    {
        documentos::copie_documento(ajustes::definicion(), id, accion);
    }
    QStringList copias(const QString &cia = QStringLiteral("002"))
    {
        return filasEn(cia, QStringLiteral("select TIDO_COD, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, AJUS_NOAJUSTAR, "
                                           "AJUS_STAND, AJUS_PASADA, AJUS_OBS, AJUS_USUARIO, AJUS_ANULADO, AJUS_TRANSMIT, NUMOK "
                                           "from AJUSTES order by AJUS_ID"));
    }

    TfdmInv inv;
};

// Copied once as an adjustment: a new id of the stock company, the header's values, the concept that
// names it, the lines but their cost and third party; the queue row gone. The second copy writes nothing.
TEST_F(AjusteReplicaTest, AnAdjustmentInEffectIsCopiedOnceAsAnAdjustment)
{
    // The stock company's ids run their own way.
    execEn(QStringLiteral("002"), QStringLiteral("execute procedure CAMBIE_ID_AJUSTEINV"));
    ajuste(101, QStringLiteral("000007"));
    copie(101);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(cola().isEmpty());
    const QString cabeza = QStringLiteral("14|0000|01|000007|2026/12/14|Ajuste No.0000000007|N|P1-E01-N1|3|revisado|ADMIN|N|N|N");
    ASSERT_EQ(copias(), QStringList{cabeza});
    const qint64 id = valueEn(QStringLiteral("002"), QStringLiteral("select AJUS_ID from AJUSTES")).toLongLong();
    EXPECT_GT(id, 0);
    EXPECT_NE(id, 101);
    EXPECT_EQ(filasEn(QStringLiteral("002"), QStringLiteral("select AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, AJDE_DESC, AJUS_EXNUE, "
                                                            "AJUS_UNIDAD, AJUS_FACTOR, AJUS_LOTE, TERC_NIT, AJDE_OBS, "
                                                            "AJDE_ANULADO, AJDE_TRANSMIT from AJUSTES_DETALLE where AJUS_ID = ? "
                                                            "order by AJUS_ITEM"),
                      {id}),
              (QStringList{QStringLiteral("1|7707010000114|100101|01|DETERGENTE|8|UND|1|||estante|N|N"),
                           QStringLiteral("2|200401|200401|01||40|UND|1|L1|||N|N")}));
    // The copy took effect there at that company's own average: the lines' cost here was not carried
    // (a line carrying a cost would have entered at it).
    EXPECT_GT(valueEn(QStringLiteral("002"), QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and "
                                                          "MVAR_IDREF = ?"),
                      {id})
                  .toInt(),
              0);
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and "
                                                          "MVAR_IDREF = ? and MVAR_COSTEO <> 'P'"),
                      {id})
                  .toInt(),
              0);
    // Nothing of the copy came back into the company.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES")), 1);

    // Again (a second "Replicar Inv."): found by its concept, nothing written.
    copie(101);
    EXPECT_EQ(copias(), QStringList{cabeza});
    EXPECT_TRUE(cola().isEmpty());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// A count never leaves the company: no copy, no queue row, no connection tried (an unreachable stock
// company says nothing), and its annulment touches nothing elsewhere either.
TEST_F(AjusteReplicaTest, ACountIsNeverCopiedNorItsAnnulmentCarriedOver)
{
    ajuste(102, QStringLiteral("000008"), false);
    copie(102);
    EXPECT_TRUE(copias().isEmpty());
    EXPECT_TRUE(cola().isEmpty());
    bodega(QStringLiteral("127.0.0.1/1:/no/existe/velquor.fdb"));
    copie(102);
    anule(102);
    copie(102, documentos::AccionCopia::Anule);
    EXPECT_TRUE(cola().isEmpty());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(warning(), QString());
    // The service refuses it by itself too.
    TReplicador rep = replicador();
    const TReplicador::Documento doc = rep.lea_propio(u'J', 102);
    ASSERT_FALSE(doc.encabezado.isEmpty());
    EXPECT_FALSE(TReplicador::copiable(doc));
    EXPECT_TRUE(rep.replique_documento(doc).mensajes.isEmpty());
    EXPECT_TRUE(rep.anule_replica(doc).mensajes.isEmpty());
    EXPECT_TRUE(cola().isEmpty());
    // Drafts are never read for a copy.
    EXPECT_TRUE(rep.lea_propio(u'J', 0).encabezado.isEmpty());
}

// The target and the prefix follow the warehouse: its own stock company and its replica prefix of
// entries; the copy keeps naming the adjustment by its own prefix.
TEST_F(AjusteReplicaTest, TheTargetAndPrefixFollowTheWarehouse)
{
    bodega(QStringLiteral("003"), QStringLiteral("RE"));
    ajuste(103, QStringLiteral("000009"));
    copie(103);
    EXPECT_TRUE(copias().isEmpty());
    EXPECT_EQ(filasEn(QStringLiteral("003"), QStringLiteral("select PREF_PRE, AJUS_NUMERO, AJUS_CONC from AJUSTES")),
              QStringList{QStringLiteral("RE|000009|Ajuste No.0000000009")});
    EXPECT_TRUE(cola().isEmpty());
}

// Unreachable: the queue row "J" under the adjustment's id and the message; nothing written. The
// annulment of the copy: carried over by the concept, or queued as "j" under the adjustment's id.
TEST_F(AjusteReplicaTest, UnreachableQueuesAndTheAnnulmentIsCarriedOver)
{
    const QString lejos = QStringLiteral("127.0.0.1/1:/no/existe/velquor.fdb");
    bodega(lejos);
    ajuste(104, QStringLiteral("000010"));
    copie(104);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + lejos});
    EXPECT_EQ(cola(), QStringList{QStringLiteral("INVJ0000000010@") + lejos});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO where RPAE_ID = 104 and RPAE_TIPO = 'J'")), 1);
    // Reached again (the same row is kept, not doubled, while still unreachable).
    dialogs.clear();
    copie(104);
    EXPECT_EQ(cola().size(), 1);

    // The stock company back: copied, the row gone.
    exec(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO"));
    bodega(QString());
    dialogs.clear();
    copie(104);
    EXPECT_TRUE(cola().isEmpty());
    ASSERT_EQ(copias().size(), 1);
    // Annulled here: the copy is annulled there.
    anule(104);
    copie(104, documentos::AccionCopia::Anule);
    EXPECT_TRUE(copias().constFirst().contains(QStringLiteral("|ADMIN|S|N|N")));
    EXPECT_TRUE(cola().isEmpty());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();

    // Another annulled adjustment whose stock company cannot be reached: queued as "j" under its id.
    ajuste(105, QStringLiteral("000011"));
    anule(105);
    bodega(lejos);
    copie(105, documentos::AccionCopia::Anule);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + lejos});
    EXPECT_EQ(cola(), QStringList{QStringLiteral("INVj0000000011@") + lejos});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO where RPAE_ID = 105 and RPAE_TIPO = 'j'")), 1);
}

// A quote in the values goes as a value; the number found by prefix + number ignores drafts.
TEST_F(AjusteReplicaTest, TheAdjustmentIsFoundByItsPrefixAndNumber)
{
    ajuste(106, QStringLiteral("000012"));
    TReplicador rep = replicador();
    EXPECT_EQ(rep.busque_propio(u'J', QStringLiteral("0000000012")), 106);
    EXPECT_EQ(rep.busque_propio(u'j', QStringLiteral("0000000012")), 106);
    EXPECT_EQ(rep.busque_propio(u'J', QStringLiteral("0000000013")), 0);
    EXPECT_EQ(rep.busque_propio(u'J', QStringLiteral("0'or000012")), 0);
    EXPECT_EQ(rep.busque_propio(u'J', QStringLiteral("12")), 0);
    EXPECT_EQ(rep.busque_propio(u'X', QStringLiteral("0000000012")), 0);
}

}  // namespace
