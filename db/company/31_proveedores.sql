-- Suppliers: the criteria a supplier is rated on and its grades, the commitments agreed with a
-- supplier and their reminders, and the procedures the supplier screens read. The supplier itself
-- (TERCEROS with PROVEEDORES) and its groups are in 30_terceros.sql.

-- What a supplier is rated on, and how much each criterion weighs (in percent; nothing makes the
-- weights add up to 100).
create table CRITERIOS_PROVEEDOR (
  CIPR_COD     integer not null,
  CIPR_NOMBRE  varchar(60),
  CIPR_PESO    numeric(18,4) default 0,
  constraint PK_CRITERIOS_PROVEEDOR primary key (CIPR_COD)
);

-- The grade of a supplier on one criterion, from 0 to 100. A criterion is graded once per supplier.
create table PROVEEDOR_CALIFICACION (
  TERC_NIT       varchar(20) not null,
  CRPR_COD       integer not null,
  PRCA_CALIFICA  numeric(18,4) default 0,
  PRCA_FECHA     date,
  PRCA_OBS       blob sub_type text,
  PRCA_USUARIO   varchar(10),
  constraint PK_PROVEEDOR_CALIFICACION primary key (TERC_NIT, CRPR_COD),
  constraint FK_PROVEEDOR_CALIF_TERCERO foreign key (TERC_NIT) references TERCEROS (TERC_NIT) on update cascade,
  constraint FK_PROVEEDOR_CALIF_CRITERIO foreign key (CRPR_COD) references CRITERIOS_PROVEEDOR (CIPR_COD),
  constraint CK_PROVEEDOR_CALIF_RANGO check (PRCA_CALIFICA is null or (PRCA_CALIFICA >= 0 and PRCA_CALIFICA <= 100))
);

-- A commitment agreed with a supplier: what, who answers for it, by when, and when to remind it.
-- COPR_ID comes from GEN_COMPROMISOS_PROV when the row arrives without one (or with 0).
create sequence GEN_COMPROMISOS_PROV;

create table COMPROMISOS_PROV (
  COPR_ID         integer not null,
  COPR_NIT        varchar(20) not null,
  COPR_FECHA      date,
  COPR_ASUNTO     varchar(255),
  COPR_ENCARGADO  varchar(60),
  COPR_CUMPLIDO   char(1) default 'N',
  COPR_RECORDAR   date,
  constraint PK_COMPROMISOS_PROV primary key (COPR_ID),
  constraint FK_COMPROMISOS_PROV_TERCERO foreign key (COPR_NIT) references TERCEROS (TERC_NIT) on update cascade
);

create index IX_COMPROMISOS_PROV_NIT on COMPROMISOS_PROV (COPR_NIT, COPR_FECHA);
create index IX_COMPROMISOS_PROV_RECORDAR on COMPROMISOS_PROV (COPR_RECORDAR);

set term ^ ;

create or alter trigger COMPROMISOS_PROV_BI for COMPROMISOS_PROV active before insert position 0 as
begin
  if (new.COPR_ID is null or new.COPR_ID = 0) then
    new.COPR_ID = next value for GEN_COMPROMISOS_PROV;
  new.COPR_CUMPLIDO = coalesce(new.COPR_CUMPLIDO, 'N');
end^

-- The commitments of one supplier, by due date; CUMPLIDOS "S" includes the fulfilled ones.
create or alter procedure BUSQUEDA_COMPROMISOS_PRV (NIT varchar(20), CUMPLIDOS char(1))
  returns (ID integer, FECHA date, ASUNTO varchar(255), ENCARGADO varchar(60), CUMPLIDO char(1), RECORDAR date)
as
begin
  for select COPR_ID, COPR_FECHA, COPR_ASUNTO, COPR_ENCARGADO, coalesce(COPR_CUMPLIDO, 'N'), COPR_RECORDAR
        from COMPROMISOS_PROV
       where COPR_NIT = :NIT
         and (:CUMPLIDOS = 'S' or coalesce(COPR_CUMPLIDO, 'N') = 'N')
       order by COPR_FECHA, COPR_ID
      into :ID, :FECHA, :ASUNTO, :ENCARGADO, :CUMPLIDO, :RECORDAR do
    suspend;
end^

-- The commitments of the suppliers from NIT_INI to NIT_FIN (as text) due from FECHA_INI to FECHA_FIN,
-- by supplier and due date; an empty last NIT is the first one.
create or alter procedure REP_COMPROMISOS_PRV (NIT_INI varchar(20), NIT_FIN varchar(20), FECHA_INI date,
                                               FECHA_FIN date, CUMPLIDOS char(1))
  returns (ID integer, NIT varchar(20), NOMBRE varchar(60), FECHA date, ASUNTO varchar(255),
           ENCARGADO varchar(60), CUMPLIDO char(1), RECORDAR date)
as
begin
  if (NIT_FIN is null or trim(NIT_FIN) = '') then
    NIT_FIN = NIT_INI;
  for select c.COPR_ID, c.COPR_NIT, t.TERC_NOM, c.COPR_FECHA, c.COPR_ASUNTO, c.COPR_ENCARGADO,
             coalesce(c.COPR_CUMPLIDO, 'N'), c.COPR_RECORDAR
        from COMPROMISOS_PROV c
        left join TERCEROS t on t.TERC_NIT = c.COPR_NIT
       where c.COPR_NIT between :NIT_INI and :NIT_FIN
         and c.COPR_FECHA between :FECHA_INI and :FECHA_FIN
         and (:CUMPLIDOS = 'S' or coalesce(c.COPR_CUMPLIDO, 'N') = 'N')
       order by c.COPR_NIT, c.COPR_FECHA, c.COPR_ID
      into :ID, :NIT, :NOMBRE, :FECHA, :ASUNTO, :ENCARGADO, :CUMPLIDO, :RECORDAR do
    suspend;
end^

-- The supplier's year, month by month (the year of FECHA): purchase invoices and amounts, the sales
-- and profit of its items, what is owed to it and the stock left. The purchasing and payables areas
-- fill it in; until their documents exist in this database every month answers zeros.
create or alter procedure COMPRAS_ANUALES_PROVEEDOR (NIT varchar(20), FECHA date)
  returns (PERIODO integer, FACTURAS integer, COMPRAS numeric(18,2), VENTAS numeric(18,2),
           UTILM numeric(18,2), UTILP numeric(18,2), CXPAGAR numeric(18,2), INVFIN numeric(18,2),
           RELAC numeric(18,2))
as
begin
  PERIODO = 1;
  while (PERIODO <= 12) do
  begin
    FACTURAS = 0;
    COMPRAS = 0;
    VENTAS = 0;
    UTILM = 0;
    UTILP = 0;
    CXPAGAR = 0;
    INVFIN = 0;
    RELAC = 0;
    suspend;
    PERIODO = PERIODO + 1;
  end
end^

set term ; ^
