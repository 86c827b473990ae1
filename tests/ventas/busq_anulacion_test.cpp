// The sales invoice search's F3 driven by keys: the annulment of a live invoice and an administrator's
// deletion of an annulled one with the reason and its motive (each on its own audit row, never over an
// earlier one), the user who is not an administrator, the invoices another document uses, the one
// receipt that paid it annulled with it in the same transaction, the rights, and the database's own
// guard of the invoices.

#include "ventas/busq_fixture.h"

#include "platform/db/database.h"

#include <QPointer>
#include <QPushButton>

namespace {

using busq_fixture::BusqTest;

// Adds to the search fixture the switch for the reason panel and a count of an invoice's audit
// rows. The fixture's SetUp leaves the control at NO, so a test that wants the panel calls
// razones(true), here always before it opens the search.
class BusqAnulacionTest : public BusqTest {
protected:
    void razones(bool si)
    {
        setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", si ? QStringLiteral("SI") : QStringLiteral("NO"));
    }
    // Document type 31 is the invoice; operation A is its annulment and D its deletion. Being a
    // count, it can also prove that no row was written.
    int auditorias(int id, const char *oper)
    {
        return cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 31 and AUDI_IDDOC = ? and AUDI_OPER = ?"),
                      {id, QString::fromLatin1(oper)});
    }
};

TEST_F(BusqAnulacionTest, F3AnnulsWithAMotiveAndAnAdministratorDeletesTheAnnulledInvoiceEachReasonOnItsOwnRow)
{
    razones(true);
    const int id = factura(QStringLiteral("FV"), QStringLiteral("000981"), hoy);
    Tfbuscfactura *w = busqueda();
    elija(w, id);

    // The panel asks a motive: left on its first item, refused, nothing written.
    tecla(Qt::Key_F3);
    ASSERT_TRUE(w->panel_razon_visible());
    ASSERT_NE(w->CbMotivo, nullptr);
    EXPECT_EQ(w->CbMotivo->currentText(), QStringLiteral("Debe seleccionar un motivo..."));
    // One prompt plus one item for each row of MOTIVO_ANULACION, so position 0 is never a motive
    // and real ones start at 1.
    EXPECT_EQ(w->CbMotivo->count(), 1 + cuenta(QStringLiteral("select count(*) from MOTIVO_ANULACION")));
    // The reason is typed but the list stays on its prompt: text without a motive is not enough.
    razon_con_motivo(w, 0, QStringLiteral("Sin motivo"));
    tecla(Qt::Key_F5);
    EXPECT_EQ(infos().value(0),
              QStringLiteral("Debera ingresar una razon por la cual esta anulando/eliminando el documento. Intentelo de nuevo."));
    // The refusal comes before the confirmation, so no question is recorded. That is why the first
    // question asked below has index 0.
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_EQ(anulado(id), QStringLiteral("N"));
    EXPECT_EQ(auditorias(id, "A"), 0);

    // Declined: nothing written.
    elija(w, id);
    tecla(Qt::Key_F3);
    // The answer is queued before the key, since the question opens and is answered while F5 is
    // being handled.
    dialogs.expectQuestion(ui::Answer::No);
    razon_con_motivo(w, 1, QStringLiteral("No era"));
    tecla(Qt::Key_F5);
    EXPECT_EQ(preguntas().value(0), QStringLiteral("Esta seguro de anular la FACTURA FV000981?"));
    EXPECT_EQ(anulado(id), QStringLiteral("N"));
    EXPECT_EQ(auditorias(id, "A"), 0);

    // Yes: annulled by this user, the reason and its motive on the annulment's row.
    elija(w, id);
    tecla(Qt::Key_F3);
    dialogs.expectQuestion(ui::Answer::Yes);
    razon_con_motivo(w, 2, QStringLiteral("El cliente desistio"));
    tecla(Qt::Key_F5);
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_EQ(anulado(id), QStringLiteral("S"));
    EXPECT_EQ(value(QStringLiteral("select FACT_USUARIO from FACTURAS where FACT_ID = ?"), {id}).toString().trimmed(), QStringLiteral("ADMIN"));
    db::Row a = auditoria(id, "A");
    EXPECT_EQ(a.text(0), QStringLiteral("El cliente desistio"));
    // Also shows that the panel starts again on its prompt: had the list kept position 1 from the
    // declined try, two more Downs would have reached 3.
    EXPECT_EQ(a.value(1).toInt(), 2);
    // Its receivable row annulled with it.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 31 and MVCL_IDDOC = ? and "
                                    "coalesce(MVCL_ANULADO, 'N') = 'N'"),
                     {id}),
              0);

    // The administrator deletes the annulled invoice: its question starts on "No"; the reason goes on the
    // deletion's row, the annulment's stays as it was.
    elija(w, id);
    // The same key as before: F3 deletes now because the invoice is already annulled and the user
    // is an administrator.
    tecla(Qt::Key_F3);
    dialogs.expectQuestion(ui::Answer::Yes);
    razon_con_motivo(w, 3, QStringLiteral("Duplicada"));
    tecla(Qt::Key_F5);
    // Index 2 because the declined annulment asked question 0 and the accepted one question 1.
    EXPECT_EQ(preguntas().value(2), QStringLiteral("Esta seguro de eliminar completamente la FACTURA FV000981?"));
    EXPECT_EQ(existe(id), 0);
    db::Row d = auditoria(id, "D");
    EXPECT_EQ(d.text(0), QStringLiteral("Duplicada"));
    EXPECT_EQ(d.value(1).toInt(), 3);
    EXPECT_EQ(auditoria(id, "A").text(0), QStringLiteral("El cliente desistio"));
    // The row also leaves the list of the search that is still open, without opening it again.
    EXPECT_FALSE(ids(w).contains(id));
}

TEST_F(BusqAnulacionTest, WithoutReasonsF3AsksAndAnnulsAtOnce)
{
    const int id = factura(QStringLiteral("FV"), QStringLiteral("000982"), hoy);
    Tfbuscfactura *w = busqueda();
    elija(w, id);
    // The control is at NO from the fixture's SetUp, so the question comes from F3 itself, with no
    // panel and no F5 between.
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_EQ(anulado(id), QStringLiteral("S"));
    // The annulment's audit reason stays empty, as no panel asked for one.
    EXPECT_TRUE(auditoria(id, "A").text(0).isEmpty());
}

TEST_F(BusqAnulacionTest, F3OfAUserWhoIsNoAdministratorOnAnAnnulledInvoiceDoesNothing)
{
    // Both settings of the reasons control are tried, since each takes F3 down a different path:
    // to the panel or straight to the question.
    for (const bool con_razones : {false, true}) {
        SCOPED_TRACE(con_razones);
        razones(con_razones);
        const int id = factura(QStringLiteral("FV"), con_razones ? QStringLiteral("000984") : QStringLiteral("000983"), hoy);
        exec(QStringLiteral("update FACTURAS set FACT_ANULADO = 'S' where FACT_ID = ?"), {id});
        // Option 22, the one an annulment needs, is granted, so being no administrator is all that
        // stands in the way.
        derechos("FACTURACION", {21, 22});
        dm.usuario_administrador = false;
        QPointer<Tfbuscfactura> w = busqueda();
        elija(w, id);
        // Forgets the dialogs recorded so far, so that the empty list below speaks for F3 alone.
        dialogs.clear();
        tecla(Qt::Key_F3);
        EXPECT_FALSE(w->panel_razon_visible());
        EXPECT_TRUE(dialogs.calls().isEmpty());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(existe(id), 1);
        // The flag lives in the shared dm, so the next pass would otherwise prepare its case as a
        // plain user. TearDown sets it again for a test that ends early.
        dm.usuario_administrador = true;
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(BusqAnulacionTest, AnInvoiceALiveDocumentUsesIsNotAnnulled)
{
    // A case puts the invoice to use through its function and gives the tail of the expected
    // refusal: the kind of document, then its prefix and number, as in DEVOLCLI DV000991.
    struct Caso {
        const char *nombre;
        std::function<void(int)> uso;
        const char *mensaje;   // empty: annulled
    };
    const Caso casos[] = {
        {"live return", [this](int f) { devolucion(f, QStringLiteral("000991")); }, "DEVOLCLI DV000991"},
        {"live route sheet", [this](int f) { rutero(QStringLiteral("000992"), {f}, hoy); }, "PLANILLA R1000992"},
        {"annulled return",
         [this](int f) {
             // Created live and annulled afterwards, so it differs from the first case only in its
             // state: the return still points to the invoice but no longer holds it.
             const int d = devolucion(f, QStringLiteral("000993"));
             exec(QStringLiteral("update DEVOLUCIONES_VENTAS set DEVT_ANULADO = 'S' where DEVT_ID = ?"), {d});
         },
         ""},
        {"annulled route sheet", [this](int f) { rutero(QStringLiteral("000994"), {f}, hoy, "N", "S"); }, ""},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case has an invoice of its own, FV000991 to FV000994, because an annulled one could
        // not serve the next case.
        const int id = factura(QStringLiteral("FV"), QStringLiteral("00099%1").arg(++n), hoy);
        c.uso(id);
        QPointer<Tfbuscfactura> w = busqueda();
        elija(w, id);
        dialogs.clear();
        // A Yes is ready in the refused cases too, so a live invoice there cannot be put down to a
        // declined question.
        dialogs.expectQuestion(ui::Answer::Yes);
        tecla(Qt::Key_F3);
        if (*c.mensaje) {
            EXPECT_EQ(infos().value(0), QStringLiteral("No se puede anular la factura ya que fue utilizada en: ") + QLatin1String(c.mensaje));
            EXPECT_EQ(anulado(id), QStringLiteral("N"));
            EXPECT_EQ(auditorias(id, "A"), 0);
        } else {
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            EXPECT_EQ(anulado(id), QStringLiteral("S"));
        }
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(BusqAnulacionTest, TheOneReceiptThatPaidTheInvoiceIsAnnulledWithItWhenTheUserSaysSoAndMay)
{
    struct Caso {
        const char *nombre;
        int recibos;
        ui::Answer respuesta;   // to the receipt's question
        bool caja22;
        bool anulada;           // the invoice (and the one receipt) annulled
    };
    // The invoice is annulled only in the last two cases. Declining the receipt's question, or
    // accepting it without CAJA 22, stops the whole annulment rather than leaving a paid invoice
    // annulled and its receipt live.
    const Caso casos[] = {
        {"one receipt, No", 1, ui::Answer::No, true, false},
        {"one receipt, Yes without CAJA 22", 1, ui::Answer::Yes, false, false},
        {"one receipt, Yes", 1, ui::Answer::Yes, true, true},
        {"two receipts: no question", 2, ui::Answer::Yes, true, true},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ++n;
        const int id = factura(QStringLiteral("FV"), QStringLiteral("00098%1").arg(n + 4), hoy);
        QList<int> pagos;
        // Numbers join the case and the receipt: case 1 makes 000910, shown with its prefix as
        // RC01000910, and case 4 makes 000940 and 000941.
        for (int r = 0; r < c.recibos; ++r)
            pagos << recibo(id, QStringLiteral("0009%1%2").arg(n).arg(r), 50000);
        derechos("FACTURACION", {21, 22});
        // FACTURACION 22 is held in every case, so CAJA 22, the right to annul the receipt, is the
        // only one that varies.
        derechos("CAJA", c.caja22 ? QList<int>{20, 22} : QList<int>{20});
        dm.usuario_administrador = false;
        QPointer<Tfbuscfactura> w = busqueda();
        elija(w, id);
        dialogs.clear();
        // Answers are used in the order queued: the invoice's question first, the receipt's
        // second. With two receipts only one is queued, as no second question may come.
        dialogs.expectQuestion(ui::Answer::Yes);   // the invoice's
        if (c.recibos == 1)
            dialogs.expectQuestion(c.respuesta);
        tecla(Qt::Key_F3);
        if (c.recibos == 1) {
            EXPECT_EQ(preguntas().value(1), QStringLiteral("La factura ya fue cancelada con el recibo RC010009%1%2. Desea anular el recibo?")
                                                .arg(n)
                                                .arg(0));
        } else {
            EXPECT_EQ(preguntas().size(), 1) << preguntas().join(" | ").toStdString();
        }
        if (c.respuesta == ui::Answer::Yes && !c.caja22)
            EXPECT_EQ(infos().value(0), QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema."));
        EXPECT_EQ(anulado(id), c.anulada ? QStringLiteral("S") : QStringLiteral("N"));
        // Receipts follow the invoice only when there is exactly one. In the last case the invoice
        // ends annulled while both of its receipts stay live.
        for (int p : pagos)
            EXPECT_EQ(recibo_anulado(p), c.anulada && c.recibos == 1 ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_TRUE(w->isVisible());
        dm.usuario_administrador = true;
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(BusqAnulacionTest, AFailedInvoiceAnnulmentLeavesItsReceiptLiveToo)
{
    const int id = factura(QStringLiteral("FV"), QStringLiteral("000989"), hoy);
    const int pago = recibo(id, QStringLiteral("000989"));
    // The invoice's write fails once the receipt was annulled in the same transaction.
    admin.executeImmediate(QStringLiteral("create trigger BUSQ_FALLA for FACTURAS active before update position 99 as "
                                          "begin if (new.FACT_ANULADO = 'S') then exception E_INVENTARIO 'Falla de prueba'; end"));
    Tfbuscfactura *w = busqueda();
    elija(w, id);
    // Two answers, one for the invoice and one for its receipt, so the work gets as far as the
    // write that fails.
    dialogs.expectQuestion(ui::Answer::Yes);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    // Dropped before the checks: the trigger belongs to the database, not to this test's objects,
    // and would make later annulments fail as well.
    admin.executeImmediate(QStringLiteral("drop trigger BUSQ_FALLA"));
    // Exactly one message reaches the user, whichever kind of dialog carries it.
    EXPECT_EQ(errors().size() + infos().size() + warnings().size(), 1);
    EXPECT_EQ(anulado(id), QStringLiteral("N"));
    EXPECT_EQ(recibo_anulado(pago), QStringLiteral("N"));
    // Type 61 is the receipt. Its audit row must go with the rollback too, or the log would tell
    // of an annulment that did not last.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 61 and AUDI_IDDOC = ? and AUDI_OPER = 'A'"), {pago}), 0);
}

TEST_F(BusqAnulacionTest, WithoutTheAnnulmentsRightF3SaysSoAndTheScreenCloses)
{
    const int id = factura(QStringLiteral("FV"), QStringLiteral("000990"), hoy);
    // Only option 21 is left, so 22, the annulment's, is what is missing.
    derechos("FACTURACION", {21});
    dm.usuario_administrador = false;
    QPointer<Tfbuscfactura> w = busqueda();
    elija(w, id);
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos().value(0), QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    // Closing may hide the window or destroy it, and may come after the key has returned. The
    // QPointer turns null if it is destroyed, so both endings count.
    QTest::qWaitFor([&] { return w.isNull() || !w->isVisible(); });
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(anulado(id), QStringLiteral("N"));
}

// The database keeps the invoices whoever writes: the program's role reaches them only through the
// annulment's and the deletion's procedures, each asking its rights.
TEST_F(BusqAnulacionTest, TheDatabaseAnnulsAndDeletesInvoicesOnlyThroughItsProceduresAndRights)
{
    // Two invoices keep the reasons for refusal apart: this one is used by no document and can
    // fail only on rights, the other is held by a live return.
    const int libre = factura(QStringLiteral("FV"), QStringLiteral("000971"), hoy);
    const int usada = factura(QStringLiteral("FV"), QStringLiteral("000972"), hoy);
    devolucion(usada, QStringLiteral("000971"));
    // Starts the user with no rights at all, so that the first call to the procedure is refused
    // for lack of them.
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
    db::Connection c(QStringLiteral("bodeguero"));
    dm.prepare_conexion(c, loc.companyPath(), QStringLiteral("BODEGUERO"), QStringLiteral("x"));
    c.open();
    // Gives the error's text, or an empty string when the statement went through, so isEmpty()
    // below means accepted.
    const auto falla = [&c](const QString &sql, const QVariantList &v) {
        try {
            c.execute(sql, v);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // Never directly.
    EXPECT_FALSE(falla(QStringLiteral("update FACTURAS set FACT_ANULADO = 'S' where FACT_ID = ?"), {libre}).isEmpty());
    // Not without FACTURACION 22.
    EXPECT_TRUE(falla(QStringLiteral("execute procedure ANULE_FACTURA ?"), {libre}).contains(QStringLiteral("Acceso no permitido")));
    // The right is granted while the other connection is already open, and the calls that follow
    // on it get past the check that stopped them.
    exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'FACTURACION', 22, 'S')"));
    // Not while a live return uses it, whoever calls.
    EXPECT_TRUE(falla(QStringLiteral("execute procedure ANULE_FACTURA ?"), {usada})
                    .contains(QStringLiteral("No se puede anular la factura ya que fue utilizada en: DEVOLCLI DV000971")));
    // The very call refused above: only the right granted in between has changed.
    EXPECT_TRUE(falla(QStringLiteral("execute procedure ANULE_FACTURA ?"), {libre}).isEmpty());
    EXPECT_EQ(anulado(libre), QStringLiteral("S"));
    // The procedure records the user of the connection that called it, here BODEGUERO and not the
    // ADMIN of the other tests.
    EXPECT_EQ(value(QStringLiteral("select FACT_USUARIO from FACTURAS where FACT_ID = ?"), {libre}).toString().trimmed(), QStringLiteral("BODEGUERO"));
    // An annulled invoice is deleted by an administrator alone.
    EXPECT_TRUE(falla(QStringLiteral("execute procedure BORRE_FACTURA ?"), {libre}).contains(QStringLiteral("Acceso no permitido")));
    // Holding option 22 was enough to annul this invoice but not to delete it: the row is still
    // there.
    EXPECT_EQ(existe(libre), 1);
    c.close();
}

}  // namespace
