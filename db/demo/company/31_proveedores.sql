-- Demo company 001: how the suppliers are rated (price, delivery, quality, service), the grades of a
-- few suppliers, and commitments agreed with them, some fulfilled, some with reminders due.

update or insert into CRITERIOS_PROVEEDOR (CIPR_COD, CIPR_NOMBRE, CIPR_PESO) values (1, 'PRECIO', 35) matching (CIPR_COD);
update or insert into CRITERIOS_PROVEEDOR (CIPR_COD, CIPR_NOMBRE, CIPR_PESO) values (2, 'CUMPLIMIENTO EN LA ENTREGA', 30) matching (CIPR_COD);
update or insert into CRITERIOS_PROVEEDOR (CIPR_COD, CIPR_NOMBRE, CIPR_PESO) values (3, 'CALIDAD DEL PRODUCTO', 25) matching (CIPR_COD);
update or insert into CRITERIOS_PROVEEDOR (CIPR_COD, CIPR_NOMBRE, CIPR_PESO) values (4, 'SERVICIO POSVENTA', 10) matching (CIPR_COD);

update or insert into PROVEEDOR_CALIFICACION (TERC_NIT, CRPR_COD, PRCA_CALIFICA, PRCA_FECHA, PRCA_OBS, PRCA_USUARIO) values ('890900123', 1, 85, '2026-06-30', 'Precios estables en el semestre', 'ADMIN') matching (TERC_NIT, CRPR_COD);
update or insert into PROVEEDOR_CALIFICACION (TERC_NIT, CRPR_COD, PRCA_CALIFICA, PRCA_FECHA, PRCA_OBS, PRCA_USUARIO) values ('890900123', 2, 70, '2026-06-30', 'Dos pedidos llegaron con retraso', 'ADMIN') matching (TERC_NIT, CRPR_COD);
update or insert into PROVEEDOR_CALIFICACION (TERC_NIT, CRPR_COD, PRCA_CALIFICA, PRCA_FECHA, PRCA_OBS, PRCA_USUARIO) values ('890900123', 3, 95, '2026-06-30', null, 'ADMIN') matching (TERC_NIT, CRPR_COD);
update or insert into PROVEEDOR_CALIFICACION (TERC_NIT, CRPR_COD, PRCA_CALIFICA, PRCA_FECHA, PRCA_OBS, PRCA_USUARIO) values ('890900123', 4, 80, '2026-06-30', null, 'ADMIN') matching (TERC_NIT, CRPR_COD);
update or insert into PROVEEDOR_CALIFICACION (TERC_NIT, CRPR_COD, PRCA_CALIFICA, PRCA_FECHA, PRCA_OBS, PRCA_USUARIO) values ('860012345', 1, 90, '2026-06-30', null, 'ADMIN') matching (TERC_NIT, CRPR_COD);
update or insert into PROVEEDOR_CALIFICACION (TERC_NIT, CRPR_COD, PRCA_CALIFICA, PRCA_FECHA, PRCA_OBS, PRCA_USUARIO) values ('860012345', 2, 95, '2026-06-30', 'Entrega en 24 horas', 'ADMIN') matching (TERC_NIT, CRPR_COD);
update or insert into PROVEEDOR_CALIFICACION (TERC_NIT, CRPR_COD, PRCA_CALIFICA, PRCA_FECHA, PRCA_OBS, PRCA_USUARIO) values ('890904567', 2, 60, '2026-09-30', 'Incumplió dos despachos a la costa', 'ADMIN') matching (TERC_NIT, CRPR_COD);
update or insert into PROVEEDOR_CALIFICACION (TERC_NIT, CRPR_COD, PRCA_CALIFICA, PRCA_FECHA, PRCA_OBS, PRCA_USUARIO) values ('890904567', 4, 75, '2026-09-30', null, 'ADMIN') matching (TERC_NIT, CRPR_COD);

update or insert into COMPROMISOS_PROV (COPR_ID, COPR_NIT, COPR_FECHA, COPR_ASUNTO, COPR_ENCARGADO, COPR_CUMPLIDO, COPR_RECORDAR) values (1, '890900123', '2026-11-20', 'Enviar fichas técnicas y hojas de seguridad de los solventes', 'DIANA ARBELAEZ', 'S', '2026-11-21') matching (COPR_ID);
update or insert into COMPROMISOS_PROV (COPR_ID, COPR_NIT, COPR_FECHA, COPR_ASUNTO, COPR_ENCARGADO, COPR_CUMPLIDO, COPR_RECORDAR) values (2, '890900123', '2026-12-18', 'Reponer las 20 canecas de hipoclorito devueltas por fugas', 'DIANA ARBELAEZ', 'N', '2026-12-19') matching (COPR_ID);
update or insert into COMPROMISOS_PROV (COPR_ID, COPR_NIT, COPR_FECHA, COPR_ASUNTO, COPR_ENCARGADO, COPR_CUMPLIDO, COPR_RECORDAR) values (3, '890900123', '2027-01-15', 'Lista de precios 2027 con descuento por volumen', 'JEFE DE COMPRAS', 'N', '2027-01-16') matching (COPR_ID);
update or insert into COMPROMISOS_PROV (COPR_ID, COPR_NIT, COPR_FECHA, COPR_ASUNTO, COPR_ENCARGADO, COPR_CUMPLIDO, COPR_RECORDAR) values (4, '860012345', '2026-12-22', 'Visita técnica a la bodega para revisar el almacenamiento de detergentes', 'RICARDO PINZON', 'N', '2026-12-23') matching (COPR_ID);
update or insert into COMPROMISOS_PROV (COPR_ID, COPR_NIT, COPR_FECHA, COPR_ASUNTO, COPR_ENCARGADO, COPR_CUMPLIDO, COPR_RECORDAR) values (5, '890904567', '2026-12-16', 'Plan de contingencia para los despachos de fin de año', 'JUAN GUILLERMO VELEZ', 'N', '2026-12-17') matching (COPR_ID);

-- The next commitment takes the number after the demo's.
alter sequence GEN_COMPROMISOS_PROV restart with 5;
