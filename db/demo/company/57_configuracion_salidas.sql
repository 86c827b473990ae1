-- Demo company 001: how the stock exit screen works, as an administrator leaves it set (the settings it
-- shares with the entry screen are in 55_configuracion_entradas.sql). A kit typed on an exit leaves as
-- itself; an exit is not copied as an entry into another company; there is no reservation to check
-- codes against; the clerk chooses each lot (the box "Traer lote más antiguo" is not offered, so no lot
-- is proposed on its own).

update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'FACTURAR ITEMS INDIVIDUALES DEL ENSAMBLE CON PRECIO COMO PORCENTAJE DEL PRECIO DEL ENSAMBLE', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'SALIDAS', 'REPLICAR COMO ENTRADA EN OTRA COMPAÑIA', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'SALIDAS', 'VERIFICAR CODIGOS DE LA RESERVA', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'EXISTENCIAS', 'SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
