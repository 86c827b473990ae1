-- The period reports over the assembly, production order and inventory order documents
-- (docs/ensambles_reportes.md): the assemblies by operator, machine and warehouse (REP_ENSAMBLES), the
-- production orders with what they produced and what reached their process (REP_PRODUCCION), and what the
-- inventory orders still lack (REP_FALTANTES_ORDENES).
--
-- Common rules. A document is read when it is registered (id above 0), complete where its table says so,
-- and not annulled. Its date lies within DESDE .. HASTA. The prefix bounds PREF_DESDE .. PREF_HASTA are
-- open at a null end. SUCURSAL other than 0 keeps the documents whose prefix belongs to that branch or to
-- every branch (SUCU_ID 0 or none in PREFIJOS). Every filter is an argument; no statement is composed.

set term ^ ;

-- The documents of type TIPO with prefix PREFIJO a user of branch SUCURSAL sees (0: every one).
create or alter function PREFIJO_DE_SUCURSAL (TIPO integer, PREFIJO varchar(4), SUCURSAL integer) returns boolean
as
begin
  if (coalesce(SUCURSAL, 0) = 0) then
    return true;
  return exists (select 1 from PREFIJOS p
                  where p.TIDO_COD = :TIPO and p.PREF_PRE = :PREFIJO and coalesce(p.SUCU_ID, 0) in (:SUCURSAL, 0));
end^

-- The assemblies: one row per assembly (DETALLE 'N'), or one row per live component line of each
-- (DETALLE 'S'; an assembly without such lines still gives its one row, with the component columns null).
-- ID_OPERARIO and ID_MAQUINA: 0 or null for every one, else the ENOP_ID / ENMA_ID asked. BODE_DESDE .. BODE_HASTA
-- bound the assembly's warehouse (the product's), open at a null end. CANTCOMP is what the line took of
-- its component in base units, as its stock row has it (a line of an assembly that records quantities per
-- unit of product is multiplied by the product's base quantity). PESORETAL: the remnant's quantity times
-- its item's unit weight. CODRETAL, CANTRETAL, ID and ITEM are there for the layouts and the checks.
create or alter procedure REP_ENSAMBLES (
  DESDE date, HASTA date, PREF_DESDE varchar(4), PREF_HASTA varchar(4), ID_OPERARIO integer, ID_MAQUINA integer,
  BODE_DESDE char(2), BODE_HASTA char(2), DETALLE char(1), SUCURSAL integer)
returns (
  FECHA      date,
  PREF       varchar(4),
  NUMERO     varchar(6),
  OPERARIO   varchar(60),
  MAQUINA    varchar(60),
  TURNO      varchar(60),
  BODEGA     char(2),
  NOMBODEGA  varchar(60),
  PRODUCTO   varchar(15),
  DESPROD    varchar(60),
  CANT       numeric(18,4),
  PESO       numeric(18,4),
  RETAL      varchar(60),
  CODRETAL   varchar(15),
  CANTRETAL  numeric(18,4),
  PESORETAL  numeric(18,4),
  CONC       varchar(60),
  OBS        varchar(255),
  CODCOMP    varchar(15),
  DESCOMP    varchar(60),
  CANTCOMP   numeric(18,4),
  BODCOMP    char(2),
  PESOCOMP   numeric(18,4),
  ID         integer,
  ITEM       integer)
as
declare TOTALES char(1);
declare FACTOR numeric(18,4);
declare BASE numeric(18,4);
declare LINEAS integer;
declare LCANT numeric(18,4);
declare LFACTOR numeric(18,4);
begin
  for select e.ENSA_ID, e.ENSA_FECHA, e.PREF_PRE, e.ENSA_NUMERO, o.ENOP_NOMBRE, m.ENMA_NOMBRE, t.ENSA_NOMBRE,
             e.BODE_COD, b.BODE_NOM, e.ARTI_COD, coalesce(nullif(trim(e.ENSA_DESC), ''), a.ARTI_DES),
             coalesce(e.ENSA_CANT, 0), coalesce(e.ENSA_PESO, 0), nullif(trim(e.ENSA_CODRETAL), ''), r.ARTI_DES,
             coalesce(e.ENSA_CANTRETAL, 0), coalesce(r.ARTI_PESO, 0), e.ENSA_CONC,
             cast(substring(e.ENSA_OBS from 1 for 255) as varchar(255)), e.ENSA_TOTALES,
             coalesce(nullif(e.ENSA_FACTOR, 0), 1)
        from ENSAMBLES e
        left join ENSAMBLE_OPERARIO o on o.ENOP_ID = e.ENSA_OPER
        left join ENSAMBLE_MAQUINA m on m.ENMA_ID = e.ENSA_MAQUINA
        left join ENSAMBLE_TURNO t on t.ENSA_TURNO = e.ENSA_TURNO
        left join BODEGA b on b.BODE_COD = e.BODE_COD
        left join ARTICULO a on a.ARTI_COD = e.ARTI_COD
        left join ARTICULO r on r.ARTI_COD = e.ENSA_CODRETAL
       where e.ENSA_ID > 0 and e.NUMOK = 'S' and e.ENSA_ANULADO = 'N'
         and e.ENSA_FECHA between :DESDE and :HASTA
         and (:PREF_DESDE is null or e.PREF_PRE >= :PREF_DESDE)
         and (:PREF_HASTA is null or e.PREF_PRE <= :PREF_HASTA)
         and (coalesce(:ID_OPERARIO, 0) = 0 or e.ENSA_OPER = :ID_OPERARIO)
         and (coalesce(:ID_MAQUINA, 0) = 0 or e.ENSA_MAQUINA = :ID_MAQUINA)
         and (:BODE_DESDE is null or e.BODE_COD >= :BODE_DESDE)
         and (:BODE_HASTA is null or e.BODE_COD <= :BODE_HASTA)
       order by e.ENSA_FECHA, e.PREF_PRE, e.ENSA_NUMERO, e.ENSA_ID
        into :ID, :FECHA, :PREF, :NUMERO, :OPERARIO, :MAQUINA, :TURNO, :BODEGA, :NOMBODEGA, :PRODUCTO,
             :DESPROD, :CANT, :PESO, :CODRETAL, :RETAL, :CANTRETAL, :PESORETAL, :CONC, :OBS, :TOTALES, :FACTOR
  do
  begin
    if (not PREFIJO_DE_SUCURSAL(15, :PREF, :SUCURSAL)) then
      continue;
    RETAL = coalesce(RETAL, CODRETAL);
    PESORETAL = iif(CODRETAL is null, 0, PRODUCTO_4(CANTRETAL, PESORETAL));
    BASE = PRODUCTO_4(CANT, FACTOR);
    LINEAS = 0;
    if (DETALLE = 'S') then
      for select d.ESDE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.ESDE_DESC), ''), a.ARTI_DES), coalesce(d.ESDE_CANT, 0),
                 coalesce(nullif(d.ESDE_FACTOR, 0), 1), d.BODE_COD, coalesce(d.ESDE_PESO, 0)
            from ENSAMBLES_DETALLE d
            left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
           where d.ENSA_ID = :ID and d.ESDE_ANULADO = 'N'
           order by d.ESDE_ITEM
            into :ITEM, :CODCOMP, :DESCOMP, :LCANT, :LFACTOR, :BODCOMP, :PESOCOMP
      do
      begin
        CANTCOMP = PRODUCTO_4(LCANT, LFACTOR);
        if (TOTALES = 'N') then
          CANTCOMP = PRODUCTO_4(CANTCOMP, BASE);
        LINEAS = LINEAS + 1;
        suspend;
      end
    if (LINEAS = 0) then
    begin
      ITEM = null;
      CODCOMP = null;
      DESCOMP = null;
      CANTCOMP = null;
      BODCOMP = null;
      PESOCOMP = null;
      suspend;
    end
  end
end^

-- The production orders: one row per order (DETALLE 'N'), or one row per live line of its live product
-- entries (DETALLE 'E'), or one row per line of its live material exits that took material (an exit not
-- confirmed took nothing) and of its live material returns (DETALLE 'S'); an order without such lines
-- still gives its one row, with the detail columns null. CLIENTE: the customer's NIT (null or empty for
-- every customer); ID_MAQUINA 0 or null for every machine. Annulled orders are left out.
--   OK, MAL      the good and the rejected units of its live entries, in the order's unit (OK as the
--                order search counts it, PRODUCCION_UNIDADES_PRODUCIDAS);
--   FALTAN       what is still to be produced: CANT less OK, never below 0;
--   FECHAFIN     the date of its last live product entry (none: null);
--   ESTADO       'Activa', 'Concluida' or 'Cerrada';
--   COSTO        the order's cost as its cost report adds it (materials, machines and labour);
--   PENDIENTES   how many material items are still to be delivered to the process.
-- Detail: ARTICULO, DESARTI, UNIDAD (the line's unit), CANTPROD the line's quantity in base units (good
-- units for an entry; material out positive and material returned negative for 'S'); DOCTIPO ('E' entry,
-- 'S' exit, 'D' return), DOCPREF, DOCNUMERO, DOCFECHA and LINEA name the document's line, MALDET the
-- line's rejected units in base units for an entry line.
create or alter procedure REP_PRODUCCION (
  DESDE date, HASTA date, PREF_DESDE varchar(4), PREF_HASTA varchar(4), CLIENTE varchar(20), ID_MAQUINA integer,
  DETALLE char(1), SUCURSAL integer)
returns (
  FECHA      date,
  PREF       varchar(4),
  NUMERO     varchar(6),
  NIT        varchar(20),
  NOMCLI     varchar(60),
  MAQUINA    varchar(60),
  PRODUCTO   varchar(15),
  DESPROD    varchar(60),
  CANT       numeric(18,4),
  PESO       numeric(18,4),
  FECHAMON   date,
  OK         numeric(18,4),
  MAL        numeric(18,4),
  FALTAN     numeric(18,4),
  FECHAFIN   date,
  OBS        varchar(255),
  ESTADO     varchar(10),
  COSTO      numeric(18,4),
  CANTPROD   numeric(18,4),
  ARTICULO   varchar(15),
  UNIDAD     varchar(8),
  PENDIENTES integer,
  DESARTI    varchar(60),
  DOCTIPO    char(1),
  DOCPREF    varchar(4),
  DOCNUMERO  varchar(6),
  DOCFECHA   date,
  MALDET     numeric(18,4),
  LINEA      integer,
  ID         integer)
as
declare FACTOR numeric(18,4);
declare ESTADO_ORDEN char(1);
declare LINEAS integer;
declare BASEMAL numeric(18,4);
declare FILTRO_CLIENTE varchar(20);
begin
  FILTRO_CLIENTE = nullif(trim(CLIENTE), '');
  for select o.PROR_ID, o.PROR_FECHA, o.PREF_PRE, o.PROR_NUMERO, o.PROR_NIT, o.PROR_NOMCLIENTE, m.ENMA_NOMBRE,
             coalesce(o.PROR_PRODUCTO, o.ARTI_COD), o.PROR_DESC, coalesce(o.PROR_CANT, 0), coalesce(o.PROR_PESO, 0),
             o.PROR_FECMONTAJE, cast(substring(o.PROR_OBS from 1 for 255) as varchar(255)), o.PROR_ESTADO,
             coalesce(nullif(o.PROR_FACTOR, 0), 1)
        from PRODUCCION_ORDEN o
        left join ENSAMBLE_MAQUINA m on m.ENMA_ID = o.PROR_MAQUINA
       where o.PROR_ID > 0 and o.PROR_ANULADO = 'N'
         and o.PROR_FECHA between :DESDE and :HASTA
         and (:PREF_DESDE is null or o.PREF_PRE >= :PREF_DESDE)
         and (:PREF_HASTA is null or o.PREF_PRE <= :PREF_HASTA)
         and (:FILTRO_CLIENTE is null or trim(o.PROR_NIT) = :FILTRO_CLIENTE)
         and (coalesce(:ID_MAQUINA, 0) = 0 or o.PROR_MAQUINA = :ID_MAQUINA)
       order by o.PROR_FECHA, o.PREF_PRE, o.PROR_NUMERO, o.PROR_ID
        into :ID, :FECHA, :PREF, :NUMERO, :NIT, :NOMCLI, :MAQUINA, :PRODUCTO, :DESPROD, :CANT, :PESO, :FECHAMON, :OBS,
             :ESTADO_ORDEN, :FACTOR
  do
  begin
    if (not PREFIJO_DE_SUCURSAL(19, :PREF, :SUCURSAL)) then
      continue;
    ESTADO = case ESTADO_ORDEN when 'A' then 'Activa' when 'O' then 'Concluida' when 'C' then 'Cerrada' else ESTADO_ORDEN end;
    BASEMAL = 0;
    FECHAFIN = null;
    select coalesce(sum(PRODUCTO_4(coalesce(d.PREN_CANTMAL, 0), coalesce(nullif(d.PREN_FACTOR, 0), 1))), 0)
      from PRODUCCION_ENTRADA_ENC e join PRODUCCION_ENTRADA_DET d on d.PRDE_ID = e.PRDE_ID
     where e.PROR_ID = :ID and e.PRDE_ID > 0 and e.PRDE_ANULADO = 'N' and coalesce(d.PREN_ANULADO, 'N') = 'N'
      into :BASEMAL;
    select max(e.PRDE_FECHA) from PRODUCCION_ENTRADA_ENC e
     where e.PROR_ID = :ID and e.PRDE_ID > 0 and e.PRDE_ANULADO = 'N'
      into :FECHAFIN;
    OK = PRODUCCION_UNIDADES_PRODUCIDAS(:ID, :FACTOR);
    MAL = COCIENTE_4(BASEMAL, FACTOR);
    FALTAN = maxvalue(CANT - OK, 0);
    COSTO = coalesce((select sum(COSTOTOT) from REP_COSTOS_PRODUCCION(:ID)), 0);
    PENDIENTES = PRODUCCION_ITEMS_PENDIENTES(:ID);
    LINEAS = 0;
    if (DETALLE = 'E') then
      for select 'E', e.PRDE_PREF, e.PRDE_NUMERO, e.PRDE_FECHA, d.PREN_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.PREN_DESC), ''), a.ARTI_DES),
                 d.PREN_UNIDAD,
                 PRODUCTO_4(coalesce(d.PREN_CANTOK, 0), coalesce(nullif(d.PREN_FACTOR, 0), 1)),
                 PRODUCTO_4(coalesce(d.PREN_CANTMAL, 0), coalesce(nullif(d.PREN_FACTOR, 0), 1))
            from PRODUCCION_ENTRADA_ENC e join PRODUCCION_ENTRADA_DET d on d.PRDE_ID = e.PRDE_ID
            left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
           where e.PROR_ID = :ID and e.PRDE_ID > 0 and e.PRDE_ANULADO = 'N' and coalesce(d.PREN_ANULADO, 'N') = 'N'
           order by e.PRDE_FECHA, e.PRDE_ID, d.PREN_ITEM
            into :DOCTIPO, :DOCPREF, :DOCNUMERO, :DOCFECHA, :LINEA, :ARTICULO, :DESARTI, :UNIDAD, :CANTPROD, :MALDET
      do
      begin
        LINEAS = LINEAS + 1;
        suspend;
      end
    else if (DETALLE = 'S') then
      for select TIPO, PREFIJO, NUMERO_DOC, FECHA_DOC, LINEA_DOC, ARTI, NOMBRE, UNIDAD_DOC, CANTIDAD
            from (select 'S' TIPO, e.PRSA_PREF PREFIJO, e.PRSA_NUMERO NUMERO_DOC, e.PRSA_FECHA FECHA_DOC, e.PRSA_ID DOC,
                         s.PRSA_ITEM LINEA_DOC, s.ARTI_COD ARTI, coalesce(nullif(trim(s.PRSA_DESC), ''), a.ARTI_DES) NOMBRE,
                         s.PRSA_UNIDAD UNIDAD_DOC,
                         PRODUCTO_4(coalesce(s.PRSA_CANT, 0), coalesce(nullif(s.PRSA_FACTOR, 0), 1)) CANTIDAD
                    from PRODUCCION_SALIDA_ENC e join PRODUCCION_SALIDA_DET s on s.PRSA_ID = e.PRSA_ID
                    left join ARTICULO a on a.ARTI_COD = s.ARTI_COD
                   where e.PROR_ID = :ID and e.PRSA_ID > 0 and e.PRSA_ANULADO = 'N' and e.PRSA_CONFIRMA = 'S'
                     and coalesce(s.PRSA_ANULADO, 'N') = 'N'
                  union all
                  select 'D', e.PRDD_PREF, e.PRDD_NUMERO, e.PRDD_FECHA, e.PRDD_ID, d.PRDD_ITEM, d.ARTI_COD,
                         coalesce(nullif(trim(d.PRDD_DESC), ''), a.ARTI_DES), d.PRDD_UNIDAD,
                         -PRODUCTO_4(coalesce(d.PRDD_CANT, 0), coalesce(nullif(d.PRDD_FACTOR, 0), 1))
                    from PRODUCCION_DEVOLUCION e join PRODUCCION_DEVOLUCION_DET d on d.PRDD_ID = e.PRDD_ID
                    left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
                   where e.PROR_ID = :ID and e.PRDD_ID > 0 and e.PRDD_ANULADO = 'N' and coalesce(d.PRDD_ANULADO, 'N') = 'N')
           order by FECHA_DOC, TIPO desc, DOC, LINEA_DOC
            into :DOCTIPO, :DOCPREF, :DOCNUMERO, :DOCFECHA, :LINEA, :ARTICULO, :DESARTI, :UNIDAD, :CANTPROD
      do
      begin
        MALDET = null;
        LINEAS = LINEAS + 1;
        suspend;
      end
    if (LINEAS = 0) then
    begin
      DOCTIPO = null;
      DOCPREF = null;
      DOCNUMERO = null;
      DOCFECHA = null;
      LINEA = null;
      ARTICULO = null;
      DESARTI = null;
      UNIDAD = null;
      CANTPROD = null;
      MALDET = null;
      suspend;
    end
  end
end^

-- What the inventory orders still lack, one row per live line of each order in effect (registered, not
-- annulled). The documents that fill orders are chosen by TIPO: 11 the stock entries and exits (the two
-- that pick orders as type "11"), 13 the transfers. An order is listed under TIPO when documents of that
-- kind delivered to it, or when no document delivered to it yet (it lacks everything, whichever kind
-- fills it); an order filled only by the other kind is not. FALTANTE is what the line still lacks in its
-- own unit: CANTIDAD less what every document delivered (ORID_ENTREGAR), never below 0; ENTREGADO is
-- what the documents of the kind chosen delivered to it. SOLO_FALTANTES 'S' keeps the orders with some
-- line lacking something (all their lines are listed). PREF_DESDE .. PREF_HASTA bound the order's prefix.
-- CODBODORI is the warehouse the line asks the goods of, CODBODDES the order's destination.
create or alter procedure REP_FALTANTES_ORDENES (
  DESDE date, HASTA date, PREF_DESDE varchar(4), PREF_HASTA varchar(4), TIPO integer, SOLO_FALTANTES char(1),
  SUCURSAL integer)
returns (
  PREFIJO     varchar(4),
  NUMERO      varchar(6),
  FECHA       date,
  NIT         varchar(20),
  CONCEPTO    varchar(60),
  NOMCLIENTE  varchar(60),
  VENCE       date,
  ARTICULO    varchar(15),
  DESCRIPCION varchar(60),
  CANTIDAD    numeric(18,4),
  UNIDAD      varchar(8),
  PRECIO      numeric(18,2),
  FALTANTE    numeric(18,4),
  ENTREGADO   numeric(18,4),
  OBS         varchar(255),
  CODBODORI   char(2),
  NOMBODORI   varchar(40),
  CODBODDES   char(2),
  NOMBODDES   varchar(40),
  ID          integer,
  ITEM        integer)
as
begin
  for select o.ORIN_ID, o.PREF_PRE, o.ORIN_NUMERO, o.ORIN_FECHA, o.TERC_NIT, o.ORIN_CONC, o.ORIN_NOMTERC, o.ORIN_FECLLEGA,
             o.ORIN_BODDES, bd.BODE_NOM
        from ORDENES_INVENTARIO o
        left join BODEGA bd on bd.BODE_COD = o.ORIN_BODDES
       where o.ORIN_ID > 0 and o.ORIN_ANULADO = 'N'
         and o.ORIN_FECHA between :DESDE and :HASTA
         and (:PREF_DESDE is null or o.PREF_PRE >= :PREF_DESDE)
         and (:PREF_HASTA is null or o.PREF_PRE <= :PREF_HASTA)
       order by o.ORIN_FECHA, o.PREF_PRE, o.ORIN_NUMERO, o.ORIN_ID
        into :ID, :PREFIJO, :NUMERO, :FECHA, :NIT, :CONCEPTO, :NOMCLIENTE, :VENCE, :CODBODDES, :NOMBODDES
  do
  begin
    if (not PREFIJO_DE_SUCURSAL(18, :PREFIJO, :SUCURSAL)) then
      continue;
    -- Delivered to by the other kind only: not this kind's order.
    if (exists (select 1 from ENTREGAS_ORIGEN g
                 where g.ENOR_TIPOORI = 18 and g.ENOR_IDORI = :ID
                   and ((:TIPO = 13 and g.TIDO_COD = 13) or (:TIPO <> 13 and g.TIDO_COD in (11, 12))))
        or not exists (select 1 from ENTREGAS_ORIGEN g where g.ENOR_TIPOORI = 18 and g.ENOR_IDORI = :ID)) then
    begin
      if (coalesce(SOLO_FALTANTES, 'N') <> 'S'
          or exists (select 1 from ORDENINVENTARIO_DETALLE d
                      where d.ORIN_ID = :ID and coalesce(d.ORID_ANULADO, 'N') = 'N'
                        and coalesce(d.ORID_CANT, 0) - coalesce(d.ORID_ENTREGAR, 0) > 0)) then
        for select d.ORID_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.ORID_DESC), ''), a.ARTI_DES), coalesce(d.ORID_CANT, 0),
                   d.ORID_UNIDAD, coalesce(d.ORIN_COSTO, 0),
                   maxvalue(coalesce(d.ORID_CANT, 0) - coalesce(d.ORID_ENTREGAR, 0), 0),
                   cast(substring(d.ORID_OBS from 1 for 255) as varchar(255)), d.BODE_COD, b.BODE_NOM
              from ORDENINVENTARIO_DETALLE d
              left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
              left join BODEGA b on b.BODE_COD = d.BODE_COD
             where d.ORIN_ID = :ID and coalesce(d.ORID_ANULADO, 'N') = 'N'
             order by d.ORID_ITEM
              into :ITEM, :ARTICULO, :DESCRIPCION, :CANTIDAD, :UNIDAD, :PRECIO, :FALTANTE, :OBS, :CODBODORI, :NOMBODORI
        do
        begin
          ENTREGADO = coalesce((select sum(g.ENOR_CANT) from ENTREGAS_ORIGEN g
                                 where g.ENOR_TIPOORI = 18 and g.ENOR_IDORI = :ID and g.ENOR_ITEMORI = :ITEM
                                   and ((:TIPO = 13 and g.TIDO_COD = 13) or (:TIPO <> 13 and g.TIDO_COD in (11, 12)))), 0);
          suspend;
        end
    end
  end
end^

set term ; ^

grant execute on function PREFIJO_DE_SUCURSAL to public;
