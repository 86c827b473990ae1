-- Demo: material exits to the demo's production orders, each written as the exit screen's save leaves
-- it (header with its id and the prefix's number, lines, then complete, which takes the stock out) and
-- posted to both books as the save posts it. Order 2 gets cleaning powder and its bottle, confirmed;
-- order 1 a label that was annulled afterwards, the reason in its audit row. The interface of type 28
-- ("SALIDA DE MATERIALES") is the demo's accounting set-up (40_contabilidad.sql).

set term ^ ;

execute block as
declare HOY date;
declare FECHA date;
declare ORDEN integer;
declare BODEGA char(2);
declare ID integer;
declare NUMERO varchar(6);
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
declare ITEM integer;
declare ARTI varchar(15);
declare CANT numeric(18,4);
declare COSTO numeric(15,2);
declare VEZ integer = 1;
begin
  if (exists (select 1 from PRODUCCION_SALIDA_ENC where PRSA_ID > 0)) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 28 and PREF_PRE = '0000' order by ININ_ID);
  while (VEZ <= 2) do
  begin
    -- The first pass is order 2's exit, the second order 1's.
    ORDEN = null;
    select PROR_ID, PROR_BODEGA, minvalue(dateadd(2 day to PROR_FECHA), dateadd(-1 day to :HOY))
      from PRODUCCION_ORDEN
     where PROR_ID = iif(:VEZ = 1, 2, 1) and PROR_ANULADO = 'N' and PROR_ESTADO = 'A'
      into :ORDEN, :BODEGA, :FECHA;
    if (ORDEN is not null) then
    begin
      select PREF_ACTUAL from PREFIJOS where TIDO_COD = 28 and PREF_PRE = '0000' into :NUMERO;
      execute procedure CAMBIE_ID_PRODSAL returning_values :ID;
      insert into PRODUCCION_SALIDA_ENC (PRSA_ID, PROR_ID, PRSA_PRODUCTO, PRSA_PREF, PRSA_NUMERO, PRSA_FECHA, PRSA_SUPERVISOR,
                                         PRSA_ANULADO, PRSA_TRANSMIT, PRSA_NUMOK, PRSA_USUARIO, PRSA_BODEGA, PRSA_CONFIRMA)
        select :ID, PROR_ID, coalesce(PROR_PRODUCTO, ARTI_COD), '0000', :NUMERO, :FECHA, (select min(SUPE_ID) from SUPERVISOR),
               'N', 'N', 'N', 'ADMIN', :BODEGA, 'S'
          from PRODUCCION_ORDEN where PROR_ID = :ORDEN;
      ITEM = 0;
      for select a.ARTI_COD, l.CANT
            from (select '100102' ARTI, 3 CANT, 1 VEZ from RDB$DATABASE
                  union all select '100202', 2, 1 from RDB$DATABASE
                  union all select '100407', 1, 2 from RDB$DATABASE) l
            join ARTICULO a on a.ARTI_COD = l.ARTI
           where l.VEZ = :VEZ
           order by l.ARTI
            into :ARTI, :CANT do
      begin
        ITEM = ITEM + 1;
        select round(COSTO, 2) from COSTO_PROMEDIO_UNIDAD(:ARTI, :FECHA, 'UND') into :COSTO;
        COSTO = coalesce(COSTO, 0);
        insert into PRODUCCION_SALIDA_DET (PRSA_ID, PRSA_ITEM, PRSA_CODBAR, BODE_COD, PRSA_CANT, PRSA_UNIDAD, PRSA_FACTOR, ARTI_COD,
                                           PRSA_COSTO, PRSA_DESC, PRSA_ANULADO, PRSA_TRANSMIT, PRSA_TOTAL, PRSA_LOTE, PRSA_PESO)
          select :ID, :ITEM, :ARTI, :BODEGA, :CANT, 'UND', 1, :ARTI, :COSTO, ARTI_DES, 'N', 'N', round(:CANT * :COSTO, 2), null,
                 :CANT * coalesce(ARTI_PESO, 0) / 1000
            from ARTICULO where ARTI_COD = :ARTI;
      end
      -- Complete: the material leaves; then the posting.
      update PRODUCCION_SALIDA_ENC set PRSA_NUMOK = 'S' where PRSA_ID = :ID;
      if (INTER is not null) then
      begin
        select ERROR, VER, IDC from CONTABIL_PRODUCCION_SAL(:ID, :INTER) into :ERROR, :VER, :IDC;
        if (ERROR = 0 and IDC > 0) then
        begin
          select ERROR, VER, IDC_SALIDA from CONTABIL_PRODSAL_NIIF(:ID, :INTER, :IDC) into :ERROR, :VER, :IDN;
          if (ERROR = 0) then
            execute procedure CONTABILIZA_PENDIENTE(:IDC);
          else
            execute procedure DESCARTE_CONTABILIZACION(:IDC);
        end
      end
      -- The label went out for the wrong order: annulled, the reason in its audit row.
      if (VEZ = 2) then
      begin
        update PRODUCCION_SALIDA_ENC set PRSA_ANULADO = 'S', PRSA_USUARIO = 'ADMIN' where PRSA_ID = :ID and PRSA_ANULADO = 'N';
        if (row_count = 1) then
          execute procedure GRABE_RAZON_AUDITORIA(28, :ID, 'A', 'La etiqueta se entregó para otra orden', 3);
      end
    end
    VEZ = VEZ + 1;
  end
end^

set term ; ^
