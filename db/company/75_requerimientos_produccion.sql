-- Production requirements: what production still needs of each item, as of a date, for a range of
-- branches and a range of families and groups (the requirements screen, Tfreqproduccion). Nothing is
-- written. docs/produccion.md ("Production requirements") tells the rule.

set term ^ ;

-- The rows in item-code order (REQUERIMIENTOS_PRODUCCION answers them by family, group and subgroup).
-- What production needs of an item, in its base unit:
--   - the materials the active orders still wait for (PRODUCCION_POR_ENTREGAR: the lines less what the
--     live material exits took, plus what the live returns gave back), orders registered, active and
--     not annulled, whose warehouse (PROR_BODEGA) belongs to the branches;
--   - the lines of the consolidated plans not yet covered by a document (no PLPC_ORDENID), of plans
--     registered, not annulled, still running at FECHA (their end, else their start, on or after it),
--     whose origin warehouse (PLPR_BODORI) belongs to the branches.
-- CANT is that need less the stock on hand in the branches' warehouses (none counted below 0), never
-- below 0. A warehouse belongs to the branches AGEINI .. AGEFIN when its branch lies between them or it
-- has none (a warehouse of no branch serves them all); a document without a warehouse counts for every
-- branch. Families and groups are one range of (family, group) pairs: from (FAMINI, GRPINI) to (FAMFIN,
-- GRPFIN); an item without family or group counts as the empty code. Inactive items are listed only
-- when something is needed of them. Null branch bounds answer nothing.
create or alter procedure REQUERIMIENTOS_PROD_CODIGO (
  AGEINI integer, AGEFIN integer, FECHA date, FAMINI varchar(3), FAMFIN varchar(3), GRPINI varchar(3), GRPFIN varchar(3))
returns (
  CODART varchar(15), DESART varchar(60), CODFAM char(2), CODGRP char(3), CODSUBG varchar(3), CODMAR varchar(3),
  CODSUBM varchar(4), MINIMO numeric(18,4), CANT numeric(18,4), UNIDAD varchar(8), NOMFAMI varchar(60),
  NOMGRUPO varchar(60), NOMSUBG varchar(60), NOMMARC varchar(30), NOMSUBM varchar(60))
as
declare ESTADO char(1);
declare NECESITA numeric(18,4);
declare EXISTE numeric(18,4);
declare N_ARTI varchar(15);
declare N_CANT numeric(18,4);
declare HAY smallint = 0;
-- Every need in item-code order, read once and walked beside the items (asking per item would call
-- the pending rule of every active order once per item).
declare NECESIDADES cursor for (
  select r.ARTI_COD, sum(r.CANT) CANT
    from (select p.ARTICULO ARTI_COD, p.CANT
            from PRODUCCION_ORDEN o
            left join BODEGA b on b.BODE_COD = o.PROR_BODEGA
            left join PRODUCCION_POR_ENTREGAR(o.PROR_ID) p on 1 = 1
           where o.PROR_ID > 0 and o.PROR_ESTADO = 'A' and o.PROR_ANULADO = 'N'
             and (coalesce(b.SUCU_ID, 0) = 0 or b.SUCU_ID between :AGEINI and :AGEFIN)
             and p.ARTICULO is not null
          union all
          select c.ARTI_COD,
                 iif(coalesce(nullif(c.PLPC_FACTOR, 0), 1) = 1, coalesce(c.PLPC_CANT, 0),
                     PRODUCTO_4(coalesce(c.PLPC_CANT, 0), c.PLPC_FACTOR))
            from PLAN_PRODUCCION pl
            join PLAN_PRODUCCION_CONS c on c.PLPD_ID = pl.PLPR_ID
            left join BODEGA b on b.BODE_COD = pl.PLPR_BODORI
           where pl.PLPR_ID > 0 and pl.PLPR_ANULADO = 'N' and coalesce(pl.PLPR_FECFIN, pl.PLPR_FECINI) >= :FECHA
             and coalesce(c.PLPC_ANULADO, 'N') = 'N' and c.PLPC_ORDENID is null
             and (coalesce(b.SUCU_ID, 0) = 0 or b.SUCU_ID between :AGEINI and :AGEFIN)) r
   group by r.ARTI_COD
   order by r.ARTI_COD);
begin
  if (AGEINI is null or AGEFIN is null) then
    exit;
  FAMINI = coalesce(FAMINI, '');
  FAMFIN = coalesce(FAMFIN, '');
  GRPINI = coalesce(GRPINI, '');
  GRPFIN = coalesce(GRPFIN, '');
  open NECESIDADES;
  fetch NECESIDADES into :N_ARTI, :N_CANT;
  if (row_count > 0) then
    HAY = 1;
  for select a.ARTI_COD, a.ARTI_DES, a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD, a.ARTI_SUBM, coalesce(a.ARTI_MIN, 0),
             a.ARTI_UNIDAD, f.FAIN_NOM, g.GRIN_NOM, s.SGIN_NOM, m.MARC_NOM, sm.SUBM_NOM, a.ESAR_COD
        from ARTICULO a
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
        left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
        left join SUBGRUPO_INVENTARIO s on s.FAIN_COD = a.FAIN_COD and s.GRIN_COD = a.GRIN_COD and s.SGIN_COD = a.SGIN_COD
        left join MARCAS m on m.MARC_COD = a.MARC_COD
        left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
       where (coalesce(a.FAIN_COD, '') > :FAMINI or (coalesce(a.FAIN_COD, '') = :FAMINI and coalesce(a.GRIN_COD, '') >= :GRPINI))
         and (coalesce(a.FAIN_COD, '') < :FAMFIN or (coalesce(a.FAIN_COD, '') = :FAMFIN and coalesce(a.GRIN_COD, '') <= :GRPFIN))
       order by a.ARTI_COD
        into :CODART, :DESART, :CODFAM, :CODGRP, :CODSUBG, :CODMAR, :CODSUBM, :MINIMO, :UNIDAD, :NOMFAMI, :NOMGRUPO,
             :NOMSUBG, :NOMMARC, :NOMSUBM, :ESTADO
  do
  begin
    NECESITA = 0;
    while (HAY = 1 and N_ARTI < CODART) do
    begin
      fetch NECESIDADES into :N_ARTI, :N_CANT;
      if (row_count = 0) then
        HAY = 0;
    end
    if (HAY = 1 and N_ARTI = CODART) then
      NECESITA = coalesce(N_CANT, 0);
    CANT = 0;
    if (NECESITA > 0) then
    begin
      EXISTE = (select coalesce(sum(sb.SABO_CANT), 0)
                  from SALDOS_BODEGA sb
                  left join BODEGA b on b.BODE_COD = sb.BODE_COD
                 where sb.ARTI_COD = :CODART
                   and (coalesce(b.SUCU_ID, 0) = 0 or b.SUCU_ID between :AGEINI and :AGEFIN));
      CANT = NECESITA - maxvalue(EXISTE, 0);
      if (CANT < 0) then
        CANT = 0;
    end
    if (ESTADO is distinct from 'I' or NECESITA > 0) then
      suspend;
  end
  close NECESIDADES;
end^

-- The requirements by family, group, subgroup and item code: the order the printed report groups by.
create or alter procedure REQUERIMIENTOS_PRODUCCION (
  AGEINI integer, AGEFIN integer, FECHA date, FAMINI varchar(3), FAMFIN varchar(3), GRPINI varchar(3), GRPFIN varchar(3))
returns (
  CODART varchar(15), DESART varchar(60), CODFAM char(2), CODGRP char(3), CODSUBG varchar(3), CODMAR varchar(3),
  CODSUBM varchar(4), MINIMO numeric(18,4), CANT numeric(18,4), UNIDAD varchar(8), NOMFAMI varchar(60),
  NOMGRUPO varchar(60), NOMSUBG varchar(60), NOMMARC varchar(30), NOMSUBM varchar(60))
as
begin
  for select CODART, DESART, CODFAM, CODGRP, CODSUBG, CODMAR, CODSUBM, MINIMO, CANT, UNIDAD, NOMFAMI, NOMGRUPO, NOMSUBG,
             NOMMARC, NOMSUBM
        from REQUERIMIENTOS_PROD_CODIGO(:AGEINI, :AGEFIN, :FECHA, :FAMINI, :FAMFIN, :GRPINI, :GRPFIN)
       order by CODFAM, CODGRP, CODSUBG, CODART
        into :CODART, :DESART, :CODFAM, :CODGRP, :CODSUBG, :CODMAR, :CODSUBM, :MINIMO, :CANT, :UNIDAD, :NOMFAMI, :NOMGRUPO,
             :NOMSUBG, :NOMMARC, :NOMSUBM
  do
    suspend;
end^

set term ; ^
