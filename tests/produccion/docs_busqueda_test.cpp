// The documents of a production order (Tfbuscdocspro): the list of the order's entries, exits and
// returns (by type, then date and number; drafts and other orders' documents left out), an empty
// order where F4 and F3 do nothing, the consultation handed to each kind's screen, the annulment of
// each kind with and without the reason, the deletion of an annulled document by an administrator only,
// the right INVENTARIO 52, Esc with the reason panel shown, the list read again on activation keeping
// the current document, and the order annulled from the order search once its documents are.

#include "produccion/docs_fixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>

namespace {

using busc_fixture::BuscSustituta;
using docs_fixture::DocsProduccionTest;

class DocsBusqueda : public DocsProduccionTest {};

TEST_F(DocsBusqueda, UnaOrdenSinDocumentosMuestraLaListaVaciaYF4NiF3HacenNada)
{
    orden({1});
    // Another order's documents are not this one's.
    orden({2, "OP", "000002"});
    documento(20, 1, 2);
    int abiertas = 0;
    BuscSustituta ent(QStringLiteral("Tfproduccionent"), [&] { ++abiertas; });
    BuscSustituta sal(QStringLiteral("Tfproduccionsal"), [&] { ++abiertas; });
    BuscSustituta dev(QStringLiteral("Tfproducciondev"), [&] { ++abiertas; });
    QPointer<Tfbuscdocspro> w = documentos(1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->orden(), 1);
    EXPECT_TRUE(inv.id_orden_produccion.isEmpty()) << "the order is taken";
    EXPECT_TRUE(filas(w).isEmpty());
    tecla(Qt::Key_F4);
    anular(w);
    EXPECT_EQ(abiertas, 0);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_EQ(cabecera(20, 1), QStringLiteral("N"));
    EXPECT_FALSE(inv.consulta_produccion);
}

TEST_F(DocsBusqueda, LaListaPorTipoFechaYNumeroConSusColumnas)
{
    orden({1});
    orden({2, "OP", "000002"});
    // Written out of order: returns first, later dates first.
    movimiento(true, 7, 1, material_a, "1", "10");
    movimiento(false, 5, 1, material_a, "1", "10", "S");
    movimiento(false, 4, 1, material_a, "1", "10");
    exec(QStringLiteral("update PRODUCCION_SALIDA_ENC set PRSA_FECHA = '2026-12-12' where PRSA_ID = 4"));
    entrada(3, 1, "5");
    entrada(2, 1, "5");
    entrada(9, 2, "5");
    // A draft of an unfinished save is nobody's document yet.
    entrada(-4, 1, "5");
    QPointer<Tfbuscdocspro> w = documentos(1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Documentos ordenes de producción"));
    EXPECT_EQ(filas(w), (QStringList{QStringLiteral("20 EP000002 N"), QStringLiteral("20 EP000003 N"), QStringLiteral("28 SM000005 S"),
                                     QStringLiteral("28 SM000004 N"), QStringLiteral("29 DM000007 N")}));
    // Shown: type name, prefix, number, date, annulled; the type and the id travel hidden.
    QStringList titulos;
    for (int c : w->GrDocumentos->visibleColumns())
        titulos << w->OrdenDocumentos->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Tipo de documento"), QStringLiteral("Prefijo"), QStringLiteral("Número"),
                                    QStringLiteral("Fecha"), QStringLiteral("Anul.")}));
    const int nombre = w->CBusccomp->columnOfField(QStringLiteral("NOMTIPO"));
    QStringList nombres;
    for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r)
        nombres << w->OrdenDocumentos->index(r, nombre).data().toString();
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("Entrada de produccion"), QStringLiteral("Entrada de produccion"),
                                    QStringLiteral("Salida de materiales"), QStringLiteral("Salida de materiales"),
                                    QStringLiteral("Devolucion de materiales")}));
    EXPECT_TRUE(w->GrDocumentos->isCheckColumn(w->CBusccomp->columnOfField(QStringLiteral("ANULADO"))));
    EXPECT_EQ(w->GrDocumentos->exportName(), QStringLiteral("BuscProduccion"));
    // Typing on the list finds the first row whose type begins with what was typed.
    elija(w, 20, 2);
    QTest::keyClicks(w->GrDocumentos, QStringLiteral("Dev"));
    EXPECT_EQ(w->tipo_actual(), 29);
    EXPECT_EQ(w->id_actual(), 7);
    // The titles sort the rows shown.
    const int numero = w->CBusccomp->columnOfField(QStringLiteral("NUMERO"));
    QTest::mouseClick(w->GrDocumentos->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(w->GrDocumentos->horizontalHeader()->sectionViewportPosition(numero) + 5, 5));
    EXPECT_EQ(filas(w), (QStringList{QStringLiteral("20 EP000002 N"), QStringLiteral("20 EP000003 N"), QStringLiteral("28 SM000004 N"),
                                     QStringLiteral("28 SM000005 S"), QStringLiteral("29 DM000007 N")}));
    // The filter row keeps to the rows it matches.
    w->CbFiltros->click();
    EXPECT_TRUE(w->FiltrosDocumentos->isVisible());
    QLineEdit *filtro = w->FiltrosDocumentos->caja(w->CBusccomp->columnOfField(QStringLiteral("PREFIJO")));
    ASSERT_NE(filtro, nullptr);
    filtro->setFocus();
    QTest::keyClicks(filtro, QStringLiteral("SM"));
    QApplication::processEvents();
    EXPECT_EQ(filas(w), (QStringList{QStringLiteral("28 SM000004 N"), QStringLiteral("28 SM000005 S")}));
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(DocsBusqueda, F4EntregaElDocumentoASuPantallaDeConsulta)
{
    orden({1});
    documento(20, 3, 1);
    documento(28, 4, 1);
    documento(29, 5, 1);
    struct Recibido {
        bool consulta = false;
        QString orden, entrada, salida, devolucion;
    } recibido;
    QStringList abiertas;
    const auto recibe = [&](const char *clase) {
        return [&, clase] {
            abiertas << QString::fromLatin1(clase);
            recibido = {inv.consulta_produccion, inv.id_orden_produccion, inv.id_entrada_produccion, inv.id_salida_produccion,
                        inv.id_devolucion_produccion};
            // The screen takes what it was handed.
            inv.id_orden_produccion.clear();
            inv.id_entrada_produccion.clear();
            inv.id_salida_produccion.clear();
            inv.id_devolucion_produccion.clear();
        };
    };
    QPointer<Tfbuscdocspro> w = documentos(1);
    ASSERT_TRUE(w);
    {
        BuscSustituta ent(QStringLiteral("Tfproduccionent"), recibe("Tfproduccionent"));
        BuscSustituta sal(QStringLiteral("Tfproduccionsal"), recibe("Tfproduccionsal"));
        BuscSustituta dev(QStringLiteral("Tfproducciondev"), recibe("Tfproducciondev"));
        const struct {
            int tipo, id;
            const char *pantalla;
            QString Recibido::*ranura;
        } casos[] = {{20, 3, "Tfproduccionent", &Recibido::entrada},
                     {28, 4, "Tfproduccionsal", &Recibido::salida},
                     {29, 5, "Tfproducciondev", &Recibido::devolucion}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.pantalla);
            abiertas.clear();
            recibido = {};
            activate(w);
            elija(w, c.tipo, c.id);
            tecla(Qt::Key_F4);
            EXPECT_EQ(abiertas, QStringList{QString::fromLatin1(c.pantalla)});
            EXPECT_TRUE(recibido.consulta);
            EXPECT_EQ(recibido.orden, QStringLiteral("1"));
            EXPECT_EQ(recibido.*c.ranura, QString::number(c.id));
            for (QString Recibido::*otra : {&Recibido::entrada, &Recibido::salida, &Recibido::devolucion})
                if (otra != c.ranura) {
                    EXPECT_TRUE((recibido.*otra).isEmpty());
                }
            EXPECT_FALSE(inv.consulta_produccion) << "the flag only while the screen is made";
        }
        // A double click opens it too.
        abiertas.clear();
        activate(w);
        elija(w, 28, 4);
        const QModelIndex celda = w->GrDocumentos->currentIndex();
        QTest::mouseClick(w->GrDocumentos->viewport(), Qt::LeftButton, {}, w->GrDocumentos->visualRect(celda).center());
        QTest::mouseDClick(w->GrDocumentos->viewport(), Qt::LeftButton, {}, w->GrDocumentos->visualRect(celda).center());
        EXPECT_EQ(abiertas, QStringList{QStringLiteral("Tfproduccionsal")});
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->objectName().startsWith(QLatin1String("Tfproduccion")) && t != w)
                t->close();
    }
    // A kind whose screen is not part of the program: nothing opens, no hand-off is left behind.
    activate(w);
    elija(w, 29, 5);
    tecla(Qt::Key_F4);
    EXPECT_FALSE(inv.consulta_produccion);
    EXPECT_TRUE(inv.id_orden_produccion.isEmpty());
    EXPECT_TRUE(inv.id_devolucion_produccion.isEmpty());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(DocsBusqueda, AnulaCadaClaseConYSinRazon)
{
    orden({1});
    const struct {
        int tipo, id;
        bool con_razon;
    } casos[] = {{20, 3, false}, {28, 4, false}, {29, 5, false}, {20, 6, true}, {28, 7, true}, {29, 8, true}};
    for (const auto &c : casos)
        documento(c.tipo, c.id, 1);
    exec(QStringLiteral("delete from AUDITORIA where TIDO_COD in (20, 28, 29)"));
    QPointer<Tfbuscdocspro> w = documentos(1);
    ASSERT_TRUE(w);
    for (const auto &c : casos) {
        const DocsProduccionTest::Clase &k = clase(c.tipo);
        SCOPED_TRACE(std::string(k.tabla) + (c.con_razon ? " con razón" : " sin razón"));
        razones(c.con_razon);
        dialogs.clear();
        activate(w);
        elija(w, c.tipo, c.id);
        // A question answered No annuls nothing.
        dialogs.expectQuestion(ui::Answer::No);
        anular(w);
        if (c.con_razon) {
            ASSERT_TRUE(w->panel_razon_visible());
            EXPECT_TRUE(w->EdRazon->hasFocus());
            QTest::keyClicks(w->EdRazon, QStringLiteral("Error de digitacion"));
            continuar(w);
        }
        const QString pregunta = QStringLiteral("Esta seguro de anular el documento %1 %2%3?")
                                     .arg(QString::fromLatin1(k.nombre), QString::fromLatin1(k.prefijo))
                                     .arg(c.id, 6, 10, QLatin1Char('0'));
        EXPECT_EQ(preguntas(), QStringList{pregunta});
        EXPECT_EQ(cabecera(c.tipo, c.id), QStringLiteral("N"));
        EXPECT_FALSE(w->panel_razon_visible());

        dialogs.clear();
        dialogs.expectQuestion(ui::Answer::Yes);
        anular(w);
        if (c.con_razon) {
            ASSERT_TRUE(w->panel_razon_visible());
            QTest::keyClicks(w->EdRazon, QStringLiteral("Orden mal digitada por O'Brien"));
            continuar(w);
            EXPECT_FALSE(w->panel_razon_visible());
        }
        EXPECT_EQ(preguntas(), QStringList{pregunta});
        EXPECT_EQ(cabecera(c.tipo, c.id), QStringLiteral("S ") + dm.usuario_actual);
        EXPECT_EQ(w->ultima_operacion(), Tfbuscdocspro::Operacion::Anulada);
        // The list shows it annulled, on the same row.
        EXPECT_EQ(w->tipo_actual(), c.tipo);
        EXPECT_EQ(w->id_actual(), c.id);
        EXPECT_TRUE(filas(w).contains(QStringLiteral("%1 %2%3 S").arg(c.tipo).arg(QString::fromLatin1(k.prefijo)).arg(c.id, 6, 10, QLatin1Char('0'))));
        // The reason goes to the audit row the kind's trigger writes for the annulment.
        if (audita(c.tipo)) {
            EXPECT_EQ(razon(c.tipo, c.id, "A"), c.con_razon ? QStringLiteral("Orden mal digitada por O'Brien") : QString());
        }
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    }
}

TEST_F(DocsBusqueda, SinRazonNadaSeAnulaYEscConElPanelCierraLaPantalla)
{
    orden({1});
    documento(28, 4, 1);
    razones(true);
    QPointer<Tfbuscdocspro> w = documentos(1);
    ASSERT_TRUE(w);
    elija(w, 28, 4);
    anular(w);
    ASSERT_TRUE(w->panel_razon_visible());
    QTest::keyClicks(w->EdRazon, QStringLiteral("   "));
    continuar(w);
    EXPECT_EQ(infos(), QStringList{QStringLiteral(
                           "Debera ingresar una razon por la cual esta anulando/eliminando el documento. Intentelo de nuevo.")});
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_EQ(cabecera(28, 4), QStringLiteral("N"));

    // Esc while the reason is asked closes the whole screen; nothing is annulled.
    dialogs.clear();
    anular(w);
    ASSERT_TRUE(w->panel_razon_visible());
    QTest::keyClicks(w->EdRazon, QStringLiteral("no importa"));
    QTest::keyClick(w->EdRazon, Qt::Key_Escape);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(cabecera(28, 4), QStringLiteral("N"));
}

// By keys alone: the F3 key is not bound, but the button's access key (Alt+A) annuls and the reason
// panel's (Alt+C) goes on, so a clerk without a mouse can annul a document.
TEST_F(DocsBusqueda, SeAnulaSoloConElTeclado)
{
    orden({1});
    documento(28, 4, 1);
    razones(true);
    QPointer<Tfbuscdocspro> w = documentos(1);
    ASSERT_TRUE(w);
    activate(w);
    elija(w, 28, 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();

    // An access key clicks its button once the button's press has shown (a short while).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(w->panel_razon_visible());
    ASSERT_TRUE(w->EdRazon->hasFocus());
    QTest::keyClicks(w->EdRazon, QStringLiteral("Salida repetida"));
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(w->EdRazon, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!w->panel_razon_visible());
    EXPECT_EQ(cabecera(28, 4), QStringLiteral("S ") + dm.usuario_actual);
}

TEST_F(DocsBusqueda, SoloElAdministradorEliminaUnDocumentoAnulado)
{
    orden({1});
    documento(20, 3, 1, "S");
    documento(29, 5, 1);
    for (bool con_razon : {false, true}) {
        SCOPED_TRACE(con_razon ? "con razón" : "sin razón");
        razones(con_razon);
        usuario_comun(true);
        dialogs.clear();
        QPointer<Tfbuscdocspro> w = documentos(1);
        ASSERT_TRUE(w);
        // The annulled entry: nothing at all, not even the reason asked.
        elija(w, 20, 3);
        anular(w);
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_FALSE(w->panel_razon_visible());
        EXPECT_EQ(cabecera(20, 3), QStringLiteral("S"));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        w->close();
    }
    // With the right, a live document is annulled by a user who is no administrator.
    razones(false);
    QPointer<Tfbuscdocspro> w = documentos(1);
    ASSERT_TRUE(w);
    elija(w, 29, 5);
    dialogs.expectQuestion(ui::Answer::Yes);
    anular(w);
    EXPECT_EQ(cabecera(29, 5), QStringLiteral("S ") + dm.usuario_actual);
    w->close();

    // The administrator is asked (No by default) and deletes it.
    dm.usuario_administrador = true;
    razones(true);
    exec(QStringLiteral("insert into PRODUCCION_ENTRADA_CALIDAD (PRDE_ID, PRCI_COD, PREC_VALOR) values (3, 1, '12')"));
    w = documentos(1);
    ASSERT_TRUE(w);
    elija(w, 20, 3);
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    anular(w);
    QTest::keyClicks(w->EdRazon, QStringLiteral("Duplicada"));
    continuar(w);
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Esta seguro de eliminar completamente el documento Entrada de produccion EP000003?")});
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls().first().defaultButton, ui::Answer::No);
    EXPECT_EQ(cabecera(20, 3), QStringLiteral("S"));
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    anular(w);
    QTest::keyClicks(w->EdRazon, QStringLiteral("Duplicada"));
    continuar(w);
    EXPECT_TRUE(cabecera(20, 3).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_ENTRADA_DET where PRDE_ID = 3")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_ENTRADA_CALIDAD where PRDE_ID = 3")), 0);
    EXPECT_EQ(w->ultima_operacion(), Tfbuscdocspro::Operacion::Borrada);
    EXPECT_EQ(filas(w), QStringList{QStringLiteral("29 DM000005 S")});
    if (audita(20)) {
        EXPECT_EQ(razon(20, 3, "D"), QStringLiteral("Duplicada"));
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(DocsBusqueda, SinElDerechoDeAnularLaPantallaSeCierra)
{
    orden({1});
    documento(28, 4, 1);
    razones(true);
    usuario_comun(false);
    QPointer<Tfbuscdocspro> w = documentos(1);
    ASSERT_TRUE(w);
    elija(w, 28, 4);
    anular(w);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_EQ(cabecera(28, 4), QStringLiteral("N"));
}

TEST_F(DocsBusqueda, CadaActivacionLeeLaListaYConservaElDocumentoActual)
{
    orden({1});
    documento(20, 3, 1);
    documento(28, 4, 1);
    QPointer<Tfbuscdocspro> w = documentos(1);
    ASSERT_TRUE(w);
    elija(w, 28, 4);
    // Another user annuls the exit and writes a return and an earlier entry meanwhile.
    exec(QStringLiteral("update PRODUCCION_SALIDA_ENC set PRSA_ANULADO = 'S' where PRSA_ID = 4"));
    documento(29, 4, 1);
    entrada(2, 1, "5");
    activate(w);
    w->activar();
    EXPECT_EQ(filas(w), (QStringList{QStringLiteral("20 EP000002 N"), QStringLiteral("20 EP000003 N"), QStringLiteral("28 SM000004 S"),
                                     QStringLiteral("29 DM000004 N")}));
    // The exit 4, not the return of the same id.
    EXPECT_EQ(w->tipo_actual(), 28);
    EXPECT_EQ(w->id_actual(), 4);
}

TEST_F(DocsBusqueda, AnuladosSusDocumentosLaOrdenSeAnulaDesdeLaBusqueda)
{
    orden({1});
    documento(20, 3, 1);
    documento(28, 4, 1);
    documento(29, 5, 1);
    // One already annulled stays as it is.
    documento(28, 6, 1, "S");
    // The order search opens the order's documents with "F5:Documentos".
    Tfbuscordenpro *busqueda_ordenes = busqueda();
    ASSERT_NE(busqueda_ordenes, nullptr);
    busc_fixture::BuscProduccionTest::elija(busqueda_ordenes, 1);
    ASSERT_TRUE(busqueda_ordenes->BtDocumentos->isEnabled());
    QTest::mouseClick(busqueda_ordenes->BtDocumentos, Qt::LeftButton);
    QApplication::processEvents();
    QPointer<Tfbuscdocspro> w = qobject_cast<Tfbuscdocspro *>(pantalla_visible("Tfbuscdocspro"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->orden(), 1);
    activate(w);
    EXPECT_EQ(filas(w).size(), 4);
    // The return, the exit and the entry, in the order the database lets them go.
    for (const auto &[tipo, id] : {std::pair{29, 5}, std::pair{28, 4}, std::pair{20, 3}}) {
        SCOPED_TRACE(tipo);
        dialogs.clear();
        dialogs.expectQuestion(ui::Answer::Yes);
        elija(w, tipo, id);
        anular(w);
        EXPECT_EQ(cabecera(tipo, id), QStringLiteral("S ") + dm.usuario_actual);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    }
    w->close();

    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    activate(busqueda_ordenes);
    busc_fixture::BuscProduccionTest::elija(busqueda_ordenes, 1);
    tecla(Qt::Key_F3);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Esta seguro de anular la orden OP000001?")});
    EXPECT_EQ(value(QStringLiteral("select PROR_ANULADO from PRODUCCION_ORDEN where PROR_ID = 1")).toString(), QStringLiteral("S"));
}

TEST_F(DocsBusqueda, ElProcedimientoSoloListaDocumentosRegistradosDeLaOrden)
{
    orden({1});
    orden({2, "OP", "000002"});
    documento(20, 3, 1);
    documento(20, -3, 1);
    documento(28, 4, 2);
    const struct {
        QVariant orden;
        int filas;
    } casos[] = {{1, 1}, {2, 1}, {3, 0}, {0, 0}, {-3, 0}, {QVariant(), 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.orden.toString().toStdString());
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from BUSQUEDA_DOCS_PRODUCCION(?)"), {c.orden}), c.filas);
    }
    EXPECT_EQ(value(QStringLiteral("select TIPO || ' ' || NOMTIPO || ' ' || ID || ' ' || PREFIJO || NUMERO || ' ' || FECHA || ' ' || ANULADO "
                                   "from BUSQUEDA_DOCS_PRODUCCION(2)"))
                  .toString(),
              QStringLiteral("28 Salida de materiales 4 SM000004 2026-12-11 N"));
}

}  // namespace

// The list takes the keys when the screen shows and whenever it comes back: the arrows move it.
TEST_F(DocsBusqueda, LaListaTomaLasTeclasAlMostrarseYAlVolver)
{
    orden({1});
    documento(20, 3, 1);
    documento(28, 4, 1);
    QPointer<Tfbuscdocspro> w = documentos(1);
    ASSERT_TRUE(w);
    ASSERT_TRUE(activate(w));
    w->activar();
    ASSERT_EQ(QApplication::focusWidget(), w->GrDocumentos);
    EXPECT_EQ(w->tipo_actual(), 20);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(w->tipo_actual(), 28);
    EXPECT_EQ(w->id_actual(), 4);
}
