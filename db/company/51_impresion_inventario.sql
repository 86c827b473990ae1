-- The print of the stock documents: each document's print procedure answers one row per line of the
-- document, with the document's own columns (header, warehouse, third party, totals) repeated on
-- every row, in the order of the lines. The print screens draw these rows on the user's layout.
-- docs/impresion_inventario.md gives every column and how it is worked out.

set term ^ ;

-- The entry ID. A line's consumption tax is its item's tax per base unit times the base quantity when
-- the entry's costs exclude taxes (ENTR_IMPTOS 'N'), and times the quantity as typed otherwise, as the
-- entry screen computes its totals; the line's value before taxes is its total less its VAT and its
-- consumption tax (what the stock ledger takes as the line's cost). An entry without lines answers one
-- row with the document's columns and empty line columns; an id that is not an entry answers none.
create or alter procedure IMPR_ENTRADA (ID integer)
returns (
  PREF        varchar(4),
  NUMERO      varchar(6),
  FECHA       date,
  CONCEPTO    varchar(60),
  REFER       varchar(60),
  CODBODEGA   char(2),
  NOMBODEGA   varchar(40),
  NIT         varchar(20),
  NOMTERCERO  varchar(60),
  ANULADO     char(1),
  USUARIO     varchar(10),
  ORDEN       varchar(60),
  IMPTOS      char(1),
  ITEM        integer,
  ARTICULO    varchar(15),
  CODBAR      varchar(15),
  ARTIDES     varchar(255),
  CANT        numeric(18,4),
  UNIDAD      varchar(8),
  FACTOR      numeric(18,4),
  BODITEM     char(2),
  NOMBODITEM  varchar(40),
  COSTO       numeric(15,2),
  DTOPORC     numeric(15,2),
  DTOMONTO    numeric(15,2),
  IVAPORC     numeric(15,2),
  IVAMONTO    numeric(15,2),
  CONSUMO     numeric(15,2),
  PRECIO      numeric(15,2),
  SUBTOTAL    numeric(15,2),
  TOTAL       numeric(15,2),
  COSTON      numeric(15,2),
  TOTALN      numeric(15,2),
  LOTE        varchar(15),
  VENCE       date,
  STAND       varchar(15),
  PESOUNIT    numeric(18,4),
  PESOTOT     numeric(18,4),
  VOLUMUNIT   numeric(18,4),
  VOLUMTOT    numeric(18,4),
  TOTALDOC    numeric(15,2),
  IVADOC      numeric(15,2),
  CONSUMODOC  numeric(15,2),
  TOTALMASIMP numeric(15,2),
  TOTALLINEAS numeric(15,2),
  OBS         blob sub_type text,
  DV          varchar(2))
as
declare variable HAY integer;
declare variable PESO numeric(18,4);
declare variable VOLUMEN numeric(18,4);
declare variable PRECIOBASE numeric(15,2);
declare variable FACPRE numeric(18,4);
begin
  HAY = 0;
  for select e.PREF_PRE, e.ENTR_NUMERO, e.ENTR_FECHA, e.ENTR_CONC, e.ENTR_REFER, e.BODE_COD, b.BODE_NOM, e.TERC_NIT,
             coalesce(nullif(trim(e.ENTR_NOMTERC), ''), t.TERC_NOM), e.ENTR_ANULADO, e.ENTR_USUARIO, e.ENTR_ORDEN,
             coalesce(e.ENTR_IMPTOS, 'N'), e.ENTR_OBS, nullif(trim(t.TERC_DV), '')
        from ENTRADAS e
        left join BODEGA b on b.BODE_COD = e.BODE_COD
        left join TERCEROS t on t.TERC_NIT = e.TERC_NIT
       where e.ENTR_ID = :ID
        into :PREF, :NUMERO, :FECHA, :CONCEPTO, :REFER, :CODBODEGA, :NOMBODEGA, :NIT, :NOMTERCERO, :ANULADO, :USUARIO,
             :ORDEN, :IMPTOS, :OBS, :DV
  do
    HAY = 1;
  if (HAY = 0) then
    exit;

  -- The document's totals, the same on every row.
  select coalesce(sum(x.TOTAL - x.IVA - x.CONS), 0), coalesce(sum(x.IVA), 0), coalesce(sum(x.CONS), 0),
         coalesce(sum(x.TOTAL), 0), coalesce(sum(x.PESO), 0), coalesce(sum(x.VOLUMEN), 0)
    from (select coalesce(d.ENDE_TOTAL, 0) as TOTAL, coalesce(d.ENDE_IVAMONTO, 0) as IVA,
                 cast(iif(:IMPTOS = 'N', cast(coalesce(d.ENDE_FACTOR, 1) * coalesce(d.ENDE_CANT, 0) as numeric(18,4)),
                          coalesce(d.ENDE_CANT, 0)) * coalesce(d.ENDE_CONSUMO, 0) as numeric(18,2)) as CONS,
                 cast(cast(coalesce(d.ENDE_FACTOR, 1) * coalesce(d.ENDE_CANT, 0) as numeric(18,4))
                      * coalesce(a.ARTI_PESO, 0) as numeric(18,4)) as PESO,
                 cast(cast(coalesce(d.ENDE_FACTOR, 1) * coalesce(d.ENDE_CANT, 0) as numeric(18,4))
                      * cast(cast(coalesce(a.ARTI_ANCHO, 0) * coalesce(a.ARTI_ALTO, 0) as numeric(18,4))
                             * coalesce(a.ARTI_LARGO, 0) as numeric(18,4)) as numeric(18,4)) as VOLUMEN
            from ENTRADAS_DETALLE d
            left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
           where d.ENTR_ID = :ID) x
    into :TOTALDOC, :IVADOC, :CONSUMODOC, :TOTALLINEAS, :PESOTOT, :VOLUMTOT;
  TOTALMASIMP = TOTALDOC + CONSUMODOC;

  HAY = 0;
  for select d.ENDE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.ENDE_CODBAR), ''), d.ARTI_COD),
             coalesce(nullif(trim(d.ENDE_DESC), ''), a.ARTI_DES), d.ENDE_CANT, d.ENDE_UNIDAD, coalesce(d.ENDE_FACTOR, 1),
             d.BODE_COD, b.BODE_NOM, d.ENDE_COSTO, d.ENDE_DTOPORC, d.ENDE_DTOMONTO, d.ENDE_IVAPORC, d.ENDE_IVAMONTO,
             d.ENDE_CONSUMO, d.ENDE_TOTAL, d.ENDE_COSTON, d.ENDE_TOTALN, d.ENDE_LOTE, d.LOTE_VENCE, d.ENDE_STAND,
             coalesce(a.ARTI_PESO, 0),
             cast(cast(coalesce(a.ARTI_ANCHO, 0) * coalesce(a.ARTI_ALTO, 0) as numeric(18,4))
                  * coalesce(a.ARTI_LARGO, 0) as numeric(18,4)),
             coalesce(a.ARTI_PRECIO, 0), coalesce(u.UNAR_FACPRE, 1)
        from ENTRADAS_DETALLE d
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
        left join BODEGA b on b.BODE_COD = d.BODE_COD
        left join UNIDAD_ARTICULO u on u.ARTI_COD = d.ARTI_COD and u.UNAR_UNIDAD = d.ENDE_UNIDAD
       where d.ENTR_ID = :ID
       order by d.ENDE_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :FACTOR, :BODITEM, :NOMBODITEM, :COSTO, :DTOPORC,
             :DTOMONTO, :IVAPORC, :IVAMONTO, :CONSUMO, :TOTAL, :COSTON, :TOTALN, :LOTE, :VENCE, :STAND, :PESO, :VOLUMEN,
             :PRECIOBASE, :FACPRE
  do
  begin
    HAY = 1;
    CANT = coalesce(CANT, 0);
    COSTO = coalesce(COSTO, 0);
    DTOPORC = coalesce(DTOPORC, 0);
    IVAPORC = coalesce(IVAPORC, 0);
    IVAMONTO = coalesce(IVAMONTO, 0);
    TOTAL = coalesce(TOTAL, 0);
    -- The discount the line's amounts were worked out with, when the line does not carry it.
    if (coalesce(DTOMONTO, 0) = 0) then
      DTOMONTO = cast(cast(CANT * COSTO as numeric(18,4)) * DTOPORC / 100 as numeric(15,2));
    CONSUMO = cast(iif(IMPTOS = 'N', cast(FACTOR * CANT as numeric(18,4)), CANT) * coalesce(CONSUMO, 0) as numeric(15,2));
    SUBTOTAL = TOTAL - IVAMONTO - CONSUMO;
    -- Weight, volume and price of one unit of the line's unit.
    PESOUNIT = cast(PESO * FACTOR as numeric(18,4));
    VOLUMUNIT = cast(VOLUMEN * FACTOR as numeric(18,4));
    PRECIO = cast(PRECIOBASE * FACPRE as numeric(15,2));
    suspend;
  end

  if (HAY = 0) then
    suspend;
end^

set term ; ^
