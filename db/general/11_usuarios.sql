-- The users of each company: the prefixes screen lists them, by name, as the users a prefix may allow.

create table COMPANIA_USUARIO (
  COMP_COD char(3) not null,
  USUA_COD varchar(10) not null,
  constraint PK_COMPANIA_USUARIO primary key (COMP_COD, USUA_COD),
  constraint FK_COMPANIA_USUARIO_COMPANIA foreign key (COMP_COD) references COMPANIA (COMP_COD)
    on update cascade on delete cascade,
  constraint FK_COMPANIA_USUARIO_USUARIO foreign key (USUA_COD) references USUARIO (USUA_COD)
    on update cascade on delete cascade
);
