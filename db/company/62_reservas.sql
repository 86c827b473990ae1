-- Reservations (document type 17): goods of one or more warehouses set aside for a third party until an
-- expiry date. A reservation moves no stock and posts nothing: its open quantities are added to the
-- reserved quantity of each item and warehouse (SABO_RESERVADO of SALDOS_BODEGA, through
-- APLIQUE_COMPROMETIDO), which the stock check of every document holds apart. docs/reservas.md tells
-- which reservations count and when they stop counting.

-- ---------------------------------------------------------------------------------------------------
-- The tables.

create sequence GEN_RESERVA;

-- One row per reservation. RESE_ID above 0 is a registered reservation; 0 or below a draft of the user
-- in RESE_USUARIO (left by an interrupted save), which reserves nothing. RESE_LIBERADA 'S' once its
-- expiry released what it reserved (LIBERE_RESERVAS_VENCIDAS; kept by the database, never typed).
create table RESERVAS (
  RESE_ID         integer not null,
  TIDO_COD        integer default 17 not null,
  PREF_PRE        varchar(4) not null,
  RESE_NUMERO     varchar(6) not null,
  RESE_FECHA      date not null,
  RESE_VENCE      date,
  BODE_COD        char(2) not null,
  TERC_NIT        varchar(20),
  RESE_NOMTERC    D_BUSQUEDA_60,
  RESE_CONC       D_BUSQUEDA_60,
  RESE_REFER      varchar(20),
  RESE_OBS        blob sub_type text,
  RESE_ANULADO    char(1) default 'N' not null,
  RESE_TRANSMIT   char(1) default 'N',
  NUMOK           char(1) default 'N',
  RESE_USUARIO    varchar(10),
  RESE_TIPOREF    integer,
  RESE_IDREF      integer,
  RESE_LIBERADA   char(1) default 'N' not null,
  constraint PK_RESERVAS primary key (RESE_ID),
  constraint CK_RESERVAS_ANULADO check (RESE_ANULADO in ('S', 'N')),
  constraint CK_RESERVAS_LIBERADA check (RESE_LIBERADA in ('S', 'N'))
);

-- A number is used once per prefix among registered reservations (drafts are left out: NULL keys do
-- not collide in a unique index).
create unique index UX_RESERVAS_NUMERO on RESERVAS
  computed by (iif(RESE_ID > 0, PREF_PRE || '-' || RESE_NUMERO, null));
create index IX_RESERVAS_PREFIJO_NUMERO on RESERVAS (PREF_PRE, RESE_NUMERO);
create index IX_RESERVAS_FECHA on RESERVAS (RESE_FECHA);
create index IX_RESERVAS_VENCE on RESERVAS (RESE_VENCE);

-- One row per reserved line. The column prefix of the quantity is RDSE_, the others' RSDE_ (the suite's
-- own names). RSDE_LIBERAR: the part of the line no longer reserved (0 when saved; the database's).
create table RESERVAS_DETALLE (
  RESE_ID         integer not null,
  RSDE_ITEM       integer not null,
  RSDE_CODBAR     varchar(15),
  ARTI_COD        varchar(15) not null,
  RSDE_DESC       varchar(60),
  BODE_COD        char(2) not null,
  RDSE_CANT       numeric(15,4) default 0,
  RSDE_UNIDAD     varchar(8),
  RSDE_FACTOR     numeric(15,4) default 1,
  RSDE_LIBERAR    numeric(15,4) default 0,
  RSDE_ANULADO    char(1) default 'N',
  RSDE_TRANSMIT   char(1) default 'N',
  RSDE_OBS        blob sub_type text,
  constraint PK_RESERVAS_DETALLE primary key (RESE_ID, RSDE_ITEM),
  constraint FK_RESERVAS_DETALLE foreign key (RESE_ID) references RESERVAS (RESE_ID)
    on update cascade on delete cascade
);

create index IX_RESERVAS_DETALLE_ARTI on RESERVAS_DETALLE (ARTI_COD, BODE_COD);

update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (17, 'RESERVAS', 'RESE_ID', 'PREF_PRE', 'RESE_NUMERO', 'RESE_CONC') matching (TIDO_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_RESERVA
returns (ID integer)
as
begin
  ID = gen_id(GEN_RESERVA, 1);
  while (exists (select 1 from RESERVAS where RESE_ID = :ID)) do
    ID = gen_id(GEN_RESERVA, 1);
end^

-- The ids of new reservations start past every id the reservations carry.
execute block as
declare N bigint;
begin
  N = coalesce((select max(RESE_ID) from RESERVAS), 0);
  if (N > gen_id(GEN_RESERVA, 0)) then
    N = gen_id(GEN_RESERVA, N - gen_id(GEN_RESERVA, 0));
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- What a reservation reserves (docs/reservas.md, "Which reservations count"). A reservation is in
-- effect while it is registered (id above 0), not annulled and not released by its expiry; a line of
-- it reserves, in the item's base unit, (RDSE_CANT - RSDE_LIBERAR) x RSDE_FACTOR when it is not
-- annulled and that is above 0. The triggers keep SABO_RESERVADO equal to the sum of what the lines
-- in effect reserve, and RESERVAS_ARTICULO_FECHA lists exactly those lines.

set term ^ ;

create or alter function RESERVA_EN_EFECTO (ID integer) returns boolean
as
begin
  return exists (select 1 from RESERVAS where RESE_ID = :ID and RESE_ID > 0 and RESE_ANULADO = 'N' and RESE_LIBERADA = 'N');
end^

-- What one line of a document that sets stock aside still commits, in base units: its quantity less
-- the part that no longer counts (HECHO: released of a reservation, delivered of an inventory order),
-- times its unit's factor; 0 for an annulled line or one with nothing left.
create or alter function COMPROMETIDO_LINEA (CANT numeric(15,4), HECHO numeric(15,4), FACTOR numeric(15,4),
                                             ANULADO char(1)) returns numeric(18,4)
as
declare Q numeric(18,4);
begin
  if (coalesce(ANULADO, 'N') <> 'N') then
    return 0;
  Q = coalesce(CANT, 0) - coalesce(HECHO, 0);
  if (Q <= 0) then
    return 0;
  return PRODUCTO_4(Q, coalesce(nullif(FACTOR, 0), 1));
end^

-- What one line reserves in base units (0 for an annulled line or one released whole).
create or alter function RESERVADO_LINEA (CANT numeric(15,4), LIBERAR numeric(15,4), FACTOR numeric(15,4),
                                          ANULADO char(1)) returns numeric(18,4)
as
begin
  return COMPROMETIDO_LINEA(CANT, LIBERAR, FACTOR, ANULADO);
end^

-- A line of a document in effect changed: what it committed before (ANTES, of item ARTI_ANTES in
-- warehouse BODE_ANTES) gives way to what it commits now (AHORA, of ARTI in BODE), on the reserved
-- quantities (RESERVA 1) or the ordered ones (RESERVA 0). A line written is one that committed nothing
-- before; a line deleted one that commits nothing now.
create or alter procedure APLIQUE_CAMBIO_COMPROMETIDO (ARTI_ANTES varchar(15), BODE_ANTES char(2), ARTI varchar(15),
                                                       BODE char(2), ANTES numeric(18,4), AHORA numeric(18,4),
                                                       RESERVA smallint)
as
declare Q numeric(18,4);
begin
  if (ARTI_ANTES is distinct from ARTI or BODE_ANTES is distinct from BODE) then
  begin
    if (ANTES <> 0) then
      execute procedure APLIQUE_COMPROMETIDO(:ARTI_ANTES, :BODE_ANTES, iif(:RESERVA = 1, -:ANTES, 0),
                                             iif(:RESERVA = 1, 0, -:ANTES));
    if (AHORA <> 0) then
      execute procedure APLIQUE_COMPROMETIDO(:ARTI, :BODE, iif(:RESERVA = 1, :AHORA, 0), iif(:RESERVA = 1, 0, :AHORA));
  end
  else if (AHORA <> ANTES) then
  begin
    Q = AHORA - ANTES;
    execute procedure APLIQUE_COMPROMETIDO(:ARTI, :BODE, iif(:RESERVA = 1, :Q, 0), iif(:RESERVA = 1, 0, :Q));
  end
end^

-- The header checks of such a document (DOCUMENTO names it in the messages, "La reserva ", "La orden "):
-- once registered (ID_ANTES above 0) it keeps its id, and its annulment is never undone.
create or alter procedure VERIFIQUE_CAMBIO_COMPROMISO (DOCUMENTO varchar(60), ID_ANTES integer, ID integer,
                                                       ANULADO_ANTES char(1), ANULADO char(1))
as
begin
  if (ID_ANTES > 0 and ID is distinct from ID_ANTES) then
    exception E_INVENTARIO DOCUMENTO || ' ya está registrada y no puede cambiar de identificación.';
  if (ID_ANTES > 0 and ANULADO_ANTES = 'S' and ANULADO is distinct from 'S') then
    exception E_INVENTARIO DOCUMENTO || ' está anulada y no puede recuperarse.';
end^

-- Every line of reservation ID added to (SIGNO 1) or taken from (SIGNO -1) the reserved quantities,
-- one call per item and warehouse, in item-code order (the order every writer of the balances takes).
create or alter procedure APLIQUE_RESERVA (ID integer, SIGNO integer)
as
declare ARTI varchar(15);
declare BODE char(2);
declare Q numeric(18,4);
begin
  for select ARTI_COD, BODE_COD, sum(COMPROMETIDO_LINEA(RDSE_CANT, RSDE_LIBERAR, RSDE_FACTOR, RSDE_ANULADO))
        from RESERVAS_DETALLE
       where RESE_ID = :ID
       group by ARTI_COD, BODE_COD
       order by ARTI_COD, BODE_COD
        into :ARTI, :BODE, :Q do
    if (Q <> 0) then
      execute procedure APLIQUE_COMPROMETIDO(:ARTI, :BODE, :SIGNO * :Q, 0);
end^

-- ---------------------------------------------------------------------------------------------------
-- The triggers. The lines of a reservation in effect reserve as they are written, changed or deleted;
-- the header's annulment, its release by expiry and its deletion take back what its lines reserve; the
-- lines of a draft registered reserve as they take its new id.

create or alter trigger RESERVAS_DETALLE_BIU for RESERVAS_DETALLE active before insert or update position 0 as
begin
  new.RSDE_LIBERAR = coalesce(new.RSDE_LIBERAR, 0);
  new.RSDE_ANULADO = coalesce(new.RSDE_ANULADO, 'N');
  new.RSDE_FACTOR = coalesce(nullif(new.RSDE_FACTOR, 0), 1);
  if (new.RSDE_LIBERAR < 0) then
    exception E_INVENTARIO 'La cantidad liberada de una reserva no puede ser negativa.';
end^

create or alter trigger RESERVAS_DETALLE_AI for RESERVAS_DETALLE active after insert position 0 as
begin
  if (new.RESE_ID > 0 and RESERVA_EN_EFECTO(new.RESE_ID)) then
    execute procedure APLIQUE_CAMBIO_COMPROMETIDO(new.ARTI_COD, new.BODE_COD, new.ARTI_COD, new.BODE_COD, 0,
      COMPROMETIDO_LINEA(new.RDSE_CANT, new.RSDE_LIBERAR, new.RSDE_FACTOR, new.RSDE_ANULADO), 1);
end^

create or alter trigger RESERVAS_DETALLE_AU for RESERVAS_DETALLE active after update position 0 as
declare ANTES numeric(18,4);
begin
  -- A draft registered: its lines follow the header's new id (the foreign key's cascade), and each
  -- reserves as it arrives; the header's own trigger reserves nothing, so the order in which the
  -- engine runs the two never counts a line twice.
  if (old.RESE_ID is distinct from new.RESE_ID) then
  begin
    if (old.RESE_ID > 0 or new.RESE_ID <= 0 or not RESERVA_EN_EFECTO(new.RESE_ID)) then
      exit;
    ANTES = 0;
  end
  else if (new.RESE_ID <= 0 or not RESERVA_EN_EFECTO(new.RESE_ID)) then
    exit;
  else
    ANTES = COMPROMETIDO_LINEA(old.RDSE_CANT, old.RSDE_LIBERAR, old.RSDE_FACTOR, old.RSDE_ANULADO);
  execute procedure APLIQUE_CAMBIO_COMPROMETIDO(old.ARTI_COD, old.BODE_COD, new.ARTI_COD, new.BODE_COD, :ANTES,
    COMPROMETIDO_LINEA(new.RDSE_CANT, new.RSDE_LIBERAR, new.RSDE_FACTOR, new.RSDE_ANULADO), 1);
end^

create or alter trigger RESERVAS_DETALLE_AD for RESERVAS_DETALLE active after delete position 0 as
begin
  -- The lines of a reservation being deleted were released by its header (RESERVAS_BD).
  if (old.RESE_ID <= 0 or TRANSACCION_MARCADA('BORRA_RESERVA', old.RESE_ID)) then
    exit;
  if (RESERVA_EN_EFECTO(old.RESE_ID)) then
    execute procedure APLIQUE_CAMBIO_COMPROMETIDO(old.ARTI_COD, old.BODE_COD, old.ARTI_COD, old.BODE_COD,
      COMPROMETIDO_LINEA(old.RDSE_CANT, old.RSDE_LIBERAR, old.RSDE_FACTOR, old.RSDE_ANULADO), 0, 1);
end^

-- A registered reservation keeps its id; an annulment and a release by expiry are never undone.
create or alter trigger RESERVAS_BU for RESERVAS active before update position 0 as
begin
  execute procedure VERIFIQUE_CAMBIO_COMPROMISO('La reserva ' || old.PREF_PRE || old.RESE_NUMERO, old.RESE_ID, new.RESE_ID,
                                                old.RESE_ANULADO, new.RESE_ANULADO);
  if (old.RESE_LIBERADA = 'S') then
    new.RESE_LIBERADA = 'S';
end^

create or alter trigger RESERVAS_AI for RESERVAS active after insert position 0 as
begin
  if (new.RESE_ID > 0 and not CARGA_MASIVA()) then
    execute procedure REGISTRE_DOCUMENTO(17, new.RESE_ID, new.PREF_PRE, new.RESE_NUMERO);
end^

create or alter trigger RESERVAS_AU for RESERVAS active after update position 0 as
declare ANTES boolean;
declare AHORA boolean;
begin
  if (new.RESE_ID <= 0) then
    exit;
  if (old.RESE_ID <= 0) then
  begin
    -- A draft registered: audit and numbering (its lines reserve as they follow the new id).
    execute procedure REGISTRE_DOCUMENTO(17, new.RESE_ID, new.PREF_PRE, new.RESE_NUMERO);
    exit;
  end
  ANTES = (old.RESE_ANULADO = 'N' and old.RESE_LIBERADA = 'N');
  AHORA = (new.RESE_ANULADO = 'N' and new.RESE_LIBERADA = 'N');
  -- Annulled or released by its expiry: what its lines reserve is free again.
  if (ANTES and not AHORA) then
    execute procedure APLIQUE_RESERVA(new.RESE_ID, -1);
  if (old.RESE_ANULADO = 'N' and new.RESE_ANULADO = 'S') then
    execute procedure GRABE_AUDITORIA(17, new.RESE_ID, 'A', new.PREF_PRE || new.RESE_NUMERO);
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.RESE_NUMERO is distinct from old.RESE_NUMERO) then
    execute procedure AVANCE_PREFIJO(17, new.PREF_PRE, new.RESE_NUMERO);
end^

-- Deleting a reservation in effect releases its lines once, here; its lines then go without a word.
create or alter trigger RESERVAS_BD for RESERVAS active before delete position 0 as
begin
  if (old.RESE_ID > 0) then
  begin
    execute procedure MARQUE_TRANSACCION('BORRA_RESERVA', old.RESE_ID);
    if (old.RESE_ANULADO = 'N' and old.RESE_LIBERADA = 'N') then
      execute procedure APLIQUE_RESERVA(old.RESE_ID, -1);
  end
end^

create or alter trigger RESERVAS_AD for RESERVAS active after delete position 0 as
begin
  if (old.RESE_ID > 0) then
    execute procedure GRABE_AUDITORIA(17, old.RESE_ID, 'D', old.PREF_PRE || old.RESE_NUMERO);
end^

-- ---------------------------------------------------------------------------------------------------
-- The expiry. Every reservation in effect whose expiry date lies before FECHA is released: what its lines
-- reserve is free again and it stops counting (RESE_LIBERADA 'S'; the reservation itself stays, not
-- annulled). The program runs it once the user is in, with the server's date; FECHA null is today, and a
-- date after today is today: what it releases has expired already, whoever runs it.
-- LIBERADAS: how many reservations it released.
create or alter procedure LIBERE_RESERVAS_VENCIDAS (FECHA date)
returns (LIBERADAS integer)
as
declare ID integer;
begin
  LIBERADAS = 0;
  FECHA = minvalue(coalesce(FECHA, current_date), current_date);
  for select RESE_ID from RESERVAS
       where RESE_ID > 0 and RESE_ANULADO = 'N' and RESE_LIBERADA = 'N' and RESE_VENCE < :FECHA
       order by RESE_ID
        into :ID do
  begin
    update RESERVAS set RESE_LIBERADA = 'S' where RESE_ID = :ID and RESE_LIBERADA = 'N';
    LIBERADAS = LIBERADAS + row_count;
  end
  suspend;
end^

-- ---------------------------------------------------------------------------------------------------
-- The open reservations of an item (the popup's and the inventory query's "F8:Reservas"): one row per
-- line that reserves something now, exactly the lines whose quantities SABO_RESERVADO holds, newest
-- first. CANTIDAD is what the line still reserves, in its own unit; BODEGA and LINEA name the line.
-- FECHA is the caller's date: a reservation weighs on the stock from its save until it is annulled,
-- released by its expiry or deleted, whatever its dates, so FECHA narrows nothing (the stock check holds
-- the reserved quantity as it stands). TIPO 17 (customer orders, 34, have no reserving table in this
-- company).
create or alter procedure RESERVAS_ARTICULO_FECHA (ARTICULO varchar(15), FECHA date)
returns (FECRES date, PREFIJO varchar(4), NUMERO varchar(6), VENCE date, CLIENTE varchar(60),
         CANTIDAD numeric(15,2), UNIDAD varchar(8), TIPO integer, ID integer, BODEGA char(2), LINEA integer)
as
declare Q numeric(15,4);
declare LIBERAR numeric(15,4);
declare ANULADO char(1);
begin
  TIPO = 17;
  for select r.RESE_FECHA, r.PREF_PRE, r.RESE_NUMERO, r.RESE_VENCE, r.RESE_NOMTERC, d.RDSE_CANT, d.RSDE_LIBERAR,
             d.RSDE_UNIDAD, r.RESE_ID, d.BODE_COD, d.RSDE_ANULADO, d.RSDE_ITEM
        from RESERVAS_DETALLE d
        join RESERVAS r on r.RESE_ID = d.RESE_ID
       where d.ARTI_COD = :ARTICULO and r.RESE_ID > 0 and r.RESE_ANULADO = 'N' and r.RESE_LIBERADA = 'N'
       order by r.RESE_FECHA desc, r.RESE_ID desc, d.RSDE_ITEM
        into :FECRES, :PREFIJO, :NUMERO, :VENCE, :CLIENTE, :Q, :LIBERAR, :UNIDAD, :ID, :BODEGA, :ANULADO, :LINEA
  do
  begin
    if (COMPROMETIDO_LINEA(Q, LIBERAR, 1, ANULADO) > 0) then
    begin
      CANTIDAD = coalesce(Q, 0) - coalesce(LIBERAR, 0);
      suspend;
    end
  end
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The reservation's print rows (docs/reservas.md, "The print"). One row per line, in line order, with
-- the reservation's own columns repeated on every row; PRECIO is the item's price for the line's unit.
-- A reservation without lines answers one row with empty line columns; an id that is no registered
-- reservation answers none.

set term ^ ;

create or alter procedure IMPR_RESERVA (ID integer)
returns (
  PREF        varchar(4),
  NUMERO      varchar(6),
  FECHA       date,
  VENCE       date,
  CONCEPTO    varchar(60),
  REFER       varchar(60),
  CODBODEGA   char(2),
  NOMBODEGA   varchar(40),
  NIT         varchar(20),
  NOMTERCERO  varchar(60),
  OBS         blob sub_type text,
  ITEM        integer,
  ARTICULO    varchar(15),
  CODBAR      varchar(15),
  ARTIDES     varchar(60),
  CANT        numeric(15,4),
  UNIDAD      varchar(8),
  BODITEM     char(2),
  LOTE        varchar(15),
  PRECIO      numeric(15,2),
  OBSITEM     blob sub_type text)
as
declare variable HAY integer;
begin
  HAY = 0;
  for select e.PREF_PRE, e.RESE_NUMERO, e.RESE_FECHA, e.RESE_VENCE, e.RESE_CONC, e.RESE_REFER, e.BODE_COD, b.BODE_NOM,
             e.TERC_NIT, e.RESE_NOMTERC, e.RESE_OBS
        from RESERVAS e
        left join BODEGA b on b.BODE_COD = e.BODE_COD
       where e.RESE_ID = :ID and e.RESE_ID > 0
        into :PREF, :NUMERO, :FECHA, :VENCE, :CONCEPTO, :REFER, :CODBODEGA, :NOMBODEGA, :NIT, :NOMTERCERO, :OBS
  do
    HAY = 1;
  if (HAY = 0) then
    exit;

  HAY = 0;
  for select d.RSDE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.RSDE_CODBAR), ''), d.ARTI_COD),
             coalesce(nullif(trim(d.RSDE_DESC), ''), a.ARTI_DES), coalesce(d.RDSE_CANT, 0), d.RSDE_UNIDAD, d.BODE_COD,
             cast(coalesce(a.ARTI_PRECIO, 0) * coalesce(u.UNAR_FACPRE, 1) as numeric(15,2)), d.RSDE_OBS
        from RESERVAS_DETALLE d
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
        left join UNIDAD_ARTICULO u on u.ARTI_COD = d.ARTI_COD and u.UNAR_UNIDAD = d.RSDE_UNIDAD
       where d.RESE_ID = :ID
       order by d.RSDE_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :BODITEM, :PRECIO, :OBSITEM
  do
  begin
    HAY = 1;
    LOTE = null;
    suspend;
  end
  if (HAY = 0) then
    suspend;
end^

set term ; ^
