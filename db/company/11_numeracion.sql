-- Document numbering: the prefixes of each document type with the next number of their series, the
-- users allowed to use a prefix, and the accounting lookups a prefix points to (voucher type,
-- project, cost centre and sub-centre). The accounting area completes those lookups.

create table PREFIJOS (
  TIDO_COD     integer not null,
  PREF_PRE     varchar(4) not null,
  PREF_ACTUAL  varchar(6),
  PREF_AUTO    char(1) default 'S',
  PREF_IVAINC  char(1) default 'N',
  PREF_PROY    varchar(4),
  PREF_CENTRO  varchar(4),
  PREF_SUBC    varchar(4),
  TICO_COD     varchar(3),
  SUCU_ID      integer default 0,
  PREF_ACTIVO  char(1) default 'S',
  PREF_USUARIO varchar(10),
  constraint PK_PREFIJOS primary key (TIDO_COD, PREF_PRE)
);

-- The users allowed to use a prefix; document screens filter their prefixes by it when configured to.
create table PREFIJOS_USUARIO (
  TIDO_COD integer not null,
  PREF_PRE varchar(4) not null,
  USER_COD varchar(10) not null,
  constraint PK_PREFIJOS_USUARIO primary key (TIDO_COD, PREF_PRE, USER_COD),
  constraint FK_PREFIJOS_USUARIO_PREFIJO foreign key (TIDO_COD, PREF_PRE)
    references PREFIJOS (TIDO_COD, PREF_PRE) on update cascade on delete cascade
);

create table TIPO_COMPROBANTE (
  TICO_COD varchar(3) not null,
  TICO_NOM varchar(60),
  constraint PK_TIPO_COMPROBANTE primary key (TICO_COD)
);

create table PROYECTOS (
  PROY_COD varchar(4) not null,
  PROY_NOM varchar(60),
  constraint PK_PROYECTOS primary key (PROY_COD)
);

create table CENTROS (
  PROY_COD varchar(4) not null,
  CENT_COD varchar(4) not null,
  CENT_NOM varchar(60),
  constraint PK_CENTROS primary key (PROY_COD, CENT_COD),
  constraint FK_CENTROS_PROYECTO foreign key (PROY_COD) references PROYECTOS (PROY_COD)
);

create table SUBCENTROS (
  PROY_COD varchar(4) not null,
  CENT_COD varchar(4) not null,
  SUBC_COD varchar(4) not null,
  SUBC_NOM varchar(60),
  constraint PK_SUBCENTROS primary key (PROY_COD, CENT_COD, SUBC_COD),
  constraint FK_SUBCENTROS_CENTRO foreign key (PROY_COD, CENT_COD) references CENTROS (PROY_COD, CENT_COD)
);

set term ^ ;

-- Called by the insert trigger of every document table: when the saved number is at or beyond the
-- next number of its prefix, the prefix moves on to the number after it. A number that is not made
-- of digits, or one after which the series has no six-digit number left, leaves the prefix as it is;
-- so does a prefix whose next number is not made of digits. The numbering is the numbering screen's
-- (INVENTARIO, option 133): the clerk registering a document moves it on through this procedure, as the
-- database's own code (ESCRITURA_INTERNA); the procedure is closed to the users' role.
create or alter procedure AVANCE_PREFIJO (TIPO integer, PREFIJO varchar(10), NUMERO varchar(20))
as
declare variable SIGUIENTE bigint;
declare variable MARCADA boolean;
begin
  if (NUMERO is null) then
    exit;
  NUMERO = trim(NUMERO);
  if (NUMERO not similar to '[0-9]{1,6}') then
    exit;
  SIGUIENTE = cast(NUMERO as bigint) + 1;
  if (SIGUIENTE > 999999) then
    exit;
  MARCADA = TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0);
  if (not MARCADA) then
    execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  update PREFIJOS set PREF_ACTUAL = lpad(cast(:SIGUIENTE as varchar(6)), 6, '0')
   where TIDO_COD = :TIPO and PREF_PRE = :PREFIJO
     and (case when PREF_ACTUAL similar to '[0-9]{1,6}' then cast(PREF_ACTUAL as bigint) end) < :SIGUIENTE;
  if (not MARCADA) then
    execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
end^

-- A document registered (written with its id above 0, or a draft given one): its insert audit row, and
-- its prefix moves past its number.
create or alter procedure REGISTRE_DOCUMENTO (TIPO integer, ID integer, PREFIJO varchar(10), NUMERO varchar(20))
as
begin
  execute procedure GRABE_AUDITORIA(:TIPO, :ID, 'I', :PREFIJO || :NUMERO);
  execute procedure AVANCE_PREFIJO(:TIPO, :PREFIJO, :NUMERO);
end^

set term ; ^
