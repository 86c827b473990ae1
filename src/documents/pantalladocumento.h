#pragma once

// TPantallaDocumento: the screen of one document of any kind, in two modes.
//
// New ("Nuevo"): the user's draft taken up again or a new header, the prefixes and warehouses the user
// may use, the number proposed and checked (a typed number completed to six digits, a used number
// offered for consultation), the date checked against the company's and the branch's locks, the
// header, the line grid with its footer sums, and F2: the save's fixed steps (documents/grabacion.h)
// with this screen as their hooks, then the next document with the same prefix.
//
// Consultation ("Consulta"): one stored document read only, with who registered it and, when it is
// annulled, why. F2 prints it again, F11 posts it when no voucher refers to it yet or opens its voucher,
// "Replicar Inv." copies it into the stock company, F8 and F12 its crossings and notes. The opener
// leaves the id in the kind's hand-off slot; the screen takes it and clears it.
//
// A kind derives from it, builds its extra header fields and line columns in its constructor, and
// calls termine_creacion() last. Everything else (keys, placement, closing) is here.

#include "documents/grabacion.h"
#include "platform/db/decimal.h"
#include "platform/ui/screenbase.h"

#include <QAbstractItemView>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class CajaTercero;

namespace db {
class ClientDataSet;
class Row;
}
namespace ui {
class DataGrid;
class DataNavigator;
}

namespace documentos {
struct Definicion;
struct DatosArticuloCarga;
class CargaLineas;
class PanelExistencias;
}

class TPantallaDocumento : public ui::ScreenBase, public documentos::PasosGrabacion {
    Q_OBJECT

public:
    enum class Modo { Nuevo, Consulta };
    // The mode an opener asks for through a hand-off flag (the production documents search sets
    // TfdmInv::consulta_produccion while it opens a document): the consultation when the flag is set,
    // which is taken (cleared) here; a new document otherwise.
    static Modo modo_pedido(bool &consulta_pedida);

    // A header column chosen among the rows of a master table (a production document's supervisor):
    // the list of the master's names and the button that opens the master's screen by class name
    // (alive only when that screen is part of the program). The base keeps it in step: read at creation
    // and again each time the new document comes back (the master may have changed meanwhile; the choice
    // is kept), the first row given to a new header, the header's value shown (one the master no longer
    // has is shown as it is) and written back; read only in a consultation that is not editable. The
    // button is Tab's next stop after the list (Enter passes it by), so Space opens the master too.
    struct ListaMaestra {
        QString consulta;   // fixed text answering the id and the name, in the list's order
        QVariantList valores;   // bound to its markers (a branch's filter)
        QString columna;    // the header column
        QComboBox *lista = nullptr;
        QToolButton *boton = nullptr;
        QWidget *fila = nullptr;   // the list and its button, for the kind to lay in its header
        void lea();
        QVariant valor() const;
        void muestre(const QVariant &valor);
    };

    TPantallaDocumento(const documentos::Definicion &definicion, Modo modo, QWidget *parent = nullptr);
    ~TPantallaDocumento() override;

    Modo modo() const { return modo_; }
    // The kind this screen shows.
    const documentos::Definicion &definicion() const { return def; }
    bool consulta() const { return modo_ == Modo::Consulta; }

    // --- record sets ---------------------------------------------------------------------------
    db::ClientDataSet *CEncabezado = nullptr;   // the header (a draft of the user, a new one, or the one consulted)
    db::ClientDataSet *CDetalle = nullptr;      // its lines, nested
    db::ClientDataSet *CPrefijo = nullptr;      // active prefixes of the kind the user may use
    db::ClientDataSet *CBodega = nullptr;       // active warehouses the user may use

    // --- header --------------------------------------------------------------------------------
    QComboBox *CbPrefijo = nullptr;
    QLineEdit *EdNumero = nullptr;
    QDateEdit *EdFecha = nullptr;
    QLineEdit *EdConcepto = nullptr;
    QLineEdit *EdReferencia = nullptr;
    QComboBox *CbBodega = nullptr;
    // A kind that moves goods between two warehouses (cab.bodega_destino): "Bodega destino:", every
    // active warehouse. Null for the other kinds.
    QComboBox *CbBodegaDestino = nullptr;
    QLineEdit *EdTercero = nullptr;
    QToolButton *BtBodegas = nullptr;
    QToolButton *BtBuscar = nullptr;
    QToolButton *BtTerceros = nullptr;

    // --- lines ---------------------------------------------------------------------------------
    ui::DataGrid *DgDetalle = nullptr;
    ui::DataNavigator *NvDetalle = nullptr;
    QLabel *LbPie = nullptr;            // count of lines and the sums
    QPlainTextEdit *MmObs = nullptr;
    QLineEdit *EdDescripcion = nullptr; // description of the current line
    QLabel *LbBodegaLinea = nullptr;    // warehouse name of the current line
    QLabel *LbReplicando = nullptr;     // progress of a copy to another company

    // --- buttons -------------------------------------------------------------------------------
    QPushButton *BtGrabar = nullptr;    // new: "F2: Grabar"
    QPushButton *BtCancelar = nullptr;  // new: "ESC: Cancelar"
    QLabel *LbTeclaEncabezado = nullptr; // new: "Mayús+Tab: Encabezado", the key from the lines to the header
    QPushButton *BtImprimir = nullptr;  // consultation: "F2: Imprimir"
    QPushButton *BtContabilidad = nullptr;
    QPushButton *BtReplicar = nullptr;
    QPushButton *BtCruces = nullptr;    // consultation: "F8: Cruces"
    QPushButton *BtNotas = nullptr;     // consultation: "F12: Notas"
    QLabel *LbTeclas = nullptr;         // new document: the keys besides F2 and Esc
    QPushButton *BtSalir = nullptr;
    QLabel *LbAuditoria = nullptr;      // consultation: "Registro: <date>-<time>-<user>"
    QFrame *PnAnulado = nullptr;
    QLabel *LbAnulado = nullptr;

    // --- new mode ------------------------------------------------------------------------------
    // The save (F2). True when this F2 wrote the document.
    bool grabe();
    documentos::GrabacionDocumento &grabacion() { return grabacion_; }
    const documentos::ResultadoGrabacion &ultima_grabacion() const { return ultima_; }
    // Whether the screen closed itself while opening (no prefix, a lock not lifted).
    bool cerrando() const { return cerrando_; }
    // The header's prefix and number as they stand.
    QString prefijo() const;
    QString numero() const;
    // Sum of a line column as the footer shows it (amount columns as stored, with two decimals).
    db::Decimal suma(const QString &campo) const;
    // The stock tally of the document: what its lines of `articulo` in `bodega` (and `lote`, when
    // given) move, in the item's base unit, leaving out line `excepto` (a row of the lines, -1: none).
    // A stock check of a line adds it to the line's own quantity.
    db::Decimal cantidad_en_documento(const QString &articulo, const QString &bodega, const QString &lote = {},
                                      int excepto = -1) const;
    // The current line's stock check as it is typed: its quantity plus what the document's other lines
    // take of the item in its warehouse, against the stock less what is reserved (the item's policy
    // and messages). True without an item or a warehouse, and when the check itself fails (reported).
    bool existencia_linea();
    // The base units one unit of a line stands for beyond its factor: 1, or, for an assembly whose lines
    // hold the quantities of one unit of product, the product's base quantity. The stock tally, the
    // line's and F2's stock checks and the lots count quantity × factor × this.
    virtual db::Decimal multiplicador_lineas() const { return db::Decimal(1); }
    // The current line's quantity in base units: quantity × factor (1 when it has none) × the multiplier.
    db::Decimal cantidad_base_linea() const;
    // Activation hand-offs: the item chosen in the item search, the third party of the picker.
    void active();

    // While it lives, work over many lines at once (a load, the removal of every line, F2's work over
    // the lines) does not make the screen follow each line: the footer, which adds up every line, is
    // not written at each change (it is written once at the end), and with `ocultar_rejilla` the grid
    // is out of sight (it would lay itself out again at every line) and then takes back the focus it
    // had. Pauses may nest: the outermost ends it.
    class PausaLineas {
    public:
        explicit PausaLineas(TPantallaDocumento &w, bool ocultar_rejilla = true);
        ~PausaLineas();
        PausaLineas(const PausaLineas &) = delete;
        PausaLineas &operator=(const PausaLineas &) = delete;
        // The grid back in sight with the focus before the pause ends (a question the work asks is
        // shown over the lines it is about).
        void muestre();

    private:
        TPantallaDocumento &w_;
        bool pie_ = false;       // this pause suspended the footer
        bool oculta_ = false;    // this pause hid the grid
        bool en_rejilla_ = false;
    };

    // --- consultation --------------------------------------------------------------------------
    // The user may consult the kind and the document was found.
    bool abierta() const { return abierta_; }
    qint64 id_documento() const { return id_; }
    bool anulada() const { return anulada_; }
    bool copia_activa() const { return copia_; }
    void imprima();       // F2 (of a consultation that is not editable)
    // A stored document without effect (a count) may be edited in its consultation when the kind allows
    // it (habilite_edicion): its lines take inserts, changes and deletes, the kind's header fields
    // changes, and F2 writes it again (documentos::escriba_de_nuevo; the kind's verifique_lineas first,
    // e.g. its merge of lines of one key) or, when the kind says so (confirme_al_grabar), puts it into
    // effect (documentos::confirme_con_efecto: posted and copied as a save is), then reads it again and
    // prints it. A document in effect or annulled is never editable, and once confirmed the screen
    // reads it again read only: a further F2 only prints. True when this F2 wrote it.
    bool editable() const { return editable_; }
    bool grabe_consulta();
    const documentos::ResultadoGrabacion &ultima_confirmacion() const { return ultima_; }
    void contabilice();   // F11
    using documentos::PasosGrabacion::contabilice;
    // "Replicar Inv.": the copy in the stock company; a kind with a copy of its own (the price revision's
    // prices to the other companies) replaces it.
    virtual void replique();
    void datos_adicionales();   // Shift+F6 (both modes)
    // The rows of def.filas_consulta[i] of the document consulted, read with it (null past the list).
    db::ClientDataSet *filas_consulta(int i) const;
    // "Ver en moneda original" (a kind with def.moneda): the document shown in its own currency, in the
    // screen's copy, once per opening: nothing is written and nothing undoes it until the screen closes.
    // A rate empty or 0 says "No se especificó una tasa de cambio para este documento." and changes
    // nothing. An editable consultation with changes not written asks first ("Si cancela ahora perderá
    // los datos no grabados, continuar?", No keeps them and the local amounts) and is read only from
    // then on: what it shows is no longer what it stores. Every line, then the header, is worked out
    // by the kind's hooks below (by default each amount of def.moneda divided by the rate, to cents);
    // then the kind's moneda_convertida() and the footer. True when the amounts are (now or already)
    // in the document's currency.
    bool vea_en_moneda_original();
    bool en_moneda_original() const { return en_moneda_original_; }
    // The box "Ver en moneda original" (ChMonedaOriginal), built by the kind where it lays it: ticked,
    // the conversion above; refused, it unticks itself; done, it stays ticked and disabled. Unticking
    // does nothing.
    QCheckBox *ChMonedaOriginal = nullptr;
    QCheckBox *caja_moneda_original();

    // Whether closing now would drop something the user typed: a line with an item (posted or being
    // typed), a stored line changed, or a header changed since the document started (new mode, not yet
    // saved; an editable consultation, since it was read). What the screen did by itself (a header held
    // in edit, an empty line the cursor started) is not typing. Every close path (Esc, "ESC: Cancelar",
    // the close box, the program's "Salir") then asks first, "No" the default.
    bool trabajo_sin_grabar() const;

    // --- keys ----------------------------------------------------------------------------------
    // Esc: the line being typed (with something typed in it, after the same question: "No" keeps it),
    // else the kind's panel, else closes the screen (asking, above).
    void leave() override;
    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

    // --- the kind's panels over the lines (cree_panel) -------------------------------------------
    // The panel open, null for none.
    QGroupBox *panel_en_uso() const { return panel_en_uso_; }
    // F2 with a panel open: the cell being edited in its grids committed, then closed when the kind's
    // acepte_panel_propio agrees. False when nothing was open or the kind kept it open.
    bool acepte_panel();
    // Esc with a panel open: the kind's cancele_panel_propio, then closed.
    void cancele_panel();

protected:
    // The kind's constructor ends with this: the record sets opened and the header shown (new), or the
    // document read (consultation), then the program's providers and the creation hook.
    void termine_creacion();
    // Consultation: the document read again from the database and shown (after the kind stored
    // something of it, e.g. a later confirmation). False when it is no longer there.
    bool relea_documento();
    // Consultation: whether the document read may be edited (see editable()); refused for a document
    // that is annulled or in effect. The kind calls it once the document is read (and again after
    // each reading).
    void habilite_edicion(bool editable);
    // Runs the kind's computation of the line being typed (its amounts). A figure past what the
    // numbers hold (a quantity times a cost beyond any column) is told once, here, and marks the
    // line: it is refused when posted, F2 included (which tells it again), until a computation fits
    // again; what the clerk typed stays in its cells. False when the computation did not fit.
    bool calcule_montos_linea(const std::function<void()> &calculo);
    // Consultation F2 of an editable document: whether this write puts it into effect (the kind's box).
    virtual bool confirme_al_grabar() const { return false; }
    // Consultation: the document was written again (and read again); the kind shows its new state.
    virtual void documento_regrabado(bool confirmado) {}

    // Where a kind puts its extra header fields (4 columns: label, box, label, box; rows 0 to 2 are
    // the base's, column 4 onwards is free on every row, and so is the place of a box the kind has no
    // column for: warehouse, concept, third party, reference) and its extra buttons.
    QGridLayout *rejilla_encabezado() const { return rejilla_encabezado_; }
    QHBoxLayout *fila_botones() const { return fila_botones_; }
    QVBoxLayout *capa_principal() const { return capa_; }
    // A label for a header box, as the base's look.
    QLabel *etiqueta(const QString &texto);
    // A header box with its caption on a row of the header's grid: the caption (etiqueta) at (fila,
    // columna), the box in the next column. Returns the caption.
    QLabel *par_encabezado(int fila, int columna, const QString &titulo, QWidget *caja);
    // A header text box named `nombre`: at most `largo` characters (0: any); a read-only one is no
    // stop of the cursor.
    QLineEdit *caja(const QString &nombre, int largo = 0, bool solo_lectura = false);
    // Widgets side by side in one cell of the header, the one at `estirar` taking the room left
    // (none for -1).
    QWidget *en_fila(std::initializer_list<QWidget *> widgets, int estirar = -1);
    // A kind whose lines are not typed but chosen in a panel of its own (the price revision's review):
    // the panel takes the lines' place in the new document (the grid, its navigator and footer, the
    // current line's description and warehouse and the key back to the header are hidden), and the
    // kind fills the lines from it in antes_de_escribir (the base numbers each line it appends).
    // Called in the kind's constructor, before termine_creacion.
    void ponga_panel_lineas(QWidget *panel);
    // A panel in which the kind edits rows that hang from the document or from its current line (an
    // invoice's returns, its payments): a titled group laid under the lines, the kind's widgets in its
    // layout (capa_panel), "F2:Aceptar" and "Esc:Cancelar" at its foot (named after the panel +
    // "Aceptar" and "Cancelar"). Built hidden. abra_panel shows one (any other hidden), disables the
    // lines' grid and puts the cursor in `rejilla` (its columns fitted); closing it gives the lines
    // their grid back. The kind hears both through panel_cambiado (null: closed). While one is open,
    // F2 and Esc are the panel's before anything else (acepte_panel, cancele_panel) and the other
    // function keys reach only the kind's tecla_propia.
    // `aceptar` and `cancelar` caption its two buttons (a consultation's panel: "F2: Continuar" and
    // "ESC:Cancelar"); an empty `cancelar` leaves that button out (Esc still closes the panel). A panel
    // may hold the lines' grid itself (a cash receipt's paid documents): it is not disabled then.
    QGroupBox *cree_panel(const QString &nombre, const QString &titulo, const QString &aceptar = QStringLiteral("F2:Aceptar"),
                          const QString &cancelar = QStringLiteral("Esc:Cancelar"));
    QVBoxLayout *capa_panel(const QGroupBox *panel) const;
    void abra_panel(QGroupBox *panel, ui::DataGrid *rejilla);
    // Whether the panel's rows may stay as they are (each posted or dropped, its sums carried to the
    // document); false keeps it open.
    virtual bool acepte_panel_propio(QGroupBox *panel) { return true; }
    // What Esc undoes of the panel's rows before it closes.
    virtual void cancele_panel_propio(QGroupBox *panel) {}
    virtual void panel_cambiado(QGroupBox *panel) {}
    // Whether the consultation takes the family's place in the main window's area (its size less the
    // cascade of the child windows open): a kind only consulted here, and any consultation of the
    // family's consultation base (TConsultaDocumento). A stock kind's consultation keeps its own size.
    virtual bool consulta_en_cascada() const;
    QToolButton *imagen(const QString &nombre, const QString &pista);
    // A master list of the header (see ListaMaestra), read at once; its widgets are named `nombre`
    // ("CbSupervisor") and "Bt" + the rest of it ("BtSupervisor").
    ListaMaestra &lista_maestra(const QString &nombre, const QString &sql, const QString &columna,
                                const QString &pantalla, const QString &pista, const QVariantList &valores = {});

    // --- the kind's leaves ---------------------------------------------------------------------
    // Configuration read at creation (the kind's own, after the base's).
    virtual void lea_configuracion() {}
    // Captions, hidden and read-only columns of the lines (called whenever the lines are opened).
    virtual void configure_campos() {}
    // Formats and widths of the grid (both modes), its cell checks and double clicks (new mode).
    virtual void configure_rejilla() {}
    // A new line: the base numbers it and gives it the header's warehouse; the kind adds its defaults.
    virtual void nueva_linea(db::ClientDataSet &ds) {}
    // The checks a line passes before it is posted; a refusal has told the user why.
    virtual bool acepte_linea(db::ClientDataSet &ds) { return true; }
    // The kind's header columns of a new header, shown from the record set, and written back to it.
    virtual void nuevo_encabezado_propio() {}
    virtual void muestre_encabezado_propio() {}
    virtual void escriba_encabezado_propio() {}
    // The prefix changed (after the number was proposed): the kind's defaults of the prefix.
    virtual void prefijo_cambiado() {}
    // The date typed was taken (checked against the locks, possibly moved): the kind's dates that follow
    // it (a reservation's expiry).
    virtual void fecha_cambiada() {}
    // A stored document the opener hands to the new-document screen to complete and save as a new one
    // of its prefix (a summed inventory order): its id, or 0 for the user's draft or a new header. Asked
    // once, at creation; the kind takes its hand-off slot here. The document is opened by its id
    // whoever wrote it, without the draft question, keeps its id and lines, and F2 writes it over itself
    // with the prefix and number the screen then shows (an automatic prefix numbers it at the write).
    virtual qint64 documento_entregado() { return 0; }
    // The footer's text.
    virtual QString texto_pie() const;
    // The kind's own words for a write the database refused with `mensaje` (empty: not the kind's; the
    // error goes to the program's handler).
    virtual QString texto_falla_escritura(const QString &mensaje) const { return {}; }
    void vigile_escritura();
    // Keys of the kind, asked before the base's.
    virtual bool tecla_propia(int key) { return false; }
    // The new document's activation, after the base's hand-offs (the item search's choice for a kind
    // whose item is a header field).
    virtual void activacion_propia() {}
    // Escape of the kind (a panel to close first): true when it used the key.
    virtual bool salida_propia() { return false; }
    // The line code typed: the kind validates it. False when it did not become an item.
    virtual bool codigo_digitado(QString codigo) { return false; }
    // Keys with Shift, Ctrl or Alt of the kind (Shift+F7 ...), asked before the base's own: true when
    // the kind used the key.
    virtual bool atajo_propio(int key, Qt::KeyboardModifiers modificadores) { return false; }
    // The header warehouse changed and the base moved the current line to it (in edit, before it is
    // posted): the kind's rule of a line's warehouse runs here.
    virtual void bodega_de_linea_movida(const QString &bodega) {}
    // The lot chosen in the lot chooser, for the current line (in edit): the kind checks it.
    virtual void lote_elegido(const QString &lote);
    // Whether the lines' warehouse column (det.bodega) is shown: with INVENTARIO/DOCUMENTOS "PERMITIR
    // CAMBIAR BODEGA POR ITEM", or always for a kind with bodega_por_linea. A kind of another module
    // answers by that module's own setting.
    virtual bool bodega_en_lineas() const;
    // The cursor came to another line (or the document was read): the kind's boxes of the current line,
    // after the base's description and warehouse.
    virtual void linea_actual_propia() {}
    // "Ver en moneda original", at `tasa` local units per unit of the document's currency: the current
    // line (in edit, writable) and then the header (the same) in that currency, and what follows once
    // the whole document is (its totals shown). By default each column of def.moneda.montos_detalle,
    // then of def.moneda.montos, divided by the rate to cents; a kind whose lines follow from their
    // converted price, or whose totals follow from its lines, works them out here instead.
    virtual void convierta_linea(const db::Decimal &tasa);
    virtual void convierta_encabezado(const db::Decimal &tasa);
    virtual void moneda_convertida() {}

    // --- shared line helpers -------------------------------------------------------------------
    // The warehouse line `fila` (-1: the current line, as it is being typed) moves: its own column when
    // the kind has one, else the header's.
    QString bodega_linea(int fila = -1) const;
    // The header's warehouse (the origin of a transfer), and its destination (empty when the kind has
    // none or none is chosen).
    QString bodega_encabezado() const;
    QString bodega_destino() const;
    db::Decimal valor(const QString &campo) const;
    QString texto(const QString &campo) const;
    void ponga(const QString &campo, const QVariant &valor);
    // Takes a typed value into the line (converted to the field's type); false when it is refused.
    bool ponga_y_verifique(const QString &campo, const QVariant &v);
    QDate fecha_encabezado() const;
    // A source of the document (an inventory order, a reservation) names its third party and its
    // warehouses: the header takes them as if the user had chosen them (the boxes show them; a
    // warehouse runs the rule of a warehouse chosen: the lines follow it, the destination is checked).
    // A warehouse the user's list does not hold leaves the header's as it is (false).
    void ponga_tercero(const QString &nombre, const QString &nit);
    bool ponga_bodega(const QString &bodega);
    bool ponga_bodega_destino(const QString &bodega);
    // Whether a line's warehouse is given and is one of the list's; otherwise the user is told which.
    bool bodega_valida(const QString &bodega) const;
    bool inserte_linea();
    void actualice_pie();

    // --- the cells of a line with an item (a kind turns them on in configure_rejilla) -----------
    // What the kind does once a cell of its lines was taken; an empty step is skipped.
    struct CeldasLinea {
        std::function<void()> cantidad;   // the quantity typed was taken
        std::function<void()> unidad;     // the unit typed was taken
        // Given: the warehouse column is checked here. A typed warehouse must be one of the user's
        // (bodega_valida; refused, the cell keeps the line's), an empty one is taken (the line's post
        // asks for one), then this step; entering the empty warehouse cell of the current line brings
        // the header's warehouse. Not given: the kind checks its warehouse column itself.
        std::function<void()> bodega;
        // The stock popup of a double click shows the line's warehouse.
        bool existencias_en_bodega = false;
    };
    // The cell checks and double clicks of a line with an item (new mode): the code typed goes to
    // codigo_digitado, the quantity and the unit are taken and then handed to the kind's steps, the
    // warehouse as above; a double click on the code opens the item search, on the warehouse, the
    // quantity or the unit of a line with an item the stock popup.
    void ponga_celdas_linea(const CeldasLinea &celdas);
    // The post checks of a line with an item: a quantity ("No puede dejar la cantidad en cero."; a
    // refused one was left at 0), then a warehouse of the user's in the kind's column (bodega_valida).
    // False, told, with the cursor on the cell at fault; a line without an item passes.
    bool linea_con_cantidad_y_bodega(db::ClientDataSet &ds);
    // A line refused over one of its fields (the kind's checks, when the line is posted): the cursor
    // goes to that cell of the line being typed, with the focus in the lines.
    void celda_del_mensaje(const QString &campo);
    // Posts the line being typed when it has an item, drops it otherwise. False when its checks
    // refused it.
    bool cierre_linea() override;
    // F9 or a double click on the code: the item search, positioned on the line's item.
    void busque_articulo();
    // F8 or a double click: the stock of the line's item.
    void abra_existencias(bool con_bodega);
    // A double click on the lot: the lots of the line's item in the line's warehouse; the chosen one
    // comes back on activation (lote_elegido).
    void abra_lotes();
    // The header warehouse change is moving every line to it (their posts are the base's, not the user's).
    bool moviendo_bodega() const { return moviendo_bodega_; }
    // Opens a registered screen by class name; nothing when it is not part of the program.
    void abra(const QString &clase);
    bool foco_en_rejilla() const { return foco_rejilla_; }
    void marque_foco_rejilla() { foco_rejilla_ = true; }
    bool encabezado_grabado() const { return encabezado_grabado_; }
    int &contador_lineas() { return contador_lineas_; }
    // The lines are re-validated as the user walks them after a failed save (new mode).
    virtual void revalide_linea() {}

    // --- the line's item, for the kinds whose lines carry items, units and lots ----------------
    // Whether the item is kept by lots (the item check's answer), without touching the line.
    bool lotes_articulo(const QString &articulo);
    // The code typed in the current line (in edit) becomes its item: "?" opens the item search; an
    // unknown code or an inactive item clears the line's item (limpie_articulo). Otherwise the line
    // holds the item, its description, unit, factor and tax rates, `unidades_` its units and `lotes_`
    // whether it is kept by lots. False when the line has no item.
    bool tome_articulo(const QString &codigo);
    // The line's unit checked against the item's (an unknown one becomes the item's), and its factor.
    // False when the line has no item or no unit.
    bool tome_unidad();
    // Clears the item's columns of the current line; the kind clears its own after these.
    virtual void limpie_articulo();
    // Re-runs `calcule` on every line (the taxes mode changed); the current line stays current.
    void recalcule_todas(const std::function<void()> &calcule);
    // The taxes-included box takes the prefix's default (PREF_IVAINC); true when it changed.
    bool impuestos_del_prefijo(QCheckBox *caja);
    // A source is about to fill the lines: when there are lines, "Perderá los items actuales …"; Yes
    // empties them.
    void pregunte_reemplazo();
    // Every line removed (a line being typed dropped first), the grid out of sight and the footer
    // waiting until the last one is gone.
    void quite_lineas();
    // A source (an inventory order, a reservation) typed in its box is about to load its lines: the line
    // being typed is closed (false when its checks refuse it), then, when there are lines, `pregunta`
    // ("Perderá los items actuales y se reemplazarán por …"); Yes empties them, No keeps them and the
    // source's lines follow them.
    bool cierre_y_reemplace(const QString &pregunta);
    // The lines of a consolidation are about to be loaded: the line being typed is closed, then, when
    // there are lines, "Perderá los items previamente digitados, Continuar?"; Yes empties them and the
    // line count starts again. False when the line was refused or the user said No.
    bool descarte_lineas();
    // The lines were emptied by pregunte_reemplazo: the kind forgets what it kept of them.
    virtual void lineas_vaciadas() {}
    // The stock range panel's "Trae existencias": asked, the line in progress closed, the lines maybe
    // replaced, then `linea` loads each row of the panel's stock as a line; false from it (a line its
    // checks refused, with its message) stops the loading there.
    void cargue_existencias(documentos::PanelExistencias *panel, const std::function<bool(const db::Row &)> &linea);
    // The same without the range panel: every item in stock in the header's warehouse at the end of the
    // document's date (documentos::PanelExistencias::existencias_bodega), after `pregunta` (Yes goes on).
    void cargue_existencias_bodega(const QString &pregunta, const std::function<bool(const db::Row &)> &linea);
    // Rows of the kind's own source (an assembly's bill of materials; columns: item code, quantity, unit,
    // lot) become lines through `linea` under one load into `bodega`, as the stock loads do: the items'
    // data read at once, the tallies kept by key, the footer at the end. Nothing to do without rows;
    // false when a line stopped it.
    bool cargue_lineas(const QList<db::Row> &filas, const QString &bodega, const std::function<bool(const db::Row &)> &linea);
    // The same for rows the kind reads with a statement of its own (`origen`, its parameters `valores`,
    // `columnas` columns: item code, quantity, unit, lot): the rows and their items' data come in one
    // statement (CargaLineas::lea_filas) at the document's date. With no row nothing is loaded and
    // `sin_filas` says so; false when the read failed (the error has been shown) or a line stopped it.
    bool cargue_lineas_de(const QString &origen, const QVariantList &valores, int columnas, const QString &bodega,
                          const std::function<bool(const db::Row &)> &linea, bool *sin_filas = nullptr);
    // While one of those loads runs: what it read of its items (documents/cargalineas.h), null otherwise.
    // The load's rows are read once, then the items' data the lines need in one set read; the
    // document's tallies are kept by key as each line is posted (cantidad_en_documento answers from
    // them for the line being loaded), and the footer waits until the end.
    documentos::CargaLineas *carga() const { return carga_.get(); }
    // The weight of one base unit of `articulo` as the item keeps it (ARTI_PESO, grams; none: 0): from
    // the running load's set read, else read once and remembered for the screen's life.
    db::Decimal peso_articulo(const QString &articulo);
    // A line's weight in kilograms: its base units (quantity x factor) x the item's weight / 1000, to
    // four places (half to even); 0 for a line without item.
    db::Decimal peso_linea(const QString &articulo, const db::Decimal &cantidad_base);
    // The item's data read by the load when the line's unit is the item's base unit and the line moves
    // the load's warehouse; null otherwise (or when no load runs): the line's own reads then.
    const documentos::DatosArticuloCarga *articulo_en_carga(const QString &articulo, const QString &unidad) const;
    // The load ended (complete or stopped by a refused line): the kind brings the current line's pick
    // lists up to date.
    virtual void carga_terminada() {}
    // Whether a load reads the items' stock (and minimum) in its warehouse: only a kind whose lines
    // check their stock as they come needs it (an assembly's are checked at F2 alone).
    virtual bool carga_con_existencias() const { return true; }

    QStringList unidades_;   // the units of the current line's item (its pick list)
    bool lotes_ = false;     // the current line's item is kept by lots

    // --- the save's hooks ----------------------------------------------------------------------
    QString prefijo_documento() const override;
    QDate fecha_documento() const override;
    // The kinds with two warehouses: a destination chosen and not the origin; then the family's checks.
    bool verifique_lineas() override;
    void antes_de_escribir() override;
    void numero_dado(const QString &numero) override;
    void siguiente() override;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    const documentos::Definicion &def;

private:
    // The line being typed holds amounts past the numbers' range (calcule_montos_linea), and whether the
    // clerk was just told so (the post that follows at once, as some grids post on every cell, stays
    // quiet; a later one, F2's, says it again).
    bool linea_desbordada_ = false;
    bool desborde_avisado_ = false;
    void cree_datos();
    void cree_controles();
    void lea_configuracion_base();
    void abra_borrador();
    // The document documento_entregado() named, taken up as the one being typed; false when it is not
    // there (the user's draft or a new header then, as always).
    bool abra_entregado(qint64 id);
    void abra_prefijos();
    void abra_bodegas();
    void nuevo_encabezado(int id_provisional = 0);
    void muestre_encabezado();
    void escriba_encabezado();
    void cambie_prefijo();
    void valide_numero_digitado();
    void valide_fecha_digitada();
    void cambie_bodega();
    void abra_bodegas_destino();
    void cambie_bodega_destino();
    // The destination is the origin: the user is told, the destination is emptied.
    bool misma_bodega();
    void abra_terceros();
    void siguiente_documento(const QString &prefijo);
    void actualice_linea_actual();
    void requeridos_opcionales();
    void titule_encabezado();
    void configure_lineas();
    void ponga_descripcion_tras_codigo();
    QHash<const QWidget *, QString> estado_encabezado() const;
    void anote_encabezado_inicial();
    bool encabezado_cambiado() const;
    // The line being typed holds something the user typed (see trabajo_sin_grabar).
    bool linea_digitada() const;
    // F2: each text box of the header fits its column (else told, the cursor put there).
    bool encabezado_cabe();
    // The rows of a load become lines through `linea` under one CargaLineas; false when a line stopped it
    // or there was no row ("No hay artículos en la bodega a esa fecha.").
    bool cargue_filas(const QList<db::Row> &filas, const QString &bodega, const QDate &fecha,
                      const std::function<bool(const db::Row &)> &linea);
    // A load into `bodega` at `fecha` with the company's stock policy read; null when that read failed
    // (the error has been shown).
    std::unique_ptr<documentos::CargaLineas> nueva_carga(const QString &bodega, const QDate &fecha);
    // The rows through `linea` under the load `carga`, its items already read: the tallies, the grid
    // out of sight, the kind's end of load, the footer.
    bool recorra_carga(std::unique_ptr<documentos::CargaLineas> carga, const QList<db::Row> &filas,
                       const std::function<bool(const db::Row &)> &linea);
    // A line's values counted into the load's tallies.
    void sume_en_carga(const QVariantList &fila);
    // Consultation.
    bool lea_documento();
    void muestre_consulta();
    void activar_consulta();
    // The line hooks of an editable record set (numbering, the kind's defaults and checks, a line
    // without an item dropped); once.
    void conecte_lineas();

    Modo modo_;
    CajaTercero *caja_tercero_ = nullptr;
    documentos::GrabacionDocumento grabacion_;
    documentos::ResultadoGrabacion ultima_;
    QVBoxLayout *capa_ = nullptr;
    QGridLayout *rejilla_encabezado_ = nullptr;
    QHBoxLayout *fila_botones_ = nullptr;

    // Configuration read at creation.
    bool inhabilitar_fecha_ = false;
    bool bodega_por_item_ = false;

    // State between events.
    int contador_lineas_ = 0;
    bool encabezado_grabado_ = false;   // the header was posted by a save (lines re-validated on scroll)
    bool foco_rejilla_ = false;
    bool cerrando_ = false;
    bool cargando_ = false;             // the header widgets are being filled from the record set
    bool colocada_ = false;
    bool validando_numero_ = false;
    bool validando_fecha_ = false;
    bool moviendo_bodega_ = false;
    std::unique_ptr<documentos::CargaLineas> carga_;
    bool pie_suspendido_ = false;       // a load is filling the lines: the footer is written at its end
    QString numero_validado_;
    QHash<const QWidget *, QString> encabezado_inicial_;   // the header's boxes as the document started
    QDate fecha_validada_;
    int bodega_anterior_ = -1;

    // Consultation.
    qint64 id_ = 0;
    bool abierta_ = false;
    bool acceso_ = false;
    bool sin_prefijo_ = false;   // consultation: the kind asks a prefix and has none (def.consulta_pide_prefijo)
    bool anulada_ = false;
    bool copia_ = false;
    bool avisado_ = false;
    bool editable_ = false;
    bool lineas_conectadas_ = false;
    bool bodega_encabezado_conectada_ = false;   // ponga_celdas_linea's header warehouse, connected once
    std::vector<std::unique_ptr<ListaMaestra>> listas_maestras_;
    QList<db::ClientDataSet *> filas_consulta_;
    bool en_moneda_original_ = false;
    QHash<QString, db::Decimal> pesos_;
    void habilite_listas_maestras();
    // The kind's panels (cree_panel), each with the layout of its contents; the one open.
    QHash<const QGroupBox *, QVBoxLayout *> paneles_;
    QGroupBox *panel_en_uso_ = nullptr;
    void cierre_panel();
    QAbstractItemView::EditTriggers disparadores_edicion_;   // the grid's edit triggers of an editable grid
};
