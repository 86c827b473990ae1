-- The sales force: sellers and collectors with their commission scales, seller groups, the zones each
-- seller covers and salaries. docs/ruteo.md tells every screen that keeps them.

-- The sales commission percentage of a seller by range of amounts, and the collection commission of a
-- collector by range of days. Each person's ranges are numbered 1, 2, ...; the ranges are kept as typed
-- (nothing checks their order). The goals take the seller's first sales percentage.
create table COMISIONES (
  VEND_COD      integer not null references VENDEDORES (VEND_COD) on delete cascade,
  COMI_ID       integer not null,
  COMI_INICIAL  numeric(18,2),
  COMI_FINAL    numeric(18,2),
  COMI_PORC     numeric(18,2),
  constraint PK_COMISIONES primary key (VEND_COD, COMI_ID)
);

create table COMISION_COBRO (
  COBR_COD      integer not null references COBRADORES (COBR_COD) on delete cascade,
  CMCB_ITEM     integer not null,
  CMCB_DIASINI  integer,
  CMCB_DIASFIN  integer,
  CMCB_PORC     numeric(18,2),
  constraint PK_COMISION_COBRO primary key (COBR_COD, CMCB_ITEM)
);

-- The sellers as the sellers master keeps them: identification, address, point of sale, group, cash
-- sales, savings and subsidy, project and cost centre (not shown).
alter table VENDEDORES add VEND_NIT varchar(20);
alter table VENDEDORES add VEND_DIRECCION varchar(60);
alter table VENDEDORES add PTVT_ID integer;
alter table VENDEDORES add VEND_GRUPO integer;
alter table VENDEDORES add VEND_CONTADO char(1) default 'N';
alter table VENDEDORES add VEND_AHORRO numeric(18,4);
alter table VENDEDORES add VEND_AHORROMIN numeric(18,2);
alter table VENDEDORES add VEND_SUBSIDIO numeric(18,2);
alter table VENDEDORES add PROY_COD varchar(4);
alter table VENDEDORES add CENT_COD varchar(4);

-- The groups a seller belongs to (VENDEDORES.VEND_GRUPO), with three grouping texts of their own.
create table GRUPO_VENDEDOR (
  GRVR_COD     integer not null,
  GRVE_NOM     varchar(60),
  GRVE_GRUPO   varchar(60),
  GRVE_GRUPO2  varchar(60),
  GRVE_GRUPO3  varchar(60),
  constraint PK_GRUPO_VENDEDOR primary key (GRVR_COD)
);

-- The districts, and within them the zones, each seller covers. A row names a district and may name
-- one of its zones; the same place is not named twice for a seller. The row's id is the database's.
-- A district renamed or deleted takes its sellers' rows with it.
create sequence GEN_VENDEDORES_ZONAS;

create table VENDEDORES_ZONAS (
  VEZO_ID   integer not null,
  VEND_COD  integer not null references VENDEDORES (VEND_COD) on delete cascade,
  ZONA_ID   varchar(3) not null references ZONAS (ZONA_ID) on update cascade on delete cascade,
  SUBZ_COD  varchar(3),
  constraint PK_VENDEDORES_ZONAS primary key (VEZO_ID),
  constraint UQ_VENDEDORES_ZONAS unique (VEND_COD, ZONA_ID, SUBZ_COD)
);

-- The salary of a seller by range of commission. Each seller's ranges are numbered 1, 2, ... at save,
-- under the seller's row lock.
create table VENDEDOR_COMISION_SALARIO (
  VEND_COD      integer not null references VENDEDORES (VEND_COD) on delete cascade,
  VCSA_ITEM     integer not null,
  VCSA_DESDE    numeric(18,2),
  VCSA_HASTA    numeric(18,2),
  VCSA_SALARIO  numeric(18,2),
  constraint PK_VENDEDOR_COMISION_SALARIO primary key (VEND_COD, VCSA_ITEM)
);

set term ^ ;

create or alter trigger VENDEDORES_ZONAS_BI for VENDEDORES_ZONAS
active before insert position 0
as
begin
  if (new.VEZO_ID is null) then
    new.VEZO_ID = next value for GEN_VENDEDORES_ZONAS;
end^

set term ; ^
