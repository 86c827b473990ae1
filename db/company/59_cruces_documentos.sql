-- The e-mail addresses of a third party and the crossings of documents: what the e-mail screen and
-- the crossings screen read (the tables of messages, notes and e-mail stand in 16_mensajeria.sql).

set term ^ ;

-- The addresses of a list written by hand ("a@x.co; b@y.co" or with commas), one a row.
create or alter procedure PARTA_CORREOS (LISTA varchar(255))
returns (CORREO varchar(100))
as
  declare variable RESTO varchar(255);
  declare variable P integer;
  declare variable PIEZA varchar(255);
begin
  RESTO = replace(coalesce(LISTA, ''), ',', ';');
  while (char_length(RESTO) > 0) do
  begin
    P = position(';' in RESTO);
    if (P = 0) then
    begin
      PIEZA = RESTO;
      RESTO = '';
    end
    else
    begin
      PIEZA = substring(RESTO from 1 for P - 1);
      RESTO = substring(RESTO from P + 1);
    end
    PIEZA = trim(PIEZA);
    if (PIEZA <> '' and char_length(PIEZA) <= 100) then
    begin
      CORREO = PIEZA;
      suspend;
    end
  end
end^

-- The addresses an e-mail to a third party goes to, each once, the main one first. CARTERA = 'S'
-- (an e-mail about the customer's account) puts the customer's collection address (CLIE_MAILCART)
-- before the third party's own (TERC_EMAIL).
create or alter procedure CORREOS_TERCERO (NIT varchar(20), CARTERA char(1))
returns (CORREO varchar(100))
as
  declare variable VISTOS varchar(8000) = ';';
  declare variable LISTA varchar(255);
  declare variable ORDEN integer;
begin
  for select 1, c.CLIE_MAILCART from CLIENTES c where c.TERC_NIT = :NIT and :CARTERA = 'S'
      union all
      select 2, t.TERC_EMAIL from TERCEROS t where t.TERC_NIT = :NIT
      order by 1
      into :ORDEN, :LISTA do
  begin
    for select CORREO from PARTA_CORREOS(:LISTA) into :CORREO do
      if (position(';' || lower(CORREO) || ';' in VISTOS) = 0 and char_length(VISTOS) < 7800) then
      begin
        VISTOS = VISTOS || lower(CORREO) || ';';
        suspend;
      end
  end
end^

set term ; ^

-- The entries that came from a document are found by their reference.
create index IX_ENTRADAS_REFERENCIA on ENTRADAS (ENTR_TIPOREF, ENTR_IDREF);
create index IX_ENTRADAS_ORDEN on ENTRADAS (ENTR_ORDENID);

set term ^ ;

-- The sales documents' crossings; their tables come later (81_ventas.sql), which gives this its body.
create or alter procedure CRUCES_VENTAS (TIPODOC integer, IDDOC integer)
returns (TIPODES integer, NOMTIPO varchar(8), PREFIJO varchar(4), NUMERO varchar(8), FECHA date, ID integer,
         USOORI varchar(6))
as
begin
  if (1 = 0) then
    suspend;
end^

-- The purchase documents' crossings; their tables come later (98_compras.sql), which gives this its body.
create or alter procedure CRUCES_COMPRAS (TIPODOC integer, IDDOC integer)
returns (TIPODES integer, NOMTIPO varchar(8), PREFIJO varchar(4), NUMERO varchar(8), FECHA date, ID integer,
         USOORI varchar(6))
as
begin
  if (1 = 0) then
    suspend;
end^

-- The supplier account documents' crossings; their tables come later (99_cxpagar.sql), which gives this
-- its body.
create or alter procedure CRUCES_CXPAGAR (TIPODOC integer, IDDOC integer)
returns (TIPODES integer, NOMTIPO varchar(8), PREFIJO varchar(4), NUMERO varchar(8), FECHA date, ID integer,
         USOORI varchar(6))
as
begin
  if (1 = 0) then
    suspend;
end^

-- The disbursements' crossings; their tables come later (99_egresos.sql), which gives this its body.
create or alter procedure CRUCES_EGRESOS (TIPODOC integer, IDDOC integer)
returns (TIPODES integer, NOMTIPO varchar(8), PREFIJO varchar(4), NUMERO varchar(8), FECHA date, ID integer,
         USOORI varchar(6))
as
begin
  if (1 = 0) then
    suspend;
end^

-- The route sheets' crossings; their tables come later (89_ruteros.sql), which gives this its body.
create or alter procedure CRUCES_RUTEROS (TIPODOC integer, IDDOC integer)
returns (TIPODES integer, NOMTIPO varchar(8), PREFIJO varchar(4), NUMERO varchar(8), FECHA date, ID integer,
         USOORI varchar(6))
as
begin
  if (1 = 0) then
    suspend;
end^

-- The documents crossed with the document (TIPODOC, IDDOC), the sales documents' among them
-- (CRUCES_VENTAS), the purchase documents' (CRUCES_COMPRAS) and the route sheets' (CRUCES_RUTEROS: a
-- live sheet is the "USO" of its invoices):
--   "USO"    the listed document uses the given one: an entry whose reference (ENTR_TIPOREF,
--            ENTR_IDREF) is the given document, or that received an inventory order (type 18,
--            ENTR_ORDENID);
--   "ORIGEN" the listed document gave rise to the given entry: its reference and its inventory order.
-- A document of a type this database does not keep is listed by its type and id alone (no prefix,
-- number or date). Drafts (ENTR_ID <= 0) are never listed.
create or alter procedure CRUCES_DOCUMENTOS (TIPODOC integer, IDDOC integer)
returns (TIPODES integer, NOMTIPO varchar(8), PREFIJO varchar(4), NUMERO varchar(8), FECHA date, ID integer,
         USOORI varchar(6))
as
  declare variable TIPOREF integer;
  declare variable IDREF integer;
  declare variable ORDENID integer;
begin
  -- Entries that use the document.
  for select e.ENTR_ID, e.PREF_PRE, e.ENTR_NUMERO, e.ENTR_FECHA from ENTRADAS e
      where e.ENTR_TIPOREF = :TIPODOC and e.ENTR_IDREF = :IDDOC and e.ENTR_ID > 0
      into :ID, :PREFIJO, :NUMERO, :FECHA do
  begin
    TIPODES = 11;
    USOORI = 'USO';
    NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 11);
    suspend;
  end
  if (TIPODOC = 18) then
    for select e.ENTR_ID, e.PREF_PRE, e.ENTR_NUMERO, e.ENTR_FECHA from ENTRADAS e
        where e.ENTR_ORDENID = :IDDOC and e.ENTR_ID > 0
          and (e.ENTR_TIPOREF is distinct from 18 or e.ENTR_IDREF is distinct from :IDDOC)
        into :ID, :PREFIJO, :NUMERO, :FECHA do
    begin
      TIPODES = 11;
      USOORI = 'USO';
      NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 11);
      suspend;
    end

  -- What the entry came from.
  if (TIPODOC = 11 and IDDOC > 0) then
  begin
    TIPOREF = null;
    IDREF = null;
    ORDENID = null;
    select ENTR_TIPOREF, ENTR_IDREF, ENTR_ORDENID from ENTRADAS where ENTR_ID = :IDDOC
      into :TIPOREF, :IDREF, :ORDENID;
    if (coalesce(TIPOREF, 0) > 0 and coalesce(IDREF, 0) > 0) then
    begin
      TIPODES = TIPOREF;
      ID = IDREF;
      USOORI = 'ORIGEN';
      NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPOREF);
      PREFIJO = null;
      NUMERO = null;
      FECHA = null;
      if (TIPOREF = 11) then
        select PREF_PRE, ENTR_NUMERO, ENTR_FECHA from ENTRADAS where ENTR_ID = :IDREF and ENTR_ID > 0
          into :PREFIJO, :NUMERO, :FECHA;
      suspend;
    end
    if (coalesce(ORDENID, 0) > 0 and (TIPOREF is distinct from 18 or IDREF is distinct from ORDENID)) then
    begin
      TIPODES = 18;
      ID = ORDENID;
      USOORI = 'ORIGEN';
      NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 18);
      PREFIJO = null;
      NUMERO = null;
      FECHA = null;
      suspend;
    end
  end

  -- Sales documents.
  if (TIPODOC in (31, 32, 33, 34)) then
    for select TIPODES, NOMTIPO, PREFIJO, NUMERO, FECHA, ID, USOORI from CRUCES_VENTAS(:TIPODOC, :IDDOC)
        into :TIPODES, :NOMTIPO, :PREFIJO, :NUMERO, :FECHA, :ID, :USOORI do
      suspend;

  -- Purchase documents.
  if (TIPODOC in (21, 22, 23, 24)) then
    for select TIPODES, NOMTIPO, PREFIJO, NUMERO, FECHA, ID, USOORI from CRUCES_COMPRAS(:TIPODOC, :IDDOC)
        into :TIPODES, :NOMTIPO, :PREFIJO, :NUMERO, :FECHA, :ID, :USOORI do
      suspend;

  -- Supplier account documents: the notes and applications of a purchase invoice, and back.
  if (TIPODOC in (21, 51, 52, 53)) then
    for select TIPODES, NOMTIPO, PREFIJO, NUMERO, FECHA, ID, USOORI from CRUCES_CXPAGAR(:TIPODOC, :IDDOC)
        into :TIPODES, :NOMTIPO, :PREFIJO, :NUMERO, :FECHA, :ID, :USOORI do
      suspend;

  -- Disbursements: those that paid or crossed the document, and what a disbursement paid and crossed.
  if (TIPODOC in (21, 31, 41, 51, 52, 55, 62, 77)) then
    for select TIPODES, NOMTIPO, PREFIJO, NUMERO, FECHA, ID, USOORI from CRUCES_EGRESOS(:TIPODOC, :IDDOC)
        into :TIPODES, :NOMTIPO, :PREFIJO, :NUMERO, :FECHA, :ID, :USOORI do
      suspend;

  -- Route sheets.
  if (TIPODOC in (31, 37)) then
    for select TIPODES, NOMTIPO, PREFIJO, NUMERO, FECHA, ID, USOORI from CRUCES_RUTEROS(:TIPODOC, :IDDOC)
        into :TIPODES, :NOMTIPO, :PREFIJO, :NUMERO, :FECHA, :ID, :USOORI do
      suspend;
end^

set term ; ^
