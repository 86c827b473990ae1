// The invoice search's annulment carried to the stock company, with real companies as targets: the
// exit the invoice's copy wrote there is annulled with it; a company out of reach keeps one "f" row of
// the queue, which the retry screen takes up once the company is there.

#include "ventas/busq_fixture.h"
#include "documentos/consulta_venta.h"

#include "items/errreplica.h"
#include "platform/db/database.h"
#include "sales/consultaventa.h"
#include "support/replica_companias.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

using busq_fixture::BusqTest;

// Copies invoices' stock exits into a second company database, annuls the invoices from the
// search, and checks both the copy there and the retry queue here. SetUp points the warehouses at
// company 002 and empties its exits and the queue; copie makes the copy through the consultation
// screen, anule annuls by key from the search, and copias and cola read the two results. An
// invoice must be copied before it is annulled, or there is no exit there to void. Changing
// BODE_REPLICA between the two steps is what puts the company out of reach.
class BusqReplicaTest : public BusqTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepare_companias_replica(loc, secretos));
        BusqTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this test
        // the lines below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        setConfigs({{"GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "SI"},
                    {"INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", ""},
                    {"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"},
                    {"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "SI"}});
        // The annulment goes to the company named in this column: 002 exists, and the test later
        // changes it to 009, which does not exist yet.
        exec(QStringLiteral("update BODEGA set BODE_REPLICA = '002', BODE_PREFSALREP = null, BODE_PREFENTREP = null"));
        loc.exec(loc.companyPath(QStringLiteral("002")), QStringLiteral("delete from SALIDAS"));
        exec(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO"));
    }
    void TearDown() override
    {
        // The dialog is destroyed here while the fixture is still up; left to the member's own
        // destructor, it would go only after the whole TearDown.
        retry.reset();
        dm.ConReplica.close();
        BusqTest::TearDown();
        suelte_secretos_replica();
    }
    // The path as the program writes it in its message and in the queue row; the tests' own reads
    // go through companyPath instead.
    QString base(const char *cia) const { return loc.location() + QStringLiteral("/datos/") + QLatin1String(cia) + QStringLiteral("/velquor.fdb"); }
    // The live demo invoices that moved stock and nothing uses or paid, by id.
    QList<int> libres()
    {
        QList<int> out;
        // A receipt rules an invoice out only while it is live: one paid by an annulled receipt
        // alone still qualifies.
        for (const db::Row &r : admin.select(QStringLiteral(
                 "select f.FACT_ID from FACTURAS f where f.FACT_ID > 0 and f.FACT_ANULADO = 'N' "
                 "and exists (select 1 from MOVIMIENTO_ARTICULO m where m.MVAR_TIPODOC = 31 and m.MVAR_IDREF = f.FACT_ID) "
                 "and (select DOCUMENTO from USO_FACTURA(f.FACT_ID)) is null "
                 "and not exists (select 1 from RECIBOS_CAJA_DETALLE d join RECIBOS_CAJA r on r.RECA_ID = d.RECA_ID "
                 "where d.RCDE_TIPODOC = 31 and d.RCDE_IDDOC = f.FACT_ID and r.RECA_ANULADO = 'N') order by f.FACT_ID")))
            out << r.value(0).toInt();
        return out;
    }
    // The invoice's exit copied into its stock company by its consultation's "Replicar Inv.".
    void copie(int id)
    {
        QPointer<TConsultaVenta> w = abra_consulta_venta<TConsultaVenta>(fact.id_factura, "Tfconsfactventa", id);
        // These asserts leave copie but not the test that called it; a copy that was not made
        // shows up there as an empty copias.
        ASSERT_TRUE(w && w->abierta());
        ASSERT_TRUE(w->BtReplicar && w->BtReplicar->isVisible());
        QTest::mouseClick(w->BtReplicar, Qt::LeftButton);
        w->close();
        QApplication::processEvents();
    }
    QStringList copias(const char *cia, int id)
    {
        // One element for each exit that refers to the invoice: "N" alone is one live copy, "S"
        // alone one annulled copy, and an empty list no copy.
        return loc.rows(loc.companyPath(QString::fromLatin1(cia)),
                        QStringLiteral("select SALI_ANULADO from SALIDAS where SALI_TIPOREF = 31 and SALI_IDREF = ?"), {id});
    }
    QStringList cola()
    {
        return loc.rows(loc.companyPath(), QStringLiteral("select RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_SERVIDOR from "
                                                          "REPLICA_ARTICULO_ESTADO order by RPAE_ID"));
    }
    void anule(int id)
    {
        QPointer<Tfbuscfactura> w = busqueda();
        elija(w, id);
        // The answer is queued before the key is pressed, because the question is asked while F3
        // is being handled.
        dialogs.expectQuestion(ui::Answer::Yes);
        tecla(Qt::Key_F3);
        w->close();
        QApplication::processEvents();
    }

    QTemporaryDir secretos;
    // Held by the fixture and not by the test, so TearDown can destroy it even when an ASSERT ends
    // the test early.
    std::unique_ptr<Tferrreplica> retry;
};

TEST_F(BusqReplicaTest, TheAnnulmentVoidsTheInvoicesExitInTheStockCompanyOrQueuesItForTheRetry)
{
    const QList<int> ids = libres();
    ASSERT_GE(ids.size(), 1);
    const int cerca = ids[0];
    // A second invoice with the same lines.
    const int lejos = factura(QStringLiteral("FV"), QStringLiteral("000999"), hoy);
    // The lines of cerca are copied under the new id, the first selected value, so both invoices
    // hold the same articles, warehouses and quantities.
    exec(QStringLiteral("insert into FACTURAS_DETALLE (FACT_ID, FADE_ITEM, ARTI_COD, FADE_CODBAR, BODE_COD, FADE_CANT, FADE_UNIDAD, FADE_FACTOR, "
                        "FADE_LOTE, FADE_PRUNIT, FADE_IVAPORC, FADE_IVAMONTO, FADE_TOTAL, FADE_DESC, FADE_REFERENCIA) "
                        "select ?, FADE_ITEM, ARTI_COD, FADE_CODBAR, BODE_COD, FADE_CANT, FADE_UNIDAD, FADE_FACTOR, FADE_LOTE, FADE_PRUNIT, "
                        "FADE_IVAPORC, FADE_IVAMONTO, FADE_TOTAL, FADE_DESC, FADE_REFERENCIA from FACTURAS_DETALLE where FACT_ID = ?"),
         {lejos, cerca});
    // The stored lines must have moved stock, or the invoice would have no exit to copy.
    ASSERT_GT(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 31 and MVAR_IDREF = ?"), {lejos}), 0);
    // The prefix without its padding followed by the number, FV000999 here: the form in which the
    // queue row names the invoice.
    const QString ref = value(QStringLiteral("select trim(PREF_PRE) || FACT_NUMERO from FACTURAS where FACT_ID = ?"), {lejos}).toString();
    copie(cerca);
    copie(lejos);
    ASSERT_EQ(copias("002", cerca), QStringList{QStringLiteral("N")});
    ASSERT_EQ(copias("002", lejos), QStringList{QStringLiteral("N")});
    ASSERT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();

    // Within reach: the exit there annulled, nothing queued.
    dialogs.clear();
    anule(cerca);
    EXPECT_EQ(anulado(cerca), QStringLiteral("S"));
    EXPECT_EQ(copias("002", cerca), QStringList{QStringLiteral("S")});
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();

    // Out of reach: the invoice annulled here all the same, one "f" row under its id, the message.
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '009'"));
    dialogs.clear();
    anule(lejos);
    EXPECT_EQ(anulado(lejos), QStringLiteral("S"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base("009")});
    // The row has the invoice's id, its reference where an article's code would go, INV, the type
    // "f" and the path of the company that could not be reached.
    EXPECT_EQ(cola(), QStringList{QStringLiteral("%1|%2|INV|f|%3").arg(lejos).arg(ref, base("009"))});

    // Company 009 comes into being with the copy: the retry annuls it there and the row goes.
    QDir().mkpath(loc.location() + QStringLiteral("/datos/009"));
    // The exit of lejos is still live in 002, because its annulment was sent to 009. Copying the
    // database file therefore gives 009 a live exit for the retry to annul.
    ASSERT_TRUE(QFile::copy(loc.companyPath(QStringLiteral("002")), loc.companyPath(QStringLiteral("009"))));
    ASSERT_EQ(copias("009", lejos), QStringList{QStringLiteral("N")});
    dialogs.clear();
    // Created without a parent, so the unique_ptr is its only owner.
    retry.reset(ui::DialogBase::create<Tferrreplica>(nullptr));
    retry->show();
    QApplication::setActiveWindow(retry.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(retry.get()));
    ASSERT_EQ(retry->GrErrores->model()->rowCount(), 1);
    // The queued row is made the current one before F2 is sent to the grid.
    retry->GrErrores->setCurrentIndex(retry->GrErrores->model()->index(0, 0));
    QTest::keyClick(retry->GrErrores, Qt::Key_F2);
    EXPECT_EQ(copias("009", lejos), QStringList{QStringLiteral("S")});
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
}

}  // namespace
