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
-- An order's lines by item: what counts its items (grouped by item) reads them in this order instead of
-- sorting them at every order the search lists.
create index IX_PRODUCCION_ORDEN_DET_ORDART on PRODUCCION_ORDEN_DETALLE (PROR_ID, ARTI_COD);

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

-- ---------------------------------------------------------------------------------------------------
-- The supervisors named in the headers of entries, exits and returns, the quality parameters measured
-- on an item, and the readings an entry or an exit records of them.

create table SUPERVISOR (
  SUPE_ID           integer not null,
  SUPE_NOM          varchar(60),
  constraint PK_SUPERVISOR primary key (SUPE_ID)
);

-- A parameter belongs to the item in ARTI_COD: the documents of that item offer it. FAIN_COD and
-- GRIN_COD classify it within the item catalogue.
create table PRODUCCION_CALIDAD_ITEMS (
  PRCI_COD          integer not null,
  PRCI_NOMBRE       varchar(60),
  PRCI_REFERENCIA   varchar(255),
  FAIN_COD          char(2),
  GRIN_COD          char(3),
  ARTI_COD          varchar(15),
  PRCI_MIN          numeric(15,4),
  PRCI_MAX          numeric(15,4),
  constraint PK_PRODUCCION_CALIDAD_ITEMS primary key (PRCI_COD)
);

create index IX_PRODUCCION_CALIDAD_ARTICULO on PRODUCCION_CALIDAD_ITEMS (ARTI_COD);

-- One reading per parameter of a product entry.
create table PRODUCCION_ENTRADA_CALIDAD (
  PRDE_ID           integer not null,
  PRCI_COD          integer not null,
  PREC_VALOR        varchar(60),
  PREC_OBS          blob sub_type text,
  constraint PK_PRODUCCION_ENTRADA_CALIDAD primary key (PRDE_ID, PRCI_COD),
  constraint FK_PRODUCCION_ENTRADA_CALIDAD foreign key (PRDE_ID) references PRODUCCION_ENTRADA_ENC (PRDE_ID)
    on update cascade on delete cascade,
  constraint FK_PRODUCCION_ENTCAL_PARAMETRO foreign key (PRCI_COD) references PRODUCCION_CALIDAD_ITEMS (PRCI_COD)
);

-- The readings of a material exit, each taken on one of its lines (PRSA_ITEM).
create table PRODUCCION_SALIDA_CALIDAD (
  PRSA_ID           integer not null,
  PRSA_ITEM         integer not null,
  PRCI_COD          integer not null,
  PRSC_VALOR        varchar(60),
  PRSC_OBS          varchar(1024),
  constraint PK_PRODUCCION_SALIDA_CALIDAD primary key (PRSA_ID, PRSA_ITEM, PRCI_COD),
  constraint FK_PRODUCCION_SALIDA_CALIDAD foreign key (PRSA_ID) references PRODUCCION_SALIDA_ENC (PRSA_ID)
    on update cascade on delete cascade,
  constraint FK_PRODUCCION_SALCAL_PARAMETRO foreign key (PRCI_COD) references PRODUCCION_CALIDAD_ITEMS (PRCI_COD)
);

-- ---------------------------------------------------------------------------------------------------
-- The order as a document: its id, its registration and annulment, the stock its materials take when
-- it discharges them at once, and its posting. docs/produccion.md ("The order", "Stock and posting").

set term ^ ;

create or alter procedure CAMBIE_ID_ORDENPROD
returns (ID integer)
as
begin
  ID = gen_id(GEN_ORDEN_PRODUCCION, 1);
  -- An id that stock rows of orders already carry is passed over: a new order never takes rows that are
  -- not its own.
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 19 and MVAR_IDREF = :ID)) do
    ID = gen_id(GEN_ORDEN_PRODUCCION, 1);
end^

-- The ids of new orders start past every id the orders and their stock rows carry.
execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 19), 0),
               coalesce((select max(PROR_ID) from PRODUCCION_ORDEN), 0));
  if (N > gen_id(GEN_ORDEN_PRODUCCION, 0)) then
    N = gen_id(GEN_ORDEN_PRODUCCION, N - gen_id(GEN_ORDEN_PRODUCCION, 0));
end^

-- Whether order ID has its materials out of stock: registered, complete (PROR_NUMOK 'S', set by the save
-- once every line is written), not annulled, and saved with the discharge (PROR_DESCARGA 'S').
create or alter function ORDENPROD_EN_EFECTO (ID integer) returns boolean
as
begin
  return exists (select 1 from PRODUCCION_ORDEN where PROR_ID = :ID and PROR_ID > 0 and PROR_NUMOK = 'S'
                   and PROR_ANULADO = 'N' and PROR_DESCARGA = 'S');
end^

-- An order whose stock rows change after it was posted (its consultation wrote other lines, quantities,
-- warehouses or a new date) loses its voucher in the same transaction: the books never keep amounts the
-- stock no longer has. The consultation posts it again at once (docs/produccion.md).
create or alter procedure DESCARTE_COMPROBANTE_ORDENPROD (ID integer)
as
begin
  if (exists (select 1 from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 19 and ENCO_IDREF = :ID and ENCO_IDREF <> 0)) then
    execute procedure ANULE_CONTABILIZACION(19, :ID);
end^

-- The stock row of one material line of an order in effect, from the order's date, customer and material
-- warehouse: its base units (PODE_CANT x PODE_FACTOR) leave the line's warehouse (the order's when the
-- line names none) at the item's average.
create or alter procedure ESCRIBA_LINEA_ORDENPROD (
  ID integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15), CANT numeric(18,4), FACTOR numeric(18,4),
  ANULADO char(1), FECHA date, NIT varchar(20), BODEGA char(2))
as
declare CANTIDAD numeric(18,4);
declare CONS bigint;
declare U numeric(18,4);
begin
  if (coalesce(ANULADO, 'N') <> 'N') then
    exit;
  CANTIDAD = iif(coalesce(nullif(FACTOR, 0), 1) = 1, coalesce(CANT, 0), PRODUCTO_4(coalesce(CANT, 0), FACTOR));
  if (CANTIDAD = 0) then
    exit;
  if (CANTIDAD < 0) then
    exception E_INVENTARIO 'La cantidad del material ' || ARTI || ' no puede ser negativa.';
  BODE = coalesce(nullif(trim(BODE), ''), BODEGA);
  if (BODE is null) then
    exception E_INVENTARIO 'Debe indicar una bodega para el movimiento.';
  execute procedure GRABE_MOVIMIENTO(19, :ID, :ITEM, :ARTI, :BODE, nullif(trim(:LOTE), ''), null, :NIT, :FECHA,
                                     -:CANTIDAD, null, null, 'P')
    returning_values :CONS, :U, :U, :U, :U;
end^

-- The stock row of one material line, in step with it (a line written on its own, by its triggers).
-- ITEM_ANTES: the line number its row has (null for a line new to the ledger).
create or alter procedure ASIENTE_LINEA_ORDENPROD (
  ID integer, ITEM_ANTES integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15),
  CANT numeric(18,4), FACTOR numeric(18,4), ANULADO char(1))
as
declare FECHA date;
declare NIT varchar(20);
declare BODEGA char(2);
begin
  execute procedure DESCARTE_COMPROBANTE_ORDENPROD(:ID);
  if (ITEM_ANTES is not null) then
    execute procedure BORRE_MOVIMIENTO(19, :ID, :ITEM_ANTES);
  select PROR_FECHA, nullif(trim(PROR_NIT), ''), PROR_BODEGA from PRODUCCION_ORDEN
   where PROR_ID = :ID and PROR_ID > 0 and PROR_NUMOK = 'S' and PROR_ANULADO = 'N' and PROR_DESCARGA = 'S'
    into :FECHA, :NIT, :BODEGA;
  if (row_count = 0) then
    exit;
  execute procedure ESCRIBA_LINEA_ORDENPROD(:ID, :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO, :FECHA, :NIT, :BODEGA);
end^

-- Every row of the order again, its lines in item-code order (the order is read once).
create or alter procedure ASIENTE_ORDENPROD (ID integer)
as
declare ITEM integer;
declare ARTI varchar(15);
declare BODE char(2);
declare LOTE varchar(15);
declare CANT numeric(18,4);
declare FACTOR numeric(18,4);
declare ANULADO char(1);
declare FECHA date;
declare NIT varchar(20);
declare BODEGA char(2);
begin
  execute procedure DESCARTE_COMPROBANTE_ORDENPROD(:ID);
  execute procedure BORRE_MOVIMIENTO(19, :ID, null);
  select PROR_FECHA, nullif(trim(PROR_NIT), ''), PROR_BODEGA from PRODUCCION_ORDEN
   where PROR_ID = :ID and PROR_ID > 0 and PROR_NUMOK = 'S' and PROR_ANULADO = 'N' and PROR_DESCARGA = 'S'
    into :FECHA, :NIT, :BODEGA;
  if (row_count = 0) then
    exit;
  for select PODE_ITEM, ARTI_COD, PODE_BODEGA, PODE_LOTE, PODE_CANT, PODE_FACTOR, PODE_ANULADO
        from PRODUCCION_ORDEN_DETALLE where PROR_ID = :ID
        order by ARTI_COD, PODE_ITEM
        into :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO do
    execute procedure ESCRIBA_LINEA_ORDENPROD(:ID, :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO, :FECHA, :NIT, :BODEGA);
end^

-- An order is annulled or deleted only once no product entry, material exit or material return made on
-- it is alive: the annulment's words for the first one found.
create or alter procedure VERIFIQUE_DOCUMENTOS_ORDENPROD (ORDEN integer)
as
begin
  if (exists (select 1 from PRODUCCION_ENTRADA_ENC where PROR_ID = :ORDEN and PRDE_ID > 0 and PRDE_ANULADO = 'N')) then
    exception E_INVENTARIO 'Anule antes las entradas de producto registradas a esta orden.';
  if (exists (select 1 from PRODUCCION_SALIDA_ENC where PROR_ID = :ORDEN and PRSA_ID > 0 and PRSA_ANULADO = 'N')) then
    exception E_INVENTARIO 'Anule antes las salidas de materia prima registradas a esta orden.';
  if (exists (select 1 from PRODUCCION_DEVOLUCION where PROR_ID = :ORDEN and PRDD_ID > 0 and PRDD_ANULADO = 'N')) then
    exception E_INVENTARIO 'Anule antes las devoluciones de materia prima registradas a esta orden.';
end^

-- A registered order keeps its id and its discharge; a complete one stays complete; an annulment is never
-- undone; a concluded or closed order never changes its state again; and an order is not annulled while
-- a product entry, material exit or material return made on it is alive.
create or alter trigger PRODUCCION_ORDEN_BU for PRODUCCION_ORDEN active before update position 0 as
declare DOCUMENTO varchar(20);
begin
  if (old.PROR_ID <= 0) then
    exit;
  DOCUMENTO = old.PREF_PRE || old.PROR_NUMERO;
  if (new.PROR_ID is distinct from old.PROR_ID) then
    exception E_INVENTARIO 'La orden de producción ' || DOCUMENTO || ' ya está registrada y no puede cambiar de identificación.';
  if (old.PROR_ANULADO = 'S' and new.PROR_ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'La orden de producción ' || DOCUMENTO || ' está anulada y no puede recuperarse.';
  if (old.PROR_NUMOK = 'S' and new.PROR_NUMOK is distinct from 'S') then
    exception E_INVENTARIO 'La orden de producción ' || DOCUMENTO || ' ya está completa.';
  if (old.PROR_ESTADO in ('O', 'C') and new.PROR_ESTADO is distinct from old.PROR_ESTADO) then
    exception E_INVENTARIO 'La orden de producción ' || DOCUMENTO || ' no está activa y su estado no puede cambiar.';
  -- What a complete order took out of stock is given back exactly as it was taken.
  if (old.PROR_NUMOK = 'S') then
    new.PROR_DESCARGA = old.PROR_DESCARGA;
  if (old.PROR_ANULADO = 'N' and new.PROR_ANULADO = 'S') then
  begin
    execute procedure VERIFIQUE_DOCUMENTOS_ORDENPROD(old.PROR_ID);
  end
end^

-- (Not in the owner's bulk load, which moves the prefixes once at its end.)
create or alter trigger PRODUCCION_ORDEN_AI for PRODUCCION_ORDEN active after insert position 0 as
begin
  if (new.PROR_ID > 0 and not CARGA_MASIVA()) then
    execute procedure REGISTRE_ENSAMBLAJE(19, new.PROR_ID, new.PREF_PRE, new.PROR_NUMERO);
end^

create or alter trigger PRODUCCION_ORDEN_AU for PRODUCCION_ORDEN active after update position 0 as
declare ACCION smallint;
begin
  -- Registration, numbering, the annulment (stock given back, voucher gone, audit 'A').
  execute procedure CAMBIO_ENSAMBLAJE(19, old.PROR_ID, new.PROR_ID, old.PREF_PRE, new.PREF_PRE, old.PROR_NUMERO,
                                      new.PROR_NUMERO, old.PROR_ANULADO, new.PROR_ANULADO, old.PROR_NUMOK, new.PROR_NUMOK)
    returning_values :ACCION;
  if (ACCION = 1 or
      (ACCION = 2 and (new.PROR_FECHA is distinct from old.PROR_FECHA or new.PROR_NIT is distinct from old.PROR_NIT or
                       new.PROR_BODEGA is distinct from old.PROR_BODEGA))) then
    execute procedure ASIENTE_ORDENPROD(new.PROR_ID);
end^

-- A registered order is deleted with the documents made on it, in the same transaction: the annulled ones
-- (each deletion takes its stock rows, voucher and audit row 'D' through its own triggers) and any draft
-- still naming it. A live entry, exit or return keeps the order, with the annulment's words.
create or alter trigger PRODUCCION_ORDEN_BD for PRODUCCION_ORDEN active before delete position 0 as
begin
  if (old.PROR_ID > 0) then
  begin
    execute procedure MARQUE_TRANSACCION('BORRA_ORDENPROD', old.PROR_ID);
    execute procedure VERIFIQUE_DOCUMENTOS_ORDENPROD(old.PROR_ID);
    -- Annulled documents and drafts of whatever user go with the order (derechos.conf keeps a draft its
    -- user's and a stored document an administrator's to delete): the order's deletion takes them.
    execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
    delete from PRODUCCION_DEVOLUCION where PROR_ID = old.PROR_ID;
    delete from PRODUCCION_SALIDA_ENC where PROR_ID = old.PROR_ID;
    delete from PRODUCCION_ENTRADA_ENC where PROR_ID = old.PROR_ID;
    execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  end
end^

create or alter trigger PRODUCCION_ORDEN_AD for PRODUCCION_ORDEN active after delete position 0 as
begin
  if (old.PROR_ID > 0) then
    execute procedure BORRE_ENSAMBLAJE(19, old.PROR_ID, old.PREF_PRE || old.PROR_NUMERO);
end^

create or alter trigger PRODUCCION_ORDEN_DETALLE_AI for PRODUCCION_ORDEN_DETALLE active after insert position 0 as
begin
  if (new.PROR_ID > 0 and ORDENPROD_EN_EFECTO(new.PROR_ID)) then
    execute procedure ASIENTE_LINEA_ORDENPROD(new.PROR_ID, null, new.PODE_ITEM, new.ARTI_COD, new.PODE_BODEGA,
                                              new.PODE_LOTE, new.PODE_CANT, new.PODE_FACTOR, new.PODE_ANULADO);
end^

create or alter trigger PRODUCCION_ORDEN_DETALLE_AU for PRODUCCION_ORDEN_DETALLE active after update position 0 as
begin
  if (old.PROR_ID <= 0 and new.PROR_ID <= 0) then
    exit;
  -- The lines of an order that gets its id reach the ledger from the order (PRODUCCION_ORDEN_AU).
  if (old.PROR_ID is distinct from new.PROR_ID) then
  begin
    if (old.PROR_ID > 0) then
      execute procedure BORRE_MOVIMIENTO(19, old.PROR_ID, old.PODE_ITEM);
    exit;
  end
  -- Only what moves stock reaches the ledger (costs, weights, notes do not).
  if (new.PODE_ITEM is distinct from old.PODE_ITEM or new.ARTI_COD is distinct from old.ARTI_COD or
      new.PODE_BODEGA is distinct from old.PODE_BODEGA or new.PODE_LOTE is distinct from old.PODE_LOTE or
      new.PODE_CANT is distinct from old.PODE_CANT or new.PODE_FACTOR is distinct from old.PODE_FACTOR or
      new.PODE_ANULADO is distinct from old.PODE_ANULADO) then
    execute procedure ASIENTE_LINEA_ORDENPROD(new.PROR_ID, old.PODE_ITEM, new.PODE_ITEM, new.ARTI_COD, new.PODE_BODEGA,
                                              new.PODE_LOTE, new.PODE_CANT, new.PODE_FACTOR, new.PODE_ANULADO);
end^

create or alter trigger PRODUCCION_ORDEN_DETALLE_AD for PRODUCCION_ORDEN_DETALLE active after delete position 0 as
begin
  if (old.PROR_ID > 0 and not TRANSACCION_MARCADA('BORRA_ORDENPROD', old.PROR_ID)) then
    execute procedure BORRE_MOVIMIENTO(19, old.PROR_ID, old.PODE_ITEM);
end^

-- No product entry, material exit or material return is registered on an order that is annulled or no
-- longer active (a draft, id 0 or below, is only being typed).
create or alter procedure VERIFIQUE_ORDEN_ACTIVA (ID integer, MENSAJE varchar(100))
as
begin
  if (not exists (select 1 from PRODUCCION_ORDEN where PROR_ID = :ID and PROR_ID > 0 and PROR_ANULADO = 'N'
                    and PROR_ESTADO = 'A')) then
    exception E_INVENTARIO MENSAJE;
end^

create or alter trigger PRODUCCION_ENTRADA_ENC_BIU for PRODUCCION_ENTRADA_ENC active before insert or update position 0 as
begin
  if (new.PRDE_ID > 0 and (inserting or old.PRDE_ID <= 0 or new.PROR_ID is distinct from old.PROR_ID)) then
    execute procedure VERIFIQUE_ORDEN_ACTIVA(new.PROR_ID, 'No se pueden hacer entradas sobre una orden que no está activa.');
end^

create or alter trigger PRODUCCION_SALIDA_ENC_BIU for PRODUCCION_SALIDA_ENC active before insert or update position 0 as
begin
  if (new.PRSA_ID > 0 and (inserting or old.PRSA_ID <= 0 or new.PROR_ID is distinct from old.PROR_ID)) then
    execute procedure VERIFIQUE_ORDEN_ACTIVA(new.PROR_ID, 'No se pueden hacer salidas sobre una orden que no está activa.');
end^

create or alter trigger PRODUCCION_DEVOLUCION_BIU for PRODUCCION_DEVOLUCION active before insert or update position 0 as
begin
  if (new.PRDD_ID > 0 and (inserting or old.PRDD_ID <= 0 or new.PROR_ID is distinct from old.PROR_ID)) then
    execute procedure VERIFIQUE_ORDEN_ACTIVA(new.PROR_ID, 'No se pueden hacer devoluciones sobre una orden que no está activa.');
end^

-- What the live, confirmed material exits of order ID took out (an exit not confirmed yet took nothing)
-- less what its live material returns gave back, per item in its base unit (NOMBRE: the item's
-- description on those documents; TOTAL: their value). The one rule of what reached the process: the
-- items pending (PRODUCCION_PENDIENTE, the search's count) and the cost report's materials of an order
-- that did not discharge them at registration read it, and a return may give back only what it counts
-- as delivered (PRODDEV_DISPONIBLE, VERIFIQUE_DEVOLUCION_PRODUCCION).
-- The joins name their plan (header by its order, lines by their key): the tables start empty and their
-- index statistics stay as the empty table left them (docs/produccion.md, "Speed").
create or alter procedure PRODUCCION_ENTREGADO (ID integer)
returns (ARTICULO varchar(15), NOMBRE varchar(60), CANT numeric(18,4), TOTAL numeric(18,2))
as
begin
  for select ARTI_COD, max(NOMBRE), sum(SALE) - sum(VUELVE), sum(VSALE) - sum(VVUELVE)
        from (select s.ARTI_COD, s.PRSA_DESC NOMBRE,
                     iif(coalesce(nullif(s.PRSA_FACTOR, 0), 1) = 1, coalesce(s.PRSA_CANT, 0), PRODUCTO_4(coalesce(s.PRSA_CANT, 0), s.PRSA_FACTOR)) SALE,
                     cast(0 as numeric(18,4)) VUELVE, coalesce(s.PRSA_TOTAL, 0) VSALE, cast(0 as numeric(18,2)) VVUELVE
                from PRODUCCION_SALIDA_ENC e join PRODUCCION_SALIDA_DET s on s.PRSA_ID = e.PRSA_ID
               where e.PROR_ID = :ID and e.PRSA_ID > 0 and e.PRSA_ANULADO = 'N' and e.PRSA_CONFIRMA = 'S'
                 and coalesce(s.PRSA_ANULADO, 'N') = 'N'
               plan join (e index (IX_PRODUCCION_SALIDA_ORDEN), s index (PK_PRODUCCION_SALIDA_DET))
              union all
              select d.ARTI_COD, d.PRDD_DESC, cast(0 as numeric(18,4)),
                     iif(coalesce(nullif(d.PRDD_FACTOR, 0), 1) = 1, coalesce(d.PRDD_CANT, 0), PRODUCTO_4(coalesce(d.PRDD_CANT, 0), d.PRDD_FACTOR)),
                     cast(0 as numeric(18,2)), coalesce(d.PRDD_TOTAL, 0)
                from PRODUCCION_DEVOLUCION e join PRODUCCION_DEVOLUCION_DET d on d.PRDD_ID = e.PRDD_ID
               where e.PROR_ID = :ID and e.PRDD_ID > 0 and e.PRDD_ANULADO = 'N' and coalesce(d.PRDD_ANULADO, 'N') = 'N'
               plan join (e index (IX_PRODUCCION_DEVOLUCION_ORDEN), d index (PK_PRODUCCION_DEVOLUCION_DET)))
       group by ARTI_COD
        into :ARTICULO, :NOMBRE, :CANT, :TOTAL
  do
    suspend;
end^

-- What is still to be delivered to the order, per material item in its base unit: the lines' base
-- quantity less what reached the process (PRODUCCION_ENTREGADO), only what is above 0. An order that
-- took its materials out of stock when it was registered has nothing pending. Without any live exit
-- or return nothing reached the process: the lines alone are read. A line's base quantity is its
-- quantity when its factor is 1 (exact, and most lines), else the rounded product.
create or alter procedure PRODUCCION_POR_ENTREGAR (ID integer)
returns (ARTICULO varchar(15), CANT numeric(18,4))
as
declare PEDIDO numeric(18,4);
declare ENTREGADO numeric(18,4);
declare MOVIDO smallint = 0;
declare HAY smallint = 0;
declare E_ARTICULO varchar(15);
declare E_CANT numeric(18,4);
declare ENTREGAS cursor for (select ARTICULO, CANT from PRODUCCION_ENTREGADO(:ID) order by ARTICULO);
begin
  if (exists (select 1 from PRODUCCION_ORDEN where PROR_ID = :ID and PROR_DESCARGA = 'S')) then
    exit;
  if (exists (select 1 from PRODUCCION_SALIDA_ENC e where e.PROR_ID = :ID and e.PRSA_ID > 0 and e.PRSA_ANULADO = 'N')
      or exists (select 1 from PRODUCCION_DEVOLUCION e where e.PROR_ID = :ID and e.PRDD_ID > 0 and e.PRDD_ANULADO = 'N')) then
    MOVIDO = 1;
  -- What reached the process is read once, in item order, and walked beside the order's lines (also in
  -- item order): asking it again for every item read all the order's exits and returns once per item.
  if (MOVIDO = 1) then
  begin
    open ENTREGAS;
    fetch ENTREGAS into :E_ARTICULO, :E_CANT;
    if (row_count > 0) then
      HAY = 1;
  end
  for select d.ARTI_COD,
             sum(iif(coalesce(nullif(d.PODE_FACTOR, 0), 1) = 1, coalesce(d.PODE_CANT, 0),
                     PRODUCTO_4(coalesce(d.PODE_CANT, 0), d.PODE_FACTOR)))
        from PRODUCCION_ORDEN_DETALLE d
       where d.PROR_ID = :ID and coalesce(d.PODE_ANULADO, 'N') = 'N'
       group by d.ARTI_COD
       order by d.ARTI_COD
        into :ARTICULO, :PEDIDO do
  begin
    ENTREGADO = 0;
    while (HAY = 1 and E_ARTICULO < ARTICULO) do
    begin
      fetch ENTREGAS into :E_ARTICULO, :E_CANT;
      if (row_count = 0) then
        HAY = 0;
    end
    if (HAY = 1 and E_ARTICULO = ARTICULO) then
      ENTREGADO = coalesce(E_CANT, 0);
    CANT = PEDIDO - ENTREGADO;
    if (CANT > 0) then
      suspend;
  end
  if (MOVIDO = 1) then
    close ENTREGAS;
end^

-- The same, with each item's base unit: what the material exit proposes.
create or alter procedure PRODUCCION_PENDIENTE (ID integer)
returns (ARTICULO varchar(15), CANT numeric(18,4), UNIDAD varchar(8))
as
begin
  for select p.ARTICULO, p.CANT, a.ARTI_UNIDAD
        from PRODUCCION_POR_ENTREGAR(:ID) p
        left join ARTICULO a on a.ARTI_COD = p.ARTICULO
        into :ARTICULO, :CANT, :UNIDAD do
    suspend;
end^

-- The header values both books post with; ERROR 1 (with its error row) when the order cannot be posted:
-- it does not exist, is a draft, is not complete, is annulled, or took no materials out of stock.
create or alter procedure DATOS_CONTABLES_ORDENPROD (ID integer, TIPOERR integer)
returns (ERROR integer, PREF varchar(4), NUMERO varchar(6), FECHA date, NIT varchar(20), CONCEPTO varchar(60))
as
declare ANULADO char(1);
declare COMPLETO char(1);
declare DESCARGA char(1);
begin
  ERROR = 0;
  select PREF_PRE, PROR_NUMERO, PROR_FECHA, nullif(trim(PROR_NIT), ''), PROR_ANULADO, PROR_NUMOK, PROR_DESCARGA
    from PRODUCCION_ORDEN where PROR_ID = :ID and PROR_ID > 0
    into :PREF, :NUMERO, :FECHA, :NIT, :ANULADO, :COMPLETO, :DESCARGA;
  if (row_count = 0 or ANULADO <> 'N' or COMPLETO <> 'S' or DESCARGA <> 'S') then
  begin
    if (TIPOERR = 19) then
      delete from ERRORES where ERRO_TIPODOC in (19, 1019) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'La orden de producción no existe.',
          iif(:ANULADO <> 'N', 'La orden de producción ' || :PREF || :NUMERO || ' está anulada.',
              iif(:COMPLETO <> 'S', 'La orden de producción ' || :PREF || :NUMERO || ' no está completa.',
                  'La orden de producción ' || :PREF || :NUMERO || ' no descargó materiales.')));
    ERROR = 1;
    exit;
  end
  CONCEPTO = 'Orden de producción ' || PREF || NUMERO;
end^

-- Posts one book of a production document (the order, a product entry, a material exit or return) from
-- the header values its kind read: the voucher opened, the document's stock rows posted per item with
-- SIGNO (1 an increase of inventory, -1 a decrease) against the interface's total account (the work in
-- process) and its additional accounts, the voucher closed.
create or alter procedure ASIENTE_DOCUMENTO_PRODUCCION (TIPO integer, ID integer, IDINTER integer, NIIF char(1), IDC integer,
  PREF varchar(4), NUMERO varchar(6), FECHA date, NIT varchar(20), CONCEPTO varchar(60), SIGNO integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare E integer;
begin
  VER = 'N';
  IDC_SALIDA = 0;
  execute procedure ABRA_CONTABILIZACION_INVENTARIO(:TIPO, :ID, :IDINTER, :NIIF, iif(:NIIF = 'S', :IDC, 0), :PREF, :NUMERO,
                                                    :FECHA, :CONCEPTO)
    returning_values :ERROR, :VER, :IDC_SALIDA;
  if (ERROR = 0) then
  begin
    IDC = IDC_SALIDA;
    execute procedure CONTABILICE_LINEAS_INVENTARIO(:TIPO, :ID, :IDINTER, :NIIF, :IDC, :PREF, :NUMERO, :NIT, :CONCEPTO,
                                                    0, 0, :SIGNO, 'S')
      returning_values :E;
    select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
  end
  suspend;
end^

-- Posts an order to one book: the materials' rows as a decrease, inventory credited and the interface's
-- total account (the work in process) debited, with its additional accounts.
create or alter procedure CONTABILICE_ORDENPROD (ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare PREF varchar(4);
declare NUMERO varchar(6);
declare FECHA date;
declare NIT varchar(20);
declare CONCEPTO varchar(60);
begin
  VER = 'N';
  IDC_SALIDA = 0;
  execute procedure DATOS_CONTABLES_ORDENPROD(:ID, iif(:NIIF = 'S', 1019, 19))
    returning_values :ERROR, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO;
  if (ERROR = 0) then
    select ERROR, VER, IDC_SALIDA
      from ASIENTE_DOCUMENTO_PRODUCCION(19, :ID, :IDINTER, :NIIF, :IDC, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, -1)
      into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_PRODUCCION (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not PRODUCCION_PERMITIDA()) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_ORDENPROD(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_PRODUCCION_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not PRODUCCION_PERMITIDA()) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_ORDENPROD(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^
