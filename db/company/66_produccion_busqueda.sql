-- The production order search and the cost report of an order. docs/produccion.md ("The search",
-- "The cost report") tells what each column counts.

-- The joins of an order's documents (header and lines) name their plan: these tables start empty in
-- every company and their index statistics stay as the empty table left them, with which the engine
-- starts from the lines and reads all of them for every order the list shows (300 times the plain
-- select of the orders for the first packet of 10,000).

set term ^ ;

-- The material items of order ID still to be delivered to the process: the rows of
-- PRODUCCION_POR_ENTREGAR, the rule the material exit proposes from (PRODUCCION_PENDIENTE).
create or alter function PRODUCCION_ITEMS_PENDIENTES (ID integer) returns integer
as
begin
  return (select count(*) from PRODUCCION_POR_ENTREGAR(:ID));
end^

-- The units of order ID produced so far, in the order's unit: the good units (PREN_CANTOK) of the live
-- lines of its live product entries, in base units, over the order's unit factor.
create or alter function PRODUCCION_UNIDADES_PRODUCIDAS (ID integer, FACTOR numeric(15,4)) returns numeric(18,4)
as
declare BASE numeric(18,4);
begin
  BASE = coalesce((select sum(d.PREN_CANTOK * d.PREN_FACTOR)
                     from PRODUCCION_ENTRADA_ENC e join PRODUCCION_ENTRADA_DET d on d.PRDE_ID = e.PRDE_ID
                    where e.PROR_ID = :ID and e.PRDE_ID > 0 and e.PRDE_ANULADO = 'N'
                      and coalesce(d.PREN_ANULADO, 'N') = 'N'
                    plan join (e index (IX_PRODUCCION_ENTRADA_ORDEN), d index (PK_PRODUCCION_ENTRADA_DET))), 0);
  if (FACTOR is null or FACTOR = 0) then
    return BASE;
  return cast(BASE / FACTOR as numeric(18,4));
end^

-- The registered orders a user of branch SUCURSAL sees (0: every order): those whose prefix is of that
-- branch or of every branch. Newest first (by date, then id), one row at a time as the index gives
-- them, so the first rows come before the last ones are read. PROR_SITUACION is what the list shows as
-- the order's state: its PROR_ESTADO, or 'N' (annulled) for an annulled order, whatever its state.
create or alter procedure BUSQUEDA_PRODUCCION (SUCURSAL integer)
returns (
  PROR_ID          integer,
  PREF_PRE         varchar(4),
  PROR_NUMERO      varchar(6),
  PROR_FECHA       date,
  PROR_DESC        D_BUSQUEDA_60,
  PROR_NOMCLIENTE  D_BUSQUEDA_60,
  PROR_CANT        numeric(15,4),
  PROR_ENTRADAS    numeric(15,4),
  PROR_PENDIENTES  integer,
  PROR_ESTADO      char(1),
  PROR_ANULADO     char(1),
  PROR_BODEGA      char(2),
  PROR_SITUACION   char(1))
as
declare FACTOR numeric(15,4);
declare AGENCIA integer;
begin
  AGENCIA = coalesce(SUCURSAL, 0);
  for select o.PROR_ID, o.PREF_PRE, o.PROR_NUMERO, o.PROR_FECHA, o.PROR_DESC, o.PROR_NOMCLIENTE, o.PROR_CANT,
             o.PROR_FACTOR, o.PROR_ESTADO, o.PROR_ANULADO, o.PROR_BODEGA
        from PRODUCCION_ORDEN o
       where o.PROR_ID > 0
         and (:AGENCIA = 0
              or exists (select 1 from PREFIJOS p
                          where p.TIDO_COD = 19 and p.PREF_PRE = o.PREF_PRE and coalesce(p.SUCU_ID, 0) in (:AGENCIA, 0)))
       order by o.PROR_FECHA desc, o.PROR_ID desc
        into :PROR_ID, :PREF_PRE, :PROR_NUMERO, :PROR_FECHA, :PROR_DESC, :PROR_NOMCLIENTE, :PROR_CANT,
             :FACTOR, :PROR_ESTADO, :PROR_ANULADO, :PROR_BODEGA
  do
  begin
    PROR_ENTRADAS = PRODUCCION_UNIDADES_PRODUCIDAS(:PROR_ID, :FACTOR);
    PROR_PENDIENTES = PRODUCCION_ITEMS_PENDIENTES(:PROR_ID);
    PROR_SITUACION = iif(PROR_ANULADO = 'S', 'N', PROR_ESTADO);
    suspend;
  end
end^

-- The cost of order ID, one row per cost: its materials (TIPO 'MATERIALES'), the machine time of its
-- closing ('MAQUINAS') and the labour time of its closing ('MANO DE OBRA'), in that order, each row
-- with the order's header. The materials are those its lines took out of stock when the order
-- discharged them at registration (PROR_DESCARGA 'S'); otherwise what its live material exits took,
-- less what its live returns gave back, item by item. COSTOPROD is the sum of every COSTOTOT over the
-- units produced (CANTENT, in the order's unit), or over the ordered quantity while nothing was
-- produced; 0 when both are 0.
create or alter procedure REP_COSTOS_PRODUCCION (ID integer)
returns (
  TIPO         varchar(20),
  CODIGO       varchar(15),
  NOMBRE       varchar(60),
  CANT         numeric(15,4),
  COSTOUNIT    numeric(15,4),
  COSTOTOT     numeric(15,2),
  PREF         varchar(4),
  NUMERO       varchar(8),
  FECHA        date,
  NIT          varchar(20),
  NOMCLIENTE   varchar(60),
  PRODUCTO     varchar(15),
  DESCRIPCION  varchar(60),
  CODBOD       char(2),
  CANTPROD     numeric(15,4),
  UNIDADPR     varchar(8),
  LOTE         varchar(15),
  FECHAENT     date,
  ESTADO       varchar(10),
  COSTOPROD    numeric(15,4),
  CANTENT      numeric(15,4),
  CODFAM       varchar(2),
  CODGRP       varchar(3),
  CODSGR       varchar(3),
  NOMFAM       varchar(60),
  NOMGRP       varchar(60),
  NOMSGR       varchar(60))
as
declare DESCARGA char(1);
declare FACTOR numeric(15,4);
declare ARTI varchar(15);
declare ESTADO_ORDEN char(1);
declare ANULADO char(1);
declare TOTAL numeric(18,2);
declare BASE numeric(18,4);
declare VSALE numeric(18,2);
begin
  select o.PREF_PRE, o.PROR_NUMERO, o.PROR_FECHA, o.PROR_NIT, o.PROR_NOMCLIENTE, coalesce(o.PROR_PRODUCTO, o.ARTI_COD),
         o.PROR_DESC, o.PROR_BODEGA, o.PROR_CANT, o.PROR_UNIDAD, o.PROR_LOTE, o.PROR_FECHAENT, o.PROR_ESTADO,
         o.PROR_ANULADO, o.PROR_DESCARGA, o.PROR_FACTOR, o.ARTI_COD,
         a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, f.FAIN_NOM, g.GRIN_NOM, s.SGIN_NOM
    from PRODUCCION_ORDEN o
    left join ARTICULO a on a.ARTI_COD = o.ARTI_COD
    left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
    left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
    left join SUBGRUPO_INVENTARIO s on s.FAIN_COD = a.FAIN_COD and s.GRIN_COD = a.GRIN_COD and s.SGIN_COD = a.SGIN_COD
   where o.PROR_ID = :ID and o.PROR_ID > 0
    into :PREF, :NUMERO, :FECHA, :NIT, :NOMCLIENTE, :PRODUCTO, :DESCRIPCION, :CODBOD, :CANTPROD, :UNIDADPR, :LOTE,
         :FECHAENT, :ESTADO_ORDEN, :ANULADO, :DESCARGA, :FACTOR, :ARTI, :CODFAM, :CODGRP, :CODSGR, :NOMFAM, :NOMGRP, :NOMSGR;
  if (PREF is null) then
    exit;
  ESTADO = case ESTADO_ORDEN when 'A' then 'Activa' when 'O' then 'Concluida' when 'C' then 'Cerrada' else ESTADO_ORDEN end;
  if (ANULADO = 'S') then
    ESTADO = 'Anulada';
  CANTENT = PRODUCCION_UNIDADES_PRODUCIDAS(:ID, :FACTOR);

  -- The whole cost first: every row carries the unit cost of the product.
  if (DESCARGA = 'S') then
    TOTAL = coalesce((select sum(PODE_TOTAL) from PRODUCCION_ORDEN_DETALLE
                       where PROR_ID = :ID and coalesce(PODE_ANULADO, 'N') = 'N'), 0);
  else
    TOTAL = coalesce((select sum(p.TOTAL) from PRODUCCION_ENTREGADO(:ID) p), 0);
  TOTAL = TOTAL + coalesce((select sum(PRMA_TOTAL) from PRODUCCION_ORDEN_MAQUINA where PROR_ID = :ID), 0)
                + coalesce((select sum(PROP_TOTAL) from PRODUCCION_ORDEN_OPERARIOS where PROR_ID = :ID), 0);
  if (CANTENT > 0) then
    COSTOPROD = cast(TOTAL as numeric(18,4)) / CANTENT;
  else if (CANTPROD > 0) then
    COSTOPROD = cast(TOTAL as numeric(18,4)) / CANTPROD;
  else
    COSTOPROD = 0;

  TIPO = 'MATERIALES';
  if (DESCARGA = 'S') then
  begin
    for select l.ARTI_COD, max(l.PODE_DESC), sum(l.PODE_CANT * l.PODE_FACTOR), sum(l.PODE_TOTAL)
          from PRODUCCION_ORDEN_DETALLE l
         where l.PROR_ID = :ID and coalesce(l.PODE_ANULADO, 'N') = 'N'
         group by l.ARTI_COD
          into :CODIGO, :NOMBRE, :BASE, :VSALE
    do
    begin
      CANT = BASE;
      COSTOTOT = VSALE;
      COSTOUNIT = iif(BASE <> 0, cast(VSALE as numeric(18,4)) / BASE, 0);
      suspend;
    end
  end
  else
  begin
    for select p.ARTICULO, p.NOMBRE, p.CANT, p.TOTAL from PRODUCCION_ENTREGADO(:ID) p
          into :CODIGO, :NOMBRE, :CANT, :COSTOTOT
    do
    begin
      COSTOUNIT = iif(CANT <> 0, cast(COSTOTOT as numeric(18,4)) / CANT, 0);
      if (CANT <> 0 or COSTOTOT <> 0) then
        suspend;
    end
  end

  TIPO = 'MAQUINAS';
  for select m.ACFJ_COD, q.PRMQ_DESCRIPCION, m.PRMA_MINUTOS, m.PRMA_TOTAL
        from PRODUCCION_ORDEN_MAQUINA m left join MAQUINA_PRODUCCION q on q.ACFJ_COD = m.ACFJ_COD
       where m.PROR_ID = :ID
       order by m.PRMA_ITEM
        into :CODIGO, :NOMBRE, :CANT, :COSTOTOT
  do
  begin
    COSTOUNIT = iif(CANT <> 0, cast(COSTOTOT as numeric(18,4)) / CANT, 0);
    suspend;
  end

  TIPO = 'MANO DE OBRA';
  for select cast(o.PRRH_ID as varchar(15)), p.PRRH_NOMBRE, o.PROP_MINUTOS, o.PROP_TOTAL
        from PRODUCCION_ORDEN_OPERARIOS o left join PERFIL_PRODUCCION p on p.PRRH_ID = o.PRRH_ID
       where o.PROR_ID = :ID
       order by o.PROP_ITEM
        into :CODIGO, :NOMBRE, :CANT, :COSTOTOT
  do
  begin
    COSTOUNIT = iif(CANT <> 0, cast(COSTOTOT as numeric(18,4)) / CANT, 0);
    suspend;
  end
end^

set term ; ^

-- Functions are not among what the schema runner grants after every apply.
grant execute on function PRODUCCION_ITEMS_PENDIENTES to public;
grant execute on function PRODUCCION_UNIDADES_PRODUCIDAS to public;
