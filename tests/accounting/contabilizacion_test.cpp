// The posting contract: contabilice_documento over a document's procedures in both books, the
// caller's steps after it, and the choice of the interface with none, one and several interfaces.

#include "fixture.h"

#include "accounting/preginterfaz.h"
#include "platform/ui/datagrid.h"
#include "shell/pantallas.h"

#include <QPointer>
#include <QPushButton>

namespace {

using Contabilizacion = ContabilidadTest;

// Opens the one message that lists posting errors. Each error follows as "number:text " with a
// trailing space, in the order found, so the tests that compare the whole string depend on that
// spacing.
const QString kErrores = QStringLiteral("Se presentaron los siguientes errores en la contabilización: ");

// The document has nothing to post: the call answers 0 without a dialog, and completing with that
// 0 leaves no voucher behind.
TEST_F(Contabilizacion, UnProcedimientoSinFilaNoHaceNada)
{
    creeDocumentoPrueba();
    // Set to true beforehand so that the later check proves the call itself resets the flag,
    // rather than finding it false already.
    dm.mostrar_contabilizacion = true;
    const int idc = contabilice_documento({11, "CONTABIL_NADA", true}, 5, 2, QDate(2026, 12, 1));
    EXPECT_EQ(idc, 0);
    EXPECT_FALSE(dm.mostrar_contabilizacion);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    complete_contabilizacion(11, 5, idc);
    EXPECT_EQ(comprobantes(11, 5), 0);
}

TEST_F(Contabilizacion, UnDocumentoSeContabilizaEnLosDosLibrosUnaSolaVez)
{
    creeDocumentoPrueba();
    // The two lines give the total checked below: 3 x 1500 + 2 x 700 = 4500 + 1400 = 5900, debited
    // and credited in each book.
    entrada(10, QDate(2026, 12, 1), QStringLiteral("890900608"), {{"100101", "3", "1500"}, {"100103", "2", "700"}});
    const int idc = contabilice_documento(kEntradaPrueba, 10, 2, QDate(2026, 12, 1));
    ASSERT_GT(idc, 0) << dialogs.lastText().toStdString();
    EXPECT_FALSE(dm.mostrar_contabilizacion);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    // No review to show: the voucher came with the posting, and completing it writes no second one.
    EXPECT_EQ(comprobantes(11, 10), 1);
    complete_contabilizacion(11, 10, idc);
    EXPECT_EQ(comprobantes(11, 10), 1);
    // The last argument picks the book: false reads the local voucher, true the NIIF one. Both are
    // summed for the same type and id.
    const Sumas l = sumas(11, 10, false), n = sumas(11, 10, true);
    EXPECT_EQ(l.debitos, dec("5900"));
    EXPECT_EQ(l.creditos, dec("5900"));
    EXPECT_EQ(n.debitos, dec("5900"));
    EXPECT_EQ(n.creditos, dec("5900"));

    // Posted again: refused with the database's reason, the voucher stays the only one.
    EXPECT_EQ(contabilice_documento(kEntradaPrueba, 10, 2, QDate(2026, 12, 1)), 0);
    EXPECT_EQ(infos(), QStringList{kErrores + QStringLiteral("1:El documento ya tiene un comprobante contable. ")});
    EXPECT_EQ(comprobantes(11, 10), 1);
}

TEST_F(Contabilizacion, ElLibroNiifEmpiezaEnElAnoDeApertura)
{
    creeDocumentoPrueba();
    struct Caso {
        int id;
        QDate fecha;
        bool niif;
    };
    // The two dates sit on either side of the year change: 31 December 2015 gets local lines only,
    // 1 January 2016 gets lines in both books. The local book has its 2 lines in both cases.
    const Caso casos[] = {{20, QDate(2015, 12, 31), false}, {21, QDate(2016, 1, 1), true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        entrada(c.id, c.fecha, QStringLiteral("890900608"), {{"100101", "1", "100"}});
        const int idc = contabilice_documento(kEntradaPrueba, c.id, 2, c.fecha);
        ASSERT_GT(idc, 0);
        complete_contabilizacion(11, c.id, idc);
        EXPECT_EQ(sumas(11, c.id, false).lineas, 2);
        EXPECT_EQ(sumas(11, c.id, true).lineas, c.niif ? 2 : 0);
    }
}

TEST_F(Contabilizacion, LaRevisionSePideCuandoLaInterfazLoDice)
{
    creeDocumentoPrueba();
    // This flag on interface 2, the one passed to the posting below, is what makes the posting ask
    // for a review and hold the voucher back until complete_contabilizacion runs.
    exec(QStringLiteral("update INTERFAZ_INVENTARIO set ININ_CONFIRMAR = 'S' where ININ_ID = 2"));
    entrada(30, QDate(2026, 12, 1), QStringLiteral("890900608"), {{"100101", "1", "100"}});
    int tipoVisto = 0, idVisto = 0;
    // Registers a replacement for the review window. The factory reads the type and id from fdm at
    // the moment the window is built, which proves they are already in place when the screen is
    // opened.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfcontabiliza"), [&](QWidget *padre) {
        tipoVisto = fdm->tipo_documento_contabilizar;
        idVisto = fdm->id_documento_contabilizar;
        auto *w = new QWidget(padre);
        // Closes the window from the event loop, as no user is there to do it. With w as the
        // context object, the timer is dropped if the window is destroyed first.
        QTimer::singleShot(0, w, [w] {
            w->setProperty("resultadoModal", 2);
            w->close();
        });
        return w;
    });
    const int idc = contabilice_documento(kEntradaPrueba, 30, 2, QDate(2026, 12, 1));
    ASSERT_GT(idc, 0);
    EXPECT_TRUE(dm.mostrar_contabilizacion);
    EXPECT_EQ(comprobantes(11, 30), 0) << "with a review to show, the voucher waits for it";
    complete_contabilizacion(11, 30, idc);
    // The factory writes to local variables of this test by reference, so it is taken out of the
    // registry before they go out of scope.
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfcontabiliza"));
    EXPECT_EQ(tipoVisto, 11);
    EXPECT_EQ(idVisto, 30);
    // The pending posting runs whatever the review answered.
    EXPECT_EQ(comprobantes(11, 30), 1);
}

TEST_F(Contabilizacion, ConErroresSeMuestraUnMensajeYNoQuedaNadaContabilizado)
{
    creeDocumentoPrueba();
    // The null QString leaves the document without a third party, which account 233595 requires.
    // The credit is therefore missing, and the same posting also reports debits of 100.00 against
    // credits of 0.00.
    entrada(40, QDate(2026, 12, 1), QString(), {{"100101", "1", "100"}});
    const int idc = contabilice_documento(kEntradaPrueba, 40, 2, QDate(2026, 12, 1));
    EXPECT_EQ(idc, 0);
    EXPECT_FALSE(dm.mostrar_contabilizacion);
    // One list element means one dialog: both errors are joined behind the prefix instead of being
    // shown one by one.
    EXPECT_EQ(infos(), QStringList{kErrores + QStringLiteral("14:La cuenta 233595 requiere un tercero. ") +
                                   QStringLiteral("20:El comprobante queda descuadrado: débitos 100.00, créditos 0.00. ")});
    EXPECT_EQ(propuestas(11, 40), 0);
    EXPECT_EQ(comprobantes(11, 40), 0);
    // No NIIF pass ran after the local errors.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC = 1011 and ERRO_IDDOC = 40")), 0);

    // Fixed, the document is posted later.
    exec(QStringLiteral("update PRUEBA_DOCUMENTO set NIT = '890900608' where ID = 40"));
    // Forgets the message of the failed attempt, so the final check on the dialogs covers only the
    // second posting.
    dialogs.clear();
    const int otra = contabilice_documento(kEntradaPrueba, 40, 2, QDate(2026, 12, 1));
    ASSERT_GT(otra, 0);
    complete_contabilizacion(11, 40, otra);
    EXPECT_EQ(comprobantes(11, 40), 1);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(Contabilizacion, UnFalloNiifNoDejaElDocumentoSoloEnElLibroLocal)
{
    creeDocumentoPrueba();
    // Only the NIIF interface gets an account that does not exist. The local pass has nothing to
    // object to, so the failure comes after it and must undo its work too.
    exec(QStringLiteral("update INTERFAZ_INVENTARIO_NIIF set ININ_CTACIERRE = '229999' where ININ_ID = 2"));
    entrada(50, QDate(2026, 12, 1), QStringLiteral("890900608"), {{"100101", "1", "100"}});
    const int idc = contabilice_documento(kEntradaPrueba, 50, 2, QDate(2026, 12, 1));
    EXPECT_EQ(idc, 0);
    EXPECT_EQ(infos(), QStringList{kErrores + QStringLiteral("11:La cuenta NIIF 229999 no existe. ") +
                                   QStringLiteral("20:El comprobante NIIF queda descuadrado: débitos 100.00, créditos 0.00. ")});
    // NIIF errors are stored under the document type plus 1000, so type 11 becomes 1011. The two
    // rows match the two errors in the message, 11 and 20, and they outlive the undone posting.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC = 1011 and ERRO_IDDOC = 50")), 2);
    // Completing after a failure must be harmless: idc is 0 here, and neither a proposal nor a
    // voucher may appear.
    complete_contabilizacion(11, 50, idc);
    EXPECT_EQ(propuestas(11, 50), 0);
    EXPECT_EQ(comprobantes(11, 50), 0);
}

// A tax of the document is posted to its account, or the posting is refused: a voucher that leaves
// the VAT or the consumption tax out credits the supplier less than the document says (the demo's
// entries were posted that way until their interfaces had the tax accounts).
TEST_F(Contabilizacion, UnImpuestoSinCuentaEsUnErrorYNuncaUnComprobanteCorto)
{
    creeDocumentoPrueba();
    struct Caso {
        const char *caso;
        // ivaLocal and ivaNiif set the VAT mode of each book separately, while consumo goes to
        // both. A null ctaIvaLocal is stored as SQL NULL, meaning the local interface names no VAT
        // account.
        const char *ivaLocal, *ctaIvaLocal, *ivaNiif, *consumo;
        const char *iva, *valorConsumo;
        QString error;        // empty: the document is posted
        // Null in the cases that expect an error; the loop continues before reading it there.
        const char *total;    // what the supplier is credited in each book
    };
    // As the cases show, K posts to the account named in the interface, A to the family's account,
    // and N posts nothing. N is accepted only while the document has no such tax. Each document is
    // 10 x 1000 = 10000, so the totals are 10000 + 1900 = 11900 with VAT and 10000 + 300 = 10300
    // with consumption tax.
    const Caso casos[] = {
        {"the demo's interface posts the VAT", "K", "240810", "K", "K", "1900", "0", {}, "11900"},
        {"the VAT to the family's account", "A", nullptr, "A", "K", "1900", "0", {}, "11900"},
        {"no tax, no tax account needed", "N", nullptr, "N", "N", "0", "0", {}, "10000"},
        {"the consumption tax to its account", "N", nullptr, "N", "K", "0", "300", {}, "10300"},
        {"VAT left out of the local book", "N", nullptr, "K", "K", "1900", "0",
         QStringLiteral("16:La interfaz 2 no tiene cuenta para el I.V.A. del documento (1900.00). "), nullptr},
        {"VAT left out of the NIIF book", "K", "240810", "N", "K", "1900", "0",
         QStringLiteral("16:La interfaz 2 no tiene cuenta NIIF para el I.V.A. del documento (1900.00). "), nullptr},
        {"VAT to an account the interface does not name", "K", nullptr, "K", "K", "1900", "0",
         QStringLiteral("10:Falta la cuenta de I.V.A."), nullptr},
        {"consumption tax left out", "K", "240810", "K", "N", "0", "300",
         QStringLiteral("16:La interfaz 2 no tiene cuenta para el impuesto al consumo del documento (300.00). "), nullptr},
    };
    int id = 700;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case gets its own document, from 701 on, so the vouchers and error rows of one case
        // are not counted in the next.
        ++id;
        // All the cases share interface 2, so every setting that varies is written again each
        // round; otherwise a case would inherit the previous one's. With ININ_CONFIRMAR at 'N' no
        // review is asked for.
        exec(QStringLiteral("update INTERFAZ_INVENTARIO set ININ_CONFIRMAR = 'N', ININ_IVAV = ?, ININ_CTAIVA = ?, ININ_CONSUMO = ?, "
                            "ININ_CTACONSUMO = '243605' where ININ_ID = 2"),
             {QString::fromLatin1(c.ivaLocal), c.ctaIvaLocal ? QVariant(QString::fromLatin1(c.ctaIvaLocal)) : QVariant(),
              QString::fromLatin1(c.consumo)});
        // The NIIF interface names its VAT account in all the cases, so only the mode can leave
        // the VAT out of that book.
        exec(QStringLiteral("update INTERFAZ_INVENTARIO_NIIF set ININ_IVAV = ?, ININ_CTAIVA = '240810', ININ_CONSUMO = ?, "
                            "ININ_CTACONSUMO = '243605' where ININ_ID = 2"),
             {QString::fromLatin1(c.ivaNiif), QString::fromLatin1(c.consumo)});
        entrada(id, QDate(2026, 12, 1), QStringLiteral("890900608"), {{"100101", "10", "1000"}}, c.iva);
        exec(QStringLiteral("update PRUEBA_DOCUMENTO set CONSUMO = ? where ID = ?"), {QVariant::fromValue(dec(c.valorConsumo)), id});
        dialogs.clear();
        const int idc = contabilice_documento(kEntradaPrueba, id, 2, QDate(2026, 12, 1));
        // Called before the result is checked, so the refused cases also prove that completing
        // with 0 writes nothing.
        complete_contabilizacion(11, id, idc);
        if (!c.error.isEmpty()) {
            EXPECT_EQ(idc, 0);
            ASSERT_EQ(infos().size(), 1) << dialogs.texts().join(u'|').toStdString();
            // Only the start is compared, because further errors may follow the expected one in
            // the same message.
            EXPECT_TRUE(infos().first().startsWith(kErrores + c.error)) << infos().first().toStdString();
            // Nothing in either book, the error rows stay for the document posted later.
            EXPECT_EQ(comprobantes(11, id), 0);
            EXPECT_EQ(propuestas(11, id), 0);
            // Looks under both types because the refusal may come from the local pass (11) or the
            // NIIF pass (1011), depending on the case.
            EXPECT_GT(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_TIPODOC in (11, 1011) and ERRO_IDDOC = ?"), {id}), 0);
            continue;
        }
        ASSERT_GT(idc, 0) << dialogs.lastText().toStdString();
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        // Both books must reach the same total, although the supplier's account differs: 233595 in
        // the local book and 220505 in the NIIF one.
        for (bool niif : {false, true}) {
            SCOPED_TRACE(niif ? "NIIF" : "local");
            const Sumas s = sumas(11, id, niif);
            EXPECT_EQ(s.debitos, s.creditos);
            EXPECT_EQ(s.creditos, dec(c.total));
            // The supplier's line carries the document's whole total.
            EXPECT_EQ(value(QStringLiteral("select sum(d.CODE_CREDITO) from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = "
                                           "d.ENCO_CONSEC where e.ENCO_TIPOREF = 11 and e.ENCO_IDREF = ? and d.CUEN_COD = ?")
                                .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
                            {id, niif ? QStringLiteral("220505") : QStringLiteral("233595")})
                          .value<db::Decimal>(),
                      dec(c.total));
        }
    }
}

TEST_F(Contabilizacion, SinAnoDeAperturaNiifNoSeContabilizaNada)
{
    creeDocumentoPrueba();
    entrada(60, QDate(2026, 12, 1), QStringLiteral("890900608"), {{"100101", "1", "100"}});
    // A year that is not a number. The posting stops with one error dialog and leaves neither a
    // proposal nor an error row, so not even the local book is touched.
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", QStringLiteral("dos mil"));
    EXPECT_EQ(contabilice_documento(kEntradaPrueba, 60, 2, QDate(2026, 12, 1)), 0);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_EQ(propuestas(11, 60), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ERRORES where ERRO_IDDOC = 60")), 0);
    // A document without a NIIF posting does not need the year.
    dialogs.clear();
    // The same document and the same unreadable year, but the third member is false, so no NIIF
    // pass is wanted and the local posting goes through with its 2 lines.
    const int idc = contabilice_documento({11, "CONTABIL_PRUEBA", false}, 60, 2, QDate(2026, 12, 1));
    ASSERT_GT(idc, 0);
    complete_contabilizacion(11, 60, idc);
    EXPECT_EQ(sumas(11, 60, false).lineas, 2);
    EXPECT_EQ(sumas(11, 60, true).lineas, 0);
}

TEST_F(Contabilizacion, UnNombreDeProcedimientoExtranoNoLlegaAlSql)
{
    // A procedure name cannot be bound as a parameter and has to be part of the SQL text, so a
    // name with other characters, or a null one, is turned away with 0 and no dialog.
    EXPECT_EQ(contabilice_documento({11, "CONTABIL_X(1,1); --", true}, 1, 1, QDate(2026, 12, 1)), 0);
    EXPECT_EQ(contabilice_documento({11, nullptr, true}, 1, 1, QDate(2026, 12, 1)), 0);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Procedures that answer fixed rows: what decides the review is VER of the last row read.
TEST_F(Contabilizacion, LaRevisionLaDecideLaUltimaFilaLeida)
{
    // The terminator is switched to ^ so that the semicolons inside the bodies do not end the
    // statements. The local procedure always answers S with id 77; the NIIF one answers N for
    // document 1 and no row for any other.
    admin.runScript(QStringLiteral(
        "set term ^ ;\n"
        "create or alter procedure CONTABIL_FIJO (IDDOC integer, IDINTER integer)\n"
        "returns (ERROR integer, VER char(1), IDC integer) as\n"
        "begin ERROR = 0; VER = 'S'; IDC = 77; suspend; end^\n"
        "create or alter procedure CONTABIL_FIJO_NIIF (IDDOC integer, IDINTER integer, IDC integer)\n"
        "returns (ERROR integer, VER char(1), IDC_SALIDA integer) as\n"
        "begin if (IDDOC = 1) then begin ERROR = 0; VER = 'N'; IDC_SALIDA = IDC; suspend; end end^\n"
        "set term ; ^\n"));
    // The procedures are created through the admin connection, so the role needs the execute right
    // before the posting can call them.
    for (const char *p : {"CONTABIL_FIJO", "CONTABIL_FIJO_NIIF"})
        exec(QStringLiteral("grant execute on procedure %1 to role VELQUOR_USUARIO").arg(QLatin1String(p)));
    struct Caso {
        int id;
        QDate fecha;
        bool revision;
    };
    const Caso casos[] = {
        {1, QDate(2016, 1, 1), false},     // the NIIF row says N
        {2, QDate(2016, 1, 1), false},     // the NIIF pass answered no row
        {1, QDate(2015, 12, 31), true},    // no NIIF pass: the local row says S
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        // The id stays 77 in all three cases, even when the NIIF pass gives no row. The flag does
        // not survive that way: for document 2 the local S is lost once the NIIF pass runs.
        EXPECT_EQ(contabilice_documento({11, "CONTABIL_FIJO", true}, c.id, 2, c.fecha), 77);
        EXPECT_EQ(dm.mostrar_contabilizacion, c.revision);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// --- the interface choice -----------------------------------------------------------------------

const QString kSinInterfaz = QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.");

// Presses keys on the interface dialog once it is shown; the dialog must close by them.
void cuando_pregunte_interfaz(const std::function<void(Tfpreginterfaz *)> &accion)
{
    // Must be called before abre_interfaz, which blocks while its dialog is open; the zero timer
    // fires from the event loop that runs meanwhile. The action is captured by value, so it
    // outlives this call.
    QTimer::singleShot(0, [accion] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Tfpreginterfaz *>(w); d && d->isVisible()) {
                accion(d);
                return;
            }
        // The dialog is not visible yet, so the search is queued again for a later turn of the
        // event loop.
        cuando_pregunte_interfaz(accion);
    });
}

TEST_F(Contabilizacion, LaInterfazSeEligeSegunCuantasHay)
{
    QObject modulo;
    // None: the warning, chosen or not.
    EXPECT_EQ(abre_interfaz(&modulo, ModuloInterfaz::Inventario, 11, QStringLiteral("XX"), false), 0);
    EXPECT_EQ(abre_interfaz(&modulo, ModuloInterfaz::Inventario, 11, QStringLiteral("XX"), true), 0);
    EXPECT_EQ(warnings(), QStringList(2, kSinInterfaz));
    dialogs.clear();
    // One: no question; its id when choosing, 0 otherwise.
    EXPECT_EQ(abre_interfaz(&modulo, ModuloInterfaz::Inventario, 11, QStringLiteral("MED"), false), 0);
    // The only interface of this prefix has id 3. Without choosing, the same lookup answers 0 but
    // gives no warning, so 0 alone does not mean that none exists.
    EXPECT_EQ(abre_interfaz(&modulo, ModuloInterfaz::Inventario, 11, QStringLiteral("MED"), true), 3);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    // A prefix is a value, not SQL.
    EXPECT_EQ(abre_interfaz(&modulo, ModuloInterfaz::Inventario, 11, QStringLiteral("' or ''='"), true), 0);
    // The list is found by name among the children of the module passed in, so the caller's object
    // owns the dataset.
    auto *lista = modulo.findChild<db::ClientDataSet *>(QStringLiteral("CInterfaces"));
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(lista->isActive());   // closed in every case
}

TEST_F(Contabilizacion, ConVariasInterfacesElUsuarioEscoge)
{
    QObject modulo;
    // The adjustments of prefix 0000 have two interfaces in the demo: ids 9 and 10.
    struct Caso {
        const char *nombre;
        // What the user does in the open dialog; esperado is the id that abre_interfaz must then
        // return, with 0 for a cancelled choice.
        std::function<void(Tfpreginterfaz *)> teclas;
        int esperado;
    };
    // The grid opens on the first row, id 9, and one Down moves to id 10. Esc and the cancel
    // button both give 0.
    const Caso casos[] = {
        {"Esc", [](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Escape); }, 0},
        {"Enter en la primera", [](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Return); }, 9},
        {"Abajo y Enter",
         [](Tfpreginterfaz *d) {
             QTest::keyClick(d->GrInterfaces, Qt::Key_Down);
             QTest::keyClick(d->GrInterfaces, Qt::Key_Return);
         },
         10},
        {"Shift+F2 y Ctrl+Enter no hacen nada, F2 si",
         [](Tfpreginterfaz *d) {
             QTest::keyClick(d->GrInterfaces, Qt::Key_Down);
             // Neither combination may accept the row, which the visibility check confirms; then
             // plain F2 accepts it and returns 10.
             QTest::keyClick(d->GrInterfaces, Qt::Key_F2, Qt::ShiftModifier);
             QTest::keyClick(d->GrInterfaces, Qt::Key_Return, Qt::ControlModifier);
             EXPECT_TRUE(d->isVisible());
             QTest::keyClick(d->GrInterfaces, Qt::Key_F2);
         },
         10},
        {"Boton cancelar", [](Tfpreginterfaz *d) { d->BtCancelar->click(); }, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Capturing c by reference works because abre_interfaz returns only after the action has
        // closed the dialog, within the same iteration.
        cuando_pregunte_interfaz([&](Tfpreginterfaz *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Interfaz contable"));
            EXPECT_EQ(d->GrInterfaces->model()->rowCount(), 2);
            c.teclas(d);
        });
        EXPECT_EQ(abre_interfaz(&modulo, ModuloInterfaz::Inventario, 14, QStringLiteral("0000"), true), c.esperado);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

}  // namespace
