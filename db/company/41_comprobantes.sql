-- Accounting vouchers as the voucher editor and the voucher print use them (docs/comprobantes.md):
-- the third party of a voucher header, the columns of a line that the editor keeps (deductible flag,
-- the receivable document a line creates or applies to), the categories of the lines, the print
-- choice of each voucher type, the audit rows of vouchers (document type 1) and the print rows of a
-- voucher in each book.

-- The third party of the voucher as a whole (its name is ENCO_NOMTERC).
alter table COMPROBANTE_ENCABEZADO add TERC_NIT varchar(20);
alter table COMPROBANTE_DETALLE add CODE_DESCONTABLE char(1) default 'S';
alter table COMPROBANTE_DETALLE add DOCO_VENCE char(8);
alter table COMPROBANTE_DETALLE add CODE_TIPONUE integer;
alter table COMPROBANTE_DETALLE add CNDE_DOCNUMERO varchar(10);
alter table COMPROBANTE_DETALLE add CODE_TIPOAPL integer;
alter table COMPROBANTE_DETALLE add CNDE_DOCAPLICA varchar(10);

alter table COMPROBANTE_DETALLE_NIIF add CODE_DESCONTABLE char(1) default 'S';
alter table COMPROBANTE_DETALLE_NIIF add DOCO_VENCE char(8);
alter table COMPROBANTE_DETALLE_NIIF add CODE_TIPONUE integer;
alter table COMPROBANTE_DETALLE_NIIF add CNDE_DOCNUMERO varchar(10);
alter table COMPROBANTE_DETALLE_NIIF add CODE_TIPOAPL integer;
alter table COMPROBANTE_DETALLE_NIIF add CNDE_DOCAPLICA varchar(10);

-- 'S': the vouchers of the type print on the user's layout of document type 1 whose prefix is the
-- type's code; anything else: the fixed voucher report.
alter table TIPO_COMPROBANTE add TICO_FORMATO char(1) default 'S';

-- The categories a voucher line may carry in CONC_COD.
create table CONCEPTO_CONTABLE (
  CONC_COD     varchar(4) not null,
  CONC_NOMBRE  varchar(60) not null,
  constraint PK_CONCEPTO_CONTABLE primary key (CONC_COD)
);

create index IX_CONCEPTO_CONTABLE_NOMBRE on CONCEPTO_CONTABLE (CONC_NOMBRE);

set term ^ ;

-- Who made a voucher and who removed it: audit rows of document type 1 by the voucher's id, with
-- the voucher's type, prefix and number as the code. Correcting a voucher writes none.
create or alter trigger COMPROBANTE_AUDITORIA for COMPROBANTE_ENCABEZADO
active after insert or delete position 10 as
begin
  if (inserting) then
    execute procedure GRABE_AUDITORIA(1, new.ENCO_CONSEC, 'I',
      substring(trim(new.TICO_COD) || ' ' || trim(new.PRCO_PREF) || ' ' || trim(new.ENCO_NUMERO) from 1 for 20));
  else
    execute procedure GRABE_AUDITORIA(1, old.ENCO_CONSEC, 'D',
      substring(trim(old.TICO_COD) || ' ' || trim(old.PRCO_PREF) || ' ' || trim(old.ENCO_NUMERO) from 1 for 20));
end^

-- The print rows of a voucher in one book (NIIF 'S': the NIIF book, anything else the local book): one
-- row per line in line order, the header repeated on every row; the accounts are named from the
-- book's chart. FTO tells the print screen whether the voucher type prints on the user's layout.
create or alter procedure IMPR_COMPROBANTE_LIBRO (ID integer, NIIF char(1))
returns (TIPO varchar(3), PREF varchar(4), NUMERO varchar(8), FECHA varchar(8), CONCEPTO varchar(60), REFER varchar(20),
         NOMTIPO varchar(60), ITEM integer, CUENTA varchar(20), NOMCUENTA varchar(60), NIT varchar(20),
         NOMTERCERO varchar(60), PROYECTO varchar(4), CENTRO varchar(4), NOMPROY varchar(60), NOMCENT varchar(60),
         ITCONCEPTO varchar(60), ITREFER varchar(10), ARTICULO varchar(15), NOMARTIC varchar(60),
         DEBITO numeric(15,2), CREDITO numeric(15,2), BASE numeric(15,2), PORC numeric(15,4),
         NUMDOC varchar(10), NUMAPLICA varchar(10), VENCE varchar(8), TIPODOC varchar(8), TIPODOCAP varchar(8),
         NITENC varchar(20), NOMENC varchar(60), MONTO numeric(15,2), FTO char(1), SUBCENTRO varchar(4),
         NOMSUBCENT varchar(60))
as
begin
  for select e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_FECHA, e.ENCO_CONCEPTO, e.ENCO_REFER, tc.TICO_NOM,
             d.CODE_ITEM, d.CUEN_COD, iif(:NIIF = 'S', cn.CUEN_NOM, c.CUEN_NOM), d.TERC_NIT, t.TERC_NOM, d.PROY_COD,
             d.CENT_COD, p.PROY_NOM, ce.CENT_NOM, d.CODE_CONCEPTO, d.CODE_REF, d.ARTI_COD,
             iif(iif(:NIIF = 'S', cn.CUEN_TIPO, c.CUEN_TIPO) = 'I', a.ARTI_DES, null),
             d.CODE_DEBITO, d.CODE_CREDITO, d.CODE_BASE, d.CODE_PORC,
             d.CNDE_DOCNUMERO, d.CNDE_DOCAPLICA, d.DOCO_VENCE, tn.TIDO_NOMCORTO, ta.TIDO_NOMCORTO,
             e.TERC_NIT, coalesce(e.ENCO_NOMTERC, te.TERC_NOM), e.ENCO_MONTO, coalesce(nullif(trim(tc.TICO_FORMATO), ''), 'S'),
             d.SUBC_COD, s.SUBC_NOM
        from COMPROBANTE_ENCABEZADO e
        join (select ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, SUBC_COD, CODE_CONCEPTO, CODE_REF, ARTI_COD,
                     CODE_DEBITO, CODE_CREDITO, CODE_BASE, CODE_PORC, CNDE_DOCNUMERO, CNDE_DOCAPLICA, DOCO_VENCE, CODE_TIPONUE, CODE_TIPOAPL
                from COMPROBANTE_DETALLE
               where ENCO_CONSEC = :ID and :NIIF is distinct from 'S'
              union all
              select ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, SUBC_COD, CODE_CONCEPTO, CODE_REF, ARTI_COD,
                     CODE_DEBITO, CODE_CREDITO, CODE_BASE, CODE_PORC, CNDE_DOCNUMERO, CNDE_DOCAPLICA, DOCO_VENCE, CODE_TIPONUE, CODE_TIPOAPL
                from COMPROBANTE_DETALLE_NIIF
               where ENCO_CONSEC = :ID and :NIIF = 'S') d on d.ENCO_CONSEC = e.ENCO_CONSEC
        left join TIPO_COMPROBANTE tc on tc.TICO_COD = e.TICO_COD
        left join CUENTAS c on :NIIF is distinct from 'S' and c.CUEN_COD = d.CUEN_COD
        left join CUENTAS_NIIF cn on :NIIF = 'S' and cn.CUEN_COD = d.CUEN_COD
        left join TERCEROS t on t.TERC_NIT = d.TERC_NIT
        left join TERCEROS te on te.TERC_NIT = e.TERC_NIT
        left join PROYECTOS p on p.PROY_COD = d.PROY_COD
        left join CENTROS ce on ce.PROY_COD = d.PROY_COD and ce.CENT_COD = d.CENT_COD
        left join SUBCENTROS s on s.PROY_COD = d.PROY_COD and s.CENT_COD = d.CENT_COD and s.SUBC_COD = d.SUBC_COD
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
        left join TIPO_DOCUMENTO tn on tn.TIDO_COD = d.CODE_TIPONUE
        left join TIPO_DOCUMENTO ta on ta.TIDO_COD = d.CODE_TIPOAPL
       where e.ENCO_CONSEC = :ID
       order by d.CODE_ITEM
        into :TIPO, :PREF, :NUMERO, :FECHA, :CONCEPTO, :REFER, :NOMTIPO,
             :ITEM, :CUENTA, :NOMCUENTA, :NIT, :NOMTERCERO, :PROYECTO, :CENTRO, :NOMPROY, :NOMCENT,
             :ITCONCEPTO, :ITREFER, :ARTICULO, :NOMARTIC,
             :DEBITO, :CREDITO, :BASE, :PORC,
             :NUMDOC, :NUMAPLICA, :VENCE, :TIPODOC, :TIPODOCAP,
             :NITENC, :NOMENC, :MONTO, :FTO,
             :SUBCENTRO, :NOMSUBCENT
  do
    suspend;
end^

-- The print rows of a voucher in the local book and in the NIIF book, as IMPR_COMPROBANTE_LIBRO gives them.
create or alter procedure IMPR_COMPROBANTE (ID integer)
returns (TIPO varchar(3), PREF varchar(4), NUMERO varchar(8), FECHA varchar(8), CONCEPTO varchar(60), REFER varchar(20),
         NOMTIPO varchar(60), ITEM integer, CUENTA varchar(20), NOMCUENTA varchar(60), NIT varchar(20),
         NOMTERCERO varchar(60), PROYECTO varchar(4), CENTRO varchar(4), NOMPROY varchar(60), NOMCENT varchar(60),
         ITCONCEPTO varchar(60), ITREFER varchar(10), ARTICULO varchar(15), NOMARTIC varchar(60),
         DEBITO numeric(15,2), CREDITO numeric(15,2), BASE numeric(15,2), PORC numeric(15,4),
         NUMDOC varchar(10), NUMAPLICA varchar(10), VENCE varchar(8), TIPODOC varchar(8), TIPODOCAP varchar(8),
         NITENC varchar(20), NOMENC varchar(60), MONTO numeric(15,2), FTO char(1), SUBCENTRO varchar(4),
         NOMSUBCENT varchar(60))
as
begin
  for select * from IMPR_COMPROBANTE_LIBRO(:ID, 'N')
        into :TIPO, :PREF, :NUMERO, :FECHA, :CONCEPTO, :REFER, :NOMTIPO,
             :ITEM, :CUENTA, :NOMCUENTA, :NIT, :NOMTERCERO, :PROYECTO, :CENTRO, :NOMPROY, :NOMCENT,
             :ITCONCEPTO, :ITREFER, :ARTICULO, :NOMARTIC,
             :DEBITO, :CREDITO, :BASE, :PORC,
             :NUMDOC, :NUMAPLICA, :VENCE, :TIPODOC, :TIPODOCAP,
             :NITENC, :NOMENC, :MONTO, :FTO,
             :SUBCENTRO, :NOMSUBCENT
  do
    suspend;
end^

create or alter procedure IMPR_COMPROBANTE_NIIF (ID integer)
returns (TIPO varchar(3), PREF varchar(4), NUMERO varchar(8), FECHA varchar(8), CONCEPTO varchar(60), REFER varchar(20),
         NOMTIPO varchar(60), ITEM integer, CUENTA varchar(20), NOMCUENTA varchar(60), NIT varchar(20),
         NOMTERCERO varchar(60), PROYECTO varchar(4), CENTRO varchar(4), NOMPROY varchar(60), NOMCENT varchar(60),
         ITCONCEPTO varchar(60), ITREFER varchar(10), ARTICULO varchar(15), NOMARTIC varchar(60),
         DEBITO numeric(15,2), CREDITO numeric(15,2), BASE numeric(15,2), PORC numeric(15,4),
         NUMDOC varchar(10), NUMAPLICA varchar(10), VENCE varchar(8), TIPODOC varchar(8), TIPODOCAP varchar(8),
         NITENC varchar(20), NOMENC varchar(60), MONTO numeric(15,2), FTO char(1), SUBCENTRO varchar(4),
         NOMSUBCENT varchar(60))
as
begin
  for select * from IMPR_COMPROBANTE_LIBRO(:ID, 'S')
        into :TIPO, :PREF, :NUMERO, :FECHA, :CONCEPTO, :REFER, :NOMTIPO,
             :ITEM, :CUENTA, :NOMCUENTA, :NIT, :NOMTERCERO, :PROYECTO, :CENTRO, :NOMPROY, :NOMCENT,
             :ITCONCEPTO, :ITREFER, :ARTICULO, :NOMARTIC,
             :DEBITO, :CREDITO, :BASE, :PORC,
             :NUMDOC, :NUMAPLICA, :VENCE, :TIPODOC, :TIPODOCAP,
             :NITENC, :NOMENC, :MONTO, :FTO,
             :SUBCENTRO, :NOMSUBCENT
  do
    suspend;
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The lines of a voucher are written by the database's own code only: the posting
-- (CONTABILIZA_PENDIENTE), the undoing of a posting (ANULE_CONTABILIZACION) and the voucher editor's
-- two procedures below. The users' role reads them (derechos.conf). Whatever writes them, a voucher
-- whose lines do not balance in a book is refused when the transaction commits, unless the company
-- allows unbalanced vouchers (CONTABILIDAD / GENERAL "PERMITIR COMPROBANTES DESCUADRADOS" = SI, a
-- setting the role cannot change).

create exception E_CONTABILIDAD 'Error de contabilidad';

-- The vouchers whose lines this transaction wrote. Rows go with the transaction.
create global temporary table COMPROBANTE_TOCADO (
  ENCO_CONSEC  integer not null,
  constraint PK_COMPROBANTE_TOCADO primary key (ENCO_CONSEC)
) on commit delete rows;

set term ^ ;

-- A line written in either book: the voucher it now belongs to (NUEVO) and the one it left (VIEJO),
-- either null, are checked at commit.
create or alter procedure TOQUE_COMPROBANTE (NUEVO integer, VIEJO integer)
as
begin
  if (NUEVO is not null) then
    update or insert into COMPROBANTE_TOCADO (ENCO_CONSEC) values (:NUEVO) matching (ENCO_CONSEC);
  if (VIEJO is not null and VIEJO is distinct from NUEVO) then
    update or insert into COMPROBANTE_TOCADO (ENCO_CONSEC) values (:VIEJO) matching (ENCO_CONSEC);
end^

create or alter trigger COMPROBANTE_DETALLE_TOCADO for COMPROBANTE_DETALLE
active after insert or update or delete position 20 as
begin
  execute procedure TOQUE_COMPROBANTE(iif(deleting, null, new.ENCO_CONSEC), iif(inserting, null, old.ENCO_CONSEC));
end^

create or alter trigger COMPROBANTE_DET_NIIF_TOCADO for COMPROBANTE_DETALLE_NIIF
active after insert or update or delete position 20 as
begin
  execute procedure TOQUE_COMPROBANTE(iif(deleting, null, new.ENCO_CONSEC), iif(inserting, null, old.ENCO_CONSEC));
end^

-- A document's voucher moves the books with the document: it goes only with the document's annulment
-- or deletion (ANULE_CONTABILIZACION) or when the posting review replaces it with a new proposal
-- (SUSTITUYA_COMPROBANTE_DOCUMENTO); both mark it in this transaction. A manual voucher (no document)
-- is the voucher editor's, with its own checks. The database's owner answers for itself.
create or alter trigger COMPROBANTE_DOCUMENTO_BD for COMPROBANTE_ENCABEZADO
active before delete position 0 as
begin
  if (coalesce(old.ENCO_IDREF, 0) = 0) then
    exit;
  if (TRANSACCION_MARCADA('BORRA_COMPROBANTE', old.ENCO_CONSEC)) then
    exit;
  if (SESION_DEL_DUENO()) then
    exit;
  exception E_CONTABILIDAD 'El comprobante ' || trim(old.TICO_COD) || ' ' || trim(old.PRCO_PREF) || ' ' ||
    trim(old.ENCO_NUMERO) || ' es la contabilización de un documento: se borra al anular el documento.';
end^

-- The posting review of a document that has its voucher already: the voucher goes so that the new
-- proposal (written by the review, not processed yet) becomes the document's voucher. Only in the
-- transaction of the review's save (REVISE_CONTABILIZACION marked the document's proposal, having
-- asked the user's right to post the kind, the closed period and, for a posted document, an
-- administrator); without such a proposal the voucher stays.
create or alter procedure SUSTITUYA_COMPROBANTE_DOCUMENTO (TIPO integer, IDDOC integer)
as
declare CONSEC integer;
begin
  if (not CONTABILIZACION_PERMITIDA(TIPO)) then
    exception E_ACCESO;
  if (coalesce(IDDOC, 0) = 0 or not exists (select 1 from CONTABILIZACION where CNTB_TIPOREF = :TIPO and CNTB_IDREF = :IDDOC
                                            and coalesce(CNTB_PROCESADO, 'N') <> 'S')) then
    exception E_CONTABILIDAD 'El documento no tiene una contabilización nueva que reemplace su comprobante.';
  if (not exists (select 1 from CONTABILIZACION where CNTB_TIPOREF = :TIPO and CNTB_IDREF = :IDDOC
                  and TRANSACCION_MARCADA('REVISION_CONTABLE', CNTB_ID))) then
    exception E_ACCESO;
  for select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = :TIPO and ENCO_IDREF = :IDDOC
      into :CONSEC do
  begin
    execute procedure MARQUE_TRANSACCION('BORRA_COMPROBANTE', :CONSEC);
    execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
    delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :CONSEC;
    execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  end
end^

-- The posting review's save (Tfcontabiliza), in one transaction: REVISE_CONTABILIZACION takes the
-- proposal IDC's concept and reference, drops its lines and marks it not processed; the review then
-- writes each line of both books with AGREGUE_LINEA_REVISION, and CONTABILIZA_PENDIENTE writes the
-- voucher from it. Only a user who may post the document's kind revises its proposal, and only while
-- the document waits for its voucher and its date is not in the books' closed period; the proposal of
-- a document whose voucher exists is posted again only by an administrator (the voucher goes with
-- SUSTITUYA_COMPROBANTE_DOCUMENTO in the same transaction). The proposal tables are written by these
-- and by the posting procedures alone (derechos.conf).
create or alter procedure REVISE_CONTABILIZACION (IDC integer, CONCEPTO varchar(60), REFER varchar(20))
as
declare variable TIPO integer;
declare variable IDDOC integer;
declare variable FECHA char(8);
declare variable PROCESADO char(1);
declare variable VOUCHER_FECHA char(8);
begin
  select CNTB_TIPOREF, CNTB_IDREF, CNTB_FECHA, coalesce(CNTB_PROCESADO, 'N') from CONTABILIZACION where CNTB_ID = :IDC
    into :TIPO, :IDDOC, :FECHA, :PROCESADO;
  if (TIPO is null) then
    exception E_CONTABILIDAD 'La contabilización del documento ya no existe.';
  if (not CONTABILIZACION_PERMITIDA(TIPO)) then
    exception E_ACCESO;
  select first 1 ENCO_FECHA from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = :TIPO and ENCO_IDREF = :IDDOC and ENCO_IDREF <> 0
    into :VOUCHER_FECHA;
  if ((VOUCHER_FECHA is not null or PROCESADO = 'S') and not ADMINISTRADOR_SESION()) then
    exception E_CONTABILIDAD 'El documento ya está contabilizado: su comprobante se corrige en el editor de comprobantes.';
  if (PERIODO_BLOQUEADO(FECHA) or PERIODO_BLOQUEADO(VOUCHER_FECHA)) then
    exception E_CONTABILIDAD 'El comprobante está en un período bloqueado.';
  update CONTABILIZACION set CNTB_CONCEPTO = :CONCEPTO, CNTB_REF = :REFER, CNTB_PROCESADO = 'N' where CNTB_ID = :IDC;
  delete from CONTABILIZACION_DET where CNTB_ID = :IDC;
  execute procedure MARQUE_TRANSACCION('REVISION_CONTABLE', :IDC);
end^

-- One line of the proposal IDC as the review leaves it (items below 100000 the local book, from
-- 100000 the NIIF book), in the transaction whose REVISE_CONTABILIZACION took it up.
create or alter procedure AGREGUE_LINEA_REVISION (IDC integer, ITEM integer, CUENTA varchar(20), TERC varchar(20),
  PROY varchar(4), CENTRO varchar(4), SUBC varchar(4), CONC varchar(60), REFER varchar(8), CONCOD varchar(4),
  BASE numeric(15,2), PORC numeric(15,4), DEBITOS numeric(15,2), CREDITOS numeric(15,2), DOCVENCE date,
  DOCTIPON integer, DOCTIPOA integer, ARTICULO varchar(15), DOCNUMERO varchar(10), DOCAPLICAR varchar(10))
as
begin
  if (not TRANSACCION_MARCADA('REVISION_CONTABLE', IDC)
      or not exists (select 1 from CONTABILIZACION where CNTB_ID = :IDC and CONTABILIZACION_PERMITIDA(CNTB_TIPOREF))) then
    exception E_ACCESO;
  insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_PROY, CNDE_CENTRO, CNDE_SUBC, CNDE_CONC,
                                   CNDE_REF, CNDE_CONCOD, CNDE_BASE, CNDE_PORC, CNDE_DEBITOS, CNDE_CREDITOS, CNDE_DOCVENCE,
                                   CNDE_DOCTIPON, CNDE_DOCTIPOA, CNDE_ARTICULO, CNDE_DOCNUMERO, CNDE_DOCAPLICAR)
    values (:IDC, :ITEM, :CUENTA, :TERC, :PROY, :CENTRO, :SUBC, :CONC, :REFER, :CONCOD, coalesce(:BASE, 0), coalesce(:PORC, 0),
            coalesce(:DEBITOS, 0), coalesce(:CREDITOS, 0), :DOCVENCE, :DOCTIPON, :DOCTIPOA, :ARTICULO, :DOCNUMERO, :DOCAPLICAR);
end^

-- Every voucher the transaction touched balances in each book, or the commit is refused (for every
-- user but the database's owner). A voucher
-- deleted whole has nothing left to balance.
create or alter trigger CUADRE_AL_CONFIRMAR active on transaction commit position 10 as
declare CONSEC integer;
declare LIBRO varchar(10);
declare NUMERO varchar(20);
begin
  if (not exists (select 1 from COMPROBANTE_TOCADO)) then
    exit;
  -- The database's owner (repairs, loads, tests that build a voucher line by line) answers for itself.
  if (SESION_DEL_DUENO()) then
    exit;
  if ((select CONF_VALOR from CONFIGURACION where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
       and CONF_PROPIEDAD = 'PERMITIR COMPROBANTES DESCUADRADOS') is not distinct from 'SI') then
    exit;
  for select t.ENCO_CONSEC, trim(e.TICO_COD) || ' ' || trim(e.PRCO_PREF) || ' ' || trim(e.ENCO_NUMERO)
        from COMPROBANTE_TOCADO t join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = t.ENCO_CONSEC
        into :CONSEC, :NUMERO do
  begin
    LIBRO = null;
    if ((select coalesce(sum(CODE_DEBITO), 0) - coalesce(sum(CODE_CREDITO), 0) from COMPROBANTE_DETALLE
         where ENCO_CONSEC = :CONSEC) <> 0) then
      LIBRO = '';
    else if ((select coalesce(sum(CODE_DEBITO), 0) - coalesce(sum(CODE_CREDITO), 0) from COMPROBANTE_DETALLE_NIIF
              where ENCO_CONSEC = :CONSEC) <> 0) then
      LIBRO = 'NIIF ';
    if (LIBRO is not null) then
      exception E_CONTABILIDAD 'El comprobante ' || LIBRO || NUMERO || ' queda descuadrado: no se puede grabar.';
  end
end^

-- What the voucher editor lets a user correct, said again by the database: a voucher that exists, is
-- not dated before the books' lock date (CONTABILIDAD / GENERAL "FECHA DE BLOQUEO") and, when a
-- document generated it, only where the company allows (CONTABILIDAD / COMPROBANTES "MODIFICAR
-- COMPROBANTES GENERADOS POR OTROS MODULOS" = SI).
create or alter procedure COMPROBANTE_EDITABLE (CONSEC integer)
as
declare FECHA char(8);
declare TIPOREF integer;
begin
  select ENCO_FECHA, ENCO_TIPOREF from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :CONSEC into :FECHA, :TIPOREF;
  if (row_count = 0) then
    exception E_CONTABILIDAD 'No se encontró el comprobante solicitado.';
  if (PERIODO_BLOQUEADO(FECHA)) then
    exception E_CONTABILIDAD 'El comprobante está en un período bloqueado.';
  if (TIPOREF <> 0 and (select CONF_VALOR from CONFIGURACION where CONF_MODULO = 'CONTABILIDAD'
                        and CONF_CATEGORIA = 'COMPROBANTES'
                        and CONF_PROPIEDAD = 'MODIFICAR COMPROBANTES GENERADOS POR OTROS MODULOS') is distinct from 'SI') then
    exception E_CONTABILIDAD 'El comprobante lo generó un documento: se corrige desde el documento.';
end^

-- The voucher editor's writing of lines (Tfedtmovimien): every line of the voucher goes, in both
-- books, and the editor adds them again one by one. The commit checks the balance.
create or alter procedure BORRE_LINEAS_COMPROBANTE (CONSEC integer)
as
begin
  -- The editor's rights: its save (CONTABILIDAD 30) or its whole use (32).
  if (not (ACCESO_PERMITIDO('CONTABILIDAD', 30) or ACCESO_PERMITIDO('CONTABILIDAD', 32))) then
    exception E_ACCESO;
  execute procedure COMPROBANTE_EDITABLE(:CONSEC);
  delete from COMPROBANTE_DETALLE where ENCO_CONSEC = :CONSEC;
  delete from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = :CONSEC;
  -- The lines the editor adds next, in this transaction, were asked for here (a voucher of thousands of
  -- lines asks once).
  execute procedure MARQUE_TRANSACCION('EDITOR_COMPROBANTE', :CONSEC);
end^

-- One line of a voucher in the local book (NIIF 'N') or the NIIF book ('S'), as the editor keeps it.
create or alter procedure AGREGUE_LINEA_COMPROBANTE (CONSEC integer, NIIF char(1),
  CUENTA varchar(20), TERC varchar(20), PROY varchar(4), CENT varchar(4), SUBC varchar(4), CONCEPTO varchar(60),
  CATEGORIA varchar(4), REFER varchar(10), BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2),
  CREDITO numeric(15,2), DESCONTABLE char(1), ITEM integer, ARTICULO varchar(15), VENCE char(8),
  TIPONUE integer, DOCNUMERO varchar(10), TIPOAPL integer, DOCAPLICA varchar(10))
as
begin
  -- The rights and the editor's rule, unless this transaction's BORRE_LINEAS_COMPROBANTE asked them.
  if (not TRANSACCION_MARCADA('EDITOR_COMPROBANTE', CONSEC)) then
  begin
    if (not (ACCESO_PERMITIDO('CONTABILIDAD', 30) or ACCESO_PERMITIDO('CONTABILIDAD', 32))) then
      exception E_ACCESO;
    execute procedure COMPROBANTE_EDITABLE(:CONSEC);
  end
  if (NIIF = 'S') then
    insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, SUBC_COD, CODE_CONCEPTO,
                                          CONC_COD, CODE_REF, CODE_BASE, CODE_PORC, CODE_DEBITO, CODE_CREDITO,
                                          CODE_DESCONTABLE, CODE_ITEM, ARTI_COD, DOCO_VENCE, CODE_TIPONUE,
                                          CNDE_DOCNUMERO, CODE_TIPOAPL, CNDE_DOCAPLICA)
      values (:CONSEC, :CUENTA, :TERC, :PROY, :CENT, :SUBC, :CONCEPTO, :CATEGORIA, :REFER, coalesce(:BASE, 0),
              coalesce(:PORC, 0), coalesce(:DEBITO, 0), coalesce(:CREDITO, 0), :DESCONTABLE, :ITEM, :ARTICULO, :VENCE,
              :TIPONUE, :DOCNUMERO, :TIPOAPL, :DOCAPLICA);
  else
    insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, SUBC_COD, CODE_CONCEPTO,
                                     CONC_COD, CODE_REF, CODE_BASE, CODE_PORC, CODE_DEBITO, CODE_CREDITO,
                                     CODE_DESCONTABLE, CODE_ITEM, ARTI_COD, DOCO_VENCE, CODE_TIPONUE,
                                     CNDE_DOCNUMERO, CODE_TIPOAPL, CNDE_DOCAPLICA)
      values (:CONSEC, :CUENTA, :TERC, :PROY, :CENT, :SUBC, :CONCEPTO, :CATEGORIA, :REFER, coalesce(:BASE, 0),
              coalesce(:PORC, 0), coalesce(:DEBITO, 0), coalesce(:CREDITO, 0), :DESCONTABLE, :ITEM, :ARTICULO, :VENCE,
              :TIPONUE, :DOCNUMERO, :TIPOAPL, :DOCAPLICA);
end^

-- A voucher header written by hand (the voucher editor, or a user's own statement; the rights file
-- lets only the editor's rights through, DER$COMPROBANTE_ENCABEZADO): a document's voucher is written
-- by its posting alone, a voucher keeps its type, prefix, number, date and document, a voucher in the
-- books' closed period (FECHA DE BLOQUEO) is neither written, nor changed, nor deleted, a change keeps
-- the editor's rule (COMPROBANTE_EDITABLE: a document's voucher only where the company allows it) and
-- a deletion is the editor's F3 (CONTABILIDAD 32). The posting, the undoing of a posting and the
-- assets' runs write as the database's own code (ESCRITURA_INTERNA); the owner answers for itself.
create or alter trigger COMPROBANTE_A_MANO for COMPROBANTE_ENCABEZADO
active before insert or update or delete position 1 as
begin
  if (SESION_DEL_DUENO() or TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0)) then
    exit;
  if (deleting) then
  begin
    if (not ACCESO_PERMITIDO('CONTABILIDAD', 32)) then
      exception E_ACCESO;
    if (PERIODO_BLOQUEADO(old.ENCO_FECHA)) then
      exception E_CONTABILIDAD 'El comprobante está en un período bloqueado.';
    exit;
  end
  if (inserting) then
  begin
    if (coalesce(new.ENCO_TIPOREF, 0) <> 0 or coalesce(new.ENCO_IDREF, 0) <> 0) then
      exception E_CONTABILIDAD 'El comprobante de un documento lo escribe su contabilización.';
    if (PERIODO_BLOQUEADO(new.ENCO_FECHA)) then
      exception E_CONTABILIDAD 'El comprobante está en un período bloqueado.';
    exit;
  end
  if (new.ENCO_CONSEC is distinct from old.ENCO_CONSEC or new.TICO_COD is distinct from old.TICO_COD
      or new.PRCO_PREF is distinct from old.PRCO_PREF or new.ENCO_NUMERO is distinct from old.ENCO_NUMERO
      or new.ENCO_FECHA is distinct from old.ENCO_FECHA or new.ENCO_TIPOREF is distinct from old.ENCO_TIPOREF
      or new.ENCO_IDREF is distinct from old.ENCO_IDREF) then
    exception E_CONTABILIDAD 'Un comprobante conserva su tipo, prefijo, número, fecha y documento.';
  -- A row written back as it was changes nothing.
  if (new.ENCO_CONCEPTO is not distinct from old.ENCO_CONCEPTO and new.ENCO_REFER is not distinct from old.ENCO_REFER
      and new.ENCO_MONTO is not distinct from old.ENCO_MONTO and new.ENCO_NOMTERC is not distinct from old.ENCO_NOMTERC
      and new.ENCO_MANDANTE is not distinct from old.ENCO_MANDANTE and new.ENCO_USUARIO is not distinct from old.ENCO_USUARIO
      and new.ENCO_REPNIIF is not distinct from old.ENCO_REPNIIF and new.TERC_NIT is not distinct from old.TERC_NIT) then
    exit;
  execute procedure COMPROBANTE_EDITABLE(old.ENCO_CONSEC);
end^

set term ; ^
