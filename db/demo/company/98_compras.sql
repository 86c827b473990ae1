-- Demo company 001: the purchase documents of the last weeks, written as the suite's purchasing module
-- leaves them (header, lines, then the header's totals), so their stock rows are the database's own
-- triggers'. Prefix FCP purchase invoices, RPR supplier remissions, OC purchase orders, DCP purchase
-- returns, CTZ supplier quotations. One invoice was annulled with its reason; one invoice takes up a
-- remission (its lines were received by the remission and move nothing again). The warehouse 03 keeps
-- its stock in the sister company 002, where its copies go with their own prefixes.

update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (21, 'FCP', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (22, 'RPR', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (23, 'OC', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (24, 'DCP', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (25, 'CTZ', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);

-- The work-in-process warehouse keeps its stock in the sister company 002, which receives the copies of
-- the documents of this warehouse as entries ER and exits SR.
update BODEGA set BODE_REPLICA = '002', BODE_PREFENTREP = 'ER', BODE_PREFSALREP = 'SR' where BODE_COD = '03';

set term ^ ;

-- The documents. Each line's cost is before VAT, its VAT the item's rate; every document's totals are
-- worked out from its lines. Each document moving stock is dated after every earlier row of its items
-- and they are written in date order (a row written before later ones is valued then and keeps that
-- value: the demo's ledger values every row as the weighted average replayed does).
execute block as
declare HOY date;
declare N integer;
declare C1 integer;
declare O1 integer;
declare O2 integer;
declare F1 integer;
declare F2 integer;
declare F3 integer;
declare F4 integer;
declare F5 integer;
declare F6 integer;
declare R1 integer;
declare R2 integer;
declare D1 integer;
declare D2 integer;
declare procedure LINEA (TIPO integer, ID integer, ITEM integer, ARTI varchar(15), BODE char(2), CANT numeric(18,4),
                         COSTO numeric(15,2), LOTE varchar(15), VENCE date, RECIBIDO numeric(18,4))
as
declare PORC numeric(15,2);
declare TIVA integer;
declare BASE numeric(15,2);
declare IVA numeric(15,2);
declare DESCR varchar(255);
declare UNIDAD varchar(8);
declare CODPROV varchar(15);
begin
  select coalesce(t.TAIV_PORC, 0), a.TAIV_COD, a.ARTI_DES, a.ARTI_UNIDAD from ARTICULO a left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
    where a.ARTI_COD = :ARTI into :PORC, :TIVA, :DESCR, :UNIDAD;
  BASE = round(CANT * COSTO, 2);
  IVA = round(BASE * PORC / 100, 2);
  CODPROV = 'P' || ARTI;
  if (TIPO = 21) then
    insert into FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, FCDE_CODBAR, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD, FCDE_FACTOR,
                                          FCDE_LOTE, LOTE_VENCE, FCDE_PRUNIT, FCDE_IVAPORC, FCDE_IVAMONTO, FCDE_TIVA, FCDE_TOTAL, FCDE_DESC,
                                          FCDE_CODPROV, FCDE_REMISIONADO)
      values (:ID, :ITEM, :ARTI, :ARTI, :BODE, :CANT, :UNIDAD, 1, :LOTE, :VENCE, :COSTO, :PORC, :IVA, :TIVA, :BASE + :IVA, :DESCR,
              :CODPROV, :RECIBIDO);
  else if (TIPO = 22) then
    insert into REMISION_PROVEEDOR_DET (REPR_ID, RPVD_ITEM, RPVD_CODBAR, ARTI_COD, BODE_COD, RPVD_CANT, RPVD_UNIDAD, RPVD_FACTOR,
                                        RPVD_LOTE, LOTE_VENCE, RPVD_PRUNIT, RPVD_IVAPORC, RPVD_IVAMONTO, RPVD_TOTAL, RPVD_DESC, RPVD_CODPROV)
      values (:ID, :ITEM, :ARTI, :ARTI, :BODE, :CANT, :UNIDAD, 1, :LOTE, :VENCE, :COSTO, :PORC, :IVA, :BASE + :IVA, :DESCR, :CODPROV);
  else if (TIPO = 23) then
    insert into ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, OCDE_CODBAR, ARTI_COD, BODE_COD, OCDE_CANT, OCDE_UNIDAD, OCDE_FACTOR,
                                        OCDE_PRUNIT, OCDE_IVAPORC, OCDE_IVAMONTO, OCDE_TOTAL, OCDE_DESC, OCDE_CODPROV)
      values (:ID, :ITEM, :ARTI, :ARTI, :BODE, :CANT, :UNIDAD, 1, :COSTO, :PORC, :IVA, :BASE + :IVA, substring(:DESCR from 1 for 60),
              :CODPROV);
  else if (TIPO = 24) then
    insert into DEVOLUCIONES_COMPRAS_DET (DVCO_ID, DVCD_ITEM, DVCD_CODBAR, ARTI_COD, BODE_COD, DVCD_CANT, DVCD_UNIDAD, DVCD_FACTOR,
                                          DVCD_LOTE, DVCD_PRUNIT, DVCD_IVAPORC, DVCD_IVAMONTO, DVCD_TIVA, DVCD_TOTAL, DVCD_DESC,
                                          DVCD_CODPROV, DVCD_MOTIVO)
      values (:ID, :ITEM, :ARTI, :ARTI, :BODE, :CANT, :UNIDAD, 1, :LOTE, :COSTO, :PORC, :IVA, :TIVA, :BASE + :IVA, :DESCR, :CODPROV, 1);
  else
    insert into COTIZACIONES_PROVEEDOR_DET (COPR_ID, CPDE_ITEM, CPDE_CODBAR, ARTI_COD, BODE_COD, CPDE_CANT, CPDE_UNIDAD, CPDE_FACTOR,
                                            CPDE_PRUNIT, CPDE_IVAPORC, CPDE_IVAMONTO, CPDE_TOTAL, CPDE_DESC, CPDE_CODPROV)
      values (:ID, :ITEM, :ARTI, :ARTI, :BODE, :CANT, :UNIDAD, 1, :COSTO, :PORC, :IVA, :BASE + :IVA, :DESCR, :CODPROV);
end
-- The header's totals from its lines: S their value before VAT, I their VAT; the footer discount is its
-- percentage of S; total = S - discount + additional + VAT + extra; the withholdings are their
-- percentages of the base S - discount + additional (industry and commerce per thousand) and, on VAT,
-- of the VAT.
declare procedure TOTALES (TIPO integer, ID integer)
as
declare S numeric(18,2);
declare I numeric(18,2);
declare DTO numeric(18,2);
declare B numeric(18,2);
begin
  if (TIPO = 21) then
  begin
    select coalesce(sum(FCDE_TOTAL - FCDE_IVAMONTO), 0), coalesce(sum(FCDE_IVAMONTO), 0) from FACTURAS_COMPRAS_DETALLE
      where FACO_ID = :ID into :S, :I;
    select round(:S * coalesce(FACO_DTOPORC, 0) / 100, 2) from FACTURAS_COMPRA where FACO_ID = :ID into :DTO;
    B = S - DTO;
    update FACTURAS_COMPRA set FACO_DTOMONTO = :DTO, FACO_IVAMONTO = :I, FACO_TOTAL = :B + :I,
                               FACO_RTFTEMONTO = round(:B * FACO_RTFTEPORC / 100, 2),
                               FACO_RTIVAMONTO = round(:I * FACO_RTIVAPOR / 100, 2),
                               FACO_RTICAMONTO = round(:B * FACO_RTICAPOR / 1000, 2)
      where FACO_ID = :ID;
  end
  else if (TIPO = 22) then
    update REMISION_PROVEEDOR set
        REPR_IVAMONTO = (select coalesce(sum(RPVD_IVAMONTO), 0) from REMISION_PROVEEDOR_DET where REPR_ID = :ID),
        REPR_TOTAL = (select coalesce(sum(RPVD_TOTAL), 0) from REMISION_PROVEEDOR_DET where REPR_ID = :ID)
      where REPR_ID = :ID;
  else if (TIPO = 23) then
    update ORDENES_COMPRA set
        ORDC_IVAMONTO = (select coalesce(sum(OCDE_IVAMONTO), 0) from ORDENES_COMPRA_DETALLE where ORDC_ID = :ID),
        ORDC_TOTAL = (select coalesce(sum(OCDE_TOTAL), 0) from ORDENES_COMPRA_DETALLE where ORDC_ID = :ID)
      where ORDC_ID = :ID;
  else if (TIPO = 24) then
  begin
    select coalesce(sum(DVCD_TOTAL - DVCD_IVAMONTO), 0), coalesce(sum(DVCD_IVAMONTO), 0) from DEVOLUCIONES_COMPRAS_DET
      where DVCO_ID = :ID into :S, :I;
    update DEVOLUCIONES_COMPRAS set DVCO_IVAMONTO = :I, DVCO_TOTAL = :S + :I,
                                    DVCO_RTFTEMONTO = round(:S * DVCO_RTFTEPORC / 100, 2),
                                    DVCO_RTIVAMONTO = round(:I * DVCO_RTIVAPORC / 100, 2),
                                    DVCO_RTICAMONTO = round(:S * DVCO_RTICAPORC / 1000, 2)
      where DVCO_ID = :ID;
  end
  else
    update COTIZACION_PROVEEDOR set
        COPR_IVAMONTO = (select coalesce(sum(CPDE_IVAMONTO), 0) from COTIZACIONES_PROVEEDOR_DET where COPR_ID = :ID),
        COPR_TOTAL = (select coalesce(sum(CPDE_TOTAL), 0) from COTIZACIONES_PROVEEDOR_DET where COPR_ID = :ID)
      where COPR_ID = :ID;
end
begin
  if (exists (select 1 from FACTURAS_COMPRA)) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  -- Registered by the program's administrator (the audit rows name who registered each document).
  N = rdb$set_context('USER_SESSION', 'USUARIO', 'ADMIN');

  -- The detergent maker's quotation, the order placed on it (approved) and the invoice that filled it.
  execute procedure CAMBIE_ID_COTICOMP returning_values :C1;
  insert into COTIZACION_PROVEEDOR (COPR_ID, PREF_PRE, COPR_NUMERO, TERC_NIT, COPR_FECHA, COPR_VALIDEZ, COPR_VENCE, COPR_NUMPROV,
                                    BODE_COD, COPR_DIASPAGO, COPR_DIASLLEGA, COPR_CONC, COPR_USUARIO)
    values (:C1, 'CTZ', '000001', '860012345', dateadd(-35 day to :HOY), 15, dateadd(-20 day to :HOY), 'COT-2291', '01', 30, 5,
            'Lista de precios de detergentes', 'ADMIN');
  execute procedure LINEA(25, :C1, 1, '100101', '01', 24, 9800, null, null, 0);
  execute procedure LINEA(25, :C1, 2, '100104', '01', 12, 11500, null, null, 0);
  execute procedure TOTALES(25, :C1);

  execute procedure CAMBIE_ID_ORDENCOMP returning_values :O1;
  insert into ORDENES_COMPRA (ORDC_ID, PREF_PRE, ORDC_NUMERO, TERC_NIT, ORDC_COTIZACION, ORDC_FECHA, BODE_COD, ORDC_DIASPAGO,
                              ORDC_FECPAGO, ORDC_DIASLLEGA, ORDC_FECLLEGA, ORDC_VALIDEZ, ORDC_CONDENTREGA, ORDC_TERMPAGO,
                              ORDC_APROBADO, ORDC_CONC, ORDC_USUARIO)
    values (:O1, 'OC', '000001', '860012345', 'CTZ000001', dateadd(-30 day to :HOY), '01', 30, :HOY, 5, dateadd(-25 day to :HOY), 15,
            'Entrega en la bodega principal, de lunes a viernes', 'Treinta dias fecha de factura', 'S', 'Reposicion de detergentes', 'ADMIN');
  execute procedure LINEA(23, :O1, 1, '100101', '01', 24, 9800, null, null, 0);
  execute procedure LINEA(23, :O1, 2, '100104', '01', 12, 11500, null, null, 0);
  execute procedure TOTALES(23, :O1);

  execute procedure CAMBIE_ID_COMPRAS returning_values :F1;
  insert into FACTURAS_COMPRA (FACO_ID, PREF_PRE, FACO_NUMERO, TERC_NIT, FACO_COTIZACI, FACO_ORDEN, FACO_ORDENID, FACO_FECHA, FACO_VENCE,
                               FACO_FECFAC, BODE_COD, FACO_NUMPROV, FACO_RTFTEPORC, FACO_RTIVAPOR, FACO_RTICAPOR, FACO_CONDENTREGA,
                               FACO_TERMPAGO, FACO_CONC, FACO_USUARIO, FACO_OBS)
    values (:F1, 'FCP', '000001', '860012345', 'CTZ000001', 'OC000001', :O1, dateadd(-24 day to :HOY), dateadd(6 day to :HOY),
            dateadd(-25 day to :HOY), '01', 'JD-8841', 2.5, 15, 4.14, 'Entrega en la bodega principal', 'Treinta dias',
            'Factura JD-8841 de la orden OC000001', 'ADMIN', 'Llego completa, sin novedad');
  execute procedure LINEA(21, :F1, 1, '100101', '01', 24, 9800, null, null, 0);
  execute procedure LINEA(21, :F1, 2, '100104', '01', 12, 11500, null, null, 0);
  execute procedure TOTALES(21, :F1);
  update ORDENES_COMPRA_DETALLE set OCDE_FACTURADO = OCDE_CANT where ORDC_ID = :O1;
  update COTIZACIONES_PROVEEDOR_DET set CPDE_ORDENADO = CPDE_CANT where COPR_ID = :C1;

  -- The chemicals supplier's invoice of degreasers and cleaners; three of its degreasers go back.
  execute procedure CAMBIE_ID_COMPRAS returning_values :F2;
  insert into FACTURAS_COMPRA (FACO_ID, PREF_PRE, FACO_NUMERO, TERC_NIT, FACO_FECHA, FACO_VENCE, FACO_FECFAC, BODE_COD, FACO_NUMPROV,
                               FACO_RTFTEPORC, FACO_CONC, FACO_USUARIO)
    values (:F2, 'FCP', '000002', '890900123', dateadd(-18 day to :HOY), dateadd(12 day to :HOY), dateadd(-18 day to :HOY), '01',
            'QV-10233', 2.5, 'Factura QV-10233', 'ADMIN');
  execute procedure LINEA(21, :F2, 1, '100301', '01', 30, 6200, null, null, 0);
  execute procedure LINEA(21, :F2, 2, '100302', '01', 20, 5400, null, null, 0);
  execute procedure LINEA(21, :F2, 3, '100305', '01', 10, 7900, null, null, 0);
  execute procedure TOTALES(21, :F2);

  -- The detergent maker's remission, invoiced later by FCP000005.
  execute procedure CAMBIE_ID_REMIPROV returning_values :R1;
  insert into REMISION_PROVEEDOR (REPR_ID, PREF_PRE, REPR_NUMERO, TERC_NIT, REPR_FECHA, BODE_COD, REPR_NUMPROV, REPR_CONC, REPR_USUARIO)
    values (:R1, 'RPR', '000001', '860012345', dateadd(-15 day to :HOY), '01', 'RM-5520', 'Remision RM-5520', 'ADMIN');
  execute procedure LINEA(22, :R1, 1, '100105', '01', 36, 10200, null, null, 0);
  execute procedure TOTALES(22, :R1);

  -- The importer's invoice: tuna by lot and coffee.
  execute procedure CAMBIE_ID_COMPRAS returning_values :F3;
  insert into FACTURAS_COMPRA (FACO_ID, PREF_PRE, FACO_NUMERO, TERC_NIT, FACO_FECHA, FACO_VENCE, FACO_FECFAC, BODE_COD, FACO_NUMPROV,
                               FACO_RTFTEPORC, FACO_RTIVAPOR, FACO_CONC, FACO_USUARIO)
    values (:F3, 'FCP', '000003', '830056789', dateadd(-12 day to :HOY), dateadd(48 day to :HOY), dateadd(-13 day to :HOY), '01',
            'IA-77810', 2.5, 15, 'Factura IA-77810', 'ADMIN');
  execute procedure LINEA(21, :F3, 1, '200403', '01', 48, 4300, 'L2611A', dateadd(300 day to :HOY), 0);
  execute procedure LINEA(21, :F3, 2, '200505', '01', 20, 12400, null, null, 0);
  execute procedure TOTALES(21, :F3);

  -- An invoice registered twice by mistake: annulled below.
  execute procedure CAMBIE_ID_COMPRAS returning_values :F4;
  insert into FACTURAS_COMPRA (FACO_ID, PREF_PRE, FACO_NUMERO, TERC_NIT, FACO_FECHA, FACO_VENCE, BODE_COD, FACO_NUMPROV, FACO_CONC,
                               FACO_USUARIO)
    values (:F4, 'FCP', '000004', '890900123', dateadd(-10 day to :HOY), dateadd(20 day to :HOY), '01', 'QV-10233',
            'Factura QV-10233', 'ADMIN');
  execute procedure LINEA(21, :F4, 1, '100403', '01', 10, 8000, null, null, 0);
  execute procedure TOTALES(21, :F4);

  execute procedure CAMBIE_ID_DEVOLPROV returning_values :D1;
  insert into DEVOLUCIONES_COMPRAS (DVCO_ID, PREF_PRE, DVCO_NUMERO, TERC_NIT, DVCO_FACTURA, DVCO_FACTID, DVCO_FECHA, BODE_COD,
                                    DVCO_RTFTEPORC, DVCO_CONC, DVCO_USUARIO, DVCO_OBS)
    values (:D1, 'DCP', '000001', '890900123', 'FCP000002', :F2, dateadd(-9 day to :HOY), '01', 2.5, 'Devolucion de la factura QV-10233',
            'ADMIN', 'Envases rotos en el descargue');
  execute procedure LINEA(24, :D1, 1, '100301', '01', 3, 6200, null, null, 0);
  execute procedure TOTALES(24, :D1);
  update FACTURAS_COMPRAS_DETALLE set FCDE_DEVUELTO = 3 where FACO_ID = :F2 and FCDE_ITEM = 1;

  -- The chemicals supplier's remission still to invoice; two units go back against it.
  execute procedure CAMBIE_ID_REMIPROV returning_values :R2;
  insert into REMISION_PROVEEDOR (REPR_ID, PREF_PRE, REPR_NUMERO, TERC_NIT, REPR_FECHA, BODE_COD, REPR_NUMPROV, REPR_CONC, REPR_USUARIO)
    values (:R2, 'RPR', '000002', '890900123', dateadd(-8 day to :HOY), '01', 'QR-4410', 'Remision QR-4410', 'ADMIN');
  execute procedure LINEA(22, :R2, 1, '100304', '01', 24, 6900, null, null, 0);
  execute procedure LINEA(22, :R2, 2, '100408', '01', 12, 8700, null, null, 0);
  execute procedure TOTALES(22, :R2);

  -- The invoice of the first remission: its goods came in with the remission.
  execute procedure CAMBIE_ID_COMPRAS returning_values :F5;
  insert into FACTURAS_COMPRA (FACO_ID, PREF_PRE, FACO_NUMERO, TERC_NIT, FACO_REMISION, FACO_REMID, FACO_FECHA, FACO_VENCE, FACO_FECFAC,
                               BODE_COD, FACO_NUMPROV, FACO_RTFTEPORC, FACO_RTIVAPOR, FACO_CONC, FACO_USUARIO)
    values (:F5, 'FCP', '000005', '860012345', 'RPR000001', :R1, dateadd(-6 day to :HOY), dateadd(24 day to :HOY), dateadd(-6 day to :HOY),
            '01', 'JD-8907', 2.5, 15, 'Factura JD-8907 de la remision RM-5520', 'ADMIN');
  execute procedure LINEA(21, :F5, 1, '100105', '01', 36, 10200, null, null, 36);
  execute procedure TOTALES(21, :F5);
  update REMISION_PROVEEDOR set REPR_FACTURA = 'FCP000005' where REPR_ID = :R1;
  update REMISION_PROVEEDOR_DET set RPVD_FACTURADO = RPVD_CANT where REPR_ID = :R1;

  execute procedure CAMBIE_ID_DEVOLPROV returning_values :D2;
  insert into DEVOLUCIONES_COMPRAS (DVCO_ID, PREF_PRE, DVCO_NUMERO, TERC_NIT, DVCO_REMISION, DVCO_REMID, DVCO_FECHA, BODE_COD, DVCO_CONC,
                                    DVCO_USUARIO)
    values (:D2, 'DCP', '000002', '890900123', 'RPR000002', :R2, dateadd(-5 day to :HOY), '01', 'Devolucion de la remision QR-4410',
            'ADMIN');
  execute procedure LINEA(24, :D2, 1, '100304', '01', 2, 6900, null, null, 0);
  execute procedure TOTALES(24, :D2);

  -- The plastics supplier's invoice: the same item on two lines (two sizes of box of one reference).
  execute procedure CAMBIE_ID_COMPRAS returning_values :F6;
  insert into FACTURAS_COMPRA (FACO_ID, PREF_PRE, FACO_NUMERO, TERC_NIT, FACO_FECHA, FACO_VENCE, FACO_FECFAC, BODE_COD, FACO_NUMPROV,
                               FACO_DTOPORC, FACO_RTFTEPORC, FACO_DTOFFECHA, FACO_DTOFPOR, FACO_CONC, FACO_USUARIO)
    values (:F6, 'FCP', '000006', '805034567', dateadd(-3 day to :HOY), dateadd(27 day to :HOY), dateadd(-4 day to :HOY), '01', 'PP-3306',
            2, 2.5, dateadd(7 day to :HOY), 3, 'Factura PP-3306', 'ADMIN');
  execute procedure LINEA(21, :F6, 1, '100501', '01', 50, 3100, null, null, 0);
  execute procedure LINEA(21, :F6, 2, '100502', '01', 10, 4600, null, null, 0);
  execute procedure LINEA(21, :F6, 3, '100502', '01', 5, 4600, null, null, 0);
  execute procedure TOTALES(21, :F6);

  -- An order of the importer waiting for the purchase chief's approval.
  execute procedure CAMBIE_ID_ORDENCOMP returning_values :O2;
  insert into ORDENES_COMPRA (ORDC_ID, PREF_PRE, ORDC_NUMERO, TERC_NIT, ORDC_FECHA, BODE_COD, ORDC_DIASPAGO, ORDC_DIASLLEGA, ORDC_VALIDEZ,
                              ORDC_APROBADO, ORDC_CONC, ORDC_USUARIO)
    values (:O2, 'OC', '000002', '830056789', dateadd(-2 day to :HOY), '01', 60, 10, 30, 'N', 'Frijol para la temporada', 'ADMIN');
  execute procedure LINEA(23, :O2, 1, '200104', '01', 40, 5200, null, null, 0);
  execute procedure TOTALES(23, :O2);

  -- The invoice registered twice is annulled, with its reason: its stock goes out again.
  update FACTURAS_COMPRA set FACO_ANULADO = 'S' where FACO_ID = :F4;
  execute procedure GRABE_RAZON_AUDITORIA(21, :F4, 'A', 'Factura registrada dos veces', 0);
  N = rdb$set_context('USER_SESSION', 'USUARIO', null);
end^

set term ; ^
