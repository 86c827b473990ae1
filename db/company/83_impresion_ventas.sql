-- The print data of the sales documents: what the layout engine draws a sales invoice with (one row per
-- line, the invoice's own columns repeated on every row), and the look-ups its keywords make that are
-- the database's to answer. The procedures only read; the role runs them without a grant of their own.
-- docs/impresion_ventas.md tells every column.

-- The seller's address, which the invoice's layouts print beside the seller's phones and e-mail.
alter table VENDEDORES add VEND_DIRECCION varchar(60);

set term ^ ;

-- The supplier's code of an item: the one of the supplier that sold it last (the newest price row).
create or alter procedure CODIGO_ARTICULO_PROVEEDOR (ARTICULO varchar(15))
returns (CODPROV varchar(15))
as
begin
  CODPROV = (select first 1 PVAR_COD from PROVEEDOR_ARTICULO
              where ARTI_COD = :ARTICULO and coalesce(trim(PVAR_COD), '') <> ''
              order by PVAR_FECHA desc nulls last, TERC_NIT);
  if (CODPROV is not null) then
    suspend;
end^

-- A sales invoice as its print draws it. EXTRANJERA 'S' gives every amount in the invoice's own currency
-- (divided by its rate, cents rounded), 'N' in pesos. One row per line in line order (annulled lines left
-- out), the header's columns, sums and payments repeated on every row; an invoice without lines answers
-- one row with empty line columns, an id that is no invoice none.
-- Each line also brings what the print's item keywords look up, read in the same pass: the item's
-- standard description and observations, its supplier's code (CODIGO_ARTICULO_PROVEEDOR) and the first
-- active bar code of the line's unit.
-- The loyalty points an invoice's print shows: the invoice's own, and its customer's left and about to
-- expire at its date. The points' file (97_puntos.sql) gives it its body; until then, none.
create or alter procedure PUNTOS_IMPRESION_FACTURA (ID integer)
returns (PUNTOS integer, PUNTOSACUM integer, PUNTOSVENC integer)
as
begin
  PUNTOS = 0;
  PUNTOSACUM = 0;
  PUNTOSVENC = 0;
  suspend;
end^

create or alter procedure IMPR_FACTURA (ID integer, EXTRANJERA char(1))
returns (
  PREF varchar(4), NUMERO varchar(8), FECHA date, HORA time, VENCE date, DIASVENCE integer, CONTCRED varchar(7),
  AUTORIZACION varchar(30), COTIZACION varchar(30), PEDIDO varchar(30), REMISION varchar(30), REFERENCIA varchar(60),
  NEGOCIO varchar(8), DESPACHO varchar(255), TRANSPORTADOR varchar(60), TIPOENTREGA varchar(60), TERMINOSPAGO varchar(60),
  ENTREGA date, HUESPEDES varchar(60), FECINI date, FECFIN date, OBS blob sub_type text, MONEDA varchar(60),
  TRM numeric(15,4),
  NIT varchar(20), DV varchar(2), NOMTERCERO varchar(60), NOMCLIENTE varchar(60), SUCUR varchar(10), DIRECCION varchar(60),
  BARRIO varchar(60), DIRECENT varchar(60), BARRIOENT varchar(60), CIUDAD varchar(60), TELEFONO varchar(40),
  CONTACTO varchar(60), FAX varchar(25), CEL varchar(25), CODIGOCL varchar(20), ZONACOD varchar(3), ZONANOM varchar(60),
  SZONACOD varchar(3), SZONANOM varchar(60), PACIENTE varchar(20), NOMPACIENTE varchar(60), PUNTOS integer,
  PUNTOSACUM integer, PUNTOSVENC integer,
  VENDEDOR integer, NOMVENDEDOR varchar(60), PUNTOVTA integer, NOMPUNTOVTA varchar(60), CODBODEGA char(2),
  NOMBODEGA varchar(40), CODPROY varchar(4), CODCENTRO varchar(4), CODSUBC varchar(4), NOMPROY varchar(60),
  NOMCENTRO varchar(60), NOMSUBC varchar(60), COMIPORC numeric(15,2), COMIMONTO numeric(15,2),
  SUBTOTAL numeric(15,2), DTOPORC numeric(15,2), DTOMONTO numeric(15,2), ADICIONAL numeric(15,2), IVAMONTO numeric(15,2),
  EXTRA numeric(15,2), DEC2799 numeric(15,2), RTEFTEPORC numeric(15,2), RTEFTEMONTO numeric(15,2),
  RTEIVAPORC numeric(15,2), RTEIVAMONTO numeric(15,2), RTEICAPORC numeric(15,2), RTEICAMONTO numeric(15,2),
  RTECREE numeric(15,2), RTECREEM numeric(15,2), ANTICIPO numeric(15,2), DTOFPORC numeric(15,2), DTOFMONTO numeric(15,2),
  TOTALFAC numeric(15,2), TOTALPAGAR numeric(15,2), TOTALNETO numeric(15,2), TOTCONSUMO numeric(15,2),
  BASEINALC numeric(15,2), TOTINALC numeric(15,2), TOTAHORRO numeric(15,2), TOTBASE numeric(15,2),
  INGTERCEROS numeric(15,2), INGPROPIOS numeric(15,2), SUMAEX numeric(15,2), SUMA1 numeric(15,2), SUMA2 numeric(15,2),
  SUMA3 numeric(15,2), SUMA4 numeric(15,2), SUMA5 numeric(15,2), SUMAGR numeric(15,2), IVA1 numeric(15,2),
  IVA2 numeric(15,2), IVA3 numeric(15,2), IVA4 numeric(15,2), IVA5 numeric(15,2), DTOIT1M numeric(15,2),
  DTOIT2M numeric(15,2), DTOIT3M numeric(15,2), TOTCAJAS numeric(15,2), PESOTOT numeric(15,2), RECIBIDO numeric(15,2),
  CAMBIO numeric(15,2), ABONOS numeric(15,2), SALDOF numeric(15,2), IVADEC1818 numeric(15,4), FECHADTO date,
  FORMAPAGO1 varchar(30), FORMAPAGO2 varchar(30), FORMAPAGO3 varchar(30), FORMAPAGO4 varchar(30),
  FORMAPAGO5 varchar(30), FORMAPAGO6 varchar(30), MONTOPAGO1 numeric(15,2), MONTOPAGO2 numeric(15,2),
  MONTOPAGO3 numeric(15,2), MONTOPAGO4 numeric(15,2), MONTOPAGO5 numeric(15,2), MONTOPAGO6 numeric(15,2),
  ITEM integer, ARTICULO varchar(15), CODBAR varchar(15), ARTIDES varchar(255), DESCORTA varchar(30),
  CANT numeric(18,4), UNIDAD varchar(8), FACTOR numeric(15,4), CAJAS numeric(15,4), ALTERNATIVAS numeric(15,4),
  PRINCIPALES numeric(15,4), LOTE varchar(15), VLOTE date, LISTAPR integer, REFITEM varchar(60), BODITEM char(2),
  PRUNIT numeric(15,2), DTOITPORC numeric(15,2), DTOITMONTO numeric(15,2), DTOIT1 numeric(15,2), DTOIT2 numeric(15,2),
  DTOIT3 numeric(15,2), PRNETO numeric(15,2), PRNETOSINIVA numeric(15,2), IVAPORC numeric(15,2),
  IVAITMONTO numeric(15,2), CONSUMO numeric(15,2), INALC numeric(15,2), AHORRO numeric(15,2), BASE numeric(15,2),
  PORCBASE numeric(15,2), SUBTOTIT numeric(15,2), TOTAL numeric(15,2), OBSITEM blob sub_type text,
  FAMILIA varchar(2), GRUPO varchar(3), SUBGRUPO varchar(3), MARCA varchar(3), SUBMARCA varchar(4),
  NOMFAMI varchar(60), NOMGRUPO varchar(60), NOMSUBG varchar(60), NOMMARCA varchar(30), NOMSUBM varchar(60),
  PESO numeric(18,4), ANCHO numeric(18,4), ALTO numeric(18,4), LARGO numeric(18,4),
  VEHICULO varchar(20), FECPTOS date, STAND varchar(15), COMANDA varchar(20), NROANTICIPO varchar(20),
  IDEGRESO integer, NROEGRESO varchar(20), EGRESO varchar(60),
  DESESTANDAR varchar(60), OBSARTI blob sub_type text, CODPROV varchar(15), BARRAS varchar(15))
as
declare D numeric(18,4);
declare N integer;
declare TASA numeric(15,2);
declare V numeric(18,4);
declare I numeric(18,4);
declare R numeric(15,2);
declare FORMA varchar(30);
declare CONTADO char(1);
declare PTS_LINEAS integer;
declare SUCURSAL_CLIENTE varchar(10);
declare DIR_SUCURSAL varchar(60);
declare BARRIO_SUCURSAL varchar(60);
declare ZONA varchar(3);
declare SUBZONA varchar(3);
begin
  select F.PREF_PRE, F.FACT_NUMERO, F.FACT_FECHA, F.FACT_VENCE, coalesce(F.FACT_DIASCR, 0), F.FACT_COTIZACI,
         F.FACT_PEDIDO, F.FACT_REMISION, F.FACT_REFERENCIA, F.FACT_NEGOCIO, F.FACT_DESPACHO, F.FACT_TRANSP,
         cast(F.FACT_TIPOENTREGA as varchar(60)), F.FACT_OBS, M.TIMO_NOMBRE, coalesce(F.FACT_TRM, 0),
         F.TERC_NIT, T.TERC_DV, T.TERC_NOM, F.FACT_NOMCLIENTE, F.FACT_SUCURSAL, T.TERC_DIR, T.TERC_BARRIO,
         C.CLIE_DIRE, C.CLIE_BARRIOE, CI.CIUD_NOM, T.TERC_TEL, T.TERC_CONTACTO, T.TERC_FAX, T.TERC_CEL, C.CLIE_COD,
         C.ZONA_ID, C.SUBZ_COD, F.FACT_DETCLI, F.FACT_DETCLINOM,
         F.VEND_COD, VE.VEND_NOMBRE, F.PTVT_ID, PV.PTVT_NOM, F.BODE_COD, B.BODE_NOM, F.FACT_PROY, F.FACT_CENTRO,
         F.FACT_SUBC, P.PROY_NOM, CE.CENT_NOM, SC.SUBC_NOM, F.FACT_COMIPORC, F.FACT_COMIMONTO,
         F.FACT_DTOPOR, F.FACT_DTOMONTO, F.FACT_ADICIONAL, F.FACT_IVAMONTO, F.FACT_EXTRA, F.FACT_DEC2799,
         F.FACT_RTFTEPOR, F.FACT_RTFTEMONTO, F.FACT_RTIVAPOR, F.FACT_RTIVAMONTO, F.FACT_RTICAPOR, F.FACT_RTICAMONTO,
         F.FACT_RTCREE, F.FACT_RTCREEM, F.FACT_ANTICIPO, F.FACT_DTOFPOR, F.FACT_DTOFMONTO, F.FACT_TOTAL,
         F.FACT_DTOFFECHA
    from FACTURAS F
    left join TERCEROS T on T.TERC_NIT = F.TERC_NIT
    left join CLIENTES C on C.TERC_NIT = F.TERC_NIT
    left join CIUDADES CI on CI.CIUD_COD = T.CIUD_COD
    left join TIPOS_MONEDA M on M.TIMO_COD = F.FACT_MONEDA
    left join VENDEDORES VE on VE.VEND_COD = F.VEND_COD
    left join PUNTO_VENTA PV on PV.PTVT_ID = F.PTVT_ID
    left join BODEGA B on B.BODE_COD = F.BODE_COD
    left join PROYECTOS P on P.PROY_COD = F.FACT_PROY
    left join CENTROS CE on CE.PROY_COD = F.FACT_PROY and CE.CENT_COD = F.FACT_CENTRO
    left join SUBCENTROS SC on SC.PROY_COD = F.FACT_PROY and SC.CENT_COD = F.FACT_CENTRO and SC.SUBC_COD = F.FACT_SUBC
    where F.FACT_ID = :ID
    into :PREF, :NUMERO, :FECHA, :VENCE, :DIASVENCE, :COTIZACION, :PEDIDO, :REMISION, :REFERENCIA, :NEGOCIO, :DESPACHO,
         :TRANSPORTADOR, :TIPOENTREGA, :OBS, :MONEDA, :TASA,
         :NIT, :DV, :NOMTERCERO, :NOMCLIENTE, :SUCURSAL_CLIENTE, :DIRECCION, :BARRIO, :DIRECENT, :BARRIOENT, :CIUDAD,
         :TELEFONO, :CONTACTO, :FAX, :CEL, :CODIGOCL, :ZONA, :SUBZONA, :PACIENTE, :NOMPACIENTE,
         :VENDEDOR, :NOMVENDEDOR, :PUNTOVTA, :NOMPUNTOVTA, :CODBODEGA, :NOMBODEGA, :CODPROY, :CODCENTRO, :CODSUBC,
         :NOMPROY, :NOMCENTRO, :NOMSUBC, :COMIPORC, :COMIMONTO,
         :DTOPORC, :DTOMONTO, :ADICIONAL, :IVAMONTO, :EXTRA, :DEC2799, :RTEFTEPORC, :RTEFTEMONTO, :RTEIVAPORC,
         :RTEIVAMONTO, :RTEICAPORC, :RTEICAMONTO, :RTECREE, :RTECREEM, :ANTICIPO, :DTOFPORC, :DTOFMONTO, :TOTALFAC,
         :FECHADTO;
  if (row_count = 0) then
    exit;
  SUCUR = SUCURSAL_CLIENTE;
  TRM = TASA;
  -- Every amount in the invoice's currency when asked: divided by its rate (a rate of 0 or 1 is pesos).
  D = iif(EXTRANJERA = 'S' and TASA <> 0, TASA, 1);

  -- The time it was registered (its newest insert row), and the numbering authorisation of its prefix in
  -- force on its date.
  HORA = (select first 1 AUDI_HORA from AUDITORIA where TIDO_COD = 31 and AUDI_OPER = 'I' and AUDI_IDDOC = :ID
           order by AUDI_ID desc);
  select first 1 AUTO_NUMERO, AUTO_CONTADO from AUTORIZACIONES
    where PREF_PRE = :PREF and (AUTO_FECHA is null or AUTO_FECHA <= :FECHA)
    order by AUTO_FECHA desc nulls last
    into :AUTORIZACION, :CONTADO;
  CONTCRED = iif(coalesce(CONTADO, 'N') = 'S', 'CONTADO', 'CREDITO');

  -- The customer's branch gives its own address, neighbourhood, zone and sub-zone when it names them.
  if (coalesce(trim(SUCURSAL_CLIENTE), '') <> '') then
  begin
    select CLSU_DIR, CLSU_BARRIO, coalesce(ZONA_ID, :ZONA), coalesce(SUBZ_COD, :SUBZONA) from CLIENTE_SUCURSALES
      where TERC_NIT = :NIT and CLCU_COD = :SUCURSAL_CLIENTE
      into :DIR_SUCURSAL, :BARRIO_SUCURSAL, :ZONA, :SUBZONA;
    DIRECCION = coalesce(nullif(trim(DIR_SUCURSAL), ''), DIRECCION);
    BARRIO = coalesce(nullif(trim(BARRIO_SUCURSAL), ''), BARRIO);
  end
  ZONACOD = ZONA;
  ZONANOM = (select ZONA_NOM from ZONAS where ZONA_ID = :ZONA);
  SZONACOD = SUBZONA;
  SZONANOM = (select SUBZ_NOM from SUBZONA where ZONA_ID = :ZONA and SUBZ_COD = :SUBZONA);
  select PUNTOS, PUNTOSACUM, PUNTOSVENC from PUNTOS_IMPRESION_FACTURA(:ID) into :PUNTOS, :PUNTOSACUM, :PUNTOSVENC;

  -- The sums of the lines (text and annulled lines left out).
  select coalesce(sum(FADE_CONSUMO), 0), coalesce(sum(FADE_INALCM), 0),
         coalesce(sum(iif(coalesce(FADE_INALCM, 0) <> 0, FADE_TOTAL - FADE_IVAMONTO, 0)), 0), coalesce(sum(FADE_BASE), 0),
         coalesce(sum(iif(FADE_IVAPORC = 0, FADE_TOTAL - FADE_IVAMONTO, 0)), 0),
         coalesce(sum(iif(FADE_IVAPORC <> 0, FADE_TOTAL - FADE_IVAMONTO, 0)), 0),
         coalesce(sum(FADE_DTOM1), 0), coalesce(sum(FADE_DTOM2), 0), coalesce(sum(FADE_DTOM3), 0),
         coalesce(sum(FADE_CAJAS), 0),
         cast(coalesce(sum(cast(FADE_CANT as double precision) * coalesce(FADE_FACTOR, 1) * coalesce(A.ARTI_PESO, 0)), 0) as numeric(18,4))
    from FACTURAS_DETALLE L left join ARTICULO A on A.ARTI_COD = L.ARTI_COD
    where L.FACT_ID = :ID and L.FADE_ANULADO = 'N' and coalesce(L.FADE_REFERENCIA, '') <> '.t'
    into :TOTCONSUMO, :TOTINALC, :BASEINALC, :TOTBASE, :SUMAEX, :SUMAGR, :DTOIT1M, :DTOIT2M, :DTOIT3M, :TOTCAJAS, :PESOTOT;
  -- The value and VAT of each VAT rate, the lowest rate first (up to five).
  N = 0;
  for select FADE_IVAPORC, sum(FADE_TOTAL - FADE_IVAMONTO), sum(FADE_IVAMONTO) from FACTURAS_DETALLE
      where FACT_ID = :ID and FADE_ANULADO = 'N' and coalesce(FADE_REFERENCIA, '') <> '.t' and FADE_IVAPORC <> 0
      group by FADE_IVAPORC order by FADE_IVAPORC
      into :R, :V, :I do
  begin
    N = N + 1;
    if (N = 1) then begin SUMA1 = round(V / D, 2); IVA1 = round(I / D, 2); end
    else if (N = 2) then begin SUMA2 = round(V / D, 2); IVA2 = round(I / D, 2); end
    else if (N = 3) then begin SUMA3 = round(V / D, 2); IVA3 = round(I / D, 2); end
    else if (N = 4) then begin SUMA4 = round(V / D, 2); IVA4 = round(I / D, 2); end
    else if (N = 5) then begin SUMA5 = round(V / D, 2); IVA5 = round(I / D, 2); end
  end
  SUMA1 = coalesce(SUMA1, 0); SUMA2 = coalesce(SUMA2, 0); SUMA3 = coalesce(SUMA3, 0); SUMA4 = coalesce(SUMA4, 0);
  SUMA5 = coalesce(SUMA5, 0); IVA1 = coalesce(IVA1, 0); IVA2 = coalesce(IVA2, 0); IVA3 = coalesce(IVA3, 0);
  IVA4 = coalesce(IVA4, 0); IVA5 = coalesce(IVA5, 0);

  -- How a cash sale was paid (up to six forms), what was received and the change.
  N = 0;
  RECIBIDO = 0;
  for select cast(FOPA_ID as varchar(30)), coalesce(FCPA_VALOR, 0) from FACTURAS_CONTADO_PAGO
      where FCNT_ID = :ID order by FCPA_ITEM into :FORMA, :V do
  begin
    N = N + 1;
    RECIBIDO = RECIBIDO + V;
    if (N = 1) then begin FORMAPAGO1 = FORMA; MONTOPAGO1 = round(V / D, 2); end
    else if (N = 2) then begin FORMAPAGO2 = FORMA; MONTOPAGO2 = round(V / D, 2); end
    else if (N = 3) then begin FORMAPAGO3 = FORMA; MONTOPAGO3 = round(V / D, 2); end
    else if (N = 4) then begin FORMAPAGO4 = FORMA; MONTOPAGO4 = round(V / D, 2); end
    else if (N = 5) then begin FORMAPAGO5 = FORMA; MONTOPAGO5 = round(V / D, 2); end
    else if (N = 6) then begin FORMAPAGO6 = FORMA; MONTOPAGO6 = round(V / D, 2); end
  end

  -- What the customer owes of it: its receivable row and what was paid against it (a cash sale owes
  -- nothing).
  SALDOF = coalesce((select sum(MVCL_VALOR) from MOVIMIENTO_CLIENTES
                      where MVCL_TIPOREF = 31 and MVCL_IDREF = :ID and coalesce(MVCL_ANULADO, 'N') <> 'S'), 0);
  ABONOS = -coalesce((select sum(MVCL_VALOR) from MOVIMIENTO_CLIENTES
                       where MVCL_TIPOREF = 31 and MVCL_IDREF = :ID and coalesce(MVCL_ANULADO, 'N') <> 'S'
                         and not (MVCL_TIPODOC = 31 and MVCL_IDDOC = :ID)), 0);

  -- The header's amounts: the subtotal as the consultation shows it (the lines before VAT), the net
  -- amount after the withholdings and what is left to pay after the advance.
  SUBTOTAL = TOTALFAC - EXTRA - IVAMONTO - ADICIONAL + DTOMONTO;
  TOTALNETO = TOTALFAC - RTEFTEMONTO - RTEIVAMONTO - RTEICAMONTO;
  TOTALPAGAR = TOTALNETO - ANTICIPO;
  CAMBIO = iif(RECIBIDO > TOTALPAGAR, RECIBIDO - TOTALPAGAR, 0);
  TOTAHORRO = 0;
  IVADEC1818 = 0;
  INGTERCEROS = 0;
  INGPROPIOS = SUBTOTAL;
  if (D <> 1) then
  begin
    SUBTOTAL = round(SUBTOTAL / D, 2); DTOMONTO = round(DTOMONTO / D, 2); ADICIONAL = round(ADICIONAL / D, 2);
    IVAMONTO = round(IVAMONTO / D, 2); EXTRA = round(EXTRA / D, 2); DEC2799 = round(DEC2799 / D, 2);
    RTEFTEMONTO = round(RTEFTEMONTO / D, 2); RTEIVAMONTO = round(RTEIVAMONTO / D, 2);
    RTEICAMONTO = round(RTEICAMONTO / D, 2); RTECREEM = round(RTECREEM / D, 2); ANTICIPO = round(ANTICIPO / D, 2);
    DTOFMONTO = round(DTOFMONTO / D, 2); TOTALFAC = round(TOTALFAC / D, 2); TOTALPAGAR = round(TOTALPAGAR / D, 2);
    TOTALNETO = round(TOTALNETO / D, 2); TOTCONSUMO = round(TOTCONSUMO / D, 2); BASEINALC = round(BASEINALC / D, 2);
    TOTINALC = round(TOTINALC / D, 2); TOTBASE = round(TOTBASE / D, 2); INGPROPIOS = round(INGPROPIOS / D, 2);
    SUMAEX = round(SUMAEX / D, 2); SUMAGR = round(SUMAGR / D, 2); DTOIT1M = round(DTOIT1M / D, 2);
    DTOIT2M = round(DTOIT2M / D, 2); DTOIT3M = round(DTOIT3M / D, 2); RECIBIDO = round(RECIBIDO / D, 2);
    CAMBIO = round(CAMBIO / D, 2); ABONOS = round(ABONOS / D, 2); SALDOF = round(SALDOF / D, 2);
    COMIMONTO = round(COMIMONTO / D, 2);
  end

  PTS_LINEAS = 0;
  for select L.FADE_ITEM, L.ARTI_COD, L.FADE_CODBAR, coalesce(nullif(trim(L.FADE_DESC), ''), A.ARTI_DES), A.ARTI_DESCORTA,
             L.FADE_CANT, L.FADE_UNIDAD, L.FADE_FACTOR, L.FADE_CAJAS, L.FADE_LOTE, L.LOTE_VENCE, L.LIPR_COD,
             L.FADE_REFERENCIA, L.BODE_COD, L.FADE_PRUNIT, L.FADE_DTOPORC, L.FADE_DTOMONTO, L.FADE_DTO1, L.FADE_DTO2,
             L.FADE_DTO3, coalesce(L.FADE_DTOM1, 0) + coalesce(L.FADE_DTOM2, 0) + coalesce(L.FADE_DTOM3, 0),
             L.FADE_IVAPORC, iif(L.FADE_REFERENCIA = '.t', 0, L.FADE_IVAMONTO), L.FADE_CONSUMO, L.FADE_INALCM,
             L.FADE_BASE, L.FADE_PORCBASE, iif(L.FADE_REFERENCIA = '.t', 0, L.FADE_TOTAL), L.FADE_OBS,
             A.FAIN_COD, A.GRIN_COD, A.SGIN_COD, A.MARC_COD, A.ARTI_SUBM, FA.FAIN_NOM, GR.GRIN_NOM, SG.SGIN_NOM,
             MA.MARC_NOM, SM.SUBM_NOM, A.ARTI_PESO, A.ARTI_ANCHO, A.ARTI_ALTO, A.ARTI_LARGO,
             A.ARTI_DES, A.ARTI_OBS,
             (select P.CODPROV from CODIGO_ARTICULO_PROVEEDOR(L.ARTI_COD) P),
             (select first 1 B.COBA_COD from BARRAS_ARTICULO B
               where B.COBA_ACTIVO = 'S' and B.ARTI_COD = L.ARTI_COD and B.COBA_UNIDAD = coalesce(L.FADE_UNIDAD, ''))
        from FACTURAS_DETALLE L
        left join ARTICULO A on A.ARTI_COD = L.ARTI_COD
        left join FAMILIA_INVENTARIO FA on FA.FAIN_COD = A.FAIN_COD
        left join GRUPO_INVENTARIO GR on GR.FAIN_COD = A.FAIN_COD and GR.GRIN_COD = A.GRIN_COD
        left join SUBGRUPO_INVENTARIO SG on SG.FAIN_COD = A.FAIN_COD and SG.GRIN_COD = A.GRIN_COD and SG.SGIN_COD = A.SGIN_COD
        left join MARCAS MA on MA.MARC_COD = A.MARC_COD
        left join SUBMARCA SM on SM.MARC_COD = A.MARC_COD and SM.SUBM_COD = A.ARTI_SUBM
        where L.FACT_ID = :ID and L.FADE_ANULADO = 'N'
        order by L.FADE_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :DESCORTA, :CANT, :UNIDAD, :FACTOR, :CAJAS, :LOTE, :VLOTE, :LISTAPR,
             :REFITEM, :BODITEM, :PRUNIT, :DTOITPORC, :DTOITMONTO, :DTOIT1, :DTOIT2, :DTOIT3, :V, :IVAPORC,
             :IVAITMONTO, :CONSUMO, :INALC, :BASE, :PORCBASE, :TOTAL, :OBSITEM,
             :FAMILIA, :GRUPO, :SUBGRUPO, :MARCA, :SUBMARCA, :NOMFAMI, :NOMGRUPO, :NOMSUBG, :NOMMARCA, :NOMSUBM,
             :PESO, :ANCHO, :ALTO, :LARGO, :DESESTANDAR, :OBSARTI, :CODPROV, :BARRAS do
  begin
    PTS_LINEAS = PTS_LINEAS + 1;
    ALTERNATIVAS = CAJAS;
    PRINCIPALES = CANT * coalesce(FACTOR, 1);
    SUBTOTIT = TOTAL - IVAITMONTO;
    -- The net unit price: less the unit discount and the extra discounts spread over the quantity.
    PRNETO = iif(coalesce(CANT, 0) <> 0, PRUNIT - coalesce(DTOITMONTO, 0) - V / CANT, PRUNIT);
    PRNETOSINIVA = PRNETO;
    AHORRO = 0;
    if (D <> 1) then
    begin
      PRUNIT = round(PRUNIT / D, 2); DTOITMONTO = round(DTOITMONTO / D, 2); IVAITMONTO = round(IVAITMONTO / D, 2);
      CONSUMO = round(CONSUMO / D, 2); INALC = round(INALC / D, 2); BASE = round(BASE / D, 2);
      SUBTOTIT = round(SUBTOTIT / D, 2); TOTAL = round(TOTAL / D, 2); PRNETO = round(PRNETO / D, 2);
      PRNETOSINIVA = round(PRNETOSINIVA / D, 2);
    end
    suspend;
  end
  if (PTS_LINEAS = 0) then
    suspend;
end^

set term ; ^
