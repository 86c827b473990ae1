#pragma once

// TFormMyPreview: the preview window of a report run. It shows one page of a drawn report at a time
// with its page and zoom boxes, prints it (on a printer, or into a PDF file through the print
// dialog's "print to file"), saves it as PDF, HTML, RTF, text or a stored report, and opens stored
// reports (".ndr").
//
// A report still being read shows its pages as they come: "Generando página n" and a "Cancelar"
// button stand under the page until the last page is there; printing and saving wait for it.
// Cancelling (or closing the window) stops the report where it is.
//
// Keys (the window sees them before its boxes): Page Up / Page Down, Home / End, Up / Down (alone or
// with Ctrl) scroll the page and move to the previous or next page at its edges; Ctrl+Left/Right
// scroll one step, Ctrl+Shift+Left/Right one window width; "e"/"E" last page, "n"/"N" next, "p"/"P"
// previous, "i"/"I" first; Ctrl+Page Up / Ctrl+Page Down the first and last page; F2 "Guardar reporte",
// F3 "Abrir reporte", Ctrl+P "Imprimir reporte" (each button's tip says its keys); "x", Esc and
// "Cerrar" close. Of the other characters only "w", "f", "+", "-", digits,
// "." (either case where it has one), Enter and Backspace reach the boxes.

#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/ui/screenbase.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

class TFormMyPreview : public ui::DialogBase {
    Q_OBJECT

public:
    TFormMyPreview(print::ReportJob &job, std::shared_ptr<const print::Pages> paginas, QWidget *parent = nullptr);
    TFormMyPreview(print::ReportJob &job, print::Document documento, QWidget *parent = nullptr);
    ~TFormMyPreview() override;

    // The preview hook of a report run: creates the window owned by `owner`, captioned with the run's
    // preview title, shows the report's first page, waits until the window is closed (modally when
    // the run says so) and frees it. `generando` (a report still being read) says when more pages
    // came (paginas_nuevas) and is told to stop when the user cancels or closes the window.
    static void muestre(print::ReportJob &job, const print::Document &documento, QWidget *owner = nullptr);
    static void muestre(print::ReportJob &job, std::shared_ptr<const print::Pages> paginas, QWidget *owner = nullptr,
                        std::function<void(TFormMyPreview &)> al_crear = {});

    // The print dialog of this window's "Imprimir reporte": the printer (or the file of its "print to
    // file") and the pages from and to (from 1 to `paginas` when it opens). False when cancelled. The
    // system's dialog unless replaced (tests answer it themselves).
    std::function<bool(print::ReportJob &job, int paginas, QWidget *parent)> dialogo_impresion;
    // Stops a report still being read (its "Cancelar", or the window closing before its last page).
    std::function<void()> detenga_generacion;

    const print::Pages &reporte() const { return *paginas_; }
    int pagina() const { return pagina_; }
    int paginas() const { return paginas_->pageCount(); }
    bool completo() const { return paginas_->complete(); }
    int zoom() const { return zoom_; }
    bool cerrando() const { return cerrando_; }

    void muestre_pagina(int pagina);   // clamped to the report's pages
    void primera() { muestre_pagina(1); }
    void anterior();
    void siguiente();
    void ultima() { muestre_pagina(paginas()); }
    void aumente_zoom();
    void disminuya_zoom();
    void ponga_zoom(int zoom);
    void imprima_reporte();
    void guarde_reporte();
    void abra_reporte();
    // More pages of a report still being read are ready (or its last one is).
    void paginas_nuevas();
    void detenga();

    // The zoom box's text: the pattern "###%".
    static QString texto_zoom(int zoom);
    // The formats "Guardar reporte" offers, in the order of its save dialog.
    static QString filtro_guardar();

    QToolButton *BtPrimera = nullptr;
    QToolButton *BtAnterior = nullptr;
    QToolButton *BtSiguiente = nullptr;
    QToolButton *BtUltima = nullptr;
    QLineEdit *EdPagina = nullptr;
    QLabel *LbPaginas = nullptr;
    QToolButton *BtAumentar = nullptr;
    QToolButton *BtDisminuir = nullptr;
    QLineEdit *EdZoom = nullptr;
    QToolButton *BtImprimir = nullptr;
    QToolButton *BtGuardar = nullptr;
    QToolButton *BtAbrir = nullptr;
    QToolButton *BtCerrar = nullptr;
    QLabel *LbEstado = nullptr;
    QToolButton *BtDetener = nullptr;
    QScrollArea *SbHoja = nullptr;
    QLabel *LbHoja = nullptr;

    bool shortcutKey(QKeyEvent *event) override;
    bool functionKey(int key) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    bool tecla(QKeyEvent *event);
    void dibuje();
    void muestre_estado();
    void lea_pagina();
    void lea_zoom();
    void arriba_pagina();
    void abajo_pagina();
    void arriba_paso();
    void abajo_paso();
    void al_final();

    print::ReportJob &job_;
    std::shared_ptr<const print::Pages> paginas_;
    int pagina_ = 1;
    int zoom_ = 100;
    bool cerrando_ = false;
    bool hoja_vacia_ = false;
};
