// The stock entry screen: opening (draft, prefixes, warehouses), the number and its checks, the keys
// and the cancel, driven as a user does.

#include "entrada_fixture.h"

#include "items/buscarti.h"
#include "platform/ui/datanavigator.h"
#include "shell/claveblq.h"
#include "shell/pantallas.h"

namespace entrada_pantalla {

using entrada_fixture::EntradaTest;
using entrada_fixture::CierreVentanas;
using entrada_fixture::Registro;

// Adds nothing to EntradaTest. The tests here prepare the database or the shared data modules (dm,
// inv, art, ter) first and call abra() afterwards, because prefixes, warehouses, drafts and the
// inventory lock take effect while the screen opens.
class PantallaEntrada : public EntradaTest {};

TEST_F(PantallaEntrada, OpensOnANewEntryWithTheFirstPrefixAndItsNextNumber)
{
    Tfentrada *w = abra();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Entradas de mercancía"));
    // cerrando() turns true when the opening gives up by itself, as in the test without an active
    // prefix, so false here means the opening ran to its end.
    EXPECT_FALSE(w->cerrando());
    // The administrator of branch 0 sees every active entry prefix.
    EXPECT_EQ(w->CbPrefijo->count(), 3);
    EXPECT_TRUE(w->CbPrefijo->isEnabled());
    EXPECT_EQ(w->prefijo(), QStringLiteral("0000"));
    EXPECT_EQ(w->numero(), QStringLiteral("000001"));
    EXPECT_TRUE(w->EdNumero->isReadOnly()) << "PREF_AUTO S: the number is the prefix's";
    // The tests' working day. The lock test below closes the inventory on this same date and
    // expects the 13th, so the two must change together.
    EXPECT_EQ(w->EdFecha->date(), QDate(2026, 12, 12));
    EXPECT_GT(w->CbBodega->count(), 0);
    EXPECT_TRUE(w->CDetalle->isEmpty());
    EXPECT_TRUE(w->BtTraerSalida->isEnabled());
    EXPECT_FALSE(w->PnSalida->isVisible());
    // The inventory order is typed; its picker is alive while the order search is part of the program.
    EXPECT_FALSE(w->EdOrden->isReadOnly());
    // The expected value is read from the registry instead of being fixed, so the check holds
    // whether or not the order search is registered.
    EXPECT_EQ(w->BtOrden->isEnabled(), RegistroPantallas::instancia().existe(QStringLiteral("Tfbuscordeninv")));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
}

TEST_F(PantallaEntrada, ANumberIsPaddedAndCheckedAgainstTheEntriesOfItsPrefix)
{
    // With PREF_AUTO at N the number box can be typed into. It is set before abra(), and the
    // ASSERT on isReadOnly() ends the test if it had no effect, since the cases below would then
    // type into a locked box.
    exec(QStringLiteral("update PREFIJOS set PREF_AUTO = 'N' where TIDO_COD = 11"));
    // This entry holds the number that the last two cases collide with. Its id, 90001, is what the
    // consulting screen must be handed.
    exec(QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_USUARIO) "
                        "values (90001, '0000', '01', '000007', '2026-12-01', 'ADMIN')"));
    QString consultada;
    // Stands in for the consulting screen and copies inv.id_entrada at the moment it is opened. It
    // can't be read afterwards, because the field is expected to be empty again by the end of each
    // case.
    Registro consulta(QStringLiteral("Tfedtentrada"), [this, &consultada] { consultada = inv.id_entrada; });
    Tfentrada *w = abra();
    ASSERT_FALSE(w->EdNumero->isReadOnly());
    // The prefix moved past the number it holds.
    const QString propuesto = w->numero();
    EXPECT_EQ(propuesto, QStringLiteral("000008"));
    // respuesta counts only where pregunta is true, and an empty consultada means that no
    // consulting screen was opened.
    struct Caso {
        const char *caso, *digitado, *queda;
        ui::Answer respuesta;
        bool pregunta;
        const char *consultada;
    } casos[] = {
        {"five digits or fewer are padded", "25", "000025", ui::Answer::No, false, ""},
        {"six digits go to the check unchanged", "123456", "123456", ui::Answer::No, false, ""},
        {"another entry's number, not consulted: cleared", "7", "", ui::Answer::No, true, ""},
        {"another entry's number, consulted: the prefix's number back", "000007", "000008", ui::Answer::Yes, true,
         "90001"},
    };
    // The cases share one screen, so each starts from the number the one before left. The third
    // leaves the box empty, and the fourth must still bring back 000008, which shows that the
    // number comes from the prefix and not from the earlier text.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        // Emptied for each case, so an id noted by an earlier case can't pass for one handed over
        // in this case.
        consultada.clear();
        // An answer is scripted only where a question is due. One left unused would remain for a
        // later case.
        if (c.pregunta)
            dialogs.expectQuestion(c.respuesta);
        digite(w->EdNumero, QString::fromLatin1(c.digitado));
        EXPECT_EQ(w->numero(), QString::fromLatin1(c.queda));
        // The question names the padded number, not the text typed: "7" is justified to six places
        // and asked about as 000007.
        if (c.pregunta)
            EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Documento ") + QString::fromLatin1(c.digitado).rightJustified(6, u'0') +
                                               QStringLiteral(" previamente registrado. Consultar?")});
        else
            EXPECT_TRUE(preguntas().isEmpty());
        EXPECT_EQ(consultada, QString::fromLatin1(c.consultada));
        EXPECT_TRUE(inv.id_entrada.isEmpty());
        // The next case types into w again, so it is the one window that has to stay.
        cierre_ventanas_excepto(w);
    }
}

TEST_F(PantallaEntrada, ThePrefixsOwnNumberAlreadyTakenMovesOnSilently)
{
    exec(QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_USUARIO) "
                        "values (90001, '0000', '01', '000001', '2026-12-01', 'BODEGUERO')"));
    // Runs after the insert so that it has the last word on where the prefix stands. The prefix is
    // put on 000001, the number just taken, and the opening has to step to 000002.
    exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001' where TIDO_COD = 11 and PREF_PRE = '0000'"));
    Tfentrada *w = abra();
    EXPECT_EQ(w->numero(), QStringLiteral("000002"));
    // A taken number raises the question only when the user typed it. Here the prefix proposed it,
    // so there is nothing to ask.
    EXPECT_TRUE(preguntas().isEmpty());
}

TEST_F(PantallaEntrada, WithoutAnActivePrefixTheScreenSaysSoAndCloses)
{
    exec(QStringLiteral("update PREFIJOS set PREF_ACTIVO = 'N' where TIDO_COD = 11"));
    // Created by hand and held in a QPointer, because the screen closes itself while opening and
    // WA_DeleteOnClose may then delete it. The pointer becomes null instead of dangling.
    QPointer<Tfentrada> w = ui::ScreenBase::create<Tfentrada>();
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // Read before any events are processed, while the object still exists: WA_DeleteOnClose
    // deletes through the event loop.
    EXPECT_TRUE(w->cerrando());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe crear antes un prefijo válido para el documento.")});
    QApplication::processEvents();
    // The closing may still be queued when show() returns, so the loop gets a little time. Both a
    // deleted and a merely hidden screen pass the check below.
    QTest::qWait(20);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(PantallaEntrada, ASinglePrefixLeavesTheDropDownDisabled)
{
    // Leaves MED as the one active entry prefix, so there is no choice to make and the box is
    // disabled.
    exec(QStringLiteral("update PREFIJOS set PREF_ACTIVO = 'N' where TIDO_COD = 11 and PREF_PRE <> 'MED'"));
    Tfentrada *w = abra();
    EXPECT_EQ(w->CbPrefijo->count(), 1);
    EXPECT_FALSE(w->CbPrefijo->isEnabled());
    EXPECT_EQ(w->prefijo(), QStringLiteral("MED"));
}

TEST_F(PantallaEntrada, AUserOfABranchSeesThePrefixesAndWarehousesOfItAndOfEveryBranch)
{
    dm.agencia_usuario = 2;
    // One warehouse for each case: 02 belongs to the user's branch, 03 to another one, and 01 to
    // branch 0, which counts for every branch. So 01 and 02 must be listed and 03 must not.
    exec(QStringLiteral("update BODEGA set SUCU_ID = 2 where BODE_COD = '02'"));
    exec(QStringLiteral("update BODEGA set SUCU_ID = 1 where BODE_COD = '03'"));
    exec(QStringLiteral("update BODEGA set SUCU_ID = 0 where BODE_COD = '01'"));
    Tfentrada *w = abra();
    QStringList prefijos, bodegas;
    for (int i = 0; i < w->CbPrefijo->count(); ++i)
        prefijos << w->CbPrefijo->itemText(i);
    // Warehouses are compared by the code kept in the item data, while prefixes are compared by
    // the text shown.
    for (int i = 0; i < w->CbBodega->count(); ++i)
        bodegas << w->CbBodega->itemData(i).toString();
    EXPECT_EQ(prefijos, QStringList({QStringLiteral("0000"), QStringLiteral("ITA")}));
    EXPECT_TRUE(bodegas.contains(QStringLiteral("01")));
    EXPECT_TRUE(bodegas.contains(QStringLiteral("02")));
    EXPECT_FALSE(bodegas.contains(QStringLiteral("03")));
    // Puts back the branch of the administrator that other tests count on. A failed EXPECT above
    // doesn't end the test, so this line is still reached.
    dm.agencia_usuario = 0;
}

// A draft is the user's own: another user's draft is neither offered nor deleted.
TEST_F(PantallaEntrada, TheDraftCheckSeesOnlyTheRunningUsersDraft)
{
    // Stores a header and one line of 2 units at 100, total 200. The ids used are 0 and -1,
    // outside the positive ids that the check at the end takes for registered entries.
    auto borrador = [this](int id, const char *usuario) {
        exec(QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_USUARIO) "
                            "values (?, '0000', '01', '000099', '2026-12-01', ?)"),
             {id, QString::fromLatin1(usuario)});
        exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ENDE_CODBAR, ARTI_COD, BODE_COD, ENDE_CANT, "
                            "ENDE_UNIDAD, ENDE_FACTOR, ENDE_COSTO, ENDE_TOTAL) values (?, 1, '100101', '100101', '01', 2, 'UND', 1, 100, 200)"),
             {id});
    };
    // Uses -1 because the user's own draft takes 0 further down, and the two have to exist side by
    // side to show that only one is touched.
    borrador(-1, "BODEGUERO");
    // Only another user's draft: nothing asked, a new entry.
    {
        Tfentrada *w = abra();
        EXPECT_TRUE(preguntas().isEmpty());
        EXPECT_TRUE(w->CDetalle->isEmpty());
        w->close();
        QApplication::processEvents();
    }
    // The user's own draft, deleted ("Eliminarla"): the other user's stays.
    borrador(0, "ADMIN");
    // The question offers two actions through a yes/no answer: Yes deletes the draft and No
    // recovers it.
    dialogs.expectQuestion(ui::Answer::Yes);
    {
        Tfentrada *w = abra();
        EXPECT_EQ(preguntas(), QStringList{QStringLiteral(
                                   "Se encontró una entrada previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?")});
        EXPECT_TRUE(w->CDetalle->isEmpty());
        w->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = 0")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS_DETALLE where ENTR_ID = 0")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = -1")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS_DETALLE where ENTR_ID = -1")), 1);
    // Taken up again ("Recuperarla"): its lines are shown, the prefix is the list's first.
    borrador(0, "ADMIN");
    dialogs.clear();
    // No means recover. The draft inserted again just before must now come up as the screen's
    // single line.
    dialogs.expectQuestion(ui::Answer::No);
    Tfentrada *w = abra();
    EXPECT_EQ(w->CDetalle->recordCount(), 1);
    EXPECT_EQ(w->prefijo(), QStringLiteral("0000"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")), QStringLiteral("100101"));
    // Its line deleted and another typed, F2 stores a new entry and the draft goes in the same step.
    digite_linea(w, QStringLiteral("100102"), QStringLiteral("4"), QStringLiteral("250"));
    ASSERT_TRUE(poste_linea(w));
    // Moves back to the recovered line, since the line just posted is the current one and Delete
    // acts on the current row.
    ASSERT_TRUE(w->CDetalle->first());
    // The default answer covers whatever the deletion asks, and it is withdrawn right after so
    // that a later question can't be answered unnoticed.
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    w->NvDetalle->press(ui::DataNavigator::Delete);
    dialogs.clearDefaultAnswer();
    ASSERT_EQ(w->CDetalle->recordCount(), 1) << dialogs.texts().join(" | ").toStdString();
    // The print screen is replaced and its closing arranged before F2, because storing the entry
    // can open it while the key is still being handled.
    Registro impresion(QStringLiteral("Tfimprentrada"));
    CierreVentanas cierre(QStringLiteral("Tfimprentrada"));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    cierre.detenga();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // The draft's header and line must both be gone after F2. Otherwise the next opening would
    // offer it again beside the entry already stored.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = 0")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS_DETALLE where ENTR_ID = 0")), 0);
    EXPECT_EQ(entradas_registradas(), 1);
    // The line keeps item 2, although it is the only one left: deleting item 1 doesn't renumber
    // the rest.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS_DETALLE d join ENTRADAS e on e.ENTR_ID = d.ENTR_ID "
                                    "where e.ENTR_ID > 0 and d.ARTI_COD = '100102' and d.ENDE_ITEM = 2")),
              1);
    EXPECT_EQ(lineas_registradas(), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = -1")), 1) << "the other user's";
}

TEST_F(PantallaEntrada, EscWhileALineIsTypedAsksThenDropsTheLineAndKeepsTheDocument)
{
    Tfentrada *w = abra();
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("2"), QStringLiteral("1000"));
    ASSERT_TRUE(poste_linea(w));
    // A line started and left empty goes at once.
    linea_nueva(w);
    // The line must still be in Insert here. Were it already posted or dropped, Esc would act on
    // the document instead of the line.
    ASSERT_EQ(w->CDetalle->state(), db::ClientDataSet::Insert);
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Browse);
    EXPECT_EQ(w->CDetalle->recordCount(), 1);
    // A line with its item typed: the question first, and No keeps it being typed.
    linea_nueva(w);
    // The code alone is enough for Esc to ask, since the line now holds something to lose. It also
    // fills ARTI_COD, which must survive the No below.
    en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("100102"));
    ASSERT_EQ(w->CDetalle->state(), db::ClientDataSet::Insert);
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?")});
    EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Insert);
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed(), QStringLiteral("100102"));
    // Yes drops that line alone.
    dialogs.clear();
    // preguntas() is compared as a whole list, so the log is cleared before each Esc to expect
    // exactly one question.
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Browse);
    EXPECT_EQ(w->CDetalle->recordCount(), 1);
    dialogs.clear();
    // Esc again, no line being typed: the question, and No keeps the screen.
    dialogs.expectQuestion(ui::Answer::No);
    // The dataset is back in Browse, so the same key and the same question now concern the whole
    // document.
    tecla(w, Qt::Key_Escape);
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?")});
    EXPECT_TRUE(w->isVisible());
    // Yes closes it and writes nothing.
    QPointer<Tfentrada> p = w;
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(w, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(p.isNull() || !p->isVisible());
    // The line of 100101 had been posted to the screen's dataset, yet it never reaches the
    // database: only F2 stores an entry.
    EXPECT_EQ(entradas_registradas(), 0);
}

TEST_F(PantallaEntrada, AQuestionMarkAndTextInTheCodeOpenTheItemSearchWithThatText)
{
    Tfentrada *w = abra();
    linea_nueva(w);
    en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("?tor"));
    QApplication::processEvents();
    TFBuscarti *b = nullptr;
    // The search is a window of its own, so it is looked for among the application's top-level
    // widgets and not among the children of w.
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<TFBuscarti *>(v); x && x->isVisible())
            b = x;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->EdBuscar->text(), QStringLiteral("tor"));
    // The text travels in this shared field and is emptied once taken, so a later search doesn't
    // start with "tor".
    EXPECT_TRUE(art.texto_busqueda_articulo.isEmpty());
    // The item chosen there comes into the line when the entry is active again.
    b->close();
    // Plays the part of the search: the choice is left in articulo_buscado, and the next
    // activation of the entry moves it into the line and clears the field.
    dm.articulo_buscado = QStringLiteral("600105");
    w->active();
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")), QStringLiteral("600105"));
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
}

TEST_F(PantallaEntrada, KeysOfScreensNotInTheProgramDoNothing)
{
    Tfentrada *w = abra();
    // Taken out after the screen is open, so the buttons have to follow the registry as it stands
    // now and not as it stood at opening.
    for (const char *clase : {"Tfbuscentrada", "TFExistencias", "Tfdatosadicart", "Tfterceros"})
        RegistroPantallas::instancia().quitar(QString::fromLatin1(clase));
    // A destructor restores the registry, so the screens come back even if the test ends early. It
    // is declared before busqueda and so runs after it, leaving the program's own screens in place
    // for later tests.
    struct Restaura {
        ~Restaura() { Registro::restaure_pantallas(); }
    } restaura;
    for (Qt::Key k : {Qt::Key_F4, Qt::Key_F6, Qt::Key_F8})
        tecla(w, k);
    tecla(w, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_FALSE(w->BtBuscar->isEnabled());
    EXPECT_FALSE(w->BtTerceros->isEnabled());
    int ventanas = 0;
    // Counts the visible windows other than the entry itself; an unavailable key must not open
    // even a message.
    for (QWidget *v : QApplication::topLevelWidgets())
        ventanas += v->isVisible() && v != w;
    EXPECT_EQ(ventanas, 0);
    EXPECT_TRUE(errors().isEmpty());
    // Registered, F4 opens the entry search.
    bool abierta = false;
    Registro busqueda(QStringLiteral("Tfbuscentrada"), [&abierta] { abierta = true; });
    // No reopening in between: registering the class is enough to enable the button of the same
    // screen.
    EXPECT_TRUE(w->BtBuscar->isEnabled());
    tecla(w, Qt::Key_F4);
    EXPECT_TRUE(abierta);
}

TEST_F(PantallaEntrada, TheThirdPartyOfThePickerComesInOnActivation)
{
    Tfentrada *w = abra();
    // Stands in for the picker, so the test can check what it was handed and then fill in its
    // result by hand.
    Registro picker(QStringLiteral("Tfterceros"));
    digite(w->EdTercero, QStringLiteral("?ferre"));
    // The question mark only asks for the picker and isn't part of the text handed over.
    EXPECT_EQ(ter.nombre_seleccionado, QStringLiteral("ferre"));
    EXPECT_FALSE(dm.modo_consulta);
    // The same field carries the search text out and the chosen name back, so the activation must
    // clear it, together with the NIT, or the choice would be applied again.
    ter.nombre_seleccionado = QStringLiteral("FERRETERIA CENTRAL");
    ter.nit_seleccionado = QStringLiteral("890900123");
    w->active();
    EXPECT_EQ(w->EdTercero->text(), QStringLiteral("FERRETERIA CENTRAL"));
    EXPECT_EQ(w->CEncabezado->text(QStringLiteral("TERC_NIT")), QStringLiteral("890900123"));
    EXPECT_TRUE(ter.nombre_seleccionado.isEmpty());
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
}

// A NIT typed into the Tercero box as people write it (with dots and its check digit, or bare) finds
// the third party as the picker would have chosen it; a wrong check digit or too many digits is told
// and the cursor stays in the box; an unknown NIT asks to create it and hands the creation screen the
// bare NIT, never the text with dots.
TEST_F(PantallaEntrada, ANitTypedInTheThirdPartyBoxFindsTheThirdParty)
{
    const QString quimicos = QStringLiteral("QUIMICOS DEL VALLE DE ABURRA S.A.");
    // The check digits are computed with Tfdmter::dv, so the cases hold as long as the screen and
    // that function agree.
    const QString dv = QString::number(Tfdmter::dv(QStringLiteral("890900123")));
    // Adding one modulo 10 gives a single digit that always differs from the right one; a 9
    // becomes 0.
    const QString otro_dv = QString::number((Tfdmter::dv(QStringLiteral("890900123")) + 1) % 10);
    const QString dv_nuevo = QString::number(Tfdmter::dv(QStringLiteral("900888777")));
    // An empty caja also marks the unknown NITs: the loop derives from it whether the creation
    // question is due.
    const struct {
        const char *que;
        QString tecleado;
        ui::Answer respuesta;     // to "Tercero no encontrado. Desea crearlo?", when asked
        QString caja;             // what the box shows afterwards
        QString nit;              // the header's NIT
        QString aviso;            // the warning shown, if any
        QString nit_creacion;     // what the creation screen was handed
        bool foco_en_caja;
    } casos[] = {
        {"as printed, with its check digit", QStringLiteral("890.900.123-") + dv, ui::Answer::No, quimicos,
         QStringLiteral("890900123"), {}, {}, false},
        {"the bare digits", QStringLiteral("890900123"), ui::Answer::No, quimicos, QStringLiteral("890900123"), {}, {}, false},
        {"with blanks and a dash between spaces", QStringLiteral("890 900 123 - ") + dv, ui::Answer::No, quimicos,
         QStringLiteral("890900123"), {}, {}, false},
        {"a check digit that is not the NIT's", QStringLiteral("890.900.123-") + otro_dv, ui::Answer::No,
         QStringLiteral("890.900.123-") + otro_dv, {},
         QStringLiteral("El dígito de verificación del NIT 890900123 es %1, no %2: revise el NIT.").arg(dv, otro_dv), {},
         true},
        {"sixteen digits", QStringLiteral("1234567890123456"), ui::Answer::No, QStringLiteral("1234567890123456"), {},
         QStringLiteral("El NIT 1234567890123456 tiene 16 dígitos: un NIT tiene quince como máximo."), {}, true},
        {"an unknown NIT, not created", QStringLiteral("900.888.777-") + dv_nuevo, ui::Answer::No, {}, {}, {}, {}, true},
        {"an unknown NIT, created", QStringLiteral("900.888.777-") + dv_nuevo, ui::Answer::Yes, {}, {}, {},
         QStringLiteral("900888777"), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        // A new screen for each case, because the header keeps the third party found and would
        // carry it into the next one.
        Tfentrada *w = abra();
        QString entregado;
        bool creacion = false;
        // Notes the NIT when the creation screen is made, as the shared field is cleared at the
        // end of the case.
        Registro crear(QStringLiteral("Tfnvotercero"), [&] {
            creacion = true;
            entregado = ter.nit_seleccionado;
        });
        dialogs.clear();
        const bool desconocido = c.caja.isEmpty();
        if (desconocido)
            dialogs.expectQuestion(c.respuesta);
        digite(w->EdTercero, c.tecleado);
        EXPECT_EQ(w->EdTercero->text(), c.caja);
        // A refused text stays in the box for the user to correct, but the header's NIT must
        // remain empty, so the box and the document are checked apart.
        EXPECT_EQ(w->CEncabezado->text(QStringLiteral("TERC_NIT")).trimmed(), c.nit);
        EXPECT_EQ(warnings(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), desconocido ? 1 : 0);
        // Nothing pending means that the scripted answer was really used.
        EXPECT_EQ(dialogs.pending(), 0);
        if (desconocido)
            EXPECT_EQ(dialogs.lastText(), QStringLiteral("Tercero no encontrado. Desea crearlo?"));
        EXPECT_EQ(creacion, !c.nit_creacion.isEmpty());
        EXPECT_EQ(entregado, c.nit_creacion);
        // The focus is checked only where it must stay in the box; the other cases leave its place
        // open.
        if (c.foco_en_caja)
            EXPECT_EQ(QApplication::focusWidget(), w->EdTercero);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        ter.nit_seleccionado.clear();
        dialogs.clearScript();
        dialogs.setDefaultAnswer(ui::Answer::Yes);   // "Si cancela ahora perderá…": yes, close it
        w->close();
        dialogs.clearDefaultAnswer();
        QApplication::processEvents();
    }
}

// The branch of the prefix closed its inventory: today's closing moves a document of today to the next
// day; an earlier date asks for the supervisor's password, and without it the screen closes.
TEST_F(PantallaEntrada, TheBranchInventoryLockMovesOrRefusesTheDate)
{
    // MED becomes the only prefix to choose, which ties the document to branch 1, the branch whose
    // closing date is set next.
    exec(QStringLiteral("update PREFIJOS set PREF_ACTIVO = 'N' where TIDO_COD = 11 and PREF_PRE <> 'MED'"));
    exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = '2026-12-12' where SUCU_ID = 1"));
    {
        Tfentrada *w = abra();
        EXPECT_EQ(infos(), QStringList{QStringLiteral("La sucursal esta bloqueada a: 2026/12/12")});
        // Closed up to the 12th and opened on the 12th, the document moves to the first open day,
        // the 13th.
        EXPECT_EQ(w->EdFecha->date(), QDate(2026, 12, 13));
        EXPECT_FALSE(w->cerrando());
        w->close();
        QApplication::processEvents();
    }
    // The closing now lies eight days after the working day, so the document's date is earlier
    // than it and isn't moved forward.
    exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = '2026-12-20' where SUCU_ID = 1"));
    dialogs.clear();
    bool pedida = false;
    // Set before show() because the password window comes up during the opening, when the test
    // itself can't act. The timer finds it and cancels it, as a user without the password would.
    QTimer::singleShot(50, [&pedida] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<Tfclaveblq *>(v); c && c->isVisible()) {
                pedida = true;
                c->cancele();
            }
    });
    QPointer<Tfentrada> w = ui::ScreenBase::create<Tfentrada>();
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QApplication::processEvents();
    QTest::qWait(20);
    // Shows that the password was really asked for; otherwise the screen could have closed for
    // another reason and the last check would still pass.
    EXPECT_TRUE(pedida);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La sucursal esta bloqueada a: 2026/12/20")});
    EXPECT_TRUE(w.isNull() || w->cerrando());
}

}  // namespace entrada_pantalla

namespace entrada_pantalla {

// The header's date is typed as the box shows it (the shared date box): each text lands on the date
// meant, or is refused with a message and the date before stays.
TEST_F(PantallaEntrada, TheHeaderDateIsTypedAsItIsShown)
{
    Tfentrada *w = abra();
    // "1/12" is read as day and month, with 2026 as the year. The last two are refused: February
    // has no 30th, and a full date with a two-digit year isn't accepted.
    struct Caso {
        const char *digitado;
        QDate fecha;   // invalid: refused
    } casos[] = {
        {"2026/12/01", QDate(2026, 12, 1)}, {"2026/11/05", QDate(2026, 11, 5)}, {"2027/02/10", QDate(2027, 2, 10)},
        {"20261125", QDate(2026, 11, 25)},  {"2026-12-03", QDate(2026, 12, 3)}, {"1/12", QDate(2026, 12, 1)},
        {"2026/02/30", QDate()},            {"1/12/26", QDate()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        dialogs.clear();
        // Every case starts from the 12th, a date that none of the accepted texts gives, so a text
        // that was ignored can't look like one that was accepted.
        w->EdFecha->setDate(QDate(2026, 12, 12));
        w->EdFecha->setFocus();
        // Typing starts at the year, the first section shown, so a whole date has to find its way
        // through the sections from there.
        w->EdFecha->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(w->EdFecha, QString::fromLatin1(c.digitado));
        QTest::keyClick(w->EdFecha, Qt::Key_Return);
        QApplication::processEvents();
        if (c.fecha.isValid()) {
            EXPECT_EQ(w->EdFecha->date(), c.fecha);
            EXPECT_TRUE(warnings().isEmpty()) << warnings().join(" | ").toStdString();
        } else {
            EXPECT_EQ(w->EdFecha->date(), QDate(2026, 12, 12));
            // Exactly one warning: leaving the box by Return must not report the same text twice.
            EXPECT_EQ(warnings().size(), 1);
        }
        // Accepted or refused, the box ends up showing its date in its own format: "20261125"
        // becomes 2026/11/25, and a refused text gives way to 2026/12/12.
        EXPECT_EQ(w->EdFecha->text(), w->EdFecha->date().toString(QStringLiteral("yyyy/MM/dd")));
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        EXPECT_FALSE(w->cerrando());
    }
}

}   // namespace entrada_pantalla
