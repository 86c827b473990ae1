#pragma once

// What the points ledgers of customers and sellers share: the type code of an initial balance, the
// formats, the texts, the integer a points total is read as, and the export of a report's rows through
// the grid export's save dialog.

#include "platform/ui/gridexport.h"
#include "shell/listaconsulta.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <span>

class QCheckBox;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace libropuntos {

// An initial balance is written as a movement of the sales invoice's type, without a document.
constexpr int kTipoSaldoInicial = 31;

inline const QString kFormatoPuntos = QStringLiteral("#,##0.00");
inline const QString kFormatoPie = QStringLiteral("#,###.00");
inline const QString kFiltroArchivos =
    QStringLiteral("Archivos de texto (*.txt);;Archivos de valores separados por comas (*.csv)");
inline const QString kSinDatosRangos = QStringLiteral("No se encontraron datos que cumplan con los rangos.");

// A points total as a whole number (a procedure's exact number truncated; NULL is 0).
qint64 entero(const QVariant &valor);

// Saves `tabla` where the user chooses (the save dialog proposes `nombre` in the export folder and
// the five export types). The file written; empty when the user cancelled or it could not be
// written (the user was told why).
QString exporte_tabla(const ui::ExportTable &tabla, const QString &nombre);

// The top of a ledger screen, as the customer's and the seller's show it: the holder's code and name,
// the period with "Habilitar filtros", and the ledger's read-only grid under its filter row (the check
// shows and hides that row).
struct DefinicionLibro {
    const char *titular;      // "Cliente:", "Vendedor:"
    const char *caja_codigo;  // the code box's name
    int ancho_codigo;
    const char *proveedor;    // the record set's provider name
    QString consulta;
    std::span<const ColumnaConsulta> columnas;
    int decimales;
    const char *exportacion;
    std::span<const char *const> cifras;  // the columns shown in the points' format
};

struct Libro {
    QLineEdit *codigo = nullptr, *nombre = nullptr;
    ui::DateBox *inicial = nullptr, *final = nullptr;
    QCheckBox *con_filtros = nullptr;
    db::ClientDataSet *puntos = nullptr;
    RejillaConsulta rejilla;
};

Libro cree_libro(QWidget *pantalla, QVBoxLayout *capa, const DefinicionLibro &d);

// The panel "Importación de puntos iniciales": "Archivo:" with "Explorar", "Fecha:", the customer's
// "Saldo inicial:" when `con_saldo`, the progress bar and its two buttons (key buttons when the screen
// answers F2 and Esc for them, else buttons Tab reaches). Hidden; the screen connects and places it.
struct PanelImportar {
    QGroupBox *panel = nullptr;
    QLineEdit *archivo = nullptr, *saldo = nullptr;
    QPushButton *explorar = nullptr, *importar = nullptr, *cancelar = nullptr;
    ui::DateBox *fecha = nullptr;
    QProgressBar *progreso = nullptr;
};

PanelImportar cree_panel_importar(QWidget *pantalla, bool con_saldo, bool botones_de_tecla);

// The redemption a ledger opened: once it is gone (saved or cancelled), the ledger's next activation
// reads its period and totals again, so the points the redemption took show at once.
class RedencionAbierta {
public:
    void abierta(QWidget *redencion)
    {
        redencion_ = redencion;
        pendiente_ = redencion != nullptr;
    }
    // Whether the ledger should read again now (once per redemption).
    bool cerrada()
    {
        if (!pendiente_ || (redencion_ && redencion_->isVisible()))
            return false;
        pendiente_ = false;
        return true;
    }

private:
    QPointer<QWidget> redencion_;
    bool pendiente_ = false;
};

}  // namespace libropuntos
