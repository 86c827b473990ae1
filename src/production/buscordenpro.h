#pragma once

// Tfbuscordenpro ("Búsqueda de ordenes de producción"): the production orders of the user's branch
// (BUSQUEDA_PRODUCCION) and everything done on an order once it is registered: its consultation (F4),
// its annulment or, by an administrator, the deletion of an annulled one (F3, while no live entry,
// exit or return hangs on it), the product entry, material exit and material return made on it (F6,
// F7, F8, for an active order not annulled), its closing with the machine and labour time (F9,
// Tfproduccioncie), its documents ("F5:Documentos") and its cost report ("F11: Costos").
// docs/produccion.md, "The search".

#include "documents/busquedadocumento.h"

#include "platform/print/document.h"
#include "platform/print/output.h"

#include <QString>

#include <functional>
#include <memory>

class QPushButton;

namespace produccion_busqueda {

// The state of an order as the list shows it: "Activa", "Concluida", "Cerrada"; "Anulada" for "N", an
// annulled order whatever its state.
QString nombre_estado(const QString &estado);

// The closing question of order `documento` (prefix and number) with `entradas` units produced (as
// the list shows them) and `pendientes` material items still to be delivered.
QString pregunta_cierre(const QString &documento, const QString &entradas, int pendientes);

}  // namespace produccion_busqueda

class Tfbuscordenpro : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbuscordenpro(QWidget *parent = nullptr);
    ~Tfbuscordenpro() override;

    // Where "F11: Costos" shows its report; empty: the preview window. Tests keep the pages.
    using Vista = std::function<void(print::ReportJob &job, std::shared_ptr<const print::Pages> paginas)>;
    static void setVistaPrevia(Vista vista);

    QPushButton *BtEntrada = nullptr;      // "F6:Entrada Prod."
    QPushButton *BtSalida = nullptr;       // "F7:Salida Material"
    QPushButton *BtDevolucion = nullptr;   // "F8:Dev. Material"
    QPushButton *BtCerrar = nullptr;       // "F9: Cerrar"
    QPushButton *BtDocumentos = nullptr;   // "F5:Documentos" (click only)
    QPushButton *BtCostos = nullptr;       // "F11: Costos" (click only)

    // What the documents made on an order are, for F6, F7 and F8.
    enum class DocumentoOrden { Entrada, Salida, Devolucion };
    // F6 / F7 / F8: the screen of that document for the order in focus, when it is active and not
    // annulled (otherwise the user is told and nothing opens). False when nothing opened.
    bool abra_documento(DocumentoOrden documento);
    // F9: the closing of the order in focus after the question; true when it was closed.
    bool cierre();
    // "F5:Documentos".
    void documentos_orden();
    // "F11: Costos": the report of the order in focus; false when there was nothing to show.
    bool costos();

    bool functionKey(int key) override;

protected:
    bool rechace_anulacion(qint64 id) override;

private:
    void cree_controles();
};
