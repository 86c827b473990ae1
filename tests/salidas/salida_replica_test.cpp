// The copies an exit's save makes, typed with keys: the copy to the stock company (queued with its
// message when that company is out of reach; written as "Salida No." + prefix + number when reached),
// and the entry written into another company of the group chosen in "Replicar como entrada " (its
// concept, reference, warehouse, lots and number there; recorded with the exit; queued when it cannot
// be written after the exit is stored, and written once by the retry screen).

#include "cuentas_familia.h"
#include "salida_fixture.h"

#include "items/errreplica.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/dm.h"
#include "support/replica_companias.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>

#include <memory>

namespace salida_replica {

using salida_fixture::CierreVentanas;
using salida_fixture::SalidaTest;

class ReplicaSalida : public SalidaTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepare_companias_replica(loc, secretos));
        SalidaTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(salida_fixture::cuentas_de_familia());
        setConfigs({{"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"},
                    {"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "SI"},
                    {"INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", ""}});
        // Exits of prefix SA from number 000123 (the demo's first exit prefix and its interface renamed).
        exec(QStringLiteral("update PREFIJOS set PREF_PRE = 'SA', PREF_ACTUAL = '000123' where TIDO_COD = 12 and PREF_PRE = '0000'"));
        exec(QStringLiteral("update INTERFAZ_INVENTARIO set PREF_PRE = 'SA' where TIDO_COD = 12 and PREF_PRE = '0000'"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTIVO = 'N' where TIDO_COD = 12 and PREF_PRE <> 'SA'"));
        exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values ('003', 'SUCURSAL NORTE', ?)"),
             {loc.location()});
        exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values ('096', 'CERRADA', ?)"),
             {loc.location()});
    }
    void TearDown() override
    {
        SalidaTest::TearDown();
        dm.ConReplica.close();
        suelte_secretos_replica();
    }

    // The copy to the stock company on, at once.
    void copias_de_movimientos()
    {
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "SI"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "SI"},
                    {"INVENTARIO", "ARTICULOS",
                     "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS", "INMEDIATA"}});
    }
    // The box "Replicar como entrada " on, and this test's items in company 003 too.
    TFSalidas *abra_con_replica()
    {
        setConfig("INVENTARIO", "SALIDAS", "REPLICAR COMO ENTRADA EN OTRA COMPAÑIA", "SI");
        const QString b3 = loc.companyPath(QStringLiteral("003"));
        loc.exec(b3, QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZZ', 'PRUEBAS DE SALIDAS')"));
        loc.exec(b3, QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZZ', '001', 'PRUEBAS')"));
        for (const char *c : {"ZN1", "ZS1"})
            loc.exec(b3, QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                                        "ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values (?, ?, ?, 'UND', 'ZZ', '001', 'A', ?, 'N', 0)"),
                     {QString::fromLatin1(c), QString::fromLatin1(c), QString::fromLatin1(c),
                      QLatin1String(c) == QLatin1String("ZS1") ? QStringLiteral("L") : QStringLiteral("B")});
        loc.exec(b3, QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                                    "values ('ZS1', 'CAJA', 5, 5, 'N')"));
        loc.exec(b3, QStringLiteral("delete from ENTRADAS"));
        loc.exec(b3, QStringLiteral("update PREFIJOS set PREF_AUTO = 'N', PREF_ACTUAL = '000010' where TIDO_COD = 11 and PREF_PRE = 'MED'"));
        loc.exec(b3, QStringLiteral("update PREFIJOS set PREF_AUTO = 'S', PREF_ACTUAL = '000040' where TIDO_COD = 11 and PREF_PRE = '0000'"));
        return abra();
    }
    QString base(const char *cia) const { return loc.location() + QStringLiteral("/datos/") + QString::fromLatin1(cia) + QStringLiteral("/velquor.fdb"); }
    // "Generar entrada en otra compañía", the company, "Continuar".
    bool continuar(TFSalidas *w, const char *cia)
    {
        w->CkGenerarEntrada->setChecked(true);
        const int i = w->CbServidor->findData(QString::fromLatin1(cia));
        EXPECT_GE(i, 0);
        w->CbServidor->setCurrentIndex(i);
        QTest::mouseClick(w->BtContinuar, Qt::LeftButton);
        return w->entrada_en_otra();
    }
    void elija(QComboBox *c, const QString &dato)
    {
        const int i = c->findData(dato) >= 0 ? c->findData(dato) : c->findText(dato);
        ASSERT_GE(i, 0) << dato.toStdString();
        c->setCurrentIndex(i);
    }
    // Rows of a query on a company of the location, each as its columns joined by "|".
    QStringList filasEn(const char *cia, const QString &sql, const QVariantList &params = {})
    {
        return loc.rows(loc.companyPath(QString::fromLatin1(cia)), sql, params);
    }
    QStringList filas(const QString &sql, const QVariantList &params = {})
    {
        QStringList r;
        for (const db::Row &f : admin.select(sql, params)) {
            QStringList c;
            for (int i = 0; i < f.count(); ++i)
                c << f.text(i).trimmed();
            r << c.join(u'|');
        }
        return r;
    }
    QStringList cola()
    {
        QStringList t;
        for (const db::Row &r : admin.select(QStringLiteral("select RPAE_CIA, RPAE_TIPO, ARTI_COD, RPAE_SERVIDOR from "
                                                            "REPLICA_ARTICULO_ESTADO order by RPAE_FECHA, RPAE_HORA, RPAE_ID")))
            t << r.text(0).trimmed() + u'|' + r.text(1) + u'|' + r.text(2).trimmed() + u'|' + r.text(3).trimmed();
        return t;
    }
    // An exit typed and saved with F2 (the print stood in for and closed).
    int grabe_salida(TFSalidas *w, const QString &concepto, const QList<QPair<QString, QString>> &lineas)
    {
        CierreVentanas cierre(QStringLiteral("Tfimprsalida"));
        activate(w);
        digite(w->EdConcepto, concepto);
        for (const auto &l : lineas) {
            digite_linea(w, l.first, l.second);
            EXPECT_TRUE(termine_linea(w));
        }
        tecla(w, Qt::Key_F2);
        cierre.detenga();
        return w->ultima_grabacion().grabada ? w->ultima_grabacion().id : 0;
    }

    QTemporaryDir secretos;
};

// The stock company out of reach: the exit is saved, posted and printed all the same, and one queue
// row waits for its copy.
TEST_F(ReplicaSalida, AStockCompanyOutOfReachLeavesOneQueueRowAndTheExitStoredPostedAndPrinted)
{
    copias_de_movimientos();
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '097', BODE_PREFSALREP = null where BODE_COD = '01'"));
    QString impresa;
    salida_fixture::Registro impresion(QStringLiteral("Tfimprsalida"), [this, &impresa] { impresa = inv.id_salida; });
    TFSalidas *w = abra();
    const int id = grabe_salida(w, QStringLiteral("Consumo"), {{QStringLiteral("ZN1"), QStringLiteral("2")}});
    ASSERT_GT(id, 0);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base("097")});
    EXPECT_EQ(cola(), QStringList{QStringLiteral("INV|S|SA000123|") + base("097")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12 and ENCO_IDREF = ?"), {id}), 1);
    EXPECT_EQ(impresa, QString::number(id));
    EXPECT_EQ(w->numero(), QStringLiteral("000124"));
}

// Reached: the copy carries the exit's own prefix (the warehouse names none), "Salida No." + prefix +
// number, the reference and where it comes from; also when the company is the configured one.
TEST_F(ReplicaSalida, AReachedStockCompanyGetsTheCopyUnderTheExitsOwnPrefix)
{
    copias_de_movimientos();
    const struct {
        const char *caso, *bodega, *configurada, *cia;
    } casos[] = {{"the warehouse's company", "002", "", "002"}, {"the configured company", nullptr, "003", "003"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("update BODEGA set BODE_REPLICA = ?, BODE_PREFSALREP = null where BODE_COD = '01'"),
             {c.bodega ? QVariant(QString::fromLatin1(c.bodega)) : QVariant()});
        setConfig("INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", QString::fromLatin1(c.configurada));
        loc.exec(loc.companyPath(QString::fromLatin1(c.cia)), QStringLiteral("delete from SALIDAS"));
        dialogs.clear();
        TFSalidas *w = abra();
        const int id = grabe_salida(w, QStringLiteral("Consumo"), {{QStringLiteral("100101"), QStringLiteral("1")}});
        ASSERT_GT(id, 0);
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        const QString numero = value(QStringLiteral("select SALI_NUMERO from SALIDAS where SALI_ID = ?"), {id}).toString();
        EXPECT_EQ(filasEn(c.cia, QStringLiteral("select PREF_PRE, SALI_NUMERO, SALI_CONC, SALI_REFER, SALI_TIPOREF, SALI_IDREF from SALIDAS")),
                  QStringList{QStringLiteral("SA|%1|Salida No.SA%1|SA%1|12|%2").arg(numero).arg(id)});
        EXPECT_EQ(filasEn(c.cia, QStringLiteral("select ARTI_COD, SADE_CANT from SALIDAS_DETALLE")),
                  QStringList{QStringLiteral("100101|1")});
        EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
        cierre_ventanas();
    }
}

TEST_F(ReplicaSalida, TheBoxIsShownOnlyWithItsSettingAndListsTheGroupsCompanies)
{
    TFSalidas *w = abra();
    EXPECT_TRUE(w->GbReplica->isHidden());
    cierre_ventanas();
    w = abra_con_replica();
    EXPECT_FALSE(w->GbReplica->isHidden());
    EXPECT_EQ(w->GbReplica->title(), QStringLiteral("Replicar como entrada "));
    EXPECT_EQ(w->CkGenerarEntrada->text(), QStringLiteral("Generar entrada en otra compañía"));
    EXPECT_EQ(w->BtContinuar->text(), QStringLiteral("Continuar"));
    ASSERT_EQ(w->CbServidor->count(), 2);
    EXPECT_EQ(w->CbServidor->itemText(0), base("003"));
    EXPECT_EQ(w->CbServidor->itemText(1), base("096"));
    // "Continuar" waits for the box; unchecking it leaves the button on.
    EXPECT_FALSE(w->BtContinuar->isEnabled());
    w->CkGenerarEntrada->setChecked(true);
    EXPECT_TRUE(w->BtContinuar->isEnabled());
    w->CkGenerarEntrada->setChecked(false);
    EXPECT_TRUE(w->BtContinuar->isEnabled());
    EXPECT_FALSE(w->CbPrefijoReplica->isEnabled());
    EXPECT_FALSE(w->EdNumeroReplica->isEnabled());

    // A company out of reach: only its message; the exit has no id yet and nothing is queued.
    EXPECT_FALSE(continuar(w, "096"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base("096")});
    EXPECT_TRUE(cola().isEmpty());
    // Reached: the entry prefixes there, the number of the one chosen (typed only when not automatic).
    dialogs.clear();
    ASSERT_TRUE(continuar(w, "003"));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_GE(w->CbPrefijoReplica->findText(QStringLiteral("MED")), 0);
    EXPECT_GE(w->CbBodegaReplica->findData(QStringLiteral("02")), 0);
    elija(w->CbPrefijoReplica, QStringLiteral("MED"));
    EXPECT_EQ(w->EdNumeroReplica->text(), QStringLiteral("000010"));
    EXPECT_TRUE(w->EdNumeroReplica->isEnabled());
    elija(w->CbPrefijoReplica, QStringLiteral("0000"));
    EXPECT_EQ(w->EdNumeroReplica->text(), QStringLiteral("000040"));
    EXPECT_FALSE(w->EdNumeroReplica->isEnabled());
}

// The entry written in company 003 when the exit is saved: every line into the warehouse chosen there,
// "SL No." + prefix + number + "-" + the concept cut at 60, the lot's expiry, the number typed; the
// exit records where it went. The next exit starts without a company.
TEST_F(ReplicaSalida, TheEntryIsWrittenInTheChosenCompanyAndRecordedWithTheExit)
{
    TFSalidas *w = abra_con_replica();
    ASSERT_TRUE(continuar(w, "003"));
    elija(w->CbPrefijoReplica, QStringLiteral("MED"));
    digite(w->EdNumeroReplica, QStringLiteral("77"));
    elija(w->CbBodegaReplica, QStringLiteral("02"));
    const QString concepto = QStringLiteral("Traslado de mercancia a la sucursal norte, urgente");
    ASSERT_EQ(concepto.size(), 50);
    w->CkLoteAnt->setChecked(false);
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("3"));
    ASSERT_TRUE(termine_linea(w));
    linea_nueva(w);
    en_celda(w, QStringLiteral("SADE_CODBAR"), QStringLiteral("ZS1"));
    en_celda(w, QStringLiteral("SADE_CANT"), QStringLiteral("4"));
    en_celda(w, QStringLiteral("SADE_LOTE"), QStringLiteral("L1"));
    const int id = grabe_salida(w, concepto, {});
    ASSERT_GT(id, 0);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    const QStringList entradas = filasEn("003", QStringLiteral("select ENTR_ID, TIDO_COD, PREF_PRE, ENTR_NUMERO, BODE_COD, ENTR_FECHA, ENTR_CONC, "
                                                               "ENTR_REFER, ENTR_ANULADO, coalesce(ENTR_TIPOREF, 0) from ENTRADAS"));
    ASSERT_EQ(entradas.size(), 1);
    const QString esperado = QStringLiteral("SL No.SA000123-") + concepto.left(45);
    ASSERT_EQ(esperado.size(), 60);
    const QString id_entrada = entradas.first().section(u'|', 0, 0);
    EXPECT_EQ(entradas.first().section(u'|', 1),
              QStringLiteral("11|MED|000077|02|2026/12/12|%1|SA000123|N|0").arg(esperado));
    EXPECT_EQ(filasEn("003", QStringLiteral("select ARTI_COD, BODE_COD, ENDE_CANT, coalesce(ENDE_LOTE, ''), coalesce(LOTE_VENCE, ''), "
                                           "ENDE_DTOPORC, ENDE_DTOMONTO from ENTRADAS_DETALLE order by ENDE_ITEM")),
              (QStringList{QStringLiteral("ZN1|02|3|||0|0"), QStringLiteral("ZS1|02|4|L1|2030-01-31|0|0")}));
    // The stock arrived there.
    EXPECT_EQ(filasEn("003", QStringLiteral("select ARTI_COD, sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where BODE_COD = '02' and "
                                           "ARTI_COD in ('ZN1', 'ZS1') group by ARTI_COD order by ARTI_COD")),
              (QStringList{QStringLiteral("ZN1|3"), QStringLiteral("ZS1|4")}));
    EXPECT_EQ(filas(QStringLiteral("select SALI_ENTCIA, SALI_ENTBASE, SALI_ENTPREF, SALI_ENTNUMERO, SALI_ENTBODE, SALI_ENTID from "
                                   "SALIDAS where SALI_ID = ?"),
                    {id}),
              QStringList{QStringLiteral("003|%1|MED|000077|02|%2").arg(base("003"), id_entrada)});
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    // The next exit: no company reached, and saving it writes no entry and says nothing.
    EXPECT_FALSE(w->entrada_en_otra());
    EXPECT_FALSE(w->CbPrefijoReplica->isEnabled());
    dialogs.clear();
    const int otra = grabe_salida(w, QStringLiteral("Sin entrada"), {{QStringLiteral("ZN1"), QStringLiteral("1")}});
    ASSERT_GT(otra, 0);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(filasEn("003", QStringLiteral("select count(*) from ENTRADAS")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(filas(QStringLiteral("select coalesce(SALI_ENTCIA, '') from SALIDAS where SALI_ID = ?"), {otra}), QStringList{QString()});
}

// An automatic prefix there gives its number at the write, past what was saved there meanwhile.
TEST_F(ReplicaSalida, AnAutomaticPrefixThereGivesItsNumberAtTheWrite)
{
    TFSalidas *w = abra_con_replica();
    ASSERT_TRUE(continuar(w, "003"));
    elija(w->CbPrefijoReplica, QStringLiteral("0000"));
    elija(w->CbBodegaReplica, QStringLiteral("01"));
    ASSERT_EQ(w->EdNumeroReplica->text(), QStringLiteral("000040"));
    // Someone there saves entry 000040 meanwhile.
    loc.exec(loc.companyPath(QStringLiteral("003")),
             QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_ANULADO) "
                            "values (88001, 11, '0000', '01', '000040', '2026-12-12', 'N')"));
    const int id = grabe_salida(w, QStringLiteral("Consumo"), {{QStringLiteral("ZN1"), QStringLiteral("1")}});
    ASSERT_GT(id, 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(filasEn("003", QStringLiteral("select ENTR_NUMERO from ENTRADAS where ENTR_REFER = 'SA000123'")),
              QStringList{QStringLiteral("000041")});
    EXPECT_EQ(filas(QStringLiteral("select SALI_ENTNUMERO from SALIDAS where SALI_ID = ?"), {id}), QStringList{QStringLiteral("000041")});
}

// The company reached at "Continuar" is gone at the save: the exit stays stored and posted, a queue
// row "E" keeps the exit's id and the company's code; the retry screen writes the entry from what the
// exit recorded, once.
TEST_F(ReplicaSalida, AnEntryThatCannotBeWrittenIsQueuedForTheRetryScreenWhichWritesItOnce)
{
    TFSalidas *w = abra_con_replica();
    ASSERT_TRUE(continuar(w, "003"));
    elija(w->CbPrefijoReplica, QStringLiteral("MED"));
    elija(w->CbBodegaReplica, QStringLiteral("01"));
    const QString b3 = loc.companyPath(QStringLiteral("003"));
    const QString guardada = b3 + QStringLiteral(".fuera");
    ASSERT_TRUE(QFile::rename(b3, guardada));
    const int id = grabe_salida(w, QStringLiteral("Consumo"), {{QStringLiteral("ZN1"), QStringLiteral("2")}});
    ASSERT_GT(id, 0);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base("003")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12 and ENCO_IDREF = ?"), {id}), 1);
    EXPECT_EQ(cola(), QStringList{QStringLiteral("003|E|SA000123|") + base("003")});
    EXPECT_EQ(cuenta(QStringLiteral("select RPAE_ID from REPLICA_ARTICULO_ESTADO")), id);
    EXPECT_EQ(filas(QStringLiteral("select SALI_ENTCIA, SALI_ENTPREF, SALI_ENTNUMERO, SALI_ENTID from SALIDAS where SALI_ID = ?"), {id}),
              QStringList{QStringLiteral("003|MED|000010|0")});
    cierre_ventanas();

    // The retry screen: still out of reach, the row stays; back, the entry is written and the row goes.
    registrar_pantallas_inventario();
    auto abra_reintento = [this] {
        auto *r = ui::DialogBase::create<Tferrreplica>(nullptr);
        r->show();
        QApplication::setActiveWindow(r);
        return std::unique_ptr<Tferrreplica>(r);
    };
    {
        auto r = abra_reintento();
        dialogs.clear();
        r->GrErrores->setFocus();
        QTest::keyClick(r->GrErrores, Qt::Key_F2);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No hay conexión con el servidor ") + base("003")});
        EXPECT_EQ(cola().size(), 1);
    }
    ASSERT_TRUE(QFile::rename(guardada, b3));
    {
        auto r = abra_reintento();
        dialogs.clear();
        r->GrErrores->setFocus();
        QTest::keyClick(r->GrErrores, Qt::Key_F2);
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        EXPECT_TRUE(cola().isEmpty());
    }
    const QStringList entradas = filasEn("003", QStringLiteral("select ENTR_ID, PREF_PRE, ENTR_NUMERO, BODE_COD, ENTR_REFER from ENTRADAS"));
    ASSERT_EQ(entradas.size(), 1);
    EXPECT_EQ(entradas.first().section(u'|', 1), QStringLiteral("MED|000010|01|SA000123"));
    EXPECT_EQ(filas(QStringLiteral("select SALI_ENTID from SALIDAS where SALI_ID = ?"), {id}),
              QStringList{entradas.first().section(u'|', 0, 0)});
    // The same row again (a second queue row, a retry run twice): found there, nothing written twice.
    exec(QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_SERVIDOR) "
                        "values (?, 'SA000123', '003', 'E', ?)"),
         {id, base("003")});
    exec(QStringLiteral("update SALIDAS set SALI_ENTID = 0 where SALI_ID = ?"), {id});
    {
        auto r = abra_reintento();
        r->GrErrores->setFocus();
        QTest::keyClick(r->GrErrores, Qt::Key_F2);
        EXPECT_TRUE(cola().isEmpty());
    }
    EXPECT_EQ(filasEn("003", QStringLiteral("select count(*) from ENTRADAS")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(filas(QStringLiteral("select SALI_ENTID from SALIDAS where SALI_ID = ?"), {id}),
              QStringList{entradas.first().section(u'|', 0, 0)});
}

}  // namespace salida_replica
