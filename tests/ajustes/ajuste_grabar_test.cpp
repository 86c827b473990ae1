// The save of an adjustment (F2), typed with keys: the lines merged by item, warehouse and lot into the
// base unit before anything is stored, F2 without lines, a count stored and printed with nothing
// posted, marked or copied, an adjustment confirmed at the save that makes the stock the count with
// one balanced voucher per book, and a pass another clerk registered meanwhile.

#include "ajuste_fixture.h"

#include "accounting/preginterfaz.h"
#include "documents/grabacion.h"
#include "shell/dm.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTimer>

namespace ajuste_grabar {

using ajuste_fixture::AjusteTest;
using db::Decimal;

class GrabarAjuste : public AjusteTest {
protected:
    void nada_escrito()
    {
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES where AJUS_ID > 0")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES_DETALLE d join AJUSTES a on a.AJUS_ID = d.AJUS_ID "
                                        "where a.AJUS_ID > 0")),
                  0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and ARTI_COD starting 'ZA'")),
                  0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 14")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 14")), 0);
    }
    int id_guardado() { return value(QStringLiteral("select max(AJUS_ID) from AJUSTES where AJUS_ID > 0")).toInt(); }
    QStringList lineas_guardadas(int id)
    {
        return filas(QStringLiteral("select AJUS_ITEM, ARTI_COD, BODE_COD, coalesce(AJUS_LOTE, ''), AJUS_EXNUE, AJUS_UNIDAD, "
                                    "AJUS_FACTOR from AJUSTES_DETALLE where AJUS_ID = ? order by AJUS_ITEM"),
                     {id});
    }
};

// Each case's lines, then what is stored: one line per item, warehouse (and lot) in the base unit.
TEST_F(GrabarAjuste, TheLinesAreMergedByItemWarehouseAndLotIntoTheBaseUnit)
{
    struct Linea {
        const char *codigo, *cantidad, *unidad, *lote, *bodega;
    };
    struct Caso {
        const char *caso;
        QList<Linea> lineas;
        QStringList guardadas;
    } casos[] = {
        {"two boxes of twelve and five units", {{"ZA2", "2", "CAJA", nullptr, nullptr}, {"ZA2", "5", nullptr, nullptr, nullptr}},
         {QStringLiteral("1|ZA2|01||29|UND|1")}},
        {"one line in boxes alone", {{"ZA2", "1", "CAJA", nullptr, nullptr}}, {QStringLiteral("1|ZA2|01||12|UND|1")}},
        {"a lot item in two lots",
         {{"ZA1", "3", nullptr, "L1", nullptr}, {"ZA1", "1", "CAJA", "L2", nullptr}, {"ZA1", "2", nullptr, "L1", nullptr}},
         {QStringLiteral("1|ZA1|01|L1|5|UND|1"), QStringLiteral("2|ZA1|01|L2|12|UND|1")}},
        {"one item in two warehouses", {{"ZA3", "4", nullptr, nullptr, nullptr}, {"ZA3", "6", nullptr, nullptr, "02"}},
         {QStringLiteral("1|ZA3|01||4|UND|1"), QStringLiteral("2|ZA3|02||6|UND|1")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("delete from AJUSTES"));
        Tfajustes *w = abra();
        for (const Linea &l : c.lineas) {
            linea(w, QString::fromLatin1(l.codigo), QString::fromLatin1(l.cantidad));
            if (l.unidad)
                elija_unidad(w, QString::fromLatin1(l.unidad));
            if (l.lote)
                en_celda(w, QStringLiteral("AJUS_LOTE"), QString::fromLatin1(l.lote));
            if (l.bodega)
                en_celda(w, QStringLiteral("BODE_COD"), QString::fromLatin1(l.bodega));
            ASSERT_TRUE(termine_linea(w));
        }
        tecla(w, Qt::Key_F2);
        ASSERT_TRUE(w->ultima_grabacion().grabada) << infos().join(u'\n').toStdString();
        EXPECT_EQ(lineas_guardadas(w->ultima_grabacion().id), c.guardadas);
        cierre_ventanas();
    }
}

// "Ajuste" is the count in base units less the book stock, also in another unit; once F2 merged the
// lines it is the merged line's, also when the save stops after the merge (here, no interface for the
// type: the document stays on screen).
TEST_F(GrabarAjuste, TheDifferenceFollowsTheUnitAndTheMerge)
{
    exec(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 14"));
    Tfajustes *w = abra();
    // ZA2: 15 units in the book.
    linea(w, QStringLiteral("ZA2"), QStringLiteral("2"));
    elija_unidad(w, QStringLiteral("CAJA"));
    EXPECT_EQ(valor(w, QStringLiteral("CANTAJUSTE")), Decimal(24 - 15));
    ASSERT_TRUE(termine_linea(w));
    linea(w, QStringLiteral("ZA2"), QStringLiteral("5"));
    EXPECT_EQ(valor(w, QStringLiteral("CANTAJUSTE")), Decimal(5 - 15));
    ASSERT_TRUE(termine_linea(w));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_FALSE(w->ultima_grabacion().grabada);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta "
                                                          "no definirla.")});
    ASSERT_EQ(w->CDetalle->recordCount(), 1);
    EXPECT_EQ(columna(w, QStringLiteral("AJUS_EXNUE")), QStringList{QStringLiteral("29")});
    EXPECT_EQ(columna(w, QStringLiteral("AJUS_EXANT")), QStringList{QStringLiteral("15")});
    w->CDetalle->setCurrentRow(0);
    EXPECT_EQ(valor(w, QStringLiteral("CANTAJUSTE")), Decimal(29 - 15));
    nada_escrito();
}

TEST_F(GrabarAjuste, WithoutLinesNothingIsWritten)
{
    Tfajustes *w = abra();
    tecla(w, Qt::Key_F2);
    EXPECT_FALSE(w->ultima_grabacion().grabada);
    EXPECT_EQ(infos_con(QStringLiteral("Debe indicar")), QStringList{QStringLiteral("Debe indicar los artículos a ajustar.")});
    nada_escrito();
}

// A count (the box unticked, or a clerk without access 43): stored, then the next document; no stock
// moved, no voucher, no pending mark, no copy queued even with immediate replication on.
TEST_F(GrabarAjuste, ACountIsStoredWithoutPostingMarkOrCopy)
{
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "SI"},
                {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "SI"},
                {"INVENTARIO", "ARTICULOS",
                 "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS", "INMEDIATA"}});
    for (bool clerk : {false, true}) {
        SCOPED_TRACE(clerk ? "a clerk without 43" : "the box unticked");
        exec(QStringLiteral("delete from AJUSTES"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001' where TIDO_COD = 14"));
        if (clerk)
            sin_confirmar();
        Tfajustes *w = abra();
        QList<documentos::Paso> pasos;
        w->grabacion().al_paso = [&pasos](documentos::Paso p) { pasos << p; };
        linea(w, QStringLiteral("ZA3"), QStringLiteral("4"));
        ASSERT_TRUE(termine_linea(w));
        tecla(w, Qt::Key_F2);
        ASSERT_TRUE(w->ultima_grabacion().grabada);
        const int id = w->ultima_grabacion().id;
        EXPECT_EQ(value(QStringLiteral("select AJUS_NOAJUSTAR from AJUSTES where AJUS_ID = ?"), {id}).toString(), QStringLiteral("S"));
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and MVAR_IDREF = ?"), {id}), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 14 and ENCO_IDREF = ?"), {id}), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 14")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")), 0);
        EXPECT_FALSE(pasos.contains(documentos::Paso::Contabilizacion));
        EXPECT_FALSE(pasos.contains(documentos::Paso::Copia));
        EXPECT_TRUE(pasos.contains(documentos::Paso::Impresion));
        EXPECT_EQ(pasos.last(), documentos::Paso::Siguiente);
        ASSERT_FALSE(impresas.isEmpty());
        EXPECT_EQ(impresas.last(), QString::number(id)) << "the count is printed";
        // The next document, numbered after this one, starts as a single count.
        EXPECT_EQ(w->numero(), QStringLiteral("000002"));
        EXPECT_TRUE(w->CDetalle->isEmpty());
        EXPECT_EQ(w->pasada(), int(ajustes::Unica));
        cierre_ventanas();
    }
}

// Confirmed at the save: the stock at the date becomes the count, the book stock read is kept, one
// balanced voucher per book; a second F2 writes nothing.
TEST_F(GrabarAjuste, AConfirmedAdjustmentMakesTheStockTheCountAndIsPosted)
{
    Tfajustes *w = abra();
    ASSERT_TRUE(w->CkAjustar->isEnabled());
    w->CkAjustar->setChecked(true);
    linea(w, QStringLiteral("ZA3"), QStringLiteral("4"));
    ASSERT_TRUE(termine_linea(w));
    // Another clerk's exit of 1 between typing and F2: the database reads the book stock itself.
    grabe(12, 9905, "ZA3", "01", fecha, "-1", "1000");
    tecla(w, Qt::Key_F2);
    ASSERT_TRUE(w->ultima_grabacion().grabada) << errors().join(u'\n').toStdString();
    const int id = w->ultima_grabacion().id;
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select EXISTENCIA_FECHA('ZA3', '01', ?) from RDB$DATABASE"), {fecha})),
              Decimal(4));
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select AJUS_EXANT from AJUSTES_DETALLE where AJUS_ID = ?"), {id})),
              Decimal(9));
    comprobante_cuadrado(14, id);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 14")), 0);
    const int movimientos = cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14"));
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14")), movimientos);
}

// The prefix with two interfaces of the type (the demo's 9 and 10, the second closing to 425050):
// F2 shows the chooser, answered by keys. Escape stops the save there with nothing written and the
// document on screen; Down and Enter post with the second; Enter with the first. A count asks too.
TEST_F(GrabarAjuste, F2AsksForTheInterfaceAmongTheTwoOfThePrefixByKeys)
{
    exec(QStringLiteral("insert into INTERFAZ_INVENTARIO (ININ_ID, TIDO_COD, PREF_PRE, ININ_NOMBRE, TICO_COD, PRCO_PREF, ININ_CONFIRMAR, "
                        "ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE, "
                        "ININ_CENTRO, ININ_USUARIO) select 10, TIDO_COD, PREF_PRE, 'AJUSTE POR RECUPERACION', TICO_COD, PRCO_PREF, "
                        "ININ_CONFIRMAR, ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, "
                        "?, ININ_CENTRO, ININ_USUARIO from INTERFAZ_INVENTARIO where ININ_ID = 9"),
         {QStringLiteral("425050")});
    exec(QStringLiteral("update or insert into INTERFAZ_INVENTARIO_NIIF (ININ_ID, ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, "
                        "ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE) values (10, 'A', null, 'N', null, 'N', null, 'K', ?) "
                        "matching (ININ_ID)"),
         {QStringLiteral("425050")});
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO where TIDO_COD = 14 and PREF_PRE = '0000'")), 2);

    struct Caso {
        const char *caso;
        bool confirmado;
        QList<Qt::Key> teclas;
        bool grabada;
        const char *cuenta_cierre;   // the closing account the voucher uses (null: no voucher)
    };
    const Caso casos[] = {
        {"Escape", true, {Qt::Key_Escape}, false, nullptr},
        {"Down and Enter: the second", true, {Qt::Key_Down, Qt::Key_Return}, true, "425050"},
        {"Enter: the first", true, {Qt::Key_Return}, true, "531520"},
        {"a count asks too", false, {Qt::Key_Return}, true, nullptr},
    };
    const QString cantidades[] = {QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("3")};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        Tfajustes *w = abra();
        w->CkAjustar->setChecked(c.confirmado);
        linea(w, QStringLiteral("ZA3"), cantidades[n++ % 3]);
        ASSERT_TRUE(termine_linea(w));
        const int antes = registrados();
        QStringList vistas;
        QTimer elector;
        QObject::connect(&elector, &QTimer::timeout, &elector, [&vistas, &c] {
            for (QWidget *v : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<Tfpreginterfaz *>(v); d && d->isVisible()) {
                    const QAbstractItemModel *m = d->GrInterfaces->model();
                    for (int i = 0; i < m->rowCount(); ++i) {
                        QStringList fila;
                        for (int col = 0; col < m->columnCount(); ++col)
                            if (const QString t = m->index(i, col).data().toString().trimmed(); !t.isEmpty())
                                fila << t;
                        vistas << fila.join(u'|');
                    }
                    for (Qt::Key k : c.teclas)
                        QTest::keyClick(d->GrInterfaces, k);
                    return;
                }
        });
        elector.start(5);
        dialogs.clear();
        tecla(w, Qt::Key_F2);
        elector.stop();
        ASSERT_EQ(vistas.size(), 2);
        EXPECT_TRUE(vistas.at(0).contains(QStringLiteral("AJUSTE DE INVENTARIO"))) << vistas.at(0).toStdString();
        EXPECT_TRUE(vistas.at(1).contains(QStringLiteral("AJUSTE POR RECUPERACION"))) << vistas.at(1).toStdString();
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        EXPECT_EQ(w->ultima_grabacion().grabada, c.grabada);
        if (!c.grabada) {
            EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Interfaz);
            EXPECT_EQ(registrados(), antes);
            EXPECT_EQ(w->CDetalle->recordCount(), 1) << "the document stays on screen";
            cierre_ventanas();
            continue;
        }
        const int id = w->ultima_grabacion().id;
        EXPECT_EQ(registrados(), antes + 1);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 14 and ENCO_IDREF = ?"), {id}),
                  c.cuenta_cierre ? 1 : 0);
        if (c.cuenta_cierre) {
            comprobante_cuadrado(14, id);
            EXPECT_GT(cuenta(QStringLiteral("select count(*) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on "
                                            "e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 14 and e.ENCO_IDREF = ? and "
                                            "d.CUEN_COD = ?"),
                             {id, QString::fromLatin1(c.cuenta_cierre)}),
                      0);
        }
        cierre_ventanas();
    }
}

// A first pass of stand S1 registered by another clerk after this screen checked it: the save is
// refused with the pass rule's words and nothing of this one is committed.
TEST_F(GrabarAjuste, APassRegisteredMeanwhileRefusesTheSave)
{
    Tfajustes *w = abra();
    stand(w, QStringLiteral("S1"));
    pasada(w, ajustes::Primera);
    ASSERT_EQ(w->pasada(), int(ajustes::Primera));
    linea(w, QStringLiteral("ZA3"), QStringLiteral("4"));
    ASSERT_TRUE(termine_linea(w));
    const int otro = ajuste(ajustes::Primera, QStringLiteral("S1"), {{"ZA2", "1"}});
    tecla(w, Qt::Key_F2);
    EXPECT_FALSE(w->ultima_grabacion().grabada);
    EXPECT_EQ(infos_con(QStringLiteral("Ya existe la pasada")),
              QStringList{QStringLiteral("Ya existe la pasada 0 para la bodega 01 y la zona/stand S1")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES where AJUS_ID > 0 and AJUS_ID <> ?"), {otro}), 0);
}

// The footer adds up every line ("Items", "Exist.Anterior", "Nueva exist."): a load of a stand's items
// and F2 over the lines work it out once, whatever the number of lines, not once per line they touch.
// Counted on the screen itself (its footer text asked for), for a stand of 10 and of 40 items.
class AjusteQueCuentaSuPie : public Tfajustes {
public:
    mutable int pies = 0;

protected:
    QString texto_pie() const override
    {
        ++pies;
        return Tfajustes::texto_pie();
    }
};

TEST_F(GrabarAjuste, TheFooterIsWorkedOutOncePerLoadAndPerSaveWhateverTheLines)
{
    conf("AJUSTES", "TRAER AUTOMATICAMENTE LOS ARTICULOS DEL STAND", "SI");
    struct Caso {
        const char *stand;
        int articulos;
    };
    const Caso casos[] = {{"SP10", 10}, {"SP40", 40}};
    QList<int> en_carga, en_grabacion;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.stand);
        const QString stand_cod = QString::fromLatin1(c.stand);
        for (int i = 1; i <= c.articulos; ++i) {
            const QString cod = stand_cod + QStringLiteral("-%1").arg(i, 3, 10, QLatin1Char('0'));
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                                "ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values (?, ?, ?, 'UND', 'ZZ', '001', 'A', 'B', 'N', 0)"),
                 {cod, QStringLiteral("PIE ") + cod, cod});
            exec(QStringLiteral("insert into STANDS (STAND_COD, ARTI_COD, STAND_BODEGA) values (?, ?, '01')"), {stand_cod, cod});
        }
        auto *w = abra_pantalla<AjusteQueCuentaSuPie>();
        w->pies = 0;
        stand(w, stand_cod);
        ASSERT_EQ(w->CDetalle->recordCount(), c.articulos) << infos().join(u'\n').toStdString();
        EXPECT_TRUE(w->LbPie->text().startsWith(QStringLiteral("Items: %1 ").arg(c.articulos))) << w->LbPie->text().toStdString();
        en_carga << w->pies;
        w->pies = 0;
        tecla(w, Qt::Key_F2);
        ASSERT_TRUE(w->ultima_grabacion().grabada) << infos().join(u'\n').toStdString();
        EXPECT_EQ(lineas_guardadas(w->ultima_grabacion().id).size(), c.articulos);
        en_grabacion << w->pies;
        EXPECT_TRUE(w->CDetalle->isEmpty());
        cierre_ventanas();
    }
    // As many times for 40 lines as for 10, and a few at most.
    EXPECT_EQ(en_carga.first(), en_carga.last());
    EXPECT_LE(en_carga.last(), 3);
    EXPECT_EQ(en_grabacion.first(), en_grabacion.last());
    EXPECT_LE(en_grabacion.last(), 3);
}

}  // namespace ajuste_grabar
