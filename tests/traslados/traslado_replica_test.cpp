// The copies of a transfer to the stock companies: its exit side to the stock company of the origin
// warehouse, its entry side to the destination's once the delivery is confirmed (only where the
// warehouses point: the configured stock company plays no part); copied once, found again by the
// transfer they come from; both sides queued under the transfer's id, told apart by the side, when their
// company is out of reach; annulment carried to the copies made; the retry screen copies each side.

#include "support/empresa.h"
#include "support/replica_companias.h"

#include "documents/grabacion.h"
#include "items/errreplica.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/statusline.h"
#include "shell/dm.h"
#include "shell/replicador.h"
#include "stock/traslado.h"

#include <QApplication>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <memory>

namespace traslado_replica {

class TrasladoReplicaTest : public CompanyTest {
protected:
    TrasladoReplicaTest() { reloj = QDateTime(QDate(2026, 12, 15), QTime(9, 30)); }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepare_companias_replica(loc, secretos));
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"},
                    {"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "SI"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "SI"},
                    // A configured stock company that a transfer never uses.
                    {"INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", "003"}});
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, "
                            "TAIV_COD, ARTI_EXIST, ARTI_ENSAMBLE) select 'TR1', 'ARTICULO TR1', 'UND', FAIN_COD, GRIN_COD, SGIN_COD, "
                            "MARC_COD, TAIV_COD, 'L', 'N' from ARTICULO where ARTI_COD = '100101'"));
        exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, 1, 1, 'TR1', '01', 'L5', null, null, ?, 40, 250, null, 'C')"),
             {QDate(2026, 12, 1)});
        // The item exists in the stock companies too (they were copied from this one before it).
        for (const char *cia : {"002", "003"})
            loc.exec(loc.companyPath(QString::fromLatin1(cia)),
                     QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, "
                                    "TAIV_COD, ARTI_EXIST, ARTI_ENSAMBLE) select 'TR1', 'ARTICULO TR1', 'UND', FAIN_COD, GRIN_COD, "
                                    "SGIN_COD, MARC_COD, TAIV_COD, 'L', 'N' from ARTICULO where ARTI_COD = '100101'"));
        bodegas(QStringLiteral("002"), QStringLiteral("003"));
    }
    void TearDown() override
    {
        w.reset();
        dm.ConReplica.close();
        CompanyTest::TearDown();
        suelte_secretos_replica();
    }

    // Where the origin (01) and the destination (02) send their copies; the destination's entries
    // there take prefix RT, the origin's exits the transfer's own.
    void bodegas(const QString &origen, const QString &destino)
    {
        exec(QStringLiteral("update BODEGA set BODE_REPLICA = ?, BODE_PREFSALREP = null where BODE_COD = '01'"),
             {origen.isEmpty() ? QVariant() : QVariant(origen)});
        exec(QStringLiteral("update BODEGA set BODE_REPLICA = ?, BODE_PREFENTREP = 'RT' where BODE_COD = '02'"),
             {destino.isEmpty() ? QVariant() : QVariant(destino)});
    }
    // A registered transfer 01 -> 02 of 6 units of lot L5, confirmed or not.
    void traslado(int id, bool confirmado)
    {
        exec(QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, TRAN_CONC, "
                            "TRAN_REFER, TERC_NIT, TRAN_IMPTOS, TRAN_CONFIRMA, TRAN_OBS, TRAN_USUARIO) values (?, '0000', ?, ?, '01', "
                            "'02', 'A la sucursal', 'REF-9', '890900123', 'N', ?, 'con cuidado', 'ADMIN')"),
             {id, numero(id), QDate(2026, 12, 14), confirmado ? QStringLiteral("S") : QStringLiteral("N")});
        exec(QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, TRAS_CODBAR, ARTI_COD, TRAS_DESC, TRAS_CANT, "
                            "TRAS_UNIDAD, TRAS_FACTOR, TRAS_LOTE, TRAS_LOTEDES, TRAS_COSTO, TRAS_TOTAL, TRAS_CONFIRMA) "
                            "values (?, 1, 'TR1', 'TR1', 'ARTICULO TR1', 6, 'UND', 1, 'L5', 'L5', 250, 1500, ?)"),
             {id, confirmado ? QStringLiteral("S") : QStringLiteral("N")});
    }
    static QString numero(int id) { return QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')); }
    void copie(int id, documentos::AccionCopia accion = documentos::AccionCopia::Replique)
    {
        documentos::copie_documento(traslados::definicion(), id, accion);
    }
    QStringList salidas(const char *cia)
    {
        return loc.rows(loc.companyPath(QString::fromLatin1(cia)),
                        QStringLiteral("select s.PREF_PRE, s.SALI_NUMERO, s.BODE_COD, s.SALI_CONC, s.SALI_REFER, s.SALI_TIPOREF, "
                                       "s.SALI_IDREF, s.SALI_ANULADO, d.ARTI_COD, d.SADE_CANT, d.SADE_LOTE, d.BODE_COD from SALIDAS s "
                                       "join SALIDAS_DETALLE d on d.SALI_ID = s.SALI_ID where s.SALI_TIPOREF = 13 order by s.SALI_ID"));
    }
    QStringList entradas(const char *cia)
    {
        return loc.rows(loc.companyPath(QString::fromLatin1(cia)),
                        QStringLiteral("select e.PREF_PRE, e.ENTR_NUMERO, e.BODE_COD, e.ENTR_CONC, e.ENTR_REFER, e.ENTR_TIPOREF, "
                                       "e.ENTR_IDREF, e.ENTR_ANULADO, d.ARTI_COD, d.ENDE_CANT, d.ENDE_LOTE, d.BODE_COD from ENTRADAS e "
                                       "join ENTRADAS_DETALLE d on d.ENTR_ID = e.ENTR_ID where e.ENTR_TIPOREF = 13 order by e.ENTR_ID"));
    }
    // The queue as id|letter|company|side.
    QStringList cola()
    {
        QStringList r = loc.rows(loc.companyPath(), QStringLiteral("select RPAE_ID, RPAE_TIPO, trim(RPAE_CIA), trim(RPAE_LADO), ARTI_COD "
                                                                   "from REPLICA_ARTICULO_ESTADO"));
        r.sort();
        return r;
    }
    QString fila_salida(int id, const char *anulado = "N")
    {
        return QStringLiteral("0000|%1|01|Traslado No.0000%1|0000%1|13|%2|%3|TR1|6|L5|01").arg(numero(id)).arg(id).arg(QLatin1String(anulado));
    }
    QString fila_entrada(int id, const char *anulado = "N")
    {
        return QStringLiteral("RT|%1|02|Traslado No.0000%1|0000%1|13|%2|%3|TR1|6|L5|02").arg(numero(id)).arg(id).arg(QLatin1String(anulado));
    }

    QTemporaryDir secretos;
    std::unique_ptr<Tferrreplica> w;
};

// Not confirmed: only the exit side, into the origin's stock company; confirmed later: the exit side is
// found again (the reminder), the entry side written into the destination's company under its replica
// prefix; a third time writes nothing. The configured stock company gets nothing.
TEST_F(TrasladoReplicaTest, TheEntrySideWaitsForTheConfirmation)
{
    traslado(31, false);
    copie(31);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(salidas("002"), QStringList{fila_salida(31)});
    EXPECT_TRUE(entradas("003").isEmpty());
    EXPECT_TRUE(salidas("003").isEmpty());
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();

    exec(QStringLiteral("update TRASFERENCIAS set TRAN_CONFIRMA = 'S' where TRAN_ID = 31"));
    exec(QStringLiteral("update TRASFERENCIAS_DETALLE set TRAS_CONFIRMA = 'S' where TRAN_ID = 31"));
    copie(31);
    EXPECT_TRUE(linea.text().endsWith(QStringLiteral("Ya se encontró el traslado."))) << linea.text().toStdString();
    EXPECT_EQ(salidas("002"), QStringList{fila_salida(31)});
    EXPECT_EQ(entradas("003"), QStringList{fila_entrada(31)});
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();

    copie(31);
    EXPECT_EQ(salidas("002").size(), 1);
    EXPECT_EQ(entradas("003").size(), 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// A warehouse without a stock company of its own: that side is not copied anywhere (not to the
// configured company either), the other side is.
TEST_F(TrasladoReplicaTest, ASideWhoseWarehouseHasNoStockCompanyIsLeftOut)
{
    bodegas(QString(), QStringLiteral("002"));
    traslado(32, true);
    copie(32);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(salidas("002").isEmpty());
    EXPECT_TRUE(salidas("003").isEmpty());
    EXPECT_EQ(entradas("002"), QStringList{fila_entrada(32)});
    EXPECT_TRUE(entradas("003").isEmpty());
    EXPECT_TRUE(cola().isEmpty());
}

// Both companies out of reach: both sides wait under the transfer's id and letter "T", one row each,
// also when copied again; the annulment's rows ("t") wait beside them. The retry screen then copies
// each side once the companies are there.
TEST_F(TrasladoReplicaTest, BothSidesWaitUnderTheTransfersIdAndTheRetryCopiesEach)
{
    bodegas(QStringLiteral("098"), QStringLiteral("099"));
    traslado(33, true);
    for (int vez = 0; vez < 2; ++vez) {
        dialogs.clear();
        copie(33);
        EXPECT_EQ(infos().size(), 2) << infos().join(" | ").toStdString();
    }
    EXPECT_EQ(cola(), (QStringList{QStringLiteral("33|T|INV|E|0000000033"), QStringLiteral("33|T|INV|S|0000000033")}));

    // The companies are there now (the warehouses point at them); the rows keep their paths, which
    // the retry uses: pointed at the companies that exist.
    bodegas(QStringLiteral("002"), QStringLiteral("003"));
    exec(QStringLiteral("update REPLICA_ARTICULO_ESTADO set RPAE_SERVIDOR = ? where RPAE_LADO = 'S'"), {loc.companyPath(QStringLiteral("002"))});
    exec(QStringLiteral("update REPLICA_ARTICULO_ESTADO set RPAE_SERVIDOR = ? where RPAE_LADO = 'E'"), {loc.companyPath(QStringLiteral("003"))});
    w.reset(ui::DialogBase::create<Tferrreplica>(nullptr));
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_EQ(w->GrErrores->model()->rowCount(), 2);
    for (int vez = 0; vez < 2; ++vez) {
        w->GrErrores->setCurrentIndex(w->GrErrores->model()->index(0, 0));
        EXPECT_EQ(w->transmita_actual(), Tferrreplica::Envio::Transmitida) << warning().toStdString();
    }
    EXPECT_EQ(w->GrErrores->model()->rowCount(), 0);
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    EXPECT_EQ(salidas("002"), QStringList{fila_salida(33)});
    EXPECT_EQ(entradas("003"), QStringList{fila_entrada(33)});
}

// The annulment reaches the copies made: the exit side always, the entry side when the delivery was
// confirmed; an unconfirmed transfer's entry side (never copied) is left alone. Out of reach, the
// annulment waits as "t" rows, one per side.
TEST_F(TrasladoReplicaTest, TheAnnulmentReachesTheCopiesOfTheSidesMade)
{
    traslado(34, true);
    traslado(35, false);
    copie(34);
    copie(35);
    // An entry typed in the destination's company with the same reference and a concept alike is not
    // a copy of the transfer: it is not annulled.
    loc.exec(loc.companyPath(QStringLiteral("003")),
             QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_REFER, "
                            "ENTR_ANULADO) values (9034, 11, 'RT', '02', '900034', '2026-12-14', 'Traslado No.0000000034', "
                            "'0000000034', 'N')"));
    for (const int id : {34, 35}) {
        exec(QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S' where TRAN_ID = ?"), {id});
        copie(id, documentos::AccionCopia::Anule);
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(salidas("002"), (QStringList{fila_salida(34, "S"), fila_salida(35, "S")}));
    EXPECT_EQ(entradas("003"), QStringList{fila_entrada(34, "S")});
    EXPECT_EQ(loc.value(loc.companyPath(QStringLiteral("003")), QStringLiteral("select ENTR_ANULADO from ENTRADAS where ENTR_ID = 9034"))
                  .toString(),
              QStringLiteral("N"));
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();

    traslado(36, true);
    copie(36);
    bodegas(QStringLiteral("098"), QStringLiteral("099"));
    exec(QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S' where TRAN_ID = 36"));
    copie(36, documentos::AccionCopia::Anule);
    EXPECT_EQ(cola(), (QStringList{QStringLiteral("36|t|INV|E|0000000036"), QStringLiteral("36|t|INV|S|0000000036")}));

    // Deleted here meanwhile, the transfer's copies are still annulled by the retry screen, each side
    // where its row points.
    exec(QStringLiteral("delete from TRASFERENCIAS where TRAN_ID = 36"));
    exec(QStringLiteral("update REPLICA_ARTICULO_ESTADO set RPAE_SERVIDOR = ? where RPAE_LADO = 'S'"), {loc.companyPath(QStringLiteral("002"))});
    exec(QStringLiteral("update REPLICA_ARTICULO_ESTADO set RPAE_SERVIDOR = ? where RPAE_LADO = 'E'"), {loc.companyPath(QStringLiteral("003"))});
    w.reset(ui::DialogBase::create<Tferrreplica>(nullptr));
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_EQ(w->GrErrores->model()->rowCount(), 2);
    for (int vez = 0; vez < 2; ++vez) {
        w->GrErrores->setCurrentIndex(w->GrErrores->model()->index(0, 0));
        EXPECT_EQ(w->transmita_actual(), Tferrreplica::Envio::Transmitida) << warning().toStdString();
    }
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    EXPECT_EQ(salidas("002").value(2), fila_salida(36, "S"));
    EXPECT_EQ(entradas("003").value(1), fila_entrada(36, "S"));
}

}  // namespace traslado_replica
