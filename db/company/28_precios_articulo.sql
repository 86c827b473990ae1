-- The prices of one item in every list: the price suggested from a percentage, the review of the item's
-- prices against suggested ones and the consultation of its prices in one unit. docs/precios_articulo.md
-- tells the rules; the tables are those of 20_items.sql.

set term ^ ;

-- A price rounded by a list's rounding code: 5 is a multiple of 50 (twice the price rounded to hundreds,
-- halved: a price half-way goes to the multiple of 100); any other code d a multiple of 10^d (2 hundreds,
-- 0 units, -2 cents), a tie going to the even multiple. Codes below -4 round to four decimals, the most a
-- price keeps; above 12 to 10^12.
create or alter function PRECIO_REDONDEADO (X numeric(18,4), DIG smallint) returns numeric(18,4)
as
declare R bigint;
declare E bigint;
declare Q bigint;
declare M bigint;
declare I integer;
declare D integer;
begin
  if (X is null) then
    return null;
  D = coalesce(DIG, 0);
  if (D = 5) then
    return PRECIO_REDONDEADO(2 * X, 2) * 0.5;
  if (D < -4) then
    D = -4;
  if (D > 12) then
    D = 12;
  R = cast(X * 10000 as bigint);
  E = 1;
  I = 0;
  while (I < D + 4) do
  begin
    E = E * 10;
    I = I + 1;
  end
  Q = R / E;
  M = R - Q * E;
  if (abs(2 * M) > E or (abs(2 * M) = E and mod(Q, 2) <> 0)) then
    Q = Q + sign(R);
  return cast(Q * E as numeric(18,0)) * 0.0001;
end^

-- What a price of the item in a list is measured against: its average cost at the date per base unit, else
-- its last cost, else its minimum price (ARTI_PRECIO), with the item's VAT added when the list's prices
-- include it (LIPR_MODIF "S").
create or alter procedure BASE_PRECIO (ARTI varchar(60), LISTA integer, FECHA date)
returns (BASE numeric(18,4), COSTO numeric(18,4), IVA numeric(18,4))
as
declare ULTIMO numeric(18,4);
declare MINIMO numeric(18,4);
declare MODIF char(1);
begin
  COSTO = 0;
  ULTIMO = 0;
  select COSTO, UCOSTO from COSTO_PROMEDIO(:ARTI, :FECHA) into :COSTO, :ULTIMO;
  select coalesce(a.ARTI_PRECIO, 0), coalesce(t.TAIV_PORC, 0) from ARTICULO a
    left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD where a.ARTI_COD = :ARTI
    into :MINIMO, :IVA;
  select coalesce(LIPR_MODIF, 'S') from LISTA_PRECIOS where LIPR_COD = :LISTA into :MODIF;
  COSTO = coalesce(COSTO, 0);
  if (COSTO = 0) then
    COSTO = coalesce(ULTIMO, 0);
  if (COSTO = 0) then
    COSTO = coalesce(MINIMO, 0);
  IVA = coalesce(IVA, 0);
  BASE = COSTO;
  if (MODIF = 'S') then
    BASE = PRODUCTO_4(COSTO, 1 + IVA / 100);
  suspend;
end^

-- The price that gives the percentage PORC over the item's base (BASE_PRECIO) in the list: TIPO "U"
-- utility, the price over the base (base x (1 + PORC / 100)); any other value margin, the share of the
-- price above the base (base / (1 - PORC / 100)), which must stay below 100. Rounded by REDON.
create or alter procedure SUGIERE_PRECIO (ARTI varchar(60), LISTA integer, FECHA date, PORC numeric(18,4),
                                          TIPO char(1), REDON smallint)
returns (PRECIO numeric(15,2))
as
declare BASE numeric(18,4);
declare P numeric(18,4);
begin
  select BASE from BASE_PRECIO(:ARTI, :LISTA, :FECHA) into :BASE;
  BASE = coalesce(BASE, 0);
  P = coalesce(PORC, 0);
  if (coalesce(TIPO, 'M') = 'U') then
    PRECIO = PRECIO_REDONDEADO(BASE * (1 + P / 100), REDON);
  else
  begin
    if (P >= 100) then
      exception E_INVENTARIO 'El margen debe ser menor que 100.';
    PRECIO = PRECIO_REDONDEADO(BASE / (1 - P / 100), REDON);
  end
  suspend;
end^

-- The item's price in every list of its branch (SUCURSAL 0: every list) open at the date, against the
-- price suggested from a percentage: the row's own margin and utility when it has either, else the list's;
-- of the two the utility wins when it is set, as on the prices screen. Only the lists where the item has a
-- price row are answered: the review changes prices, it does not add them. NUEVO starts at the suggestion
-- and OK at "N"; DIFER is the suggestion less the current price.
create or alter procedure REVISA_PRECIOS_ARTICULO (ARTI varchar(60), FECHA date, SUCURSAL integer = 0)
returns (LISTA integer, DESCR varchar(60), GRUPO varchar(10), SUBGRUPO varchar(10), MARCA varchar(10),
         COSTO numeric(15,2), FIJO numeric(15,2), UNIDAD varchar(8), PORC numeric(15,4), SUGERIDO numeric(15,2),
         DIFER numeric(15,2), NUEVO numeric(15,2), OK char(1), NOMLISTA varchar(30))
as
declare MARGEN numeric(18,4);
declare UTIL numeric(18,4);
declare REDON smallint;
declare BASE numeric(18,4);
declare C numeric(18,4);
declare SUCU integer;
begin
  SUCU = coalesce(SUCURSAL, 0);
  select ARTI_DES, GRIN_COD, SGIN_COD, MARC_COD, ARTI_UNIDAD from ARTICULO where ARTI_COD = :ARTI
    into :DESCR, :GRUPO, :SUBGRUPO, :MARCA, :UNIDAD;
  for select l.LIPR_COD, l.LIPR_NOM, coalesce(p.PRAR_FIJO, 0),
             iif(coalesce(p.PRAR_MARGEN, 0) <> 0 or coalesce(p.PRAR_UTIL, 0) <> 0, coalesce(p.PRAR_MARGEN, 0),
                 coalesce(l.LIPR_MARGEN, 0)),
             iif(coalesce(p.PRAR_MARGEN, 0) <> 0 or coalesce(p.PRAR_UTIL, 0) <> 0, coalesce(p.PRAR_UTIL, 0),
                 coalesce(l.LIPR_UTIL, 0)),
             coalesce(p.PRAR_REDON, 0)
        from LISTA_PRECIOS l
        join PRECIOS_ARTICULO p on p.LIPR_COD = l.LIPR_COD and p.ARTI_COD = :ARTI
        where (:SUCU = 0 or coalesce(l.SUCU_ID, 0) = 0 or l.SUCU_ID = :SUCU)
          and (:FECHA is null or ((l.LIPR_FECINI is null or l.LIPR_FECINI <= :FECHA) and
                                  (l.LIPR_FECFIN is null or l.LIPR_FECFIN >= :FECHA)))
        order by l.LIPR_COD
        into :LISTA, :NOMLISTA, :FIJO, :MARGEN, :UTIL, :REDON do
  begin
    select BASE, COSTO from BASE_PRECIO(:ARTI, :LISTA, :FECHA) into :BASE, :C;
    COSTO = C;
    if (UTIL <> 0 or MARGEN = 0) then
    begin
      PORC = UTIL;
      SUGERIDO = PRECIO_REDONDEADO(BASE * (1 + UTIL / 100), REDON);
    end
    else if (MARGEN < 100) then
    begin
      PORC = MARGEN;
      SUGERIDO = PRECIO_REDONDEADO(BASE / (1 - MARGEN / 100), REDON);
    end
    else
    begin
      PORC = MARGEN;
      SUGERIDO = FIJO;
    end
    DIFER = SUGERIDO - FIJO;
    NUEVO = SUGERIDO;
    OK = 'N';
    suspend;
  end
end^

-- The item's prices in one unit, per list (every list where it has a row): PRECIOB the price before VAT,
-- IVAPORC and IVAMONTO the VAT, PRECIOT the total. A list whose prices include VAT (LIPR_MODIF "S") has
-- the total in PRAR_FIJO and the base taken out of it; otherwise PRAR_FIJO is the base. The unit's price
-- factor (UNAR_FACPRE, 1 for the main unit) multiplies the price. DIG is the row's rounding code, which the
-- screen applies to the total it shows.
create or alter procedure PRECIOS_UNIDAD (ARTI varchar(60), UNIDAD varchar(20))
returns (LISTA integer, RENTA numeric(15,4), UTIL numeric(15,4), AUTOM char(1), COMIPORC numeric(15,4),
         CANTMIN numeric(15,4), SUBEMPRESA integer, PRECIOB numeric(15,2), IVAPORC numeric(15,4),
         IVAMONTO numeric(15,2), PRECIOT numeric(15,2), DIG smallint, NOMBRE varchar(60))
as
declare FACTOR numeric(18,4);
declare FIJO numeric(18,4);
declare MODIF char(1);
begin
  FACTOR = FACTOR_PRECIO(ARTI, UNIDAD);
  if (coalesce(FACTOR, 0) = 0) then
    FACTOR = 1;
  select coalesce(t.TAIV_PORC, 0) from ARTICULO a left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
    where a.ARTI_COD = :ARTI into :IVAPORC;
  IVAPORC = coalesce(IVAPORC, 0);
  for select p.LIPR_COD, p.PRAR_MARGEN, p.PRAR_UTIL, coalesce(p.PRAR_AUTO, 'N'), p.PRAR_COMI,
             coalesce(p.PRAR_CANTMIN, 0), coalesce(l.SUCU_ID, 0), coalesce(p.PRAR_FIJO, 0),
             coalesce(l.LIPR_MODIF, 'S'), coalesce(p.PRAR_REDON, 0), p.PRAR_NOMBRE
        from PRECIOS_ARTICULO p join LISTA_PRECIOS l on l.LIPR_COD = p.LIPR_COD
        where p.ARTI_COD = :ARTI
        order by p.LIPR_COD
        into :LISTA, :RENTA, :UTIL, :AUTOM, :COMIPORC, :CANTMIN, :SUBEMPRESA, :FIJO, :MODIF, :DIG, :NOMBRE do
  begin
    FIJO = PRODUCTO_4(FIJO, FACTOR);
    if (MODIF = 'S') then
    begin
      PRECIOT = FIJO;
      PRECIOB = FIJO / (1 + IVAPORC / 100);
      IVAMONTO = PRECIOT - PRECIOB;
    end
    else
    begin
      PRECIOB = FIJO;
      IVAMONTO = PRODUCTO_4(FIJO, IVAPORC / 100);
      PRECIOT = PRECIOB + IVAMONTO;
    end
    suspend;
  end
end^

set term ; ^
