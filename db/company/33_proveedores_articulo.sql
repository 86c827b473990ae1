-- What the item screens read of the suppliers of an item (PROVEEDOR_ARTICULO, 30_terceros.sql).

set term ^ ;

-- The suppliers of an item: the supplier's reference, description, cost, the cost with the item's VAT
-- and the supplier's weighted rating (the grade of each criterion by its weight).
create or alter procedure PROVEEDORES_ARTICULO (ARTI varchar(15))
returns (
  TERC_NIT          varchar(20),
  TERC_NOM          varchar(60),
  PVAR_COD          varchar(15),
  PVAR_DES          varchar(60),
  PVAR_COSTO        numeric(15,2),
  PVAR_COSTOMASIVA  numeric(15,2),
  PVAR_FECHA        date,
  PVAR_CALIFICA     numeric(15,2))
as
declare variable IVA numeric(15,4);
begin
  IVA = coalesce((select t.TAIV_PORC from ARTICULO a join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
                  where a.ARTI_COD = :ARTI), 0);
  for select p.TERC_NIT, t.TERC_NOM, p.PVAR_COD, p.PVAR_DES, p.PVAR_COSTO, p.PVAR_FECHA
        from PROVEEDOR_ARTICULO p join TERCEROS t on t.TERC_NIT = p.TERC_NIT
        where p.ARTI_COD = :ARTI
        into :TERC_NIT, :TERC_NOM, :PVAR_COD, :PVAR_DES, :PVAR_COSTO, :PVAR_FECHA do
  begin
    PVAR_COSTOMASIVA = coalesce(PVAR_COSTO, 0) * (100 + IVA) / 100;
    PVAR_CALIFICA = coalesce((select sum(c.PRCA_CALIFICA * r.CIPR_PESO / 100)
                              from PROVEEDOR_CALIFICACION c join CRITERIOS_PROVEEDOR r on r.CIPR_COD = c.CRPR_COD
                              where c.TERC_NIT = :TERC_NIT), 0);
    suspend;
  end
end^

set term ; ^
