-- The sales invoice search (Tfbuscfactura): the annulment of a live invoice and an administrator's
-- deletion of an annulled one, and the indexes its "Sólo sin entregar" leans on. docs/busqueda_facturas.md
-- tells the whole story. The invoices themselves are the billing module's (81_ventas.sql): the program's
-- role only reads FACTURAS, and these procedures are its one way to annul or delete one.

-- "Sólo sin entregar" asks, per invoice listed, whether a live route sheet resold it (its lines are found
-- by the invoice they came from).
create index IX_RUTERO_REFACTURA_FACTURA on RUTERO_REFACTURA (RUTF_IDFACT);

set term ^ ;

-- The first document that uses invoice ID ("USO" of its crossings: a live return, a live route sheet),
-- as the refusal names it: the type's short name, then prefix and number. Empty: none.
create or alter procedure USO_FACTURA (ID integer)
returns (DOCUMENTO varchar(40))
as
declare NOMBRE varchar(8);
declare PREFIJO varchar(4);
declare NUMERO varchar(8);
begin
  DOCUMENTO = null;
  select first 1 NOMTIPO, PREFIJO, NUMERO from CRUCES_DOCUMENTOS(31, :ID) where USOORI = 'USO'
    into :NOMBRE, :PREFIJO, :NUMERO;
  if (row_count > 0) then
    DOCUMENTO = trim(coalesce(NOMBRE, '')) || ' ' || trim(coalesce(PREFIJO, '')) || trim(coalesce(NUMERO, ''));
  suspend;
end^

-- Annuls the live registered invoice ID for a holder of FACTURACION 22: FACT_ANULADO "S" and the
-- annulling user in FACT_USUARIO; the invoice's triggers give its stock back, mark its receivable row
-- annulled, take its voucher away and write the audit row ("A") the reason then goes on
-- (GRABE_RAZON_AUDITORIA, in the caller's transaction). An invoice another document uses is refused with
-- the search's own words, whoever calls. HECHO: 1 annulled, 0 the invoice was not live any more (another
-- user annulled or deleted it meanwhile).
create or alter procedure ANULE_FACTURA (ID integer)
returns (HECHO integer)
as
declare USUARIO varchar(10);
declare USO varchar(40);
begin
  if (not ACCESO_PERMITIDO('FACTURACION', 22)) then
    exception E_ACCESO;
  HECHO = 0;
  select DOCUMENTO from USO_FACTURA(:ID) into :USO;
  if (USO is not null) then
    exception E_INVENTARIO 'No se puede anular la factura ya que fue utilizada en: ' || USO;
  select USUARIO from USUARIO_SESION into :USUARIO;
  update FACTURAS set FACT_ANULADO = 'S', FACT_USUARIO = :USUARIO
   where FACT_ID = :ID and FACT_ID > 0 and FACT_ANULADO = 'N';
  HECHO = row_count;
end^

-- Deletes the annulled registered invoice ID: an administrator's (ADMINISTRADOR_SESION) holding
-- FACTURACION 22. Its lines go by their foreign key, its triggers take its ledger and receivable rows and voucher
-- and write the audit row ("D"). HECHO: 1 deleted, 0 not there or not annulled.
create or alter procedure BORRE_FACTURA (ID integer)
returns (HECHO integer)
as
begin
  if (not ACCESO_PERMITIDO('FACTURACION', 22) or not ADMINISTRADOR_SESION()) then
    exception E_ACCESO;
  delete from FACTURAS where FACT_ID = :ID and FACT_ID > 0 and FACT_ANULADO <> 'N';
  HECHO = row_count;
end^

set term ; ^
