#pragma once

// What the tests of the production plans' database side stand on: the assembly tests' company (components
// ZC1 and ZC2 with 100 units each in warehouse 01 at 100 and 50; products ZP1 (ZC1 x 2), ZP2 (ZC1 x 1,
// ZC2 x 1), ZP3 (12.5 % of ZC2), ZP4 without a bill), no plan of the demo's, the plans' prefix "0000" and
// an accounting interface of type 27 with the demo's control accounts, and helpers that write a plan as
// its save writes it and read back what the procedures made of it.

#include "ensambles/ensamble_fixture.h"

#include <QDate>
#include <QMap>

namespace pdb_fixture {

// One consolidated line as the database left it.
struct LineaConsolidada {
    int item = 0;
    db::Decimal cant, exist, ordenar;
    int tipo = 0;
    QVariant ordenid;
    QString unidad;
};

class PlanDbTest : public ensamble_fixture::EnsambleTest {
protected:
    void SetUp() override
    {
        EnsambleTest::SetUp();
        if (HasFatalFailure())
            return;
        // The demo's plans and the orders they generated are not these tests' business.
        exec(QStringLiteral("delete from ORDENES_INVENTARIO where ORIN_TIPOREF = 27"));
        exec(QStringLiteral("delete from PLAN_PRODUCCION"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 27"));
        exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, "
                            "PREF_CENTRO, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (27, '0000', '000001', 'S', 'N', '01', "
                            "'01', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE)"));
        exec(QStringLiteral("update or insert into INTERFAZ_INVENTARIO (ININ_ID, TIDO_COD, PREF_PRE, ININ_NOMBRE, TICO_COD, "
                            "PRCO_PREF, ININ_CONFIRMAR, ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CONSUMO, ININ_TOTAL, "
                            "ININ_CTACIERRE, ININ_CENTRO, ININ_USUARIO) values (927, 27, '0000', 'PLAN DE PRUEBA', 'PR', "
                            "'0000', 'N', 'K', '839505', 'N', 'N', 'K', '891505', 'B', 'ADMIN') matching (ININ_ID)"));
    }

    // A registered plan (id from CAMBIE_ID_PLANPROD, the prefix's next number), as the plan's save writes
    // its header. An empty warehouse is left null.
    // A new id from an id procedure (CAMBIE_ID_PLANPROD, CAMBIE_ID_ORDENPROD), in its own transaction.
    int nuevo_id(const char *procedimiento)
    {
        db::Transaction tr(admin);
        db::Statement s(tr, QStringLiteral("execute procedure ") + QString::fromLatin1(procedimiento));
        s.execute();
        const int id = s.value(0).toInt();
        tr.commit();
        return id;
    }

    int plan(const QDate &inicio, const QString &origen = QStringLiteral("01"), const QString &destino = QStringLiteral("03"),
             const QString &prefijo = QStringLiteral("0000"))
    {
        const int id = nuevo_id("CAMBIE_ID_PLANPROD");
        const QString numero = value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 27 and PREF_PRE = ?"),
                                     {prefijo})
                                   .toString();
        exec(QStringLiteral("insert into PLAN_PRODUCCION (PLPR_ID, PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, PLPR_FECFIN, PLPR_CONC, "
                            "PLPR_ANULADO, PLPR_TRANSMIT, PLPR_NUMOK, PLPR_USUARIO, PLPR_BODORI, PLPR_BODDES) values (?, ?, ?, ?, "
                            "?, 'PLAN DE PRUEBA', 'N', 'N', 'N', 'ADMIN', ?, ?)"),
             {id, prefijo, numero, inicio, inicio.addDays(1), origen.isEmpty() ? QVariant() : QVariant(origen),
              destino.isEmpty() ? QVariant() : QVariant(destino)});
        return id;
    }

    // One line of a plan, in the unit given (its factor), with the waste given.
    void linea(int id, int item, const char *arti, const char *cant, const char *unidad = "UND", const char *factor = "1",
               const char *merma = "0")
    {
        exec(QStringLiteral("insert into PLAN_PRODUCCION_DET (PLPR_ID, PLPD_ITEM, ARTI_COD, PLPD_CODBAR, PLPD_DESC, PLPD_CANT, "
                            "PLPD_UNIDAD, PLPD_FACTOR, PLPD_ANULADO, PLPD_TRANSMIT, PLPD_MERMA, PLPD_PESO) values (?, ?, ?, ?, "
                            "'LINEA', ?, ?, ?, 'N', 'N', ?, 0)"),
             {id, item, QString::fromLatin1(arti), QString::fromLatin1(arti), QVariant::fromValue(dec(cant)),
              QString::fromLatin1(unidad), QVariant::fromValue(dec(factor)), QVariant::fromValue(dec(merma))});
    }

    void consolide(int id) { exec(QStringLiteral("execute procedure CONSOLIDE_PRODUCCION ?"), {id}); }
    void genere(int id) { exec(QStringLiteral("execute procedure GENERE_ORDEN_INV_PLAN ?"), {id}); }

    // The consolidated lines of a plan by item code (an item with several lines: the first by number).
    QMap<QString, LineaConsolidada> consolidado(int id)
    {
        QMap<QString, LineaConsolidada> r;
        const QList<db::Row> filas = admin.select(
            QStringLiteral("select ARTI_COD, PLPC_ITEM, PLPC_CANT, PLPC_EXIST, PLPC_ORDENAR, PLPC_ORDENTIPO, PLPC_ORDENID, "
                           "PLPC_UNIDAD from PLAN_PRODUCCION_CONS where PLPD_ID = ? order by PLPC_ITEM desc"),
            {id});
        for (const db::Row &f : filas) {
            LineaConsolidada l;
            l.item = f.value(1).toInt();
            l.cant = db::toDecimalOrZero(f.value(2));
            l.exist = db::toDecimalOrZero(f.value(3));
            l.ordenar = db::toDecimalOrZero(f.value(4));
            l.tipo = f.value(5).toInt();
            l.ordenid = f.value(6);
            l.unidad = f.text(7).trimmed();
            r.insert(f.text(0).trimmed(), l);
        }
        return r;
    }
    int lineas_consolidadas(int id) { return cuenta(QStringLiteral("select count(*) from PLAN_PRODUCCION_CONS where PLPD_ID = ?"), {id}); }

    int ordenes_del_plan(int id)
    {
        return cuenta(QStringLiteral("select count(*) from ORDENES_INVENTARIO where ORIN_TIPOREF = 27 and ORIN_IDREF = ?"), {id});
    }
    db::Decimal ordenado(const char *arti, const char *bodega = "01")
    {
        return db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(SABO_ORDENADO), 0) from SALDOS_BODEGA where ARTI_COD = ? "
                                                        "and BODE_COD = ?"),
                                         {QString::fromLatin1(arti), QString::fromLatin1(bodega)}));
    }
    int auditoria(int id, const char *oper)
    {
        return cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 27 and AUDI_IDDOC = ? and AUDI_OPER = ?"),
                      {id, QString::fromLatin1(oper)});
    }
    int comprobantes(int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 27 and ENCO_IDREF = ?"), {id});
    }

    // The posting as the consultation's F11 runs it (the program's posting of the plan, no NIIF pass).
    int contabilice(int id, int interfaz = 927) { return inv.contabilice_planproduccion(id, interfaz, db::Clock::today()); }

    // The message of the database's refusal of a statement run as the program's user ("" when it passed).
    QString rechazo(const QString &sql, const QVariantList &params = {})
    {
        try {
            dm.Velquor.execute(sql, params);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

}  // namespace pdb_fixture
