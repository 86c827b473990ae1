-- Company assets lent to customers: handed over on a date, withdrawn on another (empty while the
-- asset is at the customer), with a picture of the asset where it stands.
create table CLIENTE_ACTIVOS (
  TERC_NIT     varchar(20) not null,
  ACFJ_COD     varchar(15) not null,
  CLAC_FECENT  date not null,
  CLAC_FECRET  date,
  CLAC_OBS     varchar(60),
  CLAC_OBSREC  varchar(255),
  CLAC_VALOR   numeric(15,2),
  CLAC_IMAGEN  blob sub_type binary,
  constraint PK_CLIENTE_ACTIVOS primary key (TERC_NIT, ACFJ_COD, CLAC_FECENT),
  constraint FK_CLIENTE_ACTIVOS_CLIENTE foreign key (TERC_NIT) references CLIENTES (TERC_NIT)
    on update cascade on delete cascade,
  constraint FK_CLIENTE_ACTIVOS_ACTIVO foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD)
    on update cascade
);

create index IX_CLIENTE_ACTIVOS_ACTIVO on CLIENTE_ACTIVOS (ACFJ_COD);
