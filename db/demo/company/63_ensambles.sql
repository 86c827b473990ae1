-- Demo company 001: assemblies. The house puts together a cleaning kit (a powder detergent, a dish-washing
-- cream and a disinfectant in one pack) in its main warehouse; three people work the packing line, on two
-- tables, in two shifts. Four kits runs of the last weeks (dated from the day the company is made) were
-- saved as the assembly screen saves them (header, lines, then complete) and posted to both books; one of
-- them was annulled, with its reason.

update or insert into CONFIGURACION values ('INVENTARIO', 'ENSAMBLES', 'FORMACIONES CON CANTIDADES TOTALES', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'ENSAMBLES', 'PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'ENSAMBLES', 'OPERARIO Y MAQUINA OBLIGATORIOS', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'ENSAMBLES', 'ENSAMBLES CON UN ARTICULO PRINCIPAL COMO BASE', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);

update or insert into ENSAMBLE_OPERARIO (ENOP_ID, ENOP_NOMBRE) values (1, 'MARTA LUCIA OSORIO') matching (ENOP_ID);
update or insert into ENSAMBLE_OPERARIO (ENOP_ID, ENOP_NOMBRE) values (2, 'JHON FREDY CARDONA') matching (ENOP_ID);
update or insert into ENSAMBLE_OPERARIO (ENOP_ID, ENOP_NOMBRE) values (3, 'DIANA PATRICIA RESTREPO') matching (ENOP_ID);
update or insert into ENSAMBLE_MAQUINA (ENMA_ID, ENMA_NOMBRE) values (1, 'MESA DE EMPAQUE 1') matching (ENMA_ID);
update or insert into ENSAMBLE_MAQUINA (ENMA_ID, ENMA_NOMBRE) values (2, 'SELLADORA TERMICA') matching (ENMA_ID);
update or insert into ENSAMBLE_TURNO (ENSA_TURNO, ENSA_NOMBRE) values (1, 'MAÑANA 6:00 - 14:00') matching (ENSA_TURNO);
update or insert into ENSAMBLE_TURNO (ENSA_TURNO, ENSA_NOMBRE) values (2, 'TARDE 14:00 - 22:00') matching (ENSA_TURNO);

-- The kit, an item of the cleaning family like its three components, and its bill of materials.
insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, ARTI_EXIST,
                      ARTI_ENSAMBLE, TAIV_COD, ARTI_PESO)
  select '100901', 'KIT DE ASEO HOGAREÑA X 3', 'KIT ASEO X 3', 'UND', FAIN_COD, GRIN_COD, 'A', 'B', 'N', TAIV_COD, 2450
    from ARTICULO where ARTI_COD = '100101' and not exists (select 1 from ARTICULO where ARTI_COD = '100901');
update or insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD)
  values ('100901', 1, '100102', '100102', 1, 'UND') matching (ARTI_COD, ARPR_ITEM);
update or insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD)
  values ('100901', 2, '100202', '100202', 1, 'UND') matching (ARTI_COD, ARPR_ITEM);
update or insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD)
  values ('100901', 3, '100407', '100407', 1, 'UND') matching (ARTI_COD, ARPR_ITEM);

set term ^ ;

-- The demo's assemblies are numbered internally from 1001, clear of the first ids a new company uses.
execute block as
declare N bigint;
begin
  N = maxvalue(1000, coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 15), 0),
               coalesce((select max(ENSA_ID) from ENSAMBLES), 0));
  if (N > gen_id(GEN_ENSAMBLE, 0)) then
    N = gen_id(GEN_ENSAMBLE, N - gen_id(GEN_ENSAMBLE, 0));
end^

-- Four runs, twelve, nine, six and three days back, of a few kits each: never more than a quarter of the
-- least any component holds in the main warehouse from the run's date on, so no balance goes below zero.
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
declare ITEM integer;
declare COSTO numeric(15,2);
declare TOTAL numeric(15,2);
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
begin
  if (exists (select 1 from ENSAMBLES where ENSA_ID > 1000)) then
    exit;
  if (not exists (select 1 from ARTICULO where ARTI_COD = '100901')) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 15 and PREF_PRE = '0000' order by ININ_ID);
  while (I < 4) do
  begin
    FECHA = dateadd(-(12 - I * 3) day to HOY);
    CANT = 2 + mod(I * 5, 4);
    for select ARPR_COMP from ARTICULOS_PRODUCTO where ARTI_COD = '100901' into :COMP do
    begin
      DISP = coalesce(EXISTENCIA_FECHA(COMP, '01', FECHA), 0);
      for select distinct MVAR_FECHA from MOVIMIENTO_ARTICULO
            where ARTI_COD = :COMP and BODE_COD = '01' and MVAR_FECHA > :FECHA and MVAR_CANT < 0 and MVAR_ANULADO = 'N'
            into :F do
        DISP = minvalue(DISP, coalesce(EXISTENCIA_FECHA(COMP, '01', F), 0));
      DISP = minvalue(DISP, coalesce(EXISTENCIA_FECHA(COMP, '01', null), 0));
      CANT = minvalue(CANT, trunc(DISP / 4));
    end
    if (CANT > 0) then
    begin
      select PREF_ACTUAL from PREFIJOS where TIDO_COD = 15 and PREF_PRE = '0000' into :NUMERO;
      execute procedure CAMBIE_ID_ENSAMBLE returning_values :ID;
      insert into ENSAMBLES (ENSA_ID, TIDO_COD, PREF_PRE, BODE_COD, ENSA_NUMERO, ENSA_FECHA, ENSA_CONC, ENSA_CANT, ENSA_UNIDAD,
                             ENSA_FACTOR, ENSA_DESC, ENSA_CODBAR, ARTI_COD, NUMOK, ENSA_USUARIO, ENSA_COSTO, ENSA_OPER,
                             ENSA_MAQUINA, ENSA_TURNO, ENSA_PESO, ENSA_BODRETAL, ENSA_TOTALES)
        values (:ID, 15, '0000', '01', :NUMERO, :FECHA,
                iif(:I = 2, 'KITS PARA EXHIBICION SUPERMERCADOS', 'KITS DE ASEO PARA TEMPORADA'), :CANT, 'UND', 1,
                'KIT DE ASEO HOGAREÑA X 3', '100901', '100901', 'N', 'ADMIN', 0, 1 + mod(:I, 3), 1 + mod(:I, 2),
                1 + mod(:I, 2), :CANT * 2.45, '01', 'S');
      ITEM = 0;
      TOTAL = 0;
      for select p.ARPR_COMP from ARTICULOS_PRODUCTO p where p.ARTI_COD = '100901' order by p.ARPR_ITEM into :COMP do
      begin
        ITEM = ITEM + 1;
        select round(COSTO, 2) from COSTO_PROMEDIO_UNIDAD(:COMP, :FECHA, 'UND') into :COSTO;
        COSTO = coalesce(COSTO, 0);
        insert into ENSAMBLES_DETALLE (ENSA_ID, ESDE_ITEM, ARTI_COD, BODE_COD, ESDE_CANT, ESDE_UNIDAD, ESDE_COSTO, ESDE_FACTOR,
                                       ESDE_CODBAR, ESDE_ANULADO, ESDE_TRANSMIT, ESDE_DESC, ESDE_TOTAL, ESDE_PESO)
          select :ID, :ITEM, :COMP, '01', :CANT, 'UND', :COSTO, 1, :COMP, 'N', 'N', ARTI_DES, :CANT * :COSTO, 0
            from ARTICULO where ARTI_COD = :COMP;
        TOTAL = TOTAL + CANT * COSTO;
      end
      -- Complete: the components leave, the kits enter; then the cost of one kit and the posting.
      update ENSAMBLES set ENSA_COSTO = round(:TOTAL / :CANT, 2), NUMOK = 'S' where ENSA_ID = :ID;
      select ERROR, VER, IDC from CONTABIL_ENSAMBLE(:ID, :INTER) into :ERROR, :VER, :IDC;
      if (ERROR = 0 and IDC > 0) then
      begin
        select ERROR, VER, IDC_SALIDA from CONTABIL_ENSAMBLE_NIIF(:ID, :INTER, :IDC) into :ERROR, :VER, :IDN;
        if (ERROR = 0) then
          execute procedure CONTABILIZA_PENDIENTE(:IDC);
        else
          execute procedure DESCARTE_CONTABILIZACION(:IDC);
      end
      -- The third run was registered for the wrong product line: annulled, the reason in its audit row.
      if (I = 2) then
      begin
        update ENSAMBLES set ENSA_ANULADO = 'S', ENSA_USUARIO = 'ADMIN' where ENSA_ID = :ID and ENSA_ANULADO = 'N';
        if (row_count = 1) then
          execute procedure GRABE_RAZON_AUDITORIA(15, :ID, 'A', 'Se registró con la presentación equivocada del kit', 3);
      end
    end
    I = I + 1;
  end
end^

set term ; ^
