-- What the movement screens of an item, a lot and a third party read (Tfmovarti, Tfmovlote,
-- Tfmovtercero): the ledger rows of an item in a period, each with the prefix, number and concept of
-- the document that wrote it. docs/stock.md ("Movements of an item, a lot or a third party") tells
-- what every column holds.

-- Where the header of each kind of document lies: its table and the columns of its id, prefix,
-- number and concept. The movement procedures read the headers of entries, exits, transfers and
-- adjustments by name; any other kind is read through this table, once its table exists (a kind
-- whose table is not in the database yet answers an empty prefix and number). Only the owner writes
-- it (db/company/derechos.conf): its names become the text of a statement.
create table ENCABEZADO_DOCUMENTO (
  TIDO_COD       integer not null,
  ENDO_TABLA     varchar(31) not null,
  ENDO_ID        varchar(31) not null,
  ENDO_PREFIJO   varchar(31) not null,
  ENDO_NUMERO    varchar(31) not null,
  ENDO_CONCEPTO  varchar(31),
  constraint PK_ENCABEZADO_DOCUMENTO primary key (TIDO_COD)
);

update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (10, 'CAMBIO_COSTO', 'CACO_ID', 'PREF_PRE', 'CACO_NUMERO', 'CACO_CONCEPTO') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (11, 'ENTRADAS', 'ENTR_ID', 'PREF_PRE', 'ENTR_NUMERO', 'ENTR_CONC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (12, 'SALIDAS', 'SALI_ID', 'PREF_PRE', 'SALI_NUMERO', 'SALI_CONC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (13, 'TRASFERENCIAS', 'TRAN_ID', 'PREF_PRE', 'TRAN_NUMERO', 'TRAN_CONC') matching (TIDO_COD);
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (14, 'AJUSTES', 'AJUS_ID', 'PREF_PRE', 'AJUS_NUMERO', 'AJUS_CONC') matching (TIDO_COD);

set term ^ ;

-- The prefix, number and concept of a document, by type and id: empty when the document (or its
-- kind's table) is not there. Entries, exits, transfers and adjustments are read by key; other kinds
-- through ENCABEZADO_DOCUMENTO, once their table exists.
create or alter procedure ENCABEZADO_MOVIMIENTO (TIPO integer, ID integer)
returns (PREFIJO varchar(10), NUMERO varchar(20), CONCEPTO varchar(60))
as
declare TABLA varchar(31);
declare COL_ID varchar(31);
declare COL_PREFIJO varchar(31);
declare COL_NUMERO varchar(31);
declare COL_CONCEPTO varchar(31);
begin
  PREFIJO = '';
  NUMERO = '';
  CONCEPTO = '';
  if (TIPO = 11) then
    select PREF_PRE, ENTR_NUMERO, coalesce(ENTR_CONC, '') from ENTRADAS where ENTR_ID = :ID
      into :PREFIJO, :NUMERO, :CONCEPTO;
  else if (TIPO = 12) then
    select PREF_PRE, SALI_NUMERO, coalesce(SALI_CONC, '') from SALIDAS where SALI_ID = :ID
      into :PREFIJO, :NUMERO, :CONCEPTO;
  else if (TIPO = 13) then
    select PREF_PRE, TRAN_NUMERO, coalesce(TRAN_CONC, '') from TRASFERENCIAS where TRAN_ID = :ID
      into :PREFIJO, :NUMERO, :CONCEPTO;
  else if (TIPO = 14) then
    select PREF_PRE, AJUS_NUMERO, coalesce(AJUS_CONC, '') from AJUSTES where AJUS_ID = :ID
      into :PREFIJO, :NUMERO, :CONCEPTO;
  else
  begin
    select ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO from ENCABEZADO_DOCUMENTO where TIDO_COD = :TIPO
      into :TABLA, :COL_ID, :COL_PREFIJO, :COL_NUMERO, :COL_CONCEPTO;
    if (TABLA is not null and
        exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :TABLA)) then
    begin
      execute statement ('select ' || COL_PREFIJO || ', ' || COL_NUMERO || ', ' ||
                         iif(COL_CONCEPTO is null, '''''', 'coalesce(' || COL_CONCEPTO || ', '''')') ||
                         ' from ' || TABLA || ' where ' || COL_ID || ' = ?') (:ID)
        into :PREFIJO, :NUMERO, :CONCEPTO;
      -- A kind whose table does not hold the columns named (yet) answers as one without a table.
      when any do
      begin
        PREFIJO = '';
        NUMERO = '';
        CONCEPTO = '';
      end
    end
  end
  PREFIJO = coalesce(PREFIJO, '');
  NUMERO = coalesce(NUMERO, '');
  CONCEPTO = coalesce(CONCEPTO, '');
  -- Run (execute procedure) or read as a row (the customers' movements select from it).
  suspend;
end^

-- The movement of an item in a period (DESDE .. HASTA, both included; null: open), one row per ledger
-- row that counts (annulled rows do not), by date and then in the order the rows were written.
-- SUCURSAL 0: every warehouse; otherwise the warehouses of that branch and those of every branch
-- (SUCU_ID 0 or null). CANTENT is what the row brought in, CANTSAL what it took out (base units, never
-- negative; a revaluation has neither); IDMOV the document's id.
create or alter procedure MOVARTI_CANTIDADES (ARTI varchar(60), DESDE date, HASTA date, SUCURSAL integer)
returns (TIPODOC varchar(8), PREFIJO varchar(10), NUMERO varchar(20), FECHA date, CONCEPTO varchar(60),
         CANTENT numeric(18,4), CANTSAL numeric(18,4), IDMOV integer)
as
declare TIPO integer;
declare TIPO_ANTES integer = -1;
declare ID_ANTES integer = -1;
declare CANT numeric(18,4);
declare BODE char(2);
declare BODE_ANTES char(2) = '';
declare DE_SUCURSAL boolean = true;
declare N11 varchar(8);
declare N12 varchar(8);
declare N13 varchar(8);
declare N14 varchar(8);
begin
  SUCURSAL = coalesce(SUCURSAL, 0);
  -- The short names of the kinds most rows are of, read once.
  N11 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 11), '');
  N12 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 12), '');
  N13 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 13), '');
  N14 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 14), '');
  DESDE = coalesce(DESDE, date '0001-01-01');
  HASTA = coalesce(HASTA, date '9999-12-31');
  for select m.MVAR_TIPODOC, m.MVAR_IDREF, m.MVAR_FECHA, m.MVAR_CANT, m.BODE_COD
        from MOVIMIENTO_ARTICULO m
        where m.ARTI_COD = :ARTI and m.MVAR_FECHA between :DESDE and :HASTA and m.MVAR_ANULADO = 'N'
        order by m.ARTI_COD, m.MVAR_FECHA, m.MVAR_CONS
        into :TIPO, :IDMOV, :FECHA, :CANT, :BODE do
  begin
    if (SUCURSAL <> 0 and BODE is distinct from BODE_ANTES) then
    begin
      DE_SUCURSAL = exists (select 1 from BODEGA where BODE_COD = :BODE and coalesce(SUCU_ID, 0) in (0, :SUCURSAL));
      BODE_ANTES = BODE;
    end
    if (DE_SUCURSAL) then
    begin
      -- The document's header, read once for consecutive rows of the same document: the four
      -- stock documents by key here, any other kind through ENCABEZADO_MOVIMIENTO.
      if (TIPO is distinct from TIPO_ANTES or IDMOV is distinct from ID_ANTES) then
      begin
        PREFIJO = null;
        if (TIPO = 11) then
          select PREF_PRE, ENTR_NUMERO, ENTR_CONC from ENTRADAS where ENTR_ID = :IDMOV into :PREFIJO, :NUMERO, :CONCEPTO;
        else if (TIPO = 12) then
          select PREF_PRE, SALI_NUMERO, SALI_CONC from SALIDAS where SALI_ID = :IDMOV into :PREFIJO, :NUMERO, :CONCEPTO;
        else if (TIPO = 13) then
          select PREF_PRE, TRAN_NUMERO, TRAN_CONC from TRASFERENCIAS where TRAN_ID = :IDMOV into :PREFIJO, :NUMERO, :CONCEPTO;
        else if (TIPO = 14) then
          select PREF_PRE, AJUS_NUMERO, AJUS_CONC from AJUSTES where AJUS_ID = :IDMOV into :PREFIJO, :NUMERO, :CONCEPTO;
        else
          execute procedure ENCABEZADO_MOVIMIENTO(TIPO, IDMOV) returning_values :PREFIJO, :NUMERO, :CONCEPTO;
        if (PREFIJO is null) then
        begin
          -- No header (the rows of a document loaded without one, or a kind without its table).
          PREFIJO = '';
          NUMERO = '';
          CONCEPTO = '';
        end
        NUMERO = coalesce(NUMERO, '');
        CONCEPTO = coalesce(CONCEPTO, '');
        if (TIPO is distinct from TIPO_ANTES) then
          TIPODOC = case TIPO when 11 then N11 when 12 then N12 when 13 then N13 when 14 then N14
                    else coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPO), '') end;
        TIPO_ANTES = TIPO;
        ID_ANTES = IDMOV;
      end
      CANTENT = iif(CANT > 0, CANT, 0);
      CANTSAL = iif(CANT < 0, -CANT, 0);
      suspend;
    end
  end
end^

-- The movement of one lot of an item in a warehouse (BODEGA '0' or empty: every warehouse; LOTE
-- empty: the effects without a lot) in a period, as MOVARTI_CANTIDADES, with the third party of each
-- row (NIT) and its ledger number (CONS).
create or alter procedure MOVLOTES_DESDE_HASTA (ARTI varchar(60), BODEGA varchar(10), LOTE varchar(60), DESDE date,
                                               HASTA date, SUCURSAL integer)
returns (TIPODOC varchar(8), PREFIJO varchar(10), NUMERO varchar(20), FECHA date, CONCEPTO varchar(60),
         CANTENT numeric(18,4), CANTSAL numeric(18,4), IDMOV integer, NIT varchar(20), CONS bigint)
as
declare TIPO integer;
declare TIPO_ANTES integer = -1;
declare ID_ANTES integer = -1;
declare CANT numeric(18,4);
declare BODE char(2);
declare BODE_ANTES char(2) = '';
declare DE_SUCURSAL boolean = true;
declare N11 varchar(8);
declare N12 varchar(8);
declare N13 varchar(8);
declare N14 varchar(8);
declare TODAS boolean;
begin
  SUCURSAL = coalesce(SUCURSAL, 0);
  -- The short names of the kinds most rows are of, read once.
  N11 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 11), '');
  N12 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 12), '');
  N13 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 13), '');
  N14 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 14), '');
  DESDE = coalesce(DESDE, date '0001-01-01');
  HASTA = coalesce(HASTA, date '9999-12-31');
  BODEGA = trim(coalesce(BODEGA, ''));
  TODAS = BODEGA in ('', '0');
  LOTE = trim(coalesce(LOTE, ''));
  for select m.MVAR_TIPODOC, m.MVAR_IDREF, m.MVAR_FECHA, m.MVAR_CANT, m.BODE_COD, coalesce(m.TERC_NIT, ''), m.MVAR_CONS
        from MOVIMIENTO_ARTICULO m
        where m.ARTI_COD = :ARTI and m.MVAR_FECHA between :DESDE and :HASTA and m.MVAR_ANULADO = 'N'
          and m.MVAR_LOTE = :LOTE and (:TODAS or m.BODE_COD = :BODEGA)
        order by m.ARTI_COD, m.MVAR_FECHA, m.MVAR_CONS
        into :TIPO, :IDMOV, :FECHA, :CANT, :BODE, :NIT, :CONS do
  begin
    if (SUCURSAL <> 0 and BODE is distinct from BODE_ANTES) then
    begin
      DE_SUCURSAL = exists (select 1 from BODEGA where BODE_COD = :BODE and coalesce(SUCU_ID, 0) in (0, :SUCURSAL));
      BODE_ANTES = BODE;
    end
    if (DE_SUCURSAL) then
    begin
      -- The document's header, read once for consecutive rows of the same document: the four
      -- stock documents by key here, any other kind through ENCABEZADO_MOVIMIENTO.
      if (TIPO is distinct from TIPO_ANTES or IDMOV is distinct from ID_ANTES) then
      begin
        PREFIJO = null;
        if (TIPO = 11) then
          select PREF_PRE, ENTR_NUMERO, ENTR_CONC from ENTRADAS where ENTR_ID = :IDMOV into :PREFIJO, :NUMERO, :CONCEPTO;
        else if (TIPO = 12) then
          select PREF_PRE, SALI_NUMERO, SALI_CONC from SALIDAS where SALI_ID = :IDMOV into :PREFIJO, :NUMERO, :CONCEPTO;
        else if (TIPO = 13) then
          select PREF_PRE, TRAN_NUMERO, TRAN_CONC from TRASFERENCIAS where TRAN_ID = :IDMOV into :PREFIJO, :NUMERO, :CONCEPTO;
        else if (TIPO = 14) then
          select PREF_PRE, AJUS_NUMERO, AJUS_CONC from AJUSTES where AJUS_ID = :IDMOV into :PREFIJO, :NUMERO, :CONCEPTO;
        else
          execute procedure ENCABEZADO_MOVIMIENTO(TIPO, IDMOV) returning_values :PREFIJO, :NUMERO, :CONCEPTO;
        if (PREFIJO is null) then
        begin
          -- No header (the rows of a document loaded without one, or a kind without its table).
          PREFIJO = '';
          NUMERO = '';
          CONCEPTO = '';
        end
        NUMERO = coalesce(NUMERO, '');
        CONCEPTO = coalesce(CONCEPTO, '');
        if (TIPO is distinct from TIPO_ANTES) then
          TIPODOC = case TIPO when 11 then N11 when 12 then N12 when 13 then N13 when 14 then N14
                    else coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPO), '') end;
        TIPO_ANTES = TIPO;
        ID_ANTES = IDMOV;
      end
      CANTENT = iif(CANT > 0, CANT, 0);
      CANTSAL = iif(CANT < 0, -CANT, 0);
      suspend;
    end
  end
end^

-- The movement of an item with one third party (the rows of the item whose TERC_NIT is NIT) in a
-- warehouse (BODEGA '0' or empty: every warehouse) in a period, as MOVARTI_CANTIDADES, with the lot
-- of each row (LOTE), its ledger number (CONS) and whether it brought stock in (ENT 'S') or not ('N').
create or alter procedure MOVTERCERO_DESDE_HASTA (ARTI varchar(60), BODEGA varchar(10), NIT varchar(60), DESDE date,
                                                 HASTA date, SUCURSAL integer)
returns (TIPODOC varchar(8), PREFIJO varchar(10), NUMERO varchar(20), FECHA date, CONCEPTO varchar(60),
         LOTE varchar(15), CANTENT numeric(18,4), CANTSAL numeric(18,4), IDMOV integer, CONS bigint, ENT char(1))
as
declare TIPO integer;
declare TIPO_ANTES integer = -1;
declare ID_ANTES integer = -1;
declare CANT numeric(18,4);
declare BODE char(2);
declare BODE_ANTES char(2) = '';
declare DE_SUCURSAL boolean = true;
declare N11 varchar(8);
declare N12 varchar(8);
declare N13 varchar(8);
declare N14 varchar(8);
declare TODAS boolean;
begin
  SUCURSAL = coalesce(SUCURSAL, 0);
  -- The short names of the kinds most rows are of, read once.
  N11 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 11), '');
  N12 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 12), '');
  N13 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 13), '');
  N14 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 14), '');
  DESDE = coalesce(DESDE, date '0001-01-01');
  HASTA = coalesce(HASTA, date '9999-12-31');
  BODEGA = trim(coalesce(BODEGA, ''));
  TODAS = BODEGA in ('', '0');
  NIT = trim(coalesce(NIT, ''));
  for select m.MVAR_TIPODOC, m.MVAR_IDREF, m.MVAR_FECHA, m.MVAR_CANT, m.BODE_COD, m.MVAR_LOTE, m.MVAR_CONS
        from MOVIMIENTO_ARTICULO m
        where m.ARTI_COD = :ARTI and m.MVAR_FECHA between :DESDE and :HASTA and m.MVAR_ANULADO = 'N'
          and m.TERC_NIT = :NIT and (:TODAS or m.BODE_COD = :BODEGA)
        order by m.ARTI_COD, m.MVAR_FECHA, m.MVAR_CONS
        into :TIPO, :IDMOV, :FECHA, :CANT, :BODE, :LOTE, :CONS do
  begin
    if (SUCURSAL <> 0 and BODE is distinct from BODE_ANTES) then
    begin
      DE_SUCURSAL = exists (select 1 from BODEGA where BODE_COD = :BODE and coalesce(SUCU_ID, 0) in (0, :SUCURSAL));
      BODE_ANTES = BODE;
    end
    if (DE_SUCURSAL) then
    begin
      -- The document's header, read once for consecutive rows of the same document: the four
      -- stock documents by key here, any other kind through ENCABEZADO_MOVIMIENTO.
      if (TIPO is distinct from TIPO_ANTES or IDMOV is distinct from ID_ANTES) then
      begin
        PREFIJO = null;
        if (TIPO = 11) then
          select PREF_PRE, ENTR_NUMERO, ENTR_CONC from ENTRADAS where ENTR_ID = :IDMOV into :PREFIJO, :NUMERO, :CONCEPTO;
        else if (TIPO = 12) then
          select PREF_PRE, SALI_NUMERO, SALI_CONC from SALIDAS where SALI_ID = :IDMOV into :PREFIJO, :NUMERO, :CONCEPTO;
        else if (TIPO = 13) then
          select PREF_PRE, TRAN_NUMERO, TRAN_CONC from TRASFERENCIAS where TRAN_ID = :IDMOV into :PREFIJO, :NUMERO, :CONCEPTO;
        else if (TIPO = 14) then
          select PREF_PRE, AJUS_NUMERO, AJUS_CONC from AJUSTES where AJUS_ID = :IDMOV into :PREFIJO, :NUMERO, :CONCEPTO;
        else
          execute procedure ENCABEZADO_MOVIMIENTO(TIPO, IDMOV) returning_values :PREFIJO, :NUMERO, :CONCEPTO;
        if (PREFIJO is null) then
        begin
          -- No header (the rows of a document loaded without one, or a kind without its table).
          PREFIJO = '';
          NUMERO = '';
          CONCEPTO = '';
        end
        NUMERO = coalesce(NUMERO, '');
        CONCEPTO = coalesce(CONCEPTO, '');
        if (TIPO is distinct from TIPO_ANTES) then
          TIPODOC = case TIPO when 11 then N11 when 12 then N12 when 13 then N13 when 14 then N14
                    else coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPO), '') end;
        TIPO_ANTES = TIPO;
        ID_ANTES = IDMOV;
      end
      CANTENT = iif(CANT > 0, CANT, 0);
      CANTSAL = iif(CANT < 0, -CANT, 0);
      ENT = iif(CANT > 0, 'S', 'N');
      suspend;
    end
  end
end^

set term ; ^
