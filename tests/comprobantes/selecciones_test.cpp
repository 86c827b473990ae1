// What the pickers opened from the voucher editor hand back when the editor is active again: a NIT
// to the line of the book whose grid had the focus, or to the header's third party or the principal;
// an account typed as "?" plus a text opens the chart with that text and the chosen account fills the
// line; a chosen centre fills the three codes of the line.

#include "fixture.h"

#include <QGroupBox>
#include <QLineEdit>

namespace selecciones_comprobante {

using comprobantes_fixture::ComprobantesTest;

// The tests stand in for the pickers: each writes the chosen code into the shared selection fields
// of ter, cnt or dm, then calls reactive(), and the editor moves the code into a line or a header
// box. The order matters, since the editor has to find the code already there when it is
// activated.
class SeleccionesTest : public ComprobantesTest {
protected:
    // The editor becomes the active window again, as when the picker closes.
    static void reactive(Tfedtmovimien *w)
    {
        // sendEvent() delivers at once and takes no ownership, so an event on the stack is enough
        // and the editor has finished handling it when reactive() returns. The expectations can
        // follow without running the event loop.
        QEvent e(ui::activationRequestEvent());
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(SeleccionesTest, APickedNitGoesWhereTheFocusWasWhenThePickerOpened)
{
    setConfig("CONTABILIDAD", "COMPROBANTES", "PREGUNTAR MANDANTE EN COMPROBANTES CONTABLES", QStringLiteral("SI"));
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->EdMandante->isVisible());

    // F6 from the NIIF grid: the NIT goes to the current NIIF line, not to the local one.
    exec(QStringLiteral("update or insert into TERCEROS (TERC_NIT, TERC_NOM, TERC_ESTADO) "
                        "values ('900111222', 'OTRO PROVEEDOR', 'S') matching (TERC_NIT)"));
    // The grid must hold the focus before F6, because the focus at that moment decides where the
    // NIT goes. Only the NIIF line is expected to change; the local line keeps 890900123, so a
    // pick sent to the wrong book would show.
    w->PcLibros->setCurrentIndex(1);
    w->CDetniif->last();
    w->GrNiif->setFocus();
    tecla_en(w, Qt::Key_F6);
    ter.nit_seleccionado = QStringLiteral("900111222");
    reactive(w);
    EXPECT_TRUE(questions().isEmpty()) << questions().join(" | ").toStdString();
    // The editor empties the field once it has used the pick, so a later activation does not find
    // the same NIT again.
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    EXPECT_EQ(w->CDetniif->text(QStringLiteral("TERC_NIT")), QStringLiteral("900111222"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("TERC_NIT")), QStringLiteral("890900123"));
    // Drops the pending change of the NIIF line, so that the voucher stored with F2 below differs
    // only in its header.
    w->CDetniif->cancel();

    // "?" in the principal marks the pick for it; the next pick goes to the header's third party.
    w->EdMandante->setFocus();
    // The text after the question mark becomes the search name, so "?PROV" leaves "PROV" in
    // ter.nombre_seleccionado, and Return raises the mark that seleccion_mandante() reports.
    QTest::keyClicks(w->EdMandante, QStringLiteral("?PROV"));
    QTest::keyClick(w->EdMandante, Qt::Key_Return);
    EXPECT_TRUE(w->seleccion_mandante());
    EXPECT_EQ(ter.nombre_seleccionado, QStringLiteral("PROV"));
    ter.nit_seleccionado = QStringLiteral("890900123");
    reactive(w);
    EXPECT_EQ(w->EdMandante->text(), QStringLiteral("890900123"));
    EXPECT_FALSE(w->EdNomMandante->text().isEmpty());
    // The mark lasts for one pick. If it stayed up, the NIT picked next from EdTercero would land
    // in the principal instead.
    EXPECT_FALSE(w->seleccion_mandante());
    w->EdTercero->setFocus();
    tecla_en(w, Qt::Key_F6);
    ter.nit_seleccionado = QStringLiteral("900111222");
    reactive(w);
    EXPECT_EQ(w->EdTercero->text(), QStringLiteral("900111222"));
    EXPECT_EQ(w->EdNomTercero->text(), QStringLiteral("OTRO PROVEEDOR"));
    EXPECT_EQ(w->EdMandante->text(), QStringLiteral("890900123"));

    // Both are stored with the header.
    int vistas = 0;
    // The handler is set up before F2 because a modal dialog holds up the code that opens it;
    // Escape lets the editor go on.
    cuando_aparezca_modal<Tfimprcomproba>([&vistas](Tfimprcomproba *p) {
        ++vistas;
        QTest::keyClick(p, Qt::Key_Escape);
    });
    // A QPointer turns null when its object is destroyed, which is how the wait below knows that
    // the editor has gone; w itself would be left dangling. The stored header is read after that
    // wait.
    QPointer<Tfedtmovimien> editor = w;
    tecla_en(w, Qt::Key_F2);
    QTest::qWaitFor([&] { return !editor; });
    EXPECT_EQ(filas(QStringLiteral("select TERC_NIT, ENCO_NOMTERC, ENCO_MANDANTE from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = 7001")),
              QStringList{QStringLiteral("900111222|OTRO PROVEEDOR|890900123")});
}

TEST_F(SeleccionesTest, ADoubleClickOnThePrincipalPicksForIt)
{
    setConfig("CONTABILIDAD", "COMPROBANTES", "PREGUNTAR MANDANTE EN COMPROBANTES CONTABLES", QStringLiteral("SI"));
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    // A double click raises the same mark as the question mark does. The third party must stay
    // empty after the pick, and a double click on EdTercero must lower the mark again.
    QTest::mouseDClick(w->EdMandante, Qt::LeftButton);
    EXPECT_TRUE(w->seleccion_mandante());
    ter.nit_seleccionado = QStringLiteral("890900123");
    reactive(w);
    EXPECT_EQ(w->EdMandante->text(), QStringLiteral("890900123"));
    EXPECT_TRUE(w->EdTercero->text().isEmpty());
    QTest::mouseDClick(w->EdTercero, Qt::LeftButton);
    EXPECT_FALSE(w->seleccion_mandante());
    ter.nit_seleccionado = QStringLiteral("890900123");
    reactive(w);
    EXPECT_EQ(w->EdTercero->text(), QStringLiteral("890900123"));
}

TEST_F(SeleccionesTest, ThePickerKeysOpenTheChartOfTheBookShownAndTheCostCentres)
{
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    // Book 0 is the local one and book 1 the NIIF one. F9 depends on the book shown, so it appears
    // once for each, with a different chart class expected.
    const struct {
        int libro;
        Qt::Key tecla;
        const char *clase;
    } casos[] = {{0, Qt::Key_F9, "Tfcuentas"}, {1, Qt::Key_F9, "Tfcuentasniif"}, {0, Qt::Key_F7, "Tfcentros"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clase);
        w->PcLibros->setCurrentIndex(c.libro);
        // The picker of the previous turn may have taken the activation, and a widget gets the
        // keyboard focus only in the active window, so the editor is activated before its grid is
        // focused.
        QApplication::setActiveWindow(w);
        w->rejilla()->setFocus();
        tecla_en(w, c.tecla);
        QWidget *picker = visible(c.clase);
        ASSERT_NE(picker, nullptr);
        picker->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(w->isVisible());
}

TEST_F(SeleccionesTest, AnUnknownPrincipalIsClearedWithItsMessage)
{
    setConfig("CONTABILIDAD", "COMPROBANTES", "PREGUNTAR MANDANTE EN COMPROBANTES CONTABLES", QStringLiteral("SI"));
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    w->EdMandante->setFocus();
    // Without a question mark the text is taken as a NIT. No third party has 123, so Return gives
    // the message and empties the box instead of leaving an unknown NIT in the header.
    QTest::keyClicks(w->EdMandante, QStringLiteral("123"));
    QTest::keyClick(w->EdMandante, Qt::Key_Return);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El NIT indicado no esta registrado.")});
    EXPECT_TRUE(w->EdMandante->text().isEmpty());
}

TEST_F(SeleccionesTest, AQuestionMarkOpensTheChartOfTheBookAndThePickedAccountFillsTheLine)
{
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    for (int libro : {0, 1}) {
        SCOPED_TRACE(libro);
        w->PcLibros->setCurrentIndex(libro);
        QApplication::setActiveWindow(w);
        nueva_linea(w);
        // The text after the mark is a search, not a code, so the account cell must be empty once
        // the chart is open.
        escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("?CAJA"));
        QWidget *carta = visible(libro == 0 ? "Tfcuentas" : "Tfcuentasniif");
        ASSERT_NE(carta, nullptr) << "the chart opened";
        EXPECT_TRUE(w->lineas()->text(QStringLiteral("CUEN_COD")).isEmpty());
        carta->close();
        // Closing the chart chooses nothing, so the test clears the search text and sets the
        // chosen account by hand before the editor is activated.
        cnt.texto_busqueda_cuenta.clear();
        cnt.cuenta_seleccionada = QStringLiteral("110505");
        reactive(w);
        EXPECT_TRUE(cnt.cuenta_seleccionada.isEmpty());
        EXPECT_EQ(w->lineas()->text(QStringLiteral("CUEN_COD")), QStringLiteral("110505"));
        EXPECT_FALSE(w->pies[libro].cuenta->text().isEmpty());
        // Discards the unfinished line, so the turn for the other book starts with nothing pending
        // in this one.
        w->lineas()->cancel();
    }
}

TEST_F(SeleccionesTest, APickedCentreFillsTheThreeCodesOfTheLine)
{
    // With this flag the account demands a project and a centre before a line is stored, so the
    // post() at the end also depends on the picked codes having reached the line.
    exec(QStringLiteral("update CUENTAS set CUEN_CENTRO = 'S' where CUEN_COD = '240805'"));
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("240805"));
    w->GrLocal->setFocus();
    tecla_en(w, Qt::Key_F7);
    if (QWidget *centros = visible("Tfcentros"))
        centros->close();
    // The three codes make up one pick and are set together before the activation. Joined, the
    // line's fields must read "010101"; a code left out would shorten the text.
    cnt.proyecto_seleccionado = QStringLiteral("01");
    cnt.centro_seleccionado = QStringLiteral("01");
    cnt.subcentro_seleccionado = QStringLiteral("01");
    reactive(w);
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("PROY_COD")) + w->CDetalle->text(QStringLiteral("CENT_COD")) +
                  w->CDetalle->text(QStringLiteral("SUBC_COD")),
              QStringLiteral("010101"));
    EXPECT_TRUE(cnt.proyecto_seleccionado.isEmpty());
    EXPECT_FALSE(w->pies[0].centro->text().isEmpty());
    escriba(w, QStringLiteral("CODE_DEBITO"), QStringLiteral("1"));
    EXPECT_TRUE(w->CDetalle->post()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(SeleccionesTest, AnInventoryAccountAsksForItsItemInTheItemBox)
{
    manual_cuadrado();
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    nueva_linea(w);
    escriba(w, QStringLiteral("CUEN_COD"), QStringLiteral("143505"));   // leaves the account column
    auto *caja = w->findChild<QGroupBox *>(QStringLiteral("GbArticulo"));
    ASSERT_TRUE(caja->isVisible());
    EXPECT_EQ(caja->title(), QStringLiteral("Artículo del inventario "));
    // An unknown item is refused with its message.
    w->EdArticulo->setFocus();
    // A refused item must not reach the line: ARTI_COD stays empty, so the code found there later
    // can only come from the pick.
    QTest::keyClicks(w->EdArticulo, QStringLiteral("NOEXISTE"));
    QTest::keyClick(w->EdArticulo, Qt::Key_Return);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Artículo/Activo no encontrado.")});
    EXPECT_TRUE(w->CDetalle->text(QStringLiteral("ARTI_COD")).isEmpty());
    // An item picked in the item search comes back to the line.
    dm.articulo_seleccionado = QStringLiteral("100101");
    reactive(w);
    EXPECT_TRUE(dm.articulo_seleccionado.isEmpty());
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")), QStringLiteral("100101"));
    EXPECT_FALSE(w->EdDescArticulo->text().isEmpty());
    escriba(w, QStringLiteral("CODE_DEBITO"), QStringLiteral("1"));
    EXPECT_TRUE(w->CDetalle->post()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(SeleccionesTest, WithBalancesOnTheLineShowsTheBalancesOfItsAccountThirdPartyAndPeriod)
{
    setConfig("CONTABILIDAD", "COMPROBANTES", "MOSTRAR SALDO POR CUENTA Y POR TERCERO AL DIGITAR MOVIMIENTOS", QStringLiteral("SI"));
    manual_cuadrado();
    // The expected balances are asked of the database instead of being written here as figures,
    // with the account, third party, year and month of the line: 220505, 890900123 and December
    // 2026.
    const db::Decimal cuenta_220505 =
        db::toDecimalOrZero(value(QStringLiteral("select SALDO from SALDO_CUENTA_MES('220505', 2026, 12, 'N')")));
    const db::Decimal tercero_220505 =
        db::toDecimalOrZero(value(QStringLiteral("select SALDO from SALDO_TERCERO_MES('220505', '890900123', 2026, 12, 'N')")));
    Tfedtmovimien *w = abra(7001);
    ASSERT_NE(w, nullptr);
    // The last line (the supplier's) is the current one.
    EXPECT_EQ(w->pies[0].saldo_cuenta->text(), comprobante::moneda(cuenta_220505));
    EXPECT_EQ(w->pies[0].saldo_tercero->text(), comprobante::moneda(tercero_220505));
    // Moving to another line must refresh the whole footer. The cash line shows 100 and its
    // account name, and the third party's balance of the previous line must disappear, not linger
    // beside the new account.
    w->CDetalle->first();
    EXPECT_EQ(w->pies[0].saldo_cuenta->text(), comprobante::moneda(dec("100")));
    EXPECT_EQ(w->pies[0].cuenta->text(), QStringLiteral("CAJA GENERAL"));
    EXPECT_TRUE(w->pies[0].saldo_tercero->text().isEmpty());
}

}  // namespace selecciones_comprobante
