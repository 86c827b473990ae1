-- Production plans (document type 27): what is to be produced over a period, typed or suggested by
-- PRODUCCION_SUGERIDA. Saving a plan consolidates it per item (CONSOLIDE_PRODUCCION: what the plan
-- needs, the stock on hand, what is to be ordered and by which kind of document); the consolidated plan
-- generates the inventory orders of its lines (GENERE_ORDEN_INV_PLAN). A plan moves no stock; it is
-- posted later, from its consultation, with CONTABIL_PLAN_PRODUCCION only (no NIIF pass).
-- docs/produccion.md ("Production plans") tells what each procedure computes.

-- ---------------------------------------------------------------------------------------------------
-- The tables.

create sequence GEN_PLAN_PRODUCCION;

-- One row per plan. PLPR_ID above 0 is a registered plan; 0 or below a draft of the user in
-- PLPR_USUARIO (left by an interrupted save). PLPR_ANULADO goes from 'N' to 'S' once and never back.
create table PLAN_PRODUCCION (
  PLPR_ID           integer not null,
  PLPR_PREF         varchar(4) not null,
  PLPR_NUMERO       varchar(6) not null,
  PLPR_FECINI       date not null,
  PLPR_FECFIN       date,
  PLPR_CONC         D_BUSQUEDA_60,
  PLPR_RESPONSABLE  varchar(60),
  PLPR_OBS          blob sub_type text,
  PLPR_ANULADO      char(1) default 'N' not null,
  PLPR_TRANSMIT     char(1) default 'N',
  PLPR_NUMOK        char(1) default 'N',
  PLPR_USUARIO      varchar(10),
  PLPR_ENTRADA      char(1),
  PLPR_BODORI       char(2),
  PLPR_BODDES       char(2),
  PLPR_LOTE         varchar(15),
  PLPR_VENCE        date,
  constraint PK_PLAN_PRODUCCION primary key (PLPR_ID),
  constraint CK_PLAN_PRODUCCION_ANULADO check (PLPR_ANULADO in ('S', 'N'))
);

-- A number is used once per prefix among registered plans (drafts are left out).
create unique index UX_PLAN_PRODUCCION_NUMERO on PLAN_PRODUCCION
  computed by (iif(PLPR_ID > 0, PLPR_PREF || '-' || PLPR_NUMERO, null));
create index IX_PLAN_PRODUCCION_PREF_NUM on PLAN_PRODUCCION (PLPR_PREF, PLPR_NUMERO);
create descending index IX_PLAN_PRODUCCION_RECIENTES on PLAN_PRODUCCION (PLPR_FECINI, PLPR_ID);

-- The products a plan is to make, in the line's unit (PLPD_FACTOR base units each). PLPD_MERMA is the
-- item's waste (ARTI_MERMA) and PLPD_PESO its unit weight (ARTI_PESO), both as the line was typed.
create table PLAN_PRODUCCION_DET (
  PLPR_ID           integer not null,
  PLPD_ITEM         integer not null,
  ARTI_COD          varchar(15) not null,
  PLPD_CODBAR       varchar(15),
  PLPD_DESC         varchar(60),
  PLPD_CANT         numeric(15,4) default 0,
  PLPD_UNIDAD       varchar(8),
  PLPD_FACTOR       numeric(15,4) default 1,
  PLPD_OBS          blob sub_type text,
  PLPD_ANULADO      char(1) default 'N',
  PLPD_TRANSMIT     char(1) default 'N',
  PLPD_MERMA        numeric(15,4) default 0,
  PLPD_PESO         numeric(15,4) default 0,
  constraint PK_PLAN_PRODUCCION_DET primary key (PLPR_ID, PLPD_ITEM),
  constraint FK_PLAN_PRODUCCION_DET foreign key (PLPR_ID) references PLAN_PRODUCCION (PLPR_ID)
    on update cascade on delete cascade,
  constraint CK_PLAN_PRODUCCION_DET_CANT check (PLPD_CANT <> 0)
);

create index IX_PLAN_PRODUCCION_DET_ARTI on PLAN_PRODUCCION_DET (ARTI_COD);

-- The consolidated plan: one row per item the plan needs (its products' materials, exploded through
-- their bills, and the products themselves), written by CONSOLIDE_PRODUCCION and corrected by the user.
-- PLPC_CANT is what the plan needs and PLPC_ORDENAR what is to be ordered or made, both in PLPC_UNIDAD
-- (PLPC_FACTOR base units each); PLPC_EXIST the stock on hand in that unit. PLPC_ORDENTIPO is the type of
-- the document that fills the line (18 an inventory order, 19 an assembly launched from the
-- consolidated plan) and PLPC_ORDENID the id of that document once it exists.
create table PLAN_PRODUCCION_CONS (
  PLPD_ID           integer not null,
  PLPC_ITEM         integer not null,
  ARTI_COD          varchar(15) not null,
  PLPC_CODBAR       varchar(15),
  PLPC_DESC         varchar(60),
  PLPC_CANT         numeric(15,4) default 0,
  PLPC_UNIDAD       varchar(8),
  PLPC_FACTOR       numeric(15,4) default 1,
  PLPC_EXIST        numeric(15,4) default 0,
  PLPC_ORDENAR      numeric(15,4) default 0,
  PLPC_ORDENTIPO    integer,
  PLPC_ORDENID      integer,
  PLPC_ANULADO      char(1) default 'N',
  PLPC_TRANSMIT     char(1) default 'N',
  constraint PK_PLAN_PRODUCCION_CONS primary key (PLPD_ID, PLPC_ITEM),
  constraint FK_PLAN_PRODUCCION_CONS foreign key (PLPD_ID) references PLAN_PRODUCCION (PLPR_ID)
    on update cascade on delete cascade,
  constraint CK_PLAN_PRODUCCION_CONS_CANT check (PLPC_CANT <> 0)
);

create index IX_PLAN_PRODUCCION_CONS_ARTI on PLAN_PRODUCCION_CONS (ARTI_COD);

update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (27, 'PLAN_PRODUCCION', 'PLPR_ID', 'PLPR_PREF', 'PLPR_NUMERO', 'PLPR_CONC') matching (TIDO_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_PLANPROD
returns (ID integer)
as
begin
  ID = gen_id(GEN_PLAN_PRODUCCION, 1);
  while (exists (select 1 from PLAN_PRODUCCION where PLPR_ID = :ID)) do
    ID = gen_id(GEN_PLAN_PRODUCCION, 1);
end^

-- The ids of new plans start past every id the plans carry.
execute block as
declare N bigint;
begin
  N = coalesce((select max(PLPR_ID) from PLAN_PRODUCCION), 0);
  if (N > gen_id(GEN_PLAN_PRODUCCION, 0)) then
    N = gen_id(GEN_PLAN_PRODUCCION, N - gen_id(GEN_PLAN_PRODUCCION, 0));
end^

set term ; ^
