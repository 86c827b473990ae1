/*
 * Numbers a person's new ranges at save time and routes F2 to the screen's own save. A screen
 * calls numere_al_grabar while it is built; that stores a hook on the data set, and the hook runs
 * numere_nuevas inside the save's transaction.
 */
#include "routesales/salesforce/maestrafuerza.h"

#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QEvent>
#include <QMetaObject>

namespace fuerza {

// A missing Tfdmter, an empty text and a text that is no integer all give 0.
int vendedor_actual() { return fdmter ? fdmter->vendedor_seleccionado.trimmed().toInt() : 0; }

int cobrador_actual() { return fdmter ? fdmter->cobrador_seleccionado.trimmed().toInt() : 0; }

void numere_nuevas(db::ClientDataSet &conjunto, db::Transaction &tr, const Numeracion &n, const QVariant &persona)
{
    const QString tabla_persona = QString::fromLatin1(n.tabla_persona);
    const QString clave = QString::fromLatin1(n.clave_persona);
    const QString tabla = QString::fromLatin1(n.tabla);
    const QString campo_persona = QString::fromLatin1(n.campo_persona);
    const QString campo_numero = QString::fromLatin1(n.campo_numero);
    // The person's row lock: whoever numbers this person's rows waits here until the other commits.
    db::Statement bloqueo(tr, QStringLiteral("select %1 from %2 where %1 = ? with lock").arg(clave, tabla_persona));
    bloqueo.bindAll({persona});
    bloqueo.execute();
    // The rows are fetched because WITH LOCK locks a row as it is fetched; the maximum must be
    // read after that.
    while (bloqueo.fetch()) {
    }
    db::Statement maximo(tr, QStringLiteral("select max(%1) from %2 where %3 = ?").arg(campo_numero, tabla, campo_persona));
    maximo.bindAll({persona});
    maximo.execute();
    // Without rows max() returns null, which becomes 0, so the first range gets 1.
    int siguiente = maximo.fetch() ? maximo.value(0).toInt() : 0;
    maximo.closeCursor();
    const int actual = conjunto.currentRow();
    for (int fila = 0; fila < conjunto.recordCount(); ++fila) {
        if (conjunto.rowChange(fila) != db::DataSetError::Inserted)
            continue;
        if (!conjunto.setCurrentRow(fila) || !conjunto.edit() || !conjunto.setValue(campo_numero, ++siguiente) ||
            !conjunto.setValue(campo_persona, persona) || !conjunto.post())
            throw std::runtime_error("a range's number could not be set");
    }
    // Numbering moves the current row, so the user's position is put back; it is negative when
    // there was none.
    if (actual >= 0 && actual < conjunto.recordCount())
        conjunto.setCurrentRow(actual);
}

}  // namespace fuerza

TMaestraFuerza::TMaestraFuerza(QWidget *parent) : TPantallaMaestra(parent) {}

TMaestraFuerza::~TMaestraFuerza() = default;

void TMaestraFuerza::pida_acceso(const QString &modulo, int opcion)
{
    pida_acceso_apertura(modulo, opcion);
}

void TMaestraFuerza::numere_al_grabar(db::ClientDataSet *conjunto, const fuerza::Numeracion &n, const QVariant &persona)
{
    // The copy of n holds pointers only, so its names must outlive the data set, as string
    // literals do.
    conjunto->beforeApply = [conjunto, n, persona](db::Transaction &tr) { fuerza::numere_nuevas(*conjunto, tr, n, persona); };
}

bool TMaestraFuerza::event(QEvent *evento)
{
    return TPantallaMaestra::event(evento);
}

bool TMaestraFuerza::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        // Without the right F2 is still consumed, but nothing is saved.
        if (acceso_apertura())
            grabe_pantalla();
        return true;
    }
    return TPantallaMaestra::functionKey(key);
}

int TMaestraFuerza::grabe_pantalla() { return grabe(); }
