-- Loyalty points of customers and sellers: the ledgers, what parameterises them (prize plan, points per
-- item, special days, factors by code), the redemptions (document type 81) and the balances the
-- database keeps. docs/puntos.md tells the whole story: the earning, expiry and consumption rule, the
-- kept balances, the procedures, the accounts rule of a redemption's posting and the rights.

create sequence GEN_PUNTOS_CLIENTE;
create sequence GEN_PUNTOS_VENDEDOR;
create sequence GEN_PUNTOS_DIASESPECIAL;
-- Customer and seller redemptions share one series of ids: both are documents of type 81, and their
-- audit rows (type 81, the id) never meet.
create sequence GEN_PUNTOS_REDENCION;

-- The customer's points ledger: one row per movement. The ids and PTCL_SALDO are the database's: the
-- program inserts 0 in both. A row of an invoice or a receipt earns (PTCL_DB), a row of a redemption
-- consumes (PTCL_CR); an initial balance is type 31 with document 0 and its points in PTCL_DB.
create table PUNTOS_CLIENTE (
  PTCL_ID         integer not null,
  PTCL_NIT        varchar(20) not null,
  PTCL_FECHA      date,
  PTCL_TIPODOC    integer,
  PTCL_IDDOC      integer,
  PTCL_DB         numeric(15,2) default 0,
  PTCL_CR         numeric(15,2) default 0,
  PTCL_SALDO      numeric(15,2) default 0,
  constraint PK_PUNTOS_CLIENTE primary key (PTCL_ID)
);
create index IX_PUNTOS_CLIENTE_NIT_FECHA on PUNTOS_CLIENTE (PTCL_NIT, PTCL_FECHA);
create index IX_PUNTOS_CLIENTE_DOC on PUNTOS_CLIENTE (PTCL_TIPODOC, PTCL_IDDOC);

-- The seller's twin (seller code of VENDEDORES, four decimals).
create table PUNTOS_VENDEDOR (
  PTVT_ID         integer not null,
  VEND_COD        integer not null,
  PTVT_FECHA      date,
  PTVT_TIPODOC    integer,
  PTVT_IDDOC      integer,
  PTVT_DB         numeric(15,4) default 0,
  PTVT_CR         numeric(15,4) default 0,
  PTVT_SALDO      numeric(15,4) default 0,
  constraint PK_PUNTOS_VENDEDOR primary key (PTVT_ID)
);
create index IX_PUNTOS_VENDEDOR_VEND_FECHA on PUNTOS_VENDEDOR (VEND_COD, PTVT_FECHA);
create index IX_PUNTOS_VENDEDOR_DOC on PUNTOS_VENDEDOR (PTVT_TIPODOC, PTVT_IDDOC);

-- The prize plan. A prize of 0 points lets the clerk type the points at redemption.
create table PUNTOS_PREMIOS (
  PTPR_COD        varchar(15) not null,
  PTPR_NOMBRE     varchar(60),
  PTPR_PUNTOS     integer default 0,
  PTPR_ACTIVO     char(1) default 'S',
  PTPR_INVEN      char(1),
  constraint PK_PUNTOS_PREMIOS primary key (PTPR_COD),
  constraint CK_PUNTOS_PREMIOS_ACTIVO check (PTPR_ACTIVO is null or PTPR_ACTIVO in ('S', 'N'))
);

-- Points per base unit of an item sold.
create table PUNTOS_ARTICULOS (
  PTAR_COD        varchar(15) not null,
  PTAR_FACTOR     integer default 0,
  constraint PK_PUNTOS_ARTICULOS primary key (PTAR_COD)
);

-- Special days and hours: an invoice registered within one multiplies its points by the factor.
create table PUNTOS_DIASESPECIAL (
  PTDE_ID         integer not null,
  PTDE_FECINI     date,
  PTDE_FECFIN     date,
  PTDE_HORINI     time,
  PTDE_HORFIN     time,
  PTDE_FACTOR     integer default 1,
  constraint PK_PUNTOS_DIASESPECIAL primary key (PTDE_ID)
);
create index IX_PUNTOS_DIASESPECIAL_FECINI on PUNTOS_DIASESPECIAL (PTDE_FECINI);

-- Point factors by code (the code a cash receipt's line carries, "T.Com:"): the seller's and the
-- customer's points per unit of money collected.
create table COMISIONES_PUNTOS (
  COPU_COD        varchar(2) not null,
  COPU_FACTOR     numeric(15,4) default 0,
  COPU_FACTORCL   numeric(15,4) default 0,
  constraint PK_COMISIONES_PUNTOS primary key (COPU_COD)
);

-- A customer's redemption (document type 81). PTRE_ID above 0 is registered; 0 is the one draft the
-- redemption screen leaves when a save was interrupted (the company's: offered to whoever opens the
-- screen next).
create table PUNTOS_REDENCION (
  PTRE_ID         integer not null,
  PREF_PRE        varchar(4),
  PTRE_NUMERO     varchar(6) not null,
  PTRE_FECHA      date,
  PTRE_NIT        varchar(20),
  PTPR_COD        varchar(15),
  PTRE_PUNTOS     integer,
  PTRE_ANULADO    char(1) default 'N',
  constraint PK_PUNTOS_REDENCION primary key (PTRE_ID),
  constraint FK_PUNTOS_REDENCION_PREMIO foreign key (PTPR_COD) references PUNTOS_PREMIOS (PTPR_COD),
  constraint CK_PUNTOS_REDENCION_ANULADO check (PTRE_ANULADO is null or PTRE_ANULADO in ('S', 'N'))
);
-- A number is used once per prefix among registered redemptions (drafts left out).
create unique index UX_PUNTOS_REDENCION_NUMERO on PUNTOS_REDENCION
  computed by (iif(PTRE_ID > 0, coalesce(PREF_PRE, '') || '-' || PTRE_NUMERO, null));
create index IX_PUNTOS_REDENCION_PREF_NUM on PUNTOS_REDENCION (PREF_PRE, PTRE_NUMERO);
create index IX_PUNTOS_REDENCION_NIT on PUNTOS_REDENCION (PTRE_NIT);

-- A seller's redemption (type 81 too, no prefix): its prize is free text; its number is the database's.
create table PUNTOS_VEND_REDENCION (
  PTVR_ID         integer not null,
  PTVR_NUMERO     varchar(6),
  PTVR_FECHA      date,
  PTVR_VEND       integer,
  PTVR_PREMIO     varchar(60),
  PTVR_PUNTOS     numeric(15,2),
  PTVR_ANULADO    char(1) default 'N',
  constraint PK_PUNTOS_VEND_REDENCION primary key (PTVR_ID),
  constraint CK_PUNTOS_VEND_RED_ANULADO check (PTVR_ANULADO is null or PTVR_ANULADO in ('S', 'N'))
);
create unique index UX_PUNTOS_VEND_REDENCION_NUMERO on PUNTOS_VEND_REDENCION
  computed by (iif(PTVR_ID > 0, PTVR_NUMERO, null));
create index IX_PUNTOS_VEND_REDENCION_VEND on PUNTOS_VEND_REDENCION (PTVR_VEND);

-- The balances the database keeps (docs/puntos.md, "Kept balances"): per customer ('C', the NIT) or
-- seller ('V', the code as text), the ledger's totals, and the same per calendar month (MES =
-- year * 100 + month), from which the expiry is worked out without reading the ledger. Written only by
-- the ledgers' triggers.
create table PUNTOS_SALDO (
  PTSA_CLASE      char(1) not null,
  PTSA_COD        varchar(20) not null,
  PTSA_DB         numeric(18,4) default 0 not null,
  PTSA_CR         numeric(18,4) default 0 not null,
  PTSA_ULTIMA     date,
  constraint PK_PUNTOS_SALDO primary key (PTSA_CLASE, PTSA_COD)
);
create table PUNTOS_MES (
  PTME_CLASE      char(1) not null,
  PTME_COD        varchar(20) not null,
  PTME_MES        integer not null,
  PTME_DB         numeric(18,4) default 0 not null,
  PTME_CR         numeric(18,4) default 0 not null,
  PTME_ULTIMA     date,
  constraint PK_PUNTOS_MES primary key (PTME_CLASE, PTME_COD, PTME_MES)
);

-- The movement screens name a redemption by its prefix and number.
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (81, 'PUNTOS_REDENCION', 'PTRE_ID', 'PREF_PRE', 'PTRE_NUMERO', null) matching (TIDO_COD);

-- Who may post a redemption: whoever may register one (FACTURACION 13).
update or insert into CONTABILIZACION_DERECHO values (81, 'FACTURACION', 13) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);

set term ^ ;

-- The id of a customer redemption being registered.
create or alter procedure CAMBIE_ID_REDIPTOS
returns (ID integer)
as
begin
  ID = gen_id(GEN_PUNTOS_REDENCION, 1);
  while (exists (select 1 from PUNTOS_REDENCION where PTRE_ID = :ID)
         or exists (select 1 from PUNTOS_VEND_REDENCION where PTVR_ID = :ID)
         or exists (select 1 from AUDITORIA where TIDO_COD = 81 and AUDI_IDDOC = :ID)) do
    ID = gen_id(GEN_PUNTOS_REDENCION, 1);
end^

-- The id of a seller redemption being registered: the same series.
create or alter procedure CAMBIE_ID_REDPTOSV
returns (ID integer)
as
begin
  ID = gen_id(GEN_PUNTOS_REDENCION, 1);
  while (exists (select 1 from PUNTOS_REDENCION where PTRE_ID = :ID)
         or exists (select 1 from PUNTOS_VEND_REDENCION where PTVR_ID = :ID)
         or exists (select 1 from AUDITORIA where TIDO_COD = 81 and AUDI_IDDOC = :ID)) do
    ID = gen_id(GEN_PUNTOS_REDENCION, 1);
end^

-- The sequences start past every id the tables (and the audit rows of type 81) carry.
execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(PTRE_ID) from PUNTOS_REDENCION), 0),
               coalesce((select max(PTVR_ID) from PUNTOS_VEND_REDENCION), 0),
               coalesce((select max(AUDI_IDDOC) from AUDITORIA where TIDO_COD = 81), 0));
  if (N > gen_id(GEN_PUNTOS_REDENCION, 0)) then
    N = gen_id(GEN_PUNTOS_REDENCION, N - gen_id(GEN_PUNTOS_REDENCION, 0));
  N = coalesce((select max(PTCL_ID) from PUNTOS_CLIENTE), 0);
  if (N > gen_id(GEN_PUNTOS_CLIENTE, 0)) then
    N = gen_id(GEN_PUNTOS_CLIENTE, N - gen_id(GEN_PUNTOS_CLIENTE, 0));
  N = coalesce((select max(PTVT_ID) from PUNTOS_VENDEDOR), 0);
  if (N > gen_id(GEN_PUNTOS_VENDEDOR, 0)) then
    N = gen_id(GEN_PUNTOS_VENDEDOR, N - gen_id(GEN_PUNTOS_VENDEDOR, 0));
  N = coalesce((select max(PTDE_ID) from PUNTOS_DIASESPECIAL), 0);
  if (N > gen_id(GEN_PUNTOS_DIASESPECIAL, 0)) then
    N = gen_id(GEN_PUNTOS_DIASESPECIAL, N - gen_id(GEN_PUNTOS_DIASESPECIAL, 0));
end^

-- A special day inserted without an id (0 or none) takes the next of the sequence: two screens open
-- at once never hand out the same one.
create or alter trigger PUNTOS_DIASESPECIAL_BI for PUNTOS_DIASESPECIAL active before insert position 0 as
begin
  if (coalesce(new.PTDE_ID, 0) <= 0) then
    new.PTDE_ID = gen_id(GEN_PUNTOS_DIASESPECIAL, 1);
  if (new.PTDE_FECFIN is null) then
    new.PTDE_FECFIN = new.PTDE_FECINI;
end^

-- A points factor names an item of the company.
create or alter trigger PUNTOS_ARTICULOS_BIU for PUNTOS_ARTICULOS active before insert or update position 0 as
begin
  if (inserting or new.PTAR_COD is distinct from old.PTAR_COD) then
    if (not exists (select 1 from ARTICULO where ARTI_COD = new.PTAR_COD)) then
      exception E_INVENTARIO 'El artículo ' || coalesce(new.PTAR_COD, '') || ' no existe.';
end^

-- A seller redemption registered (inserted with its id, or the draft given one) takes its number from
-- the database when it comes without one or with one another registered redemption holds: the highest
-- registered number plus one, six digits ("000001" the first). The unique index queues two at once.
create or alter trigger PUNTOS_VEND_REDENCION_BIU for PUNTOS_VEND_REDENCION active before insert or update position 0 as
declare MAYOR integer;
begin
  if (new.PTVR_ID <= 0) then
    exit;
  if (updating) then
    if (old.PTVR_ID > 0) then
      exit;
  if (coalesce(trim(new.PTVR_NUMERO), '') in ('', '0', '00000', '000000')
      or exists (select 1 from PUNTOS_VEND_REDENCION where PTVR_ID > 0 and PTVR_ID <> new.PTVR_ID and PTVR_NUMERO = new.PTVR_NUMERO)) then
  begin
    select max(cast(PTVR_NUMERO as integer)) from PUNTOS_VEND_REDENCION
     where PTVR_ID > 0 and PTVR_NUMERO similar to '[0-9]{1,6}'
      into :MAYOR;
    new.PTVR_NUMERO = lpad(cast(coalesce(MAYOR, 0) + 1 as varchar(6)), 6, '0');
  end
end^

-- The ledgers' ids are the database's (the program inserts 0). A program user writes only initial
-- balances (type 31, document 0, the points as a debit, no credit), under FACTURACION 13 (derechos.conf);
-- every other row is written by the database's own code (the invoices', receipts' and redemptions'
-- triggers, marked ESCRITURA_INTERNA) or the owner.
create or alter trigger PUNTOS_CLIENTE_BIUD for PUNTOS_CLIENTE active before insert or update or delete position 0 as
begin
  if (inserting and coalesce(new.PTCL_ID, 0) <= 0) then
    new.PTCL_ID = gen_id(GEN_PUNTOS_CLIENTE, 1);
  if (not deleting and (inserting or new.PTCL_NIT is distinct from old.PTCL_NIT)) then
    if (not exists (select 1 from TERCEROS where TERC_NIT = new.PTCL_NIT)) then
      exception E_TERCEROS 'El tercero ' || coalesce(new.PTCL_NIT, '') || ' no existe.';
  if (SESION_DEL_DUENO() or TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0)) then
    exit;
  if ((not inserting and (old.PTCL_TIPODOC is distinct from 31 or old.PTCL_IDDOC is distinct from 0))
      or (not deleting and (new.PTCL_TIPODOC is distinct from 31 or new.PTCL_IDDOC is distinct from 0
                            or coalesce(new.PTCL_CR, 0) <> 0))) then
    exception E_ACCESO;
end^

create or alter trigger PUNTOS_VENDEDOR_BIUD for PUNTOS_VENDEDOR active before insert or update or delete position 0 as
begin
  if (inserting and coalesce(new.PTVT_ID, 0) <= 0) then
    new.PTVT_ID = gen_id(GEN_PUNTOS_VENDEDOR, 1);
  if (not deleting and (inserting or new.VEND_COD is distinct from old.VEND_COD)) then
    if (not exists (select 1 from VENDEDORES where VEND_COD = new.VEND_COD)) then
      exception E_TERCEROS 'El vendedor ' || coalesce(new.VEND_COD, '') || ' no existe.';
  if (SESION_DEL_DUENO() or TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0)) then
    exit;
  if ((not inserting and (old.PTVT_TIPODOC is distinct from 31 or old.PTVT_IDDOC is distinct from 0))
      or (not deleting and (new.PTVT_TIPODOC is distinct from 31 or new.PTVT_IDDOC is distinct from 0
                            or coalesce(new.PTVT_CR, 0) <> 0))) then
    exception E_ACCESO;
end^

set term ; ^
