#pragma once

// Tfbuscclie ("Búsqueda de Clientes"): the customers, found by words of their NIT, name, contact or
// code through BUSQUEDA_CLIENTES. As a picker it hands the chosen NIT back in `nit_seleccionado` (only
// active customers are offered); as a browser (opened with `modo_consulta`) it is the hub over one
// customer: new, modify, delete, its receivables, account movements, sales by item, yearly sales and
// loyalty points, each opened by class name when that screen is part of the program.
//
// The words typed are bound parameters of the procedure, never text of the statement.

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class QButtonGroup;
class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class OrdenRejilla;
class FilaFiltros;

namespace ui {
class DataGrid;
}

class Tfbuscclie : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfbuscclie(QWidget *parent = nullptr);
    ~Tfbuscclie() override;

    // The five words of a search text: cut at every blank, each piece "%" + piece + "%" (what the user
    // typed found literally: "%", "_" and "\" escaped), the pieces after the fifth dropped, and empty
    // words up to five. An empty text gives five empty words.
    static QStringList palabras(const QString &texto);

    // A search as it is sent: the statement and its values by name, in the procedure's order.
    struct Consulta {
        QString sql;
        QStringList nombres;
        QVariantList valores;
        QVariant valor(const QString &nombre) const { return valores.value(nombres.indexOf(nombre)); }
    };
    // `columna`: the "Buscar en:" index (0 NIT, 1 name, 2 contact, 3 code). In picker mode (not
    // `consulta`) only active customers are listed.
    static Consulta compone(bool inactivos, int sucursal, const QString &texto, bool todas, int columna, bool consulta);

    void busque();
    void activar();
    void seleccione();
    void modifique();     // F4
    void nuevo();         // F5
    bool elimine();       // F3
    void ventas_articulo();   // F6
    void puntos();        // F7
    void cartera();       // F8
    void movimiento();    // F9
    void ventas_anio();   // F11
    QString nit_actual() const;
    bool modo_consulta() const { return consulta_; }
    const Consulta &ultima() const { return ultima_; }

    bool functionKey(int key) override;

    QLineEdit *EdBuscar = nullptr;
    QButtonGroup *RgBuscar = nullptr;
    QCheckBox *CbTodas = nullptr, *CbInactivos = nullptr, *CbFiltros = nullptr;
    QPushButton *BtBuscar = nullptr;
    QPushButton *BtEliminar = nullptr, *BtModificar = nullptr, *BtNuevo = nullptr, *BtVentasArticulo = nullptr,
                *BtPuntos = nullptr, *BtCartera = nullptr, *BtMovimiento = nullptr, *BtVentasAnio = nullptr,
                *BtSeleccionar = nullptr, *BtSalir = nullptr;
    ui::DataGrid *GrClientes = nullptr;
    FilaFiltros *FiltrosClientes = nullptr;
    OrdenRejilla *OrdenClientes = nullptr;
    db::ClientDataSet *CClientes = nullptr;

private:
    void cree_controles();
    bool abra(const Consulta &consulta);
    void enfoque_lista();
    bool ubique(const QString &nit);
    void abra_con_nit(const QString &clase, bool consulta);

    bool consulta_ = false;
    bool seleccion_modal_ = false;
    bool primera_ = true;
    QString pendiente_;
    Consulta ultima_;
};
