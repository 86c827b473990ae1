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
-- (empty or null: the whole warehouse) and day FECHA, as its print screen draws it. The passes are the
-- registered, not annulled adjustments of pass 0 (ID1) and pass 1 (ID2) there (the pass key allows one
-- of each); a pass that is missing counts nothing (its id, prefix and number are null), and without
-- either there are no rows. One row per item, line warehouse and lot whose counts differ, in item,
-- warehouse and lot order: CANT1 and CANT2 are the counts of each pass in base units (the sum of
-- round4(AJUS_EXNUE x AJUS_FACTOR) of its lines of the key), UNIDAD1 and UNIDAD2 the item's base unit
-- when the pass counted the key (null when it did not), DIF = CANT1 - CANT2, COSTO the item's average at
-- the date and ITEM the row's place, from 1. The passes' own columns are repeated on every row.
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
declare variable ZONA varchar(15);
declare variable BODE char(2);
declare variable EN1 integer;
declare variable EN2 integer;
declare variable BASE varchar(8);
declare variable PROMEDIO numeric(18,4);
begin
  ZONA = coalesce(trim(STAND), '');
  select first 1 AJUS_ID, PREF_PRE, AJUS_NUMERO, AJUS_CONC, AJUS_OBS from AJUSTES
   where AJUS_FECHA = :FECHA and BODE_COD = :BODEGA and coalesce(trim(AJUS_STAND), '') = :ZONA
     and AJUS_ID > 0 and AJUS_ANULADO = 'N' and AJUS_PASADA = 0
   order by AJUS_ID
    into :ID1, :PREF1, :NUM1, :CONC1, :OBS1;
  select first 1 AJUS_ID, PREF_PRE, AJUS_NUMERO, AJUS_CONC, AJUS_OBS from AJUSTES
   where AJUS_FECHA = :FECHA and BODE_COD = :BODEGA and coalesce(trim(AJUS_STAND), '') = :ZONA
     and AJUS_ID > 0 and AJUS_ANULADO = 'N' and AJUS_PASADA = 1
   order by AJUS_ID
    into :ID2, :PREF2, :NUM2, :CONC2, :OBS2;
  if (ID1 is null and ID2 is null) then
    exit;
  select BODE_NOM from BODEGA where BODE_COD = :BODEGA into :NOMBOD;

  ITEM = 0;
  for select d.ARTI_COD, coalesce(d.BODE_COD, :BODEGA), coalesce(d.AJUS_LOTE, ''),
             sum(iif(d.AJUS_ID = :ID1, PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), coalesce(nullif(d.AJUS_FACTOR, 0), 1)), 0)),
             sum(iif(d.AJUS_ID = :ID2, PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), coalesce(nullif(d.AJUS_FACTOR, 0), 1)), 0)),
             max(iif(d.AJUS_ID = :ID1, 1, 0)), max(iif(d.AJUS_ID = :ID2, 1, 0))
        from AJUSTES_DETALLE d
       where d.AJUS_ID = :ID1 or d.AJUS_ID = :ID2
       group by 1, 2, 3
      having sum(iif(d.AJUS_ID = :ID1, PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), coalesce(nullif(d.AJUS_FACTOR, 0), 1)), 0))
          <> sum(iif(d.AJUS_ID = :ID2, PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), coalesce(nullif(d.AJUS_FACTOR, 0), 1)), 0))
       order by 1, 2, 3
        into :ARTICULO, :BODE, :LOTE, :CANT1, :CANT2, :EN1, :EN2
  do
  begin
    ITEM = ITEM + 1;
    DESCRIP = null;
    BASE = null;
    select ARTI_DES, ARTI_UNIDAD from ARTICULO where ARTI_COD = :ARTICULO into :DESCRIP, :BASE;
    UNIDAD1 = iif(EN1 = 1, BASE, null);
    UNIDAD2 = iif(EN2 = 1, BASE, null);
    DIF = CANT1 - CANT2;
    PROMEDIO = 0;
    select COSTO from COSTO_PROMEDIO(:ARTICULO, :FECHA) into :PROMEDIO;
    COSTO = cast(coalesce(PROMEDIO, 0) as numeric(15,2));
    suspend;
  end
end^

set term ; ^
