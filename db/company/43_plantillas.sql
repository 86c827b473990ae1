-- Voucher templates: a stored set of accounting lines the posting review loads with F9 in place of
-- the lines of the book shown (docs/plantillas.md). The header names the voucher type and prefix the
-- template is meant for, its concept and reference; each line carries what a voucher line carries.
-- The templates are written by the accounting program of the suite; here they are searched and read.

create sequence GEN_PLANTILLA;

create table PLANTILLA_ENCABEZADO (
  PLAN_ID        integer not null,
  TICO_COD       varchar(3),
  PRCO_PREF      varchar(4),
  PLAN_CONCEPTO  varchar(60),
  PLAN_REFER     varchar(8),
  PLAN_USUARIO   varchar(10),
  constraint PK_PLANTILLA_ENCABEZADO primary key (PLAN_ID)
);

create index IX_PLANTILLA_TIPO on PLANTILLA_ENCABEZADO (TICO_COD, PRCO_PREF);

-- The lines in PLDE_ITEM order. The percentage keeps four decimals, as the lines it becomes.
create table PLANTILLA_DETALLE (
  PLAN_ID        integer not null,
  PLDE_ITEM      integer not null,
  CUEN_COD       varchar(20),
  PLDE_CONCEPTO  varchar(60),
  PLDE_REFER     varchar(8),
  PLDE_DEBITOS   numeric(15,2) default 0,
  PLDE_CREDITOS  numeric(15,2) default 0,
  PLDE_PORC      numeric(15,4) default 0,
  PLDE_BASE      numeric(15,2) default 0,
  TERC_NIT       varchar(20),
  PROY_COD       varchar(4),
  CENT_COD       varchar(4),
  SUBC_COD       varchar(4),
  ARTI_COD       varchar(15),
  CONC_COD       varchar(4),
  constraint PK_PLANTILLA_DETALLE primary key (PLAN_ID, PLDE_ITEM),
  constraint FK_PLANTILLA_DETALLE foreign key (PLAN_ID) references PLANTILLA_ENCABEZADO (PLAN_ID) on delete cascade
);

set term ^ ;

-- A template without its id takes the next one.
create or alter trigger PLANTILLA_ENCABEZADO_BI for PLANTILLA_ENCABEZADO
active before insert position 0 as
begin
  if (new.PLAN_ID is null or new.PLAN_ID = 0) then
    new.PLAN_ID = next value for GEN_PLANTILLA;
end^

set term ; ^
