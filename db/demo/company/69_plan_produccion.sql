-- Demo company 001: production plans (type 27). The plans' prefix, the control accounts a plan posts its
-- planned value to (a memorandum entry: class 8 and its contra account) and the plan's accounting
-- interface; then three plans of the cleaning kit, from the main warehouse's materials to the work in
-- process, written as the plan's save writes them (the id from CAMBIE_ID_PLANPROD, the prefix's next
-- number, header and lines, then the consolidation). The first asks for more kits than the main
-- warehouse has materials for, and its consolidated plan generated the inventory orders of what was
-- missing; the first two were posted; the third was annulled, with its reason.

update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (27, '0000', '000001', 'S', 'N', '01', '01', null, 'PR', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE);

-- The kit is kept between 20 and 40 units: the plan's suggestion proposes it while its stock and its
-- production in course fall short of 20.
update ARTICULO set ARTI_MIN = 20, ARTI_MAX = 40 where ARTI_COD = '100901' and coalesce(ARTI_MIN, 0) = 0 and coalesce(ARTI_MAX, 0) = 0;

update or insert into PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN, PUC_AJDB) values (5, '8', 'CUENTAS DE ORDEN DEUDORAS', 'N', 'N', 'S') matching (TIPU_COD, PUC_COD);
update or insert into PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN, PUC_AJDB) values (5, '83', 'DEUDORAS DE CONTROL', 'N', 'N', 'S') matching (TIPU_COD, PUC_COD);
update or insert into PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN, PUC_AJDB) values (5, '8395', 'OTRAS CUENTAS DEUDORAS DE CONTROL', 'N', 'N', 'S') matching (TIPU_COD, PUC_COD);
update or insert into PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN, PUC_AJDB) values (5, '839505', 'PLANES DE PRODUCCION', 'N', 'N', 'S') matching (TIPU_COD, PUC_COD);
update or insert into PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN, PUC_AJDB) values (5, '89', 'DEUDORAS POR CONTRA (CR)', 'N', 'N', 'N') matching (TIPU_COD, PUC_COD);
update or insert into PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN, PUC_AJDB) values (5, '8915', 'DEUDORAS DE CONTROL POR CONTRA', 'N', 'N', 'N') matching (TIPU_COD, PUC_COD);
update or insert into PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN, PUC_AJDB) values (5, '891505', 'PLANES DE PRODUCCION POR CONTRA', 'N', 'N', 'N') matching (TIPU_COD, PUC_COD);

update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, CUEN_AJUSDB, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE, CUEN_EQNIIF) values ('8', 'CUENTAS DE ORDEN DEUDORAS', 'N', 'N', 'N', 0, 0, 'S', 'N', 'S', 'N', null) matching (CUEN_COD);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, CUEN_AJUSDB, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE, CUEN_EQNIIF) values ('83', 'DEUDORAS DE CONTROL', 'N', 'N', 'N', 0, 0, 'S', 'N', 'S', 'N', null) matching (CUEN_COD);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, CUEN_AJUSDB, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE, CUEN_EQNIIF) values ('8395', 'OTRAS CUENTAS DEUDORAS DE CONTROL', 'N', 'N', 'N', 0, 0, 'S', 'N', 'S', 'N', null) matching (CUEN_COD);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, CUEN_AJUSDB, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE, CUEN_EQNIIF) values ('839505', 'PLANES DE PRODUCCION', 'N', 'N', 'N', 0, 0, 'S', 'N', 'S', 'S', null) matching (CUEN_COD);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, CUEN_AJUSDB, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE, CUEN_EQNIIF) values ('89', 'DEUDORAS POR CONTRA (CR)', 'N', 'N', 'N', 0, 0, 'N', 'N', 'S', 'N', null) matching (CUEN_COD);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, CUEN_AJUSDB, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE, CUEN_EQNIIF) values ('8915', 'DEUDORAS DE CONTROL POR CONTRA', 'N', 'N', 'N', 0, 0, 'N', 'N', 'S', 'N', null) matching (CUEN_COD);
update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, CUEN_AJUSDB, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE, CUEN_EQNIIF) values ('891505', 'PLANES DE PRODUCCION POR CONTRA', 'N', 'N', 'N', 0, 0, 'N', 'N', 'S', 'S', null) matching (CUEN_COD);

-- The plan's planned value: the control account debited, its contra account credited (no NIIF pass).
update or insert into INTERFAZ_INVENTARIO (ININ_ID, TIDO_COD, PREF_PRE, ININ_NOMBRE, TICO_COD, PRCO_PREF, ININ_CONFIRMAR, ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE, ININ_CENTRO, ININ_CODPROY, ININ_CODCENT, ININ_CODSUBC, ININ_USUARIO) values (27, 27, '0000', 'PLAN DE PRODUCCION', 'PR', '0000', 'N', 'K', '839505', 'N', null, 'N', null, 'K', '891505', 'B', null, null, null, 'ADMIN') matching (ININ_ID);

set term ^ ;

-- Three plans, six, two and one days back. The first plans a dozen kits more than the least stocked
-- component of the main warehouse can make, so its consolidated plan orders what is missing.
execute block as
declare I integer = 0;
declare ID integer;
declare NUMERO varchar(6);
declare FECHA date;
declare HOY date;
declare CANT numeric(18,4);
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
begin
  if (exists (select 1 from PLAN_PRODUCCION where PLPR_ID > 0)) then
    exit;
  if (not exists (select 1 from ARTICULOS_PRODUCTO where ARTI_COD = '100901')) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 27 and PREF_PRE = '0000' order by ININ_ID);
  while (I < 3) do
  begin
    I = I + 1;
    FECHA = dateadd(-decode(I, 1, 6, 2, 2, 1) day to HOY);
    if (I = 1) then
      CANT = 12 + maxvalue(0, trunc(coalesce((select min(coalesce(s.SABO_CANT, 0))
                                                from ARTICULOS_PRODUCTO p
                                                left join SALDOS_BODEGA s on s.ARTI_COD = p.ARPR_COMP and s.BODE_COD = '01'
                                               where p.ARTI_COD = '100901'), 0) / 1));
    else
      CANT = decode(I, 2, 5, 8);
    select PREF_ACTUAL from PREFIJOS where TIDO_COD = 27 and PREF_PRE = '0000' into :NUMERO;
    execute procedure CAMBIE_ID_PLANPROD returning_values :ID;
    insert into PLAN_PRODUCCION (PLPR_ID, PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, PLPR_FECFIN, PLPR_CONC, PLPR_RESPONSABLE,
                                 PLPR_ANULADO, PLPR_TRANSMIT, PLPR_NUMOK, PLPR_USUARIO, PLPR_BODORI, PLPR_BODDES)
      values (:ID, '0000', :NUMERO, :FECHA, dateadd(1 day to :FECHA),
              decode(:I, 1, 'PRODUCCION KITS TEMPORADA', 2, 'REPOSICION KITS ALMACEN', 'KITS PEDIDO ESPECIAL'),
              'CARLOS ANDRES MEJIA', 'N', 'N', 'N', 'ADMIN', '01', '03');
    insert into PLAN_PRODUCCION_DET (PLPR_ID, PLPD_ITEM, ARTI_COD, PLPD_CODBAR, PLPD_DESC, PLPD_CANT, PLPD_UNIDAD, PLPD_FACTOR,
                                     PLPD_ANULADO, PLPD_TRANSMIT, PLPD_MERMA, PLPD_PESO)
      select :ID, 1, ARTI_COD, ARTI_COD, substring(ARTI_DES from 1 for 60), :CANT, ARTI_UNIDAD, 1, 'N', 'N',
             coalesce(ARTI_MERMA, 0), coalesce(ARTI_PESO, 0)
        from ARTICULO where ARTI_COD = '100901';
    execute procedure CONSOLIDE_PRODUCCION(:ID);
    if (I = 1) then
      execute procedure GENERE_ORDEN_INV_PLAN(:ID);
    if (I < 3 and INTER is not null) then
    begin
      select ERROR, VER, IDC from CONTABIL_PLAN_PRODUCCION(:ID, :INTER) into :ERROR, :VER, :IDC;
      if (ERROR = 0 and IDC > 0) then
        execute procedure CONTABILIZA_PENDIENTE(:IDC);
    end
    -- The third was typed twice: annulled, the reason in its audit row.
    if (I = 3) then
    begin
      update PLAN_PRODUCCION set PLPR_ANULADO = 'S', PLPR_USUARIO = 'ADMIN' where PLPR_ID = :ID and PLPR_ANULADO = 'N';
      if (row_count = 1) then
        execute procedure GRABE_RAZON_AUDITORIA(27, :ID, 'A', 'El plan se digitó dos veces', 3);
    end
  end
end^

set term ; ^
