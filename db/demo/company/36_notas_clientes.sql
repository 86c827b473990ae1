-- Demo company 001: the account of two customers in the receivable ledger (an invoice, a debit note,
-- a cash receipt and a provisional receipt's payment) and a few notes about them. The receivables
-- are kept in the local currency only.
update or insert into CONFIGURACION values ('GENERAL', 'GENERAL', 'PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA', 'NO')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF,
    MVCL_SUCURSAL, MVCL_FECHA, MVCL_VENCE, MVCL_VALOR, MVCL_ANULADO, SUCU_ID, TIMO_COD, MVCL_PREFIJO, MVCL_NUMERO, MVCL_CONCEPTO)
  values ('890301234', 31, 9001, 31, 9001, '01', current_date - 45, current_date - 15, 1500000, 'N', 1, 0,
          'FV01', '00001234', 'Venta de mercancia') matching (MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF);
update or insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF,
    MVCL_SUCURSAL, MVCL_FECHA, MVCL_VENCE, MVCL_VALOR, MVCL_ANULADO, SUCU_ID, TIMO_COD, MVCL_PREFIJO, MVCL_NUMERO, MVCL_CONCEPTO)
  values ('890301234', 41, 9002, 41, 9002, '01', current_date - 20, current_date + 10, 85000, 'N', 1, 0,
          'ND01', '000045', 'Intereses de mora') matching (MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF);
update or insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF,
    MVCL_SUCURSAL, MVCL_FECHA, MVCL_VALOR, MVCL_ANULADO, SUCU_ID, TIMO_COD, MVCL_PREFIJO, MVCL_NUMERO, MVCL_CONCEPTO)
  values ('890301234', 61, 9003, 31, 9001, '01', current_date - 10, -500000, 'N', 1, 0,
          'RC01', '00000310', 'Abono factura FV01-00001234') matching (MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF);
update or insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF,
    MVCL_SUCURSAL, MVCL_FECHA, MVCL_VENCE, MVCL_VALOR, MVCL_ANULADO, SUCU_ID, TIMO_COD, MVCL_PREFIJO, MVCL_NUMERO, MVCL_CONCEPTO)
  values ('901234567', 31, 9004, 31, 9004, '01', current_date - 5, current_date + 25, 320000, 'N', 1, 0,
          'FV01', '00001240', 'Venta de mercancia') matching (MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF);
update or insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF,
    MVCL_SUCURSAL, MVCL_FECHA, MVCL_VALOR, MVCL_ANULADO, SUCU_ID, TIMO_COD, MVCL_PREFIJO, MVCL_NUMERO, MVCL_CONCEPTO,
    MVCL_RECPROV)
  values ('901234567', 44, 9005, 31, 9004, '01', current_date - 2, -120000, 'N', 1, 0,
          'PC01', '000012', 'Pago recogido por el vendedor', 7) matching (MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF);

-- Notes: written without an id, the generator gives one.
insert into NOTAS_CLIENTES (TERC_NIT, TINO_COD, NOCL_FECHA, NOCL_TEXTO, NOCL_ALARMA, NOCL_TIPODOC, NOCL_IDDOC, NOCL_NUMDOC, CLSU_COD)
  select '890301234', 2, current_date - 30, 'Interesado en la linea de aseo institucional', current_date, 0, 0, null, '01'
    from RDB$DATABASE where not exists (select 1 from NOTAS_CLIENTES where TERC_NIT = '890301234' and TINO_COD = 2);
insert into NOTAS_CLIENTES (TERC_NIT, TINO_COD, NOCL_FECHA, NOCL_TEXTO, NOCL_ALARMA, NOCL_TIPODOC, NOCL_IDDOC, NOCL_NUMDOC, CLSU_COD)
  select '890301234', 3, current_date - 8, 'Promete pagar el saldo de la factura el viernes', current_date + 3, 31, 9001,
         'FV01000012', '01'
    from RDB$DATABASE where not exists (select 1 from NOTAS_CLIENTES where TERC_NIT = '890301234' and TINO_COD = 3);
insert into NOTAS_CLIENTES (TERC_NIT, TINO_COD, NOCL_FECHA, NOCL_TEXTO, NOCL_ALARMA, NOCL_TIPODOC, NOCL_IDDOC, NOCL_NUMDOC, CLSU_COD)
  select '901234567', 1, current_date - 3, 'Cambio de administrador: hablar con la señora Rocio', current_date + 27, 0, 0, null, '01'
    from RDB$DATABASE where not exists (select 1 from NOTAS_CLIENTES where TERC_NIT = '901234567');
