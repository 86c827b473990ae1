-- Demo company 001: how the prices of an item are suggested and shown. Percentages by margin, computed
-- back when a price is typed, and the costs shown on the prices screens.
update or insert into CONFIGURACION values ('FACTURACION', 'ARTICULOS', 'SUGERIR PRECIOS CON PORCENTAJE DE MARGEN O UTILIDAD', 'MARGEN') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'ARTICULOS', 'CALCULAR EL PORCENTAJE DE UTILIDAD/MARGEN AL DIGITAR PRECIO FIJO MANUAL', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'ARTICULOS', 'VER COSTOS EN CONSULTA DE PRECIOS', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
