-- Demo company 001: the customer receivable documents of the last weeks, written as the suite's
-- receivables module leaves them. Prefix NDC customer debit notes, NCC credit notes, APC applications,
-- ANC advances.
--   NDC000001  interest on the late payment of FV000001 (860345678), with every withholding and an
--              early-payment discount
--   NDC000002  a freight charge in dollars to 890200456 (USD 100 at 4,012.50)
--   NDC000003  annulled, with its reason
--   NCC000001  a discount applied to the invoice FV000001
--   NCC000002  a discount applied to the debit note NDC000001
--   NCC000003  annulled, with its reason
--   ANC000001  the part of the receipt RC01 000800 (db/demo/company/99_caja.sql) left as an advance
--   ANC000002  an advance registered on its own by 900567890: 1,000,000 and VAT 190,000, withholdings
--              25,000, 15,000 and 4,140
--   APC000001  half of ANC000002 set against the invoice FV000003 and the debit note NDC000001
--   APC000002  annulled, with its reason
-- Every document is dated back from the demo's today; none is posted.

update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (41, 'NDC', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (42, 'NCC', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (43, 'APC', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (45, 'ANC', '000001', 'S', 'N', '01', '01', '02', null, 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);

update or insert into CONFIGURACION values ('GENERAL', 'GENERAL', 'PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('CARTERA', 'GENERAL', 'PREVISUALIZAR IMPRESION DE DOCUMENTOS', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);

set term ^ ;

execute block as
declare HOY date;
declare N integer;
declare F1 integer;
declare F3 integer;
declare NOTA1 integer;
declare NOTA2 integer;
declare NOTA3 integer;
declare CRED1 integer;
declare CRED2 integer;
declare CRED3 integer;
declare ANT1 integer;
declare ANT2 integer;
declare APL1 integer;
declare APL2 integer;
begin
  if (exists (select 1 from NOTAS_DEBITO_CLIENTES)) then
    exit;
  select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000001' and FACT_ANULADO = 'N' into :F1;
  select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000003' and FACT_ANULADO = 'N' into :F3;
  if (F1 is null or F3 is null) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  N = rdb$set_context('USER_SESSION', 'USUARIO', 'ADMIN');

  -- Interest on the late payment of FV000001: 100,000 and VAT 19,000; the customer withholds 2,500 at
  -- source, 2,850 of VAT, 414 of industry and commerce and 400 of CREE; 2,000 off if paid within ten days.
  execute procedure CAMBIE_ID_NOTADBCLIE returning_values :NOTA1;
  insert into NOTAS_DEBITO_CLIENTES (NDCL_ID, TERC_NIT, PREF_PRE, NDCL_NUMERO, NDCL_FECHA, NDCL_VENCE, NDCL_CONC, NDCL_OBS,
                                     NDCL_MONTO, NDCL_IVAPORC, NDCL_IVAMONTO, NDCL_RTFTEPORC, NDCL_RTFTEMONTO, NDCL_RTIVAPORC,
                                     NDCL_RTIVAMONTO, NDCL_RTICAPORC, NDCL_RTICAMONTO, NDCL_FECHADTO, NDCL_DTOFPORC, NDCL_DTOFMONTO,
                                     NDCL_COMIPORC, NDCL_COMIMONTO, COBR_COD, VEND_COD, NDCL_SUCURSAL, NDCL_TRM, NDCL_RTCREE,
                                     NDCL_RTCREEM, NDCL_USUARIO, NUMOK)
    values (:NOTA1, '860345678', 'NDC', '000001', dateadd(-15 day to :HOY), dateadd(15 day to :HOY), 'Intereses de mora FV000001',
            'Liquidados a la tasa pactada', 100000, 19, 19000, 2.5, 2500, 15, 2850, 0.414, 414, dateadd(-5 day to :HOY), 2, 2000,
            1, 1000, 1, 1, '01', 1, 0.4, 400, 'ADMIN', 'S');

  -- A freight charge in dollars: USD 100 at 4,012.50.
  execute procedure CAMBIE_ID_NOTADBCLIE returning_values :NOTA2;
  insert into NOTAS_DEBITO_CLIENTES (NDCL_ID, TERC_NIT, PREF_PRE, NDCL_NUMERO, NDCL_FECHA, NDCL_VENCE, NDCL_CONC, NDCL_MONTO,
                                     COBR_COD, VEND_COD, NDCL_SUCURSAL, NDCL_TRM, NDCL_USUARIO, NUMOK)
    values (:NOTA2, '890200456', 'NDC', '000002', dateadd(-12 day to :HOY), dateadd(18 day to :HOY), 'Flete internacional FV000002',
            401250, 1, 2, '01', 4012.50, 'ADMIN', 'S');

  -- A charge registered twice: annulled below.
  execute procedure CAMBIE_ID_NOTADBCLIE returning_values :NOTA3;
  insert into NOTAS_DEBITO_CLIENTES (NDCL_ID, TERC_NIT, PREF_PRE, NDCL_NUMERO, NDCL_FECHA, NDCL_VENCE, NDCL_CONC, NDCL_MONTO,
                                     NDCL_IVAPORC, NDCL_IVAMONTO, COBR_COD, VEND_COD, NDCL_SUCURSAL, NDCL_TRM, NDCL_USUARIO, NUMOK)
    values (:NOTA3, '860345678', 'NDC', '000003', dateadd(-14 day to :HOY), dateadd(16 day to :HOY), 'Intereses de mora FV000001',
            100000, 19, 19000, 1, 1, '01', 1, 'ADMIN', 'S');

  -- A discount on FV000001 for damaged packing: 50,000 and VAT 9,500, less 1,250 and 1,425 withheld.
  execute procedure CAMBIE_ID_NOTACRCLIE returning_values :CRED1;
  insert into NOTAS_CREDITO_CLIENTES (NCCL_ID, TERC_NIT, PREF_PRE, NCCL_NUMERO, NCCL_FECHA, NCCL_CONC, NCCL_OBS, NCCL_MONTO,
                                      NCCL_IVAPORC, NCCL_IVAMONTO, NCCL_RTFTEPORC, NCCL_RTFTEMONTO, NCCL_RTIVAPORC, NCCL_RTIVAMONTO,
                                      COBR_COD, VEND_COD, NCCL_SUCURSAL, NCCL_TRM, NCCL_TIPODOCAPL, NCCL_NUMDOCAPL, NCCL_USUARIO, NUMOK)
    values (:CRED1, '860345678', 'NCC', '000001', dateadd(-10 day to :HOY), 'Descuento por empaque averiado',
            'Reclamo del cliente por cajas golpeadas', 50000, 19, 9500, 2.5, 1250, 15, 1425, 1, 1, '01', 1, 31, 'FV000001',
            'ADMIN', 'S');

  -- Part of the interest forgiven: applied to the debit note NDC000001.
  execute procedure CAMBIE_ID_NOTACRCLIE returning_values :CRED2;
  insert into NOTAS_CREDITO_CLIENTES (NCCL_ID, TERC_NIT, PREF_PRE, NCCL_NUMERO, NCCL_FECHA, NCCL_CONC, NCCL_MONTO, COBR_COD,
                                      VEND_COD, NCCL_SUCURSAL, NCCL_TRM, NCCL_RTCREE, NCCL_RTCREEM, NCCL_TIPODOCAPL, NCCL_NUMDOCAPL,
                                      NCCL_USUARIO, NUMOK)
    values (:CRED2, '860345678', 'NCC', '000002', dateadd(-6 day to :HOY), 'Condonacion parcial de intereses', 20000, 1, 1, '01',
            1, 0.4, 80, 41, 'NDC000001', 'ADMIN', 'S');

  -- A discount registered on the wrong customer: annulled below.
  execute procedure CAMBIE_ID_NOTACRCLIE returning_values :CRED3;
  insert into NOTAS_CREDITO_CLIENTES (NCCL_ID, TERC_NIT, PREF_PRE, NCCL_NUMERO, NCCL_FECHA, NCCL_CONC, NCCL_MONTO, COBR_COD,
                                      VEND_COD, NCCL_SUCURSAL, NCCL_TRM, NCCL_TIPODOCAPL, NCCL_NUMDOCAPL, NCCL_USUARIO, NUMOK)
    values (:CRED3, '900567890', 'NCC', '000003', dateadd(-4 day to :HOY), 'Descuento por pronto pago', 15000, 1, 1, '01', 1, 31,
            'FV000003', 'ADMIN', 'S');

  -- What was left of the receipt RC01 000800 stays as the customer's advance.
  execute procedure CAMBIE_ID_ANTICLIE returning_values :ANT1;
  insert into ANTICIPOS_CLIENTE (ANCL_ID, PREF_PRE, ANCL_NUMERO, ANCL_FECHA, TERC_NIT, ANCL_CONC, ANCL_BASE, COBR_COD, VEND_COD,
                                 ANCL_SUCURSAL, RECA_ID, ANCL_USUARIO, NUMOK)
    select :ANT1, 'ANC', '000001', RECA_FECHA, TERC_NIT, 'Saldo a favor del recibo RC01000800', 20000, 1, 1, '01', RECA_ID, 'ADMIN', 'S'
      from RECIBOS_CAJA where RECA_ID = 4 and TERC_NIT = '860345678';

  -- An advance for the next season's order, registered on its own.
  execute procedure CAMBIE_ID_ANTICLIE returning_values :ANT2;
  insert into ANTICIPOS_CLIENTE (ANCL_ID, PREF_PRE, ANCL_NUMERO, ANCL_FECHA, TERC_NIT, ANCL_CONC, ANCL_OBS, ANCL_BASE, ANCL_IVAPORC,
                                 ANCL_IVAMONTO, ANCL_RTFTEPORC, ANCL_RTFTEMONTO, ANCL_RTIVAPORC, ANCL_RTIVAMONTO, ANCL_RTICAPORC,
                                 ANCL_RTICAMONTO, COBR_COD, VEND_COD, ANCL_SUCURSAL, RECA_ID, ANCL_USUARIO, NUMOK)
    values (:ANT2, 'ANC', '000002', dateadd(-9 day to :HOY), '900567890', 'Anticipo pedido de temporada',
            'Consignado en la cuenta corriente', 1000000, 19, 190000, 2.5, 25000, 7.89, 15000, 0.414, 4140, 1, 1, '01', 0, 'ADMIN', 'S');

  -- Half of that advance set against the customer's invoice FV000003.
  execute procedure CAMBIE_ID_APLICLIE returning_values :APL1;
  insert into APLICACION_CLIENTE (APCL_ID, TERC_NIT, PREF_PRE, APCL_NUMERO, APCL_FECHA, APCL_CONCEPTO, APCL_OBS, COBR_COD,
                                  APCL_USUARIO, APCL_SUCURSAL, NUMOK, APCL_TRM)
    values (:APL1, '900567890', 'APC', '000001', dateadd(-3 day to :HOY), 'Cruce del anticipo ANC000002', 'Autorizado por cartera', 1,
            'ADMIN', '01', 'S', 1);
  insert into APLICACION_CLIENTE_DETALLE (APCL_ID, ACDE_ITEM, ACDE_TIPODOC, ACDE_IDDOC, ACDE_PREFIJO, ACDE_NUMERO, ACDE_APLICADO)
    values (:APL1, 1, 45, :ANT2, 'ANC', '000002', 150000);
  insert into APLICACION_CLIENTE_DETALLE (APCL_ID, ACDE_ITEM, ACDE_TIPODOC, ACDE_IDDOC, ACDE_PREFIJO, ACDE_NUMERO, ACDE_APLICADO,
                                          ACDE_RTFTE, ACDE_RTIVA)
    values (:APL1, 2, 31, :F3, 'FV', '000003', 146250, 2500, 1250);

  -- An application made on the wrong invoice: annulled below.
  execute procedure CAMBIE_ID_APLICLIE returning_values :APL2;
  insert into APLICACION_CLIENTE (APCL_ID, TERC_NIT, PREF_PRE, APCL_NUMERO, APCL_FECHA, APCL_CONCEPTO, COBR_COD, APCL_USUARIO,
                                  APCL_SUCURSAL, NUMOK, APCL_TRM)
    values (:APL2, '900567890', 'APC', '000002', dateadd(-2 day to :HOY), 'Cruce del anticipo ANC000002', 1, 'ADMIN', '01', 'S', 1);
  insert into APLICACION_CLIENTE_DETALLE (APCL_ID, ACDE_ITEM, ACDE_TIPODOC, ACDE_IDDOC, ACDE_PREFIJO, ACDE_NUMERO, ACDE_APLICADO)
    values (:APL2, 1, 45, :ANT2, 'ANC', '000002', 50000);
  insert into APLICACION_CLIENTE_DETALLE (APCL_ID, ACDE_ITEM, ACDE_TIPODOC, ACDE_IDDOC, ACDE_PREFIJO, ACDE_NUMERO, ACDE_APLICADO)
    values (:APL2, 2, 31, :F3, 'FV', '000003', 50000);

  -- The annulments, each with its reason.
  update NOTAS_DEBITO_CLIENTES set NDCL_ANULADO = 'S' where NDCL_ID = :NOTA3;
  execute procedure GRABE_RAZON_AUDITORIA(41, :NOTA3, 'A', 'Nota registrada dos veces', 0);
  update NOTAS_CREDITO_CLIENTES set NCCL_ANULADO = 'S' where NCCL_ID = :CRED3;
  execute procedure GRABE_RAZON_AUDITORIA(42, :CRED3, 'A', 'Descuento registrado a otro cliente', 0);
  update APLICACION_CLIENTE set APCL_ANULADO = 'S' where APCL_ID = :APL2;
  execute procedure GRABE_RAZON_AUDITORIA(43, :APL2, 'A', 'Aplicada a la factura equivocada', 0);
  N = rdb$set_context('USER_SESSION', 'USUARIO', null);
end^

set term ; ^

-- The receivable interfaces: one per prefix of the customer debit notes, credit notes and applications,
-- in both books, each showing the posting review. The accounts (local / NIIF): the customers 130505, the
-- debit notes' income 413505, the credit notes' counterpart 417505 / 413505, VAT 240810, the withholdings
-- the customers make 135515 (at source, industry and commerce, CREE) and 135517 (VAT), the customers'
-- advances 280505, the exchange differences 425050.
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CR', 'CARTERA') matching (TICO_COD);
update or insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_NOMBRE, PRCO_AUTO, PREF_NUMERO) values ('CR', '0000', 'CARTERA', 'S', '000001') matching (TICO_COD, PRCO_PREF);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, CUEN_AJUSDB, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE, CUEN_EQNIIF) values ('28', 'OTROS PASIVOS', 'N', 'N', 'N', 0, 0, 'S', 'N', 'S', 'N', null) matching (CUEN_COD);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, CUEN_AJUSDB, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE, CUEN_EQNIIF) values ('2805', 'ANTICIPOS Y AVANCES RECIBIDOS', 'N', 'N', 'N', 0, 0, 'S', 'N', 'S', 'N', null) matching (CUEN_COD);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, CUEN_AJUSDB, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE, CUEN_EQNIIF) values ('280505', 'ANTICIPOS DE CLIENTES', 'S', 'N', 'N', 0, 0, 'S', 'N', 'S', 'S', null) matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('1355', 'ANTICIPO DE IMPUESTOS', 'N', 'N', 'S', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('135515', 'RETENCION EN LA FUENTE', 'S', 'N', 'S', 'S') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('135517', 'IMPUESTO A LAS VENTAS RETENIDO', 'S', 'N', 'S', 'S') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('28', 'OTROS PASIVOS', 'N', 'N', 'S', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('2805', 'ANTICIPOS Y AVANCES RECIBIDOS', 'N', 'N', 'S', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('280505', 'ANTICIPOS DE CLIENTES', 'S', 'N', 'S', 'S') matching (CUEN_COD);

set term ^ ;

execute block as
declare TIPO integer;
declare PREF varchar(4);
declare ID integer;
begin
  for select p.TIDO_COD, p.PREF_PRE from PREFIJOS p
       where p.TIDO_COD in (41, 42, 43)
         and not exists (select 1 from INTERFAZ_CARTERA i where i.TIDO_COD = p.TIDO_COD and i.PREF_PRE = p.PREF_PRE)
       order by p.TIDO_COD, p.PREF_PRE
        into :TIPO, :PREF do
  begin
    ID = gen_id(GEN_INTERFAZ_CARTERA, 1);
    insert into INTERFAZ_CARTERA (INCA_ID, TIDO_COD, PREF_PRE, INCA_NOMBRE, TICO_COD, PRCO_PREF, INCA_CONFIRMAR, INCA_CENTRO,
                                  INCA_CTACLIENTE, INCA_CTACONTRA, INCA_CTAIVA, INCA_CTARTFTE, INCA_CTARTIVA, INCA_CTARTICA,
                                  INCA_CTARTCREE, INCA_CTAANTICIPO, INCA_CTADIFCAMBIO, INCA_USUARIO)
      values (:ID, :TIPO, :PREF,
              case :TIPO when 41 then 'NOTA DEBITO CLIENTE ' when 42 then 'NOTA CREDITO CLIENTE ' else 'APLICACION CLIENTE ' end || :PREF,
              'CR', '0000', 'S', 'P', '130505', iif(:TIPO = 42, '417505', '413505'), '240810', '135515', '135517', '135515',
              '135515', '280505', '425050', 'ADMIN');
    insert into INTERFAZ_CARTERA_NIIF (INCA_ID, INCA_CTACLIENTE, INCA_CTACONTRA, INCA_CTAIVA, INCA_CTARTFTE, INCA_CTARTIVA,
                                       INCA_CTARTICA, INCA_CTARTCREE, INCA_CTAANTICIPO, INCA_CTADIFCAMBIO)
      values (:ID, '130505', '413505', '240810', '135515', '135517', '135515', '135515', '280505', '425050');
  end
end^

set term ; ^
