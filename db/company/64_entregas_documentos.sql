-- What the stock documents deliver of the inventory orders and reservations they were filled from
-- (docs/ordenes_inventario.md, "Stock documents filled from orders and reservations").
--
-- An entry, exit or transfer names its sources in its header: the consolidation its lines came from
-- (ENTR_CONSOLIDA, TRAN_CONSOLIDA: the CONSOLIDADO_FALTANTES rows of that id name each pending order
-- line), the one order it is tied to (ENTR_ORDENID, SALI_ORDENID, TRAN_ORDENID) and, for an exit, the
-- reservation whose goods it takes (SALI_RESEID). When a line of a registered document comes in, what it
-- takes of its item (in base units) is handed to those source lines of the same item in their order,
-- each up to what it still asks for: the order line's delivered quantity ORID_ENTREGAR, the reservation
-- line's released quantity RSDE_LIBERAR rise by it, in the source line's own unit, and ENTREGAS_ORIGEN
-- keeps how much each document line gave to each source line. The annulment of the document, a line
-- deleted or changed, gives back exactly what ENTREGAS_ORIGEN says, and the rows go. The triggers of
-- the orders and reservations follow ORID_ENTREGAR and RSDE_LIBERAR into SABO_ORDENADO and
-- SABO_RESERVADO.
--
-- This file comes after the documents' own files and after the orders' and reservations' tables, which
-- its procedures read: its triggers run after each document's ledger triggers (position 10).

-- ---------------------------------------------------------------------------------------------------
-- The table.

-- One row per document line and source line it delivered to. ENOR_CANT is in the source line's unit.
create table ENTREGAS_ORIGEN (
  TIDO_COD        integer not null,
  ENOR_IDDOC      integer not null,
  ENOR_ITEMDOC    integer not null,
  ENOR_TIPOORI    integer not null,
  ENOR_IDORI      integer not null,
  ENOR_ITEMORI    integer not null,
  ENOR_CANT       numeric(18,4) default 0 not null,
  constraint PK_ENTREGAS_ORIGEN primary key (TIDO_COD, ENOR_IDDOC, ENOR_ITEMDOC, ENOR_TIPOORI, ENOR_IDORI, ENOR_ITEMORI)
);

create index IX_ENTREGAS_ORIGEN_ORIGEN on ENTREGAS_ORIGEN (ENOR_TIPOORI, ENOR_IDORI, ENOR_ITEMORI);

-- ---------------------------------------------------------------------------------------------------
-- The procedures.

set term ^ ;

-- The sources a registered document names in its header (type 11 entry, 12 exit, 13 transfer), and
-- whether it is annulled. BODEGA: the header's warehouse (the transfer's lines have none of their own).
create or alter procedure ORIGENES_DOCUMENTO (TIPO integer, ID integer)
returns (ANULADO char(1), CONSOLIDA integer, ORDENID integer, RESEID integer, BODEGA char(2))
as
begin
  ANULADO = null;
  if (TIPO = 11) then
    select ENTR_ANULADO, ENTR_CONSOLIDA, ENTR_ORDENID, null, BODE_COD from ENTRADAS where ENTR_ID = :ID
      into :ANULADO, :CONSOLIDA, :ORDENID, :RESEID, :BODEGA;
  else if (TIPO = 12) then
    select SALI_ANULADO, null, SALI_ORDENID, SALI_RESEID, BODE_COD from SALIDAS where SALI_ID = :ID
      into :ANULADO, :CONSOLIDA, :ORDENID, :RESEID, :BODEGA;
  else if (TIPO = 13) then
    select TRAN_ANULADO, TRAN_CONSOLIDA, TRAN_ORDENID, null, BODE_COD from TRASFERENCIAS where TRAN_ID = :ID
      into :ANULADO, :CONSOLIDA, :ORDENID, :RESEID, :BODEGA;
  CONSOLIDA = coalesce(CONSOLIDA, 0);
  ORDENID = coalesce(ORDENID, 0);
  RESEID = coalesce(RESEID, 0);
  suspend;
end^

-- What a document line gave a source line, added to its row of ENTREGAS_ORIGEN.
create or alter procedure ANOTE_ENTREGA (TIPO integer, ID integer, ITEM integer, TIPOORI integer, IDORI integer,
                                         ITEMORI integer, CANT numeric(18,4))
as
begin
  update ENTREGAS_ORIGEN set ENOR_CANT = ENOR_CANT + :CANT
   where TIDO_COD = :TIPO and ENOR_IDDOC = :ID and ENOR_ITEMDOC = :ITEM and ENOR_TIPOORI = :TIPOORI
     and ENOR_IDORI = :IDORI and ENOR_ITEMORI = :ITEMORI;
  if (row_count = 0) then
    insert into ENTREGAS_ORIGEN (TIDO_COD, ENOR_IDDOC, ENOR_ITEMDOC, ENOR_TIPOORI, ENOR_IDORI, ENOR_ITEMORI, ENOR_CANT)
      values (:TIPO, :ID, :ITEM, :TIPOORI, :IDORI, :ITEMORI, :CANT);
end^

-- Source line ITEMORI of source (TIPOORI 18 an order, 17 a reservation; IDORI) still asks for PENDIENTE
-- in its unit (FACTORORI base units each; 0 or none: 1): line ITEM of document (TIPO, ID), with QUEDA base
-- units left to hand, gives it all it asks for or what is left (in the source's unit, four decimals),
-- the source line and ENTREGAS_ORIGEN take it, and TOMA is what that took of QUEDA, in base units.
create or alter procedure ENTREGUE_A_ORIGEN (TIPO integer, ID integer, ITEM integer, TIPOORI integer, IDORI integer,
                                             ITEMORI integer, PENDIENTE numeric(18,4), FACTORORI numeric(18,4),
                                             QUEDA numeric(18,4))
returns (TOMA numeric(18,4))
as
declare BASE numeric(18,4);
declare ENTREGA numeric(18,4);
begin
  FACTORORI = coalesce(nullif(FACTORORI, 0), 1);
  BASE = PRODUCTO_4(PENDIENTE, FACTORORI);
  if (QUEDA >= BASE) then
  begin
    TOMA = BASE;
    ENTREGA = PENDIENTE;
  end
  else
  begin
    TOMA = QUEDA;
    ENTREGA = COCIENTE_4(QUEDA, FACTORORI);
  end
  if (ENTREGA > 0) then
  begin
    if (TIPOORI = 18) then
      update ORDENINVENTARIO_DETALLE set ORID_ENTREGAR = ORID_ENTREGAR + :ENTREGA
       where ORIN_ID = :IDORI and ORID_ITEM = :ITEMORI;
    else if (TIPOORI = 17) then
      update RESERVAS_DETALLE set RSDE_LIBERAR = RSDE_LIBERAR + :ENTREGA
       where RESE_ID = :IDORI and RSDE_ITEM = :ITEMORI;
    execute procedure ANOTE_ENTREGA(:TIPO, :ID, :ITEM, :TIPOORI, :IDORI, :ITEMORI, :ENTREGA);
  end
end^

-- Line ITEM of document (TIPO, ID) takes CANTIDAD base units of item ARTI (from warehouse BODE): they are
-- handed to the source lines of that item its header names, in their order, each up to what it still
-- asks for. Orders: the consolidation's pending lines when the document has one, else the lines of its
-- order. Reservation (an exit's): the lines of that item and warehouse. Sources no longer in effect (an
-- annulled order, an annulled or released reservation, an annulled line) take nothing; what is left
-- over once every source has all it asked for is the document's own.
create or alter procedure ENTREGUE_LINEA (TIPO integer, ID integer, ITEM integer, ARTI varchar(15), BODE char(2),
                                          CANT numeric(18,4), FACTOR numeric(18,4), LINEA_ANULADA char(1))
as
declare ANULADO char(1);
declare CONSOLIDA integer;
declare ORDENID integer;
declare RESEID integer;
declare BODEGA char(2);
declare CANTIDAD numeric(18,4);
declare QUEDA numeric(18,4);
declare IDORI integer;
declare ITEMORI integer;
declare ORDEN integer;
declare PENDIENTE numeric(18,4);
declare FACTORORI numeric(18,4);
declare TOMA numeric(18,4);
begin
  if (ID <= 0 or coalesce(LINEA_ANULADA, 'N') <> 'N') then
    exit;
  CANTIDAD = PRODUCTO_4(coalesce(CANT, 0), coalesce(nullif(FACTOR, 0), 1));
  if (CANTIDAD <= 0) then
    exit;
  select ANULADO, CONSOLIDA, ORDENID, RESEID, BODEGA from ORIGENES_DOCUMENTO(:TIPO, :ID)
    into :ANULADO, :CONSOLIDA, :ORDENID, :RESEID, :BODEGA;
  if (ANULADO is distinct from 'N') then
    exit;
  BODE = coalesce(BODE, BODEGA);

  -- Inventory orders.
  QUEDA = CANTIDAD;
  if (CONSOLIDA > 0 or ORDENID > 0) then
    for select IDORI, ITEMORI, ORDEN from (
          select c.COFA_IDORI IDORI, c.COFA_ITEMORI ITEMORI, c.COFA_ITEM ORDEN
            from CONSOLIDADO_FALTANTES c
           where :CONSOLIDA > 0 and c.COFA_ID = :CONSOLIDA and c.COFA_TIPOORI = 18 and c.ARTI_COD = :ARTI
          union all
          select d.ORIN_ID, d.ORID_ITEM, d.ORID_ITEM
            from ORDENINVENTARIO_DETALLE d
           where :CONSOLIDA <= 0 and d.ORIN_ID = :ORDENID and d.ARTI_COD = :ARTI)
        order by ORDEN
        into :IDORI, :ITEMORI, :ORDEN do
    begin
      if (QUEDA <= 0) then
        leave;
      PENDIENTE = null;
      select d.ORID_CANT - d.ORID_ENTREGAR, d.ORID_FACTOR from ORDENINVENTARIO_DETALLE d
       where d.ORIN_ID = :IDORI and d.ORID_ITEM = :ITEMORI and d.ARTI_COD = :ARTI and d.ORID_ANULADO = 'N'
         and ORDEN_EN_EFECTO(d.ORIN_ID)
        into :PENDIENTE, :FACTORORI;
      if (PENDIENTE > 0) then
      begin
        execute procedure ENTREGUE_A_ORIGEN(:TIPO, :ID, :ITEM, 18, :IDORI, :ITEMORI, :PENDIENTE, :FACTORORI, :QUEDA)
          returning_values :TOMA;
        QUEDA = QUEDA - TOMA;
      end
    end

  -- The reservation whose goods an exit takes: its lines of the item in the line's warehouse.
  QUEDA = CANTIDAD;
  if (RESEID > 0 and RESERVA_EN_EFECTO(RESEID)) then
    for select r.RSDE_ITEM from RESERVAS_DETALLE r
         where r.RESE_ID = :RESEID and r.ARTI_COD = :ARTI and r.BODE_COD = :BODE
         order by r.RSDE_ITEM
          into :ITEMORI do
    begin
      if (QUEDA <= 0) then
        leave;
      PENDIENTE = null;
      select r.RDSE_CANT - r.RSDE_LIBERAR, r.RSDE_FACTOR from RESERVAS_DETALLE r
       where r.RESE_ID = :RESEID and r.RSDE_ITEM = :ITEMORI and r.RSDE_ANULADO = 'N'
        into :PENDIENTE, :FACTORORI;
      if (PENDIENTE > 0) then
      begin
        execute procedure ENTREGUE_A_ORIGEN(:TIPO, :ID, :ITEM, 17, :RESEID, :ITEMORI, :PENDIENTE, :FACTORORI, :QUEDA)
          returning_values :TOMA;
        QUEDA = QUEDA - TOMA;
      end
    end
end^

-- What line ITEM of document (TIPO, ID) delivered (every line when ITEM is null) is given back to its
-- source lines, and its rows of ENTREGAS_ORIGEN go. Never below 0: a source line changed meanwhile
-- keeps what it holds.
create or alter procedure DEVUELVA_ENTREGA (TIPO integer, ID integer, ITEM integer)
as
declare TIPOORI integer;
declare IDORI integer;
declare ITEMORI integer;
declare CANT numeric(18,4);
begin
  for select ENOR_TIPOORI, ENOR_IDORI, ENOR_ITEMORI, sum(ENOR_CANT) from ENTREGAS_ORIGEN
       where TIDO_COD = :TIPO and ENOR_IDDOC = :ID and (:ITEM is null or ENOR_ITEMDOC = :ITEM)
       group by ENOR_TIPOORI, ENOR_IDORI, ENOR_ITEMORI
       order by ENOR_TIPOORI, ENOR_IDORI, ENOR_ITEMORI
        into :TIPOORI, :IDORI, :ITEMORI, :CANT do
  begin
    if (TIPOORI = 18) then
      update ORDENINVENTARIO_DETALLE set ORID_ENTREGAR = maxvalue(ORID_ENTREGAR - :CANT, 0)
       where ORIN_ID = :IDORI and ORID_ITEM = :ITEMORI;
    else if (TIPOORI = 17) then
      update RESERVAS_DETALLE set RSDE_LIBERAR = maxvalue(RSDE_LIBERAR - :CANT, 0)
       where RESE_ID = :IDORI and RSDE_ITEM = :ITEMORI;
  end
  delete from ENTREGAS_ORIGEN where TIDO_COD = :TIPO and ENOR_IDDOC = :ID and (:ITEM is null or ENOR_ITEMDOC = :ITEM);
end^

-- A line of document kind TIPO was written, as it was (the ...ANT values; all null: it was inserted) and as
-- it is (all null: it was deleted). When its id, number, item, warehouse, quantity, factor or annulment
-- changed, what it delivered as it was is given back (no registered id: nothing) and it delivers as it
-- is now (no registered id: nothing).
create or alter procedure RELEVE_ENTREGA (TIPO integer,
                                          IDANT integer, ITEMANT integer, ARTIANT varchar(15), BODEANT char(2),
                                          CANTANT numeric(18,4), FACTORANT numeric(18,4), ANULADOANT char(1),
                                          ID integer, ITEM integer, ARTI varchar(15), BODE char(2),
                                          CANT numeric(18,4), FACTOR numeric(18,4), ANULADO char(1))
as
begin
  if (IDANT is not distinct from ID and ITEMANT is not distinct from ITEM and ARTIANT is not distinct from ARTI and
      BODEANT is not distinct from BODE and CANTANT is not distinct from CANT and
      FACTORANT is not distinct from FACTOR and ANULADOANT is not distinct from ANULADO) then
    exit;
  if (IDANT > 0) then
    execute procedure DEVUELVA_ENTREGA(:TIPO, :IDANT, :ITEMANT);
  if (ID > 0) then
    execute procedure ENTREGUE_LINEA(:TIPO, :ID, :ITEM, :ARTI, :BODE, :CANT, :FACTOR, :ANULADO);
end^

-- ---------------------------------------------------------------------------------------------------
-- The triggers, one pair per document kind: a line of a registered document delivers as it comes in (or
-- as a draft's line takes the registered id), a line changed gives back and delivers again, a line
-- deleted gives back (RELEVE_ENTREGA; the old values of an inserted line and the new ones of a deleted line
-- are null); the annulment of the document gives back everything.

-- Earlier, each kind had a trigger per event on its lines; they give way to the one below.
execute block as
declare NOMBRE varchar(63);
begin
  for select trim(rdb$trigger_name) from rdb$triggers
        where rdb$trigger_name in ('ENTRADAS_DET_ENTREGA_AI', 'ENTRADAS_DET_ENTREGA_AU', 'ENTRADAS_DET_ENTREGA_AD',
                                   'SALIDAS_DET_ENTREGA_AI', 'SALIDAS_DET_ENTREGA_AU', 'SALIDAS_DET_ENTREGA_AD',
                                   'TRASFERENCIAS_DET_ENTREGA_AI', 'TRASFERENCIAS_DET_ENTREGA_AU',
                                   'TRASFERENCIAS_DET_ENTREGA_AD')
        into :NOMBRE do
    execute statement 'drop trigger ' || NOMBRE;
end^

create or alter trigger ENTRADAS_DET_ENTREGA for ENTRADAS_DETALLE active after insert or update or delete position 10 as
begin
  execute procedure RELEVE_ENTREGA(11, old.ENTR_ID, old.ENDE_ITEM, old.ARTI_COD, old.BODE_COD, old.ENDE_CANT,
                                   old.ENDE_FACTOR, old.ENDE_ANULADO, new.ENTR_ID, new.ENDE_ITEM, new.ARTI_COD,
                                   new.BODE_COD, new.ENDE_CANT, new.ENDE_FACTOR, new.ENDE_ANULADO);
end^

create or alter trigger SALIDAS_DET_ENTREGA for SALIDAS_DETALLE active after insert or update or delete position 10 as
begin
  execute procedure RELEVE_ENTREGA(12, old.SALI_ID, old.SADE_ITEM, old.ARTI_COD, old.BODE_COD, old.SADE_CANT,
                                   old.SADE_FACTOR, old.SADE_ANULADO, new.SALI_ID, new.SADE_ITEM, new.ARTI_COD,
                                   new.BODE_COD, new.SADE_CANT, new.SADE_FACTOR, new.SADE_ANULADO);
end^

-- The transfer's lines have no warehouse of their own (the header's is read).
create or alter trigger TRASFERENCIAS_DET_ENTREGA for TRASFERENCIAS_DETALLE active after insert or update or delete
position 10 as
begin
  execute procedure RELEVE_ENTREGA(13, old.TRAN_ID, old.TRAS_ITEM, old.ARTI_COD, null, old.TRAS_CANT, old.TRAS_FACTOR,
                                   old.TRAS_ANULADO, new.TRAN_ID, new.TRAS_ITEM, new.ARTI_COD, null, new.TRAS_CANT,
                                   new.TRAS_FACTOR, new.TRAS_ANULADO);
end^

create or alter trigger ENTRADAS_ENTREGA_AU for ENTRADAS active after update position 10 as
begin
  if (new.ENTR_ID > 0 and old.ENTR_ANULADO = 'N' and new.ENTR_ANULADO = 'S') then
    execute procedure DEVUELVA_ENTREGA(11, new.ENTR_ID, null);
end^

create or alter trigger SALIDAS_ENTREGA_AU for SALIDAS active after update position 10 as
begin
  if (new.SALI_ID > 0 and old.SALI_ANULADO = 'N' and new.SALI_ANULADO = 'S') then
    execute procedure DEVUELVA_ENTREGA(12, new.SALI_ID, null);
end^

create or alter trigger TRASFERENCIAS_ENTREGA_AU for TRASFERENCIAS active after update position 10 as
begin
  if (new.TRAN_ID > 0 and old.TRAN_ANULADO = 'N' and new.TRAN_ANULADO = 'S') then
    execute procedure DEVUELVA_ENTREGA(13, new.TRAN_ID, null);
end^

set term ; ^
