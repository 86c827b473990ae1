-- BODEGUERO may search entries and exits and see item movements, but not register documents.
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 1, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 11, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 21, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 20, 'N') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 140, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 141, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 142, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);

-- JEFECOMPRA, the purchase chief: consults the purchase documents and orders, approves orders up to
-- COMPRAS / ORDENES "MONTO MAXIMO DE ORDEN DE COMPRA APROBADA POR JEFE DE COMPRAS", and reaches them
-- from the stock query, the stock popup (with costs) and the item movements.
update or insert into ACCESO_USUARIO values ('JEFECOMPRA', 'INVENTARIO', 4, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('JEFECOMPRA', 'INVENTARIO', 5, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('JEFECOMPRA', 'COMPRAS', 21, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('JEFECOMPRA', 'COMPRAS', 31, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('JEFECOMPRA', 'COMPRAS', 41, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('JEFECOMPRA', 'COMPRAS', 61, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('JEFECOMPRA', 'COMPRAS', 63, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('JEFECOMPRA', 'INVENTARIO', 1, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('JEFECOMPRA', 'INVENTARIO', 11, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('JEFECOMPRA', 'INVENTARIO', 21, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('JEFECOMPRA', 'INVENTARIO', 140, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('JEFECOMPRA', 'INVENTARIO', 141, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('JEFECOMPRA', 'INVENTARIO', 142, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
