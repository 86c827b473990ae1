// The consultation of adjustments (Tfedtajuste) as a clerk uses it: a count opens editable for a user
// who may register adjustments, an adjustment in effect read only; the box and the book stock columns
// need access 43; a count confirmed here with F2 takes effect, is posted once and is read again read
// only, so a further F2 only prints; "Replicar Inv." is offered only for an adjustment in effect.

#include "ajustes/documentos_ajuste.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "stock/dminv.h"
#include "stock/edtajuste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include <utility>

namespace consulta_ajustes {

using documentos_ajuste::AjustesPantallaTest;

class ConsultaAjustesTest : public AjustesPantallaTest {
protected:
    void SetUp() override
    {
        AjustesPantallaTest::SetUp();
        if (HasFatalFailure())
            return;
        // One interface for the adjustments of 0000: F2 takes it without a choice.
        exec(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 14 and ININ_ID <> (select min(ININ_ID) from "
                            "INTERFAZ_INVENTARIO where TIDO_COD = 14 and PREF_PRE = '0000')"));
    }
    Tfedtajuste *consulte(qint64 id)
    {
        inv.id_ajuste = QString::number(id);
        return abra<Tfedtajuste>();
    }
};

TEST_F(ConsultaAjustesTest, ACountOpensEditableAndAnAdjustmentInEffectReadOnly)
{
    ajuste({201, "000201", QDate(2026, 12, 10), "01", "Conteo", "A1", 3, "S"});
    ajuste({202, "000202", QDate(2026, 12, 10), "01", "Confirmado", "", 3, "N"});
    const struct {
        const char *caso;
        QList<int> opciones;
        qint64 id;
        bool editable, caja, anterior;   // anterior: the book stock column shown (not asserted yet)
        const char *f2;
    } casos[] = {{"count, every right", {40, 41, 42, 43}, 201, true, true, true, "F2: Grabar"},
                 {"count without 43", {40, 41}, 201, true, false, false, "F2: Grabar"},
                 {"count without 40", {41, 43}, 201, false, false, true, "F2: Imprime"},
                 {"in effect", {40, 41, 43}, 202, false, false, true, "F2: Imprime"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        usuario(QStringLiteral("BODEGUERO"), false, c.opciones);
        auto *w = consulte(c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->abierta());
        EXPECT_EQ(w->editable(), c.editable);
        EXPECT_EQ(w->CkAjustar->isEnabled(), c.caja);
        EXPECT_EQ(w->BtImprimir->text(), QString::fromLatin1(c.f2));
        EXPECT_EQ(w->EdStand->isReadOnly(), !c.editable);
        w->close();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(ConsultaAjustesTest, AnUnknownAdjustmentOrAUserWithoutTheRightIsToldAndTheScreenCloses)
{
    QPointer<Tfedtajuste> w = consulte(999);
    QTest::qWait(0);
    EXPECT_EQ(infos(), QStringList{"No se encuentra el ajuste solicitado"});
    dialogs.clear();
    ajuste({203, "000203", QDate(2026, 12, 10)});
    usuario(QStringLiteral("BODEGUERO"), false, {40});
    w = consulte(203);
    QTest::qWait(0);
    EXPECT_EQ(infos(), QStringList{"Acceso no permitido. comuníquese con el administrador del sistema."});
}

TEST_F(ConsultaAjustesTest, F2WritesTheEditedCountAndWithTheBoxConfirmsItOnceThenOnlyPrints)
{
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", "2020");
    ajuste({204, "000204", QDate(2026, 12, 10), "01", "Conteo", "A1", 3, "S", {{"100101", "1"}}});
    auto *w = consulte(204);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->editable());
    // The count edited and written again: still a count, nothing moved.
    ASSERT_TRUE(w->CDetalle->edit());
    ASSERT_TRUE(w->CDetalle->setValue(QStringLiteral("AJUS_EXNUE"), QStringLiteral("7")));
    ASSERT_TRUE(w->CDetalle->post());
    w->EdStand->setText(QStringLiteral("A2"));
    w->DgDetalle->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_EQ(lineas(204), QStringList{"100101|7|"});
    EXPECT_EQ(de_ajuste("AJUS_STAND", 204), QStringLiteral("A2"));
    EXPECT_EQ(de_ajuste("AJUS_NOAJUSTAR", 204), QStringLiteral("S"));
    EXPECT_EQ(movimientos(204), 0);
    EXPECT_EQ(pendientes(204), 0);
    EXPECT_TRUE(w->editable());

    // Edited again and confirmed: the edited count takes effect, posted once, read only after.
    ASSERT_TRUE(w->CDetalle->edit());
    ASSERT_TRUE(w->CDetalle->setValue(QStringLiteral("AJUS_EXNUE"), QStringLiteral("9")));
    ASSERT_TRUE(w->CDetalle->post());
    w->CkAjustar->setChecked(true);
    ASSERT_TRUE(activate(w)) << "back in the screen once its print closed";
    tecla(Qt::Key_F2);
    EXPECT_EQ(de_ajuste("AJUS_NOAJUSTAR", 204), QStringLiteral("N"));
    EXPECT_EQ(lineas(204), QStringList{"100101|9|"});
    EXPECT_EQ(existencia_a("100101", "01", QDate(2026, 12, 10)).toDouble(), 9.0);
    const int vales = comprobantes(204);
    EXPECT_LE(vales, 1);
    EXPECT_EQ(pendientes(204), 0);
    EXPECT_FALSE(w->editable());
    EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2: Imprime"));
    const int filas = movimientos(204);
    ASSERT_TRUE(activate(w));
    tecla(Qt::Key_F2);
    EXPECT_EQ(comprobantes(204), vales);
    EXPECT_EQ(movimientos(204), filas);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(loc.errorLog().isEmpty()) << loc.errorLog().toStdString();
}

TEST_F(ConsultaAjustesTest, ReplicarIsOfferedOnlyForAnAdjustmentInEffectNotAnnulled)
{
    replicacion(true);
    ajuste({205, "000205", QDate(2026, 12, 10), "01", "Conteo"});
    ajuste({206, "000206", QDate(2026, 12, 11), "01", "Confirmado", "", 3, "N"});
    ajuste({207, "000207", QDate(2026, 12, 12), "01", "Anulado", "", 3, "N"});
    exec(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'S' where AJUS_ID = 207"));
    for (const auto &[id, ofrecida] : {std::pair{205, false}, std::pair{206, true}, std::pair{207, false}}) {
        SCOPED_TRACE(id);
        auto *w = consulte(id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->BtReplicar->isVisible(), ofrecida);
        w->close();
    }
}

}  // namespace consulta_ajustes
