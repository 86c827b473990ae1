// The stock exit screen's header: what a new exit starts with, the user's draft, the prefixes, the
// marks of the header, the reservation and order shown but not typed, and the stock-load panel.

#include "salida_fixture.h"
#include "shell/pantallas.h"

#include "shell/dm.h"

#include <QToolButton>

namespace salida_pantalla {

using db::Decimal;
using salida_fixture::Registro;
using salida_fixture::SalidaTest;

// Adds nothing to SalidaTest, and gives these tests a suite name of their own. They share one
// order: settings and table rows are changed before abra(), because the screen takes them up while
// opening, and answers to questions are queued before the step that asks them. Messages pile up in
// dialogs until it is cleared, so infos() and preguntas() are compared with whole lists.
class PantallaSalida : public SalidaTest {};

TEST_F(PantallaSalida, ANewExitStartsWithItsDefaultsAndCaptions)
{
    TFSalidas *w = abra();
    ASSERT_FALSE(w->cerrando());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Salidas de mercancía"));
    EXPECT_EQ(w->objectName(), QStringLiteral("TFSalidas"));
    EXPECT_EQ(w->CkImptos->text(), QStringLiteral("Imptos incluídos"));
    EXPECT_EQ(w->CkLoteAnt->text(), QStringLiteral("Traer lote más antiguo"));
    EXPECT_EQ(w->BtTraerExistencias->text(), QStringLiteral("F7: Traer Exist."));
    EXPECT_EQ(w->BtGrabar->text(), QStringLiteral("F2: Grabar"));
    EXPECT_EQ(w->BtCancelar->text(), QStringLiteral("ESC: Cancelar"));
    // The header is checked through its dataset, as text, so one loop covers codes, flags and
    // numbers alike. Values are trimmed before comparing, so padding in a code column does not
    // matter, and a mismatch prints the field's name.
    const struct {
        const char *campo, *valor;
    } valores[] = {{"TIDO_COD", "12"},     {"SALI_ID", "0"},      {"SALI_ANULADO", "N"}, {"SALI_TRANSMIT", "N"},
                   {"NUMOK", "N"},         {"SALI_LOTEANT", "S"}, {"SALI_IMPTOS", "N"},  {"SALI_TIPOREF", "0"},
                   {"SALI_USUARIO", "ADMIN"}};
    for (const auto &v : valores)
        EXPECT_EQ(w->CEncabezado->text(QString::fromLatin1(v.campo)).trimmed(), QString::fromLatin1(v.valor)) << v.campo;
    EXPECT_EQ(w->CEncabezado->value(QStringLiteral("SALI_FECHA")).toDate(), db::Clock::today());
    EXPECT_EQ(w->numero(), QStringLiteral("000001"));
    EXPECT_TRUE(w->CkLoteAnt->isVisible());
    EXPECT_TRUE(w->CkLoteAnt->isChecked());
    // The lines' captions.
    for (const auto &t : {std::pair{"SADE_CODBAR", "Artículo"}, {"BODE_COD", "Bodega"}, {"SADE_CANT", "Cantidad"},
                          {"SADE_UNIDAD", "Unidad"}, {"SADE_LOTE", "Lote"}, {"VLOTE", "Vence"}, {"SADE_COSTO", "Costo"},
                          {"SADE_IVAMONTO", "IVA"}, {"SADE_TOTAL", "Total"}})
        EXPECT_EQ(w->DgDetalle->model()->headerData(w->DgDetalle->columnOf(QString::fromLatin1(t.first)), Qt::Horizontal).toString(),
                  QString::fromUtf8(t.second));
    // columnOf answers -1 for a field the grid does not show. SADE_KIT is still in the lines'
    // dataset, and SADE_CONSUMO gets its column only through a setting, as the next test shows.
    EXPECT_EQ(w->DgDetalle->columnOf(QStringLiteral("SADE_CONSUMO")), -1);
    EXPECT_EQ(w->DgDetalle->columnOf(QStringLiteral("SADE_KIT")), -1);
    // The reservation and the inventory order are typed; each picker is alive while its screen is part of
    // the program.
    EXPECT_FALSE(w->EdReserva->isReadOnly());
    EXPECT_FALSE(w->EdOrden->isReadOnly());
    // The expected state is taken from the registry instead of being fixed, so the check holds
    // whether or not the picker's screen is linked into the test program.
    EXPECT_EQ(w->BtReserva->isEnabled(), RegistroPantallas::instancia().existe(QStringLiteral("Tfbuscreserva")));
    EXPECT_EQ(w->BtOrden->isEnabled(), RegistroPantallas::instancia().existe(QStringLiteral("Tfbuscordeninv")));
    EXPECT_TRUE(w->PnExistencias->isHidden());
}

TEST_F(PantallaSalida, WithoutTheLotSettingTheMarkIsHiddenAndOff)
{
    // Three independent settings in one opening: the first governs the lot mark, the second the
    // taxes box, the third the consumption tax column.
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR", "NO"},
                {"INVENTARIO", "DOCUMENTOS", "INHABILITAR CASILLA DE IMPUESTOS INCLUIDOS EN LOS DOCUMENTOS", "SI"},
                {"INVENTARIO", "DOCUMENTOS", "MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS", "SI"}});
    TFSalidas *w = abra();
    EXPECT_FALSE(w->CkLoteAnt->isVisible());
    EXPECT_FALSE(w->CkLoteAnt->isChecked());
    // Hiding the box is not enough: the header's field must also change from its usual S to N,
    // since that is the value the document carries.
    EXPECT_EQ(w->CEncabezado->text(QStringLiteral("SALI_LOTEANT")), QStringLiteral("N"));
    EXPECT_FALSE(w->CkImptos->isEnabled());
    EXPECT_GE(w->DgDetalle->columnOf(QStringLiteral("SADE_CONSUMO")), 0);
}

TEST_F(PantallaSalida, WithoutAPrefixTheScreenSaysSoAndCloses)
{
    exec(QStringLiteral("update PREFIJOS set PREF_ACTIVO = 'N' where TIDO_COD = 12"));
    // A QPointer turns null when its object is destroyed, so the last check can be made whether
    // the closed screen was deleted or only hidden. A plain pointer could dangle here.
    QPointer<TFSalidas> w = abra();
    QApplication::processEvents();
    EXPECT_EQ(infos(), (QStringList{QStringLiteral("Debe crear antes un prefijo válido para el documento.")}));
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(PantallaSalida, TheUsersDraftIsOfferedAndAnotherUsersIsLeftAlone)
{
    // This draft has a negative id like the one inserted later, with the same prefix, warehouse
    // and number. What sets them apart for the offer is SALI_USUARIO.
    exec(QStringLiteral("insert into SALIDAS (SALI_ID, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, SALI_CONC, SALI_USUARIO) "
                        "values (-1, '0000', '01', '000001', current_date, 'DE OTRO', 'OTRO')"));
    TFSalidas *w = abra();
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_TRUE(w->EdConcepto->text().isEmpty());
    w->close();
    QApplication::processEvents();
    // SALI_LOTEANT is N, the opposite of a new exit's S, so the unchecked box further down can
    // only come from the recovered draft.
    exec(QStringLiteral("insert into SALIDAS (SALI_ID, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, SALI_CONC, SALI_USUARIO, "
                        "SALI_LOTEANT) values (-2, '0000', '01', '000001', current_date, 'MIO', 'ADMIN', 'N')"));
    exec(QStringLiteral("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, SADE_CODBAR, ARTI_COD, BODE_COD, SADE_CANT, "
                        "SADE_UNIDAD, SADE_FACTOR) values (-2, 1, 'ZN1', 'ZN1', '01', 2, 'UND', 1)"));
    // No is the answer that recovers the draft. It has to be queued before abra(), because the
    // question comes up during the opening.
    dialogs.expectQuestion(ui::Answer::No);
    w = abra();
    EXPECT_EQ(preguntas(), (QStringList{QStringLiteral(
                               "Se encontró una salida previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?")}));
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("MIO"));
    EXPECT_FALSE(w->CkLoteAnt->isChecked());
    EXPECT_EQ(w->CDetalle->recordCount(), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS where SALI_USUARIO = 'OTRO'")), 1);
}

TEST_F(PantallaSalida, ThePrefixGivesTheNumberTheTaxesMarkAndWhetherTheNumberIsTyped)
{
    // Several prefixes may be active for type 12, so the update goes to the lowest one, which the
    // screen is expected to propose. PREF_ACTUAL is the number shown as it stands: 000045 gives
    // 000045, not 000046.
    exec(QStringLiteral("update PREFIJOS set PREF_IVAINC = 'S', PREF_AUTO = 'S', PREF_ACTUAL = '000045' where TIDO_COD = 12 "
                        "and PREF_PRE = (select min(PREF_PRE) from PREFIJOS where TIDO_COD = 12 and PREF_ACTIVO = 'S')"));
    TFSalidas *w = abra();
    EXPECT_EQ(w->numero(), QStringLiteral("000045"));
    EXPECT_TRUE(w->CkImptos->isChecked());
    EXPECT_TRUE(w->EdNumero->isReadOnly());
}

TEST_F(PantallaSalida, ShiftF7OpensTheStockPanelAndEscClosesIt)
{
    TFSalidas *w = abra();
    w->DgDetalle->setFocus();
    tecla(w, Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_FALSE(w->PnExistencias->isHidden());
    // Escape is also the key in the Cancel button's caption, so with the panel open it must close
    // the panel alone and leave the screen visible.
    tecla(w, Qt::Key_Escape);
    EXPECT_TRUE(w->PnExistencias->isHidden());
    EXPECT_TRUE(w->isVisible());
    QTest::mouseClick(w->BtTraerExistencias, Qt::LeftButton);
    EXPECT_FALSE(w->PnExistencias->isHidden());
    QTest::mouseClick(w->BtCancelaExistencias, Qt::LeftButton);
    EXPECT_TRUE(w->PnExistencias->isHidden());
}

// The stock load reads the stock at the end of the document's day, as the stock gives it.
TEST_F(PantallaSalida, TheStockLoadBringsTheWarehousesStockAtTheDateIntoTheLines)
{
    // Only the family of these tests' items (ZZ): ZN1 holds 7.0005 at the end of the day, and what
    // comes the next day is not counted.
    grabe(14, 905, "ZN1", "01", db::Clock::today(), "0.0005", "500");
    // Counting tomorrow's 50 would give 57.0005 instead of 7.0005. The 0.0005 received today also
    // shows that the load keeps four decimals.
    grabe(14, 906, "ZN1", "01", db::Clock::today().addDays(1), "50", "500");
    TFSalidas *w = abra();
    // This line of one unit stays in the document during the load and must not be deducted: the
    // loaded line still says 7.0005, not 6.0005.
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("1"));
    ASSERT_TRUE(poste_linea(w));
    tecla(w, Qt::Key_F7, Qt::ShiftModifier);
    w->CbFamiliaDesde->setCurrentText(QStringLiteral("ZZ"));
    w->CbFamiliaHasta->setCurrentText(QStringLiteral("ZZ"));
    // Yes to loading, No to replacing: the stock is added after the line there is.
    dialogs.expectQuestion(ui::Answer::Yes).expectQuestion(ui::Answer::No);
    // The click runs the whole load, taking the queued answers in order: Yes to the range and
    // date, then No to replacing the lines.
    QTest::mouseClick(w->BtTraeExistencias, Qt::LeftButton);
    const QString fecha = db::Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    EXPECT_EQ(preguntas(), (QStringList{QStringLiteral("Desea traer las existencias del rango indicado en la bodega 01 a la fecha ") +
                                            fecha + QStringLiteral("?"),
                                        QStringLiteral("Perderá los items actuales y se reemplazarán por las existencias a la fecha")}));
    const QStringList articulos = columna(w, QStringLiteral("ARTI_COD"));
    EXPECT_EQ(articulos.first(), QStringLiteral("ZN1"));
    // The search starts at index 1 to skip the line typed by hand at 0. If the load added no ZN1,
    // indexOf gives -1 and the assertion stops the test before the quantity is read.
    const int zn1 = articulos.indexOf(QStringLiteral("ZN1"), 1);
    ASSERT_GT(zn1, 0) << articulos.join(',').toStdString();
    EXPECT_EQ(columna(w, QStringLiteral("SADE_CANT")).value(zn1), QStringLiteral("7.0005"));
    // Lots come with their own lines.
    EXPECT_EQ(articulos.count(QStringLiteral("ZS1")), 2);
    EXPECT_TRUE(w->PnExistencias->isHidden());
    // Nothing there: said, and the lines stay.
    dialogs.clear();
    // The count is taken after the first load, so it covers the typed line and the loaded ones,
    // and an empty family range must leave them all.
    const int antes = w->CDetalle->recordCount();
    tecla(w, Qt::Key_F7, Qt::ShiftModifier);
    w->CbFamiliaDesde->setCurrentText(QStringLiteral("ZY"));
    w->CbFamiliaHasta->setCurrentText(QStringLiteral("ZY"));
    dialogs.expectQuestion(ui::Answer::Yes).expectQuestion(ui::Answer::No);
    QTest::mouseClick(w->BtTraeExistencias, Qt::LeftButton);
    EXPECT_EQ(infos(), (QStringList{QStringLiteral("No hay artículos en la bodega a esa fecha.")}));
    EXPECT_EQ(w->CDetalle->recordCount(), antes);
}

}  // namespace salida_pantalla
