-- Fixed assets: the groups and sub-groups with their depreciation method and lives, the register of
-- assets with their accounts in both books and their split over cost centres, the PDF documents
-- attached to an asset, the value and impairment tests, and the depreciation runs and disposals with
-- the units produced and the per-asset detail a run posts. docs/activos.md tells the rules.

-- Groups of assets. Lives in months for the local (ACGR_MESDEP) and NIIF (ACGR_MESDEPN) books.
-- ACGR_TIPODEP, the depreciation method: 1 straight line, 2 units / hours of production,
-- 3 declining sum of the years' digits, 4 declining double rate, 5 declining fixed rate.
create table ACTIVOS_GRUPOS (
  ACGR_ID       integer not null,
  ACGR_NOM      varchar(60),
  ACGR_MESDEP   integer default 0,
  ACGR_DEP      char(1) default 'S',
  ACGR_MESDEPN  integer default 0,
  ACGR_TIPODEP  integer default 1,
  constraint PK_ACTIVOS_GRUPOS primary key (ACGR_ID),
  constraint CK_ACTIVOS_GRUPOS_TIPODEP check (ACGR_TIPODEP is null or ACGR_TIPODEP between 1 and 5),
  constraint CK_ACTIVOS_GRUPOS_DEP check (ACGR_DEP is null or ACGR_DEP in ('S', 'N')),
  constraint CK_ACTIVOS_GRUPOS_VIDA check (coalesce(ACGR_MESDEP, 0) >= 0 and coalesce(ACGR_MESDEPN, 0) >= 0)
);

create table ACTIVOS_SUBGRUPO (
  ACGR_ID      integer not null,
  ACSG_ID      integer not null,
  ACSG_NOMBRE  varchar(60),
  constraint PK_ACTIVOS_SUBGRUPO primary key (ACGR_ID, ACSG_ID),
  constraint FK_ACTIVOS_SUBGRUPO_GRUPO foreign key (ACGR_ID) references ACTIVOS_GRUPOS (ACGR_ID)
    on update cascade
);

-- The register. Dates are real dates; amounts two decimals. Local books: life ACFJ_MESDEP months,
-- depreciation debit / credit ACFJ_CTADEPD / ACFJ_CTADEPC, the asset's own account ACFJ_CTACONTA.
-- NIIF books: life ACFJ_DEPNIIF months, salvage value ACFJ_RESCATE, depreciation ACFJ_CTANIIFD /
-- ACFJ_CTANIIFC, the asset's account ACFJ_CTANIIF, impairment ACFJ_CTADETERD / ACFJ_CTADETERC.
-- ACFJ_VRORIG is the cost the asset came in with; ACFJ_UNITOT the units (or hours) it is expected to
-- produce over its life and ACFJ_UNIDADES what they count ('U' units, 'H' hours), for the units of
-- production method. ACFJ_ACTIVO 'N': retired. ACFJ_DEP 'N': not depreciated.
create table ACTIVOS_FIJOS (
  ACFJ_COD         varchar(15) not null,
  ACFJ_DESC        varchar(60),
  ACFJ_FECING      date,
  ACFJ_FECGAR      date,
  ACFJ_MARCA       varchar(60),
  ACFJ_MODELO      varchar(60),
  ACFJ_OBS         blob sub_type text,
  ACGR_ID          integer,
  ACSG_ID          integer,
  ACFJ_MESDEP      smallint default 0,
  ACFJ_CTADEPD     varchar(20),
  ACFJ_CTADEPC     varchar(20),
  ACFJ_CTACONTA    varchar(20),
  ACFJ_CTAIVA      varchar(20),
  ACFJ_DEP         char(1) default 'S',
  ACFJ_DEPNIIF     smallint default 0,
  ACFJ_RESCATE     numeric(15,2) default 0,
  ACFJ_CTANIIFD    varchar(20),
  ACFJ_CTANIIFC    varchar(20),
  ACFJ_CTANIIF     varchar(20),
  ACFJ_CTADETERD   varchar(20),
  ACFJ_CTADETERC   varchar(20),
  ACFJ_CTAIVANIIF  varchar(20),
  ACFJ_ACTIVO      char(1) default 'S',
  ACFJ_TIPO        integer default 0,
  ACFJ_UBICA       integer default 0,
  ACFJ_UNITOT      integer default 0,
  ACFJ_SERIAL      varchar(15),
  ACFJ_UNIDADES    char(1),
  ACFJ_VRORIG      numeric(15,2) default 0,
  constraint PK_ACTIVOS_FIJOS primary key (ACFJ_COD),
  constraint FK_ACTIVOS_FIJOS_GRUPO foreign key (ACGR_ID) references ACTIVOS_GRUPOS (ACGR_ID)
    on update cascade,
  constraint FK_ACTIVOS_FIJOS_SUBGRUPO foreign key (ACGR_ID, ACSG_ID) references ACTIVOS_SUBGRUPO (ACGR_ID, ACSG_ID)
    on update cascade,
  constraint CK_ACTIVOS_FIJOS_ACTIVO check (ACFJ_ACTIVO is null or ACFJ_ACTIVO in ('S', 'N')),
  constraint CK_ACTIVOS_FIJOS_DEP check (ACFJ_DEP is null or ACFJ_DEP in ('S', 'N')),
  constraint CK_ACTIVOS_FIJOS_VIDA check (coalesce(ACFJ_MESDEP, 0) >= 0 and coalesce(ACFJ_DEPNIIF, 0) >= 0),
  constraint CK_ACTIVOS_FIJOS_MONTOS check (coalesce(ACFJ_RESCATE, 0) >= 0 and coalesce(ACFJ_VRORIG, 0) >= 0
                                            and coalesce(ACFJ_UNITOT, 0) >= 0)
);

create index IX_ACTIVOS_FIJOS_DESC on ACTIVOS_FIJOS (ACFJ_DESC);

-- The split of an asset over cost centres (percentages, not forced to add up to 100 here).
create table ACTIVOS_CENTROS (
  ACFJ_COD     varchar(15) not null,
  ACCE_ITEM    integer not null,
  ACCE_PROY    varchar(4) not null,
  ACCE_CENTRO  varchar(4) not null,
  ACCE_SUBCEN  varchar(4) not null,
  ACCE_PORC    numeric(15,4) default 0 not null,
  constraint PK_ACTIVOS_CENTROS primary key (ACFJ_COD, ACCE_ITEM),
  constraint FK_ACTIVOS_CENTROS_ACTIVO foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD)
    on update cascade on delete cascade,
  constraint FK_ACTIVOS_CENTROS_SUBCENTRO foreign key (ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN)
    references SUBCENTROS (PROY_COD, CENT_COD, SUBC_COD) on update cascade,
  constraint CK_ACTIVOS_CENTROS_PORC check (ACCE_PORC >= 0)
);

-- PDF documents attached to an asset; they go with the asset.
create table ACTIVOS_DOCUMENTOS (
  ACFJ_COD      varchar(15) not null,
  ACDO_ITEM     integer not null,
  ACDO_NOMBRE   varchar(255),
  ACDO_ARCHIVO  blob sub_type binary,
  constraint PK_ACTIVOS_DOCUMENTOS primary key (ACFJ_COD, ACDO_ITEM),
  constraint FK_ACTIVOS_DOCUMENTOS_ACTIVO foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD)
    on update cascade on delete cascade
);

-- Value and impairment tests under NIIF: the book value at the date, value in use (ACFV_VRUSO less
-- ACFJ_CSUSO), fair value (ACFV_PRVENTA less ACFV_CSVENTA), the recoverable amount (the greater)
-- and its difference from the book value (negative an impairment), posted under the voucher type,
-- prefix and number given; ACFV_IDCOMP is the posted voucher. ACFV_ID is given by the database.
create sequence GEN_ACTIVOS_VALOR;

create table ACTIVOS_FIJOS_VALOR (
  ACFV_ID         integer not null,
  ACFJ_COD        varchar(15) not null,
  ACFV_FECHA      char(8) not null,
  ACFV_VALOR      numeric(15,2) default 0,
  ACFV_VRUSO      numeric(15,2) default 0,
  ACFJ_CSUSO      numeric(15,2) default 0,
  ACFV_PRVENTA    numeric(15,2) default 0,
  ACFV_CSVENTA    numeric(15,2) default 0,
  ACFV_VRRECUP    numeric(15,2) default 0,
  ACFV_DIFER      numeric(15,2) default 0,
  TICO_COD        varchar(3),
  PRCO_PREF       varchar(4),
  ENCO_NUMERO     varchar(8),
  ACFV_CONC       varchar(60),
  ACFV_OBS        varchar(255),
  ACFV_DOCUMENTO  blob sub_type binary,
  ACFV_IDCOMP     integer,
  constraint PK_ACTIVOS_FIJOS_VALOR primary key (ACFV_ID),
  constraint FK_ACTIVOS_FIJOS_VALOR_ACTIVO foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD)
    on update cascade
);

create index IX_ACTIVOS_FIJOS_VALOR_ACTIVO on ACTIVOS_FIJOS_VALOR (ACFJ_COD, ACFV_FECHA);
create index IX_ACTIVOS_FIJOS_VALOR_COMP on ACTIVOS_FIJOS_VALOR (ACFV_IDCOMP);

-- Depreciation runs (DEPR_CLASE 'D') and disposals (DEPR_CLASE 'B', ACFJ_COD the asset retired)
-- share one header: date "YYYYMMDD" of the accounting period, the voucher type, prefix and number
-- it posts under and ENCO_CONSEC, the voucher posted. DEPR_ID comes from GEN_DEPRECIACION.
create sequence GEN_DEPRECIACION;

create table DEPRECIACION (
  DEPR_ID       integer not null,
  DEPR_FECHA    char(8) not null,
  TICO_COD      varchar(3),
  PRCO_PREF     varchar(4),
  ENCO_NUMERO   varchar(8),
  DEPR_CONC     varchar(60),
  DEPR_REFER    varchar(10),
  ENCO_CONSEC   integer,
  DEPR_USUARIO  varchar(10),
  DEPR_CLASE    char(1) default 'D' not null,
  ACFJ_COD      varchar(15),
  constraint PK_DEPRECIACION primary key (DEPR_ID),
  constraint FK_DEPRECIACION_ACTIVO foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD)
    on update cascade,
  constraint CK_DEPRECIACION_CLASE check (DEPR_CLASE in ('D', 'B'))
);

create index IX_DEPRECIACION_FECHA on DEPRECIACION (DEPR_FECHA);
create index IX_DEPRECIACION_COMP on DEPRECIACION (ENCO_CONSEC);

-- Units (or hours) produced since their last run by the units of production assets of a run.
create table DEPRECIACION_UNIDADES (
  DEPR_ID        integer not null,
  DEPU_ITEM      integer not null,
  ACFJ_COD       varchar(15) not null,
  DEPU_UNIDADES  integer default 0,
  constraint PK_DEPRECIACION_UNIDADES primary key (DEPR_ID, DEPU_ITEM),
  constraint FK_DEPRECIACION_UNIDADES_DEPR foreign key (DEPR_ID) references DEPRECIACION (DEPR_ID)
    on delete cascade,
  constraint FK_DEPRECIACION_UNIDADES_ACT foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD)
    on update cascade,
  constraint CK_DEPRECIACION_UNIDADES check (coalesce(DEPU_UNIDADES, 0) >= 0)
);

create index IX_DEPRECIACION_UNIDADES_ACT on DEPRECIACION_UNIDADES (ACFJ_COD);

-- What a run depreciated per asset and book (DEDE_NIIF 'N' local, 'S' NIIF) in its month
-- DEDE_PERIODO "YYYYMM": the value depreciated from (DEDE_BASE), the depreciation (DEDE_VALOR) and
-- the units it counted. An asset depreciates once per month and book: the unique key keeps it.
create table DEPRECIACION_DETALLE (
  DEPR_ID        integer not null,
  ACFJ_COD       varchar(15) not null,
  DEDE_NIIF      char(1) not null,
  DEDE_PERIODO   char(6) not null,
  DEDE_BASE      numeric(15,2) default 0,
  DEDE_VALOR     numeric(15,2) default 0 not null,
  DEDE_UNIDADES  integer default 0,
  constraint PK_DEPRECIACION_DETALLE primary key (DEPR_ID, ACFJ_COD, DEDE_NIIF),
  constraint FK_DEPRECIACION_DETALLE_DEPR foreign key (DEPR_ID) references DEPRECIACION (DEPR_ID)
    on delete cascade,
  constraint FK_DEPRECIACION_DETALLE_ACT foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD)
    on update cascade,
  constraint CK_DEPRECIACION_DETALLE_NIIF check (DEDE_NIIF in ('N', 'S'))
);

create unique index UX_DEPRECIACION_DETALLE_MES on DEPRECIACION_DETALLE (ACFJ_COD, DEDE_NIIF, DEDE_PERIODO);

set term ^ ;

create or alter trigger ACTIVOS_FIJOS_VALOR_BI for ACTIVOS_FIJOS_VALOR active before insert position 0 as
begin
  if (coalesce(new.ACFV_ID, 0) = 0) then
    new.ACFV_ID = next value for GEN_ACTIVOS_VALOR;
end^

-- A new asset is active and depreciable unless it says otherwise; the code carries no blanks around.
create or alter trigger ACTIVOS_FIJOS_BIU for ACTIVOS_FIJOS active before insert or update position 0 as
begin
  new.ACFJ_COD = trim(new.ACFJ_COD);
  if (new.ACFJ_COD = '') then
    exception E_CONTABILIDAD 'Falta ingresar el código del activo.';
  new.ACFJ_ACTIVO = coalesce(new.ACFJ_ACTIVO, 'S');
  new.ACFJ_DEP = coalesce(new.ACFJ_DEP, 'S');
  if (new.ACSG_ID is not null and new.ACGR_ID is null) then
    exception E_CONTABILIDAD 'El subgrupo del activo requiere su grupo.';
end^

-- An asset that was depreciated, valued or retired keeps its history: it is not deleted.
create or alter trigger ACTIVOS_FIJOS_BD for ACTIVOS_FIJOS active before delete position 0 as
begin
  if (exists (select 1 from DEPRECIACION_DETALLE where ACFJ_COD = old.ACFJ_COD)
      or exists (select 1 from DEPRECIACION_UNIDADES where ACFJ_COD = old.ACFJ_COD)
      or exists (select 1 from DEPRECIACION where ACFJ_COD = old.ACFJ_COD)
      or exists (select 1 from ACTIVOS_FIJOS_VALOR where ACFJ_COD = old.ACFJ_COD)) then
    exception E_CONTABILIDAD 'El activo ' || old.ACFJ_COD || ' tiene depreciaciones, valores o bajas registrados: no se puede borrar. Márquelo como inactivo.';
end^

-- A group with assets, or whose sub-groups have assets, is not deleted.
create or alter trigger ACTIVOS_GRUPOS_BD for ACTIVOS_GRUPOS active before delete position 0 as
begin
  if (exists (select 1 from ACTIVOS_FIJOS where ACGR_ID = old.ACGR_ID)) then
    exception E_CONTABILIDAD 'El grupo ' || old.ACGR_ID || ' tiene activos: no se puede borrar.';
end^

-- Nor a sub-group that assets name.
create or alter trigger ACTIVOS_SUBGRUPO_BD for ACTIVOS_SUBGRUPO active before delete position 0 as
begin
  if (exists (select 1 from ACTIVOS_FIJOS where ACGR_ID = old.ACGR_ID and ACSG_ID = old.ACSG_ID)) then
    exception E_CONTABILIDAD 'El subgrupo ' || old.ACSG_ID || ' del grupo ' || old.ACGR_ID || ' tiene activos: no se puede borrar.';
end^

-- 'S' when the asset has postings of its own: depreciation it took, a value test or a disposal.
-- Changing or deleting such an asset is for who may save vouchers.
create or alter procedure ACTIVO_CON_MOVIMIENTO (ACTIVO varchar(15)) returns (SI char(1))
as
begin
  SI = 'N';
  if (exists (select 1 from DEPRECIACION_DETALLE where ACFJ_COD = :ACTIVO)
      or exists (select 1 from DEPRECIACION_UNIDADES where ACFJ_COD = :ACTIVO)
      or exists (select 1 from DEPRECIACION where ACFJ_COD = :ACTIVO)
      or exists (select 1 from ACTIVOS_FIJOS_VALOR where ACFJ_COD = :ACTIVO)) then
    SI = 'S';
  suspend;
end^

set term ; ^
