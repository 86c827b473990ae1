-- Route sheets (document type 37): a vehicle with its driver and two assistants leaving on a delivery
-- route (or for a district and a channel) with a set of issued sales invoices. The sheet is saved,
-- confirmed, legalised invoice by invoice (returns, collections, resale, other collections) and closed.
-- An invoice rides on one live sheet at a time, and while it does it cannot be annulled.
-- docs/ruteo.md, "Route sheets", tells the whole story.

create sequence GEN_RUTERO;

-- One row per sheet. RUTE_ID above 0 is a registered sheet; 0 or below a user's sheet whose save
-- never went through (the new-sheet screen offers to take it up again or to discard it). The columns
-- from RUTE_PREFRDC on are the legalisation's.
create table RUTERO (
  RUTE_ID         integer not null,
  PREF_PRE        varchar(4) not null,
  RUTE_NUMERO     varchar(6) not null,
  RUTE_FECHA      date not null,
  RUTE_RUTA       integer,
  RUTE_VEHICULO   varchar(8),
  RUTE_CONDUCTOR  varchar(20),
  RUTE_NOMCOND    varchar(60),
  RUTE_ASEGURA    varchar(20),
  RUTE_HORA       time,
  RUTE_AUXILIAR1  varchar(20),
  RUTE_AUXILIAR2  varchar(20),
  RUTE_ANULADO    char(1) default 'N' not null,
  RUTE_TRANSMIT   char(1) default 'N',
  RUTE_USUARIO    varchar(10),
  NUMOK           char(1) default 'N',
  RUTE_CONFIMADO  char(1) default 'N' not null,
  RUTE_ZONA       varchar(3),
  RUTE_CANAL      integer,
  RUTE_PREFRDC    varchar(4),
  RUTE_CAJA       integer,
  RUTE_PREFDEV    varchar(4),
  RUTE_BODEGA     char(2),
  RUTE_GASTOS     numeric(15,2) default 0,
  RUTE_BASEG      numeric(15,2) default 0,
  RUTE_BASEGR     numeric(15,2) default 0,
  RUTE_COMIVND    numeric(15,4) default 0,
  RUTE_COMIENT    numeric(15,4) default 0,
  RUTE_COMIVGR    numeric(15,4) default 0,
  RUTE_COMIEGR    numeric(15,4) default 0,
  RUTE_NOMVEND    varchar(60),
  RUTE_NOMENT     varchar(60),
  RUTE_CERRADO    char(1) default 'N' not null,
  RUTE_HORALEG    time,
  constraint PK_RUTERO primary key (RUTE_ID),
  constraint CK_RUTERO_ANULADO check (RUTE_ANULADO in ('S', 'N')),
  constraint CK_RUTERO_CONFIMADO check (RUTE_CONFIMADO in ('S', 'N')),
  constraint CK_RUTERO_CERRADO check (RUTE_CERRADO in ('S', 'N'))
);

-- A number is used once per prefix among registered sheets (drafts left out); the save looks numbers up
-- by prefix and number.
create unique index UX_RUTERO_NUMERO on RUTERO
  computed by (iif(RUTE_ID > 0, PREF_PRE || '-' || RUTE_NUMERO, null));
create index IX_RUTERO_PREFIJO_NUMERO on RUTERO (PREF_PRE, RUTE_NUMERO);
create index IX_RUTERO_FECHA on RUTERO (RUTE_FECHA);

-- The invoices of a sheet, one a line; a line always names its invoice.
create table RUTERO_DETALLE (
  RUTE_ID         integer not null,
  RUTD_ITEM       integer not null,
  RUTD_FACTID     integer not null,
  RUTD_PREF       varchar(4),
  RUTD_NUMERO     varchar(8),
  RUTD_NIT        varchar(20),
  RUTD_NOMCLI     varchar(60),
  RUTD_VALOR      numeric(15,2) default 0,
  RUTD_CAJAS      numeric(15,4) default 0,
  RUTD_FECENT     date,
  RUTD_HORAENT    time,
  RUTD_DEVCAJAS   numeric(15,4) default 0,
  RUTD_OBS        blob sub_type text,
  RUTD_ANULADO    char(1) default 'N',
  RUTD_TRANSMIT   char(1) default 'N',
  RUTD_ENTREGADO  char(1) default 'N',
  RUTD_DEVID      integer default 0,
  RUTD_RECID      integer default 0,
  RUTD_VEND       integer,
  RUTF_PREFRDC    varchar(4),
  RUTD_ZONA       varchar(3),
  RUTD_CONTACTO   varchar(60),
  RUTD_VRRECIBO   numeric(15,2) default 0,
  RUTD_VRDEV      numeric(15,2) default 0,
  RUTD_PREFDEV    varchar(4),
  RUTD_DSCTO      numeric(15,2) default 0,
  RUTD_EXEDENTE   numeric(15,2) default 0,
  RUTD_RTFTE      numeric(15,2) default 0,
  RUTD_RTIVA      numeric(15,2) default 0,
  RUTD_RTICA      numeric(15,2) default 0,
  constraint PK_RUTERO_DETALLE primary key (RUTE_ID, RUTD_ITEM),
  constraint FK_RUTERO_DETALLE_RUTERO foreign key (RUTE_ID) references RUTERO (RUTE_ID)
    on update cascade on delete cascade
);

create index IX_RUTERO_DETALLE_FACTURA on RUTERO_DETALLE (RUTD_FACTID);

-- Goods returned of one invoice of the sheet (legalisation).
create table RUTERO_DEVOLUCION (
  RUTE_ID          integer not null,
  RUTD_ITEM        integer not null,
  RTDV_ITEDV       integer not null,
  RTDV_ARTIC       varchar(15),
  RTDV_CODBAR      varchar(15),
  RTDV_CANT        numeric(18,4) default 0,
  RTDV_UNIDAD      varchar(8),
  RTDV_FACTOR      numeric(15,4) default 1,
  RTDV_BODEGA      char(2),
  RTDV_LOTE        varchar(15),
  RTDV_PRUNIT      numeric(15,2) default 0,
  RTDV_DTOPORC     numeric(15,4) default 0,
  RTDV_DTOMONTO    numeric(15,2) default 0,
  RTDV_IVAPORC     numeric(15,4) default 0,
  RTDV_IVAMONTO    numeric(15,2) default 0,
  RTDV_CONSUMO     numeric(15,2) default 0,
  RTDV_TOTAL       numeric(15,2) default 0,
  RTDV_REFERENCIA  varchar(60),
  RTDV_DTO1        numeric(15,4) default 0,
  RTDV_DTO2        numeric(15,4) default 0,
  RTDV_DTO3        numeric(15,4) default 0,
  RTDV_MOTIVO      integer,
  RTDV_DESC        varchar(60),
  RTDV_ANULADO     char(1) default 'N',
  RTDV_TRANSMIT    char(1) default 'N',
  constraint PK_RUTERO_DEVOLUCION primary key (RUTE_ID, RUTD_ITEM, RTDV_ITEDV),
  constraint FK_RUTERO_DEVOLUCION_LINEA foreign key (RUTE_ID, RUTD_ITEM) references RUTERO_DETALLE (RUTE_ID, RUTD_ITEM)
    on update cascade on delete cascade
);

-- Payments collected for one invoice of the sheet (legalisation).
create table RUTERO_RECIBO (
  RUTE_ID        integer not null,
  RUTD_ITEM      integer not null,
  RTRC_ITERC     integer not null,
  RTRC_FORMAP    integer,
  RTRC_BANCO     varchar(2),
  RTRC_CUENTA    varchar(20),
  RTRC_NUMERO    varchar(20),
  RTRC_FECHA     date,
  RTRC_MONTO     numeric(15,2) default 0,
  RTRC_IVAMONTO  numeric(15,2) default 0,
  RTRC_ANULADO   char(1) default 'N',
  RTRC_TRANSMIT  char(1) default 'N',
  constraint PK_RUTERO_RECIBO primary key (RUTE_ID, RUTD_ITEM, RTRC_ITERC),
  constraint FK_RUTERO_RECIBO_LINEA foreign key (RUTE_ID, RUTD_ITEM) references RUTERO_DETALLE (RUTE_ID, RUTD_ITEM)
    on update cascade on delete cascade
);

-- Goods resold on the route (legalisation).
create table RUTERO_REFACTURA (
  RUTE_ID          integer not null,
  RUTF_ITEM        integer not null,
  RUTE_ITEM        integer,
  RUTF_ARTIC       varchar(15),
  RUTF_CODBAR      varchar(15),
  RUTF_CANT        numeric(18,4) default 0,
  RUTF_UNIDAD      varchar(8),
  RUTF_FACTOR      numeric(15,4) default 1,
  RUTF_BODEGA      char(2),
  RUTF_LOTE        varchar(15),
  RUTF_PRUNIT      numeric(15,2) default 0,
  RUTF_DTOPORC     numeric(15,4) default 0,
  RUTF_DTOMONTO    numeric(15,2) default 0,
  RUTF_IVAPORC     numeric(15,4) default 0,
  RUTF_IVAMONTO    numeric(15,2) default 0,
  RUTF_CONSUMO     numeric(15,2) default 0,
  RUTF_TOTAL       numeric(15,2) default 0,
  RUTF_REFERENCIA  varchar(60),
  RUTF_DTO1        numeric(15,4) default 0,
  RUTF_DTO2        numeric(15,4) default 0,
  RUTF_DTO3        numeric(15,4) default 0,
  RUTF_DESC        varchar(60),
  RUTF_ANULADO     char(1) default 'N',
  RUTF_TRANSMIT    char(1) default 'N',
  RUTF_IDFACT      integer,
  RUTF_NIT         varchar(20),
  RUTF_VEND        integer,
  RUTF_PTVT        integer,
  RUTF_PREF        varchar(4),
  RUTF_SUCURSAL    varchar(10),
  RUTF_LIPR        integer,
  RUTF_CANCELA     char(1) default 'N',
  constraint PK_RUTERO_REFACTURA primary key (RUTE_ID, RUTF_ITEM),
  constraint FK_RUTERO_REFACTURA_RUTERO foreign key (RUTE_ID) references RUTERO (RUTE_ID)
    on update cascade on delete cascade
);

-- Other collections made on the route (legalisation).
create table RUTERO_OTROS_RECIBOS (
  RUTE_ID        integer not null,
  RTOR_ITERC     integer not null,
  RTOR_FACTID    integer,
  RTOR_FORMAP    integer,
  RTOR_BANCO     varchar(2),
  RTOR_CUENTA    varchar(20),
  RTOR_NUMERO    varchar(20),
  RTOR_FECHA     date,
  RTOR_MONTO     numeric(15,2) default 0,
  RTOR_IVAMONTO  numeric(15,2) default 0,
  RTOR_ANULADO   char(1) default 'N',
  RTOR_TRANSMIT  char(1) default 'N',
  RTOR_IDREC     integer,
  RTOR_NUMFAC    varchar(12),
  constraint PK_RUTERO_OTROS_RECIBOS primary key (RUTE_ID, RTOR_ITERC),
  constraint FK_RUTERO_OTROS_RECIBOS_RUTERO foreign key (RUTE_ID) references RUTERO (RUTE_ID)
    on update cascade on delete cascade
);

set term ^ ;

create or alter procedure CAMBIE_ID_RUTERO
returns (ID integer)
as
begin
  ID = gen_id(GEN_RUTERO, 1);
  while (exists (select 1 from RUTERO where RUTE_ID = :ID)) do
    ID = gen_id(GEN_RUTERO, 1);
end^

-- ---------------------------------------------------------------------------------------------------
-- The live sheet (registered, not annulled) other than RUTERO that carries invoice FACTURA, if any.
-- Every look-up of an invoice's sheets starts from the invoice's lines (their index on RUTD_FACTID) and
-- reaches each line's sheet by its key: the sheet's id is compared as a value (+ 0), never through an
-- index, or the engine would range over every registered sheet (RUTE_ID > 0) for each invoice.
create or alter procedure RUTERO_DE_FACTURA (FACTURA integer, RUTERO integer = 0)
returns (ID integer, PREFIJO varchar(4), NUMERO varchar(6))
as
begin
  ID = null;
  select first 1 r.RUTE_ID, r.PREF_PRE, r.RUTE_NUMERO
    from RUTERO_DETALLE d join RUTERO r on r.RUTE_ID = d.RUTE_ID
   where d.RUTD_FACTID = :FACTURA and d.RUTE_ID + 0 > 0 and d.RUTE_ID + 0 <> coalesce(:RUTERO, 0)
     and r.RUTE_ANULADO = 'N'
    into :ID, :PREFIJO, :NUMERO;
  if (ID is not null) then
    suspend;
end^

-- The invoice a sheet may take, by its prefix and number: a live sales invoice (type 31, registered,
-- not annulled) that no other live sheet carries. RUTERO is the sheet asking (0: a new one), so a line
-- deleted from a stored sheet may be typed again on it. One row; ID 0 when there is no such invoice.
create or alter procedure RUTERO_FACTURA (PREFIJO varchar(4), NUMERO varchar(8), RUTERO integer = 0)
returns (ID integer, CLIENTE varchar(20), SUCURSAL varchar(10), NOMBRE varchar(60), MONTO numeric(15,2),
         CAJAS numeric(15,4), VENDEDOR integer, ZONA varchar(3), SUBZONA varchar(3), CONTACTO varchar(60))
as
begin
  ID = 0;
  select first 1 f.FACT_ID, f.TERC_NIT, f.FACT_SUCURSAL, f.FACT_NOMCLIENTE, f.FACT_TOTAL, f.VEND_COD,
         s.ZONA_ID, s.SUBZ_COD, coalesce(nullif(trim(s.CLSU_NOMBRE), ''), f.FACT_DETCLINOM)
    from FACTURAS f
    left join CLIENTE_SUCURSALES s on s.TERC_NIT = f.TERC_NIT and s.CLCU_COD = f.FACT_SUCURSAL
   where f.PREF_PRE = :PREFIJO and f.FACT_NUMERO = :NUMERO and f.FACT_ID > 0 and f.TIDO_COD = 31
     and f.FACT_ANULADO = 'N'
    into :ID, :CLIENTE, :SUCURSAL, :NOMBRE, :MONTO, :VENDEDOR, :ZONA, :SUBZONA, :CONTACTO;
  if (coalesce(ID, 0) = 0 or exists (select 1 from RUTERO_DE_FACTURA(:ID, :RUTERO))) then
  begin
    ID = 0;
    CLIENTE = null; SUCURSAL = null; NOMBRE = null; MONTO = null; VENDEDOR = null; ZONA = null;
    SUBZONA = null; CONTACTO = null; CAJAS = null;
    suspend;
    exit;
  end
  select coalesce(sum(FADE_CAJAS), 0) from FACTURAS_DETALLE where FACT_ID = :ID and FADE_ANULADO = 'N'
    into :CAJAS;
  suspend;
end^

-- The invoices of a district and a channel dated FECHA that a sheet may take (live, on no live sheet),
-- by id: the customer's branch in the district, the customer in the channel.
create or alter procedure FACTURAS_DISTRITO (ZONA varchar(3), CANAL integer, FECHA date)
returns (ID integer)
as
begin
  for select f.FACT_ID
        from FACTURAS f
        join CLIENTE_SUCURSALES s on s.TERC_NIT = f.TERC_NIT and s.CLCU_COD = f.FACT_SUCURSAL
        join CLIENTES c on c.TERC_NIT = f.TERC_NIT
       where f.FACT_FECHA = :FECHA and f.FACT_ID > 0 and f.TIDO_COD = 31 and f.FACT_ANULADO = 'N'
         and s.ZONA_ID = :ZONA and c.CLIE_CANAL = :CANAL
         and not exists (select 1 from RUTERO_DETALLE d join RUTERO r on r.RUTE_ID = d.RUTE_ID
                          where d.RUTD_FACTID = f.FACT_ID and d.RUTE_ID + 0 > 0 and r.RUTE_ANULADO = 'N')
       order by f.FACT_ID
        into :ID do
    suspend;
end^

-- The weight of an invoice in kilograms: each live line's base units (quantity x factor) x its item's
-- weight in grams / 1000; text lines and items without weight weigh nothing.
create or alter procedure PESO_FACTURA (ID integer)
returns (PESO numeric(18,4))
as
begin
  -- In double precision: three NUMERIC factors multiplied carry twelve decimals and overflow at some
  -- nine million (ten thousand units of a kilogram).
  select cast(coalesce(sum(cast(d.FADE_CANT as double precision) * coalesce(d.FADE_FACTOR, 1) * coalesce(a.ARTI_PESO, 0) / 1000), 0)
              as numeric(18,4))
    from FACTURAS_DETALLE d left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
   where d.FACT_ID = :ID and d.FADE_ANULADO = 'N'
    into :PESO;
  suspend;
end^

-- The invoices the picker offers a sheet: live sales invoices dated FECINI to FECFIN on no live sheet,
-- of the customers of route RUTA (0: every route), of the prefixes of branch SUCURSAL and of every
-- branch (0: every prefix), by id. The date range comes first (its index), the rest per invoice.
create or alter procedure FACTURAS_RUTERO (FECINI date, FECFIN date, RUTA integer, SUCURSAL integer)
returns (ID integer, PREF varchar(4), NUMERO varchar(8), FECHA date, CLIENTE varchar(20), SUCURSAL_CLI varchar(10),
         NOMBRE varchar(60), DIR varchar(60), VEND integer, NOMVEND varchar(60), ZONA varchar(3),
         NOMZONA varchar(60), MONTO numeric(15,2), CAJAS numeric(15,4), SUBZONA varchar(3),
         NOMSUBZONA varchar(60))
as
begin
  for select f.FACT_ID, f.PREF_PRE, f.FACT_NUMERO, f.FACT_FECHA, f.TERC_NIT, f.FACT_SUCURSAL, f.FACT_NOMCLIENTE,
             s.CLSU_DIR, f.VEND_COD, v.VEND_NOMBRE, s.ZONA_ID, z.ZONA_NOM, f.FACT_TOTAL, s.SUBZ_COD, sz.SUBZ_NOM
        from FACTURAS f
        left join CLIENTES c on c.TERC_NIT = f.TERC_NIT
        left join CLIENTE_SUCURSALES s on s.TERC_NIT = f.TERC_NIT and s.CLCU_COD = f.FACT_SUCURSAL
        left join ZONAS z on z.ZONA_ID = s.ZONA_ID
        left join SUBZONA sz on sz.ZONA_ID = s.ZONA_ID and sz.SUBZ_COD = s.SUBZ_COD
        left join VENDEDORES v on v.VEND_COD = f.VEND_COD
       where f.FACT_FECHA between :FECINI and :FECFIN and f.FACT_ID > 0 and f.TIDO_COD = 31
         and f.FACT_ANULADO = 'N'
         and (coalesce(:RUTA, 0) = 0 or c.CLIE_RUTA = :RUTA)
         and (coalesce(:SUCURSAL, 0) = 0 or exists (select 1 from PREFIJOS p where p.TIDO_COD = 31
              and p.PREF_PRE = f.PREF_PRE and (p.SUCU_ID is null or p.SUCU_ID in (0, :SUCURSAL))))
         and not exists (select 1 from RUTERO_DETALLE d join RUTERO r on r.RUTE_ID = d.RUTE_ID
                          where d.RUTD_FACTID = f.FACT_ID and d.RUTE_ID + 0 > 0 and r.RUTE_ANULADO = 'N')
       order by f.FACT_ID
        into :ID, :PREF, :NUMERO, :FECHA, :CLIENTE, :SUCURSAL_CLI, :NOMBRE, :DIR, :VEND, :NOMVEND, :ZONA,
             :NOMZONA, :MONTO, :SUBZONA, :NOMSUBZONA do
  begin
    select coalesce(sum(FADE_CAJAS), 0) from FACTURAS_DETALLE where FACT_ID = :ID and FADE_ANULADO = 'N'
      into :CAJAS;
    suspend;
  end
end^

-- ---------------------------------------------------------------------------------------------------
-- The header: a registered sheet keeps its id; an annulment, a confirmation and a closing are never
-- undone.
create or alter trigger RUTERO_BIU for RUTERO active before insert or update position 0 as
begin
  if (new.RUTE_CONFIMADO is null) then new.RUTE_CONFIMADO = 'N';
  if (new.RUTE_CERRADO is null) then new.RUTE_CERRADO = 'N';
  if (updating) then
  begin
    if (old.RUTE_ID > 0 and new.RUTE_ID is distinct from old.RUTE_ID) then
      exception E_INVENTARIO 'El rutero ' || old.PREF_PRE || old.RUTE_NUMERO || ' ya está registrado y no puede cambiar de identificación.';
    if (old.RUTE_ID > 0 and old.RUTE_ANULADO = 'S' and new.RUTE_ANULADO is distinct from 'S') then
      exception E_INVENTARIO 'El rutero ' || old.PREF_PRE || old.RUTE_NUMERO || ' está anulado y no puede recuperarse.';
    if (old.RUTE_ID > 0 and old.RUTE_CONFIMADO = 'S' and new.RUTE_CONFIMADO is distinct from 'S') then
      exception E_INVENTARIO 'El rutero ' || old.PREF_PRE || old.RUTE_NUMERO || ' ya está confirmado.';
    if (old.RUTE_ID > 0 and old.RUTE_CERRADO = 'S' and new.RUTE_CERRADO is distinct from 'S') then
      exception E_INVENTARIO 'El rutero ' || old.PREF_PRE || old.RUTE_NUMERO || ' ya está cerrado.';
  end
end^

-- A registered sheet: its insert audit row and its prefix moved past its number.
create or alter trigger RUTERO_AI for RUTERO active after insert position 0 as
begin
  if (new.RUTE_ID > 0) then
    execute procedure REGISTRE_DOCUMENTO(37, new.RUTE_ID, new.PREF_PRE, new.RUTE_NUMERO);
end^

create or alter trigger RUTERO_AU for RUTERO active after update position 0 as
begin
  if (new.RUTE_ID <= 0) then
    exit;
  if (old.RUTE_ID <= 0) then
  begin
    -- A sheet left unsaved registered now (taken up again, or discarded as annulled).
    execute procedure REGISTRE_DOCUMENTO(37, new.RUTE_ID, new.PREF_PRE, new.RUTE_NUMERO);
    exit;
  end
  if (old.RUTE_ANULADO = 'N' and new.RUTE_ANULADO = 'S') then
  begin
    execute procedure GRABE_AUDITORIA(37, new.RUTE_ID, 'A', new.PREF_PRE || new.RUTE_NUMERO);
    exit;
  end
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.RUTE_NUMERO is distinct from old.RUTE_NUMERO) then
    execute procedure AVANCE_PREFIJO(37, new.PREF_PRE, new.RUTE_NUMERO);
  execute procedure GRABE_AUDITORIA(37, new.RUTE_ID, 'U', new.PREF_PRE || new.RUTE_NUMERO);
end^

create or alter trigger RUTERO_AD for RUTERO active after delete position 0 as
begin
  if (old.RUTE_ID > 0) then
    execute procedure GRABE_AUDITORIA(37, old.RUTE_ID, 'D', old.PREF_PRE || old.RUTE_NUMERO);
end^

-- A line of a registered sheet names a live sales invoice that no other live sheet carries (checked
-- again when a draft is registered, its lines following its new id). Drafts are the user's scratch.
create or alter trigger RUTERO_DETALLE_BIU for RUTERO_DETALLE active before insert or update position 0 as
declare OTRO varchar(10);
begin
  if (new.RUTE_ID <= 0) then
    exit;
  if (updating and new.RUTE_ID = old.RUTE_ID and new.RUTD_FACTID = old.RUTD_FACTID) then
    exit;
  if (exists (select 1 from RUTERO where RUTE_ID = new.RUTE_ID and RUTE_ANULADO = 'S')) then
    exit;
  if (not exists (select 1 from FACTURAS where FACT_ID = new.RUTD_FACTID and FACT_ID > 0 and TIDO_COD = 31
                  and FACT_ANULADO = 'N')) then
    exception E_INVENTARIO 'La factura ' || coalesce(new.RUTD_PREF, '') || coalesce(new.RUTD_NUMERO, '') || ' no existe o está anulada.';
  OTRO = null;
  select PREFIJO || NUMERO from RUTERO_DE_FACTURA(new.RUTD_FACTID, new.RUTE_ID) into :OTRO;
  if (OTRO is not null) then
    exception E_INVENTARIO 'La factura ' || coalesce(new.RUTD_PREF, '') || coalesce(new.RUTD_NUMERO, '') || ' ya está en el rutero ' || OTRO || '.';
end^

-- An invoice carried by a live sheet is not annulled while it rides there (the crossings list the
-- sheet as its use).
create or alter trigger FACTURAS_RUTERO_BU for FACTURAS active before update position 10 as
declare OTRO varchar(10);
begin
  if (old.FACT_ANULADO = 'N' and new.FACT_ANULADO = 'S') then
  begin
    OTRO = null;
    select PREFIJO || NUMERO from RUTERO_DE_FACTURA(old.FACT_ID, 0) into :OTRO;
    if (OTRO is not null) then
      exception E_INVENTARIO 'La factura está en el rutero ' || OTRO || ': no puede anularse.';
  end
end^

-- The crossings of the route sheets (CRUCES_DOCUMENTOS calls it): an invoice lists the live sheets that
-- carry it as their "USO"; a sheet lists its invoices as its "ORIGEN".
create or alter procedure CRUCES_RUTEROS (TIPODOC integer, IDDOC integer)
returns (TIPODES integer, NOMTIPO varchar(8), PREFIJO varchar(4), NUMERO varchar(8), FECHA date, ID integer,
         USOORI varchar(6))
as
begin
  if (TIPODOC = 31) then
    for select r.RUTE_ID, r.PREF_PRE, r.RUTE_NUMERO, r.RUTE_FECHA
          from RUTERO_DETALLE d join RUTERO r on r.RUTE_ID = d.RUTE_ID
         where d.RUTD_FACTID = :IDDOC and d.RUTE_ID + 0 > 0 and r.RUTE_ANULADO = 'N'
          into :ID, :PREFIJO, :NUMERO, :FECHA do
    begin
      TIPODES = 37;
      USOORI = 'USO';
      NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 37);
      suspend;
    end
  if (TIPODOC = 37) then
    for select f.FACT_ID, f.PREF_PRE, f.FACT_NUMERO, f.FACT_FECHA
          from RUTERO_DETALLE d join FACTURAS f on f.FACT_ID = d.RUTD_FACTID
         where d.RUTE_ID = :IDDOC and :IDDOC > 0
         order by d.RUTD_ITEM
          into :ID, :PREFIJO, :NUMERO, :FECHA do
    begin
      TIPODES = 31;
      USOORI = 'ORIGEN';
      NOMTIPO = (select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = 31);
      suspend;
    end
end^

set term ; ^
