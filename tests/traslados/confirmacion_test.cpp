// The later confirmation of a transfer's delivery (documentos::confirme_documento): it turns an
// unconfirmed, live transfer into a confirmed one (header and every line) in the name of the user who
// confirms, once; a transfer confirmed or annulled meanwhile, or not there, is refused with the kind's
// words and nothing is written; the ledger rows, their costs and the lines' amounts stay as they were.

#include "traslados/documentos_traslado.h"

#include "documents/confirmacion.h"
#include "documents/definicion.h"
#include "stock/entrada.h"
#include "stock/traslado.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace confirmacion_traslado {

class ConfirmacionTest : public documentos_traslado::TrasladosPantallaTest {
protected:
    // What a confirmation must never change: the lines' amounts and the ledger rows with their costs.
    QStringList intocable(qint64 id)
    {
        QStringList r = filas(QStringLiteral("select TRAS_ITEM, TRAS_CANT, TRAS_COSTO, TRAS_IVAMONTO, TRAS_TOTAL, TRAS_LOTE, TRAS_LOTEDES "
                                             "from TRASFERENCIAS_DETALLE where TRAN_ID = ? order by TRAS_ITEM"),
                              {id});
        r << libro(id);
        r << filas(QStringLiteral("select SAAR_CANT, SAAR_VALOR, SAAR_PROMEDIO from SALDOS_ARTICULO where ARTI_COD = '100101'"));
        r << existencia_en("01") << existencia_en("02");
        return r;
    }
};

TEST_F(ConfirmacionTest, OnlyAnUnconfirmedLiveTransferIsConfirmedOnceWithEveryLineAndTheUserWhoConfirmed)
{
    const documentos::Definicion &def = traslados::definicion();
    const QString rechazo = def.vocabulario.no_confirmable;
    ASSERT_FALSE(rechazo.isEmpty());
    traslado({1, "0000", "000001"});
    traslado({2, "0000", "000002", QDate(2026, 12, 10), "01", "02", "Traslado", "", "S"});
    traslado({3, "0000", "000003"});
    exec(QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S' where TRAN_ID = 3"));
    traslado({-4, "0000", "000004"});
    ASSERT_EQ(libro(1).size(), 4);
    ASSERT_EQ(movimientos(3), 0);
    const QString creador = dm.usuario_actual;
    // Those who confirm hold the transfers' right to confirm.
    for (const char *u : {"BODEGUERO", "OTRO"})
        exec(QStringLiteral("update or insert into ACCESO_USUARIO values (?, 'INVENTARIO', ?, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
             {QString::fromLatin1(u), def.acceso.confirmar});

    const struct {
        const char *caso;
        qint64 id;
        const char *usuario;
        bool confirma;
        QStringList mensajes;
        QString despues;   // header flag | user | lines' flags
    } casos[] = {
        {"unconfirmed and live: confirmed", 1, "BODEGUERO", true, {}, QStringLiteral("S|BODEGUERO|S,S")},
        {"the same again: refused, the first confirmer stays", 1, "OTRO", false, {rechazo}, QStringLiteral("S|BODEGUERO|S,S")},
        {"confirmed at its save: refused", 2, "BODEGUERO", false, {rechazo}, QStringLiteral("S|") + creador + QStringLiteral("|S,S")},
        {"annulled: refused, nothing written", 3, "BODEGUERO", false, {rechazo}, QStringLiteral("N|") + creador + QStringLiteral("|N,N")},
        {"a draft is no transfer to confirm", -4, "BODEGUERO", false, {}, QStringLiteral("N|") + creador + QStringLiteral("|N,N")},
        {"not there: refused", 99, "BODEGUERO", false, {rechazo}, QStringLiteral("|")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QStringList antes = intocable(c.id);
        const QStringList auditoria = auditoria_traslado(c.id);
        dialogs.clear();
        // The confirmer is the session's user, as the program passes it.
        dm.Velquor.selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', ?) from rdb$database"),
                               {QString::fromLatin1(c.usuario)});
        EXPECT_EQ(documentos::confirme_documento(def, c.id, QString::fromLatin1(c.usuario)), c.confirma);
        dm.Velquor.selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', ?) from rdb$database"), {creador});
        EXPECT_EQ(infos(), c.mensajes);
        EXPECT_EQ(confirmacion(c.id), c.despues);
        EXPECT_EQ(intocable(c.id), antes);
        EXPECT_EQ(auditoria_traslado(c.id), auditoria);
    }
    // The confirmation moved nothing: both rows of each line of transfer 1 are live, and transfer 3's
    // annulled rows stay annulled.
    EXPECT_EQ(movimientos(1), 4);
    EXPECT_EQ(movimientos(3), 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(ConfirmacionTest, ALineAddedToTheSetBeforeItIsConfirmedWithTheRestAndAKindWithoutConfirmationConfirmsNothing)
{
    traslado({1, "0000", "000001"});
    // A third line, its flag left empty (as a line written before the flag was kept).
    linea_traslado(1, 3, "1", "1000", "0", "0", "1000", "TERCERA LINEA");
    exec(QStringLiteral("update TRASFERENCIAS_DETALLE set TRAS_CONFIRMA = null where TRAN_ID = 1 and TRAS_ITEM = 3"));
    ASSERT_TRUE(documentos::confirme_documento(traslados::definicion(), 1, QStringLiteral("ADMIN")));
    EXPECT_EQ(confirmacion(1), QStringLiteral("S|ADMIN|S,S,S"));

    // The entries keep no confirmation: nothing is asked of the database, nothing shown.
    entrada({5, "0000", "000005"});
    dialogs.clear();
    EXPECT_FALSE(documentos::confirme_documento(entradas::definicion(), 5, QStringLiteral("ADMIN")));
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(ConfirmacionTest, AnAnnulmentCommittedByAnotherUserAfterTheScreenReadTheTransferWins)
{
    traslado({1, "0000", "000001"});
    // Another user's connection annuls it (the consultation still shows it unconfirmed and live).
    db::Connection otra(QStringLiteral("otra"));
    otra.params() = dm.Velquor.params();
    otra.open();
    exec(QStringLiteral("update or insert into ACCESO_USUARIO values ('OTRO', 'INVENTARIO', ?, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
         {traslados::definicion().acceso.anular});
    otra.selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', 'OTRO') from rdb$database"));
    otra.execute(QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S', TRAN_USUARIO = 'OTRO' where TRAN_ID = ?"), {1});
    dialogs.clear();
    EXPECT_FALSE(documentos::confirme_documento(traslados::definicion(), 1, QStringLiteral("ADMIN")));
    EXPECT_EQ(infos(), QStringList{traslados::definicion().vocabulario.no_confirmable});
    EXPECT_EQ(confirmacion(1), QStringLiteral("N|OTRO|N,N"));
    EXPECT_EQ(movimientos(1), 0);
    otra.close();
}

}  // namespace confirmacion_traslado
