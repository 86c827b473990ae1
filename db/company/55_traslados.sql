-- Transfers between warehouses (document type 13): goods that leave one warehouse (BODE_COD) and enter
-- another (TRAN_BODDES) under one number. docs/traslados.md tells how a transfer reaches the stock
-- ledger, and what annulling or deleting it undoes.

create sequence GEN_TRANSFER;

-- One row per transfer. TRAN_ID above 0 is a registered transfer; 0 or below is a draft of the user in
-- TRAN_USUARIO (left by an interrupted save). Drafts have no effect on stock, numbering or the books.
-- TRAN_CONFIRMA 'S': the destination confirmed the delivery (it decides only the copy to the
-- destination's stock company; in this company a registered transfer moves both warehouses).
create table TRASFERENCIAS (
  TRAN_ID         integer not null,
  TIDO_COD        integer default 13 not null,
  PREF_PRE        varchar(4) not null,
  TRAN_NUMERO     varchar(6) not null,
  TRAN_FECHA      date not null,
  BODE_COD        char(2) not null,
  TRAN_BODDES     char(2),
  TRAN_REFER      D_BUSQUEDA_30,
  TRAN_CONC       D_BUSQUEDA_60,
  TERC_NIT        varchar(20),
  TRAN_IMPTOS     char(1) default 'N',
  TRAN_CONFIRMA   char(1) default 'N' not null,
  TRAN_LOTEANT    char(1) default 'N',
  TRAN_ORDEN      varchar(60),
  TRAN_ORDENID    integer,
  TRAN_CONSOLIDA  integer,
  TRAN_OBS        blob sub_type text,
  TRAN_ANULADO    char(1) default 'N' not null,
  TRAN_TRANSMIT   char(1) default 'N',
  NUMOK           char(1) default 'N',
  TRAN_USUARIO    varchar(10),
  constraint PK_TRASFERENCIAS primary key (TRAN_ID),
  constraint CK_TRASFERENCIAS_ANULADO check (TRAN_ANULADO in ('S', 'N')),
  constraint CK_TRASFERENCIAS_CONFIRMA check (TRAN_CONFIRMA in ('S', 'N')),
  -- A registered transfer moves goods between two different warehouses.
  constraint CK_TRASFERENCIAS_BODEGAS check (TRAN_ID <= 0 or (TRAN_BODDES is not null and TRAN_BODDES <> BODE_COD))
);

-- A number is used once per prefix among registered transfers (drafts are left out: NULL keys do not
-- collide in a unique index).
create unique index UX_TRASFERENCIAS_NUMERO on TRASFERENCIAS
  computed by (iif(TRAN_ID > 0, PREF_PRE || '-' || TRAN_NUMERO, null));
create index IX_TRASFERENCIAS_PREFIJO_NUMERO on TRASFERENCIAS (PREF_PRE, TRAN_NUMERO);
create index IX_TRASFERENCIAS_FECHA on TRASFERENCIAS (TRAN_FECHA);
create index IX_TRASFERENCIAS_DESTINO on TRASFERENCIAS (TRAN_BODDES);

-- The lines go with their transfer: a new id reaches them, deleting the transfer deletes them. Every
-- line leaves the header's origin and enters its destination; TRAS_LOTEDES is the lot it enters.
create table TRASFERENCIAS_DETALLE (
  TRAN_ID         integer not null,
  TRAS_ITEM       integer not null,
  TRAS_CODBAR     varchar(15),
  ARTI_COD        varchar(15) not null,
  TRAS_DESC       varchar(255),
  TRAS_CANT       numeric(18,4) default 0,
  TRAS_UNIDAD     varchar(8),
  TRAS_FACTOR     numeric(18,4) default 1,
  TRAS_LOTE       varchar(15),
  TRAS_LOTEDES    varchar(15),
  TRAS_COSTO      numeric(15,2) default 0,
  TRAS_IVAPORC    numeric(15,2) default 0,
  TRAS_IVAMONTO   numeric(15,2) default 0,
  TRAS_CONSUMO    numeric(15,2) default 0,
  TRAS_TOTAL      numeric(15,2) default 0,
  TRAS_OBS        blob sub_type text,
  TRAS_ANULADO    char(1) default 'N' not null,
  TRAS_TRANSMIT   char(1) default 'N',
  TRAS_CONFIRMA   char(1) default 'N',
  constraint PK_TRASFERENCIAS_DETALLE primary key (TRAN_ID, TRAS_ITEM),
  constraint FK_TRASFERENCIAS_DETALLE foreign key (TRAN_ID) references TRASFERENCIAS (TRAN_ID)
    on update cascade on delete cascade
);

create index IX_TRASFERENCIAS_DETALLE_ARTI on TRASFERENCIAS_DETALLE (ARTI_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_TRANSFER
returns (ID integer)
as
begin
  ID = gen_id(GEN_TRANSFER, 1);
  -- An id that stock rows of transfers already carry (rows loaded without their transfer) is passed
  -- over: a new transfer never takes rows that are not its own.
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13 and MVAR_IDREF = :ID)) do
    ID = gen_id(GEN_TRANSFER, 1);
end^

-- The ids of new transfers start past every id the stock rows of transfers and the transfers carry.
execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13), 0),
               coalesce((select max(TRAN_ID) from TRASFERENCIAS), 0));
  if (N > gen_id(GEN_TRANSFER, 0)) then
    N = gen_id(GEN_TRANSFER, N - gen_id(GEN_TRANSFER, 0));
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- How a transfer reaches the stock ledger. Only registered transfers count; drafts touch nothing. Each
-- line of a registered transfer that is not annulled is two ledger rows under the line number: the
-- base units leave the origin at the item's average ('P'), then enter the destination at exactly the
-- unit cost and value the first row left at ('T'), so the item's quantity, value and average are as
-- they were. The confirmation of the delivery changes nothing here.

set term ^ ;

-- Brings the two ledger rows of one line of a registered transfer in step with the line. ITEM_ANTES is
-- the line number its rows have; null for a line new to the ledger. A line of an annulled transfer is
-- left as the annulment left it. A changed line loses its rows and gets them again as a pair (the
-- entering row must follow its partner); a line that no longer moves stock keeps none.
create or alter procedure ASIENTE_LINEA_TRASLADO (
  ID integer, ITEM_ANTES integer, ITEM integer, ARTI varchar(15), LOTE varchar(15), LOTEDES varchar(15),
  CANT numeric(18,4), FACTOR numeric(18,4), ANULADO char(1))
as
declare FECHA date;
declare NIT varchar(20);
declare ORIGEN char(2);
declare DESTINO char(2);
declare ANULADA char(1);
declare CANTIDAD numeric(18,4);
declare VENCE date;
declare CONS bigint;
declare U numeric(18,4);
begin
  select TRAN_FECHA, TERC_NIT, BODE_COD, TRAN_BODDES, TRAN_ANULADO from TRASFERENCIAS where TRAN_ID = :ID
    into :FECHA, :NIT, :ORIGEN, :DESTINO, :ANULADA;
  if (row_count = 0 or ANULADA <> 'N') then
    exit;
  CANTIDAD = PRODUCTO_4(coalesce(CANT, 0), coalesce(nullif(FACTOR, 0), 1));
  if (ITEM_ANTES is not null) then
    execute procedure BORRE_MOVIMIENTO(13, :ID, :ITEM_ANTES);
  if (coalesce(ANULADO, 'N') <> 'N' or CANTIDAD = 0) then
    exit;
  if (CANTIDAD < 0) then
    exception E_INVENTARIO 'La cantidad trasladada del artículo ' || ARTI || ' no puede ser negativa.';
  LOTE = coalesce(trim(LOTE), '');
  LOTEDES = coalesce(nullif(trim(LOTEDES), ''), LOTE);
  if (LOTE <> '') then
    select LOTE_VENCE from LOTES where ARTI_COD = :ARTI and LOTE_NRO = :LOTE into :VENCE;
  execute procedure GRABE_MOVIMIENTO(13, :ID, :ITEM, :ARTI, :ORIGEN, :LOTE, null, :NIT, :FECHA, -:CANTIDAD, null, null, 'P')
    returning_values :CONS, :U, :U, :U, :U;
  -- An item that keeps no stock wrote nothing, and its entering side has nothing to follow.
  if (CONS is not null) then
    execute procedure GRABE_MOVIMIENTO(13, :ID, :ITEM, :ARTI, :DESTINO, :LOTEDES, :VENCE, :NIT, :FECHA, :CANTIDAD, null,
                                       null, 'T')
      returning_values :CONS, :U, :U, :U, :U;
end^

create or alter trigger TRASFERENCIAS_DETALLE_AI for TRASFERENCIAS_DETALLE active after insert position 0 as
begin
  if (new.TRAN_ID > 0) then
    execute procedure ASIENTE_LINEA_TRASLADO(new.TRAN_ID, null, new.TRAS_ITEM, new.ARTI_COD, new.TRAS_LOTE, new.TRAS_LOTEDES,
                                             new.TRAS_CANT, new.TRAS_FACTOR, new.TRAS_ANULADO);
end^

create or alter trigger TRASFERENCIAS_DETALLE_AU for TRASFERENCIAS_DETALLE active after update position 0 as
begin
  if (old.TRAN_ID <= 0 and new.TRAN_ID <= 0) then
    exit;
  if (old.TRAN_ID is distinct from new.TRAN_ID) then
  begin
    if (old.TRAN_ID > 0) then
      execute procedure BORRE_MOVIMIENTO(13, old.TRAN_ID, old.TRAS_ITEM);
    -- The lines of a draft that gets its id reach the ledger from the transfer (TRASFERENCIAS_AU).
    if (new.TRAN_ID > 0 and old.TRAN_ID <= 0 and
        TRANSACCION_MARCADA('REGISTRA_TRASLADO', new.TRAN_ID)) then
      exit;
    if (new.TRAN_ID > 0) then
      execute procedure ASIENTE_LINEA_TRASLADO(new.TRAN_ID, null, new.TRAS_ITEM, new.ARTI_COD, new.TRAS_LOTE,
                                               new.TRAS_LOTEDES, new.TRAS_CANT, new.TRAS_FACTOR, new.TRAS_ANULADO);
    exit;
  end
  -- Only what moves stock reaches the ledger (costs, taxes, notes and the confirmation do not).
  if (new.TRAS_ITEM is distinct from old.TRAS_ITEM or new.ARTI_COD is distinct from old.ARTI_COD or
      new.TRAS_LOTE is distinct from old.TRAS_LOTE or new.TRAS_LOTEDES is distinct from old.TRAS_LOTEDES or
      new.TRAS_CANT is distinct from old.TRAS_CANT or new.TRAS_FACTOR is distinct from old.TRAS_FACTOR or
      new.TRAS_ANULADO is distinct from old.TRAS_ANULADO) then
    execute procedure ASIENTE_LINEA_TRASLADO(new.TRAN_ID, old.TRAS_ITEM, new.TRAS_ITEM, new.ARTI_COD, new.TRAS_LOTE,
                                             new.TRAS_LOTEDES, new.TRAS_CANT, new.TRAS_FACTOR, new.TRAS_ANULADO);
end^

create or alter trigger TRASFERENCIAS_DETALLE_AD for TRASFERENCIAS_DETALLE active after delete position 0 as
begin
  if (old.TRAN_ID > 0 and
      not TRANSACCION_MARCADA('BORRA_TRASLADO', old.TRAN_ID)) then
    execute procedure BORRE_MOVIMIENTO(13, old.TRAN_ID, old.TRAS_ITEM);
end^

-- A registered transfer keeps its id; an annulment is never undone; a confirmation is never taken
-- back, and an annulled transfer is not confirmed.
create or alter trigger TRASFERENCIAS_BU for TRASFERENCIAS active before update position 0 as
begin
  if (old.TRAN_ID <= 0 and new.TRAN_ID > 0) then
    execute procedure MARQUE_TRANSACCION('REGISTRA_TRASLADO', new.TRAN_ID);
  if (old.TRAN_ID > 0 and new.TRAN_ID is distinct from old.TRAN_ID) then
    exception E_INVENTARIO 'El traslado ' || old.PREF_PRE || old.TRAN_NUMERO || ' ya está registrado y no puede cambiar de identificación.';
  if (old.TRAN_ID > 0 and old.TRAN_ANULADO = 'S' and new.TRAN_ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'El traslado ' || old.PREF_PRE || old.TRAN_NUMERO || ' está anulado y no puede recuperarse.';
  if (old.TRAN_ID > 0 and old.TRAN_CONFIRMA = 'S' and new.TRAN_CONFIRMA is distinct from 'S') then
    exception E_INVENTARIO 'La entrega del traslado ' || old.PREF_PRE || old.TRAN_NUMERO || ' ya fue confirmada.';
  if (old.TRAN_ID > 0 and old.TRAN_ANULADO = 'S' and old.TRAN_CONFIRMA = 'N' and new.TRAN_CONFIRMA = 'S') then
    exception E_INVENTARIO 'El traslado ' || old.PREF_PRE || old.TRAN_NUMERO || ' ya no puede confirmarse.';
end^

-- (Not in the owner's bulk load, which writes the headers of the documents it loads and moves the
-- prefixes once at its end.)
create or alter trigger TRASFERENCIAS_AI for TRASFERENCIAS active after insert position 0 as
begin
  if (new.TRAN_ID > 0 and not CARGA_MASIVA()) then
    execute procedure REGISTRE_DOCUMENTO(13, new.TRAN_ID, new.PREF_PRE, new.TRAN_NUMERO);
end^

create or alter trigger TRASFERENCIAS_AU for TRASFERENCIAS active after update position 0 as
declare ITEM integer;
declare ARTI varchar(15);
declare LOTE varchar(15);
declare LOTEDES varchar(15);
declare CANT numeric(18,4);
declare FACTOR numeric(18,4);
declare ANULADO char(1);
begin
  if (new.TRAN_ID <= 0) then
    exit;
  if (old.TRAN_ID <= 0) then
  begin
    -- A draft registered: audit, numbering, and its lines reach the ledger in item-code order, read
    -- under either id (the key change may reach them before or after this trigger).
    execute procedure REGISTRE_DOCUMENTO(13, new.TRAN_ID, new.PREF_PRE, new.TRAN_NUMERO);
    for select TRAS_ITEM, ARTI_COD, TRAS_LOTE, TRAS_LOTEDES, TRAS_CANT, TRAS_FACTOR, TRAS_ANULADO
          from TRASFERENCIAS_DETALLE where TRAN_ID in (old.TRAN_ID, new.TRAN_ID)
          order by ARTI_COD, TRAS_ITEM
          into :ITEM, :ARTI, :LOTE, :LOTEDES, :CANT, :FACTOR, :ANULADO do
      execute procedure ASIENTE_LINEA_TRASLADO(new.TRAN_ID, null, :ITEM, :ARTI, :LOTE, :LOTEDES, :CANT, :FACTOR, :ANULADO);
    exit;
  end
  if (old.TRAN_ANULADO = 'N' and new.TRAN_ANULADO = 'S') then
  begin
    -- The annulment: both warehouses come back, the voucher goes, the audit trail says so.
    execute procedure ANULE_MOVIMIENTO(13, new.TRAN_ID, null);
    execute procedure ANULE_CONTABILIZACION(13, new.TRAN_ID);
    execute procedure GRABE_AUDITORIA(13, new.TRAN_ID, 'A', new.PREF_PRE || new.TRAN_NUMERO);
    exit;
  end
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.TRAN_NUMERO is distinct from old.TRAN_NUMERO) then
    execute procedure AVANCE_PREFIJO(13, new.PREF_PRE, new.TRAN_NUMERO);
  -- The date, third party or either warehouse of a saved transfer changed: every line's rows follow,
  -- in item-code order.
  if (new.TRAN_ANULADO = 'N' and (new.TRAN_FECHA is distinct from old.TRAN_FECHA or
                                  new.TERC_NIT is distinct from old.TERC_NIT or
                                  new.BODE_COD is distinct from old.BODE_COD or
                                  new.TRAN_BODDES is distinct from old.TRAN_BODDES)) then
    for select TRAS_ITEM, ARTI_COD, TRAS_LOTE, TRAS_LOTEDES, TRAS_CANT, TRAS_FACTOR, TRAS_ANULADO
          from TRASFERENCIAS_DETALLE where TRAN_ID = new.TRAN_ID
          order by ARTI_COD, TRAS_ITEM
          into :ITEM, :ARTI, :LOTE, :LOTEDES, :CANT, :FACTOR, :ANULADO do
      execute procedure ASIENTE_LINEA_TRASLADO(new.TRAN_ID, :ITEM, :ITEM, :ARTI, :LOTE, :LOTEDES, :CANT, :FACTOR, :ANULADO);
end^

create or alter trigger TRASFERENCIAS_BD for TRASFERENCIAS active before delete position 0 as
begin
  if (old.TRAN_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_TRASLADO', old.TRAN_ID);
end^

create or alter trigger TRASFERENCIAS_AD for TRASFERENCIAS active after delete position 0 as
begin
  if (old.TRAN_ID > 0) then
  begin
    execute procedure BORRE_MOVIMIENTO(13, old.TRAN_ID, null);
    execute procedure ANULE_CONTABILIZACION(13, old.TRAN_ID);
    execute procedure GRABE_AUDITORIA(13, old.TRAN_ID, 'D', old.PREF_PRE || old.TRAN_NUMERO);
  end
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- Posting of a transfer (docs/contabilidad.md, "What a transfer posts"). A transfer's ledger rows add
-- up to nothing per item (what leaves the origin enters the destination at the same value), so it
-- posts its two sides on one proposal per book: the leaving rows as a decrease (inventory credited,
-- the interface's total account debited) and the entering rows as an increase (inventory debited,
-- the total account credited). The total account (goods in transit) nets to 0 and each book gets one
-- balanced voucher with lines. VAT and consumption tax of the lines go with both sides; a tax the
-- interface does not post (its rule 'N') is passed as 0: the goods move at cost, nothing is owed.

set term ^ ;

-- The header values and tax totals both books post with; ERROR 1 (with its error row) when the
-- transfer cannot be posted (it does not exist, is a draft or is annulled).
create or alter procedure DATOS_CONTABLES_TRASLADO (ID integer, TIPOERR integer)
returns (ERROR integer, PREF varchar(4), NUMERO varchar(6), FECHA date, NIT varchar(20), CONCEPTO varchar(60),
         IVA numeric(15,2), CONSUMO numeric(15,2))
as
declare IMPTOS char(1);
declare ANULADO char(1);
begin
  ERROR = 0;
  select PREF_PRE, TRAN_NUMERO, TRAN_FECHA, TERC_NIT, TRAN_CONC, TRAN_IMPTOS, TRAN_ANULADO from TRASFERENCIAS
    where TRAN_ID = :ID and TRAN_ID > 0
    into :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :IMPTOS, :ANULADO;
  if (row_count = 0 or ANULADO <> 'N') then
  begin
    if (TIPOERR = 13) then
      delete from ERRORES where ERRO_TIPODOC in (13, 1013) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'El traslado no existe.', 'El traslado ' || :PREF || :NUMERO || ' está anulado.');
    ERROR = 1;
    exit;
  end
  if (coalesce(trim(CONCEPTO), '') = '') then
    CONCEPTO = 'Traslado ' || PREF || NUMERO;
  -- The consumption tax of a line as the lines compute it: factor x quantity x tax per unit when costs
  -- are before taxes, quantity x tax per unit otherwise.
  select coalesce(sum(TRAS_IVAMONTO), 0),
         coalesce(sum(iif(coalesce(:IMPTOS, 'N') = 'N',
                          PRODUCTO_4(PRODUCTO_4(coalesce(TRAS_CANT, 0), coalesce(nullif(TRAS_FACTOR, 0), 1)), coalesce(TRAS_CONSUMO, 0)),
                          PRODUCTO_4(coalesce(TRAS_CANT, 0), coalesce(TRAS_CONSUMO, 0)))), 0)
    from TRASFERENCIAS_DETALLE where TRAN_ID = :ID and TRAS_ANULADO = 'N'
    into :IVA, :CONSUMO;
end^

-- Posts a transfer to one book: NIIF 'N' the local one, 'S' the NIIF one on the proposal IDC the local
-- posting made. The leaving side first, then the entering side (which takes the interface's additional
-- accounts, once); one end of the pass checks the book balanced.
create or alter procedure CONTABILICE_TRASLADO (ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare PREF varchar(4);
declare NUMERO varchar(6);
declare FECHA date;
declare NIT varchar(20);
declare CONCEPTO varchar(60);
declare IVA numeric(15,2);
declare CONSUMO numeric(15,2);
declare R_IVA char(1);
declare R_CONS char(1);
declare E integer;
begin
  VER = 'N';
  IDC_SALIDA = 0;
  execute procedure DATOS_CONTABLES_TRASLADO(:ID, iif(:NIIF = 'S', 1013, 13))
    returning_values :ERROR, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :IVA, :CONSUMO;
  if (ERROR = 0) then
  begin
    -- The taxes this book's interface does not post are left out (0).
    if (NIIF = 'S') then
      select ININ_IVAV, ININ_CONSUMO from INTERFAZ_INVENTARIO_NIIF where ININ_ID = :IDINTER
        into :R_IVA, :R_CONS;
    else
      select ININ_IVAV, ININ_CONSUMO from INTERFAZ_INVENTARIO where ININ_ID = :IDINTER and TIDO_COD = 13
        into :R_IVA, :R_CONS;
    if (coalesce(R_IVA, 'N') = 'N') then
      IVA = 0;
    if (coalesce(R_CONS, 'N') = 'N') then
      CONSUMO = 0;
    execute procedure ABRA_CONTABILIZACION_INVENTARIO(13, :ID, :IDINTER, :NIIF, iif(:NIIF = 'S', :IDC, 0), :PREF, :NUMERO,
                                                      :FECHA, :CONCEPTO)
      returning_values :ERROR, :VER, :IDC_SALIDA;
    if (ERROR = 0) then
    begin
      IDC = IDC_SALIDA;
      execute procedure CONTABILICE_LINEAS_INVENTARIO(13, :ID, :IDINTER, :NIIF, :IDC, :PREF, :NUMERO, :NIT, :CONCEPTO,
                                                      :IVA, :CONSUMO, -1, 'N')
        returning_values :E;
      execute procedure CONTABILICE_LINEAS_INVENTARIO(13, :ID, :IDINTER, :NIIF, :IDC, :PREF, :NUMERO, :NIT, :CONCEPTO,
                                                      :IVA, :CONSUMO, 1, 'S')
        returning_values :E;
      select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
    end
  end
  suspend;
end^

create or alter procedure CONTABIL_TRASLAMERCANCIA (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(13)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_TRASLADO(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_TRASMERC_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(13)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_TRASLADO(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^

-- ===================================================================================================
-- The transfer's print rows.

set term ^ ;

-- The transfer ID as its print screen draws it: one row per line, in line order, with the transfer's
-- own columns repeated on every row: both warehouses (origin and destination, code and name), the third
-- party's NIT and name. Every amount at cost is the one stored with the line when the transfer was saved
-- (cost, VAT, total), so the print says what the screen, the ledger and the voucher say; the line's
-- total holds its VAT and never its consumption tax, which is the tax per base unit times the base
-- quantity (factor times quantity). Beside them, the line at the last purchase cost at the transfer's
-- date in the line's unit (ULTCOSTO, rounded to two decimals; 0 for an item never bought), worked out
-- by the line's own rule at that cost: costs without taxes (TRAN_IMPTOS 'N') add the VAT on the value
-- less the consumption tax, costs with taxes hold it. BODITEM is the origin, where every line leaves
-- from. A transfer without lines answers one row with its own columns and empty line columns; an id
-- that is not a transfer answers none.
create or alter procedure IMPR_TRASFERENCIA (ID integer)
returns (
  PREF        varchar(4),
  NUMERO      varchar(6),
  FECHA       date,
  CONCEPTO    varchar(60),
  REFER       varchar(60),
  CODBODORI   char(2),
  NOMBODORI   varchar(40),
  CODBODDES   char(2),
  NOMBODDES   varchar(40),
  NIT         varchar(20),
  NOMTERC     varchar(60),
  ITEM        integer,
  ARTICULO    varchar(15),
  CODBAR      varchar(15),
  ARTIDES     varchar(255),
  CANT        numeric(18,4),
  UNIDAD      varchar(8),
  BODITEM     char(2),
  LOTE        varchar(15),
  COSTO       numeric(15,2),
  ULTCOSTO    numeric(15,2),
  PRECIO      numeric(15,2),
  IVAPORC     numeric(15,2),
  IVAMONTO    numeric(15,2),
  IVAMONTOU   numeric(15,2),
  CONSUMO     numeric(15,2),
  TOTAL       numeric(15,2),
  TOTALULT    numeric(15,2),
  COSTOMASIVAITEM numeric(15,2),
  TOTALDOC    numeric(15,2),
  TOTALDOCULT numeric(15,2),
  IVATOTAL    numeric(15,2),
  IVATOTALULT numeric(15,2),
  CONSUMODOC  numeric(15,2),
  TOTALMASIMP numeric(15,2),
  PESOUNIT    numeric(18,4),
  PESOTOT     numeric(18,4),
  VOLUMUNIT   numeric(18,4),
  VOLUMTOT    numeric(18,4),
  OBS         blob sub_type text)
as
declare variable HAY integer;
declare variable IMPTOS char(1);
declare variable FACTOR numeric(18,4);
declare variable BASECANT numeric(18,4);
declare variable CONSUMOUNIT numeric(15,2);
declare variable PESO numeric(18,4);
declare variable VOLUMEN numeric(18,4);
declare variable PRECIOBASE numeric(15,2);
declare variable FACPRE numeric(18,4);

  -- One line at the last cost: the cost of one unit of the line's unit at the date, the line's VAT and
  -- its total at it, by the line's rule (IMPTOS 'N': the total is the value plus the VAT; otherwise the
  -- value holds the VAT). The consumption tax (CONS, the line's) is out of the VAT's base in both.
  declare procedure A_ULTIMO_COSTO (ARTI varchar(15), FECHA date, UNIDAD varchar(8), CANT numeric(18,4),
                                    IVAPORC numeric(15,2), CONS numeric(15,2), IMPTOS char(1))
  returns (ULTCOSTO numeric(15,2), IVAMONTOU numeric(15,2), TOTALULT numeric(15,2))
  as
  declare variable UCOSTO numeric(18,4);
  declare variable BASEU numeric(18,4);
  begin
    UCOSTO = null;
    if (ARTI is not null) then
      select UCOSTO from ULTIMO_COSTO(:ARTI, :FECHA, :UNIDAD) into :UCOSTO;
    ULTCOSTO = cast(coalesce(UCOSTO, 0) as numeric(15,2));
    BASEU = PRODUCTO_4(ULTCOSTO, coalesce(CANT, 0));
    if (coalesce(IMPTOS, 'N') = 'N') then
    begin
      IVAMONTOU = cast((BASEU - coalesce(CONS, 0)) * coalesce(IVAPORC, 0) / 100 as numeric(15,2));
      TOTALULT = cast(BASEU as numeric(15,2)) + IVAMONTOU;
    end
    else
    begin
      TOTALULT = cast(BASEU as numeric(15,2));
      IVAMONTOU = cast((BASEU - coalesce(CONS, 0)) * coalesce(IVAPORC, 0) / (100 + coalesce(IVAPORC, 0))
                       as numeric(15,2));
    end
    suspend;
  end

begin
  HAY = 0;
  for select t.PREF_PRE, t.TRAN_NUMERO, t.TRAN_FECHA, t.TRAN_CONC, t.TRAN_REFER, t.BODE_COD, o.BODE_NOM,
             t.TRAN_BODDES, d.BODE_NOM, t.TERC_NIT, c.TERC_NOM, coalesce(t.TRAN_IMPTOS, 'N'), t.TRAN_OBS
        from TRASFERENCIAS t
        left join BODEGA o on o.BODE_COD = t.BODE_COD
        left join BODEGA d on d.BODE_COD = t.TRAN_BODDES
        left join TERCEROS c on c.TERC_NIT = t.TERC_NIT
       where t.TRAN_ID = :ID
        into :PREF, :NUMERO, :FECHA, :CONCEPTO, :REFER, :CODBODORI, :NOMBODORI, :CODBODDES, :NOMBODDES, :NIT,
             :NOMTERC, :IMPTOS, :OBS
  do
    HAY = 1;
  if (HAY = 0) then
    exit;

  -- The transfer's totals, the same on every row: at cost, at last cost, the consumption tax, weights
  -- and volumes.
  TOTALDOC = 0;
  TOTALDOCULT = 0;
  IVATOTAL = 0;
  IVATOTALULT = 0;
  CONSUMODOC = 0;
  PESOTOT = 0;
  VOLUMTOT = 0;
  for select d.ARTI_COD, d.TRAS_UNIDAD, coalesce(d.TRAS_CANT, 0), coalesce(nullif(d.TRAS_FACTOR, 0), 1),
             coalesce(d.TRAS_IVAPORC, 0), coalesce(d.TRAS_IVAMONTO, 0), coalesce(d.TRAS_CONSUMO, 0),
             coalesce(d.TRAS_TOTAL, 0), coalesce(a.ARTI_PESO, 0),
             cast(cast(coalesce(a.ARTI_ANCHO, 0) * coalesce(a.ARTI_ALTO, 0) as numeric(18,4))
                  * coalesce(a.ARTI_LARGO, 0) as numeric(18,4))
        from TRASFERENCIAS_DETALLE d
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
       where d.TRAN_ID = :ID
        into :ARTICULO, :UNIDAD, :CANT, :FACTOR, :IVAPORC, :IVAMONTO, :CONSUMOUNIT, :TOTAL, :PESO, :VOLUMEN
  do
  begin
    BASECANT = PRODUCTO_4(FACTOR, CANT);
    CONSUMO = cast(BASECANT * CONSUMOUNIT as numeric(15,2));
    select TOTALULT, IVAMONTOU from A_ULTIMO_COSTO(:ARTICULO, :FECHA, :UNIDAD, :CANT, :IVAPORC, :CONSUMO, :IMPTOS)
      into :TOTALULT, :IVAMONTOU;
    TOTALDOC = TOTALDOC + TOTAL;
    IVATOTAL = IVATOTAL + IVAMONTO;
    CONSUMODOC = CONSUMODOC + CONSUMO;
    TOTALDOCULT = TOTALDOCULT + TOTALULT;
    IVATOTALULT = IVATOTALULT + IVAMONTOU;
    PESOTOT = PESOTOT + cast(BASECANT * PESO as numeric(18,4));
    VOLUMTOT = VOLUMTOT + cast(BASECANT * VOLUMEN as numeric(18,4));
  end
  TOTALMASIMP = TOTALDOC + CONSUMODOC;

  HAY = 0;
  for select d.TRAS_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.TRAS_CODBAR), ''), d.ARTI_COD),
             coalesce(nullif(trim(d.TRAS_DESC), ''), a.ARTI_DES), coalesce(d.TRAS_CANT, 0), d.TRAS_UNIDAD,
             coalesce(nullif(d.TRAS_FACTOR, 0), 1), d.TRAS_LOTE, coalesce(d.TRAS_COSTO, 0), coalesce(d.TRAS_IVAPORC, 0),
             coalesce(d.TRAS_IVAMONTO, 0), coalesce(d.TRAS_CONSUMO, 0), coalesce(d.TRAS_TOTAL, 0),
             coalesce(a.ARTI_PESO, 0),
             cast(cast(coalesce(a.ARTI_ANCHO, 0) * coalesce(a.ARTI_ALTO, 0) as numeric(18,4))
                  * coalesce(a.ARTI_LARGO, 0) as numeric(18,4)),
             coalesce(a.ARTI_PRECIO, 0), coalesce(u.UNAR_FACPRE, 1)
        from TRASFERENCIAS_DETALLE d
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
        left join UNIDAD_ARTICULO u on u.ARTI_COD = d.ARTI_COD and u.UNAR_UNIDAD = d.TRAS_UNIDAD
       where d.TRAN_ID = :ID
       order by d.TRAS_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :FACTOR, :LOTE, :COSTO, :IVAPORC, :IVAMONTO,
             :CONSUMOUNIT, :TOTAL, :PESO, :VOLUMEN, :PRECIOBASE, :FACPRE
  do
  begin
    HAY = 1;
    BODITEM = CODBODORI;
    BASECANT = PRODUCTO_4(FACTOR, CANT);
    CONSUMO = cast(BASECANT * CONSUMOUNIT as numeric(15,2));
    -- The stored total already holds the line's VAT.
    COSTOMASIVAITEM = TOTAL;
    select ULTCOSTO, IVAMONTOU, TOTALULT from A_ULTIMO_COSTO(:ARTICULO, :FECHA, :UNIDAD, :CANT, :IVAPORC, :CONSUMO, :IMPTOS)
      into :ULTCOSTO, :IVAMONTOU, :TOTALULT;
    -- The item's price for the line's unit.
    PRECIO = cast(PRECIOBASE * FACPRE as numeric(15,2));
    -- Weight and volume of one unit of the line's unit.
    PESOUNIT = cast(PESO * FACTOR as numeric(18,4));
    VOLUMUNIT = cast(VOLUMEN * FACTOR as numeric(18,4));
    suspend;
  end

  if (HAY = 0) then
    suspend;
end^

set term ; ^
