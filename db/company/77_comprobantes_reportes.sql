-- The lists of the inventory documents (docs/comprobantes_reportes.md): by date (REP_COMPROBANTES_INV)
-- and by prefix and number (REP_CONSECUTIVOS_INV), one row per document or one per document line.
--
-- The kinds are chosen by a mask: bit k (value 2^k) stands for the kind 11 + k: entries (1), exits (2),
-- transfers (4), stock adjustments (8), assemblies (16), disassemblies (32), reservations (64) and
-- inventory orders (128). Each kind is read from its own header and line tables; a document of id 0 or
-- less is a draft and never listed.
--
-- EXANT, the stock before the line, is read from the ledger: the stock of the line's item in the
-- line's warehouse (in the line's lot, for an item kept by lots) just before the line's own row, that
-- is its balance now less the live rows of that item, warehouse (and lot) from that row on (the rows
-- of a later date, and those of the same date written from it on). A transfer's line is seen from its
-- origin (its outgoing row); a line with no row of its own (a reservation, an order, a line that moves
-- nothing) takes the stock at the end of the day before. An adjustment's line answers the stock it
-- keeps: in effect, what the database read when the line took effect (a document back-dated before it
-- later does not change what it did). MOVIDO is what the line moved in that warehouse (an entry's
-- quantity, an exit's or a transfer's as a negative one, an adjustment's difference, new less old;
-- nothing for a count, a reservation or an order). Both are in the item's stock units, as the ledger
-- keeps them; an adjustment's CANT is the count in those units too.
--
-- Bounds: a null bound leaves that end open. Prefixes and numbers compare as text; a number bound made
-- of digits only is first padded with zeros to the six characters numbers are kept in ("25" is
-- "000025"). Branch (SUCURSAL): 0 or null is every document; another keeps the documents whose
-- warehouse is of that branch or of none. USUARIO, when given, keeps the documents whose kind and
-- prefix are among that user's prefixes (PREFIJOS_USUARIO).

-- Where a detailed list used to keep the stock before each ledger row of its documents for its lines to
-- read by key. Nothing writes it any more (REP_COMPROBANTES_INV reads COMPROBANTES_EXISTENCIA_ANTES in
-- the documents' order instead); it stays for the databases and the rights that name it.
create sequence GEN_COMPROBANTES_EXISTENCIA;
create global temporary table COMPROBANTES_EXISTENCIA (
  CORRIDA       bigint not null,
  TIPO          integer not null,
  ID            integer not null,
  ITEM          integer not null,
  MVAR_CANT     numeric(18,4) not null,
  MVAR_CONS     bigint not null,
  ARTI_COD      varchar(15) not null,
  BODE_COD      char(2) not null,
  MVAR_ANULADO  char(1) not null,
  EXANT         numeric(18,4),
  constraint PK_COMPROBANTES_EXISTENCIA primary key (CORRIDA, TIPO, ID, ITEM, MVAR_CANT, MVAR_CONS)
) on commit delete rows;

set term ^ ;

-- The documents of one kind, with their lines when DETALLE is 'S' (a document without lines still
-- gives its row), as they are kept; REP_COMPROBANTES_INV adds the stock before each line and the
-- line's amounts. The period is always given (the numbering list passes the widest one).
create or alter procedure COMPROBANTES_INV_FILAS (
  TIPO integer, DETALLE varchar(1), ANULADOS varchar(1), SUCURSAL integer, DESDE date, HASTA date,
  PREF_DESDE varchar(4), PREF_HASTA varchar(4), NUM_DESDE varchar(6), NUM_HASTA varchar(6))
returns (
  ID integer, PREF varchar(4), NUMERO varchar(6), FECHA date, VENCE date, CONCEPTO varchar(60), REFER varchar(60),
  CODBODORI char(2), NOMBODORI varchar(40), CODBODDES char(2), NOMBODDES varchar(40), NOMTERCERO varchar(60),
  PRODCODBAR varchar(15), PRODDES varchar(60), PRODCANT numeric(18,4), PRODUNIDAD varchar(8), PRODLOTE varchar(15),
  OBS blob sub_type text, ITEM integer, ARTICULO varchar(15), CODBAR varchar(15), ARTIDES varchar(255),
  CANT numeric(18,4), FACTOR numeric(18,4), UNIDAD varchar(8), BODITEM char(2), COSTO numeric(18,4),
  DTOPORC numeric(18,2), DTOMONTO numeric(18,2), IVAPORC numeric(18,2), IVAMONTO numeric(18,2),
  CONSUMO numeric(18,2), TOTAL numeric(18,2), LOTE varchar(15), OBSITEM blob sub_type text,
  ANULADO char(1), CONFIRMADO char(1), TURNO varchar(60), OPERARIO varchar(60), MAQUINA varchar(60),
  EXANT numeric(18,4), ULTCOSTO numeric(18,4))
as
begin
  if (TIPO = 11) then
    for select h.ENTR_ID, h.PREF_PRE, h.ENTR_NUMERO, h.ENTR_FECHA, null, h.ENTR_CONC, h.ENTR_REFER, h.BODE_COD, bo.BODE_NOM,
               null, null, coalesce(nullif(trim(h.ENTR_NOMTERC), ''), t.TERC_NOM), null, null, null, null, null, h.ENTR_OBS,
               d.ENDE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.ENDE_CODBAR), ''), d.ARTI_COD),
               coalesce(nullif(trim(d.ENDE_DESC), ''), a.ARTI_DES), d.ENDE_CANT, d.ENDE_FACTOR, d.ENDE_UNIDAD, d.BODE_COD,
               d.ENDE_COSTO, d.ENDE_DTOPORC, d.ENDE_DTOMONTO, d.ENDE_IVAPORC, d.ENDE_IVAMONTO, d.ENDE_CONSUMO,
               d.ENDE_TOTAL, d.ENDE_LOTE, d.ENDE_OBS, iif(h.ENTR_ANULADO = 'S', 'S', coalesce(d.ENDE_ANULADO, 'N')),
               null, null, null, null, null, sa.SAAR_ULTIMO
          from ENTRADAS h
          left join BODEGA bo on bo.BODE_COD = h.BODE_COD
          left join TERCEROS t on t.TERC_NIT = h.TERC_NIT
          left join ENTRADAS_DETALLE d on d.ENTR_ID = h.ENTR_ID and :DETALLE = 'S'
                                      and (:ANULADOS = 'S' or coalesce(d.ENDE_ANULADO, 'N') = 'N')
          left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
          left join SALDOS_ARTICULO sa on sa.ARTI_COD = d.ARTI_COD
         where h.ENTR_FECHA between :DESDE and :HASTA and h.ENTR_ID > 0
           and (:ANULADOS = 'S' or h.ENTR_ANULADO = 'N')
           and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE) and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
           and (:NUM_DESDE is null or h.ENTR_NUMERO >= :NUM_DESDE) and (:NUM_HASTA is null or h.ENTR_NUMERO <= :NUM_HASTA)
           and (:SUCURSAL = 0 or coalesce(bo.SUCU_ID, 0) in (0, :SUCURSAL))
          into :ID, :PREF, :NUMERO, :FECHA, :VENCE, :CONCEPTO, :REFER, :CODBODORI, :NOMBODORI, :CODBODDES, :NOMBODDES,
               :NOMTERCERO, :PRODCODBAR, :PRODDES, :PRODCANT, :PRODUNIDAD, :PRODLOTE, :OBS, :ITEM, :ARTICULO, :CODBAR,
               :ARTIDES, :CANT, :FACTOR, :UNIDAD, :BODITEM, :COSTO, :DTOPORC, :DTOMONTO, :IVAPORC, :IVAMONTO, :CONSUMO,
               :TOTAL, :LOTE, :OBSITEM, :ANULADO, :CONFIRMADO, :TURNO, :OPERARIO, :MAQUINA, :EXANT, :ULTCOSTO do
      suspend;
  else if (TIPO = 12) then
    for select h.SALI_ID, h.PREF_PRE, h.SALI_NUMERO, h.SALI_FECHA, null, h.SALI_CONC, h.SALI_REFER, h.BODE_COD, bo.BODE_NOM,
               null, null, coalesce(nullif(trim(h.SALI_NOMTERC), ''), t.TERC_NOM), null, null, null, null, null, h.SALI_OBS,
               d.SADE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.SADE_CODBAR), ''), d.ARTI_COD),
               coalesce(nullif(trim(d.SADE_DESC), ''), a.ARTI_DES), d.SADE_CANT, d.SADE_FACTOR, d.SADE_UNIDAD, d.BODE_COD,
               d.SADE_COSTO, null, null, d.SADE_IVAPORC, d.SADE_IVAMONTO, d.SADE_CONSUMO, d.SADE_TOTAL, d.SADE_LOTE,
               d.SADE_OBS, iif(h.SALI_ANULADO = 'S', 'S', coalesce(d.SADE_ANULADO, 'N')), null, null, null, null, null,
               sa.SAAR_ULTIMO
          from SALIDAS h
          left join BODEGA bo on bo.BODE_COD = h.BODE_COD
          left join TERCEROS t on t.TERC_NIT = h.TERC_NIT
          left join SALIDAS_DETALLE d on d.SALI_ID = h.SALI_ID and :DETALLE = 'S'
                                     and (:ANULADOS = 'S' or coalesce(d.SADE_ANULADO, 'N') = 'N')
          left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
          left join SALDOS_ARTICULO sa on sa.ARTI_COD = d.ARTI_COD
         where h.SALI_FECHA between :DESDE and :HASTA and h.SALI_ID > 0
           and (:ANULADOS = 'S' or h.SALI_ANULADO = 'N')
           and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE) and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
           and (:NUM_DESDE is null or h.SALI_NUMERO >= :NUM_DESDE) and (:NUM_HASTA is null or h.SALI_NUMERO <= :NUM_HASTA)
           and (:SUCURSAL = 0 or coalesce(bo.SUCU_ID, 0) in (0, :SUCURSAL))
          into :ID, :PREF, :NUMERO, :FECHA, :VENCE, :CONCEPTO, :REFER, :CODBODORI, :NOMBODORI, :CODBODDES, :NOMBODDES,
               :NOMTERCERO, :PRODCODBAR, :PRODDES, :PRODCANT, :PRODUNIDAD, :PRODLOTE, :OBS, :ITEM, :ARTICULO, :CODBAR,
               :ARTIDES, :CANT, :FACTOR, :UNIDAD, :BODITEM, :COSTO, :DTOPORC, :DTOMONTO, :IVAPORC, :IVAMONTO, :CONSUMO,
               :TOTAL, :LOTE, :OBSITEM, :ANULADO, :CONFIRMADO, :TURNO, :OPERARIO, :MAQUINA, :EXANT, :ULTCOSTO do
      suspend;
  else if (TIPO = 13) then
    for select h.TRAN_ID, h.PREF_PRE, h.TRAN_NUMERO, h.TRAN_FECHA, null, h.TRAN_CONC, h.TRAN_REFER, h.BODE_COD, bo.BODE_NOM,
               h.TRAN_BODDES, bd.BODE_NOM, t.TERC_NOM, null, null, null, null, null, h.TRAN_OBS,
               d.TRAS_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.TRAS_CODBAR), ''), d.ARTI_COD),
               coalesce(nullif(trim(d.TRAS_DESC), ''), a.ARTI_DES), d.TRAS_CANT, d.TRAS_FACTOR, d.TRAS_UNIDAD,
               iif(d.TRAN_ID is null, null, h.BODE_COD), d.TRAS_COSTO, null, null, d.TRAS_IVAPORC, d.TRAS_IVAMONTO,
               d.TRAS_CONSUMO, d.TRAS_TOTAL, d.TRAS_LOTE, d.TRAS_OBS,
               iif(h.TRAN_ANULADO = 'S', 'S', coalesce(d.TRAS_ANULADO, 'N')), h.TRAN_CONFIRMA, null, null, null, null,
               sa.SAAR_ULTIMO
          from TRASFERENCIAS h
          left join BODEGA bo on bo.BODE_COD = h.BODE_COD
          left join BODEGA bd on bd.BODE_COD = h.TRAN_BODDES
          left join TERCEROS t on t.TERC_NIT = h.TERC_NIT
          left join TRASFERENCIAS_DETALLE d on d.TRAN_ID = h.TRAN_ID and :DETALLE = 'S'
                                           and (:ANULADOS = 'S' or coalesce(d.TRAS_ANULADO, 'N') = 'N')
          left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
          left join SALDOS_ARTICULO sa on sa.ARTI_COD = d.ARTI_COD
         where h.TRAN_FECHA between :DESDE and :HASTA and h.TRAN_ID > 0
           and (:ANULADOS = 'S' or h.TRAN_ANULADO = 'N')
           and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE) and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
           and (:NUM_DESDE is null or h.TRAN_NUMERO >= :NUM_DESDE) and (:NUM_HASTA is null or h.TRAN_NUMERO <= :NUM_HASTA)
           and (:SUCURSAL = 0 or coalesce(bo.SUCU_ID, 0) in (0, :SUCURSAL))
          into :ID, :PREF, :NUMERO, :FECHA, :VENCE, :CONCEPTO, :REFER, :CODBODORI, :NOMBODORI, :CODBODDES, :NOMBODDES,
               :NOMTERCERO, :PRODCODBAR, :PRODDES, :PRODCANT, :PRODUNIDAD, :PRODLOTE, :OBS, :ITEM, :ARTICULO, :CODBAR,
               :ARTIDES, :CANT, :FACTOR, :UNIDAD, :BODITEM, :COSTO, :DTOPORC, :DTOMONTO, :IVAPORC, :IVAMONTO, :CONSUMO,
               :TOTAL, :LOTE, :OBSITEM, :ANULADO, :CONFIRMADO, :TURNO, :OPERARIO, :MAQUINA, :EXANT, :ULTCOSTO do
      suspend;
  else if (TIPO = 14) then
    -- An adjustment's line quantity is the count, in the item's stock units; its total is the value of
    -- what the count changed; EXANT the stock the line holds (in effect: what the database read at the
    -- line's item, warehouse and lot when it took effect; a count: what the screen read), and it is
    -- "confirmed" once in effect.
    for select h.AJUS_ID, h.PREF_PRE, h.AJUS_NUMERO, h.AJUS_FECHA, null, h.AJUS_CONC, null, h.BODE_COD, bo.BODE_NOM,
               null, null, t.TERC_NOM, null, null, null, null, null, h.AJUS_OBS,
               d.AJUS_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.AJUS_CODBAR), ''), d.ARTI_COD),
               coalesce(nullif(trim(d.AJDE_DESC), ''), a.ARTI_DES),
               PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), coalesce(nullif(d.AJUS_FACTOR, 0), 1)), 1, a.ARTI_UNIDAD,
               iif(d.AJUS_ID is null, null, coalesce(d.BODE_COD, h.BODE_COD)), d.AJDE_COSTO, null, null, null, null, null,
               iif(d.AJUS_ID is null, null,
                   cast(PRODUCTO_4(PRODUCTO_4(coalesce(d.AJUS_EXNUE, 0), coalesce(nullif(d.AJUS_FACTOR, 0), 1))
                                   - coalesce(d.AJUS_EXANT, 0), coalesce(d.AJDE_COSTO, 0)) as numeric(18,2))),
               d.AJUS_LOTE, d.AJDE_OBS, iif(h.AJUS_ANULADO = 'S', 'S', coalesce(d.AJDE_ANULADO, 'N')),
               iif(h.AJUS_NOAJUSTAR = 'N', 'S', 'N'), null, null, null, iif(d.AJUS_ID is null, null, coalesce(d.AJUS_EXANT, 0)),
               sa.SAAR_ULTIMO
          from AJUSTES h
          left join BODEGA bo on bo.BODE_COD = h.BODE_COD
          left join AJUSTES_DETALLE d on d.AJUS_ID = h.AJUS_ID and :DETALLE = 'S'
                                     and (:ANULADOS = 'S' or coalesce(d.AJDE_ANULADO, 'N') = 'N')
          left join TERCEROS t on t.TERC_NIT = d.TERC_NIT
          left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
          left join SALDOS_ARTICULO sa on sa.ARTI_COD = d.ARTI_COD
         where h.AJUS_FECHA between :DESDE and :HASTA and h.AJUS_ID > 0
           and (:ANULADOS = 'S' or h.AJUS_ANULADO = 'N')
           and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE) and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
           and (:NUM_DESDE is null or h.AJUS_NUMERO >= :NUM_DESDE) and (:NUM_HASTA is null or h.AJUS_NUMERO <= :NUM_HASTA)
           and (:SUCURSAL = 0 or coalesce(bo.SUCU_ID, 0) in (0, :SUCURSAL))
          into :ID, :PREF, :NUMERO, :FECHA, :VENCE, :CONCEPTO, :REFER, :CODBODORI, :NOMBODORI, :CODBODDES, :NOMBODDES,
               :NOMTERCERO, :PRODCODBAR, :PRODDES, :PRODCANT, :PRODUNIDAD, :PRODLOTE, :OBS, :ITEM, :ARTICULO, :CODBAR,
               :ARTIDES, :CANT, :FACTOR, :UNIDAD, :BODITEM, :COSTO, :DTOPORC, :DTOMONTO, :IVAPORC, :IVAMONTO, :CONSUMO,
               :TOTAL, :LOTE, :OBSITEM, :ANULADO, :CONFIRMADO, :TURNO, :OPERARIO, :MAQUINA, :EXANT, :ULTCOSTO do
      suspend;
  else if (TIPO = 15) then
    for select h.ENSA_ID, h.PREF_PRE, h.ENSA_NUMERO, h.ENSA_FECHA, null, h.ENSA_CONC, h.ENSA_REFER, h.BODE_COD, bo.BODE_NOM,
               null, null, t.TERC_NOM, coalesce(nullif(trim(h.ENSA_CODBAR), ''), h.ARTI_COD),
               coalesce(nullif(trim(h.ENSA_DESC), ''), p.ARTI_DES), h.ENSA_CANT, h.ENSA_UNIDAD, h.ENSA_LOTE, h.ENSA_OBS,
               d.ESDE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.ESDE_CODBAR), ''), d.ARTI_COD),
               coalesce(nullif(trim(d.ESDE_DESC), ''), a.ARTI_DES), d.ESDE_CANT, d.ESDE_FACTOR, d.ESDE_UNIDAD, d.BODE_COD,
               d.ESDE_COSTO, null, null, d.ESDE_IVAPORC, d.ESDE_IVAMONTO, d.ESDE_CONSUMO, d.ESDE_TOTAL, d.ESDE_LOTE,
               d.ESDE_OBS, iif(h.ENSA_ANULADO = 'S', 'S', coalesce(d.ESDE_ANULADO, 'N')), null,
               tu.ENSA_NOMBRE, op.ENOP_NOMBRE, ma.ENMA_NOMBRE, null, sa.SAAR_ULTIMO
          from ENSAMBLES h
          left join BODEGA bo on bo.BODE_COD = h.BODE_COD
          left join TERCEROS t on t.TERC_NIT = h.TERC_NIT
          left join ARTICULO p on p.ARTI_COD = h.ARTI_COD
          left join ENSAMBLE_TURNO tu on tu.ENSA_TURNO = h.ENSA_TURNO
          left join ENSAMBLE_OPERARIO op on op.ENOP_ID = h.ENSA_OPER
          left join ENSAMBLE_MAQUINA ma on ma.ENMA_ID = h.ENSA_MAQUINA
          left join ENSAMBLES_DETALLE d on d.ENSA_ID = h.ENSA_ID and :DETALLE = 'S'
                                       and (:ANULADOS = 'S' or coalesce(d.ESDE_ANULADO, 'N') = 'N')
          left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
          left join SALDOS_ARTICULO sa on sa.ARTI_COD = d.ARTI_COD
         where h.ENSA_FECHA between :DESDE and :HASTA and h.ENSA_ID > 0
           and (:ANULADOS = 'S' or h.ENSA_ANULADO = 'N')
           and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE) and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
           and (:NUM_DESDE is null or h.ENSA_NUMERO >= :NUM_DESDE) and (:NUM_HASTA is null or h.ENSA_NUMERO <= :NUM_HASTA)
           and (:SUCURSAL = 0 or coalesce(bo.SUCU_ID, 0) in (0, :SUCURSAL))
          into :ID, :PREF, :NUMERO, :FECHA, :VENCE, :CONCEPTO, :REFER, :CODBODORI, :NOMBODORI, :CODBODDES, :NOMBODDES,
               :NOMTERCERO, :PRODCODBAR, :PRODDES, :PRODCANT, :PRODUNIDAD, :PRODLOTE, :OBS, :ITEM, :ARTICULO, :CODBAR,
               :ARTIDES, :CANT, :FACTOR, :UNIDAD, :BODITEM, :COSTO, :DTOPORC, :DTOMONTO, :IVAPORC, :IVAMONTO, :CONSUMO,
               :TOTAL, :LOTE, :OBSITEM, :ANULADO, :CONFIRMADO, :TURNO, :OPERARIO, :MAQUINA, :EXANT, :ULTCOSTO do
      suspend;
  else if (TIPO = 16) then
    for select h.DESE_ID, h.PREF_PRE, h.DESE_NUMERO, h.DESE_FECHA, null, h.DESE_CONC, h.DESE_REFER, h.BODE_COD, bo.BODE_NOM,
               null, null, t.TERC_NOM, coalesce(nullif(trim(h.DESE_CODBAR), ''), h.ARTI_COD),
               coalesce(nullif(trim(h.DESE_DESC), ''), p.ARTI_DES), h.DESE_CANT, h.DESE_UNIDAD, h.DESE_LOTE, h.DESE_OBS,
               d.DESE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.DEDE_CODBAR), ''), d.ARTI_COD),
               coalesce(nullif(trim(d.DEDE_DESC), ''), a.ARTI_DES), d.DEDE_CANT, d.DEDE_FACTOR, d.DEDE_UNIDAD, d.BODE_COD,
               d.DEDE_COSTO, null, null, d.DEDE_IVAPORC, d.DEDE_IVAMONTO, d.DEDE_CONSUMO, d.DEDE_TOTAL, d.DEDE_LOTE,
               d.DEDE_OBS, iif(h.DESE_ANULADO = 'S', 'S', coalesce(d.DEDE_ANULADO, 'N')), null, null, null, null, null,
               sa.SAAR_ULTIMO
          from DESENSAMBLES h
          left join BODEGA bo on bo.BODE_COD = h.BODE_COD
          left join TERCEROS t on t.TERC_NIT = h.TERC_NIT
          left join ARTICULO p on p.ARTI_COD = h.ARTI_COD
          left join DESENSAMBLES_DETALLE d on d.DESE_ID = h.DESE_ID and :DETALLE = 'S'
                                          and (:ANULADOS = 'S' or coalesce(d.DEDE_ANULADO, 'N') = 'N')
          left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
          left join SALDOS_ARTICULO sa on sa.ARTI_COD = d.ARTI_COD
         where h.DESE_FECHA between :DESDE and :HASTA and h.DESE_ID > 0
           and (:ANULADOS = 'S' or h.DESE_ANULADO = 'N')
           and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE) and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
           and (:NUM_DESDE is null or h.DESE_NUMERO >= :NUM_DESDE) and (:NUM_HASTA is null or h.DESE_NUMERO <= :NUM_HASTA)
           and (:SUCURSAL = 0 or coalesce(bo.SUCU_ID, 0) in (0, :SUCURSAL))
          into :ID, :PREF, :NUMERO, :FECHA, :VENCE, :CONCEPTO, :REFER, :CODBODORI, :NOMBODORI, :CODBODDES, :NOMBODDES,
               :NOMTERCERO, :PRODCODBAR, :PRODDES, :PRODCANT, :PRODUNIDAD, :PRODLOTE, :OBS, :ITEM, :ARTICULO, :CODBAR,
               :ARTIDES, :CANT, :FACTOR, :UNIDAD, :BODITEM, :COSTO, :DTOPORC, :DTOMONTO, :IVAPORC, :IVAMONTO, :CONSUMO,
               :TOTAL, :LOTE, :OBSITEM, :ANULADO, :CONFIRMADO, :TURNO, :OPERARIO, :MAQUINA, :EXANT, :ULTCOSTO do
      suspend;
  else if (TIPO = 17) then
    for select h.RESE_ID, h.PREF_PRE, h.RESE_NUMERO, h.RESE_FECHA, h.RESE_VENCE, h.RESE_CONC, h.RESE_REFER, h.BODE_COD,
               bo.BODE_NOM, null, null, coalesce(nullif(trim(h.RESE_NOMTERC), ''), t.TERC_NOM), null, null, null, null, null,
               h.RESE_OBS, d.RSDE_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.RSDE_CODBAR), ''), d.ARTI_COD),
               coalesce(nullif(trim(d.RSDE_DESC), ''), a.ARTI_DES), d.RDSE_CANT, d.RSDE_FACTOR, d.RSDE_UNIDAD, d.BODE_COD,
               null, null, null, null, null, null, null, null, d.RSDE_OBS,
               iif(h.RESE_ANULADO = 'S', 'S', coalesce(d.RSDE_ANULADO, 'N')), null, null, null, null, null,
               sa.SAAR_ULTIMO
          from RESERVAS h
          left join BODEGA bo on bo.BODE_COD = h.BODE_COD
          left join TERCEROS t on t.TERC_NIT = h.TERC_NIT
          left join RESERVAS_DETALLE d on d.RESE_ID = h.RESE_ID and :DETALLE = 'S'
                                      and (:ANULADOS = 'S' or coalesce(d.RSDE_ANULADO, 'N') = 'N')
          left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
          left join SALDOS_ARTICULO sa on sa.ARTI_COD = d.ARTI_COD
         where h.RESE_FECHA between :DESDE and :HASTA and h.RESE_ID > 0
           and (:ANULADOS = 'S' or h.RESE_ANULADO = 'N')
           and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE) and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
           and (:NUM_DESDE is null or h.RESE_NUMERO >= :NUM_DESDE) and (:NUM_HASTA is null or h.RESE_NUMERO <= :NUM_HASTA)
           and (:SUCURSAL = 0 or coalesce(bo.SUCU_ID, 0) in (0, :SUCURSAL))
          into :ID, :PREF, :NUMERO, :FECHA, :VENCE, :CONCEPTO, :REFER, :CODBODORI, :NOMBODORI, :CODBODDES, :NOMBODDES,
               :NOMTERCERO, :PRODCODBAR, :PRODDES, :PRODCANT, :PRODUNIDAD, :PRODLOTE, :OBS, :ITEM, :ARTICULO, :CODBAR,
               :ARTIDES, :CANT, :FACTOR, :UNIDAD, :BODITEM, :COSTO, :DTOPORC, :DTOMONTO, :IVAPORC, :IVAMONTO, :CONSUMO,
               :TOTAL, :LOTE, :OBSITEM, :ANULADO, :CONFIRMADO, :TURNO, :OPERARIO, :MAQUINA, :EXANT, :ULTCOSTO do
      suspend;
  else if (TIPO = 18) then
    -- An order's due date is its arrival date; it is "confirmed" once approved.
    for select h.ORIN_ID, h.PREF_PRE, h.ORIN_NUMERO, h.ORIN_FECHA, h.ORIN_FECLLEGA, h.ORIN_CONC, h.ORIN_REFER, h.BODE_COD,
               bo.BODE_NOM, h.ORIN_BODDES, bd.BODE_NOM, coalesce(nullif(trim(h.ORIN_NOMTERC), ''), t.TERC_NOM),
               null, null, null, null, null, h.ORIN_OBS,
               d.ORID_ITEM, d.ARTI_COD, coalesce(nullif(trim(d.ORID_CODBAR), ''), d.ARTI_COD),
               coalesce(nullif(trim(d.ORID_DESC), ''), a.ARTI_DES), d.ORID_CANT, d.ORID_FACTOR, d.ORID_UNIDAD, d.BODE_COD,
               d.ORIN_COSTO, d.ORID_DTOPORC, d.ORID_DTOMONTO, d.ORID_IVAPORC, d.ORID_IVAMONTO, d.ORID_CONSUMO,
               d.ORID_TOTAL, d.ORID_LOTE, d.ORID_OBS, iif(h.ORIN_ANULADO = 'S', 'S', coalesce(d.ORID_ANULADO, 'N')),
               h.ORIN_APROBADO, null, null, null, null, sa.SAAR_ULTIMO
          from ORDENES_INVENTARIO h
          left join BODEGA bo on bo.BODE_COD = h.BODE_COD
          left join BODEGA bd on bd.BODE_COD = h.ORIN_BODDES
          left join TERCEROS t on t.TERC_NIT = h.TERC_NIT
          left join ORDENINVENTARIO_DETALLE d on d.ORIN_ID = h.ORIN_ID and :DETALLE = 'S'
                                             and (:ANULADOS = 'S' or coalesce(d.ORID_ANULADO, 'N') = 'N')
          left join ARTICULO a on a.ARTI_COD = d.ARTI_COD
          left join SALDOS_ARTICULO sa on sa.ARTI_COD = d.ARTI_COD
         where h.ORIN_FECHA between :DESDE and :HASTA and h.ORIN_ID > 0
           and (:ANULADOS = 'S' or h.ORIN_ANULADO = 'N')
           and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE) and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
           and (:NUM_DESDE is null or h.ORIN_NUMERO >= :NUM_DESDE) and (:NUM_HASTA is null or h.ORIN_NUMERO <= :NUM_HASTA)
           and (:SUCURSAL = 0 or coalesce(bo.SUCU_ID, 0) in (0, :SUCURSAL))
          into :ID, :PREF, :NUMERO, :FECHA, :VENCE, :CONCEPTO, :REFER, :CODBODORI, :NOMBODORI, :CODBODDES, :NOMBODDES,
               :NOMTERCERO, :PRODCODBAR, :PRODDES, :PRODCANT, :PRODUNIDAD, :PRODLOTE, :OBS, :ITEM, :ARTICULO, :CODBAR,
               :ARTIDES, :CANT, :FACTOR, :UNIDAD, :BODITEM, :COSTO, :DTOPORC, :DTOMONTO, :IVAPORC, :IVAMONTO, :CONSUMO,
               :TOTAL, :LOTE, :OBSITEM, :ANULADO, :CONFIRMADO, :TURNO, :OPERARIO, :MAQUINA, :EXANT, :ULTCOSTO do
      suspend;
end^

-- The stock of ARTI in BODE just before the ledger row of line ITEM of the document (TIPO, ID), dated
-- FECHA, and what the line moved there (MOVIDO: the sum of its rows in that warehouse; those of an
-- annulled line are what it had moved). For an item kept by lots the stock is the lot's: the lot of the
-- line's row (the empty lot included), or LOTE for a line without a row. With no row of its own the
-- stock is at the end of the day before FECHA and MOVIDO is 0. EXANT_LINEA, when given, is the stock
-- the line itself keeps (an adjustment's, read when it took effect): it is answered as it is.
create or alter procedure EXISTENCIA_ANTES_LINEA (
  TIPO integer, ID integer, ITEM integer, ARTI varchar(15), BODE char(2), FECHA date, LOTE varchar(15) = null,
  EXANT_LINEA numeric(18,4) = null)
returns (EXANT numeric(18,4), MOVIDO numeric(18,4))
as
declare CONS bigint;
declare B char(2);
declare F date;
declare L varchar(15);
declare R_CONS bigint;
declare R_B char(2);
declare R_F date;
declare R_L varchar(15);
declare R_CANT numeric(18,4);
declare R_ANULADO char(1);
declare VIVAS integer;
declare ANULADA numeric(18,4);
begin
  EXANT = 0;
  MOVIDO = 0;
  if (ARTI is null or FECHA is null) then
  begin
    suspend;
    exit;
  end
  -- The line's rows: its own is the first (a transfer's outgoing one, in its origin); what it moved
  -- is the sum of its rows in that warehouse.
  VIVAS = 0;
  ANULADA = 0;
  for select MVAR_CONS, BODE_COD, MVAR_FECHA, MVAR_LOTE, MVAR_CANT, MVAR_ANULADO from MOVIMIENTO_ARTICULO
       where MVAR_TIPODOC = :TIPO and MVAR_IDREF = :ID and MVAR_ITEM = :ITEM and ARTI_COD || '' = :ARTI
       order by MVAR_CANT
        into :R_CONS, :R_B, :R_F, :R_L, :R_CANT, :R_ANULADO do
  begin
    if (CONS is null) then
    begin
      CONS = R_CONS;
      B = R_B;
      F = R_F;
      L = R_L;
    end
    if (R_B = B and R_ANULADO = 'N') then
    begin
      MOVIDO = MOVIDO + R_CANT;
      VIVAS = VIVAS + 1;
    end
    else if (R_B = B) then
      ANULADA = ANULADA + R_CANT;
  end
  if (VIVAS = 0) then
    MOVIDO = ANULADA;
  if (EXANT_LINEA is not null) then
  begin
    EXANT = EXANT_LINEA;
    suspend;
    exit;
  end
  if (CONS is null) then
  begin
    B = BODE;
    F = FECHA;
    L = coalesce(trim(LOTE), '');
  end
  if (B is null) then
  begin
    suspend;
    exit;
  end
  -- The balance now, less what the live rows did from the line's own row on (or, without one, from
  -- the start of its date): for the recent documents a list is mostly about, a few rows of the item
  -- read through its index. (The ledger's key would walk every row written after this one.)
  if (exists (select 1 from ARTICULO where ARTI_COD = :ARTI and ARTI_EXIST = 'L')) then
  begin
    if (L <> '') then
      EXANT = coalesce((select SALO_CANT from SALDOS_LOTE where ARTI_COD = :ARTI and BODE_COD = :B and LOTE_NRO = :L), 0);
    else
      EXANT = coalesce((select SABO_CANT from SALDOS_BODEGA where ARTI_COD = :ARTI and BODE_COD = :B), 0)
            - coalesce((select sum(SALO_CANT) from SALDOS_LOTE where ARTI_COD = :ARTI and BODE_COD = :B), 0);
    EXANT = EXANT - coalesce((select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO
                               where ARTI_COD = :ARTI and MVAR_FECHA >= :F and BODE_COD = :B and MVAR_LOTE = :L
                                 and MVAR_ANULADO = 'N' and (:CONS is null or MVAR_FECHA > :F or MVAR_CONS + 0 >= :CONS)), 0);
  end
  else
  begin
    EXANT = coalesce((select SABO_CANT from SALDOS_BODEGA where ARTI_COD = :ARTI and BODE_COD = :B), 0);
    EXANT = EXANT - coalesce((select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO
                               where ARTI_COD = :ARTI and MVAR_FECHA >= :F and BODE_COD = :B and MVAR_ANULADO = 'N'
                                 and (:CONS is null or MVAR_FECHA > :F or MVAR_CONS + 0 >= :CONS)), 0);
  end
  suspend;
end^

-- The ledger rows of the kinds of the mask (entries to disassemblies) written for the documents dated
-- DESDE .. HASTA (and, when given, of a prefix within PREF_DESDE .. PREF_HASTA and a number within
-- NUM_DESDE .. NUM_HASTA, compared as REP_COMPROBANTES_INV compares them), each with the stock before
-- it, as EXISTENCIA_ANTES_LINEA gives it for one line: in its warehouse, or in its lot for an item kept
-- by lots. Worked out item by item: the items of those documents (each document's ledger rows read by
-- its key: the headers first, through their date; the outer join keeps that order, where the engine
-- would walk every row of the kind) with the first and last date of their rows, then one walk of each
-- item's rows through its index from that first date, in one statement for every item. When little of
-- the item is dated after its last row here (within a month more than its span here), the walk goes
-- back from the balances, taking off the live rows from the newest on; otherwise it goes forward from
-- the stock at the end of the day before the first date (EXISTENCIA_A_FECHA: a closing and at most half
-- a month), adding the live rows before each, and reads no row after the last date. The rows come item
-- by item.
create or alter procedure COMPROBANTES_EXISTENCIA_ANTES (
  TIPOS integer, DESDE date, HASTA date, PREF_DESDE varchar(4) = null, PREF_HASTA varchar(4) = null,
  NUM_DESDE varchar(6) = null, NUM_HASTA varchar(6) = null)
returns (
  TIPO integer, ID integer, ITEM integer, ARTICULO varchar(15), BODEGA char(2), CANT numeric(18,4), CONS bigint,
  ANULADO char(1), EXANT numeric(18,4))
as
declare A varchar(15);
declare D0 date;
declare D1 date;
declare ATRAS boolean;
declare LOTES boolean;
declare R_TIPO integer;
declare R_B char(2);
declare R_L varchar(15);
declare R_F date;
declare G_A varchar(15);
declare G_B char(2);
declare G_L varchar(15);
declare SALDO numeric(18,4);
begin
  TIPOS = coalesce(TIPOS, 0);
  if (bin_and(TIPOS, 63) = 0 or DESDE is null or HASTA is null or DESDE > HASTA) then
    exit;
  -- One statement walks every item: its rows from its first date here, back from the newest or forward
  -- to its last date here, in its warehouse and lot order (one sort for all the items).
  for select i.ARTI_COD, i.D0, i.D1, i.ATRAS, i.LOTES, r.BODE_COD, iif(i.LOTES, r.MVAR_LOTE, ''), r.MVAR_FECHA,
             r.MVAR_CONS, r.MVAR_TIPODOC, r.MVAR_IDREF, r.MVAR_ITEM, r.MVAR_CANT, r.MVAR_ANULADO
        from (select ARTI_COD, D0, D1, LOTES, ATRAS, iif(ATRAS, date '9999-12-31', D1) HASTA_FILAS from (
              select g.ARTI_COD, g.D0, g.D1, coalesce(a.ARTI_EXIST = 'L', false) LOTES,
                     (s.SAAR_FECHA is null or s.SAAR_FECHA - g.D1 <= g.D1 - g.D0 + 31) ATRAS
                from (select ARTI_COD, min(MVAR_FECHA) D0, max(MVAR_FECHA) D1 from (
                  select r.ARTI_COD, r.MVAR_FECHA
                    from ENTRADAS h left join MOVIMIENTO_ARTICULO r on r.MVAR_TIPODOC = 11 and r.MVAR_IDREF = h.ENTR_ID
                   where bin_and(:TIPOS, 1) <> 0 and h.ENTR_FECHA between :DESDE and :HASTA and h.ENTR_ID > 0
                     and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE)
                     and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
                     and (:NUM_DESDE is null or h.ENTR_NUMERO >= :NUM_DESDE)
                     and (:NUM_HASTA is null or h.ENTR_NUMERO <= :NUM_HASTA)
                     and r.MVAR_CONS is not null
                  union all
                  select r.ARTI_COD, r.MVAR_FECHA
                    from SALIDAS h left join MOVIMIENTO_ARTICULO r on r.MVAR_TIPODOC = 12 and r.MVAR_IDREF = h.SALI_ID
                   where bin_and(:TIPOS, 2) <> 0 and h.SALI_FECHA between :DESDE and :HASTA and h.SALI_ID > 0
                     and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE)
                     and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
                     and (:NUM_DESDE is null or h.SALI_NUMERO >= :NUM_DESDE)
                     and (:NUM_HASTA is null or h.SALI_NUMERO <= :NUM_HASTA)
                     and r.MVAR_CONS is not null
                  union all
                  select r.ARTI_COD, r.MVAR_FECHA
                    from TRASFERENCIAS h left join MOVIMIENTO_ARTICULO r on r.MVAR_TIPODOC = 13 and r.MVAR_IDREF = h.TRAN_ID
                   where bin_and(:TIPOS, 4) <> 0 and h.TRAN_FECHA between :DESDE and :HASTA and h.TRAN_ID > 0
                     and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE)
                     and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
                     and (:NUM_DESDE is null or h.TRAN_NUMERO >= :NUM_DESDE)
                     and (:NUM_HASTA is null or h.TRAN_NUMERO <= :NUM_HASTA)
                     and r.MVAR_CONS is not null
                  union all
                  select r.ARTI_COD, r.MVAR_FECHA
                    from AJUSTES h left join MOVIMIENTO_ARTICULO r on r.MVAR_TIPODOC = 14 and r.MVAR_IDREF = h.AJUS_ID
                   where bin_and(:TIPOS, 8) <> 0 and h.AJUS_FECHA between :DESDE and :HASTA and h.AJUS_ID > 0
                     and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE)
                     and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
                     and (:NUM_DESDE is null or h.AJUS_NUMERO >= :NUM_DESDE)
                     and (:NUM_HASTA is null or h.AJUS_NUMERO <= :NUM_HASTA)
                     and r.MVAR_CONS is not null
                  union all
                  select r.ARTI_COD, r.MVAR_FECHA
                    from ENSAMBLES h left join MOVIMIENTO_ARTICULO r on r.MVAR_TIPODOC = 15 and r.MVAR_IDREF = h.ENSA_ID
                   where bin_and(:TIPOS, 16) <> 0 and h.ENSA_FECHA between :DESDE and :HASTA and h.ENSA_ID > 0
                     and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE)
                     and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
                     and (:NUM_DESDE is null or h.ENSA_NUMERO >= :NUM_DESDE)
                     and (:NUM_HASTA is null or h.ENSA_NUMERO <= :NUM_HASTA)
                     and r.MVAR_CONS is not null
                  union all
                  select r.ARTI_COD, r.MVAR_FECHA
                    from DESENSAMBLES h left join MOVIMIENTO_ARTICULO r on r.MVAR_TIPODOC = 16 and r.MVAR_IDREF = h.DESE_ID
                   where bin_and(:TIPOS, 32) <> 0 and h.DESE_FECHA between :DESDE and :HASTA and h.DESE_ID > 0
                     and (:PREF_DESDE is null or h.PREF_PRE >= :PREF_DESDE)
                     and (:PREF_HASTA is null or h.PREF_PRE <= :PREF_HASTA)
                     and (:NUM_DESDE is null or h.DESE_NUMERO >= :NUM_DESDE)
                     and (:NUM_HASTA is null or h.DESE_NUMERO <= :NUM_HASTA)
                     and r.MVAR_CONS is not null

                     ) group by ARTI_COD) g
                left join ARTICULO a on a.ARTI_COD = g.ARTI_COD
                left join SALDOS_ARTICULO s on s.ARTI_COD = g.ARTI_COD)) i
        join MOVIMIENTO_ARTICULO r on r.ARTI_COD = i.ARTI_COD and r.MVAR_FECHA between i.D0 and i.HASTA_FILAS
       order by 1, 6, 7, iif(i.ATRAS, null, r.MVAR_FECHA), iif(i.ATRAS, null, r.MVAR_CONS), r.MVAR_FECHA desc,
                r.MVAR_CONS desc
        into :A, :D0, :D1, :ATRAS, :LOTES, :R_B, :R_L, :R_F, :CONS, :R_TIPO, :ID, :ITEM, :CANT, :ANULADO do
  begin
    if (A is distinct from G_A or R_B is distinct from G_B or R_L is distinct from G_L) then
    begin
      G_A = A;
      G_B = R_B;
      G_L = R_L;
      -- Going back, the balance now; going forward, the stock at the end of the day before the first.
      if (not ATRAS) then
        SALDO = EXISTENCIA_A_FECHA(A, R_B, iif(LOTES, R_L, null), D0 - 1);
      else if (not LOTES) then
        SALDO = coalesce((select SABO_CANT from SALDOS_BODEGA where ARTI_COD = :A and BODE_COD = :R_B), 0);
      else if (R_L <> '') then
        SALDO = coalesce((select SALO_CANT from SALDOS_LOTE where ARTI_COD = :A and BODE_COD = :R_B and LOTE_NRO = :R_L), 0);
      else
        SALDO = coalesce((select SABO_CANT from SALDOS_BODEGA where ARTI_COD = :A and BODE_COD = :R_B), 0)
              - coalesce((select sum(SALO_CANT) from SALDOS_LOTE where ARTI_COD = :A and BODE_COD = :R_B), 0);
    end
    if (ATRAS and ANULADO = 'N') then
      SALDO = SALDO - CANT;
    if ((not ATRAS or R_F <= D1) and R_TIPO between 11 and 16 and bin_and(TIPOS, bin_shl(1, R_TIPO - 11)) <> 0) then
    begin
      TIPO = R_TIPO;
      ARTICULO = A;
      BODEGA = R_B;
      EXANT = SALDO;
      suspend;
    end
    if (not ATRAS and ANULADO = 'N') then
      SALDO = SALDO + CANT;
  end
end^
-- The list by date: the documents of the mask dated DESDE .. HASTA, each line of them when DETALLE is
-- 'S', the annulled ones too when ANULADOS is 'S'. FILTRO is kept for the callers that pass it (always
-- ''); it selects nothing. PREF_DESDE .. PREF_HASTA, USUARIO, NUM_DESDE .. NUM_HASTA as above (null:
-- every prefix, every user's, every number); the numbering list passes the widest period and its numbers.
-- The kinds of the mask in order, each document (or line) as COMPROBANTES_INV_FILAS gives it, by
-- document id and line (the callers order the list as they show it), with the kind's long name, the
-- stock before the line and what it moved (detail only), the item's last cost and the line's amounts:
--   SUBTOTAL   CANT x COSTO less the discount (two decimals); SUBTOTALU the same per unit
--   TOTAL      as the line keeps it; a line that keeps none: SUBTOTAL + VAT + consumption tax
-- TIPO is the kind's code (11 .. 18).
create or alter procedure REP_COMPROBANTES_INV (
  TIPOS integer, DETALLE varchar(1), DESDE date, HASTA date, FILTRO varchar(60), ANULADOS varchar(1),
  SUCURSAL integer, PREF_DESDE varchar(4) = null, PREF_HASTA varchar(4) = null, USUARIO varchar(10) = null,
  NUM_DESDE varchar(6) = null, NUM_HASTA varchar(6) = null)
returns (
  ID integer, TIPO integer, NOMTIPO varchar(30), PREF varchar(4), NUMERO varchar(6), FECHA date, VENCE date,
  CONCEPTO varchar(60), REFER varchar(60), CODBODORI char(2), NOMBODORI varchar(40), CODBODDES char(2),
  NOMBODDES varchar(40), NOMTERCERO varchar(60), PRODCODBAR varchar(15), PRODDES varchar(60), PRODCANT numeric(18,4),
  PRODUNIDAD varchar(8), PRODLOTE varchar(15), OBS blob sub_type text, ITEM integer, ARTICULO varchar(15),
  CODBAR varchar(15), ARTIDES varchar(255), CANT numeric(18,4), EXANT numeric(18,4), UNIDAD varchar(8), BODITEM char(2),
  COSTO numeric(18,2), ULTCOSTO numeric(18,2), DTOPORC numeric(18,2), DTOMONTO numeric(18,2), IVAPORC numeric(18,2),
  IVAMONTO numeric(18,2), CONSUMO numeric(18,2), SUBTOTAL numeric(18,2), SUBTOTALU numeric(18,2), TOTAL numeric(18,2),
  LOTE varchar(15), OBSITEM blob sub_type text, ANULADO char(1), CONFIRMADO char(1), TURNO varchar(60),
  OPERARIO varchar(60), MAQUINA varchar(60), MOVIDO numeric(18,4))
as
declare K integer;
declare EXANT_LINEA numeric(18,4);
declare FACTOR numeric(18,4);
declare COSTO4 numeric(18,4);
declare VALOR numeric(18,4);
declare CANT4 numeric(18,4);
declare ULTIMO numeric(18,4);
declare RESTO numeric(18,8);
declare PREFIJO_ANTES varchar(4);
declare PERMITIDO boolean;
declare CON_FILAS boolean;
declare W_HAY boolean;
declare W_TIPO integer;
declare W_ID integer;
declare W_ITEM integer;
declare W_ARTI varchar(15);
declare R_B char(2);
declare R_CANT numeric(18,4);
declare R_ANULADO char(1);
declare R_EXANT numeric(18,4);
declare B char(2);
declare VIVAS integer;
declare ANULADA numeric(18,4);
declare FILAS_STOCK cursor for (
  select TIPO, ID, ITEM, ARTICULO, BODEGA, CANT, ANULADO, EXANT
    from COMPROBANTES_EXISTENCIA_ANTES(:TIPOS, :DESDE, :HASTA, :PREF_DESDE, :PREF_HASTA, :NUM_DESDE, :NUM_HASTA)
   order by TIPO, ID, ITEM, CANT, CONS);
begin
  TIPOS = coalesce(TIPOS, 0);
  DETALLE = iif(upper(coalesce(DETALLE, 'N')) = 'S', 'S', 'N');
  ANULADOS = iif(upper(coalesce(ANULADOS, 'N')) = 'S', 'S', 'N');
  SUCURSAL = coalesce(SUCURSAL, 0);
  if (DESDE is null or HASTA is null or DESDE > HASTA) then
    exit;
  if (NUM_DESDE similar to '[0-9]+') then
    NUM_DESDE = lpad(NUM_DESDE, 6, '0');
  if (NUM_HASTA similar to '[0-9]+') then
    NUM_HASTA = lpad(NUM_HASTA, 6, '0');
  USUARIO = nullif(trim(USUARIO), '');
  -- With the detail, the stock before each line and what it moved come from one walk of the items'
  -- rows (COMPROBANTES_EXISTENCIA_ANTES), read in the documents' order beside the lines, which come in
  -- that order too: each line takes the rows of its own kind, document and line as they pass. The
  -- ledger is not read once per line, nor are the rows kept aside to be looked up.
  CON_FILAS = (DETALLE = 'S' and bin_and(TIPOS, 63) <> 0);
  W_HAY = false;
  if (CON_FILAS) then
  begin
    open FILAS_STOCK;
    fetch FILAS_STOCK into :W_TIPO, :W_ID, :W_ITEM, :W_ARTI, :R_B, :R_CANT, :R_ANULADO, :R_EXANT;
    W_HAY = (row_count > 0);
  end
  K = 0;
  while (K < 8) do
  begin
    TIPO = 11 + K;
    K = K + 1;
    if (bin_and(TIPOS, bin_shl(1, TIPO - 11)) = 0) then
      continue;
    NOMTIPO = (select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = :TIPO);
    PREFIJO_ANTES = null;
    PERMITIDO = true;
    for select ID, PREF, NUMERO, FECHA, VENCE, CONCEPTO, REFER, CODBODORI, NOMBODORI, CODBODDES, NOMBODDES, NOMTERCERO,
               PRODCODBAR, PRODDES, PRODCANT, PRODUNIDAD, PRODLOTE, OBS, ITEM, ARTICULO, CODBAR, ARTIDES, CANT, FACTOR,
               UNIDAD, BODITEM, COSTO, DTOPORC, DTOMONTO, IVAPORC, IVAMONTO, CONSUMO, TOTAL, LOTE, OBSITEM, ANULADO,
               CONFIRMADO, TURNO, OPERARIO, MAQUINA, EXANT, ULTCOSTO
          from COMPROBANTES_INV_FILAS(:TIPO, :DETALLE, :ANULADOS, :SUCURSAL, :DESDE, :HASTA, :PREF_DESDE, :PREF_HASTA,
                                      :NUM_DESDE, :NUM_HASTA)
         order by ID, ITEM
          into :ID, :PREF, :NUMERO, :FECHA, :VENCE, :CONCEPTO, :REFER, :CODBODORI, :NOMBODORI, :CODBODDES, :NOMBODDES,
               :NOMTERCERO, :PRODCODBAR, :PRODDES, :PRODCANT, :PRODUNIDAD, :PRODLOTE, :OBS, :ITEM, :ARTICULO, :CODBAR,
               :ARTIDES, :CANT, :FACTOR, :UNIDAD, :BODITEM, :COSTO4, :DTOPORC, :DTOMONTO, :IVAPORC, :IVAMONTO, :CONSUMO,
               :TOTAL, :LOTE, :OBSITEM, :ANULADO, :CONFIRMADO, :TURNO, :OPERARIO, :MAQUINA, :EXANT_LINEA, :ULTIMO do
    begin
      -- The user's prefixes of the kind, asked once per prefix met.
      if (USUARIO is not null and PREF is distinct from PREFIJO_ANTES) then
      begin
        PERMITIDO = exists (select 1 from PREFIJOS_USUARIO
                             where TIDO_COD = :TIPO and PREF_PRE = :PREF and USER_COD = :USUARIO);
        PREFIJO_ANTES = PREF;
      end
      if (PERMITIDO) then
      begin
        EXANT = null;
        MOVIDO = null;
        ULTCOSTO = null;
        SUBTOTAL = null;
        SUBTOTALU = null;
        COSTO = COSTO4;
        if (ARTICULO is not null) then
        begin
          -- The line's rows from the walk: its own is the first (a transfer's outgoing one), what it
          -- moved the sum of its rows in that warehouse, as EXISTENCIA_ANTES_LINEA reads them. The rows
          -- of the lines passed over (another kind's, an annulled line's) are left behind.
          B = null;
          if (CON_FILAS and TIPO <= 16) then
          begin
            while (W_HAY and (W_TIPO < TIPO or (W_TIPO = TIPO and (W_ID < ID or (W_ID = ID and W_ITEM < ITEM))))) do
            begin
              fetch FILAS_STOCK into :W_TIPO, :W_ID, :W_ITEM, :W_ARTI, :R_B, :R_CANT, :R_ANULADO, :R_EXANT;
              W_HAY = (row_count > 0);
            end
            VIVAS = 0;
            ANULADA = 0;
            MOVIDO = 0;
            while (W_HAY and W_TIPO = TIPO and W_ID = ID and W_ITEM = ITEM) do
            begin
              if (W_ARTI = ARTICULO) then
              begin
                if (B is null) then
                begin
                  B = R_B;
                  EXANT = R_EXANT;
                end
                if (R_B = B and R_ANULADO = 'N') then
                begin
                  MOVIDO = MOVIDO + R_CANT;
                  VIVAS = VIVAS + 1;
                end
                else if (R_B = B) then
                  ANULADA = ANULADA + R_CANT;
              end
              fetch FILAS_STOCK into :W_TIPO, :W_ID, :W_ITEM, :W_ARTI, :R_B, :R_CANT, :R_ANULADO, :R_EXANT;
              W_HAY = (row_count > 0);
            end
            if (VIVAS = 0) then
              MOVIDO = ANULADA;
            if (EXANT_LINEA is not null) then
              EXANT = EXANT_LINEA;
          end
          if (B is null) then
            select EXANT, MOVIDO from EXISTENCIA_ANTES_LINEA(:TIPO, :ID, :ITEM, :ARTICULO, :BODITEM, :FECHA, :LOTE, :EXANT_LINEA)
              into :EXANT, :MOVIDO;
          ULTCOSTO = ULTIMO;
          if (TIPO <> 14) then
          begin
            -- CANT x COSTO to four decimals as PRODUCTO_4 gives it, written out for factors below
            -- 100,000 (a line's quantity and cost, nearly always): the engine's product is exact in
            -- eight decimals, its rounding to four goes half away from zero, and a tie that came out
            -- odd goes back to the even neighbour. When nothing was rounded and nothing discounted,
            -- the amount per unit is the cost itself, as COCIENTE_4 would give it.
            CANT4 = coalesce(CANT, 0);
            COSTO4 = coalesce(COSTO4, 0);
            if (CANT4 > -100000 and CANT4 < 100000 and COSTO4 > -100000 and COSTO4 < 100000) then
            begin
              RESTO = CANT4 * COSTO4;
              VALOR = cast(RESTO as numeric(18,4));
              RESTO = RESTO - VALOR;
              if ((RESTO = 0.00005 or RESTO = -0.00005) and mod(cast(VALOR * 10000 as bigint), 2) <> 0) then
                VALOR = VALOR + 2 * RESTO;
            end
            else
            begin
              VALOR = PRODUCTO_4(CANT4, COSTO4);
              RESTO = null;
            end
            VALOR = VALOR - coalesce(DTOMONTO, 0);
            SUBTOTAL = VALOR;
            if (CANT4 = 0) then
              SUBTOTALU = 0;
            else if (RESTO = 0 and coalesce(DTOMONTO, 0) = 0) then
              SUBTOTALU = COSTO4;
            else
              SUBTOTALU = COCIENTE_4(VALOR, CANT4);
            if (TOTAL is null) then
              TOTAL = SUBTOTAL + coalesce(IVAMONTO, 0) + PRODUCTO_4(coalesce(CANT, 0), coalesce(CONSUMO, 0));
          end
          else
          begin
            SUBTOTAL = TOTAL;
            SUBTOTALU = COSTO4;
          end
        end
        suspend;
      end
    end
  end
end^

-- The documents of the mask whose prefix is within PREF_DESDE .. PREF_HASTA and number within
-- NUM_DESDE .. NUM_HASTA, whatever their date.
create or alter procedure REP_CONSECUTIVOS_INV (
  TIPOS integer, DETALLE varchar(1), PREF_DESDE varchar(4), PREF_HASTA varchar(4), NUM_DESDE varchar(6),
  NUM_HASTA varchar(6), ANULADOS varchar(1), SUCURSAL integer, USUARIO varchar(10) = null)
returns (
  ID integer, TIPO integer, NOMTIPO varchar(30), PREF varchar(4), NUMERO varchar(6), FECHA date, VENCE date,
  CONCEPTO varchar(60), REFER varchar(60), CODBODORI char(2), NOMBODORI varchar(40), CODBODDES char(2),
  NOMBODDES varchar(40), NOMTERCERO varchar(60), PRODCODBAR varchar(15), PRODDES varchar(60), PRODCANT numeric(18,4),
  PRODUNIDAD varchar(8), PRODLOTE varchar(15), OBS blob sub_type text, ITEM integer, ARTICULO varchar(15),
  CODBAR varchar(15), ARTIDES varchar(255), CANT numeric(18,4), EXANT numeric(18,4), UNIDAD varchar(8), BODITEM char(2),
  COSTO numeric(18,2), ULTCOSTO numeric(18,2), DTOPORC numeric(18,2), DTOMONTO numeric(18,2), IVAPORC numeric(18,2),
  IVAMONTO numeric(18,2), CONSUMO numeric(18,2), SUBTOTAL numeric(18,2), SUBTOTALU numeric(18,2), TOTAL numeric(18,2),
  LOTE varchar(15), OBSITEM blob sub_type text, ANULADO char(1), CONFIRMADO char(1), TURNO varchar(60),
  OPERARIO varchar(60), MAQUINA varchar(60), MOVIDO numeric(18,4))
as
begin
  for select ID, TIPO, NOMTIPO, PREF, NUMERO, FECHA, VENCE, CONCEPTO, REFER, CODBODORI, NOMBODORI, CODBODDES, NOMBODDES,
             NOMTERCERO, PRODCODBAR, PRODDES, PRODCANT, PRODUNIDAD, PRODLOTE, OBS, ITEM, ARTICULO, CODBAR, ARTIDES, CANT,
             EXANT, UNIDAD, BODITEM, COSTO, ULTCOSTO, DTOPORC, DTOMONTO, IVAPORC, IVAMONTO, CONSUMO, SUBTOTAL, SUBTOTALU,
             TOTAL, LOTE, OBSITEM, ANULADO, CONFIRMADO, TURNO, OPERARIO, MAQUINA, MOVIDO
        from REP_COMPROBANTES_INV(:TIPOS, :DETALLE, date '0001-01-01', date '9999-12-31', '', :ANULADOS, :SUCURSAL,
                                  :PREF_DESDE, :PREF_HASTA, :USUARIO, :NUM_DESDE, :NUM_HASTA)
        into :ID, :TIPO, :NOMTIPO, :PREF, :NUMERO, :FECHA, :VENCE, :CONCEPTO, :REFER, :CODBODORI, :NOMBODORI, :CODBODDES,
             :NOMBODDES, :NOMTERCERO, :PRODCODBAR, :PRODDES, :PRODCANT, :PRODUNIDAD, :PRODLOTE, :OBS, :ITEM, :ARTICULO,
             :CODBAR, :ARTIDES, :CANT, :EXANT, :UNIDAD, :BODITEM, :COSTO, :ULTCOSTO, :DTOPORC, :DTOMONTO, :IVAPORC,
             :IVAMONTO, :CONSUMO, :SUBTOTAL, :SUBTOTALU, :TOTAL, :LOTE, :OBSITEM, :ANULADO, :CONFIRMADO, :TURNO,
             :OPERARIO, :MAQUINA, :MOVIDO do
    suspend;
end^

set term ; ^
