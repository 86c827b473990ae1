// The banks data module: the returned cheques' hand-off, the banking interfaces chosen by type, prefix
// and (per the company's numbering) bank account, and the returned cheque's posting in both books.

#include "egreso_suite.h"

#include "compras/vigia_interfaz.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"

#include <QTest>

// Inside a namespace of its own: a test binary may be compiled as one source.
namespace bancos_dm_test {

using namespace egreso_suite;
using posting_compras::VigiaInterfaz;

namespace {

const QString kSinInterfaz = QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.");

class BancosDmTest : public EgresoSuite {
protected:
    void por_cuenta(const char *valor)
    {
        exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) values "
                            "('BANCOS', 'DEVOLUCIONES', 'CONSECUTIVOS POR CUENTA', ?) "
                            "matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
             {QString::fromLatin1(valor)});
        dm.cargue_configuracion();
    }
};

// The found returned cheque goes to the banks data module's slot, which its screens read.
TEST_F(BancosDmTest, TheReturnedChequesSlotIsTheBanksModules)
{
    EXPECT_EQ(dm.ranura(77), &bnc.id_devolucion_cheque);
    bnc.TDevolcheque->setParam(QStringLiteral("ID"), 1);
    ASSERT_TRUE(bnc.TDevolcheque->open());
    EXPECT_EQ(bnc.TDevolcheque->value(QStringLiteral("DVCH_NUMDOC")).toString(), QStringLiteral("000001"));
    bnc.TDevolcheque->close();
    ASSERT_TRUE(bnc.TCuentasbanco->open());
    EXPECT_EQ(bnc.TCuentasbanco->recordCount(), 2);
    EXPECT_EQ(bnc.TCuentasbanco->value(QStringLiteral("CUBA_CODCTA")).toString(), QStringLiteral("001"));
    bnc.TCuentasbanco->close();
}

// The demo's returned cheques' interfaces of DC01: 1 for any account, 2 for account 1. A returned cheque
// takes any interface of its prefix unless the company numbers per account; the other banking documents
// always by account. One is taken without asking, several open the chooser, none warns.
TEST_F(BancosDmTest, TheBankingInterfaceIsChosenByPrefixAndPerTheNumberingByAccount)
{
    exec(QStringLiteral("update or insert into INTERFAZ_BANCOS (INBA_ID, INBA_NOMBRE, TIDO_COD, CUBA_COD, PREF_PRE, TICO_COD, PRCO_PREF) "
                        "values (93, 'CHEQUES BC01', 72, 1, 'BC01', 'BA', '0000') matching (INBA_ID)"));
    const auto escape = [](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Escape); };
    const auto enter = [](Tfpreginterfaz *d) { QTest::keyClick(d->GrInterfaces, Qt::Key_Return); };
    struct Caso {
        const char *nombre;
        const char *porCuenta;
        int tipo;
        int cuenta;
        QString prefijo;
        bool elegir;
        std::function<void(Tfpreginterfaz *)> accion;
        int respuesta;
        int elecciones;
        bool avisa;
    } casos[] = {
        {"by prefix: both, cancelled", "NO", 77, 2, QStringLiteral("DC01"), true, escape, 0, 1, false},
        {"by prefix: both, the first taken", "NO", 77, 1, QStringLiteral("DC01"), true, enter, 1, 1, false},
        {"by account: the account's own", "SI", 77, 1, QStringLiteral("DC01"), true, escape, 2, 0, false},
        {"by account: another account's does not serve", "SI", 77, 2, QStringLiteral("DC01"), true, escape, 0, 0, true},
        {"by prefix: another prefix", "NO", 77, 1, QStringLiteral("ZZ99"), true, escape, 0, 0, true},
        {"no choice asked", "SI", 77, 1, QStringLiteral("DC01"), false, escape, 0, 0, false},
        {"a cheque layout's type, its account", "NO", 72, 1, QStringLiteral("BC01"), true, escape, 93, 0, false},
        {"a cheque layout's type, another account", "NO", 72, 2, QStringLiteral("BC01"), true, escape, 0, 0, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        por_cuenta(c.porCuenta);
        dialogs.clear();
        VigiaInterfaz vigia(c.accion);
        EXPECT_EQ(bnc.abre_interfaz(c.tipo, c.cuenta, c.elegir, c.prefijo), c.respuesta);
        EXPECT_EQ(vigia.veces(), c.elecciones);
        EXPECT_EQ(warnings().contains(kSinInterfaz), c.avisa) << warnings().join(u'|').toStdString();
    }
    por_cuenta("NO");
    exec(QStringLiteral("delete from INTERFAZ_BANCOS where INBA_ID = 93"));
}

// A returned cheque charged back posts to the customer's account, one not charged to the returned
// cheques' account, both against the bank, in both books from the NIIF opening year; before it, the
// local book alone. The review flag follows the interface.
TEST_F(BancosDmTest, AReturnedChequePostsOnThePostingContract)
{
    const struct {
        const char *nombre;
        const char *cartera;
        int ano;
        const char *debito;   // the account debited
        int lineasNiif;
    } casos[] = {
        {"charged back, both books", "S", 2026, "130505", 2},
        {"not charged, both books", "N", 2026, "425050", 2},
        {"charged back, before the NIIF year", "S", 2027, "130505", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        ano_niif(c.ano);
        const int id = devolucion("33000", c.cartera);
        dialogs.clear();
        const int idc = bnc.contabilice_devolcheq(id, 1, kHoy);
        ASSERT_GT(idc, 0) << infos().join(u'\n').toStdString();
        EXPECT_FALSE(dm.mostrar_contabilizacion);
        complete_contabilizacion(77, id, idc);
        EXPECT_EQ(comprobantes(77, id), 1);
        EXPECT_EQ(neto(77, id, QString::fromLatin1(c.debito)), dec("33000"));
        EXPECT_EQ(neto(77, id, QStringLiteral("111005")), dec("-33000"));
        EXPECT_EQ(lineas(77, id, true), c.lineasNiif);
        if (c.lineasNiif)
            EXPECT_EQ(neto(77, id, QString::fromLatin1(c.debito), true), dec("33000"));
    }
    // The interface asks for the review: the flag is set, and the voucher waits for it.
    ano_niif(2026);
    exec(QStringLiteral("update INTERFAZ_BANCOS set INBA_CONFIRMAR = 'S' where INBA_ID = 2"));
    const int id = devolucion("1000", "S");
    const int idc = bnc.contabilice_devolcheq(id, 2, kHoy);
    ASSERT_GT(idc, 0) << infos().join(u'\n').toStdString();
    EXPECT_TRUE(dm.mostrar_contabilizacion);
    contabilice_pendiente(idc);
    EXPECT_EQ(comprobantes(77, id), 1);
    exec(QStringLiteral("update INTERFAZ_BANCOS set INBA_CONFIRMAR = 'N' where INBA_ID = 2"));

    // An interface of another type posts nothing.
    const int otro = devolucion("1000", "S");
    dialogs.clear();
    EXPECT_EQ(bnc.contabilice_devolcheq(otro, 4, kHoy), 0);
    EXPECT_EQ(comprobantes(77, otro), 0);
    ASSERT_EQ(infos().size(), 1);
    EXPECT_TRUE(infos().first().contains(QStringLiteral("3:La interfaz 4 no existe para el documento."))) << infos().first().toStdString();
}

}  // namespace

}  // namespace bancos_dm_test
