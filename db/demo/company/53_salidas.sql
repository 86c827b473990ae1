-- Demo company 001: stock exits of the last months (dated from the day the company is made), on the exit
-- prefixes of both branches, to the customers of the demo, written through the exit tables (so the stock
-- leaves at the average as a saved exit's does) and posted to both books. One of them was annulled, with
-- its reason. The counter sale of 20 April 2026 (exit 1, loaded with the catalogue) is posted here too.

set term ^ ;

-- Every active exit prefix posts through an interface: one missing gets a copy of the general one.
execute block as
declare PREF varchar(4);
declare ID integer;
declare GENERAL integer;
begin
  GENERAL = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 12 and PREF_PRE = '0000' order by ININ_ID);
  if (GENERAL is null) then
    exit;
  for select p.PREF_PRE from PREFIJOS p
        where p.TIDO_COD = 12 and p.PREF_ACTIVO = 'S'
          and not exists (select 1 from INTERFAZ_INVENTARIO i where i.TIDO_COD = 12 and i.PREF_PRE = p.PREF_PRE)
        into :PREF do
  begin
    ID = gen_id(GEN_INTINVENTARIO, 1);
    insert into INTERFAZ_INVENTARIO (ININ_ID, TIDO_COD, PREF_PRE, ININ_NOMBRE, TICO_COD, PRCO_PREF, ININ_CONFIRMAR, ININ_BASE,
                                     ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL,
                                     ININ_CTACIERRE, ININ_CENTRO, ININ_CODPROY, ININ_CODCENT, ININ_CODSUBC, ININ_USUARIO)
      select :ID, 12, :PREF, 'SALIDA DE MERCANCIA ' || :PREF, TICO_COD, PRCO_PREF, ININ_CONFIRMAR, ININ_BASE, ININ_CTABASE,
             ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE, ININ_CENTRO, ININ_CODPROY,
             ININ_CODCENT, ININ_CODSUBC, ININ_USUARIO
        from INTERFAZ_INVENTARIO where ININ_ID = :GENERAL;
    insert into INTERFAZ_INVENTARIO_NIIF (ININ_ID, ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO,
                                          ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE)
      select :ID, ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE
        from INTERFAZ_INVENTARIO_NIIF where ININ_ID = :GENERAL;
  end
end^

-- The demo's exits are numbered internally from 1001 (past the sale loaded with the catalogue, and clear
-- of the first ids a new company uses), their vouchers from 1001 as the entries' are.
execute block as
declare N bigint;
begin
  N = maxvalue(1000, coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12), 0),
               coalesce((select max(SALI_ID) from SALIDAS), 0));
  if (N > gen_id(GEN_SALIDA, 0)) then
    N = gen_id(GEN_SALIDA, N - gen_id(GEN_SALIDA, 0));
  if (gen_id(GEN_COMPROBANTE, 0) < 1000) then
    N = gen_id(GEN_COMPROBANTE, 1000 - gen_id(GEN_COMPROBANTE, 0));
end^

-- The counter sale loaded with the catalogue is posted as the exit screen posts a saved exit.
execute block as
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
begin
  if (not exists (select 1 from SALIDAS where SALI_ID = 1 and SALI_ANULADO = 'N')
      or exists (select 1 from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12 and ENCO_IDREF = 1)) then
    exit;
  INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 12 and PREF_PRE = '0000' order by ININ_ID);
  select ERROR, VER, IDC from CONTABIL_SALIDA(1, :INTER) into :ERROR, :VER, :IDC;
  if (ERROR = 0 and IDC > 0) then
  begin
    select ERROR, VER, IDC_SALIDA from CONTABIL_SALIDA_NIIF(1, :INTER, :IDC) into :ERROR, :VER, :IDN;
    if (ERROR = 0) then
      execute procedure CONTABILIZA_PENDIENTE(:IDC);
    else
      execute procedure DESCARTE_CONTABILIZACION(:IDC);
  end
end^

-- Ten exits, one every two weeks from about twenty weeks back to two weeks ago, of 3 to 6 lines each,
-- to the customers of the demo. A line takes an item of the exit's warehouse with stock at the exit's
-- date, at most a third of the least the item (and its lot, for an item with lots: the first lot to
-- expire that has a balance) holds there from that date on, so no balance of the warehouse, then or
-- later, goes below zero. One line in three leaves in packs of 12 when the item has them and holds
-- enough. The lines are valued at the item's average at the date, VAT on top (costs before taxes).
execute block as
declare I integer = 0;
declare J integer;
declare N integer;
declare K integer;
declare INTENTOS integer;
declare ID integer;
declare PREF varchar(4);
declare BODE char(2);
declare NUMERO varchar(6);
declare FECHA date;
declare F date;
declare NIT varchar(20);
declare NOMBRE varchar(60);
declare ARTI varchar(15);
declare EXISTENCIA char(1);
declare UNIDAD varchar(8);
declare FACTOR numeric(18,4);
declare CANT numeric(18,4);
declare DISP numeric(18,4);
declare DISP_LOTE numeric(18,4);
declare COSTO numeric(15,2);
declare PORC numeric(15,2);
declare CONSUMO numeric(15,2);
declare BASE numeric(15,2);
declare IVA numeric(15,2);
declare LOTE varchar(15);
declare L varchar(15);
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
declare ITEMS integer;
declare CLIENTES integer;
-- The day the demo is made (the program's today, which tests fix).
declare HOY date;
begin
  if (exists (select 1 from SALIDAS where SALI_ID > 1000)) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  ITEMS = (select count(*) from ARTICULO where ARTI_EXIST in ('B', 'L') and coalesce(ESAR_COD, 'A') <> 'I'
             and coalesce(ARTI_ENSAMBLE, 'N') = 'N');
  CLIENTES = (select count(*) from CLIENTES c join TERCEROS t on t.TERC_NIT = c.TERC_NIT);
  if (ITEMS = 0) then
    exit;
  while (I < 10) do
  begin
    PREF = decode(mod(I, 3), 0, '0000', 1, 'MED', 'ITA');
    BODE = iif(PREF = 'ITA' or (PREF = '0000' and mod(I, 2) = 1), '02', '01');
    FECHA = dateadd(-(140 - I * 14) day to HOY);
    NIT = null;
    NOMBRE = null;
    if (CLIENTES > 0) then
      select first 1 skip (mod(:I * 3, :CLIENTES)) c.TERC_NIT, t.TERC_NOM from CLIENTES c join TERCEROS t on t.TERC_NIT = c.TERC_NIT
        order by c.TERC_NIT
        into :NIT, :NOMBRE;
    select PREF_ACTUAL from PREFIJOS where TIDO_COD = 12 and PREF_PRE = :PREF into :NUMERO;
    execute procedure CAMBIE_ID_SALIDA returning_values :ID;
    insert into SALIDAS (SALI_ID, TIDO_COD, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, SALI_CONC, SALI_REFER, SALI_TIPOREF,
                         SALI_IMPTOS, SALI_NOMTERC, TERC_NIT, SALI_ANULADO, SALI_TRANSMIT, NUMOK, SALI_USUARIO, SALI_LOTEANT)
      values (:ID, 12, :PREF, :BODE, :NUMERO, :FECHA,
              decode(mod(:I, 4), 0, 'DESPACHO A CLIENTE', 1, 'VENTA AL POR MAYOR', 2, 'DESPACHO DE PEDIDO', 'MUESTRAS COMERCIALES'),
              'PD-' || (5200 + :I * 13), 0, 'N', :NOMBRE, :NIT, 'N', 'N', 'N', 'ADMIN', 'N');
    N = 3 + mod(I * 5, 4);
    J = 1;
    K = mod(I * 37, ITEMS);
    INTENTOS = 0;
    while (J <= N and INTENTOS < ITEMS) do
    begin
      INTENTOS = INTENTOS + 1;
      select first 1 skip (:K) a.ARTI_COD, a.ARTI_EXIST, a.ARTI_UNIDAD, coalesce(t.TAIV_PORC, 0), coalesce(a.ARTI_CONSUMO, 0)
        from ARTICULO a left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
        where a.ARTI_EXIST in ('B', 'L') and coalesce(a.ESAR_COD, 'A') <> 'I' and coalesce(a.ARTI_ENSAMBLE, 'N') = 'N'
        order by a.ARTI_COD
        into :ARTI, :EXISTENCIA, :UNIDAD, :PORC, :CONSUMO;
      K = mod(K + 17, ITEMS);
      -- The least the warehouse holds of the item from the exit's date on: at the date, after every later
      -- outgoing row, and now.
      DISP = coalesce(EXISTENCIA_FECHA(ARTI, BODE, FECHA), 0);
      for select distinct MVAR_FECHA from MOVIMIENTO_ARTICULO
            where ARTI_COD = :ARTI and BODE_COD = :BODE and MVAR_FECHA > :FECHA and MVAR_CANT < 0 and MVAR_ANULADO = 'N'
            into :F do
        DISP = minvalue(DISP, coalesce(EXISTENCIA_FECHA(ARTI, BODE, F), 0));
      DISP = minvalue(DISP, coalesce(EXISTENCIA_FECHA(ARTI, BODE, null), 0));
      LOTE = null;
      if (EXISTENCIA = 'L' and DISP >= 3) then
      begin
        -- The first lot to expire that holds enough, the same way from the date on.
        DISP_LOTE = 0;
        for select s.LOTE_NRO from SALDOS_LOTE s left join LOTES l on l.ARTI_COD = s.ARTI_COD and l.LOTE_NRO = s.LOTE_NRO
              where s.ARTI_COD = :ARTI and s.BODE_COD = :BODE and s.LOTE_NRO <> ''
              order by l.LOTE_VENCE nulls last, s.LOTE_NRO
              into :L do
        begin
          if (LOTE is null) then
          begin
            DISP_LOTE = (select SALDO from SALDO_LOTE_FECHA(:ARTI, :BODE, :L, :FECHA));
            for select distinct MVAR_FECHA from MOVIMIENTO_ARTICULO
                  where ARTI_COD = :ARTI and BODE_COD = :BODE and MVAR_LOTE = :L and MVAR_FECHA > :FECHA and MVAR_CANT < 0
                    and MVAR_ANULADO = 'N'
                  into :F do
              DISP_LOTE = minvalue(DISP_LOTE, (select SALDO from SALDO_LOTE_FECHA(:ARTI, :BODE, :L, :F)));
            DISP_LOTE = minvalue(DISP_LOTE, (select SALDO from SALDO_LOTE_FECHA(:ARTI, :BODE, :L, null)));
            if (DISP_LOTE >= 3) then
              LOTE = L;
          end
        end
        DISP = iif(LOTE is null, 0, minvalue(DISP, DISP_LOTE));
      end
      if (DISP >= 3 and not exists (select 1 from SALIDAS_DETALLE where SALI_ID = :ID and ARTI_COD = :ARTI)) then
      begin
        FACTOR = 1;
        if (mod(I + J, 3) = 0 and DISP >= 36) then
          select first 1 UNAR_UNIDAD, UNAR_FACCAN from UNIDAD_ARTICULO where ARTI_COD = :ARTI and UNAR_FACCAN = 12
            into :UNIDAD, :FACTOR;
        CANT = iif(FACTOR = 1, minvalue(trunc(DISP / 3), 1 + mod(I + J * 5, 8)), 1);
        select round(COSTO, 2) from COSTO_PROMEDIO_UNIDAD(:ARTI, :FECHA, :UNIDAD) into :COSTO;
        COSTO = coalesce(COSTO, 0);
        BASE = CANT * COSTO;
        IVA = round(BASE * PORC / 100, 2);
        insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, SADE_CODBAR, ARTI_COD, BODE_COD, SADE_CANT, SADE_UNIDAD, SADE_FACTOR,
                                     SADE_COSTO, SADE_IVAPORC, SADE_IVAMONTO, SADE_CONSUMO, SADE_TOTAL, SADE_LOTE, SADE_DESC,
                                     SADE_KIT, SADE_ANULADO, SADE_TRANSMIT)
          select :ID, :J, :ARTI, :ARTI, :BODE, :CANT, :UNIDAD, :FACTOR, :COSTO, :PORC, :IVA, :CONSUMO,
                 :BASE + :IVA + :FACTOR * :CANT * :CONSUMO, :LOTE, ARTI_DES, 'N', 'N', 'N'
            from ARTICULO where ARTI_COD = :ARTI;
        J = J + 1;
      end
    end
    -- Posted to both books, as the exit screen posts a saved exit.
    INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 12 and PREF_PRE = :PREF order by ININ_ID);
    select ERROR, VER, IDC from CONTABIL_SALIDA(:ID, :INTER) into :ERROR, :VER, :IDC;
    if (ERROR = 0 and IDC > 0) then
    begin
      select ERROR, VER, IDC_SALIDA from CONTABIL_SALIDA_NIIF(:ID, :INTER, :IDC) into :ERROR, :VER, :IDN;
      if (ERROR = 0) then
        execute procedure CONTABILIZA_PENDIENTE(:IDC);
      else
        execute procedure DESCARTE_CONTABILIZACION(:IDC);
    end
    I = I + 1;
  end
end^

-- The fourth exit went out twice by mistake: it was annulled, as the exit search annuls (its stock came
-- back in, its voucher was annulled), and the reason stays in its audit row.
execute block as
declare ID integer;
begin
  if (exists (select 1 from SALIDAS where SALI_ID > 1000 and SALI_ANULADO = 'S')) then
    exit;
  ID = (select first 1 skip 3 SALI_ID from SALIDAS where SALI_ID > 1000 order by SALI_ID);
  if (ID is null) then
    exit;
  update SALIDAS set SALI_ANULADO = 'S', SALI_USUARIO = 'ADMIN' where SALI_ID = :ID and SALI_ANULADO = 'N';
  if (row_count = 1) then
    execute procedure GRABE_RAZON_AUDITORIA(12, :ID, 'A', 'Documento duplicado: el pedido salió con la salida anterior', 3);
end^

set term ; ^
