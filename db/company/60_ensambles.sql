-- Assemblies (document type 15): a quantity of a product made from its components. The components
-- leave their warehouses, the product (and the material left over, the remnant) enters, and the
-- assembly posts to both books. docs/ensambles.md tells how an assembly reaches the stock ledger and
-- the books, and what annulling or deleting it undoes.

-- ---------------------------------------------------------------------------------------------------
-- Who made an assembly, on which machine and in which shift. The codes are typed by the users; a code
-- that an assembly names cannot be deleted (the assemblies' foreign keys).

create table ENSAMBLE_OPERARIO (
  ENOP_ID      integer not null,
  ENOP_NOMBRE  varchar(60),
  constraint PK_ENSAMBLE_OPERARIO primary key (ENOP_ID)
);

create table ENSAMBLE_MAQUINA (
  ENMA_ID      integer not null,
  ENMA_NOMBRE  varchar(60),
  constraint PK_ENSAMBLE_MAQUINA primary key (ENMA_ID)
);

create table ENSAMBLE_TURNO (
  ENSA_TURNO   integer not null,
  ENSA_NOMBRE  varchar(60),
  constraint PK_ENSAMBLE_TURNO primary key (ENSA_TURNO)
);

-- ---------------------------------------------------------------------------------------------------
-- The tables.

create sequence GEN_ENSAMBLE;

-- One row per assembly. ENSA_ID above 0 is a registered assembly; 0 or below a draft of the user in
-- ENSA_USUARIO (left by an interrupted save), which has no effect on stock, numbering or the books.
-- NUMOK 'S': the assembly is complete (the save sets it once every line is written, in the same
-- transaction); only a complete, registered, not annulled assembly moves stock. ENSA_TOTALES says how
-- the lines were filled: 'S' they hold the quantities of the whole product quantity, 'N' the quantities
-- of one base unit of the product (the ledger then multiplies them by ENSA_CANT x ENSA_FACTOR).
-- ENSA_COSTO is the cost of one unit of ENSA_UNIDAD as the screen figured it from its lines.
create table ENSAMBLES (
  ENSA_ID         integer not null,
  TIDO_COD        integer default 15 not null,
  PREF_PRE        varchar(4) not null,
  BODE_COD        char(2) not null,
  ENSA_NUMERO     varchar(6) not null,
  ENSA_FECHA      date not null,
  ENSA_CONC       D_BUSQUEDA_60,
  ENSA_REFER      D_BUSQUEDA_30,
  ENSA_CANT       numeric(18,4) default 0,
  ENSA_UNIDAD     varchar(8),
  ENSA_FACTOR     numeric(18,4) default 1,
  ENSA_ANULADO    char(1) default 'N' not null,
  ENSA_TRANSMIT   char(1) default 'N',
  ENSA_DESC       varchar(60),
  ENSA_CODBAR     varchar(15),
  ENSA_LOTE       varchar(15),
  ARTI_COD        varchar(15),
  ENSA_OBS        blob sub_type text,
  TERC_NIT        varchar(20),
  NUMOK           char(1) default 'N' not null,
  ENSA_USUARIO    varchar(10),
  ENSA_COSTO      numeric(15,2) default 0,
  LOTE_VENCE      date,
  ENSA_CODRETAL   varchar(15),
  ENSA_CANTRETAL  numeric(18,4),
  ENSA_OPER       integer,
  ENSA_MAQUINA    integer,
  ENSA_PESO       numeric(18,4) default 0,
  ENSA_BODRETAL   char(2),
  ENSA_TIPOREF    integer default 0,
  ENSA_IDREF      integer default 0,
  ENSA_ITEMREF    integer default 0,
  ENSA_TURNO      integer,
  ENSA_TOTALES    char(1) default 'S' not null,
  constraint PK_ENSAMBLES primary key (ENSA_ID),
  constraint CK_ENSAMBLES_ANULADO check (ENSA_ANULADO in ('S', 'N')),
  constraint CK_ENSAMBLES_NUMOK check (NUMOK in ('S', 'N')),
  constraint CK_ENSAMBLES_TOTALES check (ENSA_TOTALES in ('S', 'N')),
  constraint FK_ENSAMBLES_OPERARIO foreign key (ENSA_OPER) references ENSAMBLE_OPERARIO (ENOP_ID) on update cascade,
  constraint FK_ENSAMBLES_MAQUINA foreign key (ENSA_MAQUINA) references ENSAMBLE_MAQUINA (ENMA_ID) on update cascade,
  constraint FK_ENSAMBLES_TURNO foreign key (ENSA_TURNO) references ENSAMBLE_TURNO (ENSA_TURNO) on update cascade,
  -- A complete registered assembly names its product and makes some of it.
  constraint CK_ENSAMBLES_PRODUCTO check (ENSA_ID <= 0 or NUMOK = 'N' or (ARTI_COD is not null and ENSA_CANT > 0))
);

-- A number is used once per prefix among registered assemblies (drafts are left out: NULL keys do not
-- collide in a unique index).
create unique index UX_ENSAMBLES_NUMERO on ENSAMBLES
  computed by (iif(ENSA_ID > 0, PREF_PRE || '-' || ENSA_NUMERO, null));
create index IX_ENSAMBLES_PREFIJO_NUMERO on ENSAMBLES (PREF_PRE, ENSA_NUMERO);
create index IX_ENSAMBLES_FECHA on ENSAMBLES (ENSA_FECHA);
-- The search lists the newest assemblies first (date, then id, both descending): its first packet is
-- read along this index instead of sorting every assembly.
create descending index IX_ENSAMBLES_RECIENTES on ENSAMBLES (ENSA_FECHA, ENSA_ID);
-- A search by concept lists the assemblies in the concept's order (then the id): read along this index,
-- the first packet of a common word comes without sorting every assembly the word is in.
create index IX_ENSAMBLES_CONCEPTO on ENSAMBLES (ENSA_CONC, ENSA_ID);
create index IX_ENSAMBLES_ARTICULO on ENSAMBLES (ARTI_COD);

-- One row per component. The lines go with their assembly: a new id reaches them, deleting the
-- assembly deletes them.
create table ENSAMBLES_DETALLE (
  ENSA_ID         integer not null,
  ESDE_ITEM       integer not null,
  ARTI_COD        varchar(15) not null,
  BODE_COD        char(2) not null,
  ESDE_CANT       numeric(18,4) default 0,
  ESDE_UNIDAD     varchar(8),
  ESDE_COSTO      numeric(15,2) default 0,
  ESDE_LOTE       varchar(15),
  ESDE_FACTOR     numeric(18,4) default 1,
  ESDE_OBS        blob sub_type text,
  ESDE_IVAPORC    numeric(15,2) default 0,
  ESDE_CONSUMO    numeric(15,2) default 0,
  ESDE_IVAMONTO   numeric(15,2) default 0,
  ESDE_CODBAR     varchar(15),
  ESDE_ANULADO    char(1) default 'N' not null,
  ESDE_TRANSMIT   char(1) default 'N',
  ESDE_DESC       varchar(60),
  ESDE_TOTAL      numeric(15,2) default 0,
  ESDE_PESO       numeric(18,4) default 0,
  constraint PK_ENSAMBLES_DETALLE primary key (ENSA_ID, ESDE_ITEM),
  constraint FK_ENSAMBLES_DETALLE foreign key (ENSA_ID) references ENSAMBLES (ENSA_ID)
    on update cascade on delete cascade
);

create index IX_ENSAMBLES_DETALLE_ARTI on ENSAMBLES_DETALLE (ARTI_COD);

update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (15, 'ENSAMBLES', 'ENSA_ID', 'PREF_PRE', 'ENSA_NUMERO', 'ENSA_CONC') matching (TIDO_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_ENSAMBLE
returns (ID integer)
as
begin
  ID = gen_id(GEN_ENSAMBLE, 1);
  -- An id that stock rows of assemblies already carry (rows loaded without their assembly) is passed
  -- over: a new assembly never takes rows that are not its own.
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 15 and MVAR_IDREF = :ID)) do
    ID = gen_id(GEN_ENSAMBLE, 1);
end^

-- The ids of new assemblies start past every id the stock rows of assemblies and the assemblies carry.
execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 15), 0),
               coalesce((select max(ENSA_ID) from ENSAMBLES), 0));
  if (N > gen_id(GEN_ENSAMBLE, 0)) then
    N = gen_id(GEN_ENSAMBLE, N - gen_id(GEN_ENSAMBLE, 0));
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- How an assembly reaches the stock ledger. Only a complete (NUMOK 'S'), registered, not annulled
-- assembly counts. Its rows, under the line numbers:
--   each line (ESDE_ITEM > 0): the component's base units leave the line's warehouse at the item's
--     average ('P'); without totals the line's quantity is per base unit of product and is multiplied
--     by the product's base quantity;
--   line -1: the remnant (ENSA_CANTRETAL base units of ENSA_CODRETAL) enters ENSA_BODRETAL (else the
--     header's warehouse) at its average;
--   line 0: the product's base units (ENSA_CANT x ENSA_FACTOR) enter BODE_COD, in ENSA_LOTE, at a cost
--     that makes its value the components' value less the remnant's, in each book (never below 0): the
--     assembly neither makes nor loses value, and its voucher's transit account nets to 0.
-- The components are written first, in item-code order, then the remnant and the product, whose cost
-- is read from the components' rows.

set term ^ ;

-- The rows of one line (a component), in step with it. ITEM_ANTES: the line number its rows have (null
-- for a line new to the ledger).
create or alter procedure ASIENTE_LINEA_ENSAMBLE (
  ID integer, ITEM_ANTES integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15),
  CANT numeric(18,4), FACTOR numeric(18,4), ANULADO char(1))
as
declare FECHA date;
declare NIT varchar(20);
declare TOTALES char(1);
declare CANT_PRODUCTO numeric(18,4);
declare FACTOR_PRODUCTO numeric(18,4);
declare CANTIDAD numeric(18,4);
declare CONS bigint;
declare U numeric(18,4);
begin
  if (ITEM_ANTES is not null) then
    execute procedure BORRE_MOVIMIENTO(15, :ID, :ITEM_ANTES);
  select ENSA_FECHA, TERC_NIT, ENSA_TOTALES, coalesce(ENSA_CANT, 0), coalesce(nullif(ENSA_FACTOR, 0), 1)
    from ENSAMBLES where ENSA_ID = :ID and ENSA_ID > 0 and NUMOK = 'S' and ENSA_ANULADO = 'N'
    into :FECHA, :NIT, :TOTALES, :CANT_PRODUCTO, :FACTOR_PRODUCTO;
  if (row_count = 0 or coalesce(ANULADO, 'N') <> 'N') then
    exit;
  CANTIDAD = PRODUCTO_4(coalesce(CANT, 0), coalesce(nullif(FACTOR, 0), 1));
  if (TOTALES = 'N') then
    CANTIDAD = PRODUCTO_4(CANTIDAD, PRODUCTO_4(CANT_PRODUCTO, FACTOR_PRODUCTO));
  if (CANTIDAD = 0) then
    exit;
  if (CANTIDAD < 0) then
    exception E_INVENTARIO 'La cantidad del componente ' || ARTI || ' no puede ser negativa.';
  execute procedure GRABE_MOVIMIENTO(15, :ID, :ITEM, :ARTI, :BODE, :LOTE, null, :NIT, :FECHA, -:CANTIDAD, null, null, 'P')
    returning_values :CONS, :U, :U, :U, :U;
end^

-- The product's and the remnant's rows (lines 0 and -1), from the header and the components' rows.
create or alter procedure ASIENTE_PRODUCTO_ENSAMBLE (ID integer)
as
declare FECHA date;
declare NIT varchar(20);
declare PRODUCTO varchar(15);
declare BODEGA char(2);
declare LOTE varchar(15);
declare VENCE date;
declare CANTIDAD numeric(18,4);
declare RETAL varchar(15);
declare CANT_RETAL numeric(18,4);
declare BOD_RETAL char(2);
declare VALOR numeric(18,4);
declare VALORNIIF numeric(18,4);
declare V numeric(18,4);
declare VN numeric(18,4);
declare CONS bigint;
declare U numeric(18,4);
begin
  execute procedure BORRE_MOVIMIENTO(15, :ID, 0);
  execute procedure BORRE_MOVIMIENTO(15, :ID, -1);
  select ENSA_FECHA, TERC_NIT, ARTI_COD, BODE_COD, ENSA_LOTE, LOTE_VENCE,
         PRODUCTO_4(coalesce(ENSA_CANT, 0), coalesce(nullif(ENSA_FACTOR, 0), 1)),
         nullif(trim(ENSA_CODRETAL), ''), coalesce(ENSA_CANTRETAL, 0), coalesce(nullif(trim(ENSA_BODRETAL), ''), BODE_COD)
    from ENSAMBLES where ENSA_ID = :ID and ENSA_ID > 0 and NUMOK = 'S' and ENSA_ANULADO = 'N'
    into :FECHA, :NIT, :PRODUCTO, :BODEGA, :LOTE, :VENCE, :CANTIDAD, :RETAL, :CANT_RETAL, :BOD_RETAL;
  if (row_count = 0 or PRODUCTO is null or CANTIDAD <= 0) then
    exit;
  -- What the components gave (their rows are negative).
  select -coalesce(sum(MVAR_VALOR), 0), -coalesce(sum(MVAR_VALORNIIF), 0) from MOVIMIENTO_ARTICULO
   where MVAR_TIPODOC = 15 and MVAR_IDREF = :ID and MVAR_ITEM > 0 and MVAR_ANULADO = 'N'
    into :VALOR, :VALORNIIF;
  if (RETAL is not null and CANT_RETAL > 0) then
  begin
    execute procedure GRABE_MOVIMIENTO(15, :ID, -1, :RETAL, :BOD_RETAL, null, null, :NIT, :FECHA, :CANT_RETAL, null, null, 'P')
      returning_values :CONS, :U, :U, :V, :VN;
    if (CONS is not null) then
    begin
      VALOR = VALOR - coalesce(V, 0);
      VALORNIIF = VALORNIIF - coalesce(VN, 0);
    end
  end
  execute procedure GRABE_MOVIMIENTO(15, :ID, 0, :PRODUCTO, :BODEGA, :LOTE, :VENCE, :NIT, :FECHA, :CANTIDAD,
                                     COCIENTE_4(maxvalue(:VALOR, 0), :CANTIDAD), COCIENTE_4(maxvalue(:VALORNIIF, 0), :CANTIDAD), 'C')
    returning_values :CONS, :U, :U, :U, :U;
end^

-- Every row of the assembly again: the components in item-code order, then the remnant and the product.
create or alter procedure ASIENTE_ENSAMBLE (ID integer)
as
declare ITEM integer;
declare ARTI varchar(15);
declare BODE char(2);
declare LOTE varchar(15);
declare CANT numeric(18,4);
declare FACTOR numeric(18,4);
declare ANULADO char(1);
begin
  execute procedure BORRE_MOVIMIENTO(15, :ID, null);
  for select ESDE_ITEM, ARTI_COD, BODE_COD, ESDE_LOTE, ESDE_CANT, ESDE_FACTOR, ESDE_ANULADO
        from ENSAMBLES_DETALLE where ENSA_ID = :ID
        order by ARTI_COD, ESDE_ITEM
        into :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO do
    execute procedure ASIENTE_LINEA_ENSAMBLE(:ID, null, :ITEM, :ARTI, :BODE, :LOTE, :CANT, :FACTOR, :ANULADO);
  execute procedure ASIENTE_PRODUCTO_ENSAMBLE(:ID);
end^

-- What the headers' triggers of the assembly family (assemblies, disassemblies) do alike. TIPO is the
-- kind's document type, NOMBRE how its messages name one ('El ensamble'), DOCUMENTO its prefix and
-- number together. Closed to the program's users: only the kinds' triggers run them.

-- Before a header is updated: a registered document keeps its id, a complete one stays complete, an
-- annulment is never undone.
create or alter procedure VERIFIQUE_CAMBIO_ENSAMBLAJE (
  NOMBRE varchar(20), DOCUMENTO varchar(20), ID_ANTES integer, ID integer, ANULADO_ANTES char(1), ANULADO char(1),
  NUMOK_ANTES char(1), NUMOK char(1))
as
begin
  if (ID_ANTES > 0 and ID is distinct from ID_ANTES) then
    exception E_INVENTARIO NOMBRE || ' ' || DOCUMENTO || ' ya está registrado y no puede cambiar de identificación.';
  if (ID_ANTES > 0 and ANULADO_ANTES = 'S' and ANULADO is distinct from 'S') then
    exception E_INVENTARIO NOMBRE || ' ' || DOCUMENTO || ' está anulado y no puede recuperarse.';
  if (ID_ANTES > 0 and NUMOK_ANTES = 'S' and NUMOK is distinct from 'S') then
    exception E_INVENTARIO NOMBRE || ' ' || DOCUMENTO || ' ya está completo.';
end^

-- A document registered (inserted with its id, or a draft given one): audit and numbering.
create or alter procedure REGISTRE_ENSAMBLAJE (TIPO integer, ID integer, PREFIJO varchar(10), NUMERO varchar(20))
as
begin
  execute procedure GRABE_AUDITORIA(:TIPO, :ID, 'I', :PREFIJO || :NUMERO);
  execute procedure AVANCE_PREFIJO(:TIPO, :PREFIJO, :NUMERO);
end^

-- After a header is updated: what the change does to the document as a whole (a draft registered,
-- the annulment, a new number), and what is left to the kind's trigger in ACCION: 0 nothing; 1 every
-- row again (a draft registered complete, or a document completed now); 2 a complete document in
-- effect changed: the kind writes again what its changed columns make of its rows.
create or alter procedure CAMBIO_ENSAMBLAJE (
  TIPO integer, ID_ANTES integer, ID integer, PREFIJO_ANTES varchar(10), PREFIJO varchar(10),
  NUMERO_ANTES varchar(20), NUMERO varchar(20), ANULADO_ANTES char(1), ANULADO char(1),
  NUMOK_ANTES char(1), NUMOK char(1))
returns (ACCION smallint)
as
begin
  ACCION = 0;
  if (ID <= 0) then
    exit;
  if (ID_ANTES <= 0) then
  begin
    -- A draft registered: audit and numbering; its lines reach the ledger when it is complete.
    execute procedure REGISTRE_ENSAMBLAJE(:TIPO, :ID, :PREFIJO, :NUMERO);
    if (NUMOK = 'S' and ANULADO = 'N') then
      ACCION = 1;
    exit;
  end
  if (ANULADO_ANTES = 'N' and ANULADO = 'S') then
  begin
    -- The annulment: every stock row reversed, the voucher gone.
    execute procedure ANULE_MOVIMIENTO(:TIPO, :ID, null);
    execute procedure ANULE_CONTABILIZACION(:TIPO, :ID);
    execute procedure GRABE_AUDITORIA(:TIPO, :ID, 'A', :PREFIJO || :NUMERO);
    exit;
  end
  if (PREFIJO is distinct from PREFIJO_ANTES or NUMERO is distinct from NUMERO_ANTES) then
    execute procedure AVANCE_PREFIJO(:TIPO, :PREFIJO, :NUMERO);
  if (ANULADO <> 'N' or NUMOK <> 'S') then
    exit;
  -- Completed now: every row; otherwise the kind looks at what changed.
  if (NUMOK_ANTES <> 'S') then
    ACCION = 1;
  else
    ACCION = 2;
end^

-- After a header is deleted: its stock rows and voucher go, the audit keeps it.
create or alter procedure BORRE_ENSAMBLAJE (TIPO integer, ID integer, DOCUMENTO varchar(20))
as
begin
  execute procedure BORRE_MOVIMIENTO(:TIPO, :ID, null);
  execute procedure ANULE_CONTABILIZACION(:TIPO, :ID);
  execute procedure GRABE_AUDITORIA(:TIPO, :ID, 'D', :DOCUMENTO);
end^

-- Whether the assembly ID moves stock (registered, complete, not annulled).
create or alter function ENSAMBLE_EN_EFECTO (ID integer) returns boolean
as
begin
  return exists (select 1 from ENSAMBLES where ENSA_ID = :ID and ENSA_ID > 0 and NUMOK = 'S' and ENSA_ANULADO = 'N');
end^

create or alter trigger ENSAMBLES_DETALLE_AI for ENSAMBLES_DETALLE active after insert position 0 as
begin
  -- A line added to a complete assembly: its row, then the product's value follows.
  if (new.ENSA_ID > 0 and ENSAMBLE_EN_EFECTO(new.ENSA_ID)) then
  begin
    execute procedure ASIENTE_LINEA_ENSAMBLE(new.ENSA_ID, null, new.ESDE_ITEM, new.ARTI_COD, new.BODE_COD, new.ESDE_LOTE,
                                             new.ESDE_CANT, new.ESDE_FACTOR, new.ESDE_ANULADO);
    execute procedure ASIENTE_PRODUCTO_ENSAMBLE(new.ENSA_ID);
  end
end^

create or alter trigger ENSAMBLES_DETALLE_AU for ENSAMBLES_DETALLE active after update position 0 as
begin
  if (old.ENSA_ID <= 0 and new.ENSA_ID <= 0) then
    exit;
  -- The lines of an assembly that gets its id reach the ledger from the assembly (ENSAMBLES_AU).
  if (old.ENSA_ID is distinct from new.ENSA_ID) then
  begin
    if (old.ENSA_ID > 0) then
      execute procedure BORRE_MOVIMIENTO(15, old.ENSA_ID, old.ESDE_ITEM);
    exit;
  end
  -- Only what moves stock reaches the ledger (costs, weights, notes do not).
  if (ENSAMBLE_EN_EFECTO(new.ENSA_ID) and
      (new.ESDE_ITEM is distinct from old.ESDE_ITEM or new.ARTI_COD is distinct from old.ARTI_COD or
       new.BODE_COD is distinct from old.BODE_COD or new.ESDE_LOTE is distinct from old.ESDE_LOTE or
       new.ESDE_CANT is distinct from old.ESDE_CANT or new.ESDE_FACTOR is distinct from old.ESDE_FACTOR or
       new.ESDE_ANULADO is distinct from old.ESDE_ANULADO)) then
  begin
    execute procedure ASIENTE_LINEA_ENSAMBLE(new.ENSA_ID, old.ESDE_ITEM, new.ESDE_ITEM, new.ARTI_COD, new.BODE_COD,
                                             new.ESDE_LOTE, new.ESDE_CANT, new.ESDE_FACTOR, new.ESDE_ANULADO);
    execute procedure ASIENTE_PRODUCTO_ENSAMBLE(new.ENSA_ID);
  end
end^

create or alter trigger ENSAMBLES_DETALLE_AD for ENSAMBLES_DETALLE active after delete position 0 as
begin
  if (old.ENSA_ID > 0 and not TRANSACCION_MARCADA('BORRA_ENSAMBLE', old.ENSA_ID)) then
  begin
    execute procedure BORRE_MOVIMIENTO(15, old.ENSA_ID, old.ESDE_ITEM);
    execute procedure ASIENTE_PRODUCTO_ENSAMBLE(old.ENSA_ID);
  end
end^

-- A registered assembly keeps its id; a complete one stays complete; an annulment is never undone.
create or alter trigger ENSAMBLES_BU for ENSAMBLES active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_ENSAMBLAJE('El ensamble', old.PREF_PRE || old.ENSA_NUMERO, old.ENSA_ID, new.ENSA_ID,
                                                old.ENSA_ANULADO, new.ENSA_ANULADO, old.NUMOK, new.NUMOK);
end^

-- (Not in the owner's bulk load, which writes the headers of the documents it loads and moves the
-- prefixes once at its end.)
create or alter trigger ENSAMBLES_AI for ENSAMBLES active after insert position 0 as
begin
  if (new.ENSA_ID > 0 and not CARGA_MASIVA()) then
    execute procedure REGISTRE_ENSAMBLAJE(15, new.ENSA_ID, new.PREF_PRE, new.ENSA_NUMERO);
end^

create or alter trigger ENSAMBLES_AU for ENSAMBLES active after update position 0 as
declare ACCION smallint;
begin
  -- The annulment takes back the components and puts away the product and remnant.
  execute procedure CAMBIO_ENSAMBLAJE(15, old.ENSA_ID, new.ENSA_ID, old.PREF_PRE, new.PREF_PRE, old.ENSA_NUMERO,
                                      new.ENSA_NUMERO, old.ENSA_ANULADO, new.ENSA_ANULADO, old.NUMOK, new.NUMOK)
    returning_values :ACCION;
  -- Every row again when the change reaches the components' rows; the product's and remnant's rows
  -- alone when only they are touched.
  if (ACCION = 1 or
      (ACCION = 2 and
       (new.ENSA_FECHA is distinct from old.ENSA_FECHA or new.TERC_NIT is distinct from old.TERC_NIT or
        new.ENSA_CANT is distinct from old.ENSA_CANT or new.ENSA_FACTOR is distinct from old.ENSA_FACTOR or
        new.ENSA_TOTALES is distinct from old.ENSA_TOTALES))) then
    execute procedure ASIENTE_ENSAMBLE(new.ENSA_ID);
  else if (ACCION = 2 and
           (new.ARTI_COD is distinct from old.ARTI_COD or new.BODE_COD is distinct from old.BODE_COD or
            new.ENSA_LOTE is distinct from old.ENSA_LOTE or new.LOTE_VENCE is distinct from old.LOTE_VENCE or
            new.ENSA_CODRETAL is distinct from old.ENSA_CODRETAL or new.ENSA_CANTRETAL is distinct from old.ENSA_CANTRETAL or
            new.ENSA_BODRETAL is distinct from old.ENSA_BODRETAL)) then
    execute procedure ASIENTE_PRODUCTO_ENSAMBLE(new.ENSA_ID);
end^

create or alter trigger ENSAMBLES_BD for ENSAMBLES active before delete position 0 as
begin
  if (old.ENSA_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_ENSAMBLE', old.ENSA_ID);
end^

create or alter trigger ENSAMBLES_AD for ENSAMBLES active after delete position 0 as
begin
  if (old.ENSA_ID > 0) then
    execute procedure BORRE_ENSAMBLAJE(15, old.ENSA_ID, old.PREF_PRE || old.ENSA_NUMERO);
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- Posting of an assembly (docs/ensambles.md). As a transfer, it posts its two sides on one proposal per
-- book: the leaving rows (the components) as a decrease, inventory credited and the interface's total
-- account debited, and the entering rows (the product and the remnant) as an increase, inventory
-- debited and the total account credited. The product enters at what the components gave less the
-- remnant, so the total account nets to 0 (but for the cent each item's value is rounded to); each book
-- gets one balanced voucher. Assemblies carry no taxes.

set term ^ ;

-- The header values both books post with; ERROR 1 (with its error row) when the assembly cannot be
-- posted (it does not exist, is a draft, is not complete or is annulled).
create or alter procedure DATOS_CONTABLES_ENSAMBLE (ID integer, TIPOERR integer)
returns (ERROR integer, PREF varchar(4), NUMERO varchar(6), FECHA date, NIT varchar(20), CONCEPTO varchar(60))
as
declare ANULADO char(1);
declare COMPLETO char(1);
begin
  ERROR = 0;
  select PREF_PRE, ENSA_NUMERO, ENSA_FECHA, TERC_NIT, ENSA_CONC, ENSA_ANULADO, NUMOK from ENSAMBLES
    where ENSA_ID = :ID and ENSA_ID > 0
    into :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO, :ANULADO, :COMPLETO;
  if (row_count = 0 or ANULADO <> 'N' or COMPLETO <> 'S') then
  begin
    if (TIPOERR = 15) then
      delete from ERRORES where ERRO_TIPODOC in (15, 1015) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'El ensamble no existe.',
          iif(:ANULADO <> 'N', 'El ensamble ' || :PREF || :NUMERO || ' está anulado.',
              'El ensamble ' || :PREF || :NUMERO || ' no está completo.'));
    ERROR = 1;
    exit;
  end
  if (coalesce(trim(CONCEPTO), '') = '') then
    CONCEPTO = 'Ensamble ' || PREF || NUMERO;
end^

-- Posts an assembly to one book: NIIF 'N' the local one, 'S' the NIIF one on the proposal IDC the local
-- posting made. The leaving side first, then the entering side (which takes the interface's additional
-- accounts, once).
create or alter procedure CONTABILICE_ENSAMBLE (ID integer, IDINTER integer, NIIF char(1), IDC integer)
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
  execute procedure DATOS_CONTABLES_ENSAMBLE(:ID, iif(:NIIF = 'S', 1015, 15))
    returning_values :ERROR, :PREF, :NUMERO, :FECHA, :NIT, :CONCEPTO;
  if (ERROR = 0) then
  begin
    execute procedure ABRA_CONTABILIZACION_INVENTARIO(15, :ID, :IDINTER, :NIIF, iif(:NIIF = 'S', :IDC, 0), :PREF, :NUMERO,
                                                      :FECHA, :CONCEPTO)
      returning_values :ERROR, :VER, :IDC_SALIDA;
    if (ERROR = 0) then
    begin
      IDC = IDC_SALIDA;
      execute procedure CONTABILICE_LINEAS_INVENTARIO(15, :ID, :IDINTER, :NIIF, :IDC, :PREF, :NUMERO, :NIT, :CONCEPTO,
                                                      0, 0, -1, 'N')
        returning_values :E;
      execute procedure CONTABILICE_LINEAS_INVENTARIO(15, :ID, :IDINTER, :NIIF, :IDC, :PREF, :NUMERO, :NIT, :CONCEPTO,
                                                      0, 0, 1, 'S')
        returning_values :E;
      select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
    end
  end
  suspend;
end^

create or alter procedure CONTABIL_ENSAMBLE (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(15)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_ENSAMBLE(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_ENSAMBLE_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(15)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_ENSAMBLE(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The assembly's print rows (docs/impresion_ensambles.md). One row per component line, in line order,
-- with the assembly's own columns repeated on every row: the product made, its warehouse, the operator,
-- machine and shift by name, the remnant and the assembly's total. Every amount is the one stored with
-- the assembly when it was saved. An assembly without lines answers one row with empty line columns; an
-- id that is no registered assembly (none, or a draft) answers none.
-- TOTENSAMBLE is the value of the components consumed: the sum of the lines' totals when the lines hold
-- the quantities of the whole product quantity (ENSA_TOTALES 'S'); otherwise the lines hold one base
-- unit of product, and their sum is multiplied by the product's base quantity (ENSA_CANT x ENSA_FACTOR),
-- as the stock ledger multiplies their quantities.

set term ^ ;

create or alter procedure IMPR_ENSAMBLE (ID integer)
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
  OPERARIO    varchar(60),
  MAQUINA     varchar(60),
  TURNO       varchar(60),
  CODRETAL    varchar(15),
  DESCRETAL   varchar(60),
  CANTRETAL   numeric(18,4),
  PESOTOTAL   numeric(18,4),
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
  PESO        numeric(18,4),
  COSTO       numeric(15,2),
  IVAPORC     numeric(15,2),
  IVAMONTO    numeric(15,2),
  CONSUMO     numeric(15,2),
  TOTAL       numeric(15,2))
as
declare variable HAY integer;
declare variable TOTALES char(1);
declare variable FACTOR numeric(18,4);
declare variable SUMA numeric(18,2);
begin
  HAY = 0;
  for select e.PREF_PRE, e.ENSA_NUMERO, e.ENSA_FECHA, e.ENSA_CONC, e.ENSA_REFER, e.BODE_COD, b.BODE_NOM, e.ARTI_COD,
             coalesce(nullif(trim(e.ENSA_CODBAR), ''), e.ARTI_COD), coalesce(nullif(trim(e.ENSA_DESC), ''), p.ARTI_DES),
             coalesce(e.ENSA_CANT, 0), e.ENSA_UNIDAD, e.ENSA_LOTE, o.ENOP_NOMBRE, m.ENMA_NOMBRE, t.ENSA_NOMBRE,
             nullif(trim(e.ENSA_CODRETAL), ''), r.ARTI_DES, e.ENSA_CANTRETAL, coalesce(e.ENSA_PESO, 0), e.ENSA_OBS,
             e.ENSA_TOTALES, coalesce(nullif(e.ENSA_FACTOR, 0), 1)
        from ENSAMBLES e
        left join BODEGA b on b.BODE_COD = e.BODE_COD
        left join ARTICULO p on p.ARTI_COD = e.ARTI_COD
        left join ARTICULO r on r.ARTI_COD = nullif(trim(e.ENSA_CODRETAL), '')
        left join ENSAMBLE_OPERARIO o on o.ENOP_ID = e.ENSA_OPER
        left join ENSAMBLE_MAQUINA m on m.ENMA_ID = e.ENSA_MAQUINA
        left join ENSAMBLE_TURNO t on t.ENSA_TURNO = e.ENSA_TURNO
       where e.ENSA_ID = :ID and e.ENSA_ID > 0
        into :PREF, :NUMERO, :FECHA, :CONCEPTO, :REFER, :CODBODEGA, :NOMBODEGA, :PRODARTI, :PRODCODBAR, :PRODDES,
             :PRODCANT, :PRODUNIDAD, :PRODLOTE, :OPERARIO, :MAQUINA, :TURNO, :CODRETAL, :DESCRETAL, :CANTRETAL,
             :PESOTOTAL, :OBS, :TOTALES, :FACTOR
  do
    HAY = 1;
  if (HAY = 0) then
    exit;

  select coalesce(sum(ESDE_TOTAL), 0) from ENSAMBLES_DETALLE where ENSA_ID = :ID into :SUMA;
  if (TOTALES = 'N') then
    TOTENSAMBLE = cast(PRODUCTO_4(SUMA, PRODUCTO_4(PRODCANT, FACTOR)) as numeric(15,2));
  else
    TOTENSAMBLE = SUMA;

  HAY = 0;
  for select d.ESDE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.ESDE_CODBAR), ''), d.ARTI_COD),
             coalesce(nullif(trim(d.ESDE_DESC), ''), a.ARTI_DES), coalesce(d.ESDE_CANT, 0), d.ESDE_UNIDAD, d.BODE_COD,
             d.ESDE_LOTE, coalesce(d.ESDE_PESO, 0), coalesce(d.ESDE_COSTO, 0), coalesce(d.ESDE_IVAPORC, 0),
             coalesce(d.ESDE_IVAMONTO, 0), coalesce(d.ESDE_CONSUMO, 0), coalesce(d.ESDE_TOTAL, 0)
        from ENSAMBLES_DETALLE d
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
       where d.ENSA_ID = :ID
       order by d.ESDE_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :BODITEM, :LOTE, :PESO, :COSTO, :IVAPORC, :IVAMONTO,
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
