// The sales invoice search driven by keys: what it lists (newest ids first, the days the company
// searches back without a text, the user's branch, the invoices not delivered), its searches and their
// order, the fourth choice of the settings, the access on opening and the pick handed back.

#include "ventas/busq_fixture.h"

#include "platform/db/clock.h"
#include "shell/pantallas.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

using busq_fixture::BusqTest;

// Stores invoices with factura, opens the search screen with busqueda() and drives it by keys and
// clicks, then compares the ids it lists, its headers, its buttons and the dialogs it raised.
// Settings, rights and the fields of dm are set before the screen opens; where a setting or the
// user's branch varies, each case opens a new screen and closes it before the next. What a pick or
// a button hands over is read back from fact and dm, which outlive the screen, so those ids are
// cleared before they are checked again.
class BusqListaTest : public BusqTest {};

TEST_F(BusqListaTest, FirstOpeningListsNewestIdsFirstAndShowsTheColumnsInTheirOrder)
{
    // The older date goes to the invoice stored second: an order by date would give a, b, and only
    // the order by id gives b, a.
    const int a = factura(QStringLiteral("FV"), QStringLiteral("000901"), hoy.addDays(-1));
    const int b = factura(QStringLiteral("FV"), QStringLiteral("000902"), hoy.addDays(-5));
    Tfbuscfactura *w = busqueda();
    ASSERT_FALSE(w->cerrando());
    const QList<qint64> orden = ids(w);
    ASSERT_GE(orden.size(), 2);
    EXPECT_EQ(orden.value(0), b) << "the newest id first, whatever its date";
    EXPECT_EQ(orden.value(1), a);
    // The list may hold other invoices than these two, so the whole of it is compared with a copy
    // sorted by descending id.
    QList<qint64> ordenados = orden;
    std::sort(ordenados.begin(), ordenados.end(), std::greater<qint64>());
    EXPECT_EQ(orden, ordenados);

    QStringList titulos;
    QHeaderView *h = w->GrDocumentos->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        // The loop walks the visual positions and logicalIndex turns each into the model's column,
        // so the titles are collected as the user sees them from left to right, hidden columns
        // left out.
        const int l = h->logicalIndex(v);
        if (!h->isSectionHidden(l))
            titulos << w->OrdenDocumentos->headerData(l, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos, (QStringList{"Prefijo", "Número", "Proyecto", "Fecha", "Tercero", "Contacto/R.Social", "Vend.", "Dist.", "Zona",
                                    "IVA", "Total", "Anul."}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Búsqueda de facturas de venta"));
    EXPECT_TRUE(w->LbPie->text().startsWith(QStringLiteral("Facturas: ")));
}

TEST_F(BusqListaTest, WithoutTextTheDaysSettingKeepsToTheLastDays)
{
    // The two dates sit on either side of the limit: with 30 days, the invoice of exactly 30 days
    // ago is still listed and the one of 31 days ago is not.
    const int reciente = factura(QStringLiteral("FV"), QStringLiteral("000911"), hoy.addDays(-30));
    const int vieja = factura(QStringLiteral("FV"), QStringLiteral("000912"), hoy.addDays(-31));
    struct Caso {
        const char *dias;
        const char *texto;
        bool vieja;
    };
    // Zero and a negative number of days both lift the limit. So does a text: "00091" starts both
    // numbers, 000911 and 000912, and finds the old invoice although the setting is 30.
    const Caso casos[] = {{"30", "", false}, {"0", "", true}, {"-5", "", true}, {"30", "00091", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.dias) + " / " + c.texto);
        setConfig("FACTURACION", "DOCUMENTOS", "NUMERO DE DIAS PARA BUSCAR DOCUMENTOS", QString::fromLatin1(c.dias));
        QPointer<Tfbuscfactura> w = busqueda();
        busque(w, 0, QString::fromLatin1(c.texto));
        EXPECT_TRUE(ids(w).contains(reciente));
        EXPECT_EQ(ids(w).contains(vieja), c.vieja);
        // Only the case with a limit and no text can be checked row by row, as the others may list
        // older invoices. The date column is found by its field name, so moving columns does not
        // break the check.
        if (QLatin1String(c.dias) == QLatin1String("30") && !*c.texto) {
            for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r)
                EXPECT_GE(w->OrdenDocumentos->index(r, w->CBusccomp->columnOfField(QStringLiteral("FACT_FECHA"))).data().toDate(),
                          hoy.addDays(-30));
        }
        // The screen is closed and its events are run before the next case changes the setting, so
        // two searches are never open at once here.
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(BusqListaTest, AUserOfABranchSeesOnlyTheInvoicesOfItsPrefixes)
{
    // The "matching" clause makes this an update when the prefix already exists, so the row ends
    // up with this branch either way. FI belongs to branch 2.
    exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID, PREF_ACTIVO) "
                        "values (31, 'FI', '000001', 'N', 2, 'S') matching (TIDO_COD, PREF_PRE)"));
    // A prefix of every branch (0) counts for every branch's user.
    exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID, PREF_ACTIVO) "
                        "values (31, 'FT', '000001', 'N', 0, 'S') matching (TIDO_COD, PREF_PRE)"));
    const int principal = factura(QStringLiteral("FV"), QStringLiteral("000921"), hoy);
    const int itagui = factura(QStringLiteral("FI"), QStringLiteral("000922"), hoy);
    const int todas = factura(QStringLiteral("FT"), QStringLiteral("000923"), hoy);
    // An invoice whose customer branch the company no longer has is listed all the same.
    exec(QStringLiteral("update FACTURAS set FACT_SUCURSAL = 'ZZ' where FACT_ID = ?"), {todas});
    struct Caso {
        int agencia;
        bool principal, itagui;
    };
    // Branch 0 sees both prefixes, branch 1 sees FV but not FI, and branch 2 sees FI but not FV.
    // The FT invoice is expected in all three cases.
    for (const Caso &c : {Caso{0, true, true}, Caso{1, true, false}, Caso{2, false, true}}) {
        SCOPED_TRACE(c.agencia);
        dm.agencia_usuario = c.agencia;
        QPointer<Tfbuscfactura> w = busqueda();
        EXPECT_EQ(ids(w).contains(principal), c.principal);
        EXPECT_EQ(ids(w).contains(itagui), c.itagui);
        EXPECT_TRUE(ids(w).contains(todas));
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(BusqListaTest, ASearchOrdersByItsColumnDescendingThenByIdDescending)
{
    // The customer's name is changed before the invoices are stored and a alone is renamed on the
    // invoice itself, so b and c are expected under ZULUAGA BUSQ and a under ALBA BUSQ.
    exec(QStringLiteral("update TERCEROS set TERC_NOM = 'ZULUAGA BUSQ' where TERC_NIT = '901500100'"));
    const int a = factura(QStringLiteral("FV"), QStringLiteral("000931"), hoy);
    const int b = factura(QStringLiteral("FV"), QStringLiteral("000932"), hoy);
    exec(QStringLiteral("update FACTURAS set FACT_NOMCLIENTE = 'ALBA BUSQ' where FACT_ID = ?"), {a});
    const int c = factura(QStringLiteral("FV"), QStringLiteral("000933"), hoy);
    Tfbuscfactura *w = busqueda();
    // "&Tercero" is the choice at opening.
    EXPECT_TRUE(w->RgBuscar->button(2)->isChecked());
    busque(w, 2, QStringLiteral("busq"));
    // Descending by name puts ZULUAGA before ALBA; b and c share the name, so the higher id, c,
    // goes first. The lower-case "busq" also shows that the search ignores case and looks inside
    // the name.
    EXPECT_EQ(ids(w), (QList<qint64>{c, b, a}));
    // From the text on (not anywhere): the names from "b" on, in the same order.
    busque(w, 2, QStringLiteral("b"), false);
    // ALBA BUSQ contains a "b" but sorts before it, so it would be found by a search anywhere in
    // the name and is left out by this one.
    EXPECT_TRUE(ids(w).contains(c));
    EXPECT_FALSE(ids(w).contains(a));
    // By number, a quote is just a character: nothing found, nothing broken.
    busque(w, 0, QStringLiteral("0009' or '1'='1"));
    EXPECT_TRUE(ids(w).isEmpty());
    // An empty list could also come from a query that failed, so the absence of error messages is
    // checked as well.
    EXPECT_TRUE(errors().isEmpty());
    // By seller's code (the fourth choice by default).
    exec(QStringLiteral("update FACTURAS set VEND_COD = 77 where FACT_ID = ?"), {b});
    EXPECT_EQ(w->RgBuscar->button(3)->text(), QStringLiteral("&Vendedor"));
    busque(w, 3, QStringLiteral("77"));
    // The exact list is compared: one more invoice listed under seller 77 would fail it.
    EXPECT_EQ(ids(w), (QList<qint64>{b}));
    // By date: the invoices of the day typed.
    busque(w, 1, hoy.toString(QStringLiteral("dd/MM/yyyy")));
    // Other invoices may carry the same date, so only the presence of the three is required.
    EXPECT_TRUE(ids(w).contains(a) && ids(w).contains(b) && ids(w).contains(c));
}

TEST_F(BusqListaTest, TheFourthChoiceFollowsTheSettings)
{
    struct Caso {
        const char *detalle, *proyecto, *titulo, *columna;
    };
    // The customer detail setting wins over the project one: with both at SI the choice is still
    // the reference. The seller is left for when both are NO.
    const Caso casos[] = {{"NO", "NO", "&Vendedor", "VEND_COD"},
                          {"NO", "SI", "&Proyecto", "FACT_NEGOCIO"},
                          {"SI", "NO", "&Referencia", "FACT_DETCLINOM"},
                          {"SI", "SI", "&Referencia", "FACT_DETCLINOM"}};
    const int f = factura(QStringLiteral("FV"), QStringLiteral("000941"), hoy);
    // One invoice carries both values, so the project case and the two reference cases can all
    // expect the same id.
    exec(QStringLiteral("update FACTURAS set FACT_NEGOCIO = 'OBRA41', FACT_DETCLINOM = 'SEDE NORTE' where FACT_ID = ?"), {f});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulo);
        setConfigs({{"FACTURACION", "FACTURAS", "BUSCAR FACTURAS POR DETALLE DEL CLIENTE EN LUGAR DE POR VENDEDOR", QString::fromLatin1(c.detalle)},
                     {"FACTURACION", "DOCUMENTOS", "AGRUPAR DOCUMENTOS DE VENTAS POR PROYECTO/NEGOCIO", QString::fromLatin1(c.proyecto)}});
        QPointer<Tfbuscfactura> w = busqueda();
        EXPECT_EQ(w->cuarta_columna(), QLatin1String(c.columna));
        QStringList visibles;
        // The buttons of the choices not in use stay in the group but hidden, so only the visible
        // ones are counted: the three fixed ones and one fourth choice.
        for (QAbstractButton *b : w->RgBuscar->buttons())
            if (!b->isHidden())
                visibles << b->text();
        EXPECT_EQ(visibles.size(), 4);
        EXPECT_TRUE(visibles.contains(QLatin1String(c.titulo)));
        // The button is found by its object name, RbBuscar3 for the seller, 4 for the project and
        // 5 for the reference, and the group is asked for its id, which busque needs.
        const int id = w->RgBuscar->id(w->findChild<QAbstractButton *>(QStringLiteral("RbBuscar%1").arg(
            QLatin1String(c.columna) == QLatin1String("VEND_COD") ? 3 : QLatin1String(c.columna) == QLatin1String("FACT_NEGOCIO") ? 4 : 5)));
        if (QLatin1String(c.columna) != QLatin1String("VEND_COD")) {
            // "obra4" is the start of OBRA41 and "norte" the end of SEDE NORTE, both in lower
            // case: part of the value is enough.
            busque(w, id, QLatin1String(c.columna) == QLatin1String("FACT_NEGOCIO") ? QStringLiteral("obra4") : QStringLiteral("norte"));
            EXPECT_EQ(ids(w), (QList<qint64>{f}));
        }
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(BusqListaTest, OnlyUndeliveredKeepsToLiveInvoicesNoLiveRouteSheetCarriesOrResold)
{
    const int libre = factura(QStringLiteral("FV"), QStringLiteral("000951"), hoy.addDays(-2));
    const int en_hoja = factura(QStringLiteral("FV"), QStringLiteral("000952"), hoy.addDays(-1));
    const int hoja_anulada = factura(QStringLiteral("FV"), QStringLiteral("000953"), hoy);
    const int revendida = factura(QStringLiteral("FV"), QStringLiteral("000954"), hoy);
    const int anulada = factura(QStringLiteral("FV"), QStringLiteral("000955"), hoy);
    rutero(QStringLiteral("000951"), {en_hoja}, hoy);
    rutero(QStringLiteral("000952"), {hoja_anulada}, hoy, "N", "S");
    // This sheet is live but carries no invoice, so the row in RUTERO_REFACTURA is the only thing
    // that can take revendida off the list.
    const int otra = rutero(QStringLiteral("000953"), {}, hoy);
    exec(QStringLiteral("insert into RUTERO_REFACTURA (RUTE_ID, RUTF_ITEM, RUTF_IDFACT) values (?, 1, ?)"), {otra, revendida});
    exec(QStringLiteral("update FACTURAS set FACT_ANULADO = 'S' where FACT_ID = ?"), {anulada});

    Tfbuscfactura *w = busqueda();
    // All five are listed before the box is ticked, so whatever is absent afterwards was removed
    // by the filter.
    for (int id : {libre, en_hoja, hoja_anulada, revendida, anulada})
        EXPECT_TRUE(ids(w).contains(id)) << id;
    // Ticked as a user does: the list read again at once, newest date first.
    w->CbSinEntregar->setFocus();
    QTest::keyClick(w->CbSinEntregar, Qt::Key_Space);
    ASSERT_TRUE(w->CbSinEntregar->isChecked());
    const QList<qint64> sin = ids(w);
    EXPECT_TRUE(sin.contains(libre));
    EXPECT_TRUE(sin.contains(hoja_anulada)) << "an annulled sheet carries nothing";
    EXPECT_FALSE(sin.contains(en_hoja));
    EXPECT_FALSE(sin.contains(revendida));
    EXPECT_FALSE(sin.contains(anulada));
    // The dates are today and two days ago, so the newer one has the smaller position. indexOf
    // gives -1 for an absent id, which is why both were checked as present first.
    EXPECT_LT(sin.indexOf(hoja_anulada), sin.indexOf(libre));
    // The filter stays with the searches.
    busque(w, 0, QStringLiteral("00095"));
    // All five numbers start with 00095, so a search that dropped the filter would list more than
    // these two.
    EXPECT_EQ(ids(w), (QList<qint64>{hoja_anulada, libre}));
    QTest::keyClick(w->CbSinEntregar, Qt::Key_Space);
    EXPECT_TRUE(ids(w).contains(en_hoja));
}

TEST_F(BusqListaTest, WithoutTheConsultationsRightTheScreenSaysSoAndCloses)
{
    // The administrator flag is turned off along with the rights, so that the empty list is what
    // decides.
    derechos("FACTURACION", {});
    dm.usuario_administrador = false;
    QPointer<Tfbuscfactura> w = ui::ScreenBase::create<Tfbuscfactura>();
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    EXPECT_TRUE(w->cerrando());
    EXPECT_EQ(infos().value(0), QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    // The screen is already marked as closing after show(), but it goes away later, in the event
    // loop. WA_DeleteOnClose may have destroyed it by then, so a null pointer counts as closed.
    QTest::qWaitFor([&] { return w.isNull() || !w->isVisible(); });
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(BusqListaTest, APickHandsTheInvoiceBackOnEnterAndCloses)
{
    const int f = factura(QStringLiteral("FV"), QStringLiteral("000961"), hoy);
    // Without a pick Enter on the list consults (the consultation's slot gets the id).
    {
        entrada_fixture::Registro consulta(QStringLiteral("Tfconsfactventa"));
        QPointer<Tfbuscfactura> w = busqueda();
        EXPECT_TRUE(w->BtSeleccionar->isHidden());
        elija(w, f);
        tecla(Qt::Key_Return);
        EXPECT_EQ(fact.id_factura, QString::number(f));
        // Cleared so that the second half cannot pass on the id left by this one.
        fact.id_factura.clear();
        cierre_ventanas();
    }
    // The flag must be set before the screen opens: opening reads it, shows the select button and
    // resets it, so the next search opened would be an ordinary one.
    dm.modo_consulta = true;
    QPointer<Tfbuscfactura> w = busqueda();
    EXPECT_FALSE(dm.modo_consulta) << "the flag serves once";
    EXPECT_FALSE(w->BtSeleccionar->isHidden());
    EXPECT_EQ(w->BtSeleccionar->text(), QStringLiteral("Enter:Seleccionar"));
    elija(w, f);
    tecla(Qt::Key_Return);
    EXPECT_EQ(fact.id_factura, QString::number(f));
    QTest::qWaitFor([&] { return w.isNull() || !w->isVisible(); });
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(BusqListaTest, TheButtonsOfScreensNotInTheProgramStayDisabledAndTheHandOffsGoWithTheInvoice)
{
    const int f = factura(QStringLiteral("FV"), QStringLiteral("000971"), hoy);
    {
        QPointer<Tfbuscfactura> w = busqueda();
        // Alive exactly while their screens are part of the program.
        const std::pair<QPushButton *, const char *> botones[] = {
            {w->BtRecibo, "Tfrecicajarut"}, {w->BtEntrega, "Tfentregadoc"}, {w->BtAbonos, "Tfabonoscli"}, {w->BtNotas, "Tfnotasdoc"}};
        // The expected state is asked of the screen registry by class name instead of being
        // written down, so the check holds whichever of these screens the program includes.
        for (const auto &[b, clase] : botones)
            EXPECT_EQ(b->isEnabled(), RegistroPantallas::instancia().existe(QString::fromLatin1(clase))) << b->text().toStdString();
        EXPECT_FALSE(w->BtAbonos->isEnabled()) << "no payments screen yet";
        w->close();
        QApplication::processEvents();
    }
    // The three classes are registered before the second search is opened and stay so until the
    // test ends; the payments button was disabled above without its class.
    entrada_fixture::Registro notas(QStringLiteral("Tfnotasdoc"));
    entrada_fixture::Registro abonos(QStringLiteral("Tfabonoscli"));
    entrada_fixture::Registro cruces(QStringLiteral("Tfcrucesdoc"));
    Tfbuscfactura *w = busqueda();
    struct Caso {
        const char *clase;
        std::function<void()> accion;
    };
    // Payments and crossings are reached by key, the notes by a click on their button.
    const Caso casos[] = {{"Tfabonoscli", [] { tecla(Qt::Key_F7); }},
                          {"Tfcrucesdoc", [] { tecla(Qt::Key_F8); }},
                          {"Tfnotasdoc", [w] { QTest::mouseClick(w->BtNotas, Qt::LeftButton); }}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clase);
        // Both fields are cleared in each case, since all of them hand over the same type and id
        // and a button that did nothing would otherwise pass.
        dm.tipo_documento_consulta.clear();
        dm.id_documento_consulta.clear();
        QApplication::setActiveWindow(w);
        elija(w, f);
        c.accion();
        EXPECT_EQ(dm.tipo_documento_consulta, QStringLiteral("31"));
        EXPECT_EQ(dm.id_documento_consulta, QString::number(f));
        // The search stays open for the next case, so only the other windows are closed.
        cierre_ventanas_excepto(w);
    }
    // F12 is no key of this screen: its button acts on a click only.
    dm.id_documento_consulta.clear();
    QApplication::setActiveWindow(w);
    elija(w, f);
    tecla(Qt::Key_F12);
    EXPECT_TRUE(dm.id_documento_consulta.isEmpty());
}

}  // namespace
