-- Demo company 001: the home deliveries of yesterday and today, as the suite's point of sale leaves
-- them: three deliverers, and customer orders to deliver at the customers' addresses from the Medellin
-- and Itagui counters. Of yesterday's, one was delivered and one is on its way; of today's, one is on its
-- way and the others wait for a deliverer. The orders are written as the billing module writes them
-- (header, lines, then their totals), numbered after the orders already there.

update or insert into ENTREGADORES (ENTG_ID, ENTG_NOMBRE, TERC_NIT, ENTG_TEL, PTVT_ID, ENTG_ACTIVO)
  values (1, 'JUAN CARLOS MONSALVE', null, '300 412 5566', 1, 'S') matching (ENTG_ID);
update or insert into ENTREGADORES (ENTG_ID, ENTG_NOMBRE, TERC_NIT, ENTG_TEL, PTVT_ID, ENTG_ACTIVO)
  values (2, 'DIANA PATRICIA OSORIO', null, '311 208 9090', 1, 'S') matching (ENTG_ID);
update or insert into ENTREGADORES (ENTG_ID, ENTG_NOMBRE, TERC_NIT, ENTG_TEL, PTVT_ID, ENTG_ACTIVO)
  values (3, 'WILMAR ANDRES RESTREPO', null, '315 677 1234', 2, 'S') matching (ENTG_ID);

set term ^ ;

execute block as
declare HOY date;
declare AYER date;
declare P1 integer;
declare P2 integer;
declare P3 integer;
declare P4 integer;
declare P5 integer;
declare procedure PEDIDO (FECHA date, NIT varchar(20), PTVT integer, DESPACHO varchar(255), ARTI varchar(15),
                          CANT numeric(18,4), PRECIO numeric(15,2))
returns (ID integer)
as
declare NUMERO varchar(6);
declare N integer;
declare PORC numeric(15,2);
declare BASE numeric(15,2);
declare IVA numeric(15,2);
declare DESCR varchar(255);
declare UNIDAD varchar(8);
begin
  execute procedure CAMBIE_ID_PEDIDO returning_values :ID;
  -- The first number of the prefix no order carries.
  N = 1;
  NUMERO = lpad(N, 6, '0');
  while (exists (select 1 from PEDIDOS where PREF_PRE = 'PD' and PEDI_NUMERO = :NUMERO)) do
  begin
    N = N + 1;
    NUMERO = lpad(N, 6, '0');
  end
  insert into PEDIDOS (PEDI_ID, PREF_PRE, PEDI_NUMERO, PEDI_FECHA, TERC_NIT, PEDI_NOMCLI, PEDI_NOMTERC, PEDI_SUCURSAL, VEND_COD,
                       PTVT_ID, PEDI_DIASCR, PEDI_VALIDEZ, PEDI_ENTREGA, PEDI_DESPACHO, PEDI_APROBADO, PEDI_USUARIO)
    select :ID, 'PD', :NUMERO, :FECHA, TERC_NIT, TERC_NOM, TERC_NOM, '01', 1, :PTVT, 0, 1, :FECHA, :DESPACHO, 'S', 'ADMIN'
      from TERCEROS where TERC_NIT = :NIT;
  select coalesce(t.TAIV_PORC, 0), a.ARTI_DES, a.ARTI_UNIDAD from ARTICULO a left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
    where a.ARTI_COD = :ARTI into :PORC, :DESCR, :UNIDAD;
  BASE = round(CANT * PRECIO, 2);
  IVA = round(BASE * PORC / 100, 2);
  insert into PEDIDOS_DETALLE (PEDI_ID, PEDE_ITEM, ARTI_COD, PEDE_CODBAR, BODE_COD, PEDE_CANT, PEDE_UNIDAD, PEDE_FACTOR, LIPR_COD,
                               PEDE_PRUNIT, PEDE_IVAPORC, PEDE_IVAMONTO, PEDE_TOTAL, PEDE_DESC, PEDE_REFERENCIA)
    values (:ID, 1, :ARTI, :ARTI, '01', :CANT, :UNIDAD, 1, 1, :PRECIO, :PORC, :IVA, :BASE + :IVA, :DESCR, null);
  execute procedure ACTUALICE_TOTAL_DOCVENTA(34, :ID);
end
begin
  if (exists (select 1 from ENTREGA_DOCUMENTOS)) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  AYER = dateadd(-1 day to :HOY);

  execute procedure PEDIDO(:AYER, '860345678', 1, 'Entregar en porteria, preguntar por almacen', '600104', 4, 18500)
    returning_values :P1;
  execute procedure PEDIDO(:AYER, '900678901', 1, 'Domicilio antes de las 11 am', '600108', 6, 9800)
    returning_values :P2;
  execute procedure PEDIDO(:HOY, '901123456', 1, 'Llamar al llegar', '600103', 2, 11000)
    returning_values :P3;
  execute procedure PEDIDO(:HOY, '900567890', 2, 'Bodega del cliente, muelle 2', '600101', 10, 12000)
    returning_values :P4;
  execute procedure PEDIDO(:HOY, '890200456', 2, 'Recibe el administrador', '600105', 1, 236725)
    returning_values :P5;

  -- Yesterday's first was delivered; the second is on its way; today's first at Itagui too.
  insert into ENTREGA_DOCUMENTOS (TIDO_COD, ENDO_IDDOC, ENTG_ID, ENDO_FECHAA, ENDO_HORAA, ENDO_FECHAE, ENDO_HORAE, ENDO_OBS,
                                  ENDO_USUARIO)
    values (34, :P1, 1, :AYER, '09:40:00', :AYER, '10:25:00', 'Recibido por el vigilante', 'ADMIN');
  insert into ENTREGA_DOCUMENTOS (TIDO_COD, ENDO_IDDOC, ENTG_ID, ENDO_FECHAA, ENDO_HORAA, ENDO_USUARIO)
    values (34, :P2, 2, :AYER, '15:10:00', 'ADMIN');
  insert into ENTREGA_DOCUMENTOS (TIDO_COD, ENDO_IDDOC, ENTG_ID, ENDO_FECHAA, ENDO_HORAA, ENDO_USUARIO)
    values (34, :P4, 3, :HOY, '08:05:00', 'ADMIN');
end^

set term ; ^
