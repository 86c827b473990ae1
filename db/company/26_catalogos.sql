-- Item lists: a named set of items that the balance recalculation and the item discounts work on
-- (LISTA_ARTICULOS, and its items LISTA_ARTICULOS_DET), with the id of a new list from a sequence.
-- The catalogues the item master points to (families, groups, sub-groups, brands, warehouses and VAT
-- rates) stand in 20_items.sql; docs/catalogos.md describes how their screens write them.

create table LISTA_ARTICULOS (
  LIAR_ID      integer not null,
  LIAR_NOMBRE  varchar(60),
  constraint PK_LISTA_ARTICULOS primary key (LIAR_ID)
);

-- An item is once in a list. A list only names items of the catalogue: an item deleted from the
-- catalogue leaves every list, and an item code changed follows in the lists.
create table LISTA_ARTICULOS_DET (
  LIAR_ID   integer not null,
  ARTI_COD  varchar(15) not null,
  constraint PK_LISTA_ARTICULOS_DET primary key (LIAR_ID, ARTI_COD),
  constraint FK_LISTA_ARTICULOS_DET_LISTA foreign key (LIAR_ID) references LISTA_ARTICULOS (LIAR_ID)
    on update cascade on delete cascade,
  constraint FK_LISTA_ARTICULOS_DET_ARTICULO foreign key (ARTI_COD) references ARTICULO (ARTI_COD)
    on update cascade on delete cascade
);

create sequence GEN_LISTA_ARTICULOS;

set term ^ ;

-- The id of a new list: the next value of the sequence that no list has yet (a user may have typed
-- the code of a list by hand).
create or alter procedure CAMBIE_ID_LISTA_ARTICULOS
returns (ID integer)
as
begin
  ID = gen_id(GEN_LISTA_ARTICULOS, 1);
  while (exists (select 1 from LISTA_ARTICULOS where LIAR_ID = :ID)) do
    ID = gen_id(GEN_LISTA_ARTICULOS, 1);
end^

set term ; ^

set term ^ ;

-- A warehouse that has stock movements is not deleted nor given another code: its movements and
-- balances would name a warehouse that no longer exists.
create or alter trigger BODEGA_BUD for BODEGA active before update or delete position 0 as
begin
  if (deleting or new.BODE_COD <> old.BODE_COD) then
    if (exists (select 1 from MOVIMIENTO_ARTICULO where BODE_COD = old.BODE_COD)) then
      exception E_INVENTARIO 'La bodega ' || old.BODE_COD || ' tiene movimientos de inventario.';
end^

set term ; ^
