-- The stock ledger: MOVIMIENTO_ARTICULO holds every stock effect of every document line, and the
-- tables kept from it by its own triggers: the balances per item (SALDOS_ARTICULO), per item and
-- warehouse (SALDOS_BODEGA) and per item, warehouse and lot (SALDOS_LOTE), and the average and last
-- cost of each item at the end of each date on which it moved (COSTOS_ARTICULO). docs/stock.md tells
-- the rules; GRABE_MOVIMIENTO, ANULE_MOVIMIENTO and BORRE_MOVIMIENTO are the way in.

create sequence GEN_MOVIMIENTO_ARTICULO;

-- MVAR_CANT is signed and in the item's base unit: positive enters the warehouse, negative leaves it.
-- MVAR_COSTEO says how the row is valued: 'C' at its own unit cost (MVAR_COSTO / MVAR_COSTONIIF as
-- written), 'P' at the item's average cost of the moment (written by the database), 'V' a revaluation
-- of the item's stock to the unit cost MVAR_COSTO (no quantity; the value is the difference).
-- MVAR_VALOR / MVAR_VALORNIIF are the signed values in the local and the NIIF books.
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
  constraint CK_MOVIMIENTO_ARTICULO_COSTEO check (MVAR_COSTEO in ('C', 'P', 'V')),
  constraint CK_MOVIMIENTO_ARTICULO_ANULADO check (MVAR_ANULADO in ('S', 'N'))
);

-- The rows of a document; the history of an item in date order (costs); the history of an item in a
-- warehouse (stock at a date, kardex, lots).
create index IX_MOVART_DOCUMENTO on MOVIMIENTO_ARTICULO (MVAR_TIPODOC, MVAR_IDREF);
create index IX_MOVART_ARTI_FECHA on MOVIMIENTO_ARTICULO (ARTI_COD, MVAR_FECHA);
create index IX_MOVART_ARTI_BODE_FECHA on MOVIMIENTO_ARTICULO (ARTI_COD, BODE_COD, MVAR_FECHA);

-- Stock of an item over every warehouse. Every writer of an item's ledger rows updates this row
-- first, so two transactions never value the same item at once.
create table SALDOS_ARTICULO (
  ARTI_COD   varchar(15) not null,
  SAAR_CANT  numeric(18,4) default 0 not null,
  constraint PK_SALDOS_ARTICULO primary key (ARTI_COD)
);

-- Stock of an item in a warehouse. A row exists once the item had any effect there. Reserved and
-- ordered quantities are kept here by the reservation and inventory-order documents
-- (APLIQUE_COMPROMETIDO); they are not ledger effects.
create table SALDOS_BODEGA (
  ARTI_COD        varchar(15) not null,
  BODE_COD        char(2) not null,
  SABO_CANT       numeric(18,4) default 0 not null,
  SABO_RESERVADO  numeric(18,4) default 0 not null,
  SABO_ORDENADO   numeric(18,4) default 0 not null,
  constraint PK_SALDOS_BODEGA primary key (ARTI_COD, BODE_COD)
);

-- Stock of an item in a warehouse per lot; effects without a lot count under the empty lot, so the
-- lots of a warehouse always add up to its stock.
create table SALDOS_LOTE (
  ARTI_COD   varchar(15) not null,
  BODE_COD   char(2) not null,
  LOTE_NRO   varchar(15) not null,
  SALO_CANT  numeric(18,4) default 0 not null,
  constraint PK_SALDOS_LOTE primary key (ARTI_COD, BODE_COD, LOTE_NRO)
);

-- The cost state of an item at the end of each date with effects: quantity and value over every
-- warehouse in both books, the average unit cost and the last purchase cost in both books.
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
);

-- The latest state at or before a date is one step down this index.
create descending index IX_COSTOS_ARTICULO_DESC on COSTOS_ARTICULO (ARTI_COD, COST_FECHA);

set term ^ ;

-- Exact arithmetic of four-decimal amounts, as the program's Decimal does it: a product or a quotient
-- is rounded half to even to four decimals. The engine's own NUMERIC(18,4) product carries eight
-- decimals and overflows from about 92 thousand million; these work on the raw scaled integers.

-- The scaled integer of a four-decimal amount (1.5 -> 15000).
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
begin
  if (A is null or B is null) then
    return null;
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
-- Out: the state after it and the row's unit cost and value in both books. RECALCULE_COSTO_ARTICULO
-- carries the same steps written out; a change here goes there too.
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
  if (COSTEO = 'V') then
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

-- Adds a quantity to the stock of an item in a warehouse and lot (and over every warehouse).
create or alter procedure APLIQUE_SALDO (ARTI varchar(15), BODE char(2), LOTE varchar(15), CANT numeric(18,4))
as
begin
  update SALDOS_ARTICULO set SAAR_CANT = SAAR_CANT + :CANT where ARTI_COD = :ARTI;
  if (row_count = 0) then
    insert into SALDOS_ARTICULO (ARTI_COD, SAAR_CANT) values (:ARTI, :CANT);
  update SALDOS_BODEGA set SABO_CANT = SABO_CANT + :CANT where ARTI_COD = :ARTI and BODE_COD = :BODE;
  if (row_count = 0) then
    insert into SALDOS_BODEGA (ARTI_COD, BODE_COD, SABO_CANT) values (:ARTI, :BODE, :CANT);
  update SALDOS_LOTE set SALO_CANT = SALO_CANT + :CANT
    where ARTI_COD = :ARTI and BODE_COD = :BODE and LOTE_NRO = :LOTE;
  if (row_count = 0) then
    insert into SALDOS_LOTE (ARTI_COD, BODE_COD, LOTE_NRO, SALO_CANT) values (:ARTI, :BODE, :LOTE, :CANT);
end^

-- Values again every ledger row of an item from a date on, in date order (rows of one date in the
-- order they were written), and writes its cost state of every such date. Rows valued at the average
-- and revaluations change with what came before them; rows at their own cost keep their cost.
create or alter procedure RECALCULE_COSTO_ARTICULO (ARTI varchar(15), DESDE date)
as
declare CANT numeric(18,4) = 0;
declare VALOR numeric(18,4) = 0;
declare VALORNIIF numeric(18,4) = 0;
declare PROMEDIO numeric(18,4) = 0;
declare PROMNIIF numeric(18,4) = 0;
declare ULTIMO numeric(18,4) = 0;
declare ULTNIIF numeric(18,4) = 0;
declare CONS bigint;
declare FECHA date;
declare FECHA_ANT date;
declare COSTEO char(1);
declare MOV_CANT numeric(18,4);
declare MOV_COSTO numeric(18,4);
declare MOV_COSTONIIF numeric(18,4);
declare MOV_VALOR numeric(18,4);
declare MOV_VALORNIIF numeric(18,4);
declare COSTO numeric(18,4);
declare COSTONIIF numeric(18,4);
declare VAL numeric(18,4);
declare VALNIIF numeric(18,4);
declare MISMO smallint;
declare ANTES varchar(255);
begin
  select first 1 COST_CANT, COST_VALOR, COST_VALORNIIF, COST_PROMEDIO, COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF
    from COSTOS_ARTICULO where ARTI_COD = :ARTI and COST_FECHA < :DESDE
    order by ARTI_COD desc, COST_FECHA desc
    into :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF;
  delete from COSTOS_ARTICULO where ARTI_COD = :ARTI and COST_FECHA >= :DESDE;
  -- The rows' own triggers leave alone what this procedure writes.
  ANTES = rdb$get_context('USER_TRANSACTION', 'VELQUOR_RECOSTEO');
  rdb$set_context('USER_TRANSACTION', 'VELQUOR_RECOSTEO', '1');
  for select MVAR_CONS, MVAR_FECHA, MVAR_COSTEO, MVAR_CANT, MVAR_COSTO, MVAR_COSTONIIF, MVAR_VALOR, MVAR_VALORNIIF
        from MOVIMIENTO_ARTICULO
        where ARTI_COD = :ARTI and MVAR_FECHA >= :DESDE and MVAR_ANULADO = 'N'
        order by MVAR_FECHA, MVAR_CONS
        into :CONS, :FECHA, :COSTEO, :MOV_CANT, :MOV_COSTO, :MOV_COSTONIIF, :MOV_VALOR, :MOV_VALORNIIF do
  begin
    if (FECHA_ANT is not null and FECHA <> FECHA_ANT) then
      insert into COSTOS_ARTICULO (ARTI_COD, COST_FECHA, COST_CANT, COST_VALOR, COST_VALORNIIF, COST_PROMEDIO,
                                   COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF)
        values (:ARTI, :FECHA_ANT, :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF);
    -- COSTEE_MOVIMIENTO written out: a year of a busy item is thousands of rows. While both books
    -- stand equal and the row costs the same in both, the NIIF figures are the local ones.
    MISMO = iif(VALORNIIF = VALOR and PROMNIIF = PROMEDIO and (COSTEO = 'P' or MOV_COSTONIIF = MOV_COSTO), 1, 0);
    if (COSTEO = 'C') then
    begin
      COSTO = MOV_COSTO;
      COSTONIIF = MOV_COSTONIIF;
      VAL = PRODUCTO_4(MOV_CANT, COSTO);
      VALNIIF = iif(MISMO = 1, VAL, PRODUCTO_4(MOV_CANT, COSTONIIF));
      if (MOV_CANT > 0) then
      begin
        ULTIMO = COSTO;
        ULTNIIF = COSTONIIF;
      end
      CANT = CANT + MOV_CANT;
    end
    else if (COSTEO = 'V') then
    begin
      COSTO = MOV_COSTO;
      COSTONIIF = MOV_COSTONIIF;
      VAL = PRODUCTO_4(CANT, COSTO) - VALOR;
      VALNIIF = iif(MISMO = 1, VAL, PRODUCTO_4(CANT, COSTONIIF) - VALORNIIF);
    end
    else
    begin
      COSTO = PROMEDIO;
      COSTONIIF = PROMNIIF;
      CANT = CANT + MOV_CANT;
      if (CANT = 0) then
      begin
        VAL = -VALOR;
        VALNIIF = -VALORNIIF;
      end
      else
      begin
        VAL = PRODUCTO_4(MOV_CANT, COSTO);
        VALNIIF = iif(MISMO = 1, VAL, PRODUCTO_4(MOV_CANT, COSTONIIF));
      end
    end
    VALOR = VALOR + VAL;
    VALORNIIF = VALORNIIF + VALNIIF;
    if (COSTEO = 'V') then
    begin
      PROMEDIO = COSTO;
      PROMNIIF = COSTONIIF;
    end
    else if (CANT > 0) then
    begin
      PROMEDIO = COCIENTE_4(VALOR, CANT);
      PROMNIIF = iif(MISMO = 1, PROMEDIO, COCIENTE_4(VALORNIIF, CANT));
    end
    if (COSTO <> MOV_COSTO or COSTONIIF <> MOV_COSTONIIF or VAL <> MOV_VALOR or VALNIIF <> MOV_VALORNIIF) then
      update MOVIMIENTO_ARTICULO
        set MVAR_COSTO = :COSTO, MVAR_COSTONIIF = :COSTONIIF, MVAR_VALOR = :VAL, MVAR_VALORNIIF = :VALNIIF
        where MVAR_CONS = :CONS;
    FECHA_ANT = FECHA;
  end
  if (FECHA_ANT is not null) then
    insert into COSTOS_ARTICULO (ARTI_COD, COST_FECHA, COST_CANT, COST_VALOR, COST_VALORNIIF, COST_PROMEDIO,
                                 COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF)
      values (:ARTI, :FECHA_ANT, :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF);
  rdb$set_context('USER_TRANSACTION', 'VELQUOR_RECOSTEO', ANTES);
end^

create or alter trigger MOVIMIENTO_ARTICULO_BI for MOVIMIENTO_ARTICULO active before insert position 0 as
declare CANT numeric(18,4) = 0;
declare VALOR numeric(18,4) = 0;
declare VALORNIIF numeric(18,4) = 0;
declare PROMEDIO numeric(18,4) = 0;
declare PROMNIIF numeric(18,4) = 0;
declare ULTIMO numeric(18,4) = 0;
declare ULTNIIF numeric(18,4) = 0;
begin
  -- Item and warehouse are checked here rather than by foreign keys: two more indexes on the largest
  -- table of the database for what one lookup does.
  if (not exists (select 1 from ARTICULO where ARTI_COD = new.ARTI_COD)) then
    exception E_INVENTARIO 'El artículo ' || coalesce(new.ARTI_COD, '') || ' no existe.';
  if (not exists (select 1 from BODEGA where BODE_COD = new.BODE_COD)) then
    exception E_INVENTARIO 'La bodega ' || coalesce(new.BODE_COD, '') || ' no existe.';
  if (new.MVAR_CONS is null) then
    new.MVAR_CONS = next value for GEN_MOVIMIENTO_ARTICULO;
  new.MVAR_LOTE = coalesce(trim(new.MVAR_LOTE), '');
  new.MVAR_CANT = coalesce(new.MVAR_CANT, 0);
  new.MVAR_COSTO = coalesce(new.MVAR_COSTO, 0);
  new.MVAR_COSTONIIF = coalesce(new.MVAR_COSTONIIF, new.MVAR_COSTO);
  if (new.MVAR_ANULADO = 'S') then
  begin
    new.MVAR_VALOR = PRODUCTO_4(new.MVAR_CANT, new.MVAR_COSTO);
    new.MVAR_VALORNIIF = PRODUCTO_4(new.MVAR_CANT, new.MVAR_COSTONIIF);
  end
  else
  begin
    -- The item's total first: it holds back any other writer of the item until this one ends.
    update SALDOS_ARTICULO set SAAR_CANT = SAAR_CANT + new.MVAR_CANT where ARTI_COD = new.ARTI_COD;
    if (row_count = 0) then
      insert into SALDOS_ARTICULO (ARTI_COD, SAAR_CANT) values (new.ARTI_COD, new.MVAR_CANT);
    -- A new row comes after every row of its date: the state before it is the end of that date, or
    -- of the latest date before.
    select first 1 COST_CANT, COST_VALOR, COST_VALORNIIF, COST_PROMEDIO, COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF
      from COSTOS_ARTICULO where ARTI_COD = new.ARTI_COD and COST_FECHA <= new.MVAR_FECHA
      order by ARTI_COD desc, COST_FECHA desc
      into :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF;
    execute procedure COSTEE_MOVIMIENTO(:CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF,
                                        new.MVAR_COSTEO, new.MVAR_CANT, new.MVAR_COSTO, new.MVAR_COSTONIIF)
      returning_values :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF,
                       new.MVAR_COSTO, new.MVAR_COSTONIIF, new.MVAR_VALOR, new.MVAR_VALORNIIF;
    -- The last date of the item: its state is the new one. Otherwise the rows after it are valued
    -- again once the row is in (after insert).
    if (not exists (select 1 from COSTOS_ARTICULO where ARTI_COD = new.ARTI_COD and COST_FECHA > new.MVAR_FECHA)) then
      update or insert into COSTOS_ARTICULO (ARTI_COD, COST_FECHA, COST_CANT, COST_VALOR, COST_VALORNIIF,
                                             COST_PROMEDIO, COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF)
        values (new.ARTI_COD, new.MVAR_FECHA, :CANT, :VALOR, :VALORNIIF, :PROMEDIO, :PROMNIIF, :ULTIMO, :ULTNIIF)
        matching (ARTI_COD, COST_FECHA);
  end
end^

create or alter trigger MOVIMIENTO_ARTICULO_AI for MOVIMIENTO_ARTICULO active after insert position 0 as
begin
  if (new.MVAR_LOTE <> '') then
  begin
    update LOTES set LOTE_FECHA = new.MVAR_FECHA
      where ARTI_COD = new.ARTI_COD and LOTE_NRO = new.MVAR_LOTE and (LOTE_FECHA is null or LOTE_FECHA > new.MVAR_FECHA);
    if (not exists (select 1 from LOTES where ARTI_COD = new.ARTI_COD and LOTE_NRO = new.MVAR_LOTE)) then
      insert into LOTES (ARTI_COD, LOTE_NRO, LOTE_FECHA) values (new.ARTI_COD, new.MVAR_LOTE, new.MVAR_FECHA);
  end
  if (new.MVAR_ANULADO = 'N') then
  begin
    update SALDOS_BODEGA set SABO_CANT = SABO_CANT + new.MVAR_CANT
      where ARTI_COD = new.ARTI_COD and BODE_COD = new.BODE_COD;
    if (row_count = 0) then
      insert into SALDOS_BODEGA (ARTI_COD, BODE_COD, SABO_CANT) values (new.ARTI_COD, new.BODE_COD, new.MVAR_CANT);
    update SALDOS_LOTE set SALO_CANT = SALO_CANT + new.MVAR_CANT
      where ARTI_COD = new.ARTI_COD and BODE_COD = new.BODE_COD and LOTE_NRO = new.MVAR_LOTE;
    if (row_count = 0) then
      insert into SALDOS_LOTE (ARTI_COD, BODE_COD, LOTE_NRO, SALO_CANT)
        values (new.ARTI_COD, new.BODE_COD, new.MVAR_LOTE, new.MVAR_CANT);
    if (exists (select 1 from COSTOS_ARTICULO where ARTI_COD = new.ARTI_COD and COST_FECHA > new.MVAR_FECHA)) then
      execute procedure RECALCULE_COSTO_ARTICULO(new.ARTI_COD, new.MVAR_FECHA);
  end
end^

-- A change of a row moves its quantity from its old place to its new one and values the item again
-- from the earlier of its two dates. The valuation's own writes (cost and value only) pass through.
create or alter trigger MOVIMIENTO_ARTICULO_BU for MOVIMIENTO_ARTICULO active before update position 0 as
begin
  if (rdb$get_context('USER_TRANSACTION', 'VELQUOR_RECOSTEO') = '1') then
    exit;
  if (new.ARTI_COD is distinct from old.ARTI_COD and not exists (select 1 from ARTICULO where ARTI_COD = new.ARTI_COD)) then
    exception E_INVENTARIO 'El artículo ' || coalesce(new.ARTI_COD, '') || ' no existe.';
  if (new.BODE_COD is distinct from old.BODE_COD and not exists (select 1 from BODEGA where BODE_COD = new.BODE_COD)) then
    exception E_INVENTARIO 'La bodega ' || coalesce(new.BODE_COD, '') || ' no existe.';
  new.MVAR_LOTE = coalesce(trim(new.MVAR_LOTE), '');
  if (new.MVAR_COSTONIIF is null) then
    new.MVAR_COSTONIIF = new.MVAR_COSTO;
end^

create or alter trigger MOVIMIENTO_ARTICULO_AU for MOVIMIENTO_ARTICULO active after update position 0 as
declare DESDE date;
begin
  if (rdb$get_context('USER_TRANSACTION', 'VELQUOR_RECOSTEO') = '1') then
    exit;
  if (new.ARTI_COD is distinct from old.ARTI_COD or new.BODE_COD is distinct from old.BODE_COD or
      new.MVAR_LOTE is distinct from old.MVAR_LOTE or new.MVAR_CANT is distinct from old.MVAR_CANT or
      new.MVAR_ANULADO is distinct from old.MVAR_ANULADO) then
  begin
    if (old.MVAR_ANULADO = 'N') then
      execute procedure APLIQUE_SALDO(old.ARTI_COD, old.BODE_COD, old.MVAR_LOTE, -old.MVAR_CANT);
    if (new.MVAR_ANULADO = 'N') then
      execute procedure APLIQUE_SALDO(new.ARTI_COD, new.BODE_COD, new.MVAR_LOTE, new.MVAR_CANT);
  end
  else
    -- Nothing moves, but the item is held all the same before it is valued again.
    update SALDOS_ARTICULO set SAAR_CANT = SAAR_CANT where ARTI_COD = new.ARTI_COD;
  if (new.MVAR_LOTE <> '' and not exists (select 1 from LOTES where ARTI_COD = new.ARTI_COD and LOTE_NRO = new.MVAR_LOTE)) then
    insert into LOTES (ARTI_COD, LOTE_NRO, LOTE_FECHA) values (new.ARTI_COD, new.MVAR_LOTE, new.MVAR_FECHA);
  if (new.ARTI_COD is distinct from old.ARTI_COD or new.MVAR_FECHA is distinct from old.MVAR_FECHA or
      new.MVAR_CANT is distinct from old.MVAR_CANT or new.MVAR_COSTEO is distinct from old.MVAR_COSTEO or
      new.MVAR_ANULADO is distinct from old.MVAR_ANULADO or
      (new.MVAR_COSTEO <> 'P' and (new.MVAR_COSTO is distinct from old.MVAR_COSTO or
                                   new.MVAR_COSTONIIF is distinct from old.MVAR_COSTONIIF))) then
  begin
    DESDE = minvalue(old.MVAR_FECHA, new.MVAR_FECHA);
    if (new.ARTI_COD is distinct from old.ARTI_COD) then
    begin
      execute procedure RECALCULE_COSTO_ARTICULO(old.ARTI_COD, old.MVAR_FECHA);
      execute procedure RECALCULE_COSTO_ARTICULO(new.ARTI_COD, new.MVAR_FECHA);
    end
    else
      execute procedure RECALCULE_COSTO_ARTICULO(new.ARTI_COD, DESDE);
  end
end^

create or alter trigger MOVIMIENTO_ARTICULO_AD for MOVIMIENTO_ARTICULO active after delete position 0 as
begin
  if (old.MVAR_ANULADO = 'N') then
  begin
    execute procedure APLIQUE_SALDO(old.ARTI_COD, old.BODE_COD, old.MVAR_LOTE, -old.MVAR_CANT);
    execute procedure RECALCULE_COSTO_ARTICULO(old.ARTI_COD, old.MVAR_FECHA);
  end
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
  LOTE = coalesce(trim(LOTE), '');
  if (LOTE <> '') then
  begin
    update LOTES set LOTE_VENCE = :VENCE
      where ARTI_COD = :ARTI and LOTE_NRO = :LOTE and LOTE_VENCE is null and :VENCE is not null;
    if (not exists (select 1 from LOTES where ARTI_COD = :ARTI and LOTE_NRO = :LOTE)) then
      insert into LOTES (ARTI_COD, LOTE_NRO, LOTE_VENCE, LOTE_FECHA) values (:ARTI, :LOTE, :VENCE, :FECHA);
  end
  insert into MOVIMIENTO_ARTICULO (MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM, ARTI_COD, BODE_COD, MVAR_LOTE, TERC_NIT,
                                   MVAR_FECHA, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_COSTONIIF)
    values (:TIPODOC, :IDREF, coalesce(:ITEM, 0), :ARTI, :BODE, :LOTE, :NIT, :FECHA, :CANTIDAD, :COSTEO,
            coalesce(:COSTO, 0), coalesce(:COSTONIIF, :COSTO, 0))
    returning MVAR_CONS, MVAR_COSTO, MVAR_COSTONIIF, MVAR_VALOR, MVAR_VALORNIIF
    into :CONS, :COSTO_UNITARIO, :COSTO_NIIF, :VALOR, :VALOR_NIIF;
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
  update SALDOS_BODEGA set SABO_RESERVADO = SABO_RESERVADO + coalesce(:RESERVADO, 0),
                           SABO_ORDENADO = SABO_ORDENADO + coalesce(:ORDENADO, 0)
    where ARTI_COD = :ARTI and BODE_COD = :BODE;
  if (row_count = 0) then
    insert into SALDOS_BODEGA (ARTI_COD, BODE_COD, SABO_RESERVADO, SABO_ORDENADO)
      values (:ARTI, :BODE, coalesce(:RESERVADO, 0), coalesce(:ORDENADO, 0));
end^

-- Builds the balances and costs of a range of items again from the ledger (repair after a restore or
-- a bulk load). Reserved and ordered quantities are kept.
create or alter procedure REHAGA_SALDOS (ARTI_DESDE varchar(15), ARTI_HASTA varchar(15))
as
declare ARTI varchar(15);
declare DESDE date;
begin
  update SALDOS_BODEGA set SABO_CANT = 0 where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA;
  delete from SALDOS_LOTE where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA;
  delete from SALDOS_ARTICULO where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA;
  for select ARTI_COD from ARTICULO where ARTI_COD between :ARTI_DESDE and :ARTI_HASTA into :ARTI do
  begin
    insert into SALDOS_ARTICULO (ARTI_COD, SAAR_CANT)
      select :ARTI, coalesce(sum(MVAR_CANT), 0) from MOVIMIENTO_ARTICULO where ARTI_COD = :ARTI and MVAR_ANULADO = 'N';
    merge into SALDOS_BODEGA s
      using (select BODE_COD, sum(MVAR_CANT) CANT from MOVIMIENTO_ARTICULO
             where ARTI_COD = :ARTI and MVAR_ANULADO = 'N' group by BODE_COD) m
      on s.ARTI_COD = :ARTI and s.BODE_COD = m.BODE_COD
      when matched then update set SABO_CANT = m.CANT
      when not matched then insert (ARTI_COD, BODE_COD, SABO_CANT) values (:ARTI, m.BODE_COD, m.CANT);
    insert into SALDOS_LOTE (ARTI_COD, BODE_COD, LOTE_NRO, SALO_CANT)
      select :ARTI, BODE_COD, MVAR_LOTE, sum(MVAR_CANT) from MOVIMIENTO_ARTICULO
      where ARTI_COD = :ARTI and MVAR_ANULADO = 'N' group by BODE_COD, MVAR_LOTE;
    delete from COSTOS_ARTICULO where ARTI_COD = :ARTI;
    DESDE = null;
    select min(MVAR_FECHA) from MOVIMIENTO_ARTICULO where ARTI_COD = :ARTI into :DESDE;
    if (DESDE is not null) then
      execute procedure RECALCULE_COSTO_ARTICULO(:ARTI, :DESDE);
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

create or alter trigger BODEGA_MOVIMIENTO for BODEGA active before update or delete position 5 as
begin
  if (deleting or new.BODE_COD <> old.BODE_COD) then
  begin
    if (exists (select 1 from SALDOS_BODEGA s where s.BODE_COD = old.BODE_COD and
                exists (select 1 from MOVIMIENTO_ARTICULO m where m.ARTI_COD = s.ARTI_COD and m.BODE_COD = s.BODE_COD))) then
      exception E_INVENTARIO 'La bodega ' || old.BODE_COD || ' tiene movimientos de inventario.';
    if (deleting) then
    begin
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

set term ; ^

-- Every program user works through the same objects (the schema runner grants tables, procedures and
-- sequences to PUBLIC after every apply; functions are granted here).
grant execute on function CRUDO_4 to public;
grant execute on function DESDE_CRUDO_4 to public;
grant execute on function PRODUCTO_4 to public;
grant execute on function COCIENTE_4 to public;
