-- Access rights of the users: one row per (user, module, option); "S" grants, anything else or no
-- row refuses. Administrators (USUA_ADMIN of the general database) pass every check.

create table ACCESO_USUARIO (
  USER_COD    varchar(10) not null,
  ACUS_MODULO varchar(20) not null,
  ACUS_OPCION integer not null,
  ACUS_SI     char(1) default 'N',
  constraint PK_ACCESO_USUARIO primary key (USER_COD, ACUS_MODULO, ACUS_OPCION)
);

set term ^ ;

-- Whether the user of the session may use an option of a module, for the database's own procedures
-- that do what a screen does (the screens ask Tfdm::valide_acceso first): a row of ACCESO_USUARIO
-- with "S", an administrator of the company (USUARIO.USER_ADMIN), or the database's owner.
create or alter function ACCESO_PERMITIDO (MODULO varchar(20), OPCION integer) returns boolean
as
declare USUARIO varchar(10);
begin
  if (SESION_DEL_DUENO()) then
    return true;
  select USUARIO from USUARIO_SESION into :USUARIO;
  return exists (select 1 from USUARIO where USER_COD = :USUARIO and USER_ADMIN = 'S')
      or exists (select 1 from ACCESO_USUARIO where USER_COD = :USUARIO and ACUS_MODULO = :MODULO
                 and ACUS_OPCION = :OPCION and ACUS_SI = 'S');
end^

-- Whether the user of the session is an administrator of the company (or the database's owner): the
-- deletion of an annulled document is theirs alone.
create or alter function ADMINISTRADOR_SESION returns boolean
as
declare USUARIO varchar(10);
begin
  if (SESION_DEL_DUENO()) then
    return true;
  select USUARIO from USUARIO_SESION into :USUARIO;
  return exists (select 1 from USUARIO where USER_COD = :USUARIO and USER_ADMIN = 'S');
end^

-- Whether the production's screens are the user's: they ask no right of their own and are shown when
-- the company keeps production orders (INVENTARIO / ENSAMBLES "HABILITAR EL CONTROL DE ORDENES DE
-- PRODUCCION" = "SI"); an administrator and the owner always. The production's masters and procedures
-- are written and run under it.
create or alter function PRODUCCION_PERMITIDA returns boolean
as
begin
  return ADMINISTRADOR_SESION()
      or exists (select 1 from CONFIGURACION where CONF_MODULO = 'INVENTARIO' and CONF_CATEGORIA = 'ENSAMBLES'
                 and CONF_PROPIEDAD = 'HABILITAR EL CONTROL DE ORDENES DE PRODUCCION' and trim(CONF_VALOR) = 'SI');
end^

set term ; ^
