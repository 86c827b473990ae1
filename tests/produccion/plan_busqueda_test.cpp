// The production plan's search and consultation by keys: finding plans by concept anywhere or from the
// text on, the annulment guarded by PRODUCCION 22 (refused: the search closes), an annulled plan left
// alone by a user who is not the administrator and deleted by the administrator, the consolidated plan
// of F8, the consultation that corrects a plan, prints it and stays open without consolidating it
// again, and its posting once.

#include "plan_fixture.h"

#include "platform/ui/ordenrejilla.h"

#include <QPointer>

namespace {

using plan_fixture::PlanSustitutas;

class PlanBusqueda : public plan_fixture::PlanTest {};

const char kPlanSinDerecho[] = " no permitido. comuníquese con el administrador del sistema.";
const char kPlanNoEncontrado[] = "No se encontró el plan de producción.";

// The concepts the list shows, top to bottom.
QStringList plan_conceptos(Tfbuscplanp *w)
{
    QStringList r;
    const int c = w->CBusccomp->fieldIndex(QStringLiteral("PLPR_CONC"));
    for (int i = 0; i < w->CBusccomp->recordCount(); ++i)
        r << w->CBusccomp->rowValues(i).value(c).toString();
    return r;
}

}  // namespace

// "abc" by concept anywhere lists the plans whose concept holds it in any case; from the text on, those
// whose concept sorts at or after it. The list opens newest first.
TEST_F(PlanBusqueda, plan_busca_por_concepto)
{
    plan_guardado(QStringLiteral("zzz final"), QDate(2026, 3, 1));
    plan_guardado(QStringLiteral("Abcdario"), QDate(2026, 3, 2));
    plan_guardado(QStringLiteral("aba primero"), QDate(2026, 3, 3));
    plan_guardado(QStringLiteral("xx abc yy"), QDate(2026, 3, 4));
    QPointer<Tfbuscplanp> w = abra_busqueda();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Búsqueda Plan de producción"));
    EXPECT_EQ(plan_conceptos(w), (QStringList{QStringLiteral("xx abc yy"), QStringLiteral("aba primero"), QStringLiteral("Abcdario"),
                                              QStringLiteral("zzz final")}));
    // "&Concepto" is chosen and "Buscar en cual&quier posición" ticked when the screen opens.
    ASSERT_TRUE(w->CbCualquierPosicion->isChecked());
    EXPECT_EQ(w->CbCualquierPosicion->text(), QStringLiteral("Buscar en cual&quier posición"));
    ASSERT_NE(w->RgBuscar->checkedButton(), nullptr);
    EXPECT_EQ(w->RgBuscar->checkedButton()->text(), QStringLiteral("&Concepto"));
    struct Caso {
        bool cualquier;
        QStringList conceptos;
    };
    const Caso casos[] = {{true, {QStringLiteral("Abcdario"), QStringLiteral("xx abc yy")}},
                          {false, {QStringLiteral("Abcdario"), QStringLiteral("xx abc yy"), QStringLiteral("zzz final")}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cualquier);
        w->CbCualquierPosicion->setChecked(c.cualquier);
        w->EdBuscar->setFocus();
        w->EdBuscar->selectAll();
        teclas(QStringLiteral("abc"));
        QTest::mouseClick(w->BtBuscar, Qt::LeftButton);
        QApplication::processEvents();
        QStringList vistos = plan_conceptos(w);
        vistos.sort(Qt::CaseInsensitive);
        EXPECT_EQ(vistos, c.conceptos);
    }
}

// Without PRODUCCION 22 the annulment is refused with the program's words and the search closes; nothing
// is annulled.
TEST_F(PlanBusqueda, plan_anular_sin_derecho_cierra)
{
    const int id = plan_guardado(QStringLiteral("Plan uno"), QDate(2026, 3, 1));
    usuario_produccion(QStringLiteral("BODEGUERO"));
    QPointer<Tfbuscplanp> w = abra_busqueda();
    ASSERT_TRUE(w);
    dialogs.clear();
    tecla(Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_EQ(infos(), QStringList{QString::fromUtf8(kPlanSinDerecho)});
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(anulado(id), QStringLiteral("N"));
}

// With PRODUCCION 22: the question, the plan annulled under the user's name. F3 on the annulled plan does
// nothing for a user who is not the administrator; the administrator deletes it after the question.
TEST_F(PlanBusqueda, plan_anular_y_borrar)
{
    const int id = plan_guardado(QStringLiteral("Plan uno"), QDate(2026, 3, 1));
    const QString numero = value(QStringLiteral("select PLPR_NUMERO from PLAN_PRODUCCION where PLPR_ID = ?"), {id}).toString();
    usuario_produccion(QStringLiteral("BODEGUERO"), {22});
    QPointer<Tfbuscplanp> w = abra_busqueda();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->id_actual(), id);
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Esta seguro de anular el plan 0000") + numero + u'?'});
    EXPECT_EQ(anulado(id), QStringLiteral("S"));
    EXPECT_EQ(value(QStringLiteral("select PLPR_USUARIO from PLAN_PRODUCCION where PLPR_ID = ?"), {id}).toString().trimmed(),
              QStringLiteral("BODEGUERO"));

    ASSERT_TRUE(w && w->isVisible());
    ASSERT_EQ(w->id_actual(), id);
    dialogs.clear();
    tecla(Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(planes(), 1);
    w->close();
    QApplication::processEvents();

    // The administrator (one in the company's users, as the database asks too).
    usuario_produccion(QStringLiteral("ADMIN"), {22});
    dm.usuario_administrador = true;
    w = abra_busqueda();
    ASSERT_TRUE(w);
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Esta seguro de eliminar completamente el plan 0000") + numero + u'?'});
    EXPECT_EQ(planes(), 0);
}

// F8 opens the consolidated plan of the plan in focus, and F4 its consultation, each handed its id.
TEST_F(PlanBusqueda, plan_f8_consolidado_y_f4_consulta)
{
    PlanSustitutas sustitutas;
    const int viejo = plan_guardado(QStringLiteral("Plan viejo"), QDate(2026, 3, 1));
    const int nuevo = plan_guardado(QStringLiteral("Plan nuevo"), QDate(2026, 3, 9));
    QPointer<Tfbuscplanp> w = abra_busqueda();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->id_actual(), nuevo);
    tecla(Qt::Key_F8);
    QApplication::processEvents();
    EXPECT_EQ(sustitutas.consolidado.ids, QStringList{QString::number(nuevo)});
    ASSERT_TRUE(w->ubique(viejo));
    activate(w);
    tecla(Qt::Key_F4);
    QApplication::processEvents();
    QPointer<Tfedtplanproduc> c;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<Tfedtplanproduc *>(v); e && e->isVisible())
            c = e;
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id_documento(), viejo);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Consulta plan de producción"));
}

// A plan that is not there: the consultation says so and closes.
TEST_F(PlanBusqueda, plan_consulta_no_encontrado)
{
    QPointer<Tfedtplanproduc> w = consulte_plan(987654);
    QApplication::processEvents();
    EXPECT_EQ(infos(), QStringList{QString::fromUtf8(kPlanNoEncontrado)});
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// The consultation: prefix, number and start date read only; end date, concept and lines corrected. F2
// writes the plan again and prints it; the screen stays open, and no consolidation nor order is made.
TEST_F(PlanBusqueda, plan_consulta_graba_e_imprime)
{
    PlanSustitutas sustitutas;
    const int id = plan_guardado(QStringLiteral("Plan uno"), QDate(2026, 3, 1));
    const int ordenes = cuenta(QStringLiteral("select count(*) from ORDENES_INVENTARIO"));
    QPointer<Tfedtplanproduc> w = consulte_plan(id);
    ASSERT_TRUE(w && w->abierta()) << dialogs.texts().join(" | ").toStdString();
    ASSERT_TRUE(w->editable());
    EXPECT_FALSE(w->CbPrefijo->isEnabled());
    EXPECT_TRUE(w->EdNumero->isReadOnly());
    EXPECT_TRUE(w->EdFecha->isReadOnly());
    EXPECT_FALSE(w->EdFechaFin->isReadOnly());
    EXPECT_FALSE(w->EdConcepto->isReadOnly());
    EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: ")));
    EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2: Grabar"));

    w->EdConcepto->setFocus();
    w->EdConcepto->selectAll();
    teclas(QStringLiteral("Plan corregido"));
    en_fecha(w->EdFechaFin, QStringLiteral("2026/03/09"));
    w->CDetalle->setCurrentRow(0);
    en_celda(w, QStringLiteral("PLPD_CANT"), QStringLiteral("9"));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(value(QStringLiteral("select PLPR_CONC from PLAN_PRODUCCION where PLPR_ID = ?"), {id}).toString(), QStringLiteral("Plan corregido"));
    EXPECT_EQ(value(QStringLiteral("select PLPR_FECFIN from PLAN_PRODUCCION where PLPR_ID = ?"), {id}).toDate(), QDate(2026, 3, 9));
    EXPECT_EQ(value(QStringLiteral("select PLPR_FECINI from PLAN_PRODUCCION where PLPR_ID = ?"), {id}).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select PLPD_CANT from PLAN_PRODUCCION_DET where PLPR_ID = ?"), {id})), db::Decimal(9));
    EXPECT_EQ(sustitutas.impresion.ids, QStringList{QString::number(id)});
    EXPECT_TRUE(sustitutas.consolidado.ids.isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PLAN_PRODUCCION_CONS where PLPD_ID = ?"), {id}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ORDENES_INVENTARIO")), ordenes);
    EXPECT_EQ(comprobantes_plan(), 0);
    ASSERT_TRUE(w && w->isVisible());
    // Saved again at once: printed again, still open.
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(sustitutas.impresion.ids.size(), 2);
    EXPECT_TRUE(w && w->isVisible());
}

// An annulled plan is read only in its consultation: F2 prints it, nothing is written.
TEST_F(PlanBusqueda, plan_consulta_anulado_solo_lectura)
{
    PlanSustitutas sustitutas;
    const int id = plan_guardado(QStringLiteral("Plan uno"), QDate(2026, 3, 1));
    exec(QStringLiteral("update PLAN_PRODUCCION set PLPR_ANULADO = 'S' where PLPR_ID = ?"), {id});
    QPointer<Tfedtplanproduc> w = consulte_plan(id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_FALSE(w->editable());
    EXPECT_TRUE(w->EdConcepto->isReadOnly());
    EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2: Imprimir"));
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(sustitutas.impresion.ids, QStringList{QString::number(id)});
}

// "F11:Contabilidad" (click only) posts a plan without voucher, once, with the interface of its prefix;
// then it opens the voucher. The F11 key does nothing.
TEST_F(PlanBusqueda, plan_f11_contabiliza_una_vez_y_abre_el_comprobante)
{
    // An item the demo values (a plan of products without cost has nothing to post).
    const int id = plan_guardado(QStringLiteral("Plan uno"), QDate::currentDate(), {QStringLiteral("100102")});
    QStringList abiertos;
    entrada_fixture::Registro editor(QStringLiteral("Tfedtmovimien"), [&abiertos, this] { abiertos << cnt.id_comprobante; });
    QPointer<Tfedtplanproduc> w = consulte_plan(id);
    ASSERT_TRUE(w && w->abierta());
    ASSERT_TRUE(w->BtContabilidad->isVisible());
    dialogs.clear();
    tecla(w, Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(comprobantes_plan(), 0);

    QTest::mouseClick(w->BtContabilidad, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_EQ(comprobantes_plan(), 1) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 27")), 0);
    const QString voucher =
        value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 27 and ENCO_IDREF = ?"), {id}).toString();

    dialogs.clear();
    QTest::mouseClick(w->BtContabilidad, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(comprobantes_plan(), 1);
    EXPECT_EQ(abiertos, QStringList{voucher});
    for (QWidget *v : QApplication::topLevelWidgets())
        if (v->objectName() == QLatin1String("Tfedtmovimien") && v->isVisible())
            v->close();
}
