-- The inventory reports' keys: the ABC analysis averages the exits of the last 90 days, and the count
-- sheet prints without the quantity on hand (the counters do not see what the books say).
update or insert into CONFIGURACION values ('INVENTARIO', 'EXISTENCIAS', 'NUMERO DE DIAS PARA PROMEDIO DE SALIDAS POR ARTICULO', '90') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'EXISTENCIAS', 'INCLUIR CANTIDAD EN REPORTE DE PLANILLA DE CONTEO', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
