-- The value and impairment tests of the fixed assets and their posting on the NIIF book, the
-- documents attached to an asset, the vouchers that touched an asset and the asset catalogue.
-- docs/activos_valor.md tells the rules.

-- The document type under which a value row posts its voucher (ENCO_TIPOREF, with ENCO_IDREF the
-- row's ACFV_ID); the NIIF book's posting errors are type 1094.
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS)
  values (94, 'VALACTIV', 'Valor y deterioro de activo', 'CONTABILIDAD', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);

set term ^ ;

-- The voucher of a value row: its difference (ACFV_DIFER, the recoverable amount less the book value)
-- on the asset's NIIF impairment accounts. An impairment (a negative difference) debits
-- ACFJ_CTADETERD and credits ACFJ_CTADETERC; a surplus the other way round. The debit account's
-- amount is split over the asset's cost centres by their percentages (the last centre takes what the
-- rounding leaves); an asset without centres posts it in one line. The lines carry the asset's code.
-- The number is taken from the prefix under its lock (CONTABILIZA_PENDIENTE), whatever number the
-- screen showed. A posting the chart refuses raises the errors' text: nothing is written.
create or alter procedure CONTABILICE_VALOR_ACTIVO (ID integer, ACTIVO varchar(15), FECHA char(8), TICO varchar(3),
  PRCO varchar(4), CONCEPTO varchar(60), DIFERENCIA numeric(15,2))
returns (IDCOMP integer, NUMERO varchar(8))
as
declare variable IDC integer;
declare variable CTAD varchar(20);
declare variable CTAC varchar(20);
declare variable ERROR integer;
declare variable VER char(1);
declare variable IDS integer;
declare variable TEXTO varchar(1000);
declare variable LINEA varchar(200);
declare variable TOTAL numeric(18,4);
declare variable PORC numeric(15,4);
declare variable PROY varchar(4);
declare variable CENT varchar(4);
declare variable SUBC varchar(4);
declare variable RESTO numeric(15,2);
declare variable PARTE numeric(15,2);
declare variable QUEDAN integer;
declare variable CONC varchar(60);
declare variable MONTO numeric(15,2);
begin
  IDCOMP = null;
  NUMERO = null;
  if (coalesce(DIFERENCIA, 0) = 0) then
  begin
    suspend;
    exit;
  end
  if (coalesce(trim(TICO), '') = '' or coalesce(trim(PRCO), '') = '') then
    exception E_CONTABILIDAD 'Debe indicar el tipo y el prefijo del comprobante.';
  if (not exists(select 1 from PREFIJOS_CONTA where TICO_COD = :TICO and PRCO_PREF = :PRCO)) then
    exception E_CONTABILIDAD 'El prefijo ' || trim(:PRCO) || ' no existe para el tipo de comprobante ' || trim(:TICO) || '.';
  select ACFJ_CTADETERD, ACFJ_CTADETERC from ACTIVOS_FIJOS where ACFJ_COD = :ACTIVO into :CTAD, :CTAC;
  CONC = coalesce(nullif(trim(CONCEPTO), ''), substring(iif(DIFERENCIA < 0, 'Deterioro', 'Superávit') || ' activo ' || :ACTIVO from 1 for 60));

  MONTO = 0 - DIFERENCIA;
  execute procedure INICIE_CONTABILIZACION 94, :ID, 0, :TICO, :PRCO, '', '', current_date, :CONC, :ACTIVO returning_values :IDC;
  if (coalesce(IDC, 0) = 0) then
    exception E_CONTABILIDAD 'No se pudo contabilizar el valor del activo ' || :ACTIVO || '.';
  -- The voucher is dated in the accounting period of the row (its month may be the adjustments).
  update CONTABILIZACION set CNTB_FECHA = :FECHA where CNTB_ID = :IDC;

  -- The debit side, split over the centres.
  TOTAL = (select coalesce(sum(ACCE_PORC), 0) from ACTIVOS_CENTROS where ACFJ_COD = :ACTIVO and ACCE_PORC > 0);
  if (TOTAL > 0) then
  begin
    RESTO = MONTO;
    QUEDAN = (select count(*) from ACTIVOS_CENTROS where ACFJ_COD = :ACTIVO and ACCE_PORC > 0);
    for select ACCE_PORC, ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN from ACTIVOS_CENTROS
         where ACFJ_COD = :ACTIVO and ACCE_PORC > 0 order by ACCE_ITEM
        into :PORC, :PROY, :CENT, :SUBC do
    begin
      QUEDAN = QUEDAN - 1;
      if (QUEDAN = 0) then
        PARTE = RESTO;
      else
        PARTE = cast(MONTO * (cast(PORC as double precision) / cast(TOTAL as double precision)) as numeric(15,2));
      RESTO = RESTO - PARTE;
      execute procedure AGREGUE_LINEA_CONTABLE :IDC, 'S', :CTAD, null, :PROY, :CENT, :SUBC, :CONC, null, 0, 0, :PARTE, 0, :ACTIVO
        returning_values :ERROR;
    end
  end
  else
    execute procedure AGREGUE_LINEA_CONTABLE :IDC, 'S', :CTAD, null, null, null, null, :CONC, null, 0, 0, :MONTO, 0, :ACTIVO
      returning_values :ERROR;
  execute procedure AGREGUE_LINEA_CONTABLE :IDC, 'S', :CTAC, null, null, null, null, :CONC, null, 0, 0, 0, :MONTO, :ACTIVO
    returning_values :ERROR;

  select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, 'S', 'N') into :ERROR, :VER, :IDS;
  if (ERROR > 0) then
  begin
    TEXTO = '';
    for select ERRO_CADENA from ERRORES where ERRO_TIPODOC = 1094 and ERRO_IDDOC = :ID order by ERRO_ID into :LINEA do
      if (char_length(TEXTO) + char_length(coalesce(LINEA, '')) < 900) then
        TEXTO = TEXTO || ' ' || coalesce(LINEA, '');
    exception E_CONTABILIDAD 'No se pudo contabilizar el valor del activo ' || :ACTIVO || ':' || TEXTO;
  end
  execute procedure CONTABILIZA_PENDIENTE :IDC;
  select ENCO_CONSEC, ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 94 and ENCO_IDREF = :ID
    into :IDCOMP, :NUMERO;
  suspend;
end^

-- A value row is saved by who may save vouchers (CONTABILIDAD 30). The database works out the
-- recoverable amount (the greater of the value in use and the fair value) and the difference from
-- the book value itself, so the amounts posted are always those stored, and posts the difference.
-- Rows written by the database's owner are taken as they come.
create or alter trigger ACTIVOS_FIJOS_VALOR_CONTABLE for ACTIVOS_FIJOS_VALOR active before insert position 10 as
declare variable USO numeric(18,4);
declare variable RAZON numeric(18,4);
declare variable MES integer;
declare variable IDCOMP integer;
declare variable NUMERO varchar(8);
begin
  if (not ACCESO_PERMITIDO('CONTABILIDAD', 30)) then
    exception E_CONTABILIDAD 'Acceso no permitido. comuníquese con el administrador del sistema.';
  if (not exists(select 1 from ACTIVOS_FIJOS where ACFJ_COD = new.ACFJ_COD)) then
    exception E_CONTABILIDAD 'No se encontró el activo ' || coalesce(new.ACFJ_COD, '') || '.';
  if (coalesce(new.ACFV_FECHA, '') not similar to '[0-9]{8}') then
    exception E_CONTABILIDAD 'La fecha del valor del activo no es válida.';
  MES = cast(substring(new.ACFV_FECHA from 5 for 2) as integer);
  if (MES < 1 or MES > 13 or cast(substring(new.ACFV_FECHA from 7 for 2) as integer) not between 1 and 31) then
    exception E_CONTABILIDAD 'La fecha del valor del activo no es válida.';
  -- The database's owner (a repair, a valuation brought from elsewhere) answers for the row it
  -- writes: it is stored as given and posts nothing.
  if (SESION_DEL_DUENO()) then
    exit;
  -- The book value is the database's: the NIIF value on the first day of the row's month (what the
  -- value screen shows), whatever the row brings, so that the difference posted is the book's.
  new.ACFV_VALOR = coalesce((select VALOR from ACTIVO_VALOR_NIIF(new.ACFJ_COD, substring(new.ACFV_FECHA from 1 for 6) || '01', 'S')), 0);
  new.ACFV_VRUSO = coalesce(new.ACFV_VRUSO, 0);
  new.ACFJ_CSUSO = coalesce(new.ACFJ_CSUSO, 0);
  new.ACFV_PRVENTA = coalesce(new.ACFV_PRVENTA, 0);
  new.ACFV_CSVENTA = coalesce(new.ACFV_CSVENTA, 0);
  USO = new.ACFV_VRUSO - new.ACFJ_CSUSO;
  RAZON = new.ACFV_PRVENTA - new.ACFV_CSVENTA;
  new.ACFV_VRRECUP = iif(USO > RAZON, USO, RAZON);
  new.ACFV_DIFER = new.ACFV_VRRECUP - new.ACFV_VALOR;
  new.ACFV_IDCOMP = null;
  if (new.ACFV_DIFER = 0) then
    new.ENCO_NUMERO = null;
  else
    select IDCOMP, NUMERO from CONTABILICE_VALOR_ACTIVO(new.ACFV_ID, new.ACFJ_COD, new.ACFV_FECHA, new.TICO_COD,
                                                      new.PRCO_PREF, new.ACFV_CONC, new.ACFV_DIFER)
      into :IDCOMP, :NUMERO;
  if (new.ACFV_DIFER <> 0) then
  begin
    new.ACFV_IDCOMP = IDCOMP;
    new.ENCO_NUMERO = NUMERO;
  end
end^

-- A value row that was saved is not changed: its voucher posted those amounts. A new test is a new
-- row. Only its notes and its attached file may change.
create or alter trigger ACTIVOS_FIJOS_VALOR_BU for ACTIVOS_FIJOS_VALOR active before update position 10 as
begin
  if (new.ACFV_ID is distinct from old.ACFV_ID or new.ACFJ_COD is distinct from old.ACFJ_COD
      or new.ACFV_FECHA is distinct from old.ACFV_FECHA or new.ACFV_VALOR is distinct from old.ACFV_VALOR
      or new.ACFV_VRUSO is distinct from old.ACFV_VRUSO or new.ACFJ_CSUSO is distinct from old.ACFJ_CSUSO
      or new.ACFV_PRVENTA is distinct from old.ACFV_PRVENTA or new.ACFV_CSVENTA is distinct from old.ACFV_CSVENTA
      or new.ACFV_VRRECUP is distinct from old.ACFV_VRRECUP or new.ACFV_DIFER is distinct from old.ACFV_DIFER
      or new.TICO_COD is distinct from old.TICO_COD or new.PRCO_PREF is distinct from old.PRCO_PREF
      or new.ENCO_NUMERO is distinct from old.ENCO_NUMERO or new.ACFV_CONC is distinct from old.ACFV_CONC
      or new.ACFV_IDCOMP is distinct from old.ACFV_IDCOMP) then
    exception E_CONTABILIDAD 'Un valor registrado del activo no se modifica: registre un nuevo valor.';
end^

-- Deleting a value row takes its voucher with it, in the same transaction; it needs the right that
-- saves vouchers.
create or alter trigger ACTIVOS_FIJOS_VALOR_BD for ACTIVOS_FIJOS_VALOR active before delete position 10 as
begin
  if (not ACCESO_PERMITIDO('CONTABILIDAD', 30)) then
    exception E_CONTABILIDAD 'Acceso no permitido. comuníquese con el administrador del sistema.';
  execute procedure ANULE_CONTABILIZACION 94, old.ACFV_ID;
end^

-- A new document of an asset takes the number after the highest of its asset, whatever number the
-- screen sent.
create or alter trigger ACTIVOS_DOCUMENTOS_NUMERO for ACTIVOS_DOCUMENTOS active before insert position 5 as
begin
  new.ACDO_ITEM = coalesce((select max(ACDO_ITEM) from ACTIVOS_DOCUMENTOS where ACFJ_COD = new.ACFJ_COD), 0) + 1;
end^

-- The vouchers that touched an asset, each once: lines of either book on an asset account (type
-- 'A') that name it, its value rows, the depreciation runs that depreciated it and its disposals.
-- ID is the voucher's ENCO_CONSEC; REF and TIPOREF its reference and generating document type.
create or alter procedure COMPROBANTES_ACTIVO (ACTIVO varchar(15))
returns (TIPO varchar(3), PREFIJO varchar(4), NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60), ID integer,
         REF varchar(20), TIPOREF integer)
as
declare variable CONSEC integer;
begin
  for select x.CONSEC from (
        select d.ENCO_CONSEC as CONSEC from CUENTAS c join COMPROBANTE_DETALLE d on d.CUEN_COD = c.CUEN_COD
         where c.CUEN_TIPO = 'A' and d.ARTI_COD = :ACTIVO
        union
        select d.ENCO_CONSEC from CUENTAS_NIIF c join COMPROBANTE_DETALLE_NIIF d on d.CUEN_COD = c.CUEN_COD
         where c.CUEN_TIPO = 'A' and d.ARTI_COD = :ACTIVO
        union
        select ACFV_IDCOMP from ACTIVOS_FIJOS_VALOR where ACFJ_COD = :ACTIVO and ACFV_IDCOMP is not null
        union
        select ENCO_CONSEC from DEPRECIACION where ACFJ_COD = :ACTIVO and ENCO_CONSEC is not null
        union
        select p.ENCO_CONSEC from DEPRECIACION_DETALLE x join DEPRECIACION p on p.DEPR_ID = x.DEPR_ID
         where x.ACFJ_COD = :ACTIVO and p.ENCO_CONSEC is not null) x
      into :CONSEC do
  begin
    ID = null;
    select ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_CONCEPTO, ENCO_REFER, ENCO_TIPOREF
      from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :CONSEC
      into :ID, :TIPO, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :REF, :TIPOREF;
    if (ID is not null) then
      suspend;
  end
end^

-- The asset catalogue: the assets whose code (ORDEN 'C') or description (ORDEN 'D') lies between
-- DESDE and HASTA, in that order.
create or alter procedure CATALOGO_ACTIVOS (ORDEN char(1), DESDE varchar(60), HASTA varchar(60))
returns (ACFJ_COD varchar(15), ACFJ_DESC varchar(60), ACFJ_FECING date, ACFJ_FECGAR date, ACFJ_MODELO varchar(60),
         ACFJ_MARCA varchar(60), ACFJ_MESDEP smallint, ACFJ_DEP char(1), ACFJ_ACTIVO char(1), ACFJ_OBS blob sub_type text)
as
begin
  if (ORDEN = 'D') then
    for select a.ACFJ_COD, a.ACFJ_DESC, a.ACFJ_FECING, a.ACFJ_FECGAR, a.ACFJ_MODELO, a.ACFJ_MARCA, a.ACFJ_MESDEP,
               a.ACFJ_DEP, a.ACFJ_ACTIVO, a.ACFJ_OBS
          from ACTIVOS_FIJOS a where a.ACFJ_DESC >= :DESDE and a.ACFJ_DESC <= :HASTA order by a.ACFJ_DESC, a.ACFJ_COD
        into :ACFJ_COD, :ACFJ_DESC, :ACFJ_FECING, :ACFJ_FECGAR, :ACFJ_MODELO, :ACFJ_MARCA, :ACFJ_MESDEP, :ACFJ_DEP,
             :ACFJ_ACTIVO, :ACFJ_OBS do
      suspend;
  else
    for select a.ACFJ_COD, a.ACFJ_DESC, a.ACFJ_FECING, a.ACFJ_FECGAR, a.ACFJ_MODELO, a.ACFJ_MARCA, a.ACFJ_MESDEP,
               a.ACFJ_DEP, a.ACFJ_ACTIVO, a.ACFJ_OBS
          from ACTIVOS_FIJOS a where a.ACFJ_COD >= :DESDE and a.ACFJ_COD <= :HASTA order by a.ACFJ_COD
        into :ACFJ_COD, :ACFJ_DESC, :ACFJ_FECING, :ACFJ_FECGAR, :ACFJ_MODELO, :ACFJ_MARCA, :ACFJ_MESDEP, :ACFJ_DEP,
             :ACFJ_ACTIVO, :ACFJ_OBS do
      suspend;
end^

set term ; ^
