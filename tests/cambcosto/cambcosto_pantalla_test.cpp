// The new cost change (Tfcambcosto) as a supervisor uses it: the number typed and completed, the item
// chosen with its description, unit and the average at the date, the item search, the save through
// the family's steps with its revaluation row, costs in both books and one balanced voucher per book,
// a change dated a year back valued once after its commit, what the database refuses, the date
// locks, and the drafts of each user.

#include "cambcosto/cambcosto_fixture.h"

#include "documents/grabacion.h"
#include "platform/db/numberformat.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QString>
#include <QStringList>

namespace cambcosto_pantalla {

using cambcosto_fixture::CambioCostoTest;
using cambcosto_fixture::CierreVentanas;
using cambcosto_fixture::Registro;
using cambcosto_fixture::Costo;
using db::Decimal;

class PantallaCambioCostoTest : public CambioCostoTest {};

TEST_F(PantallaCambioCostoTest, OpensEmptyAtItsSizeWithTheFirstPrefixAndItsNextNumber)
{
    {
        auto *n = ui::ScreenBase::create<Tfcambcosto>();
        EXPECT_EQ(n->size(), QSize(628, 227)) << n->width() << "x" << n->height();
        n->setAttribute(Qt::WA_DeleteOnClose);
        n->close();
        QApplication::processEvents();
    }
    Tfcambcosto *w = abra();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cambio de costo (Valor Neto Realizable)"));
    EXPECT_EQ(w->prefijo(), QStringLiteral("0000"));
    EXPECT_EQ(w->numero(), QStringLiteral("000001"));
    EXPECT_FALSE(w->EdNumero->isReadOnly());
    EXPECT_EQ(w->EdFecha->date(), hoy);
    EXPECT_TRUE(w->EdArticulo->text().isEmpty());
    EXPECT_FALSE(w->DgDetalle->isVisible()) << "a cost change has no lines";
    EXPECT_TRUE(w->EdDesArticulo->isReadOnly());
    EXPECT_TRUE(w->EdUnidad->isReadOnly());
    // The observations' caption.
    EXPECT_TRUE(etiquetas(w).contains(QStringLiteral("Observacion:"))) << etiquetas(w).join(" | ").toStdString();
    EXPECT_FALSE(etiquetas(w).contains(QStringLiteral("Obs:")));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(PantallaCambioCostoTest, ANumberTypedIsCompletedAndAnAutomaticPrefixShowsItsNumberReadOnly)
{
    {
        Tfcambcosto *w = abra();
        digite(w->EdNumero, QStringLiteral("15"));
        EXPECT_EQ(w->numero(), QStringLiteral("000015"));
        w->close();
    }
    exec(QStringLiteral("update PREFIJOS set PREF_AUTO = 'S', PREF_ACTUAL = '000042' where TIDO_COD = 10"));
    Tfcambcosto *w = abra();
    EXPECT_EQ(w->numero(), QStringLiteral("000042"));
    EXPECT_TRUE(w->EdNumero->isReadOnly());
}

// The item fills its description, unit and the average at the document's date; a later date does not
// read it again, the item chosen again does.
TEST_F(PantallaCambioCostoTest, TheItemFillsItsCostAtTheDateAndALaterDateChangeDoesNot)
{
    // ZC3's average at the start of the month before last and today differ.
    const QDate antes = QDate(hoy.year(), hoy.month(), 1).addMonths(-2).addDays(3);
    const Costo entonces = costo("ZC3", antes), ahora = costo("ZC3", hoy);
    ASSERT_NE(entonces.promedio, ahora.promedio);

    Tfcambcosto *w = abra();
    digite(w->EdFecha, antes.toString(QStringLiteral("yyyy/MM/dd")));
    digite(w->EdArticulo, QStringLiteral("ZC3"));
    EXPECT_EQ(w->EdDesArticulo->text(), QStringLiteral("AZUCAR COSTO"));
    EXPECT_EQ(w->EdUnidad->text(), QStringLiteral("UND"));
    EXPECT_EQ(w->EdCostoActual->text(), db::formatDisplay(entonces.promedio, 2));

    digite(w->EdFecha, hoy.toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(w->EdCostoActual->text(), db::formatDisplay(entonces.promedio, 2)) << "the date alone reads nothing";

    digite(w->EdArticulo, QStringLiteral("ZC1"));
    digite(w->EdArticulo, QStringLiteral("ZC3"));
    EXPECT_EQ(w->EdCostoActual->text(), db::formatDisplay(ahora.promedio, 2)) << "choosing the item again reads it at the date";
}

TEST_F(PantallaCambioCostoTest, AnUnknownOrInactiveItemIsToldAndItsCodeCleared)
{
    const char *casos[] = {"NOEXISTE", "ZC2"};
    Tfcambcosto *w = abra();
    for (const char *codigo : casos) {
        SCOPED_TRACE(codigo);
        linea.showText(QString());
        digite(w->EdArticulo, QString::fromLatin1(codigo));
        EXPECT_TRUE(warning().contains(QStringLiteral("El artículo está inactivo."))) << warning().toStdString();
        EXPECT_TRUE(w->EdArticulo->text().isEmpty());
        EXPECT_TRUE(w->EdDesArticulo->text().isEmpty());
        EXPECT_TRUE(w->EdCostoActual->text().isEmpty());
    }
}

// "?" + text opens the item search with that text; the item chosen there comes back when the screen is
// activated again, with its description and cost. F9 opens it on the item there is.
TEST_F(PantallaCambioCostoTest, AQuestionMarkOpensTheItemSearchAndItsChoiceComesBack)
{
    QStringList textos, posiciones;
    Registro buscarti(QStringLiteral("TFBuscarti"), [this, &textos, &posiciones] {
        textos << art.texto_busqueda_articulo;
        posiciones << dm.articulo_buscado;
    });
    CierreVentanas cierre(QStringLiteral("TFBuscarti"));
    Tfcambcosto *w = abra();
    digite(w->EdArticulo, QStringLiteral("?azucar"));
    EXPECT_EQ(textos, QStringList{QStringLiteral("azucar")});
    dm.articulo_buscado = QStringLiteral("ZC3");
    w->active();
    EXPECT_TRUE(dm.articulo_buscado.isEmpty()) << "the hand-off serves once";
    EXPECT_EQ(w->EdArticulo->text(), QStringLiteral("ZC3"));
    EXPECT_EQ(w->EdDesArticulo->text(), QStringLiteral("AZUCAR COSTO"));
    EXPECT_EQ(w->EdCostoActual->text(), db::formatDisplay(costo("ZC3", hoy).promedio, 2));

    ASSERT_TRUE(activate(w));
    w->EdConcepto->setFocus();
    tecla(w, Qt::Key_F9);
    EXPECT_EQ(posiciones.value(1), QStringLiteral("ZC3")) << "F9 opens the search on the item";
}

// F4 is the family's search key here too (the button beside the number opens the same screen); F6,
// the third parties of other documents, opens nothing.
TEST_F(PantallaCambioCostoTest, F4OpensTheSearchAndF6Nothing)
{
    int busquedas = 0, terceros = 0;
    Registro busqueda(QStringLiteral("Tfbusccambcosto"), [&busquedas] { ++busquedas; });
    Registro tercero(QStringLiteral("Tfterceros"), [&terceros] { ++terceros; });
    CierreVentanas cierre(QStringLiteral("Tfbusccambcosto"));
    Tfcambcosto *w = abra();
    ASSERT_TRUE(activate(w));
    w->EdConcepto->setFocus();
    tecla(w, Qt::Key_F6);
    EXPECT_EQ(terceros, 0);
    tecla(w, Qt::Key_F4);
    EXPECT_EQ(busquedas, 1);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

// F2: the change is stored with its ledger row (quantity 0, the new cost, at its date), the item's
// average from that date is the new cost in both books, one balanced voucher per book, the print, and
// the next document of the prefix with its next number.
TEST_F(PantallaCambioCostoTest, F2StoresTheRevaluationPostsBothBooksPrintsAndStartsTheNext)
{
    const QDate fecha = hoy.addDays(-2);
    const Costo antes = costo("ZC1", fecha);
    ASSERT_EQ(antes.cantidad, Decimal(6));
    Tfcambcosto *w = abra();
    QList<documentos::Paso> pasos;
    w->grabacion().al_paso = [&pasos](documentos::Paso p) { pasos << p; };
    digite_cambio(w, QStringLiteral("ZC1"), QStringLiteral("800"), QStringLiteral("Valor neto realizable"), fecha);
    grabe_cambio(w);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_TRUE(w->ultima_grabacion().grabada);
    using documentos::Paso;
    EXPECT_EQ(pasos, (QList<Paso>{Paso::CierreLinea, Paso::Verificacion, Paso::Interfaz, Paso::Id, Paso::Escritura, Paso::Valoracion,
                                  Paso::Contabilizacion, Paso::Revision, Paso::Pendiente, Paso::Copia, Paso::Impresion,
                                  Paso::Siguiente}));
    const int id = w->ultima_grabacion().id;
    const db::Row c = admin.selectOne(QStringLiteral("select CACO_NUMERO, CACO_FECHA, ARTI_COD, CACO_ANTCOSTO, CACO_NVOCOSTO, "
                                                     "CACO_CONCEPTO, CACO_USUARIO, CACO_ANULADO from CAMBIO_COSTO where CACO_ID = ?"),
                                      {id});
    EXPECT_EQ(c.text(0).trimmed(), QStringLiteral("000001"));
    EXPECT_EQ(c.value(1).toDate(), fecha);
    EXPECT_EQ(c.text(2).trimmed(), QStringLiteral("ZC1"));
    EXPECT_EQ(db::toDecimalOrZero(c.value(3)), antes.promedio.roundTo(2));
    EXPECT_EQ(db::toDecimalOrZero(c.value(4)), Decimal(800));
    EXPECT_EQ(c.text(7), QStringLiteral("N"));

    const db::Row m = admin.selectOne(QStringLiteral("select MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_COSTONIIF, MVAR_VALOR, "
                                                     "MVAR_FECHA from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 10 and MVAR_IDREF = ?"),
                                      {id});
    EXPECT_EQ(db::toDecimalOrZero(m.value(0)), Decimal(0));
    EXPECT_EQ(m.text(1), QStringLiteral("V"));
    EXPECT_EQ(db::toDecimalOrZero(m.value(2)), Decimal(800));
    EXPECT_EQ(db::toDecimalOrZero(m.value(3)), Decimal(800));
    EXPECT_EQ(db::toDecimalOrZero(m.value(4)), Decimal(6) * Decimal(800) - antes.valor);
    EXPECT_EQ(m.value(5).toDate(), fecha);

    for (const QDate &d : {fecha, hoy}) {
        const Costo despues = costo("ZC1", d);
        EXPECT_EQ(despues.promedio, Decimal(800));
        EXPECT_EQ(despues.promedio_niif, Decimal(800));
        EXPECT_EQ(despues.valor, Decimal(4800));
    }
    EXPECT_EQ(comprobantes(id), 1);
    comprobante_cuadrado(10, id);
    EXPECT_EQ(pendientes(id), 0);
    // The voucher moves the value of the change: inventory credited, the counter-account debited.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(d.CODE_DEBITO) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e "
                                                       "on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 10 and e.ENCO_IDREF = ?"),
                                            {id})),
              (antes.valor - Decimal(4800)).roundTo(2));
    EXPECT_EQ(impresas, QStringList{QString::number(id)});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 10 and AUDI_OPER = 'I' and AUDI_IDDOC = ?"), {id}), 1);

    // The next document: same prefix, its next number, nothing typed.
    EXPECT_EQ(w->prefijo(), QStringLiteral("0000"));
    EXPECT_EQ(w->numero(), QStringLiteral("000002"));
    EXPECT_TRUE(w->EdArticulo->text().isEmpty());
    EXPECT_TRUE(w->EdNuevoCosto->text().isEmpty());
    EXPECT_FALSE(w->trabajo_sin_grabar());
    // F2 on the empty next document writes nothing: the database asks for the item.
    dialogs.clear();
    grabe_cambio(w);
    EXPECT_EQ(cambios(), 1);
}

// A change a year back: the item is valued again once, after the commit, from the change's month; the
// rows after it are valued from the new cost (MOVIMIENTO_VALORADO) while what they were posted with
// stays on them.
TEST_F(PantallaCambioCostoTest, AChangeAYearBackRevaluesTheItemOnceAndLaterRowsKeepTheirPostings)
{
    const QDate fecha = hoy.addYears(-1);
    auto guardados = [this] {
        QList<QVariantList> filas;
        for (const db::Row &r : admin.select(QStringLiteral("select MVAR_CONS, MVAR_COSTO, MVAR_VALOR from MOVIMIENTO_ARTICULO "
                                                            "where ARTI_COD = 'ZC3' and MVAR_TIPODOC <> 10 order by MVAR_CONS")))
            filas << QVariantList{r.value(0), r.value(1), r.value(2)};
        return filas;
    };
    const QList<QVariantList> antes = guardados();
    const Costo estado = costo("ZC3", fecha);
    ASSERT_GT(estado.cantidad, Decimal(0));

    Tfcambcosto *w = abra();
    int valoraciones = 0;
    w->grabacion().al_paso = [&valoraciones](documentos::Paso p) {
        if (p == documentos::Paso::Valoracion)
            ++valoraciones;
    };
    digite_cambio(w, QStringLiteral("ZC3"), QStringLiteral("100"), QStringLiteral("Un ano atras"), fecha);
    grabe_cambio(w);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_TRUE(w->ultima_grabacion().grabada);
    const int id = w->ultima_grabacion().id;
    EXPECT_EQ(valoraciones, 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RECOSTEO_PENDIENTE where ARTI_COD = 'ZC3'")), 0) << "valued at the save";
    EXPECT_EQ(guardados(), antes) << "later rows keep what they were posted with";
    EXPECT_EQ(costo("ZC3", fecha).promedio, Decimal(100));

    // The first exit after the change is valued at the new cost (nothing entered between them), and the
    // walk ends where the item's current state stands.
    const QList<db::Row> valorados = admin.select(
        QStringLiteral("select CONS, COSTEO, CANTIDAD, COSTO, PROMEDIO, SALDO_CANT, SALDO_VALOR from MOVIMIENTO_VALORADO('ZC3', ?, null)"),
        {fecha});
    ASSERT_FALSE(valorados.isEmpty());
    EXPECT_EQ(valorados.first().text(1), QStringLiteral("V"));
    EXPECT_EQ(db::toDecimalOrZero(valorados.first().value(4)), Decimal(100));
    for (const db::Row &r : valorados) {
        if (r.text(1) == QLatin1String("P")) {
            EXPECT_EQ(db::toDecimalOrZero(r.value(3)), Decimal(100)) << "the first exit after the change";
            break;
        }
        if (r.text(1) == QLatin1String("C"))
            break;
    }
    const db::Row actual = admin.selectOne(QStringLiteral("select SAAR_CANT, SAAR_VALOR, SAAR_PROMEDIO from SALDOS_ARTICULO where ARTI_COD = 'ZC3'"));
    EXPECT_EQ(db::toDecimalOrZero(actual.value(0)), db::toDecimalOrZero(valorados.last().value(5)));
    EXPECT_EQ(db::toDecimalOrZero(actual.value(1)), db::toDecimalOrZero(valorados.last().value(6)));
    EXPECT_EQ(db::toDecimalOrZero(actual.value(2)), db::toDecimalOrZero(valorados.last().value(4)));
    EXPECT_EQ(comprobantes(id), 1);
    comprobante_cuadrado(10, id);
}

// What the database refuses is told in its own words, nothing is stored, and the document stays on
// screen for another F2.
TEST_F(PantallaCambioCostoTest, TheDatabaseRefusesAChangeWithoutItemOrWithANegativeCost)
{
    struct Caso {
        const char *caso, *articulo, *nuevo, *mensaje;
    };
    const Caso casos[] = {
        {"no item", "", "500", "Debe indicar el artículo del cambio de costo."},
        {"negative cost", "ZC1", "-5", "El nuevo costo del artículo ZC1 no puede ser negativo."},
        {"no cost", "ZC1", "", "Debe indicar el nuevo costo del artículo ZC1."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        Tfcambcosto *w = abra();
        if (*c.articulo)
            digite(w->EdArticulo, QString::fromLatin1(c.articulo));
        if (*c.nuevo)
            digite(w->EdNuevoCosto, QString::fromLatin1(c.nuevo));
        dialogs.clear();
        grabe_cambio(w);
        EXPECT_FALSE(w->ultima_grabacion().grabada);
        EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Escritura);
        EXPECT_TRUE(dialogs.texts().join(u'|').contains(QString::fromUtf8(c.mensaje))) << dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(cambios(), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 10")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 10")), 0);
        EXPECT_EQ(w->EdArticulo->text(), QString::fromLatin1(c.articulo)) << "the document stays on screen";
        EXPECT_TRUE(impresas.isEmpty());
        w->close();
        cierre_ventanas();
    }
}

// A change of an item with no stock at its date moves no value: no voucher, and nothing waits to be
// posted; its average is the new cost all the same.
TEST_F(PantallaCambioCostoTest, AChangeWithoutStockAtItsDatePostsNothingAndWaitsForNothing)
{
    Tfcambcosto *w = abra();
    digite_cambio(w, QStringLiteral("ZC4"), QStringLiteral("250"));
    grabe_cambio(w);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_TRUE(w->ultima_grabacion().grabada);
    const int id = w->ultima_grabacion().id;
    EXPECT_EQ(movimientos(id), 1);
    EXPECT_EQ(comprobantes(id), 0);
    EXPECT_EQ(pendientes(id), 0);
    EXPECT_EQ(costo("ZC4", hoy).promedio, Decimal(250));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
}

// The date goes through the company's and the branch's locks like every document's.
TEST_F(PantallaCambioCostoTest, TheDateIsCheckedAgainstTheBranchLock)
{
    const QDate cierre = hoy.addDays(-20);
    const int sucursal = value(QStringLiteral("select first 1 SUCU_ID from SUCURSALES where SUCU_ID <> 0 order by SUCU_ID")).toInt();
    ASSERT_NE(sucursal, 0);
    exec(QStringLiteral("update PREFIJOS set SUCU_ID = ? where TIDO_COD = 10 and PREF_PRE = '0000'"), {sucursal});
    exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = ? where SUCU_ID = ?"), {cierre, sucursal});
    QPointer<Tfcambcosto> w = abra();
    dialogs.clear();
    // The supervisor's key is not given: the screen closes itself.
    QTimer::singleShot(50, [] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (v->isVisible() && v->inherits("QDialog"))
                v->close();
    });
    digite(w->EdFecha, cierre.addDays(-1).toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_TRUE(infos().contains(QStringLiteral("La sucursal esta bloqueada a: ") + cierre.toString(QStringLiteral("yyyy/MM/dd"))))
        << infos().join(" | ").toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || w->cerrando()) << "without the supervisor's key the screen closes";
    EXPECT_EQ(cambios(), 0);
}

// A user's unfinished draft is offered to that user only; taken up again it is saved as typed.
TEST_F(PantallaCambioCostoTest, DraftsAreEachUsersOwn)
{
    exec(QStringLiteral("insert into CAMBIO_COSTO (CACO_ID, PREF_PRE, CACO_NUMERO, CACO_FECHA, CACO_CONCEPTO, ARTI_COD, "
                        "CACO_NVOCOSTO, CACO_USUARIO) values (0, '0000', '000009', ?, 'De otro', 'ZC1', 1, 'OTRO')"),
         {hoy});
    {
        Tfcambcosto *w = abra();
        EXPECT_TRUE(preguntas().isEmpty()) << "another user's draft is not offered";
        EXPECT_TRUE(w->EdConcepto->text().isEmpty());
        w->close();
    }
    exec(QStringLiteral("insert into CAMBIO_COSTO (CACO_ID, PREF_PRE, CACO_NUMERO, CACO_FECHA, CACO_CONCEPTO, ARTI_COD, "
                        "CACO_NVOCOSTO, CACO_USUARIO) values (-1, '0000', '000010', ?, 'Mi borrador', 'ZC1', 900, ?)"),
         {hoy, dm.usuario_actual});
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);   // "Recuperarlo"
    Tfcambcosto *w = abra();
    EXPECT_EQ(preguntas(), QStringList{cambcosto::definicion().vocabulario.borrador});
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Mi borrador"));
    EXPECT_EQ(w->EdArticulo->text(), QStringLiteral("ZC1"));
    grabe_cambio(w);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_TRUE(w->ultima_grabacion().grabada);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CAMBIO_COSTO where CACO_ID <= 0 and CACO_USUARIO = ?"), {dm.usuario_actual}), 0)
        << "the draft went with the save";
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CAMBIO_COSTO where CACO_ID <= 0 and CACO_USUARIO = 'OTRO'")), 1);
    EXPECT_EQ(costo("ZC1", hoy).promedio, Decimal(900));
}

// Esc closes without asking when nothing was typed; with an item typed it asks first.
TEST_F(PantallaCambioCostoTest, EscAsksOnlyWhenSomethingWasTyped)
{
    {
        QPointer<Tfcambcosto> w = abra();
        tecla(w, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_TRUE(preguntas().isEmpty());
    }
    QPointer<Tfcambcosto> w = abra();
    digite(w->EdArticulo, QStringLiteral("ZC1"));
    dialogs.expectQuestion(ui::Answer::No);
    tecla(w, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?")});
    EXPECT_EQ(cambios(), 0);
}

}  // namespace cambcosto_pantalla
