#pragma once

// TRejillaPuntos: what the four screens that parameterise loyalty points share. Each is one grid over
// its table, edited in place and written in one step by the catalogue base (shell/pantallamaestra.h):
//   the prize plan            Tfpremios      "Plan de premios"           PUNTOS_PREMIOS
//   points per item           Tfptosarti     "Puntos artículo"           PUNTOS_ARTICULOS
//   special days and hours    Tfptosdiasesp  "Puntos días especiales"    PUNTOS_DIASESPECIAL
//   factors by code           Tffactorptosv  "Factores puntos vendedor"  COMISIONES_PUNTOS
// The program only keeps these tables; the database reads them when it grants points.
//
// Common rules:
// - Who: FACTURACION option 13, the right the customer points screen asks before it opens the first
//   three. Each screen asks it again when it opens (a refused user is told once and the screen
//   closes as soon as it is shown) and when it saves; the database keeps the same right on the tables.
// - Keys: F2 ("F2: Grabar") writes every insert, change and deletion in one transaction, all or
//   nothing; the screen closes when the database took it all and stays open with the rows as typed
//   when it refused one (the refusal is shown by the main data module's error handler, in the
//   database's words). Esc ("Esc: Cancelar") discards everything and closes. The navigator moves,
//   inserts and deletes.
// - A new row whose key column is left empty is dropped without a message.
// - The grid's pop-up menu copies, selects, prints (titled with the screen's caption) and saves the
//   selection through the program's grid export, proposing the screen's export name.
// - Size fixed by the screen; centred in the main window's client area.

#include "items/catalogos_comun.h"
#include "shell/pantallamaestra.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QPushButton;

namespace db {
class ClientDataSet;
}

namespace ui {
class DataGrid;
class DataNavigator;
}

namespace puntos {

inline const QString kFacturacion = QStringLiteral("FACTURACION");
// The option of FACTURACION that keeps the points' factors and prize plan.
inline constexpr int kOpcionPuntos = 13;

// One member of the family.
struct DefinicionRejilla {
    const char *clase;        // the screen's class name (registry and object name)
    const char *titulo;       // the window's caption, also the grid's print title
    const char *conjunto;     // the record set's name ("CPremios": provider "TPremios")
    const char *tabla;
    int ancho, alto;
    QList<catalogos::Columna> columnas;   // in the grid's order; a column without a title is hidden
    QStringList claves;       // the update key
    const char *clave_llena;  // the column a new row must have filled to be kept
    const char *orden;        // the select's order
    const char *exportar;     // the name "&Guardar selección" proposes
    const char *estirar;      // the column that takes the spare width
};

// A time typed into a cell as "90:00" (the hour's first digit may be left out: "8:30"); a text
// that is no time is left for the record set to refuse.
bool normalice_hora(QVariant &valor);

}  // namespace puntos

class TRejillaPuntos : public TPantallaMaestra {
    Q_OBJECT

public:
    ~TRejillaPuntos() override;

    const puntos::DefinicionRejilla &definicion() const { return definicion_; }

    db::ClientDataSet *CDatos = nullptr;
    ui::DataGrid *DgDatos = nullptr;
    ui::DataNavigator *Navegador = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

protected:
    // Builds the grid, its record set (not opened yet) and the buttons; the member sets its own rules
    // and ends with termine().
    TRejillaPuntos(const puntos::DefinicionRejilla &definicion, QWidget *parent);
    // Opens the table and gives the grid the focus.
    void termine();

private:
    const puntos::DefinicionRejilla &definicion_;
};
