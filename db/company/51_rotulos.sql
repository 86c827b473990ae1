-- Item labels (Tfimprarticulo, docs/rotulos.md): the items to label and the print rows of the labels.

-- The items to label, in the order given (ARRE_ORDEN). Private to each transaction: the label print
-- writes its list and reads its labels in one transaction, so two clerks printing at once never see
-- each other's items, and nothing of a print is left for the next one.
create global temporary table ARTICULOS_REPORTE (
  ARRE_ORDEN  integer,
  ARTI_COD    varchar(15) not null
) on commit delete rows;

set term ^ ;

-- One row per label: each item of ARTICULOS_REPORTE, in its order, CANTIDAD times. EXISTENCIA 'N'
-- leaves out the items kept in stock that have none now (an item without stock control always
-- prints). The price is the item's in the labels' list: the default list (LIPR_PREDET 'S', the lowest
-- code of those marked), else the lowest list; PRECIO1..4 with CANTMIN1..4 and NOMBRE1..4 are the
-- item's quantity tiers (price rows of 0.01 units or more with a price), from the smallest quantity,
-- each named by the row's own name or else by its list's. PUM is the price per unit of weight
-- (PRECIO / PESO, when the item has a weight). BARRAS is the item's first active bar code; FECHA the
-- day of the print. PREFIJO (the label layout's) and DOCUMENTO (the document whose items were listed,
-- 0 for a range) change nothing here: the items came in ARTICULOS_REPORTE. LISTA names the list whose
-- prices the labels carry (a price revision's labels carry the revised list's new prices); 0, or a
-- list that is not there, takes the labels' list above.
create or alter procedure IMPR_ARTICULO (PREFIJO varchar(6), CANTIDAD integer, EXISTENCIA char(1), DOCUMENTO integer,
                                         LISTA_PEDIDA integer = 0)
returns (
  ARTICULO varchar(15), DESCRIPCION varchar(60), DESCCORTA varchar(30),
  PRECIO numeric(15,2), PRECIO1 numeric(15,2), PRECIO2 numeric(15,2), PRECIO3 numeric(15,2), PRECIO4 numeric(15,2),
  CANTMIN1 numeric(15,4), CANTMIN2 numeric(15,4), CANTMIN3 numeric(15,4), CANTMIN4 numeric(15,4),
  NOMBRE1 varchar(60), NOMBRE2 varchar(60), NOMBRE3 varchar(60), NOMBRE4 varchar(60),
  PESO numeric(15,4), PUM numeric(15,2), LISTA integer, NOMLISTA varchar(30), FECHA date,
  BARRAS varchar(15), UNIDAD varchar(8),
  CODFAMI char(2), NOMFAMI varchar(60), CODGRUPO char(3), NOMGRUPO varchar(60),
  CODSUBG varchar(3), NOMSUBG varchar(60), CODMARC varchar(3), NOMMARC varchar(30),
  CODSUBM varchar(4), NOMSUBM varchar(60))
as
declare N integer;
declare K integer;
declare CONTROL char(1);
declare SALDO numeric(18,4);
declare P numeric(15,2);
declare C numeric(15,4);
declare NOM varchar(60);
begin
  N = coalesce(CANTIDAD, 1);
  FECHA = current_date;
  select first 1 LIPR_COD, LIPR_NOM from LISTA_PRECIOS
    order by iif(LIPR_COD = coalesce(:LISTA_PEDIDA, 0), 0, 1), iif(LIPR_PREDET = 'S', 0, 1), LIPR_COD
    into :LISTA, :NOMLISTA;
  for select a.ARTI_COD, a.ARTI_DES, a.ARTI_DESCORTA, a.ARTI_PESO, a.ARTI_UNIDAD,
             a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM, a.SGIN_COD, s.SGIN_NOM,
             a.MARC_COD, m.MARC_NOM, a.ARTI_SUBM, sm.SUBM_NOM, coalesce(a.ARTI_EXIST, 'B'), coalesce(sa.SAAR_CANT, 0)
        from ARTICULOS_REPORTE r
        join ARTICULO a on a.ARTI_COD = r.ARTI_COD
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
        left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
        left join SUBGRUPO_INVENTARIO s on s.FAIN_COD = a.FAIN_COD and s.GRIN_COD = a.GRIN_COD and s.SGIN_COD = a.SGIN_COD
        left join MARCAS m on m.MARC_COD = a.MARC_COD
        left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
        left join SALDOS_ARTICULO sa on sa.ARTI_COD = a.ARTI_COD
        order by r.ARRE_ORDEN
        into :ARTICULO, :DESCRIPCION, :DESCCORTA, :PESO, :UNIDAD,
             :CODFAMI, :NOMFAMI, :CODGRUPO, :NOMGRUPO, :CODSUBG, :NOMSUBG,
             :CODMARC, :NOMMARC, :CODSUBM, :NOMSUBM, :CONTROL, :SALDO do
  begin
    if (EXISTENCIA = 'S' or CONTROL = 'N' or SALDO > 0) then
    begin
      PRECIO = null;
      select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = :LISTA and ARTI_COD = :ARTICULO into :PRECIO;
      PRECIO1 = null; PRECIO2 = null; PRECIO3 = null; PRECIO4 = null;
      CANTMIN1 = null; CANTMIN2 = null; CANTMIN3 = null; CANTMIN4 = null;
      NOMBRE1 = null; NOMBRE2 = null; NOMBRE3 = null; NOMBRE4 = null;
      K = 0;
      for select first 4 p.PRAR_FIJO, p.PRAR_CANTMIN, coalesce(nullif(trim(p.PRAR_NOMBRE), ''), l.LIPR_NOM)
            from PRECIOS_ARTICULO p join LISTA_PRECIOS l on l.LIPR_COD = p.LIPR_COD
            where p.ARTI_COD = :ARTICULO and p.PRAR_CANTMIN >= 0.01 and p.PRAR_FIJO <> 0
            order by p.PRAR_CANTMIN, p.LIPR_COD
            into :P, :C, :NOM do
      begin
        K = K + 1;
        if (K = 1) then begin PRECIO1 = P; CANTMIN1 = C; NOMBRE1 = NOM; end
        else if (K = 2) then begin PRECIO2 = P; CANTMIN2 = C; NOMBRE2 = NOM; end
        else if (K = 3) then begin PRECIO3 = P; CANTMIN3 = C; NOMBRE3 = NOM; end
        else begin PRECIO4 = P; CANTMIN4 = C; NOMBRE4 = NOM; end
      end
      PUM = iif(PESO > 0 and PRECIO is not null, PRECIO / PESO, null);
      BARRAS = (select first 1 COBA_COD from BARRAS_ARTICULO
                where ARTI_COD = :ARTICULO and coalesce(COBA_ACTIVO, 'S') = 'S' order by COBA_COD);
      K = 0;
      while (K < N) do
      begin
        suspend;
        K = K + 1;
      end
    end
  end
end^

set term ; ^
