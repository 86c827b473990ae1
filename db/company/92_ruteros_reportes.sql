-- What a route sheet carries, article by article, for loading the vehicle, and the report of the route
-- sheets of a period. docs/ruteo.md, "Route sheet by article and report".

set term ^ ;

-- The goods of sheet ID consolidated: the live lines of its invoices (text lines left out) added up by
-- item, warehouse, lot and unit, with the sheet's header repeated on every row. CANT and CAJAS are the
-- quantities in the line's unit; a quantity in the item's own unit (ARTI_UNIDAD, or a unit of factor 1)
-- goes to PRINCIPALES, one in another unit to ALTERNATIVAS, so a print may show them apart. PESOTOT is
-- the weight in kilograms (base units x the item's weight in grams / 1000), VALOR the lines' total.
-- The rows come by family, group, subgroup, item, warehouse, lot and unit.
create or alter procedure RUTERO_CONSOLIDADO_ARTICULO (ID integer)
returns (PREFIJO varchar(4), NUMERO varchar(6), FECHA date, RUTA integer, NOMRUTA varchar(60), CONDUCTOR varchar(20),
         NOMCOND varchar(60), AUXILIAR1 varchar(20), AUXILIAR2 varchar(20), NOMAUX1 varchar(60), NOMAUX2 varchar(60),
         VEHICULO varchar(8), ASEGURA varchar(60), HORASAL time,
         CODIGO varchar(20), DESCRIPCION varchar(60), REFERENCIA varchar(20), BODEGA varchar(2), STAND varchar(20),
         UNIDAD varchar(8), ZONA varchar(3), NOMZONA varchar(60), LOTE varchar(15), CANT numeric(18,4), CAJAS numeric(18,4),
         VALOR numeric(18,2), ALTERNATIVAS numeric(18,4), PRINCIPALES numeric(18,4), PESOTOT numeric(18,4),
         CODFAM varchar(2), CODGRP varchar(3), CODSUBG varchar(3), CODMARC varchar(3), CODSUBM varchar(3),
         NOMFAM varchar(60), NOMGRP varchar(60), NOMSUBG varchar(60), NOMMARC varchar(60), NOMSUBM varchar(60))
as
begin
  select first 1 r.PREF_PRE, r.RUTE_NUMERO, r.RUTE_FECHA, r.RUTE_RUTA, re.RUTA_NOM, r.RUTE_CONDUCTOR, r.RUTE_NOMCOND,
         r.RUTE_AUXILIAR1, r.RUTE_AUXILIAR2, a1.TERC_NOM, a2.TERC_NOM, r.RUTE_VEHICULO, ase.ASEG_NOMBRE, r.RUTE_HORA,
         r.RUTE_ZONA, z.ZONA_NOM
    from RUTERO r
    left join RUTAS_ENTREGA re on re.RUTA_ID = r.RUTE_RUTA
    left join TERCEROS a1 on a1.TERC_NIT = r.RUTE_AUXILIAR1
    left join TERCEROS a2 on a2.TERC_NIT = r.RUTE_AUXILIAR2
    left join ASEGURADORA ase on ase.ASEG_NIT = r.RUTE_ASEGURA
    left join ZONAS z on z.ZONA_ID = r.RUTE_ZONA
   where r.RUTE_ID = :ID
    into :PREFIJO, :NUMERO, :FECHA, :RUTA, :NOMRUTA, :CONDUCTOR, :NOMCOND, :AUXILIAR1, :AUXILIAR2, :NOMAUX1, :NOMAUX2,
         :VEHICULO, :ASEGURA, :HORASAL, :ZONA, :NOMZONA;
  if (PREFIJO is null) then
    exit;
  for select d.ARTI_COD, d.BODE_COD, coalesce(d.FADE_LOTE, ''), coalesce(d.FADE_UNIDAD, ''),
             max(a.ARTI_DES), max(substring(d.FADE_REFERENCIA from 1 for 20)), max(s.STAND_COD),
             sum(d.FADE_CANT), sum(coalesce(d.FADE_CAJAS, 0)), sum(d.FADE_TOTAL),
             sum(iif(coalesce(d.FADE_UNIDAD, '') = coalesce(a.ARTI_UNIDAD, '') or coalesce(d.FADE_FACTOR, 1) = 1, 0, d.FADE_CANT)),
             sum(iif(coalesce(d.FADE_UNIDAD, '') = coalesce(a.ARTI_UNIDAD, '') or coalesce(d.FADE_FACTOR, 1) = 1, d.FADE_CANT, 0)),
             cast(sum(cast(d.FADE_CANT as double precision) * coalesce(d.FADE_FACTOR, 1) * coalesce(a.ARTI_PESO, 0) / 1000)
                  as numeric(18,4)),
             a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD, a.ARTI_SUBM,
             max(fa.FAIN_NOM), max(gr.GRIN_NOM), max(sg.SGIN_NOM), max(ma.MARC_NOM), max(sm.SUBM_NOM)
        from RUTERO_DETALLE rd
        join FACTURAS f on f.FACT_ID = rd.RUTD_FACTID
        join FACTURAS_DETALLE d on d.FACT_ID = f.FACT_ID
        left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
        left join STANDS s on s.ARTI_COD = d.ARTI_COD and s.STAND_BODEGA = d.BODE_COD
        left join FAMILIA_INVENTARIO fa on fa.FAIN_COD = a.FAIN_COD
        left join GRUPO_INVENTARIO gr on gr.FAIN_COD = a.FAIN_COD and gr.GRIN_COD = a.GRIN_COD
        left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD
        left join MARCAS ma on ma.MARC_COD = a.MARC_COD
        left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM
       where rd.RUTE_ID = :ID and coalesce(rd.RUTD_ANULADO, 'N') = 'N' and f.FACT_ANULADO = 'N'
         and d.FADE_ANULADO = 'N' and coalesce(d.FADE_REFERENCIA, '') <> '.t' and d.ARTI_COD is not null
       group by a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, d.ARTI_COD, d.BODE_COD, coalesce(d.FADE_LOTE, ''), coalesce(d.FADE_UNIDAD, ''),
                a.MARC_COD, a.ARTI_SUBM
       order by a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, d.ARTI_COD, d.BODE_COD, coalesce(d.FADE_LOTE, ''), coalesce(d.FADE_UNIDAD, '')
        into :CODIGO, :BODEGA, :LOTE, :UNIDAD, :DESCRIPCION, :REFERENCIA, :STAND, :CANT, :CAJAS, :VALOR,
             :ALTERNATIVAS, :PRINCIPALES, :PESOTOT, :CODFAM, :CODGRP, :CODSUBG, :CODMARC, :CODSUBM,
             :NOMFAM, :NOMGRP, :NOMSUBG, :NOMMARC, :NOMSUBM do
    suspend;
end^

-- The live route sheets dated FECINI to FECFIN of the vehicles VEHIDESDE to VEHIHASTA, whose vehicle's
-- owner lies in PROPDESDE to PROPHASTA and whose route in RUTADESDE to RUTAHASTA (a sheet of a district
-- goes by route 0), of the prefixes of branch SUCURSAL and of every branch (0: every prefix). A bound
-- left NULL or empty beside a filled one admits nothing. DETALLE 'S': one row per invoice of each sheet
-- (FACTURA its prefix and number, FACTURAS 1); otherwise one row per sheet with the number of its
-- invoices. KILOS is the weight (PESO_FACTURA), ITEMS the number of invoice lines of goods, VALOR the
-- invoices' amount on the sheet. By date, prefix and number, the invoices in their order on the sheet.
create or alter procedure REP_RUTEROS (FECINI date, FECFIN date, VEHIDESDE varchar(10), VEHIHASTA varchar(10),
                                       PROPDESDE varchar(20), PROPHASTA varchar(20), DETALLE char(1),
                                       RUTADESDE integer, RUTAHASTA integer, SUCURSAL integer)
returns (ID integer, FECHA date, PREF varchar(4), NUMERO varchar(8), VEHICULO varchar(8), CONDUCTOR varchar(20),
         NOMCOND varchar(60), PROPIETARIO varchar(20), NOMPROP varchar(60), RUTA integer, NOMRUTA varchar(60),
         ZONA varchar(3), NOMZONA varchar(60), CANAL integer, NOMCANAL varchar(60), FACTURAS integer,
         FACTURA varchar(12), KILOS numeric(18,2), ITEMS integer, VALOR numeric(18,2))
as
declare FACTID integer;
declare PESO numeric(18,4);
declare LINEAS integer;
declare MONTO numeric(18,2);
begin
  for select r.RUTE_ID, r.RUTE_FECHA, r.PREF_PRE, r.RUTE_NUMERO, r.RUTE_VEHICULO, r.RUTE_CONDUCTOR, r.RUTE_NOMCOND,
             v.TERC_NIT, t.TERC_NOM, r.RUTE_RUTA, re.RUTA_NOM, r.RUTE_ZONA, z.ZONA_NOM, r.RUTE_CANAL, c.CANA_NOM
        from RUTERO r
        left join VEHICULOS v on v.VEHI_COD = r.RUTE_VEHICULO
        left join TERCEROS t on t.TERC_NIT = v.TERC_NIT
        left join RUTAS_ENTREGA re on re.RUTA_ID = r.RUTE_RUTA
        left join ZONAS z on z.ZONA_ID = r.RUTE_ZONA
        left join CANAL c on c.CANA_COD = r.RUTE_CANAL
       where r.RUTE_FECHA between :FECINI and :FECFIN and r.RUTE_ID > 0 and r.RUTE_ANULADO = 'N'
         and coalesce(r.RUTE_VEHICULO, '') between :VEHIDESDE and :VEHIHASTA
         and coalesce(v.TERC_NIT, '') between :PROPDESDE and :PROPHASTA
         and coalesce(r.RUTE_RUTA, 0) between :RUTADESDE and :RUTAHASTA
         and (coalesce(:SUCURSAL, 0) = 0 or exists (select 1 from PREFIJOS p where p.TIDO_COD = 37
              and p.PREF_PRE = r.PREF_PRE and (p.SUCU_ID is null or p.SUCU_ID in (0, :SUCURSAL))))
       order by r.RUTE_FECHA, r.PREF_PRE, r.RUTE_NUMERO
        into :ID, :FECHA, :PREF, :NUMERO, :VEHICULO, :CONDUCTOR, :NOMCOND, :PROPIETARIO, :NOMPROP, :RUTA, :NOMRUTA,
             :ZONA, :NOMZONA, :CANAL, :NOMCANAL do
  begin
    FACTURAS = 0; KILOS = 0; ITEMS = 0; VALOR = 0; FACTURA = null;
    for select d.RUTD_FACTID, trim(coalesce(d.RUTD_PREF, '')) || coalesce(d.RUTD_NUMERO, ''), coalesce(d.RUTD_VALOR, 0)
          from RUTERO_DETALLE d
         where d.RUTE_ID = :ID and coalesce(d.RUTD_ANULADO, 'N') = 'N'
         order by d.RUTD_ITEM
          into :FACTID, :FACTURA, :MONTO do
    begin
      select PESO from PESO_FACTURA(:FACTID) into :PESO;
      select count(*) from FACTURAS_DETALLE where FACT_ID = :FACTID and FADE_ANULADO = 'N'
         and coalesce(FADE_REFERENCIA, '') <> '.t'
        into :LINEAS;
      if (DETALLE = 'S') then
      begin
        FACTURAS = 1; KILOS = coalesce(PESO, 0); ITEMS = LINEAS; VALOR = MONTO;
        suspend;
      end
      else
      begin
        FACTURAS = FACTURAS + 1; KILOS = KILOS + coalesce(PESO, 0); ITEMS = ITEMS + LINEAS; VALOR = VALOR + MONTO;
      end
    end
    if (DETALLE is distinct from 'S') then
    begin
      FACTURA = null;
      suspend;
    end
  end
end^

set term ; ^
