-- Disbursements (document type 62, "egresos"): money paid out of a till or a bank account, paying
-- payables, crossing customer documents, or booked straight to accounts; and the customers' returned
-- cheques (type 77), with the banks and bank accounts both name. The suite's cash and banks modules
-- register them; this program consults, posts and prints them. docs/egresos.md tells the whole story.

create sequence GEN_EGRESOS;
create sequence GEN_DEVOLUCION_CHEQUES;
create sequence GEN_INTERFAZ_BANCOS;

-- The classes a disbursement is filed under (rent, payroll, purchases...).
create table CLASE_EGRESO (
  CLEG_ID      integer not null,
  CLEG_NOMBRE  varchar(60),
  CLEG_ESTADO  char(1) default 'S',
  constraint PK_CLASE_EGRESO primary key (CLEG_ID)
);

-- The banks (a two-character code, the one the payment lines and cheques carry).
create table BANCOS (
  BANC_COD     varchar(2) not null,
  BANC_NOMBRE  varchar(60),
  constraint PK_BANCOS primary key (BANC_COD)
);

-- The company's bank accounts. CUBA_CODCTA the short code people use, CUBA_CTACONTA the ledger account
-- the account posts to; CUBA_GMFPOR the rate (per cent) of the financial-transaction tax charged on
-- what leaves the account, posted to CUBA_CTAGMF; CUBA_ESTADO "S" active.
create table CUENTAS_BANCO (
  CUBA_COD       integer not null,
  BANC_COD       varchar(2) not null,
  CUBA_CODCTA    varchar(3),
  CUBA_NUMERO    varchar(20),
  CUBA_TITULAR   varchar(60),
  CUBA_SUCURSAL  varchar(60),
  CUBA_CTACONTA  varchar(20),
  CUBA_GMFPOR    numeric(15,4) default 0,
  CUBA_CTAGMF    varchar(20),
  CUBA_CTAIVA    varchar(20),
  CUBA_ESTADO    char(1) default 'S',
  constraint PK_CUENTAS_BANCO primary key (CUBA_COD),
  constraint FK_CUENTAS_BANCO_BANCO foreign key (BANC_COD) references BANCOS (BANC_COD) on update cascade
);

create index IX_CUENTAS_BANCO_CODCTA on CUENTAS_BANCO (CUBA_CODCTA);

-- One row per disbursement. EGRE_ID above 0 is a registered one; 0 or below one not yet given its id.
-- EGRE_MONTO what was paid (cash lines + bank line + crossings); the withholdings, the discount and the
-- surplus as registered. EGRE_TIPO: 1 payables, 2 transfer to a till, 3 other, 4 employee loans, 5
-- payroll. EGRE_TIPOMOVBCO / EGRE_IDMOVBCO the banks module's own movement. EGRE_MONEDA the currency
-- (TIPOS_MONEDA, 0 pesos), EGRE_TRM its rate. EGRE_IDINTER the interface the cash module chose.
create table EGRESOS (
  EGRE_ID          integer not null,
  TIDO_COD         integer default 62 not null,
  PREF_PRE         varchar(4) not null,
  EGRE_NUMERO      varchar(6) not null,
  EGRE_FECHA       date not null,
  EGRE_CONC        varchar(60),
  EGRE_MONTO       numeric(15,2) default 0,
  EGRE_RTFTEMONTO  numeric(15,2) default 0,
  EGRE_RTIVAMONTO  numeric(15,2) default 0,
  EGRE_RTICAMONTO  numeric(15,2) default 0,
  EGRE_DTOF        numeric(15,2) default 0,
  EGRE_RTCREE      numeric(15,2) default 0,
  EGRE_EXCEDENTE   numeric(15,2) default 0,
  EGRE_OBS         blob sub_type text,
  EGRE_TIPOMOVBCO  varchar(2),
  EGRE_IDMOVBCO    integer,
  EGRE_NOMTERC     varchar(60),
  TERC_NIT         varchar(20),
  EGRE_TIPO        char(1) default '1',
  CAJA_ID          integer,
  CLEG_ID          integer,
  EGRE_TRM         numeric(15,2) default 0,
  EGRE_MONEDA      integer default 0,
  EGRE_IDINTER     integer,
  EGRE_USUARIO     varchar(10),
  EGRE_ANULADO     char(1) default 'N' not null,
  EGRE_TRANSMIT    char(1) default 'N',
  NUMOK            char(1) default 'N',
  SUCU_ID          integer default 0,
  constraint PK_EGRESOS primary key (EGRE_ID),
  constraint CK_EGRESOS_ANULADO check (EGRE_ANULADO in ('S', 'N'))
);

create unique index UX_EGRESOS_NUMERO on EGRESOS computed by (iif(EGRE_ID > 0, PREF_PRE || '-' || EGRE_NUMERO, null));
create index IX_EGRESOS_PREF_NUM on EGRESOS (PREF_PRE, EGRE_NUMERO);
create index IX_EGRESOS_TERCERO on EGRESOS (TERC_NIT, EGRE_FECHA);
create index IX_EGRESOS_CAJA on EGRESOS (CAJA_ID, EGRE_FECHA);

-- The payables a disbursement pays: EGDE_ABONO what it pays of the document, with the withholdings made
-- on it, the discount taken and the exchange difference; EGDE_NUMPROV the supplier's own number.
create table EGRESOS_DETALLE (
  EGRE_ID         integer not null,
  EGDE_ITEM       integer not null,
  EGDE_TIPODOC    integer not null,
  EGDE_IDDOC      integer not null,
  EGDE_PREFIJO    varchar(4),
  EGDE_NUMERO     varchar(6),
  EGDE_NUMPROV    varchar(10),
  EGDE_ABONO      numeric(15,2) default 0,
  EGDE_RTFTE      numeric(15,2) default 0,
  EGDE_RTIVA      numeric(15,2) default 0,
  EGDE_RTICA      numeric(15,2) default 0,
  EGDE_RCREE      numeric(15,2) default 0,
  EGDE_DTOF       numeric(15,2) default 0,
  EGDE_DIFCAMBIO  numeric(15,2) default 0,
  EGDE_ANULADO    char(1) default 'N',
  EGDE_TRANSMIT   char(1) default 'N',
  constraint PK_EGRESOS_DETALLE primary key (EGRE_ID, EGDE_ITEM),
  constraint FK_EGRESOS_DETALLE_EGRESO foreign key (EGRE_ID) references EGRESOS (EGRE_ID)
    on update cascade on delete cascade
);

create index IX_EGRESOS_DETALLE_DOC on EGRESOS_DETALLE (EGDE_TIPODOC, EGDE_IDDOC);

-- What left a till: cash (form 1) or an instrument the till held (a cheque, a voucher: its bank, account
-- and number name it among DOCUMENTOS_PAGO_CAJA).
create table EGRESOS_CAJA (
  EGRE_ID        integer not null,
  EGCA_ITEM      integer not null,
  CAJA_ID        integer,
  FOPA_ID        integer not null,
  EGCA_BANCO     varchar(2),
  EGCA_CUENTA    varchar(20),
  EGCA_NUMERO    varchar(20),
  EGCA_FECHA     date,
  EGCA_MONTO     numeric(15,2) default 0,
  EGCA_ANULADO   char(1) default 'N',
  EGCA_TRANSMIT  char(1) default 'N',
  constraint PK_EGRESOS_CAJA primary key (EGRE_ID, EGCA_ITEM),
  constraint FK_EGRESOS_CAJA_EGRESO foreign key (EGRE_ID) references EGRESOS (EGRE_ID)
    on update cascade on delete cascade
);

-- What left a bank account: a cheque (EGBC_TIPOBCO 72) or a withdrawal (any other type, 73), numbered
-- in the banking prefix PRBA_PREF. EGBC_GMF "S": the financial-transaction tax is charged on it.
create table EGRESOS_BANCO (
  EGRE_ID        integer not null,
  EGBC_TIPOBCO   integer not null,
  CUBA_COD       integer not null,
  EGBC_NUMERO    varchar(20),
  EGBC_FECHA     date,
  PRBA_PREF      varchar(4),
  EGBC_BENEF     varchar(60),
  EGBC_MONTO     numeric(15,2) default 0,
  EGBC_CONCEPTO  varchar(60),
  EGBC_GMF       char(1) default 'N',
  EGBC_ANULADO   char(1) default 'N',
  EGBC_TRANSMIT  char(1) default 'N',
  constraint PK_EGRESOS_BANCO primary key (EGRE_ID),
  constraint FK_EGRESOS_BANCO_EGRESO foreign key (EGRE_ID) references EGRESOS (EGRE_ID)
    on update cascade on delete cascade
);

create index IX_EGRESOS_BANCO_CUENTA on EGRESOS_BANCO (CUBA_COD, EGBC_FECHA);

-- The customer documents crossed against a disbursement: what the beneficiary owes the company (an
-- invoice, a debit note, a returned cheque) takes part of the payment. EGCC_ABONO what the crossing
-- applies, EGCC_DTOF the discount granted on it (the withholdings are the document's).
create table EGRESOS_CRUCEC (
  EGRE_ID         integer not null,
  EGCC_ITEM       integer not null,
  EGCC_TIPODOC    integer not null,
  EGCC_IDDOC      integer not null,
  EGCC_PREFIJO    varchar(4),
  EGCC_NUMERO     varchar(6),
  EGCC_SUCURSAL   varchar(10),
  EGCC_ABONO      numeric(15,2) default 0,
  EGCC_RTFTE      numeric(15,2) default 0,
  EGCC_RTIVA      numeric(15,2) default 0,
  EGCC_RTICA      numeric(15,2) default 0,
  EGCC_RCREE      numeric(15,2) default 0,
  EGCC_DTOF       numeric(15,2) default 0,
  EGCC_DIFCAMBIO  numeric(15,2) default 0,
  EGCC_ANULADO    char(1) default 'N',
  EGCC_TRANSMIT   char(1) default 'N',
  constraint PK_EGRESOS_CRUCEC primary key (EGRE_ID, EGCC_ITEM),
  constraint FK_EGRESOS_CRUCEC_EGRESO foreign key (EGRE_ID) references EGRESOS (EGRE_ID)
    on update cascade on delete cascade
);

create index IX_EGRESOS_CRUCEC_DOC on EGRESOS_CRUCEC (EGCC_TIPODOC, EGCC_IDDOC);

-- The accounting lines the disbursement carries itself (an expense paid without a payable, a loan): the
-- posting takes each as it stands. EGCO_BASEM and EGCO_PORC the base and rate of a withholding line.
create table EGRESOS_CONTABILIDAD (
  EGRE_ID        integer not null,
  EGCO_ITEM      integer not null,
  CUEN_COD       varchar(20),
  EGCO_NIT       varchar(20),
  EGCO_PROY      varchar(4),
  EGCO_CENTRO    varchar(4),
  EGCO_SUBC      varchar(4),
  EGCO_CATEG     varchar(4),
  EGCO_CONC      varchar(60),
  EGCO_BASEM     numeric(15,2) default 0,
  EGCO_PORC      numeric(15,4) default 0,
  EGCO_DEBITOS   numeric(15,2) default 0,
  EGCO_CREDITOS  numeric(15,2) default 0,
  constraint PK_EGRESOS_CONTABILIDAD primary key (EGRE_ID, EGCO_ITEM),
  constraint FK_EGRESOS_CONTAB_EGRESO foreign key (EGRE_ID) references EGRESOS (EGRE_ID)
    on update cascade on delete cascade
);

-- A customer's cheque the bank returned unpaid. DVCH_CARTERA "S": the customer owes it again (a
-- receivable row of type 77 charges it). CUBA_COD the company's account it had been deposited in,
-- PRBA_PREF / DVCH_NUMDOC the banking prefix and number of the return.
create table DEVOLUCION_CHEQUES (
  DVCH_ID        integer not null,
  TIDO_COD       integer default 77 not null,
  CUBA_COD       integer not null,
  PRBA_PREF      varchar(4) not null,
  DVCH_NUMDOC    varchar(6) not null,
  DVCH_FECHA     date not null,
  DVCH_CONC      varchar(60),
  DVCH_BANCO     varchar(2),
  DVCH_CUENTA    varchar(20),
  DVCH_NROCH     varchar(20),
  DVCH_FECCH     date,
  DVCH_MONTO     numeric(15,2) default 0,
  DVCH_CARTERA   char(1) default 'S',
  TERC_NIT       varchar(20),
  DVCH_NOMTERC   varchar(60),
  DVCH_ANULADO   char(1) default 'N' not null,
  CAJA_ID        integer,
  COBR_COD       integer,
  VEND_COD       integer,
  DVCH_SUCURSAL  varchar(10),
  DVCH_USUARIO   varchar(10),
  DVCH_TRANSMIT  char(1) default 'N',
  NUMOK          char(1) default 'N',
  constraint PK_DEVOLUCION_CHEQUES primary key (DVCH_ID),
  constraint CK_DEVOLUCION_CHEQUES_ANULADO check (DVCH_ANULADO in ('S', 'N')),
  constraint CK_DEVOLUCION_CHEQUES_CARTERA check (DVCH_CARTERA in ('S', 'N'))
);

create unique index UX_DEVOLUCION_CHEQUES_NUMERO on DEVOLUCION_CHEQUES
  computed by (iif(DVCH_ID > 0, PRBA_PREF || '-' || DVCH_NUMDOC, null));
create index IX_DEVOLUCION_CHEQUES_TERCERO on DEVOLUCION_CHEQUES (TERC_NIT, DVCH_FECHA);

-- The accounting interfaces of the banking documents: per type, prefix and (for the returned cheques
-- with BANCOS / DEVOLUCIONES "CONSECUTIVOS POR CUENTA" "SI") bank account.
--   INBA_CTACLIENTE  the customer's account a returned cheque charged back is debited to
--   INBA_CTADEVOL    the account of a returned cheque the customer is not charged with
-- The bank side is the account's own ledger account (CUENTAS_BANCO.CUBA_CTACONTA).
create table INTERFAZ_BANCOS (
  INBA_ID          integer not null,
  INBA_NOMBRE      varchar(60) not null,
  TIDO_COD         integer not null,
  CUBA_COD         integer,
  PREF_PRE         varchar(4) not null,
  TICO_COD         varchar(3),
  PRCO_PREF        varchar(4),
  INBA_CONFIRMAR   char(1) default 'N',
  INBA_CENTRO      char(1) default 'P',
  INBA_CODPROY     varchar(4),
  INBA_CODCENT     varchar(4),
  INBA_CODSUBC     varchar(4),
  INBA_CTACLIENTE  varchar(20),
  INBA_CTADEVOL    varchar(20),
  INBA_USUARIO     varchar(10),
  constraint PK_INTERFAZ_BANCOS primary key (INBA_ID),
  constraint CK_INTERFAZ_BANCOS_CENTRO check (INBA_CENTRO in ('B', 'P'))
);

create index IX_INTERFAZ_BANCOS_DOC on INTERFAZ_BANCOS (TIDO_COD, PREF_PRE, CUBA_COD);

-- The NIIF book's accounts of a banking interface (same meaning; INBA_CTABANCO, when set, instead of
-- the bank account's own ledger account). Without this row the NIIF pass posts nothing.
create table INTERFAZ_BANCOS_NIIF (
  INBA_ID          integer not null,
  INBA_CTACLIENTE  varchar(20),
  INBA_CTADEVOL    varchar(20),
  INBA_CTABANCO    varchar(20),
  constraint PK_INTERFAZ_BANCOS_NIIF primary key (INBA_ID),
  constraint FK_INTERFAZ_BANCOS_NIIF foreign key (INBA_ID) references INTERFAZ_BANCOS (INBA_ID)
    on update cascade on delete cascade
);

-- The disbursements post through the cash interfaces of type 62: the accounts the receipts do not use
-- (their NIIF book's in db/company/99_libros_egresos.sql).
--   INCJ_CTARTFTE, INCJ_CTARTIVA, INCJ_CTARTICA, INCJ_CTARCREE  the withholdings made on a payment
--   INCJ_CTADIFCAMBIO                                           the exchange difference of a payment
alter table INTERFAZ_CAJA add INCJ_CTARTFTE varchar(20);
alter table INTERFAZ_CAJA add INCJ_CTARTIVA varchar(20);
alter table INTERFAZ_CAJA add INCJ_CTARTICA varchar(20);
alter table INTERFAZ_CAJA add INCJ_CTARCREE varchar(20);
alter table INTERFAZ_CAJA add INCJ_CTADIFCAMBIO varchar(20);

set term ^ ;

create or alter procedure CAMBIE_ID_EGRESO
returns (ID integer)
as
begin
  ID = gen_id(GEN_EGRESOS, 1);
  while (exists (select 1 from EGRESOS where EGRE_ID = :ID)) do
    ID = gen_id(GEN_EGRESOS, 1);
end^

create or alter procedure CAMBIE_ID_DEVOLCHEQ
returns (ID integer)
as
begin
  ID = gen_id(GEN_DEVOLUCION_CHEQUES, 1);
  while (exists (select 1 from DEVOLUCION_CHEQUES where DVCH_ID = :ID)) do
    ID = gen_id(GEN_DEVOLUCION_CHEQUES, 1);
end^

create or alter procedure CAMBIE_ID_INTERBANCOS
returns (ID integer)
as
begin
  ID = gen_id(GEN_INTERFAZ_BANCOS, 1);
  while (exists (select 1 from INTERFAZ_BANCOS where INBA_ID = :ID)) do
    ID = gen_id(GEN_INTERFAZ_BANCOS, 1);
end^

-- ---------------------------------------------------------------------------------------------------
-- The payables a disbursement pays, in the payables ledger: one row per paid document, in that
-- document's supplier's account (its own row names it; the beneficiary when the ledger does not know
-- it), lowering its balance by what was paid with the withholdings, the discount and the exchange
-- difference, like a receipt's crossing (GRABE_PAGO_CXPAGAR). None for a draft or a deleted
-- disbursement, marked annulled for an annulled one.
create or alter procedure ASIENTE_CXPAGAR_EGRESO (ID integer)
as
declare FECHA date;
declare ANULADO char(1);
declare NIT varchar(20);
declare TRM numeric(15,2);
declare ITEM integer;
declare TIPOREF integer;
declare IDREF integer;
declare VALOR numeric(15,2);
declare RTFTE numeric(15,2);
declare RTIVA numeric(15,2);
declare RTICA numeric(15,2);
declare RCREE numeric(15,2);
declare DTOF numeric(15,2);
declare LINEA_ANULADA char(1);
begin
  delete from MOVIMIENTO_PROVEEDORES where TIDO_COD = 62 and MOPR_IDDOC = :ID;
  if (ID <= 0) then
    exit;
  select EGRE_FECHA, EGRE_ANULADO, TERC_NIT, iif(coalesce(EGRE_MONEDA, 0) <> 0, EGRE_TRM, 0)
    from EGRESOS where EGRE_ID = :ID into :FECHA, :ANULADO, :NIT, :TRM;
  if (FECHA is null) then
    exit;
  for select EGDE_ITEM, EGDE_TIPODOC, EGDE_IDDOC, coalesce(EGDE_ABONO, 0), coalesce(EGDE_RTFTE, 0), coalesce(EGDE_RTIVA, 0),
             coalesce(EGDE_RTICA, 0), coalesce(EGDE_RCREE, 0), coalesce(EGDE_DTOF, 0) + coalesce(EGDE_DIFCAMBIO, 0),
             coalesce(EGDE_ANULADO, 'N')
        from EGRESOS_DETALLE where EGRE_ID = :ID order by EGDE_ITEM
        into :ITEM, :TIPOREF, :IDREF, :VALOR, :RTFTE, :RTIVA, :RTICA, :RCREE, :DTOF, :LINEA_ANULADA do
    execute procedure GRABE_PAGO_CXPAGAR(62, :ID, :ITEM, :TIPOREF, :IDREF, :NIT, :FECHA, :VALOR, :RTFTE, :RTIVA, :RTICA,
                                         :RCREE, :DTOF, :TRM, iif(:ANULADO = 'S' or :LINEA_ANULADA = 'S', 'S', 'N'));
end^

-- The customer documents a disbursement crosses, in the receivable ledger: one negative row per crossed
-- document, what the crossing applied and the discount granted on it, in that document's customer's
-- account (its own row names it; the beneficiary otherwise), dated as the disbursement. An annulled
-- disbursement's rows are marked annulled (the documents owe again); a deleted one's go.
create or alter procedure ASIENTE_CARTERA_EGRESO (ID integer)
as
declare NIT varchar(20);
declare FECHA date;
declare ANULADO char(1);
declare PREF varchar(4);
declare NUMERO varchar(6);
declare CONCEPTO varchar(60);
declare MONEDA integer;
declare SUCU integer;
begin
  if (ID is null or ID <= 0) then
    exit;
  select TERC_NIT, EGRE_FECHA, EGRE_ANULADO, PREF_PRE, EGRE_NUMERO, EGRE_CONC, coalesce(EGRE_MONEDA, 0)
    from EGRESOS where EGRE_ID = :ID
    into :NIT, :FECHA, :ANULADO, :PREF, :NUMERO, :CONCEPTO, :MONEDA;
  if (ANULADO is null) then
  begin
    delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 62 and MVCL_IDDOC = :ID;
    exit;
  end
  if (ANULADO <> 'N') then
  begin
    update MOVIMIENTO_CLIENTES set MVCL_ANULADO = 'S'
     where MVCL_TIPODOC = 62 and MVCL_IDDOC = :ID and coalesce(MVCL_ANULADO, 'N') <> 'S';
    exit;
  end
  delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 62 and MVCL_IDDOC = :ID;
  SUCU = (select SUCU_ID from PREFIJOS where TIDO_COD = 62 and PREF_PRE = :PREF);
  insert into MOVIMIENTO_CLIENTES (MVCL_ID, TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF, MVCL_SUCURSAL,
                                   MVCL_FECHA, MVCL_VALOR, MVCL_ANULADO, SUCU_ID, TIMO_COD, MVCL_PREFIJO, MVCL_NUMERO,
                                   MVCL_CONCEPTO)
    select gen_id(GEN_MOVIMIENTO_CLIENTES, 1), x.CLIENTE, 62, :ID, x.TIPODOC, x.IDDOC, x.SUCURSAL, :FECHA, -x.VALOR, 'N',
           :SUCU, :MONEDA, :PREF, :NUMERO, substring(coalesce(:CONCEPTO, 'Cruce en egreso') from 1 for 60)
      from (select c.EGCC_TIPODOC TIPODOC, c.EGCC_IDDOC IDDOC, max(c.EGCC_SUCURSAL) SUCURSAL,
                   sum(coalesce(c.EGCC_ABONO, 0) + coalesce(c.EGCC_DTOF, 0)) VALOR,
                   coalesce((select first 1 m.TERC_NIT from MOVIMIENTO_CLIENTES m
                              where m.MVCL_TIPODOC = c.EGCC_TIPODOC and m.MVCL_IDDOC = c.EGCC_IDDOC
                                and m.MVCL_TIPOREF = c.EGCC_TIPODOC and m.MVCL_IDREF = c.EGCC_IDDOC), :NIT) CLIENTE
              from EGRESOS_CRUCEC c
             where c.EGRE_ID = :ID and coalesce(c.EGCC_ANULADO, 'N') = 'N'
             group by c.EGCC_TIPODOC, c.EGCC_IDDOC) x
     where x.VALOR <> 0 and x.CLIENTE is not null;
end^

-- The instruments a disbursement's cash lines pay with leave their till: every live line of a form other
-- than cash (1) that names a number takes out the instrument of that form, bank, account and number held
-- in the line's till (the disbursement's when the line names none). Written again from the disbursement
-- as it stands: what it took goes back first; an annulled or deleted one takes nothing. A line naming an
-- instrument that is not in its till is refused.
create or alter procedure ASIENTE_CAJA_EGRESO (ID integer)
as
declare ANULADO char(1);
declare CAJA integer;
declare FECHA date;
declare DOCUMENTO varchar(14);
declare LCAJA integer;
declare FOPA integer;
declare BANCO varchar(2);
declare CUENTA varchar(20);
declare NUMERO varchar(20);
declare DPCA integer;
begin
  execute procedure DEVUELVA_DOCUMENTOS_CAJA(62, :ID);
  if (ID is null or ID <= 0) then
    exit;
  select EGRE_ANULADO, CAJA_ID, EGRE_FECHA, PREF_PRE || EGRE_NUMERO from EGRESOS where EGRE_ID = :ID
    into :ANULADO, :CAJA, :FECHA, :DOCUMENTO;
  if (ANULADO is distinct from 'N') then
    exit;
  for select coalesce(CAJA_ID, :CAJA), FOPA_ID, trim(coalesce(EGCA_BANCO, '')), trim(coalesce(EGCA_CUENTA, '')), trim(EGCA_NUMERO)
        from EGRESOS_CAJA
       where EGRE_ID = :ID and coalesce(EGCA_ANULADO, 'N') = 'N' and FOPA_ID <> 1 and coalesce(trim(EGCA_NUMERO), '') <> ''
       order by EGCA_ITEM
        into :LCAJA, :FOPA, :BANCO, :CUENTA, :NUMERO do
  begin
    DPCA = null;
    select first 1 DPCA_ID from DOCUMENTOS_PAGO_CAJA
     where DPCA_NUMERO = :NUMERO and FOPA_ID = :FOPA and CAJA_ID = :LCAJA
       and trim(coalesce(DPCA_BANCO, '')) = :BANCO and trim(coalesce(DPCA_CUENTA, '')) = :CUENTA
       and DPCA_TIPOSAL = 0 and DPCA_IDSAL = 0
     order by DPCA_ID
      into :DPCA;
    if (DPCA is null) then
      exception E_TERCEROS 'El documento ' || :NUMERO || ' del banco ' || :BANCO || ' no está en la caja.';
    execute procedure SAQUE_DOCUMENTO_CAJA(:DPCA, 62, :ID, :DOCUMENTO, :FECHA);
  end
end^

-- A disbursement's effects, all of them: the payables paid, the customer documents crossed, the till's
-- instruments.
create or alter procedure ASIENTE_EGRESO (ID integer)
as
begin
  execute procedure ASIENTE_CXPAGAR_EGRESO(:ID);
  execute procedure ASIENTE_CARTERA_EGRESO(:ID);
  execute procedure ASIENTE_CAJA_EGRESO(:ID);
end^

-- A returned cheque charged back to its customer (DVCH_CARTERA "S"): a receivable document of its own,
-- one positive row of type 77 referring to itself, due the day it was returned. The row follows the
-- document: written again on any change, marked annulled with it, gone when it goes or stops charging.
create or alter procedure ASIENTE_CARTERA_DEVOLCHEQ (ID integer)
as
declare NIT varchar(20);
declare FECHA date;
declare ANULADO char(1);
declare CARTERA char(1);
declare PREF varchar(4);
declare NUMERO varchar(6);
declare CONCEPTO varchar(60);
declare SUCURSAL varchar(10);
declare MONTO numeric(15,2);
begin
  if (ID is null or ID <= 0) then
    exit;
  select TERC_NIT, DVCH_FECHA, DVCH_ANULADO, DVCH_CARTERA, PRBA_PREF, DVCH_NUMDOC, DVCH_CONC, DVCH_SUCURSAL,
         coalesce(DVCH_MONTO, 0)
    from DEVOLUCION_CHEQUES where DVCH_ID = :ID
    into :NIT, :FECHA, :ANULADO, :CARTERA, :PREF, :NUMERO, :CONCEPTO, :SUCURSAL, :MONTO;
  if (ANULADO = 'S' and CARTERA = 'S') then
  begin
    update MOVIMIENTO_CLIENTES set MVCL_ANULADO = 'S'
     where MVCL_TIPODOC = 77 and MVCL_IDDOC = :ID and coalesce(MVCL_ANULADO, 'N') <> 'S';
    exit;
  end
  delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 77 and MVCL_IDDOC = :ID;
  if (ANULADO is distinct from 'N' or CARTERA is distinct from 'S' or coalesce(trim(NIT), '') = '' or MONTO = 0) then
    exit;
  insert into MOVIMIENTO_CLIENTES (MVCL_ID, TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF, MVCL_SUCURSAL,
                                   MVCL_FECHA, MVCL_VENCE, MVCL_VALOR, MVCL_ANULADO, SUCU_ID, TIMO_COD, MVCL_PREFIJO,
                                   MVCL_NUMERO, MVCL_CONCEPTO)
    values (gen_id(GEN_MOVIMIENTO_CLIENTES, 1), :NIT, 77, :ID, 77, :ID, :SUCURSAL, :FECHA, :FECHA, :MONTO, 'N', 0, 0,
            :PREF, :NUMERO, substring(coalesce(:CONCEPTO, 'Cheque devuelto') from 1 for 60));
end^

-- The crossings of the disbursements (CRUCES_DOCUMENTOS, db/company/59_cruces_documentos.sql):
--   "USO"    the live disbursements that paid a payable (21, 51, 52, 55) or crossed a customer
--            document (31, 41, 77);
--   "ORIGEN" the documents a disbursement paid or crossed, by the prefix and number its lines name,
--            dated when their table is one this database keeps.
create or alter procedure CRUCES_EGRESOS (TIPODOC integer, IDDOC integer)
returns (TIPODES integer, NOMTIPO varchar(8), PREFIJO varchar(4), NUMERO varchar(8), FECHA date, ID integer,
         USOORI varchar(6))
as
begin
  if (TIPODOC = 62) then
  begin
    USOORI = 'ORIGEN';
    for select x.TIPO, x.IDDOC, max(x.PREF), max(x.NUM)
          from (select EGDE_TIPODOC TIPO, EGDE_IDDOC IDDOC, EGDE_PREFIJO PREF, EGDE_NUMERO NUM, EGDE_ITEM ITEM
                  from EGRESOS_DETALLE where EGRE_ID = :IDDOC
                union all
                select EGCC_TIPODOC, EGCC_IDDOC, EGCC_PREFIJO, EGCC_NUMERO, 100000 + EGCC_ITEM
                  from EGRESOS_CRUCEC where EGRE_ID = :IDDOC) x
         group by x.TIPO, x.IDDOC
         order by min(x.ITEM)
          into :TIPODES, :ID, :PREFIJO, :NUMERO do
    begin
      NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPODES);
      FECHA = case :TIPODES
                when 21 then (select FACO_FECHA from FACTURAS_COMPRA where FACO_ID = :ID)
                when 31 then (select FACT_FECHA from FACTURAS where FACT_ID = :ID)
                when 51 then (select NDPR_FECHA from NOTAS_DEBITO_PROVEEDOR where NDPR_ID = :ID)
                when 52 then (select NCPR_FECHA from NOTAS_CREDITO_PROVEEDOR where NCPR_ID = :ID)
                when 55 then (select ANPR_FECHA from ANTICIPOS_PROVEEDOR where ANPR_ID = :ID)
                when 77 then (select DVCH_FECHA from DEVOLUCION_CHEQUES where DVCH_ID = :ID)
              end;
      suspend;
    end
    exit;
  end
  USOORI = 'USO';
  TIPODES = 62;
  NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 62);
  for select e.EGRE_ID, e.PREF_PRE, e.EGRE_NUMERO, e.EGRE_FECHA from EGRESOS e
       where e.EGRE_ID > 0 and e.EGRE_ANULADO = 'N'
         and (exists (select 1 from EGRESOS_DETALLE d where d.EGRE_ID = e.EGRE_ID and d.EGDE_TIPODOC = :TIPODOC
                        and d.EGDE_IDDOC = :IDDOC)
              or exists (select 1 from EGRESOS_CRUCEC c where c.EGRE_ID = e.EGRE_ID and c.EGCC_TIPODOC = :TIPODOC
                           and c.EGCC_IDDOC = :IDDOC))
       order by e.EGRE_FECHA, e.EGRE_ID
        into :ID, :PREFIJO, :NUMERO, :FECHA do
    suspend;
end^

-- Registered disbursements and returned cheques follow the family's rules (db/company/99_caja.sql): the
-- id stays, an annulment is never undone, registering writes the insert audit row and moves the prefix,
-- the annulment takes the voucher away and writes its audit row, the deletion likewise.
create or alter trigger EGRESOS_BU for EGRESOS active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_CAJA(62, old.EGRE_ID, new.EGRE_ID, old.PREF_PRE || old.EGRE_NUMERO,
                                          old.EGRE_ANULADO, new.EGRE_ANULADO);
end^

create or alter trigger EGRESOS_AI for EGRESOS active after insert position 0 as
begin
  if (new.EGRE_ID > 0) then
  begin
    execute procedure REGISTRE_DOCUMENTO(62, new.EGRE_ID, new.PREF_PRE, new.EGRE_NUMERO);
    execute procedure ASIENTE_EGRESO(new.EGRE_ID);
  end
end^

create or alter trigger EGRESOS_AU for EGRESOS active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_CAJA(62, old.EGRE_ID, new.EGRE_ID, new.PREF_PRE, new.EGRE_NUMERO,
    iif(new.PREF_PRE is distinct from old.PREF_PRE or new.EGRE_NUMERO is distinct from old.EGRE_NUMERO, 'S', 'N'),
    old.EGRE_ANULADO, new.EGRE_ANULADO);
  if (new.EGRE_ID > 0 and (old.EGRE_ID <= 0 or new.EGRE_ANULADO is distinct from old.EGRE_ANULADO
                           or new.EGRE_FECHA is distinct from old.EGRE_FECHA or new.TERC_NIT is distinct from old.TERC_NIT
                           or new.CAJA_ID is distinct from old.CAJA_ID or new.PREF_PRE is distinct from old.PREF_PRE
                           or new.EGRE_NUMERO is distinct from old.EGRE_NUMERO or new.EGRE_CONC is distinct from old.EGRE_CONC
                           or new.EGRE_MONEDA is distinct from old.EGRE_MONEDA or new.EGRE_TRM is distinct from old.EGRE_TRM)) then
    execute procedure ASIENTE_EGRESO(new.EGRE_ID);
end^

create or alter trigger EGRESOS_AD for EGRESOS active after delete position 0 as
begin
  if (old.EGRE_ID > 0) then
  begin
    delete from MOVIMIENTO_PROVEEDORES where TIDO_COD = 62 and MOPR_IDDOC = old.EGRE_ID;
    delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 62 and MVCL_IDDOC = old.EGRE_ID;
    execute procedure DEVUELVA_DOCUMENTOS_CAJA(62, old.EGRE_ID);
    execute procedure BORRE_DOCUMENTO_CAJA(62, old.EGRE_ID, old.PREF_PRE || old.EGRE_NUMERO);
  end
end^

-- A line written, changed or removed: the disbursement's effects of that kind follow.
create or alter trigger EGRESOS_DETALLE_AIUD for EGRESOS_DETALLE active after insert or update or delete position 10 as
begin
  if (not inserting and old.EGRE_ID > 0 and (deleting or old.EGRE_ID is distinct from new.EGRE_ID)) then
    execute procedure ASIENTE_CXPAGAR_EGRESO(old.EGRE_ID);
  if (not deleting and new.EGRE_ID > 0) then
    execute procedure ASIENTE_CXPAGAR_EGRESO(new.EGRE_ID);
end^

create or alter trigger EGRESOS_CRUCEC_AIUD for EGRESOS_CRUCEC active after insert or update or delete position 10 as
begin
  if (not inserting and old.EGRE_ID > 0 and (deleting or old.EGRE_ID is distinct from new.EGRE_ID)) then
    execute procedure ASIENTE_CARTERA_EGRESO(old.EGRE_ID);
  if (not deleting and new.EGRE_ID > 0) then
    execute procedure ASIENTE_CARTERA_EGRESO(new.EGRE_ID);
end^

create or alter trigger EGRESOS_CAJA_AIUD for EGRESOS_CAJA active after insert or update or delete position 10 as
begin
  if (not inserting and old.EGRE_ID > 0 and (deleting or old.EGRE_ID is distinct from new.EGRE_ID)) then
    execute procedure ASIENTE_CAJA_EGRESO(old.EGRE_ID);
  if (not deleting and new.EGRE_ID > 0) then
    execute procedure ASIENTE_CAJA_EGRESO(new.EGRE_ID);
end^

create or alter trigger DEVOLUCION_CHEQUES_BU for DEVOLUCION_CHEQUES active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_CAJA(77, old.DVCH_ID, new.DVCH_ID, old.PRBA_PREF || old.DVCH_NUMDOC,
                                          old.DVCH_ANULADO, new.DVCH_ANULADO);
end^

create or alter trigger DEVOLUCION_CHEQUES_AI for DEVOLUCION_CHEQUES active after insert position 0 as
begin
  if (new.DVCH_ID > 0) then
  begin
    execute procedure REGISTRE_DOCUMENTO(77, new.DVCH_ID, new.PRBA_PREF, new.DVCH_NUMDOC);
    execute procedure ASIENTE_CARTERA_DEVOLCHEQ(new.DVCH_ID);
  end
end^

create or alter trigger DEVOLUCION_CHEQUES_AU for DEVOLUCION_CHEQUES active after update position 0 as
begin
  execute procedure CAMBIO_DOCUMENTO_CAJA(77, old.DVCH_ID, new.DVCH_ID, new.PRBA_PREF, new.DVCH_NUMDOC,
    iif(new.PRBA_PREF is distinct from old.PRBA_PREF or new.DVCH_NUMDOC is distinct from old.DVCH_NUMDOC, 'S', 'N'),
    old.DVCH_ANULADO, new.DVCH_ANULADO);
  if (new.DVCH_ID > 0) then
    execute procedure ASIENTE_CARTERA_DEVOLCHEQ(new.DVCH_ID);
end^

create or alter trigger DEVOLUCION_CHEQUES_AD for DEVOLUCION_CHEQUES active after delete position 0 as
begin
  if (old.DVCH_ID > 0) then
  begin
    delete from MOVIMIENTO_CLIENTES where MVCL_TIPODOC = 77 and MVCL_IDDOC = old.DVCH_ID;
    execute procedure BORRE_DOCUMENTO_CAJA(77, old.DVCH_ID, old.PRBA_PREF || old.DVCH_NUMDOC);
  end
end^

set term ; ^
