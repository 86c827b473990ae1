-- Production plans (document type 27): what is to be produced over a period, typed or suggested by
-- PRODUCCION_SUGERIDA. Saving a plan consolidates it per item (CONSOLIDE_PRODUCCION: what the plan
-- needs, the stock on hand, what is to be ordered and by which kind of document); the consolidated plan
-- generates the inventory orders of its lines (GENERE_ORDEN_INV_PLAN). A plan moves no stock; it is
-- posted later, from its consultation, with CONTABIL_PLAN_PRODUCCION only (no NIIF pass).
-- docs/produccion.md ("Production plans") tells what each procedure computes.

-- ---------------------------------------------------------------------------------------------------
-- The tables.

create sequence GEN_PLAN_PRODUCCION;

-- One row per plan. PLPR_ID above 0 is a registered plan; 0 or below a draft of the user in
-- PLPR_USUARIO (left by an interrupted save). PLPR_ANULADO goes from 'N' to 'S' once and never back.
create table PLAN_PRODUCCION (
  PLPR_ID           integer not null,
  PLPR_PREF         varchar(4) not null,
  PLPR_NUMERO       varchar(6) not null,
  PLPR_FECINI       date not null,
  PLPR_FECFIN       date,
  PLPR_CONC         D_BUSQUEDA_60,
  PLPR_RESPONSABLE  varchar(60),
  PLPR_OBS          blob sub_type text,
  PLPR_ANULADO      char(1) default 'N' not null,
  PLPR_TRANSMIT     char(1) default 'N',
  PLPR_NUMOK        char(1) default 'N',
  PLPR_USUARIO      varchar(10),
  PLPR_ENTRADA      char(1),
  PLPR_BODORI       char(2),
  PLPR_BODDES       char(2),
  PLPR_LOTE         varchar(15),
  PLPR_VENCE        date,
  constraint PK_PLAN_PRODUCCION primary key (PLPR_ID),
  constraint CK_PLAN_PRODUCCION_ANULADO check (PLPR_ANULADO in ('S', 'N'))
);

-- A number is used once per prefix among registered plans (drafts are left out).
create unique index UX_PLAN_PRODUCCION_NUMERO on PLAN_PRODUCCION
  computed by (iif(PLPR_ID > 0, PLPR_PREF || '-' || PLPR_NUMERO, null));
create index IX_PLAN_PRODUCCION_PREF_NUM on PLAN_PRODUCCION (PLPR_PREF, PLPR_NUMERO);
create descending index IX_PLAN_PRODUCCION_RECIENTES on PLAN_PRODUCCION (PLPR_FECINI, PLPR_ID);

-- The products a plan is to make, in the line's unit (PLPD_FACTOR base units each). PLPD_MERMA is the
-- item's waste (ARTI_MERMA) and PLPD_PESO its unit weight (ARTI_PESO), both as the line was typed.
create table PLAN_PRODUCCION_DET (
  PLPR_ID           integer not null,
  PLPD_ITEM         integer not null,
  ARTI_COD          varchar(15) not null,
  PLPD_CODBAR       varchar(15),
  PLPD_DESC         varchar(60),
  PLPD_CANT         numeric(15,4) default 0,
  PLPD_UNIDAD       varchar(8),
  PLPD_FACTOR       numeric(15,4) default 1,
  PLPD_OBS          blob sub_type text,
  PLPD_ANULADO      char(1) default 'N',
  PLPD_TRANSMIT     char(1) default 'N',
  PLPD_MERMA        numeric(15,4) default 0,
  PLPD_PESO         numeric(15,4) default 0,
  constraint PK_PLAN_PRODUCCION_DET primary key (PLPR_ID, PLPD_ITEM),
  constraint FK_PLAN_PRODUCCION_DET foreign key (PLPR_ID) references PLAN_PRODUCCION (PLPR_ID)
    on update cascade on delete cascade,
  constraint CK_PLAN_PRODUCCION_DET_CANT check (PLPD_CANT <> 0)
);

create index IX_PLAN_PRODUCCION_DET_ARTI on PLAN_PRODUCCION_DET (ARTI_COD);

-- The consolidated plan: one row per item the plan needs (its products' materials, exploded through
-- their bills, and the products themselves), written by CONSOLIDE_PRODUCCION and corrected by the user.
-- PLPC_CANT is what the plan needs and PLPC_ORDENAR what is to be ordered or made, both in PLPC_UNIDAD
-- (PLPC_FACTOR base units each); PLPC_EXIST the stock on hand in that unit. PLPC_ORDENTIPO is the type of
-- the document that fills the line (18 an inventory order, 19 an assembly launched from the
-- consolidated plan) and PLPC_ORDENID the id of that document once it exists.
create table PLAN_PRODUCCION_CONS (
  PLPD_ID           integer not null,
  PLPC_ITEM         integer not null,
  ARTI_COD          varchar(15) not null,
  PLPC_CODBAR       varchar(15),
  PLPC_DESC         varchar(60),
  PLPC_CANT         numeric(15,4) default 0,
  PLPC_UNIDAD       varchar(8),
  PLPC_FACTOR       numeric(15,4) default 1,
  PLPC_EXIST        numeric(15,4) default 0,
  PLPC_ORDENAR      numeric(15,4) default 0,
  PLPC_ORDENTIPO    integer,
  PLPC_ORDENID      integer,
  PLPC_ANULADO      char(1) default 'N',
  PLPC_TRANSMIT     char(1) default 'N',
  constraint PK_PLAN_PRODUCCION_CONS primary key (PLPD_ID, PLPC_ITEM),
  constraint FK_PLAN_PRODUCCION_CONS foreign key (PLPD_ID) references PLAN_PRODUCCION (PLPR_ID)
    on update cascade on delete cascade,
  constraint CK_PLAN_PRODUCCION_CONS_CANT check (PLPC_CANT <> 0)
);

create index IX_PLAN_PRODUCCION_CONS_ARTI on PLAN_PRODUCCION_CONS (ARTI_COD);

update or insert into ENCABEZADO_DOCUMENTO (TIDO_COD, ENDO_TABLA, ENDO_ID, ENDO_PREFIJO, ENDO_NUMERO, ENDO_CONCEPTO)
  values (27, 'PLAN_PRODUCCION', 'PLPR_ID', 'PLPR_PREF', 'PLPR_NUMERO', 'PLPR_CONC') matching (TIDO_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_PLANPROD
returns (ID integer)
as
begin
  ID = gen_id(GEN_PLAN_PRODUCCION, 1);
  while (exists (select 1 from PLAN_PRODUCCION where PLPR_ID = :ID)) do
    ID = gen_id(GEN_PLAN_PRODUCCION, 1);
end^

-- The ids of new plans start past every id the plans carry.
execute block as
declare N bigint;
begin
  N = coalesce((select max(PLPR_ID) from PLAN_PRODUCCION), 0);
  if (N > gen_id(GEN_PLAN_PRODUCCION, 0)) then
    N = gen_id(GEN_PLAN_PRODUCCION, N - gen_id(GEN_PLAN_PRODUCCION, 0));
end^

set term ; ^

-- The inventory orders a plan generated are found by the plan they name.
create index IX_ORDENES_INVENTARIO_REF on ORDENES_INVENTARIO (ORIN_TIPOREF, ORIN_IDREF);

-- ---------------------------------------------------------------------------------------------------
-- The plan as a document: registration, numbering, annulment and deletion go through the assembly
-- family's header procedures (audit 'I' / 'A' / 'D', the prefix moved past the number, the voucher
-- dropped). A plan moves no stock: it has no ledger rows of its own.

set term ^ ;

-- Whether plan ID has inventory orders of its own that are still in effect.
create or alter function PLANPROD_CON_ORDENES (ID integer) returns boolean
as
begin
  return exists (select 1 from ORDENES_INVENTARIO o
                  where o.ORIN_TIPOREF = 27 and o.ORIN_IDREF = :ID and o.ORIN_ID > 0 and o.ORIN_ANULADO = 'N');
end^

-- A registered plan whose planned quantities change after it was posted loses its voucher in the same
-- transaction: the books never keep a planned value the plan no longer has. F11 posts it again.
create or alter procedure DESCARTE_COMPROBANTE_PLANPROD (ID integer)
as
begin
  if (ID > 0 and exists (select 1 from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 27 and ENCO_IDREF = :ID)) then
    execute procedure ANULE_CONTABILIZACION(27, :ID);
end^

-- A registered plan keeps its id; an annulment is never undone; a plan is not annulled (nor deleted)
-- while an inventory order it generated is in effect: the order asks for goods for this plan alone,
-- so it is annulled first (from the order search), and the plan's annulment never leaves orders
-- counting in SABO_ORDENADO for a plan that is no longer wanted.
create or alter trigger PLAN_PRODUCCION_BU for PLAN_PRODUCCION active before update position 0 as
declare DOCUMENTO varchar(20);
begin
  if (old.PLPR_ID <= 0) then
    exit;
  DOCUMENTO = old.PLPR_PREF || old.PLPR_NUMERO;
  if (new.PLPR_ID is distinct from old.PLPR_ID) then
    exception E_INVENTARIO 'El plan de producción ' || DOCUMENTO || ' ya está registrado y no puede cambiar de identificación.';
  if (old.PLPR_ANULADO = 'S' and new.PLPR_ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'El plan de producción ' || DOCUMENTO || ' está anulado y no puede recuperarse.';
  if (old.PLPR_ANULADO = 'N' and new.PLPR_ANULADO = 'S' and PLANPROD_CON_ORDENES(old.PLPR_ID)) then
    exception E_INVENTARIO 'Anule antes las órdenes de inventario generadas por el plan de producción ' || DOCUMENTO || '.';
end^

create or alter trigger PLAN_PRODUCCION_AI for PLAN_PRODUCCION active after insert position 0 as
begin
  if (new.PLPR_ID > 0 and not CARGA_MASIVA()) then
    execute procedure REGISTRE_ENSAMBLAJE(27, new.PLPR_ID, new.PLPR_PREF, new.PLPR_NUMERO);
end^

create or alter trigger PLAN_PRODUCCION_AU for PLAN_PRODUCCION active after update position 0 as
declare ACCION smallint;
begin
  -- Registration of a draft, a new number, the annulment (voucher gone, audit 'A').
  execute procedure CAMBIO_ENSAMBLAJE(27, old.PLPR_ID, new.PLPR_ID, old.PLPR_PREF, new.PLPR_PREF, old.PLPR_NUMERO,
                                      new.PLPR_NUMERO, old.PLPR_ANULADO, new.PLPR_ANULADO, 'N', 'N')
    returning_values :ACCION;
  -- The planned value is figured at the start date.
  if (old.PLPR_ID > 0 and new.PLPR_ID = old.PLPR_ID and new.PLPR_ANULADO = 'N'
      and new.PLPR_FECINI is distinct from old.PLPR_FECINI) then
    execute procedure DESCARTE_COMPROBANTE_PLANPROD(new.PLPR_ID);
end^

create or alter trigger PLAN_PRODUCCION_BD for PLAN_PRODUCCION active before delete position 0 as
begin
  if (old.PLPR_ID > 0) then
  begin
    -- (The owner's tools, which clear documents whole, answer for the orders themselves.)
    if (PLANPROD_CON_ORDENES(old.PLPR_ID) and not SESION_DEL_DUENO()) then
      exception E_INVENTARIO 'Anule antes las órdenes de inventario generadas por el plan de producción ' ||
                             old.PLPR_PREF || old.PLPR_NUMERO || '.';
    execute procedure MARQUE_TRANSACCION('BORRA_PLANPROD', old.PLPR_ID);
  end
end^

create or alter trigger PLAN_PRODUCCION_AD for PLAN_PRODUCCION active after delete position 0 as
begin
  if (old.PLPR_ID > 0) then
    execute procedure BORRE_ENSAMBLAJE(27, old.PLPR_ID, old.PLPR_PREF || old.PLPR_NUMERO);
end^

-- The planned quantities of a registered plan changed: its voucher goes (the lines of a draft taking
-- the plan's new id, and the lines of a plan being deleted, change nothing of the sort).
create or alter trigger PLAN_PRODUCCION_DET_AI for PLAN_PRODUCCION_DET active after insert position 0 as
begin
  if (new.PLPR_ID > 0) then
    execute procedure DESCARTE_COMPROBANTE_PLANPROD(new.PLPR_ID);
end^

create or alter trigger PLAN_PRODUCCION_DET_AU for PLAN_PRODUCCION_DET active after update position 0 as
begin
  if (new.PLPR_ID > 0 and new.PLPR_ID = old.PLPR_ID and
      (new.ARTI_COD is distinct from old.ARTI_COD or new.PLPD_CANT is distinct from old.PLPD_CANT or
       new.PLPD_FACTOR is distinct from old.PLPD_FACTOR or new.PLPD_ANULADO is distinct from old.PLPD_ANULADO)) then
    execute procedure DESCARTE_COMPROBANTE_PLANPROD(new.PLPR_ID);
end^

create or alter trigger PLAN_PRODUCCION_DET_AD for PLAN_PRODUCCION_DET active after delete position 0 as
begin
  if (old.PLPR_ID > 0 and not TRANSACCION_MARCADA('BORRA_PLANPROD', old.PLPR_ID)) then
    execute procedure DESCARTE_COMPROBANTE_PLANPROD(old.PLPR_ID);
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The suggestion (the plan screen's "F7: Sugerir"): what production should make as of FECHA.

set term ^ ;

-- The items made from a bill of materials (ARTICULOS_PRODUCTO) that are not inactive, keep stock and
-- have a minimum or a maximum (ARTI_MIN, ARTI_MAX), whose position at FECHA falls short: the stock of
-- every warehouse at the end of FECHA, less what is reserved of it, plus what the production orders in
-- effect (registered, not annulled, still active, dated up to FECHA) have still to deliver of it (the
-- ordered base units less the good units of their live product entries, each order at least 0).
-- Below the minimum (without one: below the maximum) the item is suggested up to the larger of the two,
-- in its base unit, in whole units (rounded up). By item code.
create or alter procedure PRODUCCION_SUGERIDA (FECHA date)
returns (ARTICULO varchar(15), CANT numeric(15,4), UNIDAD varchar(8))
as
declare MINIMO numeric(18,4);
declare MAXIMO numeric(18,4);
declare CUENTA numeric(18,4);
declare FALTA numeric(18,4);
begin
  FECHA = coalesce(FECHA, current_date);
  for select a.ARTI_COD, a.ARTI_UNIDAD, coalesce(a.ARTI_MIN, 0), coalesce(a.ARTI_MAX, 0)
        from ARTICULO a
       where coalesce(a.ESAR_COD, 'A') <> 'I' and coalesce(a.ARTI_EXIST, 'B') <> 'N'
         and (coalesce(a.ARTI_MIN, 0) > 0 or coalesce(a.ARTI_MAX, 0) > 0)
         and exists (select 1 from ARTICULOS_PRODUCTO p where p.ARTI_COD = a.ARTI_COD and coalesce(p.ARPR_COMP, '') <> '')
       order by a.ARTI_COD
        into :ARTICULO, :UNIDAD, :MINIMO, :MAXIMO do
  begin
    CUENTA = coalesce(EXISTENCIA_ARTICULO_FECHA(:ARTICULO, :FECHA), 0)
             - coalesce((select sum(s.SABO_RESERVADO) from SALDOS_BODEGA s where s.ARTI_COD = :ARTICULO), 0)
             + coalesce((select sum(maxvalue(0,
                                  iif(coalesce(nullif(o.PROR_FACTOR, 0), 1) = 1, coalesce(o.PROR_CANT, 0),
                                      PRODUCTO_4(coalesce(o.PROR_CANT, 0), o.PROR_FACTOR))
                                  - coalesce((select sum(iif(coalesce(nullif(d.PREN_FACTOR, 0), 1) = 1, coalesce(d.PREN_CANTOK, 0),
                                                             PRODUCTO_4(coalesce(d.PREN_CANTOK, 0), d.PREN_FACTOR)))
                                                from PRODUCCION_ENTRADA_ENC e
                                                join PRODUCCION_ENTRADA_DET d on d.PRDE_ID = e.PRDE_ID
                                               where e.PROR_ID = o.PROR_ID and e.PRDE_ID > 0 and e.PRDE_ANULADO = 'N'
                                                 and coalesce(d.PREN_ANULADO, 'N') = 'N' and d.ARTI_COD = o.ARTI_COD), 0)))
                           from PRODUCCION_ORDEN o
                          where o.ARTI_COD = :ARTICULO and o.PROR_ID > 0 and o.PROR_ANULADO = 'N' and o.PROR_ESTADO = 'A'
                            and o.PROR_FECHA <= :FECHA), 0);
    if ((MINIMO > 0 and CUENTA < MINIMO) or (MINIMO <= 0 and CUENTA < MAXIMO)) then
    begin
      FALTA = maxvalue(MINIMO, MAXIMO) - CUENTA;
      CANT = ceiling(FALTA);
      if (CANT > 0) then
        suspend;
    end
  end
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The consolidation (run by the plan's save): the consolidated plan's lines, one per item, in item
-- code order, numbered from 1, all in the item's base unit (PLPC_FACTOR 1). docs/produccion.md
-- ("Production plans") tells the figures.
--
--   P  what the plan's lines plan of the item as a product: PLPD_CANT x PLPD_FACTOR over its lines
--      not annulled with a quantity above 0.
--   M  what the plan's products need of it as a material, one level of their bills: per product line
--      the planned base units with the line's waste (x (100 + PLPD_MERMA) / 100), times the bill's
--      quantity per base unit (ARPR_PORC / 100 when the row gives a share, else ARPR_CANT) in the
--      row's unit (times that unit's factor of the component), with the row's own waste
--      (x (100 + ARPR_MERMA) / 100). Each product is rounded to four places.
--   PLPC_CANT     P + M.
--   PLPC_EXIST    the stock on hand in the plan's origin warehouse (every warehouse without one).
--   PLPC_ORDENAR  P + what the stock does not cover of M (at least 0); an item that keeps no stock
--                 (ARTI_EXIST 'N') orders only P. A product is made as planned: its stock does not
--                 lower it (the suggestion already weighed the stock when it proposed the quantity).
--   PLPC_ORDENTIPO 19 for an item with a bill of materials (made by assembly from the consolidated
--                 plan), 18 for the others (brought by an inventory order, GENERE_ORDEN_INV_PLAN).
--
-- Run again, the lines are made afresh, except those that already hold the document made for them
-- (PLPC_ORDENID): they stay as they are, with their numbers, and the new lines are numbered after the
-- highest of them. An item with such lines gets a new line only for what the plan needs beyond them:
-- PLPC_CANT the need less theirs, PLPC_ORDENAR what is to be ordered less what they ordered (at
-- least 0).

-- What the kept lines of the plan being consolidated hold per item (CONSOLIDE_PRODUCCION's own).
create global temporary table PLAN_CONSOLIDADO_CONSERVADO (
  ARTI_COD  varchar(15) not null,
  CANT      numeric(18,4),
  ORDENAR   numeric(18,4),
  constraint PK_PLAN_CONSOLIDADO_CONSERVADO primary key (ARTI_COD)
) on commit delete rows;

set term ^ ;

create or alter procedure CONSOLIDE_PRODUCCION (PLANID integer)
as
declare BODEGA char(2);
declare BASE integer;
declare CONSERVADAS integer;
begin
  if (not PRODUCCION_PERMITIDA()) then
    exception E_ACCESO;
  select nullif(trim(PLPR_BODORI), '') from PLAN_PRODUCCION where PLPR_ID = :PLANID into :BODEGA;
  if (row_count = 0) then
    exit;
  delete from PLAN_PRODUCCION_CONS where PLPD_ID = :PLANID and PLPC_ORDENID is null;
  select coalesce(max(PLPC_ITEM), 0), count(*) from PLAN_PRODUCCION_CONS where PLPD_ID = :PLANID into :BASE, :CONSERVADAS;
  -- The kept lines' figures per item, read once (most plans have none).
  if (CONSERVADAS > 0) then
    insert into PLAN_CONSOLIDADO_CONSERVADO (ARTI_COD, CANT, ORDENAR)
      select ARTI_COD, sum(PLPC_CANT), sum(PLPC_ORDENAR) from PLAN_PRODUCCION_CONS where PLPD_ID = :PLANID group by ARTI_COD;
  -- The plan's needs per item: the products and, one level down, their bills. The explosion is read
  -- plan line first, bill by its product (the order the bills are kept in); the component's unit factor
  -- from its other units (the base unit has no row there: 1).
  insert into PLAN_PRODUCCION_CONS (PLPD_ID, PLPC_ITEM, ARTI_COD, PLPC_CODBAR, PLPC_DESC, PLPC_CANT, PLPC_UNIDAD,
                                    PLPC_FACTOR, PLPC_EXIST, PLPC_ORDENAR, PLPC_ORDENTIPO, PLPC_ORDENID, PLPC_ANULADO,
                                    PLPC_TRANSMIT)
    select :PLANID, :BASE + row_number() over (order by n.ARTI_COD), n.ARTI_COD, n.ARTI_COD,
           substring(n.ARTI_DES from 1 for 60), n.CANT - n.KCANT, n.ARTI_UNIDAD, 1, n.EXIST,
           maxvalue(0, n.ORDENAR - n.KORDENAR), n.TIPO, null, 'N', 'N'
      from (select g.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, g.P + g.M CANT,
                   cast(iif(:BODEGA is null, coalesce(t.SAAR_CANT, 0), coalesce(s.SABO_CANT, 0)) as numeric(18,4)) EXIST,
                   g.P + iif(coalesce(a.ARTI_EXIST, 'B') = 'N', 0,
                             maxvalue(0, g.M - iif(:BODEGA is null, coalesce(t.SAAR_CANT, 0), coalesce(s.SABO_CANT, 0)))) ORDENAR,
                   iif(exists (select 1 from ARTICULOS_PRODUCTO b where b.ARTI_COD = g.ARTI_COD and coalesce(b.ARPR_COMP, '') <> ''),
                       19, 18) TIPO,
                   coalesce(k.CANT, 0) KCANT, coalesce(k.ORDENAR, 0) KORDENAR
              from (select x.ARTI_COD, sum(x.P) P, sum(x.M) M
                      from (select d.ARTI_COD,
                                   cast(d.PLPD_CANT * coalesce(nullif(d.PLPD_FACTOR, 0), 1) as numeric(18,4)) P,
                                   cast(0 as numeric(18,4)) M
                              from PLAN_PRODUCCION_DET d
                             where d.PLPR_ID = :PLANID and coalesce(d.PLPD_ANULADO, 'N') = 'N' and d.PLPD_CANT > 0
                            union all
                            select p.ARPR_COMP, cast(0 as numeric(18,4)),
                                   cast(cast(cast(cast(cast(d.PLPD_CANT * coalesce(nullif(d.PLPD_FACTOR, 0), 1) as numeric(18,4))
                                                        * (100 + coalesce(d.PLPD_MERMA, 0)) / 100 as numeric(18,4))
                                                   * iif(coalesce(p.ARPR_PORC, 0) <> 0, p.ARPR_PORC / 100, coalesce(p.ARPR_CANT, 0))
                                                   as numeric(18,4))
                                              * coalesce(nullif(u.UNAR_FACCAN, 0), 1) as numeric(18,4))
                                        * (100 + coalesce(p.ARPR_MERMA, 0)) / 100 as numeric(18,4))
                              from PLAN_PRODUCCION_DET d
                              join ARTICULOS_PRODUCTO p on p.ARTI_COD = d.ARTI_COD
                              left join UNIDAD_ARTICULO u on u.ARTI_COD = p.ARPR_COMP and u.UNAR_UNIDAD = p.ARPR_UNIDAD
                             where d.PLPR_ID = :PLANID and coalesce(d.PLPD_ANULADO, 'N') = 'N' and d.PLPD_CANT > 0
                               and p.ARPR_COMP is not null and p.ARPR_COMP <> '') x
                     group by x.ARTI_COD) g
              join ARTICULO a on a.ARTI_COD = g.ARTI_COD
              left join SALDOS_BODEGA s on s.ARTI_COD = g.ARTI_COD and s.BODE_COD = :BODEGA
              left join SALDOS_ARTICULO t on t.ARTI_COD = g.ARTI_COD and :BODEGA is null
              left join PLAN_CONSOLIDADO_CONSERVADO k on k.ARTI_COD = g.ARTI_COD) n
     where n.CANT - n.KCANT > 0;
  if (CONSERVADAS > 0) then
    delete from PLAN_CONSOLIDADO_CONSERVADO;
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- The inventory orders of a consolidated plan (the consolidated plan's F2). One order per run holds
-- every line that is brought by an inventory order (PLPC_ORDENTIPO 18), has something to order
-- (PLPC_ORDENAR above 0), is not annulled and has no order yet (PLPC_ORDENID null); each of those lines
-- gets the order's id. A run that finds no such line creates nothing: running it again after an F2
-- that generated the orders creates no second set.
--
-- The order is registered as the order screen registers one: id from CAMBIE_ID_ORDENMCIA; the plan's
-- prefix when type 18 has it active, else the first active prefix of type 18; the number the prefix
-- offers (PREF_ACTUAL, read under the lock of the prefix's row, so two plans generating at once queue
-- there), past any number a registered order holds; dated today, to arrive by the plan's start; from
-- the plan's origin warehouse (its lines' warehouse: what is asked of it) to its destination; naming
-- the plan (ORIN_TIPOREF 27, ORIN_IDREF). Each line asks for PLPC_ORDENAR in the line's unit and
-- factor, valued at the item's average cost. The order's own triggers count it (SABO_ORDENADO).

set term ^ ;

create or alter procedure GENERE_ORDEN_INV_PLAN (PLANID integer)
as
declare PLANPREF varchar(4);
declare PLANNUM varchar(6);
declare BODORI char(2);
declare BODDES char(2);
declare ANULADO char(1);
declare FECINI date;
declare FECHA date;
declare PREF varchar(4);
declare NUMERO varchar(6);
declare N bigint;
declare ID integer;
begin
  if (not PRODUCCION_PERMITIDA()) then
    exception E_ACCESO;
  select PLPR_PREF, PLPR_NUMERO, nullif(trim(PLPR_BODORI), ''), nullif(trim(PLPR_BODDES), ''), PLPR_ANULADO, PLPR_FECINI
    from PLAN_PRODUCCION where PLPR_ID = :PLANID and PLPR_ID > 0
    into :PLANPREF, :PLANNUM, :BODORI, :BODDES, :ANULADO, :FECINI;
  if (row_count = 0) then
    exit;
  if (not exists (select 1 from PLAN_PRODUCCION_CONS
                   where PLPD_ID = :PLANID and PLPC_ORDENTIPO = 18 and PLPC_ORDENAR > 0 and PLPC_ORDENID is null
                     and coalesce(PLPC_ANULADO, 'N') = 'N')) then
    exit;
  if (ANULADO <> 'N') then
    exception E_INVENTARIO 'El plan de producción ' || PLANPREF || PLANNUM || ' está anulado.';
  if (BODORI is null or not exists (select 1 from BODEGA where BODE_COD = :BODORI)) then
    exception E_INVENTARIO 'El plan de producción ' || PLANPREF || PLANNUM || ' no indica la bodega origen de sus órdenes de inventario.';
  if (exists (select 1 from PREFIJOS where TIDO_COD = 18 and PREF_PRE = :PLANPREF and coalesce(PREF_ACTIVO, 'S') = 'S')) then
    PREF = PLANPREF;
  else
    PREF = (select first 1 PREF_PRE from PREFIJOS where TIDO_COD = 18 and coalesce(PREF_ACTIVO, 'S') = 'S' order by PREF_PRE);
  if (PREF is null) then
    exception E_INVENTARIO 'Debe crear antes un prefijo válido para las órdenes de inventario.';

  -- The number, under the prefix's lock.
  select PREF_ACTUAL from PREFIJOS where TIDO_COD = 18 and PREF_PRE = :PREF with lock into :NUMERO;
  N = iif(trim(coalesce(NUMERO, '')) similar to '[0-9]{1,6}', cast(trim(NUMERO) as bigint), 1);
  if (N < 1) then
    N = 1;
  while (N <= 999999 and exists (select 1 from ORDENES_INVENTARIO where ORIN_ID > 0 and PREF_PRE = :PREF
                                    and ORIN_NUMERO = lpad(cast(:N as varchar(6)), 6, '0'))) do
    N = N + 1;
  if (N > 999999) then
    exception E_INVENTARIO 'El prefijo ' || PREF || ' no tiene números libres para las órdenes del plan de producción.';
  NUMERO = lpad(cast(N as varchar(6)), 6, '0');

  FECHA = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  execute procedure CAMBIE_ID_ORDENMCIA returning_values :ID;
  -- The order is the plan's to register, for whoever consolidates it: the inventory orders' "new" right
  -- (derechos.conf) is not asked of the plan's user.
  execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  insert into ORDENES_INVENTARIO (ORIN_ID, TIDO_COD, PREF_PRE, ORIN_NUMERO, ORIN_FECHA, ORIN_FECLLEGA, BODE_COD,
                                  ORIN_BODDES, ORIN_CONC, ORIN_IMPTOS, ORIN_ANULADO, ORIN_APROBADO, ORIN_TRANSMIT,
                                  ORIN_USUARIO, ORIN_TIPOREF, ORIN_IDREF)
    values (:ID, 18, :PREF, :NUMERO, :FECHA, maxvalue(:FECHA, coalesce(:FECINI, :FECHA)), :BODORI, :BODDES,
            'Plan de producción ' || :PLANPREF || :PLANNUM, 'N', 'N', 'N', 'N',
            (select USUARIO from USUARIO_SESION), 27, :PLANID);
  insert into ORDENINVENTARIO_DETALLE (ORIN_ID, ORID_ITEM, ORID_CODBAR, ARTI_COD, ORID_DESC, BODE_COD, ORID_CANT,
                                       ORID_UNIDAD, ORID_FACTOR, ORIN_COSTO, ORID_TOTAL, ORID_ENTREGAR, ORID_ANULADO,
                                       ORID_TRANSMIT)
    select :ID, row_number() over (order by c.PLPC_ITEM), coalesce(nullif(trim(c.PLPC_CODBAR), ''), c.ARTI_COD), c.ARTI_COD,
           coalesce(nullif(trim(c.PLPC_DESC), ''), substring(a.ARTI_DES from 1 for 60)), :BODORI, c.PLPC_ORDENAR,
           coalesce(nullif(trim(c.PLPC_UNIDAD), ''), a.ARTI_UNIDAD), coalesce(nullif(c.PLPC_FACTOR, 0), 1),
           coalesce(round(k.COSTO, 2), 0), coalesce(round(c.PLPC_ORDENAR * round(k.COSTO, 2), 2), 0), 0, 'N', 'N'
      from PLAN_PRODUCCION_CONS c
      join ARTICULO a on a.ARTI_COD = c.ARTI_COD
      left join COSTO_PROMEDIO_UNIDAD(c.ARTI_COD, :FECHA, coalesce(nullif(trim(c.PLPC_UNIDAD), ''), a.ARTI_UNIDAD)) k on 1 = 1
     where c.PLPD_ID = :PLANID and c.PLPC_ORDENTIPO = 18 and c.PLPC_ORDENAR > 0 and c.PLPC_ORDENID is null
       and coalesce(c.PLPC_ANULADO, 'N') = 'N';
  execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  update PLAN_PRODUCCION_CONS set PLPC_ORDENID = :ID
   where PLPD_ID = :PLANID and PLPC_ORDENTIPO = 18 and PLPC_ORDENAR > 0 and PLPC_ORDENID is null
     and coalesce(PLPC_ANULADO, 'N') = 'N';
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- Posting (the consultation's "F11:Contabilidad"; one pass, the plan has no NIIF posting). A plan
-- moves no goods and owes nothing: it posts a memorandum entry of what it plans to make, in the
-- control accounts of the interface of type 27 (Colombian "cuentas de orden": a class 8 account and
-- its contra account). The planned value is the sum per product of its planned base units (the lines'
-- PLPD_CANT x PLPD_FACTOR, not annulled, above 0) times the product's average cost at the plan's start
-- date, rounded to cents per product; it is debited to the interface's ININ_CTABASE and credited to
-- its ININ_CTACIERRE, with the cost centre its ININ_CENTRO names ('P' the plan prefix's, 'B' the
-- interface's own). Errors (type 27): a plan that does not exist, is a draft or annulled (code 5), a
-- plan without value (code 5: its products have no cost), a missing interface (3), a plan already
-- posted (1), an account missing or unfit (10 to 15).

set term ^ ;

create or alter procedure CONTABIL_PLAN_PRODUCCION (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
declare PREF varchar(4);
declare NUMERO varchar(6);
declare FECHA date;
declare ANULADO char(1);
declare CONCEPTO varchar(60);
declare VALOR numeric(18,2);
declare ARTI varchar(15);
declare Q numeric(18,4);
declare COSTO numeric(18,4);
declare CTADB varchar(20);
declare CTACR varchar(20);
declare CENTRO char(1);
declare PROY varchar(4);
declare CENT varchar(4);
declare SUBC varchar(4);
declare E integer;
declare IDC_SALIDA integer;
begin
  if (not PRODUCCION_PERMITIDA()) then
    exception E_ACCESO;
  ERROR = 0;
  VER = 'N';
  IDC = 0;
  select PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, PLPR_ANULADO from PLAN_PRODUCCION where PLPR_ID = :ID and PLPR_ID > 0
    into :PREF, :NUMERO, :FECHA, :ANULADO;
  if (row_count = 0 or ANULADO <> 'N') then
  begin
    delete from ERRORES where ERRO_TIPODOC in (27, 1027) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE 27, :ID, 5,
      iif(:ANULADO is null, 'El plan de producción no existe.', 'El plan de producción ' || :PREF || :NUMERO || ' está anulado.');
    ERROR = 1;
    suspend;
    exit;
  end
  CONCEPTO = 'Plan de producción ' || PREF || NUMERO;

  VALOR = 0;
  for select d.ARTI_COD, sum(cast(d.PLPD_CANT * coalesce(nullif(d.PLPD_FACTOR, 0), 1) as numeric(18,4)))
        from PLAN_PRODUCCION_DET d
       where d.PLPR_ID = :ID and coalesce(d.PLPD_ANULADO, 'N') = 'N' and d.PLPD_CANT > 0
       group by d.ARTI_COD
        into :ARTI, :Q do
  begin
    COSTO = 0;
    select COSTO from COSTO_PROMEDIO(:ARTI, :FECHA) into :COSTO;
    VALOR = VALOR + round(PRODUCTO_4(:Q, coalesce(:COSTO, 0)), 2);
  end
  if (VALOR <= 0) then
  begin
    delete from ERRORES where ERRO_TIPODOC in (27, 1027) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE 27, :ID, 5,
      'El plan de producción ' || :PREF || :NUMERO || ' no tiene valor que contabilizar: sus productos no tienen costo.';
    ERROR = 1;
    suspend;
    exit;
  end

  execute procedure ABRA_CONTABILIZACION_INVENTARIO(27, :ID, :IDINTER, 'N', 0, :PREF, :NUMERO, :FECHA, :CONCEPTO)
    returning_values :ERROR, :VER, :IDC_SALIDA;
  if (ERROR = 0) then
  begin
    IDC = IDC_SALIDA;
    select ININ_CTABASE, ININ_CTACIERRE, coalesce(ININ_CENTRO, 'B'), ININ_CODPROY, ININ_CODCENT, ININ_CODSUBC
      from INTERFAZ_INVENTARIO where ININ_ID = :IDINTER
      into :CTADB, :CTACR, :CENTRO, :PROY, :CENT, :SUBC;
    if (CENTRO = 'P') then
      select PREF_PROY, PREF_CENTRO, PREF_SUBC from PREFIJOS where TIDO_COD = 27 and PREF_PRE = :PREF
        into :PROY, :CENT, :SUBC;
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, 'N', :CTADB, null, :PROY, :CENT, :SUBC,
                                             'Valor del plan de producción ' || :PREF || :NUMERO, :NUMERO, 0, 0, :VALOR, 0, null)
      returning_values :E;
    execute procedure AGREGUE_LINEA_CONTABLE(:IDC, 'N', :CTACR, null, :PROY, :CENT, :SUBC,
                                             'Contrapartida del plan de producción ' || :PREF || :NUMERO, :NUMERO, 0, 0, 0, :VALOR, null)
      returning_values :E;
    select ERROR, VER_SALIDA, IDC_SALIDA from TERMINE_CONTABILIZACION(:IDC, 'N', :VER) into :ERROR, :VER, :IDC;
  end
  suspend;
end^

set term ; ^
