#pragma once

// TMaestraFuerza: what the grid screens of the sales force share on top of TPantallaMaestra.
//
// - The right a screen asks when it opens (pida_acceso, the base's pida_acceso_apertura): refused,
//   "Acceso no permitido. comuníquese con el administrador del sistema." is shown once and the screen
//   closes as soon as it is shown.
// - F2 runs the screen's own save (grabe_pantalla), which by default is the base's save.
// - The numbering of a person's ranges (numere_al_grabar): the rows added get the person's next
//   numbers when they are written, in the save's transaction and under the person's row lock, so two
//   users adding ranges to one person at once queue for each other instead of taking the same number.
//   Numbers are never read when the screen opens.
// - The code of the person whose rows the screen edits, handed over by the sellers or collectors
//   master in Tfdmter (read, never cleared).

#include "shell/pantallamaestra.h"

#include <QString>
#include <QVariant>

namespace db {
class ClientDataSet;
class Transaction;
}

namespace fuerza {

inline const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// The seller (or collector) the masters handed over; 0 when none.
int vendedor_actual();
int cobrador_actual();

// Where a person's ranges are numbered: the person's table and key column, the ranges' table, the
// column that holds the person's code there and the range number column. Fixed names of the code,
// never what a user typed.
struct Numeracion {
    const char *tabla_persona;
    const char *clave_persona;
    const char *tabla;
    const char *campo_persona;
    const char *campo_numero;
};

// In `tr`: locks the person's row, reads the highest number the person's rows hold (0 without rows)
// and gives the rows added to `conjunto` the next ones, in the order they stand. Every row added is
// numbered again at each attempt of the save.
void numere_nuevas(db::ClientDataSet &conjunto, db::Transaction &tr, const Numeracion &n, const QVariant &persona);

}  // namespace fuerza

class TMaestraFuerza : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit TMaestraFuerza(QWidget *parent = nullptr);
    ~TMaestraFuerza() override;

    bool functionKey(int key) override;
    // F2: the failed rows (0 and the screen closes).
    virtual int grabe_pantalla();
    // Whether the right asked at opening was granted.
    bool permitido() const { return acceso_apertura(); }

protected:
    // Asks (module, option) of the user; a refusal is told and the screen closes once shown.
    void pida_acceso(const QString &modulo, int opcion);
    // The rows added to `conjunto` are numbered for `persona` when they are written.
    void numere_al_grabar(db::ClientDataSet *conjunto, const fuerza::Numeracion &n, const QVariant &persona);

    bool event(QEvent *evento) override;
};
