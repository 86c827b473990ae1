-- Demo company 001: inventory orders (type 18). Three orders asking the main warehouse for goods for the
-- Itagüí warehouse, written as the order's save writes them (the id from CAMBIE_ID_ORDENMCIA, the
-- prefix's next number, header and lines in one transaction: the database orders their lines as it does
-- on the screen's save). Each line is valued at the item's last cost with its VAT on top (the prefix's
-- costs are before taxes). The first was approved; the second was annulled, with its reason, and freed
-- what it ordered. They are dated from the day the company is made and arrive 30 days after their date.

-- The order screen's settings, as an administrator leaves them: no warehouse proposed by stock, kits
-- ordered as they are, no stock check of the warehouse asked.
update or insert into CONFIGURACION values ('FACTURACION', 'DOCUMENTOS', 'ASIGNAR BODEGA CON EXISTENCIA AUTOMATICAMENTE AL FACTURAR CADA ARTICULO', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'ORDENES', 'TRAER ITEMS INDIVIDUALES DEL ENSAMBLE AL ORDENAR', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION values ('INVENTARIO', 'ORDENES', 'VALIDAR EXISTENCIAS EN LA BODEGA A SOLICITAR', 'NO') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);

set term ^ ;

execute block as
declare I integer = 0;
declare ID integer;
declare NUMERO varchar(6);
declare FECHA date;
declare HOY date;
declare ARTI varchar(15);
declare UNIDAD varchar(8);
declare ITEM integer;
declare CANT numeric(15,4);
declare COSTO numeric(15,2);
declare IVAPORC numeric(15,2);
declare IVA numeric(15,2);
begin
  HOY = current_date;
  if (exists (select 1 from ORDENES_INVENTARIO where ORIN_ID > 0)) then
    exit;
  while (I < 3) do
  begin
    I = I + 1;
    FECHA = HOY - decode(I, 1, 6, 2, 4, 2);
    execute procedure CAMBIE_ID_ORDENMCIA returning_values :ID;
    select PREF_ACTUAL from PREFIJOS where TIDO_COD = 18 and PREF_PRE = '0000' into :NUMERO;
    insert into ORDENES_INVENTARIO (ORIN_ID, TIDO_COD, PREF_PRE, ORIN_NUMERO, ORIN_FECHA, ORIN_FECLLEGA, BODE_COD, ORIN_BODDES,
                                    ORIN_CONC, ORIN_REFER, ORIN_IMPTOS, ORIN_ANULADO, ORIN_APROBADO, ORIN_TRANSMIT, NUMOK,
                                    ORIN_USUARIO)
      values (:ID, 18, '0000', :NUMERO, :FECHA, dateadd(30 day to :FECHA), '01', '02',
              decode(:I, 1, 'Surtido semanal de Itagüí', 2, 'Reposición de temporada', 'Faltantes de la sede'),
              'SOL-' || :I, 'N', 'N', 'N', 'N', 'N', 'ADMIN');
    ITEM = 0;
    for select first 3 s.ARTI_COD, a.ARTI_UNIDAD, coalesce(t.TAIV_PORC, 0) from SALDOS_BODEGA s
          join ARTICULO a on a.ARTI_COD = s.ARTI_COD
          left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD
         where s.BODE_COD = '01' and s.SABO_CANT > 0 and a.ARTI_EXIST = 'B' and coalesce(a.ARTI_ENSAMBLE, 'N') = 'N'
         order by s.ARTI_COD
          into :ARTI, :UNIDAD, :IVAPORC do
    begin
      ITEM = ITEM + 1;
      CANT = I * 2 + ITEM;
      COSTO = coalesce((select UCOSTO from ULTIMO_COSTO(:ARTI, :FECHA, :UNIDAD)), 0);
      IVA = CANT * COSTO * IVAPORC / 100;
      insert into ORDENINVENTARIO_DETALLE (ORIN_ID, ORID_ITEM, ORID_CODBAR, ARTI_COD, ORID_DESC, BODE_COD, ORID_CANT,
                                           ORID_UNIDAD, ORID_FACTOR, ORIN_COSTO, ORID_DTOPORC, ORID_IVAPORC, ORID_CONSUMO,
                                           ORID_IVAMONTO, ORID_TOTAL, ORID_ENTREGAR, ORID_ANULADO, ORID_TRANSMIT)
        select :ID, :ITEM, a.ARTI_COD, a.ARTI_COD, a.ARTI_DES, '01', :CANT, :UNIDAD, 1, :COSTO, 0, :IVAPORC,
               coalesce(a.ARTI_CONSUMO, 0), :IVA, :CANT * :COSTO + :IVA, 0, 'N', 'N'
          from ARTICULO a where a.ARTI_COD = :ARTI;
    end
    if (I = 1) then
      update ORDENES_INVENTARIO set ORIN_APROBADO = 'S', ORIN_USUARIO = 'ADMIN' where ORIN_ID = :ID and ORIN_APROBADO = 'N';
    if (I = 2) then
    begin
      update ORDENES_INVENTARIO set ORIN_ANULADO = 'S', ORIN_USUARIO = 'ADMIN' where ORIN_ID = :ID and ORIN_ANULADO = 'N';
      execute procedure GRABE_RAZON_AUDITORIA(18, :ID, 'A', 'La sede de Itagüí recibió un traslado', null);
    end
  end
end^

set term ; ^
