-- Stock adjustments and physical counts (document type 14). A count (AJUS_NOAJUSTAR 'S') records what
-- was found in a warehouse, stand or zone and moves nothing; an adjustment in effect (AJUS_NOAJUSTAR
-- 'N') makes the book stock of each line's item, warehouse and lot at the document's date equal to the
-- count, the difference going to the stock ledger at the average. docs/ajustes.md tells when and how an
-- adjustment takes effect, what annulling it undoes and what a consolidation joins.

create sequence GEN_AJUSTEINV;

-- One row per adjustment. AJUS_ID above 0 is a registered adjustment; 0 or below is a draft of the user
-- in AJUS_USUARIO (left by an interrupted save). Drafts have no effect on stock, numbering or the books.
-- AJUS_PASADA: 0 first pass, 1 second pass, 2 recount, 3 single count. AJUS_CONSOLIDADO: the
-- consolidation that joined this count (null: not joined).
create table AJUSTES (
  AJUS_ID           integer not null,
  TIDO_COD          integer default 14 not null,
  PREF_PRE          varchar(4) not null,
  BODE_COD          char(2) not null,
  AJUS_NUMERO       varchar(6) not null,
  AJUS_FECHA        date not null,
  AJUS_CONC         D_BUSQUEDA_60,
  AJUS_STAND        varchar(15),
  AJUS_PASADA       smallint default 3 not null,
  AJUS_NOAJUSTAR    char(1) default 'S' not null,
  AJUS_CONSOLIDADO  integer,
  AJUS_OBS          blob sub_type text,
  AJUS_ANULADO      char(1) default 'N' not null,
  AJUS_TRANSMIT     char(1) default 'N',
  NUMOK             char(1) default 'N',
  AJUS_USUARIO      varchar(10),
  constraint PK_AJUSTES primary key (AJUS_ID),
  constraint CK_AJUSTES_ANULADO check (AJUS_ANULADO in ('S', 'N')),
  constraint CK_AJUSTES_NOAJUSTAR check (AJUS_NOAJUSTAR in ('S', 'N')),
  constraint CK_AJUSTES_PASADA check (AJUS_PASADA between 0 and 3)
);

-- A number is used once per prefix among registered adjustments (drafts are left out: NULL keys do
-- not collide in a unique index).
create unique index UX_AJUSTES_NUMERO on AJUSTES
  computed by (iif(AJUS_ID > 0, PREF_PRE || '-' || AJUS_NUMERO, null));
-- One first pass, one second pass and one recount per warehouse, stand or zone (the empty stand being
-- the whole warehouse) and day among registered adjustments that are not annulled; single counts are
-- not keyed. Two clerks registering the same pass at once: the second write fails here.
create unique index UX_AJUSTES_PASADA on AJUSTES
  computed by (iif(AJUS_ID > 0 and AJUS_ANULADO = 'N' and AJUS_PASADA in (0, 1, 2),
                   BODE_COD || '|' || coalesce(trim(AJUS_STAND), '') || '|' ||
                   extract(year from AJUS_FECHA) || '-' || extract(month from AJUS_FECHA) || '-' ||
                   extract(day from AJUS_FECHA) || '|' || AJUS_PASADA,
                   null));
create index IX_AJUSTES_PREFIJO_NUMERO on AJUSTES (PREF_PRE, AJUS_NUMERO);
create index IX_AJUSTES_FECHA_BODEGA on AJUSTES (AJUS_FECHA, BODE_COD, AJUS_STAND);
create index IX_AJUSTES_CONSOLIDADO on AJUSTES (AJUS_CONSOLIDADO);

-- The lines go with their adjustment: a new id reaches them, deleting the adjustment deletes them.
-- AJUS_EXNUE is the count in the line's unit (AJUS_FACTOR base units each); AJUS_EXANT the book stock in
-- base units (typed lines: as read while typing; once in effect: as read when it took effect);
-- AJDE_COSTO the unit cost the difference moved at (a line that enters opening stock may carry it).
create table AJUSTES_DETALLE (
  AJUS_ID           integer not null,
  AJUS_ITEM         integer not null,
  AJUS_CODBAR       varchar(15),
  ARTI_COD          varchar(15) not null,
  BODE_COD          char(2),
  AJDE_DESC         varchar(255),
  AJUS_EXANT        numeric(18,4) default 0,
  AJUS_EXNUE        numeric(18,4) default 0,
  AJUS_UNIDAD       varchar(8),
  AJUS_FACTOR       numeric(18,4) default 1,
  AJUS_LOTE         varchar(15),
  AJDE_COSTO        numeric(18,4) default 0,
  TERC_NIT          varchar(20),
  AJDE_OBS          blob sub_type text,
  AJDE_ANULADO      char(1) default 'N' not null,
  AJDE_TRANSMIT     char(1) default 'N',
  constraint PK_AJUSTES_DETALLE primary key (AJUS_ID, AJUS_ITEM),
  constraint FK_AJUSTES_DETALLE foreign key (AJUS_ID) references AJUSTES (AJUS_ID)
    on update cascade on delete cascade
);

create index IX_AJUSTES_DETALLE_ARTI on AJUSTES_DETALLE (ARTI_COD);
-- One line per item, warehouse and lot in a registered adjustment (the empty lot: an item not kept by
-- lots). Two lines of one key would each set the stock to their own count, one after the other; the
-- screens merge such lines before writing, so a user never meets this refusal.
create unique index UX_AJUSTES_DETALLE_CLAVE on AJUSTES_DETALLE
  computed by (iif(AJUS_ID > 0,
                   AJUS_ID || '|' || ARTI_COD || '|' || coalesce(BODE_COD, '') || '|' || coalesce(trim(AJUS_LOTE), ''),
                   null));

-- What a consolidation gathers while it runs: the count of each stand per item, warehouse and lot
-- (AJCO_STAND '*' for the items added at 0). Rows live until the transaction ends.
create global temporary table AJUSTES_CONSOLIDACION (
  AJCO_STAND        varchar(16) not null,
  ARTI_COD          varchar(15) not null,
  BODE_COD          char(2) not null,
  AJCO_LOTE         varchar(15) not null,
  AJCO_CANT         numeric(18,4) not null,
  constraint PK_AJUSTES_CONSOLIDACION primary key (AJCO_STAND, ARTI_COD, BODE_COD, AJCO_LOTE)
) on commit delete rows;

create index IX_AJUSTES_CONSOLIDACION_CLAVE on AJUSTES_CONSOLIDACION (ARTI_COD, BODE_COD, AJCO_LOTE);

set term ^ ;

create or alter procedure CAMBIE_ID_AJUSTEINV
returns (ID integer)
as
begin
  ID = gen_id(GEN_AJUSTEINV, 1);
  -- An id that stock rows of adjustments already carry (opening stock loaded without its adjustment)
  -- is passed over: a new adjustment never takes rows that are not its own.
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and MVAR_IDREF = :ID)) do
    ID = gen_id(GEN_AJUSTEINV, 1);
end^

-- The ids of new adjustments start past every id the stock rows of adjustments and the adjustments
-- carry.
execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14), 0),
               coalesce((select max(AJUS_ID) from AJUSTES), 0));
  if (N > gen_id(GEN_AJUSTEINV, 0)) then
    N = gen_id(GEN_AJUSTEINV, N - gen_id(GEN_AJUSTEINV, 0));
end^

-- One row: the book stock of an item in a warehouse at the end of a date (null: now), in base units,
-- over all its lots; 0 when the item never had an effect there. A date at or after the item's latest
-- effect in the warehouse reads its balance row only.
create or alter procedure SALDO_INVENTARIO (ARTI varchar(60), BODE varchar(10), FECHA date)
returns (SALDO numeric(18,4))
as
begin
  SALDO = coalesce(EXISTENCIA_FECHA(ARTI, BODE, FECHA), 0);
  suspend;
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- How an adjustment reaches the stock ledger. A count (AJUS_NOAJUSTAR 'S') and a draft touch nothing.
-- A line of an adjustment in effect (registered, not annulled, AJUS_NOAJUSTAR 'N') takes effect when
-- it is written, or, for a count confirmed later, when its header goes from 'S' to 'N' (all its lines,
-- in item, warehouse and lot order). Taking effect: the item's book stock at the adjustment's date,
-- read under the item's hold (its warehouse; a lot item, its lot) without this line's own rows, is kept
-- in AJUS_EXANT, and the difference to the count goes to the ledger as one row under the line number,
-- at the item's average ('P'), or at AJDE_COSTO when the line carries one and the stock goes up ('C').
-- AJDE_COSTO keeps the unit cost the row got. So the stock at the date becomes the count, and the
-- print, the voucher and the ledger read the same figures.

set term ^ ;

-- One line of an adjustment in effect taking effect, its header already read: FECHA the adjustment's
-- date, BODEGA its warehouse (for a line naming none), EXISTENCIA the item's stock control as the
-- caller read it (null: read here; an item that does not exist is refused). ITEM_ANTES: the line
-- number its row has (null: a line new to the ledger). EXANT: the book stock read (null: keep what the
-- line holds, for an annulled line); COSTO_U: the cost to keep in AJDE_COSTO.
create or alter procedure EFECTO_LINEA_AJUSTE (
  ID integer, FECHA date, BODEGA char(2), ITEM_ANTES integer, ITEM integer, ARTI varchar(15), EXISTENCIA char(1),
  BODE char(2), LOTE varchar(15), EXNUE numeric(18,4), FACTOR numeric(18,4), COSTO numeric(18,4), ANULADO char(1))
returns (EXANT numeric(18,4), COSTO_U numeric(18,4))
as
declare CANTIDAD numeric(18,4);
declare DIFERENCIA numeric(18,4);
declare AHORA numeric(18,4);
declare RETENIDO boolean = false;
declare COSTO_DADO numeric(18,4);
declare COSTEO char(1);
declare CONS bigint;
declare U numeric(18,4);
begin
  EXANT = null;
  COSTO_U = coalesce(COSTO, 0);
  BODE = coalesce(nullif(trim(BODE), ''), BODEGA);
  -- A line that had a row before, an annulled line and an item whose stock control is not known yet
  -- hold the item first: another writer of it waits for this transaction, and one that wrote it first
  -- has committed (or this one meets the conflict and runs again).
  if (ITEM_ANTES is not null or coalesce(ANULADO, 'N') <> 'N' or EXISTENCIA is null or EXISTENCIA = 'N') then
  begin
    execute procedure RETENGA_ARTICULO(:ARTI);
    RETENIDO = true;
  end
  if (ITEM_ANTES is not null) then
    execute procedure BORRE_MOVIMIENTO(14, :ID, :ITEM_ANTES);
  if (coalesce(ANULADO, 'N') <> 'N') then
    exit;
  if (EXISTENCIA is null) then
    select ARTI_EXIST from ARTICULO where ARTI_COD = :ARTI into :EXISTENCIA;
  if (EXISTENCIA is null) then
    exception E_INVENTARIO 'El artículo ' || coalesce(ARTI, '') || ' no existe.';
  CANTIDAD = PRODUCTO_4(coalesce(EXNUE, 0), coalesce(nullif(FACTOR, 0), 1));
  -- An item without stock control keeps no stock: what was counted is what there is.
  if (EXISTENCIA = 'N') then
  begin
    EXANT = CANTIDAD;
    exit;
  end
  LOTE = iif(EXISTENCIA = 'L', coalesce(trim(LOTE), ''), '');
  EXANT = EXISTENCIA_A_FECHA(ARTI, BODE, iif(EXISTENCIA = 'L', LOTE, null), FECHA);
  DIFERENCIA = CANTIDAD - EXANT;
  -- Otherwise the stock was read before the hold. A line that finds the count holds the item and reads
  -- again (the pages are in the cache): a writer that committed in between is seen, one still working
  -- is waited for. A line that differs is held by its own ledger row (the row's update of the item's
  -- balance row is the hold, so that row is written once rather than twice), and the stock is read
  -- again under that hold below.
  if (DIFERENCIA = 0 and not RETENIDO) then
  begin
    execute procedure RETENGA_ARTICULO(:ARTI);
    RETENIDO = true;
    EXANT = EXISTENCIA_A_FECHA(ARTI, BODE, iif(EXISTENCIA = 'L', LOTE, null), FECHA);
    DIFERENCIA = CANTIDAD - EXANT;
  end
  if (DIFERENCIA = 0) then
    exit;
  COSTO_DADO = null;
  COSTEO = 'P';
  if (DIFERENCIA > 0 and coalesce(COSTO, 0) > 0) then
  begin
    COSTO_DADO = COSTO;
    COSTEO = 'C';
  end
  execute procedure GRABE_MOVIMIENTO(14, :ID, :ITEM, :ARTI, :BODE, :LOTE, null, null, :FECHA, :DIFERENCIA, :COSTO_DADO,
                                     null, :COSTEO)
    returning_values :CONS, :COSTO_U, :U, :U, :U;
  COSTO_U = coalesce(COSTO_U, 0);
  if (RETENIDO) then
    exit;
  -- Under the row's hold: the stock at the date must now be the count. When it is not, a writer of the
  -- item committed between the read and the hold; the row goes, and the line takes effect again from
  -- the stock as it is now (the item is held).
  AHORA = EXISTENCIA_A_FECHA(ARTI, BODE, iif(EXISTENCIA = 'L', LOTE, null), FECHA);
  EXANT = AHORA - DIFERENCIA;
  if (AHORA = CANTIDAD) then
    exit;
  execute procedure BORRE_MOVIMIENTO(14, :ID, :ITEM);
  COSTO_U = coalesce(COSTO, 0);
  DIFERENCIA = CANTIDAD - EXANT;
  if (DIFERENCIA = 0) then
    exit;
  COSTO_DADO = null;
  COSTEO = 'P';
  if (DIFERENCIA > 0 and coalesce(COSTO, 0) > 0) then
  begin
    COSTO_DADO = COSTO;
    COSTEO = 'C';
  end
  execute procedure GRABE_MOVIMIENTO(14, :ID, :ITEM, :ARTI, :BODE, :LOTE, null, null, :FECHA, :DIFERENCIA, :COSTO_DADO,
                                     null, :COSTEO)
    returning_values :CONS, :COSTO_U, :U, :U, :U;
  COSTO_U = coalesce(COSTO_U, 0);
end^

-- One line taking effect, its header read here. EFECTO 'N': the adjustment has no effect (count,
-- draft, annulled), nothing done; otherwise as EFECTO_LINEA_AJUSTE.
create or alter procedure ASIENTE_LINEA_AJUSTE (
  ID integer, ITEM_ANTES integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15),
  EXNUE numeric(18,4), FACTOR numeric(18,4), COSTO numeric(18,4), ANULADO char(1))
returns (EXANT numeric(18,4), COSTO_U numeric(18,4), EFECTO char(1))
as
declare FECHA date;
declare BODEGA char(2);
declare ANULADA char(1);
declare SIN_EFECTO char(1);
begin
  EFECTO = 'N';
  EXANT = null;
  COSTO_U = coalesce(COSTO, 0);
  if (ID is null or ID <= 0) then
    exit;
  select AJUS_FECHA, BODE_COD, AJUS_ANULADO, AJUS_NOAJUSTAR from AJUSTES where AJUS_ID = :ID
    into :FECHA, :BODEGA, :ANULADA, :SIN_EFECTO;
  if (FECHA is null or ANULADA <> 'N' or SIN_EFECTO <> 'N') then
    exit;
  EFECTO = 'S';
  execute procedure EFECTO_LINEA_AJUSTE(:ID, :FECHA, :BODEGA, :ITEM_ANTES, :ITEM, :ARTI, null, :BODE, :LOTE, :EXNUE,
                                        :FACTOR, :COSTO, :ANULADO)
    returning_values :EXANT, :COSTO_U;
end^

-- Every line of an adjustment that has just come into effect (a count confirmed, or a draft
-- registered in effect), in item, warehouse and lot order, read under either id (the new id may reach
-- the lines before or after the header's trigger). The header is read once, the item's stock control
-- with each line. Each line keeps the stock read and the cost; the lines' own triggers let these two
-- columns through while the mark is on.
create or alter procedure ASIENTE_AJUSTE (ID integer, ID_ANTES integer)
as
declare LID integer;
declare ITEM integer;
declare ARTI varchar(15);
declare EXISTENCIA char(1);
declare BODE char(2);
declare LOTE varchar(15);
declare EXNUE numeric(18,4);
declare FACTOR numeric(18,4);
declare COSTO numeric(18,4);
declare ANULADO char(1);
declare EXANT numeric(18,4);
declare COSTO_U numeric(18,4);
declare FECHA date;
declare BODEGA char(2);
declare ANULADA char(1);
declare SIN_EFECTO char(1);
begin
  if (ID is null or ID <= 0) then
    exit;
  select AJUS_FECHA, BODE_COD, AJUS_ANULADO, AJUS_NOAJUSTAR from AJUSTES where AJUS_ID = :ID
    into :FECHA, :BODEGA, :ANULADA, :SIN_EFECTO;
  if (FECHA is null or ANULADA <> 'N' or SIN_EFECTO <> 'N') then
    exit;
  execute procedure MARQUE_TRANSACCION('ASIENTA_AJUSTE', :ID);
  for select d.AJUS_ID, d.AJUS_ITEM, d.ARTI_COD, a.ARTI_EXIST, d.BODE_COD, d.AJUS_LOTE, d.AJUS_EXNUE, d.AJUS_FACTOR,
             d.AJDE_COSTO, d.AJDE_ANULADO
        from AJUSTES_DETALLE d left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
        where d.AJUS_ID in (:ID, :ID_ANTES)
        order by d.ARTI_COD, d.BODE_COD, d.AJUS_LOTE, d.AJUS_ITEM
        into :LID, :ITEM, :ARTI, :EXISTENCIA, :BODE, :LOTE, :EXNUE, :FACTOR, :COSTO, :ANULADO do
  begin
    execute procedure EFECTO_LINEA_AJUSTE(:ID, :FECHA, :BODEGA, null, :ITEM, :ARTI, :EXISTENCIA, :BODE, :LOTE, :EXNUE,
                                          :FACTOR, :COSTO, :ANULADO)
      returning_values :EXANT, :COSTO_U;
    update AJUSTES_DETALLE set AJUS_EXANT = coalesce(:EXANT, AJUS_EXANT), AJDE_COSTO = :COSTO_U
      where AJUS_ID = :LID and AJUS_ITEM = :ITEM;
  end
  delete from MARCA_TRANSACCION where MARC_CLAVE = 'ASIENTA_AJUSTE' and MARC_ID = :ID;
end^

-- The state of an adjustment for its lines' triggers: ESTADO 'B' draft or missing, 'C' a count, 'E'
-- in effect, 'A' annulled; ABIERTO 'S' when this transaction registered it (inserted it or gave the
-- draft its id), so its lines may still be written; the header's warehouse and date; the name for
-- messages.
create or alter procedure ESTADO_AJUSTE (ID integer)
returns (ESTADO char(1), ABIERTO char(1), BODEGA char(2), NOMBRE varchar(20), FECHA date)
as
declare ANULADO char(1);
declare SIN_EFECTO char(1);
begin
  ESTADO = 'B';
  ABIERTO = 'N';
  if (ID is null or ID <= 0) then
    exit;
  select AJUS_ANULADO, AJUS_NOAJUSTAR, BODE_COD, PREF_PRE || AJUS_NUMERO, AJUS_FECHA from AJUSTES where AJUS_ID = :ID
    into :ANULADO, :SIN_EFECTO, :BODEGA, :NOMBRE, :FECHA;
  if (ANULADO is null) then
    exit;
  ESTADO = iif(ANULADO = 'S', 'A', iif(SIN_EFECTO = 'N', 'E', 'C'));
  ABIERTO = iif(TRANSACCION_MARCADA('REGISTRA_AJUSTE', ID), 'S', 'N');
end^

-- A line of a registered adjustment: it takes its header's warehouse when it names none, and an item
-- not kept by lots carries no lot (its key is the warehouse). A line may be written into a count, or
-- into an adjustment in effect in the transaction that registered it; never into an annulled one.
create or alter trigger AJUSTES_DETALLE_BI for AJUSTES_DETALLE active before insert position 0 as
declare ESTADO char(1);
declare ABIERTO char(1);
declare BODEGA char(2);
declare NOMBRE varchar(20);
declare FECHA date;
declare EXANT numeric(18,4);
declare COSTO_U numeric(18,4);
declare EXISTENCIA char(1);
begin
  if (new.AJUS_ID <= 0) then
    exit;
  execute procedure ESTADO_AJUSTE(new.AJUS_ID) returning_values :ESTADO, :ABIERTO, :BODEGA, :NOMBRE, :FECHA;
  if (ESTADO = 'A') then
    exception E_INVENTARIO 'El ajuste ' || NOMBRE || ' está anulado y no puede modificarse.';
  if (ESTADO = 'E' and ABIERTO = 'N') then
    exception E_INVENTARIO 'El ajuste ' || NOMBRE || ' está confirmado y no puede modificarse.';
  new.BODE_COD = coalesce(nullif(trim(new.BODE_COD), ''), BODEGA);
  select ARTI_EXIST from ARTICULO where ARTI_COD = new.ARTI_COD into :EXISTENCIA;
  if (coalesce(EXISTENCIA, 'N') <> 'L') then
    new.AJUS_LOTE = null;
  -- In effect: the header as read above, the item's stock control as read here.
  if (ESTADO = 'E') then
  begin
    execute procedure EFECTO_LINEA_AJUSTE(new.AJUS_ID, :FECHA, :BODEGA, null, new.AJUS_ITEM, new.ARTI_COD, :EXISTENCIA,
                                          new.BODE_COD, new.AJUS_LOTE, new.AJUS_EXNUE, new.AJUS_FACTOR, new.AJDE_COSTO,
                                          new.AJDE_ANULADO)
      returning_values :EXANT, :COSTO_U;
    new.AJUS_EXANT = coalesce(EXANT, new.AJUS_EXANT);
    new.AJDE_COSTO = COSTO_U;
  end
end^

create or alter trigger AJUSTES_DETALLE_BU for AJUSTES_DETALLE active before update position 0 as
declare ESTADO char(1);
declare ABIERTO char(1);
declare BODEGA char(2);
declare NOMBRE varchar(20);
declare FECHA date;
declare EXANT numeric(18,4);
declare COSTO_U numeric(18,4);
declare EFECTO char(1);
begin
  if (old.AJUS_ID <= 0 and new.AJUS_ID <= 0) then
    exit;
  -- The effect itself writing the stock it read and the cost.
  if (new.AJUS_ID = old.AJUS_ID and TRANSACCION_MARCADA('ASIENTA_AJUSTE', new.AJUS_ID)) then
    exit;
  if (old.AJUS_ID > 0 and new.AJUS_ID is distinct from old.AJUS_ID) then
    exception E_INVENTARIO 'Una línea de un ajuste registrado no puede pasar a otro ajuste.';
  execute procedure ESTADO_AJUSTE(new.AJUS_ID) returning_values :ESTADO, :ABIERTO, :BODEGA, :NOMBRE, :FECHA;
  -- Only notes and the copy's flag may change in an annulled adjustment or one in effect.
  if (ESTADO in ('A', 'E') and old.AJUS_ID > 0 and ABIERTO = 'N' and
      (new.AJUS_ITEM is distinct from old.AJUS_ITEM or new.ARTI_COD is distinct from old.ARTI_COD or
       new.AJUS_CODBAR is distinct from old.AJUS_CODBAR or new.BODE_COD is distinct from old.BODE_COD or
       new.AJDE_DESC is distinct from old.AJDE_DESC or new.AJUS_EXANT is distinct from old.AJUS_EXANT or
       new.AJUS_EXNUE is distinct from old.AJUS_EXNUE or new.AJUS_UNIDAD is distinct from old.AJUS_UNIDAD or
       new.AJUS_FACTOR is distinct from old.AJUS_FACTOR or new.AJUS_LOTE is distinct from old.AJUS_LOTE or
       new.AJDE_COSTO is distinct from old.AJDE_COSTO or new.TERC_NIT is distinct from old.TERC_NIT or
       new.AJDE_ANULADO is distinct from old.AJDE_ANULADO)) then
    exception E_INVENTARIO 'El ajuste ' || NOMBRE || iif(ESTADO = 'A', ' está anulado', ' está confirmado') ||
                           ' y no puede modificarse.';
  if (ESTADO = 'A' and old.AJUS_ID <= 0) then
    exception E_INVENTARIO 'El ajuste ' || NOMBRE || ' está anulado y no puede modificarse.';
  if (ESTADO = 'E' and old.AJUS_ID <= 0 and ABIERTO = 'N') then
    exception E_INVENTARIO 'El ajuste ' || NOMBRE || ' está confirmado y no puede modificarse.';
  if (new.AJUS_ID > 0) then
  begin
    new.BODE_COD = coalesce(nullif(trim(new.BODE_COD), ''), BODEGA);
    if (coalesce((select ARTI_EXIST from ARTICULO where ARTI_COD = new.ARTI_COD), 'N') <> 'L') then
      new.AJUS_LOTE = null;
  end
  if (ESTADO <> 'E') then
    exit;
  -- The lines of a draft registered in effect come into effect from the header (AJUSTES_AU), in order.
  if (old.AJUS_ID <= 0) then
    exit;
  if (new.AJUS_ITEM is distinct from old.AJUS_ITEM or new.ARTI_COD is distinct from old.ARTI_COD or
      new.BODE_COD is distinct from old.BODE_COD or new.AJUS_LOTE is distinct from old.AJUS_LOTE or
      new.AJUS_EXNUE is distinct from old.AJUS_EXNUE or new.AJUS_FACTOR is distinct from old.AJUS_FACTOR or
      new.AJDE_COSTO is distinct from old.AJDE_COSTO or new.AJDE_ANULADO is distinct from old.AJDE_ANULADO) then
  begin
    execute procedure ASIENTE_LINEA_AJUSTE(new.AJUS_ID, old.AJUS_ITEM, new.AJUS_ITEM, new.ARTI_COD, new.BODE_COD,
                                           new.AJUS_LOTE, new.AJUS_EXNUE, new.AJUS_FACTOR, new.AJDE_COSTO, new.AJDE_ANULADO)
      returning_values :EXANT, :COSTO_U, :EFECTO;
    new.AJUS_EXANT = coalesce(EXANT, new.AJUS_EXANT);
    new.AJDE_COSTO = COSTO_U;
  end
end^

create or alter trigger AJUSTES_DETALLE_BD for AJUSTES_DETALLE active before delete position 0 as
declare ESTADO char(1);
declare ABIERTO char(1);
declare BODEGA char(2);
declare NOMBRE varchar(20);
declare FECHA date;
begin
  if (old.AJUS_ID <= 0) then
    exit;
  -- The deletion of the whole adjustment removes its rows at once (AJUSTES_AD).
  if (TRANSACCION_MARCADA('BORRA_AJUSTE', old.AJUS_ID)) then
    exit;
  execute procedure ESTADO_AJUSTE(old.AJUS_ID) returning_values :ESTADO, :ABIERTO, :BODEGA, :NOMBRE, :FECHA;
  if (ESTADO = 'A') then
    exception E_INVENTARIO 'El ajuste ' || NOMBRE || ' está anulado y no puede modificarse.';
  if (ESTADO = 'E' and ABIERTO = 'N') then
    exception E_INVENTARIO 'El ajuste ' || NOMBRE || ' está confirmado y no puede modificarse.';
  if (ESTADO = 'E') then
  begin
    execute procedure RETENGA_ARTICULO(old.ARTI_COD);
    execute procedure BORRE_MOVIMIENTO(14, old.AJUS_ID, old.AJUS_ITEM);
  end
end^

-- A registered adjustment keeps its id; an annulment is never undone; an adjustment in effect never
-- goes back to a count; an adjustment in effect or annulled changes only in its annulment (with the
-- user who annulled it), notes, copy flags and the consolidation that joined it.
create or alter trigger AJUSTES_BI for AJUSTES active before insert position 0 as
begin
  if (new.AJUS_ID > 0 and not CARGA_MASIVA()) then
    execute procedure MARQUE_TRANSACCION('REGISTRA_AJUSTE', new.AJUS_ID);
end^

create or alter trigger AJUSTES_BU for AJUSTES active before update position 0 as
declare NOMBRE varchar(20);
begin
  if (old.AJUS_ID <= 0 and new.AJUS_ID > 0) then
    execute procedure MARQUE_TRANSACCION('REGISTRA_AJUSTE', new.AJUS_ID);
  if (old.AJUS_ID <= 0) then
    exit;
  NOMBRE = old.PREF_PRE || old.AJUS_NUMERO;
  if (new.AJUS_ID is distinct from old.AJUS_ID) then
    exception E_INVENTARIO 'El ajuste ' || NOMBRE || ' ya está registrado y no puede cambiar de identificación.';
  if (old.AJUS_ANULADO = 'S' and new.AJUS_ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'El ajuste ' || NOMBRE || ' está anulado y no puede recuperarse.';
  if (old.AJUS_NOAJUSTAR = 'N' and new.AJUS_NOAJUSTAR is distinct from 'N') then
    exception E_INVENTARIO 'El ajuste ' || NOMBRE || ' ya está confirmado y no puede volver a ser un conteo.';
  if (old.AJUS_NOAJUSTAR = 'S' and new.AJUS_NOAJUSTAR = 'N' and old.AJUS_CONSOLIDADO is not null) then
    exception E_INVENTARIO 'El conteo ' || NOMBRE || ' ya fue consolidado y no puede confirmarse.';
  if ((old.AJUS_NOAJUSTAR = 'N' or old.AJUS_ANULADO = 'S') and
      (new.TIDO_COD is distinct from old.TIDO_COD or new.PREF_PRE is distinct from old.PREF_PRE or
       new.BODE_COD is distinct from old.BODE_COD or new.AJUS_NUMERO is distinct from old.AJUS_NUMERO or
       new.AJUS_FECHA is distinct from old.AJUS_FECHA or new.AJUS_CONC is distinct from old.AJUS_CONC or
       new.AJUS_STAND is distinct from old.AJUS_STAND or new.AJUS_PASADA is distinct from old.AJUS_PASADA or
       new.AJUS_NOAJUSTAR is distinct from old.AJUS_NOAJUSTAR or
       (new.AJUS_USUARIO is distinct from old.AJUS_USUARIO and new.AJUS_ANULADO = old.AJUS_ANULADO))) then
    exception E_INVENTARIO 'El ajuste ' || NOMBRE || iif(old.AJUS_ANULADO = 'S', ' está anulado', ' está confirmado') ||
                           ' y no puede modificarse.';
end^

-- (Not in the owner's bulk load, which writes the headers of the documents it loads and moves the
-- prefixes once at its end.)
create or alter trigger AJUSTES_AI for AJUSTES active after insert position 0 as
begin
  if (new.AJUS_ID > 0 and not CARGA_MASIVA()) then
  begin
    execute procedure GRABE_AUDITORIA(14, new.AJUS_ID, 'I', new.PREF_PRE || new.AJUS_NUMERO);
    execute procedure AVANCE_PREFIJO(14, new.PREF_PRE, new.AJUS_NUMERO);
  end
end^

create or alter trigger AJUSTES_AU for AJUSTES active after update position 0 as
begin
  if (new.AJUS_ID <= 0) then
    exit;
  if (old.AJUS_ID <= 0) then
  begin
    -- A draft registered: audit, numbering, and, in effect, its lines in order.
    execute procedure GRABE_AUDITORIA(14, new.AJUS_ID, 'I', new.PREF_PRE || new.AJUS_NUMERO);
    execute procedure AVANCE_PREFIJO(14, new.PREF_PRE, new.AJUS_NUMERO);
    if (new.AJUS_ANULADO = 'N' and new.AJUS_NOAJUSTAR = 'N') then
      execute procedure ASIENTE_AJUSTE(new.AJUS_ID, old.AJUS_ID);
    exit;
  end
  if (old.AJUS_ANULADO = 'N' and new.AJUS_ANULADO = 'S') then
  begin
    -- The annulment: the stock is as before the adjustment, the voucher goes, the counts a
    -- consolidation joined are free to be joined again, the audit trail says so.
    execute procedure ANULE_MOVIMIENTO(14, new.AJUS_ID, null);
    execute procedure ANULE_CONTABILIZACION(14, new.AJUS_ID);
    update AJUSTES set AJUS_CONSOLIDADO = null where AJUS_CONSOLIDADO = new.AJUS_ID;
    execute procedure GRABE_AUDITORIA(14, new.AJUS_ID, 'A', new.PREF_PRE || new.AJUS_NUMERO);
    exit;
  end
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.AJUS_NUMERO is distinct from old.AJUS_NUMERO) then
    execute procedure AVANCE_PREFIJO(14, new.PREF_PRE, new.AJUS_NUMERO);
  -- A count confirmed: its lines come into effect, in order.
  if (old.AJUS_NOAJUSTAR = 'S' and new.AJUS_NOAJUSTAR = 'N' and new.AJUS_ANULADO = 'N') then
  begin
    execute procedure ASIENTE_AJUSTE(new.AJUS_ID, new.AJUS_ID);
    execute procedure GRABE_AUDITORIA(14, new.AJUS_ID, 'U', new.PREF_PRE || new.AJUS_NUMERO);
  end
end^

create or alter trigger AJUSTES_BD for AJUSTES active before delete position 0 as
begin
  if (old.AJUS_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_AJUSTE', old.AJUS_ID);
end^

create or alter trigger AJUSTES_AD for AJUSTES active after delete position 0 as
begin
  if (old.AJUS_ID > 0) then
  begin
    execute procedure BORRE_MOVIMIENTO(14, old.AJUS_ID, null);
    execute procedure ANULE_CONTABILIZACION(14, old.AJUS_ID);
    update AJUSTES set AJUS_CONSOLIDADO = null where AJUS_CONSOLIDADO = old.AJUS_ID;
    execute procedure GRABE_AUDITORIA(14, old.AJUS_ID, 'D', old.PREF_PRE || old.AJUS_NUMERO);
  end
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- Passes of a count and their consolidation. A stand (or zone; the empty stand is the whole warehouse)
-- is counted twice (passes 0 and 1); where they differ a recount (pass 2) settles it. Single counts
-- (pass 3) stand alone. Only registered counts that are not annulled take part.

set term ^ ;

-- The items whose first and second pass of a warehouse, stand and date differ: one row per item,
-- warehouse and lot (an item counted in one pass only differs: the other pass counts 0), in that
-- order. Quantities in base units; UNIDAD1 and UNIDAD2 the item's base unit, DIF the second pass less
-- the first. ID1 and ID2 are the passes' ids (null: that pass was not registered). Both passes' lines
-- are read once, by their adjustment, and grouped.
create or alter procedure DIFERENCIAS_CONTEO (FECHA date, BODEGA char(2), STAND varchar(15))
returns (ID1 integer, ID2 integer, BODE_COD char(2), ARTICULO varchar(15), LOTE varchar(15), DESCRIP varchar(60),
         CANT1 numeric(18,4), UNIDAD1 varchar(8), CANT2 numeric(18,4), UNIDAD2 varchar(8), DIF numeric(18,4))
as
begin
  STAND = coalesce(trim(STAND), '');
  select max(iif(AJUS_PASADA = 0, AJUS_ID, null)), max(iif(AJUS_PASADA = 1, AJUS_ID, null)) from AJUSTES
    where AJUS_FECHA = :FECHA and BODE_COD = :BODEGA and AJUS_PASADA in (0, 1) and AJUS_ID > 0 and AJUS_ANULADO = 'N'
      and coalesce(trim(AJUS_STAND), '') = :STAND
    into :ID1, :ID2;
  if (ID1 is null and ID2 is null) then
    exit;
  for select g.BODE, g.ARTI, nullif(g.LOTE, ''), a.ARTI_DES, g.C1, a.ARTI_UNIDAD, g.C2, a.ARTI_UNIDAD, g.C2 - g.C1
        from (select q.BODE, q.ARTI, q.LOTE, sum(iif(q.ID = :ID1, q.CANT, 0)) C1, sum(iif(q.ID = :ID2, q.CANT, 0)) C2
                from (select d.AJUS_ID ID, d.BODE_COD BODE, d.ARTI_COD ARTI, coalesce(trim(d.AJUS_LOTE), '') LOTE,
                             -- Lines are stored in base units (factor 1) by the screens: the product is
                             -- worked out only for the others.
                             iif(coalesce(d.AJUS_FACTOR, 1) in (0, 1), coalesce(d.AJUS_EXNUE, 0),
                                 PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), d.AJUS_FACTOR)) CANT
                        from AJUSTES_DETALLE d
                       where d.AJUS_ID in (:ID1, :ID2) and d.AJDE_ANULADO = 'N') q
               group by 1, 2, 3) g
        left join ARTICULO a on a.ARTI_COD = g.ARTI
       where g.C1 <> g.C2
       order by g.ARTI, g.BODE, g.LOTE
        into :BODE_COD, :ARTICULO, :LOTE, :DESCRIP, :CANT1, :UNIDAD1, :CANT2, :UNIDAD2, :DIF do
    suspend;
end^

-- Joins the counts of a date, prefix and warehouse into one new count, answering its id (0: nothing
-- to join, an empty prefix or warehouse, or a prefix that is not one of adjustments). The counts
-- joined are the registered counts (AJUS_NOAJUSTAR 'S') not annulled, not joined before and not the
-- result of a consolidation themselves. Per stand:
-- the recount's lines where there is a recount, with the second pass (the first when there is no
-- second) for the items not recounted; else the single counts, summed; else the second pass, or the
-- first when it is alone. The stands' counts are then summed per item, warehouse and lot. CEROS 'S'
-- adds, at 0, every item and lot of the warehouse with book stock at the date that no stand counted.
-- The result is a count: single count, no stand, concept "Consolidado " and the date, number taken
-- from the prefix as a save takes it (the prefix's row locked, the first number from PREF_ACTUAL no
-- registered adjustment of the prefix carries), lines in base units and item order with the book
-- stock at the date beside each. Every joined count points to it (AJUS_CONSOLIDADO); annulling it sets
-- them free. Two consolidations of one set wait on the prefix: the second finds nothing left.
-- A consolidation registers a count: the adjustments' "new" right (INVENTARIO, option 40).
create or alter procedure CONSOLIDE_AJUSTES (FECHA date, PREF varchar(4), BOD char(2), CEROS char(1))
returns (ID integer)
as
declare ACTUAL varchar(6);
declare N bigint;
declare NUMERO varchar(6);
declare S varchar(15);
declare R integer;
declare P0 integer;
declare P1 integer;
declare HAY3 integer;
declare BASE integer;
declare ARTI varchar(15);
declare L varchar(15);
declare EXISTENCIA char(1);
declare CANT numeric(18,4);
begin
  if (not ACCESO_PERMITIDO('INVENTARIO', 40)) then
    exception E_ACCESO;
  ID = 0;
  PREF = trim(PREF);
  BOD = trim(BOD);
  if (FECHA is null or coalesce(PREF, '') = '' or coalesce(BOD, '') = '') then
  begin
    suspend;
    exit;
  end
  select PREF_ACTUAL from PREFIJOS where TIDO_COD = 14 and PREF_PRE = :PREF with lock into :ACTUAL;
  if (row_count = 0) then
  begin
    suspend;
    exit;
  end
  delete from AJUSTES_CONSOLIDACION;
  for select distinct coalesce(trim(AJUS_STAND), '') from AJUSTES
        where AJUS_FECHA = :FECHA and BODE_COD = :BOD and PREF_PRE = :PREF and AJUS_ID > 0 and AJUS_ANULADO = 'N'
          and AJUS_NOAJUSTAR = 'S' and AJUS_CONSOLIDADO is null
          and not exists (select 1 from AJUSTES j where j.AJUS_CONSOLIDADO = AJUSTES.AJUS_ID)
        into :S do
  begin
    select max(iif(AJUS_PASADA = 2, AJUS_ID, null)), max(iif(AJUS_PASADA = 0, AJUS_ID, null)),
           max(iif(AJUS_PASADA = 1, AJUS_ID, null)), sum(iif(AJUS_PASADA = 3, 1, 0))
      from AJUSTES
      where AJUS_FECHA = :FECHA and BODE_COD = :BOD and PREF_PRE = :PREF and AJUS_ID > 0 and AJUS_ANULADO = 'N'
        and AJUS_NOAJUSTAR = 'S' and AJUS_CONSOLIDADO is null and coalesce(trim(AJUS_STAND), '') = :S
        and not exists (select 1 from AJUSTES j where j.AJUS_CONSOLIDADO = AJUSTES.AJUS_ID)
      into :R, :P0, :P1, :HAY3;
    BASE = coalesce(P1, P0);
    if (R is not null) then
    begin
      merge into AJUSTES_CONSOLIDACION t
        using (select d.ARTI_COD, d.BODE_COD, coalesce(trim(d.AJUS_LOTE), '') LOTE,
                      sum(PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), coalesce(nullif(d.AJUS_FACTOR, 0), 1))) CANT
                 from AJUSTES_DETALLE d where d.AJUS_ID = :R and d.AJDE_ANULADO = 'N' group by 1, 2, 3) c
        on t.AJCO_STAND = :S and t.ARTI_COD = c.ARTI_COD and t.BODE_COD = c.BODE_COD and t.AJCO_LOTE = c.LOTE
        when matched then update set AJCO_CANT = t.AJCO_CANT + c.CANT
        when not matched then insert (AJCO_STAND, ARTI_COD, BODE_COD, AJCO_LOTE, AJCO_CANT)
                              values (:S, c.ARTI_COD, c.BODE_COD, c.LOTE, c.CANT);
      -- The items the recount left alone keep the pass before it.
      if (BASE is not null) then
        insert into AJUSTES_CONSOLIDACION (AJCO_STAND, ARTI_COD, BODE_COD, AJCO_LOTE, AJCO_CANT)
          select :S, c.ARTI_COD, c.BODE_COD, c.LOTE, c.CANT
            from (select d.ARTI_COD, d.BODE_COD, coalesce(trim(d.AJUS_LOTE), '') LOTE,
                         sum(PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), coalesce(nullif(d.AJUS_FACTOR, 0), 1))) CANT
                    from AJUSTES_DETALLE d where d.AJUS_ID = :BASE and d.AJDE_ANULADO = 'N' group by 1, 2, 3) c
           where not exists (select 1 from AJUSTES_CONSOLIDACION t
                              where t.AJCO_STAND = :S and t.ARTI_COD = c.ARTI_COD and t.BODE_COD = c.BODE_COD
                                and t.AJCO_LOTE = c.LOTE);
    end
    else
    begin
      if (HAY3 > 0) then
        BASE = null;
      merge into AJUSTES_CONSOLIDACION t
        using (select d.ARTI_COD, d.BODE_COD, coalesce(trim(d.AJUS_LOTE), '') LOTE,
                      sum(PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), coalesce(nullif(d.AJUS_FACTOR, 0), 1))) CANT
                 from AJUSTES a join AJUSTES_DETALLE d on d.AJUS_ID = a.AJUS_ID
                where a.AJUS_FECHA = :FECHA and a.BODE_COD = :BOD and a.PREF_PRE = :PREF and a.AJUS_ID > 0
                  and a.AJUS_ANULADO = 'N' and a.AJUS_NOAJUSTAR = 'S' and a.AJUS_CONSOLIDADO is null
                  and coalesce(trim(a.AJUS_STAND), '') = :S
                  and not exists (select 1 from AJUSTES j where j.AJUS_CONSOLIDADO = a.AJUS_ID)
                  and ((:HAY3 > 0 and a.AJUS_PASADA = 3) or (:HAY3 = 0 and a.AJUS_ID = :BASE))
                  and d.AJDE_ANULADO = 'N'
                group by 1, 2, 3) c
        on t.AJCO_STAND = :S and t.ARTI_COD = c.ARTI_COD and t.BODE_COD = c.BODE_COD and t.AJCO_LOTE = c.LOTE
        when matched then update set AJCO_CANT = t.AJCO_CANT + c.CANT
        when not matched then insert (AJCO_STAND, ARTI_COD, BODE_COD, AJCO_LOTE, AJCO_CANT)
                              values (:S, c.ARTI_COD, c.BODE_COD, c.LOTE, c.CANT);
    end
  end
  if (not exists (select 1 from AJUSTES_CONSOLIDACION)) then
  begin
    suspend;
    exit;
  end
  -- The items of the warehouse with stock at the date that no stand counted, at 0.
  if (CEROS = 'S') then
    for select b.ARTI_COD, a.ARTI_EXIST from SALDOS_BODEGA b join ARTICULO a on a.ARTI_COD = b.ARTI_COD
          where b.BODE_COD = :BOD and a.ARTI_EXIST in ('B', 'L')
          into :ARTI, :EXISTENCIA do
    begin
      if (EXISTENCIA = 'B') then
      begin
        if (not exists (select 1 from AJUSTES_CONSOLIDACION where ARTI_COD = :ARTI and BODE_COD = :BOD)) then
          if (EXISTENCIA_A_FECHA(:ARTI, :BOD, null, :FECHA) <> 0) then
            insert into AJUSTES_CONSOLIDACION (AJCO_STAND, ARTI_COD, BODE_COD, AJCO_LOTE, AJCO_CANT)
              values ('*', :ARTI, :BOD, '', 0);
      end
      else
        for select LOTE_NRO from SALDOS_LOTE_TODOS where ARTI_COD = :ARTI and BODE_COD = :BOD into :L do
          if (not exists (select 1 from AJUSTES_CONSOLIDACION where ARTI_COD = :ARTI and BODE_COD = :BOD
                                                                and AJCO_LOTE = :L)) then
            if (EXISTENCIA_A_FECHA(:ARTI, :BOD, :L, :FECHA) <> 0) then
              insert into AJUSTES_CONSOLIDACION (AJCO_STAND, ARTI_COD, BODE_COD, AJCO_LOTE, AJCO_CANT)
                values ('*', :ARTI, :BOD, :L, 0);
    end
  -- The number, as a save of the prefix takes it.
  ACTUAL = trim(coalesce(ACTUAL, ''));
  N = iif(ACTUAL similar to '[0-9]{1,6}', cast(iif(ACTUAL similar to '[0-9]{1,6}', ACTUAL, '0') as bigint), 1);
  if (N < 1) then
    N = 1;
  NUMERO = lpad(cast(N as varchar(6)), 6, '0');
  while (N <= 999999 and exists (select 1 from AJUSTES where PREF_PRE = :PREF and AJUS_NUMERO = :NUMERO and AJUS_ID > 0)) do
  begin
    N = N + 1;
    NUMERO = lpad(cast(N as varchar(6)), 6, '0');
  end
  if (N > 999999) then
    exception E_INVENTARIO 'El prefijo ' || PREF || ' no tiene números libres.';
  execute procedure CAMBIE_ID_AJUSTEINV returning_values :ID;
  insert into AJUSTES (AJUS_ID, TIDO_COD, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, AJUS_STAND, AJUS_PASADA,
                       AJUS_NOAJUSTAR, AJUS_ANULADO, AJUS_TRANSMIT, NUMOK, AJUS_USUARIO)
    values (:ID, 14, :PREF, :BOD, :NUMERO, :FECHA,
            'Consolidado ' || lpad(extract(day from :FECHA), 2, '0') || '/' || lpad(extract(month from :FECHA), 2, '0') || '/' ||
            extract(year from :FECHA),
            '', 3, 'S', 'N', 'N', 'N', (select USUARIO from USUARIO_SESION));
  insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, AJDE_DESC, AJUS_EXANT, AJUS_EXNUE,
                               AJUS_UNIDAD, AJUS_FACTOR, AJUS_LOTE, AJDE_COSTO, AJDE_ANULADO, AJDE_TRANSMIT)
    select :ID, row_number() over (order by c.ARTI_COD, c.BODE_COD, c.LOTE), c.ARTI_COD, c.ARTI_COD, c.BODE_COD, a.ARTI_DES,
           EXISTENCIA_A_FECHA(c.ARTI_COD, c.BODE_COD, iif(a.ARTI_EXIST = 'L', c.LOTE, null), :FECHA), c.CANT,
           a.ARTI_UNIDAD, 1, nullif(c.LOTE, ''), 0, 'N', 'N'
      from (select ARTI_COD, BODE_COD, AJCO_LOTE LOTE, sum(AJCO_CANT) CANT from AJUSTES_CONSOLIDACION
             group by 1, 2, 3) c
      join ARTICULO a on a.ARTI_COD = c.ARTI_COD;
  update AJUSTES set AJUS_CONSOLIDADO = :ID
    where AJUS_FECHA = :FECHA and BODE_COD = :BOD and PREF_PRE = :PREF and AJUS_ID > 0 and AJUS_ID <> :ID
      and AJUS_ANULADO = 'N' and AJUS_NOAJUSTAR = 'S' and AJUS_CONSOLIDADO is null
      and not exists (select 1 from AJUSTES j where j.AJUS_CONSOLIDADO = AJUSTES.AJUS_ID);
  delete from AJUSTES_CONSOLIDACION;
  suspend;
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- Posting of an adjustment (docs/ajustes.md, "Posting"). Only an adjustment in effect is posted, with
-- the values its ledger rows got, so the voucher says what the ledger says: the rows that raised the
-- stock as an increase (inventory debited, the interface's total account credited), those that
-- lowered it as a decrease (the other way round), on one proposal per book. An adjustment in effect
-- whose lines found the stock as counted moved nothing: no voucher, no error, and it is no longer
-- pending.

set term ^ ;

-- The header values both books post with; ERROR 1 (with its error row) when the adjustment cannot be
-- posted: it does not exist, is a draft, is annulled, or is a count.
create or alter procedure DATOS_CONTABLES_AJUSTE (ID integer, TIPOERR integer)
returns (ERROR integer, PREF varchar(4), NUMERO varchar(6), FECHA date, CONCEPTO varchar(60))
as
declare ANULADO char(1);
declare SIN_EFECTO char(1);
begin
  ERROR = 0;
  select PREF_PRE, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, AJUS_ANULADO, AJUS_NOAJUSTAR from AJUSTES
    where AJUS_ID = :ID and AJUS_ID > 0
    into :PREF, :NUMERO, :FECHA, :CONCEPTO, :ANULADO, :SIN_EFECTO;
  if (ANULADO is null or ANULADO <> 'N' or SIN_EFECTO <> 'N') then
  begin
    if (TIPOERR = 14) then
      delete from ERRORES where ERRO_TIPODOC in (14, 1014) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      case when :ANULADO is null then 'El ajuste no existe.'
           when :ANULADO <> 'N' then 'El ajuste ' || :PREF || :NUMERO || ' está anulado.'
           else 'El ajuste no está confirmado.' end;
    ERROR = 1;
    exit;
  end
  if (coalesce(trim(CONCEPTO), '') = '') then
    CONCEPTO = 'Ajuste ' || PREF || NUMERO;
end^

-- Posts an adjustment to one book: NIIF 'N' the local one, 'S' the NIIF one on the proposal IDC the
-- local posting made. Decreases first, then increases (which take the interface's additional
-- accounts, once); the end of the pass checks the book balanced.
create or alter procedure CONTABILICE_AJUSTE (ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare PREF varchar(4);
declare NUMERO varchar(6);
declare FECHA date;
declare CONCEPTO varchar(60);
declare E integer;
begin
  VER = 'N';
  IDC_SALIDA = 0;
  execute procedure DATOS_CONTABLES_AJUSTE(:ID, iif(:NIIF = 'S', 1014, 14))
    returning_values :ERROR, :PREF, :NUMERO, :FECHA, :CONCEPTO;
  if (ERROR = 0 and NIIF <> 'S' and
      not exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 and MVAR_IDREF = :ID and MVAR_ANULADO = 'N'
                    and (MVAR_VALOR <> 0 or MVAR_VALORNIIF <> 0))) then
  begin
    -- Nothing moved at a value: nothing to post, and nothing pending.
    delete from ERRORES where ERRO_TIPODOC in (14, 1014) and ERRO_IDDOC = :ID;
    delete from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 14 and COPE_IDDOC = :ID;
    suspend;
    exit;
  end
  if (ERROR = 0) then
  begin
    execute procedure ABRA_CONTABILIZACION_INVENTARIO(14, :ID, :IDINTER, :NIIF, iif(:NIIF = 'S', :IDC, 0), :PREF, :NUMERO,
                                                      :FECHA, :CONCEPTO)
      returning_values :ERROR, :VER, :IDC_SALIDA;
    if (ERROR = 0) then
    begin
      IDC = IDC_SALIDA;
      execute procedure CONTABILICE_LINEAS_INVENTARIO(14, :ID, :IDINTER, :NIIF, :IDC, :PREF, :NUMERO, null, :CONCEPTO,
                                                      0, 0, -1, 'N')
        returning_values :E;
      execute procedure CONTABILICE_LINEAS_INVENTARIO(14, :ID, :IDINTER, :NIIF, :IDC, :PREF, :NUMERO, null, :CONCEPTO,
                                                      0, 0, 1, 'S')
        returning_values :E;
      select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
    end
  end
  suspend;
end^

create or alter procedure CONTABIL_AJUSTE (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(14)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_AJUSTE(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_AJUSTE_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(14)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_AJUSTE(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^

-- ===================================================================================================
-- The adjustment's print rows.

set term ^ ;

-- The adjustment ID as its print screen draws it: one row per line, in line order, with the adjustment's
-- own columns repeated on every row. AJUSTAR is AJUS_NOAJUSTAR as stored ('S' a count, 'N' in effect).
-- EXANT is the book stock the line holds (for a line in effect, what the database read when it took
-- effect; for a count, what the screen read while typing), EXNUE the count in the line's unit and CANT
-- the difference in base units: round4(EXNUE x factor) - EXANT. For an adjustment in effect (annulled
-- ones included: their ledger rows stay, marked annulled) COSTO is the unit cost the line moved at
-- (AJDE_COSTO) and TOTAL the value of the line's own ledger rows, so the print says what the voucher
-- posted; a line that moved nothing totals 0. For a count nothing moved: COSTO is the item's average at
-- the document's date and TOTAL round2(CANT x COSTO), what the difference would be worth. An adjustment
-- without lines answers one row with its own columns and empty line columns; an id that is not an
-- adjustment answers none.
create or alter procedure IMPR_AJUSTE (ID integer)
returns (
  PREF        varchar(4),
  NUMERO      varchar(6),
  FECHA       date,
  CONCEPTO    varchar(60),
  CODBODEGA   char(2),
  NOMBODEGA   varchar(40),
  AJUSTAR     varchar(2),
  STAND       varchar(15),
  OBS         blob sub_type text,
  ITEM        integer,
  ARTICULO    varchar(15),
  CODBAR      varchar(15),
  ARTIDES     varchar(255),
  EXANT       numeric(18,4),
  EXNUE       numeric(18,4),
  CANT        numeric(18,4),
  UNIDAD      varchar(8),
  BODITEM     char(2),
  LOTE        varchar(15),
  COSTO       numeric(15,2),
  TOTAL       numeric(15,2))
as
declare variable HAY integer;
declare variable NOAJUSTAR char(1);
declare variable FACTOR numeric(18,4);
declare variable COSTOLINEA numeric(18,4);
declare variable PROMEDIO numeric(18,4);
declare variable VALOR numeric(18,4);
begin
  HAY = 0;
  for select a.PREF_PRE, a.AJUS_NUMERO, a.AJUS_FECHA, a.AJUS_CONC, a.BODE_COD, b.BODE_NOM, a.AJUS_NOAJUSTAR,
             a.AJUS_STAND, a.AJUS_OBS
        from AJUSTES a
        left join BODEGA b on b.BODE_COD = a.BODE_COD
       where a.AJUS_ID = :ID
        into :PREF, :NUMERO, :FECHA, :CONCEPTO, :CODBODEGA, :NOMBODEGA, :NOAJUSTAR, :STAND, :OBS
  do
    HAY = 1;
  if (HAY = 0) then
    exit;
  AJUSTAR = NOAJUSTAR;

  HAY = 0;
  for select d.AJUS_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.AJUS_CODBAR), ''), d.ARTI_COD),
             coalesce(nullif(trim(d.AJDE_DESC), ''), r.ARTI_DES), coalesce(d.AJUS_EXANT, 0), coalesce(d.AJUS_EXNUE, 0),
             coalesce(nullif(d.AJUS_FACTOR, 0), 1), d.AJUS_UNIDAD, coalesce(d.BODE_COD, :CODBODEGA), d.AJUS_LOTE,
             coalesce(d.AJDE_COSTO, 0)
        from AJUSTES_DETALLE d
        left join ARTICULO r on r.ARTI_COD = d.ARTI_COD
       where d.AJUS_ID = :ID
       order by d.AJUS_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :EXANT, :EXNUE, :FACTOR, :UNIDAD, :BODITEM, :LOTE, :COSTOLINEA
  do
  begin
    HAY = 1;
    CANT = PRODUCTO_4(EXNUE, FACTOR) - EXANT;
    if (NOAJUSTAR = 'N') then
    begin
      COSTO = cast(COSTOLINEA as numeric(15,2));
      select sum(MVAR_VALOR) from MOVIMIENTO_ARTICULO
       where MVAR_TIPODOC = 14 and MVAR_IDREF = :ID and MVAR_ITEM = :ITEM
        into :VALOR;
      TOTAL = cast(coalesce(VALOR, 0) as numeric(15,2));
    end
    else
    begin
      PROMEDIO = 0;
      select COSTO from COSTO_PROMEDIO(:ARTICULO, :FECHA) into :PROMEDIO;
      COSTO = cast(coalesce(PROMEDIO, 0) as numeric(15,2));
      TOTAL = cast(CANT * COSTO as numeric(15,2));
    end
    suspend;
  end
  if (HAY = 0) then
  begin
    ITEM = null; ARTICULO = null; CODBAR = null; ARTIDES = null; EXANT = null; EXNUE = null; CANT = null;
    UNIDAD = null; BODITEM = null; LOTE = null; COSTO = null; TOTAL = null;
    suspend;
  end
end^

-- The comparison of the first and the second pass of a count of warehouse BODEGA, stand or zone STAND
-- (empty or null: the whole warehouse) and day FECHA, as its print screen draws it: the rows of
-- DIFERENCIAS_CONTEO (the keys whose counts differ, the same the recount loads), each with the columns
-- of both passes (ID1 the first, ID2 the second; a pass that is missing has null columns), the
-- warehouse's name, the row's place from 1 in ITEM and the item's average at the day in COSTO. No
-- passes, or passes that agree: no rows.
create or alter procedure IMPR_DIFERENCIAS_CONTEO (FECHA date, BODEGA char(2), STAND varchar(15))
returns (
  ID1         integer,
  ID2         integer,
  PREF1       varchar(4),
  NUM1        varchar(6),
  PREF2       varchar(4),
  NUM2        varchar(6),
  CONC1       varchar(60),
  CONC2       varchar(60),
  NOMBOD      varchar(40),
  ITEM        integer,
  ARTICULO    varchar(15),
  DESCRIP     varchar(60),
  LOTE        varchar(15),
  CANT1       numeric(18,4),
  UNIDAD1     varchar(8),
  CANT2       numeric(18,4),
  UNIDAD2     varchar(8),
  DIF         numeric(18,4),
  COSTO       numeric(15,2),
  OBS1        blob sub_type text,
  OBS2        blob sub_type text)
as
declare variable BODE char(2);
declare variable PROMEDIO numeric(18,4);
declare variable LEIDO integer;
begin
  LEIDO = 0;
  ITEM = 0;
  for select ID1, ID2, ARTICULO, LOTE, DESCRIP, CANT1, UNIDAD1, CANT2, UNIDAD2, DIF, BODE_COD
        from DIFERENCIAS_CONTEO(:FECHA, :BODEGA, :STAND)
        into :ID1, :ID2, :ARTICULO, :LOTE, :DESCRIP, :CANT1, :UNIDAD1, :CANT2, :UNIDAD2, :DIF, :BODE
  do
  begin
    -- The passes' own columns, read once.
    if (LEIDO = 0) then
    begin
      select PREF_PRE, AJUS_NUMERO, AJUS_CONC, AJUS_OBS from AJUSTES where AJUS_ID = :ID1
        into :PREF1, :NUM1, :CONC1, :OBS1;
      select PREF_PRE, AJUS_NUMERO, AJUS_CONC, AJUS_OBS from AJUSTES where AJUS_ID = :ID2
        into :PREF2, :NUM2, :CONC2, :OBS2;
      select BODE_NOM from BODEGA where BODE_COD = :BODEGA into :NOMBOD;
      LEIDO = 1;
    end
    ITEM = ITEM + 1;
    PROMEDIO = 0;
    select COSTO from COSTO_PROMEDIO(:ARTICULO, :FECHA) into :PROMEDIO;
    COSTO = cast(coalesce(PROMEDIO, 0) as numeric(15,2));
    suspend;
  end
end^

set term ; ^
