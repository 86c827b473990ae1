-- The documents of a third party: PDF files kept with it (its contracts, tax registration, bank
-- certificates ...). Each has its number within the third party, given by the database, and a title.
-- Deleting a third party deletes its documents with it.

create table TERCERO_DOCUMENTOS (
  TERC_NIT      varchar(20) not null,
  TEDO_ITEM     integer not null,
  TEDO_NOMBRE   varchar(255),
  TEDO_ARCHIVO  blob sub_type binary,
  constraint PK_TERCERO_DOCUMENTOS primary key (TERC_NIT, TEDO_ITEM),
  constraint FK_TERCERO_DOCUMENTOS_TERCERO foreign key (TERC_NIT) references TERCEROS (TERC_NIT)
    on update cascade on delete cascade
);

set term ^ ;

-- A new document takes the number after the highest of its third party, whatever number the screen
-- sent: two documents of one third party never share a number, and a number is not given again
-- while a later one exists.
create or alter trigger TERCERO_DOCUMENTOS_BI for TERCERO_DOCUMENTOS active before insert position 0 as
begin
  new.TEDO_ITEM = coalesce((select max(TEDO_ITEM) from TERCERO_DOCUMENTOS where TERC_NIT = new.TERC_NIT), 0) + 1;
end^

set term ; ^
