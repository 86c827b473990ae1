-- The posting of the purchase documents (docs/compras.md, "The books"): the purchase interfaces and the
-- procedures CONTABIL_FACTCOMP, CONTABIL_REMIPROV, CONTABIL_DEVOLCOMP with their NIIF twins, and the
-- local-book postings of an import invoice (CONTABIL_FACTCOMP_INT, type 131) and of its closing
-- (CONTABIL_CIERRE_COMP_INT, type 137), built on the books' engine (INICIE_CONTABILIZACION,
-- AGREGUE_LINEA_CONTABLE, TERMINE_CONTABILIZACION).

create sequence GEN_INTERFAZ_COMPRAS;

-- A purchase interface of a document type and prefix: the voucher type and prefix it writes, whether
-- the review is shown, the cost centre ('P' the document prefix's, 'B' the interface's own) and the
-- local book's accounts:
--   INCO_INVENTARIO     the goods: 'A' the item family's inventory account, 'K' INCO_CTAINVENTARIO
--   INCO_PROVEEDOR      what is owed to the supplier: 'T' the account of the supplier's group
--                       (GRPR_CTAPROV; INCO_CTAPROVEEDOR when it has none), 'K' INCO_CTAPROVEEDOR
--   INCO_CTAIVA         VAT of the purchase; INCO_CTACONSUMO its consumption tax
--   INCO_CTARTFTE, INCO_CTARTIVA, INCO_CTARTICA, INCO_CTARTCREE   the withholdings made to the supplier
--   INCO_CTAPUENTE      goods received and not yet invoiced: a remission's goods are credited to it and
--                       the invoice that takes them up debits it; an invoice or return also takes here
--                       what its merchandise is worth besides the stock value of the goods it moved
--                       (lines received by a remission, discounts and values of the header); the goods
--                       in transit of an import (types 131 and 137)
create table INTERFAZ_COMPRAS (
  INCO_ID             integer not null,
  TIDO_COD            integer not null,
  PREF_PRE            varchar(4) not null,
  INCO_NOMBRE         varchar(60) not null,
  TICO_COD            varchar(3),
  PRCO_PREF           varchar(4),
  INCO_CONFIRMAR      char(1) default 'N',
  INCO_CENTRO         char(1) default 'P',
  INCO_CODPROY        varchar(4),
  INCO_CODCENT        varchar(4),
  INCO_CODSUBC        varchar(4),
  INCO_INVENTARIO     char(1) default 'A',
  INCO_CTAINVENTARIO  varchar(20),
  INCO_PROVEEDOR      char(1) default 'T',
  INCO_CTAPROVEEDOR   varchar(20),
  INCO_CTAIVA         varchar(20),
  INCO_CTACONSUMO     varchar(20),
  INCO_CTARTFTE       varchar(20),
  INCO_CTARTIVA       varchar(20),
  INCO_CTARTICA       varchar(20),
  INCO_CTARTCREE      varchar(20),
  INCO_CTAPUENTE      varchar(20),
  INCO_USUARIO        varchar(10),
  constraint PK_INTERFAZ_COMPRAS primary key (INCO_ID),
  constraint CK_INTERFAZ_COMPRAS_CENTRO check (INCO_CENTRO in ('B', 'P')),
  constraint CK_INTERFAZ_COMPRAS_INV check (INCO_INVENTARIO in ('A', 'K')),
  constraint CK_INTERFAZ_COMPRAS_PROV check (INCO_PROVEEDOR in ('T', 'K'))
);

create index IX_INTERFAZ_COMPRAS_DOC on INTERFAZ_COMPRAS (TIDO_COD, PREF_PRE);

-- The NIIF book's accounts of an interface (the same meanings; 'T' takes INCO_CTAPROVEEDOR: the supplier
-- groups name local accounts only). An interface without this row posts nothing to the NIIF book.
create table INTERFAZ_COMPRAS_NIIF (
  INCO_ID             integer not null,
  INCO_INVENTARIO     char(1) default 'A',
  INCO_CTAINVENTARIO  varchar(20),
  INCO_CTAPROVEEDOR   varchar(20),
  INCO_CTAIVA         varchar(20),
  INCO_CTACONSUMO     varchar(20),
  INCO_CTARTFTE       varchar(20),
  INCO_CTARTIVA       varchar(20),
  INCO_CTARTICA       varchar(20),
  INCO_CTARTCREE      varchar(20),
  INCO_CTAPUENTE      varchar(20),
  constraint PK_INTERFAZ_COMPRAS_NIIF primary key (INCO_ID),
  constraint CK_INTERFAZ_COMPRAS_NIIF_INV check (INCO_INVENTARIO in ('A', 'K'))
);

-- Additional accounts: INCC_PORC percent of the base ("SUBTOTAL", "IVA", "CONSUMO", "TOTAL") plus
-- INCC_VALOR, a debit (INCC_DB 'S') or a credit; the NIIF book takes those with INCC_CN 'S'.
create table INTERFAZ_COMPRAS_CTAS (
  INCO_ID      integer not null,
  INCC_ITEM    integer not null,
  INCC_CUENTA  varchar(20),
  INCC_BASE    varchar(10),
  INCC_PORC    numeric(15,4) default 0,
  INCC_VALOR   numeric(15,2) default 0,
  INCC_DB      char(1) default 'S',
  INCC_CN      char(1) default 'N',
  constraint PK_INTERFAZ_COMPRAS_CTAS primary key (INCO_ID, INCC_ITEM)
);

-- Who may post each purchase kind: the holders of its consultation's right (F11 posts it later; the
-- suite's purchasing module registers them): COMPRAS 21 invoices, 31 remissions, 41 returns. An import
-- invoice and its closing are invoices: the invoices' right.
update or insert into CONTABILIZACION_DERECHO values (21, 'COMPRAS', 21) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (22, 'COMPRAS', 31) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (24, 'COMPRAS', 41) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (131, 'COMPRAS', 21) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (137, 'COMPRAS', 21) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);

set term ^ ;

create or alter procedure CAMBIE_ID_INTERCOMPRA
returns (ID integer)
as
begin
  ID = gen_id(GEN_INTERFAZ_COMPRAS, 1);
  while (exists (select 1 from INTERFAZ_COMPRAS where INCO_ID = :ID)) do
    ID = gen_id(GEN_INTERFAZ_COMPRAS, 1);
  suspend;
end^

-- What both books post of a purchase document (DOC 21 invoice, 22 remission, 24 return). ERROR 1 (with
-- its error row, code 5, under TIPOERR) when the document is not there, is a draft (id 0 or below) or is
-- annulled. TOTAL, IVA: the header's; CONSUMO: the consumption tax of its live lines; the withholdings
-- (a remission has none).
create or alter procedure DATOS_CONTABLES_COMPRA (DOC integer, ID integer, TIPOERR integer)
returns (ERROR integer, PREF varchar(4), NUMERO varchar(8), FECHA date, NIT varchar(20), CONCEPTO varchar(60),
         TOTAL numeric(15,2), IVA numeric(15,2), CONSUMO numeric(15,2), RTFTE numeric(15,2), RTIVA numeric(15,2),
         RTICA numeric(15,2), RTCREE numeric(15,2))
as
declare ANULADO char(1);
declare NUMPROV varchar(10);
declare NOMBRE varchar(60);
begin
  ERROR = 0;
  if (DOC = 21) then
  begin
    select PREF_PRE, FACO_NUMERO, FACO_FECHA, TERC_NIT, FACO_NUMPROV, FACO_TOTAL, FACO_IVAMONTO, FACO_RTFTEMONTO,
           FACO_RTIVAMONTO, FACO_RTICAMONTO, FACO_RTCREEM, FACO_ANULADO
      from FACTURAS_COMPRA where FACO_ID = :ID and FACO_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :NUMPROV, :TOTAL, :IVA, :RTFTE, :RTIVA, :RTICA, :RTCREE, :ANULADO;
    CONSUMO = (select coalesce(sum(FCDE_CONSUMO), 0) from FACTURAS_COMPRAS_DETALLE
                where FACO_ID = :ID and coalesce(FCDE_ANULADO, 'N') = 'N');
    CONCEPTO = 'Factura compra ';
  end
  else if (DOC = 22) then
  begin
    select PREF_PRE, REPR_NUMERO, REPR_FECHA, TERC_NIT, REPR_NUMPROV, REPR_TOTAL, REPR_IVAMONTO, REPR_ANULADO
      from REMISION_PROVEEDOR where REPR_ID = :ID and REPR_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :NUMPROV, :TOTAL, :IVA, :ANULADO;
    CONSUMO = (select coalesce(sum(RPVD_CONSUMO), 0) from REMISION_PROVEEDOR_DET
                where REPR_ID = :ID and coalesce(RPVD_ANULADO, 'N') = 'N');
    RTFTE = 0; RTIVA = 0; RTICA = 0; RTCREE = 0;
    CONCEPTO = 'Remision proveedor ';
  end
  else if (DOC = 24) then
  begin
    select PREF_PRE, DVCO_NUMERO, DVCO_FECHA, TERC_NIT, DVCO_FACTURA, DVCO_TOTAL, DVCO_IVAMONTO, DVCO_RTFTEMONTO,
           DVCO_RTIVAMONTO, DVCO_RTICAMONTO, DVCO_RTCREEM, DVCO_ANULADO
      from DEVOLUCIONES_COMPRAS where DVCO_ID = :ID and DVCO_ID > 0
      into :PREF, :NUMERO, :FECHA, :NIT, :NUMPROV, :TOTAL, :IVA, :RTFTE, :RTIVA, :RTICA, :RTCREE, :ANULADO;
    CONSUMO = (select coalesce(sum(DVCD_CONSUMO), 0) from DEVOLUCIONES_COMPRAS_DET
                where DVCO_ID = :ID and coalesce(DVCD_ANULADO, 'N') = 'N');
    CONCEPTO = 'Devolucion compra ';
  end
  if (ANULADO is null or ANULADO <> 'N') then
  begin
    if (TIPOERR < 1000) then
      delete from ERRORES where ERRO_TIPODOC in (:TIPOERR, 1000 + :TIPOERR) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'El documento no existe.', 'El documento ' || :PREF || :NUMERO || ' está anulado.');
    ERROR = 1;
    exit;
  end
  NOMBRE = (select TERC_NOM from TERCEROS where TERC_NIT = :NIT);
  CONCEPTO = substring(CONCEPTO || coalesce(PREF, '') || coalesce(NUMERO, '') ||
                       iif(coalesce(trim(NUMPROV), '') = '', '', '-' || trim(NUMPROV)) || ' ' || coalesce(NOMBRE, '') from 1 for 60);
  TOTAL = coalesce(TOTAL, 0);
  IVA = coalesce(IVA, 0);
  CONSUMO = coalesce(CONSUMO, 0);
  RTFTE = coalesce(RTFTE, 0);
  RTIVA = coalesce(RTIVA, 0);
  RTICA = coalesce(RTICA, 0);
  RTCREE = coalesce(RTCREE, 0);
end^

-- One book's pass of a purchase posting: NIIF 'N' starts the proposal, 'S' adds the NIIF lines to the
-- local pass's IDC. TIPO is the posting's type (its interface, its voucher and its errors): 21 an
-- invoice, 22 a remission, 24 a return, 131 an import invoice and 137 its closing (both of an invoice).
-- What each posts (a return the other way round), M being the merchandise (total - VAT - consumption
-- tax) and I the value of the document's stock rows (the ledger's, of the book):
--   21, 24: credit the supplier total - withholdings; credit each withholding; debit VAT and consumption
--           tax; debit the goods per item with their stock value; debit the bridge with M - I.
--   22, 137: debit the goods per item with their stock value; credit the bridge with I.
--   131:    as 21 with the whole M debited to the bridge (the goods in transit), no goods per item.
-- Then the interface's additional accounts (base SUBTOTAL: M, or I for 22 and 137).
-- Errors: 3 the interface does not exist for the type, 4 no local proposal for the NIIF pass, 5 the
-- document, 10-15 an account (AGREGUE_LINEA_CONTABLE), 20 unbalanced (TERMINE_CONTABILIZACION).
create or alter procedure CONTABILICE_COMPRA (TIPO integer, ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare DOC integer;
declare MODO char(1);
declare TIPOERR integer;
declare TICO varchar(3);
declare PRCO varchar(4);
declare R_CENTRO char(1);
declare PROY varchar(4);
declare CENT varchar(4);
declare SUBC varchar(4);
declare R_INV char(1);
declare C_INV varchar(20);
declare R_PROV char(1);
declare C_PROV varchar(20);
declare C_IVA varchar(20);
declare C_CONSUMO varchar(20);
declare C_RTFTE varchar(20);
declare C_RTIVA varchar(20);
declare C_RTICA varchar(20);
declare C_RTCREE varchar(20);
declare C_PUENTE varchar(20);
declare HAY_NIIF integer;
declare PREF varchar(4);
declare NUMERO varchar(8);
declare FECHA date;
declare NIT varchar(20);
declare CONCEPTO varchar(60);
declare TOTAL numeric(15,2);
declare IVA numeric(15,2);
declare CONSUMO numeric(15,2);
declare RTFTE numeric(15,2);
declare RTIVA numeric(15,2);
declare RTICA numeric(15,2);
declare RTCREE numeric(15,2);
declare S integer;
declare E integer;
declare M numeric(18,2);
declare I numeric(18,2);
declare ARTI varchar(15);
declare VALOR numeric(18,2);
declare CTA varchar(20);
declare JUNTAS char(1);
declare ITEM integer;
declare INCC_CUENTA varchar(20);
declare INCC_BASE varchar(10);
declare INCC_PORC numeric(15,4);
declare INCC_VALOR numeric(15,2);
declare INCC_DB char(1);
declare MONTO numeric(18,2);
-- The value of the document's live stock rows per item in the book, rounded to cents, in item order, with
-- the account its goods line goes to. The rows come by the document index and are sorted (grouped on an
-- expression, so the optimizer does not walk the item index of the whole ledger).
declare procedure VALORES_COMPRA (DOC integer, ID integer, NIIF char(1), R_INV char(1), C_INV varchar(20))
  returns (ARTI varchar(15), VALOR numeric(18,2), CTA varchar(20))
as
begin
  for select m.ARTI_COD || '', round(sum(iif(:NIIF = 'S', m.MVAR_VALORNIIF, m.MVAR_VALOR)), 2),
             trim(iif(:R_INV = 'K', :C_INV, max(iif(:NIIF = 'S', f.FAIN_CTAINVNIIF, f.FAIN_CTAINV))))
        from MOVIMIENTO_ARTICULO m
        left join ARTICULO a on a.ARTI_COD = m.ARTI_COD
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
       where m.MVAR_TIPODOC = :DOC and m.MVAR_IDREF = :ID and m.MVAR_ANULADO = 'N'
       group by 1
       order by 1
        into :ARTI, :VALOR, :CTA do
    suspend;
end
begin
  ERROR = 0;
  VER = 'N';
  IDC_SALIDA = 0;
  DOC = iif(TIPO in (131, 137), 21, TIPO);
  MODO = case when TIPO in (22, 137) then 'M' when TIPO = 131 then 'D' else 'C' end;
  S = iif(TIPO = 24, -1, 1);
  TIPOERR = iif(NIIF = 'S', 1000 + TIPO, TIPO);
  if (NIIF <> 'S') then
    delete from ERRORES where ERRO_TIPODOC in (:TIPO, 1000 + :TIPO) and ERRO_IDDOC = :ID;
  select TICO_COD, PRCO_PREF, coalesce(INCO_CONFIRMAR, 'N'), INCO_CENTRO, INCO_CODPROY, INCO_CODCENT, INCO_CODSUBC,
         coalesce(INCO_INVENTARIO, 'A'), INCO_CTAINVENTARIO, coalesce(INCO_PROVEEDOR, 'T'), INCO_CTAPROVEEDOR, INCO_CTAIVA,
         INCO_CTACONSUMO, INCO_CTARTFTE, INCO_CTARTIVA, INCO_CTARTICA, INCO_CTARTCREE, INCO_CTAPUENTE
    from INTERFAZ_COMPRAS where INCO_ID = :IDINTER and TIDO_COD = :TIPO
    into :TICO, :PRCO, :VER, :R_CENTRO, :PROY, :CENT, :SUBC, :R_INV, :C_INV, :R_PROV, :C_PROV, :C_IVA, :C_CONSUMO,
         :C_RTFTE, :C_RTIVA, :C_RTICA, :C_RTCREE, :C_PUENTE;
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
  execute procedure DATOS_CONTABLES_COMPRA(:DOC, :ID, :TIPOERR)
    returning_values :ERROR, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :TOTAL, :IVA, :CONSUMO, :RTFTE, :RTIVA, :RTICA, :RTCREE;
  if (ERROR > 0) then
  begin
    if (NIIF = 'S' and IDC > 0) then
      delete from CONTABILIZACION where CNTB_ID = :IDC;
    suspend;
    exit;
  end
  if (TIPO = 131) then
    CONCEPTO = substring('Importación ' || CONCEPTO from 1 for 60);
  else if (TIPO = 137) then
    CONCEPTO = substring('Cierre importación ' || CONCEPTO from 1 for 60);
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
    -- The NIIF book's accounts: none without the interface's NIIF row.
    HAY_NIIF = 0;
    R_INV = 'A'; C_INV = null; C_PROV = null; C_IVA = null; C_CONSUMO = null; C_RTFTE = null; C_RTIVA = null; C_RTICA = null;
    C_RTCREE = null; C_PUENTE = null;
    select 1, coalesce(INCO_INVENTARIO, 'A'), INCO_CTAINVENTARIO, INCO_CTAPROVEEDOR, INCO_CTAIVA, INCO_CTACONSUMO, INCO_CTARTFTE,
           INCO_CTARTIVA, INCO_CTARTICA, INCO_CTARTCREE, INCO_CTAPUENTE
      from INTERFAZ_COMPRAS_NIIF where INCO_ID = :IDINTER
      into :HAY_NIIF, :R_INV, :C_INV, :C_PROV, :C_IVA, :C_CONSUMO, :C_RTFTE, :C_RTIVA, :C_RTICA, :C_RTCREE, :C_PUENTE;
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
    if (R_CENTRO = 'P') then
      select PREF_PROY, PREF_CENTRO, PREF_SUBC from PREFIJOS where TIDO_COD = :DOC and PREF_PRE = :PREF
        into :PROY, :CENT, :SUBC;
    M = TOTAL - IVA - CONSUMO;
    I = 0;
    -- The goods per item, from the document's stock rows (an invoice's and a remission's come in, a
    -- return's go out). When every account they go to is fit (the usual case) they are written in one
    -- statement; otherwise one by one, so that each refused line is named.
    if (MODO in ('C', 'M')) then
    begin
      JUNTAS = 'S';
      for select CTA, sum(VALOR) from VALORES_COMPRA(:DOC, :ID, :NIIF, :R_INV, :C_INV) group by 1
          into :CTA, :VALOR do
      begin
        I = I + VALOR;
        if (JUNTAS = 'S') then
        begin
          execute procedure CUENTA_APTA(:NIIF, :CTA, :NIT, :PROY, :CENT, :SUBC) returning_values :E;
          if (E <> 0) then JUNTAS = 'N';
        end
      end
      if (JUNTAS = 'S') then
      begin
        ITEM = ULTIMO_ITEM_CONTABLE(IDC, NIIF);
        insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_PROY, CNDE_CENTRO, CNDE_SUBC,
                                         CNDE_CONC, CNDE_REF, CNDE_BASE, CNDE_PORC, CNDE_DEBITOS, CNDE_CREDITOS, CNDE_ARTICULO)
          select :IDC, :ITEM + l.N, l.CTA, nullif(:NIT, ''), nullif(:PROY, ''), nullif(:CENT, ''), nullif(:SUBC, ''),
                 substring('Inventario ' || l.ARTI from 1 for 60), :NUMERO, 0, 0,
                 iif(l.VALOR > 0, l.VALOR, 0), iif(l.VALOR > 0, 0, -l.VALOR), nullif(l.ARTI, '')
            from (select d.ARTI, d.VALOR, d.CTA, row_number() over (order by d.ARTI) N
                    from VALORES_COMPRA(:DOC, :ID, :NIIF, :R_INV, :C_INV) d
                   where d.VALOR <> 0) l;
        rdb$set_context('USER_TRANSACTION', 'VQ_ITEM_' || IDC || iif(NIIF = 'S', 'N', 'L'), ITEM + row_count);
      end
      else
        for select ARTI, VALOR, CTA from VALORES_COMPRA(:DOC, :ID, :NIIF, :R_INV, :C_INV)
            into :ARTI, :VALOR, :CTA do
        begin
          execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CTA, :NIT, :PROY, :CENT, :SUBC, 'Inventario ' || :ARTI,
                 :NUMERO, 0, 0, :VALOR, 0, :ARTI) returning_values :E;
          ERROR = ERROR + E;
        end
    end
    if (MODO = 'M') then
    begin
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_PUENTE, :NIT, :PROY, :CENT, :SUBC, 'Mercancía recibida sin facturar',
             :NUMERO, 0, 0, 0, :I, null) returning_values :E;
      ERROR = ERROR + E;
    end
    else
    begin
      if (R_PROV = 'T') then
        C_PROV = coalesce((select first 1 g.GRPR_CTAPROV from PROVEEDORES p join GRUPOS_PROVEEDORES g on g.GRPR_COD = p.GRPR_COD
                            where p.TERC_NIT = :NIT and coalesce(g.GRPR_CTAPROV, '') <> ''), C_PROV);
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_PUENTE, :NIT, :PROY, :CENT, :SUBC,
             iif(:MODO = 'D', 'Mercancía en tránsito', 'Mercancía recibida sin facturar'), :NUMERO, 0, 0,
             iif(:MODO = 'D', :S * :M, :S * :M - :I), 0, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_IVA, :NIT, :PROY, :CENT, :SUBC, 'I.V.A.', :NUMERO,
             :M, 0, :S * :IVA, 0, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_CONSUMO, :NIT, :PROY, :CENT, :SUBC, 'Impoconsumo', :NUMERO,
             :M, 0, :S * :CONSUMO, 0, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTFTE, :NIT, :PROY, :CENT, :SUBC, 'Retención en la fuente', :NUMERO,
             :M, 0, 0, :S * :RTFTE, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTIVA, :NIT, :PROY, :CENT, :SUBC, 'Retención de I.V.A.', :NUMERO,
             :IVA, 0, 0, :S * :RTIVA, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTICA, :NIT, :PROY, :CENT, :SUBC, 'Retención de I.C.A.', :NUMERO,
             :M, 0, 0, :S * :RTICA, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_RTCREE, :NIT, :PROY, :CENT, :SUBC, 'Retención CREE', :NUMERO,
             :M, 0, 0, :S * :RTCREE, null) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_PROV, :NIT, :PROY, :CENT, :SUBC, :CONCEPTO, :NUMERO,
             0, 0, 0, :S * (:TOTAL - :RTFTE - :RTIVA - :RTICA - :RTCREE), null) returning_values :E;
      ERROR = ERROR + E;
    end
    -- Additional accounts.
    for select INCC_CUENTA, upper(coalesce(INCC_BASE, 'SUBTOTAL')), coalesce(INCC_PORC, 0), coalesce(INCC_VALOR, 0),
               coalesce(INCC_DB, 'S')
          from INTERFAZ_COMPRAS_CTAS where INCO_ID = :IDINTER and (:NIIF <> 'S' or INCC_CN = 'S')
         order by INCC_ITEM
          into :INCC_CUENTA, :INCC_BASE, :INCC_PORC, :INCC_VALOR, :INCC_DB do
    begin
      MONTO = case INCC_BASE when 'IVA' then IVA when 'CONSUMO' then CONSUMO when 'TOTAL' then TOTAL
                             else iif(:MODO = 'M', :I, :M) end;
      MONTO = round(abs(MONTO) * INCC_PORC / 100, 2) + INCC_VALOR;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :INCC_CUENTA, :NIT, :PROY, :CENT, :SUBC, :CONCEPTO, :NUMERO,
             iif(:MODO = 'M', :I, :M), :INCC_PORC, iif(:INCC_DB = 'S', :MONTO, 0), iif(:INCC_DB = 'S', 0, :MONTO), null)
        returning_values :E;
      ERROR = ERROR + E;
    end
  end
  select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

-- The entry points the program calls (docs/contabilidad.md): the local pass, then the NIIF pass on the
-- local pass's proposal. Each asks first whether the user may post the kind.
create or alter procedure CONTABIL_FACTCOMP (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(21)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_COMPRA(21, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_FACTCOMP_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(21)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_COMPRA(21, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_REMIPROV (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(22)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_COMPRA(22, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_REMIPROV_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(22)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_COMPRA(22, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_DEVOLCOMP (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(24)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_COMPRA(24, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_DEVOLCOMP_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(24)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_COMPRA(24, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

-- An import invoice (a purchase invoice posted under type 131 with an interface of that type): what is
-- owed, the taxes and the withholdings, the goods to the bridge (in transit). Local book only.
create or alter procedure CONTABIL_FACTCOMP_INT (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(131)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_COMPRA(131, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

-- The closing of an import invoice (type 137): its goods, at their stock value, out of the bridge (in
-- transit) into inventory. Local book only.
create or alter procedure CONTABIL_CIERRE_COMP_INT (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(137)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_COMPRA(137, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

set term ; ^
