-- Company assets lent to customers: handed over on a date, withdrawn on another (empty while the
-- asset is at the customer), with a picture of the asset where it stands.
create table CLIENTE_ACTIVOS (
  TERC_NIT     varchar(20) not null,
  ACFJ_COD     varchar(15) not null,
  CLAC_FECENT  date not null,
  CLAC_FECRET  date,
  CLAC_OBS     varchar(60),
  CLAC_OBSREC  varchar(255),
  CLAC_VALOR   numeric(15,2),
  CLAC_IMAGEN  blob sub_type binary,
  constraint PK_CLIENTE_ACTIVOS primary key (TERC_NIT, ACFJ_COD, CLAC_FECENT),
  constraint FK_CLIENTE_ACTIVOS_CLIENTE foreign key (TERC_NIT) references CLIENTES (TERC_NIT)
    on update cascade on delete cascade,
  constraint FK_CLIENTE_ACTIVOS_ACTIVO foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD)
    on update cascade
);

create index IX_CLIENTE_ACTIVOS_ACTIVO on CLIENTE_ACTIVOS (ACFJ_COD);

set term ^ ;

-- Who holds the asset now, other than the row named by NIT and ENTREGA (the row being written): the
-- customer of each open row of the asset, the oldest first, with the text that refuses a second
-- hand-over. Nothing when the asset stands at no other customer.
create or alter procedure ACTIVO_PRESTADO (ACTIVO varchar(15), NIT varchar(20), ENTREGA date)
returns (CLIENTE varchar(20), NOMBRE varchar(60), DESDE date, MENSAJE varchar(300))
as
begin
  for select c.TERC_NIT, t.TERC_NOM, c.CLAC_FECENT
        from CLIENTE_ACTIVOS c
        left join TERCEROS t on t.TERC_NIT = c.TERC_NIT
       where c.ACFJ_COD = :ACTIVO and c.CLAC_FECRET is null
         and not (c.TERC_NIT = coalesce(:NIT, '') and c.CLAC_FECENT = coalesce(:ENTREGA, cast('1900-01-01' as date)))
       order by c.CLAC_FECENT, c.TERC_NIT
      into :CLIENTE, :NOMBRE, :DESDE do
  begin
    MENSAJE = 'El activo ' || ACTIVO || ' está en poder del cliente ' || CLIENTE ||
              coalesce(' ' || trim(NOMBRE), '') || ' desde el ' ||
              lpad(extract(year from DESDE), 4, '0') || '/' || lpad(extract(month from DESDE), 2, '0') || '/' ||
              lpad(extract(day from DESDE), 2, '0') || '. Debe retirarlo antes de entregarlo de nuevo.';
    suspend;
  end
end^

-- An asset stands at one customer at a time: a row left open (handed over, or a withdrawal undone)
-- while another row of the asset is open is refused with the customer who holds it, whoever writes it
-- (a screen, an import, a statement). The asset's own row is held first, so two clerks handing the
-- same asset over at the same moment queue on it: the second one waits, and meets the first one's row
-- (or an update conflict, tried again) instead of passing a check made before that row was committed.
create or alter trigger CLIENTE_ACTIVOS_BIU for CLIENTE_ACTIVOS active before insert or update position 0 as
declare variable MENSAJE varchar(300);
declare variable ACTIVO varchar(15);
begin
  if (new.CLAC_FECRET is null and new.ACFJ_COD is not null) then
  begin
    select ACFJ_COD from ACTIVOS_FIJOS where ACFJ_COD = new.ACFJ_COD with lock into :ACTIVO;
    MENSAJE = null;
    if (updating) then
      -- The row itself, as it stood before this update, is not another holder.
      select first 1 p.MENSAJE from ACTIVO_PRESTADO(new.ACFJ_COD, new.TERC_NIT, new.CLAC_FECENT) p
       where not (p.CLIENTE = old.TERC_NIT and new.ACFJ_COD = old.ACFJ_COD and p.DESDE = old.CLAC_FECENT)
        into :MENSAJE;
    else
      select first 1 p.MENSAJE from ACTIVO_PRESTADO(new.ACFJ_COD, new.TERC_NIT, new.CLAC_FECENT) p into :MENSAJE;
    if (MENSAJE is not null) then
      exception E_ACTIVOS MENSAJE;
  end
end^

set term ; ^
