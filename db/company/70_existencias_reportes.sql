-- The stock reports: the stock of a range of items at a cut-off by item, warehouse, lot or third party
-- with its cost (EXISTENCIAS_DESDE_HASTA: the stock and cost reports, the inventory query, the
-- document screens that bring a warehouse's stock), and the items below their minimum or above their
-- maximum at a date (EXISTENCIAS_BAJO_MINIMO, EXISTENCIAS_SOBRE_MAXIMO, over EXISTENCIAS_MINYMAX).
-- docs/existencias_reportes.md tells the arguments, the columns and the rules; docs/stock.md how the
-- balances and closings they read are kept.
--
-- A null bound of a range is an open end: the screens send null for a bound the user left untouched,
-- so codes that sort before "0" or after "zz" are listed too. A bound given is taken as it stands.

set term ^ ;

-- The date of an item's cost state at the end of HASTA when something of the item is dated after it:
-- its latest effect up to HASTA. The latest row of HASTA's month up to it, else of the open months
-- before it, else of the month of the closing before them (a closing is written for every closed
-- month with rows), each read as a span of the item's index. CIERRE: CIERRE_HASTA(); PENDIENTE:
-- whether any item waits to be valued again (a change still waiting may have left a closed month
-- without its closing yet). With nothing after HASTA the caller takes the balance's date itself.
create or alter function FECHA_COSTO (ARTI varchar(15), HASTA date, CIERRE date, PENDIENTE boolean) returns date
as
declare MES date;
declare F date;
declare R date;
begin
  MES = INICIO_MES(HASTA);
  R = (select max(v.MVAR_FECHA) from MOVIMIENTO_ARTICULO v
       where v.ARTI_COD = :ARTI and v.MVAR_FECHA >= :MES and v.MVAR_FECHA <= :HASTA and v.MVAR_ANULADO = 'N');
  if (R is null and MES > CIERRE + 1) then
    R = (select max(v.MVAR_FECHA) from MOVIMIENTO_ARTICULO v
         where v.ARTI_COD = :ARTI and v.MVAR_FECHA > :CIERRE and v.MVAR_FECHA < :MES and v.MVAR_ANULADO = 'N');
  if (R is null) then
  begin
    F = iif(PENDIENTE, RECOSTEO_DESDE(ARTI), null);
    if (F is not null and F < minvalue(MES, CIERRE + 1)) then
      R = (select max(v.MVAR_FECHA) from MOVIMIENTO_ARTICULO v
           where v.ARTI_COD = :ARTI and v.MVAR_FECHA >= :F and v.MVAR_FECHA < minvalue(:MES, :CIERRE + 1)
             and v.MVAR_ANULADO = 'N');
    else
    begin
      F = (select first 1 c.COST_FECHA from COSTOS_ARTICULO c
           where c.ARTI_COD = :ARTI and c.COST_FECHA < minvalue(:MES, :CIERRE + 1)
           order by c.ARTI_COD desc, c.COST_FECHA desc);
      if (F is not null) then
        R = (select max(v.MVAR_FECHA) from MOVIMIENTO_ARTICULO v
             where v.ARTI_COD = :ARTI and v.MVAR_FECHA >= INICIO_MES(:F) and v.MVAR_FECHA <= :F
               and v.MVAR_ANULADO = 'N');
    end
  end
  return R;
end^

-- FECHA: the day after the cut-off (the stock is the one at the end of the day before it; null: now).
-- ARTI_DESDE .. ARTI_HASTA: item codes. AGRUPA 'M': FAMI_* are the manufacturer range (MARC_COD) and
-- GRUP_* the brand range (ARTI_SUBM); otherwise ('G') family and group. BODE_DESDE .. BODE_HASTA: the
-- warehouses of a breakdown (with DETALLE 'N' every warehouse counts). Every bound: null is an open
-- end. ORDEN 'D': by description, otherwise by code. DETALLE 'N': one row per item; 'B' per item and
-- warehouse; 'L' per item, warehouse and lot; 'T' per item, warehouse and third party (NIT, NOMTERC).
-- RESERVA 'S': the total cost values the stock less the reserved quantity (CANT stays the stock on
-- hand). PESO 'S': weights. IMPUESTOS 'S': the cost with VAT and consumption tax. INACTIVOS 'S':
-- inactive items too. NIIF 'S': the NIIF book's costs. SUCURSAL: only the warehouses of that branch
-- and of every branch (0: all). SUBTOTAL (optional): the items come ordered within the codes of the
-- report's subtotal first (1 family, 2 family and group, 3 down to the subgroup, 4 manufacturer, 5
-- manufacturer and brand; 0 none), so a report with subtotals needs no sort of the rows. Rows come
-- item by item in that order (by code, or description and code with ORDEN 'D'), each item's
-- warehouses (and lots, third parties) in code order.
--
-- A warehouse's reserved and ordered quantities are on its row; broken down by lot or third party
-- they are on the warehouse's first row whose quantity is not 0 (by third party, its only row when
-- everything comes to 0), and 0 on the others, so that sums over the rows count them once.
create or alter procedure EXISTENCIAS_DESDE_HASTA (
  FECHA date, ARTI_DESDE varchar(60), ARTI_HASTA varchar(60), FAMI_DESDE varchar(60), FAMI_HASTA varchar(60),
  GRUP_DESDE varchar(60), GRUP_HASTA varchar(60), BODE_DESDE varchar(60), BODE_HASTA varchar(60),
  ORDEN varchar(1), AGRUPA varchar(1), DETALLE varchar(1), RESERVA varchar(1), PESO varchar(1),
  IMPUESTOS varchar(1), INACTIVOS varchar(1), NIIF varchar(1), SUCURSAL integer, SUBTOTAL smallint = 0)
returns (
  CODIGO varchar(15), NOMBRE varchar(60), DESCORTA varchar(30), UNIDAD varchar(8), CANT numeric(18,4),
  COSTO numeric(18,4), COSTOTOT numeric(18,2), ULTCOSTO numeric(18,4), RESERVADO numeric(18,4),
  ORDENADO numeric(18,4), CONSUMO numeric(15,2), IVA numeric(15,4), PRECIO numeric(15,2), CODFAMI char(2),
  CODGRUPO char(3), CODSUBG varchar(3), CODMARC varchar(3), CODSUBM varchar(4), CODBOD char(2),
  NOMBOD varchar(40), STAND varchar(15), LOTE varchar(15), LOTEV date, PESOUNIT numeric(15,4),
  PESOTOTAL numeric(18,4), ESTADO char(1), CODBAR varchar(15), FECHACOSTO date, COSTO_LOTE numeric(18,4),
  NOMFAMI varchar(60), NOMGRUPO varchar(60), NOMSUBG varchar(60), NOMMARC varchar(60), NOMSUBM varchar(60),
  NIT varchar(20), NOMTERC varchar(60))
as
declare HASTA date;
declare TOPE date;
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
declare NOTA boolean = false;
declare LOTES boolean;
declare DADO boolean;
declare STANDS_ARTICULO boolean;
declare PROMEDIO numeric(18,4);
declare PROMNIIF numeric(18,4);
declare UCOSTO numeric(18,4);
declare UNIIF numeric(18,4);
declare F date;
declare B char(2);
declare R numeric(18,4);
declare O numeric(18,4);
declare CIERRE date;
declare VALORLIBRO numeric(18,4);
declare VALORNIIFLIBRO numeric(18,4);
declare QLIBRO numeric(18,4);
-- The quantity a row values: a whole one (nearly always) is multiplied by the engine itself, exact as
-- PRODUCTO_4 would give it, without a call of it for every row. RESTA: 1 when the reserved quantity
-- comes off the value, else 0.
declare V numeric(18,4);
declare RESTA smallint;
declare A_DESDE varchar(60);
declare A_HASTA varchar(60);
declare B_DESDE varchar(60);
declare B_HASTA varchar(60);
declare ABIERTO smallint = 0;
declare MES_BODEGA char(2);
declare MES_CANT numeric(18,4);
declare TER_BODEGA char(2);
declare TER_NIT varchar(20);
declare TER_CANT numeric(18,4);
-- An item without lots at a past date: its effects between the cut-off and the nearer end of the
-- cut-off's month, per warehouse, read once for all its warehouses (as EXISTENCIAS_MINYMAX reads them).
declare TRAMO cursor for (select BODE_COD, sum(MVAR_CANT) CANT from MOVIMIENTO_ARTICULO
                          where ARTI_COD = :CODIGO and MVAR_FECHA >= :T_DESDE and MVAR_FECHA <= :T_HASTA and MVAR_ANULADO = 'N'
                          group by BODE_COD order by BODE_COD);
-- What each third party moved of the item up to the cut-off, per warehouse: there is no balance per
-- third party, so the item's rows up to the cut-off are read through its index, once for all its
-- warehouses. The rows without a third party go together under the empty NIT.
declare POR_TERCERO cursor for (select BODE_COD, coalesce(TERC_NIT, '') NIT, sum(MVAR_CANT) CANT from MOVIMIENTO_ARTICULO
                             where ARTI_COD = :CODIGO and MVAR_FECHA <= :TOPE and MVAR_ANULADO = 'N'
                               and BODE_COD >= :B_DESDE and BODE_COD <= :B_HASTA
                             group by 1, 2 order by 1, 2);
-- The items of the ranges in the report's order, each with its columns, names, current cost state,
-- first bar code in use and whether it has stands, read by key in the same statement: by code through
-- the item's key (nothing is sorted); by description, or within the codes of a subtotal (SUBTOTAL 1
-- family, 2 and group, 3 and subgroup, 4 manufacturer, 5 and brand), sorted.
declare procedure ARTICULOS_RANGO (DESDE varchar(60), HASTA varchar(60), F_DESDE varchar(60), F_HASTA varchar(60),
                                   G_DESDE varchar(60), G_HASTA varchar(60), POR_MARCA boolean, INACTIVOS boolean,
                                   POR_NOMBRE boolean, SUBTOTAL smallint)
  returns (ARTI varchar(15), NOMBRE varchar(60), DESCORTA varchar(30), UNIDAD varchar(8), CONSUMO numeric(15,2),
           IVA numeric(15,4), PRECIO numeric(15,2), CODFAMI char(2), CODGRUPO char(3), CODSUBG varchar(3), CODMARC varchar(3),
           CODSUBM varchar(4), PESOUNIT numeric(15,4), ESTADO char(1), ULTIMA date, PROMEDIO numeric(18,4),
           PROMNIIF numeric(18,4), UCOSTO numeric(18,4), UNIIF numeric(18,4), CANT numeric(18,4), VALOR numeric(18,4),
           VALORNIIF numeric(18,4), NOMFAMI varchar(60), NOMGRUPO varchar(60), NOMSUBG varchar(60), NOMMARC varchar(60),
           NOMSUBM varchar(60), CODBAR varchar(15), STANDS boolean)
as
begin
  if (POR_NOMBRE or SUBTOTAL between 1 and 5) then
    for select a.ARTI_COD, a.ARTI_DES, a.ARTI_DESCORTA, a.ARTI_UNIDAD, coalesce(a.ARTI_CONSUMO, 0), coalesce(t.TAIV_PORC, 0),
                 coalesce(a.ARTI_PRECIO, 0), a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD, a.ARTI_SUBM, coalesce(a.ARTI_PESO, 0),
                 coalesce(a.ESAR_COD, 'A'), s.SAAR_FECHA, coalesce(s.SAAR_PROMEDIO, 0), coalesce(s.SAAR_PROMNIIF, 0),
                 coalesce(s.SAAR_ULTIMO, 0), coalesce(s.SAAR_ULTNIIF, 0), coalesce(s.SAAR_CANT, 0), coalesce(s.SAAR_VALOR, 0),
                 coalesce(s.SAAR_VALORNIIF, 0), f.FAIN_NOM, g.GRIN_NOM, sg.SGIN_NOM, m.MARC_NOM, sm.SUBM_NOM,
                 (select min(o.COBA_COD || '') from BARRAS_ARTICULO o
                  where o.ARTI_COD = a.ARTI_COD and coalesce(o.COBA_ACTIVO, 'S') <> 'N'),
                 exists (select 1 from STANDS x where x.ARTI_COD = a.ARTI_COD)
            from ARTICULO a
            left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
            left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
            left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
            left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
            left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD
            left join MARCAS m on m.MARC_COD = a.MARC_COD
            left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
            where a.ARTI_COD between :DESDE and :HASTA and coalesce(a.ARTI_EXIST, 'B') <> 'N'
              and (:INACTIVOS or coalesce(a.ESAR_COD, 'A') <> 'I')
              and (:F_DESDE is null or iif(:POR_MARCA, coalesce(a.MARC_COD, ''), coalesce(a.FAIN_COD, '')) >= :F_DESDE)
              and (:F_HASTA is null or iif(:POR_MARCA, coalesce(a.MARC_COD, ''), coalesce(a.FAIN_COD, '')) <= :F_HASTA)
              and (:G_DESDE is null or iif(:POR_MARCA, coalesce(a.ARTI_SUBM, ''), coalesce(a.GRIN_COD, '')) >= :G_DESDE)
              and (:G_HASTA is null or iif(:POR_MARCA, coalesce(a.ARTI_SUBM, ''), coalesce(a.GRIN_COD, '')) <= :G_HASTA)
          order by iif(:SUBTOTAL between 1 and 3, a.FAIN_COD, iif(:SUBTOTAL in (4, 5), a.MARC_COD, null)),
                   iif(:SUBTOTAL in (2, 3), a.GRIN_COD, iif(:SUBTOTAL = 5, a.ARTI_SUBM, null)),
                   iif(:SUBTOTAL = 3, a.SGIN_COD, null), iif(:POR_NOMBRE, a.ARTI_DES, null), a.ARTI_COD
            into :ARTI, :NOMBRE, :DESCORTA, :UNIDAD, :CONSUMO, :IVA, :PRECIO, :CODFAMI, :CODGRUPO, :CODSUBG, :CODMARC, :CODSUBM,
                 :PESOUNIT, :ESTADO, :ULTIMA, :PROMEDIO, :PROMNIIF, :UCOSTO, :UNIIF, :CANT, :VALOR, :VALORNIIF, :NOMFAMI,
                 :NOMGRUPO, :NOMSUBG, :NOMMARC, :NOMSUBM, :CODBAR, :STANDS do
      suspend;
  else
    for select a.ARTI_COD, a.ARTI_DES, a.ARTI_DESCORTA, a.ARTI_UNIDAD, coalesce(a.ARTI_CONSUMO, 0), coalesce(t.TAIV_PORC, 0),
                 coalesce(a.ARTI_PRECIO, 0), a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD, a.ARTI_SUBM, coalesce(a.ARTI_PESO, 0),
                 coalesce(a.ESAR_COD, 'A'), s.SAAR_FECHA, coalesce(s.SAAR_PROMEDIO, 0), coalesce(s.SAAR_PROMNIIF, 0),
                 coalesce(s.SAAR_ULTIMO, 0), coalesce(s.SAAR_ULTNIIF, 0), coalesce(s.SAAR_CANT, 0), coalesce(s.SAAR_VALOR, 0),
                 coalesce(s.SAAR_VALORNIIF, 0), f.FAIN_NOM, g.GRIN_NOM, sg.SGIN_NOM, m.MARC_NOM, sm.SUBM_NOM,
                 (select min(o.COBA_COD || '') from BARRAS_ARTICULO o
                  where o.ARTI_COD = a.ARTI_COD and coalesce(o.COBA_ACTIVO, 'S') <> 'N'),
                 exists (select 1 from STANDS x where x.ARTI_COD = a.ARTI_COD)
            from ARTICULO a
            left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
            left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
            left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
            left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
            left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD
            left join MARCAS m on m.MARC_COD = a.MARC_COD
            left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
            where a.ARTI_COD between :DESDE and :HASTA and coalesce(a.ARTI_EXIST, 'B') <> 'N'
              and (:INACTIVOS or coalesce(a.ESAR_COD, 'A') <> 'I')
              and (:F_DESDE is null or iif(:POR_MARCA, coalesce(a.MARC_COD, ''), coalesce(a.FAIN_COD, '')) >= :F_DESDE)
              and (:F_HASTA is null or iif(:POR_MARCA, coalesce(a.MARC_COD, ''), coalesce(a.FAIN_COD, '')) <= :F_HASTA)
              and (:G_DESDE is null or iif(:POR_MARCA, coalesce(a.ARTI_SUBM, ''), coalesce(a.GRIN_COD, '')) >= :G_DESDE)
              and (:G_HASTA is null or iif(:POR_MARCA, coalesce(a.ARTI_SUBM, ''), coalesce(a.GRIN_COD, '')) <= :G_HASTA)
          order by a.ARTI_COD
            into :ARTI, :NOMBRE, :DESCORTA, :UNIDAD, :CONSUMO, :IVA, :PRECIO, :CODFAMI, :CODGRUPO, :CODSUBG, :CODMARC, :CODSUBM,
                 :PESOUNIT, :ESTADO, :ULTIMA, :PROMEDIO, :PROMNIIF, :UCOSTO, :UNIIF, :CANT, :VALOR, :VALORNIIF, :NOMFAMI,
                 :NOMGRUPO, :NOMSUBG, :NOMMARC, :NOMSUBM, :CODBAR, :STANDS do
      suspend;
end
begin
  HASTA = iif(FECHA is null, null, dateadd(-1 day to FECHA));
  TOPE = coalesce(HASTA, date '9999-12-31');
  if (HASTA is not null) then
  begin
    execute procedure TRAMO_MES(HASTA) returning_values :M_LIMITE, :M_DESDE, :M_HASTA, :M_SIGNO;
    T_LIMITE = M_LIMITE; T_DESDE = M_DESDE; T_HASTA = M_HASTA; T_SIGNO = M_SIGNO;
  end
  ORDEN = upper(coalesce(ORDEN, 'C'));
  AGRUPA = upper(coalesce(AGRUPA, 'G'));
  DETALLE = upper(coalesce(DETALLE, 'N'));
  SUCURSAL = coalesce(SUCURSAL, 0);
  RESTA = iif(RESERVA = 'S', 1, 0);
  -- Open ends of the item and warehouse ranges: the lowest and highest codes there are (each read
  -- through an index), so the ranges stay index bounds.
  A_DESDE = ARTI_DESDE;
  if (A_DESDE is null) then
    select min(ARTI_COD) from ARTICULO into :A_DESDE;
  A_HASTA = ARTI_HASTA;
  if (A_HASTA is null) then
    select max(ARTI_COD) from ARTICULO into :A_HASTA;
  B_DESDE = coalesce(BODE_DESDE, '');
  B_HASTA = BODE_HASTA;
  if (B_HASTA is null) then
    select coalesce(max(BODE_COD), '') from BODEGA into :B_HASTA;
  PENDIENTE = exists (select 1 from RECOSTEO_PENDIENTE);
  CIERRE = CIERRE_HASTA();
  LOTE = null; LOTEV = null; NIT = null; NOMTERC = null;
  for select * from ARTICULOS_RANGO(:A_DESDE, :A_HASTA, :FAMI_DESDE, :FAMI_HASTA, :GRUP_DESDE, :GRUP_HASTA,
                                     :AGRUPA = 'M', :INACTIVOS = 'S', :ORDEN = 'D', coalesce(:SUBTOTAL, 0))
        into :CODIGO, :NOMBRE, :DESCORTA, :UNIDAD, :CONSUMO, :IVA, :PRECIO, :CODFAMI, :CODGRUPO, :CODSUBG, :CODMARC, :CODSUBM,
             :PESOUNIT, :ESTADO, :ULTIMA, :PROMEDIO, :PROMNIIF, :UCOSTO, :UNIIF, :QLIBRO, :VALORLIBRO, :VALORNIIFLIBRO,
             :NOMFAMI, :NOMGRUPO, :NOMSUBG, :NOMMARC, :NOMSUBM, :CODBAR, :STANDS_ARTICULO do
  begin
    -- The item waits to be valued again: its rows may lie after SAAR_FECHA, its cost state is not settled.
    if (PENDIENTE) then
      NOTA = RECOSTEO_DESDE(CODIGO) is not null;
    -- Nothing of the item dated after the cut-off: balances and cost state as they stand. Otherwise the
    -- cost state at the cut-off (ESTADO_COSTO, as COSTO_PROMEDIO reads it), and the date of the cost
    -- shown: the item's latest effect up to the cut-off.
    AL_DIA = HASTA is null or ((ULTIMA is null or ULTIMA <= HASTA) and not NOTA);
    FECHACOSTO = ULTIMA;
    if (not AL_DIA or NOTA) then
    begin
      if (not AL_DIA) then
        FECHACOSTO = FECHA_COSTO(CODIGO, HASTA, CIERRE, PENDIENTE);
      if (PENDIENTE and not AL_DIA) then
        execute procedure TRAMO_ARTICULO(:CODIGO, :HASTA, :M_LIMITE, :M_DESDE, :M_HASTA, :M_SIGNO)
          returning_values :T_LIMITE, :T_DESDE, :T_HASTA, :T_SIGNO;
      select PROMEDIO, PROMNIIF, ULTIMO, ULTNIIF, CANT, VALOR, VALORNIIF from ESTADO_COSTO(:CODIGO, :HASTA)
        into :PROMEDIO, :PROMNIIF, :UCOSTO, :UNIIF, :QLIBRO, :VALORLIBRO, :VALORNIIFLIBRO;
    end
    COSTO = iif(NIIF = 'S', PROMNIIF, PROMEDIO);
    ULTCOSTO = iif(NIIF = 'S', UNIIF, UCOSTO);
    if (IMPUESTOS = 'S') then
      COSTO = PRODUCTO_4(COSTO, 1 + IVA / 100) + CONSUMO;
    -- One average per item: every lot of it carries the item's.
    COSTO_LOTE = COSTO;
    if (DETALLE = 'B' and AL_DIA) then
      -- Today's stock by warehouse, the commonest report: the balances as they stand, each row worked
      -- out in the statement that reads it.
      for select p.BODE_COD, w.BODE_NOM, p.SABO_CANT, p.SABO_RESERVADO, p.SABO_ORDENADO,
                 iif(:STANDS_ARTICULO,
                     (select t.STAND_COD from STANDS t where t.ARTI_COD = p.ARTI_COD and t.STAND_BODEGA = p.BODE_COD), null),
                 round(iif(p.SABO_CANT - :RESTA * p.SABO_RESERVADO = trunc(p.SABO_CANT - :RESTA * p.SABO_RESERVADO)
                             and abs(p.SABO_CANT - :RESTA * p.SABO_RESERVADO) < 100000 and abs(:COSTO) < 100000,
                           (p.SABO_CANT - :RESTA * p.SABO_RESERVADO) * :COSTO,
                           PRODUCTO_4(p.SABO_CANT - :RESTA * p.SABO_RESERVADO, :COSTO)), 2),
                 iif(:PESO = 'S', PRODUCTO_4(p.SABO_CANT, :PESOUNIT), 0)
            from SALDOS_BODEGA p
            join BODEGA w on w.BODE_COD = p.BODE_COD
            where p.ARTI_COD = :CODIGO and p.BODE_COD between :B_DESDE and :B_HASTA
              and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
            order by p.ARTI_COD, p.BODE_COD
            into :CODBOD, :NOMBOD, :CANT, :RESERVADO, :ORDENADO, :STAND, :COSTOTOT, :PESOTOTAL do
        suspend;
    else if (DETALLE = 'L') then
    begin
      -- Lot by lot: the balance of a lot with nothing dated after the cut-off, otherwise its stock at
      -- the nearer end of the cut-off's month (a closing, or its balance when nothing is dated after
      -- the month) and the rows between (TRAMO_MES).
      B = null;
      for select l.BODE_COD, w.BODE_NOM, l.LOTE_NRO, l.SALO_CANT, l.SALO_FECHA, o.LOTE_VENCE
            from SALDOS_LOTE_TODOS l
            join BODEGA w on w.BODE_COD = l.BODE_COD
            left join LOTES o on o.ARTI_COD = l.ARTI_COD and o.LOTE_NRO = l.LOTE_NRO
            where l.ARTI_COD = :CODIGO and l.BODE_COD between :B_DESDE and :B_HASTA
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
        if (B is distinct from CODBOD) then
        begin
          B = CODBOD;
          DADO = false;
          select SABO_RESERVADO, SABO_ORDENADO from SALDOS_BODEGA where ARTI_COD = :CODIGO and BODE_COD = :CODBOD
            into :R, :O;
          STAND = iif(STANDS_ARTICULO, (select STAND_COD from STANDS where ARTI_COD = :CODIGO and STAND_BODEGA = :CODBOD), null);
        end
        RESERVADO = 0; ORDENADO = 0;
        if (not DADO and CANT <> 0) then
        begin
          RESERVADO = R; ORDENADO = O; DADO = true;
        end
        V = CANT - RESTA * RESERVADO;
        COSTOTOT = round(iif(V = trunc(V) and abs(V) < 100000 and abs(COSTO) < 100000, V * COSTO, PRODUCTO_4(V, COSTO)), 2);
        PESOTOTAL = iif(PESO = 'S', PRODUCTO_4(CANT, PESOUNIT), 0);
        suspend;
      end
    end
    else if (DETALLE in ('B', 'T')) then
    begin
      LOTES = not AL_DIA and exists (select 1 from SALDOS_LOTE where ARTI_COD = :CODIGO);
      for select p.BODE_COD, w.BODE_NOM, p.SABO_CANT, p.SABO_RESERVADO, p.SABO_ORDENADO, p.SABO_FECHA,
                 iif(:STANDS_ARTICULO,
                     (select t.STAND_COD from STANDS t where t.ARTI_COD = p.ARTI_COD and t.STAND_BODEGA = p.BODE_COD), null)
            from SALDOS_BODEGA p
            join BODEGA w on w.BODE_COD = p.BODE_COD
            where p.ARTI_COD = :CODIGO and p.BODE_COD between :B_DESDE and :B_HASTA
              and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
            order by p.ARTI_COD, p.BODE_COD
            into :CODBOD, :NOMBOD, :CANT, :R, :O, :F, :STAND do
      begin
        if (DETALLE = 'B') then
        begin
          -- A past cut-off, read as EXISTENCIAS_MINYMAX reads it: the balance when nothing of the
          -- warehouse is dated after the cut-off; without lots, the balance or the closing at the
          -- nearer end of the month and the effects between (read once for the item); with lots,
          -- lot by lot.
          if (F > HASTA and not LOTES) then
          begin
            if (F > T_LIMITE) then
              CANT = coalesce((select first 1 c.SAPE_CANT from SALDOS_PERIODO c
                               where c.ARTI_COD = :CODIGO and c.BODE_COD = :CODBOD and c.LOTE_NRO = '' and c.SAPE_MES <= :T_LIMITE
                               order by c.ARTI_COD desc, c.BODE_COD desc, c.LOTE_NRO desc, c.SAPE_MES desc), 0);
            if (ABIERTO = 0) then
            begin
              -- Most items have nothing in so short a span: one look at the item's index first.
              MES_BODEGA = null;
              ABIERTO = 2;
              if (exists (select 1 from MOVIMIENTO_ARTICULO
                          where ARTI_COD = :CODIGO and MVAR_FECHA >= :T_DESDE and MVAR_FECHA <= :T_HASTA and MVAR_ANULADO = 'N')) then
              begin
                open TRAMO;
                ABIERTO = 1;
                fetch TRAMO into :MES_BODEGA, :MES_CANT;
                if (row_count = 0) then
                  MES_BODEGA = null;
              end
            end
            while (MES_BODEGA is not null and MES_BODEGA < CODBOD) do
            begin
              fetch TRAMO into :MES_BODEGA, :MES_CANT;
              if (row_count = 0) then
                MES_BODEGA = null;
            end
            if (MES_BODEGA = CODBOD) then
              CANT = CANT + T_SIGNO * MES_CANT;
          end
          else if (F > HASTA) then
            select coalesce(sum(iif(l.SALO_FECHA <= :HASTA, l.SALO_CANT,
                                    iif(l.SALO_FECHA <= :T_LIMITE, l.SALO_CANT,
                                        coalesce((select first 1 c.SAPE_CANT from SALDOS_PERIODO c
                                                  where c.ARTI_COD = l.ARTI_COD and c.BODE_COD = l.BODE_COD
                                                    and c.LOTE_NRO = l.LOTE_NRO and c.SAPE_MES <= :T_LIMITE
                                                  order by c.ARTI_COD desc, c.BODE_COD desc, c.LOTE_NRO desc, c.SAPE_MES desc), 0))
                                    + :T_SIGNO * coalesce((select sum(v.MVAR_CANT) from MOVIMIENTO_ARTICULO v
                                                           where v.ARTI_COD = l.ARTI_COD and v.MVAR_FECHA >= :T_DESDE
                                                             and v.MVAR_FECHA <= :T_HASTA and v.BODE_COD = l.BODE_COD
                                                             and v.MVAR_LOTE = l.LOTE_NRO and v.MVAR_ANULADO = 'N'), 0))), 0)
              from SALDOS_LOTE_TODOS l where l.ARTI_COD = :CODIGO and l.BODE_COD = :CODBOD
              into :CANT;
          RESERVADO = R; ORDENADO = O;
          V = CANT - RESTA * RESERVADO;
          COSTOTOT = round(iif(V = trunc(V) and abs(V) < 100000 and abs(COSTO) < 100000, V * COSTO, PRODUCTO_4(V, COSTO)), 2);
          PESOTOTAL = iif(PESO = 'S', PRODUCTO_4(CANT, PESOUNIT), 0);
          suspend;
        end
        else
        begin
          -- Per third party: what each moved of the item in the warehouse up to the cut-off, when it
          -- is not 0 (the rows of a warehouse add up to its stock); a warehouse where every third
          -- party comes to 0 shows one row at 0 without a third party.
          if (ABIERTO = 0) then
          begin
            open POR_TERCERO;
            ABIERTO = 3;
            fetch POR_TERCERO into :TER_BODEGA, :TER_NIT, :TER_CANT;
            if (row_count = 0) then
              TER_BODEGA = null;
          end
          while (TER_BODEGA is not null and TER_BODEGA < CODBOD) do
          begin
            fetch POR_TERCERO into :TER_BODEGA, :TER_NIT, :TER_CANT;
            if (row_count = 0) then
              TER_BODEGA = null;
          end
          DADO = false;
          while (TER_BODEGA = CODBOD) do
          begin
            if (TER_CANT <> 0) then
            begin
              NIT = TER_NIT;
              NOMTERC = (select TERC_NOM from TERCEROS where TERC_NIT = :TER_NIT);
              CANT = TER_CANT;
              RESERVADO = iif(DADO, 0, R); ORDENADO = iif(DADO, 0, O);
              DADO = true;
              V = CANT - RESTA * RESERVADO;
              COSTOTOT = round(iif(V = trunc(V) and abs(V) < 100000 and abs(COSTO) < 100000, V * COSTO, PRODUCTO_4(V, COSTO)), 2);
              PESOTOTAL = iif(PESO = 'S', PRODUCTO_4(CANT, PESOUNIT), 0);
              suspend;
            end
            fetch POR_TERCERO into :TER_BODEGA, :TER_NIT, :TER_CANT;
            if (row_count = 0) then
              TER_BODEGA = null;
          end
          if (not DADO) then
          begin
            NIT = ''; NOMTERC = null;
            CANT = 0; RESERVADO = R; ORDENADO = O;
            V = CANT - RESTA * RESERVADO;
            COSTOTOT = round(iif(V = trunc(V) and abs(V) < 100000 and abs(COSTO) < 100000, V * COSTO, PRODUCTO_4(V, COSTO)), 2);
            PESOTOTAL = 0;
            suspend;
          end
        end
      end
      if (ABIERTO = 1) then
        close TRAMO;
      else if (ABIERTO = 3) then
        close POR_TERCERO;
      ABIERTO = 0;
    end
    else
    begin
      -- One row per item. Every warehouse of the company at a past date: the item's own quantity at the
      -- cut-off, which ESTADO_COSTO read above, stands for the sum of its warehouses'.
      CODBOD = null; NOMBOD = null; STAND = null;
      select coalesce(sum(p.SABO_RESERVADO), 0), coalesce(sum(p.SABO_ORDENADO), 0),
             coalesce(sum(iif(:AL_DIA, p.SABO_CANT,
                              iif(:SUCURSAL <> 0, EXISTENCIA_A_FECHA(p.ARTI_COD, p.BODE_COD, null, :HASTA), 0))), 0)
        from SALDOS_BODEGA p
        join BODEGA w on w.BODE_COD = p.BODE_COD
        where p.ARTI_COD = :CODIGO and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
        into :RESERVADO, :ORDENADO, :CANT;
      if (not AL_DIA and SUCURSAL = 0) then
        CANT = QLIBRO;
      -- The item's whole stock at its cost in the book: its value there, which the quantity times the
      -- rounded average may miss by a few cents.
      if (SUCURSAL = 0 and RESERVA is distinct from 'S' and IMPUESTOS is distinct from 'S' and CANT = QLIBRO) then
        COSTOTOT = round(iif(NIIF = 'S', VALORNIIFLIBRO, VALORLIBRO), 2);
      else
      begin
        V = CANT - RESTA * RESERVADO;
        COSTOTOT = round(iif(V = trunc(V) and abs(V) < 100000 and abs(COSTO) < 100000, V * COSTO, PRODUCTO_4(V, COSTO)), 2);
      end
      PESOTOTAL = iif(PESO = 'S', PRODUCTO_4(CANT, PESOUNIT), 0);
      suspend;
    end
  end
end^

-- The items of the ranges whose stock at the end of FECHA in a warehouse lies below their minimum
-- there (EXISTENCIAS_MINYMAX's rows and figures: the stock at the date through the balances and
-- closings, MINIMO the stand's when above 0, else the item's, FALTANTE what is missing to reach it),
-- with what the below-minimum report shows besides: the family and brand, the stand, the last
-- purchase cost at FECHA (ULTCOSTO) and the date of the cost state (FECHACOSTO, as in
-- EXISTENCIAS_DESDE_HASTA). FECHA is the cut-off itself (null: today). AGRUPA 'M': FAMI_* are the
-- manufacturer range and GRUP_* the brand range; otherwise family and group. A null bound is an open
-- end. TODOS 'S': every item and warehouse of the ranges, whatever its stock; otherwise only those
-- with something missing. Items without stock control and inactive items are left out, and so are
-- items without a family or a group (as in EXISTENCIAS_MINYMAX). ORDEN is taken and not used: the
-- rows come by item code within the grouping, and the report orders them.
create or alter procedure EXISTENCIAS_BAJO_MINIMO (
  FECHA date, ARTI_DESDE varchar(60), ARTI_HASTA varchar(60), FAMI_DESDE varchar(60), FAMI_HASTA varchar(60),
  GRUP_DESDE varchar(60), GRUP_HASTA varchar(60), ORDEN varchar(1), AGRUPA varchar(1), TODOS varchar(1))
returns (
  CODIGO varchar(15), NOMBRE varchar(60), CANT numeric(18,4), UNIDAD varchar(8), CODGRUPO varchar(3),
  NOMGRUPO varchar(60), CODSUBG varchar(3), NOMSUBG varchar(60), CODMARC varchar(3), NOMMARC varchar(60),
  CODBOD char(2), NOMBOD varchar(40), MINIMO numeric(18,4), FALTANTE numeric(18,4), ULTCOSTO numeric(18,4),
  FECHACOSTO date, CODFAMI char(2), NOMFAMI varchar(60), CODSUBM varchar(4), NOMSUBM varchar(60),
  STAND varchar(15))
as
declare A_DESDE varchar(15);
declare A_HASTA varchar(15);
declare F_DESDE varchar(2);
declare F_HASTA varchar(2);
declare G_DESDE varchar(3);
declare G_HASTA varchar(3);
declare ANTERIOR varchar(15);
declare PASA boolean;
declare ULTIMA date;
declare PENDIENTE boolean;
declare CIERRE date;
declare FAMI_ANT varchar(4);
declare SUBM_ANT varchar(10);
declare MAXIMO numeric(18,4);
declare EXCEDENTE numeric(18,4);
begin
  FECHA = coalesce(FECHA, current_date);
  AGRUPA = upper(coalesce(AGRUPA, 'G'));
  -- EXISTENCIAS_MINYMAX's bounds are as wide as the codes: a longer bound is cut to the code's width
  -- there and every row is checked against the bounds as given below; an open end is the lowest or
  -- highest code there is.
  A_DESDE = substring(coalesce(ARTI_DESDE, '') from 1 for 15);
  if (ARTI_HASTA is null) then
    select max(ARTI_COD) from ARTICULO into :A_HASTA;
  else
    A_HASTA = substring(ARTI_HASTA from 1 for 15);
  F_DESDE = ''; G_DESDE = '';
  select max(FAIN_COD) from FAMILIA_INVENTARIO into :F_HASTA;
  select max(GRIN_COD) from GRUPO_INVENTARIO into :G_HASTA;
  if (AGRUPA <> 'M') then
  begin
    if (FAMI_DESDE is not null) then F_DESDE = substring(FAMI_DESDE from 1 for 2);
    if (FAMI_HASTA is not null) then F_HASTA = substring(FAMI_HASTA from 1 for 2);
    if (GRUP_DESDE is not null) then G_DESDE = substring(GRUP_DESDE from 1 for 3);
    if (GRUP_HASTA is not null) then G_HASTA = substring(GRUP_HASTA from 1 for 3);
  end
  if (A_HASTA is null or F_HASTA is null or G_HASTA is null) then
    exit;
  PENDIENTE = exists (select 1 from RECOSTEO_PENDIENTE);
  CIERRE = CIERRE_HASTA();
  for select CODIGO, NOMBRE, UNIDAD, CODGRUPO, NOMGRUPO, CODSUBG, NOMSUBG, CODMARC, NOMMARC, CODBOD, NOMBOD, CANT,
             MINIMO, MAXIMO, FALTANTE, EXCEDENTE
        from EXISTENCIAS_MINYMAX(:FECHA, :A_DESDE, :A_HASTA, :F_DESDE, :F_HASTA, :G_DESDE, :G_HASTA, 'C', :AGRUPA,
                                 iif(:TODOS = 'S', 'N', 'S'))
        into :CODIGO, :NOMBRE, :UNIDAD, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG, :CODMARC, :NOMMARC, :CODBOD, :NOMBOD, :CANT,
             :MINIMO, :MAXIMO, :FALTANTE, :EXCEDENTE do
  begin
    if (ANTERIOR is distinct from CODIGO) then
    begin
      -- A new item: its family and brand, the bounds as given, and its costs at the date.
      ANTERIOR = CODIGO;
      select a.FAIN_COD, a.ARTI_SUBM, s.SAAR_FECHA from ARTICULO a left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
        where a.ARTI_COD = :CODIGO
        into :CODFAMI, :CODSUBM, :ULTIMA;
      PASA = (ARTI_DESDE is null or CODIGO >= ARTI_DESDE) and (ARTI_HASTA is null or CODIGO <= ARTI_HASTA)
         and ((AGRUPA = 'M' and (FAMI_DESDE is null or coalesce(CODMARC, '') >= FAMI_DESDE)
                            and (FAMI_HASTA is null or coalesce(CODMARC, '') <= FAMI_HASTA)
                            and (GRUP_DESDE is null or coalesce(CODSUBM, '') >= GRUP_DESDE)
                            and (GRUP_HASTA is null or coalesce(CODSUBM, '') <= GRUP_HASTA))
           or (AGRUPA <> 'M' and (FAMI_DESDE is null or CODFAMI >= FAMI_DESDE) and (FAMI_HASTA is null or CODFAMI <= FAMI_HASTA)
                              and (GRUP_DESDE is null or CODGRUPO >= GRUP_DESDE) and (GRUP_HASTA is null or CODGRUPO <= GRUP_HASTA)));
      if (PASA) then
      begin
        if (FAMI_ANT is distinct from '.' || coalesce(CODFAMI, '')) then
        begin
          FAMI_ANT = '.' || coalesce(CODFAMI, '');
          NOMFAMI = (select FAIN_NOM from FAMILIA_INVENTARIO where FAIN_COD = :CODFAMI);
        end
        if (SUBM_ANT is distinct from '.' || coalesce(CODMARC, '') || '.' || coalesce(CODSUBM, '')) then
        begin
          SUBM_ANT = '.' || coalesce(CODMARC, '') || '.' || coalesce(CODSUBM, '');
          NOMSUBM = (select SUBM_NOM from SUBMARCA where MARC_COD = :CODMARC and SUBM_COD = :CODSUBM);
        end
        ULTCOSTO = 0;
        select ULTIMO from ESTADO_COSTO(:CODIGO, :FECHA) into :ULTCOSTO;
        FECHACOSTO = iif((ULTIMA is null or ULTIMA <= FECHA) and (not PENDIENTE or RECOSTEO_DESDE(CODIGO) is null),
                         ULTIMA, FECHA_COSTO(CODIGO, FECHA, CIERRE, PENDIENTE));
      end
    end
    if (PASA) then
    begin
      STAND = (select STAND_COD from STANDS where ARTI_COD = :CODIGO and STAND_BODEGA = :CODBOD);
      suspend;
    end
  end
end^

-- The twin of EXISTENCIAS_BAJO_MINIMO for the maximum: the items of the ranges whose stock at the end
-- of FECHA in a warehouse lies above their maximum there (the stand's when above 0, else the item's;
-- an item without a maximum never does), EXCEDENTE what lies above it, COSTOTOT its value at the
-- item's average cost at FECHA (cents), and the days of stock: DIASINV of the stock on hand, DIASMAX
-- of the maximum, at the average sales of the warehouse over the three whole months before FECHA's
-- month (what sales invoices and customer remissions took out less what sales returns brought back;
-- 90 days), 4 decimals; 0 for no stock (or no maximum), null without sales to measure. TODOS 'S':
-- every item and warehouse of the ranges; otherwise only those with an excess. The other arguments
-- and columns are those of EXISTENCIAS_BAJO_MINIMO.
create or alter procedure EXISTENCIAS_SOBRE_MAXIMO (
  FECHA date, ARTI_DESDE varchar(60), ARTI_HASTA varchar(60), FAMI_DESDE varchar(60), FAMI_HASTA varchar(60),
  GRUP_DESDE varchar(60), GRUP_HASTA varchar(60), ORDEN varchar(1), AGRUPA varchar(1), TODOS varchar(1))
returns (
  CODIGO varchar(15), NOMBRE varchar(60), CANT numeric(18,4), UNIDAD varchar(8), CODGRUPO varchar(3),
  NOMGRUPO varchar(60), CODSUBG varchar(3), NOMSUBG varchar(60), CODMARC varchar(3), NOMMARC varchar(60),
  CODBOD char(2), NOMBOD varchar(40), STAND varchar(15), MAXIMO numeric(18,4), EXCEDENTE numeric(18,4),
  ULTCOSTO numeric(18,4), DIASMAX numeric(18,4), DIASINV numeric(18,4), COSTOTOT numeric(18,2), CODFAMI char(2),
  NOMFAMI varchar(60), CODSUBM varchar(4), NOMSUBM varchar(60))
as
declare A_DESDE varchar(15);
declare A_HASTA varchar(15);
declare F_DESDE varchar(2);
declare F_HASTA varchar(2);
declare G_DESDE varchar(3);
declare G_HASTA varchar(3);
declare ANTERIOR varchar(15);
declare PASA boolean;
declare FAMI_ANT varchar(4);
declare SUBM_ANT varchar(10);
declare MINIMO numeric(18,4);
declare FALTANTE numeric(18,4);
declare PROMEDIO numeric(18,4);
declare INI date;
declare INI3 date;
declare ABIERTO smallint = 0;
declare V_BODEGA char(2);
declare V_CANT numeric(18,4);
declare VENTAS numeric(18,4);
-- The sales of the three whole months before FECHA's month, per warehouse: one read of the item's
-- rows of those months for every warehouse. The document type is compared as an expression so that
-- the optimizer walks the item's index, not the documents' one.
declare VENTAS_BODEGA cursor for (select BODE_COD, -sum(MVAR_CANT) VENDIDO from MOVIMIENTO_ARTICULO
                                  where ARTI_COD = :CODIGO and MVAR_FECHA >= :INI3 and MVAR_FECHA < :INI
                                    and MVAR_ANULADO = 'N' and MVAR_TIPODOC + 0 in (31, 32, 33)
                                  group by BODE_COD order by BODE_COD);
begin
  FECHA = coalesce(FECHA, current_date);
  AGRUPA = upper(coalesce(AGRUPA, 'G'));
  INI = INICIO_MES(FECHA);
  INI3 = dateadd(-3 month to INI);
  A_DESDE = substring(coalesce(ARTI_DESDE, '') from 1 for 15);
  if (ARTI_HASTA is null) then
    select max(ARTI_COD) from ARTICULO into :A_HASTA;
  else
    A_HASTA = substring(ARTI_HASTA from 1 for 15);
  F_DESDE = ''; G_DESDE = '';
  select max(FAIN_COD) from FAMILIA_INVENTARIO into :F_HASTA;
  select max(GRIN_COD) from GRUPO_INVENTARIO into :G_HASTA;
  if (AGRUPA <> 'M') then
  begin
    if (FAMI_DESDE is not null) then F_DESDE = substring(FAMI_DESDE from 1 for 2);
    if (FAMI_HASTA is not null) then F_HASTA = substring(FAMI_HASTA from 1 for 2);
    if (GRUP_DESDE is not null) then G_DESDE = substring(GRUP_DESDE from 1 for 3);
    if (GRUP_HASTA is not null) then G_HASTA = substring(GRUP_HASTA from 1 for 3);
  end
  if (A_HASTA is null or F_HASTA is null or G_HASTA is null) then
    exit;
  for select CODIGO, NOMBRE, UNIDAD, CODGRUPO, NOMGRUPO, CODSUBG, NOMSUBG, CODMARC, NOMMARC, CODBOD, NOMBOD, CANT,
             MINIMO, MAXIMO, FALTANTE, EXCEDENTE
        from EXISTENCIAS_MINYMAX(:FECHA, :A_DESDE, :A_HASTA, :F_DESDE, :F_HASTA, :G_DESDE, :G_HASTA, 'C', :AGRUPA, 'N')
        into :CODIGO, :NOMBRE, :UNIDAD, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG, :CODMARC, :NOMMARC, :CODBOD, :NOMBOD, :CANT,
             :MINIMO, :MAXIMO, :FALTANTE, :EXCEDENTE do
  begin
    if (TODOS = 'S' or EXCEDENTE > 0) then
    begin
      if (ANTERIOR is distinct from CODIGO) then
      begin
        ANTERIOR = CODIGO;
        if (ABIERTO = 1) then
          close VENTAS_BODEGA;
        ABIERTO = 0;
        select FAIN_COD, ARTI_SUBM from ARTICULO where ARTI_COD = :CODIGO into :CODFAMI, :CODSUBM;
        PASA = (ARTI_DESDE is null or CODIGO >= ARTI_DESDE) and (ARTI_HASTA is null or CODIGO <= ARTI_HASTA)
           and ((AGRUPA = 'M' and (FAMI_DESDE is null or coalesce(CODMARC, '') >= FAMI_DESDE)
                              and (FAMI_HASTA is null or coalesce(CODMARC, '') <= FAMI_HASTA)
                              and (GRUP_DESDE is null or coalesce(CODSUBM, '') >= GRUP_DESDE)
                              and (GRUP_HASTA is null or coalesce(CODSUBM, '') <= GRUP_HASTA))
             or (AGRUPA <> 'M' and (FAMI_DESDE is null or CODFAMI >= FAMI_DESDE) and (FAMI_HASTA is null or CODFAMI <= FAMI_HASTA)
                                and (GRUP_DESDE is null or CODGRUPO >= GRUP_DESDE) and (GRUP_HASTA is null or CODGRUPO <= GRUP_HASTA)));
        if (PASA) then
        begin
          if (FAMI_ANT is distinct from '.' || coalesce(CODFAMI, '')) then
          begin
            FAMI_ANT = '.' || coalesce(CODFAMI, '');
            NOMFAMI = (select FAIN_NOM from FAMILIA_INVENTARIO where FAIN_COD = :CODFAMI);
          end
          if (SUBM_ANT is distinct from '.' || coalesce(CODMARC, '') || '.' || coalesce(CODSUBM, '')) then
          begin
            SUBM_ANT = '.' || coalesce(CODMARC, '') || '.' || coalesce(CODSUBM, '');
            NOMSUBM = (select SUBM_NOM from SUBMARCA where MARC_COD = :CODMARC and SUBM_COD = :CODSUBM);
          end
          PROMEDIO = 0; ULTCOSTO = 0;
          select PROMEDIO, ULTIMO from ESTADO_COSTO(:CODIGO, :FECHA) into :PROMEDIO, :ULTCOSTO;
          open VENTAS_BODEGA;
          ABIERTO = 1;
          fetch VENTAS_BODEGA into :V_BODEGA, :V_CANT;
          if (row_count = 0) then
            V_BODEGA = null;
        end
      end
      if (PASA) then
      begin
        -- The item's warehouses come in code order: the sales walk beside them.
        while (V_BODEGA is not null and V_BODEGA < CODBOD) do
        begin
          fetch VENTAS_BODEGA into :V_BODEGA, :V_CANT;
          if (row_count = 0) then
            V_BODEGA = null;
        end
        VENTAS = iif(V_BODEGA = CODBOD, V_CANT, 0);
        STAND = (select STAND_COD from STANDS where ARTI_COD = :CODIGO and STAND_BODEGA = :CODBOD);
        COSTOTOT = round(PRODUCTO_4(EXCEDENTE, PROMEDIO), 2);
        if (VENTAS > 0) then
        begin
          DIASINV = iif(CANT > 0, COCIENTE_4(CANT * 90, VENTAS), 0);
          DIASMAX = iif(MAXIMO > 0, COCIENTE_4(MAXIMO * 90, VENTAS), 0);
        end
        else
        begin
          DIASINV = null;
          DIASMAX = null;
        end
        suspend;
      end
    end
  end
  if (ABIERTO = 1) then
    close VENTAS_BODEGA;
end^

set term ; ^

grant execute on function FECHA_COSTO to public;
