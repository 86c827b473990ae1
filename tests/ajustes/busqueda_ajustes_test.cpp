// The search of adjustments (Tfbuscajuste) as a clerk uses it: the newest first with the stand or
// zone, the pass and whether each one is in effect ("Ajustado"); the stand searched like any column
// with every value bound; F5 compares the first and second passes of the row's day, warehouse and stand
// (and, while the reason of an annulment is asked, continues the annulment instead); F6 opens the
// consolidation only for a user who may register adjustments; annulling a count never reaches the
// stock company.

#include "ajustes/documentos_ajuste.h"

#include "documents/grabacion.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/pantallas.h"
#include "stock/ajuste.h"
#include "stock/buscajuste.h"
#include "stock/dminv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace busqueda_ajustes {

using documentos_ajuste::AjustesPantallaTest;

// What the comparison print was handed when it opened (it closes at once).
struct Comparado {
    int veces = 0;
    QDate fecha;
    QString bodega, stand;
};
Comparado comparado;

class BusquedaAjustesTest : public AjustesPantallaTest {
protected:
    void SetUp() override
    {
        AjustesPantallaTest::SetUp();
        if (HasFatalFailure())
            return;
        comparado = {};
        // The comparison print, as far as this screen needs it: opened by its class name, modal.
        RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprcompajuste"), [](QWidget *) -> QWidget * {
            ++comparado.veces;
            comparado.fecha = fdmInv->fecha_conteo;
            comparado.bodega = fdmInv->bodega_conteo;
            comparado.stand = fdmInv->stand_conteo;
            auto *d = new QDialog;
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
    }
    // Four adjustments: two passes of stand A1 on 2026-12-01 (they differ), a confirmed single count of
    // the whole warehouse on 2026-12-03, a count of stand B2 on 2026-12-02.
    void cuatro_ajustes()
    {
        ajuste({11, "000011", QDate(2026, 12, 1), "01", "Primera A1", "A1", 0, "S", {{"100101", "5"}}});
        ajuste({12, "000012", QDate(2026, 12, 1), "01", "Segunda A1", "A1", 1, "S", {{"100101", "6"}}});
        ajuste({13, "000013", QDate(2026, 12, 3), "01", "Inventario bodega", "", 3, "N", {{"100101", "9"}}});
        ajuste({14, "000014", QDate(2026, 12, 2), "02", "Conteo B2", "B2", 3, "S", {{"100101", "1"}}});
    }
    static QStringList lista(Tfbuscajuste *w)
    {
        QStringList t;
        const int num = w->CBusccomp->columnOfField(QStringLiteral("AJUS_NUMERO"));
        for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r)
            t << w->OrdenDocumentos->index(r, num).data().toString();
        return t;
    }
    static void elija(Tfbuscajuste *w, qint64 id)
    {
        ASSERT_TRUE(w->ubique(id));
        w->GrDocumentos->setFocus();
    }
    static void busque(Tfbuscajuste *w, int opcion, bool cualquierPosicion, const QString &texto)
    {
        w->RgBuscar->button(opcion)->click();
        if (w->CbCualquierPosicion->isChecked() != cualquierPosicion)
            w->CbCualquierPosicion->click();
        w->EdBuscar->setFocus();
        w->EdBuscar->selectAll();
        QTest::keyClick(w->EdBuscar, Qt::Key_Backspace);
        teclee(w->EdBuscar, texto);
        QTest::keyClick(w->EdBuscar, Qt::Key_Return);
    }
    static QString celda(Tfbuscajuste *w, const char *campo)
    {
        return w->OrdenDocumentos->index(w->GrDocumentos->currentIndex().row(), w->CBusccomp->columnOfField(QString::fromLatin1(campo)))
            .data()
            .toString();
    }
    static bool marcada(Tfbuscajuste *w, const char *campo)
    {
        return w->GrDocumentos->isChecked(w->OrdenDocumentos->index(w->GrDocumentos->currentIndex().row(),
                                                                    w->CBusccomp->columnOfField(QString::fromLatin1(campo))));
    }
};

TEST_F(BusquedaAjustesTest, OpensOnTheNewestWithTheStandThePassAndWhetherEachIsInEffect)
{
    cuatro_ajustes();
    ajuste({-3, "000099", QDate(2026, 12, 9), "01", "Borrador"});
    auto *w = abra<Tfbuscajuste>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("Tfbuscajuste"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Búsqueda de ajustes al inventario"));
    QStringList opciones;
    for (QAbstractButton *b : w->RgBuscar->buttons())
        opciones << b->text();
    EXPECT_EQ(opciones, (QStringList{"&Número", "&Fecha", "&Concepto", "&Stand/Zona"}));
    EXPECT_EQ(w->RgBuscar->checkedButton()->text(), QStringLiteral("&Concepto"));
    EXPECT_TRUE(w->CbCualquierPosicion->isChecked());
    // Newest first (the demo's opening stock, adjustments 1 to 4 of 2 January, last); a draft is no
    // adjustment of the list.
    EXPECT_EQ(lista(w), (QStringList{"000013", "000014", "000012", "000011", "000004", "000003", "000002", "000001"}));
    QStringList titulos;
    for (int c : w->GrDocumentos->visibleColumns())
        titulos << w->OrdenDocumentos->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos,
              (QStringList{"Prefijo", "Número", "Fecha", "Concepto", "Bodega", "Stand/Zona", "Pasada", "Ajustado", "Anulado"}));
    EXPECT_EQ(w->GrDocumentos->exportName(), QStringLiteral("BuscAjustInv"));
    // The keys in their order along the bottom.
    QStringList teclas;
    for (QPushButton *b : {w->BtConsultar, w->BtComparar, w->BtConsolidar, w->BtAnular, w->BtSalir})
        teclas << b->text();
    EXPECT_EQ(teclas, (QStringList{"F4: Consultar", "F5: Comparar", "F6: Consolidar", "F3: Anular", "Esc: Salir"}));
    EXPECT_LT(w->BtConsultar->x(), w->BtComparar->x());
    EXPECT_LT(w->BtComparar->x(), w->BtConsolidar->x());
    EXPECT_LT(w->BtConsolidar->x(), w->BtAnular->x());

    // "Ajustado" is checked for an adjustment in effect, never for a count.
    const struct {
        qint64 id;
        const char *stand, *pasada;
        bool ajustado;
    } casos[] = {{11, "A1", "0", false}, {12, "A1", "1", false}, {13, "", "3", true}, {14, "B2", "3", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        elija(w, c.id);
        EXPECT_EQ(celda(w, "AJUS_STAND"), QString::fromLatin1(c.stand));
        EXPECT_EQ(celda(w, "AJUS_PASADA"), QString::fromLatin1(c.pasada));
        EXPECT_EQ(marcada(w, "AJUS_NOAJUSTAR"), c.ajustado);
        EXPECT_FALSE(marcada(w, "AJUS_ANULADO"));
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(BusquedaAjustesTest, EachChoiceSearchesItsColumnTheStandIncludedWithEveryValueBound)
{
    cuatro_ajustes();
    auto *w = abra<Tfbuscajuste>();
    ASSERT_NE(w, nullptr);
    const struct {
        const char *caso;
        int opcion;
        bool cualquiera;
        const char *texto;
        QStringList espera;
    } casos[] = {
        {"number anywhere", 0, true, "13", {"000013"}},
        {"date typed", 1, true, "01/12/2026", {"000011", "000012"}},
        {"concept anywhere", 2, true, "a1", {"000011", "000012"}},
        {"stand anywhere", 3, true, "2", {"000014"}},
        {"stand from it on", 3, false, "B", {"000014"}},
        {"stand A1 exactly from it on", 3, false, "A1", {"000011", "000012", "000014"}},
        {"a quote in the stand", 3, true, "A1' or '1'='1", {}},
        {"a statement in the stand", 3, true, "'; delete from AJUSTES; --", {}},
        {"a wildcard typed is a character", 3, true, "%", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        busque(w, c.opcion, c.cualquiera, QString::fromUtf8(c.texto));
        EXPECT_EQ(lista(w), c.espera);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES where AJUS_ID between 11 and 14")), 4);
}

TEST_F(BusquedaAjustesTest, F5ComparesTheTwoPassesOfTheRowsDayWarehouseAndStand)
{
    cuatro_ajustes();
    // Stand C3 has two equal passes; stand D4 only a first pass and an annulled second one.
    ajuste({21, "000021", QDate(2026, 12, 4), "01", "Primera C3", "C3", 0, "S", {{"100101", "4"}}});
    ajuste({22, "000022", QDate(2026, 12, 4), "01", "Segunda C3", "C3", 1, "S", {{"100101", "4"}}});
    ajuste({23, "000023", QDate(2026, 12, 5), "01", "Primera D4", "D4", 0, "S", {{"100101", "4"}}});
    ajuste({24, "000024", QDate(2026, 12, 5), "01", "Segunda D4", "D4", 1, "S", {{"100101", "3"}}});
    exec(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'S' where AJUS_ID = 24"));
    auto *w = abra<Tfbuscajuste>();
    ASSERT_NE(w, nullptr);
    const QString sinPasadas =
        QStringLiteral("No se encontraron las pasadas 1 y 2 para esta bodega zona/stand. Registre antes los dos ajustes.");
    const QString sinDiferencias = QStringLiteral("No hay diferencias entre las pasadas 1 y 2 de los ajustes.");
    const struct {
        qint64 id;
        Tfbuscajuste::Comparacion espera;
        QStringList mensajes;
    } casos[] = {{13, Tfbuscajuste::Comparacion::SinPasadas, {sinPasadas}},
                 {14, Tfbuscajuste::Comparacion::SinPasadas, {sinPasadas}},
                 {23, Tfbuscajuste::Comparacion::SinPasadas, {sinPasadas}},
                 {22, Tfbuscajuste::Comparacion::SinDiferencias, {sinDiferencias}},
                 {11, Tfbuscajuste::Comparacion::Impresa, {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        dialogs.clear();
        elija(w, c.id);
        if (c.espera == Tfbuscajuste::Comparacion::Impresa) {
            tecla(Qt::Key_F5);
        } else {
            EXPECT_EQ(w->compare(), c.espera);
            dialogs.clear();
            tecla(Qt::Key_F5);
        }
        EXPECT_EQ(infos(), c.mensajes);
    }
    // The passes that differ went to the print with their day, warehouse and stand.
    EXPECT_EQ(comparado.veces, 1);
    EXPECT_EQ(comparado.fecha, QDate(2026, 12, 1));
    EXPECT_EQ(comparado.bodega, QStringLiteral("01"));
    EXPECT_EQ(comparado.stand, QStringLiteral("A1"));
    EXPECT_TRUE(loc.errorLog().isEmpty()) << loc.errorLog().toStdString();
}

TEST_F(BusquedaAjustesTest, WhileTheReasonIsAskedF5ContinuesTheAnnulmentAndF6StartsNothing)
{
    cuatro_ajustes();
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    auto *w = abra<Tfbuscajuste>();
    ASSERT_NE(w, nullptr);
    elija(w, 11);
    tecla(Qt::Key_F3);
    ASSERT_TRUE(w->panel_razon_visible());
    tecla(Qt::Key_F6);
    EXPECT_EQ(visible("Tfconsolajuste"), nullptr);
    teclee(w->EdRazon, QStringLiteral("Contado dos veces"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{"Esta seguro de anular el ajuste 0000000011?"});
    // No comparison: the key was the annulment's.
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(comparado.veces, 0);
    EXPECT_EQ(de_ajuste("AJUS_ANULADO", 11), QStringLiteral("S"));
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_EQ(dm.razon_anulacion(14, 11), QStringLiteral("Contado dos veces. Anulado por:ADMIN"));
    // The panel gone, F5 compares again: the first pass of A1 is annulled now.
    elija(w, 12);
    tecla(Qt::Key_F5);
    EXPECT_EQ(infos(), QStringList{"No se encontraron las pasadas 1 y 2 para esta bodega zona/stand. Registre antes los dos ajustes."});
}

TEST_F(BusquedaAjustesTest, F6OpensTheConsolidationOnlyForAUserWhoMayRegisterAdjustments)
{
    cuatro_ajustes();
    usuario(QStringLiteral("BODEGUERO"), false, {41, 42});
    QPointer<Tfbuscajuste> w = abra<Tfbuscajuste>();
    ASSERT_FALSE(w.isNull());
    elija(w, 11);
    tecla(Qt::Key_F6);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    QTest::qWait(0);
    // The search stays open, and nothing was opened.
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(visible("Tfconsolajuste"), nullptr);
    w->close();

    dialogs.clear();
    usuario(QStringLiteral("BODEGUERO"), false, {40, 41});
    w = abra<Tfbuscajuste>();
    ASSERT_FALSE(w.isNull());
    w->BtConsolidar->click();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_NE(visible("Tfconsolajuste"), nullptr);
}

TEST_F(BusquedaAjustesTest, AnnullingACountNeverReachesTheStockCompany)
{
    cuatro_ajustes();
    // Immediate copies to a stock company that cannot be reached.
    replicacion(true);
    setConfigs({{"INVENTARIO", "ARTICULOS", "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS",
                 "INMEDIATA"},
                {"INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", "999"}});
    auto *w = abra<Tfbuscajuste>();
    ASSERT_NE(w, nullptr);
    elija(w, 14);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(de_ajuste("AJUS_ANULADO", 14), QStringLiteral("S"));
    // No connection tried, nothing queued for later.
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")), 0);
    EXPECT_EQ(movimientos(14), 0);
}

// --- the copy in the stock company ---------------------------------------------------------------

class AnulacionReplicaAjustes : public documentos_ajuste::AjustesReplicaTest {
protected:
    void anule(qint64 id)
    {
        auto *w = abra<Tfbuscajuste>();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->ubique(id));
        w->GrDocumentos->setFocus();
        dialogs.expectQuestion(ui::Answer::Yes);
        tecla(Qt::Key_F3);
        EXPECT_EQ(de_ajuste("AJUS_ANULADO", id), QStringLiteral("S"));
        w->close();
    }
};

// Annulling an adjustment in effect annuls its copy there; with the company out of reach, the
// annulment waits in the queue ("j") and the clerk is told; a count's annulment never goes there.
TEST_F(AnulacionReplicaAjustes, TheCopyOfAnAdjustmentInEffectIsAnnulledWithItOrWaitsInTheQueue)
{
    ajuste({230, "000230", QDate(2026, 12, 10), "01", "Confirmado", "", 3, "N", {{"100101", "5"}}});
    documentos::copie_documento(ajustes::definicion(), 230, documentos::AccionCopia::Replique);
    ASSERT_EQ(copias(), QStringList{"Ajuste No.0000000230|N|N"});
    anule(230);
    EXPECT_EQ(copias(), QStringList{"Ajuste No.0000000230|N|S"});
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    // Its stock back to what it was before it: no ledger row of it counts any more.
    EXPECT_EQ(movimientos(230), 0);

    // Out of reach: the message with the path tried, the annulment queued under the adjustment's id.
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '009' where BODE_COD = '01'"));
    ajuste({231, "000231", QDate(2026, 12, 11), "01", "Confirmado", "", 3, "N", {{"100101", "6"}}});
    dialogs.clear();
    anule(231);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base_lejana()});
    EXPECT_EQ(cola(), QStringList{"231|j|0000000231"});

    // A count: neither a connection tried (no message) nor a queue row.
    ajuste({232, "000232", QDate(2026, 12, 12), "01", "Conteo", "", 3, "S", {{"100101", "6"}}});
    dialogs.clear();
    anule(232);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(cola(), QStringList{"231|j|0000000231"});
    EXPECT_EQ(copias(), QStringList{"Ajuste No.0000000230|N|S"});
}

}  // namespace busqueda_ajustes
