-- Company database: the shell's shared tables (configuration, field names, audit rows, annulment
-- reasons, document types, users and branches of the company, revision of the schema).

create table REVISION (
  REVI_FECHA date not null
);

create table CONFIGURACION (
  CONF_MODULO    varchar(30) not null,
  CONF_CATEGORIA varchar(60) not null,
  CONF_PROPIEDAD varchar(100) not null,
  CONF_VALOR     varchar(100),
  constraint PK_CONFIGURACION primary key (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)
);

create table NOMBRES_CAMPOS (
  NOMBRE      varchar(30) not null,
  DESCRIPCION varchar(50),
  constraint PK_NOMBRES_CAMPOS primary key (NOMBRE)
);

create table SUCURSALES (
  SUCU_ID         integer not null,
  SUCU_NOMBRE     varchar(60),
  SUCU_DIRECCION  varchar(140),
  SUCU_TELEFONOS  varchar(140),
  SUCU_CIERREINV  date,
  SUCU_CIERREADM  date,
  constraint PK_SUCURSALES primary key (SUCU_ID)
);

alter table SUCURSALES add SUCU_CIERREINV date;
alter table SUCURSALES add SUCU_CIERREADM date;

create table USUARIO (
  USER_COD     varchar(10) not null,
  USER_ANOCNT  char(4),
  USER_PERCNT  integer,
  SUCU_ID      integer default 0,
  USER_EMAIL   varchar(100),
  USER_TEL     varchar(40),
  constraint PK_USUARIO primary key (USER_COD)
);

create table MOTIVO_ANULACION (
  MOAN_ID  integer not null,
  MOAN_NOM varchar(60),
  constraint PK_MOTIVO_ANULACION primary key (MOAN_ID)
);

create table TIPO_DOCUMENTO (
  TIDO_COD      integer not null,
  TIDO_NOMCORTO varchar(8),
  TIDO_NOMLARGO varchar(30),
  TIDO_MODULO   varchar(20),
  TIDO_INVE     char(1) default 'N',
  TIDO_CART     char(1) default 'N',
  TIDO_CXP      char(1) default 'N',
  TIDO_CAJA     char(1) default 'N',
  TIDO_BCOS     char(1) default 'N',
  constraint PK_TIPO_DOCUMENTO primary key (TIDO_COD)
);

create sequence GEN_AUDITORIA;

create table AUDITORIA (
  AUDI_ID      bigint not null,
  TIDO_COD     integer not null,
  AUDI_IDDOC   integer not null,
  AUDI_OPER    char(1) not null,
  AUDI_COD     varchar(20),
  AUDI_FECHA   date,
  AUDI_HORA    time,
  AUDI_USUARIO varchar(10),
  AUDI_RAZON   varchar(250),
  AUDI_MOTIVO  integer,
  constraint PK_AUDITORIA primary key (AUDI_ID)
);

create index IX_AUDITORIA_DOC on AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER);

-- The transaction that wrote an audit row: the reason of an annulment is taken only inside it.
alter table AUDITORIA add AUDI_TRANSACCION bigint;

-- An administrator of the company passes every access check of the database's own procedures (the
-- program's check reads the general database; the company database cannot). Kept by the
-- administrators' tools like the rest of the table: the users' role only reads it.
alter table USUARIO add USER_ADMIN char(1) default 'N';

-- What the database's own code tells itself inside one transaction (an entry being registered or
-- deleted, the opening stock of the import, the owner's bulk load). The users' role only reads it,
-- so no user can claim one of these states; triggers and procedures write it. Rows go with the
-- transaction.
create global temporary table MARCA_TRANSACCION (
  MARC_CLAVE  varchar(31) not null,
  MARC_ID     bigint not null,
  constraint PK_MARCA_TRANSACCION primary key (MARC_CLAVE, MARC_ID)
) on commit delete rows;

-- The tries of the supervisor's key per user (VALIDE_CLAVE_SUPERVISOR): the consecutive failures
-- since the last right key or lock, the locks since the last right key, when the last failure was
-- and until when the user is locked. Written only by that procedure, in its own transaction; the
-- users' role has no right on it. The key itself is never kept.
create table INTENTOS_CLAVE (
  INCL_USUARIO  varchar(10) not null,
  INCL_FALLIDOS integer default 0 not null,
  INCL_BLOQUEOS integer default 0 not null,
  INCL_ULTIMO   timestamp,
  INCL_HASTA    timestamp,
  constraint PK_INTENTOS_CLAVE primary key (INCL_USUARIO)
);

-- A write the rights refuse (derechos.conf: a table kept for the users holding a right, or for the
-- row's own user), in the words of the program's screens.
create exception E_ACCESO 'Acceso no permitido. comuníquese con el administrador del sistema.';

set term ^ ;

-- The program user is not the engine's CURRENT_USER (every user of an embedded database may log in
-- under one name): the program puts it in the session variable USUARIO right after connecting.
-- Through a server the user has logged in with its own name and password, so the audit trail
-- takes the authenticated name and not a variable the session could set to anything.
create or alter procedure USUARIO_SESION returns (USUARIO varchar(10)) as
begin
  if (rdb$get_context('SYSTEM', 'NETWORK_PROTOCOL') is not null) then
    USUARIO = substring(current_user from 1 for 10);
  else
    USUARIO = coalesce(rdb$get_context('USER_SESSION', 'USUARIO'), substring(current_user from 1 for 10));
  suspend;
end^

-- Who, when and in which transaction are the database's, whatever the insert said.
create or alter trigger AUDITORIA_BI for AUDITORIA active before insert position 0 as
begin
  new.AUDI_ID = next value for GEN_AUDITORIA;
  new.AUDI_FECHA = current_date;
  new.AUDI_HORA = current_time;
  new.AUDI_TRANSACCION = current_transaction;
  select USUARIO from USUARIO_SESION into new.AUDI_USUARIO;
end^

-- Whether this transaction's own code marked CLAVE (and ID) in MARCA_TRANSACCION.
create or alter function TRANSACCION_MARCADA (CLAVE varchar(31), ID bigint) returns boolean
as
begin
  return exists (select 1 from MARCA_TRANSACCION where MARC_CLAVE = :CLAVE and MARC_ID = :ID);
end^

-- Marks CLAVE (and ID) for the rest of this transaction. Closed to the users' role (derechos.conf):
-- only the database's own triggers and procedures mark.
create or alter procedure MARQUE_TRANSACCION (CLAVE varchar(31), ID bigint)
as
begin
  update or insert into MARCA_TRANSACCION (MARC_CLAVE, MARC_ID) values (:CLAVE, :ID) matching (MARC_CLAVE, MARC_ID);
end^

-- Takes a mark back: the database's code that writes a table kept for a right on the user's behalf
-- (ESCRITURA_INTERNA) marks just before the write and unmarks just after, so no statement of the
-- user's own meets the mark. Closed to the users' role, as MARQUE_TRANSACCION.
create or alter procedure DESMARQUE_TRANSACCION (CLAVE varchar(31), ID bigint)
as
begin
  delete from MARCA_TRANSACCION where MARC_CLAVE = :CLAVE and MARC_ID = :ID;
end^

-- Whether the session is the database's owner (repairs, loads, the administrators' tools), who
-- answers for what it writes: the checks made for the program's users step aside for it.
create or alter function SESION_DEL_DUENO returns boolean
as
begin
  return current_user = 'SYSDBA' or current_user = (select trim(rdb$owner_name) from rdb$relations
                                                    where rdb$relation_name = 'AUDITORIA');
end^

-- Called by the triggers of the document tables: one audit row per insert ('I'), annulment ('A')
-- and deletion ('D') of a document.
create or alter procedure GRABE_AUDITORIA (TIPO integer, ID integer, OPER char(1), COD varchar(20))
as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_COD) values (:TIPO, :ID, :OPER, :COD);
end^

-- The reason (and the reason code) of an annulment or a deletion, filled in after the trigger of
-- the document wrote its audit row. Nothing else of an audit row can be changed by the users, and
-- the reason only by the user who annulled or deleted, in the transaction that did it.
create or alter procedure GRABE_RAZON_AUDITORIA (TIPO integer, ID integer, OPER char(1), RAZON varchar(250), MOTIVO integer)
as
declare USUARIO varchar(10);
begin
  if (OPER not in ('A', 'D')) then
    exit;
  select USUARIO from USUARIO_SESION into :USUARIO;
  if (MOTIVO is not null and MOTIVO > 0) then
    update AUDITORIA set AUDI_RAZON = :RAZON, AUDI_MOTIVO = :MOTIVO
     where TIDO_COD = :TIPO and AUDI_IDDOC = :ID and AUDI_OPER = :OPER
       and AUDI_USUARIO = :USUARIO and AUDI_TRANSACCION = current_transaction;
  else
    update AUDITORIA set AUDI_RAZON = :RAZON
     where TIDO_COD = :TIPO and AUDI_IDDOC = :ID and AUDI_OPER = :OPER
       and AUDI_USUARIO = :USUARIO and AUDI_TRANSACCION = current_transaction;
end^

-- The supervisor's key that lifts a date lock is compared here and never handed out: EXISTE says
-- whether the company has the configuration row at all, CORRECTA whether CLAVE is the key (an
-- empty key never is). Guessing is throttled per user (USUARIO_SESION: through a server the
-- authenticated login) by INTENTOS_CLAVE, a table the users' role cannot touch:
--   * a user locked (INCL_HASTA later than now) is refused without comparing: BLOQUEADA = 'S' and
--     MINUTOS, the whole minutes left;
--   * each wrong key adds one to the consecutive failures and writes an audit row (type 197, 'F');
--     the fifth locks the user for 5 minutes, doubled by every further lock without a right key in
--     between, at most a day (audit row 'B'); the lock starts the count of failures again;
--   * the right key clears the failures and the locks.
-- Everything, the read of the lock included, runs in an autonomous transaction: the count and the
-- audit row stand when the caller rolls back, a snapshot of the caller cannot hide a lock, and the
-- user's row is locked before the comparison, so a caller whose transaction cannot write (read
-- only) gets an error and never an answer. Concurrent tries of one user queue on that row. The key
-- typed is compared and forgotten: it is never written anywhere.
create or alter procedure VALIDE_CLAVE_SUPERVISOR (CLAVE varchar(100))
returns (EXISTE char(1), CORRECTA char(1), BLOQUEADA char(1), MINUTOS integer)
as
declare variable GUARDADA varchar(100);
declare variable USUARIO varchar(10);
declare variable FALLIDOS integer;
declare variable BLOQUEOS integer;
declare variable HASTA timestamp;
declare variable AHORA timestamp;
declare variable DURACION integer;
begin
  EXISTE = 'N';
  CORRECTA = 'N';
  BLOQUEADA = 'N';
  MINUTOS = 0;
  select USUARIO from USUARIO_SESION into :USUARIO;
  in autonomous transaction do
  begin
    AHORA = cast('NOW' as timestamp);
    if (not exists (select 1 from INTENTOS_CLAVE where INCL_USUARIO = :USUARIO)) then
      insert into INTENTOS_CLAVE (INCL_USUARIO, INCL_FALLIDOS, INCL_BLOQUEOS) values (:USUARIO, 0, 0);
    select INCL_FALLIDOS, INCL_BLOQUEOS, INCL_HASTA from INTENTOS_CLAVE where INCL_USUARIO = :USUARIO
      with lock into :FALLIDOS, :BLOQUEOS, :HASTA;
    if (HASTA is not null and HASTA > AHORA) then
    begin
      BLOQUEADA = 'S';
      MINUTOS = (datediff(second from AHORA to HASTA) + 59) / 60;
      EXISTE = iif(exists (select 1 from CONFIGURACION
                            where CONF_MODULO = 'FACTURACION' and CONF_CATEGORIA = 'DOCUMENTOS'
                              and CONF_PROPIEDAD = 'CLAVE PARA OMITIR BLOQUEO DE FECHA ADMINISTRATIVO'), 'S', 'N');
    end
    else
    begin
      for select CONF_VALOR from CONFIGURACION
           where CONF_MODULO = 'FACTURACION' and CONF_CATEGORIA = 'DOCUMENTOS'
             and CONF_PROPIEDAD = 'CLAVE PARA OMITIR BLOQUEO DE FECHA ADMINISTRATIVO'
          into :GUARDADA do
      begin
        EXISTE = 'S';
        if (coalesce(GUARDADA, '') <> '' and CLAVE is not null and CLAVE = GUARDADA
            and char_length(CLAVE) = char_length(GUARDADA)) then
          CORRECTA = 'S';
      end
      GUARDADA = null;
      if (CORRECTA = 'S') then
        update INTENTOS_CLAVE set INCL_FALLIDOS = 0, INCL_BLOQUEOS = 0, INCL_HASTA = null
         where INCL_USUARIO = :USUARIO;
      else
      begin
        FALLIDOS = coalesce(FALLIDOS, 0) + 1;
        BLOQUEOS = coalesce(BLOQUEOS, 0);
        if (FALLIDOS >= 5) then
        begin
          DURACION = 5 * bin_shl(1, minvalue(BLOQUEOS, 9));
          if (DURACION > 1440) then
            DURACION = 1440;
          update INTENTOS_CLAVE set INCL_FALLIDOS = 0, INCL_BLOQUEOS = :BLOQUEOS + 1, INCL_ULTIMO = :AHORA,
                 INCL_HASTA = dateadd(:DURACION minute to :AHORA)
           where INCL_USUARIO = :USUARIO;
          insert into AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_COD, AUDI_RAZON)
          values (197, :FALLIDOS, 'B', :DURACION, 'Clave de supervisor: bloqueo por ' || :DURACION || ' minutos');
          BLOQUEADA = 'S';
          MINUTOS = DURACION;
        end
        else
        begin
          update INTENTOS_CLAVE set INCL_FALLIDOS = :FALLIDOS, INCL_ULTIMO = :AHORA where INCL_USUARIO = :USUARIO;
          insert into AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_COD, AUDI_RAZON)
          values (197, :FALLIDOS, 'F', null, 'Clave de supervisor incorrecta');
        end
      end
    end
  end
  suspend;
end^

set term ; ^

-- What the program reads of the configuration: every row but the supervisor's key.
create or alter view CONFIGURACION_PROGRAMA (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) as
  select CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR from CONFIGURACION
   where not (CONF_MODULO = 'FACTURACION' and CONF_CATEGORIA = 'DOCUMENTOS'
              and CONF_PROPIEDAD = 'CLAVE PARA OMITIR BLOQUEO DE FECHA ADMINISTRATIVO');

-- Document types of the suite. Kept in step with the program by every upgrade.
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (1, 'COMPROB', 'Comprobante contable', 'CONTABILIDAD', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (10, 'CAMBCOST', 'Cambio de costo', 'INVENTARIO', 'S', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (11, 'ENTRADA', 'Entrada de inventario', 'INVENTARIO', 'S', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (12, 'SALIDA', 'Salida de inventario', 'INVENTARIO', 'S', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (13, 'TRASLADO', 'Traslado entre bodegas', 'INVENTARIO', 'S', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (14, 'AJUSTE', 'Ajuste de inventario', 'INVENTARIO', 'S', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (1400, 'DIFCONT', 'Diferencias de conteo', 'INVENTARIO', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (15, 'ENSAMBLE', 'Ensamble', 'INVENTARIO', 'S', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (16, 'DESENSAM', 'Desensamble', 'INVENTARIO', 'S', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (17, 'RESERVA', 'Reserva de mercancia', 'INVENTARIO', 'S', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (18, 'ORDENINV', 'Orden de inventario', 'INVENTARIO', 'S', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (19, 'ORDPROD', 'Orden de produccion', 'INVENTARIO', 'S', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (20, 'ENTPROD', 'Entrada de produccion', 'INVENTARIO', 'S', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (21, 'FACTCOMP', 'Factura de compra', 'COMPRAS', 'N', 'N', 'S', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (22, 'REMPROV', 'Remision de proveedor', 'COMPRAS', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (23, 'ORDCOMP', 'Orden de compra', 'COMPRAS', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (24, 'DEVOLPRV', 'Devolucion en compra', 'COMPRAS', 'N', 'N', 'S', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (25, 'COTPROV', 'Cotizacion de proveedor', 'COMPRAS', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (27, 'PLANPROD', 'Plan de produccion', 'INVENTARIO', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (28, 'SALMATPR', 'Salida de materiales', 'INVENTARIO', 'S', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (29, 'DEVMATPR', 'Devolucion de materiales', 'INVENTARIO', 'S', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (31, 'FACTVENT', 'Factura de venta', 'FACTURACION', 'N', 'S', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (32, 'REMISION', 'Remision a cliente', 'FACTURACION', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (33, 'DEVOLCLI', 'Devolucion en venta', 'FACTURACION', 'N', 'S', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (34, 'PEDIDO', 'Pedido de cliente', 'FACTURACION', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (35, 'COTIZAC', 'Cotizacion', 'FACTURACION', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (36, 'ETIQUETA', 'Etiqueta de articulo', 'INVENTARIO', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (37, 'PLANILLA', 'Planilla de ruta', 'FACTURACION', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (38, 'PLANLEG', 'Legalizacion de planilla', 'FACTURACION', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (39, 'REVPREC', 'Revision de precios', 'INVENTARIO', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (41, 'NOTADBCL', 'Nota debito cliente', 'CARTERA', 'N', 'S', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (42, 'NOTACRCL', 'Nota credito cliente', 'CARTERA', 'N', 'S', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (43, 'APLICCLI', 'Aplicacion de cliente', 'CARTERA', 'N', 'S', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (44, 'PAGOCLI', 'Pago de cliente', 'CARTERA', 'N', 'S', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (45, 'ANTICLIE', 'Anticipo de cliente', 'CARTERA', 'N', 'S', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (48, 'MUESTVEN', 'Muestras a vendedor', 'FACTURACION', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (49, 'MUESTCLI', 'Muestras a cliente', 'FACTURACION', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (50, 'CAUSCRED', 'Causacion de credito', 'CARTERA', 'N', 'S', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (51, 'CARGOACR', 'Nota debito proveedor', 'CXPAGAR', 'N', 'N', 'S', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (52, 'DSCTOACR', 'Nota credito proveedor', 'CXPAGAR', 'N', 'N', 'S', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (53, 'APLICACR', 'Aplicacion de proveedor', 'CXPAGAR', 'N', 'N', 'S', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (54, 'PAGOPROV', 'Pago a proveedor', 'CXPAGAR', 'N', 'N', 'S', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (55, 'ANTICACR', 'Anticipo a proveedor', 'CXPAGAR', 'N', 'N', 'S', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (61, 'RECIBO', 'Recibo de caja', 'CAJA', 'N', 'S', 'N', 'S', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (62, 'EGRESOS', 'Comprobante de egreso', 'CAJA', 'N', 'N', 'S', 'S', 'S') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (63, 'CANJE', 'Canje de documentos', 'CAJA', 'N', 'N', 'N', 'S', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (64, 'CONSTARJ', 'Consignacion de tarjetas', 'CAJA', 'N', 'N', 'N', 'S', 'S') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (65, 'RECPROV', 'Recibo provisional', 'CAJA', 'N', 'S', 'N', 'S', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (66, 'TRASCAJA', 'Traslado de caja', 'CAJA', 'N', 'N', 'N', 'S', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (67, 'ARQUEO', 'Arqueo de caja', 'CAJA', 'N', 'N', 'N', 'S', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (68, 'COMPPAGO', 'Comprobante de pago', 'FACTURACION', 'N', 'N', 'N', 'S', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (72, 'CHEQUE', 'Formato de cheque', 'CXPAGAR', 'N', 'N', 'N', 'N', 'S') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (73, 'RETIRO', 'Formato de retiro', 'CXPAGAR', 'N', 'N', 'N', 'N', 'S') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (77, 'DEVOCHEQ', 'Cheque devuelto', 'CARTERA', 'N', 'S', 'N', 'S', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (81, 'REDPUNT', 'Redencion de puntos', 'FACTURACION', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (82, 'CERTRET', 'Certificado de retencion', 'FACTURACION', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (84, 'BOLETA', 'Boleta de rifa', 'FACTURACION', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (101, 'AUDARTI', 'Auditoria de articulos', 'INVENTARIO', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (102, 'AUDTERC', 'Auditoria de terceros', 'INVENTARIO', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (133, 'IMPORTAC', 'Importacion', 'COMPRAS', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (137, 'PROFORMA', 'Factura proforma', 'COMPRAS', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (138, 'GASTIMP', 'Gastos de importacion', 'COMPRAS', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (139, 'SOLIMP', 'Solicitud de importacion', 'COMPRAS', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (197, 'CLAVESUP', 'Clave de supervisor fallida', 'GENERAL', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (198, 'ENTRADA', 'Entrada al modulo', 'GENERAL', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (199, 'SALIDA', 'Salida del modulo', 'GENERAL', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (204, 'AUDMARCA', 'Auditoria de marcas', 'INVENTARIO', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (205, 'AUDSUBMA', 'Auditoria de submarcas', 'INVENTARIO', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (301, 'APERTPOS', 'Apertura de dia POS', 'FACTURACION', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (303, 'CIERRPOS', 'Cierre de dia POS', 'FACTURACION', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS) values (304, 'REPOSPOS', 'Reposicion POS', 'FACTURACION', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
