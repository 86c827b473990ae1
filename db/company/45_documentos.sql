-- What every kind of numbered document shares on the database side: the amounts of a line in the
-- three tax modes (the figures the program's document screens compute, docs/documentos.md), worked
-- out exactly on the scaled integers of NUMERIC(18,4) so that no intermediate product overflows or
-- rounds before the one rounding of each amount (half to even, at four decimals).

set term ^ ;

-- A * B = Q * W + R exactly, for A, B >= 0 and 0 < W < 9,000,000,000,000. The product is laid out in
-- limbs of a million and divided from the top, so it may be far beyond the 64 bits of a BIGINT; only
-- the quotient has to fit.
create or alter procedure MULDIV_CRUDO (A bigint, B bigint, W bigint)
returns (Q bigint, R bigint)
as
declare M bigint = 1000000;
declare A0 bigint; declare A1 bigint; declare A2 bigint;
declare B0 bigint; declare B1 bigint; declare B2 bigint;
declare L0 bigint; declare L1 bigint; declare L2 bigint; declare L3 bigint; declare L4 bigint;
declare L5 bigint = 0;
declare C bigint;
declare I smallint;
declare L bigint;
begin
  A0 = mod(A, M); A1 = mod(A / M, M); A2 = A / M / M;
  B0 = mod(B, M); B1 = mod(B / M, M); B2 = B / M / M;
  -- Each limb's products stay below 10^14, their carries below 10^9.
  L0 = A0 * B0;
  C = L0 / M; L0 = mod(L0, M);
  L1 = A1 * B0 + A0 * B1 + C;
  C = L1 / M; L1 = mod(L1, M);
  L2 = A2 * B0 + A1 * B1 + A0 * B2 + C;
  C = L2 / M; L2 = mod(L2, M);
  L3 = A2 * B1 + A1 * B2 + C;
  C = L3 / M; L3 = mod(L3, M);
  L4 = A2 * B2 + C;
  C = L4 / M; L4 = mod(L4, M);
  L5 = C;
  Q = 0;
  R = 0;
  I = 5;
  while (I >= 0) do
  begin
    L = case I when 5 then L5 when 4 then L4 when 3 then L3 when 2 then L2 when 1 then L1 else L0 end;
    -- R < W, so R * 10^6 + L stays below 9.2 * 10^18.
    L = R * M + L;
    Q = Q * M + L / W;
    R = mod(L, W);
    I = I - 1;
  end
  suspend;
end^

-- A * B * C = Q * W + R exactly (A, B, C >= 0), as two steps of MULDIV_CRUDO: A * B = Q1 * W + R1,
-- so A * B * C = Q1 * C * W + R1 * C.
create or alter procedure MULDIV3_CRUDO (A bigint, B bigint, C bigint, W bigint)
returns (Q bigint, R bigint)
as
declare Q1 bigint;
declare R1 bigint;
declare Q2 bigint;
begin
  execute procedure MULDIV_CRUDO(A, B, W) returning_values Q1, R1;
  execute procedure MULDIV_CRUDO(R1, C, W) returning_values Q2, R;
  Q = Q1 * C + Q2;
  suspend;
end^

-- The sum of two values given as S * (Q * W + R) (S the sign, -1, 0 or 1; 0 <= R < W), in the same form.
create or alter procedure SUME_CRUDO (S1 smallint, Q1 bigint, R1 bigint, S2 smallint, Q2 bigint, R2 bigint, W bigint)
returns (S smallint, Q bigint, R bigint)
as
begin
  if (S2 = 0 or (Q2 = 0 and R2 = 0)) then
  begin
    S = S1; Q = Q1; R = R1;
  end
  else if (S1 = 0 or (Q1 = 0 and R1 = 0)) then
  begin
    S = S2; Q = Q2; R = R2;
  end
  else if (S1 = S2) then
  begin
    S = S1;
    R = R1 + R2;
    Q = Q1 + Q2 + R / W;
    R = mod(R, W);
  end
  else
  begin
    -- Signs apart: the larger magnitude less the smaller, with the larger one's sign.
    if (Q1 < Q2 or (Q1 = Q2 and R1 < R2)) then
    begin
      S = S1; S1 = S2; S2 = S;
      Q = Q1; Q1 = Q2; Q2 = Q;
      R = R1; R1 = R2; R2 = R;
    end
    S = S1;
    Q = Q1 - Q2;
    R = R1 - R2;
    if (R < 0) then
    begin
      Q = Q - 1;
      R = R + W;
    end
  end
  if (Q = 0 and R = 0) then
    S = 0;
  suspend;
end^

-- S * (Q * W + R) / W rounded half to even, as four-decimal amount.
create or alter function REDONDEE_CRUDO (S smallint, Q bigint, R bigint, W bigint) returns numeric(18,4)
as
begin
  if (2 * R > W or (2 * R = W and mod(Q, 2) <> 0)) then
    Q = Q + 1;
  return DESDE_CRUDO_4(S * Q);
end^

create or alter function SIGNO_CRUDO (X bigint) returns smallint
as
begin
  return case when X > 0 then 1 when X < 0 then -1 else 0 end;
end^

-- The amounts of one line: quantity, unit cost or price, discount %, VAT %, consumption tax per unit
-- and the unit's factor; IMPTOS 'S' when the cost includes the taxes, CONSUMO_EN_BASE 'S' when the
-- consumption tax is part of the base. Null inputs count as 0 (the factor as 1).
create or alter procedure MONTOS_LINEA (
  CANT numeric(18,4), COSTO numeric(18,4), DTO numeric(18,4), IVA numeric(18,4), CONSUMO numeric(18,4),
  FACTOR numeric(18,4), IMPTOS char(1), CONSUMO_EN_BASE char(1))
returns (BASE numeric(18,4), IVAMONTO numeric(18,4), TOTAL numeric(18,4))
as
declare Q bigint; declare C bigint; declare D bigint; declare P bigint; declare K bigint; declare F bigint;
declare B bigint;
declare I bigint;
declare S smallint;
declare S2 smallint;
declare QQ bigint; declare RR bigint;
declare Q2 bigint; declare R2 bigint;
declare W bigint;
declare T bigint;
begin
  Q = CRUDO_4(coalesce(CANT, 0));
  C = CRUDO_4(coalesce(COSTO, 0));
  D = 1000000 - CRUDO_4(coalesce(DTO, 0));
  P = CRUDO_4(coalesce(IVA, 0));
  K = CRUDO_4(coalesce(CONSUMO, 0));
  F = CRUDO_4(coalesce(FACTOR, 1));
  -- base = q * c * (100 - d) / 100: scale 12 over 10^10 gives scale 4.
  execute procedure MULDIV3_CRUDO(abs(Q), abs(C), abs(D), 10000000000) returning_values QQ, RR;
  BASE = REDONDEE_CRUDO(SIGNO_CRUDO(Q) * SIGNO_CRUDO(C) * SIGNO_CRUDO(D), QQ, RR, 10000000000);
  B = CRUDO_4(BASE);
  if (coalesce(IMPTOS, 'N') <> 'S') then
  begin
    -- VAT = base * p / 100
    execute procedure MULDIV_CRUDO(abs(B), abs(P), 1000000) returning_values QQ, RR;
    IVAMONTO = REDONDEE_CRUDO(SIGNO_CRUDO(B) * SIGNO_CRUDO(P), QQ, RR, 1000000);
    I = CRUDO_4(IVAMONTO);
    -- total = (base + VAT) + f * q * k, the last at scale 12, rounded as a whole.
    T = B + I;
    execute procedure MULDIV3_CRUDO(abs(F), abs(Q), abs(K), 100000000) returning_values QQ, RR;
    execute procedure SUME_CRUDO(SIGNO_CRUDO(T), abs(T), 0, SIGNO_CRUDO(F) * SIGNO_CRUDO(Q) * SIGNO_CRUDO(K), QQ, RR,
                                 100000000) returning_values S, QQ, RR;
    TOTAL = REDONDEE_CRUDO(S, QQ, RR, 100000000);
  end
  else if (CONSUMO_EN_BASE = 'S') then
  begin
    -- VAT = (base - q * k) * p / (100 + p): the difference at scale 8 as S * (QQ * 10^4 + RR).
    execute procedure MULDIV_CRUDO(abs(Q), abs(K), 10000) returning_values Q2, R2;
    execute procedure SUME_CRUDO(SIGNO_CRUDO(B), abs(B), 0, -SIGNO_CRUDO(Q) * SIGNO_CRUDO(K), Q2, R2, 10000)
      returning_values S, QQ, RR;
    W = (1000000 + P) * 10000;
    S2 = SIGNO_CRUDO(W);
    W = abs(W);
    -- (QQ * 10^4 + RR) * |p| / W = QQ * (|p| * 10^4) / W + RR * |p| / W
    execute procedure MULDIV_CRUDO(QQ, abs(P) * 10000, W) returning_values Q2, R2;
    T = R2 + RR * abs(P);
    QQ = Q2 + T / W;
    RR = mod(T, W);
    IVAMONTO = REDONDEE_CRUDO(S * SIGNO_CRUDO(P) * S2, QQ, RR, W);
    TOTAL = BASE;
  end
  else
  begin
    -- VAT = base * p / (100 + p); total = base + q * k (scale 8, rounded as a whole)
    W = 1000000 + P;
    execute procedure MULDIV_CRUDO(abs(B), abs(P), abs(W)) returning_values QQ, RR;
    IVAMONTO = REDONDEE_CRUDO(SIGNO_CRUDO(B) * SIGNO_CRUDO(P) * SIGNO_CRUDO(W), QQ, RR, abs(W));
    execute procedure MULDIV_CRUDO(abs(Q), abs(K), 10000) returning_values Q2, R2;
    execute procedure SUME_CRUDO(SIGNO_CRUDO(B), abs(B), 0, SIGNO_CRUDO(Q) * SIGNO_CRUDO(K), Q2, R2, 10000)
      returning_values S, QQ, RR;
    TOTAL = REDONDEE_CRUDO(S, QQ, RR, 10000);
  end
  suspend;
end^

set term ; ^

grant execute on function REDONDEE_CRUDO to public;
grant execute on function SIGNO_CRUDO to public;

-- A stored document changed outside its kind's own paths (derechos.conf, documento(...)).
create exception E_DOCUMENTO_REGISTRADO 'El documento ya está registrado: sólo cambia por su anulación o desde su consulta.';

set term ^ ;

-- Whether the user of the session may register a document of type TIPO: the kind's "new" right
-- (MODULO, OPCION; option 0 needs none), and, when the company's settings filter them by user, the
-- prefix among the user's prefixes (INVENTARIO / DOCUMENTOS "FILTRAR PREFIJOS POR USUARIO") and the
-- warehouse among the user's warehouses (INVENTARIO / EXISTENCIAS "FILTRAR BODEGAS POR USUARIO"), as
-- the document screens list them. A null prefix or warehouse is not asked about. Kept by the guard
-- triggers of the documents' tables (derechos.conf, documento(...)); every read is by a key.
create or alter function DOCUMENTO_PERMITIDO (TIPO integer, MODULO varchar(20), OPCION integer, PREFIJO varchar(10),
                                              BODEGA varchar(10)) returns boolean
as
declare USUARIO varchar(10);
begin
  if (SESION_DEL_DUENO()) then
    return true;
  if (OPCION > 0 and not ACCESO_PERMITIDO(:MODULO, :OPCION)) then
    return false;
  select USUARIO from USUARIO_SESION into :USUARIO;
  if (PREFIJO is not null and
      exists (select 1 from CONFIGURACION where CONF_MODULO = 'INVENTARIO' and CONF_CATEGORIA = 'DOCUMENTOS'
              and CONF_PROPIEDAD = 'FILTRAR PREFIJOS POR USUARIO' and trim(CONF_VALOR) = 'SI') and
      not exists (select 1 from PREFIJOS_USUARIO where TIDO_COD = :TIPO and PREF_PRE = :PREFIJO and USER_COD = :USUARIO)) then
    return false;
  if (BODEGA is not null and
      exists (select 1 from CONFIGURACION where CONF_MODULO = 'INVENTARIO' and CONF_CATEGORIA = 'EXISTENCIAS'
              and CONF_PROPIEDAD = 'FILTRAR BODEGAS POR USUARIO' and trim(CONF_VALOR) = 'SI') and
      not exists (select 1 from BODEGAS_USUARIO where BODE_COD = :BODEGA and USER_COD = :USUARIO)) then
    return false;
  return true;
end^

set term ; ^
