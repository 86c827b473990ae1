-- Demo company 001: the sales force of its two branches (Medellín and Itagüí): sellers with their
-- point of sale, group and savings, a collector more, the seller groups, the districts and zones each
-- seller covers, the salaries by commission and the commission ranges of sellers and collectors.
update or insert into GRUPO_VENDEDOR (GRVR_COD, GRVE_NOM, GRVE_GRUPO, GRVE_GRUPO2, GRVE_GRUPO3)
  values (1, 'MOSTRADOR', 'VENTA DIRECTA', 'MEDELLIN', NULL) matching (GRVR_COD);
update or insert into GRUPO_VENDEDOR (GRVR_COD, GRVE_NOM, GRVE_GRUPO, GRVE_GRUPO2, GRVE_GRUPO3)
  values (2, 'RUTA', 'VENTA EXTERNA', 'ABURRA SUR', 'TIENDAS') matching (GRVR_COD);

update VENDEDORES set VEND_NIT = '71650201', VEND_DIRECCION = 'Calle 33 # 65-20', PTVT_ID = 1, VEND_GRUPO = 1,
  VEND_CONTADO = 'S', VEND_AHORRO = 2.5, VEND_AHORROMIN = 50000, VEND_SUBSIDIO = 0 where VEND_COD = 1;
update VENDEDORES set VEND_NIT = '43250302', VEND_DIRECCION = 'Carrera 70 # 44-10', PTVT_ID = 1, VEND_GRUPO = 2,
  VEND_CONTADO = 'N', VEND_AHORRO = 3, VEND_AHORROMIN = 60000, VEND_SUBSIDIO = 120000 where VEND_COD = 2;
update VENDEDORES set VEND_NIT = '98560403', VEND_DIRECCION = 'Calle 50 # 48-15 Itagui', PTVT_ID = 2, VEND_GRUPO = 2,
  VEND_CONTADO = 'N', VEND_AHORRO = 2, VEND_AHORROMIN = 40000, VEND_SUBSIDIO = 120000 where VEND_COD = 3;
update VENDEDORES set VEND_CONTADO = 'N' where VEND_COD = 4 and VEND_CONTADO is null;
update or insert into VENDEDORES (VEND_COD, VEND_NOMBRE, VEND_ESTADO, SUCU_ID, VEND_TELEFONOS, VEND_NIT, VEND_DIRECCION,
    VEND_EMAIL, PTVT_ID, VEND_GRUPO, VEND_CONTADO, VEND_AHORRO, VEND_AHORROMIN, VEND_SUBSIDIO)
  values (5, 'DIANA PATRICIA ALZATE', 'A', 2, '314 666 5050', '1036600505', 'Carrera 52 # 70-08 Itagui',
    'diana.alzate@example.com', 2, 1, 'S', 2, 40000, 0) matching (VEND_COD);

update or insert into COBRADORES (COBR_COD, COBR_NOM, COBR_ESTADO, COBR_DIRECCION, COBR_TELEFONOS, SUCU_ID)
  values (3, 'JORGE IVAN TORO', 'S', 'Calle 36 # 52-40 Itagui', '315 888 7373', 2) matching (COBR_COD);

update or insert into VENDEDORES_ZONAS (VEZO_ID, VEND_COD, ZONA_ID, SUBZ_COD) values (1, 1, 'MED', '03') matching (VEZO_ID);
update or insert into VENDEDORES_ZONAS (VEZO_ID, VEND_COD, ZONA_ID, SUBZ_COD) values (2, 1, 'NAL', NULL) matching (VEZO_ID);
update or insert into VENDEDORES_ZONAS (VEZO_ID, VEND_COD, ZONA_ID, SUBZ_COD) values (3, 2, 'MED', '01') matching (VEZO_ID);
update or insert into VENDEDORES_ZONAS (VEZO_ID, VEND_COD, ZONA_ID, SUBZ_COD) values (4, 2, 'MED', '02') matching (VEZO_ID);
update or insert into VENDEDORES_ZONAS (VEZO_ID, VEND_COD, ZONA_ID, SUBZ_COD) values (5, 3, 'SUR', '01') matching (VEZO_ID);
update or insert into VENDEDORES_ZONAS (VEZO_ID, VEND_COD, ZONA_ID, SUBZ_COD) values (6, 3, 'SUR', '02') matching (VEZO_ID);
update or insert into VENDEDORES_ZONAS (VEZO_ID, VEND_COD, ZONA_ID, SUBZ_COD) values (7, 5, 'SUR', '01') matching (VEZO_ID);
alter sequence GEN_VENDEDORES_ZONAS restart with 7;

update or insert into VENDEDOR_COMISION_SALARIO (VEND_COD, VCSA_ITEM, VCSA_DESDE, VCSA_HASTA, VCSA_SALARIO)
  values (2, 1, 0, 1000000, 1300000) matching (VEND_COD, VCSA_ITEM);
update or insert into VENDEDOR_COMISION_SALARIO (VEND_COD, VCSA_ITEM, VCSA_DESDE, VCSA_HASTA, VCSA_SALARIO)
  values (2, 2, 1000000.01, 3000000, 1600000) matching (VEND_COD, VCSA_ITEM);
update or insert into VENDEDOR_COMISION_SALARIO (VEND_COD, VCSA_ITEM, VCSA_DESDE, VCSA_HASTA, VCSA_SALARIO)
  values (3, 1, 0, 2000000, 1400000) matching (VEND_COD, VCSA_ITEM);

update or insert into COMISIONES (VEND_COD, COMI_ID, COMI_INICIAL, COMI_FINAL, COMI_PORC)
  values (1, 1, 0, 5000000, 2) matching (VEND_COD, COMI_ID);
update or insert into COMISIONES (VEND_COD, COMI_ID, COMI_INICIAL, COMI_FINAL, COMI_PORC)
  values (1, 2, 5000000.01, 15000000, 2.5) matching (VEND_COD, COMI_ID);
update or insert into COMISIONES (VEND_COD, COMI_ID, COMI_INICIAL, COMI_FINAL, COMI_PORC)
  values (2, 1, 0, 8000000, 3) matching (VEND_COD, COMI_ID);
update or insert into COMISIONES (VEND_COD, COMI_ID, COMI_INICIAL, COMI_FINAL, COMI_PORC)
  values (2, 2, 8000000.01, 20000000, 3.5) matching (VEND_COD, COMI_ID);
update or insert into COMISIONES (VEND_COD, COMI_ID, COMI_INICIAL, COMI_FINAL, COMI_PORC)
  values (3, 1, 0, 6000000, 2.5) matching (VEND_COD, COMI_ID);
update or insert into COMISIONES (VEND_COD, COMI_ID, COMI_INICIAL, COMI_FINAL, COMI_PORC)
  values (5, 1, 0, 4000000, 2) matching (VEND_COD, COMI_ID);

update or insert into COMISION_COBRO (COBR_COD, CMCB_ITEM, CMCB_DIASINI, CMCB_DIASFIN, CMCB_PORC)
  values (1, 1, 0, 30, 1.5) matching (COBR_COD, CMCB_ITEM);
update or insert into COMISION_COBRO (COBR_COD, CMCB_ITEM, CMCB_DIASINI, CMCB_DIASFIN, CMCB_PORC)
  values (1, 2, 31, 60, 1) matching (COBR_COD, CMCB_ITEM);
update or insert into COMISION_COBRO (COBR_COD, CMCB_ITEM, CMCB_DIASINI, CMCB_DIASFIN, CMCB_PORC)
  values (1, 3, 61, 90, 0.5) matching (COBR_COD, CMCB_ITEM);
update or insert into COMISION_COBRO (COBR_COD, CMCB_ITEM, CMCB_DIASINI, CMCB_DIASFIN, CMCB_PORC)
  values (3, 1, 0, 45, 1.2) matching (COBR_COD, CMCB_ITEM);
