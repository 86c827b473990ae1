-- Demo company 001: stock entries of the last months (dated from the day the company is made), on the
-- entry prefixes of both branches, from the suppliers of the demo, written through the entry tables
-- (so the stock moves as a saved entry moves it) and posted to both books.

set term ^ ;

-- Every active entry prefix posts through an interface: one missing gets a copy of the general one.
execute block as
declare PREF varchar(4);
declare ID integer;
begin
  for select p.PREF_PRE from PREFIJOS p
        where p.TIDO_COD = 11 and p.PREF_ACTIVO = 'S'
          and not exists (select 1 from INTERFAZ_INVENTARIO i where i.TIDO_COD = 11 and i.PREF_PRE = p.PREF_PRE)
        into :PREF do
  begin
    ID = gen_id(GEN_INTINVENTARIO, 1);
    insert into INTERFAZ_INVENTARIO (ININ_ID, TIDO_COD, PREF_PRE, ININ_NOMBRE, TICO_COD, PRCO_PREF, ININ_CONFIRMAR, ININ_BASE,
                                     ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL,
                                     ININ_CTACIERRE, ININ_CENTRO, ININ_CODPROY, ININ_CODCENT, ININ_CODSUBC, ININ_USUARIO)
      select :ID, 11, :PREF, 'ENTRADA DE MERCANCIA ' || :PREF, TICO_COD, PRCO_PREF, ININ_CONFIRMAR, ININ_BASE, ININ_CTABASE,
             ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE, ININ_CENTRO, ININ_CODPROY,
             ININ_CODCENT, ININ_CODSUBC, ININ_USUARIO
        from INTERFAZ_INVENTARIO where ININ_ID = 2;
    insert into INTERFAZ_INVENTARIO_NIIF (ININ_ID, ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO,
                                          ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE)
      select :ID, ININ_BASE, ININ_CTABASE, ININ_IVAV, ININ_CTAIVA, ININ_CONSUMO, ININ_CTACONSUMO, ININ_TOTAL, ININ_CTACIERRE
        from INTERFAZ_INVENTARIO_NIIF where ININ_ID = 2;
  end
end^

-- The demo's entries are numbered internally from 1001 and their vouchers from 1001 (past the stock
-- rows of entries loaded with the catalogue, and clear of the first ids a new company uses).
execute block as
declare N bigint;
begin
  N = maxvalue(1000, coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11), 0),
               coalesce((select max(ENTR_ID) from ENTRADAS), 0));
  if (N > gen_id(GEN_ENTRADA, 0)) then
    N = gen_id(GEN_ENTRADA, N - gen_id(GEN_ENTRADA, 0));
  if (gen_id(GEN_COMPROBANTE, 0) < 1000) then
    N = gen_id(GEN_COMPROBANTE, 1000 - gen_id(GEN_COMPROBANTE, 0));
end^

-- The first purchase, loaded with the catalogue, is posted as the entry screen posts a saved entry.
execute block as
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
begin
  if (not exists (select 1 from ENTRADAS where ENTR_ID = 1 and ENTR_ANULADO = 'N')
      or exists (select 1 from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = 1)) then
    exit;
  INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 11 and PREF_PRE = '0000' order by ININ_ID);
  select ERROR, VER, IDC from CONTABIL_ENTRADA(1, :INTER) into :ERROR, :VER, :IDC;
  if (ERROR = 0 and IDC > 0) then
  begin
    select ERROR, VER, IDC_SALIDA from CONTABIL_ENTRADA_NIIF(1, :INTER, :IDC) into :ERROR, :VER, :IDN;
    if (ERROR = 0) then
      execute procedure CONTABILIZA_PENDIENTE(:IDC);
    else
      execute procedure DESCARTE_CONTABILIZACION(:IDC);
  end
end^

-- 36 entries, one every four days from about five months back to ten days ago, of 3 to 8 lines
-- each; items with lots get a lot of the entry's month that expires a year later; one line in three
-- comes in packs of 12 when the item has them. Costs are near the item's last cost, before taxes.
execute block as
declare I integer = 0;
declare J integer;
declare N integer;
declare ID integer;
declare PREF varchar(4);
declare BODE char(2);
declare NUMERO varchar(6);
declare FECHA date;
declare NIT varchar(20);
declare NOMBRE varchar(60);
declare ARTI varchar(15);
declare EXISTENCIA char(1);
declare UNIDAD varchar(8);
declare FACTOR numeric(18,4);
declare CANT numeric(18,4);
declare COSTO numeric(15,2);
declare PORC numeric(15,2);
declare BASE numeric(15,2);
declare IVA numeric(15,2);
declare LOTE varchar(15);
declare VENCE date;
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
declare ITEMS integer;
-- The day the demo is made (the program's today, which tests fix).
declare HOY date;
begin
  if (exists (select 1 from ENTRADAS where ENTR_ID > 1000)) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  ITEMS = (select count(*) from ARTICULO where ARTI_EXIST in ('B', 'L') and coalesce(ESAR_COD, 'A') <> 'I');
  while (I < 36) do
  begin
    PREF = decode(mod(I, 3), 0, '0000', 1, 'MED', 'ITA');
    BODE = iif(PREF = 'ITA' or (PREF = '0000' and mod(I, 2) = 1), '02', '01');
    FECHA = dateadd(-(150 - I * 4) day to HOY);
    select first 1 skip (mod(:I * 5, 7)) p.TERC_NIT, t.TERC_NOM from PROVEEDORES p join TERCEROS t on t.TERC_NIT = p.TERC_NIT
      where p.GRPR_COD = '01' order by p.TERC_NIT
      into :NIT, :NOMBRE;
    select PREF_ACTUAL from PREFIJOS where TIDO_COD = 11 and PREF_PRE = :PREF into :NUMERO;
    execute procedure CAMBIE_ID_ENTRADA returning_values :ID;
    insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_REFER, ENTR_IMPTOS,
                          ENTR_NOMTERC, TERC_NIT, ENTR_ANULADO, ENTR_TRANSMIT, NUMOK, ENTR_USUARIO)
      values (:ID, 11, :PREF, :BODE, :NUMERO, :FECHA, 'COMPRA DE MERCANCIA', 'FV-' || (4100 + :I * 7), 'N', :NOMBRE, :NIT,
              'N', 'N', 'N', 'ADMIN');
    N = 3 + mod(I * 7, 6);
    J = 1;
    while (J <= N) do
    begin
      select first 1 skip (mod(:I * 37 + :J * 11, :ITEMS)) a.ARTI_COD, a.ARTI_EXIST, a.ARTI_UNIDAD, coalesce(t.TAIV_PORC, 0),
             coalesce(nullif(s.SAAR_ULTIMO, 0), a.ARTI_PRECIO * 0.7, 1000)
        from ARTICULO a
        left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
        left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD
        where a.ARTI_EXIST in ('B', 'L') and coalesce(a.ESAR_COD, 'A') <> 'I'
        order by a.ARTI_COD
        into :ARTI, :EXISTENCIA, :UNIDAD, :PORC, :COSTO;
      FACTOR = 1;
      if (mod(I + J, 3) = 0) then
        select first 1 UNAR_UNIDAD, UNAR_FACCAN from UNIDAD_ARTICULO where ARTI_COD = :ARTI and UNAR_FACCAN = 12
          into :UNIDAD, :FACTOR;
      CANT = iif(FACTOR = 1, 6 * (1 + mod(I + J * 3, 8)), 1 + mod(J, 3));
      COSTO = round(COSTO * FACTOR * (100 + mod(I * 3 + J, 9) - 4) / 100, 0);
      BASE = CANT * COSTO;
      IVA = round(BASE * PORC / 100, 2);
      LOTE = null;
      VENCE = null;
      if (EXISTENCIA = 'L') then
      begin
        LOTE = 'L' || extract(year from FECHA) || lpad(extract(month from FECHA), 2, '0');
        VENCE = dateadd(1 year to FECHA);
      end
      -- An item comes once per entry.
      if (not exists (select 1 from ENTRADAS_DETALLE where ENTR_ID = :ID and ARTI_COD = :ARTI)) then
        insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ENDE_CODBAR, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_FACTOR,
                                      ENDE_COSTO, ENDE_DTOPORC, ENDE_DTOMONTO, ENDE_IVAPORC, ENDE_IVAMONTO, ENDE_CONSUMO,
                                      ENDE_TOTAL, ENDE_COSTON, ENDE_TOTALN, ENDE_LOTE, LOTE_VENCE, ENDE_DESC, ENDE_ANULADO,
                                      ENDE_TRANSMIT)
          select :ID, :J, :ARTI, :ARTI, :BODE, :CANT, :UNIDAD, :FACTOR, :COSTO, 0, 0, :PORC, :IVA, 0, :BASE + :IVA, 0, 0,
                 :LOTE, :VENCE, ARTI_DES, 'N', 'N'
            from ARTICULO where ARTI_COD = :ARTI;
      J = J + 1;
    end
    -- Posted to both books, as the entry screen posts a saved entry.
    INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 11 and PREF_PRE = :PREF order by ININ_ID);
    select ERROR, VER, IDC from CONTABIL_ENTRADA(:ID, :INTER) into :ERROR, :VER, :IDC;
    if (ERROR = 0 and IDC > 0) then
    begin
      select ERROR, VER, IDC_SALIDA from CONTABIL_ENTRADA_NIIF(:ID, :INTER, :IDC) into :ERROR, :VER, :IDN;
      if (ERROR = 0) then
        execute procedure CONTABILIZA_PENDIENTE(:IDC);
      else
        execute procedure DESCARTE_CONTABILIZACION(:IDC);
    end
    I = I + 1;
  end
end^

set term ; ^
