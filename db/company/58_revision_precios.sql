-- Price revisions (document type 39): the prices of one price list compared with prices suggested from
-- costs; the user chooses new prices item by item and the revision keeps the old and new price of every
-- chosen item. A confirmed revision changes those prices in the company once, when it is confirmed
-- (APLIQUE_REVISION_PRECIOS, run by the save's own transaction); voiding it never undoes them.
-- docs/revision_precios.md tells the whole story.

create sequence GEN_REVISION_PRECIOS;

-- One row per revision. RVPR_ID above 0 is a registered revision; 0 a revision whose save never went
-- through (the new-revision screen offers to take it up again or to discard it). RVPR_APLICADA "S" once
-- its prices were written in the company (kept by the database; the screens never write it).
create table REVISION_PRECIOS (
  RVPR_ID        integer not null,
  RVPR_PREF      varchar(4) not null,
  RVPR_NUMERO    varchar(6) not null,
  RVPR_FECHA     date not null,
  RVPR_LISTA     integer not null,
  RVPR_ANULADO   char(1) default 'N' not null,
  RVPR_CONFIRMA  char(1) default 'N' not null,
  RVPR_NUMOK     char(1) default 'N',
  RVPR_FECINI    date,
  RVPR_FECFIN    date,
  RVPR_USUARIO   varchar(10),
  RVPR_APLICADA  char(1) default 'N' not null,
  constraint PK_REVISION_PRECIOS primary key (RVPR_ID),
  constraint CK_REVISION_PRECIOS_ANULADO check (RVPR_ANULADO in ('S', 'N')),
  constraint CK_REVISION_PRECIOS_CONFIRMA check (RVPR_CONFIRMA in ('S', 'N'))
);

-- A number is used once per prefix among registered revisions.
create unique index UX_REVISION_PRECIOS_NUMERO on REVISION_PRECIOS
  computed by (iif(RVPR_ID > 0, RVPR_PREF || '-' || RVPR_NUMERO, null));
create index IX_REVISION_PRECIOS_LISTA on REVISION_PRECIOS (RVPR_LISTA);

-- The lines, saved with the header in one transaction. The column names are the suite's own
-- (RVPR_PRNUEVO and RVPR_ANULADO on the lines, RPVD_SUGERIDO).
create table REVPRECIOS_DETALLE (
  RVPR_ID        integer not null,
  RVPD_ITEM      integer not null,
  ARTI_COD       varchar(15) not null,
  RVPD_PRVIEJO   numeric(15,2),
  RVPR_PRNUEVO   numeric(15,2),
  RVPR_ANULADO   char(1) default 'N',
  RVPD_DESC      varchar(60),
  RVPD_UNIDAD    varchar(8),
  RVPD_COSTO     numeric(15,2),
  RVPD_PORC      numeric(15,4),
  RPVD_SUGERIDO  numeric(15,2),
  constraint PK_REVPRECIOS_DETALLE primary key (RVPR_ID, RVPD_ITEM),
  constraint FK_REVPRECIOS_DETALLE_REVISION foreign key (RVPR_ID) references REVISION_PRECIOS (RVPR_ID)
    on update cascade on delete cascade
);

create index IX_REVPRECIOS_DETALLE_ARTI on REVPRECIOS_DETALLE (ARTI_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_REVPRECIO
returns (ID integer)
as
begin
  ID = gen_id(GEN_REVISION_PRECIOS, 1);
  while (exists (select 1 from REVISION_PRECIOS where RVPR_ID = :ID)) do
    ID = gen_id(GEN_REVISION_PRECIOS, 1);
end^

-- ---------------------------------------------------------------------------------------------------
-- The prices of a confirmed revision written in the company, once: every line's new price on the
-- revised list (only where it differs from the price there, so the price history hears each real change
-- once), then the revision marked as applied. A revision not confirmed, voided, or already applied
-- changes nothing. Applied by a user who may confirm a revision (FACTURACION, option 3); the prices
-- are written as the database's own code (ESCRITURA_INTERNA): what a confirmed revision says.
create or alter procedure APLIQUE_REVISION_PRECIOS (ID integer)
as
declare LISTA integer;
declare ARTI varchar(15);
declare NUEVO numeric(15,2);
declare MARCADA boolean;
begin
  if (not ACCESO_PERMITIDO('FACTURACION', 3)) then
    exception E_ACCESO;
  if (not exists (select 1 from REVISION_PRECIOS where RVPR_ID = :ID and RVPR_ID > 0 and RVPR_CONFIRMA = 'S'
                  and RVPR_ANULADO = 'N' and RVPR_APLICADA = 'N')) then
    exit;
  select RVPR_LISTA from REVISION_PRECIOS where RVPR_ID = :ID into :LISTA;
  for select ARTI_COD, RVPR_PRNUEVO from REVPRECIOS_DETALLE
        where RVPR_ID = :ID and coalesce(RVPR_ANULADO, 'N') = 'N' and RVPR_PRNUEVO is not null
        order by ARTI_COD, RVPD_ITEM
        into :ARTI, :NUEVO do
  begin
    MARCADA = TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0);
    if (not MARCADA) then
      execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
    update PRECIOS_ARTICULO set PRAR_FIJO = :NUEVO
     where ARTI_COD = :ARTI and LIPR_COD = :LISTA and PRAR_FIJO is distinct from :NUEVO;
    if (not MARCADA) then
      execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  end
  execute procedure MARQUE_TRANSACCION('REVISION_APLICADA', :ID);
  update REVISION_PRECIOS set RVPR_APLICADA = 'S' where RVPR_ID = :ID;
  delete from MARCA_TRANSACCION where MARC_CLAVE = 'REVISION_APLICADA' and MARC_ID = :ID;
end^

-- ---------------------------------------------------------------------------------------------------
-- The header: a registered revision keeps its id and list; confirming needs option 3 of FACTURACION (as
-- creating and voiding do on the screens), and a confirmation or an annulment is never undone. The
-- applied mark is the database's alone.
create or alter trigger REVISION_PRECIOS_BI for REVISION_PRECIOS active before insert position 0 as
begin
  new.RVPR_APLICADA = 'N';
  if (new.RVPR_ID > 0 and new.RVPR_CONFIRMA = 'S' and not ACCESO_PERMITIDO('FACTURACION', 3)) then
    exception E_INVENTARIO 'No tiene permiso para confirmar revisiones de precios.';
end^

create or alter trigger REVISION_PRECIOS_BU for REVISION_PRECIOS active before update position 0 as
begin
  if (not TRANSACCION_MARCADA('REVISION_APLICADA', old.RVPR_ID)) then
    new.RVPR_APLICADA = old.RVPR_APLICADA;
  if (old.RVPR_ID > 0 and new.RVPR_ID is distinct from old.RVPR_ID) then
    exception E_INVENTARIO 'La revisión ' || old.RVPR_PREF || old.RVPR_NUMERO || ' ya está registrada y no puede cambiar de identificación.';
  if (old.RVPR_ID > 0 and new.RVPR_LISTA is distinct from old.RVPR_LISTA) then
    exception E_INVENTARIO 'La revisión ' || old.RVPR_PREF || old.RVPR_NUMERO || ' ya está registrada y no puede cambiar de lista.';
  if (old.RVPR_ID > 0 and old.RVPR_ANULADO = 'S' and new.RVPR_ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'La revisión ' || old.RVPR_PREF || old.RVPR_NUMERO || ' está anulada y no puede recuperarse.';
  if (old.RVPR_CONFIRMA = 'S' and new.RVPR_CONFIRMA is distinct from 'S') then
    exception E_INVENTARIO 'La revisión ' || old.RVPR_PREF || old.RVPR_NUMERO || ' ya está confirmada.';
  if (new.RVPR_ID > 0 and old.RVPR_CONFIRMA is distinct from 'S' and new.RVPR_CONFIRMA = 'S' and
      not ACCESO_PERMITIDO('FACTURACION', 3)) then
    exception E_INVENTARIO 'No tiene permiso para confirmar revisiones de precios.';
end^

-- A registered revision: its insert audit row and its prefix moved past its number.
create or alter trigger REVISION_PRECIOS_AI for REVISION_PRECIOS active after insert position 0 as
begin
  if (new.RVPR_ID > 0) then
  begin
    execute procedure GRABE_AUDITORIA(39, new.RVPR_ID, 'I', new.RVPR_PREF || new.RVPR_NUMERO);
    execute procedure AVANCE_PREFIJO(39, new.RVPR_PREF, new.RVPR_NUMERO);
  end
end^

create or alter trigger REVISION_PRECIOS_AU for REVISION_PRECIOS active after update position 0 as
begin
  if (new.RVPR_ID <= 0) then
    exit;
  if (old.RVPR_ID <= 0) then
  begin
    -- A revision left unsaved registered now (taken up again, or discarded as voided).
    execute procedure GRABE_AUDITORIA(39, new.RVPR_ID, 'I', new.RVPR_PREF || new.RVPR_NUMERO);
    execute procedure AVANCE_PREFIJO(39, new.RVPR_PREF, new.RVPR_NUMERO);
    exit;
  end
  if (old.RVPR_ANULADO = 'N' and new.RVPR_ANULADO = 'S') then
  begin
    -- Voided: the prices stay as the revision left them.
    execute procedure GRABE_AUDITORIA(39, new.RVPR_ID, 'A', new.RVPR_PREF || new.RVPR_NUMERO);
    exit;
  end
  if (new.RVPR_PREF is distinct from old.RVPR_PREF or new.RVPR_NUMERO is distinct from old.RVPR_NUMERO) then
    execute procedure AVANCE_PREFIJO(39, new.RVPR_PREF, new.RVPR_NUMERO);
end^

create or alter trigger REVISION_PRECIOS_AD for REVISION_PRECIOS active after delete position 0 as
begin
  if (old.RVPR_ID > 0) then
    execute procedure GRABE_AUDITORIA(39, old.RVPR_ID, 'D', old.RVPR_PREF || old.RVPR_NUMERO);
end^

-- The lines of an applied revision are what changed the prices: they stay as they are.
create or alter trigger REVPRECIOS_DETALLE_BIUD for REVPRECIOS_DETALLE active before insert or update or delete position 0 as
declare ID integer;
begin
  ID = iif(deleting, old.RVPR_ID, new.RVPR_ID);
  if (not deleting and new.RVPR_ANULADO is null) then
    new.RVPR_ANULADO = 'N';
  -- A revision being deleted takes its lines with it.
  if (deleting and not exists (select 1 from REVISION_PRECIOS where RVPR_ID = :ID)) then
    exit;
  if (exists (select 1 from REVISION_PRECIOS where RVPR_ID = :ID and RVPR_APLICADA = 'S')) then
    exception E_INVENTARIO 'La revisión ya está confirmada: sus precios no pueden cambiar.';
end^

-- ---------------------------------------------------------------------------------------------------
-- The review of a list for a period: every item with a price in the list whose stock ledger has a row
-- dated in the period (its cost may have moved), with its cost at the end of the period (BASE_PRECIO:
-- average, else last cost, else minimum price; VAT added when the list includes it), the percentage of
-- its price row (utility when set, else margin; the list's when the row has neither), the price that
-- percentage suggests rounded by the row's code, the difference and the difference in percent of the
-- current price. NUEVO starts at the suggestion, OK at "N".
create or alter procedure REVISA_PRECIOS (LISTA integer, FECINI date, FECFIN date)
returns (ARTICULO varchar(15), DESCR varchar(60), FIJO numeric(15,2), UNIDAD varchar(8), COSTO numeric(15,2),
         PORC numeric(15,4), SUGERIDO numeric(15,2), DIFER numeric(15,2), NUEVO numeric(15,2), OK char(1),
         GRUPO varchar(3), SUBGRUPO varchar(3), MARCA varchar(3), FAMILIA varchar(2), SUBMARCA varchar(4),
         DIFPORC numeric(15,2))
as
declare MARGEN numeric(18,4);
declare UTIL numeric(18,4);
declare REDON smallint;
declare BASE numeric(18,4);
declare C numeric(18,4);
begin
  for select a.ARTI_COD, a.ARTI_DES, coalesce(p.PRAR_FIJO, 0), a.ARTI_UNIDAD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD,
             a.FAIN_COD, a.ARTI_SUBM,
             iif(coalesce(p.PRAR_MARGEN, 0) <> 0 or coalesce(p.PRAR_UTIL, 0) <> 0, coalesce(p.PRAR_MARGEN, 0),
                 coalesce(l.LIPR_MARGEN, 0)),
             iif(coalesce(p.PRAR_MARGEN, 0) <> 0 or coalesce(p.PRAR_UTIL, 0) <> 0, coalesce(p.PRAR_UTIL, 0),
                 coalesce(l.LIPR_UTIL, 0)),
             coalesce(p.PRAR_REDON, 0)
        from PRECIOS_ARTICULO p
        join LISTA_PRECIOS l on l.LIPR_COD = p.LIPR_COD
        join ARTICULO a on a.ARTI_COD = p.ARTI_COD
        where p.LIPR_COD = :LISTA
          and exists (select 1 from MOVIMIENTO_ARTICULO m where m.ARTI_COD = p.ARTI_COD
                      and m.MVAR_FECHA between :FECINI and :FECFIN)
        order by a.ARTI_COD
        into :ARTICULO, :DESCR, :FIJO, :UNIDAD, :GRUPO, :SUBGRUPO, :MARCA, :FAMILIA, :SUBMARCA, :MARGEN, :UTIL, :REDON do
  begin
    select BASE, COSTO from BASE_PRECIO(:ARTICULO, :LISTA, :FECFIN) into :BASE, :C;
    COSTO = C;
    if (UTIL <> 0 or MARGEN = 0 or MARGEN >= 100) then
    begin
      PORC = UTIL;
      SUGERIDO = PRECIO_REDONDEADO(BASE * (1 + UTIL / 100), REDON);
    end
    else
    begin
      PORC = MARGEN;
      SUGERIDO = PRECIO_REDONDEADO(BASE / (1 - MARGEN / 100), REDON);
    end
    DIFER = SUGERIDO - FIJO;
    DIFPORC = iif(FIJO = 0, 0, DIFER * 100 / FIJO);
    NUEVO = SUGERIDO;
    OK = 'N';
    suspend;
  end
end^

-- The print of a revision: one row per line (in line order), with the header, the list's name, the
-- item's first bar code and the names of its family, group, sub-group, brand and sub-brand.
create or alter procedure IMPR_REVPRECIOS (ID integer)
returns (FECHA date, PREF varchar(4), NUMERO varchar(6), LISTA integer, NOMLISTA varchar(30), FECINI date,
         FECFIN date, CONFIRMA char(1), ITEM integer, ARTIC varchar(15), DESCRIPCION varchar(60),
         PRVIEJO numeric(15,2), PRNUEVO numeric(15,2), CODBAR varchar(30), FAMILIA varchar(2), NOMFAMI varchar(60),
         GRUPO varchar(3), NOMGRUPO varchar(60), SUBGRUPO varchar(3), NOMSUBG varchar(60), MARCA varchar(3),
         NOMMARCA varchar(30), SUBMARCA varchar(4), NOMSUBM varchar(60))
as
begin
  for select r.RVPR_FECHA, r.RVPR_PREF, r.RVPR_NUMERO, r.RVPR_LISTA, l.LIPR_NOM, r.RVPR_FECINI, r.RVPR_FECFIN,
             r.RVPR_CONFIRMA, d.RVPD_ITEM, d.ARTI_COD, coalesce(d.RVPD_DESC, a.ARTI_DES), d.RVPD_PRVIEJO,
             d.RVPR_PRNUEVO,
             (select first 1 b.COBA_COD from BARRAS_ARTICULO b where b.ARTI_COD = d.ARTI_COD order by b.COBA_COD),
             a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM, a.SGIN_COD, s.SGIN_NOM, a.MARC_COD, m.MARC_NOM,
             a.ARTI_SUBM, sm.SUBM_NOM
        from REVISION_PRECIOS r
        join REVPRECIOS_DETALLE d on d.RVPR_ID = r.RVPR_ID
        left join LISTA_PRECIOS l on l.LIPR_COD = r.RVPR_LISTA
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
        left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD
        left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD
        left join SUBGRUPO_INVENTARIO s on s.FAIN_COD = a.FAIN_COD and s.GRIN_COD = a.GRIN_COD and s.SGIN_COD = a.SGIN_COD
        left join MARCAS m on m.MARC_COD = a.MARC_COD
        left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
        where r.RVPR_ID = :ID
        order by d.RVPD_ITEM
        into :FECHA, :PREF, :NUMERO, :LISTA, :NOMLISTA, :FECINI, :FECFIN, :CONFIRMA, :ITEM, :ARTIC, :DESCRIPCION,
             :PRVIEJO, :PRNUEVO, :CODBAR, :FAMILIA, :NOMFAMI, :GRUPO, :NOMGRUPO, :SUBGRUPO, :NOMSUBG, :MARCA,
             :NOMMARCA, :SUBMARCA, :NOMSUBM do
    suspend;
end^

set term ; ^
