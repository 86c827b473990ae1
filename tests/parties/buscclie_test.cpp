// The customer search driven with keys: the words sent to the procedure, the order of the rows, the
// picker that offers only active customers, the user's branch, the hub keys, the delete refused by
// the rule of third parties, and the rights of new and delete.

#include "fixture_clientes.h"

#include "parties/buscclie.h"
#include "parties/movcliente.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/menuprincipal.h"
#include "support/sustitutas.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace busqueda_clientes {

class BuscclieTest : public pruebas_clientes::ClientesTest {
protected:
    void SetUp() override
    {
        ClientesTest::SetUp();
        if (HasFatalFailure())
            return;
        // Customers whose names share words, in every state and branch.
        const struct {
            const char *nit, *nombre, *estado;
            int sucursal;   // 0: none
            const char *codigo;
        } clientes[] = {
            {"600000001", "FERRETERIA EL TORNILLO FELIZ", "A", 0, "C-001"},
            {"600000002", "Ferretería La Tuerca", "A", 1, "C-002"},
            {"600000003", "TORNILLOS Y TUERCAS DEL SUR", "N", 2, "C-003"},
            {"600000004", "FERRETERIA CERRADA", "I", 0, "C-004"},
            {"600000005", "DISTRIBUIDORA 100% TORNILLO", "A", 2, "C-005"},
        };
        for (const auto &c : clientes)
            cliente_de(QString::fromLatin1(c.nit), QString::fromUtf8(c.nombre), QString::fromLatin1(c.estado),
                       c.sucursal ? QVariant(c.sucursal) : QVariant(), QString::fromLatin1(c.codigo));
    }

    Tfbuscclie *abra_busqueda(bool consulta, const QString &texto = {})
    {
        dm.modo_consulta = consulta;
        ter.nombre_seleccionado = texto;
        auto *w = ui::ScreenBase::create<Tfbuscclie>();
        activate(w);
        return w;
    }
    static QStringList columna(Tfbuscclie *w, const char *campo)
    {
        QStringList valores;
        QAbstractItemModel *m = w->GrClientes->model();
        const int c = w->CClientes->columnOfField(QString::fromLatin1(campo));
        for (int r = 0; r < m->rowCount(); ++r)
            valores << m->index(r, c).data(db::ClientDataSet::RawValueRole).toString();
        return valores;
    }
    static bool ubique(Tfbuscclie *w, const QString &nit)
    {
        const int r = int(columna(w, "NIT").indexOf(nit));
        if (r < 0)
            return false;
        w->GrClientes->setFocus();
        w->GrClientes->setCurrentIndex(w->GrClientes->model()->index(r, 2));
        return true;
    }
    static void busque(Tfbuscclie *w, const QString &texto)
    {
        w->EdBuscar->setFocus();
        w->EdBuscar->selectAll();
        QTest::keyClicks(w->EdBuscar, texto);
        QTest::keyClick(w->EdBuscar, Qt::Key_Return);
    }
    static bool ordenada(const QStringList &l)
    {
        for (int i = 1; i < l.size(); ++i)
            if (l[i - 1] > l[i])
                return false;
        return true;
    }
};

TEST_F(BuscclieTest, TheWordsOfTheTextAreTheProceduresWords)
{
    const struct {
        const char *texto;
        QStringList palabras;
    } casos[] = {
        {"", {"", "", "", "", ""}},
        {"tornillo feliz", {"%tornillo%", "%feliz%", "", "", ""}},
        {"a b c d e f", {"%a%", "%b%", "%c%", "%d%", "%e%"}},   // the sixth is dropped
        {"tornillo ", {"%tornillo%", "%%", "", "", ""}},          // a trailing blank: two percent signs
        {"a  b", {"%a%", "%%", "%b%", "", ""}},
        {"100%", {"%100\\%%", "", "", "", ""}},                     // a typed "%" is a character to find
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(Tfbuscclie::palabras(QString::fromLatin1(c.texto)), c.palabras);
    }
    const Tfbuscclie::Consulta q = Tfbuscclie::compone(true, 3, QStringLiteral("uno dos"), true, 2, false);
    EXPECT_EQ(q.valor(QStringLiteral("INACTIVOS")).toString(), QStringLiteral("S"));
    EXPECT_EQ(q.valor(QStringLiteral("SUCURSAL")).toInt(), 3);
    EXPECT_EQ(q.valor(QStringLiteral("TODAS")).toString(), QStringLiteral("N"));
    EXPECT_EQ(q.valor(QStringLiteral("COLUMNA")).toInt(), 2);
    EXPECT_TRUE(q.sql.endsWith(QStringLiteral(" where ESTADO = 'A'")));
    // The words never enter the statement.
    EXPECT_FALSE(q.sql.contains(QStringLiteral("uno")));
    EXPECT_FALSE(Tfbuscclie::compone(false, 0, QString(), false, 1, true).sql.contains(QStringLiteral("where")));
}

TEST_F(BuscclieTest, TwoWordsOnTheNameAreSentAsTwoPatternsAndTheRowsComeByName)
{
    auto *w = abra_busqueda(true);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Búsqueda de Clientes"));
    ASSERT_EQ(w->RgBuscar->checkedId(), 1);   // "No&mbre" chosen
    busque(w, QStringLiteral("ferreteria tuerca"));
    const Tfbuscclie::Consulta &q = w->ultima();
    EXPECT_EQ(q.valor(QStringLiteral("P1")).toString(), QStringLiteral("%ferreteria%"));
    EXPECT_EQ(q.valor(QStringLiteral("P2")).toString(), QStringLiteral("%tuerca%"));
    for (const char *p : {"P3", "P4", "P5"})
        EXPECT_EQ(q.valor(QString::fromLatin1(p)).toString(), QString()) << p;
    EXPECT_EQ(q.valor(QStringLiteral("COLUMNA")).toInt(), 1);
    EXPECT_EQ(q.valor(QStringLiteral("TODAS")).toString(), QStringLiteral("S"));
    // Any of the words, without regard to accents or case, by name; the inactive one left out. (The
    // demo's customers that have a word are listed too: the test's own are these, in this order.)
    const QStringList nits = columna(w, "NIT"), con_palabra = columna(w, "NOMBRE");
    QStringList propios;
    for (int i = 0; i < nits.size(); ++i)
        if (nits.at(i).startsWith(QStringLiteral("60000000")))
            propios << con_palabra.value(i);
    EXPECT_EQ(propios, (QStringList{QStringLiteral("FERRETERIA EL TORNILLO FELIZ"), QStringLiteral("Ferretería La Tuerca"),
                                    QStringLiteral("TORNILLOS Y TUERCAS DEL SUR")}));
    EXPECT_TRUE(ordenada(con_palabra)) << con_palabra.join(u'|').toStdString();
    // Every word: only the one with both.
    QTest::mouseClick(w->CbTodas, Qt::LeftButton);
    busque(w, QStringLiteral("ferreteria tuerca"));
    EXPECT_EQ(columna(w, "NIT"), QStringList{QStringLiteral("600000002")});
    // Six words: the sixth is not sent (it would have found nothing with every word).
    busque(w, QStringLiteral("la tuerca la tuerca ferreteria inexistente"));
    EXPECT_EQ(w->ultima().valor(QStringLiteral("P5")).toString(), QStringLiteral("%ferreteria%"));
    EXPECT_EQ(columna(w, "NIT"), QStringList{QStringLiteral("600000002")});
    // A "%" typed is found as itself.
    QTest::mouseClick(w->CbTodas, Qt::LeftButton);
    busque(w, QStringLiteral("100%"));
    EXPECT_EQ(columna(w, "NIT"), QStringList{QStringLiteral("600000005")});
    // An empty text lists every customer but the inactive ones, by name.
    busque(w, QString());
    const QStringList nombres = columna(w, "NOMBRE");
    EXPECT_TRUE(ordenada(nombres)) << nombres.join(u'|').toStdString();
    EXPECT_FALSE(columna(w, "NIT").contains(QStringLiteral("600000004")));
    // By NIT, by contact and by code: ordered by that column.
    w->RgBuscar->button(0)->setChecked(true);
    busque(w, QStringLiteral("60000000"));
    EXPECT_EQ(columna(w, "NIT"), (QStringList{QStringLiteral("600000001"), QStringLiteral("600000002"),
                                              QStringLiteral("600000003"), QStringLiteral("600000005")}));
    w->RgBuscar->button(3)->setChecked(true);
    busque(w, QStringLiteral("c-00"));
    EXPECT_EQ(columna(w, "CODIGO"), (QStringList{QStringLiteral("C-001"), QStringLiteral("C-002"), QStringLiteral("C-003"),
                                                 QStringLiteral("C-005")}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

TEST_F(BuscclieTest, ThePickerOffersOnlyActiveCustomersEvenWithInactivesShown)
{
    auto *w = abra_busqueda(false, QStringLiteral("tornillo"));
    EXPECT_TRUE(w->BtSeleccionar->isVisible());
    EXPECT_EQ(columna(w, "NIT"), (QStringList{QStringLiteral("600000005"), QStringLiteral("600000001")}));
    QTest::mouseClick(w->CbInactivos, Qt::LeftButton);   // searches at once
    EXPECT_EQ(w->ultima().valor(QStringLiteral("INACTIVOS")).toString(), QStringLiteral("S"));
    for (const QString &estado : columna(w, "ESTADO"))
        EXPECT_EQ(estado, QStringLiteral("A"));
    EXPECT_EQ(columna(w, "NIT"), (QStringList{QStringLiteral("600000005"), QStringLiteral("600000001")}));
    // Enter on a row hands its NIT back and closes.
    ASSERT_TRUE(ubique(w, QStringLiteral("600000001")));
    tecla(Qt::Key_Return);
    EXPECT_EQ(ter.nit_seleccionado, QStringLiteral("600000001"));
    EXPECT_FALSE(w->isVisible());
    ter.nit_seleccionado.clear();

    // Browsing: the inactive ones on request, "do not sell" always.
    auto *b = abra_busqueda(true, QStringLiteral("tornillo"));
    EXPECT_FALSE(b->BtSeleccionar->isVisible());
    EXPECT_TRUE(columna(b, "NIT").contains(QStringLiteral("600000003")));
    EXPECT_FALSE(columna(b, "NIT").contains(QStringLiteral("600000004")));
    w = abra_busqueda(true, QStringLiteral("ferreteria"));
    QTest::mouseClick(w->CbInactivos, Qt::LeftButton);
    EXPECT_TRUE(columna(w, "NIT").contains(QStringLiteral("600000004")));
}

TEST_F(BuscclieTest, AUserOfABranchSeesItsCustomersAndThoseOfNoBranch)
{
    dm.agencia_usuario = 2;
    auto *w = abra_busqueda(true, QStringLiteral("tornillo"));
    EXPECT_EQ(w->ultima().valor(QStringLiteral("SUCURSAL")).toInt(), 2);
    EXPECT_EQ(columna(w, "NIT"), (QStringList{QStringLiteral("600000005"), QStringLiteral("600000001"),
                                              QStringLiteral("600000003")}));
    dm.agencia_usuario = 1;
    busque(w, QStringLiteral("tornillo tuerca"));
    EXPECT_EQ(columna(w, "NIT"), (QStringList{QStringLiteral("600000001"), QStringLiteral("600000002")}));
}

TEST_F(BuscclieTest, OpenedOnAPendingNitAndBackFromAScreenOnTheSameCustomer)
{
    ter.nit_seleccionado = QStringLiteral("600000002");
    auto *w = abra_busqueda(true, QStringLiteral("ferreteria"));
    EXPECT_EQ(w->nit_actual(), QStringLiteral("600000002"));
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());   // the activation cleared it
    // Changed elsewhere: the next activation shows it, still on that customer.
    exec(QStringLiteral("update TERCEROS set TERC_NOM = 'FERRETERIA LA TUERCA RENOVADA' where TERC_NIT = '600000002'"));
    w->activar();
    EXPECT_TRUE(columna(w, "NOMBRE").contains(QStringLiteral("FERRETERIA LA TUERCA RENOVADA")));
    EXPECT_EQ(w->nit_actual(), QStringLiteral("600000002"));
}

TEST_F(BuscclieTest, TheHubKeysHandTheNitToTheScreensThatArePartOfTheProgram)
{
    // F9 opens the customer's movements with its NIT.
    auto *w = abra_busqueda(true, QStringLiteral("tuerca"));
    ASSERT_TRUE(ubique(w, QStringLiteral("600000002")));
    tecla(Qt::Key_F9);
    auto *m = abierta<Tfmovcliente>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nit(), QStringLiteral("600000002"));
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    m->close();
    // The screens of other areas, once part of the program, get what each reads.
    PantallasSustitutas otras;
    QStringList vistos;
    const auto anote = [&](const QString &clase) {
        vistos << clase + u'=' + ter.nit_seleccionado + u'/' + ter.nit_consulta + u'/' + (dm.modo_consulta ? u'C' : u'-');
        ter.nit_seleccionado.clear();
        ter.nit_consulta.clear();
    };
    for (const char *c : {"Tfvtasxarticli", "Tfptoscliente", "Tfcartcliente", "Tfvtasanualesc", "Tfmodcliente"})
        otras.registre(QString::fromLatin1(c), anote);
    const struct {
        Qt::Key tecla;
        const char *visto;
    } casos[] = {
        {Qt::Key_F6, "Tfvtasxarticli=600000002//-"},
        {Qt::Key_F7, "Tfptoscliente=/600000002/-"},
        {Qt::Key_F8, "Tfcartcliente=600000002//C"},
        {Qt::Key_F11, "Tfvtasanualesc=/600000002/-"},
        {Qt::Key_F4, "Tfmodcliente=/600000002/-"},
        {Qt::Key_Return, "Tfmodcliente=/600000002/-"},   // browsing: Enter modifies
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.visto);
        vistos.clear();
        activate(w);
        ASSERT_TRUE(ubique(w, QStringLiteral("600000002")));
        tecla(c.tecla);
        EXPECT_EQ(vistos, QStringList{QString::fromLatin1(c.visto)});
        EXPECT_FALSE(dm.modo_consulta);
    }
    otras.quite();
    // Without those screens the keys open nothing and leave no field waiting.
    activate(w);
    ASSERT_TRUE(ubique(w, QStringLiteral("600000002")));
    for (Qt::Key k : {Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F11, Qt::Key_F4})
        tecla(k);
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
    EXPECT_FALSE(dm.modo_consulta);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(BuscclieTest, NewAsksTheRightOfTheRunningModule)
{
    PantallasSustitutas otras;
    int nuevos = 0;
    otras.registre(QStringLiteral("Tfnvocliente"), [&](const QString &) { ++nuevos; });
    const struct {
        const char *modulo;
        bool administrador;
        int abiertos;
        bool mensaje;
    } casos[] = {
        {"INVENTARIO", true, 0, false},   // nothing in this module
        {"FACTURACION", true, 1, false},
        {"CARTERA", true, 1, false},
        {"FACTURACION", false, 0, true},
        {"CARTERA", false, 0, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.modulo) + (c.administrador ? " admin" : " clerk"));
        dm.modulo_actual = QString::fromLatin1(c.modulo);
        dm.usuario_administrador = c.administrador;
        dm.usuario_actual = c.administrador ? QStringLiteral("ADMIN") : QStringLiteral("BODEGUERO");
        dialogs.clear();
        nuevos = 0;
        auto *w = abra_busqueda(true);
        // Where F5 creates nothing its button says so, greyed.
        EXPECT_EQ(w->BtNuevo->isEnabled(), QByteArray(c.modulo) != "INVENTARIO");
        tecla(Qt::Key_F5);
        EXPECT_EQ(nuevos, c.abiertos);
        EXPECT_EQ(infos(), c.mensaje ? QStringList{kAccesoNoPermitido} : QStringList());
        EXPECT_TRUE(w->isVisible());
        w->close();
    }
}

TEST_F(BuscclieTest, DeletingACustomerIsRefusedByTheRuleOfThirdParties)
{
    auto *w = abra_busqueda(true, QStringLiteral("tuerca"));
    ASSERT_TRUE(ubique(w, QStringLiteral("600000002")));
    // No: nothing.
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_TRUE(errors().isEmpty());
    // Yes: the database refuses a customer with its own message; the customer stays, and so does
    // the cursor.
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              (QStringList{QStringLiteral("Desea borrar definitivamente el tercero con NIT 600000002 ?"),
                           QStringLiteral("Desea borrar definitivamente el tercero con NIT 600000002 ?")}));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(QStringLiteral("El tercero 600000002 es cliente: no se puede borrar. Márquelo como inactivo.")))
        << errors().first().toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = '600000002'")), 1);
    EXPECT_EQ(w->nit_actual(), QStringLiteral("600000002"));
    // A NIT with a quote in it is a value like any other.
    tercero(QStringLiteral("O'NEIL-1"), QStringLiteral("O'NEIL TORNILLOS"), QStringLiteral("S"));
    exec(QStringLiteral("insert into CLIENTES (TERC_NIT, CLIE_COD, CLIE_ESTADO) values (?, 'X', 'A')"), {QStringLiteral("O'NEIL-1")});
    busque(w, QStringLiteral("o'neil"));
    EXPECT_EQ(columna(w, "NIT"), QStringList{QStringLiteral("O'NEIL-1")});
}

TEST_F(BuscclieTest, DeleteWithoutItsRightSaysSoAndCloses)
{
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    auto *w = abra_busqueda(true, QStringLiteral("tuerca"));
    ASSERT_TRUE(ubique(w, QStringLiteral("600000002")));
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 0);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(BuscclieTest, F12TakesTheCursorToTheSearchBoxAndThenSearches)
{
    auto *w = abra_busqueda(true);
    EXPECT_TRUE(w->GrClientes->hasFocus());
    tecla(Qt::Key_F12);
    ASSERT_TRUE(w->EdBuscar->hasFocus());
    QTest::keyClicks(w->EdBuscar, QStringLiteral("feliz"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(columna(w, "NIT"), QStringList{QStringLiteral("600000001")});
    EXPECT_TRUE(w->GrClientes->hasFocus());
}

TEST_F(BuscclieTest, AFieldPicksACustomerModally)
{
    QTimer::singleShot(50, [this] {
        if (auto *b = abierta<Tfbuscclie>()) {
            EXPECT_EQ(b->EdBuscar->text(), QStringLiteral("tornillo"));
            activate(b);
            ubique(b, QStringLiteral("600000005"));
            tecla(Qt::Key_Return);
        }
    });
    EXPECT_EQ(elija_cliente(QStringLiteral("tornillo")), QStringLiteral("600000005"));
    EXPECT_TRUE(ter.nit_seleccionado.isEmpty());
}

}  // namespace busqueda_clientes
