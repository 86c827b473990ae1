-- Purchase documents: purchase invoices (type 21), supplier remissions (22), purchase orders (23),
-- purchase returns (24) and supplier quotations (25). The suite's purchasing module registers them;
-- this program consults, posts, copies and prints them. docs/compras.md tells what each does to the
-- stock ledger and what the database keeps of them.

create sequence GEN_FACTURA_COMPRA;
create sequence GEN_REMISION_PROVEEDOR;
create sequence GEN_ORDEN_COMPRA;
create sequence GEN_DEVOLUCION_COMPRA;
create sequence GEN_COTIZACION_PROVEEDOR;

-- ---------------------------------------------------------------------------------------------------
-- Purchase invoices. FACO_ID above 0 is a registered invoice; 0 or below a draft of the purchasing
-- module, which touches nothing. FACO_REMID and FACO_ORDENID name the supplier remission and the
-- purchase order it comes from, beside their text references FACO_REMISION and FACO_ORDEN.
create table FACTURAS_COMPRA (
  FACO_ID             integer not null,
  TIDO_COD            integer default 21 not null,
  PREF_PRE            varchar(4) not null,
  FACO_NUMERO         varchar(6) not null,
  TERC_NIT            varchar(20),
  FACO_COTIZACI       varchar(30),
  FACO_ORDEN          varchar(30),
  FACO_ORDENID        integer,
  FACO_REMISION       varchar(30),
  FACO_REMID          integer,
  FACO_FECHA          date not null,
  FACO_VENCE          date,
  FACO_FECFAC         date,
  BODE_COD            char(2),
  FACO_NUMPROV        varchar(8),
  FACO_NEGOCIO        varchar(8),
  FACO_IMPTOS         char(1) default 'N',
  FACO_SIMPLIFICADO   char(1) default 'N',
  FACO_DEC1818        char(1) default 'N',
  FACO_OBS            blob sub_type text,
  FACO_DTOFFECHA      date,
  FACO_DTOFPOR        numeric(15,2) default 0,
  FACO_DTOFMONTO      numeric(15,2) default 0,
  FACO_RTFTEPORC      numeric(15,2) default 0,
  FACO_RTFTEMONTO     numeric(15,2) default 0,
  FACO_RTIVAPOR       numeric(15,2) default 0,
  FACO_RTIVAMONTO     numeric(15,2) default 0,
  FACO_RTICAPOR       numeric(15,2) default 0,
  FACO_RTICAMONTO     numeric(15,2) default 0,
  FACO_RTCREE         numeric(15,4) default 0,
  FACO_RTCREEM        numeric(15,2) default 0,
  FACO_DTOPORC        numeric(15,2) default 0,
  FACO_DTOMONTO       numeric(15,2) default 0,
  FACO_ADICIONAL      numeric(15,2) default 0,
  FACO_IVAMONTO       numeric(15,2) default 0,
  FACO_EXTRA          numeric(15,2) default 0,
  FACO_TOTAL          numeric(15,2) default 0,
  FACO_MONEDA         integer default 0,
  FACO_TRM            numeric(15,2) default 0,
  FACO_FOMENTO        numeric(15,2) default 0,
  FACO_DEGUELLO       numeric(15,2) default 0,
  TEEN_COD            integer,
  FACO_CONDENTREGA    varchar(255),
  FACO_TERMPAGO       varchar(1024),
  FACO_CONC           D_BUSQUEDA_60,
  FACO_USUARIO        varchar(10),
  FACO_ANULADO        char(1) default 'N' not null,
  FACO_TRANSMIT       char(1) default 'N',
  FACO_DEVUELTO       numeric(18,4) default 0,
  FACO_NROCOPIA       integer default 0,
  FACO_CONSOLIDA      integer,
  NUMOK               char(1) default 'N',
  FACO_ACTCOSPROV     char(1) default 'N',
  FACO_APROBADO       char(1) default 'S',
  FACO_CKFOM          char(1) default 'N',
  constraint PK_FACTURAS_COMPRA primary key (FACO_ID),
  constraint CK_FACTURAS_COMPRA_ANULADO check (FACO_ANULADO in ('S', 'N'))
);

-- A number is used once per prefix among registered invoices (drafts left out: NULL keys do not
-- collide in a unique index).
create unique index UX_FACTURAS_COMPRA_NUMERO on FACTURAS_COMPRA
  computed by (iif(FACO_ID > 0, PREF_PRE || '-' || FACO_NUMERO, null));
create index IX_FACTURAS_COMPRA_PREF_NUM on FACTURAS_COMPRA (PREF_PRE, FACO_NUMERO);
create index IX_FACTURAS_COMPRA_FECHA on FACTURAS_COMPRA (FACO_FECHA);
create index IX_FACTURAS_COMPRA_TERCERO on FACTURAS_COMPRA (TERC_NIT);
create index IX_FACTURAS_COMPRA_REMISION on FACTURAS_COMPRA (FACO_REMID);
create index IX_FACTURAS_COMPRA_ORDEN on FACTURAS_COMPRA (FACO_ORDENID);

-- The lines of a purchase invoice. FCDE_PRUNIT and FCDE_DTOMONTO are per unit of the line; FCDE_IVAMONTO,
-- FCDE_CONSUMO and FCDE_TOTAL are the line's (taxes included in the total). FCDE_REMISIONADO is the part
-- of the quantity that a supplier remission already brought in: it does not come in again.
create table FACTURAS_COMPRAS_DETALLE (
  FACO_ID           integer not null,
  FCDE_ITEM         integer not null,
  FCDE_CODBAR       varchar(15),
  ARTI_COD          varchar(15),
  BODE_COD          char(2),
  FCDE_CANT         numeric(18,4) default 0,
  FCDE_UNIDAD       varchar(8),
  FCDE_FACTOR       numeric(18,4) default 1,
  FCDE_LOTE         varchar(15),
  LOTE_VENCE        date,
  FCDE_PRUNIT       numeric(15,2) default 0,
  FCDE_DTOPORC      numeric(15,2) default 0,
  FCDE_DTOMONTO     numeric(15,2) default 0,
  FCDE_IVAPORC      numeric(15,2) default 0,
  FCDE_IVAMONTO     numeric(15,2) default 0,
  FCDE_TIVA         integer,
  FCDE_CONSUMO      numeric(15,2) default 0,
  FCDE_FOMP         numeric(15,4) default 0,
  FCDE_FOMM         numeric(15,2) default 0,
  FCDE_TOTAL        numeric(15,2) default 0,
  FCDE_DESC         varchar(255),
  FCDE_OBS          blob sub_type text,
  FCDE_REFERENCIA   varchar(60),
  FCDE_CODPROV      varchar(15),
  FCDE_STAND        varchar(15),
  FCDE_REMISIONADO  numeric(18,4) default 0,
  FCDE_DEVUELTO     numeric(18,4) default 0,
  FCDE_ANULADO      char(1) default 'N' not null,
  FCDE_TRANSMIT     char(1) default 'N',
  constraint PK_FACTURAS_COMPRAS_DETALLE primary key (FACO_ID, FCDE_ITEM),
  constraint FK_FACTURAS_COMPRAS_DETALLE foreign key (FACO_ID) references FACTURAS_COMPRA (FACO_ID)
    on update cascade on delete cascade
);

create index IX_FACTURAS_COMPRAS_DET_ARTI on FACTURAS_COMPRAS_DETALLE (ARTI_COD);

-- ---------------------------------------------------------------------------------------------------
-- Supplier remissions: goods a supplier delivered with its delivery note, ahead of (or without) the
-- invoice. REPR_FACTURA is the invoice that took it up; REPR_ORDENID the order it fills.
create table REMISION_PROVEEDOR (
  REPR_ID             integer not null,
  TIDO_COD            integer default 22 not null,
  PREF_PRE            varchar(4) not null,
  REPR_NUMERO         varchar(6) not null,
  TERC_NIT            varchar(20),
  REPR_COTIZACI       varchar(10),
  REPR_ORDEN          varchar(10),
  REPR_ORDENID        integer,
  REPR_FECHA          date not null,
  BODE_COD            char(2),
  REPR_NUMPROV        varchar(8),
  REPR_FACTURA        varchar(30),
  REPR_NEGOCIO        varchar(8),
  REPR_IMPTOS         char(1) default 'N',
  REPR_SIMPLIFICADO   char(1) default 'N',
  REPR_APROBADO       char(1) default 'S',
  REPR_ACTCOSPROV     char(1) default 'N',
  REPR_OBS            blob sub_type text,
  REPR_DTOPORC        numeric(15,2) default 0,
  REPR_DTOMONTO       numeric(15,2) default 0,
  REPR_ADICIONAL      numeric(15,2) default 0,
  REPR_IVAMONTO       numeric(15,2) default 0,
  REPR_EXTRA          numeric(15,2) default 0,
  REPR_TOTAL          numeric(15,2) default 0,
  REPR_CONC           D_BUSQUEDA_60,
  REPR_USUARIO        varchar(10),
  REPR_ANULADO        char(1) default 'N' not null,
  REPR_TRANSMIT       char(1) default 'N',
  REPR_NROCOPIA       integer default 0,
  REPR_CONSOLIDA      integer,
  NUMOK               char(1) default 'N',
  constraint PK_REMISION_PROVEEDOR primary key (REPR_ID),
  constraint CK_REMISION_PROVEEDOR_ANULADO check (REPR_ANULADO in ('S', 'N'))
);

create unique index UX_REMISION_PROVEEDOR_NUMERO on REMISION_PROVEEDOR
  computed by (iif(REPR_ID > 0, PREF_PRE || '-' || REPR_NUMERO, null));
create index IX_REMISION_PROVEEDOR_PREF_NUM on REMISION_PROVEEDOR (PREF_PRE, REPR_NUMERO);
create index IX_REMISION_PROVEEDOR_FECHA on REMISION_PROVEEDOR (REPR_FECHA);
create index IX_REMISION_PROVEEDOR_TERCERO on REMISION_PROVEEDOR (TERC_NIT);

-- RPVD_FACTURADO: the part of the line an invoice took up already (the purchasing module's mark).
create table REMISION_PROVEEDOR_DET (
  REPR_ID           integer not null,
  RPVD_ITEM         integer not null,
  RPVD_CODBAR       varchar(15),
  ARTI_COD          varchar(15),
  BODE_COD          char(2),
  RPVD_CANT         numeric(18,4) default 0,
  RPVD_UNIDAD       varchar(8),
  RPVD_FACTOR       numeric(18,4) default 1,
  RPVD_LOTE         varchar(15),
  LOTE_VENCE        date,
  RPVD_PRUNIT       numeric(15,2) default 0,
  RPVD_DTOPORC      numeric(15,2) default 0,
  RPVD_DTOMONTO     numeric(15,2) default 0,
  RPVD_IVAPORC      numeric(15,2) default 0,
  RPVD_IVAMONTO     numeric(15,2) default 0,
  RPVD_CONSUMO      numeric(15,2) default 0,
  RPVD_TOTAL        numeric(15,2) default 0,
  RPVD_DESC         varchar(255),
  RPVD_OBS          blob sub_type text,
  RPVD_REFERENCIA   varchar(60),
  RPVD_CODPROV      varchar(15),
  RPVD_FACTURADO    numeric(18,4) default 0,
  RPVD_ANULADO      char(1) default 'N' not null,
  RPVD_TRANSMIT     char(1) default 'N',
  constraint PK_REMISION_PROVEEDOR_DET primary key (REPR_ID, RPVD_ITEM),
  constraint FK_REMISION_PROVEEDOR_DET foreign key (REPR_ID) references REMISION_PROVEEDOR (REPR_ID)
    on update cascade on delete cascade
);

create index IX_REMISION_PROVEEDOR_DET_ARTI on REMISION_PROVEEDOR_DET (ARTI_COD);

-- ---------------------------------------------------------------------------------------------------
-- Purchase orders: no stock or accounting effect. ORDC_APROBADO "N" until the purchase chief approves.
create table ORDENES_COMPRA (
  ORDC_ID             integer not null,
  TIDO_COD            integer default 23 not null,
  PREF_PRE            varchar(4) not null,
  ORDC_NUMERO         varchar(6) not null,
  TERC_NIT            varchar(20),
  ORDC_COTIZACION     varchar(10),
  ORDC_FECHA          date not null,
  BODE_COD            char(2),
  ORDC_DIASPAGO       integer default 0,
  ORDC_FECPAGO        date,
  ORDC_DIASLLEGA      integer default 0,
  ORDC_FECLLEGA       date,
  ORDC_VALIDEZ        integer default 0,
  ORDC_VENCE          date,
  ORDC_NEGOCIO        varchar(8),
  ORDC_IMPTOS         char(1) default 'N',
  ORDC_SIMPLIFICADO   char(1) default 'N',
  ORDC_OBS            blob sub_type text,
  ORDC_DTOFECHA       date,
  ORDC_DTOFPORC       numeric(15,2) default 0,
  ORDC_DTOFMONTO      numeric(15,2) default 0,
  ORDC_DTOPORC        numeric(15,2) default 0,
  ORDC_DTOMONTO       numeric(15,2) default 0,
  ORDC_ADICIONAL      numeric(15,2) default 0,
  ORDC_IVAMONTO       numeric(15,2) default 0,
  ORDC_EXTRA          numeric(15,2) default 0,
  ORDC_TOTAL          numeric(15,2) default 0,
  ORDC_RTFTEPORC      numeric(15,4) default 0,
  ORDC_RTFTEMONTO     numeric(15,2) default 0,
  ORDC_RTIVAPORC      numeric(15,4) default 0,
  ORDC_RTIVAMONTO     numeric(15,2) default 0,
  ORDC_RTICAPORC      numeric(15,4) default 0,
  ORDC_RTICAMONTO     numeric(15,2) default 0,
  ORDC_RTCREE         numeric(15,4) default 0,
  ORDC_RTCREEM        numeric(15,2) default 0,
  TEEN_COD            integer,
  ORDC_CONDENTREGA    varchar(255),
  ORDC_TERMPAGO       varchar(1024),
  ORDC_DESPACHO       varchar(255),
  ORDC_ACTCOSPROV     char(1) default 'N',
  ORDC_APROBADO       char(1) default 'N',
  ORDC_MONEDA         integer default 0,
  ORDC_ESTADO         varchar(10),
  ORDC_CONC           D_BUSQUEDA_60,
  ORDC_USUARIO        varchar(10),
  ORDC_ANULADO        char(1) default 'N' not null,
  ORDC_TRANSMIT       char(1) default 'N',
  ORDC_NROCOPIA       integer default 0,
  ORDC_CONSOLIDA      integer,
  NUMOK               char(1) default 'N',
  constraint PK_ORDENES_COMPRA primary key (ORDC_ID),
  constraint CK_ORDENES_COMPRA_ANULADO check (ORDC_ANULADO in ('S', 'N'))
);

create unique index UX_ORDENES_COMPRA_NUMERO on ORDENES_COMPRA
  computed by (iif(ORDC_ID > 0, PREF_PRE || '-' || ORDC_NUMERO, null));
create index IX_ORDENES_COMPRA_PREF_NUM on ORDENES_COMPRA (PREF_PRE, ORDC_NUMERO);
create index IX_ORDENES_COMPRA_FECHA on ORDENES_COMPRA (ORDC_FECHA);
create index IX_ORDENES_COMPRA_TERCERO on ORDENES_COMPRA (TERC_NIT);

-- OCDE_FACTURADO, OCDE_REMISIONADO: what invoices and remissions took up of the line already.
create table ORDENES_COMPRA_DETALLE (
  ORDC_ID           integer not null,
  OCDE_ITEM         integer not null,
  OCDE_CODBAR       varchar(15),
  ARTI_COD          varchar(15),
  BODE_COD          char(2),
  OCDE_CANT         numeric(18,4) default 0,
  OCDE_UNIDAD       varchar(8),
  OCDE_FACTOR       numeric(18,4) default 1,
  OCDE_PRUNIT       numeric(15,2) default 0,
  OCDE_DTOPORC      numeric(15,2) default 0,
  OCDE_DTOMONTO     numeric(15,2) default 0,
  OCDE_IVAPORC      numeric(15,2) default 0,
  OCDE_IVAMONTO     numeric(15,2) default 0,
  OCDE_CONSUMO      numeric(15,2) default 0,
  OCDE_TOTAL        numeric(15,2) default 0,
  OCDE_DESC         varchar(60),
  OCDE_OBS          blob sub_type text,
  OCDE_CODPROV      varchar(15),
  OCDE_FACTURADO    numeric(18,4) default 0,
  OCDE_REMISIONADO  numeric(18,4) default 0,
  OCDE_ORDENADO     numeric(18,4) default 0,
  OCDE_ANULADO      char(1) default 'N' not null,
  OCDE_TRANSMIT     char(1) default 'N',
  constraint PK_ORDENES_COMPRA_DETALLE primary key (ORDC_ID, OCDE_ITEM),
  constraint FK_ORDENES_COMPRA_DETALLE foreign key (ORDC_ID) references ORDENES_COMPRA (ORDC_ID)
    on update cascade on delete cascade
);

create index IX_ORDENES_COMPRA_DET_ARTI on ORDENES_COMPRA_DETALLE (ARTI_COD);

-- ---------------------------------------------------------------------------------------------------
-- Purchase returns: goods sent back to a supplier, against a purchase invoice (DVCO_FACTID) or a
-- supplier remission (DVCO_REMID), with their text numbers DVCO_FACTURA and DVCO_REMISION.
create table DEVOLUCIONES_COMPRAS (
  DVCO_ID             integer not null,
  TIDO_COD            integer default 24 not null,
  PREF_PRE            varchar(4) not null,
  DVCO_NUMERO         varchar(6) not null,
  TERC_NIT            varchar(20),
  DVCO_FACTURA        varchar(10),
  DVCO_FACTID         integer,
  DVCO_REMISION       varchar(10),
  DVCO_REMID          integer,
  DVCO_FECHA          date not null,
  BODE_COD            char(2),
  DVCO_NEGOCIO        varchar(8),
  DVCO_IMPTOS         char(1) default 'N',
  DVCO_SIMPLIFICADO   char(1) default 'N',
  DVCO_DEC1818        char(1) default 'N',
  DVCO_OBS            blob sub_type text,
  DVCO_RTFTEPORC      numeric(15,2) default 0,
  DVCO_RTFTEMONTO     numeric(15,2) default 0,
  DVCO_RTIVAPORC      numeric(15,2) default 0,
  DVCO_RTIVAMONTO     numeric(15,2) default 0,
  DVCO_RTICAPORC      numeric(15,2) default 0,
  DVCO_RTICAMONTO     numeric(15,2) default 0,
  DVCO_RTCREE         numeric(15,4) default 0,
  DVCO_RTCREEM        numeric(15,2) default 0,
  DVCO_DTOPORC        numeric(15,2) default 0,
  DVCO_DTOMONTO       numeric(15,2) default 0,
  DVCO_ADICIONAL      numeric(15,2) default 0,
  DVCO_IVAMONTO       numeric(15,2) default 0,
  DVCO_EXTRA          numeric(15,2) default 0,
  DVCO_TOTAL          numeric(15,2) default 0,
  DVCO_FOMENTO        numeric(15,2) default 0,
  DVCO_DEGUELLO       numeric(15,2) default 0,
  DVCO_TRM            numeric(15,2) default 0,
  DVCO_APROBADO       char(1) default 'S',
  DVCO_CONC           D_BUSQUEDA_60,
  DVCO_USUARIO        varchar(10),
  DVCO_ANULADO        char(1) default 'N' not null,
  DVCO_TRANSMIT       char(1) default 'N',
  DVCO_NROCOPIA       integer default 0,
  DVCO_CONSOLIDA      integer,
  NUMOK               char(1) default 'N',
  constraint PK_DEVOLUCIONES_COMPRAS primary key (DVCO_ID),
  constraint CK_DEVOLUCIONES_COMPRAS_ANULADO check (DVCO_ANULADO in ('S', 'N'))
);

create unique index UX_DEVOLUCIONES_COMPRAS_NUMERO on DEVOLUCIONES_COMPRAS
  computed by (iif(DVCO_ID > 0, PREF_PRE || '-' || DVCO_NUMERO, null));
create index IX_DEVOLUCIONES_COMPRAS_PREFNUM on DEVOLUCIONES_COMPRAS (PREF_PRE, DVCO_NUMERO);
create index IX_DEVOLUCIONES_COMPRAS_FECHA on DEVOLUCIONES_COMPRAS (DVCO_FECHA);
create index IX_DEVOLUCIONES_COMPRAS_TERCERO on DEVOLUCIONES_COMPRAS (TERC_NIT);
create index IX_DEVOLUCIONES_COMPRAS_FACTURA on DEVOLUCIONES_COMPRAS (DVCO_FACTID);
create index IX_DEVOLUCIONES_COMPRAS_REMI on DEVOLUCIONES_COMPRAS (DVCO_REMID);

-- DVCD_MOTIVO: the reason of the line's return.
create table DEVOLUCIONES_COMPRAS_DET (
  DVCO_ID           integer not null,
  DVCD_ITEM         integer not null,
  DVCD_CODBAR       varchar(15),
  ARTI_COD          varchar(15),
  BODE_COD          char(2),
  DVCD_CANT         numeric(18,4) default 0,
  DVCD_UNIDAD       varchar(8),
  DVCD_FACTOR       numeric(18,4) default 1,
  DVCD_LOTE         varchar(15),
  LOTE_VENCE        date,
  DVCD_PRUNIT       numeric(15,2) default 0,
  DVCD_DTOPORC      numeric(15,2) default 0,
  DVCD_DTOMONTO     numeric(15,2) default 0,
  DVCD_IVAPORC      numeric(15,2) default 0,
  DVCD_IVAMONTO     numeric(15,2) default 0,
  DVCD_TIVA         integer,
  DVCD_CONSUMO      numeric(15,2) default 0,
  DVCD_FOMP         numeric(15,4) default 0,
  DVCD_FOMM         numeric(15,2) default 0,
  DVCD_TOTAL        numeric(15,2) default 0,
  DVCD_DESC         varchar(255),
  DVCD_OBS          blob sub_type text,
  DVCD_REFERENCIA   varchar(60),
  DVCD_CODPROV      varchar(15),
  DVCD_MOTIVO       integer,
  DVCD_ANULADO      char(1) default 'N' not null,
  DVCD_TRANSMIT     char(1) default 'N',
  constraint PK_DEVOLUCIONES_COMPRAS_DET primary key (DVCO_ID, DVCD_ITEM),
  constraint FK_DEVOLUCIONES_COMPRAS_DET foreign key (DVCO_ID) references DEVOLUCIONES_COMPRAS (DVCO_ID)
    on update cascade on delete cascade
);

create index IX_DEVOLUCIONES_COMP_DET_ARTI on DEVOLUCIONES_COMPRAS_DET (ARTI_COD);

-- ---------------------------------------------------------------------------------------------------
-- Supplier quotations: the prices a supplier offered, valid COPR_VALIDEZ days. No stock or accounting
-- effect. CPDE_ORDENADO: what orders took up of the line.
create table COTIZACION_PROVEEDOR (
  COPR_ID             integer not null,
  TIDO_COD            integer default 25 not null,
  PREF_PRE            varchar(4) not null,
  COPR_NUMERO         varchar(6) not null,
  TERC_NIT            varchar(20),
  COPR_FECHA          date not null,
  COPR_VALIDEZ        integer default 0,
  COPR_VENCE          date,
  COPR_NUMPROV        varchar(10),
  BODE_COD            char(2),
  COPR_NEGOCIO        varchar(8),
  COPR_IMPTOS         char(1) default 'N',
  COPR_OBS            blob sub_type text,
  COPR_DIASPAGO       integer default 0,
  COPR_DIASLLEGA      integer default 0,
  COPR_DTOPORC        numeric(15,2) default 0,
  COPR_DTOMONTO       numeric(15,2) default 0,
  COPR_ADICIONAL      numeric(15,2) default 0,
  COPR_IVAMONTO       numeric(15,2) default 0,
  COPR_EXTRA          numeric(15,2) default 0,
  COPR_TOTAL          numeric(15,2) default 0,
  TEEN_COD            integer,
  COPR_CONDENTREGA    varchar(255),
  COPR_TERMPAGO       varchar(1024),
  COPR_MONEDA         integer default 0,
  COPR_CONC           D_BUSQUEDA_60,
  COPR_USUARIO        varchar(10),
  COPR_ANULADO        char(1) default 'N' not null,
  COPR_TRANSMIT       char(1) default 'N',
  COPR_NROCOPIA       integer default 0,
  NUMOK               char(1) default 'N',
  constraint PK_COTIZACION_PROVEEDOR primary key (COPR_ID),
  constraint CK_COTIZACION_PROVEEDOR_ANULADO check (COPR_ANULADO in ('S', 'N'))
);

create unique index UX_COTIZACION_PROVEEDOR_NUMERO on COTIZACION_PROVEEDOR
  computed by (iif(COPR_ID > 0, PREF_PRE || '-' || COPR_NUMERO, null));
create index IX_COTIZACION_PROVEEDOR_PREFNUM on COTIZACION_PROVEEDOR (PREF_PRE, COPR_NUMERO);
create index IX_COTIZACION_PROVEEDOR_FECHA on COTIZACION_PROVEEDOR (COPR_FECHA);
create index IX_COTIZACION_PROVEEDOR_TERCERO on COTIZACION_PROVEEDOR (TERC_NIT);

create table COTIZACIONES_PROVEEDOR_DET (
  COPR_ID           integer not null,
  CPDE_ITEM         integer not null,
  CPDE_CODBAR       varchar(15),
  ARTI_COD          varchar(15),
  BODE_COD          char(2),
  CPDE_CANT         numeric(18,4) default 0,
  CPDE_UNIDAD       varchar(8),
  CPDE_FACTOR       numeric(18,4) default 1,
  CPDE_PRUNIT       numeric(15,2) default 0,
  CPDE_DTOPORC      numeric(15,2) default 0,
  CPDE_DTOMONTO     numeric(15,2) default 0,
  CPDE_IVAPORC      numeric(15,2) default 0,
  CPDE_IVAMONTO     numeric(15,2) default 0,
  CPDE_CONSUMO      numeric(15,2) default 0,
  CPDE_TOTAL        numeric(15,2) default 0,
  CPDE_DESC         varchar(255),
  CPDE_OBS          blob sub_type text,
  CPDE_CODPROV      varchar(15),
  CPDE_ORDENADO     numeric(18,4) default 0,
  CPDE_ANULADO      char(1) default 'N' not null,
  CPDE_TRANSMIT     char(1) default 'N',
  constraint PK_COTIZACIONES_PROVEEDOR_DET primary key (COPR_ID, CPDE_ITEM),
  constraint FK_COTIZACIONES_PROVEEDOR_DET foreign key (COPR_ID) references COTIZACION_PROVEEDOR (COPR_ID)
    on update cascade on delete cascade
);

create index IX_COTIZACIONES_PROV_DET_ARTI on COTIZACIONES_PROVEEDOR_DET (ARTI_COD);

-- The movement queries show the purchase documents' prefix, number and concept (ENCABEZADO_MOVIMIENTO).
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (21, 'FACTURAS_COMPRA', 'FACO_ID', 'PREF_PRE', 'FACO_NUMERO', 'FACO_CONC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (22, 'REMISION_PROVEEDOR', 'REPR_ID', 'PREF_PRE', 'REPR_NUMERO', 'REPR_CONC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (23, 'ORDENES_COMPRA', 'ORDC_ID', 'PREF_PRE', 'ORDC_NUMERO', 'ORDC_CONC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (24, 'DEVOLUCIONES_COMPRAS', 'DVCO_ID', 'PREF_PRE', 'DVCO_NUMERO', 'DVCO_CONC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (25, 'COTIZACION_PROVEEDOR', 'COPR_ID', 'PREF_PRE', 'COPR_NUMERO', 'COPR_CONC') matching (TIDO_COD);

set term ^ ;

-- The ids of new documents: an id the stock rows of the kind already carry (rows loaded without their
-- document) is passed over, and so is one a document holds.
create or alter procedure CAMBIE_ID_COMPRAS
returns (ID integer)
as
begin
  ID = gen_id(GEN_FACTURA_COMPRA, 1);
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 21 and MVAR_IDREF = :ID) or
         exists (select 1 from FACTURAS_COMPRA where FACO_ID = :ID)) do
    ID = gen_id(GEN_FACTURA_COMPRA, 1);
end^

create or alter procedure CAMBIE_ID_REMIPROV
returns (ID integer)
as
begin
  ID = gen_id(GEN_REMISION_PROVEEDOR, 1);
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 22 and MVAR_IDREF = :ID) or
         exists (select 1 from REMISION_PROVEEDOR where REPR_ID = :ID)) do
    ID = gen_id(GEN_REMISION_PROVEEDOR, 1);
end^

create or alter procedure CAMBIE_ID_ORDENCOMP
returns (ID integer)
as
begin
  ID = gen_id(GEN_ORDEN_COMPRA, 1);
  while (exists (select 1 from ORDENES_COMPRA where ORDC_ID = :ID)) do
    ID = gen_id(GEN_ORDEN_COMPRA, 1);
end^

create or alter procedure CAMBIE_ID_DEVOLPROV
returns (ID integer)
as
begin
  ID = gen_id(GEN_DEVOLUCION_COMPRA, 1);
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 24 and MVAR_IDREF = :ID) or
         exists (select 1 from DEVOLUCIONES_COMPRAS where DVCO_ID = :ID)) do
    ID = gen_id(GEN_DEVOLUCION_COMPRA, 1);
end^

create or alter procedure CAMBIE_ID_COTICOMP
returns (ID integer)
as
begin
  ID = gen_id(GEN_COTIZACION_PROVEEDOR, 1);
  while (exists (select 1 from COTIZACION_PROVEEDOR where COPR_ID = :ID)) do
    ID = gen_id(GEN_COTIZACION_PROVEEDOR, 1);
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- How a purchase document reaches the stock ledger. Only registered documents (id above 0) that are not
-- annulled count. Each line of an invoice (21) or a remission (22) is one ledger row that brings its base
-- units (quantity × factor) into its warehouse (and lot) at the line's own cost ('C'): the line's value
-- before taxes (total less VAT less consumption tax) over its base quantity. Of an invoice line only the
-- part no remission brought in already (FCDE_REMISIONADO) comes in: a line a remission received in full
-- moves nothing. Each line of a return (24) is one row that takes its base units out at the line's own
-- cost, or at the item's average ('P') when the line carries no value. A line without item or without a
-- positive quantity and an annulled line move nothing; a line without warehouse moves in the document's;
-- orders (23) and quotations (25) move nothing at all.

set term ^ ;

-- The stock effect of a purchase line: its signed base quantity, its costing and its unit cost per base
-- unit. RECIBIDO is the part of the line's quantity already brought in by another document.
create or alter procedure EFECTO_LINEA_COMPRA (
  TIPO integer, ARTI varchar(15), CANT numeric(18,4), FACTOR numeric(18,4), RECIBIDO numeric(18,4),
  TOTAL numeric(15,2), IVAMONTO numeric(15,2), CONSUMO numeric(15,2))
returns (CANTIDAD numeric(18,4), COSTEO char(1), COSTO numeric(18,4))
as
declare BASE numeric(18,4);
declare VALOR numeric(18,4);
declare MUEVE numeric(18,4);
begin
  FACTOR = coalesce(nullif(FACTOR, 0), 1);
  CANT = coalesce(CANT, 0);
  BASE = PRODUCTO_4(CANT, FACTOR);
  VALOR = coalesce(TOTAL, 0) - coalesce(IVAMONTO, 0) - coalesce(CONSUMO, 0);
  COSTO = iif(BASE = 0, 0, COCIENTE_4(VALOR, BASE));
  COSTEO = 'C';
  MUEVE = maxvalue(CANT, 0);
  if (TIPO = 21) then
    MUEVE = maxvalue(MUEVE - maxvalue(coalesce(RECIBIDO, 0), 0), 0);
  CANTIDAD = PRODUCTO_4(MUEVE, FACTOR);
  if (coalesce(trim(ARTI), '') = '' or TIPO not in (21, 22, 24)) then
    CANTIDAD = 0;
  if (TIPO = 24) then
  begin
    CANTIDAD = -CANTIDAD;
    if (VALOR = 0) then
    begin
      COSTEO = 'P';
      COSTO = null;
    end
  end
end^

-- Brings the ledger row of one line in step with the line (as ASIENTE_LINEA_VENTA does for a sales
-- line). ITEM_ANTES: the line number its row has, null for a line new to the ledger.
create or alter procedure ASIENTE_LINEA_COMPRA (
  TIPO integer, ID integer, ITEM_ANTES integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15),
  VENCE date, CANT numeric(18,4), FACTOR numeric(18,4), RECIBIDO numeric(18,4), TOTAL numeric(15,2),
  IVAMONTO numeric(15,2), CONSUMO numeric(15,2), ANULADO char(1))
as
declare FECHA date;
declare NIT varchar(20);
declare ANULADA char(1);
declare CANTIDAD numeric(18,4);
declare COSTEO char(1);
declare COSTO numeric(18,4);
declare COSTONIIF numeric(18,4);
declare CONS bigint;
declare U numeric(18,4);
declare EXISTENCIA char(1);
declare BODEGA char(2);
begin
  if (TIPO = 21) then
    select FACO_FECHA, TERC_NIT, FACO_ANULADO, BODE_COD from FACTURAS_COMPRA where FACO_ID = :ID
      into :FECHA, :NIT, :ANULADA, :BODEGA;
  else if (TIPO = 22) then
    select REPR_FECHA, TERC_NIT, REPR_ANULADO, BODE_COD from REMISION_PROVEEDOR where REPR_ID = :ID
      into :FECHA, :NIT, :ANULADA, :BODEGA;
  else if (TIPO = 24) then
    select DVCO_FECHA, TERC_NIT, DVCO_ANULADO, BODE_COD from DEVOLUCIONES_COMPRAS where DVCO_ID = :ID
      into :FECHA, :NIT, :ANULADA, :BODEGA;
  if (ANULADA is null or ANULADA <> 'N') then
    exit;
  -- A line that names no warehouse of its own is the document's.
  BODE = coalesce(nullif(trim(BODE), ''), BODEGA);
  execute procedure EFECTO_LINEA_COMPRA(:TIPO, :ARTI, :CANT, :FACTOR, :RECIBIDO, :TOTAL, :IVAMONTO, :CONSUMO)
    returning_values :CANTIDAD, :COSTEO, :COSTO;
  if (ITEM_ANTES is not null) then
    select MVAR_CONS from MOVIMIENTO_ARTICULO
      where MVAR_TIPODOC = :TIPO and MVAR_IDREF = :ID and MVAR_ITEM = :ITEM_ANTES
      into :CONS;
  if (CONS is null) then
  begin
    if (coalesce(ANULADO, 'N') = 'N' and CANTIDAD <> 0) then
      execute procedure GRABE_MOVIMIENTO(:TIPO, :ID, :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :NIT, :FECHA, :CANTIDAD, :COSTO, :COSTO,
                                         :COSTEO)
        returning_values :CONS, :U, :U, :U, :U;
    exit;
  end
  -- A line changed after it was registered: its row changes in place, so it keeps its place among the
  -- rows of its date; the ledger takes the old effect out and puts the new one in.
  select ARTI_EXIST from ARTICULO where ARTI_COD = :ARTI into :EXISTENCIA;
  if (CANTIDAD = 0 or coalesce(ANULADO, 'N') <> 'N' or EXISTENCIA is null or EXISTENCIA = 'N') then
  begin
    delete from MOVIMIENTO_ARTICULO where MVAR_CONS = :CONS;
    exit;
  end
  if (COSTO < 0) then
    exception E_INVENTARIO 'El costo del artículo ' || ARTI || ' no puede ser negativo.';
  if (COSTEO = 'P') then
    select COSTO, COSTONIIF from COSTO_PROMEDIO(:ARTI, :FECHA) into :COSTO, :COSTONIIF;
  COSTO = coalesce(COSTO, 0);
  COSTONIIF = coalesce(COSTONIIF, COSTO);
  update MOVIMIENTO_ARTICULO set MVAR_ITEM = :ITEM, ARTI_COD = :ARTI, BODE_COD = :BODE, MVAR_LOTE = coalesce(trim(:LOTE), ''),
                                 TERC_NIT = :NIT, MVAR_FECHA = :FECHA, MVAR_CANT = :CANTIDAD, MVAR_COSTEO = :COSTEO,
                                 MVAR_COSTO = :COSTO, MVAR_COSTONIIF = :COSTONIIF,
                                 MVAR_VALOR = PRODUCTO_4(:CANTIDAD, :COSTO), MVAR_VALORNIIF = PRODUCTO_4(:CANTIDAD, :COSTONIIF),
                                 MVAR_ANULADO = 'N'
    where MVAR_CONS = :CONS;
  LOTE = coalesce(trim(LOTE), '');
  if (LOTE <> '' and VENCE is not null) then
    update LOTES set LOTE_VENCE = :VENCE where ARTI_COD = :ARTI and LOTE_NRO = :LOTE and LOTE_VENCE is null;
end^

-- Every line of a registered document again, in item-code order (the order every writer of several
-- items takes them in): NUEVAS 'S' for lines new to the ledger (a draft registered), 'N' for lines whose
-- rows follow a change of the header (date, supplier).
create or alter procedure ASIENTE_LINEAS_COMPRA (TIPO integer, ID integer, ID_ANTES integer, NUEVAS char(1))
as
declare ITEM integer;
declare ARTI varchar(15);
declare BODE char(2);
declare LOTE varchar(15);
declare VENCE date;
declare CANT numeric(18,4);
declare FACTOR numeric(18,4);
declare RECIBIDO numeric(18,4);
declare TOTAL numeric(15,2);
declare IVAMONTO numeric(15,2);
declare CONSUMO numeric(15,2);
declare ANULADO char(1);
begin
  for select FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_LOTE, LOTE_VENCE, FCDE_CANT, FCDE_FACTOR, FCDE_REMISIONADO, FCDE_TOTAL,
             FCDE_IVAMONTO, FCDE_CONSUMO, FCDE_ANULADO
        from FACTURAS_COMPRAS_DETALLE where :TIPO = 21 and FACO_ID in (:ID, :ID_ANTES)
      union all
      select RPVD_ITEM, ARTI_COD, BODE_COD, RPVD_LOTE, LOTE_VENCE, RPVD_CANT, RPVD_FACTOR, 0, RPVD_TOTAL,
             RPVD_IVAMONTO, RPVD_CONSUMO, RPVD_ANULADO
        from REMISION_PROVEEDOR_DET where :TIPO = 22 and REPR_ID in (:ID, :ID_ANTES)
      union all
      select DVCD_ITEM, ARTI_COD, BODE_COD, DVCD_LOTE, LOTE_VENCE, DVCD_CANT, DVCD_FACTOR, 0, DVCD_TOTAL,
             DVCD_IVAMONTO, DVCD_CONSUMO, DVCD_ANULADO
        from DEVOLUCIONES_COMPRAS_DET where :TIPO = 24 and DVCO_ID in (:ID, :ID_ANTES)
      order by 2, 1
      into :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR, :RECIBIDO, :TOTAL, :IVAMONTO, :CONSUMO, :ANULADO do
    execute procedure ASIENTE_LINEA_COMPRA(:TIPO, :ID, iif(:NUEVAS = 'S', null, :ITEM), :ITEM, :ARTI, :BODE, :LOTE, :VENCE,
                                           :CANT, :FACTOR, :RECIBIDO, :TOTAL, :IVAMONTO, :CONSUMO, :ANULADO);
end^

-- A line changed on a document of TIPO (after its update): a line that moves to or from a registered
-- document leaves or reaches the ledger (one its header's registration marked is walked by the header's
-- trigger); a registered document's line whose stock or value changed is written again.
create or alter procedure CAMBIO_LINEA_COMPRA (
  TIPO integer, ID_ANTES integer, ID integer, ITEM_ANTES integer, ITEM integer,
  ARTI_ANTES varchar(15), ARTI varchar(15), BODE_ANTES char(2), BODE char(2), LOTE_ANTES varchar(15), LOTE varchar(15),
  VENCE_ANTES date, VENCE date, CANT_ANTES numeric(18,4), CANT numeric(18,4), FACTOR_ANTES numeric(18,4),
  FACTOR numeric(18,4), RECIBIDO_ANTES numeric(18,4), RECIBIDO numeric(18,4), TOTAL_ANTES numeric(15,2),
  TOTAL numeric(15,2), IVA_ANTES numeric(15,2), IVAMONTO numeric(15,2), CONSUMO_ANTES numeric(15,2),
  CONSUMO numeric(15,2), ANULADO_ANTES char(1), ANULADO char(1))
as
begin
  if (ID_ANTES <= 0 and ID <= 0) then
    exit;
  if (ID_ANTES is distinct from ID) then
  begin
    if (ID_ANTES > 0) then
      execute procedure BORRE_MOVIMIENTO(:TIPO, :ID_ANTES, :ITEM_ANTES);
    if (ID > 0 and ID_ANTES <= 0 and TRANSACCION_MARCADA('REGISTRA_COMPRA' || TIPO, ID)) then
      exit;
    if (ID > 0) then
      execute procedure ASIENTE_LINEA_COMPRA(:TIPO, :ID, null, :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR, :RECIBIDO,
                                             :TOTAL, :IVAMONTO, :CONSUMO, :ANULADO);
    exit;
  end
  if (ITEM is distinct from ITEM_ANTES or ARTI is distinct from ARTI_ANTES or BODE is distinct from BODE_ANTES or
      LOTE is distinct from LOTE_ANTES or VENCE is distinct from VENCE_ANTES or CANT is distinct from CANT_ANTES or
      FACTOR is distinct from FACTOR_ANTES or RECIBIDO is distinct from RECIBIDO_ANTES or TOTAL is distinct from TOTAL_ANTES or
      IVAMONTO is distinct from IVA_ANTES or CONSUMO is distinct from CONSUMO_ANTES or ANULADO is distinct from ANULADO_ANTES) then
    execute procedure ASIENTE_LINEA_COMPRA(:TIPO, :ID, :ITEM_ANTES, :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR, :RECIBIDO,
                                           :TOTAL, :IVAMONTO, :CONSUMO, :ANULADO);
end^

create or alter trigger FACTURAS_COMPRAS_DETALLE_AI for FACTURAS_COMPRAS_DETALLE active after insert position 0 as
begin
  if (new.FACO_ID > 0) then
    execute procedure ASIENTE_LINEA_COMPRA(21, new.FACO_ID, null, new.FCDE_ITEM, new.ARTI_COD, new.BODE_COD, new.FCDE_LOTE,
                                           new.LOTE_VENCE, new.FCDE_CANT, new.FCDE_FACTOR, new.FCDE_REMISIONADO, new.FCDE_TOTAL,
                                           new.FCDE_IVAMONTO, new.FCDE_CONSUMO, new.FCDE_ANULADO);
end^

create or alter trigger FACTURAS_COMPRAS_DETALLE_AU for FACTURAS_COMPRAS_DETALLE active after update position 0 as
begin
  execute procedure CAMBIO_LINEA_COMPRA(21, old.FACO_ID, new.FACO_ID, old.FCDE_ITEM, new.FCDE_ITEM, old.ARTI_COD, new.ARTI_COD,
                                        old.BODE_COD, new.BODE_COD, old.FCDE_LOTE, new.FCDE_LOTE, old.LOTE_VENCE, new.LOTE_VENCE,
                                        old.FCDE_CANT, new.FCDE_CANT, old.FCDE_FACTOR, new.FCDE_FACTOR,
                                        old.FCDE_REMISIONADO, new.FCDE_REMISIONADO, old.FCDE_TOTAL, new.FCDE_TOTAL,
                                        old.FCDE_IVAMONTO, new.FCDE_IVAMONTO, old.FCDE_CONSUMO, new.FCDE_CONSUMO,
                                        old.FCDE_ANULADO, new.FCDE_ANULADO);
end^

create or alter trigger FACTURAS_COMPRAS_DETALLE_AD for FACTURAS_COMPRAS_DETALLE active after delete position 0 as
begin
  if (old.FACO_ID > 0 and not TRANSACCION_MARCADA('BORRA_COMPRA21', old.FACO_ID)) then
    execute procedure BORRE_MOVIMIENTO(21, old.FACO_ID, old.FCDE_ITEM);
end^

create or alter trigger REMISION_PROVEEDOR_DET_AI for REMISION_PROVEEDOR_DET active after insert position 0 as
begin
  if (new.REPR_ID > 0) then
    execute procedure ASIENTE_LINEA_COMPRA(22, new.REPR_ID, null, new.RPVD_ITEM, new.ARTI_COD, new.BODE_COD, new.RPVD_LOTE,
                                           new.LOTE_VENCE, new.RPVD_CANT, new.RPVD_FACTOR, 0, new.RPVD_TOTAL,
                                           new.RPVD_IVAMONTO, new.RPVD_CONSUMO, new.RPVD_ANULADO);
end^

create or alter trigger REMISION_PROVEEDOR_DET_AU for REMISION_PROVEEDOR_DET active after update position 0 as
begin
  execute procedure CAMBIO_LINEA_COMPRA(22, old.REPR_ID, new.REPR_ID, old.RPVD_ITEM, new.RPVD_ITEM, old.ARTI_COD, new.ARTI_COD,
                                        old.BODE_COD, new.BODE_COD, old.RPVD_LOTE, new.RPVD_LOTE, old.LOTE_VENCE, new.LOTE_VENCE,
                                        old.RPVD_CANT, new.RPVD_CANT, old.RPVD_FACTOR, new.RPVD_FACTOR, 0, 0,
                                        old.RPVD_TOTAL, new.RPVD_TOTAL, old.RPVD_IVAMONTO, new.RPVD_IVAMONTO,
                                        old.RPVD_CONSUMO, new.RPVD_CONSUMO, old.RPVD_ANULADO, new.RPVD_ANULADO);
end^

create or alter trigger REMISION_PROVEEDOR_DET_AD for REMISION_PROVEEDOR_DET active after delete position 0 as
begin
  if (old.REPR_ID > 0 and not TRANSACCION_MARCADA('BORRA_COMPRA22', old.REPR_ID)) then
    execute procedure BORRE_MOVIMIENTO(22, old.REPR_ID, old.RPVD_ITEM);
end^

create or alter trigger DEVOLUCIONES_COMPRAS_DET_AI for DEVOLUCIONES_COMPRAS_DET active after insert position 0 as
begin
  if (new.DVCO_ID > 0) then
    execute procedure ASIENTE_LINEA_COMPRA(24, new.DVCO_ID, null, new.DVCD_ITEM, new.ARTI_COD, new.BODE_COD, new.DVCD_LOTE,
                                           new.LOTE_VENCE, new.DVCD_CANT, new.DVCD_FACTOR, 0, new.DVCD_TOTAL,
                                           new.DVCD_IVAMONTO, new.DVCD_CONSUMO, new.DVCD_ANULADO);
end^

create or alter trigger DEVOLUCIONES_COMPRAS_DET_AU for DEVOLUCIONES_COMPRAS_DET active after update position 0 as
begin
  execute procedure CAMBIO_LINEA_COMPRA(24, old.DVCO_ID, new.DVCO_ID, old.DVCD_ITEM, new.DVCD_ITEM, old.ARTI_COD, new.ARTI_COD,
                                        old.BODE_COD, new.BODE_COD, old.DVCD_LOTE, new.DVCD_LOTE, old.LOTE_VENCE, new.LOTE_VENCE,
                                        old.DVCD_CANT, new.DVCD_CANT, old.DVCD_FACTOR, new.DVCD_FACTOR, 0, 0,
                                        old.DVCD_TOTAL, new.DVCD_TOTAL, old.DVCD_IVAMONTO, new.DVCD_IVAMONTO,
                                        old.DVCD_CONSUMO, new.DVCD_CONSUMO, old.DVCD_ANULADO, new.DVCD_ANULADO);
end^

create or alter trigger DEVOLUCIONES_COMPRAS_DET_AD for DEVOLUCIONES_COMPRAS_DET active after delete position 0 as
begin
  if (old.DVCO_ID > 0 and not TRANSACCION_MARCADA('BORRA_COMPRA24', old.DVCO_ID)) then
    execute procedure BORRE_MOVIMIENTO(24, old.DVCO_ID, old.DVCD_ITEM);
end^

-- ---------------------------------------------------------------------------------------------------
-- The headers' triggers, one set per kind, all alike. A registered document keeps its id (its ledger
-- rows, voucher, audit rows and copies refer to it) and an annulment is never undone. Registering
-- writes the insert audit row and moves the prefix past the number; the annulment puts the stock back
-- (ANULE_MOVIMIENTO), takes the voucher away and writes its audit row; the deletion (an
-- administrator's) removes the stock rows and the voucher and writes its audit row. The owner's bulk
-- load (CARGA_MASIVA) writes no audit rows and numbers its prefixes itself, as for every other kind.

-- What the header triggers of every purchase kind check before an update.
create or alter procedure VERIFIQUE_CAMBIO_COMPRA (TIPO integer, ID_ANTES integer, ID integer, DOCUMENTO varchar(20),
                                                   ANULADO_ANTES char(1), ANULADO char(1))
as
begin
  if (ID_ANTES <= 0 and ID > 0) then
    execute procedure MARQUE_TRANSACCION('REGISTRA_COMPRA' || :TIPO, :ID);
  if (ID_ANTES > 0 and ID is distinct from ID_ANTES) then
    exception E_INVENTARIO 'El documento ' || DOCUMENTO || ' ya está registrado y no puede cambiar de identificación.';
  if (ID_ANTES > 0 and ANULADO_ANTES = 'S' and ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'El documento ' || DOCUMENTO || ' está anulado y no puede recuperarse.';
end^

-- A purchase document registered: an insert of a registered one, or a draft given its id (NUEVAS 'S':
-- its lines reach the ledger now, read under either id).
create or alter procedure REGISTRE_DOCUMENTO_COMPRA (TIPO integer, ID integer, ID_ANTES integer, PREFIJO varchar(4),
                                                     NUMERO varchar(6), NUEVAS char(1))
as
begin
  if (NUEVAS = 'N' and CARGA_MASIVA()) then
    exit;
  execute procedure REGISTRE_DOCUMENTO(:TIPO, :ID, :PREFIJO, :NUMERO);
  if (NUEVAS = 'S' and TIPO in (21, 22, 24)) then
    execute procedure ASIENTE_LINEAS_COMPRA(:TIPO, :ID, :ID_ANTES, 'S');
end^

-- The vouchers of a purchase document that is annulled or deleted: its own, and for an invoice its
-- import posting (131) and that posting's closing (137).
create or alter procedure QUITE_CONTABILIZACION_COMPRA (TIPO integer, ID integer)
as
begin
  execute procedure ANULE_CONTABILIZACION(:TIPO, :ID);
  if (TIPO = 21) then
  begin
    execute procedure ANULE_CONTABILIZACION(131, :ID);
    execute procedure ANULE_CONTABILIZACION(137, :ID);
  end
end^

-- The annulment of a registered purchase or supplier account document (db/company/99_cxpagar.sql: the
-- notes, applications and advances share these procedures).
create or alter procedure ANULE_DOCUMENTO_COMPRA (TIPO integer, ID integer, DOCUMENTO varchar(20))
as
begin
  if (TIPO in (21, 22, 24)) then
    execute procedure ANULE_MOVIMIENTO(:TIPO, :ID, null);
  if (TIPO in (21, 22, 24, 51, 52, 53, 55)) then
    execute procedure QUITE_CONTABILIZACION_COMPRA(:TIPO, :ID);
  execute procedure GRABE_AUDITORIA(:TIPO, :ID, 'A', :DOCUMENTO);
end^

-- The deletion of a registered purchase document (after its lines went).
create or alter procedure BORRE_DOCUMENTO_COMPRA (TIPO integer, ID integer, DOCUMENTO varchar(20))
as
begin
  if (TIPO in (21, 22, 24)) then
    execute procedure BORRE_MOVIMIENTO(:TIPO, :ID, null);
  if (TIPO in (21, 22, 24, 51, 52, 53, 55)) then
    execute procedure QUITE_CONTABILIZACION_COMPRA(:TIPO, :ID);
  execute procedure GRABE_AUDITORIA(:TIPO, :ID, 'D', :DOCUMENTO);
end^

-- After an update of a registered header: a draft registered, the annulment, a new number, or a change
-- of date, supplier or warehouse (that of the lines naming none) that every line's row follows (CAMBIA 'S').
create or alter procedure CAMBIO_DOCUMENTO_COMPRA (TIPO integer, ID_ANTES integer, ID integer, PREFIJO varchar(4),
                                                   NUMERO varchar(6), NUMERO_CAMBIA char(1), ANULADO_ANTES char(1),
                                                   ANULADO char(1), CAMBIA char(1))
as
begin
  if (ID <= 0) then
    exit;
  if (ID_ANTES <= 0) then
  begin
    execute procedure REGISTRE_DOCUMENTO_COMPRA(:TIPO, :ID, :ID_ANTES, :PREFIJO, :NUMERO, 'S');
    exit;
  end
  if (ANULADO_ANTES = 'N' and ANULADO = 'S') then
  begin
    execute procedure ANULE_DOCUMENTO_COMPRA(:TIPO, :ID, :PREFIJO || :NUMERO);
    exit;
  end
  if (NUMERO_CAMBIA = 'S') then
    execute procedure AVANCE_PREFIJO(:TIPO, :PREFIJO, :NUMERO);
  if (ANULADO = 'N' and CAMBIA = 'S' and TIPO in (21, 22, 24)) then
    execute procedure ASIENTE_LINEAS_COMPRA(:TIPO, :ID, :ID, 'N');
end^

create or alter trigger FACTURAS_COMPRA_BU for FACTURAS_COMPRA active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_COMPRA(21, old.FACO_ID, new.FACO_ID, old.PREF_PRE || old.FACO_NUMERO,
                                            old.FACO_ANULADO, new.FACO_ANULADO);
end^

create or alter trigger FACTURAS_COMPRA_AI for FACTURAS_COMPRA active after insert position 0 as
begin
  if (new.FACO_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO_COMPRA(21, new.FACO_ID, null, new.PREF_PRE, new.FACO_NUMERO, 'N');
end^

create or alter trigger FACTURAS_COMPRA_AU for FACTURAS_COMPRA active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_COMPRA(21, old.FACO_ID, new.FACO_ID, new.PREF_PRE, new.FACO_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.FACO_NUMERO is distinct from old.FACO_NUMERO, 'S', 'N'),
    old.FACO_ANULADO, new.FACO_ANULADO,
    iif(new.FACO_FECHA is distinct from old.FACO_FECHA or new.TERC_NIT is distinct from old.TERC_NIT or
        new.BODE_COD is distinct from old.BODE_COD, 'S', 'N'));
end^

create or alter trigger FACTURAS_COMPRA_BD for FACTURAS_COMPRA active before delete position 0 as
begin
  if (old.FACO_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_COMPRA21', old.FACO_ID);
end^

create or alter trigger FACTURAS_COMPRA_AD for FACTURAS_COMPRA active after delete position 0 as
begin
  if (old.FACO_ID > 0) then
    execute procedure BORRE_DOCUMENTO_COMPRA(21, old.FACO_ID, old.PREF_PRE || old.FACO_NUMERO);
end^

create or alter trigger REMISION_PROVEEDOR_BU for REMISION_PROVEEDOR active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_COMPRA(22, old.REPR_ID, new.REPR_ID, old.PREF_PRE || old.REPR_NUMERO,
                                            old.REPR_ANULADO, new.REPR_ANULADO);
end^

create or alter trigger REMISION_PROVEEDOR_AI for REMISION_PROVEEDOR active after insert position 0 as
begin
  if (new.REPR_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO_COMPRA(22, new.REPR_ID, null, new.PREF_PRE, new.REPR_NUMERO, 'N');
end^

create or alter trigger REMISION_PROVEEDOR_AU for REMISION_PROVEEDOR active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_COMPRA(22, old.REPR_ID, new.REPR_ID, new.PREF_PRE, new.REPR_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.REPR_NUMERO is distinct from old.REPR_NUMERO, 'S', 'N'),
    old.REPR_ANULADO, new.REPR_ANULADO,
    iif(new.REPR_FECHA is distinct from old.REPR_FECHA or new.TERC_NIT is distinct from old.TERC_NIT or
        new.BODE_COD is distinct from old.BODE_COD, 'S', 'N'));
end^

create or alter trigger REMISION_PROVEEDOR_BD for REMISION_PROVEEDOR active before delete position 0 as
begin
  if (old.REPR_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_COMPRA22', old.REPR_ID);
end^

create or alter trigger REMISION_PROVEEDOR_AD for REMISION_PROVEEDOR active after delete position 0 as
begin
  if (old.REPR_ID > 0) then
    execute procedure BORRE_DOCUMENTO_COMPRA(22, old.REPR_ID, old.PREF_PRE || old.REPR_NUMERO);
end^

create or alter trigger DEVOLUCIONES_COMPRAS_BU for DEVOLUCIONES_COMPRAS active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_COMPRA(24, old.DVCO_ID, new.DVCO_ID, old.PREF_PRE || old.DVCO_NUMERO,
                                            old.DVCO_ANULADO, new.DVCO_ANULADO);
end^

create or alter trigger DEVOLUCIONES_COMPRAS_AI for DEVOLUCIONES_COMPRAS active after insert position 0 as
begin
  if (new.DVCO_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO_COMPRA(24, new.DVCO_ID, null, new.PREF_PRE, new.DVCO_NUMERO, 'N');
end^

create or alter trigger DEVOLUCIONES_COMPRAS_AU for DEVOLUCIONES_COMPRAS active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_COMPRA(24, old.DVCO_ID, new.DVCO_ID, new.PREF_PRE, new.DVCO_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.DVCO_NUMERO is distinct from old.DVCO_NUMERO, 'S', 'N'),
    old.DVCO_ANULADO, new.DVCO_ANULADO,
    iif(new.DVCO_FECHA is distinct from old.DVCO_FECHA or new.TERC_NIT is distinct from old.TERC_NIT or
        new.BODE_COD is distinct from old.BODE_COD, 'S', 'N'));
end^

create or alter trigger DEVOLUCIONES_COMPRAS_BD for DEVOLUCIONES_COMPRAS active before delete position 0 as
begin
  if (old.DVCO_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_COMPRA24', old.DVCO_ID);
end^

create or alter trigger DEVOLUCIONES_COMPRAS_AD for DEVOLUCIONES_COMPRAS active after delete position 0 as
begin
  if (old.DVCO_ID > 0) then
    execute procedure BORRE_DOCUMENTO_COMPRA(24, old.DVCO_ID, old.PREF_PRE || old.DVCO_NUMERO);
end^

create or alter trigger ORDENES_COMPRA_BU for ORDENES_COMPRA active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_COMPRA(23, old.ORDC_ID, new.ORDC_ID, old.PREF_PRE || old.ORDC_NUMERO,
                                            old.ORDC_ANULADO, new.ORDC_ANULADO);
end^

create or alter trigger ORDENES_COMPRA_AI for ORDENES_COMPRA active after insert position 0 as
begin
  if (new.ORDC_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO_COMPRA(23, new.ORDC_ID, null, new.PREF_PRE, new.ORDC_NUMERO, 'N');
end^

create or alter trigger ORDENES_COMPRA_AU for ORDENES_COMPRA active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_COMPRA(23, old.ORDC_ID, new.ORDC_ID, new.PREF_PRE, new.ORDC_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.ORDC_NUMERO is distinct from old.ORDC_NUMERO, 'S', 'N'),
    old.ORDC_ANULADO, new.ORDC_ANULADO, 'N');
end^

create or alter trigger ORDENES_COMPRA_AD for ORDENES_COMPRA active after delete position 0 as
begin
  if (old.ORDC_ID > 0) then
    execute procedure BORRE_DOCUMENTO_COMPRA(23, old.ORDC_ID, old.PREF_PRE || old.ORDC_NUMERO);
end^

create or alter trigger COTIZACION_PROVEEDOR_BU for COTIZACION_PROVEEDOR active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_COMPRA(25, old.COPR_ID, new.COPR_ID, old.PREF_PRE || old.COPR_NUMERO,
                                            old.COPR_ANULADO, new.COPR_ANULADO);
end^

create or alter trigger COTIZACION_PROVEEDOR_AI for COTIZACION_PROVEEDOR active after insert position 0 as
begin
  if (new.COPR_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO_COMPRA(25, new.COPR_ID, null, new.PREF_PRE, new.COPR_NUMERO, 'N');
end^

create or alter trigger COTIZACION_PROVEEDOR_AU for COTIZACION_PROVEEDOR active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_COMPRA(25, old.COPR_ID, new.COPR_ID, new.PREF_PRE, new.COPR_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.COPR_NUMERO is distinct from old.COPR_NUMERO, 'S', 'N'),
    old.COPR_ANULADO, new.COPR_ANULADO, 'N');
end^

create or alter trigger COTIZACION_PROVEEDOR_AD for COTIZACION_PROVEEDOR active after delete position 0 as
begin
  if (old.COPR_ID > 0) then
    execute procedure BORRE_DOCUMENTO_COMPRA(25, old.COPR_ID, old.PREF_PRE || old.COPR_NUMERO);
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The purchase documents' crossings (what CRUCES_DOCUMENTOS lists besides the entries): "USO" the listed
-- document uses the given one, "ORIGEN" the given one came from it. Only live registered documents.
--   an order (23):     invoices and remissions that fill it (USO);
--   a remission (22):  invoices that take it up and returns of it (USO); its order (ORIGEN);
--   an invoice (21):   returns of it (USO); its order and its remission (ORIGEN);
--   a return (24):     its invoice and its remission (ORIGEN).

set term ^ ;

create or alter procedure CRUCES_COMPRAS (TIPODOC integer, IDDOC integer)
returns (TIPODES integer, NOMTIPO varchar(8), PREFIJO varchar(4), NUMERO varchar(8), FECHA date, ID integer,
         USOORI varchar(6))
as
declare ORDEN integer;
declare REMISION integer;
declare FACTURA integer;
begin
  USOORI = 'USO';
  for select 21, FACO_ID, PREF_PRE, FACO_NUMERO, FACO_FECHA from FACTURAS_COMPRA
        where FACO_ID > 0 and FACO_ANULADO = 'N'
          and ((:TIPODOC = 23 and FACO_ORDENID = :IDDOC) or (:TIPODOC = 22 and FACO_REMID = :IDDOC))
      union all
      select 22, REPR_ID, PREF_PRE, REPR_NUMERO, REPR_FECHA from REMISION_PROVEEDOR
        where :TIPODOC = 23 and REPR_ORDENID = :IDDOC and REPR_ID > 0 and REPR_ANULADO = 'N'
      union all
      select 24, DVCO_ID, PREF_PRE, DVCO_NUMERO, DVCO_FECHA from DEVOLUCIONES_COMPRAS
        where DVCO_ID > 0 and DVCO_ANULADO = 'N'
          and ((:TIPODOC = 21 and DVCO_FACTID = :IDDOC) or (:TIPODOC = 22 and DVCO_REMID = :IDDOC))
      into :TIPODES, :ID, :PREFIJO, :NUMERO, :FECHA do
  begin
    NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPODES);
    suspend;
  end
  -- What the document came from.
  if (TIPODOC = 21) then
    select FACO_ORDENID, FACO_REMID from FACTURAS_COMPRA where FACO_ID = :IDDOC into :ORDEN, :REMISION;
  else if (TIPODOC = 22) then
    select REPR_ORDENID from REMISION_PROVEEDOR where REPR_ID = :IDDOC into :ORDEN;
  else if (TIPODOC = 24) then
    select DVCO_FACTID, DVCO_REMID from DEVOLUCIONES_COMPRAS where DVCO_ID = :IDDOC into :FACTURA, :REMISION;
  USOORI = 'ORIGEN';
  for select 23, ORDC_ID, PREF_PRE, ORDC_NUMERO, ORDC_FECHA from ORDENES_COMPRA where ORDC_ID = :ORDEN and ORDC_ID > 0
      union all
      select 22, REPR_ID, PREF_PRE, REPR_NUMERO, REPR_FECHA from REMISION_PROVEEDOR where REPR_ID = :REMISION and REPR_ID > 0
      union all
      select 21, FACO_ID, PREF_PRE, FACO_NUMERO, FACO_FECHA from FACTURAS_COMPRA where FACO_ID = :FACTURA and FACO_ID > 0
      into :TIPODES, :ID, :PREFIJO, :NUMERO, :FECHA do
  begin
    NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPODES);
    suspend;
  end
end^

set term ; ^
