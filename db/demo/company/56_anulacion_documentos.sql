-- Demo company 001: whoever annuls or deletes a document says why; the reason stays in the document's
-- audit row and the consultation screens show it.

update or insert into CONFIGURACION values ('GENERAL', 'GENERAL', 'ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS', 'SI') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
