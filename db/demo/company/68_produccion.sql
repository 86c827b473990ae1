-- Production orders of the demo: the company discharges the raw material as an order is opened, the
-- order's accounting interface, the kit's set-up processes, and three orders of the cleaning kit saved as
-- the order screen leaves them (registered complete, their materials out of the main warehouse, posted
-- to both books), the last one annulled with its reason.

update or insert into CONFIGURACION values ('INVENTARIO', 'ENSAMBLES', 'DESCARGAR MATERIA PRIMA AL ABRIR LA ORDEN DE PRODUCCION', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);

update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (19, '0000', '000001', 'S', 'N', '01', '01', null, null, 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (20, '0000', '000001', 'S', 'N', '01', '01', null, 'PR', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (28, '0000', '000001', 'S', 'N', '01', '01', null, 'PR', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (29, '0000', '000001', 'S', 'N', '01', '01', null, 'PR', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);

-- The order's materials leave inventory for the manufactured products' account (the work of the order).
update or insert into INTERFAZ_INVENTARIO (ININ_ID, TIDO_COD, PREF_PRE, ININ_NOMBRE, TICO_COD, PRCO_PREF, ININ_CONFIRMAR, ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE, ININ_CENTRO, ININ_CODPROY, ININ_CODCENT, ININ_CODSUBC, ININ_USUARIO) values (19, 19, '0000', 'ORDEN DE PRODUCCION', 'PR', '0000', 'S', 'A', null, 'N', null, 'N', null, 'K', '143005', 'P', null, null, null, 'ADMIN') matching (ININ_ID);
update or insert into INTERFAZ_INVENTARIO_NIIF (ININ_ID, ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE) values (19, 'A', null, 'N', null, 'N', null, 'K', '143005') matching (ININ_ID);

set term ^ ;

execute block as
begin
  if (exists (select 1 from ARTICULO where ARTI_COD = '100901')) then
  begin
    update or insert into PRODUCTO_MONTAJE (ARTI_COD, PRMO_ITEM, PRMO_PROCESO, PRMO_MINUTOS)
      values ('100901', 1, 'ALISTAMIENTO DE BANDA DE EMPAQUE', 15) matching (ARTI_COD, PRMO_ITEM);
    update or insert into PRODUCTO_MONTAJE (ARTI_COD, PRMO_ITEM, PRMO_PROCESO, PRMO_MINUTOS)
      values ('100901', 2, 'CALIBRACION DE SELLADORA', 10) matching (ARTI_COD, PRMO_ITEM);
  end
end^

-- Three orders, ten, seven and four days back, of a few kits each: never more than a fifth of the least
-- any component holds in the main warehouse from the order's date on, so no balance goes below zero.
execute block as
declare I integer = 0;
declare ID integer;
declare NUMERO varchar(6);
declare FECHA date;
declare F date;
declare HOY date;
declare CANT numeric(18,4);
declare DISP numeric(18,4);
declare COMP varchar(15);
declare UNI varchar(8);
declare POR numeric(18,4);
declare ITEM integer;
declare COSTO numeric(15,2);
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
begin
  if (exists (select 1 from PRODUCCION_ORDEN where PROR_ID > 0)) then
    exit;
  if (not exists (select 1 from ARTICULO where ARTI_COD = '100901')) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 19 and PREF_PRE = '0000' order by ININ_ID);
  while (I < 3) do
  begin
    FECHA = dateadd(-(10 - I * 3) day to HOY);
    CANT = 2 + I;
    for select ARPR_COMP, coalesce(nullif(ARPR_CANT, 0), 1) from ARTICULOS_PRODUCTO where ARTI_COD = '100901' into :COMP, :POR do
    begin
      DISP = coalesce(EXISTENCIA_FECHA(COMP, '01', FECHA), 0);
      for select distinct MVAR_FECHA from MOVIMIENTO_ARTICULO
            where ARTI_COD = :COMP and BODE_COD = '01' and MVAR_FECHA > :FECHA and MVAR_CANT < 0 and MVAR_ANULADO = 'N'
            into :F do
        DISP = minvalue(DISP, coalesce(EXISTENCIA_FECHA(COMP, '01', F), 0));
      DISP = minvalue(DISP, coalesce(EXISTENCIA_FECHA(COMP, '01', null), 0));
      CANT = minvalue(CANT, trunc(DISP / (5 * POR)));
    end
    if (CANT > 0) then
    begin
      select PREF_ACTUAL from PREFIJOS where TIDO_COD = 19 and PREF_PRE = '0000' into :NUMERO;
      execute procedure CAMBIE_ID_ORDENPROD returning_values :ID;
      insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, PROR_NIT, PROR_NOMCLIENTE, PROR_PRODUCTO,
                                    ARTI_COD, PROR_DESC, PROR_CANT, PROR_UNIDAD, PROR_FACTOR, PROR_BODEGA, PROR_MAQUINA,
                                    PROR_PESO, PROR_PRIORIDAD, PROR_FECHAENT, PROR_ESTADO, PROR_ANULADO, PROR_TRANSMIT,
                                    PROR_NUMOK, PROR_USUARIO, PROR_DESCARGA)
        select :ID, '0000', :NUMERO, :FECHA, null, null, '100901', '100901', ARTI_DES, :CANT, 'UND', 1, '01',
               (select min(ENMA_ID) from ENSAMBLE_MAQUINA), :CANT * coalesce(nullif(ARTI_PESO, 0) / 1000, 1),
               1 + mod(:I, 2), dateadd(1 day to :FECHA), 'A', 'N', 'N',
               'N', 'ADMIN', 'S'
          from ARTICULO where ARTI_COD = '100901';
      ITEM = 0;
      for select p.ARPR_COMP, coalesce(nullif(p.ARPR_CANT, 0), 1), coalesce(p.ARPR_UNIDAD, 'UND')
            from ARTICULOS_PRODUCTO p where p.ARTI_COD = '100901' order by p.ARPR_ITEM into :COMP, :POR, :UNI do
      begin
        ITEM = ITEM + 1;
        select round(COSTO, 2) from COSTO_PROMEDIO_UNIDAD(:COMP, :FECHA, :UNI) into :COSTO;
        COSTO = coalesce(COSTO, 0);
        insert into PRODUCCION_ORDEN_DETALLE (PROR_ID, PODE_ITEM, PODE_CODBAR, ARTI_COD, PODE_DESC, PODE_CANT, PODE_UNIDAD,
                                              PODE_FACTOR, PODE_BODEGA, PODE_COSTO, PODE_TOTAL, PODE_PESO, PODE_ANULADO, PODE_TRANSMIT)
          select :ID, :ITEM, :COMP, :COMP, ARTI_DES, :CANT * :POR, :UNI, 1, '01', :COSTO, round(:CANT * :POR * :COSTO, 2),
                 :CANT * :POR * coalesce(ARTI_PESO, 0) / 1000, 'N', 'N'
            from ARTICULO where ARTI_COD = :COMP;
      end
      insert into PRODUCCION_MONTAJE (PROR_ID, PRMO_ITEM, PRMO_PROCESO, PRMO_MINUTOS, PRMO_MINUTOSR, PRMO_ANULADO, PRMO_TRANSMIT)
        select :ID, PRMO_ITEM, PRMO_PROCESO, PRMO_MINUTOS, 0, 'N', 'N' from PRODUCTO_MONTAJE where ARTI_COD = '100901';
      -- Complete: the materials leave; then the posting.
      update PRODUCCION_ORDEN set PROR_NUMOK = 'S' where PROR_ID = :ID;
      if (INTER is not null) then
      begin
        select ERROR, VER, IDC from CONTABIL_PRODUCCION(:ID, :INTER) into :ERROR, :VER, :IDC;
        if (ERROR = 0 and IDC > 0) then
        begin
          select ERROR, VER, IDC_SALIDA from CONTABIL_PRODUCCION_NIIF(:ID, :INTER, :IDC) into :ERROR, :VER, :IDN;
          if (ERROR = 0) then
            execute procedure CONTABILIZA_PENDIENTE(:IDC);
          else
            execute procedure DESCARTE_CONTABILIZACION(:IDC);
        end
      end
      -- The last order was opened for the wrong presentation: annulled, the reason in its audit row.
      if (I = 2) then
      begin
        update PRODUCCION_ORDEN set PROR_ANULADO = 'S', PROR_USUARIO = 'ADMIN' where PROR_ID = :ID and PROR_ANULADO = 'N';
        if (row_count = 1) then
          execute procedure GRABE_RAZON_AUDITORIA(19, :ID, 'A', 'Se abrió para la presentación equivocada del kit', 3);
      end
    end
    I = I + 1;
  end
end^

set term ; ^

-- The packing line's machine and its people, with the standard minutes of one kit on each: the
-- closing of an order proposes its machine and labour time from them.
update or insert into MAQUINA_PRODUCCION (ACFJ_COD, PRMQ_DESCRIPCION, PRMQ_VRMINUTO)
  values ('EMP-01', 'SELLADORA TERMICA DE EMPAQUE', 350) matching (ACFJ_COD);
update or insert into PERFIL_PRODUCCION (PRRH_ID, PRRH_NOMBRE, PRRH_VRMINUTO)
  values (1, 'OPERARIO DE EMPAQUE', 120) matching (PRRH_ID);
update or insert into PERFIL_PRODUCCION (PRRH_ID, PRRH_NOMBRE, PRRH_VRMINUTO)
  values (2, 'SUPERVISOR DE LINEA', 210) matching (PRRH_ID);
update or insert into ARTICULOS_ACTIVOFIJO_PROD (ARTI_COD, ACFJ_COD, APAF_MINUTOS)
  values ('100901', 'EMP-01', 1.5) matching (ARTI_COD, ACFJ_COD);
update or insert into ARTICULOS_PERFIL_PROD (ARTI_COD, PRRH_ID, APRH_MINUTOS)
  values ('100901', 1, 2) matching (ARTI_COD, PRRH_ID);
update or insert into ARTICULOS_PERFIL_PROD (ARTI_COD, PRRH_ID, APRH_MINUTOS)
  values ('100901', 2, 0.25) matching (ARTI_COD, PRRH_ID);

-- The plant's supervisors, and what quality measures on the kit and on its bag.
update or insert into SUPERVISOR (SUPE_ID, SUPE_NOM) values (1, 'CARLOS ANDRES MEJIA') matching (SUPE_ID);
update or insert into SUPERVISOR (SUPE_ID, SUPE_NOM) values (2, 'LUCIA FERNANDA ROJAS') matching (SUPE_ID);

set term ^ ;

execute block as
begin
  if (exists (select 1 from ARTICULO where ARTI_COD = '100901')) then
  begin
    update or insert into PRODUCCION_CALIDAD_ITEMS (PRCI_COD, PRCI_NOMBRE, PRCI_REFERENCIA, FAIN_COD, GRIN_COD, ARTI_COD, PRCI_MIN, PRCI_MAX)
      values (1, 'PESO NETO DEL KIT (G)', '1500 +/- 20 G', (select FAIN_COD from ARTICULO where ARTI_COD = '100901'), (select GRIN_COD from ARTICULO where ARTI_COD = '100901'), '100901', 1480, 1520)
      matching (PRCI_COD);
    update or insert into PRODUCCION_CALIDAD_ITEMS (PRCI_COD, PRCI_NOMBRE, PRCI_REFERENCIA, FAIN_COD, GRIN_COD, ARTI_COD, PRCI_MIN, PRCI_MAX)
      values (2, 'SELLADO DE LA BOLSA', 'SIN FUGAS A 0.5 BAR', (select FAIN_COD from ARTICULO where ARTI_COD = '100901'), (select GRIN_COD from ARTICULO where ARTI_COD = '100901'), '100901', null, null)
      matching (PRCI_COD);
  end
  if (exists (select 1 from ARTICULO where ARTI_COD = '100102')) then
    update or insert into PRODUCCION_CALIDAD_ITEMS (PRCI_COD, PRCI_NOMBRE, PRCI_REFERENCIA, FAIN_COD, GRIN_COD, ARTI_COD, PRCI_MIN, PRCI_MAX)
      values (3, 'HUMEDAD DEL MATERIAL (%)', 'MAXIMO 12 %', (select FAIN_COD from ARTICULO where ARTI_COD = '100102'), (select GRIN_COD from ARTICULO where ARTI_COD = '100102'), '100102', 0, 12)
      matching (PRCI_COD);
end^

set term ; ^
