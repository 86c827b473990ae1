-- The monthly consolidated movement (docs/stock.md, "The monthly consolidated movement"): item by item,
-- the opening balance, what each kind of document moved in a period and the closing balance, in units
-- (MOVIMIENTO_INVENTARIO_MES, for a branch and a range of warehouses) or in values of the local book
-- (KARDEX_INVENTARIO_MES, the whole company, each row valued as the rules give today, as
-- MOVIMIENTO_VALORADO values it). Both answer the same columns; INICIAL plus the movement columns is
-- FINAL, the stock (or its value) at the end of HASTA. The opening comes from the closings
-- (COSTOS_ARTICULO per item, the warehouse balances and EXISTENCIA_A_FECHA per warehouse) and the rows
-- between; ledger rows are read only through the item's index, from the month of DESDE on.
--
-- Which kind of document feeds which column (MVAR_TIPODOC):
--   ENTRADA      11 stock entries, 20 production entries, 29 returns of materials from production
--   SALIDA       12 stock exits, 28 materials sent to production, 48 and 49 sample deliveries
--   TRASLADO     13 transfers (units only: both sides, so over every warehouse it nets to 0)
--   AJUSTE       14 adjustments and counts
--   ENSAMBLE     15 assemblies (the kit in, its components out)
--   DESENSAMBLE  16 disassemblies
--   COMPRA       21 purchase invoices          REMCOMP  22 supplier remissions
--   DEVCOMP      24 purchase returns           VENTA    31 sales invoices
--   REMCLIE      32 customer remissions        DEVCLIE  33 sales returns
--   NOTADB       values only: 10 cost changes that raise the value, and what the transfers of the
--                period leave in value over the whole company when it is above 0 (a rounding of moves
--                valued at the average on both sides)
--   NOTACR       values only: the same when it lowers the value (below 0)
--   any other kind: ENTRADA when the row brings units in, SALIDA when it takes them out.
-- Every figure is signed as the ledger's: what leaves is negative.

set term ^ ;

-- One row per item that keeps stock and had a stock at the start, a stock at the end or a row in the
-- period, by code. SUCURSAL: only the warehouses of that branch and of every branch (0: all);
-- BODE_DESDE .. BODE_HASTA: warehouse codes. A period whose start lies after its end answers nothing.
create or alter procedure MOVIMIENTO_INVENTARIO_MES (DESDE date, HASTA date, SUCURSAL integer, BODE_DESDE varchar(60),
                                                     BODE_HASTA varchar(60))
returns (
  CODIGO varchar(15), DESCRIPCION varchar(60), CODFAM char(2), CODGRP char(3), CODSUBG varchar(3),
  CODMARCA varchar(3), CODSUBM varchar(4), IVA numeric(15,4), UNIDAD varchar(8),
  INICIAL numeric(18,4), ENTRADA numeric(18,4), SALIDA numeric(18,4), TRASLADO numeric(18,4), AJUSTE numeric(18,4),
  ENSAMBLE numeric(18,4), DESENSAMBLE numeric(18,4), COMPRA numeric(18,4), REMCOMP numeric(18,4),
  DEVCOMP numeric(18,4), VENTA numeric(18,4), REMCLIE numeric(18,4), DEVCLIE numeric(18,4), NOTADB numeric(18,4),
  NOTACR numeric(18,4), FINAL numeric(18,4))
as
declare ANTES date;
declare CIERRE date;
declare LIM date;
declare TODAS boolean;
declare PENDIENTE boolean;
declare PEND date;
declare ULTIMA date;
declare SALDO numeric(18,4);
declare MOVIO boolean;
declare F date;
declare T integer;
declare Q numeric(18,4);
declare B char(2);
begin
  if (DESDE is null or HASTA is null or DESDE > HASTA) then
    exit;
  SUCURSAL = coalesce(SUCURSAL, 0);
  BODE_DESDE = coalesce(BODE_DESDE, '');
  BODE_HASTA = coalesce(BODE_HASTA, '');
  ANTES = dateadd(-1 day to DESDE);
  CIERRE = CIERRE_HASTA();
  PENDIENTE = exists (select 1 from RECOSTEO_PENDIENTE);
  -- Every warehouse of the company counts: the item's own quantities serve (its closings and rows),
  -- without going warehouse by warehouse.
  TODAS = not exists (select 1 from BODEGA w
                      where not (w.BODE_COD between :BODE_DESDE and :BODE_HASTA
                                 and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))));
  for select a.ARTI_COD, a.ARTI_DES, a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD, a.ARTI_SUBM,
             coalesce(t.TAIV_PORC, 0), a.ARTI_UNIDAD, s.SAAR_FECHA, coalesce(s.SAAR_CANT, 0)
        from ARTICULO a
        left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
        left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
        where coalesce(a.ARTI_EXIST, 'B') <> 'N'
        order by a.ARTI_COD
        into :CODIGO, :DESCRIPCION, :CODFAM, :CODGRP, :CODSUBG, :CODMARCA, :CODSUBM, :IVA, :UNIDAD, :ULTIMA, :SALDO do
  begin
    PEND = iif(PENDIENTE, RECOSTEO_DESDE(CODIGO), null);
    -- Never moved.
    if (ULTIMA is null and PEND is null) then
      continue;
    INICIAL = 0; ENTRADA = 0; SALIDA = 0; TRASLADO = 0; AJUSTE = 0; ENSAMBLE = 0; DESENSAMBLE = 0; COMPRA = 0;
    REMCOMP = 0; DEVCOMP = 0; VENTA = 0; REMCLIE = 0; DEVCLIE = 0; NOTADB = 0; NOTACR = 0;
    MOVIO = false;
    if (TODAS) then
    begin
      if (ULTIMA < DESDE and PEND is null) then
      begin
        -- Nothing dated in the period or after it: the balance is both ends.
        INICIAL = SALDO;
        FINAL = SALDO;
        if (INICIAL <> 0) then
          suspend;
        continue;
      end
      -- The item's quantity at the closing before the month of DESDE (before the first open month, or
      -- before the month of a change still waiting to be valued), then its rows up to HASTA.
      LIM = minvalue(INICIO_MES(DESDE), CIERRE + 1);
      if (PEND is not null and PEND < LIM) then
        LIM = INICIO_MES(PEND);
      INICIAL = coalesce((select first 1 COST_CANT from COSTOS_ARTICULO where ARTI_COD = :CODIGO and COST_FECHA < :LIM
                          order by ARTI_COD desc, COST_FECHA desc), 0);
      for select MVAR_FECHA, MVAR_TIPODOC, MVAR_CANT from MOVIMIENTO_ARTICULO
            where ARTI_COD = :CODIGO and MVAR_FECHA >= :LIM and MVAR_FECHA <= :HASTA and MVAR_ANULADO = 'N'
            into :F, :T, :Q do
      begin
        if (F < DESDE) then
          INICIAL = INICIAL + Q;
        else
        begin
          MOVIO = true;
          if (T in (11, 20, 29)) then ENTRADA = ENTRADA + Q;
          else if (T in (12, 28, 48, 49)) then SALIDA = SALIDA + Q;
          else if (T = 13) then TRASLADO = TRASLADO + Q;
          else if (T = 14) then AJUSTE = AJUSTE + Q;
          else if (T = 15) then ENSAMBLE = ENSAMBLE + Q;
          else if (T = 16) then DESENSAMBLE = DESENSAMBLE + Q;
          else if (T = 21) then COMPRA = COMPRA + Q;
          else if (T = 22) then REMCOMP = REMCOMP + Q;
          else if (T = 24) then DEVCOMP = DEVCOMP + Q;
          else if (T = 31) then VENTA = VENTA + Q;
          else if (T = 32) then REMCLIE = REMCLIE + Q;
          else if (T = 33) then DEVCLIE = DEVCLIE + Q;
          else if (T = 10) then
          begin
            -- A revaluation moves no unit.
          end
          else if (Q > 0) then ENTRADA = ENTRADA + Q;
          else SALIDA = SALIDA + Q;
        end
      end
    end
    else if (PEND is null) then
    begin
      -- Warehouse by warehouse: a warehouse with nothing dated from the month of DESDE on (before the
      -- first open month) opens at its balance; another at its lots' closings before that month. Then
      -- one pass over the item's rows of those warehouses from that month on: those before DESDE open,
      -- the others move.
      LIM = minvalue(INICIO_MES(DESDE), CIERRE + 1);
      for select p.BODE_COD, p.SABO_CANT, p.SABO_FECHA
            from SALDOS_BODEGA p
            join BODEGA w on w.BODE_COD = p.BODE_COD
            where p.ARTI_COD = :CODIGO and p.BODE_COD between :BODE_DESDE and :BODE_HASTA
              and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
            into :B, :Q, :F do
      begin
        if (F < LIM) then
          INICIAL = INICIAL + Q;
        else
          INICIAL = INICIAL + coalesce((select sum((select first 1 c.SAPE_CANT from SALDOS_PERIODO c
                                                    where c.ARTI_COD = :CODIGO and c.BODE_COD = :B and c.LOTE_NRO = l.LOTE_NRO
                                                      and c.SAPE_MES < :LIM
                                                    order by c.ARTI_COD desc, c.BODE_COD desc, c.LOTE_NRO desc, c.SAPE_MES desc))
                                        from (select LOTE_NRO from SALDOS_LOTE where ARTI_COD = :CODIGO and BODE_COD = :B
                                              union all
                                              select '' from RDB$DATABASE) l), 0);
      end
      if (ULTIMA >= LIM) then
        for select m.MVAR_FECHA, m.MVAR_TIPODOC, m.MVAR_CANT from MOVIMIENTO_ARTICULO m
              where m.ARTI_COD = :CODIGO and m.MVAR_FECHA >= :LIM and m.MVAR_FECHA <= :HASTA and m.MVAR_ANULADO = 'N'
                and m.BODE_COD between :BODE_DESDE and :BODE_HASTA
                and (:SUCURSAL = 0 or exists (select 1 from BODEGA w where w.BODE_COD = m.BODE_COD
                                                and coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL)))
              into :F, :T, :Q do
        begin
          if (F < DESDE) then
            INICIAL = INICIAL + Q;
          else
          begin
            MOVIO = true;
            if (T in (11, 20, 29)) then ENTRADA = ENTRADA + Q;
            else if (T in (12, 28, 48, 49)) then SALIDA = SALIDA + Q;
            else if (T = 13) then TRASLADO = TRASLADO + Q;
            else if (T = 14) then AJUSTE = AJUSTE + Q;
            else if (T = 15) then ENSAMBLE = ENSAMBLE + Q;
            else if (T = 16) then DESENSAMBLE = DESENSAMBLE + Q;
            else if (T = 21) then COMPRA = COMPRA + Q;
            else if (T = 22) then REMCOMP = REMCOMP + Q;
            else if (T = 24) then DEVCOMP = DEVCOMP + Q;
            else if (T = 31) then VENTA = VENTA + Q;
            else if (T = 32) then REMCLIE = REMCLIE + Q;
            else if (T = 33) then DEVCLIE = DEVCLIE + Q;
            else if (T = 10) then
            begin
              -- A revaluation moves no unit.
            end
            else if (Q > 0) then ENTRADA = ENTRADA + Q;
            else SALIDA = SALIDA + Q;
          end
        end
    end
    else
    begin
      -- A change of the item still waits to be valued (its closings may wait with it): each warehouse
      -- opens at its balance when nothing there is dated from DESDE on, otherwise at its stock at the end
      -- of the day before as every reader works it out; then the period's rows of those warehouses.
      for select p.BODE_COD, p.SABO_CANT, p.SABO_FECHA
            from SALDOS_BODEGA p
            join BODEGA w on w.BODE_COD = p.BODE_COD
            where p.ARTI_COD = :CODIGO and p.BODE_COD between :BODE_DESDE and :BODE_HASTA
              and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
            into :B, :Q, :F do
        INICIAL = INICIAL + iif(F < DESDE, Q, EXISTENCIA_A_FECHA(:CODIGO, :B, null, :ANTES));
      for select m.MVAR_TIPODOC, m.MVAR_CANT from MOVIMIENTO_ARTICULO m
              where m.ARTI_COD = :CODIGO and m.MVAR_FECHA >= :DESDE and m.MVAR_FECHA <= :HASTA and m.MVAR_ANULADO = 'N'
                and m.BODE_COD between :BODE_DESDE and :BODE_HASTA
                and (:SUCURSAL = 0 or exists (select 1 from BODEGA w where w.BODE_COD = m.BODE_COD
                                                and coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL)))
              into :T, :Q do
        begin
          MOVIO = true;
          if (T in (11, 20, 29)) then ENTRADA = ENTRADA + Q;
          else if (T in (12, 28, 48, 49)) then SALIDA = SALIDA + Q;
          else if (T = 13) then TRASLADO = TRASLADO + Q;
          else if (T = 14) then AJUSTE = AJUSTE + Q;
          else if (T = 15) then ENSAMBLE = ENSAMBLE + Q;
          else if (T = 16) then DESENSAMBLE = DESENSAMBLE + Q;
          else if (T = 21) then COMPRA = COMPRA + Q;
          else if (T = 22) then REMCOMP = REMCOMP + Q;
          else if (T = 24) then DEVCOMP = DEVCOMP + Q;
          else if (T = 31) then VENTA = VENTA + Q;
          else if (T = 32) then REMCLIE = REMCLIE + Q;
          else if (T = 33) then DEVCLIE = DEVCLIE + Q;
          else if (T = 10) then
          begin
            -- A revaluation moves no unit.
          end
          else if (Q > 0) then ENTRADA = ENTRADA + Q;
          else SALIDA = SALIDA + Q;
        end
    end
    FINAL = INICIAL + ENTRADA + SALIDA + TRASLADO + AJUSTE + ENSAMBLE + DESENSAMBLE + COMPRA + REMCOMP + DEVCOMP
            + VENTA + REMCLIE + DEVCLIE;
    if (INICIAL <> 0 or FINAL <> 0 or MOVIO) then
      suspend;
  end
end^

-- The same in values of the local book, over every warehouse: INICIAL is the item's value at the end
-- of the day before DESDE, each row of the period is valued as the rules give today (the weighted
-- average of docs/stock.md, "Costs", walked from the closing before the month of DESDE: REPASE_COSTOS's
-- local-book steps, written out once more here because it walks the rows of every item of the
-- period; a change there goes here too), and FINAL is the value at the end of HASTA. TRASLADO stays 0:
-- what the transfers leave in value goes to NOTADB or NOTACR.
create or alter procedure KARDEX_INVENTARIO_MES (DESDE date, HASTA date)
returns (
  CODIGO varchar(15), DESCRIPCION varchar(60), CODFAM char(2), CODGRP char(3), CODSUBG varchar(3),
  CODMARCA varchar(3), CODSUBM varchar(4), IVA numeric(15,4), UNIDAD varchar(8),
  INICIAL numeric(18,4), ENTRADA numeric(18,4), SALIDA numeric(18,4), TRASLADO numeric(18,4), AJUSTE numeric(18,4),
  ENSAMBLE numeric(18,4), DESENSAMBLE numeric(18,4), COMPRA numeric(18,4), REMCOMP numeric(18,4),
  DEVCOMP numeric(18,4), VENTA numeric(18,4), REMCLIE numeric(18,4), DEVCLIE numeric(18,4), NOTADB numeric(18,4),
  NOTACR numeric(18,4), FINAL numeric(18,4))
as
declare CIERRE date;
declare LIM date;
declare PENDIENTE boolean;
declare PEND date;
declare ULTIMA date;
declare SALDO numeric(18,4);
declare MOVIO boolean;
declare F date;
declare T integer;
declare IDREF integer;
declare ITEM integer;
declare K char(1);
declare Q numeric(18,4);
declare C numeric(18,4);
declare MC numeric(18,4);
declare VAL numeric(18,4);
declare CANT numeric(18,4);
declare VALOR numeric(18,4);
declare PROMEDIO numeric(18,4);
declare MOVIDO numeric(18,4);
declare A_TIPO integer;
declare A_IDREF integer;
declare A_ITEM integer;
declare A_CANT numeric(18,4);
declare P8 numeric(18,8);
declare D8 numeric(18,8);
declare PENDIENTE_PROM smallint;
begin
  if (DESDE is null or HASTA is null or DESDE > HASTA) then
    exit;
  CIERRE = CIERRE_HASTA();
  PENDIENTE = exists (select 1 from RECOSTEO_PENDIENTE);
  for select a.ARTI_COD, a.ARTI_DES, a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD, a.ARTI_SUBM,
             coalesce(t.TAIV_PORC, 0), a.ARTI_UNIDAD, s.SAAR_FECHA, coalesce(s.SAAR_VALOR, 0)
        from ARTICULO a
        left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
        left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
        where coalesce(a.ARTI_EXIST, 'B') <> 'N'
        order by a.ARTI_COD
        into :CODIGO, :DESCRIPCION, :CODFAM, :CODGRP, :CODSUBG, :CODMARCA, :CODSUBM, :IVA, :UNIDAD, :ULTIMA, :SALDO do
  begin
    PEND = iif(PENDIENTE, RECOSTEO_DESDE(CODIGO), null);
    if (ULTIMA is null and PEND is null) then
      continue;
    INICIAL = 0; ENTRADA = 0; SALIDA = 0; TRASLADO = 0; AJUSTE = 0; ENSAMBLE = 0; DESENSAMBLE = 0; COMPRA = 0;
    REMCOMP = 0; DEVCOMP = 0; VENTA = 0; REMCLIE = 0; DEVCLIE = 0; NOTADB = 0; NOTACR = 0;
    MOVIO = false;
    if (ULTIMA < DESDE and PEND is null) then
    begin
      INICIAL = SALDO;
      FINAL = SALDO;
      if (INICIAL <> 0) then
        suspend;
      continue;
    end
    LIM = minvalue(INICIO_MES(DESDE), CIERRE + 1);
    if (PEND is not null and PEND < LIM) then
      LIM = INICIO_MES(PEND);
    CANT = 0; VALOR = 0; PROMEDIO = 0;
    select first 1 COST_CANT, COST_VALOR, COST_PROMEDIO from COSTOS_ARTICULO
      where ARTI_COD = :CODIGO and COST_FECHA < :LIM
      order by ARTI_COD desc, COST_FECHA desc
      into :CANT, :VALOR, :PROMEDIO;
    INICIAL = VALOR;
    MOVIDO = 0;
    PENDIENTE_PROM = 0;
    A_TIPO = null;
    C = 0;
    VAL = 0;
    for select MVAR_FECHA, MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM, MVAR_COSTEO, MVAR_CANT, MVAR_COSTO
          from MOVIMIENTO_ARTICULO
          where ARTI_COD = :CODIGO and MVAR_FECHA >= :LIM and MVAR_FECHA <= :HASTA and MVAR_ANULADO = 'N'
          order by ARTI_COD, MVAR_FECHA, MVAR_CONS
          into :F, :T, :IDREF, :ITEM, :K, :Q, :MC do
    begin
      -- An entering side whose partner is not the row just valued enters at the average.
      if (K = 'T' and (A_TIPO is distinct from T or A_IDREF is distinct from IDREF or
                       A_ITEM is distinct from ITEM or A_CANT >= 0)) then
        K = 'P';
      -- The average is worked out only where a row is valued at it, or leaves no stock to work it out
      -- from afterwards (VALORE_ARTICULOS does the same): until then it is that of the quantity and
      -- value as they stand.
      if (PENDIENTE_PROM = 1 and (K = 'P' or CANT + Q <= 0)) then
      begin
        PROMEDIO = COCIENTE_4(VALOR, CANT);
        PENDIENTE_PROM = 0;
      end
      -- The row's unit cost: its own ("C", "V"), the average ("P"), or its partner's ("T": C is still it).
      if (K in ('C', 'V')) then
        C = MC;
      if (K = 'V') then
        VAL = PRODUCTO_4(CANT, C) - VALOR;
      else if (K = 'T') then
      begin
        -- The partner hands its value back (VAL is still its own).
        VAL = -VAL;
        CANT = CANT + Q;
      end
      else
      begin
        if (K = 'P') then
          C = PROMEDIO;
        CANT = CANT + Q;
        if (K = 'P' and CANT = 0) then
          VAL = -VALOR;
        else if (abs(cast(Q as double precision) * C) < 9e10) then
        begin
          -- PRODUCTO_4 in place: the engine's own product, rounded half to even.
          P8 = Q * C;
          VAL = cast(P8 as numeric(18,4));
          D8 = P8 - VAL;
          if ((D8 = 0.00005 or D8 = -0.00005) and mod(cast(VAL * 10000 as bigint), 2) <> 0) then
            VAL = VAL + 2 * D8;
        end
        else
          VAL = PRODUCTO_4(Q, C);
      end
      VALOR = VALOR + VAL;
      if (K = 'V' or (K = 'T' and CANT > 0)) then
      begin
        PROMEDIO = C;
        PENDIENTE_PROM = 0;
      end
      else if (K <> 'T' and CANT > 0) then
        PENDIENTE_PROM = 1;
      if (F < DESDE) then
        INICIAL = VALOR;
      else
      begin
        MOVIO = true;
        if (T in (11, 20, 29)) then ENTRADA = ENTRADA + VAL;
        else if (T in (12, 28, 48, 49)) then SALIDA = SALIDA + VAL;
        else if (T = 13) then MOVIDO = MOVIDO + VAL;
        else if (T = 14) then AJUSTE = AJUSTE + VAL;
        else if (T = 15) then ENSAMBLE = ENSAMBLE + VAL;
        else if (T = 16) then DESENSAMBLE = DESENSAMBLE + VAL;
        else if (T = 21) then COMPRA = COMPRA + VAL;
        else if (T = 22) then REMCOMP = REMCOMP + VAL;
        else if (T = 24) then DEVCOMP = DEVCOMP + VAL;
        else if (T = 31) then VENTA = VENTA + VAL;
        else if (T = 32) then REMCLIE = REMCLIE + VAL;
        else if (T = 33) then DEVCLIE = DEVCLIE + VAL;
        else if (T = 10) then
        begin
          if (VAL > 0) then NOTADB = NOTADB + VAL; else NOTACR = NOTACR + VAL;
        end
        else if (Q > 0 or (Q = 0 and VAL > 0)) then ENTRADA = ENTRADA + VAL;
        else SALIDA = SALIDA + VAL;
      end
      A_TIPO = T;
      A_IDREF = IDREF;
      A_ITEM = ITEM;
      A_CANT = Q;
    end
    if (MOVIDO > 0) then
      NOTADB = NOTADB + MOVIDO;
    else if (MOVIDO < 0) then
      NOTACR = NOTACR + MOVIDO;
    FINAL = VALOR;
    if (INICIAL <> 0 or FINAL <> 0 or MOVIO) then
      suspend;
  end
end^

set term ; ^
