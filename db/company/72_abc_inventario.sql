-- The ABC analysis of the inventory (docs/abc_inventario.md): the items of a range ranked by the value
-- of their exits over a number of days up to a cut-off date, each with its class "A", "B", "C" or "D"
-- (REP_ABC_INVENTARIO), and the classification of the whole catalogue from it (CLASIFICA_INVENTARIO,
-- which writes ARTI_CLASE).
--
-- The exits of an item are what its ledger rows of the period took out of stock for use or sale, at the
-- value their documents posted (MVAR_VALOR): every row that takes units out except the leaving side of
-- a transfer (13), an adjustment or count (14) and a return to a supplier (24), less what sales
-- returns (33) and materials returned from production (29) brought back. The rows are read through the
-- item's index (item, date), the period's span only; an item with nothing dated in the period
-- (SAAR_FECHA before its start) is not looked up at all.

-- The items of one run with their exits, kept within the transaction until they are ranked.
create global temporary table ABC_INVENTARIO_VALOR (
  ARTI_COD       varchar(15) not null,
  ABCV_NOMBRE    varchar(60),
  ABCV_UNIDAD    varchar(8),
  FAIN_COD       char(2),
  GRIN_COD       char(3),
  SGIN_COD       varchar(3),
  MARC_COD       varchar(3),
  ARTI_SUBM      varchar(4),
  ABCV_COSTO     numeric(18,4),
  ABCV_SALIDA    numeric(18,4),
  ABCV_PROMEDIO  numeric(18,4)
) on commit delete rows;

set term ^ ;

-- One row per item of the ranges that keeps stock (ARTI_EXIST other than "N"), whatever its state,
-- from the largest averaged exit value down.
--   FECHA      the cut-off (null: today); DIAS the days of the period, which ends with FECHA (null or
--              below 1: one day).
--   ARTI_DESDE .. ARTI_HASTA   item codes.
--   FAMI_DESDE .. FAMI_HASTA, GRUP_DESDE .. GRUP_HASTA   families and groups; with AGRUPA "M"
--              manufacturers (MARC_COD) and brands (ARTI_SUBM) instead.
--   A null bound is an open end of its range: every code on that side, and an item without a family,
--   group, manufacturer or brand stays when both bounds of that range are null. Any other bound is
--   compared as it is (an empty "to" admits nothing but empty codes).
--   ORDEN      "D": ties of the ranking go by name, then code; otherwise by code.
--   SUCURSAL   only the exits from the warehouses of that branch and of no branch (0 or null: all).
-- Columns: the item, its unit, family, group, subgroup, manufacturer and brand with their names;
-- COSTO its average cost at the end of FECHA (local book); SALIDAT the value of its exits in the
-- period; VPROMEDIO that value a day (SALIDAT / DIAS, rounded half to even to four decimals), the
-- ranking key; PORC its share of the exits of the rows with exits (percent); CLASE: in ranking order,
-- an item is "A" while the items before it make less than 80 % of the exits, "B" while they make less
-- than 95 %, "C" after that; "D" an item without exits in the period (SALIDAT 0 or below), PORC 0.
-- The classes are those of the range asked for; a filter applied to the answer (a subgroup, the "D"
-- rows left out) does not change them.
create or alter procedure REP_ABC_INVENTARIO (
  FECHA date, ARTI_DESDE varchar(60), ARTI_HASTA varchar(60),
  FAMI_DESDE varchar(60), FAMI_HASTA varchar(60), GRUP_DESDE varchar(60), GRUP_HASTA varchar(60),
  AGRUPA varchar(10), ORDEN varchar(10), DIAS integer, SUCURSAL integer)
returns (
  CODIGO varchar(15), NOMBRE varchar(60), UNIDAD varchar(8),
  CODFAMI char(2), NOMFAMI varchar(60), CODGRUPO char(3), NOMGRUPO varchar(60),
  CODSUBG varchar(3), NOMSUBG varchar(60), CODMARC varchar(3), NOMMARC varchar(60),
  CODSUBM varchar(4), NOMSUBM varchar(60),
  COSTO numeric(15,2), SALIDAT numeric(15,4), VPROMEDIO numeric(15,4), PORC numeric(15,2), CLASE char(1))
as
declare DESDE date;
declare CIERRE date;
declare FIN_DE_MES boolean;
declare PENDIENTE boolean;
declare F_DESDE varchar(60);
declare F_HASTA varchar(60);
declare G_DESDE varchar(60);
declare G_HASTA varchar(60);
declare M_DESDE varchar(60);
declare M_HASTA varchar(60);
declare S_DESDE varchar(60);
declare S_HASTA varchar(60);
declare ULTIMA date;
declare PROMEDIO_ACTUAL numeric(18,4);
declare PEND date;
declare SALIDA numeric(18,4);
declare CUESTA numeric(18,4);
declare DIARIO numeric(18,4);
declare TOTAL numeric(18,4) = 0;
declare ACUM numeric(18,4) = 0;
declare GRANDE boolean;
declare N bigint;
declare Q bigint;
declare R bigint;
declare S smallint;
begin
  FECHA = coalesce(FECHA, current_date);
  DIAS = coalesce(DIAS, 1);
  if (DIAS < 1) then
    DIAS = 1;
  -- A period reaching before the first day there is starts there.
  if (DIAS > datediff(day from date '0001-01-01' to FECHA) + 1) then
    DIAS = datediff(day from date '0001-01-01' to FECHA) + 1;
  DESDE = dateadd(1 - DIAS day to FECHA);
  SUCURSAL = coalesce(SUCURSAL, 0);
  CIERRE = CIERRE_HASTA();
  FIN_DE_MES = FECHA = FIN_MES(FECHA);
  -- Items waiting to be valued again may have rows dated after their SAAR_FECHA.
  PENDIENTE = exists (select 1 from RECOSTEO_PENDIENTE);
  if (AGRUPA = 'M') then
  begin
    M_DESDE = FAMI_DESDE; M_HASTA = FAMI_HASTA; S_DESDE = GRUP_DESDE; S_HASTA = GRUP_HASTA;
  end
  else
  begin
    F_DESDE = FAMI_DESDE; F_HASTA = FAMI_HASTA; G_DESDE = GRUP_DESDE; G_HASTA = GRUP_HASTA;
  end
  -- The code range through the primary key: an open end is the lowest code, or the highest there is.
  ARTI_DESDE = coalesce(ARTI_DESDE, '');
  if (ARTI_HASTA is null) then
    select max(ARTI_COD) from ARTICULO into :ARTI_HASTA;
  if (ARTI_HASTA is null) then
    exit;
  delete from ABC_INVENTARIO_VALOR;

  -- Each item's exits of the period and its cost at the cut-off.
  for select a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD, a.ARTI_SUBM,
             s.SAAR_FECHA, s.SAAR_PROMEDIO
        from ARTICULO a
        left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
        where a.ARTI_COD >= :ARTI_DESDE and a.ARTI_COD <= :ARTI_HASTA
          and coalesce(a.ARTI_EXIST, 'B') <> 'N'
          and (:F_DESDE is null or a.FAIN_COD >= :F_DESDE) and (:F_HASTA is null or a.FAIN_COD <= :F_HASTA)
          and (:G_DESDE is null or a.GRIN_COD >= :G_DESDE) and (:G_HASTA is null or a.GRIN_COD <= :G_HASTA)
          and (:M_DESDE is null or a.MARC_COD >= :M_DESDE) and (:M_HASTA is null or a.MARC_COD <= :M_HASTA)
          and (:S_DESDE is null or a.ARTI_SUBM >= :S_DESDE) and (:S_HASTA is null or a.ARTI_SUBM <= :S_HASTA)
        into :CODIGO, :NOMBRE, :UNIDAD, :CODFAMI, :CODGRUPO, :CODSUBG, :CODMARC, :CODSUBM, :ULTIMA, :PROMEDIO_ACTUAL do
  begin
    PEND = iif(PENDIENTE, RECOSTEO_DESDE(CODIGO), null);
    SALIDA = 0;
    if (PEND is not null or ULTIMA >= DESDE) then
    begin
      if (SUCURSAL = 0) then
        select coalesce(sum(iif(m.MVAR_TIPODOC in (29, 33), -m.MVAR_VALOR,
                                iif(m.MVAR_CANT < 0 and m.MVAR_TIPODOC not in (13, 14, 24), -m.MVAR_VALOR, 0))), 0)
          from MOVIMIENTO_ARTICULO m
          where m.ARTI_COD = :CODIGO and m.MVAR_FECHA >= :DESDE and m.MVAR_FECHA <= :FECHA and m.MVAR_ANULADO = 'N'
          into :SALIDA;
      else
        select coalesce(sum(iif(m.MVAR_TIPODOC in (29, 33), -m.MVAR_VALOR,
                                iif(m.MVAR_CANT < 0 and m.MVAR_TIPODOC not in (13, 14, 24), -m.MVAR_VALOR, 0))), 0)
          from MOVIMIENTO_ARTICULO m
          where m.ARTI_COD = :CODIGO and m.MVAR_FECHA >= :DESDE and m.MVAR_FECHA <= :FECHA and m.MVAR_ANULADO = 'N'
            and exists (select 1 from BODEGA w where w.BODE_COD = m.BODE_COD and coalesce(w.SUCU_ID, 0) in (0, :SUCURSAL))
          into :SALIDA;
    end
    -- The average at the end of FECHA: the current one when nothing is dated after it; the closing of
    -- its month when it ends a closed month (the latest closing up to it: a month without effects has
    -- none); otherwise worked out from the closing before (ESTADO_COSTO).
    if (PEND is null and (ULTIMA is null or ULTIMA <= FECHA)) then
      CUESTA = iif(ULTIMA is null, 0, PROMEDIO_ACTUAL);
    else if (PEND is null and FIN_DE_MES and FECHA <= CIERRE) then
      CUESTA = coalesce((select first 1 c.COST_PROMEDIO from COSTOS_ARTICULO c
                         where c.ARTI_COD = :CODIGO and c.COST_FECHA <= :FECHA
                         order by c.ARTI_COD desc, c.COST_FECHA desc), 0);
    else
      select PROMEDIO from ESTADO_COSTO(:CODIGO, :FECHA) into :CUESTA;
    -- The value a day, rounded half to even to four decimals on the scaled integer.
    if (SALIDA = 0) then
      DIARIO = 0;
    else
    begin
      N = cast(trunc(SALIDA) as bigint) * 10000 + cast((SALIDA - trunc(SALIDA)) * 10000 as bigint);
      S = 1;
      if (N < 0) then
      begin
        N = -N; S = -1;
      end
      Q = N / DIAS;
      R = mod(N, DIAS);
      if (2 * R > DIAS or (2 * R = DIAS and mod(Q, 2) = 1)) then
        Q = Q + 1;
      Q = S * Q;
      DIARIO = cast(Q / 10000 as numeric(18,4)) + cast(mod(Q, 10000) as numeric(18,4)) / 10000;
    end
    insert into ABC_INVENTARIO_VALOR (ARTI_COD, ABCV_NOMBRE, ABCV_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD,
                                      ARTI_SUBM, ABCV_COSTO, ABCV_SALIDA, ABCV_PROMEDIO)
      values (:CODIGO, :NOMBRE, :UNIDAD, :CODFAMI, :CODGRUPO, :CODSUBG, :CODMARC, :CODSUBM, :CUESTA, :SALIDA, :DIARIO);
    if (SALIDA > 0) then
      TOTAL = TOTAL + SALIDA;
  end

  -- Ranked. The limits are compared on the sums themselves (the items before < 80 % of the total:
  -- before * 5 < total * 4); past some 40 million millions that product would not fit, and the shares
  -- are compared as fractions.
  GRANDE = TOTAL > 40000000000000;
  for select v.ARTI_COD, v.ABCV_NOMBRE, v.ABCV_UNIDAD, v.FAIN_COD, f.FAIN_NOM, v.GRIN_COD, g.GRIN_NOM,
             v.SGIN_COD, sg.SGIN_NOM, v.MARC_COD, m.MARC_NOM, v.ARTI_SUBM, sm.SUBM_NOM,
             v.ABCV_COSTO, v.ABCV_SALIDA, v.ABCV_PROMEDIO
        from ABC_INVENTARIO_VALOR v
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = v.FAIN_COD
        left join GRUPO_INVENTARIO g on g.FAIN_COD = v.FAIN_COD and g.GRIN_COD = v.GRIN_COD
        left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = v.FAIN_COD and sg.GRIN_COD = v.GRIN_COD
                                       and sg.SGIN_COD = v.SGIN_COD
        left join MARCAS m on m.MARC_COD = v.MARC_COD
        left join SUBMARCA sm on sm.MARC_COD = v.MARC_COD and sm.SUBM_COD = v.ARTI_SUBM
        order by v.ABCV_PROMEDIO desc, iif(:ORDEN = 'D', v.ABCV_NOMBRE, null), v.ARTI_COD
        into :CODIGO, :NOMBRE, :UNIDAD, :CODFAMI, :NOMFAMI, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG,
             :CODMARC, :NOMMARC, :CODSUBM, :NOMSUBM, :CUESTA, :SALIDA, :DIARIO do
  begin
    COSTO = CUESTA;
    SALIDAT = SALIDA;
    VPROMEDIO = DIARIO;
    if (SALIDA > 0) then
    begin
      if (GRANDE) then
        CLASE = iif(cast(ACUM as double precision) / TOTAL < 0.8, 'A',
                    iif(cast(ACUM as double precision) / TOTAL < 0.95, 'B', 'C'));
      else
        CLASE = iif(ACUM * 5 < TOTAL * 4, 'A', iif(ACUM * 20 < TOTAL * 19, 'B', 'C'));
      PORC = cast(SALIDA as double precision) * 100 / TOTAL;
      ACUM = ACUM + SALIDA;
    end
    else
    begin
      CLASE = 'D';
      PORC = 0;
    end
    suspend;
  end
end^

-- Classifies the catalogue: each item of REP_ABC_INVENTARIO over every item, branch and warehouse (the
-- exits of DIAS days up to FECHA) gets its class in ARTI_CLASE; an item whose class is already that
-- one is not written. Items that keep no stock keep theirs. CAMBIADOS: the items written.
-- The classification is the ABC report's (INVENTARIO, option 118): it writes the items' class on the
-- user's behalf, as the database's own code (ESCRITURA_INTERNA), so the user needs no right on the items.
create or alter procedure CLASIFICA_INVENTARIO (FECHA date, DIAS integer)
returns (CAMBIADOS integer)
as
declare CODIGO varchar(15);
declare CLASE char(1);
declare MARCADA boolean;
begin
  if (not ACCESO_PERMITIDO('INVENTARIO', 118)) then
    exception E_ACCESO;
  CAMBIADOS = 0;
  MARCADA = TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0);
  for select CODIGO, CLASE from REP_ABC_INVENTARIO(:FECHA, null, null, null, null, null, null, 'G', 'C', :DIAS, 0)
        into :CODIGO, :CLASE do
  begin
    if (not MARCADA) then
      execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
    update ARTICULO set ARTI_CLASE = :CLASE where ARTI_COD = :CODIGO and ARTI_CLASE is distinct from :CLASE;
    CAMBIADOS = CAMBIADOS + row_count;
    if (not MARCADA) then
      execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  end
end^

set term ; ^
