#pragma once

// TFBuscarti ("Busqueda de artículos"): the one item search. Opened from the main menu it browses the
// catalogue and opens the item's other screens; opened from a document line (or any screen that
// needs an item) it is a picker that hands the chosen code back in `articulo_buscado` (modal result 1
// when it was opened with `seleccion_modal`). The search is the procedure CONSULTA_ARTICULOS_VTAS with
// up to five words of the search box, every value a bound parameter.

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class OrdenRejilla;
class FilaFiltros;

namespace ui {
class DataGrid;
}

class TFBuscarti : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit TFBuscarti(QWidget *parent = nullptr);
    ~TFBuscarti() override;

    // The statement of a search: one fixed text, every value a parameter. The procedure hands its
    // rows out in the order of the column searched (`orden`), so the statement sorts nothing and
    // the first packet comes as soon as its rows are found; the grid then shows them by
    // description, or by the columns the user clicks, in memory.
    struct Consulta {
        QString sql;
        QStringList nombres;     // the parameters' names, in the procedure's order
        QVariantList valores;    // and their values
        QStringList palabras;    // the five words sent ("%word%", or empty)
        QString orden;           // the order of the rows: CODIGO, DES or REF
    };
    // The five words of a search text: cut at every blank, each one "%" + word + "%" with the word
    // literal (busqueda::literal: "%", "_" and "\" escaped, as the procedure compares with escape
    // '\'), the first five kept, the missing ones empty.
    static QStringList palabras_busqueda(const QString &texto);
    // The order of the rows for a "Buscar por" index: CODIGO for 0, DES for 1 and 2, REF for 3.
    static QString columna_orden(int indice);
    // compone_query: the statement for the screen's current choices.
    Consulta compone_query() const;

    // --- what the user does --------------------------------------------------------------------
    void busque();                 // "&Buscar": builds, runs and focuses the grid
    void actualice();              // F2
    void seleccione();             // Enter / double click in picker mode
    void activar();                // the screen's activation
    bool elimine();                // F3; false when nothing was deleted

    QString codigo_actual() const;
    bool ubique(const QString &codigo);
    bool modo_consulta() const { return consulta_; }
    int resultado_modal() const;

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

    // --- controls ------------------------------------------------------------------------------
    QLineEdit *EdBuscar = nullptr;
    QButtonGroup *RgBuscar = nullptr;        // 0 code, 1 description, 2 additional, 3 bar code
    QCheckBox *CbTodas = nullptr;            // "Traer sólo los artículos con TODAS las palabras"
    QCheckBox *CbFiltros = nullptr;          // "Habilitar filtros"
    QCheckBox *CbInactivos = nullptr;        // "Mostrar inactivos"
    QPushButton *BtBuscar = nullptr;
    QPushButton *BtSalir = nullptr, *BtActualizar = nullptr, *BtSeleccionar = nullptr, *BtRotulos = nullptr,
                *BtPrecios = nullptr, *BtExistencia = nullptr, *BtMovimiento = nullptr, *BtBorrar = nullptr,
                *BtModificar = nullptr, *BtNuevo = nullptr, *BtClientes = nullptr, *BtVentasAnio = nullptr;
    QLabel *LbAyuda = nullptr;
    QFrame *PnProgreso = nullptr;
    QLabel *LbProgreso = nullptr;
    ui::DataGrid *GrArticulos = nullptr;
    FilaFiltros *FiltrosArticulos = nullptr;
    db::ClientDataSet *CArticulos = nullptr;
    OrdenRejilla *OrdenArticulos = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cree_controles();
    void abra(const Consulta &consulta);
    void ejecute_consulta();
    void enfoque_rejilla();
    void enter_rejilla();
    // Writes the current code to the hand-off fields a screen reads and opens it; nothing at all
    // when that screen is not part of the program.
    void abra_con(const QString &clase, const std::function<void(const QString &codigo)> &entrega, bool recordar,
                  bool modal = false);
    void nuevo();
    QString modulo_acceso() const;
    QColor color_fila(int fila) const;

    bool consulta_ = false;          // browse mode
    bool filtrado_ = false;
    bool seleccion_modal_ = false;
    QString codigo_ubicar_;
    QString lista_;
    QColor color_no_vender_;
    bool foco_busqueda_ = false;
    Consulta ultima_;
    bool hayConsulta_ = false;
};

// Opens the item search as a modal picker with `texto` as its first search text; the code chosen,
// or empty.
QString elija_articulo(const QString &texto);
