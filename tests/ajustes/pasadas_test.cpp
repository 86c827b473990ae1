// The count passes of the adjustment screen, chosen with the pass list: a pass registered already
// moves on (first to second to recount), a recount without both passes falls back to the first, a
// recount loads the differences numbered from 10001 with their lots, no difference asks to save the
// recount without lines, a stand already counted in the pass is emptied, single counts are never
// checked, annulled passes do not count, and a clerk without access 43 counts only.

#include "ajuste_fixture.h"

#include "shell/dm.h"

#include <QApplication>

namespace pasadas {

using ajuste_fixture::AjusteTest;

class Pasadas : public AjusteTest {};

TEST_F(Pasadas, ASecondPassRegisteredMovesToTheRecountWithTheDifferencesLoaded)
{
    ajuste(ajustes::Primera, QStringLiteral("S1"), {{"ZA2", "5"}, {"ZA1", "2", "L1"}, {"ZA1", "1", "L2"}});
    ajuste(ajustes::Segunda, QStringLiteral("S1"), {{"ZA2", "5"}, {"ZA1", "3", "L1"}, {"ZA1", "4", "L2"}});
    Tfajustes *w = abra();
    stand(w, QStringLiteral("S1"));
    pasada(w, ajustes::Segunda);
    EXPECT_EQ(infos_con(QStringLiteral("Ya existe un conteo")),
              QStringList{QStringLiteral("Ya existe un conteo de segunda pasada para esa bodega y zona/stand el dia de hoy.")});
    EXPECT_EQ(w->pasada(), int(ajustes::Reconteo));
    EXPECT_EQ(w->CbConteo->currentText(), QStringLiteral("Reconteo"));
    // Only the differing keys, each lot its own line, numbered from 10001.
    EXPECT_EQ(columna(w, QStringLiteral("AJUS_ITEM")), (QStringList{QStringLiteral("10001"), QStringLiteral("10002")}));
    EXPECT_EQ(columna(w, QStringLiteral("ARTI_COD")), (QStringList{QStringLiteral("ZA1"), QStringLiteral("ZA1")}));
    EXPECT_EQ(columna(w, QStringLiteral("AJUS_LOTE")), (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
    EXPECT_EQ(columna(w, QStringLiteral("AJUS_EXANT")), (QStringList{QStringLiteral("30"), QStringLiteral("6")}));
    EXPECT_TRUE(w->CkAjustar->isEnabled());
}

TEST_F(Pasadas, AFirstPassOnADayWithBothEndsInTheRecount)
{
    ajuste(ajustes::Primera, QStringLiteral("S1"), {{"ZA2", "5"}});
    ajuste(ajustes::Segunda, QStringLiteral("S1"), {{"ZA2", "7"}});
    Tfajustes *w = abra();
    stand(w, QStringLiteral("S1"));
    pasada(w, ajustes::Primera);
    EXPECT_EQ(w->pasada(), int(ajustes::Reconteo));
    EXPECT_EQ(columna(w, QStringLiteral("ARTI_COD")), QStringList{QStringLiteral("ZA2")});
}

TEST_F(Pasadas, ARecountWithoutBothPassesFallsBackToTheFirst)
{
    ajuste(ajustes::Primera, QStringLiteral("S1"), {{"ZA2", "5"}});
    // An annulled second pass does not count.
    ajuste(ajustes::Segunda, QStringLiteral("S1"), {{"ZA2", "7"}}, "S");
    Tfajustes *w = abra();
    stand(w, QStringLiteral("S1"));
    pasada(w, ajustes::Reconteo);
    EXPECT_EQ(infos_con(QStringLiteral("No se encontraron")),
              QStringList{QStringLiteral(
                  "No se encontraron las pasadas 1 y 2 para esta bodega zona/stand. Registre antes los dos ajustes.")});
    // The first pass is registered: the cascade moves on to the second.
    EXPECT_EQ(w->pasada(), int(ajustes::Segunda));
    EXPECT_FALSE(w->CkAjustar->isEnabled());
}

// Equal passes: asked; Yes stores a recount without lines (once the change settled), No nothing.
TEST_F(Pasadas, EqualPassesAskToSaveTheRecountWithoutLines)
{
    for (bool si : {false, true}) {
        SCOPED_TRACE(si ? "Yes" : "No");
        exec(QStringLiteral("delete from AJUSTES"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001' where TIDO_COD = 14"));
        ajuste(ajustes::Primera, QStringLiteral("S1"), {{"ZA2", "5"}});
        ajuste(ajustes::Segunda, QStringLiteral("S1"), {{"ZA2", "5"}});
        Tfajustes *w = abra();
        stand(w, QStringLiteral("S1"));
        dialogs.expectQuestion(si ? ui::Answer::Yes : ui::Answer::No);
        pasada(w, ajustes::Reconteo);
        EXPECT_TRUE(preguntas().contains(QStringLiteral("No hay diferencias entre los conteos. Grabar reconteo?")));
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES where AJUS_PASADA = 2 and AJUS_ID > 0")), si ? 1 : 0);
        if (si)
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES_DETALLE d join AJUSTES a on a.AJUS_ID = d.AJUS_ID "
                                            "where a.AJUS_PASADA = 2")),
                      0);
        cierre_ventanas();
        dialogs.clear();
    }
}

TEST_F(Pasadas, AStandAlreadyCountedInThePassIsEmptied)
{
    ajuste(ajustes::Primera, QStringLiteral("S1"), {{"ZA2", "5"}});
    Tfajustes *w = abra();
    // On an empty stand the first pass is free; the stand then typed is told and emptied.
    pasada(w, ajustes::Primera);
    ASSERT_EQ(w->pasada(), int(ajustes::Primera));
    stand(w, QStringLiteral("S1"));
    EXPECT_EQ(infos_con(QStringLiteral("Ya existe la pasada")),
              QStringList{QStringLiteral("Ya existe la pasada 0 para la bodega 01 y la zona/stand S1")});
    EXPECT_EQ(w->EdStand->text(), QString());
}

TEST_F(Pasadas, SingleCountsAreNeverChecked)
{
    ajuste(ajustes::Unica, QStringLiteral("S1"), {{"ZA2", "5"}});
    Tfajustes *w = abra();
    stand(w, QStringLiteral("S1"));
    EXPECT_EQ(w->pasada(), int(ajustes::Unica));
    EXPECT_EQ(w->EdStand->text(), QStringLiteral("S1"));
    linea(w, QStringLiteral("ZA3"), QStringLiteral("1"));
    ASSERT_TRUE(termine_linea(w));
    tecla(w, Qt::Key_F2);
    EXPECT_TRUE(w->ultima_grabacion().grabada);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES where AJUS_PASADA = 3 and AJUS_STAND = 'S1'")), 2);
}

TEST_F(Pasadas, AClerkWithoutConfirmationCountsOnly)
{
    sin_confirmar();
    Tfajustes *w = abra();
    QStringList lista;
    for (int i = 0; i < w->CbConteo->count(); ++i)
        lista << w->CbConteo->itemText(i);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("Primera"), QStringLiteral("Segunda"), QStringLiteral("Reconteo")}));
    EXPECT_FALSE(w->CkAjustar->isEnabled());
    EXPECT_FALSE(w->CkAjustar->isChecked());
    // The new document is a single count all the same (counted as often as needed, no pass key); the
    // list, which does not offer it, still shows what it is.
    EXPECT_EQ(w->pasada(), int(ajustes::Unica));
    EXPECT_EQ(w->CbConteo->currentIndex(), -1);
    EXPECT_EQ(w->CbConteo->placeholderText(), QStringLiteral("Unica"));
}

}  // namespace pasadas
