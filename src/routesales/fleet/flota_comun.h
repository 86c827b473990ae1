#pragma once

// What the fleet's screens share (vehicles and their catalogues, drivers, delivery routes): the right
// that creates and deletes drivers and vehicles, the boxes of dates and lists bound to a column, the
// lists read from a fixed statement, and the two-column catalogues of the vehicle form.

#include "parties/comunes.h"
#include "shell/pantallamaestra.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QComboBox;
class QPushButton;
class QWidget;

namespace ui {
class DataGrid;
class DateBox;
}

namespace db {
class ClientDataSet;
}

namespace flota {

inline const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
inline const QString kFacturacion = QStringLiteral("FACTURACION");
inline const QString kTransporte = QStringLiteral("TRANSPORTE");
// The option of FACTURACION that creates and deletes drivers and vehicles.
inline constexpr int kOpcionFlota = 147;

// FACTURACION 147 (administrators always hold it).
bool acceso_flota();
// TRANSPORTE 0: saving a driver's card.
bool acceso_transporte();

// What a date box shows as "no date".
inline const QDate kSinFecha(1900, 1, 1);
// A date box that may stay empty.
ui::DateBox *caja_fecha(QWidget *padre, const char *nombre);
terceros_comun::Enlace enlace_fecha(db::ClientDataSet *ds, ui::DateBox *caja, const QString &campo);
// A list of codes (the item's data) and names; its first entry is the empty one.
terceros_comun::Enlace enlace_lista(db::ClientDataSet *ds, QComboBox *lista, const QString &campo);
// Reads the list again from `sql` (code, name), keeping the code chosen. False when the database failed
// (the error handler said why).
bool cargue_lista(QComboBox *lista, const QString &sql);

// A catalogue of the vehicle form: a code and a name in a grid with its navigator; F2 applies every
// change in one step and closes when the database took it all (a refused save keeps the screen open
// with its rows, the error handler said why); Esc discards and closes. A new row left without its
// code is dropped. Saving asks FACTURACION 147 or TRANSPORTE 0, the rights the database asks.
class CatalogoFlota : public TPantallaMaestra {
    Q_OBJECT

public:
    struct Definicion {
        const char *clase, *titulo, *tabla;
        const char *clave, *tituloClave;
        bool claveEntera;
        int largoClave;
        const char *nombre, *tituloNombre;
        int largoNombre;
    };
    CatalogoFlota(const Definicion &definicion, QWidget *parent);
    ~CatalogoFlota() override;

    db::ClientDataSet *CCatalogo = nullptr;
    ui::DataGrid *DgCatalogo = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
};

}  // namespace flota
