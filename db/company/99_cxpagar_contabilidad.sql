-- The posting of the supplier account documents: the payables interfaces (INTERFAZ_CXPAGAR, one per type
-- and prefix, with the NIIF book's accounts and additional accounts) and the posting procedures of the
-- debit notes (51), credit notes (52) and applications (53) in both books, on the accounting core of
-- db/company/40_contabilidad.sql. docs/cxpagar.md tells what each posts.

create sequence GEN_INTERFAZ_CXPAGAR;

-- A payables interface. INCP_CENTRO: the cost centre of the lines, 'D' the document's (the debit note's;
-- the prefix's for documents without one), 'P' the prefix's, 'I' the interface's codes. INCP_PROVEEDOR:
-- the supplier's account, 'D' the document's own (NDPR_CTAPAGAR …) when it names one, else the account
-- of the supplier's group ('T') or the interface's ('K'); INCP_CONTRAPARTIDA: the counterpart of a
-- note, 'D' the document's own (NDPR_CTACAUSA …) when it names one, else the interface's ('K').
-- INCP_CTAANTICIPO: the advances to suppliers an application uses up; INCP_CTADIFCAMBIO: the exchange
-- differences of an application's lines.
create table INTERFAZ_CXPAGAR (
  INCP_ID             integer not null,
  TIDO_COD            integer not null,
  PREF_PRE            varchar(4) not null,
  INCP_NOMBRE         varchar(60) not null,
  TICO_COD            varchar(3),
  PRCO_PREF           varchar(4),
  INCP_CONFIRMAR      char(1) default 'N',
  INCP_CENTRO         char(1) default 'D',
  INCP_CODPROY        varchar(4),
  INCP_CODCENT        varchar(4),
  INCP_CODSUBC        varchar(4),
  INCP_PROVEEDOR      char(1) default 'D',
  INCP_CTAPROVEEDOR   varchar(20),
  INCP_CONTRAPARTIDA  char(1) default 'D',
  INCP_CTACONTRA      varchar(20),
  INCP_CTAIVA         varchar(20),
  INCP_CTARTFTE       varchar(20),
  INCP_CTARTIVA       varchar(20),
  INCP_CTARTICA       varchar(20),
  INCP_CTARTCREE      varchar(20),
  INCP_CTAANTICIPO    varchar(20),
  INCP_CTADIFCAMBIO   varchar(20),
  INCP_USUARIO        varchar(10),
  constraint PK_INTERFAZ_CXPAGAR primary key (INCP_ID),
  constraint CK_INTERFAZ_CXPAGAR_CENTRO check (INCP_CENTRO in ('D', 'P', 'I')),
  constraint CK_INTERFAZ_CXPAGAR_PROV check (INCP_PROVEEDOR in ('D', 'T', 'K')),
  constraint CK_INTERFAZ_CXPAGAR_CONTRA check (INCP_CONTRAPARTIDA in ('D', 'K'))
);

create index IX_INTERFAZ_CXPAGAR_DOC on INTERFAZ_CXPAGAR (TIDO_COD, PREF_PRE);

-- The NIIF book's accounts of an interface (the document's own NIIF accounts, NDPR_CTAPAGARN …, come
-- first when the interface takes the document's). Without this row the NIIF pass posts nothing.
create table INTERFAZ_CXPAGAR_NIIF (
  INCP_ID             integer not null,
  INCP_CTAPROVEEDOR   varchar(20),
  INCP_CTACONTRA      varchar(20),
  INCP_CTAIVA         varchar(20),
  INCP_CTARTFTE       varchar(20),
  INCP_CTARTIVA       varchar(20),
  INCP_CTARTICA       varchar(20),
  INCP_CTARTCREE      varchar(20),
  INCP_CTAANTICIPO    varchar(20),
  INCP_CTADIFCAMBIO   varchar(20),
  constraint PK_INTERFAZ_CXPAGAR_NIIF primary key (INCP_ID)
);

-- Additional accounts: INCC_PORC percent of the base ("SUBTOTAL" the amount before VAT, "IVA", "TOTAL")
-- plus INCC_VALOR, a debit (INCC_DB 'S') or a credit; the NIIF book takes those with INCC_CN 'S'.
create table INTERFAZ_CXPAGAR_CTAS (
  INCP_ID      integer not null,
  INCC_ITEM    integer not null,
  INCC_CUENTA  varchar(20),
  INCC_BASE    varchar(10),
  INCC_PORC    numeric(15,4) default 0,
  INCC_VALOR   numeric(15,2) default 0,
  INCC_DB      char(1) default 'S',
  INCC_CN      char(1) default 'N',
  constraint PK_INTERFAZ_CXPAGAR_CTAS primary key (INCP_ID, INCC_ITEM)
);

-- Who may post the notes and applications: their consultations ask no right, so the payables module's
-- option 51 of "C. X PAGAR" (its advances' consultation) is the one a user needs to write their
-- vouchers (docs/cxpagar.md).
update or insert into CONTABILIZACION_DERECHO values (51, 'C. X PAGAR', 51) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (52, 'C. X PAGAR', 51) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (53, 'C. X PAGAR', 51) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);

set term ^ ;

create or alter procedure CAMBIE_ID_INTERCXPAGAR
returns (ID integer)
as
begin
  ID = gen_id(GEN_INTERFAZ_CXPAGAR, 1);
  while (exists (select 1 from INTERFAZ_CXPAGAR where INCP_ID = :ID)) do
    ID = gen_id(GEN_INTERFAZ_CXPAGAR, 1);
  suspend;
end^

-- One book's pass of the posting of a supplier note (TIPO 51 debit, 52 credit) or application (53):
-- NIIF 'N' starts the proposal, 'S' adds the NIIF lines to the local pass's IDC.
--   51: debit the counterpart with the amount and VAT with its amount; credit each withholding and the
--       supplier with the net (total less the withholdings; the CREE withholding only while the company
--       was not a CREE self-withholder, CREE_DESCONTADO). 52 the other way round.
--   53: per live line, the amount applied plus the line's withholdings and exchange difference to the
--       account of the document applied (the supplier's, or the advances' for an advance): a debit for
--       what is owed (21, 51), a credit for a credit of the supplier (24, 52, 55); each withholding of a
--       line credited (debited on a credit's line), the exchange difference to its account.
-- Then the interface's additional accounts. Errors: 3 the interface does not exist for the type, 4 no
-- local proposal for the NIIF pass, 5 the document does not exist or is annulled, 10-15 an account, 20
-- unbalanced.
create or alter procedure CONTABILICE_CXPAGAR (TIPO integer, ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare TIPOERR integer;
declare TICO varchar(3);
declare PRCO varchar(4);
declare R_CENTRO char(1);
declare R_PROV char(1);
declare R_CONTRA char(1);
declare PROY varchar(4);
declare CENT varchar(4);
declare SUBC varchar(4);
declare C_PROV varchar(20);
declare C_CONTRA varchar(20);
declare C_IVA varchar(20);
declare C_RTFTE varchar(20);
declare C_RTIVA varchar(20);
declare C_RTICA varchar(20);
declare C_RTCREE varchar(20);
declare C_ANTICIPO varchar(20);
declare C_DIFCAMBIO varchar(20);
declare D_PROV varchar(20);
declare D_CONTRA varchar(20);
declare D_PROY varchar(4);
declare D_CENT varchar(4);
declare D_SUBC varchar(4);
declare HAY_NIIF integer;
declare PREF varchar(4);
declare NUMERO varchar(8);
declare FECHA date;
declare NIT varchar(20);
declare NUMPROV varchar(12);
declare NOMBRE varchar(60);
declare CONCEPTO varchar(60);
declare ANULADO char(1);
declare MONTO numeric(15,2);
declare IVA numeric(15,2);
declare RTFTE numeric(15,2);
declare RTIVA numeric(15,2);
declare RTICA numeric(15,2);
declare RTCREE numeric(15,2);
declare S integer;
declare E integer;
declare CTA varchar(20);
declare TIPODOC integer;
declare NOMTIPO varchar(8);
declare PREFDOC varchar(4);
declare NUMDOC varchar(6);
declare APLICADO numeric(15,2);
declare DIFCAMBIO numeric(15,2);
declare REFDOC varchar(10);
declare INCC_CUENTA varchar(20);
declare INCC_BASE varchar(10);
declare INCC_PORC numeric(15,4);
declare INCC_VALOR numeric(15,2);
declare INCC_DB char(1);
declare VALOR numeric(18,2);
begin
  ERROR = 0;
  VER = 'N';
  IDC_SALIDA = 0;
  TIPOERR = iif(NIIF = 'S', 1000 + TIPO, TIPO);
  if (NIIF <> 'S') then
    delete from ERRORES where ERRO_TIPODOC in (:TIPO, 1000 + :TIPO) and ERRO_IDDOC = :ID;
  select TICO_COD, PRCO_PREF, coalesce(INCP_CONFIRMAR, 'N'), coalesce(INCP_CENTRO, 'D'), INCP_CODPROY, INCP_CODCENT,
         INCP_CODSUBC, coalesce(INCP_PROVEEDOR, 'D'), INCP_CTAPROVEEDOR, coalesce(INCP_CONTRAPARTIDA, 'D'), INCP_CTACONTRA,
         INCP_CTAIVA, INCP_CTARTFTE, INCP_CTARTIVA, INCP_CTARTICA, INCP_CTARTCREE, INCP_CTAANTICIPO, INCP_CTADIFCAMBIO
    from INTERFAZ_CXPAGAR where INCP_ID = :IDINTER and TIDO_COD = :TIPO
    into :TICO, :PRCO, :VER, :R_CENTRO, :PROY, :CENT, :SUBC, :R_PROV, :C_PROV, :R_CONTRA, :C_CONTRA, :C_IVA, :C_RTFTE,
         :C_RTIVA, :C_RTICA, :C_RTCREE, :C_ANTICIPO, :C_DIFCAMBIO;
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

  -- The document: a draft, a missing or an annulled one is not posted.
  if (TIPO = 51) then
    select PREF_PRE, NDPR_NUMERO, NDPR_FECHA, TERC_NIT, NDPR_NUMPROV, NDPR_MONTO, NDPR_IVAMONTO, NDPR_RTFTEMONTO,
           NDPR_RTIVAMONTO, NDPR_RTICAMONTO, NDPR_RTCREEM, NDPR_ANULADO,
           iif(:NIIF = 'S', NDPR_CTAPAGARN, NDPR_CTAPAGAR), iif(:NIIF = 'S', NDPR_CTACAUSAN, NDPR_CTACAUSA),
           NDPR_PROY, NDPR_CENTRO, NDPR_SUBC
      from NOTAS_DEBITO_PROVEEDOR where NDPR_ID = :ID and NDPR_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :NUMPROV, :MONTO, :IVA, :RTFTE, :RTIVA, :RTICA, :RTCREE, :ANULADO,
           :D_PROV, :D_CONTRA, :D_PROY, :D_CENT, :D_SUBC;
  else if (TIPO = 52) then
    select PREF_PRE, NCPR_NUMERO, NCPR_FECHA, TERC_NIT, NCPR_NUMPROV, NCPR_MONTO, NCPR_IVAMONTO, NCPR_RTFTEMONTO,
           NCPR_RTIVAMONTO, NCPR_RTICAMONTO, NCPR_RTCREEM, NCPR_ANULADO,
           iif(:NIIF = 'S', NCPR_CTAPAGARN, NCPR_CTAPAGAR), iif(:NIIF = 'S', NCPR_CTACAUSAN, NCPR_CTACAUSA)
      from NOTAS_CREDITO_PROVEEDOR where NCPR_ID = :ID and NCPR_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :NUMPROV, :MONTO, :IVA, :RTFTE, :RTIVA, :RTICA, :RTCREE, :ANULADO,
           :D_PROV, :D_CONTRA;
  else if (TIPO = 53) then
    select PREF_PRE, APPR_NUMERO, APPR_FECHA, TERC_NIT, APPR_ANULADO
      from APLICACION_PROVEDOR where APPR_ID = :ID and APPR_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :ANULADO;
  if (ANULADO is null or ANULADO <> 'N') then
  begin
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'El documento no existe.', 'El documento ' || :PREF || :NUMERO || ' está anulado.');
    ERROR = 1;
    VER = 'N';
    if (NIIF = 'S' and IDC > 0) then
      delete from CONTABILIZACION where CNTB_ID = :IDC;
    suspend;
    exit;
  end
  NOMBRE = (select TERC_NOM from TERCEROS where TERC_NIT = :NIT);
  CONCEPTO = substring(case :TIPO when 51 then 'Cargo en cuenta ' when 52 then 'Descuento en cuenta ' else 'Aplicación ' end ||
                       PREF || NUMERO || iif(coalesce(trim(NUMPROV), '') = '', '', '-' || trim(NUMPROV)) || ' ' ||
                       coalesce(NOMBRE, '') from 1 for 60);
  MONTO = coalesce(MONTO, 0);
  IVA = coalesce(IVA, 0);
  RTFTE = coalesce(RTFTE, 0);
  RTIVA = coalesce(RTIVA, 0);
  RTICA = coalesce(RTICA, 0);
  RTCREE = iif(CREE_DESCONTADO(:FECHA), coalesce(RTCREE, 0), 0);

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
    HAY_NIIF = 0;
    C_PROV = null; C_CONTRA = null; C_IVA = null; C_RTFTE = null; C_RTIVA = null; C_RTICA = null; C_RTCREE = null;
    C_ANTICIPO = null; C_DIFCAMBIO = null;
    select 1, INCP_CTAPROVEEDOR, INCP_CTACONTRA, INCP_CTAIVA, INCP_CTARTFTE, INCP_CTARTIVA, INCP_CTARTICA, INCP_CTARTCREE,
           INCP_CTAANTICIPO, INCP_CTADIFCAMBIO
      from INTERFAZ_CXPAGAR_NIIF where INCP_ID = :IDINTER
      into :HAY_NIIF, :C_PROV, :C_CONTRA, :C_IVA, :C_RTFTE, :C_RTIVA, :C_RTICA, :C_RTCREE, :C_ANTICIPO, :C_DIFCAMBIO;
    -- The supplier's group names a local account only.
    if (R_PROV = 'T') then
      R_PROV = 'K';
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
  if (HAY_NIIF = 1) then
  begin
    if (R_CENTRO = 'D' and coalesce(trim(D_PROY), '') <> '') then
    begin
      PROY = D_PROY; CENT = D_CENT; SUBC = D_SUBC;
    end
    else if (R_CENTRO <> 'I') then
      select PREF_PROY, PREF_CENTRO, PREF_SUBC from PREFIJOS where TIDO_COD = :TIPO and PREF_PRE = :PREF
        into :PROY, :CENT, :SUBC;
    if (R_PROV = 'D' and coalesce(trim(D_PROV), '') <> '') then
      C_PROV = D_PROV;
    else if (R_PROV = 'T') then
      C_PROV = coalesce((select first 1 g.GRPR_CTAPROV from PROVEEDORES p join GRUPOS_PROVEEDORES g on g.GRPR_COD = p.GRPR_COD
                          where p.TERC_NIT = :NIT and coalesce(g.GRPR_CTAPROV, '') <> ''), C_PROV);
    if (R_CONTRA = 'D' and coalesce(trim(D_CONTRA), '') <> '') then
      C_CONTRA = D_CONTRA;

    if (TIPO in (51, 52)) then
    begin
      S = iif(TIPO = 52, -1, 1);
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_CONTRA, :NIT, :PROY, :CENT, :SUBC, :CONCEPTO, :NUMERO,
             0, 0, :S * :MONTO, 0, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_IVA, :NIT, :PROY, :CENT, :SUBC, 'I.V.A.', :NUMERO,
             :MONTO, 0, :S * :IVA, 0, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTFTE, :NIT, :PROY, :CENT, :SUBC, 'Retención en la fuente', :NUMERO,
             :MONTO, 0, 0, :S * :RTFTE, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTIVA, :NIT, :PROY, :CENT, :SUBC, 'Retención de I.V.A.', :NUMERO,
             :IVA, 0, 0, :S * :RTIVA, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTICA, :NIT, :PROY, :CENT, :SUBC, 'Retención de I.C.A.', :NUMERO,
             :MONTO, 0, 0, :S * :RTICA, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTCREE, :NIT, :PROY, :CENT, :SUBC, 'Retención CREE', :NUMERO,
             :MONTO, 0, 0, :S * :RTCREE, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_PROV, :NIT, :PROY, :CENT, :SUBC, :CONCEPTO, :NUMERO,
             0, 0, 0, :S * (:MONTO + :IVA - :RTFTE - :RTIVA - :RTICA - :RTCREE), null) returning_values :E;
      ERROR = ERROR + E;
    end
    else
    begin
      -- The application's lines in their order, the applied document's short name in the concept.
      MONTO = 0;
      for select d.APPD_TIPODOC, coalesce(t.TIDO_NOMCORTO, ''), coalesce(d.APPD_PREFIJO, ''), coalesce(d.APPD_NUMERO, ''),
                 coalesce(d.APPD_APLICADO, 0), coalesce(d.APPD_RTFTE, 0), coalesce(d.APPD_RTIVA, 0), coalesce(d.APPD_RTICA, 0),
                 coalesce(d.APPD_RCREE, 0), coalesce(d.APPD_DIFCAMBIO, 0)
            from APLICACION_PROVEEDOR_DETALLE d left join TIPO_DOCUMENTO t on t.TIDO_COD = d.APPD_TIPODOC
           where d.APPR_ID = :ID and coalesce(d.APPD_ANULADO, 'N') = 'N'
           order by d.APPD_ITEM
            into :TIPODOC, :NOMTIPO, :PREFDOC, :NUMDOC, :APLICADO, :RTFTE, :RTIVA, :RTICA, :RTCREE, :DIFCAMBIO do
      begin
        S = SIGNO_CXPAGAR(:TIPODOC);
        if (S = 0) then
        begin
          execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
            'El tipo de documento ' || :TIPODOC || ' no se puede aplicar (' || :PREFDOC || :NUMDOC || ').';
          ERROR = ERROR + 1;
        end
        else
        begin
          CTA = iif(TIPODOC = 55, C_ANTICIPO, C_PROV);
          REFDOC = trim(NUMDOC);
          MONTO = MONTO + APLICADO;
          execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CTA, :NIT, :PROY, :CENT, :SUBC,
                 substring('Aplicación ' || trim(:NOMTIPO) || ' ' || trim(:PREFDOC) || trim(:NUMDOC) from 1 for 60), :REFDOC,
                 0, 0, :S * (:APLICADO + :RTFTE + :RTIVA + :RTICA + :RTCREE + :DIFCAMBIO), 0, null) returning_values :E;
          ERROR = ERROR + E;
          execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTFTE, :NIT, :PROY, :CENT, :SUBC, 'Retención en la fuente', :REFDOC,
                 :APLICADO, 0, 0, :S * :RTFTE, null) returning_values :E;
          ERROR = ERROR + E;
          execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTIVA, :NIT, :PROY, :CENT, :SUBC, 'Retención de I.V.A.', :REFDOC,
                 :APLICADO, 0, 0, :S * :RTIVA, null) returning_values :E;
          ERROR = ERROR + E;
          execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTICA, :NIT, :PROY, :CENT, :SUBC, 'Retención de I.C.A.', :REFDOC,
                 :APLICADO, 0, 0, :S * :RTICA, null) returning_values :E;
          ERROR = ERROR + E;
          execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTCREE, :NIT, :PROY, :CENT, :SUBC, 'Retención CREE', :REFDOC,
                 :APLICADO, 0, 0, :S * :RTCREE, null) returning_values :E;
          ERROR = ERROR + E;
          execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_DIFCAMBIO, :NIT, :PROY, :CENT, :SUBC, 'Diferencia en cambio',
                 :REFDOC, 0, 0, 0, :S * :DIFCAMBIO, null) returning_values :E;
          ERROR = ERROR + E;
        end
      end
      IVA = 0;
    end
    -- Additional accounts.
    for select INCC_CUENTA, upper(coalesce(INCC_BASE, 'SUBTOTAL')), coalesce(INCC_PORC, 0), coalesce(INCC_VALOR, 0),
               coalesce(INCC_DB, 'S')
          from INTERFAZ_CXPAGAR_CTAS where INCP_ID = :IDINTER and (:NIIF <> 'S' or INCC_CN = 'S')
         order by INCC_ITEM
          into :INCC_CUENTA, :INCC_BASE, :INCC_PORC, :INCC_VALOR, :INCC_DB do
    begin
      VALOR = case INCC_BASE when 'IVA' then IVA when 'TOTAL' then MONTO + IVA else MONTO end;
      VALOR = round(abs(VALOR) * INCC_PORC / 100, 2) + INCC_VALOR;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :INCC_CUENTA, :NIT, :PROY, :CENT, :SUBC, :CONCEPTO, :NUMERO,
             :MONTO, :INCC_PORC, iif(:INCC_DB = 'S', :VALOR, 0), iif(:INCC_DB = 'S', 0, :VALOR), null)
        returning_values :E;
      ERROR = ERROR + E;
    end
  end
  select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

-- The entry points the program calls (docs/contabilidad.md): the local pass, then the NIIF pass on the
-- local pass's proposal. Each asks first whether the user may post the kind.
create or alter procedure CONTABIL_NOTADBPR (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(51)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CXPAGAR(51, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_NOTADBPR_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(51)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CXPAGAR(51, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_NOTACRPR (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(52)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CXPAGAR(52, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_NOTACRPR_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(52)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CXPAGAR(52, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_APLICAPR (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(53)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CXPAGAR(53, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_APLICAPR_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(53)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CXPAGAR(53, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^
