-- The documents made on one production order, as the order's documents screen (Tfbuscdocspro) lists
-- them. docs/produccion.md ("Production documents search").

set term ^ ;

-- The registered (id above 0) product entries (20), material exits (28) and material returns (29) of
-- order ORDEN, annulled ones included: by type, then by date, number and id. NOMTIPO is the type's name
-- (TIPO_DOCUMENTO.TIDO_NOMLARGO). Drafts (id 0 or below) are a user's unfinished save: never listed.
create or alter procedure BUSQUEDA_DOCS_PRODUCCION (ORDEN integer)
returns (
  TIPO     integer,
  NOMTIPO  varchar(30),
  ID       integer,
  PREFIJO  varchar(4),
  NUMERO   varchar(6),
  FECHA    date,
  ANULADO  char(1))
as
begin
  if (ORDEN is null or ORDEN <= 0) then
    exit;
  TIPO = 20;
  NOMTIPO = (select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = 20);
  for select PRDE_ID, PRDE_PREF, PRDE_NUMERO, PRDE_FECHA, PRDE_ANULADO
        from PRODUCCION_ENTRADA_ENC
       where PROR_ID = :ORDEN and PRDE_ID > 0
       order by PRDE_FECHA, PRDE_NUMERO, PRDE_ID
        into :ID, :PREFIJO, :NUMERO, :FECHA, :ANULADO do
    suspend;
  TIPO = 28;
  NOMTIPO = (select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = 28);
  for select PRSA_ID, PRSA_PREF, PRSA_NUMERO, PRSA_FECHA, PRSA_ANULADO
        from PRODUCCION_SALIDA_ENC
       where PROR_ID = :ORDEN and PRSA_ID > 0
       order by PRSA_FECHA, PRSA_NUMERO, PRSA_ID
        into :ID, :PREFIJO, :NUMERO, :FECHA, :ANULADO do
    suspend;
  TIPO = 29;
  NOMTIPO = (select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = 29);
  for select PRDD_ID, PRDD_PREF, PRDD_NUMERO, PRDD_FECHA, PRDD_ANULADO
        from PRODUCCION_DEVOLUCION
       where PROR_ID = :ORDEN and PRDD_ID > 0
       order by PRDD_FECHA, PRDD_NUMERO, PRDD_ID
        into :ID, :PREFIJO, :NUMERO, :FECHA, :ANULADO do
    suspend;
end^

set term ; ^
