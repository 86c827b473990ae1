-- The print of a production order (document type 19): IMPR_PRODUCCION answers the rows that
-- Tfimprproduccion draws on the user's layout. docs/produccion.md ("The print") tells every column.

set term ^ ;

-- One row per material line of the order, in line order, with the order's own columns repeated on
-- every row. An order without lines answers one row with its line columns empty; a draft (id 0 or
-- below) or an id that is no order answers none. Annulled lines are left out, and so are their totals.
-- Every amount is the one stored with the order when it was saved.
--   TOTENSAMBLE  the sum of the printed lines' totals (the value of the order's materials).
--   HORAS        the planned set-up minutes of the order's processes (not annulled) over 60, two places.
--   DIAS         those hours in working days of 8 hours, two places.
create or alter procedure IMPR_PRODUCCION (ID integer)
returns (
  PREF        varchar(4),
  NUMERO      varchar(6),
  FECHA       date,
  FECHAENT    date,
  FECMONTAJE  date,
  CLIENTE     varchar(20),
  NOMCLIENTE  varchar(60),
  CODBODEGA   char(2),
  NOMBODEGA   varchar(40),
  PRODARTI    varchar(15),
  PRODCODBAR  varchar(15),
  PRODDES     varchar(60),
  PRODCANT    numeric(18,4),
  PRODUNIDAD  varchar(8),
  PRODLOTE    varchar(15),
  MAQUINA     varchar(60),
  PRIORIDAD   smallint,
  ESTADO      char(1),
  CICLO       integer,
  HORAS       numeric(15,2),
  DIAS        numeric(15,2),
  PESOTOTAL   numeric(18,4),
  TOTENSAMBLE numeric(15,2),
  OBS         blob sub_type text,
  ITEM        integer,
  ARTICULO    varchar(15),
  CODBAR      varchar(15),
  ARTIDES     varchar(60),
  CANT        numeric(18,4),
  UNIDAD      varchar(8),
  BODITEM     char(2),
  LOTE        varchar(15),
  COSTO       numeric(15,2),
  IVAPORC     numeric(15,2),
  IVAMONTO    numeric(15,2),
  TOTAL       numeric(15,2),
  PESO        numeric(18,4))
as
declare variable HAY integer;
declare variable MINUTOS integer;
begin
  HAY = 0;
  for select o.PREF_PRE, o.PROR_NUMERO, o.PROR_FECHA, o.PROR_FECHAENT, o.PROR_FECMONTAJE, o.PROR_NIT,
             coalesce(nullif(trim(o.PROR_NOMCLIENTE), ''), t.TERC_NOM), o.PROR_BODEGA, b.BODE_NOM, o.ARTI_COD,
             coalesce(nullif(trim(o.PROR_PRODUCTO), ''), o.ARTI_COD), coalesce(nullif(trim(o.PROR_DESC), ''), p.ARTI_DES),
             coalesce(o.PROR_CANT, 0), o.PROR_UNIDAD, o.PROR_LOTE, m.ENMA_NOMBRE, o.PROR_PRIORIDAD, o.PROR_ESTADO,
             o.PROR_CICLO, coalesce(o.PROR_PESO, 0), o.PROR_OBS
        from PRODUCCION_ORDEN o
        left join TERCEROS t on t.TERC_NIT = o.PROR_NIT
        left join BODEGA b on b.BODE_COD = o.PROR_BODEGA
        left join ARTICULO p on p.ARTI_COD = o.ARTI_COD
        left join ENSAMBLE_MAQUINA m on m.ENMA_ID = o.PROR_MAQUINA
       where o.PROR_ID = :ID and o.PROR_ID > 0
        into :PREF, :NUMERO, :FECHA, :FECHAENT, :FECMONTAJE, :CLIENTE, :NOMCLIENTE, :CODBODEGA, :NOMBODEGA, :PRODARTI,
             :PRODCODBAR, :PRODDES, :PRODCANT, :PRODUNIDAD, :PRODLOTE, :MAQUINA, :PRIORIDAD, :ESTADO, :CICLO,
             :PESOTOTAL, :OBS
  do
    HAY = 1;
  if (HAY = 0) then
    exit;

  select coalesce(sum(PODE_TOTAL), 0) from PRODUCCION_ORDEN_DETALLE
   where PROR_ID = :ID and coalesce(PODE_ANULADO, 'N') <> 'S'
    into :TOTENSAMBLE;
  select coalesce(sum(PRMO_MINUTOS), 0) from PRODUCCION_MONTAJE
   where PROR_ID = :ID and coalesce(PRMO_ANULADO, 'N') <> 'S'
    into :MINUTOS;
  HORAS = cast(MINUTOS as numeric(15,4)) / 60;
  DIAS = cast(MINUTOS as numeric(15,4)) / 480;

  HAY = 0;
  for select d.PODE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.PODE_CODBAR), ''), d.ARTI_COD),
             coalesce(nullif(trim(d.PODE_DESC), ''), a.ARTI_DES), coalesce(d.PODE_CANT, 0), d.PODE_UNIDAD,
             d.PODE_BODEGA, d.PODE_LOTE, coalesce(d.PODE_COSTO, 0), coalesce(d.PODE_IVAPORC, 0),
             coalesce(d.PODE_IVAMONTO, 0), coalesce(d.PODE_TOTAL, 0), coalesce(d.PODE_PESO, 0)
        from PRODUCCION_ORDEN_DETALLE d
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
       where d.PROR_ID = :ID and coalesce(d.PODE_ANULADO, 'N') <> 'S'
       order by d.PODE_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :BODITEM, :LOTE, :COSTO, :IVAPORC, :IVAMONTO,
             :TOTAL, :PESO
  do
  begin
    HAY = 1;
    suspend;
  end
  if (HAY = 0) then
    suspend;
end^

set term ; ^
