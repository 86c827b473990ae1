-- Replication to other company databases of the installation: the companies that receive the
-- master data of this one (REPLICA_COMPANIA) and the queue of copies not yet done
-- (REPLICA_ARTICULO_ESTADO). docs/replicacion.md says how the copies run and how the queue is retried.

create table REPLICA_COMPANIA (
  RPCO_COD       char(3) not null,
  RPCP_NOMBRE    varchar(80),
  RPCO_SERVIDOR  varchar(255),
  RPCO_ERRO      char(1),
  SUCU_ID        integer,
  constraint PK_REPLICA_COMPANIA primary key (RPCO_COD)
);

-- One row per copy not yet done. The program writes the id, what is pending, the company and where it
-- lives; the row takes the date and time it was written and stays pending ('N') until it is removed.
create table REPLICA_ARTICULO_ESTADO (
  RPAE_ID        integer not null,
  RPAE_FECHA     date default current_date,
  RPAE_HORA      time default current_time,
  ARTI_COD       varchar(15),
  RPAE_CIA       char(3),
  RPAE_TIPO      char(1) not null,
  RPAE_SERVIDOR  varchar(255),
  RPAE_OK        char(1) default 'N',
  constraint PK_REPLICA_ARTICULO_ESTADO primary key (RPAE_ID, RPAE_TIPO)
);

-- Server locations and database paths longer than the 60 characters of the first tables.
alter table REPLICA_COMPANIA alter RPCO_SERVIDOR type varchar(255);
alter table REPLICA_ARTICULO_ESTADO alter RPAE_SERVIDOR type varchar(255);

create index IX_REPLICA_ESTADO_FECHA on REPLICA_ARTICULO_ESTADO (RPAE_FECHA);

create sequence GEN_REPLICART;

set term ^ ;

create or alter procedure CAMBIE_ID_REPLICART
returns (ID integer)
as
begin
  ID = gen_id(GEN_REPLICART, 1);
end^

-- A row written without date, time or state gets them here too, whatever the client sends as null.
create or alter trigger REPLICA_ARTICULO_ESTADO_BI for REPLICA_ARTICULO_ESTADO
active before insert position 0
as
begin
  if (new.RPAE_FECHA is null) then new.RPAE_FECHA = current_date;
  if (new.RPAE_HORA is null) then new.RPAE_HORA = current_time;
  if (new.RPAE_OK is null) then new.RPAE_OK = 'N';
end^

set term ; ^

-- The replication user's password is kept in the keyring of the user who runs the program, never in
-- the database: a value left here by an older version is removed.
update CONFIGURACION set CONF_VALOR = ''
 where CONF_MODULO = 'INVENTARIO' and CONF_CATEGORIA = 'ARTICULOS'
   and CONF_PROPIEDAD = 'CLAVE DE USUARIO PARA REPLICACION DE ARTICULOS' and CONF_VALOR <> '';
