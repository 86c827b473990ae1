// The consultation of a transfer with the copies to the stock companies on: "Replicar Inv." copies
// the exit side (only that, while the delivery is not confirmed) and finds it again the second time;
// confirming it with "&Guardar" finds the exit side again ("Ya se encontró el traslado.") and writes
// the entry side into the destination's company.

#include "traslados/documentos_traslado.h"

#include "documents/grabacion.h"
#include "platform/ui/statusline.h"
#include "stock/edttraslado.h"
#include "stock/traslado.h"
#include "support/replica_companias.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace consulta_replica_traslados {

using documentos_traslado::TrasladosPantallaTest;

class ConsultaReplicaTraslados : public TrasladosPantallaTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepare_companias_replica(loc, secretos));
        TrasladosPantallaTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "SI"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "SI"}});
        // The origin copies to 002, the destination to 003 under its replica prefix RT.
        exec(QStringLiteral("update BODEGA set BODE_REPLICA = '002', BODE_PREFSALREP = null where BODE_COD = '01'"));
        exec(QStringLiteral("update BODEGA set BODE_REPLICA = '003', BODE_PREFENTREP = 'RT' where BODE_COD = '02'"));
    }
    void TearDown() override
    {
        dm.ConReplica.close();
        TrasladosPantallaTest::TearDown();
        suelte_secretos_replica();
    }
    Tfedttraslado *consulte(qint64 id)
    {
        inv.id_traslado = QString::number(id);
        return abra<Tfedttraslado>();
    }
    // The copies of transfer `id` in a company: prefix|number|warehouse|annulled, exits then entries.
    QStringList copias(const char *cia, qint64 id)
    {
        const QString base = loc.companyPath(QString::fromLatin1(cia));
        QStringList r = loc.rows(base, QStringLiteral("select 'S', PREF_PRE, SALI_NUMERO, BODE_COD, SALI_ANULADO from SALIDAS where "
                                                      "SALI_TIPOREF = 13 and SALI_IDREF = ?"),
                                 {id});
        r << loc.rows(base, QStringLiteral("select 'E', PREF_PRE, ENTR_NUMERO, BODE_COD, ENTR_ANULADO from ENTRADAS where "
                                           "ENTR_TIPOREF = 13 and ENTR_IDREF = ?"),
                      {id});
        return r;
    }
    int cola() { return cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")); }

    QTemporaryDir secretos;
};

TEST_F(ConsultaReplicaTraslados, ReplicarCopiesTheExitSideOnceWhileTheDeliveryIsUnconfirmed)
{
    traslado({41, "0000", "000041"});
    usuario(QStringLiteral("BODEGUERO"), false, {31, 33});
    Tfedttraslado *w = consulte(41);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->abierta());
    ASSERT_TRUE(w->BtReplicar->isVisible());

    // Not confirmed: "Replicar Inv." writes the exit side alone; again, it finds it and writes nothing.
    QTest::mouseClick(w->BtReplicar, Qt::LeftButton);
    EXPECT_EQ(copias("002", 41), QStringList{QStringLiteral("S|0000|000041|01|N")});
    EXPECT_TRUE(copias("003", 41).isEmpty());
    QTest::mouseClick(w->BtReplicar, Qt::LeftButton);
    EXPECT_EQ(copias("002", 41), QStringList{QStringLiteral("S|0000|000041|01|N")});
    EXPECT_TRUE(linea.text().endsWith(QStringLiteral("Ya se encontró el traslado."))) << linea.text().toStdString();
    EXPECT_EQ(cola(), 0);

    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(ConsultaReplicaTraslados, GuardarFindsTheExitSideAgainAndWritesTheEntrySide)
{
    traslado({42, "0000", "000042"});
    // The save copied the exit side.
    documentos::copie_documento(traslados::definicion(), 42, documentos::AccionCopia::Replique);
    ASSERT_EQ(copias("002", 42), QStringList{QStringLiteral("S|0000|000042|01|N")});
    usuario(QStringLiteral("BODEGUERO"), false, {31, 33});
    Tfedttraslado *w = consulte(42);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->abierta());

    // Confirmed with the keyboard: the exit side is found again, the entry side written once.
    tecla(Qt::Key_F12, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->CkConfirma);
    QTest::keyClick(w->CkConfirma, Qt::Key_Space);
    tecla(Qt::Key_G, Qt::AltModifier);
    // The save runs once the key's events are through; a loaded machine (the sanitizer build) takes
    // longer than a fixed pause: wait for its last words on the status line.
    QTest::qWaitFor([this] { return linea.text().endsWith(QStringLiteral("Ya se encontró el traslado.")) && copias("003", 42).size() == 1; },
                    15000);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS where TRAN_ID = 42 and TRAN_CONFIRMA = 'S'")), 1);
    EXPECT_TRUE(linea.text().endsWith(QStringLiteral("Ya se encontró el traslado."))) << linea.text().toStdString();
    EXPECT_EQ(copias("002", 42), QStringList{QStringLiteral("S|0000|000042|01|N")});
    EXPECT_EQ(copias("003", 42), QStringList{QStringLiteral("E|RT|000042|02|N")});
    EXPECT_EQ(cola(), 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

}  // namespace consulta_replica_traslados
