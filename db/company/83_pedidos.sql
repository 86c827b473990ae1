-- What the customer order's consultation writes (db/company/81_ventas.sql has the tables). The orders
-- are the billing module's and read only to the program's role; an order not yet approved
-- (PEDI_APROBADO "N") is written again only through these procedures, each asking the consultation's
-- right (FACTURACION 61) at its start, and the item of one line is changed, on any live order, only
-- through CAMBIE_ARTICULO_PEDIDO (FACTURACION 62), which writes its audit row in the same transaction.
-- The consultation runs the three writers of an order in one transaction: the lines it removed, the
-- lines it changed, then the header, whose write works the totals out again from the stored lines.
set term ^ ;

-- The order ID as it may be written again: there, live and not approved. Its row stays locked until the
-- transaction ends, so an approval in between waits for it.
create or alter procedure PEDIDO_ABIERTO (ID integer)
as
declare APROBADO char(1);
declare ANULADO char(1);
declare DOCUMENTO varchar(20);
begin
  select PEDI_APROBADO, PEDI_ANULADO, PREF_PRE || PEDI_NUMERO from PEDIDOS where PEDI_ID = :ID and PEDI_ID > 0 with lock
    into :APROBADO, :ANULADO, :DOCUMENTO;
  if (DOCUMENTO is null) then
    exception E_INVENTARIO 'No se encontró el pedido a consultar';
  if (ANULADO = 'S') then
    exception E_INVENTARIO 'El pedido ' || DOCUMENTO || ' está anulado: no puede modificarse.';
  if (APROBADO is distinct from 'N') then
    exception E_INVENTARIO 'El pedido ' || DOCUMENTO || ' ya fue aprobado: no puede modificarse.';
end^

-- A line the consultation removed from an open order.
create or alter procedure BORRE_LINEA_PEDIDO (ID integer, ITEM integer)
as
begin
  if (not ACCESO_PERMITIDO('FACTURACION', 61)) then
    exception E_ACCESO;
  execute procedure PEDIDO_ABIERTO(:ID);
  delete from PEDIDOS_DETALLE where PEDI_ID = :ID and PEDE_ITEM = :ITEM;
end^

-- A line of an open order with the quantity and the description the consultation shows (null: as it
-- is). Its amounts follow a new quantity in proportion (the price, discounts and tax rates the billing
-- module gave it stay); a line without quantity (a text line) keeps it.
create or alter procedure GRABE_LINEA_PEDIDO (ID integer, ITEM integer, CANT numeric(18,4), DESCRIPCION varchar(255))
as
declare ANTES numeric(18,4);
declare HAY integer;
begin
  if (not ACCESO_PERMITIDO('FACTURACION', 61)) then
    exception E_ACCESO;
  execute procedure PEDIDO_ABIERTO(:ID);
  select 1, PEDE_CANT from PEDIDOS_DETALLE where PEDI_ID = :ID and PEDE_ITEM = :ITEM into :HAY, :ANTES;
  if (HAY is null) then
    exception E_INVENTARIO 'El item ' || ITEM || ' ya no está en el pedido.';
  if (DESCRIPCION is not null) then
    update PEDIDOS_DETALLE set PEDE_DESC = :DESCRIPCION
      where PEDI_ID = :ID and PEDE_ITEM = :ITEM and PEDE_DESC is distinct from :DESCRIPCION;
  if (CANT is null or CANT = coalesce(ANTES, 0)) then
    exit;
  if (CANT < 0) then
    exception E_INVENTARIO 'La cantidad no puede ser negativa.';
  if (coalesce(ANTES, 0) = 0) then
    exception E_INVENTARIO 'El item ' || ITEM || ' no tiene cantidad: la suya no cambia aquí.';
  update PEDIDOS_DETALLE set
      PEDE_CANT = :CANT,
      PEDE_IVAMONTO = cast(cast(PEDE_IVAMONTO * :CANT as numeric(18,4)) / :ANTES as numeric(15,2)),
      PEDE_CONSUMO = cast(cast(PEDE_CONSUMO * :CANT as numeric(18,4)) / :ANTES as numeric(15,2)),
      PEDE_TOTAL = cast(cast(PEDE_TOTAL * :CANT as numeric(18,4)) / :ANTES as numeric(15,2)),
      PEDE_DTOM1 = cast(cast(coalesce(PEDE_DTOM1, 0) * :CANT as numeric(18,4)) / :ANTES as numeric(15,2)),
      PEDE_DTOM2 = cast(cast(coalesce(PEDE_DTOM2, 0) * :CANT as numeric(18,4)) / :ANTES as numeric(15,2)),
      PEDE_DTOM3 = cast(cast(coalesce(PEDE_DTOM3, 0) * :CANT as numeric(18,4)) / :ANTES as numeric(15,2))
    where PEDI_ID = :ID and PEDE_ITEM = :ITEM;
end^

-- The header of an open order as the consultation shows it, and its totals worked out again from its
-- stored lines (ACTUALICE_TOTAL_DOCVENTA). An order keeps at least one line.
create or alter procedure GRABE_PEDIDO (ID integer, ORDENC varchar(30), VALIDEZ integer, DIASCR smallint,
                                        DTOPOR numeric(15,2), DTOMONTO numeric(15,2), ADICIONAL numeric(15,2),
                                        EXTRA numeric(15,2), ENTREGA date, REFERENCIA varchar(60), OBS blob sub_type text)
as
begin
  if (not ACCESO_PERMITIDO('FACTURACION', 61)) then
    exception E_ACCESO;
  execute procedure PEDIDO_ABIERTO(:ID);
  if (not exists (select 1 from PEDIDOS_DETALLE where PEDI_ID = :ID)) then
    exception E_INVENTARIO 'Debe incluir al menos un item en el pedido.';
  if (coalesce(DTOPOR, 0) < 0 or coalesce(DTOMONTO, 0) < 0) then
    exception E_INVENTARIO 'El descuento no puede ser negativo.';
  update PEDIDOS set PEDI_ORDENC = :ORDENC, PEDI_VALIDEZ = coalesce(:VALIDEZ, 0), PEDI_DIASCR = coalesce(:DIASCR, 0),
                     PEDI_DTOPOR = coalesce(:DTOPOR, 0), PEDI_DTOMONTO = coalesce(:DTOMONTO, 0),
                     PEDI_ADICIONAL = coalesce(:ADICIONAL, 0), PEDI_EXTRA = coalesce(:EXTRA, 0), PEDI_ENTREGA = :ENTREGA,
                     PEDI_REFERENCIA = :REFERENCIA, PEDI_OBS = :OBS
    where PEDI_ID = :ID;
  execute procedure ACTUALICE_TOTAL_DOCVENTA(34, :ID);
end^

-- The item of one line of a live order replaced by another (approved or not): the audit row (type
-- 1034, the old code and the new) and the line's new code and description, in the caller's
-- transaction; the new code is checked here, at the change. Answers the new description.
create or alter procedure CAMBIE_ARTICULO_PEDIDO (ID integer, ITEM integer, NUEVO varchar(15))
returns (DESCRIPCION varchar(255))
as
declare ANTERIOR varchar(15);
declare ANULADO char(1);
declare HAY integer;
begin
  if (not ACCESO_PERMITIDO('FACTURACION', 62)) then
    exception E_ACCESO;
  NUEVO = trim(coalesce(NUEVO, ''));
  if (NUEVO = '') then
    exception E_INVENTARIO 'Debe indicar el nuevo código';
  select PEDI_ANULADO from PEDIDOS where PEDI_ID = :ID and PEDI_ID > 0 into :ANULADO;
  if (ANULADO is null) then
    exception E_INVENTARIO 'No se encontró el pedido a consultar';
  if (ANULADO = 'S') then
    exception E_INVENTARIO 'El pedido está anulado: no puede modificarse.';
  select 1, ARTI_COD from PEDIDOS_DETALLE where PEDI_ID = :ID and PEDE_ITEM = :ITEM with lock into :HAY, :ANTERIOR;
  if (HAY is null) then
    exception E_INVENTARIO 'El item ' || ITEM || ' ya no está en el pedido.';
  select ARTI_DES from ARTICULO where ARTI_COD = :NUEVO into :DESCRIPCION;
  if (row_count = 0) then
    exception E_INVENTARIO 'No se encontró el artículo ' || NUEVO;
  insert into AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_COD, AUDI_RAZON) values (1034, :ID, 'U', :ANTERIOR, :NUEVO);
  update PEDIDOS_DETALLE set ARTI_COD = :NUEVO, PEDE_CODBAR = :NUEVO, PEDE_DESC = :DESCRIPCION
    where PEDI_ID = :ID and PEDE_ITEM = :ITEM;
end^

set term ; ^
