// VAT rates: the grid of rates with their accounts in both charts, saved all or nothing.

#include "catalogos.h"

#include "items/tarifiva.h"

namespace tarifiva_test {

using catalogos_pruebas::CatalogosTest;
using catalogos_pruebas::EspiaCuentas;

// Types into the grid of the VAT rate screen as a user would, then reads TARIFA_IVA to see what
// reached the database. Edits gather in the CTarifas dataset until F2 tries to save them together,
// which closes the screen only on success. One test follows a good rate from its cells to its
// stored row, and the other makes the save fail and expects the table unchanged. Both rely on the
// fixture supplying three rates, with code 2 among them and codes 3 and 4 free.
class TarifivaTest : public CatalogosTest {};

TEST_F(TarifivaTest, ANewRateIsSavedAndOnlyTheSalesAccountIsChecked)
{
    Tftarifiva *w = abra<Tftarifiva>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tarifas de IVA"));
    EXPECT_EQ(w->size(), QSize(703, 306));
    EXPECT_EQ(w->CTarifas->recordCount(), 3);
    fila_nueva(w->DgTarifas);
    const int f = w->CTarifas->currentRow();
    escriba(w->DgTarifas, f, QStringLiteral("TAIV_COD"), QStringLiteral("3"));
    escriba(w->DgTarifas, f, QStringLiteral("TAIV_PORC"), QStringLiteral("8"));
    escriba(w->DgTarifas, f, QStringLiteral("TAIV_NOMBRE"), QStringLiteral("TARIFA 8%"));
    // queda is what the cell holds after the entry, and a null mensaje means no dialog may appear.
    // The same 1105 is refused as the sales account, leaving the cell empty, but stays in the
    // returns account.
    const struct {
        const char *campo, *tecleado, *queda, *mensaje;
    } casos[] = {
        {"TAIV_CTAVTA", "1105", "", "La cuenta indicada tiene auxiliares definidos."},
        {"TAIV_CTAVTA", "413505", "413505", nullptr},
        {"TAIV_CTADEV", "1105", "1105", nullptr},        // not checked
        {"TAIV_CTAVTANIIF", "1105", "1105", nullptr},    // not checked
    };
    // The order of the cases matters further down: the last one leaves 1105 in the NIIF cell, and
    // the picker is expected to be asked with that value.
    for (const auto &c : casos) {
        dialogs.clear();
        escriba(w->DgTarifas, f, QString::fromLatin1(c.campo), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(w->CTarifas->text(QString::fromLatin1(c.campo)), QString::fromLatin1(c.queda)) << c.campo;
        EXPECT_EQ(dialogs.texts(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList()) << c.campo;
    }
    // A double click on a NIIF account opens the NIIF picker with all its buttons, on the cell's value.
    EspiaCuentas espia;
    // The call hands back the validator that was in place. It is kept in the spy and reinstalled
    // right after the double click, because espia is a local and must not stay installed once the
    // test ends.
    espia.real = instale_validador_cuentas(&espia);
    espia.elegida = QStringLiteral("413505");
    const QModelIndex celda = w->CTarifas->index(f, w->CTarifas->columnOfField(QStringLiteral("TAIV_CTAVTANIIF")));
    // The cell has to be inside the viewport before its rectangle is taken, or the double click
    // would land outside it.
    w->DgTarifas->scrollTo(celda);
    QTest::mouseDClick(w->DgTarifas->viewport(), Qt::LeftButton, {}, w->DgTarifas->visualRect(celda).center());
    instale_validador_cuentas(espia.real);
    EXPECT_EQ(espia.pedidos, QStringList{QStringLiteral("N:1105:0")});
    // The account chosen in the picker replaces the 1105 in the cell without further typing.
    EXPECT_EQ(w->CTarifas->text(QStringLiteral("TAIV_CTAVTANIIF")), QStringLiteral("413505"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    const db::Row t = admin.selectOne(QStringLiteral("select TAIV_PORC, TAIV_CTAVTA, TAIV_CTADEV, TAIV_CTAVTANIIF from TARIFA_IVA where TAIV_COD = 3"));
    EXPECT_EQ(t.value(0).value<db::Decimal>(), dec("8"));
    EXPECT_EQ(t.text(1), QStringLiteral("413505"));
    EXPECT_EQ(t.text(2), QStringLiteral("1105"));
    EXPECT_EQ(t.text(3), QStringLiteral("413505"));
}

// All or nothing: a duplicate among new rates saves none of them; a rate in use is not deleted; the
// screen stays open each time.
TEST_F(TarifivaTest, RefusalsSaveNothing)
{
    // An item that uses rate 2 is what makes its deletion fail in the second half.
    articulo(QStringLiteral("ZT1"), QStringLiteral("JABON ZETA IVA"));
    exec(QStringLiteral("update ARTICULO set TAIV_COD = 2 where ARTI_COD = 'ZT1'"));
    Tftarifiva *w = abra<Tftarifiva>();
    // Code 4 is free and code 2 is taken. The failure on 2 must take 4 back with it, so the table
    // still counts 3 rates and not 4.
    for (const char *codigo : {"4", "2"}) {
        fila_nueva(w->DgTarifas);
        escriba(w->DgTarifas, w->CTarifas->currentRow(), QStringLiteral("TAIV_COD"), QString::fromLatin1(codigo));
    }
    fila_nueva(w->DgTarifas);   // left empty: dropped
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TARIFA_IVA")), 3);
    // Gives up the refused rows, so that the deletion is tried on a newly opened screen.
    w->cancele();

    dialogs.clear();
    w = abra<Tftarifiva>();
    ubique(w->DgTarifas, QStringLiteral("TAIV_COD"), QStringLiteral("2"));
    // The answer is queued before the keys are sent, since the question comes up while Ctrl+Del is
    // being handled.
    dialogs.expectQuestion(ui::Answer::Ok);
    tecla(Qt::Key_Delete, Qt::ControlModifier);
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TARIFA_IVA where TAIV_COD = 2")), 1);
}

}  // namespace tarifiva_test
