// The sample deliveries driven as a warehouse keeper does: the delivery to a seller typed and saved
// (the unfinished one found at opening, numbers, the line rules, the save that moves stock, posts and
// prints), the customer side bounded by what the seller holds, the search by the seller's code with the
// annulment and deletion, and the balances (the consultation of a delivery that is not there is the family
// contract's).

#include "entradas/entrada_fixture.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/panelflotante.h"
#include "sales/dmfact.h"
#include "sales/pantallas_ventas.h"
#include "sales/samples/entregamcli.h"
#include "sales/samples/entregamues.h"
#include "shell/pantallas.h"
#include "support/textopdf.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

class MuestrasTest : public entrada_fixture::DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_ventas();
        setConfigs({{"FACTURACION", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI"},
                    {"FACTURACION", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", "PROHIBIR"},
                    {"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"}});
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        prefijo_ = value(QStringLiteral("select first 1 PREF_PRE from PREFIJOS where TIDO_COD = 48 and PREF_ACTIVO = 'S' order by PREF_PRE"))
                       .toString()
                       .trimmed();
        ASSERT_FALSE(prefijo_.isEmpty());
        // The save's print is looked at in its own case.
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprentregam"));
    }

    Tfentregamues *nueva() { return abra_pantalla<Tfentregamues>(); }
    // A screen that is not a document's, shown as the active window.
    template <typename T>
    T *muestre()
    {
        auto *w = ui::ScreenBase::create<T>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1000, 560);
        w->show();
        activate(w);
        QApplication::processEvents();
        return w;
    }

    // A delivery stored by the owner to seller 1 from warehouse 01: one line of `articulo` (`cantidad`
    // units, lot `lote`): its id.
    int entrega(const QString &numero, const QString &articulo, int cantidad, const QString &lote = {}, double factor = 1)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_ENTREGA")).toInt();
        exec(QStringLiteral("insert into ENTREGA_MUESTRAS (ENMU_ID, PREF_PRE, ENMU_NUMERO, ENMU_FECHA, VEND_COD, BODE_COD, "
                            "ENMU_ANULADO, ENMU_TRANSMIT, NUMOK, ENMU_USUARIO) values (?, ?, ?, ?, 1, '01', 'N', 'N', 'N', 'ADMIN')"),
             {id, prefijo_, numero, QDate(2026, 12, 12)});
        exec(QStringLiteral("insert into ENTREGA_MUESTRAS_DETALLE (ENMU_ID, ENMD_ITEM, ENMD_CODBAR, ARTI_COD, ENMD_DESC, BODE_COD, "
                            "ENMD_CANT, ENMD_UNIDAD, ENMD_FACTOR, ENMD_LOTE, LOTE_VENCE, ENMD_ANULADO, ENMD_TRANSMIT) "
                            "select ?, 1, ARTI_COD, ARTI_COD, ARTI_DES, '01', ?, ARTI_UNIDAD, ?, ?, "
                            "(select LOTE_VENCE from LOTES where ARTI_COD = ARTICULO.ARTI_COD and LOTE_NRO = ?), 'N', 'N' "
                            "from ARTICULO where ARTI_COD = ?"),
             {id, cantidad, factor, lote.isEmpty() ? QVariant() : QVariant(lote), lote, articulo});
        return id;
    }

    QString prefijo_;
    Tfdmfact fact;
};

// An unfinished delivery (id 0) is offered at opening; "Eliminarla" deletes its lines, then it, and an
// empty delivery starts.
TEST_F(MuestrasTest, TheUnfinishedDeliveryIsOfferedAndDeletedWithItsLines)
{
    exec(QStringLiteral("insert into ENTREGA_MUESTRAS (ENMU_ID, PREF_PRE, ENMU_NUMERO, ENMU_FECHA, VEND_COD, BODE_COD, ENMU_ANULADO, "
                        "ENMU_TRANSMIT, NUMOK, ENMU_USUARIO) values (0, ?, '000999', '2026-12-12', 1, '01', 'N', 'N', 'N', 'ADMIN')"),
         {prefijo_});
    exec(QStringLiteral("insert into ENTREGA_MUESTRAS_DETALLE (ENMU_ID, ENMD_ITEM, ENMD_CODBAR, ARTI_COD, BODE_COD, ENMD_CANT, "
                        "ENMD_UNIDAD, ENMD_FACTOR, ENMD_ANULADO, ENMD_TRANSMIT) values (0, 1, '100101', '100101', '01', 1, 'UND', 1, 'N', 'N')"));
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    QPointer<Tfentregamues> w = nueva();
    ASSERT_TRUE(w);
    EXPECT_TRUE(preguntas().contains(
        QStringLiteral("Se encontró una entrega previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?")));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTREGA_MUESTRAS_DETALLE where ENMU_ID = 0")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTREGA_MUESTRAS where ENMU_ID = 0")), 0);
    EXPECT_TRUE(w->CDetalle->isEmpty());
}

// A number typed on a prefix numbered by hand: five digits or fewer are padded; the number the prefix
// offers, meanwhile taken by other deliveries, moves on to the first free one without a question.
TEST_F(MuestrasTest, ATypedNumberIsPaddedAndTheOfferedOneTakenMeanwhileMovesToTheFirstFree)
{
    exec(QStringLiteral("update PREFIJOS set PREF_AUTO = 'N' where TIDO_COD = 48 and PREF_PRE = ?"), {prefijo_});
    const QString actual =
        value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 48 and PREF_PRE = ?"), {prefijo_}).toString().trimmed();
    const int n = actual.toInt();
    QPointer<Tfentregamues> w = nueva();
    ASSERT_TRUE(w);
    ASSERT_FALSE(w->EdNumero->isReadOnly());
    // Two deliveries of other users take the offered number and the one after it.
    entrega(actual, QStringLiteral("100101"), 1);
    entrega(QString::number(n + 1).rightJustified(6, u'0'), QStringLiteral("100101"), 1);
    struct Caso {
        const char *caso;
        QString digitado, queda;
    } casos[] = {
        {"two digits", QStringLiteral("12"), QStringLiteral("000012")},
        {"the offered number, taken meanwhile", actual, QString::number(n + 2).rightJustified(6, u'0')},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        digite(w->EdNumero, c.digitado);
        EXPECT_EQ(w->EdNumero->text(), c.queda);
        EXPECT_TRUE(preguntas().isEmpty()) << preguntas().join(u'|').toStdString();
    }
}

// The line rules: no quantity, a lot item without its lot, a lot item in a warehouse that keeps no
// lots (lot "1", never expiring); F2 without lines writes nothing.
TEST_F(MuestrasTest, TheLineRulesRefuseWhatCannotLeaveAndF2WithoutLinesWritesNothing)
{
    QPointer<Tfentregamues> w = nueva();
    ASSERT_TRUE(w);
    const int antes = cuenta(QStringLiteral("select count(*) from ENTREGA_MUESTRAS"));
    tecla(w, Qt::Key_F2);
    EXPECT_TRUE(infos().contains(QStringLiteral("Debe incluir al menos un item en la entrega.")));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTREGA_MUESTRAS")), antes);

    dialogs.clear();
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("0"));
    EXPECT_FALSE(poste_linea(w));
    EXPECT_TRUE(infos().contains(QStringLiteral("No puede dejar la cantidad en cero.")));
    w->CDetalle->cancel();

    // A lot item in a warehouse that keeps no lots (the header's, where the item is in stock).
    exec(QStringLiteral("update BODEGA set BODE_LOTES = 'N' where BODE_COD = '01'"));
    dialogs.clear();
    linea_nueva(w);
    en_celda(w, QStringLiteral("ENMD_CODBAR"), QStringLiteral("200401"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("BODE_COD")).trimmed(), QStringLiteral("01"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ENMD_LOTE")).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(w->CDetalle->value(QStringLiteral("LOTE_VENCE")).toDate(), QDate(9999, 12, 31));
    w->CDetalle->cancel();

    // A lot item in a warehouse that keeps lots: a lot of the warehouse is proposed with its expiry.
    exec(QStringLiteral("update BODEGA set BODE_LOTES = 'S' where BODE_COD = '01'"));
    dialogs.clear();
    digite_linea(w, QStringLiteral("200401"), QStringLiteral("1"));
    EXPECT_FALSE(w->CDetalle->text(QStringLiteral("ENMD_LOTE")).trimmed().isEmpty());
    EXPECT_FALSE(w->CDetalle->isNull(QStringLiteral("LOTE_VENCE")));
    w->CDetalle->cancel();

    // A lot item without its lot.
    dialogs.clear();
    linea_nueva(w);
    en_celda(w, QStringLiteral("ENMD_CODBAR"), QStringLiteral("200401"));
    w->CDetalle->setValue(QStringLiteral("ENMD_LOTE"), QVariant());
    w->CDetalle->setValue(QStringLiteral("ENMD_CANT"), 1);
    EXPECT_FALSE(poste_linea(w));
    EXPECT_TRUE(infos().contains(QStringLiteral("Debe indicar un número de lote para el artículo."))) << infos().join(u'|').toStdString();
    w->CDetalle->cancel();
}

// A good delivery: header and lines stored, the stock gone from the warehouse at its average cost, one
// balanced voucher, the print, and the next number of the same prefix proposed.
TEST_F(MuestrasTest, TheSaveMovesTheStockPostsPrintsAndProposesTheNextNumber)
{
    QString impreso;
    entrada_fixture::Registro impresion(QStringLiteral("Tfimprentregam"), [&] { impreso = fact.id_entrega_muestras; });
    entrada_fixture::CierreVentanas cierre(QStringLiteral("Tfimprentregam"));
    QPointer<Tfentregamues> w = nueva();
    ASSERT_TRUE(w);
    const QString numero = w->EdNumero->text();
    const db::Decimal stock_antes = db::toDecimalOrZero(
        value(QStringLiteral("select coalesce(sum(SABO_CANT), 0) from SALDOS_BODEGA where ARTI_COD = '100101' and BODE_COD = '01'")));
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("3"));
    ASSERT_TRUE(poste_linea(w));
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    const int id = value(QStringLiteral("select max(ENMU_ID) from ENTREGA_MUESTRAS")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(value(QStringLiteral("select ENMU_NUMERO from ENTREGA_MUESTRAS where ENMU_ID = ?"), {id}).toString(), numero);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTREGA_MUESTRAS_DETALLE where ENMU_ID = ?"), {id}), 1);
    const db::Decimal stock_despues = db::toDecimalOrZero(
        value(QStringLiteral("select coalesce(sum(SABO_CANT), 0) from SALDOS_BODEGA where ARTI_COD = '100101' and BODE_COD = '01'")));
    EXPECT_EQ(stock_antes - stock_despues, db::Decimal(3));
    comprobante_cuadrado(48, id);
    EXPECT_EQ(impreso, QString::number(id));
    EXPECT_EQ(w->EdNumero->text().toInt(), numero.toInt() + 1);
    EXPECT_EQ(w->CbPrefijo->currentText().trimmed(), prefijo_);
}

// The customer side: bounded by what the seller holds (5 of the lot), consecutive line numbers, a
// customer required.
TEST_F(MuestrasTest, TheCustomerSideIsBoundedByTheSellersBalanceAndNumberedInTurn)
{
    const QString lote = value(QStringLiteral("select first 1 LOTE_NRO from LOTES where ARTI_COD = '200401' order by LOTE_NRO")).toString().trimmed();
    const int id = entrega(QStringLiteral("000777"), QStringLiteral("200401"), 5, lote);
    auto abra = [&]() -> Tfentregamcli * {
        fact.id_entrega_muestras = QString::number(id);
        dm.articulo_buscado = QStringLiteral("200401");
        art.lote_consulta = lote;
        return muestre<Tfentregamcli>();
    };
    QPointer<Tfentregamcli> c = abra();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->EdLote->text(), lote);
    // By keys: Enter from the date goes to the customer.
    c->DeFecha->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_TRUE(c->EdCliente->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    dialogs.clear();
    c->EdCantidad->setText(QStringLiteral("7"));
    emit c->EdCantidad->editingFinished();
    EXPECT_TRUE(infos().contains(QStringLiteral("El saldo de la muestras es insuficente. Saldo: ") + db::formatDisplay(db::Decimal(5))))
        << infos().join(u'|').toStdString();
    EXPECT_EQ(db::toDecimalOrZero(c->EdCantidad->text().remove(u',')), db::Decimal(5));
    // No customer.
    dialogs.clear();
    EXPECT_FALSE(c->grabe());
    EXPECT_TRUE(infos().contains(QStringLiteral("Debe indicar el cliente en la entrega.")));
    c->EdCliente->setText(QStringLiteral("901500100"));
    emit c->EdCliente->editingFinished();
    c->EdCantidad->setText(QStringLiteral("2"));
    emit c->EdCantidad->editingFinished();
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    EXPECT_TRUE(c->grabe());
    c = abra();
    ASSERT_TRUE(c);
    c->EdCliente->setText(QStringLiteral("901500100"));
    emit c->EdCliente->editingFinished();
    c->EdCantidad->setText(QStringLiteral("3"));
    emit c->EdCantidad->editingFinished();
    EXPECT_TRUE(c->grabe());
    const QList<db::Row> lineas =
        admin.select(QStringLiteral("select ENMC_ITEM, ENMC_CANT from ENTREGA_MUESTRAS_CLIENTES where ENMU_ID = ? order by ENMC_ITEM"), {id});
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[0].value(0).toInt() + 1, lineas[1].value(0).toInt());
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select first 1 * from SALDO_MUESTRAS(?, '200401', ?)"), {id, lote})), db::Decimal(0));
}

// The search by the seller's code (not the name); an administrator's F3 annuls, a second deletes;
// the balances panel; a user without the annulment right loses the search at F3.
TEST_F(MuestrasTest, TheSearchFindsBySellerCodeAnnulsThenDeletesAndShowsTheBalances)
{
    const int a = entrega(QStringLiteral("000801"), QStringLiteral("100101"), 2);
    exec(QStringLiteral("update ENTREGA_MUESTRAS set VEND_COD = 3 where ENMU_ID = ?"), {a});
    QPointer<Tfbuscentregam> b = muestre<Tfbuscentregam>();
    ASSERT_TRUE(b);
    b->EdBuscar->setText(QStringLiteral("3"));
    b->busque();
    bool visto = false;
    for (int r = 0; r < b->CBusccomp->recordCount(); ++r) {
        const QVariantList fila = b->CBusccomp->rowValues(r);
        EXPECT_EQ(b->CBusccomp->rowValue(r, b->CBusccomp->fieldIndex(QStringLiteral("VEND_COD"))).toInt(), 3);
        visto = visto || fila.value(b->CBusccomp->fieldIndex(QStringLiteral("ENMU_ID"))).toInt() == a;
    }
    EXPECT_TRUE(visto);
    ASSERT_TRUE(b->ubique(a));
    b->muestre_saldos();
    ASSERT_TRUE(b->PnSaldos->isVisible());
    ASSERT_EQ(b->CSaldos->recordCount(), 1);
    EXPECT_EQ(db::toDecimalOrZero(b->CSaldos->value(QStringLiteral("SALDO"))), db::Decimal(2));
    // A customer line saved meanwhile (the customer side): the balances shown follow when the search is
    // active again.
    exec(QStringLiteral("insert into ENTREGA_MUESTRAS_CLIENTES (ENMU_ID, ENMC_ITEM, ENMC_NIT, ENMC_FECHA, ARTI_COD, BODE_COD, ENMC_CANT, "
                        "ENMC_UNIDAD, ENMC_FACTOR) values (?, 0, '901500100', '2026-12-12', '100101', '01', 1, 'UND', 1)"),
         {a});
    auto *otra = new QWidget;
    otra->show();
    activate(otra);
    activate(b);
    QApplication::processEvents();
    delete otra;
    EXPECT_EQ(db::toDecimalOrZero(b->CSaldos->value(QStringLiteral("SALDO"))), db::Decimal(1));
    b->GrSaldos->setFocus();
    // By keys: Tab from the balances reaches "Ent.Cliente".
    ASSERT_TRUE(b->GrSaldos->hasFocus());
    QTest::keyClick(b->GrSaldos, Qt::Key_Tab);
    EXPECT_TRUE(b->BtEntCliente->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    b->leave();
    EXPECT_FALSE(b->PnSaldos->isVisible());
    EXPECT_TRUE(b->isVisible());
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    b->anule();
    EXPECT_EQ(value(QStringLiteral("select ENMU_ANULADO from ENTREGA_MUESTRAS where ENMU_ID = ?"), {a}).toString(), QStringLiteral("S"));
    ASSERT_TRUE(b->ubique(a));
    b->anule();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTREGA_MUESTRAS where ENMU_ID = ?"), {a}), 0);
}

// A user without the annulment right (FACTURACION 52) loses the search at F3, and nothing is annulled.
TEST_F(MuestrasTest, F3WithoutTheAnnulmentRightClosesTheSearchAndAnnulsNothing)
{
    const int a = entrega(QStringLiteral("000802"), QStringLiteral("100101"), 1);
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN' and ACUS_MODULO = 'FACTURACION' and ACUS_OPCION = 52"));
    dm.usuario_administrador = false;
    QPointer<Tfbuscentregam> b = muestre<Tfbuscentregam>();
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->ubique(a));
    b->GrDocumentos->setFocus();
    dialogs.clear();
    tecla(Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_TRUE(infos().contains(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")))
        << infos().join(u'|').toStdString();
    EXPECT_TRUE(b.isNull() || !b->isVisible());
    EXPECT_EQ(value(QStringLiteral("select ENMU_ANULADO from ENTREGA_MUESTRAS where ENMU_ID = ?"), {a}).toString(), QStringLiteral("N"));
    dm.usuario_administrador = true;
}

// The print read back from its PDF: the delivery's lines on the layout of its prefix; without that layout
// F2 finds none and says so, while F10 prints on the general one ("0000").
TEST_F(MuestrasTest, ThePrintReadsBackFromItsPdfAndF10TakesTheGeneralLayout)
{
    setConfigs({{"INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"},
                {"FACTURACION", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"}});
    const int id = value(QStringLiteral("select min(ENMU_ID) from ENTREGA_MUESTRAS where ENMU_ID > 0")).toInt();
    ASSERT_GT(id, 0);
    const QString numero = value(QStringLiteral("select ENMU_NUMERO from ENTREGA_MUESTRAS where ENMU_ID = ?"), {id}).toString().trimmed();
    const QString articulo =
        value(QStringLiteral("select first 1 ARTI_COD from ENTREGA_MUESTRAS_DETALLE where ENMU_ID = ? order by ENMD_ITEM"), {id}).toString().trimmed();
    auto imprima = [&](Qt::Key tecla) -> QString {
        fact.id_entrega_muestras = QString::number(id);
        QPointer<Tfimprentregam> w = ui::DialogBase::create<Tfimprentregam>();
        if (!w)
            return QStringLiteral("no screen");
        w->impresor->salida_pdf = true;
        for (const QString &f : QDir(loc.installFolder()).entryList({QStringLiteral("*.PDF"), QStringLiteral("*.pdf")}))
            QFile::remove(QDir(loc.installFolder()).filePath(f));
        w->show();
        activate(w);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(w), tecla);
        QApplication::processEvents();
        const QString pdf = w ? w->impresor->archivo_salida() : QString();
        delete w.data();
        return pdf.isEmpty() ? QString() : textoPdf(pdf);
    };
    const QString texto = imprima(Qt::Key_F2);
    EXPECT_TRUE(texto.contains(numero)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(articulo)) << texto.toStdString();

    exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 48 and PREF_PRE = 'EM'"));
    dialogs.clear();
    EXPECT_TRUE(imprima(Qt::Key_F2).isEmpty());
    EXPECT_TRUE(infos().contains(QStringLiteral("No se encontró el formato de impresión.")) ||
                errors().contains(QStringLiteral("No se encontró el formato de impresión.")))
        << dialogs.texts().join(u'|').toStdString();
    const QString general = imprima(Qt::Key_F10);
    EXPECT_TRUE(general.contains(numero)) << general.toStdString();
}

// The consultation of a stored delivery prints it with F2 and then closes.
TEST_F(MuestrasTest, TheConsultationPrintsWithF2AndCloses)
{
    QString impreso;
    entrada_fixture::Registro impresion(QStringLiteral("Tfimprentregam"), [&] { impreso = fact.id_entrega_muestras; });
    entrada_fixture::CierreVentanas cierre(QStringLiteral("Tfimprentregam"));
    const int id = value(QStringLiteral("select min(ENMU_ID) from ENTREGA_MUESTRAS where ENMU_ID > 0")).toInt();
    fact.id_entrega_muestras = QString::number(id);
    QPointer<Tfconsentregam> w = abra_pantalla<Tfconsentregam>();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->editable());
    EXPECT_EQ(w->id_documento(), id);
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    cierre.detenga();
    EXPECT_EQ(impreso, QString::number(id));
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

}  // namespace
