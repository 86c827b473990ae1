#pragma once

// TFormMyPreview: the preview window of a report run. It shows one page of a drawn report at a time
// with its page and zoom boxes, prints it on a printer, and opens stored reports (".ndr").
//
// Keys (the window sees them before its boxes): Page Up / Page Down, Home / End, Up / Down (alone or
// with Ctrl) scroll the page and move to the previous or next page at its edges; Ctrl+Left/Right
// scroll one step, Ctrl+Shift+Left/Right one window width; "e"/"E" last page, "n"/"N" next, "p"/"P"
// previous; "x", Esc and "Cerrar" close. Of the other characters only "w", "f", "+", "-", digits,
// "." (either case where it has one), Enter and Backspace reach the boxes.

#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/ui/screenbase.h"

#include <functional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

class TFormMyPreview : public ui::DialogBase {
    Q_OBJECT

public:
    TFormMyPreview(print::ReportJob &job, print::Document documento, QWidget *parent = nullptr);
    ~TFormMyPreview() override;

    // The preview hook of a report run: creates the window owned by `owner`, captioned with the run's
    // preview title, shows the report's first page, waits until the window is closed (modally when
    // the run says so) and frees it.
    static void muestre(print::ReportJob &job, const print::Document &documento, QWidget *owner = nullptr);

    // The print dialog of this window's "Imprimir reporte": the printer and the pages from and to
    // (from 1 to `paginas` when it opens). False when cancelled. The system's dialog unless replaced
    // (tests answer it themselves).
    std::function<bool(print::ReportJob &job, int paginas, QWidget *parent)> dialogo_impresion;

    const print::Document &documento() const { return documento_; }
    int pagina() const { return pagina_; }
    int paginas() const { return documento_.pageCount; }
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
    void abra_reporte();

    // The zoom box's text: the pattern "###%".
    static QString texto_zoom(int zoom);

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
    QToolButton *BtAbrir = nullptr;
    QToolButton *BtCerrar = nullptr;
    QScrollArea *SbHoja = nullptr;
    QLabel *LbHoja = nullptr;

    bool shortcutKey(QKeyEvent *event) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    bool tecla(QKeyEvent *event);
    void dibuje();
    void lea_pagina();
    void lea_zoom();
    void arriba_pagina();
    void abajo_pagina();
    void arriba_paso();
    void abajo_paso();
    void al_final();

    print::ReportJob &job_;
    print::Document documento_;
    int pagina_ = 1;
    int zoom_ = 100;
    bool cerrando_ = false;
};
