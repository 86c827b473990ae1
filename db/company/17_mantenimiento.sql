-- The maintenance tools: the balance check of a range of items, the report procedures the user
-- registers, and the maker's support visits (events, advisers, programs, modules and options).
-- docs/mantenimiento.md tells how the screens use them.

-- Report procedures registered by the user. PRUS_SP names a selectable procedure of this database;
-- the program runs it only when the database lists it as selectable. PRUS_PARAM1..5 are the captions
-- of the extra text parameters it takes (empty: not taken).
create table PROCEDIMIENTOS_USUARIO (
  PRUS_COD     integer not null,
  PRUS_NOMBRE  varchar(60) not null,
  PRUS_SP      varchar(250) not null,
  PRUS_PARAM1  varchar(60),
  PRUS_PARAM2  varchar(60),
  PRUS_PARAM3  varchar(60),
  PRUS_PARAM4  varchar(60),
  PRUS_PARAM5  varchar(60),
  PRUS_MODULO  varchar(60),
  constraint PK_PROCEDIMIENTOS_USUARIO primary key (PRUS_COD)
);

-- The maker's support: its programs, their modules and options, its advisers, and one row per event
-- of a visit.
create table PROGRAMAS (
  PROG_ID   integer not null,
  PROG_NOM  varchar(60),
  constraint PK_PROGRAMAS primary key (PROG_ID)
);

create table MODULOS (
  MODU_ID      integer not null,
  MODU_NOMBRE  varchar(30),
  PROG_ID      integer,
  constraint PK_MODULOS primary key (MODU_ID),
  constraint FK_MODULOS_PROGRAMA foreign key (PROG_ID) references PROGRAMAS (PROG_ID) on update cascade
);

create table OPCIONES (
  OPCI_ID      integer not null,
  MODU_ID      integer not null,
  PROG_ID      integer,
  OPCI_NOMBRE  varchar(60),
  constraint PK_OPCIONES primary key (MODU_ID, OPCI_ID),
  constraint FK_OPCIONES_MODULO foreign key (MODU_ID) references MODULOS (MODU_ID) on update cascade on delete cascade
);

create table ASESORES (
  ASES_ID      integer not null,
  ASES_NOMBRE  varchar(60),
  constraint PK_ASESORES primary key (ASES_ID)
);

create table SOPORTE (
  SOPO_ID           integer not null,
  SOPO_FECHA        date not null,
  SOPO_HORA         time,
  ASES_ID           integer,
  SOPO_MODULO       integer,
  SOPO_OPCION       integer,
  SOPO_TEMA         varchar(100) not null,
  SOPO_EXPLICACION  blob sub_type text,
  SOPO_RESPUESTA    blob sub_type text,
  SOPO_ESTADO       char(1) default 'P',
  SOPO_PENDIENTE    blob sub_type text,
  constraint PK_SOPORTE primary key (SOPO_ID),
  constraint FK_SOPORTE_ASESOR foreign key (ASES_ID) references ASESORES (ASES_ID) on update cascade,
  constraint FK_SOPORTE_MODULO foreign key (SOPO_MODULO) references MODULOS (MODU_ID) on update cascade,
  constraint CK_SOPORTE_ESTADO check (SOPO_ESTADO is null or SOPO_ESTADO in ('R', 'P'))
);

create index IX_SOPORTE_FECHA on SOPORTE (SOPO_FECHA, SOPO_HORA);

set term ^ ;

-- The balance check of the maintenance screen (CHEQUEO_INVENTARIO_FECHA) stands with the ledger it
-- rebuilds, in 21_movimiento.sql.

set term ; ^
