-- Demo company 001: adjustments and physical counts of the last weeks (dated from the day the company is
-- made), written through the adjustment tables: counts are stored as counted and move nothing; an
-- adjustment is put into effect as the consultation confirms it (the database reads each line's book
-- stock at the date and hands the difference to the ledger at the average) and posted to both books.
-- - the stand P4-E01-N1 of warehouse 01 counted twice today, the passes differing in two items (the
--   recount is left to do);
-- - a single count of warehouse 02 two days ago, not confirmed yet;
-- - an adjustment of warehouse 02 ten days ago, confirmed and posted;
-- - an adjustment of warehouse 01 forty days ago, confirmed, posted, then annulled with its reason.

set term ^ ;

-- The demo's adjustments are numbered internally from 1001, clear of the first ids a new company uses, as
-- the other documents are.
execute block as
declare N bigint;
begin
  N = maxvalue(1000, coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14), 0),
               coalesce((select max(AJUS_ID) from AJUSTES), 0));
  if (N > gen_id(GEN_AJUSTEINV, 0)) then
    N = gen_id(GEN_AJUSTEINV, N - gen_id(GEN_AJUSTEINV, 0));
end^

execute block as
declare I integer;
declare J integer;
declare ID integer;
declare NUMERO varchar(6);
declare FECHA date;
declare BODEGA char(2);
declare STAND varchar(15);
declare ARTI varchar(15);
declare UNIDAD varchar(8);
declare DESCR varchar(255);
declare SALDO numeric(18,4);
declare CANT numeric(18,4);
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
-- The day the demo is made (the program's today, which tests fix).
declare HOY date;
begin
  if (exists (select 1 from AJUSTES where AJUS_ID > 1000)) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 14 and PREF_PRE = '0000' order by ININ_ID);

  -- Two passes over the stand P4-E01-N1: the first found two more of its second item and one less of its
  -- fourth; the second agreed on the fourth and found one more of its fifth.
  STAND = (select first 1 STAND_COD from STANDS where STAND_BODEGA = '01' and STAND_COD = 'P4-E01-N1');
  if (STAND is not null) then
  begin
    I = 0;
    while (I < 2) do
    begin
      select PREF_ACTUAL from PREFIJOS where TIDO_COD = 14 and PREF_PRE = '0000' into :NUMERO;
      execute procedure CAMBIE_ID_AJUSTEINV returning_values :ID;
      insert into AJUSTES (AJUS_ID, TIDO_COD, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, AJUS_STAND, AJUS_PASADA,
                           AJUS_NOAJUSTAR, AJUS_ANULADO, AJUS_TRANSMIT, NUMOK, AJUS_USUARIO)
        values (:ID, 14, '0000', '01', :NUMERO, :HOY, iif(:I = 0, 'CONTEO PASILLO 4 PRIMERA PASADA', 'CONTEO PASILLO 4 SEGUNDA PASADA'),
                :STAND, :I, 'S', 'N', 'N', 'N', 'BODEGUERO');
      J = 0;
      for select s.ARTI_COD, a.ARTI_UNIDAD, a.ARTI_DES from STANDS s join ARTICULO a on a.ARTI_COD = s.ARTI_COD
            where s.STAND_BODEGA = '01' and s.STAND_COD = :STAND and a.ARTI_EXIST = 'B' order by s.ARTI_COD
            into :ARTI, :UNIDAD, :DESCR do
      begin
        J = J + 1;
        SALDO = (select SALDO from SALDO_INVENTARIO(:ARTI, '01', :HOY));
        CANT = SALDO;
        if (I = 0 and J = 2) then CANT = SALDO + 2;
        if (J = 4 and SALDO >= 1) then CANT = SALDO - 1;
        if (I = 1 and J = 5) then CANT = SALDO + 1;
        insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, AJDE_DESC, AJUS_EXANT, AJUS_EXNUE,
                                     AJUS_UNIDAD, AJUS_FACTOR, AJDE_ANULADO, AJDE_TRANSMIT)
          values (:ID, :J, :ARTI, :ARTI, '01', :DESCR, :SALDO, :CANT, :UNIDAD, 1, 'N', 'N');
      end
      I = I + 1;
    end
  end

  -- Three items of warehouse 02 counted two days ago (single count), to be confirmed by an administrator,
  -- then an adjustment of warehouse 02 ten days ago and one of warehouse 01 forty days ago, both
  -- confirmed and posted; the last was annulled (typed in the wrong warehouse).
  I = 0;
  while (I < 3) do
  begin
    BODEGA = iif(I = 2, '01', '02');
    FECHA = dateadd(-(decode(I, 0, 2, 1, 10, 40)) day to HOY);
    select PREF_ACTUAL from PREFIJOS where TIDO_COD = 14 and PREF_PRE = '0000' into :NUMERO;
    execute procedure CAMBIE_ID_AJUSTEINV returning_values :ID;
    insert into AJUSTES (AJUS_ID, TIDO_COD, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, AJUS_STAND, AJUS_PASADA,
                         AJUS_NOAJUSTAR, AJUS_ANULADO, AJUS_TRANSMIT, NUMOK, AJUS_USUARIO)
      values (:ID, 14, '0000', :BODEGA, :NUMERO, :FECHA,
              decode(:I, 0, 'CONTEO SELECTIVO ASEO', 1, 'AJUSTE POR CONTEO SELECTIVO', 'AJUSTE POR CONTEO CICLICO'),
              null, 3, 'S', 'N', 'N', 'N', iif(:I = 0, 'BODEGUERO', 'ADMIN'));
    -- Items with stock at the date that nothing took out of the warehouse since, so a count below the book
    -- stock leaves no later balance under zero.
    J = 0;
    for select first 4 skip (:I * 7) a.ARTI_COD, a.ARTI_UNIDAD, a.ARTI_DES
          from ARTICULO a
          where a.ARTI_EXIST = 'B' and coalesce(a.ESAR_COD, 'A') <> 'I' and coalesce(a.ARTI_ENSAMBLE, 'N') = 'N'
            and exists (select 1 from SALDOS_BODEGA b where b.ARTI_COD = a.ARTI_COD and b.BODE_COD = :BODEGA and b.SABO_CANT >= 5)
            and not exists (select 1 from MOVIMIENTO_ARTICULO m where m.ARTI_COD = a.ARTI_COD and m.BODE_COD = :BODEGA
                              and m.MVAR_FECHA >= :FECHA and m.MVAR_CANT < 0 and m.MVAR_ANULADO = 'N')
          order by a.ARTI_COD
          into :ARTI, :UNIDAD, :DESCR do
    begin
      SALDO = (select SALDO from SALDO_INVENTARIO(:ARTI, :BODEGA, :FECHA));
      if (SALDO >= 3) then
      begin
        J = J + 1;
        CANT = SALDO + decode(mod(J, 4), 1, 2, 2, -1, 3, 1, -2);
        insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, AJDE_DESC, AJUS_EXANT, AJUS_EXNUE,
                                     AJUS_UNIDAD, AJUS_FACTOR, AJDE_ANULADO, AJDE_TRANSMIT)
          values (:ID, :J, :ARTI, :ARTI, :BODEGA, :DESCR, :SALDO, iif(:I = 2, :SALDO + :J, :CANT), :UNIDAD, 1, 'N', 'N');
      end
    end
    if (I > 0) then
    begin
      -- Confirmed as the consultation confirms a count, and posted to both books.
      update AJUSTES set AJUS_NOAJUSTAR = 'N', AJUS_USUARIO = 'ADMIN' where AJUS_ID = :ID and AJUS_NOAJUSTAR = 'S';
      select ERROR, VER, IDC from CONTABIL_AJUSTE(:ID, :INTER) into :ERROR, :VER, :IDC;
      if (ERROR = 0 and IDC > 0) then
      begin
        select ERROR, VER, IDC_SALIDA from CONTABIL_AJUSTE_NIIF(:ID, :INTER, :IDC) into :ERROR, :VER, :IDN;
        if (ERROR = 0) then
          execute procedure CONTABILIZA_PENDIENTE(:IDC);
        else
          execute procedure DESCARTE_CONTABILIZACION(:IDC);
      end
    end
    if (I = 2) then
    begin
      update AJUSTES set AJUS_ANULADO = 'S', AJUS_USUARIO = 'ADMIN' where AJUS_ID = :ID and AJUS_ANULADO = 'N';
      if (row_count = 1) then
        execute procedure GRABE_RAZON_AUDITORIA(14, :ID, 'A', 'Ajuste digitado en la bodega equivocada: el conteo era de la sede Itagüí', 3);
    end
    I = I + 1;
  end
end^

set term ; ^
