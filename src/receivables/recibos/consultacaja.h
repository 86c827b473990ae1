#pragma once

// TConsultaCaja: what the consultations of the cash documents share over the family's consultation of a
// kind only consulted here (TConsultaDocumento): a cash receipt (Tfconsrecicaja, type 61), a collector's
// provisional receipt (Tfconsreciprov, type 65) and a disbursement (Tfconsegresos, type 62).
//   - "Caja:" the cash box's name and "Recibido de:" the third party (its NIT beside its name);
//   - the grid "Forma de pago" of the payment lines (the payment form by its name) with their sum (the
//     kind may name it otherwise: a disbursement shows its accounting lines there);
//   - the figures' panel under it, which the kind fills;
//   - the panel "Pago de Cliente" with the collector's name and the documents the payment paid (the
//     family's lines, their amounts summed under them), shown by the button "Ver pago" only for a third
//     party that is a customer (Tfdmter::valide_solocliente "S"; a disbursement: "Pago cuenta por
//     pagar ", no collector, for a supplier, Tfdmter::valide_proveedor), hidden again by "F2: Continuar"
//     and "ESC:Cancelar" (F2 and Esc while it is open, the screen's panel mode);
//   - the panels' buttons are reached with Tab as well as by a click (Space presses them); a panel the
//     kind marks (cierre_al_salir) closes as soon as the focus goes elsewhere on the screen;
//   - F7 and F8 do nothing on these screens (their buttons act), nor Shift, Alt or Ctrl with a function
//     key.
// A user of a branch may have the cash box and the collector shown by name only when they are its
// branch's or every branch's (ColumnasCaja::filtro_sucursal: the provisional receipt's lists).

#include "documents/consultadocumento.h"

#include "platform/db/decimal.h"
#include "platform/ui/datagrid.h"

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace documentos {
struct Definicion;
}
namespace ui {
class GridFooter;
}

class TConsultaCaja : public TConsultaDocumento {
    Q_OBJECT

public:
    // The kind's columns the shared part reads (fixed text).
    struct ColumnasCaja {
        const char *cobrador;       // COBR_COD of a receipt, VEND_COD of a provisional receipt
        bool filtro_sucursal;       // the cash box and the collector named only within the user's branch
        // The figures both show: the total received, the discount and the three withholdings.
        const char *total, *descuento, *rtfte, *rtiva, *rtica;
        // The payment lines (def.filas_consulta[0]), in the order the grid shows them.
        QList<ColumnaFilas> pagos;
        // The paid documents' amounts summed under their columns.
        QStringList sumas_detalle;
        // The words of the screen where the kinds differ.
        QString titulo_pagos = QStringLiteral("Forma de pago");
        QString titulo_total = QStringLiteral("Total recibido:");
        QString titulo_lineas = QStringLiteral("Pago de Cliente");
        QString aceptar_lineas = QStringLiteral("F2: Continuar");
        QString cancelar_lineas = QStringLiteral("ESC:Cancelar");
        // "Ver pago" for a supplier (the documents paid are payables) instead of a customer.
        bool lineas_de_proveedor = false;
    };

    TConsultaCaja(const documentos::Definicion &def, const ColumnasCaja &columnas, QWidget *parent = nullptr);
    ~TConsultaCaja() override;

    QLineEdit *EdCaja = nullptr;        // "Caja:"
    QLineEdit *EdNitTercero = nullptr;  // the NIT beside "Recibido de:"
    QGroupBox *GbPagos = nullptr;       // "Forma de pago"
    ui::DataGrid *GrPagos = nullptr;
    ui::GridFooter *PiePagos = nullptr;
    QFrame *PnTotales = nullptr;        // the document's figures
    QLabel *LbTotal = nullptr, *LbDescuento = nullptr, *LbRetFuente = nullptr, *LbRetIva = nullptr, *LbRetIca = nullptr;
    QGroupBox *PnPagoCliente = nullptr; // "Pago de Cliente": the collector and the paid documents
    QLineEdit *EdCobrador = nullptr;    // "Cobrador:" (null for a kind without collector)
    ui::GridFooter *PieDetalle = nullptr;
    QPushButton *BtVerPago = nullptr;   // "Ver pago"

    // A panel of the screen holds the focus (the panel mode): F2 and Esc close it.
    bool modo_panel() const { return panel_en_uso() != nullptr; }
    // "Ver pago": the customer-payment panel, when the button is alive.
    void ver_pago();

protected:
    // The shared boxes, grids, panel and button; called by the kind's constructor first.
    void cree_caja();
    // The figures' grid, for the kind's figures (cifra_en): rows 0 to 2 of its columns 0 and 1 are the
    // shared figures' but (2, 0).
    QGridLayout *rejilla_totales() const { return totales_; }
    // A panel of the kind's own that shows its grid in the place of the payments and figures; opened by
    // abra_panel_caja.
    QGroupBox *panel_caja(const QString &nombre, const QString &titulo, const QString &aceptar, const QString &cancelar);
    void abra_panel_caja(QGroupBox *panel, ui::DataGrid *rejilla);
    // A panel of the kind's own (panel_caja, no cancel button) holding the grid of def.filas_consulta[i]
    // (rejilla_filas, named `rejilla`) with its footer of sums under it.
    struct PanelFilas {
        QGroupBox *panel;
        ui::DataGrid *rejilla;
        ui::GridFooter *pie;
    };
    PanelFilas panel_filas(const QString &nombre, const QString &titulo, const QString &aceptar, int i, const char *rejilla,
                           const QList<ColumnaFilas> &columnas);
    // The captions of the paid documents' columns (the family's lines) and the columns hidden.
    void titule_lineas(const QList<ColumnaFilas> &titulos, const QList<const char *> &ocultos);
    // The names a code column of a grid shows: the (code, name) rows of a fixed statement.
    static QList<ui::DataGrid::ListItem> nombres(const char *sql);
    // A panel that closes when the focus leaves it for another widget of the screen.
    void cierre_al_salir(QGroupBox *panel);
    // The payment forms by their names in the payments' grid.
    void lea_configuracion() override;
    void muestre_encabezado_propio() override;
    bool tecla_propia(int key) override;
    bool atajo_propio(int key, Qt::KeyboardModifiers modificadores) override;
    void panel_cambiado(QGroupBox *panel) override;

private:
    ColumnasCaja columnas_;
    QGridLayout *totales_ = nullptr;
    QList<QGroupBox *> cierran_al_salir_;
    QMetaObject::Connection foco_;   // the application's focus changes, while a panel closes on leaving
    bool abriendo_ = false;
    void foco_cambiado(QWidget *nuevo);
};
