-- Items and their catalogues: warehouses (with their users and accepted families), families, groups
-- and sub-groups, brands and sub-brands, VAT rates, the item itself with its units, bar codes, lots,
-- stands and reminders, the price lists with the prices of each item, and the points of sale.
--
-- BODEGA, FAMILIA_INVENTARIO and GRUPO_INVENTARIO were first created with fewer columns: every column
-- they gained since stands in the CREATE TABLE and again as an ALTER TABLE ... ADD below it, so an
-- older database gets it on upgrade. The minimum / maximum report (EXISTENCIAS_MINYMAX) stands with the
-- stock procedures it reads, in 22_servicios_articulo.sql.

create table BODEGA (
  BODE_COD         char(2) not null,
  BODE_NOM         varchar(40),
  BODE_ACTIVA      char(1) default 'S',
  BODE_ID          integer default 0 not null,
  BODE_PROY        varchar(4),
  BODE_CENTRO      varchar(4),
  BODE_SUBC        varchar(4),
  SUCU_ID          integer,
  BODE_LOTES       char(1) default 'N',
  BODE_FACTURA     char(1) default 'N',
  BODE_USUARIO     varchar(10),
  BODE_AUTO        char(1) default 'N',
  BODE_TERCERO     char(1) default 'N',
  BODE_REPLICA     varchar(255),
  BODE_PREFENTREP  varchar(4),
  BODE_PREFSALREP  varchar(4),
  constraint PK_BODEGA primary key (BODE_COD)
);

alter table BODEGA add BODE_ID integer default 0 not null;
alter table BODEGA add BODE_PROY varchar(4);
alter table BODEGA add BODE_CENTRO varchar(4);
alter table BODEGA add BODE_SUBC varchar(4);
alter table BODEGA add SUCU_ID integer;
alter table BODEGA add BODE_LOTES char(1) default 'N';
alter table BODEGA add BODE_FACTURA char(1) default 'N';
alter table BODEGA add BODE_USUARIO varchar(10);
alter table BODEGA add BODE_AUTO char(1) default 'N';
alter table BODEGA add BODE_TERCERO char(1) default 'N';
alter table BODEGA add BODE_REPLICA varchar(255);
alter table BODEGA add BODE_PREFENTREP varchar(4);
alter table BODEGA add BODE_PREFSALREP varchar(4);

-- The users that may work with a warehouse (INVENTARIO "FILTRAR BODEGAS POR USUARIO").
create table BODEGAS_USUARIO (
  BODE_COD  char(2) not null,
  USER_COD  varchar(10) not null,
  constraint PK_BODEGAS_USUARIO primary key (BODE_COD, USER_COD),
  constraint FK_BODEGAS_USUARIO_BODEGA foreign key (BODE_COD) references BODEGA (BODE_COD)
    on update cascade on delete cascade
);

create table FAMILIA_INVENTARIO (
  FAIN_COD          char(2) not null,
  FAIN_NOM          varchar(60),
  FAIN_BASEPRECIO   varchar(10),
  FAIN_DEC1818      char(1) default 'N',
  FAIN_CTAINV       varchar(20),
  FAIN_CTAVNT       varchar(20),
  FAIN_CTADEV       varchar(20),
  FAIN_CTAIVAC      varchar(20),
  FAIN_CTAIVAV      varchar(20),
  FAIN_CTACMP       varchar(20),
  FAIN_CTACOS       varchar(20),
  FAIN_CTARTFV      varchar(20),
  FAIN_CTARTFC      varchar(20),
  FAIN_CTAIVADV     varchar(20),
  FAIN_CTAIVADC     varchar(20),
  FAIN_CTAINVNIIF   varchar(20),
  FAIN_CTAVTANIIF   varchar(20),
  FAIN_CTADEVNIIF   varchar(20),
  FAIN_CTAIVACNIIF  varchar(20),
  FAIN_CTAIVAVNIIF  varchar(20),
  FAIN_CTACMPNIIF   varchar(20),
  FAIN_CTACOSNIIF   varchar(20),
  FAIN_CTARTFVNIIF  varchar(20),
  FAIN_CTARTFCNIIF  varchar(20),
  FAIN_CTAIVDVNIIF  varchar(20),
  FAIN_CTAIVDCNIIF  varchar(20),
  FAIN_CTARTCRNIIF  varchar(20),
  FAIN_CTARICANIIF  varchar(20),
  constraint PK_FAMILIA_INVENTARIO primary key (FAIN_COD)
);

alter table FAMILIA_INVENTARIO add FAIN_BASEPRECIO varchar(10);
alter table FAMILIA_INVENTARIO add FAIN_DEC1818 char(1) default 'N';
alter table FAMILIA_INVENTARIO add FAIN_CTAINV varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTAVNT varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTADEV varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTAIVAC varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTAIVAV varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTACMP varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTACOS varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTARTFV varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTARTFC varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTAIVADV varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTAIVADC varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTAINVNIIF varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTAVTANIIF varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTADEVNIIF varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTAIVACNIIF varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTAIVAVNIIF varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTACMPNIIF varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTACOSNIIF varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTARTFVNIIF varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTARTFCNIIF varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTAIVDVNIIF varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTAIVDCNIIF varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTARTCRNIIF varchar(20);
alter table FAMILIA_INVENTARIO add FAIN_CTARICANIIF varchar(20);

create table GRUPO_INVENTARIO (
  FAIN_COD          char(2) not null,
  GRIN_COD          char(3) not null,
  GRIN_NOM          varchar(60),
  GRIN_COMI         numeric(15,4),
  GRIN_DSCTO        numeric(15,4),
  GRIN_COMIM        numeric(15,2),
  GRIN_SUGAUTO      char(1) default 'N',
  GRIN_IDTIENDA     integer,
  GRIN_CTAINV       varchar(20),
  GRIN_CTAVNT       varchar(20),
  GRIN_CTADEV       varchar(20),
  GRIN_CTACMP       varchar(20),
  GRIN_CTACOS       varchar(20),
  GRIN_CTAIVAV      varchar(20),
  GRIN_CTAIVAC      varchar(20),
  GRIN_CTAIVADV     varchar(20),
  GRIN_CTAIVADC     varchar(20),
  GRIN_CTARTFV      varchar(20),
  GRIN_CTARTFC      varchar(20),
  GRIN_CTAINVNIIF   varchar(20),
  GRIN_CTAVTANIIF   varchar(20),
  GRIN_CTADEVNIIF   varchar(20),
  GRIN_CTACMPNIIF   varchar(20),
  GRIN_CTACOSNIIF   varchar(20),
  GRIN_CTAIVAVNIIF  varchar(20),
  GRIN_CTAIVACNIIF  varchar(20),
  GRIN_CTAIVDVNIIF  varchar(20),
  GRIN_CTAIVDCNIIF  varchar(20),
  GRIN_CTARTFVNIIF  varchar(20),
  GRIN_CTARTFCNIIF  varchar(20),
  GRIN_CTARTCRNIIF  varchar(20),
  GRIN_CTARICANIIF  varchar(20),
  GRIN_RTFBASE      numeric(15,2),
  GRIN_RTFPORC      numeric(15,4),
  GRIN_IMAGEN       blob sub_type 0,
  constraint PK_GRUPO_INVENTARIO primary key (FAIN_COD, GRIN_COD)
);

alter table GRUPO_INVENTARIO add GRIN_COMI numeric(15,4);
alter table GRUPO_INVENTARIO add GRIN_DSCTO numeric(15,4);
alter table GRUPO_INVENTARIO add GRIN_COMIM numeric(15,2);
alter table GRUPO_INVENTARIO add GRIN_SUGAUTO char(1) default 'N';
alter table GRUPO_INVENTARIO add GRIN_IDTIENDA integer;
alter table GRUPO_INVENTARIO add GRIN_CTAINV varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTAVNT varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTADEV varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTACMP varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTACOS varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTAIVAV varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTAIVAC varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTAIVADV varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTAIVADC varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTARTFV varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTARTFC varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTAINVNIIF varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTAVTANIIF varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTADEVNIIF varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTACMPNIIF varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTACOSNIIF varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTAIVAVNIIF varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTAIVACNIIF varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTAIVDVNIIF varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTAIVDCNIIF varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTARTFVNIIF varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTARTFCNIIF varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTARTCRNIIF varchar(20);
alter table GRUPO_INVENTARIO add GRIN_CTARICANIIF varchar(20);
alter table GRUPO_INVENTARIO add GRIN_RTFBASE numeric(15,2);
alter table GRUPO_INVENTARIO add GRIN_RTFPORC numeric(15,4);
alter table GRUPO_INVENTARIO add GRIN_IMAGEN blob sub_type 0;
-- The groups of a family go with it when it changes its code or is deleted.
alter table GRUPO_INVENTARIO add constraint FK_GRUPO_INVENTARIO_FAMILIA foreign key (FAIN_COD)
  references FAMILIA_INVENTARIO (FAIN_COD) on update cascade on delete cascade;

create table SUBGRUPO_INVENTARIO (
  FAIN_COD     char(2) not null,
  GRIN_COD     char(3) not null,
  SGIN_COD     varchar(3) not null,
  SGIN_NOM     varchar(60),
  SGIN_DESDE   varchar(15),
  SGIN_HASTA   varchar(15),
  SGIN_IMAGEN  blob sub_type 0,
  SGIN_PMA     char(1) default 'N',
  constraint PK_SUBGRUPO_INVENTARIO primary key (FAIN_COD, GRIN_COD, SGIN_COD),
  constraint FK_SUBGRUPO_INVENTARIO_GRUPO foreign key (FAIN_COD, GRIN_COD)
    references GRUPO_INVENTARIO (FAIN_COD, GRIN_COD) on update cascade on delete cascade
);

-- The families and groups a warehouse accepts (TfdmArt.grupo_bodega).
create table BODEGAS_FAMILIA (
  BODE_COD  char(2) not null,
  FAIN_COD  char(2) not null,
  GRIN_COD  char(3) not null,
  constraint PK_BODEGAS_FAMILIA primary key (BODE_COD, FAIN_COD, GRIN_COD),
  constraint FK_BODEGAS_FAMILIA_BODEGA foreign key (BODE_COD) references BODEGA (BODE_COD)
    on update cascade on delete cascade,
  constraint FK_BODEGAS_FAMILIA_GRUPO foreign key (FAIN_COD, GRIN_COD)
    references GRUPO_INVENTARIO (FAIN_COD, GRIN_COD) on update cascade on delete cascade
);

create table MARCAS (
  MARC_COD        varchar(3) not null,
  MARC_NOM        varchar(30),
  MARC_DSCTO      numeric(15,4),
  MARC_COMIPOR    numeric(15,4),
  MARC_PROVEEDOR  varchar(20),
  MARC_TIENDA     integer,
  constraint PK_MARCAS primary key (MARC_COD)
);

create table SUBMARCA (
  MARC_COD    varchar(3) not null,
  SUBM_COD    varchar(4) not null,
  SUBM_NOM    varchar(60),
  SUBM_DSCTO  numeric(15,4),
  constraint PK_SUBMARCA primary key (MARC_COD, SUBM_COD),
  constraint FK_SUBMARCA_MARCA foreign key (MARC_COD) references MARCAS (MARC_COD)
    on update cascade on delete cascade
);

create table TARIFA_IVA (
  TAIV_COD          integer not null,
  TAIV_PORC         numeric(15,4) default 0,
  TAIV_NOMBRE       varchar(30),
  TAIV_CTAVTA       varchar(20),
  TAIV_CTADEV       varchar(20),
  TAIV_CTAIVACMP    varchar(20),
  TAIV_CTAIVAVNT    varchar(20),
  TAIV_CTAIVADV     varchar(20),
  TAIV_CTAIVADC     varchar(20),
  TAIV_CTAINV       varchar(20),
  TAIV_CTACOMP      varchar(20),
  TAIV_CTACOSTO     varchar(20),
  TAIV_CTAVTANIIF   varchar(20),
  TAIV_CTADEVNIIF   varchar(20),
  TAIV_CTAIVAVNIIF  varchar(20),
  TAIV_CTAIVACNIIF  varchar(20),
  TAIV_CTAIVDVNIIF  varchar(20),
  TAIV_CTAIVDCNIIF  varchar(20),
  TAIV_CTAINVNIIF   varchar(20),
  TAIV_CTACMPNIIF   varchar(20),
  TAIV_CTACOSNIIF   varchar(20),
  TAIV_TIENDA       integer,
  constraint PK_TARIFA_IVA primary key (TAIV_COD)
);

-- Rate 0 is the one a new item starts with; it exists from the start and is never overwritten.
insert into TARIFA_IVA (TAIV_COD, TAIV_PORC, TAIV_NOMBRE)
  select 0, 0, 'EXCLUIDO' from RDB$DATABASE where not exists (select 1 from TARIFA_IVA where TAIV_COD = 0);

-- What a user searches by is compared without regard to case or accents: "azúcar", "AZUCAR" and
-- "Azucar" are the same word. The columns searched take the collation through these domains, so every
-- comparison, LIKE and order of them (and their indexes) follows it; a code, which is a key, keeps its
-- exact comparison and a search applies the collation to it in the statement. WIN_PTBR is the
-- engine's collation of WIN1252 that ignores case and accents (ñ counts as n); it orders as Spanish
-- is ordered today (ch and ll inside c and l).
create collation WIN1252_CI_AI for WIN1252 from WIN_PTBR case insensitive accent insensitive;
create domain D_BUSQUEDA_60 as varchar(60) character set WIN1252 collate WIN1252_CI_AI;
create domain D_BUSQUEDA_30 as varchar(30) character set WIN1252 collate WIN1252_CI_AI;

create table ARTICULO (
  ARTI_COD         varchar(15) not null,
  ARTI_DES         D_BUSQUEDA_60,
  ARTI_DESCORTA    D_BUSQUEDA_30,
  ARTI_DESVAR      char(1) default 'N',
  ARTI_UNIDAD      varchar(8),
  ARTI_FECHA       date,
  FAIN_COD         char(2),
  GRIN_COD         char(3),
  SGIN_COD         varchar(3),
  MARC_COD         varchar(3),
  ARTI_SUBM        varchar(4),
  ESAR_COD         char(1) default 'A',
  ARTI_EXIST       char(1) default 'B',
  TAIV_COD         integer default 0,
  ARTI_CONSUMO     numeric(15,2) default 0,
  ARTI_FOMENTO     numeric(15,4),
  ARTI_INALC       numeric(15,4),
  ARTI_PORCARAN    numeric(15,4),
  ARTI_INVIMA      varchar(15),
  ARTI_VALORBONO   numeric(15,2) default 0,
  ARTI_MAX         numeric(18,4) default 0,
  ARTI_MIN         numeric(18,4) default 0,
  ARTI_DIAS        integer default 0,
  ARTI_DIANALIS    integer,
  ARTI_VIDAUTIL    smallint,
  ARTI_TIPOCMP     char(1),
  ARTI_CANTMAX     numeric(18,4),
  ARTI_CALIDAD     char(1),
  ARTI_CANTSUC     char(1),
  ARTI_CONSUMIR    char(1),
  ARTI_BASECONS    char(1),
  ARTI_MARGDEV     numeric(15,4),
  ARTI_FACCONS     numeric(15,4),
  ARTI_TIPO        char(1) default 'A',
  ARTI_PRECIO      numeric(15,2) default 0,
  ARTI_ENSAMBLE    char(1) default 'N',
  ARTI_CLASE       char(1),
  ARTI_PRODCANT    char(1),
  ARTI_CICLO       integer,
  ARTI_TIENDA      char(1),
  ARTI_MERMA       numeric(15,4),
  ARTI_SOBRANTE    varchar(15),
  ARTI_PORCSOBR    numeric(15,4),
  ARTI_REUSOB      char(1),
  ARTI_DEC2799     char(1),
  ARTI_PESO        numeric(15,4),
  ARTI_ANCHO       numeric(15,4),
  ARTI_ALTO        numeric(15,4),
  ARTI_LARGO       numeric(15,4),
  ARTI_OBS         blob sub_type text,
  ARTI_FOTO        blob sub_type 0,
  ARTI_IMPOTRO     numeric(15,4),
  ARTI_USUARIO     varchar(10),
  ARTI_SOBTOT      char(1),
  ARTI_DTOMAX      numeric(15,4),
  ARTI_PESOAUTO    char(1) default 'N',
  constraint PK_ARTICULO primary key (ARTI_COD),
  constraint CK_ARTICULO_EXIST check (ARTI_EXIST is null or ARTI_EXIST in ('N', 'B', 'L')),
  constraint CK_ARTICULO_ESTADO check (ESAR_COD is null or ESAR_COD in ('A', 'N', 'I')),
  constraint FK_ARTICULO_FAMILIA foreign key (FAIN_COD) references FAMILIA_INVENTARIO (FAIN_COD),
  constraint FK_ARTICULO_GRUPO foreign key (FAIN_COD, GRIN_COD) references GRUPO_INVENTARIO (FAIN_COD, GRIN_COD),
  constraint FK_ARTICULO_SUBGRUPO foreign key (FAIN_COD, GRIN_COD, SGIN_COD)
    references SUBGRUPO_INVENTARIO (FAIN_COD, GRIN_COD, SGIN_COD),
  constraint FK_ARTICULO_MARCA foreign key (MARC_COD) references MARCAS (MARC_COD),
  constraint FK_ARTICULO_SUBMARCA foreign key (MARC_COD, ARTI_SUBM) references SUBMARCA (MARC_COD, SUBM_COD),
  constraint FK_ARTICULO_TARIFA foreign key (TAIV_COD) references TARIFA_IVA (TAIV_COD)
);

-- A company made before the descriptions were searched this way gets the domains (its description
-- index is made again in their order).
alter table ARTICULO alter ARTI_DES type D_BUSQUEDA_60;
alter table ARTICULO alter ARTI_DESCORTA type D_BUSQUEDA_30;

-- The item list searches and orders by description from a typed text on.
create index IX_ARTICULO_DES on ARTICULO (ARTI_DES);
-- ... and by code, compared as the searches compare it.
create index IX_ARTICULO_COD_BUSQUEDA on ARTICULO computed by (ARTI_COD collate WIN1252_CI_AI);

-- The units of an item besides its base unit (ARTI_UNIDAD, factor 1). A factor of 0 or below would
-- turn every quantity or price of the unit into nothing, so the database refuses it.
create table UNIDAD_ARTICULO (
  ARTI_COD     varchar(15) not null,
  UNAR_UNIDAD  varchar(8) not null,
  UNAR_FACCAN  numeric(18,4) default 1 not null,
  UNAR_FACPRE  numeric(18,4) default 1 not null,
  UNAR_ACTIVA  char(1) default 'S',
  UNAR_COMPRA  char(1) default 'S',
  UNAR_VENTA   char(1) default 'S',
  UNAR_PTOVTA  char(1) default 'S',
  constraint PK_UNIDAD_ARTICULO primary key (ARTI_COD, UNAR_UNIDAD),
  constraint FK_UNIDAD_ARTICULO_ARTICULO foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade,
  constraint CK_UNIDAD_ARTICULO_FACCAN check (UNAR_FACCAN > 0),
  constraint CK_UNIDAD_ARTICULO_FACPRE check (UNAR_FACPRE > 0)
);

-- A bar code names one item only: it is the key of the table.
create table BARRAS_ARTICULO (
  ARTI_COD     varchar(15) not null,
  COBA_COD     varchar(15) not null,
  COBA_DES     varchar(60),
  COBA_UNIDAD  varchar(8),
  COBA_ACTIVO  char(1) default 'S',
  constraint PK_BARRAS_ARTICULO primary key (COBA_COD),
  constraint FK_BARRAS_ARTICULO_ARTICULO foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade
);

-- The lots of an item, whatever the warehouse: expiry date and the date of the lot's first stock effect
-- (kept by the stock ledger).
create table LOTES (
  ARTI_COD    varchar(15) not null,
  LOTE_NRO    varchar(15) not null,
  LOTE_VENCE  date,
  LOTE_FECHA  date,
  constraint PK_LOTES primary key (ARTI_COD, LOTE_NRO),
  constraint FK_LOTES_ARTICULO foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade
);

-- The shelf place of an item in a warehouse, with its own minimum and maximum there.
create table STANDS (
  ARTI_COD      varchar(15) not null,
  STAND_BODEGA  char(2) not null,
  STAND_COD     varchar(15),
  STAND_DESC    varchar(60),
  STAND_MAX     numeric(18,4),
  STAND_MIN     numeric(18,4),
  constraint PK_STANDS primary key (ARTI_COD, STAND_BODEGA),
  constraint FK_STANDS_ARTICULO foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade,
  constraint FK_STANDS_BODEGA foreign key (STAND_BODEGA) references BODEGA (BODE_COD)
    on update cascade on delete cascade
);

create table ARTICULO_ALERTAS (
  ARTI_COD       varchar(15) not null,
  ARTI_ITEM      integer not null,
  ARAL_MENSAJE   varchar(255),
  ARAL_FECHAINI  date,
  ARAL_FECHAFIN  date,
  ARAL_USUARIO   varchar(10),
  constraint PK_ARTICULO_ALERTAS primary key (ARTI_COD, ARTI_ITEM),
  constraint FK_ARTICULO_ALERTAS_ARTICULO foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade
);

create table LISTA_PRECIOS (
  LIPR_COD        integer not null,
  LIPR_NOM        varchar(30) not null,
  LIPR_COMI       numeric(15,4),
  LIPR_DIASMAX    integer,
  LIPR_FECINI     date,
  LIPR_FECFIN     date,
  LIPR_MARGEN     numeric(15,4),
  LIPR_UTIL       numeric(15,4),
  LIPR_COMIMONTO  numeric(15,2),
  LIPR_MODIF      char(1) default 'S',
  SUCU_ID         integer default 0,
  LIPR_AUTO       char(1) default 'N',
  LIPR_DIASEM     smallint default 0,
  LIPR_HORAINI    time,
  LIPR_HORAFIN    time,
  LIPR_DSCTO      numeric(15,4),
  LIPR_PREDET     char(1),
  constraint PK_LISTA_PRECIOS primary key (LIPR_COD)
);

create table PRECIOS_ARTICULO (
  LIPR_COD        integer not null,
  ARTI_COD        varchar(15) not null,
  PRAR_FIJO       numeric(15,2),
  PRAR_MARGEN     numeric(15,4),
  PRAR_UTIL       numeric(15,4),
  PRAR_AUTO       char(1) default 'N',
  PRAR_CONSUMO    numeric(15,2),
  PRAR_COMI       numeric(15,4),
  PRAR_COMIMONTO  numeric(15,2),
  PRAR_CANTMIN    numeric(15,4) default 0,
  PRAR_DTO1       numeric(15,4),
  PRAR_DTO2       numeric(15,4),
  PRAR_COMIC      numeric(15,4),
  PRAR_REDON      smallint default 0,
  PRAR_NOMBRE     varchar(60),
  constraint PK_PRECIOS_ARTICULO primary key (LIPR_COD, ARTI_COD),
  constraint FK_PRECIOS_ARTICULO_LISTA foreign key (LIPR_COD) references LISTA_PRECIOS (LIPR_COD)
    on update cascade on delete cascade,
  constraint FK_PRECIOS_ARTICULO_ARTICULO foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade
);

create table PUNTO_VENTA (
  PTVT_ID      integer not null,
  PTVT_NOM     varchar(60),
  PTVT_RESP    varchar(60),
  SUCU_ID      integer default 0,
  PTVT_ACTIVO  char(1) default 'S',
  CAJA_ID      integer,
  BODE_COD     char(2),
  constraint PK_PUNTO_VENTA primary key (PTVT_ID)
);

-- The stock and item rules of the database refuse with this exception and a message of their own.
create exception E_INVENTARIO 'Error de inventario';

set term ^ ;

-- A bar code is never the code of another item: what the user types must name one item only.
create or alter trigger BARRAS_ARTICULO_BIU for BARRAS_ARTICULO active before insert or update position 0 as
begin
  new.COBA_COD = trim(new.COBA_COD);
  if (exists (select 1 from ARTICULO where ARTI_COD = new.COBA_COD and ARTI_COD <> new.ARTI_COD)) then
    exception E_INVENTARIO 'El código de barras ' || new.COBA_COD || ' es el código de otro artículo.';
end^

create or alter trigger ARTICULO_BIU for ARTICULO active before insert or update position 0 as
begin
  if (inserting or new.ARTI_COD <> old.ARTI_COD) then
    if (exists (select 1 from BARRAS_ARTICULO where COBA_COD = new.ARTI_COD and ARTI_COD <> new.ARTI_COD)) then
      exception E_INVENTARIO 'El código ' || new.ARTI_COD || ' es un código de barras de otro artículo.';
end^

-- Audit rows of the item card (type 101), of brands (204) and of sub-brands (205, code = brand, one
-- separator, sub-brand): the card shows the latest and the brand replication reads those of the day.
create or alter trigger ARTICULO_AUDITORIA for ARTICULO active after insert or update or delete position 10 as
begin
  if (inserting) then
    execute procedure GRABE_AUDITORIA(101, 0, 'I', new.ARTI_COD);
  else if (updating) then
    execute procedure GRABE_AUDITORIA(101, 0, 'U', new.ARTI_COD);
  else
    execute procedure GRABE_AUDITORIA(101, 0, 'D', old.ARTI_COD);
end^

create or alter trigger MARCAS_AUDITORIA for MARCAS active after insert or update or delete position 10 as
begin
  if (inserting) then
    execute procedure GRABE_AUDITORIA(204, 0, 'I', new.MARC_COD);
  else if (updating) then
    execute procedure GRABE_AUDITORIA(204, 0, 'U', new.MARC_COD);
  else
    execute procedure GRABE_AUDITORIA(204, 0, 'D', old.MARC_COD);
end^

create or alter trigger SUBMARCA_AUDITORIA for SUBMARCA active after insert or update or delete position 10 as
begin
  if (inserting) then
    execute procedure GRABE_AUDITORIA(205, 0, 'I', new.MARC_COD || '-' || new.SUBM_COD);
  else if (updating) then
    execute procedure GRABE_AUDITORIA(205, 0, 'U', new.MARC_COD || '-' || new.SUBM_COD);
  else
    execute procedure GRABE_AUDITORIA(205, 0, 'D', old.MARC_COD || '-' || old.SUBM_COD);
end^

set term ; ^
