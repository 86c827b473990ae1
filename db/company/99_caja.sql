-- The cash documents around the cash receipts (db/company/93_recibos_caja.sql): the payables documents a
-- receipt crosses, the collectors' provisional receipts (type 65), the customer advances (type 45), the
-- payment instruments (cheques, vouchers, card slips) held in each till, and the till and customer
-- balances the cash screens ask for. All of them are registered by the suite's cash module; this
-- program reads, posts and prints them. docs/caja.md tells the whole story.

create sequence GEN_RECIBO_PROVISIONAL;
create sequence GEN_ANTICIPO_CLIENTE;
create sequence GEN_DOCUMENTOS_PAGO_CAJA;
create sequence GEN_CONSOLIDE_FORMASP;

-- A form of payment that is a voucher (a gift or company bond) the till takes as money.
alter table FORMAS_PAGO add FOPA_BONO char(1) default 'N';

-- The account the payables crossed against a receipt come out of (the supplier's side of the crossing).
alter table INTERFAZ_CAJA add INCJ_CTACXP varchar(20);

create index IX_RECIBOS_CAJA_CAJA on RECIBOS_CAJA (CAJA_ID, RECA_FECHA);
create index IX_RECIBOS_CAJA_PROVISIONAL on RECIBOS_CAJA (RECA_PROVID);

-- The payables documents crossed against a receipt: what the company owed the customer (a purchase
-- invoice, a supplier debit note) pays part of what the customer owes. RCCR_ABONO what the crossing
-- takes off the payable, with the withholdings made on it, the discount and the exchange difference;
-- RCCR_NUMPROV the supplier's own number of the document.
create table RECIBOS_CAJA_CRUCEC (
  RECA_ID         integer not null,
  RCCR_ITEM       integer not null,
  RCCR_TIPODOC    integer not null,
  RCCR_IDDOC      integer not null,
  RCCR_PREFIJO    varchar(4),
  RCCR_NUMERO     varchar(6),
  RCCR_NUMPROV    varchar(8),
  RCCR_ABONO      numeric(15,2) default 0,
  RCCR_RTFTE      numeric(15,2) default 0,
  RCCR_RTIVA      numeric(15,2) default 0,
  RCCR_RTICA      numeric(15,2) default 0,
  RCCR_RCREE      numeric(15,2) default 0,
  RCCR_DTOF       numeric(15,2) default 0,
  RCCR_DIFCAMBIO  numeric(15,2) default 0,
  RCCR_ANULADO    char(1) default 'N',
  RCCR_TRANSMIT   char(1) default 'N',
  constraint PK_RECIBOS_CAJA_CRUCEC primary key (RECA_ID, RCCR_ITEM),
  constraint FK_RECIBOS_CAJA_CRUCEC_RECIBO foreign key (RECA_ID) references RECIBOS_CAJA (RECA_ID)
    on update cascade on delete cascade
);

create index IX_RECIBOS_CAJA_CRUCEC_DOC on RECIBOS_CAJA_CRUCEC (RCCR_TIPODOC, RCCR_IDDOC);

-- A collector's provisional receipt: the payment taken in the field, later legalised by a cash receipt
-- that keeps its number (RECA_PROVISIONAL, RECA_PROVID). It moves no balance itself: the cash receipt
-- does. VEND_COD is the collector (a code of COBRADORES).
create table RECIBO_PROVISIONAL (
  RCPR_ID        integer not null,
  TIDO_COD       integer default 65 not null,
  PREF_PRE       varchar(4) not null,
  RCPR_NUMERO    varchar(6) not null,
  RCPR_FECHA     date not null,
  TERC_NIT       varchar(20),
  RCPR_NOMTERC   varchar(60),
  CAJA_ID        integer,
  VEND_COD       integer,
  RCPR_CONC      varchar(60),
  RCPR_DTOF      numeric(15,2) default 0,
  RCPR_RTFTE     numeric(15,2) default 0,
  RCPR_RTIVA     numeric(15,2) default 0,
  RCPR_RTICA     numeric(15,2) default 0,
  RCPR_RTCREE    numeric(15,2) default 0,
  RCPR_MONTO     numeric(15,2) default 0,
  RCPR_OBS       blob sub_type text,
  RCPR_ANULADO   char(1) default 'N' not null,
  RCPR_TRANSMIT  char(1) default 'N',
  RCPR_USUARIO   varchar(10),
  NUMOK          char(1) default 'N',
  SUCU_ID        integer default 0,
  constraint PK_RECIBO_PROVISIONAL primary key (RCPR_ID),
  constraint CK_RECIBO_PROVISIONAL_ANULADO check (RCPR_ANULADO in ('S', 'N'))
);

create unique index UX_RECIBO_PROVISIONAL_NUMERO on RECIBO_PROVISIONAL
  computed by (iif(RCPR_ID > 0, PREF_PRE || '-' || RCPR_NUMERO, null));
create index IX_RECIBO_PROVISIONAL_PREF_NUM on RECIBO_PROVISIONAL (PREF_PRE, RCPR_NUMERO);
create index IX_RECIBO_PROVISIONAL_TERCERO on RECIBO_PROVISIONAL (TERC_NIT);

-- The receivable documents a provisional receipt pays.
create table RECIBO_PROVISIONAL_DETALLE (
  RCPR_ID        integer not null,
  RPDE_ITEM      integer not null,
  RPDE_TIPODOC   integer not null,
  RPDE_IDDOC     integer not null,
  RPDE_PREFDOC   varchar(4),
  RPDE_NUMDOC    varchar(6),
  RPDE_SUCURSAL  varchar(10),
  RPDE_RTFTE     numeric(15,2) default 0,
  RPDE_RTIVA     numeric(15,2) default 0,
  RPDE_RTICA     numeric(15,2) default 0,
  RPDE_RCREE     numeric(15,2) default 0,
  RPDE_DTOF      numeric(15,2) default 0,
  RPDE_ABONO     numeric(15,2) default 0,
  RPDE_ANULADO   char(1) default 'N',
  RPDE_TRANSMIT  char(1) default 'N',
  constraint PK_RECIBO_PROVISIONAL_DETALLE primary key (RCPR_ID, RPDE_ITEM),
  constraint FK_RECIBO_PROV_DETALLE_RECIBO foreign key (RCPR_ID) references RECIBO_PROVISIONAL (RCPR_ID)
    on update cascade on delete cascade
);

create index IX_RECIBO_PROV_DETALLE_DOC on RECIBO_PROVISIONAL_DETALLE (RPDE_TIPODOC, RPDE_IDDOC);

-- How a provisional receipt was paid.
create table RECIBO_PROVISIONAL_PAGO (
  RCPR_ID        integer not null,
  RPPA_ITEM      integer not null,
  FOPA_ID        integer not null,
  RPPA_BANCO     varchar(2),
  RPPA_CUENTA    varchar(20),
  RPPA_NUMERO    varchar(20),
  RPPA_FECHA     date,
  RPPA_MONTO     numeric(15,2) default 0,
  RPPA_ANULADO   char(1) default 'N',
  RPPA_TRANSMIT  char(1) default 'N',
  constraint PK_RECIBO_PROVISIONAL_PAGO primary key (RCPR_ID, RPPA_ITEM),
  constraint FK_RECIBO_PROV_PAGO_RECIBO foreign key (RCPR_ID) references RECIBO_PROVISIONAL (RCPR_ID)
    on update cascade on delete cascade
);

-- Customer advances: money a customer hands over before the documents it will pay. RECA_ID the cash
-- receipt it came with (0: registered on its own).
create table ANTICIPOS_CLIENTE (
  ANCL_ID          integer not null,
  TIDO_COD         integer default 45 not null,
  PREF_PRE         varchar(4) not null,
  ANCL_NUMERO      varchar(6) not null,
  ANCL_FECHA       date not null,
  TERC_NIT         varchar(20),
  ANCL_CONC        varchar(60),
  ANCL_OBS         blob sub_type text,
  ANCL_BASE        numeric(15,2) default 0,
  ANCL_IVAPORC     numeric(15,2) default 0,
  ANCL_IVAMONTO    numeric(15,2) default 0,
  ANCL_RTFTEPORC   numeric(15,2) default 0,
  ANCL_RTFTEMONTO  numeric(15,2) default 0,
  ANCL_RTIVAPORC   numeric(15,2) default 0,
  ANCL_RTIVAMONTO  numeric(15,2) default 0,
  ANCL_RTICAPORC   numeric(15,2) default 0,
  ANCL_RTICAMONTO  numeric(15,2) default 0,
  ANCL_DTOFECHA    date,
  ANCL_DTOFPORC    numeric(15,2) default 0,
  ANCL_DTOFMONTO   numeric(15,2) default 0,
  COBR_COD         integer,
  VEND_COD         integer,
  ANCL_SUCURSAL    varchar(10),
  RECA_ID          integer default 0 not null,
  ANCL_ANULADO     char(1) default 'N' not null,
  ANCL_TRANSMIT    char(1) default 'N',
  ANCL_USUARIO     varchar(10),
  NUMOK            char(1) default 'N',
  constraint PK_ANTICIPOS_CLIENTE primary key (ANCL_ID),
  constraint CK_ANTICIPOS_CLIENTE_ANULADO check (ANCL_ANULADO in ('S', 'N'))
);

create unique index UX_ANTICIPOS_CLIENTE_NUMERO on ANTICIPOS_CLIENTE
  computed by (iif(ANCL_ID > 0, PREF_PRE || '-' || ANCL_NUMERO, null));
create index IX_ANTICIPOS_CLIENTE_PREF_NUM on ANTICIPOS_CLIENTE (PREF_PRE, ANCL_NUMERO);
create index IX_ANTICIPOS_CLIENTE_TERCERO on ANTICIPOS_CLIENTE (TERC_NIT);

-- The payment instruments held in a till: each cheque, voucher or card slip a document brought in
-- (DPCA_TIPOENT, DPCA_IDENT and its payment line DPCA_ITEMENT), and the document that took it out
-- (DPCA_TIPOSAL, DPCA_IDSAL, its prefix and number DPCA_DOCSAL and date DPCA_FECSAL; 0 and 0 while
-- the instrument is still in the till). Kept by the documents' triggers only.
create table DOCUMENTOS_PAGO_CAJA (
  DPCA_ID        integer not null,
  FOPA_ID        integer not null,
  CAJA_ID        integer,
  DPCA_BANCO     varchar(2),
  DPCA_CUENTA    varchar(20),
  DPCA_NUMERO    varchar(20),
  DPCA_FECHA     date,
  DPCA_MONTO     numeric(15,2) default 0,
  DPCA_TIPOENT   integer not null,
  DPCA_IDENT     integer not null,
  DPCA_ITEMENT   integer default 0 not null,
  DPCA_TIPOSAL   integer default 0 not null,
  DPCA_IDSAL     integer default 0 not null,
  DPCA_DOCSAL    varchar(14),
  DPCA_FECSAL    date,
  constraint PK_DOCUMENTOS_PAGO_CAJA primary key (DPCA_ID)
);

create index IX_DOC_PAGO_CAJA_ENTRADA on DOCUMENTOS_PAGO_CAJA (DPCA_TIPOENT, DPCA_IDENT, DPCA_ITEMENT);
create index IX_DOC_PAGO_CAJA_SALIDA on DOCUMENTOS_PAGO_CAJA (DPCA_TIPOSAL, DPCA_IDSAL);
create index IX_DOC_PAGO_CAJA_NUMERO on DOCUMENTOS_PAGO_CAJA (DPCA_NUMERO, FOPA_ID, CAJA_ID);
create index IX_DOC_PAGO_CAJA_MONTO on DOCUMENTOS_PAGO_CAJA (DPCA_MONTO);

-- The consolidation of payment lines the cash module prepares for a deposit.
create table CONSOLIDE_FORMASP (
  COFP_ID    integer not null,
  COFP_ITEM  integer not null,
  FOPA_ID    integer,
  COFP_BCO   varchar(2),
  COFP_CTA   varchar(20),
  COFP_NUM   varchar(20),
  constraint PK_CONSOLIDE_FORMASP primary key (COFP_ID, COFP_ITEM)
);

set term ^ ;

create or alter procedure CAMBIE_ID_RECIPROV
returns (ID integer)
as
begin
  ID = gen_id(GEN_RECIBO_PROVISIONAL, 1);
  while (exists (select 1 from RECIBO_PROVISIONAL where RCPR_ID = :ID)) do
    ID = gen_id(GEN_RECIBO_PROVISIONAL, 1);
end^

create or alter procedure CAMBIE_ID_ANTICLIE
returns (ID integer)
as
begin
  ID = gen_id(GEN_ANTICIPO_CLIENTE, 1);
  while (exists (select 1 from ANTICIPOS_CLIENTE where ANCL_ID = :ID)) do
    ID = gen_id(GEN_ANTICIPO_CLIENTE, 1);
end^

create or alter procedure CAMBIE_ID_CONSOLFP
returns (ID integer)
as
begin
  ID = gen_id(GEN_CONSOLIDE_FORMASP, 1);
  while (exists (select 1 from CONSOLIDE_FORMASP where COFP_ID = :ID)) do
    ID = gen_id(GEN_CONSOLIDE_FORMASP, 1);
end^

-- ---------------------------------------------------------------------------------------------------
-- The instruments of a cash receipt: every live payment line of a form other than cash (1) that names a
-- number enters the receipt's till; written again from the receipt as it stands now. The lines already
-- taken out by another document stay as they are (where they went is history); the others go when the
-- receipt is annulled or deleted, or its line no longer names an instrument.
create or alter procedure ASIENTE_DOCUMENTOS_CAJA (TIPO integer, ID integer)
as
declare CAJA integer;
declare ANULADO char(1);
declare ITEM integer;
declare FOPA integer;
declare BANCO varchar(2);
declare CUENTA varchar(20);
declare NUMERO varchar(20);
declare FECHA date;
declare MONTO numeric(15,2);
declare FECHADOC date;
begin
  if (TIPO <> 61) then
    exit;
  select CAJA_ID, RECA_ANULADO, RECA_FECHA from RECIBOS_CAJA where RECA_ID = :ID and RECA_ID > 0
    into :CAJA, :ANULADO, :FECHADOC;
  delete from DOCUMENTOS_PAGO_CAJA d
   where d.DPCA_TIPOENT = 61 and d.DPCA_IDENT = :ID and d.DPCA_TIPOSAL = 0 and d.DPCA_IDSAL = 0
     and (:ANULADO is distinct from 'N'
          or not exists (select 1 from RECIBOS_CAJA_PAGO p
                          where p.RECA_ID = :ID and p.RCPA_ITEM = d.DPCA_ITEMENT and coalesce(p.RCPA_ANULADO, 'N') = 'N'
                            and p.FOPA_ID <> 1 and coalesce(trim(p.RCPA_NUMERO), '') <> ''));
  if (ANULADO is distinct from 'N') then
    exit;
  for select RCPA_ITEM, FOPA_ID, RCPA_BANCO, RCPA_CUENTA, trim(RCPA_NUMERO), coalesce(RCPA_FECHA, :FECHADOC),
             coalesce(RCPA_MONTO, 0)
        from RECIBOS_CAJA_PAGO
       where RECA_ID = :ID and coalesce(RCPA_ANULADO, 'N') = 'N' and FOPA_ID <> 1 and coalesce(trim(RCPA_NUMERO), '') <> ''
        into :ITEM, :FOPA, :BANCO, :CUENTA, :NUMERO, :FECHA, :MONTO do
  begin
    update DOCUMENTOS_PAGO_CAJA set FOPA_ID = :FOPA, CAJA_ID = :CAJA, DPCA_BANCO = :BANCO, DPCA_CUENTA = :CUENTA,
                                    DPCA_NUMERO = :NUMERO, DPCA_FECHA = :FECHA, DPCA_MONTO = :MONTO
     where DPCA_TIPOENT = 61 and DPCA_IDENT = :ID and DPCA_ITEMENT = :ITEM and DPCA_TIPOSAL = 0 and DPCA_IDSAL = 0;
    if (row_count = 0 and not exists (select 1 from DOCUMENTOS_PAGO_CAJA
                                       where DPCA_TIPOENT = 61 and DPCA_IDENT = :ID and DPCA_ITEMENT = :ITEM)) then
      insert into DOCUMENTOS_PAGO_CAJA (DPCA_ID, FOPA_ID, CAJA_ID, DPCA_BANCO, DPCA_CUENTA, DPCA_NUMERO, DPCA_FECHA, DPCA_MONTO,
                                        DPCA_TIPOENT, DPCA_IDENT, DPCA_ITEMENT, DPCA_TIPOSAL, DPCA_IDSAL)
        values (gen_id(GEN_DOCUMENTOS_PAGO_CAJA, 1), :FOPA, :CAJA, :BANCO, :CUENTA, :NUMERO, :FECHA, :MONTO,
                61, :ID, :ITEM, 0, 0);
  end
end^

-- An instrument taken out of its till by document (TIPO, ID), prefix and number DOCUMENTO, on FECHA: the
-- procedure the documents that take instruments out (disbursements, deposits, transfers) call from their
-- triggers. One already out, or not in the till, is refused.
create or alter procedure SAQUE_DOCUMENTO_CAJA (DPCA integer, TIPO integer, ID integer, DOCUMENTO varchar(14), FECHA date)
as
begin
  if (coalesce(TIPO, 0) = 0 or coalesce(ID, 0) = 0) then
    exception E_TERCEROS 'El documento que saca el instrumento de la caja no es válido.';
  update DOCUMENTOS_PAGO_CAJA set DPCA_TIPOSAL = :TIPO, DPCA_IDSAL = :ID, DPCA_DOCSAL = :DOCUMENTO, DPCA_FECSAL = :FECHA
   where DPCA_ID = :DPCA and DPCA_TIPOSAL = 0 and DPCA_IDSAL = 0;
  if (row_count = 0) then
    exception E_TERCEROS 'El instrumento no está en la caja.';
end^

-- The instruments document (TIPO, ID) took out go back to their tills (the document annulled or deleted).
create or alter procedure DEVUELVA_DOCUMENTOS_CAJA (TIPO integer, ID integer)
as
begin
  update DOCUMENTOS_PAGO_CAJA set DPCA_TIPOSAL = 0, DPCA_IDSAL = 0, DPCA_DOCSAL = null, DPCA_FECSAL = null
   where DPCA_TIPOSAL = :TIPO and DPCA_IDSAL = :ID;
end^

create or alter trigger RECIBOS_CAJA_PAGO_CAJA for RECIBOS_CAJA_PAGO active after insert or update or delete position 10 as
begin
  if (deleting or (updating and old.RECA_ID is distinct from new.RECA_ID)) then
    if (old.RECA_ID > 0) then
      execute procedure ASIENTE_DOCUMENTOS_CAJA(61, old.RECA_ID);
  if (not deleting and new.RECA_ID > 0) then
    execute procedure ASIENTE_DOCUMENTOS_CAJA(61, new.RECA_ID);
end^

create or alter trigger RECIBOS_CAJA_CAJA for RECIBOS_CAJA active after update or delete position 10 as
begin
  if (deleting) then
    delete from DOCUMENTOS_PAGO_CAJA where DPCA_TIPOENT = 61 and DPCA_IDENT = old.RECA_ID and DPCA_TIPOSAL = 0 and DPCA_IDSAL = 0;
  else if (new.RECA_ID > 0 and (old.RECA_ID <= 0 or new.RECA_ANULADO is distinct from old.RECA_ANULADO
                                or new.CAJA_ID is distinct from old.CAJA_ID)) then
    execute procedure ASIENTE_DOCUMENTOS_CAJA(61, new.RECA_ID);
end^

-- ---------------------------------------------------------------------------------------------------
-- Provisional receipts and customer advances: a registered one keeps its id and an annulment is never
-- undone; registering writes the insert audit row and moves the prefix past the number; the annulment
-- takes the voucher away and writes its audit row; the deletion likewise.
create or alter procedure VERIFIQUE_CAMBIO_CAJA (TIPO integer, ID_ANTES integer, ID integer, DOCUMENTO varchar(20),
                                                 ANULADO_ANTES char(1), ANULADO char(1))
as
begin
  if (ID_ANTES > 0 and ID is distinct from ID_ANTES) then
    exception E_TERCEROS 'El documento ' || DOCUMENTO || ' ya está registrado y no puede cambiar de identificación.';
  if (ID_ANTES > 0 and ANULADO_ANTES = 'S' and ANULADO is distinct from 'S') then
    exception E_TERCEROS 'El documento ' || DOCUMENTO || ' está anulado y no puede recuperarse.';
end^

create or alter procedure CAMBIO_DOCUMENTO_CAJA (TIPO integer, ID_ANTES integer, ID integer, PREFIJO varchar(4),
                                                 NUMERO varchar(6), NUMERO_CAMBIA char(1), ANULADO_ANTES char(1),
                                                 ANULADO char(1))
as
begin
  if (ID <= 0) then
    exit;
  if (ID_ANTES <= 0) then
  begin
    execute procedure REGISTRE_DOCUMENTO(:TIPO, :ID, :PREFIJO, :NUMERO);
    exit;
  end
  if (ANULADO_ANTES = 'N' and ANULADO = 'S') then
  begin
    execute procedure ANULE_CONTABILIZACION(:TIPO, :ID);
    execute procedure GRABE_AUDITORIA(:TIPO, :ID, 'A', :PREFIJO || :NUMERO);
    exit;
  end
  if (NUMERO_CAMBIA = 'S') then
    execute procedure AVANCE_PREFIJO(:TIPO, :PREFIJO, :NUMERO);
end^

create or alter procedure BORRE_DOCUMENTO_CAJA (TIPO integer, ID integer, DOCUMENTO varchar(20))
as
begin
  execute procedure ANULE_CONTABILIZACION(:TIPO, :ID);
  execute procedure GRABE_AUDITORIA(:TIPO, :ID, 'D', :DOCUMENTO);
end^

create or alter trigger RECIBO_PROVISIONAL_BU for RECIBO_PROVISIONAL active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_CAJA(65, old.RCPR_ID, new.RCPR_ID, old.PREF_PRE || old.RCPR_NUMERO,
                                          old.RCPR_ANULADO, new.RCPR_ANULADO);
end^

create or alter trigger RECIBO_PROVISIONAL_AI for RECIBO_PROVISIONAL active after insert position 0 as
begin
  if (new.RCPR_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO(65, new.RCPR_ID, new.PREF_PRE, new.RCPR_NUMERO);
end^

create or alter trigger RECIBO_PROVISIONAL_AU for RECIBO_PROVISIONAL active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_CAJA(65, old.RCPR_ID, new.RCPR_ID, new.PREF_PRE, new.RCPR_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.RCPR_NUMERO is distinct from old.RCPR_NUMERO, 'S', 'N'),
    old.RCPR_ANULADO, new.RCPR_ANULADO);
end^

create or alter trigger RECIBO_PROVISIONAL_AD for RECIBO_PROVISIONAL active after delete position 0 as
begin
  if (old.RCPR_ID > 0) then
    execute procedure BORRE_DOCUMENTO_CAJA(65, old.RCPR_ID, old.PREF_PRE || old.RCPR_NUMERO);
end^

create or alter trigger ANTICIPOS_CLIENTE_BU for ANTICIPOS_CLIENTE active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_CAJA(45, old.ANCL_ID, new.ANCL_ID, old.PREF_PRE || old.ANCL_NUMERO,
                                          old.ANCL_ANULADO, new.ANCL_ANULADO);
end^

create or alter trigger ANTICIPOS_CLIENTE_AI for ANTICIPOS_CLIENTE active after insert position 0 as
begin
  if (new.ANCL_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO(45, new.ANCL_ID, new.PREF_PRE, new.ANCL_NUMERO);
end^

create or alter trigger ANTICIPOS_CLIENTE_AU for ANTICIPOS_CLIENTE active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_CAJA(45, old.ANCL_ID, new.ANCL_ID, new.PREF_PRE, new.ANCL_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.ANCL_NUMERO is distinct from old.ANCL_NUMERO, 'S', 'N'),
    old.ANCL_ANULADO, new.ANCL_ANULADO);
end^

create or alter trigger ANTICIPOS_CLIENTE_AD for ANTICIPOS_CLIENTE active after delete position 0 as
begin
  if (old.ANCL_ID > 0) then
    execute procedure BORRE_DOCUMENTO_CAJA(45, old.ANCL_ID, old.PREF_PRE || old.ANCL_NUMERO);
end^

-- ---------------------------------------------------------------------------------------------------
-- The lookups of the cash screens.

-- The cash in till CAJA before FECHA (the caller passes the day after the date it asks about): what the
-- live cash receipts of the till brought in cash (form 1). No row when the till has had no cash at all
-- before that day.
create or alter procedure SALDO_EN_EFECTIVO (CAJA integer, FECHA date)
returns (SALDO numeric(15,2))
as
declare FILAS integer;
begin
  select count(*), sum(p.RCPA_MONTO)
    from RECIBOS_CAJA r join RECIBOS_CAJA_PAGO p on p.RECA_ID = r.RECA_ID
   where r.CAJA_ID = :CAJA and r.RECA_FECHA < :FECHA and r.RECA_ID > 0 and r.RECA_ANULADO = 'N'
     and p.FOPA_ID = 1 and coalesce(p.RCPA_ANULADO, 'N') = 'N'
    into :FILAS, :SALDO;
  if (FILAS = 0) then
    exit;
  SALDO = coalesce(SALDO, 0);
  suspend;
end^

-- A voucher of amount MONTO held in a till on FECHA: the oldest instrument of a voucher form (FOPA_BONO
-- 'S') of that amount, dated on or before FECHA, not yet taken out. No row when there is none.
create or alter procedure VALIDE_BONO (FECHA_VALIDA date, MONTO numeric(15,2))
returns (BANCO varchar(2), CUENTA varchar(10), NUMERO varchar(6), FECHA date)
as
begin
  for select first 1 d.DPCA_BANCO, substring(d.DPCA_CUENTA from 1 for 10), substring(d.DPCA_NUMERO from 1 for 6), d.DPCA_FECHA
        from DOCUMENTOS_PAGO_CAJA d join FORMAS_PAGO f on f.FOPA_ID = d.FOPA_ID
       where d.DPCA_MONTO = :MONTO and f.FOPA_BONO = 'S' and d.DPCA_TIPOSAL = 0 and d.DPCA_IDSAL = 0
         and (d.DPCA_FECHA is null or d.DPCA_FECHA <= :FECHA_VALIDA)
       order by d.DPCA_FECHA, d.DPCA_ID
        into :BANCO, :CUENTA, :NUMERO, :FECHA do
    suspend;
end^

-- A customer's balance before FECHA (the print passes the day after the receipt's date): the sum of its
-- live receivable ledger rows dated earlier, in currency MONEDA (0 the local one). Always one row.
create or alter procedure SALDO_CLIENTE (NIT varchar(20), FECHA date, MONEDA integer)
returns (SALDO numeric(15,2))
as
begin
  SALDO = coalesce((select sum(m.MVCL_VALOR) from MOVIMIENTO_CLIENTES m
                     where m.TERC_NIT = :NIT and m.MVCL_FECHA < :FECHA and coalesce(m.MVCL_ANULADO, 'N') = 'N'
                       and coalesce(m.TIMO_COD, 0) = coalesce(:MONEDA, 0)), 0);
  suspend;
end^

-- The payment instruments of cash receipt RECIBO and what became of them: one row per instrument, with
-- the document that took it out of the till (its type's short name, prefix and number, date), empty
-- while it is still there.
create or alter procedure CRUCES_DOCUMENTOS_CAJA (RECIBO integer)
returns (FORMA varchar(30), BANCO varchar(2), CUENTA varchar(20), NUMERO varchar(20), FECHA date,
         MONTO numeric(15,2), TIPOSAL varchar(8), NUMSALIDA varchar(14), FECSAL date)
as
declare TIPO integer;
begin
  for select substring(f.FOPA_NOM from 1 for 30), d.DPCA_BANCO, d.DPCA_CUENTA, d.DPCA_NUMERO, d.DPCA_FECHA, d.DPCA_MONTO,
             d.DPCA_TIPOSAL, d.DPCA_DOCSAL, d.DPCA_FECSAL
        from DOCUMENTOS_PAGO_CAJA d left join FORMAS_PAGO f on f.FOPA_ID = d.FOPA_ID
       where d.DPCA_TIPOENT = 61 and d.DPCA_IDENT = :RECIBO
       order by d.DPCA_ITEMENT, d.DPCA_ID
        into :FORMA, :BANCO, :CUENTA, :NUMERO, :FECHA, :MONTO, :TIPO, :NUMSALIDA, :FECSAL do
  begin
    TIPOSAL = null;
    if (TIPO <> 0) then
      TIPOSAL = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPO), cast(:TIPO as varchar(8)));
    suspend;
  end
end^

set term ; ^

-- A database whose receipts came before the till's instruments were kept gets them once (an upgrade).
set term ^ ;
execute block as
declare ID integer;
begin
  for select r.RECA_ID from RECIBOS_CAJA r
       where r.RECA_ID > 0 and r.RECA_ANULADO = 'N'
         and exists (select 1 from RECIBOS_CAJA_PAGO p where p.RECA_ID = r.RECA_ID and p.FOPA_ID <> 1
                       and coalesce(trim(p.RCPA_NUMERO), '') <> '')
         and not exists (select 1 from DOCUMENTOS_PAGO_CAJA d where d.DPCA_TIPOENT = 61 and d.DPCA_IDENT = r.RECA_ID)
        into :ID do
    execute procedure ASIENTE_DOCUMENTOS_CAJA(61, :ID);
end^
set term ; ^
