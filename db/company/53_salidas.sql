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
-- The exit's print rows (to come).
