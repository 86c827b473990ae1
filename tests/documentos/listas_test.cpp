// The header's drop-down lists of rows: filled from the database with the key as each entry's data, a
// stored value chosen by its key (blanks around it ignored), the choice kept across a refill, and the
// prefixes of a kind kept to the user's branch and to every branch.

#include "support/empresa.h"

#include "documents/listas.h"
#include "platform/db/database.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace {

// Runs the list helpers against rows in the test database. Each test writes its rows with exec,
// fills a combo box inside a short read-only transaction, and then compares the texts, the chosen
// position or the key. The box is passed by reference because a refill must start from the choice
// left by the earlier steps. The prefix fill takes no branch argument: its result follows
// dm.agencia_usuario, which has to be set before the fill.
class ListasDocumento : public CompanyTest {
protected:
    QStringList textos(const QComboBox &lista) const
    {
        QStringList t;
        for (int i = 0; i < lista.count(); ++i)
            t << lista.itemText(i);
        return t;
    }
    void llene(QComboBox &lista, const QString &sql, const QVariantList &valores = {}, bool vacio = true)
    {
        db::Transaction tr(dm.Velquor, db::Transaction::ReadOnly);
        documentos::llene_lista(tr, &lista, sql, valores, vacio);
        tr.commit();
    }
    void prefijos(QComboBox &lista, int tipo)
    {
        db::Transaction tr(dm.Velquor, db::Transaction::ReadOnly);
        documentos::llene_prefijos_sucursal(tr, &lista, tipo);
        tr.commit();
    }
};

TEST_F(ListasDocumento, AStoredValueIsChosenByItsKeyAndTheChoiceSurvivesARefill)
{
    // Empties the table first, so the positions checked below depend on these rows alone.
    exec(QStringLiteral("delete from RUTAS_ENTREGA"));
    // The blanks stored after NORTE must not show in the entry's text.
    exec(QStringLiteral("insert into RUTAS_ENTREGA (RUTA_ID, RUTA_NOM) values (7, 'NORTE  ')"));
    exec(QStringLiteral("insert into RUTAS_ENTREGA (RUTA_ID, RUTA_NOM) values (9, 'SUR')"));
    const QString sql = QStringLiteral("select RUTA_ID, RUTA_NOM from RUTAS_ENTREGA order by RUTA_NOM");
    QComboBox lista;
    llene(lista, sql);
    EXPECT_EQ(textos(lista), QStringList({QString(), QStringLiteral("NORTE"), QStringLiteral("SUR")}));
    EXPECT_TRUE(documentos::dato_lista(&lista).isNull());

    // Position 0 is the empty entry, so key 7 (NORTE) is at 1 and key 9 (SUR) at 2. A null value
    // and the unknown key 12 both end at the empty entry.
    const struct {
        QVariant valor;
        int indice;
    } casos[] = {{QStringLiteral("9 "), 2}, {7, 1}, {QVariant(), 0}, {12, 0}};
    for (const auto &c : casos) {
        documentos::elija_lista(&lista, c.valor);
        EXPECT_EQ(lista.currentIndex(), c.indice) << c.valor.toString().toStdString();
    }
    documentos::elija_lista(&lista, 9);
    // CENTRO sorts first and moves SUR from position 2 to 3. A refill that kept the position would
    // land on NORTE, so the check is on the key.
    exec(QStringLiteral("insert into RUTAS_ENTREGA (RUTA_ID, RUTA_NOM) values (3, 'CENTRO')"));
    llene(lista, sql);
    EXPECT_EQ(documentos::dato_lista(&lista).toInt(), 9);
    // Gone from the table: the empty entry.
    exec(QStringLiteral("delete from RUTAS_ENTREGA where RUTA_ID = 9"));
    llene(lista, sql);
    EXPECT_TRUE(documentos::dato_lista(&lista).isNull());

    // Without an empty entry an unknown key chooses nothing, and a refill chooses the first.
    QComboBox sin_vacio;
    llene(sin_vacio, sql, {}, false);
    EXPECT_EQ(sin_vacio.currentText(), QStringLiteral("CENTRO"));
    documentos::elija_lista(&sin_vacio, 12);
    EXPECT_EQ(sin_vacio.currentIndex(), -1);
    EXPECT_TRUE(documentos::dato_lista(&sin_vacio).isNull());
    llene(sin_vacio, sql, {}, false);
    EXPECT_EQ(sin_vacio.currentText(), QStringLiteral("CENTRO"));
}

TEST_F(ListasDocumento, APrefixListKeepsToTheUsersBranchAndToEveryBranch)
{
    exec(QStringLiteral("delete from PREFIJOS where TIDO_COD = 61"));
    // Inserted out of order, though the lists are expected sorted. RCX belongs to branch 1 but is
    // inactive, so no list shows it.
    const struct {
        const char *prefijo;
        int sucursal;
        const char *activo;
    } prefijos_61[] = {{"RC1", 1, "S"}, {"RC2", 2, "S"}, {"RC0", 0, "S"}, {"RCX", 1, "N"}};
    for (const auto &p : prefijos_61)
        exec(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, "
                            "TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (61, ?, '000001', 'S', 'N', '01', '01', 'TI', ?, ?, "
                            "'ADMIN')"),
             {QString::fromLatin1(p.prefijo), p.sucursal, QString::fromLatin1(p.activo)});
    // Branch 0 works from both sides: a user there sees the active prefixes of all branches, and
    // RC0, stored with 0, is seen from branches 1 and 2.
    const struct {
        int agencia;
        QStringList vistos;
    } casos[] = {{0, {"RC0", "RC1", "RC2"}}, {1, {"RC0", "RC1"}}, {2, {"RC0", "RC2"}}};
    for (const auto &c : casos) {
        dm.agencia_usuario = c.agencia;
        QComboBox lista;
        prefijos(lista, 61);
        EXPECT_EQ(textos(lista), c.vistos) << c.agencia;
        EXPECT_EQ(lista.currentIndex(), 0);
    }
    // Keeps the last branch set, 2, from reaching later code that uses dm.
    dm.agencia_usuario = 0;
}

}  // namespace
