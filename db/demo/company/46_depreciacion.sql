-- Demo company 001: the depreciation run of November 2026 over the demo's fixed assets, posted under
-- the asset voucher type AF; the packing machine, depreciated by units of production, packed 4,500
-- bags that month.

set term ^ ;

execute block as
declare ID integer;
begin
  if (exists (select 1 from DEPRECIACION)) then
    exit;
  execute procedure CAMBIE_ID_DEPRECIA returning_values :ID;
  insert into DEPRECIACION (DEPR_ID, DEPR_FECHA, TICO_COD, PRCO_PREF, DEPR_CONC, DEPR_REFER, DEPR_CLASE)
    values (:ID, '20261130', 'AF', '0000', 'DEPRECIACION NOVIEMBRE 2026', 'NOV-2026', 'D');
  insert into DEPRECIACION_UNIDADES (DEPR_ID, DEPU_ITEM, ACFJ_COD, DEPU_UNIDADES) values (:ID, 1, 'MAQ-001', 4500);
  execute procedure GRABE_DEPRECIACION :ID;
end^

set term ; ^
