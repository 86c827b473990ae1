/*
 * Adds two actions on stock counts to the document search: comparing the two passes of the current
 * row's count, and opening their consolidation. Each action has a button and a function key, and
 * both routes end in the same method. The comparison first asks the database whether both passes
 * exist and then whether they differ, and only then hands the day, warehouse and stand to the
 * print through the shared module fdmInv.
 */
#include "stock/buscajuste.h"

#include "documents/definicion.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "stock/ajuste.h"
#include "stock/dminv.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVariant>

#include <exception>

namespace {

const QString kComparacion = QStringLiteral("Tfimprcompajuste");
const QString kConsolidacion = QStringLiteral("Tfconsolajuste");

// Without focus policy a click leaves the keyboard focus where it was; the parent widget owns the
// button and deletes it.
QPushButton *boton_tecla(const QString &texto, const char *nombre, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

Tfbuscajuste::Tfbuscajuste(QWidget *parent) : TBusquedaDocumento(ajustes::definicion(), parent)
{
    BtComparar = boton_tecla(QStringLiteral("F5: Comparar"), "BtComparar", this);
    BtConsolidar = boton_tecla(QStringLiteral("F6: Consolidar"), "BtConsolidar", this);
    // "F4: Consultar", "F5: Comparar", "F6: Consolidar", "F3: Anular", "Esc: Salir".
    const int despues = fila_teclas()->indexOf(BtConsultar) + 1;
    // The position follows BtConsultar: with it at index 0, the buttons go in at 1 and 2. If it
    // were not in the row, indexOf gives -1 and they would come first.
    fila_teclas()->insertWidget(despues, BtComparar);
    fila_teclas()->insertWidget(despues + 1, BtConsolidar);
    connect(BtComparar, &QPushButton::clicked, this, [this] { compare(); });
    connect(BtConsolidar, &QPushButton::clicked, this, [this] { consolide(); });
    RegistroPantallas::instancia().enlace(BtComparar, kComparacion);
    RegistroPantallas::instancia().enlace(BtConsolidar, kConsolidacion);
}

Tfbuscajuste::~Tfbuscajuste() = default;

// Passes are stored as 0 and 1 and shown to the user as 1 and 2. Counting distinct values means
// two rows of the same pass still give 1, so only the presence of both gives 2. A database error
// is left to the caller.
bool Tfbuscajuste::pasadas_registradas(const QDate &fecha, const QString &bodega, const QString &stand)
{
    // Registered passes only (drafts and annulled counts are no pass): the same rows the pass key holds.
    return fdm->Velquor
               .selectValue(QStringLiteral("select count(distinct AJUS_PASADA) from AJUSTES where AJUS_ID > 0 and AJUS_ANULADO = 'N' "
                                           "and AJUS_PASADA in (0, 1) and AJUS_FECHA = ? and BODE_COD = ? "
                                           "and coalesce(trim(AJUS_STAND), '') = ?"),
                            {fecha, bodega, stand})
               .toInt() == 2;
}

// SinFila also covers a database error, which is reported here. Impresa means differences were
// found, even when no print is registered to show them.
Tfbuscajuste::Comparacion Tfbuscajuste::compare()
{
    if (id_actual() <= 0 || !fdm)
        return Comparacion::SinFila;
    const QDate fecha = valor_fila(def.cab.fecha).toDate();
    const QString bodega = valor_fila(def.cab.bodega).toString().trimmed();
    const QString stand = valor_fila(QStringLiteral("AJUS_STAND")).toString().trimmed();
    bool diferencias = false;
    try {
        // Asked before the differences, so that an empty result below can be told as two passes
        // that agree.
        if (!pasadas_registradas(fecha, bodega, stand)) {
            ui::dialogs().information(
                QStringLiteral("No se encontraron las pasadas 1 y 2 para esta bodega zona/stand. Registre antes los dos ajustes."));
            return Comparacion::SinPasadas;
        }
        // One row is enough: only whether a difference exists matters here.
        diferencias = !fdm->Velquor.selectOne(QStringLiteral("select first 1 ARTICULO from DIFERENCIAS_CONTEO(?, ?, ?)"),
                                              {fecha, bodega, stand})
                           .isEmpty();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return Comparacion::SinFila;
    }
    if (!diferencias) {
        ui::dialogs().information(QStringLiteral("No hay diferencias entre las pasadas 1 y 2 de los ajustes."));
        return Comparacion::SinDiferencias;
    }
    // The print is its own area's: opened by its class name when it is part of the program.
    if (fdmInv) {
        // The print is created by class name with no arguments, so these fields must be set before
        // crear runs.
        fdmInv->fecha_conteo = fecha;
        fdmInv->bodega_conteo = bodega;
        fdmInv->stand_conteo = stand;
    }
    if (RegistroPantallas::instancia().existe(kComparacion))
        ejecute_modal(RegistroPantallas::instancia().crear(kComparacion, nullptr));
    return Comparacion::Impresa;
}

bool Tfbuscajuste::consolide()
{
    if (!fdm)
        return false;
    // The consolidation writes an adjustment: the right to register adjustments, the search stays open.
    if (!fdm->valide_acceso(def.acceso.modulo, def.acceso.nuevo)) {
        ui::dialogs().information(kAccesoNoPermitido);
        return false;
    }
    return abra_pantalla(kConsolidacion) != nullptr;
}

bool Tfbuscajuste::functionKey(int key)
{
    // The reason panel takes F5 (and keeps F6) first.
    if (TBusquedaDocumento::functionKey(key))
        return true;
    switch (key) {
    case Qt::Key_F5:
        // The key counts as handled whatever the outcome, so the result is not needed.
        compare();
        return true;
    case Qt::Key_F6:
        consolide();
        return true;
    default:
        return false;
    }
}
