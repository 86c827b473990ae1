#pragma once

// The commitments agreed with a supplier. Tfbusccomproprv ("Busqueda de compromisos proveedor") lists
// those of one supplier (the fulfilled ones on request) and registers, shows, deletes, marks
// fulfilled and prints them; Tfcompromisoprov ("Nuevo Compromiso") registers one, or shows one
// already registered without letting it change.
//
// A commitment is due on COPR_FECHA and reminded on COPR_RECORDAR (the day after the due date unless
// the user says otherwise); it goes from not fulfilled ("N") to fulfilled ("S") and never back.
// Deleting, marking fulfilled and registering ask for the right to the supplier's commitments.

#include "platform/db/clientdataset.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/ui/screenbase.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class OrdenRejilla;
class FilaFiltros;

namespace ui {
class DataGrid;
}

class Tfbusccomproprv : public ui::ScreenBase {
    Q_OBJECT
public:
    explicit Tfbusccomproprv(QWidget *parent = nullptr);
    ~Tfbusccomproprv() override;

    void recargue();
    void nuevo();        // F5
    void consulte();     // F4
    bool elimine();      // F3
    bool cumpla();       // F7
    void muestre_rangos();   // "F9:&Reporte"
    void oculte_rangos();    // "Cancelar"
    bool imprima();          // "Imprimir": false when nothing was printed
    QString nit() const { return nit_; }
    int id_actual() const;
    QString valor_actual(const char *campo) const;

    bool functionKey(int key) override;

    using Vista = std::function<void(print::ReportJob &job, std::shared_ptr<const print::Pages> paginas)>;
    static void setVistaPrevia(Vista vista);

    QCheckBox *CbCumplidos = nullptr, *CbFiltros = nullptr;
    ui::DataGrid *DgCompromisos = nullptr;
    db::ClientDataSet *CCompromisos = nullptr;
    OrdenRejilla *OrdenCompromisos = nullptr;
    FilaFiltros *FiltrosCompromisos = nullptr;
    QPushButton *BtNuevo = nullptr, *BtConsultar = nullptr, *BtEliminar = nullptr, *BtCumplido = nullptr,
                *BtReporte = nullptr, *BtSalir = nullptr;
    // "Rangos del reporte"
    QGroupBox *PnRangos = nullptr;
    QLineEdit *EdNitInicial = nullptr, *EdNitFinal = nullptr;
    QDateEdit *EdFechaInicial = nullptr, *EdFechaFinal = nullptr;
    QCheckBox *CbRangoCumplidos = nullptr;
    QPushButton *BtImprimir = nullptr, *BtCancelarRangos = nullptr;

private:
    void activar();
    void actualice_botones();
    bool puede_cambiar();

    QString nit_;
};

class Tfcompromisoprov : public ui::ScreenBase {
    Q_OBJECT
public:
    explicit Tfcompromisoprov(QWidget *parent = nullptr);
    ~Tfcompromisoprov() override;

    bool grabe();   // F2
    void fecha_cambiada();
    void proveedor_cambiado();
    bool functionKey(int key) override;
    void leave() override;
    bool encontrado() const { return encontrado_; }

    QLineEdit *EdProveedor = nullptr, *EdNombre = nullptr, *EdEncargado = nullptr;
    QPushButton *BtProveedor = nullptr;
    QDateEdit *EdFecha = nullptr, *EdRecordar = nullptr;
    QPlainTextEdit *EdAsunto = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *CCompromiso = nullptr;

private:
    void activar();
    void busque_proveedor(const QString &texto);

    bool nuevo_ = true;
    bool encontrado_ = true;
    bool avisado_ = false;
    QDate fecha_revisada_;
};
