-- Demo company 001: the price revisions. Their prefix "RP" (every branch, numbered automatically) and
-- one revision of the wholesale list (2) still to be confirmed, proposing new prices for two detergents.
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID, PREF_ACTIVO)
  values (39, 'RP', '000001', 'S', 0, 'S') matching (TIDO_COD, PREF_PRE);

set term ^ ;
execute block as
declare ID integer;
begin
  if (exists (select 1 from REVISION_PRECIOS)) then
    exit;
  if (not exists (select 1 from PRECIOS_ARTICULO where LIPR_COD = 2 and ARTI_COD in ('100101', '100102'))) then
    exit;
  execute procedure CAMBIE_ID_REVPRECIO returning_values :ID;
  insert into REVISION_PRECIOS (RVPR_ID, RVPR_PREF, RVPR_NUMERO, RVPR_FECHA, RVPR_LISTA, RVPR_ANULADO, RVPR_CONFIRMA,
                                RVPR_NUMOK, RVPR_FECINI, RVPR_FECFIN, RVPR_USUARIO)
    values (:ID, 'RP', '000001', current_date, 2, 'N', 'N', 'N', current_date - 30, current_date, 'ADMIN');
  insert into REVPRECIOS_DETALLE (RVPR_ID, RVPD_ITEM, ARTI_COD, RVPD_PRVIEJO, RVPR_PRNUEVO, RVPR_ANULADO, RVPD_DESC,
                                  RVPD_UNIDAD, RVPD_COSTO, RVPD_PORC, RPVD_SUGERIDO)
    select :ID, 1, p.ARTI_COD, p.PRAR_FIJO, p.PRAR_FIJO + 100, 'N', a.ARTI_DES, a.ARTI_UNIDAD, 0, 15, p.PRAR_FIJO + 100
      from PRECIOS_ARTICULO p join ARTICULO a on a.ARTI_COD = p.ARTI_COD where p.LIPR_COD = 2 and p.ARTI_COD = '100101';
  insert into REVPRECIOS_DETALLE (RVPR_ID, RVPD_ITEM, ARTI_COD, RVPD_PRVIEJO, RVPR_PRNUEVO, RVPR_ANULADO, RVPD_DESC,
                                  RVPD_UNIDAD, RVPD_COSTO, RVPD_PORC, RPVD_SUGERIDO)
    select :ID, 2, p.ARTI_COD, p.PRAR_FIJO, p.PRAR_FIJO + 100, 'N', a.ARTI_DES, a.ARTI_UNIDAD, 0, 15, p.PRAR_FIJO + 100
      from PRECIOS_ARTICULO p join ARTICULO a on a.ARTI_COD = p.ARTI_COD where p.LIPR_COD = 2 and p.ARTI_COD = '100102';
end^
set term ; ^
