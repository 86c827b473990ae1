#pragma once

// Tfbuscdocspro ("Documentos ordenes de producción"): the documents made on one production order (its
// product entries, material exits and material returns, BUSQUEDA_DOCS_PRODUCCION), each opened
// read-only by its own screen (F4, double click), annulled or, by an administrator, deleted once
// annulled ("F3: Anular", INVENTARIO 52, with the reason the company may ask for). What an annulment
// undoes in stock and in the books is each kind's triggers'. The order comes in
// TfdmInv::id_orden_produccion (taken and cleared). docs/produccion.md, "Production documents search".

#include "platform/ui/screenbase.h"

#include <QString>
#include <QVariant>

class FilaFiltros;
class OrdenRejilla;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

namespace produccion_documentos {

// What a kind of document made on an order is, for the list's type codes 20, 28 and 29.
struct Clase {
    int tipo;
    const char *tabla;      // header table
    const char *id;         // its id column
    const char *anulado;    // its annulled flag
    const char *usuario;    // the user who last changed it
    const char *pantalla;   // the screen that shows one stored, read-only
};
// The kind of type `tipo`, or nullptr for any other type.
const Clase *clase(int tipo);

}  // namespace produccion_documentos

class Tfbuscdocspro : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfbuscdocspro(QWidget *parent = nullptr);
    ~Tfbuscdocspro() override;

    enum class Operacion { Ninguna, Anulada, Borrada };

    qint64 orden() const { return orden_; }

    // --- what the user does --------------------------------------------------------------------
    void activar();             // every activation: the list read again, the current document kept
    void consulte();            // F4, double click, "F4: Consultar"
    void anule();               // "F3: Anular"
    void continue_anulacion();  // "F5:Continuar" on the reason panel
    // Annuls the current live document, or deletes the current annulled one (administrators only),
    // after the question; `razon` goes to the audit row of what was done, in the same transaction.
    Operacion anula_documento(const QString &razon = {});

    // The current row's type and id (0 without a row).
    int tipo_actual() const;
    qint64 id_actual() const;
    // Makes the row of document (`tipo`, `id`) current; false when the list does not hold it.
    bool ubique(int tipo, qint64 id);
    bool panel_razon_visible() const;
    Operacion ultima_operacion() const { return ultima_; }

    bool functionKey(int key) override;

    // --- controls ------------------------------------------------------------------------------
    QCheckBox *CbFiltros = nullptr;
    ui::DataGrid *GrDocumentos = nullptr;
    FilaFiltros *FiltrosDocumentos = nullptr;
    OrdenRejilla *OrdenDocumentos = nullptr;
    db::ClientDataSet *CBusccomp = nullptr;
    QGroupBox *PnRazon = nullptr;
    QLineEdit *EdRazon = nullptr;
    QPushButton *BtContinuar = nullptr;
    QPushButton *BtConsultar = nullptr, *BtAnular = nullptr, *BtSalir = nullptr;

private:
    void cree_controles();
    QVariant valor_fila(const QString &columna) const;
    void muestre_razon(bool visible);

    qint64 orden_ = 0;
    Operacion ultima_ = Operacion::Anulada;
};
