-- The purchase orders (the suite's purchasing module registers them, 98_compras.sql): their approval by
-- the purchase chief, the one change this program makes to a purchase document, and the lines of an
-- item's orders that still bring goods. docs/compras.md, "The purchase order".

set term ^ ;

-- Approves the purchase order ID for a holder of COMPRAS 63: ORDC_APROBADO "S" and the approving user
-- (the session's program user) in ORDC_USUARIO, in one conditional update, so that only a registered
-- order not annulled and not approved yet is approved, once, whoever else approves or annuls it
-- meanwhile. An administrator approves any amount; anyone else only an order whose total lies strictly
-- below COMPRAS / ORDENES "MONTO MAXIMO DE ORDEN DE COMPRA APROBADA POR JEFE DE COMPRAS" (its group
-- commas left out; a maximum that is not a number stops it with the conversion error; none set approves
-- nothing). HECHO: 1 approved, 0
-- nothing (already approved, annulled, not there, or over the maximum).
create or alter procedure APRUEBE_ORDEN_COMPRA (ID integer)
returns (HECHO integer)
as
declare USUARIO varchar(10);
declare VALOR varchar(255);
declare MAXIMO numeric(18,2);
begin
  if (not ACCESO_PERMITIDO('COMPRAS', 63)) then
    exception E_ACCESO;
  HECHO = 0;
  select USUARIO from USUARIO_SESION into :USUARIO;
  if (ADMINISTRADOR_SESION()) then
    update ORDENES_COMPRA set ORDC_APROBADO = 'S', ORDC_USUARIO = :USUARIO
     where ORDC_ID = :ID and ORDC_ID > 0 and ORDC_APROBADO = 'N' and ORDC_ANULADO = 'N';
  else
  begin
    select trim(CONF_VALOR) from CONFIGURACION
     where CONF_MODULO = 'COMPRAS' and CONF_CATEGORIA = 'ORDENES'
       and CONF_PROPIEDAD = 'MONTO MAXIMO DE ORDEN DE COMPRA APROBADA POR JEFE DE COMPRAS'
      into :VALOR;
    MAXIMO = cast(nullif(replace(VALOR, ',', ''), '') as numeric(18,2));
    update ORDENES_COMPRA set ORDC_APROBADO = 'S', ORDC_USUARIO = :USUARIO
     where ORDC_ID = :ID and ORDC_ID > 0 and ORDC_APROBADO = 'N' and ORDC_ANULADO = 'N'
       and ORDC_TOTAL < :MAXIMO;
  end
  HECHO = row_count;
end^

-- The purchase orders' lines of an item that still bring something, newest first: an order registered
-- (ORDC_ID above 0) and not annulled, approved or not; a line not annulled whose quantity less what
-- invoices and remissions took up of it (OCDE_FACTURADO, OCDE_REMISIONADO: an invoice that takes up a
-- remission takes nothing of the order again) is above 0. CANTIDAD is that rest, in the line's unit;
-- BODEGA the line's warehouse (the order's when the line names none); PROVEEDOR the supplier's name.
create or alter procedure ORDENES_COMPRA_ARTICULO (ARTICULO varchar(15))
returns (FECORD date, PREFIJO varchar(4), NUMERO varchar(6), PROVEEDOR varchar(60), CANTIDAD numeric(18,4),
         UNIDAD varchar(8), FECLLEGA date, ID integer, BODEGA char(2), LINEA integer)
as
begin
  for select o.ORDC_FECHA, o.PREF_PRE, o.ORDC_NUMERO, t.TERC_NOM,
             coalesce(d.OCDE_CANT, 0) - coalesce(d.OCDE_FACTURADO, 0) - coalesce(d.OCDE_REMISIONADO, 0),
             d.OCDE_UNIDAD, o.ORDC_FECLLEGA, o.ORDC_ID, coalesce(d.BODE_COD, o.BODE_COD), d.OCDE_ITEM
        from ORDENES_COMPRA_DETALLE d
        join ORDENES_COMPRA o on o.ORDC_ID = d.ORDC_ID
        left join TERCEROS t on t.TERC_NIT = o.TERC_NIT
       where d.ARTI_COD = :ARTICULO and o.ORDC_ID > 0 and o.ORDC_ANULADO = 'N' and d.OCDE_ANULADO = 'N'
       order by o.ORDC_FECHA desc, o.ORDC_ID desc, d.OCDE_ITEM
        into :FECORD, :PREFIJO, :NUMERO, :PROVEEDOR, :CANTIDAD, :UNIDAD, :FECLLEGA, :ID, :BODEGA, :LINEA
  do
    if (CANTIDAD > 0) then
      suspend;
end^

set term ; ^
