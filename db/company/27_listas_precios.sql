-- Price lists worked as a whole: the copy of a list into a new one (COPIA_LISTA_PRECIOS), the
-- recalculation of the automatic lists from the items' average cost (CAMBIO_PRECIOS), one list
-- computed from another by a formula over ranges of items (FORMULA_PRECIOS); the switch of the
-- database-side replication per kind and company (REPLICACION_CONFIGURA, kind 126 the price lists);
-- the timed item discounts (DESCUENTOS_PRECIOS) and the customer discount schemes (DESCUENTOS).
-- LISTA_PRECIOS and PRECIOS_ARTICULO stand in 20_items.sql. docs/precios.md tells how the screens use
-- them.

-- One row per (kind, company): whether that kind of change is replicated to that company by the
-- database. The price formula switches kind 126 off while it runs and puts it back in its own
-- transaction.
create table REPLICACION_CONFIGURA (
  REPC_TIPO      integer not null,
  REPC_COMPANIA  varchar(3) not null,
  REPC_REPLICA   char(1) default 'S',
  constraint PK_REPLICACION_CONFIGURA primary key (REPC_TIPO, REPC_COMPANIA)
);

-- Timed item discounts: a percentage for the items of a family, group, brand or item list, from a
-- minimum base, on a weekday (0 every day, 1 Sunday ... 7 Saturday) and an hour band.
create table DESCUENTOS_PRECIOS (
  DCTP_ID         integer not null,
  DCTP_NOMBRE     varchar(60),
  DCTP_PORC       numeric(15,4),
  DCTP_BASEMIN    numeric(15,2),
  DCTP_FAMI       varchar(2),
  DCTP_GRUPO      varchar(3),
  DCTP_MARCA      varchar(3),
  DCTP_LISTAA     integer,
  DCTP_BASEGRP    char(1) default 'N',
  DCTP_FAMIBASE   varchar(2),
  DCTP_GRUPOBASE  varchar(3),
  DCTP_MARCABASE  varchar(3),
  DCTP_DIASEM     smallint default 0,
  DCTP_HORAINI    time,
  DCTP_HORAFIN    time,
  DCTP_BONOPAGO   char(1) default 'N',
  constraint PK_DESCUENTOS_PRECIOS primary key (DCTP_ID),
  constraint CK_DESCUENTOS_PRECIOS_DIASEM check (DCTP_DIASEM is null or DCTP_DIASEM between 0 and 7)
);

-- Customer discount schemes: a general percentage for a range of item codes, plus the discounts of
-- the item's group and sub-brand and of the customer's zone and channel where flagged. A customer
-- points to one by CLIE_DSCTO.
create table DESCUENTOS (
  DCTO_ID      integer not null,
  DCTO_NOMBRE  varchar(60),
  DCTO_PORCG   numeric(15,4),
  DCTO_GRUPO   char(1) default 'N',
  DCTO_MARCA   char(1) default 'N',
  DCTO_ZONA    char(1) default 'N',
  DCTO_CANAL   char(1) default 'N',
  DCTO_ARTINI  varchar(15),
  DCTO_ARTFIN  varchar(15),
  constraint PK_DESCUENTOS primary key (DCTO_ID)
);

set term ^ ;

-- The price lists' operations are the lists' screens' (FACTURACION, option 126).
--
-- A new list DESTINO made from ORIGEN: its header (named "COPIA " and the origin's name, which the
-- user then changes in the grid) and every price row. A list that exists already is not overwritten.
create or alter procedure COPIA_LISTA_PRECIOS (ORIGEN integer, DESTINO integer)
as
begin
  if (not ACCESO_PERMITIDO('FACTURACION', 126)) then
    exception E_ACCESO;
  if (ORIGEN is null or DESTINO is null) then
    exception E_INVENTARIO 'Indique la lista base y la nueva lista.';
  if (not exists (select 1 from LISTA_PRECIOS where LIPR_COD = :ORIGEN)) then
    exception E_INVENTARIO 'La lista base ' || ORIGEN || ' no existe.';
  if (exists (select 1 from LISTA_PRECIOS where LIPR_COD = :DESTINO)) then
    exception E_INVENTARIO 'La lista ' || DESTINO || ' ya existe.';
  insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM, LIPR_COMI, LIPR_DIASMAX, LIPR_FECINI, LIPR_FECFIN, LIPR_MARGEN,
                             LIPR_UTIL, LIPR_COMIMONTO, LIPR_MODIF, SUCU_ID, LIPR_AUTO, LIPR_DIASEM, LIPR_HORAINI,
                             LIPR_HORAFIN, LIPR_DSCTO, LIPR_PREDET)
    select :DESTINO, substring('COPIA ' || trim(LIPR_NOM) from 1 for 30), LIPR_COMI, LIPR_DIASMAX, LIPR_FECINI,
           LIPR_FECFIN, LIPR_MARGEN, LIPR_UTIL, LIPR_COMIMONTO, LIPR_MODIF, SUCU_ID, LIPR_AUTO, LIPR_DIASEM,
           LIPR_HORAINI, LIPR_HORAFIN, LIPR_DSCTO, 'N'
    from LISTA_PRECIOS where LIPR_COD = :ORIGEN;
  insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_MARGEN, PRAR_UTIL, PRAR_AUTO, PRAR_CONSUMO,
                                PRAR_COMI, PRAR_COMIMONTO, PRAR_CANTMIN, PRAR_DTO1, PRAR_DTO2, PRAR_COMIC,
                                PRAR_REDON, PRAR_NOMBRE)
    select :DESTINO, ARTI_COD, PRAR_FIJO, PRAR_MARGEN, PRAR_UTIL, PRAR_AUTO, PRAR_CONSUMO, PRAR_COMI,
           PRAR_COMIMONTO, PRAR_CANTMIN, PRAR_DTO1, PRAR_DTO2, PRAR_COMIC, PRAR_REDON, PRAR_NOMBRE
    from PRECIOS_ARTICULO where LIPR_COD = :ORIGEN;
end^

-- The recalculation of the automatic prices at FECHA: every price row marked automatic of a list
-- marked automatic takes the item's average cost at that date (the last cost row on or before it)
-- with the row's utility (cost + utility %) or, without a utility, its margin (cost / (1 - margin %)),
-- VAT added where the list's prices include it, to the cent. A row whose item has no cost yet, or
-- whose row has neither utility nor a margin below 100, keeps its price; a row already at its price is
-- not written. What it writes follows from the lists' own rules and the costs, whoever runs it: the
-- database's own code (ESCRITURA_INTERNA). The lists' other procedures write as their caller, who
-- needs the lists' right.
create or alter procedure CAMBIO_PRECIOS (FECHA date)
as
declare LISTA integer;
declare ARTI varchar(15);
declare UTIL numeric(15,4);
declare MARGEN numeric(15,4);
declare FIJO numeric(15,2);
declare IVA_INCLUIDO char(1);
declare COSTO numeric(18,4);
declare PORC_IVA numeric(15,4);
declare NUEVO numeric(18,4);
declare MARCADA boolean;
begin
  if (not ACCESO_PERMITIDO('FACTURACION', 126)) then
    exception E_ACCESO;
  if (FECHA is null) then
    FECHA = current_date;
  for select P.LIPR_COD, P.ARTI_COD, coalesce(P.PRAR_UTIL, 0), coalesce(P.PRAR_MARGEN, 0), P.PRAR_FIJO,
             coalesce(L.LIPR_MODIF, 'N'), coalesce(T.TAIV_PORC, 0)
      from LISTA_PRECIOS L
      join PRECIOS_ARTICULO P on P.LIPR_COD = L.LIPR_COD
      join ARTICULO A on A.ARTI_COD = P.ARTI_COD
      left join TARIFA_IVA T on T.TAIV_COD = A.TAIV_COD
      where L.LIPR_AUTO = 'S' and P.PRAR_AUTO = 'S'
      into :LISTA, :ARTI, :UTIL, :MARGEN, :FIJO, :IVA_INCLUIDO, :PORC_IVA
  do
  begin
    COSTO = (select first 1 COST_PROMEDIO from COSTOS_ARTICULO
             where ARTI_COD = :ARTI and COST_FECHA <= :FECHA order by COST_FECHA desc);
    NUEVO = null;
    if (COSTO is not null and COSTO > 0) then
    begin
      if (UTIL > 0) then
        NUEVO = COSTO * (1 + UTIL / 100);
      else if (MARGEN > 0 and MARGEN < 100) then
        NUEVO = COSTO / (1 - MARGEN / 100);
      if (NUEVO is not null and IVA_INCLUIDO = 'S') then
        NUEVO = NUEVO * (1 + PORC_IVA / 100);
      if (NUEVO is not null) then
      begin
        NUEVO = round(NUEVO, 2);
        if (FIJO is distinct from NUEVO) then
        begin
          MARCADA = TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0);
          if (not MARCADA) then
            execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
          update PRECIOS_ARTICULO set PRAR_FIJO = :NUEVO where LIPR_COD = :LISTA and ARTI_COD = :ARTI;
          if (not MARCADA) then
            execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
        end
      end
    end
  end
end^

-- List DESTINO computed from list ORIGEN for the items of the ranges: the base price with the
-- operator and the value, times (1 + the item's VAT %) when IVA is 'SI', rounded to DECIMALES decimals
-- (0 whole pesos, -2 hundreds). A range from '' to 'zz' is open (it does not filter); a bound given
-- alone compares against the other one as it is, empty included. Items the base list has no price for
-- are left alone; an item without a row in DESTINO gets one with the list's defaults. Dividing by
-- zero is refused before anything is written.
create or alter procedure FORMULA_PRECIOS (
  ORIGEN integer, DESTINO integer, OPER char(1), VALOR numeric(18,4), DECIMALES integer, IVA varchar(2),
  CODINI varchar(20), CODFIN varchar(20), FAMINI varchar(20), FAMFIN varchar(20), GRPINI varchar(20),
  GRPFIN varchar(20), SUBINI varchar(20), SUBFIN varchar(20), MARINI varchar(20), MARFIN varchar(20),
  SBMINI varchar(20), SBMFIN varchar(20))
as
declare CON_IVA smallint;
declare ABIERTO_ART smallint;
declare ABIERTO_FAM smallint;
declare ABIERTO_GRP smallint;
declare ABIERTO_SUB smallint;
declare ABIERTO_MAR smallint;
declare ABIERTO_SBM smallint;
begin
  if (not ACCESO_PERMITIDO('FACTURACION', 126)) then
    exception E_ACCESO;
  if (ORIGEN is null or DESTINO is null) then
    exception E_INVENTARIO 'Indique la lista a calcular y la lista base.';
  if (not exists (select 1 from LISTA_PRECIOS where LIPR_COD = :ORIGEN)) then
    exception E_INVENTARIO 'La lista base ' || ORIGEN || ' no existe.';
  if (not exists (select 1 from LISTA_PRECIOS where LIPR_COD = :DESTINO)) then
    exception E_INVENTARIO 'La lista ' || DESTINO || ' no existe.';
  if (OPER is null or OPER not in ('+', '-', '*', '/')) then
    exception E_INVENTARIO 'La operación debe ser +, -, * o /.';
  if (VALOR is null) then
    exception E_INVENTARIO 'Indique el valor de la fórmula.';
  if (OPER = '/' and VALOR = 0) then
    exception E_INVENTARIO 'No se puede dividir por cero.';
  DECIMALES = coalesce(DECIMALES, 2);
  if (DECIMALES > 2 or DECIMALES < -6) then
    exception E_INVENTARIO 'El redondeo debe estar entre -6 y 2.';
  CON_IVA = iif(upper(coalesce(IVA, '')) = 'SI', 1, 0);
  ABIERTO_ART = iif(coalesce(CODINI, '') = '' and coalesce(CODFIN, '') = 'zz', 1, 0);
  ABIERTO_FAM = iif(coalesce(FAMINI, '') = '' and coalesce(FAMFIN, '') = 'zz', 1, 0);
  ABIERTO_GRP = iif(coalesce(GRPINI, '') = '' and coalesce(GRPFIN, '') = 'zz', 1, 0);
  ABIERTO_SUB = iif(coalesce(SUBINI, '') = '' and coalesce(SUBFIN, '') = 'zz', 1, 0);
  ABIERTO_MAR = iif(coalesce(MARINI, '') = '' and coalesce(MARFIN, '') = 'zz', 1, 0);
  ABIERTO_SBM = iif(coalesce(SBMINI, '') = '' and coalesce(SBMFIN, '') = 'zz', 1, 0);
  CODINI = coalesce(CODINI, ''); CODFIN = coalesce(CODFIN, '');
  FAMINI = coalesce(FAMINI, ''); FAMFIN = coalesce(FAMFIN, '');
  GRPINI = coalesce(GRPINI, ''); GRPFIN = coalesce(GRPFIN, '');
  SUBINI = coalesce(SUBINI, ''); SUBFIN = coalesce(SUBFIN, '');
  MARINI = coalesce(MARINI, ''); MARFIN = coalesce(MARFIN, '');
  SBMINI = coalesce(SBMINI, ''); SBMFIN = coalesce(SBMFIN, '');

  if (ORIGEN = DESTINO) then
  begin
    -- The list computed from itself: its own prices change in place.
    update PRECIOS_ARTICULO P
      set PRAR_FIJO = (select round(
                         decode(:OPER, '+', P.PRAR_FIJO + :VALOR, '-', P.PRAR_FIJO - :VALOR,
                                '*', P.PRAR_FIJO * :VALOR, P.PRAR_FIJO / :VALOR)
                         * iif(:CON_IVA = 1, 1 + coalesce(T.TAIV_PORC, 0) / 100, 1), :DECIMALES)
                       from ARTICULO A left join TARIFA_IVA T on T.TAIV_COD = A.TAIV_COD
                       where A.ARTI_COD = P.ARTI_COD)
      where P.LIPR_COD = :DESTINO and P.PRAR_FIJO is not null
        and exists (select 1 from ARTICULO A where A.ARTI_COD = P.ARTI_COD
          and (:ABIERTO_ART = 1 or (A.ARTI_COD >= :CODINI and A.ARTI_COD <= :CODFIN))
          and (:ABIERTO_FAM = 1 or (A.FAIN_COD >= :FAMINI and A.FAIN_COD <= :FAMFIN))
          and (:ABIERTO_GRP = 1 or (A.GRIN_COD >= :GRPINI and A.GRIN_COD <= :GRPFIN))
          and (:ABIERTO_SUB = 1 or (A.SGIN_COD >= :SUBINI and A.SGIN_COD <= :SUBFIN))
          and (:ABIERTO_MAR = 1 or (A.MARC_COD >= :MARINI and A.MARC_COD <= :MARFIN))
          and (:ABIERTO_SBM = 1 or (A.ARTI_SUBM >= :SBMINI and A.ARTI_SUBM <= :SBMFIN)));
    exit;
  end

  merge into PRECIOS_ARTICULO D
  using (select O.ARTI_COD,
                round(decode(:OPER, '+', O.PRAR_FIJO + :VALOR, '-', O.PRAR_FIJO - :VALOR,
                             '*', O.PRAR_FIJO * :VALOR, O.PRAR_FIJO / :VALOR)
                      * iif(:CON_IVA = 1, 1 + coalesce(T.TAIV_PORC, 0) / 100, 1), :DECIMALES) as PRECIO,
                L.LIPR_MARGEN, L.LIPR_UTIL, L.LIPR_AUTO, L.LIPR_COMI, L.LIPR_COMIMONTO
         from PRECIOS_ARTICULO O
         join ARTICULO A on A.ARTI_COD = O.ARTI_COD
         left join TARIFA_IVA T on T.TAIV_COD = A.TAIV_COD
         cross join LISTA_PRECIOS L
         where O.LIPR_COD = :ORIGEN and L.LIPR_COD = :DESTINO and O.PRAR_FIJO is not null
           and (:ABIERTO_ART = 1 or (A.ARTI_COD >= :CODINI and A.ARTI_COD <= :CODFIN))
           and (:ABIERTO_FAM = 1 or (A.FAIN_COD >= :FAMINI and A.FAIN_COD <= :FAMFIN))
           and (:ABIERTO_GRP = 1 or (A.GRIN_COD >= :GRPINI and A.GRIN_COD <= :GRPFIN))
           and (:ABIERTO_SUB = 1 or (A.SGIN_COD >= :SUBINI and A.SGIN_COD <= :SUBFIN))
           and (:ABIERTO_MAR = 1 or (A.MARC_COD >= :MARINI and A.MARC_COD <= :MARFIN))
           and (:ABIERTO_SBM = 1 or (A.ARTI_SUBM >= :SBMINI and A.ARTI_SUBM <= :SBMFIN))) S
  on D.LIPR_COD = :DESTINO and D.ARTI_COD = S.ARTI_COD
  when matched and D.PRAR_FIJO is distinct from S.PRECIO then
    update set PRAR_FIJO = S.PRECIO
  when not matched then
    insert (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_MARGEN, PRAR_UTIL, PRAR_AUTO, PRAR_COMI, PRAR_COMIMONTO, PRAR_CANTMIN)
    values (:DESTINO, S.ARTI_COD, S.PRECIO, S.LIPR_MARGEN, S.LIPR_UTIL, coalesce(S.LIPR_AUTO, 'N'), S.LIPR_COMI,
            S.LIPR_COMIMONTO, 0);
end^

set term ; ^
