// The consolidated production plan: the stored plan shown with its consolidated lines, the assembly of a
// line made by assembly (only such a line with something to make opens it, and the assembly saved comes
// back into the line that opened it), lines typed and refused, F2 writing the lines and generating the
// plan's inventory orders in one transaction before the print, a second F2 that generates nothing more,
// and Esc.

#include "produccion/pcons_fixture.h"

namespace pcons {

using PconsConsolidado = PconsTest;

TEST_F(PconsConsolidado, TheScreenShowsThePlanAndItsLines)
{
    plan_corriente();
    Tfplanprcons *w = abra_plan(801);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Plan de producción consolidado"));
    EXPECT_EQ(w->id_plan(), 801);
    EXPECT_EQ(w->EdPrefijo->text(), QStringLiteral("0000"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000801"));
    EXPECT_EQ(w->EdFecini->text(), QStringLiteral("2026/03/15"));
    EXPECT_EQ(w->EdFecfin->text(), QStringLiteral("2026/03/16"));
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("PLAN SEMANAL"));
    EXPECT_EQ(w->EdObs->toPlainText(), QStringLiteral("Dos turnos"));
    EXPECT_TRUE(w->EdConcepto->isReadOnly());
    ASSERT_EQ(w->CPlanprodet->recordCount(), 4);
    // The grid's columns, in order.
    QStringList columnas;
    for (int c : w->DgDetalle->visibleColumns())
        columnas << w->DgDetalle->columnKey(c);
    EXPECT_EQ(columnas, (QStringList{QStringLiteral("ARTI_COD"), QStringLiteral("PLPC_CANT"), QStringLiteral("PLPC_UNIDAD"),
                                     QStringLiteral("PLPC_EXIST"), QStringLiteral("PLPC_ORDENAR")}));
    EXPECT_EQ(w->DgDetalle->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Artículo"));
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("TORNILLO ENSAMBLE"));
    EXPECT_EQ(w->BtGrabar->text(), QStringLiteral("F2: Grabar"));
    EXPECT_EQ(w->BtCancelar->text(), QStringLiteral("ESC: Cancelar"));
    w->CPlanprodet->setCurrentRow(1);
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("MUEBLE ENSAMBLADO"));
    w->close();

    // A plan that is not there: the message, and the screen stays open and empty; F2 writes nothing.
    dialogs.clear();
    Tfplanprcons *v = abra_plan(99999);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el plan de producción consolidado")});
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->CPlanprodet->isEmpty());
    EXPECT_FALSE(v->grabe());
    v->close();
}

// Only a line with an item, something to make and order type 19 opens the assembly, with its item and
// quantity; the other lines ignore the double click.
TEST_F(PconsConsolidado, OnlyALineToBeAssembledOpensTheAssembly)
{
    plan_corriente();
    Tfplanprcons *w = abra_plan(801);
    struct Caso {
        int fila;
        bool abre;
        const char *porque;
    };
    const QList<Caso> casos = {
        {0, false, "nothing to order"},
        {2, false, "brought by an inventory order (18)"},
        {3, false, "order type 19 with nothing to make"},
        {1, true, "type 19 with 4 to make"},
    };
    // A double click on another column of a line to be assembled opens nothing.
    const QModelIndex cant = pcons_celda(w, 1, QStringLiteral("PLPC_CANT"));
    w->DgDetalle->setFocus();
    w->DgDetalle->setCurrentIndex(cant);
    QTest::mouseDClick(w->DgDetalle->viewport(), Qt::LeftButton, {}, w->DgDetalle->visualRect(cant).center());
    QApplication::processEvents();
    EXPECT_TRUE(ensambles_abiertos().isEmpty()) << "an assembly opened from the quantity";
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porque);
        doble_clic(w, c.fila);
        const QList<Tfensambles *> abiertos = ensambles_abiertos();
        ASSERT_EQ(abiertos.size(), c.abre ? 1 : 0);
        if (!c.abre) {
            EXPECT_TRUE(fdm->articulo_buscado.isEmpty());
            EXPECT_TRUE(fdmInv->cantidad_ensamble.isZero());
            continue;
        }
        Tfensambles *e = abiertos.first();
        // The assembly took the item and the quantity.
        EXPECT_EQ(e->EdProducto->text(), QStringLiteral("ZP1"));
        EXPECT_EQ(e->CDetalle->recordCount(), 1);
        EXPECT_EQ(ensamble_fixture::EnsambleTest::linea(e, 0, "ESDE_CANT"), dec("8"));
        EXPECT_TRUE(fdm->articulo_buscado.isEmpty());
        EXPECT_TRUE(fdmInv->cantidad_ensamble.isZero());
    }
}

// The assembly saved from a line leaves its id in that line, even when another line is current when the
// screen comes back.
TEST_F(PconsConsolidado, TheSavedAssemblysIdGoesToTheLineThatOpenedIt)
{
    plan_corriente();
    Tfplanprcons *w = abra_plan(801);
    QPointer<Tfplanprcons> vivo(w);
    doble_clic(w, 1);
    const QList<Tfensambles *> abiertos = ensambles_abiertos();
    ASSERT_EQ(abiertos.size(), 1);
    QPointer<Tfensambles> e(abiertos.first());
    // Meanwhile the user moves to another line of the plan.
    w->CPlanprodet->setCurrentRow(2);
    w->DgDetalle->setFocus();
    ASSERT_TRUE(activate(e));
    ASSERT_TRUE(ensamble_fixture::EnsambleTest::grabe(e.data())) << dialogs.texts().join(u'|').toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(e.isNull() || !e->isVisible());
    const QString id = value(QStringLiteral("select max(ENSA_ID) from ENSAMBLES")).toString();
    ASSERT_FALSE(id.isEmpty());
    // Back on the plan with its grid focused (the window the assembly's close hands the focus to, or
    // activated by the user).
    ASSERT_TRUE(vivo);
    ASSERT_TRUE(activate(w));
    w->active();
    EXPECT_TRUE(fdmInv->id_ensamble.isEmpty());
    EXPECT_EQ(pcons_valor(w, 1, "PLPC_ORDENID").toString(), id);
    EXPECT_TRUE(pcons_valor(w, 2, "PLPC_ORDENID").isNull());
    EXPECT_EQ(w->CPlanprodet->currentRow(), 2);
    // Stored with the lines at F2 (the print closed at once).
    entrada_fixture::CierreVentanas cierre(QStringLiteral("Tfimprplanprod"));
    ASSERT_TRUE(w->grabe()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("select PLPC_ORDENID from PLAN_PRODUCCION_CONS where PLPD_ID = 801 and PLPC_ITEM = 2")).toString(),
              id);
}

// F2 without lines, and a line of quantity 0, write nothing.
TEST_F(PconsConsolidado, RefusalsWriteNothing)
{
    plan(802, {});
    Tfplanprcons *w = abra_plan(802);
    dialogs.clear();
    pcons_tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No puede registrar un documento en cero.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ordenes_del_plan(802), 0);

    // A line typed with quantity 0: refused, it stays open, nothing stored. Numbered 1 on this empty plan.
    w->DgDetalle->setFocus();
    QTest::keyClick(w->DgDetalle, Qt::Key_Insert);
    teclas(QStringLiteral("ZC1"));
    tecla(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->CPlanprodet->value(QStringLiteral("PLPC_ITEM")).toInt(), 1);
    EXPECT_EQ(w->CPlanprodet->text(QStringLiteral("PLPC_DESC")), QStringLiteral("TORNILLO ENSAMBLE"));
    dialogs.clear();
    pcons_tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No puede dejar la cantidad en cero.")});
    EXPECT_NE(w->CPlanprodet->state(), db::ClientDataSet::Browse);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PLAN_PRODUCCION_CONS where PLPD_ID = 802")), 0);
    w->CPlanprodet->cancel();
    w->close();
}

// Lines added on a stored plan are numbered after its lines (its key), and Esc asks before it throws
// them away.
TEST_F(PconsConsolidado, EscAsksWhenThePlanHasLinesAndNewLinesFollowTheStoredOnes)
{
    plan_corriente();
    Tfplanprcons *w = abra_plan(801);
    QPointer<Tfplanprcons> vivo(w);
    w->DgDetalle->setFocus();
    w->DgDetalle->setCurrentIndex(pcons_celda(w, 3, QStringLiteral("ARTI_COD")));
    QTest::keyClick(w->DgDetalle, Qt::Key_Down);
    teclas(QStringLiteral("ZC2"));
    tecla(Qt::Key_Return);
    teclas(QStringLiteral("3"));
    tecla(Qt::Key_Return);
    w->DgDetalle->commitEditor();
    if (w->CPlanprodet->state() != db::ClientDataSet::Browse)
        ASSERT_TRUE(w->CPlanprodet->post()) << dialogs.texts().join(u'|').toStdString();
    ASSERT_EQ(w->CPlanprodet->recordCount(), 5);
    EXPECT_EQ(pcons_valor(w, 4, "PLPC_ITEM").toInt(), 5);
    EXPECT_EQ(pcons_valor(w, 4, "PLPD_ID").toInt(), 801);
    EXPECT_EQ(pcons_valor(w, 4, "PLPC_ANULADO").toString(), QStringLiteral("N"));

    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    pcons_tecla(w, Qt::Key_Escape);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?")});
    ASSERT_TRUE(vivo && vivo->isVisible());
    dialogs.expectQuestion(ui::Answer::Yes);
    pcons_tecla(w, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PLAN_PRODUCCION_CONS where PLPD_ID = 801")), 4);

    // A plan without lines closes at once.
    plan(803, {});
    QPointer<Tfplanprcons> vacio(abra_plan(803));
    dialogs.clear();
    pcons_tecla(vacio, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).isEmpty());
    EXPECT_TRUE(vacio.isNull() || !vacio->isVisible());
}

// F2: the lines written and the orders generated before the print closes; the print takes the plan;
// the screen closes after it. A second F2 on the same plan generates no second set.
TEST_F(PconsConsolidado, F2GeneratesTheOrdersBeforeThePrintAndOnlyOnce)
{
    plan_corriente();
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        Tfplanprcons *w = abra_plan(801);
        QPointer<Tfplanprcons> vivo(w);
        // A change of a line travels with the generation.
        w->CPlanprodet->setCurrentRow(2);
        w->CPlanprodet->setValue(QStringLiteral("PLPC_ORDENAR"), QVariant::fromValue(dec(vez == 1 ? "6" : "7")));
        ASSERT_TRUE(w->CPlanprodet->post());
        int ordenes_en_impresion = -1;
        QString id_impreso;
        bool vista = false;
        cuando_aparezca_modal<Tfimprplanprod>([&](Tfimprplanprod *p) {
            vista = true;
            ordenes_en_impresion = ordenes_del_plan(801);
            id_impreso = p->id_documento;
            QTest::keyClick(p, Qt::Key_Escape);
        });
        dialogs.clear();
        pcons_tecla(w, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(vista);
        EXPECT_EQ(ordenes_en_impresion, 1) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(id_impreso, QStringLiteral("801"));
        EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
        EXPECT_TRUE(fdmInv->id_plan_produccion.isEmpty());
        EXPECT_EQ(ordenes_del_plan(801), 1);
    }
    // The order holds the line to be ordered, as the first F2 left it; the line holds the order's id.
    const QVariant orden = value(QStringLiteral("select PLPC_ORDENID from PLAN_PRODUCCION_CONS where PLPD_ID = 801 and PLPC_ITEM = 3"));
    EXPECT_EQ(orden.toInt(), value(QStringLiteral("select ORIN_ID from ORDENES_INVENTARIO where ORIN_TIPOREF = 27 and ORIN_IDREF = 801")).toInt());
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select ORID_CANT from ORDENINVENTARIO_DETALLE where ORIN_ID = ?"), {orden})), dec("6"));
    // The second F2's change of the line was written.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select PLPC_ORDENAR from PLAN_PRODUCCION_CONS where PLPD_ID = 801 and PLPC_ITEM = 3"))),
              dec("7"));
}

// A generation the database refuses (the plan names no origin warehouse) leaves the lines as they were
// and the screen open: nothing half written.
TEST_F(PconsConsolidado, AFailedGenerationWritesNothing)
{
    plan(804, {{"ZC2", "5", "0", "5", 18}}, nullptr);
    Tfplanprcons *w = abra_plan(804);
    QPointer<Tfplanprcons> vivo(w);
    w->CPlanprodet->setCurrentRow(0);
    w->CPlanprodet->setValue(QStringLiteral("PLPC_CANT"), QVariant::fromValue(dec("9")));
    ASSERT_TRUE(w->CPlanprodet->post());
    entrada_fixture::CierreVentanas cierre(QStringLiteral("Tfimprplanprod"));
    dialogs.clear();
    pcons_tecla(w, Qt::Key_F2);
    ASSERT_TRUE(vivo && vivo->isVisible());
    EXPECT_FALSE(dialogs.texts().isEmpty());
    EXPECT_EQ(ordenes_del_plan(804), 0);
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select PLPC_CANT from PLAN_PRODUCCION_CONS where PLPD_ID = 804"))), dec("5"));
    EXPECT_TRUE(value(QStringLiteral("select PLPC_ORDENID from PLAN_PRODUCCION_CONS where PLPD_ID = 804")).isNull());
    w->CPlanprodet->cancelUpdates();
    w->close();
}

namespace pcons {

// The item chosen in the item search comes back into the current line when the grid has the focus: the
// line is changed when it has an item (its description and unit follow), a new line is made otherwise.
TEST_F(PconsConsolidado, TheItemSearchsChoiceGoesIntoTheCurrentLine)
{
    plan_corriente();
    Tfplanprcons *w = abra_plan(801);
    w->DgDetalle->setFocus();
    w->CPlanprodet->setCurrentRow(0);
    fdm->articulo_buscado = QStringLiteral("ZC2");
    w->active();
    EXPECT_TRUE(fdm->articulo_buscado.isEmpty());
    EXPECT_EQ(w->CPlanprodet->currentRow(), 0);
    EXPECT_EQ(w->CPlanprodet->text(QStringLiteral("ARTI_COD")), QStringLiteral("ZC2"));
    EXPECT_EQ(w->CPlanprodet->text(QStringLiteral("PLPC_DESC")), QStringLiteral("ARANDELA ENSAMBLE"));
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("ARANDELA ENSAMBLE"));
    ASSERT_TRUE(w->CPlanprodet->post());
    EXPECT_EQ(w->CPlanprodet->recordCount(), 4);
    w->CPlanprodet->cancelUpdates();
    w->close();
}

}  // namespace pcons

// An annulled plan's consolidation is only shown: no line changes, no assembly opens, F2 orders nothing.
TEST_F(PconsConsolidado, AnAnnulledPlansConsolidationIsOnlyShown)
{
    plan_corriente();
    exec(QStringLiteral("update PLAN_PRODUCCION set PLPR_ANULADO = 'S' where PLPR_ID = 801"));
    Tfplanprcons *w = abra_plan(801);
    QPointer<Tfplanprcons> vivo(w);
    ASSERT_EQ(w->CPlanprodet->recordCount(), 4);
    EXPECT_FALSE(w->BtGrabar->isEnabled());
    doble_clic(w, 1);   // ZP1: to be assembled, were the plan alive
    EXPECT_TRUE(ensambles_abiertos().isEmpty());
    dialogs.clear();
    pcons_tecla(w, Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(ordenes_del_plan(801), 0);
    ASSERT_FALSE(vivo.isNull());
    EXPECT_TRUE(vivo->isVisible());
    EXPECT_EQ(value(QStringLiteral("select count(*) from PLAN_PRODUCCION_CONS where PLPD_ID = 801 and PLPC_ORDENID is not null")).toInt(), 0);
}

}  // namespace pcons
