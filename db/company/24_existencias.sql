-- The stock of a range of items at a date, by item, warehouse or lot, with its cost: what the stock
-- report, the inventory query by warehouse and the document screens that bring a warehouse's stock
-- (negative stock into an entry, stock into an exit or a transfer) read. docs/entradas.md tells the
-- arguments and columns.

set term ^ ;

-- FECHA: the day after the cut-off (the stock is the one at the end of the day before it; null: now).
-- ARTI_DESDE .. ARTI_HASTA: item codes. AGRUPA 'M': FAMI_* are the manufacturer range (MARC_COD) and
-- GRUP_* the brand range (ARTI_SUBM); otherwise ('G') family and group. BODE_DESDE .. BODE_HASTA: the
-- warehouses, used when the stock is broken down (with DETALLE 'N' every warehouse counts). ORDEN 'D':
-- by description, otherwise by code. DETALLE 'N': one row per item; 'B' (and 'T', with the stands) per
-- item and warehouse; 'L' per item, warehouse and lot. RESERVA 'S': the reserved quantity is taken off.
-- PESO 'S': weights. IMPUESTOS 'S': the cost with VAT and consumption tax. INACTIVOS 'S': inactive items
-- too. NIIF 'S': the NIIF book's costs. SUCURSAL: only the warehouses of that branch and of every
-- branch (0: all).
create or alter procedure EXISTENCIAS_DESDE_HASTA (
  FECHA date, ARTI_DESDE varchar(60), ARTI_HASTA varchar(60), FAMI_DESDE varchar(60), FAMI_HASTA varchar(60),
  GRUP_DESDE varchar(60), GRUP_HASTA varchar(60), BODE_DESDE varchar(60), BODE_HASTA varchar(60),
  ORDEN varchar(1), AGRUPA varchar(1), DETALLE varchar(1), RESERVA varchar(1), PESO varchar(1),
  IMPUESTOS varchar(1), INACTIVOS varchar(1), NIIF varchar(1), SUCURSAL integer)
returns (
  CODIGO varchar(15), NOMBRE varchar(60), DESCORTA varchar(30), UNIDAD varchar(8), CANT numeric(18,4),
  COSTO numeric(18,4), COSTOTOT numeric(18,2), ULTCOSTO numeric(18,4), RESERVADO numeric(18,4),
  ORDENADO numeric(18,4), CONSUMO numeric(15,2), IVA numeric(15,4), PRECIO numeric(15,2), CODFAMI char(2),
  CODGRUPO char(3), CODSUBG varchar(3), CODMARC varchar(3), CODSUBM varchar(4), CODBOD char(2),
  NOMBOD varchar(40), STAND varchar(15), LOTE varchar(15), LOTEV date, PESOUNIT numeric(15,4),
  PESOTOTAL numeric(18,4), ESTADO char(1), CODBAR varchar(15), FECHACOSTO date, COSTO_LOTE numeric(18,4),
  NOMFAMI varchar(60), NOMGRUPO varchar(60), NOMSUBG varchar(60), NOMMARC varchar(60), NOMSUBM varchar(60))
as
declare HASTA date;
declare T_LIMITE date;
declare T_DESDE date;
declare T_HASTA date;
declare T_SIGNO smallint;
declare M_LIMITE date;
declare M_DESDE date;
declare M_HASTA date;
declare M_SIGNO smallint;
declare ULTIMA date;
declare AL_DIA boolean;
declare PENDIENTE boolean;
declare PROMEDIO numeric(18,4);
declare PROMNIIF numeric(18,4);
declare UCOSTO numeric(18,4);
declare UNIIF numeric(18,4);
declare Q numeric(18,4);
declare F date;
declare B char(2);
declare R numeric(18,4);
declare O numeric(18,4);
declare CIERRE date;
declare MES date;
declare VALORLIBRO numeric(18,4);
declare VALORNIIFLIBRO numeric(18,4);
declare QLIBRO numeric(18,4);
begin
  HASTA = iif(FECHA is null, null, dateadd(-1 day to FECHA));
  if (HASTA is not null) then
  begin
    execute procedure TRAMO_MES(HASTA) returning_values :M_LIMITE, :M_DESDE, :M_HASTA, :M_SIGNO;
    T_LIMITE = M_LIMITE; T_DESDE = M_DESDE; T_HASTA = M_HASTA; T_SIGNO = M_SIGNO;
  end
  ORDEN = upper(coalesce(ORDEN, 'C'));
  AGRUPA = upper(coalesce(AGRUPA, 'G'));
  DETALLE = upper(coalesce(DETALLE, 'N'));
  SUCURSAL = coalesce(SUCURSAL, 0);
  PENDIENTE = exists (select 1 from RECOSTEO_PENDIENTE);
  CIERRE = CIERRE_HASTA();
  for select a.ARTI_COD, a.ARTI_DES, a.ARTI_DESCORTA, a.ARTI_UNIDAD, coalesce(a.ARTI_CONSUMO, 0),
             coalesce(t.TAIV_PORC, 0), coalesce(a.ARTI_PRECIO, 0), a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD,
             a.ARTI_SUBM, coalesce(a.ARTI_PESO, 0), coalesce(a.ESAR_COD, 'A'), s.SAAR_FECHA,
             f.FAIN_NOM, g.GRIN_NOM, sg.SGIN_NOM, m.MARC_NOM, sm.SUBM_NOM,
             (select min(o.COBA_COD || '') from BARRAS_ARTICULO o
              where o.ARTI_COD = a.ARTI_COD and coalesce(o.COBA_ACTIVO, 'S') <> 'N')
        from ARTICULO a
        left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
        left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
        left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
        left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD
        left join MARCAS m on m.MARC_COD = a.MARC_COD
        left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
        where a.ARTI_COD between :ARTI_DESDE and :ARTI_HASTA
          and coalesce(a.ARTI_EXIST, 'B') <> 'N'
          and (:INACTIVOS = 'S' or coalesce(a.ESAR_COD, 'A') <> 'I')
          and ((:AGRUPA = 'M' and coalesce(a.MARC_COD, '') between :FAMI_DESDE and :FAMI_HASTA
                             and coalesce(a.ARTI_SUBM, '') between :GRUP_DESDE and :GRUP_HASTA)
            or (:AGRUPA <> 'M' and coalesce(a.FAIN_COD, '') between :FAMI_DESDE and :FAMI_HASTA
                               and coalesce(a.GRIN_COD, '') between :GRUP_DESDE and :GRUP_HASTA))
        order by iif(:ORDEN = 'D', a.ARTI_DES, a.ARTI_COD), a.ARTI_COD
        into :CODIGO, :NOMBRE, :DESCORTA, :UNIDAD, :CONSUMO, :IVA, :PRECIO, :CODFAMI, :CODGRUPO, :CODSUBG, :CODMARC,
             :CODSUBM, :PESOUNIT, :ESTADO, :ULTIMA, :NOMFAMI, :NOMGRUPO, :NOMSUBG, :NOMMARC, :NOMSUBM, :CODBAR do
  begin
    -- Nothing of the item dated after the cut-off: balances as they stand.
    AL_DIA = HASTA is null or ((ULTIMA is null or ULTIMA <= HASTA) and (not PENDIENTE or RECOSTEO_DESDE(CODIGO) is null));
    -- The date of the cost shown: the item's latest effect up to the cut-off. With nothing after the
    -- cut-off it is the balance's; otherwise the latest row of the cut-off's month up to it, else of the
    -- open months before it, else of the month of the closing before them (a closing is written for
    -- every closed month with rows), each read as a span of the item's index.
    FECHACOSTO = null;
    if (AL_DIA) then
      FECHACOSTO = ULTIMA;
    else
    begin
      MES = INICIO_MES(HASTA);
      FECHACOSTO = (select max(v.MVAR_FECHA) from MOVIMIENTO_ARTICULO v
                    where v.ARTI_COD = :CODIGO and v.MVAR_FECHA >= :MES and v.MVAR_FECHA <= :HASTA and v.MVAR_ANULADO = 'N');
      if (FECHACOSTO is null and MES > CIERRE + 1) then
        FECHACOSTO = (select max(v.MVAR_FECHA) from MOVIMIENTO_ARTICULO v
                      where v.ARTI_COD = :CODIGO and v.MVAR_FECHA > :CIERRE and v.MVAR_FECHA < :MES and v.MVAR_ANULADO = 'N');
      if (FECHACOSTO is null) then
      begin
        -- A change still waiting to be valued may have left a closed month without its closing yet.
        F = iif(PENDIENTE, RECOSTEO_DESDE(CODIGO), null);
        if (F is not null and F < minvalue(MES, CIERRE + 1)) then
          FECHACOSTO = (select max(v.MVAR_FECHA) from MOVIMIENTO_ARTICULO v
                        where v.ARTI_COD = :CODIGO and v.MVAR_FECHA >= :F and v.MVAR_FECHA < minvalue(:MES, :CIERRE + 1)
                          and v.MVAR_ANULADO = 'N');
        else
        begin
          F = (select first 1 c.COST_FECHA from COSTOS_ARTICULO c
               where c.ARTI_COD = :CODIGO and c.COST_FECHA < minvalue(:MES, :CIERRE + 1)
               order by c.ARTI_COD desc, c.COST_FECHA desc);
          if (F is not null) then
            FECHACOSTO = (select max(v.MVAR_FECHA) from MOVIMIENTO_ARTICULO v
                          where v.ARTI_COD = :CODIGO and v.MVAR_FECHA >= INICIO_MES(:F) and v.MVAR_FECHA <= :F
                            and v.MVAR_ANULADO = 'N');
        end
      end
    end
    if (PENDIENTE and not AL_DIA) then
      execute procedure TRAMO_ARTICULO(:CODIGO, :HASTA, :M_LIMITE, :M_DESDE, :M_HASTA, :M_SIGNO)
        returning_values :T_LIMITE, :T_DESDE, :T_HASTA, :T_SIGNO;
    PROMEDIO = 0; PROMNIIF = 0; UCOSTO = 0; UNIIF = 0; QLIBRO = 0; VALORLIBRO = 0; VALORNIIFLIBRO = 0;
    if (ULTIMA is not null or not AL_DIA) then
      select COSTO, COSTONIIF, UCOSTO, UCOSTONIIF, CANTIDAD, VALOR, VALORNIIF from COSTO_PROMEDIO(:CODIGO, :HASTA)
        into :PROMEDIO, :PROMNIIF, :UCOSTO, :UNIIF, :QLIBRO, :VALORLIBRO, :VALORNIIFLIBRO;
    COSTO = iif(NIIF = 'S', PROMNIIF, PROMEDIO);
    ULTCOSTO = iif(NIIF = 'S', UNIIF, UCOSTO);
    if (IMPUESTOS = 'S') then
      COSTO = PRODUCTO_4(COSTO, 1 + IVA / 100) + CONSUMO;
    -- One average per item: every lot of it carries the item's.
    COSTO_LOTE = COSTO;
    if (DETALLE = 'L') then
    begin
      -- Lot by lot: the balance of a lot with nothing dated after the cut-off, otherwise its stock at
      -- the nearer end of the cut-off's month (a closing, or its balance when nothing is dated after
      -- the month) and the rows between (TRAMO_MES).
      for select l.BODE_COD, w.BODE_NOM, l.LOTE_NRO, l.SALO_CANT, l.SALO_FECHA, o.LOTE_VENCE
            from SALDOS_LOTE_TODOS l
            join BODEGA w on w.BODE_COD = l.BODE_COD
            left join LOTES o on o.ARTI_COD = l.ARTI_COD and o.LOTE_NRO = l.LOTE_NRO
            where l.ARTI_COD = :CODIGO and l.BODE_COD between :BODE_DESDE and :BODE_HASTA
              and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
            order by l.ARTI_COD, l.BODE_COD, l.LOTE_NRO
            into :CODBOD, :NOMBOD, :LOTE, :CANT, :F, :LOTEV do
      begin
        if (not AL_DIA and F > HASTA) then
          CANT = iif(F <= T_LIMITE, CANT,
                     coalesce((select first 1 c.SAPE_CANT from SALDOS_PERIODO c
                               where c.ARTI_COD = :CODIGO and c.BODE_COD = :CODBOD and c.LOTE_NRO = :LOTE and c.SAPE_MES <= :T_LIMITE
                               order by c.ARTI_COD desc, c.BODE_COD desc, c.LOTE_NRO desc, c.SAPE_MES desc), 0))
               + T_SIGNO * coalesce((select sum(v.MVAR_CANT) from MOVIMIENTO_ARTICULO v
                                     where v.ARTI_COD = :CODIGO and v.MVAR_FECHA >= :T_DESDE and v.MVAR_FECHA <= :T_HASTA
                                       and v.BODE_COD = :CODBOD and v.MVAR_LOTE = :LOTE and v.MVAR_ANULADO = 'N'), 0);
        -- The effects without a lot of a warehouse that keeps lots show only when something is left of them.
        if (LOTE = '' and CANT = 0 and exists (select 1 from SALDOS_LOTE x where x.ARTI_COD = :CODIGO and x.BODE_COD = :CODBOD)) then
          continue;
        select SABO_RESERVADO, SABO_ORDENADO from SALDOS_BODEGA where ARTI_COD = :CODIGO and BODE_COD = :CODBOD
          into :RESERVADO, :ORDENADO;
        STAND = (select STAND_COD from STANDS where ARTI_COD = :CODIGO and STAND_BODEGA = :CODBOD);
        COSTOTOT = round(PRODUCTO_4(CANT, COSTO), 2);
        PESOTOTAL = iif(PESO = 'S', PRODUCTO_4(CANT, PESOUNIT), 0);
        suspend;
      end
    end
    else if (DETALLE in ('B', 'T')) then
    begin
      LOTE = null; LOTEV = null;
      for select p.BODE_COD, w.BODE_NOM, p.SABO_CANT, p.SABO_RESERVADO, p.SABO_ORDENADO
            from SALDOS_BODEGA p
            join BODEGA w on w.BODE_COD = p.BODE_COD
            where p.ARTI_COD = :CODIGO and p.BODE_COD between :BODE_DESDE and :BODE_HASTA
              and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
            order by p.ARTI_COD, p.BODE_COD
            into :CODBOD, :NOMBOD, :CANT, :RESERVADO, :ORDENADO do
      begin
        if (not AL_DIA) then
          CANT = EXISTENCIA_A_FECHA(:CODIGO, :CODBOD, null, :HASTA);
        if (RESERVA = 'S') then
          CANT = CANT - RESERVADO;
        STAND = (select STAND_COD from STANDS where ARTI_COD = :CODIGO and STAND_BODEGA = :CODBOD);
        COSTOTOT = round(PRODUCTO_4(CANT, COSTO), 2);
        PESOTOTAL = iif(PESO = 'S', PRODUCTO_4(CANT, PESOUNIT), 0);
        suspend;
      end
    end
    else
    begin
      CODBOD = null; NOMBOD = null; STAND = null; LOTE = null; LOTEV = null;
      CANT = 0; RESERVADO = 0; ORDENADO = 0;
      for select p.BODE_COD, p.SABO_CANT, p.SABO_RESERVADO, p.SABO_ORDENADO
            from SALDOS_BODEGA p
            join BODEGA w on w.BODE_COD = p.BODE_COD
            where p.ARTI_COD = :CODIGO and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
            into :B, :Q, :R, :O do
      begin
        ORDENADO = ORDENADO + O;
        RESERVADO = RESERVADO + R;
        -- Every warehouse of the company at a past date: the item's own quantity at the cut-off, which
        -- COSTO_PROMEDIO read above, stands for the sum of its warehouses'.
        if (AL_DIA or SUCURSAL <> 0) then
          CANT = CANT + iif(AL_DIA, Q, EXISTENCIA_A_FECHA(:CODIGO, :B, null, :HASTA));
      end
      if (not AL_DIA and SUCURSAL = 0) then
        CANT = QLIBRO;
      if (RESERVA = 'S') then
        CANT = CANT - RESERVADO;
      -- The item's whole stock at its cost in the book: its value there, which the quantity times the
      -- rounded average may miss by a few cents.
      if (SUCURSAL = 0 and RESERVA is distinct from 'S' and IMPUESTOS is distinct from 'S' and CANT = QLIBRO) then
        COSTOTOT = round(iif(NIIF = 'S', VALORNIIFLIBRO, VALORLIBRO), 2);
      else
        COSTOTOT = round(PRODUCTO_4(CANT, COSTO), 2);
      PESOTOTAL = iif(PESO = 'S', PRODUCTO_4(CANT, PESOUNIT), 0);
      suspend;
    end
  end
end^

-- The stock check of a whole document in one statement. LISTA holds one line per item and warehouse:
-- "item;warehouse;quantity" (the quantity in base units, a point before the decimals; lines end with a
-- line feed, a carriage return before it is ignored, empty lines are skipped). Each line is answered
-- by one row, in the order given: the quantity asked (PEDIDO), whether the item ever had an effect in
-- the warehouse (EXISTE 'S': its warehouse balance row exists), its stock at the end of FECHA (null:
-- now) in base units (0 when it never had one), the reserved quantity as it stands now, the item's
-- stock control and kit marks (ARTI_EXIST null: no such item) and its minimum there (the stand's when
-- above 0, otherwise the item's; 0: none). What the document may do with these figures is the
-- program's stock policy. A line that is not of that form (no two ";", a quantity that is no number,
-- over 200 characters) refuses the whole statement.
--
-- Each line costs a lookup of the item, of its warehouse balance and of its stand: with nothing of the
-- item in that warehouse dated after FECHA (the usual case, a document of today) the stock is the
-- balance itself; otherwise EXISTENCIA_A_FECHA works it out from the nearer end of the date's month.
-- Run inside a save after the document's own rows are written, the same figures tell whether the
-- warehouse was left below 0 at the date.
create or alter procedure EXISTENCIAS_PEDIDAS (FECHA date, LISTA blob sub_type text)
returns (ARTI_COD varchar(60), BODE_COD varchar(10), PEDIDO numeric(18,4), EXISTE char(1), EXISTENCIA numeric(18,4),
         RESERVADO numeric(18,4), ARTI_EXIST char(1), ARTI_ENSAMBLE char(1), MINIMO numeric(18,4))
as
declare LARGO integer;
declare POS integer = 1;
declare TROZO varchar(8000);
declare RESTO varchar(8400) = '';
declare INICIO integer;
declare FIN integer;
declare LINEA varchar(8400);
declare P1 integer;
declare P2 integer;
declare CANT varchar(200);
declare ULTIMA date;
declare STAND_MIN numeric(18,4);
declare ULTIMO boolean;
begin
  LARGO = coalesce(char_length(LISTA), 0);
  -- The list is read in pieces of 8,000 characters; a line cut by the end of a piece waits in RESTO
  -- for the next one.
  while (POS <= LARGO) do
  begin
    TROZO = substring(LISTA from POS for 8000);
    POS = POS + 8000;
    RESTO = RESTO || TROZO;
    ULTIMO = POS > LARGO;
    INICIO = 1;
    while (INICIO <= char_length(RESTO)) do
    begin
      FIN = position(ascii_char(10), RESTO, INICIO);
      if (FIN = 0) then
      begin
        if (not ULTIMO) then
          leave;
        FIN = char_length(RESTO) + 1;
      end
      LINEA = substring(RESTO from INICIO for FIN - INICIO);
      INICIO = FIN + 1;
      if (char_length(LINEA) > 200) then
        exception E_INVENTARIO 'La línea de existencias pedidas es demasiado larga.';
      LINEA = trim(replace(LINEA, ascii_char(13), ''));
      if (LINEA <> '') then
      begin
        P1 = position(';', LINEA);
        P2 = iif(P1 > 0, position(';', LINEA, P1 + 1), 0);
        if (P2 = 0) then
          exception E_INVENTARIO 'La línea de existencias pedidas "' || LINEA || '" no es "artículo;bodega;cantidad".';
        ARTI_COD = trim(substring(LINEA from 1 for P1 - 1));
        BODE_COD = trim(substring(LINEA from P1 + 1 for P2 - P1 - 1));
        CANT = trim(substring(LINEA from P2 + 1));
        if (CANT = '') then
          PEDIDO = 0;
        else if (iif(CANT starting with '-', substring(CANT from 2), CANT) similar to '[0-9]{1,14}(.[0-9]{0,4})?') then
          PEDIDO = cast(CANT as numeric(18,4));
        else
          exception E_INVENTARIO 'La cantidad "' || CANT || '" de existencias pedidas no es un número.';
        ARTI_EXIST = null;
        ARTI_ENSAMBLE = null;
        MINIMO = 0;
        select a.ARTI_EXIST, coalesce(a.ARTI_ENSAMBLE, 'N'), coalesce(a.ARTI_MIN, 0) from ARTICULO a
          where a.ARTI_COD = :ARTI_COD
          into :ARTI_EXIST, :ARTI_ENSAMBLE, :MINIMO;
        STAND_MIN = null;
        select STAND_MIN from STANDS where ARTI_COD = :ARTI_COD and STAND_BODEGA = :BODE_COD into :STAND_MIN;
        if (STAND_MIN > 0) then
          MINIMO = STAND_MIN;
        EXISTE = 'N';
        EXISTENCIA = 0;
        RESERVADO = 0;
        ULTIMA = null;
        select 'S', SABO_CANT, coalesce(SABO_RESERVADO, 0), SABO_FECHA from SALDOS_BODEGA
          where ARTI_COD = :ARTI_COD and BODE_COD = :BODE_COD
          into :EXISTE, :EXISTENCIA, :RESERVADO, :ULTIMA;
        -- Something of the item in the warehouse dated after the date: the stock at the date.
        if (EXISTE = 'S' and FECHA is not null and ULTIMA > FECHA) then
          EXISTENCIA = EXISTENCIA_A_FECHA(ARTI_COD, BODE_COD, null, FECHA);
        EXISTENCIA = coalesce(EXISTENCIA, 0);
        suspend;
      end
    end
    RESTO = substring(RESTO from INICIO);
    if (char_length(RESTO) > 200) then
      exception E_INVENTARIO 'La línea de existencias pedidas es demasiado larga.';
  end
end^

set term ; ^
