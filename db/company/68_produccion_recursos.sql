-- The resource check of production scheduling: whether the machines and the labour a product's
-- standards ask for have the minutes free in the month of a date. Tfdmpro::recurso_insuficiente and
-- recurso_insuficiente_grilla call it; docs/produccion.md ("The data module") tells the rule.

create sequence GEN_PROD_PLANPROD_CONSOLIDADO;
create sequence GEN_ARBOLPROD;

-- The resource needs of the products being scheduled: one row per product and resource (a machine,
-- PRCOP_TIPOREC 'M', PRCOP_RECURSO its ACFJ_COD; a labour profile, 'P', its PRRH_ID as text) with the
-- minutes it needs. PLPR_ID names the production plan the row belongs to; a resource check writes its
-- rows under its work number PRCOP_USO_CONSEC (from CAMBIE_ID_ARBOLPROD) and they are removed by the
-- next check of the same work number, or when the session's data module ends.
create table PROD_PLANPROD_CONSOLIDADO (
  PRCOP_ID          integer not null,
  PLPR_ID           integer,
  PRCOP_USO_CONSEC  integer,
  ARTI_COD          varchar(15) not null,
  PRCOP_FECHA       date,
  PRCOP_CANTIDAD    numeric(15,4) default 0,
  PRCOP_UNIDAD      varchar(8),
  PRCOP_TIPOREC     char(1) not null,
  PRCOP_RECURSO     varchar(15) not null,
  PRCOP_MINUTOS     numeric(18,4) default 0,
  constraint PK_PROD_PLANPROD_CONSOLIDADO primary key (PRCOP_ID),
  constraint CK_PROD_PLANPROD_CONS_TIPOREC check (PRCOP_TIPOREC in ('M', 'P'))
);

create index IX_PROD_PLANPROD_CONS_USO on PROD_PLANPROD_CONSOLIDADO (PRCOP_USO_CONSEC);
create index IX_PROD_PLANPROD_CONS_PLAN on PROD_PLANPROD_CONSOLIDADO (PLPR_ID);
create index IX_PROD_PLANPROD_CONS_REC on PROD_PLANPROD_CONSOLIDADO (PRCOP_TIPOREC, PRCOP_RECURSO, PRCOP_FECHA);

set term ^ ;

-- A new work number of a resource check.
create or alter procedure CAMBIE_ID_ARBOLPROD
returns (ID integer)
as
begin
  ID = gen_id(GEN_ARBOLPROD, 1);
end^

-- The machines and labour profiles that ITEM's standards (ARTICULOS_ACTIVOFIJO_PROD,
-- ARTICULOS_PERFIL_PROD: minutes per unit of the order) ask for to make CANTIDAD of it, one row per
-- resource, machines first. Each resource works 8 hours on each Monday to Friday of FECHA's month; the
-- minutes already taken are those of the registered, active, not annulled orders whose set-up date
-- (else delivery date, else date) falls in that month, by their product's standards and quantity, and,
-- with INCLUYE_PLAN 'S', the needs other checks have recorded for that month under another work number.
-- DISPONIBLE is 'N' when the minutes the quantity needs are more than the minutes left free.
-- With a work number USO each row's need is recorded in PROD_PLANPROD_CONSOLIDADO under it.
-- An empty item or date, or an item without standards, answers no row.
--   RECURSO      the row's number; RECURSO2 1 machine, 2 labour; TIPOREC2 'M' or 'P'
--   CODACTFIJO2, NOMACTFIJO   the machine's code and description (machine rows)
--   CODRECHUM2, NOMRECHUM     the profile's id (as text) and name (labour rows)
--   CANTACTFIJO2, CANTRECHUM2 the minutes the quantity needs of the machine / the profile
--   CONSACTFIJOMES, CONSRECHUMMES  the minutes already taken in the month; ...DIA the same a working day
--   ACTDISPHORASMES, RECHUMDISPHORASMES  the hours left free in the month (never below 0)
--   DISPHORAHABIL  the hours of a working day (8); ARTICOD, ARTIDES, FECHA, CANTARBOL, ARTIUNIDAD2 the
--   item, its description, the date, the quantity and the unit checked
create or alter procedure DISPONIBILIDAD_RECURSOS (
  ITEM         varchar(15),
  FECHA_CHEQUEO date,
  UNIDAD       varchar(8),
  CANTIDAD     numeric(18,4),
  INCLUYE_PLAN char(1),
  USO          integer)
returns (
  RECURSO            integer,
  RECURSO2           integer,
  CODACTFIJO2        varchar(15),
  CODRECHUM2         varchar(15),
  TIPOREC2           char(1),
  DISPONIBLE         char(1),
  CONSACTFIJOMES     numeric(18,4),
  CONSACTFIJODIA     numeric(18,4),
  CONSRECHUMMES      numeric(18,4),
  CONSRECHUMDIA      numeric(18,4),
  CANTACTFIJO2       numeric(18,4),
  CANTRECHUM2        numeric(18,4),
  DISPHORAHABIL      numeric(15,2),
  RECHUMDISPHORASMES numeric(18,4),
  NOMACTFIJO         varchar(60),
  NOMRECHUM          varchar(60),
  ARTICOD            varchar(15),
  ARTIDES            varchar(60),
  FECHA              date,
  ACTDISPHORASMES    numeric(18,4),
  CANTARBOL          numeric(18,4),
  ARTIUNIDAD2        varchar(8))
as
declare variable DESDE date;
declare variable HASTA date;
declare variable D date;
declare variable DIAS integer;
declare variable CAPACIDAD numeric(18,4);
declare variable TOMADOS numeric(18,4);
declare variable RESERVADOS numeric(18,4);
declare variable MINUTOS numeric(18,4);
declare variable PERFIL integer;
begin
  if (not PRODUCCION_PERMITIDA()) then
    exception E_ACCESO;
  if (ITEM is null or trim(ITEM) = '' or FECHA_CHEQUEO is null) then
    exit;
  CANTIDAD = coalesce(CANTIDAD, 0);
  DESDE = FECHA_CHEQUEO - extract(day from FECHA_CHEQUEO) + 1;
  HASTA = dateadd(1 month to DESDE) - 1;
  DIAS = 0;
  D = DESDE;
  while (D <= HASTA) do
  begin
    if (extract(weekday from D) between 1 and 5) then
      DIAS = DIAS + 1;
    D = D + 1;
  end
  DISPHORAHABIL = 8;
  CAPACIDAD = DIAS * 480;
  ARTICOD = ITEM;
  FECHA = FECHA_CHEQUEO;
  CANTARBOL = CANTIDAD;
  ARTIUNIDAD2 = UNIDAD;
  select ARTI_DES from ARTICULO where ARTI_COD = :ITEM into :ARTIDES;
  RECURSO = 0;

  -- The machines.
  for select s.ACFJ_COD, m.PRMQ_DESCRIPCION, coalesce(s.APAF_MINUTOS, 0)
        from ARTICULOS_ACTIVOFIJO_PROD s
        left join MAQUINA_PRODUCCION m on m.ACFJ_COD = s.ACFJ_COD
       where s.ARTI_COD = :ITEM
       order by s.ACFJ_COD
        into :CODACTFIJO2, :NOMACTFIJO, :MINUTOS
  do
  begin
    RECURSO = RECURSO + 1;
    RECURSO2 = 1;
    TIPOREC2 = 'M';
    CODRECHUM2 = null;
    NOMRECHUM = null;
    CANTRECHUM2 = 0;
    CONSRECHUMMES = 0;
    CONSRECHUMDIA = 0;
    RECHUMDISPHORASMES = 0;
    CANTACTFIJO2 = CANTIDAD * MINUTOS;
    select coalesce(sum(o.PROR_CANT * e.APAF_MINUTOS), 0)
      from PRODUCCION_ORDEN o
      join ARTICULOS_ACTIVOFIJO_PROD e on e.ARTI_COD = o.ARTI_COD and e.ACFJ_COD = :CODACTFIJO2
     where o.PROR_ID > 0 and o.PROR_ESTADO = 'A' and o.PROR_ANULADO = 'N'
       and coalesce(o.PROR_FECMONTAJE, o.PROR_FECHAENT, o.PROR_FECHA) between :DESDE and :HASTA
      into :TOMADOS;
    RESERVADOS = 0;
    if (INCLUYE_PLAN = 'S') then
      select coalesce(sum(PRCOP_MINUTOS), 0) from PROD_PLANPROD_CONSOLIDADO
       where PRCOP_TIPOREC = 'M' and PRCOP_RECURSO = :CODACTFIJO2 and PRCOP_FECHA between :DESDE and :HASTA
         and PRCOP_USO_CONSEC is distinct from :USO
        into :RESERVADOS;
    CONSACTFIJOMES = TOMADOS + RESERVADOS;
    CONSACTFIJODIA = iif(DIAS > 0, CONSACTFIJOMES / DIAS, 0);
    ACTDISPHORASMES = maxvalue(CAPACIDAD - CONSACTFIJOMES, 0) / 60;
    DISPONIBLE = iif(CANTACTFIJO2 <= CAPACIDAD - CONSACTFIJOMES, 'S', 'N');
    if (USO is not null) then
      insert into PROD_PLANPROD_CONSOLIDADO (PRCOP_ID, PRCOP_USO_CONSEC, ARTI_COD, PRCOP_FECHA, PRCOP_CANTIDAD,
                                             PRCOP_UNIDAD, PRCOP_TIPOREC, PRCOP_RECURSO, PRCOP_MINUTOS)
        values (gen_id(GEN_PROD_PLANPROD_CONSOLIDADO, 1), :USO, :ITEM, :FECHA_CHEQUEO, :CANTIDAD, :UNIDAD, 'M',
                :CODACTFIJO2, :CANTACTFIJO2);
    suspend;
  end

  -- The labour profiles.
  CODACTFIJO2 = null;
  NOMACTFIJO = null;
  CANTACTFIJO2 = 0;
  CONSACTFIJOMES = 0;
  CONSACTFIJODIA = 0;
  ACTDISPHORASMES = 0;
  for select s.PRRH_ID, p.PRRH_NOMBRE, coalesce(s.APRH_MINUTOS, 0)
        from ARTICULOS_PERFIL_PROD s
        left join PERFIL_PRODUCCION p on p.PRRH_ID = s.PRRH_ID
       where s.ARTI_COD = :ITEM
       order by s.PRRH_ID
        into :PERFIL, :NOMRECHUM, :MINUTOS
  do
  begin
    RECURSO = RECURSO + 1;
    RECURSO2 = 2;
    TIPOREC2 = 'P';
    CODRECHUM2 = cast(PERFIL as varchar(15));
    CANTRECHUM2 = CANTIDAD * MINUTOS;
    select coalesce(sum(o.PROR_CANT * e.APRH_MINUTOS), 0)
      from PRODUCCION_ORDEN o
      join ARTICULOS_PERFIL_PROD e on e.ARTI_COD = o.ARTI_COD and e.PRRH_ID = :PERFIL
     where o.PROR_ID > 0 and o.PROR_ESTADO = 'A' and o.PROR_ANULADO = 'N'
       and coalesce(o.PROR_FECMONTAJE, o.PROR_FECHAENT, o.PROR_FECHA) between :DESDE and :HASTA
      into :TOMADOS;
    RESERVADOS = 0;
    if (INCLUYE_PLAN = 'S') then
      select coalesce(sum(PRCOP_MINUTOS), 0) from PROD_PLANPROD_CONSOLIDADO
       where PRCOP_TIPOREC = 'P' and PRCOP_RECURSO = :CODRECHUM2 and PRCOP_FECHA between :DESDE and :HASTA
         and PRCOP_USO_CONSEC is distinct from :USO
        into :RESERVADOS;
    CONSRECHUMMES = TOMADOS + RESERVADOS;
    CONSRECHUMDIA = iif(DIAS > 0, CONSRECHUMMES / DIAS, 0);
    RECHUMDISPHORASMES = maxvalue(CAPACIDAD - CONSRECHUMMES, 0) / 60;
    DISPONIBLE = iif(CANTRECHUM2 <= CAPACIDAD - CONSRECHUMMES, 'S', 'N');
    if (USO is not null) then
      insert into PROD_PLANPROD_CONSOLIDADO (PRCOP_ID, PRCOP_USO_CONSEC, ARTI_COD, PRCOP_FECHA, PRCOP_CANTIDAD,
                                             PRCOP_UNIDAD, PRCOP_TIPOREC, PRCOP_RECURSO, PRCOP_MINUTOS)
        values (gen_id(GEN_PROD_PLANPROD_CONSOLIDADO, 1), :USO, :ITEM, :FECHA_CHEQUEO, :CANTIDAD, :UNIDAD, 'P',
                :CODRECHUM2, :CANTRECHUM2);
    suspend;
  end
end^

set term ; ^
