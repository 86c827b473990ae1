-- Demo company 001: the sales documents of the last two months, written as the suite's billing module
-- leaves them (header, lines, then their totals by ACTUALICE_TOTAL_DOCVENTA), so their stock and
-- receivable rows are the database's own triggers'. Invoice prefix FV sells on credit, FC is a cash-sale
-- authorisation; RM remissions, DV returns, PD orders, BP payment vouchers. One invoice was annulled with
-- its reason. None is posted yet: the program posts a kind's documents once it registers the kind (the
-- start's pending postings and the demo's vouchers must be of kinds it posts); the interfaces are here.

-- Numbering, vouchers and accounts of the sales documents.
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('FV', 'FACTURAS DE VENTA') matching (TICO_COD);
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('DV', 'DEVOLUCIONES EN VENTAS') matching (TICO_COD);
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('RV', 'REMISIONES A CLIENTES') matching (TICO_COD);
update or insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_NOMBRE, PRCO_AUTO, PREF_NUMERO) values ('FV', '0000', 'FACTURAS DE VENTA', 'S', '000001') matching (TICO_COD, PRCO_PREF);
update or insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_NOMBRE, PRCO_AUTO, PREF_NUMERO) values ('DV', '0000', 'DEVOLUCIONES EN VENTAS', 'S', '000001') matching (TICO_COD, PRCO_PREF);
update or insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_NOMBRE, PRCO_AUTO, PREF_NUMERO) values ('RV', '0000', 'REMISIONES A CLIENTES', 'S', '000001') matching (TICO_COD, PRCO_PREF);

update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (31, 'FV', '000001', 'S', 'N', '01', '01', '02', 'FV', 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (31, 'FC', '000001', 'S', 'N', '01', '01', '02', 'FV', 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (32, 'RM', '000001', 'S', 'N', '01', '01', '02', 'RV', 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (33, 'DV', '000001', 'S', 'N', '01', '01', '02', 'DV', 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (34, 'PD', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (68, 'BP', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);

update or insert into AUTORIZACIONES (PREF_PRE, AUTO_NUMERO, AUTO_FECHA, AUTO_VENCE, AUTO_INICIAL, AUTO_FINAL, AUTO_ITEMS, AUTO_CONTADO, AUTO_NITCONTADO, AUTO_PREFRDC)
  values ('FV', '18760000012345', '2026-01-15', '2028-01-15', 1, 50000, 40, 'N', null, null) matching (PREF_PRE, AUTO_NUMERO);
update or insert into AUTORIZACIONES (PREF_PRE, AUTO_NUMERO, AUTO_FECHA, AUTO_VENCE, AUTO_INICIAL, AUTO_FINAL, AUTO_ITEMS, AUTO_CONTADO, AUTO_NITCONTADO, AUTO_PREFRDC)
  values ('FC', '18760000012346', '2026-01-15', '2028-01-15', 1, 90000, 20, 'S', '222222222222', 'RC01') matching (PREF_PRE, AUTO_NUMERO);
update or insert into CONFIGURACION values ('FACTURACION', 'FACTURAS', 'CONTABILIZAR EN LINEA LAS FACTURAS DE VENTA Y DEVOLUCIONES DE CONTADO', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
-- What the invoice's consultation shows and hides.
update or insert into CONFIGURACION values ('FACTURACION', 'ARTICULOS', 'RESPONSABLE DEL IMPUESTO NACIONAL AL CONSUMO', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'AGRUPAR DOCUMENTOS DE VENTAS POR PROYECTO/NEGOCIO', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'PERMITIR CAMBIAR BODEGA POR ITEM', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'PREGUNTAR NUMERO DE CAJAS POR ITEM', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'MOSTRAR COLUMNA FACTOR CANTIDAD EN DOCUMENTOS', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'MOSTRAR COLUMNA DE LOTE POR ITEM', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'PERMITIR DESCUENTOS POR ITEM', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'PERMITIR RENGLONES DE DESCRIPCION ADICIONALES', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'FACTURAS', 'DESCONTAR IVA DE PRODUCTOS DECRETO 2799', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'FACTURAS', 'GRUPO DE MERCANCIA PARA INGRESOS DE TERCEROS', '') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'FACTURAS', 'CRUZAR ANTICIPOS DE CLIENTES EN LA LIQUIDACION DE LA FACTURA', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'FACTURAS', 'OCULTAR IMPUESTO AL CONSUMO EN ARTICULOS', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'FACTURAS', 'COLUMNAS DE DESCUENTO POR ITEM ADICIONALES', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'FACTURAS', 'PUNTO DE VENTA QUE PREGUNTA BASE Y PORCENTAJE PARA EL CALCULO DEL TOTAL POR ITEM', '') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('CARTERA', 'SALDOS', 'FECHA AUTORETENEDOR DE RETENCION CREE', '') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
-- The orders' consultation: totals rounded to the peso, no cost-centre question, the footer discount typed.
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'REDONDEO AL MULTIPLO DE DIEZ EN TOTALES', '0') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'PREGUNTAR CENTRO DE COSTOS EN DOCUMENTOS DE VENTAS', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'PEDIDOS', 'DESCUENTO PIE PEDIDO IGUAL A SUMA DE DESCUENTOS POR ITEM', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);

update or insert into MOTIVO_DEVOLUCION (MODV_ID, MODV_NOM) values (1, 'PRODUCTO AVERIADO') matching (MODV_ID);
update or insert into MOTIVO_DEVOLUCION (MODV_ID, MODV_NOM) values (2, 'ERROR EN EL DESPACHO') matching (MODV_ID);
update or insert into MOTIVO_DEVOLUCION (MODV_ID, MODV_NOM) values (3, 'PRODUCTO VENCIDO') matching (MODV_ID);

update or insert into TIPOS_MONEDA (TIMO_COD, TIMO_NOMBRE) values (840, 'DOLAR ESTADOUNIDENSE') matching (TIMO_COD);

-- The company copies the invoices of its Medellin counter to the sister company 002.
update or insert into REPLICA_VENTAS (RPVE_COD, RPVE_NOMBRE, RPVE_SERVIDOR, RPVE_PREF, RPVE_PTVT, RPVE_PREFDES, RPVE_PTVTDES)
  values ('002', 'DISTRIBUIDORA VELQUOR ANTIOQUIA', 'localhost', 'FV', 1, 'FV', 1) matching (RPVE_COD);

-- The NIIF chart's accounts of sales that the demo lacked (the local chart has them as 240805, 135515,
-- 135517, 417505 and 146505).
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('240801', 'IVA GENERADO EN VENTAS', 'N', 'N', 'S', 'S') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('1355', 'ACTIVOS POR IMPUESTOS CORRIENTES', 'N', 'N', 'S', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('135501', 'RETENCION EN LA FUENTE QUE NOS PRACTICARON', 'S', 'N', 'S', 'S') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('135502', 'IVA QUE NOS RETUVIERON', 'S', 'N', 'S', 'S') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('1465', 'INVENTARIOS EN PODER DE TERCEROS', 'N', 'N', 'S', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('146501', 'MERCANCIA REMITIDA A CLIENTES', 'N', 'N', 'S', 'S') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('4175', 'DEVOLUCIONES EN VENTAS', 'N', 'N', 'S', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('417501', 'DEVOLUCIONES EN VENTAS', 'N', 'S', 'S', 'S') matching (CUEN_COD);

-- The sales interfaces: invoices on credit and at the counter, remissions, returns; both books.
update or insert into INTERFAZ_VENTAS (INVE_ID, TIDO_COD, PREF_PRE, INVE_NOMBRE, TICO_COD, PRCO_PREF, INVE_CONFIRMAR, INVE_CENTRO,
    INVE_CTACLIENTE, INVE_CTACAJA, INVE_CTAINGRESO, INVE_CTAIVA, INVE_CTACONSUMO, INVE_CTARTFTE, INVE_CTARTIVA, INVE_CTARTICA,
    INVE_CTACREE, INVE_CTACREEPAG, INVE_COSTO, INVE_CTACOSTO, INVE_USUARIO)
  values (1, 31, 'FV', 'FACTURA DE VENTA A CREDITO', 'FV', '0000', 'S', 'P', '130505', '110505', '413505', '240805', '243605',
          '135515', '135517', '135515', '135515', '236540', 'A', null, 'ADMIN') matching (INVE_ID);
update or insert into INTERFAZ_VENTAS (INVE_ID, TIDO_COD, PREF_PRE, INVE_NOMBRE, TICO_COD, PRCO_PREF, INVE_CONFIRMAR, INVE_CENTRO,
    INVE_CTACLIENTE, INVE_CTACAJA, INVE_CTAINGRESO, INVE_CTAIVA, INVE_CTACONSUMO, INVE_CTARTFTE, INVE_CTARTIVA, INVE_CTARTICA,
    INVE_CTACREE, INVE_CTACREEPAG, INVE_COSTO, INVE_CTACOSTO, INVE_USUARIO)
  values (2, 31, 'FC', 'FACTURA DE VENTA DE CONTADO', 'FV', '0000', 'S', 'P', '130505', '110505', '413505', '240805', '243605',
          '135515', '135517', '135515', '135515', '236540', 'A', null, 'ADMIN') matching (INVE_ID);
update or insert into INTERFAZ_VENTAS (INVE_ID, TIDO_COD, PREF_PRE, INVE_NOMBRE, TICO_COD, PRCO_PREF, INVE_CONFIRMAR, INVE_CENTRO,
    INVE_COSTO, INVE_CTACOSTO, INVE_USUARIO)
  values (3, 32, 'RM', 'REMISION A CLIENTES', 'RV', '0000', 'S', 'P', 'K', '146505', 'ADMIN') matching (INVE_ID);
update or insert into INTERFAZ_VENTAS (INVE_ID, TIDO_COD, PREF_PRE, INVE_NOMBRE, TICO_COD, PRCO_PREF, INVE_CONFIRMAR, INVE_CENTRO,
    INVE_CTACLIENTE, INVE_CTACAJA, INVE_CTAINGRESO, INVE_CTAIVA, INVE_CTACONSUMO, INVE_CTARTFTE, INVE_CTARTIVA, INVE_CTARTICA,
    INVE_CTACREE, INVE_CTACREEPAG, INVE_COSTO, INVE_CTACOSTO, INVE_USUARIO)
  values (4, 33, 'DV', 'DEVOLUCION EN VENTAS', 'DV', '0000', 'S', 'P', '130505', '110505', '417505', '240805', '243605',
          '135515', '135517', '135515', '135515', '236540', 'A', null, 'ADMIN') matching (INVE_ID);
update or insert into INTERFAZ_VENTAS_NIIF (INVE_ID, INVE_CTACLIENTE, INVE_CTACAJA, INVE_CTAINGRESO, INVE_CTAIVA, INVE_CTACONSUMO,
    INVE_CTARTFTE, INVE_CTARTIVA, INVE_CTARTICA, INVE_CTACREE, INVE_CTACREEPAG, INVE_COSTO, INVE_CTACOSTO)
  values (1, '130505', '110505', '413505', '240801', '243605', '135501', '135502', '135501', '135501', '220505', 'A', null) matching (INVE_ID);
update or insert into INTERFAZ_VENTAS_NIIF (INVE_ID, INVE_CTACLIENTE, INVE_CTACAJA, INVE_CTAINGRESO, INVE_CTAIVA, INVE_CTACONSUMO,
    INVE_CTARTFTE, INVE_CTARTIVA, INVE_CTARTICA, INVE_CTACREE, INVE_CTACREEPAG, INVE_COSTO, INVE_CTACOSTO)
  values (2, '130505', '110505', '413505', '240801', '243605', '135501', '135502', '135501', '135501', '220505', 'A', null) matching (INVE_ID);
update or insert into INTERFAZ_VENTAS_NIIF (INVE_ID, INVE_COSTO, INVE_CTACOSTO) values (3, 'K', '146501') matching (INVE_ID);
update or insert into INTERFAZ_VENTAS_NIIF (INVE_ID, INVE_CTACLIENTE, INVE_CTACAJA, INVE_CTAINGRESO, INVE_CTAIVA, INVE_CTACONSUMO,
    INVE_CTARTFTE, INVE_CTARTIVA, INVE_CTARTICA, INVE_CTACREE, INVE_CTACREEPAG, INVE_COSTO, INVE_CTACOSTO)
  values (4, '130505', '110505', '417501', '240801', '243605', '135501', '135502', '135501', '135501', '220505', 'A', null) matching (INVE_ID);

set term ^ ;

execute block as
declare N bigint;
begin
  N = gen_id(GEN_INTERFAZ_VENTAS, maxvalue(0, (select coalesce(max(INVE_ID), 0) from INTERFAZ_VENTAS) - gen_id(GEN_INTERFAZ_VENTAS, 0)));
end^

-- The documents. Each line's price is before VAT, its VAT the item's rate; every document's totals are
-- worked out by ACTUALICE_TOTAL_DOCVENTA. Each document moving stock is dated after every earlier row of
-- its items (a row written before later ones is valued then and keeps that value: the demo's ledger
-- values every row as the weighted average replayed does).
execute block as
declare HOY date;
declare R1 integer;
declare R2 integer;
declare F1 integer;
declare F2 integer;
declare F3 integer;
declare F4 integer;
declare F5 integer;
declare F6 integer;
declare F7 integer;
declare F8 integer;
declare D1 integer;
declare D2 integer;
declare P1 integer;
declare P2 integer;
declare B1 integer;
declare procedure LINEA (TIPO integer, ID integer, ITEM integer, ARTI varchar(15), BODE char(2), CANT numeric(18,4),
                         PRECIO numeric(15,2), LOTE varchar(15), REFER varchar(60))
as
declare PORC numeric(15,2);
declare TIVA integer;
declare BASE numeric(15,2);
declare IVA numeric(15,2);
declare DESCR varchar(255);
declare UNIDAD varchar(8);
begin
  select coalesce(t.TAIV_PORC, 0), a.TAIV_COD, a.ARTI_DES, a.ARTI_UNIDAD from ARTICULO a left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
    where a.ARTI_COD = :ARTI into :PORC, :TIVA, :DESCR, :UNIDAD;
  if (REFER = '.t') then
  begin
    PORC = 0;
    PRECIO = 0;
    CANT = 0;
    DESCR = 'Mercancia despachada en la ruta de la manana';
  end
  BASE = round(CANT * PRECIO, 2);
  IVA = round(BASE * PORC / 100, 2);
  if (TIPO = 31) then
    insert into FACTURAS_DETALLE (FACT_ID, FADE_ITEM, ARTI_COD, FADE_CODBAR, BODE_COD, FADE_CANT, FADE_UNIDAD, FADE_FACTOR, FADE_LOTE,
                                  LIPR_COD, FADE_PRUNIT, FADE_IVAPORC, FADE_IVAMONTO, FADE_TIVA, FADE_TOTAL, FADE_DESC, FADE_REFERENCIA)
      values (:ID, :ITEM, :ARTI, :ARTI, :BODE, :CANT, :UNIDAD, 1, :LOTE, 1, :PRECIO, :PORC, :IVA, :TIVA, :BASE + :IVA, :DESCR, :REFER);
  else if (TIPO = 32) then
    insert into REMISIONES_VENTA_DETALLE (REVT_ID, RVDE_ITEM, BODE_COD, ARTI_COD, RVDE_CODBAR, RVDE_CANT, RVDE_UNIDAD, RVDE_FACTOR,
                                          RVDE_LOTE, LIPR_COD, RVDE_PRUNIT, RVDE_IVAPORC, RVDE_IVAMONTO, RVDE_TOTAL, RVDE_DESC, RVDE_REFERENCIA)
      values (:ID, :ITEM, :BODE, :ARTI, :ARTI, :CANT, :UNIDAD, 1, :LOTE, 1, :PRECIO, :PORC, :IVA, :BASE + :IVA, :DESCR, :REFER);
  else if (TIPO = 33) then
    insert into DEVOLUCIONES_VENTAS_DETALLE (DEVT_ID, DVDE_ITEM, BODE_COD, ARTI_COD, DVDE_CODBAR, DVDE_DESC, DVDE_REFERENCIA, DVDE_CANT,
                                             DVDE_UNIDAD, DVDE_FACTOR, DVDE_LOTE, DVDE_PRUNIT, DVDE_IVAPORC, DVDE_IVAMONTO, DVDE_TIVA,
                                             DVDE_TOTAL, DVDE_MOTIVO)
      values (:ID, :ITEM, :BODE, :ARTI, :ARTI, :DESCR, :REFER, :CANT, :UNIDAD, 1, :LOTE, :PRECIO, :PORC, :IVA, :TIVA, :BASE + :IVA, 1);
  else
    insert into PEDIDOS_DETALLE (PEDI_ID, PEDE_ITEM, ARTI_COD, PEDE_CODBAR, BODE_COD, PEDE_CANT, PEDE_UNIDAD, PEDE_FACTOR, LIPR_COD,
                                 PEDE_PRUNIT, PEDE_IVAPORC, PEDE_IVAMONTO, PEDE_TOTAL, PEDE_DESC, PEDE_REFERENCIA)
      values (:ID, :ITEM, :ARTI, :ARTI, :BODE, :CANT, :UNIDAD, 1, 1, :PRECIO, :PORC, :IVA, :BASE + :IVA, :DESCR, :REFER);
end
begin
  if (exists (select 1 from FACTURAS)) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);

  -- Orders: one approved (filled by the first invoice), one still open to changes.
  execute procedure CAMBIE_ID_PEDIDO returning_values :P1;
  insert into PEDIDOS (PEDI_ID, PREF_PRE, PEDI_NUMERO, PEDI_FECHA, TERC_NIT, PEDI_NOMCLI, PEDI_NOMTERC, PEDI_SUCURSAL, VEND_COD, PTVT_ID,
                       PEDI_DIASCR, PEDI_VALIDEZ, PEDI_ENTREGA, PEDI_REFERENCIA, PEDI_ORDENC, PEDI_RTFTEPORC, PEDI_RTIVAPORC,
                       PEDI_APROBADO, PEDI_USUARIO)
    select :P1, 'PD', '000001', dateadd(-28 day to :HOY), TERC_NIT, TERC_NOM, TERC_NOM, '01', 1, 1, 60, 15, dateadd(-25 day to :HOY),
           'Pedido de temporada', 'OC-4471', 2.5, 15, 'S', 'ADMIN'
      from TERCEROS where TERC_NIT = '860345678';
  execute procedure LINEA(34, :P1, 1, '600104', '01', 12, 18500, null, null);
  execute procedure LINEA(34, :P1, 2, '200602', '01', 6, 7400, null, null);
  execute procedure ACTUALICE_TOTAL_DOCVENTA(34, :P1);
  execute procedure CAMBIE_ID_PEDIDO returning_values :P2;
  insert into PEDIDOS (PEDI_ID, PREF_PRE, PEDI_NUMERO, PEDI_FECHA, TERC_NIT, PEDI_NOMCLI, PEDI_NOMTERC, PEDI_SUCURSAL, VEND_COD, PTVT_ID,
                       PEDI_DIASCR, PEDI_VALIDEZ, PEDI_REFERENCIA, PEDI_DTOPOR, PEDI_APROBADO, PEDI_USUARIO)
    select :P2, 'PD', '000002', dateadd(-3 day to :HOY), TERC_NIT, TERC_NOM, TERC_NOM, '01', 1, 1, 30, 8, 'Reposicion semanal', 2,
           'N', 'ADMIN'
      from TERCEROS where TERC_NIT = '900678901';
  execute procedure LINEA(34, :P2, 1, '600108', '01', 24, 9800, null, null);
  execute procedure LINEA(34, :P2, 2, '600109', '01', 10, 15200, null, null);
  execute procedure ACTUALICE_TOTAL_DOCVENTA(34, :P2);

  -- Remissions: one billed later by an invoice, one still to bill.
  execute procedure CAMBIE_ID_REMICLIE returning_values :R1;
  insert into REMISIONES_VENTA (REVT_ID, PREF_PRE, REVT_NUMERO, REVT_FECHA, TERC_NIT, REVT_NOMTERC, REVT_NOMCLI, REVT_SUCURSAL, VEND_COD,
                                PTVT_ID, BODE_COD, REVT_TRANSP, REVT_DESPACHO, REVT_USUARIO, LIPR_COD, REVT_CONC)
    select :R1, 'RM', '000001', dateadd(-60 day to :HOY), TERC_NIT, TERC_NOM, TERC_NOM, '01', 1, 1, '01', 'TRANSPORTES EL CONDOR',
           'Bodega principal del cliente', 'ADMIN', 1, 'Despacho para facturar a fin de mes'
      from TERCEROS where TERC_NIT = '900567890';
  execute procedure LINEA(32, :R1, 1, '600101', '01', 10, 12000, null, null);
  execute procedure LINEA(32, :R1, 2, '600102', '01', 5, 13500, null, null);
  execute procedure ACTUALICE_TOTAL_DOCVENTA(32, :R1);
  execute procedure CAMBIE_ID_REMICLIE returning_values :R2;
  insert into REMISIONES_VENTA (REVT_ID, PREF_PRE, REVT_NUMERO, REVT_FECHA, TERC_NIT, REVT_NOMTERC, REVT_NOMCLI, REVT_SUCURSAL, VEND_COD,
                                PTVT_ID, BODE_COD, REVT_USUARIO, LIPR_COD, REVT_CONC)
    select :R2, 'RM', '000002', dateadd(-20 day to :HOY), TERC_NIT, TERC_NOM, TERC_NOM, '01', 2, 1, '01', 'ADMIN', 1, 'Mercancia en consignacion'
      from TERCEROS where TERC_NIT = '901123456';
  execute procedure LINEA(32, :R2, 1, '600103', '01', 8, 11000, null, null);
  execute procedure ACTUALICE_TOTAL_DOCVENTA(32, :R2);

  -- Invoices on credit: three VAT rates, a lot, a text line and withholdings (filling the first order);
  -- one in dollars; one billing the first remission (it moves no stock); one annulled below; one recent
  -- with a footer discount.
  execute procedure CAMBIE_ID_FACTURA returning_values :F1;
  insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, TERC_NIT, FACT_NOMCLIENTE, FACT_SUCURSAL, VEND_COD, COBR_COD,
                        PTVT_ID, BODE_COD, LIPR_COD, FACT_PEDIDO, FACT_PEDID, FACT_DIASCR, FACT_RTFTEPOR, FACT_RTIVAPOR, FACT_USUARIO,
                        FACT_REFERENCIA, FACT_TRANSP)
    select :F1, 'FV', '000001', dateadd(-25 day to :HOY), dateadd(35 day to :HOY), TERC_NIT, TERC_NOM, '01', 1, 1, 1, '01', 1,
           'PD000001', :P1, 60, 2.5, 15, 'ADMIN', 'Pedido de temporada', 'TRANSPORTES EL CONDOR'
      from TERCEROS where TERC_NIT = '860345678';
  execute procedure LINEA(31, :F1, 1, '600104', '01', 12, 18500, null, null);
  execute procedure LINEA(31, :F1, 2, '200602', '01', 6, 7400, null, null);
  execute procedure LINEA(31, :F1, 3, '200106', '01', 4, 5200, null, null);
  execute procedure LINEA(31, :F1, 4, '500107', '01', 3, 21000, 'L0107251', null);
  execute procedure LINEA(31, :F1, 5, '600104', '01', 0, 0, null, '.t');
  execute procedure ACTUALICE_TOTAL_DOCVENTA(31, :F1);

  execute procedure CAMBIE_ID_FACTURA returning_values :F2;
  insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, TERC_NIT, FACT_NOMCLIENTE, FACT_SUCURSAL, VEND_COD,
                        PTVT_ID, BODE_COD, LIPR_COD, FACT_MONEDA, FACT_TRM, FACT_DIASCR, FACT_USUARIO, FACT_REFERENCIA)
    select :F2, 'FV', '000002', dateadd(-40 day to :HOY), dateadd(-10 day to :HOY), TERC_NIT, TERC_NOM, '01', 2, 1, '01', 1, 840, 4012.50,
           30, 'ADMIN', 'Exportacion: USD 1,180.00'
      from TERCEROS where TERC_NIT = '890200456';
  execute procedure LINEA(31, :F2, 1, '600105', '01', 20, 236725, null, null);
  execute procedure ACTUALICE_TOTAL_DOCVENTA(31, :F2);

  execute procedure CAMBIE_ID_FACTURA returning_values :F3;
  insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, TERC_NIT, FACT_NOMCLIENTE, FACT_SUCURSAL, VEND_COD,
                        PTVT_ID, BODE_COD, LIPR_COD, FACT_REMISION, FACT_REMID, FACT_DIASCR, FACT_RTFTEPOR, FACT_RTIVAPOR, FACT_USUARIO)
    select :F3, 'FV', '000003', dateadd(-45 day to :HOY), dateadd(-15 day to :HOY), TERC_NIT, TERC_NOM, '01', 1, 1, '01', 1, 'RM000001',
           :R1, 30, 2.5, 15, 'ADMIN'
      from TERCEROS where TERC_NIT = '900567890';
  execute procedure LINEA(31, :F3, 1, '600101', '01', 10, 12000, null, null);
  execute procedure LINEA(31, :F3, 2, '600102', '01', 5, 13500, null, null);
  execute procedure ACTUALICE_TOTAL_DOCVENTA(31, :F3);
  update REMISIONES_VENTA set REVT_FACTURA = 'FV000003' where REVT_ID = :R1;
  update REMISIONES_VENTA_DETALLE set RVDE_FACTURADO = RVDE_CANT where REVT_ID = :R1;

  execute procedure CAMBIE_ID_FACTURA returning_values :F4;
  insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, TERC_NIT, FACT_NOMCLIENTE, FACT_SUCURSAL, VEND_COD,
                        PTVT_ID, BODE_COD, LIPR_COD, FACT_DIASCR, FACT_USUARIO)
    select :F4, 'FV', '000004', dateadd(-30 day to :HOY), :HOY, TERC_NIT, TERC_NOM, '01', 1, 1, '01', 1, 30, 'ADMIN'
      from TERCEROS where TERC_NIT = '901345678';
  execute procedure LINEA(31, :F4, 1, '600106', '01', 5, 16900, null, null);
  execute procedure ACTUALICE_TOTAL_DOCVENTA(31, :F4);

  execute procedure CAMBIE_ID_FACTURA returning_values :F6;
  insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, TERC_NIT, FACT_NOMCLIENTE, FACT_SUCURSAL, VEND_COD,
                        PTVT_ID, BODE_COD, LIPR_COD, FACT_DIASCR, FACT_DTOPOR, FACT_USUARIO)
    select :F6, 'FV', '000005', dateadd(-5 day to :HOY), dateadd(25 day to :HOY), TERC_NIT, TERC_NOM, '01', 1, 1, '01', 1, 30, 2, 'ADMIN'
      from TERCEROS where TERC_NIT = '900678901';
  execute procedure LINEA(31, :F6, 1, '600108', '01', 3, 9800, null, null);
  execute procedure ACTUALICE_TOTAL_DOCVENTA(31, :F6);

  -- A cash sale at the Medellin counter, paid in cash and by card (the company does not post cash sales
  -- on line).
  execute procedure CAMBIE_ID_FACTURA returning_values :F5;
  insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, TERC_NIT, FACT_NOMCLIENTE, FACT_SUCURSAL, PTVT_ID,
                        BODE_COD, LIPR_COD, FACT_USUARIO)
    select :F5, 'FC', '000001', dateadd(-10 day to :HOY), dateadd(-10 day to :HOY), TERC_NIT, TERC_NOM, '01', 1, '01', 1, 'ADMIN'
      from TERCEROS where TERC_NIT = '43567890';
  execute procedure LINEA(31, :F5, 1, '600107', '01', 2, 14300, null, null);
  execute procedure ACTUALICE_TOTAL_DOCVENTA(31, :F5);
  insert into FACTURAS_CONTADO_PAGO (FCNT_ID, FCPA_ITEM, FOPA_ID, FCPA_VALOR, FCPA_DOCUMENTO, FCPA_ENTIDAD)
    select :F5, 1, 1, 20000, null, null from RDB$DATABASE
    union all
    select :F5, 2, 3, FACT_TOTAL - 20000, '4512-XXXX-XXXX-0091', 'REDEBAN' from FACTURAS where FACT_ID = :F5;

  -- Returns: two damaged units of the first invoice (against its account), with a text line; one unit of
  -- the cash sale, paid back with a payment voucher.
  execute procedure CAMBIE_ID_DEVOLCLIE returning_values :D1;
  insert into DEVOLUCIONES_VENTAS (DEVT_ID, PREF_PRE, DEVT_NUMERO, DEVT_FECHA, TERC_NIT, DEVT_NOMTERC, DEVT_SUCURSAL, VEND_COD, COBR_COD,
                                   PTVT_ID, BODE_COD, DEVT_FACTURA, DEVT_FACTID, DEVT_MOTIVO, DEVT_RTFTEPORC, DEVT_RTIVAPORC,
                                   DEVT_APLICA, DEVT_USUARIO, DEVT_OBS)
    select :D1, 'DV', '000001', dateadd(-22 day to :HOY), TERC_NIT, TERC_NOM, '01', 1, 1, 1, '01', 'FV000001', :F1, 1, 2.5, 15, 'S',
           'ADMIN', 'Cajas golpeadas en el transporte'
      from TERCEROS where TERC_NIT = '860345678';
  execute procedure LINEA(33, :D1, 1, '600104', '01', 2, 18500, null, null);
  execute procedure LINEA(33, :D1, 2, '600104', '01', 0, 0, null, '.t');
  update DEVOLUCIONES_VENTAS_DETALLE set DVDE_DESC = 'Recogidas por el vendedor en la visita del martes' where DEVT_ID = :D1 and DVDE_ITEM = 2;
  execute procedure ACTUALICE_TOTAL_DOCVENTA(33, :D1);
  insert into DEVOLUCIONES_VENTAS_DOCRELA (DEVT_ID, DVDR_TIPOREL, DVDR_IDREL) values (:D1, 31, :F1);
  update FACTURAS_DETALLE set FADE_DEVUELTO = 2 where FACT_ID = :F1 and FADE_ITEM = 1;

  execute procedure CAMBIE_ID_DEVOLCLIE returning_values :D2;
  insert into DEVOLUCIONES_VENTAS (DEVT_ID, PREF_PRE, DEVT_NUMERO, DEVT_FECHA, TERC_NIT, DEVT_NOMTERC, DEVT_SUCURSAL, PTVT_ID, BODE_COD,
                                   DEVT_FACTURA, DEVT_FACTID, DEVT_MOTIVO, DEVT_BONOPAGO, DEVT_USUARIO)
    select :D2, 'DV', '000002', dateadd(-8 day to :HOY), TERC_NIT, TERC_NOM, '01', 1, '01', 'FC000001', :F5, 2, 'S', 'ADMIN'
      from TERCEROS where TERC_NIT = '43567890';
  execute procedure LINEA(33, :D2, 1, '600107', '01', 1, 14300, null, null);
  execute procedure ACTUALICE_TOTAL_DOCVENTA(33, :D2);
  execute procedure CAMBIE_ID_BONOPAGO returning_values :B1;
  insert into BONOS_PAGO (BOPA_ID, BOPA_FACTURA, BOPA_PREF, BOPA_NUMERO, BOPA_FECHA, BOPA_ITEM, BOPA_MONTO, BOPA_IDRDC, BONO_TIPOREF)
    select :B1, :F5, 'BP', '000001', DEVT_FECHA, 1, DEVT_TOTAL, 0, 33 from DEVOLUCIONES_VENTAS where DEVT_ID = :D2;
  update PREFIJOS set PREF_ACTUAL = '000002' where TIDO_COD = 68 and PREF_PRE = 'BP';

  -- The fourth invoice went to the wrong customer: annulled, as the invoice search annuls it (its stock
  -- came back in, its account went), with its reason.
  update FACTURAS set FACT_ANULADO = 'S', FACT_USUARIO = 'ADMIN' where FACT_ID = :F4;
  execute procedure GRABE_RAZON_AUDITORIA(31, :F4, 'A', 'Facturada a otro cliente por error', 3);

  -- Two invoices of route 1's customers in Medellin that the confirmed route sheet R1 000005 carries,
  -- waiting for its legalisation (89_ruteros.sql): food (the route commissions' special group), a
  -- medicine (the group they leave out) and hardware.
  execute procedure CAMBIE_ID_FACTURA returning_values :F7;
  insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, TERC_NIT, FACT_NOMCLIENTE, FACT_SUCURSAL, VEND_COD, COBR_COD,
                        PTVT_ID, BODE_COD, LIPR_COD, FACT_DIASCR, FACT_USUARIO)
    select :F7, 'FV', '000006', dateadd(-2 day to :HOY), dateadd(28 day to :HOY), TERC_NIT, TERC_NOM, '01', 1, 1, 1, '01', 1, 30, 'ADMIN'
      from TERCEROS where TERC_NIT = '901500184';
  execute procedure LINEA(31, :F7, 1, '200602', '01', 24, 7400, null, null);
  execute procedure LINEA(31, :F7, 2, '200106', '01', 12, 5200, null, null);
  execute procedure LINEA(31, :F7, 3, '600104', '01', 10, 18500, null, null);
  execute procedure LINEA(31, :F7, 4, '500107', '01', 2, 21000, 'L0107251', null);
  execute procedure ACTUALICE_TOTAL_DOCVENTA(31, :F7);

  execute procedure CAMBIE_ID_FACTURA returning_values :F8;
  insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, TERC_NIT, FACT_NOMCLIENTE, FACT_SUCURSAL, VEND_COD, COBR_COD,
                        PTVT_ID, BODE_COD, LIPR_COD, FACT_DIASCR, FACT_USUARIO)
    select :F8, 'FV', '000007', dateadd(-2 day to :HOY), dateadd(28 day to :HOY), TERC_NIT, TERC_NOM, '01', 1, 1, 1, '01', 1, 30, 'ADMIN'
      from TERCEROS where TERC_NIT = '901500268';
  execute procedure LINEA(31, :F8, 1, '600101', '01', 20, 12000, null, null);
  execute procedure LINEA(31, :F8, 2, '200602', '01', 6, 7400, null, null);
  execute procedure ACTUALICE_TOTAL_DOCVENTA(31, :F8);
end^

set term ; ^
