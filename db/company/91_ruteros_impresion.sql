-- The route sheet's print (Tfimprutero, docs/ruteo.md "Route sheet print"): the rows its layouts of
-- type 37 are drawn from.

set term ^ ;

-- One row per live invoice of sheet ID in line order, the sheet's values repeated on every row; a sheet
-- without invoices answers one row with the sheet's values and empty invoice columns, an id that is no
-- sheet none. The procedure only reads.
--
-- The sheet: its route, driver, assistants and insurer by name; the seller's and deliverer's names the
-- legalisation wrote. TOTALVR, TOTALCAJAS and TOTALPESO add the lines' amount, boxes and weight; TOTRDC
-- what was collected on them, TOTREVENTA the resale, TOTOTROSRDC the other collections; RECIBIR what
-- the route hands in: the collections, the other collections and the resale paid on the spot, less the
-- expenses; DEVP the returned amount as a percentage of TOTALVR. The commissions: BASEGEN and BASEGR the
-- legalisation's bases, COMIVGEN, COMIEGEN, COMIVGR and COMIEGR its percentages, the ...M columns each
-- base times its percentage, COMIVM and COMIEM the seller's and the deliverer's totals.
--
-- The invoice: ENTREGA 1 when delivered, else 0; the customer's address, neighbourhood and phones are
-- its branch's when it names them, else the third party's; RECIBO the receipt's prefix and id as the
-- legalisation recorded them (the receipts are the cash module's); DEVOLUCION the return's prefix and
-- number; SALDOF what the customer owes of the invoice and ABONOF what was paid against it (its
-- receivable rows); MONTORDC and MONTODEV the amounts collected and returned on the route; CARTERA
-- what stays owed after the route (amount less collected, returned, discount and withholdings); BASE
-- the invoice's sale before VAT; PESOTOT its weight (PESO_FACTURA).
create or alter procedure IMPR_RUTERO (ID integer)
returns (
  PREFIJO varchar(4), NUMERO varchar(6), FECHA date, RUTA integer, NOMRUTA varchar(60), CONDUCTOR varchar(20),
  NOMCOND varchar(60), AUXILIAR1 varchar(20), AUXILIAR2 varchar(20), NOMAUX1 varchar(60), NOMAUX2 varchar(60),
  VEHICULO varchar(8), NITASEGURA varchar(20), ASEGURA varchar(60), HORASAL time, NOMVEN varchar(60),
  NOMENT varchar(60), ANULADO char(1),
  TOTALVR numeric(15,2), TOTALCAJAS numeric(15,2), TOTALPESO numeric(15,2), TOTRDC numeric(15,2),
  TOTREVENTA numeric(15,2), TOTOTROSRDC numeric(15,2), GASTOS numeric(15,2), RECIBIR numeric(15,2),
  DEVP numeric(15,2), BASEGEN numeric(15,2), BASEGR numeric(15,2), COMIVGEN numeric(15,2), COMIEGEN numeric(15,2),
  COMIVGR numeric(15,2), COMIEGR numeric(15,2), COMIVGENM numeric(15,2), COMIEGENM numeric(15,2),
  COMIVGRM numeric(15,2), COMIEGRM numeric(15,2), COMIVM numeric(15,2), COMIEM numeric(15,2),
  ITEMDOC integer, ENTREGA integer, PREFDOC varchar(4), NUMDOC varchar(8), NITCLIEN varchar(20),
  SUCURSAL varchar(10), NOMCLIEN varchar(60), CONTACTO varchar(60), DIRCLIEN varchar(60), BARRIO varchar(60),
  TELCLIEN varchar(40), SUBZONA varchar(3), NOMSUBZ varchar(60), ZONA varchar(3), NOMZONA varchar(60),
  VEND integer, NOMVEND varchar(60), RECIBO varchar(16), DEVOLUCION varchar(10),
  MONTO numeric(15,2), SALDOF numeric(15,2), ABONOF numeric(15,2), MONTORDC numeric(15,2),
  MONTODEV numeric(15,2), CARTERA numeric(15,2), BASE numeric(15,2), CAJAS numeric(15,2), PESOTOT numeric(15,2))
as
declare FACT integer;
declare RECID integer;
declare DEVID integer;
declare PREFRDC varchar(4);
declare DSCTO numeric(15,2);
declare RETENIDO numeric(15,2);
declare ENTREGADO char(1);
declare PAGADO numeric(18,4);
declare DEVUELTO numeric(18,4);
declare PESO numeric(18,4);
declare N integer;
begin
  select r.PREF_PRE, r.RUTE_NUMERO, r.RUTE_FECHA, r.RUTE_RUTA, t.RUTA_NOM, r.RUTE_CONDUCTOR,
         coalesce(nullif(trim(r.RUTE_NOMCOND), ''), c.TERC_NOM), r.RUTE_AUXILIAR1, r.RUTE_AUXILIAR2, a1.TERC_NOM,
         a2.TERC_NOM, r.RUTE_VEHICULO, r.RUTE_ASEGURA, s.ASEG_NOMBRE, r.RUTE_HORA, r.RUTE_NOMVEND, r.RUTE_NOMENT,
         r.RUTE_ANULADO, coalesce(r.RUTE_GASTOS, 0), coalesce(r.RUTE_BASEG, 0), coalesce(r.RUTE_BASEGR, 0),
         coalesce(r.RUTE_COMIVND, 0), coalesce(r.RUTE_COMIENT, 0), coalesce(r.RUTE_COMIVGR, 0),
         coalesce(r.RUTE_COMIEGR, 0)
    from RUTERO r
    left join RUTAS_ENTREGA t on t.RUTA_ID = r.RUTE_RUTA
    left join TERCEROS c on c.TERC_NIT = r.RUTE_CONDUCTOR
    left join TERCEROS a1 on a1.TERC_NIT = r.RUTE_AUXILIAR1
    left join TERCEROS a2 on a2.TERC_NIT = r.RUTE_AUXILIAR2
    left join ASEGURADORA s on s.ASEG_NIT = r.RUTE_ASEGURA
   where r.RUTE_ID = :ID
    into :PREFIJO, :NUMERO, :FECHA, :RUTA, :NOMRUTA, :CONDUCTOR, :NOMCOND, :AUXILIAR1, :AUXILIAR2, :NOMAUX1,
         :NOMAUX2, :VEHICULO, :NITASEGURA, :ASEGURA, :HORASAL, :NOMVEN, :NOMENT, :ANULADO, :GASTOS, :BASEGEN,
         :BASEGR, :COMIVGEN, :COMIEGEN, :COMIVGR, :COMIEGR;
  if (row_count = 0) then
    exit;

  -- The sheet's totals.
  select coalesce(sum(d.RUTD_VALOR), 0), coalesce(sum(d.RUTD_CAJAS), 0), coalesce(sum(d.RUTD_VRRECIBO), 0),
         coalesce(sum(d.RUTD_VRDEV), 0)
    from RUTERO_DETALLE d
   where d.RUTE_ID = :ID and coalesce(d.RUTD_ANULADO, 'N') <> 'S'
    into :TOTALVR, :TOTALCAJAS, :TOTRDC, :DEVUELTO;
  TOTALPESO = 0;
  for select d.RUTD_FACTID from RUTERO_DETALLE d
       where d.RUTE_ID = :ID and coalesce(d.RUTD_ANULADO, 'N') <> 'S'
        into :FACT do
  begin
    select PESO from PESO_FACTURA(:FACT) into :PESO;
    TOTALPESO = TOTALPESO + coalesce(PESO, 0);
  end
  select coalesce(sum(RUTF_TOTAL), 0), coalesce(sum(iif(RUTF_CANCELA = 'S', RUTF_TOTAL, 0)), 0)
    from RUTERO_REFACTURA where RUTE_ID = :ID and coalesce(RUTF_ANULADO, 'N') <> 'S'
    into :TOTREVENTA, :PAGADO;
  select coalesce(sum(RTOR_MONTO), 0) from RUTERO_OTROS_RECIBOS
   where RUTE_ID = :ID and coalesce(RTOR_ANULADO, 'N') <> 'S'
    into :TOTOTROSRDC;
  RECIBIR = TOTRDC + TOTOTROSRDC + PAGADO - GASTOS;
  DEVP = iif(TOTALVR = 0, 0, round(DEVUELTO * 100 / TOTALVR, 2));
  COMIVGENM = round(BASEGEN * COMIVGEN / 100, 2);
  COMIEGENM = round(BASEGEN * COMIEGEN / 100, 2);
  COMIVGRM = round(BASEGR * COMIVGR / 100, 2);
  COMIEGRM = round(BASEGR * COMIEGR / 100, 2);
  COMIVM = COMIVGENM + COMIVGRM;
  COMIEM = COMIEGENM + COMIEGRM;

  -- The invoices.
  N = 0;
  for select d.RUTD_ITEM, d.RUTD_ENTREGADO, d.RUTD_PREF, d.RUTD_NUMERO, coalesce(d.RUTD_NIT, f.TERC_NIT),
             f.FACT_SUCURSAL, coalesce(d.RUTD_NOMCLI, f.FACT_NOMCLIENTE), d.RUTD_CONTACTO,
             coalesce(nullif(trim(s.CLSU_DIR), ''), t.TERC_DIR), coalesce(nullif(trim(s.CLSU_BARRIO), ''), t.TERC_BARRIO),
             coalesce(nullif(trim(s.CLSU_TEL), ''), t.TERC_TEL), s.SUBZ_COD, sz.SUBZ_NOM,
             coalesce(d.RUTD_ZONA, s.ZONA_ID), z.ZONA_NOM, coalesce(d.RUTD_VEND, f.VEND_COD), v.VEND_NOMBRE,
             d.RUTD_RECID, d.RUTF_PREFRDC, d.RUTD_DEVID, d.RUTD_VALOR, d.RUTD_VRRECIBO, d.RUTD_VRDEV,
             coalesce(d.RUTD_DSCTO, 0),
             coalesce(d.RUTD_RTFTE, 0) + coalesce(d.RUTD_RTIVA, 0) + coalesce(d.RUTD_RTICA, 0),
             f.FACT_TOTAL - coalesce(f.FACT_IVAMONTO, 0) - coalesce(f.FACT_EXTRA, 0) - coalesce(f.FACT_ADICIONAL, 0)
               + coalesce(f.FACT_DTOMONTO, 0),
             d.RUTD_CAJAS, d.RUTD_FACTID
        from RUTERO_DETALLE d
        left join FACTURAS f on f.FACT_ID = d.RUTD_FACTID
        left join TERCEROS t on t.TERC_NIT = f.TERC_NIT
        left join CLIENTE_SUCURSALES s on s.TERC_NIT = f.TERC_NIT and s.CLCU_COD = f.FACT_SUCURSAL
        left join SUBZONA sz on sz.ZONA_ID = s.ZONA_ID and sz.SUBZ_COD = s.SUBZ_COD
        left join ZONAS z on z.ZONA_ID = coalesce(d.RUTD_ZONA, s.ZONA_ID)
        left join VENDEDORES v on v.VEND_COD = coalesce(d.RUTD_VEND, f.VEND_COD)
       where d.RUTE_ID = :ID and coalesce(d.RUTD_ANULADO, 'N') <> 'S'
       order by d.RUTD_ITEM
        into :ITEMDOC, :ENTREGADO, :PREFDOC, :NUMDOC, :NITCLIEN, :SUCURSAL, :NOMCLIEN, :CONTACTO, :DIRCLIEN, :BARRIO,
             :TELCLIEN, :SUBZONA, :NOMSUBZ, :ZONA, :NOMZONA, :VEND, :NOMVEND, :RECID, :PREFRDC, :DEVID, :MONTO,
             :MONTORDC, :MONTODEV, :DSCTO, :RETENIDO, :BASE, :CAJAS, :FACT do
  begin
    N = N + 1;
    ENTREGA = iif(ENTREGADO = 'S', 1, 0);
    RECIBO = iif(coalesce(RECID, 0) = 0, null, trim(coalesce(PREFRDC, '')) || RECID);
    DEVOLUCION = null;
    if (coalesce(DEVID, 0) <> 0) then
      select trim(PREF_PRE) || DEVT_NUMERO from DEVOLUCIONES_VENTAS where DEVT_ID = :DEVID into :DEVOLUCION;
    SALDOF = coalesce((select sum(MVCL_VALOR) from MOVIMIENTO_CLIENTES
                        where MVCL_TIPOREF = 31 and MVCL_IDREF = :FACT and coalesce(MVCL_ANULADO, 'N') <> 'S'), 0);
    ABONOF = -coalesce((select sum(MVCL_VALOR) from MOVIMIENTO_CLIENTES
                         where MVCL_TIPOREF = 31 and MVCL_IDREF = :FACT and coalesce(MVCL_ANULADO, 'N') <> 'S'
                           and not (MVCL_TIPODOC = 31 and MVCL_IDDOC = :FACT)), 0);
    CARTERA = coalesce(MONTO, 0) - coalesce(MONTORDC, 0) - coalesce(MONTODEV, 0) - DSCTO - RETENIDO;
    select PESO from PESO_FACTURA(:FACT) into :PESO;
    PESOTOT = round(coalesce(PESO, 0), 2);
    suspend;
  end
  if (N = 0) then
  begin
    -- A sheet without invoices still prints its header.
    ITEMDOC = null; ENTREGA = null; PREFDOC = null; NUMDOC = null; NITCLIEN = null; SUCURSAL = null;
    NOMCLIEN = null; CONTACTO = null; DIRCLIEN = null; BARRIO = null; TELCLIEN = null; SUBZONA = null;
    NOMSUBZ = null; ZONA = null; NOMZONA = null; VEND = null; NOMVEND = null; RECIBO = null; DEVOLUCION = null;
    MONTO = null; SALDOF = null; ABONOF = null; MONTORDC = null; MONTODEV = null; CARTERA = null; BASE = null;
    CAJAS = null; PESOTOT = null;
    suspend;
  end
end^

set term ; ^
