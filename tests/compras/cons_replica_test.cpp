// "Replicar Inv." of the purchase consultations, with real companies 002 and 003 (the demo company's
// file copied) as stock companies: an invoice and a supplier remission written there as one entry
// however often the button is pressed (the invoice says it found the copy, the remission says nothing),
// under the warehouse's company and entry prefix or the configured company and the document's own
// prefix; a return written as an exit at the items' average cost whatever its own price; a company out
// of reach keeps the queue row of its letter and is told; the retry screen lists those rows and leaves
// them.

#include "compras/cons_fixture.h"

#include "items/errreplica.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "purchasing/consdevolcomp.h"
#include "purchasing/consfactcomp.h"
#include "purchasing/consremiprov.h"
#include "support/replica_companias.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <tuple>

namespace compras_test {
namespace {

class ReplicaComprasTest : public ComprasTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepare_companias_replica(loc, secretos));
        ComprasTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "SI"},
                    {"INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", "003"},
                    {"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"}});
        exec(QStringLiteral("update BODEGA set BODE_REPLICA = null, BODE_PREFSALREP = null, BODE_PREFENTREP = null"));
        for (const char *cia : {"002", "003"})
            for (const char *tabla : {"SALIDAS", "ENTRADAS"})
                loc.exec(loc.companyPath(QString::fromLatin1(cia)), QStringLiteral("delete from %1").arg(QLatin1String(tabla)));
    }
    void TearDown() override
    {
        retry.reset();
        dm.ConReplica.close();
        ComprasTest::TearDown();
        suelte_secretos_replica();
    }
    QStringList en(const char *cia, const QString &sql, const QVariantList &params = {})
    {
        return loc.rows(loc.companyPath(QString::fromLatin1(cia)), sql, params);
    }
    QStringList entradas(const char *cia)
    {
        return en(cia, QStringLiteral("select TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_REFER, ENTR_IMPTOS, "
                                      "ENTR_NOMTERC, TERC_NIT, ENTR_USUARIO, ENTR_TIPOREF, ENTR_IDREF, ENTR_ANULADO from ENTRADAS "
                                      "order by ENTR_ID"));
    }
    QStringList lineas_entrada(const char *cia)
    {
        return en(cia, QStringLiteral("select ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_COSTO, ENDE_IVAMONTO, ENDE_TOTAL "
                                      "from ENTRADAS_DETALLE order by ENTR_ID, ENDE_ITEM"));
    }
    QStringList cola()
    {
        return loc.rows(loc.companyPath(), QStringLiteral("select ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_SERVIDOR from REPLICA_ARTICULO_ESTADO "
                                                          "order by RPAE_ID"));
    }
    QString base(const char *cia) const { return loc.location() + QStringLiteral("/datos/") + QLatin1String(cia) + QStringLiteral("/velquor.fdb"); }
    void pulse(TConsultaDocumento *w)
    {
        ASSERT_FALSE(w->BtReplicar->isHidden());
        QTest::mouseClick(w->BtReplicar, Qt::LeftButton);
        QApplication::processEvents();
    }

    QTemporaryDir secretos;
    std::unique_ptr<Tferrreplica> retry;
};

// Decimal text as the rows give it ("12.0000" -> "12").
QStringList sin_ceros(QStringList filas)
{
    for (QString &f : filas) {
        QStringList c = f.split(u'|');
        for (QString &v : c)
            if (auto d = db::Decimal::parse(v); d && v.contains(u'.'))
                v = d->toPlainString();
        f = c.join(u'|');
    }
    return filas;
}

TEST_F(ReplicaComprasTest, TheInvoiceIsCopiedAsOneEntryAndASecondPressSaysItFoundIt)
{
    const int id = documento(21, "FC", "000010", QDate(2026, 3, 10),
                             {{"100101", "4", "5000", "3800", "250"}, {"100103", "2", "7000"}},
                             {{QStringLiteral("FACO_NUMPROV"), QStringLiteral("A-55")}, {QStringLiteral("FACO_IMPTOS"), QStringLiteral("N")}});
    QPointer<Tfconsfactcomp> w = consulte<Tfconsfactcomp>("Tfconsfactcomp", 21, id);
    ASSERT_TRUE(w && w->abierta());
    EXPECT_EQ(w->BtReplicar->text(), QStringLiteral("Replicar Inv."));
    pulse(w);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    // The configured stock company, under the invoice's own prefix.
    EXPECT_EQ(entradas("003"), QStringList{QStringLiteral("11|FC|01|000010|2026/03/10|FC No.FC000010-A-55|FC000010|N|"
                                                          "QUIMICOS DEL VALLE DE ABURRA S.A.|890900123|ADMIN|21|%1|N")
                                               .arg(id)});
    // Each line at its price less its discount per unit, with its own total and taxes.
    EXPECT_EQ(sin_ceros(lineas_entrada("003")),
              (QStringList{QStringLiteral("1|100101|01|4|UND|4750|3800|22800"), QStringLiteral("2|100103|01|2|UND|7000|0|14000")}));
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    EXPECT_TRUE(entradas("002").isEmpty());

    // Again: found there by the invoice it comes from, said, nothing written, no queue row left.
    pulse(w);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Ya se encontro la entrada en la base de datos destino.")});
    EXPECT_EQ(entradas("003").size(), 1);
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// The remission goes to its warehouse's company with the warehouse's entry prefix; a second press finds
// it and says nothing. Without a replica company of its own it goes to the configured one, under its own
// prefix.
TEST_F(ReplicaComprasTest, TheRemissionGoesWhereItsWarehouseSendsItOnceAndSilently)
{
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '002', BODE_PREFENTREP = 'RX' where BODE_COD = '01'"));
    const int id = documento(22, "RP", "000004", QDate(2026, 3, 12), {{"100101", "6", "5000"}},
                             {{QStringLiteral("REPR_NUMPROV"), QStringLiteral("R-9")}});
    QPointer<Tfconsremiprov> w = consulte<Tfconsremiprov>("Tfconsremiprov", 22, id);
    ASSERT_TRUE(w && w->abierta());
    pulse(w);
    pulse(w);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(entradas("002"), QStringList{QStringLiteral("11|RX|01|000004|2026/03/12|Remisión proveedor No.RP000004-R-9|RP000004|N|"
                                                          "QUIMICOS DEL VALLE DE ABURRA S.A.|890900123|ADMIN|22|%1|N")
                                               .arg(id)});
    EXPECT_EQ(sin_ceros(lineas_entrada("002")), QStringList{QStringLiteral("1|100101|01|6|UND|5000|0|30000")});
    EXPECT_TRUE(entradas("003").isEmpty());
    EXPECT_TRUE(cola().isEmpty());
    w->close();

    exec(QStringLiteral("update BODEGA set BODE_REPLICA = null, BODE_PREFENTREP = 'RX' where BODE_COD = '01'"));
    const int otra = documento(22, "RP", "000005", QDate(2026, 3, 12), {{"100103", "1", "7000"}});
    QPointer<Tfconsremiprov> o = consulte<Tfconsremiprov>("Tfconsremiprov", 22, otra);
    ASSERT_TRUE(o && o->abierta());
    pulse(o);
    ASSERT_EQ(entradas("003").size(), 1);
    EXPECT_TRUE(entradas("003").first().startsWith(QStringLiteral("11|RP|01|000005|"))) << entradas("003").first().toStdString();
}

// A return of 3 units of an item whose average is 1,250.00 leaves the stock company at that cost,
// whatever its own price, once.
TEST_F(ReplicaComprasTest, TheReturnIsCopiedAsAnExitAtTheItemsAverageCost)
{
    // An item of its own, known to the stock company too.
    const QString articulo = QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                                            "ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values ('CMP001', 'VALVULA DE PRUEBA', "
                                            "'VALVULA', 'UND', '10', '001', 'A', 'B', 'N', 0)");
    exec(articulo);
    loc.exec(loc.companyPath(QStringLiteral("003")), articulo);
    documento(21, "FC", "000011", QDate(2026, 3, 1), {{"CMP001", "10", "1250"}});
    ASSERT_EQ(db::toDecimalOrZero(value(QStringLiteral("select COSTO from COSTO_PROMEDIO_UNIDAD('CMP001', ?, 'UND')"), {QDate(2026, 3, 5)})),
              dec("1250"));
    // Its own price carries VAT; the copy takes neither.
    const int id = documento(24, "DC", "000007", QDate(2026, 3, 5), {{"CMP001", "3", "1250", "712.50"}});
    QPointer<Tfconsdevolcomp> w = consulte<Tfconsdevolcomp>("Tfconsdevolcomp", 24, id);
    ASSERT_TRUE(w && w->abierta());
    pulse(w);
    pulse(w);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(en("003", QStringLiteral("select TIDO_COD, PREF_PRE, SALI_NUMERO, SALI_CONC, SALI_REFER, SALI_TIPOREF, SALI_IDREF, SALI_ANULADO "
                                       "from SALIDAS")),
              QStringList{QStringLiteral("12|DC|000007|DC No.DC000007|DC000007|24|%1|N").arg(id)});
    EXPECT_EQ(sin_ceros(en("003", QStringLiteral("select SADE_ITEM, ARTI_COD, SADE_CANT, SADE_COSTO, SADE_TOTAL from SALIDAS_DETALLE"))),
              QStringList{QStringLiteral("1|CMP001|3|1250|3750")});
    EXPECT_TRUE(cola().isEmpty());
}

// A company out of reach: the invoice tells both messages, the queue keeps its "C" row (one however
// often it is pressed), and nothing is written anywhere; the retry screen lists the row and leaves it.
TEST_F(ReplicaComprasTest, AnUnreachableCompanyKeepsTheQueueRowAndTheRetryScreenLeavesIt)
{
    setConfig("INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", QStringLiteral("009"));
    const int id = documento(21, "FC", "000012", QDate(2026, 3, 10), {{"100101", "4", "5000"}});
    QPointer<Tfconsfactcomp> w = consulte<Tfconsfactcomp>("Tfconsfactcomp", 21, id);
    ASSERT_TRUE(w && w->abierta());
    pulse(w);
    EXPECT_EQ(infos(), (QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base("009"),
                                    QStringLiteral("No se pudo abrir la conexión.")}));
    pulse(w);
    EXPECT_EQ(cola(), QStringList{QStringLiteral("FC000012|INV|C|") + base("009")});

    // The remission and the return say only the first.
    const int r = documento(22, "RP", "000006", QDate(2026, 3, 10), {{"100101", "1", "5000"}});
    const int d = documento(24, "DC", "000008", QDate(2026, 3, 11), {{"100101", "1", "5000"}});
    for (const auto &[clase, tipo, doc] : {std::tuple{"Tfconsremiprov", 22, r}, std::tuple{"Tfconsdevolcomp", 24, d}}) {
        SCOPED_TRACE(clase);
        dialogs.clear();
        QPointer<TConsultaDocumento> c = consulte(clase, tipo, doc);
        ASSERT_TRUE(c && c->abierta());
        pulse(c);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base("009")});
        c->close();
    }
    QStringList filas = cola();
    filas.sort();
    EXPECT_EQ(filas, (QStringList{QStringLiteral("DC000008|INV|V|") + base("009"), QStringLiteral("FC000012|INV|C|") + base("009"),
                                  QStringLiteral("RP000006|INV|P|") + base("009")}));
    for (const char *cia : {"002", "003"}) {
        EXPECT_TRUE(entradas(cia).isEmpty());
        EXPECT_TRUE(en(cia, QStringLiteral("select SALI_ID from SALIDAS")).isEmpty());
    }

    // The retry screen lists the rows and leaves them, even once the company is reachable: the copy is
    // asked for again from the document's consultation.
    setConfigs({{"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "SI"}});
    exec(QStringLiteral("update REPLICA_ARTICULO_ESTADO set RPAE_SERVIDOR = ?"), {base("003")});
    dialogs.clear();
    retry.reset(ui::DialogBase::create<Tferrreplica>(nullptr));
    retry->show();
    QApplication::setActiveWindow(retry.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(retry.get()));
    ASSERT_EQ(retry->GrErrores->model()->rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        retry->GrErrores->setCurrentIndex(retry->GrErrores->model()->index(i, 0));
        QTest::keyClick(retry->GrErrores, Qt::Key_F2);
    }
    EXPECT_EQ(retry->GrErrores->model()->rowCount(), 3);
    EXPECT_EQ(cola().size(), 3) << cola().join(" | ").toStdString();
    EXPECT_TRUE(entradas("003").isEmpty());
    EXPECT_TRUE(en("003", QStringLiteral("select SALI_ID from SALIDAS")).isEmpty());
}

}  // namespace
}  // namespace compras_test
