-- Print layouts: one header per (document type, prefix), its data items and its drawing elements.
-- Positions are units of a grid 1500 across and 2000 down the sheet. Items and elements live only
-- under their header: deleting a layout deletes them, changing its key carries them along.

create table FORMATOS (
  TIDO_COD        integer not null,
  PREF_PRE        varchar(6) not null,
  FORM_IMPRE      varchar(60),
  FORM_NROITEMS   integer,
  FORM_PAGINAS    char(1) default 'S',
  FORM_ENTRELINEA integer,
  FORM_FONT       varchar(60),
  FORM_FSIZE      integer,
  FORM_PAPELAN    numeric(9,2),
  FORM_PAPELAL    numeric(9,2),
  constraint PK_FORMATOS primary key (TIDO_COD, PREF_PRE)
);

create table FORMATO_DATOS (
  TIDO_COD            integer not null,
  PREF_PRE            varchar(4) not null,
  DAFO_ITEM           integer not null,
  DAFO_DATO           varchar(30),
  DAFO_IMPRIME        char(1) default 'S',
  DAFO_POSX           integer,
  DAFO_POSY           integer,
  DAFO_INI            smallint default 1,
  DAFO_LONG           integer,
  DAFO_FORMATO        varchar(20),
  DAFO_REPITE         char(1) default 'N',
  DAFO_FONT           varchar(60),
  DAFO_FSIZE          integer,
  DAFO_LIQUIDA        char(1) default 'N',
  DAFO_POSYVAR        char(1) default 'N',
  DAFO_CORTARPALABRAS char(1),
  DAFO_JUSTIFICA      char(1),
  DAFO_PAGINA         smallint default 1,
  constraint PK_FORMATO_DATOS primary key (TIDO_COD, PREF_PRE, DAFO_ITEM)
);

create table FORMATO_LINEAS (
  TIDO_COD     integer not null,
  PREF_PRE     varchar(6) not null,
  FOLI_ITEM    integer not null,
  FOLI_TIPO    char(1) default 'T',
  FOLI_POSX    integer,
  FOLI_POSY    integer,
  FOLI_X       integer,
  FOLI_Y       integer,
  FOLI_CADENA  varchar(60),
  FOLI_FONT    varchar(60),
  FOLI_FSIZE   integer,
  FOLI_LIQUIDA char(1) default 'N',
  FOLI_IMAGEN  blob sub_type 0,
  FOLI_REPITE  char(1),
  FOLI_PAGINA  smallint default 1,
  constraint PK_FORMATO_LINEAS primary key (TIDO_COD, PREF_PRE, FOLI_ITEM)
);

alter table FORMATO_DATOS add constraint FK_FORMATO_DATOS_FORMATOS
  foreign key (TIDO_COD, PREF_PRE) references FORMATOS (TIDO_COD, PREF_PRE)
  on delete cascade on update cascade;

alter table FORMATO_LINEAS add constraint FK_FORMATO_LINEAS_FORMATOS
  foreign key (TIDO_COD, PREF_PRE) references FORMATOS (TIDO_COD, PREF_PRE)
  on delete cascade on update cascade;

set term ^ ;

-- Moves or scales a whole layout (the move dialog of the layout editor). See docs/formatos.md.
--   R / L  items and elements whose position across lies from DESDE to HASTA move POSICIONES units
--          right / left;
--   U / D  those whose position down lies from DESDE to HASTA move POSICIONES units up / down;
--   M / C  halve / double the vertical distance from DESDE of the positions down from DESDE to
--          HASTA, and the height of those elements; the line spacing too when the range is the
--          whole sheet (0 to 2000);
--   Y / X  the same across: positions across and the width of the elements.
-- A position never leaves the sheet: across it stays from 0 to 1500, down from 0 to 2000. Rows
-- without a position are left alone; any other action changes nothing.
-- Only a user of the print layouts' screen (INVENTARIO, option 138) moves a layout.
create or alter procedure MOVER_FORMATO (
  TIPO integer, PREFI varchar(6), POSICIONES integer, DESDE integer, HASTA integer, ACCION char(1))
as
declare variable ANCHO integer = 1500;
declare variable ALTO integer = 2000;
begin
  if (not ACCESO_PERMITIDO('INVENTARIO', 138)) then
    exception E_ACCESO;
  POSICIONES = coalesce(POSICIONES, 0);
  DESDE = coalesce(DESDE, 0);
  HASTA = coalesce(HASTA, 2000);

  if (ACCION = 'R' or ACCION = 'L') then
  begin
    if (ACCION = 'L') then POSICIONES = -POSICIONES;
    update FORMATO_DATOS set DAFO_POSX = minvalue(:ANCHO, maxvalue(0, DAFO_POSX + :POSICIONES))
      where TIDO_COD = :TIPO and PREF_PRE = :PREFI and DAFO_POSX between :DESDE and :HASTA;
    update FORMATO_LINEAS set FOLI_POSX = minvalue(:ANCHO, maxvalue(0, FOLI_POSX + :POSICIONES))
      where TIDO_COD = :TIPO and PREF_PRE = :PREFI and FOLI_POSX between :DESDE and :HASTA;
  end
  else if (ACCION = 'U' or ACCION = 'D') then
  begin
    if (ACCION = 'U') then POSICIONES = -POSICIONES;
    update FORMATO_DATOS set DAFO_POSY = minvalue(:ALTO, maxvalue(0, DAFO_POSY + :POSICIONES))
      where TIDO_COD = :TIPO and PREF_PRE = :PREFI and DAFO_POSY between :DESDE and :HASTA;
    update FORMATO_LINEAS set FOLI_POSY = minvalue(:ALTO, maxvalue(0, FOLI_POSY + :POSICIONES))
      where TIDO_COD = :TIPO and PREF_PRE = :PREFI and FOLI_POSY between :DESDE and :HASTA;
  end
  else if (ACCION = 'M' or ACCION = 'C') then
  begin
    update FORMATO_DATOS
      set DAFO_POSY = minvalue(:ALTO, :DESDE + iif(:ACCION = 'M', (DAFO_POSY - :DESDE) / 2, (DAFO_POSY - :DESDE) * 2))
      where TIDO_COD = :TIPO and PREF_PRE = :PREFI and DAFO_POSY between :DESDE and :HASTA;
    update FORMATO_LINEAS
      set FOLI_POSY = minvalue(:ALTO, :DESDE + iif(:ACCION = 'M', (FOLI_POSY - :DESDE) / 2, (FOLI_POSY - :DESDE) * 2)),
          FOLI_Y = iif(:ACCION = 'M', FOLI_Y / 2, FOLI_Y * 2)
      where TIDO_COD = :TIPO and PREF_PRE = :PREFI and FOLI_POSY between :DESDE and :HASTA;
    if (DESDE <= 0 and HASTA >= ALTO) then
      update FORMATOS set FORM_ENTRELINEA = iif(:ACCION = 'M', FORM_ENTRELINEA / 2, FORM_ENTRELINEA * 2)
        where TIDO_COD = :TIPO and PREF_PRE = :PREFI;
  end
  else if (ACCION = 'Y' or ACCION = 'X') then
  begin
    update FORMATO_DATOS
      set DAFO_POSX = minvalue(:ANCHO, :DESDE + iif(:ACCION = 'Y', (DAFO_POSX - :DESDE) / 2, (DAFO_POSX - :DESDE) * 2))
      where TIDO_COD = :TIPO and PREF_PRE = :PREFI and DAFO_POSX between :DESDE and :HASTA;
    update FORMATO_LINEAS
      set FOLI_POSX = minvalue(:ANCHO, :DESDE + iif(:ACCION = 'Y', (FOLI_POSX - :DESDE) / 2, (FOLI_POSX - :DESDE) * 2)),
          FOLI_X = iif(:ACCION = 'Y', FOLI_X / 2, FOLI_X * 2)
      where TIDO_COD = :TIPO and PREF_PRE = :PREFI and FOLI_POSX between :DESDE and :HASTA;
  end
end^

set term ; ^
