#pragma once
// The 500-line documents the entry benchmarks post, and the floor they are measured against.
//
// Two shapes of the same document: "spread", 500 items kept by warehouse taken at an even step over the
// whole catalogue in code order (every 36th of a 20,000-item company), as a real purchase touches the
// catalogue; and "consecutive", the first 500 such items in code order, whose balance and closing rows
// share pages (the ledger at its cheapest).
//
// The floor is the least any ledger that keeps the balances and monthly closings asked of it can do for
// the same document, by bare statements of the owner with the ledger's triggers let pass (a bulk load's
// mark): each row into the ledger with its indexes, and the item's, warehouse's and lot's balance rows
// moved by key. Back-dated, also the lot's quantity closings and the item's cost closings of every
// month since moved, and the item's rows since read once, as valuing it again must. No check, no
// valuation. It is one statement, so that nothing but the engine's own work is measured; it is kept
// here alone because which balance and closing rows a line moves is the ledger's design, and the floor
// follows it.

#include "medida.h"

#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace documento_banco {

constexpr int kLineas = 500;

enum class Forma { Dispersa, Consecutiva };

inline const char *nombre(Forma f)
{
    return f == Forma::Dispersa ? "spread" : "consecutive";
}

// The items of a document of that shape (fewer than 500 only on a company that has fewer).
inline QStringList articulos(db::Connection &c, Forma forma)
{
    QStringList todos;
    for (const db::Row &r : c.select(QStringLiteral("select ARTI_COD from ARTICULO where ARTI_EXIST = 'B' and ARTI_COD starting with 'G' "
                                                    "order by ARTI_COD")))
        todos << r.text(0);
    if (forma == Forma::Consecutiva || todos.size() <= kLineas)
        return todos.mid(0, kLineas);
    QStringList r;
    const qsizetype paso = todos.size() / kLineas;
    for (qsizetype i = 0; i < kLineas; ++i)
        r << todos[i * paso];
    return r;
}

// The lines of the document `doc` kept in the owner's table LINEAS_BANCO, which the floor reads
// (made when missing; the document's earlier lines are replaced).
inline void guardeLineas(db::Connection &dueno, int doc, const QStringList &articulos)
{
    if (dueno.selectValue(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'LINEAS_BANCO'")).toInt() == 0)
        dueno.executeImmediate(QStringLiteral("create table LINEAS_BANCO (LIBA_DOC integer not null, LIBA_ITEM integer not null, "
                                              "ARTI_COD varchar(15) not null, constraint PK_LINEAS_BANCO primary key (LIBA_DOC, LIBA_ITEM))"));
    db::Transaction tr(dueno);
    db::Statement borre(tr, QStringLiteral("delete from LINEAS_BANCO where LIBA_DOC = ?"));
    borre.bindAll({doc});
    borre.execute();
    db::Statement s(tr, QStringLiteral("insert into LINEAS_BANCO (LIBA_DOC, LIBA_ITEM, ARTI_COD) values (?, ?, ?)"));
    int item = 0;
    for (const QString &a : articulos) {
        s.bindAll({doc, ++item, a});
        s.execute();
    }
    tr.commit();
}

// The floor of the lines of document `doc` dated `fecha`, moving each line's balances by `cant` and
// `valor`: with `id` > 0 its rows go into the ledger as document 11/`id` (5 units at 1,234.5 a line);
// with `id` 0 only the balances and closings move (with the opposite amounts, that undoes a run).
inline void piso(db::Transaction &tr, int doc, int id, const QDate &fecha, bool atrasada, const QString &cant, const QString &valor)
{
    const QDate mes(fecha.year(), fecha.month(), fecha.daysInMonth());
    db::Statement s(tr,
                    QStringLiteral(
                        "execute block (DOC integer = ?, ID integer = ?, FECHA date = ?, MES date = ?, CANT numeric(18,4) = ?, "
                        "VALOR numeric(18,4) = ?, ATRASADA smallint = ?) as "
                        "declare ARTI varchar(15); declare ITEM integer; declare N integer; "
                        "begin "
                        "  update or insert into MARCA_TRANSACCION (MARC_CLAVE, MARC_ID) values ('CARGA', 0) matching (MARC_CLAVE, MARC_ID); "
                        "  for select LIBA_ITEM, ARTI_COD from LINEAS_BANCO where LIBA_DOC = :DOC order by LIBA_ITEM into :ITEM, :ARTI do "
                        "  begin "
                        "    if (ID > 0) then "
                        "      insert into MOVIMIENTO_ARTICULO (MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM, ARTI_COD, BODE_COD, MVAR_LOTE, "
                        "          MVAR_FECHA, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_VALOR, MVAR_COSTONIIF, MVAR_VALORNIIF, MVAR_ANULADO) "
                        "        values (11, :ID, :ITEM, :ARTI, '01', '', :FECHA, 5, 'C', 1234.5, 6172.5, 1234.5, 6172.5, 'N'); "
                        "    update SALDOS_ARTICULO set SAAR_CANT = SAAR_CANT + :CANT, SAAR_VALOR = SAAR_VALOR + :VALOR, "
                        "        SAAR_VALORNIIF = SAAR_VALORNIIF + :VALOR where ARTI_COD = :ARTI; "
                        "    update SALDOS_BODEGA set SABO_CANT = SABO_CANT + :CANT where ARTI_COD = :ARTI and BODE_COD = '01'; "
                        "    if (ATRASADA = 1) then "
                        "    begin "
                        "      update SALDOS_PERIODO set SAPE_CANT = SAPE_CANT + :CANT "
                        "        where ARTI_COD = :ARTI and BODE_COD = '01' and LOTE_NRO = '' and SAPE_MES >= :MES; "
                        "      update COSTOS_ARTICULO set COST_CANT = COST_CANT + :CANT, COST_VALOR = COST_VALOR + :VALOR, "
                        "          COST_VALORNIIF = COST_VALORNIIF + :VALOR where ARTI_COD = :ARTI and COST_FECHA >= :MES; "
                        "      if (ID > 0) then "
                        "        select count(*) from (select MVAR_CONS, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_COSTONIIF "
                        "          from MOVIMIENTO_ARTICULO where ARTI_COD = :ARTI and MVAR_FECHA >= :FECHA and MVAR_ANULADO = 'N' "
                        "          order by ARTI_COD, MVAR_FECHA, MVAR_CONS) into :N; "
                        "    end "
                        "  end "
                        "end"));
    s.bindAll({doc, id, fecha, mes, cant, valor, atrasada ? 1 : 0});
    s.execute();
}

// The floor of a document, committed, and its undoing in a transaction of its own (the ledger rows of
// 11/`id` deleted and the balances moved back); only the first is what a benchmark times.
inline void escribaPiso(db::Connection &dueno, int doc, int id, const QDate &fecha, bool atrasada)
{
    db::Transaction tr(dueno);
    piso(tr, doc, id, fecha, atrasada, QStringLiteral("5"), QStringLiteral("6172.5"));
    tr.commit();
}

inline void deshagaPiso(db::Connection &dueno, int doc, int id, const QDate &fecha, bool atrasada)
{
    db::Transaction tr(dueno);
    piso(tr, doc, 0, fecha, atrasada, QStringLiteral("-5"), QStringLiteral("-6172.5"));
    db::Statement borre(tr, QStringLiteral("delete from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = ?"));
    borre.bindAll({id});
    borre.execute();
    tr.commit();
}

// The raw reference of a document: the same rows into a plain table of the owner's, without index or
// trigger (made when missing, emptied).
inline void prepareReferencia(db::Connection &dueno)
{
    if (dueno.selectValue(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'REFERENCIA_MOVIMIENTO'")).toInt() == 0)
        dueno.executeImmediate(QStringLiteral(
            "create table REFERENCIA_MOVIMIENTO (MVAR_CONS bigint, MVAR_TIPODOC integer, MVAR_IDREF integer, MVAR_ITEM integer, "
            "ARTI_COD varchar(15), BODE_COD char(2), MVAR_LOTE varchar(15), TERC_NIT varchar(20), MVAR_FECHA date, "
            "MVAR_CANT numeric(18,4), MVAR_COSTEO char(1), MVAR_COSTO numeric(18,4), MVAR_VALOR numeric(18,4), "
            "MVAR_COSTONIIF numeric(18,4), MVAR_VALORNIIF numeric(18,4), MVAR_ANULADO char(1), MVAR_REGISTRO timestamp)"));
    dueno.execute(QStringLiteral("delete from REFERENCIA_MOVIMIENTO"));
}

// The seconds the bare insert of a document's rows takes, committed (emptied again by the caller,
// outside the time: prepareReferencia or a delete).
inline double insercionDesnuda(db::Connection &dueno, const QStringList &articulos, int id, const QDate &fecha)
{
    return medida::cronometre([&] {
        db::Transaction tr(dueno);
        db::Statement s(tr, QStringLiteral(
                                "insert into REFERENCIA_MOVIMIENTO (MVAR_CONS, MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM, ARTI_COD, BODE_COD, "
                                "MVAR_LOTE, MVAR_FECHA, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_VALOR, MVAR_COSTONIIF, MVAR_VALORNIIF, "
                                "MVAR_ANULADO, MVAR_REGISTRO) values (?, 11, ?, ?, ?, '01', '', ?, 5, 'C', 1234.5, 6172.5, 1234.5, 6172.5, "
                                "'N', current_timestamp)"));
        int item = 0;
        for (const QString &codigo : articulos) {
            s.bindAll({qint64(id) * 1000 + item, id, ++item, codigo, fecha});
            s.execute();
        }
        tr.commit();
    });
}

}  // namespace documento_banco
