-- Demo company 001: the maker's program with its modules and a few options, and two advisers.
update or insert into PROGRAMAS (PROG_ID, PROG_NOM) values (1, 'VELQUOR ERP') matching (PROG_ID);
update or insert into MODULOS (MODU_ID, MODU_NOMBRE, PROG_ID) values (10, 'GENERAL', 1) matching (MODU_ID);
update or insert into MODULOS (MODU_ID, MODU_NOMBRE, PROG_ID) values (11, 'INVENTARIO', 1) matching (MODU_ID);
update or insert into MODULOS (MODU_ID, MODU_NOMBRE, PROG_ID) values (12, 'FACTURACION', 1) matching (MODU_ID);
update or insert into MODULOS (MODU_ID, MODU_NOMBRE, PROG_ID) values (13, 'CONTABILIDAD', 1) matching (MODU_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (1, 11, 1, 'ENTRADAS') matching (MODU_ID, OPCI_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (2, 11, 1, 'SALIDAS') matching (MODU_ID, OPCI_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (3, 11, 1, 'TRASLADOS') matching (MODU_ID, OPCI_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (4, 11, 1, 'RECALCULO DE SALDOS') matching (MODU_ID, OPCI_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (1, 12, 1, 'FACTURAS DE VENTA') matching (MODU_ID, OPCI_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (1, 13, 1, 'COMPROBANTES') matching (MODU_ID, OPCI_ID);
update or insert into OPCIONES (OPCI_ID, MODU_ID, PROG_ID, OPCI_NOMBRE) values (1, 10, 1, 'USUARIOS') matching (MODU_ID, OPCI_ID);
update or insert into ASESORES (ASES_ID, ASES_NOMBRE) values (1, 'LAURA MENDEZ') matching (ASES_ID);
update or insert into ASESORES (ASES_ID, ASES_NOMBRE) values (2, 'JORGE SALCEDO') matching (ASES_ID);

-- A report procedure of the user's own, registered for the inventory: the entries of a supplier (part
-- of its name, "%" for all) between two dates, with their lines and total. Its texts name the
-- company's character set, so that a company made in the old one and brought to WIN1252 by an upgrade
-- (which converts only the objects of the schema) keeps no text in the old one.
set term ^;
create or alter procedure ENTRADAS_POR_PROVEEDOR (DESDE date, HASTA date, PROVEEDOR varchar(60) character set WIN1252)
returns (PREFIJO varchar(4) character set WIN1252, NUMERO varchar(8) character set WIN1252, FECHA date,
         PROVEEDOR_NOMBRE varchar(100) character set WIN1252, LINEAS integer, TOTAL numeric(18,2))
as
begin
  for select e.PREF_PRE, e.ENTR_NUMERO, e.ENTR_FECHA, t.TERC_NOM, count(*), sum(d.ENDE_TOTAL)
        from ENTRADAS e
        join ENTRADAS_DETALLE d on d.ENTR_ID = e.ENTR_ID
        left join TERCEROS t on t.TERC_NIT = e.TERC_NIT
        where e.ENTR_ID > 0 and e.ENTR_ANULADO = 'N' and e.ENTR_FECHA between :DESDE and :HASTA
          and upper(coalesce(t.TERC_NOM, '')) like '%' || upper(trim(:PROVEEDOR)) || '%'
        group by e.ENTR_FECHA, e.PREF_PRE, e.ENTR_NUMERO, t.TERC_NOM
        order by e.ENTR_FECHA, e.PREF_PRE, e.ENTR_NUMERO
        into :PREFIJO, :NUMERO, :FECHA, :PROVEEDOR_NOMBRE, :LINEAS, :TOTAL do
    suspend;
end^
set term ;^
update or insert into PROCEDIMIENTOS_USUARIO (PRUS_COD, PRUS_NOMBRE, PRUS_SP, PRUS_PARAM1, PRUS_MODULO)
  values (1, 'Entradas por proveedor', 'ENTRADAS_POR_PROVEEDOR', 'Proveedor (% todos):', 'INVENTARIO') matching (PRUS_COD);
