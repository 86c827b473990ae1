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
