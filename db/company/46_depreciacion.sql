-- Depreciation of the fixed assets and their disposals (docs/depreciacion.md): the value of an asset at
-- a date in each book (ACTIVO_VALOR, ACTIVO_VALOR_NIIF), the run that depreciates every asset due in a
-- month and posts one voucher with the lines of both books, the units-of-production assets a run asks
-- units for, and the disposal that retires one asset and posts what value it had left. The tables of
-- the assets and of the runs stand in 44_activos.sql; what this file adds to them comes first.

-- The tables stand in 44_activos.sql: a header of DEPRECIACION is a run (DEPR_CLASE 'D') or the
-- disposal of one asset ('B', ACFJ_COD); DEPRECIACION_DETALLE keeps what a run gave each asset in each
-- book, one row per book whenever the run depreciated the asset in either of them.

create exception E_ACTIVOS 'Error de activos fijos';

-- The document types of the vouchers: a run and a disposal.
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS)
  values (120, 'DEPRECIA', 'Depreciacion de activos', 'CONTABILIDAD', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO, TIDO_INVE, TIDO_CART, TIDO_CXP, TIDO_CAJA, TIDO_BCOS)
  values (121, 'BAJAACT', 'Baja de activo', 'CONTABILIDAD', 'N', 'N', 'N', 'N', 'N') matching (TIDO_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_DEPRECIA
returns (ID integer)
as
begin
  ID = gen_id(GEN_DEPRECIACION, 1);
  while (exists (select 1 from DEPRECIACION where DEPR_ID = :ID)) do
    ID = gen_id(GEN_DEPRECIACION, 1);
end^

-- The value of an asset in one book (NIIF 'S' or 'N') at FECHA ("YYYYMMDD", compared as text so that
-- the adjustments period 13 sorts after December): its cost less that book's depreciation of the runs
-- dated up to FECHA (HASTA 'S': that day included; otherwise only before it); the NIIF book adds the
-- differences of the value rows (ACTIVOS_FIJOS_VALOR: an impairment is negative, a surplus positive)
-- dated up to then. A disposal dated up to then leaves nothing in either book.
create or alter procedure ACTIVO_VALOR_LIBRO (ACTIVO varchar(15), FECHA varchar(8), HASTA char(1), NIIF char(1))
returns (VALOR numeric(18,2))
as
declare COSTO numeric(18,2);
declare INCLUYE char(1);
begin
  VALOR = 0;
  INCLUYE = coalesce(:HASTA, 'S');
  select coalesce(ACFJ_VRORIG, 0) from ACTIVOS_FIJOS where ACFJ_COD = :ACTIVO into :COSTO;
  if (COSTO is null) then
  begin
    suspend;
    exit;
  end
  if (exists (select 1 from DEPRECIACION b where b.ACFJ_COD = :ACTIVO and b.DEPR_CLASE = 'B'
               and (b.DEPR_FECHA < :FECHA or (:INCLUYE = 'S' and b.DEPR_FECHA = :FECHA)))) then
  begin
    suspend;
    exit;
  end
  VALOR = COSTO - coalesce((select sum(d.DEDE_VALOR) from DEPRECIACION_DETALLE d
                              join DEPRECIACION r on r.DEPR_ID = d.DEPR_ID
                             where d.ACFJ_COD = :ACTIVO and d.DEDE_NIIF = :NIIF
                               and (r.DEPR_FECHA < :FECHA or (:INCLUYE = 'S' and r.DEPR_FECHA = :FECHA))), 0);
  if (NIIF = 'S') then
    VALOR = VALOR + coalesce((select sum(v.ACFV_DIFER) from ACTIVOS_FIJOS_VALOR v
                               where v.ACFJ_COD = :ACTIVO
                                 and (v.ACFV_FECHA < :FECHA or (:INCLUYE = 'S' and v.ACFV_FECHA = :FECHA))), 0);
  suspend;
end^

create or alter procedure ACTIVO_VALOR (ACTIVO varchar(15), FECHA varchar(8), HASTA char(1))
returns (VALOR numeric(18,2))
as
begin
  select VALOR from ACTIVO_VALOR_LIBRO(:ACTIVO, :FECHA, :HASTA, 'N') into :VALOR;
  suspend;
end^

create or alter procedure ACTIVO_VALOR_NIIF (ACTIVO varchar(15), FECHA varchar(8), HASTA char(1))
returns (VALOR numeric(18,2))
as
begin
  select VALOR from ACTIVO_VALOR_LIBRO(:ACTIVO, :FECHA, :HASTA, 'S') into :VALOR;
  suspend;
end^

-- The assets a run dated FECHA depreciates: active, marked depreciable, of a group that depreciates
-- (or of none), come in by the run's month, not depreciated in that period or a later one, and not
-- disposed of. METODO is the group's method (1 when it names none).
create or alter procedure ACTIVOS_POR_DEPRECIAR (FECHA varchar(8))
returns (ACTIVO varchar(15), METODO integer)
as
declare PERIODO char(6);
begin
  PERIODO = substring(FECHA from 1 for 6);
  for select a.ACFJ_COD, coalesce(g.ACGR_TIPODEP, 1)
        from ACTIVOS_FIJOS a
        left join ACTIVOS_GRUPOS g on g.ACGR_ID = a.ACGR_ID
       where coalesce(a.ACFJ_ACTIVO, 'S') = 'S' and coalesce(a.ACFJ_DEP, 'S') = 'S'
         and coalesce(g.ACGR_DEP, 'S') <> 'N'
         and (a.ACFJ_FECING is null
              or lpad(extract(year from a.ACFJ_FECING), 4, '0') || lpad(extract(month from a.ACFJ_FECING), 2, '0') <= :PERIODO)
         and not exists (select 1 from DEPRECIACION_DETALLE d where d.ACFJ_COD = a.ACFJ_COD and d.DEDE_PERIODO >= :PERIODO)
         and not exists (select 1 from DEPRECIACION b where b.ACFJ_COD = a.ACFJ_COD and b.DEPR_CLASE = 'B')
       order by a.ACFJ_COD
      into :ACTIVO, :METODO do
    suspend;
end^

-- The units-of-production assets a run dated FECHA will depreciate, with the date of the last run
-- that depreciated each one and the units it has left (those with none left are not asked for).
create or alter procedure ULTIMA_DEPRECIACION_UNIDADES (FECHA varchar(8))
returns (ACTIVO varchar(15), FECULT varchar(8), UNIREST integer)
as
declare METODO integer;
begin
  for select ACTIVO, METODO from ACTIVOS_POR_DEPRECIAR(:FECHA) into :ACTIVO, :METODO do
  begin
    if (METODO = 2) then
    begin
      FECULT = (select max(r.DEPR_FECHA) from DEPRECIACION_DETALLE d join DEPRECIACION r on r.DEPR_ID = d.DEPR_ID
                 where d.ACFJ_COD = :ACTIVO);
      UNIREST = coalesce((select ACFJ_UNITOT from ACTIVOS_FIJOS where ACFJ_COD = :ACTIVO), 0)
              - coalesce((select sum(DEDE_UNIDADES) from DEPRECIACION_DETALLE where ACFJ_COD = :ACTIVO and DEDE_NIIF = 'N'), 0);
      -- An asset with no units left has nothing more to depreciate.
      if (UNIREST > 0) then
        suspend;
    end
  end
end^

-- One month's depreciation of one book. V is the value before the run, S the salvage value, C the
-- cost, N the life in months, K the months depreciated before, U the units of this run and R the
-- units left. The last month of the life takes what remains down to the salvage value, and no month
-- takes more.
create or alter function CUOTA_DEPRECIACION (METODO integer, C numeric(18,2), V numeric(18,2), S numeric(18,2),
  N integer, K integer, U integer, R integer)
returns numeric(18,2)
as
declare CUOTA numeric(18,2);
declare RESTO numeric(18,2);
declare M integer;
declare TASA double precision;
begin
  CUOTA = 0;
  RESTO = V - coalesce(S, 0);
  if (RESTO <= 0) then
    return 0;
  if (METODO = 2) then
  begin
    -- Units of production: the remaining depreciable value over the units left.
    if (coalesce(U, 0) <= 0 or coalesce(R, 0) <= 0) then
      CUOTA = 0;
    else if (U >= R) then
      CUOTA = RESTO;
    else
      CUOTA = round(RESTO * U / R, 2);
  end
  else
  begin
    if (coalesce(N, 0) <= 0) then
      return 0;
    M = K + 1;
    if (M >= N) then
      CUOTA = RESTO;
    else if (METODO = 3) then
      -- Sum of the digits: month M takes (N - M + 1) parts of N(N + 1) / 2.
      CUOTA = round((C - coalesce(S, 0)) * (N - M + 1) * 2 / (N * (N + 1.0)), 2);
    else if (METODO = 4) then
      -- Double declining balance: twice the straight-line rate on the value left.
      CUOTA = round(V * 2 / N, 2);
    else if (METODO = 5) then
    begin
      -- Fixed percentage of the value left: the rate that brings the cost to the salvage value in N
      -- months (to 1% of the cost when there is none; the last month takes the rest).
      TASA = 1 - power(iif(coalesce(S, 0) > 0 and S < C, S, C * 0.01) / C, 1.0 / N);
      CUOTA = round(V * TASA, 2);
    end
    else
      -- Straight line over the months of life left.
      CUOTA = round(RESTO / (N - K), 2);
  end
  if (CUOTA > RESTO) then
    CUOTA = RESTO;
  if (CUOTA < 0) then
    CUOTA = 0;
  return CUOTA;
end^

-- Whether an account may take a line of an asset; refuses with the reason otherwise.
create or alter procedure VERIFIQUE_CUENTA_ACTIVO (NIIF char(1), CUENTA varchar(20), ACTIVO varchar(15),
  PROY varchar(4), CENT varchar(4), SUBC varchar(4), QUE varchar(60))
as
declare CODIGO integer;
declare LIBRO varchar(10);
begin
  LIBRO = iif(NIIF = 'S', 'NIIF ', '');
  if (coalesce(trim(CUENTA), '') = '') then
    exception E_ACTIVOS 'El activo ' || ACTIVO || ' no tiene la cuenta ' || LIBRO || 'de ' || QUE || '.';
  execute procedure CUENTA_APTA(:NIIF, :CUENTA, null, :PROY, :CENT, :SUBC) returning_values :CODIGO;
  if (CODIGO <> 0) then
    exception E_ACTIVOS 'La cuenta ' || LIBRO || trim(CUENTA) || ' (' || QUE || ' del activo ' || ACTIVO || ') ' ||
      case CODIGO
        when 11 then 'no existe.'
        when 12 then 'no es afectable.'
        when 13 then 'está inactiva.'
        when 14 then 'requiere un tercero.'
        else 'requiere proyecto, centro y subcentro: asigne centros al activo.'
      end;
end^

-- The next number of a voucher prefix, taken under the lock of the prefix's row (two saves on one
-- prefix queue there), passing over numbers a voucher already has.
create or alter procedure TOME_NUMERO_COMPROBANTE (TICO varchar(3), PRCO varchar(4))
returns (NUMERO varchar(8))
as
declare SIGUIENTE bigint;
begin
  -- The numbering is the database's own code's to move for a run (derechos.conf).
  if (not exists (select 1 from PREFIJOS_CONTA where TICO_COD = :TICO and PRCO_PREF = :PRCO)) then
    exception E_ACTIVOS 'El prefijo ' || coalesce(PRCO, '') || ' del comprobante ' || coalesce(TICO, '') || ' no existe.';
  execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  update PREFIJOS_CONTA set PREF_NUMERO = PREF_NUMERO where TICO_COD = :TICO and PRCO_PREF = :PRCO;
  execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  select trim(coalesce(PREF_NUMERO, '')) from PREFIJOS_CONTA where TICO_COD = :TICO and PRCO_PREF = :PRCO into :NUMERO;
  if (NUMERO not similar to '[0-9]{1,8}') then
    NUMERO = '000001';
  SIGUIENTE = cast(NUMERO as bigint);
  while (exists (select 1 from COMPROBANTE_ENCABEZADO where TICO_COD = :TICO and PRCO_PREF = :PRCO
                  and ENCO_NUMERO = lpad(cast(:SIGUIENTE as varchar(8)), 6, '0'))) do
    SIGUIENTE = SIGUIENTE + 1;
  NUMERO = lpad(cast(SIGUIENTE as varchar(8)), 6, '0');
  execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  update PREFIJOS_CONTA set PREF_NUMERO = lpad(cast(:SIGUIENTE + 1 as varchar(8)), 6, '0')
   where TICO_COD = :TICO and PRCO_PREF = :PRCO;
  execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  suspend;
end^

-- The voucher header of a run or a disposal, numbered from its prefix at this moment; the header of
-- DEPRECIACION takes its id and number.
create or alter procedure ABRA_COMPROBANTE_ACTIVO (ID integer, TIPODOC integer)
returns (CONSEC integer)
as
declare TICO varchar(3);
declare PRCO varchar(4);
declare FECHA varchar(8);
declare CONC varchar(60);
declare REFER varchar(10);
declare NUMERO varchar(8);
begin
  select trim(TICO_COD), trim(PRCO_PREF), DEPR_FECHA, DEPR_CONC, DEPR_REFER from DEPRECIACION where DEPR_ID = :ID
    into :TICO, :PRCO, :FECHA, :CONC, :REFER;
  if (coalesce(TICO, '') = '' or coalesce(PRCO, '') = '') then
    exception E_ACTIVOS 'Debe indicar el tipo y el prefijo del comprobante.';
  select NUMERO from TOME_NUMERO_COMPROBANTE(:TICO, :PRCO) into :NUMERO;
  CONSEC = gen_id(GEN_COMPROBANTE, 1);
  execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_CONCEPTO,
                                      ENCO_REFER, ENCO_TIPOREF, ENCO_IDREF, ENCO_MONTO, ENCO_USUARIO, ENCO_REPNIIF)
    values (:CONSEC, :TICO, :PRCO, :NUMERO, :FECHA, :CONC, :REFER, :TIPODOC, :ID, 0,
            (select USUARIO from USUARIO_SESION), 'S');
  execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  update DEPRECIACION set ENCO_CONSEC = :CONSEC, ENCO_NUMERO = :NUMERO where DEPR_ID = :ID;
  suspend;
end^

-- The run ID: every asset due in its month (ACTIVOS_POR_DEPRECIAR) gets its month of depreciation
-- in each book by its group's method, and one voucher posts them: per asset and cost centre of the
-- asset (the amount shared by the centres' percentages, the shares adding up to the amount), a debit
-- to its depreciation account and a credit to its accumulated depreciation account, local lines on
-- ACFJ_CTADEPD / ACFJ_CTADEPC and NIIF lines on ACFJ_CTANIIFD / ACFJ_CTANIIFC. The local book has no
-- salvage value and the asset's life ACFJ_MESDEP (else the group's ACGR_MESDEP); the NIIF book keeps
-- ACFJ_RESCATE and the life ACFJ_DEPNIIF (else ACGR_MESDEPN). A run with nothing to depreciate is
-- refused.
create or alter procedure GRABE_RUN_DEPRECIACION (ID integer)
as
declare FECHA varchar(8);
declare PERIODO char(6);
declare ACTIVO varchar(15);
declare METODO integer;
declare COSTO numeric(18,2);
declare RESCATE numeric(18,2);
declare VIDA integer;
declare VIDAN integer;
declare MESES integer;
declare UNITOT integer;
declare UNIUSADAS integer;
declare UNIDADES integer;
declare VLOCAL numeric(18,2);
declare VNIIF numeric(18,2);
declare DIFER numeric(18,2);
declare CUOTA numeric(18,2);
declare CUOTAN numeric(18,2);
declare CTAD varchar(20);
declare CTAC varchar(20);
declare CTAND varchar(20);
declare CTANC varchar(20);
declare VISTAS varchar(200) = '';
declare CLAVE varchar(200);
declare PROY varchar(4);
declare CENT varchar(4);
declare SUBC varchar(4);
declare PORC numeric(18,4);
declare TOTAL numeric(18,4);
declare CENTROS integer;
declare ACUM numeric(18,4);
declare PARTE numeric(18,2);
declare PARTEN numeric(18,2);
declare ANTES numeric(18,2);
declare ANTESN numeric(18,2);
declare ITEML integer = 0;
declare ITEMN integer = 0;
declare CONSEC integer;
declare CONC varchar(60);
declare MONTO numeric(18,2) = 0;
declare ASIENTOS integer = 0;
begin
  select DEPR_FECHA, DEPR_CONC from DEPRECIACION where DEPR_ID = :ID into :FECHA, :CONC;
  PERIODO = substring(FECHA from 1 for 6);
  CONC = substring(coalesce(nullif(trim(CONC), ''), 'Depreciación ' || PERIODO) from 1 for 60);
  select CONSEC from ABRA_COMPROBANTE_ACTIVO(:ID, 120) into :CONSEC;
  -- The assets due (as ACTIVOS_POR_DEPRECIAR says) with what their earlier runs left, in one pass.
  for select a.ACFJ_COD, coalesce(g.ACGR_TIPODEP, 1), coalesce(a.ACFJ_VRORIG, 0), coalesce(a.ACFJ_RESCATE, 0),
             coalesce(nullif(a.ACFJ_MESDEP, 0), g.ACGR_MESDEP, 0), coalesce(nullif(a.ACFJ_DEPNIIF, 0), g.ACGR_MESDEPN, 0),
             coalesce(a.ACFJ_UNITOT, 0), a.ACFJ_CTADEPD, a.ACFJ_CTADEPC, a.ACFJ_CTANIIFD, a.ACFJ_CTANIIFC,
             (select count(*) from DEPRECIACION_DETALLE d where d.ACFJ_COD = a.ACFJ_COD and d.DEDE_NIIF = 'N'),
             (select sum(d.DEDE_VALOR) from DEPRECIACION_DETALLE d where d.ACFJ_COD = a.ACFJ_COD and d.DEDE_NIIF = 'N'),
             (select sum(d.DEDE_UNIDADES) from DEPRECIACION_DETALLE d where d.ACFJ_COD = a.ACFJ_COD and d.DEDE_NIIF = 'N'),
             (select sum(d.DEDE_VALOR) from DEPRECIACION_DETALLE d where d.ACFJ_COD = a.ACFJ_COD and d.DEDE_NIIF = 'S'),
             (select sum(v.ACFV_DIFER) from ACTIVOS_FIJOS_VALOR v where v.ACFJ_COD = a.ACFJ_COD and v.ACFV_FECHA <= :FECHA)
        from ACTIVOS_FIJOS a
        left join ACTIVOS_GRUPOS g on g.ACGR_ID = a.ACGR_ID
       where coalesce(a.ACFJ_ACTIVO, 'S') = 'S' and coalesce(a.ACFJ_DEP, 'S') = 'S'
         and coalesce(g.ACGR_DEP, 'S') <> 'N'
         and (a.ACFJ_FECING is null
              or lpad(extract(year from a.ACFJ_FECING), 4, '0') || lpad(extract(month from a.ACFJ_FECING), 2, '0') <= :PERIODO)
         and not exists (select 1 from DEPRECIACION_DETALLE d where d.ACFJ_COD = a.ACFJ_COD and d.DEDE_PERIODO >= :PERIODO)
         and not exists (select 1 from DEPRECIACION b where b.ACFJ_COD = a.ACFJ_COD and b.DEPR_CLASE = 'B')
       order by a.ACFJ_COD
      into :ACTIVO, :METODO, :COSTO, :RESCATE, :VIDA, :VIDAN, :UNITOT, :CTAD, :CTAC, :CTAND, :CTANC,
           :MESES, :VLOCAL, :UNIUSADAS, :VNIIF, :DIFER do
  begin
    VLOCAL = COSTO - coalesce(VLOCAL, 0);
    VNIIF = COSTO - coalesce(VNIIF, 0) + coalesce(DIFER, 0);
    UNIUSADAS = coalesce(UNIUSADAS, 0);
    UNIDADES = 0;
    if (METODO = 2) then
      UNIDADES = coalesce((select sum(DEPU_UNIDADES) from DEPRECIACION_UNIDADES where DEPR_ID = :ID and ACFJ_COD = :ACTIVO), 0);
    CUOTA = CUOTA_DEPRECIACION(METODO, COSTO, VLOCAL, 0, VIDA, MESES, UNIDADES, UNITOT - UNIUSADAS);
    CUOTAN = CUOTA_DEPRECIACION(METODO, COSTO, VNIIF, RESCATE, VIDAN, MESES, UNIDADES, UNITOT - UNIUSADAS);
    if (CUOTA > 0 or CUOTAN > 0) then
    begin
      insert into DEPRECIACION_DETALLE (DEPR_ID, ACFJ_COD, DEDE_NIIF, DEDE_PERIODO, DEDE_BASE, DEDE_VALOR, DEDE_UNIDADES)
        values (:ID, :ACTIVO, 'N', :PERIODO, :VLOCAL, :CUOTA, :UNIDADES);
      insert into DEPRECIACION_DETALLE (DEPR_ID, ACFJ_COD, DEDE_NIIF, DEDE_PERIODO, DEDE_BASE, DEDE_VALOR, DEDE_UNIDADES)
        values (:ID, :ACTIVO, 'S', :PERIODO, :VNIIF, :CUOTAN, :UNIDADES);
      ASIENTOS = ASIENTOS + 1;
      MONTO = MONTO + CUOTA;
      select count(*), sum(ACCE_PORC) from ACTIVOS_CENTROS where ACFJ_COD = :ACTIVO and ACCE_PORC > 0 into :CENTROS, :TOTAL;
      -- The accounts must take the lines: each account checked once per run, book and whether the
      -- lines carry a centre (the asset's first one), on the first asset that uses it.
      CLAVE = iif(CUOTA > 0, 'N' || coalesce(CTAD, '') || '/' || coalesce(CTAC, ''), '') || '|' ||
              iif(CUOTAN > 0, 'S' || coalesce(CTAND, '') || '/' || coalesce(CTANC, ''), '') || iif(CENTROS > 0, '+', '-');
      if (position(';' || CLAVE || ';' in VISTAS) = 0) then
      begin
        PROY = null; CENT = null; SUBC = null;
        select first 1 ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN from ACTIVOS_CENTROS
         where ACFJ_COD = :ACTIVO and ACCE_PORC > 0 order by ACCE_ITEM
          into :PROY, :CENT, :SUBC;
        if (CUOTA > 0) then
        begin
          execute procedure VERIFIQUE_CUENTA_ACTIVO 'N', :CTAD, :ACTIVO, :PROY, :CENT, :SUBC, 'depreciación débito';
          execute procedure VERIFIQUE_CUENTA_ACTIVO 'N', :CTAC, :ACTIVO, :PROY, :CENT, :SUBC, 'depreciación crédito';
        end
        if (CUOTAN > 0) then
        begin
          execute procedure VERIFIQUE_CUENTA_ACTIVO 'S', :CTAND, :ACTIVO, :PROY, :CENT, :SUBC, 'depreciación débito';
          execute procedure VERIFIQUE_CUENTA_ACTIVO 'S', :CTANC, :ACTIVO, :PROY, :CENT, :SUBC, 'depreciación crédito';
        end
        if (char_length(VISTAS) + char_length(CLAVE) < 190) then
          VISTAS = VISTAS || ';' || CLAVE || ';';
      end
      -- The lines, per centre: a centre's share is the amount rounded up to and including it less the
      -- amount rounded before it, so the shares add up to the asset's amount exactly.
      if (CENTROS = 0) then
      begin
        if (CUOTA > 0) then
        begin
          insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO, ARTI_COD)
            values (:CONSEC, :ITEML + 1, :CTAD, :CONC, :CUOTA, 0, :ACTIVO);
          insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO, ARTI_COD)
            values (:CONSEC, :ITEML + 2, :CTAC, :CONC, 0, :CUOTA, :ACTIVO);
          ITEML = ITEML + 2;
        end
        if (CUOTAN > 0) then
        begin
          insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO, ARTI_COD)
            values (:CONSEC, :ITEMN + 1, :CTAND, :CONC, :CUOTAN, 0, :ACTIVO);
          insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO, ARTI_COD)
            values (:CONSEC, :ITEMN + 2, :CTANC, :CONC, 0, :CUOTAN, :ACTIVO);
          ITEMN = ITEMN + 2;
        end
      end
      else
      begin
        ACUM = 0; ANTES = 0; ANTESN = 0;
        for select ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN, ACCE_PORC from ACTIVOS_CENTROS
             where ACFJ_COD = :ACTIVO and ACCE_PORC > 0 order by ACCE_ITEM
            into :PROY, :CENT, :SUBC, :PORC do
        begin
          ACUM = ACUM + PORC;
          PARTE = round(CUOTA * ACUM / TOTAL, 2) - ANTES;
          ANTES = ANTES + PARTE;
          PARTEN = round(CUOTAN * ACUM / TOTAL, 2) - ANTESN;
          ANTESN = ANTESN + PARTEN;
          if (PARTE <> 0) then
          begin
            insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, PROY_COD, CENT_COD, SUBC_COD, CODE_CONCEPTO,
                                             CODE_DEBITO, CODE_CREDITO, ARTI_COD)
              values (:CONSEC, :ITEML + 1, :CTAD, :PROY, :CENT, :SUBC, :CONC, :PARTE, 0, :ACTIVO);
            insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, PROY_COD, CENT_COD, SUBC_COD, CODE_CONCEPTO,
                                             CODE_DEBITO, CODE_CREDITO, ARTI_COD)
              values (:CONSEC, :ITEML + 2, :CTAC, :PROY, :CENT, :SUBC, :CONC, 0, :PARTE, :ACTIVO);
            ITEML = ITEML + 2;
          end
          if (PARTEN <> 0) then
          begin
            insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, PROY_COD, CENT_COD, SUBC_COD, CODE_CONCEPTO,
                                                  CODE_DEBITO, CODE_CREDITO, ARTI_COD)
              values (:CONSEC, :ITEMN + 1, :CTAND, :PROY, :CENT, :SUBC, :CONC, :PARTEN, 0, :ACTIVO);
            insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, PROY_COD, CENT_COD, SUBC_COD, CODE_CONCEPTO,
                                                  CODE_DEBITO, CODE_CREDITO, ARTI_COD)
              values (:CONSEC, :ITEMN + 2, :CTANC, :PROY, :CENT, :SUBC, :CONC, 0, :PARTEN, :ACTIVO);
            ITEMN = ITEMN + 2;
          end
        end
      end
    end
  end
  if (ASIENTOS = 0) then
    exception E_ACTIVOS 'No hay activos por depreciar en el período ' || PERIODO || '.';
  execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  update COMPROBANTE_ENCABEZADO set ENCO_MONTO = :MONTO, ENCO_CONCEPTO = :CONC where ENCO_CONSEC = :CONSEC;
  execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
end^

-- One line of an asset's voucher in a book (NIIF 'S' or 'N'), numbered after the voucher's last line
-- of that book; nothing for an amount of 0, and a negative amount on the other side.
create or alter procedure LINEA_COMPROBANTE_ACTIVO (CONSEC integer, NIIF char(1), CUENTA varchar(20), PROY varchar(4),
  CENT varchar(4), SUBC varchar(4), CONC varchar(60), DEBITO numeric(18,2), CREDITO numeric(18,2), ACTIVO varchar(15))
as
declare ITEM integer;
begin
  DEBITO = coalesce(DEBITO, 0);
  CREDITO = coalesce(CREDITO, 0);
  if (DEBITO < 0) then begin CREDITO = CREDITO - DEBITO; DEBITO = 0; end
  if (CREDITO < 0) then begin DEBITO = DEBITO - CREDITO; CREDITO = 0; end
  if (DEBITO = CREDITO) then
    exit;
  if (NIIF = 'S') then
  begin
    ITEM = (select coalesce(max(CODE_ITEM), 0) + 1 from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = :CONSEC);
    insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, PROY_COD, CENT_COD, SUBC_COD, CODE_CONCEPTO,
                                          CODE_DEBITO, CODE_CREDITO, ARTI_COD)
      values (:CONSEC, :ITEM, :CUENTA, :PROY, :CENT, :SUBC, :CONC, :DEBITO, :CREDITO, :ACTIVO);
  end
  else
  begin
    ITEM = (select coalesce(max(CODE_ITEM), 0) + 1 from COMPROBANTE_DETALLE where ENCO_CONSEC = :CONSEC);
    insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, PROY_COD, CENT_COD, SUBC_COD, CODE_CONCEPTO,
                                     CODE_DEBITO, CODE_CREDITO, ARTI_COD)
      values (:CONSEC, :ITEM, :CUENTA, :PROY, :CENT, :SUBC, :CONC, :DEBITO, :CREDITO, :ACTIVO);
  end
end^

-- The disposal ID of its asset: the asset leaves the register (ACFJ_ACTIVO 'N') and one voucher takes
-- it out of both books at the disposal's date: the cost credited to the asset's account, the
-- accumulated depreciation debited to its accumulated depreciation account, in the NIIF book the
-- accumulated impairment (or surplus) of its value rows reversed on ACFJ_CTADETERC, and the value
-- left debited to the depreciation account (the loss of the disposal). Lines carry the asset's first
-- cost centre when it has centres.
create or alter procedure GRABE_BAJA_ACTIVO (ID integer)
as
declare FECHA varchar(8);
declare ACTIVO varchar(15);
declare ACTIVA char(1);
declare COSTO numeric(18,2);
declare ACUM numeric(18,2);
declare ACUMN numeric(18,2);
declare DIFER numeric(18,2);
declare CONSEC integer;
declare CONC varchar(60);
declare PROY varchar(4);
declare CENT varchar(4);
declare SUBC varchar(4);
declare CTA varchar(20); declare CTAD varchar(20); declare CTAC varchar(20);
declare CTAN varchar(20); declare CTAND varchar(20); declare CTANC varchar(20); declare CTADET varchar(20);
begin
  select DEPR_FECHA, trim(ACFJ_COD), DEPR_CONC from DEPRECIACION where DEPR_ID = :ID into :FECHA, :ACTIVO, :CONC;
  if (coalesce(ACTIVO, '') = '') then
    exception E_ACTIVOS 'Debe indicar el activo que se da de baja.';
  select coalesce(ACFJ_ACTIVO, 'S'), coalesce(ACFJ_VRORIG, 0), ACFJ_CTACONTA, ACFJ_CTADEPD, ACFJ_CTADEPC,
         ACFJ_CTANIIF, ACFJ_CTANIIFD, ACFJ_CTANIIFC, ACFJ_CTADETERC
    from ACTIVOS_FIJOS where ACFJ_COD = :ACTIVO
    into :ACTIVA, :COSTO, :CTA, :CTAD, :CTAC, :CTAN, :CTAND, :CTANC, :CTADET;
  if (ACTIVA is null) then
    exception E_ACTIVOS 'El activo ' || ACTIVO || ' no existe.';
  if (ACTIVA <> 'S' or exists (select 1 from DEPRECIACION where ACFJ_COD = :ACTIVO and DEPR_CLASE = 'B' and DEPR_ID <> :ID)) then
    exception E_ACTIVOS 'El activo ' || ACTIVO || ' ya fue dado de baja.';
  if (exists (select 1 from DEPRECIACION_DETALLE d join DEPRECIACION r on r.DEPR_ID = d.DEPR_ID
               where d.ACFJ_COD = :ACTIVO and r.DEPR_FECHA > :FECHA)) then
    exception E_ACTIVOS 'El activo ' || ACTIVO || ' tiene depreciaciones posteriores a la fecha de la baja.';
  select coalesce(sum(iif(DEDE_NIIF = 'N', DEDE_VALOR, 0)), 0), coalesce(sum(iif(DEDE_NIIF = 'S', DEDE_VALOR, 0)), 0)
    from DEPRECIACION_DETALLE where ACFJ_COD = :ACTIVO into :ACUM, :ACUMN;
  DIFER = coalesce((select sum(ACFV_DIFER) from ACTIVOS_FIJOS_VALOR where ACFJ_COD = :ACTIVO and ACFV_FECHA <= :FECHA), 0);
  select first 1 ACCE_PROY, ACCE_CENTRO, ACCE_SUBCEN from ACTIVOS_CENTROS
   where ACFJ_COD = :ACTIVO and ACCE_PORC > 0 order by ACCE_ITEM
    into :PROY, :CENT, :SUBC;
  if (COSTO > 0) then
  begin
    execute procedure VERIFIQUE_CUENTA_ACTIVO 'N', :CTA, :ACTIVO, :PROY, :CENT, :SUBC, 'activo';
    if (ACUM <> 0) then
      execute procedure VERIFIQUE_CUENTA_ACTIVO 'N', :CTAC, :ACTIVO, :PROY, :CENT, :SUBC, 'depreciación crédito';
    if (COSTO - ACUM <> 0) then
      execute procedure VERIFIQUE_CUENTA_ACTIVO 'N', :CTAD, :ACTIVO, :PROY, :CENT, :SUBC, 'depreciación débito';
    execute procedure VERIFIQUE_CUENTA_ACTIVO 'S', :CTAN, :ACTIVO, :PROY, :CENT, :SUBC, 'activo';
    if (ACUMN <> 0) then
      execute procedure VERIFIQUE_CUENTA_ACTIVO 'S', :CTANC, :ACTIVO, :PROY, :CENT, :SUBC, 'depreciación crédito';
    if (DIFER <> 0) then
      execute procedure VERIFIQUE_CUENTA_ACTIVO 'S', :CTADET, :ACTIVO, :PROY, :CENT, :SUBC, 'deterioro crédito';
    if (COSTO - ACUMN + DIFER <> 0) then
      execute procedure VERIFIQUE_CUENTA_ACTIVO 'S', :CTAND, :ACTIVO, :PROY, :CENT, :SUBC, 'depreciación débito';
  end
  update ACTIVOS_FIJOS set ACFJ_ACTIVO = 'N' where ACFJ_COD = :ACTIVO;
  if (COSTO <= 0) then
    exit;

  select CONSEC from ABRA_COMPROBANTE_ACTIVO(:ID, 121) into :CONSEC;
  CONC = substring(coalesce(nullif(trim(CONC), ''), 'Baja del activo ' || ACTIVO) from 1 for 60);
  -- Local book: a line per amount, a negative amount on the other side.
  execute procedure LINEA_COMPROBANTE_ACTIVO :CONSEC, 'N', :CTA, :PROY, :CENT, :SUBC, :CONC, 0, :COSTO, :ACTIVO;
  execute procedure LINEA_COMPROBANTE_ACTIVO :CONSEC, 'N', :CTAC, :PROY, :CENT, :SUBC, :CONC, :ACUM, 0, :ACTIVO;
  execute procedure LINEA_COMPROBANTE_ACTIVO :CONSEC, 'N', :CTAD, :PROY, :CENT, :SUBC, :CONC, :COSTO - :ACUM, 0, :ACTIVO;
  execute procedure LINEA_COMPROBANTE_ACTIVO :CONSEC, 'S', :CTAN, :PROY, :CENT, :SUBC, :CONC, 0, :COSTO, :ACTIVO;
  execute procedure LINEA_COMPROBANTE_ACTIVO :CONSEC, 'S', :CTANC, :PROY, :CENT, :SUBC, :CONC, :ACUMN, 0, :ACTIVO;
  execute procedure LINEA_COMPROBANTE_ACTIVO :CONSEC, 'S', :CTADET, :PROY, :CENT, :SUBC, :CONC, -:DIFER, 0, :ACTIVO;
  execute procedure LINEA_COMPROBANTE_ACTIVO :CONSEC, 'S', :CTAND, :PROY, :CENT, :SUBC, :CONC, :COSTO - :ACUMN + :DIFER, 0, :ACTIVO;
  execute procedure MARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
  update COMPROBANTE_ENCABEZADO set ENCO_MONTO = :COSTO, ENCO_CONCEPTO = :CONC where ENCO_CONSEC = :CONSEC;
  execute procedure DESMARQUE_TRANSACCION('ESCRITURA_INTERNA', 0);
end^

-- Saves what the program wrote for the header ID (and its units) in this transaction: a run or a
-- disposal, posted with its voucher. Needs the right that saves vouchers (CONTABILIDAD 30).
create or alter procedure GRABE_DEPRECIACION (ID integer)
as
declare TIPO char(1);
declare CONSEC integer;
begin
  if (not ACCESO_PERMITIDO('CONTABILIDAD', 30)) then
    exception E_ACTIVOS 'Acceso no permitido. comuníquese con el administrador del sistema.';
  select coalesce(DEPR_CLASE, 'D'), ENCO_CONSEC from DEPRECIACION where DEPR_ID = :ID into :TIPO, :CONSEC;
  if (TIPO is null) then
    exception E_ACTIVOS 'La depreciación ' || ID || ' no existe.';
  if (CONSEC is not null) then
    exception E_ACTIVOS 'La depreciación ' || ID || ' ya está contabilizada.';
  if (TIPO = 'B') then
    execute procedure GRABE_BAJA_ACTIVO :ID;
  else
    execute procedure GRABE_RUN_DEPRECIACION :ID;
end^

-- Deleting a run or a disposal takes its voucher with it, in the same transaction; a disposal brings
-- its asset back to the register. A run whose assets were depreciated again later, or disposed of,
-- is deleted after them. Needs CONTABILIDAD 30.
create or alter trigger DEPRECIACION_BD for DEPRECIACION
active before delete position 0 as
begin
  if (not ACCESO_PERMITIDO('CONTABILIDAD', 30)) then
    exception E_ACTIVOS 'Acceso no permitido. comuníquese con el administrador del sistema.';
  if (coalesce(old.DEPR_CLASE, 'D') = 'B') then
  begin
    update ACTIVOS_FIJOS set ACFJ_ACTIVO = 'S' where ACFJ_COD = old.ACFJ_COD;
    execute procedure ANULE_CONTABILIZACION(121, old.DEPR_ID);
  end
  else
  begin
    if (exists (select 1 from DEPRECIACION_DETALLE d
                 join DEPRECIACION_DETALLE p on p.ACFJ_COD = d.ACFJ_COD and p.DEDE_PERIODO > d.DEDE_PERIODO
                where d.DEPR_ID = old.DEPR_ID)) then
      exception E_ACTIVOS 'Hay depreciaciones posteriores de los activos de esta: bórrelas primero.';
    if (exists (select 1 from DEPRECIACION_DETALLE d join DEPRECIACION b on b.ACFJ_COD = d.ACFJ_COD and b.DEPR_CLASE = 'B'
                where d.DEPR_ID = old.DEPR_ID)) then
      exception E_ACTIVOS 'Un activo de esta depreciación fue dado de baja: borre primero la baja.';
    execute procedure ANULE_CONTABILIZACION(120, old.DEPR_ID);
  end
end^

-- A header is written by the program's save, with the right that saves vouchers.
create or alter trigger DEPRECIACION_BI for DEPRECIACION
active before insert position 0 as
begin
  if (not ACCESO_PERMITIDO('CONTABILIDAD', 30)) then
    exception E_ACTIVOS 'Acceso no permitido. comuníquese con el administrador del sistema.';
  new.DEPR_CLASE = coalesce(new.DEPR_CLASE, 'D');
  if (new.DEPR_CLASE not in ('D', 'B')) then
    exception E_ACTIVOS 'Tipo de depreciación desconocido.';
  if (new.DEPR_USUARIO is null) then
    new.DEPR_USUARIO = (select USUARIO from USUARIO_SESION);
end^

set term ; ^
