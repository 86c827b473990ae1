#pragma once

// Tfterceros ("Busqueda de Terceros"): the register of third parties. Opened from the main menu it
// browses every third party (inactive ones in red) and starts the new, modify and delete operations;
// opened from a document or master-data screen it is the picker, which lists only active third
// parties and hands the chosen NIT and name back in `nit_seleccionado` and `nombre_seleccionado` of
// the third parties data module (modal result 1 when it was opened with `seleccion_modal`).
//
// The list is TERCEROS searched by NIT, name or contact: the column comes from a fixed table and the
// text the user typed is always a bound parameter, so quotes and any other character are only text.

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

#include <QColor>
#include <QStringList>
#include <QVariantList>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class OrdenRejilla;
class FilaFiltros;

namespace ui {
class DataGrid;
}

class Tfterceros : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfterceros(QWidget *parent = nullptr);
    ~Tfterceros() override;

    // A statement of the list: the text and its named parameters with their values.
    struct Consulta {
        QString sql;
        QStringList nombres;
        QVariantList valores;
    };
    // The statement of a search for the screen's current choices ("&Buscar"); `inicial` is the name
    // condition the screen was opened with (empty for none), which stays for the life of the screen.
    static Consulta compone_busqueda(const QString &inicial, bool soloActivos, int columna, const QString &texto,
                                     bool cualquierPosicion);
    // The statement the screen opens with.
    static Consulta compone_inicial(const QString &inicial, bool soloActivos);

    void busque();          // "&Buscar", or Enter in the search box
    void activar();         // every activation after the first reloads the list
    void seleccione();      // picker mode: hands the current row back and closes
    void modifique();       // F4
    void nuevo();           // F5
    bool elimine();         // F3
    QString nit_actual() const;
    QString nombre_actual() const;
    bool modo_consulta() const { return consulta_; }
    int resultado_modal() const;

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

    QLineEdit *EdBuscar = nullptr;
    QButtonGroup *RgBuscar = nullptr;           // 0 "&NIT", 1 "No&mbre", 2 "Con&tacto"
    QCheckBox *CbCualquierPosicion = nullptr;   // "Buscar e&n cualquier posición"
    QCheckBox *CbFiltros = nullptr;             // "Habilitar filtros"
    QPushButton *BtBuscar = nullptr;
    QLabel *LbAyuda = nullptr;
    QPushButton *BtNuevo = nullptr, *BtModificar = nullptr, *BtEliminar = nullptr, *BtSeleccionar = nullptr,
                *BtSalir = nullptr;
    ui::DataGrid *GrTerceros = nullptr;
    FilaFiltros *FiltrosTerceros = nullptr;
    db::ClientDataSet *CTerceros = nullptr;
    OrdenRejilla *OrdenTerceros = nullptr;

private:
    void cree_controles();
    void abra(const Consulta &consulta);
    void enfoque_lista();
    void enter_lista();
    bool ubique(const QString &nit);
    QString modulo_acceso() const;
    QString valor_actual(const char *campo) const;
    QColor color_fila(int fila) const;

    bool consulta_ = false;         // browse mode
    bool seleccion_modal_ = false;
    bool solo_lectura_ = false;
    bool primera_ = true;
    QString inicial_;               // the search text the screen was opened with
    Consulta ultima_;
};
