-- The fleet: the vehicles that carry the route sheets, with their owner, holder, driver, insurance and
-- technical data, and the small catalogues that classify them (types, makes, lines, body types) with
-- the insurers. Drivers are third parties marked TERC_CONDUCTOR = 'S' (30_terceros.sql); the delivery
-- routes (RUTAS_ENTREGA, 34_clientes.sql) name a vehicle by its plate. docs/ruteo.md, "The fleet".

create table TIPO_VEHICULO (
  TIVH_COD  integer not null,
  TICH_NOM  varchar(30),
  constraint PK_TIPO_VEHICULO primary key (TIVH_COD)
);

create table VEHICULO_MARCA (
  VHMA_COD  varchar(3) not null,
  VHMA_NOM  varchar(60),
  constraint PK_VEHICULO_MARCA primary key (VHMA_COD)
);

create table VEHICULO_LINEA (
  VHLI_COD  varchar(3) not null,
  VHLI_NOM  varchar(60),
  constraint PK_VEHICULO_LINEA primary key (VHLI_COD)
);

create table VEHICULO_CARROCERIA (
  VHCA_ID   integer not null,
  VHCA_NOM  varchar(60),
  constraint PK_VEHICULO_CARROCERIA primary key (VHCA_ID)
);

create table ASEGURADORA (
  ASEG_NIT     varchar(20) not null,
  ASEG_NOMBRE  varchar(60),
  constraint PK_ASEGURADORA primary key (ASEG_NIT)
);

-- VEHI_ACTIVO 'S': offered by the vehicle picker; the browsing list shows every vehicle. Every vehicle
-- has its owner; the owner, holder and driver are third parties; a catalogue row still named by a vehicle
-- cannot be deleted.
create table VEHICULOS (
  VEHI_COD           varchar(10) not null,
  TERC_NIT           varchar(20) not null,
  VEHI_NUMERO        varchar(15),
  VEHI_TIPO          integer,
  VEHI_MARCA         varchar(30),
  VEHI_MODELO        varchar(30),
  VEHI_LINEA         varchar(3),
  VEHI_CAPACIDAD     integer,
  VEHI_PESOV         numeric(15,2),
  VEHI_REGISTRONC    varchar(20),
  VEHI_TENEDOR       varchar(20),
  VEHI_CONDUCTOR     varchar(20),
  VEHI_CARROC        integer,
  VEHI_REPOTENCIADO  varchar(4),
  VEHI_SEGCONTR      date,
  VEHI_SEGEXTRA      date,
  VEHI_COLOR         varchar(60),
  VEHI_SERIE         varchar(20),
  VEHI_FECSOAT       date,
  VEHI_SOATASEG      varchar(20),
  VEHI_SOAT          varchar(20),
  VEHI_ACTIVO        char(1) default 'S',
  constraint PK_VEHICULOS primary key (VEHI_COD),
  constraint FK_VEHICULOS_PROPIETARIO foreign key (TERC_NIT) references TERCEROS (TERC_NIT) on update cascade,
  constraint FK_VEHICULOS_TENEDOR foreign key (VEHI_TENEDOR) references TERCEROS (TERC_NIT) on update cascade,
  constraint FK_VEHICULOS_CONDUCTOR foreign key (VEHI_CONDUCTOR) references TERCEROS (TERC_NIT) on update cascade,
  constraint FK_VEHICULOS_TIPO foreign key (VEHI_TIPO) references TIPO_VEHICULO (TIVH_COD) on update cascade,
  constraint FK_VEHICULOS_LINEA foreign key (VEHI_LINEA) references VEHICULO_LINEA (VHLI_COD) on update cascade,
  constraint FK_VEHICULOS_CARROCERIA foreign key (VEHI_CARROC) references VEHICULO_CARROCERIA (VHCA_ID) on update cascade,
  constraint FK_VEHICULOS_ASEGURADORA foreign key (VEHI_SOATASEG) references ASEGURADORA (ASEG_NIT) on update cascade
);

-- The search lists by internal number and owner as well as by plate.
create index IX_VEHICULOS_NUMERO on VEHICULOS (VEHI_NUMERO);

-- The driver's licence category is up to twenty characters long (through a domain, so that an upgrade
-- changes the column once).
create domain D_CATEGORIA_LICENCIA as varchar(20);
alter table TERCEROS alter TERC_CATEGORIA type D_CATEGORIA_LICENCIA;

-- The drivers' search lists the third parties marked as drivers.
create index IX_TERCEROS_CONDUCTOR on TERCEROS (TERC_CONDUCTOR, TERC_NOM);

-- The rows of the vehicle search: each vehicle with its owner's name, its type's name and its
-- driver's name. A view, so that the search's condition on a column reaches the tables' indexes; the
-- owner is joined as every vehicle has one, which lets the search start from the owners' names.
create or alter view BUSQUEDA_VEHICULOS (VEHI_COD, TERC_NIT, TERC_NOM, VEHI_NUMERO, TICH_NOM, VEHI_ACTIVO, VEHI_TIPO,
                                         CONDUCTOR) as
select V.VEHI_COD, V.TERC_NIT, P.TERC_NOM, V.VEHI_NUMERO, T.TICH_NOM, V.VEHI_ACTIVO, V.VEHI_TIPO, C.TERC_NOM
from VEHICULOS V
join TERCEROS P on P.TERC_NIT = V.TERC_NIT
left join TIPO_VEHICULO T on T.TIVH_COD = V.VEHI_TIPO
left join TERCEROS C on C.TERC_NIT = V.VEHI_CONDUCTOR;
