// The company's assets lent to customers (hand-over, withdrawal, picture) and the customer's place
// on the map, driven as a user does on a copy of the demo company: its customers 900567890 (the
// packing machine MAQ-001 at it), 890301234 (the filing cabinet MUE-002 lent, withdrawn and lent
// again) and 901345678 (no asset, no position).

#include "fixture.h"

#include "accounting/activos.h"
#include "accounting/dmcnt.h"
#include "accounting/pantallas_contabilidad.h"
#include "parties/cliactivo.h"
#include "parties/fichacliente.h"
#include "parties/pantallas_cli.h"
#include "parties/pantallas_act.h"
#include "parties/ubicacli.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "shell/activoelegido.h"
#include "support/pantallas_abiertas.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>

#include <atomic>
#include <memory>
#include <thread>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The screens get their customer and asset from two shared slots, ter.nit_consulta and
// cnt.activo_seleccionado. The tests fill the slots before a screen is activated, press real keys,
// and then check both the open screen and the rows read through admin.
class ActivosClienteTest : public TercerosTest {
protected:
    void SetUp() override
    {
        TercerosTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // asked for here, or the set-up would go on over a fixture that is half built.
        if (HasFatalFailure())
            return;
        registrar_pantallas_act();
        registrar_pantallas_contabilidad();
        // The addresses are compared, not the texts: abra() writes the fixture's own member, so
        // the slot that the parties screens read must be that very string.
        ASSERT_EQ(ranura_activo(), &cnt.activo_seleccionado);
    }
    void TearDown() override
    {
        // Some tests end with a screen still open, such as the second picture screen. Those go
        // first, while what the base fixture set up is still there.
        borre_pantallas_abiertas();
        TercerosTest::TearDown();
    }

    // Both slots are written before the screen is created, and the default empty asset also clears
    // what an earlier call may have left. The tests ask isVisible() of the returned screen after
    // F2 or Esc, so closing a screen must not delete it at once.
    template <typename T>
    T *abra(const QString &nit, const QString &activo = {})
    {
        ter.nit_consulta = nit;
        cnt.activo_seleccionado = activo;
        T *w = ui::ScreenBase::create<T>();
        activate(w);
        return w;
    }
    // Finds a screen that another screen opened, for which the test has no pointer. A closed
    // screen can still be among the top-level widgets, hence the isVisible() check. With several
    // visible the last in Qt's list is returned, with none a null pointer.
    template <typename T>
    static T *abierta()
    {
        T *encontrada = nullptr;
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *x = qobject_cast<T *>(v); x && x->isVisible())
                encontrada = x;
        return encontrada;
    }
    // Counts open and withdrawn rows alike.
    int filas(const QString &nit)
    {
        return cuenta(QStringLiteral("select count(*) from CLIENTE_ACTIVOS where TERC_NIT = ?"), {nit});
    }
    // The tests read the result by position: 0 withdrawal date, 1 hand-over notes, 2 withdrawal
    // notes, 3 value, 4 picture. A new column belongs at the end, or those indexes move. The row
    // comes back empty when the customer, asset and day match nothing.
    db::Row fila(const QString &nit, const QString &activo, const QDate &entrega)
    {
        return admin.selectOne(QStringLiteral("select CLAC_FECRET, CLAC_OBS, CLAC_OBSREC, CLAC_VALOR, CLAC_IMAGEN from "
                                              "CLIENTE_ACTIVOS where TERC_NIT = ? and ACFJ_COD = ? and CLAC_FECENT = ?"),
                               {nit, activo, entrega});
    }

    // The asset slot points into this object, so it has to live as long as the screens that use
    // the slot.
    Tfdmcnt cnt;
};

// --- hand-over -------------------------------------------------------------------------------------

TEST_F(ActivosClienteTest, HandOverWritesTheRowAndTheAssetDetailsFollowTheCode)
{
    auto *e = abra<Tfcliactivoe>(QStringLiteral("901345678"));
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Entregar Activo al cliente"));
    EXPECT_EQ(e->size(), QSize(406, 339));
    // The screen takes the NIT and empties the slot, so the next screen opened does not inherit
    // this customer.
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
    EXPECT_EQ(e->EdCliente->text(), QStringLiteral("901345678"));
    EXPECT_FALSE(e->EdNombre->text().isEmpty());
    // This is the day the tests run on: the hand-over and withdrawal dates that are not typed are
    // expected to be this one.
    EXPECT_EQ(e->EdFechaEntrega->date(), QDate(2026, 12, 12));
    // The description, brand and model follow the code typed, and are not typed into.
    digite(e->EdActivo, QStringLiteral("COM-001"));
    const QString descripcion1 = e->EdDescripcion->text();
    EXPECT_EQ(descripcion1, QStringLiteral("PORTATIL GERENCIA"));
    // A second code is typed over the first to show that the details are looked up again, not
    // filled once and kept.
    digite(e->EdActivo, QStringLiteral("COM-002"));
    EXPECT_EQ(e->EdDescripcion->text(), QStringLiteral("SERVIDOR DE BODEGA"));
    // The expected brand and model are read from the database, so this check holds whatever the
    // demo company has in them.
    const db::Row activo =
        admin.selectOne(QStringLiteral("select ACFJ_MARCA, ACFJ_MODELO from ACTIVOS_FIJOS where ACFJ_COD = 'COM-002'"));
    EXPECT_EQ(e->EdMarca->text(), activo.value(0).toString());
    EXPECT_EQ(e->EdModelo->text(), activo.value(1).toString());
    for (QLineEdit *l : {e->EdNombre, e->EdDescripcion, e->EdMarca, e->EdModelo})
        EXPECT_TRUE(l->isReadOnly());
    // Enter moves on: the observations, then the value.
    EXPECT_EQ(QApplication::focusWidget(), e->EdFechaEntrega);
    digite(e->EdFechaEntrega, QStringLiteral("2026/12/10"));
    // The quotes are there on purpose: pasted into the text of a statement they would end the
    // literal early. The row must give them back unchanged.
    digite(e->EdObservaciones, QStringLiteral("Servidor en 'comodato'"));
    digite(e->EdValor, QStringLiteral("4500000.50"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(e->isVisible());
    const db::Row r = fila(QStringLiteral("901345678"), QStringLiteral("COM-002"), QDate(2026, 12, 10));
    // Stops the test here when the row is missing, since the checks below read its values.
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(r.value(0).isNull());
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("Servidor en 'comodato'"));
    // Compared as decimals, so 4500000.50 as typed and 4500000.5 are the same amount whatever
    // zeros follow.
    EXPECT_EQ(Tfdmter::decimal(r.value(3)), dec("4500000.5"));
}

TEST_F(ActivosClienteTest, HandOverWithOnlyTheCodeStoresTodayAndNoValue)
{
    auto *e = abra<Tfcliactivoe>(QStringLiteral("901345678"));
    digite(e->EdActivo, QStringLiteral("MUE-001"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(e->isVisible());
    const db::Row r = fila(QStringLiteral("901345678"), QStringLiteral("MUE-001"), QDate(2026, 12, 12));
    ASSERT_FALSE(r.isEmpty());
    // Notes left blank must be stored as null, not as an empty text, and a value left blank as
    // null, not as zero.
    EXPECT_TRUE(r.value(1).isNull());
    EXPECT_TRUE(r.value(3).isNull());
}

TEST_F(ActivosClienteTest, ARefusedHandOverStaysOpenWithWhatWasTyped)
{
    // What the database refuses: an asset that does not exist, a customer that is none, the same
    // asset handed over to the same customer twice on one day.
    exec(QStringLiteral("insert into CLIENTE_ACTIVOS (TERC_NIT, ACFJ_COD, CLAC_FECENT) values ('901345678', 'VEH-001', ?)"),
         {QDate(2026, 12, 12)});
    // The three cases fail for different reasons, yet the screen must treat them alike: the error
    // is told, the typed text stays and no row is added.
    const struct {
        const char *nit, *activo;
    } casos[] = {{"901345678", "NO-EXISTE"}, {"890900123", "COM-002"}, {"901345678", "VEH-001"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.activo);
        // Messages pile up across the cases, so without this the errors of one case would satisfy
        // the check of the next.
        dialogs.clear();
        // Counted again for every case because the first one ends by storing a row: what is n rows
        // before it is n + 1 before the second.
        const int antes = cuenta(QStringLiteral("select count(*) from CLIENTE_ACTIVOS"));
        auto *e = abra<Tfcliactivoe>(QString::fromLatin1(c.nit));
        digite(e->EdActivo, QString::fromLatin1(c.activo));
        digite(e->EdObservaciones, QStringLiteral("Entrega"));
        digite(e->EdValor, QStringLiteral("100"));
        tecla(Qt::Key_F2);
        EXPECT_FALSE(errors().isEmpty());
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->EdActivo->text(), QString::fromLatin1(c.activo));
        EXPECT_EQ(e->EdObservaciones->text(), QStringLiteral("Entrega"));
        EXPECT_EQ(e->EdValor->text(), QStringLiteral("100"));
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTE_ACTIVOS")), antes);
        if (QString::fromLatin1(c.activo) == QLatin1String("NO-EXISTE")) {
            // Corrected, the same screen stores it.
            digite(e->EdActivo, QStringLiteral("COM-001"));
            tecla(Qt::Key_F2);
            EXPECT_FALSE(e->isVisible());
            // The value 100 was typed before the refusal and not typed again, so finding it in the
            // row proves that the corrected screen stored what it had kept.
            EXPECT_EQ(Tfdmter::decimal(fila(QStringLiteral("901345678"), QStringLiteral("COM-001"), QDate(2026, 12, 12)).value(3)),
                      dec("100"));
        }
        e->leave();
    }
}

// An asset stands at one customer at a time: while a row of it is open (not withdrawn), handing it
// over again is refused with the customer who holds it, by the screen and by the database alike; once
// withdrawn it goes to the next customer.
TEST_F(ActivosClienteTest, AnAssetStillAtACustomerIsNotHandedOverAgain)
{
    // The name is trimmed because the message is expected to carry it without padding, followed
    // directly by " desde el".
    const QString nombre = value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '900567890'")).toString().trimmed();
    ASSERT_FALSE(nombre.isEmpty());
    // The screen and the database must give this same text. Its date is the hand-over day of the
    // open row, 2025-02-10, not the day of the refused attempt.
    const QString mensaje = QStringLiteral("El activo MAQ-001 está en poder del cliente 900567890 ") + nombre +
                            QStringLiteral(" desde el 2025/02/10. Debe retirarlo antes de entregarlo de nuevo.");
    // The rule kept by the whole test is that this count never goes above 1 for an asset. An open
    // row is one whose withdrawal date is null.
    auto abiertas = [this](const char *activo) {
        return cuenta(QStringLiteral("select count(*) from CLIENTE_ACTIVOS where ACFJ_COD = ? and CLAC_FECRET is null"),
                      {QString::fromLatin1(activo)});
    };
    // By the screen: to another customer, and to the one that has it, on another day.
    const struct {
        // In the second case the customer is the one that already holds the asset. The other date
        // keeps the new row from repeating the customer, asset and day of the stored one, so only
        // the rule of the open row can refuse it.
        const char *nit, *entrega;
    } casos[] = {{"901345678", "2026/12/12"}, {"900567890", "2026/12/01"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nit);
        dialogs.clear();
        auto *e = abra<Tfcliactivoe>(QString::fromLatin1(c.nit));
        digite(e->EdActivo, QStringLiteral("MAQ-001"));
        digite(e->EdFechaEntrega, QString::fromLatin1(c.entrega));
        digite(e->EdObservaciones, QStringLiteral("Segunda entrega"));
        tecla(Qt::Key_F2);
        // Being held elsewhere is told as a plain message, exactly one, with no error beside it.
        EXPECT_EQ(infos(), QStringList{mensaje});
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->EdObservaciones->text(), QStringLiteral("Segunda entrega"));
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTE_ACTIVOS where ACFJ_COD = 'MAQ-001'")), 1);
        e->leave();
    }

    // By the database, whoever writes: a row handed over, and a withdrawal undone.
    auto rechazo = [this](const QString &sql) -> QString {
        // Returns the database's message when the statement is refused and an empty text when it
        // is taken. A refusal must carry the Exception code; a DbError of another kind fails the
        // check. A statement that is taken stays written, and the steps below build on it.
        try {
            dm.Velquor.execute(sql);
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.has(db::code::Exception));
            return e.message();
        }
        return {};
    };
    EXPECT_EQ(rechazo(QStringLiteral("insert into CLIENTE_ACTIVOS (TERC_NIT, ACFJ_COD, CLAC_FECENT) values "
                                     "('901345678', 'MAQ-001', '2026-12-12')")),
              mensaje);
    // Builds a history: 900567890 gives the asset back on 2025-06-30 and 901345678 gets it the
    // next day. Undoing the first withdrawal would now leave two open rows, so the update must be
    // refused as an insert is, naming the new holder.
    exec(QStringLiteral("update CLIENTE_ACTIVOS set CLAC_FECRET = '2025-06-30' where ACFJ_COD = 'MAQ-001'"));
    exec(QStringLiteral("insert into CLIENTE_ACTIVOS (TERC_NIT, ACFJ_COD, CLAC_FECENT) values ('901345678', 'MAQ-001', '2025-07-01')"));
    const QString nombre2 = value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '901345678'")).toString().trimmed();
    EXPECT_EQ(rechazo(QStringLiteral("update CLIENTE_ACTIVOS set CLAC_FECRET = null where TERC_NIT = '900567890' and "
                                     "ACFJ_COD = 'MAQ-001'")),
              QStringLiteral("El activo MAQ-001 está en poder del cliente 901345678 ") + nombre2 +
                  QStringLiteral(" desde el 2025/07/01. Debe retirarlo antes de entregarlo de nuevo."));
    EXPECT_EQ(abiertas("MAQ-001"), 1);
    // A hand-over of the past, withdrawn already, and the open row's own changes are taken.
    EXPECT_EQ(rechazo(QStringLiteral("insert into CLIENTE_ACTIVOS (TERC_NIT, ACFJ_COD, CLAC_FECENT, CLAC_FECRET) values "
                                     "('890301234', 'MAQ-001', '2024-01-10', '2024-05-31')")),
              QString());
    // The open row must not count as its own rival, or no note on an asset that is lent could ever
    // be changed.
    EXPECT_EQ(rechazo(QStringLiteral("update CLIENTE_ACTIVOS set CLAC_OBS = 'En la bodega nueva' where ACFJ_COD = 'MAQ-001' "
                                     "and CLAC_FECRET is null")),
              QString());
    // Two clerks at the same moment: the second waits for the first and is refused, never both open.
    const QString entrega = QStringLiteral("insert into CLIENTE_ACTIVOS (TERC_NIT, ACFJ_COD, CLAC_FECENT) values (?, 'MUE-001', "
                                           "'2026-12-12')");
    {
        // Holds the first insert uncommitted while a second connection tries the same asset for
        // another customer. A plain look at the table could not see that pending row, so the
        // second has to be made to wait.
        db::Transaction primera(admin);
        db::Statement st(primera, entrega);
        st.bindAll({QStringLiteral("901345678")});
        st.execute();
        // Written by the other thread and read by this one while it still runs, hence atomic.
        std::atomic<bool> rechazado{false}, termino{false};
        // Copied before the thread starts, so that the thread does not read the fixture's own
        // objects.
        const QString ruta = loc.companyPath();
        // The thread opens a connection of its own, so its insert is a truly separate transaction.
        // It captures locals by reference, which is why it must be joined before this block ends.
        std::thread otro([&] {
            db::Connection c(QStringLiteral("otro"));
            c.params().database = ruta;
            c.params().user = QStringLiteral("SYSDBA");
            c.open();
            try {
                c.execute(entrega, {QStringLiteral("890301234")});
            } catch (const db::DbError &) {
                rechazado = true;
            }
            termino = true;
            c.close();
        });
        // Gives the other thread time to reach its insert. If that insert did not wait for the
        // first, it would have ended by now and termino would be true.
        QThread::msleep(300);
        EXPECT_FALSE(termino.load());   // waiting for the first one
        // The commit has to come before the join: the other insert is waiting for this
        // transaction, and joining first would leave the two waiting for each other.
        primera.commit();
        otro.join();
        EXPECT_TRUE(rechazado.load());
    }
    EXPECT_EQ(abiertas("MUE-001"), 1);
    // Tried again, it is told who has the asset.
    EXPECT_TRUE(rechazo(QStringLiteral("insert into CLIENTE_ACTIVOS (TERC_NIT, ACFJ_COD, CLAC_FECENT) values ('890301234', "
                                       "'MUE-001', '2026-12-12')"))
                    .startsWith(QStringLiteral("El activo MUE-001 está en poder del cliente 901345678 ")));

    // Withdrawn by its screen, the asset goes to the next customer.
    auto *r = abra<Tfcliactivor>(QStringLiteral("901345678"), QStringLiteral("MAQ-001"));
    // MAQ-001 is open at 901345678 since 2025-07-01, so this date is later than the hand-over and
    // is accepted.
    digite(r->EdFechaRetiro, QStringLiteral("2026/12/10"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(r->isVisible());
    // Clears the earlier messages so that the check after F2 sees only what this hand-over says.
    dialogs.clear();
    auto *e = abra<Tfcliactivoe>(QStringLiteral("890301234"));
    digite(e->EdActivo, QStringLiteral("MAQ-001"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
    EXPECT_FALSE(e->isVisible());
    // This customer has two rows of MAQ-001 by now, the past one from 2024 inserted above and the
    // new one. The null withdrawal date singles out the new one.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTE_ACTIVOS where ACFJ_COD = 'MAQ-001' and CLAC_FECRET is null and "
                                    "TERC_NIT = '890301234'")),
              1);
}

TEST_F(ActivosClienteTest, EscDropsTheHandOver)
{
    auto *e = abra<Tfcliactivoe>(QStringLiteral("901345678"));
    digite(e->EdActivo, QStringLiteral("COM-001"));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    // Zero is right because this customer starts with no asset at all.
    EXPECT_EQ(filas(QStringLiteral("901345678")), 0);
}

// The register and the hand-over screen do not call each other back. The register leaves the code
// in the shared slot and closes, and the hand-over screen picks it up the next time it is
// activated, emptying the slot.
TEST_F(ActivosClienteTest, TheAssetPickedInTheRegisterComesBackOnActivation)
{
    auto *e = abra<Tfcliactivoe>(QStringLiteral("901345678"));
    ASSERT_TRUE(e->BtActivo->isEnabled());
    e->BtActivo->click();
    auto *r = abierta<Tfactivos>();
    ASSERT_NE(r, nullptr);
    activate(r);
    digite(r->EdBuscar, QStringLiteral("MUE-002"), false);
    r->BtBuscar->click();
    ASSERT_GE(r->QActivos->recordCount(), 1);
    r->DgActivos->setFocus();
    r->DgActivos->setCurrentIndex(r->DgActivos->model()->index(0, 0));
    // Makes sure the current row is the one looked for before Enter picks it.
    ASSERT_EQ(r->codigo_actual(), QStringLiteral("MUE-002"));
    tecla(Qt::Key_Return);
    EXPECT_FALSE(r->isVisible());
    // Stands for the window becoming active again once the register has closed. The code is
    // expected in the field only after this.
    activate(e);
    EXPECT_EQ(e->EdActivo->text(), QStringLiteral("MUE-002"));
    EXPECT_EQ(e->EdDescripcion->text(), QStringLiteral("ARCHIVADOR METALICO 4 GAVETAS"));
    EXPECT_TRUE(cnt.activo_seleccionado.isEmpty());
}

// --- withdrawal ------------------------------------------------------------------------------------

TEST_F(ActivosClienteTest, WithdrawalClosesTheRowStillAtTheCustomer)
{
    auto *w = abra<Tfcliactivor>(QStringLiteral("890301234"), QStringLiteral("MUE-002"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Retirar activo al cliente"));
    EXPECT_EQ(w->size(), QSize(406, 398));
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
    // Both slots are used up on opening, so neither the customer nor the asset leaks into the next
    // screen.
    EXPECT_TRUE(cnt.activo_seleccionado.isEmpty());
    // The second hand-over (the first was withdrawn already), shown and not typed into.
    EXPECT_EQ(w->EdFechaEntrega->date(), QDate(2025, 3, 1));
    EXPECT_EQ(w->EdObservaciones->text(), QStringLiteral("Archivador en el local nuevo"));
    // The stored value is shown with two decimals even when they are zero.
    EXPECT_EQ(w->EdValor->text(), QStringLiteral("650000.00"));
    EXPECT_TRUE(w->EdFechaEntrega->isReadOnly());
    EXPECT_TRUE(w->EdObservaciones->isReadOnly());
    EXPECT_TRUE(w->EdValor->isReadOnly());
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("ARCHIVADOR METALICO 4 GAVETAS"));
    // A withdrawal before the hand-over is refused and the screen stays.
    digite(w->EdFechaRetiro, QStringLiteral("2025/02/01"));
    digite(w->EdObsRetiro, QStringLiteral("Cierre del punto"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La fecha de retiro no puede ser anterior a la fecha de entrega.")});
    EXPECT_TRUE(w->isVisible());
    // The refused attempt must leave the withdrawal date null, so the asset still counts as lent.
    EXPECT_TRUE(fila(QStringLiteral("890301234"), QStringLiteral("MUE-002"), QDate(2025, 3, 1)).value(0).isNull());
    digite(w->EdFechaRetiro, QStringLiteral("2026/12/10"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    const db::Row r = fila(QStringLiteral("890301234"), QStringLiteral("MUE-002"), QDate(2025, 3, 1));
    EXPECT_EQ(r.value(0).toDate(), QDate(2026, 12, 10));
    // Typed before the refusal and not typed again: the note outlived it. It goes to its own
    // column and leaves the hand-over note as it was.
    EXPECT_EQ(r.value(2).toString(), QStringLiteral("Cierre del punto"));
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("Archivador en el local nuevo"));
    // The first hand-over keeps its own withdrawal.
    const db::Row primera = fila(QStringLiteral("890301234"), QStringLiteral("MUE-002"), QDate(2024, 6, 3));
    // Customer and asset are the same in both rows, so the update must single out the open one.
    // Without that it would overwrite this closed withdrawal too.
    EXPECT_EQ(primera.value(0).toDate(), QDate(2025, 1, 15));
    EXPECT_EQ(primera.value(2).toString(), QStringLiteral("Retirado por cambio de local"));
}

// From the customer card: the "Activos" tab lists the customer's lent assets, and "Retirar" opens the
// withdrawal on the asset of the current row (handed through the accounting module's slot).
TEST_F(ActivosClienteTest, TheCustomerCardOpensTheWithdrawalOfItsCurrentAsset)
{
    registrar_pantallas_cli();
    ter.nit_consulta = QStringLiteral("890301234");
    // The test owns the card, which is destroyed when the test body ends, before TearDown removes
    // the screens still open.
    std::unique_ptr<Tfmodcliente> ficha(ui::ScreenBase::create<Tfmodcliente>());
    ASSERT_TRUE(activate(ficha.get()));
    // The page has to be the current one, because a list on a hidden page cannot take the keyboard
    // focus that the steps below need.
    ficha->Pestanas->setCurrentWidget(ficha->TsActivos);
    ASSERT_GT(ficha->QActivos->recordCount(), 0);
    int fila_mue = -1;
    // MUE-002 is listed twice for this customer, once withdrawn and once open. The code alone
    // could pick the closed row, so the null withdrawal date is asked for as well.
    for (int i = 0; i < ficha->QActivos->recordCount(); ++i)
        if (ficha->QActivos->rowValues(i).value(ficha->QActivos->fieldIndex(QStringLiteral("ACFJ_COD"))).toString() ==
                QLatin1String("MUE-002") &&
            ficha->QActivos->rowValues(i).value(ficha->QActivos->fieldIndex(QStringLiteral("CLAC_FECRET"))).isNull())
            fila_mue = i;
    ASSERT_GE(fila_mue, 0);
    ficha->GrActivos->setFocus();
    // The button works on the current row, so the choice must be made before it is pressed.
    ficha->GrActivos->setCurrentIndex(ficha->GrActivos->model()->index(fila_mue, 0));
    // By keys: Tab leaves the read-only list for "Entrega", then "Retirar"; Space presses it.
    QTest::keyClick(ficha->GrActivos, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ficha->BtEntrega);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ficha->BtRetirar);
    QTest::keyClick(ficha->BtRetirar, Qt::Key_Space);
    QApplication::processEvents();
    auto *w = abierta<Tfcliactivor>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EdCliente->text(), QStringLiteral("890301234"));
    EXPECT_EQ(w->EdActivo->text(), QStringLiteral("MUE-002"));
    // The day of the open hand-over; the closed one began on 2024-06-03.
    EXPECT_EQ(w->EdFechaEntrega->date(), QDate(2025, 3, 1));
    EXPECT_TRUE(cnt.activo_seleccionado.isEmpty());
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
}

TEST_F(ActivosClienteTest, WithdrawalOfAnAssetTheCustomerDoesNotHaveWritesNothing)
{
    // MAQ-001 does exist but is at 900567890, so there is no row for this pair. The screen opens
    // with its details blank, and F2 is refused with a message.
    auto *w = abra<Tfcliactivor>(QStringLiteral("890301234"), QStringLiteral("MAQ-001"));
    EXPECT_TRUE(w->EdObservaciones->text().isEmpty());
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El cliente no tiene el activo indicado.")});
    EXPECT_TRUE(w->isVisible());
    // The asset typed picks the customer's row.
    digite(w->EdActivo, QStringLiteral("MUE-002"));
    EXPECT_EQ(w->EdFechaEntrega->date(), QDate(2025, 3, 1));
    EXPECT_EQ(w->EdObservaciones->text(), QStringLiteral("Archivador en el local nuevo"));
    // And the NIT typed picks the customer.
    digite(w->EdCliente, QStringLiteral("900567890"));
    digite(w->EdActivo, QStringLiteral("MAQ-001"));
    EXPECT_EQ(w->EdObservaciones->text(), QStringLiteral("Empacadora en comodato"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    // No withdrawal date was typed, so the row gets the current day.
    EXPECT_EQ(fila(QStringLiteral("900567890"), QStringLiteral("MAQ-001"), QDate(2025, 2, 10)).value(0).toDate(),
              QDate(2026, 12, 12));
}

// --- picture ---------------------------------------------------------------------------------------

TEST_F(ActivosClienteTest, ThePictureStoresTheFileBytesWholeAndShowsThem)
{
    QTemporaryDir carpeta;
    // A picture larger than the screen, and a file that is no picture.
    QImage grande(1800, 1400, QImage::Format_RGB32);
    grande.fill(Qt::darkGreen);
    const QString archivo = carpeta.filePath(QStringLiteral("empacadora.bmp"));
    ASSERT_TRUE(grande.save(archivo, "BMP"));
    QFile leido(archivo);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    // The file's own bytes are what must be stored. A picture decoded and encoded again could look
    // the same and still differ from these.
    const QByteArray bytes = leido.readAll();
    // The name says JPEG but the content is text, so a check of the extension alone would let it
    // through.
    const QString texto = carpeta.filePath(QStringLiteral("notas.jpg"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no soy una imagen");
    }

    auto *i = abra<Tfcliactivoimg>(QStringLiteral("900567890"), QStringLiteral("MAQ-001"));
    EXPECT_EQ(i->windowTitle(), QString::fromUtf8("Imágen del activo en el cliente"));
    EXPECT_EQ(i->size(), QSize(506, 433));
    EXPECT_FALSE(i->EdNombre->text().isEmpty());
    EXPECT_EQ(i->EdDescripcion->text(), QStringLiteral("EMPACADORA DE GRANOS AUTOMATICA"));
    // The answer to the file dialog is set before the click, as the dialog opens while the click
    // is handled.
    dialogs.expectFile(texto);
    QTest::mouseClick(i->ImImagen, Qt::LeftButton);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El archivo notas.jpg no es una imagen.")});
    // A refused file must not be left behind as the picture to store.
    EXPECT_TRUE(i->imagen().isEmpty());
    dialogs.expectFile(archivo);
    QTest::mouseClick(i->ImImagen, Qt::LeftButton);
    const auto llamadas = dialogs.calls();
    ASSERT_FALSE(llamadas.isEmpty());
    EXPECT_EQ(llamadas.last().value,
              QStringLiteral("Archivos de mapas de bits (*.bmp);;Archivos JPEG (*.jpg);;Archivos WMF (*.wmf)"));
    EXPECT_EQ(i->imagen(), bytes);
    // The window is only 506 by 433, yet the pixmap keeps its full 1800 by 1400: the picture is
    // not scaled down to fit.
    EXPECT_EQ(i->ImImagen->pixmap().size(), QSize(1800, 1400));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(i->isVisible());
    EXPECT_EQ(fila(QStringLiteral("900567890"), QStringLiteral("MAQ-001"), QDate(2025, 2, 10)).value(4).toByteArray(), bytes);
    // Opened again, it shows what was stored.
    auto *otra = abra<Tfcliactivoimg>(QStringLiteral("900567890"), QStringLiteral("MAQ-001"));
    // A second screen has nothing in memory from the first, so these bytes can only come from the
    // stored row.
    EXPECT_EQ(otra->imagen(), bytes);
    EXPECT_EQ(otra->ImImagen->pixmap().size(), QSize(1800, 1400));
}

// --- the map ---------------------------------------------------------------------------------------

class UbicacionTest : public ActivosClienteTest {
protected:
    // Every test starts with a fresh copy of the real page in the installation folder, since some
    // of them replace or remove it.
    void SetUp() override
    {
        ActivosClienteTest::SetUp();
        if (HasFatalFailure())
            return;
        pagina_ = QDir(loc.installFolder()).filePath(QStringLiteral("ubicacli.html"));
        // QFile::copy does not overwrite: it fails when the target exists, so an older copy has to
        // go first.
        QFile::remove(pagina_);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELQUOR_SOURCE_DIR "/tools/velquor-db/ubicacli.html"), pagina_));
    }
    // The page of the installation folder replaced by one of the test's own.
    void pagina(const QString &nombre, const QByteArray &contenido)
    {
        QFile::remove(pagina_);
        QFile f(pagina_);
        // A fatal assertion can only be used in a function that returns void, and it leaves just
        // this helper, not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        // Closed before the copy below, so that the whole content is on disk when it is read
        // again.
        f.close();
        // A copy under another name (another extension, another kind of document) for the test to load.
        if (nombre != QLatin1String("ubicacli.html")) {
            const QString otro = QDir(loc.installFolder()).filePath(nombre);
            QFile::remove(otro);
            ASSERT_TRUE(QFile::copy(pagina_, otro));
        }
    }
    Tfubicacli *abra_mapa(const QString &nit)
    {
        ter.nit_consulta = nit;
        auto *m = ui::ScreenBase::create<Tfubicacli>();
        // The spy is set up before the activation, which starts the load, so the signal cannot be
        // missed.
        QSignalSpy cargada(m, &Tfubicacli::pagina_cargada);
        activate(m);
        // wait() only sees signals still to come, so one that has already arrived is looked for
        // first; otherwise it would wait the whole 30 seconds and fail.
        EXPECT_TRUE(cargada.count() > 0 || cargada.wait(30000));
        return m;
    }
    // The page's inputs set as the user's pick leaves them.
    static void elija(Tfubicacli *m, const QString &lat, const QString &lng)
    {
        // The script runs in the page and answers later through the callback, so the helper waits
        // for it. Pressing F2 sooner could read the old inputs. Both texts go into one arg() call,
        // so a percent sign in the first is not taken as a place for the second.
        bool listo = false;
        m->WbMapa->page()->runJavaScript(
            QStringLiteral("document.getElementById('latciu').value = %1; document.getElementById('lonciu').value = %2; true")
                .arg(cadena_js(lat), cadena_js(lng)),
            [&listo](const QVariant &) { listo = true; });
        EXPECT_TRUE(QTest::qWaitFor([&listo] { return listo; }, 10000));
    }
    static QString cadena_js(const QString &s)
    {
        QString r = s;
        // Backslashes are doubled before the quotes are escaped. The other way round, the
        // backslash just added before a quote would be doubled and the quote would end the
        // literal. So 'I' becomes \'I\' inside the script.
        r.replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("'"), QStringLiteral("\\'"));
        return QStringLiteral("'") + r + QStringLiteral("'");
    }
    // F2 and its end.
    bool grabe(Tfubicacli *m)
    {
        // The inputs are read from the page asynchronously, so F2 returns before the outcome is
        // known. The signal brings it, and its first argument tells whether the position was
        // stored.
        QSignalSpy fin(m, &Tfubicacli::lectura_terminada);
        m->WbMapa->setFocus();
        tecla(Qt::Key_F2);
        EXPECT_TRUE(fin.wait(10000));
        return !fin.isEmpty() && fin.first().first().toBool();
    }
    db::Row posicion(const QString &nit)
    {
        return admin.selectOne(QStringLiteral("select CLIE_LATI, CLIE_LNGT from CLIENTES where TERC_NIT = ?"), {nit});
    }

    QString pagina_;
};

TEST_F(UbicacionTest, ACustomerWithoutPositionOpensAtTheDefaultAndStoresThePagesPick)
{
    // No position at all, and only half of one.
    exec(QStringLiteral("update CLIENTES set CLIE_LATI = 6.25, CLIE_LNGT = null where TERC_NIT = '901123456'"));
    // The second customer has the latitude 6.25 but no longitude. Half a position counts as none:
    // the default replaces both, and 6.25 is not paired with the default longitude.
    for (const char *nit : {"901345678", "901123456"}) {
        SCOPED_TRACE(nit);
        auto *m = abra_mapa(QString::fromLatin1(nit));
        EXPECT_EQ(m->windowTitle(), QString::fromUtf8("Ubicación del cliente"));
        EXPECT_EQ(m->size(), QSize(440, 480));
        EXPECT_EQ(m->latitud_inicial(), QStringLiteral("4.598"));
        EXPECT_EQ(m->longitud_inicial(), QStringLiteral("-74.076"));
        // The page is given its starting point in the query of its own address.
        const QUrlQuery q(m->WbMapa->url());
        EXPECT_EQ(q.queryItemValue(QStringLiteral("lat")), QStringLiteral("4.598"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("lng")), QStringLiteral("-74.076"));
        EXPECT_EQ(m->WbMapa->url().toLocalFile(), QFileInfo(pagina_).absoluteFilePath());
        // The NIT stays for whoever opened the map.
        EXPECT_EQ(ter.nit_consulta, QString::fromLatin1(nit));
        // The page shows the point it was given in its inputs: F2 stores it as it is.
        EXPECT_TRUE(grabe(m));
        EXPECT_FALSE(m->isVisible());
        const db::Row r = posicion(QString::fromLatin1(nit));
        EXPECT_EQ(Tfdmter::decimal(r.value(0)), dec("4.598"));
        EXPECT_EQ(Tfdmter::decimal(r.value(1)), dec("-74.076"));
    }
}

TEST_F(UbicacionTest, AStoredPositionOpensThePageThere)
{
    // This customer has a stored position, which must reach the page in place of the default.
    auto *m = abra_mapa(QStringLiteral("900567890"));
    const QUrlQuery q(m->WbMapa->url());
    EXPECT_EQ(q.queryItemValue(QStringLiteral("lat")), QStringLiteral("6.2442"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("lng")), QStringLiteral("-75.5812"));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(Tfdmter::decimal(posicion(QStringLiteral("900567890")).value(0)), dec("6.2442"));
}

TEST_F(UbicacionTest, ThePagesValuesAreReadAsNumbersInRangeAndStoredBound)
{
    // The accepted cases give what the column keeps: 6.251234 becomes 6.2512 and -75.563612
    // becomes -75.5636, four decimals. The limits themselves are valid, and so are blanks around a
    // number or a plus sign. A decimal comma, an exponent, an empty text or a number followed by
    // more text is refused.
    const struct {
        const char *lat, *lng;
        bool valida;
        const char *latGuardada, *lngGuardada;
    } casos[] = {
        {"6.251234", "-75.563612", true, "6.2512", "-75.5636"},
        {"-90", "180", true, "-90", "180"},
        {" 10.5 ", "+20", true, "10.5", "20"},
        {"90.0001", "0", false, nullptr, nullptr},
        {"0", "-180.5", false, nullptr, nullptr},
        {"abc", "1", false, nullptr, nullptr},
        {"", "", false, nullptr, nullptr},
        {"4,598", "-74,076", false, nullptr, nullptr},
        {"1e1", "2", false, nullptr, nullptr},
        {"1, clie_estado = 'I'", "2", false, nullptr, nullptr},
        {"1", "2 where 1 = 1 --", false, nullptr, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.lat) + " / " + c.lng);
        // All customers start at 1 and 1, so a write that reaches the wrong one shows in the count
        // below, and a refused pick must leave exactly these values.
        exec(QStringLiteral("update CLIENTES set CLIE_LATI = 1, CLIE_LNGT = 1"));
        dialogs.clear();
        auto *m = abra_mapa(QStringLiteral("901345678"));
        elija(m, QString::fromLatin1(c.lat), QString::fromLatin1(c.lng));
        EXPECT_EQ(grabe(m), c.valida);
        const db::Row r = posicion(QStringLiteral("901345678"));
        if (c.valida) {
            EXPECT_FALSE(m->isVisible());
            EXPECT_TRUE(infos().isEmpty());
            EXPECT_EQ(Tfdmter::decimal(r.value(0)), dec(c.latGuardada));
            EXPECT_EQ(Tfdmter::decimal(r.value(1)), dec(c.lngGuardada));
        } else {
            EXPECT_TRUE(m->isVisible());
            EXPECT_EQ(infos(), QStringList{QString::fromUtf8("La ubicación seleccionada no es válida: la latitud debe ser un "
                                                             "número entre -90 y 90 y la longitud un número entre -180 y 180.")});
            EXPECT_EQ(Tfdmter::decimal(r.value(0)), dec("1"));
            EXPECT_EQ(Tfdmter::decimal(r.value(1)), dec("1"));
            // A stored position closes the screen by itself; a refused one leaves it open, so it
            // is closed here before the next case.
            m->leave();
        }
        // No other customer, and nothing else of this one, was touched.
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTES where CLIE_LATI <> 1 or CLIE_LNGT <> 1")), c.valida ? 1 : 0);
        // One of the texts above contains clie_estado = 'I'. If it ever became part of the update,
        // the state would no longer be 'A'.
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTES where TERC_NIT = '901345678' and CLIE_ESTADO = 'A'")), 1);
    }
}

TEST_F(UbicacionTest, APageWithoutBothInputsClosesWithoutWriting)
{
    // Only the latitude input exists. The 5 in it must not be stored on its own, and the screen
    // closes without an error, unlike with a document that cannot be read at all.
    pagina(QStringLiteral("ubicacli.html"), "<html><body><input id=\"latciu\" value=\"5\"></body></html>");
    auto *m = abra_mapa(QStringLiteral("901345678"));
    EXPECT_FALSE(grabe(m));
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_TRUE(posicion(QStringLiteral("901345678")).value(0).isNull());
}

TEST_F(UbicacionTest, WithoutAnHtmlDocumentOrItsBodyTheErrorIsToldAndTheScreenStays)
{
    // An SVG picture is no HTML document; an XHTML document may lack its body.
    const struct {
        QByteArray contenido;
        const char *error;
    } casos[] = {
        {"<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"></svg>",
         "Invalid HTML document"},
        {"<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>x</title></head></html>",
         "Can't find <body> element"},
    };
    // The web view tells a document's kind by the file's extension: each is loaded from a file of
    // its own kind once the screen is open.
    const char *tipos[] = {"ubicacli.svg", "ubicacli.xhtml"};
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(casos[n].error);
        dialogs.clear();
        // The content is written both as ubicacli.html and under its own extension. Read as HTML,
        // the missing body would be created by the parser and the error could not arise, so the
        // copy is the one under test.
        pagina(QString::fromLatin1(tipos[n]), casos[n].contenido);
        auto *m = abra_mapa(QStringLiteral("901345678"));
        QSignalSpy cargada(m, &Tfubicacli::pagina_cargada);
        m->WbMapa->load(QUrl::fromLocalFile(QDir(loc.installFolder()).filePath(QString::fromLatin1(tipos[n]))));
        // No count is looked at first here: the spy was made after the first page had loaded, so
        // the signal awaited is that of the second load.
        ASSERT_TRUE(cargada.wait(30000));
        EXPECT_FALSE(grabe(m));
        // Unlike a page that merely lacks an input, a document that cannot be read keeps the
        // screen open.
        EXPECT_TRUE(m->isVisible());
        ASSERT_FALSE(errors().isEmpty());
        EXPECT_TRUE(errors().last().contains(QString::fromLatin1(casos[n].error))) << errors().last().toStdString();
        EXPECT_TRUE(posicion(QStringLiteral("901345678")).value(0).isNull());
        m->leave();
    }
}

TEST_F(UbicacionTest, AMissingPageIsSaidInTheViewAndF2WritesNothing)
{
    QFile::remove(pagina_);
    ter.nit_consulta = QStringLiteral("901345678");
    auto *m = ui::ScreenBase::create<Tfubicacli>();
    QSignalSpy cargada(m, &Tfubicacli::pagina_cargada);
    activate(m);
    // The signal comes even though the page file is gone, so whoever waits for the load is not
    // left waiting.
    ASSERT_TRUE(cargada.count() > 0 || cargada.wait(30000));
    EXPECT_TRUE(infos().isEmpty());
    // Ends as a page without both inputs does: the screen closes, nothing is written and no
    // position is made up.
    EXPECT_FALSE(grabe(m));
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(posicion(QStringLiteral("901345678")).value(0).isNull());
}

TEST_F(UbicacionTest, ThePositionIsCheckedAsTheColumnKeepsIt)
{
    // Calls the reader directly, without a page. A digit on one side of the point is enough, so .5
    // and 5. are numbers, but a lone sign or a lone point is not, and neither is 0x10.
    const struct {
        const char *lat, *lng;
        // 90.00001 is refused although it would round to 90.0000, so a value just over the limit
        // is not saved by the rounding.
        bool valida;
    } casos[] = {{"0", "0", true},         {"-0.00005", "179.99995", true}, {"90", "-180", true},
                 {"90.00001", "0", false}, {"-", "0", false},               {".", "0", false},
                 {".5", "-.5", true},      {"5.", "5.", true},               {"0x10", "0", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.lat) + " / " + c.lng);
        EXPECT_EQ(Tfubicacli::lea_posicion(QString::fromLatin1(c.lat), QString::fromLatin1(c.lng)).has_value(), c.valida);
    }
    const auto p = Tfubicacli::lea_posicion(QStringLiteral("-0.00005"), QStringLiteral("179.99995"));
    ASSERT_TRUE(p.has_value());
    // Rounding is to four decimals with halves going away from zero: -0.00005 becomes -0.0001.
    EXPECT_EQ(p->latitud, dec("-0.0001"));
    // 179.99995 rounds up to exactly 180, which is still within the range.
    EXPECT_EQ(p->longitud, dec("180"));
}

}  // namespace
