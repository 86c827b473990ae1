-- The print data of a disbursement (62): what the layout engine draws it with, on its own layout or on
-- the cheque's (72) or the withdrawal's (73). One row per payable it paid, in line order, its own columns
-- repeated on every row, one row with empty line columns when it paid none; its payment lines and bank
-- movement (IMPR_FORMAPAGO), its crossings (IMPR_CRUCES) and its posting lines (IMPR_CONTABILIZACION)
-- come from their own procedures. An id that is no registered disbursement answers no row. The procedure
-- only reads; the role runs it without a grant of its own. docs/impresion_egresos.md tells every column.

set term ^ ;

-- A disbursement: its beneficiary (the name it carries, else the third party's; address, city, phone),
-- its amounts, the beneficiary's whole payables balance up to its date (SALDOPROV), and per payable it
-- paid: the type by its short name, the document's date (its own ledger row's), the supplier's number,
-- what the line takes off it and its balance before (its live ledger rows up to the disbursement's date,
-- this disbursement's left out, in the document's own sign) and after (before - amount, withholdings,
-- CREE and discount). The lines of an annulled disbursement print as they were.
create or alter procedure IMPR_EGRESO (ID integer)
returns (PREFIJO varchar(4), NUMERO varchar(6), FECHA date, NIT varchar(20), NOMBRE varchar(60), DIR varchar(60),
         CIU varchar(40), TEL varchar(40), CONCEPTO varchar(60), MONTO numeric(15,2), RTFTE numeric(15,2),
         RTIVA numeric(15,2), RTICA numeric(15,2), RTCREE numeric(15,2), DSCTO numeric(15,2), EXCEDENTE numeric(15,2),
         SALDOPROV numeric(15,2), OBS blob sub_type text,
         ITEMDOC integer, TIPODOC varchar(8), PREFDOC varchar(4), NUMDOC varchar(6), FECDOC date, NUMPRV varchar(10),
         ABONODOC numeric(15,2), RTFTEDOC numeric(15,2), RTIVADOC numeric(15,2), RTICADOC numeric(15,2),
         RTCREEDOC numeric(15,2), DSCTODOC numeric(15,2), SALDODOC numeric(15,2), ANTERDOC numeric(15,2))
as
declare variable ANULADO char(1);
declare variable NOMBRE_DOC varchar(60);
declare variable TIPOREF integer;
declare variable IDDOC integer;
declare variable SIGNO smallint;
declare variable FILAS integer = 0;
begin
  if (ID is null or ID <= 0) then
    exit;
  select PREF_PRE, EGRE_NUMERO, EGRE_FECHA, TERC_NIT, EGRE_NOMTERC, EGRE_CONC, EGRE_MONTO, EGRE_RTFTEMONTO, EGRE_RTIVAMONTO,
         EGRE_RTICAMONTO, EGRE_RTCREE, EGRE_DTOF, EGRE_EXCEDENTE, EGRE_OBS, EGRE_ANULADO
    from EGRESOS where EGRE_ID = :ID
    into :PREFIJO, :NUMERO, :FECHA, :NIT, :NOMBRE_DOC, :CONCEPTO, :MONTO, :RTFTE, :RTIVA, :RTICA, :RTCREE, :DSCTO, :EXCEDENTE,
         :OBS, :ANULADO;
  if (PREFIJO is null) then
    exit;
  select NOMBRE, DIR, CIU, TEL from IMPR_CAJA_NOMBRES(null, null, :NIT, :NOMBRE_DOC) into :NOMBRE, :DIR, :CIU, :TEL;
  SALDOPROV = coalesce((select sum(MOPR_VALOR) from MOVIMIENTO_PROVEEDORES
                         where TERC_NIT = :NIT and MOPR_FECHA <= :FECHA and MOPR_ANULADO = 'N'), 0);
  for select l.EGDE_ITEM, l.EGDE_TIPODOC, l.EGDE_IDDOC, l.EGDE_PREFIJO, l.EGDE_NUMERO, l.EGDE_NUMPROV,
             coalesce(l.EGDE_ABONO, 0), coalesce(l.EGDE_RTFTE, 0), coalesce(l.EGDE_RTIVA, 0), coalesce(l.EGDE_RTICA, 0),
             coalesce(l.EGDE_RCREE, 0), coalesce(l.EGDE_DTOF, 0), t.TIDO_NOMCORTO
        from EGRESOS_DETALLE l
        left join TIPO_DOCUMENTO t on t.TIDO_COD = l.EGDE_TIPODOC
       where l.EGRE_ID = :ID and (coalesce(l.EGDE_ANULADO, 'N') = 'N' or :ANULADO = 'S')
       order by l.EGDE_ITEM
        into :ITEMDOC, :TIPOREF, :IDDOC, :PREFDOC, :NUMDOC, :NUMPRV, :ABONODOC, :RTFTEDOC, :RTIVADOC, :RTICADOC, :RTCREEDOC,
             :DSCTODOC, :TIPODOC do
  begin
    FECDOC = (select first 1 MOPR_FECHA from MOVIMIENTO_PROVEEDORES
               where TIDO_COD = :TIPOREF and MOPR_IDDOC = :IDDOC and MOPR_TIPOREF = :TIPOREF and MOPR_IDREF = :IDDOC
               order by MOPR_CONS);
    ANTERDOC = null;
    SALDODOC = null;
    SIGNO = SIGNO_CXPAGAR(:TIPOREF);
    if (SIGNO <> 0) then
    begin
      ANTERDOC = SIGNO * coalesce((select sum(MOPR_VALOR) from MOVIMIENTO_PROVEEDORES
                                    where MOPR_TIPOREF = :TIPOREF and MOPR_IDREF = :IDDOC and MOPR_FECHA <= :FECHA
                                      and MOPR_ANULADO = 'N' and not (TIDO_COD = 62 and MOPR_IDDOC = :ID)), 0);
      SALDODOC = ANTERDOC - (ABONODOC + RTFTEDOC + RTIVADOC + RTICADOC + RTCREEDOC + DSCTODOC);
    end
    FILAS = FILAS + 1;
    suspend;
  end
  if (FILAS = 0) then
  begin
    ITEMDOC = null;
    suspend;
  end
end^

set term ; ^
