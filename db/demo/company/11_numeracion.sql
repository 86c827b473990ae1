-- Demo company 001: voucher types, a project with its cost centres, and the prefixes of the
-- inventory documents. Every type has the general prefix 0000 for all branches; entries and exits
-- also have one prefix per branch.
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CC', 'CAMBIOS DE COSTO') matching (TICO_COD);
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('EI', 'ENTRADAS DE INVENTARIO') matching (TICO_COD);
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('SI', 'SALIDAS DE INVENTARIO') matching (TICO_COD);
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('TI', 'TRASLADOS DE INVENTARIO') matching (TICO_COD);
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('AI', 'AJUSTES DE INVENTARIO') matching (TICO_COD);
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('EN', 'ENSAMBLES Y DESENSAMBLES') matching (TICO_COD);
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('PR', 'PRODUCCION') matching (TICO_COD);
update or insert into PROYECTOS (PROY_COD, PROY_NOM) values ('01', 'OPERACION COMERCIAL') matching (PROY_COD);
update or insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('01', '01', 'BODEGA PRINCIPAL MEDELLIN') matching (PROY_COD, CENT_COD);
update or insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('01', '02', 'SUCURSAL ITAGUI') matching (PROY_COD, CENT_COD);
update or insert into SUBCENTROS (PROY_COD, CENT_COD, SUBC_COD, SUBC_NOM) values ('01', '01', '01', 'RECIBO DE MERCANCIA') matching (PROY_COD, CENT_COD, SUBC_COD);

update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (10, '0000', '000001', 'S', 'N', '01', '01', null, 'CC', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (11, '0000', '000001', 'S', 'N', '01', '01', null, 'EI', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (12, '0000', '000001', 'S', 'N', '01', '01', null, 'SI', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (13, '0000', '000001', 'S', 'N', '01', '01', null, 'TI', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (14, '0000', '000001', 'S', 'N', '01', '01', null, 'AI', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (15, '0000', '000001', 'S', 'N', '01', '01', null, 'EN', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (16, '0000', '000001', 'S', 'N', '01', '01', null, 'EN', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (17, '0000', '000001', 'S', 'N', '01', '01', null, null, 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (18, '0000', '000001', 'S', 'N', '01', '01', null, null, 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (19, '0000', '000001', 'S', 'N', '01', '01', null, null, 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (20, '0000', '000001', 'S', 'N', '01', '01', null, 'PR', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (27, '0000', '000001', 'S', 'N', '01', '01', null, null, 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (28, '0000', '000001', 'S', 'N', '01', '01', null, 'PR', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (29, '0000', '000001', 'S', 'N', '01', '01', null, 'PR', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (11, 'MED', '000001', 'S', 'N', '01', '01', '01', 'EI', 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (11, 'ITA', '000001', 'S', 'N', '01', '02', null, 'EI', 2, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (12, 'MED', '000001', 'S', 'N', '01', '01', null, 'SI', 1, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (12, 'ITA', '000001', 'S', 'N', '01', '02', null, 'SI', 2, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);

-- The warehouse keeper of Itagüí uses the prefixes of his branch.
update or insert into PREFIJOS_USUARIO (TIDO_COD, PREF_PRE, USER_COD) values (11, 'ITA', 'BODEGUERO') matching (TIDO_COD, PREF_PRE, USER_COD);
update or insert into PREFIJOS_USUARIO (TIDO_COD, PREF_PRE, USER_COD) values (12, 'ITA', 'BODEGUERO') matching (TIDO_COD, PREF_PRE, USER_COD);
