// The reservation as a clerk types it (Tfreservas): its expiry, the stock check of each line under the
// company's policy, F2 without lines, what a saved reservation reserves and how the next document's
// stock check sees it; the search's annulment and deletion, the stock exit's picker, the consultation,
// the print and the item's list of reservations; and, in the database, which reservations count.

#include "reserva_fixture.h"

#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/menuprincipal.h"
#include "stock/imprreserva.h"
#include "stock/reservart.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPointer>
#include <QTest>

namespace reservas_test {

using reserva_fixture::ReservaTest;

const QString kCero = QStringLiteral("No puede dejar la cantidad en cero.");

TEST_F(ReservaTest, ANewReservationExpiresThirtyDaysLaterAndATypedDateMovesTheExpiry)
{
    Tfreservas *w = abra();
    ASSERT_NE(w, nullptr);
    const QDate hoy = db::Clock::today();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reservas de mercancía"));
    EXPECT_EQ(w->EdFecha->date(), hoy);
    EXPECT_EQ(w->EdVence->date(), hoy.addDays(30));

    // The 5th of the month: expiry the 5th + 30 days, whatever the month's length.
    const QDate quinto(hoy.year(), hoy.month(), 5);
    fecha(w->EdFecha, quinto);
    EXPECT_EQ(w->EdVence->date(), quinto.addDays(30));

    // An expiry typed afterwards is kept and stored.
    const QDate propia = quinto.addDays(12);
    w->EdVence->setDate(propia);
    elija(w->CbBodega, QStringLiteral("01"));
    digite_linea(w, QStringLiteral("ZR1"), QStringLiteral("2"));
    ASSERT_TRUE(poste_linea(w));
    ASSERT_TRUE(grabe(w)) << infos().join(" | ").toStdString();
    EXPECT_EQ(value(QStringLiteral("select RESE_VENCE from RESERVAS where RESE_ID > 0")).toDate(), propia);
    EXPECT_EQ(value(QStringLiteral("select RESE_FECHA from RESERVAS where RESE_ID > 0")).toDate(), quinto);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// The header walked with Enter goes down each column as it stands: from the date to the concept under it
// (a concept typed right after the date is the concept, the expiry untouched), the reference, then the
// warehouse, the third party and the expiry under it, and on to the lines.
TEST_F(ReservaTest, EnterFromTheDateGoesToTheConceptAndTheExpiryFollowsTheThirdParty)
{
    Tfreservas *w = abra();
    ASSERT_NE(w, nullptr);
    QStringList paradas;
    w->EdFecha->setFocus();
    for (int i = 0; i < 12; ++i) {
        tecla(w, Qt::Key_Return);
        QWidget *f = QApplication::focusWidget();
        if (!f || f == w->DgDetalle || w->DgDetalle->isAncestorOf(f))
            break;
        QWidget *caja = qobject_cast<QComboBox *>(f->parentWidget()) ? f->parentWidget() : f;
        if (qobject_cast<QAbstractSpinBox *>(f->parentWidget()))
            caja = f->parentWidget();
        paradas << caja->objectName();
    }
    EXPECT_EQ(paradas, (QStringList{"EdConcepto", "EdReferencia", "CbBodega", "EdTercero", "EdVence"}));

    const QDate vence = w->EdVence->date();
    w->EdFecha->setFocus();
    tecla(w, Qt::Key_Return);
    teclas(QStringLiteral("separado para el cliente"));
    tecla(w, Qt::Key_Return);
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("separado para el cliente"));
    EXPECT_EQ(w->EdVence->date(), vence);
}

// A quantity typed above the stock of the line's warehouse, under each policy, and what is left of it.
TEST_F(ReservaTest, AQuantityAboveTheStockFollowsThePolicy)
{
    struct Caso {
        const char *politica;
        const char *cantidad;
        bool rechazada;
    };
    const Caso casos[] = {
        {"PROHIBIR", "15", true},    // 10 in stock: refused, left at 0
        {"PROHIBIR", "10", false},   // the whole stock
        {"AVISAR", "15", false},     // a warning on the status line; the quantity stays
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.politica) + " " + c.cantidad);
        setConfig("INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", QString::fromLatin1(c.politica));
        dialogs.clear();
        QPointer<Tfreservas> w = abra();
        ASSERT_FALSE(w.isNull());
        elija(w->CbBodega, QStringLiteral("01"));
        digite_linea(w, QStringLiteral("ZR1"), QString::fromLatin1(c.cantidad));
        QTest::qWait(0);
        const db::Decimal q = valor(w, QStringLiteral("RDSE_CANT"));
        if (c.rechazada) {
            EXPECT_TRUE(q.isZero());
            EXPECT_EQ(infos().size(), 1) << infos().join(" | ").toStdString();
            // The line cannot be left with it.
            dialogs.clear();
            EXPECT_FALSE(poste_linea(w));
            EXPECT_EQ(infos(), QStringList{kCero});
            // A quantity the stock holds passes.
            dialogs.clear();
            en_celda(w, QStringLiteral("RDSE_CANT"), QStringLiteral("4"));
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            EXPECT_TRUE(poste_linea(w));
            EXPECT_EQ(valor(w, QStringLiteral("RDSE_CANT")), db::Decimal(4));
        } else {
            EXPECT_EQ(q, dec(c.cantidad));
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            EXPECT_TRUE(poste_linea(w));
        }
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        w->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(reservas_registradas(), 0);
}

TEST_F(ReservaTest, F2WithoutLinesSaysSoAndKeepsTheHeader)
{
    Tfreservas *w = abra();
    ASSERT_NE(w, nullptr);
    elija(w->CbBodega, QStringLiteral("01"));
    w->EdConcepto->setText(QStringLiteral("Separado para la feria"));
    EXPECT_FALSE(grabe(w));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar los artículos a reservar.")});
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Separado para la feria"));
    EXPECT_EQ(reservas_registradas(), 0);
}

// Saved, the reservation's lines are reserved in their warehouses in base units; the item's list shows
// the same lines; the next document's stock check holds them apart.
TEST_F(ReservaTest, ASavedReservationReservesItsLinesAndTheNextDocumentSeesIt)
{
    Tfreservas *w = abra();
    ASSERT_NE(w, nullptr);
    elija(w->CbBodega, QStringLiteral("01"));
    w->EdTercero->setText(QStringLiteral("ALMACENES LA 14"));
    digite_linea(w, QStringLiteral("ZR1"), QStringLiteral("8"));
    ASSERT_TRUE(poste_linea(w));
    digite_linea(w, QStringLiteral("ZR2"), QStringLiteral("1"));
    // The unit is the last column: Enter there posts the line (the next one F2 drops while empty).
    elija_unidad(w, QStringLiteral("CAJ"));
    const QVariantList segunda = w->CDetalle->rowValues(1);
    EXPECT_EQ(segunda.value(w->CDetalle->fieldIndex(QStringLiteral("RSDE_UNIDAD"))).toString(), QStringLiteral("CAJ"));
    EXPECT_EQ(db::toDecimalOrZero(segunda.value(w->CDetalle->fieldIndex(QStringLiteral("RSDE_FACTOR")))), db::Decimal(12));
    ASSERT_TRUE(grabe(w)) << infos().join(" | ").toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(reservas_registradas(), 1);
    EXPECT_EQ(reservado("ZR1"), db::Decimal(8));
    EXPECT_EQ(reservado("ZR2"), db::Decimal(12));
    EXPECT_EQ(listado("ZR1"), db::Decimal(8));
    EXPECT_EQ(listado("ZR2"), db::Decimal(12));
    EXPECT_EQ(value(QStringLiteral("select RESE_NOMTERC from RESERVAS where RESE_ID > 0")).toString(),
              QStringLiteral("ALMACENES LA 14"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 17 and AUDI_OPER = 'I'")), 1);
    // No stock moved, nothing posted.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 17")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 17")), 0);

    // The next reservation: 2 of ZR1 are free, 5 are not (back in the screen the print left).
    ASSERT_EQ(w->numero(), QStringLiteral("000002"));
    ASSERT_TRUE(activate(w));
    elija(w->CbBodega, QStringLiteral("01"));
    dialogs.clear();
    digite_linea(w, QStringLiteral("ZR1"), QStringLiteral("5"));
    QTest::qWait(0);
    EXPECT_TRUE(valor(w, QStringLiteral("RDSE_CANT")).isZero());
    EXPECT_EQ(infos().size(), 1);
    dialogs.clear();
    en_celda(w, QStringLiteral("RDSE_CANT"), QStringLiteral("2"));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_TRUE(poste_linea(w));
    // A stock exit's check sees it too.
    EXPECT_FALSE(art.existencia_insuficiente(QStringLiteral("ZR1"), QStringLiteral("01"), db::Clock::today(), db::Decimal(3),
                                             QStringLiteral("UND"), true));
}

// The two lines of one item in one warehouse are checked together.
TEST_F(ReservaTest, TwoLinesOfOneItemAreCheckedOnTheirSum)
{
    Tfreservas *w = abra();
    ASSERT_NE(w, nullptr);
    elija(w->CbBodega, QStringLiteral("01"));
    digite_linea(w, QStringLiteral("ZR1"), QStringLiteral("6"));
    ASSERT_TRUE(poste_linea(w));
    dialogs.clear();
    digite_linea(w, QStringLiteral("ZR1"), QStringLiteral("6"));
    QTest::qWait(0);
    EXPECT_TRUE(valor(w, QStringLiteral("RDSE_CANT")).isZero());
    EXPECT_EQ(infos().size(), 1);
}

// Annulled from the search, a reservation frees what it reserved; an administrator's deletion of the
// annulled one frees nothing twice.
TEST_F(ReservaTest, AnnullingFromTheSearchReleasesAndDeletingTheAnnulledOneReleasesNothingTwice)
{
    reserva(31, "0000", "000031", db::Clock::today(), db::Clock::today().addDays(30), {{"ZR1", "7"}});
    reserva(32, "0000", "000032", db::Clock::today(), db::Clock::today().addDays(30), {{"ZR1", "2"}});
    ASSERT_EQ(reservado("ZR1"), db::Decimal(9));
    QPointer<Tfbuscreserva> b = abra_lista<Tfbuscreserva>();
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Búsqueda de reservas"));
    ASSERT_TRUE(b->ubique(31));
    b->GrDocumentos->setFocus();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Esta seguro de anular la reserva 0000000031?")});
    EXPECT_EQ(value(QStringLiteral("select RESE_ANULADO from RESERVAS where RESE_ID = 31")).toString(), QStringLiteral("S"));
    EXPECT_EQ(reservado("ZR1"), db::Decimal(2));
    EXPECT_EQ(listado("ZR1"), db::Decimal(2));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 17 and AUDI_IDDOC = 31 and AUDI_OPER = 'A'")), 1);

    dialogs.clear();
    ASSERT_TRUE(b->ubique(31));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Esta seguro de eliminar completamente la reserva 0000000031?")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RESERVAS where RESE_ID = 31")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RESERVAS_DETALLE where RESE_ID = 31")), 0);
    EXPECT_EQ(reservado("ZR1"), db::Decimal(2));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// Which reservations count: the reserved quantity and the item's list always agree, whatever happened
// to the reservation.
TEST_F(ReservaTest, TheReservedQuantityAndTheItemsListCountTheSameReservations)
{
    const QDate hoy = db::Clock::today();
    struct Caso {
        const char *nombre;
        std::function<void()> paso;
        const char *esperado;   // reserved of ZR1 in 01 afterwards
    };
    const Caso casos[] = {
        {"en efecto", [&] { reserva(41, "0000", "000041", hoy, hoy.addDays(30), {{"ZR1", "3"}, {"ZR1", "1", "1", "01", "UND"}}); }, "4"},
        {"otra en caja", [&] { reserva(42, "0000", "000042", hoy, hoy.addDays(30), {{"ZR1", "0.5", "2"}}); }, "5"},
        {"línea cambiada", [&] { exec(QStringLiteral("update RESERVAS_DETALLE set RDSE_CANT = 2 where RESE_ID = 41 and RSDE_ITEM = 1")); }, "4"},
        {"parte liberada", [&] { exec(QStringLiteral("update RESERVAS_DETALLE set RSDE_LIBERAR = 1 where RESE_ID = 41 and RSDE_ITEM = 1")); }, "3"},
        {"línea anulada", [&] { exec(QStringLiteral("update RESERVAS_DETALLE set RSDE_ANULADO = 'S' where RESE_ID = 41 and RSDE_ITEM = 2")); }, "2"},
        {"borrador", [&] { reserva(0, "0000", "000099", hoy, hoy.addDays(30), {{"ZR1", "5"}}); }, "2"},
        {"borrador registrado", [&] { exec(QStringLiteral("update RESERVAS set RESE_ID = 43 where RESE_ID = 0")); }, "7"},
        {"línea borrada", [&] { exec(QStringLiteral("delete from RESERVAS_DETALLE where RESE_ID = 43")); }, "2"},
        {"vencida ayer", [&] { reserva(44, "0000", "000044", hoy.addDays(-40), hoy.addDays(-1), {{"ZR1", "6"}}); }, "8"},
        {"liberada al vencer", [&] { exec(QStringLiteral("select * from LIBERE_RESERVAS_VENCIDAS(current_date)")); }, "2"},
        {"anulada", [&] { exec(QStringLiteral("update RESERVAS set RESE_ANULADO = 'S' where RESE_ID = 42")); }, "1"},
        {"borrada", [&] { exec(QStringLiteral("delete from RESERVAS where RESE_ID = 41")); }, "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.paso();
        EXPECT_EQ(reservado("ZR1"), dec(c.esperado));
        EXPECT_EQ(listado("ZR1"), dec(c.esperado));
    }
    // A released or annulled reservation stays as it is.
    EXPECT_THROW(exec(QStringLiteral("update RESERVAS set RESE_ANULADO = 'N' where RESE_ID = 42")), std::exception);
    exec(QStringLiteral("update RESERVAS set RESE_LIBERADA = 'N' where RESE_ID = 44"));
    EXPECT_EQ(value(QStringLiteral("select RESE_LIBERADA from RESERVAS where RESE_ID = 44")).toString(), QStringLiteral("S"));
    EXPECT_EQ(reservado("ZR1"), db::Decimal(0));
}

// The stock exit's picker: the reservation in focus comes back as its prefix and number, and the exit
// splits it again; without the exit's flag a double click consults instead.
TEST_F(ReservaTest, ThePickerHandsThePrefixAndNumberBack)
{
    reserva(45, "RS", "000045", db::Clock::today(), db::Clock::today().addDays(30), {{"ZR1", "1"}});
    dm.seleccion_reserva = true;
    QPointer<Tfbuscreserva> b = abra_lista<Tfbuscreserva>();
    ASSERT_FALSE(b.isNull());
    EXPECT_TRUE(b->seleccion());
    EXPECT_FALSE(dm.seleccion_reserva);
    EXPECT_EQ(b->BtSeleccionar->text(), QStringLiteral("Enter: Selecciona"));
    ASSERT_TRUE(b->ubique(45));
    QTest::mouseClick(b->BtSeleccionar, Qt::LeftButton);
    QTest::qWait(0);
    EXPECT_EQ(inv.id_reserva, QStringLiteral("RS000045"));
    EXPECT_TRUE(b.isNull() || !b->isVisible());
    QString prefijo, numero;
    reservas::divida_seleccion(inv.id_reserva, prefijo, numero);
    EXPECT_EQ(prefijo, QStringLiteral("RS"));
    EXPECT_EQ(numero, QStringLiteral("000045"));

    // Opened from the menu: a double click opens the consultation and picks nothing.
    inv.id_reserva.clear();
    QPointer<Tfbuscreserva> m = abra_lista<Tfbuscreserva>();
    ASSERT_FALSE(m.isNull());
    EXPECT_FALSE(m->seleccion());
    ASSERT_TRUE(m->ubique(45));
    emit m->GrDocumentos->doubleClicked(m->GrDocumentos->currentIndex());
    QTest::qWait(0);
    EXPECT_NE(inv.id_reserva, QStringLiteral("RS000045"));
    EXPECT_NE(pantalla_visible("Tfedtreservas"), nullptr);
}

TEST_F(ReservaTest, TheConsultationShowsTheStoredReservationReadOnly)
{
    const QDate hoy = db::Clock::today();
    reserva(46, "0000", "000046", hoy, hoy.addDays(9), {{"ZR1", "3"}, {"ZR2", "2", "12", "01", "CAJ"}});
    inv.id_reserva = QStringLiteral("46");
    auto *w = abra_pantalla<Tfedtreservas>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->abierta());
    EXPECT_TRUE(inv.id_reserva.isEmpty());
    EXPECT_EQ(w->numero(), QStringLiteral("000046"));
    EXPECT_EQ(w->EdVence->date(), hoy.addDays(9));
    EXPECT_TRUE(w->EdVence->isReadOnly());
    EXPECT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_FALSE(w->anulada());
}

TEST_F(ReservaTest, ThePrintReadsTheReservationAndItsAnnulment)
{
    const QDate hoy = db::Clock::today();
    reserva(47, "0000", "000047", hoy, hoy.addDays(30), {{"ZR1", "3"}, {"ZR2", "2", "12", "01", "CAJ"}});
    const QList<db::Row> filas = admin.select(QStringLiteral("select PREF, NUMERO, VENCE, NOMBODEGA, ITEM, ARTICULO, CANT, UNIDAD, "
                                                             "BODITEM, LOTE from IMPR_RESERVA(47)"));
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].text(0).trimmed() + filas[0].text(1), QStringLiteral("0000000047"));
    EXPECT_EQ(filas[0].value(2).toDate(), hoy.addDays(30));
    EXPECT_EQ(filas[1].text(5), QStringLiteral("ZR2"));
    EXPECT_EQ(filas[1].text(7), QStringLiteral("CAJ"));
    EXPECT_TRUE(filas[1].value(9).isNull());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from IMPR_RESERVA(0)")), 0);

    inv.id_reserva = QStringLiteral("47");
    {
        Tfimprreserva p;
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Imprimir reserva"));
        EXPECT_EQ(p.id_documento, QStringLiteral("47"));
        EXPECT_TRUE(inv.id_reserva.isEmpty());
        EXPECT_FALSE(p.anulado());
    }
    exec(QStringLiteral("update RESERVAS set RESE_ANULADO = 'S' where RESE_ID = 47"));
    inv.id_reserva = QStringLiteral("47");
    Tfimprreserva p;
    EXPECT_TRUE(p.anulado());
}

// The stock popup's "F8:Reservas": the item's open reservations at the popup's date, the hand-offs
// taken and cleared; F4 opens the reservation of the row.
TEST_F(ReservaTest, TheItemsReservationsListWhatHoldsItsStock)
{
    EXPECT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfreservart")));
    const QDate hoy = db::Clock::today();
    reserva(48, "0000", "000048", hoy.addDays(-2), hoy.addDays(28), {{"ZR1", "3"}}, "CLIENTE UNO");
    reserva(49, "0000", "000049", hoy, hoy.addDays(30), {{"ZR1", "2"}, {"ZR2", "1"}}, "CLIENTE DOS");
    reserva(50, "0000", "000050", hoy, hoy.addDays(30), {{"ZR1", "4"}}, "CLIENTE ANULADO");
    exec(QStringLiteral("update RESERVAS set RESE_ANULADO = 'S' where RESE_ID = 50"));
    dm.articulo_existencias = QStringLiteral("ZR1");
    dm.fecha_consulta = hoy.toString(QStringLiteral("yyyy/MM/dd"));
    auto *w = abra_lista<Tfreservart>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->articulo(), QStringLiteral("ZR1"));
    EXPECT_TRUE(dm.articulo_existencias.isEmpty());
    EXPECT_TRUE(dm.fecha_consulta.isEmpty());
    ASSERT_EQ(w->QReservart->recordCount(), 2);
    // Newest first.
    EXPECT_EQ(w->QReservart->rowValues(0).value(w->QReservart->fieldIndex(QStringLiteral("CLIENTE"))).toString(),
              QStringLiteral("CLIENTE DOS"));
    w->DgReservas->setCurrentIndex(w->QReservart->index(1, 0));
    ASSERT_TRUE(w->consulte());
    QTest::qWait(0);
    EXPECT_NE(pantalla_visible("Tfedtreservas"), nullptr);
}

}  // namespace reservas_test
