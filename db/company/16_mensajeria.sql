-- Collaboration between the users of a company: instant messages (MENSAJERIA) with their history,
-- the user's mail account (columns of USUARIO), the message templates of e-mails
-- (REPORTES_MENSAJE), the customer-relationship events that record a sent e-mail (CRM_EVENTOS) and
-- the notes attached to any document (NOTAS_DOCUMENTO with their types TIPO_NOTADOC).
--
-- The e-mail addresses of a third party (CORREOS_TERCERO) and the crossings of documents
-- (CRUCES_DOCUMENTOS) read the third parties and the entries: they stand in 59_cruces_documentos.sql,
-- after those tables.

-- --- messages between users ---------------------------------------------------------------------

create table MENSAJERIA (
  MENS_ID         integer not null,
  MENS_AUTOR      varchar(10),
  MENS_DESTINO    varchar(10) not null,
  MENS_MENSAJE    varchar(255),
  MENS_NIVEL      smallint default 3 not null,
  MENS_FECHA      date,
  MENS_HORA       time,
  MENS_LEIDO      char(1) default 'N' not null,
  MENS_FECLEIDO   date,
  MENS_HORALEIDO  time,
  MENS_RESPUESTA  integer default 0,
  constraint PK_MENSAJERIA primary key (MENS_ID),
  constraint CK_MENSAJERIA_NIVEL check (MENS_NIVEL in (1, 2, 3)),
  constraint CK_MENSAJERIA_LEIDO check (MENS_LEIDO in ('S', 'N'))
);

-- The main window asks every ten seconds for the unread messages of its user: one indexed lookup.
create index IX_MENSAJERIA_DESTINO on MENSAJERIA (MENS_DESTINO, MENS_LEIDO);
create index IX_MENSAJERIA_AUTOR on MENSAJERIA (MENS_AUTOR);

create sequence GEN_MENSAJERIA;

set term ^ ;

-- A new message gets its id, its sender (the user of the session: nobody writes in another's name),
-- its date and time from the database. Only the owner's own scripts (demo rows, moves of data) may
-- bring a sender and a date of their own.
create or alter trigger MENSAJERIA_BI for MENSAJERIA
active before insert position 0
as
begin
  if (new.MENS_ID is null or new.MENS_ID <= 0) then
  begin
    new.MENS_ID = gen_id(GEN_MENSAJERIA, 1);
    while (exists (select 1 from MENSAJERIA where MENS_ID = new.MENS_ID)) do
      new.MENS_ID = gen_id(GEN_MENSAJERIA, 1);
  end
  if (not SESION_DEL_DUENO() or new.MENS_AUTOR is null) then
    select USUARIO from USUARIO_SESION into new.MENS_AUTOR;
  if (not SESION_DEL_DUENO() or new.MENS_FECHA is null) then
  begin
    new.MENS_FECHA = current_date;
    new.MENS_HORA = cast(current_time as time);
  end
  if (new.MENS_LEIDO is null) then
    new.MENS_LEIDO = 'N';
  if (new.MENS_RESPUESTA is null) then
    new.MENS_RESPUESTA = 0;
end^

-- Marking a message read keeps when it was read.
create or alter trigger MENSAJERIA_BU for MENSAJERIA
active before update position 0
as
begin
  if (new.MENS_LEIDO = 'S' and old.MENS_LEIDO is distinct from 'S') then
  begin
    new.MENS_FECLEIDO = current_date;
    new.MENS_HORALEIDO = cast(current_time as time);
  end
end^

-- The messages of a user, sent ("S") and received ("E"), with the other user in REMITE. A user is
-- answered only about themselves (USUARIO_SESION): asked for another user it lists nothing. The
-- database's owner, who reads the table anyway, may ask for anyone.
create or alter procedure HISTORIA_MENSAJES (USUARIO varchar(10))
returns (ID integer, EOS char(1), FECHA date, HORA time, REMITE varchar(10), MENSAJE varchar(255), LEIDO char(1))
as
declare variable SESION varchar(10);
begin
  if (not SESION_DEL_DUENO()) then
  begin
    select USUARIO from USUARIO_SESION into :SESION;
    if (USUARIO is distinct from SESION) then
      exit;
  end
  for select MENS_ID, MENS_FECHA, MENS_HORA, MENS_DESTINO, MENS_MENSAJE, MENS_LEIDO
      from MENSAJERIA where MENS_AUTOR = :USUARIO
      into :ID, :FECHA, :HORA, :REMITE, :MENSAJE, :LEIDO do
  begin
    EOS = 'S';
    suspend;
  end
  for select MENS_ID, MENS_FECHA, MENS_HORA, MENS_AUTOR, MENS_MENSAJE, MENS_LEIDO
      from MENSAJERIA where MENS_DESTINO = :USUARIO
      into :ID, :FECHA, :HORA, :REMITE, :MENSAJE, :LEIDO do
  begin
    EOS = 'E';
    suspend;
  end
end^

-- Marks read a message received by the session's user; a message of anyone else is left as it is.
-- The users' role cannot update MENSAJERIA: this is the only way to mark a message read.
create or alter procedure MARQUE_MENSAJE_LEIDO (ID integer)
as
declare variable SESION varchar(10);
begin
  select USUARIO from USUARIO_SESION into :SESION;
  update MENSAJERIA set MENS_LEIDO = 'S'
   where MENS_ID = :ID and MENS_DESTINO = :SESION and MENS_LEIDO = 'N';
end^

set term ; ^

-- What a user reads of the messages: those sent to or by the session's user. The users' role reads
-- this view and never the table (derechos.conf); the unread poll asks it by recipient, on the
-- index IX_MENSAJERIA_DESTINO.
create or alter view MENSAJES_USUARIO (MENS_ID, MENS_AUTOR, MENS_DESTINO, MENS_MENSAJE, MENS_NIVEL, MENS_FECHA,
                                       MENS_HORA, MENS_LEIDO, MENS_FECLEIDO, MENS_HORALEIDO, MENS_RESPUESTA) as
  select m.MENS_ID, m.MENS_AUTOR, m.MENS_DESTINO, m.MENS_MENSAJE, m.MENS_NIVEL, m.MENS_FECHA, m.MENS_HORA,
         m.MENS_LEIDO, m.MENS_FECLEIDO, m.MENS_HORALEIDO, m.MENS_RESPUESTA
    from MENSAJERIA m
   where m.MENS_DESTINO = (select USUARIO from USUARIO_SESION)
      or m.MENS_AUTOR = (select USUARIO from USUARIO_SESION);

-- --- e-mail -------------------------------------------------------------------------------------

-- The user's mail account: the sender's address (USER_EMAIL, in 10_shell.sql), the server and the
-- login. The password is never kept here: it lives in the user's stored secrets. USER_MAILPASS
-- exists only for the other modules of the suite that know the column; this program leaves it empty.
alter table USUARIO add USER_MAILSERVER varchar(100);
alter table USUARIO add USER_MAILUSER varchar(100);
alter table USUARIO add USER_MAILPASS varchar(100);

-- The texts an e-mail starts from.
create table REPORTES_MENSAJE (
  REPM_ID       integer not null,
  REPM_NOMBRE   varchar(60),
  REPM_MENSAJE  blob sub_type text,
  constraint PK_REPORTES_MENSAJE primary key (REPM_ID)
);

-- Contacts with customers and suppliers: an e-mail sent from the program is event 906.
create table CRM_EVENTOS (
  CREV_ID         integer not null,
  CREV_TIPO       integer not null,
  CREV_ORIGEN     integer default 0,
  CREV_FECHA      date,
  CREV_HORA       time,
  CREV_MOTIVO     integer,
  CREV_ASESOR     varchar(10),
  CREV_VALOR      numeric(18,4) default 0,
  CREV_EXPLICA    varchar(255),
  CREV_OBS        blob sub_type text,
  CREV_ACTIVIDAD  integer default 0,
  CRCL_NIT        varchar(20),
  CREV_ANULADO    char(1) default 'N' not null,
  CREV_USUARIO    varchar(10),
  constraint PK_CRM_EVENTOS primary key (CREV_ID),
  constraint CK_CRM_EVENTOS_ANULADO check (CREV_ANULADO in ('S', 'N'))
);

create index IX_CRM_EVENTOS_NIT on CRM_EVENTOS (CRCL_NIT, CREV_FECHA);

create sequence GEN_CRM_EVENTOS;

set term ^ ;

create or alter trigger CRM_EVENTOS_BI for CRM_EVENTOS
active before insert position 0
as
begin
  if (new.CREV_ID is null or new.CREV_ID <= 0) then
  begin
    new.CREV_ID = gen_id(GEN_CRM_EVENTOS, 1);
    while (exists (select 1 from CRM_EVENTOS where CREV_ID = new.CREV_ID)) do
      new.CREV_ID = gen_id(GEN_CRM_EVENTOS, 1);
  end
  select USUARIO from USUARIO_SESION into new.CREV_USUARIO;
end^

set term ; ^

-- --- notes attached to documents ----------------------------------------------------------------

create table TIPO_NOTADOC (
  TIND_ID       integer not null,
  TIND_NOMBRE   varchar(60),
  TIND_INTERNO  char(1) default 'N' not null,
  constraint PK_TIPO_NOTADOC primary key (TIND_ID),
  constraint CK_TIPO_NOTADOC_INTERNO check (TIND_INTERNO in ('S', 'N'))
);

-- A note of a document (TIDO_COD, NODO_IDDOC): a type, a short and a long text, and an attached PDF
-- (NODO_ARCHIVO, the file's content; NODO_IMAGEN, where it was taken from).
create table NOTAS_DOCUMENTO (
  NODO_ID       integer not null,
  TIDO_COD      integer not null,
  NODO_IDDOC    integer not null,
  NODO_TIPO     integer,
  NODO_FECHA    date,
  NODO_USER     varchar(10),
  NODO_RESUMEN  varchar(60),
  NODO_TEXTO    blob sub_type text,
  NODO_IMAGEN   varchar(250),
  NODO_ARCHIVO  blob sub_type binary,
  constraint PK_NOTAS_DOCUMENTO primary key (NODO_ID),
  constraint FK_NOTAS_DOCUMENTO_TIPO foreign key (NODO_TIPO) references TIPO_NOTADOC (TIND_ID)
);

create index IX_NOTAS_DOCUMENTO_DOC on NOTAS_DOCUMENTO (TIDO_COD, NODO_IDDOC);

create sequence GEN_NOTAS_DOCUMENTO;

set term ^ ;

-- The id of a new note: the next value of the sequence that no note has yet.
create or alter procedure CAMBIE_IDNOTADOC
returns (ID integer)
as
begin
  ID = gen_id(GEN_NOTAS_DOCUMENTO, 1);
  while (exists (select 1 from NOTAS_DOCUMENTO where NODO_ID = :ID)) do
    ID = gen_id(GEN_NOTAS_DOCUMENTO, 1);
end^

-- The notes of a document, oldest first. Besides the columns the notes screen lists, the type's id
-- (IDTIPO) and the note's id (IDNOTA).
create or alter procedure BUSQUEDA_NOTASDOC (TIPO integer, ID integer)
returns (USUARIO varchar(10), FECHA date, TIPONOTA varchar(60), RESUMEN varchar(60), TEXTO blob sub_type text,
         IMAGEN blob sub_type binary, IDTIPO integer, IDNOTA integer)
as
begin
  for select n.NODO_USER, n.NODO_FECHA, t.TIND_NOMBRE, n.NODO_RESUMEN, n.NODO_TEXTO, n.NODO_ARCHIVO, n.NODO_TIPO, n.NODO_ID
      from NOTAS_DOCUMENTO n left join TIPO_NOTADOC t on t.TIND_ID = n.NODO_TIPO
      where n.TIDO_COD = :TIPO and n.NODO_IDDOC = :ID
      order by n.NODO_ID
      into :USUARIO, :FECHA, :TIPONOTA, :RESUMEN, :TEXTO, :IMAGEN, :IDTIPO, :IDNOTA do
    suspend;
end^

set term ; ^
