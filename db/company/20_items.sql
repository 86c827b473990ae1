-- Items and their catalogues. Warehouses first: the shell's grids and the stock tables refer to them.

create table BODEGA (
  BODE_COD     char(2) not null,
  BODE_NOM     varchar(40),
  BODE_ACTIVA  char(1) default 'S',
  constraint PK_BODEGA primary key (BODE_COD)
);
