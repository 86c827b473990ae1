-- Demo company 001: a few disassemblies (type 16, prefix "0000") of the cleaning kit the demo's
-- assemblies make (100901), taken apart again into its three components in the main warehouse. Each
-- is written as the program's save writes it (header and lines with NUMOK 'N', then NUMOK 'S' in the
-- same transaction, so the triggers write its stock rows), its value spread over the lines as F2
-- spreads it, then posted to both books with the voucher written. The second one is annulled, with
-- its reason in the audit row.

set term ^ ;

-- The demo's disassemblies are numbered internally from 1001, clear of the first ids a new company uses.
execute block as
declare N bigint;
begin
  N = maxvalue(1000, coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 16), 0),
               coalesce((select max(DESE_ID) from DESENSAMBLES), 0));
  if (N > gen_id(GEN_DESENSAMBLE, 0)) then
    N = gen_id(GEN_DESENSAMBLE, N - gen_id(GEN_DESENSAMBLE, 0));
end^

-- Three runs, two yesterday and one today (after every other demo document that moves the kit's
-- components at a cost), of one kit each while the main warehouse holds one from the run's date on.
execute block as
declare I integer = 0;
declare ID integer;
declare NUMERO varchar(6);
declare FECHA date;
declare HOY date;
declare CANT numeric(18,4);
declare COMP varchar(15);
declare ITEM integer;
declare ITEMS integer;
declare COSTO numeric(18,4);
declare VALOR numeric(15,2);
declare T numeric(15,2);
declare PARTE numeric(15,2);
declare REPARTIDO numeric(15,2);
declare Q numeric(18,4);
declare TOT numeric(15,2);
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
begin
  if (exists (select 1 from DESENSAMBLES where DESE_ID > 1000)) then
    exit;
  if (not exists (select 1 from ARTICULOS_PRODUCTO where ARTI_COD = '100901')) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 16 and PREF_PRE = '0000' order by ININ_ID);
  while (I < 3) do
  begin
    FECHA = iif(I < 2, dateadd(-1 day to HOY), HOY);
    CANT = 1;
    if (coalesce(EXISTENCIA_FECHA('100901', '01', FECHA), 0) >= CANT and
        coalesce(EXISTENCIA_FECHA('100901', '01', null), 0) >= CANT) then
    begin
      select PREF_ACTUAL from PREFIJOS where TIDO_COD = 16 and PREF_PRE = '0000' into :NUMERO;
      execute procedure CAMBIE_ID_DESENSAMBLE returning_values :ID;
      insert into DESENSAMBLES (DESE_ID, TIDO_COD, PREF_PRE, BODE_COD, DESE_NUMERO, DESE_FECHA, DESE_CONC, DESE_CANT,
                                DESE_UNIDAD, DESE_FACTOR, DESE_DESC, DESE_CODBAR, ARTI_COD, NUMOK, DESE_USUARIO)
        values (:ID, 16, '0000', '01', :NUMERO, :FECHA,
                iif(:I = 1, 'KIT DEVUELTO POR EMPAQUE ROTO', 'KIT DESARMADO PARA VENTA POR UNIDAD'), :CANT, 'UND', 1,
                'KIT DE ASEO HOGAREÑA X 3', '100901', '100901', 'N', 'ADMIN');
      -- The lines at their components' average, as typed.
      ITEM = 0;
      for select p.ARPR_COMP, coalesce(p.ARPR_CANT, 0) from ARTICULOS_PRODUCTO p where p.ARTI_COD = '100901'
            order by p.ARPR_ITEM into :COMP, :Q do
      begin
        ITEM = ITEM + 1;
        select round(COSTO, 2) from COSTO_PROMEDIO_UNIDAD(:COMP, :FECHA, 'UND') into :COSTO;
        COSTO = coalesce(COSTO, 0);
        insert into DESENSAMBLES_DETALLE (DESE_ID, DESE_ITEM, ARTI_COD, BODE_COD, DEDE_CANT, DEDE_UNIDAD, DEDE_FACTOR,
                                          DEDE_COSTO, DEDE_TOTAL, DEDE_CODBAR, DEDE_DESC, DEDE_ANULADO, DEDE_TRANSMIT)
          select :ID, :ITEM, :COMP, '01', :CANT * :Q, 'UND', 1, :COSTO, round(:CANT * :Q * :COSTO, 2), :COMP, ARTI_DES, 'N', 'N'
            from ARTICULO where ARTI_COD = :COMP;
      end
      ITEMS = ITEM;
      -- The kit's value spread over the lines by their totals, the last line the rest (F2's spread).
      select round(:CANT * coalesce(max(COSTO), 0), 2) from COSTO_PROMEDIO_UNIDAD('100901', :FECHA, 'UND') into :VALOR;
      select coalesce(sum(DEDE_TOTAL), 0) from DESENSAMBLES_DETALLE where DESE_ID = :ID into :T;
      if (T <> 0) then
      begin
        REPARTIDO = 0;
        for select DESE_ITEM, DEDE_CANT, DEDE_TOTAL from DESENSAMBLES_DETALLE where DESE_ID = :ID and DEDE_CANT <> 0
              order by DESE_ITEM into :ITEM, :Q, :TOT do
        begin
          if (ITEM = ITEMS) then
            PARTE = VALOR - REPARTIDO;
          else
            PARTE = round(VALOR * TOT / T, 2);
          REPARTIDO = REPARTIDO + PARTE;
          update DESENSAMBLES_DETALLE set DEDE_TOTAL = :PARTE, DEDE_COSTO = round(:PARTE / :Q, 2)
            where DESE_ID = :ID and DESE_ITEM = :ITEM;
        end
      end
      -- Complete: the kit leaves, the components enter; then the posting.
      update DESENSAMBLES set NUMOK = 'S' where DESE_ID = :ID;
      select ERROR, VER, IDC from CONTABIL_DESENSAMBLE(:ID, :INTER) into :ERROR, :VER, :IDC;
      if (ERROR = 0 and IDC > 0) then
      begin
        select ERROR, VER, IDC_SALIDA from CONTABIL_DESENSAMBLE_NIIF(:ID, :INTER, :IDC) into :ERROR, :VER, :IDN;
        if (ERROR = 0) then
          execute procedure CONTABILIZA_PENDIENTE(:IDC);
        else
          execute procedure DESCARTE_CONTABILIZACION(:IDC);
      end
      -- The second run was a kit that was not damaged after all: annulled, the reason in its audit row.
      if (I = 1) then
      begin
        update DESENSAMBLES set DESE_ANULADO = 'S', DESE_USUARIO = 'ADMIN' where DESE_ID = :ID and DESE_ANULADO = 'N';
        if (row_count = 1) then
          execute procedure GRABE_RAZON_AUDITORIA(16, :ID, 'A', 'El kit se revisó y el empaque estaba completo', 3);
      end
    end
    I = I + 1;
  end
end^

set term ; ^
