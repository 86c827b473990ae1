// A number that does not fit, or a division by zero, reaches the user through the one error handler
// in the program's words, and the error log keeps the same text.

#include "platform/db/clientdataset.h"
#include "platform/db/decimal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "support/location.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Members are destroyed in reverse order, so the location and the recorder outlive dm. setDialogs
// is given the address of a member, which is why TearDown clears it before the fixture goes away.
class ErroresDecimalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::setDialogs(&dialogs);
        dm.usuario_actual = QStringLiteral("ADMIN");
    }
    void TearDown() override { ui::setDialogs(nullptr); }

    QStringList errores() const { return dialogs.texts(ui::RecordingDialogs::Kind::Error); }

    TestLocation loc;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
};

TEST_F(ErroresDecimalTest, TheHandlerShowsTheSpanishTextOfTheDecimalError)
{
    // Each operation must throw by itself; the cast to void only drops the unused result. The
    // largest Decimal is 922337203685477.5807, so 500000000000 times itself (2.5e23) and 1e16 are
    // both far beyond it. A default Decimal is zero and serves as the divisor.
    const struct {
        const char *que;
        std::function<void()> operacion;
        QString texto;
    } casos[] = {
        {"sum beyond the range", [] { (void)(db::Decimal::max() + db::Decimal(1)); },
         QStringLiteral("El valor numérico excede el rango permitido.")},
        {"product beyond the range", [] { (void)(db::Decimal(500000000000LL) * db::Decimal(500000000000LL)); },
         QStringLiteral("El valor numérico excede el rango permitido.")},
        {"double beyond the range", [] { (void)db::Decimal::fromDouble(1e16); },
         QStringLiteral("El valor numérico excede el rango permitido.")},
        {"division by zero", [] { (void)(db::Decimal(1) / db::Decimal()); }, QStringLiteral("División por cero.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        // The recorder serves every case, so it is emptied to leave one error per round. The log
        // is not emptied, hence the check of its end only.
        dialogs.clear();
        try {
            c.operacion();
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::exception &e) {
            dm.ENoManejada(e);
        }
        // The dialog puts a lead-in before the text, while in the log the text follows its comma
        // directly.
        EXPECT_EQ(errores(), QStringList{QStringLiteral("Se presento el siguiente error: ") + c.texto});
        EXPECT_TRUE(loc.errorLog().trimmed().endsWith(u',' + c.texto)) << loc.errorLog().toStdString();
    }
}

// A number typed into a record set that no amount column can hold is refused with the same words.
TEST_F(ErroresDecimalTest, ATypedNumberTooLargeIsRefusedInTheProgramsWords)
{
    // The connection is never opened: the field is declared by hand and createDataSet builds the
    // set without a query.
    db::Connection sinAbrir;
    db::ClientDataSet ds(sinAbrir, QStringLiteral("CPrueba"));
    ds.addField(QStringLiteral("VALOR"), db::FieldType::Decimal);
    QStringList mensajes;
    // A refusal reaches this handler and setValue returns false; nothing is thrown to the caller.
    ds.setErrorHandler([&](const db::DataSetError &e) {
        EXPECT_EQ(e.kind, db::DataSetError::Edit);
        mensajes << e.message;
    });
    ds.createDataSet();
    ASSERT_TRUE(ds.append());
    EXPECT_FALSE(ds.setValue(QStringLiteral("VALOR"), QStringLiteral("99999999999999999")));
    EXPECT_FALSE(ds.setValue(QStringLiteral("VALOR"), 1e16));
    EXPECT_EQ(mensajes, (QStringList{QStringLiteral("El valor numérico excede el rango permitido."),
                                     QStringLiteral("El valor numérico excede el rango permitido.")}));
    // What fits goes in, rounded like the engine rounds it.
    EXPECT_TRUE(ds.setValue(QStringLiteral("VALOR"), QStringLiteral("922337203685477.58074")));
    // Four decimals are kept: 922337203685477.58074 rounds down to .5807, exactly the largest
    // value, so the limit itself is accepted.
    EXPECT_EQ(ds.value(QStringLiteral("VALOR")).value<db::Decimal>(), db::Decimal::max());
    EXPECT_TRUE(ds.setValue(QStringLiteral("VALOR"), QStringLiteral("-0.00005")));
    // The raw value counts ten-thousandths. -0.00005 is half of one and rounds away from zero to
    // -0.0001, which is raw -1.
    EXPECT_EQ(ds.value(QStringLiteral("VALOR")).value<db::Decimal>(), db::Decimal::fromRaw(-1));
}

}  // namespace
