// The product entry of a production order, driven by keys: the quantity it proposes, the excess limit
// as lines are typed and again inside the write, the completion question, the quality readings, what it
// moves and posts (and what its annulment takes back), the read-only consultation, and the screen
// without a prefix.

#include "produccion/ent_fixture.h"

#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using ent_fixture::EntProduccionTest;
using ent_fixture::kEntExceso;

namespace {

struct EntPropuesta {
    const char *caso;
    QList<const char *> vivas;       // earlier live entries' good units
    QList<const char *> anuladas;    // earlier annulled entries' good units
    const char *propuesta;
};

}  // namespace

// An order of 100: what the earlier live entries hold is taken off; an annulled one counts in neither
// total, and 100 or more proposes 0.
TEST_F(EntProduccionTest, ProposesWhatTheOrderStillLacks)
{
    const EntPropuesta casos[] = {
        {"none", {}, {}, "100"},
        {"forty", {"40"}, {}, "60"},
        {"exactly the order", {"60", "40"}, {}, "0"},
        {"more than the order", {"70", "40"}, {}, "0"},
        {"annulled counts in neither", {"40"}, {"30"}, "60"},
        {"only annulled", {}, {"100"}, "100"},
    };
    int orden = 100, id = 500;
    for (const EntPropuesta &c : casos) {
        SCOPED_TRACE(c.caso);
        ++orden;
        this->orden(orden, "100");
        for (const char *q : c.vivas)
            entrada_previa(++id, orden, q);
        for (const char *q : c.anuladas)
            entrada_previa(++id, orden, q, "S");
        QPointer<Tfproduccionent> w = abra_entrada(orden);
        ASSERT_TRUE(w);
        EXPECT_EQ(cantidad_propuesta(w), dec(c.propuesta));
        EXPECT_EQ(w->CbUnidad->currentText(), QStringLiteral("UND"));
        EXPECT_EQ(w->EdOrden->text(), numero_orden(orden));
        EXPECT_EQ(w->EdProducto->text(), QStringLiteral("100901"));
        EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("0000"));
        w->close();
        QApplication::processEvents();
        EXPECT_FALSE(w);
    }
    // A quantity typed past what is left of the order is told, and stays.
    orden = 190;
    this->orden(orden, "100");
    entrada_previa(++id, orden, "40");
    QPointer<Tfproduccionent> w = abra_entrada(orden);
    ASSERT_TRUE(w);
    digite(w->EdCantidad, QStringLiteral("61"));
    EXPECT_TRUE(infos().contains(ent_fixture::kEntSuperior)) << infos().join(" | ").toStdString();
    EXPECT_EQ(cantidad_propuesta(w), dec("61"));
}

namespace {

struct EntExceso {
    const char *caso;
    const char *anterior;     // an earlier live entry's good units (null: none)
    const char *cantidad;     // the line typed
    bool grabada;             // F2 stores it
    bool pregunta;            // the completion question is asked
    ui::Answer respuesta;     // and answered
    const char *estado;       // the order's state afterwards
};

}  // namespace

// Percentage 10 on 100 units: 110 passes, 110.0001 is refused at the line. Earlier 60 plus 40 reaches
// the order without the question; plus 41 asks it: Yes concludes the order, No leaves it active, and the
// entry is stored and posted either way.
TEST_F(EntProduccionTest, ExcessLimitAndCompletionQuestion)
{
    const EntExceso casos[] = {
        {"110 passes", nullptr, "110", true, true, ui::Answer::No, "A"},
        {"110.0001 refused", nullptr, "110.0001", false, false, ui::Answer::No, "A"},
        {"60 + 40 reaches the order", "60", "40", true, false, ui::Answer::No, "A"},
        {"60 + 41 concluded", "60", "41", true, true, ui::Answer::Yes, "O"},
        {"60 + 41 left active", "60", "41", true, true, ui::Answer::No, "A"},
    };
    int orden = 200, id = 600;
    for (const EntExceso &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        ++orden;
        this->orden(orden, "100");
        if (c.anterior)
            entrada_previa(++id, orden, c.anterior);
        const int antes = entradas();
        QPointer<Tfproduccionent> w = abra_entrada(orden);
        ASSERT_TRUE(w);
        linea_producto(w, QString::fromLatin1(c.cantidad));
        if (c.pregunta)
            dialogs.expectQuestion(c.respuesta);
        const bool grabada = grabe(w);
        EXPECT_EQ(grabada, c.grabada);
        const QString pregunta =
            QStringLiteral("Se completó el total de unidades de la orden. Desea concluir la orden ") + numero_orden(orden) + QStringLiteral("?");
        EXPECT_EQ(preguntas().contains(pregunta), c.pregunta) << preguntas().join(" | ").toStdString();
        EXPECT_EQ(estado(orden), QString::fromLatin1(c.estado));
        if (c.grabada) {
            EXPECT_FALSE(w) << "the screen closes after its save";
            EXPECT_EQ(entradas(), antes + 1);
            const qint64 nueva = ultima_entrada();
            EXPECT_EQ(inv.id_entrada_produccion, QString::number(nueva));
            EXPECT_EQ(movimientos_vivos(nueva), 1);
            EXPECT_EQ(comprobantes(nueva), 1);
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        } else {
            ASSERT_TRUE(w);
            EXPECT_EQ(infos(), QStringList{kEntExceso});
            EXPECT_EQ(entradas(), antes);
            // Closing drops what was typed, once the user says so.
            dialogs.expectQuestion(ui::Answer::Yes);
            w->close();
            QApplication::processEvents();
        }
    }
}

// The limit holds at the write: another user's entry on the same order stored while this one is typed
// makes F2 refuse, with the order's own words, and nothing of this entry is written. Once the other
// entry is annulled the same F2 goes through.
TEST_F(EntProduccionTest, ExcessHeldAtTheWriteAgainstAnotherUsersEntry)
{
    orden(301, "100");
    QPointer<Tfproduccionent> w = abra_entrada(301);
    ASSERT_TRUE(w);
    linea_producto(w, QStringLiteral("60"));
    // Meanwhile another clerk stores 60 kits on the same order.
    entrada_previa(701, 301, "60");
    EXPECT_FALSE(grabe(w));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Escritura);
    EXPECT_EQ(infos(), QStringList{kEntExceso});
    EXPECT_EQ(entradas(), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 20 and MVAR_IDREF <> 701")), 0);
    exec(QStringLiteral("update PRODUCCION_ENTRADA_ENC set PRDE_ANULADO = 'S' where PRDE_ID = 701"));
    dialogs.clear();
    EXPECT_TRUE(grabe(w));
    EXPECT_FALSE(w);
    EXPECT_EQ(entradas(), 2);
}

// What a saved entry moves and posts: its good units into the line's warehouse at the line's cost, one
// balanced voucher per book; the annulment takes both back and the id stays.
TEST_F(EntProduccionTest, StockAndVoucherAfterSaveAndAnnulment)
{
    orden(401, "100");
    QPointer<Tfproduccionent> w = abra_entrada(401);
    ASSERT_TRUE(w);
    linea_producto(w, QStringLiteral("5"));
    EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->value(QStringLiteral("PREN_PESO"))), dec("12.25"));
    ASSERT_TRUE(grabe(w));
    const qint64 id = ultima_entrada();
    const db::Decimal costo = db::toDecimalOrZero(
        value(QStringLiteral("select PREN_COSTO from PRODUCCION_ENTRADA_DET where PRDE_ID = ?"), {id}));
    const db::Row m = admin.selectOne(QStringLiteral("select ARTI_COD, BODE_COD, MVAR_CANT, MVAR_COSTO from MOVIMIENTO_ARTICULO "
                                                     "where MVAR_TIPODOC = 20 and MVAR_IDREF = ?"),
                                      {id});
    EXPECT_EQ(m.text(0).trimmed(), QStringLiteral("100901"));
    EXPECT_EQ(m.text(1).trimmed(), QStringLiteral("01"));
    EXPECT_EQ(db::toDecimalOrZero(m.value(2)), dec("5"));
    EXPECT_EQ(db::toDecimalOrZero(m.value(3)), costo);
    comprobante_cuadrado(20, id);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 20")), 0);
    EXPECT_EQ(value(QStringLiteral("select PRDE_NUMOK from PRODUCCION_ENTRADA_ENC where PRDE_ID = ?"), {id}).toString(),
              QStringLiteral("S"));
    EXPECT_EQ(value(QStringLiteral("select PRDE_NUMERO from PRODUCCION_ENTRADA_ENC where PRDE_ID = ?"), {id}).toString(),
              QStringLiteral("000001"));

    exec(QStringLiteral("update PRODUCCION_ENTRADA_ENC set PRDE_ANULADO = 'S' where PRDE_ID = ?"), {id});
    EXPECT_EQ(movimientos_vivos(id), 0);
    EXPECT_EQ(comprobantes(id), 0);
    EXPECT_ANY_THROW(exec(QStringLiteral("update PRODUCCION_ENTRADA_ENC set PRDE_ANULADO = 'N' where PRDE_ID = ?"), {id}));
    EXPECT_ANY_THROW(exec(QStringLiteral("update PRODUCCION_ENTRADA_ENC set PRDE_ID = PRDE_ID + 1000 where PRDE_ID = ?"), {id}));
    // Deleted: its rows go with it.
    exec(QStringLiteral("delete from PRODUCCION_ENTRADA_ENC where PRDE_ID = ?"), {id});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 20 and MVAR_IDREF = ?"), {id}), 0);
}

// The readings typed in the quality panel (the parameter chosen among the product's) are written with
// the entry; F5 itself does nothing.
TEST_F(EntProduccionTest, QualityReadingsSavedWithTheEntry)
{
    orden(451, "100");
    QPointer<Tfproduccionent> w = abra_entrada(451);
    ASSERT_TRUE(w);
    linea_producto(w, QStringLiteral("3"));
    tecla(w.data(), Qt::Key_F5);
    EXPECT_TRUE(w->GbCalidad->isHidden());
    QTest::mouseClick(w->BtCalidad, Qt::LeftButton);
    ASSERT_FALSE(w->GbCalidad->isHidden());
    w->DgCalidad->setFocus();
    QTest::keyClick(w->DgCalidad, Qt::Key_Insert);
    ASSERT_EQ(w->CProdentcal->recordCount(), 1);
    const QModelIndex parametro = w->DgCalidad->model()->index(0, w->DgCalidad->columnOf(QStringLiteral("PRCI_COD")));
    w->DgCalidad->setCurrentIndex(parametro);
    teclas(QStringLiteral("S"));
    QWidget *f = QApplication::focusWidget();
    auto *combo = qobject_cast<QComboBox *>(f);
    if (!combo && f)
        combo = qobject_cast<QComboBox *>(f->parentWidget());
    ASSERT_NE(combo, nullptr);
    const int k = combo->findText(QStringLiteral("SELLADO DE LA BOLSA"));
    ASSERT_GE(k, 0);
    combo->setCurrentIndex(k);
    tecla(Qt::Key_Return);
    w->DgCalidad->setCurrentIndex(w->DgCalidad->model()->index(0, w->DgCalidad->columnOf(QStringLiteral("PREC_VALOR"))));
    teclas(QStringLiteral("SIN FUGAS"));
    tecla(Qt::Key_Return);
    QTest::mouseClick(w->BtContinuarCalidad, Qt::LeftButton);
    EXPECT_TRUE(w->GbCalidad->isHidden());
    ASSERT_TRUE(grabe(w));
    const qint64 id = ultima_entrada();
    const QList<db::Row> r =
        admin.select(QStringLiteral("select PRCI_COD, PREC_VALOR from PRODUCCION_ENTRADA_CALIDAD where PRDE_ID = ?"), {id});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.first().value(0).toInt(), 2);
    EXPECT_EQ(r.first().text(1).trimmed(), QStringLiteral("SIN FUGAS"));
}

// A stored entry opened by the documents search is read only: F2 neither saves nor prints, its button
// is disabled, the readings show; an annulled one shows its panel; a missing one says so and closes.
TEST_F(EntProduccionTest, ConsultationIsReadOnly)
{
    orden(501, "100");
    entrada_previa(801, 501, "7");
    exec(QStringLiteral("insert into PRODUCCION_ENTRADA_CALIDAD (PRDE_ID, PRCI_COD, PREC_VALOR) values (801, 1, '1502')"));
    {
        QPointer<Tfproduccionent> w = consulte_entrada(801);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->consulta());
        EXPECT_TRUE(w->abierta());
        EXPECT_FALSE(inv.consulta_produccion);
        EXPECT_EQ(w->EdOrden->text(), numero_orden(501));
        EXPECT_EQ(w->CDetalle->recordCount(), 1);
        EXPECT_EQ(w->CProdentcal->recordCount(), 1);
        ASSERT_NE(w->BtImprimir, nullptr);
        EXPECT_FALSE(w->BtImprimir->isEnabled());
        const int lineas = cuenta(QStringLiteral("select count(*) from PRODUCCION_ENTRADA_DET"));
        tecla(w.data(), Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(w);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_ENTRADA_DET")), lineas);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_TRUE(w->PnAnulado->isHidden());
        w->close();
        QApplication::processEvents();
    }
    exec(QStringLiteral("update PRODUCCION_ENTRADA_ENC set PRDE_ANULADO = 'S' where PRDE_ID = 801"));
    {
        QPointer<Tfproduccionent> w = consulte_entrada(801);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->PnAnulado->isHidden());
        w->close();
        QApplication::processEvents();
    }
    {
        QPointer<Tfproduccionent> w = consulte_entrada(99999);
        QApplication::processEvents();
        EXPECT_TRUE(infos().contains(QStringLiteral("No se encontró el documento de entrada."))) << infos().join(" | ").toStdString();
        EXPECT_FALSE(w && w->isVisible());
    }
}

// Without an active prefix of type 20 the screen says so and closes.
TEST_F(EntProduccionTest, NoPrefixClosesTheScreen)
{
    orden(601, "100");
    exec(QStringLiteral("update PREFIJOS set PREF_ACTIVO = 'N' where TIDO_COD = 20"));
    QPointer<Tfproduccionent> w = abra_entrada(601);
    QApplication::processEvents();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe crear antes un prefijo válido para el documento.")});
    EXPECT_FALSE(w && w->isVisible());
}

// The excess rule on its own, as numbers: strictly greater, the percentage over the order.
TEST(EntExcesoRegla, StrictlyAboveTheOrderPlusItsPercentage)
{
    using db::Decimal;
    auto d = [](const char *t) { return *Decimal::parse(QString::fromLatin1(t)); };
    EXPECT_FALSE(produccionent::excede(d("110"), d("0"), d("100"), d("10")));
    EXPECT_TRUE(produccionent::excede(d("110.0001"), d("0"), d("100"), d("10")));
    EXPECT_FALSE(produccionent::excede(d("40"), d("60"), d("100"), d("0")));
    EXPECT_TRUE(produccionent::excede(d("41"), d("60"), d("100"), d("0")));
    EXPECT_EQ(produccionent::porcentaje_exceso(QStringLiteral("")), Decimal());
    EXPECT_EQ(produccionent::porcentaje_exceso(QStringLiteral("diez")), Decimal());
    EXPECT_EQ(produccionent::porcentaje_exceso(QStringLiteral(" 12.5 ")), d("12.5"));
}

// A line left with neither a good nor a by-product quantity is dropped at the save, not refused; a line
// of 0 counts as none.
TEST_F(EntProduccionTest, ALineWithoutQuantitiesIsDroppedAtTheSave)
{
    orden(651, "100");
    QPointer<Tfproduccionent> w = abra_entrada(651);
    ASSERT_TRUE(w);
    linea_producto(w, QStringLiteral("5"));
    linea_producto(w, QStringLiteral("0"));
    ASSERT_TRUE(grabe(w));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    const qint64 id = ultima_entrada();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_ENTRADA_DET where PRDE_ID = ?"), {id}), 1);
    EXPECT_EQ(movimientos_vivos(id), 1);
}

namespace {

bool ent_abierta(const char *clase)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->isVisible() && qstrcmp(w->metaObject()->className(), clase) == 0)
            return true;
    return false;
}

}  // namespace

// The supervisor list of the header, kept by the family's master list: a new entry takes the first
// supervisor; one added while the screen is away shows when it comes back, the choice kept; Tab after
// the list stops on its button and Space there opens the supervisors' screen; the entry stores the
// supervisor chosen.
TEST_F(EntProduccionTest, SupervisorListInStepWithItsMaster)
{
    orden(801, "10");
    exec(QStringLiteral("delete from SUPERVISOR"));
    exec(QStringLiteral("insert into SUPERVISOR (SUPE_ID, SUPE_NOM) values (1, 'ANA')"));
    exec(QStringLiteral("insert into SUPERVISOR (SUPE_ID, SUPE_NOM) values (2, 'BETO')"));
    QPointer<Tfproduccionent> w = abra_entrada(801);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->CbSupervisor->currentText(), QStringLiteral("ANA"));
    w->CbSupervisor->setCurrentIndex(w->CbSupervisor->findText(QStringLiteral("BETO")));

    exec(QStringLiteral("insert into SUPERVISOR (SUPE_ID, SUPE_NOM) values (3, 'AAA PRIMERO')"));
    w->active();
    EXPECT_EQ(w->CbSupervisor->count(), 3);
    EXPECT_EQ(w->CbSupervisor->currentText(), QStringLiteral("BETO"));

    w->CbSupervisor->setFocus();
    QTest::keyClick(w->CbSupervisor, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->BtSupervisor);
    QTest::keyClick(w->BtSupervisor, Qt::Key_Space);
    QTRY_VERIFY(ent_abierta("Tfsupervisor"));
    // Esc leaves the supervisors' screen without changes.
    for (QWidget *s : QApplication::allWidgets())
        if (s->isVisible() && qstrcmp(s->metaObject()->className(), "Tfsupervisor") == 0)
            QTest::keyClick(s, Qt::Key_Escape);
    QTRY_VERIFY(!ent_abierta("Tfsupervisor"));

    ASSERT_TRUE(activate(w));
    linea_producto(w, QStringLiteral("1"));
    ASSERT_TRUE(grabe(w));
    EXPECT_EQ(value(QStringLiteral("select PRDE_SUPERVISOR from PRODUCCION_ENTRADA_ENC where PRDE_ID = ?"),
                    {inv.id_entrada_produccion.toLongLong()})
                  .toInt(),
              2);
}

// By keys alone, from where the entry opens. F2 on an entry without lines says so and leaves the cursor
// in the lines: Down there starts the first line (the order's product) and leaves the header's date as
// it was. Walked with Enter from the date, the header leads to the lines too, where Down starts it.
TEST_F(EntProduccionTest, TheFirstLineIsStartedByKeys)
{
    orden(661, "100");
    const struct {
        const char *nombre;
        bool con_f2;   // F2 first (refused), else Enter from the date up to the lines
    } casos[] = {{"F2 sin lineas y Abajo", true}, {"Enter hasta las lineas y Abajo", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QPointer<Tfproduccionent> w = abra_entrada(661);
        ASSERT_TRUE(w);
        const QDate fecha = w->EdFecha->date();
        if (c.con_f2) {
            w->EdFecha->setFocus();
            dialogs.clear();
            EXPECT_FALSE(grabe(w));
            EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe incluir al menos un item en la entrada.")});
        } else {
            w->EdFecha->setFocus();
            for (int i = 0; i < 20 && !w->DgDetalle->isAncestorOf(QApplication::focusWidget()) &&
                            QApplication::focusWidget() != w->DgDetalle;
                 ++i)
                tecla(w.data(), Qt::Key_Return);
        }
        QWidget *foco = QApplication::focusWidget();
        ASSERT_TRUE(foco == w->DgDetalle || w->DgDetalle->isAncestorOf(foco))
            << (foco ? foco->objectName().toStdString() : std::string("(nothing)"));
        tecla(w.data(), Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(w->EdFecha->date(), fecha);
        ASSERT_EQ(w->CDetalle->recordCount(), 1);
        EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed(), QStringLiteral("100901"));
        // The quantity typed in its cell, and the entry goes through.
        en_celda(w, QStringLiteral("PREN_CANTOK"), QStringLiteral("4"));
        dialogs.clear();
        EXPECT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
        cierre_ventanas();
    }
}
