-- Demo company 001: transfers between the warehouses of Medellín (01) and Itagüí (02) of the last months
-- (dated from the day the company is made), written through the transfer tables (so each line leaves the
-- origin and enters the destination at the item's average, as a saved transfer's does) and posted to both
-- books. The deliveries were confirmed but the last one's; one transfer was annulled, with its reason.

set term ^ ;

-- The demo's transfers are numbered internally from 1001, clear of the first ids a new company uses, as
-- the entries and exits are.
execute block as
declare N bigint;
begin
  N = maxvalue(1000, coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13), 0),
               coalesce((select max(TRAN_ID) from TRASFERENCIAS), 0));
  if (N > gen_id(GEN_TRANSFER, 0)) then
    N = gen_id(GEN_TRANSFER, N - gen_id(GEN_TRANSFER, 0));
end^

-- Six transfers, one every three weeks from about nineteen weeks back to a week ago, of 2 to 4 lines,
-- alternately from 01 to 02 and back. A line takes an item with stock at the origin at the date, at most a
-- quarter of the least the item (and its lot, for an item with lots: the first lot to expire that has a
-- balance) holds there from that date on, so no balance of the origin, then or later, goes below zero.
-- The lines are valued at the item's average at the date, VAT on top (costs before taxes).
execute block as
declare I integer = 0;
declare J integer;
declare N integer;
declare K integer;
declare INTENTOS integer;
declare ID integer;
declare ORIGEN char(2);
declare DESTINO char(2);
declare NUMERO varchar(6);
declare FECHA date;
declare F date;
declare ARTI varchar(15);
declare EXISTENCIA char(1);
declare UNIDAD varchar(8);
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
-- The day the demo is made (the program's today, which tests fix).
declare HOY date;
begin
  if (exists (select 1 from TRASFERENCIAS where TRAN_ID > 1000)) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  ITEMS = (select count(*) from ARTICULO where ARTI_EXIST in ('B', 'L') and coalesce(ESAR_COD, 'A') <> 'I'
             and coalesce(ARTI_ENSAMBLE, 'N') = 'N');
  if (ITEMS = 0) then
    exit;
  INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 13 and PREF_PRE = '0000' order by ININ_ID);
  while (I < 6) do
  begin
    ORIGEN = iif(mod(I, 2) = 0, '01', '02');
    DESTINO = iif(mod(I, 2) = 0, '02', '01');
    FECHA = dateadd(-(133 - I * 21) day to HOY);
    select PREF_ACTUAL from PREFIJOS where TIDO_COD = 13 and PREF_PRE = '0000' into :NUMERO;
    execute procedure CAMBIE_ID_TRANSFER returning_values :ID;
    insert into TRASFERENCIAS (TRAN_ID, TIDO_COD, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, TRAN_REFER,
                               TRAN_CONC, TERC_NIT, TRAN_IMPTOS, TRAN_CONFIRMA, TRAN_LOTEANT, TRAN_ANULADO, TRAN_TRANSMIT,
                               NUMOK, TRAN_USUARIO)
      values (:ID, 13, '0000', :NUMERO, :FECHA, :ORIGEN, :DESTINO, 'TR-' || (700 + :I * 11),
              iif(:ORIGEN = '01', 'REPOSICION DE SURTIDO SEDE ITAGUI', 'DEVOLUCION DE SOBRANTES A BODEGA PRINCIPAL'),
              null, 'N', iif(:I < 5, 'S', 'N'), 'N', 'N', 'N', 'N', 'ADMIN');
    N = 2 + mod(I * 5, 3);
    J = 1;
    K = mod(I * 41 + 7, ITEMS);
    INTENTOS = 0;
    while (J <= N and INTENTOS < ITEMS) do
    begin
      INTENTOS = INTENTOS + 1;
      select first 1 skip (:K) a.ARTI_COD, a.ARTI_EXIST, a.ARTI_UNIDAD, coalesce(t.TAIV_PORC, 0), coalesce(a.ARTI_CONSUMO, 0)
        from ARTICULO a left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
        where a.ARTI_EXIST in ('B', 'L') and coalesce(a.ESAR_COD, 'A') <> 'I' and coalesce(a.ARTI_ENSAMBLE, 'N') = 'N'
        order by a.ARTI_COD
        into :ARTI, :EXISTENCIA, :UNIDAD, :PORC, :CONSUMO;
      K = mod(K + 23, ITEMS);
      -- The least the origin holds of the item from the transfer's date on: at the date, after every later
      -- outgoing row, and now.
      DISP = coalesce(EXISTENCIA_FECHA(ARTI, ORIGEN, FECHA), 0);
      for select distinct MVAR_FECHA from MOVIMIENTO_ARTICULO
            where ARTI_COD = :ARTI and BODE_COD = :ORIGEN and MVAR_FECHA > :FECHA and MVAR_CANT < 0 and MVAR_ANULADO = 'N'
            into :F do
        DISP = minvalue(DISP, coalesce(EXISTENCIA_FECHA(ARTI, ORIGEN, F), 0));
      DISP = minvalue(DISP, coalesce(EXISTENCIA_FECHA(ARTI, ORIGEN, null), 0));
      LOTE = null;
      if (EXISTENCIA = 'L' and DISP >= 4) then
      begin
        DISP_LOTE = 0;
        for select s.LOTE_NRO from SALDOS_LOTE s left join LOTES l on l.ARTI_COD = s.ARTI_COD and l.LOTE_NRO = s.LOTE_NRO
              where s.ARTI_COD = :ARTI and s.BODE_COD = :ORIGEN and s.LOTE_NRO <> ''
              order by l.LOTE_VENCE nulls last, s.LOTE_NRO
              into :L do
        begin
          if (LOTE is null) then
          begin
            DISP_LOTE = (select SALDO from SALDO_LOTE_FECHA(:ARTI, :ORIGEN, :L, :FECHA));
            for select distinct MVAR_FECHA from MOVIMIENTO_ARTICULO
                  where ARTI_COD = :ARTI and BODE_COD = :ORIGEN and MVAR_LOTE = :L and MVAR_FECHA > :FECHA and MVAR_CANT < 0
                    and MVAR_ANULADO = 'N'
                  into :F do
              DISP_LOTE = minvalue(DISP_LOTE, (select SALDO from SALDO_LOTE_FECHA(:ARTI, :ORIGEN, :L, :F)));
            DISP_LOTE = minvalue(DISP_LOTE, (select SALDO from SALDO_LOTE_FECHA(:ARTI, :ORIGEN, :L, null)));
            if (DISP_LOTE >= 4) then
              LOTE = L;
          end
        end
        DISP = iif(LOTE is null, 0, minvalue(DISP, DISP_LOTE));
      end
      if (DISP >= 4 and not exists (select 1 from TRASFERENCIAS_DETALLE where TRAN_ID = :ID and ARTI_COD = :ARTI)) then
      begin
        CANT = minvalue(trunc(DISP / 4), 2 + mod(I + J * 3, 10));
        select round(COSTO, 2) from COSTO_PROMEDIO_UNIDAD(:ARTI, :FECHA, :UNIDAD) into :COSTO;
        COSTO = coalesce(COSTO, 0);
        BASE = CANT * COSTO;
        IVA = round((BASE - CANT * CONSUMO) * PORC / 100, 2);
        insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, TRAS_CODBAR, ARTI_COD, TRAS_DESC, TRAS_CANT, TRAS_UNIDAD,
                                           TRAS_FACTOR, TRAS_LOTE, TRAS_LOTEDES, TRAS_COSTO, TRAS_IVAPORC, TRAS_IVAMONTO,
                                           TRAS_CONSUMO, TRAS_TOTAL, TRAS_ANULADO, TRAS_TRANSMIT, TRAS_CONFIRMA)
          select :ID, :J, :ARTI, :ARTI, ARTI_DES, :CANT, :UNIDAD, 1, :LOTE, :LOTE, :COSTO, :PORC, :IVA, :CONSUMO,
                 :BASE + :IVA, 'N', 'N', iif(:I < 5, 'S', 'N')
            from ARTICULO where ARTI_COD = :ARTI;
        J = J + 1;
      end
    end
    -- Posted to both books, as the transfer screen posts a saved transfer.
    select ERROR, VER, IDC from CONTABIL_TRASLAMERCANCIA(:ID, :INTER) into :ERROR, :VER, :IDC;
    if (ERROR = 0 and IDC > 0) then
    begin
      select ERROR, VER, IDC_SALIDA from CONTABIL_TRASMERC_NIIF(:ID, :INTER, :IDC) into :ERROR, :VER, :IDN;
      if (ERROR = 0) then
        execute procedure CONTABILIZA_PENDIENTE(:IDC);
      else
        execute procedure DESCARTE_CONTABILIZACION(:IDC);
    end
    -- The third one was typed twice: it was annulled at once, as the transfer search annuls (both
    -- warehouses got their stock back before the next transfer, its vouchers were annulled), and the
    -- reason stays in its audit row.
    if (I = 2) then
    begin
      update TRASFERENCIAS set TRAN_ANULADO = 'S', TRAN_USUARIO = 'ADMIN' where TRAN_ID = :ID and TRAN_ANULADO = 'N';
      if (row_count = 1) then
        execute procedure GRABE_RAZON_AUDITORIA(13, :ID, 'A', 'Traslado digitado dos veces: la mercancía salió con el anterior', 3);
    end
    I = I + 1;
  end
end^

set term ; ^
