-- Demo company 001: the maker's program with its modules and a few options, and two advisers.
update or insert into PROGRAMAS (PROG_ID, PROG_NOM) values (1, 'VELQUOR ERP') matching (PROG_ID);
update or insert into MODULOS (MODU_ID, MODU_NOMBRE, PROG_ID) values (10, 'GENERAL', 1) matching (MODU_ID);
update or insert into MODULOS (MODU_ID, MODU_NOMBRE, PROG_ID) values (11, 'INVENTARIO', 1) matching (MODU_ID);
update or insert into MODULOS (MODU_ID, MODU_NOMBRE, PROG_ID) values (12, 'FACTURACION', 1) matching (MODU_ID);
update or insert into MODULOS (MODU_ID, MODU_NOMBRE, PROG_ID) values (13, 'CONTABILIDAD', 1) matching (MODU_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (1, 11, 1, 'ENTRADAS') matching (MODU_ID, OPCI_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (2, 11, 1, 'SALIDAS') matching (MODU_ID, OPCI_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (3, 11, 1, 'TRASLADOS') matching (MODU_ID, OPCI_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (4, 11, 1, 'RECALCULO DE SALDOS') matching (MODU_ID, OPCI_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (1, 12, 1, 'FACTURAS DE VENTA') matching (MODU_ID, OPCI_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (1, 13, 1, 'COMPROBANTES') matching (MODU_ID, OPCI_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (1, 10, 1, 'USUARIOS') matching (MODU_ID, OPCI_ID);
update or insert into ASESORES (ASES_ID, ASES_NOMBRE) values (1, 'LAURA MENDEZ') matching (ASES_ID);
update or insert into ASESORES (ASES_ID, ASES_NOMBRE) values (2, 'JORGE SALCEDO') matching (ASES_ID);
