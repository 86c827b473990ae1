-- Demo installation: both users work in company 001.
update or insert into COMPANIA_USUARIO (COMP_COD, USUA_COD) values ('001', 'ADMIN') matching (COMP_COD, USUA_COD);
update or insert into COMPANIA_USUARIO (COMP_COD, USUA_COD) values ('001', 'BODEGUERO') matching (COMP_COD, USUA_COD);
update or insert into COMPANIA_USUARIO (COMP_COD, USUA_COD) values ('001', 'JEFECOMPRA') matching (COMP_COD, USUA_COD);
