-- The movement and the kardex of the items of a range in a period (docs/reportes_movimiento.md): the
-- movement report in units per item and warehouse (or lot, or document line), and the valued card of
-- each item with every row valued as the rules give today (MOVIMIENTO_VALORADO's walk, REPASE_COSTOS),
-- never at the values the rows were posted with.
--
-- Both open each item (each warehouse, each lot) from the closings and at most a month of rows: the
-- stock at the day before the period as EXISTENCIA_A_FECHA reads it, or the item's cost state at the
-- closing before the period's month and the rows from there (COSTOS_ARTICULO); a balance with nothing
-- dated from the period's start on is its own opening and closing. The period's rows are read through
-- the item's index (IX_MOVART_ARTICULO), by date and then in the order they were written.
--
-- Bounds (items, families or manufacturers, groups or brands, subgroups, warehouses): a null bound
-- leaves that end open, so a code that sorts below "0" or after "zz" ("#12", "ZZ-100", "zz9") is
-- listed when no bound was chosen; an item without a family (group, subgroup ...) passes only a range
-- left open at both ends. A bound given is compared as it stands: a "to" bound given empty admits
-- nothing. Branch (SUCURSAL): 0 or null is every warehouse; another keeps the warehouses of that branch
-- and those of no branch (SUCU_ID 0 or null).

set term ^ ;

-- One row per item and warehouse of the ranges (DETALLE 'N'), per item, warehouse and lot ('L'), or per
-- ledger row that moved units ('B'; an item and warehouse without rows in the period but with a
-- balance gets one row without a document), for the items that keep stock. Rows are given where the
-- opening, the closing or the movement is not 0.
--   SALDOINI      the stock at the end of the day before DESDE (a detail row: before the row)
--   ENTRADAS      what came in (never negative); SALIDAS what went out (never negative)
--   SALDOFIN      SALDOINI + ENTRADAS - SALIDAS: the stock at the end of HASTA (a detail row: after it)
--   TIPODOC ..    the document of a detail row: its kind's short name, prefix, number, date, concept,
--                 third party and its name, the row's ledger number (CONS: the order within a date)
--   LOTE, LO_VENCE  the lot and its expiry ('L'; 'B': the row's lot)
--   PESOUNI       the item's unit weight; PESOTOT the weight of SALDOFIN
-- A revaluation (a cost change) moves no unit and is not a detail row.
create or alter procedure REP_MOVIMIENTO_X_ARTICULO (
  DETALLE varchar(1), DESDE date, HASTA date, ARTI_DESDE varchar(60), ARTI_HASTA varchar(60),
  FAMI_DESDE varchar(60), FAMI_HASTA varchar(60), GRUP_DESDE varchar(60), GRUP_HASTA varchar(60),
  AGRUPA varchar(1), ORDEN varchar(1), SUCURSAL integer,
  BODE_DESDE varchar(60) = null, BODE_HASTA varchar(60) = null,
  SUBG_DESDE varchar(60) = null, SUBG_HASTA varchar(60) = null)
returns (
  CODIGO varchar(15), NOMBRE varchar(60), DESCORTA varchar(30), UNIDAD varchar(8),
  CODFAMI char(2), NOMFAMI varchar(60), CODGRUPO char(3), NOMGRUPO varchar(60), CODSUBG varchar(3), NOMSUBG varchar(60),
  CODMARC varchar(3), NOMMARC varchar(60), CODSUBM varchar(4), NOMSUBM varchar(60), CODBOD char(2), NOMBOD varchar(40),
  SALDOINI numeric(18,4), ENTRADAS numeric(18,4), SALIDAS numeric(18,4), SALDOFIN numeric(18,4),
  TIPODOC varchar(8), PREFIJO varchar(10), NUMERO varchar(20), FECHA date, CONCEPTO varchar(60),
  NIT varchar(20), NOMTERC varchar(60), CONS bigint, LOTE varchar(15), LO_VENCE date,
  PESOUNI numeric(18,4), PESOTOT numeric(18,4))
as
declare ANTES date;
declare F date;
declare Q numeric(18,4);
declare SALDO numeric(18,4);
declare TIPO integer;
declare IDREF integer;
declare TIPO_ANTES integer;
declare ID_ANTES integer;
declare NIT_ANTES varchar(20);
declare HAY boolean;
begin
  if (DESDE is null or HASTA is null or DESDE > HASTA) then
    exit;
  DETALLE = upper(coalesce(DETALLE, 'N'));
  AGRUPA = upper(coalesce(AGRUPA, 'G'));
  ORDEN = upper(coalesce(ORDEN, 'C'));
  SUCURSAL = coalesce(SUCURSAL, 0);
  ANTES = dateadd(-1 day to DESDE);
  -- Open ends of the item and warehouse ranges: from the lowest code, or to the highest there is, so
  -- the range is walked through the key.
  ARTI_DESDE = coalesce(ARTI_DESDE, '');
  if (ARTI_HASTA is null) then
    select max(ARTI_COD) from ARTICULO into :ARTI_HASTA;
  BODE_DESDE = coalesce(BODE_DESDE, '');
  if (BODE_HASTA is null) then
    select max(BODE_COD) from BODEGA into :BODE_HASTA;
  if (ARTI_HASTA is null or BODE_HASTA is null) then
    exit;
  for select a.ARTI_COD, a.ARTI_DES, a.ARTI_DESCORTA, a.ARTI_UNIDAD, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM,
             a.SGIN_COD, sg.SGIN_NOM, a.MARC_COD, m.MARC_NOM, a.ARTI_SUBM, sm.SUBM_NOM, coalesce(a.ARTI_PESO, 0)
        from ARTICULO a
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
        left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
        left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD
        left join MARCAS m on m.MARC_COD = a.MARC_COD
        left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
        where a.ARTI_COD between :ARTI_DESDE and :ARTI_HASTA
          and coalesce(a.ARTI_EXIST, 'B') <> 'N'
          and (:FAMI_DESDE is null or iif(:AGRUPA = 'M', a.MARC_COD, a.FAIN_COD) >= :FAMI_DESDE)
          and (:FAMI_HASTA is null or iif(:AGRUPA = 'M', a.MARC_COD, a.FAIN_COD) <= :FAMI_HASTA)
          and (:GRUP_DESDE is null or iif(:AGRUPA = 'M', a.ARTI_SUBM, a.GRIN_COD) >= :GRUP_DESDE)
          and (:GRUP_HASTA is null or iif(:AGRUPA = 'M', a.ARTI_SUBM, a.GRIN_COD) <= :GRUP_HASTA)
          and (:SUBG_DESDE is null or a.SGIN_COD >= :SUBG_DESDE)
          and (:SUBG_HASTA is null or a.SGIN_COD <= :SUBG_HASTA)
        order by iif(:ORDEN = 'D', a.ARTI_DES, a.ARTI_COD), a.ARTI_COD
        into :CODIGO, :NOMBRE, :DESCORTA, :UNIDAD, :CODFAMI, :NOMFAMI, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG,
             :CODMARC, :NOMMARC, :CODSUBM, :NOMSUBM, :PESOUNI do
  begin
    -- The item's warehouses in the ranges, by code: those where it ever had an effect.
    for select p.BODE_COD, w.BODE_NOM, p.SABO_CANT, p.SABO_FECHA
          from SALDOS_BODEGA p
          join BODEGA w on w.BODE_COD = p.BODE_COD
          where p.ARTI_COD = :CODIGO and p.BODE_COD between :BODE_DESDE and :BODE_HASTA
            and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
          order by p.ARTI_COD, p.BODE_COD
          into :CODBOD, :NOMBOD, :SALDO, :F do
    begin
      TIPODOC = null; PREFIJO = null; NUMERO = null; FECHA = null; CONCEPTO = null; NIT = null; NOMTERC = null;
      CONS = null; LOTE = null; LO_VENCE = null;
      if (DETALLE = 'L') then
      begin
        -- Lot by lot, the effects without a lot among them (the empty lot).
        for select l.LOTE_NRO, l.SALO_CANT, l.SALO_FECHA, o.LOTE_VENCE
              from SALDOS_LOTE_TODOS l
              left join LOTES o on o.ARTI_COD = l.ARTI_COD and o.LOTE_NRO = l.LOTE_NRO
              where l.ARTI_COD = :CODIGO and l.BODE_COD = :CODBOD
              order by l.LOTE_NRO
              into :LOTE, :SALDOINI, :F, :LO_VENCE do
        begin
          ENTRADAS = 0;
          SALIDAS = 0;
          if (F >= DESDE) then
          begin
            SALDOINI = EXISTENCIA_A_FECHA(:CODIGO, :CODBOD, :LOTE, :ANTES);
            select coalesce(sum(iif(MVAR_CANT > 0, MVAR_CANT, 0)), 0), coalesce(sum(iif(MVAR_CANT < 0, -MVAR_CANT, 0)), 0)
              from MOVIMIENTO_ARTICULO
              where ARTI_COD = :CODIGO and MVAR_FECHA >= :DESDE and MVAR_FECHA <= :HASTA and BODE_COD = :CODBOD
                and MVAR_LOTE = :LOTE and MVAR_ANULADO = 'N'
              into :ENTRADAS, :SALIDAS;
          end
          SALDOFIN = SALDOINI + ENTRADAS - SALIDAS;
          PESOTOT = PRODUCTO_4(SALDOFIN, PESOUNI);
          if (SALDOINI <> 0 or SALDOFIN <> 0 or ENTRADAS <> 0 or SALIDAS <> 0) then
            suspend;
        end
        continue;
      end
      -- The warehouse's opening: its balance when nothing there is dated from DESDE on, otherwise its
      -- stock at the end of the day before (a closing and at most half a month of rows per lot).
      SALDOINI = iif(F < DESDE, SALDO, EXISTENCIA_A_FECHA(:CODIGO, :CODBOD, null, :ANTES));
      ENTRADAS = 0;
      SALIDAS = 0;
      if (DETALLE = 'B') then
      begin
        HAY = false;
        if (F >= DESDE) then
          for select m.MVAR_CONS, m.MVAR_FECHA, m.MVAR_TIPODOC, m.MVAR_IDREF, m.MVAR_CANT, m.MVAR_LOTE, m.TERC_NIT
                from MOVIMIENTO_ARTICULO m
                where m.ARTI_COD = :CODIGO and m.MVAR_FECHA >= :DESDE and m.MVAR_FECHA <= :HASTA
                  and m.BODE_COD = :CODBOD and m.MVAR_ANULADO = 'N' and m.MVAR_CANT <> 0
                order by m.ARTI_COD, m.MVAR_FECHA, m.MVAR_CONS
                into :CONS, :FECHA, :TIPO, :IDREF, :Q, :LOTE, :NIT do
          begin
            HAY = true;
            -- The document's header and kind, read once for the consecutive rows of a document.
            if (TIPO is distinct from TIPO_ANTES or IDREF is distinct from ID_ANTES) then
            begin
              execute procedure ENCABEZADO_MOVIMIENTO(:TIPO, :IDREF) returning_values :PREFIJO, :NUMERO, :CONCEPTO;
              if (TIPO is distinct from TIPO_ANTES) then
                TIPODOC = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPO), '');
              TIPO_ANTES = TIPO;
              ID_ANTES = IDREF;
            end
            NIT = coalesce(NIT, '');
            if (NIT is distinct from NIT_ANTES) then
            begin
              NOMTERC = coalesce((select TERC_NOM from TERCEROS where TERC_NIT = :NIT), '');
              NIT_ANTES = NIT;
            end
            LO_VENCE = iif(LOTE = '', null, (select LOTE_VENCE from LOTES where ARTI_COD = :CODIGO and LOTE_NRO = :LOTE));
            ENTRADAS = iif(Q > 0, Q, 0);
            SALIDAS = iif(Q < 0, -Q, 0);
            SALDOFIN = SALDOINI + Q;
            PESOTOT = PRODUCTO_4(SALDOFIN, PESOUNI);
            suspend;
            SALDOINI = SALDOFIN;
          end
        if (not HAY and SALDOINI <> 0) then
        begin
          -- No row in the period: the balance alone, without a document.
          TIPODOC = null; PREFIJO = null; NUMERO = null; FECHA = null; CONCEPTO = null; NIT = null; NOMTERC = null;
          CONS = null; LOTE = null; LO_VENCE = null;
          ENTRADAS = 0;
          SALIDAS = 0;
          SALDOFIN = SALDOINI;
          PESOTOT = PRODUCTO_4(SALDOFIN, PESOUNI);
          suspend;
        end
        continue;
      end
      if (F >= DESDE) then
        select coalesce(sum(iif(MVAR_CANT > 0, MVAR_CANT, 0)), 0), coalesce(sum(iif(MVAR_CANT < 0, -MVAR_CANT, 0)), 0)
          from MOVIMIENTO_ARTICULO
          where ARTI_COD = :CODIGO and MVAR_FECHA >= :DESDE and MVAR_FECHA <= :HASTA and BODE_COD = :CODBOD
            and MVAR_ANULADO = 'N'
          into :ENTRADAS, :SALIDAS;
      SALDOFIN = SALDOINI + ENTRADAS - SALIDAS;
      PESOTOT = PRODUCTO_4(SALDOFIN, PESOUNI);
      if (SALDOINI <> 0 or SALDOFIN <> 0 or ENTRADAS <> 0 or SALIDAS <> 0) then
        suspend;
    end
  end
end^

-- The valued card of each item of the ranges that keeps stock, in the local book or (NIIF 'S') the
-- NIIF one: DETALLE 'N' one row per item (every item of the ranges, moved or not); 'S' one row per
-- ledger row of the period (a revaluation included), with the running balance of the item over the
-- warehouses reported, and one row without a document for an item that opens or closes with stock
-- but has no row in the period. Every row is valued as MOVIMIENTO_VALORADO values it (REPASE_COSTOS
-- from the item's closing before the period's month): a back-dated change shows in every later row.
--   SALDOINI, COSTOINI  quantity and value at the end of the day before DESDE (a detail row: before it)
--   ENTRADAS, COSTOENT  quantity in and its unit cost (a detail row: the row's; a consolidated row:
--                       the value in over the quantity in); a revaluation shows its new cost here
--   SALIDAS, COSTOSAL   quantity out (never negative) and its unit cost, the average it left at
--   COSTOTOT            the value moved, signed as the ledger's: COSTOFIN = COSTOINI + COSTOTOT
--   SALDOFIN, COSTOFIN  SALDOINI + ENTRADAS - SALIDAS and its value, running
--   CANFINAL, COSFINAL  the same stock after the row (at the end of HASTA) as the book holds it: over
--                       every warehouse the item's quantity and value; over the warehouses of a branch
--                       their quantity at the item's average then. COSTOFIN - COSFINAL is what the
--                       branch's running value leaves off its stock at the average (0 over every
--                       warehouse).
--   CODBOD, TIPODOC ..  the warehouse and the document of a detail row (null otherwise)
-- SUCURSAL: the warehouses of that branch and of no branch, whose rows and stock are reported; every
-- row still moves the item's one average.
create or alter procedure REP_KARDEX_ARTICULO (
  DETALLE varchar(1), DESDE date, HASTA date, ARTI_DESDE varchar(60), ARTI_HASTA varchar(60),
  FAMI_DESDE varchar(60), FAMI_HASTA varchar(60), GRUP_DESDE varchar(60), GRUP_HASTA varchar(60),
  AGRUPA varchar(1), ORDEN varchar(1), NIIF varchar(1), SUCURSAL integer,
  SUBG_DESDE varchar(60) = null, SUBG_HASTA varchar(60) = null)
returns (
  CODIGO varchar(15), NOMBRE varchar(60), DESCORTA varchar(30), UNIDAD varchar(8),
  CODFAMI char(2), NOMFAMI varchar(60), CODGRUPO char(3), NOMGRUPO varchar(60), CODSUBG varchar(3), NOMSUBG varchar(60),
  CODMARC varchar(3), NOMMARC varchar(60), CODSUBM varchar(4), NOMSUBM varchar(60), CODBOD char(2),
  SALDOINI numeric(18,4), COSTOINI numeric(18,4), ENTRADAS numeric(18,4), COSTOENT numeric(18,4),
  SALIDAS numeric(18,4), COSTOSAL numeric(18,4), COSTOTOT numeric(18,4), SALDOFIN numeric(18,4), COSTOFIN numeric(18,4),
  TIPODOC varchar(8), PREFIJO varchar(10), NUMERO varchar(20), FECHA date, CONCEPTO varchar(60), NIT varchar(20),
  NOMTERC varchar(60), CONS bigint, CANFINAL numeric(18,4), COSFINAL numeric(18,4))
as
declare ANTES date;
declare CIERRE date;
declare LIM date;
declare LIM_PERIODO date;
declare PENDIENTE boolean;
declare PEND date;
declare TODAS boolean;
declare LIBRO_NIIF boolean;
declare BODEGAS varchar(8000);
declare ULTIMA date;
declare A_CANT numeric(18,4);
declare A_VALOR numeric(18,4);
declare A_PROM numeric(18,4);
-- The item's state in the book while its rows are walked.
declare CANT numeric(18,4);
declare VALOR numeric(18,4);
declare VALORNIIF numeric(18,4);
declare PROM numeric(18,4);
declare PROMNIIF numeric(18,4);
declare ULT numeric(18,4);
declare ULTNIIF numeric(18,4);
declare B_VALOR numeric(18,4);
declare B_PROM numeric(18,4);
-- A row as the walk values it.
declare R_FECHA date;
declare R_CANT numeric(18,4);
declare R_COSTO numeric(18,4);
declare R_VAL numeric(18,4);
declare N_CANT numeric(18,4);
declare N_VALOR numeric(18,4);
declare N_PROM numeric(18,4);
declare B char(2);
declare L varchar(15);
declare TIPO integer;
declare IDREF integer;
declare TIPO_ANTES integer;
declare ID_ANTES integer;
declare NIT_ANTES varchar(20);
declare R_NIT varchar(20);
declare R_CONS bigint;
-- The walk's own: how the row is valued, its cost in the book, the row before it, the product's and
-- the quotient's working figures.
declare COSTEO char(1);
declare M_COSTO numeric(18,4);
declare FACTOR numeric(18,4);
declare ITEM integer;
declare P_TIPO integer;
declare P_IDREF integer;
declare P_ITEM integer;
declare P_CANT numeric(18,4);
declare X_P numeric(18,8);
declare X_D numeric(18,8);
declare X_N bigint;
declare X_V bigint;
declare X_Q bigint;
declare X_R bigint;
declare X_S smallint;
-- The short names of the kinds most rows are of.
declare N11 varchar(8);
declare N12 varchar(8);
declare N13 varchar(8);
declare N14 varchar(8);
-- What the card reports: the running quantity and value of its warehouses, and the period's sums.
declare QINI numeric(18,4);
declare VINI numeric(18,4);
declare QRUN numeric(18,4);
declare VRUN numeric(18,4);
declare QENT numeric(18,4);
declare VENT numeric(18,4);
declare QSAL numeric(18,4);
declare VSAL numeric(18,4);
declare VTOT numeric(18,4);
declare ABIERTA boolean;
declare FILAS boolean;
declare Q numeric(18,4);
declare F date;
begin
  if (DESDE is null or HASTA is null or DESDE > HASTA) then
    exit;
  DETALLE = upper(coalesce(DETALLE, 'N'));
  AGRUPA = upper(coalesce(AGRUPA, 'G'));
  ORDEN = upper(coalesce(ORDEN, 'C'));
  LIBRO_NIIF = upper(coalesce(NIIF, 'N')) = 'S';
  SUCURSAL = coalesce(SUCURSAL, 0);
  ANTES = dateadd(-1 day to DESDE);
  CIERRE = CIERRE_HASTA();
  -- Where the walk of an item's rows starts: the period's month, or the first open month.
  LIM_PERIODO = minvalue(INICIO_MES(DESDE), CIERRE + 1);
  PENDIENTE = exists (select 1 from RECOSTEO_PENDIENTE);
  if (DETALLE = 'S') then
  begin
    N11 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 11), '');
    N12 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 12), '');
    N13 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 13), '');
    N14 = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 14), '');
  end
  ARTI_DESDE = coalesce(ARTI_DESDE, '');
  if (ARTI_HASTA is null) then
    select max(ARTI_COD) from ARTICULO into :ARTI_HASTA;
  if (ARTI_HASTA is null) then
    exit;
  -- The branch's warehouses, as a list looked into for each row; every warehouse counts when the branch
  -- leaves none out.
  TODAS = (SUCURSAL = 0 or not exists (select 1 from BODEGA w where coalesce(w.SUCU_ID, 0) not in (0, :SUCURSAL)));
  BODEGAS = '|';
  if (not TODAS) then
    for select BODE_COD from BODEGA where coalesce(SUCU_ID, 0) in (0, :SUCURSAL) into :B do
      BODEGAS = BODEGAS || B || '|';
  for select a.ARTI_COD, a.ARTI_DES, a.ARTI_DESCORTA, a.ARTI_UNIDAD, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM,
             a.SGIN_COD, sg.SGIN_NOM, a.MARC_COD, m.MARC_NOM, a.ARTI_SUBM, sm.SUBM_NOM,
             s.SAAR_FECHA, coalesce(s.SAAR_CANT, 0),
             coalesce(iif(:LIBRO_NIIF, s.SAAR_VALORNIIF, s.SAAR_VALOR), 0),
             coalesce(iif(:LIBRO_NIIF, s.SAAR_PROMNIIF, s.SAAR_PROMEDIO), 0)
        from ARTICULO a
        left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
        left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
        left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD
        left join MARCAS m on m.MARC_COD = a.MARC_COD
        left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
        where a.ARTI_COD between :ARTI_DESDE and :ARTI_HASTA
          and coalesce(a.ARTI_EXIST, 'B') <> 'N'
          and (:FAMI_DESDE is null or iif(:AGRUPA = 'M', a.MARC_COD, a.FAIN_COD) >= :FAMI_DESDE)
          and (:FAMI_HASTA is null or iif(:AGRUPA = 'M', a.MARC_COD, a.FAIN_COD) <= :FAMI_HASTA)
          and (:GRUP_DESDE is null or iif(:AGRUPA = 'M', a.ARTI_SUBM, a.GRIN_COD) >= :GRUP_DESDE)
          and (:GRUP_HASTA is null or iif(:AGRUPA = 'M', a.ARTI_SUBM, a.GRIN_COD) <= :GRUP_HASTA)
          and (:SUBG_DESDE is null or a.SGIN_COD >= :SUBG_DESDE)
          and (:SUBG_HASTA is null or a.SGIN_COD <= :SUBG_HASTA)
        order by iif(:ORDEN = 'D', a.ARTI_DES, a.ARTI_COD), a.ARTI_COD
        into :CODIGO, :NOMBRE, :DESCORTA, :UNIDAD, :CODFAMI, :NOMFAMI, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG,
             :CODMARC, :NOMMARC, :CODSUBM, :NOMSUBM, :ULTIMA, :A_CANT, :A_VALOR, :A_PROM do
  begin
    PEND = iif(PENDIENTE, RECOSTEO_DESDE(CODIGO), null);
    CODBOD = null; TIPODOC = null; PREFIJO = null; NUMERO = null; FECHA = null; CONCEPTO = null; NIT = null;
    NOMTERC = null; CONS = null;
    QENT = 0; VENT = 0; QSAL = 0; VSAL = 0; VTOT = 0;
    FILAS = false;
    if ((ULTIMA is null or ULTIMA < DESDE) and PEND is null) then
    begin
      -- Nothing dated from DESDE on: the balance opens and closes the period.
      QINI = A_CANT;
      VINI = A_VALOR;
      if (not TODAS) then
      begin
        QINI = coalesce((select sum(p.SABO_CANT) from SALDOS_BODEGA p
                         where p.ARTI_COD = :CODIGO and position('|' || p.BODE_COD || '|' in :BODEGAS) > 0), 0);
        VINI = PRODUCTO_4(QINI, A_PROM);
      end
      QRUN = QINI;
      VRUN = VINI;
      CANFINAL = QINI;
      COSFINAL = VINI;
    end
    else
    begin
      -- The item's state at the closing before the period's month (before the first open month, or
      -- before the month of a change still waiting to be valued), then its rows from there to HASTA,
      -- valued as MOVIMIENTO_VALORADO values them; those before DESDE make the opening.
      LIM = LIM_PERIODO;
      if (PEND is not null and PEND < LIM) then
        LIM = minvalue(INICIO_MES(PEND), CIERRE + 1);
      CANT = 0; VALOR = 0; VALORNIIF = 0; PROM = 0; PROMNIIF = 0; ULT = 0; ULTNIIF = 0;
      select first 1 COST_CANT, COST_VALOR, COST_VALORNIIF, COST_PROMEDIO, COST_PROMNIIF, COST_ULTIMO, COST_ULTNIIF
        from COSTOS_ARTICULO where ARTI_COD = :CODIGO and COST_FECHA < :LIM
        order by ARTI_COD desc, COST_FECHA desc
        into :CANT, :VALOR, :VALORNIIF, :PROM, :PROMNIIF, :ULT, :ULTNIIF;
      -- The state in the book reported.
      B_VALOR = iif(LIBRO_NIIF, VALORNIIF, VALOR);
      B_PROM = iif(LIBRO_NIIF, PROMNIIF, PROM);
      -- The branch's warehouses open at their stock at the end of the day before.
      if (not TODAS) then
      begin
        QINI = 0;
        for select p.BODE_COD, p.SABO_CANT, p.SABO_FECHA from SALDOS_BODEGA p
              where p.ARTI_COD = :CODIGO
              into :B, :Q, :F do
          if (position('|' || B || '|' in BODEGAS) > 0) then
            QINI = QINI + iif(F < DESDE, Q, EXISTENCIA_A_FECHA(:CODIGO, :B, null, :ANTES));
      end
      if (TODAS and DETALLE <> 'S') then
      begin
        -- One row per item over every warehouse: the walk's rows summed in one statement, those before
        -- DESDE onto the closing (the opening), the others into the period's figures.
        select coalesce(sum(iif(r.FECHA < :DESDE, r.MOV_CANT, 0)), 0),
               coalesce(sum(iif(r.FECHA < :DESDE, iif(:LIBRO_NIIF, r.VALNIIF, r.VAL), 0)), 0),
               coalesce(sum(iif(r.FECHA >= :DESDE and r.MOV_CANT > 0, r.MOV_CANT, 0)), 0),
               coalesce(sum(iif(r.FECHA >= :DESDE and r.MOV_CANT > 0, iif(:LIBRO_NIIF, r.VALNIIF, r.VAL), 0)), 0),
               coalesce(sum(iif(r.FECHA >= :DESDE and r.MOV_CANT < 0, -r.MOV_CANT, 0)), 0),
               coalesce(sum(iif(r.FECHA >= :DESDE and r.MOV_CANT < 0, -iif(:LIBRO_NIIF, r.VALNIIF, r.VAL), 0)), 0),
               coalesce(sum(iif(r.FECHA >= :DESDE, iif(:LIBRO_NIIF, r.VALNIIF, r.VAL), 0)), 0)
          from REPASE_COSTOS(:CODIGO, :LIM, :HASTA, :CANT, :VALOR, :VALORNIIF, :PROM, :PROMNIIF, :ULT, :ULTNIIF) r
          into :Q, :R_VAL, :QENT, :VENT, :QSAL, :VSAL, :VTOT;
        QINI = CANT + Q;
        VINI = B_VALOR + R_VAL;
        QRUN = QINI + QENT - QSAL;
        VRUN = VINI + VTOT;
        CANFINAL = QRUN;
        COSFINAL = VRUN;
      end
      else
      begin
        ABIERTA = false;
        -- The item's rows from LIM to HASTA, each read once through the item's index with its warehouse
        -- and document, valued in the book reported as REPASE_COSTOS values them (its steps written out
        -- once more, so a row costs no call: a change of the rule goes there too).
        P_TIPO = null; P_IDREF = null; P_ITEM = null; P_CANT = null;
        R_COSTO = 0; R_VAL = 0;
        for select m.MVAR_CONS, m.MVAR_FECHA, m.MVAR_COSTEO, m.MVAR_CANT, iif(:LIBRO_NIIF, m.MVAR_COSTONIIF, m.MVAR_COSTO),
                   m.MVAR_TIPODOC, m.MVAR_IDREF, m.MVAR_ITEM, m.BODE_COD, m.TERC_NIT
              from MOVIMIENTO_ARTICULO m
              where m.ARTI_COD = :CODIGO and m.MVAR_FECHA >= :LIM and m.MVAR_FECHA <= :HASTA and m.MVAR_ANULADO = 'N'
              order by m.ARTI_COD, m.MVAR_FECHA, m.MVAR_CONS
              into :R_CONS, :R_FECHA, :COSTEO, :R_CANT, :M_COSTO, :TIPO, :IDREF, :ITEM, :B, :R_NIT do
        begin
          if (COSTEO = 'T' and (P_TIPO is distinct from TIPO or P_IDREF is distinct from IDREF or
                                P_ITEM is distinct from ITEM or P_CANT >= 0)) then
            -- An entering side whose partner is not the row before it enters at the average.
            COSTEO = 'P';
          if (COSTEO = 'T') then
          begin
            -- The partner (the row just valued) hands its unit cost and value back.
            R_VAL = -R_VAL;
            N_CANT = CANT + R_CANT;
          end
          else
          begin
            if (COSTEO = 'P') then
            begin
              R_COSTO = B_PROM;
              N_CANT = CANT + R_CANT;
              FACTOR = R_CANT;
            end
            else if (COSTEO = 'V') then
            begin
              R_COSTO = M_COSTO;
              N_CANT = CANT;
              FACTOR = CANT;
            end
            else
            begin
              R_COSTO = M_COSTO;
              N_CANT = CANT + R_CANT;
              FACTOR = R_CANT;
            end
            if (COSTEO = 'P' and N_CANT = 0) then
              -- The last units out take whatever value is left.
              R_VAL = -B_VALOR;
            else
            begin
              -- PRODUCTO_4(FACTOR, R_COSTO): its exact eight-decimal path for factors below 100,000.
              if (FACTOR > -100000 and FACTOR < 100000 and R_COSTO > -100000 and R_COSTO < 100000) then
              begin
                X_P = FACTOR * R_COSTO;
                R_VAL = cast(X_P as numeric(18,4));
                X_D = X_P - R_VAL;
                if ((X_D = 0.00005 or X_D = -0.00005) and mod(cast(R_VAL * 10000 as bigint), 2) <> 0) then
                  R_VAL = R_VAL + 2 * X_D;
              end
              else
                R_VAL = PRODUCTO_4(FACTOR, R_COSTO);
              if (COSTEO = 'V') then
                R_VAL = R_VAL - B_VALOR;
            end
          end
          N_VALOR = B_VALOR + R_VAL;
          N_PROM = B_PROM;
          if (COSTEO = 'V' or (COSTEO = 'T' and N_CANT > 0)) then
            N_PROM = R_COSTO;
          else if (N_CANT > 0) then
          begin
            if (N_VALOR is null or N_CANT > 92233720368.5477) then
              N_PROM = COCIENTE_4(N_VALOR, N_CANT);
            else
            begin
              -- COCIENTE_4(N_VALOR, N_CANT): the long division of the scaled integers.
              X_S = 1;
              X_N = cast(trunc(N_VALOR) as bigint) * 10000 + cast((N_VALOR - trunc(N_VALOR)) * 10000 as bigint);
              X_V = cast(trunc(N_CANT) as bigint) * 10000 + cast((N_CANT - trunc(N_CANT)) * 10000 as bigint);
              if (X_N < 0) then
              begin
                X_N = -X_N;
                X_S = -1;
              end
              X_Q = X_N / X_V;
              X_R = mod(X_N, X_V) * 10000;
              X_Q = X_Q * 10000 + X_R / X_V;
              X_R = mod(X_R, X_V);
              if (2 * X_R > X_V or (2 * X_R = X_V and mod(X_Q, 2) = 1)) then
                X_Q = X_S * (X_Q + 1);
              else
                X_Q = X_S * X_Q;
              N_PROM = cast(X_Q / 10000 as numeric(18,4)) + cast(mod(X_Q, 10000) as numeric(18,4)) / 10000;
            end
          end
          P_TIPO = TIPO;
          P_IDREF = IDREF;
          P_ITEM = ITEM;
          P_CANT = R_CANT;
          if (R_FECHA >= DESDE) then
          begin
            if (not ABIERTA) then
            begin
              -- The opening: the state after the last row before DESDE.
              if (TODAS) then
              begin
                QINI = CANT;
                VINI = B_VALOR;
              end
              else
                VINI = PRODUCTO_4(QINI, B_PROM);
              QRUN = QINI;
              VRUN = VINI;
              ABIERTA = true;
            end
            if (TODAS or position('|' || B || '|' in BODEGAS) > 0) then
            begin
              FILAS = true;
              if (R_CANT > 0) then
              begin
                QENT = QENT + R_CANT;
                VENT = VENT + R_VAL;
              end
              else if (R_CANT < 0) then
              begin
                QSAL = QSAL - R_CANT;
                VSAL = VSAL - R_VAL;
              end
              VTOT = VTOT + R_VAL;
              if (DETALLE = 'S') then
              begin
                SALDOINI = QRUN;
                COSTOINI = VRUN;
                ENTRADAS = iif(R_CANT > 0, R_CANT, 0);
                SALIDAS = iif(R_CANT < 0, -R_CANT, 0);
                COSTOENT = iif(R_CANT >= 0, R_COSTO, 0);
                COSTOSAL = iif(R_CANT < 0, R_COSTO, 0);
                COSTOTOT = R_VAL;
              end
              QRUN = QRUN + R_CANT;
              VRUN = VRUN + R_VAL;
              if (DETALLE = 'S') then
              begin
                SALDOFIN = QRUN;
                COSTOFIN = VRUN;
                CANFINAL = iif(TODAS, N_CANT, QRUN);
                COSFINAL = iif(TODAS, N_VALOR, PRODUCTO_4(QRUN, N_PROM));
                CODBOD = B;
                FECHA = R_FECHA;
                CONS = R_CONS;
                if (TIPO is distinct from TIPO_ANTES or IDREF is distinct from ID_ANTES) then
                begin
                  -- The document's header (ENCABEZADO_MOVIMIENTO), the four stock documents by key here.
                  PREFIJO = '';
                  NUMERO = '';
                  CONCEPTO = '';
                  if (TIPO = 11) then
                    select PREF_PRE, ENTR_NUMERO, ENTR_CONC from ENTRADAS where ENTR_ID = :IDREF into :PREFIJO, :NUMERO, :CONCEPTO;
                  else if (TIPO = 12) then
                    select PREF_PRE, SALI_NUMERO, SALI_CONC from SALIDAS where SALI_ID = :IDREF into :PREFIJO, :NUMERO, :CONCEPTO;
                  else if (TIPO = 13) then
                    select PREF_PRE, TRAN_NUMERO, TRAN_CONC from TRASFERENCIAS where TRAN_ID = :IDREF into :PREFIJO, :NUMERO, :CONCEPTO;
                  else if (TIPO = 14) then
                    select PREF_PRE, AJUS_NUMERO, AJUS_CONC from AJUSTES where AJUS_ID = :IDREF into :PREFIJO, :NUMERO, :CONCEPTO;
                  else
                    execute procedure ENCABEZADO_MOVIMIENTO(:TIPO, :IDREF) returning_values :PREFIJO, :NUMERO, :CONCEPTO;
                  PREFIJO = coalesce(PREFIJO, '');
                  NUMERO = coalesce(NUMERO, '');
                  CONCEPTO = coalesce(CONCEPTO, '');
                  if (TIPO is distinct from TIPO_ANTES) then
                    TIPODOC = decode(TIPO, 11, N11, 12, N12, 13, N13, 14, N14,
                                     coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPO), ''));
                  TIPO_ANTES = TIPO;
                  ID_ANTES = IDREF;
                end
                NIT = coalesce(R_NIT, '');
                if (NIT is distinct from NIT_ANTES) then
                begin
                  NOMTERC = coalesce((select TERC_NOM from TERCEROS where TERC_NIT = :NIT), '');
                  NIT_ANTES = NIT;
                end
                suspend;
              end
            end
          end
          CANT = N_CANT;
          B_VALOR = N_VALOR;
          B_PROM = N_PROM;
        end
        if (not ABIERTA) then
        begin
          -- No row in the period: the state after the rows before it opens and closes it.
          if (TODAS) then
          begin
            QINI = CANT;
            VINI = B_VALOR;
          end
          else
            VINI = PRODUCTO_4(QINI, B_PROM);
          QRUN = QINI;
          VRUN = VINI;
        end
        CANFINAL = iif(TODAS, CANT, QRUN);
        COSFINAL = iif(TODAS, B_VALOR, PRODUCTO_4(QRUN, B_PROM));
      end
    end
    if (DETALLE = 'S') then
    begin
      -- An item without a row in the period shows its balance when it has one.
      if (not FILAS and (QINI <> 0 or VINI <> 0)) then
      begin
        CODBOD = null; TIPODOC = null; PREFIJO = null; NUMERO = null; FECHA = null; CONCEPTO = null; NIT = null;
        NOMTERC = null; CONS = null;
        SALDOINI = QINI; COSTOINI = VINI; ENTRADAS = 0; COSTOENT = 0; SALIDAS = 0; COSTOSAL = 0; COSTOTOT = 0;
        SALDOFIN = QRUN; COSTOFIN = VRUN;
        suspend;
      end
    end
    else
    begin
      SALDOINI = QINI;
      COSTOINI = VINI;
      ENTRADAS = QENT;
      COSTOENT = iif(QENT > 0, COCIENTE_4(VENT, QENT), 0);
      SALIDAS = QSAL;
      COSTOSAL = iif(QSAL > 0, COCIENTE_4(VSAL, QSAL), 0);
      COSTOTOT = VTOT;
      SALDOFIN = QRUN;
      COSTOFIN = VRUN;
      suspend;
    end
  end
end^

set term ; ^
