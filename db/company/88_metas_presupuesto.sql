-- The sellers' monthly goals with the suggestion from their past sales and the compliance report, the
-- sales and collection budget of every seller by month, and the sales history of every branch.
-- docs/ruteo.md, "Goals, budget and history".

-- A goal of a seller from its date on: the sales it should reach until the seller's next goal of the
-- same month (or the month's end), and the commission percentage it pays. VEME_COMIMONTO and
-- VEME_COMIBASE are kept by the commission settlement, not by the goals screen. A goal has an id of
-- its own: a suggestion may add a goal on a date the seller already has one.
create sequence GEN_VENDEDOR_META;

create table VENDEDOR_META (
  VEME_ID         integer not null,
  VEND_ID         integer not null references VENDEDORES (VEND_COD) on delete cascade,
  VEME_FECHA      date not null,
  VEME_META       numeric(18,2) default 0,
  VEME_COMIPOR    numeric(18,4) default 0,
  VEME_COMIMONTO  numeric(18,2) default 0,
  VEME_COMIBASE   numeric(18,2) default 0,
  constraint PK_VENDEDOR_META primary key (VEME_ID)
);

create index IX_VENDEDOR_META_FECHA on VENDEDOR_META (VEND_ID, VEME_FECHA);

-- The budget of a seller for a month: one row a seller and month.
create table PRESUPUESTO_VENTAS (
  PRVE_ANO        integer not null,
  PRVE_MES        integer not null,
  VEND_COD        integer not null references VENDEDORES (VEND_COD),
  PRVE_VENTA      numeric(18,2) default 0,
  PRVE_RECAUDO    numeric(18,2) default 0,
  PRVE_PENDIENTE  numeric(18,2) default 0,
  PRVE_PENDRECA   numeric(18,2) default 0,
  constraint PK_PRESUPUESTO_VENTAS primary key (PRVE_ANO, PRVE_MES, VEND_COD),
  constraint CK_PRESUPUESTO_VENTAS_MES check (PRVE_MES between 1 and 12)
);

-- The sales of a branch in a month of the past.
create table HISTORICO_VENTAS (
  HIVE_ANO    integer not null,
  HIVE_MES    integer not null,
  SUCU_ID     integer not null,
  HIVE_VENTA  numeric(18,2) not null,
  constraint PK_HISTORICO_VENTAS primary key (HIVE_ANO, HIVE_MES, SUCU_ID),
  constraint CK_HISTORICO_VENTAS_MES check (HIVE_MES between 1 and 12)
);

create index IX_FACTURAS_VENDEDOR_FECHA on FACTURAS (VEND_COD, FACT_FECHA);

set term ^ ;

-- A new goal without id takes the next one.
create or alter trigger VENDEDOR_META_BI for VENDEDOR_META active before insert position 0
as
begin
  if (new.VEME_ID is null) then
    new.VEME_ID = next value for GEN_VENDEDOR_META;
end^

-- The sales of a seller between two dates: the invoices issued (neither annulled nor unfinished),
-- before VAT.
create or alter procedure VENTAS_VENDEDOR (VENDEDOR integer, DESDE date, HASTA date)
returns (VENTAS numeric(18,2))
as
begin
  select coalesce(sum(F.FACT_TOTAL - coalesce(F.FACT_IVAMONTO, 0)), 0) from FACTURAS F
   where F.VEND_COD = :VENDEDOR and F.FACT_FECHA between :DESDE and :HASTA
     and F.FACT_ID > 0 and F.FACT_ANULADO = 'N'
    into :VENTAS;
  suspend;
end^

-- The goals suggested for the days DESDE .. HASTA of one month: for each day, the seller's sales on the
-- same day of the base period, grown by CRECIMIENTO percent. BASE 'M' the month before, 'T' the average
-- of the three months before, 'A' the same month of the year before. A day of the month the base month
-- lacks (the 31st after a month of 30 days) has no base; a day without base sales gives no row.
create or alter procedure SUGIERE_METAS_VENTAS (
  VENDEDOR integer, DESDE date, HASTA date, BASE varchar(1), CRECIMIENTO numeric(18,4))
returns (FECHA date, VENTAS numeric(18,2))
as
declare MESES integer;
declare ATRAS integer;
declare K integer;
declare DIA date;
declare ORIGEN date;
declare SUMA numeric(18,2);
declare PARTE numeric(18,2);
begin
  if (BASE = 'A') then begin
    MESES = 1;
    ATRAS = 12;
  end else if (BASE = 'T') then begin
    MESES = 3;
    ATRAS = 1;
  end else begin
    MESES = 1;
    ATRAS = 1;
  end
  DIA = DESDE;
  while (DIA <= HASTA) do begin
    SUMA = 0;
    K = 0;
    while (K < MESES) do begin
      ORIGEN = dateadd(-(ATRAS + K) month to DIA);
      -- dateadd keeps the month and clips the day: the 31st has no twin in a month of 30 days.
      if (extract(day from ORIGEN) = extract(day from DIA)) then begin
        select VENTAS from VENTAS_VENDEDOR(:VENDEDOR, :ORIGEN, :ORIGEN) into :PARTE;
        SUMA = SUMA + PARTE;
      end
      K = K + 1;
    end
    if (SUMA <> 0) then begin
      FECHA = DIA;
      VENTAS = SUMA / MESES * (100 + coalesce(CRECIMIENTO, 0)) / 100;
      suspend;
    end
    DIA = DIA + 1;
  end
end^

-- Each goal of the sellers VEND_DESDE .. VEND_HASTA dated DESDE .. HASTA against the sales reached: a
-- goal runs from its date to the day before the seller's next goal of the same month, or to the month's
-- end. The commission is earned when the sales reach the goal: VENTAS x COMIPORC / 100, else 0.
-- SUCURSAL 0: every seller; another: the sellers of that branch.
create or alter procedure REP_METAS_VENTAS (
  VEND_DESDE integer, VEND_HASTA integer, DESDE date, HASTA date, SUCURSAL integer)
returns (CODVEND integer, NOMVEND varchar(60), FECHA date, META numeric(18,2), VENTAS numeric(18,2),
         COMIPORC numeric(18,4), COMIMONTO numeric(18,2))
as
declare FIN date;
declare SIGUIENTE date;
begin
  for select M.VEND_ID, V.VEND_NOMBRE, M.VEME_FECHA, coalesce(M.VEME_META, 0), coalesce(M.VEME_COMIPOR, 0)
        from VENDEDOR_META M join VENDEDORES V on V.VEND_COD = M.VEND_ID
       where M.VEND_ID between :VEND_DESDE and :VEND_HASTA and M.VEME_FECHA between :DESDE and :HASTA
         and (:SUCURSAL = 0 or coalesce(V.SUCU_ID, 0) = :SUCURSAL)
       order by V.VEND_NOMBRE, M.VEND_ID, M.VEME_FECHA, M.VEME_ID
      into :CODVEND, :NOMVEND, :FECHA, :META, :COMIPORC do
  begin
    FIN = dateadd(1 month to (FECHA - extract(day from FECHA) + 1)) - 1;
    SIGUIENTE = null;
    select min(N.VEME_FECHA) from VENDEDOR_META N
     where N.VEND_ID = :CODVEND and N.VEME_FECHA > :FECHA and N.VEME_FECHA <= :FIN
      into :SIGUIENTE;
    if (SIGUIENTE is not null) then
      FIN = SIGUIENTE - 1;
    select VENTAS from VENTAS_VENDEDOR(:CODVEND, :FECHA, :FIN) into :VENTAS;
    if (VENTAS >= META and META > 0) then
      COMIMONTO = VENTAS * COMIPORC / 100;
    else
      COMIMONTO = 0;
    suspend;
  end
end^

set term ; ^
