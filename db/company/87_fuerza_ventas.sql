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
