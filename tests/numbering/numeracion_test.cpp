// Document numbering: zero padding, the number check with its advance and its question, the lookups
// of the document-type map in both directions, and the general prefix of a type.

#include "fixture.h"

#include <algorithm>

namespace {

const ui::RecordingDialogs::Kind kPregunta = ui::RecordingDialogs::Kind::Question;

// Compared whole with the recorded question, so any change to the program's wording has to be made
// here as well.
QString consultar(const QString &numero)
{
    return QStringLiteral("Documento ") + numero + QStringLiteral(" previamente registrado. Consultar?");
}

// The types come in the order of the map, so comparing the result with a literal list checks the
// order of the entries as well as their presence.
QList<int> tipos_de(ConsultaNumero consulta)
{
    QList<int> tipos;
    for (const DocumentoNumerado &d : mapa_documentos::todos())
        if (d.admite(consulta))
            tipos << d.tipo;
    return tipos;
}

TEST(Complete, PadsShortNumbersToSixAndLeavesLongerOnesAlone)
{
    // Padding works on text, not on a value: "A1" becomes "0000A1". Seven characters stay seven,
    // and an empty text becomes "000000", so a caller that treats an empty number apart must look
    // before padding.
    const struct {
        const char *texto;
        const char *esperado;
    } casos[] = {
        {"7", "000007"},      {"45", "000045"},       {"12345", "012345"}, {"000120", "000120"},
        {"123456", "123456"}, {"1234567", "1234567"}, {"", "000000"},      {"A1", "0000A1"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Tfdm::complete_numero(QString::fromLatin1(c.texto)), QString::fromLatin1(c.esperado)) << c.texto;
}

TEST(Complete, PadsToTheGivenWidthWithoutCutting)
{
    // The width is a minimum: "12345" at width 3 comes back whole, and width 0 adds nothing.
    const struct {
        const char *texto;
        int ancho;
        const char *esperado;
    } casos[] = {
        {"7", 4, "0007"}, {"45", 10, "0000000045"}, {"12", 2, "12"}, {"12345", 3, "12345"}, {"", 3, "000"}, {"9", 0, "9"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Tfdm::complete_numero_n(QString::fromLatin1(c.texto), c.ancho), QString::fromLatin1(c.esperado))
            << c.texto << " " << c.ancho;
}

TEST(Mapa, EveryTypeTakesPartInItsLookups)
{
    // The lists are written out by hand instead of being derived from the map, so a type gained or
    // lost in a lookup makes the test fail until the list is changed on purpose.
    const QList<int> existe{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 31,
                            32, 33, 34, 35, 41, 42, 43, 44, 45, 48, 49, 50, 51, 52, 53, 54, 55, 61, 62, 63,
                            64, 65, 66, 67, 133, 137, 138, 139, 301, 303, 304};
    const QList<int> num{21, 22, 23, 24, 25, 31, 32, 33, 34, 35, 37, 38, 41, 42, 43, 45, 48, 51, 52, 53, 55, 61, 77, 137, 138, 139};
    const QList<int> numero{11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 31, 32, 33, 34, 35, 41, 42, 43, 45, 48,
                            51, 52, 53, 55, 61, 62, 64, 65, 71, 74, 75, 76, 77, 85, 86, 87, 88, 89, 92, 137, 138, 139};
    EXPECT_EQ(tipos_de(ConsultaNumero::Existe), existe);
    EXPECT_EQ(tipos_de(ConsultaNumero::Num), num);
    EXPECT_EQ(tipos_de(ConsultaNumero::Numero), numero);

    QList<int> vistos;
    for (const DocumentoNumerado &d : mapa_documentos::todos()) {
        // Lookups go by type number, so a repeated number would leave one of the two entries out
        // of reach.
        EXPECT_FALSE(vistos.contains(d.tipo)) << d.tipo;
        vistos << d.tipo;
        // Fatal, because the next line dereferences the result.
        ASSERT_NE(mapa_documentos::busque(d.tipo), nullptr);
        EXPECT_STREQ(mapa_documentos::busque(d.tipo)->tabla, d.tabla);
        // These four names go into the SQL and may not be null, whereas ranura and columna_tipo
        // may be.
        EXPECT_TRUE(d.tabla && d.id && d.prefijo && d.numero) << d.tipo;
        // Slots are filled by the Existe lookup alone, so an entry that names a slot must admit
        // it.
        EXPECT_TRUE(d.admite(ConsultaNumero::Existe) || !d.ranura) << d.tipo << " has a slot it never fills";
    }
    EXPECT_EQ(mapa_documentos::busque(999), nullptr);
    // Type 10 is in the map but not in the Numero list: with a lookup given, busque() also demands
    // that the entry admits it.
    EXPECT_EQ(mapa_documentos::busque(10, ConsultaNumero::Numero), nullptr);
    ASSERT_NE(mapa_documentos::busque(20, ConsultaNumero::Existe), nullptr);
    // Firebird types a bare parameter like the column it is compared with and raises an error for
    // a longer value. The cast gives it room for 30 characters, so a number of seven is merely not
    // found.
    EXPECT_EQ(mapa_documentos::busque(20)->sqlPorNumero(),
              QStringLiteral("select prde_id from produccion_entrada_enc where prde_pref = cast(:prefijo as "
                             "varchar(30)) and prde_numero = cast(:numero as varchar(30))"));
    // carga_remesa holds several types, so the query asks for the type besides the id; the payroll
    // query below needs no such condition.
    EXPECT_EQ(mapa_documentos::busque(85)->sqlPorId(),
              QStringLiteral("select cgrm_pref, cgrm_numero from carga_remesa where cgrm_id = :id and tido_cod = :tipo"));
    EXPECT_EQ(mapa_documentos::busque(92)->sqlPorId(),
              QStringLiteral("select nomi_ano, nomi_periodo from nomina where nomi_id = :id"));
}

// Every type of the number check finds its document by prefix and number and leaves the id in its
// own slot, and in no other; a free number empties the slot.
TEST_F(NumeracionTest, EveryCheckedTypeLeavesTheFoundIdInItsOwnSlot)
{
    // Taken once, since the modules live through the whole test and the pointers stay good.
    const auto todas = ranuras();
    for (const DocumentoNumerado &d : mapa_documentos::todos()) {
        if (!d.admite(ConsultaNumero::Existe))
            continue;
        SCOPED_TRACE(d.tipo);
        // The type serves as prefix and goes into the id, which keeps types that share a table
        // apart: type 11 gets prefix "11" and id 1011, type 301 gets "301" and 1301. Both prefixes
        // fit the 4 characters of the column.
        const QString prefijo = QString::number(d.tipo);
        documento(d.tipo, 1000 + d.tipo, prefijo, QStringLiteral("000123"));
        if (d.ranura) {
            // Fatal, because value() would give a null pointer for an unknown name and the
            // comparisons below dereference it.
            ASSERT_TRUE(todas.contains(d.nombreRanura())) << d.ranura;
        }

        llene_ranuras(QStringLiteral("x"));
        // The number goes in as "123" though "000123" was stored, so the check has to pad before
        // it searches.
        EXPECT_TRUE(dm.existe_numero(d.tipo, prefijo, QStringLiteral("123")));
        if (d.ranura) {
            EXPECT_EQ(*todas.value(d.nombreRanura()), QString::number(1000 + d.tipo));
            // One slot differs from the mark: the id reached its place and no other type's slot
            // was written.
            EXPECT_EQ(ranuras_distintas(QStringLiteral("x")), QStringList{d.nombreRanura()});
        } else {
            EXPECT_EQ(ranuras_distintas(QStringLiteral("x")), QStringList());
        }

        // First the number is free, then the prefix is another one. After either miss the slot
        // must be empty, or a caller would take the id of the earlier hit for a new one.
        EXPECT_FALSE(dm.existe_numero(d.tipo, prefijo, QStringLiteral("000124")));
        EXPECT_FALSE(dm.existe_numero(d.tipo, QStringLiteral("0000"), QStringLiteral("000123")));
        if (d.ranura) {
            EXPECT_EQ(*todas.value(d.nombreRanura()), QString());
        }
    }
    // A failed query goes to the error handler instead of throwing, and its answer could pass for
    // a free number, so the errors are checked apart.
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(NumeracionTest, PurchaseAndSalesDocumentsOfAKindShareTheirSlot)
{
    // Types 21 and 31 write to id_factura, and 54 and 62 to id_egreso. A later check replaces the
    // id of the earlier one, so a caller has to read the slot before it checks the other type.
    documento(21, 71, "FC", "000001");
    documento(31, 72, "FV", "000001");
    EXPECT_TRUE(dm.existe_numero(21, "FC", "1"));
    EXPECT_EQ(fact->id_factura, QStringLiteral("71"));
    EXPECT_TRUE(dm.existe_numero(31, "FV", "1"));
    EXPECT_EQ(fact->id_factura, QStringLiteral("72"));
    documento(54, 73, "PP", "000001");
    documento(62, 74, "EG", "000001");
    EXPECT_TRUE(dm.existe_numero(54, "PP", "1"));
    EXPECT_EQ(cja->id_egreso, QStringLiteral("73"));
    EXPECT_TRUE(dm.existe_numero(62, "EG", "1"));
    EXPECT_EQ(cja->id_egreso, QStringLiteral("74"));
}

TEST_F(NumeracionTest, EmptyNumbersAndTypesOutsideTheCheck)
{
    documento(11, 5, "0000", "000001");
    llene_ranuras("x");
    // An empty number is free: no query and no slot touched.
    EXPECT_TRUE(dm.existe_numero(11, "0000", ""));
    // A variable is needed because valide_numero() may change the number it receives. Both methods
    // answer true for an empty number and leave the "x" marks alone, so true by itself does not
    // mean that a slot holds an id.
    QString vacio;
    EXPECT_TRUE(dm.valide_numero(11, "0000", "000001", vacio));
    EXPECT_EQ(ranuras_distintas("x"), QStringList());

    // A type the check does not know finds nothing and asks nothing.
    for (int tipo : {0, 37, 71, 92, 999}) {
        // Types 37, 71 and 92 are in the map but serve other lookups; 0 and 999 are not in it.
        // Both kinds must behave alike.
        EXPECT_FALSE(dm.existe_numero(tipo, "0000", "000001")) << tipo;
        QString numero = QStringLiteral("000001");
        EXPECT_TRUE(dm.valide_numero(tipo, "0000", "000001", numero)) << tipo;
        EXPECT_EQ(numero, QStringLiteral("000001"));
    }
    EXPECT_EQ(dialogs.calls().size(), 0);
}

TEST_F(NumeracionTest, TakenNextNumberAdvancesToTheFirstFreeOneWithoutTouchingThePrefix)
{
    // Written before the documents, because saving them moves this value on; that is why it is
    // read again below instead of being assumed.
    admin.execute("update prefijos set pref_actual = '000120' where tido_cod = 11 and pref_pre = '0000'");
    documento(11, 1, "0000", "000120");
    documento(11, 2, "0000", "000121");
    documento(11, 3, "0000", "000123");
    documento(11, 4, "MED", "000122");   // another series
    // (Saving the documents moved the prefix past their numbers; the check itself leaves it alone.)
    const QVariant prefijo = loc.value(loc.companyPath(), "select pref_actual from prefijos where tido_cod = 11 and pref_pre = '0000'");

    // Series 0000 now has 120, 121 and 123 taken; 122 exists under MED alone and so is free here.
    // From 120 the check passes 121 and stops at 122, and from 123 it stops at 124. Both numbers
    // are compared padded, so "120" and "000120" count as the same.
    const struct {
        const char *nombre;
        const char *siguiente;
        const char *tecleado;
        const char *resultado;
    } casos[] = {
        {"next number taken twice over", "000120", "000120", "000122"},
        {"typed without zeros", "000120", "120", "000122"},
        {"next number unpadded", "120", "000120", "000122"},
        {"taken next number whose follower is free", "000121", "000121", "000122"},
        {"skips every taken number", "000123", "000123", "000124"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        llene_ranuras("x");
        QString numero = QString::fromLatin1(c.tecleado);
        EXPECT_TRUE(dm.valide_numero(11, "0000", QString::fromLatin1(c.siguiente), numero));
        EXPECT_EQ(numero, QString::fromLatin1(c.resultado));
        // Every slot was cleared and the free number left none behind.
        EXPECT_EQ(ranuras_distintas(""), QStringList());
    }
    // A taken number that equals the next one of the series advances silently; the question is
    // kept for other numbers.
    EXPECT_EQ(dialogs.calls().size(), 0);
    // The advance changes the caller's number and not the stored series.
    EXPECT_EQ(loc.value(loc.companyPath(), "select pref_actual from prefijos where tido_cod = 11 and pref_pre = '0000'"), prefijo);
}

TEST_F(NumeracionTest, ExistingNumberAsksToConsultIt)
{
    documento(11, 50, "0000", "000050");
    documento(11, 51, "0000", "000051");

    // Yes: the document's id stays in its slot for the consultation; every other slot is cleared.
    llene_ranuras("x");
    dialogs.expectQuestion(ui::Answer::Yes);
    QString numero = QStringLiteral("000050");
    // The typed number is taken and differs from the next one, 000120, so the user is asked. True
    // with a filled slot means that document is to be consulted, true with empty slots means the
    // number is free, and false means the user declined.
    EXPECT_TRUE(dm.valide_numero(11, "0000", "000120", numero));
    EXPECT_EQ(numero, QStringLiteral("000050"));
    EXPECT_EQ(inv->id_entrada, QStringLiteral("50"));
    // Compared with "" instead of "x": the slots were marked before the call, so the other ones
    // must have been cleared by it.
    EXPECT_EQ(ranuras_distintas(""), QStringList{"id_entrada"});
    ASSERT_EQ(dialogs.count(kPregunta), 1);
    EXPECT_EQ(dialogs.lastCall().text, consultar("000050"));
    EXPECT_EQ(dialogs.lastCall().buttons, ui::Answer::Yes | ui::Answer::No);

    // No: every slot cleared, including the advances of customers and suppliers.
    dialogs.clear();
    llene_ranuras("x");
    dialogs.expectQuestion(ui::Answer::No);
    numero = QStringLiteral("000051");
    // Even though the document was found, declining empties its slot too, so no id is left for a
    // consultation nobody asked for.
    EXPECT_FALSE(dm.valide_numero(11, "0000", "000120", numero));
    EXPECT_EQ(numero, QStringLiteral("000051"));
    EXPECT_EQ(ranuras_distintas(""), QStringList());
    EXPECT_EQ(dialogs.texts(kPregunta), QStringList{consultar("000051")});
    // The scripted answer was used up, so the question was really put.
    EXPECT_EQ(dialogs.pending(), 0);

    // A free number answers at once, with every slot cleared.
    dialogs.clear();
    llene_ranuras("x");
    numero = QStringLiteral("52");
    EXPECT_TRUE(dm.valide_numero(11, "0000", "000120", numero));
    // The padded form serves the search; the caller's text is not rewritten when the number is
    // free.
    EXPECT_EQ(numero, QStringLiteral("52"));
    EXPECT_EQ(ranuras_distintas(""), QStringList());
    EXPECT_EQ(dialogs.calls().size(), 0);
}

TEST_F(NumeracionTest, ProductEntryIsFoundByItsOwnPrefixColumn)
{
    // Both documents carry PR and 000004 but lie in different tables under ids 907 and 908, so a
    // search in the wrong table would show in the id or in the slot.
    documento(20, 907, "PR", "000004");
    documento(11, 908, "PR", "000004");   // an ordinary entry with the same prefix and number
    dialogs.expectQuestion(ui::Answer::Yes);
    QString numero = QStringLiteral("000004");
    EXPECT_TRUE(dm.valide_numero(20, "PR", "000010", numero));
    EXPECT_EQ(inv->id_entrada_produccion, QStringLiteral("907"));
    // Empty although entry 908 matches the prefix and number: checking type 20 does not search
    // type 11.
    EXPECT_EQ(inv->id_entrada, QString());
    EXPECT_EQ(dialogs.texts(kPregunta), QStringList{consultar("000004")});
}

TEST_F(NumeracionTest, QuotesInPrefixOrNumberAreValuesNotStatement)
{
    documento(11, 61, "O'1", "0000'5");
    documento(11, 62, "0000", "000001");
    llene_ranuras("x");
    // "0'5" has three characters and is padded to "0000'5", the stored number, so padding and a
    // quote are tried together.
    EXPECT_TRUE(dm.existe_numero(11, "O'1", "0'5"));
    EXPECT_EQ(inv->id_entrada, QStringLiteral("61"));
    // Inside the statement the condition '1'='1' would match a row; as a value it is just a prefix
    // that no entry has.
    EXPECT_FALSE(dm.existe_numero(11, "0000' or '1'='1", "000001"));
    EXPECT_FALSE(dm.existe_numero(11, "0000", "1' or '1'='1"));
    // Longer than the columns: simply not found.
    EXPECT_FALSE(dm.existe_numero(11, "0000", "1234567"));
    EXPECT_FALSE(dm.existe_numero(11, "00000", "000001"));
    // Forty characters exceed even the 30 of the cast in the query, and this too has to end as not
    // found, without an error reported.
    EXPECT_FALSE(dm.existe_numero(11, QString(40, u'0'), "000001"));
    EXPECT_FALSE(dm.existe_numero(11, "0000", QString(40, u'1')));
    EXPECT_EQ(inv->id_entrada, QString());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // The two documents written above are the whole table, since cree_tabla() emptied it first.
    EXPECT_EQ(loc.value(loc.companyPath(), "select count(*) from entradas"), QVariant(qlonglong(2)));
}

TEST_F(NumeracionTest, MissingDocumentTableGoesToTheErrorHandlerAndTheCheckStillAnswers)
{
    // CAUSA_CREDITO (the receivables' credit causation) does not exist in this company yet.
    llene_ranuras("x");
    QString numero = QStringLiteral("000001");
    // The expectations are nested so that one call is tested both for not throwing and for its
    // answer. A second call would report a second error and upset the count below.
    EXPECT_NO_THROW(EXPECT_TRUE(dm.valide_numero(50, "0000", "000001", numero)));
    EXPECT_EQ(numero, QStringLiteral("000001"));
    // The slots were cleared even though the query failed, so the "x" mark is gone.
    EXPECT_EQ(inv->id_plan_produccion, QString());
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().startsWith("Se presento el siguiente error: ")) << errors().first().toStdString();
    EXPECT_EQ(dialogs.count(kPregunta), 0);
    EXPECT_TRUE(loc.errorLog().contains("CAUSA_CREDITO", Qt::CaseInsensitive)) << loc.errorLog().toStdString();

    // Nor do the proforma invoices.
    dialogs.clear();
    EXPECT_EQ(dm.num_documento(137, 1), QString());
    // Recognisable values show that a failed query leaves the caller's variables as they were,
    // while num_documento() above gives an empty text.
    QString pref = "p", num = "n";
    dm.numero_documento(137, 1, num, pref);
    EXPECT_EQ(num, "n");
    EXPECT_EQ(pref, "p");
    EXPECT_EQ(errors().size(), 2);
}

TEST_F(NumeracionTest, NumDocumentoGivesPrefixAndNumberOfItsTypes)
{
    for (const DocumentoNumerado &d : mapa_documentos::todos()) {
        if (!d.admite(ConsultaNumero::Num))
            continue;
        SCOPED_TRACE(d.tipo);
        documento(d.tipo, 2000 + d.tipo, "AB", QString::number(d.tipo).rightJustified(6, '0'));
        // Prefix and number are joined without a separator: type 21 gives "AB000021" for id 2021.
        EXPECT_EQ(dm.num_documento(d.tipo, 2000 + d.tipo), "AB" + QString::number(d.tipo).rightJustified(6, '0'));
        // No document has id 1, for the table was emptied before the insert.
        EXPECT_EQ(dm.num_documento(d.tipo, 1), QString());
    }
    // Types outside its list give nothing, even when the document exists.
    documento(11, 3011, "AB", "000011");
    // Type 11 admits the other two lookups but not this one, so the empty result comes from its
    // type and not from a missing row.
    EXPECT_EQ(dm.num_documento(11, 3011), QString());
    EXPECT_EQ(dm.num_documento(999, 3011), QString());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(NumeracionTest, NumeroDocumentoFillsTheFieldsOfItsTypes)
{
    for (const DocumentoNumerado &d : mapa_documentos::todos()) {
        // Type 92 stores its prefix and number as integers and could not take "CD"; it has a test
        // of its own.
        if (!d.admite(ConsultaNumero::Numero) || d.tipo == 92)
            continue;
        SCOPED_TRACE(d.tipo);
        documento(d.tipo, 4000 + d.tipo, "CD", QString::number(d.tipo).rightJustified(6, '0'));
        QString numero = "n", prefijo = "p";
        // The number comes before the prefix here, the reverse of the order in the queries. Both
        // are QString, so swapped arguments would compile; the distinct values make a swap show.
        dm.numero_documento(d.tipo, 4000 + d.tipo, numero, prefijo);
        EXPECT_EQ(prefijo, "CD");
        EXPECT_EQ(numero, QString::number(d.tipo).rightJustified(6, '0'));
        // Set back to the marks, because the document just found has replaced them.
        numero = "n";
        prefijo = "p";
        dm.numero_documento(d.tipo, 1, numero, prefijo);
        EXPECT_EQ(numero, "n");
        EXPECT_EQ(prefijo, "p");
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(NumeracionTest, PayrollIsNumberedByYearAndPeriod)
{
    // The integers come back as plain text, so period 3 is "3" and not "000003".
    documento(92, 17, 2026, 3);
    QString numero, prefijo;
    dm.numero_documento(92, 17, numero, prefijo);
    EXPECT_EQ(prefijo, "2026");
    EXPECT_EQ(numero, "3");
}

TEST_F(NumeracionTest, ConsignmentNotesAndReturnsAreKeptApartByTheirType)
{
    // Both types keep their documents in one table and are told apart by the type column. Asking
    // for id 500 as type 87 must therefore find nothing, although the row exists.
    documento(85, 500, "RM", "000001");
    documento(87, 501, "RM", "000002");
    const struct {
        int tipo;
        int id;
        const char *numero;   // null: fields unchanged
    } casos[] = {{85, 500, "000001"}, {87, 501, "000002"}, {87, 500, nullptr}, {85, 501, nullptr}};
    for (const auto &c : casos) {
        QString numero = "n", prefijo = "p";
        dm.numero_documento(c.tipo, c.id, numero, prefijo);
        if (c.numero) {
            EXPECT_EQ(numero, QString::fromLatin1(c.numero)) << c.tipo << "/" << c.id;
            EXPECT_EQ(prefijo, "RM");
        } else {
            EXPECT_EQ(numero, "n") << c.tipo << "/" << c.id;
            EXPECT_EQ(prefijo, "p");
        }
    }
}

TEST_F(NumeracionTest, NumeroDocumentoOutsideItsListLeavesTheFields)
{
    // The documents of types 10 and 17 do exist, so the untouched variables show that the type was
    // turned away, not that a row was missing.
    documento(10, 1, "CC", "000001");
    documento(17, 2, "RS", "000001");
    for (int tipo : {10, 17, 37, 999}) {
        QString numero = "n", prefijo = "p";
        dm.numero_documento(tipo, tipo == 10 ? 1 : 2, numero, prefijo);
        EXPECT_EQ(numero, "n") << tipo;
        EXPECT_EQ(prefijo, "p") << tipo;
    }
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(NumeracionTest, RegistrePrefijoInsertsTheGeneralPrefixOnceAndReactivatesIt)
{
    const QString fila = "select pref_auto, pref_actual, pref_ivainc, pref_activo, sucu_id from prefijos "
                         "where tido_cod = ? and pref_pre = '0000'";
    // Counts the prefixes of the type whatever their text, so an additional row under another
    // prefix would be noticed too.
    auto cuenta = [&](int tipo) {
        return loc.value(loc.companyPath(), "select count(*) from prefijos where tido_cod = ?", {tipo}).toLongLong();
    };
    // The first half tests an insert, so it needs a type that has no prefix yet.
    ASSERT_EQ(cuenta(92), 0);
    dm.registre_prefijo(92);
    db::Row r = admin.selectOne(fila, {92});
    // Fatal, since the columns of an empty row cannot be compared.
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.text(0), "N");
    EXPECT_EQ(r.text(1), "000001");
    EXPECT_EQ(r.text(2), "N");
    EXPECT_EQ(r.text(3), "S");
    EXPECT_EQ(r.text(4), "0");

    // The second time only the active mark changes: the series keeps its number.
    admin.execute("update prefijos set pref_activo = 'N', pref_actual = '000050', pref_auto = 'S' "
                  "where tido_cod = 92 and pref_pre = '0000'");
    dm.registre_prefijo(92);
    r = admin.selectOne(fila, {92});
    EXPECT_EQ(r.text(0), "S");
    EXPECT_EQ(r.text(1), "000050");
    EXPECT_EQ(r.text(3), "S");
    EXPECT_EQ(cuenta(92), 1);

    // A type with prefixes of its own gets the general one beside them.
    const qlonglong antes = cuenta(11);
    dm.registre_prefijo(11);
    // The count stays the same because type 11 already has the prefix 0000, which the advance test
    // updates as well; it is reactivated and not inserted again.
    EXPECT_EQ(cuenta(11), antes);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(NumeracionTest, DataModulesForgetTheirSlotsWhenTheyGo)
{
    documento(11, 9, "0000", "000009");
    // From here on ranuras() and the helpers built on it must not be used, since they take
    // addresses inside this module. The reset in TearDown() then finds an empty pointer.
    inv.reset();
    EXPECT_EQ(fdmInv, nullptr);
    // Clearing the slots no longer reaches into the data module that went.
    dialogs.expectQuestion(ui::Answer::No);
    QString numero = QStringLiteral("000009");
    // The check clears the registered slots, so one still registered for the destroyed module
    // would be written after its memory was released.
    EXPECT_FALSE(dm.valide_numero(11, "0000", "000100", numero));

    // The next inventory data module takes the slots over.
    TfdmInv otro;
    // With no instance present, constructing one is enough to register it and its slots.
    EXPECT_EQ(fdmInv, &otro);
    EXPECT_TRUE(dm.existe_numero(11, "0000", "9"));
    EXPECT_EQ(otro.id_entrada, QStringLiteral("9"));
    // A second instance registers nothing.
    {
        TfdmInv segundo;
        // The id goes on to the first instance; the second one's slot stays empty although it is
        // newer.
        EXPECT_TRUE(dm.existe_numero(11, "0000", "9"));
        EXPECT_EQ(segundo.id_entrada, QString());
    }
    // A type may be forgotten on its own.
    dm.registre_ranura(11, nullptr);
    otro.id_entrada = QStringLiteral("x");
    // The document is still found, but its id has nowhere to go, so the mark set just before
    // survives.
    EXPECT_TRUE(dm.existe_numero(11, "0000", "9"));
    EXPECT_EQ(otro.id_entrada, QStringLiteral("x"));
}

}  // namespace
