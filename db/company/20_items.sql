-- Items and their catalogues. Warehouses first: the shell's grids and the stock tables refer to them.

create table BODEGA (
  BODE_COD     char(2) not null,
  BODE_NOM     varchar(40),
  BODE_ACTIVA  char(1) default 'S',
  constraint PK_BODEGA primary key (BODE_COD)
);

create table FAMILIA_INVENTARIO (
  FAIN_COD  char(2) not null,
  FAIN_NOM  varchar(60),
  constraint PK_FAMILIA_INVENTARIO primary key (FAIN_COD)
);

create table GRUPO_INVENTARIO (
  FAIN_COD  char(2) not null,
  GRIN_COD  char(3) not null,
  GRIN_NOM  varchar(60),
  constraint PK_GRUPO_INVENTARIO primary key (FAIN_COD, GRIN_COD)
);

set term ^ ;

-- Stock of every item of a range of families and groups against its minimum and maximum, per
-- warehouse. Until the item catalogue and the stock ledger stand it answers no rows; they rewrite it.
create or alter procedure EXISTENCIAS_MINYMAX (
  FECHA date, ARTI_DESDE varchar(15), ARTI_HASTA varchar(15),
  FAMI_DESDE varchar(2), FAMI_HASTA varchar(2), GRUP_DESDE varchar(3), GRUP_HASTA varchar(3),
  COSTO char(1), AGRUPA char(1), SOLO_FALTANTES char(1))
returns (
  CODIGO varchar(15), NOMBRE varchar(60), UNIDAD varchar(8), CODGRUPO varchar(3), NOMGRUPO varchar(60),
  CODSUBG varchar(3), NOMSUBG varchar(60), CODMARC varchar(3), NOMMARC varchar(60), CODBOD char(2),
  NOMBOD varchar(40), CANT numeric(18,4), MINIMO numeric(18,4), MAXIMO numeric(18,4),
  FALTANTE numeric(18,4), EXCEDENTE numeric(18,4))
as
begin
  if (1 = 0) then suspend;
end^

set term ; ^
