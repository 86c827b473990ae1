// The disassembly print: IMPR_DESENSAMBLE's rows, the print screen opened as its openers open it (id in
// the disassembly's slot), its title and keywords (the assembly's own print nothing), the demo's layout
// and the layout editor's preview of a disassembly layout.

#include "ensambles/impresion_ensamble_fixture.h"

#include "assembly/imprdesensamble.h"
#include "support/vista_previa_formato.h"

#include "platform/db/numberformat.h"
#include "shell/dm.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <memory>

namespace impresion_ensamble {

// Gives the print tests a stored disassembly to work on. A test first stores one under an id of
// its own, posts it when it needs a voucher, and then reads the print procedure or opens the print
// screen on the same id. The screen is not handed the id: it finds it in fdmInv->id_desensamble.
class ImpresionDesensamble : public ImpresionEnsambleTest {
protected:
    // A registered, complete disassembly as the screen stores it, in one transaction: the header
    // incomplete, the lines, then the header complete. 2 of 100901 (the demo's kit) out of 01; its lines as given.
    void desensamble(int id, const QString &pref, const QString &numero, const QList<Componente> &componentes)
    {
        // The three steps share one transaction, so a header still marked 'N' or without its lines
        // is never committed on its own.
        db::Transaction tr(dm.Velquor);
        ejecute(tr,
            QStringLiteral("insert into DESENSAMBLES (DESE_ID, TIDO_COD, PREF_PRE, BODE_COD, DESE_NUMERO, DESE_FECHA, DESE_CONC, "
                           "DESE_REFER, DESE_CANT, DESE_UNIDAD, DESE_FACTOR, DESE_CODBAR, DESE_DESC, DESE_LOTE, ARTI_COD, "
                           "NUMOK, DESE_USUARIO) values (?, 16, ?, '01', ?, ?, 'KITS DESARMADOS', 'DV-3', 2, 'UND', 1, "
                           "'100901', 'KIT DE ASEO HOGAREÑA X 3', null, '100901', 'N', ?)"),
            {id, pref, numero, QDate(2026, 12, 10), dm.usuario_actual});
        // Items are numbered from 1 in list order, because the counter is raised before it is
        // bound: two components become items 1 and 2. A component with a null codbar is stored
        // with its article code as the bar code.
        int item = 0;
        for (const Componente &c : componentes)
            ejecute(tr,
                QStringLiteral("insert into DESENSAMBLES_DETALLE (DESE_ID, DESE_ITEM, ARTI_COD, BODE_COD, DEDE_CANT, DEDE_UNIDAD, "
                               "DEDE_FACTOR, DEDE_COSTO, DEDE_TOTAL, DEDE_CODBAR, DEDE_DESC, DEDE_LOTE) "
                               "values (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?)"),
                {id, ++item, texto(c.articulo), texto(c.bodega), decimal(c.cant), texto(c.unidad), decimal(c.costo),
                 decimal(c.total), c.codbar ? texto(c.codbar) : texto(c.articulo), texto(c.desc), texto(c.lote)});
        // NUMOK turns to 'S' only once every line is in, so whatever acts on a complete
        // disassembly finds all its components.
        ejecute(tr, QStringLiteral("update DESENSAMBLES set NUMOK = 'S' where DESE_ID = ?"), {id});
        tr.commit();
    }
    // Posts a stored disassembly to both books and returns the voucher's id, or 0 when the first
    // procedure made none; callers assert that it is not 0. It must run after desensamble() with
    // the same id.
    int contabilice_desensamble(int id)
    {
        const int inter =
            dm.Velquor.selectValue(QStringLiteral("select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 16 "
                                                  "order by ININ_ID"))
                .toInt();
        int idc = 0;
        db::Transaction tr(dm.Velquor);
        {
            // The inner block ends both statements before the transaction commits.
            db::Statement s(tr, QStringLiteral("select ERROR, VER, IDC from CONTABIL_DESENSAMBLE(?, ?)"));
            s.bindAll({id, inter});
            s.execute();
            // These checks are EXPECT and not ASSERT because a fatal assertion returns without a
            // value, which a function returning int does not allow.
            EXPECT_TRUE(s.fetch());
            EXPECT_EQ(s.value(0).toInt(), 0);
            idc = s.value(2).toInt();
            // The first statement is still alive while the second one runs in the same
            // transaction, so its cursor is closed as soon as the row has been read.
            s.closeCursor();
            // The NIIF procedure takes the id of the voucher the first one returned, so without a
            // voucher it is not called.
            if (idc != 0) {
                db::Statement n(tr, QStringLiteral("select ERROR from CONTABIL_DESENSAMBLE_NIIF(?, ?, ?)"));
                n.bindAll({id, inter, idc});
                n.execute();
                EXPECT_TRUE(n.fetch());
                EXPECT_EQ(n.value(0).toInt(), 0);
            }
        }
        tr.commit();
        // This runs outside the transaction above, so the voucher has to be committed first.
        if (idc != 0)
            dm.Velquor.execute(QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"), {idc});
        return idc;
    }
    // Two lines worth 2 × 1500 = 3000 and 2 × 1000 = 2000, so a disassembly made from them totals
    // 5000, the figure the tests expect. The second line has a description and a lot of its own,
    // which shows that the print takes the line's stored text. The list is static, so the returned
    // reference stays valid.
    static const QList<Componente> &dos_componentes()
    {
        static const QList<Componente> c = {
            {"100102", "2", "1500", "3000"},
            {"100202", "2", "1000", "2000", "0", nullptr, "BOLSA DEL KIT", "LK-1"},
        };
        return c;
    }
};

// The rows of the print procedure: the stored header and line values on every row, the disassembly's
// total as the sum of its lines; a draft or an unknown id answers nothing.
TEST_F(ImpresionDesensamble, ThePrintProcedureAnswersTheProductAndEveryComponent)
{
    desensamble(160, QStringLiteral("ITD"), QStringLiteral("000160"), dos_componentes());
    const QList<db::Row> filas = dm.Velquor.select(QStringLiteral("select * from IMPR_DESENSAMBLE(160)"));
    // Fatal, since the checks below index both rows.
    ASSERT_EQ(filas.size(), 2);
    for (const db::Row &f : filas) {
        EXPECT_EQ(f.text(QStringLiteral("PREF")).trimmed(), QStringLiteral("ITD"));
        EXPECT_EQ(f.text(QStringLiteral("PRODCODBAR")).trimmed(), QStringLiteral("100901"));
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("PRODCANT"))), dec("2"));
        // The total is repeated on each row, 3000 + 2000, and is not the row's own 3000 or 2000.
        EXPECT_EQ(db::toDecimalOrZero(f.value(QStringLiteral("TOTENSAMBLE"))), dec("5000"));
        EXPECT_EQ(f.text(QStringLiteral("CODBODEGA")).trimmed(), QStringLiteral("01"));
    }
    EXPECT_EQ(filas[0].text(QStringLiteral("ARTICULO")).trimmed(), QStringLiteral("100102"));
    EXPECT_EQ(filas[1].text(QStringLiteral("ARTIDES")).trimmed(), QStringLiteral("BOLSA DEL KIT"));
    EXPECT_EQ(filas[1].text(QStringLiteral("LOTE")).trimmed(), QStringLiteral("LK-1"));
    EXPECT_TRUE(dm.Velquor.select(QStringLiteral("select * from IMPR_DESENSAMBLE(999999)")).isEmpty());
}

// The screen takes the id from the disassembly's slot and clears it; the title is "Desemsamble  No. "
// with the prefix and number; "TOTAL" is the disassembly's total, the assembly's own keywords are none
// of the disassembly's and the voucher's account name prints nothing.
TEST_F(ImpresionDesensamble, TitleAndKeywordsOfTheDisassembly)
{
    desensamble(161, QStringLiteral("ITD"), QStringLiteral("000161"), dos_componentes());
    // With a voucher posted, the empty account name checked below cannot be put down to a
    // disassembly without accounting.
    ASSERT_NE(contabilice_desensamble(161), 0);
    // The slot is filled before the screen is created, because creating the screen is what reads
    // and empties it.
    fdmInv->id_desensamble = QStringLiteral("161");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprdesensamble")));
    auto *p = qobject_cast<Tfimprdesensamble *>(w.get());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(fdmInv->id_desensamble.isEmpty());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Imprimir desensamble"));
    EXPECT_EQ(p->impresor->titulo, QStringLiteral("Desemsamble  No. ITD000161"));
    const TImpresorFormato::Palabra *total = p->impresor->palabra(QStringLiteral("TOTAL"), Bloque::Pagina);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(db::toDecimalOrZero(total->valor()), dec("5000"));
    // palabra answers null for a keyword the block does not have, which is how absence is checked
    // here.
    for (const char *ajena : {"TOTAL ENSAMBLE", "OPERARIO", "MAQUINA", "ARTICULO RETAL", "DESCRIPCION RETAL", "CANTIDAD RETAL",
                              "PESO TOTAL"})
        EXPECT_EQ(p->impresor->palabra(QString::fromLatin1(ajena), Bloque::Pagina), nullptr) << ajena;
    EXPECT_EQ(p->impresor->palabra(QStringLiteral("PESO ITEM"), Bloque::Fila), nullptr);
    const TImpresorFormato::Palabra *nombre = p->impresor->palabra(QStringLiteral("NOMBRE CUENTA CONTABLE"), Bloque::Contable);
    ASSERT_NE(nombre, nullptr);
    // The keyword exists but its value is invalid, so a layout that uses it is still accepted and
    // prints nothing there. That differs from the assembly's keywords above, which do not exist at
    // all.
    EXPECT_FALSE(nombre->valor().isValid());
    EXPECT_NE(p->impresor->palabra(QStringLiteral("CUENTA CONTABLE"), Bloque::Contable), nullptr);
}

// The demo's disassemblies print on the demo's general layout of type 16, whose every item is one of
// the disassembly's keywords.
TEST_F(ImpresionDesensamble, TheDemosDisassembliesPrintOnTheDemosGeneralLayout)
{
    // The prefix is '0000' because the layout read below belongs to that prefix.
    desensamble(190, QStringLiteral("0000"), QStringLiteral("000190"), dos_componentes());
    ASSERT_NE(contabilice_desensamble(190), 0);
    const QList<db::Row> comprobante = dm.Velquor.select(QStringLiteral("select * from IMPR_CONTABILIZACION(16, 190)"));
    // Fatal, because the account of the first voucher row is one of the texts looked for in the
    // print.
    ASSERT_FALSE(comprobante.isEmpty());
    fdmInv->id_desensamble = QStringLiteral("190");
    std::unique_ptr<QWidget> w(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprdesensamble")));
    auto *p = qobject_cast<Tfimprdesensamble *>(w.get());
    ASSERT_NE(p, nullptr);
    const QList<db::Row> datos = dm.Velquor.select(QStringLiteral("select DAFO_DATO, DAFO_REPITE from FORMATO_DATOS "
                                                                  "where TIDO_COD = 16 and PREF_PRE = '0000' and DAFO_IMPRIME = 'S'"));
    // Keeps the loop below from passing on a missing or nearly empty layout.
    ASSERT_GT(datos.size(), 20);
    for (const db::Row &d : datos) {
        const QString dato = d.text(0);
        const bool repite = d.text(1) == u"S";
        // A repeating item may belong to the component rows or to the voucher rows, so either
        // block will do; an item that does not repeat must be a page keyword.
        EXPECT_TRUE(repite ? (p->impresor->palabra(dato, Bloque::Fila) || p->impresor->palabra(dato, Bloque::Contable))
                           : p->impresor->palabra(dato, Bloque::Pagina) != nullptr)
            << dato.toStdString();
    }
    // The first screen served only to look up keywords. It has already emptied the slot, so the
    // print below opens a screen of its own and is given the slot and the id again.
    w.reset();
    dialogs.clear();
    const Impresion r = imprima_pantalla<Tfimprdesensamble>(QStringLiteral("Tfimprdesensamble"), fdmInv->id_desensamble, 190);
    ASSERT_TRUE(r.impreso) << dialogs.texts().join(u'|').toStdString();
    for (const QString &t : {QStringLiteral("DESENSAMBLE DE PRODUCTOS"), QStringLiteral("000190"), QStringLiteral("KITS DESARMADOS"),
                             QStringLiteral("100901"), QStringLiteral("100202"), QStringLiteral("BOLSA DEL KIT"),
                             QStringLiteral("CONTABILIZACION"), comprobante[0].text(QStringLiteral("CUENTA"))})
        EXPECT_TRUE(r.doc.findText(t)) << t.toStdString() << "\n" << r.doc.texts().join(u'|').toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

// The layout editor's "F8: Vista previa" of a disassembly layout: the highest complete disassembly of
// the layout's prefix.
class VistaPreviaDesensambleTest : public VistaPreviaFormatoTest {
protected:
    // Stores one component under the same order as the other fixture: header 'N', line, then 'S'.
    // The concept it writes, DESENSAMBLE DE MUESTRA, is one of the texts expected in the preview.
    void desensamble(int id, const char *pref, const char *numero)
    {
        exec("insert into DESENSAMBLES (DESE_ID, TIDO_COD, PREF_PRE, BODE_COD, DESE_NUMERO, DESE_FECHA, DESE_CONC, DESE_CANT, "
             "DESE_UNIDAD, DESE_FACTOR, ARTI_COD, NUMOK, DESE_USUARIO) values (?, 16, ?, '01', ?, '2026-12-10', "
             "'DESENSAMBLE DE MUESTRA', 1, 'UND', 1, '100901', 'N', 'ADMIN')",
             {id, QString::fromLatin1(pref), QString::fromLatin1(numero)});
        exec("insert into DESENSAMBLES_DETALLE (DESE_ID, DESE_ITEM, ARTI_COD, BODE_COD, DEDE_CANT, DEDE_UNIDAD, DEDE_FACTOR, "
             "DEDE_COSTO, DEDE_TOTAL) values (?, 1, '100102', '01', 1, 'UND', 1, 1000, 1000)",
             {id});
        exec("update DESENSAMBLES set NUMOK = 'S' where DESE_ID = ?", {id});
    }
};

TEST_F(VistaPreviaDesensambleTest, F8PrintsTheLatestDisassemblyOfThePrefix)
{
    // The slot's lambda spells out QString & as its return type; without it the lambda would
    // return a copy, and writing to that would never reach fdmInv. The other lambda captures this
    // to call the fixture's own desensamble.
    pruebe_vista_previa<Tfimprdesensamble>({16, QStringLiteral("0000"), "delete from DESENSAMBLES where PREF_PRE = '0000'",
                                            QStringLiteral("Debe registrar antes al menos un desensamble."),
                                            [this](int id, const char *p, const char *n) { desensamble(id, p, n); },
                                            []() -> QString & { return fdmInv->id_desensamble; }, QSize(355, 140),
                                            {QStringLiteral("DESENSAMBLE DE PRODUCTOS"), QStringLiteral("DESENSAMBLE DE MUESTRA")}});
}

}  // namespace impresion_ensamble
