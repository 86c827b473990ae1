// The boxes over the voucher editor's grids and what each book says of a line's extras: the
// receivable document of an account of type "C" (number, types, due date) stored with the line and
// printed; the item box of an inventory or asset account, whose code opens the item search or the
// fixed assets on a double click; a category or an item code that does not exist, as each book
// tells it; the filter row of each book ("Filtro"); and the voucher print's message when the general
// layout is missing too.

#include "fixture.h"

#include "platform/ui/datebox.h"
#include "platform/ui/ordenrejilla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>

namespace cajas_comprobante {

using comprobantes_fixture::ComprobantesTest;

class CajasTest : public ComprobantesTest {
protected:
    void SetUp() override
    {
        ComprobantesTest::SetUp();
        if (HasFatalFailure())
            return;
        // A receivable account and a receivable document type to create or apply documents with.
        exec(QStringLiteral("update CUENTAS set CUEN_TIPO = 'C', CUEN_TERCERO = 'N' where CUEN_COD = '130505'"));
        exec(QStringLiteral("update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, "
                            "TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (990, 'FACTVTA', 'Factura de venta', 'CARTERA', "
                            "'N', 'S', 'N', 'N', 'N') matching (TIDO_COD)"));
        manual_cuadrado();
    }
};

TEST_F(CajasTest, TheReceivableDocumentOfALineIsStoredWithItsDueDateAndPrinted)
{
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    QPointer<Tfedtmovimien> editor = w;
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("130505"));   // leaves the account column
    ASSERT_TRUE(w->GbCartera->isVisible());
    EXPECT_EQ(w->GbCartera->title(), QStringLiteral("Documento cartera "));
    EXPECT_TRUE(w->CbDocTipo->hasFocus()) << "the focus goes to the type of the new document";
    EXPECT_EQ(w->EdDocVence->date(), QDate(2026, 12, 10)) << "a line without due date starts on the voucher's date";
    // The types offered are the receivable and payable ones.
    EXPECT_EQ(w->CbDocTipo->findText(QStringLiteral("Factura de venta")) >= 0, true);
    EXPECT_EQ(w->CbDocTipo->findText(QStringLiteral("Entrada de inventario")), -1);

    QTest::keyClick(w->CbDocTipo, Qt::Key_End);   // the last type: the sales invoice
    w->EdDocNumero->setFocus();
    QTest::keyClicks(w->EdDocNumero, QStringLiteral("FV-77"));
    QTest::keyClick(w->EdDocNumero, Qt::Key_Return);
    // Passing through the due date without choosing one writes none.
    w->EdDocVence->setFocus();
    w->EdDocAplica->setFocus();
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("DOCO_VENCE")).isEmpty());
    w->EdDocVence->setFocus();
    QTest::keyClicks(w->EdDocVence, QStringLiteral("2027/01/15"));
    QTest::keyClick(w->EdDocVence, Qt::Key_Return);
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("DOCO_VENCE")), QStringLiteral("20270115"));
    EXPECT_EQ(w->CDetalle->value(QStringLiteral("CODE_TIPONUE")).toInt(), 990);
    w->findChild<QPushButton *>(QStringLiteral("BtContinuarCartera"))->click();
    EXPECT_FALSE(w->GbCartera->isVisible());
    escriba(w, QStringLiteral("CODE_DEBITO"), QStringLiteral("30"));
    ASSERT_TRUE(w->CDetalle->post()) << dialogs.texts().join(" | ").toStdString();
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
    EXPECT_FALSE(w->GbCartera->isVisible()) << "another type of account hides the box";
    tecla_en(w, Qt::Key_F5);
    EXPECT_EQ(monto(w->CDetalle, "CODE_CREDITO"), dec("30"));

    cuando_aparezca_modal<Tfimprcomproba>([](Tfimprcomproba *p) { QTest::keyClick(p, Qt::Key_Escape); });
    tecla_en(w, Qt::Key_F2);
    QTest::qWaitFor([&] { return !editor; });
    ASSERT_TRUE(editor.isNull()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(filas(QStringLiteral("select CNDE_DOCNUMERO, CODE_TIPONUE, DOCO_VENCE from COMPROBANTE_DETALLE "
                                   "where ENCO_CONSEC = 7001 and CUEN_COD = '130505'")),
              QStringList{QStringLiteral("FV-77|990|20270115")});
    // The print rows carry the document and its due date ("DOCUMENTO ITEM", "DOCUMENTO VENCE").
    EXPECT_EQ(filas(QStringLiteral("select NUMDOC, TIPODOC, VENCE from IMPR_COMPROBANTE(7001) where CUENTA = '130505'")),
              QStringList{QStringLiteral("FV-77|FACTVTA|20270115")});

    // Opened again, the box shows what the line holds.
    w = abra(7001);
    ASSERT_NE(w, nullptr);
    w->CDetalle->first();
    while (w->CDetalle->text(QStringLiteral("CUEN_COD")) != QLatin1String("130505") && w->CDetalle->next()) {
    }
    ASSERT_EQ(w->CDetalle->text(QStringLiteral("CUEN_COD")), QStringLiteral("130505"));
    const int fila = w->CDetalle->currentRow();
    w->GrLocal->setFocus();
    w->GrLocal->setCurrentIndex(w->CDetalle->index(fila, w->CDetalle->columnOfField(QStringLiteral("CUEN_COD"))));
    w->GrLocal->setCurrentIndex(w->CDetalle->index(fila, w->CDetalle->columnOfField(QStringLiteral("TERC_NIT"))));
    ASSERT_TRUE(w->GbCartera->isVisible());
    EXPECT_EQ(w->EdDocNumero->text(), QStringLiteral("FV-77"));
    EXPECT_EQ(w->CbDocTipo->currentText(), QStringLiteral("Factura de venta"));
    EXPECT_EQ(w->EdDocVence->date(), QDate(2027, 1, 15));
}

TEST_F(CajasTest, ADoubleClickOnTheItemCodeOpensTheSearchOfTheAccountsKind)
{
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    const struct {
        int libro;
        const char *cuenta, *titulo, *pantalla;
    } casos[] = {
        {0, "143505", "Artículo del inventario ", "Tfarticulos"},
        {1, "143505", "Artículo del inventario ", "Tfarticulos"},
        {0, "152405", "Activo fijo", "Tfactivos"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.libro) + " " + c.cuenta);
        dialogs.clear();
        w->PcLibros->setCurrentIndex(c.libro);
        nueva_linea(w);
        escriba(w, QStringLiteral("CUEN_COD"), QString::fromLatin1(c.cuenta));
        ASSERT_TRUE(w->GbArticulo->isVisible());
        EXPECT_EQ(w->GbArticulo->title(), QString::fromUtf8(c.titulo));
        QTest::mouseDClick(w->EdArticulo, Qt::LeftButton);
        QWidget *abierta = visible(c.pantalla ? c.pantalla : "Tfarticulos");
        if (c.pantalla) {
            ASSERT_NE(abierta, nullptr);
            abierta->close();
            QApplication::processEvents();
            QApplication::setActiveWindow(w);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }));
        } else {
            EXPECT_EQ(abierta, nullptr);
        }
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        w->lineas()->cancel();
        w->GbArticulo->hide();
    }
}

TEST_F(CajasTest, TheAssetBoxTakesTheAssetChosenInTheRegister)
{
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("152405"));
    ASSERT_TRUE(w->GbArticulo->isVisible());
    ASSERT_EQ(w->GbArticulo->title(), QStringLiteral("Activo fijo"));
    // The "..." button and a double click on the code open the register; Enter on a row chooses it.
    const struct {
        bool doble_clic;
        int filas_abajo;
        const char *codigo, *descripcion;
    } casos[] = {{true, 2, "MAQ-001", "EMPACADORA DE GRANOS AUTOMATICA"}, {false, 3, "MUE-001", "ESCRITORIO GERENCIA EN L"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        if (c.doble_clic)
            QTest::mouseDClick(w->EdArticulo, Qt::LeftButton);
        else
            w->findChild<QPushButton *>(QStringLiteral("BtBuscaArticulo"))->click();
        QPointer<QWidget> registro = visible("Tfactivos");
        ASSERT_TRUE(registro);
        QApplication::setActiveWindow(registro);
        ASSERT_TRUE(QTest::qWaitFor([&] { return registro->isActiveWindow(); }));
        auto *lista = registro->findChild<QAbstractItemView *>(QStringLiteral("DgActivos"));
        ASSERT_NE(lista, nullptr);
        lista->setFocus();
        for (int i = 0; i < c.filas_abajo; ++i)
            QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !registro || !registro->isVisible(); }));
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }));
        QApplication::processEvents();
        EXPECT_EQ(w->EdArticulo->text(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")), QString::fromLatin1(c.codigo));
        EXPECT_EQ(w->EdDescArticulo->text(), QString::fromLatin1(c.descripcion));
        EXPECT_TRUE(cnt.activo_seleccionado.isEmpty());
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(CajasTest, AnUnknownCategoryOrItemIsToldAsEachBookTellsIt)
{
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    // The category: each book has its own message, and the code is cleared; a known one stays.
    const struct {
        int libro;
        const char *mensaje;
    } categorias[] = {{0, "El concepto indicado no existe."}, {1, "La categoria indicada no existe."}};
    for (const auto &c : categorias) {
        SCOPED_TRACE(c.libro);
        dialogs.clear();
        w->PcLibros->setCurrentIndex(c.libro);
        nueva_linea(w);
        escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("110505"));
        escriba(w, QStringLiteral("CONC_COD"), QStringLiteral("ZZZ"));
        EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(w->lineas()->text(QStringLiteral("CONC_COD")).isEmpty());
        dialogs.clear();
        escriba(w, QStringLiteral("CONC_COD"), QStringLiteral("NOMI"));
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        EXPECT_EQ(w->lineas()->text(QStringLiteral("CONC_COD")), QStringLiteral("NOMI"));
        w->lineas()->cancel();
    }

    // The item code of a NIIF line: an unknown one stays without a message and an emptied one shows
    // no description; the local book refuses an unknown one.
    const struct {
        int libro;
        const char *codigo;
        bool mensaje;
        const char *queda;
    } articulos[] = {
        {1, "100101", false, "100101"},
        {1, "NOEXISTE", false, "NOEXISTE"},
        {1, "", false, ""},
        {0, "NOEXISTE", true, ""},
    };
    w->PcLibros->setCurrentIndex(1);
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("143505"));
    for (const auto &c : articulos) {
        SCOPED_TRACE(std::to_string(c.libro) + " '" + c.codigo + "'");
        if (w->PcLibros->currentIndex() != c.libro) {
            w->CDetniif->cancel();
            w->PcLibros->setCurrentIndex(c.libro);
            nueva_linea(w);
            escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("143505"));
        }
        ASSERT_TRUE(w->GbArticulo->isVisible());
        dialogs.clear();
        w->EdArticulo->setFocus();
        w->EdArticulo->selectAll();
        if (*c.codigo)
            QTest::keyClicks(w->EdArticulo, QString::fromLatin1(c.codigo));
        else
            QTest::keyClick(w->EdArticulo, Qt::Key_Delete);
        QTest::keyClick(w->EdArticulo, Qt::Key_Return);
        EXPECT_EQ(infos(), c.mensaje ? QStringList{QStringLiteral("Artículo/Activo no encontrado.")} : QStringList{});
        EXPECT_EQ(w->lineas()->text(QStringLiteral("ARTI_COD")), QString::fromLatin1(c.queda));
        EXPECT_EQ(w->EdDescArticulo->text().isEmpty(), QString::fromLatin1(c.codigo) != QLatin1String("100101"))
            << w->EdDescArticulo->text().toStdString();
    }
    w->lineas()->cancel();
}

TEST_F(CajasTest, FiltroShowsTheFilterRowOfTheBookShownAndHidesTheLinesThatDoNotMatch)
{
    manual(7002, "20261210", {{"110505", "100", "0"}, {"220505", "0", "40", "890900123"}, {"110505", "0", "60"}},
           {{"110505", "10", "0"}, {"220505", "0", "10", "890900123"}});
    Tfedtmovimien *w = abra(7002);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ChFiltro->text(), QStringLiteral("Filtro"));
    EXPECT_FALSE(w->ChFiltro->isChecked());
    EXPECT_FALSE(w->filtros[0]->isVisible());
    QTest::mouseClick(w->ChFiltro, Qt::LeftButton, {}, QPoint(6, w->ChFiltro->height() / 2));
    ASSERT_TRUE(w->filtros[0]->isVisible());
    EXPECT_TRUE(w->filtros[1]->isHidden()) << "only the page shown";
    const int cuenta_col = w->CDetalle->columnOfField(QStringLiteral("CUEN_COD"));
    QLineEdit *caja = w->filtros[0]->caja(cuenta_col);
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(caja->placeholderText(), QStringLiteral("Código"));
    QTest::keyClicks(caja, QStringLiteral("1105"));
    EXPECT_FALSE(w->GrLocal->isRowHidden(0));
    EXPECT_TRUE(w->GrLocal->isRowHidden(1));
    EXPECT_FALSE(w->GrLocal->isRowHidden(2));
    // The filters add up: the cash line of 60 on the credit.
    QLineEdit *credito = w->filtros[0]->caja(w->CDetalle->columnOfField(QStringLiteral("CODE_CREDITO")));
    ASSERT_NE(credito, nullptr);
    QTest::keyClicks(credito, QStringLiteral("60"));
    EXPECT_TRUE(w->GrLocal->isRowHidden(0));
    EXPECT_FALSE(w->GrLocal->isRowHidden(2));
    EXPECT_EQ(w->pies[0].total_debito->text(), comprobante::moneda(dec("100"))) << "the totals are the voucher's";

    // The NIIF page has its own row, not shown; the box follows the page.
    w->PcLibros->setCurrentIndex(1);
    EXPECT_FALSE(w->ChFiltro->isChecked());
    EXPECT_FALSE(w->GrNiif->isRowHidden(0));
    w->PcLibros->setCurrentIndex(0);
    EXPECT_TRUE(w->ChFiltro->isChecked());
    // Hiding the row shows every line again.
    QTest::mouseClick(w->ChFiltro, Qt::LeftButton, {}, QPoint(6, w->ChFiltro->height() / 2));
    EXPECT_FALSE(w->filtros[0]->isVisible());
    for (int fila = 0; fila < 3; ++fila)
        EXPECT_FALSE(w->GrLocal->isRowHidden(fila)) << fila;
}

// A click on a column title orders the lines shown on that column, a second one turns the order;
// Enter follows the order shown, and the voucher keeps its own line order.
TEST_F(CajasTest, AClickOnATitleOrdersTheLinesShownAndEnterFollowsThatOrder)
{
    manual(7003, "20261210", {{"220505", "0", "40", "890900123"}, {"110505", "100", "0"}, {"110505", "0", "60"}});
    Tfedtmovimien *w = abra(7003);
    ASSERT_NE(w, nullptr);
    QHeaderView *titulos = w->GrLocal->horizontalHeader();
    QHeaderView *filas = w->GrLocal->verticalHeader();
    auto clic = [&](const char *campo) {
        const int col = w->CDetalle->columnOfField(QString::fromLatin1(campo));
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, QPoint(titulos->sectionViewportPosition(col) + 4, titulos->height() / 2));
    };
    auto orden = [&] {
        QList<int> v;
        for (int visual = 0; visual < filas->count(); ++visual)
            v << filas->logicalIndex(visual);
        return v;
    };
    clic("CODE_DEBITO");
    EXPECT_EQ(orden(), (QList<int>{0, 2, 1}));   // 0, 0, 100
    clic("CODE_DEBITO");
    EXPECT_EQ(orden(), (QList<int>{1, 0, 2}));   // 100 first
    clic("CUEN_COD");
    EXPECT_EQ(orden(), (QList<int>{1, 2, 0}));   // 110505, 110505, 220505
    EXPECT_EQ(titulos->sortIndicatorSection(), w->CDetalle->columnOfField(QStringLiteral("CUEN_COD")));

    // Enter after the last column of a line goes to the line shown under it.
    const QList<int> columnas = w->GrLocal->visibleColumns();
    w->GrLocal->setFocus();
    w->GrLocal->setCurrentIndex(w->CDetalle->index(2, columnas.last()));
    QTest::keyClick(w->GrLocal, Qt::Key_Return);
    EXPECT_EQ(w->GrLocal->currentIndex().row(), 0);
    EXPECT_EQ(w->CDetalle->currentRow(), 0);

    // The lines keep their numbers and their order in the voucher.
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("CODE_ITEM")), QStringLiteral("1"));
    EXPECT_EQ(w->CDetalle->rowValues(1).value(w->CDetalle->fieldIndex(QStringLiteral("CUEN_COD"))).toString(), QStringLiteral("110505"));
    // Hiding a column (F11) shows them in their own order again.
    tecla_en(w, Qt::Key_F11);
    EXPECT_EQ(orden(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(titulos->sortIndicatorSection(), -1);
}

TEST_F(CajasTest, WithoutTheGeneralLayoutF10NamesTheVouchersType)
{
    exec(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = 1 and PREF_PRE = '0000'"));
    exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 1 and PREF_PRE = '0000'"));
    cnt.id_comprobante = QStringLiteral("7001");
    QPointer<Tfimprcomproba> p = qobject_cast<Tfimprcomproba *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprcomproba")));
    ASSERT_FALSE(p.isNull());
    p->show();
    QApplication::setActiveWindow(p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : p.data(), Qt::Key_F10);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión para el comprobante CG")});
    EXPECT_FALSE(p->isVisible()) << "the screen closes after its run";
    delete p.data();
}

}  // namespace cajas_comprobante
