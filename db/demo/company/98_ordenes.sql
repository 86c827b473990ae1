-- Demo company 001: the purchase orders waiting for the purchase chief (prefix OC). The chief approves
-- an order whose total lies below COMPRAS / ORDENES "MONTO MAXIMO DE ORDEN DE COMPRA APROBADA POR JEFE DE
-- COMPRAS" (5,000,000.00 here); an administrator approves any. OC000003 lies a cent below it, OC000004
-- exactly on it and OC000005 above it; OC000006 was annulled. Their lines bring goods to the main
-- warehouse 01 and to the work-in-process warehouse 03 (nothing to 02), so a print split by warehouse
-- gives two documents. The envelope maker receives its orders at two addresses.

update or insert into CONFIGURACION values ('COMPRAS', 'ORDENES', 'MONTO MAXIMO DE ORDEN DE COMPRA APROBADA POR JEFE DE COMPRAS', '5000000.00') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('COMPRAS', 'ORDENES', 'PERMITIR IMPRIMIR ORDENES DE COMPRA SIN CONFIRMAR', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);

update TERCEROS set TERC_EMAIL = 'info@envasessantander.com; compras@envasessantander.com' where TERC_NIT = '900234567';

set term ^ ;

-- Each line's cost is before VAT, its VAT the item's rate; each order's totals are its lines'.
execute block as
declare HOY date;
declare N integer;
declare O3 integer;
declare O4 integer;
declare O5 integer;
declare O6 integer;
declare procedure LINEA (ID integer, ITEM integer, ARTI varchar(15), BODE char(2), CANT numeric(18,4), COSTO numeric(15,2),
                         OBS varchar(255))
as
declare PORC numeric(15,2);
declare BASE numeric(15,2);
declare IVA numeric(15,2);
declare DESCR varchar(255);
declare UNIDAD varchar(8);
begin
  select coalesce(t.TAIV_PORC, 0), a.ARTI_DES, a.ARTI_UNIDAD from ARTICULO a left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
    where a.ARTI_COD = :ARTI into :PORC, :DESCR, :UNIDAD;
  BASE = round(CANT * COSTO, 2);
  IVA = round(BASE * PORC / 100, 2);
  insert into ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, OCDE_CODBAR, ARTI_COD, BODE_COD, OCDE_CANT, OCDE_UNIDAD, OCDE_FACTOR,
                                      OCDE_PRUNIT, OCDE_IVAPORC, OCDE_IVAMONTO, OCDE_TOTAL, OCDE_DESC, OCDE_OBS, OCDE_CODPROV)
    values (:ID, :ITEM, :ARTI, :ARTI, :BODE, :CANT, :UNIDAD, 1, :COSTO, :PORC, :IVA, :BASE + :IVA, substring(:DESCR from 1 for 60),
            :OBS, 'P' || :ARTI);
end
declare procedure TOTALES (ID integer)
as
begin
  update ORDENES_COMPRA set
      ORDC_IVAMONTO = (select coalesce(sum(OCDE_IVAMONTO), 0) from ORDENES_COMPRA_DETALLE where ORDC_ID = :ID),
      ORDC_TOTAL = (select coalesce(sum(OCDE_TOTAL), 0) from ORDENES_COMPRA_DETALLE where ORDC_ID = :ID)
    where ORDC_ID = :ID;
end
begin
  if (exists (select 1 from ORDENES_COMPRA where PREF_PRE = 'OC' and ORDC_NUMERO = '000003')) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  -- Registered by the program's administrator (the audit rows name who registered each order).
  N = rdb$set_context('USER_SESSION', 'USUARIO', 'ADMIN');

  -- A cent below the maximum: the purchase chief approves it. Detergent for the shop, beans for the
  -- work in process.
  execute procedure CAMBIE_ID_ORDENCOMP returning_values :O3;
  insert into ORDENES_COMPRA (ORDC_ID, PREF_PRE, ORDC_NUMERO, TERC_NIT, ORDC_COTIZACION, ORDC_FECHA, BODE_COD, ORDC_DIASPAGO,
                              ORDC_FECPAGO, ORDC_DIASLLEGA, ORDC_FECLLEGA, ORDC_VALIDEZ, ORDC_NEGOCIO, ORDC_OBS, ORDC_CONDENTREGA,
                              ORDC_TERMPAGO, ORDC_DESPACHO, ORDC_APROBADO, ORDC_CONC, ORDC_USUARIO)
    values (:O3, 'OC', '000003', '900234567', 'ES-1187', dateadd(-1 day to :HOY), '01', 30, dateadd(29 day to :HOY), 8,
            dateadd(7 day to :HOY), 15, '01', 'Confirmar la fecha de despacho con la bodega',
            'Entrega en cada bodega en horario de 7 a 15, con copia de la orden',
            'Treinta dias fecha de factura; pronto pago del 2% a diez dias', 'Transportador del proveedor', 'N',
            'Envases y granos del mes', 'ADMIN');
  execute procedure LINEA(:O3, 1, '100101', '01', 200, 12500.17, 'Empaque en pacas de 12 unidades');
  execute procedure LINEA(:O3, 2, '200104', '03', 653, 3101.01, null);
  execute procedure TOTALES(:O3);

  -- Exactly the maximum: only an administrator approves it.
  execute procedure CAMBIE_ID_ORDENCOMP returning_values :O4;
  insert into ORDENES_COMPRA (ORDC_ID, PREF_PRE, ORDC_NUMERO, TERC_NIT, ORDC_FECHA, BODE_COD, ORDC_DIASPAGO, ORDC_FECPAGO, ORDC_DIASLLEGA,
                              ORDC_FECLLEGA, ORDC_VALIDEZ, ORDC_CONDENTREGA, ORDC_TERMPAGO, ORDC_APROBADO, ORDC_CONC, ORDC_USUARIO)
    values (:O4, 'OC', '000004', '830056789', :HOY, '01', 60, dateadd(60 day to :HOY), 10, dateadd(10 day to :HOY), 30,
            'Entrega en la bodega principal', 'Sesenta dias', 'N', 'Desengrasantes y frijol de temporada', 'ADMIN');
  execute procedure LINEA(:O4, 1, '100301', '01', 400, 6250, null);
  execute procedure LINEA(:O4, 2, '200104', '03', 600, 3375, null);
  execute procedure TOTALES(:O4);

  -- Above the maximum.
  execute procedure CAMBIE_ID_ORDENCOMP returning_values :O5;
  insert into ORDENES_COMPRA (ORDC_ID, PREF_PRE, ORDC_NUMERO, TERC_NIT, ORDC_FECHA, BODE_COD, ORDC_DIASPAGO, ORDC_DIASLLEGA, ORDC_VALIDEZ,
                              ORDC_CONDENTREGA, ORDC_TERMPAGO, ORDC_APROBADO, ORDC_CONC, ORDC_USUARIO)
    values (:O5, 'OC', '000005', '805034567', :HOY, '01', 30, 15, 30, 'Entrega en la bodega principal', 'Treinta dias', 'N',
            'Compra grande de fin de año', 'ADMIN');
  execute procedure LINEA(:O5, 1, '100301', '01', 480, 6250, null);
  execute procedure LINEA(:O5, 2, '200104', '03', 1000, 3680, null);
  execute procedure TOTALES(:O5);

  -- Placed twice by mistake: annulled with its reason.
  execute procedure CAMBIE_ID_ORDENCOMP returning_values :O6;
  insert into ORDENES_COMPRA (ORDC_ID, PREF_PRE, ORDC_NUMERO, TERC_NIT, ORDC_FECHA, BODE_COD, ORDC_DIASPAGO, ORDC_DIASLLEGA, ORDC_APROBADO,
                              ORDC_CONC, ORDC_USUARIO)
    values (:O6, 'OC', '000006', '860012345', dateadd(-4 day to :HOY), '01', 45, 5, 'N', 'Reposicion de detergentes', 'ADMIN');
  execute procedure LINEA(:O6, 1, '100104', '01', 48, 11500, null);
  execute procedure TOTALES(:O6);
  update ORDENES_COMPRA set ORDC_ANULADO = 'S' where ORDC_ID = :O6;
  execute procedure GRABE_RAZON_AUDITORIA(23, :O6, 'A', 'Orden duplicada', 0);
  N = rdb$set_context('USER_SESSION', 'USUARIO', null);
end^

set term ; ^
