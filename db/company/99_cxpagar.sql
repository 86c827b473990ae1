-- Supplier account documents: supplier debit notes ("cargos en cuenta", type 51), credit notes
-- ("descuentos en cuenta", 52), applications (53) and advances (55), with the payables ledger that every
-- document owed to or credited by a supplier writes, and the lookups of a payable. The suite's payables
-- module registers these documents; this program consults, posts and prints them. docs/cxpagar.md
-- tells what each document does to the ledger.

create sequence GEN_NOTA_DEBITO_PROVEEDOR;
create sequence GEN_NOTA_CREDITO_PROVEEDOR;
create sequence GEN_APLICACION_PROVEEDOR;
create sequence GEN_ANTICIPO_PROVEEDOR;
create sequence GEN_PROGRAMACION_PAGOS;
create sequence GEN_CREDITO_CXPAGAR;
create sequence GEN_MOVIMIENTO_PROVEEDORES;

-- ---------------------------------------------------------------------------------------------------
-- Supplier debit notes: a charge to the supplier's account that raises what is owed to it. The id above
-- 0 is a registered note; 0 or below a draft of the payables module, which touches nothing. NDPR_MONTO
-- is the amount before VAT; NDPR_RTCREE the CREE withholding's rate (4 decimals), NDPR_RTCREEM its
-- amount. NDPR_TIPOAPL / NDPR_NUMAPL: the credit of the supplier the note is charged against (52 a credit
-- note, 24 a purchase return, 55 an advance; prefix and number run together); without them the note is
-- a payable of its own. ARTI_COD, NDPR_FACID and NDPR_FECFAC: the purchase invoice (and item) whose cost
-- the note adjusts, in the book NDPR_TIPOCOSTO names ('C' local, 'N' NIIF, 'A' both).
create table NOTAS_DEBITO_PROVEEDOR (
  NDPR_ID          integer not null,
  TERC_NIT         varchar(20),
  TIDO_COD         integer default 51 not null,
  PREF_PRE         varchar(4) not null,
  NDPR_NUMERO      varchar(6) not null,
  NDPR_FECHA       date not null,
  NDPR_VENCE       date,
  NDPR_CONC        D_BUSQUEDA_60,
  NDPR_OBS         blob sub_type text,
  NDPR_NUMPROV     varchar(8),
  NDPR_MONTO       numeric(15,2) default 0,
  NDPR_IVAPORC     numeric(15,2) default 0,
  NDPR_IVAMONTO    numeric(15,2) default 0,
  NDPR_RTFTEPORC   numeric(15,2) default 0,
  NDPR_RTFTEMONTO  numeric(15,2) default 0,
  NDPR_RTIVAPORC   numeric(15,2) default 0,
  NDPR_RTIVAMONTO  numeric(15,2) default 0,
  NDPR_RTICAPORC   numeric(15,2) default 0,
  NDPR_RTICAMONTO  numeric(15,2) default 0,
  NDPR_RTCREE      numeric(15,4) default 0,
  NDPR_RTCREEM     numeric(15,2) default 0,
  NDPR_DTOFECHA    date,
  NDPR_DTOFPORC    numeric(15,2) default 0,
  NDPR_DTOFMONTO   numeric(15,2) default 0,
  NDPR_BASE0       numeric(15,2) default 0,
  NDPR_BASE1       numeric(15,2) default 0,
  NDPR_IVA1        numeric(15,2) default 0,
  NDPR_BASE2       numeric(15,2) default 0,
  NDPR_IVA2        numeric(15,2) default 0,
  NDPR_BASE3       numeric(15,2) default 0,
  NDPR_IVA3        numeric(15,2) default 0,
  NDPR_INALCM      numeric(15,2) default 0,
  NDPR_TRM         numeric(15,2) default 0,
  NDPR_MONEDA      integer default 0,
  NDPR_CTAPAGAR    varchar(20),
  NDPR_CTACAUSA    varchar(20),
  NDPR_CTAPAGARN   varchar(20),
  NDPR_CTACAUSAN   varchar(20),
  NDPR_PROY        varchar(4),
  NDPR_CENTRO      varchar(4),
  NDPR_SUBC        varchar(4),
  NDPR_NEGOCIO     varchar(8),
  ARTI_COD         varchar(15),
  NDPR_FACID       integer,
  NDPR_FECFAC      date,
  NDPR_TIPOCOSTO   char(1) default 'C',
  NDPR_TIPOAPL     integer,
  NDPR_NUMAPL      varchar(10),
  NDPR_ANULADO     char(1) default 'N' not null,
  NDPR_TRANSMIT    char(1) default 'N',
  NDPR_USUARIO     varchar(10),
  NUMOK            char(1) default 'N',
  constraint PK_NOTAS_DEBITO_PROVEEDOR primary key (NDPR_ID),
  constraint CK_NOTAS_DEBITO_PROV_ANULADO check (NDPR_ANULADO in ('S', 'N'))
);

create unique index UX_NOTAS_DEBITO_PROV_NUMERO on NOTAS_DEBITO_PROVEEDOR
  computed by (iif(NDPR_ID > 0, PREF_PRE || '-' || NDPR_NUMERO, null));
create index IX_NOTAS_DEBITO_PROV_PREF_NUM on NOTAS_DEBITO_PROVEEDOR (PREF_PRE, NDPR_NUMERO);
create index IX_NOTAS_DEBITO_PROV_TERCERO on NOTAS_DEBITO_PROVEEDOR (TERC_NIT);
create index IX_NOTAS_DEBITO_PROV_FECHA on NOTAS_DEBITO_PROVEEDOR (NDPR_FECHA);

-- Supplier credit notes: a discount on the supplier's account that lowers what is owed to it. The same
-- columns as the debit note's, without due date, cost centre, the credit charged against and the
-- invoice's date; NCPR_FACID is the purchase invoice whose cost the discount lowers.
create table NOTAS_CREDITO_PROVEEDOR (
  NCPR_ID          integer not null,
  TERC_NIT         varchar(20),
  TIDO_COD         integer default 52 not null,
  PREF_PRE         varchar(4) not null,
  NCPR_NUMERO      varchar(6) not null,
  NCPR_FECHA       date not null,
  NCPR_CONC        D_BUSQUEDA_60,
  NCPR_OBS         blob sub_type text,
  NCPR_NUMPROV     varchar(12),
  NCPR_MONTO       numeric(15,2) default 0,
  NCPR_IVAPORC     numeric(15,2) default 0,
  NCPR_IVAMONTO    numeric(15,2) default 0,
  NCPR_RTFTEPORC   numeric(15,2) default 0,
  NCPR_RTFTEMONTO  numeric(15,2) default 0,
  NCPR_RTIVAPORC   numeric(15,2) default 0,
  NCPR_RTIVAMONTO  numeric(15,2) default 0,
  NCPR_RTICAPORC   numeric(15,2) default 0,
  NCPR_RTICAMONTO  numeric(15,2) default 0,
  NCPR_RTCREE      numeric(15,4) default 0,
  NCPR_RTCREEM     numeric(15,2) default 0,
  NCPR_DTOFECHA    date,
  NCPR_DTOFPORC    numeric(15,2) default 0,
  NCPR_DTOFMONTO   numeric(15,2) default 0,
  NCPR_BASE0       numeric(15,2) default 0,
  NCPR_BASE1       numeric(15,2) default 0,
  NCPR_IVA1        numeric(15,2) default 0,
  NCPR_BASE2       numeric(15,2) default 0,
  NCPR_IVA2        numeric(15,2) default 0,
  NCPR_BASE3       numeric(15,2) default 0,
  NCPR_IVA3        numeric(15,2) default 0,
  NCPR_INALCM      numeric(15,2) default 0,
  NCPR_TRM         numeric(15,2) default 0,
  NCPR_MONEDA      integer default 0,
  NCPR_CTAPAGAR    varchar(20),
  NCPR_CTACAUSA    varchar(20),
  NCPR_CTAPAGARN   varchar(20),
  NCPR_CTACAUSAN   varchar(20),
  NCPR_NEGOCIO     varchar(8),
  ARTI_COD         varchar(15),
  NCPR_FACID       integer,
  NCPR_TIPOCOSTO   char(1) default 'C',
  NCPR_ANULADO     char(1) default 'N' not null,
  NCPR_TRANSMIT    char(1) default 'N',
  NCPR_USUARIO     varchar(10),
  NUMOK            char(1) default 'N',
  constraint PK_NOTAS_CREDITO_PROVEEDOR primary key (NCPR_ID),
  constraint CK_NOTAS_CREDITO_PROV_ANULADO check (NCPR_ANULADO in ('S', 'N'))
);

create unique index UX_NOTAS_CREDITO_PROV_NUMERO on NOTAS_CREDITO_PROVEEDOR
  computed by (iif(NCPR_ID > 0, PREF_PRE || '-' || NCPR_NUMERO, null));
create index IX_NOTAS_CREDITO_PROV_PREF_NUM on NOTAS_CREDITO_PROVEEDOR (PREF_PRE, NCPR_NUMERO);
create index IX_NOTAS_CREDITO_PROV_TERCERO on NOTAS_CREDITO_PROVEEDOR (TERC_NIT);
create index IX_NOTAS_CREDITO_PROV_FECHA on NOTAS_CREDITO_PROVEEDOR (NCPR_FECHA);

-- Supplier advances: money handed to a supplier ahead of its invoices, a credit of the supplier until
-- an application sets it against what is owed. EGRE_ID is the disbursement (62) that paid it, 0 when
-- none did. No CREE withholding on advances.
create table ANTICIPOS_PROVEEDOR (
  ANPR_ID          integer not null,
  TERC_NIT         varchar(20),
  TIDO_COD         integer default 55 not null,
  PREF_PRE         varchar(4) not null,
  ANPR_NUMERO      varchar(6) not null,
  ANPR_FECHA       date not null,
  ANPR_CONC        D_BUSQUEDA_60,
  ANPR_OBS         blob sub_type text,
  ANPR_BASE        numeric(15,2) default 0,
  ANPR_IVAPORC     numeric(15,2) default 0,
  ANPR_IVAMONTO    numeric(15,2) default 0,
  ANPR_RTFTEPORC   numeric(15,2) default 0,
  ANPR_RTFTEMONTO  numeric(15,2) default 0,
  ANPR_RTIVAPORC   numeric(15,2) default 0,
  ANPR_RTIVAMONTO  numeric(15,2) default 0,
  ANPR_RTICAPORC   numeric(15,2) default 0,
  ANPR_RTICAMONTO  numeric(15,2) default 0,
  ANPR_DTOFECHA    date,
  ANPR_DTOFPORC    numeric(15,2) default 0,
  ANPR_DTOFMONTO   numeric(15,2) default 0,
  EGRE_ID          integer default 0 not null,
  ANPR_ANULADO     char(1) default 'N' not null,
  ANPR_TRANSMIT    char(1) default 'N',
  ANPR_USUARIO     varchar(10),
  NUMOK            char(1) default 'N',
  constraint PK_ANTICIPOS_PROVEEDOR primary key (ANPR_ID),
  constraint CK_ANTICIPOS_PROV_ANULADO check (ANPR_ANULADO in ('S', 'N'))
);

create unique index UX_ANTICIPOS_PROV_NUMERO on ANTICIPOS_PROVEEDOR
  computed by (iif(ANPR_ID > 0, PREF_PRE || '-' || ANPR_NUMERO, null));
create index IX_ANTICIPOS_PROV_PREF_NUM on ANTICIPOS_PROVEEDOR (PREF_PRE, ANPR_NUMERO);
create index IX_ANTICIPOS_PROV_TERCERO on ANTICIPOS_PROVEEDOR (TERC_NIT);
create index IX_ANTICIPOS_PROV_EGRESO on ANTICIPOS_PROVEEDOR (EGRE_ID);

-- Supplier applications: credits of the supplier (advances, credit notes, returns) set against what is
-- owed to it. The header's table keeps the name the payables module gives it.
create table APLICACION_PROVEDOR (
  APPR_ID          integer not null,
  TIDO_COD         integer default 53 not null,
  PREF_PRE         varchar(4) not null,
  APPR_NUMERO      varchar(6) not null,
  APPR_FECHA       date not null,
  APPR_CONC        D_BUSQUEDA_60,
  APPR_OBS         blob sub_type text,
  TERC_NIT         varchar(20),
  APPR_ANULADO     char(1) default 'N' not null,
  APPR_TRANSMIT    char(1) default 'N',
  APPR_USUARIO     varchar(10),
  NUMOK            char(1) default 'N',
  constraint PK_APLICACION_PROVEDOR primary key (APPR_ID),
  constraint CK_APLICACION_PROV_ANULADO check (APPR_ANULADO in ('S', 'N'))
);

create unique index UX_APLICACION_PROV_NUMERO on APLICACION_PROVEDOR
  computed by (iif(APPR_ID > 0, PREF_PRE || '-' || APPR_NUMERO, null));
create index IX_APLICACION_PROV_PREF_NUM on APLICACION_PROVEDOR (PREF_PRE, APPR_NUMERO);
create index IX_APLICACION_PROV_TERCERO on APLICACION_PROVEDOR (TERC_NIT);

-- The documents an application applies to: APPD_TIPODOC / APPD_IDDOC the document (21 or 51 owed,
-- 24, 52 or 55 a credit), APPD_PREFIJO / APPD_NUMERO its number as shown, APPD_APLICADO the amount taken
-- off its balance, the withholdings made on it and the exchange difference.
create table APLICACION_PROVEEDOR_DETALLE (
  APPR_ID          integer not null,
  APPD_ITEM        integer not null,
  APPD_TIPODOC     integer not null,
  APPD_IDDOC       integer not null,
  APPD_PREFIJO     varchar(4),
  APPD_NUMERO      varchar(6),
  APPD_APLICADO    numeric(15,2) default 0,
  APPD_RTFTE       numeric(15,2) default 0,
  APPD_RTIVA       numeric(15,2) default 0,
  APPD_RTICA       numeric(15,2) default 0,
  APPD_RCREE       numeric(15,2) default 0,
  APPD_DIFCAMBIO   numeric(15,2) default 0,
  APPD_ANULADO     char(1) default 'N' not null,
  APPD_TRANSMIT    char(1) default 'N',
  constraint PK_APLICACION_PROVEEDOR_DETALLE primary key (APPR_ID, APPD_ITEM),
  constraint FK_APLICACION_PROVEEDOR_DETALLE foreign key (APPR_ID) references APLICACION_PROVEDOR (APPR_ID)
    on update cascade on delete cascade
);

create index IX_APLICACION_PROV_DET_DOC on APLICACION_PROVEEDOR_DETALLE (APPD_TIPODOC, APPD_IDDOC);

-- Payment schedules and supplier credits of the payables module: kept here so its datasets open; this
-- program does not use them.
create table PROGRAMACION_PAGOS_ENC (
  PRPG_ID          integer not null,
  PRPG_FECHA       date,
  PRPG_CONC        varchar(60),
  PRPG_USUARIO     varchar(10),
  PRPG_ANULADO     char(1) default 'N' not null,
  constraint PK_PROGRAMACION_PAGOS_ENC primary key (PRPG_ID)
);

create table PROGRAMACION_PAGOS (
  PRPG_ID          integer not null,
  PRPA_ITEM        integer not null,
  TERC_NIT         varchar(20),
  PRPA_TIPODOC     integer,
  PRPA_IDDOC       integer,
  PRPA_FECHA       date,
  PRPA_VALOR       numeric(15,2) default 0,
  constraint PK_PROGRAMACION_PAGOS primary key (PRPG_ID, PRPA_ITEM),
  constraint FK_PROGRAMACION_PAGOS foreign key (PRPG_ID) references PROGRAMACION_PAGOS_ENC (PRPG_ID)
    on update cascade on delete cascade
);

create table CREDITO_CXPAGAR (
  CRCX_ID          integer not null,
  TERC_NIT         varchar(20),
  CRCX_FECHA       date,
  CRCX_CONC        varchar(60),
  CRCX_VALOR       numeric(15,2) default 0,
  CRCX_USUARIO     varchar(10),
  CRCX_ANULADO     char(1) default 'N' not null,
  constraint PK_CREDITO_CXPAGAR primary key (CRCX_ID)
);

create table CREDITO_CXPAGAR_DET (
  CRCX_ID          integer not null,
  CRCD_ITEM        integer not null,
  CRCD_FECHA       date,
  CRCD_VALOR       numeric(15,2) default 0,
  CRCD_INTERES     numeric(15,2) default 0,
  constraint PK_CREDITO_CXPAGAR_DET primary key (CRCX_ID, CRCD_ITEM),
  constraint FK_CREDITO_CXPAGAR_DET foreign key (CRCX_ID) references CREDITO_CXPAGAR (CRCX_ID)
    on update cascade on delete cascade
);

-- The movement queries and the document notes show these documents' prefix, number and concept.
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (51, 'NOTAS_DEBITO_PROVEEDOR', 'NDPR_ID', 'PREF_PRE', 'NDPR_NUMERO', 'NDPR_CONC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (52, 'NOTAS_CREDITO_PROVEEDOR', 'NCPR_ID', 'PREF_PRE', 'NCPR_NUMERO', 'NCPR_CONC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (53, 'APLICACION_PROVEDOR', 'APPR_ID', 'PREF_PRE', 'APPR_NUMERO', 'APPR_CONC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (55, 'ANTICIPOS_PROVEEDOR', 'ANPR_ID', 'PREF_PRE', 'ANPR_NUMERO', 'ANPR_CONC') matching (TIDO_COD);

set term ^ ;

-- The ids of new documents: one a document holds already is passed over.
create or alter procedure CAMBIE_ID_NOTADBPROV
returns (ID integer)
as
begin
  ID = gen_id(GEN_NOTA_DEBITO_PROVEEDOR, 1);
  while (exists (select 1 from NOTAS_DEBITO_PROVEEDOR where NDPR_ID = :ID)) do
    ID = gen_id(GEN_NOTA_DEBITO_PROVEEDOR, 1);
end^

create or alter procedure CAMBIE_ID_NOTACRPROV
returns (ID integer)
as
begin
  ID = gen_id(GEN_NOTA_CREDITO_PROVEEDOR, 1);
  while (exists (select 1 from NOTAS_CREDITO_PROVEEDOR where NCPR_ID = :ID)) do
    ID = gen_id(GEN_NOTA_CREDITO_PROVEEDOR, 1);
end^

create or alter procedure CAMBIE_ID_APLIPROV
returns (ID integer)
as
begin
  ID = gen_id(GEN_APLICACION_PROVEEDOR, 1);
  while (exists (select 1 from APLICACION_PROVEDOR where APPR_ID = :ID)) do
    ID = gen_id(GEN_APLICACION_PROVEEDOR, 1);
end^

-- The payables module numbers its advances itself; the demo and the data generator take theirs here.
create or alter procedure CAMBIE_ID_ANTIPROV
returns (ID integer)
as
begin
  ID = gen_id(GEN_ANTICIPO_PROVEEDOR, 1);
  while (exists (select 1 from ANTICIPOS_PROVEEDOR where ANPR_ID = :ID)) do
    ID = gen_id(GEN_ANTICIPO_PROVEEDOR, 1);
end^

create or alter procedure CAMBIE_ID_PROGPAGO
returns (ID integer)
as
begin
  ID = gen_id(GEN_PROGRAMACION_PAGOS, 1);
  while (exists (select 1 from PROGRAMACION_PAGOS_ENC where PRPG_ID = :ID)) do
    ID = gen_id(GEN_PROGRAMACION_PAGOS, 1);
end^

create or alter procedure CAMBIE_ID_CAUSCREDCXP
returns (ID integer)
as
begin
  ID = gen_id(GEN_CREDITO_CXPAGAR, 1);
  while (exists (select 1 from CREDITO_CXPAGAR where CRCX_ID = :ID)) do
    ID = gen_id(GEN_CREDITO_CXPAGAR, 1);
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The headers' triggers, one set per kind, all alike and alike the purchase documents' (the procedures
-- of db/company/98_compras.sql): a registered document keeps its id and an annulment is never undone;
-- registering writes the insert audit row and moves the prefix past the number; the annulment takes
-- the voucher away and writes its audit row; the deletion (an administrator's) likewise. What each
-- does to the payables ledger is below, with the ledger.

set term ^ ;

create or alter trigger NOTAS_DEBITO_PROVEEDOR_BU for NOTAS_DEBITO_PROVEEDOR active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_COMPRA(51, old.NDPR_ID, new.NDPR_ID, old.PREF_PRE || old.NDPR_NUMERO,
                                            old.NDPR_ANULADO, new.NDPR_ANULADO);
end^

create or alter trigger NOTAS_DEBITO_PROVEEDOR_AI for NOTAS_DEBITO_PROVEEDOR active after insert position 0 as
begin
  if (new.NDPR_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO_COMPRA(51, new.NDPR_ID, null, new.PREF_PRE, new.NDPR_NUMERO, 'N');
end^

create or alter trigger NOTAS_DEBITO_PROVEEDOR_AU for NOTAS_DEBITO_PROVEEDOR active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_COMPRA(51, old.NDPR_ID, new.NDPR_ID, new.PREF_PRE, new.NDPR_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.NDPR_NUMERO is distinct from old.NDPR_NUMERO, 'S', 'N'),
    old.NDPR_ANULADO, new.NDPR_ANULADO, 'N');
end^

create or alter trigger NOTAS_DEBITO_PROVEEDOR_AD for NOTAS_DEBITO_PROVEEDOR active after delete position 0 as
begin
  if (old.NDPR_ID > 0) then
    execute procedure BORRE_DOCUMENTO_COMPRA(51, old.NDPR_ID, old.PREF_PRE || old.NDPR_NUMERO);
end^

create or alter trigger NOTAS_CREDITO_PROVEEDOR_BU for NOTAS_CREDITO_PROVEEDOR active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_COMPRA(52, old.NCPR_ID, new.NCPR_ID, old.PREF_PRE || old.NCPR_NUMERO,
                                            old.NCPR_ANULADO, new.NCPR_ANULADO);
end^

create or alter trigger NOTAS_CREDITO_PROVEEDOR_AI for NOTAS_CREDITO_PROVEEDOR active after insert position 0 as
begin
  if (new.NCPR_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO_COMPRA(52, new.NCPR_ID, null, new.PREF_PRE, new.NCPR_NUMERO, 'N');
end^

create or alter trigger NOTAS_CREDITO_PROVEEDOR_AU for NOTAS_CREDITO_PROVEEDOR active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_COMPRA(52, old.NCPR_ID, new.NCPR_ID, new.PREF_PRE, new.NCPR_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.NCPR_NUMERO is distinct from old.NCPR_NUMERO, 'S', 'N'),
    old.NCPR_ANULADO, new.NCPR_ANULADO, 'N');
end^

create or alter trigger NOTAS_CREDITO_PROVEEDOR_AD for NOTAS_CREDITO_PROVEEDOR active after delete position 0 as
begin
  if (old.NCPR_ID > 0) then
    execute procedure BORRE_DOCUMENTO_COMPRA(52, old.NCPR_ID, old.PREF_PRE || old.NCPR_NUMERO);
end^

create or alter trigger APLICACION_PROVEDOR_BU for APLICACION_PROVEDOR active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_COMPRA(53, old.APPR_ID, new.APPR_ID, old.PREF_PRE || old.APPR_NUMERO,
                                            old.APPR_ANULADO, new.APPR_ANULADO);
end^

create or alter trigger APLICACION_PROVEDOR_AI for APLICACION_PROVEDOR active after insert position 0 as
begin
  if (new.APPR_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO_COMPRA(53, new.APPR_ID, null, new.PREF_PRE, new.APPR_NUMERO, 'N');
end^

create or alter trigger APLICACION_PROVEDOR_AU for APLICACION_PROVEDOR active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_COMPRA(53, old.APPR_ID, new.APPR_ID, new.PREF_PRE, new.APPR_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.APPR_NUMERO is distinct from old.APPR_NUMERO, 'S', 'N'),
    old.APPR_ANULADO, new.APPR_ANULADO, 'N');
end^

create or alter trigger APLICACION_PROVEDOR_AD for APLICACION_PROVEDOR active after delete position 0 as
begin
  if (old.APPR_ID > 0) then
    execute procedure BORRE_DOCUMENTO_COMPRA(53, old.APPR_ID, old.PREF_PRE || old.APPR_NUMERO);
end^

create or alter trigger ANTICIPOS_PROVEEDOR_BU for ANTICIPOS_PROVEEDOR active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_COMPRA(55, old.ANPR_ID, new.ANPR_ID, old.PREF_PRE || old.ANPR_NUMERO,
                                            old.ANPR_ANULADO, new.ANPR_ANULADO);
end^

create or alter trigger ANTICIPOS_PROVEEDOR_AI for ANTICIPOS_PROVEEDOR active after insert position 0 as
begin
  if (new.ANPR_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO_COMPRA(55, new.ANPR_ID, null, new.PREF_PRE, new.ANPR_NUMERO, 'N');
end^

create or alter trigger ANTICIPOS_PROVEEDOR_AU for ANTICIPOS_PROVEEDOR active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_COMPRA(55, old.ANPR_ID, new.ANPR_ID, new.PREF_PRE, new.ANPR_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.ANPR_NUMERO is distinct from old.ANPR_NUMERO, 'S', 'N'),
    old.ANPR_ANULADO, new.ANPR_ANULADO, 'N');
end^

create or alter trigger ANTICIPOS_PROVEEDOR_AD for ANTICIPOS_PROVEEDOR active after delete position 0 as
begin
  if (old.ANPR_ID > 0) then
    execute procedure BORRE_DOCUMENTO_COMPRA(55, old.ANPR_ID, old.PREF_PRE || old.ANPR_NUMERO);
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The payables ledger: one row per effect of a document on what is owed to a supplier. TIDO_COD /
-- MOPR_IDDOC / MOPR_ITEM the document (and line) that has the effect, MOPR_TIPOREF / MOPR_IDREF the
-- payable or credit whose balance it moves (the document itself, or the one it is applied to).
-- MOPR_VALOR is the signed effect on the debt, net of the withholdings the document carries: positive
-- raises what is owed (a purchase invoice, a debit note), negative lowers it (a return, a credit note,
-- an advance, an application's line on an invoice). The withholdings and the early-payment discount
-- carry the same sign; MOPR_VALORME is the value in the document's foreign currency (0 for a document in
-- pesos). An annulled document keeps its rows marked MOPR_ANULADO 'S'. Written only by the documents'
-- triggers (ASIENTE_CXPAGAR); docs/cxpagar.md has the rules.
create table MOVIMIENTO_PROVEEDORES (
  MOPR_CONS        bigint not null,
  TIDO_COD         integer not null,
  MOPR_IDDOC       integer not null,
  MOPR_ITEM        integer default 0 not null,
  MOPR_TIPOREF     integer not null,
  MOPR_IDREF       integer not null,
  TERC_NIT         varchar(20),
  MOPR_FECHA       date not null,
  MOPR_VENCE       date,
  MOPR_VALOR       numeric(15,2) default 0 not null,
  MOPR_RTFTE       numeric(15,2) default 0 not null,
  MOPR_RTIVA       numeric(15,2) default 0 not null,
  MOPR_RTICA       numeric(15,2) default 0 not null,
  MOPR_RCREE       numeric(15,2) default 0 not null,
  MOPR_DTOF        numeric(15,2) default 0 not null,
  MOPR_DTOFECHA    date,
  MOPR_VALORME     numeric(18,4) default 0 not null,
  MOPR_ANULADO     char(1) default 'N' not null,
  constraint PK_MOVIMIENTO_PROVEEDORES primary key (MOPR_CONS),
  constraint CK_MOVIMIENTO_PROV_ANULADO check (MOPR_ANULADO in ('S', 'N'))
);

create index IX_MOVIMIENTO_PROV_REF on MOVIMIENTO_PROVEEDORES (MOPR_TIPOREF, MOPR_IDREF, MOPR_FECHA);
create index IX_MOVIMIENTO_PROV_DOC on MOVIMIENTO_PROVEEDORES (TIDO_COD, MOPR_IDDOC, MOPR_ITEM);
create index IX_MOVIMIENTO_PROV_TERCERO on MOVIMIENTO_PROVEEDORES (TERC_NIT, MOPR_FECHA);

set term ^ ;

-- Whether a document of FECHA takes the CREE withholding off what is owed: until the company became a
-- self-withholder of CREE (CARTERA / SALDOS "FECHA AUTORETENEDOR DE RETENCION CREE", a date written
-- yyyy/mm/dd), the supplier's document is paid net of it; from that date on the company withholds it
-- from itself. Without a readable date the withholding always comes off.
create or alter function CREE_DESCONTADO (FECHA date) returns boolean
as
declare VALOR varchar(100);
declare DESDE date;
begin
  select first 1 trim(CONF_VALOR) from CONFIGURACION
    where CONF_MODULO = 'CARTERA' and CONF_CATEGORIA = 'SALDOS' and CONF_PROPIEDAD = 'FECHA AUTORETENEDOR DE RETENCION CREE'
    into :VALOR;
  if (coalesce(VALOR, '') = '') then
    return true;
  begin
    DESDE = cast(replace(VALOR, '/', '-') as date);
    when any do
      DESDE = null;
  end
  return DESDE is null or FECHA < DESDE;
end^

-- The sign of a document's own balance in the ledger: 1 for what is owed (purchase invoices 21, debit
-- notes 51), -1 for the supplier's credits (returns 24, credit notes 52, advances 55); 0 for a type that
-- holds no balance.
create or alter function SIGNO_CXPAGAR (TIPO integer) returns smallint
as
begin
  return case when TIPO in (21, 51) then 1 when TIPO in (24, 52, 55) then -1 else 0 end;
end^

-- The id of a supplier document of type TIPO by its prefix and number run together (a debit note's
-- NDPR_NUMAPL), among NIT's live registered documents; null when there is none.
create or alter function ID_DOC_CXPAGAR (TIPO integer, DOCUMENTO varchar(10), NIT varchar(20)) returns integer
as
declare ID integer;
begin
  DOCUMENTO = upper(trim(DOCUMENTO));
  if (TIPO = 24) then
    select first 1 DVCO_ID from DEVOLUCIONES_COMPRAS
      where DVCO_ID > 0 and DVCO_ANULADO = 'N' and TERC_NIT = :NIT and PREF_PRE || DVCO_NUMERO = :DOCUMENTO into :ID;
  else if (TIPO = 52) then
    select first 1 NCPR_ID from NOTAS_CREDITO_PROVEEDOR
      where NCPR_ID > 0 and NCPR_ANULADO = 'N' and TERC_NIT = :NIT and PREF_PRE || NCPR_NUMERO = :DOCUMENTO into :ID;
  else if (TIPO = 55) then
    select first 1 ANPR_ID from ANTICIPOS_PROVEEDOR
      where ANPR_ID > 0 and ANPR_ANULADO = 'N' and TERC_NIT = :NIT and PREF_PRE || ANPR_NUMERO = :DOCUMENTO into :ID;
  return ID;
end^

-- Writes one ledger row.
create or alter procedure GRABE_MOVIMIENTO_CXPAGAR (
  TIPO integer, ID integer, ITEM integer, TIPOREF integer, IDREF integer, NIT varchar(20), FECHA date, VENCE date,
  VALOR numeric(15,2), RTFTE numeric(15,2), RTIVA numeric(15,2), RTICA numeric(15,2), RCREE numeric(15,2),
  DTOF numeric(15,2), DTOFECHA date, TRM numeric(15,2), ANULADO char(1))
as
begin
  insert into MOVIMIENTO_PROVEEDORES (MOPR_CONS, TIDO_COD, MOPR_IDDOC, MOPR_ITEM, MOPR_TIPOREF, MOPR_IDREF, TERC_NIT, MOPR_FECHA,
                                      MOPR_VENCE, MOPR_VALOR, MOPR_RTFTE, MOPR_RTIVA, MOPR_RTICA, MOPR_RCREE, MOPR_DTOF,
                                      MOPR_DTOFECHA, MOPR_VALORME, MOPR_ANULADO)
    values (gen_id(GEN_MOVIMIENTO_PROVEEDORES, 1), :TIPO, :ID, :ITEM, :TIPOREF, :IDREF, :NIT, :FECHA, :VENCE,
            coalesce(:VALOR, 0), coalesce(:RTFTE, 0), coalesce(:RTIVA, 0), coalesce(:RTICA, 0), coalesce(:RCREE, 0),
            coalesce(:DTOF, 0), :DTOFECHA, iif(coalesce(:TRM, 0) > 0, coalesce(:VALOR, 0) / :TRM, 0),
            iif(:ANULADO = 'S', 'S', 'N'));
end^

-- The ledger row of one line of a registered application: the amount applied, with the withholdings made
-- on it and its exchange difference, comes off the balance of the document it names (an invoice's or a
-- debit note's debt lowers, a credit is used up), as the application's posting moves that document's
-- account.
create or alter procedure ASIENTE_LINEA_APLICACION_PROV (ID integer, ITEM integer)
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
declare FECHA date;
declare ANULADO char(1);
declare SIGNO smallint;
declare TIPOREF integer;
declare IDREF integer;
begin
  delete from MOVIMIENTO_PROVEEDORES where TIDO_COD = 53 and MOPR_IDDOC = :ID and MOPR_ITEM = :ITEM;
  if (ID <= 0) then
    exit;
  select TERC_NIT, APPR_FECHA, APPR_ANULADO from APLICACION_PROVEDOR where APPR_ID = :ID into :NIT, :FECHA, :ANULADO;
  select APPD_TIPODOC, APPD_IDDOC, coalesce(APPD_APLICADO, 0), coalesce(APPD_RTFTE, 0), coalesce(APPD_RTIVA, 0),
         coalesce(APPD_RTICA, 0), coalesce(APPD_RCREE, 0), coalesce(APPD_DIFCAMBIO, 0), APPD_ANULADO
    from APLICACION_PROVEEDOR_DETALLE where APPR_ID = :ID and APPD_ITEM = :ITEM
    into :TIPODOC, :IDDOC, :APLICADO, :RTFTE, :RTIVA, :RTICA, :RCREE, :DIFCAMBIO, :LINEA_ANULADA;
  if (FECHA is null or TIPODOC is null) then
    exit;
  TIPOREF = TIPODOC;
  IDREF = IDDOC;
  SIGNO = SIGNO_CXPAGAR(TIPOREF);
  if (SIGNO = 0) then
    exit;
  execute procedure GRABE_MOVIMIENTO_CXPAGAR(53, :ID, :ITEM, :TIPOREF, :IDREF, :NIT, :FECHA, null,
                                             -SIGNO * (APLICADO + RTFTE + RTIVA + RTICA + RCREE + DIFCAMBIO),
                                             -SIGNO * RTFTE, -SIGNO * RTIVA, -SIGNO * RTICA, -SIGNO * RCREE, 0, null, 0,
                                             iif(ANULADO = 'S' or LINEA_ANULADA = 'S', 'S', 'N'));
end^

-- The ledger row of a payment of a payable by another document (a receipt's crossing, a disbursement's
-- paid document): document (TIPO, ID) line ITEM takes off payable (TIPOREF, IDREF) what it paid with the
-- withholdings made on it and the discount and exchange difference (DTOF), as an application's line does.
-- The row belongs to the payable's own supplier (its own row in the ledger names it; NIT otherwise). TRM
-- the payment's rate (0: in pesos). A type that holds no balance writes nothing.
create or alter procedure GRABE_PAGO_CXPAGAR (TIPO integer, ID integer, ITEM integer, TIPOREF integer, IDREF integer,
  NIT varchar(20), FECHA date, VALOR numeric(15,2), RTFTE numeric(15,2), RTIVA numeric(15,2), RTICA numeric(15,2),
  RCREE numeric(15,2), DTOF numeric(15,2), TRM numeric(15,2), ANULADO char(1))
as
declare SIGNO smallint;
begin
  SIGNO = SIGNO_CXPAGAR(:TIPOREF);
  if (SIGNO = 0) then
    exit;
  execute procedure GRABE_MOVIMIENTO_CXPAGAR(:TIPO, :ID, :ITEM, :TIPOREF, :IDREF,
    coalesce((select first 1 m.TERC_NIT from MOVIMIENTO_PROVEEDORES m
               where m.TIDO_COD = :TIPOREF and m.MOPR_IDDOC = :IDREF and m.MOPR_TIPOREF = :TIPOREF
                 and m.MOPR_IDREF = :IDREF), :NIT),
    :FECHA, null, -SIGNO * (VALOR + RTFTE + RTIVA + RTICA + RCREE + DTOF),
    -SIGNO * RTFTE, -SIGNO * RTIVA, -SIGNO * RTICA, -SIGNO * RCREE, 0, null, :TRM, :ANULADO);
end^

-- The ledger rows of a cash receipt's crossings (RECIBOS_CAJA_CRUCEC, db/company/99_caja.sql), one per
-- crossed payable: what the crossing takes off it (the amount, the withholdings made on it, the discount
-- and the exchange difference) lowers that document's balance, as an application's line does; the row
-- belongs to the payable's own supplier (its own row in the ledger names it). None for a draft or a
-- deleted receipt, marked annulled for an annulled one.
create or alter procedure ASIENTE_CRUCES_RECIBO (ID integer)
as
declare FECHA date;
declare ANULADO char(1);
declare NIT varchar(20);
declare ITEM integer;
declare TIPOREF integer;
declare IDREF integer;
declare VALOR numeric(15,2);
declare RTFTE numeric(15,2);
declare RTIVA numeric(15,2);
declare RTICA numeric(15,2);
declare RCREE numeric(15,2);
declare DTOF numeric(15,2);
declare LINEA_ANULADA char(1);
begin
  delete from MOVIMIENTO_PROVEEDORES where TIDO_COD = 61 and MOPR_IDDOC = :ID;
  if (ID <= 0) then
    exit;
  select RECA_FECHA, RECA_ANULADO, TERC_NIT from RECIBOS_CAJA where RECA_ID = :ID into :FECHA, :ANULADO, :NIT;
  if (FECHA is null) then
    exit;
  for select RCCR_ITEM, RCCR_TIPODOC, RCCR_IDDOC, coalesce(RCCR_ABONO, 0), coalesce(RCCR_RTFTE, 0), coalesce(RCCR_RTIVA, 0),
             coalesce(RCCR_RTICA, 0), coalesce(RCCR_RCREE, 0), coalesce(RCCR_DTOF, 0) + coalesce(RCCR_DIFCAMBIO, 0),
             coalesce(RCCR_ANULADO, 'N')
        from RECIBOS_CAJA_CRUCEC where RECA_ID = :ID order by RCCR_ITEM
        into :ITEM, :TIPOREF, :IDREF, :VALOR, :RTFTE, :RTIVA, :RTICA, :RCREE, :DTOF, :LINEA_ANULADA do
    execute procedure GRABE_PAGO_CXPAGAR(61, :ID, :ITEM, :TIPOREF, :IDREF, :NIT, :FECHA, :VALOR, :RTFTE, :RTIVA, :RTICA,
                                         :RCREE, :DTOF, 0, iif(:ANULADO = 'S' or :LINEA_ANULADA = 'S', 'S', 'N'));
end^

-- A document's rows written again from the document as it stands now: none for a draft or a deleted
-- one, marked annulled for an annulled one. For an application, every line's.
create or alter procedure ASIENTE_CXPAGAR (TIPO integer, ID integer)
as
declare NIT varchar(20);
declare FECHA date;
declare VENCE date;
declare TOTAL numeric(15,2);
declare RTFTE numeric(15,2);
declare RTIVA numeric(15,2);
declare RTICA numeric(15,2);
declare RCREE numeric(15,2);
declare DTOF numeric(15,2);
declare DTOFECHA date;
declare TRM numeric(15,2);
declare ANULADO char(1);
declare TIPOREF integer;
declare IDREF integer;
declare APLTIPO integer;
declare APLNUM varchar(10);
declare SIGNO smallint;
declare ITEM integer;
begin
  delete from MOVIMIENTO_PROVEEDORES where TIDO_COD = :TIPO and MOPR_IDDOC = :ID;
  if (ID <= 0) then
    exit;
  if (TIPO = 53) then
  begin
    for select APPD_ITEM from APLICACION_PROVEEDOR_DETALLE where APPR_ID = :ID order by APPD_ITEM into :ITEM do
      execute procedure ASIENTE_LINEA_APLICACION_PROV(:ID, :ITEM);
    exit;
  end
  TIPOREF = TIPO;
  IDREF = ID;
  if (TIPO = 21) then
    select TERC_NIT, FACO_FECHA, FACO_VENCE, FACO_TOTAL, FACO_RTFTEMONTO, FACO_RTIVAMONTO, FACO_RTICAMONTO, FACO_RTCREEM,
           FACO_DTOFMONTO, FACO_DTOFFECHA, iif(coalesce(FACO_MONEDA, 0) <> 0, FACO_TRM, 0), FACO_ANULADO
      from FACTURAS_COMPRA where FACO_ID = :ID
      into :NIT, :FECHA, :VENCE, :TOTAL, :RTFTE, :RTIVA, :RTICA, :RCREE, :DTOF, :DTOFECHA, :TRM, :ANULADO;
  else if (TIPO = 24) then
  begin
    select TERC_NIT, DVCO_FECHA, DVCO_TOTAL, DVCO_RTFTEMONTO, DVCO_RTIVAMONTO, DVCO_RTICAMONTO, DVCO_RTCREEM, 0, DVCO_ANULADO,
           DVCO_FACTID
      from DEVOLUCIONES_COMPRAS where DVCO_ID = :ID
      into :NIT, :FECHA, :TOTAL, :RTFTE, :RTIVA, :RTICA, :RCREE, :TRM, :ANULADO, :IDREF;
    -- A return of an invoice lowers that invoice's debt; one of a remission stands as a credit of its own.
    if (coalesce(IDREF, 0) > 0 and exists (select 1 from FACTURAS_COMPRA where FACO_ID = :IDREF)) then
      TIPOREF = 21;
    else
      IDREF = ID;
  end
  else if (TIPO = 51) then
  begin
    select TERC_NIT, NDPR_FECHA, NDPR_VENCE, NDPR_MONTO + NDPR_IVAMONTO, NDPR_RTFTEMONTO, NDPR_RTIVAMONTO, NDPR_RTICAMONTO,
           NDPR_RTCREEM, NDPR_DTOFMONTO, NDPR_DTOFECHA, iif(coalesce(NDPR_MONEDA, 0) <> 0, NDPR_TRM, 0), NDPR_ANULADO,
           NDPR_TIPOAPL, NDPR_NUMAPL
      from NOTAS_DEBITO_PROVEEDOR where NDPR_ID = :ID
      into :NIT, :FECHA, :VENCE, :TOTAL, :RTFTE, :RTIVA, :RTICA, :RCREE, :DTOF, :DTOFECHA, :TRM, :ANULADO, :APLTIPO, :APLNUM;
    -- Charged against a credit of the supplier: the note uses that credit up.
    if (APLTIPO in (24, 52, 55) and coalesce(trim(APLNUM), '') <> '') then
    begin
      IDREF = ID_DOC_CXPAGAR(:APLTIPO, :APLNUM, :NIT);
      if (IDREF is not null) then
        TIPOREF = APLTIPO;
      else
        IDREF = ID;
    end
  end
  else if (TIPO = 52) then
    select TERC_NIT, NCPR_FECHA, NCPR_MONTO + NCPR_IVAMONTO, NCPR_RTFTEMONTO, NCPR_RTIVAMONTO, NCPR_RTICAMONTO, NCPR_RTCREEM,
           NCPR_DTOFMONTO, NCPR_DTOFECHA, iif(coalesce(NCPR_MONEDA, 0) <> 0, NCPR_TRM, 0), NCPR_ANULADO
      from NOTAS_CREDITO_PROVEEDOR where NCPR_ID = :ID
      into :NIT, :FECHA, :TOTAL, :RTFTE, :RTIVA, :RTICA, :RCREE, :DTOF, :DTOFECHA, :TRM, :ANULADO;
  else if (TIPO = 55) then
    select TERC_NIT, ANPR_FECHA, ANPR_BASE + ANPR_IVAMONTO, ANPR_RTFTEMONTO, ANPR_RTIVAMONTO, ANPR_RTICAMONTO, 0,
           ANPR_DTOFMONTO, ANPR_DTOFECHA, 0, ANPR_ANULADO
      from ANTICIPOS_PROVEEDOR where ANPR_ID = :ID
      into :NIT, :FECHA, :TOTAL, :RTFTE, :RTIVA, :RTICA, :RCREE, :DTOF, :DTOFECHA, :TRM, :ANULADO;
  if (FECHA is null) then
    exit;
  RTFTE = coalesce(RTFTE, 0);
  RTIVA = coalesce(RTIVA, 0);
  RTICA = coalesce(RTICA, 0);
  RCREE = iif(CREE_DESCONTADO(:FECHA), coalesce(RCREE, 0), 0);
  -- Charges raise the debt (21, 51), the supplier's credits lower it (24, 52, 55).
  SIGNO = iif(TIPO in (21, 51), 1, -1);
  execute procedure GRABE_MOVIMIENTO_CXPAGAR(:TIPO, :ID, 0, :TIPOREF, :IDREF, :NIT, :FECHA, :VENCE,
                                             SIGNO * (coalesce(TOTAL, 0) - RTFTE - RTIVA - RTICA - RCREE),
                                             SIGNO * RTFTE, SIGNO * RTIVA, SIGNO * RTICA, SIGNO * RCREE,
                                             SIGNO * coalesce(DTOF, 0), :DTOFECHA, :TRM, :ANULADO);
end^

-- The documents' triggers on the ledger (after the registration's and annulment's own, position 0).
create or alter trigger FACTURAS_COMPRA_CXP for FACTURAS_COMPRA active after insert or update or delete position 10 as
begin
  if (deleting) then
    delete from MOVIMIENTO_PROVEEDORES where TIDO_COD = 21 and MOPR_IDDOC = old.FACO_ID;
  else if (new.FACO_ID > 0) then
    execute procedure ASIENTE_CXPAGAR(21, new.FACO_ID);
end^

create or alter trigger DEVOLUCIONES_COMPRAS_CXP for DEVOLUCIONES_COMPRAS active after insert or update or delete position 10 as
begin
  if (deleting) then
    delete from MOVIMIENTO_PROVEEDORES where TIDO_COD = 24 and MOPR_IDDOC = old.DVCO_ID;
  else if (new.DVCO_ID > 0) then
    execute procedure ASIENTE_CXPAGAR(24, new.DVCO_ID);
end^

create or alter trigger NOTAS_DEBITO_PROVEEDOR_CXP for NOTAS_DEBITO_PROVEEDOR active after insert or update or delete position 10 as
begin
  if (deleting) then
    delete from MOVIMIENTO_PROVEEDORES where TIDO_COD = 51 and MOPR_IDDOC = old.NDPR_ID;
  else if (new.NDPR_ID > 0) then
    execute procedure ASIENTE_CXPAGAR(51, new.NDPR_ID);
end^

create or alter trigger NOTAS_CREDITO_PROVEEDOR_CXP for NOTAS_CREDITO_PROVEEDOR active after insert or update or delete position 10 as
begin
  if (deleting) then
    delete from MOVIMIENTO_PROVEEDORES where TIDO_COD = 52 and MOPR_IDDOC = old.NCPR_ID;
  else if (new.NCPR_ID > 0) then
    execute procedure ASIENTE_CXPAGAR(52, new.NCPR_ID);
end^

create or alter trigger APLICACION_PROVEDOR_CXP for APLICACION_PROVEDOR active after insert or update or delete position 10 as
begin
  if (deleting) then
    delete from MOVIMIENTO_PROVEEDORES where TIDO_COD = 53 and MOPR_IDDOC = old.APPR_ID;
  else if (new.APPR_ID > 0) then
    execute procedure ASIENTE_CXPAGAR(53, new.APPR_ID);
end^

create or alter trigger ANTICIPOS_PROVEEDOR_CXP for ANTICIPOS_PROVEEDOR active after insert or update or delete position 10 as
begin
  if (deleting) then
    delete from MOVIMIENTO_PROVEEDORES where TIDO_COD = 55 and MOPR_IDDOC = old.ANPR_ID;
  else if (new.ANPR_ID > 0) then
    execute procedure ASIENTE_CXPAGAR(55, new.ANPR_ID);
end^

-- A cash receipt's crossings: written again whenever the receipt (registered, annulled, dated anew) or one
-- of its crossings changes.
create or alter trigger RECIBOS_CAJA_CXP for RECIBOS_CAJA active after insert or update or delete position 10 as
begin
  if (deleting) then
    delete from MOVIMIENTO_PROVEEDORES where TIDO_COD = 61 and MOPR_IDDOC = old.RECA_ID;
  else if (new.RECA_ID > 0 and (inserting or old.RECA_ID <= 0 or new.RECA_ANULADO is distinct from old.RECA_ANULADO
                                or new.RECA_FECHA is distinct from old.RECA_FECHA
                                or new.TERC_NIT is distinct from old.TERC_NIT)) then
    execute procedure ASIENTE_CRUCES_RECIBO(new.RECA_ID);
end^

create or alter trigger RECIBOS_CAJA_CRUCEC_CXP for RECIBOS_CAJA_CRUCEC active after insert or update or delete position 10 as
begin
  if (not inserting and old.RECA_ID > 0 and (deleting or old.RECA_ID is distinct from new.RECA_ID)) then
    execute procedure ASIENTE_CRUCES_RECIBO(old.RECA_ID);
  if (not deleting and new.RECA_ID > 0) then
    execute procedure ASIENTE_CRUCES_RECIBO(new.RECA_ID);
end^

-- An application's lines, each on its own (the header's trigger writes them all when the header changes).
create or alter trigger APLICACION_PROV_DETALLE_CXP for APLICACION_PROVEEDOR_DETALLE
active after insert or update or delete position 10 as
begin
  if (not inserting and (deleting or old.APPR_ID is distinct from new.APPR_ID or old.APPD_ITEM is distinct from new.APPD_ITEM)) then
    delete from MOVIMIENTO_PROVEEDORES where TIDO_COD = 53 and MOPR_IDDOC = old.APPR_ID and MOPR_ITEM = old.APPD_ITEM;
  if (not deleting and new.APPR_ID > 0) then
    execute procedure ASIENTE_LINEA_APLICACION_PROV(new.APPR_ID, new.APPD_ITEM);
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The lookups of a payable, read by the cash documents, the supplier account and the payables data
-- module. A document's balance is the sum of the ledger rows not annulled that move it, turned to the
-- document's own side: what is still owed of an invoice or a debit note, what is left to use of a
-- return, a credit note or an advance (both positive while the document is open).

set term ^ ;

-- The balance of the document (TIPO, ID) at FECHA: its rows dated on or before it. MONEDA 0 in pesos,
-- 1 in the document's foreign currency. No row for a document the ledger does not know.
create or alter procedure SALDO_DOC_CXPAGAR (TIPO integer, ID integer, FECHA date, MONEDA integer)
returns (SALDO numeric(15,2))
as
declare FILAS integer;
begin
  select count(*), sum(iif(:MONEDA = 1, MOPR_VALORME, MOPR_VALOR)) from MOVIMIENTO_PROVEEDORES
    where MOPR_TIPOREF = :TIPO and MOPR_IDREF = :ID and MOPR_FECHA <= :FECHA and MOPR_ANULADO = 'N'
    into :FILAS, :SALDO;
  if (FILAS = 0 and not exists (select 1 from MOVIMIENTO_PROVEEDORES where MOPR_TIPOREF = :TIPO and MOPR_IDREF = :ID)) then
    exit;
  SALDO = SIGNO_CXPAGAR(:TIPO) * coalesce(SALDO, 0);
  suspend;
end^

-- A payable found by its type, prefix and number, checked against a payment of NIT dated FECHA. One
-- row: ERROR 0 usable, 1 not found (or annulled, or a type that holds no balance), 2 it belongs to
-- another third party, 3 the payment is dated before the document, 4 nothing is left of it. With
-- ERROR 0 (and with 4), ID, the balance (all its rows), the withholdings made on it and the
-- early-payment discount still open at FECHA, and NUMPROV, the supplier's own number of it. TODOS 1
-- answers a document with nothing left as usable (ERROR 0): a payment being corrected finds the
-- documents it paid.
create or alter procedure BUSCA_ID_DOC_CXPAGAR (TIPO integer, PREFIJO varchar(4), NUMERO varchar(6), NIT varchar(20),
                                                FECHA date, TODOS integer)
returns (ID integer, SALDO numeric(15,2), RTFTE numeric(15,2), RTIVA numeric(15,2), RTICA numeric(15,2),
         DTOF numeric(15,2), ERROR integer, NUMPROV varchar(8), RCREE numeric(15,2))
as
declare DUENO varchar(20);
declare FECHADOC date;
declare SIGNO smallint;
begin
  ID = 0; SALDO = 0; RTFTE = 0; RTIVA = 0; RTICA = 0; DTOF = 0; RCREE = 0; NUMPROV = '';
  ERROR = 1;
  PREFIJO = coalesce(trim(PREFIJO), '');
  NUMERO = coalesce(trim(NUMERO), '');
  if (TIPO = 21) then
    select FACO_ID, TERC_NIT, FACO_FECHA, FACO_NUMPROV from FACTURAS_COMPRA
      where PREF_PRE = :PREFIJO and FACO_NUMERO = :NUMERO and FACO_ID > 0 and FACO_ANULADO = 'N'
      into :ID, :DUENO, :FECHADOC, :NUMPROV;
  else if (TIPO = 24) then
    select DVCO_ID, TERC_NIT, DVCO_FECHA from DEVOLUCIONES_COMPRAS
      where PREF_PRE = :PREFIJO and DVCO_NUMERO = :NUMERO and DVCO_ID > 0 and DVCO_ANULADO = 'N'
      into :ID, :DUENO, :FECHADOC;
  else if (TIPO = 51) then
    select NDPR_ID, TERC_NIT, NDPR_FECHA, NDPR_NUMPROV from NOTAS_DEBITO_PROVEEDOR
      where PREF_PRE = :PREFIJO and NDPR_NUMERO = :NUMERO and NDPR_ID > 0 and NDPR_ANULADO = 'N'
      into :ID, :DUENO, :FECHADOC, :NUMPROV;
  else if (TIPO = 52) then
    select NCPR_ID, TERC_NIT, NCPR_FECHA, substring(NCPR_NUMPROV from 1 for 8) from NOTAS_CREDITO_PROVEEDOR
      where PREF_PRE = :PREFIJO and NCPR_NUMERO = :NUMERO and NCPR_ID > 0 and NCPR_ANULADO = 'N'
      into :ID, :DUENO, :FECHADOC, :NUMPROV;
  else if (TIPO = 55) then
    select ANPR_ID, TERC_NIT, ANPR_FECHA from ANTICIPOS_PROVEEDOR
      where PREF_PRE = :PREFIJO and ANPR_NUMERO = :NUMERO and ANPR_ID > 0 and ANPR_ANULADO = 'N'
      into :ID, :DUENO, :FECHADOC;
  NUMPROV = coalesce(NUMPROV, '');
  if (coalesce(ID, 0) <= 0) then
  begin
    ID = 0;
    NUMPROV = '';
    suspend;
    exit;
  end
  if (DUENO is distinct from trim(NIT)) then
  begin
    ERROR = 2;
    suspend;
    exit;
  end
  if (FECHA is null or FECHA < FECHADOC) then
  begin
    ERROR = 3;
    suspend;
    exit;
  end
  SIGNO = SIGNO_CXPAGAR(:TIPO);
  select sum(MOPR_VALOR), sum(MOPR_RTFTE), sum(MOPR_RTIVA), sum(MOPR_RTICA), sum(MOPR_RCREE),
         sum(iif(MOPR_DTOFECHA is not null and :FECHA <= MOPR_DTOFECHA, MOPR_DTOF, 0))
    from MOVIMIENTO_PROVEEDORES
    where MOPR_TIPOREF = :TIPO and MOPR_IDREF = :ID and MOPR_ANULADO = 'N'
    into :SALDO, :RTFTE, :RTIVA, :RTICA, :RCREE, :DTOF;
  SALDO = SIGNO * coalesce(SALDO, 0);
  RTFTE = SIGNO * coalesce(RTFTE, 0);
  RTIVA = SIGNO * coalesce(RTIVA, 0);
  RTICA = SIGNO * coalesce(RTICA, 0);
  RCREE = SIGNO * coalesce(RCREE, 0);
  DTOF = SIGNO * coalesce(DTOF, 0);
  ERROR = iif(SALDO <= 0 and coalesce(TODOS, 0) <> 1, 4, 0);
  suspend;
end^

set term ; ^

-- A database that had documents before the ledger existed gets their rows once (an upgrade): every
-- registered document without rows of its own is written as its triggers would write it.
set term ^ ;

create or alter procedure ASIENTE_CXPAGAR_FALTANTES
as
declare TIPO integer;
declare ID integer;
begin
  for select 21, FACO_ID from FACTURAS_COMPRA d where FACO_ID > 0
             and not exists (select 1 from MOVIMIENTO_PROVEEDORES m where m.TIDO_COD = 21 and m.MOPR_IDDOC = d.FACO_ID)
      union all
      select 24, DVCO_ID from DEVOLUCIONES_COMPRAS d where DVCO_ID > 0
             and not exists (select 1 from MOVIMIENTO_PROVEEDORES m where m.TIDO_COD = 24 and m.MOPR_IDDOC = d.DVCO_ID)
      union all
      select 51, NDPR_ID from NOTAS_DEBITO_PROVEEDOR d where NDPR_ID > 0
             and not exists (select 1 from MOVIMIENTO_PROVEEDORES m where m.TIDO_COD = 51 and m.MOPR_IDDOC = d.NDPR_ID)
      union all
      select 52, NCPR_ID from NOTAS_CREDITO_PROVEEDOR d where NCPR_ID > 0
             and not exists (select 1 from MOVIMIENTO_PROVEEDORES m where m.TIDO_COD = 52 and m.MOPR_IDDOC = d.NCPR_ID)
      union all
      select 55, ANPR_ID from ANTICIPOS_PROVEEDOR d where ANPR_ID > 0
             and not exists (select 1 from MOVIMIENTO_PROVEEDORES m where m.TIDO_COD = 55 and m.MOPR_IDDOC = d.ANPR_ID)
      union all
      select 53, APPR_ID from APLICACION_PROVEDOR d where APPR_ID > 0
             and exists (select 1 from APLICACION_PROVEEDOR_DETALLE l where l.APPR_ID = d.APPR_ID)
             and not exists (select 1 from MOVIMIENTO_PROVEEDORES m where m.TIDO_COD = 53 and m.MOPR_IDDOC = d.APPR_ID)
      union all
      select 61, RECA_ID from RECIBOS_CAJA d where RECA_ID > 0
             and exists (select 1 from RECIBOS_CAJA_CRUCEC c where c.RECA_ID = d.RECA_ID)
             and not exists (select 1 from MOVIMIENTO_PROVEEDORES m where m.TIDO_COD = 61 and m.MOPR_IDDOC = d.RECA_ID)
      into :TIPO, :ID do
    if (TIPO = 61) then
      execute procedure ASIENTE_CRUCES_RECIBO(:ID);
    else
      execute procedure ASIENTE_CXPAGAR(:TIPO, :ID);
end^

set term ; ^

execute procedure ASIENTE_CXPAGAR_FALTANTES;

-- The crossings of the supplier account documents (the crossings screen, CRUCES_DOCUMENTOS): a purchase
-- invoice's debit and credit notes (NDPR_FACID, NCPR_FACID) and the applications that take it up ("USO");
-- a note's invoice ("ORIGEN") and the applications that take the note up ("USO"); an application's
-- invoices and notes ("ORIGEN"). Annulled documents and drafts cross nothing.
set term ^ ;
create or alter procedure CRUCES_CXPAGAR (TIPODOC integer, IDDOC integer)
returns (TIPODES integer, NOMTIPO varchar(8), PREFIJO varchar(4), NUMERO varchar(8), FECHA date, ID integer,
         USOORI varchar(6))
as
declare FACTURA integer;
begin
  if (TIPODOC = 21) then
  begin
    USOORI = 'USO';
    for select 51, NDPR_ID, PREF_PRE, NDPR_NUMERO, NDPR_FECHA from NOTAS_DEBITO_PROVEEDOR
          where NDPR_FACID = :IDDOC and NDPR_ID > 0 and NDPR_ANULADO = 'N'
        union all
        select 52, NCPR_ID, PREF_PRE, NCPR_NUMERO, NCPR_FECHA from NOTAS_CREDITO_PROVEEDOR
          where NCPR_FACID = :IDDOC and NCPR_ID > 0 and NCPR_ANULADO = 'N'
        into :TIPODES, :ID, :PREFIJO, :NUMERO, :FECHA do
    begin
      NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPODES);
      suspend;
    end
  end
  if (TIPODOC in (21, 51, 52)) then
  begin
    -- The applications that take the document up.
    USOORI = 'USO';
    TIPODES = 53;
    NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 53);
    for select A.APPR_ID, A.PREF_PRE, A.APPR_NUMERO, A.APPR_FECHA from APLICACION_PROVEDOR A
          where A.APPR_ID > 0 and A.APPR_ANULADO = 'N'
            and exists (select 1 from APLICACION_PROVEEDOR_DETALLE D
                         where D.APPR_ID = A.APPR_ID and D.APPD_TIPODOC = :TIPODOC and D.APPD_IDDOC = :IDDOC)
        into :ID, :PREFIJO, :NUMERO, :FECHA do
      suspend;
  end
  if (TIPODOC in (51, 52)) then
  begin
    -- The note's invoice.
    if (TIPODOC = 51) then
      select NDPR_FACID from NOTAS_DEBITO_PROVEEDOR where NDPR_ID = :IDDOC into :FACTURA;
    else
      select NCPR_FACID from NOTAS_CREDITO_PROVEEDOR where NCPR_ID = :IDDOC into :FACTURA;
    USOORI = 'ORIGEN';
    TIPODES = 21;
    NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 21);
    for select FACO_ID, PREF_PRE, FACO_NUMERO, FACO_FECHA from FACTURAS_COMPRA
          where FACO_ID = :FACTURA and FACO_ID > 0
        into :ID, :PREFIJO, :NUMERO, :FECHA do
      suspend;
  end
  if (TIPODOC = 53) then
  begin
    -- The invoices and notes the application takes up (its advances have no screen to open here).
    USOORI = 'ORIGEN';
    for select distinct 21, F.FACO_ID, F.PREF_PRE, F.FACO_NUMERO, F.FACO_FECHA
          from APLICACION_PROVEEDOR_DETALLE D join FACTURAS_COMPRA F on F.FACO_ID = D.APPD_IDDOC
          where D.APPR_ID = :IDDOC and D.APPD_TIPODOC = 21
        union
        select distinct 51, N.NDPR_ID, N.PREF_PRE, N.NDPR_NUMERO, N.NDPR_FECHA
          from APLICACION_PROVEEDOR_DETALLE D join NOTAS_DEBITO_PROVEEDOR N on N.NDPR_ID = D.APPD_IDDOC
          where D.APPR_ID = :IDDOC and D.APPD_TIPODOC = 51
        union
        select distinct 52, N.NCPR_ID, N.PREF_PRE, N.NCPR_NUMERO, N.NCPR_FECHA
          from APLICACION_PROVEEDOR_DETALLE D join NOTAS_CREDITO_PROVEEDOR N on N.NCPR_ID = D.APPD_IDDOC
          where D.APPR_ID = :IDDOC and D.APPD_TIPODOC = 52
        into :TIPODES, :ID, :PREFIJO, :NUMERO, :FECHA do
    begin
      NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPODES);
      suspend;
    end
  end
end^
set term ; ^
