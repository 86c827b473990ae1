-- The documents per item and the comparison of two periods (docs/reportes_movimiento.md, "Documents
-- per item and period comparison"): the lines of one kind of inventory document that each item of the
-- ranges had in a period, line by line or summed per item and prefix; the stock adjustments in effect
-- with the quantity before and after each one; and the opening, entries, exits and closing of each item
-- and warehouse in two periods side by side.
--
-- What moved stock is read from the stock ledger (MOVIMIENTO_ARTICULO, through the item's index): the
-- kinds 11 to 16 leave there one row per document line, in base units, at the cost their document
-- posted, and an annulled document's rows are marked annulled. Reservations (17) and inventory orders
-- (18) move nothing: their own lines are read (registered, not annulled, through the item's index of
-- each detail table). Adjustments are read from their own lines too, which keep the book stock found
-- when they took effect.
--
-- Bounds as in the other movement reports (71_movimiento_articulo.sql): a null bound leaves its end
-- open; a bound given is compared as it stands. Branch (SUCURSAL): 0 or null is every warehouse;
-- another keeps the warehouses of that branch and those of no branch.

set term ^ ;

-- The lines of the kind TIPO that moved the item ARTI between DESDE and HASTA, in the warehouses of
-- the branch: one row per document line (a transfer by its leaving side: CODBOD is its origin).
--   CANT      the line's quantity in base units, never negative (for an adjustment, the difference
--             it made: negative when it lowered the stock)
--   COSTO     the unit cost per base unit the document posted (orders: the line's cost over its
--             factor; reservations carry no cost: 0); VALOR its quantity at that cost
--   IVAPORC   the line's VAT percentage (0 for an assembly's product and its remnant)
--   CONS      the document's line number (0 an assembly's or disassembly's product, -1 its remnant)
create or alter procedure LINEAS_COMPROBANTE_ARTICULO (
  TIPO integer, ARTI varchar(15), DESDE date, HASTA date, SUCURSAL integer)
returns (
  PREFIJO varchar(10), NUMERO varchar(20), FECHA date, CONCEPTO varchar(60), NIT varchar(20), CONS integer,
  CODBOD char(2), CANT numeric(18,4), COSTO numeric(18,4), VALOR numeric(18,4), IVAPORC numeric(15,2))
as
declare IDREF integer;
declare ID_ANTES integer;
declare Q numeric(18,4);
declare FACTOR numeric(18,4);
begin
  SUCURSAL = coalesce(SUCURSAL, 0);
  if (TIPO = 17) then
  begin
    for select r.PREF_PRE, r.RESE_NUMERO, r.RESE_FECHA, coalesce(r.RESE_CONC, ''), coalesce(r.TERC_NIT, ''), d.RSDE_ITEM,
               d.BODE_COD, d.RDSE_CANT, d.RSDE_FACTOR
          from RESERVAS_DETALLE d
          join RESERVAS r on r.RESE_ID = d.RESE_ID
          join BODEGA w on w.BODE_COD = d.BODE_COD
          where d.ARTI_COD = :ARTI and r.RESE_ID > 0 and r.RESE_ANULADO = 'N' and coalesce(d.RSDE_ANULADO, 'N') = 'N'
            and r.RESE_FECHA between :DESDE and :HASTA
            and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
          into :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :CONS, :CODBOD, :Q, :FACTOR do
    begin
      CANT = abs(PRODUCTO_4(coalesce(Q, 0), coalesce(nullif(FACTOR, 0), 1)));
      COSTO = 0;
      VALOR = 0;
      IVAPORC = 0;
      suspend;
    end
    exit;
  end
  if (TIPO = 18) then
  begin
    for select o.PREF_PRE, o.ORIN_NUMERO, o.ORIN_FECHA, coalesce(o.ORIN_CONC, ''), coalesce(o.TERC_NIT, ''), d.ORID_ITEM,
               d.BODE_COD, d.ORID_CANT, d.ORID_FACTOR, coalesce(d.ORIN_COSTO, 0), coalesce(d.ORID_IVAPORC, 0)
          from ORDENINVENTARIO_DETALLE d
          join ORDENES_INVENTARIO o on o.ORIN_ID = d.ORIN_ID
          join BODEGA w on w.BODE_COD = d.BODE_COD
          where d.ARTI_COD = :ARTI and o.ORIN_ID > 0 and o.ORIN_ANULADO = 'N' and coalesce(d.ORID_ANULADO, 'N') = 'N'
            and o.ORIN_FECHA between :DESDE and :HASTA
            and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
          into :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :CONS, :CODBOD, :Q, :FACTOR, :COSTO, :IVAPORC do
    begin
      FACTOR = coalesce(nullif(FACTOR, 0), 1);
      Q = abs(coalesce(Q, 0));
      CANT = PRODUCTO_4(Q, FACTOR);
      VALOR = PRODUCTO_4(Q, COSTO);
      COSTO = COCIENTE_4(COSTO, FACTOR);
      suspend;
    end
    exit;
  end
  -- The ledger's rows of the kind: a transfer's entering side repeats its leaving side.
  for select m.MVAR_IDREF, m.MVAR_ITEM, m.MVAR_FECHA, coalesce(m.TERC_NIT, ''), m.BODE_COD, m.MVAR_CANT, m.MVAR_COSTO,
             m.MVAR_VALOR
        from MOVIMIENTO_ARTICULO m
        join BODEGA w on w.BODE_COD = m.BODE_COD
        where m.ARTI_COD = :ARTI and m.MVAR_FECHA >= :DESDE and m.MVAR_FECHA <= :HASTA
          and m.MVAR_TIPODOC = :TIPO and m.MVAR_ANULADO = 'N' and m.MVAR_CANT <> 0
          and (:TIPO <> 13 or m.MVAR_CANT < 0)
          and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
        order by m.ARTI_COD, m.MVAR_FECHA, m.MVAR_CONS
        into :IDREF, :CONS, :FECHA, :NIT, :CODBOD, :Q, :COSTO, :VALOR do
  begin
    if (IDREF is distinct from ID_ANTES) then
    begin
      execute procedure ENCABEZADO_MOVIMIENTO(:TIPO, :IDREF) returning_values :PREFIJO, :NUMERO, :CONCEPTO;
      ID_ANTES = IDREF;
    end
    CANT = iif(TIPO = 14, Q, abs(Q));
    VALOR = iif(TIPO = 14, VALOR, abs(VALOR));
    IVAPORC = coalesce(case TIPO
                         when 11 then (select ENDE_IVAPORC from ENTRADAS_DETALLE where ENTR_ID = :IDREF and ENDE_ITEM = :CONS)
                         when 12 then (select SADE_IVAPORC from SALIDAS_DETALLE where SALI_ID = :IDREF and SADE_ITEM = :CONS)
                         when 13 then (select TRAS_IVAPORC from TRASFERENCIAS_DETALLE where TRAN_ID = :IDREF and TRAS_ITEM = :CONS)
                         when 15 then (select ESDE_IVAPORC from ENSAMBLES_DETALLE where ENSA_ID = :IDREF and ESDE_ITEM = :CONS)
                         when 16 then (select DEDE_IVAPORC from DESENSAMBLES_DETALLE where DESE_ID = :IDREF and DESE_ITEM = :CONS)
                       end, 0);
    suspend;
  end
end^

-- The documents of the kind TIPO (11 entries, 12 exits, 13 transfers, 14 adjustments, 15 assemblies,
-- 16 disassemblies, 17 reservations, 18 inventory orders) dated DESDE .. HASTA that name the items of
-- the ranges: with DETALLE 'S' one row per document line (LINEAS_COMPROBANTE_ARTICULO), otherwise one
-- row per item and prefix with the quantity and value summed (CODBOD, NUMERO, FECHA, CONCEPTO, NIT,
-- NOMTERC, CONS and IVAPORC empty; COSTO the value over the quantity). PREFIJO is on every row, so a
-- prefix can be chosen over either form.
--   COSTOTOT      the value at the posted cost, two decimals
--   ULTCOSTO      the item's last purchase cost as it stands; ULTCOSTOTOT the quantity at it
-- AGRUPA 'M': FAMI_* bound the manufacturer and GRUP_* the brand; otherwise family and group. ORDEN 'D'
-- gives the items by name, otherwise by code.
create or alter procedure REP_COMPROBANTES_ARTICULO (
  TIPO integer, DETALLE varchar(1), DESDE date, HASTA date, ARTI_DESDE varchar(60), ARTI_HASTA varchar(60),
  FAMI_DESDE varchar(60), FAMI_HASTA varchar(60), GRUP_DESDE varchar(60), GRUP_HASTA varchar(60),
  ORDEN varchar(1), AGRUPA varchar(1), SUCURSAL integer)
returns (
  CODIGO varchar(15), NOMBRE varchar(60), UNIDAD varchar(8),
  CODFAMI char(2), NOMFAMI varchar(60), CODGRUPO char(3), NOMGRUPO varchar(60), CODSUBG varchar(3), NOMSUBG varchar(60),
  CODMARC varchar(3), NOMMARC varchar(60), CODSUBM varchar(4), NOMSUBM varchar(60), CODBOD char(2),
  NOMTIPO varchar(30), PREFIJO varchar(10), NUMERO varchar(20), FECHA date, CONCEPTO varchar(60),
  NIT varchar(20), NOMTERC varchar(60), CONS integer, CANT numeric(18,4), COSTO numeric(18,4), COSTOTOT numeric(18,2),
  ULTCOSTO numeric(18,4), ULTCOSTOTOT numeric(18,2), IVAPORC numeric(15,2))
as
declare VALOR numeric(18,4);
declare NIT_ANTES varchar(20);
begin
  if (TIPO is null or DESDE is null or HASTA is null or DESDE > HASTA) then
    exit;
  DETALLE = upper(coalesce(DETALLE, 'N'));
  AGRUPA = upper(coalesce(AGRUPA, 'G'));
  ORDEN = upper(coalesce(ORDEN, 'C'));
  SUCURSAL = coalesce(SUCURSAL, 0);
  NOMTIPO = coalesce((select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = :TIPO), '');
  ARTI_DESDE = coalesce(ARTI_DESDE, '');
  if (ARTI_HASTA is null) then
    select max(ARTI_COD) from ARTICULO into :ARTI_HASTA;
  if (ARTI_HASTA is null) then
    exit;
  for select a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM,
             a.SGIN_COD, sg.SGIN_NOM, a.MARC_COD, m.MARC_NOM, a.ARTI_SUBM, sm.SUBM_NOM, coalesce(s.SAAR_ULTIMO, 0)
        from ARTICULO a
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
        left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
        left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD
        left join MARCAS m on m.MARC_COD = a.MARC_COD
        left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
        left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
        where a.ARTI_COD between :ARTI_DESDE and :ARTI_HASTA
          and (:FAMI_DESDE is null or iif(:AGRUPA = 'M', a.MARC_COD, a.FAIN_COD) >= :FAMI_DESDE)
          and (:FAMI_HASTA is null or iif(:AGRUPA = 'M', a.MARC_COD, a.FAIN_COD) <= :FAMI_HASTA)
          and (:GRUP_DESDE is null or iif(:AGRUPA = 'M', a.ARTI_SUBM, a.GRIN_COD) >= :GRUP_DESDE)
          and (:GRUP_HASTA is null or iif(:AGRUPA = 'M', a.ARTI_SUBM, a.GRIN_COD) <= :GRUP_HASTA)
        order by iif(:ORDEN = 'D', a.ARTI_DES, a.ARTI_COD), a.ARTI_COD
        into :CODIGO, :NOMBRE, :UNIDAD, :CODFAMI, :NOMFAMI, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG,
             :CODMARC, :NOMMARC, :CODSUBM, :NOMSUBM, :ULTCOSTO do
  begin
    if (DETALLE = 'S') then
    begin
      for select PREFIJO, NUMERO, FECHA, CONCEPTO, NIT, CONS, CODBOD, CANT, COSTO, VALOR, IVAPORC
            from LINEAS_COMPROBANTE_ARTICULO(:TIPO, :CODIGO, :DESDE, :HASTA, :SUCURSAL)
            order by FECHA, PREFIJO, NUMERO, CONS
            into :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :CONS, :CODBOD, :CANT, :COSTO, :VALOR, :IVAPORC do
      begin
        if (NIT is distinct from NIT_ANTES) then
        begin
          NOMTERC = coalesce((select TERC_NOM from TERCEROS where TERC_NIT = :NIT), '');
          NIT_ANTES = NIT;
        end
        COSTOTOT = VALOR;
        ULTCOSTOTOT = PRODUCTO_4(CANT, ULTCOSTO);
        suspend;
      end
    end
    else
    begin
      CODBOD = null; NUMERO = null; FECHA = null; CONCEPTO = null; NIT = null; NOMTERC = null; CONS = null;
      IVAPORC = null;
      for select PREFIJO, sum(CANT), sum(VALOR)
            from LINEAS_COMPROBANTE_ARTICULO(:TIPO, :CODIGO, :DESDE, :HASTA, :SUCURSAL)
            group by PREFIJO
            into :PREFIJO, :CANT, :VALOR do
      begin
        COSTO = iif(CANT = 0, 0, COCIENTE_4(VALOR, CANT));
        COSTOTOT = VALOR;
        ULTCOSTOTOT = PRODUCTO_4(CANT, ULTCOSTO);
        suspend;
      end
    end
  end
end^

-- The stock adjustments in effect (registered, not annulled; counts that adjust nothing are not here)
-- dated DESDE .. HASTA, for the items of the ranges (arguments as REP_COMPROBANTES_ARTICULO's, without
-- the kind): with DETALLE 'S' one row per line, otherwise one per item and prefix, summed.
--   STAND     the stand or zone counted
--   CANTANT   the book stock the line found at the adjustment's date; CANTNUE what was counted (base
--             units); AJUSCANT the difference, CANTNUE - CANTANT
--   COSTO     the unit cost the difference took (the line's: given for what came in, the average for
--             what went out); summed rows: AJUSTOT over AJUSCANT
--   AJUSTOT   AJUSCANT at COSTO, two decimals
--   PORCENTA  AJUSCANT as a percentage of CANTANT, two decimals; null when CANTANT is 0
create or alter procedure REP_AJUSTES_ARTICULO (
  DETALLE varchar(1), DESDE date, HASTA date, ARTI_DESDE varchar(60), ARTI_HASTA varchar(60),
  FAMI_DESDE varchar(60), FAMI_HASTA varchar(60), GRUP_DESDE varchar(60), GRUP_HASTA varchar(60),
  AGRUPA varchar(1), ORDEN varchar(1), SUCURSAL integer)
returns (
  CODIGO varchar(15), NOMBRE varchar(60), UNIDAD varchar(8),
  CODGRUPO char(3), NOMGRUPO varchar(60), CODSUBG varchar(3), NOMSUBG varchar(60), CODMARC varchar(3), NOMMARC varchar(60),
  CODBOD char(2), CODFAMI char(2), NOMFAMI varchar(60), CODSUBM varchar(4), NOMSUBM varchar(60), STAND varchar(15),
  PREFIJO varchar(10), NUMERO varchar(20), FECHA date,
  CANTANT numeric(18,4), CANTNUE numeric(18,4), AJUSCANT numeric(18,4), COSTO numeric(18,4), AJUSTOT numeric(18,2),
  PORCENTA numeric(18,2))
as
declare VALOR numeric(18,4);
begin
  if (DESDE is null or HASTA is null or DESDE > HASTA) then
    exit;
  DETALLE = upper(coalesce(DETALLE, 'N'));
  AGRUPA = upper(coalesce(AGRUPA, 'G'));
  ORDEN = upper(coalesce(ORDEN, 'C'));
  SUCURSAL = coalesce(SUCURSAL, 0);
  ARTI_DESDE = coalesce(ARTI_DESDE, '');
  if (ARTI_HASTA is null) then
    select max(ARTI_COD) from ARTICULO into :ARTI_HASTA;
  if (ARTI_HASTA is null) then
    exit;
  for select a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM,
             a.SGIN_COD, sg.SGIN_NOM, a.MARC_COD, m.MARC_NOM, a.ARTI_SUBM, sm.SUBM_NOM
        from ARTICULO a
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
        left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
        left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD
        left join MARCAS m on m.MARC_COD = a.MARC_COD
        left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
        where a.ARTI_COD between :ARTI_DESDE and :ARTI_HASTA
          and (:FAMI_DESDE is null or iif(:AGRUPA = 'M', a.MARC_COD, a.FAIN_COD) >= :FAMI_DESDE)
          and (:FAMI_HASTA is null or iif(:AGRUPA = 'M', a.MARC_COD, a.FAIN_COD) <= :FAMI_HASTA)
          and (:GRUP_DESDE is null or iif(:AGRUPA = 'M', a.ARTI_SUBM, a.GRIN_COD) >= :GRUP_DESDE)
          and (:GRUP_HASTA is null or iif(:AGRUPA = 'M', a.ARTI_SUBM, a.GRIN_COD) <= :GRUP_HASTA)
        order by iif(:ORDEN = 'D', a.ARTI_DES, a.ARTI_COD), a.ARTI_COD
        into :CODIGO, :NOMBRE, :UNIDAD, :CODFAMI, :NOMFAMI, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG,
             :CODMARC, :NOMMARC, :CODSUBM, :NOMSUBM do
  begin
    if (DETALLE = 'S') then
    begin
      for select j.PREF_PRE, j.AJUS_NUMERO, j.AJUS_FECHA, coalesce(j.AJUS_STAND, ''), coalesce(d.BODE_COD, j.BODE_COD),
                 coalesce(d.AJUS_EXANT, 0), PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), coalesce(nullif(d.AJUS_FACTOR, 0), 1)),
                 coalesce(d.AJDE_COSTO, 0)
            from AJUSTES_DETALLE d
            join AJUSTES j on j.AJUS_ID = d.AJUS_ID
            join BODEGA w on w.BODE_COD = coalesce(d.BODE_COD, j.BODE_COD)
            where d.ARTI_COD = :CODIGO and j.AJUS_ID > 0 and j.AJUS_ANULADO = 'N' and j.AJUS_NOAJUSTAR = 'N'
              and d.AJDE_ANULADO = 'N' and j.AJUS_FECHA between :DESDE and :HASTA
              and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
            order by j.AJUS_FECHA, j.PREF_PRE, j.AJUS_NUMERO, d.AJUS_ITEM
            into :PREFIJO, :NUMERO, :FECHA, :STAND, :CODBOD, :CANTANT, :CANTNUE, :COSTO do
      begin
        AJUSCANT = CANTNUE - CANTANT;
        AJUSTOT = PRODUCTO_4(AJUSCANT, COSTO);
        PORCENTA = iif(CANTANT = 0, null, COCIENTE_4(AJUSCANT * 100, abs(CANTANT)));
        suspend;
      end
    end
    else
    begin
      STAND = null; NUMERO = null; FECHA = null; CODBOD = null;
      for select j.PREF_PRE, sum(coalesce(d.AJUS_EXANT, 0)),
                 sum(PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), coalesce(nullif(d.AJUS_FACTOR, 0), 1))),
                 sum(PRODUCTO_4(PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), coalesce(nullif(d.AJUS_FACTOR, 0), 1)) -
                                coalesce(d.AJUS_EXANT, 0), coalesce(d.AJDE_COSTO, 0)))
            from AJUSTES_DETALLE d
            join AJUSTES j on j.AJUS_ID = d.AJUS_ID
            join BODEGA w on w.BODE_COD = coalesce(d.BODE_COD, j.BODE_COD)
            where d.ARTI_COD = :CODIGO and j.AJUS_ID > 0 and j.AJUS_ANULADO = 'N' and j.AJUS_NOAJUSTAR = 'N'
              and d.AJDE_ANULADO = 'N' and j.AJUS_FECHA between :DESDE and :HASTA
              and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
            group by j.PREF_PRE
            into :PREFIJO, :CANTANT, :CANTNUE, :VALOR do
      begin
        AJUSCANT = CANTNUE - CANTANT;
        COSTO = iif(AJUSCANT = 0, 0, COCIENTE_4(VALOR, AJUSCANT));
        AJUSTOT = VALOR;
        PORCENTA = iif(CANTANT = 0, null, COCIENTE_4(AJUSCANT * 100, abs(CANTANT)));
        suspend;
      end
    end
  end
end^

-- The stock of an item in a warehouse over a period: at the end of the day before DESDE, what came in
-- and what went out (never negative) from DESDE to HASTA, at the end of HASTA. SALDO and ULTIMA are the
-- warehouse's balance and its latest date (SALDOS_BODEGA): with nothing dated from DESDE on, the
-- balance is the opening and the closing.
create or alter procedure PERIODO_BODEGA_ARTICULO (
  ARTI varchar(15), BODE char(2), DESDE date, HASTA date, SALDO numeric(18,4), ULTIMA date)
returns (SALDOINI numeric(18,4), ENTRADAS numeric(18,4), SALIDAS numeric(18,4), SALDOFIN numeric(18,4))
as
begin
  ENTRADAS = 0;
  SALIDAS = 0;
  if (ULTIMA is null or ULTIMA < DESDE) then
    SALDOINI = coalesce(SALDO, 0);
  else
  begin
    SALDOINI = EXISTENCIA_A_FECHA(:ARTI, :BODE, null, dateadd(-1 day to :DESDE));
    select coalesce(sum(iif(MVAR_CANT > 0, MVAR_CANT, 0)), 0), coalesce(sum(iif(MVAR_CANT < 0, -MVAR_CANT, 0)), 0)
      from MOVIMIENTO_ARTICULO
      where ARTI_COD = :ARTI and MVAR_FECHA >= :DESDE and MVAR_FECHA <= :HASTA and BODE_COD = :BODE
        and MVAR_ANULADO = 'N'
      into :ENTRADAS, :SALIDAS;
  end
  SALDOFIN = SALDOINI + ENTRADAS - SALIDAS;
  suspend;
end^

-- Each item (that keeps stock) and warehouse of the ranges in two periods side by side: SALDOINIn,
-- ENTRADASn, SALIDASn and SALDOFINn of period n (as PERIODO_BODEGA_ARTICULO), and the increments
-- from period 1 to period 2 as a percentage of period 1, two decimals (INCENT the entries, INCSAL the
-- exits, INCSALDO the closing balance): 0 when both are 0, null when period 1 is 0 and period 2 is not
-- (there is nothing to measure the increment against). A warehouse is listed for an item once the item
-- had an effect there. A period whose start lies after its end answers nothing. BODE_DESDE ..
-- BODE_HASTA bound the warehouses (null: that end open).
create or alter procedure COMPARA_MOVIMIENTO_ARTICULO (
  DESDE1 date, HASTA1 date, DESDE2 date, HASTA2 date, ARTI_DESDE varchar(60), ARTI_HASTA varchar(60),
  FAMI_DESDE varchar(60), FAMI_HASTA varchar(60), GRUP_DESDE varchar(60), GRUP_HASTA varchar(60),
  AGRUPA varchar(1), ORDEN varchar(1), BODE_DESDE varchar(60) = null, BODE_HASTA varchar(60) = null)
returns (
  CODIGO varchar(15), NOMBRE varchar(60), UNIDAD varchar(8),
  CODFAMI char(2), NOMFAMI varchar(60), CODGRUPO char(3), NOMGRUPO varchar(60), CODSUBG varchar(3), NOMSUBG varchar(60),
  CODMARC varchar(3), NOMMARC varchar(60), CODSUBM varchar(4), NOMSUBM varchar(60), CODBOD char(2), NOMBOD varchar(40),
  SALDOINI1 numeric(18,4), SALDOINI2 numeric(18,4), ENTRADAS1 numeric(18,4), ENTRADAS2 numeric(18,4),
  INCENT numeric(18,2), SALIDAS1 numeric(18,4), SALIDAS2 numeric(18,4), INCSAL numeric(18,2),
  SALDOFIN1 numeric(18,4), SALDOFIN2 numeric(18,4), INCSALDO numeric(18,2))
as
declare SALDO numeric(18,4);
declare F date;
begin
  if (DESDE1 is null or HASTA1 is null or DESDE1 > HASTA1 or DESDE2 is null or HASTA2 is null or DESDE2 > HASTA2) then
    exit;
  AGRUPA = upper(coalesce(AGRUPA, 'G'));
  ORDEN = upper(coalesce(ORDEN, 'C'));
  ARTI_DESDE = coalesce(ARTI_DESDE, '');
  if (ARTI_HASTA is null) then
    select max(ARTI_COD) from ARTICULO into :ARTI_HASTA;
  BODE_DESDE = coalesce(BODE_DESDE, '');
  if (BODE_HASTA is null) then
    select max(BODE_COD) from BODEGA into :BODE_HASTA;
  if (ARTI_HASTA is null or BODE_HASTA is null) then
    exit;
  for select a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM,
             a.SGIN_COD, sg.SGIN_NOM, a.MARC_COD, m.MARC_NOM, a.ARTI_SUBM, sm.SUBM_NOM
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
        order by iif(:ORDEN = 'D', a.ARTI_DES, a.ARTI_COD), a.ARTI_COD
        into :CODIGO, :NOMBRE, :UNIDAD, :CODFAMI, :NOMFAMI, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG,
             :CODMARC, :NOMMARC, :CODSUBM, :NOMSUBM do
  begin
    for select p.BODE_COD, w.BODE_NOM, p.SABO_CANT, p.SABO_FECHA
          from SALDOS_BODEGA p
          join BODEGA w on w.BODE_COD = p.BODE_COD
          where p.ARTI_COD = :CODIGO and p.BODE_COD between :BODE_DESDE and :BODE_HASTA
          order by p.ARTI_COD, p.BODE_COD
          into :CODBOD, :NOMBOD, :SALDO, :F do
    begin
      select SALDOINI, ENTRADAS, SALIDAS, SALDOFIN from PERIODO_BODEGA_ARTICULO(:CODIGO, :CODBOD, :DESDE1, :HASTA1, :SALDO, :F)
        into :SALDOINI1, :ENTRADAS1, :SALIDAS1, :SALDOFIN1;
      select SALDOINI, ENTRADAS, SALIDAS, SALDOFIN from PERIODO_BODEGA_ARTICULO(:CODIGO, :CODBOD, :DESDE2, :HASTA2, :SALDO, :F)
        into :SALDOINI2, :ENTRADAS2, :SALIDAS2, :SALDOFIN2;
      INCENT = iif(ENTRADAS1 = 0, iif(ENTRADAS2 = 0, 0, null), COCIENTE_4((ENTRADAS2 - ENTRADAS1) * 100, ENTRADAS1));
      INCSAL = iif(SALIDAS1 = 0, iif(SALIDAS2 = 0, 0, null), COCIENTE_4((SALIDAS2 - SALIDAS1) * 100, SALIDAS1));
      INCSALDO = iif(SALDOFIN1 = 0, iif(SALDOFIN2 = 0, 0, null), COCIENTE_4((SALDOFIN2 - SALDOFIN1) * 100, abs(SALDOFIN1)));
      suspend;
    end
  end
end^

set term ; ^
