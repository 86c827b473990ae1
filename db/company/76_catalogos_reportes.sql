-- The catalogue reports of the items (docs/catalogos_reportes.md): the item catalogue with the item's
-- master data, units, first bar code and accounts (REP_ARTICULOS_CONTABIL), the products with the
-- components of their bill of materials at today's cost (REP_PRODUCTOS) and the items with each of
-- their bar codes (REP_ARTICULO_BARRAS).
--
-- Bounds (items, families or manufacturers, groups or brands): a null bound leaves that end open, so a
-- code that sorts below "0" or after "zz" is listed when no bound was chosen, and an item without a
-- family (group, manufacturer, brand) passes only a pair left open at both ends. A bound given is
-- compared as it stands: a "to" bound given empty admits nothing. The item range is walked through
-- the item's key from the lowest code, or to the highest there is.

set term ^ ;

-- The name of an item's state as the item card shows it.
create or alter function NOMBRE_ESTADO_ARTICULO (ESTADO char(1)) returns varchar(20)
as
begin
  return case coalesce(ESTADO, 'A') when 'A' then 'Activo' when 'N' then 'No Vender' when 'I' then 'Inactivo'
                                     else ESTADO end;
end^

-- One row per item of the ranges with its master data.
--   INACTIVOS 'S'   the inactive items (state "I") too; otherwise they are left out
--   ORDEN           'C' by code, 'D' by description: the rows come by code; the reader orders them
--   AGRUPA          'G': CLAS1 is the family range and CLAS2 the group range; 'M': the manufacturer and
--                   the brand ranges
--   NIIF 'S'        the accounts of the NIIF chart (CONTABIL_ARTICULO_NIIF, which keeps no accounts of
--                   the VAT of returns: COAR_CTAIVADV and COAR_CTAIVADC null), else the local chart's
--   ARTI_IVA        the percentage of the item's VAT rate
--   ESAR_NOM        the state's name ("Activo", "No Vender", "Inactivo")
--   UNAR_*          up to four units of the item besides its base unit, active ones, from the smallest
--                   factor up
--   COBA_COD        the item's first active bar code
--   COAR_*          the item's own accounts (null when the item has none: the postings then take the
--                   group's or family's)
create or alter procedure REP_ARTICULOS_CONTABIL (
  ARTI_DESDE varchar(60), ARTI_HASTA varchar(60), INACTIVOS varchar(1), ORDEN varchar(1), AGRUPA varchar(1),
  NIIF varchar(1), CLAS1_DESDE varchar(60), CLAS1_HASTA varchar(60), CLAS2_DESDE varchar(60), CLAS2_HASTA varchar(60))
returns (
  ARTI_COD varchar(15), ARTI_DES varchar(60), ARTI_DESCORTA varchar(30),
  FAMI_COD char(2), FAMI_NOM varchar(60), GRUP_COD char(3), GRUP_NOM varchar(60), SUBG_COD varchar(3), SUBG_NOM varchar(60),
  MARC_COD varchar(3), MARC_NOM varchar(30), SUBM_COD varchar(4), SUBM_NOM varchar(60),
  ARTI_UNIDAD varchar(8), ESAR_NOM varchar(20), ARTI_EXIST char(1), ARTI_IVA numeric(15,4),
  ARTI_INALC numeric(15,4), ARTI_PORCARAN numeric(15,4), ARTI_FACCONS numeric(15,4), ARTI_MARGDEV numeric(15,4),
  ARTI_DTOMAX numeric(15,4), ARTI_CANTMAX numeric(18,4), ARTI_PESO numeric(15,4), ARTI_ALTO numeric(15,4),
  ARTI_ANCHO numeric(15,4), ARTI_LARGO numeric(15,4), ARTI_CONSUMO numeric(15,2), ARTI_PRECIO numeric(15,2),
  ARTI_FECHA date, ARTI_PESOAUTO char(1), ARTI_CONSUMIR char(1), ARTI_CANTSUC char(1), ARTI_TIPOCMP char(1),
  ARTI_CALIDAD char(1), ARTI_INVIMA varchar(15), ARTI_VIDAUTIL smallint, ARTI_FOTO blob sub_type 0,
  ARTI_OBS blob sub_type text,
  UNAR_UNIDAD varchar(8), UNAR_FACCAN numeric(18,4), UNAR_UNIDAD2 varchar(8), UNAR_FACCAN2 numeric(18,4),
  UNAR_UNIDAD3 varchar(8), UNAR_FACCAN3 numeric(18,4), UNAR_UNIDAD4 varchar(8), UNAR_FACCAN4 numeric(18,4),
  COBA_COD varchar(15),
  COAR_CTAINV varchar(20), COAR_CTACOMP varchar(20), COAR_CTAIVAC varchar(20), COAR_CTAIVAV varchar(20),
  COAR_CTAVNT varchar(20), COAR_CTADEV varchar(20), COAR_CTACONS varchar(20), COAR_CTACOS varchar(20),
  COAR_CTAIVADV varchar(20), COAR_CTAIVADC varchar(20))
as
declare ESTADO char(1);
declare N integer;
declare U varchar(8);
declare F numeric(18,4);
declare POR_MARCA boolean;
begin
  INACTIVOS = upper(coalesce(INACTIVOS, 'N'));
  NIIF = upper(coalesce(NIIF, 'N'));
  POR_MARCA = upper(coalesce(AGRUPA, 'G')) = 'M';
  ARTI_DESDE = coalesce(ARTI_DESDE, '');
  if (ARTI_HASTA is null) then
    select max(ARTI_COD) from ARTICULO into :ARTI_HASTA;
  if (ARTI_HASTA is null) then
    exit;
  for select a.ARTI_COD, a.ARTI_DES, a.ARTI_DESCORTA, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM, a.SGIN_COD,
             sg.SGIN_NOM, a.MARC_COD, m.MARC_NOM, a.ARTI_SUBM, sm.SUBM_NOM, a.ARTI_UNIDAD, a.ESAR_COD, a.ARTI_EXIST,
             t.TAIV_PORC, a.ARTI_INALC, a.ARTI_PORCARAN, a.ARTI_FACCONS, a.ARTI_MARGDEV, a.ARTI_DTOMAX, a.ARTI_CANTMAX,
             a.ARTI_PESO, a.ARTI_ALTO, a.ARTI_ANCHO, a.ARTI_LARGO, a.ARTI_CONSUMO, a.ARTI_PRECIO, a.ARTI_FECHA,
             a.ARTI_PESOAUTO, a.ARTI_CONSUMIR, a.ARTI_CANTSUC, a.ARTI_TIPOCMP, a.ARTI_CALIDAD, a.ARTI_INVIMA,
             a.ARTI_VIDAUTIL, a.ARTI_FOTO, a.ARTI_OBS
        from ARTICULO a
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
        left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
        left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD
        left join MARCAS m on m.MARC_COD = a.MARC_COD
        left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
        left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
        where a.ARTI_COD >= :ARTI_DESDE and a.ARTI_COD <= :ARTI_HASTA
          and (:INACTIVOS = 'S' or coalesce(a.ESAR_COD, 'A') <> 'I')
          and (:POR_MARCA or ((:CLAS1_DESDE is null or a.FAIN_COD >= :CLAS1_DESDE) and
                              (:CLAS1_HASTA is null or a.FAIN_COD <= :CLAS1_HASTA) and
                              (:CLAS2_DESDE is null or a.GRIN_COD >= :CLAS2_DESDE) and
                              (:CLAS2_HASTA is null or a.GRIN_COD <= :CLAS2_HASTA)))
          and (not :POR_MARCA or ((:CLAS1_DESDE is null or a.MARC_COD >= :CLAS1_DESDE) and
                                  (:CLAS1_HASTA is null or a.MARC_COD <= :CLAS1_HASTA) and
                                  (:CLAS2_DESDE is null or a.ARTI_SUBM >= :CLAS2_DESDE) and
                                  (:CLAS2_HASTA is null or a.ARTI_SUBM <= :CLAS2_HASTA)))
        order by a.ARTI_COD
        into :ARTI_COD, :ARTI_DES, :ARTI_DESCORTA, :FAMI_COD, :FAMI_NOM, :GRUP_COD, :GRUP_NOM, :SUBG_COD, :SUBG_NOM,
             :MARC_COD, :MARC_NOM, :SUBM_COD, :SUBM_NOM, :ARTI_UNIDAD, :ESTADO, :ARTI_EXIST, :ARTI_IVA, :ARTI_INALC,
             :ARTI_PORCARAN, :ARTI_FACCONS, :ARTI_MARGDEV, :ARTI_DTOMAX, :ARTI_CANTMAX, :ARTI_PESO, :ARTI_ALTO,
             :ARTI_ANCHO, :ARTI_LARGO, :ARTI_CONSUMO, :ARTI_PRECIO, :ARTI_FECHA, :ARTI_PESOAUTO, :ARTI_CONSUMIR,
             :ARTI_CANTSUC, :ARTI_TIPOCMP, :ARTI_CALIDAD, :ARTI_INVIMA, :ARTI_VIDAUTIL, :ARTI_FOTO, :ARTI_OBS do
  begin
    ESAR_NOM = NOMBRE_ESTADO_ARTICULO(ESTADO);
    ARTI_IVA = coalesce(ARTI_IVA, 0);

    UNAR_UNIDAD = null; UNAR_FACCAN = null; UNAR_UNIDAD2 = null; UNAR_FACCAN2 = null;
    UNAR_UNIDAD3 = null; UNAR_FACCAN3 = null; UNAR_UNIDAD4 = null; UNAR_FACCAN4 = null;
    N = 0;
    for select first 4 UNAR_UNIDAD, UNAR_FACCAN from UNIDAD_ARTICULO
          where ARTI_COD = :ARTI_COD and coalesce(UNAR_ACTIVA, 'S') <> 'N'
          order by UNAR_FACCAN, UNAR_UNIDAD
          into :U, :F do
    begin
      N = N + 1;
      if (N = 1) then begin UNAR_UNIDAD = U; UNAR_FACCAN = F; end
      else if (N = 2) then begin UNAR_UNIDAD2 = U; UNAR_FACCAN2 = F; end
      else if (N = 3) then begin UNAR_UNIDAD3 = U; UNAR_FACCAN3 = F; end
      else begin UNAR_UNIDAD4 = U; UNAR_FACCAN4 = F; end
    end

    COBA_COD = null;
    select first 1 COBA_COD from BARRAS_ARTICULO
      where ARTI_COD = :ARTI_COD and coalesce(COBA_ACTIVO, 'S') <> 'N'
      order by COBA_COD
      into :COBA_COD;

    COAR_CTAINV = null; COAR_CTACOMP = null; COAR_CTAIVAC = null; COAR_CTAIVAV = null; COAR_CTAVNT = null;
    COAR_CTADEV = null; COAR_CTACONS = null; COAR_CTACOS = null; COAR_CTAIVADV = null; COAR_CTAIVADC = null;
    if (NIIF = 'S') then
      select COAR_CTAINV, COAR_CTACOMP, COAR_CTAIVAC, COAR_CTAIVAV, COAR_CTAVNT, COAR_CTADEV, COAR_CTACONS, COAR_CTACOS
        from CONTABIL_ARTICULO_NIIF where ARTI_COD = :ARTI_COD
        into :COAR_CTAINV, :COAR_CTACOMP, :COAR_CTAIVAC, :COAR_CTAIVAV, :COAR_CTAVNT, :COAR_CTADEV, :COAR_CTACONS,
             :COAR_CTACOS;
    else
      select COAR_CTAINV, COAR_CTACOMP, COAR_CTAIVAC, COAR_CTAIVAV, COAR_CTAVNT, COAR_CTADEV, COAR_CTACONS, COAR_CTACOS,
             COAR_CTAIVADV, COAR_CTAIVADC
        from CONTABIL_ARTICULO where ARTI_COD = :ARTI_COD
        into :COAR_CTAINV, :COAR_CTACOMP, :COAR_CTAIVAC, :COAR_CTAIVAV, :COAR_CTAVNT, :COAR_CTADEV, :COAR_CTACONS,
             :COAR_CTACOS, :COAR_CTAIVADV, :COAR_CTAIVADC;
    suspend;
  end
end^

-- One row per component of each product of the item range (an item with lines in ARTICULOS_PRODUCTO),
-- in the order of its lines (ITEM). Items without components are not products and are not listed.
--   ESTADO          the product's state ("A", "N", "I"); the reader leaves the inactive out or not
--   CANT, UNDCOMP   what one unit of the product takes of the component, in the component's unit
--   CODBARCOMP      the bar code typed on the line when it is one of the component's, else the
--                   component's first active bar code
--   COSTO           the component's average cost at the end of FECHA per its unit (base cost times the
--                   unit's factor, COSTO_PROMEDIO_UNIDAD); TOTAL = CANT x COSTO, four decimals
--   ORDEN           'C' by code, 'D' by description: the rows come by code; the reader orders them
create or alter procedure REP_PRODUCTOS (ORDEN varchar(1), ARTI_DESDE varchar(60), ARTI_HASTA varchar(60), FECHA date)
returns (
  CODIGO varchar(15), DESCR varchar(60), ESTADO char(1), UNIDAD varchar(8), CODCOMP varchar(15), DESCOMP varchar(60),
  CANT numeric(18,4), UNDCOMP varchar(8), CODBARCOMP varchar(15), COSTO numeric(18,4), TOTAL numeric(18,4),
  CODFAMI char(2), NOMFAMI varchar(60), CODGRUPO char(3), NOMGRUPO varchar(60), CODSUBG varchar(3), NOMSUBG varchar(60),
  CODMARC varchar(3), NOMMARC varchar(30), CODSUBM varchar(4), NOMSUBM varchar(60), ITEM integer)
as
declare TECLEADO varchar(15);
begin
  FECHA = coalesce(FECHA, current_date);
  ARTI_DESDE = coalesce(ARTI_DESDE, '');
  if (ARTI_HASTA is null) then
    select max(ARTI_COD) from ARTICULO into :ARTI_HASTA;
  if (ARTI_HASTA is null) then
    exit;
  for select a.ARTI_COD, a.ARTI_DES, coalesce(a.ESAR_COD, 'A'), a.ARTI_UNIDAD, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD,
             g.GRIN_NOM, a.SGIN_COD, sg.SGIN_NOM, a.MARC_COD, m.MARC_NOM, a.ARTI_SUBM, sm.SUBM_NOM
        from ARTICULO a
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
        left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
        left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD
        left join MARCAS m on m.MARC_COD = a.MARC_COD
        left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
        where a.ARTI_COD >= :ARTI_DESDE and a.ARTI_COD <= :ARTI_HASTA
          and exists (select 1 from ARTICULOS_PRODUCTO p where p.ARTI_COD = a.ARTI_COD)
        order by a.ARTI_COD
        into :CODIGO, :DESCR, :ESTADO, :UNIDAD, :CODFAMI, :NOMFAMI, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG, :CODMARC,
             :NOMMARC, :CODSUBM, :NOMSUBM do
  begin
    for select p.ARPR_ITEM, p.ARPR_COMP, c.ARTI_DES, coalesce(p.ARPR_CANT, 0), p.ARPR_UNIDAD, p.ARPR_CODBAR
          from ARTICULOS_PRODUCTO p
          left join ARTICULO c on c.ARTI_COD = p.ARPR_COMP
          where p.ARTI_COD = :CODIGO
          order by p.ARPR_ITEM
          into :ITEM, :CODCOMP, :DESCOMP, :CANT, :UNDCOMP, :TECLEADO do
    begin
      CODBARCOMP = null;
      if (TECLEADO is not null) then
        select COBA_COD from BARRAS_ARTICULO where COBA_COD = :TECLEADO and ARTI_COD = :CODCOMP into :CODBARCOMP;
      if (CODBARCOMP is null) then
        select first 1 COBA_COD from BARRAS_ARTICULO
          where ARTI_COD = :CODCOMP and coalesce(COBA_ACTIVO, 'S') <> 'N'
          order by COBA_COD
          into :CODBARCOMP;
      COSTO = 0;
      if (CODCOMP is not null) then
        select COSTO from COSTO_PROMEDIO_UNIDAD(:CODCOMP, :FECHA, :UNDCOMP) into :COSTO;
      COSTO = coalesce(COSTO, 0);
      TOTAL = PRODUCTO_4(CANT, COSTO);
      suspend;
    end
  end
end^

-- One row per item of the ranges and each of its active bar codes, with the bar code's description and
-- unit. Items without an active bar code are not listed.
--   CLAS1, CLAS2    with AGRUPA 'G' the family and group ranges, with 'M' the manufacturer and brand
--   ORDEN           'C' by code, 'D' by description: the rows come by code; the reader orders them
create or alter procedure REP_ARTICULO_BARRAS (
  ARTI_DESDE varchar(60), ARTI_HASTA varchar(60), CLAS1_DESDE varchar(60), CLAS1_HASTA varchar(60),
  CLAS2_DESDE varchar(60), CLAS2_HASTA varchar(60), AGRUPA varchar(1), ORDEN varchar(1))
returns (
  ARTI_COD varchar(15), ARTI_DES varchar(60), ARTI_DESCORTA varchar(30),
  FAMI_COD char(2), FAMI_NOM varchar(60), GRUP_COD char(3), GRUP_NOM varchar(60), SUBG_COD varchar(3), SUBG_NOM varchar(60),
  MARC_COD varchar(3), MARC_NOM varchar(60), SUBM_COD varchar(4), SUBM_NOM varchar(60), ARTI_UNIDAD varchar(8),
  COBA_COD varchar(15), COBA_DES varchar(60), COBA_UNIDAD varchar(8))
as
declare POR_MARCA boolean;
begin
  POR_MARCA = upper(coalesce(AGRUPA, 'G')) = 'M';
  ARTI_DESDE = coalesce(ARTI_DESDE, '');
  if (ARTI_HASTA is null) then
    select max(ARTI_COD) from ARTICULO into :ARTI_HASTA;
  if (ARTI_HASTA is null) then
    exit;
  for select a.ARTI_COD, a.ARTI_DES, a.ARTI_DESCORTA, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM, a.SGIN_COD,
             sg.SGIN_NOM, a.MARC_COD, m.MARC_NOM, a.ARTI_SUBM, sm.SUBM_NOM, a.ARTI_UNIDAD, b.COBA_COD, b.COBA_DES,
             b.COBA_UNIDAD
        from ARTICULO a
        join BARRAS_ARTICULO b on b.ARTI_COD = a.ARTI_COD and coalesce(b.COBA_ACTIVO, 'S') <> 'N'
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
        left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
        left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD
        left join MARCAS m on m.MARC_COD = a.MARC_COD
        left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
        where a.ARTI_COD >= :ARTI_DESDE and a.ARTI_COD <= :ARTI_HASTA
          and (:POR_MARCA or ((:CLAS1_DESDE is null or a.FAIN_COD >= :CLAS1_DESDE) and
                              (:CLAS1_HASTA is null or a.FAIN_COD <= :CLAS1_HASTA) and
                              (:CLAS2_DESDE is null or a.GRIN_COD >= :CLAS2_DESDE) and
                              (:CLAS2_HASTA is null or a.GRIN_COD <= :CLAS2_HASTA)))
          and (not :POR_MARCA or ((:CLAS1_DESDE is null or a.MARC_COD >= :CLAS1_DESDE) and
                                  (:CLAS1_HASTA is null or a.MARC_COD <= :CLAS1_HASTA) and
                                  (:CLAS2_DESDE is null or a.ARTI_SUBM >= :CLAS2_DESDE) and
                                  (:CLAS2_HASTA is null or a.ARTI_SUBM <= :CLAS2_HASTA)))
        order by a.ARTI_COD, b.COBA_COD
        into :ARTI_COD, :ARTI_DES, :ARTI_DESCORTA, :FAMI_COD, :FAMI_NOM, :GRUP_COD, :GRUP_NOM, :SUBG_COD, :SUBG_NOM,
             :MARC_COD, :MARC_NOM, :SUBM_COD, :SUBM_NOM, :ARTI_UNIDAD, :COBA_COD, :COBA_DES, :COBA_UNIDAD do
    suspend;
end^

set term ; ^
