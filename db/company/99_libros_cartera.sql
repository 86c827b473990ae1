-- The posting of the customer receivable documents: the receivable interfaces (INTERFAZ_CARTERA, one per
-- type and prefix, with the NIIF book's accounts and additional accounts) and the posting procedures of
-- the customer debit notes (41), credit notes (42) and applications (43) in both books, on the
-- accounting core of db/company/40_contabilidad.sql. docs/cartera.md tells what each posts.

create sequence GEN_INTERFAZ_CARTERA;

-- A receivable interface. INCA_CENTRO: the cost centre of the lines, 'P' the prefix's, 'I' the
-- interface's codes. INCA_CTACLIENTE: the customers' account (what they owe); INCA_CTACONTRA: the
-- counterpart of a note (the income a debit note charges, the discount a credit note grants);
-- INCA_CTAIVA the VAT; INCA_CTARTFTE, INCA_CTARTIVA, INCA_CTARTICA, INCA_CTARTCREE the withholdings the
-- customer makes; INCA_CTAANTICIPO the customers' advances an application uses up; INCA_CTADIFCAMBIO the
-- exchange differences of an application's lines.
create table INTERFAZ_CARTERA (
  INCA_ID             integer not null,
  TIDO_COD            integer not null,
  PREF_PRE            varchar(4) not null,
  INCA_NOMBRE         varchar(60) not null,
  TICO_COD            varchar(3),
  PRCO_PREF           varchar(4),
  INCA_CONFIRMAR      char(1) default 'N',
  INCA_CENTRO         char(1) default 'P',
  INCA_CODPROY        varchar(4),
  INCA_CODCENT        varchar(4),
  INCA_CODSUBC        varchar(4),
  INCA_CTACLIENTE     varchar(20),
  INCA_CTACONTRA      varchar(20),
  INCA_CTAIVA         varchar(20),
  INCA_CTARTFTE       varchar(20),
  INCA_CTARTIVA       varchar(20),
  INCA_CTARTICA       varchar(20),
  INCA_CTARTCREE      varchar(20),
  INCA_CTAANTICIPO    varchar(20),
  INCA_CTADIFCAMBIO   varchar(20),
  INCA_USUARIO        varchar(10),
  constraint PK_INTERFAZ_CARTERA primary key (INCA_ID),
  constraint CK_INTERFAZ_CARTERA_CENTRO check (INCA_CENTRO in ('P', 'I'))
);

create index IX_INTERFAZ_CARTERA_DOC on INTERFAZ_CARTERA (TIDO_COD, PREF_PRE);

-- The NIIF book's accounts of an interface (the local book's columns, same meaning). Without this row the
-- NIIF pass posts nothing.
create table INTERFAZ_CARTERA_NIIF (
  INCA_ID             integer not null,
  INCA_CTACLIENTE     varchar(20),
  INCA_CTACONTRA      varchar(20),
  INCA_CTAIVA         varchar(20),
  INCA_CTARTFTE       varchar(20),
  INCA_CTARTIVA       varchar(20),
  INCA_CTARTICA       varchar(20),
  INCA_CTARTCREE      varchar(20),
  INCA_CTAANTICIPO    varchar(20),
  INCA_CTADIFCAMBIO   varchar(20),
  constraint PK_INTERFAZ_CARTERA_NIIF primary key (INCA_ID),
  constraint FK_INTERFAZ_CARTERA_NIIF foreign key (INCA_ID) references INTERFAZ_CARTERA (INCA_ID)
    on update cascade on delete cascade
);

-- Additional accounts: INCC_PORC percent of the base ("SUBTOTAL" the amount before VAT, "IVA", "TOTAL")
-- plus INCC_VALOR, a debit (INCC_DB 'S') or a credit; the NIIF book takes those with INCC_CN 'S'.
create table INTERFAZ_CARTERA_CTAS (
  INCA_ID      integer not null,
  INCC_ITEM    integer not null,
  INCC_CUENTA  varchar(20),
  INCC_BASE    varchar(10),
  INCC_PORC    numeric(15,4) default 0,
  INCC_VALOR   numeric(15,2) default 0,
  INCC_DB      char(1) default 'S',
  INCC_CN      char(1) default 'N',
  constraint PK_INTERFAZ_CARTERA_CTAS primary key (INCA_ID, INCC_ITEM),
  constraint FK_INTERFAZ_CARTERA_CTAS foreign key (INCA_ID) references INTERFAZ_CARTERA (INCA_ID)
    on update cascade on delete cascade
);

-- Who may post: whoever may consult the note, whose F11 posts it later ("CARTERA" 11 debit notes, 21
-- credit notes); the applications' consultation asks no right, so the receivables module's option 51 of
-- "CARTERA" (its advances' consultation) is the one a user needs to write their vouchers.
update or insert into CONTABILIZACION_DERECHO values (41, 'CARTERA', 11) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (42, 'CARTERA', 21) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (43, 'CARTERA', 51) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);

set term ^ ;

create or alter procedure CAMBIE_ID_INTERCARTERA
returns (ID integer)
as
begin
  ID = gen_id(GEN_INTERFAZ_CARTERA, 1);
  while (exists (select 1 from INTERFAZ_CARTERA where INCA_ID = :ID)) do
    ID = gen_id(GEN_INTERFAZ_CARTERA, 1);
  suspend;
end^

-- One book's pass of the posting of a customer note (TIPO 41 debit, 42 credit) or application (43):
-- NIIF 'N' starts the proposal, 'S' adds the NIIF lines to the local pass's IDC.
--   41: debit the customer with the net (the amount and VAT less every withholding, CREE included) and
--       each withholding; credit the counterpart with the amount and VAT with its amount. 42 the other
--       way round, without the CREE withholding (the company's own: it does not lower the note's net).
--   43: per live line, the amount applied plus the line's withholdings and exchange difference to the
--       account of the document applied (the customers', or the advances' for an advance): a credit for
--       what the customer owes (31, 41, 77), a debit for a credit of the customer (33, 42, 45); each
--       withholding of a line debited (credited on a credit's line), the exchange difference likewise.
-- Then the interface's additional accounts. Errors: 3 the interface does not exist for the type, 4 no
-- local proposal for the NIIF pass, 5 the document does not exist or is annulled (an annulled
-- application is not posted either), or a line names a type an application cannot apply, 10-15 an
-- account, 20 unbalanced. A pass with errors leaves no proposal (TERMINE_CONTABILIZACION).
create or alter procedure CONTABILICE_CARTERA (TIPO integer, ID integer, IDINTER integer, NIIF char(1), IDC integer)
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
declare C_CONTRA varchar(20);
declare C_IVA varchar(20);
declare C_RTFTE varchar(20);
declare C_RTIVA varchar(20);
declare C_RTICA varchar(20);
declare C_RTCREE varchar(20);
declare C_ANTICIPO varchar(20);
declare C_DIFCAMBIO varchar(20);
declare HAY_NIIF integer;
declare PREF varchar(4);
declare NUMERO varchar(8);
declare FECHA date;
declare NIT varchar(20);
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
declare TIPODOC integer;
declare NOMTIPO varchar(8);
declare PREFDOC varchar(4);
declare NUMDOC varchar(8);
declare APLICADO numeric(15,2);
declare DIFCAMBIO numeric(15,2);
declare REFDOC varchar(8);
declare INCC_CUENTA varchar(20);
declare INCC_BASE varchar(10);
declare INCC_PORC numeric(15,4);
declare INCC_VALOR numeric(15,2);
declare INCC_DB char(1);
declare VALOR numeric(18,2);
declare JUNTAS char(1);
declare ITEM integer;
begin
  ERROR = 0;
  VER = 'N';
  IDC_SALIDA = 0;
  TIPOERR = iif(NIIF = 'S', 1000 + TIPO, TIPO);
  if (NIIF <> 'S') then
    delete from ERRORES where ERRO_TIPODOC in (:TIPO, 1000 + :TIPO) and ERRO_IDDOC = :ID;
  select TICO_COD, PRCO_PREF, coalesce(INCA_CONFIRMAR, 'N'), coalesce(INCA_CENTRO, 'P'), INCA_CODPROY, INCA_CODCENT,
         INCA_CODSUBC, INCA_CTACLIENTE, INCA_CTACONTRA, INCA_CTAIVA, INCA_CTARTFTE, INCA_CTARTIVA, INCA_CTARTICA,
         INCA_CTARTCREE, INCA_CTAANTICIPO, INCA_CTADIFCAMBIO
    from INTERFAZ_CARTERA where INCA_ID = :IDINTER and TIDO_COD = :TIPO
    into :TICO, :PRCO, :VER, :R_CENTRO, :PROY, :CENT, :SUBC, :C_CLIENTE, :C_CONTRA, :C_IVA, :C_RTFTE, :C_RTIVA, :C_RTICA,
         :C_RTCREE, :C_ANTICIPO, :C_DIFCAMBIO;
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
  if (TIPO = 41) then
    select PREF_PRE, NDCL_NUMERO, NDCL_FECHA, TERC_NIT, NDCL_CONC, NDCL_MONTO, NDCL_IVAMONTO, NDCL_RTFTEMONTO,
           NDCL_RTIVAMONTO, NDCL_RTICAMONTO, NDCL_RTCREEM, NDCL_ANULADO
      from NOTAS_DEBITO_CLIENTES where NDCL_ID = :ID and NDCL_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :MONTO, :IVA, :RTFTE, :RTIVA, :RTICA, :RTCREE, :ANULADO;
  else if (TIPO = 42) then
    select PREF_PRE, NCCL_NUMERO, NCCL_FECHA, TERC_NIT, NCCL_CONC, NCCL_MONTO, NCCL_IVAMONTO, NCCL_RTFTEMONTO,
           NCCL_RTIVAMONTO, NCCL_RTICAMONTO, 0, NCCL_ANULADO
      from NOTAS_CREDITO_CLIENTES where NCCL_ID = :ID and NCCL_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :MONTO, :IVA, :RTFTE, :RTIVA, :RTICA, :RTCREE, :ANULADO;
  else if (TIPO = 43) then
    select PREF_PRE, APCL_NUMERO, APCL_FECHA, TERC_NIT, APCL_CONCEPTO, APCL_ANULADO
      from APLICACION_CLIENTE where APCL_ID = :ID and APCL_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :ANULADO;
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
  CONCEPTO = substring(case :TIPO when 41 then 'Nota débito ' when 42 then 'Nota crédito ' else 'Aplicación ' end ||
                       PREF || NUMERO || ' ' || coalesce(NOMBRE, '') from 1 for 60);
  MONTO = coalesce(MONTO, 0);
  IVA = coalesce(IVA, 0);
  RTFTE = coalesce(RTFTE, 0);
  RTIVA = coalesce(RTIVA, 0);
  RTICA = coalesce(RTICA, 0);
  RTCREE = coalesce(RTCREE, 0);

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
    C_CLIENTE = null; C_CONTRA = null; C_IVA = null; C_RTFTE = null; C_RTIVA = null; C_RTICA = null; C_RTCREE = null;
    C_ANTICIPO = null; C_DIFCAMBIO = null;
    select 1, INCA_CTACLIENTE, INCA_CTACONTRA, INCA_CTAIVA, INCA_CTARTFTE, INCA_CTARTIVA, INCA_CTARTICA, INCA_CTARTCREE,
           INCA_CTAANTICIPO, INCA_CTADIFCAMBIO
      from INTERFAZ_CARTERA_NIIF where INCA_ID = :IDINTER
      into :HAY_NIIF, :C_CLIENTE, :C_CONTRA, :C_IVA, :C_RTFTE, :C_RTIVA, :C_RTICA, :C_RTCREE, :C_ANTICIPO, :C_DIFCAMBIO;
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
    if (R_CENTRO <> 'I') then
      select PREF_PROY, PREF_CENTRO, PREF_SUBC from PREFIJOS where TIDO_COD = :TIPO and PREF_PRE = :PREF
        into :PROY, :CENT, :SUBC;

    if (TIPO in (41, 42)) then
    begin
      S = iif(TIPO = 42, -1, 1);
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_CLIENTE, :NIT, :PROY, :CENT, :SUBC, :CONCEPTO, :NUMERO,
             0, 0, :S * (:MONTO + :IVA - :RTFTE - :RTIVA - :RTICA - :RTCREE), 0, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTFTE, :NIT, :PROY, :CENT, :SUBC, 'Retención en la fuente', :NUMERO,
             :MONTO, 0, :S * :RTFTE, 0, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTIVA, :NIT, :PROY, :CENT, :SUBC, 'Retención de I.V.A.', :NUMERO,
             :IVA, 0, :S * :RTIVA, 0, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTICA, :NIT, :PROY, :CENT, :SUBC, 'Retención de I.C.A.', :NUMERO,
             :MONTO, 0, :S * :RTICA, 0, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTCREE, :NIT, :PROY, :CENT, :SUBC, 'Retención CREE', :NUMERO,
             :MONTO, 0, :S * :RTCREE, 0, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_CONTRA, :NIT, :PROY, :CENT, :SUBC, :CONCEPTO, :NUMERO,
             0, 0, 0, :S * :MONTO, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_IVA, :NIT, :PROY, :CENT, :SUBC, 'I.V.A.', :NUMERO,
             :MONTO, 0, 0, :S * :IVA, null) returning_values :E;
      ERROR = ERROR + E;
    end
    else
    begin
      -- The application's lines: the account of the document each applies, written in one statement
      -- numbered by line when both accounts they can go to are fit (else one by one, so that each refused
      -- line is named); then the withholdings and exchange differences of the lines that carry them.
      MONTO = (select coalesce(sum(ACDE_APLICADO), 0) from APLICACION_CLIENTE_DETALLE
                where APCL_ID = :ID and coalesce(ACDE_ANULADO, 'N') = 'N' and SIGNO_CARTERA(ACDE_TIPODOC) <> 0);
      for select d.ACDE_TIPODOC, coalesce(d.ACDE_PREFIJO, ''), coalesce(d.ACDE_NUMERO, '')
            from APLICACION_CLIENTE_DETALLE d
           where d.APCL_ID = :ID and coalesce(d.ACDE_ANULADO, 'N') = 'N' and SIGNO_CARTERA(d.ACDE_TIPODOC) = 0
           order by d.ACDE_ITEM
            into :TIPODOC, :PREFDOC, :NUMDOC do
      begin
        execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
          'El tipo de documento ' || :TIPODOC || ' no se puede aplicar (' || :PREFDOC || :NUMDOC || ').';
        ERROR = ERROR + 1;
      end
      JUNTAS = 'S';
      execute procedure CUENTA_APTA(:NIIF, trim(coalesce(:C_CLIENTE, '')), :NIT, :PROY, :CENT, :SUBC) returning_values :E;
      if (E <> 0 and exists (select 1 from APLICACION_CLIENTE_DETALLE where APCL_ID = :ID and ACDE_TIPODOC in (31, 33, 41, 42, 77))) then
        JUNTAS = 'N';
      execute procedure CUENTA_APTA(:NIIF, trim(coalesce(:C_ANTICIPO, '')), :NIT, :PROY, :CENT, :SUBC) returning_values :E;
      if (E <> 0 and exists (select 1 from APLICACION_CLIENTE_DETALLE where APCL_ID = :ID and ACDE_TIPODOC = 45)) then
        JUNTAS = 'N';
      if (JUNTAS = 'S') then
      begin
        ITEM = ULTIMO_ITEM_CONTABLE(IDC, NIIF);
        insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_PROY, CNDE_CENTRO, CNDE_SUBC,
                                         CNDE_CONC, CNDE_REF, CNDE_BASE, CNDE_PORC, CNDE_DEBITOS, CNDE_CREDITOS)
          select :IDC, :ITEM + row_number() over (order by l.ACDE_ITEM), trim(iif(l.ACDE_TIPODOC = 45, :C_ANTICIPO, :C_CLIENTE)),
                 nullif(:NIT, ''), nullif(:PROY, ''), nullif(:CENT, ''), nullif(:SUBC, ''),
                 substring('Aplicación ' || trim(l.NOMTIPO) || ' ' || trim(l.PREFDOC) || trim(l.NUMDOC) from 1 for 60),
                 substring(trim(l.NUMDOC) from 1 for 8), 0, 0, iif(l.V < 0, -l.V, 0), iif(l.V < 0, 0, l.V)
            from (select d.ACDE_ITEM, d.ACDE_TIPODOC, coalesce(t.TIDO_NOMCORTO, '') NOMTIPO, coalesce(d.ACDE_PREFIJO, '') PREFDOC,
                         coalesce(d.ACDE_NUMERO, '') NUMDOC,
                         SIGNO_CARTERA(d.ACDE_TIPODOC) * (coalesce(d.ACDE_APLICADO, 0) + coalesce(d.ACDE_RTFTE, 0) +
                           coalesce(d.ACDE_RTIVA, 0) + coalesce(d.ACDE_RTICA, 0) + coalesce(d.ACDE_RCREE, 0) +
                           coalesce(d.ACDE_DIFCAMBIO, 0)) V
                    from APLICACION_CLIENTE_DETALLE d left join TIPO_DOCUMENTO t on t.TIDO_COD = d.ACDE_TIPODOC
                   where d.APCL_ID = :ID and coalesce(d.ACDE_ANULADO, 'N') = 'N' and SIGNO_CARTERA(d.ACDE_TIPODOC) <> 0) l
           where l.V <> 0;
        ITEM = ITEM + row_count;
        rdb$set_context('USER_TRANSACTION', 'VQ_ITEM_' || IDC || iif(NIIF = 'S', 'N', 'L'), ITEM);
      end
      for select d.ACDE_TIPODOC, coalesce(t.TIDO_NOMCORTO, ''), coalesce(d.ACDE_PREFIJO, ''), coalesce(d.ACDE_NUMERO, ''),
                 coalesce(d.ACDE_APLICADO, 0), coalesce(d.ACDE_RTFTE, 0), coalesce(d.ACDE_RTIVA, 0), coalesce(d.ACDE_RTICA, 0),
                 coalesce(d.ACDE_RCREE, 0), coalesce(d.ACDE_DIFCAMBIO, 0)
            from APLICACION_CLIENTE_DETALLE d left join TIPO_DOCUMENTO t on t.TIDO_COD = d.ACDE_TIPODOC
           where d.APCL_ID = :ID and coalesce(d.ACDE_ANULADO, 'N') = 'N' and SIGNO_CARTERA(d.ACDE_TIPODOC) <> 0
             and (:JUNTAS = 'N' or coalesce(d.ACDE_RTFTE, 0) <> 0 or coalesce(d.ACDE_RTIVA, 0) <> 0 or coalesce(d.ACDE_RTICA, 0) <> 0
                  or coalesce(d.ACDE_RCREE, 0) <> 0 or coalesce(d.ACDE_DIFCAMBIO, 0) <> 0)
           order by d.ACDE_ITEM
            into :TIPODOC, :NOMTIPO, :PREFDOC, :NUMDOC, :APLICADO, :RTFTE, :RTIVA, :RTICA, :RTCREE, :DIFCAMBIO do
      begin
        S = SIGNO_CARTERA(:TIPODOC);
        REFDOC = substring(trim(NUMDOC) from 1 for 8);
        if (JUNTAS = 'N') then
        begin
          execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, iif(:TIPODOC = 45, :C_ANTICIPO, :C_CLIENTE), :NIT, :PROY, :CENT,
                 :SUBC, substring('Aplicación ' || trim(:NOMTIPO) || ' ' || trim(:PREFDOC) || trim(:NUMDOC) from 1 for 60), :REFDOC,
                 0, 0, 0, :S * (:APLICADO + :RTFTE + :RTIVA + :RTICA + :RTCREE + :DIFCAMBIO), null) returning_values :E;
          ERROR = ERROR + E;
        end
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTFTE, :NIT, :PROY, :CENT, :SUBC, 'Retención en la fuente', :REFDOC,
               :APLICADO, 0, :S * :RTFTE, 0, null) returning_values :E;
        ERROR = ERROR + E;
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTIVA, :NIT, :PROY, :CENT, :SUBC, 'Retención de I.V.A.', :REFDOC,
               :APLICADO, 0, :S * :RTIVA, 0, null) returning_values :E;
        ERROR = ERROR + E;
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTICA, :NIT, :PROY, :CENT, :SUBC, 'Retención de I.C.A.', :REFDOC,
               :APLICADO, 0, :S * :RTICA, 0, null) returning_values :E;
        ERROR = ERROR + E;
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTCREE, :NIT, :PROY, :CENT, :SUBC, 'Retención CREE', :REFDOC,
               :APLICADO, 0, :S * :RTCREE, 0, null) returning_values :E;
        ERROR = ERROR + E;
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_DIFCAMBIO, :NIT, :PROY, :CENT, :SUBC, 'Diferencia en cambio',
               :REFDOC, 0, 0, :S * :DIFCAMBIO, 0, null) returning_values :E;
        ERROR = ERROR + E;
      end
      IVA = 0;
    end
    -- Additional accounts.
    for select INCC_CUENTA, upper(coalesce(INCC_BASE, 'SUBTOTAL')), coalesce(INCC_PORC, 0), coalesce(INCC_VALOR, 0),
               coalesce(INCC_DB, 'S')
          from INTERFAZ_CARTERA_CTAS where INCA_ID = :IDINTER and (:NIIF <> 'S' or INCC_CN = 'S')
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
create or alter procedure CONTABIL_NOTADBCL (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(41)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CARTERA(41, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_NOTADBCL_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(41)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CARTERA(41, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_NOTACRCL (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(42)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CARTERA(42, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_NOTACRCL_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(42)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CARTERA(42, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_APLICACL (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(43)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CARTERA(43, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_APLICACL_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(43)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CARTERA(43, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^
