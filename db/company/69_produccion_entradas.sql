-- Product entries of production orders (document type 20): the finished units of an order that come
-- into stock. The tables are in 65_produccion.sql; here the id, the ledger, the triggers, the excess
-- check the save runs inside its write, and the posting. docs/produccion.md ("Product entries").

update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (20, 'PRODUCCION_ENTRADA_ENC', 'PRDE_ID', 'PRDE_PREF', 'PRDE_NUMERO', null) matching (TIDO_COD);

create index IX_PRODUCCION_ENTRADA_PREF_NUM on PRODUCCION_ENTRADA_ENC (PRDE_PREF, PRDE_NUMERO);

set term ^ ;

-- ---------------------------------------------------------------------------------------------------
-- The id.

create or alter procedure CAMBIE_ID_PRODENT
returns (ID integer)
as
begin
  ID = gen_id(GEN_PRODUCCION_ENTRADA, 1);
  -- An id that stock rows of entries already carry is passed over.
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 20 and MVAR_IDREF = :ID)) do
    ID = gen_id(GEN_PRODUCCION_ENTRADA, 1);
end^

execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 20), 0),
               coalesce((select max(PRDE_ID) from PRODUCCION_ENTRADA_ENC), 0));
  if (N > gen_id(GEN_PRODUCCION_ENTRADA, 0)) then
    N = gen_id(GEN_PRODUCCION_ENTRADA, N - gen_id(GEN_PRODUCCION_ENTRADA, 0));
end^

-- ---------------------------------------------------------------------------------------------------
-- The ledger. An entry moves stock once it is registered, complete (PRDE_NUMOK 'S', set by the save
-- once every line is written) and not annulled. Each line's good units (PREN_CANTOK x PREN_FACTOR base
-- units) come into its warehouse (the header's product warehouse when the line names none) at the
-- line's cost per base unit (PREN_COSTO / PREN_FACTOR). The by-product quantity (PREN_CANTMAL) is a
-- record of the production only and moves no stock.

create or alter function PRODENT_EN_EFECTO (ID integer) returns boolean
as
begin
  return exists (select 1 from PRODUCCION_ENTRADA_ENC where PRDE_ID = :ID and PRDE_ID > 0 and PRDE_NUMOK = 'S'
                   and PRDE_ANULADO = 'N');
end^

create or alter procedure ESCRIBA_LINEA_PRODENT (
  ID integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15), CANT numeric(18,4), FACTOR numeric(18,4),
  COSTO numeric(18,4), ANULADO char(1), FECHA date, NIT varchar(20), BODEGA char(2))
as
declare CANTIDAD numeric(18,4);
declare UNITARIO numeric(18,4);
declare CONS bigint;
declare U numeric(18,4);
begin
  if (coalesce(ANULADO, 'N') <> 'N') then
    exit;
  FACTOR = coalesce(nullif(FACTOR, 0), 1);
  CANTIDAD = iif(FACTOR = 1, coalesce(CANT, 0), PRODUCTO_4(coalesce(CANT, 0), FACTOR));
  if (CANTIDAD = 0) then
    exit;
  if (CANTIDAD < 0) then
    exception E_INVENTARIO 'La cantidad del producto ' || ARTI || ' no puede ser negativa.';
  BODE = coalesce(nullif(trim(BODE), ''), BODEGA);
  if (BODE is null) then
    exception E_INVENTARIO 'Debe indicar una bodega para el movimiento.';
  UNITARIO = iif(FACTOR = 1, coalesce(COSTO, 0), COCIENTE_4(coalesce(COSTO, 0), FACTOR));
  execute procedure GRABE_MOVIMIENTO(20, :ID, :ITEM, :ARTI, :BODE, nullif(trim(:LOTE), ''), null, :NIT, :FECHA,
                                     :CANTIDAD, :UNITARIO, null, 'C')
    returning_values :CONS, :U, :U, :U, :U;
end^

-- Every row of the entry again, its lines in item-code order (the header is read once).
create or alter procedure ASIENTE_PRODENT (ID integer)
as
declare ITEM integer;
declare ARTI varchar(15);
declare BODE char(2);
declare LOTE varchar(15);
declare CANT numeric(18,4);
declare FACTOR numeric(18,4);
declare COSTO numeric(18,4);
declare ANULADO char(1);
declare FECHA date;
declare NIT varchar(20);
declare BODEGA char(2);
begin
  execute procedure BORRE_MOVIMIENTO(20, :ID, null);
  select PRDE_FECHA, nullif(trim(PROR_NIT), ''), PRDE_BODPROD from PRODUCCION_ENTRADA_ENC
   where PRDE_ID = :ID and PRDE_ID > 0 and PRDE_NUMOK = 'S' and PRDE_ANULADO = 'N'
    into :FECHA, :NIT, :BODEGA;
  if (row_count = 0) then
    exit;
  for select PREN_ITEM, ARTI_COD, BODE_COD, PREN_LOTE, PREN_CANTOK, PREN_FACTOR, PREN_COSTO, PREN_ANULADO
        from PRODUCCION_ENTRADA_DET where PRDE_ID = :ID
        order by ARTI_COD, PREN_ITEM
        into :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :COSTO, :ANULADO do
    execute procedure ESCRIBA_LINEA_PRODENT(:ID, :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :COSTO, :ANULADO, :FECHA,
                                            :NIT, :BODEGA);
end^

-- ---------------------------------------------------------------------------------------------------
-- The triggers. A registered entry keeps its id, stays complete once complete, and its annulment is
-- never undone; registration and annulment go through the assembly family's header procedures
-- (audit 'I' / 'A' / 'D', the prefix moved past the number, stock and voucher reversed).

create or alter trigger PRODUCCION_ENTRADA_ENC_BU for PRODUCCION_ENTRADA_ENC active before update position 1 as
declare DOCUMENTO varchar(20);
begin
  if (old.PRDE_ID <= 0) then
    exit;
  DOCUMENTO = old.PRDE_PREF || old.PRDE_NUMERO;
  if (new.PRDE_ID is distinct from old.PRDE_ID) then
    exception E_INVENTARIO 'La entrada de producto ' || DOCUMENTO || ' ya está registrada y no puede cambiar de identificación.';
  if (old.PRDE_ANULADO = 'S' and new.PRDE_ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'La entrada de producto ' || DOCUMENTO || ' está anulada y no puede recuperarse.';
  if (old.PRDE_NUMOK = 'S' and new.PRDE_NUMOK is distinct from 'S') then
    exception E_INVENTARIO 'La entrada de producto ' || DOCUMENTO || ' ya está completa.';
end^

create or alter trigger PRODUCCION_ENTRADA_ENC_AI for PRODUCCION_ENTRADA_ENC active after insert position 0 as
begin
  if (new.PRDE_ID > 0 and not CARGA_MASIVA()) then
  begin
    execute procedure REGISTRE_ENSAMBLAJE(20, new.PRDE_ID, new.PRDE_PREF, new.PRDE_NUMERO);
    if (new.PRDE_NUMOK = 'S' and new.PRDE_ANULADO = 'N') then
      execute procedure ASIENTE_PRODENT(new.PRDE_ID);
  end
end^

create or alter trigger PRODUCCION_ENTRADA_ENC_AU for PRODUCCION_ENTRADA_ENC active after update position 0 as
declare ACCION smallint;
begin
  execute procedure CAMBIO_ENSAMBLAJE(20, old.PRDE_ID, new.PRDE_ID, old.PRDE_PREF, new.PRDE_PREF, old.PRDE_NUMERO,
                                      new.PRDE_NUMERO, old.PRDE_ANULADO, new.PRDE_ANULADO, old.PRDE_NUMOK, new.PRDE_NUMOK)
    returning_values :ACCION;
  if (ACCION = 1 or
      (ACCION = 2 and (new.PRDE_FECHA is distinct from old.PRDE_FECHA or new.PROR_NIT is distinct from old.PROR_NIT or
                       new.PRDE_BODPROD is distinct from old.PRDE_BODPROD))) then
    execute procedure ASIENTE_PRODENT(new.PRDE_ID);
end^

create or alter trigger PRODUCCION_ENTRADA_ENC_BD for PRODUCCION_ENTRADA_ENC active before delete position 0 as
begin
  if (old.PRDE_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_PRODENT', old.PRDE_ID);
end^

create or alter trigger PRODUCCION_ENTRADA_ENC_AD for PRODUCCION_ENTRADA_ENC active after delete position 0 as
begin
  if (old.PRDE_ID > 0) then
    execute procedure BORRE_ENSAMBLAJE(20, old.PRDE_ID, old.PRDE_PREF || old.PRDE_NUMERO);
end^

-- A line added to, changed in or removed from an entry in effect: the entry's rows again (the lines of
-- a draft reach the ledger when the entry is completed).
create or alter trigger PRODUCCION_ENTRADA_DET_AIU for PRODUCCION_ENTRADA_DET active after insert or update position 0 as
begin
  if (new.PRDE_ID > 0 and PRODENT_EN_EFECTO(new.PRDE_ID) and
      (inserting or new.PRDE_ID is distinct from old.PRDE_ID or new.PREN_ITEM is distinct from old.PREN_ITEM or
       new.ARTI_COD is distinct from old.ARTI_COD or new.BODE_COD is distinct from old.BODE_COD or
       new.PREN_LOTE is distinct from old.PREN_LOTE or new.PREN_CANTOK is distinct from old.PREN_CANTOK or
       new.PREN_FACTOR is distinct from old.PREN_FACTOR or new.PREN_COSTO is distinct from old.PREN_COSTO or
       new.PREN_ANULADO is distinct from old.PREN_ANULADO)) then
    execute procedure ASIENTE_PRODENT(new.PRDE_ID);
end^

create or alter trigger PRODUCCION_ENTRADA_DET_AD for PRODUCCION_ENTRADA_DET active after delete position 0 as
begin
  if (old.PRDE_ID > 0 and not TRANSACCION_MARCADA('BORRA_PRODENT', old.PRDE_ID)) then
    execute procedure BORRE_MOVIMIENTO(20, old.PRDE_ID, old.PREN_ITEM);
end^

-- ---------------------------------------------------------------------------------------------------
-- The excess limit, checked by the save inside its write once the entry's rows are in: the order's
-- row is held first (a second user's entry on the same order waits until this one ends, and then
-- counts it), then the good quantity of every live registered entry of the order, this one included,
-- against the ordered quantity plus PORCENTAJE percent. Quantities as entered, without unit factors.
-- MENSAJE empty: the entry passes.
create or alter procedure VERIFIQUE_EXCESO_PRODENT (ID integer, PORCENTAJE numeric(18,4))
returns (MENSAJE varchar(200), PRODUCIDO numeric(18,4), ORDENADO numeric(18,4))
as
declare ORDEN integer;
declare ESTADO char(1);
begin
  MENSAJE = '';
  select PROR_ID from PRODUCCION_ENTRADA_ENC where PRDE_ID = :ID into :ORDEN;
  if (ORDEN is null) then
  begin
    suspend;
    exit;
  end
  select PROR_CANT, PROR_ESTADO from PRODUCCION_ORDEN where PROR_ID = :ORDEN with lock into :ORDENADO, :ESTADO;
  ORDENADO = coalesce(ORDENADO, 0);
  select coalesce(sum(d.PREN_CANTOK), 0)
    from PRODUCCION_ENTRADA_ENC e join PRODUCCION_ENTRADA_DET d on d.PRDE_ID = e.PRDE_ID
   where e.PROR_ID = :ORDEN and e.PRDE_ID > 0 and e.PRDE_ANULADO = 'N' and coalesce(d.PREN_ANULADO, 'N') = 'N'
    into :PRODUCIDO;
  if (PRODUCIDO * 100 > ORDENADO * (100 + coalesce(PORCENTAJE, 0))) then
    MENSAJE = 'El número de unidades producidas excede el total ordenado más el porcentaje configurado.';
  suspend;
end^

-- ---------------------------------------------------------------------------------------------------
-- Posting: the entry's ledger rows as an increase, inventory debited per item and the interface's
-- total account (the work in process) credited, with its additional accounts; one balanced voucher
-- per book. A draft, incomplete, annulled or missing entry answers an error row.

create or alter procedure DATOS_CONTABLES_PRODENT (ID integer, TIPOERR integer)
returns (ERROR integer, PREF varchar(4), NUMERO varchar(6), FECHA date, NIT varchar(20), CONCEPTO varchar(60))
as
declare ANULADO char(1);
declare COMPLETO char(1);
begin
  ERROR = 0;
  select PRDE_PREF, PRDE_NUMERO, PRDE_FECHA, nullif(trim(PROR_NIT), ''), PRDE_ANULADO, PRDE_NUMOK
    from PRODUCCION_ENTRADA_ENC where PRDE_ID = :ID and PRDE_ID > 0
    into :PREF, :NUMERO, :FECHA, :NIT, :ANULADO, :COMPLETO;
  if (row_count = 0 or ANULADO <> 'N' or COMPLETO <> 'S') then
  begin
    if (TIPOERR = 20) then
      delete from ERRORES where ERRO_TIPODOC in (20, 1020) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'La entrada de producto no existe.',
          iif(:ANULADO <> 'N', 'La entrada de producto ' || :PREF || :NUMERO || ' está anulada.',
              'La entrada de producto ' || :PREF || :NUMERO || ' no está completa.'));
    ERROR = 1;
    exit;
  end
  CONCEPTO = 'Entrada de producción ' || PREF || NUMERO;
end^

create or alter procedure CONTABILICE_PRODENT (ID integer, IDINTER integer, NIIF char(1), IDC integer)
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
  execute procedure DATOS_CONTABLES_PRODENT(:ID, iif(:NIIF = 'S', 1020, 20))
    returning_values :ERROR, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO;
  if (ERROR = 0) then
    select ERROR, VER, IDC_SALIDA
      from ASIENTE_DOCUMENTO_PRODUCCION(20, :ID, :IDINTER, :NIIF, :IDC, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, 1)
      into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_PRODUCCION_ENT (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not PRODUCCION_PERMITIDA()) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_PRODENT(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_PRODENT_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not PRODUCCION_PERMITIDA()) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_PRODENT(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^
