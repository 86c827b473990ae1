-- The home deliveries of sales documents (docs/entregas_documentos.md): the deliverers, the assignment
-- of a deliverer to a document and its delivery, the list the delivery monitor shows, and the reversal
-- of an assignment.
--
-- A sales document goes out by home delivery when it names where to dispatch it (FACT_DESPACHO,
-- REVT_DESPACHO, PEDI_DESPACHO: "Despachar a") or when a deliverer was assigned to it. The suite's
-- point of sale keeps the deliverers and writes the assignments and deliveries; this program only reads
-- them and reverses an assignment (ANULE_ENTREGA_DOCUMENTO, FACTURACION 22).

-- ---------------------------------------------------------------------------------------------------
-- The tables.

-- The people who take the documents to the customers. PTVT_ID: the point of sale they serve (0 every
-- one).
create table ENTREGADORES (
  ENTG_ID      integer not null,
  ENTG_NOMBRE  varchar(60) not null,
  TERC_NIT     varchar(20),
  ENTG_TEL     varchar(40),
  PTVT_ID      integer default 0,
  ENTG_ACTIVO  char(1) default 'S' not null,
  constraint PK_ENTREGADORES primary key (ENTG_ID),
  constraint CK_ENTREGADORES_ACTIVO check (ENTG_ACTIVO in ('S', 'N'))
);

-- One row per document assigned to a deliverer (type 31 invoice, 32 remission, 34 order): when it was
-- assigned (ENDO_FECHAA, ENDO_HORAA), when it was delivered (ENDO_FECHAE, ENDO_HORAE, empty until
-- then) and what the deliverer noted. Reversing the assignment deletes the row: the document is
-- listed again as waiting for a deliverer.
create table ENTREGA_DOCUMENTOS (
  TIDO_COD      integer not null,
  ENDO_IDDOC    integer not null,
  ENTG_ID       integer not null,
  ENDO_FECHAA   date not null,
  ENDO_HORAA    time not null,
  ENDO_FECHAE   date,
  ENDO_HORAE    time,
  ENDO_OBS      varchar(255),
  ENDO_USUARIO  varchar(10),
  constraint PK_ENTREGA_DOCUMENTOS primary key (TIDO_COD, ENDO_IDDOC),
  constraint FK_ENTREGA_DOC_ENTREGADOR foreign key (ENTG_ID) references ENTREGADORES (ENTG_ID)
    on update cascade,
  constraint CK_ENTREGA_DOCUMENTOS_TIPO check (TIDO_COD in (31, 32, 34))
);

create index IX_ENTREGA_DOC_ENTREGADOR on ENTREGA_DOCUMENTOS (ENTG_ID);

-- ---------------------------------------------------------------------------------------------------
-- The procedures.

set term ^ ;

-- The home deliveries of the live, registered invoices, remissions and orders dated from DESDE to
-- HASTA: invoices first, then remissions, then orders, each in date and id order. Per document:
--   TIPODOC      "FACTVENT", "REMICLIE" or "PEDIDO"; IDDOC its id; PREF, NUMERO; FECDOC its date
--   NOMBRE       the customer's name on the document; CONTACTO the customer's contact
--   DIRECCION, CIUDAD, DISTRITO, ZONA  where it goes: the customer branch the document names, else the
--                customer's delivery address (or its own address), its city, district and zone name
--   INSTRUC      what the document says of the dispatch, else the customer's instructions
--   HORAREG      when it was registered (its first insert audit row)
--   FECHAA, HORAASI, ENCARGADO  the assignment and its deliverer (empty: not assigned)
--   FECHAE, HORAENT, OBSERVA    the delivery and the deliverer's notes
--   ITEMS        its lines other than text lines; MONTO its total; PTVT its point of sale (0: none)
create or alter procedure ENTREGAS_VENTAS (DESDE date, HASTA date)
returns (
  TIPODOC    varchar(8),
  IDDOC      integer,
  PREF       varchar(4),
  NUMERO     varchar(8),
  DIRECCION  varchar(60),
  CIUDAD     varchar(40),
  DISTRITO   varchar(60),
  ZONA       varchar(60),
  HORAREG    time,
  HORAASI    time,
  ITEMS      integer,
  MONTO      numeric(15,2),
  ENCARGADO  varchar(60),
  INSTRUC    varchar(255),
  OBSERVA    varchar(255),
  PTVT       integer,
  FECDOC     date,
  NOMBRE     varchar(60),
  CONTACTO   varchar(60),
  FECHAA     date,
  FECHAE     date,
  HORAENT    time)
as
declare TIPO integer;
declare NIT varchar(20);
declare SUCURSAL varchar(10);
declare DESPACHO varchar(255);
declare procedure DESTINO (TIPO integer, ID integer, NIT varchar(20), SUCURSAL varchar(10), DESPACHO varchar(255))
returns (DIRECCION varchar(60), CIUDAD varchar(40), DISTRITO varchar(60), ZONA varchar(60), CONTACTO varchar(60),
         INSTRUC varchar(255), HORAREG time, FECHAA date, HORAASI time, FECHAE date, HORAENT time, ENCARGADO varchar(60),
         OBSERVA varchar(255))
as
declare HALLADA integer;
declare ZONA_ID varchar(3);
declare DIRECCION_CLIENTE varchar(60);
declare CIUDAD_CLIENTE varchar(40);
declare DISTRITO_CLIENTE varchar(60);
declare ZONA_CLIENTE varchar(3);
begin
  -- The customer branch the document names, else the customer.
  HALLADA = 0;
  if (coalesce(SUCURSAL, '') <> '') then
    select 1, s.CLSU_DIR, s.CLSU_CIUDAD, s.CLSU_BARRIO, s.ZONA_ID
      from CLIENTE_SUCURSALES s where s.TERC_NIT = :NIT and s.CLCU_COD = :SUCURSAL
      into :HALLADA, :DIRECCION, :CIUDAD, :DISTRITO, :ZONA_ID;
  select coalesce(nullif(trim(c.CLIE_DIRE), ''), t.TERC_DIR), t.TERC_CIU,
         coalesce(nullif(trim(c.CLIE_BARRIOE), ''), nullif(trim(c.CLIE_BARRIO), ''), t.TERC_BARRIO),
         c.ZONA_ID, t.TERC_CONTACTO, c.CLIE_INSTRUCCIONES
    from TERCEROS t left join CLIENTES c on c.TERC_NIT = t.TERC_NIT
    where t.TERC_NIT = :NIT
    into :DIRECCION_CLIENTE, :CIUDAD_CLIENTE, :DISTRITO_CLIENTE, :ZONA_CLIENTE, :CONTACTO, :INSTRUC;
  if (HALLADA = 0 or coalesce(trim(DIRECCION), '') = '') then
  begin
    DIRECCION = DIRECCION_CLIENTE;
    CIUDAD = coalesce(nullif(trim(CIUDAD), ''), CIUDAD_CLIENTE);
    DISTRITO = coalesce(nullif(trim(DISTRITO), ''), DISTRITO_CLIENTE);
  end
  ZONA_ID = coalesce(nullif(trim(ZONA_ID), ''), ZONA_CLIENTE);
  ZONA = (select ZONA_NOM from ZONAS where ZONA_ID = :ZONA_ID);
  if (coalesce(trim(DESPACHO), '') <> '') then
    INSTRUC = DESPACHO;
  HORAREG = (select first 1 AUDI_HORA from AUDITORIA
               where TIDO_COD = :TIPO and AUDI_IDDOC = :ID and AUDI_OPER = 'I' order by AUDI_ID);
  select e.ENDO_FECHAA, e.ENDO_HORAA, e.ENDO_FECHAE, e.ENDO_HORAE, d.ENTG_NOMBRE, e.ENDO_OBS
    from ENTREGA_DOCUMENTOS e left join ENTREGADORES d on d.ENTG_ID = e.ENTG_ID
    where e.TIDO_COD = :TIPO and e.ENDO_IDDOC = :ID
    into :FECHAA, :HORAASI, :FECHAE, :HORAENT, :ENCARGADO, :OBSERVA;
end
begin
  -- Invoices.
  TIPODOC = 'FACTVENT';
  TIPO = 31;
  for select f.FACT_ID, f.PREF_PRE, f.FACT_NUMERO, f.FACT_FECHA, f.TERC_NIT, f.FACT_SUCURSAL, f.FACT_NOMCLIENTE,
             f.FACT_DESPACHO, f.FACT_TOTAL, coalesce(f.PTVT_ID, 0)
        from FACTURAS f
        where f.FACT_FECHA between :DESDE and :HASTA and f.FACT_ID > 0 and f.FACT_ANULADO = 'N'
          and (coalesce(trim(f.FACT_DESPACHO), '') <> ''
               or exists (select 1 from ENTREGA_DOCUMENTOS e where e.TIDO_COD = 31 and e.ENDO_IDDOC = f.FACT_ID))
        order by f.FACT_FECHA, f.FACT_ID
        into :IDDOC, :PREF, :NUMERO, :FECDOC, :NIT, :SUCURSAL, :NOMBRE, :DESPACHO, :MONTO, :PTVT
  do
  begin
    ITEMS = (select count(*) from FACTURAS_DETALLE where FACT_ID = :IDDOC and coalesce(FADE_REFERENCIA, '') <> '.t');
    execute procedure DESTINO(:TIPO, :IDDOC, :NIT, :SUCURSAL, :DESPACHO)
      returning_values :DIRECCION, :CIUDAD, :DISTRITO, :ZONA, :CONTACTO, :INSTRUC, :HORAREG, :FECHAA, :HORAASI, :FECHAE,
                       :HORAENT, :ENCARGADO, :OBSERVA;
    suspend;
  end

  -- Remissions.
  TIPODOC = 'REMICLIE';
  TIPO = 32;
  for select r.REVT_ID, r.PREF_PRE, r.REVT_NUMERO, r.REVT_FECHA, r.TERC_NIT, r.REVT_SUCURSAL,
             coalesce(nullif(trim(r.REVT_NOMCLI), ''), r.REVT_NOMTERC), r.REVT_DESPACHO, r.REVT_TOTAL, coalesce(r.PTVT_ID, 0)
        from REMISIONES_VENTA r
        where r.REVT_FECHA between :DESDE and :HASTA and r.REVT_ID > 0 and r.REVT_ANULADO = 'N'
          and (coalesce(trim(r.REVT_DESPACHO), '') <> ''
               or exists (select 1 from ENTREGA_DOCUMENTOS e where e.TIDO_COD = 32 and e.ENDO_IDDOC = r.REVT_ID))
        order by r.REVT_FECHA, r.REVT_ID
        into :IDDOC, :PREF, :NUMERO, :FECDOC, :NIT, :SUCURSAL, :NOMBRE, :DESPACHO, :MONTO, :PTVT
  do
  begin
    ITEMS = (select count(*) from REMISIONES_VENTA_DETALLE where REVT_ID = :IDDOC and coalesce(RVDE_REFERENCIA, '') <> '.t');
    execute procedure DESTINO(:TIPO, :IDDOC, :NIT, :SUCURSAL, :DESPACHO)
      returning_values :DIRECCION, :CIUDAD, :DISTRITO, :ZONA, :CONTACTO, :INSTRUC, :HORAREG, :FECHAA, :HORAASI, :FECHAE,
                       :HORAENT, :ENCARGADO, :OBSERVA;
    suspend;
  end

  -- Customer orders.
  TIPODOC = 'PEDIDO';
  TIPO = 34;
  for select p.PEDI_ID, p.PREF_PRE, p.PEDI_NUMERO, p.PEDI_FECHA, p.TERC_NIT, p.PEDI_SUCURSAL,
             coalesce(nullif(trim(p.PEDI_NOMCLI), ''), p.PEDI_NOMTERC), p.PEDI_DESPACHO, p.PEDI_TOTAL, coalesce(p.PTVT_ID, 0)
        from PEDIDOS p
        where p.PEDI_FECHA between :DESDE and :HASTA and p.PEDI_ID > 0 and p.PEDI_ANULADO = 'N'
          and (coalesce(trim(p.PEDI_DESPACHO), '') <> ''
               or exists (select 1 from ENTREGA_DOCUMENTOS e where e.TIDO_COD = 34 and e.ENDO_IDDOC = p.PEDI_ID))
        order by p.PEDI_FECHA, p.PEDI_ID
        into :IDDOC, :PREF, :NUMERO, :FECDOC, :NIT, :SUCURSAL, :NOMBRE, :DESPACHO, :MONTO, :PTVT
  do
  begin
    ITEMS = (select count(*) from PEDIDOS_DETALLE where PEDI_ID = :IDDOC and coalesce(PEDE_REFERENCIA, '') <> '.t');
    execute procedure DESTINO(:TIPO, :IDDOC, :NIT, :SUCURSAL, :DESPACHO)
      returning_values :DIRECCION, :CIUDAD, :DISTRITO, :ZONA, :CONTACTO, :INSTRUC, :HORAREG, :FECHAA, :HORAASI, :FECHAE,
                       :HORAENT, :ENCARGADO, :OBSERVA;
    suspend;
  end
end^

-- Reverses the assignment of a deliverer to a document (type 31, 32 or 34; any other type has no
-- assignment and nothing is done): its row goes, delivered or not. FACTURACION 22.
create or alter procedure ANULE_ENTREGA_DOCUMENTO (TIPO integer, IDDOC integer)
as
begin
  if (not ACCESO_PERMITIDO('FACTURACION', 22)) then
    exception E_ACCESO;
  if (TIPO in (31, 32, 34)) then
    delete from ENTREGA_DOCUMENTOS where TIDO_COD = :TIPO and ENDO_IDDOC = :IDDOC;
end^

set term ; ^
