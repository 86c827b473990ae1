-- Cash receipts (document type 61): money a customer hands over at a cash box, paying one or more of
-- its receivable documents (invoices, debit notes). The suite's cash module registers most of them;
-- this program stores the quick receipt that settles one sales invoice on the spot, reads them in the
-- invoice annulment (a paid invoice) and posts them. The catalogues they name (cash boxes, forms of
-- payment, the cash interfaces) are the cash module's. docs/recibos_caja.md tells the whole story.

create sequence GEN_RECIBO_CAJA;
create sequence GEN_INTERFAZ_CAJA;

-- The cash boxes (tills). CAJA_VALEF "S": the till's cash balance is enforced; CAJA_FECBLO: nothing is
-- dated before it. SUCU_ID 0: every branch's.
create table CAJAS (
  CAJA_ID      integer not null,
  CAJA_NOMBRE  varchar(60),
  SUCU_ID      integer default 0,
  CAJA_VALEF   char(1) default 'N',
  CAJA_FECBLO  date,
  constraint PK_CAJAS primary key (CAJA_ID)
);

-- The forms of payment; 1 is cash.
create table FORMAS_PAGO (
  FOPA_ID   integer not null,
  FOPA_NOM  varchar(60),
  constraint PK_FORMAS_PAGO primary key (FOPA_ID)
);

-- One row per receipt. RECA_ID above 0 is a stored receipt; 0 or below a receipt not yet given its id.
-- RECA_MONTO is what was received and applied; the withholdings and the financial discount are the
-- documents' as the receipt found them. RECA_ANULADO "S": annulled, its ledger rows no longer count.
create table RECIBOS_CAJA (
  RECA_ID           integer not null,
  CAJA_ID           integer,
  TIDO_COD          integer default 61 not null,
  PREF_PRE          varchar(4) not null,
  RECA_NUMERO       varchar(6) not null,
  RECA_FECHA        date not null,
  RECA_CONC         varchar(60),
  RECA_MONTO        numeric(15,2) default 0,
  RECA_RTFTEMONTO   numeric(15,2) default 0,
  RECA_RTIVAMONTO   numeric(15,2) default 0,
  RECA_RTICAMONTO   numeric(15,2) default 0,
  RECA_RTCREEM      numeric(15,2) default 0,
  RECA_DTOF         numeric(15,2) default 0,
  RECA_EXEDENTE     numeric(15,2) default 0,
  RECA_OBS          blob sub_type text,
  TERC_NIT          varchar(20),
  RECA_NOMTERC      varchar(60),
  RECA_PAGANOM      varchar(60),
  RECA_ANULADO      char(1) default 'N' not null,
  RECA_TRANSMIT     char(1) default 'N',
  COBR_COD          integer,
  RECA_PROVISIONAL  varchar(10),
  RECA_PROVID       integer default 0,
  RECA_USUARIO      varchar(10),
  NUMOK             char(1) default 'N',
  RECA_FECAPL       date,
  RECA_TIMO         integer default 0,
  RECA_TRM          numeric(15,2) default 0,
  RECA_INTERFAZ     integer,
  constraint PK_RECIBOS_CAJA primary key (RECA_ID),
  constraint CK_RECIBOS_CAJA_ANULADO check (RECA_ANULADO in ('S', 'N'))
);

-- A number is used once per prefix among stored receipts (annulled ones keep theirs).
create unique index UX_RECIBOS_CAJA_NUMERO on RECIBOS_CAJA
  computed by (iif(RECA_ID > 0, PREF_PRE || '-' || RECA_NUMERO, null));
create index IX_RECIBOS_CAJA_PREFIJO_NUMERO on RECIBOS_CAJA (PREF_PRE, RECA_NUMERO);
create index IX_RECIBOS_CAJA_FECHA on RECIBOS_CAJA (RECA_FECHA);
create index IX_RECIBOS_CAJA_TERCERO on RECIBOS_CAJA (TERC_NIT);

-- The receivable documents a receipt pays, one a line: RCDE_ABONO what it pays of the document,
-- RCDE_DTOF the financial discount granted on it; RCDE_SUCURSAL the customer's branch.
create table RECIBOS_CAJA_DETALLE (
  RECA_ID         integer not null,
  RCDE_ITEM       integer not null,
  RCDE_TIPODOC    integer not null,
  RCDE_IDDOC      integer not null,
  RCDE_PREFIJO    varchar(4),
  RCDE_NUMERO     varchar(8),
  RCDE_ABONO      numeric(15,2) default 0,
  RCDE_RTFTE      numeric(15,2) default 0,
  RCDE_RTIVA      numeric(15,2) default 0,
  RCDE_RTICA      numeric(15,2) default 0,
  RCDE_RCREE      numeric(15,2) default 0,
  RCDE_DTOF       numeric(15,2) default 0,
  RCDE_DIFCAMBIO  numeric(15,2) default 0,
  RCDE_ANULADO    char(1) default 'N',
  RCDE_TRANSMIT   char(1) default 'N',
  RCDE_COMIP      varchar(2),
  RCDE_SUCURSAL   varchar(10),
  constraint PK_RECIBOS_CAJA_DETALLE primary key (RECA_ID, RCDE_ITEM),
  constraint FK_RECIBOS_CAJA_DETALLE_RECIBO foreign key (RECA_ID) references RECIBOS_CAJA (RECA_ID)
    on update cascade on delete cascade
);

create index IX_RECIBOS_CAJA_DETALLE_DOC on RECIBOS_CAJA_DETALLE (RCDE_TIPODOC, RCDE_IDDOC);

-- How a receipt was paid, one line per form of payment (bank, account and number of a cheque or a card).
create table RECIBOS_CAJA_PAGO (
  RECA_ID        integer not null,
  RCPA_ITEM      integer not null,
  FOPA_ID        integer not null,
  RCPA_BANCO     varchar(2),
  RCPA_CUENTA    varchar(20),
  RCPA_NUMERO    varchar(20),
  RCPA_FECHA     date,
  RCPA_IVAMONTO  numeric(15,2) default 0,
  RCPA_MONTO     numeric(15,2) default 0,
  RCPA_ANULADO   char(1) default 'N',
  RCPA_TRANSMIT  char(1) default 'N',
  constraint PK_RECIBOS_CAJA_PAGO primary key (RECA_ID, RCPA_ITEM),
  constraint FK_RECIBOS_CAJA_PAGO_RECIBO foreign key (RECA_ID) references RECIBOS_CAJA (RECA_ID)
    on update cascade on delete cascade
);

-- A cash interface of a document type and prefix: the voucher type and prefix it writes, whether the
-- review is shown, the cost centre ('P' the document prefix's, 'B' the interface's own) and the local
-- book's accounts:
--   INCJ_CTACAJA     what came into the cash box (a form of payment without its own account in
--                    INTERFAZ_CAJA_CTAS)
--   INCJ_CTACLIENTE  what the customer owed (the paid documents)
--   INCJ_CTADTOF     the financial discount granted
create table INTERFAZ_CAJA (
  INCJ_ID          integer not null,
  TIDO_COD         integer not null,
  PREF_PRE         varchar(4) not null,
  INCJ_NOMBRE      varchar(60) not null,
  TICO_COD         varchar(3),
  PRCO_PREF        varchar(4),
  INCJ_CONFIRMAR   char(1) default 'N',
  INCJ_CENTRO      char(1) default 'P',
  INCJ_CODPROY     varchar(4),
  INCJ_CODCENT     varchar(4),
  INCJ_CODSUBC     varchar(4),
  INCJ_CTACAJA     varchar(20),
  INCJ_CTACLIENTE  varchar(20),
  INCJ_CTADTOF     varchar(20),
  INCJ_USUARIO     varchar(10),
  constraint PK_INTERFAZ_CAJA primary key (INCJ_ID),
  constraint CK_INTERFAZ_CAJA_CENTRO check (INCJ_CENTRO in ('B', 'P'))
);

create index IX_INTERFAZ_CAJA_DOC on INTERFAZ_CAJA (TIDO_COD, PREF_PRE);

-- The account of each form of payment on an interface (cash, cheques, cards go to different accounts).
create table INTERFAZ_CAJA_CTAS (
  INCJ_ID      integer not null,
  FOPA_ID      integer not null,
  INCC_CUENTA  varchar(20) not null,
  constraint PK_INTERFAZ_CAJA_CTAS primary key (INCJ_ID, FOPA_ID),
  constraint FK_INTERFAZ_CAJA_CTAS_INTERFAZ foreign key (INCJ_ID) references INTERFAZ_CAJA (INCJ_ID)
    on update cascade on delete cascade
);

-- Who may post a cash receipt: whoever registers it (CAJA 20).
update or insert into CONTABILIZACION_DERECHO values (61, 'CAJA', 20) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);

set term ^ ;

-- A new receipt id.
create or alter procedure CAMBIE_ID_RECICAJA
returns (ID integer)
as
begin
  ID = gen_id(GEN_RECIBO_CAJA, 1);
  while (exists (select 1 from RECIBOS_CAJA where RECA_ID = :ID)) do
    ID = gen_id(GEN_RECIBO_CAJA, 1);
end^

create or alter procedure CAMBIE_ID_INTERCAJA
returns (ID integer)
as
begin
  ID = gen_id(GEN_INTERFAZ_CAJA, 1);
  while (exists (select 1 from INTERFAZ_CAJA where INCJ_ID = :ID)) do
    ID = gen_id(GEN_INTERFAZ_CAJA, 1);
end^

-- How a cash receipt reaches the receivable ledger: each live line pays its document, a negative row
-- of what it pays and the discount granted on it (RCDE_ABONO + RCDE_DTOF), referred to the document,
-- dated as the receipt (and naming the provisional receipt it legalises, MVCL_RECPROV, when it came from
-- one). The withholdings a line carries are those of its document, already out of the
-- document's own row: they lower nothing again. An annulled receipt's rows are marked annulled (the
-- documents' balances come back); a deleted one's go; any other change writes them again.
create or alter procedure ASIENTE_CARTERA_RECIBO (ID integer)
as
declare NIT varchar(20);
declare FECHA date;
declare ANULADO char(1);
declare PREF varchar(4);
declare NUMERO varchar(6);
declare CONCEPTO varchar(60);
declare MONEDA integer;
declare SUCU integer;
declare PROVISIONAL integer;
begin
  if (ID is null or ID <= 0) then
    exit;
  select TERC_NIT, RECA_FECHA, RECA_ANULADO, PREF_PRE, RECA_NUMERO, RECA_CONC, coalesce(RECA_TIMO, 0),
         iif(coalesce(RECA_PROVID, 0) <> 0, RECA_PROVID, null)
    from RECIBOS_CAJA where RECA_ID = :ID
    into :NIT, :FECHA, :ANULADO, :PREF, :NUMERO, :CONCEPTO, :MONEDA, :PROVISIONAL;
  if (ANULADO is null) then
  begin
    delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 61 and MVCL_IDDOC = :ID;
    exit;
  end
  if (ANULADO <> 'N') then
  begin
    update MOVIMIENTO_CLIENTES set MVCL_ANULADO = 'S'
     where MVCL_TIPODOC = 61 and MVCL_IDDOC = :ID and coalesce(MVCL_ANULADO, 'N') <> 'S';
    exit;
  end
  delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 61 and MVCL_IDDOC = :ID;
  if (coalesce(trim(NIT), '') = '') then
    exit;
  SUCU = (select SUCU_ID from PREFIJOS where TIDO_COD = 61 and PREF_PRE = :PREF);
  insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF, MVCL_SUCURSAL, MVCL_FECHA,
                                   MVCL_VALOR, MVCL_ANULADO, SUCU_ID, TIMO_COD, MVCL_PREFIJO, MVCL_NUMERO, MVCL_CONCEPTO,
                                   MVCL_RECPROV)
    select :NIT, 61, :ID, d.RCDE_TIPODOC, d.RCDE_IDDOC, max(d.RCDE_SUCURSAL), :FECHA,
           -sum(coalesce(d.RCDE_ABONO, 0) + coalesce(d.RCDE_DTOF, 0)), 'N', :SUCU, :MONEDA, :PREF, :NUMERO,
           substring(coalesce(:CONCEPTO, 'Recibo de caja') from 1 for 60), :PROVISIONAL
      from RECIBOS_CAJA_DETALLE d
     where d.RECA_ID = :ID and coalesce(d.RCDE_ANULADO, 'N') = 'N'
     group by d.RCDE_TIPODOC, d.RCDE_IDDOC
    having sum(coalesce(d.RCDE_ABONO, 0) + coalesce(d.RCDE_DTOF, 0)) <> 0;
end^

-- A stored receipt keeps its id; an annulled one is not brought back.
create or alter trigger RECIBOS_CAJA_BIU for RECIBOS_CAJA active before insert or update position 0 as
begin
  new.TIDO_COD = coalesce(new.TIDO_COD, 61);
  new.RECA_ANULADO = coalesce(new.RECA_ANULADO, 'N');
  if (updating) then
  begin
    if (old.RECA_ID > 0 and new.RECA_ID is distinct from old.RECA_ID) then
      exception E_TERCEROS 'El recibo ' || old.PREF_PRE || old.RECA_NUMERO || ' ya está registrado y no puede cambiar de identificación.';
    if (old.RECA_ID > 0 and old.RECA_ANULADO = 'S' and new.RECA_ANULADO is distinct from 'S') then
      exception E_TERCEROS 'El recibo ' || old.PREF_PRE || old.RECA_NUMERO || ' está anulado y no puede recuperarse.';
  end
end^

-- A stored receipt: its audit row, its prefix moved past its number, and its lines in the ledger (the
-- lines are written after the header, in the same transaction: each line's trigger writes again).
create or alter trigger RECIBOS_CAJA_AI for RECIBOS_CAJA active after insert position 0 as
begin
  if (new.RECA_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO(61, new.RECA_ID, new.PREF_PRE, new.RECA_NUMERO);
end^

create or alter trigger RECIBOS_CAJA_AU for RECIBOS_CAJA active after update position 0 as
begin
  if (new.RECA_ID <= 0) then
    exit;
  if (old.RECA_ID <= 0) then
  begin
    execute procedure REGISTRE_DOCUMENTO(61, new.RECA_ID, new.PREF_PRE, new.RECA_NUMERO);
    execute procedure ASIENTE_CARTERA_RECIBO(new.RECA_ID);
    exit;
  end
  if (old.RECA_ANULADO = 'N' and new.RECA_ANULADO = 'S') then
  begin
    -- The annulment: the paid documents owe again, the voucher goes, the audit trail says so.
    execute procedure ASIENTE_CARTERA_RECIBO(new.RECA_ID);
    execute procedure ANULE_CONTABILIZACION(61, new.RECA_ID);
    execute procedure GRABE_AUDITORIA(61, new.RECA_ID, 'A', new.PREF_PRE || new.RECA_NUMERO);
    exit;
  end
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.RECA_NUMERO is distinct from old.RECA_NUMERO) then
    execute procedure AVANCE_PREFIJO(61, new.PREF_PRE, new.RECA_NUMERO);
  if (new.TERC_NIT is distinct from old.TERC_NIT or new.RECA_FECHA is distinct from old.RECA_FECHA or
      new.PREF_PRE is distinct from old.PREF_PRE or new.RECA_NUMERO is distinct from old.RECA_NUMERO or
      new.RECA_PROVID is distinct from old.RECA_PROVID) then
    execute procedure ASIENTE_CARTERA_RECIBO(new.RECA_ID);
end^

create or alter trigger RECIBOS_CAJA_AD for RECIBOS_CAJA active after delete position 0 as
begin
  if (old.RECA_ID > 0) then
  begin
    delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 61 and MVCL_IDDOC = old.RECA_ID;
    execute procedure ANULE_CONTABILIZACION(61, old.RECA_ID);
    execute procedure GRABE_AUDITORIA(61, old.RECA_ID, 'D', old.PREF_PRE || old.RECA_NUMERO);
  end
end^

-- A line of a stored receipt names a live receivable document; written, changed or removed, the
-- receipt's ledger rows follow.
create or alter trigger RECIBOS_CAJA_DETALLE_BIU for RECIBOS_CAJA_DETALLE active before insert or update position 0 as
begin
  new.RCDE_ANULADO = coalesce(new.RCDE_ANULADO, 'N');
  if (new.RECA_ID <= 0 or new.RCDE_ANULADO <> 'N') then
    exit;
  if (updating and new.RCDE_TIPODOC = old.RCDE_TIPODOC and new.RCDE_IDDOC = old.RCDE_IDDOC) then
    exit;
  if (new.RCDE_TIPODOC = 31 and not exists (select 1 from FACTURAS where FACT_ID = new.RCDE_IDDOC and FACT_ID > 0
                                            and FACT_ANULADO = 'N')) then
    exception E_TERCEROS 'La factura ' || coalesce(new.RCDE_PREFIJO, '') || coalesce(new.RCDE_NUMERO, '') || ' no existe o está anulada.';
end^

create or alter trigger RECIBOS_CAJA_DETALLE_AIUD for RECIBOS_CAJA_DETALLE active after insert or update or delete position 0 as
begin
  if (deleting) then
  begin
    if (old.RECA_ID > 0) then
      execute procedure ASIENTE_CARTERA_RECIBO(old.RECA_ID);
    exit;
  end
  if (updating and old.RECA_ID <> new.RECA_ID and old.RECA_ID > 0) then
    execute procedure ASIENTE_CARTERA_RECIBO(old.RECA_ID);
  if (new.RECA_ID > 0) then
    execute procedure ASIENTE_CARTERA_RECIBO(new.RECA_ID);
end^

-- The posting of a receipt (CONTABIL_RECICAJA and its NIIF twin) is with the other cash documents' in
-- db/company/99_caja_contabilidad.sql: it reads the crossings and the NIIF accounts made after this file.

set term ; ^
