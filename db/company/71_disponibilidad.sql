-- Availability and rotation of the items of a range at a cut-off date (docs/reportes_movimiento.md):
-- each item's (or each item's and warehouse's) stock, its sales of the three whole months before the
-- cut-off's month and their monthly average, the days the stock and the available quantity last at
-- that average, the quantity to buy, its costs, its purchases and its latest one. The sales, the days
-- and the suggestion are worked out as the stock popup works them (EXISTENCIAS_COMPRAS); the stock at
-- the date is read as EXISTENCIA_A_FECHA reads it (a balance with nothing dated after the date is the
-- stock), the costs as COSTO_PROMEDIO gives them, and the ledger rows only through the item's index: the
-- three months and the date's own month up to the date in one grouped pass with the items (with a row
-- per warehouse, one grouped read per item), which also gives the latest purchase of that span; only
-- where it holds none is the purchase looked for further back, in spans that double (three months, six,
-- a year, ...) down to the item's first effect; with a row per warehouse each span is read once for all
-- the item's warehouses, grouped by warehouse.
--
-- Bounds as the movement reports take them (71_movimiento_articulo.sql): a null bound is an open end.

set term ^ ;

-- FECHA: the cut-off (null: today). ARTI_DESDE .. ARTI_HASTA: items; FAMI_* and GRUP_*: families and
-- groups, or with AGRUPA 'M' manufacturers (MARC_COD) and brands (ARTI_SUBM). ORDEN 'D': by description,
-- otherwise by code. CEROS 'S': rows without movement too (no stock at the date, no sale and no purchase
-- in the three months). DETALLE 'S': one row per item and warehouse (where the item had effects or has a
-- stand), within BODE_DESDE .. BODE_HASTA; otherwise one row per item over its warehouses. SUCURSAL:
-- the warehouses of that branch and of no branch (0: all). DISP_DESDE .. DISP_HASTA: the availability
-- range in days (null: no limit on that side; an item without sales, whose stock lasts for ever, passes
-- only without an upper limit). SOLO_PEDIR 'S': only rows with something to buy. SUBG_DESDE ..
-- SUBG_HASTA: subgroups.
--   EXIST            stock at the end of FECHA (base units)
--   SALIDAS          sales of the three whole months before FECHA's month: what sales invoices (31) and
--                    customer remissions (32) took out, less what sales returns (33) brought back
--   PROMEDIO         their monthly average (SALIDAS / 3)
--   PROMEDIADO       how many of those three months had a sale (0: nothing to average)
--   DIAS             days EXIST lasts at PROMEDIO (30 days a month), rounded down; 0 without stock; null
--                    without sales
--   DISPONIBILIDAD   the same for the available quantity (EXIST - reserved + ordered, as they stand now)
--   SUGERIDO         whole units to buy (EXISTENCIAS_COMPRAS's rule: up to the maximum when the available
--                    quantity is at or below the minimum or there is none; without a maximum up to the
--                    larger of the minimum and a month of sales); the warehouse's stand minimum and
--                    maximum when above 0, else the item's; one row per item takes the item's
--   COSTO, COSTOPRO  the last purchase cost and the average cost at the end of FECHA (local book), with
--                    the two decimals the reports show (rounded half away from zero, as stored)
--   COMPRAS          what came in at its own cost (entries, purchase invoices and remissions) in the
--                    three months
--   FECCOMPRA        the date of the latest such purchase up to FECHA
--   IVA              the item's VAT percentage (0 without a rate), for the costs with VAT
create or alter procedure REP_DISPONIBILIDAD (
  FECHA date, ARTI_DESDE varchar(60), ARTI_HASTA varchar(60), FAMI_DESDE varchar(60), FAMI_HASTA varchar(60),
  GRUP_DESDE varchar(60), GRUP_HASTA varchar(60), ORDEN varchar(1), AGRUPA varchar(1), CEROS varchar(1),
  DETALLE varchar(1), SUCURSAL integer,
  DISP_DESDE integer = null, DISP_HASTA integer = null, SOLO_PEDIR varchar(1) = 'N',
  SUBG_DESDE varchar(60) = null, SUBG_HASTA varchar(60) = null,
  BODE_DESDE varchar(60) = null, BODE_HASTA varchar(60) = null)
returns (
  CODIGO varchar(15), NOMBRE varchar(60), UNIDAD varchar(8), CODFAMI char(2), NOMFAMI varchar(60),
  CODGRUPO char(3), NOMGRUPO varchar(60), CODSUBG varchar(3), NOMSUBG varchar(60), CODMARC varchar(3), NOMMARC varchar(60),
  CODSUBM varchar(4), NOMSUBM varchar(60), CODBOD char(2), NOMBOD varchar(40),
  EXIST numeric(18,4), PROMEDIO numeric(18,4), DISPONIBILIDAD integer, DIAS integer, SUGERIDO numeric(18,4),
  COSTO numeric(18,2), COSTOPRO numeric(18,2), SALIDAS numeric(18,4), COMPRAS numeric(18,4), FECCOMPRA date,
  PROMEDIADO integer, IVA numeric(15,4))
as
declare INI date;
declare INI3 date;
declare TODAS boolean;
declare PENDIENTE boolean;
declare AL_DIA boolean;
declare ULTIMA date;
declare A_CANT numeric(18,4);
declare A_PROM numeric(18,4);
declare A_ULT numeric(18,4);
declare QLIBRO numeric(18,4);
declare ARTI_MIN numeric(18,4);
declare ARTI_MAX numeric(18,4);
declare STAND_MIN numeric(18,4);
declare STAND_MAX numeric(18,4);
declare MINIMO numeric(18,4);
declare MAXIMO numeric(18,4);
declare RESERVADO numeric(18,4);
declare ORDENADO numeric(18,4);
declare DISPONIBLE numeric(18,4);
declare OBJETIVO numeric(18,4);
declare TIENE_SALDO smallint;
declare SABO_CANT numeric(18,4);
declare SABO_FECHA date;
declare PRIMERA date;
declare PRIMERA_LEIDA boolean;
declare HASTA date;
declare DESDE date;
declare B char(2);
declare Q numeric(18,4);
declare R numeric(18,4);
declare O numeric(18,4);
declare F date;
declare ABIERTO smallint;
declare V_BODEGA char(2);
declare V_VENTAS numeric(18,4);
declare V_COMPRAS numeric(18,4);
declare V_MESES integer;
declare V_COMPRA date;
declare MESES_ATRAS integer;
declare C_ARTICULO varchar(15);
declare C_RESERVADO numeric(18,4);
declare C_ORDENADO numeric(18,4);
declare COMPRAS_ANTES varchar(32000);
declare P integer;
-- The look back by warehouse: whether the whole catalogue is asked in code order, how many items with
-- effects were seen and how many of them looked back on their own so far, and the pass over the ledger
-- that takes over from there (0 not opened, 1 open, 2 read to its end).
declare CATALOGO boolean;
declare VISTOS integer = 0;
declare MIRADOS integer = 0;
declare PASADA smallint = 0;
declare A_ARTICULO varchar(15);
declare A_BODEGA varchar(2);
declare A_COMPRA date;
-- The sales and purchases of the three months and the latest purchase from their start to the date,
-- per warehouse: one read of the item's rows of that span for all its warehouses, walked beside them in
-- code order. The document type is compared as an expression so that the optimizer walks the item's
-- index, not the documents' one.
declare VENTAS cursor for (select BODE_COD,
                                  sum(iif(MVAR_FECHA < :INI and MVAR_TIPODOC + 0 in (31, 32, 33), -MVAR_CANT, 0)) VENDIDO,
                                  sum(iif(MVAR_FECHA < :INI and MVAR_COSTEO = 'C' and MVAR_CANT > 0, MVAR_CANT, 0)) COMPRADO,
                                  count(distinct iif(MVAR_FECHA < :INI and MVAR_TIPODOC + 0 in (31, 32) and MVAR_CANT < 0,
                                                     extract(month from MVAR_FECHA), null)) MESES,
                                  max(iif(MVAR_COSTEO = 'C' and MVAR_CANT > 0, MVAR_FECHA, null)) COMPRA
                           from MOVIMIENTO_ARTICULO
                           where ARTI_COD = :CODIGO and MVAR_FECHA >= :INI3 and MVAR_FECHA <= :FECHA
                             and MVAR_ANULADO = 'N'
                           group by BODE_COD order by BODE_COD);
-- The latest purchase of each item and warehouse before the three months, from one pass over the ledger
-- in the order it lies, grouped and sorted by item and warehouse (the codes taken as expressions so that
-- the item index is not walked), from the item reached on: once most items of the whole catalogue by
-- warehouse in code order look back, reading the ledger once costs less than reading each item's rows
-- apart, which lie on pages of their own.
declare ANTERIORES cursor for (select ARTI_COD || '' ARTICULO, BODE_COD || '' BODEGA, max(MVAR_FECHA) COMPRA
                               from MOVIMIENTO_ARTICULO
                               where MVAR_FECHA < :INI3 and MVAR_COSTEO = 'C' and MVAR_CANT > 0 and MVAR_ANULADO = 'N'
                                 and ARTI_COD || '' between :CODIGO and :ARTI_HASTA
                               group by 1, 2 order by 1, 2);
-- What is reserved and ordered per item over the warehouses counted, from the balances that hold any
-- (a pass over the balances in page order, few hold any, and a sort of those), in code order. The
-- item's code is taken as an expression so that the balances are not walked through their key.
declare COMPROMISOS cursor for (select p.ARTI_COD || '' ARTICULO, sum(p.SABO_RESERVADO) RESERVADO,
                                       sum(p.SABO_ORDENADO) ORDENADO
                                from SALDOS_BODEGA p
                                where (p.SABO_RESERVADO <> 0 or p.SABO_ORDENADO <> 0)
                                  and p.ARTI_COD || '' between :ARTI_DESDE and :ARTI_HASTA
                                  and (:TODAS or exists (select 1 from BODEGA w where w.BODE_COD = p.BODE_COD
                                                           and coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL)))
                                group by p.ARTI_COD || '' order by 1);
begin
  FECHA = coalesce(FECHA, current_date);
  ORDEN = upper(coalesce(ORDEN, 'C'));
  AGRUPA = upper(coalesce(AGRUPA, 'G'));
  CEROS = upper(coalesce(CEROS, 'N'));
  DETALLE = upper(coalesce(DETALLE, 'N'));
  SOLO_PEDIR = upper(coalesce(SOLO_PEDIR, 'N'));
  SUCURSAL = coalesce(SUCURSAL, 0);
  INI = INICIO_MES(FECHA);
  INI3 = dateadd(-3 month to INI);
  CATALOGO = (DETALLE = 'S' and ORDEN <> 'D' and ARTI_DESDE is null and ARTI_HASTA is null and FAMI_DESDE is null
              and FAMI_HASTA is null and GRUP_DESDE is null and GRUP_HASTA is null and SUBG_DESDE is null
              and SUBG_HASTA is null);
  ARTI_DESDE = coalesce(ARTI_DESDE, '');
  if (ARTI_HASTA is null) then
    select max(ARTI_COD) from ARTICULO into :ARTI_HASTA;
  -- The warehouse range counts only with a row per warehouse.
  if (DETALLE <> 'S') then
  begin
    BODE_DESDE = null;
    BODE_HASTA = null;
  end
  BODE_DESDE = coalesce(BODE_DESDE, '');
  if (BODE_HASTA is null) then
    select max(BODE_COD) from BODEGA into :BODE_HASTA;
  if (ARTI_HASTA is null or BODE_HASTA is null) then
    exit;
  PENDIENTE = exists (select 1 from RECOSTEO_PENDIENTE);
  ABIERTO = 0;
  TODAS = (SUCURSAL = 0 or not exists (select 1 from BODEGA w where coalesce(w.SUCU_ID, 0) not in (0, :SUCURSAL)));
  -- The item with its names and its VAT rate, joined once for the whole result.
  for select a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM,
             a.SGIN_COD, sg.SGIN_NOM, a.MARC_COD, m.MARC_NOM, a.ARTI_SUBM, sm.SUBM_NOM, coalesce(t.TAIV_PORC, 0),
             coalesce(a.ARTI_MIN, 0), coalesce(a.ARTI_MAX, 0),
             s.SAAR_FECHA, coalesce(s.SAAR_CANT, 0), coalesce(s.SAAR_PROMEDIO, 0), coalesce(s.SAAR_ULTIMO, 0),
             coalesce(v.VENDIDO, 0), coalesce(v.COMPRADO, 0), coalesce(v.MESES, 0), v.COMPRA
        from ARTICULO a
        left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
        -- One row per item, over the warehouses counted: the three months and the latest purchase since
        -- their start, through the item's index (the item's key goes down into the grouped read). With a
        -- row per warehouse they are read warehouse by warehouse below.
        left join (select m.ARTI_COD,
                          sum(iif(m.MVAR_FECHA < :INI and m.MVAR_TIPODOC + 0 in (31, 32, 33), -m.MVAR_CANT, 0)) VENDIDO,
                          sum(iif(m.MVAR_FECHA < :INI and m.MVAR_COSTEO = 'C' and m.MVAR_CANT > 0, m.MVAR_CANT, 0)) COMPRADO,
                          count(distinct iif(m.MVAR_FECHA < :INI and m.MVAR_TIPODOC + 0 in (31, 32) and m.MVAR_CANT < 0,
                                             extract(month from m.MVAR_FECHA), null)) MESES,
                          max(iif(m.MVAR_COSTEO = 'C' and m.MVAR_CANT > 0, m.MVAR_FECHA, null)) COMPRA
                   from MOVIMIENTO_ARTICULO m
                   where :DETALLE <> 'S' and m.MVAR_FECHA >= :INI3 and m.MVAR_FECHA <= :FECHA and m.MVAR_ANULADO = 'N'
                     and (:TODAS or exists (select 1 from BODEGA w where w.BODE_COD = m.BODE_COD
                                              and coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL)))
                   group by m.ARTI_COD) v on v.ARTI_COD = a.ARTI_COD
        left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
        left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
        -- Most items have no subgroup or brand: those are not looked for.
        left join SUBGRUPO_INVENTARIO sg on a.SGIN_COD is not null and sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD
                                         and sg.SGIN_COD = a.SGIN_COD
        left join MARCAS m on m.MARC_COD = a.MARC_COD
        left join SUBMARCA sm on a.ARTI_SUBM is not null and sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
        where a.ARTI_COD between :ARTI_DESDE and :ARTI_HASTA
          and coalesce(a.ARTI_EXIST, 'B') <> 'N'
          and (:FAMI_DESDE is null or iif(:AGRUPA = 'M', a.MARC_COD, a.FAIN_COD) >= :FAMI_DESDE)
          and (:FAMI_HASTA is null or iif(:AGRUPA = 'M', a.MARC_COD, a.FAIN_COD) <= :FAMI_HASTA)
          and (:GRUP_DESDE is null or iif(:AGRUPA = 'M', a.ARTI_SUBM, a.GRIN_COD) >= :GRUP_DESDE)
          and (:GRUP_HASTA is null or iif(:AGRUPA = 'M', a.ARTI_SUBM, a.GRIN_COD) <= :GRUP_HASTA)
          and (:SUBG_DESDE is null or a.SGIN_COD >= :SUBG_DESDE)
          and (:SUBG_HASTA is null or a.SGIN_COD <= :SUBG_HASTA)
        order by iif(:ORDEN = 'D', a.ARTI_DES, a.ARTI_COD), a.ARTI_COD
        into :CODIGO, :NOMBRE, :UNIDAD, :CODFAMI, :NOMFAMI, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG,
             :CODMARC, :NOMMARC, :CODSUBM, :NOMSUBM, :IVA, :ARTI_MIN, :ARTI_MAX, :ULTIMA, :A_CANT, :A_PROM, :A_ULT,
             :V_VENTAS, :V_COMPRAS, :V_MESES, :V_COMPRA do
  begin
    -- The costs at the date: the item's current state when nothing of it is dated after the date,
    -- otherwise its closing before and the rows up to the date.
    AL_DIA = (ULTIMA is null or ULTIMA <= FECHA) and (not PENDIENTE or RECOSTEO_DESDE(CODIGO) is null);
    if (AL_DIA) then
    begin
      COSTOPRO = A_PROM;
      COSTO = A_ULT;
      QLIBRO = A_CANT;
    end
    else
      select PROMEDIO, ULTIMO, CANT from ESTADO_COSTO(:CODIGO, :FECHA) into :COSTOPRO, :COSTO, :QLIBRO;
    PRIMERA_LEIDA = false;
    PRIMERA = null;
    if (DETALLE = 'S') then
    begin
      ABIERTO = 0;
      if (ULTIMA is not null) then
        VISTOS = VISTOS + 1;
      for select b.BODE_COD, b.BODE_NOM, iif(p.ARTI_COD is null, 0, 1), coalesce(p.SABO_CANT, 0), p.SABO_FECHA,
                 coalesce(p.SABO_RESERVADO, 0), coalesce(p.SABO_ORDENADO, 0), t.STAND_MIN, t.STAND_MAX
            from BODEGA b
            left join SALDOS_BODEGA p on p.ARTI_COD = :CODIGO and p.BODE_COD = b.BODE_COD
            left join STANDS t on t.ARTI_COD = :CODIGO and t.STAND_BODEGA = b.BODE_COD
            where (p.ARTI_COD is not null or t.ARTI_COD is not null)
              and b.BODE_COD between :BODE_DESDE and :BODE_HASTA
              and (:SUCURSAL = 0 or coalesce(b.SUCU_ID, 0) in (0, :SUCURSAL))
            order by b.BODE_COD
            into :CODBOD, :NOMBOD, :TIENE_SALDO, :SABO_CANT, :SABO_FECHA, :RESERVADO, :ORDENADO, :STAND_MIN, :STAND_MAX do
      begin
        EXIST = 0;
        if (TIENE_SALDO = 1) then
          EXIST = iif(SABO_FECHA <= FECHA, SABO_CANT, EXISTENCIA_A_FECHA(:CODIGO, :CODBOD, null, :FECHA));
        -- The warehouse's sales and purchases, walking the cursor in warehouse order with the loop.
        SALIDAS = 0;
        COMPRAS = 0;
        PROMEDIADO = 0;
        FECCOMPRA = null;
        if (TIENE_SALDO = 1) then
        begin
          if (ABIERTO = 0) then
          begin
            open VENTAS;
            ABIERTO = 1;
            fetch VENTAS into :V_BODEGA, :V_VENTAS, :V_COMPRAS, :V_MESES, :V_COMPRA;
            if (row_count = 0) then
              V_BODEGA = null;
          end
          while (V_BODEGA is not null and V_BODEGA < CODBOD) do
          begin
            fetch VENTAS into :V_BODEGA, :V_VENTAS, :V_COMPRAS, :V_MESES, :V_COMPRA;
            if (row_count = 0) then
              V_BODEGA = null;
          end
          if (V_BODEGA = CODBOD) then
          begin
            SALIDAS = coalesce(V_VENTAS, 0);
            COMPRAS = coalesce(V_COMPRAS, 0);
            PROMEDIADO = coalesce(V_MESES, 0);
            FECCOMPRA = V_COMPRA;
          end
        end
        -- The latest purchase into the warehouse before the three months, when they and the date's
        -- month hold none: the item's rows before them, read once for all its warehouses in spans that
        -- double back to the item's first effect (three months, six, a year ...), each span grouped by
        -- warehouse; a warehouse's latest purchase is the one of the newest span that holds any.
        -- COMPRAS_ANTES keeps what the spans read so far found, "|warehouse=date" for each warehouse
        -- from this one on (the warehouses come in code order: those before it are done).
        -- Over the whole catalogue in code order, once 500 items have looked back so and they are at
        -- least half of the items with effects seen, the pass over the ledger (ANTERIORES) answers for
        -- the items from there on: it reads every row once, sorted (on the large company 2.5 s against
        -- about 0.3 ms an item looked back on its own, whose rows lie on pages of their own), so it pays
        -- only where most items look back. A range or a family keeps to the items' own rows.
        if (TIENE_SALDO = 1 and FECCOMPRA is null and PASADA = 0 and CATALOGO and MIRADOS >= 500 and 2 * MIRADOS >= VISTOS) then
        begin
          open ANTERIORES;
          PASADA = 1;
        end
        if (TIENE_SALDO = 1 and FECCOMPRA is null and PASADA > 0) then
        begin
          -- The pass walked beside the items and their warehouses, both in code order.
          while (PASADA = 1 and (A_ARTICULO is null or A_ARTICULO < CODIGO or (A_ARTICULO = CODIGO and A_BODEGA < CODBOD))) do
          begin
            fetch ANTERIORES into :A_ARTICULO, :A_BODEGA, :A_COMPRA;
            if (row_count = 0) then
              PASADA = 2;
          end
          if (PASADA = 1 and A_ARTICULO = CODIGO and A_BODEGA = CODBOD) then
            FECCOMPRA = A_COMPRA;
        end
        else if (TIENE_SALDO = 1 and FECCOMPRA is null) then
        begin
          if (not PRIMERA_LEIDA) then
          begin
            select first 1 MVAR_FECHA from MOVIMIENTO_ARTICULO where ARTI_COD = :CODIGO order by ARTI_COD, MVAR_FECHA
              into :PRIMERA;
            PRIMERA_LEIDA = true;
            MIRADOS = MIRADOS + 1;
            COMPRAS_ANTES = '';
            HASTA = INI3 - 1;
            MESES_ATRAS = 3;
            DESDE = dateadd(-MESES_ATRAS month to INI3);
          end
          P = position('|' || CODBOD || '=' in COMPRAS_ANTES);
          while (P = 0 and PRIMERA is not null and HASTA >= PRIMERA) do
          begin
            for select BODE_COD, max(MVAR_FECHA) from MOVIMIENTO_ARTICULO
                  where ARTI_COD = :CODIGO and MVAR_FECHA >= :DESDE and MVAR_FECHA <= :HASTA
                    and MVAR_COSTEO = 'C' and MVAR_CANT > 0 and MVAR_ANULADO = 'N' and BODE_COD >= :CODBOD
                  group by BODE_COD
                  into :B, :F do
              if (position('|' || B || '=' in COMPRAS_ANTES) = 0) then
                COMPRAS_ANTES = COMPRAS_ANTES || '|' || B || '=' || cast(F as varchar(10));
            HASTA = DESDE - 1;
            MESES_ATRAS = MESES_ATRAS * 2;
            DESDE = dateadd(-MESES_ATRAS month to DESDE);
            P = position('|' || CODBOD || '=' in COMPRAS_ANTES);
          end
          if (P > 0) then
            FECCOMPRA = cast(substring(COMPRAS_ANTES from P + 4 for 10) as date);
        end
        MINIMO = iif(STAND_MIN > 0, STAND_MIN, ARTI_MIN);
        MAXIMO = iif(STAND_MAX > 0, STAND_MAX, ARTI_MAX);
        -- The figures and the row's filters (below, shared with the rows per item).
        PROMEDIO = iif(SALIDAS = 0, 0, COCIENTE_4(SALIDAS, 3));
        DISPONIBLE = EXIST - RESERVADO + ORDENADO;
        if (MAXIMO > 0) then
          OBJETIVO = iif(MINIMO > 0 and DISPONIBLE > MINIMO, 0, MAXIMO);
        else
          OBJETIVO = maxvalue(MINIMO, PROMEDIO);
        SUGERIDO = iif(OBJETIVO > DISPONIBLE, ceiling(OBJETIVO - DISPONIBLE), 0);
        DIAS = null;
        DISPONIBILIDAD = null;
        if (SALIDAS > 0) then
        begin
          DIAS = iif(EXIST > 0, floor(COCIENTE_4(PRODUCTO_4(EXIST, 90), SALIDAS)), 0);
          DISPONIBILIDAD = iif(DISPONIBLE > 0, floor(COCIENTE_4(PRODUCTO_4(DISPONIBLE, 90), SALIDAS)), 0);
        end
        if ((CEROS = 'S' or EXIST <> 0 or SALIDAS <> 0 or COMPRAS <> 0)
            and (SOLO_PEDIR <> 'S' or SUGERIDO <> 0)
            and (DISP_DESDE is null or DISPONIBILIDAD is null or DISPONIBILIDAD >= DISP_DESDE)
            and (DISP_HASTA is null or DISPONIBILIDAD <= DISP_HASTA)) then
          suspend;
      end
      if (ABIERTO = 1) then
        close VENTAS;
    end
    else
    begin
      CODBOD = null;
      NOMBOD = null;
      -- The stock over the warehouses counted: over every warehouse the item's own quantity at the date;
      -- over a branch's, each warehouse's.
      EXIST = iif(TODAS, QLIBRO, 0);
      if (not TODAS) then
        for select p.BODE_COD, p.SABO_CANT, p.SABO_FECHA
              from SALDOS_BODEGA p
              join BODEGA w on w.BODE_COD = p.BODE_COD
              where p.ARTI_COD = :CODIGO and coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL)
              into :B, :Q, :F do
          EXIST = EXIST + iif(F <= FECHA, Q, EXISTENCIA_A_FECHA(:CODIGO, :B, null, :FECHA));
      -- What is reserved and ordered: in code order from the few balances that hold any, walked beside
      -- the items; in description order, or for a single item, read for the item.
      RESERVADO = 0;
      ORDENADO = 0;
      if (ORDEN = 'D' or ARTI_DESDE = ARTI_HASTA) then
        select coalesce(sum(p.SABO_RESERVADO), 0), coalesce(sum(p.SABO_ORDENADO), 0)
          from SALDOS_BODEGA p
          where p.ARTI_COD = :CODIGO
            and (:TODAS or exists (select 1 from BODEGA w where w.BODE_COD = p.BODE_COD
                                     and coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL)))
          into :RESERVADO, :ORDENADO;
      else
      begin
        if (ABIERTO = 0) then
        begin
          open COMPROMISOS;
          ABIERTO = 1;
          fetch COMPROMISOS into :C_ARTICULO, :C_RESERVADO, :C_ORDENADO;
          if (row_count = 0) then
            C_ARTICULO = null;
        end
        while (C_ARTICULO is not null and C_ARTICULO < CODIGO) do
        begin
          fetch COMPROMISOS into :C_ARTICULO, :C_RESERVADO, :C_ORDENADO;
          if (row_count = 0) then
            C_ARTICULO = null;
        end
        if (C_ARTICULO = CODIGO) then
        begin
          RESERVADO = C_RESERVADO;
          ORDENADO = C_ORDENADO;
        end
      end
      SALIDAS = V_VENTAS;
      COMPRAS = V_COMPRAS;
      PROMEDIADO = V_MESES;
      FECCOMPRA = V_COMPRA;
      -- The latest purchase before the three months, when they and the date's month hold none: spans
      -- that double back to the item's first effect.
      if (FECCOMPRA is null and ULTIMA is not null) then
      begin
        select first 1 MVAR_FECHA from MOVIMIENTO_ARTICULO where ARTI_COD = :CODIGO order by ARTI_COD, MVAR_FECHA
          into :PRIMERA;
        HASTA = INI3 - 1;
        MESES_ATRAS = 3;
        DESDE = dateadd(-MESES_ATRAS month to INI3);
        while (FECCOMPRA is null and PRIMERA is not null and HASTA >= PRIMERA) do
        begin
          select max(m.MVAR_FECHA) from MOVIMIENTO_ARTICULO m
            where m.ARTI_COD = :CODIGO and m.MVAR_FECHA >= :DESDE and m.MVAR_FECHA <= :HASTA
              and m.MVAR_COSTEO = 'C' and m.MVAR_CANT > 0 and m.MVAR_ANULADO = 'N'
              and (:TODAS or exists (select 1 from BODEGA w where w.BODE_COD = m.BODE_COD
                                       and coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL)))
            into :FECCOMPRA;
          HASTA = DESDE - 1;
          MESES_ATRAS = MESES_ATRAS * 2;
          DESDE = dateadd(-MESES_ATRAS month to DESDE);
        end
      end
      MINIMO = ARTI_MIN;
      MAXIMO = ARTI_MAX;
      PROMEDIO = iif(SALIDAS = 0, 0, COCIENTE_4(SALIDAS, 3));
      DISPONIBLE = EXIST - RESERVADO + ORDENADO;
      if (MAXIMO > 0) then
        OBJETIVO = iif(MINIMO > 0 and DISPONIBLE > MINIMO, 0, MAXIMO);
      else
        OBJETIVO = maxvalue(MINIMO, PROMEDIO);
      SUGERIDO = iif(OBJETIVO > DISPONIBLE, ceiling(OBJETIVO - DISPONIBLE), 0);
      DIAS = null;
      DISPONIBILIDAD = null;
      if (SALIDAS > 0) then
      begin
        DIAS = iif(EXIST > 0, floor(COCIENTE_4(PRODUCTO_4(EXIST, 90), SALIDAS)), 0);
        DISPONIBILIDAD = iif(DISPONIBLE > 0, floor(COCIENTE_4(PRODUCTO_4(DISPONIBLE, 90), SALIDAS)), 0);
      end
      if ((CEROS = 'S' or EXIST <> 0 or SALIDAS <> 0 or COMPRAS <> 0)
          and (SOLO_PEDIR <> 'S' or SUGERIDO <> 0)
          and (DISP_DESDE is null or DISPONIBILIDAD is null or DISPONIBILIDAD >= DISP_DESDE)
          and (DISP_HASTA is null or DISPONIBILIDAD <= DISP_HASTA)) then
        suspend;
    end
  end
  if (DETALLE <> 'S' and ABIERTO = 1) then
    close COMPROMISOS;
  if (PASADA > 0) then
    close ANTERIORES;
end^

set term ; ^
