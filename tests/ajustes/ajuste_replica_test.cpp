// The copy of an adjustment into the stock company: written there as an adjustment (its own tables, a
// new id of that company, the concept "Ajuste No." + prefix + number by which it is found again), only
// while in effect (a count never leaves the company, not even its annulment), once; queued as "J" when
// the company cannot be reached, its annulment carried over or queued as "j", and the retry screen's
// rows of both carried over. Reached through the family's copy (the save's and the consultation's
// "Replicar Inv." step).

#include "replicacion/fixture.h"

#include "documents/grabacion.h"
#include "items/errreplica.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/screenbase.h"
#include "platform/ui/statusline.h"
#include "shell/replicador.h"
#include "stock/ajuste.h"
#include "stock/ajuste_replica.h"
#include "stock/dminv.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <memory>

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
    void ajuste(qint64 id, const QString &numero, bool efecto = true, const QString &bodega = QStringLiteral("01"), int nueva = 8)
    {
        exec(QStringLiteral("insert into AJUSTES (AJUS_ID, TIDO_COD, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, "
                            "AJUS_STAND, AJUS_PASADA, AJUS_NOAJUSTAR, AJUS_OBS, AJUS_ANULADO, AJUS_USUARIO) values "
                            "(?, 14, '0000', ?, ?, '2026-12-14', 'Conteo ''anual''', 'P1-E01-N1', 3, 'S', 'revisado', 'N', 'ADMIN')"),
             {id, bodega, numero});
        exec(QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, AJDE_DESC, AJUS_EXANT, "
                            "AJUS_EXNUE, AJUS_UNIDAD, AJUS_FACTOR, AJUS_LOTE, AJDE_COSTO, TERC_NIT, AJDE_OBS) values "
                            "(?, 1, '7707010000114', '100101', ?, 'DETERGENTE', 6, ?, 'UND', 1, null, 7360, '900123', 'estante')"),
             {id, bodega, nueva});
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

    // The retry screen over the queue; its rows as "<type><reference>" in the order shown.
    Tferrreplica *reintentos()
    {
        pantalla.reset(ui::DialogBase::create<Tferrreplica>(nullptr));
        pantalla->show();
        QApplication::setActiveWindow(pantalla.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(pantalla.get()));
        return pantalla.get();
    }
    QStringList reintentables()
    {
        QStringList t;
        const auto *m = pantalla->GrErrores->model();
        const int cTipo = pantalla->CErrores->columnOfField(QStringLiteral("RPAE_TIPO"));
        const int cRef = pantalla->CErrores->columnOfField(QStringLiteral("ARTI_COD"));
        for (int r = 0; r < m->rowCount(); ++r)
            t << m->index(r, cTipo).data().toString() + m->index(r, cRef).data().toString();
        return t;
    }
    // A queue row as the copy leaves it (company "INV", the stock company's base as its server).
    void pendiente(qint64 id, const char *tipo, const QString &ref, const char *hora)
    {
        exec(QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, RPAE_FECHA, RPAE_HORA, ARTI_COD, RPAE_CIA, RPAE_TIPO, "
                            "RPAE_SERVIDOR) values (?, '2026-12-15', ?, ?, 'INV', ?, ?)"),
             {id, QString::fromLatin1(hora), ref, QString::fromLatin1(tipo), loc.companyPath(QStringLiteral("002"))});
    }
    // The copy's ledger rows still in force in the stock company.
    int movimientosCopia(const QString &concepto)
    {
        return valueEn(QStringLiteral("002"), QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO m join AJUSTES a on a.AJUS_ID = "
                                                           "m.MVAR_IDREF where m.MVAR_TIPODOC = 14 and m.MVAR_ANULADO = 'N' and "
                                                           "a.AJUS_CONC = ?"),
                       {concepto})
            .toInt();
    }

    TfdmInv inv;
    std::unique_ptr<Tferrreplica> pantalla;
    void TearDown() override
    {
        pantalla.reset();
        ReplicaTest::TearDown();
    }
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

// The retry screen carries the queued rows over: "J" writes the adjustment once in the stock company
// (a second row of the same adjustment finds the copy and writes nothing), "j" annuls the copy found by
// its concept, and a count's row is refused there and stays.
TEST_F(AjusteReplicaTest, TheRetryScreenCopiesAndAnnulsQueuedAdjustments)
{
    // 107 counts the detergent apart from 108, so its copy moves it there after 108's.
    ajuste(107, QStringLiteral("000013"), true, QStringLiteral("01"), 11);
    // 108 was copied while reachable and annulled here since; its annulment waits.
    ajuste(108, QStringLiteral("000014"));
    copie(108);
    ASSERT_EQ(copias().size(), 1);
    EXPECT_GT(movimientosCopia(QStringLiteral("Ajuste No.0000000014")), 0);
    anule(108);
    // 109 is a count: its row never leaves.
    ajuste(109, QStringLiteral("000015"), false);
    pendiente(107, "J", QStringLiteral("0000000013"), "08:00:00");
    pendiente(108, "j", QStringLiteral("0000000014"), "08:01:00");
    pendiente(109, "J", QStringLiteral("0000000015"), "08:02:00");
    // The same adjustment queued twice (another id taken by the queue).
    pendiente(110, "J", QStringLiteral("0000000013"), "08:03:00");
    dialogs.clear();

    reintentos();
    EXPECT_EQ(reintentables(), (QStringList{QStringLiteral("J0000000013"), QStringLiteral("j0000000014"),
                                            QStringLiteral("J0000000015"), QStringLiteral("J0000000013")}));
    // F2 on the first row: the adjustment written there, in effect at that company's average.
    pantalla->GrErrores->setCurrentIndex(pantalla->GrErrores->model()->index(0, 0));
    QTest::keyClick(pantalla->GrErrores, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO where RPAE_ID = 107")), 0);
    EXPECT_EQ(filasEn(QStringLiteral("002"), QStringLiteral("select AJUS_NUMERO, AJUS_NOAJUSTAR, AJUS_ANULADO from AJUSTES where "
                                                            "AJUS_CONC = 'Ajuste No.0000000013'")),
              QStringList{QStringLiteral("000013|N|N")});
    const int movimientos = movimientosCopia(QStringLiteral("Ajuste No.0000000013"));
    EXPECT_GT(movimientos, 0);

    // The rest marked: the annulment carried over, the second row of 107 finds its copy, the count refused.
    auto *sel = pantalla->GrErrores->selectionModel();
    sel->clearSelection();
    for (int f = 0; f < pantalla->GrErrores->model()->rowCount(); ++f)
        sel->select(pantalla->GrErrores->model()->index(f, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(pantalla->BtMarcados, Qt::LeftButton);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(cola(), QStringList{QStringLiteral("INVJ0000000015@") + loc.companyPath(QStringLiteral("002"))});
    EXPECT_EQ(reintentables(), QStringList{QStringLiteral("J0000000015")});
    EXPECT_EQ(filasEn(QStringLiteral("002"), QStringLiteral("select AJUS_CONC, AJUS_ANULADO from AJUSTES order by AJUS_CONC")),
              (QStringList{QStringLiteral("Ajuste No.0000000013|N"), QStringLiteral("Ajuste No.0000000014|S")}));
    EXPECT_EQ(movimientosCopia(QStringLiteral("Ajuste No.0000000013")), movimientos);
    EXPECT_EQ(movimientosCopia(QStringLiteral("Ajuste No.0000000014")), 0);
    // Nothing of the copies came back into the company.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES")), 3);

    // The count's row on its own: refused, it stays.
    pantalla->GrErrores->setCurrentIndex(pantalla->GrErrores->model()->index(0, 0));
    QTest::keyClick(pantalla->GrErrores, Qt::Key_F2);
    EXPECT_EQ(warning(), ui::StatusLine::warningPrefix() + QStringLiteral("Este registro no se transmite desde esta pantalla."));
    EXPECT_EQ(reintentables(), QStringList{QStringLiteral("J0000000015")});
    EXPECT_EQ(copias().size(), 2);
}

}  // namespace
