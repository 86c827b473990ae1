-- Material exits to production (document type 28): extra raw material leaves its warehouses for a
-- production order. The tables are in 65_produccion.sql; here: the id, the exit's rows in the stock
-- ledger, its triggers, its posting to both books and its print. docs/produccion.md ("Material exits").
--
-- An exit is in effect while it is registered (PRSA_ID > 0), complete (PRSA_NUMOK 'S', set by the save
-- once every line is written), confirmed (PRSA_CONFIRMA 'S') and not annulled. Only then its lines
-- leave stock and it is posted. An unconfirmed exit is stored and printed; its consultation confirms it
-- later, and from then on it stays in effect until it is annulled.

-- The exit's header as the movement queries and the kardex show it (ENCABEZADO_DOCUMENTO): its prefix and
-- number, and as concept the order it was made for. The exit has no concept of its own.
create or alter view PRODSAL_ENCABEZADO (PRSA_ID, PRSA_PREF, PRSA_NUMERO, PRSA_CONCEPTO) as
  select e.PRSA_ID, e.PRSA_PREF, e.PRSA_NUMERO,
         cast('Orden de producción ' || o.PREF_PRE || o.PROR_NUMERO as varchar(60))
    from PRODUCCION_SALIDA_ENC e
    left join PRODUCCION_ORDEN o on o.PROR_ID = e.PROR_ID;

update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (28, 'PRODSAL_ENCABEZADO', 'PRSA_ID', 'PRSA_PREF', 'PRSA_NUMERO', 'PRSA_CONCEPTO') matching (TIDO_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_PRODSAL
returns (ID integer)
as
begin
  ID = gen_id(GEN_PRODUCCION_SALIDA, 1);
  -- An id that stock rows of exits already carry is passed over.
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 28 and MVAR_IDREF = :ID)
         or exists (select 1 from PRODUCCION_SALIDA_ENC where PRSA_ID = :ID)) do
    ID = gen_id(GEN_PRODUCCION_SALIDA, 1);
end^

execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 28), 0),
               coalesce((select max(PRSA_ID) from PRODUCCION_SALIDA_ENC), 0));
  if (N > gen_id(GEN_PRODUCCION_SALIDA, 0)) then
    N = gen_id(GEN_PRODUCCION_SALIDA, N - gen_id(GEN_PRODUCCION_SALIDA, 0));
end^

-- Whether exit ID moves stock.
create or alter function PRODSAL_EN_EFECTO (ID integer) returns boolean
as
begin
  return exists (select 1 from PRODUCCION_SALIDA_ENC where PRSA_ID = :ID and PRSA_ID > 0 and PRSA_NUMOK = 'S'
                   and PRSA_CONFIRMA = 'S' and PRSA_ANULADO = 'N');
end^

-- The stock row of one line of an exit in effect: its base units (PRSA_CANT x PRSA_FACTOR) leave the
-- line's warehouse (the header's when the line names none) at the item's average.
create or alter procedure ESCRIBA_LINEA_PRODSAL (
  ID integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15), CANT numeric(18,4), FACTOR numeric(18,4),
  ANULADO char(1), FECHA date, NIT varchar(20), BODEGA char(2))
as
declare CANTIDAD numeric(18,4);
declare CONS bigint;
declare U numeric(18,4);
begin
  if (coalesce(ANULADO, 'N') <> 'N') then
    exit;
  CANTIDAD = iif(coalesce(nullif(FACTOR, 0), 1) = 1, coalesce(CANT, 0), PRODUCTO_4(coalesce(CANT, 0), FACTOR));
  if (CANTIDAD = 0) then
    exit;
  if (CANTIDAD < 0) then
    exception E_INVENTARIO 'La cantidad del material ' || ARTI || ' no puede ser negativa.';
  BODE = coalesce(nullif(trim(BODE), ''), BODEGA);
  if (BODE is null) then
    exception E_INVENTARIO 'Debe indicar una bodega para el movimiento.';
  execute procedure GRABE_MOVIMIENTO(28, :ID, :ITEM, :ARTI, :BODE, nullif(trim(:LOTE), ''), null, :NIT, :FECHA,
                                     -:CANTIDAD, null, null, 'P')
    returning_values :CONS, :U, :U, :U, :U;
end^

-- The header values a line's row takes (none while the exit is not in effect).
create or alter procedure DATOS_LINEA_PRODSAL (ID integer)
returns (FECHA date, NIT varchar(20), BODEGA char(2))
as
begin
  select e.PRSA_FECHA, nullif(trim(o.PROR_NIT), ''), e.PRSA_BODEGA
    from PRODUCCION_SALIDA_ENC e join PRODUCCION_ORDEN o on o.PROR_ID = e.PROR_ID
   where e.PRSA_ID = :ID and e.PRSA_ID > 0 and e.PRSA_NUMOK = 'S' and e.PRSA_CONFIRMA = 'S' and e.PRSA_ANULADO = 'N'
    into :FECHA, :NIT, :BODEGA;
  if (row_count > 0) then
    suspend;
end^

-- One line in step with its row (a line changed on its own). ITEM_ANTES: the line number its row has
-- (null for a line new to the ledger).
create or alter procedure ASIENTE_LINEA_PRODSAL (
  ID integer, ITEM_ANTES integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15),
  CANT numeric(18,4), FACTOR numeric(18,4), ANULADO char(1))
as
declare FECHA date;
declare NIT varchar(20);
declare BODEGA char(2);
begin
  if (ITEM_ANTES is not null) then
    execute procedure BORRE_MOVIMIENTO(28, :ID, :ITEM_ANTES);
  for select FECHA, NIT, BODEGA from DATOS_LINEA_PRODSAL(:ID) into :FECHA, :NIT, :BODEGA do
    execute procedure ESCRIBA_LINEA_PRODSAL(:ID, :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO, :FECHA, :NIT, :BODEGA);
end^

-- Every row of the exit again, its lines in item-code order (the header is read once).
create or alter procedure ASIENTE_PRODSAL (ID integer)
as
declare ITEM integer;
declare ARTI varchar(15);
declare BODE char(2);
declare LOTE varchar(15);
declare CANT numeric(18,4);
declare FACTOR numeric(18,4);
declare ANULADO char(1);
declare FECHA date;
declare NIT varchar(20);
declare BODEGA char(2);
begin
  execute procedure BORRE_MOVIMIENTO(28, :ID, null);
  for select FECHA, NIT, BODEGA from DATOS_LINEA_PRODSAL(:ID) into :FECHA, :NIT, :BODEGA do
    for select PRSA_ITEM, ARTI_COD, BODE_COD, PRSA_LOTE, PRSA_CANT, PRSA_FACTOR, PRSA_ANULADO
          from PRODUCCION_SALIDA_DET where PRSA_ID = :ID
          order by ARTI_COD, PRSA_ITEM
          into :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO do
      execute procedure ESCRIBA_LINEA_PRODSAL(:ID, :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO, :FECHA, :NIT, :BODEGA);
end^

-- A registered exit keeps its id; a complete one stays complete; neither its annulment nor its
-- confirmation is ever undone; an exit is confirmed only while its order is active; its annulment holds
-- its order's row.
create or alter trigger PRODUCCION_SALIDA_ENC_BU for PRODUCCION_SALIDA_ENC active before update position 1 as
declare DOCUMENTO varchar(20);
declare BLOQUEO integer;
begin
  if (old.PRSA_ID <= 0) then
    exit;
  -- An annulment takes back what the order received: it holds the order's row as a return does while it
  -- checks what it may give back, so the two never pass each other.
  if (old.PRSA_ANULADO = 'N' and new.PRSA_ANULADO = 'S') then
    select PROR_ID from PRODUCCION_ORDEN where PROR_ID = old.PROR_ID with lock into :BLOQUEO;
  DOCUMENTO = old.PRSA_PREF || old.PRSA_NUMERO;
  if (new.PRSA_ID is distinct from old.PRSA_ID) then
    exception E_INVENTARIO 'La salida de materia prima ' || DOCUMENTO || ' ya está registrada y no puede cambiar de identificación.';
  if (old.PRSA_ANULADO = 'S' and new.PRSA_ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'La salida de materia prima ' || DOCUMENTO || ' está anulada y no puede recuperarse.';
  if (old.PRSA_NUMOK = 'S' and new.PRSA_NUMOK is distinct from 'S') then
    exception E_INVENTARIO 'La salida de materia prima ' || DOCUMENTO || ' ya está completa.';
  if (old.PRSA_CONFIRMA = 'S' and new.PRSA_CONFIRMA is distinct from 'S') then
    exception E_INVENTARIO 'La salida de materia prima ' || DOCUMENTO || ' ya está confirmada.';
  if (coalesce(old.PRSA_CONFIRMA, 'N') <> 'S' and new.PRSA_CONFIRMA = 'S' and new.PRSA_ANULADO = 'N') then
    execute procedure VERIFIQUE_ORDEN_ACTIVA(new.PROR_ID, 'No se pueden hacer salidas sobre una orden que no está activa.');
end^

create or alter trigger PRODUCCION_SALIDA_ENC_AI for PRODUCCION_SALIDA_ENC active after insert position 0 as
begin
  if (new.PRSA_ID > 0) then
  begin
    execute procedure REGISTRE_ENSAMBLAJE(28, new.PRSA_ID, new.PRSA_PREF, new.PRSA_NUMERO);
    if (PRODSAL_EN_EFECTO(new.PRSA_ID)) then
      execute procedure ASIENTE_PRODSAL(new.PRSA_ID);
  end
end^

create or alter trigger PRODUCCION_SALIDA_ENC_AU for PRODUCCION_SALIDA_ENC active after update position 0 as
declare ACCION smallint;
begin
  -- Registration, numbering, the annulment (stock given back, voucher gone, audit 'A'); the effect is
  -- taken when the exit is complete and confirmed.
  execute procedure CAMBIO_ENSAMBLAJE(28, old.PRSA_ID, new.PRSA_ID, old.PRSA_PREF, new.PRSA_PREF, old.PRSA_NUMERO,
                                      new.PRSA_NUMERO, old.PRSA_ANULADO, new.PRSA_ANULADO,
                                      iif(old.PRSA_NUMOK = 'S' and old.PRSA_CONFIRMA = 'S', 'S', 'N'),
                                      iif(new.PRSA_NUMOK = 'S' and new.PRSA_CONFIRMA = 'S', 'S', 'N'))
    returning_values :ACCION;
  if (ACCION = 1 or
      (ACCION = 2 and (new.PRSA_FECHA is distinct from old.PRSA_FECHA or new.PRSA_BODEGA is distinct from old.PRSA_BODEGA or
                       new.PROR_ID is distinct from old.PROR_ID))) then
    execute procedure ASIENTE_PRODSAL(new.PRSA_ID);
end^

create or alter trigger PRODUCCION_SALIDA_ENC_BD for PRODUCCION_SALIDA_ENC active before delete position 0 as
begin
  if (old.PRSA_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_PRODSAL', old.PRSA_ID);
end^

create or alter trigger PRODUCCION_SALIDA_ENC_AD for PRODUCCION_SALIDA_ENC active after delete position 0 as
begin
  if (old.PRSA_ID > 0) then
    execute procedure BORRE_ENSAMBLAJE(28, old.PRSA_ID, old.PRSA_PREF || old.PRSA_NUMERO);
end^

create or alter trigger PRODUCCION_SALIDA_DET_AI for PRODUCCION_SALIDA_DET active after insert position 0 as
begin
  if (new.PRSA_ID > 0 and PRODSAL_EN_EFECTO(new.PRSA_ID)) then
    execute procedure ASIENTE_LINEA_PRODSAL(new.PRSA_ID, null, new.PRSA_ITEM, new.ARTI_COD, new.BODE_COD, new.PRSA_LOTE,
                                            new.PRSA_CANT, new.PRSA_FACTOR, new.PRSA_ANULADO);
end^

create or alter trigger PRODUCCION_SALIDA_DET_AU for PRODUCCION_SALIDA_DET active after update position 0 as
begin
  if (old.PRSA_ID <= 0 and new.PRSA_ID <= 0) then
    exit;
  -- The lines of an exit that gets its id reach the ledger from the header.
  if (old.PRSA_ID is distinct from new.PRSA_ID) then
  begin
    if (old.PRSA_ID > 0) then
      execute procedure BORRE_MOVIMIENTO(28, old.PRSA_ID, old.PRSA_ITEM);
    exit;
  end
  if (PRODSAL_EN_EFECTO(new.PRSA_ID) and
      (new.PRSA_ITEM is distinct from old.PRSA_ITEM or new.ARTI_COD is distinct from old.ARTI_COD or
       new.BODE_COD is distinct from old.BODE_COD or new.PRSA_LOTE is distinct from old.PRSA_LOTE or
       new.PRSA_CANT is distinct from old.PRSA_CANT or new.PRSA_FACTOR is distinct from old.PRSA_FACTOR or
       new.PRSA_ANULADO is distinct from old.PRSA_ANULADO)) then
    execute procedure ASIENTE_LINEA_PRODSAL(new.PRSA_ID, old.PRSA_ITEM, new.PRSA_ITEM, new.ARTI_COD, new.BODE_COD,
                                            new.PRSA_LOTE, new.PRSA_CANT, new.PRSA_FACTOR, new.PRSA_ANULADO);
end^

create or alter trigger PRODUCCION_SALIDA_DET_AD for PRODUCCION_SALIDA_DET active after delete position 0 as
begin
  if (old.PRSA_ID > 0 and not TRANSACCION_MARCADA('BORRA_PRODSAL', old.PRSA_ID)) then
    execute procedure BORRE_MOVIMIENTO(28, old.PRSA_ID, old.PRSA_ITEM);
end^

-- The header values both books post with; ERROR 1 (with its error row) when the exit cannot be posted:
-- it does not exist, is a draft, is not complete, is not confirmed or is annulled.
create or alter procedure DATOS_CONTABLES_PRODSAL (ID integer, TIPOERR integer)
returns (ERROR integer, PREF varchar(4), NUMERO varchar(6), FECHA date, NIT varchar(20), CONCEPTO varchar(60))
as
declare ANULADO char(1);
declare COMPLETO char(1);
declare CONFIRMADO char(1);
begin
  ERROR = 0;
  select e.PRSA_PREF, e.PRSA_NUMERO, e.PRSA_FECHA, nullif(trim(o.PROR_NIT), ''), e.PRSA_ANULADO, e.PRSA_NUMOK,
         coalesce(e.PRSA_CONFIRMA, 'N')
    from PRODUCCION_SALIDA_ENC e left join PRODUCCION_ORDEN o on o.PROR_ID = e.PROR_ID
   where e.PRSA_ID = :ID and e.PRSA_ID > 0
    into :PREF, :NUMERO, :FECHA, :NIT, :ANULADO, :COMPLETO, :CONFIRMADO;
  if (row_count = 0 or ANULADO <> 'N' or COMPLETO <> 'S' or CONFIRMADO <> 'S') then
  begin
    if (TIPOERR = 28) then
      delete from ERRORES where ERRO_TIPODOC in (28, 1028) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'La salida de materia prima no existe.',
          iif(:ANULADO <> 'N', 'La salida de materia prima ' || :PREF || :NUMERO || ' está anulada.',
              iif(:COMPLETO <> 'S', 'La salida de materia prima ' || :PREF || :NUMERO || ' no está completa.',
                  'La salida de materia prima ' || :PREF || :NUMERO || ' no está confirmada.')));
    ERROR = 1;
    exit;
  end
  CONCEPTO = 'Salida de materia prima ' || PREF || NUMERO;
end^

-- Posts an exit to one book: its rows as a decrease, inventory credited per item at the ledger's value
-- and the interface's total account (the work in process) debited, with its additional accounts.
create or alter procedure CONTABILICE_PRODSAL (ID integer, IDINTER integer, NIIF char(1), IDC integer)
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
  execute procedure DATOS_CONTABLES_PRODSAL(:ID, iif(:NIIF = 'S', 1028, 28))
    returning_values :ERROR, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO;
  if (ERROR = 0) then
    select ERROR, VER, IDC_SALIDA
      from ASIENTE_DOCUMENTO_PRODUCCION(28, :ID, :IDINTER, :NIIF, :IDC, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, -1)
      into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_PRODUCCION_SAL (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not PRODUCCION_PERMITIDA()) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_PRODSAL(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_PRODSAL_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not PRODUCCION_PERMITIDA()) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_PRODSAL(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

-- The print of an exit, in the columns of the order's print (IMPR_PRODUCCION), so that it prints on the
-- order's layouts: the exit's own prefix and number (PREF, NUMERO: the print's title and file name), the
-- order's (ORDPREF, ORDNUMERO: the layout of type 19 of that prefix is found, and its "PREFIJO" and
-- "NUMERO" print the order the material goes to), the order's header, the exit's date, warehouse and
-- remarks, and one row per line of the exit not annulled, in line order. TOTENSAMBLE and PESOTOTAL are
-- the sums of the exit's printed lines; HORAS and DIAS the order's set-up time. An exit without lines
-- answers one row with empty line columns; a draft or an id that is no exit answers none.
create or alter procedure IMPR_PRODUCCION_SAL (ID integer)
returns (
  PREF        varchar(4),
  NUMERO      varchar(6),
  ORDPREF     varchar(4),
  ORDNUMERO   varchar(6),
  FECHA       date,
  FECHAENT    date,
  FECMONTAJE  date,
  CLIENTE     varchar(20),
  NOMCLIENTE  varchar(60),
  CODBODEGA   char(2),
  NOMBODEGA   varchar(40),
  PRODARTI    varchar(15),
  PRODCODBAR  varchar(15),
  PRODDES     varchar(60),
  PRODCANT    numeric(18,4),
  PRODUNIDAD  varchar(8),
  PRODLOTE    varchar(15),
  MAQUINA     varchar(60),
  PRIORIDAD   smallint,
  ESTADO      char(1),
  CICLO       integer,
  HORAS       numeric(15,2),
  DIAS        numeric(15,2),
  PESOTOTAL   numeric(18,4),
  TOTENSAMBLE numeric(15,2),
  OBS         blob sub_type text,
  ITEM        integer,
  ARTICULO    varchar(15),
  CODBAR      varchar(15),
  ARTIDES     varchar(60),
  CANT        numeric(18,4),
  UNIDAD      varchar(8),
  BODITEM     char(2),
  LOTE        varchar(15),
  COSTO       numeric(15,2),
  IVAPORC     numeric(15,2),
  IVAMONTO    numeric(15,2),
  TOTAL       numeric(15,2),
  PESO        numeric(18,4))
as
declare variable HAY integer;
declare variable MINUTOS integer;
declare variable ORDEN integer;
begin
  HAY = 0;
  for select o.PROR_ID, e.PRSA_PREF, e.PRSA_NUMERO, o.PREF_PRE, o.PROR_NUMERO, e.PRSA_FECHA, o.PROR_FECHAENT, o.PROR_FECMONTAJE, o.PROR_NIT,
             coalesce(nullif(trim(o.PROR_NOMCLIENTE), ''), t.TERC_NOM), e.PRSA_BODEGA, b.BODE_NOM, o.ARTI_COD,
             coalesce(nullif(trim(o.PROR_PRODUCTO), ''), o.ARTI_COD), coalesce(nullif(trim(o.PROR_DESC), ''), p.ARTI_DES),
             coalesce(o.PROR_CANT, 0), o.PROR_UNIDAD, o.PROR_LOTE, m.ENMA_NOMBRE, o.PROR_PRIORIDAD, o.PROR_ESTADO,
             o.PROR_CICLO, e.PRSA_OBS
        from PRODUCCION_SALIDA_ENC e
        join PRODUCCION_ORDEN o on o.PROR_ID = e.PROR_ID
        left join TERCEROS t on t.TERC_NIT = o.PROR_NIT
        left join BODEGA b on b.BODE_COD = e.PRSA_BODEGA
        left join ARTICULO p on p.ARTI_COD = o.ARTI_COD
        left join ENSAMBLE_MAQUINA m on m.ENMA_ID = o.PROR_MAQUINA
       where e.PRSA_ID = :ID and e.PRSA_ID > 0
        into :ORDEN, :PREF, :NUMERO, :ORDPREF, :ORDNUMERO, :FECHA, :FECHAENT, :FECMONTAJE, :CLIENTE, :NOMCLIENTE, :CODBODEGA, :NOMBODEGA,
             :PRODARTI, :PRODCODBAR, :PRODDES, :PRODCANT, :PRODUNIDAD, :PRODLOTE, :MAQUINA, :PRIORIDAD, :ESTADO, :CICLO, :OBS
  do
    HAY = 1;
  if (HAY = 0) then
    exit;

  select coalesce(sum(PRSA_TOTAL), 0), coalesce(sum(PRSA_PESO), 0) from PRODUCCION_SALIDA_DET
   where PRSA_ID = :ID and coalesce(PRSA_ANULADO, 'N') <> 'S'
    into :TOTENSAMBLE, :PESOTOTAL;
  select coalesce(sum(PRMO_MINUTOS), 0) from PRODUCCION_MONTAJE
   where PROR_ID = :ORDEN and coalesce(PRMO_ANULADO, 'N') <> 'S'
    into :MINUTOS;
  HORAS = cast(MINUTOS as numeric(15,4)) / 60;
  DIAS = cast(MINUTOS as numeric(15,4)) / 480;

  HAY = 0;
  for select d.PRSA_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.PRSA_CODBAR), ''), d.ARTI_COD),
             coalesce(nullif(trim(d.PRSA_DESC), ''), a.ARTI_DES), coalesce(d.PRSA_CANT, 0), d.PRSA_UNIDAD,
             d.BODE_COD, d.PRSA_LOTE, coalesce(d.PRSA_COSTO, 0), 0, 0, coalesce(d.PRSA_TOTAL, 0), coalesce(d.PRSA_PESO, 0)
        from PRODUCCION_SALIDA_DET d
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
       where d.PRSA_ID = :ID and coalesce(d.PRSA_ANULADO, 'N') <> 'S'
       order by d.PRSA_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :BODITEM, :LOTE, :COSTO, :IVAPORC, :IVAMONTO,
             :TOTAL, :PESO
  do
  begin
    HAY = 1;
    suspend;
  end
  if (HAY = 0) then
    suspend;
end^

set term ; ^
