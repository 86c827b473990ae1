-- The program's users' passwords as salted slow hashes (Argon2id, written by "velquor-db password").
-- On the embedded engine the program checks the password against this row before it connects
-- anything; on a Firebird server the server's own authentication decides, and the same command
-- sets both. The users' role has no right on this table.

create table USUARIO_CLAVE (
  USUA_COD   varchar(10) not null,
  USCL_HASH  varchar(200) not null,
  USCL_FECHA timestamp default current_timestamp,
  constraint PK_USUARIO_CLAVE primary key (USUA_COD),
  constraint FK_USUARIO_CLAVE_USUARIO foreign key (USUA_COD) references USUARIO (USUA_COD)
    on update cascade on delete cascade
);
