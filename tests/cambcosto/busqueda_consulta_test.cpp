// The search and annulment of cost changes (Tfbusccambcosto), their consultation (Tfedtcambcosto) and
// their print (Tfimprcambcosto), as a supervisor uses them, and the demo's changes.

#include "cambcosto/cambcosto_fixture.h"

#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "shell/impresorformato.h"
#include "shell/pantallas.h"
#include "stock/imprcambcosto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

namespace cambcosto_busqueda {

using cambcosto_fixture::CambioCostoTest;
using cambcosto_fixture::Costo;
using db::Decimal;

// Adds two registered changes to the ones the base fixture has cleared away: 501 on ZC1 three days
// ago at 700, and 502 on ZC3 yesterday at 450. They are written straight into the table, so they
// have their ledger row but no voucher. The tests below rely on these ids, dates and words, so a
// change here reaches their expected lists and figures.
class BusquedaCambioCostoTest : public CambioCostoTest {
protected:
    void SetUp() override
    {
        CambioCostoTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // inserts would run against a company that is half prepared.
        if (HasFatalFailure())
            return;
        // ZC1 has 6 units left at this date (10 in ten days ago, 4 out five days ago) with an
        // average of 1,000. The change takes it to 700, which gives the print test its quantity
        // and its total.
        cambio_directo(501, "000501", hoy.addDays(-3), "ZC1", "700", "Valor Neto Realizable cafe");
        cambio_directo(502, "000502", hoy.addDays(-1), "ZC3", "450", "Mercado del azucar");
    }
    // The concepts the list shows, in its order.
    static QStringList conceptos(Tfbusccambcosto *b)
    {
        QStringList l;
        // The column is found by name once, before the loop, so the helper does not depend on the
        // order of the query's fields.
        const int f = b->CBusccomp->fieldIndex(QStringLiteral("CACO_CONCEPTO"));
        for (int i = 0; i < b->CBusccomp->recordCount(); ++i)
            l << b->CBusccomp->rowValues(i).value(f).toString();
        return l;
    }
    static void busque(Tfbusccambcosto *b, int opcion, const QString &texto, bool cualquiera = true)
    {
        // The option is the button's id in the group: 0 number, 1 date, 2 concept, 3 the item's
        // description. The choice and the check box are set on each call, so a search inherits
        // nothing from the one before.
        b->RgBuscar->button(opcion)->setChecked(true);
        b->CbCualquierPosicion->setChecked(cualquiera);
        // Typed as a clerk pastes it (an accent is not a key the test's keyboard has).
        b->EdBuscar->setFocus();
        b->EdBuscar->setText(texto);
        // setText sends no key press, so the search is called here directly instead of being
        // started by a key.
        b->busque();
    }
};

// One window serves the whole test. Each search has to replace the result of the previous one, and
// the last case must leave the list empty.
TEST_F(BusquedaCambioCostoTest, ListsTheChangesWithTheirItemNewestFirstAndFindsByEachChoice)
{
    Tfbusccambcosto *b = busqueda();
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Búsqueda de cambios de costos"));
    // "Conce&pto" is chosen at first, "Buscar en &cualquier posición" checked.
    EXPECT_EQ(b->RgBuscar->checkedButton()->text(), QStringLiteral("Conce&pto"));
    EXPECT_TRUE(b->CbCualquierPosicion->isChecked());
    // 502 is from yesterday and 501 from three days ago, so newest first puts the sugar before the
    // coffee.
    EXPECT_EQ(conceptos(b), (QStringList{QStringLiteral("Mercado del azucar"), QStringLiteral("Valor Neto Realizable cafe")}));
    QStringList titulos;
    // The list also carries fields it does not show. Only the visible ones are compared, in field
    // order, so adding, hiding or moving a column shows up here.
    for (int i = 0; i < b->CBusccomp->fieldCount(); ++i)
        if (b->CBusccomp->field(i).visible)
            titulos << b->CBusccomp->field(i).displayName;
    EXPECT_EQ(titulos, (QStringList{"Pref.", "Número", "Fecha", "Concepto", "Artículo", "Descripción", "Anul."}));
    // Row 0 is change 502, whose item ZC3 is described as AZUCAR COSTO; the description comes from
    // the item, not from the change itself.
    const int des = b->CBusccomp->fieldIndex(QStringLiteral("ARTI_DES"));
    EXPECT_EQ(b->CBusccomp->rowValues(0).value(des).toString(), QStringLiteral("AZUCAR COSTO"));

    struct Caso {
        const char *caso;
        int opcion;
        QString texto;
        bool cualquiera;
        QStringList hallados;
    };
    // Results are told by their concept even when another field is searched: "azúcar" under the
    // description matches AZUCAR COSTO, the item of 502, despite accent and case. The number is
    // sought with the any position box unchecked, so it must match from its start. The apostrophe
    // has to reach the query as plain text: no rows and no error either.
    const Caso casos[] = {
        {"a concept word in lower case", 2, QStringLiteral("neto"), true, {QStringLiteral("Valor Neto Realizable cafe")}},
        {"the item's description", 3, QStringLiteral("azúcar"), true, {QStringLiteral("Mercado del azucar")}},
        {"a number from the text on", 0, QStringLiteral("000502"), false, {QStringLiteral("Mercado del azucar")}},
        {"the day typed", 1, hoy.addDays(-3).toString(QStringLiteral("yyyy/MM/dd")), true, {QStringLiteral("Valor Neto Realizable cafe")}},
        {"an apostrophe finds nothing", 2, QStringLiteral("caf'e"), true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        // Clears the dialogs of earlier cases, so an error found below belongs to the case named
        // in the trace.
        dialogs.clear();
        busque(b, c.opcion, c.texto, c.cualquiera);
        EXPECT_EQ(conceptos(b), c.hallados);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    }
}

// F3 with right 46: the change is annulled (its reason in the same transaction), the item's former
// average comes back and the voucher goes; an administrator then deletes it, its ledger row with it.
TEST_F(BusquedaCambioCostoTest, AnAnnulmentRestoresTheFormerAverageAndAnAdministratorDeletesIt)
{
    // A change saved by the screen, posted.
    exec(QStringLiteral("delete from CAMBIO_COSTO"));
    // Read after the seeded changes are deleted and before the new one is saved, so this is the
    // average that both the annulment and the deletion must leave.
    const Costo antes = costo("ZC1", hoy);
    Tfcambcosto *w = abra();
    digite_cambio(w, QStringLiteral("ZC1"), QStringLiteral("2500"), QStringLiteral("Sube"));
    grabe_cambio(w);
    ASSERT_TRUE(w->ultima_grabacion().grabada);
    const int id = w->ultima_grabacion().id;
    // Proves that the change did move the average to 2,500. Without it, a save that posted nothing
    // would pass the later check that the former average is back.
    ASSERT_EQ(costo("ZC1", hoy).promedio, Decimal(2500));
    ASSERT_EQ(comprobantes(id), 1);
    cierre_ventanas();

    // With this setting on, F3 only opens the reason panel, and F5 then asks and annuls. With it
    // off, as in the second half of the test, F3 asks at once.
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    Tfbusccambcosto *b = busqueda();
    // F3 acts on the grid's current row, so the change is located and the grid focused first. The
    // assertion stops the test before the key can fall on another row.
    ASSERT_TRUE(b->ubique(id));
    b->GrDocumentos->setFocus();
    tecla(Qt::Key_F3);
    ASSERT_TRUE(b->panel_razon_visible());
    digite(b->EdRazon, QStringLiteral("Costo mal calculado"), false);
    dialogs.clear();
    // The answer is set before the key is pressed, because the question is raised and answered
    // while the key is being handled.
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // The question names the prefix followed by the number, as 0000 and 000501 make 0000000501.
    // The number is read from the table and trimmed of any padding.
    const QString numero = QStringLiteral("0000") + value(QStringLiteral("select CACO_NUMERO from CAMBIO_COSTO where CACO_ID = ?"), {id}).toString().trimmed();
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Esta seguro de anular el cambio de costo ") + numero + u'?'});
    EXPECT_EQ(value(QStringLiteral("select CACO_ANULADO from CAMBIO_COSTO where CACO_ID = ?"), {id}).toString(), QStringLiteral("S"));
    EXPECT_EQ(costo("ZC1", hoy).promedio, antes.promedio) << "the former average comes back";
    // The two counts differ on purpose: no live ledger row is left, yet the row itself stays,
    // marked as annulled. The voucher, in contrast, is removed.
    EXPECT_EQ(movimientos(id), 0);
    EXPECT_EQ(movimientos(id, false), 1);
    EXPECT_EQ(comprobantes(id), 0);
    // 10 is the document type of the cost changes, the same one used in the ledger, the audit and
    // the voucher's reference. Only the start is compared, so the stored reason may carry more
    // text after it.
    EXPECT_TRUE(dm.razon_anulacion(10, id).startsWith(QStringLiteral("Costo mal calculado")));

    // Deleted for good by an administrator: its row goes, the average stays the former one.
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO");
    ASSERT_TRUE(b->ubique(id));
    b->GrDocumentos->setFocus();
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    // The same key on the same row now means something else: the change is already annulled and
    // the user is an administrator, so F3 offers to delete it completely.
    tecla(Qt::Key_F3);
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Esta seguro de eliminar completamente el Cambio de costo ") + numero + u'?'});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CAMBIO_COSTO where CACO_ID = ?"), {id}), 0);
    EXPECT_EQ(movimientos(id, false), 0);
    EXPECT_EQ(costo("ZC1", hoy).promedio, antes.promedio);
    // The audit outlives the document: one row with operation D still carries the id of the change
    // that is gone.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 10 and AUDI_OPER = 'D' and AUDI_IDDOC = ?"), {id}), 1);
}

// Two separate refusals. With right 45 alone the list opens, but F3 gives a message and the row
// stays as it was. With right 46 added, F3 on a row already annulled asks nothing and deletes
// nothing.
TEST_F(BusquedaCambioCostoTest, AnnullingNeedsRight46AndAnAnnulledRowIsAnAdministratorsToDelete)
{
    // usuario() replaces the user's rights and reopens the connection under that name, so it has
    // to come before the screen is created.
    usuario(QStringLiteral("BODEGUERO"), false, {45});
    {
        QPointer<Tfbusccambcosto> b = busqueda();
        ASSERT_TRUE(b->ubique(501));
        b->GrDocumentos->setFocus();
        tecla(Qt::Key_F3);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
        EXPECT_EQ(value(QStringLiteral("select CACO_ANULADO from CAMBIO_COSTO where CACO_ID = 501")).toString(), QStringLiteral("N"));
    }
    // Annulled straight in the table, so the second half does not depend on the screen's own
    // annulment.
    exec(QStringLiteral("update CAMBIO_COSTO set CACO_ANULADO = 'S' where CACO_ID = 501"));
    usuario(QStringLiteral("BODEGUERO"), false, {45, 46});
    dialogs.clear();
    Tfbusccambcosto *b = busqueda();
    ASSERT_TRUE(b->ubique(501));
    b->GrDocumentos->setFocus();
    tecla(Qt::Key_F3);
    EXPECT_TRUE(preguntas().isEmpty()) << "an annulled row is no user's but an administrator's";
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CAMBIO_COSTO where CACO_ID = 501")), 1);
}

// The database keeps a registered change as it was: an annulment is never undone, and its item, date
// and cost do not change under its voucher.
TEST_F(BusquedaCambioCostoTest, ARegisteredChangeKeepsItsFiguresAndAnAnnulmentStands)
{
    // Each message is just a fragment of the database's error. It is compared as UTF-8 because of
    // its accents, while the statements are plain ASCII.
    struct Caso {
        const char *caso, *sql, *mensaje;
    };
    const Caso casos[] = {
        {"new cost", "update CAMBIO_COSTO set CACO_NVOCOSTO = 1 where CACO_ID = 501", "ya está registrado"},
        {"item", "update CAMBIO_COSTO set ARTI_COD = 'ZC3' where CACO_ID = 501", "ya está registrado"},
        {"id", "update CAMBIO_COSTO set CACO_ID = 601 where CACO_ID = 501", "no puede cambiar de identificación"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        // exec throws when the database refuses the statement, so the line after it is reached
        // only if the update was accepted, and that is the failure.
        try {
            exec(QString::fromLatin1(c.sql));
            ADD_FAILURE() << "refused";
        } catch (const std::exception &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.mensaje))) << e.what();
        }
    }
    exec(QStringLiteral("update CAMBIO_COSTO set CACO_ANULADO = 'S' where CACO_ID = 501"));
    // The mark goes one way: the update from N to S just above is accepted, and the one from S
    // back to N must be refused.
    try {
        exec(QStringLiteral("update CAMBIO_COSTO set CACO_ANULADO = 'N' where CACO_ID = 501"));
        ADD_FAILURE() << "refused";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("está anulado y no puede recuperarse"))) << e.what();
    }
}

// The consultation: the change read only with who registered it; F2 prints; F11 posts a change with no
// voucher, then opens its voucher; an annulled change shows why and F11 does nothing.
TEST_F(BusquedaCambioCostoTest, TheConsultationShowsPrintsAndPostsLater)
{
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", "2020");
    const QString editor = QStringLiteral("Tfedtmovimien");
    // The test registers an editor of its own under this name and removes it by name at the end,
    // which would hit a real one too; hence it skips when one exists.
    if (RegistroPantallas::instancia().existe(editor))
        GTEST_SKIP() << "the voucher editor is part of the program";
    QStringList abiertos;
    // Notes the voucher id that the consultation leaves in the shared slot, then returns an empty
    // window under the editor's name, by which the loop further down finds it.
    RegistroPantallas::instancia().registrar(editor, [&abiertos, this](QWidget *) -> QWidget * {
        abiertos << cnt.id_comprobante;
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("Tfedtmovimien"));
        return w;
    });
    // Removes the registration however the test ends, a failed ASSERT included. The registered
    // function refers to the local list and to the test object, so it must not outlive them; being
    // declared after the list, this guard is destroyed before it.
    struct Quitar {
        QString clase;
        ~Quitar() { RegistroPantallas::instancia().quitar(clase); }
    } quitar{editor};

    Tfedtcambcosto *w = consulte(501);
    ASSERT_TRUE(w->abierta());
    EXPECT_TRUE(inv.id_cambio_costo.isEmpty()) << "the slot serves once";
    EXPECT_EQ(w->EdArticulo->text(), QStringLiteral("ZC1"));
    EXPECT_EQ(w->EdDesArticulo->text(), QStringLiteral("CAFE COSTO"));
    EXPECT_EQ(w->EdUnidad->text(), QStringLiteral("UND"));
    EXPECT_EQ(w->EdNuevoCosto->text(), QStringLiteral("700.00"));
    EXPECT_TRUE(w->EdArticulo->isReadOnly());
    EXPECT_TRUE(w->EdNuevoCosto->isReadOnly());
    EXPECT_TRUE(etiquetas(w).contains(QStringLiteral("Observacion:"))) << etiquetas(w).join(" | ").toStdString();
    EXPECT_FALSE(etiquetas(w).contains(QStringLiteral("Obs:")));
    EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: "))) << w->LbAuditoria->text().toStdString();
    EXPECT_TRUE(w->LbAuditoria->text().endsWith(QStringLiteral("-ADMIN")) || w->LbAuditoria->text().contains(u'-'));
    EXPECT_TRUE(w->PnAnulado->isHidden());

    tecla(w, Qt::Key_F2);
    // The fixture replaces the print screen with one that notes the id found in the slot, so this
    // shows that F2 hands over the change being consulted.
    EXPECT_EQ(impresas, QStringList{QStringLiteral("501")});

    // A change written directly into the table has no voucher, which is the state the first F11
    // needs in order to post. The second F11 finds the voucher and opens it instead, without
    // posting another.
    ASSERT_EQ(comprobantes(501), 0);
    tecla(w, Qt::Key_F11);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(comprobantes(501), 1);
    comprobante_cuadrado(10, 501);
    EXPECT_TRUE(abiertos.isEmpty());
    tecla(w, Qt::Key_F11);
    EXPECT_EQ(abiertos, QStringList{db::variantToText(value(
                            QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 10 and ENCO_IDREF = 501")))});
    EXPECT_EQ(comprobantes(501), 1);
    for (QWidget *v : QApplication::topLevelWidgets())
        if (v->objectName() == editor)
            v->close();
    w->close();

    // Annulled: the reason, and F11 does nothing.
    exec(QStringLiteral("update CAMBIO_COSTO set CACO_ANULADO = 'S' where CACO_ID = 502"));
    // This update only finds a row if the annulment above has itself written its audit entry with
    // operation A; otherwise the reason expected in the label would be missing.
    exec(QStringLiteral("update AUDITORIA set AUDI_RAZON = 'Digitado dos veces' where TIDO_COD = 10 and AUDI_IDDOC = 502 and AUDI_OPER = 'A'"));
    abiertos.clear();
    Tfedtcambcosto *a = consulte(502);
    ASSERT_TRUE(a->abierta());
    EXPECT_FALSE(a->PnAnulado->isHidden());
    EXPECT_TRUE(a->LbAnulado->text().contains(QStringLiteral("Digitado dos veces"))) << a->LbAnulado->text().toStdString();
    // The button and the key are checked apart, since a disabled button does not by itself show
    // that F11 does nothing.
    EXPECT_FALSE(a->BtContabilidad->isEnabled());
    tecla(a, Qt::Key_F11);
    EXPECT_EQ(comprobantes(502), 0);
    EXPECT_TRUE(abiertos.isEmpty());
}

TEST_F(BusquedaCambioCostoTest, TheConsultationNeedsRight45AndAnUnknownChangeIsTold)
{
    // Its own size, 578 by 223.
    {
        // Created directly and measured before it is shown, because the fixture's helper resizes
        // the screens to 1000 by 560.
        inv.id_cambio_costo = QStringLiteral("501");
        auto *c = ui::ScreenBase::create<Tfedtcambcosto>();
        EXPECT_EQ(c->size(), QSize(578, 223)) << c->width() << "x" << c->height();
        c->setAttribute(Qt::WA_DeleteOnClose);
        c->close();
        QApplication::processEvents();
    }
    // The screen tells and closes itself as it is shown.
    auto abra_y_cierra = [this](qint64 id) {
        inv.id_cambio_costo = QString::number(id);
        // The screen may delete itself when it closes. QPointer then turns null, so the check
        // below can ask for that first and never touches a destroyed window.
        QPointer<Tfedtcambcosto> c = ui::ScreenBase::create<Tfedtcambcosto>();
        c->setAttribute(Qt::WA_DeleteOnClose);
        c->show();
        // Runs the event loop for a moment, so a close that the screen has queued while being
        // shown can take place.
        QTest::qWait(20);
        EXPECT_TRUE(c.isNull() || !c->isVisible());
    };
    abra_y_cierra(999);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el cambio de costo registrado.")});
    dialogs.clear();
    // 501 does exist, so the message that follows can only come from the missing right 45 and not
    // from an unknown change.
    usuario(QStringLiteral("BODEGUERO"), false, {44});
    abra_y_cierra(501);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
}

// The print: the change's own keywords with the ledger's figures, the company's heading for a user of a
// branch, no page number, the observations on one line, no detail pass and "F12:Email" without action.
TEST_F(BusquedaCambioCostoTest, ThePrintReadsTheLedgersFiguresAndTheCompanysHeading)
{
    exec(QStringLiteral("update CAMBIO_COSTO set CACO_OBS = ? where CACO_ID = 501"), {QStringLiteral("Primera linea\r\nSegunda linea")});
    // Four days ago lies between the issue of five days ago and the change of three days ago: 6
    // units at 1,000, worth 6,000.
    const Costo antes_cambio = costo("ZC1", hoy.addDays(-4));
    // Takes any branch other than 0, so that the heading check further down can tell the company's
    // name from the branch's.
    dm.agencia_usuario = value(QStringLiteral("select first 1 SUCU_ID from SUCURSALES where SUCU_ID <> 0 order by SUCU_ID")).toInt();
    ASSERT_NE(dm.agencia_usuario, 0);
    inv.id_cambio_costo = QStringLiteral("501");
    auto *p = ui::ScreenBase::create<Tfimprcambcosto>();
    EXPECT_TRUE(inv.id_cambio_costo.isEmpty()) << "the slot serves once";
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Imprimir cambio de costo"));
    EXPECT_EQ(p->size(), QSize(374, 140));
    ASSERT_NE(p->BtEmail, nullptr);
    EXPECT_EQ(p->BtEmail->text(), QStringLiteral("F12:Email"));
    EXPECT_FALSE(p->BtEmail->isEnabled());
    EXPECT_FALSE(p->impresor->imprime_filas);
    EXPECT_EQ(p->impresor->titulo, QStringLiteral("Cambio de costo No. 0000000501"));
    // Looks a keyword up in the page block. One that is not registered gives a marker text instead
    // of a null dereference, so the text comparisons fail with something readable.
    auto palabra = [p](const char *clave) {
        const TImpresorFormato::Palabra *w = p->impresor->palabra(QString::fromLatin1(clave), TImpresorFormato::Bloque::Pagina);
        return w ? w->valor() : QVariant(QStringLiteral("<sin palabra>"));
    };
    EXPECT_EQ(palabra("CODIGO ARTICULO").toString(), QStringLiteral("ZC1"));
    EXPECT_EQ(palabra("ARTICULO DESCRIPCION").toString(), QStringLiteral("CAFE COSTO"));
    EXPECT_EQ(palabra("ARTICULO UNIDAD").toString().trimmed(), QStringLiteral("UND"));
    EXPECT_EQ(db::toDecimalOrZero(palabra("NUEVO COSTO")), Decimal(700));
    EXPECT_EQ(db::toDecimalOrZero(palabra("CANTIDAD TOTAL")), Decimal(6));
    EXPECT_EQ(db::toDecimalOrZero(palabra("COSTO ANTERIOR")), antes_cambio.promedio);
    // The total is the change in the stock's value, not the value itself: 6 x 700 less the former
    // 6,000 gives -1,800.
    EXPECT_EQ(db::toDecimalOrZero(palabra("TOTAL DOCUMENTO")), (Decimal(6) * Decimal(700) - antes_cambio.valor).roundTo(2));
    EXPECT_EQ(palabra("OBSERVACIONES").toString(), QStringLiteral("Primera linea Segunda linea"));
    // The keyword has to be registered and yield nothing: if it were absent, the marker text of
    // the helper would make this fail.
    EXPECT_FALSE(palabra("NUMERO PAGINA").isValid() && !palabra("NUMERO PAGINA").toString().isEmpty());
    const QString sucursal = value(QStringLiteral("select SUCU_NOMBRE from SUCURSALES where SUCU_ID = ?"), {dm.agencia_usuario}).toString();
    EXPECT_NE(palabra("NOMBRE COMPANIA").toString(), sucursal) << "the company's, never the branch's";
    const QString hora = palabra("HORA REGISTRO").toString();
    // A time as HH:mm:ss takes 8 characters, so a longer text shows that the fraction of a second
    // is kept.
    EXPECT_GT(hora.size(), 8) << hora.toStdString() << ": the whole stored time";
    EXPECT_FALSE(p->anulado());
    delete p;

    // Annulled: the stamp, and the figures of what it would move at its date.
    exec(QStringLiteral("update CAMBIO_COSTO set CACO_ANULADO = 'S' where CACO_ID = 501"));
    // The first screen emptied the slot when it was created, so it is filled again for the second.
    inv.id_cambio_costo = QStringLiteral("501");
    auto *a = ui::ScreenBase::create<Tfimprcambcosto>();
    EXPECT_TRUE(a->anulado());
    EXPECT_EQ(db::toDecimalOrZero(a->impresor->palabra(QStringLiteral("CANTIDAD TOTAL"), TImpresorFormato::Bloque::Pagina)->valor()),
              Decimal(6));
    delete a;
}

// The demo's changes: three items revalued, two posted with a balanced voucher per book, the oldest
// annulled with its reason and its item's cost as before.
class DemoCambioCosto : public CompanyTest {};

// Stands on the plain company fixture, because the cost change fixture deletes the very rows that
// are checked here.
TEST_F(DemoCambioCosto, TheDemoCarriesPostedChangesAndAnAnnulledOne)
{
    db::Connection &c = admin;
    const QList<db::Row> filas = c.select(QStringLiteral("select CACO_ID, CACO_ANULADO from CAMBIO_COSTO order by CACO_ID"));
    ASSERT_EQ(filas.size(), 3);
    int anulados = 0;
    for (const db::Row &r : filas) {
        const int id = r.value(0).toInt();
        const bool anulado = r.text(1) == QLatin1String("S");
        anulados += anulado;
        // A posted change has exactly one live ledger row and an annulled one has none; the
        // voucher count that follows keeps the same rule.
        EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 10 and MVAR_IDREF = ? "
                                               "and MVAR_ANULADO = 'N'"),
                                {id})
                      .toInt(),
                  anulado ? 0 : 1);
        EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 10 and ENCO_IDREF = ?"), {id})
                      .toInt(),
                  anulado ? 0 : 1);
        // Debits less credits must come to zero in each book by itself, so a difference in one
        // cannot be hidden by the other.
        if (!anulado)
            for (const char *tabla : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"})
                EXPECT_EQ(db::toDecimalOrZero(c.selectValue(
                              QStringLiteral("select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0) from %1 d join COMPROBANTE_ENCABEZADO e "
                                             "on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 10 and e.ENCO_IDREF = ?")
                                  .arg(QLatin1String(tabla)),
                              {id})),
                          Decimal(0));
    }
    EXPECT_EQ(anulados, 1);
    // Exactly one annulment with a reason, which goes with the single annulled change counted
    // above.
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 10 and AUDI_OPER = 'A' and AUDI_RAZON is not null"))
                  .toInt(),
              1);
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from FORMATOS where TIDO_COD = 10 and PREF_PRE = '0000'")).toInt(), 1);
}

}  // namespace cambcosto_busqueda
