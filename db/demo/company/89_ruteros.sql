-- Demo company 001: the route sheets. Their prefix "R1" (every branch, numbered automatically) and
-- "VALR" (not offered for new sheets: the name the valued print of a sheet goes by), and five sheets on
-- route 1 (CENTRO - LAURELES): one live, one confirmed, one confirmed and closed, one annulled with its
-- reason, and one more confirmed, of district MED, waiting for its legalisation. Invoice FV 000005 rides
-- only on the annulled one: no live sheet carries it.
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID, PREF_ACTIVO)
  values (37, 'R1', '000006', 'S', 0, 'S') matching (TIDO_COD, PREF_PRE);
update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID, PREF_ACTIVO)
  values (37, 'VALR', '000001', 'S', 0, 'N') matching (TIDO_COD, PREF_PRE);

-- The route sheets' settings: invoices picked by route (not loaded by district), new invoices on a stored
-- sheet allowed, and the picker calling the invoices of the sheet's date and the two days after it.
update or insert into CONFIGURACION values ('FACTURACION', 'RUTERO', 'TRAER AUTOMATICAMENTE FACTURAS DEL DISTRITO ASIGNADO', 'NO')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'RUTERO', 'PERMITIR AGREGAR FACTURAS DESPUES DE GRABAR POR PRIMERA VEZ EL RUTERO', 'SI')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'RUTERO', 'NUMERO DE DIAS PARA LLAMAR FACTURAS AL RUTERO', '2')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
-- The legalisation's settings: the district's legalisation hour checked, with half an hour of grace; the
-- commission percentages asked; food (family 20) the group of the special commission, medicines (50) left
-- out of the commissions. A resale customer with overdue invoices is warned about (unless the company
-- said otherwise already).
update or insert into CONFIGURACION values ('FACTURACION', 'RUTERO', 'VALIDAR HORA DE LEGALIZACION DE LA ZONA', 'SI')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'RUTERO', 'MAXIMO NUMERO DE MINUTOS DE ESPERA PARA LEGALIZAR RUTERO SEGUN HORARIO ASIGNADO', '30')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'RUTERO', 'PREGUNTAR PORCENTAJE DE COMISION EN RUTERO', 'SI')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'RUTERO', 'GRUPO DE MERCANCIA CON PORCENTAJE DE COMISION ESPECIAL EN RUTERO', '20')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('FACTURACION', 'RUTERO', 'GRUPO DE MERCANCIA A EXCLUIR DE LAS COMISIONES EN RUTERO', '50')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  select 'FACTURACION', 'FACTURAS', 'ACCION A TOMAR SI EL CLIENTE TIENE CARTERA VENCIDA', 'AVISAR' from RDB$DATABASE
   where not exists (select 1 from CONFIGURACION where CONF_MODULO = 'FACTURACION' and CONF_CATEGORIA = 'FACTURAS'
                     and CONF_PROPIEDAD = 'ACCION A TOMAR SI EL CLIENTE TIENE CARTERA VENCIDA');

set term ^ ;
execute block as
declare ID integer;
declare N integer;
declare ITEM integer;
declare FACT integer;
declare ANULADO char(1);
declare CONFIRMADO char(1);
declare CERRADO char(1);
declare DISTRITO varchar(3);
declare NUMERO varchar(6);
declare FACTURAS varchar(60);
declare PREF varchar(4);
declare FNUM varchar(8);
declare NIT varchar(20);
declare NOMBRE varchar(60);
declare MONTO numeric(15,2);
declare CAJAS numeric(15,4);
declare VEND integer;
declare ZONA varchar(3);
declare CONTACTO varchar(60);
begin
  if (exists (select 1 from RUTERO)) then
    exit;
  N = 1;
  while (N <= 5) do
  begin
    NUMERO = lpad(cast(N as varchar(6)), 6, '0');
    ANULADO = iif(N = 4, 'S', 'N');
    CONFIRMADO = iif(N in (2, 3, 5), 'S', 'N');
    CERRADO = iif(N = 3, 'S', 'N');
    -- The confirmed sheets still to legalise carry their district (the legalisation's commissions and hour).
    DISTRITO = iif(N in (2, 5), 'MED', null);
    -- The invoices of each sheet, by prefix and number.
    FACTURAS = decode(N, 1, ',FV000001,FV000002,', 2, ',FV000003,', 3, ',FC000001,', 5, ',FV000006,FV000007,', ',FV000005,');
    execute procedure CAMBIE_ID_RUTERO returning_values :ID;
    insert into RUTERO (RUTE_ID, PREF_PRE, RUTE_NUMERO, RUTE_FECHA, RUTE_RUTA, RUTE_VEHICULO, RUTE_CONDUCTOR, RUTE_NOMCOND,
                        RUTE_HORA, RUTE_ANULADO, RUTE_TRANSMIT, RUTE_USUARIO, NUMOK, RUTE_CONFIMADO, RUTE_CERRADO, RUTE_ZONA,
                        RUTE_CANAL, RUTE_GASTOS)
      values (:ID, 'R1', :NUMERO, current_date - 5 + :N, 1, 'TKV123', '71789456',
              (select TERC_NOM from TERCEROS where TERC_NIT = '71789456'), '07:30', 'N', 'N', 'ADMIN', 'N', :CONFIRMADO, :CERRADO,
              :DISTRITO, 1, 0);
    ITEM = 0;
    for select PREF_PRE, FACT_NUMERO from FACTURAS
         where position(',' || PREF_PRE || FACT_NUMERO || ',' in :FACTURAS) > 0 and FACT_ID > 0
         order by PREF_PRE, FACT_NUMERO
          into :PREF, :FNUM do
    begin
      select ID, CLIENTE, NOMBRE, MONTO, CAJAS, VENDEDOR, ZONA, CONTACTO from RUTERO_FACTURA(:PREF, :FNUM, :ID)
        into :FACT, :NIT, :NOMBRE, :MONTO, :CAJAS, :VEND, :ZONA, :CONTACTO;
      if (FACT > 0) then
      begin
        ITEM = ITEM + 1;
        insert into RUTERO_DETALLE (RUTE_ID, RUTD_ITEM, RUTD_FACTID, RUTD_PREF, RUTD_NUMERO, RUTD_NIT, RUTD_NOMCLI, RUTD_VALOR,
                                    RUTD_CAJAS, RUTD_VEND, RUTD_ZONA, RUTD_CONTACTO, RUTD_ANULADO, RUTD_TRANSMIT,
                                    RUTD_ENTREGADO, RUTD_DEVID, RUTD_RECID)
          values (:ID, :ITEM, :FACT, :PREF, :FNUM, :NIT, :NOMBRE, :MONTO, :CAJAS, :VEND, :ZONA, :CONTACTO, 'N', 'N', 'N', 0, 0);
      end
    end
    -- Annulled as the search annuls it: its audit row, then its reason.
    if (ANULADO = 'S') then
    begin
      update RUTERO set RUTE_ANULADO = 'S', RUTE_USUARIO = 'ADMIN' where RUTE_ID = :ID;
      execute procedure GRABE_RAZON_AUDITORIA(37, :ID, 'A', 'Vehículo varado antes de salir', null);
    end
    N = N + 1;
  end
end^
set term ; ^

-- A demo company made before its confirmed sheet carried its district gets it (once: its audit row says so).
update RUTERO set RUTE_ZONA = 'MED'
 where PREF_PRE = 'R1' and RUTE_NUMERO = '000002' and RUTE_ID > 0 and RUTE_CONFIMADO = 'S' and RUTE_ZONA is null;
