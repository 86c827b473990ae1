// The transfer's step of the save (F2): everything else is the family's sequence
// (documents/grabacion.h) with the checks every stock-out document makes (TPantallaSalidaStock) and
// the two warehouses' (TPantallaDocumento: a destination, never the origin).

#include "stock/traslado.h"

#include "platform/db/clientdataset.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QString>

#include <utility>

// The confirmation box as it stands goes into the header and onto every line, straight into the
// record set: no line is opened for editing, so no line rule runs again and nothing else changes.
void Tftraslado::antes_de_escribir()
{
    TPantallaSalidaStock::antes_de_escribir();
    const QString marca = CkConfirma->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    CEncabezado->setValue(def.cab.confirmado, marca);
    const int actual = CDetalle->currentRow();
    const auto antes = std::move(CDetalle->beforePost);
    CDetalle->beforePost = nullptr;
    {
        const QSignalBlocker quieto(CDetalle);
        for (int i = 0; i < CDetalle->recordCount(); ++i) {
            if (!CDetalle->setCurrentRow(i) || CDetalle->text(def.det.confirmado) == marca)
                continue;
            if (CDetalle->edit() && CDetalle->setValue(def.det.confirmado, marca))
                CDetalle->post();
        }
        if (actual >= 0)
            CDetalle->setCurrentRow(actual);
    }
    CDetalle->beforePost = antes;
}
