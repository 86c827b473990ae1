-- The item search of the search screen (docs/stock.md, "The item search"). It reads the item tables
-- (20_items.sql) and the stock of an item at a date (EXISTENCIA_ARTICULO_FECHA, 22_servicios_articulo.sql).

-- The items a search finds when they are few, kept aside within the transaction by the item search
-- to be read back in the order of the column searched.
create global temporary table CONSULTA_ARTICULOS_HALLADOS (
  ARTI_COD  varchar(15) not null,
  CLAVE     varchar(60)
) on commit delete rows;

set term ^ ;

-- The item search. FILTRO: "S" every item, "C" all but the inactive ones, "N" only the active ones
-- (neither inactive nor "not to be sold"). MODULO: the running module (every module sees the same
-- items). LISTA: the price list of PRECIO (0: none). PALABRA1..5: LIKE patterns ("%jabon%"; an empty one
-- is no word) with "\" as their escape (a "%", "_" or "\" the user typed comes escaped, the program's
-- search rule, src/shell/busqueda.h), compared without regard to case or accents through the collation
-- WIN1252_CI_AI (20_items.sql: "%jabon%" finds "Jabón"). CUALQUIERA "S": an item with any of the words; "N":
-- with all of them; no word at all: every item. COLUMNA: where the words are looked for: 0 the code,
-- 1 the description, 2 the description, the short description and the additional description, 3 the
-- bar codes (each word in some active bar code of the item). Answers, in this order: CODIGO, DES, REF
-- (first active bar code; with COLUMNA 3 the first one that matched), FAMILIA, GRUPO (name), SUBG,
-- MARCA (name), SUBMARCA, INVIMA, UNIDAD (base), IVA (percent), EXISTEN (stock over every warehouse
-- at the end of FECHA, base units), PRECIO, CLASE, ESTADO.
--
-- The rows come out already in the order of the column searched, so a caller needs no order of its
-- own and gets the first rows as soon as they are found: by code for COLUMNA 0 (the item table walked
-- through its primary key), by description for 1 and 2 (through IX_ARTICULO_DES), by REF for 3 (the
-- bar codes walked through their primary key, each item at the first of its codes that matched).
-- With the code or the descriptions, one pass over the item table in the order its pages lie comes
-- first: when it finds at most HALLADOS_MAX items they are read back from where it kept them, in the
-- column's order, and the table is not walked. Each statement holds only the conditions this search
-- needs (the state asked for, the words that are not empty), so every item it passes costs what a
-- plain select with the same filter costs; its text is made of fixed pieces and every word goes in as
-- a parameter. The walking statement also reads, by key for each item it passes, the item's balance
-- row, its price on LISTA (when the list prices anything) and its first bar code in use, so the row
-- needs no lookup of its own for them; the stock is the balance when nothing of the item is dated
-- after FECHA (SAAR_FECHA) and nothing of it waits to be valued again in the transaction, and
-- otherwise EXISTENCIA_ARTICULO_FECHA. The group and brand names and the VAT rate are read by key as
-- a row is handed out, and kept while the next rows have the same group, brand or rate.
create or alter procedure CONSULTA_ARTICULOS_VTAS (
  FECHA date, FILTRO char(1), MODULO varchar(30), LISTA integer, PALABRA1 varchar(100), CUALQUIERA char(1),
  COLUMNA smallint, PALABRA2 varchar(100), PALABRA3 varchar(100), PALABRA4 varchar(100), PALABRA5 varchar(100))
returns (
  CODIGO varchar(15), DES varchar(60), REF varchar(30), FAMILIA varchar(3), GRUPO varchar(30), SUBG varchar(3),
  MARCA varchar(30), SUBMARCA varchar(4), INVIMA varchar(15), UNIDAD varchar(8), IVA numeric(15,4),
  EXISTEN numeric(18,4), PRECIO numeric(15,2), CLASE char(1), ESTADO char(1))
as
declare U1 varchar(100);
declare U2 varchar(100);
declare U3 varchar(100);
declare U4 varchar(100);
declare U5 varchar(100);
declare TODAS smallint;
declare NINGUNA smallint;
declare COMPARA varchar(200);
declare UNE varchar(5);
declare PALABRAS varchar(1500);
declare VACIAS varchar(250);
declare CONDICIONES varchar(2000);
declare COLUMNAS varchar(400);
declare SENTENCIA varchar(4000);
declare CLAVE varchar(20);
declare HALLADOS integer;
declare HALLADOS_MAX integer = 100;
declare BARRA varchar(15);
declare GRUPO_COD char(3);
declare MARCA_COD varchar(3);
declare TARIFA integer;
declare PRIMERA smallint = 1;
declare FAMILIA_ANT varchar(3);
declare GRUPO_ANT char(3);
declare MARCA_ANT varchar(3);
declare TARIFA_ANT integer;
declare MUESTRE smallint;
declare CON_PRECIOS smallint;
declare PENDIENTE smallint;
declare CANT numeric(18,4);
declare ULTIMA date;
declare PRECIO_LISTA numeric(15,2);
declare UNIDOS varchar(300);
declare PRIMERA_BARRA varchar(200);
begin
  U1 = coalesce(PALABRA1, '');
  U2 = coalesce(PALABRA2, '');
  U3 = coalesce(PALABRA3, '');
  U4 = coalesce(PALABRA4, '');
  U5 = coalesce(PALABRA5, '');
  NINGUNA = iif(U1 = '' and U2 = '' and U3 = '' and U4 = '' and U5 = '', 1, 0);
  TODAS = iif(coalesce(CUALQUIERA, 'S') = 'N', 1, 0);
  FILTRO = coalesce(FILTRO, 'C');
  LISTA = coalesce(LISTA, 0);
  FECHA = coalesce(FECHA, current_date);
  if (COLUMNA is null or COLUMNA not in (0, 1, 2, 3)) then
    COLUMNA = 1;
  -- A list that prices nothing (the usual LISTA 0) is not looked up item by item.
  CON_PRECIOS = iif(exists (select 1 from PRECIOS_ARTICULO where LIPR_COD = :LISTA), 1, 0);
  PRECIO = 0;
  -- Items waiting to be valued again in this transaction may have rows dated after their SAAR_FECHA.
  PENDIENTE = iif(exists (select 1 from RECOSTEO_PENDIENTE), 1, 0);

  -- What one word (the "?") is compared with, always through the collation that ignores case and
  -- accents: the descriptions have it as their own, the rest is given it here. A description that is
  -- not there is compared as empty text, which only a word made of "%" wildcards matches (the empty
  -- word of two blanks in a row): only then is the coalesce worth its cost.
  if (COLUMNA = 0) then
    COMPARA = 'a.ARTI_COD collate WIN1252_CI_AI like ? escape ''\''';
  else if (COLUMNA = 2) then
    COMPARA = '((coalesce(a.ARTI_DES, '''') || '' '' || coalesce(a.ARTI_DESCORTA, '''')) collate WIN1252_CI_AI like ? escape ''\'' or ' ||
              'a.ARTI_OBS collate WIN1252_CI_AI like ? escape ''\'')';
  else if (COLUMNA = 3) then
    COMPARA = 'b.COBA_COD collate WIN1252_CI_AI like ? escape ''\''';
  else if ((U1 <> '' and '' like U1 escape '\') or (U2 <> '' and '' like U2 escape '\') or (U3 <> '' and '' like U3 escape '\') or
           (U4 <> '' and '' like U4 escape '\') or (U5 <> '' and '' like U5 escape '\')) then
    COMPARA = 'coalesce(a.ARTI_DES, '''') collate WIN1252_CI_AI like ? escape ''\''';
  else
    COMPARA = 'a.ARTI_DES like ? escape ''\''';
  -- The words that are not empty, joined by "and" (all the words) or "or" (any word; the bar codes
  -- are walked by any word, and an item is checked for all of them below). The empty ones are named
  -- as empty, so that the statement takes all five.
  if (TODAS = 1 and COLUMNA <> 3) then
    UNE = ' and ';
  else
    UNE = ' or ';
  PALABRAS = '';
  VACIAS = '';
  if (U1 <> '') then PALABRAS = PALABRAS || UNE || replace(COMPARA, '?', 'cast(:U1 as varchar(100))');
  else VACIAS = VACIAS || ' and cast(:U1 as varchar(100)) = ''''';
  if (U2 <> '') then PALABRAS = PALABRAS || UNE || replace(COMPARA, '?', 'cast(:U2 as varchar(100))');
  else VACIAS = VACIAS || ' and cast(:U2 as varchar(100)) = ''''';
  if (U3 <> '') then PALABRAS = PALABRAS || UNE || replace(COMPARA, '?', 'cast(:U3 as varchar(100))');
  else VACIAS = VACIAS || ' and cast(:U3 as varchar(100)) = ''''';
  if (U4 <> '') then PALABRAS = PALABRAS || UNE || replace(COMPARA, '?', 'cast(:U4 as varchar(100))');
  else VACIAS = VACIAS || ' and cast(:U4 as varchar(100)) = ''''';
  if (U5 <> '') then PALABRAS = PALABRAS || UNE || replace(COMPARA, '?', 'cast(:U5 as varchar(100))');
  else VACIAS = VACIAS || ' and cast(:U5 as varchar(100)) = ''''';
  if (PALABRAS <> '') then
    PALABRAS = ' and (' || substring(PALABRAS from char_length(UNE) + 1) || ')';

  -- The conditions: the bar codes in use (column 3), the state asked for, the words and the empty
  -- words (so there is always one).
  if (COLUMNA = 3) then
    CONDICIONES = ' and coalesce(b.COBA_ACTIVO, ''S'') <> ''N''';
  else
    CONDICIONES = '';
  if (FILTRO = 'N') then
    CONDICIONES = CONDICIONES || ' and coalesce(a.ESAR_COD, ''A'') = ''A''';
  else if (FILTRO <> 'S') then
    CONDICIONES = CONDICIONES || ' and coalesce(a.ESAR_COD, ''A'') <> ''I''';
  CONDICIONES = ' where ' || substring(CONDICIONES || PALABRAS || VACIAS from char_length(' and ') + 1);
  -- What each row carries besides the item's own columns, read in the same statement by key as the
  -- row is walked: the item's balance row (its stock over every warehouse and the date after which
  -- nothing of it counts), the price on LISTA when the list prices anything, and (but for column 3,
  -- whose REF depends on the words) the first bar code in use, through the item's own index of codes
  -- ("|| ''" keeps the engine off the primary key of every code). A list that prices nothing still
  -- names the list's parameter, as every parameter given must be used, and answers 0.
  COLUMNAS = 'select a.ARTI_COD, a.ARTI_DES, a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD, a.ARTI_SUBM, ' ||
             'a.ARTI_INVIMA, a.ARTI_UNIDAD, a.TAIV_COD, a.ARTI_CLASE, coalesce(a.ESAR_COD, ''A''), s.SAAR_CANT, s.SAAR_FECHA, ' ||
             iif(CON_PRECIOS = 1, 'p.PRAR_FIJO, ', 'cast(cast(:L as integer) * 0 as numeric(15,2)), ');
  UNIDOS = ' left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD' ||
           iif(CON_PRECIOS = 1, ' left join PRECIOS_ARTICULO p on p.LIPR_COD = cast(:L as integer) and p.ARTI_COD = a.ARTI_COD', '');
  PRIMERA_BARRA = '(select min(o.COBA_COD || '''') from BARRAS_ARTICULO o ' ||
                  'where o.ARTI_COD = a.ARTI_COD and coalesce(o.COBA_ACTIVO, ''S'') <> ''N'')';
  if (COLUMNA = 3) then
    SENTENCIA = COLUMNAS || 'b.COBA_COD from BARRAS_ARTICULO b join ARTICULO a on a.ARTI_COD = b.ARTI_COD' || UNIDOS ||
                CONDICIONES || ' order by b.COBA_COD';
  else
  begin
    -- A search that finds few items is answered from one pass over the item table in the order its
    -- pages lie, the items found kept aside and read back in the order of the column: walking the
    -- whole table through an index to find them would read its pages out of their order. Past
    -- HALLADOS_MAX items the pass stops and the table is walked through the column's index, where
    -- the first rows come soon. Descriptions are read back in the order of their index, which is
    -- their collation's.
    if (COLUMNA = 0) then
      CLAVE = 'a.ARTI_COD';
    else
      CLAVE = 'a.ARTI_DES';
    delete from CONSULTA_ARTICULOS_HALLADOS;
    HALLADOS = 0;
    for execute statement ('select first (cast(:N as integer)) a.ARTI_COD, ' || CLAVE || ' from ARTICULO a' ||
                           CONDICIONES)
        (U1 := U1, U2 := U2, U3 := U3, U4 := U4, U5 := U5, N := HALLADOS_MAX + 1)
        into :CODIGO, :DES do
    begin
      HALLADOS = HALLADOS + 1;
      if (HALLADOS <= HALLADOS_MAX) then
        insert into CONSULTA_ARTICULOS_HALLADOS (ARTI_COD, CLAVE) values (:CODIGO, :DES);
    end
    if (HALLADOS <= HALLADOS_MAX) then
      SENTENCIA = COLUMNAS || PRIMERA_BARRA || ' from CONSULTA_ARTICULOS_HALLADOS h ' ||
                  'join ARTICULO a on a.ARTI_COD = h.ARTI_COD' || UNIDOS || CONDICIONES || ' order by h.CLAVE' ||
                  iif(COLUMNA = 0, '', ' collate WIN1252_CI_AI');
    else
      SENTENCIA = COLUMNAS || PRIMERA_BARRA || ' from ARTICULO a' || UNIDOS || CONDICIONES || ' order by ' || CLAVE;
  end

  for execute statement (SENTENCIA) (U1 := U1, U2 := U2, U3 := U3, U4 := U4, U5 := U5, L := LISTA)
      into :CODIGO, :DES, :FAMILIA, :GRUPO_COD, :SUBG, :MARCA_COD, :SUBMARCA, :INVIMA, :UNIDAD, :TARIFA, :CLASE, :ESTADO,
           :CANT, :ULTIMA, :PRECIO_LISTA, :BARRA do
  begin
    MUESTRE = 1;
    if (COLUMNA = 3) then
    begin
      -- The item shows once, at the first of its codes in use that matched a word; with all the
      -- words, only when every word matched one of its codes in use. "|| ''" keeps the engine on the
      -- item's own index of codes instead of the primary key of every code.
      REF = (select min(o.COBA_COD || '') from BARRAS_ARTICULO o
             where o.ARTI_COD = :CODIGO and coalesce(o.COBA_ACTIVO, 'S') <> 'N' and
                   (:NINGUNA = 1 or (:U1 <> '' and o.COBA_COD collate WIN1252_CI_AI like :U1 escape '\') or
                    (:U2 <> '' and o.COBA_COD collate WIN1252_CI_AI like :U2 escape '\') or (:U3 <> '' and o.COBA_COD collate WIN1252_CI_AI like :U3 escape '\') or
                    (:U4 <> '' and o.COBA_COD collate WIN1252_CI_AI like :U4 escape '\') or (:U5 <> '' and o.COBA_COD collate WIN1252_CI_AI like :U5 escape '\')));
      if (REF is distinct from BARRA) then
        MUESTRE = 0;
      else if (TODAS = 1 and NINGUNA = 0) then
        MUESTRE = iif((U1 = '' or exists (select 1 from BARRAS_ARTICULO o where o.ARTI_COD = :CODIGO and
                                          coalesce(o.COBA_ACTIVO, 'S') <> 'N' and o.COBA_COD collate WIN1252_CI_AI like :U1 escape '\')) and
                      (U2 = '' or exists (select 1 from BARRAS_ARTICULO o where o.ARTI_COD = :CODIGO and
                                          coalesce(o.COBA_ACTIVO, 'S') <> 'N' and o.COBA_COD collate WIN1252_CI_AI like :U2 escape '\')) and
                      (U3 = '' or exists (select 1 from BARRAS_ARTICULO o where o.ARTI_COD = :CODIGO and
                                          coalesce(o.COBA_ACTIVO, 'S') <> 'N' and o.COBA_COD collate WIN1252_CI_AI like :U3 escape '\')) and
                      (U4 = '' or exists (select 1 from BARRAS_ARTICULO o where o.ARTI_COD = :CODIGO and
                                          coalesce(o.COBA_ACTIVO, 'S') <> 'N' and o.COBA_COD collate WIN1252_CI_AI like :U4 escape '\')) and
                      (U5 = '' or exists (select 1 from BARRAS_ARTICULO o where o.ARTI_COD = :CODIGO and
                                          coalesce(o.COBA_ACTIVO, 'S') <> 'N' and o.COBA_COD collate WIN1252_CI_AI like :U5 escape '\')), 1, 0);
    end
    else
      REF = BARRA;
    if (MUESTRE = 1) then
    begin
      if (PRIMERA = 1 or FAMILIA is distinct from FAMILIA_ANT or GRUPO_COD is distinct from GRUPO_ANT) then
        GRUPO = (select GRIN_NOM from GRUPO_INVENTARIO where FAIN_COD = :FAMILIA and GRIN_COD = :GRUPO_COD);
      if (PRIMERA = 1 or MARCA_COD is distinct from MARCA_ANT) then
        MARCA = (select MARC_NOM from MARCAS where MARC_COD = :MARCA_COD);
      if (PRIMERA = 1 or TARIFA is distinct from TARIFA_ANT) then
        IVA = (select TAIV_PORC from TARIFA_IVA where TAIV_COD = :TARIFA);
      PRIMERA = 0;
      FAMILIA_ANT = FAMILIA;
      GRUPO_ANT = GRUPO_COD;
      MARCA_ANT = MARCA_COD;
      TARIFA_ANT = TARIFA;
      PRECIO = coalesce(PRECIO_LISTA, 0);
      -- Nothing of the item dated after FECHA (the usual case): its stock is its balance. Otherwise,
      -- or while this transaction has items waiting to be valued again (whose rows may lie after
      -- their SAAR_FECHA), the stock at the date as the ledger's readers work it out.
      if (PENDIENTE = 0 and (ULTIMA is null or ULTIMA <= FECHA)) then
        EXISTEN = coalesce(CANT, 0);
      else
        EXISTEN = EXISTENCIA_ARTICULO_FECHA(CODIGO, FECHA);
      suspend;
    end
  end
end^

set term ; ^
