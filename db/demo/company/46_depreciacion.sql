-- Depreciation of the demo's fixed assets: the accounts of both books the assets post to, the voucher
-- type of the runs and disposals with its prefix.

update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('1592', 'DEPRECIACION ACUMULADA', 'N') matching (CUEN_COD);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('159215', 'EQUIPO DE OFICINA', 'N') matching (CUEN_COD);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('5', 'GASTOS', 'N') matching (CUEN_COD);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('51', 'OPERACIONALES DE ADMINISTRACION', 'N') matching (CUEN_COD);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('5160', 'DEPRECIACIONES', 'N') matching (CUEN_COD);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('516015', 'EQUIPO DE OFICINA', 'N') matching (CUEN_COD);

update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('15', 'PROPIEDADES PLANTA Y EQUIPO', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('1524', 'EQUIPO DE OFICINA', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('152405', 'MUEBLES Y ENSERES', 'A') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('1592', 'DEPRECIACION ACUMULADA', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('159215', 'EQUIPO DE OFICINA', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('1597', 'DETERIORO ACUMULADO', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('159715', 'EQUIPO DE OFICINA', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('5', 'GASTOS', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('51', 'GASTOS DE ADMINISTRACION', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('5160', 'DEPRECIACIONES', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('516015', 'EQUIPO DE OFICINA', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('5199', 'DETERIORO', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('519915', 'EQUIPO DE OFICINA', 'N') matching (CUEN_COD);

update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('DA', 'DEPRECIACION DE ACTIVOS') matching (TICO_COD);
update or insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_NOMBRE, PRCO_AUTO, PREF_NUMERO)
  values ('DA', '0000', 'DEPRECIACION DE ACTIVOS', 'S', '000001') matching (TICO_COD, PRCO_PREF);
