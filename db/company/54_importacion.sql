-- The inventory import wizard (docs/importacion.md): which column of an import file holds which datum,
-- for each kind of data the wizard loads (0 items, 1 families with groups and subgroups, 2 brands with
-- sub-brands, 3 the opening stock of a warehouse). The wizard shows the map of the kind chosen and lets
-- the user change it for one import without storing the change.

create table IMPORTACION_INVENTARIO (
  IMIN_TIPO     integer not null,
  IMIN_DATO     varchar(60) not null,
  IMIN_COLUMNA  integer default 0 not null,
  IMIN_ANCHO    integer default 0,
  constraint PK_IMPORTACION_INVENTARIO primary key (IMIN_TIPO, IMIN_DATO),
  constraint CK_IMPORTACION_INVENTARIO_TIPO check (IMIN_TIPO between 0 and 3)
);

-- The map a new company starts with: the data of each kind in the order a file usually brings them.
-- Rows the company already has are left as they are.
set term ^ ;

execute block as
declare TIPO integer;
declare DATO varchar(60);
declare COLUMNA integer;
declare ANCHO integer;
begin
  for select T, D, C, A from (
        select 0 T, 'ARTI_COD' D, 1 C, 15 A from rdb$database union all
        select 0, 'ARTI_DES', 2, 60 from rdb$database union all
        select 0, 'ARTI_DESCORTA', 3, 30 from rdb$database union all
        select 0, 'ARTI_UNIDAD', 4, 8 from rdb$database union all
        select 0, 'FAIN_COD', 5, 2 from rdb$database union all
        select 0, 'GRIN_COD', 6, 3 from rdb$database union all
        select 0, 'SGIN_COD', 7, 3 from rdb$database union all
        select 0, 'MARC_COD', 8, 3 from rdb$database union all
        select 0, 'SUBM_COD', 9, 4 from rdb$database union all
        select 0, 'ARTI_IVA', 10, 6 from rdb$database union all
        select 0, 'ARTI_CONSUMO', 11, 15 from rdb$database union all
        select 0, 'ARTI_EXIST', 12, 1 from rdb$database union all
        select 0, 'ARTI_ENSAMBLE', 13, 1 from rdb$database union all
        select 0, 'ARTI_PRECIO', 14, 15 from rdb$database union all
        select 0, 'ARTI_PESO', 15, 15 from rdb$database union all
        select 0, 'ARTI_ALTO', 16, 15 from rdb$database union all
        select 0, 'ARTI_ANCHO', 17, 15 from rdb$database union all
        select 0, 'ARTI_LARGO', 18, 15 from rdb$database union all
        select 0, 'ARTI_DIAS', 19, 5 from rdb$database union all
        select 0, 'ARTI_MAX', 20, 15 from rdb$database union all
        select 0, 'ARTI_MIN', 21, 15 from rdb$database union all
        select 0, 'ARTI_DIANALIS', 22, 5 from rdb$database union all
        select 0, 'COBA_COD', 23, 15 from rdb$database union all
        select 0, 'UNAR_UNIDAD', 24, 8 from rdb$database union all
        select 0, 'UNAR_FACCAN', 25, 15 from rdb$database union all
        select 0, 'PROV_NIT', 26, 20 from rdb$database union all
        select 0, 'ARPR_COSTO', 27, 15 from rdb$database union all
        select 1, 'FAIN_COD', 1, 2 from rdb$database union all
        select 1, 'FAIN_NOM', 2, 60 from rdb$database union all
        select 1, 'GRIN_COD', 3, 3 from rdb$database union all
        select 1, 'GRIN_NOM', 4, 60 from rdb$database union all
        select 1, 'SGIN_COD', 5, 3 from rdb$database union all
        select 1, 'SGIN_NOM', 6, 60 from rdb$database union all
        select 2, 'MARC_COD', 1, 3 from rdb$database union all
        select 2, 'MARC_NOM', 2, 30 from rdb$database union all
        select 2, 'SUBM_COD', 3, 4 from rdb$database union all
        select 2, 'SUBM_NOM', 4, 60 from rdb$database union all
        select 2, 'SUBM_DSCTO', 5, 15 from rdb$database union all
        select 3, 'ENDE_CODBAR', 1, 15 from rdb$database union all
        select 3, 'ENDE_CANT', 2, 15 from rdb$database union all
        select 3, 'ENDE_UNIDAD', 3, 8 from rdb$database union all
        select 3, 'ENDE_COSTO', 4, 15 from rdb$database union all
        select 3, 'ENDE_CONSUMO', 5, 15 from rdb$database union all
        select 3, 'BODE_COD', 6, 2 from rdb$database union all
        select 3, 'ENDE_LOTE', 7, 15 from rdb$database union all
        select 3, 'LOTE_VENCE', 8, 10 from rdb$database union all
        select 3, 'ENDE_STAND', 9, 15 from rdb$database)
      into :TIPO, :DATO, :COLUMNA, :ANCHO do
    if (not exists (select 1 from IMPORTACION_INVENTARIO where IMIN_TIPO = :TIPO and IMIN_DATO = trim(:DATO))) then
      insert into IMPORTACION_INVENTARIO (IMIN_TIPO, IMIN_DATO, IMIN_COLUMNA, IMIN_ANCHO)
        values (:TIPO, trim(:DATO), :COLUMNA, :ANCHO);
end^

-- The captions the wizard's map shows for its data, where the company has none of its own.
execute block as
declare NOMBRE varchar(30);
declare DESCRIPCION varchar(50);
begin
  for select N, D from (
        select 'ARTI_COD' N, 'Código artículo' D from rdb$database union all
        select 'ARTI_DES', 'Descripción' from rdb$database union all
        select 'ARTI_DESCORTA', 'Descripción corta' from rdb$database union all
        select 'ARTI_UNIDAD', 'Unidad' from rdb$database union all
        select 'FAIN_COD', 'Código familia' from rdb$database union all
        select 'FAIN_NOM', 'Nombre familia' from rdb$database union all
        select 'GRIN_COD', 'Código grupo' from rdb$database union all
        select 'GRIN_NOM', 'Nombre grupo' from rdb$database union all
        select 'SGIN_COD', 'Código subgrupo' from rdb$database union all
        select 'SGIN_NOM', 'Nombre subgrupo' from rdb$database union all
        select 'MARC_COD', 'Código marca' from rdb$database union all
        select 'MARC_NOM', 'Nombre marca' from rdb$database union all
        select 'SUBM_COD', 'Código submarca' from rdb$database union all
        select 'SUBM_NOM', 'Nombre submarca' from rdb$database union all
        select 'SUBM_DSCTO', 'Descuento submarca' from rdb$database union all
        select 'ARTI_IVA', 'Porcentaje IVA' from rdb$database union all
        select 'ARTI_CONSUMO', 'Impuesto al consumo' from rdb$database union all
        select 'ARTI_EXIST', 'Maneja existencias' from rdb$database union all
        select 'ARTI_ENSAMBLE', 'Ensamble' from rdb$database union all
        select 'ARTI_PRECIO', 'Precio' from rdb$database union all
        select 'ARTI_PESO', 'Peso' from rdb$database union all
        select 'ARTI_ALTO', 'Alto' from rdb$database union all
        select 'ARTI_ANCHO', 'Ancho' from rdb$database union all
        select 'ARTI_LARGO', 'Largo' from rdb$database union all
        select 'ARTI_DIAS', 'Días de reposición' from rdb$database union all
        select 'ARTI_MAX', 'Máximo' from rdb$database union all
        select 'ARTI_MIN', 'Mínimo' from rdb$database union all
        select 'ARTI_DIANALIS', 'Días de análisis' from rdb$database union all
        select 'COBA_COD', 'Código de barras' from rdb$database union all
        select 'UNAR_UNIDAD', 'Unidad adicional' from rdb$database union all
        select 'UNAR_FACCAN', 'Factor unidad adicional' from rdb$database union all
        select 'PROV_NIT', 'NIT proveedor' from rdb$database union all
        select 'ARPR_COSTO', 'Costo proveedor' from rdb$database union all
        select 'ENDE_CODBAR', 'Código o barras' from rdb$database union all
        select 'ENDE_CANT', 'Cantidad' from rdb$database union all
        select 'ENDE_UNIDAD', 'Unidad' from rdb$database union all
        select 'ENDE_COSTO', 'Costo' from rdb$database union all
        select 'ENDE_CONSUMO', 'Impuesto al consumo' from rdb$database union all
        select 'BODE_COD', 'Código bodega' from rdb$database union all
        select 'ENDE_LOTE', 'Lote' from rdb$database union all
        select 'LOTE_VENCE', 'Vencimiento lote' from rdb$database union all
        select 'ENDE_STAND', 'Estante' from rdb$database)
      into :NOMBRE, :DESCRIPCION do
    if (not exists (select 1 from NOMBRES_CAMPOS where NOMBRE = trim(:NOMBRE))) then
      insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values (trim(:NOMBRE), trim(:DESCRIPCION));
end^

-- The opening stock of the inventory import ("Importar", option 135 of INVENTARIO) is one entry that
-- moves stock only (ENTRADAS_AI writes no entry audit row and leaves the prefix's number). The import
-- calls this with the entry's new id before it inserts it: the user must be allowed the import, and
-- the audit trail keeps a row of document type 133 (Importacion) naming the entry.
create or alter procedure MARQUE_SALDOS_INICIALES (ID integer)
as
begin
  if (not ACCESO_PERMITIDO('INVENTARIO', 135)) then
    exception E_INVENTARIO 'No tiene acceso a la importación de saldos iniciales.';
  if (ID is null or ID <= 0 or exists (select 1 from ENTRADAS where ENTR_ID = :ID)) then
    exception E_INVENTARIO 'Los saldos iniciales se marcan antes de grabar su entrada.';
  execute procedure MARQUE_TRANSACCION('SALDOS_INICIALES', :ID);
  execute procedure GRABE_AUDITORIA(133, :ID, 'I', 'SALDOS INICIALES');
end^

set term ; ^
