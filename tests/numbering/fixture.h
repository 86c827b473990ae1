/*
 * Puts numbered documents straight into the company database and exposes the strings in which the
 * number checks leave the ids they find, so a test can compare the program's answers with rows it
 * wrote itself. documento() looks its type up in mapa_documentos, lets cree_tabla() create or
 * empty the table on first use, and inserts one row with the columns that table demands.
 * llene_ranuras() marks the strings before a call and ranuras_distintas() tells afterwards which
 * ones changed. tablas remembers the prepared tables, so later documents of a test add to the
 * earlier ones instead of wiping them.
 */
#pragma once

// The main data module over a fresh copy of the demo company, with the area data modules that hold
// the found-id slots, recording dialogs, and an owner's connection to set up document tables the way
// their areas will create them. The clock runs and the user is not an administrator.

#include "purchasing/dmcxp.h"
#include "receivables/dmbnc.h"
#include "receivables/dmcar.h"
#include "receivables/dmcja.h"
#include "sales/dmfact.h"
#include "shell/dmimport.h"
#include "shell/mapadocumentos.h"
#include "stock/dminv.h"
#include "support/empresa.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

// GoogleTest builds a new object of this class for every TEST_F, so the modules and the list of
// prepared tables start afresh with each test.
class NumeracionTest : public CompanyTest {
protected:
    // Both values are set in the constructor because GoogleTest runs it before SetUp(): they
    // already stand when CompanyTest::SetUp() is called.
    NumeracionTest()
    {
        reloj = QDateTime();
        administrador = false;
    }

    void SetUp() override
    {
        // A failed ASSERT in the base SetUp() leaves just that function, so the failure has to be
        // asked for afterwards; otherwise the modules would be built over a company that was not
        // set up. GoogleTest then skips the test body but still runs TearDown().
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        // The modules must exist before a number check can leave an id anywhere. An inventory
        // module takes the slots over when no other instance holds them and a second one gets
        // none, so a test that wants its own instance resets inv first.
        inv = std::make_unique<TfdmInv>();
        fact = std::make_unique<Tfdmfact>();
        car = std::make_unique<Tfdmcar>();
        cja = std::make_unique<Tfdmcja>();
        cxp = std::make_unique<Tfdmcxp>();
        bnc = std::make_unique<Tfdmbnc>();
        imp = std::make_unique<Tfdmimport>();
    }
    void TearDown() override
    {
        // The modules are destroyed here by hand, in the reverse order of their creation, because
        // the members would otherwise live until the fixture object goes, after
        // CompanyTest::TearDown(). reset() on an empty pointer does nothing, so a test may have
        // dropped a module already and SetUp() may have returned early.
        admin.close();
        imp.reset();
        bnc.reset();
        cxp.reset();
        cja.reset();
        car.reset();
        fact.reset();
        inv.reset();
        CompanyTest::TearDown();
    }

    // Every found-id slot of the area data modules by its name.
    QHash<QString, QString *> ranuras()
    {
        // The pointers lead into the seven modules and are good as long as those live. Once a test
        // has reset one of them, neither this method nor the two built on it may be called. The
        // keys are matched against nombreRanura() of the document map, so a slot renamed there has
        // to be renamed here too.
        return {
            {"id_cambio_costo", &inv->id_cambio_costo},
            {"id_entrada", &inv->id_entrada},
            {"id_salida", &inv->id_salida},
            {"id_traslado", &inv->id_traslado},
            {"id_ajuste", &inv->id_ajuste},
            {"id_ensamble", &inv->id_ensamble},
            {"id_desensamble", &inv->id_desensamble},
            {"id_reserva", &inv->id_reserva},
            {"id_orden_inventario", &inv->id_orden_inventario},
            {"id_orden_produccion", &inv->id_orden_produccion},
            {"id_entrada_produccion", &inv->id_entrada_produccion},
            {"id_plan_produccion", &inv->id_plan_produccion},
            {"id_salida_produccion", &inv->id_salida_produccion},
            {"id_devolucion_produccion", &inv->id_devolucion_produccion},
            {"id_factura", &fact->id_factura},
            {"id_remision", &fact->id_remision},
            {"id_pedido", &fact->id_pedido},
            {"id_devolucion", &fact->id_devolucion},
            {"id_entrega_muestras", &fact->id_entrega_muestras},
            {"id_nota_debito_cliente", &car->id_nota_debito_cliente},
            {"id_nota_credito_cliente", &car->id_nota_credito_cliente},
            {"id_aplicacion_cliente", &car->id_aplicacion_cliente},
            {"id_pago_cliente", &car->id_pago_cliente},
            {"id_anticipo_cliente", &car->id_anticipo_cliente},
            {"id_recibo_caja", &cja->id_recibo_caja},
            {"id_egreso", &cja->id_egreso},
            {"id_recibo_provisional", &cja->id_recibo_provisional},
            {"id_nota_debito_proveedor", &cxp->id_nota_debito_proveedor},
            {"id_nota_credito_proveedor", &cxp->id_nota_credito_proveedor},
            {"id_aplicacion_proveedor", &cxp->id_aplicacion_proveedor},
            {"id_anticipo_proveedor", &cxp->id_anticipo_proveedor},
            {"id_devolucion_cheque", &bnc->id_devolucion_cheque},
            {"id_importacion", &imp->id_importacion},
            {"id_factura_proforma", &imp->id_factura_proforma},
            {"id_gastos_importacion", &imp->id_gastos_importacion},
            {"id_solicitud_importacion", &imp->id_solicitud_importacion},
        };
    }
    // Tests fill the slots with "x", which is no id: a slot still holding "x" was not touched,
    // while an empty one was cleared by the call.
    void llene_ranuras(const QString &texto)
    {
        // Iterating a QHash gives its values, here pointers, so the text lands in the modules
        // although the hash itself is a temporary.
        for (QString *r : ranuras())
            *r = texto;
    }
    // The names of the slots that do not hold `texto`.
    QStringList ranuras_distintas(const QString &texto)
    {
        QStringList nombres;
        // Kept in a local because begin() and end() must come from the same hash, and ranuras()
        // builds a new one at each call.
        const auto todas = ranuras();
        for (auto it = todas.begin(); it != todas.end(); ++it)
            if (*it.value() != texto)
                nombres << it.key();
        // QHash has no fixed order; sorting lets tests compare the result with a literal list.
        // After llene_ranuras("x") and a hit that writes "1011" to id_entrada, the result is
        // {"id_entrada"}.
        nombres.sort();
        return nombres;
    }

    // Creates the document table of a type as its area will (id, prefix, number and, where the table
    // keeps several types, the type), readable by the program's users.
    void cree_tabla(const DocumentoNumerado &d)
    {
        // Firebird stores unquoted names in upper case, so the map's name is raised before it is
        // looked up in RDB$RELATIONS. The same spelling serves as the key in tablas and in the
        // comparisons of documento().
        const QString tabla = d.nombreTabla().toUpper();
        // A table is prepared once per test. Without this return, the second of two documents of
        // type 11 would empty the table and take the first one with it.
        if (tablas.contains(tabla))
            return;
        // A table the schema has already (the entries) is used as it is, without the demo's documents.
        if (admin.selectValue(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?"), {tabla}).toInt() > 0) {
            // The production documents made on the demo's orders hold their orders: they go first.
            if (tabla == QLatin1String("PRODUCCION_ORDEN"))
                for (const char *hecho : {"PRODUCCION_ENTRADA_ENC", "PRODUCCION_SALIDA_ENC", "PRODUCCION_DEVOLUCION"})
                    admin.execute(QStringLiteral("delete from ") + QLatin1String(hecho));
            // The rows go whatever their type, so where types share a table the first one prepared
            // empties it for the others. Preparing the order table also removes production
            // entries, exits and returns a test has already written; a test that needs both has to
            // write the order first.
            admin.execute(QStringLiteral("delete from ") + tabla);
            tablas.insert(tabla);
            return;
        }
        // Type 92 is numbered by year and period, so both columns are small integers. The other
        // types get texts of 4 and 6 characters, which limits the prefixes and numbers a test may
        // store.
        const bool nomina = d.tipo == 92;
        QString ddl = QStringLiteral("create table ") + tabla + u'(' + QLatin1String(d.id) +
                      QStringLiteral(" integer not null primary key, ") + QLatin1String(d.prefijo) +
                      (nomina ? QStringLiteral(" smallint, ") : QStringLiteral(" varchar(4), ")) +
                      QLatin1String(d.numero) + (nomina ? QStringLiteral(" smallint") : QStringLiteral(" varchar(6)"));
        // columna_tipo is null when the table keeps a single type; documento() makes the same
        // test, so the table and the insert agree on this column.
        if (d.columna_tipo)
            ddl += QStringLiteral(", ") + QLatin1String(d.columna_tipo) + QStringLiteral(" integer");
        ddl += u')';
        admin.executeImmediate(ddl);
        admin.executeImmediate(QStringLiteral("grant all on ") + tabla + QStringLiteral(" to public"));
        tablas.insert(tabla);
    }
    void cree_tabla(int tipo)
    {
        const DocumentoNumerado *d = mapa_documentos::busque(tipo);
        // ASSERT_NE needs a function returning void and leaves this one alone: the calling test
        // goes on with a failure recorded and no table prepared.
        ASSERT_NE(d, nullptr) << tipo;
        cree_tabla(*d);
    }
    // A document of `tipo` (its table created when missing).
    void documento(int tipo, int id, const QVariant &prefijo, const QVariant &numero)
    {
        // Column names gather in sql and their literal values in requeridas, so each branch below
        // must extend both in the same order. The number is stored as given: callers pass it
        // already padded, for the checks look for six digits.
        const DocumentoNumerado *d = mapa_documentos::busque(tipo);
        ASSERT_NE(d, nullptr) << tipo;
        cree_tabla(*d);
        QString sql = QStringLiteral("insert into ") + d->nombreTabla() + u'(' + QLatin1String(d->id) + u',' +
                      QLatin1String(d->prefijo) + u',' + QLatin1String(d->numero);
        // The bound values follow the order of the column names: id, prefix, number and then,
        // where there is one, the type.
        QVariantList valores{id, prefijo, numero};
        if (d->columna_tipo) {
            sql += u',' + QLatin1String(d->columna_tipo);
            valores << tipo;
        }
        // The columns the real tables require besides the number.
        QString requeridas;
        // The branches presume a table the schema already has. One made by cree_tabla() lacks
        // these further columns, so a type whose table is created there must stay out of them.
        const QString tabla = d->nombreTabla().toUpper();
        if (tabla == QLatin1String("ENTRADAS") || tabla == QLatin1String("SALIDAS")) {
            // The date column takes the first four letters of the table name: ENTRADAS gives
            // ENTR_FECHA and SALIDAS gives SALI_FECHA.
            sql += QStringLiteral(", BODE_COD, ") + tabla.left(4) + QStringLiteral("_FECHA");
            requeridas = QStringLiteral(", '01', '2026-12-01'");
        } else if (tabla == QLatin1String("TRASFERENCIAS")) {
            sql += QStringLiteral(", BODE_COD, TRAN_BODDES, TRAN_FECHA");
            requeridas = QStringLiteral(", '01', '02', '2026-12-01'");
        } else if (tabla == QLatin1String("ENSAMBLES")) {
            sql += QStringLiteral(", BODE_COD, ENSA_FECHA");
            requeridas = QStringLiteral(", '01', '2026-12-01'");
        } else if (tabla == QLatin1String("RESERVAS")) {
            sql += QStringLiteral(", BODE_COD, RESE_FECHA");
            requeridas = QStringLiteral(", '01', '2026-12-01'");
        } else if (tabla == QLatin1String("ORDENES_INVENTARIO")) {
            sql += QStringLiteral(", ORIN_FECHA");
            requeridas = QStringLiteral(", '2026-12-01'");
        } else if (tabla == QLatin1String("DESENSAMBLES")) {
            sql += QStringLiteral(", BODE_COD, DESE_FECHA");
            requeridas = QStringLiteral(", '01', '2026-12-01'");
        } else if (tabla == QLatin1String("AJUSTES")) {
            sql += QStringLiteral(", BODE_COD, AJUS_FECHA");
            requeridas = QStringLiteral(", '01', '2026-12-01'");
        } else if (tabla == QLatin1String("ENTREGA_MUESTRAS")) {
            // A registered delivery names its date and its seller.
            sql += QStringLiteral(", ENMU_FECHA, VEND_COD");
            requeridas = QStringLiteral(", '2026-12-01', 1");
        } else if (tabla == QLatin1String("RUTERO")) {
            sql += QStringLiteral(", RUTE_FECHA");
            requeridas = QStringLiteral(", '2026-12-01'");
        } else if (tabla == QLatin1String("RECIBOS_CAJA")) {
            sql += QStringLiteral(", RECA_FECHA");
            requeridas = QStringLiteral(", '2026-12-01'");
        } else if (tabla == QLatin1String("PLAN_PRODUCCION")) {
            sql += QStringLiteral(", PLPR_FECINI");
            requeridas = QStringLiteral(", '2026-12-01'");
        } else if (tabla == QLatin1String("PRODUCCION_ORDEN")) {
            sql += QStringLiteral(", PROR_FECHA");
            requeridas = QStringLiteral(", '2026-12-01'");
        } else if (tabla == QLatin1String("PRODUCCION_ENTRADA_ENC") || tabla == QLatin1String("PRODUCCION_SALIDA_ENC") ||
                   tabla == QLatin1String("PRODUCCION_DEVOLUCION")) {
            // A document made on an order names an active one.
            admin.execute(QStringLiteral("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA) "
                                         "select 999999, 'ZZ', '999999', date '2026-12-01' from RDB$DATABASE "
                                         "where not exists (select 1 from PRODUCCION_ORDEN where PROR_ID = 999999)"));
            // The three table names begin alike, so the date column is chosen by name instead of
            // being cut from the table's.
            const QString columna = tabla == QLatin1String("PRODUCCION_ENTRADA_ENC")  ? QStringLiteral("PRDE_FECHA")
                                    : tabla == QLatin1String("PRODUCCION_SALIDA_ENC") ? QStringLiteral("PRSA_FECHA")
                                                                                      : QStringLiteral("PRDD_FECHA");
            // Order 999999 was inserted above by a select on the one-row RDB$DATABASE, which
            // yields nothing once the order exists; a second document therefore reuses it instead
            // of repeating its key.
            sql += QStringLiteral(", PROR_ID, ") + columna;
            requeridas = QStringLiteral(", 999999, '2026-12-01'");
        } else if (tabla == QLatin1String("FACTURAS") || tabla == QLatin1String("REMISIONES_VENTA") ||
                   tabla == QLatin1String("DEVOLUCIONES_VENTAS") || tabla == QLatin1String("PEDIDOS") ||
                   tabla == QLatin1String("FACTURAS_COMPRA") || tabla == QLatin1String("REMISION_PROVEEDOR") ||
                   tabla == QLatin1String("ORDENES_COMPRA") || tabla == QLatin1String("DEVOLUCIONES_COMPRAS") ||
                   tabla == QLatin1String("COTIZACION_PROVEEDOR") || tabla == QLatin1String("NOTAS_DEBITO_PROVEEDOR") ||
                   tabla == QLatin1String("NOTAS_CREDITO_PROVEEDOR") || tabla == QLatin1String("APLICACION_PROVEDOR") ||
                   tabla == QLatin1String("ANTICIPOS_PROVEEDOR") || tabla == QLatin1String("ANTICIPOS_CLIENTE") ||
                   tabla == QLatin1String("RECIBO_PROVISIONAL") || tabla == QLatin1String("NOTAS_DEBITO_CLIENTES") ||
                   tabla == QLatin1String("NOTAS_CREDITO_CLIENTES") || tabla == QLatin1String("APLICACION_CLIENTE") ||
                   tabla == QLatin1String("EGRESOS")) {
            // The sales, purchase, supplier account and cash documents are dated.
            sql += u',' + QLatin1String(d->numero).left(4) + QStringLiteral("_FECHA");
            requeridas = QStringLiteral(", '2026-12-01'");
        } else if (tabla == QLatin1String("DEVOLUCION_CHEQUES")) {
            // A returned cheque is dated and names the account it had been deposited in.
            sql += QStringLiteral(", DVCH_FECHA, CUBA_COD");
            requeridas = QStringLiteral(", '2026-12-01', 1");
        } else if (tabla == QLatin1String("CAMBIO_COSTO")) {
            // A registered cost change names its item and new cost.
            sql += QStringLiteral(", CACO_FECHA, ARTI_COD, CACO_NVOCOSTO");
            requeridas = QStringLiteral(", '2026-12-01', '100101', 1000");
        }
        // The type's placeholder stands before the literals, as its column does in the list. A
        // table with a type column and a date ends in values (?, ?, ?, ?, '2026-12-01').
        sql += QStringLiteral(") values (?, ?, ?") + QString(d->columna_tipo ? ", ?" : "") + requeridas + u')';
        // Id, prefix and number travel as parameters, so a prefix such as O'1 is stored as it is.
        admin.execute(sql, valores);
    }
    // These stay null until SetUp() has run, and a test may empty one early.
    std::unique_ptr<TfdmInv> inv;
    std::unique_ptr<Tfdmfact> fact;
    std::unique_ptr<Tfdmcar> car;
    std::unique_ptr<Tfdmcja> cja;
    std::unique_ptr<Tfdmcxp> cxp;
    std::unique_ptr<Tfdmbnc> bnc;
    std::unique_ptr<Tfdmimport> imp;
    // Upper-case names of the tables this test has already created or emptied.
    QSet<QString> tablas;
};
