-- What an invoice's print draws after the invoice: the certificate of the withholding at source the
-- customer made on it (layout type 82) and the raffle tickets it earned (layout type 84, one layout per
-- ticket prefix). The raffles a company runs (SORTEOS_CONFIGURACION) are the billing module's; the
-- tickets of an invoice (SORTEO_FACTURA) are written by ASIGNE_BOLETAS alone, the first time the
-- invoice's print asks for them. docs/impresion_ventas.md tells every column.

create sequence GEN_SORTEO_CONFIGURACION;
create sequence GEN_SORTEO_FACTURA;

-- A raffle: its tickets' prefix, its prize and text, the amount of an invoice that earns one ticket,
-- the dates of the invoices it takes part in and the number its next ticket takes.
create table SORTEOS_CONFIGURACION (
  SOCO_ID         integer not null primary key,
  PREF_PRE        varchar(4) not null,
  SOCO_NOMBRE     varchar(60),
  SOCO_PREMIO     varchar(60),
  SOCO_TEXTO      varchar(255),
  SOCO_MONTO      numeric(15,2) default 0 not null,
  SOCO_FECINI     date,
  SOCO_FECFIN     date,
  SOCO_SIGUIENTE  integer default 1 not null,
  SOCO_ACTIVO     char(1) default 'S' not null
);

-- The tickets of an invoice, numbered within their raffle's prefix.
create table SORTEO_FACTURA (
  SORT_ID      integer not null primary key,
  SOCO_ID      integer not null references SORTEOS_CONFIGURACION (SOCO_ID),
  FACT_ID      integer not null,
  PREF_PRE     varchar(4) not null,
  SORT_NUMERO  varchar(6) not null,
  SORT_FECHA   date,
  SORT_MONTO   numeric(15,2) default 0
);
create index IX_SORTEO_FACTURA_FACTURA on SORTEO_FACTURA (FACT_ID);
create unique index UX_SORTEO_FACTURA_NUMERO on SORTEO_FACTURA (PREF_PRE, SORT_NUMERO);

set term ^ ;

-- The tickets an invoice earned, written once: one ticket of every active raffle whose dates hold the
-- invoice's date for each whole multiple of the raffle's amount in the invoice's total. Nothing for an
-- annulled invoice, one that is no invoice, or one that has its tickets already. Run by the invoice's
-- print, for a user who may print invoices (FACTURACION 23).
create or alter procedure ASIGNE_BOLETAS (ID integer)
as
declare FECHA date;
declare TOTAL numeric(15,2);
declare SOCO integer;
declare PREFIJO varchar(4);
declare MONTO numeric(15,2);
declare N integer;
declare SIGUIENTE integer;
begin
  if (not ACCESO_PERMITIDO('FACTURACION', 23)) then
    exception E_ACCESO;
  select FACT_FECHA, coalesce(FACT_TOTAL, 0) from FACTURAS
    where FACT_ID = :ID and FACT_ID > 0 and FACT_ANULADO = 'N'
    into :FECHA, :TOTAL;
  if (row_count = 0) then
    exit;
  if (exists (select 1 from SORTEO_FACTURA where FACT_ID = :ID)) then
    exit;
  for select SOCO_ID, PREF_PRE, SOCO_MONTO from SORTEOS_CONFIGURACION
        where SOCO_ACTIVO = 'S' and SOCO_MONTO > 0
          and (SOCO_FECINI is null or SOCO_FECINI <= :FECHA) and (SOCO_FECFIN is null or SOCO_FECFIN >= :FECHA)
        order by PREF_PRE, SOCO_ID
        into :SOCO, :PREFIJO, :MONTO do
  begin
    N = floor(TOTAL / MONTO);
    while (N > 0) do
    begin
      -- The raffle's row is locked while its number moves on: two prints never take the same ticket.
      update SORTEOS_CONFIGURACION set SOCO_SIGUIENTE = SOCO_SIGUIENTE + 1 where SOCO_ID = :SOCO
        returning old.SOCO_SIGUIENTE into :SIGUIENTE;
      insert into SORTEO_FACTURA (SORT_ID, SOCO_ID, FACT_ID, PREF_PRE, SORT_NUMERO, SORT_FECHA, SORT_MONTO)
        values (next value for GEN_SORTEO_FACTURA, :SOCO, :ID, :PREFIJO, lpad(cast(:SIGUIENTE as varchar(6)), 6, '0'), :FECHA, :MONTO);
      N = N - 1;
    end
  end
end^

-- The certificate of the withholding at source of an invoice: one row for an invoice, none for an id
-- that is no invoice. SUBTOTAL is the base (the invoice's subtotal, as IMPR_FACTURA works it out).
create or alter procedure IMPR_CERTRETE (ID integer)
returns (PREF varchar(4), NUMERO varchar(8), FECHA date, NIT varchar(20), NOMTERCERO varchar(60), SUCURSAL varchar(10),
         SUBTOTAL numeric(15,2), RTEFTEPORC numeric(15,2), RTEFTEMONTO numeric(15,2), DV varchar(2),
         DIRECCION varchar(60), CIUDAD varchar(60), TELEFONO varchar(40), CONTACTO varchar(60), FAX varchar(25),
         CEL varchar(25))
as
begin
  for select F.PREF_PRE, F.FACT_NUMERO, F.FACT_FECHA, F.TERC_NIT, T.TERC_NOM, F.FACT_SUCURSAL,
             coalesce(F.FACT_TOTAL, 0) - coalesce(F.FACT_EXTRA, 0) - coalesce(F.FACT_IVAMONTO, 0)
               - coalesce(F.FACT_ADICIONAL, 0) + coalesce(F.FACT_DTOMONTO, 0),
             F.FACT_RTFTEPOR, F.FACT_RTFTEMONTO, T.TERC_DV, T.TERC_DIR, CI.CIUD_NOM, T.TERC_TEL, T.TERC_CONTACTO,
             T.TERC_FAX, T.TERC_CEL
        from FACTURAS F
        left join TERCEROS T on T.TERC_NIT = F.TERC_NIT
        left join CIUDADES CI on CI.CIUD_COD = T.CIUD_COD
        where F.FACT_ID = :ID
        into :PREF, :NUMERO, :FECHA, :NIT, :NOMTERCERO, :SUCURSAL, :SUBTOTAL, :RTEFTEPORC, :RTEFTEMONTO, :DV,
             :DIRECCION, :CIUDAD, :TELEFONO, :CONTACTO, :FAX, :CEL do
    suspend;
end^

-- The raffle tickets of an invoice, one row per ticket in the order they were given: the ticket's prefix
-- (which chooses its layout) and number, its raffle's prize and text, the customer and the invoice's
-- date, time and number.
create or alter procedure IMPR_SORTEO (ID integer)
returns (PREF varchar(4), NUMERO varchar(6), FECHA date, NIT varchar(20), NOMTERCERO varchar(60),
         DIRECCION varchar(60), CIUDAD varchar(60), TELEFONO varchar(40), PREMIO varchar(60), TEXTO varchar(255),
         MONTO numeric(15,2), FECFAC date, HORAFAC time, NUMFAC varchar(12))
as
begin
  HORAFAC = (select first 1 AUDI_HORA from AUDITORIA where TIDO_COD = 31 and AUDI_OPER = 'I' and AUDI_IDDOC = :ID
               order by AUDI_ID desc);
  for select S.PREF_PRE, S.SORT_NUMERO, S.SORT_FECHA, F.TERC_NIT, T.TERC_NOM, T.TERC_DIR, CI.CIUD_NOM, T.TERC_TEL,
             C.SOCO_PREMIO, C.SOCO_TEXTO, S.SORT_MONTO, F.FACT_FECHA, F.PREF_PRE || F.FACT_NUMERO
        from SORTEO_FACTURA S
        join SORTEOS_CONFIGURACION C on C.SOCO_ID = S.SOCO_ID
        join FACTURAS F on F.FACT_ID = S.FACT_ID
        left join TERCEROS T on T.TERC_NIT = F.TERC_NIT
        left join CIUDADES CI on CI.CIUD_COD = T.CIUD_COD
        where S.FACT_ID = :ID
        order by S.SORT_ID
        into :PREF, :NUMERO, :FECHA, :NIT, :NOMTERCERO, :DIRECCION, :CIUDAD, :TELEFONO, :PREMIO, :TEXTO, :MONTO,
             :FECFAC, :NUMFAC do
    suspend;
end^

set term ; ^
