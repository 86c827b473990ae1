-- BODEGUERO may search entries and exits and see item movements, but not register documents.
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 1, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 11, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 21, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 20, 'N') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 140, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 141, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 142, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION);
