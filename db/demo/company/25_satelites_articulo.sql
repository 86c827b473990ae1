-- The settings the item's sub-screens read: the price factor of a unit may differ from its quantity
-- factor, and the "suggest" key of the item's accounts takes them from the item's VAT rate.
update or insert into CONFIGURACION values ('INVENTARIO', 'ARTICULOS', 'INACTIVAR FACTOR DE PRECIO DE FORMA QUE SIEMPRE SEA IGUAL AL DE CANTIDAD', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'ARTICULOS', 'OPCION PARA CAMBIAR AUTOMATICAMENTE LAS CTAS CONTABLES DEL ARTICULO', 'IVA') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
