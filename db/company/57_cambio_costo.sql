-- Cost changes (document type 10): one item revalued to a new unit cost (its net realisable value).
-- The document has no lines: the item and both costs are header columns. A registered cost change is
-- one revaluation row ('V') of the stock ledger at its date; the ledger values it (the item's quantity
-- at the date times the new cost, less its value then) and the item's average becomes the new cost in
-- both books. docs/cambio_costo.md tells what a change dated back does and what it posts.

create sequence GEN_CAMBIO_COSTO;

-- One row per cost change. CACO_ID above 0 is a registered change; 0 or below is a draft of the user in
-- CACO_USUARIO, with no effect on stock, numbering or the books. CACO_ANTCOSTO is the average the screen
-- showed when the item was chosen; CACO_NVOCOSTO the cost per base unit the item takes.
create table CAMBIO_COSTO (
  CACO_ID         integer not null,
  TIDO_COD        integer default 10 not null,
  PREF_PRE        varchar(4) not null,
  CACO_NUMERO     varchar(8) not null,
  CACO_FECHA      date not null,
  -- The concept is what the search looks in: its domain compares without regard to case or accents.
  CACO_CONCEPTO   D_BUSQUEDA_60,
  ARTI_COD        varchar(15),
  CACO_ANTCOSTO   numeric(15,2) default 0,
  CACO_NVOCOSTO   numeric(15,2),
  CACO_OBS        blob sub_type text,
  CACO_CTACONTA   varchar(20),
  NUMOK           char(1) default 'N',
  CACO_ANULADO    char(1) default 'N' not null,
  CACO_TRANSMIT   char(1) default 'N',
  CACO_IMPTOS     char(1) default 'N',
  CACO_USUARIO    varchar(10),
  constraint PK_CAMBIO_COSTO primary key (CACO_ID),
  constraint CK_CAMBIO_COSTO_ANULADO check (CACO_ANULADO in ('S', 'N'))
);

-- A number is used once per prefix among registered changes (drafts are left out: NULL keys do not
-- collide in a unique index).
create unique index UX_CAMBIO_COSTO_NUMERO on CAMBIO_COSTO
  computed by (iif(CACO_ID > 0, PREF_PRE || '-' || CACO_NUMERO, null));
-- The save of an automatic number looks its prefix's numbers up from the next one on.
create index IX_CAMBIO_COSTO_PREFIJO_NUMERO on CAMBIO_COSTO (PREF_PRE, CACO_NUMERO);
create index IX_CAMBIO_COSTO_FECHA on CAMBIO_COSTO (CACO_FECHA);
create index IX_CAMBIO_COSTO_ARTI on CAMBIO_COSTO (ARTI_COD);

set term ^ ;

create or alter procedure CAMBIE_ID_CAMBCOSTO
returns (ID integer)
as
begin
  ID = gen_id(GEN_CAMBIO_COSTO, 1);
  -- An id that stock rows of cost changes already carry is passed over: a new change never takes rows
  -- that are not its own.
  while (exists (select 1 from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 10 and MVAR_IDREF = :ID)) do
    ID = gen_id(GEN_CAMBIO_COSTO, 1);
end^

-- The ids of new changes start past every id the stock rows of cost changes and the changes carry.
execute block as
declare N bigint;
begin
  N = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 10), 0),
               coalesce((select max(CACO_ID) from CAMBIO_COSTO), 0));
  if (N > gen_id(GEN_CAMBIO_COSTO, 0)) then
    N = gen_id(GEN_CAMBIO_COSTO, N - gen_id(GEN_CAMBIO_COSTO, 0));
end^

set term ; ^

-- ---------------------------------------------------------------------------------------------------
-- How a cost change reaches the stock ledger: one revaluation row (type 10, the change's id, line 1),
-- quantity 0, at the change's date, unit cost the new cost in both books. The row stands in the
-- warehouse of the item's first balance row (by code; the first active warehouse when the item never
-- moved): a revaluation moves no quantity, so the warehouse only says where the row is listed.

set term ^ ;

create or alter procedure BODEGA_CAMBIO_COSTO (ARTI varchar(15))
returns (BODE char(2))
as
begin
  BODE = (select first 1 BODE_COD from SALDOS_BODEGA where ARTI_COD = :ARTI order by BODE_COD);
  if (BODE is null) then
    BODE = (select first 1 BODE_COD from BODEGA order by iif(BODE_ACTIVA = 'S', 0, 1), BODE_COD);
  suspend;
end^

create or alter procedure ASIENTE_CAMBIO_COSTO (ID integer, ARTI varchar(15), FECHA date, COSTO numeric(15,2))
as
declare BODE char(2);
declare CONS bigint;
declare U numeric(18,4);
begin
  select BODE from BODEGA_CAMBIO_COSTO(:ARTI) into :BODE;
  execute procedure GRABE_MOVIMIENTO(10, :ID, 1, :ARTI, :BODE, '', null, null, :FECHA, 0, :COSTO, :COSTO, 'V')
    returning_values :CONS, :U, :U, :U, :U;
end^

-- What a registered change must hold; a draft may be incomplete.
create or alter procedure VERIFIQUE_CAMBIO_COSTO (ID integer, ARTI varchar(15), COSTO numeric(15,2))
as
begin
  if (ID <= 0) then
    exit;
  if (coalesce(trim(ARTI), '') = '') then
    exception E_INVENTARIO 'Debe indicar el artículo del cambio de costo.';
  if (not exists (select 1 from ARTICULO where ARTI_COD = :ARTI)) then
    exception E_INVENTARIO 'El artículo ' || ARTI || ' no existe.';
  if (COSTO is null) then
    exception E_INVENTARIO 'Debe indicar el nuevo costo del artículo ' || ARTI || '.';
  if (COSTO < 0) then
    exception E_INVENTARIO 'El nuevo costo del artículo ' || ARTI || ' no puede ser negativo.';
end^

create or alter trigger CAMBIO_COSTO_BI for CAMBIO_COSTO active before insert position 0 as
begin
  new.ARTI_COD = nullif(trim(new.ARTI_COD), '');
  execute procedure VERIFIQUE_CAMBIO_COSTO(new.CACO_ID, new.ARTI_COD, new.CACO_NVOCOSTO);
end^

-- A registered change keeps its id (its ledger row, voucher and audit rows refer to it), its item,
-- date and new cost (what its voucher posted), and an annulment is never undone.
create or alter trigger CAMBIO_COSTO_BU for CAMBIO_COSTO active before update position 0 as
begin
  new.ARTI_COD = nullif(trim(new.ARTI_COD), '');
  if (old.CACO_ID > 0 and new.CACO_ID is distinct from old.CACO_ID) then
    exception E_INVENTARIO 'El cambio de costo ' || old.PREF_PRE || old.CACO_NUMERO || ' ya está registrado y no puede cambiar de identificación.';
  if (old.CACO_ID > 0 and old.CACO_ANULADO = 'S' and new.CACO_ANULADO is distinct from 'S') then
    exception E_INVENTARIO 'El cambio de costo ' || old.PREF_PRE || old.CACO_NUMERO || ' está anulado y no puede recuperarse.';
  if (old.CACO_ID > 0 and (new.ARTI_COD is distinct from old.ARTI_COD or new.CACO_FECHA is distinct from old.CACO_FECHA or
                           new.CACO_NVOCOSTO is distinct from old.CACO_NVOCOSTO)) then
    exception E_INVENTARIO 'El cambio de costo ' || old.PREF_PRE || old.CACO_NUMERO ||
                           ' ya está registrado: anúlelo y registre otro para cambiar el artículo, la fecha o el costo.';
  execute procedure VERIFIQUE_CAMBIO_COSTO(new.CACO_ID, new.ARTI_COD, new.CACO_NVOCOSTO);
end^

-- A registered change: its insert audit row, its prefix moved past its number, its ledger row.
create or alter trigger CAMBIO_COSTO_AI for CAMBIO_COSTO active after insert position 0 as
begin
  if (new.CACO_ID > 0) then
  begin
    execute procedure GRABE_AUDITORIA(10, new.CACO_ID, 'I', new.PREF_PRE || new.CACO_NUMERO);
    execute procedure AVANCE_PREFIJO(10, new.PREF_PRE, new.CACO_NUMERO);
    if (new.CACO_ANULADO = 'N') then
      execute procedure ASIENTE_CAMBIO_COSTO(new.CACO_ID, new.ARTI_COD, new.CACO_FECHA, new.CACO_NVOCOSTO);
  end
end^

create or alter trigger CAMBIO_COSTO_AU for CAMBIO_COSTO active after update position 0 as
begin
  if (new.CACO_ID <= 0) then
    exit;
  if (old.CACO_ID <= 0) then
  begin
    -- A draft registered: inserted now as far as the audit trail, the numbering and the ledger go.
    execute procedure GRABE_AUDITORIA(10, new.CACO_ID, 'I', new.PREF_PRE || new.CACO_NUMERO);
    execute procedure AVANCE_PREFIJO(10, new.PREF_PRE, new.CACO_NUMERO);
    if (new.CACO_ANULADO = 'N') then
      execute procedure ASIENTE_CAMBIO_COSTO(new.CACO_ID, new.ARTI_COD, new.CACO_FECHA, new.CACO_NVOCOSTO);
    exit;
  end
  if (old.CACO_ANULADO = 'N' and new.CACO_ANULADO = 'S') then
  begin
    -- The annulment: the revaluation stops counting (the item is valued again from the change's date
    -- when the transaction commits), the voucher goes, the audit trail says so.
    execute procedure ANULE_MOVIMIENTO(10, new.CACO_ID, null);
    execute procedure ANULE_CONTABILIZACION(10, new.CACO_ID);
    execute procedure GRABE_AUDITORIA(10, new.CACO_ID, 'A', new.PREF_PRE || new.CACO_NUMERO);
    exit;
  end
  if (new.PREF_PRE is distinct from old.PREF_PRE or new.CACO_NUMERO is distinct from old.CACO_NUMERO) then
    execute procedure AVANCE_PREFIJO(10, new.PREF_PRE, new.CACO_NUMERO);
end^

-- Deleting a registered change (an administrator's, once it is annulled): its ledger row and voucher go
-- with it and the audit trail says so.
create or alter trigger CAMBIO_COSTO_AD for CAMBIO_COSTO active after delete position 0 as
begin
  if (old.CACO_ID > 0) then
  begin
    execute procedure BORRE_MOVIMIENTO(10, old.CACO_ID, null);
    execute procedure ANULE_CONTABILIZACION(10, old.CACO_ID);
    execute procedure GRABE_AUDITORIA(10, old.CACO_ID, 'D', old.PREF_PRE || old.CACO_NUMERO);
  end
end^

-- ---------------------------------------------------------------------------------------------------
-- Posting of a cost change (docs/contabilidad.md): the value of its revaluation row in each book (the
-- quantity at the date times the new cost, less the value then) between the item family's inventory
-- account and the interface's counter-account; a rise is a debit of inventory, a fall a credit. A
-- change that moves no value in either book (no stock at its date, or the cost it already had) has
-- nothing to post: no voucher is written, and it no longer waits to be posted.

create or alter procedure CONTABILICE_CAMBCOSTO (ID integer, IDINTER integer, NIIF char(1), IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
declare PREF varchar(4);
declare NUMERO varchar(8);
declare FECHA date;
declare CONCEPTO varchar(60);
declare ANULADO char(1);
declare TIPOERR integer;
declare VALOR numeric(18,2);
declare VALORNIIF numeric(18,2);
begin
  ERROR = 0;
  VER = 'N';
  IDC_SALIDA = 0;
  TIPOERR = iif(NIIF = 'S', 1010, 10);
  select PREF_PRE, CACO_NUMERO, CACO_FECHA, CACO_CONCEPTO, CACO_ANULADO from CAMBIO_COSTO
    where CACO_ID = :ID and CACO_ID > 0
    into :PREF, :NUMERO, :FECHA, :CONCEPTO, :ANULADO;
  if (row_count = 0 or ANULADO <> 'N') then
  begin
    if (NIIF <> 'S') then
      delete from ERRORES where ERRO_TIPODOC in (10, 1010) and ERRO_IDDOC = :ID;
    execute procedure REGISTRE_ERROR_CONTABLE :TIPOERR, :ID, 5,
      iif(:ANULADO is null, 'El cambio de costo no existe.', 'El cambio de costo ' || :PREF || :NUMERO || ' está anulado.');
    ERROR = 1;
    suspend;
    exit;
  end
  if (NIIF <> 'S') then
  begin
    select coalesce(sum(MVAR_VALOR), 0), coalesce(sum(MVAR_VALORNIIF), 0) from MOVIMIENTO_ARTICULO
      where MVAR_TIPODOC = 10 and MVAR_IDREF = :ID and MVAR_ANULADO = 'N'
      into :VALOR, :VALORNIIF;
    if (VALOR = 0 and VALORNIIF = 0) then
    begin
      delete from ERRORES where ERRO_TIPODOC in (10, 1010) and ERRO_IDDOC = :ID;
      delete from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 10 and COPE_IDDOC = :ID;
      suspend;
      exit;
    end
  end
  if (coalesce(trim(CONCEPTO), '') = '') then
    CONCEPTO = 'Cambio de costo ' || PREF || NUMERO;
  select ERROR, VER, IDC_SALIDA
    from CONTABILICE_INVENTARIO(10, :ID, :IDINTER, :NIIF, iif(:NIIF = 'S', :IDC, 0), :PREF, :NUMERO, :FECHA, null,
                                :CONCEPTO, 0, 0)
    into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

create or alter procedure CONTABIL_CAMBCOSTO (ID integer, IDINTER integer)
returns (ERROR integer, VER char(1), IDC integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(10)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CAMBCOSTO(:ID, :IDINTER, 'N', 0) into :ERROR, :VER, :IDC;
  suspend;
end^

create or alter procedure CONTABIL_CAMBCOSTO_NIIF (ID integer, IDINTER integer, IDC integer)
returns (ERROR integer, VER char(1), IDC_SALIDA integer)
as
begin
  -- Posted only by who may post the kind (before anything, even an error row, is written).
  if (not CONTABILIZACION_PERMITIDA(10)) then
    exception E_ACCESO;
  select ERROR, VER, IDC_SALIDA from CONTABILICE_CAMBCOSTO(:ID, :IDINTER, 'S', :IDC) into :ERROR, :VER, :IDC_SALIDA;
  suspend;
end^

-- ---------------------------------------------------------------------------------------------------
-- The print row of a cost change, with the ledger's figures: the item's quantity at the change's date
-- (CANT), its average just before the change (COSANT) and the value of the change in force (TOTAL), as
-- MOVIMIENTO_VALORADO values the revaluation row today. An annulled change (its row no longer counts)
-- prints what it would move at its date as the ledger stands: the quantity and average at the end of
-- the date, and that quantity times the new cost less the value then.
create or alter procedure IMPR_CAMBCOSTO (ID integer)
returns (PREF varchar(4), NUMERO varchar(8), FECHA date, CONCEPTO varchar(60), OBS blob sub_type text,
         ARTICULO varchar(15), ARTIDES varchar(60), UNIDAD varchar(8), COSANT numeric(18,4), COSNUE numeric(18,4),
         CANT numeric(18,4), TOTAL numeric(15,2), ANULADO char(1))
as
declare CONS bigint;
declare R_CONS bigint;
declare R_VALOR numeric(18,4);
declare R_CANT numeric(18,4);
declare R_PROM numeric(18,4);
declare ANTES numeric(18,4);
declare HALLADO char(1) = 'N';
declare V numeric(18,4);
begin
  select c.PREF_PRE, c.CACO_NUMERO, c.CACO_FECHA, c.CACO_CONCEPTO, c.CACO_OBS, c.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD,
         c.CACO_NVOCOSTO, c.CACO_ANULADO
    from CAMBIO_COSTO c left join ARTICULO a on a.ARTI_COD = c.ARTI_COD
    where c.CACO_ID = :ID
    into :PREF, :NUMERO, :FECHA, :CONCEPTO, :OBS, :ARTICULO, :ARTIDES, :UNIDAD, :COSNUE, :ANULADO;
  if (row_count = 0) then
    exit;
  COSNUE = coalesce(COSNUE, 0);
  CANT = 0; COSANT = 0; TOTAL = 0;
  CONS = (select first 1 MVAR_CONS from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 10 and MVAR_IDREF = :ID and MVAR_ANULADO = 'N');
  if (CONS is not null) then
  begin
    -- The rows of the date in the order they are valued: the one before the change gives the average
    -- before it; without one, the average at the end of the day before.
    select COSTO from COSTO_PROMEDIO(:ARTICULO, dateadd(-1 day to :FECHA)) into :ANTES;
    for select CONS, VALOR, SALDO_CANT, PROMEDIO from MOVIMIENTO_VALORADO(:ARTICULO, :FECHA, :FECHA)
          into :R_CONS, :R_VALOR, :R_CANT, :R_PROM do
    begin
      if (R_CONS = CONS) then
      begin
        CANT = R_CANT;
        COSANT = ANTES;
        TOTAL = R_VALOR;
        HALLADO = 'S';
        leave;
      end
      ANTES = R_PROM;
    end
  end
  if (HALLADO = 'N' and ARTICULO is not null) then
  begin
    select CANTIDAD, VALOR, COSTO from COSTO_PROMEDIO(:ARTICULO, :FECHA) into :CANT, :V, :COSANT;
    TOTAL = PRODUCTO_4(CANT, COSNUE) - V;
  end
  suspend;
end^

set term ; ^
