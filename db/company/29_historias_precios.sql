-- The history of an item's prices and costs (Tfhistprecios, Tfhistcostos; docs/historias_precios.md).
-- CAMBIA_PRECIOS is written by the database alone: a trigger on PRECIOS_ARTICULO logs every price
-- set, whoever sets it (the item's price screen, a revision, a formula, a bulk change, a copy, a
-- replica). The cost history (VARIACION_COSTOS) is in 57_variacion_costos.sql, after the document
-- headers it names.

create sequence GEN_CAMBIA_PRECIOS;

create table CAMBIA_PRECIOS (
  CAPR_ID       integer not null,
  ARTI_COD      varchar(15) not null,
  LIPR_COD      integer,
  CAPR_FECHA    date,
  CAPR_PRECIO   numeric(15,2),
  CAPR_USUARIO  varchar(10),
  constraint PK_CAMBIA_PRECIOS primary key (CAPR_ID)
);

-- The history screen reads one item in one list from a date on.
create index IX_CAMBIA_PRECIOS_ARTICULO on CAMBIA_PRECIOS (ARTI_COD, LIPR_COD, CAPR_FECHA);

set term ^ ;

-- Every price set: a new price row with a price, or a row whose price changed (a change of another
-- column, or of the list's code carried by its key, logs nothing). The user is the session's, as in the audit trail.
create or alter trigger PRECIOS_ARTICULO_HISTORIA for PRECIOS_ARTICULO active after insert or update position 10 as
begin
  if ((inserting and new.PRAR_FIJO is not null) or (updating and new.PRAR_FIJO is distinct from old.PRAR_FIJO)) then
    insert into CAMBIA_PRECIOS (CAPR_ID, ARTI_COD, LIPR_COD, CAPR_FECHA, CAPR_PRECIO, CAPR_USUARIO)
      values (next value for GEN_CAMBIA_PRECIOS, new.ARTI_COD, new.LIPR_COD, current_date, new.PRAR_FIJO,
              (select USUARIO from USUARIO_SESION));
end^

set term ; ^
