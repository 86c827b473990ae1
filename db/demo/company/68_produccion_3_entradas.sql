-- Product entries of the demo's production orders: the entries' accounting interface (the one the
-- accounting demo names for type 20, its total account now the work in process, 143005, out of which the
-- finished kits come into inventory), one kit of the first active order entered two
-- days after its date with its quality readings, posted to both books, and one kit of the second order
-- entered and annulled afterwards with its reason. Each is written as the entry screen's save leaves it.

-- Production may deliver up to a tenth more units than an order asks for.
update or insert into CONFIGURACION values ('INVENTARIO', 'ENSAMBLES', 'MAXIMO PORCENTAJE DE EXCESO EN ORDENES DE PRODUCCION', '10') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);

update or insert into INTERFAZ_INVENTARIO (ININ_ID, TIDO_COD, PREF_PRE, ININ_NOMBRE, TICO_COD, PRCO_PREF, ININ_CONFIRMAR, ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE, ININ_CENTRO, ININ_CODPROY, ININ_CODCENT, ININ_CODSUBC, ININ_USUARIO) values (13, 20, '0000', 'ENTRADA DE PRODUCCION', 'PR', '0000', 'S', 'A', null, 'N', null, 'N', null, 'K', '143005', 'P', null, null, null, 'ADMIN') matching (ININ_ID);
update or insert into INTERFAZ_INVENTARIO_NIIF (ININ_ID, ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE) values (13, 'A', null, 'N', null, 'N', null, 'K', '143005') matching (ININ_ID);

set term ^ ;

execute block as
declare I integer = 0;
declare ORDEN integer;
declare FECHA date;
declare HOY date;
declare ID integer;
declare NUMERO varchar(6);
declare NIT varchar(20);
declare COSTO numeric(15,2);
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
begin
  if (exists (select 1 from PRODUCCION_ENTRADA_ENC where PRDE_ID > 0)) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 20 and PREF_PRE = '0000' order by ININ_ID);
  for select first 2 PROR_ID, PROR_FECHA, PROR_NIT from PRODUCCION_ORDEN
        where PROR_ID > 0 and PROR_ANULADO = 'N' and PROR_ESTADO = 'A' and ARTI_COD = '100901'
        order by PROR_ID
        into :ORDEN, :FECHA, :NIT do
  begin
    -- Not before any row of the kit: an entry at its own cost dated before later rows of the item would
    -- leave those rows at the average they were written with.
    FECHA = minvalue(maxvalue(dateadd(2 day to FECHA),
                              coalesce((select max(MVAR_FECHA) from MOVIMIENTO_ARTICULO where ARTI_COD = '100901'), FECHA)),
                     HOY);
    select round(COSTO, 2) from COSTO_PROMEDIO_UNIDAD('100901', :FECHA, 'UND') into :COSTO;
    COSTO = coalesce(COSTO, 0);
    select PREF_ACTUAL from PREFIJOS where TIDO_COD = 20 and PREF_PRE = '0000' into :NUMERO;
    execute procedure CAMBIE_ID_PRODENT returning_values :ID;
    insert into PRODUCCION_ENTRADA_ENC (PRDE_ID, PROR_ID, PROR_NIT, PROR_PRODUCTO, PRDE_PREF, PRDE_NUMERO, PRDE_FECHA,
                                        PRDE_SUPERVISOR, PRDE_ANULADO, PRDE_TRANSMIT, PRDE_NUMOK, PRDE_USUARIO, PRDE_COSTO,
                                        PRDE_BODPROD, PRDE_BODRECH, PRDE_CANTPROD, PRDE_UNIPROD, PRDE_STANDPR, PRDE_FACTORPR)
      values (:ID, :ORDEN, :NIT, '100901', '0000', :NUMERO, :FECHA, 1 + :I, 'N', 'N', 'N', 'ADMIN', 0, '01', null, 1, 'UND',
              null, 1);
    insert into PRODUCCION_ENTRADA_DET (PRDE_ID, PREN_ITEM, ARTI_COD, BODE_COD, PREN_DESC, PREN_CANTOK, PREN_UNIDAD, PREN_FACTOR,
                                        PREN_CANTMAL, PREN_PESO, PREN_ANULADO, PREN_TRANSMIT, PREN_COSTO, PREN_CODBAR)
      select :ID, 1, '100901', '01', substring(ARTI_DES from 1 for 60), 1, 'UND', 1, 0, coalesce(ARTI_PESO, 0) / 1000, 'N', 'N',
             :COSTO, '100901'
        from ARTICULO where ARTI_COD = '100901';
    if (I = 0) then
    begin
      insert into PRODUCCION_ENTRADA_CALIDAD (PRDE_ID, PRCI_COD, PREC_VALOR, PREC_OBS)
        select :ID, PRCI_COD, iif(PRCI_COD = 1, '1503', 'SIN FUGAS'), 'Muestra del primer kit de la orden'
          from PRODUCCION_CALIDAD_ITEMS where PRCI_COD in (1, 2);
    end
    -- Complete: the kit comes into stock; then the posting.
    update PRODUCCION_ENTRADA_ENC set PRDE_NUMOK = 'S' where PRDE_ID = :ID;
    if (INTER is not null) then
    begin
      select ERROR, VER, IDC from CONTABIL_PRODUCCION_ENT(:ID, :INTER) into :ERROR, :VER, :IDC;
      if (ERROR = 0 and IDC > 0) then
      begin
        select ERROR, VER, IDC_SALIDA from CONTABIL_PRODENT_NIIF(:ID, :INTER, :IDC) into :ERROR, :VER, :IDN;
        if (ERROR = 0) then
          execute procedure CONTABILIZA_PENDIENTE(:IDC);
        else
          execute procedure DESCARTE_CONTABILIZACION(:IDC);
      end
    end
    -- The second order's kit was entered twice by mistake: annulled, the reason in its audit row.
    if (I = 1) then
    begin
      update PRODUCCION_ENTRADA_ENC set PRDE_ANULADO = 'S', PRDE_USUARIO = 'ADMIN' where PRDE_ID = :ID and PRDE_ANULADO = 'N';
      if (row_count = 1) then
        execute procedure GRABE_RAZON_AUDITORIA(20, :ID, 'A', 'El kit se registró dos veces', 3);
    end
    I = I + 1;
  end
end^

set term ; ^
