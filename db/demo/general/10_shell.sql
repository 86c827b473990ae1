-- Demo installation: one company and two users.
update or insert into COMPANIA (COMP_COD, COM_NOMBRE, COMP_NIT, COMP_DIR, COMP_TELS, COMP_ENCABEZADO)
  values ('001', 'Distribuidora La Montaña S.A.S.', '900123456-7', 'Calle 10 # 43-12, Medellín',
          '604 444 1234 - 310 555 0101', 'Régimen común - Agentes retenedores de IVA')
  matching (COMP_COD);
update or insert into USUARIO (USUA_COD, USUA_NOMBRE, USUA_ADMIN) values ('ADMIN', 'Administrador del sistema', 'S') matching (USUA_COD);
update or insert into USUARIO (USUA_COD, USUA_NOMBRE, USUA_ADMIN) values ('BODEGUERO', 'Pedro Gómez Londoño', 'N') matching (USUA_COD);
update or insert into USUARIO (USUA_COD, USUA_NOMBRE, USUA_ADMIN) values ('JEFECOMPRA', 'Lucía Restrepo Arango', 'N') matching (USUA_COD);
