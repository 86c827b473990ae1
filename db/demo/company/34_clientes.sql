-- Demo company 001: sellers, delivery routes and the catalogues that classify its customers.
update or insert into VENDEDORES (VEND_COD, VEND_NOMBRE, VEND_ESTADO, SUCU_ID, VEND_TELEFONOS)
  values (1, 'JUAN DAVID OSORIO', 'A', 0, '310 222 1010') matching (VEND_COD);
update or insert into VENDEDORES (VEND_COD, VEND_NOMBRE, VEND_ESTADO, SUCU_ID, VEND_TELEFONOS)
  values (2, 'MARIA FERNANDA GIRALDO', 'A', 1, '311 333 2020') matching (VEND_COD);
update or insert into VENDEDORES (VEND_COD, VEND_NOMBRE, VEND_ESTADO, SUCU_ID, VEND_TELEFONOS)
  values (3, 'ANDRES FELIPE RUIZ', 'A', 2, '312 444 3030') matching (VEND_COD);
update or insert into VENDEDORES (VEND_COD, VEND_NOMBRE, VEND_ESTADO, SUCU_ID, VEND_TELEFONOS)
  values (4, 'SANDRA MILENA CORREA', 'I', 1, '313 555 4040') matching (VEND_COD);

update or insert into RUTAS_ENTREGA (RUTA_ID, RUTA_NOM, VEHI_COD) values (1, 'CENTRO - LAURELES', 'TKV123') matching (RUTA_ID);
update or insert into RUTAS_ENTREGA (RUTA_ID, RUTA_NOM, VEHI_COD) values (2, 'POBLADO - ENVIGADO', 'TKV456') matching (RUTA_ID);
update or insert into RUTAS_ENTREGA (RUTA_ID, RUTA_NOM, VEHI_COD) values (3, 'ITAGUI - SABANETA', 'SXL789') matching (RUTA_ID);

-- Each district's route commissions (a route sheet's legalisation reloads them): the seller's and the
-- deliverer's, general and of the special group, and the reduced ones that replace them when the
-- returns pass 3% of their base.
update or insert into ZONAS (ZONA_ID, ZONA_NOM, SUCU_ID, ZONA_CTAVENTAS, ZONA_CTACLIENTE, ZONA_CTARTFTE, ZONA_CTARIVA,
    ZONA_CTARICA, ZONA_CTAANTI, ZONA_NOMSUPER, ZONA_CENTRO, ZONA_BODEGA, ZONA_COMV, ZONA_COMVG, ZONA_COME, ZONA_COMEG,
    ZONA_COMVR, ZONA_COMVRG, ZONA_COMER, ZONA_COMERG)
  values ('MED', 'MEDELLIN', 1, '413505', '130505', '135515', '135517', '135515', '240805', 'PATRICIA GOMEZ', '01', '01',
          2.5, 3.0, 1.5, 2.0, 2.0, 2.5, 1.0, 1.5)
  matching (ZONA_ID);
update or insert into ZONAS (ZONA_ID, ZONA_NOM, SUCU_ID, ZONA_CTAVENTAS, ZONA_CTACLIENTE, ZONA_CTARTFTE, ZONA_CTARIVA,
    ZONA_CTARICA, ZONA_CTAANTI, ZONA_NOMSUPER, ZONA_CENTRO, ZONA_BODEGA, ZONA_COMV, ZONA_COMVG, ZONA_COME, ZONA_COMEG,
    ZONA_COMVR, ZONA_COMVRG, ZONA_COMER, ZONA_COMERG)
  values ('SUR', 'SUR DEL VALLE DE ABURRA', 2, '413505', '130505', '135515', '135517', '135515', '240805', 'HERNAN ZAPATA', '01', '02',
          2.0, 2.5, 1.0, 1.5, 1.5, 2.0, 0.5, 1.0)
  matching (ZONA_ID);
update or insert into ZONAS (ZONA_ID, ZONA_NOM, SUCU_ID, ZONA_CTAVENTAS, ZONA_CTACLIENTE, ZONA_NOMSUPER, ZONA_COMV)
  values ('NAL', 'NACIONAL', 0, '413505', '130505', 'GERENCIA COMERCIAL', 1.5) matching (ZONA_ID);

update or insert into SUBZONA (ZONA_ID, SUBZ_COD, SUBZ_NOM, VEND_COD, COBR_COD, SUBZ_DTO, SUBZ_VISITA, SUBZ_ENTREGA, SUBZ_LLAMADA, SUBZ_OBS)
  values ('MED', '01', 'CENTRO', 2, 1, 0, 21, 42, 1, 'Centro, Candelaria y Boston') matching (ZONA_ID, SUBZ_COD);
update or insert into SUBZONA (ZONA_ID, SUBZ_COD, SUBZ_NOM, VEND_COD, COBR_COD, SUBZ_DTO, SUBZ_VISITA, SUBZ_ENTREGA, SUBZ_LLAMADA, SUBZ_OBS)
  values ('MED', '02', 'LAURELES - ESTADIO', 2, 1, 0, 10, 20, 2, 'Laureles, Estadio y La America') matching (ZONA_ID, SUBZ_COD);
update or insert into SUBZONA (ZONA_ID, SUBZ_COD, SUBZ_NOM, VEND_COD, COBR_COD, SUBZ_DTO, SUBZ_VISITA, SUBZ_ENTREGA, SUBZ_LLAMADA)
  values ('MED', '03', 'POBLADO', 1, 1, 2, 5, 16, 0) matching (ZONA_ID, SUBZ_COD);
update or insert into SUBZONA (ZONA_ID, SUBZ_COD, SUBZ_NOM, VEND_COD, COBR_COD, SUBZ_DTO, SUBZ_VISITA, SUBZ_ENTREGA, SUBZ_LLAMADA)
  values ('SUR', '01', 'ITAGUI', 3, 2, 0, 21, 42, 0) matching (ZONA_ID, SUBZ_COD);
update or insert into SUBZONA (ZONA_ID, SUBZ_COD, SUBZ_NOM, VEND_COD, COBR_COD, SUBZ_DTO, SUBZ_VISITA, SUBZ_ENTREGA, SUBZ_LLAMADA)
  values ('SUR', '02', 'ENVIGADO - SABANETA', 3, 2, 0, 10, 20, 0) matching (ZONA_ID, SUBZ_COD);
update or insert into SUBZONA (ZONA_ID, SUBZ_COD, SUBZ_NOM, VEND_COD, SUBZ_DTO, SUBZ_VISITA, SUBZ_ENTREGA, SUBZ_LLAMADA)
  values ('NAL', '01', 'OTRAS CIUDADES', 1, 0, 0, 16, 1) matching (ZONA_ID, SUBZ_COD);

-- The latest hour a district's route sheets are legalised, by weekday (1 Monday to 7 Sunday): MED every day,
-- SUR on Tuesdays only (on another day its deliverer's commission is reduced).
update or insert into ZONA_LEGALIZA (ZONA_ID, ZOLE_DIA, ZOLE_HORA) values ('MED', 1, '18:00:00') matching (ZONA_ID, ZOLE_DIA);
update or insert into ZONA_LEGALIZA (ZONA_ID, ZOLE_DIA, ZOLE_HORA) values ('MED', 2, '18:00:00') matching (ZONA_ID, ZOLE_DIA);
update or insert into ZONA_LEGALIZA (ZONA_ID, ZOLE_DIA, ZOLE_HORA) values ('MED', 3, '18:00:00') matching (ZONA_ID, ZOLE_DIA);
update or insert into ZONA_LEGALIZA (ZONA_ID, ZOLE_DIA, ZOLE_HORA) values ('MED', 4, '18:00:00') matching (ZONA_ID, ZOLE_DIA);
update or insert into ZONA_LEGALIZA (ZONA_ID, ZOLE_DIA, ZOLE_HORA) values ('MED', 5, '17:00:00') matching (ZONA_ID, ZOLE_DIA);
update or insert into ZONA_LEGALIZA (ZONA_ID, ZOLE_DIA, ZOLE_HORA) values ('MED', 6, '18:00:00') matching (ZONA_ID, ZOLE_DIA);
update or insert into ZONA_LEGALIZA (ZONA_ID, ZOLE_DIA, ZOLE_HORA) values ('MED', 7, '18:00:00') matching (ZONA_ID, ZOLE_DIA);
update or insert into ZONA_LEGALIZA (ZONA_ID, ZOLE_DIA, ZOLE_HORA) values ('SUR', 2, '18:30:00') matching (ZONA_ID, ZOLE_DIA);

update or insert into GRUPO_CARTERA (GRCA_COD, GRCA_NOMBRE, GRCA_DIAS, GRCA_CARTPOS) values (1, 'CORRIENTE', 30, 'S') matching (GRCA_COD);
update or insert into GRUPO_CARTERA (GRCA_COD, GRCA_NOMBRE, GRCA_DIAS, GRCA_CARTPOS) values (2, 'GRANDES SUPERFICIES', 60, 'S') matching (GRCA_COD);
update or insert into GRUPO_CARTERA (GRCA_COD, GRCA_NOMBRE, GRCA_DIAS, GRCA_CARTPOS) values (3, 'COBRO JURIDICO', 0, 'N') matching (GRCA_COD);

update or insert into CANAL (CANA_COD, CANA_NOM, CANA_SCAU) values (1, 'TIENDA A TIENDA', '0101') matching (CANA_COD);
update or insert into CANAL (CANA_COD, CANA_NOM, CANA_SCAU) values (2, 'SUPERMERCADOS', '0102') matching (CANA_COD);
update or insert into CANAL (CANA_COD, CANA_NOM, CANA_SCAU) values (3, 'INSTITUCIONAL', '0103') matching (CANA_COD);
update or insert into SUBCANAL (CANA_COD, SUBC_COD, SUBC_NOM, SUBC_DSCTO) values (1, 1, 'TIENDA DE BARRIO', 0) matching (CANA_COD, SUBC_COD);
update or insert into SUBCANAL (CANA_COD, SUBC_COD, SUBC_NOM, SUBC_DSCTO) values (1, 2, 'MINIMERCADO', 1.5) matching (CANA_COD, SUBC_COD);
update or insert into SUBCANAL (CANA_COD, SUBC_COD, SUBC_NOM, SUBC_DSCTO) values (2, 1, 'CADENA NACIONAL', 4) matching (CANA_COD, SUBC_COD);
update or insert into SUBCANAL (CANA_COD, SUBC_COD, SUBC_NOM, SUBC_DSCTO) values (2, 2, 'CADENA REGIONAL', 3) matching (CANA_COD, SUBC_COD);
update or insert into SUBCANAL (CANA_COD, SUBC_COD, SUBC_NOM, SUBC_DSCTO) values (3, 1, 'HOTELES Y RESTAURANTES', 2) matching (CANA_COD, SUBC_COD);
update or insert into SUBCANAL (CANA_COD, SUBC_COD, SUBC_NOM, SUBC_DSCTO) values (3, 2, 'HOSPITALES Y CLINICAS', 2) matching (CANA_COD, SUBC_COD);

update or insert into SECTOR (SECT_ID, SECT_NOMBRE) values ('COM', 'COMERCIO') matching (SECT_ID);
update or insert into SECTOR (SECT_ID, SECT_NOMBRE) values ('IND', 'INDUSTRIA') matching (SECT_ID);
update or insert into SECTOR (SECT_ID, SECT_NOMBRE) values ('SER', 'SERVICIOS') matching (SECT_ID);
update or insert into SUBSECTOR (SECT_ID, SSEC_ID, SSEC_NOMBRE) values ('COM', 'MAY', 'MAYORISTA') matching (SECT_ID, SSEC_ID);
update or insert into SUBSECTOR (SECT_ID, SSEC_ID, SSEC_NOMBRE) values ('COM', 'MIN', 'MINORISTA') matching (SECT_ID, SSEC_ID);
update or insert into SUBSECTOR (SECT_ID, SSEC_ID, SSEC_NOMBRE) values ('SER', 'SAL', 'SALUD') matching (SECT_ID, SSEC_ID);
update or insert into MICROSECTOR (SECT_ID, SSEC_ID, MSEC_ID, MSEC_NOMBRE) values ('COM', 'MIN', 'ASEO', 'ASEO Y LIMPIEZA') matching (SECT_ID, SSEC_ID, MSEC_ID);
update or insert into MICROSECTOR (SECT_ID, SSEC_ID, MSEC_ID, MSEC_NOMBRE) values ('COM', 'MIN', 'FERR', 'FERRETERIAS') matching (SECT_ID, SSEC_ID, MSEC_ID);

update or insert into CONTACTOS_RELACION (CORE_ID, CORE_NOM, CORE_ACTIVO) values (1, 'PROPIETARIO', 'S') matching (CORE_ID);
update or insert into CONTACTOS_RELACION (CORE_ID, CORE_NOM, CORE_ACTIVO) values (2, 'COMPRAS', 'S') matching (CORE_ID);
update or insert into CONTACTOS_RELACION (CORE_ID, CORE_NOM, CORE_ACTIVO) values (3, 'TESORERIA', 'S') matching (CORE_ID);
update or insert into CONTACTOS_RELACION (CORE_ID, CORE_NOM, CORE_ACTIVO) values (4, 'CONTADOR', 'N') matching (CORE_ID);
