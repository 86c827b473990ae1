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

set term ^ ;

-- The program user of the session, as in the company database: through a server the authenticated
-- login, on the embedded engine the session variable USUARIO the program sets after connecting.
create or alter procedure USUARIO_SESION returns (USUARIO varchar(10)) as
begin
  if (rdb$get_context('SYSTEM', 'NETWORK_PROTOCOL') is not null) then
    USUARIO = substring(current_user from 1 for 10);
  else
    USUARIO = coalesce(rdb$get_context('USER_SESSION', 'USUARIO'), substring(current_user from 1 for 10));
  suspend;
end^

-- The presence mark ("connected today") of the session's user: set at login to the day, cleared
-- (null) at exit. A user sets and clears only their own mark: the users' role reads USUARIO and
-- writes it only through here.
create or alter procedure MARQUE_PRESENCIA (FECHA date) as
declare variable SESION varchar(10);
begin
  select USUARIO from USUARIO_SESION into :SESION;
  update USUARIO set FECCON = :FECHA where USUA_COD = :SESION;
end^

set term ; ^
