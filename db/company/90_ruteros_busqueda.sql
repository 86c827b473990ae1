-- The route sheet search: the list of the sheets a branch sees, the consolidation of several sheets into
-- one, and the items the live sheets of a day carry to a district. docs/ruteo.md, "Route sheet search",
-- tells what each one answers.

set term ^ ;

-- The registered sheets a user of branch SUCURSAL sees (0: every sheet): those whose prefix is of that
-- branch or of every branch. Newest first (by id), one row at a time as the key gives them. RUTE_TOTAL
-- is the sum of the amounts of the sheet's invoices; RUTA_NOM the name of its delivery route.
create or alter procedure BUSQUEDA_RUTEROS (SUCURSAL integer)
returns (
  RUTE_ID         integer,
  PREF_PRE        varchar(4),
  RUTE_NUMERO     varchar(6),
  RUTE_FECHA      date,
  RUTE_NOMCOND    varchar(60),
  RUTA_NOM        varchar(60),
  RUTE_VEHICULO   varchar(8),
  RUTE_TOTAL      numeric(15,2),
  RUTE_CONFIMADO  char(1),
  RUTE_CERRADO    char(1),
  RUTE_ANULADO    char(1))
as
declare AGENCIA integer;
declare RUTA integer;
begin
  AGENCIA = coalesce(SUCURSAL, 0);
  for select r.RUTE_ID, r.PREF_PRE, r.RUTE_NUMERO, r.RUTE_FECHA, r.RUTE_NOMCOND, r.RUTE_RUTA, r.RUTE_VEHICULO,
             r.RUTE_CONFIMADO, r.RUTE_CERRADO, r.RUTE_ANULADO
        from RUTERO r
       where r.RUTE_ID > 0
         and (:AGENCIA = 0
              or exists (select 1 from PREFIJOS p
                          where p.TIDO_COD = 37 and p.PREF_PRE = r.PREF_PRE and coalesce(p.SUCU_ID, 0) in (:AGENCIA, 0)))
       order by r.RUTE_ID desc
        into :RUTE_ID, :PREF_PRE, :RUTE_NUMERO, :RUTE_FECHA, :RUTE_NOMCOND, :RUTA, :RUTE_VEHICULO,
             :RUTE_CONFIMADO, :RUTE_CERRADO, :RUTE_ANULADO
  do
  begin
    RUTA_NOM = (select RUTA_NOM from RUTAS_ENTREGA where RUTA_ID = :RUTA);
    RUTE_TOTAL = coalesce((select sum(RUTD_VALOR) from RUTERO_DETALLE where RUTE_ID = :RUTE_ID), 0);
    suspend;
  end
end^

-- What the live sheets (registered, not annulled) dated FECHA carry to district ZONA (empty or null:
-- every district): the live lines of their invoices whose district (the line's, else the customer's
-- branch's) is the one asked, summed
-- per item and lot in the item's base unit, with the item's family, group, subgroup, brand and
-- sub-brand. By item code, then lot.
create or alter procedure RUTERO_ARTICULO_FECHA (FECHA date, ZONA varchar(3))
returns (
  CODIGO       varchar(15),
  DESCRIPCION  varchar(60),
  CODFAM       varchar(2),
  CODGRP       varchar(3),
  CODSUBG      varchar(3),
  CODMARC      varchar(3),
  CODSUBM      varchar(4),
  NOMFAM       varchar(60),
  NOMGRP       varchar(60),
  NOMSUBG      varchar(60),
  NOMMARC      varchar(60),
  NOMSUBM      varchar(60),
  LOTE         varchar(15),
  CANT         numeric(18,4),
  UNIDAD       varchar(8))
as
declare DISTRITO varchar(3);
begin
  DISTRITO = nullif(trim(coalesce(ZONA, '')), '');
  for select d.ARTI_COD, coalesce(d.FADE_LOTE, ''), sum(d.FADE_CANT * coalesce(nullif(d.FADE_FACTOR, 0), 1))
        from RUTERO r
        join RUTERO_DETALLE rd on rd.RUTE_ID = r.RUTE_ID
        join FACTURAS f on f.FACT_ID = rd.RUTD_FACTID
        join FACTURAS_DETALLE d on d.FACT_ID = f.FACT_ID
        left join CLIENTE_SUCURSALES s on s.TERC_NIT = f.TERC_NIT and s.CLCU_COD = f.FACT_SUCURSAL
       where r.RUTE_FECHA = :FECHA and r.RUTE_ID > 0 and r.RUTE_ANULADO = 'N'
         and (:DISTRITO is null or coalesce(nullif(trim(rd.RUTD_ZONA), ''), s.ZONA_ID) = :DISTRITO)
         and d.FADE_ANULADO = 'N' and d.ARTI_COD is not null and trim(d.ARTI_COD) <> ''
       group by d.ARTI_COD, coalesce(d.FADE_LOTE, '')
       order by d.ARTI_COD, 2
        into :CODIGO, :LOTE, :CANT
  do
  begin
    DESCRIPCION = null; CODFAM = null; CODGRP = null; CODSUBG = null; CODMARC = null; CODSUBM = null; UNIDAD = null;
    select substring(a.ARTI_DES from 1 for 60), a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD, a.ARTI_SUBM, a.ARTI_UNIDAD
      from ARTICULO a where a.ARTI_COD = :CODIGO
      into :DESCRIPCION, :CODFAM, :CODGRP, :CODSUBG, :CODMARC, :CODSUBM, :UNIDAD;
    NOMFAM = (select FAIN_NOM from FAMILIA_INVENTARIO where FAIN_COD = :CODFAM);
    NOMGRP = (select GRIN_NOM from GRUPO_INVENTARIO where FAIN_COD = :CODFAM and GRIN_COD = :CODGRP);
    NOMSUBG = (select SGIN_NOM from SUBGRUPO_INVENTARIO where FAIN_COD = :CODFAM and GRIN_COD = :CODGRP and SGIN_COD = :CODSUBG);
    NOMMARC = (select MARC_NOM from MARCAS where MARC_COD = :CODMARC);
    NOMSUBM = (select SUBM_NOM from SUBMARCA where MARC_COD = :CODMARC and SUBM_COD = :CODSUBM);
    suspend;
  end
end^

-- Consolidates up to five sheets (their ids in R1 ... R5, 0 or null for none; the same sheet named
-- twice counts once) into the first one named: the invoices of the others go to the end of the first,
-- in the order the sheets were named and each sheet's line order, numbered after its last line with
-- everything the editor keeps of an invoice line; the others, emptied of their use, are annulled by the
-- consolidating user with the reason "Consolidado en el rutero " + prefix and number of the first
-- (their own lines stay with them as the record of what they carried). Every sheet named must be
-- registered, live, not confirmed and not closed; otherwise nothing changes and the reason is said.
-- Fewer than two sheets: nothing to do. Annulling is the search's annulment right (FACTURACION 142).
create or alter procedure CONSOLIDE_RUTEROS (R1 integer, R2 integer, R3 integer, R4 integer, R5 integer)
as
declare DESTINO integer;
declare RUTE integer;
declare N integer;
declare ITEM integer;
declare PREF varchar(4);
declare NUMERO varchar(6);
declare ANULADO char(1);
declare CONFIRMADO char(1);
declare CERRADO char(1);
declare HALLADO integer;
declare DESTINO_TEXTO varchar(10);
declare MARCADA boolean;
declare I integer;
begin
  if (not ACCESO_PERMITIDO('FACTURACION', 142)) then
    exception E_ACCESO;
  -- The sheets named, once each, in their order.
  DESTINO = null;
  N = 0;
  I = 1;
  while (I <= 5) do
  begin
    RUTE = decode(I, 1, :R1, 2, :R2, 3, :R3, 4, :R4, 5, :R5);
    I = I + 1;
    if (coalesce(RUTE, 0) <> 0) then
    begin
      HALLADO = 0;
      select 1, PREF_PRE, RUTE_NUMERO, RUTE_ANULADO, RUTE_CONFIMADO, RUTE_CERRADO
        from RUTERO where RUTE_ID = :RUTE and RUTE_ID > 0
        with lock
        into :HALLADO, :PREF, :NUMERO, :ANULADO, :CONFIRMADO, :CERRADO;
      if (HALLADO = 0) then
        exception E_INVENTARIO 'No se encontró el rutero a consolidar.';
      if (ANULADO <> 'N') then
        exception E_INVENTARIO 'El rutero ' || trim(PREF) || NUMERO || ' está anulado: no puede consolidarse.';
      if (CONFIRMADO <> 'N') then
        exception E_INVENTARIO 'El rutero ' || trim(PREF) || NUMERO || ' está confirmado: no puede consolidarse.';
      if (CERRADO <> 'N') then
        exception E_INVENTARIO 'El rutero ' || trim(PREF) || NUMERO || ' está cerrado: no puede consolidarse.';
      if (DESTINO is null) then
      begin
        DESTINO = RUTE;
        DESTINO_TEXTO = trim(PREF) || NUMERO;
        N = 1;
      end
      else if (RUTE <> DESTINO) then
        N = N + 1;
    end
  end
  if (N < 2) then
    exit;
  ITEM = coalesce((select max(RUTD_ITEM) from RUTERO_DETALLE where RUTE_ID = :DESTINO), 0);
  MARCADA = TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0);
  if (not MARCADA) then
    execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  I = 1;
  while (I <= 5) do
  begin
    RUTE = decode(I, 1, :R1, 2, :R2, 3, :R3, 4, :R4, 5, :R5);
    I = I + 1;
    -- Each other sheet once: not the first, not one already consolidated (annulled just now).
    if (coalesce(RUTE, 0) <> 0 and RUTE <> DESTINO
        and exists (select 1 from RUTERO where RUTE_ID = :RUTE and RUTE_ANULADO = 'N')) then
    begin
      -- Annulled first, so its invoices ride on no live sheet when the first one takes them.
      update RUTERO set RUTE_ANULADO = 'S', RUTE_USUARIO = (select USUARIO from USUARIO_SESION)
       where RUTE_ID = :RUTE;
      execute procedure GRABE_RAZON_AUDITORIA(37, :RUTE, 'A', 'Consolidado en el rutero ' || :DESTINO_TEXTO, null);
      insert into RUTERO_DETALLE (RUTE_ID, RUTD_ITEM, RUTD_FACTID, RUTD_PREF, RUTD_NUMERO, RUTD_NIT, RUTD_NOMCLI, RUTD_VALOR,
                                  RUTD_CAJAS, RUTD_FECENT, RUTD_HORAENT, RUTD_DEVCAJAS, RUTD_OBS, RUTD_ANULADO, RUTD_TRANSMIT,
                                  RUTD_ENTREGADO, RUTD_DEVID, RUTD_RECID, RUTD_VEND, RUTF_PREFRDC, RUTD_ZONA, RUTD_CONTACTO,
                                  RUTD_VRRECIBO, RUTD_VRDEV, RUTD_PREFDEV, RUTD_DSCTO, RUTD_EXEDENTE, RUTD_RTFTE, RUTD_RTIVA,
                                  RUTD_RTICA)
        select :DESTINO, :ITEM + row_number() over (order by d.RUTD_ITEM), d.RUTD_FACTID, d.RUTD_PREF, d.RUTD_NUMERO,
               d.RUTD_NIT, d.RUTD_NOMCLI, d.RUTD_VALOR, d.RUTD_CAJAS, d.RUTD_FECENT, d.RUTD_HORAENT, d.RUTD_DEVCAJAS,
               d.RUTD_OBS, 'N', 'N', 'N', 0, 0, d.RUTD_VEND, d.RUTF_PREFRDC, d.RUTD_ZONA, d.RUTD_CONTACTO, 0, 0,
               d.RUTD_PREFDEV, 0, 0, 0, 0, 0
          from RUTERO_DETALLE d
         where d.RUTE_ID = :RUTE and d.RUTD_FACTID is not null and coalesce(d.RUTD_ANULADO, 'N') = 'N'
           and not exists (select 1 from RUTERO_DETALLE y where y.RUTE_ID = :DESTINO and y.RUTD_FACTID = d.RUTD_FACTID);
      ITEM = coalesce((select max(RUTD_ITEM) from RUTERO_DETALLE where RUTE_ID = :DESTINO), 0);
    end
  end
  -- The first sheet's change of lines in its audit trail.
  execute procedure GRABE_AUDITORIA(37, :DESTINO, 'U', :DESTINO_TEXTO);
  if (not MARCADA) then
    execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
end^

set term ; ^
