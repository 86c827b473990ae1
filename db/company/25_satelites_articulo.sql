-- The satellites of the item card: equivalent items, attached documents, the item's accounts in both
-- charts, the components of a product with its assembly steps and the line numbers of the item's
-- reminders. The suppliers of an item are listed by 33_proveedores_articulo.sql, after the suppliers.
--
-- Line numbers within an item (reminders, equivalences, documents, components, assembly steps): the
-- screen proposes the next one; when the number sent is empty, 0 or already taken (another user saved
-- a line of the same item meanwhile, or a document screen sends 1 every time), the database gives the
-- one after the highest of the item, so two users never store two lines under one number.

-- Items that can replace an item. An item is never its own equivalence.
create table ARTICULO_EQUIVALENCIA (
  ARTI_COD       varchar(15) not null,
  AREQ_ITEM      integer not null,
  AREQ_EQUIVALE  varchar(15),
  constraint PK_ARTICULO_EQUIVALENCIA primary key (ARTI_COD, AREQ_ITEM),
  constraint FK_ARTICULO_EQUIVALENCIA_ART foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade,
  constraint CK_ARTICULO_EQUIVALENCIA_MISMO check (AREQ_EQUIVALE is null or AREQ_EQUIVALE <> ARTI_COD)
);

-- PDF files kept with an item.
create table ARTICULO_DOCUMENTOS (
  ARTI_COD      varchar(15) not null,
  ARDO_ITEM     integer not null,
  ARDO_NOMBRE   varchar(255),
  ARDO_ARCHIVO  blob sub_type binary,
  constraint PK_ARTICULO_DOCUMENTOS primary key (ARTI_COD, ARDO_ITEM),
  constraint FK_ARTICULO_DOCUMENTOS_ART foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade
);

-- The accounts of an item in the local chart: what the postings use for the item before its family,
-- group or VAT rate.
create table CONTABIL_ARTICULO (
  ARTI_COD         varchar(15) not null,
  COAR_CTAINV      varchar(20),
  COAR_CTAIVAC     varchar(20),
  COAR_CTAVNT      varchar(20),
  COAR_CTAIVAV     varchar(20),
  COAR_CTACOS      varchar(20),
  COAR_CTACONS     varchar(20),
  COAR_CTADEV      varchar(20),
  COAR_CTACOMP     varchar(20),
  COAR_CTAIVADV    varchar(20),
  COAR_CTAIVADC    varchar(20),
  COAR_CTARTFTE    varchar(20),
  COAR_CTARTFTEV   varchar(20),
  COAR_RTFTE       numeric(15,4) default 0,
  COAR_RTBASE      numeric(15,2) default 0,
  COAR_CTARTICA    varchar(20),
  COAR_CTARTICAV   varchar(20),
  COAR_CTAFOMENTO  varchar(20),
  COAR_CTAIVADEC   varchar(20),
  constraint PK_CONTABIL_ARTICULO primary key (ARTI_COD),
  constraint FK_CONTABIL_ARTICULO_ART foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade
);

-- The same accounts in the NIIF chart.
create table CONTABIL_ARTICULO_NIIF (
  ARTI_COD         varchar(15) not null,
  COAR_CTAINV      varchar(20),
  COAR_CTAIVAC     varchar(20),
  COAR_CTAVNT      varchar(20),
  COAR_CTAIVAV     varchar(20),
  COAR_CTACOS      varchar(20),
  COAR_CTACONS     varchar(20),
  COAR_CTADEV      varchar(20),
  COAR_CTACOMP     varchar(20),
  COAR_CTAIVADV    varchar(20),
  COAR_CTAIVADC    varchar(20),
  COAR_CTARTFTE    varchar(20),
  COAR_CTARTFTEV   varchar(20),
  COAR_RTFTE       numeric(15,4) default 0,
  COAR_RTBASE      numeric(15,2) default 0,
  COAR_CTARTICA    varchar(20),
  COAR_CTARTICAV   varchar(20),
  COAR_CTAFOMENTO  varchar(20),
  COAR_RTICA       numeric(15,4),
  COAR_CTARTCREE   varchar(20),
  COAR_RTCREE      numeric(15,4),
  constraint PK_CONTABIL_ARTICULO_NIIF primary key (ARTI_COD),
  constraint FK_CONTABIL_ARTICULO_NIIF_ART foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade
);

-- The components of a product: what one unit of it is made of. ARPR_CODBAR keeps what the user typed
-- (the item's code or one of its bar codes), ARPR_COMP the item it names.
create table ARTICULOS_PRODUCTO (
  ARTI_COD     varchar(15) not null,
  ARPR_ITEM    integer not null,
  ARPR_CODBAR  varchar(15),
  ARPR_COMP    varchar(15),
  ARPR_CANT    numeric(15,4),
  ARPR_UNIDAD  varchar(8) not null,
  ARPR_PORC    numeric(15,4),
  ARPR_MERMA   numeric(15,4),
  constraint PK_ARTICULOS_PRODUCTO primary key (ARTI_COD, ARPR_ITEM),
  constraint FK_ARTICULOS_PRODUCTO_ART foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade,
  constraint FK_ARTICULOS_PRODUCTO_COMP foreign key (ARPR_COMP) references ARTICULO (ARTI_COD)
    on update cascade
);

create index IX_ARTICULOS_PRODUCTO_COMP on ARTICULOS_PRODUCTO (ARPR_COMP);

-- The set-up steps of a product's assembly with their minutes.
create table PRODUCTO_MONTAJE (
  ARTI_COD      varchar(15) not null,
  PRMO_ITEM     integer not null,
  PRMO_PROCESO  varchar(60),
  PRMO_MINUTOS  smallint,
  constraint PK_PRODUCTO_MONTAJE primary key (ARTI_COD, PRMO_ITEM),
  constraint FK_PRODUCTO_MONTAJE_ART foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade
);

set term ^ ;

create or alter trigger ARTICULO_ALERTAS_BI for ARTICULO_ALERTAS active before insert position 0 as
begin
  if (coalesce(new.ARTI_ITEM, 0) <= 0 or
      exists (select 1 from ARTICULO_ALERTAS where ARTI_COD = new.ARTI_COD and ARTI_ITEM = new.ARTI_ITEM)) then
    new.ARTI_ITEM = coalesce((select max(ARTI_ITEM) from ARTICULO_ALERTAS where ARTI_COD = new.ARTI_COD), 0) + 1;
end^

create or alter trigger ARTICULO_EQUIVALENCIA_BI for ARTICULO_EQUIVALENCIA active before insert position 0 as
begin
  if (coalesce(new.AREQ_ITEM, 0) <= 0 or
      exists (select 1 from ARTICULO_EQUIVALENCIA where ARTI_COD = new.ARTI_COD and AREQ_ITEM = new.AREQ_ITEM)) then
    new.AREQ_ITEM = coalesce((select max(AREQ_ITEM) from ARTICULO_EQUIVALENCIA where ARTI_COD = new.ARTI_COD), 0) + 1;
end^

create or alter trigger ARTICULO_DOCUMENTOS_BI for ARTICULO_DOCUMENTOS active before insert position 0 as
begin
  if (coalesce(new.ARDO_ITEM, 0) <= 0 or
      exists (select 1 from ARTICULO_DOCUMENTOS where ARTI_COD = new.ARTI_COD and ARDO_ITEM = new.ARDO_ITEM)) then
    new.ARDO_ITEM = coalesce((select max(ARDO_ITEM) from ARTICULO_DOCUMENTOS where ARTI_COD = new.ARTI_COD), 0) + 1;
end^

create or alter trigger ARTICULOS_PRODUCTO_BI for ARTICULOS_PRODUCTO active before insert position 0 as
begin
  if (coalesce(new.ARPR_ITEM, 0) <= 0 or
      exists (select 1 from ARTICULOS_PRODUCTO where ARTI_COD = new.ARTI_COD and ARPR_ITEM = new.ARPR_ITEM)) then
    new.ARPR_ITEM = coalesce((select max(ARPR_ITEM) from ARTICULOS_PRODUCTO where ARTI_COD = new.ARTI_COD), 0) + 1;
end^

create or alter trigger PRODUCTO_MONTAJE_BI for PRODUCTO_MONTAJE active before insert position 0 as
begin
  if (coalesce(new.PRMO_ITEM, 0) <= 0 or
      exists (select 1 from PRODUCTO_MONTAJE where ARTI_COD = new.ARTI_COD and PRMO_ITEM = new.PRMO_ITEM)) then
    new.PRMO_ITEM = coalesce((select max(PRMO_ITEM) from PRODUCTO_MONTAJE where ARTI_COD = new.ARTI_COD), 0) + 1;
end^

set term ; ^
