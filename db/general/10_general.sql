-- General database: users and companies, shared by every company of the installation.

create table USUARIO (
  USUA_COD     varchar(10) not null,
  USUA_NOMBRE  varchar(60),
  USUA_ADMIN   char(1) default 'N',
  FECCON       date,
  constraint PK_USUARIO primary key (USUA_COD)
);

create table COMPANIA (
  COMP_COD        char(3) not null,
  COM_NOMBRE      varchar(80),
  COMP_NIT        varchar(20),
  COMP_DIR        varchar(140),
  COMP_TELS       varchar(140),
  COMP_ENCABEZADO varchar(140),
  COMP_LOGO       blob sub_type 0,
  constraint PK_COMPANIA primary key (COMP_COD)
);

create table REVISION (
  REVI_FECHA date not null
);
