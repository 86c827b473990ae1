-- Demo company 001: its branch, its users, the configuration the program reads, some warehouses.
update or insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE, SUCU_DIRECCION, SUCU_TELEFONOS)
  values (1, 'PRINCIPAL MEDELLIN', 'Calle 10 # 43-12', '604 444 1234') matching (SUCU_ID);
update or insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE, SUCU_DIRECCION, SUCU_TELEFONOS)
  values (2, 'SUCURSAL ITAGUI', 'Carrera 50 # 30-20', '604 377 5566') matching (SUCU_ID);

update or insert into USUARIO (USER_COD, USER_ANOCNT, USER_PERCNT, SUCU_ID, USER_ADMIN) values ('ADMIN', '2026', 12, 1, 'S') matching (USER_COD);
update or insert into USUARIO (USER_COD, USER_ANOCNT, USER_PERCNT, SUCU_ID) values ('BODEGUERO', '2026', 12, 2) matching (USER_COD);
update or insert into USUARIO (USER_COD, USER_ANOCNT, USER_PERCNT, SUCU_ID) values ('JEFECOMPRA', '2026', 12, 1) matching (USER_COD);

update or insert into MOTIVO_ANULACION (MOAN_ID, MOAN_NOM) values (1, 'Digitación') matching (MOAN_ID);
update or insert into MOTIVO_ANULACION (MOAN_ID, MOAN_NOM) values (2, 'Devolución del cliente') matching (MOAN_ID);
update or insert into MOTIVO_ANULACION (MOAN_ID, MOAN_NOM) values (3, 'Documento duplicado') matching (MOAN_ID);

update or insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('BODE_COD', 'Código bodega') matching (NOMBRE);
update or insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('BODE_NOM', 'Nombre bodega') matching (NOMBRE);
update or insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('MOAN_ID', 'Código') matching (NOMBRE);
update or insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('MOAN_NOM', 'Motivo de anulación') matching (NOMBRE);

update or insert into BODEGA (BODE_COD, BODE_NOM) values ('01', 'ALMACEN PRINCIPAL') matching (BODE_COD);
update or insert into BODEGA (BODE_COD, BODE_NOM) values ('02', 'BODEGA ITAGUI') matching (BODE_COD);
update or insert into BODEGA (BODE_COD, BODE_NOM) values ('03', 'PRODUCTO EN PROCESO') matching (BODE_COD);

-- Configuration read at start-up and by the status line.
update or insert into CONFIGURACION values ('GENERAL', 'GENERAL', 'DURACION DE LAS BUSQUEDAS', '2') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('GENERAL', 'GENERAL', 'DURACION DE LAS ADVERTENCIAS', '40') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('GENERAL', 'GENERAL', 'NOMBRE COMPAÑIA', 'DISTRIBUIDORA LA MONTAÑA S.A.S.') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('GENERAL', 'GENERAL', 'PREVISUALIZAR IMPRESION DE DOCUMENTOS', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'EXISTENCIAS', 'CODIGO COMPAÑIA CONSULTA EXISTENCIAS', '') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'GENERAL', 'COLOR VENTANA PRINCIPAL', '22050') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'GENERAL', 'ABRIR CONSULTA DE MOVIMIENTOS AL ENTRAR', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'ENSAMBLES', 'HABILITAR EL CONTROL DE ORDENES DE PRODUCCION', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'POS', 'NOMBRE DEL PERFIL DEL DRIVER OPOS PARA EL SCANNER DE CODIGO DE BARRAS SERIAL O USB', '') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'POS', 'NOMBRE DEL PERFIL DEL DRIVER OPOS PARA LA BALANZA SERIAL/USB', '') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
