-- The print data of a sales return: one row per line (annulled lines left out), the return's own columns
-- repeated on every row, as the layout engine draws it. The procedure only reads; the role runs it
-- without a grant of its own. docs/impresion_ventas.md tells every column.

set term ^ ;

-- A sales return as its print draws it, in line order; a return without lines answers one row with empty
-- line columns, an id that is no return none.
create or alter procedure IMPR_DEVOLUCION (ID integer)
returns (
  PREF varchar(4), NUMERO varchar(6), FECHA date, NIT varchar(20), DV varchar(2), NOMTERCERO varchar(60),
  SUCUR varchar(10), DIRECCION varchar(60), CIUDAD varchar(60), TELEFONO varchar(40), CONTACTO varchar(60),
  FAX varchar(25), CEL varchar(25), CODIGOCL varchar(20), ZONACOD varchar(3), ZONANOM varchar(60),
  VENDEDOR integer, NOMVENDEDOR varchar(60), PUNTOVTA integer, NOMPUNTOVTA varchar(60), CODBODEGA char(2),
  NOMBODEGA varchar(40), FACTURA varchar(30), REMISION varchar(10), MOTIVO varchar(60), MONEDA varchar(60),
  NEGOCIO varchar(8), OBS blob sub_type text, ANULADO char(1),
  COMIPORC numeric(15,2), COMIMONTO numeric(15,2), SUBTOTAL numeric(15,2), DTOPORC numeric(15,2),
  DTOMONTO numeric(15,2), ADICIONAL numeric(15,2), IVAMONTO numeric(15,2), DEC2799 numeric(15,2),
  RTEFTEPORC numeric(15,2), RTEFTEMONTO numeric(15,2), RTEIVAPORC numeric(15,2), RTEIVAMONTO numeric(15,2),
  RTEICAPORC numeric(15,2), RTEICAMONTO numeric(15,2), RTECREE numeric(15,4), RTECREEM numeric(15,2),
  EXTRA numeric(15,2), TOTALFAC numeric(15,2), TOTALPAGAR numeric(15,2), TOTCONSUMO numeric(15,2),
  TOTINALC numeric(15,2), SUMAEX numeric(15,2), SUMAGR numeric(15,2), SUMA1 numeric(15,2), SUMA2 numeric(15,2),
  SUMA3 numeric(15,2), SUMA4 numeric(15,2), SUMA5 numeric(15,2), IVA1 numeric(15,2), IVA2 numeric(15,2),
  IVA3 numeric(15,2), IVA4 numeric(15,2), IVA5 numeric(15,2), PESOTOT numeric(15,2),
  ITEM integer, ARTICULO varchar(15), CODBAR varchar(15), ARTIDES varchar(255), CANT numeric(18,4),
  ALTERNATIVAS numeric(15,4), PRINCIPALES numeric(15,4), UNIDAD varchar(8), FACTOR numeric(15,4), LOTE varchar(15),
  REFITEM varchar(60), BODITEM char(2), OBSITEM blob sub_type text, PRUNIT numeric(15,2), DTOITPORC numeric(15,2),
  DTOITMONTO numeric(15,2), PRNETO numeric(15,2), PRNETOSINIVA numeric(15,2), IVAPORC numeric(15,2),
  IVAITMONTO numeric(15,2), CONSUMO numeric(15,2), INALC numeric(15,2), SUBTOTIT numeric(15,2), TOTAL numeric(15,2),
  FAMILIA varchar(2), NOMFAMI varchar(60), GRUPO varchar(3), NOMGRUPO varchar(60), SUBGRUPO varchar(3),
  NOMSUBG varchar(60), MARCA varchar(3), NOMMARCA varchar(30), SUBMARCA varchar(4), NOMSUBM varchar(60),
  PESO numeric(18,4), ANCHO numeric(18,4), ALTO numeric(18,4), LARGO numeric(18,4))
as
declare N integer;
declare R numeric(15,2);
declare V numeric(18,4);
declare I numeric(18,4);
declare EXTRAS numeric(18,4);
declare ZONA varchar(3);
declare ID_FACTURA integer;
declare LINEAS integer;
begin
  select D.PREF_PRE, D.DEVT_NUMERO, D.DEVT_FECHA, D.TERC_NIT, T.TERC_DV, coalesce(nullif(trim(D.DEVT_NOMTERC), ''), T.TERC_NOM),
         D.DEVT_SUCURSAL, T.TERC_DIR, CI.CIUD_NOM, T.TERC_TEL, T.TERC_CONTACTO, T.TERC_FAX, T.TERC_CEL, C.CLIE_COD,
         C.ZONA_ID, D.VEND_COD, VE.VEND_NOMBRE, D.PTVT_ID, PV.PTVT_NOM, D.BODE_COD, B.BODE_NOM, D.DEVT_FACTURA,
         D.DEVT_FACTID, D.DEVT_REMISION, MO.MODV_NOM, D.DEVT_OBS, D.DEVT_ANULADO,
         D.DEVT_COMIPORC, D.DEVT_COMIMONTO, D.DEVT_DTOPOR, D.DEVT_DTOMONTO, D.DEVT_ADICIONAL, D.DEVT_IVAMONTO,
         D.DEVT_DEC2799, D.DEVT_RTFTEPORC, D.DEVT_RTFTEMONTO, D.DEVT_RTIVAPORC, D.DEVT_RTIVAMONTO, D.DEVT_RTICAPORC,
         D.DEVT_RTICAMONTO, D.DEVT_RTCREE, D.DEVT_RTCREEM, D.DEVT_EXTRA, D.DEVT_TOTAL
    from DEVOLUCIONES_VENTAS D
    left join TERCEROS T on T.TERC_NIT = D.TERC_NIT
    left join CLIENTES C on C.TERC_NIT = D.TERC_NIT
    left join CIUDADES CI on CI.CIUD_COD = T.CIUD_COD
    left join VENDEDORES VE on VE.VEND_COD = D.VEND_COD
    left join PUNTO_VENTA PV on PV.PTVT_ID = D.PTVT_ID
    left join BODEGA B on B.BODE_COD = D.BODE_COD
    left join MOTIVO_DEVOLUCION MO on MO.MODV_ID = D.DEVT_MOTIVO
    where D.DEVT_ID = :ID
    into :PREF, :NUMERO, :FECHA, :NIT, :DV, :NOMTERCERO, :SUCUR, :DIRECCION, :CIUDAD, :TELEFONO, :CONTACTO, :FAX, :CEL,
         :CODIGOCL, :ZONA, :VENDEDOR, :NOMVENDEDOR, :PUNTOVTA, :NOMPUNTOVTA, :CODBODEGA, :NOMBODEGA, :FACTURA,
         :ID_FACTURA, :REMISION, :MOTIVO, :OBS, :ANULADO,
         :COMIPORC, :COMIMONTO, :DTOPORC, :DTOMONTO, :ADICIONAL, :IVAMONTO, :DEC2799, :RTEFTEPORC, :RTEFTEMONTO,
         :RTEIVAPORC, :RTEIVAMONTO, :RTEICAPORC, :RTEICAMONTO, :RTECREE, :RTECREEM, :EXTRA, :TOTALFAC;
  if (row_count = 0) then
    exit;
  ZONACOD = ZONA;
  ZONANOM = (select ZONA_NOM from ZONAS where ZONA_ID = :ZONA);
  -- The currency and the business of the invoice it returns.
  select M.TIMO_NOMBRE, F.FACT_NEGOCIO from FACTURAS F left join TIPOS_MONEDA M on M.TIMO_COD = F.FACT_MONEDA
    where F.FACT_ID = :ID_FACTURA
    into :MONEDA, :NEGOCIO;

  -- The sums of the lines (annulled lines left out).
  select coalesce(sum(DVDE_CONSUMO), 0), coalesce(sum(DVDE_INACM), 0),
         coalesce(sum(iif(DVDE_IVAPORC = 0, DVDE_TOTAL - DVDE_IVAMONTO, 0)), 0),
         coalesce(sum(iif(DVDE_IVAPORC <> 0, DVDE_TOTAL - DVDE_IVAMONTO, 0)), 0),
         coalesce(sum(DVDE_CANT * coalesce(DVDE_FACTOR, 1) * coalesce(A.ARTI_PESO, 0)), 0)
    from DEVOLUCIONES_VENTAS_DETALLE L left join ARTICULO A on A.ARTI_COD = L.ARTI_COD
    where L.DEVT_ID = :ID and L.DVDE_ANULADO = 'N'
    into :TOTCONSUMO, :TOTINALC, :SUMAEX, :SUMAGR, :PESOTOT;
  -- The value and VAT of each VAT rate, the lowest rate first (up to five).
  N = 0;
  for select DVDE_IVAPORC, sum(DVDE_TOTAL - DVDE_IVAMONTO), sum(DVDE_IVAMONTO) from DEVOLUCIONES_VENTAS_DETALLE
      where DEVT_ID = :ID and DVDE_ANULADO = 'N' and DVDE_IVAPORC <> 0
      group by DVDE_IVAPORC order by DVDE_IVAPORC
      into :R, :V, :I do
  begin
    N = N + 1;
    if (N = 1) then begin SUMA1 = V; IVA1 = I; end
    else if (N = 2) then begin SUMA2 = V; IVA2 = I; end
    else if (N = 3) then begin SUMA3 = V; IVA3 = I; end
    else if (N = 4) then begin SUMA4 = V; IVA4 = I; end
    else if (N = 5) then begin SUMA5 = V; IVA5 = I; end
  end
  SUMA1 = coalesce(SUMA1, 0); SUMA2 = coalesce(SUMA2, 0); SUMA3 = coalesce(SUMA3, 0); SUMA4 = coalesce(SUMA4, 0);
  SUMA5 = coalesce(SUMA5, 0); IVA1 = coalesce(IVA1, 0); IVA2 = coalesce(IVA2, 0); IVA3 = coalesce(IVA3, 0);
  IVA4 = coalesce(IVA4, 0); IVA5 = coalesce(IVA5, 0);

  -- The lines before VAT, as the consultation shows them, and what is left after the withholdings.
  SUBTOTAL = TOTALFAC - EXTRA - IVAMONTO - ADICIONAL + DTOMONTO;
  TOTALPAGAR = TOTALFAC - RTEFTEMONTO - RTEIVAMONTO - RTEICAMONTO;

  LINEAS = 0;
  for select L.DVDE_ITEM, L.ARTI_COD, L.DVDE_CODBAR, coalesce(nullif(trim(L.DVDE_DESC), ''), A.ARTI_DES), L.DVDE_CANT,
             L.DVDE_UNIDAD, L.DVDE_FACTOR, L.DVDE_LOTE, L.DVDE_REFERENCIA, L.BODE_COD, L.DVDE_OBS, L.DVDE_PRUNIT,
             L.DVDE_DTOPORC, L.DVDE_DTOMONTO,
             coalesce(L.DVDE_DTOM1, 0) + coalesce(L.DVDE_DTOM2, 0) + coalesce(L.DVDE_DTOM3, 0),
             L.DVDE_IVAPORC, L.DVDE_IVAMONTO, L.DVDE_CONSUMO, L.DVDE_INACM, L.DVDE_TOTAL,
             A.FAIN_COD, FA.FAIN_NOM, A.GRIN_COD, GR.GRIN_NOM, A.SGIN_COD, SG.SGIN_NOM, A.MARC_COD, MA.MARC_NOM,
             A.ARTI_SUBM, SM.SUBM_NOM, A.ARTI_PESO, A.ARTI_ANCHO, A.ARTI_ALTO, A.ARTI_LARGO
        from DEVOLUCIONES_VENTAS_DETALLE L
        left join ARTICULO A on A.ARTI_COD = L.ARTI_COD
        left join FAMILIA_INVENTARIO FA on FA.FAIN_COD = A.FAIN_COD
        left join GRUPO_INVENTARIO GR on GR.FAIN_COD = A.FAIN_COD and GR.GRIN_COD = A.GRIN_COD
        left join SUBGRUPO_INVENTARIO SG on SG.FAIN_COD = A.FAIN_COD and SG.GRIN_COD = A.GRIN_COD and SG.SGIN_COD = A.SGIN_COD
        left join MARCAS MA on MA.MARC_COD = A.MARC_COD
        left join SUBMARCA SM on SM.MARC_COD = A.MARC_COD and SM.SUBM_COD = A.ARTI_SUBM
        where L.DEVT_ID = :ID and L.DVDE_ANULADO = 'N'
        order by L.DVDE_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :FACTOR, :LOTE, :REFITEM, :BODITEM, :OBSITEM, :PRUNIT,
             :DTOITPORC, :DTOITMONTO, :EXTRAS, :IVAPORC, :IVAITMONTO, :CONSUMO, :INALC, :TOTAL,
             :FAMILIA, :NOMFAMI, :GRUPO, :NOMGRUPO, :SUBGRUPO, :NOMSUBG, :MARCA, :NOMMARCA, :SUBMARCA, :NOMSUBM,
             :PESO, :ANCHO, :ALTO, :LARGO do
  begin
    LINEAS = LINEAS + 1;
    -- The boxes in the alternative unit and the quantity in the main unit.
    ALTERNATIVAS = iif(coalesce(FACTOR, 0) <> 0 and FACTOR <> 1, CANT, null);
    PRINCIPALES = CANT * coalesce(FACTOR, 1);
    SUBTOTIT = TOTAL - IVAITMONTO;
    -- The net unit price: less the unit discount and the extra discounts spread over the quantity.
    PRNETO = iif(coalesce(CANT, 0) <> 0, PRUNIT - coalesce(DTOITMONTO, 0) - EXTRAS / CANT, PRUNIT);
    PRNETOSINIVA = PRNETO;
    suspend;
  end
  if (LINEAS = 0) then
    suspend;
end^

set term ; ^
