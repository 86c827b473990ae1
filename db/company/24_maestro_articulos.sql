-- The item master cards (TFNuevoarti, TFEditararti; docs/maestro_articulos.md). Their tables are
-- the items' own (20_items.sql); what stands here makes their reads one index walk each.

-- The item card walks the catalogue backwards (F4) by code and by description.
create descending index IX_ARTICULO_COD_DESC on ARTICULO (ARTI_COD);
create descending index IX_ARTICULO_DES_DESC on ARTICULO (ARTI_DES);

-- The card's line "Ult.modificación:" reads the latest audit row of one item (type 101, the item's
-- code in AUDI_COD).
create index IX_AUDITORIA_COD on AUDITORIA (TIDO_COD, AUDI_COD);
