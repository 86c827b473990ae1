-- The cost history of an item (Tfhistcostos, docs/historias_precios.md): the ledger's own valuation
-- (MOVIMIENTO_VALORADO), each row with the document that wrote it (ENCABEZADO_MOVIMIENTO).

set term ^ ;

-- The item's cost after each ledger row that counts, dated DESDE on (null: from its first), in the
-- order the ledger values them: the average in force after the row (MOVIMIENTO_VALORADO's valuation,
-- so a back-dated document shows the costs as they stand now), with the short name of the row's
-- document type, its prefix and number, its type code and id. MONEDA 1 asks for the costs in the
-- currency they were bought in: the ledger keeps every cost in the company's currency, so both
-- answers are the same.
create or alter procedure VARIACION_COSTOS (ARTI varchar(15), DESDE date, MONEDA integer)
returns (FECHA date, COSTO numeric(15,2), TIPODOC varchar(8), NUMERODOC varchar(10), TIPO integer, ID integer)
as
declare CONS bigint;
declare PROMEDIO numeric(18,4);
declare TIPO_ANTES integer = -1;
declare ID_ANTES integer = -1;
declare PREFIJO varchar(10);
declare NUMERO varchar(20);
declare CONCEPTO varchar(60);
begin
  for select CONS, FECHA, PROMEDIO from MOVIMIENTO_VALORADO(:ARTI, :DESDE, null)
        into :CONS, :FECHA, :PROMEDIO do
  begin
    select MVAR_TIPODOC, MVAR_IDREF from MOVIMIENTO_ARTICULO where MVAR_CONS = :CONS into :TIPO, :ID;
    -- The document's header and type name, read once for consecutive rows of the same document.
    if (TIPO is distinct from TIPO_ANTES or ID is distinct from ID_ANTES) then
    begin
      execute procedure ENCABEZADO_MOVIMIENTO(:TIPO, :ID) returning_values :PREFIJO, :NUMERO, :CONCEPTO;
      TIPODOC = coalesce((select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :TIPO), '');
      NUMERODOC = substring(trim(coalesce(PREFIJO, '')) || trim(coalesce(NUMERO, '')) from 1 for 10);
      TIPO_ANTES = TIPO;
      ID_ANTES = ID;
    end
    COSTO = PROMEDIO;
    suspend;
  end
end^

set term ; ^
