-- Third parties: every person or company the company deals with (TERCEROS, one row per tax number),
-- the role rows of customers (CLIENTES) and suppliers (PROVEEDORES) with the supplier groups, the
-- collectors, the places (countries, cities and their neighbourhoods), the kinds of identity
-- document, the supplier costs of items and the receivable ledger the overdue balance is read from.
-- docs/terceros.md says what the procedures answer and why deleting a third party is refused.

create table PAISES (
  PAIS_ID   varchar(3) not null,
  PAIS_NOM  varchar(60),
  constraint PK_PAISES primary key (PAIS_ID)
);

create table CIUDADES (
  CIUD_COD     varchar(5) not null,
  CIUD_NOM     varchar(60),
  CIUD_FLETE   numeric(18,4),
  CIUD_FLEMIN  numeric(15,2),
  CIUD_ACTIVA  char(1) default 'S',
  constraint PK_CIUDADES primary key (CIUD_COD)
);

create index IX_CIUDADES_NOM on CIUDADES (CIUD_NOM);

create table BARRIOS (
  CIUD_COD     varchar(5) not null,
  BARR_ID      integer not null,
  BARR_NOMBRE  varchar(100),
  constraint PK_BARRIOS primary key (CIUD_COD, BARR_ID),
  constraint FK_BARRIOS_CIUDADES foreign key (CIUD_COD) references CIUDADES (CIUD_COD)
    on update cascade on delete cascade
);

-- Kinds of identity document; "J" is a company (juridical person), whose name is typed whole. The
-- others are people, whose name is made of their surnames and names. TIID_CODIGO is the tax
-- authority's code of the kind.
create table TIPO_ID (
  TIID_COD     char(1) not null,
  TIID_NOM     varchar(30),
  TIID_CODIGO  integer,
  constraint PK_TIPO_ID primary key (TIID_COD)
);

create table TERCEROS (
  TERC_NIT           varchar(20) not null,
  TERC_DV            varchar(2),
  TERC_TIPOID        char(1),
  TERC_APELLIDO1     varchar(60),
  TERC_APELLIDO2     varchar(60),
  TERC_NOMBRE1       varchar(60),
  TERC_NOMBRE2       varchar(60),
  TERC_NOM           varchar(60) not null,
  TERC_CLIE          char(1) default 'N',
  TERC_PROV          char(1) default 'N',
  TERC_EMPL          char(1) default 'N',
  TERC_CONDUCTOR     char(1) default 'N',
  TERC_TRANS         char(1) default 'N',
  TERC_ADMINI        char(1) default 'N',
  TERC_DEPOS         char(1) default 'N',
  TERC_ESTADO        char(1) default 'S',
  TERC_NITCONTA      varchar(20),
  TERC_DVDIAN        char(1),
  TERC_ACTIVIDAD     varchar(4),
  TERC_DIR           varchar(60),
  CIUD_COD           varchar(5),
  TERC_CIU           varchar(40),
  TERC_BARRIO        varchar(60),
  PAIS_ID            varchar(3),
  TERC_TEL           varchar(40),
  TERC_FAX           varchar(25),
  TERC_CEL           varchar(25),
  TERC_EMAIL         varchar(100),
  TERC_CONTACTO      varchar(60),
  TERC_ANIV          date,
  TERC_OBS           blob sub_type text,
  TERC_CTACLIENTE    varchar(20),
  TERC_CTAPROV       varchar(20),
  TERC_CTAEMPL       varchar(20),
  TERC_CTARTFTE      varchar(20),
  TERC_CTAVENTA      varchar(20),
  TERC_CTARTIVA      varchar(20),
  TERC_CTARTICA      varchar(20),
  TERC_CTARCREE      varchar(20),
  TERC_CTACLIENIIF   varchar(20),
  TERC_CTAPROVNIIF   varchar(20),
  TERC_CTARFTENIIF   varchar(20),
  TERC_CTARIVANIIF   varchar(20),
  TERC_CTARICANIIF   varchar(20),
  TERC_CTARCREENIIF  varchar(20),
  TERC_CTAVTANIIF    varchar(20),
  TERC_EXENTO        char(1) default 'N',
  TERC_SIMPLIFICA    char(1) default 'N',
  TERC_CONCSH        smallint,
  TERC_LICVEN        date,
  TERC_CATEGORIA     varchar(10),
  TERC_USUARIO       varchar(10),
  constraint PK_TERCEROS primary key (TERC_NIT)
);

-- The register lists by name and searches from a name onwards.
create index IX_TERCEROS_NOM on TERCEROS (TERC_NOM);

create table COBRADORES (
  COBR_COD        integer not null,
  COBR_NOM        varchar(60),
  COBR_ESTADO     char(1) default 'S',
  COBR_DIRECCION  varchar(60),
  COBR_TELEFONOS  varchar(40),
  SUCU_ID         integer,
  constraint PK_COBRADORES primary key (COBR_COD)
);

-- The customer role of a third party: one row per customer. CLIE_ESTADO "A" active, "N" not to be
-- sold to, "I" inactive.
create table CLIENTES (
  TERC_NIT            varchar(20) not null,
  CLIE_COD            varchar(20),
  CLIE_ESTADO         char(1) default 'A',
  VEND_COD            integer,
  COBR_COD            integer,
  LIPR_COD            integer,
  CLIE_CUPO           numeric(15,2),
  CLIE_DIAS           integer,
  CLIE_DIASBLOQ       integer,
  CLIE_DSCTO          integer,
  CLIE_DTOMAX         numeric(15,2),
  CLIE_ANIV           date,
  CLIE_FECHA          date,
  CLIE_CALIFICA       smallint,
  CLIE_FPAGO          smallint,
  CLIE_ULTVTA         date,
  CLIE_RESALTAR       char(1) default 'N',
  CLIE_CONTADO        char(1),
  CLIE_INSTCARTERA    varchar(255),
  CLIE_MAILCART       varchar(100),
  CLIE_PEDIDOS        varchar(255),
  CLIE_INSTRUCCIONES  varchar(255),
  CLIE_DIRE           varchar(60),
  CLIE_BARRIOE        varchar(60),
  CLIE_CODBARRIOE     integer,
  CLIE_CODBARRIO      integer,
  CLIE_BARRIO         varchar(60),
  ZONA_ID             varchar(3),
  SUBZ_COD            varchar(3),
  SUCU_ID             integer,
  CLIE_CANAL          integer,
  CLIE_SUBCANAL       integer,
  GRCA_COD            integer,
  CLIE_RUTA           integer,
  CLIE_SECUENCIALL    smallint,
  CLIE_SECUENCIAV     smallint,
  CLIE_SECUENCIAE     smallint,
  CLIE_LLAMADA        integer default 0,
  CLIE_VISITA         integer default 0,
  CLIE_ENTREGA        integer default 0,
  CLIE_CODOBL         char(1) default 'N',
  CLIE_DETALLE        char(1) default 'N',
  CLIE_RTEFTE         numeric(15,2) default 0,
  CLIE_RTEIVA         numeric(15,2) default 0,
  CLIE_RTEICA         numeric(15,2) default 0,
  CLIE_RTFTEBASE      numeric(15,2),
  CLIE_RTICABASE      numeric(15,2),
  CLIE_RTCREE         numeric(18,4),
  CLIE_EXENTO         char(1) default 'N',
  CLIE_CAMPO1         varchar(60),
  CLIE_CAMPO2         varchar(60),
  CLIE_CAMPO3         varchar(60),
  CLIE_MONTO1         numeric(15,2),
  CLIE_MONTO2         numeric(15,2),
  CLIE_CHECK1         char(1),
  CLIE_CHECK2         char(1),
  CLIE_CHECK3         char(1),
  CLIE_CHECK4         char(1),
  CLIE_CHECK5         char(1),
  CLIE_CHECK6         char(1),
  CLIE_FOTO           blob sub_type binary,
  CLIE_LNGT           numeric(18,4),
  CLIE_LATI           numeric(18,4),
  CLIE_USUARIO        varchar(10),
  CLIE_FACC           integer,
  CLIE_VALORMES       numeric(15,2),
  constraint PK_CLIENTES primary key (TERC_NIT),
  constraint FK_CLIENTES_TERCEROS foreign key (TERC_NIT) references TERCEROS (TERC_NIT) on update cascade
);

create table GRUPOS_PROVEEDORES (
  GRPR_COD       varchar(2) not null,
  GRPR_NOM       varchar(60) not null,
  GRPR_CTAPROV   varchar(20),
  GRPR_CTARTFTE  varchar(20),
  GRPR_CTARTIVA  varchar(20),
  GRPR_CTARTICA  varchar(20),
  constraint PK_GRUPOS_PROVEEDORES primary key (GRPR_COD)
);

-- The supplier role of a third party: one row per supplier. PROV_SIMPLIFICADO "S": the supplier
-- belongs to the simplified VAT regime.
create table PROVEEDORES (
  TERC_NIT           varchar(20) not null,
  PROV_COD           varchar(15),
  GRPR_COD           varchar(2),
  PROV_CONTADO       char(1) default 'N',
  PROV_VENDEDOR      varchar(60),
  PROV_CARTERA       varchar(60),
  PROV_DIASPAGO      smallint,
  PROV_DIASE         smallint,
  PROV_DTO           numeric(18,4),
  PROV_RETEFTE       numeric(15,2) default 0,
  PROV_RTFTEBASE     numeric(15,2),
  PROV_RTEIVA        numeric(15,2) default 0,
  PROV_RTEICA        numeric(15,2) default 0,
  PROV_RTICABASE     numeric(15,2),
  PROV_RTCREE        numeric(18,4),
  PROV_SIMPLIFICADO  char(1) default 'N',
  PROV_EXENTO        char(1) default 'N',
  PROV_FOMENTO       char(1) default 'N',
  PROV_CODENTREGA    blob sub_type text,
  PROV_CTAPAGAR      varchar(20),
  PROV_CTACAUSA      varchar(20),
  PROV_CTARTFTE      varchar(20),
  PROV_CTARTIVA      varchar(20),
  PROV_CTARTICA      varchar(20),
  PROV_CTARTCREE     varchar(20),
  PROV_CODIGOINT     varchar(15),
  PROV_USUARIO       varchar(10),
  constraint PK_PROVEEDORES primary key (TERC_NIT),
  constraint FK_PROVEEDORES_TERCEROS foreign key (TERC_NIT) references TERCEROS (TERC_NIT) on update cascade
);

-- The suppliers of an item with the supplier's own reference, description and last cost.
create table PROVEEDOR_ARTICULO (
  TERC_NIT    varchar(20) not null,
  ARTI_COD    varchar(15) not null,
  PVAR_COD    varchar(15),
  PVAR_DES    varchar(60),
  PVAR_COSTO  numeric(15,2),
  PVAR_FECHA  date,
  PVAR_TRM    numeric(15,2),
  constraint PK_PROVEEDOR_ARTICULO primary key (TERC_NIT, ARTI_COD),
  constraint FK_PROVEEDOR_ARTICULO_TERCERO foreign key (TERC_NIT) references TERCEROS (TERC_NIT)
    on update cascade,
  constraint FK_PROVEEDOR_ARTICULO_ARTICULO foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade
);

create index IX_PROVEEDOR_ARTICULO_ARTI on PROVEEDOR_ARTICULO (ARTI_COD);

-- The receivable ledger: one row per effect of a document on what a customer owes. The row of a
-- receivable document (an invoice, a debit note) refers to itself and carries the due date; the
-- rows that pay it or lower it (receipts, credit notes, returns) refer to it with a negative value.
-- The balance of a document is the sum of the rows that refer to it.
create sequence GEN_MOVIMIENTO_CLIENTES;

create table MOVIMIENTO_CLIENTES (
  MVCL_ID        bigint not null,
  TERC_NIT       varchar(20) not null,
  MVCL_TIPODOC   integer not null,
  MVCL_IDDOC     integer not null,
  MVCL_TIPOREF   integer not null,
  MVCL_IDREF     integer not null,
  MVCL_SUCURSAL  varchar(10),
  MVCL_FECHA     date not null,
  MVCL_VENCE     date,
  MVCL_VALOR     numeric(18,4) default 0 not null,
  MVCL_ANULADO   char(1) default 'N',
  constraint PK_MOVIMIENTO_CLIENTES primary key (MVCL_ID)
);

create index IX_MOVCLI_TERCERO on MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_FECHA);
create index IX_MOVCLI_REFERENCIA on MOVIMIENTO_CLIENTES (MVCL_TIPOREF, MVCL_IDREF);

-- The rules of third parties refuse with this exception and a message of their own.
create exception E_TERCEROS 'Error de terceros';

set term ^ ;

-- The tax number is the key the documents type: blanks around it would make a second third party
-- that no one can find. The flags of a row written without them take their defaults.
create or alter trigger TERCEROS_BIU for TERCEROS active before insert or update position 0 as
begin
  new.TERC_NIT = trim(new.TERC_NIT);
  if (new.TERC_NIT = '') then
    exception E_TERCEROS 'Falta ingresar el NIT o identificación del tercero.';
  new.TERC_CLIE = coalesce(new.TERC_CLIE, 'N');
  new.TERC_PROV = coalesce(new.TERC_PROV, 'N');
  new.TERC_EMPL = coalesce(new.TERC_EMPL, 'N');
  new.TERC_CONDUCTOR = coalesce(new.TERC_CONDUCTOR, 'N');
  new.TERC_ESTADO = coalesce(new.TERC_ESTADO, 'S');
end^

-- A customer or a supplier is not deleted: its role row goes first, and documents may name it.
-- The message says what to do instead.
create or alter trigger TERCEROS_BD for TERCEROS active before delete position 0 as
begin
  if (exists (select 1 from CLIENTES where TERC_NIT = old.TERC_NIT)) then
    exception E_TERCEROS 'El tercero ' || old.TERC_NIT || ' es cliente: no se puede borrar. Márquelo como inactivo.';
  if (exists (select 1 from PROVEEDORES where TERC_NIT = old.TERC_NIT)) then
    exception E_TERCEROS 'El tercero ' || old.TERC_NIT || ' es acreedor: no se puede borrar. Márquelo como inactivo.';
end^

-- Audit rows of third parties (type 102, code = NIT): the modify screen shows the latest.
create or alter trigger TERCEROS_AUDITORIA for TERCEROS active after insert or update or delete position 10 as
begin
  if (inserting) then
    execute procedure GRABE_AUDITORIA(102, 0, 'I', new.TERC_NIT);
  else if (updating) then
    execute procedure GRABE_AUDITORIA(102, 0, 'U', new.TERC_NIT);
  else
    execute procedure GRABE_AUDITORIA(102, 0, 'D', old.TERC_NIT);
end^

create or alter trigger MOVIMIENTO_CLIENTES_BI for MOVIMIENTO_CLIENTES active before insert position 0 as
begin
  if (new.MVCL_ID is null) then
    new.MVCL_ID = next value for GEN_MOVIMIENTO_CLIENTES;
end^

-- OK "S": a third party with this tax number exists and is active; "N" otherwise. Always one row.
create or alter procedure EXISTE_TERCERO (NIT varchar(20)) returns (OK char(1))
as
begin
  OK = 'N';
  if (exists (select 1 from TERCEROS where TERC_NIT = :NIT and TERC_ESTADO = 'S')) then
    OK = 'S';
  suspend;
end^

-- The cost of an item at a supplier: the supplier's last cost of the item (PROVEEDOR_ARTICULO) when
-- it was given on or before the date. No row when the supplier does not sell the item or its cost
-- is of a later date.
create or alter procedure COSTO_PROVEEDOR (NIT varchar(20), ARTICULO varchar(15), FECHA date)
  returns (COSTO numeric(18,4), FECHA_COSTO date, REFERENCIA varchar(15))
as
begin
  for select PVAR_COSTO, PVAR_FECHA, PVAR_COD from PROVEEDOR_ARTICULO
       where TERC_NIT = :NIT and ARTI_COD = :ARTICULO
         and (PVAR_FECHA is null or :FECHA is null or PVAR_FECHA <= :FECHA)
      into :COSTO, :FECHA_COSTO, :REFERENCIA do
    suspend;
end^

-- The receivable documents of a customer at a date, one row each: what is left to pay of it (the
-- sum of its ledger rows dated up to the date, annulled rows left out), its due date and the days
-- past it. DIAS_GRACIA: days after the due date before a document counts as overdue. SOLO_VENCIDOS
-- "S": only the documents overdue at the date with something left to pay; otherwise every document
-- with a balance (a credit balance too, as a negative SALDO).
create or alter procedure VENCIDO_CLIENTE (NIT varchar(20), FECHA date, DIAS_GRACIA integer, SOLO_VENCIDOS char(1))
  returns (TIPO integer, ID integer, VENCE date, DIAS_VENCIDO integer, SALDO numeric(18,4))
as
begin
  for select MVCL_TIPOREF, MVCL_IDREF, min(MVCL_VENCE), sum(MVCL_VALOR)
        from MOVIMIENTO_CLIENTES
       where TERC_NIT = :NIT and MVCL_FECHA <= :FECHA and coalesce(MVCL_ANULADO, 'N') = 'N'
       group by MVCL_TIPOREF, MVCL_IDREF
      having sum(MVCL_VALOR) <> 0
      into :TIPO, :ID, :VENCE, :SALDO do
  begin
    DIAS_VENCIDO = 0;
    if (VENCE is not null and FECHA - VENCE > coalesce(DIAS_GRACIA, 0)) then
      DIAS_VENCIDO = FECHA - VENCE;
    if (coalesce(SOLO_VENCIDOS, 'N') <> 'S' or (DIAS_VENCIDO > 0 and SALDO > 0)) then
      suspend;
  end
end^

set term ; ^

-- Reference rows. The kinds of identity document follow the program; the country of the default of
-- new third parties is only added when missing (the users keep the names of their countries).
update or insert into TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) values ('J', 'NIT PERSONA JURIDICA', 31) matching (TIID_COD);
update or insert into TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) values ('N', 'NIT PERSONA NATURAL', 31) matching (TIID_COD);
update or insert into TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) values ('C', 'CEDULA DE CIUDADANIA', 13) matching (TIID_COD);
update or insert into TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) values ('E', 'CEDULA DE EXTRANJERIA', 22) matching (TIID_COD);
update or insert into TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) values ('T', 'TARJETA DE IDENTIDAD', 12) matching (TIID_COD);
update or insert into TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) values ('R', 'REGISTRO CIVIL', 11) matching (TIID_COD);
update or insert into TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) values ('P', 'PASAPORTE', 41) matching (TIID_COD);
update or insert into TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) values ('X', 'DOC. IDENTIFICACION EXTRANJERO', 42) matching (TIID_COD);
insert into PAISES (PAIS_ID, PAIS_NOM) select '169', 'COLOMBIA' from RDB$DATABASE
  where not exists (select 1 from PAISES where PAIS_ID = '169');
