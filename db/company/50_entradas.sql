-- Stock entries (document type 11): goods that come into the company's warehouses. docs/entradas.md
-- tells how an entry reaches the stock ledger and the books, and what annulling or deleting it undoes.

create sequence GEN_ENTRADA;

-- One row per entry. ENTR_ID above 0 is a registered entry; 0 or below is a draft of the user in
-- ENTR_USUARIO (left by an interrupted save or by the inventory import), which the entry screen offers
-- to take up again. Drafts have no effect on stock, numbering or the books.
create table ENTRADAS (
  ENTR_ID         integer not null,
  TIDO_COD        integer default 11 not null,
  PREF_PRE        varchar(4) not null,
  BODE_COD        char(2) not null,
  ENTR_NUMERO     varchar(6) not null,
  ENTR_FECHA      date not null,
  -- The concept, reference and third party's name are what the entry search looks in: their
  -- domains compare without regard to case or accents.
  ENTR_CONC       D_BUSQUEDA_60,
  ENTR_REFER      D_BUSQUEDA_30,
  ENTR_TIPOREF    integer,
  ENTR_IDREF      integer,
  ENTR_IMPTOS     char(1) default 'N',
  ENTR_NOMTERC    D_BUSQUEDA_60,
  TERC_NIT        varchar(20),
  ENTR_ANULADO    char(1) default 'N' not null,
  ENTR_TRANSMIT   char(1) default 'N',
  ENTR_OBS        blob sub_type text,
  NUMOK           char(1) default 'N',
  ENTR_USUARIO    varchar(10),
  ENTR_ORDEN      varchar(60),
  ENTR_ORDENID    integer,
  ENTR_CONSOLIDA  integer,
  constraint PK_ENTRADAS primary key (ENTR_ID),
  constraint CK_ENTRADAS_ANULADO check (ENTR_ANULADO in ('S', 'N'))
);

-- A number is used once per prefix among registered entries (drafts are left out: NULL keys do not
-- collide in a unique index).
create unique index UX_ENTRADAS_NUMERO on ENTRADAS
  computed by (iif(ENTR_ID > 0, PREF_PRE || '-' || ENTR_NUMERO, null));
-- The save of an automatic number looks its prefix's numbers up from the next one on.
create index IX_ENTRADAS_PREFIJO_NUMERO on ENTRADAS (PREF_PRE, ENTR_NUMERO);
create index IX_ENTRADAS_FECHA on ENTRADAS (ENTR_FECHA);
create index IX_ENTRADAS_REFERENCIA on ENTRADAS (ENTR_TIPOREF, ENTR_IDREF);

-- The lines go with their entry: a new id reaches them, and deleting the entry deletes them.
create table ENTRADAS_DETALLE (
  ENTR_ID         integer not null,
  ENDE_ITEM       integer not null,
  ENDE_CODBAR     varchar(15),
  ARTI_COD        varchar(15) not null,
  BODE_COD        char(2) not null,
  ENDE_CANT       numeric(18,4) default 0,
  ENDE_UNIDAD     varchar(8),
  ENDE_FACTOR     numeric(18,4) default 1,
  ENDE_COSTO      numeric(15,2) default 0,
  ENDE_DTOPORC    numeric(15,2) default 0,
  ENDE_DTOMONTO   numeric(15,2) default 0,
  ENDE_IVAPORC    numeric(15,2) default 0,
  ENDE_IVAMONTO   numeric(15,2) default 0,
  ENDE_CONSUMO    numeric(15,2) default 0,
  ENDE_TOTAL      numeric(15,2) default 0,
  ENDE_COSTON     numeric(15,2) default 0,
  ENDE_TOTALN     numeric(15,2) default 0,
  ENDE_LOTE       varchar(15),
  LOTE_VENCE      date,
  ENDE_STAND      varchar(15),
  ENDE_DESC       varchar(255),
  ENDE_OBS        blob sub_type text,
  ENDE_ANULADO    char(1) default 'N' not null,
  ENDE_TRANSMIT   char(1) default 'N',
  constraint PK_ENTRADAS_DETALLE primary key (ENTR_ID, ENDE_ITEM),
  constraint FK_ENTRADAS_DETALLE foreign key (ENTR_ID) references ENTRADAS (ENTR_ID)
    on update cascade on delete cascade
);

create index IX_ENTRADAS_DETALLE_ARTI on ENTRADAS_DETALLE (ARTI_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_ENTRADA
returns (ID integer)
as
begin
  ID = gen_id(GEN_ENTRADA, 1);
  -- An id that stock rows of entries already carry (rows loaded without their entry) is passed over:
  -- a new entry never takes rows that are not its own.
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = :ID)) do
    ID = gen_id(GEN_ENTRADA, 1);
end^

-- The ids of new entries start past every id the stock rows of entries and the entries carry.
execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11), 0),
               coalesce((select max(ENTR_ID) from ENTRADAS), 0));
  if (N > gen_id(GEN_ENTRADA, 0)) then
    N = gen_id(GEN_ENTRADA, N - gen_id(GEN_ENTRADA, 0));
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- How an entry reaches the stock ledger. Only registered entries (ENTR_ID above 0) count; drafts touch
-- nothing. Each line of a registered entry that is not annulled is one ledger row (type 11, the entry's
-- id, the line number), written through GRABE_MOVIMIENTO in the transaction that writes the line.

set term ^ ;

-- The stock effect of a line: its quantity in the item's base unit and its unit cost per base unit in
-- both books. The cost is the line's value before taxes (total less VAT less consumption tax) over the
-- base quantity; the consumption tax is factor x quantity x tax per unit when costs are before taxes
-- (IMPTOS 'N'), quantity x tax per unit otherwise, as the entry screen computes it. The NIIF cost is the
-- line's NIIF unit cost (in the line's unit) when one was typed; null otherwise (the local one counts).
create or alter procedure EFECTO_LINEA_ENTRADA (
  IMPTOS char(1), CANT numeric(18,4), FACTOR numeric(18,4), TOTAL numeric(15,2), IVAMONTO numeric(15,2),
  CONSUMO numeric(15,2), COSTON numeric(15,2))
returns (CANTIDAD numeric(18,4), COSTO numeric(18,4), COSTONIIF numeric(18,4))
as
declare IMPOCONSUMO numeric(18,4);
begin
  -- A unit without factor counts as the base unit (factors are never 0 where they come from).
  FACTOR = coalesce(nullif(FACTOR, 0), 1);
  CANT = coalesce(CANT, 0);
  CANTIDAD = PRODUCTO_4(CANT, FACTOR);
  if (coalesce(IMPTOS, 'N') = 'N') then
    IMPOCONSUMO = PRODUCTO_4(CANTIDAD, coalesce(CONSUMO, 0));
  else
    IMPOCONSUMO = PRODUCTO_4(CANT, coalesce(CONSUMO, 0));
  if (CANTIDAD = 0) then
    COSTO = 0;
  else
    COSTO = COCIENTE_4(coalesce(TOTAL, 0) - coalesce(IVAMONTO, 0) - IMPOCONSUMO, CANTIDAD);
  COSTONIIF = iif(COSTON > 0, COCIENTE_4(COSTON, FACTOR), null);
end^

-- Brings the ledger row of one line of a registered entry in step with the line. ITEM_ANTES is the
-- line number its row has; null for a line new to the ledger (nothing is looked for). A line of an
-- annulled entry is left as the annulment left it. A line that no longer moves stock (annulled line,
-- quantity 0, an item that keeps no stock) keeps its row marked annulled, or loses it.
create or alter procedure ASIENTE_LINEA_ENTRADA (
  ID integer, ITEM_ANTES integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15), VENCE date,
  CANT numeric(18,4), FACTOR numeric(18,4), TOTAL numeric(15,2), IVAMONTO numeric(15,2), CONSUMO numeric(15,2),
  COSTON numeric(15,2), ANULADO char(1))
as
declare FECHA date;
declare NIT varchar(20);
declare IMPTOS char(1);
declare ANULADA char(1);
declare CANTIDAD numeric(18,4);
declare COSTO numeric(18,4);
declare COSTONIIF numeric(18,4);
declare CONS bigint;
declare U numeric(18,4);
declare EXISTENCIA char(1);
begin
  select ENTR_FECHA, TERC_NIT, ENTR_IMPTOS, ENTR_ANULADO from ENTRADAS where ENTR_ID = :ID
    into :FECHA, :NIT, :IMPTOS, :ANULADA;
  if (row_count = 0 or ANULADA <> 'N') then
    exit;
  execute procedure EFECTO_LINEA_ENTRADA(:IMPTOS, :CANT, :FACTOR, :TOTAL, :IVAMONTO, :CONSUMO, :COSTON)
    returning_values :CANTIDAD, :COSTO, :COSTONIIF;
  if (ITEM_ANTES is not null) then
    select MVAR_CONS from MOVIMIENTO_ARTICULO
      where MVAR_TIPODOC = 11 and MVAR_IDREF = :ID and MVAR_ITEM = :ITEM_ANTES
      into :CONS;
  if (CONS is null) then
  begin
    -- The usual case: a new line of a saved entry.
    if (coalesce(ANULADO, 'N') = 'N' and CANTIDAD <> 0) then
      execute procedure GRABE_MOVIMIENTO(11, :ID, :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :NIT, :FECHA, :CANTIDAD, :COSTO,
                                         :COSTONIIF, 'C')
        returning_values :CONS, :U, :U, :U, :U;
    exit;
  end
  -- A line changed after it was saved: its row changes in place, so it keeps its place among the
  -- rows of its date; the ledger takes the old effect out and puts the new one in.
  select ARTI_EXIST from ARTICULO where ARTI_COD = :ARTI into :EXISTENCIA;
  if (CANTIDAD = 0 or EXISTENCIA = 'N') then
  begin
    delete from MOVIMIENTO_ARTICULO where MVAR_CONS = :CONS;
    exit;
  end
  if (COSTO < 0 or COSTONIIF < 0) then
    exception E_INVENTARIO 'El costo del artículo ' || ARTI || ' no puede ser negativo.';
  COSTONIIF = coalesce(COSTONIIF, COSTO);
  update MOVIMIENTO_ARTICULO set MVAR_ITEM = :ITEM, ARTI_COD = :ARTI, BODE_COD = :BODE, MVAR_LOTE = coalesce(trim(:LOTE), ''),
                                 TERC_NIT = :NIT, MVAR_FECHA = :FECHA, MVAR_CANT = :CANTIDAD, MVAR_COSTEO = 'C',
                                 MVAR_COSTO = :COSTO, MVAR_COSTONIIF = :COSTONIIF,
                                 MVAR_VALOR = PRODUCTO_4(:CANTIDAD, :COSTO), MVAR_VALORNIIF = PRODUCTO_4(:CANTIDAD, :COSTONIIF),
                                 MVAR_ANULADO = iif(coalesce(:ANULADO, 'N') = 'N', 'N', 'S')
    where MVAR_CONS = :CONS;
  LOTE = coalesce(trim(LOTE), '');
  if (LOTE <> '' and VENCE is not null) then
    update LOTES set LOTE_VENCE = :VENCE where ARTI_COD = :ARTI and LOTE_NRO = :LOTE and LOTE_VENCE is null;
end^

-- A line's amounts past what the numbers hold never reach the stock ledger as something else: the
-- program computes amounts with four decimals in 64 bits, and a line whose quantity times cost goes
-- beyond that is refused whoever writes it.
create or alter trigger ENTRADAS_DETALLE_MONTOS for ENTRADAS_DETALLE active before insert or update position 0 as
begin
  if (updating) then
    if (new.ENDE_CANT is not distinct from old.ENDE_CANT and new.ENDE_COSTO is not distinct from old.ENDE_COSTO) then
      exit;
  if (abs(cast(coalesce(new.ENDE_CANT, 0) as double precision) * coalesce(new.ENDE_COSTO, 0)) >= 922337203685477) then
    exception E_INVENTARIO 'El valor numérico excede el rango permitido.';
end^

create or alter trigger ENTRADAS_DETALLE_AI for ENTRADAS_DETALLE active after insert position 0 as
begin
  if (new.ENTR_ID > 0) then
    execute procedure ASIENTE_LINEA_ENTRADA(new.ENTR_ID, null, new.ENDE_ITEM, new.ARTI_COD, new.BODE_COD, new.ENDE_LOTE,
                                            new.LOTE_VENCE, new.ENDE_CANT, new.ENDE_FACTOR, new.ENDE_TOTAL,
                                            new.ENDE_IVAMONTO, new.ENDE_CONSUMO, new.ENDE_COSTON, new.ENDE_ANULADO);
end^

create or alter trigger ENTRADAS_DETALLE_AU for ENTRADAS_DETALLE active after update position 0 as
begin
  if (old.ENTR_ID <= 0 and new.ENTR_ID <= 0) then
    exit;
  if (old.ENTR_ID is distinct from new.ENTR_ID) then
  begin
    -- A line moved out of a registered entry takes its row with it. The lines of a draft that gets its
    -- id reach the ledger from the entry (ENTRADAS_AU, in item-code order), not one by one here.
    if (old.ENTR_ID > 0) then
      execute procedure BORRE_MOVIMIENTO(11, old.ENTR_ID, old.ENDE_ITEM);
    if (new.ENTR_ID > 0 and old.ENTR_ID <= 0 and
        TRANSACCION_MARCADA('REGISTRA_ENTRADA', new.ENTR_ID)) then
      exit;
    if (new.ENTR_ID > 0) then
      execute procedure ASIENTE_LINEA_ENTRADA(new.ENTR_ID, null, new.ENDE_ITEM, new.ARTI_COD, new.BODE_COD, new.ENDE_LOTE,
                                              new.LOTE_VENCE, new.ENDE_CANT, new.ENDE_FACTOR, new.ENDE_TOTAL,
                                              new.ENDE_IVAMONTO, new.ENDE_CONSUMO, new.ENDE_COSTON, new.ENDE_ANULADO);
    exit;
  end
  -- Only what moves stock or values it reaches the ledger (descriptions, stands and notes do not).
  if (new.ENDE_ITEM is distinct from old.ENDE_ITEM or new.ARTI_COD is distinct from old.ARTI_COD or
      new.BODE_COD is distinct from old.BODE_COD or new.ENDE_LOTE is distinct from old.ENDE_LOTE or
      new.LOTE_VENCE is distinct from old.LOTE_VENCE or new.ENDE_CANT is distinct from old.ENDE_CANT or
      new.ENDE_FACTOR is distinct from old.ENDE_FACTOR or new.ENDE_TOTAL is distinct from old.ENDE_TOTAL or
      new.ENDE_IVAMONTO is distinct from old.ENDE_IVAMONTO or new.ENDE_CONSUMO is distinct from old.ENDE_CONSUMO or
      new.ENDE_COSTON is distinct from old.ENDE_COSTON or new.ENDE_ANULADO is distinct from old.ENDE_ANULADO) then
    execute procedure ASIENTE_LINEA_ENTRADA(new.ENTR_ID, old.ENDE_ITEM, new.ENDE_ITEM, new.ARTI_COD, new.BODE_COD,
                                            new.ENDE_LOTE, new.LOTE_VENCE, new.ENDE_CANT, new.ENDE_FACTOR, new.ENDE_TOTAL,
                                            new.ENDE_IVAMONTO, new.ENDE_CONSUMO, new.ENDE_COSTON, new.ENDE_ANULADO);
end^

-- A line deleted from a registered entry takes its ledger row with it. When the whole entry is being
-- deleted its rows go at once with it (ENTRADAS_AD), not line by line.
create or alter trigger ENTRADAS_DETALLE_AD for ENTRADAS_DETALLE active after delete position 0 as
begin
  if (old.ENTR_ID > 0 and
      not TRANSACCION_MARCADA('BORRA_ENTRADA', old.ENTR_ID)) then
    execute procedure BORRE_MOVIMIENTO(11, old.ENTR_ID, old.ENDE_ITEM);
end^

-- A registered entry keeps its id (its ledger rows, voucher, audit rows and copies refer to it), and an
-- annulment is never undone.
create or alter trigger ENTRADAS_BU for ENTRADAS active before update position 0 as
begin
  -- A draft being registered: its lines come to the ledger from the entry (ENTRADAS_AU).
  if (old.ENTR_ID <= 0 and new.ENTR_ID > 0) then
    execute procedure MARQUE_TRANSACCION('REGISTRA_ENTRADA', new.ENTR_ID);
  if (old.ENTR_ID > 0 and new.ENTR_ID is distinct from old.ENTR_ID) then
    exception E_INVENTARIO 'La entrada ' || old.PREF_PRE || old.ENTR_NUMERO || ' ya está registrada y no puede cambiar de identificación.';
  if (old.ENTR_ID > 0 and old.ENTR_ANULADO = 'S' and new.ENTR_ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'La entrada ' || old.PREF_PRE || old.ENTR_NUMERO || ' está anulada y no puede recuperarse.';
end^

-- A registered entry: its insert audit row, and its prefix moves past its number. The opening stock
-- the inventory import stores (MARQUE_SALDOS_INICIALES marks its entry first) moves stock only: no
-- audit row of an entry and the prefix keeps its next number. The owner's bulk load (CARGA_MASIVA)
-- writes the headers of the documents whose ledger rows it loads: no audit rows, and it moves the
-- prefixes once, at its end.
create or alter trigger ENTRADAS_AI for ENTRADAS active after insert position 0 as
begin
  if (new.ENTR_ID > 0 and
      not TRANSACCION_MARCADA('SALDOS_INICIALES', new.ENTR_ID) and not CARGA_MASIVA()) then
  begin
    execute procedure GRABE_AUDITORIA(11, new.ENTR_ID, 'I', new.PREF_PRE || new.ENTR_NUMERO);
    execute procedure AVANCE_PREFIJO(11, new.PREF_PRE, new.ENTR_NUMERO);
  end
end^

create or alter trigger ENTRADAS_AU for ENTRADAS active after update position 0 as
declare ITEM integer;
declare ARTI varchar(15);
declare BODE char(2);
declare LOTE varchar(15);
declare VENCE date;
declare CANT numeric(18,4);
declare FACTOR numeric(18,4);
declare TOTAL numeric(15,2);
declare IVAMONTO numeric(15,2);
declare CONSUMO numeric(15,2);
declare COSTON numeric(15,2);
declare ANULADO char(1);
begin
  if (new.ENTR_ID <= 0) then
    exit;
  if (old.ENTR_ID <= 0) then
  begin
    -- A draft registered: it is inserted now as far as the audit trail and the numbering go, and its
    -- lines reach the ledger, in item-code order. They are read under either id: the key change may
    -- reach them before or after this trigger (the lines' own trigger leaves them to this one).
    execute procedure GRABE_AUDITORIA(11, new.ENTR_ID, 'I', new.PREF_PRE || new.ENTR_NUMERO);
    execute procedure AVANCE_PREFIJO(11, new.PREF_PRE, new.ENTR_NUMERO);
    for select ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_LOTE, LOTE_VENCE, ENDE_CANT, ENDE_FACTOR, ENDE_TOTAL, ENDE_IVAMONTO,
               ENDE_CONSUMO, ENDE_COSTON, ENDE_ANULADO
          from ENTRADAS_DETALLE where ENTR_ID in (old.ENTR_ID, new.ENTR_ID)
          order by ARTI_COD, ENDE_ITEM
          into :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR, :TOTAL, :IVAMONTO, :CONSUMO, :COSTON, :ANULADO do
      execute procedure ASIENTE_LINEA_ENTRADA(new.ENTR_ID, null, :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR,
                                              :TOTAL, :IVAMONTO, :CONSUMO, :COSTON, :ANULADO);
    exit;
  end
  if (old.ENTR_ANULADO = 'N' and new.ENTR_ANULADO = 'S') then
  begin
    -- The annulment: the stock comes back out, the voucher goes, the audit trail says so.
    execute procedure ANULE_MOVIMIENTO(11, new.ENTR_ID, null);
    execute procedure ANULE_CONTABILIZACION(11, new.ENTR_ID);
    execute procedure GRABE_AUDITORIA(11, new.ENTR_ID, 'A', new.PREF_PRE || new.ENTR_NUMERO);
    exit;
  end
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.ENTR_NUMERO is distinct from old.ENTR_NUMERO) then
    execute procedure AVANCE_PREFIJO(11, new.PREF_PRE, new.ENTR_NUMERO);
  -- The date, the third party or the taxes mode of a saved entry changed: every line's row follows,
  -- in item-code order (the order every writer of several items takes them in).
  if (new.ENTR_ANULADO = 'N' and (new.ENTR_FECHA is distinct from old.ENTR_FECHA or
                                  new.TERC_NIT is distinct from old.TERC_NIT or
                                  new.ENTR_IMPTOS is distinct from old.ENTR_IMPTOS)) then
    for select ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_LOTE, LOTE_VENCE, ENDE_CANT, ENDE_FACTOR, ENDE_TOTAL, ENDE_IVAMONTO,
               ENDE_CONSUMO, ENDE_COSTON, ENDE_ANULADO
          from ENTRADAS_DETALLE where ENTR_ID = new.ENTR_ID
          order by ARTI_COD, ENDE_ITEM
          into :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR, :TOTAL, :IVAMONTO, :CONSUMO, :COSTON, :ANULADO do
      execute procedure ASIENTE_LINEA_ENTRADA(new.ENTR_ID, :ITEM, :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR,
                                              :TOTAL, :IVAMONTO, :CONSUMO, :COSTON, :ANULADO);
end^

-- Deleting a registered entry (an administrator's, once it is annulled): its ledger rows and voucher
-- go with it and the audit trail says so. Its lines go by the cascade of their key.
create or alter trigger ENTRADAS_BD for ENTRADAS active before delete position 0 as
begin
  if (old.ENTR_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_ENTRADA', old.ENTR_ID);
end^

create or alter trigger ENTRADAS_AD for ENTRADAS active after delete position 0 as
begin
  if (old.ENTR_ID > 0) then
  begin
    execute procedure BORRE_MOVIMIENTO(11, old.ENTR_ID, null);
    execute procedure ANULE_CONTABILIZACION(11, old.ENTR_ID);
    execute procedure GRABE_AUDITORIA(11, old.ENTR_ID, 'D', old.PREF_PRE || old.ENTR_NUMERO);
  end
end^

-- ---------------------------------------------------------------------------------------------------
-- Posting of an entry (docs/contabilidad.md): the inventory amounts come from the entry's ledger rows,
-- VAT and consumption tax from its lines that are not annulled.

-- The header values and tax totals both books post with; ERROR 1 (with its error row) when the entry
-- cannot be posted.
create or alter procedure DATOS_CONTABLES_ENTRADA (ID integer, TIPOERR integer)
returns (ERROR integer, PREF varchar(4), NUMERO varchar(6), FECHA date, NIT varchar(20), CONCEPTO varchar(60),
         IVA numeric(15,2), CONSUMO numeric(15,2))
as
declare IMPTOS char(1);
declare ANULADO char(1);
begin
  ERROR = 0;
  select PREF_PRE, ENTR_NUMERO, ENTR_FECHA, TERC_NIT, ENTR_CONC, ENTR_IMPTOS, ENTR_ANULADO from ENTRADAS
    where ENTR_ID = :ID and ENTR_ID > 0
    into :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :IMPTOS, :ANULADO;
  if (row_count = 0 or ANULADO <> 'N') then
  begin
    if (TIPOERR = 11) then
      delete from ERRORES where ERRO_TIPODOC in (11, 1011) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'La entrada no existe.', 'La entrada ' || :PREF || :NUMERO || ' está anulada.');
    ERROR = 1;
    exit;
  end
  if (coalesce(trim(CONCEPTO), '') = '') then
    CONCEPTO = 'Entrada ' || PREF || NUMERO;
  select coalesce(sum(ENDE_IVAMONTO), 0),
         coalesce(sum(iif(coalesce(:IMPTOS, 'N') = 'N',
                          PRODUCTO_4(PRODUCTO_4(coalesce(ENDE_CANT, 0), coalesce(nullif(ENDE_FACTOR, 0), 1)), coalesce(ENDE_CONSUMO, 0)),
                          PRODUCTO_4(coalesce(ENDE_CANT, 0), coalesce(ENDE_CONSUMO, 0)))), 0)
    from ENTRADAS_DETALLE where ENTR_ID = :ID and ENDE_ANULADO = 'N'
    into :IVA, :CONSUMO;
end^

-- Posts an entry to one book: NIIF 'N' the local one, 'S' the NIIF one on the voucher IDC the local
-- posting proposed. Both entry points below answer with its columns.
create or alter procedure CONTABILICE_ENTRADA (ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare PREF varchar(4);
declare NUMERO varchar(6);
declare FECHA date;
declare NIT varchar(20);
declare CONCEPTO varchar(60);
declare IVA numeric(15,2);
declare CONSUMO numeric(15,2);
begin
  VER = 'N';
  IDC_SALIDA = 0;
  execute procedure DATOS_CONTABLES_ENTRADA(:ID, iif(:NIIF = 'S', 1011, 11))
    returning_values :ERROR, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :IVA, :CONSUMO;
  if (ERROR = 0) then
    select ERROR, VER, IDC_SALIDA
      from CONTABILICE_INVENTARIO(11, :ID, :IDINTER, :NIIF, iif(:NIIF = 'S', :IDC, 0), :PREF, :NUMERO, :FECHA, :NIT,
                                  :CONCEPTO, :IVA, :CONSUMO)
      into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_ENTRADA (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(11)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_ENTRADA(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_ENTRADA_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(11)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_ENTRADA(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^
