-- Accounting: the local chart of accounts (CUENTAS), the NIIF chart (CUENTAS_NIIF), the official
-- chart the local one starts from (PUC), the voucher prefixes, the vouchers with their local and NIIF
-- lines, the posting proposals documents leave for review, the error rows of a failed posting and
-- the accounting interfaces of the inventory documents. The projects, centres and sub-centres and the
-- voucher types stand with the numbering (11_numeracion.sql); their accounting columns are added here.
-- docs/contabilidad.md is the design every posting procedure of a document follows.

-- Account codes are made of digits, by levels: class (1 digit), group (2), account (4), sub-account
-- (6) and auxiliaries of two more digits each, up to 20. Lines are posted to accounts of four digits
-- or more that have no sub-accounts.
create table CUENTAS (
  CUEN_COD           varchar(20) not null,
  CUEN_NOM           varchar(60) not null,
  CUEN_TERCERO       char(1) default 'N' not null,
  CUEN_CENTRO        char(1) default 'N' not null,
  CUEN_RETENCION     char(1) default 'N' not null,
  CUEN_BASEMIN       numeric(15,2) default 0,
  CUEN_PORC          numeric(15,4) default 0,
  CUEN_CTAJUSTE      varchar(20),
  CUEN_CTACORRECION  varchar(20),
  CUEN_AJUSDB        char(1) default 'S',
  CUEN_TIPO          char(1) default 'N' not null,
  CUEN_ACTIVA        char(1) default 'S',
  CUEN_AFECTABLE     char(1) default 'S',
  CUEN_EQNIIF        varchar(20),
  constraint PK_CUENTAS primary key (CUEN_COD),
  constraint CK_CUENTAS_TIPO check (CUEN_TIPO in ('N', 'I', 'C', 'A'))
);

create index IX_CUENTAS_NOM on CUENTAS (CUEN_NOM);

create table CUENTAS_NIIF (
  CUEN_COD           varchar(20) not null,
  CUEN_NOM           varchar(60) not null,
  CUEN_TERCERO       char(1) default 'N' not null,
  CUEN_CENTRO        char(1) default 'N' not null,
  CUEN_RETENCION     char(1) default 'N' not null,
  CUEN_BASEMIN       numeric(15,2) default 0,
  CUEN_PORC          numeric(15,4) default 0,
  CUEN_TIPO          char(1) default 'N' not null,
  CUEN_ACTIVA        char(1) default 'S',
  CUEN_AFECTABLE     char(1) default 'S',
  constraint PK_CUENTAS_NIIF primary key (CUEN_COD),
  constraint CK_CUENTAS_NIIF_TIPO check (CUEN_TIPO in ('N', 'I', 'C', 'A'))
);

create index IX_CUENTAS_NIIF_NOM on CUENTAS_NIIF (CUEN_NOM);

-- The official chart, by kind of company (TIPU_COD: 1 commercial, 2 official, 3 cooperative,
-- 4 public services, 5 the general chart used when the configuration names no other).
create table PUC (
  TIPU_COD     integer not null,
  PUC_COD      varchar(20) not null,
  PUC_NOM      varchar(60) not null,
  PUC_TERC     char(1) default 'N',
  PUC_RETEN    char(1) default 'N',
  PUC_CTAAJUS  varchar(20),
  PUC_CTACORR  varchar(20),
  PUC_AJDB     char(1) default 'S',
  constraint PK_PUC primary key (TIPU_COD, PUC_COD)
);

-- The accounting columns of the cost-centre tree: a centre or sub-centre not in use is refused by
-- EXISTE_CENTRO; a sub-centre may belong to one branch (0: every branch).
alter table CENTROS add CENT_ACTIVO char(1) default 'S';
alter table SUBCENTROS add SUBC_DIST char(1) default 'N';
alter table SUBCENTROS add SUCU_ID integer default 0;
alter table SUBCENTROS add SUBC_ACTIVO char(1) default 'S';
alter table SUBCENTROS add SUBC_DSCTO char(1) default 'N';

-- The prefixes of each voucher type with the next number of their series (six digits).
create table PREFIJOS_CONTA (
  TICO_COD     varchar(3) not null,
  PRCO_PREF    varchar(4) not null,
  PRCO_NOMBRE  varchar(60),
  PRCO_AUTO    char(1) default 'S',
  PREF_NUMERO  varchar(8) default '000001',
  constraint PK_PREFIJOS_CONTA primary key (TICO_COD, PRCO_PREF),
  constraint FK_PREFIJOS_CONTA_TIPO foreign key (TICO_COD) references TIPO_COMPROBANTE (TICO_COD)
    on update cascade
);

create sequence GEN_COMPROBANTE;
create sequence GEN_CONTABILIZACION;
create sequence GEN_INTINVENTARIO;
create sequence GEN_ERRORES;

-- A voucher: ENCO_FECHA is "YYYYMMDD" where MM is the accounting period (13 the adjustments, 14 the
-- closing). ENCO_TIPOREF / ENCO_IDREF name the document that generated it (0 / 0 for a manual
-- voucher); a document has at most one voucher, kept by the unique index below, which leaves manual
-- vouchers out. Local lines in COMPROBANTE_DETALLE, NIIF lines in COMPROBANTE_DETALLE_NIIF.
create table COMPROBANTE_ENCABEZADO (
  ENCO_CONSEC    integer not null,
  TICO_COD       varchar(3) not null,
  PRCO_PREF      varchar(4) not null,
  ENCO_NUMERO    varchar(8) not null,
  ENCO_FECHA     char(8) not null,
  ENCO_CONCEPTO  varchar(60),
  ENCO_REFER     varchar(20),
  ENCO_TIPOREF   integer default 0 not null,
  ENCO_IDREF     integer default 0 not null,
  ENCO_MONTO     numeric(15,2) default 0,
  ENCO_NOMTERC   varchar(60),
  ENCO_MANDANTE  varchar(20),
  ENCO_USUARIO   varchar(10),
  ENCO_REPNIIF   char(1) default 'N',
  constraint PK_COMPROBANTE_ENCABEZADO primary key (ENCO_CONSEC),
  constraint UQ_COMPROBANTE_NUMERO unique (TICO_COD, PRCO_PREF, ENCO_NUMERO)
);

create unique index UX_COMPROBANTE_DOCUMENTO on COMPROBANTE_ENCABEZADO
  computed by (iif(ENCO_IDREF <> 0, cast(ENCO_TIPOREF as bigint) * 4294967296 + ENCO_IDREF, null));
create index IX_COMPROBANTE_REF on COMPROBANTE_ENCABEZADO (ENCO_TIPOREF, ENCO_IDREF);
create index IX_COMPROBANTE_FECHA on COMPROBANTE_ENCABEZADO (ENCO_FECHA);

create table COMPROBANTE_DETALLE (
  ENCO_CONSEC    integer not null,
  CODE_ITEM      integer not null,
  CUEN_COD       varchar(20) not null,
  TERC_NIT       varchar(20),
  PROY_COD       varchar(4),
  CENT_COD       varchar(4),
  SUBC_COD       varchar(4),
  CODE_CONCEPTO  varchar(60),
  CODE_REF       varchar(10),
  CONC_COD       varchar(4),
  CODE_BASE      numeric(15,2) default 0,
  CODE_PORC      numeric(15,4) default 0,
  CODE_DEBITO    numeric(15,2) default 0 not null,
  CODE_CREDITO   numeric(15,2) default 0 not null,
  ARTI_COD       varchar(15),
  constraint PK_COMPROBANTE_DETALLE primary key (ENCO_CONSEC, CODE_ITEM),
  constraint FK_COMPROBANTE_DETALLE_ENC foreign key (ENCO_CONSEC) references COMPROBANTE_ENCABEZADO (ENCO_CONSEC)
    on delete cascade,
  constraint FK_COMPROBANTE_DETALLE_CUENTA foreign key (CUEN_COD) references CUENTAS (CUEN_COD)
    on update cascade
);


create table COMPROBANTE_DETALLE_NIIF (
  ENCO_CONSEC    integer not null,
  CODE_ITEM      integer not null,
  CUEN_COD       varchar(20) not null,
  TERC_NIT       varchar(20),
  PROY_COD       varchar(4),
  CENT_COD       varchar(4),
  SUBC_COD       varchar(4),
  CODE_CONCEPTO  varchar(60),
  CODE_REF       varchar(10),
  CONC_COD       varchar(4),
  CODE_BASE      numeric(15,2) default 0,
  CODE_PORC      numeric(15,4) default 0,
  CODE_DEBITO    numeric(15,2) default 0 not null,
  CODE_CREDITO   numeric(15,2) default 0 not null,
  ARTI_COD       varchar(15),
  constraint PK_COMPROBANTE_DETALLE_NIIF primary key (ENCO_CONSEC, CODE_ITEM),
  constraint FK_COMPROBANTE_DET_NIIF_ENC foreign key (ENCO_CONSEC) references COMPROBANTE_ENCABEZADO (ENCO_CONSEC)
    on delete cascade,
  constraint FK_COMPROBANTE_DET_NIIF_CUENTA foreign key (CUEN_COD) references CUENTAS_NIIF (CUEN_COD)
    on update cascade
);


-- The posting proposal of one document: what its posting procedures computed, before it becomes the
-- document's voucher (CONTABILIZA_PENDIENTE). Items below 100000 are local lines, from 100000 on NIIF
-- lines. One proposal per document: two users posting the same document at once meet on the key.
create table CONTABILIZACION (
  CNTB_ID         integer not null,
  CNTB_TIPOREF    integer not null,
  CNTB_IDREF      integer not null,
  CNTB_PREFREF    varchar(4) not null,
  CNTB_NUMREF     varchar(8) not null,
  CNTB_FECHA      char(8),
  CNTB_TIPOCOMP   char(3),
  CNTB_PREFCNT    varchar(4),
  CNTB_NUMERO     varchar(8),
  CNTB_CONCEPTO   varchar(60),
  CNTB_REF        varchar(20),
  CNTB_PROCESADO  char(1) default 'N',
  constraint PK_CONTABILIZACION primary key (CNTB_ID),
  constraint UQ_CONTABILIZACION_DOCUMENTO unique (CNTB_TIPOREF, CNTB_IDREF)
);

create table CONTABILIZACION_DET (
  CNTB_ID          integer not null,
  CNDE_ITEM        integer not null,
  CNDE_CUENTA      varchar(20) not null,
  CNDE_TERC        varchar(20),
  CNDE_PROY        varchar(4),
  CNDE_CENTRO      varchar(4),
  CNDE_SUBC        varchar(4),
  CNDE_CONC        varchar(60),
  CNDE_REF         varchar(8),
  CNDE_CONCOD      varchar(4),
  CNDE_BASE        numeric(15,2) default 0,
  CNDE_PORC        numeric(15,4) default 0,
  CNDE_DEBITOS     numeric(15,2) default 0,
  CNDE_CREDITOS    numeric(15,2) default 0,
  CNDE_DOCVENCE    date,
  CNDE_DOCTIPON    integer,
  CNDE_DOCTIPOA    integer,
  CNDE_ARTICULO    varchar(15),
  CNDE_DOCNUMERO   varchar(10),
  CNDE_DOCAPLICAR  varchar(10),
  constraint PK_CONTABILIZACION_DET primary key (CNTB_ID, CNDE_ITEM),
  constraint FK_CONTABILIZACION_DET_ENC foreign key (CNTB_ID) references CONTABILIZACION (CNTB_ID)
    on delete cascade
);

-- The documents saved whose voucher is not written yet. The save of a document writes its row in the
-- transaction that writes the document (MARQUE_PENDIENTE_CONTABLE), with the interface it was
-- saved to post with; CONTABILIZA_PENDIENTE deletes it in the transaction that writes the voucher, and
-- an annulment or a deletion (ANULE_CONTABILIZACION) with the document. So a stored document is either
-- posted or listed here, whatever stopped the program between the save and the voucher; the next start
-- posts what is listed (docs/documentos.md).
create table CONTABILIZACION_PENDIENTE (
  COPE_TIPODOC   integer not null,
  COPE_IDDOC     integer not null,
  COPE_INTERFAZ  integer not null,
  COPE_FECHADOC  date,
  COPE_USUARIO   varchar(10),
  COPE_MARCA     timestamp,
  constraint PK_CONTABILIZACION_PENDIENTE primary key (COPE_TIPODOC, COPE_IDDOC)
);

-- Who may post a document of each type: the program's rights (module, option) of the screens that post
-- it, the kind's "new" right (its save posts it) and its consultation's (F11 posts it later; no kind
-- has a posting right of its own). Option 0: the kind's screen asks no right, anybody posts it. A type
-- without rows is posted by administrators only. Written by the schema alone (read-only to the role);
-- the document family's contract test holds each kind's rows to its definition.
create table CONTABILIZACION_DERECHO (
  TIDO_COD     integer not null,
  ACUS_MODULO  varchar(20) not null,
  ACUS_OPCION  integer not null,
  constraint PK_CONTABILIZACION_DERECHO primary key (TIDO_COD, ACUS_MODULO, ACUS_OPCION)
);

-- The inventory's kinds (INVENTARIO: new, consultation; a count's putting into effect, 43), the
-- production's documents (no right asked) and the asset value rows (CONTABILIDAD 30, the right that
-- saves vouchers).
update or insert into CONTABILIZACION_DERECHO values (10, 'INVENTARIO', 44) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (10, 'INVENTARIO', 45) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (11, 'INVENTARIO', 10) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (11, 'INVENTARIO', 11) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (12, 'INVENTARIO', 20) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (12, 'INVENTARIO', 21) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (13, 'INVENTARIO', 30) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (13, 'INVENTARIO', 31) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (14, 'INVENTARIO', 40) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (14, 'INVENTARIO', 41) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (14, 'INVENTARIO', 43) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (15, 'INVENTARIO', 50) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (15, 'INVENTARIO', 51) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (16, 'INVENTARIO', 60) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (16, 'INVENTARIO', 61) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (19, 'PRODUCCION', 0) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (20, 'INVENTARIO', 0) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (27, 'PRODUCCION', 0) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (28, 'INVENTARIO', 0) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (29, 'INVENTARIO', 0) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (94, 'CONTABILIDAD', 30) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);

-- What a posting procedure could not post: ERRO_TIPODOC is the document type for the local book and
-- 1000 + the type for the NIIF book. A new posting of the document removes the rows of its earlier one.
create table ERRORES (
  ERRO_ID       bigint not null,
  ERRO_TIPODOC  integer not null,
  ERRO_IDDOC    integer not null,
  ERRO_CODIGO   integer not null,
  ERRO_CADENA   varchar(200),
  constraint PK_ERRORES primary key (ERRO_ID)
);

create index IX_ERRORES_DOCUMENTO on ERRORES (ERRO_TIPODOC, ERRO_IDDOC);

-- The accounting interfaces of the inventory documents (docs/contabilidad.md tells each rule).
create table INTERFAZ_INVENTARIO (
  ININ_ID           integer not null,
  TIDO_COD          integer not null,
  PREF_PRE          varchar(4) not null,
  ININ_NOMBRE       varchar(60) not null,
  TICO_COD          varchar(3),
  PRCO_PREF         varchar(4),
  ININ_CONFIRMAR    char(1) default 'N',
  ININ_BASE         char(1) default 'A',
  ININ_CTABASE      varchar(20),
  ININ_IVAV         char(1) default 'N',
  ININ_CTAIVA       varchar(20),
  ININ_CONSUMO      char(1) default 'N',
  ININ_CTACONSUMO   varchar(20),
  ININ_TOTAL        char(1) default 'T',
  ININ_CTACIERRE    varchar(20),
  ININ_CENTRO       char(1) default 'B',
  ININ_CODPROY      varchar(4),
  ININ_CODCENT      varchar(4),
  ININ_CODSUBC      varchar(4),
  ININ_USUARIO      varchar(10),
  constraint PK_INTERFAZ_INVENTARIO primary key (ININ_ID),
  constraint CK_INTERFAZ_INV_BASE check (ININ_BASE in ('A', 'T', 'K', 'N')),
  constraint CK_INTERFAZ_INV_IVAV check (ININ_IVAV in ('A', 'K', 'N')),
  constraint CK_INTERFAZ_INV_CONSUMO check (ININ_CONSUMO in ('A', 'K', 'N')),
  constraint CK_INTERFAZ_INV_TOTAL check (ININ_TOTAL in ('T', 'K', 'A', 'N')),
  constraint CK_INTERFAZ_INV_CENTRO check (ININ_CENTRO in ('B', 'P'))
);

create index IX_INTERFAZ_INVENTARIO_DOC on INTERFAZ_INVENTARIO (TIDO_COD, PREF_PRE);

-- The NIIF rules of an interface; deleting the interface leaves them, as it leaves its additional
-- accounts (a copy taken later under the same id does not exist: ids come from a sequence).
create table INTERFAZ_INVENTARIO_NIIF (
  ININ_ID           integer not null,
  ININ_BASE         char(1) default 'N',
  ININ_CTABASE      varchar(20),
  ININ_IVAV         char(1) default 'N',
  ININ_CTAIVA       varchar(20),
  ININ_CONSUMO      char(1) default 'N',
  ININ_CTACONSUMO   varchar(20),
  ININ_TOTAL        char(1) default 'N',
  ININ_CTACIERRE    varchar(20),
  constraint PK_INTERFAZ_INVENTARIO_NIIF primary key (ININ_ID),
  constraint CK_INTERFAZ_NIIF_BASE check (ININ_BASE in ('A', 'T', 'K', 'N')),
  constraint CK_INTERFAZ_NIIF_IVAV check (ININ_IVAV in ('A', 'K', 'N')),
  constraint CK_INTERFAZ_NIIF_CONSUMO check (ININ_CONSUMO in ('A', 'K', 'N')),
  constraint CK_INTERFAZ_NIIF_TOTAL check (ININ_TOTAL in ('T', 'K', 'N'))
);

create table INTERFAZ_INVENTARIO_CTAS (
  ININ_ID      integer not null,
  INIC_ITEM    integer not null,
  INIC_CUENTA  varchar(20),
  INIC_BASE    varchar(10),
  INIC_PORC    numeric(15,4) default 0,
  INIC_VALOR   numeric(15,2) default 0,
  INIC_DB      char(1) default 'S',
  INIC_CN      char(1) default 'N',
  constraint PK_INTERFAZ_INVENTARIO_CTAS primary key (ININ_ID, INIC_ITEM)
);

create exception E_CUENTA_PUC 'La cuenta no existe en el plan único de cuentas de la compañía.';

set term ^ ;

-- The voucher lines are found by account through the index of their account's foreign key; the
-- first companies had a second index on the same column, which only cost every line a key more.
execute block as
begin
  if (exists (select 1 from rdb$indices where rdb$index_name = 'IX_COMPROBANTE_DETALLE_CUENTA')) then
    execute statement 'drop index IX_COMPROBANTE_DETALLE_CUENTA';
  if (exists (select 1 from rdb$indices where rdb$index_name = 'IX_COMPROBANTE_DET_NIIF_CUENTA')) then
    execute statement 'drop index IX_COMPROBANTE_DET_NIIF_CUENTA';
end^

create or alter procedure CAMBIE_ID_INTINVENTARIO returns (ID integer)
as
begin
  ID = gen_id(GEN_INTINVENTARIO, 1);
  suspend;
end^

-- Level of an account code: 1 class, 2 group, 3 account, 4 sub-account, 5 and up auxiliaries;
-- 0 when the code is not made of digits or its length is not one of the levels' (1, 2, 4, 6 ... 20).
create or alter procedure NIVEL_CUENTA (CUENTA varchar(40)) returns (NIVEL integer)
as
declare variable LARGO integer;
begin
  NIVEL = 0;
  CUENTA = trim(coalesce(CUENTA, ''));
  LARGO = char_length(CUENTA);
  if (LARGO = 0 or LARGO > 20 or CUENTA not similar to '[0-9]+') then
  begin
    suspend;
    exit;
  end
  if (LARGO = 1) then NIVEL = 1;
  else if (LARGO = 2) then NIVEL = 2;
  else if (mod(LARGO, 2) = 0) then NIVEL = LARGO / 2 + 1;
  suspend;
end^

-- The parent of an account: the code one level up ('' for a class or a malformed code).
create or alter procedure PADRE (CUENTA varchar(40)) returns (PADRE varchar(20))
as
declare variable NIVEL integer;
begin
  select NIVEL from NIVEL_CUENTA(:CUENTA) into :NIVEL;
  CUENTA = trim(coalesce(CUENTA, ''));
  if (NIVEL <= 1) then PADRE = '';
  else if (NIVEL = 2) then PADRE = substring(CUENTA from 1 for 1);
  else if (NIVEL = 3) then PADRE = substring(CUENTA from 1 for 2);
  else PADRE = substring(CUENTA from 1 for char_length(CUENTA) - 2);
  suspend;
end^

-- The check of an account typed anywhere, local chart: 0 it may take lines; 1 it does not exist;
-- 2 the code is malformed (not digits, or a length no level has); 3 it is a class or a group, above
-- the first level that takes lines; 4 it has sub-accounts (only the last level takes lines).
create or alter procedure VALIDE_CUENTA_C (CUENTA varchar(40)) returns (ERROR integer)
as
declare variable NIVEL integer;
begin
  select NIVEL from NIVEL_CUENTA(:CUENTA) into :NIVEL;
  CUENTA = trim(coalesce(CUENTA, ''));
  if (NIVEL = 0) then ERROR = 2;
  else if (NIVEL < 3) then ERROR = 3;
  else if (not exists(select 1 from CUENTAS where CUEN_COD = :CUENTA)) then ERROR = 1;
  else if (exists(select 1 from CUENTAS where CUEN_COD starting with :CUENTA and CUEN_COD <> :CUENTA)) then ERROR = 4;
  else ERROR = 0;
  suspend;
end^

create or alter procedure VALIDE_CUENTA_NIIF_C (CUENTA varchar(40)) returns (ERROR integer)
as
declare variable NIVEL integer;
begin
  select NIVEL from NIVEL_CUENTA(:CUENTA) into :NIVEL;
  CUENTA = trim(coalesce(CUENTA, ''));
  if (NIVEL = 0) then ERROR = 2;
  else if (NIVEL < 3) then ERROR = 3;
  else if (not exists(select 1 from CUENTAS_NIIF where CUEN_COD = :CUENTA)) then ERROR = 1;
  else if (exists(select 1 from CUENTAS_NIIF where CUEN_COD starting with :CUENTA and CUEN_COD <> :CUENTA)) then ERROR = 4;
  else ERROR = 0;
  suspend;
end^

-- 'S' when a local account takes lines (VALIDE_CUENTA_C answers 0) and is active.
create or alter procedure ES_AFECTABLE (CUENTA varchar(40)) returns (AFECTABLE char(1))
as
declare variable ERROR integer;
begin
  select ERROR from VALIDE_CUENTA_C(:CUENTA) into :ERROR;
  AFECTABLE = 'N';
  if (ERROR = 0 and exists(select 1 from CUENTAS where CUEN_COD = trim(:CUENTA) and coalesce(CUEN_ACTIVA, 'S') <> 'N')) then
    AFECTABLE = 'S';
  suspend;
end^

-- 'S' when the project, centre and sub-centre exist and are in use.
create or alter procedure EXISTE_CENTRO (PROY varchar(4), CENT varchar(4), SUBC varchar(4)) returns (OK char(1))
as
begin
  OK = 'N';
  if (exists(select 1 from CENTROS c join SUBCENTROS s on s.PROY_COD = c.PROY_COD and s.CENT_COD = c.CENT_COD
              where c.PROY_COD = :PROY and c.CENT_COD = :CENT and s.SUBC_COD = :SUBC
                and coalesce(c.CENT_ACTIVO, 'S') <> 'N' and coalesce(s.SUBC_ACTIVO, 'S') <> 'N')) then
    OK = 'S';
  suspend;
end^

-- Creates the local account of an official one, with the parents it lacks, from the official chart
-- the configuration names (CONTABILIDAD / GENERAL "TIPO DE PUC A UTILIZAR"). An account that exists
-- is left as it is. Only the chart's upkeep (CONTABILIDAD, option 0, the account card's) creates one.
create or alter procedure CREE_CUENTA_PUC (CUENTA varchar(20))
as
declare variable TIPO integer;
declare variable NOMBRE_TIPO varchar(100);
declare variable CODIGO varchar(20);
begin
  if (not ACCESO_PERMITIDO('CONTABILIDAD', 0)) then
    exception E_ACCESO;
  NOMBRE_TIPO = (select first 1 upper(trim(CONF_VALOR)) from CONFIGURACION
                  where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
                    and CONF_PROPIEDAD = 'TIPO DE PUC A UTILIZAR');
  TIPO = case coalesce(NOMBRE_TIPO, '') when 'COMERCIAL' then 1 when 'OFICIAL' then 2
           when 'COOPERATIVO' then 3 when 'SERVICIOSP' then 4 else 5 end;
  CODIGO = trim(CUENTA);
  if (not exists(select 1 from PUC where TIPU_COD = :TIPO and PUC_COD = :CODIGO)) then
    exception E_CUENTA_PUC;
  while (CODIGO <> '') do
  begin
    if (not exists(select 1 from CUENTAS where CUEN_COD = :CODIGO)) then
      insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_CTAJUSTE,
                           CUEN_CTACORRECION, CUEN_AJUSDB, CUEN_TIPO, CUEN_ACTIVA)
        select PUC_COD, PUC_NOM, coalesce(PUC_TERC, 'N'), 'N', coalesce(PUC_RETEN, 'N'), PUC_CTAAJUS,
               PUC_CTACORR, coalesce(PUC_AJDB, 'S'), 'N', 'S'
          from PUC where TIPU_COD = :TIPO and PUC_COD = :CODIGO;
    select PADRE from PADRE(:CODIGO) into :CODIGO;
  end
end^

-- ---------------------------------------------------------------------------------------------
-- The posting engine. Every CONTABIL_<doc> procedure is made of these steps (docs/contabilidad.md):
-- INICIE_CONTABILIZACION, AGREGUE_LINEA_CONTABLE for each line (or CONTABILICE_INVENTARIO for the
-- stock documents), TERMINE_CONTABILIZACION; its NIIF twin adds its lines to the same proposal.

-- Whether the user of the session may post a document of type TIPO: one of the rights the type's
-- screens that post it ask (CONTABILIZACION_DERECHO; option 0 asks none), an administrator, the owner.
create or alter function CONTABILIZACION_PERMITIDA (TIPO integer) returns boolean
as
begin
  return exists (select 1 from CONTABILIZACION_DERECHO d where d.TIDO_COD = :TIPO
                  and (d.ACUS_OPCION = 0 or ACCESO_PERMITIDO(d.ACUS_MODULO, d.ACUS_OPCION)))
      or ADMINISTRADOR_SESION();
end^

-- The books' lock date (CONTABILIDAD / GENERAL "FECHA DE BLOQUEO", "YYYYMMDD"; empty: none): a voucher
-- dated before it is in a closed period and is neither written nor changed by hand.
create or alter function FECHA_BLOQUEO_LIBROS returns varchar(100)
as
begin
  return trim(coalesce((select CONF_VALOR from CONFIGURACION where CONF_MODULO = 'CONTABILIDAD'
                        and CONF_CATEGORIA = 'GENERAL' and CONF_PROPIEDAD = 'FECHA DE BLOQUEO'), ''));
end^

-- Whether a voucher date ("YYYYMMDD", the month its period) falls in the books' closed period.
create or alter function PERIODO_BLOQUEADO (FECHA varchar(8)) returns boolean
as
declare BLOQUEO varchar(100);
begin
  BLOQUEO = FECHA_BLOQUEO_LIBROS();
  return BLOQUEO <> '' and FECHA < BLOQUEO;
end^

-- One error row of a posting.
create or alter procedure REGISTRE_ERROR_CONTABLE (TIPODOC integer, IDDOC integer, CODIGO integer, CADENA varchar(200))
as
begin
  insert into ERRORES (ERRO_ID, ERRO_TIPODOC, ERRO_IDDOC, ERRO_CODIGO, ERRO_CADENA)
    values (gen_id(GEN_ERRORES, 1), :TIPODOC, :IDDOC, :CODIGO, substring(:CADENA from 1 for 200));
end^

-- Starts the proposal of a document: removes the error rows of its earlier postings and an earlier
-- proposal of it (one that never became a voucher, or whose voucher was deleted), and writes the
-- header. A document that has a voucher already answers IDC 0 with an error row (code 1).
create or alter procedure INICIE_CONTABILIZACION (TIPO integer, IDDOC integer, IDINTER integer, TICO varchar(3),
  PRCO varchar(4), PREFREF varchar(4), NUMREF varchar(8), FECHA date, CONCEPTO varchar(60), REFER varchar(20))
returns (IDC integer)
as
begin
  delete from ERRORES where ERRO_TIPODOC in (:TIPO, 1000 + :TIPO) and ERRO_IDDOC = :IDDOC;
  IDC = 0;
  if (exists(select 1 from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = :TIPO and ENCO_IDREF = :IDDOC)) then
  begin
    execute procedure REGISTRE_ERROR_CONTABLE :TIPO, :IDDOC, 1, 'El documento ya tiene un comprobante contable.';
    exit;
  end
  if (coalesce(TICO, '') = '' or coalesce(PRCO, '') = ''
      or not exists(select 1 from PREFIJOS_CONTA where TICO_COD = :TICO and PRCO_PREF = :PRCO)) then
  begin
    execute procedure REGISTRE_ERROR_CONTABLE :TIPO, :IDDOC, 2,
      'La interfaz ' || coalesce(:IDINTER, 0) || ' no indica un tipo y prefijo de comprobante existentes.';
    exit;
  end
  delete from CONTABILIZACION where CNTB_TIPOREF = :TIPO and CNTB_IDREF = :IDDOC;
  IDC = gen_id(GEN_CONTABILIZACION, 1);
  insert into CONTABILIZACION (CNTB_ID, CNTB_TIPOREF, CNTB_IDREF, CNTB_PREFREF, CNTB_NUMREF, CNTB_FECHA,
                               CNTB_TIPOCOMP, CNTB_PREFCNT, CNTB_NUMERO, CNTB_CONCEPTO, CNTB_REF, CNTB_PROCESADO)
    values (:IDC, :TIPO, :IDDOC, coalesce(:PREFREF, ''), coalesce(:NUMREF, ''),
            lpad(extract(year from :FECHA), 4, '0') || lpad(extract(month from :FECHA), 2, '0') ||
            lpad(extract(day from :FECHA), 2, '0'),
            :TICO, :PRCO, '', substring(coalesce(:CONCEPTO, '') from 1 for 60), :REFER, 'N');
end^

-- Whether a line may go to an account of the local book (NIIF 'N') or the NIIF book ('S') with the
-- given third party and cost centre: CODIGO 0, or the code of the refusal (10 no account, 11 not in
-- the chart, 12 not postable, 13 inactive, 14 needs a third party, 15 needs project, centre and
-- sub-centre). What the chart says of an account is read once per transaction: a document posts many
-- lines to few accounts.
create or alter procedure CUENTA_APTA (NIIF char(1), CUENTA varchar(20), TERC varchar(20), PROY varchar(4),
  CENT varchar(4), SUBC varchar(4))
returns (CODIGO integer)
as
declare variable VALIDA integer;
declare variable TERCERO char(1);
declare variable CENTRO char(1);
declare variable ACTIVA char(1);
declare variable CLAVE varchar(80);
declare variable CACHE varchar(10);
begin
  CODIGO = 0;
  CUENTA = trim(coalesce(CUENTA, ''));
  if (CUENTA = '') then
  begin
    CODIGO = 10;
    exit;
  end
  CLAVE = 'VQ_CTA_' || iif(NIIF = 'S', 'N', 'L') || CUENTA;
  CACHE = rdb$get_context('USER_TRANSACTION', CLAVE);
  if (CACHE is null) then
  begin
    if (NIIF = 'S') then
    begin
      select ERROR from VALIDE_CUENTA_NIIF_C(:CUENTA) into :VALIDA;
      select CUEN_TERCERO, CUEN_CENTRO, coalesce(CUEN_ACTIVA, 'S') from CUENTAS_NIIF where CUEN_COD = :CUENTA
        into :TERCERO, :CENTRO, :ACTIVA;
    end
    else
    begin
      select ERROR from VALIDE_CUENTA_C(:CUENTA) into :VALIDA;
      select CUEN_TERCERO, CUEN_CENTRO, coalesce(CUEN_ACTIVA, 'S') from CUENTAS where CUEN_COD = :CUENTA
        into :TERCERO, :CENTRO, :ACTIVA;
    end
    CACHE = VALIDA || coalesce(TERCERO, 'N') || coalesce(CENTRO, 'N') || coalesce(ACTIVA, 'S');
    rdb$set_context('USER_TRANSACTION', CLAVE, CACHE);
  end
  VALIDA = cast(substring(CACHE from 1 for 1) as integer);
  if (VALIDA = 1) then
    CODIGO = 11;
  else if (VALIDA <> 0) then
    CODIGO = 12;
  else if (substring(CACHE from 4 for 1) = 'N') then
    CODIGO = 13;
  else if (substring(CACHE from 2 for 1) = 'S' and coalesce(TERC, '') = '') then
    CODIGO = 14;
  else if (substring(CACHE from 3 for 1) = 'S' and (coalesce(PROY, '') = '' or coalesce(CENT, '') = '' or coalesce(SUBC, '') = '')) then
    CODIGO = 15;
end^

-- The last item number of a proposal's book (local items below 100000, NIIF ones from it), read once
-- and then kept by whoever adds lines for the rest of the transaction (VQ_ITEM_<IDC><book>).
create or alter function ULTIMO_ITEM_CONTABLE (IDC integer, NIIF char(1)) returns integer
as
declare ITEM integer;
begin
  ITEM = rdb$get_context('USER_TRANSACTION', 'VQ_ITEM_' || IDC || iif(NIIF = 'S', 'N', 'L'));
  if (ITEM is not null) then
    return ITEM;
  if (NIIF = 'S') then
    return (select coalesce(max(CNDE_ITEM), 100000) from CONTABILIZACION_DET where CNTB_ID = :IDC and CNDE_ITEM >= 100000);
  return (select coalesce(max(CNDE_ITEM), 0) from CONTABILIZACION_DET where CNTB_ID = :IDC and CNDE_ITEM < 100000);
end^

-- Adds one line to a proposal, in the local book (NIIF 'N') or the NIIF book ('S'). A line the chart
-- refuses is not written: an error row names it (codes 10 to 15) and ERROR answers 1. Amounts of
-- zero on both sides are not written. The item number is the next of its book.
create or alter procedure AGREGUE_LINEA_CONTABLE (IDC integer, NIIF char(1), CUENTA varchar(20),
  TERC varchar(20), PROY varchar(4), CENT varchar(4), SUBC varchar(4), CONC varchar(60), REFER varchar(8),
  BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2), ARTICULO varchar(15))
returns (ERROR integer)
as
declare variable TIPO integer;
declare variable IDDOC integer;
declare variable TIPOERR integer;
declare variable CODIGO integer;
declare variable ITEM integer;
declare variable LIBRO varchar(10);
begin
  ERROR = 0;
  select CNTB_TIPOREF, CNTB_IDREF from CONTABILIZACION where CNTB_ID = :IDC into :TIPO, :IDDOC;
  if (TIPO is null) then
    exit;
  DEBITO = coalesce(DEBITO, 0);
  CREDITO = coalesce(CREDITO, 0);
  if (DEBITO = 0 and CREDITO = 0) then
    exit;
  -- A negative amount goes to the other side.
  if (DEBITO < 0) then begin CREDITO = CREDITO - DEBITO; DEBITO = 0; end
  if (CREDITO < 0) then begin DEBITO = DEBITO - CREDITO; CREDITO = 0; end
  CUENTA = trim(coalesce(CUENTA, ''));
  TIPOERR = iif(NIIF = 'S', 1000 + TIPO, TIPO);
  LIBRO = case when NIIF = 'S' then cast('NIIF ' as varchar(10)) else cast('' as varchar(10)) end;
  execute procedure CUENTA_APTA(:NIIF, :CUENTA, :TERC, :PROY, :CENT, :SUBC) returning_values :CODIGO;
  if (CODIGO <> 0) then
  begin
    ERROR = 1;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :IDDOC, :CODIGO,
      case :CODIGO
        when 10 then 'Falta la cuenta ' || :LIBRO || 'de ' || coalesce(:CONC, 'un movimiento') ||
                     iif(coalesce(:ARTICULO, '') = '', '', ' (artículo ' || :ARTICULO || ')') || '.'
        when 11 then 'La cuenta ' || :LIBRO || :CUENTA || ' no existe.'
        when 12 then 'La cuenta ' || :LIBRO || :CUENTA || ' no es afectable.'
        when 13 then 'La cuenta ' || :LIBRO || :CUENTA || ' está inactiva.'
        when 14 then 'La cuenta ' || :LIBRO || :CUENTA || ' requiere un tercero.'
        else 'La cuenta ' || :LIBRO || :CUENTA || ' requiere proyecto, centro y subcentro.'
      end;
  end
  if (ERROR <> 0) then
    exit;
  ITEM = ULTIMO_ITEM_CONTABLE(IDC, NIIF) + 1;
  rdb$set_context('USER_TRANSACTION', 'VQ_ITEM_' || IDC || iif(NIIF = 'S', 'N', 'L'), ITEM);
  insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_PROY, CNDE_CENTRO, CNDE_SUBC,
                                   CNDE_CONC, CNDE_REF, CNDE_BASE, CNDE_PORC, CNDE_DEBITOS, CNDE_CREDITOS, CNDE_ARTICULO)
    values (:IDC, :ITEM, :CUENTA, nullif(:TERC, ''), nullif(:PROY, ''), nullif(:CENT, ''), nullif(:SUBC, ''),
            substring(coalesce(:CONC, '') from 1 for 60), :REFER, coalesce(:BASE, 0), coalesce(:PORC, 0),
            :DEBITO, :CREDITO, nullif(:ARTICULO, ''));
end^

-- Ends one book's pass: an unbalanced book is an error (code 20); ERROR answers the error rows of the
-- book for the document. With errors the whole proposal is removed (both books) and IDC answers 0,
-- so nothing of the document reaches a voucher.
create or alter procedure TERMINE_CONTABILIZACION (IDC integer, NIIF char(1), VER char(1))
returns (ERROR integer, VER_SALIDA char(1), IDC_SALIDA integer)
as
declare variable TIPO integer;
declare variable IDDOC integer;
declare variable TIPOERR integer;
declare variable DEBITOS numeric(18,2);
declare variable CREDITOS numeric(18,2);
begin
  ERROR = 0;
  VER_SALIDA = coalesce(VER, 'N');
  IDC_SALIDA = 0;
  select CNTB_TIPOREF, CNTB_IDREF from CONTABILIZACION where CNTB_ID = :IDC into :TIPO, :IDDOC;
  if (TIPO is null) then
  begin
    suspend;
    exit;
  end
  TIPOERR = iif(NIIF = 'S', 1000 + TIPO, TIPO);
  select coalesce(sum(CNDE_DEBITOS), 0), coalesce(sum(CNDE_CREDITOS), 0) from CONTABILIZACION_DET
   where CNTB_ID = :IDC and ((:NIIF = 'S' and CNDE_ITEM >= 100000) or (:NIIF <> 'S' and CNDE_ITEM < 100000))
    into :DEBITOS, :CREDITOS;
  if (DEBITOS <> CREDITOS) then
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :IDDOC, 20,
      'El comprobante ' || case when :NIIF = 'S' then cast('NIIF ' as varchar(10)) else cast('' as varchar(10)) end || 'queda descuadrado: débitos ' || :DEBITOS || ', créditos ' || :CREDITOS || '.';
  ERROR = (select count(*) from ERRORES where ERRO_TIPODOC = :TIPOERR and ERRO_IDDOC = :IDDOC);
  if (ERROR > 0) then
    delete from CONTABILIZACION where CNTB_ID = :IDC;
  else
    IDC_SALIDA = IDC;
  suspend;
end^

-- Removes a proposal that will not become a voucher (its NIIF pass failed).
create or alter procedure DESCARTE_CONTABILIZACION (IDCNT integer)
as
begin
  if (exists(select 1 from CONTABILIZACION where CNTB_ID = :IDCNT and not CONTABILIZACION_PERMITIDA(CNTB_TIPOREF))) then
    exception E_ACCESO;
  delete from CONTABILIZACION where CNTB_ID = :IDCNT and coalesce(CNTB_PROCESADO, 'N') <> 'S';
end^

-- The posting of a stock document through an inventory interface, for one book. The inventory
-- amount is read from the stock ledger (MOVIMIENTO_ARTICULO: the value of each line of the
-- document, local or NIIF); VAT, consumption tax and total come from the document. The rules:
--   inventory (ININ_BASE)  A: the item family's inventory account; K: ININ_CTABASE; T: the total's
--                          account; N: not posted.
--   VAT (ININ_IVAV)        A: the item family's purchase VAT account; K: ININ_CTAIVA; N: not posted,
--                          and a document with VAT is refused (error 16).
--   consumption tax        A and K: ININ_CTACONSUMO; N: not posted, a document with it refused (16).
--   total (ININ_TOTAL)     K: ININ_CTACIERRE; A: the item family's cost account, per item;
--                          T: the third party's supplier account (ININ_CTACIERRE when it has none);
--                          N: not posted.
-- Inventory increases are debits and the total is their credit; decreases the other way round.
-- Additional accounts apply their percentage to the chosen base (Subtotal, IVA, Consumo, Total) plus
-- their value, as a debit (INIC_DB 'S') or a credit; in the NIIF book only those with INIC_CN 'S'.
-- Cost centre: 'P' the document prefix's project, centre and sub-centre; 'B' the interface's own.
--
-- It is made of three steps a document may also call one by one (a transfer posts its leaving rows
-- and its entering rows as two sets of lines on one proposal): ABRA_CONTABILIZACION_INVENTARIO,
-- CONTABILICE_LINEAS_INVENTARIO for the document's rows, TERMINE_CONTABILIZACION.

-- The first step of one book's pass: the interface must exist for the document type; the local
-- pass starts the proposal (INICIE_CONTABILIZACION), the NIIF pass needs the local one's (IDC).
-- ERROR above 0: nothing to add lines to (the error rows say why; IDC_SALIDA 0). VER is the
-- interface's "show the review" rule.
create or alter procedure ABRA_CONTABILIZACION_INVENTARIO (TIPO integer, IDDOC integer, IDINTER integer, NIIF char(1),
  IDC integer, PREFREF varchar(4), NUMREF varchar(8), FECHA date, CONCEPTO varchar(60))
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare variable TICO varchar(3);
declare variable PRCO varchar(4);
declare variable CONFIRMAR char(1);
declare variable TIPOERR integer;
begin
  -- Every document's posting starts here: only a user who may post the kind writes its proposal.
  if (not CONTABILIZACION_PERMITIDA(TIPO)) then
    exception E_ACCESO;
  ERROR = 0;
  IDC_SALIDA = 0;
  VER = 'N';
  TIPOERR = iif(NIIF = 'S', 1000 + TIPO, TIPO);
  select TICO_COD, PRCO_PREF, coalesce(ININ_CONFIRMAR, 'N')
    from INTERFAZ_INVENTARIO where ININ_ID = :IDINTER and TIDO_COD = :TIPO
    into :TICO, :PRCO, :CONFIRMAR;
  if (TICO is null) then
  begin
    if (NIIF <> 'S') then
      delete from ERRORES where ERRO_TIPODOC in (:TIPO, 1000 + :TIPO) and ERRO_IDDOC = :IDDOC;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :IDDOC, 3, 'La interfaz ' || coalesce(:IDINTER, 0) || ' no existe para el documento.';
    ERROR = 1;
    if (IDC > 0) then delete from CONTABILIZACION where CNTB_ID = :IDC;
    exit;
  end
  VER = CONFIRMAR;
  if (NIIF = 'S') then
  begin
    -- The local pass's proposal, not a voucher yet and without NIIF lines: a NIIF pass runs once.
    if (not exists(select 1 from CONTABILIZACION where CNTB_ID = :IDC and CNTB_TIPOREF = :TIPO and CNTB_IDREF = :IDDOC
                   and coalesce(CNTB_PROCESADO, 'N') <> 'S')
        or exists(select 1 from CONTABILIZACION_DET where CNTB_ID = :IDC and CNDE_ITEM >= 100000)) then
    begin
      execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :IDDOC, 4, 'No existe la contabilización local del documento.';
      ERROR = 1;
      exit;
    end
    IDC_SALIDA = IDC;
  end
  else
  begin
    execute procedure INICIE_CONTABILIZACION(:TIPO, :IDDOC, :IDINTER, :TICO, :PRCO, :PREFREF, :NUMREF, :FECHA,
                                           :CONCEPTO, :PREFREF || :NUMREF)
      returning_values :IDC_SALIDA;
    if (IDC_SALIDA = 0) then
      ERROR = (select count(*) from ERRORES where ERRO_TIPODOC = :TIPO and ERRO_IDDOC = :IDDOC);
  end
end^

-- The lines of one book's pass for the document's ledger rows, added to the proposal IDC: inventory
-- (and cost) per item, taxes, total and, with ADICIONALES 'S', the interface's additional accounts.
-- SIGNO null takes every row of the document, with the direction its value gives (an increase when
-- the rows add up to 0 or more); -1 only the rows that take goods out (a decrease), 1 only those that
-- bring them in (an increase). IVA and CONSUMO are the taxes of the rows taken. ERROR answers the
-- refused lines; TERMINE_CONTABILIZACION ends the pass.
create or alter procedure CONTABILICE_LINEAS_INVENTARIO (TIPO integer, IDDOC integer, IDINTER integer, NIIF char(1),
  IDC integer, PREFREF varchar(4), NUMREF varchar(8), TERCERO varchar(20), CONCEPTO varchar(60),
  IVA numeric(15,2), CONSUMO numeric(15,2), SIGNO integer, ADICIONALES char(1))
returns (ERROR integer)
as
declare variable R_BASE char(1);
declare variable C_BASE varchar(20);
declare variable R_IVA char(1);
declare variable C_IVA varchar(20);
declare variable R_CONS char(1);
declare variable C_CONS varchar(20);
declare variable R_TOTAL char(1);
declare variable C_TOTAL varchar(20);
declare variable R_CENTRO char(1);
declare variable PROY varchar(4);
declare variable CENT varchar(4);
declare variable SUBC varchar(4);
declare variable ARTI varchar(15);
declare variable CTA_INV varchar(20);
declare variable CTA_COS varchar(20);
declare variable CTA_IVA varchar(20);
declare variable VALOR numeric(18,4);
declare variable SUBTOTAL numeric(18,2);
declare variable TOTAL numeric(18,2);
declare variable E integer;
declare variable INIC_CUENTA varchar(20);
declare variable INIC_BASE varchar(10);
declare variable INIC_PORC numeric(15,4);
declare variable INIC_VALOR numeric(15,2);
declare variable INIC_DB char(1);
declare variable MONTO numeric(18,2);
declare variable LIBRO varchar(10);
declare variable TIPOERR integer;
declare variable PASO integer;
declare variable JUNTAS char(1);
declare variable ITEM integer;
declare variable AUMENTO char(1);
-- The document's value per item in one book (of its rows of the sign asked, or all), rounded to cents,
-- in item order, with the account its inventory line goes to by the interface's rule and its family's
-- cost account. The document's rows come by the document index and are sorted (grouped on an
-- expression, so the optimizer does not walk the item index of the whole ledger in item order to
-- avoid a sort of a few hundred rows).
declare procedure VALORES_ARTICULO (TIPO integer, IDDOC integer, NIIF char(1), R_BASE char(1), C_BASE varchar(20),
                                    C_TOTAL varchar(20), SIGNO integer)
  returns (ARTI varchar(15), VALOR numeric(18,4), INV varchar(20), COS varchar(20))
as
begin
  for select m.ARTI_COD || '', round(sum(iif(:NIIF = 'S', m.MVAR_VALORNIIF, m.MVAR_VALOR)), 2),
             iif(:R_BASE = 'A', max(iif(:NIIF = 'S', f.FAIN_CTAINVNIIF, f.FAIN_CTAINV)), iif(:R_BASE = 'K', :C_BASE, :C_TOTAL)),
             max(iif(:NIIF = 'S', f.FAIN_CTACOSNIIF, f.FAIN_CTACOS))
        from MOVIMIENTO_ARTICULO m
        left join ARTICULO a on a.ARTI_COD = m.ARTI_COD
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
       where m.MVAR_TIPODOC = :TIPO and m.MVAR_IDREF = :IDDOC and m.MVAR_ANULADO = 'N'
         and (:SIGNO is null or sign(m.MVAR_CANT) = :SIGNO)
       group by 1
       order by 1
        into :ARTI, :VALOR, :INV, :COS do
    suspend;
end
begin
  ERROR = 0;
  TIPOERR = iif(NIIF = 'S', 1000 + TIPO, TIPO);
  LIBRO = case when NIIF = 'S' then cast('NIIF ' as varchar(10)) else cast('' as varchar(10)) end;
  -- The rules of the book: the local interface's, or its NIIF row's (a rule it lacks posts nothing);
  -- the cost centre is always the local interface's.
  select ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE,
         ININ_CENTRO, ININ_CODPROY, ININ_CODCENT, ININ_CODSUBC
    from INTERFAZ_INVENTARIO where ININ_ID = :IDINTER and TIDO_COD = :TIPO
    into :R_BASE, :C_BASE, :R_IVA, :C_IVA, :R_CONS, :C_CONS, :R_TOTAL, :C_TOTAL, :R_CENTRO, :PROY, :CENT, :SUBC;
  if (NIIF = 'S') then
  begin
    R_BASE = null; C_BASE = null; R_IVA = null; C_IVA = null; R_CONS = null; C_CONS = null; R_TOTAL = null; C_TOTAL = null;
    select ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE
      from INTERFAZ_INVENTARIO_NIIF where ININ_ID = :IDINTER
      into :R_BASE, :C_BASE, :R_IVA, :C_IVA, :R_CONS, :C_CONS, :R_TOTAL, :C_TOTAL;
    R_BASE = coalesce(R_BASE, 'N'); R_IVA = coalesce(R_IVA, 'N'); R_CONS = coalesce(R_CONS, 'N'); R_TOTAL = coalesce(R_TOTAL, 'N');
  end
  if (R_CENTRO = 'P') then
    select PREF_PROY, PREF_CENTRO, PREF_SUBC from PREFIJOS where TIDO_COD = :TIPO and PREF_PRE = :PREFREF
      into :PROY, :CENT, :SUBC;
  SUBTOTAL = 0;
  -- Inventory, and the total per item when it goes to the family's cost account: one line per item
  -- and book (two when both go), in item order, none for an item whose value rounds to 0. When every
  -- account those lines go to is fit (the usual case) they are written in one statement; otherwise one
  -- by one, so that each refused line is named.
  PASO = iif(R_BASE <> 'N', 1, 0) + iif(R_TOTAL = 'A', 1, 0);
  JUNTAS = iif(PASO > 0, 'S', 'N');
  for select INV, COS, sum(VALOR) from VALORES_ARTICULO(:TIPO, :IDDOC, :NIIF, :R_BASE, :C_BASE, :C_TOTAL, :SIGNO)
       group by 1, 2
        into :CTA_INV, :CTA_COS, :VALOR
  do
  begin
    SUBTOTAL = SUBTOTAL + VALOR;
    if (JUNTAS = 'S' and R_BASE <> 'N') then
    begin
      execute procedure CUENTA_APTA(:NIIF, :CTA_INV, :TERCERO, :PROY, :CENT, :SUBC) returning_values :E;
      if (E <> 0) then JUNTAS = 'N';
    end
    if (JUNTAS = 'S' and R_TOTAL = 'A') then
    begin
      execute procedure CUENTA_APTA(:NIIF, :CTA_COS, :TERCERO, :PROY, :CENT, :SUBC) returning_values :E;
      if (E <> 0) then JUNTAS = 'N';
    end
  end
  if (JUNTAS = 'S') then
  begin
    ITEM = ULTIMO_ITEM_CONTABLE(IDC, NIIF);
    insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_PROY, CNDE_CENTRO, CNDE_SUBC,
                                     CNDE_CONC, CNDE_REF, CNDE_BASE, CNDE_PORC, CNDE_DEBITOS, CNDE_CREDITOS, CNDE_ARTICULO)
      select :IDC, :ITEM + (l.N - 1) * :PASO + k.K, trim(iif(k.K = 1 and :R_BASE <> 'N', l.INV, l.COS)),
             nullif(:TERCERO, ''), nullif(:PROY, ''), nullif(:CENT, ''), nullif(:SUBC, ''),
             substring(iif(k.K = 1 and :R_BASE <> 'N', cast('Inventario ' as varchar(11)), cast('Costo ' as varchar(11))) || l.ARTI
                       from 1 for 60), :NUMREF, 0, 0,
             -- Inventory increases are debits, their cost credits; a negative amount goes to the other side.
             iif((k.K = 1 and :R_BASE <> 'N') = (l.VALOR > 0), abs(l.VALOR), 0),
             iif((k.K = 1 and :R_BASE <> 'N') = (l.VALOR > 0), 0, abs(l.VALOR)),
             nullif(l.ARTI, '')
        from (select d.ARTI, d.VALOR, d.INV, d.COS, row_number() over (order by d.ARTI) N
                from VALORES_ARTICULO(:TIPO, :IDDOC, :NIIF, :R_BASE, :C_BASE, :C_TOTAL, :SIGNO) d
               where d.VALOR <> 0) l
        cross join (select 1 K from RDB$DATABASE union all select 2 from RDB$DATABASE) k
       where k.K <= :PASO;
    rdb$set_context('USER_TRANSACTION', 'VQ_ITEM_' || IDC || iif(NIIF = 'S', 'N', 'L'), ITEM + row_count);
  end
  else
    for select ARTI, VALOR, INV, COS from VALORES_ARTICULO(:TIPO, :IDDOC, :NIIF, :R_BASE, :C_BASE, :C_TOTAL, :SIGNO)
          into :ARTI, :VALOR, :CTA_INV, :CTA_COS
    do
    begin
      if (R_BASE <> 'N') then
      begin
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CTA_INV, :TERCERO, :PROY, :CENT, :SUBC, 'Inventario ' || :ARTI,
               :NUMREF, 0, 0, :VALOR, 0, :ARTI) returning_values :E;
        ERROR = ERROR + E;
      end
      if (R_TOTAL = 'A') then
      begin
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CTA_COS, :TERCERO, :PROY, :CENT, :SUBC,
               'Costo ' || :ARTI, :NUMREF, 0, 0, 0, :VALOR, :ARTI) returning_values :E;
        ERROR = ERROR + E;
      end
    end
  IVA = coalesce(IVA, 0);
  CONSUMO = coalesce(CONSUMO, 0);
  -- A tax of the document that the interface does not post would leave the voucher short of the
  -- document (the supplier credited its value without the tax): that is an error of the posting
  -- (code 16), never a silent voucher. An interface that leaves a tax out serves documents without it;
  -- a book the interface posts nothing to (no NIIF row) leaves nothing out.
  if (R_IVA = 'N' and IVA <> 0 and (R_BASE <> 'N' or R_TOTAL <> 'N')) then
  begin
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :IDDOC, 16,
      'La interfaz ' || :IDINTER || ' no tiene cuenta ' || :LIBRO || 'para el I.V.A. del documento (' || :IVA || ').';
    ERROR = ERROR + 1;
  end
  if (R_CONS = 'N' and CONSUMO <> 0 and (R_BASE <> 'N' or R_TOTAL <> 'N')) then
  begin
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :IDDOC, 16,
      'La interfaz ' || :IDINTER || ' no tiene cuenta ' || :LIBRO || 'para el impuesto al consumo del documento (' || :CONSUMO || ').';
    ERROR = ERROR + 1;
  end
  if (R_IVA = 'N') then IVA = 0;
  if (R_CONS = 'N') then CONSUMO = 0;
  -- The taxes go the way the goods go: with an increase as debits, with a decrease as credits.
  AUMENTO = iif(coalesce(SIGNO, iif(SUBTOTAL >= 0, 1, -1)) > 0, 'S', 'N');
  if (IVA <> 0) then
  begin
    CTA_IVA = C_IVA;
    if (R_IVA = 'A') then
      CTA_IVA = (select first 1 iif(:NIIF = 'S', f.FAIN_CTAIVACNIIF, f.FAIN_CTAIVAC)
                   from MOVIMIENTO_ARTICULO m join ARTICULO a on a.ARTI_COD = m.ARTI_COD
                   join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
                  where m.MVAR_TIPODOC = :TIPO and m.MVAR_IDREF = :IDDOC);
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CTA_IVA, :TERCERO, :PROY, :CENT, :SUBC, 'I.V.A.', :NUMREF,
           :SUBTOTAL, 0, iif(:AUMENTO = 'S', :IVA, -:IVA), 0, null) returning_values :E;
    ERROR = ERROR + E;
  end
  if (CONSUMO <> 0) then
  begin
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_CONS, :TERCERO, :PROY, :CENT, :SUBC, 'Impoconsumo', :NUMREF,
           :SUBTOTAL, 0, iif(:AUMENTO = 'S', :CONSUMO, -:CONSUMO), 0, null) returning_values :E;
    ERROR = ERROR + E;
  end
  TOTAL = SUBTOTAL + iif(AUMENTO = 'S', IVA + CONSUMO, -(IVA + CONSUMO));
  if (R_TOTAL in ('K', 'T')) then
  begin
    if (R_TOTAL = 'T') then
      C_TOTAL = coalesce((select first 1 g.GRPR_CTAPROV from PROVEEDORES p join GRUPOS_PROVEEDORES g on g.GRPR_COD = p.GRPR_COD
                           where p.TERC_NIT = :TERCERO), C_TOTAL);
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_TOTAL, :TERCERO, :PROY, :CENT, :SUBC, coalesce(:CONCEPTO, 'Total'),
           :NUMREF, 0, 0, 0, :TOTAL, null) returning_values :E;
    ERROR = ERROR + E;
  end
  -- Additional accounts.
  if (ADICIONALES = 'S') then
  for select INIC_CUENTA, upper(coalesce(INIC_BASE, 'SUBTOTAL')), coalesce(INIC_PORC, 0), coalesce(INIC_VALOR, 0), coalesce(INIC_DB, 'S')
        from INTERFAZ_INVENTARIO_CTAS where ININ_ID = :IDINTER and (:NIIF <> 'S' or INIC_CN = 'S')
       order by INIC_ITEM
        into :INIC_CUENTA, :INIC_BASE, :INIC_PORC, :INIC_VALOR, :INIC_DB
  do
  begin
    MONTO = case INIC_BASE when 'IVA' then IVA when 'CONSUMO' then CONSUMO when 'TOTAL' then TOTAL else SUBTOTAL end;
    MONTO = round(abs(MONTO) * INIC_PORC / 100, 2) + INIC_VALOR;
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :INIC_CUENTA, :TERCERO, :PROY, :CENT, :SUBC, :CONCEPTO, :NUMREF,
           :SUBTOTAL, :INIC_PORC, iif(:INIC_DB = 'S', :MONTO, 0), iif(:INIC_DB = 'S', 0, :MONTO), null) returning_values :E;
    ERROR = ERROR + E;
  end
end^

-- One book's whole pass over every row of the document (what entries and exits post).
create or alter procedure CONTABILICE_INVENTARIO (TIPO integer, IDDOC integer, IDINTER integer, NIIF char(1),
  IDC integer, PREFREF varchar(4), NUMREF varchar(8), FECHA date, TERCERO varchar(20), CONCEPTO varchar(60),
  IVA numeric(15,2), CONSUMO numeric(15,2))
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  execute procedure ABRA_CONTABILIZACION_INVENTARIO(:TIPO, :IDDOC, :IDINTER, :NIIF, :IDC, :PREFREF, :NUMREF, :FECHA, :CONCEPTO)
    returning_values :ERROR, :VER, :IDC_SALIDA;
  if (ERROR = 0) then
  begin
    IDC = IDC_SALIDA;
    execute procedure CONTABILICE_LINEAS_INVENTARIO(:TIPO, :IDDOC, :IDINTER, :NIIF, :IDC, :PREFREF, :NUMREF, :TERCERO,
                                                    :CONCEPTO, :IVA, :CONSUMO, null, 'S')
      returning_values :ERROR;
    select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
  end
  suspend;
end^

-- The mark of a document saved and not yet posted: who saved it (the session's user) and when (the
-- server's time) are the database's. A second mark of the same document keeps the first one's row.
-- Only a user who may post the kind marks one of its documents (the save of a kind needs its "new"
-- right, which is one of them), and never a document whose voucher is written already.
create or alter procedure MARQUE_PENDIENTE_CONTABLE (TIPO integer, IDDOC integer, IDINTER integer, FECHA date)
as
begin
  if (not CONTABILIZACION_PERMITIDA(TIPO)) then
    exception E_ACCESO;
  if (exists(select 1 from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = :TIPO and ENCO_IDREF = :IDDOC and ENCO_IDREF <> 0)) then
    exit;
  update or insert into CONTABILIZACION_PENDIENTE (COPE_TIPODOC, COPE_IDDOC, COPE_INTERFAZ, COPE_FECHADOC, COPE_USUARIO,
                                                   COPE_MARCA)
    values (:TIPO, :IDDOC, :IDINTER, :FECHA, (select USUARIO from USUARIO_SESION), current_timestamp)
    matching (COPE_TIPODOC, COPE_IDDOC);
end^

-- The mark of a document whose voucher exists already (written meanwhile, or by an older program)
-- goes; a document still without its voucher keeps its mark.
create or alter procedure QUITE_PENDIENTE_CONTABLE (TIPO integer, IDDOC integer)
as
begin
  if (exists(select 1 from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = :TIPO and ENCO_IDREF = :IDDOC and ENCO_IDREF <> 0)) then
    delete from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = :TIPO and COPE_IDDOC = :IDDOC;
end^

-- Turns a proposal into the document's voucher: local lines into COMPROBANTE_DETALLE, NIIF lines
-- into COMPROBANTE_DETALLE_NIIF, under one header numbered from the voucher prefix (the proposal's own
-- number when it has one). A proposal already processed, or one that no longer exists, does nothing.
-- A document that has a voucher already keeps it: the unique index on the document refuses a second.
create or alter procedure CONTABILIZA_PENDIENTE (IDCNT integer)
as
declare variable CONSEC integer;
declare variable TICO varchar(3);
declare variable PRCO varchar(4);
declare variable NUMERO varchar(8);
declare variable SIGUIENTE bigint;
declare variable MONTO numeric(18,2);
declare variable NIIF_LINEAS integer;
declare variable TIPO integer;
begin
  -- Only a user who may post the document's kind turns its proposal into the voucher.
  select CNTB_TIPOREF from CONTABILIZACION where CNTB_ID = :IDCNT into :TIPO;
  if (TIPO is not null and not CONTABILIZACION_PERMITIDA(TIPO)) then
    exception E_ACCESO;
  select CNTB_TIPOCOMP, CNTB_PREFCNT, trim(coalesce(CNTB_NUMERO, '')) from CONTABILIZACION
   where CNTB_ID = :IDCNT and coalesce(CNTB_PROCESADO, 'N') <> 'S'
    with lock
    into :TICO, :PRCO, :NUMERO;
  if (TICO is null) then
    exit;
  TICO = trim(TICO);
  if (NUMERO = '') then
  begin
    -- The prefix's row is locked by the update, so two postings never take the same number. The
    -- numbering is the posting's to move, whoever posts (derechos.conf).
    execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
    update PREFIJOS_CONTA set PREF_NUMERO = PREF_NUMERO where TICO_COD = :TICO and PRCO_PREF = :PRCO;
    execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
    select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = :TICO and PRCO_PREF = :PRCO into :NUMERO;
    NUMERO = coalesce(trim(NUMERO), '000001');
    if (NUMERO not similar to '[0-9]{1,8}') then NUMERO = '000001';
    SIGUIENTE = cast(NUMERO as bigint);
    while (exists(select 1 from COMPROBANTE_ENCABEZADO where TICO_COD = :TICO and PRCO_PREF = :PRCO
                   and ENCO_NUMERO = lpad(cast(:SIGUIENTE as varchar(8)), 6, '0'))) do
      SIGUIENTE = SIGUIENTE + 1;
    NUMERO = lpad(cast(SIGUIENTE as varchar(8)), 6, '0');
    execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
    update PREFIJOS_CONTA set PREF_NUMERO = lpad(cast(:SIGUIENTE + 1 as varchar(8)), 6, '0')
     where TICO_COD = :TICO and PRCO_PREF = :PRCO;
    execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  end
  CONSEC = gen_id(GEN_COMPROBANTE, 1);
  MONTO = (select coalesce(sum(CNDE_DEBITOS), 0) from CONTABILIZACION_DET where CNTB_ID = :IDCNT and CNDE_ITEM < 100000);
  NIIF_LINEAS = (select count(*) from CONTABILIZACION_DET where CNTB_ID = :IDCNT and CNDE_ITEM >= 100000);
  -- The voucher header is the posting's to write, whoever posts (derechos.conf).
  execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_CONCEPTO,
                                      ENCO_REFER, ENCO_TIPOREF, ENCO_IDREF, ENCO_MONTO, ENCO_USUARIO, ENCO_REPNIIF)
    select :CONSEC, :TICO, :PRCO, :NUMERO, CNTB_FECHA, CNTB_CONCEPTO, CNTB_REF, CNTB_TIPOREF, CNTB_IDREF, :MONTO,
           (select USUARIO from USUARIO_SESION), iif(:NIIF_LINEAS > 0, 'S', 'N')
      from CONTABILIZACION where CNTB_ID = :IDCNT;
  execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, SUBC_COD,
                                   CODE_CONCEPTO, CODE_REF, CONC_COD, CODE_BASE, CODE_PORC, CODE_DEBITO, CODE_CREDITO, ARTI_COD)
    select :CONSEC, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_PROY, CNDE_CENTRO, CNDE_SUBC, CNDE_CONC, CNDE_REF,
           CNDE_CONCOD, CNDE_BASE, CNDE_PORC, coalesce(CNDE_DEBITOS, 0), coalesce(CNDE_CREDITOS, 0), CNDE_ARTICULO
      from CONTABILIZACION_DET where CNTB_ID = :IDCNT and CNDE_ITEM < 100000;
  insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, SUBC_COD,
                                        CODE_CONCEPTO, CODE_REF, CONC_COD, CODE_BASE, CODE_PORC, CODE_DEBITO, CODE_CREDITO, ARTI_COD)
    select :CONSEC, CNDE_ITEM - 100000, CNDE_CUENTA, CNDE_TERC, CNDE_PROY, CNDE_CENTRO, CNDE_SUBC, CNDE_CONC, CNDE_REF,
           CNDE_CONCOD, CNDE_BASE, CNDE_PORC, coalesce(CNDE_DEBITOS, 0), coalesce(CNDE_CREDITOS, 0), CNDE_ARTICULO
      from CONTABILIZACION_DET where CNTB_ID = :IDCNT and CNDE_ITEM >= 100000;
  update CONTABILIZACION set CNTB_PROCESADO = 'S', CNTB_NUMERO = :NUMERO where CNTB_ID = :IDCNT;
  -- The document is posted: it is no longer pending.
  delete from CONTABILIZACION_PENDIENTE
   where COPE_TIPODOC = (select CNTB_TIPOREF from CONTABILIZACION where CNTB_ID = :IDCNT)
     and COPE_IDDOC = (select CNTB_IDREF from CONTABILIZACION where CNTB_ID = :IDCNT);
end^

-- Undoes the posting of an annulled or deleted document: its voucher (both books) and its proposal.
create or alter procedure ANULE_CONTABILIZACION (TIPO integer, IDDOC integer)
as
declare CONSEC integer;
begin
  -- The voucher of a document is removed only here and by SUSTITUYA_COMPROBANTE_DOCUMENTO: each
  -- marks it for the delete trigger of the headers.
  for select ENCO_CONSEC from COMPROBANTE_ENCABEZADO
       where ENCO_TIPOREF = :TIPO and ENCO_IDREF = :IDDOC and ENCO_IDREF <> 0
      into :CONSEC do
    execute procedure MARQUE_TRANSACCION('BORRA_COMPROBANTE', :CONSEC);
  execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  delete from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = :TIPO and ENCO_IDREF = :IDDOC and ENCO_IDREF <> 0;
  execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  delete from CONTABILIZACION where CNTB_TIPOREF = :TIPO and CNTB_IDREF = :IDDOC;
  delete from ERRORES where ERRO_TIPODOC in (:TIPO, 1000 + :TIPO) and ERRO_IDDOC = :IDDOC;
  delete from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = :TIPO and COPE_IDDOC = :IDDOC;
end^

-- The local lines of the voucher of a document, for its print.
create or alter procedure IMPR_CONTABILIZACION (TIPO integer, IDDOC integer)
returns (CUENTA varchar(20), NIT varchar(20), PROY varchar(4), CENTRO varchar(4), CONCEPTO varchar(60), REF varchar(10),
         BASE numeric(15,2), PORC numeric(15,2), DEBITO numeric(15,2), CREDITO numeric(15,2), NOMCUENTA varchar(60),
         NOMTERC varchar(60), SUBC varchar(4))
as
begin
  for select d.CUEN_COD, d.TERC_NIT, d.PROY_COD, d.CENT_COD, d.CODE_CONCEPTO, d.CODE_REF, d.CODE_BASE, d.CODE_PORC,
             d.CODE_DEBITO, d.CODE_CREDITO, c.CUEN_NOM, t.TERC_NOM, d.SUBC_COD
        from COMPROBANTE_ENCABEZADO e
        join COMPROBANTE_DETALLE d on d.ENCO_CONSEC = e.ENCO_CONSEC
        left join CUENTAS c on c.CUEN_COD = d.CUEN_COD
        left join TERCEROS t on t.TERC_NIT = d.TERC_NIT
       where e.ENCO_TIPOREF = :TIPO and e.ENCO_IDREF = :IDDOC and e.ENCO_IDREF <> 0
       order by d.CODE_ITEM
        into :CUENTA, :NIT, :PROY, :CENTRO, :CONCEPTO, :REF, :BASE, :PORC, :DEBITO, :CREDITO, :NOMCUENTA, :NOMTERC,
             :SUBC
  do
    suspend;
end^

-- Balances at the end of an accounting period (MES 1 to 13; CIERRE 'S' takes in the closing period 14
-- of the year as well). SALDO = debits - credits of the account and its sub-accounts up to that
-- period, DEBITOS and CREDITOS those of the period itself.
create or alter procedure SALDO_CUENTA_MES (CUENTA varchar(20), ANO integer, MES integer, CIERRE char(1))
returns (SALDO numeric(18,2), DEBITOS numeric(18,2), CREDITOS numeric(18,2))
as
declare variable HASTA char(8);
declare variable PERIODO char(6);
begin
  PERIODO = lpad(ANO, 4, '0') || lpad(iif(CIERRE = 'S' and MES >= 13, 14, MES), 2, '0');
  HASTA = PERIODO || '99';
  select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0),
         coalesce(sum(iif(e.ENCO_FECHA starting with lpad(:ANO, 4, '0') || lpad(:MES, 2, '0'), d.CODE_DEBITO, 0)), 0),
         coalesce(sum(iif(e.ENCO_FECHA starting with lpad(:ANO, 4, '0') || lpad(:MES, 2, '0'), d.CODE_CREDITO, 0)), 0)
    from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
   where d.CUEN_COD starting with trim(:CUENTA) and e.ENCO_FECHA <= :HASTA
    into :SALDO, :DEBITOS, :CREDITOS;
  suspend;
end^

create or alter procedure SALDO_CUENTA_MES_NIIF (CUENTA varchar(20), ANO integer, MES integer, CIERRE char(1))
returns (SALDO numeric(18,2), DEBITOS numeric(18,2), CREDITOS numeric(18,2))
as
declare variable HASTA char(8);
begin
  HASTA = lpad(ANO, 4, '0') || lpad(iif(CIERRE = 'S' and MES >= 13, 14, MES), 2, '0') || '99';
  select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0),
         coalesce(sum(iif(e.ENCO_FECHA starting with lpad(:ANO, 4, '0') || lpad(:MES, 2, '0'), d.CODE_DEBITO, 0)), 0),
         coalesce(sum(iif(e.ENCO_FECHA starting with lpad(:ANO, 4, '0') || lpad(:MES, 2, '0'), d.CODE_CREDITO, 0)), 0)
    from COMPROBANTE_DETALLE_NIIF d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
   where d.CUEN_COD starting with trim(:CUENTA) and e.ENCO_FECHA <= :HASTA
    into :SALDO, :DEBITOS, :CREDITOS;
  suspend;
end^

create or alter procedure SALDO_TERCERO_MES (CUENTA varchar(20), NIT varchar(20), ANO integer, MES integer, CIERRE char(1))
returns (SALDO numeric(18,2), DEBITOS numeric(18,2), CREDITOS numeric(18,2))
as
declare variable HASTA char(8);
begin
  HASTA = lpad(ANO, 4, '0') || lpad(iif(CIERRE = 'S' and MES >= 13, 14, MES), 2, '0') || '99';
  select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0),
         coalesce(sum(iif(e.ENCO_FECHA starting with lpad(:ANO, 4, '0') || lpad(:MES, 2, '0'), d.CODE_DEBITO, 0)), 0),
         coalesce(sum(iif(e.ENCO_FECHA starting with lpad(:ANO, 4, '0') || lpad(:MES, 2, '0'), d.CODE_CREDITO, 0)), 0)
    from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
   where d.CUEN_COD starting with trim(:CUENTA) and d.TERC_NIT = :NIT and e.ENCO_FECHA <= :HASTA
    into :SALDO, :DEBITOS, :CREDITOS;
  suspend;
end^

create or alter procedure SALDO_TERCERO_MES_NIIF (CUENTA varchar(20), NIT varchar(20), ANO integer, MES integer, CIERRE char(1))
returns (SALDO numeric(18,2), DEBITOS numeric(18,2), CREDITOS numeric(18,2))
as
declare variable HASTA char(8);
begin
  HASTA = lpad(ANO, 4, '0') || lpad(iif(CIERRE = 'S' and MES >= 13, 14, MES), 2, '0') || '99';
  select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0),
         coalesce(sum(iif(e.ENCO_FECHA starting with lpad(:ANO, 4, '0') || lpad(:MES, 2, '0'), d.CODE_DEBITO, 0)), 0),
         coalesce(sum(iif(e.ENCO_FECHA starting with lpad(:ANO, 4, '0') || lpad(:MES, 2, '0'), d.CODE_CREDITO, 0)), 0)
    from COMPROBANTE_DETALLE_NIIF d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
   where d.CUEN_COD starting with trim(:CUENTA) and d.TERC_NIT = :NIT and e.ENCO_FECHA <= :HASTA
    into :SALDO, :DEBITOS, :CREDITOS;
  suspend;
end^

create or alter procedure SALDO_CENTRO_MES (CUENTA varchar(20), PROY varchar(4), CENT varchar(4), SUBC varchar(4),
  ANO integer, MES integer, CIERRE char(1))
returns (SALDO numeric(18,2), DEBITOS numeric(18,2), CREDITOS numeric(18,2))
as
declare variable HASTA char(8);
begin
  HASTA = lpad(ANO, 4, '0') || lpad(iif(CIERRE = 'S' and MES >= 13, 14, MES), 2, '0') || '99';
  select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0),
         coalesce(sum(iif(e.ENCO_FECHA starting with lpad(:ANO, 4, '0') || lpad(:MES, 2, '0'), d.CODE_DEBITO, 0)), 0),
         coalesce(sum(iif(e.ENCO_FECHA starting with lpad(:ANO, 4, '0') || lpad(:MES, 2, '0'), d.CODE_CREDITO, 0)), 0)
    from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
   where d.CUEN_COD starting with trim(:CUENTA) and d.PROY_COD = :PROY and d.CENT_COD = :CENT
     and (coalesce(:SUBC, '') = '' or d.SUBC_COD = :SUBC) and e.ENCO_FECHA <= :HASTA
    into :SALDO, :DEBITOS, :CREDITOS;
  suspend;
end^

create or alter procedure SALDO_CENTRO_MES_NIIF (CUENTA varchar(20), PROY varchar(4), CENT varchar(4), SUBC varchar(4),
  ANO integer, MES integer, CIERRE char(1))
returns (SALDO numeric(18,2), DEBITOS numeric(18,2), CREDITOS numeric(18,2))
as
declare variable HASTA char(8);
begin
  HASTA = lpad(ANO, 4, '0') || lpad(iif(CIERRE = 'S' and MES >= 13, 14, MES), 2, '0') || '99';
  select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0),
         coalesce(sum(iif(e.ENCO_FECHA starting with lpad(:ANO, 4, '0') || lpad(:MES, 2, '0'), d.CODE_DEBITO, 0)), 0),
         coalesce(sum(iif(e.ENCO_FECHA starting with lpad(:ANO, 4, '0') || lpad(:MES, 2, '0'), d.CODE_CREDITO, 0)), 0)
    from COMPROBANTE_DETALLE_NIIF d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
   where d.CUEN_COD starting with trim(:CUENTA) and d.PROY_COD = :PROY and d.CENT_COD = :CENT
     and (coalesce(:SUBC, '') = '' or d.SUBC_COD = :SUBC) and e.ENCO_FECHA <= :HASTA
    into :SALDO, :DEBITOS, :CREDITOS;
  suspend;
end^

-- The balance of an account (and its sub-accounts) at a date, from the vouchers of the periods up to
-- the date's month, the adjustments and closing periods of earlier years included.
create or alter procedure SALDO_CUENTA (CUENTA varchar(20), FECHA date) returns (SALDO numeric(18,2))
as
declare variable HASTA char(8);
begin
  HASTA = lpad(extract(year from FECHA), 4, '0') || lpad(extract(month from FECHA), 2, '0') || lpad(extract(day from FECHA), 2, '0');
  select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0)
    from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
   where d.CUEN_COD starting with trim(:CUENTA) and e.ENCO_FECHA <= :HASTA
    into :SALDO;
  suspend;
end^

-- The working accounting period of the user of the session (the program's user, not the
-- connection's): a user changes only his own.
create or alter procedure GRABE_PERIODO_USUARIO (ANO char(4), PERIODO integer)
as
begin
  update USUARIO set USER_ANOCNT = :ANO, USER_PERCNT = :PERIODO
   where USER_COD = (select USUARIO from USUARIO_SESION);
end^

set term ; ^

-- Called from the posting procedures of every document.
grant execute on function ULTIMO_ITEM_CONTABLE to public;
