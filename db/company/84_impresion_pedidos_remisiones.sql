-- The print data of the customer orders and the customer remissions: one row per line of the document
-- (annulled lines left out, line order), the document's own columns repeated on every row; a document
-- without lines answers one row with empty line columns, an id that is no document none. The procedures
-- only read; the role runs them without a grant of their own. docs/impresion_ventas.md tells the columns.

set term ^ ;

-- A customer order as its print draws it. EXTRANJERA 'S' gives every amount in the order's own currency
-- (divided by its rate, cents rounded; a rate of 0 or 1 is pesos), 'N' in pesos.
create or alter procedure IMPR_PEDIDO (ID integer, EXTRANJERA char(1))
returns (
  PREF varchar(4), NUMERO varchar(6), FECHA date, VALIDEZ integer, ENTREGA date, COTIZACION varchar(30),
  ORDENCLI varchar(30), REFERENCIA varchar(60), NEGOCIO varchar(8), NUMNEG varchar(8), TIPOENTREGA varchar(60),
  ENTR varchar(1024), TENTREGA varchar(1024), TERMINOSPAGO varchar(60), DESPACHO varchar(255), OBS blob sub_type text,
  MONEDA varchar(60), TRM numeric(15,4),
  NIT varchar(20), DV varchar(2), NOMTERCERO varchar(60), SUCUR varchar(10), DIRECCION varchar(60), CIUDAD varchar(60),
  TELEFONO varchar(40), CONTACTO varchar(60), FAX varchar(25), CEL varchar(25), CODIGOCL varchar(20),
  ZONACOD varchar(3), ZONANOM varchar(60), INSTRUCCIONES varchar(1024),
  VENDEDOR integer, NOMVENDEDOR varchar(60), PUNTOVTA integer, NOMPUNTOVTA varchar(60), CODPROY varchar(4),
  CODCENTRO varchar(4), CODSUBC varchar(4), NOMPROY varchar(60), NOMCENTRO varchar(60), NOMSUBC varchar(60),
  SUBTOTAL numeric(15,2), DTOPORC numeric(15,2), DTOMONTO numeric(15,2), ADICIONAL numeric(15,2),
  IVAMONTO numeric(15,2), EXTRA numeric(15,2), TOTALFAC numeric(15,2), TOTALPAGAR numeric(15,2),
  SUMAEX numeric(15,2), SUMA1 numeric(15,2), SUMA2 numeric(15,2), SUMA3 numeric(15,2), SUMAGR numeric(15,2),
  IVA1 numeric(15,2), IVA2 numeric(15,2), IVA3 numeric(15,2), RTEFTEPORC numeric(15,2), RTEFTEMONTO numeric(15,2),
  RTEIVAPORC numeric(15,2), RTEIVAMONTO numeric(15,2), RTEICAPORC numeric(15,2), RTEICAMONTO numeric(15,2),
  RTECREEP numeric(15,2), RTECREEM numeric(15,2), PESOTOT numeric(15,2), DTOIT1M numeric(15,2),
  DTOIT2M numeric(15,2), DTOIT3M numeric(15,2),
  ITEM integer, ARTICULO varchar(15), CODBAR varchar(15), ARTIDES varchar(255), CANT numeric(18,4), UNIDAD varchar(8),
  FACTOR numeric(18,4), ALTERNATIVAS numeric(18,4), PRINCIPALES numeric(18,4), LISTAPR integer, REFITEM varchar(60),
  BODEGA char(2), PRUNIT numeric(15,2), DTOITPORC numeric(15,2), DTOITMONTO numeric(15,2), DTOIT1 numeric(15,4),
  DTOIT2 numeric(15,4), DTOIT3 numeric(15,4), PRNETO numeric(15,2), PRNETOSINIVA numeric(15,2), IVAPORC numeric(15,2),
  IVAITMONTO numeric(15,2), CONSUMO numeric(15,2), SUBTOTIT numeric(15,2), TOTAL numeric(15,2),
  OBSITEM blob sub_type text,
  FAMILIA varchar(2), GRUPO varchar(3), SUBGRUPO varchar(3), MARCA varchar(3), SUBMARCA varchar(4),
  NOMFAMI varchar(60), NOMGRUPO varchar(60), NOMSUBG varchar(60), NOMMARCA varchar(30), NOMSUBM varchar(60),
  PESO numeric(18,4), ANCHO numeric(18,4), ALTO numeric(18,4), LARGO numeric(18,4))
as
declare D numeric(18,4);
declare N integer;
declare TASA numeric(15,2);
declare V numeric(18,4);
declare I numeric(18,4);
declare R numeric(15,2);
declare LINEAS integer;
declare ZONA varchar(3);
begin
  select P.PREF_PRE, P.PEDI_NUMERO, P.PEDI_FECHA, P.PEDI_VALIDEZ, P.PEDI_ENTREGA, P.PEDI_COTIZACI, P.PEDI_ORDENC,
         P.PEDI_REFERENCIA, P.PEDI_NEGOCIO, P.PEDI_NUMNEG, cast(P.PEDI_TIPOENTREGA as varchar(60)), P.PEDI_ENTR,
         P.PEDI_ENTR, cast(P.TEPA_COD as varchar(60)), P.PEDI_DESPACHO, P.PEDI_OBS, M.TIMO_NOMBRE,
         coalesce(P.PEDI_TRM, 0),
         P.TERC_NIT, T.TERC_DV, T.TERC_NOM, P.PEDI_SUCURSAL, T.TERC_DIR, CI.CIUD_NOM, T.TERC_TEL, T.TERC_CONTACTO,
         T.TERC_FAX, T.TERC_CEL, C.CLIE_COD, C.ZONA_ID, C.CLIE_INSTRUCCIONES,
         P.VEND_COD, VE.VEND_NOMBRE, P.PTVT_ID, PV.PTVT_NOM, P.PEDI_PROY, P.PEDI_CENTRO, P.PEDI_SUBC, PR.PROY_NOM,
         CE.CENT_NOM, SC.SUBC_NOM,
         P.PEDI_DTOPOR, P.PEDI_DTOMONTO, P.PEDI_ADICIONAL, P.PEDI_IVAMONTO, P.PEDI_EXTRA, P.PEDI_TOTAL,
         P.PEDI_RTFTEPORC, P.PEDI_RTFTEMONTO, P.PEDI_RTIVAPORC, P.PEDI_RTIVAMONTO, P.PEDI_RTICAPORC,
         P.PEDI_RTICAMONTO, P.PEDI_RTCREE, P.PEDI_RTCREEM
    from PEDIDOS P
    left join TERCEROS T on T.TERC_NIT = P.TERC_NIT
    left join CLIENTES C on C.TERC_NIT = P.TERC_NIT
    left join CIUDADES CI on CI.CIUD_COD = T.CIUD_COD
    left join TIPOS_MONEDA M on M.TIMO_COD = P.PEDI_MONEDA
    left join VENDEDORES VE on VE.VEND_COD = P.VEND_COD
    left join PUNTO_VENTA PV on PV.PTVT_ID = P.PTVT_ID
    left join PROYECTOS PR on PR.PROY_COD = P.PEDI_PROY
    left join CENTROS CE on CE.PROY_COD = P.PEDI_PROY and CE.CENT_COD = P.PEDI_CENTRO
    left join SUBCENTROS SC on SC.PROY_COD = P.PEDI_PROY and SC.CENT_COD = P.PEDI_CENTRO and SC.SUBC_COD = P.PEDI_SUBC
    where P.PEDI_ID = :ID
    into :PREF, :NUMERO, :FECHA, :VALIDEZ, :ENTREGA, :COTIZACION, :ORDENCLI, :REFERENCIA, :NEGOCIO, :NUMNEG,
         :TIPOENTREGA, :ENTR, :TENTREGA, :TERMINOSPAGO, :DESPACHO, :OBS, :MONEDA, :TASA,
         :NIT, :DV, :NOMTERCERO, :SUCUR, :DIRECCION, :CIUDAD, :TELEFONO, :CONTACTO, :FAX, :CEL, :CODIGOCL, :ZONA,
         :INSTRUCCIONES,
         :VENDEDOR, :NOMVENDEDOR, :PUNTOVTA, :NOMPUNTOVTA, :CODPROY, :CODCENTRO, :CODSUBC, :NOMPROY, :NOMCENTRO,
         :NOMSUBC,
         :DTOPORC, :DTOMONTO, :ADICIONAL, :IVAMONTO, :EXTRA, :TOTALFAC, :RTEFTEPORC, :RTEFTEMONTO, :RTEIVAPORC,
         :RTEIVAMONTO, :RTEICAPORC, :RTEICAMONTO, :RTECREEP, :RTECREEM;
  if (row_count = 0) then
    exit;
  TRM = TASA;
  D = iif(EXTRANJERA = 'S' and TASA <> 0, TASA, 1);
  ZONACOD = ZONA;
  ZONANOM = (select ZONA_NOM from ZONAS where ZONA_ID = :ZONA);

  -- The sums of the lines.
  select coalesce(sum(iif(L.PEDE_IVAPORC = 0, L.PEDE_TOTAL - L.PEDE_IVAMONTO, 0)), 0),
         coalesce(sum(iif(L.PEDE_IVAPORC <> 0, L.PEDE_TOTAL - L.PEDE_IVAMONTO, 0)), 0),
         coalesce(sum(L.PEDE_DTOM1), 0), coalesce(sum(L.PEDE_DTOM2), 0), coalesce(sum(L.PEDE_DTOM3), 0),
         coalesce(sum(L.PEDE_CANT * coalesce(L.PEDE_FACTOR, 1) * coalesce(A.ARTI_PESO, 0)), 0)
    from PEDIDOS_DETALLE L left join ARTICULO A on A.ARTI_COD = L.ARTI_COD
    where L.PEDI_ID = :ID and L.PEDE_ANULADO = 'N'
    into :SUMAEX, :SUMAGR, :DTOIT1M, :DTOIT2M, :DTOIT3M, :PESOTOT;
  -- The value and VAT of each VAT rate, the lowest rate first (up to three).
  N = 0;
  for select PEDE_IVAPORC, sum(PEDE_TOTAL - PEDE_IVAMONTO), sum(PEDE_IVAMONTO) from PEDIDOS_DETALLE
      where PEDI_ID = :ID and PEDE_ANULADO = 'N' and PEDE_IVAPORC <> 0
      group by PEDE_IVAPORC order by PEDE_IVAPORC
      into :R, :V, :I do
  begin
    N = N + 1;
    if (N = 1) then begin SUMA1 = round(V / D, 2); IVA1 = round(I / D, 2); end
    else if (N = 2) then begin SUMA2 = round(V / D, 2); IVA2 = round(I / D, 2); end
    else if (N = 3) then begin SUMA3 = round(V / D, 2); IVA3 = round(I / D, 2); end
  end
  SUMA1 = coalesce(SUMA1, 0); SUMA2 = coalesce(SUMA2, 0); SUMA3 = coalesce(SUMA3, 0);
  IVA1 = coalesce(IVA1, 0); IVA2 = coalesce(IVA2, 0); IVA3 = coalesce(IVA3, 0);

  -- The lines before VAT, as the consultation shows them, and what is left after the withholdings.
  SUBTOTAL = TOTALFAC - EXTRA - IVAMONTO - ADICIONAL + DTOMONTO;
  TOTALPAGAR = TOTALFAC - RTEFTEMONTO - RTEIVAMONTO - RTEICAMONTO;
  if (D <> 1) then
  begin
    SUBTOTAL = round(SUBTOTAL / D, 2); DTOMONTO = round(DTOMONTO / D, 2); ADICIONAL = round(ADICIONAL / D, 2);
    IVAMONTO = round(IVAMONTO / D, 2); EXTRA = round(EXTRA / D, 2); TOTALFAC = round(TOTALFAC / D, 2);
    TOTALPAGAR = round(TOTALPAGAR / D, 2); RTEFTEMONTO = round(RTEFTEMONTO / D, 2);
    RTEIVAMONTO = round(RTEIVAMONTO / D, 2); RTEICAMONTO = round(RTEICAMONTO / D, 2);
    RTECREEM = round(RTECREEM / D, 2); SUMAEX = round(SUMAEX / D, 2); SUMAGR = round(SUMAGR / D, 2);
    DTOIT1M = round(DTOIT1M / D, 2); DTOIT2M = round(DTOIT2M / D, 2); DTOIT3M = round(DTOIT3M / D, 2);
  end

  LINEAS = 0;
  for select L.PEDE_ITEM, L.ARTI_COD, L.PEDE_CODBAR, coalesce(nullif(trim(L.PEDE_DESC), ''), A.ARTI_DES), L.PEDE_CANT,
             L.PEDE_UNIDAD, L.PEDE_FACTOR, L.LIPR_COD, L.PEDE_REFERENCIA, L.BODE_COD, L.PEDE_PRUNIT, L.PEDE_DTOPORC,
             L.PEDE_DTOMONTO, L.PEDE_DTO1, L.PEDE_DTO2, L.PEDE_DTO3,
             coalesce(L.PEDE_DTOM1, 0) + coalesce(L.PEDE_DTOM2, 0) + coalesce(L.PEDE_DTOM3, 0),
             L.PEDE_IVAPORC, L.PEDE_IVAMONTO, L.PEDE_CONSUMO, L.PEDE_TOTAL, L.PEDE_OBS,
             A.FAIN_COD, A.GRIN_COD, A.SGIN_COD, A.MARC_COD, A.ARTI_SUBM, FA.FAIN_NOM, GR.GRIN_NOM, SG.SGIN_NOM,
             MA.MARC_NOM, SM.SUBM_NOM, A.ARTI_PESO, A.ARTI_ANCHO, A.ARTI_ALTO, A.ARTI_LARGO
        from PEDIDOS_DETALLE L
        left join ARTICULO A on A.ARTI_COD = L.ARTI_COD
        left join FAMILIA_INVENTARIO FA on FA.FAIN_COD = A.FAIN_COD
        left join GRUPO_INVENTARIO GR on GR.FAIN_COD = A.FAIN_COD and GR.GRIN_COD = A.GRIN_COD
        left join SUBGRUPO_INVENTARIO SG on SG.FAIN_COD = A.FAIN_COD and SG.GRIN_COD = A.GRIN_COD and SG.SGIN_COD = A.SGIN_COD
        left join MARCAS MA on MA.MARC_COD = A.MARC_COD
        left join SUBMARCA SM on SM.MARC_COD = A.MARC_COD and SM.SUBM_COD = A.ARTI_SUBM
        where L.PEDI_ID = :ID and L.PEDE_ANULADO = 'N'
        order by L.PEDE_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :FACTOR, :LISTAPR, :REFITEM, :BODEGA, :PRUNIT,
             :DTOITPORC, :DTOITMONTO, :DTOIT1, :DTOIT2, :DTOIT3, :V, :IVAPORC, :IVAITMONTO, :CONSUMO, :TOTAL, :OBSITEM,
             :FAMILIA, :GRUPO, :SUBGRUPO, :MARCA, :SUBMARCA, :NOMFAMI, :NOMGRUPO, :NOMSUBG, :NOMMARCA, :NOMSUBM,
             :PESO, :ANCHO, :ALTO, :LARGO do
  begin
    LINEAS = LINEAS + 1;
    PRINCIPALES = CANT * coalesce(FACTOR, 1);
    ALTERNATIVAS = CANT;
    SUBTOTIT = TOTAL - IVAITMONTO;
    PRNETO = iif(coalesce(CANT, 0) <> 0, PRUNIT - coalesce(DTOITMONTO, 0) - V / CANT, PRUNIT);
    PRNETOSINIVA = PRNETO;
    if (D <> 1) then
    begin
      PRUNIT = round(PRUNIT / D, 2); DTOITMONTO = round(DTOITMONTO / D, 2); IVAITMONTO = round(IVAITMONTO / D, 2);
      CONSUMO = round(CONSUMO / D, 2); SUBTOTIT = round(SUBTOTIT / D, 2); TOTAL = round(TOTAL / D, 2);
      PRNETO = round(PRNETO / D, 2); PRNETOSINIVA = round(PRNETOSINIVA / D, 2);
    end
    suspend;
  end
  if (LINEAS = 0) then
    suspend;
end^

-- A customer remission as its print draws it, in pesos.
create or alter procedure IMPR_REMISION (ID integer)
returns (
  PREF varchar(4), NUMERO varchar(6), FECHA date, COTIZACION varchar(30), PEDIDO varchar(30), FACTURA varchar(30),
  REFERENCIA varchar(60), NEGOCIO varchar(8), DESPACHO varchar(255), TRANSPORTADOR varchar(60),
  OBS blob sub_type text, MONEDA varchar(60), CODBODEGA char(2), NOMBODEGA varchar(40),
  NIT varchar(20), DV varchar(2), NOMTERCERO varchar(60), SUCUR varchar(10), DIRECCION varchar(60), CIUDAD varchar(60),
  TELEFONO varchar(40), CONTACTO varchar(60), FAX varchar(25), CEL varchar(25), CODIGOCL varchar(20),
  ZONACOD varchar(3), ZONANOM varchar(60),
  VENDEDOR integer, NOMVENDEDOR varchar(60), PUNTOVTA integer, NOMPUNTOVTA varchar(60), CODPROY varchar(4),
  CODCENTRO varchar(4), CODSUBC varchar(4), NOMPROY varchar(60), NOMCENTRO varchar(60), NOMSUBC varchar(60),
  SUBTOTAL numeric(15,2), IVAMONTO numeric(15,2), TOTALFAC numeric(15,2), SUMAEX numeric(15,2), SUMA1 numeric(15,2),
  SUMA2 numeric(15,2), SUMA3 numeric(15,2), SUMAGR numeric(15,2), IVA1 numeric(15,2), IVA2 numeric(15,2),
  IVA3 numeric(15,2), TOTCAJAS numeric(15,2),
  ITEM integer, ARTICULO varchar(15), CODBAR varchar(15), ARTIDES varchar(255), CANT numeric(18,4), UNIDAD varchar(8),
  FACTOR numeric(18,4), ALTERNATIVAS numeric(18,4), PRINCIPALES numeric(18,4), LISTAPR integer, REFITEM varchar(60),
  BODITEM char(2), LOTE varchar(15), VLOTE date, CAJAS numeric(15,4), DEVUELTO numeric(18,4), CONSUMIDO numeric(18,4),
  PRUNIT numeric(15,2), DTOITPORC numeric(15,2), DTOITMONTO numeric(15,2), PRNETO numeric(15,2),
  PRNETOSINIVA numeric(15,2), IVAPORC numeric(15,2), IVAITMONTO numeric(15,2), CONSUMO numeric(15,2),
  SUBTOTIT numeric(15,2), TOTAL numeric(15,2), OBSITEM blob sub_type text, STAND varchar(15),
  FAMILIA varchar(2), GRUPO varchar(3), SUBGRUPO varchar(3), MARCA varchar(3), SUBMARCA varchar(4),
  NOMFAMI varchar(60), NOMGRUPO varchar(60), NOMSUBG varchar(60), NOMMARCA varchar(30), NOMSUBM varchar(60),
  PESO numeric(18,4), ANCHO numeric(18,4), ALTO numeric(18,4), LARGO numeric(18,4))
as
declare N integer;
declare V numeric(18,4);
declare I numeric(18,4);
declare R numeric(15,2);
declare LINEAS integer;
declare ZONA varchar(3);
begin
  select E.PREF_PRE, E.REVT_NUMERO, E.REVT_FECHA, E.REVT_COTIZACI, E.REVT_PEDIDO, E.REVT_FACTURA, E.REVT_REFERENCIA,
         cast(null as varchar(8)), E.REVT_DESPACHO, E.REVT_TRANSP, E.REVT_OBS, M.TIMO_NOMBRE, E.BODE_COD, B.BODE_NOM,
         E.TERC_NIT, T.TERC_DV, T.TERC_NOM, E.REVT_SUCURSAL, T.TERC_DIR, CI.CIUD_NOM, T.TERC_TEL, T.TERC_CONTACTO,
         T.TERC_FAX, T.TERC_CEL, C.CLIE_COD, C.ZONA_ID,
         E.VEND_COD, VE.VEND_NOMBRE, E.PTVT_ID, PV.PTVT_NOM, E.REVT_PROY, E.REVT_CENTRO, E.REVT_SUBC, PR.PROY_NOM,
         CE.CENT_NOM, SC.SUBC_NOM, E.REVT_IVAMONTO, E.REVT_TOTAL
    from REMISIONES_VENTA E
    left join TERCEROS T on T.TERC_NIT = E.TERC_NIT
    left join CLIENTES C on C.TERC_NIT = E.TERC_NIT
    left join CIUDADES CI on CI.CIUD_COD = T.CIUD_COD
    left join TIPOS_MONEDA M on M.TIMO_COD = E.REVT_MONEDA
    left join BODEGA B on B.BODE_COD = E.BODE_COD
    left join VENDEDORES VE on VE.VEND_COD = E.VEND_COD
    left join PUNTO_VENTA PV on PV.PTVT_ID = E.PTVT_ID
    left join PROYECTOS PR on PR.PROY_COD = E.REVT_PROY
    left join CENTROS CE on CE.PROY_COD = E.REVT_PROY and CE.CENT_COD = E.REVT_CENTRO
    left join SUBCENTROS SC on SC.PROY_COD = E.REVT_PROY and SC.CENT_COD = E.REVT_CENTRO and SC.SUBC_COD = E.REVT_SUBC
    where E.REVT_ID = :ID
    into :PREF, :NUMERO, :FECHA, :COTIZACION, :PEDIDO, :FACTURA, :REFERENCIA, :NEGOCIO, :DESPACHO, :TRANSPORTADOR,
         :OBS, :MONEDA, :CODBODEGA, :NOMBODEGA,
         :NIT, :DV, :NOMTERCERO, :SUCUR, :DIRECCION, :CIUDAD, :TELEFONO, :CONTACTO, :FAX, :CEL, :CODIGOCL, :ZONA,
         :VENDEDOR, :NOMVENDEDOR, :PUNTOVTA, :NOMPUNTOVTA, :CODPROY, :CODCENTRO, :CODSUBC, :NOMPROY, :NOMCENTRO,
         :NOMSUBC, :IVAMONTO, :TOTALFAC;
  if (row_count = 0) then
    exit;
  ZONACOD = ZONA;
  ZONANOM = (select ZONA_NOM from ZONAS where ZONA_ID = :ZONA);
  SUBTOTAL = coalesce(TOTALFAC, 0) - coalesce(IVAMONTO, 0);

  select coalesce(sum(iif(RVDE_IVAPORC = 0, RVDE_TOTAL - RVDE_IVAMONTO, 0)), 0),
         coalesce(sum(iif(RVDE_IVAPORC <> 0, RVDE_TOTAL - RVDE_IVAMONTO, 0)), 0), coalesce(sum(RVDE_CAJAS), 0)
    from REMISIONES_VENTA_DETALLE where REVT_ID = :ID and RVDE_ANULADO = 'N'
    into :SUMAEX, :SUMAGR, :TOTCAJAS;
  N = 0;
  for select RVDE_IVAPORC, sum(RVDE_TOTAL - RVDE_IVAMONTO), sum(RVDE_IVAMONTO) from REMISIONES_VENTA_DETALLE
      where REVT_ID = :ID and RVDE_ANULADO = 'N' and RVDE_IVAPORC <> 0
      group by RVDE_IVAPORC order by RVDE_IVAPORC
      into :R, :V, :I do
  begin
    N = N + 1;
    if (N = 1) then begin SUMA1 = V; IVA1 = I; end
    else if (N = 2) then begin SUMA2 = V; IVA2 = I; end
    else if (N = 3) then begin SUMA3 = V; IVA3 = I; end
  end
  SUMA1 = coalesce(SUMA1, 0); SUMA2 = coalesce(SUMA2, 0); SUMA3 = coalesce(SUMA3, 0);
  IVA1 = coalesce(IVA1, 0); IVA2 = coalesce(IVA2, 0); IVA3 = coalesce(IVA3, 0);

  LINEAS = 0;
  for select L.RVDE_ITEM, L.ARTI_COD, L.RVDE_CODBAR, coalesce(nullif(trim(L.RVDE_DESC), ''), A.ARTI_DES), L.RVDE_CANT,
             L.RVDE_UNIDAD, L.RVDE_FACTOR, L.LIPR_COD, L.RVDE_REFERENCIA, L.BODE_COD, L.RVDE_LOTE, L.LOTE_VENCE,
             L.RVDE_CAJAS, L.RVDE_DEVUELTO, L.RVDE_FACTURADO, L.RVDE_PRUNIT, L.RVDE_DTOPORC, L.RVDE_DTOMONTO,
             L.RVDE_IVAPORC, L.RVDE_IVAMONTO, L.RVDE_CONSUMO, L.RVDE_TOTAL, L.RVDE_OBS,
             A.FAIN_COD, A.GRIN_COD, A.SGIN_COD, A.MARC_COD, A.ARTI_SUBM, FA.FAIN_NOM, GR.GRIN_NOM, SG.SGIN_NOM,
             MA.MARC_NOM, SM.SUBM_NOM, A.ARTI_PESO, A.ARTI_ANCHO, A.ARTI_ALTO, A.ARTI_LARGO
        from REMISIONES_VENTA_DETALLE L
        left join ARTICULO A on A.ARTI_COD = L.ARTI_COD
        left join FAMILIA_INVENTARIO FA on FA.FAIN_COD = A.FAIN_COD
        left join GRUPO_INVENTARIO GR on GR.FAIN_COD = A.FAIN_COD and GR.GRIN_COD = A.GRIN_COD
        left join SUBGRUPO_INVENTARIO SG on SG.FAIN_COD = A.FAIN_COD and SG.GRIN_COD = A.GRIN_COD and SG.SGIN_COD = A.SGIN_COD
        left join MARCAS MA on MA.MARC_COD = A.MARC_COD
        left join SUBMARCA SM on SM.MARC_COD = A.MARC_COD and SM.SUBM_COD = A.ARTI_SUBM
        where L.REVT_ID = :ID and L.RVDE_ANULADO = 'N'
        order by L.RVDE_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :FACTOR, :LISTAPR, :REFITEM, :BODITEM, :LOTE, :VLOTE,
             :CAJAS, :DEVUELTO, :CONSUMIDO, :PRUNIT, :DTOITPORC, :DTOITMONTO, :IVAPORC, :IVAITMONTO, :CONSUMO, :TOTAL,
             :OBSITEM, :FAMILIA, :GRUPO, :SUBGRUPO, :MARCA, :SUBMARCA, :NOMFAMI, :NOMGRUPO, :NOMSUBG, :NOMMARCA,
             :NOMSUBM, :PESO, :ANCHO, :ALTO, :LARGO do
  begin
    LINEAS = LINEAS + 1;
    PRINCIPALES = CANT * coalesce(FACTOR, 1);
    ALTERNATIVAS = CAJAS;
    SUBTOTIT = TOTAL - IVAITMONTO;
    PRNETO = PRUNIT - coalesce(DTOITMONTO, 0);
    PRNETOSINIVA = PRNETO;
    suspend;
  end
  if (LINEAS = 0) then
    suspend;
end^

set term ; ^
