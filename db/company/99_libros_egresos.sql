-- The postings of the disbursements (type 62, through the cash interfaces of their prefix) and of the
-- returned cheques (type 77, through the banking interfaces), in both books, on the accounting core of
-- db/company/40_contabilidad.sql. docs/egresos.md tells what each posts.

-- Who may post: whoever consults the document, whose F11 posts it later (a disbursement under "C. X
-- PAGAR" 31 or CAJA 41, a returned cheque under BANCOS 41).
update or insert into CONTABILIZACION_DERECHO values (62, 'C. X PAGAR', 31) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (62, 'CAJA', 41) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (77, 'BANCOS', 41) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);

-- The NIIF book's accounts of the withholdings and the exchange difference of a disbursement's cash
-- interface (INTERFAZ_CAJA's columns, db/company/99_egresos.sql).
alter table INTERFAZ_CAJA_NIIF add INCJ_CTARTFTE varchar(20);
alter table INTERFAZ_CAJA_NIIF add INCJ_CTARTIVA varchar(20);
alter table INTERFAZ_CAJA_NIIF add INCJ_CTARTICA varchar(20);
alter table INTERFAZ_CAJA_NIIF add INCJ_CTARCREE varchar(20);
alter table INTERFAZ_CAJA_NIIF add INCJ_CTADIFCAMBIO varchar(20);

set term ^ ;

-- The account of the NIIF book a local account that no interface names goes to (a bank account's, the
-- lines a document carries itself): its NIIF equivalent (CUEN_EQNIIF), else the same code.
create or alter function EQUIVALENTE_NIIF (CUENTA varchar(20)) returns varchar(20)
as
begin
  return coalesce((select nullif(trim(CUEN_EQNIIF), '') from CUENTAS where CUEN_COD = :CUENTA), :CUENTA);
end^

-- The start of one book's pass of a document posted through an interface of its area, the checks every
-- such pass makes in this order: HAY_INTERFAZ 0, the interface does not exist for the type (error 3);
-- ANULADO null or other than 'N', the document does not exist or is annulled (error 5); the NIIF pass
-- ('S') needs the local pass's proposal IDC, not a voucher yet and without NIIF lines (a NIIF pass runs
-- once; error 4), the local pass starts the proposal (INICIE_CONTABILIZACION, its own errors). Errors
-- under TIPO, or 1000 + TIPO in the NIIF pass; a NIIF pass refused for 3 or 5 gives the local proposal up
-- (the document gets no voucher). ERROR the errors, IDC_SALIDA the proposal to add lines to (0: none).
create or alter procedure ABRA_PASO_CONTABLE (TIPO integer, ID integer, IDINTER integer, NIIF char(1), IDC integer,
  HAY_INTERFAZ integer, ANULADO char(1), TICO varchar(3), PRCO varchar(4), PREF varchar(4), NUMERO varchar(6),
  FECHA date, CONCEPTO varchar(60))
returns (ERROR integer, IDC_SALIDA integer)
as
declare TIPOERR integer;
begin
  ERROR = 0;
  IDC_SALIDA = 0;
  TIPOERR = iif(NIIF = 'S', 1000 + TIPO, TIPO);
  if (NIIF <> 'S') then
    delete from ERRORES where ERRO_TIPODOC in (:TIPO, 1000 + :TIPO) and ERRO_IDDOC = :ID;
  if (HAY_INTERFAZ = 0) then
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 3,
      'La interfaz ' || coalesce(:IDINTER, 0) || ' no existe para el documento.';
  else if (ANULADO is null or ANULADO <> 'N') then
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'El documento no existe.', 'El documento ' || :PREF || :NUMERO || ' está anulado.');
  else if (NIIF <> 'S') then
  begin
    execute procedure INICIE_CONTABILIZACION(:TIPO, :ID, :IDINTER, :TICO, :PRCO, :PREF, :NUMERO, :FECHA, :CONCEPTO,
                                             :PREF || :NUMERO)
      returning_values :IDC_SALIDA;
    if (IDC_SALIDA = 0) then
      ERROR = (select count(*) from ERRORES where ERRO_TIPODOC = :TIPO and ERRO_IDDOC = :ID);
    exit;
  end
  else if (exists(select 1 from CONTABILIZACION where CNTB_ID = :IDC and CNTB_TIPOREF = :TIPO and CNTB_IDREF = :ID
                  and coalesce(CNTB_PROCESADO, 'N') <> 'S')
           and not exists(select 1 from CONTABILIZACION_DET where CNTB_ID = :IDC and CNDE_ITEM >= 100000)) then
  begin
    IDC_SALIDA = IDC;
    exit;
  end
  else
  begin
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 4, 'No existe la contabilización local del documento.';
    ERROR = 1;
    exit;
  end
  ERROR = 1;
  if (NIIF = 'S' and IDC > 0) then
    delete from CONTABILIZACION where CNTB_ID = :IDC;
end^

-- One book's pass of the posting of disbursement ID through cash interface IDINTER (of type 62): NIIF
-- 'N' starts the proposal, 'S' adds the NIIF lines to the local pass's IDC (with the interface's
-- INTERFAZ_CAJA_NIIF accounts; without that row the NIIF book gets no lines).
--   debit  the payables account, per paid document, under its supplier: what its balance came down by
--          (the payment, the withholdings made on it, the discount taken, the exchange difference);
--          a supplier's credit paid back goes to the other side
--   credit the withholding accounts, the discount account and the exchange difference account, per
--          paid document, under its supplier
--   credit each form of payment's account (INTERFAZ_CAJA_CTAS, else the cash account): what left the
--          tills
--   credit the bank account's ledger account (CUBA_CTACONTA): what left the bank; with EGBC_GMF "S"
--          the financial-transaction tax (CUBA_GMFPOR per cent of it) is debited to CUBA_CTAGMF and
--          credited to the bank as well (in the NIIF book, those accounts' NIIF equivalents)
--   credit the customer's account, per crossed customer document, under its customer: what the
--          crossing applied and the discount granted (debited to the discount account)
--   debit  the payables account under the beneficiary: the surplus paid beyond the documents
--   the disbursement's own accounting lines as they stand (in the NIIF book, each account's NIIF
--          equivalent, else the same code)
-- Errors (under 62, or 1062 in the NIIF pass): 3 the interface does not exist for the type, 4 no local
-- proposal for the NIIF pass, 5 the disbursement does not exist or is annulled, 10-15 an account, 20
-- unbalanced.
create or alter procedure CONTABILICE_EGRESO (ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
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
declare C_RTFTE varchar(20);
declare C_RTIVA varchar(20);
declare C_RTICA varchar(20);
declare C_RCREE varchar(20);
declare C_DIF varchar(20);
declare HAY_LIBRO integer;
declare PREF varchar(4);
declare NUMERO varchar(6);
declare FECHA date;
declare NIT varchar(20);
declare DNIT varchar(20);
declare CONCEPTO varchar(60);
declare DCONC varchar(60);
declare ANULADO char(1);
declare EXCEDENTE numeric(15,2);
declare CUENTA varchar(20);
declare CUENTA2 varchar(20);
declare MONTO numeric(15,2);
declare RTFTE numeric(15,2);
declare RTIVA numeric(15,2);
declare RTICA numeric(15,2);
declare RCREE numeric(15,2);
declare DTOF numeric(15,2);
declare DIF numeric(15,2);
declare SIGNO smallint;
declare DOCPREF varchar(4);
declare DOCNUM varchar(8);
declare TIPODOC integer;
declare LPROY varchar(4);
declare LCENT varchar(4);
declare LSUBC varchar(4);
declare BASE numeric(15,2);
declare PORC numeric(15,4);
declare DEBITO numeric(15,2);
declare CREDITO numeric(15,2);
declare GMFPOR numeric(15,4);
declare GMF char(1);
declare E integer;
begin
  ERROR = 0;
  VER = 'N';
  IDC_SALIDA = 0;
  select TICO_COD, PRCO_PREF, coalesce(INCJ_CONFIRMAR, 'N'), coalesce(INCJ_CENTRO, 'P'), INCJ_CODPROY, INCJ_CODCENT,
         INCJ_CODSUBC, INCJ_CTACAJA, INCJ_CTACLIENTE, INCJ_CTADTOF, INCJ_CTACXP, INCJ_CTARTFTE, INCJ_CTARTIVA,
         INCJ_CTARTICA, INCJ_CTARCREE, INCJ_CTADIFCAMBIO
    from INTERFAZ_CAJA where INCJ_ID = :IDINTER and TIDO_COD = 62
    into :TICO, :PRCO, :VER, :R_CENTRO, :PROY, :CENT, :SUBC, :C_CAJA, :C_CLIENTE, :C_DTOF, :C_CXP, :C_RTFTE, :C_RTIVA,
         :C_RTICA, :C_RCREE, :C_DIF;
  HAY_LIBRO = row_count;
  -- The document: a draft, a missing or an annulled one is not posted.
  select PREF_PRE, EGRE_NUMERO, EGRE_FECHA, TERC_NIT, EGRE_CONC, EGRE_ANULADO, coalesce(EGRE_EXCEDENTE, 0)
    from EGRESOS where EGRE_ID = :ID and EGRE_ID > 0
    into :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :ANULADO, :EXCEDENTE;
  CONCEPTO = substring(coalesce(CONCEPTO, 'Egreso ' || PREF || NUMERO) from 1 for 60);
  execute procedure ABRA_PASO_CONTABLE(62, :ID, :IDINTER, :NIIF, :IDC, :HAY_LIBRO, :ANULADO, :TICO, :PRCO, :PREF, :NUMERO,
                                        :FECHA, :CONCEPTO)
    returning_values :ERROR, :IDC_SALIDA;
  if (IDC_SALIDA = 0) then
  begin
    VER = 'N';
    suspend;
    exit;
  end
  if (NIIF = 'S') then
  begin
    HAY_LIBRO = 0;
    C_CAJA = null; C_CLIENTE = null; C_DTOF = null; C_CXP = null;
    C_RTFTE = null; C_RTIVA = null; C_RTICA = null; C_RCREE = null; C_DIF = null;
    select 1, INCJ_CTACAJA, INCJ_CTACLIENTE, INCJ_CTADTOF, INCJ_CTACXP, INCJ_CTARTFTE, INCJ_CTARTIVA, INCJ_CTARTICA,
           INCJ_CTARCREE, INCJ_CTADIFCAMBIO
      from INTERFAZ_CAJA_NIIF where INCJ_ID = :IDINTER
      into :HAY_LIBRO, :C_CAJA, :C_CLIENTE, :C_DTOF, :C_CXP, :C_RTFTE, :C_RTIVA, :C_RTICA, :C_RCREE, :C_DIF;
  end
  IDC = IDC_SALIDA;
  if (HAY_LIBRO = 1) then
  begin
    if (R_CENTRO = 'P') then
      select PREF_PROY, PREF_CENTRO, PREF_SUBC from PREFIJOS where TIDO_COD = 62 and PREF_PRE = :PREF
        into :PROY, :CENT, :SUBC;

    -- The paid documents, each under its supplier.
    for select max(D.EGDE_PREFIJO), max(D.EGDE_NUMERO), D.EGDE_TIPODOC,
               sum(coalesce(D.EGDE_ABONO, 0)), sum(coalesce(D.EGDE_RTFTE, 0)), sum(coalesce(D.EGDE_RTIVA, 0)),
               sum(coalesce(D.EGDE_RTICA, 0)), sum(coalesce(D.EGDE_RCREE, 0)), sum(coalesce(D.EGDE_DTOF, 0)),
               sum(coalesce(D.EGDE_DIFCAMBIO, 0)),
               coalesce((select first 1 M.TERC_NIT from MOVIMIENTO_PROVEEDORES M
                          where M.TIDO_COD = D.EGDE_TIPODOC and M.MOPR_IDDOC = D.EGDE_IDDOC
                            and M.MOPR_TIPOREF = D.EGDE_TIPODOC and M.MOPR_IDREF = D.EGDE_IDDOC), :NIT)
          from EGRESOS_DETALLE D
         where D.EGRE_ID = :ID and coalesce(D.EGDE_ANULADO, 'N') = 'N'
         group by D.EGDE_TIPODOC, D.EGDE_IDDOC
         order by min(D.EGDE_ITEM)
          into :DOCPREF, :DOCNUM, :TIPODOC, :MONTO, :RTFTE, :RTIVA, :RTICA, :RCREE, :DTOF, :DIF, :DNIT do
    begin
      SIGNO = iif(SIGNO_CXPAGAR(:TIPODOC) = -1, -1, 1);
      DCONC = substring('Pago ' || coalesce(:DOCPREF, '') || coalesce(:DOCNUM, '') from 1 for 60);
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_CXP, :DNIT, :PROY, :CENT, :SUBC, :DCONC, :DOCNUM,
             0, 0, SIGNO * (MONTO + RTFTE + RTIVA + RTICA + RCREE + DTOF + DIF), 0, null) returning_values :E;
      ERROR = ERROR + E;
      if (RTFTE <> 0) then
      begin
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTFTE, :DNIT, :PROY, :CENT, :SUBC, 'Retención en la fuente',
               :DOCNUM, 0, 0, 0, SIGNO * RTFTE, null) returning_values :E;
        ERROR = ERROR + E;
      end
      if (RTIVA <> 0) then
      begin
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTIVA, :DNIT, :PROY, :CENT, :SUBC, 'Retención de IVA',
               :DOCNUM, 0, 0, 0, SIGNO * RTIVA, null) returning_values :E;
        ERROR = ERROR + E;
      end
      if (RTICA <> 0) then
      begin
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTICA, :DNIT, :PROY, :CENT, :SUBC, 'Retención de ICA',
               :DOCNUM, 0, 0, 0, SIGNO * RTICA, null) returning_values :E;
        ERROR = ERROR + E;
      end
      if (RCREE <> 0) then
      begin
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RCREE, :DNIT, :PROY, :CENT, :SUBC, 'Retención CREE',
               :DOCNUM, 0, 0, 0, SIGNO * RCREE, null) returning_values :E;
        ERROR = ERROR + E;
      end
      if (DTOF <> 0) then
      begin
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_DTOF, :DNIT, :PROY, :CENT, :SUBC, 'Descuento financiero',
               :DOCNUM, 0, 0, 0, SIGNO * DTOF, null) returning_values :E;
        ERROR = ERROR + E;
      end
      if (DIF <> 0) then
      begin
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_DIF, :DNIT, :PROY, :CENT, :SUBC, 'Diferencia en cambio',
               :DOCNUM, 0, 0, 0, SIGNO * DIF, null) returning_values :E;
        ERROR = ERROR + E;
      end
    end

    -- What left the tills, by the account of each form of payment.
    for select coalesce(c.INCC_CUENTA, :C_CAJA), sum(coalesce(p.EGCA_MONTO, 0))
          from EGRESOS_CAJA p
          left join INTERFAZ_CAJA_CTAS c on c.INCJ_ID = :IDINTER and c.FOPA_ID = p.FOPA_ID
         where p.EGRE_ID = :ID and coalesce(p.EGCA_ANULADO, 'N') = 'N'
         group by 1
         order by 1
          into :CUENTA, :MONTO do
    begin
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CUENTA, :NIT, :PROY, :CENT, :SUBC, :CONCEPTO, :NUMERO,
             0, 0, 0, :MONTO, null) returning_values :E;
      ERROR = ERROR + E;
    end

    -- What left the bank, and the tax on it.
    for select C.CUBA_CTACONTA, coalesce(B.EGBC_MONTO, 0), coalesce(B.EGBC_GMF, 'N'), coalesce(C.CUBA_GMFPOR, 0),
               C.CUBA_CTAGMF, B.EGBC_NUMERO
          from EGRESOS_BANCO B left join CUENTAS_BANCO C on C.CUBA_COD = B.CUBA_COD
         where B.EGRE_ID = :ID and coalesce(B.EGBC_ANULADO, 'N') = 'N'
          into :CUENTA, :MONTO, :GMF, :GMFPOR, :CUENTA2, :DOCNUM do
    begin
      if (NIIF = 'S') then
      begin
        CUENTA = EQUIVALENTE_NIIF(:CUENTA);
        CUENTA2 = EQUIVALENTE_NIIF(:CUENTA2);
      end
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CUENTA, :NIT, :PROY, :CENT, :SUBC, :CONCEPTO,
             substring(coalesce(:DOCNUM, :NUMERO) from 1 for 8), 0, 0, 0, :MONTO, null) returning_values :E;
      ERROR = ERROR + E;
      if (GMF = 'S' and GMFPOR <> 0) then
      begin
        DTOF = round(MONTO * GMFPOR / 100, 2);
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CUENTA2, :NIT, :PROY, :CENT, :SUBC,
               'Gravamen a los movimientos financieros', substring(coalesce(:DOCNUM, :NUMERO) from 1 for 8),
               :MONTO, :GMFPOR, :DTOF, 0, null) returning_values :E;
        ERROR = ERROR + E;
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CUENTA, :NIT, :PROY, :CENT, :SUBC,
               'Gravamen a los movimientos financieros', substring(coalesce(:DOCNUM, :NUMERO) from 1 for 8),
               0, 0, 0, :DTOF, null) returning_values :E;
        ERROR = ERROR + E;
      end
    end

    -- The customer documents crossed, each under its customer.
    for select max(X.EGCC_PREFIJO), max(X.EGCC_NUMERO), sum(coalesce(X.EGCC_ABONO, 0)), sum(coalesce(X.EGCC_DTOF, 0)),
               coalesce((select first 1 M.TERC_NIT from MOVIMIENTO_CLIENTES M
                          where M.MVCL_TIPODOC = X.EGCC_TIPODOC and M.MVCL_IDDOC = X.EGCC_IDDOC
                            and M.MVCL_TIPOREF = X.EGCC_TIPODOC and M.MVCL_IDREF = X.EGCC_IDDOC), :NIT)
          from EGRESOS_CRUCEC X
         where X.EGRE_ID = :ID and coalesce(X.EGCC_ANULADO, 'N') = 'N'
         group by X.EGCC_TIPODOC, X.EGCC_IDDOC
         order by min(X.EGCC_ITEM)
          into :DOCPREF, :DOCNUM, :MONTO, :DTOF, :DNIT do
    begin
      DCONC = substring('Cruce ' || coalesce(:DOCPREF, '') || coalesce(:DOCNUM, '') from 1 for 60);
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_CLIENTE, :DNIT, :PROY, :CENT, :SUBC, :DCONC, :DOCNUM,
             0, 0, 0, MONTO + DTOF, null) returning_values :E;
      ERROR = ERROR + E;
      if (DTOF <> 0) then
      begin
        execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_DTOF, :DNIT, :PROY, :CENT, :SUBC, 'Descuento financiero',
               :DOCNUM, 0, 0, :DTOF, 0, null) returning_values :E;
        ERROR = ERROR + E;
      end
    end

    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_CXP, :NIT, :PROY, :CENT, :SUBC, 'Excedente pagado', :NUMERO,
           0, 0, :EXCEDENTE, 0, null) returning_values :E;
    ERROR = ERROR + E;

    -- The disbursement's own lines.
    for select iif(:NIIF = 'S', EQUIVALENTE_NIIF(L.CUEN_COD), L.CUEN_COD),
               coalesce(nullif(trim(L.EGCO_NIT), ''), :NIT), coalesce(nullif(trim(L.EGCO_PROY), ''), :PROY),
               coalesce(nullif(trim(L.EGCO_CENTRO), ''), :CENT), coalesce(nullif(trim(L.EGCO_SUBC), ''), :SUBC),
               coalesce(L.EGCO_CONC, :CONCEPTO), coalesce(L.EGCO_BASEM, 0), coalesce(L.EGCO_PORC, 0),
               coalesce(L.EGCO_DEBITOS, 0), coalesce(L.EGCO_CREDITOS, 0)
          from EGRESOS_CONTABILIDAD L
         where L.EGRE_ID = :ID
         order by L.EGCO_ITEM
          into :CUENTA, :DNIT, :LPROY, :LCENT, :LSUBC, :DCONC, :BASE, :PORC, :DEBITO, :CREDITO do
    begin
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CUENTA, :DNIT, :LPROY, :LCENT, :LSUBC, :DCONC, :NUMERO,
             :BASE, :PORC, :DEBITO, :CREDITO, null) returning_values :E;
      ERROR = ERROR + E;
    end
  end
  select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

-- One book's pass of the posting of returned cheque ID through banking interface IDINTER (of type 77):
--   debit  the customer's account (INBA_CTACLIENTE) when the cheque is charged back to the customer
--          (DVCH_CARTERA "S"), else the returned cheques' account (INBA_CTADEVOL), under the customer
--   credit the bank account's ledger account (CUBA_CTACONTA; in the NIIF book INBA_CTABANCO of
--          INTERFAZ_BANCOS_NIIF when set, else its NIIF equivalent): the bank took the money back
-- Errors (under 77, or 1077 in the NIIF pass) as the disbursement's: 3, 4, 5, 10-15, 20.
create or alter procedure CONTABILICE_DEVOLCHEQ (ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare TICO varchar(3);
declare PRCO varchar(4);
declare R_CENTRO char(1);
declare PROY varchar(4);
declare CENT varchar(4);
declare SUBC varchar(4);
declare C_CLIENTE varchar(20);
declare C_DEVOL varchar(20);
declare C_BANCO varchar(20);
declare HAY_LIBRO integer;
declare PREF varchar(4);
declare NUMERO varchar(6);
declare FECHA date;
declare NIT varchar(20);
declare CONCEPTO varchar(60);
declare ANULADO char(1);
declare CARTERA char(1);
declare MONTO numeric(15,2);
declare NROCH varchar(20);
declare E integer;
begin
  ERROR = 0;
  VER = 'N';
  IDC_SALIDA = 0;
  select TICO_COD, PRCO_PREF, coalesce(INBA_CONFIRMAR, 'N'), coalesce(INBA_CENTRO, 'P'), INBA_CODPROY, INBA_CODCENT,
         INBA_CODSUBC, INBA_CTACLIENTE, INBA_CTADEVOL
    from INTERFAZ_BANCOS where INBA_ID = :IDINTER and TIDO_COD = 77
    into :TICO, :PRCO, :VER, :R_CENTRO, :PROY, :CENT, :SUBC, :C_CLIENTE, :C_DEVOL;
  HAY_LIBRO = row_count;
  select d.PRBA_PREF, d.DVCH_NUMDOC, d.DVCH_FECHA, d.TERC_NIT, d.DVCH_CONC, d.DVCH_ANULADO, d.DVCH_CARTERA,
         coalesce(d.DVCH_MONTO, 0), d.DVCH_NROCH, c.CUBA_CTACONTA
    from DEVOLUCION_CHEQUES d left join CUENTAS_BANCO c on c.CUBA_COD = d.CUBA_COD
   where d.DVCH_ID = :ID and d.DVCH_ID > 0
    into :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :ANULADO, :CARTERA, :MONTO, :NROCH, :C_BANCO;
  CONCEPTO = substring(coalesce(CONCEPTO, 'Cheque devuelto ' || coalesce(NROCH, '')) from 1 for 60);
  execute procedure ABRA_PASO_CONTABLE(77, :ID, :IDINTER, :NIIF, :IDC, :HAY_LIBRO, :ANULADO, :TICO, :PRCO, :PREF, :NUMERO,
                                        :FECHA, :CONCEPTO)
    returning_values :ERROR, :IDC_SALIDA;
  if (IDC_SALIDA = 0) then
  begin
    VER = 'N';
    suspend;
    exit;
  end
  if (NIIF = 'S') then
  begin
    HAY_LIBRO = 0;
    select 1, INBA_CTACLIENTE, INBA_CTADEVOL, coalesce(nullif(trim(INBA_CTABANCO), ''), EQUIVALENTE_NIIF(:C_BANCO))
      from INTERFAZ_BANCOS_NIIF where INBA_ID = :IDINTER
      into :HAY_LIBRO, :C_CLIENTE, :C_DEVOL, :C_BANCO;
  end
  IDC = IDC_SALIDA;
  if (HAY_LIBRO = 1) then
  begin
    if (R_CENTRO = 'P') then
      select PREF_PROY, PREF_CENTRO, PREF_SUBC from PREFIJOS where TIDO_COD = 77 and PREF_PRE = :PREF
        into :PROY, :CENT, :SUBC;
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, iif(:CARTERA = 'S', :C_CLIENTE, :C_DEVOL), :NIT, :PROY, :CENT,
           :SUBC, :CONCEPTO, :NUMERO, 0, 0, :MONTO, 0, null) returning_values :E;
    ERROR = ERROR + E;
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_BANCO, :NIT, :PROY, :CENT, :SUBC, :CONCEPTO,
           substring(coalesce(:NROCH, :NUMERO) from 1 for 8), 0, 0, 0, :MONTO, null) returning_values :E;
    ERROR = ERROR + E;
  end
  select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

-- The entry points the program calls (docs/contabilidad.md): the local pass, then the NIIF pass on the
-- local pass's proposal. Each asks first whether the user may post the kind.
create or alter procedure CONTABIL_EGRESO (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(62)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_EGRESO(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_EGRESO_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(62)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_EGRESO(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_DEVOLCHEQ (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(77)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_DEVOLCHEQ(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_DEVOLCHEQ_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(77)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_DEVOLCHEQ(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^
