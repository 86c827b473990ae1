-- Demo company 001: how the transfer screen works, as an administrator leaves it set (the settings it
-- shares with the entry and exit screens are in 55_configuracion_entradas.sql and
-- 57_configuracion_salidas.sql). The clerk decides whether a delivery is confirmed when the transfer is
-- saved (no policy); inventory orders are not part of the program, so neither their number nor their
-- codes are asked for.

update or insert into CONFIGURACION values ('INVENTARIO', 'TRASLADOS', 'ACTIVAR SIEMPRE LA ENTREGA CONFIRMADA EN TRASLADOS', '') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'TRASLADOS', 'NUMERO DE ORDEN OBLIGATORIO', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'TRASLADOS', 'VERIFICAR CODIGOS DE LA ORDEN', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'TRASLADOS', 'PERMITIR AGREGAR ITEMS ALA ORDEN DE SALIDA', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
-- A transfer's order picker keeps to the user's branch.
update or insert into CONFIGURACION values ('INVENTARIO', 'TRASLADOS', 'VER ORDENES DE INVENTARIO DE TODAS LAS AGENCIAS', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
