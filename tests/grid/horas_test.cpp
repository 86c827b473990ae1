// Times as a clerk reads them: to the second, never with the engine's fractions, in a grid over the
// audit trail and wherever a row's value is shown as text.

#include "fixture.h"

#include <QRegularExpression>

using namespace gridtest;

namespace {

class HorasTest : public GridTest {};

TEST_F(HorasTest, TimesAreShownToTheSecond)
{
    // An audit row as the program writes them: its time is the engine's, with ten-thousandths.
    dm->grabe_auditoria(Tfdm::Acceso::Entrada);
    db::ClientDataSet auditoria(dm->Velquor, QStringLiteral("CAuditoria"));
    auditoria.setCommandText(QStringLiteral(
        "select first 1 AUDI_FECHA, AUDI_HORA, cast('13:05:09.4567' as time) FIJA, "
        "cast('2026-12-12 07:08:09.1234' as timestamp) MOMENTO from AUDITORIA order by AUDI_ID desc"));
    dm->ConfigurarDataSet(auditoria);
    ASSERT_TRUE(auditoria.open());
    ui::DataGrid rejilla;
    rejilla.setModel(&auditoria);
    const QRegularExpression segundos(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    const struct {
        const char *campo;
        QString texto;   // empty: any time to the second
    } casos[] = {
        {"AUDI_HORA", {}},
        {"FIJA", QStringLiteral("13:05:09")},
        {"MOMENTO", QStringLiteral("2026/12/12 07:08:09")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        const QModelIndex celda = auditoria.index(0, auditoria.columnOfField(QString::fromLatin1(c.campo)));
        const QString visto = rejilla.displayText(celda);
        if (c.texto.isEmpty())
            EXPECT_TRUE(segundos.match(visto).hasMatch()) << visto.toStdString();
        else
            EXPECT_EQ(visto, c.texto);
        EXPECT_EQ(auditoria.text(QString::fromLatin1(c.campo)), visto);
        EXPECT_FALSE(visto.contains(u'.')) << visto.toStdString();
    }
    // A row read without a record set says the same.
    const db::Row r = dm->Velquor.selectOne(QStringLiteral("select cast('23:59:59.9999' as time) from RDB$DATABASE"));
    EXPECT_EQ(r.text(0), QStringLiteral("23:59:59"));
}

}  // namespace
