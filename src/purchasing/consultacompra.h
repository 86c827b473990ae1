#pragma once

// TConsultaCompra: what the consultations of the purchasing module's documents (a purchase invoice, a
// supplier remission, a purchase return) share over the family's consultation of a kind only consulted
// here (TConsultaDocumento): the supplier's NIT and name, the project, the taxes-included and simplified
// marks, the totals (discount, additional value, VAT, extra value, total, "Suma Mercancía:" as the lines'
// total less their VAT) and, for a kind with withholdings, the four withholdings and "Neto a pagar:"
// (the total less them); the promotion levy and the slaughter tax (shown while COMPRAS / FACTURAS "CUENTA
// CONTABLE PARA IMPUESTO AL DEGUELLO DE GANADO" names an account); the line panel (F5, hidden again by F2
// and when it loses the focus) and the lines' lot and expiry columns (COMPRAS / DOCUMENTOS "MOSTRAR
// COLUMNA DE LOTE POR ITEM"), the warehouse column by COMPRAS / DOCUMENTOS "PERMITIR CAMBIAR BODEGA POR
// ITEM" (the definitions' module), and the short description under the lines where the company shows it.
// A kind's definition says the rest: posting through Tfdmcmp, print, copy letter, access option.

#include "documents/consultadocumento.h"

#include "platform/db/decimal.h"

#include <QList>
#include <QString>

class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace documentos {
struct Definicion;
}

class TConsultaCompra : public TConsultaDocumento {
    Q_OBJECT

public:
    // The header and line columns the shared boxes read (null: the kind has none).
    struct ColumnasCompra {
        const char *negocio;                    // FACO_NEGOCIO
        const char *imptos, *simplificado;      // "S"/"N"
        const char *dto_porc, *dto_monto, *adicional, *iva, *extra, *total;
        // The withholdings, rate and amount (null: the kind has none, and no net amount).
        const char *rtfte_porc, *rtfte, *rtiva_porc, *rtiva, *rtica_porc, *rtica, *rtcree_porc, *rtcree;
        const char *fomento, *deguello;
        const char *deguello_titulo;            // "Imp deguello:"
        const char *consumo_linea;              // FCDE_CONSUMO: the footer's consumption tax
        const char *lote_linea, *vence_linea;   // the grid's lot and expiry columns (null: none)
        bool lote_siempre;                      // the lot column shows whatever the setting says
        const char *descripcion_linea;          // FCDE_DESC, under the lines for the current line
        // The short description takes its place where the company shows it (FACTURACION / ARTICULOS
        // "USAR DESCRIPCION CORTA ..."): the remission's, the return's and the order's; not the invoice's.
        bool descripcion_corta;
        // The withholdings shown and "Neto a pagar:" left empty (an order: nothing is paid on it yet).
        bool neto_vacio = false;
    };

    TConsultaCompra(const documentos::Definicion &def, const ColumnasCompra &columnas, QWidget *parent = nullptr);
    ~TConsultaCompra() override;

    // Header boxes every purchase document shows (besides the supplier, EdNit and EdProveedor).
    QLineEdit *EdNegocio = nullptr;      // "Proyecto:"
    QCheckBox *ChImpuestos = nullptr;    // "Imptos incluídos"
    QCheckBox *ChSimplificado = nullptr; // "Simplificado"
    // The current line's short description, in place of the description under the lines where the
    // company shows it (FACTURACION / ARTICULOS "USAR DESCRIPCION CORTA ..."); hidden otherwise.
    QLineEdit *EdDescCorta = nullptr;

    // The totals.
    QLabel *LbDescuento = nullptr, *LbAdicional = nullptr, *LbIva = nullptr, *LbExtra = nullptr, *LbTotal = nullptr,
           *LbSumaMercancia = nullptr, *LbRetFuente = nullptr, *LbRetIva = nullptr, *LbRetIca = nullptr, *LbRetCree = nullptr,
           *LbNeto = nullptr, *LbFomento = nullptr, *LbDeguello = nullptr;
    QWidget *FiDeguello = nullptr;   // the slaughter tax with its caption

    // The figures as worked out.
    db::Decimal suma_mercancia() const { return suma_mercancia_; }
    db::Decimal neto() const { return neto_; }

protected:
    // The shared header boxes at rows 3 and 4 of the header (the kind's own go beside them and below),
    // the totals and the line panel with the given lines (its labels answered in that order); called by
    // the kind's constructor first.
    QList<QLabel *> cree_compra(const QList<DatoLinea> &panel);
    // The totals' grid, for the kind's own figures (columns 6 and on are free).
    QGridLayout *rejilla_totales() const { return totales_; }
    void lea_configuracion() override;
    void configure_campos() override;
    void muestre_encabezado_propio() override;
    void linea_actual_propia() override;
    QString texto_pie() const override;
    // The short description shown under the lines in place of the description.
    bool descripcion_corta() const { return descripcion_corta_; }
    // A box of the kind: a read-only text named `nombre` at (fila, columna) of the header with its caption.
    QLineEdit *caja_compra(const char *nombre, int fila, int columna, const QString &titulo);

private:
    ColumnasCompra columnas_;
    QGridLayout *totales_ = nullptr;
    bool lote_ = false, descripcion_corta_ = false;
    QString cuenta_deguello_;
    db::Decimal suma_mercancia_, neto_;
};
