-- What a document line asks of the company database about an item: what a typed code is, the item's
-- units and their factors, its lots, its stock, minimum and maximum in a warehouse, its costs, the
-- price lists that carry it and the minimum / maximum report (the item search is in
-- 23_consulta_articulos.sql). All of it reads the
-- item tables and the stock ledger with its balances (21_movimiento.sql); docs/stock.md tells the rules.
-- Codes and units come as typed, so the parameters are wider than the columns: a longer text simply
-- finds nothing.

set term ^ ;

-- Base units in one unit of an item: 1 for the base unit, for an empty unit, for a unit the item does
-- not have and for an item that does not exist; never 0 (UNIDAD_ARTICULO refuses it).
create or alter function FACTOR_CANTIDAD (ARTI varchar(60), UNIDAD varchar(20)) returns numeric(18,4)
as
declare FACTOR numeric(18,4);
begin
  if (coalesce(UNIDAD, '') = '') then
    return 1;
  if (exists (select 1 from ARTICULO where ARTI_COD = :ARTI and ARTI_UNIDAD = :UNIDAD)) then
    return 1;
  select UNAR_FACCAN from UNIDAD_ARTICULO where ARTI_COD = :ARTI and UNAR_UNIDAD = :UNIDAD into :FACTOR;
  return coalesce(FACTOR, 1);
end^

-- The price of one unit as a multiple of the base unit's price; the same fallbacks.
create or alter function FACTOR_PRECIO (ARTI varchar(60), UNIDAD varchar(20)) returns numeric(18,4)
as
declare FACTOR numeric(18,4);
begin
  if (coalesce(UNIDAD, '') = '') then
    return 1;
  if (exists (select 1 from ARTICULO where ARTI_COD = :ARTI and ARTI_UNIDAD = :UNIDAD)) then
    return 1;
  select UNAR_FACPRE from UNIDAD_ARTICULO where ARTI_COD = :ARTI and UNAR_UNIDAD = :UNIDAD into :FACTOR;
  return coalesce(FACTOR, 1);
end^

-- How the stock at the end of a date is reached from the nearer end of its month: LIMITE is the end
-- of the month before (the date in the first half of its month) or of the date's own month, and the
-- effects dated DESDE .. HASTA are added (SIGNO 1) to the stock at LIMITE or taken from it (-1).
-- Closings are kept for the closed months only (CIERRE_HASTA): a date after them starts from the
-- latest closing and adds the effects since, or from the balance (LIMITE past every date) and takes
-- off the effects after it, whichever span is shorter.
create or alter procedure TRAMO_MES (FECHA date)
returns (LIMITE date, DESDE date, HASTA date, SIGNO smallint)
as
declare INI date;
declare FIN date;
declare CIERRE date;
begin
  CIERRE = CIERRE_HASTA();
  if (FECHA > CIERRE) then
  begin
    if (FECHA - CIERRE <= maxvalue(current_date, FECHA) - FECHA) then
    begin
      LIMITE = CIERRE;
      DESDE = CIERRE + 1;
      HASTA = FECHA;
      SIGNO = 1;
    end
    else
    begin
      LIMITE = date '9999-12-31';
      DESDE = FECHA + 1;
      HASTA = date '9999-12-31';
      SIGNO = -1;
    end
    exit;
  end
  INI = INICIO_MES(FECHA);
  FIN = FIN_MES(FECHA);
  if (FIN - FECHA < FECHA - INI) then
  begin
    LIMITE = FIN;
    DESDE = FECHA + 1;
    HASTA = FIN;
    SIGNO = -1;
  end
  else
  begin
    LIMITE = INI - 1;
    DESDE = INI;
    HASTA = FECHA;
    SIGNO = 1;
  end
end^

-- TRAMO_MES for one item: when the closing at LIMITE_MES may still lack back-dated quantities of the
-- item (its note says its closings wait from a month up to LIMITE_MES: REPE_CIERRES), the stock at
-- the end of FECHA is reached back from the balances instead (LIMITE past every date, the effects
-- after FECHA taken off). Otherwise the month's span as it came.
create or alter procedure TRAMO_ARTICULO (ARTI varchar(60), FECHA date, LIMITE_MES date, DESDE_MES date, HASTA_MES date,
                                          SIGNO_MES smallint)
returns (LIMITE date, DESDE date, HASTA date, SIGNO smallint)
as
begin
  LIMITE = LIMITE_MES;
  DESDE = DESDE_MES;
  HASTA = HASTA_MES;
  SIGNO = SIGNO_MES;
  if (LIMITE < date '9999-12-31' and
      exists (select 1 from RECOSTEO_PENDIENTE where ARTI_COD = :ARTI and REPE_CIERRES <= :LIMITE_MES)) then
  begin
    LIMITE = date '9999-12-31';
    DESDE = FECHA + 1;
    HASTA = date '9999-12-31';
    SIGNO = -1;
  end
end^

-- Stock of an item at the end of a date (null: now), in base units, over the lots chosen: one lot of
-- a warehouse (the empty lot: the effects without a lot), every lot of a warehouse (LOTE null) or every
-- lot of every warehouse (BODE null too). Stock with nothing dated after the date is its balance.
-- Otherwise, lot by lot, the stock at the nearer end of the date's month (a closing, or the balance
-- when nothing is dated after the month) plus the effects from the month's start up to the date, or
-- less those after the date up to the month's end: at most half a month of the item's rows is read
-- (TRAMO_MES; in the open months, the shorter span from the last closing or back from today).
create or alter function EXISTENCIA_A_FECHA (ARTI varchar(60), BODE varchar(10), LOTE varchar(30), FECHA date)
  returns numeric(18,4)
as
declare SALDO numeric(18,4) = 0;
declare CANT numeric(18,4);
declare ULTIMA date;
declare MAXIMA date;
declare LIMITE date;
declare DESDE date;
declare HASTA date;
declare SIGNO smallint;
declare B char(2);
declare L varchar(15);
begin
  -- One warehouse: its balance row, or its lot's, read by its whole key (a count confirmed asks this
  -- once per line).
  if (BODE is not null and LOTE is null) then
    select SABO_CANT, SABO_FECHA from SALDOS_BODEGA where ARTI_COD = :ARTI and BODE_COD = :BODE
      into :SALDO, :MAXIMA;
  else if (BODE is not null and LOTE <> '') then
    select SALO_CANT, SALO_FECHA from SALDOS_LOTE where ARTI_COD = :ARTI and BODE_COD = :BODE and LOTE_NRO = :LOTE
      into :SALDO, :MAXIMA;
  else if (BODE is not null) then
    select b.SABO_CANT - coalesce((select sum(l.SALO_CANT) from SALDOS_LOTE l
                                   where l.ARTI_COD = :ARTI and l.BODE_COD = :BODE), 0),
           b.SABO_FECHA
      from SALDOS_BODEGA b where b.ARTI_COD = :ARTI and b.BODE_COD = :BODE
      into :SALDO, :MAXIMA;
  else if (LOTE is null) then
    for select SABO_CANT, SABO_FECHA from SALDOS_BODEGA
          where ARTI_COD = :ARTI
          into :CANT, :ULTIMA do
    begin
      SALDO = SALDO + CANT;
      MAXIMA = maxvalue(coalesce(MAXIMA, ULTIMA), ULTIMA);
    end
  else
    for select SALO_CANT, SALO_FECHA from SALDOS_LOTE_TODOS
          where ARTI_COD = :ARTI and LOTE_NRO = :LOTE
          into :CANT, :ULTIMA do
    begin
      SALDO = SALDO + CANT;
      MAXIMA = maxvalue(coalesce(MAXIMA, ULTIMA), ULTIMA);
    end
  SALDO = coalesce(SALDO, 0);
  if (FECHA is null or MAXIMA is null or MAXIMA <= FECHA) then
    return SALDO;
  execute procedure TRAMO_MES(FECHA) returning_values :LIMITE, :DESDE, :HASTA, :SIGNO;
  execute procedure TRAMO_ARTICULO(:ARTI, :FECHA, :LIMITE, :DESDE, :HASTA, :SIGNO)
    returning_values :LIMITE, :DESDE, :HASTA, :SIGNO;
  SALDO = 0;
  for select BODE_COD, LOTE_NRO, SALO_CANT, SALO_FECHA from SALDOS_LOTE_TODOS
        where ARTI_COD = :ARTI and (:BODE is null or BODE_COD = :BODE) and (:LOTE is null or LOTE_NRO = :LOTE)
        into :B, :L, :CANT, :ULTIMA do
  begin
    if (ULTIMA <= LIMITE) then
      SALDO = SALDO + CANT;
    else
      SALDO = SALDO + coalesce((select first 1 SAPE_CANT from SALDOS_PERIODO
                                where ARTI_COD = :ARTI and BODE_COD = :B and LOTE_NRO = :L and SAPE_MES <= :LIMITE
                                order by ARTI_COD desc, BODE_COD desc, LOTE_NRO desc, SAPE_MES desc), 0);
  end
  return SALDO + SIGNO * coalesce((select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO
                                   where ARTI_COD = :ARTI and MVAR_FECHA >= :DESDE and MVAR_FECHA <= :HASTA
                                     and (:BODE is null or BODE_COD = :BODE) and (:LOTE is null or MVAR_LOTE = :LOTE)
                                     and MVAR_ANULADO = 'N'), 0);
end^

-- Stock of an item in a warehouse at the end of a date (null: now), in base units. Null when the
-- item never had an effect in the warehouse.
create or alter function EXISTENCIA_FECHA (ARTI varchar(60), BODE varchar(10), FECHA date) returns numeric(18,4)
as
begin
  if (not exists (select 1 from SALDOS_BODEGA where ARTI_COD = :ARTI and BODE_COD = :BODE)) then
    return null;
  return EXISTENCIA_A_FECHA(ARTI, BODE, null, FECHA);
end^

-- Stock of an item over every warehouse at the end of a date (a null date: now). 0 for an item
-- without effects.
create or alter function EXISTENCIA_ARTICULO_FECHA (ARTI varchar(60), FECHA date) returns numeric(18,4)
as
declare CANT numeric(18,4);
declare ULTIMA date;
begin
  select SAAR_CANT, SAAR_FECHA from SALDOS_ARTICULO where ARTI_COD = :ARTI into :CANT, :ULTIMA;
  -- Nothing of the item dated after the date (the item search asks so for every row it hands out):
  -- its balance. An item waiting to be valued again in this transaction may have rows dated after
  -- SAAR_FECHA.
  if (FECHA is null or ((ULTIMA is null or ULTIMA <= FECHA) and RECOSTEO_DESDE(ARTI) is null)) then
    return coalesce(CANT, 0);
  return EXISTENCIA_A_FECHA(ARTI, null, null, FECHA);
end^

-- The same for one lot of the warehouse (the empty lot: the effects without a lot). Null when the
-- lot never had an effect there.
create or alter function EXISTENCIA_LOTE_FECHA (ARTI varchar(60), BODE varchar(10), LOTE varchar(30), FECHA date)
  returns numeric(18,4)
as
begin
  if (coalesce(LOTE, '') <> '') then
  begin
    if (not exists (select 1 from SALDOS_LOTE where ARTI_COD = :ARTI and BODE_COD = :BODE and LOTE_NRO = :LOTE)) then
      return null;
  end
  else if (not exists (select 1 from MOVIMIENTO_ARTICULO
                       where ARTI_COD = :ARTI and BODE_COD = :BODE and MVAR_LOTE = '' and MVAR_ANULADO = 'N')) then
    return null;
  return EXISTENCIA_A_FECHA(ARTI, BODE, coalesce(LOTE, ''), FECHA);
end^

-- What the user typed in the code cell of a line. TIPO 2: the item's own code; 1: an active bar code
-- of the item ID; 0: nothing (the other columns null). A code in lower case that is not found is tried
-- again in upper case. DESCRIPCION and UNIDAD are the item's description and base unit; LOTE is its
-- stock control (ARTI_EXIST: "L" kept by lots, "B" by warehouse, "N" none).
create or alter procedure VALIDE_ARTICULO (TEXTO varchar(60))
returns (TIPO smallint, DESCRIPCION varchar(60), UNIDAD varchar(8), ID varchar(15), LOTE char(1))
as
declare C varchar(60);
declare VUELTA smallint = 0;
begin
  TIPO = 0;
  C = trim(coalesce(TEXTO, ''));
  while (C <> '' and VUELTA < 2) do
  begin
    select ARTI_DES, ARTI_UNIDAD, ARTI_COD, ARTI_EXIST from ARTICULO where ARTI_COD = :C
      into :DESCRIPCION, :UNIDAD, :ID, :LOTE;
    if (row_count > 0) then
    begin
      TIPO = 2;
      leave;
    end
    select first 1 a.ARTI_DES, a.ARTI_UNIDAD, a.ARTI_COD, a.ARTI_EXIST
      from BARRAS_ARTICULO b join ARTICULO a on a.ARTI_COD = b.ARTI_COD
      where b.COBA_COD = :C and coalesce(b.COBA_ACTIVO, 'S') <> 'N'
      into :DESCRIPCION, :UNIDAD, :ID, :LOTE;
    if (row_count > 0) then
    begin
      TIPO = 1;
      leave;
    end
    VUELTA = VUELTA + 1;
    if (upper(C) = C) then
      leave;
    C = upper(C);
  end
  suspend;
end^

-- As VALIDE_ARTICULO, except that a bar code answers its own description and unit when it has them
-- (the unit only when it is one of the item's units): a box's code brings the box.
create or alter procedure VALIDE_ARTICULOV (TEXTO varchar(60))
returns (TIPO smallint, DESCRIPCION varchar(60), UNIDAD varchar(8), ID varchar(15), LOTE char(1))
as
declare C varchar(60);
declare COBA_DES varchar(60);
declare COBA_UNIDAD varchar(8);
begin
  select TIPO, DESCRIPCION, UNIDAD, ID, LOTE from VALIDE_ARTICULO(:TEXTO)
    into :TIPO, :DESCRIPCION, :UNIDAD, :ID, :LOTE;
  if (TIPO = 1) then
  begin
    C = trim(TEXTO);
    select first 1 COBA_DES, COBA_UNIDAD from BARRAS_ARTICULO where COBA_COD = :C or COBA_COD = upper(:C)
      order by iif(COBA_COD = :C, 0, 1)
      into :COBA_DES, :COBA_UNIDAD;
    if (coalesce(COBA_DES, '') <> '') then
      DESCRIPCION = COBA_DES;
    if (coalesce(COBA_UNIDAD, '') <> '' and
        (COBA_UNIDAD = UNIDAD or exists (select 1 from UNIDAD_ARTICULO where ARTI_COD = :ID and UNAR_UNIDAD = :COBA_UNIDAD))) then
      UNIDAD = COBA_UNIDAD;
  end
  suspend;
end^

-- The units of an item in use: its base unit first (factors 1), then its other active units from the
-- smallest to the largest quantity factor. No rows for an item that does not exist.
create or alter procedure UNIDADES (ARTI varchar(60))
returns (UNIDAD varchar(8), FACCAN numeric(18,4), FACPRE numeric(18,4))
as
declare BASE varchar(8);
begin
  select ARTI_UNIDAD from ARTICULO where ARTI_COD = :ARTI into :BASE;
  if (row_count = 0) then
    exit;
  BASE = coalesce(BASE, '');
  if (BASE <> '') then
  begin
    UNIDAD = BASE;
    FACCAN = 1;
    FACPRE = 1;
    suspend;
  end
  for select UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE from UNIDAD_ARTICULO
        where ARTI_COD = :ARTI and coalesce(UNAR_ACTIVA, 'S') <> 'N' and UNAR_UNIDAD <> :BASE
        order by UNAR_FACCAN, UNAR_UNIDAD
        into :UNIDAD, :FACCAN, :FACPRE do
    suspend;
end^

-- One row: base units in one unit of the item (FACTOR_CANTIDAD).
create or alter procedure FACTOR_UNIDAD_CANT (ARTI varchar(60), UNIDAD varchar(20)) returns (FACTOR numeric(18,4))
as
begin
  FACTOR = FACTOR_CANTIDAD(ARTI, UNIDAD);
  suspend;
end^

-- One row: the unit's price as a multiple of the base unit's price (FACTOR_PRECIO).
create or alter procedure FACTOR_UNIDAD_PRE (ARTI varchar(60), UNIDAD varchar(20)) returns (FACTOR numeric(18,4))
as
begin
  FACTOR = FACTOR_PRECIO(ARTI, UNIDAD);
  suspend;
end^

-- The lots of an item in a warehouse whose balance is above 0 and covers the quantity (base units; 0
-- or null: every lot with balance), first to expire first: expiry date, then the date the lot first
-- moved, then the lot code; lots without a date go last.
create or alter procedure LISTA_LOTES (ARTI varchar(60), BODE varchar(10), CANTIDAD numeric(18,4))
returns (LOTE varchar(15), SALDO numeric(18,4), VENCE date)
as
begin
  for select s.LOTE_NRO, s.SALO_CANT, l.LOTE_VENCE
        from SALDOS_LOTE s left join LOTES l on l.ARTI_COD = s.ARTI_COD and l.LOTE_NRO = s.LOTE_NRO
        where s.ARTI_COD = :ARTI and s.BODE_COD = :BODE and s.LOTE_NRO <> '' and s.SALO_CANT > 0
          and s.SALO_CANT >= coalesce(:CANTIDAD, 0)
        order by l.LOTE_VENCE nulls last, l.LOTE_FECHA nulls last, s.LOTE_NRO
        into :LOTE, :SALDO, :VENCE do
    suspend;
end^

-- One row: the lot an outgoing line takes, the first of LISTA_LOTES that covers the quantity; LOTE empty
-- (SALDO 0) when no lot does.
create or alter procedure SELECCIONE_LOTE (ARTI varchar(60), BODE varchar(10), CANTIDAD numeric(18,4))
returns (LOTE varchar(15), SALDO numeric(18,4), VENCE date)
as
begin
  select first 1 LOTE, SALDO, VENCE from LISTA_LOTES(:ARTI, :BODE, :CANTIDAD) into :LOTE, :SALDO, :VENCE;
  if (row_count = 0) then
  begin
    LOTE = '';
    SALDO = 0;
  end
  suspend;
end^

-- The lot to fall back on when none covers a quantity: the first lot with balance (LISTA_LOTES order)
-- with its whole balance, always above 0. No row when the warehouse has no lot with balance.
create or alter procedure FECHAS_ANTERIORES_LOTE (ARTI varchar(60), BODE varchar(10))
returns (LOTE varchar(15), SALDO numeric(18,4), VENCE date)
as
begin
  for select first 1 LOTE, SALDO, VENCE from LISTA_LOTES(:ARTI, :BODE, 0) into :LOTE, :SALDO, :VENCE do
    suspend;
end^

-- One row: the balance of a lot of an item in a warehouse, 0 when it has none.
create or alter procedure SALDO_LOTE (ARTI varchar(60), BODE varchar(10), LOTE varchar(30))
returns (SALDO numeric(18,4))
as
begin
  SALDO = 0;
  select SALO_CANT from SALDOS_LOTE_TODOS where ARTI_COD = :ARTI and BODE_COD = :BODE and LOTE_NRO = coalesce(:LOTE, '')
    into :SALDO;
  suspend;
end^

-- One row: the balance of a lot of an item in a warehouse at the end of a date (null: now), in base
-- units, 0 when the lot never had an effect there (the empty lot: effects without a lot).
create or alter procedure SALDO_LOTE_FECHA (ARTI varchar(60), BODE varchar(10), LOTE varchar(30), FECHA date)
returns (SALDO numeric(18,4))
as
begin
  SALDO = coalesce(EXISTENCIA_LOTE_FECHA(ARTI, BODE, coalesce(trim(LOTE), ''), FECHA), 0);
  suspend;
end^

-- Stock of an item in one warehouse at the end of a date (null: now), in the given unit, with the
-- reserved and ordered quantities (as they stand now) and the item's stand there. No row when the item
-- never had an effect in the warehouse.
create or alter procedure EXISTENCIAS_UNIDAD_BOD (ARTI varchar(60), FECHA date, UNIDAD varchar(20), BODE varchar(10))
returns (BODEGA char(2), EXISTENCIA numeric(18,4), RESERVADO numeric(18,4), ORDENADO numeric(18,4), STAND varchar(15))
as
declare FACTOR numeric(18,4);
begin
  select BODE_COD, SABO_RESERVADO, SABO_ORDENADO from SALDOS_BODEGA where ARTI_COD = :ARTI and BODE_COD = :BODE
    into :BODEGA, :RESERVADO, :ORDENADO;
  if (row_count = 0) then
    exit;
  FACTOR = FACTOR_CANTIDAD(ARTI, UNIDAD);
  EXISTENCIA = COCIENTE_4(EXISTENCIA_FECHA(ARTI, BODE, FECHA), FACTOR);
  RESERVADO = COCIENTE_4(RESERVADO, FACTOR);
  ORDENADO = COCIENTE_4(ORDENADO, FACTOR);
  select STAND_COD from STANDS where ARTI_COD = :ARTI and STAND_BODEGA = :BODE into :STAND;
  suspend;
end^

-- The same for every warehouse where the item ever had an effect, by warehouse code, with its name.
create or alter procedure EXISTENCIAS_UNIDAD (ARTI varchar(60), FECHA date, UNIDAD varchar(20))
returns (BODEGA char(2), EXISTENCIA numeric(18,4), RESERVADO numeric(18,4), ORDENADO numeric(18,4),
         STAND varchar(15), NOMBOD varchar(40))
as
declare FACTOR numeric(18,4);
declare LIMITE date;
declare DESDE date;
declare HASTA date;
declare SIGNO smallint = 1;
declare ULTIMA date;
declare ABIERTO smallint = 0;
declare MES_BODEGA char(2);
declare MES_CANT numeric(18,4);
-- The effects between the date and the nearer end of its month, per warehouse, read once for every
-- warehouse.
declare MES cursor for (select BODE_COD, sum(MVAR_CANT) CANT from MOVIMIENTO_ARTICULO
                        where ARTI_COD = :ARTI and MVAR_FECHA >= :DESDE and MVAR_FECHA <= :HASTA and MVAR_ANULADO = 'N'
                        group by BODE_COD order by BODE_COD);
begin
  FACTOR = FACTOR_CANTIDAD(ARTI, UNIDAD);
  if (FECHA is not null) then
  begin
    execute procedure TRAMO_MES(FECHA) returning_values :LIMITE, :DESDE, :HASTA, :SIGNO;
    execute procedure TRAMO_ARTICULO(:ARTI, :FECHA, :LIMITE, :DESDE, :HASTA, :SIGNO)
      returning_values :LIMITE, :DESDE, :HASTA, :SIGNO;
  end
  for select s.BODE_COD, s.SABO_CANT, s.SABO_RESERVADO, s.SABO_ORDENADO, t.STAND_COD, b.BODE_NOM
        from SALDOS_BODEGA s
        left join BODEGA b on b.BODE_COD = s.BODE_COD
        left join STANDS t on t.ARTI_COD = s.ARTI_COD and t.STAND_BODEGA = s.BODE_COD
        where s.ARTI_COD = :ARTI
        order by s.BODE_COD
        into :BODEGA, :EXISTENCIA, :RESERVADO, :ORDENADO, :STAND, :NOMBOD do
  begin
    ULTIMA = null;
    if (FECHA is not null) then
      select SABO_FECHA from SALDOS_BODEGA where ARTI_COD = :ARTI and BODE_COD = :BODEGA into :ULTIMA;
    -- Something dated after the date: as EXISTENCIA_A_FECHA, the stock at the nearer end of the
    -- date's month (closings, or the balance of a lot with nothing since) and the effects between.
    if (ULTIMA > FECHA) then
    begin
      select sum(iif(l.SALO_FECHA <= :LIMITE, l.SALO_CANT,
                     coalesce((select first 1 c.SAPE_CANT from SALDOS_PERIODO c
                               where c.ARTI_COD = l.ARTI_COD and c.BODE_COD = l.BODE_COD and c.LOTE_NRO = l.LOTE_NRO
                                 and c.SAPE_MES <= :LIMITE
                               order by c.ARTI_COD desc, c.BODE_COD desc, c.LOTE_NRO desc, c.SAPE_MES desc), 0)))
        from SALDOS_LOTE_TODOS l where l.ARTI_COD = :ARTI and l.BODE_COD = :BODEGA
        into :EXISTENCIA;
      if (ABIERTO = 0) then
      begin
        open MES;
        ABIERTO = 1;
        fetch MES into :MES_BODEGA, :MES_CANT;
        if (row_count = 0) then
          MES_BODEGA = null;
      end
      while (MES_BODEGA is not null and MES_BODEGA < BODEGA) do
      begin
        fetch MES into :MES_BODEGA, :MES_CANT;
        if (row_count = 0) then
          MES_BODEGA = null;
      end
      if (MES_BODEGA = BODEGA) then
        EXISTENCIA = EXISTENCIA + SIGNO * MES_CANT;
    end
    EXISTENCIA = COCIENTE_4(EXISTENCIA, FACTOR);
    RESERVADO = COCIENTE_4(RESERVADO, FACTOR);
    ORDENADO = COCIENTE_4(ORDENADO, FACTOR);
    suspend;
  end
  if (ABIERTO = 1) then
    close MES;
end^

-- Minimum and maximum of an item in a warehouse, in base units: those of its stand there when they are
-- above 0, otherwise the item's own (ARTI_MIN, ARTI_MAX); 0 means none.
create or alter procedure MINIMO_ARTICULO (ARTI varchar(60), FECHA date, BODE varchar(10))
returns (MINIMO numeric(18,4))
as
declare STAND_MIN numeric(18,4);
begin
  MINIMO = 0;
  select coalesce(ARTI_MIN, 0) from ARTICULO where ARTI_COD = :ARTI into :MINIMO;
  select STAND_MIN from STANDS where ARTI_COD = :ARTI and STAND_BODEGA = :BODE into :STAND_MIN;
  if (STAND_MIN > 0) then
    MINIMO = STAND_MIN;
  suspend;
end^

-- EXCESO: by how much an entry of CANTIDAD (base units) leaves the stock of the date above the
-- maximum; 0 when it does not or when there is no maximum.
create or alter procedure MAXIMO_ARTICULO (ARTI varchar(60), FECHA date, BODE varchar(10), CANTIDAD numeric(18,4))
returns (EXCESO numeric(18,4), MAXIMO numeric(18,4), EXISTENCIA numeric(18,4))
as
declare STAND_MAX numeric(18,4);
begin
  EXCESO = 0;
  MAXIMO = 0;
  select coalesce(ARTI_MAX, 0) from ARTICULO where ARTI_COD = :ARTI into :MAXIMO;
  select STAND_MAX from STANDS where ARTI_COD = :ARTI and STAND_BODEGA = :BODE into :STAND_MAX;
  if (STAND_MAX > 0) then
    MAXIMO = STAND_MAX;
  EXISTENCIA = coalesce(EXISTENCIA_FECHA(ARTI, BODE, FECHA), 0);
  if (MAXIMO > 0 and EXISTENCIA + coalesce(CANTIDAD, 0) > MAXIMO) then
    EXCESO = EXISTENCIA + coalesce(CANTIDAD, 0) - MAXIMO;
  suspend;
end^

-- The cost state of an item at the end of a date (null: its latest), per base unit: average cost,
-- last purchase cost, quantity and value over every warehouse, in both books. All 0 before its first
-- effect.
create or alter procedure COSTO_PROMEDIO (ARTI varchar(60), FECHA date)
returns (COSTO numeric(18,4), COSTONIIF numeric(18,4), UCOSTO numeric(18,4), UCOSTONIIF numeric(18,4),
         CANTIDAD numeric(18,4), VALOR numeric(18,4), VALORNIIF numeric(18,4))
as
begin
  COSTO = 0; COSTONIIF = 0; UCOSTO = 0; UCOSTONIIF = 0; CANTIDAD = 0; VALOR = 0; VALORNIIF = 0;
  select PROMEDIO, PROMNIIF, ULTIMO, ULTNIIF, CANT, VALOR, VALORNIIF from ESTADO_COSTO(:ARTI, :FECHA)
    into :COSTO, :COSTONIIF, :UCOSTO, :UCOSTONIIF, :CANTIDAD, :VALOR, :VALORNIIF;
  suspend;
end^

-- Average cost of one unit (base cost times the unit's quantity factor) at the end of a date.
create or alter procedure COSTO_PROMEDIO_UNIDAD (ARTI varchar(60), FECHA date, UNIDAD varchar(20))
returns (COSTO numeric(18,4), COSTONIIF numeric(18,4))
as
declare FACTOR numeric(18,4);
begin
  select COSTO, COSTONIIF from COSTO_PROMEDIO(:ARTI, :FECHA) into :COSTO, :COSTONIIF;
  FACTOR = FACTOR_CANTIDAD(ARTI, UNIDAD);
  COSTO = PRODUCTO_4(COSTO, FACTOR);
  COSTONIIF = PRODUCTO_4(COSTONIIF, FACTOR);
  suspend;
end^

-- Last purchase cost of one unit at the end of a date: the cost of the latest entry at its own cost.
create or alter procedure ULTIMO_COSTO (ARTI varchar(60), FECHA date, UNIDAD varchar(20))
returns (UCOSTO numeric(18,4), UCOSTONIIF numeric(18,4))
as
declare FACTOR numeric(18,4);
begin
  select UCOSTO, UCOSTONIIF from COSTO_PROMEDIO(:ARTI, :FECHA) into :UCOSTO, :UCOSTONIIF;
  FACTOR = FACTOR_CANTIDAD(ARTI, UNIDAD);
  UCOSTO = PRODUCTO_4(UCOSTO, FACTOR);
  UCOSTONIIF = PRODUCTO_4(UCOSTONIIF, FACTOR);
  suspend;
end^

-- The price lists of a branch open at a date (within their validity; a date null: any). TODAS "S": every
-- such list, whether it carries the item or not (the item's prices screen offers them to add a price).
-- Any other value: the lists that carry the item with a price, and that are open on the date's weekday
-- (LIPR_DIASEM 0 = every day, 1 = Sunday) and at the hour (null: any). Branch 0: every list; otherwise
-- the lists of that branch and those of every branch (SUCU_ID 0 or null). A point of sale (PTVT, 0:
-- none) stands for its branch when the branch is 0.
create or alter procedure LISTAS_ARTICULO (ARTI varchar(60), FECHA date, PTVT integer, TODAS char(1), HORA time,
                                           SUCURSAL integer)
returns (CODLISTA integer, NOMLISTA varchar(30))
as
declare SUCU integer;
begin
  SUCU = coalesce(SUCURSAL, 0);
  if (SUCU = 0 and coalesce(PTVT, 0) <> 0) then
    select coalesce(SUCU_ID, 0) from PUNTO_VENTA where PTVT_ID = :PTVT into :SUCU;
  for select l.LIPR_COD, l.LIPR_NOM from LISTA_PRECIOS l
        where (:SUCU = 0 or coalesce(l.SUCU_ID, 0) = 0 or l.SUCU_ID = :SUCU)
          and (:FECHA is null or ((l.LIPR_FECINI is null or l.LIPR_FECINI <= :FECHA) and
                                  (l.LIPR_FECFIN is null or l.LIPR_FECFIN >= :FECHA)))
          and (coalesce(:TODAS, 'N') = 'S' or
               (exists (select 1 from PRECIOS_ARTICULO p
                        where p.LIPR_COD = l.LIPR_COD and p.ARTI_COD = :ARTI and p.PRAR_FIJO <> 0)
                and (coalesce(l.LIPR_DIASEM, 0) = 0 or :FECHA is null or l.LIPR_DIASEM = extract(weekday from :FECHA) + 1)
                and (:HORA is null or ((l.LIPR_HORAINI is null or l.LIPR_HORAINI <= :HORA) and
                                       (l.LIPR_HORAFIN is null or l.LIPR_HORAFIN >= :HORA)))))
        order by l.LIPR_COD
        into :CODLISTA, :NOMLISTA do
    suspend;
end^

-- Stock of the items of a range of codes, families and groups against their minimum and maximum, one
-- row per item and warehouse where the item had effects or has a stand with a minimum or maximum.
-- Items without stock control and inactive items are left out. CANT is the stock at the end of FECHA
-- in base units; MINIMO and MAXIMO those of MINIMO_ARTICULO / MAXIMO_ARTICULO; FALTANTE what is missing
-- to reach the minimum; EXCEDENTE what lies above the maximum. COSTO "V": the five figures are values
-- at the average cost of the date instead of quantities. AGRUPA "M": by brand, otherwise by group.
-- SOLO_FALTANTES "S": only rows with something missing. BODE_DESDE .. BODE_HASTA: the warehouses
-- answered (null: no bound on that side; both left out: every warehouse); only their balances, lots
-- and stands are read, so a report that goes warehouse by warehouse computes each row once.
create or alter procedure EXISTENCIAS_MINYMAX (
  FECHA date, ARTI_DESDE varchar(15), ARTI_HASTA varchar(15),
  FAMI_DESDE varchar(2), FAMI_HASTA varchar(2), GRUP_DESDE varchar(3), GRUP_HASTA varchar(3),
  COSTO char(1), AGRUPA char(1), SOLO_FALTANTES char(1),
  BODE_DESDE varchar(10) = null, BODE_HASTA varchar(10) = null)
returns (
  CODIGO varchar(15), NOMBRE varchar(60), UNIDAD varchar(8), CODGRUPO varchar(3), NOMGRUPO varchar(60),
  CODSUBG varchar(3), NOMSUBG varchar(60), CODMARC varchar(3), NOMMARC varchar(60), CODBOD char(2),
  NOMBOD varchar(40), CANT numeric(18,4), MINIMO numeric(18,4), MAXIMO numeric(18,4),
  FALTANTE numeric(18,4), EXCEDENTE numeric(18,4))
as
declare ARTI_MIN numeric(18,4);
declare ARTI_MAX numeric(18,4);
declare STAND_MIN numeric(18,4);
declare STAND_MAX numeric(18,4);
declare PROMEDIO numeric(18,4);
declare LIMITE date;
declare DESDE date;
declare HASTA date;
declare SIGNO smallint;
declare M_LIMITE date;
declare M_DESDE date;
declare M_HASTA date;
declare M_SIGNO smallint;
declare FAMILIA char(2);
declare ULTIMA date;
declare AL_DIA boolean;
declare PENDIENTE boolean;
declare LOTES boolean;
declare ULTIMA_BODEGA date;
declare ABIERTO smallint = 0;
declare MES_BODEGA char(2);
declare MES_CANT numeric(18,4);
declare GRUPO_ANT varchar(6);
declare SUBG_ANT varchar(10);
declare MARC_ANT varchar(4);
-- An item without lots at a past date: its effects between the date and the nearer end of the date's
-- month, per warehouse, read once for all its warehouses.
declare TRAMO cursor for (select BODE_COD, sum(MVAR_CANT) CANT from MOVIMIENTO_ARTICULO
                          where ARTI_COD = :CODIGO and MVAR_FECHA >= :DESDE and MVAR_FECHA <= :HASTA and MVAR_ANULADO = 'N'
                          group by BODE_COD order by BODE_COD);
-- The warehouses of an item from DESDE to HASTA, in code order, with the balance of each: those where
-- it had effects, and those where its stand has a minimum or maximum without any (seldom: only then
-- are both sorted together). A warehouse of the second kind has no balance. The balances are read by
-- their key (item, then warehouse from DESDE on): a range of one warehouse reads one row. The stands
-- are few per item and read through the item alone: a range over their warehouse would walk the
-- warehouse's index (every stand of the range) for each item. An item with a stand of the second
-- kind outside the range only takes the slower way; its rows are the same.
declare procedure BODEGAS_ARTICULO (ARTI varchar(15), DESDE varchar(10), HASTA varchar(10))
  returns (BODE char(2), SALDO numeric(18,4), MINIMO numeric(18,4), MAXIMO numeric(18,4), ULTIMA date)
as
begin
  if (not exists (select 1 from STANDS t where t.ARTI_COD = :ARTI and (t.STAND_MIN > 0 or t.STAND_MAX > 0)
                  and not exists (select 1 from SALDOS_BODEGA s where s.ARTI_COD = t.ARTI_COD and s.BODE_COD = t.STAND_BODEGA))) then
    for select p.BODE_COD, p.SABO_CANT, t.STAND_MIN, t.STAND_MAX, p.SABO_FECHA
          from SALDOS_BODEGA p
          left join STANDS t on t.ARTI_COD = p.ARTI_COD and t.STAND_BODEGA = p.BODE_COD
          where p.ARTI_COD = :ARTI and p.BODE_COD >= :DESDE and p.BODE_COD <= :HASTA
          order by p.ARTI_COD, p.BODE_COD
          into :BODE, :SALDO, :MINIMO, :MAXIMO, :ULTIMA do
      suspend;
  else
    for select p.BODE_COD, p.SALDO, t.STAND_MIN, t.STAND_MAX, p.ULTIMA
          from (select BODE_COD, SABO_CANT SALDO, SABO_FECHA ULTIMA from SALDOS_BODEGA
                where ARTI_COD = :ARTI and BODE_COD >= :DESDE and BODE_COD <= :HASTA
                union all
                select t2.STAND_BODEGA, null, null from STANDS t2
                where t2.ARTI_COD = :ARTI and t2.STAND_BODEGA || '' >= :DESDE and t2.STAND_BODEGA || '' <= :HASTA
                  and (t2.STAND_MIN > 0 or t2.STAND_MAX > 0)
                  and not exists (select 1 from SALDOS_BODEGA s2 where s2.ARTI_COD = t2.ARTI_COD and s2.BODE_COD = t2.STAND_BODEGA)) p
          left join STANDS t on t.ARTI_COD = :ARTI and t.STAND_BODEGA = p.BODE_COD
          order by p.BODE_COD
          into :BODE, :SALDO, :MINIMO, :MAXIMO, :ULTIMA do
      suspend;
end
begin
  FECHA = coalesce(FECHA, current_date);
  execute procedure TRAMO_MES(FECHA) returning_values :M_LIMITE, :M_DESDE, :M_HASTA, :M_SIGNO;
  LIMITE = M_LIMITE; DESDE = M_DESDE; HASTA = M_HASTA; SIGNO = M_SIGNO;
  -- An open end of the warehouse range: from the lowest code, or to the highest one there is (read
  -- once; no warehouse at all leaves nothing to answer).
  BODE_DESDE = coalesce(BODE_DESDE, '');
  if (BODE_HASTA is null) then
    select max(BODE_COD) from BODEGA into :BODE_HASTA;
  if (BODE_HASTA is null or BODE_DESDE > BODE_HASTA) then
    exit;
  -- Items waiting to be valued again in this transaction may have rows dated after their SAAR_FECHA.
  PENDIENTE = exists (select 1 from RECOSTEO_PENDIENTE);
  -- Item by item in the report's order (only the items are sorted; the names of a group, subgroup
  -- and brand are read when they change), and each item's warehouses in code order.
  for select a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD,
             coalesce(a.ARTI_MIN, 0), coalesce(a.ARTI_MAX, 0), s.SAAR_FECHA
        from ARTICULO a
        left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
        where a.ARTI_COD between :ARTI_DESDE and :ARTI_HASTA
          and a.FAIN_COD between :FAMI_DESDE and :FAMI_HASTA
          and a.GRIN_COD between :GRUP_DESDE and :GRUP_HASTA
          and coalesce(a.ARTI_EXIST, 'B') <> 'N' and coalesce(a.ESAR_COD, 'A') <> 'I'
        order by iif(:AGRUPA = 'M', a.MARC_COD, a.FAIN_COD || a.GRIN_COD), a.ARTI_COD
        into :CODIGO, :NOMBRE, :UNIDAD, :FAMILIA, :CODGRUPO, :CODSUBG, :CODMARC, :ARTI_MIN, :ARTI_MAX, :ULTIMA do
  begin
    if (GRUPO_ANT is distinct from '.' || coalesce(FAMILIA || CODGRUPO, '')) then
    begin
      GRUPO_ANT = '.' || coalesce(FAMILIA || CODGRUPO, '');
      NOMGRUPO = (select GRIN_NOM from GRUPO_INVENTARIO where FAIN_COD = :FAMILIA and GRIN_COD = :CODGRUPO);
    end
    if (SUBG_ANT is distinct from GRUPO_ANT || '.' || coalesce(CODSUBG, '')) then
    begin
      SUBG_ANT = GRUPO_ANT || '.' || coalesce(CODSUBG, '');
      NOMSUBG = (select SGIN_NOM from SUBGRUPO_INVENTARIO
                 where FAIN_COD = :FAMILIA and GRIN_COD = :CODGRUPO and SGIN_COD = :CODSUBG);
    end
    if (MARC_ANT is distinct from '.' || coalesce(CODMARC, '')) then
    begin
      MARC_ANT = '.' || coalesce(CODMARC, '');
      NOMMARC = (select MARC_NOM from MARCAS where MARC_COD = :CODMARC);
    end
    -- Nothing of the item dated after FECHA: the stock in each warehouse is its balance.
    AL_DIA = (ULTIMA is null or ULTIMA <= FECHA) and (not PENDIENTE or RECOSTEO_DESDE(CODIGO) is null);
    if (PENDIENTE and not AL_DIA) then
      execute procedure TRAMO_ARTICULO(:CODIGO, :FECHA, :M_LIMITE, :M_DESDE, :M_HASTA, :M_SIGNO)
        returning_values :LIMITE, :DESDE, :HASTA, :SIGNO;
    LOTES = not AL_DIA and exists (select 1 from SALDOS_LOTE where ARTI_COD = :CODIGO);
    for select b.BODE, b.SALDO, b.MINIMO, b.MAXIMO, w.BODE_NOM, b.ULTIMA
          from BODEGAS_ARTICULO(:CODIGO, :BODE_DESDE, :BODE_HASTA) b
          join BODEGA w on w.BODE_COD = b.BODE
          into :CODBOD, :CANT, :STAND_MIN, :STAND_MAX, :NOMBOD, :ULTIMA_BODEGA do
    begin
      if (not AL_DIA and not LOTES and CANT is not null and ULTIMA_BODEGA > FECHA) then
      begin
        -- Without lots: the warehouse's balance when nothing is dated after the nearer end of the
        -- month, otherwise its closing there; and the effects between, read for the item once.
        if (ULTIMA_BODEGA > LIMITE) then
          CANT = coalesce((select first 1 c.SAPE_CANT from SALDOS_PERIODO c
                           where c.ARTI_COD = :CODIGO and c.BODE_COD = :CODBOD and c.LOTE_NRO = '' and c.SAPE_MES <= :LIMITE
                           order by c.ARTI_COD desc, c.BODE_COD desc, c.LOTE_NRO desc, c.SAPE_MES desc), 0);
        if (ABIERTO = 0) then
        begin
          -- Most items have nothing in so short a span: one look at the item's index before the
          -- grouped read.
          MES_BODEGA = null;
          ABIERTO = 2;
          if (exists (select 1 from MOVIMIENTO_ARTICULO
                      where ARTI_COD = :CODIGO and MVAR_FECHA >= :DESDE and MVAR_FECHA <= :HASTA and MVAR_ANULADO = 'N')) then
          begin
            open TRAMO;
            ABIERTO = 1;
            fetch TRAMO into :MES_BODEGA, :MES_CANT;
            if (row_count = 0) then
              MES_BODEGA = null;
          end
        end
        while (MES_BODEGA is not null and MES_BODEGA < CODBOD) do
        begin
          fetch TRAMO into :MES_BODEGA, :MES_CANT;
          if (row_count = 0) then
            MES_BODEGA = null;
        end
        if (MES_BODEGA = CODBOD) then
          CANT = CANT + SIGNO * MES_CANT;
      end
      else if (LOTES and CANT is not null) then
        -- Lot by lot: the balance of a lot with nothing dated after FECHA, otherwise its stock at
        -- the nearer end of FECHA's month (a closing, or its balance when nothing is dated after
        -- the month) and the rows between (TRAMO_MES).
        select sum(iif(l.SALO_FECHA <= :FECHA, l.SALO_CANT,
                       iif(l.SALO_FECHA <= :LIMITE, l.SALO_CANT,
                           coalesce((select first 1 c.SAPE_CANT from SALDOS_PERIODO c
                                     where c.ARTI_COD = l.ARTI_COD and c.BODE_COD = l.BODE_COD and c.LOTE_NRO = l.LOTE_NRO
                                       and c.SAPE_MES <= :LIMITE
                                     order by c.ARTI_COD desc, c.BODE_COD desc, c.LOTE_NRO desc, c.SAPE_MES desc), 0))
                       + :SIGNO * coalesce((select sum(v.MVAR_CANT) from MOVIMIENTO_ARTICULO v
                                            where v.ARTI_COD = l.ARTI_COD and v.MVAR_FECHA >= :DESDE and v.MVAR_FECHA <= :HASTA
                                              and v.BODE_COD = l.BODE_COD and v.MVAR_LOTE = l.LOTE_NRO
                                              and v.MVAR_ANULADO = 'N'), 0)))
          from SALDOS_LOTE_TODOS l where l.ARTI_COD = :CODIGO and l.BODE_COD = :CODBOD
          into :CANT;
      CANT = coalesce(CANT, 0);
      MINIMO = iif(STAND_MIN > 0, STAND_MIN, ARTI_MIN);
      MAXIMO = iif(STAND_MAX > 0, STAND_MAX, ARTI_MAX);
      FALTANTE = iif(CANT < MINIMO, MINIMO - CANT, 0);
      EXCEDENTE = iif(MAXIMO > 0 and CANT > MAXIMO, CANT - MAXIMO, 0);
      if (coalesce(SOLO_FALTANTES, 'N') <> 'S' or FALTANTE > 0) then
      begin
        if (COSTO = 'V') then
        begin
          select COSTO from COSTO_PROMEDIO(:CODIGO, :FECHA) into :PROMEDIO;
          CANT = PRODUCTO_4(CANT, PROMEDIO);
          MINIMO = PRODUCTO_4(MINIMO, PROMEDIO);
          MAXIMO = PRODUCTO_4(MAXIMO, PROMEDIO);
          FALTANTE = PRODUCTO_4(FALTANTE, PROMEDIO);
          EXCEDENTE = PRODUCTO_4(EXCEDENTE, PROMEDIO);
        end
        suspend;
      end
    end
    if (ABIERTO = 1) then
      close TRAMO;
    ABIERTO = 0;
  end
end^

set term ; ^

grant execute on function FACTOR_CANTIDAD to public;
grant execute on function FACTOR_PRECIO to public;
grant execute on function EXISTENCIA_A_FECHA to public;
grant execute on function EXISTENCIA_FECHA to public;
grant execute on function EXISTENCIA_ARTICULO_FECHA to public;
grant execute on function EXISTENCIA_LOTE_FECHA to public;
