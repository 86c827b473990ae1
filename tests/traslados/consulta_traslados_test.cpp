// The consultation of a transfer (Tfedttraslado) as a clerk uses it: the stored transfer shown read
// only, both warehouses, the values stored with it whatever the average is today; who may not consult
// it or a transfer that is not there; an annulled transfer with its reason; F11 posting it once. The
// later confirmation of the delivery: the box and "&Guardar" only for a transfer not confirmed and not
// annulled and a user with access 33; Alt+F12 to the box, the box ticked and "&Guardar" store the
// confirmation alone (header, every line, the confirming user) and leave costs, ledger rows and voucher
// as they were; nothing without "&Guardar"; a transfer annulled meanwhile by another user is not
// confirmed.

#include "traslados/documentos_traslado.h"

#include "platform/ui/datagrid.h"
#include "shell/apertura.h"
#include "shell/menuprincipal.h"
#include "stock/edttraslado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace consulta_traslados {

using documentos_traslado::TrasladosPantallaTest;

class ConsultaTrasladosTest : public TrasladosPantallaTest {
protected:
    // The consultation of transfer `id`, opened as the search opens it.
    Tfedttraslado *consulte(qint64 id)
    {
        inv.id_traslado = QString::number(id);
        return abra<Tfedttraslado>();
    }
    static QString celda(Tfedttraslado *w, int fila, const char *campo)
    {
        return w->DgDetalle->displayText(w->DgDetalle->model()->index(fila, w->DgDetalle->columnOf(QString::fromLatin1(campo))));
    }
    // Stock of item 100101 that comes in at 12,000 a unit: the average is no longer what the transfers
    // stored.
    void nuevo_promedio()
    {
        db::Transaction tr(admin);
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, 9001, 1, '100101', '01', null, null, null, ?, 500, "
                                           "12000, null, 'C')"));
        s.bindAll({QDate(2026, 12, 11)});
        s.execute(&tr);
        tr.commit();
    }
    // What a confirmation must never change: the lines' amounts, the ledger rows and their costs, the
    // stock of both warehouses and the voucher's lines.
    QStringList intocable(qint64 id)
    {
        QStringList r = filas(QStringLiteral("select TRAS_ITEM, TRAS_CANT, TRAS_COSTO, TRAS_IVAMONTO, TRAS_TOTAL from TRASFERENCIAS_DETALLE "
                                             "where TRAN_ID = ? order by TRAS_ITEM"),
                              {id});
        r << libro(id) << existencia_en("01") << existencia_en("02");
        r << filas(QStringLiteral("select d.CUEN_COD, d.CODE_DEBITO, d.CODE_CREDITO from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e "
                                  "on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 13 and e.ENCO_IDREF = ? order by d.CODE_ITEM"),
                   {id});
        return r;
    }
    // An Alt combination on the widget that has the focus, as the keyboard sends it; long enough
    // after it for a button's animated click by its letter.
    static void alt(QWidget *, Qt::Key k)
    {
        tecla(k, Qt::AltModifier);
        QTest::qWait(150);
    }
};

TEST_F(ConsultaTrasladosTest, ShowsTheTransferReadOnlyWithBothWarehousesAndTheValuesStoredWithIt)
{
    traslado({12, "0000", "000012", QDate(2026, 12, 10), "01", "02", "Reposición sucursal", "REQ-100", "S"});
    nuevo_promedio();
    auto *w = consulte(12);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->abierta());
    EXPECT_TRUE(inv.id_traslado.isEmpty());
    EXPECT_EQ(w->objectName(), QStringLiteral("Tfedttraslado"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta de traslados de mercancía"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("0000"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000012"));
    // The number is readable whole, though the header shares its width with two warehouses.
    EXPECT_GE(w->EdNumero->contentsRect().width(), w->EdNumero->fontMetrics().horizontalAdvance(QStringLiteral("000012")));
    EXPECT_EQ(w->EdFecha->text(), QStringLiteral("2026/12/10"));
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Reposición sucursal"));
    EXPECT_EQ(w->EdReferencia->text(), QStringLiteral("REQ-100"));
    EXPECT_EQ(w->CbBodega->currentData().toString(), QStringLiteral("01"));
    ASSERT_NE(w->CbBodegaDestino, nullptr);
    EXPECT_EQ(w->CbBodegaDestino->currentData().toString(), QStringLiteral("02"));
    EXPECT_EQ(w->MmObs->toPlainText(), QStringLiteral("Salió completo"));
    EXPECT_EQ(w->CkConfirma->text(), QStringLiteral("Entrega confirmada"));
    EXPECT_TRUE(w->CkConfirma->isChecked());
    for (QWidget *c : {static_cast<QWidget *>(w->CbPrefijo), static_cast<QWidget *>(w->CbBodega),
                       static_cast<QWidget *>(w->CkImptos), static_cast<QWidget *>(w->CkConfirma)})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    for (QLineEdit *e : {w->EdNumero, w->EdConcepto, w->EdReferencia})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_EQ(w->DgDetalle->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(w->DgDetalle->exportName(), QStringLiteral("TrasladoMerc"));
    QStringList titulos;
    for (int c : w->DgDetalle->visibleColumns())
        titulos << w->DgDetalle->model()->headerData(c, Qt::Horizontal).toString();
    for (const char *t : {"Artículo", "Cantidad", "Unidad", "Lote", "Lote destino", "Costo", "IVA", "Total"})
        EXPECT_TRUE(titulos.contains(QString::fromUtf8(t))) << t << " in " << titulos.join(", ").toStdString();
    // The lines as stored: cost 1,000 and its VAT and total, whatever the average is today.
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(celda(w, 0, "TRAS_CANT"), QStringLiteral("5.00"));
    EXPECT_EQ(celda(w, 0, "TRAS_COSTO"), QStringLiteral("1,000.00"));
    EXPECT_EQ(celda(w, 0, "TRAS_IVAMONTO"), QStringLiteral("950.00"));
    EXPECT_EQ(celda(w, 0, "TRAS_TOTAL"), QStringLiteral("5,950.00"));
    EXPECT_EQ(celda(w, 1, "TRAS_TOTAL"), QStringLiteral("2,000.00"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Registro: \\d{4}-\\d{2}-\\d{2}-\\d{2}:\\d{2}:\\d{2}-ADMIN$"))
                    .match(w->LbAuditoria->text())
                    .hasMatch())
        << w->LbAuditoria->text().toStdString();
    EXPECT_TRUE(w->PnAnulado->isHidden());
    EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_EQ(w->BtContabilidad->text(), QStringLiteral("F11:Contabilidad"));
    EXPECT_TRUE(w->BtContabilidad->isEnabled());
    // Confirmed already: nothing to store.
    EXPECT_FALSE(w->confirmable());
    EXPECT_TRUE(w->BtGuardar->isHidden());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(filas(QStringLiteral("select TRAS_COSTO, TRAS_TOTAL from TRASFERENCIAS_DETALLE where TRAN_ID = 12 order by TRAS_ITEM")),
              (QStringList{"1000|5950", "1000|2000"}));
}

TEST_F(ConsultaTrasladosTest, WithoutTheRightOrWithoutTheTransferTheScreenSaysSoAndCloses)
{
    traslado({12});
    traslado({-3, "0000", "000003"});
    const struct {
        const char *caso;
        qint64 id;
        bool derecho;
        QString mensaje;
    } casos[] = {
        {"no right to consult transfers", 12, false, kAccesoNoPermitido},
        {"an id no transfer has", 99, true, QStringLiteral("No se encuentra el traslado solicitado")},
        {"a draft", -3, true, QStringLiteral("No se encuentra el traslado solicitado")},
        {"no id", 0, true, QStringLiteral("No se encuentra el traslado solicitado")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The exits' option 21 is no transfer's right: 30, 32 and 33 without 31 do not open it either.
        usuario(QStringLiteral("BODEGUERO"), false, c.derecho ? QList<int>{31} : QList<int>{30, 32, 33, 21});
        dialogs.clear();
        inv.id_traslado = c.id ? QString::number(c.id) : QString();
        QPointer<Tfedttraslado> w = abra<Tfedttraslado>();
        EXPECT_FALSE(w.isNull() ? false : w->abierta());
        EXPECT_EQ(infos(), QStringList{c.mensaje});
        EXPECT_TRUE(inv.id_traslado.isEmpty());
        QTest::qWait(0);
        EXPECT_TRUE(w.isNull() || !w->isVisible());
    }
}

TEST_F(ConsultaTrasladosTest, TheConfirmationIsOfferedOnlyForAnUnconfirmedLiveTransferToAUserWithItsRight)
{
    traslado({1, "0000", "000001"});
    traslado({2, "0000", "000002", QDate(2026, 12, 10), "01", "02", "Traslado", "", "S"});
    traslado({3, "0000", "000003"});
    {
        db::Transaction tr(dm.Velquor);
        db::Statement(tr, QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S' where TRAN_ID = 3")).execute();
        db::Statement(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(13, 3, 'A', 'Traslado repetido', null)")).execute();
        tr.commit();
    }
    const struct {
        const char *caso;
        qint64 id;
        bool administrador;
        QList<int> derechos;
        bool ofrecida;
    } casos[] = {
        {"an administrator, unconfirmed", 1, true, {}, true},
        {"a clerk with 31 and 33, unconfirmed", 1, false, {31, 33}, true},
        {"a clerk with 31 only", 1, false, {31}, false},
        {"a clerk with 31, 32 and 30", 1, false, {30, 31, 32}, false},
        {"confirmed already", 2, false, {31, 33}, false},
        {"annulled", 3, false, {31, 33}, false},
        {"annulled, an administrator", 3, true, {}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        usuario(c.administrador ? QStringLiteral("ADMIN") : QStringLiteral("BODEGUERO"), c.administrador, c.derechos);
        dialogs.clear();
        auto *w = consulte(c.id);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->abierta());
        EXPECT_EQ(w->confirmable(), c.ofrecida);
        EXPECT_EQ(w->CkConfirma->isEnabled(), c.ofrecida);
        EXPECT_EQ(w->BtGuardar->isVisible(), c.ofrecida);
        EXPECT_EQ(w->BtGuardar->text(), QStringLiteral("&Guardar"));
        // Without the offer, Alt+G stores nothing, Alt+F12 goes nowhere.
        const QString antes = confirmacion(c.id);
        alt(w, Qt::Key_F12);
        EXPECT_EQ(QApplication::focusWidget() == w->CkConfirma, c.ofrecida);
        if (!c.ofrecida) {
            alt(w, Qt::Key_G);
            EXPECT_FALSE(w->guarde());
            EXPECT_EQ(confirmacion(c.id), antes);
        }
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        if (c.id == 3) {
            EXPECT_EQ(w->LbAnulado->text(), QStringLiteral("Traslado repetido. Anulado por:ADMIN"));
        }
        w->close();
    }
}

TEST_F(ConsultaTrasladosTest, TickingTheBoxAndGuardarStoreTheConfirmationAloneAndTheScreenShowsIt)
{
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", "2020");
    traslado({7, "0000", "000007"});
    contabilice(7);
    ASSERT_EQ(comprobantes(7), 1);
    nuevo_promedio();
    const QStringList antes = intocable(7);
    const QStringList auditoria = auditoria_traslado(7);
    usuario(QStringLiteral("BODEGUERO"), false, {31, 33});
    auto *w = consulte(7);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->confirmable());
    EXPECT_FALSE(w->CkConfirma->isChecked());

    // "&Guardar" with the box unticked stores nothing.
    alt(w, Qt::Key_G);
    EXPECT_EQ(confirmacion(7), QStringLiteral("N|ADMIN|N,N"));
    EXPECT_TRUE(w->confirmable());

    // Alt+F12 goes to the box, the space bar ticks it, Alt+G stores it.
    alt(w, Qt::Key_F12);
    ASSERT_EQ(QApplication::focusWidget(), w->CkConfirma);
    QTest::keyClick(w->CkConfirma, Qt::Key_Space);
    ASSERT_TRUE(w->CkConfirma->isChecked());
    // Not stored until "&Guardar".
    EXPECT_EQ(confirmacion(7), QStringLiteral("N|ADMIN|N,N"));
    alt(w, Qt::Key_G);
    EXPECT_EQ(confirmacion(7), QStringLiteral("S|BODEGUERO|S,S"));
    EXPECT_EQ(intocable(7), antes);
    EXPECT_EQ(comprobantes(7), 1);
    EXPECT_EQ(auditoria_traslado(7), auditoria);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    // Read again: confirmed, nothing more to store; the lines still show what was stored.
    EXPECT_EQ(w->id_documento(), 7);
    EXPECT_TRUE(w->abierta());
    EXPECT_TRUE(w->CkConfirma->isChecked());
    EXPECT_FALSE(w->CkConfirma->isEnabled());
    EXPECT_FALSE(w->confirmable());
    EXPECT_TRUE(w->BtGuardar->isHidden());
    EXPECT_EQ(celda(w, 0, "TRAS_COSTO"), QStringLiteral("1,000.00"));
    EXPECT_EQ(w->CDetalle->recordCount(), 2);
    alt(w, Qt::Key_G);
    EXPECT_EQ(confirmacion(7), QStringLiteral("S|BODEGUERO|S,S"));
}

TEST_F(ConsultaTrasladosTest, ClosingWithoutGuardarChangesNothing)
{
    traslado({7, "0000", "000007"});
    QPointer<Tfedttraslado> w = consulte(7);
    ASSERT_FALSE(w.isNull());
    alt(w, Qt::Key_F12);
    QTest::keyClick(w->CkConfirma, Qt::Key_Space);
    ASSERT_TRUE(w->CkConfirma->isChecked());
    tecla(Qt::Key_Escape);
    QTest::qWait(0);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(confirmacion(7), QStringLiteral("N|ADMIN|N,N"));
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(ConsultaTrasladosTest, ATransferAnnulledMeanwhileByAnotherUserIsNotConfirmed)
{
    traslado({7, "0000", "000007"});
    auto *w = consulte(7);
    ASSERT_NE(w, nullptr);
    alt(w, Qt::Key_F12);
    QTest::keyClick(w->CkConfirma, Qt::Key_Space);
    // Another user annuls it from the search while this screen shows it live.
    {
        db::Transaction tr(admin);
        db::Statement(tr, QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S', TRAN_USUARIO = 'OTRO' where TRAN_ID = 7")).execute();
        db::Statement(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(13, 7, 'A', 'No salió', null)")).execute();
        tr.commit();
    }
    alt(w, Qt::Key_G);
    EXPECT_EQ(infos(), QStringList{traslados::definicion().vocabulario.no_confirmable});
    EXPECT_EQ(confirmacion(7), QStringLiteral("N|OTRO|N,N"));
    EXPECT_EQ(movimientos(7), 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // The screen reads it again: annulled, with the other user's reason, nothing to store.
    EXPECT_TRUE(w->anulada());
    EXPECT_FALSE(w->PnAnulado->isHidden());
    // (the other user here is the owner's connection: its audit row names it)
    EXPECT_EQ(w->LbAnulado->text(), QStringLiteral("No salió. Anulado por:SYSDBA"));
    EXPECT_FALSE(w->CkConfirma->isChecked());
    EXPECT_FALSE(w->confirmable());
    EXPECT_TRUE(w->BtGuardar->isHidden());
    EXPECT_FALSE(w->BtContabilidad->isEnabled());
}

TEST_F(ConsultaTrasladosTest, F11PostsATransferNoVoucherRefersToInBothBooksOnce)
{
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", "2020");
    traslado({12, "0000", "000012"});
    auto *w = consulte(12);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->abierta());
    QTimer revision;
    QObject::connect(&revision, &QTimer::timeout, [] {
        if (QWidget *r = visible("Tfcontabiliza"))
            r->close();
    });
    revision.start(50);
    tecla(Qt::Key_F11);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_EQ(comprobantes(12), 1);
    EXPECT_GT(lineas_comprobante(12, false), 0);
    EXPECT_GT(lineas_comprobante(12, true), 0);
    for (const char *tabla : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"}) {
        SCOPED_TRACE(tabla);
        const QStringList sumas = filas(QStringLiteral("select sum(d.CODE_DEBITO), sum(d.CODE_CREDITO) from %1 d join COMPROBANTE_ENCABEZADO e "
                                                       "on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 13 and e.ENCO_IDREF = 12")
                                            .arg(QString::fromLatin1(tabla)));
        ASSERT_EQ(sumas.size(), 1);
        const QStringList par = sumas.first().split(u'|');
        EXPECT_EQ(par.value(0), par.value(1));
    }
    dialogs.clear();
    tecla(Qt::Key_F11);
    EXPECT_EQ(comprobantes(12), 1);
}

TEST_F(ConsultaTrasladosTest, TheSearchsF4AndTheMenuOpenTheConsultationOfTheCurrentTransfer)
{
    traslado({1, "0000", "000001", QDate(2026, 12, 1)});
    traslado({2, "0000", "000002", QDate(2026, 12, 2)});
    abra_pantalla(QStringLiteral("Tfbusctraslado"));
    QWidget *busqueda = visible("Tfbusctraslado");
    ASSERT_NE(busqueda, nullptr);
    QApplication::setActiveWindow(busqueda);
    tecla(Qt::Key_F4);
    auto *w = qobject_cast<Tfedttraslado *>(visible("Tfedttraslado"));
    ASSERT_NE(w, nullptr);
    // The newest is current in the list.
    EXPECT_EQ(w->id_documento(), 2);
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000002"));
    EXPECT_TRUE(inv.id_traslado.isEmpty());
}

}  // namespace consulta_traslados
