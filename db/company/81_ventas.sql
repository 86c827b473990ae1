-- Sales documents: invoices (type 31), remissions to customers (32), sales returns (33) and customer
-- orders (34), with the tables they lean on (numbering authorisations, reasons of returns, payment
-- vouchers, the companies that receive copies of invoices). The suite's billing module registers them;
-- this program consults, annuls, deletes, posts and copies them. docs/ventas.md tells what each
-- document does to the stock ledger, the receivable ledger and the books.

create sequence GEN_FACTURA;
create sequence GEN_REMISION_VENTA;
create sequence GEN_PEDIDO;
create sequence GEN_DEVOLUCION_VENTA;
create sequence GEN_BONO_PAGO;

-- ---------------------------------------------------------------------------------------------------
-- Numbering authorisations of the invoice prefixes (one or more rows per prefix). AUTO_CONTADO "S": the
-- prefix numbers cash sales, paid at the counter (FACTURAS_CONTADO_PAGO), which owe nothing afterwards.
create table AUTORIZACIONES (
  PREF_PRE         varchar(4) not null,
  AUTO_NUMERO      varchar(30) not null,
  AUTO_FECHA       date,
  AUTO_VENCE       date,
  AUTO_INICIAL     integer,
  AUTO_FINAL       integer,
  AUTO_ITEMS       integer,
  AUTO_CONTADO     char(1) default 'N',
  AUTO_NITCONTADO  varchar(20),
  AUTO_PREFRDC     varchar(4),
  constraint PK_AUTORIZACIONES primary key (PREF_PRE, AUTO_NUMERO)
);

-- Reasons of sales returns.
create table MOTIVO_DEVOLUCION (
  MODV_ID   integer not null,
  MODV_NOM  varchar(60),
  constraint PK_MOTIVO_DEVOLUCION primary key (MODV_ID)
);

-- The companies that receive a copy of the invoices of a prefix and point of sale, with the prefix and
-- point of sale the copy takes there.
create table REPLICA_VENTAS (
  RPVE_COD       varchar(3) not null,
  RPVE_NOMBRE    varchar(60),
  RPVE_SERVIDOR  varchar(60),
  RPVE_PREF      varchar(4),
  RPVE_PTVT      integer,
  RPVE_PREFDES   varchar(4),
  RPVE_PTVTDES   integer,
  constraint PK_REPLICA_VENTAS primary key (RPVE_COD)
);

-- ---------------------------------------------------------------------------------------------------
-- Sales invoices. FACT_ID above 0 is a registered invoice; 0 or below a draft of the billing module,
-- which touches nothing. FACT_REMID names the remission the invoice bills: such an invoice moves no stock
-- (the remission took the goods out already). FACT_PEDID names the order it fills.
create table FACTURAS (
  FACT_ID           integer not null,
  TIDO_COD          integer default 31 not null,
  PREF_PRE          varchar(4) not null,
  FACT_NUMERO       varchar(8) not null,
  FACT_FECHA        date not null,
  FACT_VENCE        date,
  TERC_NIT          varchar(20),
  FACT_NOMCLIENTE   D_BUSQUEDA_60,
  FACT_SUCURSAL     varchar(10),
  FACT_DETCLI       varchar(20),
  FACT_DETCLINOM    D_BUSQUEDA_60,
  VEND_COD          integer,
  COBR_COD          integer,
  PTVT_ID           integer,
  BODE_COD          char(2),
  LIPR_COD          integer,
  FACT_COTIZACI     varchar(30),
  FACT_PEDIDO       varchar(30),
  FACT_PEDID        integer,
  FACT_REMISION     varchar(30),
  FACT_REMID        integer,
  FACT_MONEDA       integer default 0,
  FACT_TRM          numeric(15,2) default 0,
  FACT_REFERENCIA   D_BUSQUEDA_60,
  FACT_NEGOCIO      varchar(8),
  FACT_IVAINC       char(1) default 'N',
  FACT_DESPACHO     varchar(255),
  FACT_TRANSP       varchar(60),
  FACT_OBS          blob sub_type text,
  FACT_TIPOENTREGA  integer,
  FACT_DIASCR       smallint default 0,
  FACT_DTOPOR       numeric(15,2) default 0,
  FACT_DTOMONTO     numeric(15,2) default 0,
  FACT_DTOIT1       numeric(15,2) default 0,
  FACT_DTOIT2       numeric(15,2) default 0,
  FACT_DTOIT3       numeric(15,2) default 0,
  FACT_ADICIONAL    numeric(15,2) default 0,
  FACT_IVAMONTO     numeric(15,2) default 0,
  FACT_EXTRA        numeric(15,2) default 0,
  FACT_DEC2799      numeric(15,2) default 0,
  FACT_TOTAL        numeric(15,2) default 0,
  FACT_RTFTEPOR     numeric(15,2) default 0,
  FACT_RTFTEMONTO   numeric(15,2) default 0,
  FACT_RTIVAPOR     numeric(15,2) default 0,
  FACT_RTIVAMONTO   numeric(15,2) default 0,
  FACT_RTICAPOR     numeric(15,2) default 0,
  FACT_RTICAMONTO   numeric(15,2) default 0,
  FACT_RTCREE       numeric(15,4) default 0,
  FACT_RTCREEM      numeric(15,2) default 0,
  FACT_DTOFPOR      numeric(15,2) default 0,
  FACT_DTOFMONTO    numeric(15,2) default 0,
  FACT_DTOFFECHA    date,
  FACT_ANTICIPO     numeric(15,2) default 0,
  FACT_COMIPORC     numeric(15,2) default 0,
  FACT_COMIMONTO    numeric(15,2) default 0,
  FACT_INTERFAZ     integer,
  FACT_PROY         varchar(4),
  FACT_CENTRO       varchar(4),
  FACT_SUBC         varchar(4),
  FACT_USUARIO      varchar(10),
  FACT_ANULADO      char(1) default 'N' not null,
  FACT_TRANSMIT     char(1) default 'N',
  FACT_NROCOPIA     integer default 0,
  FACT_CONSOLIDA    integer,
  NUMOK             char(1) default 'N',
  constraint PK_FACTURAS primary key (FACT_ID),
  constraint CK_FACTURAS_ANULADO check (FACT_ANULADO in ('S', 'N'))
);

create unique index UX_FACTURAS_NUMERO on FACTURAS
  computed by (iif(FACT_ID > 0, PREF_PRE || '-' || FACT_NUMERO, null));
create index IX_FACTURAS_PREFIJO_NUMERO on FACTURAS (PREF_PRE, FACT_NUMERO);
create index IX_FACTURAS_FECHA on FACTURAS (FACT_FECHA);
create index IX_FACTURAS_TERCERO on FACTURAS (TERC_NIT);
create index IX_FACTURAS_REMISION on FACTURAS (FACT_REMID);
create index IX_FACTURAS_PEDIDO on FACTURAS (FACT_PEDID);

-- The lines of an invoice. A line whose reference is ".t" is a text line: no stock, no tax, no total.
-- Amounts are the line's (FADE_CONSUMO, the consumption tax of the line, included); FADE_PRUNIT and
-- FADE_DTOMONTO are per unit.
create table FACTURAS_DETALLE (
  FACT_ID          integer not null,
  FADE_ITEM        integer not null,
  ARTI_COD         varchar(15),
  FADE_CODBAR      varchar(15),
  BODE_COD         char(2),
  FADE_CANT        numeric(18,4) default 0,
  FADE_UNIDAD      varchar(8),
  FADE_FACTOR      numeric(18,4) default 1,
  FADE_CAJAS       numeric(15,4) default 0,
  FADE_LOTE        varchar(15),
  LOTE_VENCE       date,
  LIPR_COD         integer,
  FADE_PRUNIT      numeric(15,2) default 0,
  FADE_DTOPORC     numeric(15,2) default 0,
  FADE_DTOMONTO    numeric(15,2) default 0,
  FADE_DTO1        numeric(15,4) default 0,
  FADE_DTO2        numeric(15,4) default 0,
  FADE_DTO3        numeric(15,4) default 0,
  FADE_DTOM1       numeric(15,2) default 0,
  FADE_DTOM2       numeric(15,2) default 0,
  FADE_DTOM3       numeric(15,2) default 0,
  FADE_IVAPORC     numeric(15,2) default 0,
  FADE_IVAMONTO    numeric(15,2) default 0,
  FADE_TIVA        integer,
  FADE_CONSUMO     numeric(15,2) default 0,
  FADE_INALCP      numeric(15,4) default 0,
  FADE_INALCM      numeric(15,2) default 0,
  FADE_BASE        numeric(15,2) default 0,
  FADE_PORCBASE    numeric(15,4) default 0,
  FADE_TOTAL       numeric(15,2) default 0,
  FADE_DESC        varchar(255),
  FADE_OBS         blob sub_type text,
  FADE_REFERENCIA  varchar(60),
  FADE_GRUPO       varchar(10),
  FADE_DEVUELTO    numeric(18,4) default 0,
  FADE_ANULADO     char(1) default 'N' not null,
  FADE_TRANSMIT    char(1) default 'N',
  constraint PK_FACTURAS_DETALLE primary key (FACT_ID, FADE_ITEM),
  constraint FK_FACTURAS_DETALLE foreign key (FACT_ID) references FACTURAS (FACT_ID)
    on update cascade on delete cascade
);

create index IX_FACTURAS_DETALLE_ARTI on FACTURAS_DETALLE (ARTI_COD);

-- How a cash sale was paid: FCNT_ID is the invoice (or the counter's cash invoice) it belongs to, one
-- row per form of payment. An invoice's rows go with it when it is deleted.
create table FACTURAS_CONTADO_PAGO (
  FCNT_ID          integer not null,
  FCPA_ITEM        integer not null,
  FOPA_ID          integer,
  FCPA_VALOR       numeric(15,2) default 0,
  FCPA_DOCUMENTO   varchar(30),
  FCPA_ENTIDAD     varchar(60),
  constraint PK_FACTURAS_CONTADO_PAGO primary key (FCNT_ID, FCPA_ITEM)
);

-- ---------------------------------------------------------------------------------------------------
-- Customer orders: no stock, receivable or accounting effect. PEDI_APROBADO "N" keeps an order open to
-- its consultation.
create table PEDIDOS (
  PEDI_ID           integer not null,
  TIDO_COD          integer default 34 not null,
  PREF_PRE          varchar(4) not null,
  PEDI_NUMERO       varchar(6) not null,
  PEDI_FECHA        date not null,
  TERC_NIT          varchar(20),
  PEDI_NOMCLI       D_BUSQUEDA_60,
  PEDI_NOMTERC      D_BUSQUEDA_60,
  PEDI_SUCURSAL     varchar(10),
  VEND_COD          integer,
  PTVT_ID           integer,
  PEDI_COTIZACI     varchar(30),
  PEDI_IVAINC       char(1) default 'N',
  PEDI_DIASCR       smallint default 0,
  PEDI_VALIDEZ      integer default 0,
  PEDI_ENTREGA      date,
  PEDI_MONEDA       integer default 0,
  PEDI_TRM          numeric(15,2) default 0,
  PEDI_REFERENCIA   D_BUSQUEDA_60,
  PEDI_ORDENC       varchar(30),
  PEDI_NEGOCIO      varchar(8),
  PEDI_NUMNEG       varchar(8),
  PEDI_PROY         varchar(4),
  PEDI_CENTRO       varchar(4),
  PEDI_SUBC         varchar(4),
  PEDI_OBS          blob sub_type text,
  PEDI_DESPACHO     varchar(255),
  PEDI_ENTR         varchar(1024),
  TEPA_COD          integer,
  TEEN_COD          integer,
  PEDI_TIPOENTREGA  integer,
  PEDI_DTOPOR       numeric(15,2) default 0,
  PEDI_DTOMONTO     numeric(15,2) default 0,
  PEDI_ADICIONAL    numeric(15,2) default 0,
  PEDI_EXTRA        numeric(15,2) default 0,
  PEDI_IVAMONTO     numeric(15,2) default 0,
  PEDI_TOTAL        numeric(15,2) default 0,
  PEDI_RTFTEPORC    numeric(15,2) default 0,
  PEDI_RTFTEMONTO   numeric(15,2) default 0,
  PEDI_RTIVAPORC    numeric(15,2) default 0,
  PEDI_RTIVAMONTO   numeric(15,2) default 0,
  PEDI_RTICAPORC    numeric(15,2) default 0,
  PEDI_RTICAMONTO   numeric(15,2) default 0,
  PEDI_RTCREE       numeric(15,4) default 0,
  PEDI_RTCREEM      numeric(15,2) default 0,
  PEDI_DTOIT1       numeric(15,2) default 0,
  PEDI_DTOIT2       numeric(15,2) default 0,
  PEDI_DTOIT3       numeric(15,2) default 0,
  PEDI_ANULADO      char(1) default 'N' not null,
  PEDI_APROBADO     char(1) default 'N',
  PEDI_TRANSMIT     char(1) default 'N',
  PEDI_NROCOPIA     integer default 0,
  PEDI_CONSOLIDA    integer,
  NUMOK             char(1) default 'N',
  PEDI_USUARIO      varchar(10),
  PEDI_FACTOR       double precision,
  PEDI_VENCE        date,
  PEDI_IDENTR       integer,
  PEDI_PENDIENTE    char(1) default 'S',
  PEDI_FLETE        numeric(15,2) default 0,
  PEDI_ESTADO       varchar(10),
  constraint PK_PEDIDOS primary key (PEDI_ID),
  constraint CK_PEDIDOS_ANULADO check (PEDI_ANULADO in ('S', 'N'))
);

create unique index UX_PEDIDOS_NUMERO on PEDIDOS
  computed by (iif(PEDI_ID > 0, PREF_PRE || '-' || PEDI_NUMERO, null));
create index IX_PEDIDOS_PREFIJO_NUMERO on PEDIDOS (PREF_PRE, PEDI_NUMERO);
create index IX_PEDIDOS_FECHA on PEDIDOS (PEDI_FECHA);

create table PEDIDOS_DETALLE (
  PEDI_ID          integer not null,
  PEDE_ITEM        integer not null,
  ARTI_COD         varchar(15),
  PEDE_CODBAR      varchar(15),
  BODE_COD         char(2),
  PEDE_CANT        numeric(18,4) default 0,
  PEDE_UNIDAD      varchar(8),
  PEDE_FACTOR      numeric(18,4) default 1,
  LIPR_COD         integer,
  PEDE_PRUNIT      numeric(15,2) default 0,
  PEDE_DTOPORC     numeric(15,2) default 0,
  PEDE_DTOMONTO    numeric(15,2) default 0,
  PEDE_IVAPORC     numeric(15,2) default 0,
  PEDE_IVAMONTO    numeric(15,2) default 0,
  PEDE_CONSUMO     numeric(15,2) default 0,
  PEDE_TOTAL       numeric(15,2) default 0,
  PEDE_DESC        varchar(255),
  PEDE_OBS         blob sub_type text,
  PEDE_REFERENCIA  varchar(60),
  PEDE_DTO1        numeric(15,4) default 0,
  PEDE_DTO2        numeric(15,4) default 0,
  PEDE_DTO3        numeric(15,4) default 0,
  PEDE_DTOM1       numeric(15,2) default 0,
  PEDE_DTOM2       numeric(15,2) default 0,
  PEDE_DTOM3       numeric(15,2) default 0,
  PEDE_FACTURAD    numeric(18,4) default 0,
  PEDE_REMISIONAD  numeric(18,4) default 0,
  PEDE_RESERVA     numeric(18,4) default 0,
  PEDE_ANULADO     char(1) default 'N' not null,
  PEDE_TRANSMIT    char(1) default 'N',
  constraint PK_PEDIDOS_DETALLE primary key (PEDI_ID, PEDE_ITEM),
  constraint FK_PEDIDOS_DETALLE foreign key (PEDI_ID) references PEDIDOS (PEDI_ID)
    on update cascade on delete cascade
);

-- ---------------------------------------------------------------------------------------------------
-- Remissions to customers: goods sent ahead of (or without) an invoice. They leave stock; REVT_PEDID
-- names the order they fill.
create table REMISIONES_VENTA (
  REVT_ID          integer not null,
  TIDO_COD         integer default 32 not null,
  PREF_PRE         varchar(4) not null,
  REVT_NUMERO      varchar(6) not null,
  REVT_FECHA       date not null,
  TERC_NIT         varchar(20),
  REVT_NOMTERC     D_BUSQUEDA_60,
  REVT_NOMCLI      D_BUSQUEDA_60,
  REVT_SUCURSAL    varchar(10),
  VEND_COD         integer,
  PTVT_ID          integer,
  BODE_COD         char(2),
  REVT_FACTURA     varchar(30),
  REVT_PEDIDO      varchar(30),
  REVT_PEDID       integer,
  REVT_COTIZACI    varchar(30),
  REVT_IVAINC      char(1) default 'N',
  REVT_TOTAL       numeric(15,2) default 0,
  REVT_IVAMONTO    numeric(15,2) default 0,
  REVT_DESPACHO    varchar(255),
  REVT_TRANSP      varchar(60),
  REVT_OBS         blob sub_type text,
  REVT_MONEDA      integer default 0,
  REVT_TRM         numeric(15,2) default 0,
  REVT_REFERENCIA  D_BUSQUEDA_60,
  REVT_PROY        varchar(4),
  REVT_CENTRO      varchar(4),
  REVT_SUBC        varchar(4),
  REVT_ANULADO     char(1) default 'N' not null,
  REVT_USUARIO     varchar(10),
  LIPR_COD         integer,
  REVT_CONC        D_BUSQUEDA_60,
  REVT_NROCOPIA    integer default 0,
  REVT_CONSOLIDA   integer,
  REVT_TRANSMIT    char(1) default 'N',
  NUMOK            char(1) default 'N',
  constraint PK_REMISIONES_VENTA primary key (REVT_ID),
  constraint CK_REMISIONES_VENTA_ANULADO check (REVT_ANULADO in ('S', 'N'))
);

create unique index UX_REMISIONES_VENTA_NUMERO on REMISIONES_VENTA
  computed by (iif(REVT_ID > 0, PREF_PRE || '-' || REVT_NUMERO, null));
create index IX_REMISIONES_VENTA_PREF_NUM on REMISIONES_VENTA (PREF_PRE, REVT_NUMERO);
create index IX_REMISIONES_VENTA_FECHA on REMISIONES_VENTA (REVT_FECHA);
create index IX_REMISIONES_VENTA_PEDIDO on REMISIONES_VENTA (REVT_PEDID);

create table REMISIONES_VENTA_DETALLE (
  REVT_ID          integer not null,
  RVDE_ITEM        integer not null,
  BODE_COD         char(2),
  ARTI_COD         varchar(15),
  RVDE_CODBAR      varchar(15),
  RVDE_CANT        numeric(18,4) default 0,
  RVDE_UNIDAD      varchar(8),
  RVDE_CAJAS       numeric(15,4) default 0,
  RVDE_FACTOR      numeric(18,4) default 1,
  RVDE_LOTE        varchar(15),
  LOTE_VENCE       date,
  LIPR_COD         integer,
  RVDE_PRUNIT      numeric(15,2) default 0,
  RVDE_DTOPORC     numeric(15,2) default 0,
  RVDE_DTOMONTO    numeric(15,2) default 0,
  RVDE_IVAPORC     numeric(15,2) default 0,
  RVDE_IVAMONTO    numeric(15,2) default 0,
  RVDE_CONSUMO     numeric(15,2) default 0,
  RVDE_TOTAL       numeric(15,2) default 0,
  RVDE_DESC        varchar(255),
  RVDE_OBS         blob sub_type text,
  RVDE_REFERENCIA  varchar(60),
  RVDE_FACTURADO   numeric(18,4) default 0,
  RVDE_DEVUELTO    numeric(18,4) default 0,
  RVDE_ANULADO     char(1) default 'N' not null,
  RVDE_TRANSMIT    char(1) default 'N',
  constraint PK_REMISIONES_VENTA_DETALLE primary key (REVT_ID, RVDE_ITEM),
  constraint FK_REMISIONES_VENTA_DETALLE foreign key (REVT_ID) references REMISIONES_VENTA (REVT_ID)
    on update cascade on delete cascade
);

create index IX_REMISIONES_VENTA_DET_ARTI on REMISIONES_VENTA_DETALLE (ARTI_COD);

-- ---------------------------------------------------------------------------------------------------
-- Sales returns: the goods come back at the item's average cost; DEVT_FACTID / DEVT_REMID name the
-- invoice or remission returned, DEVOLUCIONES_VENTAS_DOCRELA any further related document.
create table DEVOLUCIONES_VENTAS (
  DEVT_ID          integer not null,
  TIDO_COD         integer default 33 not null,
  PREF_PRE         varchar(4) not null,
  DEVT_NUMERO      varchar(6) not null,
  DEVT_FECHA       date not null,
  TERC_NIT         varchar(20),
  DEVT_NOMTERC     D_BUSQUEDA_60,
  DEVT_SUCURSAL    varchar(10),
  VEND_COD         integer,
  COBR_COD         integer,
  PTVT_ID          integer,
  BODE_COD         char(2),
  DEVT_FACTURA     varchar(30),
  DEVT_FACTID      integer,
  DEVT_REMISION    varchar(10),
  DEVT_REMID       integer,
  DEVT_MOTIVO      integer,
  DEVT_IVAINC      char(1) default 'N',
  DEVT_DTOPOR      numeric(15,2) default 0,
  DEVT_DTOMONTO    numeric(15,2) default 0,
  DEVT_DTOIT1      numeric(15,2) default 0,
  DEVT_DTOIT2      numeric(15,2) default 0,
  DEVT_DTOIT3      numeric(15,2) default 0,
  DEVT_ADICIONAL   numeric(15,2) default 0,
  DEVT_IVAMONTO    numeric(15,2) default 0,
  DEVT_EXTRA       numeric(15,2) default 0,
  DEVT_DEC2799     numeric(15,2) default 0,
  DEVT_TOTAL       numeric(15,2) default 0,
  DEVT_RTFTEPORC   numeric(15,2) default 0,
  DEVT_RTFTEMONTO  numeric(15,2) default 0,
  DEVT_RTIVAPORC   numeric(15,2) default 0,
  DEVT_RTIVAMONTO  numeric(15,2) default 0,
  DEVT_RTICAPORC   numeric(15,2) default 0,
  DEVT_RTICAMONTO  numeric(15,2) default 0,
  DEVT_RTCREE      numeric(15,4) default 0,
  DEVT_RTCREEM     numeric(15,2) default 0,
  DEVT_COMIPORC    numeric(15,2) default 0,
  DEVT_COMIMONTO   numeric(15,2) default 0,
  DEVT_TRM         numeric(15,2) default 0,
  DEVT_FACTOR      double precision,
  DEVT_INTERFAZ    integer,
  DEVT_APLICA      char(1) default 'N',
  DEVT_EGRESO      char(1) default 'N',
  DEVT_IDEGRE      integer,
  DEVT_BONOPAGO    char(1) default 'N',
  DEVT_COMPLETA    char(1) default 'N',
  DEVT_DETCLI      varchar(20),
  DEVT_DETCLINOM   varchar(60),
  DEVT_OBS         blob sub_type text,
  DEVT_NROCOPIA    integer default 0,
  DEVT_CONSOLIDA   integer,
  DEVT_USUARIO     varchar(10),
  DEVT_ANULADO     char(1) default 'N' not null,
  DEVT_TRANSMIT    char(1) default 'N',
  NUMOK            char(1) default 'N',
  constraint PK_DEVOLUCIONES_VENTAS primary key (DEVT_ID),
  constraint CK_DEVOLUCIONES_VENTAS_ANULADO check (DEVT_ANULADO in ('S', 'N'))
);

create unique index UX_DEVOLUCIONES_VENTAS_NUMERO on DEVOLUCIONES_VENTAS
  computed by (iif(DEVT_ID > 0, PREF_PRE || '-' || DEVT_NUMERO, null));
create index IX_DEVOLUCIONES_VENTAS_PREF_NUM on DEVOLUCIONES_VENTAS (PREF_PRE, DEVT_NUMERO);
create index IX_DEVOLUCIONES_VENTAS_FECHA on DEVOLUCIONES_VENTAS (DEVT_FECHA);
create index IX_DEVOLUCIONES_VENTAS_FACTURA on DEVOLUCIONES_VENTAS (DEVT_FACTID);
create index IX_DEVOLUCIONES_VENTAS_REMISION on DEVOLUCIONES_VENTAS (DEVT_REMID);

create table DEVOLUCIONES_VENTAS_DETALLE (
  DEVT_ID           integer not null,
  DVDE_ITEM         integer not null,
  BODE_COD          char(2),
  ARTI_COD          varchar(15),
  DVDE_CODBAR       varchar(15),
  DVDE_DESC         varchar(255),
  DVDE_REFERENCIA   varchar(60),
  DVDE_CANT         numeric(18,4) default 0,
  DVDE_UNIDAD       varchar(8),
  DVDE_FACTOR       numeric(18,4) default 1,
  DVDE_FACTORLISTA  numeric(15,4) default 1,
  DVDE_LOTE         varchar(15),
  LOTE_VENCE        date,
  DVDE_PRUNIT       numeric(15,2) default 0,
  DVDE_DTOPORC      numeric(15,2) default 0,
  DVDE_DTOMONTO     numeric(15,2) default 0,
  DVDE_DTO1         numeric(15,4) default 0,
  DVDE_DTO2         numeric(15,4) default 0,
  DVDE_DTO3         numeric(15,4) default 0,
  DVDE_DTOM1        numeric(15,2) default 0,
  DVDE_DTOM2        numeric(15,2) default 0,
  DVDE_DTOM3        numeric(15,2) default 0,
  DVDE_IVAPORC      numeric(15,2) default 0,
  DVDE_IVAMONTO     numeric(15,2) default 0,
  DVDE_TIVA         integer,
  DVDE_CONSUMO      numeric(15,2) default 0,
  DVDE_INALCP       numeric(15,4) default 0,
  DVDE_INACM        numeric(15,2) default 0,
  DVDE_TOTAL        numeric(15,2) default 0,
  DVDE_MOTIVO       integer,
  DVDE_OBS          blob sub_type text,
  DVDE_ANULADO      char(1) default 'N' not null,
  DVDE_TRANSMIT     char(1) default 'N',
  constraint PK_DEVOLUCIONES_VENTAS_DETALLE primary key (DEVT_ID, DVDE_ITEM),
  constraint FK_DEVOLUCIONES_VENTAS_DETALLE foreign key (DEVT_ID) references DEVOLUCIONES_VENTAS (DEVT_ID)
    on update cascade on delete cascade
);

create index IX_DEVOLUCIONES_VENTAS_DET_ARTI on DEVOLUCIONES_VENTAS_DETALLE (ARTI_COD);

create table DEVOLUCIONES_VENTAS_DOCRELA (
  DEVT_ID       integer not null,
  DVDR_TIPOREL  integer not null,
  DVDR_IDREL    integer not null,
  constraint PK_DEVOLUCIONES_VENTAS_DOCRELA primary key (DEVT_ID, DVDR_TIPOREL, DVDR_IDREL),
  constraint FK_DEVOLUCIONES_VENTAS_DOCRELA foreign key (DEVT_ID) references DEVOLUCIONES_VENTAS (DEVT_ID)
    on update cascade on delete cascade
);

create index IX_DEVOLUCIONES_DOCRELA_REL on DEVOLUCIONES_VENTAS_DOCRELA (DVDR_TIPOREL, DVDR_IDREL);

-- Payment vouchers (type 68): an amount that belongs to a sales invoice.
create table BONOS_PAGO (
  BOPA_ID       integer not null,
  BOPA_FACTURA  integer,
  BOPA_PREF     varchar(4),
  BOPA_NUMERO   varchar(6),
  BOPA_FECHA    date,
  BOPA_ITEM     integer,
  BOPA_MONTO    numeric(15,2) default 0,
  BOPA_IDRDC    integer,
  BONO_TIPOREF  integer,
  constraint PK_BONOS_PAGO primary key (BOPA_ID)
);

create index IX_BONOS_PAGO_FACTURA on BONOS_PAGO (BOPA_FACTURA);

-- The movement queries show the sales documents' prefix, number and concept (ENCABEZADO_MOVIMIENTO).
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (31, 'FACTURAS', 'FACT_ID', 'PREF_PRE', 'FACT_NUMERO', 'FACT_NOMCLIENTE') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (32, 'REMISIONES_VENTA', 'REVT_ID', 'PREF_PRE', 'REVT_NUMERO', 'REVT_NOMTERC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (33, 'DEVOLUCIONES_VENTAS', 'DEVT_ID', 'PREF_PRE', 'DEVT_NUMERO', 'DEVT_NOMTERC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (34, 'PEDIDOS', 'PEDI_ID', 'PREF_PRE', 'PEDI_NUMERO', 'PEDI_NOMCLI') matching (TIDO_COD);

set term ^ ;

-- The ids of new documents: an id the stock or receivable rows of the kind already carry (rows loaded
-- without their document) is passed over.
create or alter procedure CAMBIE_ID_FACTURA
returns (ID integer)
as
begin
  ID = gen_id(GEN_FACTURA, 1);
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 31 and MVAR_IDREF = :ID) or
         exists (select 1 from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 31 and MVCL_IDDOC = :ID) or
         exists (select 1 from FACTURAS where FACT_ID = :ID)) do
    ID = gen_id(GEN_FACTURA, 1);
end^

create or alter procedure CAMBIE_ID_REMICLIE
returns (ID integer)
as
begin
  ID = gen_id(GEN_REMISION_VENTA, 1);
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 32 and MVAR_IDREF = :ID) or
         exists (select 1 from REMISIONES_VENTA where REVT_ID = :ID)) do
    ID = gen_id(GEN_REMISION_VENTA, 1);
end^

create or alter procedure CAMBIE_ID_DEVOLCLIE
returns (ID integer)
as
begin
  ID = gen_id(GEN_DEVOLUCION_VENTA, 1);
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 33 and MVAR_IDREF = :ID) or
         exists (select 1 from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 33 and MVCL_IDDOC = :ID) or
         exists (select 1 from DEVOLUCIONES_VENTAS where DEVT_ID = :ID)) do
    ID = gen_id(GEN_DEVOLUCION_VENTA, 1);
end^

create or alter procedure CAMBIE_ID_PEDIDO
returns (ID integer)
as
begin
  ID = gen_id(GEN_PEDIDO, 1);
  while (exists (select 1 from PEDIDOS where PEDI_ID = :ID)) do
    ID = gen_id(GEN_PEDIDO, 1);
end^

create or alter procedure CAMBIE_ID_BONOPAGO
returns (ID integer)
as
begin
  ID = gen_id(GEN_BONO_PAGO, 1);
  while (exists (select 1 from BONOS_PAGO where BOPA_ID = :ID)) do
    ID = gen_id(GEN_BONO_PAGO, 1);
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- How a sales document reaches the stock ledger. Only registered documents (id above 0) that are not
-- annulled count. Each line of an invoice (31) or a remission (32) is one ledger row that takes its base
-- units out at the item's average ('P'); each line of a return (33) one row that brings them back at
-- the average ('P', positive). A text line (reference ".t"), a line without item or quantity, an
-- annulled line and every line of an invoice that bills a remission (FACT_REMID above 0) move nothing.

set term ^ ;

-- Brings the ledger row of one line in step with the line (as ASIENTE_LINEA_SALIDA does for an exit).
-- ITEM_ANTES: the line number its row has, null for a line new to the ledger.
create or alter procedure ASIENTE_LINEA_VENTA (
  TIPO integer, ID integer, ITEM_ANTES integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15),
  VENCE date, CANT numeric(18,4), FACTOR numeric(18,4), REFERENCIA varchar(60), ANULADO char(1))
as
declare FECHA date;
declare NIT varchar(20);
declare ANULADA char(1);
declare MUEVE char(1) = 'S';
declare CANTIDAD numeric(18,4);
declare COSTO numeric(18,4);
declare COSTONIIF numeric(18,4);
declare CONS bigint;
declare U numeric(18,4);
declare EXISTENCIA char(1);
begin
  if (TIPO = 31) then
    select FACT_FECHA, TERC_NIT, FACT_ANULADO, iif(coalesce(FACT_REMID, 0) > 0, 'N', 'S') from FACTURAS where FACT_ID = :ID
      into :FECHA, :NIT, :ANULADA, :MUEVE;
  else if (TIPO = 32) then
    select REVT_FECHA, TERC_NIT, REVT_ANULADO from REMISIONES_VENTA where REVT_ID = :ID
      into :FECHA, :NIT, :ANULADA;
  else if (TIPO = 33) then
    select DEVT_FECHA, TERC_NIT, DEVT_ANULADO from DEVOLUCIONES_VENTAS where DEVT_ID = :ID
      into :FECHA, :NIT, :ANULADA;
  if (ANULADA is null or ANULADA <> 'N') then
    exit;
  CANTIDAD = PRODUCTO_4(coalesce(CANT, 0), coalesce(nullif(FACTOR, 0), 1));
  if (TIPO <> 33) then
    CANTIDAD = -CANTIDAD;
  -- What the line moves: nothing for a text line, a line without item and every line of an invoice
  -- billing a remission.
  if (MUEVE <> 'S' or coalesce(trim(ARTI), '') = '' or coalesce(trim(REFERENCIA), '') = '.t') then
    CANTIDAD = 0;
  if (ITEM_ANTES is not null) then
    select MVAR_CONS from MOVIMIENTO_ARTICULO
      where MVAR_TIPODOC = :TIPO and MVAR_IDREF = :ID and MVAR_ITEM = :ITEM_ANTES
      into :CONS;
  if (CONS is null) then
  begin
    if (coalesce(ANULADO, 'N') = 'N' and CANTIDAD <> 0) then
      execute procedure GRABE_MOVIMIENTO(:TIPO, :ID, :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :NIT, :FECHA, :CANTIDAD, null, null, 'P')
        returning_values :CONS, :U, :U, :U, :U;
    exit;
  end
  select ARTI_EXIST from ARTICULO where ARTI_COD = :ARTI into :EXISTENCIA;
  if (CANTIDAD = 0 or EXISTENCIA is null or EXISTENCIA = 'N') then
  begin
    delete from MOVIMIENTO_ARTICULO where MVAR_CONS = :CONS;
    exit;
  end
  select COSTO, COSTONIIF from COSTO_PROMEDIO(:ARTI, :FECHA) into :COSTO, :COSTONIIF;
  COSTO = coalesce(COSTO, 0);
  COSTONIIF = coalesce(COSTONIIF, COSTO);
  update MOVIMIENTO_ARTICULO set MVAR_ITEM = :ITEM, ARTI_COD = :ARTI, BODE_COD = :BODE, MVAR_LOTE = coalesce(trim(:LOTE), ''),
                                 TERC_NIT = :NIT, MVAR_FECHA = :FECHA, MVAR_CANT = :CANTIDAD, MVAR_COSTEO = 'P',
                                 MVAR_COSTO = :COSTO, MVAR_COSTONIIF = :COSTONIIF,
                                 MVAR_VALOR = PRODUCTO_4(:CANTIDAD, :COSTO), MVAR_VALORNIIF = PRODUCTO_4(:CANTIDAD, :COSTONIIF),
                                 MVAR_ANULADO = iif(coalesce(:ANULADO, 'N') = 'N', 'N', 'S')
    where MVAR_CONS = :CONS;
end^

-- Every line of a registered document again, in item-code order (the order every writer of several
-- items takes them in): NUEVAS 'S' for lines new to the ledger (a draft registered), 'N' for lines whose
-- rows follow a change of the header (date, third party, the remission an invoice bills).
create or alter procedure ASIENTE_LINEAS_VENTA (TIPO integer, ID integer, ID_ANTES integer, NUEVAS char(1))
as
declare ITEM integer;
declare ARTI varchar(15);
declare BODE char(2);
declare LOTE varchar(15);
declare VENCE date;
declare CANT numeric(18,4);
declare FACTOR numeric(18,4);
declare REFER varchar(60);
declare ANULADO char(1);
begin
  for select FADE_ITEM, ARTI_COD, BODE_COD, FADE_LOTE, LOTE_VENCE, FADE_CANT, FADE_FACTOR, FADE_REFERENCIA, FADE_ANULADO
        from FACTURAS_DETALLE where :TIPO = 31 and FACT_ID in (:ID, :ID_ANTES)
      union all
      select RVDE_ITEM, ARTI_COD, BODE_COD, RVDE_LOTE, LOTE_VENCE, RVDE_CANT, RVDE_FACTOR, RVDE_REFERENCIA, RVDE_ANULADO
        from REMISIONES_VENTA_DETALLE where :TIPO = 32 and REVT_ID in (:ID, :ID_ANTES)
      union all
      select DVDE_ITEM, ARTI_COD, BODE_COD, DVDE_LOTE, LOTE_VENCE, DVDE_CANT, DVDE_FACTOR, DVDE_REFERENCIA, DVDE_ANULADO
        from DEVOLUCIONES_VENTAS_DETALLE where :TIPO = 33 and DEVT_ID in (:ID, :ID_ANTES)
      order by 2, 1
      into :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR, :REFER, :ANULADO do
    execute procedure ASIENTE_LINEA_VENTA(:TIPO, :ID, iif(:NUEVAS = 'S', null, :ITEM), :ITEM, :ARTI, :BODE, :LOTE, :VENCE,
                                          :CANT, :FACTOR, :REFER, :ANULADO);
end^

-- ---------------------------------------------------------------------------------------------------
-- How a sales document reaches the receivable ledger (MOVIMIENTO_CLIENTES). A registered invoice on
-- credit writes its own row: what the customer owes, its total less the withholdings at source, on VAT
-- and on industry and commerce, due on FACT_VENCE. An invoice of a cash-sale prefix (AUTO_CONTADO 'S')
-- was paid at the counter and writes none. A return writes a negative row for its total less its
-- withholdings, against the invoice it returns when that invoice has its own live row, else against
-- itself (a balance in the customer's favour); a return settled by a payment voucher or a disbursement
-- (DEVT_BONOPAGO, DEVT_EGRESO 'S') is paid out there and writes none. The annulment marks the rows
-- annulled; the deletion removes them; any other change writes the row again.
create or alter procedure ASIENTE_CARTERA_VENTA (TIPO integer, ID integer)
as
declare NIT varchar(20);
declare SUCURSAL varchar(10);
declare FECHA date;
declare VENCE date;
declare VALOR numeric(18,4);
declare ANULADO char(1);
declare PREF varchar(4);
declare NUMERO varchar(8);
declare MONEDA integer;
declare TIPOREF integer;
declare IDREF integer;
declare FACTID integer;
declare PAGADA char(1);
declare CONCEPTO varchar(60);
begin
  if (TIPO = 31) then
  begin
    select TERC_NIT, FACT_SUCURSAL, FACT_FECHA, FACT_VENCE,
           coalesce(FACT_TOTAL, 0) - coalesce(FACT_RTFTEMONTO, 0) - coalesce(FACT_RTIVAMONTO, 0) - coalesce(FACT_RTICAMONTO, 0),
           FACT_ANULADO, PREF_PRE, FACT_NUMERO, coalesce(FACT_MONEDA, 0)
      from FACTURAS where FACT_ID = :ID and FACT_ID > 0
      into :NIT, :SUCURSAL, :FECHA, :VENCE, :VALOR, :ANULADO, :PREF, :NUMERO, :MONEDA;
    TIPOREF = 31;
    IDREF = ID;
    CONCEPTO = 'Factura de venta';
    PAGADA = iif(exists (select 1 from AUTORIZACIONES where PREF_PRE = :PREF and AUTO_CONTADO = 'S'), 'S', 'N');
  end
  else if (TIPO = 33) then
  begin
    select TERC_NIT, DEVT_SUCURSAL, DEVT_FECHA,
           -(coalesce(DEVT_TOTAL, 0) - coalesce(DEVT_RTFTEMONTO, 0) - coalesce(DEVT_RTIVAMONTO, 0) - coalesce(DEVT_RTICAMONTO, 0)),
           DEVT_ANULADO, PREF_PRE, DEVT_NUMERO, DEVT_FACTID,
           iif(coalesce(DEVT_BONOPAGO, 'N') = 'S' or coalesce(DEVT_EGRESO, 'N') = 'S', 'S', 'N')
      from DEVOLUCIONES_VENTAS where DEVT_ID = :ID and DEVT_ID > 0
      into :NIT, :SUCURSAL, :FECHA, :VALOR, :ANULADO, :PREF, :NUMERO, :FACTID, :PAGADA;
    MONEDA = 0;
    TIPOREF = 33;
    IDREF = ID;
    CONCEPTO = 'Devolución en ventas';
    if (exists (select 1 from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 31 and MVCL_IDDOC = :FACTID and MVCL_TIPOREF = 31
                  and MVCL_IDREF = :FACTID and coalesce(MVCL_ANULADO, 'N') = 'N')) then
    begin
      TIPOREF = 31;
      IDREF = FACTID;
    end
  end
  else
    exit;
  if (ANULADO is null) then
    exit;
  if (ANULADO <> 'N') then
  begin
    update MOVIMIENTO_CLIENTES set MVCL_ANULADO = 'S'
     where MVCL_TIPODOC = :TIPO and MVCL_IDDOC = :ID and coalesce(MVCL_ANULADO, 'N') <> 'S';
    exit;
  end
  delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = :TIPO and MVCL_IDDOC = :ID;
  if (PAGADA = 'S' or coalesce(trim(NIT), '') = '' or VALOR = 0) then
    exit;
  insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF, MVCL_SUCURSAL, MVCL_FECHA,
                                   MVCL_VENCE, MVCL_VALOR, MVCL_ANULADO, SUCU_ID, TIMO_COD, MVCL_PREFIJO, MVCL_NUMERO,
                                   MVCL_CONCEPTO)
    values (:NIT, :TIPO, :ID, :TIPOREF, :IDREF, :SUCURSAL, :FECHA, iif(:TIPO = 31, coalesce(:VENCE, :FECHA), null), :VALOR, 'N',
            (select SUCU_ID from PREFIJOS where TIDO_COD = :TIPO and PREF_PRE = :PREF), :MONEDA, :PREF, :NUMERO, :CONCEPTO);
end^

-- ---------------------------------------------------------------------------------------------------
-- The lines' triggers. A line of a registered document reaches the ledger when it is written; a draft's
-- lines wait for their document to be registered (its header's trigger walks them).

-- A line changed on a document of TIPO (after its update): a line that moves to or from a registered
-- document leaves or reaches the ledger (one its header's registration marked is walked by the header's
-- trigger); a registered document's line whose item, warehouse, lot, quantity, factor, reference or
-- annulment changed is written again.
create or alter procedure CAMBIO_LINEA_VENTA (
  TIPO integer, ID_ANTES integer, ID integer, ITEM_ANTES integer, ITEM integer,
  ARTI_ANTES varchar(15), ARTI varchar(15), BODE_ANTES char(2), BODE char(2), LOTE_ANTES varchar(15), LOTE varchar(15),
  VENCE date, CANT_ANTES numeric(18,4), CANT numeric(18,4), FACTOR_ANTES numeric(18,4), FACTOR numeric(18,4),
  REF_ANTES varchar(60), REFERENCIA varchar(60), ANULADO_ANTES char(1), ANULADO char(1))
as
begin
  if (ID_ANTES <= 0 and ID <= 0) then
    exit;
  if (ID_ANTES is distinct from ID) then
  begin
    if (ID_ANTES > 0) then
      execute procedure BORRE_MOVIMIENTO(:TIPO, :ID_ANTES, :ITEM_ANTES);
    if (ID > 0 and ID_ANTES <= 0 and TRANSACCION_MARCADA('REGISTRA_VENTA' || TIPO, ID)) then
      exit;
    if (ID > 0) then
      execute procedure ASIENTE_LINEA_VENTA(:TIPO, :ID, null, :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR, :REFERENCIA,
                                            :ANULADO);
    exit;
  end
  if (ITEM is distinct from ITEM_ANTES or ARTI is distinct from ARTI_ANTES or BODE is distinct from BODE_ANTES or
      LOTE is distinct from LOTE_ANTES or CANT is distinct from CANT_ANTES or FACTOR is distinct from FACTOR_ANTES or
      REFERENCIA is distinct from REF_ANTES or ANULADO is distinct from ANULADO_ANTES) then
    execute procedure ASIENTE_LINEA_VENTA(:TIPO, :ID, :ITEM_ANTES, :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR, :REFERENCIA,
                                          :ANULADO);
end^

create or alter trigger FACTURAS_DETALLE_AI for FACTURAS_DETALLE active after insert position 0 as
begin
  if (new.FACT_ID > 0) then
    execute procedure ASIENTE_LINEA_VENTA(31, new.FACT_ID, null, new.FADE_ITEM, new.ARTI_COD, new.BODE_COD, new.FADE_LOTE,
                                          new.LOTE_VENCE, new.FADE_CANT, new.FADE_FACTOR, new.FADE_REFERENCIA, new.FADE_ANULADO);
end^

create or alter trigger FACTURAS_DETALLE_AU for FACTURAS_DETALLE active after update position 0 as
begin
  execute procedure CAMBIO_LINEA_VENTA(31, old.FACT_ID, new.FACT_ID, old.FADE_ITEM, new.FADE_ITEM, old.ARTI_COD, new.ARTI_COD,
                                       old.BODE_COD, new.BODE_COD, old.FADE_LOTE, new.FADE_LOTE, new.LOTE_VENCE, old.FADE_CANT,
                                       new.FADE_CANT, old.FADE_FACTOR, new.FADE_FACTOR, old.FADE_REFERENCIA, new.FADE_REFERENCIA,
                                       old.FADE_ANULADO, new.FADE_ANULADO);
end^

create or alter trigger FACTURAS_DETALLE_AD for FACTURAS_DETALLE active after delete position 0 as
begin
  if (old.FACT_ID > 0 and not TRANSACCION_MARCADA('BORRA_VENTA31', old.FACT_ID)) then
    execute procedure BORRE_MOVIMIENTO(31, old.FACT_ID, old.FADE_ITEM);
end^

create or alter trigger REMISIONES_VENTA_DETALLE_AI for REMISIONES_VENTA_DETALLE active after insert position 0 as
begin
  if (new.REVT_ID > 0) then
    execute procedure ASIENTE_LINEA_VENTA(32, new.REVT_ID, null, new.RVDE_ITEM, new.ARTI_COD, new.BODE_COD, new.RVDE_LOTE,
                                          new.LOTE_VENCE, new.RVDE_CANT, new.RVDE_FACTOR, new.RVDE_REFERENCIA, new.RVDE_ANULADO);
end^

create or alter trigger REMISIONES_VENTA_DETALLE_AU for REMISIONES_VENTA_DETALLE active after update position 0 as
begin
  execute procedure CAMBIO_LINEA_VENTA(32, old.REVT_ID, new.REVT_ID, old.RVDE_ITEM, new.RVDE_ITEM, old.ARTI_COD, new.ARTI_COD,
                                       old.BODE_COD, new.BODE_COD, old.RVDE_LOTE, new.RVDE_LOTE, new.LOTE_VENCE, old.RVDE_CANT,
                                       new.RVDE_CANT, old.RVDE_FACTOR, new.RVDE_FACTOR, old.RVDE_REFERENCIA, new.RVDE_REFERENCIA,
                                       old.RVDE_ANULADO, new.RVDE_ANULADO);
end^

create or alter trigger REMISIONES_VENTA_DETALLE_AD for REMISIONES_VENTA_DETALLE active after delete position 0 as
begin
  if (old.REVT_ID > 0 and not TRANSACCION_MARCADA('BORRA_VENTA32', old.REVT_ID)) then
    execute procedure BORRE_MOVIMIENTO(32, old.REVT_ID, old.RVDE_ITEM);
end^

create or alter trigger DEVOLUCIONES_VENTAS_DETALLE_AI for DEVOLUCIONES_VENTAS_DETALLE active after insert position 0 as
begin
  if (new.DEVT_ID > 0) then
    execute procedure ASIENTE_LINEA_VENTA(33, new.DEVT_ID, null, new.DVDE_ITEM, new.ARTI_COD, new.BODE_COD, new.DVDE_LOTE,
                                          new.LOTE_VENCE, new.DVDE_CANT, new.DVDE_FACTOR, new.DVDE_REFERENCIA, new.DVDE_ANULADO);
end^

create or alter trigger DEVOLUCIONES_VENTAS_DETALLE_AU for DEVOLUCIONES_VENTAS_DETALLE active after update position 0 as
begin
  execute procedure CAMBIO_LINEA_VENTA(33, old.DEVT_ID, new.DEVT_ID, old.DVDE_ITEM, new.DVDE_ITEM, old.ARTI_COD, new.ARTI_COD,
                                       old.BODE_COD, new.BODE_COD, old.DVDE_LOTE, new.DVDE_LOTE, new.LOTE_VENCE, old.DVDE_CANT,
                                       new.DVDE_CANT, old.DVDE_FACTOR, new.DVDE_FACTOR, old.DVDE_REFERENCIA, new.DVDE_REFERENCIA,
                                       old.DVDE_ANULADO, new.DVDE_ANULADO);
end^

create or alter trigger DEVOLUCIONES_VENTAS_DETALLE_AD for DEVOLUCIONES_VENTAS_DETALLE active after delete position 0 as
begin
  if (old.DEVT_ID > 0 and not TRANSACCION_MARCADA('BORRA_VENTA33', old.DEVT_ID)) then
    execute procedure BORRE_MOVIMIENTO(33, old.DEVT_ID, old.DVDE_ITEM);
end^

-- ---------------------------------------------------------------------------------------------------
-- The headers' triggers, one set per kind, all alike. A registered document keeps its id and an
-- annulment is never undone. Registering writes the insert audit row and moves the prefix past the
-- number; the annulment puts back the stock (ANULE_MOVIMIENTO), takes the voucher away, marks the
-- receivable rows annulled and writes its audit row; the deletion (an administrator's, once annulled)
-- removes the stock and receivable rows and the voucher and writes its audit row. The owner's bulk load
-- (CARGA_MASIVA: velquor-db generate) writes no audit rows and numbers its prefixes itself, as it does for
-- the stock kinds, and writes the receivable rows of its documents at its end, in one statement per kind,
-- as ASIENTE_CARTERA_VENTA writes them.

-- What the header triggers of every sales kind check before an update.
create or alter procedure VERIFIQUE_CAMBIO_VENTA (TIPO integer, ID_ANTES integer, ID integer, DOCUMENTO varchar(20),
                                                  ANULADO_ANTES char(1), ANULADO char(1))
as
begin
  if (ID_ANTES <= 0 and ID > 0) then
    execute procedure MARQUE_TRANSACCION('REGISTRA_VENTA' || :TIPO, :ID);
  if (ID_ANTES > 0 and ID is distinct from ID_ANTES) then
    exception E_INVENTARIO 'El documento ' || DOCUMENTO || ' ya está registrado y no puede cambiar de identificación.';
  if (ID_ANTES > 0 and ANULADO_ANTES = 'S' and ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'El documento ' || DOCUMENTO || ' está anulado y no puede recuperarse.';
end^

-- The annulment of a registered sales document.
create or alter procedure ANULE_DOCUMENTO_VENTA (TIPO integer, ID integer, DOCUMENTO varchar(20))
as
begin
  if (TIPO in (31, 32, 33)) then
    execute procedure ANULE_MOVIMIENTO(:TIPO, :ID, null);
  execute procedure ASIENTE_CARTERA_VENTA(:TIPO, :ID);
  if (TIPO in (31, 32, 33)) then
    execute procedure ANULE_CONTABILIZACION(:TIPO, :ID);
  execute procedure GRABE_AUDITORIA(:TIPO, :ID, 'A', :DOCUMENTO);
end^

-- The deletion of a registered sales document (after its own rows went).
create or alter procedure BORRE_DOCUMENTO_VENTA (TIPO integer, ID integer, DOCUMENTO varchar(20))
as
begin
  if (TIPO in (31, 32, 33)) then
  begin
    execute procedure BORRE_MOVIMIENTO(:TIPO, :ID, null);
    execute procedure ANULE_CONTABILIZACION(:TIPO, :ID);
  end
  delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = :TIPO and MVCL_IDDOC = :ID;
  if (TIPO = 31) then
    delete from FACTURAS_CONTADO_PAGO where FCNT_ID = :ID;
  execute procedure GRABE_AUDITORIA(:TIPO, :ID, 'D', :DOCUMENTO);
end^

create or alter trigger FACTURAS_BU for FACTURAS active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_VENTA(31, old.FACT_ID, new.FACT_ID, old.PREF_PRE || old.FACT_NUMERO,
                                           old.FACT_ANULADO, new.FACT_ANULADO);
end^

create or alter trigger FACTURAS_AI for FACTURAS active after insert position 0 as
begin
  if (new.FACT_ID > 0) then
  begin
    if (not CARGA_MASIVA()) then
    begin
      execute procedure REGISTRE_DOCUMENTO(31, new.FACT_ID, new.PREF_PRE, new.FACT_NUMERO);
      execute procedure ASIENTE_CARTERA_VENTA(31, new.FACT_ID);
    end
  end
end^

create or alter trigger FACTURAS_AU for FACTURAS active after update position 0 as
begin
  if (new.FACT_ID <= 0) then
    exit;
  if (old.FACT_ID <= 0) then
  begin
    execute procedure REGISTRE_DOCUMENTO(31, new.FACT_ID, new.PREF_PRE, new.FACT_NUMERO);
    execute procedure ASIENTE_LINEAS_VENTA(31, new.FACT_ID, old.FACT_ID, 'S');
    execute procedure ASIENTE_CARTERA_VENTA(31, new.FACT_ID);
    exit;
  end
  if (old.FACT_ANULADO = 'N' and new.FACT_ANULADO = 'S') then
  begin
    execute procedure ANULE_DOCUMENTO_VENTA(31, new.FACT_ID, new.PREF_PRE || new.FACT_NUMERO);
    exit;
  end
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.FACT_NUMERO is distinct from old.FACT_NUMERO) then
    execute procedure AVANCE_PREFIJO(31, new.PREF_PRE, new.FACT_NUMERO);
  if (new.FACT_ANULADO = 'N' and (new.FACT_FECHA is distinct from old.FACT_FECHA or new.TERC_NIT is distinct from old.TERC_NIT or
                                  coalesce(new.FACT_REMID, 0) is distinct from coalesce(old.FACT_REMID, 0))) then
    execute procedure ASIENTE_LINEAS_VENTA(31, new.FACT_ID, new.FACT_ID, 'N');
  if (new.FACT_ANULADO = 'N' and
      (new.TERC_NIT is distinct from old.TERC_NIT or new.FACT_SUCURSAL is distinct from old.FACT_SUCURSAL or
       new.FACT_FECHA is distinct from old.FACT_FECHA or new.FACT_VENCE is distinct from old.FACT_VENCE or
       new.FACT_TOTAL is distinct from old.FACT_TOTAL or new.FACT_RTFTEMONTO is distinct from old.FACT_RTFTEMONTO or
       new.FACT_RTIVAMONTO is distinct from old.FACT_RTIVAMONTO or new.FACT_RTICAMONTO is distinct from old.FACT_RTICAMONTO or
       new.PREF_PRE is distinct from old.PREF_PRE or new.FACT_NUMERO is distinct from old.FACT_NUMERO or
       new.FACT_MONEDA is distinct from old.FACT_MONEDA)) then
    execute procedure ASIENTE_CARTERA_VENTA(31, new.FACT_ID);
end^

create or alter trigger FACTURAS_BD for FACTURAS active before delete position 0 as
begin
  if (old.FACT_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_VENTA31', old.FACT_ID);
end^

create or alter trigger FACTURAS_AD for FACTURAS active after delete position 0 as
begin
  if (old.FACT_ID > 0) then
    execute procedure BORRE_DOCUMENTO_VENTA(31, old.FACT_ID, old.PREF_PRE || old.FACT_NUMERO);
end^

create or alter trigger REMISIONES_VENTA_BU for REMISIONES_VENTA active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_VENTA(32, old.REVT_ID, new.REVT_ID, old.PREF_PRE || old.REVT_NUMERO,
                                           old.REVT_ANULADO, new.REVT_ANULADO);
end^

create or alter trigger REMISIONES_VENTA_AI for REMISIONES_VENTA active after insert position 0 as
begin
  if (new.REVT_ID > 0) then
    if (not CARGA_MASIVA()) then
      execute procedure REGISTRE_DOCUMENTO(32, new.REVT_ID, new.PREF_PRE, new.REVT_NUMERO);
end^

create or alter trigger REMISIONES_VENTA_AU for REMISIONES_VENTA active after update position 0 as
begin
  if (new.REVT_ID <= 0) then
    exit;
  if (old.REVT_ID <= 0) then
  begin
    execute procedure REGISTRE_DOCUMENTO(32, new.REVT_ID, new.PREF_PRE, new.REVT_NUMERO);
    execute procedure ASIENTE_LINEAS_VENTA(32, new.REVT_ID, old.REVT_ID, 'S');
    exit;
  end
  if (old.REVT_ANULADO = 'N' and new.REVT_ANULADO = 'S') then
  begin
    execute procedure ANULE_DOCUMENTO_VENTA(32, new.REVT_ID, new.PREF_PRE || new.REVT_NUMERO);
    exit;
  end
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.REVT_NUMERO is distinct from old.REVT_NUMERO) then
    execute procedure AVANCE_PREFIJO(32, new.PREF_PRE, new.REVT_NUMERO);
  if (new.REVT_ANULADO = 'N' and (new.REVT_FECHA is distinct from old.REVT_FECHA or new.TERC_NIT is distinct from old.TERC_NIT)) then
    execute procedure ASIENTE_LINEAS_VENTA(32, new.REVT_ID, new.REVT_ID, 'N');
end^

create or alter trigger REMISIONES_VENTA_BD for REMISIONES_VENTA active before delete position 0 as
begin
  if (old.REVT_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_VENTA32', old.REVT_ID);
end^

create or alter trigger REMISIONES_VENTA_AD for REMISIONES_VENTA active after delete position 0 as
begin
  if (old.REVT_ID > 0) then
    execute procedure BORRE_DOCUMENTO_VENTA(32, old.REVT_ID, old.PREF_PRE || old.REVT_NUMERO);
end^

create or alter trigger DEVOLUCIONES_VENTAS_BU for DEVOLUCIONES_VENTAS active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_VENTA(33, old.DEVT_ID, new.DEVT_ID, old.PREF_PRE || old.DEVT_NUMERO,
                                           old.DEVT_ANULADO, new.DEVT_ANULADO);
end^

create or alter trigger DEVOLUCIONES_VENTAS_AI for DEVOLUCIONES_VENTAS active after insert position 0 as
begin
  if (new.DEVT_ID > 0) then
  begin
    if (not CARGA_MASIVA()) then
    begin
      execute procedure REGISTRE_DOCUMENTO(33, new.DEVT_ID, new.PREF_PRE, new.DEVT_NUMERO);
      execute procedure ASIENTE_CARTERA_VENTA(33, new.DEVT_ID);
    end
  end
end^

create or alter trigger DEVOLUCIONES_VENTAS_AU for DEVOLUCIONES_VENTAS active after update position 0 as
begin
  if (new.DEVT_ID <= 0) then
    exit;
  if (old.DEVT_ID <= 0) then
  begin
    execute procedure REGISTRE_DOCUMENTO(33, new.DEVT_ID, new.PREF_PRE, new.DEVT_NUMERO);
    execute procedure ASIENTE_LINEAS_VENTA(33, new.DEVT_ID, old.DEVT_ID, 'S');
    execute procedure ASIENTE_CARTERA_VENTA(33, new.DEVT_ID);
    exit;
  end
  if (old.DEVT_ANULADO = 'N' and new.DEVT_ANULADO = 'S') then
  begin
    execute procedure ANULE_DOCUMENTO_VENTA(33, new.DEVT_ID, new.PREF_PRE || new.DEVT_NUMERO);
    exit;
  end
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.DEVT_NUMERO is distinct from old.DEVT_NUMERO) then
    execute procedure AVANCE_PREFIJO(33, new.PREF_PRE, new.DEVT_NUMERO);
  if (new.DEVT_ANULADO = 'N' and (new.DEVT_FECHA is distinct from old.DEVT_FECHA or new.TERC_NIT is distinct from old.TERC_NIT)) then
    execute procedure ASIENTE_LINEAS_VENTA(33, new.DEVT_ID, new.DEVT_ID, 'N');
  if (new.DEVT_ANULADO = 'N' and
      (new.TERC_NIT is distinct from old.TERC_NIT or new.DEVT_SUCURSAL is distinct from old.DEVT_SUCURSAL or
       new.DEVT_FECHA is distinct from old.DEVT_FECHA or new.DEVT_TOTAL is distinct from old.DEVT_TOTAL or
       new.DEVT_RTFTEMONTO is distinct from old.DEVT_RTFTEMONTO or new.DEVT_RTIVAMONTO is distinct from old.DEVT_RTIVAMONTO or
       new.DEVT_RTICAMONTO is distinct from old.DEVT_RTICAMONTO or new.DEVT_FACTID is distinct from old.DEVT_FACTID or
       new.DEVT_BONOPAGO is distinct from old.DEVT_BONOPAGO or new.DEVT_EGRESO is distinct from old.DEVT_EGRESO or
       new.PREF_PRE is distinct from old.PREF_PRE or new.DEVT_NUMERO is distinct from old.DEVT_NUMERO)) then
    execute procedure ASIENTE_CARTERA_VENTA(33, new.DEVT_ID);
end^

create or alter trigger DEVOLUCIONES_VENTAS_BD for DEVOLUCIONES_VENTAS active before delete position 0 as
begin
  if (old.DEVT_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_VENTA33', old.DEVT_ID);
end^

create or alter trigger DEVOLUCIONES_VENTAS_AD for DEVOLUCIONES_VENTAS active after delete position 0 as
begin
  if (old.DEVT_ID > 0) then
    execute procedure BORRE_DOCUMENTO_VENTA(33, old.DEVT_ID, old.PREF_PRE || old.DEVT_NUMERO);
end^

create or alter trigger PEDIDOS_BU for PEDIDOS active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_VENTA(34, old.PEDI_ID, new.PEDI_ID, old.PREF_PRE || old.PEDI_NUMERO,
                                           old.PEDI_ANULADO, new.PEDI_ANULADO);
end^

create or alter trigger PEDIDOS_AI for PEDIDOS active after insert position 0 as
begin
  if (new.PEDI_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO(34, new.PEDI_ID, new.PREF_PRE, new.PEDI_NUMERO);
end^

create or alter trigger PEDIDOS_AU for PEDIDOS active after update position 0 as
begin
  if (new.PEDI_ID <= 0) then
    exit;
  if (old.PEDI_ID <= 0) then
    execute procedure REGISTRE_DOCUMENTO(34, new.PEDI_ID, new.PREF_PRE, new.PEDI_NUMERO);
  else if (old.PEDI_ANULADO = 'N' and new.PEDI_ANULADO = 'S') then
    execute procedure ANULE_DOCUMENTO_VENTA(34, new.PEDI_ID, new.PREF_PRE || new.PEDI_NUMERO);
  else if (new.PREF_PRE is distinct from old.PREF_PRE or new.PEDI_NUMERO is distinct from old.PEDI_NUMERO) then
    execute procedure AVANCE_PREFIJO(34, new.PREF_PRE, new.PEDI_NUMERO);
end^

create or alter trigger PEDIDOS_AD for PEDIDOS active after delete position 0 as
begin
  if (old.PEDI_ID > 0) then
    execute procedure BORRE_DOCUMENTO_VENTA(34, old.PEDI_ID, old.PREF_PRE || old.PEDI_NUMERO);
end^

-- ---------------------------------------------------------------------------------------------------
-- The totals of a sales document from its lines (what the billing module runs once the lines are
-- written). S: the lines' value before VAT (text lines and annulled lines left out), I: their VAT.
-- The footer discount, when a percentage is given, is that percentage of S (else the amount stored);
-- the VAT follows the discount and the additional value in proportion; the total is S - discount +
-- additional + VAT + extra; the withholdings are their percentages of the base (S - discount +
-- additional; industry and commerce per thousand) and, on VAT, of the VAT. Amounts to cents, ties to
-- even. A remission has only total and VAT.
create or alter procedure ACTUALICE_TOTAL_DOCVENTA (TIPO integer, ID integer)
as
declare S numeric(18,2);
declare I numeric(18,2);
declare DTOPOR numeric(15,2);
declare DTO numeric(18,2);
declare ADIC numeric(18,2);
declare EXTRA numeric(18,2);
declare B numeric(18,2);
declare RF numeric(15,4);
declare RI numeric(15,4);
declare RC numeric(15,4);
declare RCREE numeric(15,4);
begin
  if (TIPO = 31) then
  begin
    select coalesce(sum(FADE_TOTAL - FADE_IVAMONTO), 0), coalesce(sum(FADE_IVAMONTO), 0) from FACTURAS_DETALLE
      where FACT_ID = :ID and FADE_ANULADO = 'N' and coalesce(FADE_REFERENCIA, '') <> '.t' into :S, :I;
    select FACT_DTOPOR, FACT_DTOMONTO, FACT_ADICIONAL, FACT_EXTRA, FACT_RTFTEPOR, FACT_RTIVAPOR, FACT_RTICAPOR, FACT_RTCREE
      from FACTURAS where FACT_ID = :ID into :DTOPOR, :DTO, :ADIC, :EXTRA, :RF, :RI, :RC, :RCREE;
  end
  else if (TIPO = 33) then
  begin
    select coalesce(sum(DVDE_TOTAL - DVDE_IVAMONTO), 0), coalesce(sum(DVDE_IVAMONTO), 0) from DEVOLUCIONES_VENTAS_DETALLE
      where DEVT_ID = :ID and DVDE_ANULADO = 'N' and coalesce(DVDE_REFERENCIA, '') <> '.t' into :S, :I;
    select DEVT_DTOPOR, DEVT_DTOMONTO, DEVT_ADICIONAL, DEVT_EXTRA, DEVT_RTFTEPORC, DEVT_RTIVAPORC, DEVT_RTICAPORC, DEVT_RTCREE
      from DEVOLUCIONES_VENTAS where DEVT_ID = :ID into :DTOPOR, :DTO, :ADIC, :EXTRA, :RF, :RI, :RC, :RCREE;
  end
  else if (TIPO = 34) then
  begin
    select coalesce(sum(PEDE_TOTAL - PEDE_IVAMONTO), 0), coalesce(sum(PEDE_IVAMONTO), 0) from PEDIDOS_DETALLE
      where PEDI_ID = :ID and PEDE_ANULADO = 'N' and coalesce(PEDE_REFERENCIA, '') <> '.t' into :S, :I;
    select PEDI_DTOPOR, PEDI_DTOMONTO, PEDI_ADICIONAL, PEDI_EXTRA, PEDI_RTFTEPORC, PEDI_RTIVAPORC, PEDI_RTICAPORC, PEDI_RTCREE
      from PEDIDOS where PEDI_ID = :ID into :DTOPOR, :DTO, :ADIC, :EXTRA, :RF, :RI, :RC, :RCREE;
  end
  else if (TIPO = 32) then
  begin
    update REMISIONES_VENTA set
        REVT_IVAMONTO = (select coalesce(sum(RVDE_IVAMONTO), 0) from REMISIONES_VENTA_DETALLE
                          where REVT_ID = :ID and RVDE_ANULADO = 'N' and coalesce(RVDE_REFERENCIA, '') <> '.t'),
        REVT_TOTAL = (select coalesce(sum(RVDE_TOTAL), 0) from REMISIONES_VENTA_DETALLE
                       where REVT_ID = :ID and RVDE_ANULADO = 'N' and coalesce(RVDE_REFERENCIA, '') <> '.t')
      where REVT_ID = :ID;
    exit;
  end
  else
    exit;
  if (coalesce(DTOPOR, 0) <> 0) then
    DTO = round(S * DTOPOR / 100, 2);
  DTO = coalesce(DTO, 0);
  ADIC = coalesce(ADIC, 0);
  EXTRA = coalesce(EXTRA, 0);
  B = S - DTO + ADIC;
  if (S <> 0) then
    I = round(I * B / S, 2);
  if (TIPO = 31) then
    update FACTURAS set FACT_DTOMONTO = :DTO, FACT_IVAMONTO = :I, FACT_TOTAL = :B + :I + :EXTRA,
                        FACT_RTFTEMONTO = round(:B * coalesce(:RF, 0) / 100, 2),
                        FACT_RTIVAMONTO = round(:I * coalesce(:RI, 0) / 100, 2),
                        FACT_RTICAMONTO = round(:B * coalesce(:RC, 0) / 1000, 2),
                        FACT_RTCREEM = round(:B * coalesce(:RCREE, 0) / 100, 2)
      where FACT_ID = :ID;
  else if (TIPO = 33) then
    update DEVOLUCIONES_VENTAS set DEVT_DTOMONTO = :DTO, DEVT_IVAMONTO = :I, DEVT_TOTAL = :B + :I + :EXTRA,
                        DEVT_RTFTEMONTO = round(:B * coalesce(:RF, 0) / 100, 2),
                        DEVT_RTIVAMONTO = round(:I * coalesce(:RI, 0) / 100, 2),
                        DEVT_RTICAMONTO = round(:B * coalesce(:RC, 0) / 1000, 2),
                        DEVT_RTCREEM = round(:B * coalesce(:RCREE, 0) / 100, 2)
      where DEVT_ID = :ID;
  else
    update PEDIDOS set PEDI_DTOMONTO = :DTO, PEDI_IVAMONTO = :I, PEDI_TOTAL = :B + :I + :EXTRA,
                        PEDI_RTFTEMONTO = round(:B * coalesce(:RF, 0) / 100, 2),
                        PEDI_RTIVAMONTO = round(:I * coalesce(:RI, 0) / 100, 2),
                        PEDI_RTICAMONTO = round(:B * coalesce(:RC, 0) / 1000, 2),
                        PEDI_RTCREEM = round(:B * coalesce(:RCREE, 0) / 100, 2)
      where PEDI_ID = :ID;
end^

-- The name of the copy of a document that is about to be printed: the first print is the original,
-- each later one a numbered copy. FACTURACION / DOCUMENTOS "NOMBRE DEL ORIGINAL" and "NOMBRE DE LAS
-- COPIAS" name them when set. No row for a document that does not exist.
create or alter procedure NRO_COPIA (TIPO integer, ID integer)
returns (NOMBRE varchar(60), COPIA integer)
as
declare ORIGINAL varchar(60);
declare COPIAS varchar(50);
begin
  if (TIPO = 31) then
    select FACT_NROCOPIA from FACTURAS where FACT_ID = :ID into :COPIA;
  else if (TIPO = 32) then
    select REVT_NROCOPIA from REMISIONES_VENTA where REVT_ID = :ID into :COPIA;
  else if (TIPO = 33) then
    select DEVT_NROCOPIA from DEVOLUCIONES_VENTAS where DEVT_ID = :ID into :COPIA;
  else if (TIPO = 34) then
    select PEDI_NROCOPIA from PEDIDOS where PEDI_ID = :ID into :COPIA;
  if (row_count = 0) then
    exit;
  COPIA = coalesce(COPIA, 0);
  ORIGINAL = coalesce(nullif(trim((select CONF_VALOR from CONFIGURACION_PROGRAMA where CONF_MODULO = 'FACTURACION'
                                     and CONF_CATEGORIA = 'DOCUMENTOS' and CONF_PROPIEDAD = 'NOMBRE DEL ORIGINAL')), ''), 'ORIGINAL');
  COPIAS = coalesce(nullif(trim((select CONF_VALOR from CONFIGURACION_PROGRAMA where CONF_MODULO = 'FACTURACION'
                                   and CONF_CATEGORIA = 'DOCUMENTOS' and CONF_PROPIEDAD = 'NOMBRE DE LAS COPIAS')), ''), 'COPIA');
  NOMBRE = iif(COPIA = 0, ORIGINAL, COPIAS || ' ' || COPIA);
  suspend;
end^

-- One more print of a document: the next print is the next copy. Run by the print screens, for a user
-- holding the print right of the kind (FACTURACION 23 invoices, 33 remissions, 43 returns, 63 orders).
create or alter procedure INCREMENTE_NROCOPIA (TIPO integer, ID integer)
as
begin
  -- Another type than these four asks the invoices' right (and changes nothing).
  if (not ((TIPO not in (32, 33, 34) and ACCESO_PERMITIDO('FACTURACION', 23)) or (TIPO = 32 and ACCESO_PERMITIDO('FACTURACION', 33)) or
           (TIPO = 33 and ACCESO_PERMITIDO('FACTURACION', 43)) or (TIPO = 34 and ACCESO_PERMITIDO('FACTURACION', 63)))) then
    exception E_ACCESO;
  if (TIPO = 31) then
    update FACTURAS set FACT_NROCOPIA = coalesce(FACT_NROCOPIA, 0) + 1 where FACT_ID = :ID;
  else if (TIPO = 32) then
    update REMISIONES_VENTA set REVT_NROCOPIA = coalesce(REVT_NROCOPIA, 0) + 1 where REVT_ID = :ID;
  else if (TIPO = 33) then
    update DEVOLUCIONES_VENTAS set DEVT_NROCOPIA = coalesce(DEVT_NROCOPIA, 0) + 1 where DEVT_ID = :ID;
  else if (TIPO = 34) then
    update PEDIDOS set PEDI_NROCOPIA = coalesce(PEDI_NROCOPIA, 0) + 1 where PEDI_ID = :ID;
end^

-- ---------------------------------------------------------------------------------------------------
-- The sales documents' crossings (what CRUCES_DOCUMENTOS lists besides the entries): "USO" the listed
-- document uses the given one, "ORIGEN" the given one came from it. Only live registered documents.
--   an order (34):     invoices and remissions that fill it (USO);
--   a remission (32):  invoices that bill it and returns of it (USO); its order (ORIGEN);
--   an invoice (31):   returns of it (USO); its order and its remission (ORIGEN);
--   a return (33):     its invoice, its remission and its related documents (ORIGEN).
create or alter procedure CRUCES_VENTAS (TIPODOC integer, IDDOC integer)
returns (TIPODES integer, NOMTIPO varchar(8), PREFIJO varchar(4), NUMERO varchar(8), FECHA date, ID integer,
         USOORI varchar(6))
as
declare A integer;
declare B integer;
declare C integer;
begin
  if (TIPODOC = 34) then
  begin
    USOORI = 'USO';
    for select 31, FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA from FACTURAS
          where FACT_PEDID = :IDDOC and FACT_ID > 0 and FACT_ANULADO = 'N'
        union all
        select 32, REVT_ID, PREF_PRE, REVT_NUMERO, REVT_FECHA from REMISIONES_VENTA
          where REVT_PEDID = :IDDOC and REVT_ID > 0 and REVT_ANULADO = 'N'
        into :TIPODES, :ID, :PREFIJO, :NUMERO, :FECHA do
    begin
      NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPODES);
      suspend;
    end
  end
  if (TIPODOC in (31, 32)) then
  begin
    USOORI = 'USO';
    for select 31, FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA from FACTURAS
          where :TIPODOC = 32 and FACT_REMID = :IDDOC and FACT_ID > 0 and FACT_ANULADO = 'N'
        union all
        select 33, d.DEVT_ID, d.PREF_PRE, d.DEVT_NUMERO, d.DEVT_FECHA from DEVOLUCIONES_VENTAS d
          where d.DEVT_ID > 0 and d.DEVT_ANULADO = 'N'
            and ((:TIPODOC = 31 and d.DEVT_FACTID = :IDDOC) or (:TIPODOC = 32 and d.DEVT_REMID = :IDDOC)
                 or exists (select 1 from DEVOLUCIONES_VENTAS_DOCRELA r where r.DEVT_ID = d.DEVT_ID
                              and r.DVDR_TIPOREL = :TIPODOC and r.DVDR_IDREL = :IDDOC))
        into :TIPODES, :ID, :PREFIJO, :NUMERO, :FECHA do
    begin
      NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPODES);
      suspend;
    end
  end
  -- What the document came from.
  A = null;
  B = null;
  if (TIPODOC = 31) then
    select FACT_PEDID, FACT_REMID from FACTURAS where FACT_ID = :IDDOC into :A, :B;
  else if (TIPODOC = 32) then
    select REVT_PEDID from REMISIONES_VENTA where REVT_ID = :IDDOC into :A;
  USOORI = 'ORIGEN';
  if (coalesce(A, 0) > 0) then
    for select 34, PEDI_ID, PREF_PRE, PEDI_NUMERO, PEDI_FECHA from PEDIDOS where PEDI_ID = :A
        into :TIPODES, :ID, :PREFIJO, :NUMERO, :FECHA do
    begin
      NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 34);
      suspend;
    end
  if (coalesce(B, 0) > 0) then
    for select 32, REVT_ID, PREF_PRE, REVT_NUMERO, REVT_FECHA from REMISIONES_VENTA where REVT_ID = :B
        into :TIPODES, :ID, :PREFIJO, :NUMERO, :FECHA do
    begin
      NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 32);
      suspend;
    end
  if (TIPODOC = 33) then
    for select x.T, x.I from (
          select 31 T, DEVT_FACTID I from DEVOLUCIONES_VENTAS where DEVT_ID = :IDDOC and coalesce(DEVT_FACTID, 0) > 0
          union
          select 32, DEVT_REMID from DEVOLUCIONES_VENTAS where DEVT_ID = :IDDOC and coalesce(DEVT_REMID, 0) > 0
          union
          select DVDR_TIPOREL, DVDR_IDREL from DEVOLUCIONES_VENTAS_DOCRELA where DEVT_ID = :IDDOC) x
        into :C, :ID do
    begin
      TIPODES = C;
      PREFIJO = null;
      NUMERO = null;
      FECHA = null;
      if (C = 31) then
        select PREF_PRE, FACT_NUMERO, FACT_FECHA from FACTURAS where FACT_ID = :ID into :PREFIJO, :NUMERO, :FECHA;
      else if (C = 32) then
        select PREF_PRE, REVT_NUMERO, REVT_FECHA from REMISIONES_VENTA where REVT_ID = :ID into :PREFIJO, :NUMERO, :FECHA;
      NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :C);
      suspend;
    end
end^

set term ; ^
