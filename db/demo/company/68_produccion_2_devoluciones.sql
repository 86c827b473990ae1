-- Material returns of the demo (their accounting interface, the material back into inventory from the work
-- in process, is 40_contabilidad.sql's): two returns on the second order, saved as the return screen leaves them
-- (registered, the lines complete and in stock at the average, posted to both books): one unit of the
-- detergent its material exit took, and one of the second component, annulled afterwards with its reason.
-- Each is made only when the order's live exits delivered what it brings back.

set term ^ ;

execute block as
declare K integer = 0;
declare ORDEN integer = 2;
declare ARTI varchar(15);
declare ID integer;
declare NUMERO varchar(6);
declare FECHA date;
declare HOY date;
declare BODEGA char(2);
declare COSTO numeric(15,2);
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
declare DISP numeric(18,4);
begin
  if (exists (select 1 from PRODUCCION_DEVOLUCION where PRDD_ID > 0)) then
    exit;
  if (not exists (select 1 from PRODUCCION_ORDEN where PROR_ID = :ORDEN and PROR_ESTADO = 'A' and PROR_ANULADO = 'N')) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 29 and PREF_PRE = '0000' order by ININ_ID);
  select PROR_BODEGA from PRODUCCION_ORDEN where PROR_ID = :ORDEN into :BODEGA;
  while (K < 2) do
  begin
    ARTI = iif(K = 0, '100102', '100202');
    select DISPONIBLE from PRODDEV_DISPONIBLE(:ORDEN, :ARTI, 0) into :DISP;
    -- The day after the last live exit that delivered it, never after today.
    select max(e.PRSA_FECHA) from PRODUCCION_SALIDA_ENC e join PRODUCCION_SALIDA_DET d on d.PRSA_ID = e.PRSA_ID
     where e.PROR_ID = :ORDEN and e.PRSA_ID > 0 and e.PRSA_ANULADO = 'N' and d.ARTI_COD = :ARTI
      into :FECHA;
    if (DISP >= 1 and FECHA is not null) then
    begin
      FECHA = minvalue(dateadd(1 day to FECHA), HOY);
      select PREF_ACTUAL from PREFIJOS where TIDO_COD = 29 and PREF_PRE = '0000' into :NUMERO;
      execute procedure CAMBIE_ID_PRODDEV returning_values :ID;
      insert into PRODUCCION_DEVOLUCION (PRDD_ID, PROR_ID, PRDD_PREF, PRDD_NUMERO, PRDD_FECHA, PRDD_SUPERVISOR, PRDD_ANULADO,
                                         PRDD_TRANSMIT, PRDD_NUMOK, PRDD_USUARIO, PRDD_BODEGA)
        values (:ID, :ORDEN, '0000', :NUMERO, :FECHA, (select min(SUPE_ID) from SUPERVISOR), 'N', 'N', 'N', 'ADMIN', :BODEGA);
      select round(COSTO, 2) from COSTO_PROMEDIO_UNIDAD(:ARTI, :FECHA, 'UND') into :COSTO;
      COSTO = coalesce(COSTO, 0);
      insert into PRODUCCION_DEVOLUCION_DET (PRDD_ID, PRDD_ITEM, PRDD_CODBAR, BODE_COD, PRDD_CANT, PRDD_UNIDAD, PRDD_FACTOR,
                                             ARTI_COD, PRDD_COSTO, PRDD_DESC, PRDD_ANULADO, PRDD_TRANSMIT, PRDD_TOTAL, PRDD_LOTE,
                                             PRDD_PESO)
        select :ID, 1, :ARTI, :BODEGA, 1, 'UND', 1, :ARTI, :COSTO, ARTI_DES, 'N', 'N', :COSTO, null, coalesce(ARTI_PESO, 0) / 1000
          from ARTICULO where ARTI_COD = :ARTI;
      -- Complete: the material comes back; then the posting.
      update PRODUCCION_DEVOLUCION set PRDD_NUMOK = 'S' where PRDD_ID = :ID;
      if (INTER is not null) then
      begin
        select ERROR, VER, IDC from CONTABIL_PRODUCCION_DEV(:ID, :INTER) into :ERROR, :VER, :IDC;
        if (ERROR = 0 and IDC > 0) then
        begin
          select ERROR, VER, IDC_SALIDA from CONTABIL_PRODDEV_NIIF(:ID, :INTER, :IDC) into :ERROR, :VER, :IDN;
          if (ERROR = 0) then
            execute procedure CONTABILIZA_PENDIENTE(:IDC);
          else
            execute procedure DESCARTE_CONTABILIZACION(:IDC);
        end
      end
      -- The second was typed on the wrong component: annulled, the reason in its audit row.
      if (K = 1) then
      begin
        update PRODUCCION_DEVOLUCION set PRDD_ANULADO = 'S', PRDD_USUARIO = 'ADMIN' where PRDD_ID = :ID and PRDD_ANULADO = 'N';
        if (row_count = 1) then
          execute procedure GRABE_RAZON_AUDITORIA(29, :ID, 'A', 'Se registró sobre el componente equivocado', 3);
      end
    end
    K = K + 1;
  end
end^

set term ; ^
