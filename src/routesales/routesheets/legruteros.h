#pragma once

// Tflegruteros ("Legalización Rutero"): a confirmed route sheet settled when the vehicle comes back.
// For every invoice the sheet carried: what the customer returned ("Devolución"), what was collected
// and how ("Recibo de caja": payment forms, discount, excess, withholdings); besides them the goods
// sold on the road to other customers ("Reventa"), the collections of invoices the sheet did not carry
// ("Otros recaudos") and the route's expenses. The summary shows sales, returns, collections and the
// net to receive; "F5:Calcular" (and every save of an open sheet) works out the commission bases and
// commissions of the seller and the deliverer (ruteros::calcule_comisiones). F2 writes the whole sheet
// in one transaction and prints the valued sheet. docs/ruteo.md, "The legalisation".
//
// Opened by the route sheet search in its legalisation mode with the sheet's id in fdmfact->id_rutero;
// the family's consultation of the route sheet, editable while the sheet is live, confirmed and not
// closed (the database keeps the same condition: derechos.conf).

#include "documents/pantalladocumento.h"
#include "routesales/routesheets/comisionesrutero.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;

namespace ui {
class DataGrid;
}

namespace ruteros {

// The legalisation's definition: the route sheet's, open while the sheet is not closed.
const documentos::Definicion &definicion_legalizacion();

}  // namespace ruteros

class Tflegruteros : public TPantallaDocumento {
    Q_OBJECT

public:
    explicit Tflegruteros(QWidget *parent = nullptr);
    ~Tflegruteros() override;

    enum class Panel { Ninguno, Devolucion, Recibo, Reventa, Otros };
    Panel panel_abierto() const;

    // The panels, as their double clicks and buttons open them (each on the current invoice).
    void abra_devolucion();
    void abra_recibo();
    void abra_reventa();
    void abra_otros();
    void calcule();          // "F5:Calcular"
    void actualice_resumen(bool con_abonos = true);

    // Header boxes.
    QLineEdit *EdVehiculo = nullptr, *EdConductor = nullptr, *EdNomConductor = nullptr;
    QLineEdit *EdAuxiliar1 = nullptr, *EdNomAuxiliar1 = nullptr, *EdAuxiliar2 = nullptr, *EdNomAuxiliar2 = nullptr;
    QLineEdit *EdZona = nullptr, *EdHoraSalida = nullptr;
    QComboBox *CbRuta = nullptr, *CbPrefDev = nullptr, *CbPrefRdc = nullptr, *CbCaja = nullptr, *CbBodegaLeg = nullptr;
    QTimeEdit *EdHoraLeg = nullptr;
    QCheckBox *CkCerrado = nullptr;
    QLabel *LbRuta = nullptr, *LbHoraMax = nullptr;
    QToolButton *BtRutas = nullptr;
    QPushButton *BtReventa = nullptr, *BtRecaudos = nullptr, *BtCalcular = nullptr;

    // Summary and commissions.
    QLineEdit *EdVenta = nullptr, *EdReventa = nullptr, *EdVentaNeta = nullptr, *EdDevTotal = nullptr, *EdRecibido = nullptr,
              *EdCartera = nullptr, *EdOtrosRecaudos = nullptr, *EdGastos = nullptr, *EdNeto = nullptr;
    QLineEdit *EdBaseG = nullptr, *EdBaseGr = nullptr, *EdComVnd = nullptr, *EdComVndGr = nullptr, *EdComEnt = nullptr,
              *EdComEntGr = nullptr, *EdMontoVnd = nullptr, *EdMontoVndGr = nullptr, *EdMontoEnt = nullptr, *EdMontoEntGr = nullptr,
              *EdTotalVnd = nullptr, *EdTotalEnt = nullptr, *EdDev = nullptr, *EdPd = nullptr, *EdDevGr = nullptr, *EdPg = nullptr,
              *EdVendedor = nullptr, *EdEntregador = nullptr;
    QGroupBox *PnTotales = nullptr, *PnComision = nullptr;

    // The panels.
    QGroupBox *PnDevolucion = nullptr, *PnRecibo = nullptr, *PnReventa = nullptr, *PnOtros = nullptr;
    QLabel *LbFacturaDev = nullptr, *LbClienteDev = nullptr, *LbFacturaRec = nullptr, *LbClienteRec = nullptr,
           *LbClienteReventa = nullptr, *LbArticuloReventa = nullptr, *LbClienteOtros = nullptr;
    QLineEdit *EdAbono = nullptr, *EdExedente = nullptr, *EdDescuento = nullptr, *EdRtica = nullptr, *EdRtiva = nullptr,
              *EdRtfte = nullptr;
    ui::DataGrid *GrDevolucion = nullptr, *GrRecibo = nullptr, *GrReventa = nullptr, *GrOtros = nullptr;
    db::ClientDataSet *CDevolucion = nullptr, *CRecibo = nullptr, *CReventa = nullptr, *COtros = nullptr;

    // The configuration read at opening.
    bool pregunta_comision() const { return pregunta_comision_; }

protected:
    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    bool tecla_propia(int key) override;
    void activacion_propia() override;
    QString texto_pie() const override;
    bool verifique_lineas() override;
    void documento_regrabado(bool confirmado) override;
    void linea_actual_propia() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool acepte_panel_propio(QGroupBox *panel) override;
    void cancele_panel_propio(QGroupBox *panel) override;
    void panel_cambiado(QGroupBox *panel) override;

private:
    void cree_encabezado();
    void cree_resumen();
    void cree_paneles();
    void cree_conjuntos();
    void lea_listas();
    void abra_legalizacion();
    void revise_hora();
    void muestre_comisiones();
    void abra_tercero(QChar destino);
    void vehiculo_cambiado(const QString &placa);
    void conductor_cambiado(const QString &nit);
    void auxiliar_cambiado(QLineEdit *codigo, QLineEdit *nombre, const QString &nit);

    // Returns.
    void proponga_devolucion();
    void cantidad_devuelta_cambiada();
    // Receipt.
    db::Decimal saldo_factura(const QDate &fecha);
    void recibido_de_nuevo();
    void nuevo_pago(db::ClientDataSet &ds);
    // Resale.
    void nueva_reventa(db::ClientDataSet &ds);
    void cliente_reventa(const QString &nit);
    void articulo_reventa(const QString &codigo);
    void montos_reventa();
    // Other collections.
    void nuevo_recaudo(db::ClientDataSet &ds);
    void factura_recaudo(const QString &texto);

    db::Decimal campo(db::ClientDataSet *ds, const QString &nombre) const;
    db::Decimal caja_decimal(const QLineEdit *caja) const;
    void ponga_decimal(QLineEdit *caja, const db::Decimal &valor) const;
    db::Decimal suma_detalle(const QString &campo) const;
    bool prefijo_iva_incluido(const QString &tabla_tipo, const QString &prefijo) const;

    QChar destino_tercero_;
    bool pregunta_comision_ = false, modo_distrito_ = false, validar_hora_ = false, redondear_ = false, consumo_en_base_ = false;
    int minutos_espera_ = 0, multiplo_ = 0;
    QString accion_cartera_;
    int contador_reventa_ = 0, contador_otros_ = 0;
    QString lista_precios_;
    // Resale prefixes: code -> (prices include VAT, credit resolution).
    struct PrefijoReventa {
        bool iva_incluido = true;
        bool contado = false;
    };
    QHash<QString, PrefijoReventa> prefijos_reventa_;
    QStringList orden_prefijos_reventa_;
    QVariant primer_ptvt_, primer_vendedor_;
    bool cambiando_ = false;   // a change made by the screen itself, not typed
    db::Decimal saldo_recibo_;
    // The commission percentages (seller general and group, deliverer general and group) and the bases
    // as the screen holds them: proposed at opening, changed by the user and the calculation, written
    // into the sheet at the save.
    db::Decimal pct_[4];
    db::Decimal base_g_, base_gr_;
};
