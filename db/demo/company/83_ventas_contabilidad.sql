-- Sales documents the demo shows already posted to both books, as the consultations' F11 posts them:
-- the invoice that bills the first remission, and that remission. The others stay to be posted.
set term ^ ;

execute block as
declare TIPO integer;
declare PREF varchar(4);
declare NUMERO varchar(10);
declare ID integer;
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
begin
  for select 31, 'FV', '000003' from RDB$DATABASE
      union all select 32, 'RM', '000001' from RDB$DATABASE
      into :TIPO, :PREF, :NUMERO do
  begin
    ID = null;
    if (TIPO = 31) then
      ID = (select FACT_ID from FACTURAS where PREF_PRE = :PREF and FACT_NUMERO = :NUMERO and FACT_ANULADO = 'N');
    else
      ID = (select REVT_ID from REMISIONES_VENTA where PREF_PRE = :PREF and REVT_NUMERO = :NUMERO and REVT_ANULADO = 'N');
    if (ID is not null and not exists (select 1 from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = :TIPO and ENCO_IDREF = :ID)) then
    begin
      INTER = (select first 1 INVE_ID from INTERFAZ_VENTAS where TIDO_COD = :TIPO and PREF_PRE = :PREF order by INVE_ID);
      select ERROR, VER, IDC_SALIDA from CONTABILICE_VENTA(:TIPO, :ID, :INTER, 'N', 0) into :ERROR, :VER, :IDC;
      if (ERROR = 0 and IDC > 0) then
      begin
        select ERROR, VER, IDC_SALIDA from CONTABILICE_VENTA(:TIPO, :ID, :INTER, 'S', :IDC) into :ERROR, :VER, :IDN;
        if (ERROR = 0) then
          execute procedure CONTABILIZA_PENDIENTE(:IDC);
        else
          execute procedure DESCARTE_CONTABILIZACION(:IDC);
      end
    end
  end
end^

set term ; ^
