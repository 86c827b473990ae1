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
