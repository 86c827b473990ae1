-- Demo company 001: a month of goals of the active sellers (the current month, one goal a week, at the
-- percentage of the seller's first commission range), that month's sales budget and the sales history
-- of the branches for the three months before.
set term ^ ;
execute block as
declare PRIMERO date;
declare VEND integer;
declare PORC numeric(18,4);
declare K integer;
declare ANTES date;
declare SUCURSAL integer;
begin
  PRIMERO = current_date - extract(day from current_date) + 1;
  for select VEND_COD from VENDEDORES where VEND_ESTADO = 'A' order by VEND_COD into :VEND do
  begin
    PORC = null;
    select first 1 COMI_PORC from COMISIONES where VEND_COD = :VEND order by COMI_ID into :PORC;
    if (not exists (select 1 from VENDEDOR_META where VEND_ID = :VEND and VEME_FECHA between :PRIMERO and dateadd(1 month to :PRIMERO) - 1)) then
    begin
      K = 0;
      while (K < 4) do begin
        insert into VENDEDOR_META (VEND_ID, VEME_FECHA, VEME_META, VEME_COMIPOR)
          values (:VEND, dateadd(7 * :K day to :PRIMERO), 2500000 + 500000 * :VEND, coalesce(:PORC, 0));
        K = K + 1;
      end
    end
    update or insert into PRESUPUESTO_VENTAS (PRVE_ANO, PRVE_MES, VEND_COD, PRVE_VENTA, PRVE_RECAUDO, PRVE_PENDIENTE, PRVE_PENDRECA)
      values (extract(year from :PRIMERO), extract(month from :PRIMERO), :VEND, 10000000 + 2000000 * :VEND,
              8000000 + 1500000 * :VEND, 0, 0)
      matching (PRVE_ANO, PRVE_MES, VEND_COD);
  end
  K = 1;
  while (K <= 3) do begin
    ANTES = dateadd(-K month to PRIMERO);
    for select SUCU_ID from SUCURSALES into :SUCURSAL do
      update or insert into HISTORICO_VENTAS (HIVE_ANO, HIVE_MES, SUCU_ID, HIVE_VENTA)
        values (extract(year from :ANTES), extract(month from :ANTES), :SUCURSAL, 42000000 + 3500000 * :SUCURSAL + 1250000 * :K)
        matching (HIVE_ANO, HIVE_MES, SUCU_ID);
    K = K + 1;
  end
end^
set term ; ^
