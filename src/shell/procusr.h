#pragma once

// Tfprocusr ("Procedimientos de usuario"): runs a report procedure the user registered in
// PROCEDIMIENTOS_USUARIO with a date range and up to five text parameters, and shows its rows in a
// read-only grid with the sums of its number columns. The procedure is only ever one of the
// registered list, and runs only when the database lists it as a selectable procedure: its name goes
// into the statement as a quoted identifier, every value as a parameter. docs/mantenimiento.md.

#include "platform/ui/screenbase.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class GridFooter;
}

struct ProcedimientoUsuario {
    int codigo = 0;
    QString nombre;                      // PRUS_NOMBRE, as listed
    QString procedimiento;               // PRUS_SP
    std::array<QString, 5> parametros;   // the captions; empty: not taken
    QString modulo;
};

// The registered procedures by name; only those of `modulo` unless it is "MANTENIMIENTO".
QList<ProcedimientoUsuario> procedimientos_usuario(const QString &modulo);
// The name of the selectable procedure `nombre` as the database keeps it (the name as written, else
// in upper case, as an unquoted name is kept); nothing when the database has no such selectable
// procedure.
std::optional<QString> procedimiento_seleccionable(const QString &nombre);
// The statement that runs procedure `nombre` (as the database keeps it): its name quoted, then
// :DESDE, :HASTA and :P<n> for each parameter whose caption is not empty.
QString sentencia_procedimiento(const QString &nombre, const std::array<QString, 5> &parametros);

// Whether the first two inputs of procedure `nombre` (as the database keeps it) are text: the dates
// then go as text in the "yyyy/mm/dd" form, otherwise as dates.
bool fechas_como_texto(const QString &nombre);

class Tfprocusr : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfprocusr(QWidget *parent = nullptr);

    QComboBox *CbProcedimiento = nullptr;
    QDateEdit *DtDesde = nullptr;
    QDateEdit *DtHasta = nullptr;
    std::array<QLabel *, 5> LbParametro{};
    std::array<QLineEdit *, 5> EdParametro{};
    QPushButton *BtGenerar = nullptr;
    QPushButton *BtGrabar = nullptr;
    QPushButton *BtSalir = nullptr;
    QCheckBox *CkFiltros = nullptr;
    QLabel *PnEjecutando = nullptr;
    db::ClientDataSet *CResultado = nullptr;
    ui::DataGrid *DgResultado = nullptr;
    ui::GridFooter *PnTotales = nullptr;
    QLineEdit *EdFiltro = nullptr;   // the grid's filter row: rows holding this text

    const QList<ProcedimientoUsuario> &procedimientos() const { return procedimientos_; }
    // The captions of the chosen procedure beside the boxes.
    void cambie_procedimiento();
    // "F5:Generar". False when nothing ran (no parameter, not selectable, refused by the database).
    bool genere();
    // "F2:Grabar": every row to a file, named after the procedure.
    bool grabe();

    bool functionKey(int key) override;

private:
    void filtre();

    QList<ProcedimientoUsuario> procedimientos_;
};
