-- The settings the purchase documents' consultations read: the lines' warehouse and lot columns, and the
-- slaughter tax's account (none: the box stays hidden).

update or insert into CONFIGURACION values ('COMPRAS', 'DOCUMENTOS', 'PERMITIR CAMBIAR BODEGA POR ITEM', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('COMPRAS', 'DOCUMENTOS', 'MOSTRAR COLUMNA DE LOTE POR ITEM', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('COMPRAS', 'FACTURAS', 'CUENTA CONTABLE PARA IMPUESTO AL DEGUELLO DE GANADO', '') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
