-- The customer search (BUSQUEDA_CLIENTES), the account movements of a customer between two dates
-- (MOVIMIENTO_CARTERA_DESDE_HASTA). The id of a receivable document typed by its prefix and number
-- (BUSCA_ID_DOC_CARTERA) and its balance at a date (SALDO_DOC_CARTERA) are in 99_cartera.sql, with the
-- receivable documents they read. docs/busqueda_clientes.md says what each answers and why.

-- What a row of the receivable ledger carries besides its effect: the company branch of the
-- document (null or 0: no branch), its currency (0 the local one), the prefix, number and concept
-- the document had when it was written (a kind whose header table is not in this database is still
-- shown by them) and the provisional receipt the row came from (null: none).
alter table MOVIMIENTO_CLIENTES add SUCU_ID integer;
alter table MOVIMIENTO_CLIENTES add TIMO_COD integer default 0;
alter table MOVIMIENTO_CLIENTES add MVCL_PREFIJO varchar(10);
alter table MOVIMIENTO_CLIENTES add MVCL_NUMERO varchar(20);
alter table MOVIMIENTO_CLIENTES add MVCL_CONCEPTO varchar(60);
alter table MOVIMIENTO_CLIENTES add MVCL_RECPROV integer;

-- The ledger rows of one document, read to show a document's own row and its balance.
create index IX_MOVCLI_DOCUMENTO on MOVIMIENTO_CLIENTES (MVCL_TIPODOC, MVCL_IDDOC);

-- The currencies the receivable documents may be written in; 0 is the local one.
create table TIPOS_MONEDA (
  TIMO_COD     integer not null,
  TIMO_NOMBRE  varchar(60),
  constraint PK_TIPOS_MONEDA primary key (TIMO_COD)
);

insert into TIPOS_MONEDA (TIMO_COD, TIMO_NOMBRE) select 0, 'PESOS' from RDB$DATABASE
  where not exists (select 1 from TIPOS_MONEDA where TIMO_COD = 0);

set term ^ ;

-- The customer search. INACTIVOS "S": the inactive customers (CLIE_ESTADO "I") too; otherwise every
-- customer but them. SUCURSAL_USUARIO: the user's company branch (0: none); a user of a branch sees
-- the customers of that branch and those of none (SUCU_ID null or 0). PALABRA1..5: LIKE patterns
-- ("%gomez%"; an empty one is no word) with "\" as their escape (what the user typed comes escaped,
-- src/shell/busqueda.h), compared without regard to case or accents (WIN1252_CI_AI). CUALQUIERA "S":
-- a customer with any of the words, "N": with all of them; no word at all: every customer. COLUMNA:
-- where the words are looked for: 0 the NIT, 1 the name, 2 the contact, 3 the customer's code.
--
-- The rows come out in the order of that column, so a caller needs no order of its own and gets the
-- first rows as soon as they are found: the NIT and the name are walked through their indexes (the
-- third parties in that order, each customer row by key), the contact and the code sorted. The
-- statement holds only the conditions this search needs and every word goes in as a parameter; its
-- text is made of fixed pieces. The branch and portfolio group names are read by key as a row is
-- handed out, and kept while the next rows have the same branch or group.
create or alter procedure BUSQUEDA_CLIENTES (
  INACTIVOS char(1), SUCURSAL_USUARIO integer, PALABRA1 varchar(100), CUALQUIERA char(1), COLUMNA smallint,
  PALABRA2 varchar(100), PALABRA3 varchar(100), PALABRA4 varchar(100), PALABRA5 varchar(100))
returns (
  NIT varchar(20), CODIGO varchar(20), NOMBRE varchar(60), CONTACTO varchar(60), DIR varchar(100), BARRIO varchar(60),
  CIUD varchar(40), TEL varchar(40), CEL varchar(40), AGENCIA varchar(60), ZONA varchar(3), SUBZONA varchar(3),
  CANAL varchar(3), SUBCANAL varchar(4), VEND integer, COBR integer, GRUPO varchar(60), ULTVTA date, ESTADO char(1),
  ANIV date)
as
declare U1 varchar(100);
declare U2 varchar(100);
declare U3 varchar(100);
declare U4 varchar(100);
declare U5 varchar(100);
declare COMPARA varchar(200);
declare UNE varchar(5);
declare PALABRAS varchar(1500);
declare VACIAS varchar(400);
declare CONDICIONES varchar(2500);
declare SENTENCIA varchar(4000);
declare ORDEN varchar(200);
declare SUCU integer;
declare SUCU_ANT integer;
declare GRCA integer;
declare GRCA_ANT integer;
declare CANA integer;
declare SUBC integer;
declare PRIMERA smallint = 1;
begin
  U1 = coalesce(PALABRA1, '');
  U2 = coalesce(PALABRA2, '');
  U3 = coalesce(PALABRA3, '');
  U4 = coalesce(PALABRA4, '');
  U5 = coalesce(PALABRA5, '');
  SUCURSAL_USUARIO = coalesce(SUCURSAL_USUARIO, 0);
  if (COLUMNA is null or COLUMNA not in (0, 1, 2, 3)) then
    COLUMNA = 1;
  if (COLUMNA = 0) then
    COMPARA = 't.TERC_NIT collate WIN1252_CI_AI like ? escape ''\''';
  else if (COLUMNA = 2) then
    COMPARA = 'coalesce(t.TERC_CONTACTO, '''') collate WIN1252_CI_AI like ? escape ''\''';
  else if (COLUMNA = 3) then
    COMPARA = 'coalesce(c.CLIE_COD, '''') collate WIN1252_CI_AI like ? escape ''\''';
  else
    COMPARA = 't.TERC_NOM collate WIN1252_CI_AI like ? escape ''\''';
  if (coalesce(CUALQUIERA, 'S') = 'N') then
    UNE = ' and ';
  else
    UNE = ' or ';
  -- The words that are not empty, joined; the empty ones named as empty, so that the statement takes
  -- every parameter it is given.
  PALABRAS = '';
  VACIAS = '';
  if (U1 <> '') then PALABRAS = PALABRAS || UNE || replace(COMPARA, '?', 'cast(:U1 as varchar(100))');
  else VACIAS = VACIAS || ' and cast(:U1 as varchar(100)) = ''''';
  if (U2 <> '') then PALABRAS = PALABRAS || UNE || replace(COMPARA, '?', 'cast(:U2 as varchar(100))');
  else VACIAS = VACIAS || ' and cast(:U2 as varchar(100)) = ''''';
  if (U3 <> '') then PALABRAS = PALABRAS || UNE || replace(COMPARA, '?', 'cast(:U3 as varchar(100))');
  else VACIAS = VACIAS || ' and cast(:U3 as varchar(100)) = ''''';
  if (U4 <> '') then PALABRAS = PALABRAS || UNE || replace(COMPARA, '?', 'cast(:U4 as varchar(100))');
  else VACIAS = VACIAS || ' and cast(:U4 as varchar(100)) = ''''';
  if (U5 <> '') then PALABRAS = PALABRAS || UNE || replace(COMPARA, '?', 'cast(:U5 as varchar(100))');
  else VACIAS = VACIAS || ' and cast(:U5 as varchar(100)) = ''''';
  if (PALABRAS <> '') then
    PALABRAS = ' and (' || substring(PALABRAS from char_length(UNE) + 1) || ')';
  CONDICIONES = '';
  if (coalesce(INACTIVOS, 'N') <> 'S') then
    CONDICIONES = CONDICIONES || ' and coalesce(c.CLIE_ESTADO, ''A'') <> ''I''';
  if (SUCURSAL_USUARIO <> 0) then
    CONDICIONES = CONDICIONES || ' and coalesce(c.SUCU_ID, 0) in (0, cast(:S as integer))';
  else
    CONDICIONES = CONDICIONES || ' and cast(:S as integer) = 0';
  CONDICIONES = ' where ' || substring(CONDICIONES || PALABRAS || VACIAS from char_length(' and ') + 1);
  -- The NIT and the name are walked in their index's order, each third party's customer row read by
  -- key: the first rows come at once whatever the number of customers found.
  if (COLUMNA = 0) then
    ORDEN = ' plan join (t order PK_TERCEROS, c index (PK_CLIENTES)) order by t.TERC_NIT';
  else if (COLUMNA = 1) then
    ORDEN = ' plan join (t order IX_TERCEROS_NOM, c index (PK_CLIENTES)) order by t.TERC_NOM';
  else if (COLUMNA = 2) then
    ORDEN = ' order by t.TERC_CONTACTO';
  else
    ORDEN = ' order by c.CLIE_COD';
  SENTENCIA = 'select t.TERC_NIT, c.CLIE_COD, t.TERC_NOM, t.TERC_CONTACTO, t.TERC_DIR, coalesce(c.CLIE_BARRIO, t.TERC_BARRIO), ' ||
              't.TERC_CIU, t.TERC_TEL, t.TERC_CEL, c.SUCU_ID, c.ZONA_ID, c.SUBZ_COD, c.CLIE_CANAL, c.CLIE_SUBCANAL, ' ||
              'c.VEND_COD, c.COBR_COD, c.GRCA_COD, c.CLIE_ULTVTA, coalesce(c.CLIE_ESTADO, ''A''), coalesce(c.CLIE_ANIV, t.TERC_ANIV) ' ||
              'from TERCEROS t join CLIENTES c on c.TERC_NIT = t.TERC_NIT' || CONDICIONES || ORDEN;
  for execute statement (SENTENCIA) (U1 := U1, U2 := U2, U3 := U3, U4 := U4, U5 := U5, S := SUCURSAL_USUARIO)
      into :NIT, :CODIGO, :NOMBRE, :CONTACTO, :DIR, :BARRIO, :CIUD, :TEL, :CEL, :SUCU, :ZONA, :SUBZONA, :CANA, :SUBC,
           :VEND, :COBR, :GRCA, :ULTVTA, :ESTADO, :ANIV do
  begin
    if (PRIMERA = 1 or SUCU is distinct from SUCU_ANT) then
      AGENCIA = (select SUCU_NOMBRE from SUCURSALES where SUCU_ID = :SUCU);
    if (PRIMERA = 1 or GRCA is distinct from GRCA_ANT) then
      GRUPO = (select GRCA_NOMBRE from GRUPO_CARTERA where GRCA_COD = :GRCA);
    PRIMERA = 0;
    SUCU_ANT = SUCU;
    GRCA_ANT = GRCA;
    CANAL = CANA;
    SUBCANAL = SUBC;
    suspend;
  end
end^

-- The kind of a receivable document as the customer's movements name it, by its type code.
create or alter procedure TIPO_DOC_CARTERA (TIPO integer) returns (NOMBRE varchar(8))
as
begin
  NOMBRE = case TIPO when 31 then 'FACTVENT' when 33 then 'DEVOLCLI' when 41 then 'NOTADBCL' when 42 then 'NOTACRCL'
                     when 43 then 'APLICACL' when 44 then 'PAGOCLIE' when 45 then 'ANTICLIE' when 61 then 'RECICAJA'
                     when 77 then 'DEVOCHEQ' else null end;
  if (NOMBRE is null) then
    NOMBRE = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPO), '');
end^

-- The receivable movements of a customer from DESDE to HASTA (both included), one row per document
-- that touched the customer's account in the range, by date and then in the order the documents were
-- written. Annulled rows do not count. AGENCIA: the company branch (0 every branch; otherwise that
-- branch's documents and those of no branch). MONEDA: the currency (0 the local one).
-- INICIAL is the balance before DESDE, the same on every row; DEBITO what the document added to the
-- account, CREDITO what it took off; SALDO the running balance after the row. SALDODOC is what is left
-- to pay of a receivable document (an invoice, a debit note: a document other rows refer to) at
-- HASTA, 0 for the others; DIASPAGO its days from its date to the date it was paid off, or to HASTA
-- while something is left. SUCURSAL is the customer's branch of the document and NOMBRE the branch's
-- name (the customer's own name when the branch has none). The withholdings are those of the
-- receivables documents, not kept in the ledger: 0. RECIPROV "S" with RECPROV_ID when the row came
-- from a provisional receipt.
create or alter procedure MOVIMIENTO_CARTERA_DESDE_HASTA (NIT varchar(20), DESDE date, HASTA date, AGENCIA integer,
                                                         MONEDA integer)
returns (INICIAL numeric(15,2), TIPODOC varchar(8), IDDOC integer, PREFIJO varchar(10), NUMERO varchar(20), FECHA date,
         CONCEPTO varchar(60), DEBITO numeric(15,2), CREDITO numeric(15,2), SALDO numeric(15,2), SALDODOC numeric(15,2),
         DIASPAGO integer, SUCURSAL varchar(10), NOMBRE varchar(60), RTFTE numeric(15,2), RTIVA numeric(15,2),
         RTICA numeric(15,2), RCREE numeric(15,2), RECIPROV char(1), RECPROV_ID integer)
as
declare TIPO integer;
declare PREF varchar(10);
declare NUM varchar(20);
declare CONC varchar(60);
declare RECPROV integer;
declare CORRIDO numeric(18,4);
declare NOMBRE_CLIENTE varchar(60);
declare HAY integer;
declare ULTIMO date;
begin
  AGENCIA = coalesce(AGENCIA, 0);
  MONEDA = coalesce(MONEDA, 0);
  DESDE = coalesce(DESDE, date '0001-01-01');
  HASTA = coalesce(HASTA, date '9999-12-31');
  CORRIDO = coalesce((select sum(m.MVCL_VALOR) from MOVIMIENTO_CLIENTES m
                       where m.TERC_NIT = :NIT and m.MVCL_FECHA < :DESDE and coalesce(m.MVCL_ANULADO, 'N') = 'N'
                         and (:AGENCIA = 0 or coalesce(m.SUCU_ID, 0) in (0, :AGENCIA))
                         and coalesce(m.TIMO_COD, 0) = :MONEDA), 0);
  INICIAL = CORRIDO;
  NOMBRE_CLIENTE = coalesce((select TERC_NOM from TERCEROS where TERC_NIT = :NIT), '');
  RTFTE = 0;
  RTIVA = 0;
  RTICA = 0;
  RCREE = 0;
  for select m.MVCL_TIPODOC, m.MVCL_IDDOC, min(m.MVCL_FECHA),
             sum(iif(m.MVCL_VALOR > 0, m.MVCL_VALOR, 0)), sum(iif(m.MVCL_VALOR < 0, -m.MVCL_VALOR, 0)),
             max(m.MVCL_SUCURSAL), max(m.MVCL_PREFIJO), max(m.MVCL_NUMERO), max(m.MVCL_CONCEPTO), max(m.MVCL_RECPROV)
        from MOVIMIENTO_CLIENTES m
       where m.TERC_NIT = :NIT and m.MVCL_FECHA between :DESDE and :HASTA and coalesce(m.MVCL_ANULADO, 'N') = 'N'
         and (:AGENCIA = 0 or coalesce(m.SUCU_ID, 0) in (0, :AGENCIA))
         and coalesce(m.TIMO_COD, 0) = :MONEDA
       group by m.MVCL_TIPODOC, m.MVCL_IDDOC
       order by 3, min(m.MVCL_ID)
        into :TIPO, :IDDOC, :FECHA, :DEBITO, :CREDITO, :SUCURSAL, :PREF, :NUM, :CONC, :RECPROV do
  begin
    execute procedure TIPO_DOC_CARTERA(TIPO) returning_values :TIPODOC;
    -- A row that does not carry its document's prefix and number: the document's header, where its
    -- kind's table is in this database (ENCABEZADO_MOVIMIENTO, 57_consulta_movimientos.sql, made
    -- after this file: named in a statement of its own).
    if (coalesce(PREF, '') = '' and coalesce(NUM, '') = '') then
    begin
      execute statement ('select PREFIJO, NUMERO, CONCEPTO from ENCABEZADO_MOVIMIENTO(?, ?)') (TIPO, IDDOC)
        into :PREF, :NUM, :CONC;
      when any do
      begin
        PREF = '';
        NUM = '';
      end
    end
    PREFIJO = coalesce(PREF, '');
    NUMERO = coalesce(NUM, '');
    CONCEPTO = coalesce(CONC, '');
    CORRIDO = CORRIDO + DEBITO - CREDITO;
    SALDO = CORRIDO;
    -- A receivable document: the rows that refer to it make its balance.
    HAY = 0;
    SALDODOC = 0;
    DIASPAGO = 0;
    select count(*), coalesce(sum(r.MVCL_VALOR), 0), max(r.MVCL_FECHA) from MOVIMIENTO_CLIENTES r
     where r.MVCL_TIPOREF = :TIPO and r.MVCL_IDREF = :IDDOC and r.TERC_NIT = :NIT and r.MVCL_FECHA <= :HASTA
       and coalesce(r.MVCL_ANULADO, 'N') = 'N'
      into :HAY, :SALDODOC, :ULTIMO;
    if (HAY > 0) then
      DIASPAGO = iif(SALDODOC = 0, ULTIMO - FECHA, iif(HASTA = date '9999-12-31', current_date, HASTA) - FECHA);
    NOMBRE = null;
    if (coalesce(SUCURSAL, '') <> '') then
      NOMBRE = (select CLSU_NOMBRE from CLIENTE_SUCURSALES where TERC_NIT = :NIT and CLCU_COD = :SUCURSAL);
    NOMBRE = coalesce(NOMBRE, NOMBRE_CLIENTE);
    SUCURSAL = coalesce(SUCURSAL, '');
    RECIPROV = iif(coalesce(RECPROV, 0) <> 0, 'S', 'N');
    RECPROV_ID = coalesce(RECPROV, 0);
    suspend;
  end
end^

set term ; ^
