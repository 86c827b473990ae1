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

-- The customer's points ledger: one row per movement. The ids are the database's: the program inserts
-- 0. A row of an invoice or a receipt earns (PTCL_DB), a row of a redemption consumes (PTCL_CR); an
-- initial balance is type 31 with document 0 and its points in PTCL_DB. PTCL_SALDO is not kept: the
-- balance at the start of a row's day is worked out as it is read (PUNTOS_LIBRO), so a row dated
-- before others changes no other row; the database stores it empty whatever a write says.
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
-- year * 100 + month), from which the expiry is worked out without reading the ledger. Each month row
-- also carries the running totals up to it (DBACUM, CRACUM), what its end would expire if nothing had
-- expired before (VENCE: earned up to N months before it less consumed up to it; N the months points
-- live, PTSA_MESES the N they were worked out with) and the largest VENCE of the holder's months before
-- it, never below 0 (VENCEMAX: what had expired by the month's start). A month N after each month with
-- earnings is kept even without movements, so the one month row at or before a date tells every figure
-- at that date. PTSA_TOTALES 'S': the holder's months carry these running figures. Written only by the
-- ledgers' triggers.
create table PUNTOS_SALDO (
  PTSA_CLASE      char(1) not null,
  PTSA_COD        varchar(20) not null,
  PTSA_DB         numeric(18,4) default 0 not null,
  PTSA_CR         numeric(18,4) default 0 not null,
  PTSA_ULTIMA     date,
  PTSA_MESES      integer,
  PTSA_TOTALES    char(1),
  constraint PK_PUNTOS_SALDO primary key (PTSA_CLASE, PTSA_COD)
);
create table PUNTOS_MES (
  PTME_CLASE      char(1) not null,
  PTME_COD        varchar(20) not null,
  PTME_MES        integer not null,
  PTME_DB         numeric(18,4) default 0 not null,
  PTME_CR         numeric(18,4) default 0 not null,
  PTME_ULTIMA     date,
  PTME_VENCE      numeric(18,4) default 0 not null,
  PTME_DBACUM     numeric(18,4) default 0 not null,
  PTME_CRACUM     numeric(18,4) default 0 not null,
  PTME_VENCEMAX   numeric(18,4) default 0 not null,
  constraint PK_PUNTOS_MES primary key (PTME_CLASE, PTME_COD, PTME_MES)
);
-- The month at or before a date, read backwards by key.
create descending index IX_PUNTOS_MES_ATRAS on PUNTOS_MES (PTME_CLASE, PTME_COD, PTME_MES);

-- (Kept companies made before these columns get them; a holder's months get their running figures at
-- the end of this file, PTSA_TOTALES telling which are done.)
alter table PUNTOS_SALDO add PTSA_MESES integer;
alter table PUNTOS_MES add PTME_VENCE numeric(18,4) default 0 not null;
alter table PUNTOS_SALDO add PTSA_TOTALES char(1);
alter table PUNTOS_MES add PTME_DBACUM numeric(18,4) default 0 not null;
alter table PUNTOS_MES add PTME_CRACUM numeric(18,4) default 0 not null;
alter table PUNTOS_MES add PTME_VENCEMAX numeric(18,4) default 0 not null;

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

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The kept balances and the expiry (docs/puntos.md, "Earning, expiry and consumption").
--
-- Every ledger row moves its owner's PUNTOS_SALDO (all-time totals and the latest date) and the month
-- rows of PUNTOS_MES from its own on (its month's totals, the running totals, what each month's end
-- would expire). Points earned in a month expire at the end of the Nth month after it (FACTURACION /
-- PUNTOS "MESES DE VIGENCIA DE LOS PUNTOS", 12 when missing or not a number; 0: they never expire), as
-- far as what was consumed by then did not take them: consumption takes the oldest points first. So the
-- points expired at a date are the largest, over the months ended before it, of (earned up to N months
-- before that month's end) - (consumed up to that month's end), never below 0; worked out over the
-- months, never the ledger. No ledger row keeps a balance: a row dated before others moves only month
-- rows, never the others' rows.

-- The ledgers' former triggers of the balance at the start of the day and of the kept balances: their
-- work is the ledgers' one trigger's now (below).
set term ^ ;
execute block as
declare NOMBRE varchar(63);
begin
  for select trim(rdb$trigger_name) from rdb$triggers
       where rdb$trigger_name in ('PUNTOS_CLIENTE_BIU_SALDO', 'PUNTOS_CLIENTE_AIUD', 'PUNTOS_VENDEDOR_BIU_SALDO', 'PUNTOS_VENDEDOR_AIUD')
        into :NOMBRE do
    execute statement 'drop trigger ' || NOMBRE;
end^

-- The months points live (0: forever).
create or alter function PUNTOS_MESES_VIGENCIA returns integer
as
declare VALOR varchar(100);
begin
  select trim(CONF_VALOR) from CONFIGURACION
   where CONF_MODULO = 'FACTURACION' and CONF_CATEGORIA = 'PUNTOS' and CONF_PROPIEDAD = 'MESES DE VIGENCIA DE LOS PUNTOS'
    into :VALOR;
  if (VALOR is null or VALOR not similar to '[0-9]{1,4}') then
    return 12;
  return cast(VALOR as integer);
end^

-- The month of a date as year * 100 + month, and its count of months since year 0.
create or alter function PUNTOS_MES_DE (FECHA date) returns integer
as
begin
  return extract(year from FECHA) * 100 + extract(month from FECHA);
end^

create or alter function PUNTOS_INDICE_MES (MES integer) returns integer
as
begin
  return (MES / 100) * 12 + mod(MES, 100) - 1;
end^

-- The month DELTA months after MES (both year * 100 + month).
create or alter function PUNTOS_MES_MAS (MES integer, DELTA integer) returns integer
as
declare I integer;
begin
  I = PUNTOS_INDICE_MES(MES) + DELTA;
  return (I / 12) * 100 + mod(I, 12) + 1;
end^

-- The month MES of CLASE / COD, made when missing, without movements of its own: its running figures
-- are those of the holder's month before it (nothing moved between them, and no month with earnings
-- lies N months before it, or its row would be kept), what had expired by its start that month's too.
create or alter procedure PUNTOS_FILA_MES (CLASE char(1), COD varchar(20), MES integer)
as
declare DBACUM numeric(18,4) = 0;
declare CRACUM numeric(18,4) = 0;
declare VENCE numeric(18,4) = 0;
declare VENCEMAX numeric(18,4) = 0;
begin
  if (exists (select 1 from PUNTOS_MES where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_MES = :MES)) then
    exit;
  select first 1 PTME_DBACUM, PTME_CRACUM, PTME_VENCE, maxvalue(PTME_VENCEMAX, PTME_VENCE)
    from PUNTOS_MES where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_MES < :MES
   order by PTME_MES desc
    into :DBACUM, :CRACUM, :VENCE, :VENCEMAX;
  insert into PUNTOS_MES (PTME_CLASE, PTME_COD, PTME_MES, PTME_DB, PTME_CR, PTME_ULTIMA, PTME_VENCE, PTME_DBACUM, PTME_CRACUM, PTME_VENCEMAX)
    values (:CLASE, :COD, :MES, 0, 0, null, :VENCE, :DBACUM, :CRACUM, maxvalue(:VENCEMAX, 0));
end^

-- Every month's running figures of CLASE / COD worked out again from the months' own totals, for the
-- months points live now (the months N after each month with earnings made first): after a change of
-- that setting, a load of the ledger without its triggers, or for a holder kept before its months
-- carried them. One pass over the holder's months.
create or alter procedure PUNTOS_REHAGA_VENCE (CLASE char(1), COD varchar(20))
as
declare N integer;
declare M integer;
declare DB numeric(18,4);
declare CR numeric(18,4);
declare EM integer;
declare EDB numeric(18,4);
declare HAYE smallint = 0;
declare EACUM numeric(18,4) = 0;
declare DBACUM numeric(18,4) = 0;
declare CRACUM numeric(18,4) = 0;
declare VENCE numeric(18,4);
declare X numeric(18,4) = 0;
declare GANADOS cursor for (
  select PTME_MES, PTME_DB from PUNTOS_MES where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_DB <> 0 order by PTME_MES);
begin
  N = PUNTOS_MESES_VIGENCIA();
  if (N > 0) then
  begin
    for select distinct PUNTOS_MES_MAS(PTME_MES, :N) from PUNTOS_MES
         where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_DB <> 0
          into :M do
      if (not exists (select 1 from PUNTOS_MES where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_MES = :M)) then
        insert into PUNTOS_MES (PTME_CLASE, PTME_COD, PTME_MES, PTME_DB, PTME_CR, PTME_ULTIMA)
          values (:CLASE, :COD, :M, 0, 0, null);
    open GANADOS;
    fetch GANADOS into :EM, :EDB;
    if (row_count > 0) then
      HAYE = 1;
  end
  for select PTME_MES, PTME_DB, PTME_CR from PUNTOS_MES
       where PTME_CLASE = :CLASE and PTME_COD = :COD
       order by PTME_MES
        into :M, :DB, :CR as cursor MESES do
  begin
    DBACUM = DBACUM + DB;
    CRACUM = CRACUM + CR;
    VENCE = 0;
    if (N > 0) then
    begin
      while (HAYE = 1 and EM <= PUNTOS_MES_MAS(M, -N)) do
      begin
        EACUM = EACUM + EDB;
        fetch GANADOS into :EM, :EDB;
        if (row_count = 0) then
          HAYE = 0;
      end
      VENCE = EACUM - CRACUM;
    end
    update PUNTOS_MES set PTME_DBACUM = :DBACUM, PTME_CRACUM = :CRACUM, PTME_VENCE = :VENCE, PTME_VENCEMAX = :X
     where current of MESES;
    if (VENCE > X) then
      X = VENCE;
  end
  if (N > 0) then
    close GANADOS;
  update PUNTOS_SALDO set PTSA_MESES = :N, PTSA_TOTALES = 'S' where PTSA_CLASE = :CLASE and PTSA_COD = :COD;
end^

-- What the ledger of CLASE / COD earned and consumed from DESDE to HASTA (both days included).
create or alter procedure PUNTOS_MOVIDO (CLASE char(1), COD varchar(20), DESDE date, HASTA date)
returns (DB numeric(18,4), CR numeric(18,4))
as
begin
  if (CLASE = 'C') then
    select coalesce(sum(PTCL_DB), 0), coalesce(sum(PTCL_CR), 0) from PUNTOS_CLIENTE
     where PTCL_NIT = :COD and PTCL_FECHA >= :DESDE and PTCL_FECHA <= :HASTA
      into :DB, :CR;
  else
    select coalesce(sum(PTVT_DB), 0), coalesce(sum(PTVT_CR), 0) from PUNTOS_VENDEDOR
     where VEND_COD = cast(:COD as integer) and PTVT_FECHA >= :DESDE and PTVT_FECHA <= :HASTA
      into :DB, :CR;
end^

-- The ledger's balance of CLASE / COD at the start of FECHA (the rows of earlier days): the running
-- totals of the month before FECHA's, and FECHA's month's rows before it.
create or alter procedure PUNTOS_SALDO_INICIO (CLASE char(1), COD varchar(20), FECHA date)
returns (SALDO numeric(18,4))
as
declare MES integer;
declare PRIMERO date;
declare DIA numeric(18,4);
declare DIACR numeric(18,4);
declare TOTALES char(1);
begin
  MES = PUNTOS_MES_DE(FECHA);
  PRIMERO = dateadd(1 - extract(day from FECHA) day to FECHA);
  SALDO = 0;
  select PTSA_TOTALES from PUNTOS_SALDO where PTSA_CLASE = :CLASE and PTSA_COD = :COD into :TOTALES;
  if (TOTALES = 'S') then
    select first 1 PTME_DBACUM - PTME_CRACUM from PUNTOS_MES
     where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_MES < :MES
     order by PTME_MES desc
      into :SALDO;
  else
    select coalesce(sum(PTME_DB - PTME_CR), 0) from PUNTOS_MES
     where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_MES < :MES
      into :SALDO;
  execute procedure PUNTOS_MOVIDO(:CLASE, :COD, :PRIMERO, dateadd(-1 day to :FECHA)) returning_values :DIA, :DIACR;
  SALDO = SALDO + DIA - DIACR;
  suspend;
end^

-- The ledger of CLASE / COD from DESDE to HASTA as the ledger screens show it, by date and row: each row
-- with SALDO, the ledger's balance at the start of its day (earned less consumed by the rows of earlier
-- days, expiry left out), worked out from the running totals and the period's rows.
create or alter procedure PUNTOS_LIBRO (CLASE char(1), COD varchar(20), DESDE date, HASTA date)
returns (CODIGO varchar(20), ID integer, FECHA date, TIPODOC integer, IDDOC integer, DB numeric(18,4), CR numeric(18,4), SALDO numeric(18,4))
as
declare DIA date;
declare NETO numeric(18,4) = 0;
declare S numeric(18,4) = 0;
begin
  if (COD is null or DESDE is null or HASTA is null or DESDE > HASTA) then
    exit;
  CODIGO = COD;
  select SALDO from PUNTOS_SALDO_INICIO(:CLASE, :COD, :DESDE) into :S;
  for select ID, FECHA, TIPODOC, IDDOC, DB, CR from (
        select PTCL_ID as ID, PTCL_FECHA as FECHA, PTCL_TIPODOC as TIPODOC, PTCL_IDDOC as IDDOC,
               coalesce(PTCL_DB, 0) as DB, coalesce(PTCL_CR, 0) as CR
          from PUNTOS_CLIENTE
         where PTCL_NIT = iif(:CLASE = 'C', :COD, null) and PTCL_FECHA >= :DESDE and PTCL_FECHA <= :HASTA
        union all
        select PTVT_ID, PTVT_FECHA, PTVT_TIPODOC, PTVT_IDDOC, coalesce(PTVT_DB, 0), coalesce(PTVT_CR, 0)
          from PUNTOS_VENDEDOR
         where VEND_COD = iif(:CLASE = 'V', cast(:COD as integer), null) and PTVT_FECHA >= :DESDE and PTVT_FECHA <= :HASTA)
       order by FECHA, ID
        into :ID, :FECHA, :TIPODOC, :IDDOC, :DB, :CR do
  begin
    if (FECHA is distinct from DIA) then
    begin
      S = S + NETO;
      NETO = 0;
      DIA = FECHA;
    end
    NETO = NETO + DB - CR;
    SALDO = S;
    suspend;
  end
end^

-- One ledger row of CLASE / COD comes (SIGNO 1) or goes (-1): the kept totals, its month, and the
-- running figures of its month and the later ones (a row of today: the dozen months ahead whose ends
-- expire recent earnings). A holder whose months were worked out for another number of months, or
-- before they carried running figures, is worked out again whole.
create or alter procedure PUNTOS_ASIENTE (CLASE char(1), COD varchar(20), FECHA date, DB numeric(18,4), CR numeric(18,4),
  SIGNO smallint)
as
declare MES integer;
declare MESN integer;
declare N integer;
declare MESES integer;
declare TOTALES char(1);
declare M integer;
declare VENCE numeric(18,4);
declare VENCEMAX numeric(18,4);
declare X numeric(18,4);
begin
  if (COD is null or FECHA is null) then
    exit;
  DB = coalesce(DB, 0) * SIGNO;
  CR = coalesce(CR, 0) * SIGNO;
  MES = PUNTOS_MES_DE(FECHA);
  N = PUNTOS_MESES_VIGENCIA();
  MESES = null;
  TOTALES = null;
  update PUNTOS_SALDO set PTSA_DB = PTSA_DB + :DB, PTSA_CR = PTSA_CR + :CR,
                          PTSA_ULTIMA = iif(PTSA_ULTIMA is null or PTSA_ULTIMA < :FECHA, :FECHA, PTSA_ULTIMA)
   where PTSA_CLASE = :CLASE and PTSA_COD = :COD
   returning PTSA_MESES, PTSA_TOTALES into :MESES, :TOTALES;
  if (row_count = 0) then
  begin
    insert into PUNTOS_SALDO (PTSA_CLASE, PTSA_COD, PTSA_DB, PTSA_CR, PTSA_ULTIMA, PTSA_MESES, PTSA_TOTALES)
      values (:CLASE, :COD, :DB, :CR, :FECHA, :N, 'S');
    MESES = N;
    TOTALES = 'S';
  end
  -- The month, and the month whose end expires its earnings, made first (from the months as they were).
  execute procedure PUNTOS_FILA_MES(:CLASE, :COD, :MES);
  MESN = null;
  if (N > 0 and DB <> 0) then
  begin
    MESN = PUNTOS_MES_MAS(MES, N);
    execute procedure PUNTOS_FILA_MES(:CLASE, :COD, :MESN);
  end
  if (TOTALES is distinct from 'S' or MESES is distinct from N) then
  begin
    update PUNTOS_MES set PTME_DB = PTME_DB + :DB, PTME_CR = PTME_CR + :CR,
                          PTME_ULTIMA = iif(PTME_ULTIMA is null or PTME_ULTIMA < :FECHA, :FECHA, PTME_ULTIMA)
     where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_MES = :MES;
    execute procedure PUNTOS_REHAGA_VENCE(:CLASE, :COD);
    exit;
  end
  -- Its month and every later one: the running totals; what each month's end would expire (these
  -- earnings from N months on, this consumption from its month); and the largest of that before each
  -- month, which only this month's and the later ones' changes move.
  X = null;
  for select PTME_MES, PTME_VENCE, PTME_VENCEMAX from PUNTOS_MES
       where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_MES >= :MES
       order by PTME_MES
        into :M, :VENCE, :VENCEMAX as cursor LATERALES do
  begin
    if (X is null) then
      X = VENCEMAX;
    if (N > 0) then
      VENCE = VENCE - CR + iif(M >= MESN, DB, 0);
    update PUNTOS_MES set PTME_DB = PTME_DB + iif(:M = :MES, :DB, 0), PTME_CR = PTME_CR + iif(:M = :MES, :CR, 0),
                          PTME_ULTIMA = iif(:M = :MES and (PTME_ULTIMA is null or PTME_ULTIMA < :FECHA), :FECHA, PTME_ULTIMA),
                          PTME_DBACUM = PTME_DBACUM + :DB, PTME_CRACUM = PTME_CRACUM + :CR,
                          PTME_VENCE = :VENCE, PTME_VENCEMAX = :X
     where current of LATERALES;
    if (VENCE > X) then
      X = VENCE;
  end
end^

-- The points of CLASE / COD at FECHA from its kept row (E, C its all-time totals, ULTIMA its latest
-- movement, MESES and TOTALES how its months were worked out) with points living N months: PTACUM what
-- is left to redeem (earned less consumed less expired up to that day), PTVENCER what of it expires at
-- the end of FECHA's month unless redeemed before; HAY 1 when the holder has a month up to FECHA's.
-- Months worked out for this N: the holder's one month row at or before FECHA's, read backwards by key,
-- gives every figure (and, for a date before the latest movement within that month, that month's
-- rows up to FECHA). Others: worked out month by month from the months' own totals.
create or alter procedure PUNTOS_AL_CORTE (CLASE char(1), COD varchar(20), FECHA date, N integer, E numeric(18,4),
  C numeric(18,4), ULTIMA date, MESES integer, TOTALES char(1))
returns (PTACUM numeric(18,4), PTVENCER numeric(18,4), HAY smallint)
as
declare MES_D integer;
declare IM integer;
declare LMES integer;
declare LDB numeric(18,4);
declare LCR numeric(18,4);
declare LULTIMA date;
declare DBACUM numeric(18,4);
declare CRACUM numeric(18,4);
declare VENCE numeric(18,4);
declare VENCEMAX numeric(18,4);
declare DBM numeric(18,4);
declare CRM numeric(18,4);
declare PRIMERO date;
declare EACUM numeric(18,4) = 0;
declare CACUM numeric(18,4) = 0;
declare X numeric(18,4) = 0;
declare V numeric(18,4);
declare K integer;
declare AM integer;
declare ADB numeric(18,4);
declare BM integer;
declare BCR numeric(18,4);
declare HAYB smallint = 0;
declare TOPE integer;
declare GANADOS cursor for (
  select PTME_MES, PTME_DB from PUNTOS_MES
   where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_MES <= :TOPE and PTME_DB <> 0
   order by PTME_MES);
declare CONSUMIDOS cursor for (
  select PTME_MES, PTME_CR from PUNTOS_MES
   where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_MES < :MES_D and PTME_CR <> 0
   order by PTME_MES);
begin
  PTACUM = 0;
  PTVENCER = 0;
  HAY = 0;
  MES_D = PUNTOS_MES_DE(FECHA);
  PRIMERO = dateadd(1 - extract(day from FECHA) day to FECHA);
  if (TOTALES = 'S' and MESES is not distinct from N) then
  begin
    LMES = null;
    select first 1 PTME_MES, PTME_DB, PTME_CR, PTME_ULTIMA, PTME_DBACUM, PTME_CRACUM, PTME_VENCE, PTME_VENCEMAX
      from PUNTOS_MES
     where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_MES <= :MES_D
     order by PTME_MES desc
      into :LMES, :LDB, :LCR, :LULTIMA, :DBACUM, :CRACUM, :VENCE, :VENCEMAX;
    if (LMES is null) then
      exit;
    HAY = 1;
    if (ULTIMA > FECHA) then
    begin
      -- A date before the latest movement: the running totals up to it.
      E = DBACUM;
      C = CRACUM;
      if (LMES = MES_D and LULTIMA > FECHA) then
      begin
        execute procedure PUNTOS_MOVIDO(:CLASE, :COD, :PRIMERO, :FECHA) returning_values :DBM, :CRM;
        E = E - LDB + DBM;
        C = C - LCR + CRM;
      end
    end
    if (N <= 0) then
    begin
      PTACUM = maxvalue(E - C, 0);
      exit;
    end
    -- What had expired before FECHA's month: the largest a month before it would expire.
    X = maxvalue(VENCEMAX, 0);
    if (LMES < MES_D and VENCE > X) then
      X = VENCE;
    PTACUM = maxvalue(E - C - X, 0);
    -- What expires at the end of FECHA's month: what the months up to N before it earned (this row's
    -- VENCE plus what was consumed up to it) not taken by what was consumed up to FECHA, beyond what
    -- expired already.
    PTVENCER = minvalue(maxvalue(VENCE + CRACUM - C - X, 0), PTACUM);
    exit;
  end
  -- Months worked out for another setting (until the holder's next write): month by month.
  if (exists (select 1 from PUNTOS_MES where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_MES <= :MES_D)) then
    HAY = 1;
  IM = PUNTOS_INDICE_MES(MES_D);
  if (ULTIMA > FECHA) then
  begin
    select coalesce(sum(PTME_DB), 0), coalesce(sum(PTME_CR), 0) from PUNTOS_MES
     where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_MES < :MES_D
      into :E, :C;
    DBM = null;
    select PTME_DB, PTME_CR, PTME_ULTIMA from PUNTOS_MES
     where PTME_CLASE = :CLASE and PTME_COD = :COD and PTME_MES = :MES_D
      into :DBM, :CRM, :LULTIMA;
    if (DBM is not null and LULTIMA <= FECHA) then
    begin
      E = E + DBM;
      C = C + CRM;
    end
    else if (DBM is not null) then
    begin
      execute procedure PUNTOS_MOVIDO(:CLASE, :COD, :PRIMERO, :FECHA) returning_values :DBM, :CRM;
      E = E + DBM;
      C = C + CRM;
    end
  end
  if (N <= 0) then
  begin
    PTACUM = maxvalue(E - C, 0);
    exit;
  end
  TOPE = ((IM - N) / 12) * 100 + mod(IM - N, 12) + 1;
  open GANADOS;
  open CONSUMIDOS;
  fetch CONSUMIDOS into :BM, :BCR;
  if (row_count > 0) then
    HAYB = 1;
  while (1 = 1) do
  begin
    fetch GANADOS into :AM, :ADB;
    if (row_count = 0) then
      leave;
    K = PUNTOS_INDICE_MES(AM) + N;
    EACUM = EACUM + ADB;
    if (K < IM) then
    begin
      while (HAYB = 1 and PUNTOS_INDICE_MES(BM) <= K) do
      begin
        CACUM = CACUM + BCR;
        fetch CONSUMIDOS into :BM, :BCR;
        if (row_count = 0) then
          HAYB = 0;
      end
      V = EACUM - CACUM;
      if (V > X) then
        X = V;
    end
  end
  close CONSUMIDOS;
  close GANADOS;
  PTACUM = maxvalue(E - C - X, 0);
  PTVENCER = minvalue(maxvalue(EACUM - C - X, 0), PTACUM);
end^

-- The points of CLASE / COD at FECHA (PUNTOS_AL_CORTE), both null when the customer or seller has no
-- ledger at all. Reads the kept totals and one month row: never the whole ledger.
create or alter procedure PUNTOS_ACUMULADOS (CLASE char(1), COD varchar(20), FECHA date)
returns (PTACUM numeric(18,4), PTVENCER numeric(18,4))
as
declare E numeric(18,4);
declare C numeric(18,4);
declare ULTIMA date;
declare MESES integer;
declare TOTALES char(1);
declare HAY smallint;
begin
  FECHA = coalesce(FECHA, current_date);
  select PTSA_DB, PTSA_CR, PTSA_ULTIMA, PTSA_MESES, PTSA_TOTALES from PUNTOS_SALDO where PTSA_CLASE = :CLASE and PTSA_COD = :COD
    into :E, :C, :ULTIMA, :MESES, :TOTALES;
  if (row_count = 0) then
  begin
    PTACUM = null;
    PTVENCER = null;
    suspend;
    exit;
  end
  execute procedure PUNTOS_AL_CORTE(:CLASE, :COD, :FECHA, PUNTOS_MESES_VIGENCIA(), :E, :C, :ULTIMA, :MESES, :TOTALES)
    returning_values :PTACUM, :PTVENCER, :HAY;
  suspend;
end^

-- The customer's points at a date (the first argument is kept for the callers and not read): whole
-- points, rounded down.
create or alter procedure CONSULTA_PUNTOS_CLIENTE (ID integer, NIT varchar(20), FECHA date)
returns (PTACUM integer, PTVENCER integer)
as
declare A numeric(18,4);
declare V numeric(18,4);
begin
  select PTACUM, PTVENCER from PUNTOS_ACUMULADOS('C', :NIT, :FECHA) into :A, :V;
  PTACUM = floor(A);
  PTVENCER = floor(V);
  suspend;
end^

-- The seller's twin.
create or alter procedure CONSULTA_PUNTOS_VENDEDOR (VEND integer, FECHA date)
returns (PTACUM integer, PTVENCER integer)
as
declare A numeric(18,4);
declare V numeric(18,4);
begin
  select PTACUM, PTVENCER from PUNTOS_ACUMULADOS('V', cast(:VEND as varchar(20)), :FECHA) into :A, :V;
  PTACUM = floor(A);
  PTVENCER = floor(V);
  suspend;
end^

-- What both ledgers' trigger does with a row of CLASE ('C' the customer's, 'V' the seller's, the
-- holder's code as text) being inserted ('I'), updated ('U') or deleted ('D'), with its values before
-- (O_) and after (N_): the holder must exist; a program user writes only initial balances (type 31,
-- document 0, the points as a debit, no credit), under FACTURACION 13 (derechos.conf), every other row
-- being written by the database's own code (the invoices', receipts' and redemptions' triggers, marked
-- ESCRITURA_INTERNA) or the owner; and the row moves its holder's kept balances.
create or alter procedure PUNTOS_FILA_LIBRO (CLASE char(1), OPERACION char(1),
  O_ID integer, O_COD varchar(20), O_FECHA date, O_TIPO integer, O_DOC integer, O_DB numeric(18,4), O_CR numeric(18,4),
  N_ID integer, N_COD varchar(20), N_FECHA date, N_TIPO integer, N_DOC integer, N_DB numeric(18,4), N_CR numeric(18,4))
as
begin
  if (OPERACION = 'I' or (OPERACION = 'U' and N_COD is distinct from O_COD)) then
  begin
    if (CLASE = 'C') then
    begin
      if (not exists (select 1 from TERCEROS where TERC_NIT = :N_COD)) then
        exception E_TERCEROS 'El tercero ' || coalesce(:N_COD, '') || ' no existe.';
    end
    else if (not exists (select 1 from VENDEDORES where VEND_COD = cast(:N_COD as integer))) then
      exception E_TERCEROS 'El vendedor ' || coalesce(:N_COD, '') || ' no existe.';
  end
  if (not SESION_DEL_DUENO() and not TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0)) then
  begin
    -- A row written back as it is changes nothing.
    if (OPERACION = 'U' and N_ID is not distinct from O_ID and N_COD is not distinct from O_COD and N_FECHA is not distinct from O_FECHA
        and N_TIPO is not distinct from O_TIPO and N_DOC is not distinct from O_DOC and N_DB is not distinct from O_DB
        and N_CR is not distinct from O_CR) then
      exit;
    if ((OPERACION <> 'I' and (O_TIPO is distinct from 31 or O_DOC is distinct from 0))
        or (OPERACION <> 'D' and (N_TIPO is distinct from 31 or N_DOC is distinct from 0 or coalesce(N_CR, 0) <> 0))) then
      exception E_ACCESO;
  end
  if (OPERACION = 'U' and N_COD is not distinct from O_COD and N_FECHA is not distinct from O_FECHA
      and coalesce(N_DB, 0) = coalesce(O_DB, 0) and coalesce(N_CR, 0) = coalesce(O_CR, 0)) then
    exit;
  if (OPERACION <> 'I') then
    execute procedure PUNTOS_ASIENTE(:CLASE, :O_COD, :O_FECHA, :O_DB, :O_CR, -1);
  if (OPERACION <> 'D') then
    execute procedure PUNTOS_ASIENTE(:CLASE, :N_COD, :N_FECHA, :N_DB, :N_CR, 1);
end^

-- The ledgers' ids are the database's (the program inserts 0); a row's balance is not kept (stored
-- empty); the rest is PUNTOS_FILA_LIBRO's.
create or alter trigger PUNTOS_CLIENTE_BIUD for PUNTOS_CLIENTE active before insert or update or delete position 0 as
begin
  if (inserting and coalesce(new.PTCL_ID, 0) <= 0) then
    new.PTCL_ID = gen_id(GEN_PUNTOS_CLIENTE, 1);
  if (not deleting) then
    new.PTCL_SALDO = null;
  execute procedure PUNTOS_FILA_LIBRO('C', iif(inserting, 'I', iif(updating, 'U', 'D')),
    old.PTCL_ID, old.PTCL_NIT, old.PTCL_FECHA, old.PTCL_TIPODOC, old.PTCL_IDDOC, old.PTCL_DB, old.PTCL_CR,
    new.PTCL_ID, new.PTCL_NIT, new.PTCL_FECHA, new.PTCL_TIPODOC, new.PTCL_IDDOC, new.PTCL_DB, new.PTCL_CR);
end^

create or alter trigger PUNTOS_VENDEDOR_BIUD for PUNTOS_VENDEDOR active before insert or update or delete position 0 as
begin
  if (inserting and coalesce(new.PTVT_ID, 0) <= 0) then
    new.PTVT_ID = gen_id(GEN_PUNTOS_VENDEDOR, 1);
  if (not deleting) then
    new.PTVT_SALDO = null;
  execute procedure PUNTOS_FILA_LIBRO('V', iif(inserting, 'I', iif(updating, 'U', 'D')),
    old.PTVT_ID, cast(old.VEND_COD as varchar(20)), old.PTVT_FECHA, old.PTVT_TIPODOC, old.PTVT_IDDOC, old.PTVT_DB, old.PTVT_CR,
    new.PTVT_ID, cast(new.VEND_COD as varchar(20)), new.PTVT_FECHA, new.PTVT_TIPODOC, new.PTVT_IDDOC, new.PTVT_DB, new.PTVT_CR);
end^

-- Holders kept before their months carried running figures get them, once.
execute block as
declare CLASE char(1);
declare COD varchar(20);
begin
  for select PTSA_CLASE, PTSA_COD from PUNTOS_SALDO where PTSA_TOTALES is null into :CLASE, :COD do
    execute procedure PUNTOS_REHAGA_VENCE(:CLASE, :COD);
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The grant (docs/puntos.md, "Earning"). A registered, live invoice earns its customer one ledger row
-- (type 31, the invoice's id): the sum over its live lines of base units (quantity x factor) x the
-- item's PTAR_FACTOR, times the factor of the special day covering the invoice's date and the hour it
-- was registered (the highest when several do; 1 when none). A registered, live cash receipt earns, per
-- line that carries a code of COMISIONES_PUNTOS ("T.Com:"), the amount it pays x COPU_FACTORCL to the
-- receipt's customer (one row, type 61). The sellers earn only when FACTURACION / FACTURAS "ACUMULAR
-- PUNTOS DE VENTAS POR VENDEDOR" is "SI": the invoice's seller its points as the customer (type 31), and
-- the seller of each invoice a receipt pays the amount paid x COPU_FACTOR (type 61). Each document's
-- rows are worked out again whole whenever it or its lines change: a document never grants twice, and
-- its annulment or deletion takes its rows away. The owner's bulk load grants nothing.

set term ^ ;

-- Whether the sellers earn points.
create or alter function PUNTOS_VENDEDORES_ACTIVOS returns boolean
as
begin
  return exists (select 1 from CONFIGURACION
                  where CONF_MODULO = 'FACTURACION' and CONF_CATEGORIA = 'FACTURAS'
                    and CONF_PROPIEDAD = 'ACUMULAR PUNTOS DE VENTAS POR VENDEDOR' and upper(trim(CONF_VALOR)) = 'SI');
end^

-- The factor of the special days covering FECHA at HORA (1 when none).
create or alter function PUNTOS_FACTOR_DIA (FECHA date, HORA time) returns integer
as
declare F integer;
begin
  select max(PTDE_FACTOR) from PUNTOS_DIASESPECIAL
   where PTDE_FECINI <= :FECHA and coalesce(PTDE_FECFIN, PTDE_FECINI) >= :FECHA
     and (PTDE_HORINI is null or PTDE_HORINI <= :HORA) and (PTDE_HORFIN is null or PTDE_HORFIN >= :HORA)
     and PTDE_FACTOR > 0
    into :F;
  return coalesce(F, 1);
end^

-- The one row of document (TIPO, ID) in a ledger for one customer or seller: written, changed or
-- removed (0 points) to match; any other row of that document for another holder goes. As the
-- database's own code.
create or alter procedure PUNTOS_ESCRIBA (CLASE char(1), TIPO integer, ID integer, COD varchar(20), FECHA date, PUNTOS numeric(18,4))
as
declare FILA integer;
declare MARCADA boolean;
begin
  PUNTOS = coalesce(PUNTOS, 0);
  MARCADA = TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0);
  if (not MARCADA) then
    execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  FILA = null;
  if (CLASE = 'C') then
  begin
    select first 1 PTCL_ID from PUNTOS_CLIENTE where PTCL_TIPODOC = :TIPO and PTCL_IDDOC = :ID and PTCL_NIT = :COD
      into :FILA;
    delete from PUNTOS_CLIENTE where PTCL_TIPODOC = :TIPO and PTCL_IDDOC = :ID and PTCL_ID is distinct from :FILA;
    if (COD is null or PUNTOS = 0) then
      delete from PUNTOS_CLIENTE where PTCL_ID = :FILA;
    else if (FILA is null) then
      insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR)
        values (0, :COD, :FECHA, :TIPO, :ID, iif(:PUNTOS > 0, :PUNTOS, 0), iif(:PUNTOS < 0, -:PUNTOS, 0));
    else
      update PUNTOS_CLIENTE set PTCL_FECHA = :FECHA, PTCL_DB = iif(:PUNTOS > 0, :PUNTOS, 0), PTCL_CR = iif(:PUNTOS < 0, -:PUNTOS, 0)
       where PTCL_ID = :FILA;
  end
  else
  begin
    select first 1 PTVT_ID from PUNTOS_VENDEDOR where PTVT_TIPODOC = :TIPO and PTVT_IDDOC = :ID and VEND_COD = cast(:COD as integer)
      into :FILA;
    -- An invoice names one seller (a receipt may pay several sellers' invoices: its rows are all
    -- written again by PUNTOS_RECIBO).
    if (TIPO <> 61) then
      delete from PUNTOS_VENDEDOR where PTVT_TIPODOC = :TIPO and PTVT_IDDOC = :ID and PTVT_ID is distinct from :FILA;
    if (COD is null or PUNTOS = 0) then
      delete from PUNTOS_VENDEDOR where PTVT_ID = :FILA;
    else if (FILA is null) then
      insert into PUNTOS_VENDEDOR (PTVT_ID, VEND_COD, PTVT_FECHA, PTVT_TIPODOC, PTVT_IDDOC, PTVT_DB, PTVT_CR)
        values (0, cast(:COD as integer), :FECHA, :TIPO, :ID, iif(:PUNTOS > 0, :PUNTOS, 0), iif(:PUNTOS < 0, -:PUNTOS, 0));
    else
      update PUNTOS_VENDEDOR set PTVT_FECHA = :FECHA, PTVT_DB = iif(:PUNTOS > 0, :PUNTOS, 0), PTVT_CR = iif(:PUNTOS < 0, -:PUNTOS, 0)
       where PTVT_ID = :FILA;
  end
  if (not MARCADA) then
    execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
end^

-- Every row of document (TIPO, ID) in one ledger goes, as the database's own code.
create or alter procedure PUNTOS_BORRE (CLASE char(1), TIPO integer, ID integer)
as
declare MARCADA boolean;
begin
  MARCADA = TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0);
  if (not MARCADA) then
    execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  if (CLASE = 'C') then
    delete from PUNTOS_CLIENTE where PTCL_TIPODOC = :TIPO and PTCL_IDDOC = :ID;
  else
    delete from PUNTOS_VENDEDOR where PTVT_TIPODOC = :TIPO and PTVT_IDDOC = :ID;
  if (not MARCADA) then
    execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
end^

-- The points of invoice ID (its lines read under ID, or under ID_LINEAS too while a draft's lines
-- follow it to its id), written to the customer's and, when the sellers earn, the seller's ledger.
create or alter procedure PUNTOS_FACTURA (ID integer, ID_LINEAS integer)
as
declare FECHA date;
declare NIT varchar(20);
declare VEND integer;
declare ANULADO char(1);
declare HORA time;
declare PUNTOS numeric(18,4);
begin
  if (ID is null or ID <= 0) then
    exit;
  ANULADO = null;
  select FACT_FECHA, TERC_NIT, VEND_COD, FACT_ANULADO from FACTURAS where FACT_ID = :ID
    into :FECHA, :NIT, :VEND, :ANULADO;
  if (ANULADO is distinct from 'N') then
  begin
    execute procedure PUNTOS_BORRE('C', 31, :ID);
    execute procedure PUNTOS_BORRE('V', 31, :ID);
    exit;
  end
  select coalesce(sum(cast(coalesce(d.FADE_CANT, 0) * coalesce(nullif(d.FADE_FACTOR, 0), 1) as numeric(18,4)) * p.PTAR_FACTOR), 0)
    from FACTURAS_DETALLE d
    join PUNTOS_ARTICULOS p on p.PTAR_COD = d.ARTI_COD
   where d.FACT_ID in (:ID, coalesce(:ID_LINEAS, :ID)) and coalesce(d.FADE_ANULADO, 'N') = 'N'
    into :PUNTOS;
  if (PUNTOS <> 0) then
  begin
    -- The hour the invoice was registered (its insert audit row; now while it is being registered).
    select first 1 AUDI_HORA from AUDITORIA where TIDO_COD = 31 and AUDI_OPER = 'I' and AUDI_IDDOC = :ID order by AUDI_ID
      into :HORA;
    PUNTOS = PUNTOS * PUNTOS_FACTOR_DIA(FECHA, coalesce(HORA, current_time));
  end
  NIT = nullif(trim(NIT), '');
  if (NIT is not null and not exists (select 1 from TERCEROS where TERC_NIT = :NIT)) then
    NIT = null;
  execute procedure PUNTOS_ESCRIBA('C', 31, :ID, :NIT, :FECHA, :PUNTOS);
  if (VEND is not null and not exists (select 1 from VENDEDORES where VEND_COD = :VEND)) then
    VEND = null;
  if (not PUNTOS_VENDEDORES_ACTIVOS()) then
    VEND = null;
  execute procedure PUNTOS_ESCRIBA('V', 31, :ID, :VEND, :FECHA, :PUNTOS);
end^

-- The points of cash receipt ID: its customer's by the codes' customer factors, and (when the sellers
-- earn) each paid invoice's seller's by the codes' seller factors.
create or alter procedure PUNTOS_RECIBO (ID integer)
as
declare FECHA date;
declare NIT varchar(20);
declare ANULADO char(1);
declare PUNTOS numeric(18,4);
declare VEND integer;
begin
  if (ID is null or ID <= 0) then
    exit;
  ANULADO = null;
  select RECA_FECHA, TERC_NIT, RECA_ANULADO from RECIBOS_CAJA where RECA_ID = :ID into :FECHA, :NIT, :ANULADO;
  execute procedure PUNTOS_BORRE('V', 61, :ID);
  if (ANULADO is distinct from 'N') then
  begin
    execute procedure PUNTOS_BORRE('C', 61, :ID);
    exit;
  end
  select coalesce(sum(d.RCDE_ABONO * c.COPU_FACTORCL), 0)
    from RECIBOS_CAJA_DETALLE d
    join COMISIONES_PUNTOS c on c.COPU_COD = d.RCDE_COMIP
   where d.RECA_ID = :ID and coalesce(d.RCDE_ANULADO, 'N') = 'N'
    into :PUNTOS;
  NIT = nullif(trim(NIT), '');
  if (NIT is not null and not exists (select 1 from TERCEROS where TERC_NIT = :NIT)) then
    NIT = null;
  execute procedure PUNTOS_ESCRIBA('C', 61, :ID, :NIT, :FECHA, :PUNTOS);
  if (not PUNTOS_VENDEDORES_ACTIVOS()) then
    exit;
  for select f.VEND_COD, sum(d.RCDE_ABONO * c.COPU_FACTOR)
        from RECIBOS_CAJA_DETALLE d
        join COMISIONES_PUNTOS c on c.COPU_COD = d.RCDE_COMIP
        join FACTURAS f on f.FACT_ID = d.RCDE_IDDOC
        join VENDEDORES v on v.VEND_COD = f.VEND_COD
       where d.RECA_ID = :ID and d.RCDE_TIPODOC = 31 and coalesce(d.RCDE_ANULADO, 'N') = 'N'
       group by 1
        into :VEND, :PUNTOS do
    execute procedure PUNTOS_ESCRIBA('V', 61, :ID, :VEND, :FECHA, :PUNTOS);
end^

create or alter trigger FACTURAS_PUNTOS_AIUD for FACTURAS active after insert or update or delete position 20 as
begin
  if (CARGA_MASIVA()) then
    exit;
  if (deleting) then
  begin
    if (old.FACT_ID > 0) then
    begin
      execute procedure PUNTOS_BORRE('C', 31, old.FACT_ID);
      execute procedure PUNTOS_BORRE('V', 31, old.FACT_ID);
    end
    exit;
  end
  if (new.FACT_ID <= 0) then
    exit;
  if (inserting) then
    execute procedure PUNTOS_FACTURA(new.FACT_ID, null);
  else if (old.FACT_ID <= 0) then
    execute procedure PUNTOS_FACTURA(new.FACT_ID, old.FACT_ID);
  else if (new.FACT_ANULADO is distinct from old.FACT_ANULADO or new.FACT_FECHA is distinct from old.FACT_FECHA
           or new.TERC_NIT is distinct from old.TERC_NIT or new.VEND_COD is distinct from old.VEND_COD) then
    execute procedure PUNTOS_FACTURA(new.FACT_ID, null);
end^

create or alter trigger FACTURAS_DETALLE_PUNTOS_AIUD for FACTURAS_DETALLE active after insert or update or delete position 20 as
begin
  if (CARGA_MASIVA()) then
    exit;
  if (not inserting and old.FACT_ID > 0) then
    if (deleting or new.FACT_ID is distinct from old.FACT_ID) then
      execute procedure PUNTOS_FACTURA(old.FACT_ID, null);
  if (not deleting and new.FACT_ID > 0) then
    if (inserting or new.FACT_ID is distinct from old.FACT_ID or new.ARTI_COD is distinct from old.ARTI_COD
        or new.FADE_CANT is distinct from old.FADE_CANT or new.FADE_FACTOR is distinct from old.FADE_FACTOR
        or new.FADE_ANULADO is distinct from old.FADE_ANULADO) then
      execute procedure PUNTOS_FACTURA(new.FACT_ID, null);
end^

create or alter trigger RECIBOS_CAJA_PUNTOS_AIUD for RECIBOS_CAJA active after insert or update or delete position 20 as
begin
  -- The owner's bulk load leaves the receipts' points, as the invoices' (velquor-db generate).
  if (CARGA_MASIVA()) then
    exit;
  if (deleting) then
  begin
    if (old.RECA_ID > 0) then
    begin
      execute procedure PUNTOS_BORRE('C', 61, old.RECA_ID);
      execute procedure PUNTOS_BORRE('V', 61, old.RECA_ID);
    end
    exit;
  end
  if (new.RECA_ID <= 0) then
    exit;
  if (inserting or old.RECA_ID <= 0 or new.RECA_ANULADO is distinct from old.RECA_ANULADO
      or new.RECA_FECHA is distinct from old.RECA_FECHA or new.TERC_NIT is distinct from old.TERC_NIT) then
    execute procedure PUNTOS_RECIBO(new.RECA_ID);
end^

create or alter trigger RECIBOS_CAJA_DET_PUNTOS_AIUD for RECIBOS_CAJA_DETALLE active after insert or update or delete position 20 as
begin
  if (CARGA_MASIVA()) then
    exit;
  if (not inserting and old.RECA_ID > 0) then
    if (deleting or new.RECA_ID is distinct from old.RECA_ID) then
      execute procedure PUNTOS_RECIBO(old.RECA_ID);
  if (not deleting and new.RECA_ID > 0) then
    if (inserting or new.RECA_ID is distinct from old.RECA_ID or new.RCDE_ABONO is distinct from old.RCDE_ABONO
        or new.RCDE_COMIP is distinct from old.RCDE_COMIP or new.RCDE_ANULADO is distinct from old.RCDE_ANULADO
        or new.RCDE_IDDOC is distinct from old.RCDE_IDDOC) then
      execute procedure PUNTOS_RECIBO(new.RECA_ID);
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The redemptions (type 81). A customer redemption registered (inserted with its id, or the draft
-- given one) and live consumes its points: one ledger row (type 81, its id, the points as a credit,
-- its date). Under the lock of the customer's kept balance, the database refuses one beyond the points
-- accumulated at its date (whole points), so two at once never both pass: the second waits for the
-- first and is refused when the first is committed. Its annulment gives the points back (the row goes),
-- its deletion (an administrator's, once annulled) removes what is left; the audit rows say so (type 81:
-- 'I', 'A', 'D'), and the voucher goes with the annulment. A seller redemption is the same on the
-- seller's ledger; its points may be left empty or 0 (nothing consumed).

set term ^ ;

-- The check of a redemption of PUNTOS by CLASE / COD at FECHA, under the holder's lock.
create or alter procedure PUNTOS_VERIFIQUE_REDENCION (CLASE char(1), COD varchar(20), FECHA date, PUNTOS numeric(18,4))
as
declare BLOQUEO char(1);
declare ACUM numeric(18,4);
declare ENTERO integer;
begin
  select PTSA_CLASE from PUNTOS_SALDO where PTSA_CLASE = :CLASE and PTSA_COD = :COD with lock into :BLOQUEO;
  select PTACUM from PUNTOS_ACUMULADOS(:CLASE, :COD, :FECHA) into :ACUM;
  if (ACUM is null) then
    exception E_TERCEROS 'No hay puntos acumulados.';
  ENTERO = floor(ACUM);
  if (PUNTOS > ENTERO) then
    exception E_TERCEROS 'El acumulado de puntos ' || ENTERO || 'es insuficiente para esta redención.';
end^

create or alter trigger PUNTOS_REDENCION_BIU for PUNTOS_REDENCION active before insert or update position 0 as
begin
  new.PTRE_ANULADO = coalesce(new.PTRE_ANULADO, 'N');
  if (updating) then
  begin
    if (old.PTRE_ID > 0 and new.PTRE_ID is distinct from old.PTRE_ID) then
      exception E_TERCEROS 'La redención ' || coalesce(old.PREF_PRE, '') || old.PTRE_NUMERO || ' ya está registrada y no puede cambiar de identificación.';
    if (old.PTRE_ID > 0 and old.PTRE_ANULADO = 'S' and new.PTRE_ANULADO is distinct from 'S') then
      exception E_TERCEROS 'La redención ' || coalesce(old.PREF_PRE, '') || old.PTRE_NUMERO || ' está anulada y no puede recuperarse.';
  end
  if (new.PTRE_ID <= 0 or new.PTRE_ANULADO <> 'N') then
    exit;
  if (inserting or old.PTRE_ID <= 0 or new.PTRE_NIT is distinct from old.PTRE_NIT or new.PTRE_FECHA is distinct from old.PTRE_FECHA
      or new.PTRE_PUNTOS is distinct from old.PTRE_PUNTOS) then
  begin
    if (coalesce(new.PTRE_PUNTOS, 0) <= 0) then
      exception E_TERCEROS 'Debe indicar los puntos a redimir.';
    if (new.PTRE_FECHA is null) then
      new.PTRE_FECHA = current_date;
    -- Its own consumption (a stored redemption written again) is not counted against it.
    if (updating and old.PTRE_ID > 0) then
      execute procedure PUNTOS_BORRE('C', 81, old.PTRE_ID);
    execute procedure PUNTOS_VERIFIQUE_REDENCION('C', new.PTRE_NIT, new.PTRE_FECHA, new.PTRE_PUNTOS);
  end
end^

create or alter trigger PUNTOS_REDENCION_AIUD for PUNTOS_REDENCION active after insert or update or delete position 0 as
begin
  if (deleting) then
  begin
    if (old.PTRE_ID > 0) then
    begin
      execute procedure PUNTOS_BORRE('C', 81, old.PTRE_ID);
      execute procedure ANULE_CONTABILIZACION(81, old.PTRE_ID);
      execute procedure GRABE_AUDITORIA(81, old.PTRE_ID, 'D', coalesce(old.PREF_PRE, '') || old.PTRE_NUMERO);
    end
    exit;
  end
  if (new.PTRE_ID <= 0) then
    exit;
  if (inserting or old.PTRE_ID <= 0) then
  begin
    if (not CARGA_MASIVA()) then
      execute procedure REGISTRE_DOCUMENTO(81, new.PTRE_ID, coalesce(new.PREF_PRE, ''), new.PTRE_NUMERO);
    if (new.PTRE_ANULADO = 'N') then
      execute procedure PUNTOS_ESCRIBA('C', 81, new.PTRE_ID, new.PTRE_NIT, new.PTRE_FECHA, -new.PTRE_PUNTOS);
    exit;
  end
  if (old.PTRE_ANULADO = 'N' and new.PTRE_ANULADO = 'S') then
  begin
    execute procedure PUNTOS_BORRE('C', 81, new.PTRE_ID);
    execute procedure ANULE_CONTABILIZACION(81, new.PTRE_ID);
    execute procedure GRABE_AUDITORIA(81, new.PTRE_ID, 'A', coalesce(new.PREF_PRE, '') || new.PTRE_NUMERO);
    exit;
  end
  if (new.PTRE_ANULADO = 'N' and (new.PTRE_NIT is distinct from old.PTRE_NIT or new.PTRE_FECHA is distinct from old.PTRE_FECHA
                                  or new.PTRE_PUNTOS is distinct from old.PTRE_PUNTOS)) then
    execute procedure PUNTOS_ESCRIBA('C', 81, new.PTRE_ID, new.PTRE_NIT, new.PTRE_FECHA, -new.PTRE_PUNTOS);
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.PTRE_NUMERO is distinct from old.PTRE_NUMERO) then
    execute procedure AVANCE_PREFIJO(81, coalesce(new.PREF_PRE, ''), new.PTRE_NUMERO);
end^

create or alter trigger PUNTOS_VEND_REDENCION_BIU_SALDO for PUNTOS_VEND_REDENCION active before insert or update position 1 as
begin
  new.PTVR_ANULADO = coalesce(new.PTVR_ANULADO, 'N');
  if (updating) then
  begin
    if (old.PTVR_ID > 0 and new.PTVR_ID is distinct from old.PTVR_ID) then
      exception E_TERCEROS 'La redención ' || old.PTVR_NUMERO || ' ya está registrada y no puede cambiar de identificación.';
    if (old.PTVR_ID > 0 and old.PTVR_ANULADO = 'S' and new.PTVR_ANULADO is distinct from 'S') then
      exception E_TERCEROS 'La redención ' || old.PTVR_NUMERO || ' está anulada y no puede recuperarse.';
  end
  if (new.PTVR_ID <= 0 or new.PTVR_ANULADO <> 'N') then
    exit;
  if (new.PTVR_FECHA is null) then
    new.PTVR_FECHA = current_date;
  if (coalesce(new.PTVR_PUNTOS, 0) <= 0) then
    exit;
  if (inserting or old.PTVR_ID <= 0 or new.PTVR_VEND is distinct from old.PTVR_VEND or new.PTVR_FECHA is distinct from old.PTVR_FECHA
      or new.PTVR_PUNTOS is distinct from old.PTVR_PUNTOS) then
  begin
    if (new.PTVR_VEND is null) then
      exception E_TERCEROS 'Debe indicar el vendedor de la redención.';
    if (updating and old.PTVR_ID > 0) then
      execute procedure PUNTOS_BORRE('V', 81, old.PTVR_ID);
    execute procedure PUNTOS_VERIFIQUE_REDENCION('V', cast(new.PTVR_VEND as varchar(20)), new.PTVR_FECHA, new.PTVR_PUNTOS);
  end
end^

create or alter trigger PUNTOS_VEND_REDENCION_AIUD for PUNTOS_VEND_REDENCION active after insert or update or delete position 0 as
begin
  if (deleting) then
  begin
    if (old.PTVR_ID > 0) then
    begin
      execute procedure PUNTOS_BORRE('V', 81, old.PTVR_ID);
      execute procedure GRABE_AUDITORIA(81, old.PTVR_ID, 'D', old.PTVR_NUMERO);
    end
    exit;
  end
  if (new.PTVR_ID <= 0) then
    exit;
  if (inserting or old.PTVR_ID <= 0) then
  begin
    if (not CARGA_MASIVA()) then
      execute procedure GRABE_AUDITORIA(81, new.PTVR_ID, 'I', new.PTVR_NUMERO);
    if (new.PTVR_ANULADO = 'N') then
      execute procedure PUNTOS_ESCRIBA('V', 81, new.PTVR_ID, new.PTVR_VEND, new.PTVR_FECHA, -coalesce(new.PTVR_PUNTOS, 0));
    exit;
  end
  if (old.PTVR_ANULADO = 'N' and new.PTVR_ANULADO = 'S') then
  begin
    execute procedure PUNTOS_BORRE('V', 81, new.PTVR_ID);
    execute procedure GRABE_AUDITORIA(81, new.PTVR_ID, 'A', new.PTVR_NUMERO);
    exit;
  end
  if (new.PTVR_ANULADO = 'N' and (new.PTVR_VEND is distinct from old.PTVR_VEND or new.PTVR_FECHA is distinct from old.PTVR_FECHA
                                  or new.PTVR_PUNTOS is distinct from old.PTVR_PUNTOS)) then
    execute procedure PUNTOS_ESCRIBA('V', 81, new.PTVR_ID, new.PTVR_VEND, new.PTVR_FECHA, -coalesce(new.PTVR_PUNTOS, 0));
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The reports.

set term ^ ;

-- The customers from DESDE to HASTA (their NITs) with their points at CORTE: with INCLUIR 'S' every
-- customer (CLIENTES) and every third party with a ledger, else only those with points left. The kept
-- totals of the range in key order, each holder's third party and its one month row at or before
-- CORTE's read by key (PUNTOS_AL_CORTE), never every month of every holder.
create or alter procedure REPORTE_PUNTOS (DESDE varchar(60), HASTA varchar(60), CORTE date, INCLUIR char(1))
returns (NIT varchar(60), NOMBRE varchar(60), DIRECCION varchar(60), TELEFONO varchar(40), PTACUM integer, PTVENCER integer)
as
declare N integer;
declare MES_D integer;
declare TODOS char(1);
declare E numeric(18,4);
declare C numeric(18,4);
declare ULTIMA date;
declare MESES integer;
declare TOTALES char(1);
declare A numeric(18,4);
declare V numeric(18,4);
declare HAY smallint;
begin
  CORTE = coalesce(CORTE, current_date);
  TODOS = iif(upper(coalesce(INCLUIR, 'N')) = 'S', 'S', 'N');
  N = PUNTOS_MESES_VIGENCIA();
  MES_D = PUNTOS_MES_DE(CORTE);
  for select s.PTSA_COD, t.TERC_NOM, t.TERC_DIR, t.TERC_TEL, s.PTSA_DB, s.PTSA_CR, s.PTSA_ULTIMA, s.PTSA_MESES, s.PTSA_TOTALES
        from PUNTOS_SALDO s
        join TERCEROS t on t.TERC_NIT = s.PTSA_COD
       where s.PTSA_CLASE = 'C' and s.PTSA_COD >= :DESDE and s.PTSA_COD <= :HASTA
       order by s.PTSA_CLASE, s.PTSA_COD
        into :NIT, :NOMBRE, :DIRECCION, :TELEFONO, :E, :C, :ULTIMA, :MESES, :TOTALES do
  begin
    execute procedure PUNTOS_AL_CORTE('C', :NIT, :CORTE, :N, :E, :C, :ULTIMA, :MESES, :TOTALES)
      returning_values :A, :V, :HAY;
    -- A holder without months up to CORTE is one of the customers without points, below.
    if (HAY = 1) then
    begin
      PTACUM = floor(A);
      PTVENCER = floor(V);
      if (TODOS = 'S' or PTACUM <> 0 or PTVENCER <> 0) then
        suspend;
    end
  end
  if (TODOS <> 'S') then
    exit;
  -- The customers without a ledger (or none in the months up to CORTE), with no points.
  PTACUM = 0;
  PTVENCER = 0;
  for select t.TERC_NIT, t.TERC_NOM, t.TERC_DIR, t.TERC_TEL
        from CLIENTES c
        join TERCEROS t on t.TERC_NIT = c.TERC_NIT
       where c.TERC_NIT >= :DESDE and c.TERC_NIT <= :HASTA
         and not exists (select 1 from PUNTOS_MES m where m.PTME_CLASE = 'C' and m.PTME_COD = c.TERC_NIT and m.PTME_MES <= :MES_D)
        into :NIT, :NOMBRE, :DIRECCION, :TELEFONO do
    suspend;
end^

-- Per seller from DESDE to HASTA, the movements of their ledger from INICIO to FIN with what produced
-- them: an invoice (FECDOC, NUMDOC, MONDOC, the customer), each line of a receipt that paid one of the
-- seller's invoices under a code (the invoice, then FECREC, NUMREC, MONREC the amount paid, COMI the
-- code, DB its points), a redemption (its date and number, CR the points, the prize as CLIENTE), an
-- initial balance (its date, DB). By seller, date and row.
create or alter procedure PUNTOS_VENDEDOR_FECHAS (DESDE integer, HASTA integer, INICIO date, FIN date)
returns (CODVEN integer, NOMVEN varchar(60), FECDOC date, NUMDOC varchar(10), MONDOC numeric(15,2), FECREC date,
         NUMREC varchar(10), MONREC numeric(15,2), COMI varchar(2), DB numeric(15,4), CR numeric(15,4), CLIENTE varchar(60))
as
declare TIPO integer;
declare IDDOC integer;
declare FECHA date;
declare FDB numeric(15,4);
declare FCR numeric(15,4);
begin
  for select p.VEND_COD, v.VEND_NOMBRE, p.PTVT_TIPODOC, p.PTVT_IDDOC, p.PTVT_FECHA, p.PTVT_DB, p.PTVT_CR
        from PUNTOS_VENDEDOR p
        left join VENDEDORES v on v.VEND_COD = p.VEND_COD
       where p.VEND_COD >= :DESDE and p.VEND_COD <= :HASTA and p.PTVT_FECHA >= :INICIO and p.PTVT_FECHA <= :FIN
       order by p.VEND_COD, p.PTVT_FECHA, p.PTVT_ID
        into :CODVEN, :NOMVEN, :TIPO, :IDDOC, :FECHA, :FDB, :FCR do
  begin
    FECDOC = FECHA; NUMDOC = null; MONDOC = null; FECREC = null; NUMREC = null; MONREC = null; COMI = null;
    DB = coalesce(FDB, 0); CR = coalesce(FCR, 0); CLIENTE = null;
    if (TIPO = 61) then
    begin
      for select f.FACT_FECHA, substring(f.PREF_PRE || f.FACT_NUMERO from 1 for 10), f.FACT_TOTAL, r.RECA_FECHA,
                 substring(r.PREF_PRE || r.RECA_NUMERO from 1 for 10), d.RCDE_ABONO, d.RCDE_COMIP,
                 cast(d.RCDE_ABONO * c.COPU_FACTOR as numeric(15,4)), coalesce(nullif(trim(f.FACT_NOMCLIENTE), ''), t.TERC_NOM)
            from RECIBOS_CAJA_DETALLE d
            join RECIBOS_CAJA r on r.RECA_ID = d.RECA_ID
            join COMISIONES_PUNTOS c on c.COPU_COD = d.RCDE_COMIP
            join FACTURAS f on f.FACT_ID = d.RCDE_IDDOC
            left join TERCEROS t on t.TERC_NIT = f.TERC_NIT
           where d.RECA_ID = :IDDOC and d.RCDE_TIPODOC = 31 and coalesce(d.RCDE_ANULADO, 'N') = 'N' and f.VEND_COD = :CODVEN
           order by d.RCDE_ITEM
            into :FECDOC, :NUMDOC, :MONDOC, :FECREC, :NUMREC, :MONREC, :COMI, :DB, :CLIENTE do
      begin
        CR = 0;
        suspend;
      end
    end
    else
    begin
      if (TIPO = 31 and IDDOC > 0) then
        select f.FACT_FECHA, substring(f.PREF_PRE || f.FACT_NUMERO from 1 for 10), f.FACT_TOTAL,
               coalesce(nullif(trim(f.FACT_NOMCLIENTE), ''), t.TERC_NOM)
          from FACTURAS f left join TERCEROS t on t.TERC_NIT = f.TERC_NIT
         where f.FACT_ID = :IDDOC
          into :FECDOC, :NUMDOC, :MONDOC, :CLIENTE;
      else if (TIPO = 81) then
        select PTVR_NUMERO, PTVR_PREMIO from PUNTOS_VEND_REDENCION where PTVR_ID = :IDDOC into :NUMDOC, :CLIENTE;
      suspend;
    end
  end
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The print rows of a redemption.

set term ^ ;

-- Customer redemption ID as its print draws it: one row (none for an id that is no redemption). The
-- points left and about to expire are the customer's at the redemption's date, this one consumed.
create or alter procedure IMPR_REDENCION (ID integer)
returns (NUMERO varchar(6), FECHA date, NIT varchar(20), NOMCLIENTE varchar(60), DIR varchar(60), TEL varchar(60),
         PREMIO varchar(15), NOMPREMIO varchar(60), PUNTOS integer, PUNTOSACUM integer, PUNTOSVENC integer, PREF varchar(4))
as
begin
  for select r.PTRE_NUMERO, r.PTRE_FECHA, r.PTRE_NIT, t.TERC_NOM, t.TERC_DIR, t.TERC_TEL, r.PTPR_COD, p.PTPR_NOMBRE,
             r.PTRE_PUNTOS, r.PREF_PRE
        from PUNTOS_REDENCION r
        left join TERCEROS t on t.TERC_NIT = r.PTRE_NIT
        left join PUNTOS_PREMIOS p on p.PTPR_COD = r.PTPR_COD
       where r.PTRE_ID = :ID
        into :NUMERO, :FECHA, :NIT, :NOMCLIENTE, :DIR, :TEL, :PREMIO, :NOMPREMIO, :PUNTOS, :PREF do
  begin
    PUNTOSACUM = 0;
    PUNTOSVENC = 0;
    select coalesce(PTACUM, 0), coalesce(PTVENCER, 0) from CONSULTA_PUNTOS_CLIENTE(0, :NIT, :FECHA) into :PUNTOSACUM, :PUNTOSVENC;
    suspend;
  end
end^

-- Seller redemption ID in the same columns: NIT the seller's identification (its code when the master
-- has none), NOMCLIENTE its name, DIR its address (else its third party's), TEL its phones, PREMIO empty and NOMPREMIO the prize typed, the points left and
-- about to expire the seller's at the redemption's date.
create or alter procedure IMPR_REDENCIONV (ID integer)
returns (NUMERO varchar(6), FECHA date, NIT varchar(20), NOMCLIENTE varchar(60), DIR varchar(60), TEL varchar(60),
         PREMIO varchar(15), NOMPREMIO varchar(60), PUNTOS integer, PUNTOSACUM integer, PUNTOSVENC integer, PREF varchar(4))
as
declare VEND integer;
declare CANT numeric(15,2);
begin
  for select r.PTVR_NUMERO, r.PTVR_FECHA, r.PTVR_VEND, v.VEND_NOMBRE, coalesce(nullif(trim(v.VEND_DIRECCION), ''), t.TERC_DIR),
             coalesce(nullif(trim(v.VEND_TELEFONOS), ''), t.TERC_TEL), r.PTVR_PREMIO, r.PTVR_PUNTOS,
             nullif(trim(v.VEND_NIT), '')
        from PUNTOS_VEND_REDENCION r
        left join VENDEDORES v on v.VEND_COD = r.PTVR_VEND
        left join TERCEROS t on t.TERC_NIT = v.VEND_NIT
       where r.PTVR_ID = :ID
        into :NUMERO, :FECHA, :VEND, :NOMCLIENTE, :DIR, :TEL, :NOMPREMIO, :CANT, :NIT do
  begin
    NIT = coalesce(NIT, VEND);
    PREMIO = null;
    PREF = '';
    PUNTOS = floor(coalesce(CANT, 0));
    PUNTOSACUM = 0;
    PUNTOSVENC = 0;
    select coalesce(PTACUM, 0), coalesce(PTVENCER, 0) from CONSULTA_PUNTOS_VENDEDOR(:VEND, :FECHA) into :PUNTOSACUM, :PUNTOSVENC;
    suspend;
  end
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The posting of a customer redemption (type 81) through the sales interface of type 81 of its prefix.
-- The accounts rule: the redemption's value is its points x the value of a point (FACTURACION / PUNTOS
-- "VALOR DEL PUNTO", 1 when missing or not a number);
--   debit  INVE_CTACOSTO: the cost of the loyalty plan (the prizes given),
--   credit INVE_CTACLIENTE: the points owed to customers, which the redemption settles,
-- both with the customer's third party; the NIIF book the same from INTERFAZ_VENTAS_NIIF. A value of 0
-- posts an empty voucher's error (nothing to post). Errors: 2 the voucher type and prefix, 3 the
-- interface, 4 no local proposal for the NIIF pass, 5 the redemption, 10-15 an account, 20 unbalanced.

set term ^ ;

create or alter function PUNTOS_VALOR_PUNTO returns numeric(15,4)
as
declare VALOR varchar(100);
begin
  select trim(CONF_VALOR) from CONFIGURACION
   where CONF_MODULO = 'FACTURACION' and CONF_CATEGORIA = 'PUNTOS' and CONF_PROPIEDAD = 'VALOR DEL PUNTO'
    into :VALOR;
  if (VALOR is null or VALOR not similar to '[0-9]{1,9}(.[0-9]{1,4})?') then
    return 1;
  return cast(VALOR as numeric(15,4));
end^

create or alter procedure CONTABILICE_REDENCION (ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare TIPOERR integer;
declare TICO varchar(3);
declare PRCO varchar(4);
declare R_CENTRO char(1);
declare PROY varchar(4);
declare CENT varchar(4);
declare SUBC varchar(4);
declare C_PASIVO varchar(20);
declare C_GASTO varchar(20);
declare PREF varchar(4);
declare NUMERO varchar(6);
declare FECHA date;
declare NIT varchar(20);
declare NOMBRE varchar(60);
declare ANULADO char(1);
declare PUNTOS integer;
declare VALOR numeric(15,2);
declare CONCEPTO varchar(60);
declare E integer;
begin
  ERROR = 0;
  VER = 'N';
  IDC_SALIDA = 0;
  TIPOERR = iif(NIIF = 'S', 1081, 81);
  if (NIIF <> 'S') then
    delete from ERRORES where ERRO_TIPODOC in (81, 1081) and ERRO_IDDOC = :ID;
  select TICO_COD, PRCO_PREF, coalesce(INVE_CONFIRMAR, 'N'), INVE_CENTRO, INVE_CODPROY, INVE_CODCENT, INVE_CODSUBC,
         INVE_CTACLIENTE, INVE_CTACOSTO
    from INTERFAZ_VENTAS where INVE_ID = :IDINTER and TIDO_COD = 81
    into :TICO, :PRCO, :VER, :R_CENTRO, :PROY, :CENT, :SUBC, :C_PASIVO, :C_GASTO;
  if (row_count = 0) then
  begin
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 3, 'La interfaz ' || coalesce(:IDINTER, 0) || ' no existe para el documento.';
    ERROR = 1;
    VER = 'N';
    if (NIIF = 'S' and IDC > 0) then
      delete from CONTABILIZACION where CNTB_ID = :IDC;
    suspend;
    exit;
  end
  ANULADO = null;
  select r.PREF_PRE, r.PTRE_NUMERO, r.PTRE_FECHA, t.TERC_NIT, t.TERC_NOM, r.PTRE_ANULADO, r.PTRE_PUNTOS
    from PUNTOS_REDENCION r
    left join TERCEROS t on t.TERC_NIT = r.PTRE_NIT
   where r.PTRE_ID = :ID and r.PTRE_ID > 0
    into :PREF, :NUMERO, :FECHA, :NIT, :NOMBRE, :ANULADO, :PUNTOS;
  if (ANULADO is distinct from 'N') then
  begin
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'La redención de puntos no existe.', 'La redención de puntos ' || coalesce(:PREF, '') || :NUMERO || ' está anulada.');
    ERROR = 1;
    if (NIIF = 'S' and IDC > 0) then
      delete from CONTABILIZACION where CNTB_ID = :IDC;
    suspend;
    exit;
  end
  PREF = coalesce(PREF, '');
  CONCEPTO = substring('Redención de puntos ' || PREF || NUMERO || ' ' || coalesce(NOMBRE, '') from 1 for 60);
  if (NIIF = 'S') then
  begin
    if (not exists(select 1 from CONTABILIZACION where CNTB_ID = :IDC and CNTB_TIPOREF = 81 and CNTB_IDREF = :ID
                   and coalesce(CNTB_PROCESADO, 'N') <> 'S')
        or exists(select 1 from CONTABILIZACION_DET where CNTB_ID = :IDC and CNDE_ITEM >= 100000)) then
    begin
      execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 4, 'No existe la contabilización local del documento.';
      ERROR = 1;
      suspend;
      exit;
    end
    C_PASIVO = null;
    C_GASTO = null;
    select INVE_CTACLIENTE, INVE_CTACOSTO from INTERFAZ_VENTAS_NIIF where INVE_ID = :IDINTER into :C_PASIVO, :C_GASTO;
    IDC_SALIDA = IDC;
  end
  else
  begin
    execute procedure INICIE_CONTABILIZACION(81, :ID, :IDINTER, :TICO, :PRCO, :PREF, :NUMERO, :FECHA, :CONCEPTO, :PREF || :NUMERO)
      returning_values :IDC_SALIDA;
    if (IDC_SALIDA = 0) then
    begin
      ERROR = (select count(*) from ERRORES where ERRO_TIPODOC = 81 and ERRO_IDDOC = :ID);
      suspend;
      exit;
    end
  end
  IDC = IDC_SALIDA;
  if (R_CENTRO = 'P') then
    select PREF_PROY, PREF_CENTRO, PREF_SUBC from PREFIJOS where TIDO_COD = 81 and PREF_PRE = :PREF
      into :PROY, :CENT, :SUBC;
  VALOR = cast(round(coalesce(PUNTOS, 0) * PUNTOS_VALOR_PUNTO(), 2) as numeric(15,2));
  execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_GASTO, :NIT, :PROY, :CENT, :SUBC, 'Premio ' || :PREF || :NUMERO,
         :NUMERO, 0, 0, :VALOR, 0, null) returning_values :E;
  ERROR = ERROR + E;
  execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_PASIVO, :NIT, :PROY, :CENT, :SUBC, 'Puntos redimidos ' || :PREF || :NUMERO,
         :NUMERO, 0, 0, 0, :VALOR, null) returning_values :E;
  ERROR = ERROR + E;
  select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_REDENCION (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(81)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_REDENCION(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_REDENCION_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(81)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_REDENCION(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The invoice's print: its own points and its customer's left and about to expire at its date.

set term ^ ;

create or alter procedure PUNTOS_IMPRESION_FACTURA (ID integer)
returns (PUNTOS integer, PUNTOSACUM integer, PUNTOSVENC integer)
as
declare NIT varchar(20);
declare FECHA date;
begin
  PUNTOS = 0;
  PUNTOSACUM = 0;
  PUNTOSVENC = 0;
  select TERC_NIT, FACT_FECHA from FACTURAS where FACT_ID = :ID into :NIT, :FECHA;
  select floor(coalesce(sum(PTCL_DB - PTCL_CR), 0)) from PUNTOS_CLIENTE where PTCL_TIPODOC = 31 and PTCL_IDDOC = :ID and :ID > 0
    into :PUNTOS;
  if (NIT is not null) then
    select coalesce(PTACUM, 0), coalesce(PTVENCER, 0) from CONSULTA_PUNTOS_CLIENTE(0, :NIT, :FECHA) into :PUNTOSACUM, :PUNTOSVENC;
  suspend;
end^

set term ; ^
