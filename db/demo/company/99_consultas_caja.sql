-- Demo company 001: the settings the cash receipts' consultation reads (the exchange rate's is the
-- receivables' own, db/demo/company/36_notas_clientes.sql). The payment's application date for the
-- commissions is not asked.
update or insert into CONFIGURACION values ('CAJA', 'RECIBOS', 'PREGUNTAR FECHA DE APLICACION DEL PAGO QUE SE USA EN COMISIONES', 'NO')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
