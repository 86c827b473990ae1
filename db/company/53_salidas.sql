-- Stock exits (document type 12): goods that leave one or several of the company's warehouses. docs/salidas.md
-- tells how an exit reaches the stock ledger and the books, and what annulling or deleting it undoes.

create sequence GEN_SALIDA;

-- One row per exit. SALI_ID above 0 is a registered exit; 0 or below is a draft of the user in
-- SALI_USUARIO (left by an interrupted save), which the exit screen offers to take up again. Drafts have
-- no effect on stock, numbering or the books.
create table SALIDAS (
  SALI_ID         integer not null,
  TIDO_COD        integer default 12 not null,
  PREF_PRE        varchar(4) not null,
  BODE_COD        char(2) not null,
  SALI_NUMERO     varchar(6) not null,
  SALI_FECHA      date not null,
  -- The concept, reference and third party's name are what the exit search looks in: their domains
  -- compare without regard to case or accents.
  SALI_CONC       D_BUSQUEDA_60,
  SALI_REFER      D_BUSQUEDA_30,
  -- The document that made this exit (0 or null: typed in the exit screen).
  SALI_TIPOREF    integer default 0,
  SALI_IDREF      integer,
  SALI_IMPTOS     char(1) default 'N',
  SALI_NOMTERC    D_BUSQUEDA_60,
  TERC_NIT        varchar(20),
  SALI_ANULADO    char(1) default 'N' not null,
  SALI_TRANSMIT   char(1) default 'N',
  SALI_OBS        blob sub_type text,
  SALI_RESERVA    varchar(10),
  SALI_RESEID     integer,
  NUMOK           char(1) default 'N',
  SALI_USUARIO    varchar(10),
  SALI_LOTEANT    char(1) default 'N',
  SALI_ORDEN      varchar(10),
  SALI_ORDENID    integer,
  -- The entry this exit wrote in another company, when the clerk asked for one: that company's code and
  -- database, the prefix, number and warehouse chosen there, and the entry's id there (0 while it is
  -- still to be written). Annulling the exit annuls that entry, in that database.
  SALI_ENTCIA     varchar(10),
  SALI_ENTBASE    varchar(255),
  SALI_ENTPREF    varchar(4),
  SALI_ENTNUMERO  varchar(6),
  SALI_ENTBODE    char(2),
  SALI_ENTID      integer,
  constraint PK_SALIDAS primary key (SALI_ID),
  constraint CK_SALIDAS_ANULADO check (SALI_ANULADO in ('S', 'N'))
);

-- A number is used once per prefix among registered exits (drafts are left out: NULL keys do not collide
-- in a unique index).
create unique index UX_SALIDAS_NUMERO on SALIDAS
  computed by (iif(SALI_ID > 0, PREF_PRE || '-' || SALI_NUMERO, null));
-- The save of an automatic number looks its prefix's numbers up from the next one on.
create index IX_SALIDAS_PREFIJO_NUMERO on SALIDAS (PREF_PRE, SALI_NUMERO);
create index IX_SALIDAS_FECHA on SALIDAS (SALI_FECHA);
create index IX_SALIDAS_REFERENCIA on SALIDAS (SALI_TIPOREF, SALI_IDREF);

-- The lines go with their exit: a new id reaches them, and deleting the exit deletes them. SADE_KIT 'S'
-- marks a component written in place of a kit the clerk typed.
create table SALIDAS_DETALLE (
  SALI_ID         integer not null,
  SADE_ITEM       integer not null,
  SADE_CODBAR     varchar(15),
  ARTI_COD        varchar(15) not null,
  BODE_COD        char(2) not null,
  SADE_CANT       numeric(18,4) default 0,
  SADE_UNIDAD     varchar(8),
  SADE_FACTOR     numeric(18,4) default 1,
  SADE_COSTO      numeric(15,2) default 0,
  SADE_IVAPORC    numeric(15,2) default 0,
  SADE_IVAMONTO   numeric(15,2) default 0,
  SADE_CONSUMO    numeric(15,2) default 0,
  SADE_TOTAL      numeric(15,2) default 0,
  SADE_LOTE       varchar(15),
  SADE_DESC       varchar(255),
  SADE_OBS        blob sub_type text,
  SADE_KIT        char(1) default 'N',
  SADE_ANULADO    char(1) default 'N' not null,
  SADE_TRANSMIT   char(1) default 'N',
  constraint PK_SALIDAS_DETALLE primary key (SALI_ID, SADE_ITEM),
  constraint FK_SALIDAS_DETALLE foreign key (SALI_ID) references SALIDAS (SALI_ID)
    on update cascade on delete cascade
);

create index IX_SALIDAS_DETALLE_ARTI on SALIDAS_DETALLE (ARTI_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_SALIDA
returns (ID integer)
as
begin
  ID = gen_id(GEN_SALIDA, 1);
  -- An id that stock rows of exits already carry (rows loaded without their exit) is passed over: a new
  -- exit never takes rows that are not its own.
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = :ID)) do
    ID = gen_id(GEN_SALIDA, 1);
end^

-- The ids of new exits start past every id the stock rows of exits and the exits carry.
execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12), 0),
               coalesce((select max(SALI_ID) from SALIDAS), 0));
  if (N > gen_id(GEN_SALIDA, 0)) then
    N = gen_id(GEN_SALIDA, N - gen_id(GEN_SALIDA, 0));
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- How an exit reaches the stock ledger (to come: the lines' hand-over, the triggers).

-- ---------------------------------------------------------------------------------------------------
-- Posting an exit to the books (to come).




-- ===================================================================================================
-- The exit's print rows.

set term ^ ;

-- The exit ID as its print screen draws it: one row per line, in line order, with the exit's own columns
-- repeated on every row. Every amount is the one stored with the line when the exit was saved (cost, VAT,
-- consumption tax, total), so the print says what the screen, the ledger and the voucher say. The line's
-- consumption tax is the item's tax per base unit times the base quantity when the exit's costs exclude
-- taxes (SALI_IMPTOS 'N'), and times the quantity as typed otherwise; its value before taxes
-- (TOTALITEM) is its total less its VAT and its consumption tax. The last cost (ULTIMO) is the one at the
-- exit's date in the line's unit; the price is the item's for the line's unit and IVAPRECIO the line's VAT
-- rate on the price times the quantity. An exit without lines answers one row with the exit's columns and
-- empty line columns; an id that is not an exit answers none.
create or alter procedure IMPR_SALIDA (ID integer)
returns (
  PREF        varchar(4),
  NUMERO      varchar(6),
  FECHA       date,
  CONCEPTO    varchar(60),
  REFER       varchar(60),
  CODBODEGA   char(2),
  NOMBODEGA   varchar(40),
  NOMTERCERO  varchar(60),
  NIT         varchar(20),
  ITEM        integer,
  ARTICULO    varchar(15),
  CODBAR      varchar(15),
  ARTIDES     varchar(255),
  CANT        numeric(18,4),
  UNIDAD      varchar(8),
  BODITEM     char(2),
  LOTE        varchar(15),
  STAND       varchar(15),
  COSTO       numeric(15,2),
  ULTIMO      numeric(15,2),
  TOTALULT    numeric(15,2),
  PRECIO      numeric(15,2),
  TOTALPR     numeric(15,2),
  IVAPRECIO   numeric(15,2),
  IVAPORC     numeric(15,2),
  IVAMONTO    numeric(15,2),
  CONSUMO     numeric(15,2),
  TOTAL       numeric(15,2),
  TOTALITEM   numeric(15,2),
  TOTALDOC    numeric(15,2),
  CONSUMODOC  numeric(15,2),
  TOTALMASIMP numeric(15,2),
  PESOUNIT    numeric(18,4),
  PESOTOT     numeric(18,4),
  VOLUMUNIT   numeric(18,4),
  VOLUMTOT    numeric(18,4),
  OBS         blob sub_type text)
as
declare variable HAY integer;
declare variable IMPTOS char(1);
declare variable FACTOR numeric(18,4);
declare variable PESO numeric(18,4);
declare variable VOLUMEN numeric(18,4);
declare variable PRECIOBASE numeric(15,2);
declare variable FACPRE numeric(18,4);
declare variable UCOSTO numeric(18,4);
begin
  HAY = 0;
  for select s.PREF_PRE, s.SALI_NUMERO, s.SALI_FECHA, s.SALI_CONC, s.SALI_REFER, s.BODE_COD, b.BODE_NOM, s.TERC_NIT,
             coalesce(nullif(trim(s.SALI_NOMTERC), ''), t.TERC_NOM), coalesce(s.SALI_IMPTOS, 'N'), s.SALI_OBS
        from SALIDAS s
        left join BODEGA b on b.BODE_COD = s.BODE_COD
        left join TERCEROS t on t.TERC_NIT = s.TERC_NIT
       where s.SALI_ID = :ID
        into :PREF, :NUMERO, :FECHA, :CONCEPTO, :REFER, :CODBODEGA, :NOMBODEGA, :NIT, :NOMTERCERO, :IMPTOS, :OBS
  do
    HAY = 1;
  if (HAY = 0) then
    exit;

  -- The exit's totals, the same on every row.
  select coalesce(sum(x.TOTAL - x.IVA - x.CONS), 0), coalesce(sum(x.CONS), 0), coalesce(sum(x.PESO), 0),
         coalesce(sum(x.VOLUMEN), 0)
    from (select coalesce(d.SADE_TOTAL, 0) as TOTAL, coalesce(d.SADE_IVAMONTO, 0) as IVA,
                 cast(iif(:IMPTOS = 'N', cast(coalesce(d.SADE_FACTOR, 1) * coalesce(d.SADE_CANT, 0) as numeric(18,4)),
                          coalesce(d.SADE_CANT, 0)) * coalesce(d.SADE_CONSUMO, 0) as numeric(18,2)) as CONS,
                 cast(cast(coalesce(d.SADE_FACTOR, 1) * coalesce(d.SADE_CANT, 0) as numeric(18,4))
                      * coalesce(a.ARTI_PESO, 0) as numeric(18,4)) as PESO,
                 cast(cast(coalesce(d.SADE_FACTOR, 1) * coalesce(d.SADE_CANT, 0) as numeric(18,4))
                      * cast(cast(coalesce(a.ARTI_ANCHO, 0) * coalesce(a.ARTI_ALTO, 0) as numeric(18,4))
                             * coalesce(a.ARTI_LARGO, 0) as numeric(18,4)) as numeric(18,4)) as VOLUMEN
            from SALIDAS_DETALLE d
            left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
           where d.SALI_ID = :ID) x
    into :TOTALDOC, :CONSUMODOC, :PESOTOT, :VOLUMTOT;
  TOTALMASIMP = TOTALDOC + CONSUMODOC;

  HAY = 0;
  for select d.SADE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.SADE_CODBAR), ''), d.ARTI_COD),
             coalesce(nullif(trim(d.SADE_DESC), ''), a.ARTI_DES), d.SADE_CANT, d.SADE_UNIDAD, coalesce(d.SADE_FACTOR, 1),
             d.BODE_COD, d.SADE_LOTE, st.STAND_COD, d.SADE_COSTO, d.SADE_IVAPORC, d.SADE_IVAMONTO, d.SADE_CONSUMO,
             d.SADE_TOTAL, coalesce(a.ARTI_PESO, 0),
             cast(cast(coalesce(a.ARTI_ANCHO, 0) * coalesce(a.ARTI_ALTO, 0) as numeric(18,4))
                  * coalesce(a.ARTI_LARGO, 0) as numeric(18,4)),
             coalesce(a.ARTI_PRECIO, 0), coalesce(u.UNAR_FACPRE, 1)
        from SALIDAS_DETALLE d
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
        left join STANDS st on st.ARTI_COD = d.ARTI_COD and st.STAND_BODEGA = d.BODE_COD
        left join UNIDAD_ARTICULO u on u.ARTI_COD = d.ARTI_COD and u.UNAR_UNIDAD = d.SADE_UNIDAD
       where d.SALI_ID = :ID
       order by d.SADE_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :FACTOR, :BODITEM, :LOTE, :STAND, :COSTO, :IVAPORC,
             :IVAMONTO, :CONSUMO, :TOTAL, :PESO, :VOLUMEN, :PRECIOBASE, :FACPRE
  do
  begin
    HAY = 1;
    CANT = coalesce(CANT, 0);
    COSTO = coalesce(COSTO, 0);
    IVAPORC = coalesce(IVAPORC, 0);
    IVAMONTO = coalesce(IVAMONTO, 0);
    TOTAL = coalesce(TOTAL, 0);
    CONSUMO = cast(iif(IMPTOS = 'N', cast(FACTOR * CANT as numeric(18,4)), CANT) * coalesce(CONSUMO, 0) as numeric(15,2));
    TOTALITEM = TOTAL - IVAMONTO - CONSUMO;
    -- The last cost at the exit's date, of one unit of the line's unit.
    UCOSTO = null;
    select UCOSTO from ULTIMO_COSTO(:ARTICULO, :FECHA, :UNIDAD) into :UCOSTO;
    ULTIMO = cast(coalesce(UCOSTO, 0) as numeric(15,2));
    TOTALULT = cast(ULTIMO * CANT as numeric(15,2));
    -- The item's price for the line's unit, at the line's quantity, and the line's VAT on it.
    PRECIO = cast(PRECIOBASE * FACPRE as numeric(15,2));
    TOTALPR = cast(PRECIO * CANT as numeric(15,2));
    IVAPRECIO = cast(TOTALPR * IVAPORC / 100 as numeric(15,2));
    -- Weight and volume of one unit of the line's unit.
    PESOUNIT = cast(PESO * FACTOR as numeric(18,4));
    VOLUMUNIT = cast(VOLUMEN * FACTOR as numeric(18,4));
    suspend;
  end

  if (HAY = 0) then
    suspend;
end^

set term ; ^
