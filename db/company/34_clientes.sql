-- Customers: the catalogues that classify them (districts and zones, portfolio groups, channels,
-- sectors, contact relations), the sellers and delivery routes they are assigned, their delivery
-- branches and contacts, their notes and the company assets lent to them.
-- The customer row itself (CLIENTES) is in 30_terceros.sql.

-- Sellers and delivery routes. Their masters belong to route sales; customers and zones name them.
-- SUCU_ID 0: the seller works for every branch.
create table VENDEDORES (
  VEND_COD        integer not null,
  VEND_NOMBRE     varchar(60),
  VEND_ESTADO     char(1) default 'A',
  SUCU_ID         integer default 0,
  VEND_TELEFONOS  varchar(40),
  VEND_EMAIL      varchar(100),
  constraint PK_VENDEDORES primary key (VEND_COD)
);

create table RUTAS_ENTREGA (
  RUTA_ID   integer not null,
  RUTA_NOM  varchar(60),
  VEHI_COD  varchar(10),
  constraint PK_RUTAS_ENTREGA primary key (RUTA_ID)
);

-- Districts ("Distritos") with their accounts, supervisor, cost centre and commissions. A customer
-- placed in a district takes its accounts.
create table ZONAS (
  ZONA_ID          varchar(3) not null,
  ZONA_NOM         varchar(60),
  SUCU_ID          integer default 0,
  ZONA_CTAVENTAS   varchar(20),
  ZONA_CTACLIENTE  varchar(20),
  ZONA_CTARTFTE    varchar(20),
  ZONA_CTARIVA     varchar(20),
  ZONA_CTARICA     varchar(20),
  ZONA_CTAANTI     varchar(20),
  ZONA_SUPERVISOR  varchar(20),
  ZONA_NOMSUPER    varchar(60),
  ZONA_CENTRO      varchar(4),
  ZONA_BODEGA      varchar(2),
  ZONA_COMV        numeric(18,4) default 0,
  ZONA_COMVG       numeric(18,4) default 0,
  ZONA_COMVR       numeric(18,4) default 0,
  ZONA_COMVRG      numeric(18,4) default 0,
  ZONA_COME        numeric(18,4) default 0,
  ZONA_COMEG       numeric(18,4) default 0,
  ZONA_COMER       numeric(18,4) default 0,
  ZONA_COMERG      numeric(18,4) default 0,
  ZONA_MAPA        blob sub_type binary,
  constraint PK_ZONAS primary key (ZONA_ID)
);

-- Zones ("Zonas") of a district. The three day sets are bit sets of the week: 1 Monday, 2 Tuesday,
-- 4 Wednesday, 8 Thursday, 16 Friday, 32 Saturday, 64 Sunday (0 to 127).
create table SUBZONA (
  ZONA_ID       varchar(3) not null,
  SUBZ_COD      varchar(3) not null,
  SUBZ_NOM      varchar(60),
  VEND_COD      integer,
  COBR_COD      integer,
  COND_COD      varchar(20),
  SUBZ_FRANJA   varchar(60),
  SUBZ_SECCION  varchar(60),
  SUBZ_DTO      numeric(18,4) default 0,
  SUBZ_SUBC     varchar(4),
  SUBZ_VISITA   integer default 0,
  SUBZ_ENTREGA  integer default 0,
  SUBZ_LLAMADA  integer default 0,
  CRAS_ID       integer,
  SUBZ_MAPA     blob sub_type binary,
  SUBZ_OBS      blob sub_type text,
  constraint PK_SUBZONA primary key (ZONA_ID, SUBZ_COD),
  constraint FK_SUBZONA_ZONA foreign key (ZONA_ID) references ZONAS (ZONA_ID) on update cascade,
  constraint CK_SUBZONA_DIAS check (SUBZ_VISITA between 0 and 127 and SUBZ_ENTREGA between 0 and 127
                                    and SUBZ_LLAMADA between 0 and 127)
);

-- The latest hour at which a district's route sheets are legalised on a weekday (1 Monday .. 7 Sunday).
create table ZONA_LEGALIZA (
  ZONA_ID    varchar(3) not null,
  ZOLE_DIA   smallint not null,
  ZOLE_HORA  time,
  constraint PK_ZONA_LEGALIZA primary key (ZONA_ID, ZOLE_DIA),
  constraint FK_ZONA_LEGALIZA_ZONA foreign key (ZONA_ID) references ZONAS (ZONA_ID)
    on update cascade on delete cascade,
  constraint CK_ZONA_LEGALIZA_DIA check (ZOLE_DIA between 1 and 7)
);

-- Portfolio (receivable) groups. GRCA_CARTPOS: "S" the group counts in the portfolio reports.
create table GRUPO_CARTERA (
  GRCA_COD      integer not null,
  GRCA_NOMBRE   varchar(30) not null,
  GRCA_DIAS     smallint,
  GRCA_CARTPOS  char(1) default 'N',
  constraint PK_GRUPO_CARTERA primary key (GRCA_COD)
);

-- Sales channels and their sub-channels.
create table CANAL (
  CANA_COD   integer not null,
  CANA_NOM   varchar(60) not null,
  CANA_SCAU  varchar(4),
  constraint PK_CANAL primary key (CANA_COD)
);

create table SUBCANAL (
  CANA_COD    integer not null,
  SUBC_COD    integer not null,
  SUBC_NOM    varchar(60),
  SUBC_DSCTO  numeric(18,4) default 0,
  constraint PK_SUBCANAL primary key (CANA_COD, SUBC_COD),
  constraint FK_SUBCANAL_CANAL foreign key (CANA_COD) references CANAL (CANA_COD) on update cascade
);

-- Sectors, sub-sectors and micro-sectors of a customer's branch.
create table SECTOR (
  SECT_ID      varchar(5) not null,
  SECT_NOMBRE  varchar(60),
  constraint PK_SECTOR primary key (SECT_ID)
);

create table SUBSECTOR (
  SECT_ID      varchar(5) not null,
  SSEC_ID      varchar(5) not null,
  SSEC_NOMBRE  varchar(60),
  constraint PK_SUBSECTOR primary key (SECT_ID, SSEC_ID),
  constraint FK_SUBSECTOR_SECTOR foreign key (SECT_ID) references SECTOR (SECT_ID) on update cascade
);

create table MICROSECTOR (
  SECT_ID      varchar(5) not null,
  SSEC_ID      varchar(5) not null,
  MSEC_ID      varchar(5) not null,
  MSEC_NOMBRE  varchar(60),
  constraint PK_MICROSECTOR primary key (SECT_ID, SSEC_ID, MSEC_ID),
  constraint FK_MICROSECTOR_SUBSECTOR foreign key (SECT_ID, SSEC_ID) references SUBSECTOR (SECT_ID, SSEC_ID)
    on update cascade
);

-- The relation a contact has with its customer (owner, buyer, accountant ...).
create table CONTACTOS_RELACION (
  CORE_ID      integer not null,
  CORE_NOM     varchar(60),
  CORE_ACTIVO  char(1) default 'S',
  constraint PK_CONTACTOS_RELACION primary key (CORE_ID)
);

-- A customer's classification must name catalogue rows that exist, and a catalogue row that
-- customers use cannot be deleted.
alter table CLIENTES add constraint FK_CLIENTES_ZONA foreign key (ZONA_ID) references ZONAS (ZONA_ID)
  on update cascade;
alter table CLIENTES add constraint FK_CLIENTES_SUBZONA foreign key (ZONA_ID, SUBZ_COD)
  references SUBZONA (ZONA_ID, SUBZ_COD) on update cascade;
alter table CLIENTES add constraint FK_CLIENTES_CANAL foreign key (CLIE_CANAL) references CANAL (CANA_COD)
  on update cascade;
alter table CLIENTES add constraint FK_CLIENTES_SUBCANAL foreign key (CLIE_CANAL, CLIE_SUBCANAL)
  references SUBCANAL (CANA_COD, SUBC_COD) on update cascade;
alter table CLIENTES add constraint FK_CLIENTES_GRUPO_CARTERA foreign key (GRCA_COD)
  references GRUPO_CARTERA (GRCA_COD) on update cascade;
alter table CLIENTES add constraint CK_CLIENTES_DIAS check (
  (CLIE_LLAMADA is null or CLIE_LLAMADA between 0 and 127) and
  (CLIE_VISITA is null or CLIE_VISITA between 0 and 127) and
  (CLIE_ENTREGA is null or CLIE_ENTREGA between 0 and 127));

-- The delivery branches of a customer. The row's district, zone and sector are the branch's own.
create table CLIENTE_SUCURSALES (
  TERC_NIT        varchar(20) not null,
  CLCU_COD        varchar(10) not null,
  CLSU_NOMBRE     varchar(60),
  CLSU_REF        varchar(12),
  CLIE_CALIFICA   smallint,
  ZONA_ID         varchar(3),
  SUBZ_COD        varchar(3),
  CLSU_SECTOR     varchar(5),
  CLSU_SUBSECT    varchar(5),
  CLSU_MICROSECT  varchar(5),
  CLSU_DIR        varchar(60),
  CLSU_BARRIO     varchar(60),
  CLSU_CIUDAD     varchar(40),
  CLSU_TEL        varchar(40),
  VEND_COD        integer,
  COBR_COD        integer,
  LIPR_COD        integer,
  CLSU_VISITA     integer,
  GRCA_COD        integer,
  CLSU_SUBCENTRO  varchar(4),
  CLSU_ACTIVO     char(1) default 'S',
  CLSU_OBS        blob sub_type text,
  CLSU_VALORMES   numeric(15,2),
  CLSU_LNGT       numeric(18,4),
  CLSU_LATI       numeric(18,4),
  constraint PK_CLIENTE_SUCURSALES primary key (TERC_NIT, CLCU_COD),
  constraint FK_CLIENTE_SUCURSALES_CLIENTE foreign key (TERC_NIT) references CLIENTES (TERC_NIT)
    on update cascade on delete cascade,
  constraint FK_CLIENTE_SUCURSALES_ZONA foreign key (ZONA_ID) references ZONAS (ZONA_ID) on update cascade,
  constraint FK_CLIENTE_SUCURSALES_SUBZONA foreign key (ZONA_ID, SUBZ_COD)
    references SUBZONA (ZONA_ID, SUBZ_COD) on update cascade,
  constraint FK_CLIENTE_SUCURSALES_SECTOR foreign key (CLSU_SECTOR) references SECTOR (SECT_ID)
    on update cascade
);

-- The contacts of a third party, numbered 1, 2, ... per third party.
create table TERCEROS_CONTACTOS (
  TERC_NIT          varchar(20) not null,
  TECC_ITEM         integer not null,
  TECC_IDENTIFICA   varchar(20),
  TECC_NOMBRE       varchar(60),
  CORE_ID           integer,
  TECC_CARGO        varchar(60),
  TECC_TELEFONOS    varchar(40),
  TECC_DIR          varchar(60),
  TECC_EMAIL        varchar(100),
  TECC_FAX          varchar(40),
  TECC_CEL          varchar(40),
  TECC_ANIVERSARIO  date,
  constraint PK_TERCEROS_CONTACTOS primary key (TERC_NIT, TECC_ITEM),
  constraint FK_TERCEROS_CONTACTOS_TERCERO foreign key (TERC_NIT) references TERCEROS (TERC_NIT)
    on update cascade on delete cascade,
  constraint FK_TERCEROS_CONTACTOS_RELACION foreign key (CORE_ID) references CONTACTOS_RELACION (CORE_ID)
    on update cascade
);

-- Notes about a customer. Type 3 is the receivables note, which may name one receivable document
-- (NOCL_TIPODOC, NOCL_IDDOC; 0 when none).
create table TIPO_NOTA_CLIENTE (
  TINO_COD  integer not null,
  TINO_NOM  varchar(60),
  constraint PK_TIPO_NOTA_CLIENTE primary key (TINO_COD)
);

create sequence GEN_NOTAS_CLIENTES;

create table NOTAS_CLIENTES (
  NOCL_ID       integer not null,
  TERC_NIT      varchar(20) not null,
  TINO_COD      integer,
  NOCL_FECHA    date,
  NOCL_TEXTO    varchar(256),
  NOCL_ALARMA   date,
  NOCL_TIPODOC  integer default 0,
  NOCL_IDDOC    integer default 0,
  NOCL_NUMDOC   varchar(10),
  CLSU_COD      varchar(10) default '01',
  constraint PK_NOTAS_CLIENTES primary key (NOCL_ID),
  constraint FK_NOTAS_CLIENTES_TERCERO foreign key (TERC_NIT) references TERCEROS (TERC_NIT)
    on update cascade on delete cascade,
  constraint FK_NOTAS_CLIENTES_TIPO foreign key (TINO_COD) references TIPO_NOTA_CLIENTE (TINO_COD)
);

create index IX_NOTAS_CLIENTES_TERCERO on NOTAS_CLIENTES (TERC_NIT, NOCL_FECHA);

-- A customer's NIT is queued for copying under the item code's column: room for the longest NIT.
alter table REPLICA_ARTICULO_ESTADO alter ARTI_COD type varchar(20);

set term ^ ;

-- A note written without an id (or with the id the screens used to write) takes the next one.
create or alter trigger NOTAS_CLIENTES_BI for NOTAS_CLIENTES active before insert position 0 as
begin
  if (new.NOCL_ID is null or new.NOCL_ID <= 1) then
    new.NOCL_ID = next value for GEN_NOTAS_CLIENTES;
  new.NOCL_TIPODOC = coalesce(new.NOCL_TIPODOC, 0);
  new.NOCL_IDDOC = coalesce(new.NOCL_IDDOC, 0);
  new.CLSU_COD = coalesce(nullif(trim(new.CLSU_COD), ''), '01');
end^

set term ; ^

update or insert into TIPO_NOTA_CLIENTE (TINO_COD, TINO_NOM) values (1, 'GENERAL') matching (TINO_COD);
update or insert into TIPO_NOTA_CLIENTE (TINO_COD, TINO_NOM) values (2, 'COMERCIAL') matching (TINO_COD);
update or insert into TIPO_NOTA_CLIENTE (TINO_COD, TINO_NOM) values (3, 'CARTERA') matching (TINO_COD);
