#pragma once

// TFNuevoarti ("Nuevo artículo "): the new-item card. One ARTICULO row after another: the code
// proposed by the coding scheme of the configuration (INVENTARIO/ARTICULOS "CODIFICAR CON NUMERACION
// CONSECUTIVA"), the defaults of a new item, the check that the code is free, the save (F2) with the
// first copy of the item to the other companies when item changes are replicated at once, and the
// sub-tables of the item (units, bar codes, prices, additional data, accounts, composition,
// equivalences), each saved first. Optionally it asks for the item's first supplier.
//
// Coding schemes (docs/maestro_articulos.md tells them whole):
//   "SI"           the highest code of the catalogue plus one, six digits at least, on every new row;
//   "MARCA", "GRUPO-MARCA", "FAMILIA", "GRUPO", "SUBGRUPO"
//                  the classification codes followed by a running number of N digits (INVENTARIO/
//                  ARTICULOS "NUMERO DE CARACTERES DEL CODIGO CONSECUTIVO AUTOMATICO"), proposed when
//                  the brand, family, group or sub-group is chosen;
//   anything else  the user types the code.
// Codes beginning with "." never take part.

#include "items/fichamaestra.h"

#include <functional>

class QFrame;

class TFNuevoarti : public FichaMaestraArticulo {
    Q_OBJECT

public:
    explicit TFNuevoarti(QWidget *parent = nullptr);
    ~TFNuevoarti() override;

    // What a proposal came to: the code, and the message to show when the highest code of the
    // compared items does not end in a number.
    struct Propuesta {
        QString codigo;
        bool alfanumerico = false;
    };
    // The code the scheme proposes for the classification given (empty codes where unused). Reads
    // the database; shows nothing.
    Propuesta proponga(const QString &esquema, int ancho, const QString &familia, const QString &grupo,
                       const QString &subgrupo, const QString &marca) const;

    // Saves the row (code, description and family required); true when it reached the database.
    bool grabe_articulo();
    // F2: the sub-screens the configuration obliges, the save, the copy, then the next item or the
    // supplier panel.
    void grabe();
    // Starts a new item row with its defaults and proposed code.
    void nueva_fila();

    bool functionKey(int key) override;
    void leave() override;

    // The supplier panel.
    bool panel_proveedor_visible() const;
    void grabe_proveedor();

    // The supplier area installs these: the name of a supplier (empty when the NIT names none) and the
    // NIT chosen in the picker of suppliers after it closed. Until then the name is read here and the
    // picker button stays disabled.
    static std::function<QString(const QString &nit)> nombre_proveedor;
    static std::function<QString()> elija_proveedor;

    QString esquema() const { return esquema_; }
    int ancho() const { return ancho_; }

    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr, *BtUnidades = nullptr, *BtBarras = nullptr,
                *BtPrecios = nullptr, *BtAdicionales = nullptr, *BtContabilidad = nullptr, *BtEnsamble = nullptr,
                *BtEquivalencia = nullptr;
    // The supplier panel.
    QFrame *PnProveedor = nullptr;
    QLineEdit *EdNit = nullptr, *EdNombreProveedor = nullptr, *EdRefProveedor = nullptr, *EdCosto = nullptr;
    QPushButton *BtBuscarProveedor = nullptr, *BtGrabarProveedor = nullptr;
    db::ClientDataSet *TProveedor = nullptr;

protected:
    void lista_cambiada(Lista lista) override;

private:
    void cree_panel_proveedor();
    void activar();
    // Saves, then opens the sub-screen; `visita` is the mark of an obliged screen.
    void sub_pantalla(const QString &clase, bool *visita = nullptr);
    void proponga_clasificacion(Lista lista);
    void ponga_codigo(const Propuesta &p);
    bool codigo_libre(const QString &codigo) const;
    void revise_codigo();
    void inicie_proveedor();
    void oculte_proveedor();
    void muestre_nombre_proveedor();

    QString esquema_;
    int ancho_ = 0;
    bool obliga_unidades_ = false, obliga_barras_ = false, obliga_precios_ = false;
    bool visito_unidades_ = false, visito_barras_ = false, visito_precios_ = false;
    QString ultimo_codigo_;
    QString codigo_revisado_;
};
