#pragma once

// What one kind of numbered document is: its tables and columns, its type code and prefixes, how it
// gets an id and posts to both books, the screens of its family, how it is copied to the stock
// company, the access options that guard it and the words its screens say. The document screens
// (new, consultation, search), the save's steps and the contract tests read everything they need
// from here; a kind adds only the leaves where it differs (its line columns and checks, its extra
// header fields). docs/documentos.md tells how a new kind is added.

#include "accounting/contabilizacion.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace documentos {

// Header columns. An empty name: the kind has no such column and its screens show no such box.
struct ColumnasEncabezado {
    QString id;            // ENTR_ID: above 0 a stored document, 0 or below a user's draft
    QString prefijo = QStringLiteral("PREF_PRE");   // the prefix (a price revision's RVPR_PREF)
    QString numero;        // ENTR_NUMERO
    QString fecha;         // ENTR_FECHA
    QString usuario;       // ENTR_USUARIO: who wrote it (and whose draft it is)
    QString anulado;       // ENTR_ANULADO, "S" / "N"
    QString transmitido;   // ENTR_TRANSMIT, "N" when written
    QString bodega;        // BODE_COD of the header (a transfer's origin)
    QString bodega_destino;   // TRAN_BODDES: the warehouse the goods enter (empty: the kind moves one warehouse)
    QString confirmado;    // TRAN_CONFIRMA "S"/"N": the destination confirmed the delivery (empty: no confirmation)
    QString sin_efecto;    // AJUS_NOAJUSTAR: "S" the document is stored without moving stock or posting (a count),
                           // "N" it is in effect; once "N" it never goes back (empty: every document is in effect)
    // The values of cab.sin_efecto: without effect and in effect (a count's AJUS_NOAJUSTAR "S" / "N"; a price
    // revision's RVPR_CONFIRMA "N" until it is confirmed, then "S").
    QString valor_sin_efecto = QStringLiteral("S");
    QString valor_en_efecto = QStringLiteral("N");
    QString concepto;      // ENTR_CONC (empty: no "Concepto:" box)
    QString referencia;    // ENTR_REFER (empty: no "Referencia:" box)
    QString tercero;       // ENTR_NOMTERC: the third party's name as typed (empty with no NIT: no "Tercero:" box)
    QString nit;           // TERC_NIT: the third party chosen in the picker
    QString observaciones; // ENTR_OBS (empty: no "Obs:" box)
    QString tiporef;       // ENTR_TIPOREF: the type of the document that made this one (0 or null: typed here);
                           // such a document is annulled or deleted only through the document that made it
    QString articulo;      // ARTI_COD of a kind without lines (sin_lineas): the one item the header names, which
                           // the save values again after its commit like a line's item
    QString completo;      // NUMOK of an assembly: "N" while its lines are being written, "S" once they all are.
                           // The write sets it to "S" in its own transaction after the lines (before the check
                           // inside the write); the kind's triggers give the document its effect then, as a whole
                           // (empty: every line takes effect as it is written)
    // A kind only consulted here whose stored documents its consultation may still edit while this column
    // holds valor_abierto (a customer order not yet approved: PEDI_APROBADO "N"; anything else, empty
    // included, keeps it read only). The consultation is then editable (TPantallaDocumento::
    // habilite_edicion, asked by the kind once the document is read); the kind writes it its own way.
    QString abierto;
    QString valor_abierto = QStringLiteral("N");
    // A column that, once "S", ends the last stage in which the database still lets a holder of the
    // kind's "new" right write a stored document (a route sheet's legalisation, RUTE_CERRADO, goes on
    // after its confirmation until the sheet is closed). Empty: the kind has no such stage, or cab.abierto
    // ends it.
    QString cerrado;
};

// Line columns the base works with; the rest are the kind's own.
struct ColumnasDetalle {
    QString item;          // ENDE_ITEM: the line's number within the document
    QString articulo;      // ARTI_COD: the item; a line without one is dropped, not posted
    QString codigo;        // ENDE_CODBAR: the code as typed
    QString bodega;        // BODE_COD of the line (empty: every line moves the header's warehouse)
    QString cantidad;      // ENDE_CANT
    QString descripcion;   // ENDE_DESC
    QString anulado;       // ENDE_ANULADO
    QString transmitido;   // ENDE_TRANSMIT
    QString factor;        // ENDE_FACTOR: base units per unit of the line (empty: 1)
    QString lote;          // ENDE_LOTE (empty: the kind keeps no lots)
    QString lote_destino;  // TRAS_LOTEDES: the lot the line enters, following the lot it leaves (empty: none)
    QString confirmado;    // TRAS_CONFIRMA: the header's confirmation copied to every line
    QString unidad;        // ENDE_UNIDAD: the line's unit (empty: the kind's lines carry no units)
    QString iva_porc;      // ENDE_IVAPORC: the item's VAT rate
    QString consumo;       // ENDE_CONSUMO: the item's consumption tax per unit
    // The line's amounts, for the kinds whose lines the screen values (documents/pantallasalida.h).
    QString costo;         // SADE_COSTO: the unit cost
    QString iva_monto;     // SADE_IVAMONTO
    QString total;         // SADE_TOTAL
    QString vence;         // VLOTE: the lot's expiry, read from the lots and shown (empty: not shown)
    // The column a line cannot be kept without, when it is not the item (a route sheet's lines name an
    // invoice, RUTD_FACTID, and carry no item): a line without it is dropped, not posted, and a line
    // holding it counts as typed work. Empty: det.articulo.
    QString clave;
    const QString &clave_linea() const { return clave.isEmpty() ? articulo : clave; }
};

// The access options (module and option numbers of the access table) of a kind; 0: no check.
struct Acceso {
    QString modulo = QStringLiteral("INVENTARIO");
    int nuevo = 0;       // open the new-document screen (the menus check it)
    int consultar = 0;   // open the consultation
    int anular = 0;      // annul from the search (deleting an annulled one is an administrator's)
    int costos = 0;      // type costs in the lines
    int contabilizar = 0;   // post a stored document later from its consultation (F11)
    int confirmar = 0;   // confirm later from the consultation: a transfer's delivery ("&Guardar"), a count
                         // put into effect (cab.sin_efecto)
};

// One choice of "Buscar por" of the search screen: its caption and the header column it searches.
struct OpcionBusqueda {
    QString titulo;    // "&Número"
    QString columna;   // TRAN_NUMERO; a date column is searched by a typed date
    QString alias;     // the table of the column in the search's statement (empty: the kind's header, "e";
                       // another: a table of Definicion::union_busqueda)
};

// A header column of the kind's own that its search list shows, after the family's columns and before
// "Anulado": its caption and how it shows. A mark column is checked for the value `marcada` ("Ajustado"
// of an adjustment is checked when AJUS_NOAJUSTAR holds "N"); a decimal column (a quantity with its
// decimals) shows in `formato`.
struct ColumnaBusqueda {
    enum class Clase { Texto, Numero, Marca, Decimal };
    QString columna;   // AJUS_STAND
    QString titulo;    // "Stand/Zona"
    Clase clase = Clase::Texto;
    int largo = 0;     // a text's width
    QString marcada = QStringLiteral("S");
    QString alias;     // as OpcionBusqueda::alias
    QString formato;   // a decimal's display pattern ("#,###.00"; empty: the grid's own)
    // A value read from another table for each row listed (fixed text, a scalar subquery on the header
    // "e", e.g. "(select t.TERC_CONTACTO from TERCEROS t where t.TERC_NIT = e.TERC_NIT)"), named
    // `columna` in the list. The engine works it out only for the rows it hands over, after the list's
    // order, where a join would widen every row it sorts.
    QString expresion;
};

// The words of a kind's screens and messages, exactly as the users see them.
struct Vocabulario {
    QString titulo;             // the new-document screen: "Entradas de mercancía"
    QString titulo_consulta;    // "Consulta de Entradas de mercancía"
    QString titulo_busqueda;    // "Búsqueda de entradas de mercancía"
    QString sin_lineas;         // F2 with no line: "Debe incluir al menos un item en la entrada." (empty: refused quietly)
    QString borrador;           // the question about the user's unfinished draft
    QString no_encontrado;      // a consultation of an id that is not there
    QString pregunta_anular;    // "Esta seguro de anular la entrada " + prefix and number + "?"
    QString pregunta_borrar;    // "Esta seguro de eliminar completamente la entrada " ...
    QString exportacion;        // the export name of the new-document grid
    QString exportacion_consulta;
    QString exportacion_busqueda;
    QString documento_copia;    // how the copy in the stock company names it: "Ent No."
    QString sustantivo;         // the document in a sentence: "entrada", "salida"
    // Kinds with two warehouses.
    QString titulo_bodega;      // the search list's caption of cab.bodega ("Bod."; a transfer: "Origen")
    QString titulo_destino;     // ... of cab.bodega_destino ("Destino")
    QString titulo_confirmado;  // ... of cab.confirmado ("Confirmado")
    QString titulo_anulado;     // ... of cab.anulado (empty: "Anul."; a transfer: "Anulado")
    QString titulo_prefijo;     // ... of the prefix (empty: "Prefijo")
    QString etiqueta_bodega;    // the new screen's label of cab.bodega (empty: "Bodega:", beside a destination "Bodega de
                                // origen:"; an assembly: "Bod. producto:"; an inventory order: "Origen:")
    QString etiqueta_destino;   // ... of cab.bodega_destino (empty: "Bodega destino:"; an inventory order: "Destino:")
    QString misma_bodega;       // "La Bodega de destino no puede ser la misma de origen." (empty: the two may be one)
    QString sin_destino;        // F2 without a destination warehouse
    QString no_confirmable;     // a confirmation that finds the document confirmed or annulled meanwhile
    // The search's "anywhere in the text" box (empty: "Buscar en &cualquier posición"), for a kind whose
    // "Buscar por" choices take its access key.
    QString buscar_cualquier_posicion;
    // The caption before the current line's description under the grid ("Componente:" of a material exit;
    // empty: the box stands alone).
    QString etiqueta_descripcion;
    // The caption of the header's remarks under the grid (empty: "Obs:"; a production plan: "Observación:").
    QString etiqueta_observaciones;
    // The label of the header's date (empty: "Fecha:"; a production plan: "Fecha inicio:").
    QString etiqueta_fecha;
    // The label of the header's third party (empty: "Tercero:"; a cash receipt: "Recibido de:").
    QString etiqueta_tercero;
    // The search's refusal of an annulment to a user without the right (empty: "Acceso no permitido.
    // comuníquese con el administrador del sistema."); the search closes after it either way.
    QString anular_no_permitido;
};

// Rows a stored document keeps besides its lines that its consultation shows, read only, beside them
// (an invoice's cash payments): the table, the column naming the document, the order of the rows.
struct FilasConsulta {
    QString nombre;      // the record set's name ("CPagos")
    QString tabla;       // FACTURAS_CONTADO_PAGO
    QString columna_id;  // FCNT_ID: the document's id
    QString orden;       // FCPA_ITEM
};

// A document kept in a currency of its own: the currency and its rate to the local currency (shown in
// the consultation's header), and the amounts the consultation's "Ver en moneda original" divides by it
// (empty rate column: the kind keeps none). A kind whose lines or totals are worked out again in that
// currency rather than divided leaves its lists empty and does it in TPantallaDocumento's hooks
// (convierta_linea, convierta_encabezado); a kind without that view leaves them empty too.
struct MonedaDocumento {
    QString moneda;               // FACT_MONEDA: the currency's code (TIPOS_MONEDA)
    QString trm;                  // FACT_TRM: local currency per unit of the document's
    QStringList montos;           // header amounts (FACT_TOTAL ...)
    QStringList montos_detalle;   // line amounts (FADE_PRUNIT ...)
};

// Which warehouses a header's warehouse box lists (always the active ones).
enum class ListaBodegas {
    Usuario,    // of the user's branch (or of every branch, without one) and, with INVENTARIO/EXISTENCIAS
                // "FILTRAR BODEGAS POR USUARIO", the user's own
    Sucursal,   // of the user's branch (or of every branch, without one)
    Todas,      // every one of the company
};

struct Definicion {
    int tipo = 0;                       // TIDO_COD
    // The kind's key among the kinds the program knows, when another kind shares its type code (a
    // seller's redemption prints on the customer redemption's layouts, type 81). 0: the type.
    int clave = 0;
    int clave_registro() const { return clave != 0 ? clave : tipo; }
    // The screens of the family, by the class names they are registered under.
    QString clase_nuevo, clase_consulta, clase_busqueda, clase_impresion;
    QString tabla, tabla_detalle;       // ENTRADAS, ENTRADAS_DETALLE
    // Record set and provider names the program's providers know (captions, packets, errors).
    QString conjunto, conjunto_detalle, proveedor, proveedor_detalle, proveedor_busqueda;
    ColumnasEncabezado cab;
    ColumnasDetalle det;
    // The search screen's "Buscar por" choices and the one chosen at first; empty: the family's four
    // (number, concept, third party, reference; third party first).
    QList<OpcionBusqueda> opciones_busqueda;
    int opcion_busqueda_inicial = 0;
    // The kind's own columns of the search list, in their order.
    QList<ColumnaBusqueda> columnas_busqueda;
    // The search list's columns in the order its grid shows them (the family's and the kind's own, by
    // column name); the columns it leaves out are hidden. Empty: every column in the family's order.
    QStringList orden_busqueda;
    // Tables the search's statement joins to the header "e" for those columns and choices (fixed text,
    // e.g. "left join ARTICULO a on a.ARTI_COD = e.ARTI_COD"; empty: none).
    QString union_busqueda;
    // A kind whose search lists the rows of a selectable procedure instead of its header table (fixed
    // text, the procedure's name): "select ... from <procedure>(:AGENCIA) e", the user's branch (0: none)
    // bound as its one argument. The procedure keeps to the branch itself and answers the columns the
    // definition names, newest first: the list keeps its order (no order clause, so the first rows come
    // before the last ones are read), and the text's condition is put on its rows. Empty: the header
    // table, as every kind's.
    QString procedimiento_busqueda;
    // The search's reason panel also asks the reason's motive (MOTIVO_ANULACION, the combo's first item
    // "Debe seleccionar un motivo..."): an annulment or deletion goes on only with a motive chosen, which
    // the audit row keeps beside the free reason (that may stay empty). False: the free reason alone,
    // required.
    bool motivos_anulacion = false;
    // The header's warehouse whose branch also shows a document to a branch user in the search, besides
    // its prefix's branch (empty: cab.bodega_destino, the warehouse the goods enter, when the kind has one;
    // an inventory order names its origin, BODE_COD).
    QString bodega_agencia;
    // A kind whose documents have no lines (the cost change): its item and figures are header fields of
    // its own. The screens show no grid; F2 closes no line and asks for none; the item the header names
    // (cab.articulo) is valued again after the write; the consultation has no crossings, notes or copy.
    bool sin_lineas = false;
    // A kind whose screens keep a fixed size, centred on the main window (empty: the new document fills
    // the main window's area, a stock kind's consultation opens at the family's size).
    QSize tamano_nuevo, tamano_consulta;
    // A kind whose documents may be stored without lines, new or written again from the consultation (a
    // price revision with nothing ticked): F2 asks for none. False: a document needs one line (a new count's
    // recount may still go without, PasosGrabacion::lineas_requeridas).
    bool lineas_opcionales = false;
    // F2 ends the screen's work: after a good save the new-document screen closes instead of starting the
    // next document (a second F2 on a stored one closes it too), and the consultation closes after it
    // wrote the document again or printed it (a price revision).
    bool cierre_tras_grabar = false;
    // The consultation alone closes once it printed (a sample delivery's); the new-document screen goes
    // on to the next document as usual.
    bool consulta_cierra_tras_imprimir = false;
    // The consultation reads its document again once its print closed (a supplier's note or advance:
    // what the print may have marked shows as it now stands).
    bool relee_tras_imprimir = false;
    // A consultation asked for a document that is not there tells so (vocabulario.no_encontrado) and
    // stays open, empty, instead of closing (a provisional receipt's); its F2 and F11 then do nothing.
    // A refused access closes it all the same.
    bool consulta_vacia_sin_documento = false;
    // The consultation needs a prefix of the kind defined (a customer's application or advance): with
    // none, once the access is granted, it says "Debe existir un prefijo para este tipo de documento" and
    // closes without reading the document (the slot cleared all the same).
    bool consulta_pide_prefijo = false;
    // A kind whose stored documents stay editable in their consultation whatever their effect (a
    // production order: its consultation is the one screen that changes it after its first save). Its
    // header needs no cab.sin_efecto: the consultation holds a document that is not annulled in edit from
    // opening (an annulled one stays read only), F2 writes it again as it stands (documentos::
    // escriba_de_nuevo, the kind's verifique_en_escritura always in the same transaction, no interface
    // asked, nothing posted), prints it and closes the consultation. The database keeps what the
    // document moves in step with its rows.
    bool consulta_editable = false;
    // A kind posted only later, from its consultation (F11), never by its save (a production plan): F2
    // asks no interface, marks nothing pending and posts nothing; the consultation's F11 posts it with
    // `contable` and then opens its voucher.
    bool contabilizacion_posterior = false;
    // F2 leaves the document on the screen, stored and still editable (a production plan): the new-document
    // screen starts no next document, and a further F2 writes the same document again (its id and number
    // kept) and runs the kind's steps after the write again; an editable consultation (consulta_editable)
    // stays open after it wrote the document again and printed it.
    bool permanece_tras_grabar = false;
    // A stored document keeps the user who registered it when its consultation writes it again or puts it
    // into effect (a price revision's RVPR_USUARIO is its creator's or its voider's); false: the user who
    // writes it takes the place (a count).
    bool usuario_conservado = false;
    // The unfinished document the new screen offers to take up again: false the running user's own
    // (id 0 or below, cab.usuario the user's); true the one header with id 0 whoever left it (the suite's
    // price revision).
    bool borrador_comun = false;
    // "Eliminarla" of that question: false deletes it with its lines; true registers it annulled under a
    // new id from cambie_id (lines follow the id through their foreign key), as the suite keeps it.
    bool borrador_anulado = false;
    // The prefixes the new document offers: true, with INVENTARIO/DOCUMENTOS "FILTRAR PREFIJOS POR
    // USUARIO" = "SI", only those given to the user (PREFIJOS_USUARIO); false, every active prefix of the
    // kind of the user's branch whatever that setting says (the production documents).
    bool prefijos_por_usuario = true;
    // A prefix chosen looks up its accounting interface at once, only to warn when it has none (the
    // choice among several waits for F2): a kind that posts at its save. False: no interface is looked
    // up when the prefix is chosen (a production plan, posted later from its consultation). A kind that
    // does not post (no `contable`) looks up none either way.
    bool interfaz_al_elegir_prefijo = true;
    // The lists of the header's warehouse (cab.bodega) and of the destination (cab.bodega_destino). A
    // transfer sends from the user's warehouses to any; an inventory order asks any warehouse for one
    // of the user's branch.
    ListaBodegas bodegas_origen = ListaBodegas::Usuario;
    ListaBodegas bodegas_destino = ListaBodegas::Todas;
    // A kind whose destination may stay empty (an inventory order): F2 does not ask for one.
    bool destino_opcional = false;
    // A new header leaves the header's warehouse unchosen (the user picks it; the kind's checks ask
    // for it); false: the first of the list, or the one the previous document used.
    bool bodega_sin_elegir = false;
    // A kind another module of the suite registers and this program only consults (a sales invoice):
    // no new-document screen here (clase_nuevo empty), and a search only where the program finds and
    // annuls the kind (the sales invoice's Tfbuscfactura; the others none); its
    // consultation is the family's read-only screen, opened through `ranura` by the crossings and the
    // movement screens, and its F11 posts it later or opens its voucher.
    bool solo_consulta = false;
    // The consultation's access when it depends on where the user works (a disbursement asks one right
    // under the payables module and another elsewhere): true lets the user in. Empty: (acceso.modulo,
    // acceso.consultar).
    std::function<bool()> acceso_consulta;
    // Rows the consultation shows besides the lines, each set read with the document (FilasConsulta).
    QList<FilasConsulta> filas_consulta;
    // The document's own currency (MonedaDocumento; empty: the kind keeps its amounts in local currency).
    MonedaDocumento moneda;
    // The lines' warehouse column is always shown and typed (an inventory order asks each line of its
    // own warehouse); false: only with INVENTARIO/DOCUMENTOS "PERMITIR CAMBIAR BODEGA POR ITEM".
    bool bodega_por_linea = false;
    // The module whose DOCUMENTOS settings the screens read ("INHABILITAR FECHA EN DOCUMENTOS", "PERMITIR
    // CAMBIAR BODEGA POR ITEM"): the stock kinds' INVENTARIO, a sales-side kind's FACTURACION.
    QString modulo_configuracion = QStringLiteral("INVENTARIO");
    // The line columns the new-document grid and the consultation read, in the order shown.
    QStringList columnas_detalle;
    // Line amount columns the table stores with two decimals (the save rounds them as stored).
    QStringList montos_dos_decimales;
    // Header columns a draft taken up again hands to the new document.
    QStringList columnas_borrador;
    // The procedure that gives a new id (one output ID): fixed text, never a user's.
    const char *cambie_id = nullptr;
    // Posting to both books through the accounting contract; null procedure: the kind does not post.
    DocumentoContable contable;
    ModuloInterfaz interfaz = ModuloInterfaz::Inventario;
    // The letter of the copy of movements in the stock company's database (TReplicador); null: none.
    QChar replica;
    Acceso acceso;
    Vocabulario vocabulario;
    // The hand-off slot of the kind's data module that names the document a consultation or print
    // screen is to show (the opener writes it; the opened screen takes it and clears it).
    std::function<QString &()> ranura;
    // The slot the print screen reads the id from, when it is not `ranura` (the price revision's print
    // reads TfdmArt::id_revision_impresion). Null: `ranura`.
    std::function<QString &()> ranura_impresion;
    // The print screen's slot: ranura_impresion, else ranura (null when the kind has neither).
    QString *ranura_de_impresion() const
    {
        return ranura_impresion ? &ranura_impresion() : ranura ? &ranura() : nullptr;
    }
    // The kind's own posting wrapper (a sales invoice's Tfdmfact::contabilice_factura, which keeps the
    // cash-sale rule): the voucher id, 0 when nothing was posted. Null: `contable` through
    // contabilice_documento.
    std::function<int(int id, int interfaz, const QDate &fecha)> contabilice;
    // The interface a document of this kind and prefix posts with (0: none, the save stops).
    std::function<int(const QString &prefijo, bool elegir)> abra_interfaz;
    // The lock of the branch the prefix belongs to: true when the date passes (possibly moved); false
    // asks for the supervisor's password. None: only the company's lock applies.
    std::function<bool(QDate &fecha, const QString &prefijo)> valide_fecha_bloqueo;
};

// The kinds the program knows, each registered once at start-up by its area, by its key
// (Definicion::clave_registro: its type code, unless another kind has it too).
void registre(const Definicion &definicion);
const Definicion *definicion(int clave);
QList<const Definicion *> definiciones();
// The kind of key `clave`, registered from `defina` the first time it is asked for (a kind's area keeps
// its definition's making to itself).
const Definicion &definicion_registrada(int clave, Definicion (*defina)());

// A name of a column of `tabla` qualified for a statement ("e." + column); the names come only from
// the definitions' fixed text.
QString columna(const QString &alias, const QString &nombre);

}  // namespace documentos
