-- Demo company 001: the route sheet search lists the sheets not yet confirmed.
update or insert into CONFIGURACION values ('FACTURACION', 'RUTERO', 'MOSTRAR RUTEROS CONFIRMADOS EN BUSQUEDA DE RUTEROS', 'NO')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
-- What the legalisation of a route sheet reads of the billing settings.
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'REDONDEAR SUBTOTAL E IVA POR ITEM', 'NO')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'FILTRAR PREFIJOS POR USUARIO', 'NO')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'INDEPENDIZAR VENDEDORES POR AGENCIA', 'NO')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
