// The rules of a voucher line that the voucher editor and the posting review share, run on a line of
// the editor's local book: the flags of the line's account, what the account demands before the line
// is stored (with and without the subcentre the posting review asks for) and the withholding computed
// when a base or a percentage is typed.

#include "fixture.h"

#include "accounting/contabiliza.h"
#include "shell/dm.h"

namespace reglas_linea {

using comprobantes_fixture::ComprobantesTest;

const comprobante::Campos kCampos{QStringLiteral("CUEN_COD"),    QStringLiteral("TERC_NIT"),    QStringLiteral("PROY_COD"),
                                  QStringLiteral("CENT_COD"),    QStringLiteral("SUBC_COD"),    QStringLiteral("CODE_BASE"),
                                  QStringLiteral("CODE_PORC"),   QStringLiteral("CODE_DEBITO"), QStringLiteral("CODE_CREDITO")};

class ReglasLineaTest : public ComprobantesTest {
protected:
    void SetUp() override
    {
        ComprobantesTest::SetUp();
        if (HasFatalFailure())
            return;
        // A withholding account with a minimum base and a percentage, and an account with cost centres.
        exec(QStringLiteral("update CUENTAS set CUEN_BASEMIN = 500000, CUEN_PORC = 2.5 where CUEN_COD = '135515'"));
        exec(QStringLiteral("update CUENTAS set CUEN_CENTRO = 'S' where CUEN_COD = '240805'"));
    }
    // A new line of the editor's local book with the values given (field, text); null when the editor
    // did not open.
    db::ClientDataSet *linea(const QList<std::pair<const char *, const char *>> &valores)
    {
        Tfedtmovimien *w = editor_ ? editor_.data() : (editor_ = abra(manual_cuadrado())).data();
        if (!w)
            return nullptr;
        db::ClientDataSet *ds = w->CDetalle;
        if (ds->state() != db::ClientDataSet::Browse)
            ds->cancel();
        ds->append();
        for (const auto &[campo, texto] : valores)
            ds->setValue(QString::fromLatin1(campo), QString::fromLatin1(texto));
        return ds;
    }
    QPointer<Tfedtmovimien> editor_;
};

TEST_F(ReglasLineaTest, TheAccountFlagsComeFromTheChartOfTheLinesBook)
{
    const comprobante::Banderas retencion = comprobante::banderas(fdm->Velquor, QStringLiteral("135515"), false);
    EXPECT_TRUE(retencion.encontrada);
    EXPECT_EQ(retencion.retencion, QStringLiteral("S"));
    EXPECT_EQ(retencion.tercero, QStringLiteral("S"));
    EXPECT_EQ(retencion.centro, QStringLiteral("N"));
    EXPECT_EQ(retencion.basemin, dec("500000"));
    EXPECT_EQ(retencion.porc, dec("2.5"));
    // The account is not in the NIIF chart, nor is a code of no chart in the local one.
    for (const auto &[cuenta, niif] : {std::pair{"236525", true}, std::pair{"999999", false}}) {
        SCOPED_TRACE(cuenta);
        const comprobante::Banderas f = comprobante::banderas(fdm->Velquor, QString::fromLatin1(cuenta), niif);
        EXPECT_FALSE(f.encontrada);
        EXPECT_TRUE(f.tercero.isEmpty() && f.centro.isEmpty() && f.retencion.isEmpty() && f.tipo.isEmpty());
        EXPECT_EQ(f.porc, db::Decimal(0));
    }
}

TEST_F(ReglasLineaTest, ALineMustCarryWhatItsAccountAsksFor)
{
    const struct {
        const char *cuenta;
        QList<std::pair<const char *, const char *>> valores;
        const char *con_subcentro;   // the message of the posting review
        const char *sin_subcentro;   // the message of the voucher editor
    } casos[] = {
        {"135515", {}, "Debe indicar un NIT para el movimiento.", "Debe indicar un NIT para el movimiento."},
        {"135515", {{"TERC_NIT", "890900123"}}, "Debe indicar una base para el movimiento.", "Debe indicar una base para el movimiento."},
        {"135515", {{"TERC_NIT", "890900123"}, {"CODE_BASE", "1000"}}, "Debe indicar un porcentaje para el movimiento.",
         "Debe indicar un porcentaje para el movimiento."},
        {"135515", {{"TERC_NIT", "890900123"}, {"CODE_BASE", "1000"}, {"CODE_PORC", "0"}},
         "Debe indicar un porcentaje para el movimiento.", "Debe indicar un porcentaje para el movimiento."},
        {"135515", {{"TERC_NIT", "890900123"}, {"CODE_BASE", "1000"}, {"CODE_PORC", "1"}}, "", ""},
        {"220505", {{"TERC_NIT", " "}}, "Debe indicar un NIT para el movimiento.", "Debe indicar un NIT para el movimiento."},
        {"240805", {}, "Debe indicar un Proyecto-Centro-Subcentro para el movimiento.", "Debe indicar un Proyecto-Centro para el movimiento."},
        {"240805", {{"PROY_COD", "01"}}, "Debe indicar un Proyecto-Centro-Subcentro para el movimiento.",
         "Debe indicar un Proyecto-Centro para el movimiento."},
        // The voucher editor checks the subcentre when it is typed, not before the line is stored.
        {"240805", {{"PROY_COD", "01"}, {"CENT_COD", "01"}}, "Debe indicar un Proyecto-Centro-Subcentro para el movimiento.", ""},
        {"240805", {{"PROY_COD", "01"}, {"CENT_COD", "01"}, {"SUBC_COD", "01"}}, "", ""},
        {"110505", {}, "", ""},
        {"999999", {}, "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cuenta) + " with " + std::to_string(c.valores.size()) + " values");
        db::ClientDataSet *ds = linea(c.valores);
        ASSERT_NE(ds, nullptr);
        const comprobante::Banderas f = comprobante::banderas(fdm->Velquor, QString::fromLatin1(c.cuenta), false);
        EXPECT_EQ(comprobante::falta_en_linea(*ds, kCampos, f, true), QString::fromUtf8(c.con_subcentro));
        EXPECT_EQ(comprobante::falta_en_linea(*ds, kCampos, f, false), QString::fromUtf8(c.sin_subcentro));
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << "the rules only say what is missing";
}

TEST_F(ReglasLineaTest, ATypedBaseOrPercentageGivesTheWithholdingOnTheSideOfTheBase)
{
    const struct {
        const char *campo;   // typed
        const char *nuevo;   // typed value ("" for an emptied cell)
        const char *base, *porc;   // on the line before
        int exponente;
        const char *porc_despues, *debito, *credito;
    } casos[] = {
        // A base reaching the minimum takes the account's percentage when the line has none.
        {"CODE_BASE", "1000000", "", "", -4, "2.5", "25000", "0"},
        {"CODE_BASE", "-500000", "", "", -4, "2.5", "0", "12500"},
        {"CODE_BASE", "1000000", "", "", 3, "2.5", "25000", "0"},
        {"CODE_BASE", "1234567", "", "", 2, "2.5", "30900", "0"},   // 30864.175 to hundreds
        // Below the minimum, or with a percentage of its own, the line keeps its percentage.
        {"CODE_BASE", "499999", "", "", -4, "", "", ""},
        {"CODE_BASE", "1000000", "", "1", -4, "1", "10000", "0"},
        // A percentage typed on a line with a base (the grid writes the typed value itself after the
        // rule); an emptied percentage leaves the amounts.
        {"CODE_PORC", "3", "200", "", -4, "", "6", "0"},
        {"CODE_PORC", "0.5", "0.05", "", -4, "", "0.0002", "0"},   // 0.00025: the tie to the even
        {"CODE_PORC", "", "200", "3", -4, "3", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.nuevo + " n=" + std::to_string(c.exponente));
        db::ClientDataSet *ds = linea({{"CUEN_COD", "135515"}, {"CODE_BASE", c.base}, {"CODE_PORC", c.porc}});
        ASSERT_NE(ds, nullptr);
        const QString campo = QString::fromLatin1(c.campo);
        const std::optional<db::Decimal> nuevo = *c.nuevo ? std::optional(dec(c.nuevo)) : std::nullopt;
        const comprobante::Banderas f = comprobante::banderas(fdm->Velquor, QStringLiteral("135515"), false);
        comprobante::aplique_retencion(*ds, kCampos, campo, nuevo, f, c.exponente);
        auto igual = [](const QVariant &v, const char *esperado) {
            return *esperado ? comprobante::monto(v) == dec(esperado) : comprobante::vacio_o_cero(v);
        };
        EXPECT_TRUE(igual(ds->value(QStringLiteral("CODE_PORC")), c.porc_despues)) << ds->text(QStringLiteral("CODE_PORC")).toStdString();
        EXPECT_TRUE(igual(ds->value(QStringLiteral("CODE_DEBITO")), c.debito)) << ds->text(QStringLiteral("CODE_DEBITO")).toStdString();
        EXPECT_TRUE(igual(ds->value(QStringLiteral("CODE_CREDITO")), c.credito)) << ds->text(QStringLiteral("CODE_CREDITO")).toStdString();
    }
}

// A withholding beyond the range of an amount is refused, in the editor's rounding and in the posting
// review's four decimals alike, instead of being cut to a wrong amount.
TEST(RetencionFueraDeRango, IsRefusedInsteadOfWrapped)
{
    db::Decimal debito = dec("7"), credito = dec("8");
    EXPECT_THROW(comprobante::retencion(dec("900000000000000"), dec("1000"), 0, debito, credito), std::overflow_error);
    EXPECT_THROW(calcule_retencion(dec("-900000000000000"), dec("1000"), debito, credito), std::overflow_error);
    EXPECT_EQ(debito, dec("7"));
    EXPECT_EQ(credito, dec("8"));
    EXPECT_TRUE(calcule_retencion(dec("900000000000000"), dec("100"), debito, credito));
    EXPECT_EQ(debito, dec("900000000000000"));
}

}  // namespace reglas_linea
