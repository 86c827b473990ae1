-- Sample deliveries (document type 48): samples that leave the company's warehouses with one seller,
-- who later hands them on to customers (the customer side, posted under type 49). docs/muestras.md
-- tells the whole story: the tables, how the lines reach the stock ledger, the balances the seller
-- holds, the postings of both sides and the print rows.

create sequence GEN_ENTREGA_MUESTRAS;

-- One row per delivery. ENMU_ID above 0 is a registered delivery; 0 is the one draft the new-delivery
-- screen leaves when a save was interrupted (anybody's: the screen offers it to whoever opens it next).
-- Drafts have no effect on stock, numbering or the books.
create table ENTREGA_MUESTRAS (
  ENMU_ID         integer not null,
  PREF_PRE        varchar(4) not null,
  ENMU_NUMERO     varchar(6) not null,
  ENMU_FECHA      date not null,
  VEND_COD        integer,
  BODE_COD        char(2),
  ENMU_OBS        blob sub_type text,
  ENMU_ANULADO    char(1) default 'N' not null,
  ENMU_TRANSMIT   char(1) default 'N',
  NUMOK           char(1) default 'N',
  ENMU_USUARIO    varchar(10),
  constraint PK_ENTREGA_MUESTRAS primary key (ENMU_ID),
  constraint FK_ENTREGA_MUESTRAS_VENDEDOR foreign key (VEND_COD) references VENDEDORES (VEND_COD),
  constraint CK_ENTREGA_MUESTRAS_ANULADO check (ENMU_ANULADO in ('S', 'N'))
);

-- A number is used once per prefix among registered deliveries (drafts left out: NULL keys do not
-- collide in a unique index); the save looks a prefix's numbers up from the next one on.
create unique index UX_ENTREGA_MUESTRAS_NUMERO on ENTREGA_MUESTRAS
  computed by (iif(ENMU_ID > 0, PREF_PRE || '-' || ENMU_NUMERO, null));
create index IX_ENTREGA_MUESTRAS_PREF_NUM on ENTREGA_MUESTRAS (PREF_PRE, ENMU_NUMERO);
create index IX_ENTREGA_MUESTRAS_FECHA on ENTREGA_MUESTRAS (ENMU_FECHA);

-- The items delivered to the seller. The lines go with their delivery: a new id reaches them, and
-- deleting the delivery deletes them.
create table ENTREGA_MUESTRAS_DETALLE (
  ENMU_ID         integer not null,
  ENMD_ITEM       integer not null,
  ENMD_CODBAR     varchar(15),
  ARTI_COD        varchar(15) not null,
  ENMD_DESC       varchar(60),
  BODE_COD        char(2) not null,
  ENMD_CANT       numeric(15,4) default 0,
  ENMD_UNIDAD     varchar(8),
  ENMD_FACTOR     numeric(15,4) default 1,
  ENMD_LOTE       varchar(15),
  LOTE_VENCE      date,
  ENMD_ANULADO    char(1) default 'N',
  ENMD_TRANSMIT   char(1) default 'N',
  constraint PK_ENTREGA_MUESTRAS_DETALLE primary key (ENMU_ID, ENMD_ITEM),
  constraint FK_ENTREGA_MUESTRAS_DETALLE foreign key (ENMU_ID) references ENTREGA_MUESTRAS (ENMU_ID)
    on update cascade on delete cascade
);

create index IX_ENTREGA_MUESTRAS_DET_ARTI on ENTREGA_MUESTRAS_DETALLE (ARTI_COD);

-- What the seller handed on to customers: rows added to a registered, live delivery one at a time
-- (never changed afterwards but in their free columns, and gone only with their delivery). They move
-- no stock: the samples left the warehouse with the delivery.
create table ENTREGA_MUESTRAS_CLIENTES (
  ENMU_ID         integer not null,
  ENMC_ITEM       integer not null,
  ENMC_NIT        varchar(20),
  ENMC_FECHA      date,
  ENMC_CODBAR     varchar(15),
  ARTI_COD        varchar(15),
  ENMC_DESC       varchar(60),
  BODE_COD        char(2),
  ENMC_CANT       numeric(15,4) default 0,
  ENMC_UNIDAD     varchar(8),
  ENMC_FACTOR     numeric(15,4) default 1,
  ENMC_LOTE       varchar(15),
  LOTE_VENCE      date,
  ENMC_ANULADO    char(1) default 'N',
  ENMC_TRANSMIT   char(1) default 'N',
  constraint PK_ENTREGA_MUESTRAS_CLIENTES primary key (ENMU_ID, ENMC_ITEM),
  constraint FK_ENTREGA_MUESTRAS_CLIENTES foreign key (ENMU_ID) references ENTREGA_MUESTRAS (ENMU_ID)
    on update cascade on delete cascade
);

-- The movement screens name a delivery's rows by its prefix and number.
update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (48, 'ENTREGA_MUESTRAS', 'ENMU_ID', 'PREF_PRE', 'ENMU_NUMERO', null) matching (TIDO_COD);

-- Who may post each side of a delivery: the holders of the delivery's "new" right (the customer side is
-- added by the same right).
update or insert into CONTABILIZACION_DERECHO values (48, 'FACTURACION', 51) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);
update or insert into CONTABILIZACION_DERECHO values (49, 'FACTURACION', 51) matching (TIDO_COD, ACUS_MODULO, ACUS_OPCION);

set term ^ ;

create or alter procedure CAMBIE_ID_ENTREGA
returns (ID integer)
as
begin
  ID = gen_id(GEN_ENTREGA_MUESTRAS, 1);
  -- An id that stock rows of deliveries already carry (rows loaded without their delivery) is passed
  -- over: a new delivery never takes rows that are not its own.
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 48 and MVAR_IDREF = :ID)
         or exists (select 1 from ENTREGA_MUESTRAS where ENMU_ID = :ID)) do
    ID = gen_id(GEN_ENTREGA_MUESTRAS, 1);
end^

-- The ids of new deliveries start past every id the stock rows of deliveries and the deliveries carry.
execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 48), 0),
               coalesce((select max(ENMU_ID) from ENTREGA_MUESTRAS), 0));
  if (N > gen_id(GEN_ENTREGA_MUESTRAS, 0)) then
    N = gen_id(GEN_ENTREGA_MUESTRAS, N - gen_id(GEN_ENTREGA_MUESTRAS, 0));
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- How a delivery reaches the stock ledger. Only registered deliveries (ENMU_ID above 0) count; drafts
-- touch nothing. Each line of a registered delivery that is not annulled is one ledger row (type 48,
-- the delivery's id, the line number) that takes the line's base units out of the line's warehouse at
-- the item's average ('P'), with the lot and expiry the line gives (lot "1" expiring 9999-12-31 is a lot
-- like any other), the seller's third party on the row. The customer lines move no stock.

set term ^ ;

-- Brings the ledger row of one line of a registered delivery in step with the line. ITEM_ANTES is the
-- line number its row has; null for a line new to the ledger. A line of an annulled delivery is left as
-- the annulment left it; a line that no longer moves stock loses its row.
create or alter procedure ASIENTE_LINEA_ENTREGAM (
  ID integer, ITEM_ANTES integer, ITEM integer, ARTI varchar(15), BODE char(2), LOTE varchar(15), VENCE date,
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
  select e.ENMU_FECHA, t.TERC_NIT, e.ENMU_ANULADO
    from ENTREGA_MUESTRAS e
    left join VENDEDORES v on v.VEND_COD = e.VEND_COD
    left join TERCEROS t on t.TERC_NIT = v.VEND_NIT
   where e.ENMU_ID = :ID
    into :FECHA, :NIT, :ANULADA;
  if (row_count = 0 or ANULADA <> 'N') then
    exit;
  CANTIDAD = -PRODUCTO_4(coalesce(CANT, 0), coalesce(nullif(FACTOR, 0), 1));
  if (ITEM_ANTES is not null) then
    select MVAR_CONS from MOVIMIENTO_ARTICULO
      where MVAR_TIPODOC = 48 and MVAR_IDREF = :ID and MVAR_ITEM = :ITEM_ANTES
      into :CONS;
  if (CONS is null) then
  begin
    if (coalesce(ANULADO, 'N') = 'N' and CANTIDAD <> 0) then
      execute procedure GRABE_MOVIMIENTO(48, :ID, :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :NIT, :FECHA, :CANTIDAD, null, null, 'P')
        returning_values :CONS, :U, :U, :U, :U;
    exit;
  end
  -- A line changed after it was saved (only the owner may): its row changes in place at the average of
  -- its date as it stands now.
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

create or alter trigger ENTREGA_MUESTRAS_DETALLE_AI for ENTREGA_MUESTRAS_DETALLE active after insert position 0 as
begin
  if (new.ENMU_ID > 0) then
    execute procedure ASIENTE_LINEA_ENTREGAM(new.ENMU_ID, null, new.ENMD_ITEM, new.ARTI_COD, new.BODE_COD, new.ENMD_LOTE,
                                             new.LOTE_VENCE, new.ENMD_CANT, new.ENMD_FACTOR, new.ENMD_ANULADO);
end^

create or alter trigger ENTREGA_MUESTRAS_DETALLE_AU for ENTREGA_MUESTRAS_DETALLE active after update position 0 as
begin
  if (old.ENMU_ID <= 0 and new.ENMU_ID <= 0) then
    exit;
  if (old.ENMU_ID is distinct from new.ENMU_ID) then
  begin
    if (old.ENMU_ID > 0) then
      execute procedure BORRE_MOVIMIENTO(48, old.ENMU_ID, old.ENMD_ITEM);
    -- The lines of a draft that gets its id reach the ledger from the delivery (ENTREGA_MUESTRAS_AU, in
    -- item-code order), not one by one here.
    if (new.ENMU_ID > 0 and old.ENMU_ID <= 0 and
        TRANSACCION_MARCADA('REGISTRA_ENTREGAM', new.ENMU_ID)) then
      exit;
    if (new.ENMU_ID > 0) then
      execute procedure ASIENTE_LINEA_ENTREGAM(new.ENMU_ID, null, new.ENMD_ITEM, new.ARTI_COD, new.BODE_COD, new.ENMD_LOTE,
                                               new.LOTE_VENCE, new.ENMD_CANT, new.ENMD_FACTOR, new.ENMD_ANULADO);
    exit;
  end
  if (new.ENMD_ITEM is distinct from old.ENMD_ITEM or new.ARTI_COD is distinct from old.ARTI_COD or
      new.BODE_COD is distinct from old.BODE_COD or new.ENMD_LOTE is distinct from old.ENMD_LOTE or
      new.ENMD_CANT is distinct from old.ENMD_CANT or new.ENMD_FACTOR is distinct from old.ENMD_FACTOR or
      new.ENMD_ANULADO is distinct from old.ENMD_ANULADO) then
    execute procedure ASIENTE_LINEA_ENTREGAM(new.ENMU_ID, old.ENMD_ITEM, new.ENMD_ITEM, new.ARTI_COD, new.BODE_COD,
                                             new.ENMD_LOTE, new.LOTE_VENCE, new.ENMD_CANT, new.ENMD_FACTOR, new.ENMD_ANULADO);
end^

-- A line deleted from a registered delivery takes its ledger row with it; when the whole delivery is
-- being deleted its rows go at once with it (ENTREGA_MUESTRAS_AD).
create or alter trigger ENTREGA_MUESTRAS_DETALLE_AD for ENTREGA_MUESTRAS_DETALLE active after delete position 0 as
begin
  if (old.ENMU_ID > 0 and
      not TRANSACCION_MARCADA('BORRA_ENTREGAM', old.ENMU_ID)) then
    execute procedure BORRE_MOVIMIENTO(48, old.ENMU_ID, old.ENMD_ITEM);
end^

-- A registered delivery names its seller, keeps its id (its ledger rows, vouchers and audit rows refer
-- to it), and its annulment is never undone.
create or alter trigger ENTREGA_MUESTRAS_BIU for ENTREGA_MUESTRAS active before insert or update position 0 as
begin
  if (new.ENMU_ID > 0 and new.VEND_COD is null) then
    exception E_INVENTARIO 'Debe indicar el vendedor de la entrega.';
  if (inserting) then
    exit;
  if (old.ENMU_ID <= 0 and new.ENMU_ID > 0) then
    execute procedure MARQUE_TRANSACCION('REGISTRA_ENTREGAM', new.ENMU_ID);
  if (old.ENMU_ID > 0 and new.ENMU_ID is distinct from old.ENMU_ID) then
    exception E_INVENTARIO 'La entrega ' || old.PREF_PRE || old.ENMU_NUMERO || ' ya está registrada y no puede cambiar de identificación.';
  if (old.ENMU_ID > 0 and old.ENMU_ANULADO = 'S' and new.ENMU_ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'La entrega ' || old.PREF_PRE || old.ENMU_NUMERO || ' está anulada y no puede recuperarse.';
end^

-- A registered delivery: its insert audit row, and its prefix moves past its number (not in the owner's
-- bulk load, which moves the prefixes once at its end).
create or alter trigger ENTREGA_MUESTRAS_AI for ENTREGA_MUESTRAS active after insert position 0 as
begin
  if (new.ENMU_ID > 0 and not CARGA_MASIVA()) then
    execute procedure REGISTRE_DOCUMENTO(48, new.ENMU_ID, new.PREF_PRE, new.ENMU_NUMERO);
end^

create or alter trigger ENTREGA_MUESTRAS_AU for ENTREGA_MUESTRAS active after update position 0 as
declare ITEM integer;
declare ARTI varchar(15);
declare BODE char(2);
declare LOTE varchar(15);
declare VENCE date;
declare CANT numeric(18,4);
declare FACTOR numeric(18,4);
declare ANULADO char(1);
begin
  if (new.ENMU_ID <= 0) then
    exit;
  if (old.ENMU_ID <= 0) then
  begin
    -- A draft registered: its audit row and numbering now, and its lines reach the ledger in item-code
    -- order, read under either id (the key change may reach them before or after this trigger).
    execute procedure REGISTRE_DOCUMENTO(48, new.ENMU_ID, new.PREF_PRE, new.ENMU_NUMERO);
    for select ENMD_ITEM, ARTI_COD, BODE_COD, ENMD_LOTE, LOTE_VENCE, ENMD_CANT, ENMD_FACTOR, ENMD_ANULADO
          from ENTREGA_MUESTRAS_DETALLE where ENMU_ID in (old.ENMU_ID, new.ENMU_ID)
          order by ARTI_COD, ENMD_ITEM
          into :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR, :ANULADO do
      execute procedure ASIENTE_LINEA_ENTREGAM(new.ENMU_ID, null, :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR, :ANULADO);
    exit;
  end
  if (old.ENMU_ANULADO = 'N' and new.ENMU_ANULADO = 'S') then
  begin
    -- The annulment: the samples come back in, both sides' vouchers go, the audit trail says so.
    execute procedure ANULE_MOVIMIENTO(48, new.ENMU_ID, null);
    execute procedure ANULE_CONTABILIZACION(48, new.ENMU_ID);
    execute procedure ANULE_CONTABILIZACION(49, new.ENMU_ID);
    execute procedure GRABE_AUDITORIA(48, new.ENMU_ID, 'A', new.PREF_PRE || new.ENMU_NUMERO);
    exit;
  end
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.ENMU_NUMERO is distinct from old.ENMU_NUMERO) then
    execute procedure AVANCE_PREFIJO(48, new.PREF_PRE, new.ENMU_NUMERO);
  -- The date or the seller of a saved delivery changed (the owner's): every line's row follows.
  if (new.ENMU_ANULADO = 'N' and (new.ENMU_FECHA is distinct from old.ENMU_FECHA or
                                  new.VEND_COD is distinct from old.VEND_COD)) then
    for select ENMD_ITEM, ARTI_COD, BODE_COD, ENMD_LOTE, LOTE_VENCE, ENMD_CANT, ENMD_FACTOR, ENMD_ANULADO
          from ENTREGA_MUESTRAS_DETALLE where ENMU_ID = new.ENMU_ID
          order by ARTI_COD, ENMD_ITEM
          into :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR, :ANULADO do
      execute procedure ASIENTE_LINEA_ENTREGAM(new.ENMU_ID, :ITEM, :ITEM, :ARTI, :BODE, :LOTE, :VENCE, :CANT, :FACTOR, :ANULADO);
end^

-- Deleting a registered delivery (an administrator's, once it is annulled): its ledger rows and both
-- vouchers go with it, and the audit trail says so. Its lines and customer lines go by the cascade.
create or alter trigger ENTREGA_MUESTRAS_BD for ENTREGA_MUESTRAS active before delete position 0 as
begin
  if (old.ENMU_ID > 0) then
    execute procedure MARQUE_TRANSACCION('BORRA_ENTREGAM', old.ENMU_ID);
end^

create or alter trigger ENTREGA_MUESTRAS_AD for ENTREGA_MUESTRAS active after delete position 0 as
begin
  if (old.ENMU_ID > 0) then
  begin
    execute procedure BORRE_MOVIMIENTO(48, old.ENMU_ID, null);
    execute procedure ANULE_CONTABILIZACION(48, old.ENMU_ID);
    execute procedure ANULE_CONTABILIZACION(49, old.ENMU_ID);
    execute procedure GRABE_AUDITORIA(48, old.ENMU_ID, 'D', old.PREF_PRE || old.ENMU_NUMERO);
  end
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- What the seller holds. Every figure here is in BASE units (quantity x factor, summed exactly and
-- answered in four decimals; a unit without factor counts as the base unit): a line in boxes of 12
-- counts 12 per box. A lot is compared
-- trimmed, and an item without lots (lot null or '') has the lot ''.

set term ^ ;

-- What the seller still holds of ITEM and LOTE in delivery ID: its live lines less its customer lines,
-- in base units. One row.
create or alter procedure SALDO_MUESTRAS (ID integer, ITEM varchar(15), LOTE varchar(15))
returns (SALDO numeric(18,4))
as
declare ENTREGADO numeric(18,4);
begin
  LOTE = coalesce(trim(LOTE), '');
  select coalesce(sum(coalesce(ENMD_CANT, 0) * coalesce(nullif(ENMD_FACTOR, 0), 1)), 0)
    from ENTREGA_MUESTRAS_DETALLE
   where ENMU_ID = :ID and ARTI_COD = :ITEM and coalesce(trim(ENMD_LOTE), '') = :LOTE and coalesce(ENMD_ANULADO, 'N') = 'N'
    into :SALDO;
  select coalesce(sum(coalesce(ENMC_CANT, 0) * coalesce(nullif(ENMC_FACTOR, 0), 1)), 0)
    from ENTREGA_MUESTRAS_CLIENTES
   where ENMU_ID = :ID and ARTI_COD = :ITEM and coalesce(trim(ENMC_LOTE), '') = :LOTE
    into :ENTREGADO;
  SALDO = SALDO - ENTREGADO;
  suspend;
end^

-- The lots of ITEM in delivery ID with what the seller still holds of each (base units), the lot with
-- the most left first (then by lot).
create or alter procedure LOTE_MUESTRAS (ID integer, ITEM varchar(15))
returns (LOTE varchar(15), SALDO numeric(18,4))
as
begin
  for select x.LOTE,
             x.CANT - coalesce((select sum(coalesce(c.ENMC_CANT, 0) * coalesce(nullif(c.ENMC_FACTOR, 0), 1))
                                  from ENTREGA_MUESTRAS_CLIENTES c
                                 where c.ENMU_ID = :ID and c.ARTI_COD = :ITEM and coalesce(trim(c.ENMC_LOTE), '') = x.LOTE), 0)
        from (select cast(coalesce(trim(ENMD_LOTE), '') as varchar(15)) as LOTE,
                     sum(coalesce(ENMD_CANT, 0) * coalesce(nullif(ENMD_FACTOR, 0), 1)) as CANT
                from ENTREGA_MUESTRAS_DETALLE
               where ENMU_ID = :ID and ARTI_COD = :ITEM and coalesce(ENMD_ANULADO, 'N') = 'N'
               group by 1) x
       order by 2 desc, 1
        into :LOTE, :SALDO do
    suspend;
end^

-- Per item and lot of delivery ID: what the seller received (CANT), handed on to customers (ENTREGA)
-- and still holds (SALDO), all in the item's base unit (UNIDAD), by item and lot. One grouped reading
-- of the lines and one of the customer lines, both in (item, lot) order, merged as they come.
create or alter procedure MUESTRAS_ENTREGADAS (ID integer)
returns (ARTIC varchar(15), DESCR varchar(60), CANT numeric(18,4), UNIDAD varchar(8), LOTE varchar(15),
         ENTREGA numeric(18,4), SALDO numeric(18,4))
as
declare C_ARTI varchar(15);
declare C_LOTE varchar(15);
declare C_CANT numeric(18,4);
declare HAY_CLIENTE smallint = 0;
declare LINEAS cursor for (
  select d.ARTI_COD as ARTI, cast(coalesce(trim(d.ENMD_LOTE), '') as varchar(15)) as LOTE,
         sum(coalesce(d.ENMD_CANT, 0) * coalesce(nullif(d.ENMD_FACTOR, 0), 1)) as CANT
    from ENTREGA_MUESTRAS_DETALLE d
   where d.ENMU_ID = :ID and coalesce(d.ENMD_ANULADO, 'N') = 'N'
   group by 1, 2
   order by 1, 2);
declare CLIENTES cursor for (
  select c.ARTI_COD as ARTI, cast(coalesce(trim(c.ENMC_LOTE), '') as varchar(15)) as LOTE,
         sum(coalesce(c.ENMC_CANT, 0) * coalesce(nullif(c.ENMC_FACTOR, 0), 1)) as CANT
    from ENTREGA_MUESTRAS_CLIENTES c
   where c.ENMU_ID = :ID and c.ARTI_COD is not null
   group by 1, 2
   order by 1, 2);
begin
  open LINEAS;
  open CLIENTES;
  fetch CLIENTES into :C_ARTI, :C_LOTE, :C_CANT;
  if (row_count > 0) then
    HAY_CLIENTE = 1;
  while (1 = 1) do
  begin
    fetch LINEAS into :ARTIC, :LOTE, :CANT;
    if (row_count = 0) then
      leave;
    -- Customer groups before this one (an item the lines do not carry) are passed over.
    while (HAY_CLIENTE = 1 and (C_ARTI < ARTIC or (C_ARTI = ARTIC and C_LOTE < LOTE))) do
    begin
      fetch CLIENTES into :C_ARTI, :C_LOTE, :C_CANT;
      if (row_count = 0) then
        HAY_CLIENTE = 0;
    end
    ENTREGA = 0;
    if (HAY_CLIENTE = 1 and C_ARTI = ARTIC and C_LOTE = LOTE) then
      ENTREGA = C_CANT;
    SALDO = CANT - ENTREGA;
    DESCR = null;
    UNIDAD = null;
    select substring(ARTI_DES from 1 for 60), ARTI_UNIDAD from ARTICULO where ARTI_COD = :ARTIC into :DESCR, :UNIDAD;
    suspend;
  end
  close CLIENTES;
  close LINEAS;
end^

-- A customer line: added only to a registered, live delivery, under the delivery's row lock, which
-- queues two clerks handing out samples of one delivery. Its number, when not given (0 or null), is the
-- delivery's highest plus one; its quantity never 0 and never above what the seller holds of its item
-- and lot (base units). Once written it keeps its delivery, number, item, lot and quantity.
create or alter trigger ENTREGA_MUESTRAS_CLIENTES_BI for ENTREGA_MUESTRAS_CLIENTES active before insert position 0 as
declare ANULADO char(1);
declare SALDO numeric(18,4);
declare CANTIDAD numeric(18,4);
begin
  ANULADO = null;
  select ENMU_ANULADO from ENTREGA_MUESTRAS where ENMU_ID = new.ENMU_ID and ENMU_ID > 0
    with lock
    into :ANULADO;
  if (ANULADO is distinct from 'N') then
    exception E_INVENTARIO 'Las entregas a clientes sólo se registran sobre una entrega de muestras grabada y no anulada.';
  if (coalesce(new.ENMC_ITEM, 0) = 0) then
    new.ENMC_ITEM = (select coalesce(max(ENMC_ITEM), 0) + 1 from ENTREGA_MUESTRAS_CLIENTES where ENMU_ID = new.ENMU_ID);
  if (new.ENMC_FECHA is null) then
    new.ENMC_FECHA = current_date;
  if (coalesce(new.ENMC_ANULADO, '') = '') then
    new.ENMC_ANULADO = 'N';
  CANTIDAD = coalesce(new.ENMC_CANT, 0) * coalesce(nullif(new.ENMC_FACTOR, 0), 1);
  if (CANTIDAD = 0) then
    exception E_INVENTARIO 'No puede dejar la cantidad en cero.';
  select SALDO from SALDO_MUESTRAS(new.ENMU_ID, new.ARTI_COD, new.ENMC_LOTE) into :SALDO;
  if (CANTIDAD > SALDO) then
    exception E_INVENTARIO 'El saldo de la muestras es insuficente. Saldo: ' || SALDO;
end^

create or alter trigger ENTREGA_MUESTRAS_CLIENTES_BU for ENTREGA_MUESTRAS_CLIENTES active before update position 0 as
begin
  if (new.ENMU_ID is distinct from old.ENMU_ID or new.ENMC_ITEM is distinct from old.ENMC_ITEM or
      new.ARTI_COD is distinct from old.ARTI_COD or coalesce(trim(new.ENMC_LOTE), '') is distinct from coalesce(trim(old.ENMC_LOTE), '') or
      new.ENMC_CANT is distinct from old.ENMC_CANT or new.ENMC_FACTOR is distinct from old.ENMC_FACTOR) then
    exception E_INVENTARIO 'Una entrega a cliente registrada no cambia de artículo, lote ni cantidad.';
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The postings (docs/muestras.md, "The books"), through the sales interfaces of the delivery's prefix:
-- type 48 for the delivery, type 49 for the customer side. Amounts come from the delivery's ledger rows
-- (what the samples left at: the item's average). The accounts rule:
--   delivery (type 48), per item of its ledger rows:
--     credit the item family's inventory account (FAIN_CTAINV; NIIF FAIN_CTAINVNIIF)
--     debit  the samples account: INVE_CTACOSTO with INVE_COSTO 'K', the family's cost account with 'A';
--            'N' posts nothing
--     both lines carry the seller's third party (VEND_NIT, when it is a third party of the company).
--   customer side (type 49), per item, lot and customer of its customer lines, valued at the unit cost
--   its item and lot left the warehouse at (the ledger rows' value over their quantity):
--     debit  the samples expense: INVE_CTACOSTO with INVE_COSTO 'K', the family's cost account with 'A'
--            ('N' posts nothing), with the customer's third party (ENMC_NIT);
--     credit INVE_CTACLIENTE of the type-49 interface: the account the delivery's interface debited
--            (what the seller holds), with the seller's third party.
-- The NIIF book takes the same lines from INTERFAZ_VENTAS_NIIF and the ledger's NIIF values. The
-- interface's additional accounts are not used: a delivery carries no sale amounts. The customer side
-- has one voucher per delivery, dated on its latest customer line: each new customer line posts the
-- whole side again, and the new voucher replaces the old one once the new proposal is complete.

set term ^ ;

-- One book's pass of either side: NIIF 'N' starts the proposal, 'S' adds the NIIF lines to the local
-- pass's IDC. Errors: 1 the old customer-side voucher lies in the books' closed period, 2 the voucher
-- type and prefix, 3 the interface, 4 no local proposal for the NIIF pass, 5 the delivery, 10-15 an
-- account, 20 unbalanced.
create or alter procedure CONTABILICE_ENTREGAM (TIPO integer, ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare TIPOERR integer;
declare TICO varchar(3);
declare PRCO varchar(4);
declare R_CENTRO char(1);
declare PROY varchar(4);
declare CENT varchar(4);
declare SUBC varchar(4);
declare C_SALDO varchar(20);
declare R_COSTO char(1);
declare C_COSTO varchar(20);
declare PREF varchar(4);
declare NUMERO varchar(6);
declare FECHA date;
declare VENDEDOR varchar(20);
declare NOMBRE varchar(60);
declare ANULADO char(1);
declare CONCEPTO varchar(60);
declare REEMPLAZA smallint = 0;
declare FECHA_VIEJA varchar(8);
declare CONSEC integer;
declare E integer;
declare ARTI varchar(15);
declare LOTE varchar(15);
declare NIT varchar(20);
declare CANT numeric(18,4);
declare VALOR numeric(18,2);
declare VAL_MOV numeric(18,4);
declare CANT_MOV numeric(18,4);
declare CTA_INV varchar(20);
declare CTA_COS varchar(20);
begin
  ERROR = 0;
  VER = 'N';
  IDC_SALIDA = 0;
  TIPOERR = iif(NIIF = 'S', 1000 + TIPO, TIPO);
  if (NIIF <> 'S') then
    delete from ERRORES where ERRO_TIPODOC in (:TIPO, 1000 + :TIPO) and ERRO_IDDOC = :ID;
  select TICO_COD, PRCO_PREF, coalesce(INVE_CONFIRMAR, 'N'), INVE_CENTRO, INVE_CODPROY, INVE_CODCENT, INVE_CODSUBC,
         INVE_CTACLIENTE, coalesce(INVE_COSTO, 'A'), INVE_CTACOSTO
    from INTERFAZ_VENTAS where INVE_ID = :IDINTER and TIDO_COD = :TIPO
    into :TICO, :PRCO, :VER, :R_CENTRO, :PROY, :CENT, :SUBC, :C_SALDO, :R_COSTO, :C_COSTO;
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
  select e.PREF_PRE, e.ENMU_NUMERO, e.ENMU_FECHA, t.TERC_NIT, v.VEND_NOMBRE, e.ENMU_ANULADO
    from ENTREGA_MUESTRAS e
    left join VENDEDORES v on v.VEND_COD = e.VEND_COD
    left join TERCEROS t on t.TERC_NIT = v.VEND_NIT
   where e.ENMU_ID = :ID and e.ENMU_ID > 0
    into :PREF, :NUMERO, :FECHA, :VENDEDOR, :NOMBRE, :ANULADO;
  if (ANULADO is distinct from 'N') then
  begin
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'La entrega de muestras no existe.', 'La entrega de muestras ' || :PREF || :NUMERO || ' está anulada.');
    ERROR = 1;
    if (NIIF = 'S' and IDC > 0) then
      delete from CONTABILIZACION where CNTB_ID = :IDC;
    suspend;
    exit;
  end
  VENDEDOR = nullif(trim(VENDEDOR), '');
  if (TIPO = 49) then
  begin
    FECHA = coalesce((select max(ENMC_FECHA) from ENTREGA_MUESTRAS_CLIENTES where ENMU_ID = :ID), FECHA);
    CONCEPTO = substring('Muestras a clientes ' || PREF || NUMERO || ' ' || coalesce(NOMBRE, '') from 1 for 60);
  end
  else
    CONCEPTO = substring('Muestras a vendedor ' || PREF || NUMERO || ' ' || coalesce(NOMBRE, '') from 1 for 60);
  if (NIIF = 'S') then
  begin
    if (not exists(select 1 from CONTABILIZACION where CNTB_ID = :IDC and CNTB_TIPOREF = :TIPO and CNTB_IDREF = :ID
                   and coalesce(CNTB_PROCESADO, 'N') <> 'S')
        or exists(select 1 from CONTABILIZACION_DET where CNTB_ID = :IDC and CNDE_ITEM >= 100000)) then
    begin
      execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 4, 'No existe la contabilización local del documento.';
      ERROR = 1;
      suspend;
      exit;
    end
    C_SALDO = null; R_COSTO = 'N'; C_COSTO = null;
    select INVE_CTACLIENTE, coalesce(INVE_COSTO, 'A'), INVE_CTACOSTO from INTERFAZ_VENTAS_NIIF where INVE_ID = :IDINTER
      into :C_SALDO, :R_COSTO, :C_COSTO;
    IDC_SALIDA = IDC;
  end
  else if (TIPO = 49 and exists (select 1 from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 49 and ENCO_IDREF = :ID)) then
  begin
    -- The customer side posted before: a new proposal is made beside its voucher, which goes once the
    -- proposal is complete (below); never in the books' closed period.
    select min(ENCO_FECHA) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 49 and ENCO_IDREF = :ID into :FECHA_VIEJA;
    if (PERIODO_BLOQUEADO(FECHA_VIEJA) or
        PERIODO_BLOQUEADO(lpad(extract(year from :FECHA), 4, '0') || lpad(extract(month from :FECHA), 2, '0') ||
                          lpad(extract(day from :FECHA), 2, '0'))) then
    begin
      execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 1,
        'El comprobante de las entregas a clientes está en un periodo cerrado y no puede reemplazarse.';
      ERROR = 1;
      suspend;
      exit;
    end
    if (coalesce(TICO, '') = '' or coalesce(PRCO, '') = ''
        or not exists(select 1 from PREFIJOS_CONTA where TICO_COD = :TICO and PRCO_PREF = :PRCO)) then
    begin
      execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 2,
        'La interfaz ' || coalesce(:IDINTER, 0) || ' no indica un tipo y prefijo de comprobante existentes.';
      ERROR = 1;
      suspend;
      exit;
    end
    REEMPLAZA = 1;
    -- A document has one proposal: the old voucher's goes now (the voucher itself stays until the end).
    delete from CONTABILIZACION where CNTB_TIPOREF = 49 and CNTB_IDREF = :ID;
    IDC_SALIDA = gen_id(GEN_CONTABILIZACION, 1);
    insert into CONTABILIZACION (CNTB_ID, CNTB_TIPOREF, CNTB_IDREF, CNTB_PREFREF, CNTB_NUMREF, CNTB_FECHA,
                                 CNTB_TIPOCOMP, CNTB_PREFCNT, CNTB_NUMERO, CNTB_CONCEPTO, CNTB_REF, CNTB_PROCESADO)
      values (:IDC_SALIDA, 49, :ID, :PREF, :NUMERO,
              lpad(extract(year from :FECHA), 4, '0') || lpad(extract(month from :FECHA), 2, '0') ||
              lpad(extract(day from :FECHA), 2, '0'),
              :TICO, :PRCO, '', :CONCEPTO, :PREF || :NUMERO, 'N');
  end
  else
  begin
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
  if (R_CENTRO = 'P') then
    select PREF_PROY, PREF_CENTRO, PREF_SUBC from PREFIJOS where TIDO_COD = 48 and PREF_PRE = :PREF
      into :PROY, :CENT, :SUBC;
  if (R_COSTO <> 'N' and TIPO = 48) then
    for select m.ARTI_COD || '', round(sum(iif(:NIIF = 'S', m.MVAR_VALORNIIF, m.MVAR_VALOR)), 2),
               max(iif(:NIIF = 'S', f.FAIN_CTAINVNIIF, f.FAIN_CTAINV)),
               iif(:R_COSTO = 'K', :C_COSTO, max(iif(:NIIF = 'S', f.FAIN_CTACOSNIIF, f.FAIN_CTACOS)))
          from MOVIMIENTO_ARTICULO m
          left join ARTICULO a on a.ARTI_COD = m.ARTI_COD
          left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
         where m.MVAR_TIPODOC = 48 and m.MVAR_IDREF = :ID and m.MVAR_ANULADO = 'N'
         group by 1
         order by 1
          into :ARTI, :VALOR, :CTA_INV, :CTA_COS do
    begin
      -- The rows' values are negative (stock out): the inventory is credited, the samples debited.
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CTA_INV, :VENDEDOR, :PROY, :CENT, :SUBC, 'Inventario ' || :ARTI,
             :NUMERO, 0, 0, :VALOR, 0, :ARTI) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CTA_COS, :VENDEDOR, :PROY, :CENT, :SUBC, 'Muestras ' || :ARTI,
             :NUMERO, 0, 0, 0, :VALOR, :ARTI) returning_values :E;
      ERROR = ERROR + E;
    end
  if (R_COSTO <> 'N' and TIPO = 49) then
    for select c.ARTI_COD, cast(coalesce(trim(c.ENMC_LOTE), '') as varchar(15)), t.TERC_NIT,
               sum(coalesce(c.ENMC_CANT, 0) * coalesce(nullif(c.ENMC_FACTOR, 0), 1)),
               max(iif(:NIIF = 'S', f.FAIN_CTACOSNIIF, f.FAIN_CTACOS))
          from ENTREGA_MUESTRAS_CLIENTES c
          left join TERCEROS t on t.TERC_NIT = c.ENMC_NIT
          left join ARTICULO a on a.ARTI_COD = c.ARTI_COD
          left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
         where c.ENMU_ID = :ID and c.ARTI_COD is not null
         group by 1, 2, 3
         order by 1, 2, 3
          into :ARTI, :LOTE, :NIT, :CANT, :CTA_COS do
    begin
      -- The unit cost the item and lot left the warehouse at, over the delivery's ledger rows.
      VAL_MOV = null;
      CANT_MOV = null;
      select sum(iif(:NIIF = 'S', MVAR_VALORNIIF, MVAR_VALOR)), sum(MVAR_CANT)
        from MOVIMIENTO_ARTICULO
       where MVAR_TIPODOC = 48 and MVAR_IDREF = :ID and ARTI_COD = :ARTI and MVAR_LOTE = :LOTE and MVAR_ANULADO = 'N'
        into :VAL_MOV, :CANT_MOV;
      VALOR = 0;
      if (coalesce(CANT_MOV, 0) <> 0) then
        VALOR = cast(round(cast(VAL_MOV as double precision) / CANT_MOV * CANT, 2) as numeric(18,2));
      if (R_COSTO = 'K') then
        CTA_COS = C_COSTO;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :CTA_COS, coalesce(nullif(trim(:NIT), ''), :VENDEDOR), :PROY, :CENT,
             :SUBC, 'Muestras ' || :ARTI, :NUMERO, 0, 0, :VALOR, 0, :ARTI) returning_values :E;
      ERROR = ERROR + E;
      execute procedure AGREGUE_LINEA_CONTABLE(:IDC, :NIIF, :C_SALDO, :VENDEDOR, :PROY, :CENT, :SUBC, 'Muestras vendedor ' || :ARTI,
             :NUMERO, 0, 0, 0, :VALOR, :ARTI) returning_values :E;
      ERROR = ERROR + E;
    end
  select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, :NIIF, :VER) into :ERROR, :VER, :IDC_SALIDA;
  if (REEMPLAZA = 1 and ERROR = 0) then
  begin
    -- The new proposal is complete: the customer side's old voucher goes.
    for select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 49 and ENCO_IDREF = :ID into :CONSEC do
    begin
      execute procedure MARQUE_TRANSACCION('BORRA_COMPROBANTE', :CONSEC);
      execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
      delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :CONSEC;
      execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
    end
  end
  suspend;
end^

-- The entry points the program calls: the local pass, then the NIIF pass on the local pass's proposal,
-- for the delivery (48) and for its customer side (49). Each asks first whether the user may post.
create or alter procedure CONTABIL_ENTREGAM (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(48)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_ENTREGAM(48, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_ENTREGAM_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(48)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_ENTREGAM(48, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_ENTREGAMC (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(49)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_ENTREGAM(49, :ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_ENTREGAMC_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  if (not CONTABILIZACION_PERMITIDA(49)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_ENTREGAM(49, :ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

set term ; ^

-- ===================================================================================================
-- The delivery's print rows.

set term ^ ;

-- Delivery ID as its print draws it: one row per line, in line order, the delivery's own columns
-- repeated on every row. The cost is the one the line's ledger row left at (per unit of the line's
-- unit), TOTALITEM the row's value and TOTAL their sum over the delivery; weights and volumes per unit of
-- the line's unit, PESOTOT and VOLUMTOT the delivery's; the price is the item's for the line's unit. A
-- delivery without lines answers one row with its own columns; an id that is no delivery answers none.
create or alter procedure IMPR_ENTREGAM (ID integer)
returns (
  PREF       varchar(4),
  NUMERO     varchar(6),
  FECHA      date,
  CODBODEGA  char(2),
  NOMBODEGA  varchar(40),
  VEND       integer,
  NOMVEND    varchar(60),
  OBS        blob sub_type text,
  TOTAL      numeric(15,2),
  ITEM       integer,
  ARTICULO   varchar(15),
  CODBAR     varchar(15),
  ARTIDES    varchar(60),
  CANT       numeric(18,4),
  UNIDAD     varchar(8),
  BODITEM    char(2),
  STAND      varchar(15),
  LOTE       varchar(15),
  COSTO      numeric(15,2),
  TOTALITEM  numeric(15,2),
  PESOUNIT   numeric(18,4),
  PESOTOT    numeric(18,4),
  VOLUMUNIT  numeric(18,4),
  VOLUMTOT   numeric(18,4),
  PRECIO     numeric(15,2))
as
declare HAY integer;
declare FACTOR numeric(18,4);
declare PESO numeric(18,4);
declare VOLUMEN numeric(18,4);
declare PRECIOBASE numeric(15,2);
declare FACPRE numeric(18,4);
declare VALOR numeric(18,4);
declare COSTOBASE numeric(18,4);
begin
  HAY = 0;
  for select e.PREF_PRE, e.ENMU_NUMERO, e.ENMU_FECHA, e.BODE_COD, b.BODE_NOM, e.VEND_COD, v.VEND_NOMBRE, e.ENMU_OBS
        from ENTREGA_MUESTRAS e
        left join BODEGA b on b.BODE_COD = e.BODE_COD
        left join VENDEDORES v on v.VEND_COD = e.VEND_COD
       where e.ENMU_ID = :ID
        into :PREF, :NUMERO, :FECHA, :CODBODEGA, :NOMBODEGA, :VEND, :NOMVEND, :OBS
  do
    HAY = 1;
  if (HAY = 0) then
    exit;

  -- The delivery's totals, the same on every row: the ledger rows' value, weight and volume.
  select coalesce(round(-sum(MVAR_VALOR), 2), 0) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 48 and MVAR_IDREF = :ID
    into :TOTAL;
  select coalesce(sum(x.PESO), 0), coalesce(sum(x.VOLUMEN), 0)
    from (select cast(PRODUCTO_4(coalesce(d.ENMD_CANT, 0), coalesce(nullif(d.ENMD_FACTOR, 0), 1))
                      * coalesce(a.ARTI_PESO, 0) as numeric(18,4)) as PESO,
                 cast(PRODUCTO_4(coalesce(d.ENMD_CANT, 0), coalesce(nullif(d.ENMD_FACTOR, 0), 1))
                      * cast(cast(coalesce(a.ARTI_ANCHO, 0) * coalesce(a.ARTI_ALTO, 0) as numeric(18,4))
                             * coalesce(a.ARTI_LARGO, 0) as numeric(18,4)) as numeric(18,4)) as VOLUMEN
            from ENTREGA_MUESTRAS_DETALLE d
            left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
           where d.ENMU_ID = :ID) x
    into :PESOTOT, :VOLUMTOT;

  HAY = 0;
  for select d.ENMD_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.ENMD_CODBAR), ''), d.ARTI_COD),
             substring(coalesce(nullif(trim(d.ENMD_DESC), ''), a.ARTI_DES) from 1 for 60), d.ENMD_CANT, d.ENMD_UNIDAD,
             coalesce(nullif(d.ENMD_FACTOR, 0), 1), d.BODE_COD, d.ENMD_LOTE, st.STAND_COD, coalesce(a.ARTI_PESO, 0),
             cast(cast(coalesce(a.ARTI_ANCHO, 0) * coalesce(a.ARTI_ALTO, 0) as numeric(18,4))
                  * coalesce(a.ARTI_LARGO, 0) as numeric(18,4)),
             coalesce(a.ARTI_PRECIO, 0), coalesce(u.UNAR_FACPRE, 1), -m.MVAR_VALOR, m.MVAR_COSTO
        from ENTREGA_MUESTRAS_DETALLE d
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
        left join STANDS st on st.ARTI_COD = d.ARTI_COD and st.STAND_BODEGA = d.BODE_COD
        left join UNIDAD_ARTICULO u on u.ARTI_COD = d.ARTI_COD and u.UNAR_UNIDAD = d.ENMD_UNIDAD
        left join MOVIMIENTO_ARTICULO m on m.MVAR_TIPODOC = 48 and m.MVAR_IDREF = d.ENMU_ID and m.MVAR_ITEM = d.ENMD_ITEM
       where d.ENMU_ID = :ID
       order by d.ENMD_ITEM
        into :ITEM, :ARTICULO, :CODBAR, :ARTIDES, :CANT, :UNIDAD, :FACTOR, :BODITEM, :LOTE, :STAND, :PESO, :VOLUMEN,
             :PRECIOBASE, :FACPRE, :VALOR, :COSTOBASE
  do
  begin
    HAY = 1;
    CANT = coalesce(CANT, 0);
    TOTALITEM = cast(round(coalesce(VALOR, 0), 2) as numeric(15,2));
    COSTO = cast(round(PRODUCTO_4(coalesce(COSTOBASE, 0), FACTOR), 2) as numeric(15,2));
    PRECIO = cast(PRECIOBASE * FACPRE as numeric(15,2));
    PESOUNIT = cast(PESO * FACTOR as numeric(18,4));
    VOLUMUNIT = cast(VOLUMEN * FACTOR as numeric(18,4));
    suspend;
  end

  if (HAY = 0) then
    suspend;
end^

set term ; ^
