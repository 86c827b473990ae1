-- Demo company 001: reservations (type 17). The print layout of prefix "0000" (letter paper, 25 lines a
-- page: the title, the company, the reservation's number, dates, customer, concept and warehouse, each
-- with its caption, one row per line under its column headers with its code, description, warehouse,
-- unit and quantity, the observations and the registration; docs/reservas.md lists the keywords), and
-- three reservations of the main warehouse for customers of the demo, written as the reservation's save
-- writes them (the id from CAMBIE_ID_RESERVA, header and lines in one transaction: the database reserves
-- their lines as it does on the screen's save). One of them was annulled, with its reason, and freed what
-- it held. They are dated from the day the company is made and expire 30 days after their date.

update or insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA,
  FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL)
  values (17, '0000', '', 25, 'S', 30, 'Arial', 9, 8.5, 11) matching (TIDO_COD, PREF_PRE);

update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 1, 'NOMBRE EMPRESA', 'S', 270, 70, 1, 60, '', 'N', 'Arial', 12, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 2, 'NIT COMPANIA', 'S', 270, 110, 1, 20, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 3, 'PREFIJO', 'S', 1180, 110, 1, 4, '', 'N', 'Arial', 11, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 4, 'NUMERO', 'S', 1260, 110, 1, 10, '', 'N', 'Arial', 11, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 5, 'FECHA', 'S', 1180, 160, 1, 10, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 6, 'VENCE', 'S', 1180, 200, 1, 10, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 7, 'TERCERO', 'S', 250, 280, 1, 60, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 8, 'CONCEPTO', 'S', 250, 320, 1, 60, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 9, 'BODEGA', 'S', 250, 360, 1, 40, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 10, 'COD_ARTICULO', 'S', 95, 470, 1, 15, '', 'S', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 11, 'DESCRIPCION COMP', 'S', 330, 470, 1, 40, '', 'S', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 12, 'BODEGA ITEM', 'S', 900, 470, 1, 2, '', 'S', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 13, 'UNIDAD', 'S', 980, 470, 1, 8, '', 'S', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 14, 'CANTIDAD', 'S', 1300, 470, 1, 10, '2', 'S', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 15, 'OBSERVACIONES', 'S', 95, 1760, 1, 90, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 16, 'USUARIO REGISTRO', 'S', 300, 1900, 1, 10, '', 'N', 'Arial', 8, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 17, 'FECHA REGISTRO', 'S', 480, 1900, 1, 10, '', 'N', 'Arial', 8, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 18, 'NUMERO PAGINA', 'S', 1400, 1900, 1, 3, '', 'N', 'Arial', 8, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);

-- The company's address and phones under its name, as on the stock documents.
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 19, 'DIR EMPRESA', 'S', 270, 140, 1, 60, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);
update or insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA)
  values (17, '0000', 20, 'TELS EMPRESA', 'S', 270, 170, 1, 60, '', 'N', 'Arial', 9, 'N', 'N', 1) matching (TIDO_COD, PREF_PRE, DAFO_ITEM);

-- Title, captions of the header, the lines' box with its column headers, and the captions of the
-- observations, the registration and the page.
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 1, 'T', 1000, 60, 0, 0, 'RESERVA DE MERCANCIA', 'Arial', 12, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 2, 'T', 1100, 110, 0, 0, 'No.', 'Arial', 11, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 3, 'T', 1040, 160, 0, 0, 'Fecha:', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 4, 'T', 1040, 200, 0, 0, 'Vence:', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 5, 'L', 80, 250, 1340, 0, '', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 6, 'T', 95, 280, 0, 0, 'Cliente:', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 7, 'T', 95, 320, 0, 0, 'Concepto:', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 8, 'T', 95, 360, 0, 0, 'Bodega:', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 9, 'C', 80, 400, 1340, 820, '', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 10, 'T', 95, 415, 0, 0, 'Código', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 11, 'T', 330, 415, 0, 0, 'Descripción', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 12, 'T', 900, 415, 0, 0, 'Bod.', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 13, 'T', 980, 415, 0, 0, 'Unidad', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 14, 'T', 1210, 415, 0, 0, 'Cantidad', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 15, 'L', 80, 455, 1340, 0, '', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 16, 'T', 95, 1730, 0, 0, 'Observaciones:', 'Arial', 9, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 17, 'T', 95, 1900, 0, 0, 'Registrada por:', 'Arial', 8, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);
update or insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA)
  values (17, '0000', 18, 'T', 1330, 1900, 0, 0, 'Página', 'Arial', 8, 'N', 1) matching (TIDO_COD, PREF_PRE, FOLI_ITEM);

set term ^ ;

-- Three reservations of the main warehouse, five, three and one days back: a few units of items the
-- warehouse holds (never more than a tenth of what it holds), the second annulled.
execute block as
declare I integer = 0;
declare ID integer;
declare NUMERO varchar(6);
declare FECHA date;
declare HOY date;
declare CLIENTE varchar(60);
declare ARTI varchar(15);
declare ITEM integer;
declare CANT numeric(15,4);
declare DISP numeric(18,4);
begin
  HOY = current_date;
  if (exists (select 1 from RESERVAS where RESE_ID > 0)) then
    exit;
  while (I < 3) do
  begin
    I = I + 1;
    FECHA = HOY - decode(I, 1, 5, 2, 3, 1);
    CLIENTE = decode(I, 1, 'SUPERMERCADO LA ECONOMIA', 2, 'TIENDA DOÑA ROSA', 'DISTRIBUIDORA EL PORVENIR');
    execute procedure CAMBIE_ID_RESERVA returning_values :ID;
    select PREF_ACTUAL from PREFIJOS where TIDO_COD = 17 and PREF_PRE = '0000' into :NUMERO;
    insert into RESERVAS (RESE_ID, TIDO_COD, PREF_PRE, RESE_NUMERO, RESE_FECHA, RESE_VENCE, BODE_COD, RESE_NOMTERC,
                          RESE_CONC, RESE_REFER, RESE_ANULADO, RESE_TRANSMIT, NUMOK, RESE_USUARIO)
      values (:ID, 17, '0000', :NUMERO, :FECHA, dateadd(30 day to :FECHA), '01', :CLIENTE,
              'Separado para despacho', 'PED-' || :I, 'N', 'N', 'N', 'ADMIN');
    ITEM = 0;
    for select first 2 s.ARTI_COD, s.SABO_CANT - s.SABO_RESERVADO from SALDOS_BODEGA s
          join ARTICULO a on a.ARTI_COD = s.ARTI_COD
         where s.BODE_COD = '01' and s.SABO_CANT - s.SABO_RESERVADO >= 20 and a.ARTI_EXIST <> 'L'
         order by s.ARTI_COD
          into :ARTI, :DISP do
    begin
      ITEM = ITEM + 1;
      CANT = maxvalue(1, floor(DISP / 10 / (I + ITEM)));
      insert into RESERVAS_DETALLE (RESE_ID, RSDE_ITEM, RSDE_CODBAR, ARTI_COD, BODE_COD, RDSE_CANT, RSDE_UNIDAD, RSDE_FACTOR,
                                    RSDE_LIBERAR, RSDE_ANULADO, RSDE_TRANSMIT)
        select :ID, :ITEM, a.ARTI_COD, a.ARTI_COD, '01', :CANT, a.ARTI_UNIDAD, 1, 0, 'N', 'N'
          from ARTICULO a where a.ARTI_COD = :ARTI;
    end
    if (I = 2) then
    begin
      update RESERVAS set RESE_ANULADO = 'S', RESE_USUARIO = 'ADMIN' where RESE_ID = :ID and RESE_ANULADO = 'N';
      execute procedure GRABE_RAZON_AUDITORIA(17, :ID, 'A', 'El cliente canceló el pedido', null);
    end
  end
end^

set term ; ^
