-- The demo's purchase interfaces: one per prefix of the purchase invoices, supplier remissions and
-- purchase returns, in both books, each showing the posting review; and the first live invoice of the
-- demo posted already, as the consultation's F11 posts it. The other documents stay to be posted.

update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CP', 'COMPRAS') matching (TICO_COD);
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('RP', 'REMISIONES DE PROVEEDORES') matching (TICO_COD);
update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('DC', 'DEVOLUCIONES EN COMPRAS') matching (TICO_COD);
update or insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_NOMBRE, PRCO_AUTO, PREF_NUMERO) values ('CP', '0000', 'COMPRAS', 'S', '000001') matching (TICO_COD, PRCO_PREF);
update or insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_NOMBRE, PRCO_AUTO, PREF_NUMERO) values ('RP', '0000', 'REMISIONES DE PROVEEDORES', 'S', '000001') matching (TICO_COD, PRCO_PREF);
update or insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_NOMBRE, PRCO_AUTO, PREF_NUMERO) values ('DC', '0000', 'DEVOLUCIONES EN COMPRAS', 'S', '000001') matching (TICO_COD, PRCO_PREF);

-- The NIIF book's accounts of what is owed besides the supplier: the withholdings and the goods received
-- and not invoiced (the local chart has them).
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('23', 'OTRAS CUENTAS POR PAGAR', 'N', 'N', 'S', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('2335', 'COSTOS Y GASTOS POR PAGAR', 'N', 'N', 'S', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('233595', 'OTROS COSTOS Y GASTOS POR PAGAR', 'S', 'N', 'S', 'S') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('2365', 'RETENCION EN LA FUENTE', 'N', 'N', 'S', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('236540', 'COMPRAS', 'S', 'N', 'S', 'S') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('2367', 'IMPUESTO A LAS VENTAS RETENIDO', 'N', 'N', 'S', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('236705', 'IMPUESTO A LAS VENTAS RETENIDO', 'S', 'N', 'S', 'S') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('2368', 'IMPUESTO DE INDUSTRIA Y COMERCIO RETENIDO', 'N', 'N', 'S', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('236805', 'IMPUESTO DE INDUSTRIA Y COMERCIO RETENIDO', 'S', 'N', 'S', 'S') matching (CUEN_COD);

set term ^ ;

-- The accounts (local / NIIF): the supplier 220505 (the local book takes the account of the supplier's
-- group when it names one), purchase VAT 240810, consumption tax 243605, the withholdings at
-- source 236540, on VAT 236705 and of industry and commerce 236805 (CREE with the source's), the goods by
-- their family's inventory account, and the goods received and not invoiced 233595.
execute block as
declare TIPO integer;
declare PREF varchar(4);
declare ID integer;
begin
  for select p.TIDO_COD, p.PREF_PRE from PREFIJOS p
       where p.TIDO_COD in (21, 22, 24)
         and not exists (select 1 from INTERFAZ_COMPRAS i where i.TIDO_COD = p.TIDO_COD and i.PREF_PRE = p.PREF_PRE)
       order by p.TIDO_COD, p.PREF_PRE
        into :TIPO, :PREF do
  begin
    ID = gen_id(GEN_INTERFAZ_COMPRAS, 1);
    insert into INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PREF, INCO_CONFIRMAR, INCO_CENTRO,
                                  INCO_INVENTARIO, INCO_PROVEEDOR, INCO_CTAPROVEEDOR, INCO_CTAIVA, INCO_CTACONSUMO, INCO_CTARTFTE,
                                  INCO_CTARTIVA, INCO_CTARTICA, INCO_CTARTCREE, INCO_CTAPUENTE, INCO_USUARIO)
      values (:ID, :TIPO, :PREF,
              case :TIPO when 21 then 'FACTURA DE COMPRA ' when 22 then 'REMISION DE PROVEEDOR ' else 'DEVOLUCION EN COMPRAS ' end || :PREF,
              case :TIPO when 21 then 'CP' when 22 then 'RP' else 'DC' end, '0000', 'S', 'P', 'A', 'T', '220505', '240810',
              '243605', '236540', '236705', '236805', '236540', '233595', 'ADMIN');
    insert into INTERFAZ_COMPRAS_NIIF (INCO_ID, INCO_INVENTARIO, INCO_CTAINVENTARIO, INCO_CTAPROVEEDOR, INCO_CTAIVA, INCO_CTACONSUMO,
                                       INCO_CTARTFTE, INCO_CTARTIVA, INCO_CTARTICA, INCO_CTARTCREE, INCO_CTAPUENTE)
      values (:ID, 'A', null, '220505', '240810', '243605', '236540', '236705', '236805', '236540', '233595');
  end
end^

-- The first live invoice posted to both books.
execute block as
declare ID integer;
declare PREF varchar(4);
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
begin
  select first 1 FACO_ID, PREF_PRE from FACTURAS_COMPRA f
   where FACO_ID > 0 and FACO_ANULADO = 'N'
     and not exists (select 1 from COMPROBANTE_ENCABEZADO e where e.ENCO_TIPOREF = 21 and e.ENCO_IDREF = f.FACO_ID)
   order by FACO_ID
    into :ID, :PREF;
  if (ID is null) then
    exit;
  INTER = (select first 1 INCO_ID from INTERFAZ_COMPRAS where TIDO_COD = 21 and PREF_PRE = :PREF order by INCO_ID);
  select ERROR, VER, IDC_SALIDA from CONTABILICE_COMPRA(21, :ID, :INTER, 'N', 0) into :ERROR, :VER, :IDC;
  if (ERROR = 0 and IDC > 0) then
  begin
    select ERROR, VER, IDC_SALIDA from CONTABILICE_COMPRA(21, :ID, :INTER, 'S', :IDC) into :ERROR, :VER, :IDN;
    if (ERROR = 0) then
      execute procedure CONTABILIZA_PENDIENTE(:IDC);
    else
      execute procedure DESCARTE_CONTABILIZACION(:IDC);
  end
end^

set term ; ^
