-- Demo company 001: how the adjustment screen works, as an administrator leaves it set. Warehouse 01 is
-- counted by stands (its shelves, 20_items.sql); typing an item shows its book stock and proposes it as
-- the count; one line per item; the warehouse keeper (BODEGUERO) registers and looks up counts, an
-- administrator confirms them.

update or insert into CONFIGURACION values ('INVENTARIO', 'AJUSTES', 'PERMITIR VARIAS OCURRENCIAS DEL MISMO ARTICULO EN EL AJUSTE', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'AJUSTES', 'VER EXISTENCIA DE ARTICULOS DESDE LOS AJUSTES', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'AJUSTES', 'TRAER AUTOMATICAMENTE LOS ARTICULOS DEL STAND', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'AJUSTES', 'SUGERIR CODIGO DE ARTICULO SIGUIENTE EN AJUSTES DE EXISTENCIAS', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'AJUSTES', 'HACER AJUSTES POR CONTEO FISICO POR STAND', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'AJUSTES', 'VER EXISTENCIA ANTERIOR AL HACER AJUSTES DE INVENTARIO', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);

-- The soaps' shelf of aisle 4, counted by stand.
update or insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_DESC, STAND_MAX, STAND_MIN) values ('400101', '01', 'P4-E01-N1', 'PASILLO 4 ESTANTE 01 JABONES', null, null) matching (ARTI_COD, STAND_BODEGA);
update or insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_DESC, STAND_MAX, STAND_MIN) values ('400103', '01', 'P4-E01-N1', 'PASILLO 4 ESTANTE 01 JABONES', null, null) matching (ARTI_COD, STAND_BODEGA);
update or insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_DESC, STAND_MAX, STAND_MIN) values ('400104', '01', 'P4-E01-N1', 'PASILLO 4 ESTANTE 01 JABONES', null, null) matching (ARTI_COD, STAND_BODEGA);
update or insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_DESC, STAND_MAX, STAND_MIN) values ('400105', '01', 'P4-E01-N1', 'PASILLO 4 ESTANTE 01 JABONES', null, null) matching (ARTI_COD, STAND_BODEGA);
update or insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_DESC, STAND_MAX, STAND_MIN) values ('400107', '01', 'P4-E01-N1', 'PASILLO 4 ESTANTE 01 JABONES', null, null) matching (ARTI_COD, STAND_BODEGA);
update or insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_DESC, STAND_MAX, STAND_MIN) values ('400108', '01', 'P4-E01-N1', 'PASILLO 4 ESTANTE 01 JABONES', null, null) matching (ARTI_COD, STAND_BODEGA);
update or insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_DESC, STAND_MAX, STAND_MIN) values ('400109', '01', 'P4-E01-N1', 'PASILLO 4 ESTANTE 01 JABONES', null, null) matching (ARTI_COD, STAND_BODEGA);

update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 40, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 41, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
