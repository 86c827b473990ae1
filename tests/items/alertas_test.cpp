// The alerts of an item: numbering in the order added, the user's code, and what the documents show.

#include "satelites.h"

#include "items/alertas.h"

namespace alertas_test {

// Gives each test the item ZA1, whose alerts are typed in the window and then read back from the
// table.
class AlertasTest : public satelites::SatelitesTest {
protected:
    void SetUp() override
    {
        SatelitesTest::SetUp();
        articulo(QStringLiteral("ZA1"), QStringLiteral("AMBIENTADOR ZETA"));
    }
    // Reads the stored rows with a query, not from the window, as "number message user" in number
    // order. An empty list means that nothing was saved for ZA1.
    QStringList guardadas()
    {
        QStringList t;
        for (const db::Row &r : admin.select(QStringLiteral("select ARTI_ITEM, ARAL_MENSAJE, ARAL_USUARIO from ARTICULO_ALERTAS "
                                                            "where ARTI_COD = 'ZA1' order by ARTI_ITEM")))
            t << r.text(0) + u' ' + r.text(1) + u' ' + r.text(2);
        return t;
    }
};

TEST_F(AlertasTest, AlertsAddedInOneVisitAreNumberedOneTwoThree)
{
    // Set before the window opens. The test never types a user, so the ADMIN in the stored rows
    // has to come from here.
    dm.usuario_actual = QStringLiteral("ADMIN");
    Tfalertas *w = abra<Tfalertas>(QStringLiteral("ZA1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Alertas artículo"));
    EXPECT_EQ(w->size(), QSize(560, 206));
    EXPECT_EQ(QApplication::focusWidget(), w->DgAlertas);
    for (int i = 0; i < 3; ++i) {
        // Insert starts the first alert; from then on Down, pressed on the last row, adds the next
        // one.
        QTest::keyClick(w->DgAlertas, i == 0 ? Qt::Key_Insert : Qt::Key_Down);
        // Asked after the key press, because the key is what moves to the new row.
        const int fila = w->CAlertas->currentRow();
        celda(w->DgAlertas, fila, "ARAL_MENSAJE", QStringLiteral("Aviso %1").arg(i + 1));
        celda(w->DgAlertas, fila, "ARAL_FECHAINI", QStringLiteral("2026/12/01"));
        celda(w->DgAlertas, fila, "ARAL_FECHAFIN", QStringLiteral("2026/12/31"));
    }
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // F2 both saves and closes when the rows are accepted.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(guardadas(), (QStringList{"1 Aviso 1 ADMIN", "2 Aviso 2 ADMIN", "3 Aviso 3 ADMIN"}));
    // A document dated inside the period shows them.
    dialogs.clear();
    // 15 December lies between the typed dates, 1 and 31 December. The dialogs were cleared just
    // before, so texts from the editing do not count as the alert.
    art.mostrar_alerta_articulo(QStringLiteral("ZA1"), QDate(2026, 12, 15));
    EXPECT_TRUE(dialogs.texts().join(u'|').contains(QStringLiteral("Aviso")) || warning().contains(QStringLiteral("Aviso")));
}

TEST_F(AlertasTest, APeriodEndingBeforeItStartsIsRefusedAndNothingSaved)
{
    Tfalertas *w = abra<Tfalertas>(QStringLiteral("ZA1"));
    QTest::keyClick(w->DgAlertas, Qt::Key_Insert);
    celda(w->DgAlertas, 0, "ARAL_MENSAJE", QStringLiteral("Revisar lote"));
    celda(w->DgAlertas, 0, "ARAL_FECHAINI", QStringLiteral("2026/12/31"));
    celda(w->DgAlertas, 0, "ARAL_FECHAFIN", QStringLiteral("2026/12/01"));
    // Enter past the last date leaves the row (the user's column is not typed): the row is refused
    // there, and again by F2.
    const QString mensaje = QStringLiteral("La fecha final de la alerta es anterior a la inicial.");
    // One message is already there before F2 is pressed, from leaving the row.
    EXPECT_EQ(errors(), QStringList{mensaje});
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors(), (QStringList{mensaje, mensaje}));
    // The refused save keeps the window open, so the dates can still be corrected, and the table
    // stays without rows for the item.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(guardadas().isEmpty());
}

}  // namespace alertas_test
