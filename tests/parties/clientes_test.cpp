// The customer screens (new and modify), driven with keys as a user would: the NIT rules, the name of a
// person, the checks before saving in their order, branches and contacts, the day sets and their
// panel, the district's accounts, the rights by module, and the copy of the customer to the other
// companies of the group.

#include "fixture.h"

#include "parties/cliente.h"
#include "parties/diassemana.h"
#include "parties/fichacliente.h"
#include "parties/pantallas_cli.h"
#include "platform/ui/datagrid.h"
#include "shell/principal.h"
#include "shell/replicador.h"
#include "support/pantallas_abiertas.h"
#include "support/replica_companias.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <iterator>
#include <memory>

namespace {

// Fixture shared by the screen tests. It adds the other companies and the replication settings to
// what TercerosTest prepares, owns the two screens under test, and offers helpers that type and
// choose as a user does. The tests act on a screen and then read the database directly, so an
// assertion on a stored value does not depend on what the screen shows.
class ClientesTest : public TercerosTest {
protected:
    // The companies and secrets for the copies are prepared before the base class starts. A fatal
    // assertion inside the base SetUp only returns from that function, so HasFatalFailure is asked
    // before going on; without it the settings would be written over a half-built fixture.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepare_companias_replica(loc, secretos));
        TercerosTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_cli();
        // Copying to other companies is off by default, so a test that saves a customer touches
        // one company unless it turns the setting on itself. The configured price list is 2, on
        // purpose different from list 1 that a new customer gets, so a test can tell which of the
        // two sources was used.
        setConfigs({{"CARTERA", "CLIENTES", "REPLICAR CAMBIOS DE CLIENTES", "NO"},
                    {"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"},
                    {"FACTURACION", "FACTURAS", "CODIGO DE LA LISTA DE PRECIOS A MOSTRAR EN ARTICULOS", "2"}});
    }
    // Undoes SetUp in reverse: first the screens, then the replica connection, then the base
    // class, and the secrets last. The screens must go while the data the base class prepared
    // still exists. The temporary directory outlives all of this, as it is a member and is removed
    // only when the fixture is destroyed.
    void TearDown() override
    {
        nuevo.reset();
        modificar.reset();
        borre_pantallas_abiertas();
        dm.ConReplica.close();
        TercerosTest::TearDown();
        suelte_secretos_replica();
    }

    // The fixture keeps ownership and the caller gets a plain pointer, which dangles after the
    // next call or after nuevo.reset(). A failed activation is recorded without stopping, so the
    // pointer is still returned and the test goes on.
    Tfnvocliente *abra_nuevo()
    {
        nuevo.reset(ui::ScreenBase::create<Tfnvocliente>());
        EXPECT_TRUE(activate(nuevo.get()));
        return nuevo.get();
    }
    Tfmodcliente *abra_modificar(const QString &nit)
    {
        // The NIT reaches the screen through ter.nit_consulta, not through create, so it is set
        // before the screen is built and activated.
        ter.nit_consulta = nit;
        modificar.reset(ui::ScreenBase::create<Tfmodcliente>());
        EXPECT_TRUE(activate(modificar.get()));
        return modificar.get();
    }
    // Chooses the entry of `codigo` in a list, as a click on it does.
    static void elija(QComboBox *lista, const QString &codigo)
    {
        lista->setFocus();
        const int i = lista->findData(codigo);
        // findData gives -1 for a code that is not in the list. The assertion then leaves this
        // helper only, before the selection is changed; the calling test continues with the list
        // as it was.
        ASSERT_GE(i, 0) << codigo.toStdString();
        lista->setCurrentIndex(i);
    }
    // What a new customer needs to be saved: NIT, name, collector, seller and district.
    void llene(FichaCliente *w, const QString &nit, const QString &nombre)
    {
        // Document type and city are not filled, because a new screen already starts with J and
        // 05001. The NIT is typed first, so whatever the screen says about that NIT comes before
        // the rest. The subzone is left alone, and a test that needs the day sets chooses it
        // afterwards.
        digite(w->EdNit, nit);
        digite(w->EdNombre, nombre);
        elija(w->CbCobrador, QStringLiteral("1"));
        elija(w->CbVendedor, QStringLiteral("1"));
        elija(w->CbZona, QStringLiteral("MED"));
    }
    // The key goes to the child that has the focus, as it would from a keyboard, and to the window
    // itself when no child has it. The screen must therefore react to F2 wherever the cursor is.
    void f2(QWidget *w) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F2); }
    // The tests read this row by position, so a new column belongs at the end. Positions 2 to 4
    // are the three CLIE_RTE values, 5 the price list, 6 the seller, 7 the collector, 8 the
    // district and 9 the subzone; 10 is calls, 11 visits and 12 deliveries. The row is empty when
    // the NIT has no customer.
    db::Row cliente_de(const QString &nit)
    {
        return admin.selectOne(QStringLiteral("select CLIE_COD, CLIE_ESTADO, CLIE_RTEFTE, CLIE_RTEIVA, CLIE_RTEICA, LIPR_COD, "
                                              "VEND_COD, COBR_COD, ZONA_ID, SUBZ_COD, CLIE_LLAMADA, CLIE_VISITA, CLIE_ENTREGA "
                                              "from CLIENTES where TERC_NIT = ?"),
                               {nit});
    }
    int terceros() { return cuenta(QStringLiteral("select count(*) from TERCEROS")); }
    // Registers a company as a target of the copies. The test chooses through servidor whether it
    // can be reached: the fixture's own location works, a path that does not exist makes the
    // connection fail.
    void compania(const char *codigo, const char *nombre, const QString &servidor)
    {
        exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values (?, ?, ?)"),
             {QString::fromLatin1(codigo), QString::fromUtf8(nombre), servidor});
    }
    // Reads one value from the database of company cia, found by its code, while cuenta and value
    // look at the user's own company. Comparing the two shows what was copied and what stayed.
    QVariant valueEn(const QString &cia, const QString &sql, const QVariantList &params = {})
    {
        return loc.value(loc.companyPath(cia), sql, params);
    }

    // Removed from disk when the fixture is destroyed, which comes after TearDown has let go of
    // the secrets.
    QTemporaryDir secretos;
    std::unique_ptr<Tfnvocliente> nuevo;
    std::unique_ptr<Tfmodcliente> modificar;
};

// --- the new screen ---------------------------------------------------------------------------------

TEST_F(ClientesTest, ANewCustomerIsSavedWithItsDefaultsAndTheNextOneStarts)
{
    Tfnvocliente *w = abra_nuevo();
    EXPECT_EQ(w->size(), QSize(508, 563));
    EXPECT_EQ(w->CbTipoId->currentData().toString(), QStringLiteral("J"));
    EXPECT_EQ(w->CbCiudad->currentData().toString(), QStringLiteral("05001"));
    EXPECT_FALSE(w->EdApellido1->isEnabled());
    llene(w, QStringLiteral("900111999"), QStringLiteral("FERRETERIA EL TORNILLO S.A.S."));
    // The expected digit comes from Tfdmter::dv, so this ties the field to that function without
    // spelling out the digit. The stored TERC_DV is compared the same way further down.
    EXPECT_EQ(w->EdDv->text(), QString::number(Tfdmter::dv(QStringLiteral("900111999"))));
    // The district gives its accounts at once; its zone gives the day sets.
    EXPECT_EQ(w->EdCtaTercero->text(), QStringLiteral("130505"));
    EXPECT_EQ(w->EdCtaVenta->text(), QStringLiteral("413505"));
    elija(w->CbSubzona, QStringLiteral("01"));
    // Each set is a mask with Monday in bit 0 and Sunday in bit 6. Here 21 = 1 + 4 + 16 is Monday,
    // Wednesday and Friday, 42 = 2 + 8 + 32 is Tuesday, Thursday and Saturday, and 1 is Monday
    // alone.
    EXPECT_EQ(w->visita(), 21);
    EXPECT_EQ(w->entrega(), 42);
    EXPECT_EQ(w->llamada(), 1);
    f2(w);
    // A refused save tells its reason in an information dialog, so an empty list means no check
    // stopped it; the texts are printed when there are some.
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
    const db::Row t = admin.selectOne(QStringLiteral("select TERC_NOM, TERC_CLIE, TERC_PROV, TERC_ESTADO, TERC_TIPOID, PAIS_ID, "
                                                     "CIUD_COD, TERC_CIU, TERC_USUARIO, TERC_CTACLIENTE, TERC_DV from TERCEROS where TERC_NIT = ?"),
                                      {QStringLiteral("900111999")});
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t.text(0), QStringLiteral("FERRETERIA EL TORNILLO S.A.S."));
    EXPECT_EQ(t.text(1), QStringLiteral("S"));
    EXPECT_EQ(t.text(2), QStringLiteral("N"));
    EXPECT_EQ(t.text(3), QStringLiteral("S"));
    EXPECT_EQ(t.text(4), QStringLiteral("J"));
    EXPECT_EQ(t.text(5), QStringLiteral("169"));
    EXPECT_EQ(t.text(6), QStringLiteral("05001"));
    // The name of the city is stored beside its code, though the user only chose an entry of the
    // list.
    EXPECT_EQ(t.text(7), QStringLiteral("MEDELLIN"));
    EXPECT_EQ(t.text(9), QStringLiteral("130505"));
    EXPECT_EQ(t.text(10), QString::number(Tfdmter::dv(QStringLiteral("900111999"))));
    const db::Row c = cliente_de(QStringLiteral("900111999"));
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c.text(0), QStringLiteral("900111999"));
    EXPECT_EQ(c.text(1), QStringLiteral("A"));
    EXPECT_EQ(dec("0"), Tfdmter::decimal(c.value(2)));
    // List 1, although the settings name list 2: the new screen does not take the configured code,
    // which serves the row that the modify screen creates.
    EXPECT_EQ(c.text(5), QStringLiteral("1")) << w->CbLista->count();   // the list marked as the default
    EXPECT_EQ(c.text(6), QStringLiteral("1"));
    EXPECT_EQ(c.text(7), QStringLiteral("1"));
    EXPECT_EQ(c.text(8), QStringLiteral("MED"));
    EXPECT_EQ(c.text(9), QStringLiteral("01"));
    EXPECT_EQ(c.value(10).toInt(), 1);
    EXPECT_EQ(c.value(11).toInt(), 21);
    EXPECT_EQ(c.value(12).toInt(), 42);
    // A fresh customer is waiting, the cursor on the NIT.
    EXPECT_TRUE(w->EdNit->text().isEmpty());
    EXPECT_TRUE(w->EdNombre->text().isEmpty());
    // After saving, this screen stays open for the next customer, unlike when an existing third
    // party is turned into a customer, where it closes.
    EXPECT_TRUE(w->isVisible());
}

// Each round leaves out everything from check i onwards. In round 0 all seven data are missing and
// only the NIT is reported; in round 6 only the district is missing. If two checks changed places,
// the earlier round of the two would show the wrong message, so the order is fixed as well as the
// texts.
TEST_F(ClientesTest, TheChecksBeforeSavingRunInTheirOrderAndWriteNothing)
{
    struct Caso {
        const char *mensaje;
        std::function<void(Tfnvocliente *)> deshaga;
    };
    // The order of this array is the expected order of the checks, so a new check must be inserted
    // at its place. The document type is emptied with index -1, while for city, collector, seller
    // and district the first entry, index 0, has to count as nothing chosen.
    const Caso casos[] = {
        {"Falta ingresar el NIT o identificación del tercero.", [](Tfnvocliente *w) { w->EdNit->clear(); }},
        {"Falta ingresar el tipo de documento.", [](Tfnvocliente *w) { w->CbTipoId->setCurrentIndex(-1); }},
        {"Falta ingresar el nombre del tercero.", [](Tfnvocliente *w) { w->EdNombre->clear(); }},
        {"Falta ingresar la Ciudad", [](Tfnvocliente *w) { w->CbCiudad->setCurrentIndex(0); }},
        {"Falta ingresar el Cobrador", [](Tfnvocliente *w) { w->CbCobrador->setCurrentIndex(0); }},
        {"Falta ingresar el vendedor", [](Tfnvocliente *w) { w->CbVendedor->setCurrentIndex(0); }},
        {"Falta ingresar la Zona", [](Tfnvocliente *w) { w->CbZona->setCurrentIndex(0); }},
    };
    const int antes = terceros();
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].mensaje);
        // A new screen for each round, so that the fields emptied in the previous one do not carry
        // over.
        Tfnvocliente *w = abra_nuevo();
        llene(w, QStringLiteral("900333444"), QStringLiteral("DROGUERIA LA ESQUINA"));
        // Everything from this check on is missing: its message is the one shown.
        for (std::size_t j = i; j < std::size(casos); ++j)
            casos[j].deshaga(w);
        // Filling in and emptying the fields may already have produced dialogs. They are dropped
        // here so that the list holds only what F2 brings.
        dialogs.clear();
        f2(w);
        EXPECT_EQ(infos(), QStringList{QString::fromUtf8(casos[i].mensaje)});
        // Neither table may gain a row: a third party written before a later check failed would
        // show up here even without its customer row.
        EXPECT_EQ(terceros(), antes);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTES where TERC_NIT = '900333444'")), 0);
    }
}

TEST_F(ClientesTest, TheNitOfACustomerIsToldAndNotSavedAgain)
{
    tercero(QStringLiteral("900555666"), QStringLiteral("CLIENTE ANTIGUO"), QStringLiteral("S"));
    cliente(QStringLiteral("900555666"));
    Tfnvocliente *w = abra_nuevo();
    llene(w, QStringLiteral("900555666"), QStringLiteral("CLIENTE OTRA VEZ"));
    // The warning already comes while the form is being filled, before any attempt to save, and
    // only once.
    EXPECT_EQ(infos(), QStringList{Tfnvocliente::kPreviamenteRegistrado});
    // Without this the warning from typing would still be in the list and the next assertion could
    // not tell that the save warns again.
    dialogs.clear();
    f2(w);
    EXPECT_EQ(infos(), QStringList{Tfnvocliente::kPreviamenteRegistrado});
    // The old name shows that the refused save did not update the existing third party with the
    // data typed over it.
    EXPECT_EQ(value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '900555666'")).toString(),
              QStringLiteral("CLIENTE ANTIGUO"));
}

TEST_F(ClientesTest, ASupplierMarkedAsCustomerBecomesOneInOneStepAndTheScreenCloses)
{
    // The flags say not a customer and yes a supplier, so the NIT exists in TERCEROS while
    // CLIENTES has no row for it. That is the case in which the screen offers the conversion
    // instead of refusing the NIT.
    tercero(QStringLiteral("900777888"), QStringLiteral("PROVEEDOR SOLO"), QStringLiteral("N"), QStringLiteral("S"));
    proveedor(QStringLiteral("900777888"));
    // No: nothing changes and the screen stays.
    Tfnvocliente *w = abra_nuevo();
    // The answer is queued before the NIT is typed, because the question comes up during digite
    // itself.
    dialogs.expectQuestion(ui::Answer::No);
    digite(w->EdNit, QStringLiteral("900777888"));
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).contains(QStringLiteral("NIT ya registrado, marcar como cliente?")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTES where TERC_NIT = '900777888'")), 0);
    // Yes: the flag and the customer row, and the screen is gone.
    nuevo.reset();
    w = abra_nuevo();
    dialogs.expectQuestion(ui::Answer::Yes);
    digite(w->EdNit, QStringLiteral("900777888"));
    // The screen is closed but not destroyed, as nuevo still owns it, so asking it through w is
    // valid.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(value(QStringLiteral("select TERC_CLIE from TERCEROS where TERC_NIT = '900777888'")).toString(), QStringLiteral("S"));
    const db::Row c = cliente_de(QStringLiteral("900777888"));
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c.text(0), QStringLiteral("900777888"));
    EXPECT_EQ(c.text(1), QStringLiteral("A"));
    // The three CLIE_RTE values of the row made by the conversion must be zero.
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(Tfdmter::decimal(c.value(i)), dec("0"));
    EXPECT_EQ(ter.nombre_cliente(QStringLiteral("900777888")), QStringLiteral("PROVEEDOR SOLO"));
}

TEST_F(ClientesTest, APersonsNameIsRebuiltFromItsPartsAtSave)
{
    Tfnvocliente *w = abra_nuevo();
    w->CbTipoId->setFocus();
    // The type is chosen by its letter, which the list answers by moving to the matching entry. C
    // opens the fields for the parts of the name, which are closed under J.
    QTest::keyClick(w->CbTipoId, Qt::Key_C);
    ASSERT_EQ(w->CbTipoId->currentData().toString(), QStringLiteral("C"));
    EXPECT_TRUE(w->EdApellido1->isEnabled());
    // This full name is typed only to be replaced: on saving, the parts win over whatever EdNombre
    // holds.
    llene(w, QStringLiteral("71000111"), QStringLiteral("NOMBRE DIGITADO"));
    digite(w->EdApellido1, QStringLiteral("PEREZ"));
    digite(w->EdNombre1, QStringLiteral("ANA"));
    f2(w);
    // The comparison is exact, with two spaces between surname and name and one at the end.
    // Trimming or collapsing the spaces would change the stored names and break this.
    EXPECT_EQ(value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '71000111'")).toString(),
              QStringLiteral("PEREZ  ANA "));
    // Back to a company: the parts are emptied and closed.
    w->CbTipoId->setFocus();
    // The save has left a fresh customer on the screen, so the type is chosen again before the
    // parts can be typed.
    elija(w->CbTipoId, QStringLiteral("C"));
    digite(w->EdApellido1, QStringLiteral("X"));
    elija(w->CbTipoId, QStringLiteral("J"));
    EXPECT_FALSE(w->EdApellido1->isEnabled());
    EXPECT_TRUE(w->EdApellido1->text().isEmpty());
}

TEST_F(ClientesTest, ABranchWithOnlyItsCodeTakesTheCustomersDataAndOneWithoutCodeIsDropped)
{
    Tfnvocliente *w = abra_nuevo();
    llene(w, QStringLiteral("900121212"), QStringLiteral("TIENDA CON SUCURSALES"));
    // Address and telephones are not part of llene; they are given here so that the branch has
    // something to inherit.
    digite(w->EdDireccion, QStringLiteral("Calle 1 # 2-3"));
    digite(w->EdTelefonos, QStringLiteral("604 111 2222"));
    w->Pestanas->setCurrentWidget(w->TsSucursales);
    w->GrSucursales->setFocus();
    // Only the code is typed. The name, address, city, telephones, seller, collector, district and
    // active mark expected below must all be filled in by the screen.
    teclas(QStringLiteral("S1"));
    tecla(Qt::Key_Return);
    // A second row with a name and no code.
    tecla(Qt::Key_Down);
    // Return on the empty code moves on to the name, so this row has content but no code. The code
    // decides whether a branch is kept, not whether the row is blank.
    tecla(Qt::Key_Return);
    teclas(QStringLiteral("SIN CODIGO"));
    tecla(Qt::Key_Return);
    f2(w);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
    const QList<db::Row> filas = admin.select(QStringLiteral("select CLCU_COD, CLSU_NOMBRE, CLSU_DIR, CLSU_CIUDAD, CLSU_TEL, VEND_COD, "
                                                             "COBR_COD, ZONA_ID, CLSU_ACTIVO from CLIENTE_SUCURSALES where TERC_NIT = ?"),
                                              {QStringLiteral("900121212")});
    // One row and no message: the branch without code is dropped silently and does not block the
    // save.
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].text(0), QStringLiteral("S1"));
    EXPECT_EQ(filas[0].text(1), QStringLiteral("TIENDA CON SUCURSALES"));
    EXPECT_EQ(filas[0].text(2), QStringLiteral("Calle 1 # 2-3"));
    EXPECT_EQ(filas[0].text(3), QStringLiteral("MEDELLIN"));
    EXPECT_EQ(filas[0].text(4), QStringLiteral("604 111 2222"));
    EXPECT_EQ(filas[0].text(5), QStringLiteral("1"));
    EXPECT_EQ(filas[0].text(6), QStringLiteral("1"));
    EXPECT_EQ(filas[0].text(7), QStringLiteral("MED"));
    EXPECT_EQ(filas[0].text(8), QStringLiteral("S"));
}

TEST_F(ClientesTest, ABranchSellerOfAnotherAgencyIsRefused)
{
    exec(QStringLiteral("insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE) values (3, 'AGENCIA TRES')"));
    exec(QStringLiteral("insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE) values (5, 'AGENCIA CINCO')"));
    exec(QStringLiteral("insert into VENDEDORES (VEND_COD, VEND_NOMBRE, VEND_ESTADO, SUCU_ID) values (9, 'VENDEDOR CINCO', 'A', 5)"));
    exec(QStringLiteral("insert into VENDEDORES (VEND_COD, VEND_NOMBRE, VEND_ESTADO, SUCU_ID) values (8, 'VENDEDOR TRES', 'A', 3)"));
    // The agency is set before the screen opens, since the list of sellers offered depends on it.
    // Seller 9 belongs to agency 5 and seller 8 to agency 3, the user's own.
    dm.agencia_usuario = 3;
    Tfnvocliente *w = abra_nuevo();
    digite(w->EdNit, QStringLiteral("900222333"));
    digite(w->EdNombre, QStringLiteral("CLIENTE DE AGENCIA"));
    // Only the sellers of the user's agency (and of every agency) are offered.
    EXPECT_LT(w->CbVendedor->findData(QStringLiteral("9")), 0);
    EXPECT_GE(w->CbVendedor->findData(QStringLiteral("8")), 0);
    w->Pestanas->setCurrentWidget(w->TsSucursales);
    w->GrSucursales->setFocus();
    teclas(QStringLiteral("S1"));
    tecla(Qt::Key_Return);
    // The column is looked up by its field, so the test does not depend on the order of the
    // columns in the grid.
    const int columna = w->GrSucursales->columnOf(QStringLiteral("VEND_COD"));
    ASSERT_GE(columna, 0);
    struct Caso {
        const char *codigo;
        QStringList mensajes;
        QString queda;
    };
    // The list hides seller 9, but in the grid a code can be typed freely, so the cell needs its
    // own check. The refused code comes first: the message appears and the field ends empty, and
    // then 8 is accepted in the same cell, which shows that a refusal leaves it usable.
    const Caso casos[] = {{"9", {cliente::kVendedorInvalido}, QString()}, {"8", {}, QStringLiteral("8")}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogs.clear();
        // Return may move the cursor, so each round goes back to the seller of the first branch.
        w->GrSucursales->setCurrentIndex(w->GrSucursales->model()->index(0, columna));
        teclas(QString::fromLatin1(c.codigo));
        tecla(Qt::Key_Return);
        EXPECT_EQ(infos(), c.mensajes);
        EXPECT_EQ(w->TSucursales->text(QStringLiteral("VEND_COD")), c.queda);
    }
}

TEST_F(ClientesTest, TheWeekdayPanelShowsAndWritesTheSets)
{
    // Subzone 07 has all seven days in each set, 127 = 64 + 32 + 16 + 8 + 4 + 2 + 1. Subzone 08
    // leaves visits and deliveries null and has 5 = 1 + 4, Monday and Wednesday, for calls.
    exec(QStringLiteral("insert into SUBZONA (ZONA_ID, SUBZ_COD, SUBZ_NOM, SUBZ_VISITA, SUBZ_ENTREGA, SUBZ_LLAMADA) "
                        "values ('MED', '07', 'TODOS LOS DIAS', 127, 127, 127)"));
    exec(QStringLiteral("insert into SUBZONA (ZONA_ID, SUBZ_COD, SUBZ_NOM, SUBZ_VISITA, SUBZ_ENTREGA, SUBZ_LLAMADA) "
                        "values ('MED', '08', 'SOLO LLAMADAS', null, null, 5)"));
    Tfnvocliente *w = abra_nuevo();
    llene(w, QStringLiteral("900131313"), QStringLiteral("CLIENTE DE LOS DIAS"));
    // A zone with empty visits and deliveries changes only the calls.
    elija(w->CbSubzona, QStringLiteral("01"));
    elija(w->CbSubzona, QStringLiteral("08"));
    // Subzone 01 had set calls 1, visits 21 and deliveries 42. Choosing 08 replaces the 1 with 5
    // and keeps the other two, so a null means "leave as it is" and not "no days".
    EXPECT_EQ(w->llamada(), 5);
    EXPECT_EQ(w->visita(), 21);
    EXPECT_EQ(w->entrega(), 42);
    elija(w->CbSubzona, QStringLiteral("07"));
    w->BtProgramacion->click();
    ASSERT_TRUE(w->dias_visibles());
    for (int d = 0; d < diassemana::kDias; ++d)
        EXPECT_TRUE(w->PnProgramacion->Llamada->dia(d)->isChecked());
    // Sunday cleared with the keyboard; Esc would leave the sets as they were, F2 writes them.
    QCheckBox *domingo = w->PnProgramacion->Llamada->dia(6);
    domingo->setFocus();
    QTest::keyClick(domingo, Qt::Key_Space);
    // The key goes to the check box inside the panel, so the panel takes it: the sets pass to the
    // screen and the panel closes. The customer is not saved until F2 is pressed on the screen
    // itself.
    QTest::keyClick(domingo, Qt::Key_F2);
    EXPECT_FALSE(w->dias_visibles());
    // Sunday is bit 6, worth 64, so 127 - 64 = 63.
    EXPECT_EQ(w->llamada(), 63);
    // Esc closes the panel only.
    w->BtProgramacion->click();
    QTest::keyClick(w->PnProgramacion->Visita->dia(0), Qt::Key_Escape);
    EXPECT_FALSE(w->dias_visibles());
    EXPECT_TRUE(w->isVisible());
    f2(w);
    const db::Row c = cliente_de(QStringLiteral("900131313"));
    ASSERT_FALSE(c.isEmpty());
    // Only the calls were changed in the panel; visits and deliveries keep the 127 of subzone 07.
    EXPECT_EQ(c.value(10).toInt(), 63);
    EXPECT_EQ(c.value(11).toInt(), 127);
    EXPECT_EQ(c.value(12).toInt(), 127);
}

TEST_F(ClientesTest, ContactsAreNumberedOneAfterAnother)
{
    Tfnvocliente *w = abra_nuevo();
    llene(w, QStringLiteral("900141414"), QStringLiteral("CLIENTE CON CONTACTOS"));
    w->Pestanas->setCurrentWidget(w->TsContactos);
    w->GrContactos->setFocus();
    teclas(QStringLiteral("1001"));
    tecla(Qt::Key_Return);
    teclas(QStringLiteral("ANA PEREZ"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Down);
    // The second contact gets an identification and no name, to show that it is kept and numbered
    // all the same.
    teclas(QStringLiteral("1002"));
    tecla(Qt::Key_Return);
    f2(w);
    // The item numbers are not typed; saving gives 1 and 2 in the order of the rows. The columns
    // of a row come joined with a bar, and coalesce turns a missing name into an empty text, hence
    // the bar at the end of the second one.
    EXPECT_EQ(loc.rows(loc.companyPath(), QStringLiteral("select TECC_ITEM, TECC_IDENTIFICA, coalesce(TECC_NOMBRE, '') from "
                                                         "TERCEROS_CONTACTOS where TERC_NIT = ? order by TECC_ITEM"),
                       {QStringLiteral("900141414")}),
              (QStringList{QStringLiteral("1|1001|ANA PEREZ"), QStringLiteral("2|1002|")}));
}

// --- the modify screen ------------------------------------------------------------------------------

TEST_F(ClientesTest, TheModifyScreenOfAnUnknownNitSaysSoAndCloses)
{
    Tfmodcliente *w = abra_modificar(QStringLiteral("123123123"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el cliente solicitado.")});
    EXPECT_FALSE(w->isVisible());
}

// Here TERCEROS has the NIT and CLIENTES does not. The screen opens as for any customer, already
// marked active, and saving creates the missing row.
TEST_F(ClientesTest, AThirdPartyWithoutCustomerRowGetsOneWithTheConfiguredList)
{
    tercero(QStringLiteral("900151515"), QStringLiteral("TERCERO SIN CLIENTE"));
    exec(QStringLiteral("update TERCEROS set CIUD_COD = '05001', TERC_CIU = 'MEDELLIN' where TERC_NIT = '900151515'"));
    Tfmodcliente *w = abra_modificar(QStringLiteral("900151515"));
    EXPECT_EQ(w->size(), QSize(508, 600));
    EXPECT_EQ(w->EdNit->text(), QStringLiteral("900151515"));
    EXPECT_TRUE(w->EdNit->isReadOnly());
    EXPECT_TRUE(w->RbActivo->isChecked());
    elija(w->CbCobrador, QStringLiteral("1"));
    // Choosing a district may ask whether to take its accounts. The answer is settled beforehand,
    // as this test is not about that question.
    dialogs.setDefaultAnswer(ui::Answer::No);
    elija(w->CbZona, QStringLiteral("NAL"));
    f2(w);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
    const db::Row c = cliente_de(QStringLiteral("900151515"));
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c.text(0), QStringLiteral("900151515"));
    // List 2 is the one in the settings, where the new screen would have given list 1.
    EXPECT_EQ(c.text(5), QStringLiteral("2"));
    // Still in edit, the audit line read again.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: ")));
    // Something must follow the prefix, but the test does not say what, since the text of the
    // audit line can change from one run to the next.
    EXPECT_GT(w->LbAuditoria->text().size(), QStringLiteral("Registro: ").size());
}

TEST_F(ClientesTest, TheModifyScreenAsksBeforeChangingAccountsAndDays)
{
    tercero(QStringLiteral("900161616"), QStringLiteral("CLIENTE A MOVER"), QStringLiteral("S"));
    cliente(QStringLiteral("900161616"));
    // The account differs from the district's 130505, and the visits, 3 for Monday and Tuesday,
    // differ from the 21 of subzone 01. A change made without asking, or in spite of a No, would
    // therefore be visible.
    exec(QStringLiteral("update TERCEROS set CIUD_COD = '05001', TERC_CIU = 'MEDELLIN', TERC_CTACLIENTE = '13059999' "
                        "where TERC_NIT = '900161616'"));
    exec(QStringLiteral("update CLIENTES set ZONA_ID = 'MED', SUBZ_COD = '01', CLIE_VISITA = 3 where TERC_NIT = '900161616'"));
    Tfmodcliente *w = abra_modificar(QStringLiteral("900161616"));
    EXPECT_EQ(w->CbSubzona->currentData().toString(), QStringLiteral("01"));
    // The same zone again asks nothing.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    elija(w->CbSubzona, QStringLiteral("02"));
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 1);
    dialogs.clear();
    elija(w->CbSubzona, QStringLiteral("02"));
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 0);
    // The answer No kept the customer's own days although the subzone did change.
    EXPECT_EQ(w->visita(), 3);
    // Another district: the zone is cleared, the accounts stay on No.
    dialogs.expectQuestion(ui::Answer::No);
    elija(w->CbZona, QStringLiteral("SUR"));
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Desea cambiar las ctas. contables del cliente por las de la nueva zona?")});
    // A subzone belongs to its district, so the old one cannot stay, whatever is answered about
    // the accounts.
    EXPECT_TRUE(w->CbSubzona->currentData().toString().isEmpty());
    EXPECT_EQ(w->EdCtaTercero->text(), QStringLiteral("13059999"));
    // Yes takes the district's accounts.
    dialogs.expectQuestion(ui::Answer::Yes);
    elija(w->CbZona, QStringLiteral("MED"));
    EXPECT_EQ(w->EdCtaTercero->text(), QStringLiteral("130505"));
}

TEST_F(ClientesTest, TabsFollowTheUsersRightsInReceivables)
{
    tercero(QStringLiteral("900171717"), QStringLiteral("CLIENTE DE DERECHOS"), QStringLiteral("S"));
    cliente(QStringLiteral("900171717"));
    // With the control of assets switched on, the assets tab depends only on the rights: it is
    // closed below for this user and open from another module.
    setConfig("CARTERA", "CLIENTES", "CONTROLAR ACTIVOS EN PODER DEL CLIENTE", QStringLiteral("SI"));
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    dm.modulo_actual = QStringLiteral("CARTERA");
    // Rights the user may already have are removed first, so that options 0, 3 and 4 are the only
    // ones granted in CARTERA.
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
    for (int opcion : {0, 3, 4})
        exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'CARTERA', ?, 'S')"),
             {opcion});
    Tfmodcliente *w = abra_modificar(QStringLiteral("900171717"));
    EXPECT_TRUE(w->Pestanas->isTabEnabled(w->Pestanas->indexOf(w->TsCartera)));
    EXPECT_TRUE(w->Pestanas->isTabEnabled(w->Pestanas->indexOf(w->TsSucursales)));
    EXPECT_FALSE(w->Pestanas->isTabEnabled(w->Pestanas->indexOf(w->TsContable)));
    EXPECT_FALSE(w->Pestanas->isTabEnabled(w->Pestanas->indexOf(w->TsActivos)));
    EXPECT_TRUE(w->BtGrabar->isEnabled());
    // Another module: every tab.
    modificar.reset();
    // The module is changed between two openings, with the first screen already destroyed, so each
    // screen is judged under one module. The user and the rights stay the same: only the module
    // opens the tabs now.
    dm.modulo_actual = QStringLiteral("INVENTARIO");
    w = abra_modificar(QStringLiteral("900171717"));
    EXPECT_TRUE(w->Pestanas->isTabEnabled(w->Pestanas->indexOf(w->TsContable)));
    EXPECT_TRUE(w->Pestanas->isTabEnabled(w->Pestanas->indexOf(w->TsActivos)));
}

TEST_F(ClientesTest, TheMailButtonsStartFromNoTemplate)
{
    Tfnvocliente *w = abra_nuevo();
    digite(w->EdNit, QStringLiteral("900181818"));
    elija(w->CbVendedor, QStringLiteral("3"));
    if (fprincipal)
        fprincipal->vendedor_correo = QStringLiteral("7");
    for (QPushButton *b : {w->BtCorreo, w->BtCorreoCartera}) {
        // A value other than 0 is planted before each click, so the 0 expected afterwards can only
        // come from the button.
        dm.id_mensaje_correo = 55;
        b->click();
        EXPECT_EQ(dm.id_mensaje_correo, 0);
        EXPECT_EQ(dm.nit_correo, QStringLiteral("900181818"));
        // Both buttons pass the same NIT; only the receivables one turns the filter on, and the
        // other must turn it off.
        EXPECT_EQ(dm.filtro_correos_tercero, b == w->BtCorreoCartera);
    }
}

// --- the copy to the other companies ------------------------------------------------------------

TEST_F(ClientesTest, TheCopyReachesTheCompaniesItCanAndQueuesTheOthers)
{
    // Overrides the NO from SetUp, before the screen is opened.
    setConfig("CARTERA", "CLIENTES", "REPLICAR CAMBIOS DE CLIENTES", QStringLiteral("SI"));
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    // The path does not exist, so this company always fails to connect and stands for one that is
    // down at the moment of saving.
    compania("009", "SUCURSAL PERDIDA", loc.location() + QStringLiteral("/no-existe"));
    // A customer without credit limit, seller, anniversary or e-mail; two of its additional checks.
    tercero(QStringLiteral("900191919"), QStringLiteral("CLIENTE COPIADO"), QStringLiteral("S"));
    exec(QStringLiteral("update TERCEROS set CIUD_COD = '05001', TERC_CIU = 'MEDELLIN' where TERC_NIT = '900191919'"));
    exec(QStringLiteral("insert into CLIENTES (TERC_NIT, CLIE_COD, CLIE_ESTADO, COBR_COD, ZONA_ID, CLIE_CHECK2, CLIE_CHECK3) "
                        "values ('900191919', 'C-1919', 'A', 1, 'MED', 'S', 'N')"));
    Tfmodcliente *w = abra_modificar(QStringLiteral("900191919"));
    // A branch added here stays in this company.
    w->Pestanas->setCurrentWidget(w->TsSucursales);
    w->GrSucursales->setFocus();
    teclas(QStringLiteral("B1"));
    tecla(Qt::Key_Return);
    f2(w);
    // One message, naming the company that could not be reached. The other one is copied without a
    // word, and the failure of 009 does not stop it.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con SUCURSAL PERDIDA")});
    const QString cia = QStringLiteral("002");
    EXPECT_EQ(valueEn(cia, QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '900191919'")).toString(),
              QStringLiteral("CLIENTE COPIADO"));
    EXPECT_EQ(valueEn(cia, QStringLiteral("select TERC_EMAIL from TERCEROS where TERC_NIT = '900191919'")).toString(), QString());
    // The text of a null is also empty, so the previous line alone would not tell them apart: a
    // missing e-mail must arrive as an empty text, while the missing anniversary stays null.
    EXPECT_FALSE(valueEn(cia, QStringLiteral("select TERC_EMAIL from TERCEROS where TERC_NIT = '900191919'")).isNull());
    EXPECT_TRUE(valueEn(cia, QStringLiteral("select TERC_ANIV from TERCEROS where TERC_NIT = '900191919'")).isNull());
    EXPECT_EQ(valueEn(cia, QStringLiteral("select CLIE_CUPO from CLIENTES where TERC_NIT = '900191919'")).toString().toDouble(), 0.0);
    // A null would also read as 0.0, so this line makes sure that a zero was really written for
    // the missing limit.
    EXPECT_FALSE(valueEn(cia, QStringLiteral("select CLIE_CUPO from CLIENTES where TERC_NIT = '900191919'")).isNull());
    // The missing seller is copied as null and not replaced by a default. The modify screen has
    // also saved this customer without one, which the new screen refuses.
    EXPECT_TRUE(valueEn(cia, QStringLiteral("select VEND_COD from CLIENTES where TERC_NIT = '900191919'")).isNull());
    EXPECT_TRUE(valueEn(cia, QStringLiteral("select CLIE_ANIV from CLIENTES where TERC_NIT = '900191919'")).isNull());
    // Joining with a null gives null, so "SN" proves that both checks arrived, each with its own
    // value.
    EXPECT_EQ(valueEn(cia, QStringLiteral("select CLIE_CHECK2 || CLIE_CHECK3 from CLIENTES where TERC_NIT = '900191919'")).toString(),
              QStringLiteral("SN"));
    EXPECT_EQ(valueEn(cia, QStringLiteral("select CLIE_COD from CLIENTES where TERC_NIT = '900191919'")).toString(),
              QStringLiteral("C-1919"));
    EXPECT_EQ(valueEn(cia, QStringLiteral("select count(*) from CLIENTE_SUCURSALES where TERC_NIT = '900191919'")).toInt(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTE_SUCURSALES where TERC_NIT = '900191919'")), 1);
    // The unreachable company keeps its row; the reached one's is gone.
    EXPECT_EQ(loc.rows(loc.companyPath(), QStringLiteral("select RPAE_CIA || RPAE_TIPO || ARTI_COD from REPLICA_ARTICULO_ESTADO")),
              QStringList{QStringLiteral("009T900191919")});
    // Saved again with another name: the copy is updated, not doubled.
    dialogs.clear();
    digite(w->EdNombre, QStringLiteral("CLIENTE COPIADO DOS"));
    f2(w);
    // The second save finds the third party and the customer already in the target, so both must
    // be updated in place; the counts stay at 1 while the name changes.
    EXPECT_EQ(valueEn(cia, QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '900191919'")).toInt(), 1);
    EXPECT_EQ(valueEn(cia, QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '900191919'")).toString(),
              QStringLiteral("CLIENTE COPIADO DOS"));
    EXPECT_EQ(valueEn(cia, QStringLiteral("select count(*) from CLIENTES where TERC_NIT = '900191919'")).toInt(), 1);
}

TEST_F(ClientesTest, TheCopyBindsEveryValue)
{
    // A name with quotes and a statement's characters reaches the target as typed.
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    // The quote would end a text literal and the rest would run as a statement if the value were
    // pasted into the SQL.
    const QString nombre = QStringLiteral("O'HARA'); delete from TERCEROS; --");
    tercero(QStringLiteral("900202020"), nombre, QStringLiteral("S"));
    exec(QStringLiteral("insert into CLIENTES (TERC_NIT, CLIE_COD, CLIE_ESTADO) values ('900202020', '900202020', 'A')"));
    const int antes = valueEn(QStringLiteral("002"), QStringLiteral("select count(*) from TERCEROS")).toInt();
    // The replicator is called directly, without a screen, so the setting that switches the copies
    // off for the screens plays no part here.
    TReplicador rep(dm.Velquor, dm.ConReplica);
    rep.ubicacion = loc.location();
    const TReplicador::Resultado r = rep.replique_maestro(u'T', QStringLiteral("900202020"),
                                                          cliente::copia_cliente(dm.Velquor, QStringLiteral("900202020")));
    EXPECT_TRUE(r.mensajes.isEmpty()) << r.textos().join(u'|').toStdString();
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '900202020'")).toString(),
              nombre);
    // Exactly one more than before: the customer was added and the delete inside the name did not
    // run.
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select count(*) from TERCEROS")).toInt(), antes + 1);
    // The retry screen finds the customer copy by its letter.
    EXPECT_TRUE(static_cast<bool>(replica::copia_de(u'T')));
}

TEST(DiasSemana, MasksAndDays)
{
    // vuelta is the mask obtained by turning dias back into a number. It equals mascara unless the
    // mask has bits beyond the seven days.
    struct Caso {
        int mascara;
        std::array<bool, 7> dias;
        int vuelta;
    };
    // 96 = 32 + 64 is the weekend, which fixes Saturday and Sunday as the two highest bits. In 128
    // + 63 = 191 the bit worth 128 matches no day: it is ignored, Sunday stays off and the way
    // back gives 63. The empty braces stand for seven times false.
    const Caso casos[] = {{0, {}, 0},
                          {127, {true, true, true, true, true, true, true}, 127},
                          {21, {true, false, true, false, true, false, false}, 21},
                          {96, {false, false, false, false, false, true, true}, 96},
                          {128 + 63, {true, true, true, true, true, true, false}, 63}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mascara);
        EXPECT_EQ(diassemana::dias(c.mascara), c.dias);
        EXPECT_EQ(diassemana::mascara(c.dias), c.vuelta);
    }
    EXPECT_EQ(diassemana::nombre_dia(0), QStringLiteral("Lunes"));
    EXPECT_EQ(diassemana::nombre_dia(6), QStringLiteral("Domingo"));
}

}  // namespace

namespace {

// Works on the demo data and inserts nothing. Districts and channels are counted exactly, so
// adding a fourth to the demo customers breaks this test, while the other figures are minimums
// that leave room for more data.
TEST_F(ClientesTest, TheDemoCustomersAreSpreadOverTheCatalogues)
{
    EXPECT_GE(cuenta(QStringLiteral("select count(*) from CLIENTES c join TERCEROS t on t.TERC_NIT = c.TERC_NIT "
                                    "where t.TERC_CLIE = 'S' and c.ZONA_ID is not null")),
              50);
    EXPECT_EQ(cuenta(QStringLiteral("select count(distinct ZONA_ID) from CLIENTES where ZONA_ID is not null")), 3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(distinct CLIE_CANAL) from CLIENTES where CLIE_CANAL is not null")), 3);
    EXPECT_GE(cuenta(QStringLiteral("select count(distinct GRCA_COD) from CLIENTES where GRCA_COD is not null")), 2);
    EXPECT_GE(cuenta(QStringLiteral("select count(distinct VEND_COD) from CLIENTES where ZONA_ID is not null")), 3);
    EXPECT_GT(cuenta(QStringLiteral("select count(*) from CLIENTE_SUCURSALES")), 0);
    EXPECT_GT(cuenta(QStringLiteral("select count(*) from TERCEROS_CONTACTOS")), 0);
    // A demo customer opens in the modify screen with its zone and days.
    Tfmodcliente *w = abra_modificar(QStringLiteral("901500100"));
    EXPECT_EQ(w->CbZona->currentData().toString(), QStringLiteral("MED"));
    EXPECT_EQ(w->CbSubzona->currentData().toString(), QStringLiteral("01"));
    EXPECT_EQ(w->visita(), 21);
    EXPECT_GT(w->TSucursales->recordCount(), 0);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join(u'|').toStdString();
}

}  // namespace
