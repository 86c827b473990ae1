-- The posting of the cash documents beyond the local book's pass of the cash receipts
-- (db/company/93_recibos_caja.sql): the NIIF book's accounts of the cash interfaces, the receipts' NIIF
-- pass and the provisional receipts' postings in both books, on the accounting core of
-- db/company/40_contabilidad.sql. docs/caja.md tells what each posts.

-- The NIIF book's accounts of a cash interface (the local book's columns of INTERFAZ_CAJA, same
-- meaning). Without this row the NIIF pass posts nothing. The forms of payment's own accounts
-- (INTERFAZ_CAJA_CTAS) serve both books.
create table INTERFAZ_CAJA_NIIF (
  INCJ_ID          integer not null,
  INCJ_CTACAJA     varchar(20),
  INCJ_CTACLIENTE  varchar(20),
  INCJ_CTADTOF     varchar(20),
  INCJ_CTACXP      varchar(20),
  constraint PK_INTERFAZ_CAJA_NIIF primary key (INCJ_ID),
  constraint FK_INTERFAZ_CAJA_NIIF_INTERFAZ foreign key (INCJ_ID) references INTERFAZ_CAJA (INCJ_ID)
    on update cascade on delete cascade
);

-- Who may post: whoever registers the document in the cash module (the receipts' CAJA 20 is in
-- db/company/93_recibos_caja.sql; the provisional receipts' CAJA 30) and whoever consults it, whose F11
-- posts it later (CAJA 21, CAJA 31).
update or insert into CONTABILIZACION_DERECHO values (61, 'CAJA', 21) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (65, 'CAJA', 30) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (65, 'CAJA', 31) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);

set term ^ ;

-- One book's pass of the posting of a cash receipt (TIPO 61) or a provisional receipt (65) through a
-- cash interface of the same type: NIIF 'N' starts the proposal, 'S' adds the NIIF lines to the local
-- pass's IDC (with the interface's INTERFAZ_CAJA_NIIF accounts; without that row the NIIF book gets no
-- lines).
--   debit  each form of payment's account (INTERFAZ_CAJA_CTAS, else the cash account): what it brought
--   debit  the financial discount granted (the discount account)
--   debit  each payable crossed against a receipt (the payables account): what the crossing applied
--   credit the customer's account, per paid document: what it paid and the discount granted on it
-- Errors (under TIPO, or 1000 + TIPO in the NIIF pass): 3 the interface does not exist for the type, 4
-- no local proposal for the NIIF pass, 5 the document does not exist or is annulled, 10-15 an account
-- (AGREGUE_LINEA_CONTABLE), 20 unbalanced (TERMINE_CONTABILIZACION).
create or alter procedure CONTABILICE_CAJA (TIPO integer, ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare TIPOERR integer;
declare TICO varchar(3);
declare PRCO varchar(4);
declare R_CENTRO char(1);
declare PROY varchar(4);
declare CENT varchar(4);
declare SUBC varchar(4);
declare C_CAJA varchar(20);
declare C_CLIENTE varchar(20);
declare C_DTOF varchar(20);
declare C_CXP varchar(20);
declare HAY_LIBRO integer;
declare PREF varchar(4);
declare NUMERO varchar(6);
declare FECHA date;
declare NIT varchar(20);
declare CNIT varchar(20);
declare CONCEPTO varchar(60);
declare ANULADO char(1);
declare DTOF numeric(15,2);
declare CUENTA varchar(20);
declare MONTO numeric(15,2);
declare DOCPREF varchar(4);
declare DOCNUM varchar(8);
declare E integer;
begin
  ERROR = 0;
  VER = 'N';
  IDC_SALIDA = 0;
  TIPOERR = iif(NIIF = 'S', 1000 + TIPO, TIPO);
  if (NIIF <> 'S') then
    delete from ERRORES where ERRO_TIPODOC in (:TIPO, 1000 + :TIPO) and ERRO_IDDOC = :ID;
  select TICO_COD, PRCO_PREF, coalesce(INCJ_CONFIRMAR, 'N'), coalesce(INCJ_CENTRO, 'P'), INCJ_CODPROY, INCJ_CODCENT,
         INCJ_CODSUBC, INCJ_CTACAJA, INCJ_CTACLIENTE, INCJ_CTADTOF, INCJ_CTACXP
    from INTERFAZ_CAJA where INCJ_ID = :IDINTER and TIDO_COD = :TIPO
    into :TICO, :PRCO, :VER, :R_CENTRO, :PROY, :CENT, :SUBC, :C_CAJA, :C_CLIENTE, :C_DTOF, :C_CXP;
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
  if (TIPO = 61) then
    select PREF_PRE, RECA_NUMERO, RECA_FECHA, TERC_NIT, RECA_CONC, RECA_ANULADO, coalesce(RECA_DTOF, 0)
      from RECIBOS_CAJA where RECA_ID = :ID and RECA_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :ANULADO, :DTOF;
  else if (TIPO = 65) then
    select PREF_PRE, RCPR_NUMERO, RCPR_FECHA, TERC_NIT, RCPR_CONC, RCPR_ANULADO, coalesce(RCPR_DTOF, 0)
      from RECIBO_PROVISIONAL where RCPR_ID = :ID and RCPR_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :ANULADO, :DTOF;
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
  CONCEPTO = substring(coalesce(CONCEPTO, iif(:TIPO = 61, 'Recibo de caja ', 'Recibo provisional ') || PREF || NUMERO) from 1 for 60);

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
    HAY_LIBRO = 0;
    C_CAJA = null; C_CLIENTE = null; C_DTOF = null; C_CXP = null;
    select 1, INCJ_CTACAJA, INCJ_CTACLIENTE, INCJ_CTADTOF, INCJ_CTACXP from INTERFAZ_CAJA_NIIF where INCJ_ID = :IDINTER
      into :HAY_LIBRO, :C_CAJA, :C_CLIENTE, :C_DTOF, :C_CXP;
    IDC_SALIDA = IDC;
  end
  else
  begin
    HAY_LIBRO = 1;
    execute procedure INICIE_CONTABILIZACION(:TIPO, :ID, :IDINTER, :TICO, :PRCO, :PREF, :NUMERO, :FECHA, :CONCEPTO,
                                             :PREF || :NUMERO)
      returning_values :IDC_SALIDA;
    if (IDC_SALIDA = 0) then
    begin
      ERROR = (select count(*) from ERRORES where ERRO_TIPODOC = :TIPO and ERRO_IDDOC = :ID);
      VER = 'N';
      suspend;
      exit;
    end
  end
  IDC = IDC_SALIDA;
  if (HAY_LIBRO = 1) then
  begin
    if (R_CENTRO = 'P') then
      select PREF_PROY, PREF_CENTRO, PREF_SUBC from PREFIJOS where TIDO_COD = :TIPO and PREF_PRE = :PREF
        into :PROY, :CENT, :SUBC;
    -- What came in, by the account of each form of payment.
    for select coalesce(c.INCC_CUENTA, :C_CAJA), sum(coalesce(p.RCPA_MONTO, 0))
          from RECIBOS_CAJA_PAGO p
          left join INTERFAZ_CAJA_CTAS c on c.INCJ_ID = :IDINTER and c.FOPA_ID = p.FOPA_ID
         where :TIPO = 61 and p.RECA_ID = :ID and coalesce(p.RCPA_ANULADO, 'N') = 'N'
         group by 1
        union all
        select coalesce(c.INCC_CUENTA, :C_CAJA), sum(coalesce(p.RPPA_MONTO, 0))
          from RECIBO_PROVISIONAL_PAGO p
          left join INTERFAZ_CAJA_CTAS c on c.INCJ_ID = :IDINTER and c.FOPA_ID = p.FOPA_ID
         where :TIPO = 65 and p.RCPR_ID = :ID and coalesce(p.RPPA_ANULADO, 'N') = 'N'
         group by 1
         order by 1
          into :CUENTA, :MONTO do
    begin
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CUENTA, :NIT, :PROY, :CENT, :SUBC, :CONCEPTO, :NUMERO,
             0, 0, :MONTO, 0, null) returning_values :E;
      ERROR = ERROR + E;
    end
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_DTOF, :NIT, :PROY, :CENT, :SUBC, 'Descuento financiero', :NUMERO,
           0, 0, :DTOF, 0, null) returning_values :E;
    ERROR = ERROR + E;
    -- What each crossed payable applied.
    -- Under the supplier the payables ledger names for it (the receipt's third party when the
    -- document has no row there), as the crossing's own ledger row does.
    for select max(C.RCCR_PREFIJO), max(C.RCCR_NUMERO), sum(coalesce(C.RCCR_ABONO, 0)),
               coalesce((select first 1 M.TERC_NIT from MOVIMIENTO_PROVEEDORES M
                          where M.TIDO_COD = C.RCCR_TIPODOC and M.MOPR_IDDOC = C.RCCR_IDDOC
                            and M.MOPR_TIPOREF = C.RCCR_TIPODOC and M.MOPR_IDREF = C.RCCR_IDDOC), :NIT)
          from RECIBOS_CAJA_CRUCEC C
         where :TIPO = 61 and C.RECA_ID = :ID and coalesce(C.RCCR_ANULADO, 'N') = 'N'
         group by C.RCCR_TIPODOC, C.RCCR_IDDOC
         order by min(C.RCCR_ITEM)
          into :DOCPREF, :DOCNUM, :MONTO, :CNIT do
    begin
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_CXP, :CNIT, :PROY, :CENT, :SUBC,
             substring('Cruce ' || coalesce(:DOCPREF, '') || coalesce(:DOCNUM, '') from 1 for 60), :DOCNUM,
             0, 0, :MONTO, 0, null) returning_values :E;
      ERROR = ERROR + E;
    end
    -- What each paid document owed.
    for select max(RCDE_PREFIJO), max(RCDE_NUMERO), sum(coalesce(RCDE_ABONO, 0) + coalesce(RCDE_DTOF, 0)), min(RCDE_ITEM)
          from RECIBOS_CAJA_DETALLE
         where :TIPO = 61 and RECA_ID = :ID and coalesce(RCDE_ANULADO, 'N') = 'N'
         group by RCDE_TIPODOC, RCDE_IDDOC
        union all
        select max(RPDE_PREFDOC), max(RPDE_NUMDOC), sum(coalesce(RPDE_ABONO, 0) + coalesce(RPDE_DTOF, 0)), min(RPDE_ITEM)
          from RECIBO_PROVISIONAL_DETALLE
         where :TIPO = 65 and RCPR_ID = :ID and coalesce(RPDE_ANULADO, 'N') = 'N'
         group by RPDE_TIPODOC, RPDE_IDDOC
         order by 4
          into :DOCPREF, :DOCNUM, :MONTO, :E do
    begin
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_CLIENTE, :NIT, :PROY, :CENT, :SUBC,
             substring('Abono ' || coalesce(:DOCPREF, '') || coalesce(:DOCNUM, '') from 1 for 60), :DOCNUM,
             0, 0, 0, :MONTO, null) returning_values :E;
      ERROR = ERROR + E;
    end
  end
  select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

-- The entry points the program calls (docs/contabilidad.md): the local pass, then the NIIF pass on the
-- local pass's proposal. Each asks first whether the user may post the kind.
create or alter procedure CONTABIL_RECICAJA (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(61)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CAJA(61, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_RECICAJA_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(61)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CAJA(61, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_RECIPROV (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(65)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CAJA(65, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_RECIPROV_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(65)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CAJA(65, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^
