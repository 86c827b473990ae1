// The prefixes in the database: the next number moved forward by a saved document, the demo series,
// the users of a company, and the slots as the program body wires them.

#include "fixture.h"

#include "support/programatest.h"

namespace {

// Both helpers and cree_tabla() are tied to document type 11, so a change of type has to reach all
// three. The helpers go through admin while the tests save through dm.Velquor, so a prefix is read
// back over another connection than the one that moved it.
class AvanceTest : public NumeracionTest {
protected:
    void SetUp() override
    {
        NumeracionTest::SetUp();
        // The entries as the stock area keeps them: one number per prefix, and the prefix moved
        // forward by the insert trigger (without the demo's entries).
        cree_tabla(11);
    }
    // A null pref_actual comes back as an empty string, which is why a prefix without a next
    // number is compared with QString() below.
    QString actual(const QString &prefijo)
    {
        return admin.selectValue("select pref_actual from prefijos where tido_cod = 11 and pref_pre = ?", {prefijo})
            .toString();
    }
    // Takes a QVariant so that a null one can be stored as SQL null. Columns other than these
    // three are left to the table's defaults.
    void prefijo(const QString &prefijo, const QVariant &actual)
    {
        admin.execute("insert into prefijos (tido_cod, pref_pre, pref_actual) values (11, ?, ?)", {prefijo, actual});
    }
};

TEST_F(AvanceTest, SavedDocumentMovesItsPrefixPastItsNumber)
{
    // The comparison is by value, not by text: with 000007 next, saving "7" gives 000008, padded
    // back to six digits. The prefix never goes back (saving 000050 leaves 000120), and 999999
    // stays because 1000000 would need a seventh digit.
    const struct {
        const char *nombre;
        const char *actual;   // null: no next number
        const char *guardado;
        const char *despues;
    } casos[] = {
        {"the next number itself", "000120", "000120", "000121"},
        {"a number beyond the next", "000120", "000200", "000201"},
        {"a number below the series", "000120", "000050", "000120"},
        {"a number typed without zeros", "000007", "7", "000008"},
        {"a number that is not made of digits", "000120", "12A", "000120"},
        {"the last six-digit number", "999999", "999999", "999999"},
        {"a next number that is not made of digits", "ABC", "000001", "ABC"},
        {"a prefix without next number", nullptr, "000001", nullptr},
    };
    // Read before the loop, so that the last two checks compare with whatever the demo data holds
    // instead of a fixed number.
    const QString general = actual("0000"), medellin = actual("MED");
    int id = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // One counter feeds both the prefix and the entry's id: the first case uses A1 with id 1,
        // the eighth A8 with id 8. No case can then move another's prefix or collide with its
        // entry.
        const QString pref = QStringLiteral("A") + QString::number(++id);
        // The null pointer is turned into an empty QVariant before any string is built from it, so
        // the case tests a missing number and not an empty text.
        prefijo(pref, c.actual ? QVariant(QString::fromLatin1(c.actual)) : QVariant());
        // Saved by a program user, as a document screen does.
        dm.Velquor.execute("insert into entradas (entr_id, pref_pre, entr_numero, bode_cod, entr_fecha) values (?, ?, ?, '01', '2026-12-01')",
                           {id, pref, QString::fromLatin1(c.guardado)});
        EXPECT_EQ(actual(pref), c.despues ? QString::fromLatin1(c.despues) : QString());
    }
    // Other series of the type are left alone.
    EXPECT_EQ(actual("0000"), general);
    EXPECT_EQ(actual("MED"), medellin);
}

TEST_F(AvanceTest, TwoSavesOfOneNumberMeetTheUniqueKeyAndTheCheckMovesOn)
{
    prefijo("B1", "000001");
    dm.Velquor.execute("insert into entradas (entr_id, pref_pre, entr_numero, bode_cod, entr_fecha) values (1, 'B1', '000001', '01', '2026-12-01')");
    // The second entry has its own id, 2, so what it repeats is the pair of prefix and number. The
    // first save had already moved B1 to 000002, and the refused one leaves it there.
    EXPECT_THROW(dm.Velquor.execute("insert into entradas (entr_id, pref_pre, entr_numero, bode_cod, entr_fecha) values (2, 'B1', '000001', '01', '2026-12-01')"),
                 db::DbError);
    EXPECT_EQ(actual("B1"), QStringLiteral("000002"));

    // The screen that offered 000001 before the first save checks again and takes the next free one.
    QString numero = QStringLiteral("000001");
    // The last argument goes in as the number on the screen and comes back as the one to use. Here
    // it equals the number offered (third argument), so it is replaced without a question; a
    // different number already in use leads to the question tested at the end.
    EXPECT_TRUE(dm.valide_numero(11, "B1", "000001", numero));
    EXPECT_EQ(numero, QStringLiteral("000002"));
    EXPECT_EQ(dialogs.calls().size(), 0);
}

TEST_F(NumeracionTest, DemoSeriesUsersAndCostCentres)
{
    for (int tipo : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 27, 28, 29}) {
        // Only the series '0000' of each type is looked at; other prefixes of the type may stand
        // at any number.
        db::Row r = dm.Velquor.selectOne(
            "select pref_actual, pref_activo, sucu_id from prefijos where tido_cod = ? and pref_pre = '0000'", {tipo});
        // Stops here when the series is missing, because the checks below read the row's fields by
        // position.
        ASSERT_FALSE(r.isEmpty()) << tipo;
        // The entries', exits', transfers', adjustments', cost changes', assemblies', disassemblies' and
        // reservations', inventory orders', production orders' and material exits' series go on past the demo's own
        // documents.
        const QString siguiente =
            tipo == 10 ? dm.Velquor.selectValue("select lpad(max(cast(caco_numero as integer)) + 1, 6, '0') from cambio_costo where pref_pre = '0000'")
                             .toString()
            : tipo == 11 ? dm.Velquor.selectValue("select lpad(max(cast(entr_numero as integer)) + 1, 6, '0') from entradas where pref_pre = '0000'")
                             .toString()
            : tipo == 12 ? dm.Velquor.selectValue("select lpad(max(cast(sali_numero as integer)) + 1, 6, '0') from salidas where pref_pre = '0000'")
                               .toString()
            : tipo == 13 ? dm.Velquor.selectValue("select lpad(max(cast(tran_numero as integer)) + 1, 6, '0') from trasferencias where pref_pre = '0000'")
                               .toString()
            : tipo == 14 ? dm.Velquor.selectValue("select lpad(max(cast(ajus_numero as integer)) + 1, 6, '0') from ajustes where pref_pre = '0000'")
                               .toString()
            : tipo == 15 ? dm.Velquor.selectValue("select lpad(max(cast(ensa_numero as integer)) + 1, 6, '0') from ensambles where pref_pre = '0000'")
                               .toString()
            : tipo == 16 ? dm.Velquor.selectValue("select lpad(max(cast(dese_numero as integer)) + 1, 6, '0') from desensambles where pref_pre = '0000'")
                               .toString()
            : tipo == 17 ? dm.Velquor.selectValue("select lpad(max(cast(rese_numero as integer)) + 1, 6, '0') from reservas where pref_pre = '0000'")
                               .toString()
            : tipo == 18 ? dm.Velquor.selectValue("select lpad(max(cast(orin_numero as integer)) + 1, 6, '0') from ordenes_inventario where pref_pre = '0000'")
                               .toString()
            : tipo == 19 ? dm.Velquor.selectValue("select lpad(max(cast(pror_numero as integer)) + 1, 6, '0') from produccion_orden where pref_pre = '0000'")
                               .toString()
            : tipo == 20 ? dm.Velquor.selectValue("select lpad(max(cast(prde_numero as integer)) + 1, 6, '0') from produccion_entrada_enc where prde_pref = '0000'")
                               .toString()
            : tipo == 28 ? dm.Velquor.selectValue("select lpad(max(cast(prsa_numero as integer)) + 1, 6, '0') from produccion_salida_enc where prsa_pref = '0000'")
                               .toString()
            : tipo == 29 ? dm.Velquor.selectValue("select lpad(max(cast(prdd_numero as integer)) + 1, 6, '0') from produccion_devolucion where prdd_pref = '0000'")
                               .toString()
            : tipo == 27 ? dm.Velquor.selectValue("select lpad(max(cast(plpr_numero as integer)) + 1, 6, '0') from plan_produccion where plpr_pref = '0000'")
                               .toString()
                         : QStringLiteral("000001");
        // The expected value is the highest saved number plus one, cast to integer before max()
        // and padded again: 000030 as the highest gives 000031. A type without documents would
        // give null, so the demo needs at least one under this prefix for each type queried.
        EXPECT_EQ(r.text(0), siguiente) << tipo;
        EXPECT_EQ(r.text(1), QStringLiteral("S")) << tipo;
        EXPECT_EQ(r.value(2).toInt(), 0) << tipo;
    }
    // Every voucher type, project, centre and sub-centre a prefix names exists.
    EXPECT_EQ(dm.Velquor.selectValue("select count(*) from prefijos p where (p.tico_cod is not null and not exists "
                                     "(select 1 from tipo_comprobante t where t.tico_cod = p.tico_cod)) or "
                                     "(p.pref_centro is not null and not exists (select 1 from centros c where "
                                     "c.proy_cod = p.pref_proy and c.cent_cod = p.pref_centro)) or "
                                     "(p.pref_subc is not null and not exists (select 1 from subcentros s where "
                                     "s.proy_cod = p.pref_proy and s.cent_cod = p.pref_centro and "
                                     "s.subc_cod = p.pref_subc))"),
              QVariant(qlonglong(0)));

    // The users of the company, by name, as the prefixes screen lists them.
    dm.prepare_conexion(dm.ConGeneral, loc.generalPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
    dm.ConGeneral.open();
    QStringList usuarios;
    // Ordering by the first column, the user's code, is what lets the result be compared as a
    // list.
    for (const db::Row &r : dm.ConGeneral.select("SELECT C.USUA_COD, USUA_NOMBRE FROM USUARIO U, COMPANIA_USUARIO C "
                                                 "WHERE U.USUA_COD = C.USUA_COD AND C.COMP_COD = ? ORDER BY 1",
                                                 {QStringLiteral("001")}))
        usuarios << r.text(0) + u'=' + r.text(1);
    EXPECT_EQ(usuarios, (QStringList{"ADMIN=Administrador del sistema", "BODEGUERO=Pedro Gómez Londoño",
                                      "JEFECOMPRA=Lucía Restrepo Arango"}));
    EXPECT_EQ(dm.ConGeneral.select("SELECT USUA_COD FROM COMPANIA_USUARIO WHERE COMP_COD = ?", {"002"}).size(), 0);

    // A prefix's users go with it.
    admin.execute("delete from prefijos where tido_cod = 11 and pref_pre = 'ITA'");
    // The count covers the whole type, so zero means that no prefix of type 11 has users left. The
    // row of type 12 that remains shows that the removal did not reach another type.
    EXPECT_EQ(dm.Velquor.selectValue("select count(*) from prefijos_usuario where tido_cod = 11"), QVariant(qlonglong(0)));
    EXPECT_EQ(dm.Velquor.selectValue("select count(*) from prefijos_usuario where tido_cod = 12"), QVariant(qlonglong(1)));
    dm.ConGeneral.close();
}

// Built on ProgramaTest because the test needs the global modules (fdm, fdmInv and the rest) as
// login() leaves them, not a data module prepared by the numbering fixture.
class ProgramaNumeracionTest : public ProgramaTest {};

TEST_F(ProgramaNumeracionTest, TheProgramBodyWiresEverySlot)
{
    login();
    // All six are dereferenced further on, so a missing module has to end the test here.
    ASSERT_TRUE(fdmInv && fdmfact && fdmcar && fdmcja && fdmcxp && fdmimport);
    // A connection of its own, as SYSDBA, creates the table and the documents; it is closed before
    // the program looks for them.
    db::Connection dueno{QStringLiteral("dueno")};
    dueno.params().database = loc.companyPath();
    dueno.params().user = QStringLiteral("SYSDBA");
    dueno.open();
    dueno.executeImmediate("create table IMPORTACION (IMPO_ID integer not null primary key, IMPO_PREF varchar(4), "
                           "IMPO_NUMERO varchar(6))");
    // The table belongs to SYSDBA, so without the grant the program's own user could not read it.
    dueno.executeImmediate("grant all on IMPORTACION to public");
    // An entry of its own, numbered past the demo's entries of the prefix.
    dueno.execute("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA) values (900031, '0000', '01', '000031', '2026-12-01')");
    dueno.execute("insert into IMPORTACION values (32, 'IM', '000032')");
    dueno.close();

    // "32" finds the stored 000032, so leading zeros do not matter to the search. A hit leaves the
    // document's id in the module for that type, here fdmimport.
    EXPECT_TRUE(fdm->existe_numero(133, "IM", "32"));
    EXPECT_EQ(fdmimport->id_importacion, QStringLiteral("32"));

    // Marks left in other modules, to show that the next search clears them before it sets its own
    // id.
    fdmcar->id_anticipo_cliente = fdmcxp->id_anticipo_proveedor = fdmfact->id_factura = QStringLiteral("x");
    dialogs.expectQuestion(ui::Answer::Yes);
    // The number typed, 000031, differs from the one offered, 000001, and is taken: that
    // combination asks whether to consult the document.
    QString numero = QStringLiteral("000031");
    EXPECT_TRUE(fdm->valide_numero(11, "0000", "000001", numero));
    EXPECT_EQ(fdmInv->id_entrada, QStringLiteral("900031"));
    // This id came from the search for type 133 above; it must not survive a search for another
    // type, or two modules would both seem to have a document chosen.
    EXPECT_EQ(fdmimport->id_importacion, QString());
    EXPECT_EQ(fdmcar->id_anticipo_cliente, QString());
    EXPECT_EQ(fdmcxp->id_anticipo_proveedor, QString());
    EXPECT_EQ(fdmfact->id_factura, QString());
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{"Documento 000031 previamente registrado. Consultar?"});
}

}  // namespace
