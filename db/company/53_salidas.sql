-- Stock exits (document type 12): goods that leave one or several of the company's warehouses. docs/salidas.md
-- tells how an exit reaches the stock ledger and the books, and what annulling or deleting it undoes.

create sequence GEN_SALIDA;

-- One row per exit. SALI_ID above 0 is a registered exit; 0 or below is a draft of the user in
-- SALI_USUARIO (left by an interrupted save), which the exit screen offers to take up again. Drafts have
-- no effect on stock, numbering or the books.
create table SALIDAS (
  SALI_ID         integer not null,
  TIDO_COD        integer default 12 not null,
  PREF_PRE        varchar(4) not null,
  BODE_COD        char(2) not null,
  SALI_NUMERO     varchar(6) not null,
  SALI_FECHA      date not null,
  -- The concept, reference and third party's name are what the exit search looks in: their domains
  -- compare without regard to case or accents.
  SALI_CONC       D_BUSQUEDA_60,
  SALI_REFER      D_BUSQUEDA_30,
  -- The document that made this exit (0 or null: typed in the exit screen).
  SALI_TIPOREF    integer default 0,
  SALI_IDREF      integer,
  SALI_IMPTOS     char(1) default 'N',
  SALI_NOMTERC    D_BUSQUEDA_60,
  TERC_NIT        varchar(20),
  SALI_ANULADO    char(1) default 'N' not null,
  SALI_TRANSMIT   char(1) default 'N',
  SALI_OBS        blob sub_type text,
  SALI_RESERVA    varchar(10),
  SALI_RESEID     integer,
  NUMOK           char(1) default 'N',
  SALI_USUARIO    varchar(10),
  SALI_LOTEANT    char(1) default 'N',
  SALI_ORDEN      varchar(10),
  SALI_ORDENID    integer,
  -- The entry this exit wrote in another company, when the clerk asked for one: that company's code and
  -- database, the prefix, number and warehouse chosen there, and the entry's id there (0 while it is
  -- still to be written). Annulling the exit annuls that entry, in that database.
  SALI_ENTCIA     varchar(10),
  SALI_ENTBASE    varchar(255),
  SALI_ENTPREF    varchar(4),
  SALI_ENTNUMERO  varchar(6),
  SALI_ENTBODE    char(2),
  SALI_ENTID      integer,
  constraint PK_SALIDAS primary key (SALI_ID),
  constraint CK_SALIDAS_ANULADO check (SALI_ANULADO in ('S', 'N'))
);

-- A number is used once per prefix among registered exits (drafts are left out: NULL keys do not collide
-- in a unique index).
create unique index UX_SALIDAS_NUMERO on SALIDAS
  computed by (iif(SALI_ID > 0, PREF_PRE || '-' || SALI_NUMERO, null));
-- The save of an automatic number looks its prefix's numbers up from the next one on.
create index IX_SALIDAS_PREFIJO_NUMERO on SALIDAS (PREF_PRE, SALI_NUMERO);
create index IX_SALIDAS_FECHA on SALIDAS (SALI_FECHA);
create index IX_SALIDAS_REFERENCIA on SALIDAS (SALI_TIPOREF, SALI_IDREF);

-- The lines go with their exit: a new id reaches them, and deleting the exit deletes them. SADE_KIT 'S'
-- marks a component written in place of a kit the clerk typed.
create table SALIDAS_DETALLE (
  SALI_ID         integer not null,
  SADE_ITEM       integer not null,
  SADE_CODBAR     varchar(15),
  ARTI_COD        varchar(15) not null,
  BODE_COD        char(2) not null,
  SADE_CANT       numeric(18,4) default 0,
  SADE_UNIDAD     varchar(8),
  SADE_FACTOR     numeric(18,4) default 1,
  SADE_COSTO      numeric(15,2) default 0,
  SADE_IVAPORC    numeric(15,2) default 0,
  SADE_IVAMONTO   numeric(15,2) default 0,
  SADE_CONSUMO    numeric(15,2) default 0,
  SADE_TOTAL      numeric(15,2) default 0,
  SADE_LOTE       varchar(15),
  SADE_DESC       varchar(255),
  SADE_OBS        blob sub_type text,
  SADE_KIT        char(1) default 'N',
  SADE_ANULADO    char(1) default 'N' not null,
  SADE_TRANSMIT   char(1) default 'N',
  constraint PK_SALIDAS_DETALLE primary key (SALI_ID, SADE_ITEM),
  constraint FK_SALIDAS_DETALLE foreign key (SALI_ID) references SALIDAS (SALI_ID)
    on update cascade on delete cascade
);

create index IX_SALIDAS_DETALLE_ARTI on SALIDAS_DETALLE (ARTI_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_SALIDA
returns (ID integer)
as
begin
  ID = gen_id(GEN_SALIDA, 1);
  -- An id that stock rows of exits already carry (rows loaded without their exit) is passed over: a new
  -- exit never takes rows that are not its own.
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = :ID)) do
    ID = gen_id(GEN_SALIDA, 1);
end^

-- The ids of new exits start past every id the stock rows of exits and the exits carry.
execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12), 0),
               coalesce((select max(SALI_ID) from SALIDAS), 0));
  if (N > gen_id(GEN_SALIDA, 0)) then
    N = gen_id(GEN_SALIDA, N - gen_id(GEN_SALIDA, 0));
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- How an exit reaches the stock ledger. Only registered exits (SALI_ID above 0) count; drafts touch
-- nothing. Each line of a registered exit that is not annulled is one ledger row (type 12, the exit's
-- id, the line number) that takes the line's base units out at the item's average ('P'), written through
-- GRABE_MOVIMIENTO in the transaction that writes the line: the ledger values it, moves the balances and
-- notes what a back-dated row leaves to value, exactly as for any other document.

set term ^ ;

-- Brings the ledger row of one line of a registered exit in step with the line. ITEM_ANTES is the line
-- number its row has; null for a line new to the ledger (nothing is looked for). A line of an annulled
-- exit is left as the annulment left it. A line that no longer moves stock (quantity 0, an item that
-- keeps no stock) loses its row; an annulled line keeps it marked annulled.
create or alter procedure ASIENTE_LINEA_SALIDA (
  ID integer, ITEM_ANTES integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15),
  CANT numeric(18,4), FACTOR numeric(18,4), ANULADO char(1))
as
declare FECHA date;
declare NIT varchar(20);
declare ANULADA char(1);
declare CANTIDAD numeric(18,4);
declare COSTO numeric(18,4);
declare COSTONIIF numeric(18,4);
declare CONS bigint;
declare U numeric(18,4);
declare EXISTENCIA char(1);
begin
  select SALI_FECHA, TERC_NIT, SALI_ANULADO from SALIDAS where SALI_ID = :ID
    into :FECHA, :NIT, :ANULADA;
  if (row_count = 0 or ANULADA <> 'N') then
    exit;
  -- Base units out: a unit without factor counts as the base unit (factors are never 0 where they
  -- come from).
  CANTIDAD = -PRODUCTO_4(coalesce(CANT, 0), coalesce(nullif(FACTOR, 0), 1));
  if (ITEM_ANTES is not null) then
    select MVAR_CONS from MOVIMIENTO_ARTICULO
      where MVAR_TIPODOC = 12 and MVAR_IDREF = :ID and MVAR_ITEM = :ITEM_ANTES
      into :CONS;
  if (CONS is null) then
  begin
    -- The usual case: a new line of a saved exit.
    if (coalesce(ANULADO, 'N') = 'N' and CANTIDAD <> 0) then
      execute procedure GRABE_MOVIMIENTO(12, :ID, :ITEM, :ARTI, :BODE, :LOTE, null, :NIT, :FECHA, :CANTIDAD, null, null, 'P')
        returning_values :CONS, :U, :U, :U, :U;
    exit;
  end
  -- A line changed after it was saved: its row changes in place, so it keeps its place among the rows
  -- of its date; the ledger takes the old effect out, puts the new one in and values the item again
  -- from the row's date. The row keeps the average of its date as it stands now (what its posting
  -- would take); the valuation never rewrites ledger rows.
  select ARTI_EXIST from ARTICULO where ARTI_COD = :ARTI into :EXISTENCIA;
  if (CANTIDAD = 0 or EXISTENCIA = 'N') then
  begin
    delete from MOVIMIENTO_ARTICULO where MVAR_CONS = :CONS;
    exit;
  end
  select COSTO, COSTONIIF from COSTO_PROMEDIO(:ARTI, :FECHA) into :COSTO, :COSTONIIF;
  COSTO = coalesce(COSTO, 0);
  COSTONIIF = coalesce(COSTONIIF, COSTO);
  update MOVIMIENTO_ARTICULO set MVAR_ITEM = :ITEM, ARTI_COD = :ARTI, BODE_COD = :BODE, MVAR_LOTE = coalesce(trim(:LOTE), ''),
                                 TERC_NIT = :NIT, MVAR_FECHA = :FECHA, MVAR_CANT = :CANTIDAD, MVAR_COSTEO = 'P',
                                 MVAR_COSTO = :COSTO, MVAR_COSTONIIF = :COSTONIIF,
                                 MVAR_VALOR = PRODUCTO_4(:CANTIDAD, :COSTO), MVAR_VALORNIIF = PRODUCTO_4(:CANTIDAD, :COSTONIIF),
                                 MVAR_ANULADO = iif(coalesce(:ANULADO, 'N') = 'N', 'N', 'S')
    where MVAR_CONS = :CONS;
end^

create or alter trigger SALIDAS_DETALLE_AI for SALIDAS_DETALLE active after insert position 0 as
begin
  if (new.SALI_ID > 0) then
    execute procedure ASIENTE_LINEA_SALIDA(new.SALI_ID, null, new.SADE_ITEM, new.ARTI_COD, new.BODE_COD, new.SADE_LOTE,
                                           new.SADE_CANT, new.SADE_FACTOR, new.SADE_ANULADO);
end^

create or alter trigger SALIDAS_DETALLE_AU for SALIDAS_DETALLE active after update position 0 as
begin
  if (old.SALI_ID <= 0 and new.SALI_ID <= 0) then
    exit;
  if (old.SALI_ID is distinct from new.SALI_ID) then
  begin
    -- A line moved out of a registered exit takes its row with it. The lines of a draft that gets its
    -- id reach the ledger from the exit (SALIDAS_AU, in item-code order), not one by one here.
    if (old.SALI_ID > 0) then
      execute procedure BORRE_MOVIMIENTO(12, old.SALI_ID, old.SADE_ITEM);
    if (new.SALI_ID > 0 and old.SALI_ID <= 0 and
        TRANSACCION_MARCADA('REGISTRA_SALIDA', new.SALI_ID)) then
      exit;
    if (new.SALI_ID > 0) then
      execute procedure ASIENTE_LINEA_SALIDA(new.SALI_ID, null, new.SADE_ITEM, new.ARTI_COD, new.BODE_COD, new.SADE_LOTE,
                                             new.SADE_CANT, new.SADE_FACTOR, new.SADE_ANULADO);
    exit;
  end
  -- Only what moves stock reaches the ledger (costs, taxes, descriptions and notes do not: the row
  -- leaves at the average, whatever the line shows).
  if (new.SADE_ITEM is distinct from old.SADE_ITEM or new.ARTI_COD is distinct from old.ARTI_COD or
      new.BODE_COD is distinct from old.BODE_COD or new.SADE_LOTE is distinct from old.SADE_LOTE or
      new.SADE_CANT is distinct from old.SADE_CANT or new.SADE_FACTOR is distinct from old.SADE_FACTOR or
      new.SADE_ANULADO is distinct from old.SADE_ANULADO) then
    execute procedure ASIENTE_LINEA_SALIDA(new.SALI_ID, old.SADE_ITEM, new.SADE_ITEM, new.ARTI_COD, new.BODE_COD,
                                           new.SADE_LOTE, new.SADE_CANT, new.SADE_FACTOR, new.SADE_ANULADO);
end^

-- A line deleted from a registered exit takes its ledger row with it. When the whole exit is being
-- deleted its rows go at once with it (SALIDAS_AD), not line by line.
create or alter trigger SALIDAS_DETALLE_AD for SALIDAS_DETALLE active after delete position 0 as
begin
  if (old.SALI_ID > 0 and
      not TRANSACCION_MARCADA('BORRA_SALIDA', old.SALI_ID)) then
    execute procedure BORRE_MOVIMIENTO(12, old.SALI_ID, old.SADE_ITEM);
end^

-- A registered exit keeps its id (its ledger rows, voucher, audit rows and copies refer to it), and an
-- annulment is never undone.
create or alter trigger SALIDAS_BU for SALIDAS active before update position 0 as
begin
  -- A draft being registered: its lines come to the ledger from the exit (SALIDAS_AU).
  if (old.SALI_ID <= 0 and new.SALI_ID > 0) then
    execute procedure MARQUE_TRANSACCION('REGISTRA_SALIDA', new.SALI_ID);
  if (old.SALI_ID > 0 and new.SALI_ID is distinct from old.SALI_ID) then
    exception E_INVENTARIO 'La salida ' || old.PREF_PRE || old.SALI_NUMERO || ' ya está registrada y no puede cambiar de identificación.';
  if (old.SALI_ID > 0 and old.SALI_ANULADO = 'S' and new.SALI_ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'La salida ' || old.PREF_PRE || old.SALI_NUMERO || ' está anulada y no puede recuperarse.';
end^

-- A registered exit: its insert audit row, and its prefix moves past its number.
-- (Not in the owner's bulk load, which writes the headers of the documents it loads and moves the
-- prefixes once at its end.)
create or alter trigger SALIDAS_AI for SALIDAS active after insert position 0 as
begin
  if (new.SALI_ID > 0 and not CARGA_MASIVA()) then
    execute procedure REGISTRE_DOCUMENTO(12, new.SALI_ID, new.PREF_PRE, new.SALI_NUMERO);
end^

create or alter trigger SALIDAS_AU for SALIDAS active after update position 0 as
declare ITEM integer;
declare ARTI varchar(15);
declare BODE char(2);
declare LOTE varchar(15);
declare CANT numeric(18,4);
declare FACTOR numeric(18,4);
declare ANULADO char(1);
begin
  if (new.SALI_ID <= 0) then
    exit;
  if (old.SALI_ID <= 0) then
  begin
    -- A draft registered: it is inserted now as far as the audit trail and the numbering go, and its
    -- lines reach the ledger, in item-code order. They are read under either id: the key change may
    -- reach them before or after this trigger (the lines' own trigger leaves them to this one).
    execute procedure REGISTRE_DOCUMENTO(12, new.SALI_ID, new.PREF_PRE, new.SALI_NUMERO);
    for select SADE_ITEM, ARTI_COD, BODE_COD, SADE_LOTE, SADE_CANT, SADE_FACTOR, SADE_ANULADO
          from SALIDAS_DETALLE where SALI_ID in (old.SALI_ID, new.SALI_ID)
          order by ARTI_COD, SADE_ITEM
          into :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO do
      execute procedure ASIENTE_LINEA_SALIDA(new.SALI_ID, null, :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO);
    exit;
  end
  if (old.SALI_ANULADO = 'N' and new.SALI_ANULADO = 'S') then
  begin
    -- The annulment: the stock comes back in, the voucher goes, the audit trail says so.
    execute procedure ANULE_MOVIMIENTO(12, new.SALI_ID, null);
    execute procedure ANULE_CONTABILIZACION(12, new.SALI_ID);
    execute procedure GRABE_AUDITORIA(12, new.SALI_ID, 'A', new.PREF_PRE || new.SALI_NUMERO);
    exit;
  end
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.SALI_NUMERO is distinct from old.SALI_NUMERO) then
    execute procedure AVANCE_PREFIJO(12, new.PREF_PRE, new.SALI_NUMERO);
  -- The date or the third party of a saved exit changed: every line's row follows, in item-code order
  -- (the order every writer of several items takes them in).
  if (new.SALI_ANULADO = 'N' and (new.SALI_FECHA is distinct from old.SALI_FECHA or
                                  new.TERC_NIT is distinct from old.TERC_NIT)) then
    for select SADE_ITEM, ARTI_COD, BODE_COD, SADE_LOTE, SADE_CANT, SADE_FACTOR, SADE_ANULADO
          from SALIDAS_DETALLE where SALI_ID = new.SALI_ID
          order by ARTI_COD, SADE_ITEM
          into :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO do
      execute procedure ASIENTE_LINEA_SALIDA(new.SALI_ID, :ITEM, :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO);
end^

-- Deleting a registered exit (an administrator's, once it is annulled): its ledger rows and voucher go
-- with it and the audit trail says so. Its lines go by the cascade of their key.
create or alter trigger SALIDAS_BD for SALIDAS active before delete position 0 as
begin
  if (old.SALI_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_SALIDA', old.SALI_ID);
end^

create or alter trigger SALIDAS_AD for SALIDAS active after delete position 0 as
begin
  if (old.SALI_ID > 0) then
  begin
    execute procedure BORRE_MOVIMIENTO(12, old.SALI_ID, null);
    execute procedure ANULE_CONTABILIZACION(12, old.SALI_ID);
    execute procedure GRABE_AUDITORIA(12, old.SALI_ID, 'D', old.PREF_PRE || old.SALI_NUMERO);
  end
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- Posting of an exit (docs/contabilidad.md): the inventory amounts come from the exit's ledger rows
-- (what the goods left at, the item's average), VAT and consumption tax from its lines that are not
-- annulled. The goods leave at cost: an interface that does not post a tax (its rule 'N') gets 0 for it
-- (the tax is shown on the exit, not owed by it); an interface with a tax account posts it.

set term ^ ;

-- The header values and tax totals both books post with; ERROR 1 (with its error row) when the exit
-- cannot be posted.
create or alter procedure DATOS_CONTABLES_SALIDA (ID integer, TIPOERR integer)
returns (ERROR integer, PREF varchar(4), NUMERO varchar(6), FECHA date, NIT varchar(20), CONCEPTO varchar(60),
         IVA numeric(15,2), CONSUMO numeric(15,2))
as
declare IMPTOS char(1);
declare ANULADO char(1);
begin
  ERROR = 0;
  select PREF_PRE, SALI_NUMERO, SALI_FECHA, TERC_NIT, SALI_CONC, SALI_IMPTOS, SALI_ANULADO from SALIDAS
    where SALI_ID = :ID and SALI_ID > 0
    into :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :IMPTOS, :ANULADO;
  if (row_count = 0 or ANULADO <> 'N') then
  begin
    if (TIPOERR = 12) then
      delete from ERRORES where ERRO_TIPODOC in (12, 1012) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'La salida no existe.', 'La salida ' || :PREF || :NUMERO || ' está anulada.');
    ERROR = 1;
    exit;
  end
  if (coalesce(trim(CONCEPTO), '') = '') then
    CONCEPTO = 'Salida ' || PREF || NUMERO;
  -- The consumption tax of a line as the exit screen computes it: factor x quantity x tax per unit when
  -- costs are before taxes, quantity x tax per unit otherwise.
  select coalesce(sum(SADE_IVAMONTO), 0),
         coalesce(sum(iif(coalesce(:IMPTOS, 'N') = 'N',
                          PRODUCTO_4(PRODUCTO_4(coalesce(SADE_CANT, 0), coalesce(nullif(SADE_FACTOR, 0), 1)), coalesce(SADE_CONSUMO, 0)),
                          PRODUCTO_4(coalesce(SADE_CANT, 0), coalesce(SADE_CONSUMO, 0)))), 0)
    from SALIDAS_DETALLE where SALI_ID = :ID and SADE_ANULADO = 'N'
    into :IVA, :CONSUMO;
end^

-- Posts an exit to one book: NIIF 'N' the local one, 'S' the NIIF one on the voucher IDC the local
-- posting proposed. Both entry points below answer with its columns.
create or alter procedure CONTABILICE_SALIDA (ID integer, IDINTER integer, NIIF char(1), IDC integer)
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
begin
  VER = 'N';
  IDC_SALIDA = 0;
  execute procedure DATOS_CONTABLES_SALIDA(:ID, iif(:NIIF = 'S', 1012, 12))
    returning_values :ERROR, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :IVA, :CONSUMO;
  if (ERROR = 0) then
  begin
    -- The taxes this book's interface does not post are left out (0): the interface's rules of the book.
    if (NIIF = 'S') then
      select ININ_IVAV, ININ_CONSUMO from INTERFAZ_INVENTARIO_NIIF where ININ_ID = :IDINTER
        into :R_IVA, :R_CONS;
    else
      select ININ_IVAV, ININ_CONSUMO from INTERFAZ_INVENTARIO where ININ_ID = :IDINTER and TIDO_COD = 12
        into :R_IVA, :R_CONS;
    if (coalesce(R_IVA, 'N') = 'N') then
      IVA = 0;
    if (coalesce(R_CONS, 'N') = 'N') then
      CONSUMO = 0;
    select ERROR, VER, IDC_SALIDA
      from CONTABILICE_INVENTARIO(12, :ID, :IDINTER, :NIIF, iif(:NIIF = 'S', :IDC, 0), :PREF, :NUMERO, :FECHA, :NIT,
                                  :CONCEPTO, :IVA, :CONSUMO)
      into :ERROR, :VER, :IDC_SALIDA;
  end
  suspend;
end^

create or alter procedure CONTABIL_SALIDA (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(12)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_SALIDA(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_SALIDA_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(12)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_SALIDA(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^




-- ===================================================================================================
-- The exit's print rows.

set term ^ ;

-- The exit ID as its print screen draws it: one row per line, in line order, with the exit's own columns
-- repeated on every row. Every amount is the one stored with the line when the exit was saved (cost, VAT,
-- consumption tax, total), so the print says what the screen, the ledger and the voucher say. The line's
-- consumption tax is the item's tax per base unit times the base quantity when the exit's costs exclude
-- taxes (SALI_IMPTOS 'N'), and times the quantity as typed otherwise; its value before taxes
-- (TOTALITEM) is its total less its VAT and its consumption tax. The last cost (ULTIMO) is the one at the
-- exit's date in the line's unit; the price is the item's for the line's unit and IVAPRECIO the line's VAT
-- rate on the price times the quantity. An exit without lines answers one row with the exit's columns and
-- empty line columns; an id that is not an exit answers none.
create or alter procedure IMPR_SALIDA (ID integer)
returns (
  PREF        varchar(4),
  NUMERO      varchar(6),
  FECHA       date,
  CONCEPTO    varchar(60),
  REFER       varchar(60),
  CODBODEGA   char(2),
  NOMBODEGA   varchar(40),
  NOMTERCERO  varchar(60),
  NIT         varchar(20),
  ITEM        integer,
  ARTICULO    varchar(15),
  CODBAR      varchar(15),
  ARTIDES     varchar(255),
  CANT        numeric(18,4),
  UNIDAD      varchar(8),
  BODITEM     char(2),
  LOTE        varchar(15),
  STAND       varchar(15),
  COSTO       numeric(15,2),
  ULTIMO      numeric(15,2),
  TOTALULT    numeric(15,2),
  PRECIO      numeric(15,2),
  TOTALPR     numeric(15,2),
  IVAPRECIO   numeric(15,2),
  IVAPORC     numeric(15,2),
  IVAMONTO    numeric(15,2),
  CONSUMO     numeric(15,2),
  TOTAL       numeric(15,2),
  TOTALITEM   numeric(15,2),
  TOTALDOC    numeric(15,2),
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
declare variable PESO numeric(18,4);
declare variable VOLUMEN numeric(18,4);
declare variable PRECIOBASE numeric(15,2);
declare variable FACPRE numeric(18,4);
declare variable UCOSTO numeric(18,4);
begin
  HAY = 0;
  for select s.PREF_PRE, s.SALI_NUMERO, s.SALI_FECHA, s.SALI_CONC, s.SALI_REFER, s.BODE_COD, b.BODE_NOM, s.TERC_NIT,
             coalesce(nullif(trim(s.SALI_NOMTERC), ''), t.TERC_NOM), coalesce(s.SALI_IMPTOS, 'N'), s.SALI_OBS
        from SALIDAS s
        left join BODEGA b on b.BODE_COD = s.BODE_COD
        left join TERCEROS t on t.TERC_NIT = s.TERC_NIT
       where s.SALI_ID = :ID
        into :PREF, :NUMERO, :FECHA, :CONCEPTO, :REFER, :CODBODEGA, :NOMBODEGA, :NIT, :NOMTERCERO, :IMPTOS, :OBS
  do
    HAY = 1;
  if (HAY = 0) then
    exit;

  -- The exit's totals, the same on every row.
  select coalesce(sum(x.TOTAL - x.IVA - x.CONS), 0), coalesce(sum(x.CONS), 0), coalesce(sum(x.PESO), 0),
         coalesce(sum(x.VOLUMEN), 0)
    from (select coalesce(d.SADE_TOTAL, 0) as TOTAL, coalesce(d.SADE_IVAMONTO, 0) as IVA,
                 cast(iif(:IMPTOS = 'N', cast(coalesce(d.SADE_FACTOR, 1) * coalesce(d.SADE_CANT, 0) as numeric(18,4)),
                          coalesce(d.SADE_CANT, 0)) * coalesce(d.SADE_CONSUMO, 0) as numeric(18,2)) as CONS,
                 cast(cast(coalesce(d.SADE_FACTOR, 1) * coalesce(d.SADE_CANT, 0) as numeric(18,4))
                      * coalesce(a.ARTI_PESO, 0) as numeric(18,4)) as PESO,
                 cast(cast(coalesce(d.SADE_FACTOR, 1) * coalesce(d.SADE_CANT, 0) as numeric(18,4))
                      * cast(cast(coalesce(a.ARTI_ANCHO, 0) * coalesce(a.ARTI_ALTO, 0) as numeric(18,4))
                             * coalesce(a.ARTI_LARGO, 0) as numeric(18,4)) as numeric(18,4)) as VOLUMEN
            from SALIDAS_DETALLE d
            left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
           where d.SALI_ID = :ID) x
    into :TOTALDOC, :CONSUMODOC, :PESOTOT, :VOLUMTOT;
  TOTALMASIMP = TOTALDOC + CONSUMODOC;

  HAY = 0;
  for select d.SADE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.SADE_CODBAR), ''), d.ARTI_COD),
             coalesce(nullif(trim(d.SADE_DESC), ''), a.ARTI_DES), d.SADE_CANT, d.SADE_UNIDAD, coalesce(d.SADE_FACTOR, 1),
             d.BODE_COD, d.SADE_LOTE, st.STAND_COD, d.SADE_COSTO, d.SADE_IVAPORC, d.SADE_IVAMONTO, d.SADE_CONSUMO,
             d.SADE_TOTAL, coalesce(a.ARTI_PESO, 0),
             cast(cast(coalesce(a.ARTI_ANCHO, 0) * coalesce(a.ARTI_ALTO, 0) as numeric(18,4))
                  * coalesce(a.ARTI_LARGO, 0) as numeric(18,4)),
             coalesce(a.ARTI_PRECIO, 0), coalesce(u.UNAR_FACPRE, 1)
        from SALIDAS_DETALLE d
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
        left join STANDS st on st.ARTI_COD = d.ARTI_COD and st.STAND_BODEGA = d.BODE_COD
        left join UNIDAD_ARTICULO u on u.ARTI_COD = d.ARTI_COD and u.UNAR_UNIDAD = d.SADE_UNIDAD
       where d.SALI_ID = :ID
       order by d.SADE_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :FACTOR, :BODITEM, :LOTE, :STAND, :COSTO, :IVAPORC,
             :IVAMONTO, :CONSUMO, :TOTAL, :PESO, :VOLUMEN, :PRECIOBASE, :FACPRE
  do
  begin
    HAY = 1;
    CANT = coalesce(CANT, 0);
    COSTO = coalesce(COSTO, 0);
    IVAPORC = coalesce(IVAPORC, 0);
    IVAMONTO = coalesce(IVAMONTO, 0);
    TOTAL = coalesce(TOTAL, 0);
    CONSUMO = cast(iif(IMPTOS = 'N', cast(FACTOR * CANT as numeric(18,4)), CANT) * coalesce(CONSUMO, 0) as numeric(15,2));
    TOTALITEM = TOTAL - IVAMONTO - CONSUMO;
    -- The last cost at the exit's date, of one unit of the line's unit.
    UCOSTO = null;
    select UCOSTO from ULTIMO_COSTO(:ARTICULO, :FECHA, :UNIDAD) into :UCOSTO;
    ULTIMO = cast(coalesce(UCOSTO, 0) as numeric(15,2));
    TOTALULT = cast(ULTIMO * CANT as numeric(15,2));
    -- The item's price for the line's unit, at the line's quantity, and the line's VAT on it.
    PRECIO = cast(PRECIOBASE * FACPRE as numeric(15,2));
    TOTALPR = cast(PRECIO * CANT as numeric(15,2));
    IVAPRECIO = cast(TOTALPR * IVAPORC / 100 as numeric(15,2));
    -- Weight and volume of one unit of the line's unit.
    PESOUNIT = cast(PESO * FACTOR as numeric(18,4));
    VOLUMUNIT = cast(VOLUMEN * FACTOR as numeric(18,4));
    suspend;
  end

  if (HAY = 0) then
    suspend;
end^

set term ; ^
