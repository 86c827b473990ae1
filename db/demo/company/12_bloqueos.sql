-- Demo company 001: date locks and amounts in words.
-- No company lock: documents may carry any date up to the future limit.
update or insert into CONFIGURACION values ('CONTABILIDAD', 'GENERAL', 'FECHA DE BLOQUEO', '') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('GENERAL', 'GENERAL', 'MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS', '30') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
-- The supervisor password is the company's to set; while it is empty no one goes past a branch lock.
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'CLAVE PARA OMITIR BLOQUEO DE FECHA ADMINISTRATIVO', '') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('GENERAL', 'GENERAL', 'NOMBRE DE LA MONEDA A USAR EN LOS MONTOS EN LETRAS', 'PESOS') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('GENERAL', 'GENERAL', 'FRACCION DE MONEDA EN MONTOS EN LETRAS', 'CENTAVOS') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('GENERAL', 'GENERAL', 'FINAL DE LA CADENA DE MONTOS EN LETRAS', 'M/CTE') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
