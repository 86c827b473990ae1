#pragma once

// Tferrreplica: "Errores de replicación", the copies to other company databases that are still
// pending (REPLICA_ARTICULO_ESTADO) from the date "Desde:" on, and their transmission again: the
// current row (F2) or every marked row ("Tr. Marcados"). Each row leaves the queue right after its
// own copy reached its target; a target that cannot be reached keeps its row.
//
// Item rows ("A") are copied again in the retry form of the item copy; the other master rows with
// the copy of their kind (families, brands, price lists, prices, deletions); document rows (the stock
// company's "INV") copy the document again, found there by its reference first; annulment rows carry
// the annulment over. Rows "E" / "e" of another company (not "INV") are documents written into that
// company by a document of this one (an exit written there as an entry): the area that writes them
// registers how they are written or annulled again. A row of a kind this program does not copy stays
// where it is.
//
// Modal, opened from the main menu without an access check.

#include "platform/ui/screenbase.h"
#include "shell/replicador.h"

#include <QChar>
#include <QString>
#include <QVariant>

#include <functional>

class QCheckBox;
class QDateEdit;
class QPushButton;
class OrdenRejilla;
class FilaFiltros;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
}

class Tferrreplica : public ui::DialogBase {
    Q_OBJECT

public:
    explicit Tferrreplica(QWidget *parent = nullptr);
    ~Tferrreplica() override;

    static constexpr int Ancho = 640;
    static constexpr int Alto = 420;

    QDateEdit *DtDesde = nullptr;
    QCheckBox *CbFiltros = nullptr;
    ui::DataGrid *GrErrores = nullptr;
    ui::DataNavigator *NvErrores = nullptr;
    QPushButton *BtActualizar = nullptr, *BtTransmitir = nullptr, *BtMarcados = nullptr, *BtSalir = nullptr;
    db::ClientDataSet *CErrores = nullptr;
    OrdenRejilla *OrdenErrores = nullptr;
    FilaFiltros *FiltrosErrores = nullptr;

    // Reads the list again (F5, and every change of "Desde:").
    void cargue();
    // What transmitting one row came to.
    enum class Envio { Nada, Transmitida, SinConexion, Fallo, SinCopia };
    // F2: the current row.
    Envio transmita_actual();
    // "Tr. Marcados": every marked row in turn, in the order shown; a copy refused by its target
    // stops the rest.
    void transmita_marcados();

    bool functionKey(int key) override;

private:
    Envio transmita_fila();
    // The queue's key of the current row: id, letter, company, side.
    struct Clave {
        QVariant id, tipo, cia, lado;
    };
    Clave clave_actual() const;
    bool ubique(const Clave &clave);
};

void registrar_pantalla_errreplica();

// The retry of a queue row "E" / "e" whose company is not "INV": a document this company wrote into
// another company of the group (its id, prefix + number, company code and database path as the row
// keeps them). It writes (or annuls) it there again, safe to run twice, and adds its messages to `r`.
// An area registers such a retry for another letter of its own the same way (the sales invoices copied
// to the replica companies, "F"); the first form registers it for "E" and "e".
enum class ReintentoOtraCompania { Hecho, SinConexion, Fallo, SinDocumento };
using FuncionReintentoOtraCompania = std::function<ReintentoOtraCompania(
    QChar letra, int id, const QString &referencia, const QString &compania, const QString &base, TReplicador::Resultado &r)>;
void registre_reintento_otra_compania(FuncionReintentoOtraCompania funcion);
void registre_reintento_otra_compania(QChar letra, FuncionReintentoOtraCompania funcion);
