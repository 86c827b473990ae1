// The sales budget and the sales history driven with keys and clicks as a user would: the period and
// its arrows, rows typed and dropped, the copy of another month's budget and what Esc and F2 do with
// it, and the saves the database refuses.

#include "metas_fixture.h"

#include "platform/db/database.h"
#include "routesales/salesforce/histoventas.h"
#include "routesales/salesforce/nvopresup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QSpinBox>

namespace {

const QString kBorrarMes = QStringLiteral("Se borrará el presupuesto previamente digitado para este mes. Continuar?");

class PresupuestoTest : public MetasTest {
protected:
    QString periodo(Tfnvopresup *w) { return QString::number(w->EAno->value()) + u' ' + w->CbMes->currentText(); }
    QStringList vendedores(Tfnvopresup *w) { return valores(w->CPresup, w->filas_mes(), QStringLiteral("VEND_COD")); }
    QStringList ventas(Tfnvopresup *w) { return valores(w->CPresup, w->filas_mes(), QStringLiteral("PRVE_VENTA")); }
    // The month's stored budget: "seller:sales".
    QStringList guardado(int ano, int mes)
    {
        QStringList r;
        for (const db::Row &f : admin.select(QStringLiteral("select VEND_COD, PRVE_VENTA from PRESUPUESTO_VENTAS "
                                                            "where PRVE_ANO = ? and PRVE_MES = ? order by VEND_COD"),
                                             {ano, mes}))
            r << f.text(0) + u':' + f.text(1);
        return r;
    }
    // The copy panel with its source month chosen by keys, then its "F2:Copiar" by the F2 key.
    void copie(Tfnvopresup *w, int ano, int mes)
    {
        clic(w->BtCopiar);
        ASSERT_TRUE(w->PnCopia->isVisible());
        EXPECT_EQ(w->PnCopia->title(), QStringLiteral("Copiar de:"));
        EXPECT_EQ(w->EAnoCopia->value(), w->EAno->value());
        EXPECT_EQ(w->CbMesCopia->currentText(), QStringLiteral("Enero"));
        digite_ano(w->EAnoCopia, ano);
        w->CbMesCopia->setFocus();
        for (int i = 1; i < mes; ++i)
            tecla(Qt::Key_Down);
        tecla(Qt::Key_F2);
    }
};

TEST_F(PresupuestoTest, TheBudgetOpensOnTheCurrentMonth)
{
    presupuesto(2026, 12, 3, "3000", "300");
    presupuesto(2026, 12, 1, "1000", "100");
    presupuesto(2026, 11, 2, "2000", "200");
    auto *w = abra<Tfnvopresup>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Nuevo presupuesto"));
    EXPECT_EQ(w->size(), QSize(640, 480));
    EXPECT_EQ(periodo(w), QStringLiteral("2026 Diciembre"));
    EXPECT_EQ(vendedores(w), (QStringList{"1", "3"}));
    QStringList titulos;
    for (int c = 0; c < w->CPresup->columnCount(); ++c)
        titulos << w->CPresup->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Vendedor", "Meta Ventas", "Meta Recaudo", "Pendiente", "Pend.Recaudo"}));
    // The active sellers by code and name.
    QStringList lista;
    for (const auto &i : w->DgPresup->listItems(w->CPresup->columnOfField(QStringLiteral("VEND_COD"))))
        lista << i.name;
    EXPECT_EQ(lista, (QStringList{"1 JUAN DAVID OSORIO", "2 MARIA FERNANDA GIRALDO", "3 ANDRES FELIPE RUIZ",
                                  "5 DIANA PATRICIA ALZATE", "21 LUISA PRUEBA", "22 PEDRO PRUEBA"}));
    EXPECT_EQ(w->BtGrabar->text(), QStringLiteral("F2: &Grabar"));
    EXPECT_EQ(w->BtCancelar->text(), QStringLiteral("ESC:Cancela"));
    EXPECT_EQ(w->BtCopiar->text(), QStringLiteral("F5: &Copiar"));
    EXPECT_EQ(w->BtHistorico->text(), QStringLiteral("F8: &Histórico"));
}

// Alt+Left and Alt+Right press the arrows, across the year; the month list and the year box move the
// period too.
TEST_F(PresupuestoTest, AltArrowsAndTheBoxesMoveThePeriod)
{
    presupuesto(2027, 1, 1, "100", "0");
    presupuesto(2026, 12, 2, "200", "0");
    presupuesto(2025, 12, 3, "300", "0");
    presupuesto(2026, 1, 3, "400", "0");
    auto *w = abra<Tfnvopresup>();
    w->DgPresup->setFocus();
    const struct {
        Qt::Key tecla;
        const char *periodo;
        QStringList vendedores;
    } pasos[] = {
        {Qt::Key_Right, "2027 Enero", {"1"}},
        {Qt::Key_Left, "2026 Diciembre", {"2"}},
        {Qt::Key_Left, "2026 Noviembre", {}},
    };
    for (const auto &p : pasos) {
        tecla(p.tecla, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(periodo(w), QString::fromLatin1(p.periodo));
        EXPECT_EQ(vendedores(w), p.vendedores) << p.periodo;
    }
    // The month list: January; Alt+Left on January is December of the year before.
    w->CbMes->setFocus();
    for (int i = 0; i < 11; ++i)
        tecla(Qt::Key_Up);
    EXPECT_EQ(periodo(w), QStringLiteral("2026 Enero"));
    EXPECT_EQ(vendedores(w), QStringList{"3"});
    tecla(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(periodo(w), QStringLiteral("2025 Diciembre"));
    EXPECT_EQ(vendedores(w), QStringList{"3"});
    // The year box.
    digite_ano(w->EAno, 2026);
    EXPECT_EQ(periodo(w), QStringLiteral("2026 Diciembre"));
    EXPECT_EQ(vendedores(w), QStringList{"2"});
}

// A new row takes the period shown and a pending of 0; a row left without seller is dropped; rows of
// several months typed and saved at once.
TEST_F(PresupuestoTest, RowsTypedInTwoMonthsAreSavedByOneF2)
{
    auto *w = abra<Tfnvopresup>();
    int f = fila_nueva(w->DgPresup, w->filas_mes());
    elija(w->DgPresup, f, QStringLiteral("VEND_COD"), QStringLiteral("2 MARIA FERNANDA GIRALDO"));
    escriba(w->DgPresup, f, QStringLiteral("PRVE_VENTA"), QStringLiteral("5000000"));
    escriba(w->DgPresup, f, QStringLiteral("PRVE_RECAUDO"), QStringLiteral("4000000"));
    // A row without seller: dropped when the cursor leaves it.
    f = fila_nueva(w->DgPresup, w->filas_mes());
    escriba(w->DgPresup, f, QStringLiteral("PRVE_VENTA"), QStringLiteral("777"));
    w->DgPresup->setCurrentIndex(w->CPresup->index(w->filas_mes().first(), 0));
    QApplication::processEvents();
    EXPECT_EQ(vendedores(w), QStringList{"2"});
    tecla(Qt::Key_Right, Qt::AltModifier);
    f = fila_nueva(w->DgPresup, w->filas_mes());
    elija(w->DgPresup, f, QStringLiteral("VEND_COD"), QStringLiteral("3 ANDRES FELIPE RUIZ"));
    escriba(w->DgPresup, f, QStringLiteral("PRVE_VENTA"), QStringLiteral("6000000"));
    tecla(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(vendedores(w), QStringList{"2"});
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(guardado(2026, 12), QStringList{"2:5000000"});
    EXPECT_EQ(guardado(2027, 1), QStringList{"3:6000000"});
    EXPECT_EQ(value(QStringLiteral("select PRVE_PENDIENTE from PRESUPUESTO_VENTAS where PRVE_ANO = 2026")).toString(),
              QStringLiteral("0"));
}

// The copy into a month with rows asks first; No copies nothing. Yes replaces the rows in the screen,
// and the month stored stays as it was until F2: Esc leaves it whole, F2 writes the deletion with the
// copy.
TEST_F(PresupuestoTest, CopyingIntoAMonthWithRowsAsksAndTravelsWithF2)
{
    presupuesto(2026, 12, 1, "1000", "100");
    presupuesto(2026, 12, 2, "2000", "200");
    presupuesto(2026, 3, 2, "2222", "220");
    presupuesto(2026, 3, 3, "3333", "330");
    struct Caso {
        const char *nombre;
        ui::Answer respuesta;
        Qt::Key salida;
        QStringList en_pantalla;
        QStringList guardado;
    };
    const Caso casos[] = {
        {"no", ui::Answer::No, Qt::Key_F2, {"1", "2"}, {"1:1000", "2:2000"}},
        {"yes, then Esc", ui::Answer::Yes, Qt::Key_Escape, {"2", "3"}, {"1:1000", "2:2000"}},
        {"yes, then F2", ui::Answer::Yes, Qt::Key_F2, {"2", "3"}, {"2:2222", "3:3333"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogs.clear();
        auto *w = abra<Tfnvopresup>();
        dialogs.expectQuestion(c.respuesta);
        copie(w, 2026, 3);
        EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{kBorrarMes});
        EXPECT_FALSE(w->PnCopia->isVisible());
        EXPECT_EQ(vendedores(w), c.en_pantalla);
        EXPECT_EQ(guardado(2026, 12), (QStringList{"1:1000", "2:2000"}));
        tecla(c.salida);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(guardado(2026, 12), c.guardado);
    }
    EXPECT_EQ(guardado(2026, 3), (QStringList{"2:2222", "3:3333"}));
}

// Into an empty month the copy asks nothing; from an empty month into one with rows, confirmed, the
// month is left empty.
TEST_F(PresupuestoTest, CopyingIntoAnEmptyMonthAsksNothingAndFromAnEmptyOneEmptiesIt)
{
    presupuesto(2026, 5, 1, "5000", "500");
    auto *w = abra<Tfnvopresup>();
    copie(w, 2026, 5);
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 0);
    EXPECT_EQ(vendedores(w), QStringList{"1"});
    EXPECT_EQ(ventas(w), QStringList{"5000"});
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(guardado(2026, 12), QStringList{"1:5000"});

    w = abra<Tfnvopresup>();
    dialogs.expectQuestion(ui::Answer::Yes);
    copie(w, 2026, 6);
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 1);
    EXPECT_TRUE(w->filas_mes().isEmpty());
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(guardado(2026, 12).isEmpty());
}

// With the panel open Esc closes the panel, not the screen.
TEST_F(PresupuestoTest, EscWithThePanelOpenClosesThePanel)
{
    auto *w = abra<Tfnvopresup>();
    clic(w->BtCopiar);
    ASSERT_TRUE(w->PnCopia->isVisible());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->PnCopia->isVisible());
    EXPECT_TRUE(w->isVisible());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// A save the database refuses (the same seller twice in the month) keeps the screen open with the
// rows, none of them stored.
TEST_F(PresupuestoTest, ARefusedSaveKeepsTheBudgetOpen)
{
    presupuesto(2026, 12, 1, "1000", "100");
    auto *w = abra<Tfnvopresup>();
    int f = fila_nueva(w->DgPresup, w->filas_mes());
    elija(w->DgPresup, f, QStringLiteral("VEND_COD"), QStringLiteral("2 MARIA FERNANDA GIRALDO"));
    f = fila_nueva(w->DgPresup, w->filas_mes());
    elija(w->DgPresup, f, QStringLiteral("VEND_COD"), QStringLiteral("1 JUAN DAVID OSORIO"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(vendedores(w), (QStringList{"1", "2", "1"}));
    EXPECT_EQ(guardado(2026, 12), QStringList{"1:1000"});
}

TEST_F(PresupuestoTest, F8OpensTheSalesHistory)
{
    auto *w = abra<Tfnvopresup>();
    w->DgPresup->setFocus();
    tecla(Qt::Key_F8);
    QApplication::processEvents();
    Tfhistoventas *h = nullptr;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<Tfhistoventas *>(v); x && x->isVisible())
            h = x;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->windowTitle(), QStringLiteral("Histórico de ventas"));
}

// --- the sales history ---------------------------------------------------------------------------------------

TEST_F(PresupuestoTest, TheHistoryKeepsTheBranchesMonthsAndDropsRowsWithoutSales)
{
    exec(QStringLiteral("insert into HISTORICO_VENTAS (HIVE_ANO, HIVE_MES, SUCU_ID, HIVE_VENTA) values (2026, 10, 1, 1000)"));
    auto *w = abra<Tfhistoventas>();
    EXPECT_EQ(w->size(), QSize(329, 318));
    QStringList titulos;
    for (int c = 0; c < w->CHistoventas->columnCount(); ++c)
        titulos << w->CHistoventas->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Año", "Mes", "Agencia", "Venta mes"}));
    EXPECT_EQ(w->DgHistoventas->displayText(w->CHistoventas->index(0, 2)), QStringLiteral("PRINCIPAL MEDELLIN"));
    int f = fila_nueva(w->DgHistoventas, {0});
    escriba(w->DgHistoventas, f, QStringLiteral("HIVE_ANO"), QStringLiteral("2026"));
    escriba(w->DgHistoventas, f, QStringLiteral("HIVE_MES"), QStringLiteral("11"));
    elija(w->DgHistoventas, f, QStringLiteral("SUCU_ID"), QStringLiteral("PRINCIPAL MEDELLIN"));
    escriba(w->DgHistoventas, f, QStringLiteral("HIVE_VENTA"), QStringLiteral("2500"));
    // A row without "Venta mes".
    f = fila_nueva(w->DgHistoventas, {0, 1});
    escriba(w->DgHistoventas, f, QStringLiteral("HIVE_ANO"), QStringLiteral("2026"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from HISTORICO_VENTAS")), 2);
    EXPECT_EQ(value(QStringLiteral("select HIVE_VENTA from HISTORICO_VENTAS where HIVE_MES = 11")).toString(), QStringLiteral("2500"));
}

// A month of a branch typed twice: the database refuses, the screen stays with the rows.
TEST_F(PresupuestoTest, ARefusedHistorySaveKeepsTheRows)
{
    exec(QStringLiteral("insert into HISTORICO_VENTAS (HIVE_ANO, HIVE_MES, SUCU_ID, HIVE_VENTA) values (2026, 10, 1, 1000)"));
    auto *w = abra<Tfhistoventas>();
    const int f = fila_nueva(w->DgHistoventas, {0});
    escriba(w->DgHistoventas, f, QStringLiteral("HIVE_ANO"), QStringLiteral("2026"));
    escriba(w->DgHistoventas, f, QStringLiteral("HIVE_MES"), QStringLiteral("10"));
    elija(w->DgHistoventas, f, QStringLiteral("SUCU_ID"), QStringLiteral("PRINCIPAL MEDELLIN"));
    escriba(w->DgHistoventas, f, QStringLiteral("HIVE_VENTA"), QStringLiteral("9"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->CHistoventas->recordCount(), 2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from HISTORICO_VENTAS")), 1);
}

}  // namespace
