-- What is committed or on its way, item by item at a cut-off date (docs/existencias_reportes.md,
-- "Reservations, orders and goods in transit"): the goods reserved for customers (RESERVAS_ARTICULO),
-- the goods asked by inventory orders (ORDENES_ARTICULO) and the goods of transfers whose delivery the
-- destination has not confirmed (MERCANCIA_EN_TRANSITO, per destination warehouse).
--
-- Each takes the cut-off (null: today) and DETALLE: 'S' one row per document line, with the document's
-- columns; anything else one row per item (per item and warehouse for the goods in transit), the
-- document's columns null. Every range is applied by the caller on the rows; the rows come in item-code
-- order, each item's lines oldest first. The lines are read through the document tables alone, the
-- item's stock and cost once per item.
--
-- Which lines count:
--   reservations  those whose quantities the reserved balance holds now (the reservation registered,
--                 not annulled, not released; the line not annulled, something left to reserve),
--                 dated on or before the cut-off and not expiring before it;
--   orders        those whose quantities the ordered balance holds now (the order registered, not
--                 annulled; the line not annulled, something left to deliver), dated on or before the
--                 cut-off;
--   in transit    the lines of registered transfers, not annulled, dated on or before the cut-off,
--                 whose delivery is not confirmed (neither the transfer nor the line).
-- Quantities are in the item's base unit (the line's quantity left times its unit's factor).

set term ^ ;

-- What the three reports show of an item at the cut-off: its columns and names, its stock over every
-- warehouse at the end of FECHA and its average cost then. With nothing of the item dated after FECHA
-- and no cost waiting to be valued again (PENDIENTE false: none in the company), both are its balance
-- (read in the same statement); otherwise EXISTENCIA_ARTICULO_FECHA and ESTADO_COSTO work them out.
create or alter procedure COMPROMISO_ARTICULO (ARTI varchar(15), FECHA date, PENDIENTE boolean)
returns (
  NOMBRE varchar(60), UNIDAD varchar(8), CODFAMI char(2), NOMFAMI varchar(60), CODGRUPO char(3), NOMGRUPO varchar(60),
  CODSUBG varchar(3), NOMSUBG varchar(60), CODMARC varchar(3), NOMMARC varchar(60), CODSUBM varchar(4), NOMSUBM varchar(60),
  EXIST numeric(18,4), PROMEDIO numeric(18,4))
as
declare ULTIMA date;
begin
  select a.ARTI_DES, a.ARTI_UNIDAD, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM, a.SGIN_COD, sg.SGIN_NOM,
         a.MARC_COD, m.MARC_NOM, a.ARTI_SUBM, sm.SUBM_NOM, s.SAAR_FECHA, s.SAAR_CANT, s.SAAR_PROMEDIO
    from ARTICULO a
    left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
    left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
    left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
    left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD
    left join MARCAS m on m.MARC_COD = a.MARC_COD
    left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
   where a.ARTI_COD = :ARTI
    into :NOMBRE, :UNIDAD, :CODFAMI, :NOMFAMI, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG, :CODMARC, :NOMMARC, :CODSUBM, :NOMSUBM,
         :ULTIMA, :EXIST, :PROMEDIO;
  if (ULTIMA is null) then
  begin
    EXIST = 0;
    PROMEDIO = 0;
  end
  if (PENDIENTE or ULTIMA > FECHA) then
  begin
    EXIST = EXISTENCIA_ARTICULO_FECHA(ARTI, FECHA);
    PROMEDIO = coalesce((select PROMEDIO from ESTADO_COSTO(:ARTI, :FECHA)), 0);
  end
  EXIST = coalesce(EXIST, 0);
  PROMEDIO = coalesce(PROMEDIO, 0);
end^

-- RESERVA: reserved (the line's, or the item's total). EXIST: the item's stock over every warehouse at
-- the end of the cut-off. FALTANTE: what the stock does not cover; on the lines the stock covers the
-- oldest lines first, so the lines' shortfalls add up to the item's. COSTO: the item's average cost at
-- the cut-off; COSTOTOT: RESERVA at that cost. CLIENTE: the reservation's customer.
create or alter procedure RESERVAS_ARTICULO (FECHA date, DETALLE varchar(1))
returns (
  CODIGO varchar(15), NOMBRE varchar(60), UNIDAD varchar(8), RESERVA numeric(18,4), EXIST numeric(18,4),
  FALTANTE numeric(18,4), COSTO numeric(18,2), COSTOTOT numeric(18,2),
  CODFAMI char(2), NOMFAMI varchar(60), CODGRUPO char(3), NOMGRUPO varchar(60), CODSUBG varchar(3), NOMSUBG varchar(60),
  CODMARC varchar(3), NOMMARC varchar(60), CODSUBM varchar(4), NOMSUBM varchar(60),
  CLIENTE varchar(60), PREFIJO varchar(4), NUMERO varchar(6), FECHADOC date)
as
declare POR_LINEA boolean;
declare PENDIENTE boolean;
declare ARTI varchar(15);
declare Q numeric(18,4);
declare TOTAL numeric(18,4);
declare LIBRE numeric(18,4);
declare PROMEDIO numeric(18,4);
declare ID integer;
declare L_FECHA date;
begin
  FECHA = coalesce(FECHA, current_date);
  POR_LINEA = coalesce(DETALLE, 'N') = 'S';
  PENDIENTE = exists (select 1 from RECOSTEO_PENDIENTE);
  -- Only the keys and the quantity go through the sort; the document's columns are read by key for
  -- the lines listed.
  for select d.ARTI_COD, r.RESE_ID, r.RESE_FECHA,
             iif(coalesce(d.RSDE_FACTOR, 1) in (0, 1), d.RDSE_CANT - d.RSDE_LIBERAR,
                 PRODUCTO_4(d.RDSE_CANT - d.RSDE_LIBERAR, d.RSDE_FACTOR))
        from RESERVAS r
        join RESERVAS_DETALLE d on d.RESE_ID = r.RESE_ID
       where r.RESE_ID > 0 and r.RESE_ANULADO = 'N' and r.RESE_LIBERADA = 'N' and r.RESE_FECHA <= :FECHA
         and (r.RESE_VENCE is null or r.RESE_VENCE >= :FECHA) and coalesce(d.RSDE_ANULADO, 'N') = 'N'
         and d.RDSE_CANT > d.RSDE_LIBERAR
       order by d.ARTI_COD, r.RESE_FECHA, r.RESE_ID, d.RSDE_ITEM
        into :ARTI, :ID, :L_FECHA, :Q
  do
  begin
    if (Q > 0) then
    begin
      if (ARTI is distinct from CODIGO) then
      begin
        -- The item before is complete.
        if (not POR_LINEA and CODIGO is not null) then
        begin
          RESERVA = TOTAL;
          FALTANTE = maxvalue(TOTAL - maxvalue(EXIST, 0), 0);
          COSTOTOT = PRODUCTO_4(TOTAL, PROMEDIO);
          suspend;
        end
        CODIGO = ARTI;
        execute procedure COMPROMISO_ARTICULO(:ARTI, :FECHA, :PENDIENTE)
          returning_values :NOMBRE, :UNIDAD, :CODFAMI, :NOMFAMI, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG, :CODMARC, :NOMMARC,
                           :CODSUBM, :NOMSUBM, :EXIST, :PROMEDIO;
        COSTO = PROMEDIO;
        TOTAL = 0;
        LIBRE = maxvalue(EXIST, 0);
      end
      TOTAL = TOTAL + Q;
      if (POR_LINEA) then
      begin
        RESERVA = Q;
        FALTANTE = Q - minvalue(Q, LIBRE);
        LIBRE = LIBRE - minvalue(Q, LIBRE);
        COSTOTOT = PRODUCTO_4(Q, PROMEDIO);
        select r.PREF_PRE, r.RESE_NUMERO, coalesce(nullif(trim(r.RESE_NOMTERC), ''), t.TERC_NOM)
          from RESERVAS r left join TERCEROS t on t.TERC_NIT = r.TERC_NIT
         where r.RESE_ID = :ID
          into :PREFIJO, :NUMERO, :CLIENTE;
        FECHADOC = L_FECHA;
        suspend;
      end
    end
  end
  if (not POR_LINEA and CODIGO is not null) then
  begin
    RESERVA = TOTAL;
    FALTANTE = maxvalue(TOTAL - maxvalue(EXIST, 0), 0);
    COSTOTOT = PRODUCTO_4(TOTAL, PROMEDIO);
    suspend;
  end
end^

-- ORDEN: ordered and not yet delivered (the line's, or the item's total). EXIST: the item's stock over
-- every warehouse at the end of the cut-off. SUMA: the stock with what is ordered added; on the lines a
-- running sum, oldest line first, so the item's last line shows the item's. COSTO: the item's average
-- cost at the cut-off; COSTOTOT: ORDEN at that cost. CLIENTE: the order's third party.
create or alter procedure ORDENES_ARTICULO (FECHA date, DETALLE varchar(1))
returns (
  CODIGO varchar(15), NOMBRE varchar(60), UNIDAD varchar(8), ORDEN numeric(18,4), EXIST numeric(18,4),
  SUMA numeric(18,4), COSTO numeric(18,2), COSTOTOT numeric(18,2),
  CODFAMI char(2), NOMFAMI varchar(60), CODGRUPO char(3), NOMGRUPO varchar(60), CODSUBG varchar(3), NOMSUBG varchar(60),
  CODMARC varchar(3), NOMMARC varchar(60), CODSUBM varchar(4), NOMSUBM varchar(60),
  CLIENTE varchar(60), PREFIJO varchar(4), NUMERO varchar(6), FECHADOC date)
as
declare POR_LINEA boolean;
declare PENDIENTE boolean;
declare ARTI varchar(15);
declare Q numeric(18,4);
declare TOTAL numeric(18,4);
declare PROMEDIO numeric(18,4);
declare ID integer;
declare L_FECHA date;
begin
  FECHA = coalesce(FECHA, current_date);
  POR_LINEA = coalesce(DETALLE, 'N') = 'S';
  PENDIENTE = exists (select 1 from RECOSTEO_PENDIENTE);
  for select d.ARTI_COD, o.ORIN_ID, o.ORIN_FECHA,
             iif(coalesce(d.ORID_FACTOR, 1) in (0, 1), d.ORID_CANT - coalesce(d.ORID_ENTREGAR, 0),
                 PRODUCTO_4(d.ORID_CANT - coalesce(d.ORID_ENTREGAR, 0), d.ORID_FACTOR))
        from ORDENES_INVENTARIO o
        join ORDENINVENTARIO_DETALLE d on d.ORIN_ID = o.ORIN_ID
       where o.ORIN_ID > 0 and o.ORIN_ANULADO = 'N' and o.ORIN_FECHA <= :FECHA and coalesce(d.ORID_ANULADO, 'N') = 'N'
         and d.ORID_CANT > coalesce(d.ORID_ENTREGAR, 0)
       order by d.ARTI_COD, o.ORIN_FECHA, o.ORIN_ID, d.ORID_ITEM
        into :ARTI, :ID, :L_FECHA, :Q
  do
  begin
    if (Q > 0) then
    begin
      if (ARTI is distinct from CODIGO) then
      begin
        if (not POR_LINEA and CODIGO is not null) then
        begin
          ORDEN = TOTAL;
          SUMA = EXIST + TOTAL;
          COSTOTOT = PRODUCTO_4(TOTAL, PROMEDIO);
          suspend;
        end
        CODIGO = ARTI;
        execute procedure COMPROMISO_ARTICULO(:ARTI, :FECHA, :PENDIENTE)
          returning_values :NOMBRE, :UNIDAD, :CODFAMI, :NOMFAMI, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG, :CODMARC, :NOMMARC,
                           :CODSUBM, :NOMSUBM, :EXIST, :PROMEDIO;
        COSTO = PROMEDIO;
        TOTAL = 0;
      end
      TOTAL = TOTAL + Q;
      if (POR_LINEA) then
      begin
        ORDEN = Q;
        SUMA = EXIST + TOTAL;
        COSTOTOT = PRODUCTO_4(Q, PROMEDIO);
        select o.PREF_PRE, o.ORIN_NUMERO, coalesce(nullif(trim(o.ORIN_NOMTERC), ''), t.TERC_NOM)
          from ORDENES_INVENTARIO o left join TERCEROS t on t.TERC_NIT = o.TERC_NIT
         where o.ORIN_ID = :ID
          into :PREFIJO, :NUMERO, :CLIENTE;
        FECHADOC = L_FECHA;
        suspend;
      end
    end
  end
  if (not POR_LINEA and CODIGO is not null) then
  begin
    ORDEN = TOTAL;
    SUMA = EXIST + TOTAL;
    COSTOTOT = PRODUCTO_4(TOTAL, PROMEDIO);
    suspend;
  end
end^

-- CANT: in transit to the warehouse CODBOD (the transfer's destination), the line's or the item's total
-- there. COSTOTOT: the value the goods left their origin at (the transfer's leaving row in the ledger;
-- the item's average at the cut-off for a line without it); COSTO: COSTOTOT over CANT. The document's
-- columns: PREFIJO, NUMERO, FECHADOC and its concept CONCDOC.
create or alter procedure MERCANCIA_EN_TRANSITO (FECHA date, DETALLE varchar(1))
returns (
  CODIGO varchar(15), NOMBRE varchar(60), UNIDAD varchar(8), CODBOD char(2), NOMBOD varchar(40), CANT numeric(18,4),
  COSTO numeric(18,2), COSTOTOT numeric(18,2),
  CODFAMI char(2), NOMFAMI varchar(60), CODGRUPO char(3), NOMGRUPO varchar(60), CODSUBG varchar(3), NOMSUBG varchar(60),
  CODMARC varchar(3), NOMMARC varchar(60), CODSUBM varchar(4), NOMSUBM varchar(60),
  PREFIJO varchar(4), NUMERO varchar(6), FECHADOC date, CONCDOC varchar(60))
as
declare POR_LINEA boolean;
declare PENDIENTE boolean;
declare ARTI varchar(15);
declare BODE char(2);
declare ID integer;
declare ITEM integer;
declare Q numeric(18,4);
declare V numeric(18,4);
declare TOTAL numeric(18,4);
declare VALOR numeric(18,4);
declare PROMEDIO numeric(18,4);
declare L_PREFIJO varchar(4);
declare L_NUMERO varchar(6);
declare L_FECHA date;
declare L_CONC varchar(60);
declare EXIST numeric(18,4);
begin
  FECHA = coalesce(FECHA, current_date);
  POR_LINEA = coalesce(DETALLE, 'N') = 'S';
  PENDIENTE = exists (select 1 from RECOSTEO_PENDIENTE);
  for select d.ARTI_COD, t.TRAN_BODDES, t.TRAN_ID, d.TRAS_ITEM, t.PREF_PRE, t.TRAN_NUMERO, t.TRAN_FECHA, t.TRAN_CONC,
             PRODUCTO_4(coalesce(d.TRAS_CANT, 0), coalesce(nullif(d.TRAS_FACTOR, 0), 1))
        from TRASFERENCIAS t
        join TRASFERENCIAS_DETALLE d on d.TRAN_ID = t.TRAN_ID
       where t.TRAN_ID > 0 and t.TRAN_ANULADO = 'N' and t.TRAN_CONFIRMA = 'N' and t.TRAN_FECHA <= :FECHA
         and d.TRAS_ANULADO = 'N' and coalesce(d.TRAS_CONFIRMA, 'N') <> 'S'
       order by d.ARTI_COD, t.TRAN_BODDES, t.TRAN_FECHA, t.TRAN_ID, d.TRAS_ITEM
        into :ARTI, :BODE, :ID, :ITEM, :L_PREFIJO, :L_NUMERO, :L_FECHA, :L_CONC, :Q
  do
  begin
    if (Q > 0) then
    begin
      if (ARTI is distinct from CODIGO or BODE is distinct from CODBOD) then
      begin
        if (not POR_LINEA and CODIGO is not null) then
        begin
          CANT = TOTAL;
          COSTOTOT = VALOR;
          COSTO = COCIENTE_4(VALOR, TOTAL);
          suspend;
        end
        if (ARTI is distinct from CODIGO) then
        begin
          execute procedure COMPROMISO_ARTICULO(:ARTI, :FECHA, :PENDIENTE)
            returning_values :NOMBRE, :UNIDAD, :CODFAMI, :NOMFAMI, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG, :CODMARC, :NOMMARC,
                             :CODSUBM, :NOMSUBM, :EXIST, :PROMEDIO;
        end
        CODIGO = ARTI;
        CODBOD = BODE;
        NOMBOD = (select BODE_NOM from BODEGA where BODE_COD = :BODE);
        TOTAL = 0;
        VALOR = 0;
      end
      -- What the line's goods left the origin at.
      V = (select -sum(MVAR_VALOR) from MOVIMIENTO_ARTICULO
           where MVAR_TIPODOC = 13 and MVAR_IDREF = :ID and MVAR_ITEM = :ITEM and MVAR_CANT < 0 and MVAR_ANULADO = 'N');
      if (V is null) then
        V = PRODUCTO_4(Q, PROMEDIO);
      TOTAL = TOTAL + Q;
      VALOR = VALOR + V;
      if (POR_LINEA) then
      begin
        CANT = Q;
        COSTOTOT = V;
        COSTO = COCIENTE_4(V, Q);
        PREFIJO = L_PREFIJO;
        NUMERO = L_NUMERO;
        FECHADOC = L_FECHA;
        CONCDOC = L_CONC;
        suspend;
      end
    end
  end
  if (not POR_LINEA and CODIGO is not null) then
  begin
    CANT = TOTAL;
    COSTOTOT = VALOR;
    COSTO = COCIENTE_4(VALOR, TOTAL);
    suspend;
  end
end^

set term ; ^
