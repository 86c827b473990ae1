// The consultation of a stored assembly (Tfedtensambles) and disassembly (Tfedtdesensamble), the same
// cases for both kinds: the document read only with who registered it; the right to consult, an id
// that names nothing and the slot that serves once; an annulled document with its reason (or the
// words for none), never posted from here; "F11:Contabilidad" posting a document that has no voucher
// once, and opening the voucher of a posted one (with the right to edit vouchers); F2 printing it
// modally. Then what only the assembly shows: its product, weight, operator, machine, shift, cost
// and remnant.

#include "ensambles/ensamblaje_fixture.h"

#include "assembly/imprensamble.h"
#include "platform/ui/datagrid.h"
#include "shell/menuprincipal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest/QTest>

namespace {

using ensamblaje_fixture::TipoEnsamblaje;
using ensamblaje_fixture::EnsamblajeTest;

class ConsultaEnsamblaje : public EnsamblajeTest {};

TEST_P(ConsultaEnsamblaje, MuestraElDocumentoDeSoloLecturaConQuienLoRegistro)
{
    const qint64 id = registre();
    ASSERT_GT(id, 0);
    TPantallaDocumento *w = consulte(id);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->abierta()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(ranura().isEmpty()) << "the slot serves once";
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(clase().titulo_consulta));
    EXPECT_EQ(w->CbPrefijo->currentText() + w->EdNumero->text(), prefijo_numero(id));
    EXPECT_EQ(w->EdFecha->date(), value(QStringLiteral("select %1 from %2 where %3 = ?").arg(def().cab.fecha, def().tabla, def().cab.id), {id})
                                      .toDate());
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Armado de muebles"));
    EXPECT_TRUE(w->EdNumero->isReadOnly());
    EXPECT_TRUE(w->EdConcepto->isReadOnly());
    EXPECT_FALSE(w->CbPrefijo->isEnabled());
    EXPECT_EQ(w->DgDetalle->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(w->CDetalle->recordCount(), lineas(id));
    EXPECT_EQ(w->DgDetalle->exportName(), QString::fromLatin1(clase().exportacion_consulta));
    // The insert's audit row: date, time to the second and user.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Registro: \\d{4}-\\d{2}-\\d{2}-\\d{2}:\\d{2}:\\d{2}-ADMIN$"))
                    .match(w->LbAuditoria->text())
                    .hasMatch())
        << w->LbAuditoria->text().toStdString();
    EXPECT_TRUE(w->PnAnulado->isHidden());
    EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    EXPECT_EQ(w->BtContabilidad->text(), QStringLiteral("F11:Contabilidad"));
    EXPECT_TRUE(w->BtContabilidad->isEnabled());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    // Esc closes it.
    QPointer<TPantallaDocumento> p = w;
    tecla(Qt::Key_Escape);
    QTest::qWait(0);
    EXPECT_TRUE(p.isNull() || !p->isVisible());
}

// Without the right to consult the kind, with an id of no document, and with no id at all: the
// message, the screen closes, the slot is left empty. A consultation opened right after one that
// took its id finds the slot empty.
TEST_P(ConsultaEnsamblaje, SinDerechoOSinDocumentoLoDiceYSeCierra)
{
    const qint64 id = registre();
    const QString no_encontrado = QString::fromUtf8(clase().no_encontrado);
    const struct {
        const char *caso;
        qint64 id;
        bool derecho;
        QString mensaje;
    } casos[] = {
        {"sin el derecho de consultar", id, false, kAccesoNoPermitido},
        {"un id de ningun documento", 99999, true, no_encontrado},
        {"sin id", 0, true, no_encontrado},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        usuario(QStringLiteral("BODEGUERO"), false, c.derecho ? QList<int>{clase().consultar} : QList<int>{clase().anular});
        dialogs.clear();
        QPointer<TPantallaDocumento> w = consulte(c.id);
        QTest::qWait(0);
        EXPECT_FALSE(w && w->abierta());
        EXPECT_EQ(infos(), QStringList{c.mensaje});
        EXPECT_TRUE(ranura().isEmpty());
        EXPECT_TRUE(w.isNull() || !w->isVisible());
    }

    // Once, then the slot is empty for the next one.
    usuario(QStringLiteral("ADMIN"), true);
    dialogs.clear();
    QPointer<TPantallaDocumento> primera = consulte(id);
    ASSERT_TRUE(primera && primera->abierta());
    primera->close();
    QPointer<QWidget> segunda = ::abra_pantalla(def().clase_consulta);
    QTest::qWait(0);
    EXPECT_EQ(infos(), QStringList{no_encontrado});
    EXPECT_TRUE(segunda.isNull() || !segunda->isVisible());
}

// An annulled document shows why and by whom ("Sin explicación del usuario." when no reason was
// given), and "F11:Contabilidad" is off: nothing is posted from here, by the button or the key.
TEST_P(ConsultaEnsamblaje, UnDocumentoAnuladoMuestraLaRazonYNoSeContabiliza)
{
    const qint64 con_razon = registre();
    const qint64 sin_razon = registre();
    // Annulled as the search annuls: the reason in the annulment's own transaction.
    {
        db::Transaction tr(dm.Velquor);
        db::Statement a(tr, QStringLiteral("update %1 set %2 = 'S' where %3 in (?, ?)").arg(def().tabla, def().cab.anulado, def().cab.id));
        a.bindAll({con_razon, sin_razon});
        a.execute();
        db::Statement r(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(?, ?, 'A', 'Producto mal armado', null)"));
        r.bindAll({clase().tipo, con_razon});
        r.execute();
        tr.commit();
    }
    ASSERT_EQ(comprobantes(con_razon) + comprobantes(sin_razon), 0);
    const struct {
        qint64 id;
        QString razon;
    } casos[] = {{con_razon, QStringLiteral("Producto mal armado. Anulado por:ADMIN")},
                 {sin_razon, QStringLiteral("Sin explicación del usuario. Anulado por:ADMIN")}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        dialogs.clear();
        TPantallaDocumento *w = consulte(c.id);
        ASSERT_TRUE(w && w->abierta());
        EXPECT_TRUE(w->anulada());
        EXPECT_FALSE(w->PnAnulado->isHidden());
        EXPECT_EQ(w->LbAnulado->text(), c.razon);
        EXPECT_FALSE(w->BtContabilidad->isEnabled());
        tecla(Qt::Key_F11);
        QTest::mouseClick(w->BtContabilidad, Qt::LeftButton);
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(comprobantes(c.id), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = ? and COPE_IDDOC = ?"),
                         {clase().tipo, c.id}),
                  0);
        w->close();
    }
}

// A stored document without a voucher is posted by "F11:Contabilidad" in both books, its pending
// mark cleared; the next F11 finds the voucher and posts nothing again.
TEST_P(ConsultaEnsamblaje, F11ContabilizaUnaVezElDocumentoSinComprobante)
{
    const qint64 id = registre();
    sin_comprobante(id);
    TPantallaDocumento *w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    // The posting's review, when the posting asks for it, is accepted as it shows.
    QTimer revision;
    QObject::connect(&revision, &QTimer::timeout, [] {
        if (QWidget *r = pantalla_visible("Tfcontabiliza"))
            r->close();
    });
    revision.start(50);
    tecla(Qt::Key_F11);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_EQ(comprobantes(id), 1);
    comprobante_cuadrado(clase().tipo, int(id));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = ? and COPE_IDDOC = ?"),
                     {clase().tipo, id}),
              0);
    // Again, by the key and by the button: still one voucher.
    tecla(Qt::Key_F11);
    QTest::mouseClick(w->BtContabilidad, Qt::LeftButton);
    EXPECT_EQ(comprobantes(id), 1);
    for (QWidget *v : QApplication::topLevelWidgets())
        if (v->objectName() == QLatin1String("Tfedtmovimien") && v->isVisible())
            v->close();
}

// A posted document: F11 opens its voucher in the voucher editor for a user who may edit vouchers
// (CONTABILIDAD 31), and says "Acceso no permitido" to one who may not; it is never posted twice.
TEST_P(ConsultaEnsamblaje, F11AbreElComprobanteDeUnDocumentoContabilizado)
{
    QStringList abiertos;
    entrada_fixture::Registro editor(QStringLiteral("Tfedtmovimien"), [&abiertos, this] { abiertos << cnt.id_comprobante; });
    const qint64 id = registre();
    ASSERT_EQ(comprobantes(id), 1);
    const QString voucher = comprobante(id);

    usuario(QStringLiteral("BODEGUERO"), false, {clase().consultar});
    TPantallaDocumento *w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    tecla(Qt::Key_F11);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    EXPECT_TRUE(abiertos.isEmpty());
    w->close();

    usuario(QStringLiteral("BODEGUERO"), false, {clase().consultar, 1031});
    dialogs.clear();
    w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    QTest::mouseClick(w->BtContabilidad, Qt::LeftButton);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(abiertos, QStringList{voucher});
    EXPECT_EQ(comprobantes(id), 1);
    if (QWidget *v = pantalla_visible("Tfedtmovimien"))
        v->close();
}

// F2 opens the kind's print screen modally, which takes the document's id from the slot.
TEST_P(ConsultaEnsamblaje, F2AbreLaImpresionDelDocumento)
{
    const qint64 id = registre();
    // From here the print screen is this test's to close.
    detenga_impresiones();
    TPantallaDocumento *w = consulte(id);
    ASSERT_TRUE(w && w->abierta());
    ASSERT_TRUE(RegistroPantallas::instancia().existe(def().clase_impresion));
    QString abierta;
    QTimer::singleShot(0, [&] {
        QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        if (QWidget *m = QApplication::activeModalWidget()) {
            abierta = m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->objectName();
            QTest::keyClick(m, Qt::Key_Escape);
        }
    });
    tecla(Qt::Key_F2);
    EXPECT_EQ(abierta, def().clase_impresion);
    EXPECT_TRUE(ranura().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(comprobantes(id), 1);
}

INSTANTIATE_TEST_SUITE_P(Clases, ConsultaEnsamblaje, ::testing::ValuesIn(EnsamblajeTest::clases()), EnsamblajeTest::nombre);

// --- what only the assembly shows ------------------------------------------------------------------

using ensamble_fixture::EnsambleTest;

// The assembly's header as stored: product and its description, quantity, unit, lot, weight, operator,
// machine, shift, cost, the remnant with its description, quantity and warehouse (wherever it is);
// the components with their warehouse, quantity, unit, lot, cost, total and weight, and the footer.
TEST_F(EnsambleTest, LaConsultaDelEnsambleMuestraSuEncabezadoYSusComponentes)
{
    Tfensambles *n = abra();
    producto(n, QStringLiteral("ZP1"));
    cantidad(n, QStringLiteral("5"));
    ASSERT_TRUE(grabe(n)) << dialogs.texts().join(" | ").toStdString();
    const int id = n->ultima_grabacion().id;
    n->close();
    // A remnant into a warehouse other than the product's, and a shift.
    const QString otra = value(QStringLiteral("select min(BODE_COD) from BODEGA where BODE_COD <> '01'")).toString().trimmed();
    ASSERT_FALSE(otra.isEmpty());
    const QString nombre_otra = value(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = ?"), {otra}).toString().trimmed();
    exec(QStringLiteral("update ENSAMBLES set ENSA_CODRETAL = 'ZR1', ENSA_CANTRETAL = 2, ENSA_BODRETAL = ?, ENSA_TURNO = 1 "
                        "where ENSA_ID = ?"),
         {otra, id});
    dialogs.clear();

    inv.id_ensamble = QString::number(id);
    Tfedtensambles *w = abra_pantalla<Tfedtensambles>();
    ASSERT_TRUE(w->abierta());
    EXPECT_EQ(w->EdProducto->text(), QStringLiteral("ZP1"));
    EXPECT_EQ(w->EdDescProducto->text(), QStringLiteral("MUEBLE ENSAMBLADO"));
    EXPECT_EQ(w->EdCantidad->text(), QStringLiteral("5.00"));
    EXPECT_EQ(w->CbUnidad->currentText(), QStringLiteral("UND"));
    EXPECT_EQ(w->CbOperario->currentText(), QStringLiteral("ANA TORRES"));
    EXPECT_EQ(w->CbMaquina->currentText(), QStringLiteral("PRENSA HIDRAULICA"));
    EXPECT_EQ(w->CbTurno->currentText(), QStringLiteral("MAÑANA"));
    EXPECT_EQ(w->EdRetal->text(), QStringLiteral("ZR1"));
    EXPECT_EQ(w->EdDescRetal->text(), QStringLiteral("RETAL ENSAMBLE"));
    EXPECT_EQ(w->EdCantRetal->text(), QStringLiteral("2.00"));
    EXPECT_EQ(w->CbBodRetal->currentText(), nombre_otra);
    EXPECT_EQ(w->CbBodRetal->currentData().toString(), otra);
    EXPECT_TRUE(w->EdProducto->isReadOnly());
    EXPECT_TRUE(w->EdCantidad->isReadOnly());
    // The components' warehouse box is the new document's proposal: not shown here.
    EXPECT_TRUE(w->CbBodComp->isHidden());
    QStringList titulos;
    for (int c : w->DgDetalle->visibleColumns())
        titulos << w->CDetalle->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos.mid(0, 2), (QStringList{"Componente", "Descripción"}));
    for (const char *t : {"Cantidad", "Unidad", "Lote", "Costo", "Total", "Peso"})
        EXPECT_TRUE(titulos.contains(QString::fromUtf8(t))) << t;
    ASSERT_EQ(w->CDetalle->recordCount(), 1);
    EXPECT_EQ(linea(w, 0, "ESDE_CANT"), dec("10"));
    EXPECT_EQ(linea(w, 0, "ESDE_COSTO"), dec("100"));
    EXPECT_EQ(w->LbPie->text(), QStringLiteral("Items: 1   Total: 1,000.00   Peso: 0.00"));
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("TORNILLO ENSAMBLE"));
    EXPECT_TRUE(inv.id_ensamble.isEmpty());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

}  // namespace
