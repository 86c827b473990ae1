// The ids a table's insert trigger takes from a sequence: on the demo company every such sequence
// stands at or past the highest id its table already holds, so the next row written never meets one a
// script wrote with an id of its own (the demo's receivable rows once carried ids from 900001: the
// millionth invoice of a company made from the demo would have failed on its receivable row).

#include "support/empresa.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

using SecuenciasTest = CompanyTest;

TEST_F(SecuenciasTest, EverySequenceOfAnInsertTriggerIsPastTheIdsItsTableHolds)
{
    // "if (new.X is null) then new.X = next value for GEN_Y" (or gen_id(GEN_Y, 1)) in a before-insert trigger.
    const QRegularExpression toma(QStringLiteral(R"(new\.(\w+)\s*=\s*(?:next\s+value\s+for\s+(\w+)|gen_id\s*\(\s*(\w+)\s*,\s*1\s*\)))"),
                                  QRegularExpression::CaseInsensitiveOption);
    bool vistoCartera = false;
    const QList<db::Row> disparadores = admin.select(QStringLiteral(
        "select trim(t.RDB$RELATION_NAME), t.RDB$TRIGGER_SOURCE from RDB$TRIGGERS t where t.RDB$TRIGGER_TYPE = 1 "
        "and coalesce(t.RDB$SYSTEM_FLAG, 0) = 0 and t.RDB$RELATION_NAME is not null"));
    for (const db::Row &d : disparadores) {
        const QString tabla = d.text(0);
        // A trigger that steps past the ids already taken (while exists ...) needs no such care.
        if (d.text(1).contains(QRegularExpression(QStringLiteral(R"(while\s*\(\s*exists)"), QRegularExpression::CaseInsensitiveOption)))
            continue;
        auto it = toma.globalMatch(d.text(1));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString columna = m.captured(1).toUpper();
            const QString secuencia = (m.captured(2).isEmpty() ? m.captured(3) : m.captured(2)).toUpper();
            SCOPED_TRACE((tabla + QLatin1Char('.') + columna + QStringLiteral(" <- ") + secuencia).toStdString());
            // Names read from the catalogue, quoted: no value of anyone's goes into these statements.
            const QVariant mayor = value(QStringLiteral("select max(\"%1\") from \"%2\"").arg(columna, tabla));
            const QVariant actual = value(QStringLiteral("select gen_id(\"%1\", 0) from RDB$DATABASE").arg(secuencia));
            if (!mayor.isNull())
                EXPECT_GE(actual.toLongLong(), mayor.toLongLong());
            vistoCartera |= tabla == QLatin1String("MOVIMIENTO_CLIENTES");
        }
    }
    // The receivable ledger's among them.
    EXPECT_TRUE(vistoCartera);
    EXPECT_GE(value(QStringLiteral("select gen_id(GEN_MOVIMIENTO_CLIENTES, 0) from RDB$DATABASE")).toLongLong(),
              value(QStringLiteral("select max(MVCL_ID) from MOVIMIENTO_CLIENTES")).toLongLong());
}

}  // namespace
