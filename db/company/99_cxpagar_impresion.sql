-- The print data of the supplier account's documents: what the layout engine draws a supplier debit
-- note (51), credit note (52), advance (55) and application (53) with. A note or an advance answers one
-- row; an application one row per document it applies to (annulled lines left out) in line order, its
-- own columns repeated on every row, one row with empty line columns when it has no live line. An id
-- that is no registered document answers no row. The procedures only read; the role runs them without
-- a grant of its own. docs/impresion_cxpagar.md tells every column.

set term ^ ;

-- The supplier of a supplier account document as its print shows it: the third party's name and
-- address data, the supplier's code, internal code and account text.
create or alter procedure IMPR_CXPAGAR_PROVEEDOR (NIT varchar(20))
returns (NOMBRE varchar(60), DIR varchar(60), CIU varchar(40), TEL varchar(40), CONTACTO varchar(60), FAX varchar(25),
         CEL varchar(25), EMAIL varchar(100), PROV_COD varchar(15), PROV_CODIGOINT varchar(15), PROV_CARTERA varchar(60))
as
begin
  select T.TERC_NOM, T.TERC_DIR, coalesce(nullif(trim(T.TERC_CIU), ''), C.CIUD_NOM), T.TERC_TEL, T.TERC_CONTACTO, T.TERC_FAX,
         T.TERC_CEL, T.TERC_EMAIL, P.PROV_COD, P.PROV_CODIGOINT, P.PROV_CARTERA
    from TERCEROS T
    left join CIUDADES C on C.CIUD_COD = T.CIUD_COD
    left join PROVEEDORES P on P.TERC_NIT = T.TERC_NIT
   where T.TERC_NIT = :NIT
    into :NOMBRE, :DIR, :CIU, :TEL, :CONTACTO, :FAX, :CEL, :EMAIL, :PROV_COD, :PROV_CODIGOINT, :PROV_CARTERA;
  suspend;
end^

-- A supplier debit note ("cargo en cuenta"). TOTAL = amount + VAT; TOTALPAGAR = TOTAL less the three
-- withholdings, and less the CREE withholding when CREE_DESCONTADO says so (the note is dated before the
-- company withholds CREE itself); DOCAPLICADO the credit the note is charged against (its kind's short
-- name and its number), VENCE the due date.
create or alter procedure IMPR_NOTADBPR (ID integer)
returns (PREFIJO varchar(4), NUMERO varchar(6), FECHA date, CONCEPTO varchar(60), NIT varchar(20), NOMBRE varchar(60),
         DIR varchar(60), CIU varchar(40), TEL varchar(40), CONTACTO varchar(60), FAX varchar(25), CEL varchar(25),
         EMAIL varchar(100), MONTO numeric(15,2), IVAPORC numeric(15,2), IVAMONTO numeric(15,2), RTFTEPORC numeric(15,2),
         RTFTEMONTO numeric(15,2), RTIVAPORC numeric(15,2), RTIVAMONTO numeric(15,2), RTICAPORC numeric(15,2),
         RTICAMONTO numeric(15,2), RTCREEPORC numeric(15,2), RTCREEMONTO numeric(15,2), PROV_COD varchar(15),
         PROV_CODIGOINT varchar(15), PROV_CARTERA varchar(60), OBS blob sub_type text, TOTAL numeric(15,2),
         TOTALPAGAR numeric(15,2), VENCE date, DTOFECHA date, DTOPORC numeric(15,2), DTOMONTO numeric(15,2),
         NUMPROV varchar(8), DOCAPLICADO varchar(21))
as
declare variable TIPOAPL integer;
declare variable NUMAPL varchar(10);
begin
  for select PREF_PRE, NDPR_NUMERO, NDPR_FECHA, NDPR_CONC, TERC_NIT, NDPR_MONTO, NDPR_IVAPORC, NDPR_IVAMONTO, NDPR_RTFTEPORC,
             NDPR_RTFTEMONTO, NDPR_RTIVAPORC, NDPR_RTIVAMONTO, NDPR_RTICAPORC, NDPR_RTICAMONTO, NDPR_RTCREE, NDPR_RTCREEM,
             NDPR_OBS, NDPR_VENCE, NDPR_DTOFECHA, NDPR_DTOFPORC, NDPR_DTOFMONTO, NDPR_NUMPROV, NDPR_TIPOAPL, NDPR_NUMAPL
        from NOTAS_DEBITO_PROVEEDOR where NDPR_ID = :ID and NDPR_ID > 0
        into :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :MONTO, :IVAPORC, :IVAMONTO, :RTFTEPORC, :RTFTEMONTO, :RTIVAPORC,
             :RTIVAMONTO, :RTICAPORC, :RTICAMONTO, :RTCREEPORC, :RTCREEMONTO, :OBS, :VENCE, :DTOFECHA, :DTOPORC, :DTOMONTO,
             :NUMPROV, :TIPOAPL, :NUMAPL do
  begin
    select NOMBRE, DIR, CIU, TEL, CONTACTO, FAX, CEL, EMAIL, PROV_COD, PROV_CODIGOINT, PROV_CARTERA
      from IMPR_CXPAGAR_PROVEEDOR(:NIT)
      into :NOMBRE, :DIR, :CIU, :TEL, :CONTACTO, :FAX, :CEL, :EMAIL, :PROV_COD, :PROV_CODIGOINT, :PROV_CARTERA;
    TOTAL = coalesce(MONTO, 0) + coalesce(IVAMONTO, 0);
    TOTALPAGAR = TOTAL - coalesce(RTFTEMONTO, 0) - coalesce(RTIVAMONTO, 0) - coalesce(RTICAMONTO, 0)
                 - iif(CREE_DESCONTADO(FECHA), coalesce(RTCREEMONTO, 0), 0);
    DOCAPLICADO = null;
    if (coalesce(trim(NUMAPL), '') <> '') then
      DOCAPLICADO = trim(decode(TIPOAPL, 52, 'NOTACRPR', 24, 'DEVOLPRV', 55, 'ANTICPRV',
                                coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPOAPL), '')))
                    || ' ' || trim(NUMAPL);
    suspend;
  end
end^

-- A supplier credit note ("descuento en cuenta"): the debit note's columns it has, TOTAL and TOTALPAGAR
-- worked out the same way.
create or alter procedure IMPR_NOTACRPR (ID integer)
returns (PREFIJO varchar(4), NUMERO varchar(6), FECHA date, CONCEPTO varchar(60), NIT varchar(20), NOMBRE varchar(60),
         DIR varchar(60), CIU varchar(40), TEL varchar(40), CONTACTO varchar(60), FAX varchar(25), CEL varchar(25),
         EMAIL varchar(100), MONTO numeric(15,2), IVAPORC numeric(15,2), IVAMONTO numeric(15,2), RTFTEPORC numeric(15,2),
         RTFTEMONTO numeric(15,2), RTIVAPORC numeric(15,2), RTIVAMONTO numeric(15,2), RTICAPORC numeric(15,2),
         RTICAMONTO numeric(15,2), RTCREEPORC numeric(15,2), RTCREEMONTO numeric(15,2), PROV_COD varchar(15),
         PROV_CODIGOINT varchar(15), PROV_CARTERA varchar(60), OBS blob sub_type text, TOTAL numeric(15,2),
         TOTALPAGAR numeric(15,2))
as
begin
  for select PREF_PRE, NCPR_NUMERO, NCPR_FECHA, NCPR_CONC, TERC_NIT, NCPR_MONTO, NCPR_IVAPORC, NCPR_IVAMONTO, NCPR_RTFTEPORC,
             NCPR_RTFTEMONTO, NCPR_RTIVAPORC, NCPR_RTIVAMONTO, NCPR_RTICAPORC, NCPR_RTICAMONTO, NCPR_RTCREE, NCPR_RTCREEM,
             NCPR_OBS
        from NOTAS_CREDITO_PROVEEDOR where NCPR_ID = :ID and NCPR_ID > 0
        into :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :MONTO, :IVAPORC, :IVAMONTO, :RTFTEPORC, :RTFTEMONTO, :RTIVAPORC,
             :RTIVAMONTO, :RTICAPORC, :RTICAMONTO, :RTCREEPORC, :RTCREEMONTO, :OBS do
  begin
    select NOMBRE, DIR, CIU, TEL, CONTACTO, FAX, CEL, EMAIL, PROV_COD, PROV_CODIGOINT, PROV_CARTERA
      from IMPR_CXPAGAR_PROVEEDOR(:NIT)
      into :NOMBRE, :DIR, :CIU, :TEL, :CONTACTO, :FAX, :CEL, :EMAIL, :PROV_COD, :PROV_CODIGOINT, :PROV_CARTERA;
    TOTAL = coalesce(MONTO, 0) + coalesce(IVAMONTO, 0);
    TOTALPAGAR = TOTAL - coalesce(RTFTEMONTO, 0) - coalesce(RTIVAMONTO, 0) - coalesce(RTICAMONTO, 0)
                 - iif(CREE_DESCONTADO(FECHA), coalesce(RTCREEMONTO, 0), 0);
    suspend;
  end
end^

-- A supplier advance: MONTO is its base before VAT; an advance carries no CREE withholding, total or net
-- of its own.
create or alter procedure IMPR_ANTIPROV (ID integer)
returns (PREFIJO varchar(4), NUMERO varchar(6), FECHA date, CONCEPTO varchar(60), NIT varchar(20), NOMBRE varchar(60),
         DIR varchar(60), CIU varchar(40), TEL varchar(40), CONTACTO varchar(60), FAX varchar(25), CEL varchar(25),
         EMAIL varchar(100), MONTO numeric(15,2), IVAPORC numeric(15,2), IVAMONTO numeric(15,2), RTFTEPORC numeric(15,2),
         RTFTEMONTO numeric(15,2), RTIVAPORC numeric(15,2), RTIVAMONTO numeric(15,2), RTICAPORC numeric(15,2),
         RTICAMONTO numeric(15,2), PROV_COD varchar(15), PROV_CODIGOINT varchar(15), PROV_CARTERA varchar(60),
         OBS blob sub_type text)
as
begin
  for select PREF_PRE, ANPR_NUMERO, ANPR_FECHA, ANPR_CONC, TERC_NIT, ANPR_BASE, ANPR_IVAPORC, ANPR_IVAMONTO, ANPR_RTFTEPORC,
             ANPR_RTFTEMONTO, ANPR_RTIVAPORC, ANPR_RTIVAMONTO, ANPR_RTICAPORC, ANPR_RTICAMONTO, ANPR_OBS
        from ANTICIPOS_PROVEEDOR where ANPR_ID = :ID and ANPR_ID > 0
        into :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :MONTO, :IVAPORC, :IVAMONTO, :RTFTEPORC, :RTFTEMONTO, :RTIVAPORC,
             :RTIVAMONTO, :RTICAPORC, :RTICAMONTO, :OBS do
  begin
    select NOMBRE, DIR, CIU, TEL, CONTACTO, FAX, CEL, EMAIL, PROV_COD, PROV_CODIGOINT, PROV_CARTERA
      from IMPR_CXPAGAR_PROVEEDOR(:NIT)
      into :NOMBRE, :DIR, :CIU, :TEL, :CONTACTO, :FAX, :CEL, :EMAIL, :PROV_COD, :PROV_CODIGOINT, :PROV_CARTERA;
    suspend;
  end
end^

-- The balance of document (TIPO, IDDOC) before and after a line of application APLICACION dated FECHA
-- that takes APLICADO off it, from the payables ledger: ANTERIOR counts the document's live rows up to
-- FECHA except this application's and those of the applications of that day registered after it (a
-- higher id); SALDO = ANTERIOR - APLICADO. Both in the document's own sign (SIGNO_CXPAGAR); null for a
-- type that holds no balance.
create or alter procedure IMPR_CXPAGAR_SALDOS (APLICACION integer, FECHA date, TIPO integer, IDDOC integer,
                                              APLICADO numeric(15,2))
returns (ANTERIOR numeric(15,2), SALDO numeric(15,2))
as
declare variable SIGNO smallint;
begin
  SIGNO = SIGNO_CXPAGAR(TIPO);
  if (SIGNO = 0) then
  begin
    ANTERIOR = null;
    SALDO = null;
    suspend;
    exit;
  end
  select sum(MOPR_VALOR) from MOVIMIENTO_PROVEEDORES
   where MOPR_TIPOREF = :TIPO and MOPR_IDREF = :IDDOC and MOPR_FECHA <= :FECHA and MOPR_ANULADO = 'N'
     and not (TIDO_COD = 53 and MOPR_FECHA = :FECHA and MOPR_IDDOC >= :APLICACION)
    into :ANTERIOR;
  ANTERIOR = SIGNO * coalesce(ANTERIOR, 0);
  SALDO = ANTERIOR - coalesce(APLICADO, 0);
  suspend;
end^

-- A supplier application: one row per live line in line order. TIPODOC is the applied document's type
-- by its short name; ANTERDOC its balance before this application and SALDODOC after it, both taken
-- from the payables ledger (IMPR_CXPAGAR_SALDOS).
create or alter procedure IMPR_APLIPROV (ID integer)
returns (PREFIJO varchar(4), NUMERO varchar(6), FECHA date, CONCEPTO varchar(60), NIT varchar(20), NOMBRE varchar(60),
         DIR varchar(60), CIU varchar(40), TEL varchar(40), CONTACTO varchar(60), FAX varchar(25), PROV_COD varchar(15),
         PROV_CODIGOINT varchar(15), PROV_CARTERA varchar(60), OBS blob sub_type text, ITEM integer, TIPODOC varchar(8),
         PREFDOC varchar(4), NUMDOC varchar(6), ABONO numeric(15,2), RTFTEMONTO numeric(15,2), RTIVAMONTO numeric(15,2),
         RTICAMONTO numeric(15,2), RTCREEMONTO numeric(15,2), SALDODOC numeric(15,2), ANTERDOC numeric(15,2))
as
declare variable CEL varchar(25);
declare variable EMAIL varchar(100);
declare variable TIPO integer;
declare variable IDDOC integer;
declare variable LINEAS integer;
begin
  for select PREF_PRE, APPR_NUMERO, APPR_FECHA, APPR_CONC, TERC_NIT, APPR_OBS
        from APLICACION_PROVEDOR where APPR_ID = :ID and APPR_ID > 0
        into :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :OBS do
  begin
    select NOMBRE, DIR, CIU, TEL, CONTACTO, FAX, CEL, EMAIL, PROV_COD, PROV_CODIGOINT, PROV_CARTERA
      from IMPR_CXPAGAR_PROVEEDOR(:NIT)
      into :NOMBRE, :DIR, :CIU, :TEL, :CONTACTO, :FAX, :CEL, :EMAIL, :PROV_COD, :PROV_CODIGOINT, :PROV_CARTERA;
    LINEAS = 0;
    for select d.APPD_ITEM, d.APPD_TIPODOC, d.APPD_IDDOC, t.TIDO_NOMCORTO, d.APPD_PREFIJO, d.APPD_NUMERO, d.APPD_APLICADO,
               d.APPD_RTFTE, d.APPD_RTIVA, d.APPD_RTICA, d.APPD_RCREE
          from APLICACION_PROVEEDOR_DETALLE d
          left join TIPO_DOCUMENTO t on t.TIDO_COD = d.APPD_TIPODOC
         where d.APPR_ID = :ID and d.APPD_ANULADO = 'N'
         order by d.APPD_ITEM
          into :ITEM, :TIPO, :IDDOC, :TIPODOC, :PREFDOC, :NUMDOC, :ABONO, :RTFTEMONTO, :RTIVAMONTO, :RTICAMONTO, :RTCREEMONTO do
    begin
      LINEAS = LINEAS + 1;
      select ANTERIOR, SALDO from IMPR_CXPAGAR_SALDOS(:ID, :FECHA, :TIPO, :IDDOC, :ABONO) into :ANTERDOC, :SALDODOC;
      suspend;
    end
    if (LINEAS = 0) then
    begin
      ITEM = null; TIPODOC = null; PREFDOC = null; NUMDOC = null; ABONO = null; RTFTEMONTO = null; RTIVAMONTO = null;
      RTICAMONTO = null; RTCREEMONTO = null; SALDODOC = null; ANTERDOC = null;
      suspend;
    end
  end
end^

set term ; ^
