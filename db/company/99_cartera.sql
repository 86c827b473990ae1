-- Customer receivable documents: customer debit notes (type 41), credit notes (42), applications (43)
-- and the customer advances of db/company/99_caja.sql (45), with what each does to the receivable
-- ledger MOVIMIENTO_CLIENTES, and the lookups of a receivable: its id by number (BUSCA_ID_DOC_CARTERA)
-- and its balance at a date (SALDO_DOC_CARTERA). The suite's receivables module registers these
-- documents; this program consults, posts and prints them. docs/cartera.md tells the sign rules.

create sequence GEN_NOTA_DEBITO_CLIENTE;
create sequence GEN_NOTA_CREDITO_CLIENTE;
create sequence GEN_APLICACION_CLIENTE;

-- ---------------------------------------------------------------------------------------------------
-- Customer debit notes: a charge to the customer's account that raises what the customer owes, due on
-- NDCL_VENCE. The id above 0 is a registered note; 0 or below a draft of the receivables module, which
-- touches nothing. NDCL_MONTO is the amount before VAT; the withholdings the customer makes on it come
-- with their rates; NDCL_RTCREE is the CREE withholding's rate (4 decimals), NDCL_RTCREEM its amount.
-- NDCL_FECHADTO / NDCL_DTOFPORC / NDCL_DTOFMONTO: the early-payment discount granted until that date.
-- NDCL_TRM: the exchange rate of a note written in a foreign currency (1, or 0, for one in pesos).
create table NOTAS_DEBITO_CLIENTES (
  TERC_NIT         varchar(20),
  TIDO_COD         integer default 41 not null,
  PREF_PRE         varchar(4) not null,
  NDCL_NUMERO      varchar(6) not null,
  NDCL_FECHA       date not null,
  NDCL_VENCE       date,
  NDCL_CONC        D_BUSQUEDA_60,
  NDCL_MONTO       numeric(15,2) default 0,
  NDCL_IVAPORC     numeric(15,2) default 0,
  NDCL_IVAMONTO    numeric(15,2) default 0,
  NDCL_RTFTEPORC   numeric(15,2) default 0,
  NDCL_RTFTEMONTO  numeric(15,2) default 0,
  NDCL_RTIVAPORC   numeric(15,2) default 0,
  NDCL_RTIVAMONTO  numeric(15,2) default 0,
  NDCL_RTICAPORC   numeric(15,2) default 0,
  NDCL_RTICAMONTO  numeric(15,2) default 0,
  NDCL_FECHADTO    date,
  NDCL_DTOFPORC    numeric(15,2) default 0,
  NDCL_DTOFMONTO   numeric(15,2) default 0,
  NDCL_OBS         blob sub_type text,
  NDCL_COMIPORC    numeric(15,2) default 0,
  NDCL_COMIMONTO   numeric(15,2) default 0,
  COBR_COD         integer,
  NDCL_ANULADO     char(1) default 'N' not null,
  NDCL_TRANSMIT    char(1) default 'N',
  NDCL_ID          integer not null,
  NDCL_USUARIO     varchar(10),
  NDCL_SUCURSAL    varchar(10),
  NUMOK            char(1) default 'N',
  VEND_COD         integer,
  NDCL_TRM         numeric(15,4) default 1,
  NDCL_RTCREE      numeric(15,4) default 0,
  NDCL_RTCREEM     numeric(15,2) default 0,
  constraint PK_NOTAS_DEBITO_CLIENTES primary key (NDCL_ID),
  constraint CK_NOTAS_DEBITO_CLI_ANULADO check (NDCL_ANULADO in ('S', 'N'))
);

create unique index UX_NOTAS_DEBITO_CLI_NUMERO on NOTAS_DEBITO_CLIENTES
  computed by (iif(NDCL_ID > 0, PREF_PRE || '-' || NDCL_NUMERO, null));
create index IX_NOTAS_DEBITO_CLI_PREF_NUM on NOTAS_DEBITO_CLIENTES (PREF_PRE, NDCL_NUMERO);
create index IX_NOTAS_DEBITO_CLI_TERCERO on NOTAS_DEBITO_CLIENTES (TERC_NIT);
create index IX_NOTAS_DEBITO_CLI_FECHA on NOTAS_DEBITO_CLIENTES (NDCL_FECHA);

-- Customer credit notes: a discount that lowers what the customer owes. The debit note's columns
-- without the due date and the discount, and the document the note is applied to: NCCL_TIPODOCAPL (31
-- a sales invoice, 41 a debit note) and NCCL_NUMDOCAPL, its prefix and number run together. A note
-- applied to nothing (or to a document the customer's ledger does not hold) stands as a credit of the
-- customer of its own.
create table NOTAS_CREDITO_CLIENTES (
  TERC_NIT         varchar(20),
  TIDO_COD         integer default 42 not null,
  PREF_PRE         varchar(4) not null,
  NCCL_NUMERO      varchar(6) not null,
  NCCL_FECHA       date not null,
  NCCL_CONC        D_BUSQUEDA_60,
  NCCL_MONTO       numeric(15,2) default 0,
  NCCL_IVAPORC     numeric(15,2) default 0,
  NCCL_IVAMONTO    numeric(15,2) default 0,
  NCCL_RTFTEPORC   numeric(15,2) default 0,
  NCCL_RTFTEMONTO  numeric(15,2) default 0,
  NCCL_RTIVAPORC   numeric(15,2) default 0,
  NCCL_RTIVAMONTO  numeric(15,2) default 0,
  NCCL_RTICAPORC   numeric(15,2) default 0,
  NCCL_RTICAMONTO  numeric(15,2) default 0,
  NCCL_OBS         blob sub_type text,
  NCCL_COMIPORC    numeric(15,2) default 0,
  NCCL_COMIMONTO   numeric(15,2) default 0,
  COBR_COD         integer,
  NCCL_ANULADO     char(1) default 'N' not null,
  NCCL_TRANSMIT    char(1) default 'N',
  NCCL_ID          integer not null,
  NCCL_USUARIO     varchar(10),
  NCCL_SUCURSAL    varchar(10),
  NUMOK            char(1) default 'N',
  VEND_COD         integer,
  NCCL_TRM         numeric(15,4) default 1,
  NCCL_RTCREE      numeric(15,4) default 0,
  NCCL_RTCREEM     numeric(15,2) default 0,
  NCCL_TIPODOCAPL  integer,
  NCCL_NUMDOCAPL   varchar(12),
  constraint PK_NOTAS_CREDITO_CLIENTES primary key (NCCL_ID),
  constraint CK_NOTAS_CREDITO_CLI_ANULADO check (NCCL_ANULADO in ('S', 'N'))
);

create unique index UX_NOTAS_CREDITO_CLI_NUMERO on NOTAS_CREDITO_CLIENTES
  computed by (iif(NCCL_ID > 0, PREF_PRE || '-' || NCCL_NUMERO, null));
create index IX_NOTAS_CREDITO_CLI_PREF_NUM on NOTAS_CREDITO_CLIENTES (PREF_PRE, NCCL_NUMERO);
create index IX_NOTAS_CREDITO_CLI_TERCERO on NOTAS_CREDITO_CLIENTES (TERC_NIT);
create index IX_NOTAS_CREDITO_CLI_FECHA on NOTAS_CREDITO_CLIENTES (NCCL_FECHA);

-- Customer applications: credits of the customer (advances, credit notes, returns) set against what
-- the customer owes (invoices, debit notes, returned cheques). APCL_TRM: the exchange rate of an
-- application in a foreign currency.
create table APLICACION_CLIENTE (
  APCL_ID          integer not null,
  TERC_NIT         varchar(20),
  PREF_PRE         varchar(4) not null,
  APCL_NUMERO      varchar(6) not null,
  APCL_FECHA       date not null,
  APCL_CONCEPTO    D_BUSQUEDA_60,
  APCL_OBS         blob sub_type text,
  APCL_ANULADO     char(1) default 'N' not null,
  APCL_TRANSMIT    char(1) default 'N',
  COBR_COD         integer,
  TIDO_COD         integer default 43 not null,
  APCL_USUARIO     varchar(10),
  APCL_SUCURSAL    varchar(10),
  NUMOK            char(1) default 'N',
  APCL_TRM         numeric(15,4) default 1,
  constraint PK_APLICACION_CLIENTE primary key (APCL_ID),
  constraint CK_APLICACION_CLIENTE_ANULADO check (APCL_ANULADO in ('S', 'N'))
);

create unique index UX_APLICACION_CLIENTE_NUMERO on APLICACION_CLIENTE
  computed by (iif(APCL_ID > 0, PREF_PRE || '-' || APCL_NUMERO, null));
create index IX_APLICACION_CLIENTE_PREF_NUM on APLICACION_CLIENTE (PREF_PRE, APCL_NUMERO);
create index IX_APLICACION_CLIENTE_TERCERO on APLICACION_CLIENTE (TERC_NIT);

-- The documents an application touches: ACDE_TIPODOC / ACDE_IDDOC the document (31, 41 or 77 owed; 33,
-- 42 or 45 a credit), ACDE_PREFIJO / ACDE_NUMERO its number as shown, ACDE_APLICADO the amount taken
-- off its balance, the withholdings the customer made on it and the exchange difference.
create table APLICACION_CLIENTE_DETALLE (
  APCL_ID          integer not null,
  ACDE_ITEM        integer not null,
  ACDE_TIPODOC     integer not null,
  ACDE_IDDOC       integer not null,
  ACDE_PREFIJO     varchar(4),
  ACDE_NUMERO      varchar(8),
  ACDE_APLICADO    numeric(15,2) default 0,
  ACDE_RTFTE       numeric(15,2) default 0,
  ACDE_RTIVA       numeric(15,2) default 0,
  ACDE_RTICA       numeric(15,2) default 0,
  ACDE_ANULADO     char(1) default 'N' not null,
  ACDE_TRANSMIT    char(1) default 'N',
  ACDE_DIFCAMBIO   numeric(15,2) default 0,
  ACDE_RCREE       numeric(15,2) default 0,
  constraint PK_APLICACION_CLIENTE_DETALLE primary key (APCL_ID, ACDE_ITEM),
  constraint FK_APLICACION_CLIENTE_DETALLE foreign key (APCL_ID) references APLICACION_CLIENTE (APCL_ID)
    on update cascade on delete cascade
);

create index IX_APLICACION_CLI_DET_DOC on APLICACION_CLIENTE_DETALLE (ACDE_TIPODOC, ACDE_IDDOC);

-- What a row of the receivable ledger carries besides its effect (the rows written before these
-- columns, and those of the documents that do not fill them, carry 0): MVCL_ITEM the line of the
-- document that has the effect (an application's line; 0 for a document's single row); the withholdings
-- the customer made on the document (MVCL_RTFTE, MVCL_RTIVA, MVCL_RTICA, MVCL_RCREE) and the
-- early-payment discount granted until MVCL_DTOFECHA (MVCL_DTOF), with the row's sign; MVCL_VALORME the
-- row's value in the document's foreign currency (0 for a document in pesos).
alter table MOVIMIENTO_CLIENTES add MVCL_ITEM integer default 0;
alter table MOVIMIENTO_CLIENTES add MVCL_RTFTE numeric(15,2) default 0;
alter table MOVIMIENTO_CLIENTES add MVCL_RTIVA numeric(15,2) default 0;
alter table MOVIMIENTO_CLIENTES add MVCL_RTICA numeric(15,2) default 0;
alter table MOVIMIENTO_CLIENTES add MVCL_RCREE numeric(15,2) default 0;
alter table MOVIMIENTO_CLIENTES add MVCL_DTOF numeric(15,2) default 0;
alter table MOVIMIENTO_CLIENTES add MVCL_DTOFECHA date;
alter table MOVIMIENTO_CLIENTES add MVCL_VALORME numeric(18,4) default 0;

-- A receivable document typed by its number: the number without its leading zeros (the lookup's own
-- comparison) finds the few rows of that number among a large ledger.
create index IX_MOVCLI_NUMERO on MOVIMIENTO_CLIENTES computed by (trim(leading '0' from trim(coalesce(MVCL_NUMERO, ''))));

-- The movement queries and the document notes show these documents' prefix, number and concept.
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (41, 'NOTAS_DEBITO_CLIENTES', 'NDCL_ID', 'PREF_PRE', 'NDCL_NUMERO', 'NDCL_CONC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (42, 'NOTAS_CREDITO_CLIENTES', 'NCCL_ID', 'PREF_PRE', 'NCCL_NUMERO', 'NCCL_CONC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (43, 'APLICACION_CLIENTE', 'APCL_ID', 'PREF_PRE', 'APCL_NUMERO', 'APCL_CONCEPTO') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (45, 'ANTICIPOS_CLIENTE', 'ANCL_ID', 'PREF_PRE', 'ANCL_NUMERO', 'ANCL_CONC') matching (TIDO_COD);

set term ^ ;

-- The ids of new documents: one a document holds already is passed over. The receivables module numbers
-- its documents itself; the demo and the data generator take theirs here (advances: CAMBIE_ID_ANTICLIE).
create or alter procedure CAMBIE_ID_NOTADBCLIE
returns (ID integer)
as
begin
  ID = gen_id(GEN_NOTA_DEBITO_CLIENTE, 1);
  while (exists (select 1 from NOTAS_DEBITO_CLIENTES where NDCL_ID = :ID)) do
    ID = gen_id(GEN_NOTA_DEBITO_CLIENTE, 1);
end^

create or alter procedure CAMBIE_ID_NOTACRCLIE
returns (ID integer)
as
begin
  ID = gen_id(GEN_NOTA_CREDITO_CLIENTE, 1);
  while (exists (select 1 from NOTAS_CREDITO_CLIENTES where NCCL_ID = :ID)) do
    ID = gen_id(GEN_NOTA_CREDITO_CLIENTE, 1);
end^

create or alter procedure CAMBIE_ID_APLICLIE
returns (ID integer)
as
begin
  ID = gen_id(GEN_APLICACION_CLIENTE, 1);
  while (exists (select 1 from APLICACION_CLIENTE where APCL_ID = :ID)) do
    ID = gen_id(GEN_APLICACION_CLIENTE, 1);
end^

-- ---------------------------------------------------------------------------------------------------
-- The headers' triggers, alike those of the advances (db/company/99_caja.sql): a registered document
-- keeps its id and an annulment is never undone; registering writes the insert audit row and moves the
-- prefix past the number; the annulment takes the voucher away and writes its audit row; the deletion
-- (an administrator's) likewise. What each does to the ledger is below, with the ledger.

create or alter trigger NOTAS_DEBITO_CLIENTES_BU for NOTAS_DEBITO_CLIENTES active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_CAJA(41, old.NDCL_ID, new.NDCL_ID, old.PREF_PRE || old.NDCL_NUMERO,
                                          old.NDCL_ANULADO, new.NDCL_ANULADO);
end^

create or alter trigger NOTAS_DEBITO_CLIENTES_AI for NOTAS_DEBITO_CLIENTES active after insert position 0 as
begin
  if (new.NDCL_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO(41, new.NDCL_ID, new.PREF_PRE, new.NDCL_NUMERO);
end^

create or alter trigger NOTAS_DEBITO_CLIENTES_AU for NOTAS_DEBITO_CLIENTES active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_CAJA(41, old.NDCL_ID, new.NDCL_ID, new.PREF_PRE, new.NDCL_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.NDCL_NUMERO is distinct from old.NDCL_NUMERO, 'S', 'N'),
    old.NDCL_ANULADO, new.NDCL_ANULADO);
end^

create or alter trigger NOTAS_DEBITO_CLIENTES_AD for NOTAS_DEBITO_CLIENTES active after delete position 0 as
begin
  if (old.NDCL_ID > 0) then
    execute procedure BORRE_DOCUMENTO_CAJA(41, old.NDCL_ID, old.PREF_PRE || old.NDCL_NUMERO);
end^

create or alter trigger NOTAS_CREDITO_CLIENTES_BU for NOTAS_CREDITO_CLIENTES active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_CAJA(42, old.NCCL_ID, new.NCCL_ID, old.PREF_PRE || old.NCCL_NUMERO,
                                          old.NCCL_ANULADO, new.NCCL_ANULADO);
end^

create or alter trigger NOTAS_CREDITO_CLIENTES_AI for NOTAS_CREDITO_CLIENTES active after insert position 0 as
begin
  if (new.NCCL_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO(42, new.NCCL_ID, new.PREF_PRE, new.NCCL_NUMERO);
end^

create or alter trigger NOTAS_CREDITO_CLIENTES_AU for NOTAS_CREDITO_CLIENTES active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_CAJA(42, old.NCCL_ID, new.NCCL_ID, new.PREF_PRE, new.NCCL_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.NCCL_NUMERO is distinct from old.NCCL_NUMERO, 'S', 'N'),
    old.NCCL_ANULADO, new.NCCL_ANULADO);
end^

create or alter trigger NOTAS_CREDITO_CLIENTES_AD for NOTAS_CREDITO_CLIENTES active after delete position 0 as
begin
  if (old.NCCL_ID > 0) then
    execute procedure BORRE_DOCUMENTO_CAJA(42, old.NCCL_ID, old.PREF_PRE || old.NCCL_NUMERO);
end^

create or alter trigger APLICACION_CLIENTE_BU for APLICACION_CLIENTE active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_CAJA(43, old.APCL_ID, new.APCL_ID, old.PREF_PRE || old.APCL_NUMERO,
                                          old.APCL_ANULADO, new.APCL_ANULADO);
end^

create or alter trigger APLICACION_CLIENTE_AI for APLICACION_CLIENTE active after insert position 0 as
begin
  if (new.APCL_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO(43, new.APCL_ID, new.PREF_PRE, new.APCL_NUMERO);
end^

create or alter trigger APLICACION_CLIENTE_AU for APLICACION_CLIENTE active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_CAJA(43, old.APCL_ID, new.APCL_ID, new.PREF_PRE, new.APCL_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.APCL_NUMERO is distinct from old.APCL_NUMERO, 'S', 'N'),
    old.APCL_ANULADO, new.APCL_ANULADO);
end^

create or alter trigger APLICACION_CLIENTE_AD for APLICACION_CLIENTE active after delete position 0 as
begin
  if (old.APCL_ID > 0) then
    execute procedure BORRE_DOCUMENTO_CAJA(43, old.APCL_ID, old.PREF_PRE || old.APCL_NUMERO);
end^

-- ---------------------------------------------------------------------------------------------------
-- The receivable ledger's rows of these documents (docs/cartera.md). MVCL_VALOR is the signed effect on
-- what the customer owes, net of the withholdings the document carries: a debit note raises it (its own
-- row, referring to itself); a credit note lowers the document it is applied to, or stands as the
-- customer's credit; an advance stands as the customer's credit (negative, referring to itself); an
-- application's line takes the amount applied, with the withholdings made on it and its exchange
-- difference, off the document it names. The withholdings and the discount carry the row's sign. An
-- annulled document keeps its rows marked MVCL_ANULADO 'S'. Written only by the documents' triggers.

-- The sign of a document's own balance in the ledger: 1 for what the customer owes (sales invoices 31,
-- debit notes 41, returned cheques 77), -1 for the customer's credits (sales returns 33, credit notes
-- 42, advances 45); 0 for a type that holds no balance.
create or alter function SIGNO_CARTERA (TIPO integer) returns smallint
as
begin
  return case when TIPO in (31, 41, 77) then 1 when TIPO in (33, 42, 45) then -1 else 0 end;
end^

-- The id of NIT's live receivable document of type TIPO by its prefix and number run together (a credit
-- note's NCCL_NUMDOCAPL), the one its own ledger row names; null when there is none.
create or alter function ID_DOC_CARTERA (TIPO integer, DOCUMENTO varchar(12), NIT varchar(20)) returns integer
as
declare ID integer;
begin
  DOCUMENTO = upper(trim(DOCUMENTO));
  select first 1 m.MVCL_IDDOC from MOVIMIENTO_CLIENTES m
   where m.TERC_NIT = :NIT and m.MVCL_TIPODOC = :TIPO and m.MVCL_TIPOREF = :TIPO and m.MVCL_IDREF = m.MVCL_IDDOC
     and coalesce(m.MVCL_ANULADO, 'N') = 'N'
     and upper(trim(coalesce(m.MVCL_PREFIJO, '')) || trim(coalesce(m.MVCL_NUMERO, ''))) = :DOCUMENTO
   order by m.MVCL_FECHA desc
    into :ID;
  return ID;
end^

-- Writes one ledger row.
create or alter procedure GRABE_MOVIMIENTO_CARTERA (
  TIPO integer, ID integer, ITEM integer, TIPOREF integer, IDREF integer, NIT varchar(20), SUCURSAL varchar(10),
  FECHA date, VENCE date, VALOR numeric(18,4), RTFTE numeric(15,2), RTIVA numeric(15,2), RTICA numeric(15,2),
  RCREE numeric(15,2), DTOF numeric(15,2), DTOFECHA date, TRM numeric(15,4), ANULADO char(1), PREFIJO varchar(4),
  NUMERO varchar(8), CONCEPTO varchar(60))
as
begin
  insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_ITEM, MVCL_TIPOREF, MVCL_IDREF, MVCL_SUCURSAL,
                                   MVCL_FECHA, MVCL_VENCE, MVCL_VALOR, MVCL_ANULADO, SUCU_ID, TIMO_COD, MVCL_PREFIJO,
                                   MVCL_NUMERO, MVCL_CONCEPTO, MVCL_RTFTE, MVCL_RTIVA, MVCL_RTICA, MVCL_RCREE, MVCL_DTOF,
                                   MVCL_DTOFECHA, MVCL_VALORME)
    values (:NIT, :TIPO, :ID, coalesce(:ITEM, 0), :TIPOREF, :IDREF, :SUCURSAL, :FECHA, :VENCE, coalesce(:VALOR, 0),
            iif(:ANULADO = 'S', 'S', 'N'), (select SUCU_ID from PREFIJOS where TIDO_COD = :TIPO and PREF_PRE = :PREFIJO), 0,
            :PREFIJO, :NUMERO, :CONCEPTO, coalesce(:RTFTE, 0), coalesce(:RTIVA, 0), coalesce(:RTICA, 0), coalesce(:RCREE, 0),
            coalesce(:DTOF, 0), :DTOFECHA,
            iif(coalesce(:TRM, 0) > 0 and :TRM <> 1, round(coalesce(:VALOR, 0) / :TRM, 4), 0));
end^

-- The ledger row of one line of a registered application: the amount applied, with the withholdings the
-- customer made on it and its exchange difference, comes off the balance of the document it names (an
-- invoice's or a debit note's debt lowers, a credit of the customer is used up).
create or alter procedure ASIENTE_LINEA_APLICACION_CLIE (ID integer, ITEM integer)
as
declare TIPODOC integer;
declare IDDOC integer;
declare APLICADO numeric(15,2);
declare RTFTE numeric(15,2);
declare RTIVA numeric(15,2);
declare RTICA numeric(15,2);
declare RCREE numeric(15,2);
declare DIFCAMBIO numeric(15,2);
declare LINEA_ANULADA char(1);
declare NIT varchar(20);
declare SUCURSAL varchar(10);
declare FECHA date;
declare ANULADO char(1);
declare PREF varchar(4);
declare NUMERO varchar(6);
declare CONCEPTO varchar(60);
declare TRM numeric(15,4);
declare SIGNO smallint;
begin
  delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 43 and MVCL_IDDOC = :ID and MVCL_ITEM = :ITEM;
  if (ID <= 0) then
    exit;
  select TERC_NIT, APCL_SUCURSAL, APCL_FECHA, APCL_ANULADO, PREF_PRE, APCL_NUMERO, APCL_CONCEPTO, APCL_TRM
    from APLICACION_CLIENTE where APCL_ID = :ID
    into :NIT, :SUCURSAL, :FECHA, :ANULADO, :PREF, :NUMERO, :CONCEPTO, :TRM;
  select ACDE_TIPODOC, ACDE_IDDOC, coalesce(ACDE_APLICADO, 0), coalesce(ACDE_RTFTE, 0), coalesce(ACDE_RTIVA, 0),
         coalesce(ACDE_RTICA, 0), coalesce(ACDE_RCREE, 0), coalesce(ACDE_DIFCAMBIO, 0), ACDE_ANULADO
    from APLICACION_CLIENTE_DETALLE where APCL_ID = :ID and ACDE_ITEM = :ITEM
    into :TIPODOC, :IDDOC, :APLICADO, :RTFTE, :RTIVA, :RTICA, :RCREE, :DIFCAMBIO, :LINEA_ANULADA;
  if (FECHA is null or TIPODOC is null or coalesce(trim(NIT), '') = '') then
    exit;
  SIGNO = SIGNO_CARTERA(:TIPODOC);
  if (SIGNO = 0) then
    exit;
  execute procedure GRABE_MOVIMIENTO_CARTERA(43, :ID, :ITEM, :TIPODOC, :IDDOC, :NIT, :SUCURSAL, :FECHA, null,
                                             -SIGNO * (APLICADO + RTFTE + RTIVA + RTICA + RCREE + DIFCAMBIO),
                                             -SIGNO * RTFTE, -SIGNO * RTIVA, -SIGNO * RTICA, -SIGNO * RCREE, 0, null, :TRM,
                                             iif(ANULADO = 'S' or LINEA_ANULADA = 'S', 'S', 'N'), :PREF, :NUMERO,
                                             substring(coalesce(:CONCEPTO, 'Aplicación de cliente') from 1 for 60));
end^

-- A document's rows written again from the document as it stands now: none for a draft or a deleted
-- one, marked annulled for an annulled one. For an application, every line's.
create or alter procedure ASIENTE_CARTERA (TIPO integer, ID integer)
as
declare NIT varchar(20);
declare SUCURSAL varchar(10);
declare FECHA date;
declare VENCE date;
declare TOTAL numeric(15,2);
declare RTFTE numeric(15,2);
declare RTIVA numeric(15,2);
declare RTICA numeric(15,2);
declare RCREE numeric(15,2);
declare DTOF numeric(15,2);
declare DTOFECHA date;
declare TRM numeric(15,4);
declare ANULADO char(1);
declare PREF varchar(4);
declare NUMERO varchar(6);
declare CONCEPTO varchar(60);
declare TIPOREF integer;
declare IDREF integer;
declare APLTIPO integer;
declare APLNUM varchar(12);
declare SIGNO smallint;
declare ITEM integer;
begin
  delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = :TIPO and MVCL_IDDOC = :ID;
  if (ID <= 0) then
    exit;
  if (TIPO = 43) then
  begin
    for select ACDE_ITEM from APLICACION_CLIENTE_DETALLE where APCL_ID = :ID order by ACDE_ITEM into :ITEM do
      execute procedure ASIENTE_LINEA_APLICACION_CLIE(:ID, :ITEM);
    exit;
  end
  TIPOREF = TIPO;
  IDREF = ID;
  SIGNO = SIGNO_CARTERA(:TIPO);
  if (TIPO = 41) then
    select TERC_NIT, NDCL_SUCURSAL, NDCL_FECHA, NDCL_VENCE, coalesce(NDCL_MONTO, 0) + coalesce(NDCL_IVAMONTO, 0),
           NDCL_RTFTEMONTO, NDCL_RTIVAMONTO, NDCL_RTICAMONTO, NDCL_RTCREEM, NDCL_DTOFMONTO, NDCL_FECHADTO, NDCL_TRM,
           NDCL_ANULADO, PREF_PRE, NDCL_NUMERO, NDCL_CONC
      from NOTAS_DEBITO_CLIENTES where NDCL_ID = :ID
      into :NIT, :SUCURSAL, :FECHA, :VENCE, :TOTAL, :RTFTE, :RTIVA, :RTICA, :RCREE, :DTOF, :DTOFECHA, :TRM, :ANULADO, :PREF,
           :NUMERO, :CONCEPTO;
  else if (TIPO = 42) then
  begin
    -- The credit note's CREE withholding is the company's own: it does not lower the note's net.
    select TERC_NIT, NCCL_SUCURSAL, NCCL_FECHA, coalesce(NCCL_MONTO, 0) + coalesce(NCCL_IVAMONTO, 0), NCCL_RTFTEMONTO,
           NCCL_RTIVAMONTO, NCCL_RTICAMONTO, 0, 0, NCCL_TRM, NCCL_ANULADO, PREF_PRE, NCCL_NUMERO, NCCL_CONC,
           NCCL_TIPODOCAPL, NCCL_NUMDOCAPL
      from NOTAS_CREDITO_CLIENTES where NCCL_ID = :ID
      into :NIT, :SUCURSAL, :FECHA, :TOTAL, :RTFTE, :RTIVA, :RTICA, :RCREE, :DTOF, :TRM, :ANULADO, :PREF, :NUMERO, :CONCEPTO,
           :APLTIPO, :APLNUM;
    -- Applied to a document the customer owes: the note lowers that document's balance.
    if (APLTIPO in (31, 41, 77) and coalesce(trim(APLNUM), '') <> '') then
    begin
      IDREF = ID_DOC_CARTERA(:APLTIPO, :APLNUM, :NIT);
      if (IDREF is not null) then
        TIPOREF = APLTIPO;
      else
        IDREF = ID;
    end
  end
  else if (TIPO = 45) then
    select TERC_NIT, ANCL_SUCURSAL, ANCL_FECHA, coalesce(ANCL_BASE, 0) + coalesce(ANCL_IVAMONTO, 0), ANCL_RTFTEMONTO,
           ANCL_RTIVAMONTO, ANCL_RTICAMONTO, 0, ANCL_DTOFMONTO, ANCL_DTOFECHA, 1, ANCL_ANULADO, PREF_PRE, ANCL_NUMERO,
           ANCL_CONC
      from ANTICIPOS_CLIENTE where ANCL_ID = :ID
      into :NIT, :SUCURSAL, :FECHA, :TOTAL, :RTFTE, :RTIVA, :RTICA, :RCREE, :DTOF, :DTOFECHA, :TRM, :ANULADO, :PREF, :NUMERO,
           :CONCEPTO;
  if (FECHA is null or SIGNO = 0 or coalesce(trim(NIT), '') = '') then
    exit;
  RTFTE = coalesce(RTFTE, 0);
  RTIVA = coalesce(RTIVA, 0);
  RTICA = coalesce(RTICA, 0);
  RCREE = coalesce(RCREE, 0);
  execute procedure GRABE_MOVIMIENTO_CARTERA(:TIPO, :ID, 0, :TIPOREF, :IDREF, :NIT, :SUCURSAL, :FECHA,
                                             iif(:TIPO = 41, coalesce(:VENCE, :FECHA), null),
                                             SIGNO * (coalesce(TOTAL, 0) - RTFTE - RTIVA - RTICA - RCREE),
                                             SIGNO * RTFTE, SIGNO * RTIVA, SIGNO * RTICA, SIGNO * RCREE,
                                             SIGNO * coalesce(DTOF, 0), :DTOFECHA, :TRM, :ANULADO, :PREF, :NUMERO,
                                             substring(coalesce(:CONCEPTO, '') from 1 for 60));
end^

-- The documents' triggers on the ledger (after the registration's and annulment's own, position 0).
create or alter trigger NOTAS_DEBITO_CLIENTES_CAR for NOTAS_DEBITO_CLIENTES active after insert or update or delete position 10 as
begin
  if (deleting) then
    delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 41 and MVCL_IDDOC = old.NDCL_ID;
  else if (new.NDCL_ID > 0) then
    execute procedure ASIENTE_CARTERA(41, new.NDCL_ID);
end^

create or alter trigger NOTAS_CREDITO_CLIENTES_CAR for NOTAS_CREDITO_CLIENTES active after insert or update or delete position 10 as
begin
  if (deleting) then
    delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 42 and MVCL_IDDOC = old.NCCL_ID;
  else if (new.NCCL_ID > 0) then
    execute procedure ASIENTE_CARTERA(42, new.NCCL_ID);
end^

create or alter trigger APLICACION_CLIENTE_CAR for APLICACION_CLIENTE active after insert or update or delete position 10 as
begin
  if (deleting) then
    delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 43 and MVCL_IDDOC = old.APCL_ID;
  else if (new.APCL_ID > 0) then
    execute procedure ASIENTE_CARTERA(43, new.APCL_ID);
end^

create or alter trigger ANTICIPOS_CLIENTE_CAR for ANTICIPOS_CLIENTE active after insert or update or delete position 10 as
begin
  if (deleting) then
    delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 45 and MVCL_IDDOC = old.ANCL_ID;
  else if (new.ANCL_ID > 0) then
    execute procedure ASIENTE_CARTERA(45, new.ANCL_ID);
end^

-- An application's lines, each on its own (the header's trigger writes them all when the header changes).
create or alter trigger APLICACION_CLIENTE_DET_CAR for APLICACION_CLIENTE_DETALLE
active after insert or update or delete position 10 as
begin
  if (not inserting and (deleting or old.APCL_ID is distinct from new.APCL_ID or old.ACDE_ITEM is distinct from new.ACDE_ITEM)) then
    delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 43 and MVCL_IDDOC = old.APCL_ID and MVCL_ITEM = old.ACDE_ITEM;
  if (not deleting and new.APCL_ID > 0) then
    execute procedure ASIENTE_LINEA_APLICACION_CLIE(new.APCL_ID, new.ACDE_ITEM);
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The lookups of a receivable, read by the quick cash receipt, the customer notes, the route-sheet
-- legalisation and the receivables data module.

set term ^ ;

-- How the balance of an advance is answered: the one that came with a cash receipt (RECA_ID not 0) as
-- the receipt's money still unused, a positive amount (-1 turns the ledger's credit); the one registered
-- on its own as the ledger holds it, the customer's credit as a negative amount (1), which the
-- receivables data module turns itself. 1 for every other document, and for an advance not in
-- ANTICIPOS_CLIENTE.
create or alter function SIGNO_SALDO_CARTERA (TIPO integer, ID integer) returns smallint
as
begin
  if (TIPO = 45 and exists (select 1 from ANTICIPOS_CLIENTE where ANCL_ID = :ID and coalesce(RECA_ID, 0) <> 0)) then
    return -1;
  return 1;
end^

-- The balance of a receivable document at a date: the sum of the live ledger rows that refer to it
-- dated up to FECHA (null: any date), the rows of cash receipt (type 61) RECIBO left out (0: none; a
-- receipt being written again sees the balance without its own payment); an advance's as
-- SIGNO_SALDO_CARTERA says. Always one row.
create or alter procedure SALDO_DOC_CARTERA (TIPO integer, ID integer, FECHA date, RECIBO integer)
returns (SALDO numeric(15,2))
as
begin
  SALDO = SIGNO_SALDO_CARTERA(:TIPO, :ID) *
          coalesce((select sum(m.MVCL_VALOR) from MOVIMIENTO_CLIENTES m
                     where m.MVCL_TIPOREF = :TIPO and m.MVCL_IDREF = :ID and coalesce(m.MVCL_ANULADO, 'N') = 'N'
                       and (:FECHA is null or m.MVCL_FECHA <= :FECHA)
                       and not (m.MVCL_TIPODOC = 61 and m.MVCL_IDDOC = coalesce(:RECIBO, 0))), 0);
  suspend;
end^

-- The id of a receivable document of a customer by its type, prefix and number, dated on or before
-- FECHA (null: any date): its own ledger row (the one that refers to itself) names it, the numbers
-- compared without their leading zeros. A kind whose header table is in this database
-- (ENCABEZADO_DOCUMENTO) is also found there, when the customer's ledger names the document.
-- What a payment of it needs comes with it: SALDO, its balance at FECHA (SALDO_DOC_CARTERA, the rows
-- of receipt RECIBO left out), the withholdings the customer made on it (RTFTE, RTIVA, RTICA, RCREE:
-- those its ledger rows carry; its own row is already net of them), the early-payment discount still
-- open at FECHA (DTOF), the customer's branch of its row, and ERROR: 0 found and payable, 1 not found,
-- 2 the document is another customer's, 3 FECHA is earlier than the document, 4 nothing left to pay
-- (for an advance, nothing left of the customer's credit). An advance's amounts are answered as its
-- balance is (SIGNO_SALDO_CARTERA). ID is the document's with ERROR 0 and 4, 0 otherwise (or when
-- anything went wrong).
create or alter procedure BUSCA_ID_DOC_CARTERA (TIPO integer, PREFIJO varchar(10), NUMERO varchar(20), NIT varchar(20),
                                               FECHA date, RECIBO integer = 0)
returns (ID integer, SALDO numeric(15,2), RTFTE numeric(15,2), RTIVA numeric(15,2), RTICA numeric(15,2),
         DTOF numeric(15,2), ERROR integer, RCREE numeric(15,2), SUCURSAL varchar(10))
as
declare TABLA varchar(31);
declare COL_ID varchar(31);
declare COL_PREFIJO varchar(31);
declare COL_NUMERO varchar(31);
declare HALLADO integer;
declare FECHA_DOC date;
declare SIGNO smallint;
declare QUEDA numeric(15,2);
begin
  ID = 0;
  SALDO = 0;
  RTFTE = 0;
  RTIVA = 0;
  RTICA = 0;
  DTOF = 0;
  RCREE = 0;
  SUCURSAL = '';
  ERROR = 1;
  PREFIJO = trim(coalesce(PREFIJO, ''));
  NUMERO = trim(leading '0' from trim(coalesce(NUMERO, '')));
  if (NUMERO = '') then
  begin
    suspend;
    exit;
  end
  -- Through the number's index alone: a large customer's rows are many, a number's few.
  select first 1 m.MVCL_IDDOC, m.MVCL_FECHA, m.MVCL_SUCURSAL from MOVIMIENTO_CLIENTES m
   where trim(leading '0' from trim(coalesce(m.MVCL_NUMERO, ''))) = :NUMERO
     and m.TERC_NIT || '' = :NIT and m.MVCL_TIPODOC + 0 = :TIPO and m.MVCL_TIPOREF + 0 = :TIPO
     and m.MVCL_IDREF = m.MVCL_IDDOC and coalesce(m.MVCL_ANULADO, 'N') = 'N'
     and trim(coalesce(m.MVCL_PREFIJO, '')) = :PREFIJO
   order by iif(:FECHA is null or m.MVCL_FECHA <= :FECHA, 0, 1), m.MVCL_FECHA desc
    into :HALLADO, :FECHA_DOC, :SUCURSAL;
  SUCURSAL = coalesce(SUCURSAL, '');
  if (HALLADO is null) then
  begin
    select ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO from ENCABEZADO_DOCUMENTO where TIDO_COD = :TIPO
      into :TABLA, :COL_ID, :COL_PREFIJO, :COL_NUMERO;
    if (TABLA is not null and exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :TABLA)) then
    begin
      for execute statement ('select ' || COL_ID || ' from ' || TABLA || ' where trim(' || COL_PREFIJO ||
                             ') = ? and trim(leading ''0'' from trim(' || COL_NUMERO || ')) = ?') (PREFIJO, NUMERO)
          into :HALLADO do
      begin
        FECHA_DOC = (select min(m.MVCL_FECHA) from MOVIMIENTO_CLIENTES m where m.MVCL_TIPOREF = :TIPO
                      and m.MVCL_IDREF = :HALLADO and m.TERC_NIT = :NIT);
        if (FECHA_DOC is not null) then
          leave;
        HALLADO = null;
      end
      when any do
        HALLADO = null;
    end
  end
  if (HALLADO is null) then
  begin
    -- Someone else's document of that number, or none at all.
    if (exists (select 1 from MOVIMIENTO_CLIENTES m
                 where trim(leading '0' from trim(coalesce(m.MVCL_NUMERO, ''))) = :NUMERO
                   and m.MVCL_TIPODOC = :TIPO and m.MVCL_TIPOREF = :TIPO and m.MVCL_IDREF = m.MVCL_IDDOC
                   and coalesce(m.MVCL_ANULADO, 'N') = 'N' and m.TERC_NIT <> :NIT
                   and trim(coalesce(m.MVCL_PREFIJO, '')) = :PREFIJO)) then
      ERROR = 2;
    suspend;
    exit;
  end
  if (FECHA is not null and FECHA_DOC is not null and FECHA < FECHA_DOC) then
  begin
    ERROR = 3;
    suspend;
    exit;
  end
  ID = HALLADO;
  SIGNO = SIGNO_SALDO_CARTERA(:TIPO, :HALLADO);
  select :SIGNO * sum(iif(m.MVCL_TIPODOC = 61 and m.MVCL_IDDOC = coalesce(:RECIBO, 0), 0, m.MVCL_VALOR)),
         :SIGNO * sum(coalesce(m.MVCL_RTFTE, 0)), :SIGNO * sum(coalesce(m.MVCL_RTIVA, 0)),
         :SIGNO * sum(coalesce(m.MVCL_RTICA, 0)), :SIGNO * sum(coalesce(m.MVCL_RCREE, 0)),
         :SIGNO * sum(iif(m.MVCL_DTOFECHA is not null and :FECHA is not null and :FECHA <= m.MVCL_DTOFECHA,
                         coalesce(m.MVCL_DTOF, 0), 0))
    from MOVIMIENTO_CLIENTES m
   where m.MVCL_TIPOREF = :TIPO and m.MVCL_IDREF = :HALLADO and coalesce(m.MVCL_ANULADO, 'N') = 'N'
     and (:FECHA is null or m.MVCL_FECHA <= :FECHA)
    into :SALDO, :RTFTE, :RTIVA, :RTICA, :RCREE, :DTOF;
  SALDO = coalesce(SALDO, 0);
  RTFTE = coalesce(RTFTE, 0);
  RTIVA = coalesce(RTIVA, 0);
  RTICA = coalesce(RTICA, 0);
  RCREE = coalesce(RCREE, 0);
  DTOF = coalesce(DTOF, 0);
  if (SUCURSAL = '') then
    SUCURSAL = coalesce((select first 1 m.MVCL_SUCURSAL from MOVIMIENTO_CLIENTES m
                          where m.MVCL_TIPODOC = :TIPO and m.MVCL_IDDOC = :HALLADO and m.MVCL_TIPOREF = :TIPO
                            and m.MVCL_IDREF = :HALLADO), '');
  -- What is left to use: a debt's balance; an advance's credit (turned back when answered as the ledger
  -- holds it).
  QUEDA = iif(TIPO = 45 and SIGNO = 1, -SALDO, SALDO);
  ERROR = iif(QUEDA > 0, 0, 4);
  suspend;
end^

set term ; ^

-- A database that had these documents before their ledger rows were kept gets them once (an upgrade):
-- every registered document without rows of its own is written as its triggers would write it.
set term ^ ;

create or alter procedure ASIENTE_CARTERA_FALTANTES
as
declare TIPO integer;
declare ID integer;
begin
  for select 41, NDCL_ID from NOTAS_DEBITO_CLIENTES d where NDCL_ID > 0
             and not exists (select 1 from MOVIMIENTO_CLIENTES m where m.MVCL_TIPODOC = 41 and m.MVCL_IDDOC = d.NDCL_ID)
      union all
      select 45, ANCL_ID from ANTICIPOS_CLIENTE d where ANCL_ID > 0
             and not exists (select 1 from MOVIMIENTO_CLIENTES m where m.MVCL_TIPODOC = 45 and m.MVCL_IDDOC = d.ANCL_ID)
      union all
      select 42, NCCL_ID from NOTAS_CREDITO_CLIENTES d where NCCL_ID > 0
             and not exists (select 1 from MOVIMIENTO_CLIENTES m where m.MVCL_TIPODOC = 42 and m.MVCL_IDDOC = d.NCCL_ID)
      union all
      select 43, APCL_ID from APLICACION_CLIENTE d where APCL_ID > 0
             and exists (select 1 from APLICACION_CLIENTE_DETALLE l where l.APCL_ID = d.APCL_ID)
             and not exists (select 1 from MOVIMIENTO_CLIENTES m where m.MVCL_TIPODOC = 43 and m.MVCL_IDDOC = d.APCL_ID)
      into :TIPO, :ID do
    execute procedure ASIENTE_CARTERA(:TIPO, :ID);
end^

set term ; ^

execute procedure ASIENTE_CARTERA_FALTANTES;
