-- The item search of the search screen (docs/stock.md, "The item search"). It reads the item tables
-- (20_items.sql) and the stock of an item at a date (22_servicios_articulo.sql).

set term ^ ;

-- The item search. FILTRO: "S" every item, "C" all but the inactive ones, "N" only the active ones
-- (neither inactive nor "not to be sold"). MODULO: the running module (every module sees the same
-- items). LISTA: the price list of PRECIO (0: none). PALABRA1..5: LIKE patterns ("%jabon%"; an empty one
-- is no word), compared without regard to case. CUALQUIERA "S": an item with any of the words; "N":
-- with all of them; no word at all: every item. COLUMNA: where the words are looked for: 0 the code,
-- 1 the description, 2 the description, the short description and the additional description, 3 the
-- bar codes (each word in some active bar code of the item). Answers, in this order: CODIGO, DES, REF
-- (first active bar code; with COLUMNA 3 the first one that matched), FAMILIA, GRUPO (name), SUBG,
-- MARCA (name), SUBMARCA, INVIMA, UNIDAD (base), IVA (percent), EXISTEN (stock over every warehouse
-- at the end of FECHA, base units), PRECIO, CLASE, ESTADO. (The first bar code is min(COBA_COD || ''):
-- a plain min(COBA_COD) makes the engine walk the whole key of the bar codes in order.)
create or alter procedure CONSULTA_ARTICULOS_VTAS (
  FECHA date, FILTRO char(1), MODULO varchar(30), LISTA integer, PALABRA1 varchar(100), CUALQUIERA char(1),
  COLUMNA smallint, PALABRA2 varchar(100), PALABRA3 varchar(100), PALABRA4 varchar(100), PALABRA5 varchar(100))
returns (
  CODIGO varchar(15), DES varchar(60), REF varchar(30), FAMILIA varchar(3), GRUPO varchar(30), SUBG varchar(3),
  MARCA varchar(30), SUBMARCA varchar(4), INVIMA varchar(15), UNIDAD varchar(8), IVA numeric(15,4),
  EXISTEN numeric(18,4), PRECIO numeric(15,2), CLASE char(1), ESTADO char(1))
as
declare U1 varchar(100);
declare U2 varchar(100);
declare U3 varchar(100);
declare U4 varchar(100);
declare U5 varchar(100);
declare TODAS smallint;
declare NINGUNA smallint;
declare DESCORTA varchar(30);
begin
  U1 = upper(coalesce(PALABRA1, ''));
  U2 = upper(coalesce(PALABRA2, ''));
  U3 = upper(coalesce(PALABRA3, ''));
  U4 = upper(coalesce(PALABRA4, ''));
  U5 = upper(coalesce(PALABRA5, ''));
  NINGUNA = iif(U1 = '' and U2 = '' and U3 = '' and U4 = '' and U5 = '', 1, 0);
  TODAS = iif(coalesce(CUALQUIERA, 'S') = 'N', 1, 0);
  FILTRO = coalesce(FILTRO, 'C');
  LISTA = coalesce(LISTA, 0);
  FECHA = coalesce(FECHA, current_date);
  if (COLUMNA is null or COLUMNA not in (0, 1, 2, 3)) then
    COLUMNA = 1;

  if (COLUMNA in (0, 1)) then
    for select a.ARTI_COD, a.ARTI_DES, a.FAIN_COD, g.GRIN_NOM, a.SGIN_COD, m.MARC_NOM, a.ARTI_SUBM, a.ARTI_INVIMA,
               a.ARTI_UNIDAD, t.TAIV_PORC, s.SAAR_CANT, p.PRAR_FIJO, a.ARTI_CLASE, coalesce(a.ESAR_COD, 'A')
          from (select x.*, upper(iif(:COLUMNA = 0, x.ARTI_COD, coalesce(x.ARTI_DES, ''))) TXT from ARTICULO x) a
          left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
          left join MARCAS m on m.MARC_COD = a.MARC_COD
          left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
          left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
          left join PRECIOS_ARTICULO p on p.LIPR_COD = :LISTA and p.ARTI_COD = a.ARTI_COD
          where (:FILTRO = 'S' or (:FILTRO = 'N' and coalesce(a.ESAR_COD, 'A') = 'A') or
                 (:FILTRO not in ('S', 'N') and coalesce(a.ESAR_COD, 'A') <> 'I'))
            and (:NINGUNA = 1 or
                 (:TODAS = 0 and ((:U1 <> '' and a.TXT like :U1) or (:U2 <> '' and a.TXT like :U2) or
                                  (:U3 <> '' and a.TXT like :U3) or (:U4 <> '' and a.TXT like :U4) or
                                  (:U5 <> '' and a.TXT like :U5))) or
                 (:TODAS = 1 and (:U1 = '' or a.TXT like :U1) and (:U2 = '' or a.TXT like :U2) and
                                 (:U3 = '' or a.TXT like :U3) and (:U4 = '' or a.TXT like :U4) and
                                 (:U5 = '' or a.TXT like :U5)))
          into :CODIGO, :DES, :FAMILIA, :GRUPO, :SUBG, :MARCA, :SUBMARCA, :INVIMA, :UNIDAD, :IVA, :EXISTEN, :PRECIO,
               :CLASE, :ESTADO do
    begin
      REF = (select min(COBA_COD || '') from BARRAS_ARTICULO where ARTI_COD = :CODIGO and coalesce(COBA_ACTIVO, 'S') <> 'N');
      EXISTEN = coalesce(EXISTEN, 0) - coalesce((select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO
                                                 where ARTI_COD = :CODIGO and MVAR_FECHA > :FECHA and MVAR_ANULADO = 'N'), 0);
      PRECIO = coalesce(PRECIO, 0);
      suspend;
    end
  else if (COLUMNA = 2) then
    for select a.ARTI_COD, a.ARTI_DES, a.FAIN_COD, g.GRIN_NOM, a.SGIN_COD, m.MARC_NOM, a.ARTI_SUBM, a.ARTI_INVIMA,
               a.ARTI_UNIDAD, t.TAIV_PORC, s.SAAR_CANT, p.PRAR_FIJO, a.ARTI_CLASE, coalesce(a.ESAR_COD, 'A')
          from (select x.*, upper(coalesce(x.ARTI_DES, '') || ' ' || coalesce(x.ARTI_DESCORTA, '')) TXT,
                       upper(x.ARTI_OBS) OBS
                from ARTICULO x) a
          left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
          left join MARCAS m on m.MARC_COD = a.MARC_COD
          left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
          left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
          left join PRECIOS_ARTICULO p on p.LIPR_COD = :LISTA and p.ARTI_COD = a.ARTI_COD
          where (:FILTRO = 'S' or (:FILTRO = 'N' and coalesce(a.ESAR_COD, 'A') = 'A') or
                 (:FILTRO not in ('S', 'N') and coalesce(a.ESAR_COD, 'A') <> 'I'))
            and (:NINGUNA = 1 or
                 (:TODAS = 0 and ((:U1 <> '' and (a.TXT like :U1 or a.OBS like :U1)) or
                                  (:U2 <> '' and (a.TXT like :U2 or a.OBS like :U2)) or
                                  (:U3 <> '' and (a.TXT like :U3 or a.OBS like :U3)) or
                                  (:U4 <> '' and (a.TXT like :U4 or a.OBS like :U4)) or
                                  (:U5 <> '' and (a.TXT like :U5 or a.OBS like :U5)))) or
                 (:TODAS = 1 and (:U1 = '' or a.TXT like :U1 or a.OBS like :U1) and
                                 (:U2 = '' or a.TXT like :U2 or a.OBS like :U2) and
                                 (:U3 = '' or a.TXT like :U3 or a.OBS like :U3) and
                                 (:U4 = '' or a.TXT like :U4 or a.OBS like :U4) and
                                 (:U5 = '' or a.TXT like :U5 or a.OBS like :U5)))
          into :CODIGO, :DES, :FAMILIA, :GRUPO, :SUBG, :MARCA, :SUBMARCA, :INVIMA, :UNIDAD, :IVA, :EXISTEN, :PRECIO,
               :CLASE, :ESTADO do
    begin
      REF = (select min(COBA_COD || '') from BARRAS_ARTICULO where ARTI_COD = :CODIGO and coalesce(COBA_ACTIVO, 'S') <> 'N');
      EXISTEN = coalesce(EXISTEN, 0) - coalesce((select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO
                                                 where ARTI_COD = :CODIGO and MVAR_FECHA > :FECHA and MVAR_ANULADO = 'N'), 0);
      PRECIO = coalesce(PRECIO, 0);
      suspend;
    end
  else
    -- By bar code: the codes in use that match a word are read once and grouped by item; with all the
    -- words, an item qualifies when every word matches one of its codes.
    for select a.ARTI_COD, a.ARTI_DES, a.FAIN_COD, g.GRIN_NOM, a.SGIN_COD, m.MARC_NOM, a.ARTI_SUBM, a.ARTI_INVIMA,
               a.ARTI_UNIDAD, t.TAIV_PORC, s.SAAR_CANT, p.PRAR_FIJO, a.ARTI_CLASE, coalesce(a.ESAR_COD, 'A')
          from (select b.ARTI_COD from BARRAS_ARTICULO b
                where coalesce(b.COBA_ACTIVO, 'S') <> 'N' and
                      (:NINGUNA = 1 or (:U1 <> '' and upper(b.COBA_COD) like :U1) or
                       (:U2 <> '' and upper(b.COBA_COD) like :U2) or (:U3 <> '' and upper(b.COBA_COD) like :U3) or
                       (:U4 <> '' and upper(b.COBA_COD) like :U4) or (:U5 <> '' and upper(b.COBA_COD) like :U5))
                group by b.ARTI_COD
                having :NINGUNA = 1 or :TODAS = 0 or
                       ((:U1 = '' or max(iif(upper(b.COBA_COD) like :U1, 1, 0)) = 1) and
                        (:U2 = '' or max(iif(upper(b.COBA_COD) like :U2, 1, 0)) = 1) and
                        (:U3 = '' or max(iif(upper(b.COBA_COD) like :U3, 1, 0)) = 1) and
                        (:U4 = '' or max(iif(upper(b.COBA_COD) like :U4, 1, 0)) = 1) and
                        (:U5 = '' or max(iif(upper(b.COBA_COD) like :U5, 1, 0)) = 1))) c
          join ARTICULO a on a.ARTI_COD = c.ARTI_COD
          left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
          left join MARCAS m on m.MARC_COD = a.MARC_COD
          left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
          left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
          left join PRECIOS_ARTICULO p on p.LIPR_COD = :LISTA and p.ARTI_COD = a.ARTI_COD
          where (:FILTRO = 'S' or (:FILTRO = 'N' and coalesce(a.ESAR_COD, 'A') = 'A') or
                 (:FILTRO not in ('S', 'N') and coalesce(a.ESAR_COD, 'A') <> 'I'))
          into :CODIGO, :DES, :FAMILIA, :GRUPO, :SUBG, :MARCA, :SUBMARCA, :INVIMA, :UNIDAD, :IVA, :EXISTEN, :PRECIO,
               :CLASE, :ESTADO do
    begin
      REF = (select min(COBA_COD || '') from BARRAS_ARTICULO
             where ARTI_COD = :CODIGO and coalesce(COBA_ACTIVO, 'S') <> 'N' and
                   (:NINGUNA = 1 or (:U1 <> '' and upper(COBA_COD) like :U1) or (:U2 <> '' and upper(COBA_COD) like :U2) or
                    (:U3 <> '' and upper(COBA_COD) like :U3) or (:U4 <> '' and upper(COBA_COD) like :U4) or
                    (:U5 <> '' and upper(COBA_COD) like :U5)));
      EXISTEN = coalesce(EXISTEN, 0) - coalesce((select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO
                                                 where ARTI_COD = :CODIGO and MVAR_FECHA > :FECHA and MVAR_ANULADO = 'N'), 0);
      PRECIO = coalesce(PRECIO, 0);
      suspend;
    end
end^

set term ; ^
