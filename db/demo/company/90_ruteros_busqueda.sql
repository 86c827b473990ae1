-- Demo company 001: the route sheet search lists the sheets not yet confirmed.
update or insert into CONFIGURACION values ('FACTURACION', 'RUTERO', 'MOSTRAR RUTEROS CONFIRMADOS EN BUSQUEDA DE RUTEROS', 'NO')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
