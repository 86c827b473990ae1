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
