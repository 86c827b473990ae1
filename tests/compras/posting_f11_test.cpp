// F11 of the purchase consultations, driven by keys as a clerk posts later: a document of its prefix's
// one interface posted without a question (the local book alone before the NIIF opening year, both from
// it), two interfaces asked for (Esc posts nothing), none or one of id 0 said and nothing posted, and a
// posted document's F11 opening its voucher for a user with CONTABILIDAD 31 and refusing the others,
// never posting twice.

#include "compras/cons_fixture.h"
#include "compras/vigia_interfaz.h"

#include "documents/pantalladocumento.h"

#include <QPushButton>

namespace posting_f11 {
namespace {

using compras_test::ComprasTest;
using compras_test::Linea;
using posting_compras::VigiaInterfaz;

// The tests compare these texts whole with what the program shows, so a changed accent, capital or
// full stop fails them.
const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
const QString kSinInterfaz = QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.");
const QString kInterfazCero = QStringLiteral("La interfaz contable para este documento es incorrecta (ID=0).");

// Adds to the purchase fixture what posting needs: interfaces to post through, counts of the
// vouchers and lines that result, and one way to press F11 or its button.
class F11ComprasTest : public ComprasTest {
protected:
    void SetUp() override
    {
        ComprasTest::SetUp();
        // A fatal failure inside the base SetUp returns only from that function, so it is checked
        // here before the configuration is written.
        if (HasFatalFailure())
            return;
        // With 2000 as opening year the documents of 2026 used below fall after it and go to both
        // books. The first test overwrites this value for each of its cases.
        setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", QStringLiteral("2000"));
    }
    // A purchase interface of `tipo` and `prefijo` in both books, with the demo's accounts.
    void interfaz(int id, int tipo, const char *prefijo, const char *nombre = "INTERFAZ DE PRUEBA")
    {
        // The type and prefix are what tie the interface to a document. A second row with the same
        // pair makes F11 ask which one to use.
        exec(QStringLiteral("insert into INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PREF, INCO_CONFIRMAR, "
                            "INCO_CENTRO, INCO_INVENTARIO, INCO_PROVEEDOR, INCO_CTAPROVEEDOR, INCO_CTAIVA, INCO_CTACONSUMO, INCO_CTARTFTE, "
                            "INCO_CTARTIVA, INCO_CTARTICA, INCO_CTARTCREE, INCO_CTAPUENTE) values (?, ?, ?, ?, 'CP', '0000', 'N', 'B', "
                            "'A', 'K', '220505', '240810', '243605', '236540', '236705', '236805', '236540', '233595')"),
             {id, tipo, QString::fromLatin1(prefijo), QString::fromLatin1(nombre)});
        // The NIIF accounts hang from the same INCO_ID, so both rows must be inserted with one id.
        exec(QStringLiteral("insert into INTERFAZ_COMPRAS_NIIF (INCO_ID, INCO_INVENTARIO, INCO_CTAPROVEEDOR, INCO_CTAIVA, INCO_CTACONSUMO, "
                            "INCO_CTARTFTE, INCO_CTARTIVA, INCO_CTARTICA, INCO_CTARTCREE, INCO_CTAPUENTE) values (?, 'A', '220505', "
                            "'240810', '243605', '236540', '236705', '236805', '236540', '233595')"),
             {id});
    }
    int vouchers(int tipo, int id)
    {
        // Type and id are matched together, so a document of another type with the same id is not
        // counted.
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and ENCO_IDREF = ?"), {tipo, id});
    }
    int lineas(int tipo, int id, bool niif)
    {
        // The table name goes in through arg because a bound parameter can only stand for a value.
        // The type and id stay bound.
        return cuenta(QStringLiteral("select count(*) from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                     "where e.ENCO_TIPOREF = ? and e.ENCO_IDREF = ?")
                          .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
                      {tipo, id});
    }
    // The posting as F11 or its button reaches it on the consultation of `clase`.
    void f11(TPantallaDocumento *w, bool boton = false)
    {
        // click() does nothing on a disabled button, so a caller that expects a posting should
        // first check that it is enabled.
        if (boton)
            w->BtContabilidad->click();
        else
            tecla(w, Qt::Key_F11);
        // Events still queued by the key or click are handled before the caller counts vouchers
        // and dialogs.
        QApplication::processEvents();
    }
    // Goods of 2 x 10000 + 1 x 25000 = 45000, with taxes of 3800 and 4750 apart. The return's test
    // expects that 45000 in its voucher.
    const QList<Linea> kLineas{{"100101", "2", "10000", "3800"}, {"100102", "1", "25000", "4750"}};
};

// Ties a document type to the consultation that shows it and to the way its posting is started.
struct Clase {
    int tipo;
    const char *clase;
    bool boton;   // the remission's posting is its button's
};
const Clase kClases[] = {{21, "Tfconsfactcomp", false}, {22, "Tfconsremiprov", true}, {24, "Tfconsdevolcomp", false}};

TEST_F(F11ComprasTest, ADocumentIsPostedOnceThroughItsOneInterfaceAndItsYearsBooks)
{
    // Counts across all the classes and cases, so the six documents are numbered 000001 to 000006
    // and none repeats.
    int n = 0;
    for (const Clase &c : kClases) {
        SCOPED_TRACE(c.clase);
        // Inserted once for each class, outside the loop of cases: a second one for the same type
        // and prefix would bring up the choice. The ids come out as 721, 722 and 724.
        interfaz(700 + c.tipo, c.tipo, "PQ");
        struct Caso {
            const char *nombre;
            int ano_niif;
            bool niif;
        };
        // Both documents are dated 2026. An opening year of 2027 leaves them before it, with local
        // lines only; 2026 tests the boundary, where the opening year itself already counts for
        // both books.
        for (const Caso &caso : {Caso{"the year before the NIIF opening year", 2027, false}, Caso{"the NIIF opening year", 2026, true}}) {
            SCOPED_TRACE(caso.nombre);
            setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", QString::number(caso.ano_niif));
            // The temporary byte array behind constData() lives until the whole call ends, so the
            // pointer is valid only while documento runs.
            const int id = documento(c.tipo, "PQ", QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0')).toLatin1().constData(),
                                     QDate(2026, 12, 1), kLineas);
            ASSERT_GT(id, 0);
            QPointer<TConsultaDocumento> w = consulte(c.clase, c.tipo, id);
            ASSERT_TRUE(w && w->abierta());
            ASSERT_TRUE(w->BtContabilidad->isEnabled());
            dialogs.clear();
            // No choice is expected here. Should one appear, Esc answers it and the count of zero
            // below fails.
            VigiaInterfaz vigia([](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Escape); });
            f11(w.data(), c.boton);
            EXPECT_EQ(vigia.veces(), 0);
            EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
            EXPECT_EQ(vouchers(c.tipo, id), 1);
            EXPECT_GT(lineas(c.tipo, id, false), 0);
            // NIIF lines must exist exactly when the case says so; their presence in the earlier
            // year is as much a failure as their absence in the later one.
            EXPECT_EQ(lineas(c.tipo, id, true) > 0, caso.niif);
            w->close();
        }
    }
}

TEST_F(F11ComprasTest, APostedDocumentsF11OpensItsVoucherForAccountingsOption31Only)
{
    QStringList abiertos;
    // Stands in for the voucher editor and notes the voucher number it is asked to open. The list
    // is declared first because the callback holds a reference to it.
    entrada_fixture::Registro editor(QStringLiteral("Tfedtmovimien"), [&abiertos, this] { abiertos << cnt.id_comprobante; });
    interfaz(721, 21, "PQ");
    const int id = documento(21, "PQ", "000001", QDate(2026, 12, 1), kLineas);
    QPointer<TConsultaDocumento> w = consulte("Tfconsfactcomp", 21, id);
    ASSERT_TRUE(w && w->abierta());
    f11(w.data());
    ASSERT_EQ(vouchers(21, id), 1) << dialogs.lastText().toStdString();
    comprobante_cuadrado(21, id);
    // The first F11 only posts; the editor is not opened by it.
    EXPECT_TRUE(abiertos.isEmpty());
    // The number is read from the database, so the editor's request is compared with the voucher
    // really stored.
    const QString voucher = db::variantToText(
        value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 21 and ENCO_IDREF = ?"), {id}));
    // Again: the voucher in its editor, nothing posted.
    f11(w.data());
    EXPECT_EQ(abiertos, QStringList{voucher});
    EXPECT_EQ(vouchers(21, id), 1);
    w->close();

    // A clerk with the invoice's consultation and without CONTABILIDAD 31: told, no editor, nothing posted.
    usuario_compras({21});
    abiertos.clear();
    dialogs.clear();
    // The consultation is opened again after the change of user, on the same document, which
    // already has its voucher.
    w = consulte("Tfconsfactcomp", 21, id);
    ASSERT_TRUE(w && w->abierta());
    f11(w.data());
    EXPECT_EQ(infos(), QStringList{kSinAcceso});
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(vouchers(21, id), 1);
    // Given the option, the editor.
    exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'CONTABILIDAD', 31, 'S')"));
    dialogs.clear();
    f11(w.data());
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
    EXPECT_EQ(abiertos, QStringList{voucher});
}

TEST_F(F11ComprasTest, TwoInterfacesAreAskedForAndEscPostsNothing)
{
    // Same type and prefix under two ids, which is what forces the question.
    interfaz(731, 24, "PQ", "DEVOLUCION PRIMERA");
    interfaz(732, 24, "PQ", "DEVOLUCION SEGUNDA");
    const int id = documento(24, "PQ", "000001", QDate(2026, 12, 1), kLineas);
    QPointer<TConsultaDocumento> w = consulte("Tfconsdevolcomp", 24, id);
    ASSERT_TRUE(w && w->abierta());
    {
        // The block ends this watcher before the next one is created, so each answers and counts
        // only its own dialog.
        VigiaInterfaz vigia([](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Escape); });
        f11(w.data());
        EXPECT_EQ(vigia.veces(), 1);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(vouchers(24, id), 0);
    // Leaving by Esc must leave no row in CONTABILIZACION either, besides no voucher.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION where CNTB_TIPOREF = 24 and CNTB_IDREF = ?"), {id}), 0);
    // The second one chosen: posted once, to both books, the goods going out.
    {
        VigiaInterfaz vigia([](Tfpreginterfaz *d) {
            // Down moves from the first interface to the second and Return accepts it.
            QTest::keyClick(d->GrInterfaces, Qt::Key_Down);
            QTest::keyClick(d->GrInterfaces, Qt::Key_Return);
        });
        f11(w.data());
        EXPECT_EQ(vigia.veces(), 1);
    }
    ASSERT_EQ(vouchers(24, id), 1) << dialogs.lastText().toStdString();
    comprobante_cuadrado(24, id);
    // Only lines with an article count, which leaves out taxes and supplier. Goods leaving are
    // credited, so credit less debit gives a positive 20000 + 25000 = 45000. With no such lines
    // the sum is null, read as zero, and the comparison fails.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(d.CODE_CREDITO - d.CODE_DEBITO) from COMPROBANTE_DETALLE d join "
                                                       "COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 24 "
                                                       "and e.ENCO_IDREF = ? and d.ARTI_COD is not null"),
                                        {id})),
              compras_test::dec("45000"));
}

TEST_F(F11ComprasTest, APrefixWithoutInterfaceOrWithOneOfIdZeroIsSaidAndNothingPosted)
{
    const int id = documento(22, "PQ", "000001", QDate(2026, 12, 1), kLineas);
    QPointer<TConsultaDocumento> w = consulte("Tfconsremiprov", 22, id);
    ASSERT_TRUE(w && w->abierta());
    f11(w.data(), true);
    EXPECT_EQ(warnings(), QStringList{kSinInterfaz});
    EXPECT_EQ(vouchers(22, id), 0);
    // Now the prefix has exactly one interface, so the refusal comes from its id of 0 and not from
    // finding none. The consultation is still the one opened before the insert.
    interfaz(0, 22, "PQ", "INTERFAZ CERO");
    // Without this the first warning would still be in the list and the exact comparison would
    // fail.
    dialogs.clear();
    f11(w.data(), true);
    EXPECT_EQ(warnings(), QStringList{kInterfazCero});
    EXPECT_EQ(vouchers(22, id), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION where CNTB_TIPOREF = 22 and CNTB_IDREF = ?"), {id}), 0);
}

}  // namespace
}  // namespace posting_f11
