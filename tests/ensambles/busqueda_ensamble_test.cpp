// The search of assemblies (Tfbuscensamble) and disassemblies (Tfbuscdesensamble), the same cases for
// both kinds: the list as it opens (newest first, its columns, "Concepto" chosen), the choices of
// "Buscar por" anywhere or from the text on, the user's branch and the warehouses of the company, the
// list read again on every activation, F4 and a double click opening the consultation, and the
// annulment: the annul right, the reason asked for, the question and what Yes and No write (stock,
// voucher, audit row with the reason), an annulled document left alone by a user who is no
// administrator and deleted by one, and a document another user changed meanwhile left as it is.
// F4 of the new-document screen opens the search, and its number check opens the consultation. Then
// the assembly's posting procedures refusing an annulled assembly.

#include "ensambles/ensamblaje_fixture.h"

#include "platform/ui/datagrid.h"
#include "shell/menuprincipal.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {

using ensamblaje_fixture::TipoEnsamblaje;
using ensamblaje_fixture::EnsamblajeTest;

class BusquedaEnsamblaje : public EnsamblajeTest {
protected:
    // Three documents: 1 of 2026/12/05, 2 and 3 of 2026/12/08 (3 newer by id), with concepts and
    // references of their own.
    QList<qint64> tres()
    {
        QList<qint64> ids;
        for (int i = 0; i < 3; ++i)
            ids << registre();
        const struct {
            QDate fecha;
            const char *concepto, *referencia;
        } datos[] = {{QDate(2026, 12, 5), "Armado de muebles", "OP-100"},
                     {QDate(2026, 12, 8), "Reparación de sillas", "OP-200"},
                     {QDate(2026, 12, 8), "Mezcla de O'Brien", "50% lote"}};
        for (int i = 0; i < 3; ++i)
            exec(QStringLiteral("update %1 set %2 = ?, %3 = ?, %4 = ? where %5 = ?")
                     .arg(def().tabla, def().cab.fecha, def().cab.concepto, columna_referencia(), def().cab.id),
                 {datos[i].fecha, QString::fromUtf8(datos[i].concepto), QString::fromUtf8(datos[i].referencia), ids[i]});
        return ids;
    }
    QString columna_referencia() const { return TBusquedaDocumento::opciones(def()).value(3).columna; }
    QStringList numeros(const QList<qint64> &ids)
    {
        QStringList t;
        for (qint64 id : ids)
            t << prefijo_numero(id);
        return t;
    }
    static void busque(TBusquedaDocumento *w, int opcion, bool cualquiera, const QString &texto)
    {
        w->RgBuscar->button(opcion)->click();
        if (w->CbCualquierPosicion->isChecked() != cualquiera)
            w->CbCualquierPosicion->click();
        w->EdBuscar->setFocus();
        w->EdBuscar->selectAll();
        QTest::keyClick(w->EdBuscar, Qt::Key_Backspace);
        teclee(w->EdBuscar, texto);
        QTest::keyClick(w->EdBuscar, Qt::Key_Return);
    }
    bool marcado(TBusquedaDocumento *w)
    {
        return w->GrDocumentos->isChecked(
            w->OrdenDocumentos->index(w->GrDocumentos->currentIndex().row(), w->CBusccomp->columnOfField(def().cab.anulado)));
    }
};

TEST_P(BusquedaEnsamblaje, AbreConLosMasRecientesSusColumnasYElConceptoElegido)
{
    const QList<qint64> ids = tres();
    TBusquedaDocumento *w = busqueda();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(clase().titulo_busqueda));
    QStringList opciones;
    for (QAbstractButton *b : w->RgBuscar->buttons())
        opciones << b->text();
    EXPECT_EQ(opciones, (QStringList{"&Número", "&Fecha", "Conce&pto", "&Referencia"}));
    EXPECT_EQ(w->RgBuscar->checkedId(), 2);
    // The family's caption: "&Número" has Alt+N, so the box keeps its own key.
    EXPECT_EQ(w->CbCualquierPosicion->text(), QStringLiteral("Buscar en &cualquier posición"));
    EXPECT_TRUE(w->CbCualquierPosicion->isChecked());
    EXPECT_FALSE(w->panel_razon_visible());
    // Newest first: by date, then by id.
    EXPECT_EQ(lista(w), numeros({ids[2], ids[1], ids[0]}));
    QStringList titulos;
    for (int c : w->GrDocumentos->visibleColumns())
        titulos << w->OrdenDocumentos->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, clase().titulos_busqueda);
    EXPECT_TRUE(w->GrDocumentos->isCheckColumn(w->GrDocumentos->columnOf(def().cab.anulado)));
    EXPECT_EQ(w->GrDocumentos->exportName(), QString::fromLatin1(clase().exportacion_busqueda));
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_P(BusquedaEnsamblaje, BuscaPorCadaOpcionEnCualquierPosicionODesdeElTexto)
{
    const QList<qint64> ids = tres();
    const QString n1 = prefijo_numero(ids[0]), n2 = prefijo_numero(ids[1]), n3 = prefijo_numero(ids[2]);
    const QString num2 = n2.right(6);
    TBusquedaDocumento *w = busqueda();
    const struct {
        const char *caso;
        int opcion;
        bool cualquiera;
        QString texto;
        QStringList espera;   // in the order of the column searched, then the id
    } casos[] = {
        {"numero desde el texto", 0, false, num2, {n2, n3}},
        {"numero en cualquier posicion", 0, true, num2.right(1), {n2}},
        {"fecha", 1, true, QStringLiteral("2026/12/08"), {n2, n3}},
        {"fecha como dia/mes/año", 1, false, QStringLiteral("5/12/2026"), {n1}},
        {"una fecha que no es fecha", 1, true, QStringLiteral("ayer"), {}},
        {"concepto sin mayusculas ni tildes", 2, true, QStringLiteral("REPARACION"), {n2}},
        {"concepto con la tilde escrita", 2, true, QStringLiteral("reparación"), {n2}},
        {"concepto desde el texto", 2, false, QStringLiteral("m"), {n3, n2}},
        {"una comilla encuentra la suya", 2, true, QStringLiteral("o'brien"), {n3}},
        {"comillas que cerrarian un literal", 2, true, QStringLiteral("x' or '1'='1"), {}},
        {"referencia en cualquier posicion", 3, true, QStringLiteral("op-"), {n1, n2}},
        {"un signo de porcentaje es un signo", 3, true, QStringLiteral("50%"), {n3}},
        {"un guion bajo no es comodin", 3, true, QStringLiteral("OP_"), {}},
        {"sin texto todos", 2, true, QString(), {n1, n3, n2}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        busque(w, c.opcion, c.cualquiera, c.texto);
        EXPECT_EQ(lista(w), c.espera);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(loc.errorLog().isEmpty()) << loc.errorLog().toStdString();
    // Back from another window the list is the newest first again, on the row it was on.
    ASSERT_TRUE(w->ubique(ids[1]));
    QWidget otra;
    activate(&otra);
    activate(w);
    EXPECT_EQ(lista(w), numeros({ids[2], ids[1], ids[0]}));
    EXPECT_EQ(w->id_actual(), ids[1]);
}

// A user of a branch sees the documents of its branch's prefixes; a user of no branch those whose
// warehouse is one of the company's.
TEST_P(BusquedaEnsamblaje, LaSucursalDelUsuarioYLasBodegasDeLaEmpresa)
{
    const QList<qint64> ids = tres();
    exec(QStringLiteral("update PREFIJOS set SUCU_ID = 1 where TIDO_COD = ? and PREF_PRE = '0000'"), {clase().tipo});
    // Document 1 annulled (so it moves nothing) and left on a warehouse the company does not have.
    exec(QStringLiteral("update %1 set %2 = 'S' where %3 = ?").arg(def().tabla, def().cab.anulado, def().cab.id), {ids[0]});
    bool sin_bodega = true;
    try {
        exec(QStringLiteral("update %1 set %2 = 'QQ' where %3 = ?").arg(def().tabla, def().cab.bodega, def().cab.id), {ids[0]});
    } catch (const std::exception &) {
        // The kind's table does not take a warehouse the company lacks: every document has one.
        sin_bodega = false;
    }
    const QStringList todos = numeros({ids[2], ids[1], ids[0]});
    const struct {
        int agencia;
        QStringList espera;
    } casos[] = {{0, sin_bodega ? todos.mid(0, 2) : todos}, {1, todos}, {2, {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.agencia);
        dm.agencia_usuario = c.agencia;
        TBusquedaDocumento *w = busqueda();
        EXPECT_EQ(lista(w), c.espera);
        // A search keeps to them too.
        busque(w, 2, true, QString());
        EXPECT_EQ(lista(w).size(), c.espera.size());
        w->close();
    }
    dm.agencia_usuario = 0;
}

TEST_P(BusquedaEnsamblaje, F4YElDobleClicAbrenLaConsultaDelDocumento)
{
    const QList<qint64> ids = tres();
    TBusquedaDocumento *w = busqueda();
    elija(w, ids[1]);
    tecla(Qt::Key_F4);
    auto *consulta = qobject_cast<TPantallaDocumento *>(visible(def().clase_consulta));
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->id_documento(), ids[1]);
    EXPECT_TRUE(ranura().isEmpty());
    consulta->close();

    activate(w);
    elija(w, ids[0]);
    const QModelIndex celda = w->GrDocumentos->currentIndex();
    QTest::mouseClick(w->GrDocumentos->viewport(), Qt::LeftButton, {}, w->GrDocumentos->visualRect(celda).center());
    QTest::mouseDClick(w->GrDocumentos->viewport(), Qt::LeftButton, {}, w->GrDocumentos->visualRect(celda).center());
    consulta = qobject_cast<TPantallaDocumento *>(visible(def().clase_consulta));
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->id_documento(), ids[0]);
}

// F3 without the annul right: "Acceso no permitido ..." and the search closes; nothing is annulled.
TEST_P(BusquedaEnsamblaje, SinElDerechoDeAnularF3LoDiceYCierraLaBusqueda)
{
    const qint64 id = registre();
    usuario(QStringLiteral("BODEGUERO"), false, {clase().consultar});
    QPointer<TBusquedaDocumento> w = busqueda();
    elija(w, id);
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    QTest::qWait(0);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(anulado(id), QStringLiteral("N"));
}

// The question names the document; No writes nothing; Yes annuls it under the user who annulled it,
// its stock comes back as it was before it was registered, its voucher goes, and the 'A' audit row
// is written. Then F3 on it by a user who is no administrator asks and does nothing.
TEST_P(BusquedaEnsamblaje, F3AnulaTrasLaPreguntaYDevuelveExistenciasYComprobante)
{
    const QStringList antes = saldos();
    const qint64 id = registre();
    ASSERT_NE(saldos(), antes);
    ASSERT_EQ(comprobantes(id), 1);
    ASSERT_GT(movimientos_vivos(id), 0);
    const QString pregunta = QString::fromUtf8(clase().pregunta_anular) + prefijo_numero(id) + u'?';
    usuario(QStringLiteral("BODEGUERO"), false, {clase().consultar, clase().anular});
    TBusquedaDocumento *w = busqueda();
    elija(w, id);

    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_EQ(preguntas(), QStringList{pregunta}) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(anulado(id), QStringLiteral("N"));
    EXPECT_EQ(comprobantes(id), 1);
    EXPECT_EQ(auditoria(id), QStringList{"I|ADMIN|"});

    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(preguntas(), QStringList{pregunta});
    EXPECT_EQ(dialogs.lastCall().defaultButton, ui::Answer::Yes);
    EXPECT_EQ(anulado(id), QStringLiteral("S"));
    EXPECT_EQ(usuario_documento(id), QStringLiteral("BODEGUERO"));
    EXPECT_EQ(saldos(), antes);
    EXPECT_EQ(movimientos_vivos(id), 0);
    EXPECT_EQ(comprobantes(id), 0);
    EXPECT_EQ(auditoria(id), (QStringList{"I|ADMIN|", "A|BODEGUERO|"}));
    EXPECT_EQ(w->id_actual(), id);
    EXPECT_TRUE(marcado(w));

    dialogs.clear();
    tecla(Qt::Key_F3);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(documentos(id), 1);
    EXPECT_EQ(auditoria(id), (QStringList{"I|ADMIN|", "A|BODEGUERO|"}));
}

// With reasons required: the panel asks for it; F5 with an empty memo refuses and annuls nothing;
// Esc hides the panel; F5 does nothing while the panel is hidden; a reason and No write nothing; a
// reason and Yes annul and keep the reason in the annulment's audit row, which the consultation
// shows.
TEST_P(BusquedaEnsamblaje, LaRazonPedidaVaALaAuditoriaDeLaAnulacion)
{
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    const qint64 id = registre();
    TBusquedaDocumento *w = busqueda();
    elija(w, id);

    tecla(Qt::Key_F3);
    ASSERT_TRUE(w->panel_razon_visible());
    EXPECT_EQ(QApplication::focusWidget(), w->EdRazon);
    EXPECT_TRUE(preguntas().isEmpty());
    tecla(Qt::Key_F5);
    EXPECT_EQ(infos(), QStringList{"Debera ingresar una razon por la cual esta anulando/eliminando el documento. Intentelo de nuevo."});
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_EQ(anulado(id), QStringLiteral("N"));

    dialogs.clear();
    tecla(Qt::Key_F3);
    ASSERT_TRUE(w->panel_razon_visible());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_TRUE(w->isVisible());
    w->GrDocumentos->setFocus();
    tecla(Qt::Key_F5);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();

    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Componentes dañados"));
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F5);
    EXPECT_EQ(anulado(id), QStringLiteral("N"));
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_EQ(auditoria(id), QStringList{"I|ADMIN|"});

    dialogs.clear();
    tecla(Qt::Key_F3);
    EXPECT_TRUE(w->EdRazon->text().isEmpty());
    teclee(w->EdRazon, QStringLiteral("Componentes dañados"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(preguntas(), QStringList{QString::fromUtf8(clase().pregunta_anular) + prefijo_numero(id) + u'?'});
    EXPECT_EQ(anulado(id), QStringLiteral("S"));
    EXPECT_EQ(comprobantes(id), 0);
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_EQ(auditoria(id), (QStringList{"I|ADMIN|", "A|ADMIN|Componentes dañados"}));

    TPantallaDocumento *c = consulte(id);
    ASSERT_TRUE(c && c->abierta());
    EXPECT_EQ(c->LbAnulado->text(), QStringLiteral("Componentes dañados. Anulado por:ADMIN"));
}

// An administrator deletes an annulled document for good (the question starts on No): its header,
// lines and stock rows go, and the reason goes to the deletion's audit row. A user who is no
// administrator, reason typed, changes nothing.
TEST_P(BusquedaEnsamblaje, ElAdministradorEliminaUnDocumentoAnulado)
{
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    const qint64 id = registre();
    const QString documento = prefijo_numero(id);
    TBusquedaDocumento *w = busqueda();
    elija(w, id);
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Primera razón"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    ASSERT_EQ(anulado(id), QStringLiteral("S"));
    w->close();

    usuario(QStringLiteral("BODEGUERO"), false, {clase().consultar, clase().anular});
    dialogs.clear();
    w = busqueda();
    elija(w, id);
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Quiero borrarlo"));
    tecla(Qt::Key_F5);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(documentos(id), 1);
    w->close();

    usuario(QStringLiteral("ADMIN"), true);
    dialogs.clear();
    w = busqueda();
    elija(w, id);
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Registrado dos veces"));
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F5);
    EXPECT_EQ(preguntas(), QStringList{QString::fromUtf8(clase().pregunta_borrar) + documento + u'?'});
    EXPECT_EQ(dialogs.lastCall().defaultButton, ui::Answer::No);
    EXPECT_EQ(documentos(id), 1);
    EXPECT_EQ(auditoria(id), (QStringList{"I|ADMIN|", "A|ADMIN|Primera razón"}));

    dialogs.clear();
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Registrado dos veces"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(documentos(id), 0);
    EXPECT_EQ(lineas(id), 0);
    EXPECT_EQ(movimientos(id), 0);
    EXPECT_EQ(comprobantes(id), 0);
    EXPECT_EQ(auditoria(id), (QStringList{"I|ADMIN|", "A|ADMIN|Primera razón", "D|ADMIN|Registrado dos veces"}));
    EXPECT_FALSE(lista(w).contains(documento));
}

// The list showed the document in effect, and another user annulled it meanwhile: Yes annuls
// nothing more and writes no reason; the list read again shows it annulled. The list showed it
// annulled and another user deleted it meanwhile: the administrator's Yes deletes nothing, with no
// error.
TEST_P(BusquedaEnsamblaje, UnDocumentoQueOtroUsuarioCambioSeDejaComoEsta)
{
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    const qint64 id = registre();
    TBusquedaDocumento *w = busqueda();
    elija(w, id);
    exec(QStringLiteral("update %1 set %2 = 'S' where %3 = ?").arg(def().tabla, def().cab.anulado, def().cab.id), {id});
    const QStringList antes = auditoria(id);
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Mi razón"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(auditoria(id), antes);
    EXPECT_EQ(w->id_actual(), id);
    EXPECT_TRUE(marcado(w));

    exec(QStringLiteral("delete from %1 where %2 = ?").arg(def().tabla, def().cab.id), {id});
    dialogs.clear();
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Otra razón"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(lista(w).isEmpty());
}

// F4 of the new-document screen opens the search; its number check, answered Yes, the consultation
// of the document that has the number.
TEST_P(BusquedaEnsamblaje, LaPantallaNuevaAbreLaBusquedaYLaConsulta)
{
    const qint64 id = registre();
    const QString numero = prefijo_numero(id).right(6);
    QPointer<QWidget> nueva = ::abra_pantalla(def().clase_nuevo);
    ASSERT_FALSE(nueva.isNull());
    nueva->setAttribute(Qt::WA_DeleteOnClose);
    activate(nueva);
    auto *w = qobject_cast<TPantallaDocumento *>(nueva.data());
    ASSERT_NE(w, nullptr);
    w->EdFecha->setFocus();
    tecla(Qt::Key_F4);
    EXPECT_NE(visible(def().clase_busqueda), nullptr);
    if (QWidget *b = visible(def().clase_busqueda))
        b->close();

    activate(w);
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    en_caja(w->EdNumero, numero);
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Documento ") + numero + QStringLiteral(" previamente registrado. Consultar?")});
    auto *consulta = qobject_cast<TPantallaDocumento *>(visible(def().clase_consulta));
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->id_documento(), id);
    EXPECT_TRUE(ranura().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Clases, BusquedaEnsamblaje, ::testing::ValuesIn(EnsamblajeTest::clases()), EnsamblajeTest::nombre);

// --- the assembly's own -------------------------------------------------------------------------

using ensamble_fixture::EnsambleTest;

// The quantity of the list shows with two decimals.
TEST_F(EnsambleTest, LaCantidadDeLaListaConDosDecimales)
{
    Tfensambles *n = abra();
    producto(n, QStringLiteral("ZP1"));
    cantidad(n, QStringLiteral("2.5"));
    ASSERT_TRUE(grabe(n)) << dialogs.texts().join(" | ").toStdString();
    n->close();
    auto *w = ::abra_pantalla<Tfbuscensamble>(1100, 600);
    ASSERT_EQ(w->OrdenDocumentos->rowCount(), 1);
    const QModelIndex celda = w->OrdenDocumentos->index(0, w->CBusccomp->columnOfField(QStringLiteral("ENSA_CANT")));
    EXPECT_EQ(w->GrDocumentos->displayText(celda), QStringLiteral("2.50"));
    EXPECT_EQ(w->GrDocumentos->displayText(w->OrdenDocumentos->index(0, w->CBusccomp->columnOfField(QStringLiteral("ARTI_COD")))),
              QStringLiteral("ZP1"));
}

// Both posting procedures refuse an annulled assembly with an error row of their book, as an entry's
// do; a registered one in effect posts once.
TEST_F(EnsambleTest, LosProcedimientosContablesRechazanUnEnsambleAnulado)
{
    Tfensambles *n = abra();
    producto(n, QStringLiteral("ZP1"));
    cantidad(n, QStringLiteral("5"));
    ASSERT_TRUE(grabe(n)) << dialogs.texts().join(" | ").toStdString();
    const int id = n->ultima_grabacion().id;
    n->close();
    const int interfaz = value(QStringLiteral("select min(ININ_ID) from INTERFAZ_INVENTARIO where TIDO_COD = 15")).toInt();
    ASSERT_GT(interfaz, 0);
    exec(QStringLiteral("update ENSAMBLES set ENSA_ANULADO = 'S' where ENSA_ID = ?"), {id});
    exec(QStringLiteral("delete from ERRORES where ERRO_IDDOC = ?"), {id});
    const db::Row local = admin.selectOne(QStringLiteral("select ERROR, IDC from CONTABIL_ENSAMBLE(?, ?)"), {id, interfaz});
    EXPECT_EQ(local.value(0).toInt(), 1);
    EXPECT_EQ(local.value(1).toInt(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC = 15 and ERRO_IDDOC = ?"), {id}), 1);
    const db::Row niif = admin.selectOne(QStringLiteral("select ERROR, IDC_SALIDA from CONTABIL_ENSAMBLE_NIIF(?, ?, 0)"), {id, interfaz});
    EXPECT_EQ(niif.value(0).toInt(), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC = 1015 and ERRO_IDDOC = ?"), {id}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 15 and ENCO_IDREF = ?"), {id}), 0);
}

}  // namespace
