-- Production (document types 19, 20, 28, 29): the production order asks for a quantity of a product,
-- with its materials and set-up processes; product entries, material exits and material returns are
-- made on it while it is active, and its closing records the machine and labour time it took.
-- docs/produccion.md tells the order's states, what reaches the stock ledger and the books, and the
-- inner working of every procedure.

-- ---------------------------------------------------------------------------------------------------
-- Masters: the production machines (fixed assets with a cost per minute), the labour profiles, the
-- standard minutes per unit of a product on each, and the production accounting interfaces.

create table MAQUINA_PRODUCCION (
  ACFJ_COD          varchar(15) not null,
  PRMQ_DESCRIPCION  varchar(60),
  PRMQ_VRMINUTO     numeric(15,2) default 0,
  PRMQ_OBS          blob sub_type text,
  constraint PK_MAQUINA_PRODUCCION primary key (ACFJ_COD)
);

create sequence GEN_PERFIL_PRODUCCION;

create table PERFIL_PRODUCCION (
  PRRH_ID           integer not null,
  PRRH_NOMBRE       varchar(60) not null,
  PRRH_VRMINUTO     numeric(15,2) default 0,
  constraint PK_PERFIL_PRODUCCION primary key (PRRH_ID)
);

-- Machine minutes per unit of the product (in the unit the orders are made in).
create table ARTICULOS_ACTIVOFIJO_PROD (
  ARTI_COD          varchar(15) not null,
  ACFJ_COD          varchar(15) not null,
  APAF_MINUTOS      numeric(15,4) default 0,
  constraint PK_ARTICULOS_ACTIVOFIJO_PROD primary key (ARTI_COD, ACFJ_COD),
  constraint FK_ARTI_ACTFIJO_PROD_ART foreign key (ARTI_COD) references ARTICULO (ARTI_COD) on delete cascade,
  constraint FK_ARTI_ACTFIJO_PROD_MAQ foreign key (ACFJ_COD) references MAQUINA_PRODUCCION (ACFJ_COD)
);

-- Labour minutes per unit of the product.
create table ARTICULOS_PERFIL_PROD (
  ARTI_COD          varchar(15) not null,
  PRRH_ID           integer not null,
  APRH_MINUTOS      numeric(15,4) default 0,
  constraint PK_ARTICULOS_PERFIL_PROD primary key (ARTI_COD, PRRH_ID),
  constraint FK_ARTI_PERFIL_PROD_ART foreign key (ARTI_COD) references ARTICULO (ARTI_COD) on delete cascade,
  constraint FK_ARTI_PERFIL_PROD_PER foreign key (PRRH_ID) references PERFIL_PRODUCCION (PRRH_ID)
);

create sequence GEN_INTERFAZ_PRODUCCION;

-- The production side's own accounting interfaces per document type and prefix (Tfdmpro::abre_interfaz).
create table INTERFAZ_PRODUCCION (
  INPR_ID           integer not null,
  TIDO_COD          integer not null,
  PREF_PRE          varchar(4) not null,
  INPR_NOMBRE       varchar(60) not null,
  TICO_COD          varchar(3),
  PRCO_PREF         varchar(4),
  INPR_USUARIO      varchar(10),
  constraint PK_INTERFAZ_PRODUCCION primary key (INPR_ID)
);

create index IX_INTERFAZ_PRODUCCION_DOC on INTERFAZ_PRODUCCION (TIDO_COD, PREF_PRE);

create table INTERFAZ_PRODUCCION_CTAS (
  INPR_ID           integer not null,
  INPC_ITEM         integer not null,
  INPC_CONCEPTO     varchar(60),
  CUEN_COD          varchar(20),
  INPC_NATURALEZA   char(1) default 'D',
  constraint PK_INTERFAZ_PRODUCCION_CTAS primary key (INPR_ID, INPC_ITEM),
  constraint FK_INTERFAZ_PRODUCCION_CTAS foreign key (INPR_ID) references INTERFAZ_PRODUCCION (INPR_ID)
    on delete cascade
);

-- ---------------------------------------------------------------------------------------------------
-- The production order.

create sequence GEN_ORDEN_PRODUCCION;

-- One row per order. PROR_ID above 0 is a registered order; 0 or below a draft of the user in
-- PROR_USUARIO (left by an interrupted save), which has no effect. PROR_ESTADO: 'A' active, 'O'
-- concluded (the product entries reached the ordered quantity), 'C' closed (machine and labour time
-- recorded); 'O' and 'C' are final. PROR_ANULADO is apart from the state. PROR_DESCARGA 'S': the
-- order took its materials out of stock when it was registered (the company's setting at that moment,
-- kept with the order so that its annulment gives back exactly what it took).
create table PRODUCCION_ORDEN (
  PROR_ID           integer not null,
  PREF_PRE          varchar(4) not null,
  PROR_NUMERO       varchar(6) not null,
  PROR_FECHA        date not null,
  PROR_NIT          varchar(20),
  PROR_NOMCLIENTE   D_BUSQUEDA_60,
  PROR_PRODUCTO     varchar(15),
  ARTI_COD          varchar(15),
  PROR_DESC         D_BUSQUEDA_60,
  PROR_CANT         numeric(15,4) default 0,
  PROR_UNIDAD       varchar(8),
  PROR_FACTOR       numeric(15,4) default 1,
  PROR_BODEGA       char(2),
  PROR_BODORI       char(2),
  PROR_LOTE         varchar(15),
  PROR_LOTEVENCE    date,
  PROR_MAQUINA      integer,
  PROR_PESO         numeric(15,4) default 0,
  PROR_PRIORIDAD    smallint default 1,
  PROR_FECHAENT     date,
  PROR_FECMONTAJE   date,
  PROR_CICLO        smallint,
  PROR_OBS          blob sub_type text,
  PROR_ESTADO       char(1) default 'A' not null,
  PROR_ANULADO      char(1) default 'N' not null,
  PROR_TRANSMIT     char(1) default 'N',
  PROR_NUMOK        char(1) default 'N',
  PROR_USUARIO      varchar(10),
  PROR_DESCARGA     char(1) default 'N' not null,
  constraint PK_PRODUCCION_ORDEN primary key (PROR_ID),
  constraint CK_PRODUCCION_ORDEN_ESTADO check (PROR_ESTADO in ('A', 'O', 'C')),
  constraint CK_PRODUCCION_ORDEN_ANULADO check (PROR_ANULADO in ('S', 'N')),
  constraint CK_PRODUCCION_ORDEN_DESCARGA check (PROR_DESCARGA in ('S', 'N'))
);

-- A number is used once per prefix among registered orders (drafts are left out).
create unique index UX_PRODUCCION_ORDEN_NUMERO on PRODUCCION_ORDEN
  computed by (iif(PROR_ID > 0, PREF_PRE || '-' || PROR_NUMERO, null));
create index IX_PRODUCCION_ORDEN_PREF_NUM on PRODUCCION_ORDEN (PREF_PRE, PROR_NUMERO);
create descending index IX_PRODUCCION_ORDEN_RECIENTES on PRODUCCION_ORDEN (PROR_FECHA, PROR_ID);
create index IX_PRODUCCION_ORDEN_ARTICULO on PRODUCCION_ORDEN (ARTI_COD);

-- The materials of an order: quantities for the whole order, in the line's unit.
create table PRODUCCION_ORDEN_DETALLE (
  PROR_ID           integer not null,
  PODE_ITEM         integer not null,
  PODE_CODBAR       varchar(15),
  ARTI_COD          varchar(15) not null,
  PODE_DESC         varchar(60),
  PODE_CANT         numeric(15,4) default 0,
  PODE_UNIDAD       varchar(8),
  PODE_FACTOR       numeric(15,4) default 1,
  PODE_BODEGA       char(2),
  PODE_LOTE         varchar(15),
  PODE_COSTO        numeric(15,2) default 0,
  PODE_TOTAL        numeric(15,2) default 0,
  PODE_PESO         numeric(15,4) default 0,
  PODE_IVAPORC      numeric(15,2) default 0,
  PODE_IVAMONTO     numeric(15,2) default 0,
  PODE_OBS          blob sub_type text,
  PODE_ANULADO      char(1) default 'N',
  PODE_TRANSMIT     char(1) default 'N',
  constraint PK_PRODUCCION_ORDEN_DETALLE primary key (PROR_ID, PODE_ITEM),
  constraint FK_PRODUCCION_ORDEN_DETALLE foreign key (PROR_ID) references PRODUCCION_ORDEN (PROR_ID)
    on update cascade on delete cascade
);

create index IX_PRODUCCION_ORDEN_DET_ARTI on PRODUCCION_ORDEN_DETALLE (ARTI_COD);

-- The set-up processes of an order, planned and real minutes.
create table PRODUCCION_MONTAJE (
  PROR_ID           integer not null,
  PRMO_ITEM         integer not null,
  PRMO_PROCESO      varchar(60),
  PRMO_MINUTOS      smallint default 0,
  PRMO_MINUTOSR     smallint default 0,
  PRMO_ANULADO      char(1) default 'N',
  PRMO_TRANSMIT     char(1) default 'N',
  constraint PK_PRODUCCION_MONTAJE primary key (PROR_ID, PRMO_ITEM),
  constraint FK_PRODUCCION_MONTAJE foreign key (PROR_ID) references PRODUCCION_ORDEN (PROR_ID)
    on update cascade on delete cascade
);

-- The machine time of a closed order.
create table PRODUCCION_ORDEN_MAQUINA (
  PROR_ID           integer not null,
  PRMA_ITEM         integer not null,
  ACFJ_COD          varchar(15) not null,
  PRMA_MINUTOS      numeric(15,4) default 0,
  PRMA_TOTAL        numeric(15,2) default 0,
  constraint PK_PRODUCCION_ORDEN_MAQUINA primary key (PROR_ID, PRMA_ITEM),
  constraint FK_PRODUCCION_ORDEN_MAQUINA foreign key (PROR_ID) references PRODUCCION_ORDEN (PROR_ID)
    on update cascade on delete cascade,
  constraint FK_PRODUCCION_ORDEN_MAQ_MAQ foreign key (ACFJ_COD) references MAQUINA_PRODUCCION (ACFJ_COD)
);

-- The labour time of a closed order.
create table PRODUCCION_ORDEN_OPERARIOS (
  PROR_ID           integer not null,
  PROP_ITEM         integer not null,
  PRRH_ID           integer not null,
  PROP_MINUTOS      numeric(15,4) default 0,
  PROP_TOTAL        numeric(15,2) default 0,
  constraint PK_PRODUCCION_ORDEN_OPERARIOS primary key (PROR_ID, PROP_ITEM),
  constraint FK_PRODUCCION_ORDEN_OPERARIOS foreign key (PROR_ID) references PRODUCCION_ORDEN (PROR_ID)
    on update cascade on delete cascade,
  constraint FK_PRODUCCION_ORDEN_OPER_PER foreign key (PRRH_ID) references PERFIL_PRODUCCION (PRRH_ID)
);

update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (19, 'PRODUCCION_ORDEN', 'PROR_ID', 'PREF_PRE', 'PROR_NUMERO', 'PROR_DESC') matching (TIDO_COD);

-- ---------------------------------------------------------------------------------------------------
-- The documents made on an order: product entries (20), material exits (28) and material returns (29).
-- Each names its order (PROR_ID); none may be made on an order that is annulled or no longer active.

create sequence GEN_PRODUCCION_ENTRADA;

create table PRODUCCION_ENTRADA_ENC (
  PRDE_ID           integer not null,
  PROR_ID           integer not null,
  PROR_NIT          varchar(20),
  PROR_PRODUCTO     varchar(15),
  PRDE_PREF         varchar(4) not null,
  PRDE_NUMERO       varchar(6) not null,
  PRDE_FECHA        date not null,
  PRDE_SUPERVISOR   integer,
  PRDE_OBS          blob sub_type text,
  PRDE_ANULADO      char(1) default 'N' not null,
  PRDE_TRANSMIT     char(1) default 'N',
  PRDE_NUMOK        char(1) default 'N',
  PRDE_USUARIO      varchar(10),
  PRDE_COSTO        numeric(15,2) default 0,
  PRDE_LOTE         varchar(15),
  PRDE_RECHAZADO    varchar(15),
  PRDE_BODPROD      char(2),
  PRDE_BODRECH      char(2),
  PRDE_CANTPROD     numeric(15,4) default 0,
  PRDE_UNIPROD      varchar(20),
  PRDE_STANDPR      varchar(20),
  PRDE_FACTORPR     numeric(15,4) default 1,
  constraint PK_PRODUCCION_ENTRADA_ENC primary key (PRDE_ID),
  constraint FK_PRODUCCION_ENTRADA_ORDEN foreign key (PROR_ID) references PRODUCCION_ORDEN (PROR_ID)
    on update cascade,
  constraint CK_PRODUCCION_ENTRADA_ANULADO check (PRDE_ANULADO in ('S', 'N'))
);

create unique index UX_PRODUCCION_ENTRADA_NUMERO on PRODUCCION_ENTRADA_ENC
  computed by (iif(PRDE_ID > 0, PRDE_PREF || '-' || PRDE_NUMERO, null));
create index IX_PRODUCCION_ENTRADA_ORDEN on PRODUCCION_ENTRADA_ENC (PROR_ID);

create table PRODUCCION_ENTRADA_DET (
  PRDE_ID           integer not null,
  PREN_ITEM         integer not null,
  ARTI_COD          varchar(15) not null,
  BODE_COD          char(2),
  PREN_DESC         varchar(60),
  PREN_CANTOK       numeric(15,4) default 0,
  PREN_UNIDAD       varchar(8),
  PREN_FACTOR       numeric(15,4) default 1,
  PREN_CANTMAL      numeric(15,4) default 0,
  PREN_PESO         numeric(15,4) default 0,
  PREN_ANULADO      char(1) default 'N',
  PREN_TRANSMIT     char(1) default 'N',
  PREN_USUARIO      varchar(10),
  PREN_TURNO        smallint,
  PREN_OPERARIO     integer,
  PREN_OBS          blob sub_type text,
  PREN_STAND        varchar(20),
  PREN_COSTO        numeric(15,2) default 0,
  PREN_CODBAR       varchar(15),
  PREN_LOTE         varchar(15),
  constraint PK_PRODUCCION_ENTRADA_DET primary key (PRDE_ID, PREN_ITEM),
  constraint FK_PRODUCCION_ENTRADA_DET foreign key (PRDE_ID) references PRODUCCION_ENTRADA_ENC (PRDE_ID)
    on update cascade on delete cascade
);

create sequence GEN_PRODUCCION_SALIDA;

create table PRODUCCION_SALIDA_ENC (
  PRSA_ID           integer not null,
  PROR_ID           integer not null,
  PRSA_PRODUCTO     varchar(15),
  PRSA_PREF         varchar(4) not null,
  PRSA_NUMERO       varchar(6) not null,
  PRSA_FECHA        date not null,
  PRSA_SUPERVISOR   integer,
  PRSA_OBS          blob sub_type text,
  PRSA_ANULADO      char(1) default 'N' not null,
  PRSA_TRANSMIT     char(1) default 'N',
  PRSA_NUMOK        char(1) default 'N',
  PRSA_USUARIO      varchar(10),
  PRSA_BODEGA       char(2),
  PRSA_CONFIRMA     char(1) default 'S',
  constraint PK_PRODUCCION_SALIDA_ENC primary key (PRSA_ID),
  constraint FK_PRODUCCION_SALIDA_ORDEN foreign key (PROR_ID) references PRODUCCION_ORDEN (PROR_ID)
    on update cascade,
  constraint CK_PRODUCCION_SALIDA_ANULADO check (PRSA_ANULADO in ('S', 'N'))
);

create unique index UX_PRODUCCION_SALIDA_NUMERO on PRODUCCION_SALIDA_ENC
  computed by (iif(PRSA_ID > 0, PRSA_PREF || '-' || PRSA_NUMERO, null));
create index IX_PRODUCCION_SALIDA_ORDEN on PRODUCCION_SALIDA_ENC (PROR_ID);

create table PRODUCCION_SALIDA_DET (
  PRSA_ID           integer not null,
  PRSA_ITEM         integer not null,
  PRSA_CODBAR       varchar(15),
  BODE_COD          char(2),
  PRSA_CANT         numeric(15,4) default 0,
  PRSA_UNIDAD       varchar(8),
  PRSA_FACTOR       numeric(15,4) default 1,
  ARTI_COD          varchar(15) not null,
  PRSA_COSTO        numeric(15,2) default 0,
  PRSA_DESC         varchar(60),
  PRSA_ANULADO      char(1) default 'N',
  PRSA_TRANSMIT     char(1) default 'N',
  PRSA_TOTAL        numeric(15,2) default 0,
  PRSA_LOTE         varchar(15),
  PRSA_PESO         numeric(15,4) default 0,
  constraint PK_PRODUCCION_SALIDA_DET primary key (PRSA_ID, PRSA_ITEM),
  constraint FK_PRODUCCION_SALIDA_DET foreign key (PRSA_ID) references PRODUCCION_SALIDA_ENC (PRSA_ID)
    on update cascade on delete cascade
);

create sequence GEN_PRODUCCION_DEVOLUCION;

create table PRODUCCION_DEVOLUCION (
  PRDD_ID           integer not null,
  PROR_ID           integer not null,
  PRDD_PRODUCTO     varchar(15),
  PRDD_PREF         varchar(4) not null,
  PRDD_NUMERO       varchar(6) not null,
  PRDD_FECHA        date not null,
  PRDD_SUPERVISOR   integer,
  PRDD_OBS          blob sub_type text,
  PRDD_ANULADO      char(1) default 'N' not null,
  PRDD_TRANSMIT     char(1) default 'N',
  PRDD_NUMOK        char(1) default 'N',
  PRDD_USUARIO      varchar(10),
  PRDD_BODEGA       char(2),
  constraint PK_PRODUCCION_DEVOLUCION primary key (PRDD_ID),
  constraint FK_PRODUCCION_DEVOLUCION_ORDEN foreign key (PROR_ID) references PRODUCCION_ORDEN (PROR_ID)
    on update cascade,
  constraint CK_PRODUCCION_DEVOLUCION_ANUL check (PRDD_ANULADO in ('S', 'N'))
);

create unique index UX_PRODUCCION_DEVOLUCION_NUM on PRODUCCION_DEVOLUCION
  computed by (iif(PRDD_ID > 0, PRDD_PREF || '-' || PRDD_NUMERO, null));
create index IX_PRODUCCION_DEVOLUCION_ORDEN on PRODUCCION_DEVOLUCION (PROR_ID);

create table PRODUCCION_DEVOLUCION_DET (
  PRDD_ID           integer not null,
  PRDD_ITEM         integer not null,
  PRDD_CODBAR       varchar(15),
  BODE_COD          char(2),
  PRDD_CANT         numeric(15,4) default 0,
  PRDD_UNIDAD       varchar(8),
  PRDD_FACTOR       numeric(15,4) default 1,
  ARTI_COD          varchar(15) not null,
  PRDD_COSTO        numeric(15,2) default 0,
  PRDD_DESC         varchar(60),
  PRDD_ANULADO      char(1) default 'N',
  PRDD_TRANSMIT     char(1) default 'N',
  PRDD_TOTAL        numeric(15,2) default 0,
  PRDD_LOTE         varchar(15),
  PRDD_PESO         numeric(15,4) default 0,
  constraint PK_PRODUCCION_DEVOLUCION_DET primary key (PRDD_ID, PRDD_ITEM),
  constraint FK_PRODUCCION_DEVOLUCION_DET foreign key (PRDD_ID) references PRODUCCION_DEVOLUCION (PRDD_ID)
    on update cascade on delete cascade
);
