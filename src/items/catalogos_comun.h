#pragma once

// What the catalogue screens of the item area (families and groups, brands, warehouses, VAT rates,
// item lists) share: their record sets built from a table of columns, a titled grid with its
// navigator bar, and the pick of a supplier handed back by the supplier search of the third
// parties area.

#include "platform/db/clientdataset.h"
#include "platform/ui/datanavigator.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QPushButton;
class QWidget;
class QVBoxLayout;
class TPantallaMaestra;

namespace ui {
class DataGrid;
}

namespace catalogos {

// One column of a catalogue: its field, grid title, type, size (characters or decimals).
struct Columna {
    const char *campo;
    const char *titulo;   // empty: hidden
    db::FieldType tipo = db::FieldType::Text;
    int largo = 0;
    bool requerido = false;
};

// The columns of `grupo` added at the end of `lista`.
template <std::size_t N>
void agregue(QList<Columna> &lista, const Columna (&grupo)[N])
{
    for (const Columna &c : grupo)
        lista << c;
}

// A record set over `tabla`, selecting `columnas` in their order (`donde` and `orden` complete the
// select), updating the table by `claves`.
db::ClientDataSet *conjunto(QObject *padre, const char *nombre, const char *tabla, std::initializer_list<Columna> columnas,
                            const QStringList &claves, const QString &donde, const QString &orden);
db::ClientDataSet *conjunto(QObject *padre, const char *nombre, const char *tabla, const QList<Columna> &columnas,
                            const QStringList &claves, const QString &donde, const QString &orden);

// A grid over `datos` under a title (none when empty), with its navigator bar below, added to `capa`.
ui::DataGrid *rejilla(QWidget *padre, QVBoxLayout *capa, const char *nombre, const QString &titulo,
                      db::ClientDataSet *datos, const QString &exportar, const QString &imprimir, int estirar = 1,
                      ui::DataNavigator::Buttons botones = ui::DataNavigator::Moves | ui::DataNavigator::Insert |
                                                           ui::DataNavigator::Delete | ui::DataNavigator::Cancel);

// The bottom row of a catalogue added to `capa`: F2 and Esc at the right, neither taking the focus. F2
// does `grabe` when one is given, the screen's plain save otherwise.
void botones_grabar(TPantallaMaestra *pantalla, QVBoxLayout *capa, QPushButton *&grabar, QPushButton *&cancelar,
                    const std::function<void()> &grabe = {});

// The rows of a master level the user deleted that the database holds, and the trial of their
// deletion. A save that keeps what succeeds would otherwise delete the detail rows of a master the
// database then refuses to delete (its items still point to it), one by one, before the refusal.
// pruebe() deletes them in a transaction that is always undone: false, with the database's refusal
// reported by the error handler, when one of them would be refused.
// A level whose rows the database keeps from being deleted while lower levels point to them (no
// cascade on delete) names those lower tables, lowest first: the trial deletes their rows that carry
// the master's key (same column names) before the master row, as the save does.
class PruebaBorrados : public QObject {
public:
    PruebaBorrados(db::ClientDataSet *conjunto, const QString &tabla, const QStringList &claves);
    void agregue_dependiente(const QString &tabla) { dependientes_ << tabla; }
    bool pruebe();
    void limpie() { borrados_.clear(); }
    int pendientes() const { return int(borrados_.size()); }

private:
    db::ClientDataSet *conjunto_;
    QString tabla_;
    QStringList claves_;
    QStringList dependientes_;
    QList<QVariantList> borrados_;
};

// The NIT the supplier search left as its pick, taken (and cleared) once: empty when there is none.
// The third parties area installs it when it registers its screens.
using TomaProveedor = std::function<QString()>;
void instale_toma_proveedor(TomaProveedor toma);
QString tome_proveedor();

}  // namespace catalogos
