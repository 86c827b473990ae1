#pragma once

// The pieces every read-only list screen is made of (a customer's or an item's movement, a history,
// a stock query): the boxes that show what the list is about, the dates of its period, its columns,
// its grid with the in-memory order and the filter row, and reading its rows again.

#include "platform/db/clientdataset.h"

#include <functional>
#include <span>

class FilaFiltros;
class OrdenRejilla;
class QLineEdit;
class QWidget;

namespace ui {
class DataGrid;
class DateBox;
}  // namespace ui

// A box that shows a value the screen looked up (a code, a name, a balance): read-only and never
// focused; `ancho` pixels wide when above 0.
QLineEdit *caja_consulta(QWidget *padre, const char *nombre, int ancho);

// A date of the list's period: shown as "yyyy/MM/dd", with its calendar.
ui::DateBox *fecha_consulta(QWidget *padre, const char *nombre);

// A column of a list: name, type, characters and caption (empty: not shown).
struct ColumnaConsulta {
    const char *nombre;
    db::FieldType tipo;
    int largo;
    const char *titulo;
};

// Defines the columns of the read-only list `datos` in this order (exact numbers with `decimales`
// places), none editable nor written back, and creates the list empty, so that its grid has the
// captions before the first read.
void defina_columnas(db::ClientDataSet &datos, std::span<const ColumnaConsulta> columnas, int decimales);

// A double click on any shown column of `columnas` runs `accion`.
void doble_clic_en_columnas(ui::DataGrid *rejilla, std::span<const ColumnaConsulta> columnas,
                            const std::function<void()> &accion);

// The grid of a list and what sorts and filters it.
struct RejillaConsulta {
    OrdenRejilla *orden = nullptr;
    ui::DataGrid *rejilla = nullptr;
    FilaFiltros *filtros = nullptr;
};

// The grid over the list `datos`: read-only, cells selected one by one or in blocks, Enter left to the
// screen, sorted by a click on a column title, searched with the user's search time, printed under
// the screen's caption, and its filter row hidden. The order belongs to `pantalla`; the grid and the
// filter row belong to `padre`, where the caller lays them out.
RejillaConsulta cree_rejilla_consulta(QWidget *pantalla, QWidget *padre, db::ClientDataSet *datos,
                                      const char *nombre_rejilla, const char *nombre_filtros);

// The row of `datos` behind the grid's current cell; -1 when there is none.
int fila_consulta(const ui::DataGrid *rejilla, const OrdenRejilla *orden);

// Reads the list again whole (relea_lista); an error goes to the common handler and leaves the list
// empty. True when the rows were read.
bool relea_consulta(db::ClientDataSet &datos, FilaFiltros *filtros, OrdenRejilla *orden, ui::DataGrid *rejilla);
