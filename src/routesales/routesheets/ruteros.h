#pragma once

// Tfruteros ("Rutero"): the route sheet on the family's document screen, in its two modes, chosen by
// the hand-off slot fdmfact->id_rutero: "0" a new sheet (only callers outside the program ask for one),
// an id the sheet's consultation (the crossings of type 37, the route sheet search).
//
// Header, besides the family's prefix, number and date: the vehicle (F7 or its button: "Tfvehiculos";
// the vehicle's driver and capacity come with it), the insurer, the driver (F6: "Tfbusconductor") and
// his name, the route ("Ruta:", with the routes' screen "Tfrutas") or, with FACTURACION / RUTERO "TRAER
// AUTOMATICAMENTE FACTURAS DEL DISTRITO ASIGNADO" = "SI", the district ("Distrito:"), the channel, the
// departure hour and two assistants (F5: the third parties' picker "Tfterceros"). A consulted sheet
// shows "Confirmado" and "Cerrado": ticked and saved, the sheet is confirmed or closed.
//
// Lines: an invoice by prefix and number (a number shorter than six digits is completed with zeros),
// looked up in RUTERO_FACTURA; the invoice twice on the sheet, or one the database does not offer, is
// refused. F8 (and a double click) opens the invoice picker "Tffactrutero"; "Traer facturas" loads the
// district's invoices of the sheet's date, or opens the picker in route mode. New lines after the first
// save only with FACTURACION / RUTERO "PERMITIR AGREGAR FACTURAS DESPUES DE GRABAR POR PRIMERA VEZ EL
// RUTERO" = "SI". F2 is the family's save (the id and the number given by the database), after the
// sheet's checks; a confirmed sheet only prints ("F2: Imprimir", "F4: Aseguradora").

#include "documents/pantalladocumento.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;

class Tfruteros : public TPantallaDocumento {
    Q_OBJECT

public:
    explicit Tfruteros(QWidget *parent = nullptr);
    ~Tfruteros() override;

    // The mode the hand-off slot asks for ("0": a new sheet, the slot then cleared).
    static Modo modo_rutero();

    bool modo_distrito() const { return modo_distrito_; }
    bool permite_agregar_facturas() const { return permite_agregar_; }
    // The last line number used.
    int ultimo_item() { return contador_lineas(); }

    void abra_facturas();     // F8: the invoice picker
    void traiga_facturas();   // "Traer facturas"
    void imprima_rutero(bool valorizado);
    // A line for the invoice `prefijo` `numero`, as the picker and the loads give it: false when it
    // could not be added (not allowed, or not found: the load stops); an invoice already on the sheet
    // is told and passed over (true).
    bool agregue_factura(const QString &prefijo, const QString &numero);

    QLineEdit *EdVehiculo = nullptr, *EdConductor = nullptr, *EdNomConductor = nullptr;
    QLineEdit *EdAuxiliar1 = nullptr, *EdNomAuxiliar1 = nullptr, *EdAuxiliar2 = nullptr, *EdNomAuxiliar2 = nullptr;
    QComboBox *CbAseguradora = nullptr, *CbRuta = nullptr, *CbDistrito = nullptr, *CbCanal = nullptr;
    QTimeEdit *EdHora = nullptr;
    QLabel *LbRuta = nullptr, *LbCapacidad = nullptr;
    QCheckBox *CkConfirmado = nullptr, *CkCerrado = nullptr;
    QToolButton *BtVehiculo = nullptr, *BtConductor = nullptr, *BtRutas = nullptr;
    QPushButton *BtTraer = nullptr, *BtAseguradoraImp = nullptr;

protected:
    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    // The line's invoice is still offered to the sheet when the line is posted (another user's sheet
    // may have taken it meanwhile).
    bool acepte_linea(db::ClientDataSet &ds) override;
    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    bool tecla_propia(int key) override;
    void activacion_propia() override;
    QString texto_pie() const override;
    bool verifique_lineas() override;
    void antes_de_escribir() override;
    // Written again from the consultation: what may change as the sheet now stands.
    void documento_regrabado(bool confirmado) override;
    // A double click on the vehicle, the driver or an assistant opens its picker.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cree_encabezado();
    // Consultation: editable while live and not confirmed; the buttons of the sheet's state.
    void muestre_estado();
    void lea_listas();
    void vehiculo_cambiado();
    void conductor_cambiado();
    void auxiliar_cambiado(QLineEdit *codigo, QLineEdit *nombre);
    void abra_tercero(QChar destino);
    void resultado_facturas(int resultado);
    // The invoice typed on the current line (prefix and number): its data, or refused (told).
    bool tome_factura(const QString &prefijo, QString &numero);
    // Every line removed after `pregunta` (No: false); `reinicia` numbers the next line 1 again.
    bool quite_facturas(const QString &pregunta, bool reinicia);
    int rutero_actual() const;

    bool modo_distrito_ = false;
    bool permite_agregar_ = true;
    QChar destino_tercero_;
};
