-- Stock entries (document type 11): goods that come into the company's warehouses. docs/entradas.md
-- tells how an entry reaches the stock ledger and the books, and what annulling or deleting it undoes.

create sequence GEN_ENTRADA;

-- One row per entry. ENTR_ID above 0 is a registered entry; 0 or below is a draft of the user in
-- ENTR_USUARIO (left by an interrupted save or by the inventory import), which the entry screen offers
-- to take up again. Drafts have no effect on stock, numbering or the books.
create table ENTRADAS (
  ENTR_ID         integer not null,
  TIDO_COD        integer default 11 not null,
  PREF_PRE        varchar(4) not null,
  BODE_COD        char(2) not null,
  ENTR_NUMERO     varchar(6) not null,
  ENTR_FECHA      date not null,
  -- The concept, reference and third party's name are what the entry search looks in: their
  -- domains compare without regard to case or accents.
  ENTR_CONC       D_BUSQUEDA_60,
  ENTR_REFER      D_BUSQUEDA_30,
  ENTR_TIPOREF    integer,
  ENTR_IDREF      integer,
  ENTR_IMPTOS     char(1) default 'N',
  ENTR_NOMTERC    D_BUSQUEDA_60,
  TERC_NIT        varchar(20),
  ENTR_ANULADO    char(1) default 'N' not null,
  ENTR_TRANSMIT   char(1) default 'N',
  ENTR_OBS        blob sub_type text,
  NUMOK           char(1) default 'N',
  ENTR_USUARIO    varchar(10),
  ENTR_ORDEN      varchar(60),
  ENTR_ORDENID    integer,
  ENTR_CONSOLIDA  integer,
  constraint PK_ENTRADAS primary key (ENTR_ID),
  constraint CK_ENTRADAS_ANULADO check (ENTR_ANULADO in ('S', 'N'))
);

-- A number is used once per prefix among registered entries (drafts are left out: NULL keys do not
-- collide in a unique index).
create unique index UX_ENTRADAS_NUMERO on ENTRADAS
  computed by (iif(ENTR_ID > 0, PREF_PRE || '-' || ENTR_NUMERO, null));
create index IX_ENTRADAS_FECHA on ENTRADAS (ENTR_FECHA);
create index IX_ENTRADAS_REFERENCIA on ENTRADAS (ENTR_TIPOREF, ENTR_IDREF);

-- The lines go with their entry: a new id reaches them, and deleting the entry deletes them.
create table ENTRADAS_DETALLE (
  ENTR_ID         integer not null,
  ENDE_ITEM       integer not null,
  ENDE_CODBAR     varchar(15),
  ARTI_COD        varchar(15) not null,
  BODE_COD        char(2) not null,
  ENDE_CANT       numeric(18,4) default 0,
  ENDE_UNIDAD     varchar(8),
  ENDE_FACTOR     numeric(18,4) default 1,
  ENDE_COSTO      numeric(15,2) default 0,
  ENDE_DTOPORC    numeric(15,2) default 0,
  ENDE_DTOMONTO   numeric(15,2) default 0,
  ENDE_IVAPORC    numeric(15,2) default 0,
  ENDE_IVAMONTO   numeric(15,2) default 0,
  ENDE_CONSUMO    numeric(15,2) default 0,
  ENDE_TOTAL      numeric(15,2) default 0,
  ENDE_COSTON     numeric(15,2) default 0,
  ENDE_TOTALN     numeric(15,2) default 0,
  ENDE_LOTE       varchar(15),
  LOTE_VENCE      date,
  ENDE_STAND      varchar(15),
  ENDE_DESC       varchar(255),
  ENDE_OBS        blob sub_type text,
  ENDE_ANULADO    char(1) default 'N' not null,
  ENDE_TRANSMIT   char(1) default 'N',
  constraint PK_ENTRADAS_DETALLE primary key (ENTR_ID, ENDE_ITEM),
  constraint FK_ENTRADAS_DETALLE foreign key (ENTR_ID) references ENTRADAS (ENTR_ID)
    on update cascade on delete cascade
);

create index IX_ENTRADAS_DETALLE_ARTI on ENTRADAS_DETALLE (ARTI_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_ENTRADA
returns (ID integer)
as
begin
  ID = gen_id(GEN_ENTRADA, 1);
end^

set term ; ^
