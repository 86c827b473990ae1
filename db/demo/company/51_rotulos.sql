-- Demo company 001: the shelf label layout (type 36, prefix "ROT"), three labels across a letter
-- sheet and ten rows down: each label 500 units wide and 200 high (about 2.8 x 1.1 inches) in a
-- box, with the item's description, code, price in the default list, the list's name and the item's
-- code as a Code 128 bar code. The label print (docs/rotulos.md) offers it first.

update or insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA,
  FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL)
  values (36, 'ROT', '', 3, 'S', 500, 'Arial', 200, 8.5, 11) matching (TIDO_COD, PREF_PRE);

update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (36, 'ROT', 1, 'DESCRIPCION', 'S', 40, 25, 1, 34, '', 'N', 'Arial', 8, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (36, 'ROT', 2, 'CODIGO', 'S', 40, 55, 1, 15, '', 'N', 'Arial', 8, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (36, 'ROT', 3, 'PRECIO', 'S', 460, 50, 1, 15, '0', 'N', 'Arial', 12, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (36, 'ROT', 4, 'NOMBRE LISTA', 'S', 300, 90, 1, 20, '', 'N', 'Arial', 7, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (36, 'ROT', 5, 'CODIGO BARRAS 128', 'S', 40, 90, 1, 17, '', 'N', 'Arial', 14, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);

update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (36, 'ROT', 1, 'C', 20, 10, 470, 180, '', 'Arial', 8, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
