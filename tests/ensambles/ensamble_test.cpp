#include "ensambles/ensamble_fixture.h"

#include "assembly/imprensamble.h"
#include "print/fixture.h"
#include "support/modal.h"

#include "platform/db/database.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <QtTest/QTest>

namespace {

using ensamble_fixture::EnsambleTest;

// The pure pieces of the bill fill: a row's quantity in both modes and by percentage, and the unit weight.
TEST(Composicion, CantidadDeUnaFilaDeLaComposicion)
{
    const struct {
        const char *cant, *porc, *q, *factor;
        bool totales;
        const char *esperada;
    } casos[] = {
        {"2", "0", "10", "1", true, "20"},             // the whole quantity
        {"2", "0", "10", "1", false, "2"},             // one unit of product
        {"0", "12.5", "8", "1000", true, "1000"},      // a percentage row holds the total in both modes
        {"0", "12.5", "8", "1000", false, "1000"},
        {"0.3333", "0", "3", "1", true, "0.9999"},
        {"0.0001", "0", "0.5", "1", true, "0"},        // half the fourth place: to the even neighbour
        {"0.0003", "0", "0.5", "1", true, "0.0002"},
    };
    for (const auto &c : casos) {
        ensambles::FilaComposicion f;
        f.cantidad = dec(c.cant);
        f.porcentaje = dec(c.porc);
        EXPECT_EQ(ensambles::cantidad_componente(f, dec(c.q), dec(c.factor), c.totales), dec(c.esperada))
            << c.cant << " " << c.porc << " " << c.q << " " << c.totales;
    }
    EXPECT_EQ(ensambles::peso_unitario(QVariant()), db::Decimal(1));
    EXPECT_EQ(ensambles::peso_unitario(QVariant::fromValue(dec("0"))), db::Decimal(1));
    EXPECT_EQ(ensambles::peso_unitario(QVariant::fromValue(dec("500"))), dec("0.5"));
}

// Product 10 units, factor 1, bill row ARPR_CANT 2: with totals the line holds 20, without 2; the
// stock check asks for 20 in both (19 in stock is refused under "PROHIBIR", 20 passes), and the unit
// cost is twice the component's cost in both.
TEST_F(EnsambleTest, LaComposicionLlenaLasLineasEnLosDosModosYLaExistenciaSePideEntera)
{
    for (const bool totales : {true, false}) {
        for (const char *stock : {"19", "20"}) {
            SCOPED_TRACE(std::string(totales ? "totales " : "por unidad ") + stock);
            setConfigs({{"INVENTARIO", "ENSAMBLES", "FORMACIONES CON CANTIDADES TOTALES", totales ? "SI" : "NO"}});
            exec(QStringLiteral("delete from MOVIMIENTO_ARTICULO where ARTI_COD = 'ZC1'"));
            grabe(14, 921, "ZC1", "01", db::Clock::today().addDays(-5), stock, "100");
            dialogs.clear();
            const int antes = ensambles_registrados();
            Tfensambles *w = abra();
            producto(w, QStringLiteral("ZP1"));
            cantidad(w, QStringLiteral("10"));
            ASSERT_EQ(w->CDetalle->recordCount(), 1) << dialogs.texts().join(" | ").toStdString() << " prod="
                                                     << w->EdProducto->text().toStdString()
                                                     << " desc=" << w->EdDescProducto->text().toStdString();
            EXPECT_EQ(linea(w, 0, "ESDE_CANT"), totales ? dec("20") : dec("2"));
            const bool pasa = QLatin1String(stock) == QLatin1String("20");
            EXPECT_EQ(grabe(w), pasa) << dialogs.texts().join(" | ").toStdString();
            EXPECT_EQ(ensambles_registrados(), antes + (pasa ? 1 : 0));
            if (pasa) {
                const int id = value(QStringLiteral("select max(ENSA_ID) from ENSAMBLES")).toInt();
                EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select ENSA_COSTO from ENSAMBLES where ENSA_ID = ?"), {id})),
                          dec("200"));
                EXPECT_EQ(existencia("ZC1"), db::Decimal(0));
                EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where "
                                                                   "MVAR_TIPODOC = 15 and MVAR_IDREF = ? and ARTI_COD = 'ZP1'"),
                                                    {id})),
                          dec("10"));
                comprobante_cuadrado(15, id);
            } else {
                EXPECT_FALSE(infos().filter(QStringLiteral("ZC1")).isEmpty() && errors().isEmpty() && warnings().isEmpty())
                    << dialogs.texts().join(" | ").toStdString();
            }
            cierre_ventanas();
            exec(QStringLiteral("delete from ENSAMBLES"));
        }
    }
}

// A bill row of 12.5 % for 8 units of a unit of a thousand: 1000 in both modes when the quantity was in
// place as the product was taken; without totals a quantity typed afterwards leaves the lines alone.
TEST_F(EnsambleTest, UnaFilaPorcentualTomaLaCantidadDelProducto)
{
    const struct {
        bool totales, cantidad_antes;
        const char *esperada;
    } casos[] = {{true, false, "1000"}, {true, true, "1000"}, {false, true, "1000"}, {false, false, "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.totales ? "totales" : "por unidad") + (c.cantidad_antes ? " cantidad antes" : ""));
        setConfigs({{"INVENTARIO", "ENSAMBLES", "FORMACIONES CON CANTIDADES TOTALES", c.totales ? "SI" : "NO"}});
        Tfensambles *w = abra();
        producto(w, QStringLiteral("ZP3"));
        w->CbUnidad->setFocus();
        w->CbUnidad->setCurrentIndex(w->CbUnidad->findText(QStringLiteral("MIL")));
        emit w->CbUnidad->activated(w->CbUnidad->currentIndex());
        cantidad(w, QStringLiteral("8"));
        // The product's box left again with its code: the lines are the bill's for the quantity in place.
        if (c.cantidad_antes)
            producto(w, QStringLiteral("ZP3"));
        ASSERT_EQ(w->CDetalle->recordCount(), 1);
        EXPECT_EQ(linea(w, 0, "ESDE_CANT"), dec(c.esperada));
        EXPECT_EQ(w->factor_producto(), dec("1000"));
        cierre_ventanas();
    }
}

// The weight rule of a product kept by weight: 10 units of weight 1 weigh 10; the remnant's unit
// weight is 0.5. Components weighing 11 in all: refused, and the remnant becomes 2, with which the
// assembly goes through. Weighing 9: refused, the remnant becomes 0. Weighing 12 with no remnant item
// (unit weight 1): the remnant becomes 2, and then the remnant needs its item.
TEST_F(EnsambleTest, LaReglaDelPesoCalculaElSobranteYPideSuArticulo)
{
    const struct {
        const char *peso1, *peso2;
        bool con_retal;
        const char *sobrante;
    } casos[] = {{"6", "5", true, "2"}, {"4", "5", true, "0"}, {"6", "6", false, "2"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.peso1) + "+" + c.peso2);
        dialogs.clear();
        Tfensambles *w = abra();
        producto(w, QStringLiteral("ZP2"));
        cantidad(w, QStringLiteral("10"));
        EXPECT_EQ(w->EdPeso->text(), QStringLiteral("10.00"));
        if (c.con_retal)
            en_caja(w->EdRetal, QStringLiteral("ZR1"));
        ASSERT_EQ(w->CDetalle->recordCount(), 2);
        for (int i = 0; i < 2; ++i) {
            w->CDetalle->setCurrentRow(i);
            en_celda(w, QStringLiteral("ESDE_PESO"), QString::fromLatin1(i == 0 ? c.peso1 : c.peso2));
        }
        const int antes = ensambles_registrados();
        EXPECT_FALSE(grabe(w));
        EXPECT_TRUE(infos().contains(QStringLiteral("La suma de los componentes debe ser igual a la cantidad producida.")))
            << dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(ensambles::numero_tecleado(w->EdCantRetal->text()), dec(c.sobrante));
        EXPECT_EQ(ensambles_registrados(), antes);
        if (QLatin1String(c.sobrante) == QLatin1String("2")) {
            dialogs.clear();
            const bool grabada = grabe(w);
            if (c.con_retal) {
                EXPECT_TRUE(grabada) << dialogs.texts().join(" | ").toStdString();
                const int id = value(QStringLiteral("select max(ENSA_ID) from ENSAMBLES")).toInt();
                // The remnant entered its warehouse.
                EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where "
                                                                   "MVAR_TIPODOC = 15 and MVAR_IDREF = ? and ARTI_COD = 'ZR1'"),
                                                    {id})),
                          dec("2"));
            } else {
                EXPECT_FALSE(grabada);
                EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar el código del artículo para el sobrante.")});
                EXPECT_EQ(ensambles_registrados(), antes);
            }
        }
        cierre_ventanas();
    }
}

// Every refusal of F2 writes nothing (no header, no line, no stock row, no pending mark) and says why.
TEST_F(EnsambleTest, CadaRechazoDeF2NoEscribeNada)
{
    struct Caso {
        const char *nombre;
        std::function<void()> prepare;
        std::function<void(EnsambleTest &, Tfensambles *)> digite;
        const char *mensaje;
    };
    const QList<Caso> casos = {
        {"sin composicion",
         [this] { setConfigs({{"INVENTARIO", "ENSAMBLES", "PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", "SI"}}); },
         [](EnsambleTest &, Tfensambles *w) {
             producto(w, QStringLiteral("ZP4"));
             cantidad(w, QStringLiteral("3"));
         },
         "Debe indicar la composición del producto."},
        {"existencia de dos lineas sumadas",
         [this] { setConfigs({{"INVENTARIO", "ENSAMBLES", "PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", "SI"}}); },
         [](EnsambleTest &, Tfensambles *w) {
             producto(w, QStringLiteral("ZP1"));
             cantidad(w, QStringLiteral("30"));   // 60 of ZC1, of 100
             digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("45"));
             poste_linea(w);
         },
         nullptr},
        {"sin turno con operario y maquina obligatorios",
         [this] { setConfigs({{"INVENTARIO", "ENSAMBLES", "OPERARIO Y MAQUINA OBLIGATORIOS", "SI"}}); },
         [](EnsambleTest &, Tfensambles *w) {
             elija(w->CbTurno, 1);
             producto(w, QStringLiteral("ZP1"));
             cantidad(w, QStringLiteral("3"));
             ASSERT_EQ(w->CDetalle->recordCount(), 1);
             w->CbTurno->setCurrentIndex(0);
         },
         "Debe indicar el operario, máquina y turno del ensamble."},
        {"cantidad cero",
         [] {},
         [](EnsambleTest &, Tfensambles *w) {
             producto(w, QStringLiteral("ZP1"));
             cantidad(w, QStringLiteral("0.00"));
         },
         "Debe indicar el código del producto y la cantidad a ensamblar."},
        {"sin interfaz", [this] { exec(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 15")); },
         [](EnsambleTest &, Tfensambles *w) {
             producto(w, QStringLiteral("ZP1"));
             cantidad(w, QStringLiteral("3"));
         },
         "No se han definido interfaces para el documento. No podrá grabar hasta no definirla."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prepare();
        Tfensambles *w = abra();
        c.digite(*this, w);
        dialogs.clear();
        const int antes = movimientos();
        EXPECT_FALSE(grabe(w));
        EXPECT_EQ(ensambles_registrados(), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENSAMBLES_DETALLE")), 0);
        EXPECT_EQ(movimientos(), antes);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 15")), 0);
        if (c.mensaje)
            EXPECT_TRUE(dialogs.texts().contains(QString::fromUtf8(c.mensaje))) << dialogs.texts().join(" | ").toStdString();
        else
            EXPECT_FALSE(dialogs.texts().filter(QStringLiteral("ZC1")).isEmpty()) << dialogs.texts().join(" | ").toStdString();
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        cierre_ventanas();
        setConfigs({{"INVENTARIO", "ENSAMBLES", "PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", "NO"},
                    {"INVENTARIO", "ENSAMBLES", "OPERARIO Y MAQUINA OBLIGATORIOS", "NO"}});
    }
}

// A typed number is completed to six digits; once saved, the next number is proposed, and typing the
// saved one again asks to consult it (No: the number is cleared).
TEST_F(EnsambleTest, ElNumeroSeCompletaYUnoTomadoSeOfreceParaConsultar)
{
    Tfensambles *w = abra();
    en_caja(w->EdNumero, QStringLiteral("45"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000045"));
    producto(w, QStringLiteral("ZP1"));
    cantidad(w, QStringLiteral("5"));
    ASSERT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(value(QStringLiteral("select ENSA_NUMERO from ENSAMBLES where ENSA_ID > 0")).toString(), QStringLiteral("000045"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000046"));
    EXPECT_TRUE(w->EdProducto->text().isEmpty());
    EXPECT_TRUE(w->CDetalle->isEmpty());
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    // Back in the screen once its print closed.
    EXPECT_TRUE(activate(w));
    en_caja(w->EdNumero, QStringLiteral("45"));
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Documento 000045 previamente registrado. Consultar?")});
    EXPECT_TRUE(w->EdNumero->text().isEmpty() || w->EdNumero->text() == QStringLiteral("000046"));
}

// Opened from the production plan with a product and a quantity: the lines are the bill's for that
// quantity; once saved, the screen closes and leaves the assembly's id for the plan.
TEST_F(EnsambleTest, DesdeElPlanDeProduccionGrabaYDejaElId)
{
    fdm->articulo_buscado = QStringLiteral("ZP1");
    fdmInv->cantidad_ensamble = dec("4");
    fdmInv->id_ensamble.clear();
    Tfensambles *w = abra();
    QPointer<Tfensambles> vivo(w);
    EXPECT_TRUE(fdm->articulo_buscado.isEmpty());
    EXPECT_TRUE(fdmInv->cantidad_ensamble.isZero());
    EXPECT_EQ(w->EdProducto->text(), QStringLiteral("ZP1"));
    ASSERT_EQ(w->CDetalle->recordCount(), 1);
    EXPECT_EQ(linea(w, 0, "ESDE_CANT"), dec("8"));
    ASSERT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
    EXPECT_EQ(fdmInv->id_ensamble, value(QStringLiteral("select max(ENSA_ID) from ENSAMBLES")).toString());
}

// The item search goes back to the box that opened it: "?" + text in the remnant searches that text and
// its choice fills the remnant; a search opened by F9 on the product and left without a choice forgets
// which box asked, so the product's next search fills the product; a double click opens it on the code.
TEST_F(EnsambleTest, LaBusquedaDelArticuloVuelveALaCajaQueLaAbrio)
{
    QStringList textos, posiciones;
    entrada_fixture::Registro buscarti(QStringLiteral("TFBuscarti"), [this, &textos, &posiciones] {
        textos << fdmArt->texto_busqueda_articulo;
        posiciones << fdm->articulo_buscado;
    });
    entrada_fixture::CierreVentanas cierre(QStringLiteral("TFBuscarti"));
    Tfensambles *w = abra();
    ASSERT_TRUE(activate(w));
    producto(w, QStringLiteral("ZP1"));
    ASSERT_EQ(w->CDetalle->recordCount(), 1) << dialogs.texts().join(" | ").toStdString();

    en_caja(w->EdRetal, QStringLiteral("?retal"));
    ASSERT_EQ(textos.value(0), QStringLiteral("retal"));
    EXPECT_TRUE(w->EdRetal->text().isEmpty());
    fdm->articulo_buscado = QStringLiteral("ZR1");
    w->active();
    EXPECT_EQ(w->EdRetal->text(), QStringLiteral("ZR1"));
    EXPECT_EQ(w->EdDescRetal->text(), QStringLiteral("RETAL ENSAMBLE"));
    EXPECT_EQ(w->EdProducto->text(), QStringLiteral("ZP1")) << "the product stays";
    EXPECT_TRUE(fdm->articulo_buscado.isEmpty()) << "the hand-off serves once";

    // F9 from the remnant, left without a choice: the box's question is forgotten.
    ASSERT_TRUE(activate(w));
    w->EdRetal->setFocus();
    tecla(w, Qt::Key_F9);
    EXPECT_EQ(posiciones.value(1), QStringLiteral("ZR1")) << "F9 opens the search on the remnant's code";
    fdm->articulo_buscado.clear();
    w->active();
    // A double click on the product opens the search on it; its choice fills the product.
    QTest::mouseDClick(w->EdProducto, Qt::LeftButton);
    EXPECT_EQ(posiciones.value(2), QStringLiteral("ZP1"));
    fdm->articulo_buscado = QStringLiteral("ZP3");
    w->active();
    EXPECT_EQ(w->EdProducto->text(), QStringLiteral("ZP3"));
    EXPECT_EQ(w->EdRetal->text(), QStringLiteral("ZR1"));
    EXPECT_EQ(w->focusWidget(), w->EdProducto);
}

// Annulling a saved assembly takes its stock rows back (components return, product leaves) and its
// voucher goes.
TEST_F(EnsambleTest, LaAnulacionDevuelveLaExistenciaYQuitaElComprobante)
{
    Tfensambles *w = abra();
    producto(w, QStringLiteral("ZP1"));
    cantidad(w, QStringLiteral("5"));
    ASSERT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
    const int id = value(QStringLiteral("select max(ENSA_ID) from ENSAMBLES")).toInt();
    EXPECT_EQ(existencia("ZC1"), dec("90"));
    EXPECT_EQ(existencia("ZP1"), dec("5"));
    comprobante_cuadrado(15, id);
    exec(QStringLiteral("update ENSAMBLES set ENSA_ANULADO = 'S' where ENSA_ID = ?"), {id});
    EXPECT_EQ(existencia("ZC1"), dec("100"));
    EXPECT_EQ(existencia("ZP1"), dec("0"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 15 and ENCO_IDREF = ?"), {id}), 0);
}

// An unfinished assembly is its user's: another user's is never offered, deleted or taken up; the
// user's own is offered, and "Eliminarla" deletes it with its lines.
TEST_F(EnsambleTest, ElBorradorEsDeSuUsuario)
{
    auto borrador = [this](int id, const QString &usuario) {
        exec(QStringLiteral("insert into ENSAMBLES (ENSA_ID, PREF_PRE, BODE_COD, ENSA_NUMERO, ENSA_FECHA, ARTI_COD, ENSA_CODBAR, "
                            "ENSA_CANT, ENSA_USUARIO) values (?, '0000', '01', '000001', current_date, 'ZP1', 'ZP1', 3, ?)"),
             {id, usuario});
        exec(QStringLiteral("insert into ENSAMBLES_DETALLE (ENSA_ID, ESDE_ITEM, ARTI_COD, BODE_COD, ESDE_CANT) values (?, 1, 'ZC1', '01', 6)"),
             {id});
    };
    borrador(0, QStringLiteral("OTRO"));
    dialogs.clear();
    Tfensambles *w = abra();
    EXPECT_TRUE(preguntas().isEmpty()) << preguntas().join(" | ").toStdString();
    EXPECT_TRUE(w->EdProducto->text().isEmpty());
    cierre_ventanas();
    borrador(-1, fdm->usuario_actual);
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    abra();
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral(
                               "Se encontró un ensamble previo que no está correctamente registrada. Desea Eliminarla o Recuperarla?")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENSAMBLES where ENSA_ID = -1")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENSAMBLES_DETALLE where ENSA_ID = -1")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENSAMBLES where ENSA_ID = 0 and ENSA_USUARIO = 'OTRO'")), 1);
    EXPECT_EQ(movimientos(), 0);
}

// Without totals a line holds the quantity of one unit of product, and its lot is taken for the whole:
// 10 units of a product taking 2 of a lot component take 20 of the lot proposed (L1, 30 in stock); 20
// units would take 40, more than the lot holds: F2 says so, the lot is let go and nothing is written.
TEST_F(EnsambleTest, SinTotalesElLoteSeTomaParaTodaLaCantidad)
{
    setConfigs({{"INVENTARIO", "ENSAMBLES", "FORMACIONES CON CANTIDADES TOTALES", "NO"}});
    for (const char *q : {"10", "20"}) {
        SCOPED_TRACE(q);
        dialogs.clear();
        Tfensambles *w = abra();
        cantidad(w, QString::fromLatin1(q));
        producto(w, QStringLiteral("ZP5"));
        ASSERT_EQ(w->CDetalle->recordCount(), 1);
        EXPECT_EQ(linea(w, 0, "ESDE_CANT"), dec("2"));
        const bool cabe = QLatin1String(q) == QLatin1String("10");
        EXPECT_EQ(grabe(w), cabe) << dialogs.texts().join(" | ").toStdString();
        if (cabe) {
            const int id = value(QStringLiteral("select max(ENSA_ID) from ENSAMBLES")).toInt();
            EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 15 "
                                                               "and MVAR_IDREF = ? and ARTI_COD = 'ZL1' and MVAR_LOTE = 'L1'"),
                                                {id})),
                      dec("-20"));
        } else {
            EXPECT_TRUE(infos().contains(QStringLiteral("El saldo del artículo ZL1lote:L1 es insuficiente. Disponible:10.00")))
                << dialogs.texts().join(" | ").toStdString();
            EXPECT_EQ(ensambles_registrados(), 1);
        }
        cierre_ventanas();
    }
}

// A machine added while the screen is open is in its box once the screen is active again; the choice
// made stays.
TEST_F(EnsambleTest, UnaMaquinaNuevaApareceAlVolverALaPantalla)
{
    Tfensambles *w = abra();
    elija(w->CbOperario, 2);
    EXPECT_LT(w->CbMaquina->findData(8), 0);
    exec(QStringLiteral("insert into ENSAMBLE_MAQUINA values (8, 'SELLADORA NUEVA')"));
    w->active();
    EXPECT_GE(w->CbMaquina->findData(8), 0);
    EXPECT_EQ(w->CbOperario->currentData().toInt(), 2);
}

// A save on the demo's prefix, as the clerk makes it: the kit's three components leave the main
// warehouse and the kits enter it, each book gets one balanced voucher, the print screen opened by the
// save prints the assembly on the demo's layout (the PDF read back names the kit and its components),
// and the next number is proposed.
TEST_F(EnsambleTest, ElKitDelDemoSeGrabaSeContabilizaYSeImprime)
{
    setConfigs({{"INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"},
                {"INVENTARIO", "ENSAMBLES", "FORMACIONES CON CANTIDADES TOTALES", "SI"}});
    exec(QStringLiteral("update PREFIJOS set PREF_AUTO = 'S' where TIDO_COD = 15"));
    cierre_impresion.detenga();
    QString pdf, id_impreso;
    cuando_aparezca_modal<Tfimprensamble>([&](Tfimprensamble *p) {
        id_impreso = p->id_documento;
        p->impresor->salida_pdf = true;
        QTest::keyClick(p, Qt::Key_F2);
        pdf = p->impresor->archivo_salida();
    });
    const db::Decimal antes102 = existencia("100102"), antes901 = existencia("100901");
    Tfensambles *w = abra();
    producto(w, QStringLiteral("100901"));
    cantidad(w, QStringLiteral("2"));
    ASSERT_EQ(w->CDetalle->recordCount(), 3);
    ASSERT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
    const int id = value(QStringLiteral("select max(ENSA_ID) from ENSAMBLES")).toInt();
    EXPECT_EQ(id_impreso, QString::number(id));
    EXPECT_EQ(existencia("100102"), antes102 - db::Decimal(2));
    EXPECT_EQ(existencia("100901"), antes901 + db::Decimal(2));
    comprobante_cuadrado(15, id);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = textoPdf(pdf);
    for (const char *t : {"100901", "100102", "100202", "100407"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(t))) << t << "\n" << texto.toStdString();
    EXPECT_EQ(w->EdNumero->text(),
              value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 15 and PREF_PRE = '0000'")).toString().trimmed());
}

// The keyboard reaches the masters: Tab from the operator's box stops on its picture, Space opens the
// operators' list; Enter from the operator's box passes the picture by.
TEST_F(EnsambleTest, ElTecladoAbreLosMaestros)
{
    Tfensambles *w = abra();
    w->CbOperario->setFocus();
    QTest::keyClick(w->CbOperario, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->BtOperarios);
    QTest::keyClick(w->BtOperarios, Qt::Key_Space);
    QApplication::processEvents();
    bool abierta = false;
    for (QWidget *v : QApplication::topLevelWidgets())
        abierta = abierta || (v->isVisible() && QLatin1String(v->metaObject()->className()) == QLatin1String("Tfoperarios"));
    EXPECT_TRUE(abierta);
    cierre_ventanas_excepto(w);
    EXPECT_TRUE(activate(w));
    w->CbOperario->setFocus();
    QTest::keyClick(w->CbOperario, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->CbMaquina);
}

}  // namespace

namespace {

using ensamble_fixture::EnsambleTest;

// The stops of the header as the clerk walks it with `tecla` (Enter or Tab) from the date (or from where
// the cursor is), up to the lines or a box already passed: the object names in order.
QStringList paradas(Tfensambles *w, Qt::Key tecla, bool desde_fecha = true)
{
    QStringList nombres;
    if (desde_fecha)
        w->EdFecha->setFocus();
    for (int i = 0; i < 40; ++i) {
        QWidget *f = QApplication::focusWidget();
        QTest::keyClick(f ? f : static_cast<QWidget *>(w), tecla);
        QApplication::processEvents();
        f = QApplication::focusWidget();
        if (!f || f == w->DgDetalle || w->DgDetalle->isAncestorOf(f))
            break;
        // A list's own line edit stands for the list.
        QWidget *caja = qobject_cast<QComboBox *>(f->parentWidget()) ? f->parentWidget() : f;
        if (nombres.contains(caja->objectName()))
            break;
        nombres << caja->objectName();
    }
    return nombres;
}

QString nombre_foco()
{
    const QWidget *f = QApplication::focusWidget();
    return f ? f->objectName() + QStringLiteral(" (") + QString::fromLatin1(f->metaObject()->className()) + u')' : QStringLiteral("(nada)");
}

}  // namespace

// The clerk fills an assembly's header by keys alone. The product stands right under the date and the
// concept under the quantity, as Enter and Tab walk them; from the lines, Shift+Tab goes back to the
// product (not to the concept, from where Enter and Tab never came back to it), and a code typed there
// lands in "Producto:", never in one of the lists that follow.
TEST_F(EnsambleTest, ElProductoSeAlcanzaConEnterYTabYDesdeLasLineas)
{
    setConfigs({{"INVENTARIO", "ENSAMBLES", "PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", "SI"}});
    const QStringList enter = {"EdProducto", "CbBodega",   "CbBodComp",   "EdCantidad", "CbUnidad", "EdConcepto",
                               "CbOperario", "CbMaquina",  "EdRetal",     "EdCantRetal", "CbBodRetal", "CbTurno"};
    const QStringList tab = {"EdProducto", "CbBodega", "CbBodComp",  "EdCantidad", "CbUnidad",    "EdConcepto", "CbOperario",
                             "BtOperarios", "CbMaquina", "BtMaquinas", "EdRetal",  "EdCantRetal", "CbBodRetal", "CbTurno", "BtTurnos"};
    const struct {
        const char *nombre;
        Qt::Key tecla;
        bool desde_lineas;   // Shift+Tab from the lines' first column, instead of the date
        QStringList esperadas;
    } casos[] = {
        {"Enter desde la fecha", Qt::Key_Return, false, enter},
        {"Tab desde la fecha", Qt::Key_Tab, false, tab},
        {"Mayus+Tab desde las lineas y Enter", Qt::Key_Return, true, enter.mid(1)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Tfensambles *w = abra();
        // Row by row as the keys go: date, product, quantity, concept.
        const auto fila = [w](QWidget *x) { return x->mapTo(w, QPoint(0, x->height() / 2)).y(); };
        EXPECT_LT(fila(w->EdFecha), fila(w->EdProducto));
        EXPECT_LT(fila(w->EdProducto), fila(w->EdCantidad));
        EXPECT_LT(fila(w->EdCantidad), fila(w->EdConcepto));
        if (c.desde_lineas) {
            w->DgDetalle->setFocus();
            tecla(w, Qt::Key_Tab, Qt::ShiftModifier);
            ASSERT_EQ(QApplication::focusWidget(), w->EdProducto) << nombre_foco().toStdString();
            EXPECT_EQ(paradas(w, c.tecla, false), c.esperadas);
            w->DgDetalle->setFocus();
            tecla(w, Qt::Key_Tab, Qt::ShiftModifier);
        } else {
            EXPECT_EQ(paradas(w, c.tecla), c.esperadas);
            w->EdFecha->setFocus();
            tecla(w, c.tecla);
        }
        // The product's code typed there: in the product's box, and its bill fills the lines.
        teclas(QStringLiteral("ZP1"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(w->EdProducto->text(), QStringLiteral("ZP1"));
        EXPECT_FALSE(w->EdDescProducto->text().isEmpty());
        EXPECT_EQ(w->CDetalle->recordCount(), 1);
        for (QComboBox *lista : {w->CbBodega, w->CbBodComp, w->CbOperario, w->CbMaquina})
            EXPECT_FALSE(lista->currentText().contains(QStringLiteral("ZP1"))) << lista->objectName().toStdString();
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        cierre_ventanas();
    }
}

// F2's first check is the product and its quantity, whether there are lines or not; then a remnant
// quantity typed, 0 included, needs the remnant's item (an empty box needs none).
TEST_F(EnsambleTest, ElProductoSePideAntesQueLasLineasYUnSobranteDigitadoPideSuArticulo)
{
    const QString producto_y_cantidad = QStringLiteral("Debe indicar el código del producto y la cantidad a ensamblar.");
    const QString sobrante = QStringLiteral("Debe indicar el código del artículo para el sobrante.");
    struct Caso {
        const char *nombre;
        const char *producto;   // null: none typed
        const char *cantidad;
        const char *cant_sobrante;
        QString mensaje;        // empty: saved
    };
    const Caso casos[] = {
        {"nada digitado", nullptr, nullptr, nullptr, producto_y_cantidad},
        {"producto sin composicion ni cantidad", "ZP4", nullptr, nullptr, producto_y_cantidad},
        {"producto con lineas sin cantidad", "ZP1", nullptr, nullptr, producto_y_cantidad},
        {"sobrante cero sin articulo", "ZP1", "3", "0", sobrante},
        {"sobrante sin articulo", "ZP1", "3", "2", sobrante},
        {"sin sobrante", "ZP1", "3", nullptr, QString()},
    };
    setConfigs({{"INVENTARIO", "ENSAMBLES", "PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", "SI"}});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Tfensambles *w = abra();
        if (c.producto)
            producto(w, QString::fromLatin1(c.producto));
        if (c.cantidad)
            cantidad(w, QString::fromLatin1(c.cantidad));
        if (c.cant_sobrante)
            en_caja(w->EdCantRetal, QString::fromLatin1(c.cant_sobrante));
        dialogs.clear();
        const int antes = ensambles_registrados();
        const bool grabada = grabe(w);
        EXPECT_EQ(grabada, c.mensaje.isEmpty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(ensambles_registrados(), antes + (grabada ? 1 : 0));
        if (!c.mensaje.isEmpty())
            EXPECT_EQ(infos(), QStringList{c.mensaje});
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        cierre_ventanas();
    }
}

// After a save the next assembly starts as the first one did: the components' warehouse and the
// remnant's are the header's.
TEST_F(EnsambleTest, ElSiguienteEnsambleTraeLasBodegasDelEncabezado)
{
    Tfensambles *w = abra();
    const QString bodega = w->CbBodega->currentData().toString();
    ASSERT_FALSE(bodega.isEmpty());
    EXPECT_EQ(w->CbBodComp->currentData().toString(), bodega);
    EXPECT_EQ(w->CbBodRetal->currentData().toString(), bodega);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        producto(w, QStringLiteral("ZP1"));
        cantidad(w, QStringLiteral("2"));
        ASSERT_TRUE(grabe(w)) << dialogs.texts().join(" | ").toStdString();
        EXPECT_TRUE(w->EdProducto->text().isEmpty());
        EXPECT_EQ(w->CbBodega->currentData().toString(), bodega);
        EXPECT_EQ(w->CbBodComp->currentData().toString(), bodega);
        EXPECT_EQ(w->CbBodRetal->currentData().toString(), bodega);
        EXPECT_TRUE(activate(w));
    }
}
