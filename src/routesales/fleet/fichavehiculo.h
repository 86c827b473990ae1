#pragma once

// What the new and modify vehicle forms share (Tfnvovehiculo, Tfmodvehiculo): one VEHICULOS row edited
// in boxes, with its owner and holder (third parties, their names shown beside), its driver (an active
// third party marked as driver), its type, make, line, body type and insurer chosen from their
// catalogues, which the buttons beside the lists open. The buttons beside the owner and the holder open
// the third parties' picker (so does a double click on either box), the one beside the driver the
// drivers' search; what they pick is taken when the form is active again (destino_tercero says where
// it goes: "A" owner, "T" holder, "C" driver).
//
// A plate that another vehicle has is refused as it is typed ("Ya existe el vehículo con placa ..."),
// an owner that is not an active third party too ("No se encontró el tercero."), a holder as well
// ("Tercero no encontrado."). Saving asks for the plate and the owner.

#include "parties/comunes.h"
#include "platform/ui/screenbase.h"

#include <QList>
#include <QString>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DateBox;
}

class FichaVehiculo : public ui::ScreenBase {
    Q_OBJECT

public:
    ~FichaVehiculo() override;

    // F2: true when the row reached the database.
    bool grabe();
    // Esc: closes, asking first when something was changed.
    void leave() override;
    bool functionKey(int key) override;
    // The boxes differ from the row (or the row holds changes not saved).
    bool cambiado() const;

    QLineEdit *EdPlaca = nullptr, *EdPropietario = nullptr, *EdNomPropietario = nullptr, *EdNumero = nullptr,
              *EdModelo = nullptr, *EdCapacidad = nullptr, *EdPeso = nullptr, *EdRegistro = nullptr,
              *EdTenedor = nullptr, *EdNomTenedor = nullptr, *EdRepotenciado = nullptr, *EdColor = nullptr,
              *EdSerie = nullptr, *EdPoliza = nullptr;
    QComboBox *CbTipo = nullptr, *CbMarca = nullptr, *CbLinea = nullptr, *CbCarroceria = nullptr,
              *CbAseguradora = nullptr, *CbConductor = nullptr;
    ui::DateBox *EdSegContractual = nullptr, *EdSegExtra = nullptr, *EdFecSoat = nullptr;
    QPushButton *BtPropietario = nullptr, *BtTenedor = nullptr, *BtConductor = nullptr, *BtTipo = nullptr,
                *BtMarca = nullptr, *BtLinea = nullptr, *BtCarroceria = nullptr, *BtAseguradora = nullptr;
    QGroupBox *GbSoat = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *TVehiculo = nullptr;
    QString destino_tercero;

protected:
    FichaVehiculo(const QString &nombre, const QString &titulo, QWidget *parent);

    // The catalogues, insurers and active drivers read again (the choices kept).
    void cargue_listas(bool aseguradoras);
    // The boxes show the current row, the names of its owner and holder looked up.
    void muestre();
    bool tome();
    // Back on the form: a third party or driver picked is taken to where destino_tercero says; the lists
    // read again.
    void activar(bool aseguradoras);
    // The row after a save that reached the database.
    virtual void grabado() = 0;
    // The plate the form opened with (the modify form's vehicle); empty in the new form.
    QString placa_original_;

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cree_controles();
    void placa_cambiada();
    void propietario_cambiado();
    void tenedor_cambiado();
    void elija_tercero(const QString &destino, const QString &clase);

    QList<terceros_comun::Enlace> enlaces_;
    QString placa_revisada_, propietario_revisado_, tenedor_revisado_;
    bool cerrando_ = false;
};
