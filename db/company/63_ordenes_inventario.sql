-- Inventory orders (document type 18): goods asked of one warehouse for another by an arrival date.
-- An order moves no stock and posts nothing: what its open lines still ask for is added to the ordered
-- quantity of each item and warehouse asked (SABO_ORDENADO of SALDOS_BODEGA, through
-- APLIQUE_COMPROMETIDO). Orders are approved, annulled, summed into a new order and consolidated into
-- the pending lines of a stock entry, exit or transfer (CONSOLIDE_FALTANTES, CONSOLIDE_PENDIENTES).
-- docs/ordenes_inventario.md tells which orders count and how a consolidation reads them.

-- ---------------------------------------------------------------------------------------------------
-- The tables.

create sequence GEN_ORDENMCIA;

-- One row per order. ORIN_ID above 0 is a registered order; 0 or below a draft of the user in
-- ORIN_USUARIO (left by an interrupted save), which orders nothing. ORIN_APROBADO and ORIN_ANULADO go
-- from 'N' to 'S' once and never back.
create table ORDENES_INVENTARIO (
  ORIN_ID         integer not null,
  TIDO_COD        integer default 18 not null,
  PREF_PRE        varchar(4) not null,
  ORIN_NUMERO     varchar(6) not null,
  ORIN_FECHA      date not null,
  ORIN_FECLLEGA   date,
  BODE_COD        char(2),
  ORIN_BODDES     char(2),
  TERC_NIT        varchar(20),
  ORIN_NOMTERC    D_BUSQUEDA_60,
  ORIN_CONC       D_BUSQUEDA_60,
  ORIN_REFER      varchar(20),
  ORIN_OBS        blob sub_type text,
  ORIN_IMPTOS     char(1) default 'N',
  ORIN_ANULADO    char(1) default 'N' not null,
  ORIN_APROBADO   char(1) default 'N' not null,
  ORIN_TRANSMIT   char(1) default 'N',
  NUMOK           char(1) default 'N',
  ORIN_USUARIO    varchar(10),
  ORIN_TIPOREF    integer,
  ORIN_IDREF      integer,
  constraint PK_ORDENES_INVENTARIO primary key (ORIN_ID),
  constraint CK_ORDENES_INVENTARIO_ANULADO check (ORIN_ANULADO in ('S', 'N')),
  constraint CK_ORDENES_INVENTARIO_APROBADO check (ORIN_APROBADO in ('S', 'N'))
);

-- A summed order (CONSOLIDE_ORDENESINV) waits for the order screen that takes it up: "S" until that
-- screen's save, which writes it again under its own number (derechos.conf: abierto).
alter table ORDENES_INVENTARIO add ORIN_TOMAR char(1) default 'N';

-- A number is used once per prefix among registered orders (drafts are left out).
create unique index UX_ORDENES_INVENTARIO_NUMERO on ORDENES_INVENTARIO
  computed by (iif(ORIN_ID > 0, PREF_PRE || '-' || ORIN_NUMERO, null));
create index IX_ORDENES_INVENTARIO_PREFNUM on ORDENES_INVENTARIO (PREF_PRE, ORIN_NUMERO);
create index IX_ORDENES_INVENTARIO_FECHA on ORDENES_INVENTARIO (ORIN_FECHA);

-- One row per line. ORID_CANT and ORID_ENTREGAR are in the line's unit (ORID_UNIDAD, ORID_FACTOR base
-- units each): ORID_ENTREGAR is what the stock documents filled from the order have delivered of it.
-- The unit cost's column keeps the header's prefix (ORIN_COSTO), as the suite names it.
create table ORDENINVENTARIO_DETALLE (
  ORIN_ID         integer not null,
  ORID_ITEM       integer not null,
  ORID_CODBAR     varchar(15),
  ARTI_COD        varchar(15) not null,
  ORID_DESC       varchar(60),
  BODE_COD        char(2) not null,
  ORID_CANT       numeric(15,4) default 0,
  ORID_UNIDAD     varchar(8),
  ORID_FACTOR     numeric(15,4) default 1,
  ORIN_COSTO      numeric(15,2) default 0,
  ORID_DTOPORC    numeric(15,2) default 0,
  ORID_IVAPORC    numeric(15,2) default 0,
  ORID_CONSUMO    numeric(15,2) default 0,
  ORID_IVAMONTO   numeric(15,2) default 0,
  ORID_TOTAL      numeric(15,2) default 0,
  ORID_ENTREGAR   numeric(15,4) default 0,
  ORID_DTOMONTO   numeric(15,2) default 0,
  ORID_ANULADO    char(1) default 'N',
  ORID_TRANSMIT   char(1) default 'N',
  ORID_OBS        blob sub_type text,
  ORID_LOTE       varchar(15),
  constraint PK_ORDENINVENTARIO_DETALLE primary key (ORIN_ID, ORID_ITEM),
  constraint FK_ORDENINVENTARIO_DETALLE foreign key (ORIN_ID) references ORDENES_INVENTARIO (ORIN_ID)
    on update cascade on delete cascade
);

create index IX_ORDENINVENTARIO_DET_ARTI on ORDENINVENTARIO_DETALLE (ARTI_COD, BODE_COD);

update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (18, 'ORDENES_INVENTARIO', 'ORIN_ID', 'PREF_PRE', 'ORIN_NUMERO', 'ORIN_CONC') matching (TIDO_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_ORDENMCIA
returns (ID integer)
as
begin
  ID = gen_id(GEN_ORDENMCIA, 1);
  while (exists (select 1 from ORDENES_INVENTARIO where ORIN_ID = :ID)) do
    ID = gen_id(GEN_ORDENMCIA, 1);
end^

-- The ids of new orders start past every id the orders carry.
execute block as
declare N bigint;
begin
  N = coalesce((select max(ORIN_ID) from ORDENES_INVENTARIO), 0);
  if (N > gen_id(GEN_ORDENMCIA, 0)) then
    N = gen_id(GEN_ORDENMCIA, N - gen_id(GEN_ORDENMCIA, 0));
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- What an order orders (docs/ordenes_inventario.md, "Which orders count"). An order is in effect while
-- it is registered (id above 0) and not annulled; approval changes nothing here. A line of it orders, in
-- the item's base unit, (ORID_CANT - ORID_ENTREGAR) x ORID_FACTOR of its own warehouse when it is not
-- annulled and that is above 0. The triggers keep SABO_ORDENADO equal to the sum of what those lines
-- order, and ORDENES_ARTICULO_FECHA lists exactly those lines.

set term ^ ;

create or alter function ORDEN_EN_EFECTO (ID integer) returns boolean
as
begin
  return exists (select 1 from ORDENES_INVENTARIO where ORIN_ID = :ID and ORIN_ID > 0 and ORIN_ANULADO = 'N');
end^

-- Every line of order ID added to (SIGNO 1) or taken from (SIGNO -1) the ordered quantities, one call
-- per item and warehouse, in item-code order (the order every writer of the balances takes).
create or alter procedure APLIQUE_ORDEN_INVENTARIO (ID integer, SIGNO integer)
as
declare ARTI varchar(15);
declare BODE char(2);
declare Q numeric(18,4);
begin
  for select ARTI_COD, BODE_COD, sum(COMPROMETIDO_LINEA(ORID_CANT, ORID_ENTREGAR, ORID_FACTOR, ORID_ANULADO))
        from ORDENINVENTARIO_DETALLE
       where ORIN_ID = :ID
       group by ARTI_COD, BODE_COD
       order by ARTI_COD, BODE_COD
        into :ARTI, :BODE, :Q do
    if (Q <> 0) then
      execute procedure APLIQUE_COMPROMETIDO(:ARTI, :BODE, 0, :SIGNO * :Q);
end^

-- ---------------------------------------------------------------------------------------------------
-- The triggers. The lines of an order in effect order as they are written, changed (a delivery raises
-- ORID_ENTREGAR) or deleted; the header's annulment and its deletion take back what its lines order;
-- the lines of a draft registered order as they take its new id.

create or alter trigger ORDENINV_DETALLE_BIU for ORDENINVENTARIO_DETALLE active before insert or update position 0 as
begin
  new.ORID_ENTREGAR = coalesce(new.ORID_ENTREGAR, 0);
  new.ORID_ANULADO = coalesce(new.ORID_ANULADO, 'N');
  new.ORID_FACTOR = coalesce(nullif(new.ORID_FACTOR, 0), 1);
  if (new.ORID_ENTREGAR < 0) then
    exception E_INVENTARIO 'La cantidad entregada de una orden no puede ser negativa.';
end^

create or alter trigger ORDENINV_DETALLE_AI for ORDENINVENTARIO_DETALLE active after insert position 0 as
begin
  if (new.ORIN_ID > 0 and ORDEN_EN_EFECTO(new.ORIN_ID)) then
    execute procedure APLIQUE_CAMBIO_COMPROMETIDO(new.ARTI_COD, new.BODE_COD, new.ARTI_COD, new.BODE_COD, 0,
      COMPROMETIDO_LINEA(new.ORID_CANT, new.ORID_ENTREGAR, new.ORID_FACTOR, new.ORID_ANULADO), 0);
end^

create or alter trigger ORDENINV_DETALLE_AU for ORDENINVENTARIO_DETALLE active after update position 0 as
declare ANTES numeric(18,4);
begin
  -- A draft registered: its lines follow the header's new id (the foreign key's cascade) and each
  -- orders as it arrives; the header's own trigger orders nothing, so no line counts twice.
  if (old.ORIN_ID is distinct from new.ORIN_ID) then
  begin
    if (old.ORIN_ID > 0 or new.ORIN_ID <= 0 or not ORDEN_EN_EFECTO(new.ORIN_ID)) then
      exit;
    ANTES = 0;
  end
  else if (new.ORIN_ID <= 0 or not ORDEN_EN_EFECTO(new.ORIN_ID)) then
    exit;
  else
    ANTES = COMPROMETIDO_LINEA(old.ORID_CANT, old.ORID_ENTREGAR, old.ORID_FACTOR, old.ORID_ANULADO);
  execute procedure APLIQUE_CAMBIO_COMPROMETIDO(old.ARTI_COD, old.BODE_COD, new.ARTI_COD, new.BODE_COD, :ANTES,
    COMPROMETIDO_LINEA(new.ORID_CANT, new.ORID_ENTREGAR, new.ORID_FACTOR, new.ORID_ANULADO), 0);
end^

create or alter trigger ORDENINV_DETALLE_AD for ORDENINVENTARIO_DETALLE active after delete position 0 as
begin
  -- The lines of an order being deleted were taken back by its header (ORDENES_INVENTARIO_BD).
  if (old.ORIN_ID <= 0 or TRANSACCION_MARCADA('BORRA_ORDENINV', old.ORIN_ID)) then
    exit;
  if (ORDEN_EN_EFECTO(old.ORIN_ID)) then
    execute procedure APLIQUE_CAMBIO_COMPROMETIDO(old.ARTI_COD, old.BODE_COD, old.ARTI_COD, old.BODE_COD,
      COMPROMETIDO_LINEA(old.ORID_CANT, old.ORID_ENTREGAR, old.ORID_FACTOR, old.ORID_ANULADO), 0, 0);
end^

-- A registered order keeps its id; an annulment and an approval are never undone.
create or alter trigger ORDENES_INVENTARIO_BU for ORDENES_INVENTARIO active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_COMPROMISO('La orden ' || old.PREF_PRE || old.ORIN_NUMERO, old.ORIN_ID, new.ORIN_ID,
                                                old.ORIN_ANULADO, new.ORIN_ANULADO);
  if (old.ORIN_APROBADO = 'S') then
    new.ORIN_APROBADO = 'S';
end^

create or alter trigger ORDENES_INVENTARIO_AI for ORDENES_INVENTARIO active after insert position 0 as
begin
  if (new.ORIN_ID > 0 and not CARGA_MASIVA()) then
    execute procedure REGISTRE_DOCUMENTO(18, new.ORIN_ID, new.PREF_PRE, new.ORIN_NUMERO);
end^

create or alter trigger ORDENES_INVENTARIO_AU for ORDENES_INVENTARIO active after update position 0 as
begin
  if (new.ORIN_ID <= 0) then
    exit;
  if (old.ORIN_ID <= 0) then
  begin
    -- A draft registered: audit and numbering (its lines order as they follow the new id).
    execute procedure REGISTRE_DOCUMENTO(18, new.ORIN_ID, new.PREF_PRE, new.ORIN_NUMERO);
    exit;
  end
  -- Annulled: what its lines order is free again.
  if (old.ORIN_ANULADO = 'N' and new.ORIN_ANULADO = 'S') then
  begin
    execute procedure APLIQUE_ORDEN_INVENTARIO(new.ORIN_ID, -1);
    execute procedure GRABE_AUDITORIA(18, new.ORIN_ID, 'A', new.PREF_PRE || new.ORIN_NUMERO);
  end
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.ORIN_NUMERO is distinct from old.ORIN_NUMERO) then
    execute procedure AVANCE_PREFIJO(18, new.PREF_PRE, new.ORIN_NUMERO);
end^

-- Deleting an order in effect takes back its lines once, here; its lines then go without a word.
create or alter trigger ORDENES_INVENTARIO_BD for ORDENES_INVENTARIO active before delete position 0 as
begin
  if (old.ORIN_ID > 0) then
  begin
    execute procedure MARQUE_TRANSACCION('BORRA_ORDENINV', old.ORIN_ID);
    if (old.ORIN_ANULADO = 'N') then
      execute procedure APLIQUE_ORDEN_INVENTARIO(old.ORIN_ID, -1);
  end
end^

create or alter trigger ORDENES_INVENTARIO_AD for ORDENES_INVENTARIO active after delete position 0 as
begin
  if (old.ORIN_ID > 0) then
    execute procedure GRABE_AUDITORIA(18, old.ORIN_ID, 'D', old.PREF_PRE || old.ORIN_NUMERO);
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- Consolidation of pending documents into a stock document. A picker writes one CONSOLIDE_FALTANTES row
-- per source document it hands (CEFA_ID from CAMBIE_ID_CONS, a fresh id per consolidation), then runs
-- CONSOLIDE_PENDIENTES, which writes under COFA_ID = that id one CONSOLIDADO_FALTANTES row per pending
-- line of those sources, for the caller to read. COFA_TIPOORI, COFA_IDORI and COFA_ITEMORI name the
-- source line, so the document saved from them can record what it delivered.

create sequence GEN_CONSOLIDACION;

create table CONSOLIDE_FALTANTES (
  CEFA_ID         integer not null,
  CEFA_ITEM       integer not null,
  CEFA_IDORI      integer not null,
  CEFA_TIPOORI    integer not null,
  CEFA_TIPODES    integer,
  constraint PK_CONSOLIDE_FALTANTES primary key (CEFA_ID, CEFA_ITEM)
);

create table CONSOLIDADO_FALTANTES (
  COFA_ID         integer not null,
  COFA_ITEM       integer not null,
  ARTI_COD        varchar(15) not null,
  COFA_CODBAR     varchar(15),
  COFA_BODEGA     char(2),
  COFA_CANT       numeric(18,4),
  COFA_UNIDAD     varchar(8),
  COFA_FACTOR     numeric(15,4),
  COFA_PRUNIT     numeric(18,4),
  COFA_DESCITE    varchar(60),
  COFA_DTOITE     numeric(15,2),
  COFA_LOTE       varchar(15),
  LOTE_VENCE      date,
  COFA_LISTA      varchar(4),
  CODE_REF        varchar(20),
  CODE_OBSIT      blob sub_type text,
  COFA_TIPOORI    integer,
  COFA_IDORI      integer,
  COFA_ITEMORI    integer,
  constraint PK_CONSOLIDADO_FALTANTES primary key (COFA_ID, COFA_ITEM)
);

set term ^ ;

create or alter procedure CAMBIE_ID_CONS
returns (ID integer)
as
begin
  ID = gen_id(GEN_CONSOLIDACION, 1);
  while (exists (select 1 from CONSOLIDE_FALTANTES where CEFA_ID = :ID)
         or exists (select 1 from CONSOLIDADO_FALTANTES where COFA_ID = :ID)) do
    ID = gen_id(GEN_CONSOLIDACION, 1);
end^

-- The pending lines of the sources of consolidation IDCONS, in the order of its rows and, within a
-- source, of its lines. An inventory order (type 18) hands every line of an order in effect that still
-- has something to deliver: the pending quantity in the line's unit, its warehouse, cost, discount and
-- description. An annulled order, an annulled line and a line delivered whole hand nothing. Running it
-- again for the same id writes the rows afresh.
create or alter procedure CONSOLIDE_PENDIENTES (IDCONS integer)
as
declare N integer;
declare TIPO integer;
declare IDORI integer;
begin
  -- The documents that take up orders are entries, exits and transfers: who registers one of them.
  if (not (ACCESO_PERMITIDO('INVENTARIO', 10) or ACCESO_PERMITIDO('INVENTARIO', 20) or ACCESO_PERMITIDO('INVENTARIO', 30))) then
    exception E_ACCESO;
  delete from CONSOLIDADO_FALTANTES where COFA_ID = :IDCONS;
  N = 0;
  for select CEFA_TIPOORI, CEFA_IDORI from CONSOLIDE_FALTANTES
       where CEFA_ID = :IDCONS
       order by CEFA_ITEM
        into :TIPO, :IDORI do
  begin
    if (TIPO = 18 and ORDEN_EN_EFECTO(IDORI)) then
    begin
      insert into CONSOLIDADO_FALTANTES (COFA_ID, COFA_ITEM, ARTI_COD, COFA_CODBAR, COFA_BODEGA, COFA_CANT,
                                         COFA_UNIDAD, COFA_FACTOR, COFA_PRUNIT, COFA_DESCITE, COFA_DTOITE,
                                         COFA_LOTE, CODE_OBSIT, COFA_TIPOORI, COFA_IDORI, COFA_ITEMORI)
        select :IDCONS, :N + row_number() over (order by d.ORID_ITEM), d.ARTI_COD,
               coalesce(nullif(d.ORID_CODBAR, ''), d.ARTI_COD), d.BODE_COD,
               d.ORID_CANT - d.ORID_ENTREGAR, d.ORID_UNIDAD, d.ORID_FACTOR, d.ORIN_COSTO, d.ORID_DESC,
               d.ORID_DTOPORC, d.ORID_LOTE, d.ORID_OBS, 18, d.ORIN_ID, d.ORID_ITEM
          from ORDENINVENTARIO_DETALLE d
         where d.ORIN_ID = :IDORI and coalesce(d.ORID_ANULADO, 'N') = 'N'
           and d.ORID_CANT - d.ORID_ENTREGAR > 0;
      N = N + row_count;
    end
  end
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The orders of an item and the order's print rows (docs/ordenes_inventario.md, "The orders of an item"
-- and "The print").
--
-- ORDENES_ARTICULO_FECHA: the open orders of an item (the popup's and the inventory query's
-- "F9: Ordenes"), one row per line that orders something now, exactly the lines whose quantities
-- SABO_ORDENADO holds (an order in effect, the line not annulled, something left to deliver), newest
-- first. CANTIDAD is what the line still orders, in its own unit (ORID_CANT - ORID_ENTREGAR); BODEGA and
-- LINEA name the line. FECHA is the caller's date: an order weighs from its save until it is delivered,
-- annulled or deleted, whatever its dates, so FECHA narrows nothing. TIPO is 18; after them, with TIPO
-- 23, the purchase orders' lines that still bring something (ORDENES_COMPRA_ARTICULO), which the ordered
-- quantity does not hold: a purchase order asks no warehouse for goods.

set term ^ ;

-- The purchase orders' lines of an item that still bring something; their tables come later
-- (98_compras_ordenes.sql), which gives this its body.
create or alter procedure ORDENES_COMPRA_ARTICULO (ARTICULO varchar(15))
returns (FECORD date, PREFIJO varchar(4), NUMERO varchar(6), PROVEEDOR varchar(60), CANTIDAD numeric(18,4),
         UNIDAD varchar(8), FECLLEGA date, ID integer, BODEGA char(2), LINEA integer)
as
begin
  if (1 = 0) then
    suspend;
end^

create or alter procedure ORDENES_ARTICULO_FECHA (ARTICULO varchar(15), FECHA date)
returns (FECORD date, PREFIJO varchar(4), NUMERO varchar(6), PROVEEDOR varchar(60), CANTIDAD numeric(18,4),
         UNIDAD varchar(8), FECLLEGA date, TIPO integer, ID integer, BODEGA char(2), LINEA integer)
as
declare Q numeric(15,4);
declare ENTREGAR numeric(15,4);
declare ANULADO char(1);
begin
  TIPO = 18;
  for select o.ORIN_FECHA, o.PREF_PRE, o.ORIN_NUMERO, o.ORIN_NOMTERC, d.ORID_CANT, d.ORID_ENTREGAR, d.ORID_UNIDAD,
             o.ORIN_FECLLEGA, o.ORIN_ID, d.BODE_COD, d.ORID_ANULADO, d.ORID_ITEM
        from ORDENINVENTARIO_DETALLE d
        join ORDENES_INVENTARIO o on o.ORIN_ID = d.ORIN_ID
       where d.ARTI_COD = :ARTICULO and o.ORIN_ID > 0 and o.ORIN_ANULADO = 'N'
       order by o.ORIN_FECHA desc, o.ORIN_ID desc, d.ORID_ITEM
        into :FECORD, :PREFIJO, :NUMERO, :PROVEEDOR, :Q, :ENTREGAR, :UNIDAD, :FECLLEGA, :ID, :BODEGA, :ANULADO, :LINEA
  do
  begin
    if (COMPROMETIDO_LINEA(Q, ENTREGAR, 1, ANULADO) > 0) then
    begin
      CANTIDAD = coalesce(Q, 0) - coalesce(ENTREGAR, 0);
      suspend;
    end
  end
  TIPO = 23;
  for select FECORD, PREFIJO, NUMERO, PROVEEDOR, CANTIDAD, UNIDAD, FECLLEGA, ID, BODEGA, LINEA
        from ORDENES_COMPRA_ARTICULO(:ARTICULO)
        into :FECORD, :PREFIJO, :NUMERO, :PROVEEDOR, :CANTIDAD, :UNIDAD, :FECLLEGA, :ID, :BODEGA, :LINEA
  do
    suspend;
end^

-- IMPR_ORDENINV: one row per line in line order, the order's own columns repeated on every row. The
-- warehouse that supplies (CODBODEGA, the header's origin) and the one that asks (CODBODDES); the
-- document's amounts from its lines as stored: TOTALDOC the lines' totals before VAT, IVADOC their VAT,
-- TOTALMASIVADOC the lines' totals (VAT included). An order without lines answers one row with empty
-- line columns and zero amounts; an id that is no registered order answers none.
create or alter procedure IMPR_ORDENINV (ID integer)
returns (
  PREF            varchar(4),
  NUMERO          varchar(6),
  FECHA           date,
  FECLLEGA        date,
  CONCEPTO        varchar(60),
  REFER           varchar(60),
  NIT             varchar(20),
  NOMTERCERO      varchar(60),
  CODBODEGA       char(2),
  NOMBODEGA       varchar(40),
  CODBODDES       char(2),
  NOMBODDES       varchar(40),
  TOTALDOC        numeric(18,2),
  IVADOC          numeric(18,2),
  TOTALMASIVADOC  numeric(18,2),
  OBS             blob sub_type text,
  ITEM            integer,
  ARTICULO        varchar(15),
  CODBAR          varchar(15),
  ARTIDES         varchar(60),
  CANT            numeric(15,4),
  UNIDAD          varchar(8),
  BODITEM         char(2),
  LOTE            varchar(15),
  COSTO           numeric(15,2),
  DTOPORC         numeric(15,2),
  DTOMONTO        numeric(15,2),
  IVAPORC         numeric(15,2),
  IVAMONTO        numeric(15,2),
  CONSUMO         numeric(15,2),
  TOTAL           numeric(15,2),
  OBSITEM         blob sub_type text)
as
declare variable HAY integer;
begin
  HAY = 0;
  for select e.PREF_PRE, e.ORIN_NUMERO, e.ORIN_FECHA, e.ORIN_FECLLEGA, e.ORIN_CONC, e.ORIN_REFER, e.TERC_NIT,
             e.ORIN_NOMTERC, e.BODE_COD, o.BODE_NOM, e.ORIN_BODDES, d.BODE_NOM, e.ORIN_OBS
        from ORDENES_INVENTARIO e
        left join BODEGA o on o.BODE_COD = e.BODE_COD
        left join BODEGA d on d.BODE_COD = e.ORIN_BODDES
       where e.ORIN_ID = :ID and e.ORIN_ID > 0
        into :PREF, :NUMERO, :FECHA, :FECLLEGA, :CONCEPTO, :REFER, :NIT, :NOMTERCERO, :CODBODEGA, :NOMBODEGA,
             :CODBODDES, :NOMBODDES, :OBS
  do
    HAY = 1;
  if (HAY = 0) then
    exit;

  select coalesce(sum(coalesce(ORID_TOTAL, 0) - coalesce(ORID_IVAMONTO, 0)), 0), coalesce(sum(coalesce(ORID_IVAMONTO, 0)), 0),
         coalesce(sum(coalesce(ORID_TOTAL, 0)), 0)
    from ORDENINVENTARIO_DETALLE
   where ORIN_ID = :ID
    into :TOTALDOC, :IVADOC, :TOTALMASIVADOC;

  HAY = 0;
  for select d.ORID_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.ORID_CODBAR), ''), d.ARTI_COD),
             coalesce(nullif(trim(d.ORID_DESC), ''), a.ARTI_DES), coalesce(d.ORID_CANT, 0), d.ORID_UNIDAD, d.BODE_COD,
             d.ORID_LOTE, coalesce(d.ORIN_COSTO, 0), coalesce(d.ORID_DTOPORC, 0), coalesce(d.ORID_DTOMONTO, 0),
             coalesce(d.ORID_IVAPORC, 0), coalesce(d.ORID_IVAMONTO, 0), coalesce(d.ORID_CONSUMO, 0),
             coalesce(d.ORID_TOTAL, 0), d.ORID_OBS
        from ORDENINVENTARIO_DETALLE d
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
       where d.ORIN_ID = :ID
       order by d.ORID_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :BODITEM, :LOTE, :COSTO, :DTOPORC, :DTOMONTO,
             :IVAPORC, :IVAMONTO, :CONSUMO, :TOTAL, :OBSITEM
  do
  begin
    HAY = 1;
    suspend;
  end
  if (HAY = 0) then
    suspend;
end^

set term ; ^


-- ---------------------------------------------------------------------------------------------------
-- Summing orders (the order search's "F5:Sumar Ord"; docs/ordenes_inventario.md, "Search, approval and
-- consolidation"). CONSOLIDE_ORDENESINV adds up, per item in its base unit, what the orders in effect of
-- prefix PREF from origin warehouse BOD (to destination BODES when given) dated up to FECHA still ask of
-- BOD, less the stock of BOD at FECHA when EXIS = 'S', and registers a new order of prefix PREF with the
-- next free number, one line per item left above 0. ID: the new order, 0 when nothing was left. No
-- annulled order (nor an annulled line, nor one delivered whole) is summed.
-- The new order takes the summed lines' place: each gives up what it still asked (its delivered part
-- rises to its quantity, ORDENES_SUMADAS keeps what it gave), so nothing is ordered twice. Annulling or
-- deleting the new order gives every summed line back what it gave.

create table ORDENES_SUMADAS (
  ORIN_ID         integer not null,
  ORIN_IDORI      integer not null,
  ORID_ITEM       integer not null,
  ORSU_CANT       numeric(15,4) not null,
  constraint PK_ORDENES_SUMADAS primary key (ORIN_ID, ORIN_IDORI, ORID_ITEM)
);
create index IX_ORDENES_SUMADAS_ORI on ORDENES_SUMADAS (ORIN_IDORI, ORID_ITEM);

set term ^ ;

-- What the orders summed into order ID gave up, given back to them (those still in effect).
create or alter procedure DEVUELVA_ORDENES_SUMADAS (ID integer)
as
declare ORI integer;
declare ITEM integer;
declare Q numeric(15,4);
begin
  for select ORIN_IDORI, ORID_ITEM, ORSU_CANT from ORDENES_SUMADAS where ORIN_ID = :ID
       order by ORIN_IDORI, ORID_ITEM
        into :ORI, :ITEM, :Q do
    update ORDENINVENTARIO_DETALLE set ORID_ENTREGAR = maxvalue(0, ORID_ENTREGAR - :Q)
      where ORIN_ID = :ORI and ORID_ITEM = :ITEM;
  delete from ORDENES_SUMADAS where ORIN_ID = :ID;
end^

create or alter trigger ORDENES_INVENTARIO_SUMA_AU for ORDENES_INVENTARIO active after update position 1 as
begin
  if (new.ORIN_ID > 0 and old.ORIN_ID = new.ORIN_ID and old.ORIN_ANULADO = 'N' and new.ORIN_ANULADO = 'S') then
    execute procedure DEVUELVA_ORDENES_SUMADAS(new.ORIN_ID);
end^

create or alter trigger ORDENES_INVENTARIO_SUMA_BD for ORDENES_INVENTARIO active before delete position 1 as
begin
  if (old.ORIN_ID > 0) then
    execute procedure DEVUELVA_ORDENES_SUMADAS(old.ORIN_ID);
end^

-- Summing orders is the orders' search's (INVENTARIO, option 83).
create or alter procedure CONSOLIDE_ORDENESINV (FECHA date, PREF varchar(4), BOD char(2), BODES char(2), EXIS char(1))
returns (ID integer)
as
declare ARTI varchar(15);
declare Q numeric(18,4);
declare EXISTE numeric(18,4);
declare COSTO numeric(15,2);
declare DESCR varchar(60);
declare UNIDAD varchar(8);
declare ITEM integer;
declare N bigint;
declare NUMERO varchar(6);
begin
  if (not ACCESO_PERMITIDO('INVENTARIO', 83)) then
    exception E_ACCESO;
  ID = 0;
  PREF = trim(coalesce(PREF, ''));
  BOD = nullif(trim(BOD), '');
  BODES = nullif(trim(BODES), '');
  FECHA = coalesce(FECHA, current_date);
  if (PREF = '' or not exists (select 1 from PREFIJOS where TIDO_COD = 18 and PREF_PRE = :PREF)) then
    exception E_INVENTARIO 'Debe indicar un prefijo de ordenes de inventario para la orden sumada.';
  if (BOD is null or not exists (select 1 from BODEGA where BODE_COD = :BOD)) then
    exception E_INVENTARIO 'Debe indicar la bodega origen de las ordenes a sumar.';
  ITEM = 0;
  for select d.ARTI_COD, sum(COMPROMETIDO_LINEA(d.ORID_CANT, d.ORID_ENTREGAR, d.ORID_FACTOR, d.ORID_ANULADO))
        from ORDENES_INVENTARIO o
        join ORDENINVENTARIO_DETALLE d on d.ORIN_ID = o.ORIN_ID
       where o.ORIN_ID > 0 and o.ORIN_ANULADO = 'N' and o.PREF_PRE = :PREF and o.BODE_COD = :BOD
         and (:BODES is null or o.ORIN_BODDES = :BODES) and o.ORIN_FECHA <= :FECHA
         and d.BODE_COD = :BOD
       group by d.ARTI_COD
       order by d.ARTI_COD
        into :ARTI, :Q do
  begin
    if (coalesce(EXIS, 'N') = 'S') then
    begin
      EXISTE = coalesce(EXISTENCIA_FECHA(:ARTI, :BOD, :FECHA), 0);
      if (EXISTE > 0) then
        Q = Q - EXISTE;
    end
    if (Q > 0) then
    begin
      if (ID = 0) then
      begin
        -- The next number of the prefix that no registered order holds.
        select PREF_ACTUAL from PREFIJOS where TIDO_COD = 18 and PREF_PRE = :PREF into :NUMERO;
        N = iif(trim(coalesce(NUMERO, '')) similar to '[0-9]{1,6}', cast(trim(NUMERO) as bigint), 1);
        while (exists (select 1 from ORDENES_INVENTARIO where ORIN_ID > 0 and PREF_PRE = :PREF
                          and ORIN_NUMERO = lpad(cast(:N as varchar(6)), 6, '0'))) do
          N = N + 1;
        if (N > 999999) then
          exception E_INVENTARIO 'El prefijo ' || PREF || ' no tiene números libres para la orden sumada.';
        NUMERO = lpad(cast(N as varchar(6)), 6, '0');
        execute procedure CAMBIE_ID_ORDENMCIA returning_values :ID;
        insert into ORDENES_INVENTARIO (ORIN_ID, TIDO_COD, PREF_PRE, ORIN_NUMERO, ORIN_FECHA, ORIN_FECLLEGA, BODE_COD,
                                        ORIN_BODDES, ORIN_CONC, ORIN_IMPTOS, ORIN_ANULADO, ORIN_APROBADO, ORIN_TRANSMIT,
                                        ORIN_USUARIO, ORIN_TOMAR)
          values (:ID, 18, :PREF, :NUMERO, :FECHA, dateadd(30 day to :FECHA), :BOD, :BODES,
                  'Suma de ordenes al ' || cast(:FECHA as varchar(10)), 'N', 'N', 'N', 'N',
                  (select USUARIO from USUARIO_SESION), 'S');
      end
      -- The item's cost as its newest summed line asked it.
      COSTO = (select first 1 d.ORIN_COSTO / coalesce(nullif(d.ORID_FACTOR, 0), 1)
                 from ORDENES_INVENTARIO o
                 join ORDENINVENTARIO_DETALLE d on d.ORIN_ID = o.ORIN_ID
                where o.ORIN_ID > 0 and o.ORIN_ANULADO = 'N' and o.PREF_PRE = :PREF and o.BODE_COD = :BOD
                  and (:BODES is null or o.ORIN_BODDES = :BODES) and o.ORIN_FECHA <= :FECHA
                  and d.BODE_COD = :BOD and d.ARTI_COD = :ARTI and o.ORIN_ID <> :ID
                order by o.ORIN_FECHA desc, o.ORIN_ID desc, d.ORID_ITEM desc);
      select substring(ARTI_DES from 1 for 60), ARTI_UNIDAD from ARTICULO where ARTI_COD = :ARTI into :DESCR, :UNIDAD;
      ITEM = ITEM + 1;
      insert into ORDENINVENTARIO_DETALLE (ORIN_ID, ORID_ITEM, ORID_CODBAR, ARTI_COD, ORID_DESC, BODE_COD, ORID_CANT,
                                           ORID_UNIDAD, ORID_FACTOR, ORIN_COSTO, ORID_ENTREGAR, ORID_ANULADO, ORID_TRANSMIT)
        values (:ID, :ITEM, :ARTI, :ARTI, :DESCR, :BOD, :Q, :UNIDAD, 1, coalesce(:COSTO, 0), 0, 'N', 'N');
    end
  end
  -- The summed lines give up what they still asked: the new order asks it now.
  if (ID <> 0) then
  begin
    insert into ORDENES_SUMADAS (ORIN_ID, ORIN_IDORI, ORID_ITEM, ORSU_CANT)
      select :ID, d.ORIN_ID, d.ORID_ITEM, d.ORID_CANT - d.ORID_ENTREGAR
        from ORDENES_INVENTARIO o
        join ORDENINVENTARIO_DETALLE d on d.ORIN_ID = o.ORIN_ID
       where o.ORIN_ID > 0 and o.ORIN_ANULADO = 'N' and o.PREF_PRE = :PREF and o.BODE_COD = :BOD
         and (:BODES is null or o.ORIN_BODDES = :BODES) and o.ORIN_FECHA <= :FECHA
         and d.BODE_COD = :BOD and o.ORIN_ID <> :ID
         and COMPROMETIDO_LINEA(d.ORID_CANT, d.ORID_ENTREGAR, d.ORID_FACTOR, d.ORID_ANULADO) > 0;
    update ORDENINVENTARIO_DETALLE d set d.ORID_ENTREGAR = d.ORID_CANT
      where exists (select 1 from ORDENES_SUMADAS s
                     where s.ORIN_ID = :ID and s.ORIN_IDORI = d.ORIN_ID and s.ORID_ITEM = d.ORID_ITEM);
  end
end^

set term ; ^


-- ---------------------------------------------------------------------------------------------------
-- The order screen's procedures: a kit's bill, the warehouse with stock proposed for a line, and the
-- suggested order (docs/ordenes_inventario.md, "The screen").

set term ^ ;

-- The components of kit ITEM as its bill of materials gives them (ARTICULOS_PRODUCTO), in the bill's
-- order: one level, each component with its quantity per base unit of the kit, its unit and its share.
create or alter procedure EXPLOSION_MATERIALES (ITEM varchar(15))
returns (ARPR_COMP varchar(15), ARPR_CANT numeric(15,4), ARPR_UNIDAD varchar(8), ARPR_PORC numeric(15,4))
as
begin
  for select p.ARPR_COMP, coalesce(p.ARPR_CANT, 0), p.ARPR_UNIDAD, coalesce(p.ARPR_PORC, 0)
        from ARTICULOS_PRODUCTO p
       where p.ARTI_COD = :ITEM and p.ARPR_COMP is not null and p.ARPR_COMP <> ''
       order by p.ARPR_ITEM
        into :ARPR_COMP, :ARPR_CANT, :ARPR_UNIDAD, :ARPR_PORC do
    suspend;
end^

-- A warehouse that can serve CANTIDAD base units of ITEM at FECHA (available: the stock at the date less
-- what is reserved there), one row or none. BODEGA, when it can, comes first; otherwise the active
-- warehouse of branch SUCURSAL (warehouses without a branch count for every branch; SUCURSAL 0: any
-- branch) where the item is available the most (by code among equals). An item without stock control or
-- assembled (its stock is its components'), or no warehouse with enough: no row. CANTIDAD 0 or null
-- asks for 1.
create or alter procedure BODEGA_FACTURACION (ITEM varchar(15), FECHA date, SUCURSAL integer, BODEGA char(2),
                                              CANTIDAD numeric(18,4))
returns (BODE_COD char(2), DISPONIBLE numeric(18,4))
as
declare Q numeric(18,4);
declare EXISTE char(1);
declare ENSAMBLE char(1);
declare B char(2);
declare D numeric(18,4);
begin
  select coalesce(ARTI_EXIST, 'B'), coalesce(ARTI_ENSAMBLE, 'N') from ARTICULO where ARTI_COD = :ITEM
    into :EXISTE, :ENSAMBLE;
  if (row_count = 0 or EXISTE = 'N' or ENSAMBLE = 'S') then
    exit;
  Q = coalesce(nullif(CANTIDAD, 0), 1);
  if (coalesce(BODEGA, '') <> '') then
  begin
    D = null;
    select EXISTENCIA_FECHA(s.ARTI_COD, s.BODE_COD, :FECHA) - coalesce(s.SABO_RESERVADO, 0)
      from SALDOS_BODEGA s join BODEGA b on b.BODE_COD = s.BODE_COD
     where s.ARTI_COD = :ITEM and s.BODE_COD = :BODEGA and b.BODE_ACTIVA = 'S'
      into :D;
    if (D >= Q) then
    begin
      BODE_COD = BODEGA;
      DISPONIBLE = D;
      suspend;
      exit;
    end
  end
  for select s.BODE_COD, EXISTENCIA_FECHA(s.ARTI_COD, s.BODE_COD, :FECHA) - coalesce(s.SABO_RESERVADO, 0) DISP
        from SALDOS_BODEGA s join BODEGA b on b.BODE_COD = s.BODE_COD
       where s.ARTI_COD = :ITEM and b.BODE_ACTIVA = 'S' and s.BODE_COD <> coalesce(:BODEGA, '')
         and (coalesce(:SUCURSAL, 0) = 0 or coalesce(b.SUCU_ID, 0) = 0 or b.SUCU_ID = :SUCURSAL)
       order by 2 desc, 1
        into :B, :D do
  begin
    if (D >= Q) then
    begin
      BODE_COD = B;
      DISPONIBLE = D;
      suspend;
    end
    exit;
  end
end^

-- The suggested order for warehouse BODEGA at FECHA: the items of supplier NIT (PROVEEDOR_ARTICULO; an
-- empty NIT: every item), active, with stock control and not assembled, whose stock there falls short of
-- their minimum. The minimum and maximum are the warehouse's (STANDS, when above 0), else the item's
-- (ARTI_MIN, ARTI_MAX). What the warehouse counts on is its stock at the date, less what is reserved
-- there, plus what the orders in effect already order of the item there (SABO_ORDENADO). Below the
-- minimum (or, without one, below the maximum) the item is ordered up to the maximum (without one, up
-- to the minimum), in its base unit and whole units (rounded up), at the supplier's cost when it has
-- one, else the item's last cost at the date. By item code.
create or alter procedure ORDEN_SUGERIDA_BOD (NIT varchar(20), BODEGA char(2), FECHA date)
returns (ARTICULO varchar(15), CANT numeric(15,4), UNIDAD varchar(8), COSTO numeric(15,2))
as
declare MINIMO numeric(18,4);
declare MAXIMO numeric(18,4);
declare TECHO numeric(18,4);
declare CUENTA numeric(18,4);
declare FALTA numeric(18,4);
declare PROVEEDOR numeric(15,2);
begin
  if (coalesce(BODEGA, '') = '') then
    exit;
  for select a.ARTI_COD, a.ARTI_UNIDAD,
             iif(coalesce(t.STAND_MIN, 0) > 0, t.STAND_MIN, coalesce(a.ARTI_MIN, 0)),
             iif(coalesce(t.STAND_MAX, 0) > 0, t.STAND_MAX, coalesce(a.ARTI_MAX, 0)),
             (select pa.PVAR_COSTO from PROVEEDOR_ARTICULO pa where pa.TERC_NIT = :NIT and pa.ARTI_COD = a.ARTI_COD)
        from ARTICULO a
        left join STANDS t on t.ARTI_COD = a.ARTI_COD and t.STAND_BODEGA = :BODEGA
       where coalesce(a.ESAR_COD, 'A') <> 'I' and coalesce(a.ARTI_EXIST, 'B') <> 'N' and coalesce(a.ARTI_ENSAMBLE, 'N') <> 'S'
         and (coalesce(a.ARTI_MIN, 0) > 0 or coalesce(a.ARTI_MAX, 0) > 0 or coalesce(t.STAND_MIN, 0) > 0
              or coalesce(t.STAND_MAX, 0) > 0)
         and (coalesce(:NIT, '') = ''
              or exists (select 1 from PROVEEDOR_ARTICULO p where p.TERC_NIT = :NIT and p.ARTI_COD = a.ARTI_COD))
       order by a.ARTI_COD
        into :ARTICULO, :UNIDAD, :MINIMO, :MAXIMO, :PROVEEDOR do
  begin
    CUENTA = 0;
    select EXISTENCIA_FECHA(s.ARTI_COD, s.BODE_COD, :FECHA) - coalesce(s.SABO_RESERVADO, 0) + coalesce(s.SABO_ORDENADO, 0)
      from SALDOS_BODEGA s where s.ARTI_COD = :ARTICULO and s.BODE_COD = :BODEGA
      into :CUENTA;
    CUENTA = coalesce(CUENTA, 0);
    TECHO = maxvalue(MINIMO, MAXIMO);
    if ((MINIMO > 0 and CUENTA < MINIMO) or (MINIMO <= 0 and CUENTA < MAXIMO)) then
    begin
      FALTA = TECHO - CUENTA;
      CANT = ceiling(FALTA);
      if (CANT > 0) then
      begin
        if (coalesce(PROVEEDOR, 0) > 0) then
          COSTO = PROVEEDOR;
        else
          COSTO = coalesce((select UCOSTO from ULTIMO_COSTO(:ARTICULO, :FECHA, :UNIDAD)), 0);
        suspend;
      end
    end
  end
end^

set term ; ^

-- The per-order line function of earlier versions (COMPROMETIDO_LINEA does its work now).
set term ^ ;
execute block as
begin
  if (exists (select 1 from rdb$functions where rdb$function_name = 'ORDENADO_LINEA' and rdb$package_name is null)) then
    execute statement 'drop function ORDENADO_LINEA';
end^
set term ; ^
