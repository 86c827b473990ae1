-- The posting of the cash documents beyond the local book's pass of the cash receipts
-- (db/company/93_recibos_caja.sql): the NIIF book's accounts of the cash interfaces, the receipts' NIIF
-- pass and the provisional receipts' postings in both books, on the accounting core of
-- db/company/40_contabilidad.sql. docs/caja.md tells what each posts.

-- The NIIF book's accounts of a cash interface (the local book's columns of INTERFAZ_CAJA, same
-- meaning). Without this row the NIIF pass posts nothing. The forms of payment's own accounts
-- (INTERFAZ_CAJA_CTAS) serve both books.
create table INTERFAZ_CAJA_NIIF (
  INCJ_ID          integer not null,
  INCJ_CTACAJA     varchar(20),
  INCJ_CTACLIENTE  varchar(20),
  INCJ_CTADTOF     varchar(20),
  INCJ_CTACXP      varchar(20),
  constraint PK_INTERFAZ_CAJA_NIIF primary key (INCJ_ID),
  constraint FK_INTERFAZ_CAJA_NIIF_INTERFAZ foreign key (INCJ_ID) references INTERFAZ_CAJA (INCJ_ID)
    on update cascade on delete cascade
);
