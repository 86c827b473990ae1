// The accounts of an item in both charts: every account checked by the accounting area against its
// own chart, the suggestion from the VAT rate, group or family, and the save of both rows.

#include "satelites.h"

#include "accounting/dmcnt.h"
#include "items/contabilart.h"

#include <QLineEdit>
#include <QTabWidget>

namespace contabilart_test {

// Drives the two-tab accounts window by keyboard and mouse and then reads back the rows it stored.
// SetUp prepares two items and the accounts that can be suggested for them. Each test opens the
// window with abra, finds its boxes through caja, types with digite, presses F5 for the suggestion
// or F2 to save, and checks the tables with fila or cuenta. Both charts use the same column names,
// so a box is known by its chart and its column together. The last test replaces the installed
// account validator and has to put the earlier one back.
class ContabilArticuloTest : public satelites::SatelitesTest {
protected:
    // The sources hold different accounts so that a check can tell where a value came from: the
    // local sales account is 413505 in the group and 417505 in the VAT rate, and the NIIF
    // inventory account is 143005 in the group and 140505 in the rate.
    void SetUp() override
    {
        SatelitesTest::SetUp();
        // With a group, and another one without.
        articulo(QStringLiteral("ZC1"), QStringLiteral("LIMPIADOR ZETA MULTIUSOS"));
        // ZC2 names family 10 and VAT rate 2 but no group, which is what sends the GRUPOS setting
        // to the family's accounts in the suggestion test.
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, TAIV_COD) "
                            "values ('ZC2', 'CERA ZETA PISOS', 'UND', '10', 2)"));
        // A group is found by family and group code together, here 10 and 001. Its NIIF
        // withholding account is set to null on purpose, so that the suggestion on the NIIF tab
        // has one empty source.
        exec(QStringLiteral("update GRUPO_INVENTARIO set GRIN_CTAINV = '143505', GRIN_CTAVNT = '413505', "
                            "GRIN_CTARTFC = '236540', GRIN_CTAINVNIIF = '143005', GRIN_CTARTFCNIIF = null, "
                            "GRIN_RTFBASE = 1000000, GRIN_RTFPORC = 2.5 where FAIN_COD = '10' and GRIN_COD = '001'"));
        // The cost account is not set here: the suggestion test expects COAR_CTACOS to end up
        // empty, so it relies on rate 2 having none.
        exec(QStringLiteral("update TARIFA_IVA set TAIV_CTAINV = '143505', TAIV_CTAVTA = '417505', TAIV_CTAIVAVNT = '240810', "
                            "TAIV_CTAINVNIIF = '140505', TAIV_CTAVTANIIF = '413505' where TAIV_COD = 2"));
    }
    // The chart decides which of the two boxes with the same column name comes back. A missing box
    // fails the test with the column's name in the message.
    QLineEdit *caja(Tfcontabilart *w, Tfcontabilart::Libro libro, const char *columna)
    {
        QLineEdit *c = w->campo(libro, QString::fromLatin1(columna));
        EXPECT_NE(c, nullptr) << columna;
        return c;
    }
    // Reads the stored row, not the window's copy. An item without a row gives an empty Row, which
    // callers test with isEmpty. The table name is placed in the SQL text because a parameter
    // cannot stand for a table; the item code is bound.
    db::Row fila(const char *tabla, const char *articulo)
    {
        return admin.selectOne(QStringLiteral("select * from %1 where ARTI_COD = ?").arg(QString::fromLatin1(tabla)),
                               {QString::fromLatin1(articulo)});
    }
    // Built with the fixture, before SetUp runs, and alive until the test body has ended.
    Tfdmcnt cnt;
};

// Covers an insert and then an edit of the same two rows. The first F2 creates them, the second
// window loads and changes them, and the final count of one NIIF row shows that the second save
// did not insert another.
TEST_F(ContabilArticuloTest, AnItemWithoutAccountsOpensOnTwoNewRowsAndSavesBoth)
{
    Tfcontabilart *w = abra<Tfcontabilart>(QStringLiteral("ZC1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Contabilización artículo"));
    EXPECT_EQ(w->size(), QSize(518, 340));
    EXPECT_EQ(w->Paginas->tabText(0), QStringLiteral("Colgap Dec.2649"));
    EXPECT_EQ(w->Paginas->tabText(1), QStringLiteral("NIIF"));
    // The rate and the base start at 0, not empty, in both charts.
    for (auto libro : {Tfcontabilart::Local, Tfcontabilart::Niif}) {
        EXPECT_EQ(caja(w, libro, "COAR_RTFTE")->text(), QStringLiteral("0"));
        EXPECT_EQ(caja(w, libro, "COAR_RTBASE")->text(), QStringLiteral("0"));
    }
    digite(caja(w, Tfcontabilart::Local, "COAR_CTAINV"), QStringLiteral("143505"));
    digite(caja(w, Tfcontabilart::Local, "COAR_RTFTE"), QStringLiteral("2.5"));
    // The NIIF boxes are on the second page, and Qt gives the keyboard focus only to a visible
    // widget, so the page is changed before typing.
    w->Paginas->setCurrentIndex(1);
    digite(caja(w, Tfcontabilart::Niif, "COAR_CTAINV"), QStringLiteral("143005"));
    // A single F2 saves both charts whichever tab is in front; here it is pressed on the NIIF one.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(art.cambios_sin_replicar);
    const db::Row local = fila("CONTABIL_ARTICULO", "ZC1"), niif = fila("CONTABIL_ARTICULO_NIIF", "ZC1");
    // Both rows must exist before their columns are compared, so these two checks stop the test.
    ASSERT_FALSE(local.isEmpty());
    ASSERT_FALSE(niif.isEmpty());
    EXPECT_EQ(local.text(QStringLiteral("COAR_CTAINV")), QStringLiteral("143505"));
    EXPECT_EQ(db::toDecimalOrZero(local.value(QStringLiteral("COAR_RTFTE"))), dec("2.5"));
    EXPECT_EQ(niif.text(QStringLiteral("COAR_CTAINV")), QStringLiteral("143005"));
    // A box that nobody filled is stored as null, not as an empty text.
    EXPECT_TRUE(niif.value(QStringLiteral("COAR_CTAVNT")).isNull());

    // Opened again: the rows saved, in edit.
    Tfcontabilart *otra = abra<Tfcontabilart>(QStringLiteral("ZC1"));
    EXPECT_EQ(caja(otra, Tfcontabilart::Local, "COAR_CTAINV")->text(), QStringLiteral("143505"));
    EXPECT_EQ(caja(otra, Tfcontabilart::Niif, "COAR_CTAINV")->text(), QStringLiteral("143005"));
    digite(caja(otra, Tfcontabilart::Local, "COAR_CTAVNT"), QStringLiteral("413505"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(fila("CONTABIL_ARTICULO", "ZC1").text(QStringLiteral("COAR_CTAVNT")), QStringLiteral("413505"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABIL_ARTICULO_NIIF")), 1);
}

// All the cases run on one window, in order, so the boxes keep what earlier cases left in them. An
// accepted account stays; a refused one is wiped and gives one message. The F2 at the end then
// saves that mixture.
TEST_F(ContabilArticuloTest, EveryAccountIsCheckedAgainstItsOwnChart)
{
    // texto is typed, queda is what the box must hold afterwards, and mensaje is the one dialog
    // expected, or null for none. For example, 146505 stays in a local box without a message,
    // while the same number in a NIIF box is wiped, because each chart is looked up on its own.
    struct Caso {
        Tfcontabilart::Libro libro;
        const char *columna, *texto, *queda, *mensaje;
    } casos[] = {
        {Tfcontabilart::Local, "COAR_CTAINV", "143505", "143505", nullptr},
        {Tfcontabilart::Local, "COAR_CTAVNT", "1435", "", "La cuenta indicada tiene auxiliares definidos."},
        {Tfcontabilart::Local, "COAR_CTAFOMENTO", "14", "", "La cuenta es de nivel inferior al mínimo afectable."},
        {Tfcontabilart::Local, "COAR_CTACOS", "999999", "", "La cuenta especificada no existe. Desea Crearla?"},
        // A local account that the NIIF chart lacks.
        {Tfcontabilart::Niif, "COAR_CTAINV", "146505", "", "La cuenta NIIF especificada no existe. Desea Crearla?"},
        {Tfcontabilart::Niif, "COAR_CTARTICA", "1435", "", "La cuenta NIIF indicada tiene auxiliares definidos."},
        {Tfcontabilart::Niif, "COAR_CTAVNT", "413505", "413505", nullptr},
        {Tfcontabilart::Local, "COAR_CTAIVADC", "146505", "146505", nullptr},
    };
    // The message for a missing account is a question, and two cases raise it: 999999 in the local
    // chart and 146505 in the NIIF one. With No as the standing answer they go on without queuing
    // a reply for each.
    dialogs.setDefaultAnswer(ui::Answer::No);
    Tfcontabilart *w = abra<Tfcontabilart>(QStringLiteral("ZC1"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.texto);
        // Forgets the dialogs of the case before, since the check below compares the whole list.
        dialogs.clear();
        // The chart's enum value serves as the page index, so Local and Niif must keep the order
        // of the tabs.
        w->Paginas->setCurrentIndex(c.libro);
        QLineEdit *e = caja(w, c.libro, c.columna);
        digite(e, QString::fromLatin1(c.texto));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.queda));
        // The messages have accented letters, so they are read as UTF-8; the columns and accounts
        // are plain ASCII, for which Latin-1 is enough.
        EXPECT_EQ(dialogs.texts(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
    }
    dialogs.clear();
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    const db::Row local = fila("CONTABIL_ARTICULO", "ZC1"), niif = fila("CONTABIL_ARTICULO_NIIF", "ZC1");
    EXPECT_EQ(local.text(QStringLiteral("COAR_CTAINV")), QStringLiteral("143505"));
    // 1435 and 999999 were refused and left their boxes empty, so their columns are saved as null
    // and the refusals do not hold back the accepted accounts.
    EXPECT_TRUE(local.value(QStringLiteral("COAR_CTAVNT")).isNull());
    EXPECT_TRUE(local.value(QStringLiteral("COAR_CTACOS")).isNull());
    EXPECT_EQ(local.text(QStringLiteral("COAR_CTAIVADC")), QStringLiteral("146505"));
    EXPECT_TRUE(niif.value(QStringLiteral("COAR_CTAINV")).isNull());
    EXPECT_EQ(niif.text(QStringLiteral("COAR_CTAVNT")), QStringLiteral("413505"));
}

// F5 asks first and then fills only the chart of the tab in front. The setting picks the source:
// GRUPOS takes the item's group, or its family when it has no group, and the other value used here
// takes the VAT rate. Each window is closed before the next one opens.
TEST_F(ContabilArticuloTest, SuggestionsFromTheVatRateGroupOrFamily)
{
    const QString pregunta = QStringLiteral(
        "Se reemplazaran las cuentas actuales por las de la Familia/grupo o Tarifa de iva. Continuar?");
    // Answering No leaves every field as it was.
    setConfig("INVENTARIO", "ARTICULOS", "OPCION PARA CAMBIAR AUTOMATICAMENTE LAS CTAS CONTABLES DEL ARTICULO",
              QStringLiteral("GRUPOS"));
    // The setting is stored before the window opens, so the test holds whether it is read on
    // opening or at F5.
    Tfcontabilart *w = abra<Tfcontabilart>(QStringLiteral("ZC1"));
    // The answer is queued before the key, because the question comes up while F5 is being
    // handled.
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(), QStringList{pregunta});
    EXPECT_EQ(caja(w, Tfcontabilart::Local, "COAR_CTAINV")->text(), QString());

    // The group: its accounts and its withholding rate and base; the NIIF row untouched.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(caja(w, Tfcontabilart::Local, "COAR_CTAINV")->text(), QStringLiteral("143505"));
    EXPECT_EQ(caja(w, Tfcontabilart::Local, "COAR_CTAVNT")->text(), QStringLiteral("413505"));
    // The group's GRIN_CTARTFC lands in COAR_CTARTFTE, its GRIN_RTFPORC of 2.5 in COAR_RTFTE and
    // its GRIN_RTFBASE in COAR_RTBASE.
    EXPECT_EQ(caja(w, Tfcontabilart::Local, "COAR_CTARTFTE")->text(), QStringLiteral("236540"));
    EXPECT_EQ(caja(w, Tfcontabilart::Local, "COAR_RTFTE")->text(), QStringLiteral("2.5"));
    EXPECT_EQ(caja(w, Tfcontabilart::Local, "COAR_RTBASE")->text(), QStringLiteral("1000000"));
    EXPECT_EQ(caja(w, Tfcontabilart::Niif, "COAR_CTAINV")->text(), QString());
    // On the NIIF tab, the group's NIIF accounts into the NIIF row only.
    w->Paginas->setCurrentIndex(1);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(caja(w, Tfcontabilart::Niif, "COAR_CTAINV")->text(), QStringLiteral("143005"));
    // The group's NIIF withholding account is null, so this box stays empty; the local 236540 must
    // not be used in its place.
    EXPECT_EQ(caja(w, Tfcontabilart::Niif, "COAR_CTARTFTE")->text(), QString());
    EXPECT_EQ(caja(w, Tfcontabilart::Local, "COAR_CTAINV")->text(), QStringLiteral("143505"));
    // Escape drops the suggestions of both tabs, so the table still has no row.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABIL_ARTICULO")), 0);

    // Without a group: the family's accounts; the rate and base stay as typed.
    dialogs.clear();
    Tfcontabilart *f = abra<Tfcontabilart>(QStringLiteral("ZC2"));
    // The 3 differs from the initial 0 and from the group's 2.5, so finding it after F5 shows that
    // the family leaves the rate alone.
    digite(caja(f, Tfcontabilart::Local, "COAR_RTFTE"), QStringLiteral("3"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    // SetUp above gives the family no accounts; 143505, 413505 and 613505 come from what family 10
    // already holds.
    EXPECT_EQ(caja(f, Tfcontabilart::Local, "COAR_CTAINV")->text(), QStringLiteral("143505"));
    EXPECT_EQ(caja(f, Tfcontabilart::Local, "COAR_CTAVNT")->text(), QStringLiteral("413505"));
    EXPECT_EQ(caja(f, Tfcontabilart::Local, "COAR_CTACOS")->text(), QStringLiteral("613505"));
    EXPECT_EQ(caja(f, Tfcontabilart::Local, "COAR_RTFTE")->text(), QStringLiteral("3"));
    QTest::keyClick(f, Qt::Key_Escape);

    // Any other value: the VAT rate's seven accounts; the withholding ones stay.
    setConfig("INVENTARIO", "ARTICULOS", "OPCION PARA CAMBIAR AUTOMATICAMENTE LAS CTAS CONTABLES DEL ARTICULO",
              QStringLiteral("IVA"));
    dialogs.clear();
    Tfcontabilart *t = abra<Tfcontabilart>(QStringLiteral("ZC2"));
    // One box that the rate covers and one that it does not are filled by hand: the cost account
    // has to be emptied and the withholding account kept.
    digite(caja(t, Tfcontabilart::Local, "COAR_CTARTFTE"), QStringLiteral("236540"));
    digite(caja(t, Tfcontabilart::Local, "COAR_CTACOS"), QStringLiteral("613505"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(caja(t, Tfcontabilart::Local, "COAR_CTAINV")->text(), QStringLiteral("143505"));
    // 417505 exists only in the rate, since the family gave 413505 for the same box, so this shows
    // that the source has changed.
    EXPECT_EQ(caja(t, Tfcontabilart::Local, "COAR_CTAVNT")->text(), QStringLiteral("417505"));
    EXPECT_EQ(caja(t, Tfcontabilart::Local, "COAR_CTAIVAV")->text(), QStringLiteral("240810"));
    // An empty source empties the target.
    EXPECT_EQ(caja(t, Tfcontabilart::Local, "COAR_CTACOS")->text(), QString());
    EXPECT_EQ(caja(t, Tfcontabilart::Local, "COAR_CTARTFTE")->text(), QStringLiteral("236540"));
    t->Paginas->setCurrentIndex(1);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(caja(t, Tfcontabilart::Niif, "COAR_CTAINV")->text(), QStringLiteral("140505"));
    EXPECT_EQ(caja(t, Tfcontabilart::Niif, "COAR_CTAVNT")->text(), QStringLiteral("413505"));
    // Saved once after two suggestions: the local row carries those of the first F5 and the NIIF
    // row those of the second.
    tecla(Qt::Key_F2);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(fila("CONTABIL_ARTICULO", "ZC2").text(QStringLiteral("COAR_CTAVNT")), QStringLiteral("417505"));
    EXPECT_EQ(fila("CONTABIL_ARTICULO_NIIF", "ZC2").text(QStringLiteral("COAR_CTAINV")), QStringLiteral("140505"));
}

// The right is checked at F2, not on opening: the window opens and takes the typing, and the
// refusal leaves both the window and the text in place with no row written.
TEST_F(ContabilArticuloTest, WithoutTheRightNothingIsSaved)
{
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    Tfcontabilart *w = abra<Tfcontabilart>(QStringLiteral("ZC1"));
    digite(caja(w, Tfcontabilart::Local, "COAR_CTAINV"), QStringLiteral("143505"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(caja(w, Tfcontabilart::Local, "COAR_CTAINV")->text(), QStringLiteral("143505"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABIL_ARTICULO")), 0);
}

}  // namespace contabilart_test

namespace contabilart_test {

// The chart pickers as the accounting area shows them: here they answer the first account of the chart
// asked for that begins with the text, and remember what they were asked.
class PlanesDePrueba : public ValidadorCuentas {
public:
    // The checks accept any account, so what ends up in a box depends on the picker's answer
    // alone.
    bool valide_cuenta(const QString &) override { return true; }
    bool valide_cuenta_niif(const QString &) override { return true; }
    QString nom_cuenta(const QString &) override { return {}; }
    // The answer is fixed for each chart, 143505 for the local one and 143005 for NIIF, whatever
    // the text is. As the two differ, the box shows which chart was asked.
    bool seleccione_cuenta(bool niif, const QString &texto, QString &cuenta, bool) override
    {
        // The plus binds tighter than the stream operator, so the prefix and the text are joined
        // into one entry, such as LOCAL:14.
        pedidos << (niif ? QStringLiteral("NIIF:") : QStringLiteral("LOCAL:")) + texto;
        cuenta = (niif ? QStringLiteral("1430") : QStringLiteral("1435")) + QStringLiteral("05");
        return true;
    }
    // Kept in the order of the calls; the test compares the whole list, so one call too many fails
    // it as well.
    QStringList pedidos;
};

TEST_F(ContabilArticuloTest, EachTabOpensThePickerOfItsOwnChart)
{
    PlanesDePrueba planes;
    // Installing returns the validator that was there, which is kept to be restored at the end.
    ValidadorCuentas *anterior = instale_validador_cuentas(&planes);
    Tfcontabilart *w = abra<Tfcontabilart>(QStringLiteral("ZC1"));
    // "?" and the text typed.
    digite(caja(w, Tfcontabilart::Local, "COAR_CTAINV"), QStringLiteral("?14"));
    EXPECT_EQ(caja(w, Tfcontabilart::Local, "COAR_CTAINV")->text(), QStringLiteral("143505"));
    // A double click, with the box's text.
    w->Paginas->setCurrentIndex(1);
    QLineEdit *niif = caja(w, Tfcontabilart::Niif, "COAR_CTAFOMENTO");
    // The fake check accepts 14, so it is still in the box when the double click passes it to the
    // picker.
    digite(niif, QStringLiteral("14"));
    QTest::mouseDClick(niif, Qt::LeftButton);
    EXPECT_EQ(niif->text(), QStringLiteral("143005"));
    // The question mark only opens the picker and is not passed on: ?14 arrives as 14. Two entries
    // also show that typing a plain 14 did not open it.
    EXPECT_EQ(planes.pedidos, (QStringList{"LOCAL:14", "NIIF:14"}));
    // planes is a local variable, so the earlier validator goes back before planes is destroyed;
    // otherwise a dangling pointer would stay installed.
    instale_validador_cuentas(anterior);
}

}  // namespace contabilart_test
