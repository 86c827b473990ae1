-- Cash receipts of the demo: the cash boxes of the two points of sale, the forms of payment, the
-- receipt prefixes of each branch (numbered by hand: the quick receipt proposes the invoice's
-- number) with their cash interfaces, and receipts paying some invoices: FV000002 in two parts,
-- FV000003 whole. FV000001 and FV000005 are still to be paid.

-- The quick receipt shows no commission mark ("T.Com:") in this company.
update or insert into CONFIGURACION values ('FACTURACION', 'FACTURAS', 'ACUMULAR PUNTOS DE VENTAS POR VENDEDOR', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);

update or insert into CAJAS (CAJA_ID, CAJA_NOMBRE, SUCU_ID, CAJA_VALEF) values (1, 'CAJA GENERAL MEDELLIN', 1, 'N') matching (CAJA_ID);
update or insert into CAJAS (CAJA_ID, CAJA_NOMBRE, SUCU_ID, CAJA_VALEF) values (2, 'CAJA ITAGUI', 2, 'N') matching (CAJA_ID);
update or insert into CAJAS (CAJA_ID, CAJA_NOMBRE, SUCU_ID, CAJA_VALEF) values (3, 'CAJA TESORERIA', 0, 'N') matching (CAJA_ID);
update PUNTO_VENTA set CAJA_ID = 1 where PTVT_ID = 1 and CAJA_ID is null;
update PUNTO_VENTA set CAJA_ID = 2 where PTVT_ID = 2 and CAJA_ID is null;

update or insert into FORMAS_PAGO (FOPA_ID, FOPA_NOM) values (1, 'EFECTIVO') matching (FOPA_ID);
update or insert into FORMAS_PAGO (FOPA_ID, FOPA_NOM) values (2, 'CHEQUE') matching (FOPA_ID);
update or insert into FORMAS_PAGO (FOPA_ID, FOPA_NOM) values (3, 'TARJETA DEBITO') matching (FOPA_ID);
update or insert into FORMAS_PAGO (FOPA_ID, FOPA_NOM) values (4, 'TARJETA CREDITO') matching (FOPA_ID);
update or insert into FORMAS_PAGO (FOPA_ID, FOPA_NOM) values (5, 'TRANSFERENCIA') matching (FOPA_ID);

update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (61, 'RC01', '000903', 'N', 'N', '01', '01', null, 'RC', 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (61, 'RC02', '000001', 'N', 'N', '01', '01', null, 'RC', 2, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);

update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('RC', 'RECIBOS DE CAJA') matching (TICO_COD);
update or insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_NOMBRE, PRCO_AUTO, PREF_NUMERO) values ('RC', '0000', 'RECIBOS DE CAJA', 'S', '000001') matching (TICO_COD, PRCO_PREF);

-- Cash into the general cash account, cheques, cards and transfers into the bank.
update or insert into INTERFAZ_CAJA (INCJ_ID, TIDO_COD, PREF_PRE, INCJ_NOMBRE, TICO_COD, PRCO_PREF, INCJ_CONFIRMAR, INCJ_CENTRO, INCJ_CTACAJA, INCJ_CTACLIENTE, INCJ_USUARIO) values (1, 61, 'RC01', 'RECIBOS DE CAJA MEDELLIN', 'RC', '0000', 'N', 'P', '110505', '130505', 'ADMIN') matching (INCJ_ID);
update or insert into INTERFAZ_CAJA (INCJ_ID, TIDO_COD, PREF_PRE, INCJ_NOMBRE, TICO_COD, PRCO_PREF, INCJ_CONFIRMAR, INCJ_CENTRO, INCJ_CTACAJA, INCJ_CTACLIENTE, INCJ_USUARIO) values (2, 61, 'RC02', 'RECIBOS DE CAJA ITAGUI', 'RC', '0000', 'N', 'P', '110505', '130505', 'ADMIN') matching (INCJ_ID);
update or insert into INTERFAZ_CAJA_CTAS (INCJ_ID, FOPA_ID, INCC_CUENTA) values (1, 2, '111005') matching (INCJ_ID, FOPA_ID);
update or insert into INTERFAZ_CAJA_CTAS (INCJ_ID, FOPA_ID, INCC_CUENTA) values (1, 3, '111005') matching (INCJ_ID, FOPA_ID);
update or insert into INTERFAZ_CAJA_CTAS (INCJ_ID, FOPA_ID, INCC_CUENTA) values (1, 4, '111005') matching (INCJ_ID, FOPA_ID);
update or insert into INTERFAZ_CAJA_CTAS (INCJ_ID, FOPA_ID, INCC_CUENTA) values (1, 5, '111005') matching (INCJ_ID, FOPA_ID);
update or insert into INTERFAZ_CAJA_CTAS (INCJ_ID, FOPA_ID, INCC_CUENTA) values (2, 2, '111005') matching (INCJ_ID, FOPA_ID);
alter sequence GEN_INTERFAZ_CAJA restart with 2;

-- The receipts, each with its paid invoice and how it was paid; their triggers write the ledger rows
-- that lower the invoices' balances.
set term ^ ;

execute block as
declare ID integer;
declare PREF varchar(4);
declare NUMERO varchar(6);
declare FECHA date;
declare FACTPREF varchar(4);
declare FACTNUM varchar(8);
declare FOPA integer;
declare MONTO numeric(15,2);
declare FACTID integer;
declare NIT varchar(20);
declare NOMBRE varchar(60);
declare SUCURSAL varchar(10);
begin
  for select 1, 'RC01', '000900', date '2026-11-20', 'FV', '000002', 2, 2000000 from RDB$DATABASE
      union all select 2, 'RC01', '000901', date '2026-12-01', 'FV', '000002', 1, 1000000 from RDB$DATABASE
      union all select 3, 'RC01', '000902', date '2026-11-15', 'FV', '000003', 1, 213093.75 from RDB$DATABASE
      into :ID, :PREF, :NUMERO, :FECHA, :FACTPREF, :FACTNUM, :FOPA, :MONTO do
  begin
    FACTID = null;
    select FACT_ID, TERC_NIT, FACT_NOMCLIENTE, FACT_SUCURSAL from FACTURAS
     where PREF_PRE = :FACTPREF and FACT_NUMERO = :FACTNUM and FACT_ANULADO = 'N'
      into :FACTID, :NIT, :NOMBRE, :SUCURSAL;
    if (FACTID is not null and not exists (select 1 from RECIBOS_CAJA where RECA_ID = :ID)) then
    begin
      insert into RECIBOS_CAJA (RECA_ID, CAJA_ID, TIDO_COD, PREF_PRE, RECA_NUMERO, RECA_FECHA, RECA_CONC, RECA_MONTO,
                                TERC_NIT, RECA_NOMTERC, RECA_ANULADO, RECA_TRANSMIT, COBR_COD, RECA_USUARIO)
        values (:ID, 1, 61, :PREF, :NUMERO, :FECHA, 'Ab. Factura ' || :FACTPREF || :FACTNUM, :MONTO,
                :NIT, :NOMBRE, 'N', 'N', (select min(COBR_COD) from COBRADORES), 'ADMIN');
      insert into RECIBOS_CAJA_DETALLE (RECA_ID, RCDE_ITEM, RCDE_TIPODOC, RCDE_IDDOC, RCDE_PREFIJO, RCDE_NUMERO, RCDE_ABONO,
                                        RCDE_ANULADO, RCDE_TRANSMIT, RCDE_COMIP, RCDE_SUCURSAL)
        values (:ID, 1, 31, :FACTID, :FACTPREF, :FACTNUM, :MONTO, 'N', 'N', 'Q', :SUCURSAL);
      insert into RECIBOS_CAJA_PAGO (RECA_ID, RCPA_ITEM, FOPA_ID, RCPA_BANCO, RCPA_CUENTA, RCPA_NUMERO, RCPA_FECHA,
                                     RCPA_IVAMONTO, RCPA_MONTO, RCPA_ANULADO, RCPA_TRANSMIT)
        values (:ID, 1, :FOPA, iif(:FOPA = 2, '07', null), iif(:FOPA = 2, '1234567890', null), iif(:FOPA = 2, '000451', null),
                :FECHA, 0, :MONTO, 'N', 'N');
    end
  end
end^

-- The receipts stay to be posted (a posting would give the demo's cash accounts movements, and the
-- chart of accounts keeps the flags of an account without movements open to change). The receipts'
-- sequence is moved past the ids written above, never back: an upgrade runs this script again over a
-- company with receipts of its own.
execute block as
declare N bigint;
begin
  N = (select coalesce(max(RECA_ID), 0) from RECIBOS_CAJA);
  if (N > gen_id(GEN_RECIBO_CAJA, 0)) then
    N = gen_id(GEN_RECIBO_CAJA, N - gen_id(GEN_RECIBO_CAJA, 0));
end^

set term ; ^

