// The layout editing screens: a new layout typed for a type and prefix, a layout modified, and a
// type and prefix that already have a layout refused.

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/defformato.h"
#include "shell/formatos.h"
#include "shell/modformato.h"
#include "shell/pantallas.h"
#include "support/programatest.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the layout screens as a user would, with combo choices, typed keys, F2 to save and Esc to
// leave, then reads the tables to see what was stored. The modify screen takes its layout from
// fdm->tipo_formato and fdm->prefijo_formato, so tests set both before abra_pantalla creates it.
// Dialog answers are queued in dialogs before the key or click that asks for them, and messages
// pile up there until cleared. SetUp registers the screens in a registry shared by the whole
// process, and TearDown takes them out again.
class EditorFormatosTest : public ProgramaTest {
protected:
    void SetUp() override
    {
        ProgramaTest::SetUp();
        registrar_pantallas_formatos();
    }
    void TearDown() override
    {
        ProgramaTest::TearDown();
        // The registry is a singleton and would carry these entries into later tests.
        // Tfimprentrada is registered by the preview test with a function that refers to that
        // test's local variables, so it must not be called once the test is over.
        for (const char *clase : {"Tfformatos", "TFmoverforma", "Tfdefformato", "Tfmodformato", "Tfimprentrada"})
            RegistroPantallas::instancia().quitar(QString::fromLatin1(clase));
    }
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is emitted by hand to run what the screens do on a choice.
    static void elija(QComboBox *cb, int indice)
    {
        cb->setCurrentIndex(indice);
        emit cb->activated(indice);
    }
    // Reads through loc and not through a screen's dataset, so it sees what was saved and not what
    // is only being edited.
    QVariant valor(const char *sql, const QVariantList &p = {}) { return loc.value(loc.companyPath(), sql, p); }
};

TEST_F(EditorFormatosTest, NewLayoutRefusesATakenPrefixAndSavesHeaderItemsAndElements)
{
    Tfprincipal *w = login();
    auto *def = qobject_cast<Tfdefformato *>(w->abra_pantalla(QStringLiteral("Tfdefformato")));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->windowTitle(), QStringLiteral("Definición de formatos documentos"));
    // Looks the document up by its type number, kept as the item's data; findData gives -1 when
    // the type isn't listed.
    const int entrada = def->CbDocumento->findData(11);
    ASSERT_GE(entrada, 0);
    // The first prefix of the entries, "0000", already has a layout.
    elija(def->CbDocumento, entrada);
    EXPECT_EQ(informationTexts(),
              QStringList{QStringLiteral("Ya existe un formato para ese documento. Use la opción de modificar.")});
    // A refusal leaves no prefix selected, so the taken one can't be saved by going on typing.
    EXPECT_EQ(def->CbPrefijo->currentIndex(), -1);
    elija(def->CbPrefijo, def->CbPrefijo->findText(QStringLiteral("MED")));
    EXPECT_EQ(informationTexts().size(), 2);
    EXPECT_EQ(def->CbPrefijo->currentIndex(), -1);
    elija(def->CbPrefijo, def->CbPrefijo->findText(QStringLiteral("ITA")));
    // The count includes earlier messages: one for "0000", a second for "MED", and still two after
    // "ITA", which means that "ITA" was accepted.
    EXPECT_EQ(informationTexts().size(), 2);

    def->EdNroItems->setFocus();
    QTest::keyClicks(def->EdNroItems, QStringLiteral("30"));
    QTest::keyClicks(def->EdEntrelinea, QStringLiteral("45"));
    def->CbFont->setEditText(QStringLiteral("Arial"));
    QTest::keyClicks(def->EdFsize, QStringLiteral("10"));
    QTest::keyClicks(def->EdAncho, QStringLiteral("8.5"));
    QTest::keyClicks(def->EdAlto, QStringLiteral("11"));

    def->BtAgregarDato->click();
    db::ClientDataSet *datos = def->CDatos;
    ASSERT_EQ(datos->recordCount(), 1);
    // The new element starts with the font typed in the header; the test never sets it on the row.
    EXPECT_EQ(datos->text(QStringLiteral("DAFO_FONT")), QStringLiteral("Arial"));
    datos->setValue(QStringLiteral("DAFO_DATO"), QStringLiteral("NUMERO"));
    datos->setValue(QStringLiteral("DAFO_POSX"), 1200);
    datos->setValue(QStringLiteral("DAFO_POSY"), 100);
    def->BtAgregarLinea->click();
    def->CLineas->setValue(QStringLiteral("FOLI_CADENA"), QStringLiteral("ENTRADA"));
    def->CLineas->setValue(QStringLiteral("FOLI_POSX"), 600);

    // F2 is the save key; header, elements and lines are all expected in the tables after this one
    // key.
    QTest::keyClick(def->EdAlto, Qt::Key_F2);
    EXPECT_EQ(errorTexts(), QStringList{});
    // Joining the columns checks them in one comparison, and a null in one of them would make the
    // whole text null. The typed 8.5 comes back as 8.50, with the column's two decimals, and the
    // final S is a value the test never typed.
    EXPECT_EQ(valor("select FORM_NROITEMS || '/' || FORM_ENTRELINEA || '/' || FORM_FONT || '/' || FORM_FSIZE || '/' || "
                    "FORM_PAPELAN || '/' || FORM_PAPELAL || '/' || FORM_PAGINAS from FORMATOS where TIDO_COD = 11 and PREF_PRE = 'ITA'")
                  .toString(),
              QStringLiteral("30/45/Arial/10/8.50/11.00/S"));
    // Reads as item 1, NUMERO at 1200,100, then DAFO_INI 1, DAFO_IMPRIME S and DAFO_REPITE N,
    // which the screen filled in, and the header's font and size.
    EXPECT_EQ(valor("select DAFO_ITEM || ' ' || DAFO_DATO || ' ' || DAFO_POSX || ',' || DAFO_POSY || ' ' || DAFO_INI || "
                    "DAFO_IMPRIME || DAFO_REPITE || ' ' || DAFO_FONT || DAFO_FSIZE from FORMATO_DATOS "
                    "where TIDO_COD = 11 and PREF_PRE = 'ITA'")
                  .toString(),
              QStringLiteral("1 NUMERO 1200,100 1SN Arial10"));
    // The item number 1 and the type T come from the screen; the test gave only the text and the
    // position.
    EXPECT_EQ(valor("select FOLI_ITEM || FOLI_TIPO || ' ' || FOLI_CADENA || ' ' || FOLI_POSX from FORMATO_LINEAS "
                    "where TIDO_COD = 11 and PREF_PRE = 'ITA'")
                  .toString(),
              QStringLiteral("1T ENTRADA 600"));
}

TEST_F(EditorFormatosTest, EscOnTheNewLayoutAsksAndNoKeepsTheScreen)
{
    Tfprincipal *w = login();
    // A QPointer turns null when the screen is deleted, so the test can tell a closed screen from
    // one that stayed without touching freed memory.
    QPointer<Tfdefformato> def = qobject_cast<Tfdefformato *>(w->abra_pantalla(QStringLiteral("Tfdefformato")));
    ASSERT_NE(def, nullptr);
    elija(def->CbDocumento, def->CbDocumento->findData(12));
    elija(def->CbPrefijo, def->CbPrefijo->findText(QStringLiteral("MED")));
    def->BtAgregarDato->click();
    def->CDatos->setValue(QStringLiteral("DAFO_DATO"), QStringLiteral("FECHA"));
    // The answer has to be queued before Esc, because the question is asked while the key is being
    // handled. No must keep the typed row; the Yes queued later lets the same key close the
    // screen.
    dialogs.expectQuestion(ui::Answer::No);
    QTest::keyClick(def->EdNroItems, Qt::Key_Escape);
    ASSERT_FALSE(def.isNull());
    EXPECT_EQ(def->CDatos->recordCount(), 1);
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(def->EdNroItems, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(def.isNull());
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question).value(0),
              QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?"));
    // Leaving with Yes must not have written the layout.
    EXPECT_EQ(valor("select count(*) from FORMATOS where TIDO_COD = 12 and PREF_PRE = 'MED'").toInt(), 0);
}

TEST_F(EditorFormatosTest, ModifyingAnItemsPositionSavesItAlone)
{
    Tfprincipal *w = login();
    // Set before the screen is opened, since it loads the layout that these two fields name.
    fdm->tipo_formato = 11;
    fdm->prefijo_formato = QStringLiteral("MED");
    auto *mod = qobject_cast<Tfmodformato *>(w->abra_pantalla(QStringLiteral("Tfmodformato")));
    ASSERT_NE(mod, nullptr);
    ASSERT_TRUE(mod->abierto());
    EXPECT_FALSE(mod->CbDocumento->isEnabled());
    EXPECT_EQ(mod->CbPrefijo->currentText(), QStringLiteral("MED"));
    const QString antes = valor("select FORM_NROITEMS from FORMATOS where TIDO_COD = 11 and PREF_PRE = 'MED'").toString();
    EXPECT_EQ(mod->EdNroItems->text(), antes);
    // Counts the elements already at 777, so the later check holds whatever the layout contains:
    // with 2 there before, 3 are expected after, and a save that moved other elements as well
    // would give more.
    const int otros = valor("select count(*) from FORMATO_DATOS where TIDO_COD = 11 and PREF_PRE = 'MED' and DAFO_POSX = 777").toInt();
    // locate makes the NUMERO row current, and setValue then changes that row; without a match the
    // test stops here and no other element is changed.
    ASSERT_TRUE(mod->CDatos->locate(QStringLiteral("DAFO_DATO"), QStringLiteral("NUMERO")));
    mod->CDatos->setValue(QStringLiteral("DAFO_POSX"), 777);
    QTest::keyClick(mod->DgDatos, Qt::Key_F2);
    EXPECT_EQ(errorTexts(), QStringList{});
    EXPECT_EQ(valor("select DAFO_POSX from FORMATO_DATOS where TIDO_COD = 11 and PREF_PRE = 'MED' and DAFO_DATO = 'NUMERO'").toInt(), 777);
    EXPECT_EQ(valor("select count(*) from FORMATO_DATOS where TIDO_COD = 11 and PREF_PRE = 'MED' and DAFO_POSX = 777").toInt(), otros + 1);
    EXPECT_EQ(valor("select FORM_NROITEMS from FORMATOS where TIDO_COD = 11 and PREF_PRE = 'MED'").toString(), antes);
}

TEST_F(EditorFormatosTest, ModifyingAMissingLayoutSaysSo)
{
    Tfprincipal *w = login();
    fdm->tipo_formato = 12;
    fdm->prefijo_formato = QStringLiteral("ZZZ");
    auto *mod = qobject_cast<Tfmodformato *>(w->abra_pantalla(QStringLiteral("Tfmodformato")));
    ASSERT_NE(mod, nullptr);
    // The screen object is made even when the layout doesn't exist, so a caller has to ask
    // abierto() and not rely on a null pointer.
    EXPECT_FALSE(mod->abierto());
    EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("Formato no encontrado.")});
}

TEST_F(EditorFormatosTest, SavingAfterAMoveKeepsTheMovedPositions)
{
    Tfprincipal *w = login();
    fdm->tipo_formato = 11;
    fdm->prefijo_formato = QStringLiteral("MED");
    auto *mod = qobject_cast<Tfmodformato *>(w->abra_pantalla(QStringLiteral("Tfmodformato")));
    ASSERT_NE(mod, nullptr);
    const char *suma = "select sum(DAFO_POSX) from FORMATO_DATOS where TIDO_COD = 11 and PREF_PRE = 'MED'";
    const int antes = valor(suma).toInt();
    // Counts the elements that the move should reach, with both ends of the range included. Each
    // one shifts by 10, so the sum must grow by 10 * n: 5 elements would add 50.
    const int n = valor("select count(*) from FORMATO_DATOS where TIDO_COD = 11 and PREF_PRE = 'MED' and DAFO_POSX between 0 and 1000").toInt();
    // With no element in the range the sum would stay as it was, and the check of the move would
    // prove nothing.
    ASSERT_GT(n, 0);
    // Cleared so that the 11 and "MED" found after the click can only have been put back by the
    // modify screen.
    fdm->tipo_formato = 0;
    fdm->prefijo_formato.clear();
    mod->BtMover->click();
    // The move dialog works on the layout being modified.
    EXPECT_EQ(fdm->tipo_formato, 11);
    EXPECT_EQ(fdm->prefijo_formato, QStringLiteral("MED"));
    auto *mover = w->findChild<TFmoverforma *>();
    ASSERT_NE(mover, nullptr);
    // 10 is the distance to move and 1000 the upper limit of the positions affected.
    QTest::keyClicks(mover->EdPosiciones, QStringLiteral("10"));
    QTest::keyClicks(mover->EdHasta, QStringLiteral("1000"));
    QTest::keyClick(mover->EdPosiciones, Qt::Key_F2);
    EXPECT_EQ(valor(suma).toInt(), antes + 10 * n);
    const int movido = valor(suma).toInt();
    // The modify screen still shows the old positions; saving it without changes keeps the move.
    QTest::keyClick(mod->DgDatos, Qt::Key_F2);
    EXPECT_EQ(errorTexts(), QStringList{});
    // A save that wrote back the rows as loaded would return the sum to its value before the move;
    // only elements changed on this screen may be written.
    EXPECT_EQ(valor(suma).toInt(), movido);
}

TEST_F(EditorFormatosTest, APictureElementTakesTheChosenBitmap)
{
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("logo.bmp"));
    // Any small valid bitmap will do, as the test compares the file's bytes and not the picture.
    QImage imagen(8, 6, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    ASSERT_TRUE(imagen.save(archivo, "BMP"));
    Tfprincipal *w = login();
    fdm->tipo_formato = 11;
    fdm->prefijo_formato = QStringLiteral("0000");
    auto *mod = qobject_cast<Tfmodformato *>(w->abra_pantalla(QStringLiteral("Tfmodformato")));
    ASSERT_NE(mod, nullptr);
    const int maximo = valor("select max(FOLI_ITEM) from FORMATO_LINEAS where TIDO_COD = 11 and PREF_PRE = '0000'").toInt();
    mod->BtAgregarLinea->click();
    // A new line is numbered after the highest item stored for the layout, so it can't collide
    // with an existing one; the number also finds the row again at the end.
    EXPECT_EQ(mod->CLineas->value(QStringLiteral("FOLI_ITEM")).toInt(), maximo + 1);
    mod->CLineas->setValue(QStringLiteral("FOLI_TIPO"), QStringLiteral("G"));
    mod->CLineas->setValue(QStringLiteral("FOLI_CADENA"), QStringLiteral("logo"));
    // Called directly after the type is set to G, since the panel has to be showing before its
    // buttons are used.
    mod->muestre_grafico();
    EXPECT_FALSE(mod->PnGrafico->isHidden());
    // Queues the path that the file dialog will return, so it has to come before the click on
    // BtImagen.
    dialogs.expectFile(archivo);
    mod->BtImagen->click();
    mod->BtContinuar->click();
    EXPECT_TRUE(mod->PnGrafico->isHidden());
    // BtContinuar only hides the panel; the picture reaches the table with this save.
    QTest::keyClick(mod->DgLineas, Qt::Key_F2);
    EXPECT_EQ(errorTexts(), QStringList{});
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte for byte the same as the file, so the bitmap is stored as it was read, without being
    // encoded again.
    EXPECT_EQ(valor("select FOLI_IMAGEN from FORMATO_LINEAS where TIDO_COD = 11 and PREF_PRE = '0000' and FOLI_ITEM = ?", {maximo + 1})
                  .toByteArray(),
              f.readAll());
}

TEST_F(EditorFormatosTest, ALayoutMadeMeanwhileIsNotOverwrittenOnSave)
{
    Tfprincipal *w = login();
    QPointer<Tfdefformato> def = qobject_cast<Tfdefformato *>(w->abra_pantalla(QStringLiteral("Tfdefformato")));
    ASSERT_NE(def, nullptr);
    elija(def->CbDocumento, def->CbDocumento->findData(12));
    // The first prefix, "0000", has the demo's general exit layout already.
    EXPECT_EQ(informationTexts(),
              QStringList{QStringLiteral("Ya existe un formato para ese documento. Use la opción de modificar.")});
    // Empties the recorded messages, so the next check sees only what choosing "ITA" brings.
    dialogs.clear();
    elija(def->CbPrefijo, def->CbPrefijo->findText(QStringLiteral("ITA")));
    ASSERT_EQ(informationTexts(), QStringList{});
    // Added after the screen has accepted "ITA", so the check made on choosing a prefix can't
    // catch it and the save has to look again.
    loc.exec(loc.companyPath(), "insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_NROITEMS) values (12, 'ITA', 7)");
    QTest::keyClicks(def->EdNroItems, QStringLiteral("30"));
    QTest::keyClick(def->EdNroItems, Qt::Key_F2);
    EXPECT_EQ(informationTexts(),
              QStringList{QStringLiteral("Ya existe un formato para ese documento. Use la opción de modificar.")});
    // Still the 7 inserted above and not the typed 30: the refused save changed nothing in the
    // other layout.
    EXPECT_EQ(valor("select FORM_NROITEMS from FORMATOS where TIDO_COD = 12 and PREF_PRE = 'ITA'").toInt(), 7);
    QApplication::processEvents();
    EXPECT_FALSE(def.isNull());   // the screen stays with what was typed
    EXPECT_EQ(def->EdNroItems->text(), QStringLiteral("30"));
}

TEST_F(EditorFormatosTest, ATypeWithoutPrefixesClosesTheNewLayoutScreen)
{
    Tfprincipal *w = login();
    QPointer<Tfdefformato> def = qobject_cast<Tfdefformato *>(w->abra_pantalla(QStringLiteral("Tfdefformato")));
    ASSERT_NE(def, nullptr);
    // The test needs a type without prefixes; if the starting data gained one for 36, it would
    // stop here and not fail further on for a less clear reason.
    ASSERT_EQ(valor("select count(*) from PREFIJOS where TIDO_COD = 36").toInt(), 0);
    elija(def->CbDocumento, def->CbDocumento->findData(36));
    EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("Debe crear antes los prefijos para el tipo de documento.")});
    // Lets pending events run, so a close or deletion that the screen left for later is done
    // before the pointer is checked.
    QApplication::processEvents();
    EXPECT_TRUE(def.isNull());
}

TEST_F(EditorFormatosTest, PreviewHandsTheLatestDocumentOfThePrefixToThePrintScreenOfItsType)
{
    Tfprincipal *w = login();
    // The print screen of the entries: what it finds in the hand-off when it is made.
    QList<std::pair<int, qint64>> vistos;
    QList<QPointer<QWidget>> abiertas;
    // Replaces the print screen with a plain widget and notes the hand-off at the moment of
    // creation, which proves that the type and id are set before the screen is made and not after.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprentrada"), [&vistos, &abiertas](QWidget *parent) {
        vistos << std::pair{fdm->tipo_documento_vista_previa, fdm->id_documento_vista_previa};
        abiertas << new QWidget(parent);
        return abiertas.last().data();
    });
    fdm->tipo_formato = 11;
    fdm->prefijo_formato = QStringLiteral("MED");
    QPointer<Tfmodformato> mod = qobject_cast<Tfmodformato *>(w->abra_pantalla(QStringLiteral("Tfmodformato")));
    ASSERT_NE(mod, nullptr);
    ASSERT_TRUE(mod->abierto());
    // The first two cases have no entry with the layout's prefix: none at all, and one under
    // "0000". In the third, 9 is the highest id under "MED"; 12 is higher but belongs to another
    // prefix, so it must be passed over.
    const struct {
        QList<std::pair<int, const char *>> entradas;   // id and prefix
        qint64 id;                                       // the document handed, 0 for none
    } casos[] = {
        {{}, 0},
        {{{12, "0000"}}, 0},
        {{{5, "MED"}, {9, "MED"}, {12, "0000"}}, 9},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        // Each case starts with no entries, so those of the case before can't be chosen.
        loc.exec(loc.companyPath(), "delete from ENTRADAS");
        // The number is the id padded to six digits, 9 giving 000009. All entries share one date,
        // so the latest can't be told by date and has to follow from the id or the number.
        for (const auto &[id, pref] : c.entradas)
            loc.exec(loc.companyPath(), "insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA) "
                                        "values (?, ?, '01', ?, '2026-12-01')",
                     {id, QString::fromLatin1(pref), QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'))});
        dialogs.clear();
        vistos.clear();
        // Reset so that a zero after the click means nothing was handed over in this case, and not
        // that an earlier value was overlooked.
        fdm->tipo_documento_vista_previa = 0;
        fdm->id_documento_vista_previa = 0;
        mod->BtVistaPrevia->click();
        EXPECT_EQ(errorTexts(), QStringList{});
        if (c.id == 0) {
            EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("Debe registrar antes al menos una entrada.")});
            EXPECT_TRUE(vistos.isEmpty());
            EXPECT_EQ(fdm->tipo_documento_vista_previa, 0);
        } else {
            EXPECT_EQ(informationTexts(), QStringList{});
            // Comparing the whole list also checks that the print screen was made exactly once.
            EXPECT_EQ(vistos, (QList<std::pair<int, qint64>>{{11, c.id}}));
        }
        // Closes what this case opened before the next click; the QPointer skips widgets that are
        // already deleted.
        for (const QPointer<QWidget> &p : abiertas)
            if (p)
                p->close();
    }
}

TEST_F(EditorFormatosTest, PreviewOfALabelLayoutSavesAndDoesNothingElse)
{
    // Inserted directly, with only the item count filled in, so the layout exists before the
    // modify screen looks for it.
    loc.exec(loc.companyPath(), "insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_NROITEMS) values (36, 'ETQ', 3)");
    Tfprincipal *w = login();
    fdm->tipo_formato = 36;
    fdm->prefijo_formato = QStringLiteral("ETQ");
    QPointer<Tfmodformato> mod = qobject_cast<Tfmodformato *>(w->abra_pantalla(QStringLiteral("Tfmodformato")));
    ASSERT_NE(mod, nullptr);
    ASSERT_TRUE(mod->abierto());
    QTest::keyClicks(mod->EdNroItems, QStringLiteral("4"));   // "34"
    mod->BtVistaPrevia->click();
    EXPECT_EQ(dialogs.texts(), QStringList{});
    // The new count is in the table although F2 was never pressed, so the preview button saves by
    // itself.
    EXPECT_EQ(valor("select FORM_NROITEMS from FORMATOS where TIDO_COD = 36 and PREF_PRE = 'ETQ'").toInt(), 34);
    QApplication::processEvents();
    EXPECT_FALSE(mod.isNull());
    // Esc leaves without asking.
    QTest::keyClick(mod->EdNroItems, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(mod.isNull());
    // With the change already saved by the preview there is nothing left to lose, so closing
    // brings up no question.
    EXPECT_EQ(dialogs.texts(), QStringList{});
}

}  // namespace
