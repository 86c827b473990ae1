#pragma once

// TImpresorFormato: the engine that prints a document on the layout its user designed (tables
// FORMATOS, FORMATO_DATOS and FORMATO_LINEAS, see docs/formatos.md). Every print screen holds one:
// the screen fixes its document type, reads its document, offers its keywords and calls imprima().
//
//     // Tfimprentrada, when it opens:
//     impresor = new TImpresorFormato(11, this);
//     impresor->filas_sin_totales = true;
//     impresor->id_documento = fdmInv->id_entrada.toInt();
//     impresor->cargue_documento("select * from impr_entrada(?)", {impresor->id_documento});
//     impresor->anulado = impresor->columna("ENTR_ANULADO").toString() == "S";
//     impresor->titulo = "Entrada de mercancía No. " + impresor->columna("PREF").toString()
//                        + impresor->columna("NUMERO").toString();
//     impresor->agregue_columna("BODEGA", Bloque::Pagina, Clase::Texto, "BODE_NOM");
//     impresor->agregue_columna("CODIGO ARTICULO", Bloque::Fila, Clase::Texto, "ARTI_COD");
//     impresor->agregue_columna("CANTIDAD", Bloque::Fila, Clase::Numero, "ENDE_CANT");
//     impresor->agregue_columna("TOTAL DOCUMENTO", Bloque::Pagina, Clase::Numero, "TOTAL");
//     // F2: impresor->imprima();  F10: impresor->imprima(true);  then the screen closes.
//
// TImpresionDocumento (below) is the print screen every host can derive from: it holds the engine
// and gives F2 / Enter / F10 / Esc.
//
// The engine draws on a print canvas (platform/print): the page is drawn once into a recording
// canvas, which is the report the preview shows and the printer and the files receive.

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/print/canvas.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/ui/screenbase.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

class TImpresorFormato : public QObject {
    Q_OBJECT

public:
    // Where a keyword is drawn: the page header and totals passes, once per detail row, once per
    // posting row; once per row of a further block of rows (bloques_filas): a payment line, a crossed
    // document.
    enum class Bloque { Pagina, Fila, Contable, Pago, Cruce };
    // How its value is drawn.
    enum class Clase {
        Texto,            // cut by DAFO_INI / DAFO_LONG
        Numero,           // thousands separator, DAFO_FORMATO decimals, right edge at DAFO_POSX
        Moneda,           // as Numero, with the workstation's currency symbol
        FechaLetras,      // "dddd, mmmm d, yyyy" with the workstation's day and month names
        MontoLetras,      // the amount in words (Tfdm::numero_a_letras)
        CodigoBarras,     // a Code 39 symbol of the value (a layout's "*" + value + "*")
        CodigoBarras128,  // a Code 128 symbol of the value (the labels' "#" + value + "#")
        Nota,             // a multi-line text in a column DAFO_LONG × 10 units wide
        Imagen,           // a picture stretched into a box DAFO_LONG units across and down
    };
    // A row of the document (print rows, posting rows): values by column name in upper case.
    using Fila = QVariantHash;

    // One entry of the vocabulary: the keyword (compared exactly with DAFO_DATO, case and blanks
    // count), its block, its kind and where its value comes from.
    struct Palabra {
        QString clave;
        Bloque bloque = Bloque::Pagina;
        Clase clase = Clase::Texto;
        std::function<QVariant()> valor;
        // When given and true for the row being drawn, the value is drawn underlined.
        std::function<bool()> subrayado;
        // A page item drawn one row offset lower than the others: at its y + the rows of the page,
        // and twice that with DAFO_POSYVAR = "S" (a disbursement's payment-form totals).
        bool sigue_filas = false;
    };

    // The layout, as read from the database.
    struct Encabezado {
        int tido_cod = 0;
        QString pref_pre;
        QString impresora;          // FORM_IMPRE
        int nroitems = 0;           // FORM_NROITEMS (0 when empty)
        bool paginas = false;       // FORM_PAGINAS = "S"
        int entrelinea = 0;
        QString font;
        int fsize = 0;
        std::optional<db::Decimal> papel_ancho, papel_alto;
    };
    struct Dato {
        QString dato;
        bool imprime = false;
        int posx = 0, posy = 0;
        int ini = 1;
        int lon = 0;                // 0 when empty
        QString formato;
        QString repite;             // "S", "N" or anything else
        QString font;
        int fsize = 0;
        bool liquida = false;
        bool posyvar = false;
        QString cortarpalabras;
        QString justifica;
        int pagina = 1;
        // The item's box across for the run, worked out from its neighbours on its line when drawing
        // starts (docs/formatos.md, "Boxes"), in inches from its position: the room to the right of a
        // left-aligned item, to the left of a right-aligned one (a figure); negative: no box.
        double caja = -1;
        // A right-aligned item: its widest value in the run, which the items to its left leave free.
        double cifra = 0;
    };
    struct Linea {
        QString tipo;
        int posx = 0, posy = 0, x = 0, y = 0;
        QString cadena, font;
        int fsize = 0;
        bool liquida = false;
        QImage imagen;
        int pagina = 1;
    };

    explicit TImpresorFormato(int tipo, QObject *parent = nullptr);
    ~TImpresorFormato() override;

    // --- what the host sets ------------------------------------------------------------------------
    int tipo_documento;
    // The document type of the registration keywords (AUDITORIA), when it is not the layout's type (a
    // material exit prints on the production order's layouts): 0, tipo_documento.
    int tipo_auditoria = 0;
    int id_documento = 0;
    QString titulo;                // the report title ("Entrada de mercancía No. " + prefix + number)
    QString titulo_archivo;        // start of the PDF file name when salida_pdf is set
    // The title the report takes again at the start of drawing ("Salida  No. " + prefix + number):
    // the drawn document and the job that prints, previews or files it carry it; the print options
    // still show `titulo`. Empty: `titulo` throughout.
    QString titulo_dibujo;
    bool anulado = false;
    bool salida_pdf = false;       // a PDF file in the installation folder instead of a print
    bool segunda_impresora = false;
    QString impresora_segunda;     // the logical printer of the second run
    QString prefijo_formato;       // the layout's prefix when it is not the document's ("EXTR", labels)

    // Host options.
    bool cortar_palabras = false;      // text items honour DAFO_CORTARPALABRAS and DAFO_JUSTIFICA
    // With cortar_palabras, an item whose DAFO_CORTARPALABRAS is not "N" prints exactly the DAFO_LONG
    // characters from DAFO_INI, without "…" (a cheque's amount in words spread over its lines), and
    // DAFO_JUSTIFICA "A" widens a piece with all its added blanks at its first gap.
    bool cortes_exactos = false;
    bool suprimir_ceros = false;       // zero numbers only with "IMPRIMIR CANTIDADES Y PRECIOS EN CERO"
    bool paginas_layout = false;       // page-specific items and elements, extra pages after the document
    QStringList anclas_pasan;          // items that receive "PASAN" at a page break
    // "PASAN" goes at its anchor item also when the item is marked not to print (the anchor then only
    // gives the place).
    bool anclas_pasan_ocultas = false;
    // "PASAN" only where a row's note runs over the page; a page merely full of rows goes on without
    // it (the purchase documents).
    bool pasan_solo_en_notas = false;
    // A layout without any anchor item still says that the rows go on: "PASAN" goes one row below the
    // page's last row, 100 units left of the rightmost row item.
    bool pasan_bajo_filas = false;
    // Number items print nothing when their value is zero (empty values never print).
    bool ceros_en_blanco = false;
    bool notas_continuas = false;      // a note that does not fit continues on new pages
    // A row's note starts on the row's own line (not one row below it), and what does not fit on the
    // page goes on on a new page whatever FORM_PAGINAS says, after "PASAN" (the sales documents' item
    // observations).
    bool notas_fila_en_su_linea = false;
    bool verificar_impresoras = false; // no printer installed: the print stops before anything
    bool filas_sin_totales = false;    // row and posting items marked DAFO_LIQUIDA = "S" are left out
    bool imprime_filas = true;         // the detail pass (hosts with rows)
    bool imprime_postings = false;     // the posting pass (hosts that print their postings)
    bool logo_aparte = false;          // the logos are drawn once by imprima_conlogo, not by the passes
    // One header pass on one page: the drawn items and the page items not marked for the totals, and
    // nothing else (no rows, postings, totals pass or further pages): a certificate, a ticket.
    bool solo_encabezado = false;
    // The layout's printer (FORM_IMPRE) is an installed printer's own name, not a logical name of
    // impresoras.cfg: it is taken whatever the preview setting, also over the printer chosen in the
    // print options; a name not installed here takes the default printer. Only the printer changes:
    // a preview or a file the user chose stays the destination. An empty FORM_IMPRE leaves the run's
    // printer as it is.
    bool impresora_instalada = false;
    // The module whose "PREVISUALIZAR IMPRESION DE DOCUMENTOS" (category "GENERAL") decides whether the
    // print options are offered; empty: the running module's.
    QString modulo_previsualizar;
    // The row the detail block starts at on the first page (later pages start at 0): 1 leaves the
    // items' own line to the header and holds FORM_NROITEMS - 1 rows there (the payables' application).
    int fila_inicial = 0;
    // The posting counter after a page break: 1 holds FORM_NROITEMS - 1 posting rows on every page;
    // 0 holds FORM_NROITEMS on the pages after the first, from the items' own line (the payables'
    // documents), so a layout of one row a page still prints them one a page.
    int fila_contable_tras_salto = 1;
    // Posting items marked DAFO_LIQUIDA = "S" are left out (the detail rows keep theirs).
    bool contables_sin_totales = false;
    // One header pass for the whole page: it draws the items and elements of both passes at their own
    // places, on the first page and again on every page a break begins, and no totals pass follows
    // (the payables' notes and advances).
    bool encabezado_unico = false;
    // How far down the annulled stamp reaches, in layout units, when it is not the lowest printed item
    // of the layout drawn (a customer note on the general or the foreign-currency layout measures it on
    // its own prefix's layout). Empty: the layout drawn.
    std::optional<int> alto_anulado;
    // The layout's printer (FORM_IMPRE) and paper (FORM_PAPELAN, FORM_PAPELAL) are applied; false: the
    // run goes to the current printer, or to what the print options chose, on its own paper (the
    // customer advance).
    bool aplica_impresora_papel = true;

    // Several documents in one run: when not empty, each set of print rows is drawn as a complete
    // document of its own (header, its rows, its totals, pages numbered from 1), one after the other on
    // new pages of the same output (a purchase order split by warehouse, sent as one PDF). The rows
    // last drawn stay the current ones. Empty: the print rows, once.
    QList<QList<Fila>> documentos;

    // Further blocks of rows, drawn after the detail rows and before the posting lines in the order
    // given: each its own rows, its own keywords (its `bloque`) and its own row counter (a cash
    // receipt's payment lines, the payables it crossed). A block's row r is drawn at its items' line
    // + FORM_ENTRELINEA × r. When its counter reaches FORM_NROITEMS: with FORM_PAGINAS "S" a new page
    // (the detail counter back to 0, header pass again) and the counter back to `primera`; else its
    // remaining rows are left out and the next block begins.
    struct BloqueFilas {
        Bloque bloque = Bloque::Pago;
        QList<Fila> filas;
        // The r of the block's first row on a page: 1 leaves the items' own line to the header and
        // holds FORM_NROITEMS - 1 rows a page.
        int primera = 0;
        // The items it draws: those marked DAFO_REPITE "S" and not for the totals (the rows' way), or
        // (false) those not marked "S", whatever DAFO_LIQUIDA (a block laid out as page items).
        bool repetidos = true;
        // It counts on the detail block's counter (starting it at `primera`): the totals pass then
        // moves by the rows this block left on the last page (two blocks sharing one counter).
        bool contador_detalle = false;
        int actual = 0;
    };
    QList<BloqueFilas> bloques_filas;
    // The detail rows, the further blocks and the posting lines drawn side by side instead of one
    // after the other: row i of each source stands on the same line, all on the detail counter
    // (starting at fila_inicial), the items marked DAFO_REPITE "S" and not for the totals. A source
    // with no rows left leaves its columns empty while the others go on; a full page breaks for all of
    // them (FORM_PAGINAS "S", else the rows left are left out). The payment keywords not marked to
    // repeat (or marked for the totals) print once on every page that still has payment lines, at their
    // own place (a disbursement's payment totals).
    bool fuentes_a_la_par = false;
    // Adds (or replaces) the block of `bloque`.
    void ponga_bloque(BloqueFilas b);
    BloqueFilas *bloque_filas(Bloque bloque);

    // The run the options dialog edits; hosts may narrow its destinations and titles.
    print::ReportJob opciones;

    // --- the document --------------------------------------------------------------------------------
    // Reads the print rows (every row of the select, header columns repeated on each) and, when the
    // user belongs to a branch, the branch row. Database errors go to the error handler.
    bool cargue_documento(const QString &sql, const QVariantList &params = {});
    // The posting rows: select * from impr_contabilizacion(type, id).
    bool cargue_contabilizacion();
    void ponga_filas(QList<Fila> filas);
    void ponga_contabilizacion(QList<Fila> filas);
    const QList<Fila> &filas() const { return filas_; }
    const QList<Fila> &filas_contables() const { return contables_; }
    static Fila fila_de(const db::Row &row);
    // A column of the current print row (the first one before a print), of the current posting row.
    QVariant columna(const QString &nombre) const;
    QVariant columna_contable(const QString &nombre) const;
    // A column of the current row of a further block (its first row before a print).
    QVariant columna_bloque(Bloque bloque, const QString &nombre) const;

    // --- the vocabulary ------------------------------------------------------------------------------
    // Starts with the keywords every host offers (company, login, audit, page, document prefix,
    // number, date and note, posting block); the host adds its own. A later entry with the same
    // keyword and block replaces the earlier one.
    QList<Palabra> vocabulario_formato;
    void agregue(const QString &clave, Bloque bloque, Clase clase, std::function<QVariant()> valor);
    // A column of the current print row (posting row for Bloque::Contable).
    void agregue_columna(const QString &clave, Bloque bloque, Clase clase, const QString &columna);
    const Palabra *palabra(const QString &clave, Bloque bloque) const;
    // The keyword's value is drawn underlined while `cuando` answers true (a component that is itself
    // assembled, in the production plan's formula). A keyword not in the vocabulary is left alone.
    void subraye(const QString &clave, Bloque bloque, std::function<bool()> cuando);
    // The page keyword moves with the rows in the totals pass whatever DAFO_POSYVAR says (Palabra::sigue_filas).
    void siga_filas(const QString &clave);

    // --- the print command ----------------------------------------------------------------------------
    // F2 (general = false) or F10 (general = true, the layout "0000"). Loads the layout, offers the
    // options when configured to, sets printer and paper, draws and sends the report. False when
    // nothing was printed (no layout, cancelled, no printer, an error: the user was told).
    bool imprima(bool general = false);
    // Loads the layout of (tipo_documento, prefijo); false when it has no header row.
    bool cargue_formato(const QString &prefijo);
    bool formato_cargado() const { return cargado_; }
    // The sheet of a run: the layout's paper when both sizes are filled, else the printer's.
    print::PageSize tamano_papel(const QString &impresora) const;
    // The print step on any canvas: the scales from its sheet, then the passes. The layout must be loaded.
    // A host with a drawing loop of its own (the labels) puts it here.
    virtual void dibuje(print::Canvas &canvas);

    // --- the passes (public for hosts that add prints of their own) ------------------------------------
    void imprime_encabezado(print::Canvas &canvas, int pase, int pagina_layout);
    void imprime_detalle(print::Canvas &canvas);
    void imprime_contabilizacion(print::Canvas &canvas);
    void imprime_bloque(print::Canvas &canvas, BloqueFilas &b);
    void imprime_a_la_par(print::Canvas &canvas);
    // A text item. A text longer than its item is cut after its last whole word with "…" (unless
    // the layout's word-keeping cut applies, or another item of the same keyword prints what follows
    // from a later start, or `suspensivos` is false: bar codes are cut where they fall); a text wider
    // than the item's box is cut the same way to the box. Answers what was drawn.
    QString imprima_cadena(print::Canvas &canvas, const QString &texto, double x, double y, const Dato &item,
                           bool suspensivos = true);
    // A number item, its right edge at x. A figure wider than `caja` (inches; negative: no box) is
    // drawn in a smaller size that fits, never cut. Answers the figure; `puntos` the size drawn.
    QString imprima_numero(print::Canvas &canvas, const QVariant &valor, int decimales, bool moneda, double x, double y,
                           double caja = -1, double *puntos = nullptr);
    void imprima_conlogo(print::Canvas &canvas);

    // --- helpers with no state, for the tests and the hosts ----------------------------------------------
    // The piece of a text item: DAFO_INI / DAFO_LONG, the word-keeping cut and the justification.
    // With `suspensivos`, a text that runs past the piece outside the word-keeping cut ends at its
    // last whole word with "…" (print::cutAtWord), within the same DAFO_LONG characters.
    // `blancos_al_primero`: "A" puts every added blank at the piece's first gap (the cheque layouts).
    static QString corte_texto(const QString &texto, int ini, int lon, bool cortar_palabras,
                               const QString &cortarpalabras, const QString &justifica, bool suspensivos = false,
                               bool blancos_al_primero = false);
    // A number as a number item prints it: thousands separator, `decimales` decimals, halves away
    // from zero, with the currency symbol when asked.
    static QString formatee_numero(const db::Decimal &valor, int decimales, bool moneda, const QLocale &locale);
    // DAFO_FORMATO as decimals: a whole number, else 2.
    static int decimales_formato(const QString &formato);
    // A grid-to-inch factor: the sheet's size over the grid, rounded to four decimals, halves to even.
    static db::Decimal escala(double pulgadas, int unidades);

    // --- state of a run ---------------------------------------------------------------------------------
    db::Decimal escala_x, escala_y;
    int pagina = 1;
    int fila = 0;
    int fila_contable = 1;
    QString fuente;
    int tamano = 0;
    Encabezado encabezado;
    QList<Dato> datos;
    QList<Linea> lineas;

    // What one item of the last run was drawn as: its keyword and kind, its box across and its line
    // (inches, on page `pagina`), the whole text of its value and what was drawn, in the font drawn
    // (a figure wider than its box is drawn smaller, never cut).
    struct Colocacion {
        int pagina = 1;
        QString clave;
        Clase clase = Clase::Texto;
        double izquierda = 0, derecha = 0, arriba = 0, abajo = 0;
        QString texto, impreso;
        print::Font fuente;
        bool reducida = false;   // a figure drawn smaller than its item's size
    };
    const QList<Colocacion> &colocaciones() const { return colocaciones_; }

    // How many print commands of the engine got as far as drawing the document.
    int corridas_dibujadas = 0;
    // What the last run drew and where it went.
    const print::Document &documento() const { return documento_; }
    QString archivo_salida() const { return archivo_salida_; }
    // The run as it went: destination, printer, file, copies.
    const print::ReportJob &trabajo() const { return trabajo_; }

    // A bar code item: the symbol's module width and bar height in inches for the item's font size
    // (what a bar code font of that size drew), and the symbol drawn at (x, y). A value its
    // symbology cannot carry prints as text between its marks, so the label still shows it.
    static double modulo_barras(double puntos);
    static double alto_barras(double puntos);
    void imprima_barras(print::Canvas &canvas, const QString &valor, bool code128, double x, double y, const Dato &item);

protected:
    // The boxes across of the layout's items for a run (Dato::caja, Dato::cifra), worked out when
    // drawing starts (the last run's colocaciones() are forgotten): each item shares its line with
    // the items and fixed texts of its block; `borde` is the right edge (inches) of what is drawn.
    void calcule_cajas(double borde);
    // The font an item or element of the layout is drawn in.
    print::Font fuente_item(const QString &font, int fsize) const;
    double x_de(int v) const;
    double y_de(int v) const;
    void ponga_fuente(print::Canvas &canvas, const QString &font, int fsize);
    void dibuje_dato(print::Canvas &canvas, const Dato &item, const Palabra &p, double x, double y);

private:
    void agregue_comunes();
    QString configuracion_previsualizar() const;
    bool antes_de_imprimir(print::PageSize &papel);
    void entregue();
    void dibuje_nota(print::Canvas &canvas, const Dato &item, const QString &texto, double x, double y, bool continua);
    void imprima_pasan(print::Canvas &canvas);
    void salto_pagina(print::Canvas &canvas);
    bool del_pase(bool liquida, int pase) const { return encabezado_unico || (pase == 0 ? !liquida : liquida); }
    bool de_la_pagina(int pagina_item, int pagina_layout) const;
    bool continua_en_otro(const Dato &item) const;
    QStringList lineas_nota(const print::Canvas &canvas, const QString &texto, double ancho) const;
    QString auditoria(const QString &columna);
    QImage imagen_anulado();
    int filas_nota(const print::Canvas &canvas, const Dato &item, const Palabra &p) const;

    QList<Fila> filas_;
    QList<Fila> contables_;
    int actual_ = 0;
    int actual_contable_ = 0;
    bool cargado_ = false;
    bool sucursal_leida_ = false;
    Fila sucursal_;
    QHash<QString, QVariant> auditoria_;
    print::Document documento_;
    QList<Colocacion> colocaciones_;
    QString archivo_salida_;
    print::ReportJob trabajo_;
};

// A print screen: a modal dialog holding the engine. F2 prints (Enter too when imprime_con_enter),
// F10 prints with the general layout when ofrece_general, Esc leaves; after a print the screen closes.
class TImpresionDocumento : public ui::DialogBase {
    Q_OBJECT

public:
    TImpresionDocumento(int tipo, const QString &caption, QWidget *parent = nullptr);

    TImpresorFormato *impresor = nullptr;
    bool imprime_con_enter = true;
    bool ofrece_general = true;
    // Whether the last print command printed something.
    bool impreso() const { return impreso_; }

    bool functionKey(int key) override;
    // One print command: the run, then the screen closes. A host with more to a command (a second
    // copy, staying open for further copies) puts it here.
    virtual void imprima(bool general);

protected:
    void showEvent(QShowEvent *event) override;
    void ponga_impreso(bool impreso) { impreso_ = impreso; }
    // The small window of a document's print: `texto` over a row of "F2: Imprimir" and "ESC: Salir"
    // (F10 then a key only), fixed at `tamano` and centred on the main window's client area; a kind's
    // own buttons (`otros`, "F12:Email") go between the two, out of the focus chain. Answers the
    // text's label.
    QLabel *ponga_ventana(const QString &texto, QSize tamano, const QList<QPushButton *> &otros = {});

private:
    bool impreso_ = false;
};
