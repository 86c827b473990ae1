// Taking a handed value: the value comes back and the slot is left empty, for every kind of slot.

#include "shell/entrega.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

namespace {

// One row sends the same starting text through three takers. The expected results differ because
// tome gives the text as it stands, tome_texto gives it without the blanks around it, and tome_id
// gives its number, or 0 when it holds none.
struct CasoTexto {
    QString ranura;
    QString tomado;         // what tome gives
    QString tomado_texto;   // what tome_texto gives
    qint64 id;              // what tome_id gives
};

class EntregaTextoTest : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(EntregaTextoTest, TakesTheValueAndLeavesTheSlotEmpty)
{
    const CasoTexto &caso = GetParam();

    QString ranura = caso.ranura;
    EXPECT_EQ(tome(ranura), caso.tomado);
    EXPECT_TRUE(ranura.isEmpty());
    EXPECT_EQ(tome(ranura), QString());   // a slot serves once

    // The slot is filled again before each taker, because the take before it left it empty.
    // Without this, tome_texto would be tested on an empty text.
    ranura = caso.ranura;
    EXPECT_EQ(tome_texto(ranura), caso.tomado_texto);
    EXPECT_TRUE(ranura.isEmpty());

    ranura = caso.ranura;
    EXPECT_EQ(tome_id(ranura), caso.id);
    EXPECT_TRUE(ranura.isEmpty());
}

// 5000000000 is above 2147483647, so an id cut to 32 bits anywhere on the way would fail its row.
// Three blanks come back whole from tome, yet count as nothing for the other two: an empty text
// and 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, EntregaTextoTest,
    ::testing::Values(CasoTexto{QStringLiteral("ART-001"), QStringLiteral("ART-001"), QStringLiteral("ART-001"), 0},
                      CasoTexto{QStringLiteral("  890900123 "), QStringLiteral("  890900123 "), QStringLiteral("890900123"),
                                890900123},
                      CasoTexto{QStringLiteral("42"), QStringLiteral("42"), QStringLiteral("42"), 42},
                      CasoTexto{QStringLiteral("5000000000"), QStringLiteral("5000000000"), QStringLiteral("5000000000"),
                                5000000000LL},
                      CasoTexto{QStringLiteral("   "), QStringLiteral("   "), QString(), 0},
                      CasoTexto{QString(), QString(), QString(), 0}));

TEST(Entrega, AnEmptyTextSlotGivesAnEmptyText)
{
    QString ranura;
    EXPECT_TRUE(tome(ranura).isEmpty());
    EXPECT_TRUE(tome_texto(ranura).isEmpty());
    EXPECT_EQ(tome_id(ranura), 0);
    EXPECT_TRUE(ranura.isEmpty());
}

TEST(Entrega, NumbersAndFlagsAreLeftAtZero)
{
    int tipo = 12;
    EXPECT_EQ(tome(tipo), 12);
    EXPECT_EQ(tipo, 0);
    EXPECT_EQ(tome(tipo), 0);

    qint64 id = 5000000000LL;
    EXPECT_EQ(tome(id), 5000000000LL);
    EXPECT_EQ(id, 0);

    bool modal = true;
    EXPECT_TRUE(tome(modal));
    EXPECT_FALSE(modal);
    EXPECT_FALSE(tome(modal));
}

TEST(Entrega, AVariantIsLeftInvalid)
{
    // A variant holding an empty text would still be valid, so isValid() asks for more than
    // emptiness: the slot must hold no type at all.
    QVariant ranura = QStringLiteral("1105");
    EXPECT_EQ(tome(ranura), QVariant(QStringLiteral("1105")));
    EXPECT_FALSE(ranura.isValid());

    ranura = 7;
    EXPECT_EQ(tome(ranura).toInt(), 7);
    EXPECT_FALSE(ranura.isValid());

    QVariant vacia;
    EXPECT_FALSE(tome(vacia).isValid());
    EXPECT_FALSE(vacia.isValid());
}

TEST(Entrega, TheTakenTextIsACopyNotTheSlot)
{
    // QString shares its data between copies until one of them changes, so the slot is given a new
    // text here to show that the taken one keeps its own.
    QString ranura = QStringLiteral("ABC");
    QString tomado = tome(ranura);
    ranura = QStringLiteral("XYZ");   // the next hand-off does not change what was taken
    EXPECT_EQ(tomado, QStringLiteral("ABC"));
}

}  // namespace
