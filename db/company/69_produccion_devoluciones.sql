-- Material returns (document type 29): material a production order did not consume comes back into
-- stock. The tables are in 65_produccion.sql; here: the id, the stock rows of the lines, the header's
-- triggers, the return limit the save checks inside its write, and the posting to both books.
-- docs/produccion.md, "Material returns".

-- The return's header as the movement queries and the kardex show it (ENCABEZADO_DOCUMENTO): its prefix
-- and number, and as concept the order the material comes back from. The return has no concept of its own.
create or alter view PRODDEV_ENCABEZADO (PRDD_ID, PRDD_PREF, PRDD_NUMERO, PRDD_CONCEPTO) as
  select d.PRDD_ID, d.PRDD_PREF, d.PRDD_NUMERO,
         cast('Orden de producción ' || o.PREF_PRE || o.PROR_NUMERO as varchar(60))
    from PRODUCCION_DEVOLUCION d
    left join PRODUCCION_ORDEN o on o.PROR_ID = d.PROR_ID;

update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (29, 'PRODDEV_ENCABEZADO', 'PRDD_ID', 'PRDD_PREF', 'PRDD_NUMERO', 'PRDD_CONCEPTO') matching (TIDO_COD);

set term ^ ;

-- ---------------------------------------------------------------------------------------------------
-- The id.

create or alter procedure CAMBIE_ID_PRODDEV
returns (ID integer)
as
begin
  ID = gen_id(GEN_PRODUCCION_DEVOLUCION, 1);
  -- An id that stock rows of returns already carry is passed over: a new return never takes rows that
  -- are not its own.
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 29 and MVAR_IDREF = :ID)) do
    ID = gen_id(GEN_PRODUCCION_DEVOLUCION, 1);
end^

-- The ids of new returns start past every id the returns and their stock rows carry.
execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 29), 0),
               coalesce((select max(PRDD_ID) from PRODUCCION_DEVOLUCION), 0));
  if (N > gen_id(GEN_PRODUCCION_DEVOLUCION, 0)) then
    N = gen_id(GEN_PRODUCCION_DEVOLUCION, N - gen_id(GEN_PRODUCCION_DEVOLUCION, 0));
end^

-- ---------------------------------------------------------------------------------------------------
-- The stock rows. A return in effect (registered, complete, not annulled) brings each line's base units
-- (PRDD_CANT x PRDD_FACTOR) into the line's warehouse (the header's when the line names none) at the
-- item's average at the return's date. The cost and total typed on the line are the user's information
-- (and the value PRODUCCION_ENTREGADO takes off the order): the ledger values the material as the
-- stock values it, so a return never changes the average of what stayed in the warehouse.

create or alter function PRODDEV_EN_EFECTO (ID integer) returns boolean
as
begin
  return exists (select 1 from PRODUCCION_DEVOLUCION where PRDD_ID = :ID and PRDD_ID > 0 and PRDD_NUMOK = 'S'
                   and PRDD_ANULADO = 'N');
end^

-- A line's base quantity: its quantity when its factor is 1 (exact, and most lines), else the rounded
-- product, as PRODUCCION_ENTREGADO counts it.
create or alter function CANTIDAD_BASE_PRODDEV (CANT numeric(18,4), FACTOR numeric(18,4)) returns numeric(18,4)
as
begin
  return iif(coalesce(nullif(FACTOR, 0), 1) = 1, coalesce(CANT, 0), PRODUCTO_4(coalesce(CANT, 0), FACTOR));
end^

create or alter procedure ESCRIBA_LINEA_PRODDEV (
  ID integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15), CANT numeric(18,4), FACTOR numeric(18,4),
  ANULADO char(1), FECHA date, BODEGA char(2))
as
declare CANTIDAD numeric(18,4);
declare CONS bigint;
declare U numeric(18,4);
begin
  if (coalesce(ANULADO, 'N') <> 'N') then
    exit;
  CANTIDAD = CANTIDAD_BASE_PRODDEV(:CANT, :FACTOR);
  if (CANTIDAD = 0) then
    exit;
  if (CANTIDAD < 0) then
    exception E_INVENTARIO 'La cantidad devuelta del artículo ' || ARTI || ' no puede ser negativa.';
  BODE = coalesce(nullif(trim(BODE), ''), BODEGA);
  if (BODE is null) then
    exception E_INVENTARIO 'Debe indicar una bodega para el movimiento.';
  execute procedure GRABE_MOVIMIENTO(29, :ID, :ITEM, :ARTI, :BODE, nullif(trim(:LOTE), ''), null, null, :FECHA,
                                     :CANTIDAD, null, null, 'P')
    returning_values :CONS, :U, :U, :U, :U;
end^

-- One line's row in step with it (its triggers). ITEM_ANTES: the line number its row has (null: none).
create or alter procedure ASIENTE_LINEA_PRODDEV (
  ID integer, ITEM_ANTES integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15),
  CANT numeric(18,4), FACTOR numeric(18,4), ANULADO char(1))
as
declare FECHA date;
declare BODEGA char(2);
begin
  if (ITEM_ANTES is not null) then
    execute procedure BORRE_MOVIMIENTO(29, :ID, :ITEM_ANTES);
  select PRDD_FECHA, PRDD_BODEGA from PRODUCCION_DEVOLUCION
   where PRDD_ID = :ID and PRDD_ID > 0 and PRDD_NUMOK = 'S' and PRDD_ANULADO = 'N'
    into :FECHA, :BODEGA;
  if (row_count = 0) then
    exit;
  execute procedure ESCRIBA_LINEA_PRODDEV(:ID, :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO, :FECHA, :BODEGA);
end^

-- Every row of the return again, its lines in item-code order (the header is read once).
create or alter procedure ASIENTE_PRODDEV (ID integer)
as
declare ITEM integer;
declare ARTI varchar(15);
declare BODE char(2);
declare LOTE varchar(15);
declare CANT numeric(18,4);
declare FACTOR numeric(18,4);
declare ANULADO char(1);
declare FECHA date;
declare BODEGA char(2);
begin
  execute procedure BORRE_MOVIMIENTO(29, :ID, null);
  select PRDD_FECHA, PRDD_BODEGA from PRODUCCION_DEVOLUCION
   where PRDD_ID = :ID and PRDD_ID > 0 and PRDD_NUMOK = 'S' and PRDD_ANULADO = 'N'
    into :FECHA, :BODEGA;
  if (row_count = 0) then
    exit;
  for select PRDD_ITEM, ARTI_COD, BODE_COD, PRDD_LOTE, PRDD_CANT, PRDD_FACTOR, PRDD_ANULADO
        from PRODUCCION_DEVOLUCION_DET where PRDD_ID = :ID
        order by ARTI_COD, PRDD_ITEM
        into :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO do
    execute procedure ESCRIBA_LINEA_PRODDEV(:ID, :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO, :FECHA, :BODEGA);
end^

-- ---------------------------------------------------------------------------------------------------
-- The triggers.

create or alter trigger PRODUCCION_DEVOLUCION_DET_AI for PRODUCCION_DEVOLUCION_DET active after insert position 0 as
begin
  if (new.PRDD_ID > 0 and PRODDEV_EN_EFECTO(new.PRDD_ID)) then
    execute procedure ASIENTE_LINEA_PRODDEV(new.PRDD_ID, null, new.PRDD_ITEM, new.ARTI_COD, new.BODE_COD, new.PRDD_LOTE,
                                            new.PRDD_CANT, new.PRDD_FACTOR, new.PRDD_ANULADO);
end^

create or alter trigger PRODUCCION_DEVOLUCION_DET_AU for PRODUCCION_DEVOLUCION_DET active after update position 0 as
begin
  if (old.PRDD_ID <= 0 and new.PRDD_ID <= 0) then
    exit;
  -- The lines of a return that gets its id reach the ledger from the return (PRODUCCION_DEVOLUCION_AU).
  if (old.PRDD_ID is distinct from new.PRDD_ID) then
  begin
    if (old.PRDD_ID > 0) then
      execute procedure BORRE_MOVIMIENTO(29, old.PRDD_ID, old.PRDD_ITEM);
    exit;
  end
  -- Only what moves stock reaches the ledger (costs, totals, weights do not).
  if (new.PRDD_ITEM is distinct from old.PRDD_ITEM or new.ARTI_COD is distinct from old.ARTI_COD or
      new.BODE_COD is distinct from old.BODE_COD or new.PRDD_LOTE is distinct from old.PRDD_LOTE or
      new.PRDD_CANT is distinct from old.PRDD_CANT or new.PRDD_FACTOR is distinct from old.PRDD_FACTOR or
      new.PRDD_ANULADO is distinct from old.PRDD_ANULADO) then
    execute procedure ASIENTE_LINEA_PRODDEV(new.PRDD_ID, old.PRDD_ITEM, new.PRDD_ITEM, new.ARTI_COD, new.BODE_COD,
                                            new.PRDD_LOTE, new.PRDD_CANT, new.PRDD_FACTOR, new.PRDD_ANULADO);
end^

create or alter trigger PRODUCCION_DEVOLUCION_DET_AD for PRODUCCION_DEVOLUCION_DET active after delete position 0 as
begin
  if (old.PRDD_ID > 0 and not TRANSACCION_MARCADA('BORRA_PRODDEV', old.PRDD_ID)) then
    execute procedure BORRE_MOVIMIENTO(29, old.PRDD_ID, old.PRDD_ITEM);
end^

-- A registered return keeps its id; a complete one stays complete; an annulment is never undone.
create or alter trigger PRODUCCION_DEVOLUCION_BU for PRODUCCION_DEVOLUCION active before update position 1 as
declare DOCUMENTO varchar(20);
begin
  if (old.PRDD_ID <= 0) then
    exit;
  DOCUMENTO = old.PRDD_PREF || old.PRDD_NUMERO;
  if (new.PRDD_ID is distinct from old.PRDD_ID) then
    exception E_INVENTARIO 'La devolución ' || DOCUMENTO || ' ya está registrada y no puede cambiar de identificación.';
  if (old.PRDD_ANULADO = 'S' and new.PRDD_ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'La devolución ' || DOCUMENTO || ' está anulada y no puede recuperarse.';
  if (old.PRDD_NUMOK = 'S' and new.PRDD_NUMOK is distinct from 'S') then
    exception E_INVENTARIO 'La devolución ' || DOCUMENTO || ' ya está completa.';
end^

-- (Not in the owner's bulk load, which moves the prefixes once at its end.)
create or alter trigger PRODUCCION_DEVOLUCION_AI for PRODUCCION_DEVOLUCION active after insert position 0 as
begin
  if (new.PRDD_ID > 0 and not CARGA_MASIVA()) then
    execute procedure REGISTRE_ENSAMBLAJE(29, new.PRDD_ID, new.PRDD_PREF, new.PRDD_NUMERO);
end^

create or alter trigger PRODUCCION_DEVOLUCION_AU for PRODUCCION_DEVOLUCION active after update position 0 as
declare ACCION smallint;
begin
  -- Registration, numbering, the annulment (stock rows annulled, voucher gone, audit 'A').
  execute procedure CAMBIO_ENSAMBLAJE(29, old.PRDD_ID, new.PRDD_ID, old.PRDD_PREF, new.PRDD_PREF, old.PRDD_NUMERO,
                                      new.PRDD_NUMERO, old.PRDD_ANULADO, new.PRDD_ANULADO, old.PRDD_NUMOK, new.PRDD_NUMOK)
    returning_values :ACCION;
  if (ACCION = 1 or
      (ACCION = 2 and (new.PRDD_FECHA is distinct from old.PRDD_FECHA or new.PRDD_BODEGA is distinct from old.PRDD_BODEGA))) then
    execute procedure ASIENTE_PRODDEV(new.PRDD_ID);
end^

create or alter trigger PRODUCCION_DEVOLUCION_BD for PRODUCCION_DEVOLUCION active before delete position 0 as
begin
  if (old.PRDD_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_PRODDEV', old.PRDD_ID);
end^

create or alter trigger PRODUCCION_DEVOLUCION_AD for PRODUCCION_DEVOLUCION active after delete position 0 as
begin
  if (old.PRDD_ID > 0) then
    execute procedure BORRE_ENSAMBLAJE(29, old.PRDD_ID, old.PRDD_PREF || old.PRDD_NUMERO);
end^

-- ---------------------------------------------------------------------------------------------------
-- What may be returned.

-- Whether order ORDEN used item ARTI: one of its material lines, or a line of one of its registered
-- material exits (annulled exits included).
create or alter function PRODDEV_ARTICULO_USADO (ORDEN integer, ARTI varchar(15)) returns boolean
as
begin
  return exists (select 1 from PRODUCCION_ORDEN_DETALLE where PROR_ID = :ORDEN and ARTI_COD = :ARTI)
      or exists (select 1 from PRODUCCION_SALIDA_ENC e join PRODUCCION_SALIDA_DET d on d.PRSA_ID = e.PRSA_ID
                  where e.PROR_ID = :ORDEN and e.PRSA_ID > 0 and d.ARTI_COD = :ARTI);
end^

-- What of item ARTI the order's material exits delivered (ENTREGADO) and its live returns other than
-- EXCEPTO brought back (DEVUELTO), in the item's base unit; DISPONIBLE what may still come back. An exit
-- delivered what it took out of stock: live and confirmed (one saved without "Confirmado" moved nothing,
-- and PRODUCCION_ENTREGADO leaves it out as well), so nothing comes back that never left.
create or alter procedure PRODDEV_DISPONIBLE (ORDEN integer, ARTI varchar(15), EXCEPTO integer)
returns (ENTREGADO numeric(18,4), DEVUELTO numeric(18,4), DISPONIBLE numeric(18,4))
as
begin
  select coalesce(sum(CANTIDAD_BASE_PRODDEV(d.PRSA_CANT, d.PRSA_FACTOR)), 0)
    from PRODUCCION_SALIDA_ENC e join PRODUCCION_SALIDA_DET d on d.PRSA_ID = e.PRSA_ID
   where e.PROR_ID = :ORDEN and e.PRSA_ID > 0 and e.PRSA_ANULADO = 'N' and e.PRSA_CONFIRMA = 'S'
     and coalesce(d.PRSA_ANULADO, 'N') = 'N' and d.ARTI_COD = :ARTI
    into :ENTREGADO;
  select coalesce(sum(CANTIDAD_BASE_PRODDEV(d.PRDD_CANT, d.PRDD_FACTOR)), 0)
    from PRODUCCION_DEVOLUCION e join PRODUCCION_DEVOLUCION_DET d on d.PRDD_ID = e.PRDD_ID
   where e.PROR_ID = :ORDEN and e.PRDD_ID > 0 and e.PRDD_ANULADO = 'N' and coalesce(d.PRDD_ANULADO, 'N') = 'N'
     and d.ARTI_COD = :ARTI and e.PRDD_ID is distinct from :EXCEPTO
    into :DEVUELTO;
  DISPONIBLE = ENTREGADO - DEVUELTO;
  suspend;
end^

-- The save's check of return ID inside its write: the order's row is held first (every return of the
-- order saved meanwhile waits for this one, so two users never bring back the same units), then each item
-- of the return, in code order, must be used by the order and its lines together may not bring back more
-- than the live, confirmed exits delivered less the other live returns. No row: the return passes; else the first
-- item refused, its first line and the refusal's text.
create or alter procedure VERIFIQUE_DEVOLUCION_PRODUCCION (ID integer)
returns (ARTICULO varchar(15), ITEM integer, MENSAJE varchar(100))
as
declare ORDEN integer;
declare BLOQUEO integer;
declare CANTIDAD numeric(18,4);
declare DISPONIBLE numeric(18,4);
declare U numeric(18,4);
declare HAY smallint = 0;
declare O_ARTICULO varchar(15);
declare O_USADO integer;
declare O_ENTREGADO numeric(18,4);
declare O_DEVUELTO numeric(18,4);
-- The order's items in code order, read once: whether the order used each one (its material lines, or a
-- line of a registered exit, annulled ones included: PRODDEV_ARTICULO_USADO), what its live, confirmed
-- exits delivered and what its live returns other than this one brought back (PRODDEV_DISPONIBLE). Asking
-- those two for every item of the return read all the order's exits and returns once per item.
declare DE_LA_ORDEN cursor for (
  select u.ARTI_COD, sum(u.USADO) USADO, sum(u.ENTREGADO) ENTREGADO, sum(u.DEVUELTO) DEVUELTO
    from (select l.ARTI_COD, 1 USADO, cast(0 as numeric(18,4)) ENTREGADO, cast(0 as numeric(18,4)) DEVUELTO
            from PRODUCCION_ORDEN_DETALLE l
           where l.PROR_ID = :ORDEN
          union all
          select d.ARTI_COD, 1,
                 iif(e.PRSA_ANULADO = 'N' and e.PRSA_CONFIRMA = 'S' and coalesce(d.PRSA_ANULADO, 'N') = 'N',
                     CANTIDAD_BASE_PRODDEV(d.PRSA_CANT, d.PRSA_FACTOR), 0),
                 cast(0 as numeric(18,4))
            from PRODUCCION_SALIDA_ENC e join PRODUCCION_SALIDA_DET d on d.PRSA_ID = e.PRSA_ID
           where e.PROR_ID = :ORDEN and e.PRSA_ID > 0
           plan join (e index (IX_PRODUCCION_SALIDA_ORDEN), d index (PK_PRODUCCION_SALIDA_DET))
          union all
          select d.ARTI_COD, 0, cast(0 as numeric(18,4)), CANTIDAD_BASE_PRODDEV(d.PRDD_CANT, d.PRDD_FACTOR)
            from PRODUCCION_DEVOLUCION e join PRODUCCION_DEVOLUCION_DET d on d.PRDD_ID = e.PRDD_ID
           where e.PROR_ID = :ORDEN and e.PRDD_ID > 0 and e.PRDD_ANULADO = 'N' and coalesce(d.PRDD_ANULADO, 'N') = 'N'
             and e.PRDD_ID is distinct from :ID
           plan join (e index (IX_PRODUCCION_DEVOLUCION_ORDEN), d index (PK_PRODUCCION_DEVOLUCION_DET))) u
   group by u.ARTI_COD
   order by u.ARTI_COD);
begin
  select PROR_ID from PRODUCCION_DEVOLUCION where PRDD_ID = :ID into :ORDEN;
  if (ORDEN is null) then
    exit;
  select PROR_ID from PRODUCCION_ORDEN where PROR_ID = :ORDEN with lock into :BLOQUEO;
  open DE_LA_ORDEN;
  fetch DE_LA_ORDEN into :O_ARTICULO, :O_USADO, :O_ENTREGADO, :O_DEVUELTO;
  if (row_count > 0) then
    HAY = 1;
  for select ARTI_COD, min(PRDD_ITEM), sum(CANTIDAD_BASE_PRODDEV(PRDD_CANT, PRDD_FACTOR))
        from PRODUCCION_DEVOLUCION_DET
       where PRDD_ID = :ID and coalesce(PRDD_ANULADO, 'N') = 'N'
       group by ARTI_COD
       order by ARTI_COD
        into :ARTICULO, :ITEM, :CANTIDAD do
  begin
    while (HAY = 1 and O_ARTICULO < ARTICULO) do
    begin
      fetch DE_LA_ORDEN into :O_ARTICULO, :O_USADO, :O_ENTREGADO, :O_DEVUELTO;
      if (row_count = 0) then
        HAY = 0;
    end
    if (HAY = 0 or O_ARTICULO <> ARTICULO or O_USADO = 0) then
    begin
      MENSAJE = 'El artículo indicado no ha sido usado en la orden.';
      close DE_LA_ORDEN;
      suspend;
      exit;
    end
    DISPONIBLE = coalesce(O_ENTREGADO, 0) - coalesce(O_DEVUELTO, 0);
    if (CANTIDAD > DISPONIBLE) then
    begin
      MENSAJE = 'No puede devolver más mercancía de la entregada.';
      close DE_LA_ORDEN;
      suspend;
      exit;
    end
  end
  close DE_LA_ORDEN;
end^

-- ---------------------------------------------------------------------------------------------------
-- The posting: the returned lines as an increase, inventory debited per item at the ledger's value and
-- the interface's total account (the work in process) credited, with its additional accounts; one
-- balanced voucher per book. A return that does not exist, is a draft, is not complete or is annulled
-- answers an error row.

create or alter procedure DATOS_CONTABLES_PRODDEV (ID integer, TIPOERR integer)
returns (ERROR integer, PREF varchar(4), NUMERO varchar(6), FECHA date, NIT varchar(20), CONCEPTO varchar(60))
as
declare ANULADO char(1);
declare COMPLETO char(1);
begin
  ERROR = 0;
  select d.PRDD_PREF, d.PRDD_NUMERO, d.PRDD_FECHA, nullif(trim(o.PROR_NIT), ''), d.PRDD_ANULADO, d.PRDD_NUMOK
    from PRODUCCION_DEVOLUCION d left join PRODUCCION_ORDEN o on o.PROR_ID = d.PROR_ID
   where d.PRDD_ID = :ID and d.PRDD_ID > 0
    into :PREF, :NUMERO, :FECHA, :NIT, :ANULADO, :COMPLETO;
  if (row_count = 0 or ANULADO <> 'N' or COMPLETO <> 'S') then
  begin
    if (TIPOERR = 29) then
      delete from ERRORES where ERRO_TIPODOC in (29, 1029) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'La devolución de materiales no existe.',
          iif(:ANULADO <> 'N', 'La devolución de materiales ' || :PREF || :NUMERO || ' está anulada.',
              'La devolución de materiales ' || :PREF || :NUMERO || ' no está completa.'));
    ERROR = 1;
    exit;
  end
  CONCEPTO = 'Devolución de materiales ' || PREF || NUMERO;
end^

create or alter procedure CONTABILICE_PRODDEV (ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare PREF varchar(4);
declare NUMERO varchar(6);
declare FECHA date;
declare NIT varchar(20);
declare CONCEPTO varchar(60);
begin
  VER = 'N';
  IDC_SALIDA = 0;
  execute procedure DATOS_CONTABLES_PRODDEV(:ID, iif(:NIIF = 'S', 1029, 29))
    returning_values :ERROR, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO;
  if (ERROR = 0) then
    select ERROR, VER, IDC_SALIDA
      from ASIENTE_DOCUMENTO_PRODUCCION(29, :ID, :IDINTER, :NIIF, :IDC, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, 1)
      into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_PRODUCCION_DEV (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not PRODUCCION_PERMITIDA()) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_PRODDEV(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_PRODDEV_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not PRODUCCION_PERMITIDA()) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_PRODDEV(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^
