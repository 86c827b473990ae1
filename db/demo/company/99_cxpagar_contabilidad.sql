-- The demo's payables interfaces: one per prefix of the supplier debit notes, credit notes and
-- applications, in both books, each showing the posting review. The documents stay to be posted.

update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CX', 'CUENTAS POR PAGAR') matching (TICO_COD);
update or insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_NOMBRE, PRCO_AUTO, PREF_NUMERO) values ('CX', '0000', 'CUENTAS POR PAGAR', 'S', '000001') matching (TICO_COD, PRCO_PREF);

-- The NIIF book's advances to suppliers (the local chart has them).
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('13', 'DEUDORES', 'N', 'N', 'S', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('1330', 'ANTICIPOS Y AVANCES', 'N', 'N', 'S', 'N') matching (CUEN_COD);
update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, CUEN_AFECTABLE)
  values ('133005', 'ANTICIPOS A PROVEEDORES', 'S', 'N', 'S', 'S') matching (CUEN_COD);

set term ^ ;

-- The accounts (local / NIIF): the supplier 220505 (or the note's own), the notes' counterpart 519595 /
-- 519905 for a charge and 425050 for a discount (or the note's own), VAT 240810, the withholdings at
-- source 236540, on VAT 236705 and of industry and commerce 236805 (CREE with the source's), the
-- advances 133005, the exchange differences 519595 / 519905.
execute block as
declare TIPO integer;
declare PREF varchar(4);
declare ID integer;
declare CONTRA varchar(20);
declare CONTRAN varchar(20);
begin
  for select p.TIDO_COD, p.PREF_PRE from PREFIJOS p
       where p.TIDO_COD in (51, 52, 53)
         and not exists (select 1 from INTERFAZ_CXPAGAR i where i.TIDO_COD = p.TIDO_COD and i.PREF_PRE = p.PREF_PRE)
       order by p.TIDO_COD, p.PREF_PRE
        into :TIPO, :PREF do
  begin
    ID = gen_id(GEN_INTERFAZ_CXPAGAR, 1);
    CONTRA = iif(TIPO = 52, '425050', '519595');
    CONTRAN = iif(TIPO = 52, '425050', '519905');
    insert into INTERFAZ_CXPAGAR (INCP_ID, TIDO_COD, PREF_PRE, INCP_NOMBRE, TICO_COD, PRCO_PREF, INCP_CONFIRMAR, INCP_CENTRO,
                                  INCP_PROVEEDOR, INCP_CTAPROVEEDOR, INCP_CONTRAPARTIDA, INCP_CTACONTRA, INCP_CTAIVA,
                                  INCP_CTARTFTE, INCP_CTARTIVA, INCP_CTARTICA, INCP_CTARTCREE, INCP_CTAANTICIPO,
                                  INCP_CTADIFCAMBIO, INCP_USUARIO)
      values (:ID, :TIPO, :PREF,
              case :TIPO when 51 then 'CARGO EN CUENTA ' when 52 then 'DESCUENTO EN CUENTA ' else 'APLICACION PROVEEDOR ' end || :PREF,
              'CX', '0000', 'S', 'D', 'D', '220505', 'D', :CONTRA, '240810', '236540', '236705', '236805', '236540', '133005',
              '519595', 'ADMIN');
    insert into INTERFAZ_CXPAGAR_NIIF (INCP_ID, INCP_CTAPROVEEDOR, INCP_CTACONTRA, INCP_CTAIVA, INCP_CTARTFTE, INCP_CTARTIVA,
                                       INCP_CTARTICA, INCP_CTARTCREE, INCP_CTAANTICIPO, INCP_CTADIFCAMBIO)
      values (:ID, '220505', :CONTRAN, '240810', '236540', '236705', '236805', '236540', '133005', '519905');
  end
end^

set term ; ^
