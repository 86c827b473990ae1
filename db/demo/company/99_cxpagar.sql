-- Demo company 001: the supplier account documents of the last weeks, written as the suite's payables
-- module leaves them. Prefix NDP supplier debit notes ("cargos en cuenta"), NCP credit notes
-- ("descuentos en cuenta"), APP applications, ANP advances. The company became a CREE self-withholder
-- twenty days ago (CARTERA / SALDOS "FECHA AUTORETENEDOR DE RETENCION CREE"): the debit note NDP000001,
-- dated before, still takes the CREE withholding off its net; NDP000002, after, does not. One document
-- of each kind was annulled, with its reason. NDP000004 is charged against the advance ANP000002.

update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (51, 'NDP', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (52, 'NCP', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (53, 'APP', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (55, 'ANP', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);

update or insert into CONFIGURACION values ('GENERAL', 'GENERAL', 'PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CUENTAS POR PAGAR', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('CXPAGAR', 'GENERAL', 'PREVISUALIZAR IMPRESION DE DOCUMENTOS', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);

set term ^ ;

execute block as
declare HOY date;
declare N integer;
declare NOTA1 integer;
declare NOTA2 integer;
declare NOTA3 integer;
declare NOTA4 integer;
declare CRED1 integer;
declare CRED2 integer;
declare ANT1 integer;
declare ANT2 integer;
declare ANT3 integer;
declare APL1 integer;
declare APL2 integer;
declare APL3 integer;
declare F1 integer;
declare F2 integer;
declare F3 integer;
declare F5 integer;
declare F6 integer;
declare D1 integer;
begin
  if (exists (select 1 from NOTAS_DEBITO_PROVEEDOR)) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  -- The CREE self-withholding date, in the program's date form.
  update or insert into CONFIGURACION values ('CARTERA', 'SALDOS', 'FECHA AUTORETENEDOR DE RETENCION CREE',
                                              replace(cast(dateadd(-20 day to :HOY) as varchar(10)), '-', '/'))
    matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
  N = rdb$set_context('USER_SESSION', 'USUARIO', 'ADMIN');

  select FACO_ID from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000001' into :F1;
  select FACO_ID from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000002' into :F2;
  select FACO_ID from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000003' into :F3;
  select FACO_ID from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000005' into :F5;
  select FACO_ID from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000006' into :F6;
  select DVCO_ID from DEVOLUCIONES_COMPRAS where PREF_PRE = 'DCP' and DVCO_NUMERO = '000001' into :D1;

  -- Freight the detergent maker charged on its first invoice, before the CREE date: 1,000,000 and VAT
  -- 190,000, withholdings 25,000 at source, 15,000 of VAT, 4,140 of industry and commerce, CREE 8,000.
  execute procedure CAMBIE_ID_NOTADBPROV returning_values :NOTA1;
  insert into NOTAS_DEBITO_PROVEEDOR (NDPR_ID, TERC_NIT, PREF_PRE, NDPR_NUMERO, NDPR_FECHA, NDPR_VENCE, NDPR_CONC, NDPR_OBS,
                                      NDPR_NUMPROV, NDPR_MONTO, NDPR_IVAPORC, NDPR_IVAMONTO, NDPR_RTFTEPORC, NDPR_RTFTEMONTO,
                                      NDPR_RTIVAPORC, NDPR_RTIVAMONTO, NDPR_RTICAPORC, NDPR_RTICAMONTO, NDPR_RTCREE, NDPR_RTCREEM,
                                      NDPR_DTOFECHA, NDPR_DTOFPORC, NDPR_DTOFMONTO, NDPR_BASE1, NDPR_IVA1, NDPR_CTAPAGAR,
                                      NDPR_CTACAUSA, NDPR_CTAPAGARN, NDPR_CTACAUSAN, NDPR_PROY, NDPR_CENTRO, NDPR_SUBC, ARTI_COD,
                                      NDPR_FACID, NDPR_FECFAC, NDPR_TIPOCOSTO, NDPR_USUARIO)
    values (:NOTA1, '860012345', 'NDP', '000001', dateadd(-22 day to :HOY), dateadd(8 day to :HOY), 'Fletes de la factura JD-8841',
            'Transporte desde la planta de Soacha', 'JD-F118', 1000000, 19, 190000, 2.5, 25000, 7.89, 15000, 4.14, 4140, 0.8, 8000,
            dateadd(-12 day to :HOY), 1, 10000, 1000000, 190000, '220505', '519595', '220505', '519905', '01', '01', '02',
            '100101', :F1, dateadd(-24 day to :HOY), 'A', 'ADMIN');

  -- The same charge after the CREE date: the CREE withholding no longer comes off the net.
  execute procedure CAMBIE_ID_NOTADBPROV returning_values :NOTA2;
  insert into NOTAS_DEBITO_PROVEEDOR (NDPR_ID, TERC_NIT, PREF_PRE, NDPR_NUMERO, NDPR_FECHA, NDPR_VENCE, NDPR_CONC, NDPR_NUMPROV,
                                      NDPR_MONTO, NDPR_IVAPORC, NDPR_IVAMONTO, NDPR_RTFTEPORC, NDPR_RTFTEMONTO, NDPR_RTIVAPORC,
                                      NDPR_RTIVAMONTO, NDPR_RTICAPORC, NDPR_RTICAMONTO, NDPR_RTCREE, NDPR_RTCREEM, NDPR_BASE1,
                                      NDPR_IVA1, NDPR_CTAPAGAR, NDPR_CTACAUSA, NDPR_PROY, NDPR_CENTRO, NDPR_SUBC, NDPR_USUARIO)
    values (:NOTA2, '890900123', 'NDP', '000002', dateadd(-8 day to :HOY), dateadd(22 day to :HOY), 'Recargo por devolucion de envases',
            'QV-N220', 1000000, 19, 190000, 2.5, 25000, 7.89, 15000, 4.14, 4140, 0.8, 8000, 1000000, 190000, '220505', '519595',
            '01', '01', '02', 'ADMIN');

  -- A charge registered twice: annulled below.
  execute procedure CAMBIE_ID_NOTADBPROV returning_values :NOTA3;
  insert into NOTAS_DEBITO_PROVEEDOR (NDPR_ID, TERC_NIT, PREF_PRE, NDPR_NUMERO, NDPR_FECHA, NDPR_VENCE, NDPR_CONC, NDPR_MONTO,
                                      NDPR_IVAPORC, NDPR_IVAMONTO, NDPR_BASE1, NDPR_IVA1, NDPR_PROY, NDPR_CENTRO, NDPR_SUBC, NDPR_USUARIO)
    values (:NOTA3, '860012345', 'NDP', '000003', dateadd(-7 day to :HOY), dateadd(23 day to :HOY), 'Fletes de la factura JD-8841',
            1000000, 19, 190000, 1000000, 190000, '01', '01', '02', 'ADMIN');

  -- The importer's discount for a late delivery, on the cost of its invoice FCP000003.
  execute procedure CAMBIE_ID_NOTACRPROV returning_values :CRED1;
  insert into NOTAS_CREDITO_PROVEEDOR (NCPR_ID, TERC_NIT, PREF_PRE, NCPR_NUMERO, NCPR_FECHA, NCPR_CONC, NCPR_OBS, NCPR_NUMPROV,
                                       NCPR_MONTO, NCPR_IVAPORC, NCPR_IVAMONTO, NCPR_RTFTEPORC, NCPR_RTFTEMONTO, NCPR_RTIVAPORC,
                                       NCPR_RTIVAMONTO, NCPR_RTICAPORC, NCPR_RTICAMONTO, NCPR_RTCREE, NCPR_RTCREEM, NCPR_BASE1,
                                       NCPR_IVA1, NCPR_CTAPAGAR, NCPR_CTACAUSA, ARTI_COD, NCPR_FACID, NCPR_TIPOCOSTO, NCPR_USUARIO)
    values (:CRED1, '830056789', 'NCP', '000001', dateadd(-10 day to :HOY), 'Descuento por entrega tardia', 'Acordado con el importador',
            'IA-NC-0412', 1000000, 19, 190000, 2.5, 25000, 7.89, 15000, 4.14, 4140, 0.8, 8000, 1000000, 190000, '220505', '425050',
            '200403', :F3, 'C', 'ADMIN');

  -- A discount registered on the wrong supplier: annulled below.
  execute procedure CAMBIE_ID_NOTACRPROV returning_values :CRED2;
  insert into NOTAS_CREDITO_PROVEEDOR (NCPR_ID, TERC_NIT, PREF_PRE, NCPR_NUMERO, NCPR_FECHA, NCPR_CONC, NCPR_MONTO, NCPR_IVAPORC,
                                       NCPR_IVAMONTO, NCPR_BASE1, NCPR_IVA1, NCPR_USUARIO)
    values (:CRED2, '805034567', 'NCP', '000002', dateadd(-4 day to :HOY), 'Descuento comercial', 200000, 19, 38000, 200000, 38000,
            'ADMIN');

  -- An advance to the detergent maker, paid by a disbursement, of the same figures as the notes.
  execute procedure CAMBIE_ID_ANTIPROV returning_values :ANT1;
  insert into ANTICIPOS_PROVEEDOR (ANPR_ID, TERC_NIT, PREF_PRE, ANPR_NUMERO, ANPR_FECHA, ANPR_CONC, ANPR_OBS, ANPR_BASE, ANPR_IVAPORC,
                                   ANPR_IVAMONTO, ANPR_RTFTEPORC, ANPR_RTFTEMONTO, ANPR_RTIVAPORC, ANPR_RTIVAMONTO, ANPR_RTICAPORC,
                                   ANPR_RTICAMONTO, EGRE_ID, ANPR_USUARIO)
    values (:ANT1, '860012345', 'ANP', '000001', dateadd(-26 day to :HOY), 'Anticipo para la temporada', 'Girado con el egreso 15',
            1000000, 19, 190000, 2.5, 25000, 7.89, 15000, 4.14, 4140, 15, 'ADMIN');

  -- An advance to the plastics supplier registered without a disbursement.
  execute procedure CAMBIE_ID_ANTIPROV returning_values :ANT2;
  insert into ANTICIPOS_PROVEEDOR (ANPR_ID, TERC_NIT, PREF_PRE, ANPR_NUMERO, ANPR_FECHA, ANPR_CONC, ANPR_BASE, ANPR_IVAPORC,
                                   ANPR_IVAMONTO, ANPR_RTFTEPORC, ANPR_RTFTEMONTO, EGRE_ID, ANPR_USUARIO)
    values (:ANT2, '805034567', 'ANP', '000002', dateadd(-9 day to :HOY), 'Anticipo de cajas', 300000, 19, 57000, 2.5, 7500, 0, 'ADMIN');

  -- An advance registered twice: annulled below.
  execute procedure CAMBIE_ID_ANTIPROV returning_values :ANT3;
  insert into ANTICIPOS_PROVEEDOR (ANPR_ID, TERC_NIT, PREF_PRE, ANPR_NUMERO, ANPR_FECHA, ANPR_CONC, ANPR_BASE, ANPR_IVAPORC,
                                   ANPR_IVAMONTO, EGRE_ID, ANPR_USUARIO)
    values (:ANT3, '860012345', 'ANP', '000003', dateadd(-5 day to :HOY), 'Anticipo para la temporada', 500000, 19, 95000, 0, 'ADMIN');

  -- The detergent maker's advance set against its invoices FCP000001 and FCP000005 and the freight note.
  execute procedure CAMBIE_ID_APLIPROV returning_values :APL1;
  insert into APLICACION_PROVEDOR (APPR_ID, PREF_PRE, APPR_NUMERO, APPR_FECHA, APPR_CONC, APPR_OBS, TERC_NIT, APPR_USUARIO)
    values (:APL1, 'APP', '000001', dateadd(-3 day to :HOY), 'Cruce del anticipo ANP000001', 'Saldo del anticipo aplicado por completo',
            '860012345', 'ADMIN');
  insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, APPD_PREFIJO, APPD_NUMERO, APPD_APLICADO)
    values (:APL1, 1, 55, :ANT1, 'ANP', '000001', 1145860);
  insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, APPD_PREFIJO, APPD_NUMERO, APPD_APLICADO,
                                            APPD_RTFTE, APPD_RTIVA, APPD_RTICA)
    values (:APL1, 2, 21, :F1, 'FCP', '000001', 300000, 0, 0, 0);
  insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, APPD_PREFIJO, APPD_NUMERO, APPD_APLICADO)
    values (:APL1, 3, 21, :F5, 'FCP', '000005', 400000);
  insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, APPD_PREFIJO, APPD_NUMERO, APPD_APLICADO,
                                            APPD_RTFTE, APPD_RTIVA, APPD_RTICA, APPD_RCREE)
    values (:APL1, 4, 51, :NOTA1, 'NDP', '000001', 445860, 0, 0, 0, 0);

  -- The importer's discount set against its invoice FCP000003, and the return of the chemicals supplier
  -- against its invoice FCP000002 (one application per supplier would be usual; this one shows both).
  execute procedure CAMBIE_ID_APLIPROV returning_values :APL2;
  insert into APLICACION_PROVEDOR (APPR_ID, PREF_PRE, APPR_NUMERO, APPR_FECHA, APPR_CONC, TERC_NIT, APPR_USUARIO)
    values (:APL2, 'APP', '000002', dateadd(-2 day to :HOY), 'Cruce del descuento NCP000001', '830056789', 'ADMIN');
  insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, APPD_PREFIJO, APPD_NUMERO, APPD_APLICADO)
    values (:APL2, 1, 52, :CRED1, 'NCP', '000001', 500000);
  insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, APPD_PREFIJO, APPD_NUMERO, APPD_APLICADO)
    values (:APL2, 2, 21, :F3, 'FCP', '000003', 500000);

  -- An application made on the wrong advance: annulled below.
  execute procedure CAMBIE_ID_APLIPROV returning_values :APL3;
  insert into APLICACION_PROVEDOR (APPR_ID, PREF_PRE, APPR_NUMERO, APPR_FECHA, APPR_CONC, TERC_NIT, APPR_USUARIO)
    values (:APL3, 'APP', '000003', dateadd(-1 day to :HOY), 'Cruce del anticipo ANP000002', '805034567', 'ADMIN');
  insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, APPD_PREFIJO, APPD_NUMERO, APPD_APLICADO)
    values (:APL3, 1, 55, :ANT2, 'ANP', '000002', 100000);
  insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, APPD_PREFIJO, APPD_NUMERO, APPD_APLICADO)
    values (:APL3, 2, 21, :F6, 'FCP', '000006', 100000);

  -- Boxes the plastics supplier charged, set against its advance ANP000002.
  execute procedure CAMBIE_ID_NOTADBPROV returning_values :NOTA4;
  insert into NOTAS_DEBITO_PROVEEDOR (NDPR_ID, TERC_NIT, PREF_PRE, NDPR_NUMERO, NDPR_FECHA, NDPR_VENCE, NDPR_CONC, NDPR_NUMPROV,
                                      NDPR_MONTO, NDPR_IVAPORC, NDPR_IVAMONTO, NDPR_BASE1, NDPR_IVA1, NDPR_PROY, NDPR_CENTRO,
                                      NDPR_SUBC, NDPR_TIPOAPL, NDPR_NUMAPL, NDPR_USUARIO)
    values (:NOTA4, '805034567', 'NDP', '000004', dateadd(-1 day to :HOY), dateadd(29 day to :HOY), 'Cajas adicionales',
            'PP-N77', 84033.61, 19, 15966.39, 84033.61, 15966.39, '01', '01', '02', 55, 'ANP000002', 'ADMIN');

  -- The annulments, each with its reason.
  update NOTAS_DEBITO_PROVEEDOR set NDPR_ANULADO = 'S' where NDPR_ID = :NOTA3;
  execute procedure GRABE_RAZON_AUDITORIA(51, :NOTA3, 'A', 'Cargo registrado dos veces', 0);
  update NOTAS_CREDITO_PROVEEDOR set NCPR_ANULADO = 'S' where NCPR_ID = :CRED2;
  execute procedure GRABE_RAZON_AUDITORIA(52, :CRED2, 'A', 'Descuento registrado a otro proveedor', 0);
  update ANTICIPOS_PROVEEDOR set ANPR_ANULADO = 'S' where ANPR_ID = :ANT3;
  execute procedure GRABE_RAZON_AUDITORIA(55, :ANT3, 'A', 'Anticipo registrado dos veces', 0);
  update APLICACION_PROVEDOR set APPR_ANULADO = 'S' where APPR_ID = :APL3;
  execute procedure GRABE_RAZON_AUDITORIA(53, :APL3, 'A', 'Aplicado al anticipo equivocado', 0);
  N = rdb$set_context('USER_SESSION', 'USUARIO', null);
end^

set term ; ^
