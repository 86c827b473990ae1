-- The demo's disbursements and returned cheques: two banks and their accounts (each with its banking
-- prefix: BC01 for the current account, BC02 for the savings account), the disbursement prefix CE01 with
-- its cash interface in both books, the returned cheques' prefix DC01 with a banking interface of the
-- prefix and one of the account, in both books, the classes of disbursement, and the documents:
--   CE01 000001  JABONES Y DETERGENTES ANDINOS: FCP000001 (with a withholding) and FCP000005 paid with
--                cash and an endorsed customer cheque out of CAJA GENERAL MEDELLIN and a cheque of
--                BC01 (type 72)
--   CE01 000002  PLASTICOS DEL PACIFICO: FCP000006 in part by a withdrawal of BC02 (type 73) with the
--                financial-transaction tax, written in dollars at a rate of 4000
--   CE01 000003  QUIMICOS DEL VALLE DE ABURRA: FCP000002 in part, cash of CAJA TESORERIA and a customer
--                invoice (FV000002) crossed against it
--   CE01 000004  MANTENIMIENTOS INDUSTRIALES MEJIA: a repair paid in cash, booked by its own accounting
--                lines (no payable)
--   CE01 000005  annulled, with its reason
--   DC01 000001  CLINICA SANTA MARIA DEL LAGO's cheque 000777, returned: charged back to the customer
--   DC01 000002  SUPERMERCADOS LA ECONOMIA's cheque, returned without charging it back
--   DC01 000003  annulled (it had been charged back)
-- Every document is dated back from the demo's today; none is posted.

update or insert into BANCOS (BANC_COD, BANC_NOMBRE) values ('07', 'BANCOLOMBIA') matching (BANC_COD);
update or insert into BANCOS (BANC_COD, BANC_NOMBRE) values ('51', 'DAVIVIENDA') matching (BANC_COD);
update or insert into BANCOS (BANC_COD, BANC_NOMBRE) values ('01', 'BANCO DE BOGOTA') matching (BANC_COD);

update or insert into CUENTAS_BANCO (CUBA_COD, BANC_COD, CUBA_CODCTA, CUBA_NUMERO, CUBA_TITULAR, CUBA_SUCURSAL, CUBA_CTACONTA, CUBA_GMFPOR, CUBA_CTAGMF, CUBA_CTAIVA, CUBA_ESTADO) values (1, '07', '001', '10234567891', 'DISTRIBUIDORA LA MONTAÑA S.A.S.', 'MEDELLIN CENTRO', '111005', 0.4, '519595', null, 'S') matching (CUBA_COD);
update or insert into CUENTAS_BANCO (CUBA_COD, BANC_COD, CUBA_CODCTA, CUBA_NUMERO, CUBA_TITULAR, CUBA_SUCURSAL, CUBA_CTACONTA, CUBA_GMFPOR, CUBA_CTAGMF, CUBA_CTAIVA, CUBA_ESTADO) values (2, '51', '002', '0550123456', 'DISTRIBUIDORA LA MONTAÑA S.A.S.', 'ITAGUI PARQUE', '111005', 0.4, '519595', null, 'S') matching (CUBA_COD);

-- The tax on bank movements and the repairs go to sundry expenses; in the NIIF book, to its sundry
-- expenses account.
update CUENTAS set CUEN_EQNIIF = '519905' where CUEN_COD = '519595' and CUEN_EQNIIF is null;

update or insert into CLASE_EGRESO (CLEG_ID, CLEG_NOMBRE, CLEG_ESTADO) values (1, 'PAGO A PROVEEDORES', 'S') matching (CLEG_ID);
update or insert into CLASE_EGRESO (CLEG_ID, CLEG_NOMBRE, CLEG_ESTADO) values (2, 'MANTENIMIENTO Y REPARACIONES', 'S') matching (CLEG_ID);
update or insert into CLASE_EGRESO (CLEG_ID, CLEG_NOMBRE, CLEG_ESTADO) values (3, 'GASTOS GENERALES', 'S') matching (CLEG_ID);

update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (62, 'CE01', '000001', 'N', 'N', '02', '01', '01', 'CE', 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (72, 'BC01', '000001', 'N', 'N', '01', '01', null, 'CE', 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (72, 'BC02', '000001', 'N', 'N', '01', '01', null, 'CE', 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (73, 'BC02', '000001', 'N', 'N', '01', '01', null, 'CE', 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (77, 'DC01', '000001', 'N', 'N', '01', '01', null, 'BA', 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);

update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CE', 'COMPROBANTES DE EGRESO') matching (TICO_COD);
update or insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_NOMBRE, PRCO_AUTO, PREF_NUMERO) values ('CE', '0000', 'COMPROBANTES DE EGRESO', 'S', '000001') matching (TICO_COD, PRCO_PREF);
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('BA', 'MOVIMIENTOS BANCARIOS') matching (TICO_COD);
update or insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_NOMBRE, PRCO_AUTO, PREF_NUMERO) values ('BA', '0000', 'MOVIMIENTOS BANCARIOS', 'S', '000001') matching (TICO_COD, PRCO_PREF);

-- The disbursements of CE01: cash out of the general cash account, the endorsed cheques out of the bank
-- account they were booked to, the payables into the suppliers' account, the withholdings into theirs,
-- the discounts taken and the exchange differences as recoveries.
update or insert into INTERFAZ_CAJA (INCJ_ID, TIDO_COD, PREF_PRE, INCJ_NOMBRE, TICO_COD, PRCO_PREF, INCJ_CONFIRMAR, INCJ_CENTRO, INCJ_CTACAJA, INCJ_CTACLIENTE, INCJ_CTADTOF, INCJ_CTACXP, INCJ_CTARTFTE, INCJ_CTARTIVA, INCJ_CTARTICA, INCJ_CTARCREE, INCJ_CTADIFCAMBIO, INCJ_USUARIO) values (4, 62, 'CE01', 'EGRESOS MEDELLIN', 'CE', '0000', 'N', 'P', '110505', '130505', '425050', '220505', '236540', '236705', '236805', '236525', '425050', 'ADMIN') matching (INCJ_ID);
update or insert into INTERFAZ_CAJA_CTAS (INCJ_ID, FOPA_ID, INCC_CUENTA) values (4, 2, '111005') matching (INCJ_ID, FOPA_ID);
update or insert into INTERFAZ_CAJA_NIIF (INCJ_ID, INCJ_CTACAJA, INCJ_CTACLIENTE, INCJ_CTADTOF, INCJ_CTACXP, INCJ_CTARTFTE, INCJ_CTARTIVA, INCJ_CTARTICA, INCJ_CTARCREE, INCJ_CTADIFCAMBIO) values (4, '110505', '130505', '425050', '220505', '236540', '236705', '236805', '236540', '425050') matching (INCJ_ID);

-- The returned cheques of DC01: the customer's account for one charged back, the bank for the money the
-- bank took back; the second interface serves the current account alone.
update or insert into INTERFAZ_BANCOS (INBA_ID, INBA_NOMBRE, TIDO_COD, CUBA_COD, PREF_PRE, TICO_COD, PRCO_PREF, INBA_CONFIRMAR, INBA_CENTRO, INBA_CTACLIENTE, INBA_CTADEVOL, INBA_USUARIO) values (1, 'CHEQUES DEVUELTOS', 77, null, 'DC01', 'BA', '0000', 'N', 'P', '130505', '425050', 'ADMIN') matching (INBA_ID);
update or insert into INTERFAZ_BANCOS (INBA_ID, INBA_NOMBRE, TIDO_COD, CUBA_COD, PREF_PRE, TICO_COD, PRCO_PREF, INBA_CONFIRMAR, INBA_CENTRO, INBA_CTACLIENTE, INBA_CTADEVOL, INBA_USUARIO) values (2, 'CHEQUES DEVUELTOS CUENTA CORRIENTE', 77, 1, 'DC01', 'BA', '0000', 'S', 'P', '130505', '425050', 'ADMIN') matching (INBA_ID);
update or insert into INTERFAZ_BANCOS_NIIF (INBA_ID, INBA_CTACLIENTE, INBA_CTADEVOL, INBA_CTABANCO) values (1, '130505', '425050', null) matching (INBA_ID);
update or insert into INTERFAZ_BANCOS_NIIF (INBA_ID, INBA_CTACLIENTE, INBA_CTADEVOL, INBA_CTABANCO) values (2, '130505', '425050', '111005') matching (INBA_ID);

update or insert into CONFIGURACION values ('BANCOS', 'DEVOLUCIONES', 'CONSECUTIVOS POR CUENTA', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);

set term ^ ;

execute block as
declare N bigint;
begin
  N = (select coalesce(max(INCJ_ID), 0) from INTERFAZ_CAJA);
  if (N > gen_id(GEN_INTERFAZ_CAJA, 0)) then
    N = gen_id(GEN_INTERFAZ_CAJA, N - gen_id(GEN_INTERFAZ_CAJA, 0));
  N = (select coalesce(max(INBA_ID), 0) from INTERFAZ_BANCOS);
  if (N > gen_id(GEN_INTERFAZ_BANCOS, 0)) then
    N = gen_id(GEN_INTERFAZ_BANCOS, N - gen_id(GEN_INTERFAZ_BANCOS, 0));
end^

execute block as
declare HOY date;
declare F1 integer;
declare F1NUM varchar(10);
declare F2 integer;
declare F2NUM varchar(10);
declare F3 integer;
declare F3NUM varchar(10);
declare F5 integer;
declare F5NUM varchar(10);
declare F6 integer;
declare F6NUM varchar(10);
declare FV2 integer;
declare FV2NIT varchar(20);
declare FV2SUC varchar(10);
declare NOMBRE varchar(60);
begin
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  select FACO_ID, FACO_NUMPROV from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000001' and FACO_ANULADO = 'N' into :F1, :F1NUM;
  select FACO_ID, FACO_NUMPROV from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000002' and FACO_ANULADO = 'N' into :F2, :F2NUM;
  select FACO_ID, FACO_NUMPROV from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000003' and FACO_ANULADO = 'N' into :F3, :F3NUM;
  select FACO_ID, FACO_NUMPROV from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000005' and FACO_ANULADO = 'N' into :F5, :F5NUM;
  select FACO_ID, FACO_NUMPROV from FACTURAS_COMPRA where PREF_PRE = 'FCP' and FACO_NUMERO = '000006' and FACO_ANULADO = 'N' into :F6, :F6NUM;
  select FACT_ID, TERC_NIT, FACT_SUCURSAL from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000002' and FACT_ANULADO = 'N'
    into :FV2, :FV2NIT, :FV2SUC;
  if (F1 is null or F2 is null or F3 is null or F5 is null or F6 is null or FV2 is null
      or exists (select 1 from EGRESOS where EGRE_ID in (1, 2, 3, 4, 5))
      or exists (select 1 from DEVOLUCION_CHEQUES where DVCH_ID in (1, 2, 3))) then
    exit;

  -- CE01 000001: 100,000 of FCP000001 (97,500 paid and a withholding of 2,500) and the 17,322.80 left of
  -- FCP000005: 114,822.80 = 10,000 in cash, the customer cheque 120034 (15,000) endorsed out of the till
  -- and the cheque 004521 of the current account (89,822.80).
  NOMBRE = (select TERC_NOM from TERCEROS where TERC_NIT = '860012345');
  insert into EGRESOS (EGRE_ID, TIDO_COD, PREF_PRE, EGRE_NUMERO, EGRE_FECHA, EGRE_CONC, EGRE_MONTO, EGRE_RTFTEMONTO, EGRE_OBS,
                       EGRE_TIPOMOVBCO, EGRE_IDMOVBCO, EGRE_NOMTERC, TERC_NIT, EGRE_TIPO, CAJA_ID, CLEG_ID, EGRE_TRM, EGRE_MONEDA,
                       EGRE_IDINTER, EGRE_USUARIO, EGRE_ANULADO, EGRE_TRANSMIT, NUMOK, SUCU_ID)
    values (1, 62, 'CE01', '000001', dateadd(-6 day to :HOY), 'Pago facturas JD-8841 y JD-8907', 114822.80, 2500,
            'Cheque entregado al mensajero del proveedor', 'CH', 1, :NOMBRE, '860012345', '1', 1, 1, 0, 0, 4, 'ADMIN', 'N', 'N', 'S', 1);
  insert into EGRESOS_DETALLE (EGRE_ID, EGDE_ITEM, EGDE_TIPODOC, EGDE_IDDOC, EGDE_PREFIJO, EGDE_NUMERO, EGDE_NUMPROV, EGDE_ABONO,
                               EGDE_RTFTE, EGDE_ANULADO, EGDE_TRANSMIT)
    values (1, 1, 21, :F1, 'FCP', '000001', :F1NUM, 97500, 2500, 'N', 'N');
  insert into EGRESOS_DETALLE (EGRE_ID, EGDE_ITEM, EGDE_TIPODOC, EGDE_IDDOC, EGDE_PREFIJO, EGDE_NUMERO, EGDE_NUMPROV, EGDE_ABONO,
                               EGDE_ANULADO, EGDE_TRANSMIT)
    values (1, 2, 21, :F5, 'FCP', '000005', :F5NUM, 17322.80, 'N', 'N');
  insert into EGRESOS_CAJA (EGRE_ID, EGCA_ITEM, CAJA_ID, FOPA_ID, EGCA_FECHA, EGCA_MONTO, EGCA_ANULADO, EGCA_TRANSMIT)
    values (1, 1, 1, 1, dateadd(-6 day to :HOY), 10000, 'N', 'N');
  insert into EGRESOS_CAJA (EGRE_ID, EGCA_ITEM, CAJA_ID, FOPA_ID, EGCA_BANCO, EGCA_CUENTA, EGCA_NUMERO, EGCA_FECHA, EGCA_MONTO,
                            EGCA_ANULADO, EGCA_TRANSMIT)
    values (1, 2, 1, 2, '51', '4455667788', '120034', dateadd(-12 day to :HOY), 15000, 'N', 'N');
  insert into EGRESOS_BANCO (EGRE_ID, EGBC_TIPOBCO, CUBA_COD, EGBC_NUMERO, EGBC_FECHA, PRBA_PREF, EGBC_BENEF, EGBC_MONTO,
                             EGBC_CONCEPTO, EGBC_GMF, EGBC_ANULADO, EGBC_TRANSMIT)
    values (1, 72, 1, '004521', dateadd(-6 day to :HOY), 'BC01', :NOMBRE, 89822.80, 'Pago facturas JD-8841 y JD-8907', 'N', 'N', 'N');

  -- CE01 000002: 200,000 of FCP000006 by a withdrawal of the savings account, with the tax on it, in
  -- dollars at 4000 (50 dollars).
  NOMBRE = (select TERC_NOM from TERCEROS where TERC_NIT = '805034567');
  insert into EGRESOS (EGRE_ID, TIDO_COD, PREF_PRE, EGRE_NUMERO, EGRE_FECHA, EGRE_CONC, EGRE_MONTO, EGRE_NOMTERC, TERC_NIT, EGRE_TIPO,
                       CAJA_ID, CLEG_ID, EGRE_TRM, EGRE_MONEDA, EGRE_IDINTER, EGRE_USUARIO, EGRE_ANULADO, EGRE_TRANSMIT, NUMOK,
                       SUCU_ID, EGRE_TIPOMOVBCO, EGRE_IDMOVBCO)
    values (2, 62, 'CE01', '000002', dateadd(-5 day to :HOY), 'Abono factura PP-3306', 200000, :NOMBRE, '805034567', '1',
            null, 1, 4000, 840, 4, 'ADMIN', 'N', 'N', 'S', 1, 'RT', 2);
  insert into EGRESOS_DETALLE (EGRE_ID, EGDE_ITEM, EGDE_TIPODOC, EGDE_IDDOC, EGDE_PREFIJO, EGDE_NUMERO, EGDE_NUMPROV, EGDE_ABONO,
                               EGDE_ANULADO, EGDE_TRANSMIT)
    values (2, 1, 21, :F6, 'FCP', '000006', :F6NUM, 200000, 'N', 'N');
  insert into EGRESOS_BANCO (EGRE_ID, EGBC_TIPOBCO, CUBA_COD, EGBC_NUMERO, EGBC_FECHA, PRBA_PREF, EGBC_BENEF, EGBC_MONTO,
                             EGBC_CONCEPTO, EGBC_GMF, EGBC_ANULADO, EGBC_TRANSMIT)
    values (2, 73, 2, '000318', dateadd(-5 day to :HOY), 'BC02', :NOMBRE, 200000, 'Abono factura PP-3306', 'S', 'N', 'N');

  -- CE01 000003: 150,000 of FCP000002: 120,000 in cash of the treasury till and 30,000 of the customer
  -- invoice FV000002 crossed.
  NOMBRE = (select TERC_NOM from TERCEROS where TERC_NIT = '890900123');
  insert into EGRESOS (EGRE_ID, TIDO_COD, PREF_PRE, EGRE_NUMERO, EGRE_FECHA, EGRE_CONC, EGRE_MONTO, EGRE_NOMTERC, TERC_NIT, EGRE_TIPO,
                       CAJA_ID, CLEG_ID, EGRE_TRM, EGRE_MONEDA, EGRE_IDINTER, EGRE_USUARIO, EGRE_ANULADO, EGRE_TRANSMIT, NUMOK, SUCU_ID)
    values (3, 62, 'CE01', '000003', dateadd(-4 day to :HOY), 'Abono QV-10233 con cruce de cuentas', 150000, :NOMBRE, '890900123', '1',
            3, 1, 0, 0, 4, 'ADMIN', 'N', 'N', 'S', 1);
  insert into EGRESOS_DETALLE (EGRE_ID, EGDE_ITEM, EGDE_TIPODOC, EGDE_IDDOC, EGDE_PREFIJO, EGDE_NUMERO, EGDE_NUMPROV, EGDE_ABONO,
                               EGDE_ANULADO, EGDE_TRANSMIT)
    values (3, 1, 21, :F2, 'FCP', '000002', :F2NUM, 150000, 'N', 'N');
  insert into EGRESOS_CAJA (EGRE_ID, EGCA_ITEM, CAJA_ID, FOPA_ID, EGCA_FECHA, EGCA_MONTO, EGCA_ANULADO, EGCA_TRANSMIT)
    values (3, 1, 3, 1, dateadd(-4 day to :HOY), 120000, 'N', 'N');
  insert into EGRESOS_CRUCEC (EGRE_ID, EGCC_ITEM, EGCC_TIPODOC, EGCC_IDDOC, EGCC_PREFIJO, EGCC_NUMERO, EGCC_SUCURSAL, EGCC_ABONO,
                              EGCC_ANULADO, EGCC_TRANSMIT)
    values (3, 1, 31, :FV2, 'FV', '000002', :FV2SUC, 30000, 'N', 'N');

  -- CE01 000004: a repair of the packing line paid in cash, to expenses.
  NOMBRE = (select TERC_NOM from TERCEROS where TERC_NIT = '811023456');
  insert into EGRESOS (EGRE_ID, TIDO_COD, PREF_PRE, EGRE_NUMERO, EGRE_FECHA, EGRE_CONC, EGRE_MONTO, EGRE_NOMTERC, TERC_NIT, EGRE_TIPO,
                       CAJA_ID, CLEG_ID, EGRE_TRM, EGRE_MONEDA, EGRE_IDINTER, EGRE_USUARIO, EGRE_ANULADO, EGRE_TRANSMIT, NUMOK, SUCU_ID)
    values (4, 62, 'CE01', '000004', dateadd(-3 day to :HOY), 'Reparacion banda de empaque', 85000, :NOMBRE, '811023456', '3',
            1, 2, 0, 0, 4, 'ADMIN', 'N', 'N', 'S', 1);
  insert into EGRESOS_CAJA (EGRE_ID, EGCA_ITEM, CAJA_ID, FOPA_ID, EGCA_FECHA, EGCA_MONTO, EGCA_ANULADO, EGCA_TRANSMIT)
    values (4, 1, 1, 1, dateadd(-3 day to :HOY), 85000, 'N', 'N');
  insert into EGRESOS_CONTABILIDAD (EGRE_ID, EGCO_ITEM, CUEN_COD, EGCO_NIT, EGCO_PROY, EGCO_CENTRO, EGCO_SUBC, EGCO_CONC,
                                    EGCO_BASEM, EGCO_PORC, EGCO_DEBITOS, EGCO_CREDITOS)
    values (4, 1, '519595', '811023456', '01', '01', '02', 'Reparacion banda de empaque', 0, 0, 85000, 0);

  -- CE01 000005, annulled: the invoice owes again what it paid.
  NOMBRE = (select TERC_NOM from TERCEROS where TERC_NIT = '830056789');
  insert into EGRESOS (EGRE_ID, TIDO_COD, PREF_PRE, EGRE_NUMERO, EGRE_FECHA, EGRE_CONC, EGRE_MONTO, EGRE_NOMTERC, TERC_NIT, EGRE_TIPO,
                       CAJA_ID, CLEG_ID, EGRE_TRM, EGRE_MONEDA, EGRE_IDINTER, EGRE_USUARIO, EGRE_ANULADO, EGRE_TRANSMIT, NUMOK, SUCU_ID)
    values (5, 62, 'CE01', '000005', dateadd(-2 day to :HOY), 'Abono factura IA-77810', 40000, :NOMBRE, '830056789', '1',
            1, 1, 0, 0, 4, 'ADMIN', 'N', 'N', 'S', 1);
  insert into EGRESOS_DETALLE (EGRE_ID, EGDE_ITEM, EGDE_TIPODOC, EGDE_IDDOC, EGDE_PREFIJO, EGDE_NUMERO, EGDE_NUMPROV, EGDE_ABONO,
                               EGDE_ANULADO, EGDE_TRANSMIT)
    values (5, 1, 21, :F3, 'FCP', '000003', :F3NUM, 40000, 'N', 'N');
  insert into EGRESOS_CAJA (EGRE_ID, EGCA_ITEM, CAJA_ID, FOPA_ID, EGCA_FECHA, EGCA_MONTO, EGCA_ANULADO, EGCA_TRANSMIT)
    values (5, 1, 1, 1, dateadd(-2 day to :HOY), 40000, 'N', 'N');
  update EGRESOS set EGRE_ANULADO = 'S' where EGRE_ID = 5;
  execute procedure GRABE_RAZON_AUDITORIA(62, 5, 'A', 'Egreso girado al proveedor equivocado', 0);

  -- DC01 000001: the cheque 000777 the clinic paid RC01 000800 with, returned for lack of funds.
  NOMBRE = (select TERC_NOM from TERCEROS where TERC_NIT = '860345678');
  insert into DEVOLUCION_CHEQUES (DVCH_ID, TIDO_COD, CUBA_COD, PRBA_PREF, DVCH_NUMDOC, DVCH_FECHA, DVCH_CONC, DVCH_BANCO, DVCH_CUENTA,
                                  DVCH_NROCH, DVCH_FECCH, DVCH_MONTO, DVCH_CARTERA, TERC_NIT, DVCH_NOMTERC, DVCH_ANULADO, CAJA_ID,
                                  COBR_COD, VEND_COD, DVCH_SUCURSAL, DVCH_USUARIO, DVCH_TRANSMIT, NUMOK)
    values (1, 77, 1, 'DC01', '000001', dateadd(-3 day to :HOY), 'Cheque devuelto por fondos insuficientes', '07', '1234567890',
            '000777', dateadd(-10 day to :HOY), 50000, 'S', '860345678', :NOMBRE, 'N', 1, 1, 1, '01', 'ADMIN', 'N', 'S');

  -- DC01 000002: returned for a wrong signature; the supermarket replaced it the same day.
  NOMBRE = (select TERC_NOM from TERCEROS where TERC_NIT = '900567890');
  insert into DEVOLUCION_CHEQUES (DVCH_ID, TIDO_COD, CUBA_COD, PRBA_PREF, DVCH_NUMDOC, DVCH_FECHA, DVCH_CONC, DVCH_BANCO, DVCH_CUENTA,
                                  DVCH_NROCH, DVCH_FECCH, DVCH_MONTO, DVCH_CARTERA, TERC_NIT, DVCH_NOMTERC, DVCH_ANULADO, CAJA_ID,
                                  DVCH_SUCURSAL, DVCH_USUARIO, DVCH_TRANSMIT, NUMOK)
    values (2, 77, 2, 'DC01', '000002', dateadd(-2 day to :HOY), 'Cheque devuelto por firma no registrada', '01', '3300112233',
            '556677', dateadd(-7 day to :HOY), 68500, 'N', '900567890', :NOMBRE, 'N', 1, '01', 'ADMIN', 'N', 'S');

  -- DC01 000003, annulled: the bank had returned the cheque by mistake.
  NOMBRE = (select TERC_NOM from TERCEROS where TERC_NIT = '860345678');
  insert into DEVOLUCION_CHEQUES (DVCH_ID, TIDO_COD, CUBA_COD, PRBA_PREF, DVCH_NUMDOC, DVCH_FECHA, DVCH_CONC, DVCH_BANCO, DVCH_CUENTA,
                                  DVCH_NROCH, DVCH_FECCH, DVCH_MONTO, DVCH_CARTERA, TERC_NIT, DVCH_NOMTERC, DVCH_ANULADO, CAJA_ID,
                                  DVCH_SUCURSAL, DVCH_USUARIO, DVCH_TRANSMIT, NUMOK)
    values (3, 77, 1, 'DC01', '000003', dateadd(-1 day to :HOY), 'Cheque devuelto', '07', '1234567890', '000781',
            dateadd(-9 day to :HOY), 20000, 'S', '860345678', :NOMBRE, 'N', 1, '01', 'ADMIN', 'N', 'S');
  update DEVOLUCION_CHEQUES set DVCH_ANULADO = 'S' where DVCH_ID = 3;
  execute procedure GRABE_RAZON_AUDITORIA(77, 3, 'A', 'El banco devolvio el cheque por error', 0);
end^

-- The sequences are moved past the ids written above, never back (an upgrade runs this script again).
execute block as
declare N bigint;
begin
  N = (select coalesce(max(EGRE_ID), 0) from EGRESOS);
  if (N > gen_id(GEN_EGRESOS, 0)) then
    N = gen_id(GEN_EGRESOS, N - gen_id(GEN_EGRESOS, 0));
  N = (select coalesce(max(DVCH_ID), 0) from DEVOLUCION_CHEQUES);
  if (N > gen_id(GEN_DEVOLUCION_CHEQUES, 0)) then
    N = gen_id(GEN_DEVOLUCION_CHEQUES, N - gen_id(GEN_DEVOLUCION_CHEQUES, 0));
end^

set term ; ^
