-- The print of a production plan (document type 27): IMPR_PLANPROD answers the plan's header, its
-- products and the formula of each product; IMPR_PLANPROD_CONS the consolidated materials of the plan.
-- Tfimprplanprod draws both on the user's layout. docs/produccion.md ("The plan print") tells every
-- column.

set term ^ ;

-- The formula of ARTI for CANTIDAD base units of it, in the bill's order (ARTICULOS_PRODUCTO, rows
-- naming a component): each component with the quantity those units need, in the bill's unit, by the
-- rule CONSOLIDE_PRODUCCION applies to the plan's materials:
--   CANTCOMP    CANTIDAD x (ARPR_PORC / 100 when it is not 0, else ARPR_CANT), then x (100 + the bill
--               row's waste ARPR_MERMA) / 100, each step to four places.
--   ESENSAMBLE  'S' when the component has a formula of its own (it is made, not bought).
--   NIVEL       1 for the rows of ARTI's own formula. With PREVIOS 'S', each component that has a
--               formula is followed by the rows of its formula for the quantity it needs (its base
--               units: CANTCOMP x the factor of its unit), NIVEL + 1, and so on down; a formula
--               that comes back to an item above it stops after 8 levels.
create or alter procedure FORMULA_PLANPROD (ARTI varchar(15), CANTIDAD numeric(18,4), PREVIOS char(1), NIVEL integer)
returns (CODCOMP varchar(15), DESCOMP varchar(60), CANTCOMP numeric(18,4), UNICOMP varchar(8), ESENSAMBLE char(1),
         PROFUNDIDAD integer)
as
begin
end^

create or alter procedure FORMULA_PLANPROD (ARTI varchar(15), CANTIDAD numeric(18,4), PREVIOS char(1), NIVEL integer)
returns (CODCOMP varchar(15), DESCOMP varchar(60), CANTCOMP numeric(18,4), UNICOMP varchar(8), ESENSAMBLE char(1),
         PROFUNDIDAD integer)
as
declare variable CANT numeric(15,4);
declare variable PORC numeric(15,4);
declare variable MERMA numeric(15,4);
declare variable BASE numeric(18,4);
declare variable C varchar(15);
declare variable D varchar(60);
declare variable Q numeric(18,4);
declare variable U varchar(8);
declare variable E char(1);
declare variable P integer;
begin
  if (coalesce(NIVEL, 1) > 8) then
    exit;
  for select f.ARPR_COMP, a.ARTI_DES, coalesce(f.ARPR_CANT, 0), coalesce(f.ARPR_PORC, 0), coalesce(f.ARPR_MERMA, 0),
             f.ARPR_UNIDAD,
             iif(exists (select 1 from ARTICULOS_PRODUCTO s
                          where s.ARTI_COD = f.ARPR_COMP and s.ARPR_COMP is not null and s.ARPR_COMP <> ''), 'S', 'N')
        from ARTICULOS_PRODUCTO f
        left join ARTICULO a on a.ARTI_COD = f.ARPR_COMP
       where f.ARTI_COD = :ARTI and f.ARPR_COMP is not null and f.ARPR_COMP <> ''
       order by f.ARPR_ITEM
        into :C, :D, :CANT, :PORC, :MERMA, :U, :E do
  begin
    Q = cast(coalesce(CANTIDAD, 0) * iif(PORC <> 0, PORC / 100, CANT) as numeric(18,4));
    Q = cast(Q * (100 + MERMA) / 100 as numeric(18,4));
    CODCOMP = C;
    DESCOMP = D;
    CANTCOMP = Q;
    UNICOMP = U;
    ESENSAMBLE = E;
    PROFUNDIDAD = coalesce(NIVEL, 1);
    suspend;
    if (PREVIOS = 'S' and E = 'S') then
    begin
      BASE = PRODUCTO_4(Q, FACTOR_CANTIDAD(C, U));
      for select CODCOMP, DESCOMP, CANTCOMP, UNICOMP, ESENSAMBLE, PROFUNDIDAD
            from FORMULA_PLANPROD(:C, :BASE, 'S', :NIVEL + 1)
            into :CODCOMP, :DESCOMP, :CANTCOMP, :UNICOMP, :ESENSAMBLE, :P do
      begin
        PROFUNDIDAD = P;
        suspend;
      end
    end
  end
end^

-- One row per live plan line (PLPD_ANULADO not 'S', in line order) and component of the product's
-- formula, the plan's columns repeated on every row. A product without formula gives one row with its
-- component columns empty; a plan without lines one row with its line columns empty; a draft (id 0
-- or below) or an id that is no plan none.
--   CODBAR, ARTIDES  the code typed on the line and its description, the item's when empty.
--   CANTCOMP         what the planned quantity needs of the component: the line's base units (PLPD_CANT x
--                    PLPD_FACTOR) with the product's waste (x (100 + PLPD_MERMA) / 100) through the
--                    formula (FORMULA_PLANPROD), as the consolidation counts the plan's materials.
--   ENSAMBLES 'S'    the assemblies the plan needs first: after a component that has a formula of its
--                    own come the rows of that formula (and of the formulas below it) for the quantity
--                    the plan needs of it, ESBASE 'N'. The product's own formula rows are ESBASE 'S'.
create or alter procedure IMPR_PLANPROD (ID integer, ENSAMBLES char(1))
returns (
  PREF        varchar(4),
  NUMERO      varchar(6),
  FECHA       date,
  FECFIN      date,
  CONCEPTO    varchar(60),
  RESPONSABLE varchar(60),
  OBS         blob sub_type text,
  ITEM        integer,
  ARTICULO    varchar(15),
  CODBAR      varchar(15),
  ARTIDES     varchar(60),
  CANT        numeric(18,4),
  UNIDAD      varchar(8),
  MERMA       numeric(18,4),
  PESO        numeric(18,4),
  OBSITEM     blob sub_type text,
  CODCOMP     varchar(15),
  DESCOMP     varchar(60),
  CANTCOMP    numeric(18,4),
  UNICOMP     varchar(8),
  ESENSAMBLE  char(1),
  ESBASE      char(1))
as
declare variable HAY integer;
declare variable COMPONENTES integer;
declare variable BASE numeric(18,4);
declare variable NIVEL integer;
begin
  if (ID is null or ID <= 0) then
    exit;
  select PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, PLPR_FECFIN, PLPR_CONC, PLPR_RESPONSABLE, PLPR_OBS
    from PLAN_PRODUCCION where PLPR_ID = :ID
    into :PREF, :NUMERO, :FECHA, :FECFIN, :CONCEPTO, :RESPONSABLE, :OBS;
  if (row_count = 0) then
    exit;
  HAY = 0;
  for select d.PLPD_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.PLPD_CODBAR), ''), d.ARTI_COD),
             coalesce(nullif(trim(d.PLPD_DESC), ''), a.ARTI_DES), coalesce(d.PLPD_CANT, 0), d.PLPD_UNIDAD,
             coalesce(d.PLPD_MERMA, 0), coalesce(d.PLPD_PESO, 0), d.PLPD_OBS,
             cast(cast(coalesce(d.PLPD_CANT, 0) * coalesce(nullif(d.PLPD_FACTOR, 0), 1) as numeric(18,4))
                  * (100 + coalesce(d.PLPD_MERMA, 0)) / 100 as numeric(18,4))
        from PLAN_PRODUCCION_DET d
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
       where d.PLPR_ID = :ID and coalesce(d.PLPD_ANULADO, 'N') <> 'S'
       order by d.PLPD_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :MERMA, :PESO, :OBSITEM, :BASE do
  begin
    HAY = 1;
    COMPONENTES = 0;
    for select CODCOMP, DESCOMP, CANTCOMP, UNICOMP, ESENSAMBLE, PROFUNDIDAD
          from FORMULA_PLANPROD(:ARTICULO, :BASE, iif(:ENSAMBLES = 'S', 'S', 'N'), 1)
          into :CODCOMP, :DESCOMP, :CANTCOMP, :UNICOMP, :ESENSAMBLE, :NIVEL do
    begin
      COMPONENTES = 1;
      ESBASE = iif(NIVEL = 1, 'S', 'N');
      suspend;
    end
    if (COMPONENTES = 0) then
    begin
      CODCOMP = null;
      DESCOMP = null;
      CANTCOMP = null;
      UNICOMP = null;
      ESENSAMBLE = null;
      ESBASE = null;
      suspend;
    end
  end
  if (HAY = 0) then
  begin
    ITEM = null;
    ARTICULO = null;
    CODBAR = null;
    ARTIDES = null;
    CANT = null;
    UNIDAD = null;
    MERMA = null;
    PESO = null;
    OBSITEM = null;
    suspend;
  end
end^

-- The consolidated materials of a registered plan (id above 0), one row per live line of
-- PLAN_PRODUCCION_CONS (PLPC_ANULADO not 'S') in line order; a plan without them answers none.
--   CODBAR, ARTIDES  the line's code and description, the item's code and description when empty.
--   EXISTEN          the stock on hand the line holds; ORDENADO what is to be ordered or made.
--   OBSITEM          the remarks of the plan's first line of the same item that has any (a product of
--                    the plan that is also consolidated), else empty.
create or alter procedure IMPR_PLANPROD_CONS (ID integer)
returns (
  ITEM      integer,
  ARTICULO  varchar(15),
  CODBAR    varchar(15),
  ARTIDES   varchar(60),
  CANT      numeric(18,4),
  UNIDAD    varchar(8),
  EXISTEN   numeric(18,4),
  ORDENADO  numeric(18,4),
  OBSITEM   blob sub_type text)
as
begin
  if (ID is null or ID <= 0) then
    exit;
  for select c.PLPC_ITEM, c.ARTI_COD, coalesce(nullif(trim(c.PLPC_CODBAR), ''), c.ARTI_COD),
             coalesce(nullif(trim(c.PLPC_DESC), ''), a.ARTI_DES), coalesce(c.PLPC_CANT, 0), c.PLPC_UNIDAD,
             coalesce(c.PLPC_EXIST, 0), coalesce(c.PLPC_ORDENAR, 0),
             (select first 1 d.PLPD_OBS from PLAN_PRODUCCION_DET d
               where d.PLPR_ID = c.PLPD_ID and d.ARTI_COD = c.ARTI_COD and d.PLPD_OBS is not null
                 and coalesce(d.PLPD_ANULADO, 'N') <> 'S'
               order by d.PLPD_ITEM)
        from PLAN_PRODUCCION_CONS c
        left join ARTICULO a on a.ARTI_COD = c.ARTI_COD
       where c.PLPD_ID = :ID and coalesce(c.PLPC_ANULADO, 'N') <> 'S'
       order by c.PLPC_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :EXISTEN, :ORDENADO, :OBSITEM do
    suspend;
end^

set term ; ^
