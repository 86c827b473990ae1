-- Assets of the company lent to customers: the packing machine at one customer, the filing cabinet
-- handed over, withdrawn and handed over again at another; and the place on the map of a few
-- customers (the others open the map at the default position).
update or insert into CLIENTE_ACTIVOS (TERC_NIT, ACFJ_COD, CLAC_FECENT, CLAC_FECRET, CLAC_OBS, CLAC_OBSREC, CLAC_VALOR)
  values ('900567890', 'MAQ-001', '2025-02-10', null, 'Empacadora en comodato', null, 18500000.00) matching (TERC_NIT, ACFJ_COD, CLAC_FECENT);
update or insert into CLIENTE_ACTIVOS (TERC_NIT, ACFJ_COD, CLAC_FECENT, CLAC_FECRET, CLAC_OBS, CLAC_OBSREC, CLAC_VALOR)
  values ('890301234', 'MUE-002', '2024-06-03', '2025-01-15', 'Archivador para el punto de venta', 'Retirado por cambio de local', 650000.00) matching (TERC_NIT, ACFJ_COD, CLAC_FECENT);
update or insert into CLIENTE_ACTIVOS (TERC_NIT, ACFJ_COD, CLAC_FECENT, CLAC_FECRET, CLAC_OBS, CLAC_OBSREC, CLAC_VALOR)
  values ('890301234', 'MUE-002', '2025-03-01', null, 'Archivador en el local nuevo', null, 650000.00) matching (TERC_NIT, ACFJ_COD, CLAC_FECENT);

update CLIENTES set CLIE_LATI = 6.2442, CLIE_LNGT = -75.5812 where TERC_NIT = '900567890';
update CLIENTES set CLIE_LATI = 6.2518, CLIE_LNGT = -75.5636 where TERC_NIT = '890301234';
update CLIENTES set CLIE_LATI = 4.6097, CLIE_LNGT = -74.0817 where TERC_NIT = '860345678';
