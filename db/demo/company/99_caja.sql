-- The demo's cash documents beyond the quick receipts (db/demo/company/93_recibos_caja.sql): a voucher
-- form of payment, the provisional receipts' prefix and interface, the NIIF book's accounts of every cash
-- interface, and documents of customer CLINICA SANTA MARIA DEL LAGO (FV000001):
--   RC01 000800  cash and a cheque, with a purchase invoice of QUIMICOS DEL VALLE DE ABURRA (FCP000002)
--                crossed against it, a CREE withholding and an exchange rate; its cheque later went out
--                of the till with a cash transfer
--   RC01 000801  annulled, with its reason
--   RP01 000001  a collector's provisional receipt (cash and a cheque), legalised by RC01 000802
--   RP01 000002  an annulled provisional receipt of DROGUERIAS (FV000005)
-- Every document is dated back from the demo's today; the receipts stay to be posted.

update or insert into FORMAS_PAGO (FOPA_ID, FOPA_NOM, FOPA_BONO) values (6, 'BONO', 'S') matching (FOPA_ID);
update FORMAS_PAGO set FOPA_BONO = 'N' where FOPA_BONO is null;
update CAJAS set CAJA_VALEF = 'S' where CAJA_ID = 3;
update or insert into TIPOS_MONEDA (TIMO_COD, TIMO_NOMBRE) values (1, 'DOLARES') matching (TIMO_COD);

update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (65, 'RP01', '000001', 'N', 'N', '01', '01', null, 'RC', 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);

-- The crossings come out of the suppliers' account; the provisional receipts post to the same accounts.
update INTERFAZ_CAJA set INCJ_CTACXP = '220505' where INCJ_ID in (1, 2) and INCJ_CTACXP is null;
update or insert into INTERFAZ_CAJA (INCJ_ID, TIDO_COD, PREF_PRE, INCJ_NOMBRE, TICO_COD, PRCO_PREF, INCJ_CONFIRMAR, INCJ_CENTRO, INCJ_CTACAJA, INCJ_CTACLIENTE, INCJ_CTACXP, INCJ_USUARIO) values (3, 65, 'RP01', 'RECIBOS PROVISIONALES MEDELLIN', 'RC', '0000', 'N', 'P', '110505', '130505', '220505', 'ADMIN') matching (INCJ_ID);
update or insert into INTERFAZ_CAJA_CTAS (INCJ_ID, FOPA_ID, INCC_CUENTA) values (3, 2, '111005') matching (INCJ_ID, FOPA_ID);
update or insert into INTERFAZ_CAJA_NIIF (INCJ_ID, INCJ_CTACAJA, INCJ_CTACLIENTE, INCJ_CTACXP) values (1, '110505', '130505', '220505') matching (INCJ_ID);
update or insert into INTERFAZ_CAJA_NIIF (INCJ_ID, INCJ_CTACAJA, INCJ_CTACLIENTE, INCJ_CTACXP) values (2, '110505', '130505', '220505') matching (INCJ_ID);
update or insert into INTERFAZ_CAJA_NIIF (INCJ_ID, INCJ_CTACAJA, INCJ_CTACLIENTE, INCJ_CTACXP) values (3, '110505', '130505', '220505') matching (INCJ_ID);
set term ^ ;

execute block as
declare N bigint;
begin
  N = (select coalesce(max(INCJ_ID), 0) from INTERFAZ_CAJA);
  if (N > gen_id(GEN_INTERFAZ_CAJA, 0)) then
    N = gen_id(GEN_INTERFAZ_CAJA, N - gen_id(GEN_INTERFAZ_CAJA, 0));
end^

execute block as
declare HOY date;
declare NIT varchar(20);
declare NOMBRE varchar(60);
declare FACT integer;
declare SUCURSAL varchar(10);
declare FACT5 integer;
declare NIT5 varchar(20);
declare NOMBRE5 varchar(60);
declare COMPRA integer;
declare COMPRANUM varchar(8);
declare DPCA integer;
begin
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  select FACT_ID, TERC_NIT, FACT_NOMCLIENTE, FACT_SUCURSAL from FACTURAS
   where PREF_PRE = 'FV' and FACT_NUMERO = '000001' and FACT_ANULADO = 'N' into :FACT, :NIT, :NOMBRE, :SUCURSAL;
  select FACT_ID, TERC_NIT, FACT_NOMCLIENTE from FACTURAS
   where PREF_PRE = 'FV' and FACT_NUMERO = '000005' and FACT_ANULADO = 'N' into :FACT5, :NIT5, :NOMBRE5;
  select FACO_ID, FACO_NUMPROV from FACTURAS_COMPRA
   where PREF_PRE = 'FCP' and FACO_NUMERO = '000002' and FACO_ANULADO = 'N' into :COMPRA, :COMPRANUM;
  if (FACT is null or FACT5 is null or COMPRA is null or exists (select 1 from RECIBOS_CAJA where RECA_ID in (4, 5, 6))
      or exists (select 1 from RECIBO_PROVISIONAL where RCPR_ID in (1, 2))) then
    exit;

  -- RC01 000800: 150,000 received (cash and a cheque) and 35,000 of a purchase invoice crossed pay
  -- 185,000 of FV000001, which carried a CREE withholding of 1,500.
  insert into RECIBOS_CAJA (RECA_ID, CAJA_ID, TIDO_COD, PREF_PRE, RECA_NUMERO, RECA_FECHA, RECA_CONC, RECA_MONTO, RECA_RTCREEM,
                            RECA_OBS, TERC_NIT, RECA_NOMTERC, RECA_ANULADO, RECA_TRANSMIT, COBR_COD, RECA_USUARIO, RECA_TIMO, RECA_TRM,
                            RECA_FECAPL)
    values (4, 1, 61, 'RC01', '000800', dateadd(-10 day to :HOY), 'Abono FV000001 con cruce de cuentas', 150000, 1500,
            'Cruce con la factura de compra FCP000002', :NIT, :NOMBRE, 'N', 'N', 1, 'ADMIN', 0, 4012.50, dateadd(-9 day to :HOY));
  insert into RECIBOS_CAJA_DETALLE (RECA_ID, RCDE_ITEM, RCDE_TIPODOC, RCDE_IDDOC, RCDE_PREFIJO, RCDE_NUMERO, RCDE_ABONO, RCDE_RCREE,
                                    RCDE_ANULADO, RCDE_TRANSMIT, RCDE_COMIP, RCDE_SUCURSAL)
    values (4, 1, 31, :FACT, 'FV', '000001', 185000, 1500, 'N', 'N', 'Q', :SUCURSAL);
  insert into RECIBOS_CAJA_PAGO (RECA_ID, RCPA_ITEM, FOPA_ID, RCPA_FECHA, RCPA_IVAMONTO, RCPA_MONTO, RCPA_ANULADO, RCPA_TRANSMIT)
    values (4, 1, 1, dateadd(-10 day to :HOY), 0, 100000, 'N', 'N');
  insert into RECIBOS_CAJA_PAGO (RECA_ID, RCPA_ITEM, FOPA_ID, RCPA_BANCO, RCPA_CUENTA, RCPA_NUMERO, RCPA_FECHA, RCPA_IVAMONTO, RCPA_MONTO,
                                 RCPA_ANULADO, RCPA_TRANSMIT)
    values (4, 2, 2, '07', '1234567890', '000777', dateadd(-10 day to :HOY), 0, 50000, 'N', 'N');
  insert into RECIBOS_CAJA_CRUCEC (RECA_ID, RCCR_ITEM, RCCR_TIPODOC, RCCR_IDDOC, RCCR_PREFIJO, RCCR_NUMERO, RCCR_NUMPROV, RCCR_ABONO,
                                   RCCR_ANULADO, RCCR_TRANSMIT)
    values (4, 1, 21, :COMPRA, 'FCP', '000002', substring(:COMPRANUM from 1 for 8), 35000, 'N', 'N');
  -- Its cheque went to the bank with a cash transfer five days ago.
  select DPCA_ID from DOCUMENTOS_PAGO_CAJA where DPCA_TIPOENT = 61 and DPCA_IDENT = 4 and DPCA_ITEMENT = 2 into :DPCA;
  if (DPCA is not null) then
    execute procedure SAQUE_DOCUMENTO_CAJA(:DPCA, 66, 1, 'TC000001', dateadd(-5 day to :HOY));

  -- RC01 000801, annulled: the invoice owes again what it paid.
  insert into RECIBOS_CAJA (RECA_ID, CAJA_ID, TIDO_COD, PREF_PRE, RECA_NUMERO, RECA_FECHA, RECA_CONC, RECA_MONTO, TERC_NIT,
                            RECA_NOMTERC, RECA_ANULADO, RECA_TRANSMIT, COBR_COD, RECA_USUARIO)
    values (5, 1, 61, 'RC01', '000801', dateadd(-8 day to :HOY), 'Ab. Factura FV000001', 50000, :NIT, :NOMBRE, 'N', 'N', 1, 'ADMIN');
  insert into RECIBOS_CAJA_DETALLE (RECA_ID, RCDE_ITEM, RCDE_TIPODOC, RCDE_IDDOC, RCDE_PREFIJO, RCDE_NUMERO, RCDE_ABONO,
                                    RCDE_ANULADO, RCDE_TRANSMIT, RCDE_SUCURSAL)
    values (5, 1, 31, :FACT, 'FV', '000001', 50000, 'N', 'N', :SUCURSAL);
  insert into RECIBOS_CAJA_PAGO (RECA_ID, RCPA_ITEM, FOPA_ID, RCPA_FECHA, RCPA_IVAMONTO, RCPA_MONTO, RCPA_ANULADO, RCPA_TRANSMIT)
    values (5, 1, 1, dateadd(-8 day to :HOY), 0, 50000, 'N', 'N');
  update RECIBOS_CAJA set RECA_ANULADO = 'S' where RECA_ID = 5;
  execute procedure GRABE_RAZON_AUDITORIA(61, 5, 'A', 'Recibo registrado dos veces', 0);

  -- RP01 000001: what the collector took in the field, legalised four days later by RC01 000802.
  insert into RECIBO_PROVISIONAL (RCPR_ID, TIDO_COD, PREF_PRE, RCPR_NUMERO, RCPR_FECHA, TERC_NIT, RCPR_NOMTERC, CAJA_ID, VEND_COD,
                                  RCPR_CONC, RCPR_MONTO, RCPR_OBS, RCPR_ANULADO, RCPR_TRANSMIT, RCPR_USUARIO, NUMOK, SUCU_ID)
    values (1, 65, 'RP01', '000001', dateadd(-12 day to :HOY), :NIT, :NOMBRE, 1, 1, 'Abono FV000001 cobro en ruta', 40000,
            'Cobrado en la visita semanal', 'N', 'N', 'ADMIN', 'S', 1);
  insert into RECIBO_PROVISIONAL_DETALLE (RCPR_ID, RPDE_ITEM, RPDE_TIPODOC, RPDE_IDDOC, RPDE_PREFDOC, RPDE_NUMDOC, RPDE_SUCURSAL,
                                          RPDE_ABONO, RPDE_ANULADO, RPDE_TRANSMIT)
    values (1, 1, 31, :FACT, 'FV', '000001', :SUCURSAL, 40000, 'N', 'N');
  insert into RECIBO_PROVISIONAL_PAGO (RCPR_ID, RPPA_ITEM, FOPA_ID, RPPA_FECHA, RPPA_MONTO, RPPA_ANULADO, RPPA_TRANSMIT)
    values (1, 1, 1, dateadd(-12 day to :HOY), 25000, 'N', 'N');
  insert into RECIBO_PROVISIONAL_PAGO (RCPR_ID, RPPA_ITEM, FOPA_ID, RPPA_BANCO, RPPA_CUENTA, RPPA_NUMERO, RPPA_FECHA, RPPA_MONTO,
                                       RPPA_ANULADO, RPPA_TRANSMIT)
    values (1, 2, 2, '51', '4455667788', '120034', dateadd(-12 day to :HOY), 15000, 'N', 'N');

  insert into RECIBOS_CAJA (RECA_ID, CAJA_ID, TIDO_COD, PREF_PRE, RECA_NUMERO, RECA_FECHA, RECA_CONC, RECA_MONTO, TERC_NIT,
                            RECA_NOMTERC, RECA_ANULADO, RECA_TRANSMIT, COBR_COD, RECA_USUARIO, RECA_PROVISIONAL, RECA_PROVID)
    values (6, 1, 61, 'RC01', '000802', dateadd(-8 day to :HOY), 'Legaliza el provisional RP01000001', 40000, :NIT, :NOMBRE, 'N', 'N',
            1, 'ADMIN', 'RP01000001', 1);
  insert into RECIBOS_CAJA_DETALLE (RECA_ID, RCDE_ITEM, RCDE_TIPODOC, RCDE_IDDOC, RCDE_PREFIJO, RCDE_NUMERO, RCDE_ABONO,
                                    RCDE_ANULADO, RCDE_TRANSMIT, RCDE_SUCURSAL)
    values (6, 1, 31, :FACT, 'FV', '000001', 40000, 'N', 'N', :SUCURSAL);
  insert into RECIBOS_CAJA_PAGO (RECA_ID, RCPA_ITEM, FOPA_ID, RCPA_FECHA, RCPA_IVAMONTO, RCPA_MONTO, RCPA_ANULADO, RCPA_TRANSMIT)
    values (6, 1, 1, dateadd(-8 day to :HOY), 0, 25000, 'N', 'N');
  insert into RECIBOS_CAJA_PAGO (RECA_ID, RCPA_ITEM, FOPA_ID, RCPA_BANCO, RCPA_CUENTA, RCPA_NUMERO, RCPA_FECHA, RCPA_IVAMONTO, RCPA_MONTO,
                                 RCPA_ANULADO, RCPA_TRANSMIT)
    values (6, 2, 2, '51', '4455667788', '120034', dateadd(-12 day to :HOY), 0, 15000, 'N', 'N');

  -- RP01 000002, annulled.
  insert into RECIBO_PROVISIONAL (RCPR_ID, TIDO_COD, PREF_PRE, RCPR_NUMERO, RCPR_FECHA, TERC_NIT, RCPR_NOMTERC, CAJA_ID, VEND_COD,
                                  RCPR_CONC, RCPR_MONTO, RCPR_ANULADO, RCPR_TRANSMIT, RCPR_USUARIO, NUMOK, SUCU_ID)
    values (2, 65, 'RP01', '000002', dateadd(-7 day to :HOY), :NIT5, :NOMBRE5, 1, 3, 'Abono FV000005', 10000, 'N', 'N', 'ADMIN', 'S', 1);
  insert into RECIBO_PROVISIONAL_DETALLE (RCPR_ID, RPDE_ITEM, RPDE_TIPODOC, RPDE_IDDOC, RPDE_PREFDOC, RPDE_NUMDOC, RPDE_ABONO,
                                          RPDE_ANULADO, RPDE_TRANSMIT)
    values (2, 1, 31, :FACT5, 'FV', '000005', 10000, 'N', 'N');
  insert into RECIBO_PROVISIONAL_PAGO (RCPR_ID, RPPA_ITEM, FOPA_ID, RPPA_FECHA, RPPA_MONTO, RPPA_ANULADO, RPPA_TRANSMIT)
    values (2, 1, 1, dateadd(-7 day to :HOY), 10000, 'N', 'N');
  update RECIBO_PROVISIONAL set RCPR_ANULADO = 'S' where RCPR_ID = 2;
  execute procedure GRABE_RAZON_AUDITORIA(65, 2, 'A', 'Recibo provisional extraviado', 0);
end^

-- The sequences are moved past the ids written above, never back (an upgrade runs this script again).
execute block as
declare N bigint;
begin
  N = (select coalesce(max(RECA_ID), 0) from RECIBOS_CAJA);
  if (N > gen_id(GEN_RECIBO_CAJA, 0)) then
    N = gen_id(GEN_RECIBO_CAJA, N - gen_id(GEN_RECIBO_CAJA, 0));
  N = (select coalesce(max(RCPR_ID), 0) from RECIBO_PROVISIONAL);
  if (N > gen_id(GEN_RECIBO_PROVISIONAL, 0)) then
    N = gen_id(GEN_RECIBO_PROVISIONAL, N - gen_id(GEN_RECIBO_PROVISIONAL, 0));
end^

set term ; ^
