-- The sales invoice search: how many days back a search without text lists (0: every day).
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'NUMERO DE DIAS PARA BUSCAR DOCUMENTOS', '0') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
