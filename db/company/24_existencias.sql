-- The stock check of a whole document that the document screens read before a save. The stock of a
-- range of items at a date (EXISTENCIAS_DESDE_HASTA) is in 70_existencias_reportes.sql, with the
-- stock reports.

set term ^ ;

-- The stock check of a whole document in one statement. LISTA holds one line per item and warehouse:
-- "item;warehouse;quantity" (the quantity in base units, a point before the decimals; lines end with a
-- line feed, a carriage return before it is ignored, empty lines are skipped). Each line is answered
-- by one row, in the order given: the quantity asked (PEDIDO), whether the item ever had an effect in
-- the warehouse (EXISTE 'S': its warehouse balance row exists), its stock at the end of FECHA (null:
-- now) in base units (0 when it never had one), the reserved quantity as it stands now, the item's
-- stock control and kit marks (ARTI_EXIST null: no such item) and its minimum there (the stand's when
-- above 0, otherwise the item's; 0: none). What the document may do with these figures is the
-- program's stock policy. A line that is not of that form (no two ";", a quantity that is no number,
-- over 200 characters) refuses the whole statement.
--
-- Each line costs a lookup of the item, of its warehouse balance and of its stand: with nothing of the
-- item in that warehouse dated after FECHA (the usual case, a document of today) the stock is the
-- balance itself; otherwise EXISTENCIA_A_FECHA works it out from the nearer end of the date's month.
-- Run inside a save after the document's own rows are written, the same figures tell whether the
-- warehouse was left below 0 at the date.
create or alter procedure EXISTENCIAS_PEDIDAS (FECHA date, LISTA blob sub_type text)
returns (ARTI_COD varchar(60), BODE_COD varchar(10), PEDIDO numeric(18,4), EXISTE char(1), EXISTENCIA numeric(18,4),
         RESERVADO numeric(18,4), ARTI_EXIST char(1), ARTI_ENSAMBLE char(1), MINIMO numeric(18,4))
as
declare LARGO integer;
declare POS integer = 1;
declare TROZO varchar(8000);
declare RESTO varchar(8400) = '';
declare INICIO integer;
declare FIN integer;
declare LINEA varchar(8400);
declare P1 integer;
declare P2 integer;
declare CANT varchar(200);
declare ULTIMA date;
declare STAND_MIN numeric(18,4);
declare ULTIMO boolean;
begin
  LARGO = coalesce(char_length(LISTA), 0);
  -- The list is read in pieces of 8,000 characters; a line cut by the end of a piece waits in RESTO
  -- for the next one.
  while (POS <= LARGO) do
  begin
    TROZO = substring(LISTA from POS for 8000);
    POS = POS + 8000;
    RESTO = RESTO || TROZO;
    ULTIMO = POS > LARGO;
    INICIO = 1;
    while (INICIO <= char_length(RESTO)) do
    begin
      FIN = position(ascii_char(10), RESTO, INICIO);
      if (FIN = 0) then
      begin
        if (not ULTIMO) then
          leave;
        FIN = char_length(RESTO) + 1;
      end
      LINEA = substring(RESTO from INICIO for FIN - INICIO);
      INICIO = FIN + 1;
      if (char_length(LINEA) > 200) then
        exception E_INVENTARIO 'La línea de existencias pedidas es demasiado larga.';
      LINEA = trim(replace(LINEA, ascii_char(13), ''));
      if (LINEA <> '') then
      begin
        P1 = position(';', LINEA);
        P2 = iif(P1 > 0, position(';', LINEA, P1 + 1), 0);
        if (P2 = 0) then
          exception E_INVENTARIO 'La línea de existencias pedidas "' || LINEA || '" no es "artículo;bodega;cantidad".';
        ARTI_COD = trim(substring(LINEA from 1 for P1 - 1));
        BODE_COD = trim(substring(LINEA from P1 + 1 for P2 - P1 - 1));
        CANT = trim(substring(LINEA from P2 + 1));
        if (CANT = '') then
          PEDIDO = 0;
        else if (iif(CANT starting with '-', substring(CANT from 2), CANT) similar to '[0-9]{1,14}(.[0-9]{0,4})?') then
          PEDIDO = cast(CANT as numeric(18,4));
        else
          exception E_INVENTARIO 'La cantidad "' || CANT || '" de existencias pedidas no es un número.';
        ARTI_EXIST = null;
        ARTI_ENSAMBLE = null;
        MINIMO = 0;
        select a.ARTI_EXIST, coalesce(a.ARTI_ENSAMBLE, 'N'), coalesce(a.ARTI_MIN, 0) from ARTICULO a
          where a.ARTI_COD = :ARTI_COD
          into :ARTI_EXIST, :ARTI_ENSAMBLE, :MINIMO;
        STAND_MIN = null;
        select STAND_MIN from STANDS where ARTI_COD = :ARTI_COD and STAND_BODEGA = :BODE_COD into :STAND_MIN;
        if (STAND_MIN > 0) then
          MINIMO = STAND_MIN;
        EXISTE = 'N';
        EXISTENCIA = 0;
        RESERVADO = 0;
        ULTIMA = null;
        select 'S', SABO_CANT, coalesce(SABO_RESERVADO, 0), SABO_FECHA from SALDOS_BODEGA
          where ARTI_COD = :ARTI_COD and BODE_COD = :BODE_COD
          into :EXISTE, :EXISTENCIA, :RESERVADO, :ULTIMA;
        -- Something of the item in the warehouse dated after the date: the stock at the date.
        if (EXISTE = 'S' and FECHA is not null and ULTIMA > FECHA) then
          EXISTENCIA = EXISTENCIA_A_FECHA(ARTI_COD, BODE_COD, null, FECHA);
        EXISTENCIA = coalesce(EXISTENCIA, 0);
        suspend;
      end
    end
    RESTO = substring(RESTO from INICIO);
    if (char_length(RESTO) > 200) then
      exception E_INVENTARIO 'La línea de existencias pedidas es demasiado larga.';
  end
end^

set term ; ^
