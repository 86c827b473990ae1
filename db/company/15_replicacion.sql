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
-- The key is the id, the letter, the company and the side: a document copied as two documents (a
-- transfer: its exit side 'S' to the origin's stock company, its entry side 'E' to the destination's)
-- queues both under its own id and letter, and a row of another company under the same id and letter
-- (a customer's, an exit's entry written elsewhere) stands beside them. Every other row has side ''.
create table REPLICA_ARTICULO_ESTADO (
  RPAE_ID        integer not null,
  RPAE_FECHA     date default current_date,
  RPAE_HORA      time default current_time,
  ARTI_COD       varchar(15),
  RPAE_CIA       char(3) default '' not null,
  RPAE_TIPO      char(1) not null,
  RPAE_LADO      char(1) default '' not null,
  RPAE_SERVIDOR  varchar(255),
  RPAE_OK        char(1) default 'N',
  constraint PK_REPLICA_ARTICULO_ESTADO primary key (RPAE_ID, RPAE_TIPO, RPAE_CIA, RPAE_LADO)
);

-- Server locations and database paths longer than the 60 characters of the first tables.
alter table REPLICA_COMPANIA alter RPCO_SERVIDOR type varchar(255);
alter table REPLICA_ARTICULO_ESTADO alter RPAE_SERVIDOR type varchar(255);

create index IX_REPLICA_ESTADO_FECHA on REPLICA_ARTICULO_ESTADO (RPAE_FECHA);

-- The queues of the first companies were keyed by id and letter alone, with the company optional and no
-- side: they get the side ('' on the rows they have), a company that is never null ('' where it was)
-- and the key of the four columns, keeping every row.
alter table REPLICA_ARTICULO_ESTADO add RPAE_LADO char(1) default '' not null;
update REPLICA_ARTICULO_ESTADO set RPAE_CIA = '' where RPAE_CIA is null;

set term ^ ;

execute block as
begin
  if (exists (select 1 from rdb$relation_fields where rdb$relation_name = 'REPLICA_ARTICULO_ESTADO'
                 and rdb$field_name = 'RPAE_CIA' and coalesce(rdb$null_flag, 0) = 0)) then
  begin
    execute statement 'alter table REPLICA_ARTICULO_ESTADO alter RPAE_CIA set default ''''';
    execute statement 'alter table REPLICA_ARTICULO_ESTADO alter RPAE_CIA set not null';
  end
end^

execute block as
begin
  if ((select count(*) from rdb$relation_constraints c join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name
        where c.rdb$relation_name = 'REPLICA_ARTICULO_ESTADO' and c.rdb$constraint_type = 'PRIMARY KEY') <> 4) then
  begin
    execute statement 'alter table REPLICA_ARTICULO_ESTADO drop constraint PK_REPLICA_ARTICULO_ESTADO';
    execute statement 'alter table REPLICA_ARTICULO_ESTADO add constraint PK_REPLICA_ARTICULO_ESTADO '
                      || 'primary key (RPAE_ID, RPAE_TIPO, RPAE_CIA, RPAE_LADO)';
  end
end^

set term ; ^

create sequence GEN_REPLICART;

set term ^ ;

create or alter procedure CAMBIE_ID_REPLICART
returns (ID integer)
as
begin
  ID = gen_id(GEN_REPLICART, 1);
end^

-- A row written without date, time, state, company or side gets them here too, whatever the client sends
-- as null.
create or alter trigger REPLICA_ARTICULO_ESTADO_BI for REPLICA_ARTICULO_ESTADO
active before insert position 0
as
begin
  if (new.RPAE_FECHA is null) then new.RPAE_FECHA = current_date;
  if (new.RPAE_HORA is null) then new.RPAE_HORA = current_time;
  if (new.RPAE_OK is null) then new.RPAE_OK = 'N';
  if (new.RPAE_CIA is null) then new.RPAE_CIA = '';
  if (new.RPAE_LADO is null) then new.RPAE_LADO = '';
end^

set term ; ^

-- The replication user's password is kept in the keyring of the user who runs the program, never in
-- the database: a value left here by an older version is removed.
update CONFIGURACION set CONF_VALOR = ''
 where CONF_MODULO = 'INVENTARIO' and CONF_CATEGORIA = 'ARTICULOS'
   and CONF_PROPIEDAD = 'CLAVE DE USUARIO PARA REPLICACION DE ARTICULOS' and CONF_VALOR <> '';
