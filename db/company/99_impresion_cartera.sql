-- The print data of the customer account's documents: what the layout engine draws a customer debit
-- note (41), credit note (42), application (43) and advance (45) with. A note or an advance answers one
-- row; an application one row per document it touched (annulled lines left out) in line order, its own
-- columns repeated on every row, one row with empty line columns when it has no live line. An id that is
-- no registered document answers no row. The procedures only read; the role runs them without a grant of
-- its own. docs/impresion_cartera.md tells every column.

set term ^ ;

-- The customer of a receivable document as its print shows it: the third party's name and address data,
-- the customer's code, its collector, and its zone, sub-zone, channel and sub-channel by name (ZONA_ID the
-- zone's code).
create or alter procedure IMPR_CARTERA_CLIENTE (NIT varchar(20))
returns (NOMBRE varchar(60), DIR varchar(60), CIU varchar(40), TEL varchar(40), CONTACTO varchar(60), FAX varchar(25),
         CEL varchar(25), EMAIL varchar(100), CLIE_COD varchar(20), COBR_COD integer, ZONA_ID varchar(3), ZONA varchar(60),
         SUBZONA varchar(60), CANAL varchar(60), SUBCANAL varchar(60))
as
declare SUBZ varchar(3);
declare CANA integer;
declare SUBC integer;
begin
  select T.TERC_NOM, T.TERC_DIR, coalesce(nullif(trim(T.TERC_CIU), ''), C.CIUD_NOM), T.TERC_TEL, T.TERC_CONTACTO, T.TERC_FAX,
         T.TERC_CEL, T.TERC_EMAIL, L.CLIE_COD, L.COBR_COD, L.ZONA_ID, L.SUBZ_COD, L.CLIE_CANAL, L.CLIE_SUBCANAL
    from TERCEROS T
    left join CIUDADES C on C.CIUD_COD = T.CIUD_COD
    left join CLIENTES L on L.TERC_NIT = T.TERC_NIT
   where T.TERC_NIT = :NIT
    into :NOMBRE, :DIR, :CIU, :TEL, :CONTACTO, :FAX, :CEL, :EMAIL, :CLIE_COD, :COBR_COD, :ZONA_ID, :SUBZ, :CANA, :SUBC;
  ZONA = (select ZONA_NOM from ZONAS where ZONA_ID = :ZONA_ID);
  SUBZONA = (select SUBZ_NOM from SUBZONA where ZONA_ID = :ZONA_ID and SUBZ_COD = :SUBZ);
  CANAL = (select CANA_NOM from CANAL where CANA_COD = :CANA);
  SUBCANAL = (select SUBC_NOM from SUBCANAL where CANA_COD = :CANA and SUBC_COD = :SUBC);
  suspend;
end^

-- A customer debit note. MONEDA 'S' gives its amounts in its foreign currency: each divided by the note's
-- exchange rate and rounded to cents (a rate of 0 or none leaves them in pesos); 'N' (or anything else)
-- in pesos. TOTAL = amount + VAT; TOTALPAGAR = TOTAL less the source, VAT, industry-and-commerce and CREE
-- withholdings (what the note's consultation shows as "Neto:"). The collector is the note's, else the
-- customer's.
create or alter procedure IMPR_NOTADBCL (ID integer, MONEDA char(1))
returns (PREFIJO varchar(4), NUMERO varchar(6), FECHA date, CONCEPTO varchar(60), NIT varchar(20), NOMBRE varchar(60),
         DIR varchar(60), CIU varchar(40), TEL varchar(40), CONTACTO varchar(60), FAX varchar(25), CEL varchar(25),
         EMAIL varchar(100), VENCE date, MONTO numeric(15,2), IVAPORC numeric(15,2), IVAMONTO numeric(15,2),
         RTFTEPORC numeric(15,2), RTFTEMONTO numeric(15,2), RTIVAPORC numeric(15,2), RTIVAMONTO numeric(15,2),
         RTICAPORC numeric(15,2), RTICAMONTO numeric(15,2), DTOFECHA date, DTOPORC numeric(15,2), DTOMONTO numeric(15,2),
         CLIE_COD varchar(20), COBR_COD integer, COBR_NOM varchar(60), TOTAL numeric(15,2), TOTALPAGAR numeric(15,2),
         OBS blob sub_type text, SUCURSAL varchar(10), ZONA varchar(60), SUBZONA varchar(60), CANAL varchar(60),
         SUBCANAL varchar(60), TRM numeric(15,4), RTCREEPORC numeric(15,4), RTCREEMONTO numeric(15,2))
as
declare FACTOR numeric(15,4);
declare COBRADOR integer;
begin
  for select PREF_PRE, NDCL_NUMERO, NDCL_FECHA, NDCL_CONC, TERC_NIT, NDCL_VENCE, NDCL_MONTO, NDCL_IVAPORC, NDCL_IVAMONTO,
             NDCL_RTFTEPORC, NDCL_RTFTEMONTO, NDCL_RTIVAPORC, NDCL_RTIVAMONTO, NDCL_RTICAPORC, NDCL_RTICAMONTO, NDCL_FECHADTO,
             NDCL_DTOFPORC, NDCL_DTOFMONTO, COBR_COD, NDCL_OBS, NDCL_SUCURSAL, NDCL_TRM, NDCL_RTCREE, NDCL_RTCREEM
        from NOTAS_DEBITO_CLIENTES where NDCL_ID = :ID and NDCL_ID > 0
        into :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :VENCE, :MONTO, :IVAPORC, :IVAMONTO, :RTFTEPORC, :RTFTEMONTO,
             :RTIVAPORC, :RTIVAMONTO, :RTICAPORC, :RTICAMONTO, :DTOFECHA, :DTOPORC, :DTOMONTO, :COBRADOR, :OBS, :SUCURSAL,
             :TRM, :RTCREEPORC, :RTCREEMONTO do
  begin
    select NOMBRE, DIR, CIU, TEL, CONTACTO, FAX, CEL, EMAIL, CLIE_COD, COBR_COD, ZONA, SUBZONA, CANAL, SUBCANAL
      from IMPR_CARTERA_CLIENTE(:NIT)
      into :NOMBRE, :DIR, :CIU, :TEL, :CONTACTO, :FAX, :CEL, :EMAIL, :CLIE_COD, :COBR_COD, :ZONA, :SUBZONA, :CANAL, :SUBCANAL;
    if (coalesce(COBRADOR, 0) <> 0) then
      COBR_COD = COBRADOR;
    COBR_NOM = (select COBR_NOM from COBRADORES where COBR_COD = :COBR_COD);
    FACTOR = iif(MONEDA = 'S' and coalesce(TRM, 0) <> 0, TRM, 1);
    MONTO = round(coalesce(MONTO, 0) / FACTOR, 2);
    IVAMONTO = round(coalesce(IVAMONTO, 0) / FACTOR, 2);
    RTFTEMONTO = round(coalesce(RTFTEMONTO, 0) / FACTOR, 2);
    RTIVAMONTO = round(coalesce(RTIVAMONTO, 0) / FACTOR, 2);
    RTICAMONTO = round(coalesce(RTICAMONTO, 0) / FACTOR, 2);
    RTCREEMONTO = round(coalesce(RTCREEMONTO, 0) / FACTOR, 2);
    DTOMONTO = round(coalesce(DTOMONTO, 0) / FACTOR, 2);
    TOTAL = MONTO + IVAMONTO;
    TOTALPAGAR = TOTAL - RTFTEMONTO - RTIVAMONTO - RTICAMONTO - RTCREEMONTO;
    suspend;
  end
end^

-- A customer credit note, in pesos or (MONEDA 'S') in its foreign currency as the debit note. TOTALPAGAR
-- leaves the CREE withholding in, as the note's consultation shows "Neto:". DOCAPLICADO names the document
-- the note is applied to as its consultation does ("FACTVENT" for a sales invoice, else "NOTADBCL"), a
-- blank and its number; nothing when it names none.
create or alter procedure IMPR_NOTACRCL (ID integer, MONEDA char(1))
returns (PREFIJO varchar(4), NUMERO varchar(6), FECHA date, CONCEPTO varchar(60), NIT varchar(20), NOMBRE varchar(60),
         DIR varchar(60), CIU varchar(40), TEL varchar(40), CONTACTO varchar(60), FAX varchar(25), CEL varchar(25),
         EMAIL varchar(100), MONTO numeric(15,2), IVAPORC numeric(15,2), IVAMONTO numeric(15,2), RTFTEPORC numeric(15,2),
         RTFTEMONTO numeric(15,2), RTIVAPORC numeric(15,2), RTIVAMONTO numeric(15,2), RTICAPORC numeric(15,2),
         RTICAMONTO numeric(15,2), CLIE_COD varchar(20), COBR_COD integer, COBR_NOM varchar(60), DOCAPLICADO varchar(21),
         TOTAL numeric(15,2), TOTALPAGAR numeric(15,2), OBS blob sub_type text, SUCURSAL varchar(10), ZONA varchar(60),
         SUBZONA varchar(60), CANAL varchar(60), SUBCANAL varchar(60), TRM numeric(15,4), RTCREEPORC numeric(15,4),
         RTCREEMONTO numeric(15,2))
as
declare FACTOR numeric(15,4);
declare COBRADOR integer;
declare TIPOAPL integer;
declare NUMAPL varchar(12);
begin
  for select PREF_PRE, NCCL_NUMERO, NCCL_FECHA, NCCL_CONC, TERC_NIT, NCCL_MONTO, NCCL_IVAPORC, NCCL_IVAMONTO, NCCL_RTFTEPORC,
             NCCL_RTFTEMONTO, NCCL_RTIVAPORC, NCCL_RTIVAMONTO, NCCL_RTICAPORC, NCCL_RTICAMONTO, COBR_COD, NCCL_OBS,
             NCCL_SUCURSAL, NCCL_TRM, NCCL_RTCREE, NCCL_RTCREEM, NCCL_TIPODOCAPL, NCCL_NUMDOCAPL
        from NOTAS_CREDITO_CLIENTES where NCCL_ID = :ID and NCCL_ID > 0
        into :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :MONTO, :IVAPORC, :IVAMONTO, :RTFTEPORC, :RTFTEMONTO, :RTIVAPORC,
             :RTIVAMONTO, :RTICAPORC, :RTICAMONTO, :COBRADOR, :OBS, :SUCURSAL, :TRM, :RTCREEPORC, :RTCREEMONTO, :TIPOAPL,
             :NUMAPL do
  begin
    select NOMBRE, DIR, CIU, TEL, CONTACTO, FAX, CEL, EMAIL, CLIE_COD, COBR_COD, ZONA, SUBZONA, CANAL, SUBCANAL
      from IMPR_CARTERA_CLIENTE(:NIT)
      into :NOMBRE, :DIR, :CIU, :TEL, :CONTACTO, :FAX, :CEL, :EMAIL, :CLIE_COD, :COBR_COD, :ZONA, :SUBZONA, :CANAL, :SUBCANAL;
    if (coalesce(COBRADOR, 0) <> 0) then
      COBR_COD = COBRADOR;
    COBR_NOM = (select COBR_NOM from COBRADORES where COBR_COD = :COBR_COD);
    FACTOR = iif(MONEDA = 'S' and coalesce(TRM, 0) <> 0, TRM, 1);
    MONTO = round(coalesce(MONTO, 0) / FACTOR, 2);
    IVAMONTO = round(coalesce(IVAMONTO, 0) / FACTOR, 2);
    RTFTEMONTO = round(coalesce(RTFTEMONTO, 0) / FACTOR, 2);
    RTIVAMONTO = round(coalesce(RTIVAMONTO, 0) / FACTOR, 2);
    RTICAMONTO = round(coalesce(RTICAMONTO, 0) / FACTOR, 2);
    RTCREEMONTO = round(coalesce(RTCREEMONTO, 0) / FACTOR, 2);
    TOTAL = MONTO + IVAMONTO;
    TOTALPAGAR = TOTAL - RTFTEMONTO - RTIVAMONTO - RTICAMONTO;
    DOCAPLICADO = null;
    if (coalesce(trim(NUMAPL), '') <> '') then
      DOCAPLICADO = iif(TIPOAPL = 31, 'FACTVENT', 'NOTADBCL') || ' ' || trim(NUMAPL);
    suspend;
  end
end^

-- A customer advance: MONTO is its base before VAT; the collector is the advance's, else the customer's;
-- ZONA_ID the customer's zone code.
create or alter procedure IMPR_ANTICLIE (ID integer)
returns (PREFIJO varchar(4), NUMERO varchar(6), FECHA date, CONCEPTO varchar(60), NIT varchar(20), NOMBRE varchar(60),
         DIR varchar(60), CIU varchar(40), TEL varchar(40), CONTACTO varchar(60), FAX varchar(25), CEL varchar(25),
         EMAIL varchar(100), MONTO numeric(15,2), IVAPORC numeric(15,2), IVAMONTO numeric(15,2), RTFTEPORC numeric(15,2),
         RTFTEMONTO numeric(15,2), RTIVAPORC numeric(15,2), RTIVAMONTO numeric(15,2), RTICAPORC numeric(15,2),
         RTICAMONTO numeric(15,2), DTOFECHA date, DTOPORC numeric(15,2), DTOMONTO numeric(15,2), CLIE_COD varchar(20),
         COBR_COD integer, COBR_NOM varchar(60), ZONA_ID varchar(60))
as
declare COBRADOR integer;
begin
  for select PREF_PRE, ANCL_NUMERO, ANCL_FECHA, ANCL_CONC, TERC_NIT, ANCL_BASE, ANCL_IVAPORC, ANCL_IVAMONTO, ANCL_RTFTEPORC,
             ANCL_RTFTEMONTO, ANCL_RTIVAPORC, ANCL_RTIVAMONTO, ANCL_RTICAPORC, ANCL_RTICAMONTO, ANCL_DTOFECHA, ANCL_DTOFPORC,
             ANCL_DTOFMONTO, COBR_COD
        from ANTICIPOS_CLIENTE where ANCL_ID = :ID and ANCL_ID > 0
        into :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :MONTO, :IVAPORC, :IVAMONTO, :RTFTEPORC, :RTFTEMONTO, :RTIVAPORC,
             :RTIVAMONTO, :RTICAPORC, :RTICAMONTO, :DTOFECHA, :DTOPORC, :DTOMONTO, :COBRADOR do
  begin
    select NOMBRE, DIR, CIU, TEL, CONTACTO, FAX, CEL, EMAIL, CLIE_COD, COBR_COD, ZONA_ID
      from IMPR_CARTERA_CLIENTE(:NIT)
      into :NOMBRE, :DIR, :CIU, :TEL, :CONTACTO, :FAX, :CEL, :EMAIL, :CLIE_COD, :COBR_COD, :ZONA_ID;
    if (coalesce(COBRADOR, 0) <> 0) then
      COBR_COD = COBRADOR;
    COBR_NOM = (select COBR_NOM from COBRADORES where COBR_COD = :COBR_COD);
    suspend;
  end
end^

-- A customer application: one row per live line in line order. TIPODOC is the touched document's type by
-- its short name; ANTERDOC its balance before this application and SALDODOC after it, from the
-- receivable ledger as it stands (MOVIMIENTO_CLIENTES, in the ledger's own sign): before = its live rows
-- dated up to the application's date, leaving out this application's rows and those of the applications
-- of that day registered after it (a higher id); after = before + this application's own rows on it. The
-- same figures whether or not the application was later annulled.
create or alter procedure IMPR_APLICLIE (ID integer)
returns (PREFIJO varchar(4), NUMERO varchar(6), FECHA date, CONCEPTO varchar(60), NIT varchar(20), NOMBRE varchar(60),
         DIR varchar(60), CIU varchar(40), TEL varchar(40), CONTACTO varchar(60), FAX varchar(25), CEL varchar(25),
         EMAIL varchar(100), ITEM integer, TIPODOC varchar(8), PREFDOC varchar(4), NUMDOC varchar(8), ABONO numeric(15,2),
         RTFTEMONTO numeric(15,2), RTIVAMONTO numeric(15,2), RTICAMONTO numeric(15,2), CLIE_COD varchar(20),
         COBR_COD integer, COBR_NOM varchar(60), OBS blob sub_type text, SALDODOC numeric(15,2), ANTERDOC numeric(15,2))
as
declare COBRADOR integer;
declare TIPO integer;
declare IDDOC integer;
declare HAY integer;
begin
  for select PREF_PRE, APCL_NUMERO, APCL_FECHA, APCL_CONCEPTO, TERC_NIT, COBR_COD, APCL_OBS
        from APLICACION_CLIENTE where APCL_ID = :ID and APCL_ID > 0
        into :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :COBRADOR, :OBS do
  begin
    select NOMBRE, DIR, CIU, TEL, CONTACTO, FAX, CEL, EMAIL, CLIE_COD, COBR_COD
      from IMPR_CARTERA_CLIENTE(:NIT)
      into :NOMBRE, :DIR, :CIU, :TEL, :CONTACTO, :FAX, :CEL, :EMAIL, :CLIE_COD, :COBR_COD;
    if (coalesce(COBRADOR, 0) <> 0) then
      COBR_COD = COBRADOR;
    COBR_NOM = (select COBR_NOM from COBRADORES where COBR_COD = :COBR_COD);
    HAY = 0;
    for select ACDE_ITEM, ACDE_TIPODOC, ACDE_IDDOC, ACDE_PREFIJO, ACDE_NUMERO, ACDE_APLICADO, ACDE_RTFTE, ACDE_RTIVA, ACDE_RTICA
          from APLICACION_CLIENTE_DETALLE
         where APCL_ID = :ID and coalesce(ACDE_ANULADO, 'N') <> 'S'
         order by ACDE_ITEM
          into :ITEM, :TIPO, :IDDOC, :PREFDOC, :NUMDOC, :ABONO, :RTFTEMONTO, :RTIVAMONTO, :RTICAMONTO do
    begin
      HAY = 1;
      TIPODOC = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPO);
      ANTERDOC = coalesce((select sum(m.MVCL_VALOR) from MOVIMIENTO_CLIENTES m
                            where m.MVCL_TIPOREF = :TIPO and m.MVCL_IDREF = :IDDOC and m.MVCL_FECHA <= :FECHA
                              and coalesce(m.MVCL_ANULADO, 'N') = 'N'
                              and not (m.MVCL_TIPODOC = 43 and (m.MVCL_IDDOC = :ID or (m.MVCL_FECHA = :FECHA and m.MVCL_IDDOC > :ID)))), 0);
      SALDODOC = ANTERDOC + coalesce((select sum(m.MVCL_VALOR) from MOVIMIENTO_CLIENTES m
                                       where m.MVCL_TIPOREF = :TIPO and m.MVCL_IDREF = :IDDOC and m.MVCL_TIPODOC = 43
                                         and m.MVCL_IDDOC = :ID), 0);
      suspend;
    end
    if (HAY = 0) then
    begin
      ITEM = null;
      TIPODOC = null;
      PREFDOC = null;
      NUMDOC = null;
      ABONO = null;
      RTFTEMONTO = null;
      RTIVAMONTO = null;
      RTICAMONTO = null;
      SALDODOC = null;
      ANTERDOC = null;
      suspend;
    end
  end
end^

set term ; ^
