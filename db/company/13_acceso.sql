-- Access rights of the users: one row per (user, module, option); "S" grants, anything else or no
-- row refuses. Administrators (USUA_ADMIN of the general database) pass every check.

create table ACCESO_USUARIO (
  USER_COD    varchar(10) not null,
  ACUS_MODULO varchar(20) not null,
  ACUS_OPCION integer not null,
  ACUS_SI     char(1) default 'N',
  constraint PK_ACCESO_USUARIO primary key (USER_COD, ACUS_MODULO, ACUS_OPCION)
);
