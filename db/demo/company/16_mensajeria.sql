-- Demo: two messages already read, the note types and the text of the e-mails to customers, and a
-- mail account for ADMIN (its password is kept in the user's stored secrets, never here).
update or insert into MENSAJERIA (MENS_ID, MENS_AUTOR, MENS_DESTINO, MENS_MENSAJE, MENS_NIVEL, MENS_FECHA, MENS_HORA,
  MENS_LEIDO, MENS_FECLEIDO, MENS_HORALEIDO, MENS_RESPUESTA)
  values (1, 'BODEGUERO', 'ADMIN', 'Llegó la mercancía del proveedor, queda en la bodega 01.', 2, '2026-12-01', '08:15:00',
  'S', '2026-12-01', '08:20:00', 0) matching (MENS_ID);
update or insert into MENSAJERIA (MENS_ID, MENS_AUTOR, MENS_DESTINO, MENS_MENSAJE, MENS_NIVEL, MENS_FECHA, MENS_HORA,
  MENS_LEIDO, MENS_FECLEIDO, MENS_HORALEIDO, MENS_RESPUESTA)
  values (2, 'ADMIN', 'BODEGUERO', 'Gracias, registre la entrada hoy mismo.', 3, '2026-12-01', '08:21:00',
  'S', '2026-12-01', '08:30:00', 1) matching (MENS_ID);

update or insert into TIPO_NOTADOC (TIND_ID, TIND_NOMBRE, TIND_INTERNO) values (1, 'Observación', 'N') matching (TIND_ID);
update or insert into TIPO_NOTADOC (TIND_ID, TIND_NOMBRE, TIND_INTERNO) values (2, 'Soporte escaneado', 'N') matching (TIND_ID);
update or insert into TIPO_NOTADOC (TIND_ID, TIND_NOMBRE, TIND_INTERNO) values (3, 'Reclamo al proveedor', 'N') matching (TIND_ID);
update or insert into TIPO_NOTADOC (TIND_ID, TIND_NOMBRE, TIND_INTERNO) values (9, 'Control interno', 'S') matching (TIND_ID);

update or insert into REPORTES_MENSAJE (REPM_ID, REPM_NOMBRE, REPM_MENSAJE) values (1, 'Documento adjunto',
  'Apreciado cliente:

Adjunto encontrará el documento solicitado. Cualquier inquietud con gusto la atenderemos.

Cordialmente,') matching (REPM_ID);

update USUARIO set USER_EMAIL = 'admin@velquor.demo', USER_MAILSERVER = 'localhost', USER_MAILUSER = 'admin'
  where USER_COD = 'ADMIN';
