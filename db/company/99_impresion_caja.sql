-- (After the payables and the disbursements' scripts: the crossed payables are read from their ledger,
-- the disbursement's lines from its tables.)
-- The print data of the cash documents: what the layout engine draws a cash receipt (61) and a
-- provisional receipt (65) with. A receipt answers one row per document it paid, in line order, its own
-- columns repeated on every row, and one row with empty line columns when it paid none; the payment lines
-- and the crossed payables come from procedures of their own, shared with the disbursement (62). An id
-- that is no registered document answers no row. The procedures only read; the role runs them without
-- a grant of its own. docs/impresion_caja.md tells every column.

set term ^ ;

-- A receivable document's balance as a receipt of `FECHA` found it (ANTERIOR) and as it left it
-- (SALDO): before = its live ledger rows dated up to that day, the rows of receipt `RECIBO` left out;
-- after = before - what the receipt paid and discounted on it. The same figures whether or not the
-- receipt was later annulled. A document that holds no balance (no ledger row) answers neither.
create or alter procedure IMPR_CAJA_SALDOS (TIPO integer, IDDOC integer, FECHA date, RECIBO integer, PAGADO numeric(15,2))
returns (ANTERIOR numeric(15,2), SALDO numeric(15,2))
as
begin
  ANTERIOR = null;
  SALDO = null;
  if (exists (select 1 from MOVIMIENTO_CLIENTES where MVCL_TIPOREF = :TIPO and MVCL_IDREF = :IDDOC)) then
  begin
    select SALDO from SALDO_DOC_CARTERA(:TIPO, :IDDOC, :FECHA, :RECIBO) into :ANTERIOR;
    ANTERIOR = coalesce(ANTERIOR, 0);
    SALDO = ANTERIOR - coalesce(PAGADO, 0);
  end
  suspend;
end^

-- The names a cash document's print shows: its cash box's and its collector's (30 characters), its
-- payer's (the name the document carries, else the third party's) and the third party's address, city
-- (its text, else the city's name) and phone.
create or alter procedure IMPR_CAJA_NOMBRES (CAJA integer, COBRADOR integer, NIT varchar(20), NOMBRE_DOC varchar(60))
returns (NOMCAJA varchar(30), NOMCOBR varchar(30), NOMBRE varchar(60), DIR varchar(60), CIU varchar(40), TEL varchar(40))
as
begin
  NOMCAJA = (select substring(CAJA_NOMBRE from 1 for 30) from CAJAS where CAJA_ID = :CAJA);
  NOMCOBR = (select substring(COBR_NOM from 1 for 30) from COBRADORES where COBR_COD = :COBRADOR);
  NOMBRE = nullif(trim(NOMBRE_DOC), '');
  select coalesce(:NOMBRE, T.TERC_NOM), T.TERC_DIR, coalesce(nullif(trim(T.TERC_CIU), ''), C.CIUD_NOM), T.TERC_TEL
    from TERCEROS T
    left join CIUDADES C on C.CIUD_COD = T.CIUD_COD
   where T.TERC_NIT = :NIT
    into :NOMBRE, :DIR, :CIU, :TEL;
  suspend;
end^

-- The documents a cash receipt (61) or a provisional receipt (65) paid, in line order: the live lines,
-- every line of an annulled document (which prints as it was), one row of nulls when it paid none. The
-- type by its short name; the balance before and after (IMPR_CAJA_SALDOS): a receipt's own ledger rows
-- left out, a provisional receipt writes none.
create or alter procedure IMPR_CAJA_LINEAS (TIPO integer, ID integer, FECHA date, ANULADO char(1))
returns (ITEMDOC integer, TIPODOC varchar(8), PREFDOC varchar(4), NUMDOC varchar(8), SUCURSAL varchar(10),
         ABONODOC numeric(15,2), RTFTEDOC numeric(15,2), RTIVADOC numeric(15,2), RTICADOC numeric(15,2),
         RTCREEDOC numeric(15,2), DSCTODOC numeric(15,2), SALDODOC numeric(15,2), ANTERDOC numeric(15,2))
as
declare variable TIPOREF integer;
declare variable IDDOC integer;
declare variable FILAS integer = 0;
begin
  for select l.ITEM, l.TIPOREF, l.IDDOC, l.PREFIJO, l.NUMERO, l.SUCURSAL, l.ABONO, l.RTFTE, l.RTIVA, l.RTICA, l.RCREE, l.DTOF,
             t.TIDO_NOMCORTO
        from (select RCDE_ITEM ITEM, RCDE_TIPODOC TIPOREF, RCDE_IDDOC IDDOC, RCDE_PREFIJO PREFIJO, RCDE_NUMERO NUMERO,
                     RCDE_SUCURSAL SUCURSAL, RCDE_ABONO ABONO, RCDE_RTFTE RTFTE, RCDE_RTIVA RTIVA, RCDE_RTICA RTICA,
                     RCDE_RCREE RCREE, RCDE_DTOF DTOF, RCDE_ANULADO LINEA_ANULADA
                from RECIBOS_CAJA_DETALLE where :TIPO = 61 and RECA_ID = :ID
              union all
              select RPDE_ITEM, RPDE_TIPODOC, RPDE_IDDOC, RPDE_PREFDOC, RPDE_NUMDOC, RPDE_SUCURSAL, RPDE_ABONO, RPDE_RTFTE,
                     RPDE_RTIVA, RPDE_RTICA, RPDE_RCREE, RPDE_DTOF, RPDE_ANULADO
                from RECIBO_PROVISIONAL_DETALLE where :TIPO = 65 and RCPR_ID = :ID) l
        left join TIPO_DOCUMENTO t on t.TIDO_COD = l.TIPOREF
       where coalesce(l.LINEA_ANULADA, 'N') = 'N' or :ANULADO = 'S'
       order by l.ITEM
        into :ITEMDOC, :TIPOREF, :IDDOC, :PREFDOC, :NUMDOC, :SUCURSAL, :ABONODOC, :RTFTEDOC, :RTIVADOC, :RTICADOC, :RTCREEDOC,
             :DSCTODOC, :TIPODOC do
  begin
    select ANTERIOR, SALDO from IMPR_CAJA_SALDOS(:TIPOREF, :IDDOC, :FECHA, iif(:TIPO = 61, :ID, 0),
                                                 coalesce(:ABONODOC, 0) + coalesce(:DSCTODOC, 0))
      into :ANTERDOC, :SALDODOC;
    FILAS = FILAS + 1;
    suspend;
  end
  if (FILAS = 0) then
    suspend;
end^

-- A cash receipt: its cash box, collector and payer, its amounts, and one row per document it paid
-- (IMPR_CAJA_LINEAS).
create or alter procedure IMPR_RECICAJA (ID integer)
returns (PREFIJO varchar(4), NUMERO varchar(6), FECHA date, NOMCAJA varchar(30), CODCOBR integer, NOMCOBR varchar(30),
         NIT varchar(20), NOMBRE varchar(60), DIR varchar(60), CIU varchar(40), TEL varchar(40), CONCEPTO varchar(60),
         MONTO numeric(15,2), RTFTE numeric(15,2), RTIVA numeric(15,2), RTICA numeric(15,2), RTCREE numeric(15,2),
         DSCTO numeric(15,2), EXCEDE numeric(15,2), OBS blob sub_type text, FECAPL date,
         ITEMDOC integer, TIPODOC varchar(8), PREFDOC varchar(4), NUMDOC varchar(8), SUCURSAL varchar(10),
         ABONODOC numeric(15,2), RTFTEDOC numeric(15,2), RTIVADOC numeric(15,2), RTICADOC numeric(15,2),
         RTCREEDOC numeric(15,2), DSCTODOC numeric(15,2), SALDODOC numeric(15,2), ANTERDOC numeric(15,2))
as
declare variable ANULADO char(1);
declare variable CAJA integer;
begin
  select PREF_PRE, RECA_NUMERO, RECA_FECHA, CAJA_ID, COBR_COD, TERC_NIT, RECA_NOMTERC, RECA_CONC, RECA_MONTO,
         RECA_RTFTEMONTO, RECA_RTIVAMONTO, RECA_RTICAMONTO, RECA_RTCREEM, RECA_DTOF, RECA_EXEDENTE, RECA_OBS, RECA_FECAPL,
         RECA_ANULADO
    from RECIBOS_CAJA where RECA_ID = :ID and RECA_ID > 0
    into :PREFIJO, :NUMERO, :FECHA, :CAJA, :CODCOBR, :NIT, :NOMBRE, :CONCEPTO, :MONTO, :RTFTE, :RTIVA, :RTICA, :RTCREE, :DSCTO,
         :EXCEDE, :OBS, :FECAPL, :ANULADO;
  if (PREFIJO is null) then
    exit;
  select NOMCAJA, NOMCOBR, NOMBRE, DIR, CIU, TEL from IMPR_CAJA_NOMBRES(:CAJA, :CODCOBR, :NIT, :NOMBRE)
    into :NOMCAJA, :NOMCOBR, :NOMBRE, :DIR, :CIU, :TEL;
  for select * from IMPR_CAJA_LINEAS(61, :ID, :FECHA, :ANULADO)
        into :ITEMDOC, :TIPODOC, :PREFDOC, :NUMDOC, :SUCURSAL, :ABONODOC, :RTFTEDOC, :RTIVADOC, :RTICADOC, :RTCREEDOC,
             :DSCTODOC, :SALDODOC, :ANTERDOC do
    suspend;
end^

-- A provisional receipt: the cash receipt's columns it has (no excess, no application date), one row per
-- document it paid.
create or alter procedure IMPR_RECIPROV (ID integer)
returns (PREFIJO varchar(4), NUMERO varchar(6), FECHA date, NOMCAJA varchar(30), CODCOBR integer, NOMCOBR varchar(30),
         NIT varchar(20), NOMBRE varchar(60), DIR varchar(60), CIU varchar(40), TEL varchar(40), CONCEPTO varchar(60),
         MONTO numeric(15,2), RTFTE numeric(15,2), RTIVA numeric(15,2), RTICA numeric(15,2), RTCREE numeric(15,2),
         DSCTO numeric(15,2), OBS blob sub_type text,
         ITEMDOC integer, TIPODOC varchar(8), PREFDOC varchar(4), NUMDOC varchar(8), SUCURSAL varchar(10),
         ABONODOC numeric(15,2), RTFTEDOC numeric(15,2), RTIVADOC numeric(15,2), RTICADOC numeric(15,2),
         RTCREEDOC numeric(15,2), DSCTODOC numeric(15,2), SALDODOC numeric(15,2), ANTERDOC numeric(15,2))
as
declare variable ANULADO char(1);
declare variable CAJA integer;
begin
  select PREF_PRE, RCPR_NUMERO, RCPR_FECHA, CAJA_ID, VEND_COD, TERC_NIT, RCPR_NOMTERC, RCPR_CONC, RCPR_MONTO, RCPR_RTFTE,
         RCPR_RTIVA, RCPR_RTICA, RCPR_RTCREE, RCPR_DTOF, RCPR_OBS, RCPR_ANULADO
    from RECIBO_PROVISIONAL where RCPR_ID = :ID and RCPR_ID > 0
    into :PREFIJO, :NUMERO, :FECHA, :CAJA, :CODCOBR, :NIT, :NOMBRE, :CONCEPTO, :MONTO, :RTFTE, :RTIVA, :RTICA, :RTCREE, :DSCTO,
         :OBS, :ANULADO;
  if (PREFIJO is null) then
    exit;
  select NOMCAJA, NOMCOBR, NOMBRE, DIR, CIU, TEL from IMPR_CAJA_NOMBRES(:CAJA, :CODCOBR, :NIT, :NOMBRE)
    into :NOMCAJA, :NOMCOBR, :NOMBRE, :DIR, :CIU, :TEL;
  for select * from IMPR_CAJA_LINEAS(65, :ID, :FECHA, :ANULADO)
        into :ITEMDOC, :TIPODOC, :PREFDOC, :NUMDOC, :SUCURSAL, :ABONODOC, :RTFTEDOC, :RTIVADOC, :RTICADOC, :RTCREEDOC,
             :DSCTODOC, :SALDODOC, :ANTERDOC do
    suspend;
end^

-- The payment lines of a cash document of type TIPO: a cash receipt's (61), a provisional receipt's (65)
-- and a disbursement's (62) live lines in item order (every line of an annulled document), with the cash
-- box's (the line's own, else the document's) and the form of payment's names, and the totals of the
-- first four forms of payment (by FOPA_ID) over those lines, repeated on every line. The bank-side
-- columns belong to the disbursement: its bank movement (a cheque, 72, is "CHEQUES"; another kind by its
-- short name), its account and prefix, repeated on every line; a disbursement paid through its bank
-- alone answers one row with them and no payment line (ITEMPAGO null). The receipts leave them empty.
-- Another type answers no row.
create or alter procedure IMPR_FORMAPAGO (TIPO integer, ID integer)
returns (ITEMPAGO integer, NOMCAJA varchar(30), FORPAGO varchar(30), BCOPAGO varchar(2), CTAPAGO varchar(20),
         NUMPAGO varchar(20), FECPAGO date, MONTOPAGO numeric(15,2), TIPOBCO varchar(8), PREFBCO varchar(4),
         CTABCO varchar(3), CTANRO varchar(20), CTATIT varchar(60), CTASUC varchar(60), CTACONTA varchar(20),
         NUMBCO varchar(20), FECBCO date, BENEFBCO varchar(60), CONCBCO varchar(60), MONTOBCO numeric(15,2),
         TOTALFORMA1 numeric(15,2), TOTALFORMA2 numeric(15,2), TOTALFORMA3 numeric(15,2), TOTALFORMA4 numeric(15,2))
as
declare variable ANULADO char(1);
declare variable CAJA integer;
declare variable CAJA_LINEA integer;
declare variable FORMA integer;
declare variable F1 integer;
declare variable F2 integer;
declare variable F3 integer;
declare variable F4 integer;
declare variable N integer = 0;
declare variable FILAS integer = 0;
begin
  if (ID is null or ID <= 0) then
    exit;
  if (TIPO = 61) then
    select RECA_ANULADO, CAJA_ID from RECIBOS_CAJA where RECA_ID = :ID into :ANULADO, :CAJA;
  else if (TIPO = 65) then
    select RCPR_ANULADO, CAJA_ID from RECIBO_PROVISIONAL where RCPR_ID = :ID into :ANULADO, :CAJA;
  else if (TIPO = 62) then
    select EGRE_ANULADO, CAJA_ID from EGRESOS where EGRE_ID = :ID into :ANULADO, :CAJA;
  if (ANULADO is null) then
    exit;
  for select first 4 FOPA_ID from FORMAS_PAGO order by FOPA_ID into :FORMA do
  begin
    N = N + 1;
    if (N = 1) then F1 = FORMA;
    else if (N = 2) then F2 = FORMA;
    else if (N = 3) then F3 = FORMA;
    else F4 = FORMA;
  end
  select coalesce(sum(iif(l.FORMA = :F1, l.MONTO, 0)), 0), coalesce(sum(iif(l.FORMA = :F2, l.MONTO, 0)), 0),
         coalesce(sum(iif(l.FORMA = :F3, l.MONTO, 0)), 0), coalesce(sum(iif(l.FORMA = :F4, l.MONTO, 0)), 0)
    from (select FOPA_ID FORMA, RCPA_MONTO MONTO, RCPA_ANULADO LINEA_ANULADA from RECIBOS_CAJA_PAGO where :TIPO = 61 and RECA_ID = :ID
          union all
          select FOPA_ID, RPPA_MONTO, RPPA_ANULADO from RECIBO_PROVISIONAL_PAGO where :TIPO = 65 and RCPR_ID = :ID
          union all
          select FOPA_ID, EGCA_MONTO, EGCA_ANULADO from EGRESOS_CAJA where :TIPO = 62 and EGRE_ID = :ID) l
   where coalesce(l.LINEA_ANULADA, 'N') = 'N' or :ANULADO = 'S'
    into :TOTALFORMA1, :TOTALFORMA2, :TOTALFORMA3, :TOTALFORMA4;
  if (TIPO = 62) then
    select first 1 iif(b.EGBC_TIPOBCO = 72, 'CHEQUES', coalesce(t.TIDO_NOMCORTO, 'RETIRO')), b.PRBA_PREF, c.CUBA_CODCTA,
           c.CUBA_NUMERO, c.CUBA_TITULAR, c.CUBA_SUCURSAL, c.CUBA_CTACONTA, b.EGBC_NUMERO, b.EGBC_FECHA, b.EGBC_BENEF,
           b.EGBC_CONCEPTO, b.EGBC_MONTO
      from EGRESOS_BANCO b
      left join CUENTAS_BANCO c on c.CUBA_COD = b.CUBA_COD
      left join TIPO_DOCUMENTO t on t.TIDO_COD = b.EGBC_TIPOBCO
     where b.EGRE_ID = :ID and (coalesce(b.EGBC_ANULADO, 'N') = 'N' or :ANULADO = 'S')
      into :TIPOBCO, :PREFBCO, :CTABCO, :CTANRO, :CTATIT, :CTASUC, :CTACONTA, :NUMBCO, :FECBCO, :BENEFBCO, :CONCBCO, :MONTOBCO;
  for select l.ITEM, l.CAJA, substring(f.FOPA_NOM from 1 for 30), l.BANCO, l.CUENTA, l.NUMERO, l.FECHA, l.MONTO
        from (select RCPA_ITEM ITEM, cast(null as integer) CAJA, FOPA_ID FORMA, RCPA_BANCO BANCO, RCPA_CUENTA CUENTA,
                     RCPA_NUMERO NUMERO, RCPA_FECHA FECHA, RCPA_MONTO MONTO, RCPA_ANULADO LINEA_ANULADA
                from RECIBOS_CAJA_PAGO where :TIPO = 61 and RECA_ID = :ID
              union all
              select RPPA_ITEM, null, FOPA_ID, RPPA_BANCO, RPPA_CUENTA, RPPA_NUMERO, RPPA_FECHA, RPPA_MONTO, RPPA_ANULADO
                from RECIBO_PROVISIONAL_PAGO where :TIPO = 65 and RCPR_ID = :ID
              union all
              select EGCA_ITEM, CAJA_ID, FOPA_ID, EGCA_BANCO, EGCA_CUENTA, EGCA_NUMERO, EGCA_FECHA, EGCA_MONTO, EGCA_ANULADO
                from EGRESOS_CAJA where :TIPO = 62 and EGRE_ID = :ID) l
        left join FORMAS_PAGO f on f.FOPA_ID = l.FORMA
       where coalesce(l.LINEA_ANULADA, 'N') = 'N' or :ANULADO = 'S'
       order by l.ITEM
        into :ITEMPAGO, :CAJA_LINEA, :FORPAGO, :BCOPAGO, :CTAPAGO, :NUMPAGO, :FECPAGO, :MONTOPAGO do
  begin
    NOMCAJA = (select substring(CAJA_NOMBRE from 1 for 30) from CAJAS where CAJA_ID = coalesce(:CAJA_LINEA, :CAJA));
    FILAS = FILAS + 1;
    suspend;
  end
  if (FILAS = 0 and MONTOBCO is not null) then
  begin
    ITEMPAGO = null;
    NOMCAJA = null;
    suspend;
  end
end^

-- The documents crossed against a cash document of type TIPO, in item order (the live crossings; every
-- one of an annulled document): the payables of a cash receipt (61, RECIBOS_CAJA_CRUCEC) and the
-- receivables of a disbursement (62, EGRESOS_CRUCEC). The crossed document's type by its short name, its
-- id, prefix, number and reference (the supplier's own number; the customer's branch), what the crossing
-- takes off it, its balance before (its live ledger rows dated up to the document, this document's left
-- out, in the document's own sign) and after (before - amount, withholdings and discount), and its third
-- party's whole balance up to the document's date (SALDOTER). Another type answers no row.
create or alter procedure IMPR_CRUCES (TIPO integer, ID integer)
returns (ITEMDOC integer, TIPODOC varchar(8), IDDOC integer, PREFDOC varchar(4), NUMDOC varchar(6), NUMPRV varchar(10),
         ABONODOC numeric(15,2), RTFTEDOC numeric(15,2), RTIVADOC numeric(15,2), RTICADOC numeric(15,2),
         DSCTODOC numeric(15,2), SALDODOC numeric(15,2), ANTERDOC numeric(15,2), SALDOTER numeric(15,2))
as
declare variable ANULADO char(1);
declare variable FECHA date;
declare variable TIPOREF integer;
declare variable RCREE numeric(15,2);
declare variable SIGNO smallint;
declare variable NIT varchar(20);
begin
  if (TIPO is null or TIPO not in (61, 62) or ID is null or ID <= 0) then
    exit;
  if (TIPO = 61) then
    select RECA_ANULADO, RECA_FECHA from RECIBOS_CAJA where RECA_ID = :ID into :ANULADO, :FECHA;
  else
    select EGRE_ANULADO, EGRE_FECHA from EGRESOS where EGRE_ID = :ID into :ANULADO, :FECHA;
  if (ANULADO is null) then
    exit;
  if (TIPO = 62) then
  begin
    -- A disbursement crosses customer documents: their balances are the receivables ledger's.
    for select c.EGCC_ITEM, c.EGCC_TIPODOC, c.EGCC_IDDOC, c.EGCC_PREFIJO, c.EGCC_NUMERO, c.EGCC_SUCURSAL,
               coalesce(c.EGCC_ABONO, 0), coalesce(c.EGCC_RTFTE, 0), coalesce(c.EGCC_RTIVA, 0), coalesce(c.EGCC_RTICA, 0),
               coalesce(c.EGCC_RCREE, 0), coalesce(c.EGCC_DTOF, 0) + coalesce(c.EGCC_DIFCAMBIO, 0), t.TIDO_NOMCORTO
          from EGRESOS_CRUCEC c
          left join TIPO_DOCUMENTO t on t.TIDO_COD = c.EGCC_TIPODOC
         where c.EGRE_ID = :ID and (coalesce(c.EGCC_ANULADO, 'N') = 'N' or :ANULADO = 'S')
         order by c.EGCC_ITEM
          into :ITEMDOC, :TIPOREF, :IDDOC, :PREFDOC, :NUMDOC, :NUMPRV, :ABONODOC, :RTFTEDOC, :RTIVADOC, :RTICADOC, :RCREE,
               :DSCTODOC, :TIPODOC do
    begin
      ANTERDOC = null;
      SALDODOC = null;
      SALDOTER = null;
      if (exists (select 1 from MOVIMIENTO_CLIENTES where MVCL_TIPOREF = :TIPOREF and MVCL_IDREF = :IDDOC)) then
      begin
        ANTERDOC = coalesce((select sum(MVCL_VALOR) from MOVIMIENTO_CLIENTES
                              where MVCL_TIPOREF = :TIPOREF and MVCL_IDREF = :IDDOC and MVCL_FECHA <= :FECHA
                                and coalesce(MVCL_ANULADO, 'N') = 'N' and not (MVCL_TIPODOC = 62 and MVCL_IDDOC = :ID)), 0);
        SALDODOC = ANTERDOC - (ABONODOC + RTFTEDOC + RTIVADOC + RTICADOC + RCREE + DSCTODOC);
        NIT = (select first 1 TERC_NIT from MOVIMIENTO_CLIENTES where MVCL_TIPOREF = :TIPOREF and MVCL_IDREF = :IDDOC);
        SALDOTER = coalesce((select sum(MVCL_VALOR) from MOVIMIENTO_CLIENTES
                              where TERC_NIT = :NIT and MVCL_FECHA <= :FECHA and coalesce(MVCL_ANULADO, 'N') = 'N'), 0);
      end
      suspend;
    end
    exit;
  end
  for select c.RCCR_ITEM, c.RCCR_TIPODOC, c.RCCR_IDDOC, c.RCCR_PREFIJO, c.RCCR_NUMERO, c.RCCR_NUMPROV,
             coalesce(c.RCCR_ABONO, 0), coalesce(c.RCCR_RTFTE, 0), coalesce(c.RCCR_RTIVA, 0), coalesce(c.RCCR_RTICA, 0),
             coalesce(c.RCCR_RCREE, 0), coalesce(c.RCCR_DTOF, 0) + coalesce(c.RCCR_DIFCAMBIO, 0), t.TIDO_NOMCORTO
        from RECIBOS_CAJA_CRUCEC c
        left join TIPO_DOCUMENTO t on t.TIDO_COD = c.RCCR_TIPODOC
       where c.RECA_ID = :ID and (coalesce(c.RCCR_ANULADO, 'N') = 'N' or :ANULADO = 'S')
       order by c.RCCR_ITEM
        into :ITEMDOC, :TIPOREF, :IDDOC, :PREFDOC, :NUMDOC, :NUMPRV, :ABONODOC, :RTFTEDOC, :RTIVADOC, :RTICADOC, :RCREE,
             :DSCTODOC, :TIPODOC do
  begin
    ANTERDOC = null;
    SALDODOC = null;
    SALDOTER = null;
    SIGNO = SIGNO_CXPAGAR(:TIPOREF);
    if (SIGNO <> 0) then
    begin
      select sum(MOPR_VALOR) from MOVIMIENTO_PROVEEDORES
       where MOPR_TIPOREF = :TIPOREF and MOPR_IDREF = :IDDOC and MOPR_FECHA <= :FECHA and MOPR_ANULADO = 'N'
         and not (TIDO_COD = 61 and MOPR_IDDOC = :ID)
        into :ANTERDOC;
      ANTERDOC = SIGNO * coalesce(ANTERDOC, 0);
      SALDODOC = ANTERDOC - (ABONODOC + RTFTEDOC + RTIVADOC + RTICADOC + RCREE + DSCTODOC);
      NIT = (select first 1 TERC_NIT from MOVIMIENTO_PROVEEDORES
              where TIDO_COD = :TIPOREF and MOPR_IDDOC = :IDDOC and MOPR_TIPOREF = :TIPOREF and MOPR_IDREF = :IDDOC);
      if (NIT is not null) then
        SALDOTER = coalesce((select sum(MOPR_VALOR) from MOVIMIENTO_PROVEEDORES
                              where TERC_NIT = :NIT and MOPR_FECHA <= :FECHA and MOPR_ANULADO = 'N'), 0);
    end
    suspend;
  end
end^

set term ; ^
