// The consultation of adjustments (Tfedtajuste) as a clerk uses it: a count opens editable for a user
// who may register adjustments, an adjustment in effect read only; the box and the book stock columns
// need access 43; a count confirmed here with F2 takes effect, is posted once and is read again read
// only, so a further F2 only prints; "Replicar Inv." is offered only for an adjustment in effect.

#include "ajustes/documentos_ajuste.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "stock/edtajuste.h"

#include <QCheckBox>
#include <QDate>
#include <QModelIndex>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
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
    // --- typing in the grid -------------------------------------------------------------------------
    static QModelIndex celda(Tfedtajuste *w, int fila, const char *campo)
    {
        return w->DgDetalle->model()->index(fila, w->DgDetalle->columnOf(QString::fromLatin1(campo)));
    }
    // A new line after the last one: Down on the last line, as a clerk adds one.
    static void linea_nueva(Tfedtajuste *w)
    {
        w->DgDetalle->setFocus();
        w->DgDetalle->setCurrentIndex(celda(w, w->CDetalle->recordCount() - 1, "AJUS_CODBAR"));
        QTest::keyClick(w->DgDetalle, Qt::Key_Down);
    }
    // Typed into a cell of the current line, then Enter.
    static void en_celda(Tfedtajuste *w, const char *campo, const QString &texto)
    {
        w->DgDetalle->setFocus();
        w->DgDetalle->setCurrentIndex(celda(w, w->CDetalle->currentRow(), campo));
        teclas(texto);
        tecla(Qt::Key_Return);
    }
    // The ledger's quantity for an adjustment, per item and lot: "item|lot|quantity".
    QStringList libro_de(qint64 id)
    {
        return filas(QStringLiteral("select ARTI_COD, MVAR_LOTE, sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and "
                                    "MVAR_IDREF = ? and coalesce(MVAR_ANULADO, 'N') = 'N' group by ARTI_COD, MVAR_LOTE order by 1, 2"),
                     {id});
    }
    double saldo_lote(const char *articulo, const char *lote, const QDate &fecha)
    {
        return db::variantToText(value(QStringLiteral("select SALDO from SALDO_LOTE_FECHA(?, '01', ?, ?)"),
                                       {QString::fromLatin1(articulo), QString::fromLatin1(lote), fecha}))
            .toDouble();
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
        bool editable, caja, anterior;   // anterior: the book stock and difference columns shown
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
        for (const char *campo : {"AJUS_EXANT", "CANTAJUSTE"}) {
            SCOPED_TRACE(campo);
            EXPECT_EQ(w->DgDetalle->columnOf(QString::fromLatin1(campo)) >= 0, c.anterior);
        }
        // Written again and read back, the columns stay as the user's access lets them.
        if (c.editable) {
            tecla_en(w, Qt::Key_F2);
            for (const char *campo : {"AJUS_EXANT", "CANTAJUSTE"}) {
                SCOPED_TRACE(campo);
                EXPECT_EQ(w->DgDetalle->columnOf(QString::fromLatin1(campo)) >= 0, c.anterior);
            }
        }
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
    // The book stock at the count's day (a count moves nothing).
    const double libro = existencia_a("100101", "01", QDate(2026, 12, 10)).toDouble();
    ASSERT_NE(libro, 9.0);
    auto *w = consulte(204);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->editable());
    // The count edited and written again: still a count, nothing moved.
    ASSERT_TRUE(w->CDetalle->edit());
    ASSERT_TRUE(w->CDetalle->setValue(QStringLiteral("AJUS_EXNUE"), QStringLiteral("7")));
    ASSERT_TRUE(w->CDetalle->post());
    w->EdStand->setText(QStringLiteral("A2"));
    w->DgDetalle->setFocus();
    tecla_en(w, Qt::Key_F2);
    EXPECT_EQ(lineas(204), QStringList{"100101|7|"});
    EXPECT_EQ(de_ajuste("AJUS_STAND", 204), QStringLiteral("A2"));
    EXPECT_EQ(de_ajuste("AJUS_NOAJUSTAR", 204), QStringLiteral("S"));
    EXPECT_EQ(movimientos(204), 0);
    EXPECT_EQ(pendientes(204), 0);
    EXPECT_TRUE(w->editable());
    EXPECT_EQ(impresos, QStringList{"204"});

    // Edited again and confirmed: the edited count takes effect, posted once, read only after.
    ASSERT_TRUE(w->CDetalle->edit());
    ASSERT_TRUE(w->CDetalle->setValue(QStringLiteral("AJUS_EXNUE"), QStringLiteral("9")));
    ASSERT_TRUE(w->CDetalle->post());
    w->CkAjustar->setChecked(true);
    tecla_en(w, Qt::Key_F2);
    EXPECT_EQ(de_ajuste("AJUS_NOAJUSTAR", 204), QStringLiteral("N"));
    EXPECT_EQ(lineas(204), QStringList{"100101|9|"});
    EXPECT_EQ(existencia_a("100101", "01", QDate(2026, 12, 10)).toDouble(), 9.0);
    // The book stock the database read when the line took effect, stored and shown; the ledger row
    // is the difference from it.
    EXPECT_EQ(db::variantToText(value(QStringLiteral("select AJUS_EXANT from AJUSTES_DETALLE where AJUS_ID = 204"))).toDouble(), libro);
    EXPECT_EQ(db::toDecimalOrZero(w->CDetalle->value(QStringLiteral("AJUS_EXANT"))).toDouble(), libro);
    EXPECT_EQ(db::variantToText(value(QStringLiteral("select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and "
                                                     "MVAR_IDREF = 204 and coalesce(MVAR_ANULADO, 'N') = 'N'")))
                  .toDouble(),
              9.0 - libro);
    const int vales = comprobantes(204);
    EXPECT_EQ(vales, 1);
    EXPECT_EQ(pendientes(204), 0);
    EXPECT_FALSE(w->editable());
    EXPECT_EQ(w->BtImprimir->text(), QStringLiteral("F2: Imprime"));
    const int filas = movimientos(204);
    tecla_en(w, Qt::Key_F2);
    EXPECT_EQ(comprobantes(204), vales);
    EXPECT_EQ(movimientos(204), filas);
    // Each F2 printed it: written, confirmed, then the print alone.
    EXPECT_EQ(impresos, (QStringList{"204", "204", "204"}));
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

// F11 goes to the posting procedure whatever the flag holds: a count is answered with its error row
// and gets no voucher; an adjustment in effect without a voucher is posted; with one, the voucher opens.
TEST_F(ConsultaAjustesTest, F11PostsOnlyAnAdjustmentInEffectAndOpensItsVoucherOnce)
{
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", "2020");
    const QString editor = QStringLiteral("Tfedtmovimien");
    if (RegistroPantallas::instancia().existe(editor))
        GTEST_SKIP() << "the voucher editor is part of the program: it is opened as it is";
    QStringList abiertos;
    RegistroPantallas::instancia().registrar(editor, [&abiertos, this](QWidget *) -> QWidget * {
        abiertos << cnt.id_comprobante;
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("Tfedtmovimien"));
        return w;
    });
    struct Quitar {
        QString clase;
        ~Quitar() { RegistroPantallas::instancia().quitar(clase); }
    } quitar{editor};

    ajuste({210, "000210", QDate(2026, 12, 10), "01", "Conteo", "", 3, "S", {{"100101", "5"}}});
    ajuste({211, "000211", QDate(2026, 12, 11), "01", "Confirmado", "", 3, "N", {{"100101", "5"}}});
    ASSERT_EQ(movimientos(211), 1);
    ASSERT_EQ(comprobantes(211), 0);

    // A count: the procedure's error row, no voucher, nothing pending left by it.
    auto *w = consulte(210);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->BtContabilidad->isEnabled());
    tecla_en(w, Qt::Key_F11);
    const QString todo = dialogs.texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(todo.contains(QStringLiteral("Se presentaron los siguientes errores en la contabilización: "))) << todo.toStdString();
    EXPECT_TRUE(todo.contains(QStringLiteral("El ajuste no está confirmado."))) << todo.toStdString();
    EXPECT_EQ(comprobantes(210), 0);
    EXPECT_EQ(movimientos(210), 0);
    EXPECT_TRUE(abiertos.isEmpty());
    w->close();

    // In effect without a voucher: posted; F11 again opens that voucher and posts nothing more.
    dialogs.clear();
    w = consulte(211);
    ASSERT_NE(w, nullptr);
    tecla_en(w, Qt::Key_F11);
    EXPECT_EQ(comprobantes(211), 1);
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_FALSE(dialogs.texts().join(u' ').contains(QStringLiteral("Se presentaron"))) << dialogs.texts().join(" | ").toStdString();
    const QString vale = db::variantToText(
        value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 14 and ENCO_IDREF = 211")));
    tecla_en(w, Qt::Key_F11);
    EXPECT_EQ(abiertos, QStringList{vale});
    EXPECT_EQ(comprobantes(211), 1);
    if (QWidget *comprobante = visible("Tfedtmovimien"))
        comprobante->close();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// A line typed in the consultation of a count, through the grid's keys, with a lot item among them:
// the lot goes into AJUS_LOTE, the count is written again without effect, and confirming it moves
// the lot's stock to the count at the count's day.
TEST_F(ConsultaAjustesTest, LinesTypedInTheConsultationKeepTheirLotAndTakeEffectWithTheConfirmation)
{
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", "2020");
    const QDate dia(2026, 12, 10);
    ajuste({212, "000212", dia, "01", "Conteo", "", 3, "S", {{"100101", "5"}}});
    const double lote_antes = saldo_lote("200401", "L0401251", dia);
    ASSERT_NE(lote_antes, 7.0);
    auto *w = consulte(212);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->editable());

    // A plain item and a lot item, typed as a clerk types them.
    linea_nueva(w);
    en_celda(w, "AJUS_CODBAR", QStringLiteral("100102"));
    en_celda(w, "AJUS_EXNUE", QStringLiteral("4"));
    linea_nueva(w);
    en_celda(w, "AJUS_CODBAR", QStringLiteral("200401"));
    en_celda(w, "AJUS_LOTE", QStringLiteral("L0401251"));
    en_celda(w, "AJUS_EXNUE", QStringLiteral("7"));
    w->DgDetalle->commitEditor();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();

    tecla_en(w, Qt::Key_F2);
    EXPECT_EQ(lineas(212), (QStringList{"100101|5|", "100102|4|", "200401|7|L0401251"}));
    EXPECT_EQ(de_ajuste("AJUS_NOAJUSTAR", 212), QStringLiteral("S"));
    EXPECT_EQ(movimientos(212), 0);
    EXPECT_EQ(saldo_lote("200401", "L0401251", dia), lote_antes);

    // Confirmed: each line takes effect, the lot's stock is the count and its ledger row names the lot.
    w->CkAjustar->setChecked(true);
    tecla_en(w, Qt::Key_F2);
    EXPECT_EQ(de_ajuste("AJUS_NOAJUSTAR", 212), QStringLiteral("N"));
    EXPECT_EQ(saldo_lote("200401", "L0401251", dia), 7.0);
    EXPECT_EQ(db::variantToText(value(QStringLiteral("select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and "
                                                     "MVAR_IDREF = 212 and ARTI_COD = '200401' and MVAR_LOTE = 'L0401251' and "
                                                     "coalesce(MVAR_ANULADO, 'N') = 'N'")))
                  .toDouble(),
              7.0 - lote_antes)
        << libro_de(212).join(" | ").toStdString();
    EXPECT_EQ(comprobantes(212), 1);
    EXPECT_FALSE(w->editable());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// --- the copy in the stock company ---------------------------------------------------------------

class ConsultaReplicaAjustes : public documentos_ajuste::AjustesReplicaTest {
protected:
    void SetUp() override
    {
        AjustesReplicaTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 14 and ININ_ID <> (select min(ININ_ID) from "
                            "INTERFAZ_INVENTARIO where TIDO_COD = 14 and PREF_PRE = '0000')"));
    }
    Tfedtajuste *consulte(qint64 id)
    {
        inv.id_ajuste = QString::number(id);
        return abra<Tfedtajuste>();
    }
};

// Confirmed here with the copies immediate: copied once as the save copies; "Replicar Inv." finds it
// again and writes nothing, twice.
TEST_F(ConsultaReplicaAjustes, ACountConfirmedHereIsCopiedOnceAndReplicarFindsTheCopyAgain)
{
    ajuste({220, "000220", QDate(2026, 12, 10), "01", "Conteo", "", 3, "S", {{"100101", "5"}}});
    auto *w = consulte(220);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->editable());
    EXPECT_FALSE(w->BtReplicar->isVisible());
    w->CkAjustar->setChecked(true);
    w->DgDetalle->setFocus();
    tecla_en(w, Qt::Key_F2);
    ASSERT_EQ(de_ajuste("AJUS_NOAJUSTAR", 220), QStringLiteral("N"));
    EXPECT_EQ(copias(), QStringList{"Ajuste No.0000000220|N|N"});
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    ASSERT_TRUE(w->BtReplicar->isVisible());
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        QTest::mouseClick(w->BtReplicar, Qt::LeftButton);
        EXPECT_EQ(copias(), QStringList{"Ajuste No.0000000220|N|N"});
        EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    }
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// The stock company out of reach when it is confirmed: the copy waits in the queue ("J") and the clerk
// is told; "Replicar Inv." once the company is back writes it once and removes the waiting row.
TEST_F(ConsultaReplicaAjustes, ACopyThatCouldNotBeMadeIsMadeByReplicarAndLeavesTheQueue)
{
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '009' where BODE_COD = '01'"));
    ajuste({221, "000221", QDate(2026, 12, 10), "01", "Conteo", "", 3, "S", {{"100101", "5"}}});
    auto *w = consulte(221);
    ASSERT_NE(w, nullptr);
    w->CkAjustar->setChecked(true);
    w->DgDetalle->setFocus();
    tecla_en(w, Qt::Key_F2);
    ASSERT_EQ(de_ajuste("AJUS_NOAJUSTAR", 221), QStringLiteral("N"));
    EXPECT_TRUE(infos().contains(QStringLiteral("No se pudo entablar la conexión con ") + base_lejana())) << infos().join(" | ").toStdString();
    EXPECT_EQ(cola(), QStringList{"221|J|0000000221"});
    EXPECT_TRUE(copias().isEmpty());

    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '002' where BODE_COD = '01'"));
    dialogs.clear();
    QTest::mouseClick(w->BtReplicar, Qt::LeftButton);
    EXPECT_EQ(copias(), QStringList{"Ajuste No.0000000221|N|N"});
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    QTest::mouseClick(w->BtReplicar, Qt::LeftButton);
    EXPECT_EQ(copias(), QStringList{"Ajuste No.0000000221|N|N"});
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
}

}  // namespace consulta_ajustes
