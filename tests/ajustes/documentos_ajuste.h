#pragma once

// What the tests of the adjustment search, consultation, later confirmation and consolidation stand
// on: the entry screens' fixture (the demo company, the data modules, the inventory screens
// registered), the demo's adjustments removed, and adjustments written straight into AJUSTES and
// AJUSTES_DETALLE as a saved one leaves them: a count (AJUS_NOAJUSTAR 'S') moves nothing; one written
// in effect takes effect through the database, line by line.

#include "entradas/documentos_entrada.h"
#include "entradas/entrada_fixture.h"
#include "support/replica_companias.h"

#include "documents/pantalladocumento.h"
#include "items/dmart.h"
#include "parties/dmter.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/db/decimal.h"
#include "stock/dminv.h"

#include <QApplication>
#include <QDate>
#include <QWidget>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <optional>

namespace documentos_ajuste {

class AjustesPantallaTest : public documentos_entrada::EntradasPantallaTest {
protected:
    void SetUp() override
    {
        EntradasPantallaTest::SetUp();
        if (HasFatalFailure())
            return;
        // The print an F2 opens is closed (the prints have tests of their own); the ids it was
        // handed are noted.
        impresos.clear();
        impresion_.emplace(QStringLiteral("Tfimprajuste"), [this] { impresos << fdmInv->id_ajuste; });
        cierre_impresion_.emplace(QStringLiteral("Tfimprajuste"));
        exec(QStringLiteral("delete from AJUSTES where AJUS_ID > 4 or AJUS_ID <= 0"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 14 and AUDI_IDDOC > 4"));
        exec(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO"));
        setConfigs({{"INVENTARIO", "AJUSTES", "HACER AJUSTES POR CONTEO FISICO POR STAND", "NO"},
                    {"INVENTARIO", "AJUSTES", "TRAER AUTOMATICAMENTE LOS ARTICULOS DEL STAND", "NO"},
                    {"INVENTARIO", "AJUSTES", "VER EXISTENCIA ANTERIOR AL HACER AJUSTES DE INVENTARIO", "SI"},
                    {"INVENTARIO", "AJUSTES", "PERMITIR VARIAS OCURRENCIAS DEL MISMO ARTICULO EN EL AJUSTE", "SI"},
                    {"INVENTARIO", "AJUSTES", "VER EXISTENCIA DE ARTICULOS DESDE LOS AJUSTES", "NO"},
                    {"INVENTARIO", "AJUSTES", "SUGERIR CODIGO DE ARTICULO SIGUIENTE EN AJUSTES DE EXISTENCIAS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", "NO"}});
    }

    // The ids the print was handed, in order.
    QStringList impresos;
    // The items' and third parties' data modules, as the program has them when lines are typed.
    TfdmArt art;
    Tfdmter ter;

    // A key on a screen made the active window again first: offscreen, a modal window that closes
    // (the print) does not give the activation back. The lines take the focus when nothing of the
    // screen holds it.
    static void tecla_en(TPantallaDocumento *w, Qt::Key k)
    {
        ASSERT_TRUE(activate(w));
        if (!w->isAncestorOf(QApplication::focusWidget()))
            w->DgDetalle->setFocus();
        tecla(k);
    }

    std::optional<entrada_fixture::Registro> impresion_;
    std::optional<entrada_fixture::CierreVentanas> cierre_impresion_;

    // One line: item, new stock (the count, in the item's base unit) and lot.
    struct Linea {
        const char *articulo = "100101";
        const char *cantidad = "5";
        const char *lote = "";
    };
    // A registered adjustment (a count unless `noajustar` is "N": then written as a count and confirmed).
    struct Ajuste {
        qint64 id;
        const char *numero = "000101";
        QDate fecha = QDate(2026, 12, 10);
        const char *bodega = "01";
        const char *concepto = "Conteo";
        const char *stand = "";
        int pasada = 3;
        const char *noajustar = "S";
        QList<Linea> lineas = {Linea{}};
        const char *prefijo = "0000";
    };
    qint64 ajuste(const Ajuste &a)
    {
        dm.Velquor.execute(QStringLiteral("insert into AJUSTES (AJUS_ID, TIDO_COD, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, "
                                          "AJUS_STAND, AJUS_PASADA, AJUS_NOAJUSTAR, AJUS_ANULADO, AJUS_USUARIO, AJUS_OBS) "
                                          "values (?, 14, ?, ?, ?, ?, ?, ?, ?, 'S', 'N', ?, 'Contado en la mañana')"),
                           {a.id, QString::fromLatin1(a.prefijo), QString::fromLatin1(a.bodega), QString::fromLatin1(a.numero), a.fecha,
                            QString::fromUtf8(a.concepto), QString::fromUtf8(a.stand), a.pasada, dm.usuario_actual});
        int item = 0;
        for (const Linea &l : a.lineas) {
            ++item;
            exec(QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, AJDE_DESC, "
                                              "AJUS_EXANT, AJUS_EXNUE, AJUS_UNIDAD, AJUS_FACTOR, AJUS_LOTE, AJDE_ANULADO) "
                                              "values (?, ?, ?, ?, ?, (select ARTI_DES from ARTICULO where ARTI_COD = ?), 0, ?, "
                                              "(select ARTI_UNIDAD from ARTICULO where ARTI_COD = ?), 1, ?, 'N')"),
                               {a.id, item, QString::fromLatin1(l.articulo), QString::fromLatin1(l.articulo), QString::fromLatin1(a.bodega),
                                QString::fromLatin1(l.articulo), QVariant::fromValue(dec(l.cantidad)), QString::fromLatin1(l.articulo),
                                *l.lote ? QVariant(QString::fromLatin1(l.lote)) : QVariant()});
        }
        // In effect: confirmed once its lines are in, as a later confirmation does.
        if (QLatin1String(a.noajustar) == QLatin1String("N"))
            dm.Velquor.execute(QStringLiteral("update AJUSTES set AJUS_NOAJUSTAR = 'N' where AJUS_ID = ?"), {a.id});
        return a.id;
    }

    QString de_ajuste(const char *columna, qint64 id)
    {
        return db::variantToText(value(QStringLiteral("select %1 from AJUSTES where AJUS_ID = ?").arg(QLatin1String(columna)), {id}));
    }
    // The lines of an adjustment as "item|count|lot", in line order.
    QStringList lineas(qint64 id)
    {
        return filas(QStringLiteral("select ARTI_COD, AJUS_EXNUE, coalesce(AJUS_LOTE, '') from AJUSTES_DETALLE where AJUS_ID = ? "
                                    "order by AJUS_ITEM"),
                     {id});
    }
    // The ledger rows of an adjustment that count.
    int movimientos(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and MVAR_IDREF = ? "
                                     "and coalesce(MVAR_ANULADO, 'N') = 'N'"),
                      {id});
    }
    int comprobantes(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 14 and ENCO_IDREF = ?"), {id});
    }
    int pendientes(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 14 and COPE_IDDOC = ?"), {id});
    }
    // The stock of an item in a warehouse at the end of a day.
    QString existencia_a(const char *articulo, const char *bodega, const QDate &fecha)
    {
        return db::variantToText(value(QStringLiteral("select EXISTENCIA_A_FECHA(?, ?, null, ?) from RDB$DATABASE"),
                                       {QString::fromLatin1(articulo), QString::fromLatin1(bodega), fecha}));
    }
};

// The same with the stock company reachable: companies 002 and 003 made from the demo company,
// warehouse 01 copying to 002, the copy of movements on and immediate.
class AjustesReplicaTest : public AjustesPantallaTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepare_companias_replica(loc, secretos));
        AjustesPantallaTest::SetUp();
        if (HasFatalFailure())
            return;
        replicacion(true);
        setConfigs({{"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"},
                    {"INVENTARIO", "ARTICULOS",
                     "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS", "INMEDIATA"}});
        exec(QStringLiteral("update BODEGA set BODE_REPLICA = '002', BODE_PREFENTREP = null where BODE_COD = '01'"));
    }
    void TearDown() override
    {
        AjustesPantallaTest::TearDown();
        suelte_secretos_replica();
    }
    // The copies in the stock company: "concept|in effect flag|annulled".
    QStringList copias()
    {
        return filas(QStringLiteral("select AJUS_CONC, AJUS_NOAJUSTAR, AJUS_ANULADO from AJUSTES where AJUS_CONC starting with "
                                    "'Ajuste No.' order by AJUS_ID"),
                     {}, QStringLiteral("002"));
    }
    // The rows waiting in the copy queue: "id|kind|key".
    QStringList cola() { return filas(QStringLiteral("select RPAE_ID, RPAE_TIPO, ARTI_COD from REPLICA_ARTICULO_ESTADO order by RPAE_ID")); }
    // A company that cannot be reached, and the path the program tries for it.
    QString base_lejana() const { return loc.location() + QStringLiteral("/datos/009/velquor.fdb"); }

    QTemporaryDir secretos;
};

}  // namespace documentos_ajuste
