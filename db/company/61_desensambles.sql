-- Disassemblies (document type 16): a quantity of a product taken apart into its components. The
-- product leaves its warehouse at its average cost, the components enter theirs carrying the product's
-- value between them, and the disassembly posts to both books. docs/desensambles.md tells how a
-- disassembly reaches the stock ledger and the books, and what annulling or deleting it undoes.

-- ---------------------------------------------------------------------------------------------------
-- The tables.

create sequence GEN_DESENSAMBLE;

-- One row per disassembly. DESE_ID above 0 is a registered disassembly; 0 or below a draft of the user
-- in DESE_USUARIO (left by an interrupted save), which has no effect on stock, numbering or the books.
-- NUMOK 'S': the disassembly is complete (the save sets it once every line is written, in the same
-- transaction); only a complete, registered, not annulled disassembly moves stock.
create table DESENSAMBLES (
  DESE_ID         integer not null,
  TIDO_COD        integer default 16 not null,
  PREF_PRE        varchar(4) not null,
  BODE_COD        char(2) not null,
  DESE_NUMERO     varchar(6) not null,
  DESE_FECHA      date not null,
  DESE_CONC       D_BUSQUEDA_60,
  DESE_REFER      D_BUSQUEDA_30,
  DESE_CANT       numeric(18,4) default 0,
  DESE_UNIDAD     varchar(8),
  DESE_FACTOR     numeric(18,4) default 1,
  DESE_ANULADO    char(1) default 'N' not null,
  DESE_TRANSMIT   char(1) default 'N',
  DESE_CODBAR     varchar(15),
  DESE_DESC       varchar(60),
  DESE_LOTE       varchar(15),
  ARTI_COD        varchar(15),
  DESE_OBS        blob sub_type text,
  TERC_NIT        varchar(20),
  NUMOK           char(1) default 'N' not null,
  DESE_USUARIO    varchar(10),
  constraint PK_DESENSAMBLES primary key (DESE_ID),
  constraint CK_DESENSAMBLES_ANULADO check (DESE_ANULADO in ('S', 'N')),
  constraint CK_DESENSAMBLES_NUMOK check (NUMOK in ('S', 'N')),
  -- A complete registered disassembly names its product and takes some of it apart.
  constraint CK_DESENSAMBLES_PRODUCTO check (DESE_ID <= 0 or NUMOK = 'N' or (ARTI_COD is not null and DESE_CANT > 0))
);

-- A number is used once per prefix among registered disassemblies (drafts are left out: NULL keys do
-- not collide in a unique index).
create unique index UX_DESENSAMBLES_NUMERO on DESENSAMBLES
  computed by (iif(DESE_ID > 0, PREF_PRE || '-' || DESE_NUMERO, null));
create index IX_DESENSAMBLES_PREFIJO_NUMERO on DESENSAMBLES (PREF_PRE, DESE_NUMERO);
create index IX_DESENSAMBLES_FECHA on DESENSAMBLES (DESE_FECHA);
-- The search lists the newest disassemblies first (date, then id, both descending) and, by concept,
-- in the concept's order: its first packet is read along these indexes instead of sorting them all.
create descending index IX_DESENSAMBLES_RECIENTES on DESENSAMBLES (DESE_FECHA, DESE_ID);
create index IX_DESENSAMBLES_CONCEPTO on DESENSAMBLES (DESE_CONC, DESE_ID);
create index IX_DESENSAMBLES_ARTICULO on DESENSAMBLES (ARTI_COD);

-- One row per component obtained. The lines go with their disassembly: a new id reaches them,
-- deleting the disassembly deletes them. DEDE_COSTO and DEDE_TOTAL hold the component's share of the
-- product's value once saved (the screen spreads it at F2).
create table DESENSAMBLES_DETALLE (
  DESE_ID         integer not null,
  DESE_ITEM       integer not null,
  ARTI_COD        varchar(15) not null,
  BODE_COD        char(2) not null,
  DEDE_CANT       numeric(18,4) default 0,
  DEDE_UNIDAD     varchar(8),
  DEDE_FACTOR     numeric(18,4) default 1,
  DEDE_COSTO      numeric(15,2) default 0,
  DEDE_TOTAL      numeric(15,2) default 0,
  DEDE_LOTE       varchar(15),
  DEDE_LVENCE     date,
  DEDE_CODBAR     varchar(15),
  DEDE_DESC       varchar(60),
  DEDE_IVAPORC    numeric(15,2) default 0,
  DEDE_CONSUMO    numeric(15,2) default 0,
  DEDE_IVAMONTO   numeric(15,2) default 0,
  DEDE_ANULADO    char(1) default 'N' not null,
  DEDE_TRANSMIT   char(1) default 'N',
  DEDE_OBS        blob sub_type text,
  constraint PK_DESENSAMBLES_DETALLE primary key (DESE_ID, DESE_ITEM),
  constraint FK_DESENSAMBLES_DETALLE foreign key (DESE_ID) references DESENSAMBLES (DESE_ID)
    on update cascade on delete cascade
);

create index IX_DESENSAMBLES_DETALLE_ARTI on DESENSAMBLES_DETALLE (ARTI_COD);

update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (16, 'DESENSAMBLES', 'DESE_ID', 'PREF_PRE', 'DESE_NUMERO', 'DESE_CONC') matching (TIDO_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_DESENSAMBLE
returns (ID integer)
as
begin
  ID = gen_id(GEN_DESENSAMBLE, 1);
  -- An id that stock rows of disassemblies already carry (rows loaded without their disassembly) is
  -- passed over: a new disassembly never takes rows that are not its own.
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 16 and MVAR_IDREF = :ID)) do
    ID = gen_id(GEN_DESENSAMBLE, 1);
end^

-- The ids of new disassemblies start past every id the stock rows of disassemblies and the
-- disassemblies carry.
execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 16), 0),
               coalesce((select max(DESE_ID) from DESENSAMBLES), 0));
  if (N > gen_id(GEN_DESENSAMBLE, 0)) then
    N = gen_id(GEN_DESENSAMBLE, N - gen_id(GEN_DESENSAMBLE, 0));
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- How a disassembly reaches the stock ledger. Only a complete (NUMOK 'S'), registered, not annulled
-- disassembly counts. Its rows, under the line numbers:
--   line 0: the product's base units (DESE_CANT x DESE_FACTOR) leave BODE_COD, from DESE_LOTE, at the
--     item's average ('P'), in each book;
--   each line (DESE_ITEM > 0): the component's base units enter the line's warehouse, in its lot with
--     its expiry, at a cost ('C') that gives it its share of the value the product's row took out,
--     in each book. The shares go by the lines' totals (DEDE_TOTAL, the screen's spread of the same
--     value), by their base quantities when the totals add up to 0; the last line takes what the
--     others left, so the components enter with the product's value (to the ledger's four places per
--     unit): the disassembly neither makes nor loses value, and its voucher's transit account nets
--     to 0.
-- The product is written first, then the components in item-code order. Every change of a complete
-- disassembly's lines writes the whole document again: each line's cost depends on all of them.

set term ^ ;

create or alter procedure ASIENTE_DESENSAMBLE (ID integer)
as
declare FECHA date;
declare NIT varchar(20);
declare PRODUCTO varchar(15);
declare BODEGA char(2);
declare LOTE varchar(15);
declare CANTIDAD numeric(18,4);
declare VALOR numeric(18,4);
declare VALORNIIF numeric(18,4);
declare RESTO numeric(18,4);
declare RESTONIIF numeric(18,4);
declare PESO_TOTAL numeric(18,4);
declare POR_CANTIDAD char(1);
declare QUEDAN integer;
declare ITEM integer;
declare ARTI varchar(15);
declare BODE char(2);
declare LOTE_ITEM varchar(15);
declare VENCE date;
declare Q numeric(18,4);
declare PESO numeric(18,4);
declare PARTE numeric(18,4);
declare PARTENIIF numeric(18,4);
declare CONS bigint;
declare U numeric(18,4);
declare V numeric(18,4);
declare VN numeric(18,4);
begin
  execute procedure BORRE_MOVIMIENTO(16, :ID, null);
  select DESE_FECHA, TERC_NIT, ARTI_COD, BODE_COD, DESE_LOTE,
         PRODUCTO_4(coalesce(DESE_CANT, 0), coalesce(nullif(DESE_FACTOR, 0), 1))
    from DESENSAMBLES where DESE_ID = :ID and DESE_ID > 0 and NUMOK = 'S' and DESE_ANULADO = 'N'
    into :FECHA, :NIT, :PRODUCTO, :BODEGA, :LOTE, :CANTIDAD;
  if (row_count = 0 or PRODUCTO is null or CANTIDAD <= 0) then
    exit;
  -- The product leaves at its average: what its row took out is the value to spread.
  execute procedure GRABE_MOVIMIENTO(16, :ID, 0, :PRODUCTO, :BODEGA, :LOTE, null, :NIT, :FECHA, -:CANTIDAD, null, null, 'P')
    returning_values :CONS, :U, :U, :VALOR, :VALORNIIF;
  RESTO = maxvalue(-coalesce(VALOR, 0), 0);
  RESTONIIF = maxvalue(-coalesce(VALORNIIF, 0), 0);

  -- The weights: the lines' totals, or their base quantities when the totals add up to 0.
  select coalesce(sum(DEDE_TOTAL), 0), count(*) from DESENSAMBLES_DETALLE
   where DESE_ID = :ID and DEDE_ANULADO = 'N' and coalesce(DEDE_CANT, 0) <> 0
    into :PESO_TOTAL, :QUEDAN;
  POR_CANTIDAD = iif(PESO_TOTAL = 0, 'S', 'N');
  if (POR_CANTIDAD = 'S') then
    select coalesce(sum(PRODUCTO_4(DEDE_CANT, coalesce(nullif(DEDE_FACTOR, 0), 1))), 0) from DESENSAMBLES_DETALLE
     where DESE_ID = :ID and DEDE_ANULADO = 'N' and coalesce(DEDE_CANT, 0) <> 0
      into :PESO_TOTAL;

  for select DESE_ITEM, ARTI_COD, BODE_COD, DEDE_LOTE, DEDE_LVENCE,
             PRODUCTO_4(DEDE_CANT, coalesce(nullif(DEDE_FACTOR, 0), 1)), coalesce(DEDE_TOTAL, 0)
        from DESENSAMBLES_DETALLE
       where DESE_ID = :ID and DEDE_ANULADO = 'N' and coalesce(DEDE_CANT, 0) <> 0
       order by ARTI_COD, DESE_ITEM
        into :ITEM, :ARTI, :BODE, :LOTE_ITEM, :VENCE, :Q, :PESO do
  begin
    if (Q < 0) then
      exception E_INVENTARIO 'La cantidad del componente ' || ARTI || ' no puede ser negativa.';
    QUEDAN = QUEDAN - 1;
    if (POR_CANTIDAD = 'S') then
      PESO = Q;
    -- The last line takes what is left; the others their share of the whole value.
    if (QUEDAN = 0 or PESO_TOTAL = 0) then
    begin
      PARTE = RESTO;
      PARTENIIF = RESTONIIF;
    end
    else
    begin
      PARTE = minvalue(RESTO, maxvalue(COCIENTE_4(PRODUCTO_4(-coalesce(VALOR, 0), PESO), PESO_TOTAL), 0));
      PARTENIIF = minvalue(RESTONIIF, maxvalue(COCIENTE_4(PRODUCTO_4(-coalesce(VALORNIIF, 0), PESO), PESO_TOTAL), 0));
    end
    execute procedure GRABE_MOVIMIENTO(16, :ID, :ITEM, :ARTI, :BODE, :LOTE_ITEM, :VENCE, :NIT, :FECHA, :Q,
                                       COCIENTE_4(:PARTE, :Q), COCIENTE_4(:PARTENIIF, :Q), 'C')
      returning_values :CONS, :U, :U, :V, :VN;
    if (CONS is not null) then
    begin
      RESTO = maxvalue(RESTO - coalesce(V, 0), 0);
      RESTONIIF = maxvalue(RESTONIIF - coalesce(VN, 0), 0);
    end
  end
end^

-- Whether the disassembly ID moves stock (registered, complete, not annulled).
create or alter function DESENSAMBLE_EN_EFECTO (ID integer) returns boolean
as
begin
  return exists (select 1 from DESENSAMBLES where DESE_ID = :ID and DESE_ID > 0 and NUMOK = 'S' and DESE_ANULADO = 'N');
end^

create or alter trigger DESENSAMBLES_DETALLE_AI for DESENSAMBLES_DETALLE active after insert position 0 as
begin
  -- A line added to a complete disassembly: the shares of every line change.
  if (new.DESE_ID > 0 and DESENSAMBLE_EN_EFECTO(new.DESE_ID)) then
    execute procedure ASIENTE_DESENSAMBLE(new.DESE_ID);
end^

create or alter trigger DESENSAMBLES_DETALLE_AU for DESENSAMBLES_DETALLE active after update position 0 as
begin
  if (old.DESE_ID <= 0 and new.DESE_ID <= 0) then
    exit;
  -- The lines of a disassembly that gets its id reach the ledger from the disassembly (DESENSAMBLES_AU).
  if (old.DESE_ID is distinct from new.DESE_ID) then
  begin
    if (old.DESE_ID > 0 and DESENSAMBLE_EN_EFECTO(old.DESE_ID)) then
      execute procedure ASIENTE_DESENSAMBLE(old.DESE_ID);
    exit;
  end
  -- Only what moves stock or weighs in the shares reaches the ledger (notes, descriptions do not).
  if (DESENSAMBLE_EN_EFECTO(new.DESE_ID) and
      (new.DESE_ITEM is distinct from old.DESE_ITEM or new.ARTI_COD is distinct from old.ARTI_COD or
       new.BODE_COD is distinct from old.BODE_COD or new.DEDE_LOTE is distinct from old.DEDE_LOTE or
       new.DEDE_LVENCE is distinct from old.DEDE_LVENCE or
       new.DEDE_CANT is distinct from old.DEDE_CANT or new.DEDE_FACTOR is distinct from old.DEDE_FACTOR or
       new.DEDE_TOTAL is distinct from old.DEDE_TOTAL or new.DEDE_ANULADO is distinct from old.DEDE_ANULADO)) then
    execute procedure ASIENTE_DESENSAMBLE(new.DESE_ID);
end^

create or alter trigger DESENSAMBLES_DETALLE_AD for DESENSAMBLES_DETALLE active after delete position 0 as
begin
  if (old.DESE_ID > 0 and not TRANSACCION_MARCADA('BORRA_DESENSAMBLE', old.DESE_ID) and DESENSAMBLE_EN_EFECTO(old.DESE_ID)) then
    execute procedure ASIENTE_DESENSAMBLE(old.DESE_ID);
end^

-- A registered disassembly keeps its id; a complete one stays complete; an annulment is never undone.
create or alter trigger DESENSAMBLES_BU for DESENSAMBLES active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_ENSAMBLAJE('El desensamble', old.PREF_PRE || old.DESE_NUMERO, old.DESE_ID, new.DESE_ID,
                                                old.DESE_ANULADO, new.DESE_ANULADO, old.NUMOK, new.NUMOK);
end^

-- (Not in the owner's bulk load, which writes the headers of the documents it loads and moves the
-- prefixes once at its end.)
create or alter trigger DESENSAMBLES_AI for DESENSAMBLES active after insert position 0 as
begin
  if (new.DESE_ID > 0 and not CARGA_MASIVA()) then
    execute procedure REGISTRE_ENSAMBLAJE(16, new.DESE_ID, new.PREF_PRE, new.DESE_NUMERO);
end^

create or alter trigger DESENSAMBLES_AU for DESENSAMBLES active after update position 0 as
declare ACCION smallint;
begin
  -- The annulment brings the product back and takes the components out.
  execute procedure CAMBIO_ENSAMBLAJE(16, old.DESE_ID, new.DESE_ID, old.PREF_PRE, new.PREF_PRE, old.DESE_NUMERO,
                                      new.DESE_NUMERO, old.DESE_ANULADO, new.DESE_ANULADO, old.NUMOK, new.NUMOK)
    returning_values :ACCION;
  -- Every row again on a change of what its rows are made of.
  if (ACCION = 1 or
      (ACCION = 2 and
       (new.DESE_FECHA is distinct from old.DESE_FECHA or new.TERC_NIT is distinct from old.TERC_NIT or
        new.DESE_CANT is distinct from old.DESE_CANT or new.DESE_FACTOR is distinct from old.DESE_FACTOR or
        new.ARTI_COD is distinct from old.ARTI_COD or new.BODE_COD is distinct from old.BODE_COD or
        new.DESE_LOTE is distinct from old.DESE_LOTE))) then
    execute procedure ASIENTE_DESENSAMBLE(new.DESE_ID);
end^

create or alter trigger DESENSAMBLES_BD for DESENSAMBLES active before delete position 0 as
begin
  if (old.DESE_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_DESENSAMBLE', old.DESE_ID);
end^

create or alter trigger DESENSAMBLES_AD for DESENSAMBLES active after delete position 0 as
begin
  if (old.DESE_ID > 0) then
    execute procedure BORRE_ENSAMBLAJE(16, old.DESE_ID, old.PREF_PRE || old.DESE_NUMERO);
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- Posting of a disassembly (docs/desensambles.md). As the assembly, it posts its two sides on one
-- proposal per book: the leaving row (the product) as a decrease, inventory credited and the
-- interface's total account debited, and the entering rows (the components) as an increase, inventory
-- debited and the total account credited. The components carry the product's value, so the total
-- account nets to 0 (but for the cent each item's value is rounded to); each book gets one balanced
-- voucher. Disassemblies carry no taxes.

set term ^ ;

-- The header values both books post with; ERROR 1 (with its error row) when the disassembly cannot be
-- posted (it does not exist, is a draft, is not complete or is annulled).
create or alter procedure DATOS_CONTABLES_DESENSAMBLE (ID integer, TIPOERR integer)
returns (ERROR integer, PREF varchar(4), NUMERO varchar(6), FECHA date, NIT varchar(20), CONCEPTO varchar(60))
as
declare ANULADO char(1);
declare COMPLETO char(1);
begin
  ERROR = 0;
  select PREF_PRE, DESE_NUMERO, DESE_FECHA, TERC_NIT, DESE_CONC, DESE_ANULADO, NUMOK from DESENSAMBLES
    where DESE_ID = :ID and DESE_ID > 0
    into :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :ANULADO, :COMPLETO;
  if (row_count = 0 or ANULADO <> 'N' or COMPLETO <> 'S') then
  begin
    if (TIPOERR = 16) then
      delete from ERRORES where ERRO_TIPODOC in (16, 1016) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'El desensamble no existe.',
          iif(:ANULADO <> 'N', 'El desensamble ' || :PREF || :NUMERO || ' está anulado.',
              'El desensamble ' || :PREF || :NUMERO || ' no está completo.'));
    ERROR = 1;
    exit;
  end
  if (coalesce(trim(CONCEPTO), '') = '') then
    CONCEPTO = 'Desensamble ' || PREF || NUMERO;
end^

-- Posts a disassembly to one book: NIIF 'N' the local one, 'S' the NIIF one on the proposal IDC the
-- local posting made. The leaving side first, then the entering side (which takes the interface's
-- additional accounts, once).
create or alter procedure CONTABILICE_DESENSAMBLE (ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare PREF varchar(4);
declare NUMERO varchar(6);
declare FECHA date;
declare NIT varchar(20);
declare CONCEPTO varchar(60);
declare E integer;
begin
  VER = 'N';
  IDC_SALIDA = 0;
  execute procedure DATOS_CONTABLES_DESENSAMBLE(:ID, iif(:NIIF = 'S', 1016, 16))
    returning_values :ERROR, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO;
  if (ERROR = 0) then
  begin
    execute procedure ABRA_CONTABILIZACION_INVENTARIO(16, :ID, :IDINTER, :NIIF, iif(:NIIF = 'S', :IDC, 0), :PREF, :NUMERO,
                                                      :FECHA, :CONCEPTO)
      returning_values :ERROR, :VER, :IDC_SALIDA;
    if (ERROR = 0) then
    begin
      IDC = IDC_SALIDA;
      execute procedure CONTABILICE_LINEAS_INVENTARIO(16, :ID, :IDINTER, :NIIF, :IDC, :PREF, :NUMERO, :NIT, :CONCEPTO,
                                                      0, 0, -1, 'N')
        returning_values :E;
      execute procedure CONTABILICE_LINEAS_INVENTARIO(16, :ID, :IDINTER, :NIIF, :IDC, :PREF, :NUMERO, :NIT, :CONCEPTO,
                                                      0, 0, 1, 'S')
        returning_values :E;
      select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
    end
  end
  suspend;
end^

create or alter procedure CONTABIL_DESENSAMBLE (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(16)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_DESENSAMBLE(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_DESENSAMBLE_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(16)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_DESENSAMBLE(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The disassembly's print rows (docs/desensambles.md). One row per component line, in line order, with
-- the disassembly's own columns repeated on every row: the product taken apart, its warehouse and the
-- disassembly's total (the sum of the lines' totals: the product's value as the save spread it). Every
-- amount is the one stored with the disassembly when it was saved. A disassembly without lines answers
-- one row with empty line columns; an id that is no registered disassembly (none, or a draft) answers
-- none.

set term ^ ;

create or alter procedure IMPR_DESENSAMBLE (ID integer)
returns (
  PREF        varchar(4),
  NUMERO      varchar(6),
  FECHA       date,
  CONCEPTO    varchar(60),
  REFER       varchar(60),
  CODBODEGA   char(2),
  NOMBODEGA   varchar(40),
  PRODARTI    varchar(15),
  PRODCODBAR  varchar(15),
  PRODDES     varchar(60),
  PRODCANT    numeric(18,4),
  PRODUNIDAD  varchar(8),
  PRODLOTE    varchar(15),
  TOTENSAMBLE numeric(15,2),
  OBS         blob sub_type text,
  ITEM        integer,
  ARTICULO    varchar(15),
  CODBAR      varchar(15),
  ARTIDES     varchar(60),
  CANT        numeric(18,4),
  UNIDAD      varchar(8),
  BODITEM     char(2),
  LOTE        varchar(15),
  LVENCE      date,
  COSTO       numeric(15,2),
  IVAPORC     numeric(15,2),
  IVAMONTO    numeric(15,2),
  CONSUMO     numeric(15,2),
  TOTAL       numeric(15,2))
as
declare variable HAY integer;
begin
  HAY = 0;
  for select e.PREF_PRE, e.DESE_NUMERO, e.DESE_FECHA, e.DESE_CONC, e.DESE_REFER, e.BODE_COD, b.BODE_NOM, e.ARTI_COD,
             coalesce(nullif(trim(e.DESE_CODBAR), ''), e.ARTI_COD), coalesce(nullif(trim(e.DESE_DESC), ''), p.ARTI_DES),
             coalesce(e.DESE_CANT, 0), e.DESE_UNIDAD, e.DESE_LOTE, e.DESE_OBS
        from DESENSAMBLES e
        left join BODEGA b on b.BODE_COD = e.BODE_COD
        left join ARTICULO p on p.ARTI_COD = e.ARTI_COD
       where e.DESE_ID = :ID and e.DESE_ID > 0
        into :PREF, :NUMERO, :FECHA, :CONCEPTO, :REFER, :CODBODEGA, :NOMBODEGA, :PRODARTI, :PRODCODBAR, :PRODDES,
             :PRODCANT, :PRODUNIDAD, :PRODLOTE, :OBS
  do
    HAY = 1;
  if (HAY = 0) then
    exit;

  select coalesce(sum(DEDE_TOTAL), 0) from DESENSAMBLES_DETALLE where DESE_ID = :ID into :TOTENSAMBLE;

  HAY = 0;
  for select d.DESE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.DEDE_CODBAR), ''), d.ARTI_COD),
             coalesce(nullif(trim(d.DEDE_DESC), ''), a.ARTI_DES), coalesce(d.DEDE_CANT, 0), d.DEDE_UNIDAD, d.BODE_COD,
             d.DEDE_LOTE, d.DEDE_LVENCE, coalesce(d.DEDE_COSTO, 0), coalesce(d.DEDE_IVAPORC, 0),
             coalesce(d.DEDE_IVAMONTO, 0), coalesce(d.DEDE_CONSUMO, 0), coalesce(d.DEDE_TOTAL, 0)
        from DESENSAMBLES_DETALLE d
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
       where d.DESE_ID = :ID
       order by d.DESE_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :BODITEM, :LOTE, :LVENCE, :COSTO, :IVAPORC, :IVAMONTO,
             :CONSUMO, :TOTAL
  do
  begin
    HAY = 1;
    suspend;
  end
  if (HAY = 0) then
    suspend;
end^

set term ; ^
