-- The print data of the purchase documents: what the layout engine draws a purchase invoice (21), a
-- supplier remission (22) and a purchase return (24) with: one row per live line in line order, the
-- document's own columns repeated on every row; a document without live lines answers one row with empty
-- line columns, an id that is no document none. The procedures only read; the role runs them without a
-- grant of its own. docs/compras.md ("The prints") tells every column.

-- The sales projects (the billing module's): the cost centre a document's project number (NEGOCIO)
-- stands for. Read only here.
create table PROYECTOS_VENTAS (
  PRVT_NUMERO  varchar(8) not null,
  PRVT_NOMBRE  varchar(60),
  PRVT_PROY    varchar(4),
  PRVT_CENTRO  varchar(4),
  PRVT_SUBC    varchar(4),
  constraint PK_PROYECTOS_VENTAS primary key (PRVT_NUMERO)
);

set term ^ ;

-- The supplier of a purchase document as its print shows it: the third party's name, check digit and
-- address data, the supplier's own code and its group.
create or alter procedure IMPR_COMPRA_PROVEEDOR (NIT varchar(20))
returns (DV varchar(2), NOMTERCERO varchar(60), CODIGOPR varchar(20), ZONACOD varchar(2), ZONANOM varchar(60),
         DIRECCION varchar(60), CIUDAD varchar(40), TELEFONO varchar(40), CONTACTO varchar(60), FAX varchar(25))
as
begin
  select T.TERC_DV, T.TERC_NOM, T.TERC_DIR, coalesce(nullif(trim(T.TERC_CIU), ''), C.CIUD_NOM), T.TERC_TEL,
         T.TERC_CONTACTO, T.TERC_FAX, P.PROV_COD, P.GRPR_COD, G.GRPR_NOM
    from TERCEROS T
    left join CIUDADES C on C.CIUD_COD = T.CIUD_COD
    left join PROVEEDORES P on P.TERC_NIT = T.TERC_NIT
    left join GRUPOS_PROVEEDORES G on G.GRPR_COD = P.GRPR_COD
   where T.TERC_NIT = :NIT
    into :DV, :NOMTERCERO, :DIRECCION, :CIUDAD, :TELEFONO, :CONTACTO, :FAX, :CODIGOPR, :ZONACOD, :ZONANOM;
  suspend;
end^

-- The live lines of purchase document ID of type TIPO (an invoice 21, a remission 22 or a return 24) in one
-- shape, for their prints, in line order. STAND and CODPROV are the line's (a return keeps neither: null).
-- A procedure, not a view: the lines' notes are text blobs, and what reads them is made again whole by the
-- schema scripts when a stored company's text changes character set.
create or alter procedure LINEAS_COMPRA_IMPRESION (TIPO integer, ID integer)
returns (ITEM integer, ARTI_COD varchar(15), CODBAR varchar(15), CODPROV varchar(15), DESCRIPCION varchar(255),
         REFERENCIA varchar(60), STAND varchar(15), CANT numeric(18,4), LOTE varchar(15), UNIDAD varchar(8),
         BODE_COD char(2), PRUNIT numeric(15,2), DTOPORC numeric(15,2), DTOMONTO numeric(15,2), IVAPORC numeric(15,2),
         IVAMONTO numeric(15,2), CONSUMO numeric(15,2), TOTAL numeric(15,2), OBS blob sub_type text)
as
begin
  if (TIPO = 21) then
    for select FCDE_ITEM, ARTI_COD, FCDE_CODBAR, FCDE_CODPROV, FCDE_DESC, FCDE_REFERENCIA, FCDE_STAND, FCDE_CANT,
               FCDE_LOTE, FCDE_UNIDAD, BODE_COD, FCDE_PRUNIT, FCDE_DTOPORC, FCDE_DTOMONTO, FCDE_IVAPORC, FCDE_IVAMONTO,
               FCDE_CONSUMO, FCDE_TOTAL, FCDE_OBS
          from FACTURAS_COMPRAS_DETALLE where FACO_ID = :ID and FCDE_ANULADO = 'N' order by FCDE_ITEM
          into :ITEM, :ARTI_COD, :CODBAR, :CODPROV, :DESCRIPCION, :REFERENCIA, :STAND, :CANT, :LOTE, :UNIDAD, :BODE_COD,
               :PRUNIT, :DTOPORC, :DTOMONTO, :IVAPORC, :IVAMONTO, :CONSUMO, :TOTAL, :OBS do
      suspend;
  else if (TIPO = 22) then
    for select RPVD_ITEM, ARTI_COD, RPVD_CODBAR, RPVD_CODPROV, RPVD_DESC, RPVD_REFERENCIA, null, RPVD_CANT, RPVD_LOTE,
               RPVD_UNIDAD, BODE_COD, RPVD_PRUNIT, RPVD_DTOPORC, RPVD_DTOMONTO, RPVD_IVAPORC, RPVD_IVAMONTO, RPVD_CONSUMO,
               RPVD_TOTAL, RPVD_OBS
          from REMISION_PROVEEDOR_DET where REPR_ID = :ID and RPVD_ANULADO = 'N' order by RPVD_ITEM
          into :ITEM, :ARTI_COD, :CODBAR, :CODPROV, :DESCRIPCION, :REFERENCIA, :STAND, :CANT, :LOTE, :UNIDAD, :BODE_COD,
               :PRUNIT, :DTOPORC, :DTOMONTO, :IVAPORC, :IVAMONTO, :CONSUMO, :TOTAL, :OBS do
      suspend;
  else if (TIPO = 24) then
    for select DVCD_ITEM, ARTI_COD, DVCD_CODBAR, null, DVCD_DESC, DVCD_REFERENCIA, null, DVCD_CANT, DVCD_LOTE,
               DVCD_UNIDAD, BODE_COD, DVCD_PRUNIT, DVCD_DTOPORC, DVCD_DTOMONTO, DVCD_IVAPORC, DVCD_IVAMONTO, DVCD_CONSUMO,
               DVCD_TOTAL, DVCD_OBS
          from DEVOLUCIONES_COMPRAS_DET where DVCO_ID = :ID and DVCD_ANULADO = 'N' order by DVCD_ITEM
          into :ITEM, :ARTI_COD, :CODBAR, :CODPROV, :DESCRIPCION, :REFERENCIA, :STAND, :CANT, :LOTE, :UNIDAD, :BODE_COD,
               :PRUNIT, :DTOPORC, :DTOMONTO, :IVAPORC, :IVAMONTO, :CONSUMO, :TOTAL, :OBS do
      suspend;
end^

-- The sums of a purchase document's live lines: the consumption tax, the value before VAT of the lines
-- without (SUMAEX) and with VAT (SUMAGR), and the value and VAT of each VAT rate, the lowest first.
create or alter procedure IMPR_COMPRA_SUMAS (TIPO integer, ID integer)
returns (TOTCONSUMO numeric(15,2), SUMAEX numeric(15,2), SUMAGR numeric(15,2), SUMA1 numeric(15,2), SUMA2 numeric(15,2),
         SUMA3 numeric(15,2), IVA1 numeric(15,2), IVA2 numeric(15,2), IVA3 numeric(15,2))
as
declare N integer;
declare R numeric(15,2);
declare V numeric(15,2);
declare I numeric(15,2);
begin
  select coalesce(sum(CONSUMO), 0),
         coalesce(sum(iif(coalesce(IVAPORC, 0) = 0, TOTAL - coalesce(IVAMONTO, 0), 0)), 0),
         coalesce(sum(iif(coalesce(IVAPORC, 0) <> 0, TOTAL - coalesce(IVAMONTO, 0), 0)), 0)
    from LINEAS_COMPRA_IMPRESION(:TIPO, :ID)
    into :TOTCONSUMO, :SUMAEX, :SUMAGR;
  SUMA1 = 0; SUMA2 = 0; SUMA3 = 0; IVA1 = 0; IVA2 = 0; IVA3 = 0;
  N = 0;
  for select IVAPORC, sum(TOTAL - coalesce(IVAMONTO, 0)), sum(coalesce(IVAMONTO, 0))
        from LINEAS_COMPRA_IMPRESION(:TIPO, :ID) where coalesce(IVAPORC, 0) <> 0
       group by IVAPORC order by IVAPORC
        into :R, :V, :I do
  begin
    N = N + 1;
    if (N = 1) then begin SUMA1 = V; IVA1 = I; end
    else if (N = 2) then begin SUMA2 = V; IVA2 = I; end
    else if (N = 3) then begin SUMA3 = V; IVA3 = I; end
  end
  suspend;
end^

-- The live lines of a purchase document in line order as its print shows them, with their items:
-- ARTIDES the line's description, else the item's; PRNETO the unit price less the unit discount;
-- SUBTOTIT the line's total less its VAT and consumption tax, SUBTOTITCON its total; STAND the line's,
-- else the item's shelf place in the line's warehouse (BODEGA, the document's, when the line names
-- none). A document without live lines answers one row with every column empty.
create or alter procedure IMPR_COMPRA_LINEAS (TIPO integer, ID integer, BODEGA char(2))
returns (
  ITEM integer, ARTICULO varchar(15), CODBAR varchar(15), ARTIPROV varchar(15), ARTIDES varchar(255),
  REFITEM varchar(60), STAND varchar(20), CANT numeric(18,4), LOTE varchar(20), UNIDAD varchar(8), BODITEM char(2),
  PRUNIT numeric(15,2), DTOITPORC numeric(15,2), DTOITMONTO numeric(15,2), PRNETO numeric(15,2),
  IVAPORC numeric(15,2), IVAITMONTO numeric(15,2), CONSUMO numeric(15,2), TOTAL numeric(15,2),
  SUBTOTIT numeric(15,2), SUBTOTITCON numeric(15,2), OBSITEM blob sub_type text,
  FAMILIA varchar(2), GRUPO varchar(3), SUBGRUPO varchar(3), MARCA varchar(3), SUBMARCA varchar(4),
  NOMFAMI varchar(60), NOMGRUPO varchar(60), NOMSUBG varchar(60), NOMMARC varchar(60), NOMSUBM varchar(60),
  PESO numeric(15,4), ANCHO numeric(15,4), ALTO numeric(15,4), LARGO numeric(15,4))
as
declare N integer;
begin
  N = 0;
  for select L.ITEM, L.ARTI_COD, L.CODBAR, L.CODPROV, coalesce(nullif(trim(L.DESCRIPCION), ''), A.ARTI_DES), L.REFERENCIA,
             coalesce(nullif(trim(L.STAND), ''),
                      (select S.STAND_COD from STANDS S
                        where S.ARTI_COD = L.ARTI_COD and S.STAND_BODEGA = coalesce(L.BODE_COD, :BODEGA))),
             L.CANT, L.LOTE, L.UNIDAD, L.BODE_COD, L.PRUNIT, L.DTOPORC, L.DTOMONTO, L.IVAPORC, L.IVAMONTO, L.CONSUMO,
             L.TOTAL, L.OBS, A.FAIN_COD, A.GRIN_COD, A.SGIN_COD, A.MARC_COD, A.ARTI_SUBM, FA.FAIN_NOM, GR.GRIN_NOM,
             SG.SGIN_NOM, MA.MARC_NOM, SM.SUBM_NOM, A.ARTI_PESO, A.ARTI_ANCHO, A.ARTI_ALTO, A.ARTI_LARGO
        from LINEAS_COMPRA_IMPRESION(:TIPO, :ID) L
        left join ARTICULO A on A.ARTI_COD = L.ARTI_COD
        left join FAMILIA_INVENTARIO FA on FA.FAIN_COD = A.FAIN_COD
        left join GRUPO_INVENTARIO GR on GR.FAIN_COD = A.FAIN_COD and GR.GRIN_COD = A.GRIN_COD
        left join SUBGRUPO_INVENTARIO SG on SG.FAIN_COD = A.FAIN_COD and SG.GRIN_COD = A.GRIN_COD and SG.SGIN_COD = A.SGIN_COD
        left join MARCAS MA on MA.MARC_COD = A.MARC_COD
        left join SUBMARCA SM on SM.MARC_COD = A.MARC_COD and SM.SUBM_COD = A.ARTI_SUBM
       order by L.ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIPROV, :ARTIDES, :REFITEM, :STAND, :CANT, :LOTE, :UNIDAD, :BODITEM, :PRUNIT,
             :DTOITPORC, :DTOITMONTO, :IVAPORC, :IVAITMONTO, :CONSUMO, :TOTAL, :OBSITEM, :FAMILIA, :GRUPO, :SUBGRUPO,
             :MARCA, :SUBMARCA, :NOMFAMI, :NOMGRUPO, :NOMSUBG, :NOMMARC, :NOMSUBM, :PESO, :ANCHO, :ALTO, :LARGO do
  begin
    N = N + 1;
    PRNETO = coalesce(PRUNIT, 0) - coalesce(DTOITMONTO, 0);
    SUBTOTITCON = TOTAL;
    SUBTOTIT = coalesce(TOTAL, 0) - coalesce(IVAITMONTO, 0) - coalesce(CONSUMO, 0);
    suspend;
  end
  if (N = 0) then
    suspend;
end^

-- A purchase invoice as its print draws it (IMPR_COMPRA_LINEAS gives its lines, IMPR_COMPRA_SUMAS its
-- sums). SUBTOTAL = total - extra - VAT - additional + foot discount (the lines' value before VAT, their
-- consumption tax included); TOTALPAGAR = total less the source, VAT and municipal withholdings;
-- DIASVENCE the days from the date to the due date; SIMPLIFICADO "SIMPLIFICADO" or "COMUN".
create or alter procedure IMPR_FACTCOMP (ID integer)
returns (
  PREF varchar(4), NUMERO varchar(6), FECHA date, VENCE date, DIASVENCE integer,
  NIT varchar(20), DV varchar(2), NOMTERCERO varchar(60), SIMPLIFICADO varchar(15), CODIGOPR varchar(20),
  ZONACOD varchar(2), ZONANOM varchar(60), DIRECCION varchar(60), CIUDAD varchar(40), TELEFONO varchar(40),
  CONTACTO varchar(60), FAX varchar(25), CODBODEGA char(2), NOMBODEGA varchar(40), NUMPROV varchar(10),
  COTIZACION varchar(30), PEDIDO varchar(30), REMISION varchar(30), NEGOCIO varchar(8), OBS blob sub_type text,
  SUBTOTAL numeric(15,2), DTOPORC numeric(15,2), DTOMONTO numeric(15,2), ADICIONAL numeric(15,2),
  IVAMONTO numeric(15,2), EXTRA numeric(15,2),
  RTEFTEPORC numeric(15,2), RTEFTEMONTO numeric(15,2), RTEIVAPORC numeric(15,2), RTEIVAMONTO numeric(15,2),
  RTEICAPORC numeric(15,2), RTEICAMONTO numeric(15,2), RTECREE numeric(15,2), RTECREEM numeric(15,2),
  DTOFPORC numeric(15,2), DTOFMONTO numeric(15,2), FECHADTO date,
  TOTALFAC numeric(15,2), TOTALPAGAR numeric(15,2), TOTCONSUMO numeric(15,2), FOMENTO numeric(15,2),
  DEGUELLO numeric(15,2),
  SUMA1 numeric(15,2), SUMA2 numeric(15,2), SUMA3 numeric(15,2), SUMAEX numeric(15,2), SUMAGR numeric(15,2),
  IVA1 numeric(15,2), IVA2 numeric(15,2), IVA3 numeric(15,2),
  ITEM integer, ARTICULO varchar(15), CODBAR varchar(15), ARTIPROV varchar(15), ARTIDES varchar(255),
  REFITEM varchar(60), STAND varchar(20), CANT numeric(18,4), LOTE varchar(15), UNIDAD varchar(8), BODITEM char(2),
  PRUNIT numeric(15,2), DTOITPORC numeric(15,2), DTOITMONTO numeric(15,2), PRNETO numeric(15,2),
  IVAPORC numeric(15,2), IVAITMONTO numeric(15,2), CONSUMO numeric(15,2), TOTAL numeric(15,2),
  SUBTOTIT numeric(15,2), SUBTOTITCON numeric(15,2), OBSITEM blob sub_type text,
  FAMILIA varchar(2), GRUPO varchar(3), SUBGRUPO varchar(3), MARCA varchar(3), SUBMARCA varchar(4),
  NOMFAMI varchar(60), NOMGRUPO varchar(60), NOMSUBG varchar(60), NOMMARC varchar(60), NOMSUBM varchar(60),
  PESO numeric(15,4), ANCHO numeric(15,4), ALTO numeric(15,4), LARGO numeric(15,4))
as
begin
  select PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE, TERC_NIT, iif(FACO_SIMPLIFICADO = 'S', 'SIMPLIFICADO', 'COMUN'),
         BODE_COD, FACO_NUMPROV, FACO_COTIZACI, FACO_ORDEN, FACO_REMISION, FACO_NEGOCIO, FACO_OBS,
         FACO_DTOPORC, FACO_DTOMONTO, FACO_ADICIONAL, FACO_IVAMONTO, FACO_EXTRA,
         FACO_RTFTEPORC, FACO_RTFTEMONTO, FACO_RTIVAPOR, FACO_RTIVAMONTO, FACO_RTICAPOR, FACO_RTICAMONTO,
         FACO_RTCREE, FACO_RTCREEM, FACO_DTOFPOR, FACO_DTOFMONTO, FACO_DTOFFECHA, FACO_TOTAL, FACO_FOMENTO,
         FACO_DEGUELLO
    from FACTURAS_COMPRA where FACO_ID = :ID
    into :PREF, :NUMERO, :FECHA, :VENCE, :NIT, :SIMPLIFICADO, :CODBODEGA, :NUMPROV, :COTIZACION, :PEDIDO, :REMISION,
         :NEGOCIO, :OBS, :DTOPORC, :DTOMONTO, :ADICIONAL, :IVAMONTO, :EXTRA, :RTEFTEPORC, :RTEFTEMONTO, :RTEIVAPORC,
         :RTEIVAMONTO, :RTEICAPORC, :RTEICAMONTO, :RTECREE, :RTECREEM, :DTOFPORC, :DTOFMONTO, :FECHADTO, :TOTALFAC,
         :FOMENTO, :DEGUELLO;
  if (row_count = 0) then
    exit;
  DIASVENCE = iif(VENCE is null, null, VENCE - FECHA);
  select DV, NOMTERCERO, CODIGOPR, ZONACOD, ZONANOM, DIRECCION, CIUDAD, TELEFONO, CONTACTO, FAX
    from IMPR_COMPRA_PROVEEDOR(:NIT)
    into :DV, :NOMTERCERO, :CODIGOPR, :ZONACOD, :ZONANOM, :DIRECCION, :CIUDAD, :TELEFONO, :CONTACTO, :FAX;
  NOMBODEGA = (select BODE_NOM from BODEGA where BODE_COD = :CODBODEGA);
  SUBTOTAL = coalesce(TOTALFAC, 0) - coalesce(EXTRA, 0) - coalesce(IVAMONTO, 0) - coalesce(ADICIONAL, 0)
             + coalesce(DTOMONTO, 0);
  select TOTCONSUMO, SUMAEX, SUMAGR, SUMA1, SUMA2, SUMA3, IVA1, IVA2, IVA3 from IMPR_COMPRA_SUMAS(21, :ID)
    into :TOTCONSUMO, :SUMAEX, :SUMAGR, :SUMA1, :SUMA2, :SUMA3, :IVA1, :IVA2, :IVA3;
  TOTALPAGAR = coalesce(TOTALFAC, 0) - coalesce(RTEFTEMONTO, 0) - coalesce(RTEIVAMONTO, 0) - coalesce(RTEICAMONTO, 0);
  for select ITEM, ARTICULO, CODBAR, ARTIPROV, ARTIDES, REFITEM, STAND, CANT, LOTE, UNIDAD, BODITEM, PRUNIT,
             DTOITPORC, DTOITMONTO, PRNETO, IVAPORC, IVAITMONTO, CONSUMO, TOTAL, SUBTOTIT, SUBTOTITCON, OBSITEM,
             FAMILIA, GRUPO, SUBGRUPO, MARCA, SUBMARCA, NOMFAMI, NOMGRUPO, NOMSUBG, NOMMARC, NOMSUBM, PESO,
             ANCHO, ALTO, LARGO
        from IMPR_COMPRA_LINEAS(21, :ID, :CODBODEGA)
        into :ITEM, :ARTICULO, :CODBAR, :ARTIPROV, :ARTIDES, :REFITEM, :STAND, :CANT, :LOTE, :UNIDAD, :BODITEM,
             :PRUNIT, :DTOITPORC, :DTOITMONTO, :PRNETO, :IVAPORC, :IVAITMONTO, :CONSUMO, :TOTAL, :SUBTOTIT,
             :SUBTOTITCON, :OBSITEM, :FAMILIA, :GRUPO, :SUBGRUPO, :MARCA, :SUBMARCA, :NOMFAMI, :NOMGRUPO,
             :NOMSUBG, :NOMMARC, :NOMSUBM, :PESO, :ANCHO, :ALTO, :LARGO do
    suspend;
end^

-- A supplier remission as its print draws it: the invoice's columns that a remission has (no due date,
-- regime, withholdings, remission reference or financial discount), the same rules.
create or alter procedure IMPR_REMIPROV (ID integer)
returns (
  PREF varchar(4), NUMERO varchar(6), FECHA date,
  NIT varchar(20), DV varchar(2), NOMTERCERO varchar(60), CODIGOPR varchar(20),
  ZONACOD varchar(2), ZONANOM varchar(60), DIRECCION varchar(60), CIUDAD varchar(40), TELEFONO varchar(40),
  CONTACTO varchar(60), FAX varchar(25), CODBODEGA char(2), NOMBODEGA varchar(40), NUMPROV varchar(10),
  COTIZACION varchar(30), PEDIDO varchar(30), NEGOCIO varchar(8), OBS blob sub_type text,
  SUBTOTAL numeric(15,2), DTOPORC numeric(15,2), DTOMONTO numeric(15,2), ADICIONAL numeric(15,2),
  IVAMONTO numeric(15,2), EXTRA numeric(15,2), TOTALFAC numeric(15,2),
  SUMA1 numeric(15,2), SUMA2 numeric(15,2), SUMA3 numeric(15,2), SUMAEX numeric(15,2), SUMAGR numeric(15,2),
  IVA1 numeric(15,2), IVA2 numeric(15,2), IVA3 numeric(15,2),
  ITEM integer, ARTICULO varchar(15), CODBAR varchar(15), ARTIPROV varchar(15), ARTIDES varchar(255),
  STAND varchar(20), CANT numeric(18,4), LOTE varchar(15), UNIDAD varchar(8), BODITEM char(2),
  PRUNIT numeric(15,2), DTOITPORC numeric(15,2), DTOITMONTO numeric(15,2), PRNETO numeric(15,2),
  IVAPORC numeric(15,2), IVAITMONTO numeric(15,2), CONSUMO numeric(15,2), TOTAL numeric(15,2),
  OBSITEM blob sub_type text,
  FAMILIA varchar(2), GRUPO varchar(3), SUBGRUPO varchar(3), MARCA varchar(3), SUBMARCA varchar(4),
  NOMFAMI varchar(60), NOMGRUPO varchar(60), NOMSUBG varchar(60), NOMMARC varchar(60), NOMSUBM varchar(60),
  PESO numeric(15,4), ANCHO numeric(15,4), ALTO numeric(15,4), LARGO numeric(15,4))
as
begin
  select PREF_PRE, REPR_NUMERO, REPR_FECHA, TERC_NIT, BODE_COD, REPR_NUMPROV, REPR_COTIZACI, REPR_ORDEN, REPR_NEGOCIO,
         REPR_OBS, REPR_DTOPORC, REPR_DTOMONTO, REPR_ADICIONAL, REPR_IVAMONTO, REPR_EXTRA, REPR_TOTAL
    from REMISION_PROVEEDOR where REPR_ID = :ID
    into :PREF, :NUMERO, :FECHA, :NIT, :CODBODEGA, :NUMPROV, :COTIZACION, :PEDIDO, :NEGOCIO, :OBS, :DTOPORC, :DTOMONTO,
         :ADICIONAL, :IVAMONTO, :EXTRA, :TOTALFAC;
  if (row_count = 0) then
    exit;
  select DV, NOMTERCERO, CODIGOPR, ZONACOD, ZONANOM, DIRECCION, CIUDAD, TELEFONO, CONTACTO, FAX
    from IMPR_COMPRA_PROVEEDOR(:NIT)
    into :DV, :NOMTERCERO, :CODIGOPR, :ZONACOD, :ZONANOM, :DIRECCION, :CIUDAD, :TELEFONO, :CONTACTO, :FAX;
  NOMBODEGA = (select BODE_NOM from BODEGA where BODE_COD = :CODBODEGA);
  SUBTOTAL = coalesce(TOTALFAC, 0) - coalesce(EXTRA, 0) - coalesce(IVAMONTO, 0) - coalesce(ADICIONAL, 0)
             + coalesce(DTOMONTO, 0);
  select SUMAEX, SUMAGR, SUMA1, SUMA2, SUMA3, IVA1, IVA2, IVA3 from IMPR_COMPRA_SUMAS(22, :ID)
    into :SUMAEX, :SUMAGR, :SUMA1, :SUMA2, :SUMA3, :IVA1, :IVA2, :IVA3;
  for select ITEM, ARTICULO, CODBAR, ARTIPROV, ARTIDES, STAND, CANT, LOTE, UNIDAD, BODITEM, PRUNIT, DTOITPORC,
             DTOITMONTO, PRNETO, IVAPORC, IVAITMONTO, CONSUMO, TOTAL, OBSITEM, FAMILIA, GRUPO, SUBGRUPO, MARCA,
             SUBMARCA, NOMFAMI, NOMGRUPO, NOMSUBG, NOMMARC, NOMSUBM, PESO, ANCHO, ALTO, LARGO
        from IMPR_COMPRA_LINEAS(22, :ID, :CODBODEGA)
        into :ITEM, :ARTICULO, :CODBAR, :ARTIPROV, :ARTIDES, :STAND, :CANT, :LOTE, :UNIDAD, :BODITEM, :PRUNIT,
             :DTOITPORC, :DTOITMONTO, :PRNETO, :IVAPORC, :IVAITMONTO, :CONSUMO, :TOTAL, :OBSITEM, :FAMILIA,
             :GRUPO, :SUBGRUPO, :MARCA, :SUBMARCA, :NOMFAMI, :NOMGRUPO, :NOMSUBG, :NOMMARC, :NOMSUBM, :PESO,
             :ANCHO, :ALTO, :LARGO do
    suspend;
end^

-- A purchase return as its print draws it: the remission's columns less the quotation, order, supplier
-- item code and shelf place, with the return's withholdings, TOTALPAGAR, TOTCONSUMO and DEGUELLO as the
-- invoice's, FACTURA (the invoice it returns) and NUMPROV (that invoice's supplier number).
create or alter procedure IMPR_DEVOLPROV (ID integer)
returns (
  PREF varchar(4), NUMERO varchar(6), FECHA date,
  NIT varchar(20), DV varchar(2), NOMTERCERO varchar(60), CODIGOPR varchar(20),
  ZONACOD varchar(2), ZONANOM varchar(60), DIRECCION varchar(60), CIUDAD varchar(40), TELEFONO varchar(40),
  CONTACTO varchar(60), FAX varchar(25), CODBODEGA char(2), NOMBODEGA varchar(40), NUMPROV varchar(30),
  FACTURA varchar(30), NEGOCIO varchar(8), OBS blob sub_type text,
  SUBTOTAL numeric(15,2), DTOPORC numeric(15,2), DTOMONTO numeric(15,2), ADICIONAL numeric(15,2),
  IVAMONTO numeric(15,2), EXTRA numeric(15,2),
  RTEFTEPORC numeric(15,2), RTEFTEMONTO numeric(15,2), RTEIVAPORC numeric(15,2), RTEIVAMONTO numeric(15,2),
  RTEICAPORC numeric(15,2), RTEICAMONTO numeric(15,2), RTECREE numeric(15,2), RTECREEM numeric(15,2),
  TOTALFAC numeric(15,2), TOTALPAGAR numeric(15,2), TOTCONSUMO numeric(15,2), DEGUELLO numeric(15,2),
  SUMA1 numeric(15,2), SUMA2 numeric(15,2), SUMA3 numeric(15,2), SUMAEX numeric(15,2), SUMAGR numeric(15,2),
  IVA1 numeric(15,2), IVA2 numeric(15,2), IVA3 numeric(15,2),
  ITEM integer, ARTICULO varchar(15), CODBAR varchar(15), ARTIDES varchar(255),
  CANT numeric(18,4), LOTE varchar(20), UNIDAD varchar(8), BODITEM char(2),
  PRUNIT numeric(15,2), DTOITPORC numeric(15,2), DTOITMONTO numeric(15,2), PRNETO numeric(15,2),
  IVAPORC numeric(15,2), IVAITMONTO numeric(15,2), CONSUMO numeric(15,2), TOTAL numeric(15,2),
  OBSITEM blob sub_type text,
  FAMILIA varchar(2), GRUPO varchar(3), SUBGRUPO varchar(3), MARCA varchar(3), SUBMARCA varchar(4),
  NOMFAMI varchar(60), NOMGRUPO varchar(60), NOMSUBG varchar(60), NOMMARC varchar(60), NOMSUBM varchar(60),
  PESO numeric(15,4), ANCHO numeric(15,4), ALTO numeric(15,4), LARGO numeric(15,4))
as
declare FACTID integer;
begin
  select PREF_PRE, DVCO_NUMERO, DVCO_FECHA, TERC_NIT, BODE_COD, DVCO_FACTURA, DVCO_FACTID, DVCO_NEGOCIO, DVCO_OBS,
         DVCO_DTOPORC, DVCO_DTOMONTO, DVCO_ADICIONAL, DVCO_IVAMONTO, DVCO_EXTRA,
         DVCO_RTFTEPORC, DVCO_RTFTEMONTO, DVCO_RTIVAPORC, DVCO_RTIVAMONTO, DVCO_RTICAPORC, DVCO_RTICAMONTO,
         DVCO_RTCREE, DVCO_RTCREEM, DVCO_TOTAL, DVCO_DEGUELLO
    from DEVOLUCIONES_COMPRAS where DVCO_ID = :ID
    into :PREF, :NUMERO, :FECHA, :NIT, :CODBODEGA, :FACTURA, :FACTID, :NEGOCIO, :OBS, :DTOPORC, :DTOMONTO, :ADICIONAL,
         :IVAMONTO, :EXTRA, :RTEFTEPORC, :RTEFTEMONTO, :RTEIVAPORC, :RTEIVAMONTO, :RTEICAPORC, :RTEICAMONTO, :RTECREE,
         :RTECREEM, :TOTALFAC, :DEGUELLO;
  if (row_count = 0) then
    exit;
  NUMPROV = (select FACO_NUMPROV from FACTURAS_COMPRA where FACO_ID = :FACTID);
  select DV, NOMTERCERO, CODIGOPR, ZONACOD, ZONANOM, DIRECCION, CIUDAD, TELEFONO, CONTACTO, FAX
    from IMPR_COMPRA_PROVEEDOR(:NIT)
    into :DV, :NOMTERCERO, :CODIGOPR, :ZONACOD, :ZONANOM, :DIRECCION, :CIUDAD, :TELEFONO, :CONTACTO, :FAX;
  NOMBODEGA = (select BODE_NOM from BODEGA where BODE_COD = :CODBODEGA);
  SUBTOTAL = coalesce(TOTALFAC, 0) - coalesce(EXTRA, 0) - coalesce(IVAMONTO, 0) - coalesce(ADICIONAL, 0)
             + coalesce(DTOMONTO, 0);
  select TOTCONSUMO, SUMAEX, SUMAGR, SUMA1, SUMA2, SUMA3, IVA1, IVA2, IVA3 from IMPR_COMPRA_SUMAS(24, :ID)
    into :TOTCONSUMO, :SUMAEX, :SUMAGR, :SUMA1, :SUMA2, :SUMA3, :IVA1, :IVA2, :IVA3;
  TOTALPAGAR = coalesce(TOTALFAC, 0) - coalesce(RTEFTEMONTO, 0) - coalesce(RTEIVAMONTO, 0) - coalesce(RTEICAMONTO, 0);
  for select ITEM, ARTICULO, CODBAR, ARTIDES, CANT, LOTE, UNIDAD, BODITEM, PRUNIT, DTOITPORC, DTOITMONTO, PRNETO,
             IVAPORC, IVAITMONTO, CONSUMO, TOTAL, OBSITEM, FAMILIA, GRUPO, SUBGRUPO, MARCA, SUBMARCA, NOMFAMI,
             NOMGRUPO, NOMSUBG, NOMMARC, NOMSUBM, PESO, ANCHO, ALTO, LARGO
        from IMPR_COMPRA_LINEAS(24, :ID, :CODBODEGA)
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :LOTE, :UNIDAD, :BODITEM, :PRUNIT, :DTOITPORC,
             :DTOITMONTO, :PRNETO, :IVAPORC, :IVAITMONTO, :CONSUMO, :TOTAL, :OBSITEM, :FAMILIA, :GRUPO,
             :SUBGRUPO, :MARCA, :SUBMARCA, :NOMFAMI, :NOMGRUPO, :NOMSUBG, :NOMMARC, :NOMSUBM, :PESO, :ANCHO,
             :ALTO, :LARGO do
    suspend;
end^

-- A purchase order as its print draws it: one row per live line whose warehouse lies between DESDE and
-- HASTA (text comparison, both included), in line order, the order's own columns repeated on every row. A
-- line belongs to the range by its own warehouse (BODITEM: the line's BODE_COD, the order's when the line
-- names none), so an order whose lines go to several warehouses prints one document per warehouse when
-- asked. An order without live lines answers one row with empty line columns; lines, but none in the
-- range, no row; an id that is no order none. The sums (SUMA1..3, SUMAEX, SUMAGR, IVA1..3) are the whole
-- order's, as its total is. BOD1..BOD9, BOD0 are the order's line warehouses in code order (the first
-- ten); CANTB<n> is the line's quantity under the warehouse BOD<n> that is its own, empty under the
-- others. ENTREGA is the delivery terms (ORDC_DESPACHO), CONDENTREGA the delivery conditions, MONEDA the
-- currency's name. docs/compras.md ("The purchase order's print").
create or alter procedure IMPR_ORDENCMP (ID integer, DESDE varchar(2), HASTA varchar(2))
returns (
  PREF varchar(4), NUMERO varchar(6), FECHA date, DIASVENCE integer, VENCE date, DIASPAGO integer, FECPAGO date,
  DIASLLEGA integer, FECLLEGA date,
  NIT varchar(20), DV varchar(2), NOMTERCERO varchar(60), CODIGOPR varchar(20), ZONACOD varchar(2), ZONANOM varchar(60),
  DIRECCION varchar(60), CIUDAD varchar(40), TELEFONO varchar(40), CONTACTO varchar(60), FAX varchar(25),
  CODBODEGA char(2), NOMBODEGA varchar(40), COTIZACION varchar(30), NEGOCIO varchar(8), MONEDA varchar(60),
  CONDENTREGA varchar(255), TERMINOSPAGO varchar(1024), ENTREGA varchar(1024), APROBADO char(1),
  OBS blob sub_type text,
  SUBTOTAL numeric(15,2), DTOPORC numeric(15,2), DTOMONTO numeric(15,2), ADICIONAL numeric(15,2),
  IVAMONTO numeric(15,2), EXTRA numeric(15,2), DTOFPORC numeric(15,2), DTOFMONTO numeric(15,2), FECHADTO date,
  TOTALFAC numeric(15,2), TOTALPAGAR numeric(15,2),
  RTEFTEPORC numeric(15,4), RTEFTEMONTO numeric(15,2), RTEIVAPORC numeric(15,4), RTEIVAMONTO numeric(15,2),
  RTEICAPORC numeric(15,4), RTEICAMONTO numeric(15,2), RTECREE numeric(15,4), RTECREEM numeric(15,2),
  SUMA1 numeric(15,2), SUMA2 numeric(15,2), SUMA3 numeric(15,2), SUMAEX numeric(15,2), SUMAGR numeric(15,2),
  IVA1 numeric(15,2), IVA2 numeric(15,2), IVA3 numeric(15,2),
  ITEM integer, ARTICULO varchar(15), CODBAR varchar(15), ARTIPROV varchar(15), ARTIDES varchar(255),
  CANT numeric(18,4), UNIDAD varchar(8), BODITEM char(2),
  BOD1 char(2), BOD2 char(2), BOD3 char(2), BOD4 char(2), BOD5 char(2), BOD6 char(2), BOD7 char(2), BOD8 char(2),
  BOD9 char(2), BOD0 char(2),
  CANTB1 numeric(18,4), CANTB2 numeric(18,4), CANTB3 numeric(18,4), CANTB4 numeric(18,4), CANTB5 numeric(18,4),
  CANTB6 numeric(18,4), CANTB7 numeric(18,4), CANTB8 numeric(18,4), CANTB9 numeric(18,4), CANTB0 numeric(18,4),
  PRUNIT numeric(15,2), DTOITPORC numeric(15,2), DTOITMONTO numeric(15,2), PRNETO numeric(15,2),
  IVAPORC numeric(15,2), IVAITMONTO numeric(15,2), CONSUMO numeric(15,2), TOTAL numeric(15,2),
  OBSITEM blob sub_type text,
  FAMILIA varchar(2), GRUPO varchar(3), SUBGRUPO varchar(3), MARCA varchar(3), SUBMARCA varchar(4),
  NOMFAMI varchar(60), NOMGRUPO varchar(60), NOMSUBG varchar(60), NOMMARC varchar(60), NOMSUBM varchar(60),
  PESO numeric(15,4), ANCHO numeric(15,4), ALTO numeric(15,4), LARGO numeric(15,4))
as
declare N integer;
declare LINEAS integer;
declare B char(2);
declare R numeric(15,2);
declare V numeric(15,2);
declare I numeric(15,2);
declare MON integer;
declare C integer;
declare K integer;
declare RANT numeric(15,2);
declare LISTA varchar(8000);
begin
  select PREF_PRE, ORDC_NUMERO, ORDC_FECHA, ORDC_VENCE, ORDC_DIASPAGO, ORDC_FECPAGO, ORDC_DIASLLEGA, ORDC_FECLLEGA,
         TERC_NIT, BODE_COD, ORDC_COTIZACION, ORDC_NEGOCIO, ORDC_MONEDA, ORDC_CONDENTREGA, ORDC_TERMPAGO, ORDC_DESPACHO,
         ORDC_APROBADO, ORDC_OBS, ORDC_DTOPORC, ORDC_DTOMONTO, ORDC_ADICIONAL, ORDC_IVAMONTO, ORDC_EXTRA,
         ORDC_DTOFPORC, ORDC_DTOFMONTO, ORDC_DTOFECHA, ORDC_TOTAL,
         ORDC_RTFTEPORC, ORDC_RTFTEMONTO, ORDC_RTIVAPORC, ORDC_RTIVAMONTO, ORDC_RTICAPORC, ORDC_RTICAMONTO,
         ORDC_RTCREE, ORDC_RTCREEM
    from ORDENES_COMPRA where ORDC_ID = :ID
    into :PREF, :NUMERO, :FECHA, :VENCE, :DIASPAGO, :FECPAGO, :DIASLLEGA, :FECLLEGA, :NIT, :CODBODEGA, :COTIZACION,
         :NEGOCIO, :MON, :CONDENTREGA, :TERMINOSPAGO, :ENTREGA, :APROBADO, :OBS, :DTOPORC, :DTOMONTO, :ADICIONAL,
         :IVAMONTO, :EXTRA, :DTOFPORC, :DTOFMONTO, :FECHADTO, :TOTALFAC, :RTEFTEPORC, :RTEFTEMONTO, :RTEIVAPORC,
         :RTEIVAMONTO, :RTEICAPORC, :RTEICAMONTO, :RTECREE, :RTECREEM;
  if (row_count = 0) then
    exit;
  DIASVENCE = iif(VENCE is null, null, VENCE - FECHA);
  MONEDA = (select TIMO_NOMBRE from TIPOS_MONEDA where TIMO_COD = coalesce(:MON, 0));
  select DV, NOMTERCERO, CODIGOPR, ZONACOD, ZONANOM, DIRECCION, CIUDAD, TELEFONO, CONTACTO, FAX
    from IMPR_COMPRA_PROVEEDOR(:NIT)
    into :DV, :NOMTERCERO, :CODIGOPR, :ZONACOD, :ZONANOM, :DIRECCION, :CIUDAD, :TELEFONO, :CONTACTO, :FAX;
  NOMBODEGA = (select BODE_NOM from BODEGA where BODE_COD = :CODBODEGA);
  SUBTOTAL = coalesce(TOTALFAC, 0) - coalesce(EXTRA, 0) - coalesce(IVAMONTO, 0) - coalesce(ADICIONAL, 0)
             + coalesce(DTOMONTO, 0);
  TOTALPAGAR = coalesce(TOTALFAC, 0) - coalesce(RTEFTEMONTO, 0) - coalesce(RTEIVAMONTO, 0) - coalesce(RTEICAMONTO, 0);

  -- One pass over the order's live lines, grouped by VAT rate (the lowest rate first) and warehouse,
  -- gives what every row repeats: the sums by rate and the warehouses of the quantity split (the
  -- first ten by code, kept sorted in LISTA as "code|" entries while the groups come).
  SUMAEX = 0; SUMAGR = 0; SUMA1 = 0; SUMA2 = 0; SUMA3 = 0; IVA1 = 0; IVA2 = 0; IVA3 = 0;
  N = 0;
  LINEAS = 0;
  LISTA = '';
  for select coalesce(OCDE_IVAPORC, 0), coalesce(BODE_COD, :CODBODEGA), sum(coalesce(OCDE_TOTAL, 0) - coalesce(OCDE_IVAMONTO, 0)),
             sum(coalesce(OCDE_IVAMONTO, 0)), count(*)
        from ORDENES_COMPRA_DETALLE where ORDC_ID = :ID and OCDE_ANULADO = 'N'
       group by 1, 2 order by 1, 2
        into :R, :B, :V, :I, :C do
  begin
    LINEAS = LINEAS + C;
    if (R = 0) then
      SUMAEX = SUMAEX + V;
    else
    begin
      SUMAGR = SUMAGR + V;
      if (R is distinct from RANT) then
        N = N + 1;
      if (N = 1) then begin SUMA1 = SUMA1 + V; IVA1 = IVA1 + I; end
      else if (N = 2) then begin SUMA2 = SUMA2 + V; IVA2 = IVA2 + I; end
      else if (N = 3) then begin SUMA3 = SUMA3 + V; IVA3 = IVA3 + I; end
      RANT = R;
    end
    if (position(B || '|' in LISTA) = 0) then
    begin
      K = 1;
      while (K < char_length(LISTA) and substring(LISTA from K for 2) < B) do
        K = K + 3;
      LISTA = substring(LISTA from 1 for K - 1) || B || '|' || substring(LISTA from K);
    end
  end
  if (LINEAS = 0) then
  begin
    -- No live line: the order's header alone.
    suspend;
    exit;
  end
  BOD1 = nullif(substring(LISTA from 1 for 2), '');
  BOD2 = nullif(substring(LISTA from 4 for 2), '');
  BOD3 = nullif(substring(LISTA from 7 for 2), '');
  BOD4 = nullif(substring(LISTA from 10 for 2), '');
  BOD5 = nullif(substring(LISTA from 13 for 2), '');
  BOD6 = nullif(substring(LISTA from 16 for 2), '');
  BOD7 = nullif(substring(LISTA from 19 for 2), '');
  BOD8 = nullif(substring(LISTA from 22 for 2), '');
  BOD9 = nullif(substring(LISTA from 25 for 2), '');
  BOD0 = nullif(substring(LISTA from 28 for 2), '');

  for select D.OCDE_ITEM, D.ARTI_COD, D.OCDE_CODBAR, D.OCDE_CODPROV, coalesce(nullif(trim(D.OCDE_DESC), ''), A.ARTI_DES),
             D.OCDE_CANT, D.OCDE_UNIDAD, coalesce(D.BODE_COD, :CODBODEGA), D.OCDE_PRUNIT, D.OCDE_DTOPORC, D.OCDE_DTOMONTO,
             D.OCDE_IVAPORC, D.OCDE_IVAMONTO, D.OCDE_CONSUMO, D.OCDE_TOTAL, D.OCDE_OBS,
             A.FAIN_COD, A.GRIN_COD, A.SGIN_COD, A.MARC_COD, A.ARTI_SUBM, FA.FAIN_NOM, GR.GRIN_NOM, SG.SGIN_NOM,
             MA.MARC_NOM, SM.SUBM_NOM, A.ARTI_PESO, A.ARTI_ANCHO, A.ARTI_ALTO, A.ARTI_LARGO,
             coalesce(D.OCDE_PRUNIT, 0) - coalesce(D.OCDE_DTOMONTO, 0),
             -- The line's quantity under its warehouse's column of the split.
             iif(coalesce(D.BODE_COD, :CODBODEGA) = :BOD1, D.OCDE_CANT, null), iif(coalesce(D.BODE_COD, :CODBODEGA) = :BOD2, D.OCDE_CANT, null),
             iif(coalesce(D.BODE_COD, :CODBODEGA) = :BOD3, D.OCDE_CANT, null), iif(coalesce(D.BODE_COD, :CODBODEGA) = :BOD4, D.OCDE_CANT, null),
             iif(coalesce(D.BODE_COD, :CODBODEGA) = :BOD5, D.OCDE_CANT, null), iif(coalesce(D.BODE_COD, :CODBODEGA) = :BOD6, D.OCDE_CANT, null),
             iif(coalesce(D.BODE_COD, :CODBODEGA) = :BOD7, D.OCDE_CANT, null), iif(coalesce(D.BODE_COD, :CODBODEGA) = :BOD8, D.OCDE_CANT, null),
             iif(coalesce(D.BODE_COD, :CODBODEGA) = :BOD9, D.OCDE_CANT, null), iif(coalesce(D.BODE_COD, :CODBODEGA) = :BOD0, D.OCDE_CANT, null)
        from ORDENES_COMPRA_DETALLE D
        left join ARTICULO A on A.ARTI_COD = D.ARTI_COD
        left join FAMILIA_INVENTARIO FA on FA.FAIN_COD = A.FAIN_COD
        left join GRUPO_INVENTARIO GR on GR.FAIN_COD = A.FAIN_COD and GR.GRIN_COD = A.GRIN_COD
        left join SUBGRUPO_INVENTARIO SG on SG.FAIN_COD = A.FAIN_COD and SG.GRIN_COD = A.GRIN_COD and SG.SGIN_COD = A.SGIN_COD
        left join MARCAS MA on MA.MARC_COD = A.MARC_COD
        left join SUBMARCA SM on SM.MARC_COD = A.MARC_COD and SM.SUBM_COD = A.ARTI_SUBM
       where D.ORDC_ID = :ID and D.OCDE_ANULADO = 'N'
         and coalesce(D.BODE_COD, :CODBODEGA) >= :DESDE and coalesce(D.BODE_COD, :CODBODEGA) <= :HASTA
       order by D.OCDE_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIPROV, :ARTIDES, :CANT, :UNIDAD, :BODITEM, :PRUNIT, :DTOITPORC, :DTOITMONTO,
             :IVAPORC, :IVAITMONTO, :CONSUMO, :TOTAL, :OBSITEM, :FAMILIA, :GRUPO, :SUBGRUPO, :MARCA, :SUBMARCA,
             :NOMFAMI, :NOMGRUPO, :NOMSUBG, :NOMMARC, :NOMSUBM, :PESO, :ANCHO, :ALTO, :LARGO,
             :PRNETO, :CANTB1, :CANTB2, :CANTB3, :CANTB4, :CANTB5, :CANTB6, :CANTB7, :CANTB8, :CANTB9, :CANTB0 do
    suspend;
end^

set term ; ^
