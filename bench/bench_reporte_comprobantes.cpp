// The detailed chronological list of the inventory documents (REP_COMPROBANTES_INV, every kind, one row
// per line with the stock before it) for one month of the large company (empresa_grande.h), read to its
// last row as the screen reads it (its order included), against a raw reference read the same way in the
// same run, by turns (medida::turno): a UNION ALL select of the same document lines of the month (each
// kind's header joined to its lines and to the names the list shows), in the same order. Target 2.
// Printed beside it, not judged: the same lines with every column the list reads from the tables (a
// plain UNION ALL), the read the stock before each line needs besides them (every row of the lines'
// items from their first date in the month, counted in the engine), and the floor the two make.
//
// The generated company has its documents with their lines (velquor-db generate writes an entry's, an
// exit's, a transfer's and an adjustment's lines with their ledger rows).

#include "comun.h"
#include "empresa_grande.h"
#include "medida.h"
#include "veredicto.h"

#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "support/location.h"

#include <QApplication>
#include <QDate>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using comun::lea_todo;
using empresa_grande::kHasta;
using medida::cronometre;
using medida::mediana;

// The list as the screen asks it: every kind, with lines, no annulled, every branch, every prefix.
const char kLista[] = "select * from REP_COMPROBANTES_INV(255, 'S', ?, ?, '', 'N', 0, null, null, null) "
                      "order by FECHA, TIPO, PREF, NUMERO, ID, ITEM";

// The same lines, straight from the tables.
const char kUnion[] =
    "select * from ("
    "select 11 TIPO, h.ENTR_ID ID, h.PREF_PRE PREF, h.ENTR_NUMERO NUMERO, h.ENTR_FECHA FECHA, h.ENTR_CONC CONCEPTO, h.BODE_COD, "
    "bo.BODE_NOM, t.TERC_NOM, d.ENDE_ITEM ITEM, d.ARTI_COD, a.ARTI_DES, d.ENDE_CANT CANT, d.ENDE_COSTO COSTO, d.ENDE_TOTAL TOTAL "
    "from ENTRADAS h join ENTRADAS_DETALLE d on d.ENTR_ID = h.ENTR_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join TERCEROS t on t.TERC_NIT = h.TERC_NIT left join ARTICULO a on a.ARTI_COD = d.ARTI_COD "
    "where h.ENTR_FECHA between ? and ? and h.ENTR_ANULADO = 'N' "
    "union all select 12, h.SALI_ID, h.PREF_PRE, h.SALI_NUMERO, h.SALI_FECHA, h.SALI_CONC, h.BODE_COD, bo.BODE_NOM, t.TERC_NOM, "
    "d.SADE_ITEM, d.ARTI_COD, a.ARTI_DES, d.SADE_CANT, d.SADE_COSTO, d.SADE_TOTAL "
    "from SALIDAS h join SALIDAS_DETALLE d on d.SALI_ID = h.SALI_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join TERCEROS t on t.TERC_NIT = h.TERC_NIT left join ARTICULO a on a.ARTI_COD = d.ARTI_COD "
    "where h.SALI_FECHA between ? and ? and h.SALI_ANULADO = 'N' "
    "union all select 13, h.TRAN_ID, h.PREF_PRE, h.TRAN_NUMERO, h.TRAN_FECHA, h.TRAN_CONC, h.BODE_COD, bo.BODE_NOM, t.TERC_NOM, "
    "d.TRAS_ITEM, d.ARTI_COD, a.ARTI_DES, d.TRAS_CANT, d.TRAS_COSTO, d.TRAS_TOTAL "
    "from TRASFERENCIAS h join TRASFERENCIAS_DETALLE d on d.TRAN_ID = h.TRAN_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join TERCEROS t on t.TERC_NIT = h.TERC_NIT left join ARTICULO a on a.ARTI_COD = d.ARTI_COD "
    "where h.TRAN_FECHA between ? and ? and h.TRAN_ANULADO = 'N' "
    "union all select 14, h.AJUS_ID, h.PREF_PRE, h.AJUS_NUMERO, h.AJUS_FECHA, h.AJUS_CONC, h.BODE_COD, bo.BODE_NOM, null, "
    "d.AJUS_ITEM, d.ARTI_COD, a.ARTI_DES, d.AJUS_EXNUE, d.AJDE_COSTO, null "
    "from AJUSTES h join AJUSTES_DETALLE d on d.AJUS_ID = h.AJUS_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join ARTICULO a on a.ARTI_COD = d.ARTI_COD where h.AJUS_FECHA between ? and ? and h.AJUS_ANULADO = 'N' "
    "union all select 15, h.ENSA_ID, h.PREF_PRE, h.ENSA_NUMERO, h.ENSA_FECHA, h.ENSA_CONC, h.BODE_COD, bo.BODE_NOM, null, "
    "d.ESDE_ITEM, d.ARTI_COD, a.ARTI_DES, d.ESDE_CANT, d.ESDE_COSTO, d.ESDE_TOTAL "
    "from ENSAMBLES h join ENSAMBLES_DETALLE d on d.ENSA_ID = h.ENSA_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join ARTICULO a on a.ARTI_COD = d.ARTI_COD where h.ENSA_FECHA between ? and ? and h.ENSA_ANULADO = 'N' "
    "union all select 16, h.DESE_ID, h.PREF_PRE, h.DESE_NUMERO, h.DESE_FECHA, h.DESE_CONC, h.BODE_COD, bo.BODE_NOM, null, "
    "d.DESE_ITEM, d.ARTI_COD, a.ARTI_DES, d.DEDE_CANT, d.DEDE_COSTO, d.DEDE_TOTAL "
    "from DESENSAMBLES h join DESENSAMBLES_DETALLE d on d.DESE_ID = h.DESE_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join ARTICULO a on a.ARTI_COD = d.ARTI_COD where h.DESE_FECHA between ? and ? and h.DESE_ANULADO = 'N' "
    "union all select 17, h.RESE_ID, h.PREF_PRE, h.RESE_NUMERO, h.RESE_FECHA, h.RESE_CONC, h.BODE_COD, bo.BODE_NOM, h.RESE_NOMTERC, "
    "d.RSDE_ITEM, d.ARTI_COD, a.ARTI_DES, d.RDSE_CANT, null, null "
    "from RESERVAS h join RESERVAS_DETALLE d on d.RESE_ID = h.RESE_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join ARTICULO a on a.ARTI_COD = d.ARTI_COD where h.RESE_FECHA between ? and ? and h.RESE_ANULADO = 'N' "
    "union all select 18, h.ORIN_ID, h.PREF_PRE, h.ORIN_NUMERO, h.ORIN_FECHA, h.ORIN_CONC, h.BODE_COD, bo.BODE_NOM, h.ORIN_NOMTERC, "
    "d.ORID_ITEM, d.ARTI_COD, a.ARTI_DES, d.ORID_CANT, d.ORIN_COSTO, d.ORID_TOTAL "
    "from ORDENES_INVENTARIO h join ORDENINVENTARIO_DETALLE d on d.ORIN_ID = h.ORIN_ID left join BODEGA bo on bo.BODE_COD = h.BODE_COD "
    "left join ARTICULO a on a.ARTI_COD = d.ARTI_COD where h.ORIN_FECHA between ? and ? and h.ORIN_ANULADO = 'N'"
    ") order by FECHA, TIPO, PREF, NUMERO, ID, ITEM";

// The same lines with every column the list reads from the tables and names (each kind as the list
// reads it: the header joined to its lines, the names and the item's last cost), in the same order.
const char kLineas[] =
    "select * from (select 11 TIPO, h.ENTR_ID, h.PREF_PRE, h.ENTR_NUMERO, h.ENTR_FECHA, null, h.ENTR_CONC, "
    "h.ENTR_REFER, h.BODE_COD, bo.BODE_NOM, null, null, coalesce(nullif(trim(h.ENTR_NOMTERC), ''), t.TERC_NOM), "
    "null, null, null, null, null, h.ENTR_OBS, d.ENDE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.ENDE_CODBAR), ''), "
    "d.ARTI_COD), coalesce(nullif(trim(d.ENDE_DESC), ''), a.ARTI_DES), d.ENDE_CANT, d.ENDE_FACTOR, d.ENDE_UNIDAD, "
    "d.BODE_COD, d.ENDE_COSTO, d.ENDE_DTOPORC, d.ENDE_DTOMONTO, d.ENDE_IVAPORC, d.ENDE_IVAMONTO, d.ENDE_CONSUMO, "
    "d.ENDE_TOTAL, d.ENDE_LOTE, d.ENDE_OBS, iif(h.ENTR_ANULADO = 'S', 'S', coalesce(d.ENDE_ANULADO, 'N')), null, "
    "null, null, null, null, sa.SAAR_ULTIMO from ENTRADAS h left join BODEGA bo on bo.BODE_COD = h.BODE_COD left "
    "join TERCEROS t on t.TERC_NIT = h.TERC_NIT left join ENTRADAS_DETALLE d on d.ENTR_ID = h.ENTR_ID and "
    "coalesce(d.ENDE_ANULADO, 'N') = 'N' left join ARTICULO a on a.ARTI_COD = d.ARTI_COD left join SALDOS_ARTICULO "
    "sa on sa.ARTI_COD = d.ARTI_COD where h.ENTR_FECHA between ? and ? and h.ENTR_ID > 0 and h.ENTR_ANULADO = 'N' "
    "union all select 12 TIPO, h.SALI_ID, h.PREF_PRE, h.SALI_NUMERO, h.SALI_FECHA, null, h.SALI_CONC, h.SALI_REFER,"
    " h.BODE_COD, bo.BODE_NOM, null, null, coalesce(nullif(trim(h.SALI_NOMTERC), ''), t.TERC_NOM), null, null, "
    "null, null, null, h.SALI_OBS, d.SADE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.SADE_CODBAR), ''), d.ARTI_COD), "
    "coalesce(nullif(trim(d.SADE_DESC), ''), a.ARTI_DES), d.SADE_CANT, d.SADE_FACTOR, d.SADE_UNIDAD, d.BODE_COD, "
    "d.SADE_COSTO, null, null, d.SADE_IVAPORC, d.SADE_IVAMONTO, d.SADE_CONSUMO, d.SADE_TOTAL, d.SADE_LOTE, "
    "d.SADE_OBS, iif(h.SALI_ANULADO = 'S', 'S', coalesce(d.SADE_ANULADO, 'N')), null, null, null, null, null, "
    "sa.SAAR_ULTIMO from SALIDAS h left join BODEGA bo on bo.BODE_COD = h.BODE_COD left join TERCEROS t on "
    "t.TERC_NIT = h.TERC_NIT left join SALIDAS_DETALLE d on d.SALI_ID = h.SALI_ID and coalesce(d.SADE_ANULADO, 'N')"
    " = 'N' left join ARTICULO a on a.ARTI_COD = d.ARTI_COD left join SALDOS_ARTICULO sa on sa.ARTI_COD = "
    "d.ARTI_COD where h.SALI_FECHA between ? and ? and h.SALI_ID > 0 and h.SALI_ANULADO = 'N' "
    "union all select 13 TIPO, h.TRAN_ID, h.PREF_PRE, h.TRAN_NUMERO, h.TRAN_FECHA, null, h.TRAN_CONC, h.TRAN_REFER,"
    " h.BODE_COD, bo.BODE_NOM, h.TRAN_BODDES, bd.BODE_NOM, t.TERC_NOM, null, null, null, null, null, h.TRAN_OBS, "
    "d.TRAS_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.TRAS_CODBAR), ''), d.ARTI_COD), "
    "coalesce(nullif(trim(d.TRAS_DESC), ''), a.ARTI_DES), d.TRAS_CANT, d.TRAS_FACTOR, d.TRAS_UNIDAD, iif(d.TRAN_ID "
    "is null, null, h.BODE_COD), d.TRAS_COSTO, null, null, d.TRAS_IVAPORC, d.TRAS_IVAMONTO, d.TRAS_CONSUMO, "
    "d.TRAS_TOTAL, d.TRAS_LOTE, d.TRAS_OBS, iif(h.TRAN_ANULADO = 'S', 'S', coalesce(d.TRAS_ANULADO, 'N')), "
    "h.TRAN_CONFIRMA, null, null, null, null, sa.SAAR_ULTIMO from TRASFERENCIAS h left join BODEGA bo on "
    "bo.BODE_COD = h.BODE_COD left join BODEGA bd on bd.BODE_COD = h.TRAN_BODDES left join TERCEROS t on t.TERC_NIT"
    " = h.TERC_NIT left join TRASFERENCIAS_DETALLE d on d.TRAN_ID = h.TRAN_ID and coalesce(d.TRAS_ANULADO, 'N') = "
    "'N' left join ARTICULO a on a.ARTI_COD = d.ARTI_COD left join SALDOS_ARTICULO sa on sa.ARTI_COD = d.ARTI_COD "
    "where h.TRAN_FECHA between ? and ? and h.TRAN_ID > 0 and h.TRAN_ANULADO = 'N' "
    "union all select 14 TIPO, h.AJUS_ID, h.PREF_PRE, h.AJUS_NUMERO, h.AJUS_FECHA, null, h.AJUS_CONC, null, "
    "h.BODE_COD, bo.BODE_NOM, null, null, t.TERC_NOM, null, null, null, null, null, h.AJUS_OBS, d.AJUS_ITEM, "
    "d.ARTI_COD, coalesce(nullif(trim(d.AJUS_CODBAR), ''), d.ARTI_COD), coalesce(nullif(trim(d.AJDE_DESC), ''), "
    "a.ARTI_DES), PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), coalesce(nullif(d.AJUS_FACTOR, 0), 1)), 1, a.ARTI_UNIDAD, "
    "iif(d.AJUS_ID is null, null, coalesce(d.BODE_COD, h.BODE_COD)), d.AJDE_COSTO, null, null, null, null, null, "
    "iif(d.AJUS_ID is null, null, cast(PRODUCTO_4(PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), "
    "coalesce(nullif(d.AJUS_FACTOR, 0), 1)) - coalesce(d.AJUS_EXANT, 0), coalesce(d.AJDE_COSTO, 0)) as "
    "numeric(18,2))), d.AJUS_LOTE, d.AJDE_OBS, iif(h.AJUS_ANULADO = 'S', 'S', coalesce(d.AJDE_ANULADO, 'N')), "
    "iif(h.AJUS_NOAJUSTAR = 'N', 'S', 'N'), null, null, null, iif(d.AJUS_ID is null, null, coalesce(d.AJUS_EXANT, "
    "0)), sa.SAAR_ULTIMO from AJUSTES h left join BODEGA bo on bo.BODE_COD = h.BODE_COD left join AJUSTES_DETALLE d"
    " on d.AJUS_ID = h.AJUS_ID and coalesce(d.AJDE_ANULADO, 'N') = 'N' left join TERCEROS t on t.TERC_NIT = "
    "d.TERC_NIT left join ARTICULO a on a.ARTI_COD = d.ARTI_COD left join SALDOS_ARTICULO sa on sa.ARTI_COD = "
    "d.ARTI_COD where h.AJUS_FECHA between ? and ? and h.AJUS_ID > 0 and h.AJUS_ANULADO = 'N' "
    "union all select 15 TIPO, h.ENSA_ID, h.PREF_PRE, h.ENSA_NUMERO, h.ENSA_FECHA, null, h.ENSA_CONC, h.ENSA_REFER,"
    " h.BODE_COD, bo.BODE_NOM, null, null, t.TERC_NOM, coalesce(nullif(trim(h.ENSA_CODBAR), ''), h.ARTI_COD), "
    "coalesce(nullif(trim(h.ENSA_DESC), ''), p.ARTI_DES), h.ENSA_CANT, h.ENSA_UNIDAD, h.ENSA_LOTE, h.ENSA_OBS, "
    "d.ESDE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.ESDE_CODBAR), ''), d.ARTI_COD), "
    "coalesce(nullif(trim(d.ESDE_DESC), ''), a.ARTI_DES), d.ESDE_CANT, d.ESDE_FACTOR, d.ESDE_UNIDAD, d.BODE_COD, "
    "d.ESDE_COSTO, null, null, d.ESDE_IVAPORC, d.ESDE_IVAMONTO, d.ESDE_CONSUMO, d.ESDE_TOTAL, d.ESDE_LOTE, "
    "d.ESDE_OBS, iif(h.ENSA_ANULADO = 'S', 'S', coalesce(d.ESDE_ANULADO, 'N')), null, tu.ENSA_NOMBRE, "
    "op.ENOP_NOMBRE, ma.ENMA_NOMBRE, null, sa.SAAR_ULTIMO from ENSAMBLES h left join BODEGA bo on bo.BODE_COD = "
    "h.BODE_COD left join TERCEROS t on t.TERC_NIT = h.TERC_NIT left join ARTICULO p on p.ARTI_COD = h.ARTI_COD "
    "left join ENSAMBLE_TURNO tu on tu.ENSA_TURNO = h.ENSA_TURNO left join ENSAMBLE_OPERARIO op on op.ENOP_ID = "
    "h.ENSA_OPER left join ENSAMBLE_MAQUINA ma on ma.ENMA_ID = h.ENSA_MAQUINA left join ENSAMBLES_DETALLE d on "
    "d.ENSA_ID = h.ENSA_ID and coalesce(d.ESDE_ANULADO, 'N') = 'N' left join ARTICULO a on a.ARTI_COD = d.ARTI_COD "
    "left join SALDOS_ARTICULO sa on sa.ARTI_COD = d.ARTI_COD where h.ENSA_FECHA between ? and ? and h.ENSA_ID > 0 "
    "and h.ENSA_ANULADO = 'N' "
    "union all select 16 TIPO, h.DESE_ID, h.PREF_PRE, h.DESE_NUMERO, h.DESE_FECHA, null, h.DESE_CONC, h.DESE_REFER,"
    " h.BODE_COD, bo.BODE_NOM, null, null, t.TERC_NOM, coalesce(nullif(trim(h.DESE_CODBAR), ''), h.ARTI_COD), "
    "coalesce(nullif(trim(h.DESE_DESC), ''), p.ARTI_DES), h.DESE_CANT, h.DESE_UNIDAD, h.DESE_LOTE, h.DESE_OBS, "
    "d.DESE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.DEDE_CODBAR), ''), d.ARTI_COD), "
    "coalesce(nullif(trim(d.DEDE_DESC), ''), a.ARTI_DES), d.DEDE_CANT, d.DEDE_FACTOR, d.DEDE_UNIDAD, d.BODE_COD, "
    "d.DEDE_COSTO, null, null, d.DEDE_IVAPORC, d.DEDE_IVAMONTO, d.DEDE_CONSUMO, d.DEDE_TOTAL, d.DEDE_LOTE, "
    "d.DEDE_OBS, iif(h.DESE_ANULADO = 'S', 'S', coalesce(d.DEDE_ANULADO, 'N')), null, null, null, null, null, "
    "sa.SAAR_ULTIMO from DESENSAMBLES h left join BODEGA bo on bo.BODE_COD = h.BODE_COD left join TERCEROS t on "
    "t.TERC_NIT = h.TERC_NIT left join ARTICULO p on p.ARTI_COD = h.ARTI_COD left join DESENSAMBLES_DETALLE d on "
    "d.DESE_ID = h.DESE_ID and coalesce(d.DEDE_ANULADO, 'N') = 'N' left join ARTICULO a on a.ARTI_COD = d.ARTI_COD "
    "left join SALDOS_ARTICULO sa on sa.ARTI_COD = d.ARTI_COD where h.DESE_FECHA between ? and ? and h.DESE_ID > 0 "
    "and h.DESE_ANULADO = 'N' "
    "union all select 17 TIPO, h.RESE_ID, h.PREF_PRE, h.RESE_NUMERO, h.RESE_FECHA, h.RESE_VENCE, h.RESE_CONC, "
    "h.RESE_REFER, h.BODE_COD, bo.BODE_NOM, null, null, coalesce(nullif(trim(h.RESE_NOMTERC), ''), t.TERC_NOM), "
    "null, null, null, null, null, h.RESE_OBS, d.RSDE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.RSDE_CODBAR), ''), "
    "d.ARTI_COD), coalesce(nullif(trim(d.RSDE_DESC), ''), a.ARTI_DES), d.RDSE_CANT, d.RSDE_FACTOR, d.RSDE_UNIDAD, "
    "d.BODE_COD, null, null, null, null, null, null, null, null, d.RSDE_OBS, iif(h.RESE_ANULADO = 'S', 'S', "
    "coalesce(d.RSDE_ANULADO, 'N')), null, null, null, null, null, sa.SAAR_ULTIMO from RESERVAS h left join BODEGA "
    "bo on bo.BODE_COD = h.BODE_COD left join TERCEROS t on t.TERC_NIT = h.TERC_NIT left join RESERVAS_DETALLE d on"
    " d.RESE_ID = h.RESE_ID and coalesce(d.RSDE_ANULADO, 'N') = 'N' left join ARTICULO a on a.ARTI_COD = d.ARTI_COD"
    " left join SALDOS_ARTICULO sa on sa.ARTI_COD = d.ARTI_COD where h.RESE_FECHA between ? and ? and h.RESE_ID > 0"
    " and h.RESE_ANULADO = 'N' "
    "union all select 18 TIPO, h.ORIN_ID, h.PREF_PRE, h.ORIN_NUMERO, h.ORIN_FECHA, h.ORIN_FECLLEGA, h.ORIN_CONC, "
    "h.ORIN_REFER, h.BODE_COD, bo.BODE_NOM, h.ORIN_BODDES, bd.BODE_NOM, coalesce(nullif(trim(h.ORIN_NOMTERC), ''), "
    "t.TERC_NOM), null, null, null, null, null, h.ORIN_OBS, d.ORID_ITEM, d.ARTI_COD, "
    "coalesce(nullif(trim(d.ORID_CODBAR), ''), d.ARTI_COD), coalesce(nullif(trim(d.ORID_DESC), ''), a.ARTI_DES), "
    "d.ORID_CANT, d.ORID_FACTOR, d.ORID_UNIDAD, d.BODE_COD, d.ORIN_COSTO, d.ORID_DTOPORC, d.ORID_DTOMONTO, "
    "d.ORID_IVAPORC, d.ORID_IVAMONTO, d.ORID_CONSUMO, d.ORID_TOTAL, d.ORID_LOTE, d.ORID_OBS, iif(h.ORIN_ANULADO = "
    "'S', 'S', coalesce(d.ORID_ANULADO, 'N')), h.ORIN_APROBADO, null, null, null, null, sa.SAAR_ULTIMO from "
    "ORDENES_INVENTARIO h left join BODEGA bo on bo.BODE_COD = h.BODE_COD left join BODEGA bd on bd.BODE_COD = "
    "h.ORIN_BODDES left join TERCEROS t on t.TERC_NIT = h.TERC_NIT left join ORDENINVENTARIO_DETALLE d on d.ORIN_ID"
    " = h.ORIN_ID and coalesce(d.ORID_ANULADO, 'N') = 'N' left join ARTICULO a on a.ARTI_COD = d.ARTI_COD left join"
    " SALDOS_ARTICULO sa on sa.ARTI_COD = d.ARTI_COD where h.ORIN_FECHA between ? and ? and h.ORIN_ID > 0 and "
    "h.ORIN_ANULADO = 'N') L (TIPO, ID, PREF, NUMERO, FECHA, VENCE, CONCEPTO, REFER, CODBODORI, NOMBODORI, "
    "CODBODDES, NOMBODDES, NOMTERCERO, PRODCODBAR, PRODDES, PRODCANT, PRODUNIDAD, PRODLOTE, OBS, ITEM, ARTICULO, "
    "CODBAR, ARTIDES, CANT, FACTOR, UNIDAD, BODITEM, COSTO, DTOPORC, DTOMONTO, IVAPORC, IVAMONTO, CONSUMO, TOTAL, "
    "LOTE, OBSITEM, ANULADO, CONFIRMADO, TURNO, OPERARIO, MAQUINA, EXANT, ULTCOSTO) order by FECHA, TIPO, PREF, "
    "NUMERO, ID, ITEM";

// What the stock before each line must read besides the lines, counted in the engine: each item of
// the month's documents (their ledger rows, found by the headers' date) and every row of the item from
// the first date of those rows on. The list's floor is the reference plus this read.
const char kFilasArticulos[] =
    "select count(*), sum(r.MVAR_CANT) from ("
    "select ARTI_COD, min(MVAR_FECHA) D0 from ("
    "select r.ARTI_COD, r.MVAR_FECHA from ENTRADAS h left join MOVIMIENTO_ARTICULO r on r.MVAR_TIPODOC = 11 and r.MVAR_IDREF = h.ENTR_ID "
    "where h.ENTR_FECHA between ? and ? and r.MVAR_CONS is not null "
    "union all select r.ARTI_COD, r.MVAR_FECHA from SALIDAS h left join MOVIMIENTO_ARTICULO r on r.MVAR_TIPODOC = 12 and r.MVAR_IDREF = h.SALI_ID "
    "where h.SALI_FECHA between ? and ? and r.MVAR_CONS is not null "
    "union all select r.ARTI_COD, r.MVAR_FECHA from TRASFERENCIAS h left join MOVIMIENTO_ARTICULO r on r.MVAR_TIPODOC = 13 and r.MVAR_IDREF = h.TRAN_ID "
    "where h.TRAN_FECHA between ? and ? and r.MVAR_CONS is not null "
    "union all select r.ARTI_COD, r.MVAR_FECHA from AJUSTES h left join MOVIMIENTO_ARTICULO r on r.MVAR_TIPODOC = 14 and r.MVAR_IDREF = h.AJUS_ID "
    "where h.AJUS_FECHA between ? and ? and r.MVAR_CONS is not null "
    "union all select r.ARTI_COD, r.MVAR_FECHA from ENSAMBLES h left join MOVIMIENTO_ARTICULO r on r.MVAR_TIPODOC = 15 and r.MVAR_IDREF = h.ENSA_ID "
    "where h.ENSA_FECHA between ? and ? and r.MVAR_CONS is not null "
    "union all select r.ARTI_COD, r.MVAR_FECHA from DESENSAMBLES h left join MOVIMIENTO_ARTICULO r on r.MVAR_TIPODOC = 16 and r.MVAR_IDREF = h.DESE_ID "
    "where h.DESE_FECHA between ? and ? and r.MVAR_CONS is not null"
    ") group by ARTI_COD) i join MOVIMIENTO_ARTICULO r on r.ARTI_COD = i.ARTI_COD and r.MVAR_FECHA >= i.D0";

// The month before kHasta's, whole.
QDate mesAnterior() { return QDate(kHasta.year(), kHasta.month(), 1).addMonths(-1); }

// Keeps the large company open for the whole run: two connections to the same database, readied
// together and shared by every step of the benchmark. The queries below all go through c; dueno is
// only handed to empresa_grande::conecte.
struct Base {
    db::Connection c{QStringLiteral("Velquor")}, dueno{QStringLiteral("dueno")};

    // Both connections are members, so they exist before this body runs and can be passed to
    // conecte by reference. Building a Base does real work on disk, which is why it is reached
    // through base() and not built afresh for each turn.
    Base()
    {
        // prepare() has to come first: the folder and the company code it returns are what the
        // database path below is made from.
        const empresa_grande::Compania g = empresa_grande::prepare();
        // The location object is a temporary, used just to turn folder and company code into a
        // path; nothing keeps it after this statement.
        empresa_grande::conecte(db::DatabaseLocation{g.location}.companyPath(g.op.compania), c, dueno);
    }
};

// Hands out the single Base of the process, made on the first call. That call comes from the
// benchmark's body, so a run whose filter leaves the benchmark out never prepares or opens the
// company.
Base &base()
{
    // A local static is constructed once, when control first passes here, and lives until the
    // process ends. A global would be built before main, and so before db::useEmbeddedEngine() had
    // been called.
    static Base b;
    return b;
}

// What the benchmark measures and imprimaResumen later prints. It outlives the benchmark function
// because the summary is written after the library has finished its own report.
struct Figura {
    // One entry per turn in each vector, in seconds, pushed together so that the same index is the
    // same turn in all four. They are multiplied by 1000 only where they are shown.
    std::vector<double> propio, ref, lineas, filasArticulos;
    // Row counts of the four reads. Each turn overwrites them, so they hold the last turn's
    // figures; the data and the dates do not change between turns. filasLedger is a count worked
    // out by the engine, the other three come from reading the rows themselves.
    qint64 filas = 0, filasRef = 0, filasLineas = 0, filasLedger = 0;
};

// The one Figura shared by the benchmark, which fills it, and the summary, which reads it. Nothing
// clears it: calling the benchmark function again, as with repetitions asked for on the command
// line, adds its times to those already there, and the medians then cover all of them.
Figura &figura()
{
    static Figura f;
    return f;
}

// Times the list and its three companions over one month, by turns, so that a slow or fast spell
// of the machine falls on all of them and not on one alone. The list's time is the one given to
// the library; the rest go to figura() and to the counters. Everything the queries need is set up
// before the loop.
void BM_ComprobantesMesDetalle(benchmark::State &state)
{
    // The first call prepares and opens the company, which may take far longer than a query; here
    // it stays outside every measured step.
    Base &b = base();
    // The last day is found by going to the next month's first day and one day back, so months of
    // any length come out right. With kHasta on 15 March 2026, desde would be 1 February,
    // addMonths(1) gives 1 March and addDays(-1) gives 28 February. Both ends count, since the
    // queries use "between".
    const QDate desde = mesAnterior(), hasta = desde.addMonths(1).addDays(-1);
    Figura &f = figura();
    // Two lists because the queries have different numbers of placeholders. The markers are
    // positional, so the dates must be repeated as desde, hasta for each branch of a union, in
    // that order.
    QVariantList fechas, fechasMovimiento;
    // kUnion and kLineas have eight branches each, kinds 11 to 18, with one "between ? and ?"
    // apiece: 8 pairs, 16 values. A branch added to or taken from either query changes this
    // number, and as both share the list they must keep the same count.
    for (int i = 0; i < 8; ++i)
        fechas << desde << hasta;
    // kFilasArticulos has six branches, kinds 11 to 16, so 6 pairs, 12 values. Kinds 17 and 18,
    // the reservations and the orders, have no branch in it. Its outer join takes its starting
    // date from the inner select and needs no value of its own.
    for (int i = 0; i < 6; ++i)
        fechasMovimiento << desde << hasta;
    // Number of the turn, counted from 0 in each call of this function and passed to
    // medida::turno.
    int vuelta = 0;
    // The four reads, each returning its own time. Their order is a contract with the loop below,
    // which takes the results by position: 0 the list, 1 the reference, 2 the lines with every
    // column, 3 the items' ledger rows. Moving a step here means moving its push_back too. The
    // lambdas capture by reference, so the dates, the lists and f must outlive the loop; all do,
    // being locals of this function or statics. kLista takes just two dates because the procedure
    // receives the month once and not once per kind.
    const std::vector<std::function<double()>> pasos{
        [&] { return cronometre([&] { f.filas = lea_todo(b.c, QString::fromLatin1(kLista), {desde, hasta}); }); },
        [&] { return cronometre([&] { f.filasRef = lea_todo(b.c, QString::fromLatin1(kUnion), fechas); }); },
        [&] { return cronometre([&] { f.filasLineas = lea_todo(b.c, QString::fromLatin1(kLineas), fechas); }); },
        [&] {
            // Written out instead of going through lea_todo because the answer is a value inside
            // the row: the query gives a single row whose first column is the number of ledger
            // rows. Opening the transaction, making the statement, running it and committing all
            // fall within the measured time.
            return cronometre([&] {
                // Read only, as the query changes nothing. It is declared before the statement
                // that runs in it, so on leaving the block the statement is destroyed first.
                db::Transaction tr(b.c, db::Transaction::ReadOnly);
                db::Statement s(tr, QString::fromLatin1(kFilasArticulos));
                s.bindAll(fechasMovimiento);
                s.execute();
                // An aggregate without an outer "group by" gives one row even when nothing
                // matches, so a month with no ledger rows yields a count of 0 through value(0);
                // the other 0 covers a fetch that brings no row. The second column, the sum, is
                // not read. The value is taken before the commit, which ends the transaction the
                // cursor belongs to.
                f.filasLedger = s.fetch() ? s.value(0).toLongLong() : 0;
                tr.commit();
            });
        }};
    // Each pass runs all four reads, not just the list: with 5 iterations that is 20 queries, 5
    // samples of each.
    for (auto _ : state) {
        // t holds one time per step, in the order of pasos.
        const std::vector<double> t = medida::turno(vuelta++, pasos);
        f.propio.push_back(t[0]);
        f.ref.push_back(t[1]);
        f.lineas.push_back(t[2]);
        f.filasArticulos.push_back(t[3]);
        // With manual time the library reports what is set here and ignores the clock around the
        // loop, so the other three reads do not weigh on the list's figure. It expects seconds,
        // and must be told in every pass.
        state.SetIterationTime(t[0]);
    }
    // The counters go out with the library's own report, so they are also in its JSON or CSV
    // output, where the printed summary is not. They hold doubles, hence the cast.
    state.counters["rows"] = double(f.filas);
    // Shown beside the list's count so that a reader can see how alike the two reads are. The
    // reference need not agree with the read of every column either: it joins headers to lines
    // with an inner join and takes annulled lines, while the other keeps headers without lines and
    // drops annulled lines. A valid document with 3 lines, one annulled, gives 3 rows in the first
    // and 2 in the second; one with no lines gives 0 and 1.
    state.counters["reference rows"] = double(f.filasRef);
    state.counters["project ms"] = mediana(f.propio) * 1e3;
    state.counters["reference ms"] = mediana(f.ref) * 1e3;
    // The floor of 1e-9 seconds keeps the division finite if the reference's median were 0. For
    // medians of 0.9 s and 0.5 s the counter shows 1.8.
    state.counters["ratio"] = mediana(f.propio) / std::max(mediana(f.ref), 1e-9);
    state.counters["every column ms"] = mediana(f.lineas) * 1e3;
    state.counters["items' rows ms"] = mediana(f.filasArticulos) * 1e3;
}
// The fixed iteration count does more than bound the run: left to choose, the library calls the
// function several times with growing counts to settle on one, and every call would add its times
// to figura(). The unit affects only how the library prints; SetIterationTime still takes seconds.
BENCHMARK(BM_ComprobantesMesDetalle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Prints the medians after the library's report and passes the list's ratio to veredicto. It only
// reads figura(), so it has to run once the benchmarks are over.
void imprimaResumen()
{
    const Figura &f = figura();
    // No times means the benchmark did not run, for instance because a filter left it out or the
    // tests were only listed. Returning here avoids medians of nothing and passes no ratio to the
    // verdict.
    if (f.propio.empty())
        return;
    // From here on the times are in milliseconds, the unit of every figure printed below.
    const double p = mediana(f.propio) * 1000, r = mediana(f.ref) * 1000;
    std::printf("\nMedians, measured by turns in this run:\n");
    // The last argument is the target: the list may take up to 2 times the reference. With p = 900
    // and r = 500 the ratio is 1.80, within it; with p = 1100 it is 2.20, beyond it.
    veredicto::razon("detailed chronological list, every kind, last whole month (" + std::to_string(f.filas) + " rows)", p,
                     "UNION ALL select of the same lines (" + std::to_string(f.filasRef) + " rows)", r, 2);
    // Not judged: the lines with every column the list reads, what the stock before each line reads
    // besides them, and the floor both make.
    const double l = mediana(f.lineas) * 1000, a = mediana(f.filasArticulos) * 1000, piso = l + a;
    // The floor adds two medians taken separately; it is not the median of the turns' sums. With l
    // = 300, a = 200, r = 250 and p = 600 the lines read 1.20 x the reference, floor 500.00 ms,
    // 2.00 x the reference, ratio to floor 1.20. A divisor of 0 prints as 0.00 instead of inf or
    // nan. The casts give %lld exactly the type it asks for, and the eight arguments must stay in
    // the order of the format.
    std::printf("    the same lines with every column the list reads (%lld rows) %.2f ms (%.2f x the reference)\n"
                "    the items' ledger rows since their first date in the month (%lld rows, counted in the engine) %.2f ms\n"
                "    floor: those lines and those rows %.2f ms (%.2f x the reference) | ratio to floor %.2f\n",
                static_cast<long long>(f.filasLineas), l, r > 0 ? l / r : 0.0, static_cast<long long>(f.filasLedger), a,
                piso, r > 0 ? piso / r : 0.0, piso > 0 ? p / piso : 0.0);
    // Sent to a file or a pipe, stdout keeps its text in a buffer; flushing puts the summary out
    // before the shutdown that follows.
    std::fflush(stdout);
}

}  // namespace

// Sets up the engine, Qt and the benchmark library in that order, runs what the command line
// selects, prints the summary and ends with the verdict's status. The company is not touched until
// the benchmark itself calls base().
int main(int argc, char **argv)
{
    // Chosen before anything connects; the first connection is opened inside
    // RunSpecifiedBenchmarks.
    db::useEmbeddedEngine();
    // Qt picks its platform plugin while QApplication is being constructed, so the variable must
    // be set before that. "offscreen" lets the program run with no display; a value already given
    // by whoever runs it is respected, and an empty one counts as not given.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // It takes argc by reference and removes the options Qt knows, so the library's Initialize
    // below sees only what is left. It must stay alive while the benchmarks run.
    QApplication app(argc, argv);
    isolateSettings();
    // Takes the --benchmark_ options out of argv; it has to precede the run for a filter or an
    // output format to have effect.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    imprimaResumen();
    benchmark::Shutdown();
    // Asked for last, after imprimaResumen has handed over its ratio, and returned as the exit
    // code so that a script can act on the outcome without reading the text.
    return veredicto::estado();
}
