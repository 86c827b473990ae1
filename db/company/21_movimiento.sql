-- The stock ledger: MOVIMIENTO_ARTICULO holds every stock effect of every document line, and the
-- tables kept from it: the balances per item (SALDOS_ARTICULO, which also holds the item's cost state
-- after its latest effect), per item and warehouse (SALDOS_BODEGA) and per item, warehouse and lot
-- (SALDOS_LOTE); the closing quantities of each item, warehouse and lot per month (SALDOS_PERIODO) and
-- the closing cost state of each item per month (COSTOS_ARTICULO). docs/stock.md tells the rules;
-- GRABE_MOVIMIENTO, ANULE_MOVIMIENTO and BORRE_MOVIMIENTO are the way in.

create sequence GEN_MOVIMIENTO_ARTICULO;

-- MVAR_CANT is signed and in the item's base unit: positive enters the warehouse, negative leaves it.
-- MVAR_COSTEO says how the row is valued: 'C' at its own unit cost (MVAR_COSTO / MVAR_COSTONIIF as
-- written), 'P' at the item's average cost of the moment, 'V' a revaluation of the item's stock to
-- the unit cost MVAR_COSTO (no quantity; the value is the difference), 'T' the entering side of a
-- move between warehouses: it enters at exactly the unit cost and value its partner left at (the
-- row just before it of the same item, document and line, with the opposite quantity), and the
-- item's average is left as it stood before the pair. For 'P', 'T' and 'V' rows,
-- MVAR_COSTO .. MVAR_VALORNIIF keep what the row was valued at when it was written (what its
-- document posted); the valuation in force after later back-dated changes is MOVIMIENTO_VALORADO's.
create table MOVIMIENTO_ARTICULO (
  MVAR_CONS       bigint not null,
  MVAR_TIPODOC    integer not null,
  MVAR_IDREF      integer not null,
  MVAR_ITEM       integer default 0 not null,
  ARTI_COD        varchar(15) not null,
  BODE_COD        char(2) not null,
  MVAR_LOTE       varchar(15) default '' not null,
  TERC_NIT        varchar(20),
  MVAR_FECHA      date not null,
  MVAR_CANT       numeric(18,4) default 0 not null,
  MVAR_COSTEO     char(1) default 'P' not null,
  MVAR_COSTO      numeric(18,4) default 0 not null,
  MVAR_VALOR      numeric(18,4) default 0 not null,
  MVAR_COSTONIIF  numeric(18,4) default 0 not null,
  MVAR_VALORNIIF  numeric(18,4) default 0 not null,
  MVAR_ANULADO    char(1) default 'N' not null,
  MVAR_REGISTRO   timestamp default current_timestamp,
  constraint PK_MOVIMIENTO_ARTICULO primary key (MVAR_CONS),
  constraint CK_MOVIMIENTO_ARTICULO_COSTEO check (MVAR_COSTEO in ('C', 'P', 'T', 'V')),
  constraint CK_MOVIMIENTO_ARTICULO_ANULADO check (MVAR_ANULADO in ('S', 'N'))
);

-- The rows of a document; the history of an item in the order it is valued (date, then the order
-- the rows were written). Each index costs a page write per new row; the item index is the only one
-- a document writes at random. (An index on the date alone would tempt the optimizer to join it to
-- every item's date range, reading the whole ledger for one item.)
create index IX_MOVART_DOCUMENTO on MOVIMIENTO_ARTICULO (MVAR_TIPODOC, MVAR_IDREF);
create index IX_MOVART_ARTICULO on MOVIMIENTO_ARTICULO (ARTI_COD, MVAR_FECHA, MVAR_CONS);

-- Stock of an item over every warehouse, and its cost state after its latest effect: value in both
-- books, average and last purchase cost in both books. SAAR_FECHA: no effect that counts is dated
-- after it, and its month is the item's latest month with effects (null: none yet). Every item has
-- its row from its birth, and every writer of an item's ledger rows, lots or reserved quantities
-- updates it first, so two transactions never work on the same item at once.
create table SALDOS_ARTICULO (
  ARTI_COD        varchar(15) not null,
  SAAR_CANT       numeric(18,4) default 0 not null,
  SAAR_VALOR      numeric(18,4) default 0 not null,
  SAAR_VALORNIIF  numeric(18,4) default 0 not null,
  SAAR_PROMEDIO   numeric(18,4) default 0 not null,
  SAAR_PROMNIIF   numeric(18,4) default 0 not null,
  SAAR_ULTIMO     numeric(18,4) default 0 not null,
  SAAR_ULTNIIF    numeric(18,4) default 0 not null,
  SAAR_FECHA      date,
  constraint PK_SALDOS_ARTICULO primary key (ARTI_COD)
);
alter table SALDOS_ARTICULO add SAAR_VALOR numeric(18,4) default 0 not null;
alter table SALDOS_ARTICULO add SAAR_VALORNIIF numeric(18,4) default 0 not null;
alter table SALDOS_ARTICULO add SAAR_PROMEDIO numeric(18,4) default 0 not null;
alter table SALDOS_ARTICULO add SAAR_PROMNIIF numeric(18,4) default 0 not null;
alter table SALDOS_ARTICULO add SAAR_ULTIMO numeric(18,4) default 0 not null;
alter table SALDOS_ARTICULO add SAAR_ULTNIIF numeric(18,4) default 0 not null;
alter table SALDOS_ARTICULO add SAAR_FECHA date;

-- Stock of an item in a warehouse, every lot together. A row exists once the item had any effect
-- there. SABO_FECHA: no effect in the warehouse that counts is dated after it. The effects without a
-- lot (every effect of an item not kept by lots) have no balance of their own: they are this stock
-- less the lots' (SALDOS_LOTE). Reserved and ordered quantities are kept here by the reservation and
-- inventory-order documents (APLIQUE_COMPROMETIDO); they are not ledger effects.
create table SALDOS_BODEGA (
  ARTI_COD        varchar(15) not null,
  BODE_COD        char(2) not null,
  SABO_CANT       numeric(18,4) default 0 not null,
  SABO_RESERVADO  numeric(18,4) default 0 not null,
  SABO_ORDENADO   numeric(18,4) default 0 not null,
  SABO_FECHA      date,
  constraint PK_SALDOS_BODEGA primary key (ARTI_COD, BODE_COD)
);
alter table SALDOS_BODEGA add SABO_FECHA date;

-- Stock of an item in a warehouse per lot, for the effects with a lot only. SALO_FECHA: no effect of
-- the lot that counts is dated after it.
create table SALDOS_LOTE (
  ARTI_COD    varchar(15) not null,
  BODE_COD    char(2) not null,
  LOTE_NRO    varchar(15) not null,
  SALO_CANT   numeric(18,4) default 0 not null,
  SALO_FECHA  date,
  constraint PK_SALDOS_LOTE primary key (ARTI_COD, BODE_COD, LOTE_NRO)
);
alter table SALDOS_LOTE add SALO_FECHA date;

-- How far the months are closed: CIIN_HASTA is the last day of the latest month whose closings are
-- kept (CIERRE_MESES moves it on, one pass for every item, once a month has ended). The months after
-- it are open: they have no closings, and a posting dated in them moves only the balances.
create table CIERRE_INVENTARIO (
  CIIN_ID     smallint default 1 not null,
  CIIN_HASTA  date not null,
  constraint PK_CIERRE_INVENTARIO primary key (CIIN_ID),
  constraint CK_CIERRE_INVENTARIO_ID check (CIIN_ID = 1)
);

-- Closing stock of an item in a warehouse and lot (the empty lot: the effects without one) at the end
-- of each closed month (SAPE_MES, its last day) in which the lot had effects: the stock at a date of a
-- closed month is the closing of the month before plus the effects of at most one month.
create table SALDOS_PERIODO (
  ARTI_COD   varchar(15) not null,
  BODE_COD   char(2) not null,
  LOTE_NRO   varchar(15) not null,
  SAPE_MES   date not null,
  SAPE_CANT  numeric(18,4) default 0 not null,
  constraint PK_SALDOS_PERIODO primary key (ARTI_COD, BODE_COD, LOTE_NRO, SAPE_MES)
    using descending index PK_SALDOS_PERIODO
);

-- The cost state of an item at the end of each closed month (COST_FECHA, its last day) in which it had
-- effects: quantity and value over every warehouse in both books, the average unit cost and the last
-- purchase cost in both books. Its key runs newest first, the way the latest state before a date is
-- read.
create table COSTOS_ARTICULO (
  ARTI_COD        varchar(15) not null,
  COST_FECHA      date not null,
  COST_CANT       numeric(18,4) default 0 not null,
  COST_VALOR      numeric(18,4) default 0 not null,
  COST_VALORNIIF  numeric(18,4) default 0 not null,
  COST_PROMEDIO   numeric(18,4) default 0 not null,
  COST_PROMNIIF   numeric(18,4) default 0 not null,
  COST_ULTIMO     numeric(18,4) default 0 not null,
  COST_ULTNIIF    numeric(18,4) default 0 not null,
  constraint PK_COSTOS_ARTICULO primary key (ARTI_COD, COST_FECHA)
    using descending index PK_COSTOS_ARTICULO
);

-- Items whose cost states wait to be valued again, from the month of DESDE on; HASTA is the latest
-- date of a change, TRANSACCION the transaction that noted the item last. A note is written by the
-- ledger's triggers under the item's hold and outlives its transaction: a document's save commits its
-- lines with their notes and values the items right after, in a short transaction of its own
-- (VALORE_RECOSTEO), and until then every reader of a cost or of a date works as if they were valued
-- (RECOSTEO_DESDE). Any other transaction values what it noted when it commits (LIBRO_AL_CONFIRMAR).
-- A company kept before had the notes in a temporary table of the transaction: it and the objects that
-- read it give way here, and the objects are made again below and in the later files.
set term ^ ;
execute block as
declare NOMBRE varchar(63);
declare TIPO integer;
begin
  if (exists (select 1 from rdb$relations where rdb$relation_name = 'RECOSTEO_PENDIENTE'
                                          and rdb$relation_type in (4, 5))) then
  begin
    for select distinct trim(rdb$dependent_name), rdb$dependent_type from rdb$dependencies
          where rdb$depended_on_name = 'RECOSTEO_PENDIENTE' and rdb$depended_on_type = 0
          into :NOMBRE, :TIPO do
    begin
      if (TIPO = 2) then
        execute statement 'drop trigger ' || NOMBRE;
      else if (NOMBRE = 'RECOSTEO_DESDE') then
        execute statement 'create or alter function RECOSTEO_DESDE (ARTI varchar(15)) returns date as begin return null; end';
      else if (NOMBRE = 'MARQUE_RECOSTEO') then
        execute statement 'create or alter procedure MARQUE_RECOSTEO (ARTI varchar(15), FECHA date) as begin end';
      else if (NOMBRE = 'APLIQUE_RECOSTEO') then
        execute statement 'create or alter procedure APLIQUE_RECOSTEO as begin end';
      else if (TIPO = 5) then
        execute statement 'drop procedure ' || NOMBRE;
    end
  end
end^
execute block as
begin
  if (exists (select 1 from rdb$relations where rdb$relation_name = 'RECOSTEO_PENDIENTE'
                                          and rdb$relation_type in (4, 5))) then
    execute statement 'drop table RECOSTEO_PENDIENTE';
end^
set term ; ^
create table RECOSTEO_PENDIENTE (
  ARTI_COD          varchar(15) not null,
  REPE_DESDE        date not null,
  REPE_HASTA        date not null,
  REPE_TRANSACCION  bigint not null,
  REPE_CIERRES      date,
  constraint PK_RECOSTEO_PENDIENTE primary key (ARTI_COD)
);
create index IX_RECOSTEO_TRANSACCION on RECOSTEO_PENDIENTE (REPE_TRANSACCION);
-- REPE_CIERRES: the first closed month whose quantity closings (SALDOS_PERIODO) of the item wait for
-- quantities too (null: none; what waits is in CIERRE_PENDIENTE). A document's save leaves them to the
-- valuation after its commit (APLIQUE_CANTIDAD); until then the readers of a stock at a date reach it
-- back from the balances (TRAMO_ARTICULO).
alter table RECOSTEO_PENDIENTE add REPE_CIERRES date;

-- What a document's save left to add to the quantity closings of the closed months: per item,
-- warehouse, lot and month, the quantity its lines moved there (added to that month's closing and
-- every later one when the item is valued, VALORE_NOTA). Written under the item's hold with its note.
create table CIERRE_PENDIENTE (
  ARTI_COD   varchar(15) not null,
  BODE_COD   char(2) not null,
  LOTE_NRO   varchar(15) not null,
  CIPE_MES   date not null,
  CIPE_CANT  numeric(18,4) not null,
  constraint PK_CIERRE_PENDIENTE primary key (ARTI_COD, BODE_COD, LOTE_NRO, CIPE_MES)
);

-- The balance rows of a range of items while REHAGA_SALDOS writes them afresh. Rows go with the
-- transaction.
create global temporary table SALDOS_ARTICULO_COPIA (
  ARTI_COD        varchar(15) not null,
  SAAR_CANT       numeric(18,4),
  SAAR_VALOR      numeric(18,4),
  SAAR_VALORNIIF  numeric(18,4),
  SAAR_PROMEDIO   numeric(18,4),
  SAAR_PROMNIIF   numeric(18,4),
  SAAR_ULTIMO     numeric(18,4),
  SAAR_ULTNIIF    numeric(18,4),
  SAAR_FECHA      date
) on commit delete rows;

-- The warehouses' balance rows while the closing of months is first set up. Rows go with the
-- transaction.
create global temporary table SALDOS_BODEGA_COPIA (
  ARTI_COD        varchar(15) not null,
  BODE_COD        char(2) not null,
  SABO_CANT       numeric(18,4),
  SABO_RESERVADO  numeric(18,4),
  SABO_ORDENADO   numeric(18,4),
  SABO_FECHA      date
) on commit delete rows;

-- Every lot's balance of an item in a warehouse, the empty lot (the effects without a lot) with it:
-- what is left of the warehouse's stock after its lots, dated as the warehouse. Readers that walk the
-- lots of a warehouse read this.
create or alter view SALDOS_LOTE_TODOS (ARTI_COD, BODE_COD, LOTE_NRO, SALO_CANT, SALO_FECHA) as
  select ARTI_COD, BODE_COD, LOTE_NRO, SALO_CANT, SALO_FECHA from SALDOS_LOTE
  union all
  select b.ARTI_COD, b.BODE_COD, '',
         b.SABO_CANT - coalesce((select sum(l.SALO_CANT) from SALDOS_LOTE l
                                 where l.ARTI_COD = b.ARTI_COD and l.BODE_COD = b.BODE_COD), 0),
         b.SABO_FECHA
  from SALDOS_BODEGA b;

set term ^ ;

-- Indexes of the first ledger, replaced by the ones above.
execute block as
begin
  if (exists (select 1 from rdb$indices where rdb$index_name = 'IX_MOVART_ARTI_FECHA')) then
    execute statement 'drop index IX_MOVART_ARTI_FECHA';
  if (exists (select 1 from rdb$indices where rdb$index_name = 'IX_MOVART_ARTI_BODE_FECHA')) then
    execute statement 'drop index IX_MOVART_ARTI_BODE_FECHA';
  if (exists (select 1 from rdb$indices where rdb$index_name = 'IX_MOVART_FECHA')) then
    execute statement 'drop index IX_MOVART_FECHA';
end^

-- A company made before transfers knew no 'T' costing: its check takes it in.
execute block as
begin
  if (exists (select 1 from rdb$check_constraints c join rdb$triggers t on t.rdb$trigger_name = c.rdb$trigger_name
              where c.rdb$constraint_name = 'CK_MOVIMIENTO_ARTICULO_COSTEO' and t.rdb$trigger_source not containing '''T''')) then
  begin
    execute statement 'alter table MOVIMIENTO_ARTICULO drop constraint CK_MOVIMIENTO_ARTICULO_COSTEO';
    execute statement 'alter table MOVIMIENTO_ARTICULO add constraint CK_MOVIMIENTO_ARTICULO_COSTEO '
                      || 'check (MVAR_COSTEO in (''C'', ''P'', ''T'', ''V''))';
  end
end^

-- The cost closings' key of the first ledger ran oldest first, with a second index newest first beside
-- it: one key, newest first, does for both (one index page less to write for each closing).
execute block as
begin
  if (exists (select 1 from rdb$indices where rdb$index_name = 'IX_COSTOS_ARTICULO_DESC')) then
    execute statement 'drop index IX_COSTOS_ARTICULO_DESC';
  if (exists (select 1 from rdb$indices where rdb$index_name = 'PK_COSTOS_ARTICULO' and coalesce(rdb$index_type, 0) = 0)) then
  begin
    execute statement 'alter table COSTOS_ARTICULO drop constraint PK_COSTOS_ARTICULO';
    execute statement 'alter table COSTOS_ARTICULO add constraint PK_COSTOS_ARTICULO primary key (ARTI_COD, COST_FECHA) '
                      || 'using descending index PK_COSTOS_ARTICULO';
  end
end^

-- The last day of the month of a date.
create or alter function FIN_MES (F date) returns date
as
begin
  return dateadd(-1 day to dateadd(1 month to dateadd(1 - extract(day from F) day to F)));
end^

-- The first day of the month of a date.
create or alter function INICIO_MES (F date) returns date
as
begin
  return dateadd(1 - extract(day from F) day to F);
end^

-- The last day of the latest closed month (CIERRE_INVENTARIO); with no row, every month is open.
create or alter function CIERRE_HASTA returns date
as
begin
  return coalesce((select CIIN_HASTA from CIERRE_INVENTARIO where CIIN_ID = 1), date '0001-01-31');
end^

-- Exact arithmetic of four-decimal amounts, as the program's Decimal does it: a product or a quotient
-- is rounded half to even to four decimals. The engine's own NUMERIC(18,4) product carries eight
-- decimals and overflows from about 92 thousand million; these work on the raw scaled integers.

create or alter function CRUDO_4 (X numeric(18,4)) returns bigint
as
begin
  return cast(trunc(X) as bigint) * 10000 + cast((X - trunc(X)) * 10000 as bigint);
end^

-- The four-decimal amount of a scaled integer (15000 -> 1.5).
create or alter function DESDE_CRUDO_4 (R bigint) returns numeric(18,4)
as
begin
  return cast(R / 10000 as numeric(18,4)) + cast(mod(R, 10000) as numeric(18,4)) / 10000;
end^

create or alter function PRODUCTO_4 (A numeric(18,4), B numeric(18,4)) returns numeric(18,4)
as
declare X bigint;
declare Y bigint;
declare T bigint;
declare Q bigint;
declare R bigint;
declare S smallint = 1;
declare P numeric(18,8);
declare E numeric(18,4);
declare D numeric(18,8);
begin
  if (A is null or B is null) then
    return null;
  -- Factors below 100,000 (a quantity and a unit cost, nearly always): the engine's own product is
  -- exact in eight decimals; its rounding to four goes half away from zero, and a tie whose result
  -- came out odd goes back to the even neighbour, toward zero.
  if (A > -100000 and A < 100000 and B > -100000 and B < 100000) then
  begin
    P = A * B;
    E = cast(P as numeric(18,4));
    D = P - E;
    if ((D = 0.00005 or D = -0.00005) and mod(cast(E * 10000 as bigint), 2) <> 0) then
      E = E + 2 * D;
    return E;
  end
  -- The scaled integers (as CRUDO_4, written out: this runs for every ledger row).
  X = cast(trunc(A) as bigint) * 10000 + cast((A - trunc(A)) * 10000 as bigint);
  Y = cast(trunc(B) as bigint) * 10000 + cast((B - trunc(B)) * 10000 as bigint);
  if (X < 0) then begin X = -X; S = -S; end
  if (Y < 0) then begin Y = -Y; S = -S; end
  if (X > Y) then begin T = X; X = Y; Y = T; end
  -- X * Y / 10000 = X * (Y / 10000) + X * mod(Y, 10000) / 10000: only the second part needs rounding.
  T = X * mod(Y, 10000);
  Q = X * (Y / 10000) + T / 10000;
  R = mod(T, 10000);
  if (R > 5000 or (R = 5000 and mod(Q, 2) = 1)) then
    Q = S * (Q + 1);
  else
    Q = S * Q;
  return cast(Q / 10000 as numeric(18,4)) + cast(mod(Q, 10000) as numeric(18,4)) / 10000;
end^

-- Null when the divisor is 0.
create or alter function COCIENTE_4 (A numeric(18,4), B numeric(18,4)) returns numeric(18,4)
as
declare N bigint;
declare D bigint;
declare Q bigint;
declare R bigint;
declare S smallint = 1;
begin
  if (A is null or B is null or B = 0) then
    return null;
  N = cast(trunc(A) as bigint) * 10000 + cast((A - trunc(A)) * 10000 as bigint);
  D = cast(trunc(B) as bigint) * 10000 + cast((B - trunc(B)) * 10000 as bigint);
  if (N < 0) then begin N = -N; S = -S; end
  if (D < 0) then begin D = -D; S = -S; end
  if (D > 922337203685477) then
    -- A divisor beyond 92 thousand million: the remainder would not fit, and four decimals of the
    -- quotient are all that is left anyway.
    return S * cast(cast(N as double precision) / D as numeric(18,4));
  -- Long division: the whole part, then four decimals from the remainder.
  Q = N / D;
  R = mod(N, D) * 10000;
  Q = Q * 10000 + R / D;
  R = mod(R, D);
  if (2 * R > D or (2 * R = D and mod(Q, 2) = 1)) then
    Q = S * (Q + 1);
  else
    Q = S * Q;
  return cast(Q / 10000 as numeric(18,4)) + cast(mod(Q, 10000) as numeric(18,4)) / 10000;
end^

-- One step of the weighted average. In: the item's state before the row (quantity, value and average
-- in both books, last purchase cost in both books) and the row (how it is valued, quantity, cost).
-- Out: the state after it and the row's unit cost and value in both books. REPASE_COSTOS carries the
-- same steps written out; a change here goes there too.
create or alter procedure COSTEE_MOVIMIENTO (
  CANT numeric(18,4), VALOR numeric(18,4), VALORNIIF numeric(18,4),
  PROMEDIO numeric(18,4), PROMNIIF numeric(18,4), ULTIMO numeric(18,4), ULTNIIF numeric(18,4),
  COSTEO char(1), MOV_CANT numeric(18,4), MOV_COSTO numeric(18,4), MOV_COSTONIIF numeric(18,4))
returns (
  N_CANT numeric(18,4), N_VALOR numeric(18,4), N_VALORNIIF numeric(18,4),
  N_PROMEDIO numeric(18,4), N_PROMNIIF numeric(18,4), N_ULTIMO numeric(18,4), N_ULTNIIF numeric(18,4),
  COSTO numeric(18,4), COSTONIIF numeric(18,4), MOV_VALOR numeric(18,4), MOV_VALORNIIF numeric(18,4))
as
begin
  N_ULTIMO = ULTIMO;
  N_ULTNIIF = ULTNIIF;
  N_PROMEDIO = PROMEDIO;
  N_PROMNIIF = PROMNIIF;
  if (COSTEO = 'C') then
  begin
    COSTO = MOV_COSTO;
    COSTONIIF = MOV_COSTONIIF;
    MOV_VALOR = PRODUCTO_4(MOV_CANT, COSTO);
    MOV_VALORNIIF = PRODUCTO_4(MOV_CANT, COSTONIIF);
    if (MOV_CANT > 0) then
    begin
      N_ULTIMO = COSTO;
      N_ULTNIIF = COSTONIIF;
    end
    N_CANT = CANT + MOV_CANT;
  end
  else if (COSTEO = 'V') then
  begin
    COSTO = MOV_COSTO;
    COSTONIIF = MOV_COSTONIIF;
    MOV_VALOR = PRODUCTO_4(CANT, COSTO) - VALOR;
    MOV_VALORNIIF = PRODUCTO_4(CANT, COSTONIIF) - VALORNIIF;
    N_CANT = CANT;
  end
  else if (COSTEO = 'T') then
  begin
    -- The entering side of a move: MOV_COSTO is its partner's unit cost (the caller puts the
    -- partner's exact value on the row).
    COSTO = MOV_COSTO;
    COSTONIIF = MOV_COSTONIIF;
    MOV_VALOR = PRODUCTO_4(MOV_CANT, COSTO);
    MOV_VALORNIIF = PRODUCTO_4(MOV_CANT, COSTONIIF);
    N_CANT = CANT + MOV_CANT;
  end
  else
  begin
    COSTO = PROMEDIO;
    COSTONIIF = PROMNIIF;
    N_CANT = CANT + MOV_CANT;
    if (N_CANT = 0) then
    begin
      -- The last units out take whatever value is left, so nothing stays behind without stock.
      MOV_VALOR = -VALOR;
      MOV_VALORNIIF = -VALORNIIF;
    end
    else
    begin
      MOV_VALOR = PRODUCTO_4(MOV_CANT, COSTO);
      MOV_VALORNIIF = PRODUCTO_4(MOV_CANT, COSTONIIF);
    end
  end
  N_VALOR = VALOR + MOV_VALOR;
  N_VALORNIIF = VALORNIIF + MOV_VALORNIIF;
  if (COSTEO = 'V' or (COSTEO = 'T' and N_CANT > 0)) then
  begin
    N_PROMEDIO = COSTO;
    N_PROMNIIF = COSTONIIF;
  end
  else if (N_CANT > 0) then
  begin
    N_PROMEDIO = COCIENTE_4(N_VALOR, N_CANT);
    N_PROMNIIF = COCIENTE_4(N_VALORNIIF, N_CANT);
  end
end^

-- Values the rows of an item that count from a date to another (null: to the end), in date order and,
-- within a date, in the order they were written, starting from the item's state before the first of
-- them (quantity, value and average in both books, last purchase cost in both books). Answers each row
-- with its unit cost and value in both books and the state after it: COSTEE_MOVIMIENTO's steps,
-- written out for speed (a change there goes here, to VALORE_ARTICULOS and to the detail walk of
-- REP_KARDEX_ARTICULO too); docs/stock.md tells the rule.
create or alter procedure REPASE_COSTOS (
  ARTI varchar(15), DESDE date, HASTA date,
  CANT numeric(18,4), VALOR numeric(18,4), VALORNIIF numeric(18,4),
  PROMEDIO numeric(18,4), PROMNIIF numeric(18,4), ULTIMO numeric(18,4), ULTNIIF numeric(18,4))
returns (
  CONS bigint, FECHA date, COSTEO char(1), MOV_CANT numeric(18,4),
  COSTO numeric(18,4), COSTONIIF numeric(18,4), VAL numeric(18,4), VALNIIF numeric(18,4),
  N_CANT numeric(18,4), N_VALOR numeric(18,4), N_VALORNIIF numeric(18,4),
  N_PROMEDIO numeric(18,4), N_PROMNIIF numeric(18,4), N_ULTIMO numeric(18,4), N_ULTNIIF numeric(18,4))
as
declare MOV_COSTO numeric(18,4);
declare MOV_COSTONIIF numeric(18,4);
declare MISMO smallint;
declare TIPO integer;
declare IDREF integer;
declare ITEM integer;
declare A_TIPO integer;
declare A_IDREF integer;
declare A_ITEM integer;
declare A_CANT numeric(18,4);
begin
  N_CANT = coalesce(CANT, 0);
  N_VALOR = coalesce(VALOR, 0);
  N_VALORNIIF = coalesce(VALORNIIF, 0);
  N_PROMEDIO = coalesce(PROMEDIO, 0);
  N_PROMNIIF = coalesce(PROMNIIF, 0);
  N_ULTIMO = coalesce(ULTIMO, 0);
  N_ULTNIIF = coalesce(ULTNIIF, 0);
  for select MVAR_CONS, MVAR_FECHA, MVAR_COSTEO, MVAR_CANT, MVAR_COSTO, MVAR_COSTONIIF, MVAR_TIPODOC, MVAR_IDREF,
             MVAR_ITEM
        from MOVIMIENTO_ARTICULO
        where ARTI_COD = :ARTI and MVAR_FECHA >= :DESDE and MVAR_FECHA <= coalesce(:HASTA, date '9999-12-31')
          and MVAR_ANULADO = 'N'
        order by ARTI_COD, MVAR_FECHA, MVAR_CONS
        into :CONS, :FECHA, :COSTEO, :MOV_CANT, :MOV_COSTO, :MOV_COSTONIIF, :TIPO, :IDREF, :ITEM do
  begin
    if (COSTEO = 'T' and (A_TIPO is distinct from TIPO or A_IDREF is distinct from IDREF or
                          A_ITEM is distinct from ITEM or A_CANT >= 0)) then
    begin
      -- An entering side whose partner is not the row before it (it cannot be written so): it enters
      -- at the average, which it leaves where it is.
      COSTEO = 'P';
    end
    -- While both books stand equal and the row costs the same in both, the NIIF figures are the
    -- local ones (the usual case, and half the work).
    MISMO = iif(N_VALORNIIF = N_VALOR and N_PROMNIIF = N_PROMEDIO and (COSTEO = 'P' or MOV_COSTONIIF = MOV_COSTO), 1, 0);
    if (COSTEO = 'C') then
    begin
      COSTO = MOV_COSTO;
      COSTONIIF = MOV_COSTONIIF;
      VAL = PRODUCTO_4(MOV_CANT, COSTO);
      VALNIIF = iif(MISMO = 1, VAL, PRODUCTO_4(MOV_CANT, COSTONIIF));
      if (MOV_CANT > 0) then
      begin
        N_ULTIMO = COSTO;
        N_ULTNIIF = COSTONIIF;
      end
      N_CANT = N_CANT + MOV_CANT;
    end
    else if (COSTEO = 'V') then
    begin
      COSTO = MOV_COSTO;
      COSTONIIF = MOV_COSTONIIF;
      VAL = PRODUCTO_4(N_CANT, COSTO) - N_VALOR;
      VALNIIF = iif(MISMO = 1, VAL, PRODUCTO_4(N_CANT, COSTONIIF) - N_VALORNIIF);
    end
    else if (COSTEO = 'T') then
    begin
      -- The partner (the row just valued) hands its unit cost and value back.
      VAL = -VAL;
      VALNIIF = -VALNIIF;
      N_CANT = N_CANT + MOV_CANT;
    end
    else
    begin
      COSTO = N_PROMEDIO;
      COSTONIIF = N_PROMNIIF;
      N_CANT = N_CANT + MOV_CANT;
      if (N_CANT = 0) then
      begin
        -- The last units out take whatever value is left, so nothing stays behind without stock.
        VAL = -N_VALOR;
        VALNIIF = -N_VALORNIIF;
      end
      else
      begin
        VAL = PRODUCTO_4(MOV_CANT, COSTO);
        VALNIIF = iif(MISMO = 1, VAL, PRODUCTO_4(MOV_CANT, COSTONIIF));
      end
    end
    N_VALOR = N_VALOR + VAL;
    N_VALORNIIF = N_VALORNIIF + VALNIIF;
    if (COSTEO = 'V' or (COSTEO = 'T' and N_CANT > 0)) then
    begin
      N_PROMEDIO = COSTO;
      N_PROMNIIF = COSTONIIF;
    end
    else if (N_CANT > 0) then
    begin
      N_PROMEDIO = COCIENTE_4(N_VALOR, N_CANT);
      N_PROMNIIF = iif(MISMO = 1, N_PROMEDIO, COCIENTE_4(N_VALORNIIF, N_CANT));
    end
    A_TIPO = TIPO;
    A_IDREF = IDREF;
    A_ITEM = ITEM;
    A_CANT = MOV_CANT;
    suspend;
  end
end^

-- The month from which an item's cost states wait to be valued again (null: none), noted by this
-- transaction or by a committed one whose items are not valued yet.
create or alter function RECOSTEO_DESDE (ARTI varchar(15)) returns date
as
begin
  return (select REPE_DESDE from RECOSTEO_PENDIENTE where ARTI_COD = :ARTI);
end^

-- The cost state of an item at the end of a date (null: after its latest effect): the closing of the
-- month before plus the rows of that month up to the date, or the current state when nothing is
-- dated after it. Correct while back-dated changes wait to be valued (RECOSTEO_PENDIENTE), whether
-- this transaction or a committed one left them: the months from the note's on are valued here, from
-- the closing before them.
create or alter procedure ESTADO_COSTO (ARTI varchar(15), FECHA date)
returns (
  CANT numeric(18,4), VALOR numeric(18,4), VALORNIIF numeric(18,4),
  PROMEDIO numeric(18,4), PROMNIIF numeric(18,4), ULTIMO numeric(18,4), ULTNIIF numeric(18,4))
as
declare ULTIMA date;
declare PEND date;
declare LIM date;
begin
  CANT = 0; VALOR = 0; VALORNIIF = 0; PROMEDIO = 0; PROMNIIF = 0; ULTIMO = 0; ULTNIIF = 0;
  select SAAR_FECHA, SAAR_CANT, SAAR_VALOR, SAAR_VALORNIIF, SAAR_PROMEDIO, SAAR_PROMNIIF, SAAR_ULTIMO, SAAR_ULTNIIF
    from SALDOS_ARTICULO where ARTI_COD = :ARTI
    into :ULTIMA, :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF;
  PEND = RECOSTEO_DESDE(ARTI);
  if (PEND is null and (ULTIMA is null or FECHA is null or FECHA >= ULTIMA)) then
  begin
    if (ULTIMA is null) then
    begin
      CANT = 0; VALOR = 0; VALORNIIF = 0; PROMEDIO = 0; PROMNIIF = 0; ULTIMO = 0; ULTNIIF = 0;
    end
    suspend;
    exit;
  end
  -- Months before LIM are settled and closed: their closing states are in COSTOS_ARTICULO.
  LIM = minvalue(INICIO_MES(minvalue(coalesce(FECHA, PEND), coalesce(PEND, FECHA))), CIERRE_HASTA() + 1);
  CANT = 0; VALOR = 0; VALORNIIF = 0; PROMEDIO = 0; PROMNIIF = 0; ULTIMO = 0; ULTNIIF = 0;
  select first 1 COST_CANT, COST_VALOR, COST_VALORNIIF, COST_PROMEDIO, COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF
    from COSTOS_ARTICULO where ARTI_COD = :ARTI and COST_FECHA < :LIM
    order by ARTI_COD desc, COST_FECHA desc
    into :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF;
  -- The state after the last row valued (the closing itself when there is none).
  for select N_CANT, N_VALOR, N_VALORNIIF, N_PROMEDIO, N_PROMNIIF, N_ULTIMO, N_ULTNIIF
        from REPASE_COSTOS(:ARTI, :LIM, :FECHA, :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF)
        into :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF do
  begin
  end
  suspend;
end^

-- The rows of an item that count dated DESDE .. HASTA (null: from its first, to its last), each
-- valued as the rules give today, with the item's quantity, value and average after it: what a kardex
-- or a revaluation report lists. The values a row was posted with stay on the row.
create or alter procedure MOVIMIENTO_VALORADO (ARTI varchar(15), DESDE date, HASTA date)
returns (
  CONS bigint, FECHA date, COSTEO char(1), CANTIDAD numeric(18,4),
  COSTO numeric(18,4), COSTONIIF numeric(18,4), VALOR numeric(18,4), VALORNIIF numeric(18,4),
  SALDO_CANT numeric(18,4), SALDO_VALOR numeric(18,4), SALDO_VALORNIIF numeric(18,4),
  PROMEDIO numeric(18,4), PROMNIIF numeric(18,4))
as
declare LIM date;
declare PEND date;
declare ULTIMO numeric(18,4) = 0;
declare ULTNIIF numeric(18,4) = 0;
declare N_ULTIMO numeric(18,4);
declare N_ULTNIIF numeric(18,4);
begin
  LIM = INICIO_MES(coalesce(DESDE, date '0001-01-01'));
  PEND = RECOSTEO_DESDE(ARTI);
  if (PEND is not null and PEND < LIM) then
    LIM = INICIO_MES(PEND);
  LIM = minvalue(LIM, CIERRE_HASTA() + 1);
  SALDO_CANT = 0; SALDO_VALOR = 0; SALDO_VALORNIIF = 0; PROMEDIO = 0; PROMNIIF = 0;
  select first 1 COST_CANT, COST_VALOR, COST_VALORNIIF, COST_PROMEDIO, COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF
    from COSTOS_ARTICULO where ARTI_COD = :ARTI and COST_FECHA < :LIM
    order by ARTI_COD desc, COST_FECHA desc
    into :SALDO_CANT, :SALDO_VALOR, :SALDO_VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF;
  for select CONS, FECHA, COSTEO, MOV_CANT, COSTO, COSTONIIF, VAL, VALNIIF,
             N_CANT, N_VALOR, N_VALORNIIF, N_PROMEDIO, N_PROMNIIF, N_ULTIMO, N_ULTNIIF
        from REPASE_COSTOS(:ARTI, :LIM, :HASTA, :SALDO_CANT, :SALDO_VALOR, :SALDO_VALORNIIF, :PROMEDIO, :PROMNIIF,
                           :ULTIMO, :ULTNIIF)
        into :CONS, :FECHA, :COSTEO, :CANTIDAD, :COSTO, :COSTONIIF, :VALOR, :VALORNIIF,
             :SALDO_CANT, :SALDO_VALOR, :SALDO_VALORNIIF, :PROMEDIO, :PROMNIIF, :N_ULTIMO, :N_ULTNIIF do
    if (DESDE is null or FECHA >= DESDE) then
      suspend;
end^

-- Values the items of a range again, in one pass over their ledger rows sorted by item, date and order
-- of writing, and writes each item's closing of every month with rows that count before its latest
-- one (COSTOS_ARTICULO) and its state after its latest row (SALDOS_ARTICULO).
--   DESDE null: each item from its first row, into a COSTOS_ARTICULO that holds none of the range (the
--   rebuild and the bulk load, over the whole ledger: the rows are read in the order they lie and
--   sorted once, not item by item through the item index).
--   DESDE given (RECOSTEE_ARTICULO, one item, ARTI_DESDE): from the month of DESDE on, starting from the closing
--   before it; closings of months left without rows go, and once past the month of HASTA a closing
--   equal to the one kept means nothing later changed: the item stops there, as it stood.
--   FILAS 'S': each row also gets the cost and value it would have been posted with, where it has
--   others (the bulk load).
-- The valuation is REPASE_COSTOS's (COSTEE_MOVIMIENTO's rule) written out once more, because it may walk
-- every row of a busy item's years, and each statement of the loop costs about as much as reading the
-- row: the products and quotients of four decimals are worked out in place when they cannot overflow
-- (a call of PRODUCTO_4 or COCIENTE_4 costs more than a row), the averages only when a row is valued
-- at them, when a month closes or at the end (PENDIENTE: they are still those of the quantities and
-- values as they stand), and what is seldom (a new item or month, a transfer's entering side) is
-- looked at once per row. docs/stock.md tells what it costs.
create or alter procedure VALORE_ARTICULOS (ARTI_DESDE varchar(15), ARTI_HASTA varchar(15), DESDE date, HASTA date,
                                            FILAS char(1))
as
declare ARTI varchar(15);
declare ACTUAL varchar(15);
declare LIM date;
declare TOPE date;
declare MES date;
declare ESCRITO date;
declare ULTIMA date;
declare BASE date;
declare FECHA date;
declare CONS bigint;
declare K char(1);
declare Q numeric(18,4);
declare C numeric(18,4);
declare CN numeric(18,4);
declare CF numeric(18,4);
declare CNF numeric(18,4);
declare V_ANTES numeric(18,4);
declare VN_ANTES numeric(18,4);
declare VAL numeric(18,4);
declare VALNIIF numeric(18,4);
declare PENDIENTE smallint = 0;
declare PARADO smallint = 0;
declare TIPO integer;
declare IDREF integer;
declare ITEM integer;
declare A_CONS bigint;
declare ENTERA smallint;
declare P8 numeric(18,8);
declare NUM bigint;
declare DIV bigint;
declare COC bigint;
declare RES bigint;
declare CIERRE date;
declare CANT numeric(18,4) = 0;
declare VALOR numeric(18,4) = 0;
declare VALORNIIF numeric(18,4) = 0;
declare PROMEDIO numeric(18,4) = 0;
declare PROMNIIF numeric(18,4) = 0;
declare ULTIMO numeric(18,4) = 0;
declare ULTNIIF numeric(18,4) = 0;
-- The rows that count: of the whole range, read as they lie and sorted once; or of one item from LIM
-- on, through the item index in its order.
declare TODOS cursor for (select ARTI_COD, MVAR_FECHA, MVAR_COSTEO, MVAR_CANT, MVAR_COSTO, MVAR_COSTONIIF, MVAR_CONS,
                                 MVAR_VALOR, MVAR_VALORNIIF, MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM,
                                 iif(MVAR_CANT = trunc(MVAR_CANT), 1, 0) as ENTERA
                          from MOVIMIENTO_ARTICULO
                          where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA and MVAR_ANULADO = 'N'
                          order by ARTI_COD || '', MVAR_FECHA, MVAR_CONS);
declare UNO cursor for (select ARTI_COD, MVAR_FECHA, MVAR_COSTEO, MVAR_CANT, MVAR_COSTO, MVAR_COSTONIIF, MVAR_CONS,
                               MVAR_VALOR, MVAR_VALORNIIF, MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM,
                               iif(MVAR_CANT = trunc(MVAR_CANT), 1, 0) as ENTERA
                        from MOVIMIENTO_ARTICULO
                        where ARTI_COD = :ARTI_DESDE and MVAR_FECHA >= :LIM and MVAR_ANULADO = 'N'
                        order by ARTI_COD, MVAR_FECHA, MVAR_CONS);
-- The end of an item: its latest month, when closed (CERRADO), keeps its state as its closing;
-- closings after the last one written go, and so do those between it and the latest month (months
-- whose rows are gone: the state they kept is no longer the item's), when only DESDE was valued
-- (otherwise there are none); its state becomes its balance.
declare procedure TERMINE_ARTICULO (ARTI varchar(15), BORRAR smallint, ESCRITO date, ULTIMA date, CANT numeric(18,4),
                                    VALOR numeric(18,4), VALORNIIF numeric(18,4), PROMEDIO numeric(18,4),
                                    PROMNIIF numeric(18,4), ULTIMO numeric(18,4), ULTNIIF numeric(18,4), CERRADO date)
as
begin
  if (CERRADO is not null) then
  begin
    if (BORRAR = 1) then
      delete from COSTOS_ARTICULO
        where ARTI_COD = :ARTI and COST_FECHA > coalesce(:ESCRITO, date '0001-01-01') and COST_FECHA < :CERRADO;
    update or insert into COSTOS_ARTICULO (ARTI_COD, COST_FECHA, COST_CANT, COST_VALOR, COST_VALORNIIF,
                                           COST_PROMEDIO, COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF)
      values (:ARTI, :CERRADO, :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF)
      matching (ARTI_COD, COST_FECHA);
    ESCRITO = CERRADO;
  end
  if (BORRAR = 1 and ESCRITO is null) then
    delete from COSTOS_ARTICULO where ARTI_COD = :ARTI;
  else if (BORRAR = 1) then
    delete from COSTOS_ARTICULO where ARTI_COD = :ARTI and COST_FECHA > :ESCRITO;
  update SALDOS_ARTICULO set SAAR_CANT = :CANT, SAAR_VALOR = :VALOR, SAAR_VALORNIIF = :VALORNIIF,
                             SAAR_PROMEDIO = :PROMEDIO, SAAR_PROMNIIF = :PROMNIIF, SAAR_ULTIMO = :ULTIMO,
                             SAAR_ULTNIIF = :ULTNIIF, SAAR_FECHA = :ULTIMA
    where ARTI_COD = :ARTI;
end
begin
  -- Closings are kept for the closed months only; a change in an open month starts from the last
  -- closing, at the end of the latest closed month.
  CIERRE = CIERRE_HASTA();
  LIM = minvalue(coalesce(INICIO_MES(DESDE), date '0001-01-01'), CIERRE + 1);
  TOPE = FIN_MES(coalesce(HASTA, DESDE));
  if (DESDE is null) then
    open TODOS;
  else
    open UNO;
  while (1 = 1) do
  begin
    if (DESDE is null) then
      fetch TODOS into :ARTI, :FECHA, :K, :Q, :CF, :CNF, :CONS, :V_ANTES, :VN_ANTES, :TIPO, :IDREF, :ITEM, :ENTERA;
    else
      fetch UNO into :ARTI, :FECHA, :K, :Q, :CF, :CNF, :CONS, :V_ANTES, :VN_ANTES, :TIPO, :IDREF, :ITEM, :ENTERA;
    if (row_count = 0) then
      leave;
    -- Every statement of the loop runs for every row of the years walked, so what is seldom (a new
    -- item, a new month) is looked at once.
    if (ACTUAL is distinct from ARTI or FECHA > MES) then
    begin
      if (ACTUAL is distinct from ARTI) then
      begin
        -- The item before is done.
        if (ACTUAL is not null) then
        begin
          if (PENDIENTE = 1) then
          begin
            PROMEDIO = COCIENTE_4(VALOR, CANT);
            PROMNIIF = iif(VALORNIIF = VALOR, PROMEDIO, COCIENTE_4(VALORNIIF, CANT));
          end
          execute procedure TERMINE_ARTICULO(:ACTUAL, iif(:DESDE is null, 0, 1), :ESCRITO, :ULTIMA, :CANT, :VALOR,
                                             :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF,
                                             iif(:MES <= :CIERRE, :MES, null));
        end
        ACTUAL = ARTI;
        A_CONS = null;
        PENDIENTE = 0;
        CANT = 0; VALOR = 0; VALORNIIF = 0; PROMEDIO = 0; PROMNIIF = 0; ULTIMO = 0; ULTNIIF = 0;
        BASE = null;
        if (DESDE is not null) then
        begin
          select first 1 COST_FECHA, COST_CANT, COST_VALOR, COST_VALORNIIF, COST_PROMEDIO, COST_PROMNIIF, COST_ULTIMO,
                         COST_ULTNIIF
            from COSTOS_ARTICULO where ARTI_COD = :ARTI and COST_FECHA < :LIM
            order by ARTI_COD desc, COST_FECHA desc
            into :BASE, :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF;
          ESCRITO = dateadd(-1 day to LIM);
        end
      end
      else
      begin
        -- MES is closed: the state so far is its closing.
        if (PENDIENTE = 1) then
        begin
          PROMEDIO = COCIENTE_4(VALOR, CANT);
          PROMNIIF = iif(VALORNIIF = VALOR, PROMEDIO, COCIENTE_4(VALORNIIF, CANT));
          PENDIENTE = 0;
        end
        if (MES > CIERRE) then
        begin
          -- An open month keeps no closing.
        end
        else if (DESDE is null) then
          insert into COSTOS_ARTICULO (ARTI_COD, COST_FECHA, COST_CANT, COST_VALOR, COST_VALORNIIF,
                                       COST_PROMEDIO, COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF)
            values (:ARTI, :MES, :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF);
        else
        begin
          delete from COSTOS_ARTICULO where ARTI_COD = :ARTI and COST_FECHA > :ESCRITO and COST_FECHA < :MES;
          if (MES > TOPE and exists (select 1 from COSTOS_ARTICULO where ARTI_COD = :ARTI and COST_FECHA = :MES
                                       and COST_CANT = :CANT and COST_VALOR = :VALOR and COST_VALORNIIF = :VALORNIIF
                                       and COST_PROMEDIO = :PROMEDIO and COST_PROMNIIF = :PROMNIIF
                                       and COST_ULTIMO = :ULTIMO and COST_ULTNIIF = :ULTNIIF)) then
          begin
            -- Nothing later changed: the item stays as it stood, and its later rows are not read.
            PARADO = 1;
            leave;
          end
          update or insert into COSTOS_ARTICULO (ARTI_COD, COST_FECHA, COST_CANT, COST_VALOR, COST_VALORNIIF,
                                                 COST_PROMEDIO, COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF)
            values (:ARTI, :MES, :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF)
            matching (ARTI_COD, COST_FECHA);
        end
        if (MES <= CIERRE) then
          ESCRITO = MES;
      end
      MES = FIN_MES(FECHA);
    end
    ULTIMA = FECHA;
    -- The entering side of a move whose partner is not the row just valued (it cannot be written
    -- so) enters at the average.
    if (K = 'T') then
      if (not exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_CONS = :A_CONS and MVAR_TIPODOC = :TIPO
                        and MVAR_IDREF = :IDREF and MVAR_ITEM = :ITEM and MVAR_CANT < 0)) then
        K = 'P';
    -- The averages before the row, when the row is valued at them or leaves no stock to work them
    -- out from afterwards. CANT is above 0 here. Most rows that leave come here, after a row that
    -- left at the average, which seldom moves it: when the value lies well inside the rounding of
    -- the average kept (less than 0.4 of its last decimal away, in doubles, for averages below 100
    -- million, so that their error cannot matter), the quotient rounds to it and stands. Otherwise
    -- COCIENTE_4, written out for values below 92 thousand million (a quotient of two numbers scaled
    -- by 10,000 that fits in 64 bits).
    if (PENDIENTE = 1) then
      if (K = 'P' or K = 'T' or CANT + Q <= 0) then
      begin
        if (abs(PROMEDIO) < 100000000 and abs(VALOR - cast(PROMEDIO as double precision) * CANT) < CANT * 4e-5 and
            (VALORNIIF = VALOR and PROMNIIF = PROMEDIO or
             abs(PROMNIIF) < 100000000 and abs(VALORNIIF - cast(PROMNIIF as double precision) * CANT) < CANT * 4e-5)) then
        begin
          -- Both averages stand.
        end
        else
        begin
          if (CANT <= 92233720368 and VALOR >= 0 and VALOR <= 92233720368) then
          begin
            DIV = cast(CANT * 10000 as bigint);
            NUM = cast(VALOR * 10000 as bigint) * 10000;
            COC = NUM / DIV;
            RES = NUM - COC * DIV;
            if (2 * RES > DIV or (2 * RES = DIV and mod(COC, 2) = 1)) then
              COC = COC + 1;
            PROMEDIO = cast(COC / 10000 as numeric(18,4)) + cast(mod(COC, 10000) as numeric(18,4)) / 10000;
          end
          else
            PROMEDIO = COCIENTE_4(VALOR, CANT);
          if (VALORNIIF = VALOR) then
            PROMNIIF = PROMEDIO;
          else if (CANT <= 92233720368 and VALORNIIF >= 0 and VALORNIIF <= 92233720368) then
          begin
            DIV = cast(CANT * 10000 as bigint);
            NUM = cast(VALORNIIF * 10000 as bigint) * 10000;
            COC = NUM / DIV;
            RES = NUM - COC * DIV;
            if (2 * RES > DIV or (2 * RES = DIV and mod(COC, 2) = 1)) then
              COC = COC + 1;
            PROMNIIF = cast(COC / 10000 as numeric(18,4)) + cast(mod(COC, 10000) as numeric(18,4)) / 10000;
          end
          else
            PROMNIIF = COCIENTE_4(VALORNIIF, CANT);
        end
        PENDIENTE = 0;
      end
    -- The row's unit cost and value in each book (C, CN, VAL, VALNIIF). The two kinds most rows are of
    -- have a branch each; their products of four decimals are PRODUCTO_4 worked out in place when they
    -- fit in eight decimals (the engine's own product, rounded half to even: a tie that came out odd
    -- goes back toward zero).
    if (K = 'P') then
    begin
      C = PROMEDIO;
      CN = PROMNIIF;
      CANT = CANT + Q;
      if (CANT = 0) then
      begin
        VAL = -VALOR;
        VALNIIF = -VALORNIIF;
      end
      else
      begin
        if (abs(cast(Q as double precision) * C) < 9e10) then
        begin
          if (ENTERA = 1) then
            VAL = Q * C;
          else
          begin
            P8 = Q * C;
            VAL = cast(P8 as numeric(18,4));
            if (abs(P8 - VAL) = 0.00005 and mod(cast(VAL * 10000 as bigint), 2) <> 0) then
              VAL = VAL + 2 * (P8 - VAL);
          end
        end
        else
          VAL = PRODUCTO_4(Q, C);
        VALNIIF = iif(CN = C, VAL, PRODUCTO_4(Q, CN));
      end
      VALOR = VALOR + VAL;
      VALORNIIF = VALORNIIF + VALNIIF;
      if (CANT > 0) then
        PENDIENTE = 1;
    end
    else if (K = 'V') then
    begin
      C = CF;
      CN = CNF;
      VAL = PRODUCTO_4(CANT, C) - VALOR;
      VALNIIF = iif(CN = C and VALORNIIF = VALOR, VAL, PRODUCTO_4(CANT, CN) - VALORNIIF);
      VALOR = VALOR + VAL;
      VALORNIIF = VALORNIIF + VALNIIF;
      PROMEDIO = C;
      PROMNIIF = CN;
      PENDIENTE = 0;
    end
    else if (K = 'T') then
    begin
      -- The partner (the row just valued: C, CN, VAL and VALNIIF are still its own) hands its unit
      -- cost and value back, and the average is the one it left at.
      VAL = -VAL;
      VALNIIF = -VALNIIF;
      CANT = CANT + Q;
      VALOR = VALOR + VAL;
      VALORNIIF = VALORNIIF + VALNIIF;
      if (CANT > 0) then
      begin
        PROMEDIO = C;
        PROMNIIF = CN;
      end
      PENDIENTE = 0;
    end
    else
    begin
      -- At its own cost.
      C = CF;
      CN = CNF;
      CANT = CANT + Q;
      if (abs(cast(Q as double precision) * C) < 9e10) then
      begin
        if (ENTERA = 1) then
          VAL = Q * C;
        else
        begin
          P8 = Q * C;
          VAL = cast(P8 as numeric(18,4));
          if (abs(P8 - VAL) = 0.00005 and mod(cast(VAL * 10000 as bigint), 2) <> 0) then
            VAL = VAL + 2 * (P8 - VAL);
        end
      end
      else
        VAL = PRODUCTO_4(Q, C);
      VALNIIF = iif(CN = C, VAL, PRODUCTO_4(Q, CN));
      if (Q > 0) then
      begin
        ULTIMO = C;
        ULTNIIF = CN;
      end
      VALOR = VALOR + VAL;
      VALORNIIF = VALORNIIF + VALNIIF;
      if (CANT > 0) then
        PENDIENTE = 1;
    end
    -- Each row as it would have been posted, where it is not so already.
    if (FILAS = 'S' and (C <> CF or CN <> CNF or VAL <> V_ANTES or VALNIIF <> VN_ANTES)) then
      update MOVIMIENTO_ARTICULO set MVAR_COSTO = :C, MVAR_COSTONIIF = :CN, MVAR_VALOR = :VAL, MVAR_VALORNIIF = :VALNIIF
        where MVAR_CONS = :CONS;
    A_CONS = CONS;
  end
  if (DESDE is null) then
    close TODOS;
  else
    close UNO;
  if (ACTUAL is not null and PARADO = 0) then
  begin
    if (PENDIENTE = 1) then
    begin
      PROMEDIO = COCIENTE_4(VALOR, CANT);
      PROMNIIF = iif(VALORNIIF = VALOR, PROMEDIO, COCIENTE_4(VALORNIIF, CANT));
    end
    execute procedure TERMINE_ARTICULO(:ACTUAL, iif(:DESDE is null, 0, 1), :ESCRITO, :ULTIMA, :CANT, :VALOR, :VALORNIIF,
                                       :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF, iif(:MES <= :CIERRE, :MES, null));
  end
  else if (ACTUAL is null and DESDE is not null) then
  begin
    -- One item with nothing that counts from LIM on: the latest month is the one of the closing
    -- before, if any (it stays), and its state becomes the current one.
    select first 1 COST_FECHA, COST_CANT, COST_VALOR, COST_VALORNIIF, COST_PROMEDIO, COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF
      from COSTOS_ARTICULO where ARTI_COD = :ARTI_DESDE and COST_FECHA < :LIM
      order by ARTI_COD desc, COST_FECHA desc
      into :BASE, :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF;
    execute procedure TERMINE_ARTICULO(:ARTI_DESDE, 1, :BASE, :BASE,
                                       :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF, null);
  end
end^

-- Values an item again from the month of DESDE on, after changes dated DESDE .. HASTA (see
-- VALORE_ARTICULOS). The ledger rows themselves are not rewritten.
create or alter procedure RECOSTEE_ARTICULO (ARTI varchar(15), DESDE date, HASTA date)
as
begin
  execute procedure VALORE_ARTICULOS(:ARTI, :ARTI, :DESDE, :HASTA, 'N');
end^

-- Adds a quantity to the closings of an item's lot from the month MES on; a closed month without a
-- closing gets one (the closing before it plus the quantity). In an open month there are none, as a
-- rule: one look at the key.
create or alter procedure SUME_CIERRES (ARTI varchar(15), BODE char(2), LOTE varchar(15), MES date, CANT numeric(18,4))
as
begin
  update SALDOS_PERIODO set SAPE_CANT = SAPE_CANT + :CANT
    where ARTI_COD = :ARTI and BODE_COD = :BODE and LOTE_NRO = :LOTE and SAPE_MES >= :MES;
  if (MES > CIERRE_HASTA()) then
    exit;
  if (not exists (select 1 from SALDOS_PERIODO
                  where ARTI_COD = :ARTI and BODE_COD = :BODE and LOTE_NRO = :LOTE and SAPE_MES = :MES)) then
    insert into SALDOS_PERIODO (ARTI_COD, BODE_COD, LOTE_NRO, SAPE_MES, SAPE_CANT)
      values (:ARTI, :BODE, :LOTE, :MES,
              coalesce((select first 1 SAPE_CANT from SALDOS_PERIODO
                        where ARTI_COD = :ARTI and BODE_COD = :BODE and LOTE_NRO = :LOTE and SAPE_MES < :MES
                        order by ARTI_COD desc, BODE_COD desc, LOTE_NRO desc, SAPE_MES desc), 0) + :CANT);
end^

-- An item's note valued: the quantities its closings wait for added (CIERRE_PENDIENTE, when REPE_CIERRES
-- says some wait), then its costs from DESDE. The note is gone before (the caller read it under the
-- item's hold). A lot's closings take what waits as SUME_CIERRES would take it month by month, but
-- each closing is written once: it moves by what waits up to its month, and a closed month that waits
-- and has no closing gets one (made in month order, from the closing before it, already moved).
create or alter procedure VALORE_NOTA (ARTI varchar(15), DESDE date, HASTA date, CIERRES date)
as
declare B char(2);
declare L varchar(15);
declare MES date;
declare PRIMERO date;
declare CIERRE date;
declare CANT numeric(18,4);
begin
  if (CIERRES is not null) then
  begin
    for select BODE_COD, LOTE_NRO, min(CIPE_MES) from CIERRE_PENDIENTE where ARTI_COD = :ARTI and CIPE_CANT <> 0
          group by BODE_COD, LOTE_NRO
          into :B, :L, :PRIMERO do
      update SALDOS_PERIODO p
        set SAPE_CANT = SAPE_CANT + coalesce((select sum(c.CIPE_CANT) from CIERRE_PENDIENTE c
                                              where c.ARTI_COD = :ARTI and c.BODE_COD = :B and c.LOTE_NRO = :L
                                                and c.CIPE_MES <= p.SAPE_MES), 0)
        where ARTI_COD = :ARTI and BODE_COD = :B and LOTE_NRO = :L and SAPE_MES >= :PRIMERO;
    CIERRE = CIERRE_HASTA();
    for select BODE_COD, LOTE_NRO, CIPE_MES, CIPE_CANT from CIERRE_PENDIENTE
          where ARTI_COD = :ARTI and CIPE_MES <= :CIERRE and CIPE_CANT <> 0
          order by BODE_COD, LOTE_NRO, CIPE_MES
          into :B, :L, :MES, :CANT do
      if (not exists (select 1 from SALDOS_PERIODO
                      where ARTI_COD = :ARTI and BODE_COD = :B and LOTE_NRO = :L and SAPE_MES = :MES)) then
        insert into SALDOS_PERIODO (ARTI_COD, BODE_COD, LOTE_NRO, SAPE_MES, SAPE_CANT)
          values (:ARTI, :B, :L, :MES,
                  coalesce((select first 1 SAPE_CANT from SALDOS_PERIODO
                            where ARTI_COD = :ARTI and BODE_COD = :B and LOTE_NRO = :L and SAPE_MES < :MES
                            order by ARTI_COD desc, BODE_COD desc, LOTE_NRO desc, SAPE_MES desc), 0) + :CANT);
    delete from CIERRE_PENDIENTE where ARTI_COD = :ARTI;
  end
  execute procedure RECOSTEE_ARTICULO(:ARTI, :DESDE, :HASTA);
end^

-- Notes that an item must be valued again from a date on. The caller holds the item; a note left by
-- a committed transaction and not valued yet is widened and becomes this transaction's.
create or alter procedure MARQUE_RECOSTEO (ARTI varchar(15), FECHA date)
as
begin
  update RECOSTEO_PENDIENTE set REPE_DESDE = minvalue(REPE_DESDE, :FECHA), REPE_HASTA = maxvalue(REPE_HASTA, :FECHA),
                                REPE_TRANSACCION = current_transaction
    where ARTI_COD = :ARTI;
  if (row_count = 0) then
    insert into RECOSTEO_PENDIENTE (ARTI_COD, REPE_DESDE, REPE_HASTA, REPE_TRANSACCION)
      values (:ARTI, :FECHA, :FECHA, current_transaction);
end^

-- Values again every item this transaction noted (it holds them): once per item, from its earliest
-- change, an earlier transaction's note of the item included. Runs by itself when the transaction
-- commits, unless the transaction deferred it (DIFIERA_RECOSTEO); a caller that needs the settled
-- states before may run it sooner.
create or alter procedure APLIQUE_RECOSTEO
as
declare ARTI varchar(15);
declare DESDE date;
declare HASTA date;
declare CIERRES date;
begin
  for select ARTI_COD, REPE_DESDE, REPE_HASTA, REPE_CIERRES from RECOSTEO_PENDIENTE
        where REPE_TRANSACCION = current_transaction
        order by ARTI_COD
        into :ARTI, :DESDE, :HASTA, :CIERRES do
  begin
    delete from RECOSTEO_PENDIENTE where ARTI_COD = :ARTI;
    execute procedure VALORE_NOTA(:ARTI, :DESDE, :HASTA, :CIERRES);
  end
end^

-- What the commit runs when the transaction noted items: their valuation, unless the transaction
-- deferred it. (Asked here rather than in the commit trigger, so that a commit with nothing noted
-- does not hold the transaction marks' table either.)
create or alter procedure RECOSTEO_AL_CONFIRMAR
as
begin
  if (not TRANSACCION_MARCADA('RECOSTEO_DIFERIDO', 0)) then
    execute procedure APLIQUE_RECOSTEO;
end^

-- This transaction's notes are not valued at its commit: the caller values them right after, in a
-- transaction of its own (VALORE_RECOSTEO), and meanwhile every reader works as if they were. A
-- document's save asks so, so the clerk waits only for the lines.
create or alter procedure DIFIERA_RECOSTEO
as
begin
  execute procedure MARQUE_TRANSACCION('RECOSTEO_DIFERIDO', 0);
end^

-- Adds a quantity dated FECHA to the stock of an item in a warehouse (and lot, when it has one), and,
-- when FECHA lies in a closed month, to the lot's closings of that month and every later one. A
-- transaction that deferred its valuation (DIFIERA_RECOSTEO) leaves those closings to it: the item's
-- note says from which month they wait (REPE_CIERRES). The caller holds the item (SALDOS_ARTICULO)
-- and keeps its total.
create or alter procedure APLIQUE_CANTIDAD (ARTI varchar(15), BODE char(2), LOTE varchar(15), FECHA date,
                                            CANT numeric(18,4))
as
declare MES date;
begin
  update SALDOS_BODEGA set SABO_CANT = SABO_CANT + :CANT, SABO_FECHA = maxvalue(coalesce(SABO_FECHA, :FECHA), :FECHA)
    where ARTI_COD = :ARTI and BODE_COD = :BODE;
  if (row_count = 0) then
    insert into SALDOS_BODEGA (ARTI_COD, BODE_COD, SABO_CANT, SABO_FECHA) values (:ARTI, :BODE, :CANT, :FECHA);
  if (LOTE <> '') then
  begin
    update SALDOS_LOTE set SALO_CANT = SALO_CANT + :CANT, SALO_FECHA = maxvalue(coalesce(SALO_FECHA, :FECHA), :FECHA)
      where ARTI_COD = :ARTI and BODE_COD = :BODE and LOTE_NRO = :LOTE;
    if (row_count = 0) then
      insert into SALDOS_LOTE (ARTI_COD, BODE_COD, LOTE_NRO, SALO_CANT, SALO_FECHA) values (:ARTI, :BODE, :LOTE, :CANT, :FECHA);
  end
  -- Every closing from the month on moves; a closed month also gets its closing if it had none. The
  -- usual case, an open month, writes nothing more: its closing is written when the month is closed.
  MES = FIN_MES(FECHA);
  if (MES <= CIERRE_HASTA() and TRANSACCION_MARCADA('RECOSTEO_DIFERIDO', 0)) then
  begin
    execute procedure MARQUE_RECOSTEO(:ARTI, :FECHA);
    update RECOSTEO_PENDIENTE set REPE_CIERRES = :MES
      where ARTI_COD = :ARTI and (REPE_CIERRES is null or REPE_CIERRES > :MES);
    update CIERRE_PENDIENTE set CIPE_CANT = CIPE_CANT + :CANT
      where ARTI_COD = :ARTI and BODE_COD = :BODE and LOTE_NRO = :LOTE and CIPE_MES = :MES;
    if (row_count = 0) then
      insert into CIERRE_PENDIENTE (ARTI_COD, BODE_COD, LOTE_NRO, CIPE_MES, CIPE_CANT) values (:ARTI, :BODE, :LOTE, :MES, :CANT);
    exit;
  end
  execute procedure SUME_CIERRES(:ARTI, :BODE, :LOTE, :MES, :CANT);
end^

-- Holds an item for the rest of the transaction: every writer of its ledger rows, lots, balances or
-- reserved quantities passes here first, so a second one waits and then gets an update conflict
-- (the save retries). Every item has its row from its birth; one made before that gets it here.
create or alter procedure RETENGA_ARTICULO (ARTI varchar(15))
as
begin
  update SALDOS_ARTICULO set SAAR_CANT = SAAR_CANT where ARTI_COD = :ARTI;
  if (row_count = 0) then
    insert into SALDOS_ARTICULO (ARTI_COD) values (:ARTI);
end^

-- Values every noted item of a range (both ends null: every one), in code order, whoever noted it: each
-- item is held first (RETENGA_ARTICULO: a transaction still writing it is waited for, and the caller
-- runs again on the conflict), then its note, read under the hold, is valued and cleared. What a
-- document's save runs after its commit (once per noted item of the document, so a call of one item
-- reads that item's note by key and no other: a document's valuation grows with its lines, not with
-- their square), and the start of the program for what a stopped one left.
create or alter procedure VALORE_RECOSTEO (ARTI_DESDE varchar(15), ARTI_HASTA varchar(15))
as
declare ARTI varchar(15);
declare procedure VALORE_NOTADO (ARTI varchar(15))
as
declare DESDE date;
declare HASTA date;
declare CIERRES date;
begin
  execute procedure RETENGA_ARTICULO(:ARTI);
  select REPE_DESDE, REPE_HASTA, REPE_CIERRES from RECOSTEO_PENDIENTE where ARTI_COD = :ARTI
    into :DESDE, :HASTA, :CIERRES;
  if (DESDE is not null) then
  begin
    delete from RECOSTEO_PENDIENTE where ARTI_COD = :ARTI;
    execute procedure VALORE_NOTA(:ARTI, :DESDE, :HASTA, :CIERRES);
  end
end
begin
  -- Two loops, not one statement with both conditions: a condition on the arguments alone is no
  -- bound of the key, and the engine would read every note for each call.
  if (ARTI_DESDE is null and ARTI_HASTA is null) then
    for select ARTI_COD from RECOSTEO_PENDIENTE order by ARTI_COD into :ARTI do
      execute procedure VALORE_NOTADO(:ARTI);
  else
    for select ARTI_COD from RECOSTEO_PENDIENTE where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA order by ARTI_COD
          into :ARTI do
      execute procedure VALORE_NOTADO(:ARTI);
end^

-- The owner's bulk load (velquor-db generate, which marks its transaction with a row 'CARGA' in
-- MARCA_TRANSACCION): rows go in as given, and REHAGA_SALDOS builds balances and costs from them
-- afterwards. Nobody else can load so.
create or alter function CARGA_MASIVA returns boolean
as
begin
  return TRANSACCION_MARCADA('CARGA', 0) and SESION_DEL_DUENO();
end^

-- The value of one row valued at the average or at its own cost, or of a revaluation, from the
-- item's quantity, value and average before it (COSTEE_MOVIMIENTO's rule, for one book).
create or alter function VALOR_MOVIMIENTO (COSTEO char(1), CANT numeric(18,4), COSTO numeric(18,4),
                                           ANTES_CANT numeric(18,4), ANTES_VALOR numeric(18,4), ANTES_PROM numeric(18,4))
  returns numeric(18,4)
as
begin
  if (COSTEO = 'C') then
    return PRODUCTO_4(CANT, COSTO);
  if (COSTEO = 'V') then
    return PRODUCTO_4(ANTES_CANT, COSTO) - ANTES_VALOR;
  if (ANTES_CANT + CANT = 0) then
    return -ANTES_VALOR;
  return PRODUCTO_4(CANT, ANTES_PROM);
end^

create or alter trigger MOVIMIENTO_ARTICULO_BI for MOVIMIENTO_ARTICULO active before insert position 0 as
declare ULTIMA date;
declare CANT numeric(18,4) = 0;
declare VALOR numeric(18,4) = 0;
declare VALORNIIF numeric(18,4) = 0;
declare PROMEDIO numeric(18,4) = 0;
declare PROMNIIF numeric(18,4) = 0;
declare ULTIMO numeric(18,4) = 0;
declare ULTNIIF numeric(18,4) = 0;
declare N_CANT numeric(18,4);
declare N_VALOR numeric(18,4);
declare N_VALORNIIF numeric(18,4);
declare T_VALOR numeric(18,4);
declare T_VALORNIIF numeric(18,4);
declare N_PROMEDIO numeric(18,4);
declare N_PROMNIIF numeric(18,4);
declare N_ULTIMO numeric(18,4);
declare N_ULTNIIF numeric(18,4);
declare Q numeric(18,4);
declare K char(1);
declare C numeric(18,4);
declare CN numeric(18,4);
declare V numeric(18,4);
declare VN numeric(18,4);
declare F date;
begin
  if (new.MVAR_CONS is null) then
    new.MVAR_CONS = next value for GEN_MOVIMIENTO_ARTICULO;
  new.MVAR_LOTE = coalesce(trim(new.MVAR_LOTE), '');
  new.MVAR_CANT = coalesce(new.MVAR_CANT, 0);
  new.MVAR_COSTO = coalesce(new.MVAR_COSTO, 0);
  new.MVAR_COSTONIIF = coalesce(new.MVAR_COSTONIIF, new.MVAR_COSTO);
  if (CARGA_MASIVA()) then
    exit;
  -- Item and warehouse are checked here rather than by foreign keys (two more indexes on the largest
  -- table for what one lookup does).
  if (not exists (select 1 from ARTICULO where ARTI_COD = new.ARTI_COD)) then
    exception E_INVENTARIO 'El artículo ' || coalesce(new.ARTI_COD, '') || ' no existe.';
  if (not exists (select 1 from BODEGA where BODE_COD = new.BODE_COD)) then
    exception E_INVENTARIO 'La bodega ' || coalesce(new.BODE_COD, '') || ' no existe.';
  if (new.MVAR_ANULADO = 'S') then
  begin
    new.MVAR_VALOR = PRODUCTO_4(new.MVAR_CANT, new.MVAR_COSTO);
    new.MVAR_VALORNIIF = PRODUCTO_4(new.MVAR_CANT, new.MVAR_COSTONIIF);
    exit;
  end
  Q = new.MVAR_CANT; K = new.MVAR_COSTEO; C = new.MVAR_COSTO; CN = new.MVAR_COSTONIIF; F = new.MVAR_FECHA;
  if (K = 'T') then
  begin
    -- The entering side of a move: its partner, written just before it, is the item's latest row of
    -- its document line; it takes that row's unit cost and hands its value back exactly.
    select first 1 MVAR_COSTO, MVAR_COSTONIIF, MVAR_VALOR, MVAR_VALORNIIF from MOVIMIENTO_ARTICULO
      where MVAR_TIPODOC = new.MVAR_TIPODOC and MVAR_IDREF = new.MVAR_IDREF and MVAR_ITEM = new.MVAR_ITEM
        and ARTI_COD = new.ARTI_COD and MVAR_CANT = -new.MVAR_CANT and MVAR_ANULADO = 'N'
      order by MVAR_CONS desc
      into :C, :CN, :T_VALOR, :T_VALORNIIF;
    if (row_count = 0) then
      exception E_INVENTARIO 'El artículo ' || new.ARTI_COD || ' no tiene la salida que su entrada trasladada repone.';
  end
  -- A new row comes after every row of its date: it is valued from the state at the end of that date.
  -- When nothing is dated after it (the usual case) that is the item's current state, and one update
  -- of the item's balance row holds the item, reads that state and writes the next one. (A row
  -- updated twice in a transaction costs page writes that wait for the disk: each line touches it
  -- once.)
  if (K in ('C', 'T')) then
  begin
    -- A row at its own cost (every entry's): its value does not depend on the state before it, so it
    -- is worked out once here rather than in every column that needs it. The entering side of a move
    -- hands back its partner's value and puts the average back where its partner left it.
    V = iif(K = 'T', -T_VALOR, PRODUCTO_4(Q, C));
    VN = iif(K = 'T', -T_VALORNIIF, PRODUCTO_4(Q, CN));
    update SALDOS_ARTICULO set
        SAAR_CANT = SAAR_CANT + :Q,
        SAAR_VALOR = SAAR_VALOR + :V,
        SAAR_VALORNIIF = SAAR_VALORNIIF + :VN,
        SAAR_PROMEDIO = iif(SAAR_CANT + :Q > 0, iif(:K = 'T', :C, COCIENTE_4(SAAR_VALOR + :V, SAAR_CANT + :Q)), SAAR_PROMEDIO),
        SAAR_PROMNIIF = iif(SAAR_CANT + :Q > 0, iif(:K = 'T', :CN, COCIENTE_4(SAAR_VALORNIIF + :VN, SAAR_CANT + :Q)),
                            SAAR_PROMNIIF),
        SAAR_ULTIMO = iif(:Q > 0 and :K = 'C', :C, SAAR_ULTIMO),
        SAAR_ULTNIIF = iif(:Q > 0 and :K = 'C', :CN, SAAR_ULTNIIF),
        SAAR_FECHA = :F
      where ARTI_COD = new.ARTI_COD and (SAAR_FECHA is null or SAAR_FECHA <= :F) and RECOSTEO_DESDE(new.ARTI_COD) is null
      returning old.SAAR_FECHA, old.SAAR_CANT, old.SAAR_VALOR, old.SAAR_VALORNIIF, old.SAAR_PROMEDIO, old.SAAR_PROMNIIF,
                old.SAAR_ULTIMO, old.SAAR_ULTNIIF, new.SAAR_VALOR, new.SAAR_VALORNIIF
      into :ULTIMA, :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF, :N_VALOR, :N_VALORNIIF;
  end
  else
    update SALDOS_ARTICULO set
        SAAR_CANT = SAAR_CANT + :Q,
        SAAR_VALOR = SAAR_VALOR + VALOR_MOVIMIENTO(:K, :Q, :C, SAAR_CANT, SAAR_VALOR, SAAR_PROMEDIO),
        SAAR_VALORNIIF = SAAR_VALORNIIF + VALOR_MOVIMIENTO(:K, :Q, :CN, SAAR_CANT, SAAR_VALORNIIF, SAAR_PROMNIIF),
        SAAR_PROMEDIO = case when :K = 'V' then :C
                             when SAAR_CANT + :Q > 0 then
                               COCIENTE_4(SAAR_VALOR + VALOR_MOVIMIENTO(:K, :Q, :C, SAAR_CANT, SAAR_VALOR, SAAR_PROMEDIO), SAAR_CANT + :Q)
                             else SAAR_PROMEDIO end,
        SAAR_PROMNIIF = case when :K = 'V' then :CN
                             when SAAR_CANT + :Q > 0 then
                               COCIENTE_4(SAAR_VALORNIIF + VALOR_MOVIMIENTO(:K, :Q, :CN, SAAR_CANT, SAAR_VALORNIIF, SAAR_PROMNIIF),
                                          SAAR_CANT + :Q)
                             else SAAR_PROMNIIF end,
        SAAR_ULTIMO = iif(:K = 'C' and :Q > 0, :C, SAAR_ULTIMO),
        SAAR_ULTNIIF = iif(:K = 'C' and :Q > 0, :CN, SAAR_ULTNIIF),
        SAAR_FECHA = :F
      where ARTI_COD = new.ARTI_COD and (SAAR_FECHA is null or SAAR_FECHA <= :F) and RECOSTEO_DESDE(new.ARTI_COD) is null
      returning old.SAAR_FECHA, old.SAAR_CANT, old.SAAR_VALOR, old.SAAR_VALORNIIF, old.SAAR_PROMEDIO, old.SAAR_PROMNIIF,
                old.SAAR_ULTIMO, old.SAAR_ULTNIIF, new.SAAR_VALOR, new.SAAR_VALORNIIF
      into :ULTIMA, :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF, :N_VALOR, :N_VALORNIIF;
  if (row_count = 1) then
  begin
    new.MVAR_COSTO = iif(K = 'P', PROMEDIO, C);
    new.MVAR_COSTONIIF = iif(K = 'P', PROMNIIF, CN);
    new.MVAR_VALOR = N_VALOR - VALOR;
    new.MVAR_VALORNIIF = N_VALORNIIF - VALORNIIF;
    -- Dated in a closed month with nothing after it: the state now is that month's closing. (In an
    -- open month, the usual case, nothing more is written: the month is closed later, in one pass.)
    if (FIN_MES(F) <= CIERRE_HASTA()) then
    begin
      select SAAR_CANT, SAAR_PROMEDIO, SAAR_PROMNIIF, SAAR_ULTIMO, SAAR_ULTNIIF from SALDOS_ARTICULO
        where ARTI_COD = new.ARTI_COD into :N_CANT, :N_PROMEDIO, :N_PROMNIIF, :N_ULTIMO, :N_ULTNIIF;
      update or insert into COSTOS_ARTICULO (ARTI_COD, COST_FECHA, COST_CANT, COST_VALOR, COST_VALORNIIF,
                                             COST_PROMEDIO, COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF)
        values (new.ARTI_COD, FIN_MES(:F), :N_CANT, :N_VALOR, :N_VALORNIIF, :N_PROMEDIO, :N_PROMNIIF, :N_ULTIMO, :N_ULTNIIF)
        matching (ARTI_COD, COST_FECHA);
    end
    exit;
  end
  -- Something is dated after it, or the item waits to be valued again: the item is held and its
  -- quantity moves now; the row is valued from the state at the end of its date, and the rows after
  -- it once, when the transaction ends.
  update SALDOS_ARTICULO set SAAR_CANT = SAAR_CANT + :Q where ARTI_COD = new.ARTI_COD;
  if (row_count = 0) then
  begin
    -- An item made before every item had its balance row: it gets it, and nothing of it is dated yet.
    insert into SALDOS_ARTICULO (ARTI_COD) values (new.ARTI_COD);
    execute procedure COSTEE_MOVIMIENTO(0, 0, 0, 0, 0, 0, 0, :K, :Q, :C, :CN)
      returning_values :N_CANT, :N_VALOR, :N_VALORNIIF, :N_PROMEDIO, :N_PROMNIIF, :N_ULTIMO, :N_ULTNIIF,
                       new.MVAR_COSTO, new.MVAR_COSTONIIF, new.MVAR_VALOR, new.MVAR_VALORNIIF;
    update SALDOS_ARTICULO set SAAR_CANT = :N_CANT, SAAR_VALOR = :N_VALOR, SAAR_VALORNIIF = :N_VALORNIIF,
                               SAAR_PROMEDIO = :N_PROMEDIO, SAAR_PROMNIIF = :N_PROMNIIF, SAAR_ULTIMO = :N_ULTIMO,
                               SAAR_ULTNIIF = :N_ULTNIIF, SAAR_FECHA = :F
      where ARTI_COD = new.ARTI_COD;
    exit;
  end
  select CANT, VALOR, VALORNIIF, PROMEDIO, PROMNIIF, ULTIMO, ULTNIIF from ESTADO_COSTO(new.ARTI_COD, :F)
    into :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF;
  execute procedure COSTEE_MOVIMIENTO(:CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF, :K, :Q, :C, :CN)
    returning_values :N_CANT, :N_VALOR, :N_VALORNIIF, :N_PROMEDIO, :N_PROMNIIF, :N_ULTIMO, :N_ULTNIIF,
                     new.MVAR_COSTO, new.MVAR_COSTONIIF, new.MVAR_VALOR, new.MVAR_VALORNIIF;
  if (K = 'T') then
  begin
    new.MVAR_VALOR = -T_VALOR;
    new.MVAR_VALORNIIF = -T_VALORNIIF;
  end
  execute procedure MARQUE_RECOSTEO(new.ARTI_COD, :F);
end^

create or alter trigger MOVIMIENTO_ARTICULO_AI for MOVIMIENTO_ARTICULO active after insert position 0 as
begin
  if (CARGA_MASIVA()) then
    exit;
  if (new.MVAR_LOTE <> '') then
  begin
    -- The lot's first effect; GRABE_MOVIMIENTO has made the lot already (with its expiry).
    update LOTES set LOTE_FECHA = new.MVAR_FECHA
      where ARTI_COD = new.ARTI_COD and LOTE_NRO = new.MVAR_LOTE and (LOTE_FECHA is null or LOTE_FECHA > new.MVAR_FECHA);
    if (row_count = 0 and not exists (select 1 from LOTES where ARTI_COD = new.ARTI_COD and LOTE_NRO = new.MVAR_LOTE)) then
      insert into LOTES (ARTI_COD, LOTE_NRO, LOTE_FECHA) values (new.ARTI_COD, new.MVAR_LOTE, new.MVAR_FECHA);
  end
  if (new.MVAR_ANULADO = 'N') then
    execute procedure APLIQUE_CANTIDAD(new.ARTI_COD, new.BODE_COD, new.MVAR_LOTE, new.MVAR_FECHA, new.MVAR_CANT);
end^

-- A change of a row moves its quantity from its old place to its new one and values the item again
-- from the earlier of its two dates.
create or alter trigger MOVIMIENTO_ARTICULO_BU for MOVIMIENTO_ARTICULO active before update position 0 as
begin
  if (new.ARTI_COD is distinct from old.ARTI_COD and not exists (select 1 from ARTICULO where ARTI_COD = new.ARTI_COD)) then
    exception E_INVENTARIO 'El artículo ' || coalesce(new.ARTI_COD, '') || ' no existe.';
  if (new.BODE_COD is distinct from old.BODE_COD and not exists (select 1 from BODEGA where BODE_COD = new.BODE_COD)) then
    exception E_INVENTARIO 'La bodega ' || coalesce(new.BODE_COD, '') || ' no existe.';
  new.MVAR_LOTE = coalesce(trim(new.MVAR_LOTE), '');
  new.MVAR_CANT = coalesce(new.MVAR_CANT, 0);
  new.MVAR_COSTO = coalesce(new.MVAR_COSTO, 0);
  if (new.MVAR_COSTONIIF is null) then
    new.MVAR_COSTONIIF = new.MVAR_COSTO;
  if (CARGA_MASIVA()) then
    exit;
  -- Both items are held before anything of theirs moves, in code order.
  execute procedure RETENGA_ARTICULO(minvalue(old.ARTI_COD, new.ARTI_COD));
  execute procedure RETENGA_ARTICULO(maxvalue(old.ARTI_COD, new.ARTI_COD));
end^

create or alter trigger MOVIMIENTO_ARTICULO_AU for MOVIMIENTO_ARTICULO active after update position 0 as
begin
  if (CARGA_MASIVA()) then
    exit;
  if (new.ARTI_COD is distinct from old.ARTI_COD or new.BODE_COD is distinct from old.BODE_COD or
      new.MVAR_LOTE is distinct from old.MVAR_LOTE or new.MVAR_CANT is distinct from old.MVAR_CANT or
      new.MVAR_FECHA is distinct from old.MVAR_FECHA or new.MVAR_ANULADO is distinct from old.MVAR_ANULADO) then
  begin
    if (old.MVAR_ANULADO = 'N') then
    begin
      update SALDOS_ARTICULO set SAAR_CANT = SAAR_CANT - old.MVAR_CANT where ARTI_COD = old.ARTI_COD;
      execute procedure APLIQUE_CANTIDAD(old.ARTI_COD, old.BODE_COD, old.MVAR_LOTE, old.MVAR_FECHA, -old.MVAR_CANT);
    end
    if (new.MVAR_ANULADO = 'N') then
    begin
      update SALDOS_ARTICULO set SAAR_CANT = SAAR_CANT + new.MVAR_CANT where ARTI_COD = new.ARTI_COD;
      execute procedure APLIQUE_CANTIDAD(new.ARTI_COD, new.BODE_COD, new.MVAR_LOTE, new.MVAR_FECHA, new.MVAR_CANT);
    end
  end
  if (new.MVAR_LOTE <> '' and not exists (select 1 from LOTES where ARTI_COD = new.ARTI_COD and LOTE_NRO = new.MVAR_LOTE)) then
    insert into LOTES (ARTI_COD, LOTE_NRO, LOTE_FECHA) values (new.ARTI_COD, new.MVAR_LOTE, new.MVAR_FECHA);
  if (new.ARTI_COD is distinct from old.ARTI_COD or new.MVAR_FECHA is distinct from old.MVAR_FECHA or
      new.MVAR_CANT is distinct from old.MVAR_CANT or new.MVAR_COSTEO is distinct from old.MVAR_COSTEO or
      new.MVAR_ANULADO is distinct from old.MVAR_ANULADO or
      (new.MVAR_COSTEO not in ('P', 'T') and (new.MVAR_COSTO is distinct from old.MVAR_COSTO or
                                   new.MVAR_COSTONIIF is distinct from old.MVAR_COSTONIIF))) then
  begin
    if (old.MVAR_ANULADO = 'N') then
      execute procedure MARQUE_RECOSTEO(old.ARTI_COD, old.MVAR_FECHA);
    if (new.MVAR_ANULADO = 'N') then
      execute procedure MARQUE_RECOSTEO(new.ARTI_COD, new.MVAR_FECHA);
  end
end^

create or alter trigger MOVIMIENTO_ARTICULO_AD for MOVIMIENTO_ARTICULO active after delete position 0 as
begin
  if (old.MVAR_ANULADO = 'N' and not CARGA_MASIVA()) then
  begin
    execute procedure RETENGA_ARTICULO(old.ARTI_COD);
    update SALDOS_ARTICULO set SAAR_CANT = SAAR_CANT - old.MVAR_CANT where ARTI_COD = old.ARTI_COD;
    execute procedure APLIQUE_CANTIDAD(old.ARTI_COD, old.BODE_COD, old.MVAR_LOTE, old.MVAR_FECHA, -old.MVAR_CANT);
    execute procedure MARQUE_RECOSTEO(old.ARTI_COD, old.MVAR_FECHA);
  end
end^

-- Back-dated changes are valued once per item, when the transaction that made them commits, unless
-- it deferred that to a transaction of its own right after (DIFIERA_RECOSTEO, a document's save). The
-- procedure is named in a statement of its own, so a commit that has nothing to value does not hold
-- the ledger's tables (schema changes to them stay possible while the trigger exists); what waits is
-- in RECOSTEO_PENDIENTE under this transaction's number, which only the ledger's triggers write.
create or alter trigger LIBRO_AL_CONFIRMAR active on transaction commit position 0 as
begin
  -- (The notes are few and short-lived: read without an index, the trigger holds none of them, and
  -- the upgrade's rebuild of indexes stays possible in the attachment that commits.)
  if (exists (select 1 from RECOSTEO_PENDIENTE where REPE_TRANSACCION + 0 = current_transaction)) then
    execute statement 'execute procedure RECOSTEO_AL_CONFIRMAR';
end^
-- Writes one stock effect of a document line. The document triggers call it for every line that moves
-- stock; nothing else writes the ledger.
--   TIPODOC, IDREF, ITEM   document type (TIPO_DOCUMENTO), document id and line number
--   ARTI, BODE, LOTE       item, warehouse and lot (empty or null: no lot); VENCE the lot's expiry date,
--                          kept for a new lot or one without it
--   NIT                    third party of the document (may be null)
--   FECHA                  date of the effect (the document's date)
--   CANTIDAD               signed quantity in the item's base unit (positive enters, negative leaves)
--   COSTO, COSTONIIF       unit cost in the base unit, local and NIIF books (NIIF null: as local)
--   COSTEO                 'C' at the given cost, 'P' at the item's average, 'V' revaluation of the
--                          item's stock to the given cost (CANTIDAD 0); null: 'C' for an entry with a
--                          cost, 'P' otherwise
-- Answers the row's number and the unit cost and value it got (null number: the item keeps no stock,
-- nothing was written).
create or alter procedure GRABE_MOVIMIENTO (
  TIPODOC integer, IDREF integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15), VENCE date,
  NIT varchar(20), FECHA date, CANTIDAD numeric(18,4), COSTO numeric(18,4), COSTONIIF numeric(18,4), COSTEO char(1))
returns (CONS bigint, COSTO_UNITARIO numeric(18,4), COSTO_NIIF numeric(18,4), VALOR numeric(18,4), VALOR_NIIF numeric(18,4))
as
declare EXISTENCIA char(1);
begin
  if (TIPODOC is null or IDREF is null) then
    exception E_INVENTARIO 'Falta el documento del movimiento de inventario.';
  if (FECHA is null) then
    exception E_INVENTARIO 'Falta la fecha del movimiento de inventario.';
  select ARTI_EXIST from ARTICULO where ARTI_COD = :ARTI into :EXISTENCIA;
  if (row_count = 0) then
    exception E_INVENTARIO 'El artículo ' || coalesce(ARTI, '') || ' no existe.';
  if (not exists (select 1 from BODEGA where BODE_COD = :BODE)) then
    exception E_INVENTARIO 'La bodega ' || coalesce(BODE, '') || ' no existe.';
  -- An item without stock control has no effects to keep.
  if (EXISTENCIA = 'N') then
    exit;
  CANTIDAD = coalesce(CANTIDAD, 0);
  if (COSTEO is null) then
    COSTEO = iif(CANTIDAD > 0 and COSTO is not null, 'C', 'P');
  if (COSTEO in ('C', 'V') and COSTO is null) then
    exception E_INVENTARIO 'Falta el costo del artículo ' || ARTI || '.';
  if (COSTO < 0 or COSTONIIF < 0) then
    exception E_INVENTARIO 'El costo del artículo ' || ARTI || ' no puede ser negativo.';
  if (COSTEO = 'V' and CANTIDAD <> 0) then
    exception E_INVENTARIO 'Una revaluación del artículo ' || ARTI || ' no lleva cantidad.';
  -- The entering side of a move comes right after its partner (same document and line, the quantity
  -- out): the cost is its partner's, whatever is given.
  if (COSTEO = 'T' and (CANTIDAD <= 0 or not exists (
        select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = :TIPODOC and MVAR_IDREF = :IDREF
          and MVAR_ITEM = coalesce(:ITEM, 0) and ARTI_COD = :ARTI and MVAR_CANT = -:CANTIDAD and MVAR_ANULADO = 'N'))) then
    exception E_INVENTARIO 'El artículo ' || ARTI || ' no tiene la salida que su entrada trasladada repone.';
  if (COSTEO = 'T') then
  begin
    COSTO = null;
    COSTONIIF = null;
  end
  LOTE = coalesce(trim(LOTE), '');
  insert into MOVIMIENTO_ARTICULO (MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM, ARTI_COD, BODE_COD, MVAR_LOTE, TERC_NIT,
                                   MVAR_FECHA, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_COSTONIIF)
    values (:TIPODOC, :IDREF, coalesce(:ITEM, 0), :ARTI, :BODE, :LOTE, :NIT, :FECHA, :CANTIDAD, :COSTEO,
            coalesce(:COSTO, 0), coalesce(:COSTONIIF, :COSTO, 0))
    returning MVAR_CONS, MVAR_COSTO, MVAR_COSTONIIF, MVAR_VALOR, MVAR_VALORNIIF
    into :CONS, :COSTO_UNITARIO, :COSTO_NIIF, :VALOR, :VALOR_NIIF;
  -- The row's triggers have held the item and made the lot if it was new: it takes the expiry when
  -- it has none.
  if (LOTE <> '' and VENCE is not null) then
    update LOTES set LOTE_VENCE = :VENCE where ARTI_COD = :ARTI and LOTE_NRO = :LOTE and LOTE_VENCE is null;
end^

-- Annuls the effects of a document (ITEM null) or of one of its lines: they stay in the ledger marked
-- annulled and stop counting, from their own date on.
create or alter procedure ANULE_MOVIMIENTO (TIPODOC integer, IDREF integer, ITEM integer)
as
begin
  update MOVIMIENTO_ARTICULO set MVAR_ANULADO = 'S'
    where MVAR_TIPODOC = :TIPODOC and MVAR_IDREF = :IDREF and (:ITEM is null or MVAR_ITEM = :ITEM)
      and MVAR_ANULADO = 'N';
end^

-- Removes the effects of a document (ITEM null) or of one of its lines.
create or alter procedure BORRE_MOVIMIENTO (TIPODOC integer, IDREF integer, ITEM integer)
as
begin
  delete from MOVIMIENTO_ARTICULO
    where MVAR_TIPODOC = :TIPODOC and MVAR_IDREF = :IDREF and (:ITEM is null or MVAR_ITEM = :ITEM);
end^

-- Reserved and ordered quantities of an item in a warehouse, in base units, added by the reservation
-- and inventory-order documents (negative to release).
create or alter procedure APLIQUE_COMPROMETIDO (ARTI varchar(15), BODE char(2), RESERVADO numeric(18,4),
                                                ORDENADO numeric(18,4))
as
begin
  execute procedure RETENGA_ARTICULO(:ARTI);
  update SALDOS_BODEGA set SABO_RESERVADO = SABO_RESERVADO + coalesce(:RESERVADO, 0),
                           SABO_ORDENADO = SABO_ORDENADO + coalesce(:ORDENADO, 0)
    where ARTI_COD = :ARTI and BODE_COD = :BODE;
  if (row_count = 0) then
    insert into SALDOS_BODEGA (ARTI_COD, BODE_COD, SABO_RESERVADO, SABO_ORDENADO)
      values (:ARTI, :BODE, coalesce(:RESERVADO, 0), coalesce(:ORDENADO, 0));
end^

-- The balance rows of a range of items written afresh, in code order. A row born with zeros when its
-- item was made grows with its first figures; where its page has no room left it is split over two
-- pages, and every later posting of the item then waits for two page writes. Written whole now, each
-- fits its page again.
create or alter procedure REESCRIBA_SALDOS_ARTICULO (ARTI_DESDE varchar(15), ARTI_HASTA varchar(15))
as
begin
  delete from SALDOS_ARTICULO_COPIA;
  insert into SALDOS_ARTICULO_COPIA (ARTI_COD, SAAR_CANT, SAAR_VALOR, SAAR_VALORNIIF, SAAR_PROMEDIO, SAAR_PROMNIIF,
                                     SAAR_ULTIMO, SAAR_ULTNIIF, SAAR_FECHA)
    select ARTI_COD, SAAR_CANT, SAAR_VALOR, SAAR_VALORNIIF, SAAR_PROMEDIO, SAAR_PROMNIIF, SAAR_ULTIMO, SAAR_ULTNIIF,
           SAAR_FECHA
    from SALDOS_ARTICULO where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA;
  delete from SALDOS_ARTICULO where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA;
  insert into SALDOS_ARTICULO (ARTI_COD, SAAR_CANT, SAAR_VALOR, SAAR_VALORNIIF, SAAR_PROMEDIO, SAAR_PROMNIIF,
                               SAAR_ULTIMO, SAAR_ULTNIIF, SAAR_FECHA)
    select ARTI_COD, SAAR_CANT, SAAR_VALOR, SAAR_VALORNIIF, SAAR_PROMEDIO, SAAR_PROMNIIF, SAAR_ULTIMO, SAAR_ULTNIIF,
           SAAR_FECHA
    from SALDOS_ARTICULO_COPIA order by ARTI_COD;
  delete from SALDOS_ARTICULO_COPIA;
end^

-- Builds the balances, monthly closings and costs of a range of items again from the ledger (repair
-- after a restore, and the end of a bulk load). Reserved and ordered quantities are kept; the values
-- the rows were posted with are left as they are.
create or alter procedure REHAGA_SALDOS (ARTI_DESDE varchar(15), ARTI_HASTA varchar(15))
as
declare CIERRE date;
begin
  CIERRE = CIERRE_HASTA();
  -- Every item has its balance row; every balance starts again from nothing.
  insert into SALDOS_ARTICULO (ARTI_COD)
    select a.ARTI_COD from ARTICULO a
    where a.ARTI_COD between :ARTI_DESDE and :ARTI_HASTA
      and not exists (select 1 from SALDOS_ARTICULO s where s.ARTI_COD = a.ARTI_COD);
  update SALDOS_ARTICULO set SAAR_CANT = 0, SAAR_VALOR = 0, SAAR_VALORNIIF = 0, SAAR_PROMEDIO = 0, SAAR_PROMNIIF = 0,
                             SAAR_ULTIMO = 0, SAAR_ULTNIIF = 0, SAAR_FECHA = null
    where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA;
  update SALDOS_BODEGA set SABO_CANT = 0, SABO_FECHA = null where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA;
  -- What waited to be valued is valued from the first row below.
  delete from RECOSTEO_PENDIENTE where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA;
  delete from CIERRE_PENDIENTE where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA;
  delete from SALDOS_LOTE where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA;
  delete from SALDOS_PERIODO where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA;
  delete from COSTOS_ARTICULO where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA;
  merge into SALDOS_BODEGA s
    using (select ARTI_COD, BODE_COD, sum(MVAR_CANT) CANT, max(MVAR_FECHA) FECHA from MOVIMIENTO_ARTICULO
           where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA and MVAR_ANULADO = 'N' group by ARTI_COD, BODE_COD) m
    on s.ARTI_COD = m.ARTI_COD and s.BODE_COD = m.BODE_COD
    when matched then update set SABO_CANT = m.CANT, SABO_FECHA = m.FECHA
    when not matched then insert (ARTI_COD, BODE_COD, SABO_CANT, SABO_FECHA) values (m.ARTI_COD, m.BODE_COD, m.CANT, m.FECHA);
  insert into SALDOS_LOTE (ARTI_COD, BODE_COD, LOTE_NRO, SALO_CANT, SALO_FECHA)
    select ARTI_COD, BODE_COD, MVAR_LOTE, sum(MVAR_CANT), max(MVAR_FECHA) from MOVIMIENTO_ARTICULO
    where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA and MVAR_ANULADO = 'N' and MVAR_LOTE <> ''
    group by ARTI_COD, BODE_COD, MVAR_LOTE;
  -- The closing of every closed month with effects: a running sum of the months.
  insert into SALDOS_PERIODO (ARTI_COD, BODE_COD, LOTE_NRO, SAPE_MES, SAPE_CANT)
    select p.ARTI_COD, p.BODE_COD, p.MVAR_LOTE, p.MES, p.CANT
    from (select ARTI_COD, BODE_COD, MVAR_LOTE, MES,
                 sum(sum(MVAR_CANT)) over (partition by ARTI_COD, BODE_COD, MVAR_LOTE order by MES) CANT
          from (select ARTI_COD, BODE_COD, MVAR_LOTE, MVAR_CANT,
                       dateadd(-1 day to dateadd(1 month to dateadd(1 - extract(day from MVAR_FECHA) day to MVAR_FECHA))) MES
                from MOVIMIENTO_ARTICULO
                where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA and MVAR_ANULADO = 'N') m
          group by ARTI_COD, BODE_COD, MVAR_LOTE, MES) p
    where p.MES <= :CIERRE;
  -- The costs of each item, valued from its first effect; a bulk load values them with its rows
  -- (VALORE_CARGA, next).
  if (not CARGA_MASIVA()) then
  begin
    execute procedure VALORE_ARTICULOS(:ARTI_DESDE, :ARTI_HASTA, null, null, 'N');
    execute procedure REESCRIBA_SALDOS_ARTICULO(:ARTI_DESDE, :ARTI_HASTA);
  end
end^

-- The balance check of the maintenance screen ("Recálculo de saldos", option 139 of INVENTARIO):
-- REHAGA_SALDOS is closed to the users' role, so this is its one entry for them, and it asks the
-- access rights first. FECINI (the first date the user doubts) and CLASE (1 local books, 3 NIIF, 2
-- both) are taken but do not narrow the rebuild: a rebuild from a date would start from the closing
-- before it, which may be one of the rows that were damaged, and the ledger values both books in one
-- pass. So an empty date or class is no fault.
create or alter procedure CHEQUEO_INVENTARIO_FECHA (ARTINI varchar(15), ARTFIN varchar(15), FECINI date, CLASE integer)
as
begin
  if (ARTINI is null or ARTFIN is null) then
    exit;
  if (not ACCESO_PERMITIDO('INVENTARIO', 139)) then
    exception E_INVENTARIO 'No tiene acceso al recálculo de saldos.';
  execute procedure REHAGA_SALDOS(:ARTINI, :ARTFIN);
end^

-- The end of the owner's bulk load, after REHAGA_SALDOS: the costs of every item, and every row that
-- counts with the values it would have been posted with, had the rows been written one by one in date
-- order.
create or alter procedure VALORE_CARGA (ARTI_DESDE varchar(15), ARTI_HASTA varchar(15))
as
begin
  if (not CARGA_MASIVA()) then
    exception E_INVENTARIO 'Solo la carga masiva del dueño de la base valora así los movimientos.';
  delete from COSTOS_ARTICULO where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA;
  execute procedure VALORE_ARTICULOS(:ARTI_DESDE, :ARTI_HASTA, null, null, 'S');
  execute procedure REESCRIBA_SALDOS_ARTICULO(:ARTI_DESDE, :ARTI_HASTA);
end^

-- Closes the months up to the one of HASTA (never the current month nor a later one): every item and
-- lot with effects in them gets its closings, and CIERRE_INVENTARIO moves on. The program runs it at
-- its start once a month has ended. Every item is held first, so a document being saved meanwhile
-- either commits before (and its rows are closed here) or waits and runs again once this commits,
-- and then finds its month closed.
create or alter procedure CIERRE_MESES (HASTA date)
as
declare ANTES date;
declare NUEVO date;
declare ARTI varchar(15);
declare B char(2);
declare L varchar(15);
declare MES date;
declare CANT numeric(18,4);
declare B_ANT char(2);
declare L_ANT varchar(15);
declare SALDO numeric(18,4);
begin
  ANTES = CIERRE_HASTA();
  NUEVO = minvalue(FIN_MES(HASTA), dateadd(-1 day to INICIO_MES(current_date)));
  if (NUEVO is null or NUEVO <= ANTES) then
    exit;
  -- Two passes never run together: the second waits here and then finds nothing left to close.
  update or insert into CIERRE_INVENTARIO (CIIN_ID, CIIN_HASTA) values (1, :NUEVO) matching (CIIN_ID);
  update SALDOS_ARTICULO set SAAR_CANT = SAAR_CANT;
  -- Items still waiting to be valued are valued first: the closings below start from their states.
  execute procedure VALORE_RECOSTEO(null, null);
  for select ARTI_COD from SALDOS_ARTICULO where SAAR_FECHA > :ANTES order by ARTI_COD into :ARTI do
  begin
    -- The lots' closings: a running sum per lot from its closing before.
    B_ANT = null;
    L_ANT = null;
    for select BODE_COD, MVAR_LOTE, FIN_MES(MVAR_FECHA), sum(MVAR_CANT) from MOVIMIENTO_ARTICULO
          where ARTI_COD = :ARTI and MVAR_FECHA > :ANTES and MVAR_FECHA <= :NUEVO and MVAR_ANULADO = 'N'
          group by BODE_COD, MVAR_LOTE, FIN_MES(MVAR_FECHA)
          order by 1, 2, 3
          into :B, :L, :MES, :CANT do
    begin
      if (B is distinct from B_ANT or L is distinct from L_ANT) then
      begin
        SALDO = coalesce((select first 1 SAPE_CANT from SALDOS_PERIODO
                          where ARTI_COD = :ARTI and BODE_COD = :B and LOTE_NRO = :L and SAPE_MES <= :ANTES
                          order by ARTI_COD desc, BODE_COD desc, LOTE_NRO desc, SAPE_MES desc), 0);
        B_ANT = B;
        L_ANT = L;
      end
      SALDO = SALDO + CANT;
      update or insert into SALDOS_PERIODO (ARTI_COD, BODE_COD, LOTE_NRO, SAPE_MES, SAPE_CANT)
        values (:ARTI, :B, :L, :MES, :SALDO) matching (ARTI_COD, BODE_COD, LOTE_NRO, SAPE_MES);
    end
    -- The cost closings: the item valued from the closing before (its current state comes out the same).
    execute procedure VALORE_ARTICULOS(:ARTI, :ARTI, :ANTES + 1, :NUEVO, 'N');
  end
end^

-- An item that has stock effects, or a warehouse that has, is not deleted, and such an item keeps its code.
create or alter trigger ARTICULO_MOVIMIENTO for ARTICULO active before update or delete position 5 as
begin
  if (deleting or new.ARTI_COD <> old.ARTI_COD) then
    if (exists (select 1 from MOVIMIENTO_ARTICULO where ARTI_COD = old.ARTI_COD)) then
      exception E_INVENTARIO 'El artículo ' || old.ARTI_COD || ' tiene movimientos de inventario.';
  -- What is left of an item without effects (reserved or ordered quantities) follows it.
  if (deleting) then
  begin
    delete from SALDOS_PERIODO where ARTI_COD = old.ARTI_COD;
    delete from SALDOS_LOTE where ARTI_COD = old.ARTI_COD;
    delete from SALDOS_BODEGA where ARTI_COD = old.ARTI_COD;
    delete from SALDOS_ARTICULO where ARTI_COD = old.ARTI_COD;
    delete from COSTOS_ARTICULO where ARTI_COD = old.ARTI_COD;
  end
  else if (new.ARTI_COD <> old.ARTI_COD) then
  begin
    update SALDOS_LOTE set ARTI_COD = new.ARTI_COD where ARTI_COD = old.ARTI_COD;
    update SALDOS_BODEGA set ARTI_COD = new.ARTI_COD where ARTI_COD = old.ARTI_COD;
    update SALDOS_ARTICULO set ARTI_COD = new.ARTI_COD where ARTI_COD = old.ARTI_COD;
  end
end^

-- Every item has its balance row from its birth: the row every writer of the item holds first.
create or alter trigger ARTICULO_SALDOS for ARTICULO active after insert position 5 as
begin
  if (not exists (select 1 from SALDOS_ARTICULO where ARTI_COD = new.ARTI_COD)) then
    insert into SALDOS_ARTICULO (ARTI_COD) values (new.ARTI_COD);
end^

create or alter trigger BODEGA_MOVIMIENTO for BODEGA active before update or delete position 5 as
begin
  if (deleting or new.BODE_COD <> old.BODE_COD) then
  begin
    if (exists (select 1 from SALDOS_BODEGA s where s.BODE_COD = old.BODE_COD and
                exists (select 1 from MOVIMIENTO_ARTICULO m where m.ARTI_COD = s.ARTI_COD and m.BODE_COD = s.BODE_COD))) then
      exception E_INVENTARIO 'La bodega ' || old.BODE_COD || ' tiene movimientos de inventario.';
    if (deleting) then
    begin
      delete from SALDOS_PERIODO where BODE_COD = old.BODE_COD;
      delete from SALDOS_LOTE where BODE_COD = old.BODE_COD;
      delete from SALDOS_BODEGA where BODE_COD = old.BODE_COD;
    end
    else
    begin
      update SALDOS_LOTE set BODE_COD = new.BODE_COD where BODE_COD = old.BODE_COD;
      update SALDOS_BODEGA set BODE_COD = new.BODE_COD where BODE_COD = old.BODE_COD;
    end
  end
end^

-- A company whose closings were written at each lot's and item's first effect of a month, and whose
-- effects without a lot had a lot balance of their own: the months up to the last one ended are
-- closed (each lot's and item's latest month, when ended, gets the closing its balance stands for;
-- the months before have theirs), the warehouses get their latest dates, and the empty lots' balances
-- go. A new company starts with the same mark and nothing to close.
execute block as
declare K date;
begin
  if (not exists (select 1 from CIERRE_INVENTARIO)) then
  begin
    K = dateadd(-1 day to INICIO_MES(current_date));
    -- The warehouses' rows are written afresh with their date rather than grown in place (a row that
    -- grows where its page is full is split over two pages, and every posting would then write both).
    delete from SALDOS_BODEGA_COPIA;
    insert into SALDOS_BODEGA_COPIA (ARTI_COD, BODE_COD, SABO_CANT, SABO_RESERVADO, SABO_ORDENADO, SABO_FECHA)
      select b.ARTI_COD, b.BODE_COD, b.SABO_CANT, b.SABO_RESERVADO, b.SABO_ORDENADO,
             (select max(l.SALO_FECHA) from SALDOS_LOTE l where l.ARTI_COD = b.ARTI_COD and l.BODE_COD = b.BODE_COD)
      from SALDOS_BODEGA b;
    delete from SALDOS_BODEGA;
    insert into SALDOS_BODEGA (ARTI_COD, BODE_COD, SABO_CANT, SABO_RESERVADO, SABO_ORDENADO, SABO_FECHA)
      select ARTI_COD, BODE_COD, SABO_CANT, SABO_RESERVADO, SABO_ORDENADO, SABO_FECHA
      from SALDOS_BODEGA_COPIA order by ARTI_COD, BODE_COD;
    delete from SALDOS_BODEGA_COPIA;
    insert into SALDOS_PERIODO (ARTI_COD, BODE_COD, LOTE_NRO, SAPE_MES, SAPE_CANT)
      select l.ARTI_COD, l.BODE_COD, l.LOTE_NRO, FIN_MES(l.SALO_FECHA), l.SALO_CANT from SALDOS_LOTE l
      where l.SALO_FECHA is not null and FIN_MES(l.SALO_FECHA) <= :K
        and not exists (select 1 from SALDOS_PERIODO p where p.ARTI_COD = l.ARTI_COD and p.BODE_COD = l.BODE_COD
                          and p.LOTE_NRO = l.LOTE_NRO and p.SAPE_MES = FIN_MES(l.SALO_FECHA));
    insert into COSTOS_ARTICULO (ARTI_COD, COST_FECHA, COST_CANT, COST_VALOR, COST_VALORNIIF, COST_PROMEDIO, COST_PROMNIIF,
                                 COST_ULTIMO, COST_ULTNIIF)
      select s.ARTI_COD, FIN_MES(s.SAAR_FECHA), s.SAAR_CANT, s.SAAR_VALOR, s.SAAR_VALORNIIF, s.SAAR_PROMEDIO, s.SAAR_PROMNIIF,
             s.SAAR_ULTIMO, s.SAAR_ULTNIIF from SALDOS_ARTICULO s
      where s.SAAR_FECHA is not null and FIN_MES(s.SAAR_FECHA) <= :K
        and not exists (select 1 from COSTOS_ARTICULO c where c.ARTI_COD = s.ARTI_COD and c.COST_FECHA = FIN_MES(s.SAAR_FECHA));
    delete from SALDOS_LOTE where LOTE_NRO = '';
    insert into CIERRE_INVENTARIO (CIIN_ID, CIIN_HASTA) values (1, :K);
  end
end^

-- A company whose ledger was kept the first way (daily costs, no monthly closings) gets its balances,
-- closings and costs built again the current way; every item gets its balance row.
execute block as
begin
  insert into SALDOS_ARTICULO (ARTI_COD)
    select a.ARTI_COD from ARTICULO a where not exists (select 1 from SALDOS_ARTICULO s where s.ARTI_COD = a.ARTI_COD);
  if (exists (select 1 from SALDOS_LOTE where SALO_FECHA is null)) then
    execute procedure REHAGA_SALDOS('', 'ZZZZZZZZZZZZZZZ');
end^

-- Procedures of the first ledger that nothing calls any more.
execute block as
begin
  if (exists (select 1 from rdb$procedures where rdb$procedure_name = 'RECALCULE_COSTO_ARTICULO')) then
    execute statement 'drop procedure RECALCULE_COSTO_ARTICULO';
  if (exists (select 1 from rdb$procedures where rdb$procedure_name = 'APLIQUE_SALDO')) then
    execute statement 'drop procedure APLIQUE_SALDO';
end^

set term ; ^

-- Every program user works through the same objects (the schema runner grants tables, procedures and
-- sequences to PUBLIC after every apply; functions are granted here).
grant execute on function CRUDO_4 to public;
grant execute on function DESDE_CRUDO_4 to public;
grant execute on function PRODUCTO_4 to public;
grant execute on function COCIENTE_4 to public;
grant execute on function FIN_MES to public;
grant execute on function INICIO_MES to public;
grant execute on function RECOSTEO_DESDE to public;
grant execute on function CIERRE_HASTA to public;
grant execute on function CARGA_MASIVA to public;
grant execute on function VALOR_MOVIMIENTO to public;
