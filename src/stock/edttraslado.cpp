#include "stock/edttraslado.h"

#include "documents/confirmacion.h"
#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

Tfedttraslado::Tfedttraslado(QWidget *parent) : Tftraslado(Modo::Consulta, parent)
{
    // The lines were read while the transfer's screen was being made: their captions become the
    // consultation's now (and each time they are read again, configure_campos).
    titulos_consulta();
    BtGuardar = new QPushButton(QStringLiteral("&Guardar"), this);
    BtGuardar->setObjectName(QStringLiteral("BtGuardar"));
    BtGuardar->setFocusPolicy(Qt::NoFocus);
    fila_botones()->insertWidget(0, BtGuardar);
    connect(BtGuardar, &QPushButton::clicked, this, [this] { guarde(); });
    muestre_confirmacion();
}

Tfedttraslado::~Tfedttraslado() = default;

void Tfedttraslado::configure_campos()
{
    Tftraslado::configure_campos();
    titulos_consulta();
}

void Tfedttraslado::titulos_consulta()
{
    if (!CDetalle->isActive())
        return;
    CDetalle->setDisplayName(QStringLiteral("TRAS_LOTE"), QStringLiteral("Lote"));
    CDetalle->setDisplayName(QStringLiteral("TRAS_COSTO"), QStringLiteral("Costo"));
}

void Tfedttraslado::muestre_confirmacion()
{
    confirmable_ = abierta() && !anulada() && CEncabezado->isActive() && !CEncabezado->isEmpty() &&
                   CEncabezado->text(def.cab.confirmado) == QLatin1String("N") &&
                   (def.acceso.confirmar == 0 || fdm->valide_acceso(def.acceso.modulo, def.acceso.confirmar));
    CkConfirma->setEnabled(confirmable_);
    BtGuardar->setVisible(confirmable_);
}

bool Tfedttraslado::guarde()
{
    if (!confirmable_ || !CkConfirma->isChecked())
        return false;
    const bool confirmado = documentos::confirme_documento(def, id_documento(), fdm->usuario_actual);
    // What the database holds now: confirmed by this user, or confirmed or annulled by another.
    relea_documento();
    muestre_confirmacion();
    // Confirmed now: the copies to the stock companies follow (the exit side is found again, the entry
    // side goes to the destination's company), as "Replicar Inv." does.
    if (confirmado)
        replique();
    return confirmado;
}

bool Tfedttraslado::atajo_propio(int key, Qt::KeyboardModifiers modificadores)
{
    if (key == Qt::Key_F12 && modificadores == Qt::AltModifier) {
        if (CkConfirma->isEnabled())
            CkConfirma->setFocus();
        return true;
    }
    return Tftraslado::atajo_propio(key, modificadores);
}
