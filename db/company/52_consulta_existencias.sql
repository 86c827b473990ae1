-- What the stock popup of an item shows (docs/stock.md, "The stock popup"): the stock of the item in
-- each warehouse at a date with what is reserved and ordered, its sales, its latest purchase and a
-- suggested purchase quantity; the balance of each lot of a warehouse, and what each third party
-- moved of the item in a warehouse. Balances and closings are read as EXISTENCIA_A_FECHA reads them;
-- ledger rows are read only through the item's index (IX_MOVART_ARTICULO), over a bounded span of
-- dates where possible.

set term ^ ;

-- One row per warehouse where the item had effects or has a stand, by warehouse code, in the unit
-- given (FACTOR_CANTIDAD). FECHA null: today.
--   SUCURSAL, NOMBOD      the warehouse's branch name and its own name
--   STAND                 the item's stand code there
--   EXISTENCIA            stock at the end of the date
--   RESERVADO, ORDENADO   reserved and ordered quantities as they stand now
--   VENTAMES              sales of the date's month up to the date: what invoices (31) and customer
--                         remissions (32) took out, less what sales returns (33) brought back
--   PROMEDIO              the monthly average of those sales over the three whole months before the
--                         date's month
--   FECHACMP, CANTCMP     date and quantity of the latest purchase up to the date: the latest
--                         document that brought the item into the warehouse at its own cost
--                         (costing "C", positive quantity: entries, purchase invoices and
--                         remissions), the quantity being that document's in the warehouse
--   DIAS                  days the stock lasts at the average sales (30 days a month), rounded
--                         down; 0 without stock; null without sales to measure
--   SUGERIDO              whole units to buy: up to the maximum (the stand's, else the item's) when
--                         the available quantity (stock - reserved + ordered) is at or below the
--                         minimum (or there is no minimum); without a maximum, up to the larger of the
--                         minimum and a month of average sales; 0 when nothing is missing
create or alter procedure EXISTENCIAS_COMPRAS (ARTI varchar(60), FECHA date, UNIDAD varchar(20))
returns (SUCURSAL varchar(60), BODEGA char(2), NOMBOD varchar(40), STAND varchar(15),
         EXISTENCIA numeric(18,4), RESERVADO numeric(18,4), ORDENADO numeric(18,4),
         PROMEDIO numeric(18,4), VENTAMES numeric(18,4), FECHACMP date, CANTCMP numeric(18,4),
         DIAS integer, SUGERIDO numeric(18,4))
as
declare F date;
declare FACTOR numeric(18,4);
declare INI date;
declare INI3 date;
declare PRIMERA date;
declare DESDE date;
declare HASTA date;
declare TIPO integer;
declare IDREF integer;
declare TIENE_SALDO smallint;
declare ARTI_MIN numeric(18,4);
declare ARTI_MAX numeric(18,4);
declare MINIMO numeric(18,4);
declare MAXIMO numeric(18,4);
declare STAND_MIN numeric(18,4);
declare STAND_MAX numeric(18,4);
declare DISPONIBLE numeric(18,4);
declare OBJETIVO numeric(18,4);
declare VENTAS_ANTES numeric(18,4);
declare ABIERTO smallint = 0;
declare V_BODEGA char(2);
declare V_MES numeric(18,4);
declare V_ANTES numeric(18,4);
-- Sales of the date's month and of the three months before it, per warehouse: one read of the
-- item's rows of those four months for every warehouse. The document type is compared as an
-- expression so that the optimizer walks the item's index, not the documents' one.
declare VENTAS cursor for (select BODE_COD, sum(iif(MVAR_FECHA >= :INI, -MVAR_CANT, 0)) MES,
                                  sum(iif(MVAR_FECHA < :INI, -MVAR_CANT, 0)) ANTES
                           from MOVIMIENTO_ARTICULO
                           where ARTI_COD = :ARTI and MVAR_FECHA >= :INI3 and MVAR_FECHA <= :F
                             and MVAR_ANULADO = 'N' and MVAR_TIPODOC + 0 in (31, 32, 33)
                           group by BODE_COD order by BODE_COD);
begin
  if (not exists (select 1 from ARTICULO where ARTI_COD = :ARTI)) then
    exit;
  F = coalesce(FECHA, current_date);
  FACTOR = FACTOR_CANTIDAD(ARTI, UNIDAD);
  INI = INICIO_MES(F);
  INI3 = dateadd(-3 month to INI);
  select coalesce(ARTI_MIN, 0), coalesce(ARTI_MAX, 0) from ARTICULO where ARTI_COD = :ARTI into :ARTI_MIN, :ARTI_MAX;
  -- The item's first effect: the search for a purchase goes no further back.
  select first 1 MVAR_FECHA from MOVIMIENTO_ARTICULO where ARTI_COD = :ARTI order by ARTI_COD, MVAR_FECHA
    into :PRIMERA;
  for select b.BODE_COD, b.BODE_NOM, s.SUCU_NOMBRE, iif(p.ARTI_COD is null, 0, 1),
             coalesce(p.SABO_RESERVADO, 0), coalesce(p.SABO_ORDENADO, 0), t.STAND_COD, t.STAND_MIN, t.STAND_MAX
        from BODEGA b
        left join SALDOS_BODEGA p on p.ARTI_COD = :ARTI and p.BODE_COD = b.BODE_COD
        left join STANDS t on t.ARTI_COD = :ARTI and t.STAND_BODEGA = b.BODE_COD
        left join SUCURSALES s on s.SUCU_ID = b.SUCU_ID
        where p.ARTI_COD is not null or t.ARTI_COD is not null
        order by b.BODE_COD
        into :BODEGA, :NOMBOD, :SUCURSAL, :TIENE_SALDO, :RESERVADO, :ORDENADO, :STAND, :STAND_MIN, :STAND_MAX do
  begin
    EXISTENCIA = 0;
    if (TIENE_SALDO = 1) then
      EXISTENCIA = EXISTENCIA_A_FECHA(ARTI, BODEGA, null, FECHA);

    -- The sales of this warehouse, walking the cursor in warehouse order with the loop.
    VENTAMES = 0;
    VENTAS_ANTES = 0;
    if (TIENE_SALDO = 1) then
    begin
      if (ABIERTO = 0) then
      begin
        open VENTAS;
        ABIERTO = 1;
        fetch VENTAS into :V_BODEGA, :V_MES, :V_ANTES;
        if (row_count = 0) then
          V_BODEGA = null;
      end
      while (V_BODEGA is not null and V_BODEGA < BODEGA) do
      begin
        fetch VENTAS into :V_BODEGA, :V_MES, :V_ANTES;
        if (row_count = 0) then
          V_BODEGA = null;
      end
      if (V_BODEGA = BODEGA) then
      begin
        VENTAMES = coalesce(V_MES, 0);
        VENTAS_ANTES = coalesce(V_ANTES, 0);
      end
    end
    PROMEDIO = COCIENTE_4(VENTAS_ANTES, 3);

    -- The latest purchase: the date's month first, then a year at a time back to the first effect.
    FECHACMP = null;
    CANTCMP = null;
    TIPO = null;
    IDREF = null;
    if (TIENE_SALDO = 1 and PRIMERA is not null) then
    begin
      HASTA = F;
      DESDE = INICIO_MES(F);
      while (TIPO is null and HASTA >= PRIMERA) do
      begin
        select first 1 MVAR_FECHA, MVAR_TIPODOC, MVAR_IDREF from MOVIMIENTO_ARTICULO
          where ARTI_COD = :ARTI and MVAR_FECHA >= :DESDE and MVAR_FECHA <= :HASTA and BODE_COD = :BODEGA
            and MVAR_COSTEO = 'C' and MVAR_CANT > 0 and MVAR_ANULADO = 'N'
          order by MVAR_FECHA desc, MVAR_CONS desc
          into :FECHACMP, :TIPO, :IDREF;
        HASTA = DESDE - 1;
        DESDE = dateadd(-12 month to DESDE);
      end
      if (TIPO is not null) then
        select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO
          where ARTI_COD = :ARTI and MVAR_FECHA = :FECHACMP and BODE_COD = :BODEGA
            and MVAR_TIPODOC + 0 = :TIPO and MVAR_IDREF + 0 = :IDREF
            and MVAR_COSTEO = 'C' and MVAR_CANT > 0 and MVAR_ANULADO = 'N'
          into :CANTCMP;
    end

    -- The suggestion, in base units, then in the unit.
    MINIMO = iif(STAND_MIN > 0, STAND_MIN, ARTI_MIN);
    MAXIMO = iif(STAND_MAX > 0, STAND_MAX, ARTI_MAX);
    DISPONIBLE = EXISTENCIA - coalesce(RESERVADO, 0) + coalesce(ORDENADO, 0);
    if (MAXIMO > 0) then
      OBJETIVO = iif(MINIMO > 0 and DISPONIBLE > MINIMO, 0, MAXIMO);
    else
      OBJETIVO = maxvalue(MINIMO, PROMEDIO);
    SUGERIDO = 0;
    if (OBJETIVO > DISPONIBLE) then
      SUGERIDO = ceiling(COCIENTE_4(OBJETIVO - DISPONIBLE, FACTOR));

    DIAS = null;
    if (VENTAS_ANTES > 0) then
      DIAS = iif(EXISTENCIA > 0, floor(COCIENTE_4(PRODUCTO_4(EXISTENCIA, 90), VENTAS_ANTES)), 0);

    EXISTENCIA = COCIENTE_4(EXISTENCIA, FACTOR);
    RESERVADO = COCIENTE_4(RESERVADO, FACTOR);
    ORDENADO = COCIENTE_4(ORDENADO, FACTOR);
    VENTAMES = COCIENTE_4(VENTAMES, FACTOR);
    PROMEDIO = COCIENTE_4(PROMEDIO, FACTOR);
    CANTCMP = COCIENTE_4(CANTCMP, FACTOR);
    suspend;
  end
  if (ABIERTO = 1) then
    close VENTAS;
end^

-- The lots of an item in a warehouse with their balance at the end of a date (null: now), in base
-- units, and their expiry: lots whose balance is not 0, first to expire first (as LISTA_LOTES).
-- Effects without a lot are not listed.
create or alter procedure SALDO_LOTES_FECHA (ARTI varchar(60), BODE varchar(10), FECHA date)
returns (LOTE varchar(15), SALDO numeric(18,4), VENCE date)
as
begin
  for select s.LOTE_NRO, l.LOTE_VENCE
        from SALDOS_LOTE s
        left join LOTES l on l.ARTI_COD = s.ARTI_COD and l.LOTE_NRO = s.LOTE_NRO
        where s.ARTI_COD = :ARTI and s.BODE_COD = :BODE and s.LOTE_NRO <> ''
        order by l.LOTE_VENCE nulls last, l.LOTE_FECHA nulls last, s.LOTE_NRO
        into :LOTE, :VENCE do
  begin
    SALDO = EXISTENCIA_A_FECHA(ARTI, BODE, LOTE, FECHA);
    if (SALDO <> 0) then
      suspend;
  end
end^

-- What each third party moved of an item in a warehouse up to the end of a date (null: every row):
-- the sum of the item's rows there by third party, in base units, when it is not 0; rows without a
-- third party are not listed. The third party's name is TERC_NOM, empty when it is unknown. There
-- is no balance per third party: the item's rows are read through its index, for the one warehouse.
create or alter procedure SALDO_TERCEROS_FECHA (ARTI varchar(60), BODE varchar(10), FECHA date)
returns (NIT varchar(20), NOMBRE varchar(60), SALDO numeric(18,4))
as
begin
  for select m.TERC_NIT, sum(m.MVAR_CANT)
        from MOVIMIENTO_ARTICULO m
        where m.ARTI_COD = :ARTI and (:FECHA is null or m.MVAR_FECHA <= :FECHA) and m.BODE_COD = :BODE
          and m.MVAR_ANULADO = 'N' and coalesce(m.TERC_NIT, '') <> ''
        group by m.TERC_NIT
        having sum(m.MVAR_CANT) <> 0
        order by m.TERC_NIT
        into :NIT, :SALDO do
  begin
    NOMBRE = coalesce((select TERC_NOM from TERCEROS where TERC_NIT = :NIT), '');
    suspend;
  end
end^

set term ; ^
