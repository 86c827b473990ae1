// The layout tables: a layout owns its items and elements, and MOVER_FORMATO moves and scales a
// whole layout as docs/formatos.md says.

#include "fixture.h"

namespace {

class FormatosTest : public PrintTest {
protected:
    int cuenta(const char *tabla, const QString &pref)
    {
        return dm.Velquor
            .selectValue(QStringLiteral("select count(*) from %1 where TIDO_COD = 11 and PREF_PRE = ?").arg(QLatin1String(tabla)),
                         {pref})
            .toInt();
    }
};

TEST_F(FormatosTest, DeletingALayoutRemovesItsItemsAndElements)
{
    for (const QString &pref : {QStringLiteral("EA"), QStringLiteral("EB")}) {
        formato(11, pref, 10, QStringLiteral("S"), 40);
        item(11, pref, Item{QStringLiteral("NUMERO"), 100, 100});
        item(11, pref, Item{QStringLiteral("FECHA"), 100, 200});
        elemento(11, pref, QStringLiteral("T"), 10, 10, 0, 0, QStringLiteral("TITULO"));
    }
    // What the layout list runs: the header row only.
    dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = ? and PREF_PRE = ?"), {11, QStringLiteral("EA")});
    EXPECT_EQ(cuenta("FORMATO_DATOS", QStringLiteral("EA")), 0);
    EXPECT_EQ(cuenta("FORMATO_LINEAS", QStringLiteral("EA")), 0);
    // The other layout of the type keeps its rows.
    EXPECT_EQ(cuenta("FORMATO_DATOS", QStringLiteral("EB")), 2);
    EXPECT_EQ(cuenta("FORMATO_LINEAS", QStringLiteral("EB")), 1);
    EXPECT_EQ(cuenta("FORMATO_DATOS", QStringLiteral("0000")), 34);

    // An item cannot stand without its layout.
    EXPECT_THROW(item(11, QStringLiteral("EA"), Item{QStringLiteral("NUMERO"), 1, 1}), db::DbError);
    // A copy onto a prefix that has a layout fails on the key.
    EXPECT_THROW(formato(11, QStringLiteral("EB"), 10, QStringLiteral("S"), 40), db::DbError);
}

// Items A, B, C and elements L (a line) and R (a box) of layout 11 "EA", and what each action
// leaves of their positions.
struct Posiciones {
    int ax, ay, bx, by, cx, cy;
    int lx, ly, lw, lh;
    int rx, ry, rw, rh;
    int entrelinea;
    bool operator==(const Posiciones &) const = default;
};

void PrintTo(const Posiciones &p, std::ostream *os)
{
    *os << "A(" << p.ax << "," << p.ay << ") B(" << p.bx << "," << p.by << ") C(" << p.cx << "," << p.cy << ") L("
        << p.lx << "," << p.ly << " " << p.lw << "x" << p.lh << ") R(" << p.rx << "," << p.ry << " " << p.rw << "x" << p.rh
        << ") entrelinea " << p.entrelinea;
}

TEST_F(FormatosTest, MoverFormatoMovesAndScalesTheRowsInItsRange)
{
    const Posiciones inicial{100, 100, 800, 1000, 1450, 1950, 200, 500, 300, 0, 900, 1200, 400, 200, 40};
    struct Caso {
        const char *accion;
        QVariant posiciones, desde, hasta;
        Posiciones esperado;
    } casos[] = {
        // Moves: every row whose position (across for R/L, down for U/D) lies in the range.
        {"R", 50, 0, 2000, {150, 100, 850, 1000, 1500, 1950, 250, 500, 300, 0, 950, 1200, 400, 200, 40}},
        {"L", 150, 0, 2000, {0, 100, 650, 1000, 1300, 1950, 50, 500, 300, 0, 750, 1200, 400, 200, 40}},
        {"R", 50, 500, 1000, {100, 100, 850, 1000, 1450, 1950, 200, 500, 300, 0, 950, 1200, 400, 200, 40}},
        {"U", 100, 900, 2000, {100, 100, 800, 900, 1450, 1850, 200, 500, 300, 0, 900, 1100, 400, 200, 40}},
        {"D", 100, 0, 2000, {100, 200, 800, 1100, 1450, 2000, 200, 600, 300, 0, 900, 1300, 400, 200, 40}},
        {"D", 100, 100, 100, {100, 200, 800, 1000, 1450, 1950, 200, 500, 300, 0, 900, 1200, 400, 200, 40}},
        // Empty boxes: 0 positions, from 0 to 2000.
        {"D", QVariant(), QVariant(), QVariant(), inicial},
        {"R", 10, QVariant(), QVariant(), {110, 100, 810, 1000, 1460, 1950, 210, 500, 300, 0, 910, 1200, 400, 200, 40}},
        // Scaling: distances from DESDE halved or doubled, with the elements' extents; the line
        // spacing only when the range is the whole sheet.
        {"M", 0, 0, 2000, {100, 50, 800, 500, 1450, 975, 200, 250, 300, 0, 900, 600, 400, 100, 20}},
        {"M", 0, 1000, 2000, {100, 100, 800, 1000, 1450, 1475, 200, 500, 300, 0, 900, 1100, 400, 100, 40}},
        {"C", 0, 0, 2000, {100, 200, 800, 2000, 1450, 2000, 200, 1000, 300, 0, 900, 2000, 400, 400, 80}},
        {"Y", 0, 0, 2000, {50, 100, 400, 1000, 725, 1950, 100, 500, 150, 0, 450, 1200, 200, 200, 40}},
        {"X", 0, 0, 2000, {200, 100, 1500, 1000, 1500, 1950, 400, 500, 600, 0, 1500, 1200, 800, 200, 40}},
        {"X", 0, 800, 2000, {100, 100, 800, 1000, 1500, 1950, 200, 500, 300, 0, 1000, 1200, 800, 200, 40}},
        // Anything else changes nothing.
        {"Z", 100, 0, 2000, inicial},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.accion + (" " + c.posiciones.toString() + " " + c.desde.toString() + "-" + c.hasta.toString()).toStdString());
        dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = 11 and PREF_PRE in ('EA', 'EB')"));
        for (const QString &pref : {QStringLiteral("EA"), QStringLiteral("EB")}) {
            formato(11, pref, 10, QStringLiteral("S"), inicial.entrelinea);
            item(11, pref, Item{QStringLiteral("A"), inicial.ax, inicial.ay});
            item(11, pref, Item{QStringLiteral("B"), inicial.bx, inicial.by});
            item(11, pref, Item{QStringLiteral("C"), inicial.cx, inicial.cy});
            elemento(11, pref, QStringLiteral("L"), inicial.lx, inicial.ly, inicial.lw, inicial.lh);
            elemento(11, pref, QStringLiteral("C"), inicial.rx, inicial.ry, inicial.rw, inicial.rh);
        }
        // As the move dialog runs it.
        dm.Velquor.execute(QStringLiteral("execute procedure MOVER_FORMATO ?, ?, ?, ?, ?, ?"),
                           {11, QStringLiteral("EA"), c.posiciones, c.desde, c.hasta, QString::fromLatin1(c.accion)});
        const auto lea = [&](const QString &pref) {
            Posiciones p{};
            const QList<db::Row> d = dm.Velquor.select(
                QStringLiteral("select DAFO_POSX, DAFO_POSY from FORMATO_DATOS where TIDO_COD = 11 and PREF_PRE = ? order by DAFO_DATO"),
                {pref});
            const QList<db::Row> l = dm.Velquor.select(
                QStringLiteral("select FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y from FORMATO_LINEAS where TIDO_COD = 11 "
                               "and PREF_PRE = ? order by FOLI_ITEM"),
                {pref});
            p.ax = d[0][0].toInt(), p.ay = d[0][1].toInt();
            p.bx = d[1][0].toInt(), p.by = d[1][1].toInt();
            p.cx = d[2][0].toInt(), p.cy = d[2][1].toInt();
            p.lx = l[0][0].toInt(), p.ly = l[0][1].toInt(), p.lw = l[0][2].toInt(), p.lh = l[0][3].toInt();
            p.rx = l[1][0].toInt(), p.ry = l[1][1].toInt(), p.rw = l[1][2].toInt(), p.rh = l[1][3].toInt();
            p.entrelinea = dm.Velquor
                               .selectValue(QStringLiteral("select FORM_ENTRELINEA from FORMATOS where TIDO_COD = 11 and PREF_PRE = ?"), {pref})
                               .toInt();
            return p;
        };
        EXPECT_EQ(lea(QStringLiteral("EA")), c.esperado);
        // Another layout is never touched.
        EXPECT_EQ(lea(QStringLiteral("EB")), inicial);
    }
}

TEST_F(FormatosTest, DemoLayoutPrintsAnEntry)
{
    // The general entry layout of the demo, with the keywords an entry print offers.
    TImpresorFormato imp(11);
    QList<Fila> f;
    for (int i = 1; i <= 30; ++i)
        f << Fila{{QStringLiteral("PREF"), QStringLiteral("EA")}, {QStringLiteral("NUMERO"), QStringLiteral("000045")},
                  {QStringLiteral("FECHA"), QDate(2026, 12, 12)}, {QStringLiteral("ARTI_COD"), QStringLiteral("A%1").arg(i)},
                  {QStringLiteral("CANT"), QVariant::fromValue(db::Decimal(i))}};
    imp.ponga_filas(f);
    imp.agregue_columna(QStringLiteral("ARTICULO"), Bloque::Fila, Clase::Texto, QStringLiteral("ARTI_COD"));
    imp.agregue_columna(QStringLiteral("CANTIDAD"), Bloque::Fila, Clase::Numero, QStringLiteral("CANT"));
    const print::Document doc = dibuje(imp, QStringLiteral("0000"));
    EXPECT_EQ(doc.pageCount, 2);   // 25 lines a page
    EXPECT_TRUE(doc.findText(QStringLiteral("ENTRADA DE MERCANCIA"), 2));
    EXPECT_TRUE(doc.findText(QStringLiteral("A25"), 1));
    EXPECT_TRUE(doc.findText(QStringLiteral("A26"), 2));
    EXPECT_TRUE(doc.findText(QStringLiteral("000045"), 2));
    EXPECT_TRUE(doc.findText(QStringLiteral("2"), 2));   // the page number
    EXPECT_NEAR(doc.pageSize.width, 8.5, 1e-9);

    // The Medellín entries: the same layout with 20 lines a page and the branch in the title.
    for (Fila &fila : f)
        fila.insert(QStringLiteral("PREF"), QStringLiteral("MED"));
    imp.ponga_filas(f);
    const print::Document med = dibuje(imp, QStringLiteral("MED"));
    EXPECT_EQ(imp.encabezado.nroitems, 20);
    EXPECT_EQ(med.pageCount, 2);
    EXPECT_TRUE(med.findText(QStringLiteral("A20"), 1));
    EXPECT_TRUE(med.findText(QStringLiteral("A21"), 2));
    EXPECT_TRUE(med.findText(QStringLiteral("ENTRADA DE MERCANCIA - MEDELLIN"), 1));
    // Every item and element of the general layout: the branch, the supplier's NIT, the lot and its
    // expiry among them.
    EXPECT_EQ(cuenta("FORMATO_DATOS", QStringLiteral("MED")), 34);
    EXPECT_EQ(cuenta("FORMATO_LINEAS", QStringLiteral("MED")), 33);
}

}  // namespace
