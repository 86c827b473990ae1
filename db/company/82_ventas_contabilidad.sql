-- The posting of the sales documents (docs/ventas.md, "The books"): the sales interfaces and the
-- procedures CONTABIL_FACTURA, CONTABIL_REMICLIE, CONTABIL_DEVOLCLI and their NIIF twins, built on the
-- books' engine (INICIE_CONTABILIZACION, AGREGUE_LINEA_CONTABLE, TERMINE_CONTABILIZACION).

create sequence GEN_INTERFAZ_VENTAS;

-- A sales interface of a document type and prefix: the voucher type and prefix it writes, whether the
-- review is shown, the cost centre ('P' the document prefix's, 'B' the interface's own) and the local
-- book's accounts:
--   INVE_CTACLIENTE    what the customer owes (credit sales, returns against them)
--   INVE_CTACAJA       what the counter received (cash-sale prefixes, AUTO_CONTADO 'S')
--   INVE_CTAINGRESO    income of the goods (a return's: its returns account)
--   INVE_CTAIVA        VAT of the sale; INVE_CTACONSUMO its consumption tax
--   INVE_CTARTFTE, INVE_CTARTIVA, INVE_CTARTICA   the withholdings the customer made
--   INVE_CTACREE, INVE_CTACREEPAG  the self-withholding CREE, receivable and payable
--   INVE_COSTO         the cost of the goods from the stock ledger: 'A' the item family's cost
--                      account, 'K' INVE_CTACOSTO, 'N' none; the inventory side is always the family's
--                      inventory account.
create table INTERFAZ_VENTAS (
  INVE_ID           integer not null,
  TIDO_COD          integer not null,
  PREF_PRE          varchar(4) not null,
  INVE_NOMBRE       varchar(60) not null,
  TICO_COD          varchar(3),
  PRCO_PREF         varchar(4),
  INVE_CONFIRMAR    char(1) default 'N',
  INVE_CENTRO       char(1) default 'P',
  INVE_CODPROY      varchar(4),
  INVE_CODCENT      varchar(4),
  INVE_CODSUBC      varchar(4),
  INVE_CTACLIENTE   varchar(20),
  INVE_CTACAJA      varchar(20),
  INVE_CTAINGRESO   varchar(20),
  INVE_CTAIVA       varchar(20),
  INVE_CTACONSUMO   varchar(20),
  INVE_CTARTFTE     varchar(20),
  INVE_CTARTIVA     varchar(20),
  INVE_CTARTICA     varchar(20),
  INVE_CTACREE      varchar(20),
  INVE_CTACREEPAG   varchar(20),
  INVE_COSTO        char(1) default 'A',
  INVE_CTACOSTO     varchar(20),
  INVE_USUARIO      varchar(10),
  constraint PK_INTERFAZ_VENTAS primary key (INVE_ID),
  constraint CK_INTERFAZ_VENTAS_CENTRO check (INVE_CENTRO in ('B', 'P')),
  constraint CK_INTERFAZ_VENTAS_COSTO check (INVE_COSTO in ('A', 'K', 'N'))
);

create index IX_INTERFAZ_VENTAS_DOC on INTERFAZ_VENTAS (TIDO_COD, PREF_PRE);

-- The NIIF book's accounts of an interface (the same meanings); an interface without this row posts
-- nothing to the NIIF book.
create table INTERFAZ_VENTAS_NIIF (
  INVE_ID           integer not null,
  INVE_CTACLIENTE   varchar(20),
  INVE_CTACAJA      varchar(20),
  INVE_CTAINGRESO   varchar(20),
  INVE_CTAIVA       varchar(20),
  INVE_CTACONSUMO   varchar(20),
  INVE_CTARTFTE     varchar(20),
  INVE_CTARTIVA     varchar(20),
  INVE_CTARTICA     varchar(20),
  INVE_CTACREE      varchar(20),
  INVE_CTACREEPAG   varchar(20),
  INVE_COSTO        char(1) default 'A',
  INVE_CTACOSTO     varchar(20),
  constraint PK_INTERFAZ_VENTAS_NIIF primary key (INVE_ID),
  constraint CK_INTERFAZ_VENTAS_NIIF_COSTO check (INVE_COSTO in ('A', 'K', 'N'))
);

-- Additional accounts: INVC_PORC percent of the base ("SUBTOTAL", "IVA", "TOTAL") plus INVC_VALOR, a
-- debit (INVC_DB 'S') or a credit; the NIIF book takes those with INVC_CN 'S'.
create table INTERFAZ_VENTAS_CTAS (
  INVE_ID      integer not null,
  INVC_ITEM    integer not null,
  INVC_CUENTA  varchar(20),
  INVC_BASE    varchar(10),
  INVC_PORC    numeric(15,4) default 0,
  INVC_VALOR   numeric(15,2) default 0,
  INVC_DB      char(1) default 'S',
  INVC_CN      char(1) default 'N',
  constraint PK_INTERFAZ_VENTAS_CTAS primary key (INVE_ID, INVC_ITEM)
);

-- Who may post each sales kind: the holders of its consultation's right (F11 posts it later; the
-- billing module's own screens register them).
update or insert into CONTABILIZACION_DERECHO values (31, 'FACTURACION', 21) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (32, 'FACTURACION', 31) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (33, 'FACTURACION', 41) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);

set term ^ ;

create or alter procedure CAMBIE_ID_INTERVTA
returns (ID integer)
as
begin
  ID = gen_id(GEN_INTERFAZ_VENTAS, 1);
  while (exists (select 1 from INTERFAZ_VENTAS where INVE_ID = :ID)) do
    ID = gen_id(GEN_INTERFAZ_VENTAS, 1);
end^

-- What both books post of a sales document. ERROR 1 (with its error row, code 5) when the document is
-- not there, is a draft or is annulled. MONTO: what the customer owes or the counter received (total
-- less the withholdings at source, on VAT and of industry and commerce); INGRESO: the total less VAT
-- and consumption tax. A remission carries no money (its goods' cost only). CONTADO 'S': a cash-sale
-- prefix (AUTO_CONTADO) of an invoice, or a return of such an invoice.
create or alter procedure DATOS_CONTABLES_VENTA (TIPO integer, ID integer, TIPOERR integer)
returns (ERROR integer, PREF varchar(4), NUMERO varchar(8), FECHA date, NIT varchar(20), CONCEPTO varchar(60),
         TOTAL numeric(15,2), IVA numeric(15,2), CONSUMO numeric(15,2), RTFTE numeric(15,2), RTIVA numeric(15,2),
         RTICA numeric(15,2), RTCREE numeric(15,2), CONTADO char(1))
as
declare ANULADO char(1);
declare FACTID integer;
declare NOMBRE varchar(60);
begin
  ERROR = 0;
  CONTADO = 'N';
  if (TIPO = 31) then
  begin
    select PREF_PRE, FACT_NUMERO, FACT_FECHA, TERC_NIT, FACT_NOMCLIENTE, FACT_TOTAL, FACT_IVAMONTO, FACT_RTFTEMONTO,
           FACT_RTIVAMONTO, FACT_RTICAMONTO, FACT_RTCREEM, FACT_ANULADO
      from FACTURAS where FACT_ID = :ID and FACT_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :NOMBRE, :TOTAL, :IVA, :RTFTE, :RTIVA, :RTICA, :RTCREE, :ANULADO;
    CONSUMO = (select coalesce(sum(FADE_CONSUMO), 0) from FACTURAS_DETALLE
                where FACT_ID = :ID and FADE_ANULADO = 'N' and coalesce(FADE_REFERENCIA, '') <> '.t');
    CONCEPTO = 'Factura ' || coalesce(PREF, '') || coalesce(NUMERO, '') || ' ' || coalesce(NOMBRE, '');
    if (exists (select 1 from AUTORIZACIONES where PREF_PRE = :PREF and AUTO_CONTADO = 'S')) then
      CONTADO = 'S';
  end
  else if (TIPO = 32) then
  begin
    select PREF_PRE, REVT_NUMERO, REVT_FECHA, TERC_NIT, REVT_NOMTERC, REVT_ANULADO
      from REMISIONES_VENTA where REVT_ID = :ID and REVT_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :NOMBRE, :ANULADO;
    TOTAL = 0; IVA = 0; CONSUMO = 0; RTFTE = 0; RTIVA = 0; RTICA = 0; RTCREE = 0;
    CONCEPTO = 'Remision ' || coalesce(PREF, '') || coalesce(NUMERO, '') || ' ' || coalesce(NOMBRE, '');
  end
  else if (TIPO = 33) then
  begin
    select PREF_PRE, DEVT_NUMERO, DEVT_FECHA, TERC_NIT, DEVT_NOMTERC, DEVT_TOTAL, DEVT_IVAMONTO, DEVT_RTFTEMONTO,
           DEVT_RTIVAMONTO, DEVT_RTICAMONTO, DEVT_RTCREEM, DEVT_ANULADO, DEVT_FACTID
      from DEVOLUCIONES_VENTAS where DEVT_ID = :ID and DEVT_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :NOMBRE, :TOTAL, :IVA, :RTFTE, :RTIVA, :RTICA, :RTCREE, :ANULADO, :FACTID;
    CONSUMO = (select coalesce(sum(DVDE_CONSUMO), 0) from DEVOLUCIONES_VENTAS_DETALLE
                where DEVT_ID = :ID and DVDE_ANULADO = 'N' and coalesce(DVDE_REFERENCIA, '') <> '.t');
    CONCEPTO = 'Devolucion ' || coalesce(PREF, '') || coalesce(NUMERO, '') || ' ' || coalesce(NOMBRE, '');
    if (exists (select 1 from FACTURAS f join AUTORIZACIONES a on a.PREF_PRE = f.PREF_PRE
                 where f.FACT_ID = :FACTID and a.AUTO_CONTADO = 'S')) then
      CONTADO = 'S';
  end
  if (ANULADO is null or ANULADO <> 'N') then
  begin
    if (TIPOERR < 1000) then
      delete from ERRORES where ERRO_TIPODOC in (:TIPO, 1000 + :TIPO) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'El documento no existe.', 'El documento ' || :PREF || :NUMERO || ' está anulado.');
    ERROR = 1;
    exit;
  end
  CONCEPTO = substring(CONCEPTO from 1 for 60);
  TOTAL = coalesce(TOTAL, 0);
  IVA = coalesce(IVA, 0);
  CONSUMO = coalesce(CONSUMO, 0);
  RTFTE = coalesce(RTFTE, 0);
  RTIVA = coalesce(RTIVA, 0);
  RTICA = coalesce(RTICA, 0);
  RTCREE = coalesce(RTCREE, 0);
end^

-- One book's pass of a sales document: NIIF 'N' starts the proposal, 'S' adds the NIIF lines to the
-- local pass's IDC. The lines (a return the other way round, SIGNO -1):
--   debit  customer (credit sale) or cash (cash sale): total - withholdings
--   debit  each withholding; debit CREE receivable, credit CREE payable
--   credit VAT, consumption tax, and income: total - VAT - consumption tax
--   per item of the document's stock rows: credit the family's inventory account and debit the cost
--   account with the rows' value (a return's rows come in: the other way round).
-- Errors: 3 the interface does not exist for the type, 4 no local proposal for the NIIF pass, 5 the
-- document, 10-15 an account (AGREGUE_LINEA_CONTABLE), 20 unbalanced (TERMINE_CONTABILIZACION).
create or alter procedure CONTABILICE_VENTA (TIPO integer, ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare TIPOERR integer;
declare TICO varchar(3);
declare PRCO varchar(4);
declare R_CENTRO char(1);
declare PROY varchar(4);
declare CENT varchar(4);
declare SUBC varchar(4);
declare C_CLIENTE varchar(20);
declare C_CAJA varchar(20);
declare C_INGRESO varchar(20);
declare C_IVA varchar(20);
declare C_CONSUMO varchar(20);
declare C_RTFTE varchar(20);
declare C_RTIVA varchar(20);
declare C_RTICA varchar(20);
declare C_CREE varchar(20);
declare C_CREEPAG varchar(20);
declare R_COSTO char(1);
declare C_COSTO varchar(20);
declare HAY_NIIF integer;
declare PREF varchar(4);
declare NUMERO varchar(8);
declare FECHA date;
declare NIT varchar(20);
declare CONCEPTO varchar(60);
declare TOTAL numeric(15,2);
declare IVA numeric(15,2);
declare CONSUMO numeric(15,2);
declare RTFTE numeric(15,2);
declare RTIVA numeric(15,2);
declare RTICA numeric(15,2);
declare RTCREE numeric(15,2);
declare CONTADO char(1);
declare S integer;
declare E integer;
declare ARTI varchar(15);
declare VALOR numeric(18,2);
declare CTA_INV varchar(20);
declare CTA_COS varchar(20);
declare INVC_CUENTA varchar(20);
declare INVC_BASE varchar(10);
declare INVC_PORC numeric(15,4);
declare INVC_VALOR numeric(15,2);
declare INVC_DB char(1);
declare MONTO numeric(18,2);
begin
  ERROR = 0;
  VER = 'N';
  IDC_SALIDA = 0;
  TIPOERR = iif(NIIF = 'S', 1000 + TIPO, TIPO);
  if (NIIF <> 'S') then
    delete from ERRORES where ERRO_TIPODOC in (:TIPO, 1000 + :TIPO) and ERRO_IDDOC = :ID;
  select TICO_COD, PRCO_PREF, coalesce(INVE_CONFIRMAR, 'N'), INVE_CENTRO, INVE_CODPROY, INVE_CODCENT, INVE_CODSUBC,
         INVE_CTACLIENTE, INVE_CTACAJA, INVE_CTAINGRESO, INVE_CTAIVA, INVE_CTACONSUMO, INVE_CTARTFTE, INVE_CTARTIVA,
         INVE_CTARTICA, INVE_CTACREE, INVE_CTACREEPAG, coalesce(INVE_COSTO, 'A'), INVE_CTACOSTO
    from INTERFAZ_VENTAS where INVE_ID = :IDINTER and TIDO_COD = :TIPO
    into :TICO, :PRCO, :VER, :R_CENTRO, :PROY, :CENT, :SUBC, :C_CLIENTE, :C_CAJA, :C_INGRESO, :C_IVA, :C_CONSUMO, :C_RTFTE,
         :C_RTIVA, :C_RTICA, :C_CREE, :C_CREEPAG, :R_COSTO, :C_COSTO;
  if (row_count = 0) then
  begin
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 3, 'La interfaz ' || coalesce(:IDINTER, 0) || ' no existe para el documento.';
    ERROR = 1;
    VER = 'N';
    if (NIIF = 'S' and IDC > 0) then
      delete from CONTABILIZACION where CNTB_ID = :IDC;
    suspend;
    exit;
  end
  execute procedure DATOS_CONTABLES_VENTA(:TIPO, :ID, :TIPOERR)
    returning_values :ERROR, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :TOTAL, :IVA, :CONSUMO, :RTFTE, :RTIVA, :RTICA,
                     :RTCREE, :CONTADO;
  if (ERROR > 0) then
  begin
    if (NIIF = 'S' and IDC > 0) then
      delete from CONTABILIZACION where CNTB_ID = :IDC;
    suspend;
    exit;
  end
  if (NIIF = 'S') then
  begin
    -- The local pass's proposal, not a voucher yet and without NIIF lines: a NIIF pass runs once.
    if (not exists(select 1 from CONTABILIZACION where CNTB_ID = :IDC and CNTB_TIPOREF = :TIPO and CNTB_IDREF = :ID
                   and coalesce(CNTB_PROCESADO, 'N') <> 'S')
        or exists(select 1 from CONTABILIZACION_DET where CNTB_ID = :IDC and CNDE_ITEM >= 100000)) then
    begin
      execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 4, 'No existe la contabilización local del documento.';
      ERROR = 1;
      suspend;
      exit;
    end
    -- The NIIF book's accounts: none without the interface's NIIF row.
    C_CLIENTE = null; C_CAJA = null; C_INGRESO = null; C_IVA = null; C_CONSUMO = null; C_RTFTE = null; C_RTIVA = null;
    C_RTICA = null; C_CREE = null; C_CREEPAG = null; R_COSTO = 'N'; C_COSTO = null;
    HAY_NIIF = 0;
    select 1, INVE_CTACLIENTE, INVE_CTACAJA, INVE_CTAINGRESO, INVE_CTAIVA, INVE_CTACONSUMO, INVE_CTARTFTE, INVE_CTARTIVA,
           INVE_CTARTICA, INVE_CTACREE, INVE_CTACREEPAG, coalesce(INVE_COSTO, 'A'), INVE_CTACOSTO
      from INTERFAZ_VENTAS_NIIF where INVE_ID = :IDINTER
      into :HAY_NIIF, :C_CLIENTE, :C_CAJA, :C_INGRESO, :C_IVA, :C_CONSUMO, :C_RTFTE, :C_RTIVA, :C_RTICA, :C_CREE, :C_CREEPAG,
           :R_COSTO, :C_COSTO;
    IDC_SALIDA = IDC;
  end
  else
  begin
    HAY_NIIF = 1;
    execute procedure INICIE_CONTABILIZACION(:TIPO, :ID, :IDINTER, :TICO, :PRCO, :PREF, :NUMERO, :FECHA, :CONCEPTO,
                                             :PREF || :NUMERO)
      returning_values :IDC_SALIDA;
    if (IDC_SALIDA = 0) then
    begin
      ERROR = (select count(*) from ERRORES where ERRO_TIPODOC = :TIPO and ERRO_IDDOC = :ID);
      suspend;
      exit;
    end
  end
  IDC = IDC_SALIDA;
  if (R_CENTRO = 'P') then
    select PREF_PROY, PREF_CENTRO, PREF_SUBC from PREFIJOS where TIDO_COD = :TIPO and PREF_PRE = :PREF
      into :PROY, :CENT, :SUBC;
  S = iif(TIPO = 33, -1, 1);
  if (HAY_NIIF = 1 and TIPO in (31, 33)) then
  begin
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, iif(:CONTADO = 'S', :C_CAJA, :C_CLIENTE), :NIT, :PROY, :CENT, :SUBC,
           :CONCEPTO, :NUMERO, 0, 0, :S * (:TOTAL - :RTFTE - :RTIVA - :RTICA), 0, null) returning_values :E;
    ERROR = ERROR + E;
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTFTE, :NIT, :PROY, :CENT, :SUBC, 'Retención en la fuente', :NUMERO,
           :TOTAL - :IVA - :CONSUMO, 0, :S * :RTFTE, 0, null) returning_values :E;
    ERROR = ERROR + E;
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTIVA, :NIT, :PROY, :CENT, :SUBC, 'Retención de I.V.A.', :NUMERO,
           :IVA, 0, :S * :RTIVA, 0, null) returning_values :E;
    ERROR = ERROR + E;
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTICA, :NIT, :PROY, :CENT, :SUBC, 'Retención de I.C.A.', :NUMERO,
           :TOTAL - :IVA - :CONSUMO, 0, :S * :RTICA, 0, null) returning_values :E;
    ERROR = ERROR + E;
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_CREE, :NIT, :PROY, :CENT, :SUBC, 'Autorretención CREE', :NUMERO,
           :TOTAL - :IVA - :CONSUMO, 0, :S * :RTCREE, 0, null) returning_values :E;
    ERROR = ERROR + E;
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_CREEPAG, :NIT, :PROY, :CENT, :SUBC, 'Autorretención CREE', :NUMERO,
           :TOTAL - :IVA - :CONSUMO, 0, 0, :S * :RTCREE, null) returning_values :E;
    ERROR = ERROR + E;
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_IVA, :NIT, :PROY, :CENT, :SUBC, 'I.V.A.', :NUMERO,
           :TOTAL - :IVA - :CONSUMO, 0, 0, :S * :IVA, null) returning_values :E;
    ERROR = ERROR + E;
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_CONSUMO, :NIT, :PROY, :CENT, :SUBC, 'Impoconsumo', :NUMERO,
           :TOTAL - :IVA - :CONSUMO, 0, 0, :S * :CONSUMO, null) returning_values :E;
    ERROR = ERROR + E;
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_INGRESO, :NIT, :PROY, :CENT, :SUBC, :CONCEPTO, :NUMERO,
           0, 0, 0, :S * (:TOTAL - :IVA - :CONSUMO), null) returning_values :E;
    ERROR = ERROR + E;
  end
  -- The goods' cost, from the document's stock rows (exits negative, returns positive).
  if (R_COSTO <> 'N') then
    for select m.ARTI_COD || '', round(sum(iif(:NIIF = 'S', m.MVAR_VALORNIIF, m.MVAR_VALOR)), 2),
               max(iif(:NIIF = 'S', f.FAIN_CTAINVNIIF, f.FAIN_CTAINV)),
               iif(:R_COSTO = 'K', :C_COSTO, max(iif(:NIIF = 'S', f.FAIN_CTACOSNIIF, f.FAIN_CTACOS)))
          from MOVIMIENTO_ARTICULO m
          left join ARTICULO a on a.ARTI_COD = m.ARTI_COD
          left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
         where m.MVAR_TIPODOC = :TIPO and m.MVAR_IDREF = :ID and m.MVAR_ANULADO = 'N'
         group by 1
         order by 1
          into :ARTI, :VALOR, :CTA_INV, :CTA_COS do
    begin
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CTA_INV, :NIT, :PROY, :CENT, :SUBC, 'Inventario ' || :ARTI,
             :NUMERO, 0, 0, :VALOR, 0, :ARTI) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CTA_COS, :NIT, :PROY, :CENT, :SUBC, 'Costo ' || :ARTI,
             :NUMERO, 0, 0, 0, :VALOR, :ARTI) returning_values :E;
      ERROR = ERROR + E;
    end
  -- Additional accounts.
  if (HAY_NIIF = 1) then
    for select INVC_CUENTA, upper(coalesce(INVC_BASE, 'SUBTOTAL')), coalesce(INVC_PORC, 0), coalesce(INVC_VALOR, 0),
               coalesce(INVC_DB, 'S')
          from INTERFAZ_VENTAS_CTAS where INVE_ID = :IDINTER and (:NIIF <> 'S' or INVC_CN = 'S')
         order by INVC_ITEM
          into :INVC_CUENTA, :INVC_BASE, :INVC_PORC, :INVC_VALOR, :INVC_DB do
    begin
      MONTO = case INVC_BASE when 'IVA' then IVA when 'TOTAL' then TOTAL else TOTAL - IVA - CONSUMO end;
      MONTO = round(abs(MONTO) * INVC_PORC / 100, 2) + INVC_VALOR;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :INVC_CUENTA, :NIT, :PROY, :CENT, :SUBC, :CONCEPTO, :NUMERO,
             :TOTAL - :IVA - :CONSUMO, :INVC_PORC, iif(:INVC_DB = 'S', :MONTO, 0), iif(:INVC_DB = 'S', 0, :MONTO), null)
        returning_values :E;
      ERROR = ERROR + E;
    end
  select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

-- The entry points the program calls (docs/contabilidad.md): the local pass, then the NIIF pass on the
-- local pass's proposal. Each asks first whether the user may post the kind.
create or alter procedure CONTABIL_FACTURA (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(31)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_VENTA(31, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_FACTURA_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(31)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_VENTA(31, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_REMICLIE (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(32)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_VENTA(32, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_REMICLIE_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(32)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_VENTA(32, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_DEVOLCLI (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(33)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_VENTA(33, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_DEVOLCLI_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(33)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_VENTA(33, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^
