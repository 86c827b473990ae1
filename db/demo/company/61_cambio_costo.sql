-- Demo company 001: the cost changes. Their general print layout ("0000", type 10): letter paper, the
-- company's heading, the change's prefix, number and date, the concept, the item with its unit, the
-- quantity it applies to, the cost before and after and the value of the change, the lines of the
-- voucher that posted it, the observations on one line and who registered it (docs/cambio_costo.md
-- lists the keywords). Then a few changes of the last weeks (dated from the day the company is made),
-- written through the change's table as its screen writes them: each is one revaluation row of the
-- stock ledger, posted to both books with the demo's interface 1; the oldest was annulled with its
-- reason.

update or insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA,
  FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL)
  values (10, '0000', '', 10, 'S', 30, 'Arial', 9, 8.5, 11) matching (TIDO_COD, PREF_PRE);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 1, 'LOGO COMPANIA', 'S', 90, 60, 1, 150, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 2, 'NOMBRE COMPANIA', 'S', 270, 70, 1, 60, '', 'N', 'Arial', 12, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 3, 'NIT COMPANIA', 'S', 270, 110, 1, 20, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 4, 'DIR COMPANIA', 'S', 270, 140, 1, 60, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 5, 'TELS COMPANIA', 'S', 270, 170, 1, 60, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 6, 'PREFIJO', 'S', 1180, 110, 1, 4, '', 'N', 'Arial', 11, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 7, 'NUMERO', 'S', 1260, 110, 1, 10, '', 'N', 'Arial', 11, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 8, 'FECHA', 'S', 1180, 160, 1, 10, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 9, 'CONCEPTO', 'S', 300, 290, 1, 60, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 10, 'CODIGO ARTICULO', 'S', 300, 340, 1, 15, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 11, 'ARTICULO DESCRIPCION', 'S', 500, 340, 1, 60, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 12, 'ARTICULO UNIDAD', 'S', 1180, 340, 1, 8, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 13, 'CANTIDAD TOTAL', 'S', 520, 420, 1, 0, '2', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 14, 'COSTO ANTERIOR', 'S', 820, 420, 1, 0, '2', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 15, 'NUEVO COSTO', 'S', 1120, 420, 1, 0, '2', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 16, 'TOTAL DOCUMENTO', 'S', 1400, 420, 1, 0, '2', 'N', 'Arial', 10, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 17, 'CUENTA CONTABLE', 'S', 95, 560, 1, 20, '', 'S', 'Arial', 8, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 18, 'CONCEPTO CONTABLE', 'S', 330, 560, 1, 40, '', 'S', 'Arial', 8, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 19, 'DEBITO CONTABLE', 'S', 1080, 560, 1, 0, '2', 'S', 'Arial', 8, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 20, 'CREDITO CONTABLE', 'S', 1300, 560, 1, 0, '2', 'S', 'Arial', 8, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 21, 'OBSERVACIONES', 'S', 95, 900, 1, 90, '', 'N', 'Arial', 9, 'S', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 22, 'USUARIO REGISTRO', 'S', 95, 1100, 1, 10, '', 'N', 'Arial', 8, 'S', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 23, 'FECHA REGISTRO', 'S', 300, 1100, 1, 10, '', 'N', 'Arial', 8, 'S', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (10, '0000', 24, 'HORA REGISTRO', 'S', 480, 1100, 1, 8, '', 'N', 'Arial', 8, 'S', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 1, 'T', 900, 60, 0, 0, 'CAMBIO DE COSTO (VALOR NETO REALIZABLE)', 'Arial', 11, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 2, 'T', 1100, 110, 0, 0, 'No.', 'Arial', 11, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 3, 'T', 1040, 160, 0, 0, 'Fecha:', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 4, 'L', 80, 250, 1340, 0, '', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 5, 'T', 95, 290, 0, 0, 'Concepto:', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 6, 'T', 95, 340, 0, 0, 'Artículo:', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 7, 'T', 1080, 340, 0, 0, 'Unidad:', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 8, 'T', 330, 390, 0, 0, 'Cantidad', 'Arial', 8, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 9, 'T', 640, 390, 0, 0, 'Costo anterior', 'Arial', 8, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 10, 'T', 960, 390, 0, 0, 'Nuevo costo', 'Arial', 8, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 11, 'T', 1220, 390, 0, 0, 'Valor del cambio', 'Arial', 8, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 12, 'T', 95, 500, 0, 0, 'CONTABILIZACION', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 13, 'T', 95, 530, 0, 0, 'Cuenta', 'Arial', 8, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 14, 'T', 330, 530, 0, 0, 'Concepto', 'Arial', 8, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 15, 'T', 940, 530, 0, 0, 'Débito', 'Arial', 8, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 16, 'T', 1160, 530, 0, 0, 'Crédito', 'Arial', 8, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 17, 'T', 95, 870, 0, 0, 'Observaciones:', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 18, 'L', 95, 1060, 400, 0, '', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 19, 'T', 95, 1140, 0, 0, 'Elaboró', 'Arial', 8, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 20, 'L', 800, 1060, 400, 0, '', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (10, '0000', 21, 'T', 800, 1140, 0, 0, 'Aprobó', 'Arial', 8, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);

set term ^ ;

-- The demo's changes are numbered internally from 1001, clear of the first ids a new company uses, as
-- the other documents are.
execute block as
declare N bigint;
begin
  N = maxvalue(1000, coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 10), 0),
               coalesce((select max(CACO_ID) from CAMBIO_COSTO), 0));
  if (N > gen_id(GEN_CAMBIO_COSTO, 0)) then
    N = gen_id(GEN_CAMBIO_COSTO, N - gen_id(GEN_CAMBIO_COSTO, 0));
end^

-- Three herbal teas of aisle 7 written down to their net realisable value: two posted (twenty and five
-- days ago), and one of thirty days ago posted and then annulled (the supplier took the lot back).
execute block as
declare I integer;
declare ID integer;
declare NUMERO varchar(8);
declare FECHA date;
declare ARTI varchar(15);
declare ANTES numeric(18,4);
declare NUEVO numeric(15,2);
declare INTER integer;
declare ERROR integer;
declare VER char(1);
declare IDC integer;
declare IDN integer;
declare HOY date;
begin
  if (exists (select 1 from CAMBIO_COSTO where CACO_ID > 1000)) then
    exit;
  HOY = coalesce(cast(rdb$get_context('USER_SESSION', 'VQ_HOY') as date), current_date);
  INTER = (select first 1 ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 10 and PREF_PRE = '0000' order by ININ_ID);
  I = 0;
  while (I < 3) do
  begin
    ARTI = decode(I, 0, '700303', 1, '700301', '700302');
    FECHA = dateadd(-(decode(I, 0, 30, 1, 20, 5)) day to HOY);
    if (exists (select 1 from ARTICULO where ARTI_COD = :ARTI)) then
    begin
      select COSTO from COSTO_PROMEDIO(:ARTI, :FECHA) into :ANTES;
      NUEVO = round(ANTES * decode(:I, 0, 0.8, 1, 0.85, 0.9), 2);
      select PREF_ACTUAL from PREFIJOS where TIDO_COD = 10 and PREF_PRE = '0000' into :NUMERO;
      execute procedure CAMBIE_ID_CAMBCOSTO returning_values :ID;
      insert into CAMBIO_COSTO (CACO_ID, TIDO_COD, PREF_PRE, CACO_NUMERO, CACO_FECHA, CACO_CONCEPTO, ARTI_COD, CACO_ANTCOSTO,
                                CACO_NVOCOSTO, CACO_OBS, NUMOK, CACO_ANULADO, CACO_TRANSMIT, CACO_IMPTOS, CACO_USUARIO)
        values (:ID, 10, '0000', :NUMERO, :FECHA,
                decode(:I, 0, 'AROMATICAS LOTE AVERIADO', 1, 'VALOR NETO REALIZABLE CIERRE DE MES', 'AJUSTE A PRECIO DE MERCADO'),
                :ARTI, round(:ANTES, 2), :NUEVO, 'Precio de venta menos gastos de venta estimados', 'N', 'N', 'N', 'N', 'ADMIN');
      select ERROR, VER, IDC from CONTABIL_CAMBCOSTO(:ID, :INTER) into :ERROR, :VER, :IDC;
      if (ERROR = 0 and IDC > 0) then
      begin
        select ERROR, VER, IDC_SALIDA from CONTABIL_CAMBCOSTO_NIIF(:ID, :INTER, :IDC) into :ERROR, :VER, :IDN;
        if (ERROR = 0) then
          execute procedure CONTABILIZA_PENDIENTE(:IDC);
        else
          execute procedure DESCARTE_CONTABILIZACION(:IDC);
      end
      if (I = 0) then
      begin
        update CAMBIO_COSTO set CACO_ANULADO = 'S', CACO_USUARIO = 'ADMIN' where CACO_ID = :ID and CACO_ANULADO = 'N';
        if (row_count = 1) then
          execute procedure GRABE_RAZON_AUDITORIA(10, :ID, 'A', 'El proveedor recogió el lote averiado: el costo vuelve a ser el anterior', 3);
      end
    end
    I = I + 1;
  end
end^

set term ; ^
