#pragma once

// Price revisions (document type 39): the prices of one price list compared with prices suggested from
// costs, the new prices chosen item by item and kept with the old ones (REVISION_PRECIOS and its lines
// REVPRECIOS_DETALLE, db/company/58_revision_precios.sql). Four screens: the search of one list's
// revisions (Tfbuscrevision), the new revision (Tfreviprecios), its consultation (Tfconsreviprecios)
// and its print (Tfimprrevision). What they share lives here: the list revised, the header and its
// lines, the save and the copy of the new prices to the other companies. docs/revision_precios.md
// tells the whole story. The revision is a kind of the document family (documents/definicion.h): its
// definition names its tables, columns, access options and words; the save's write, the number of an
// automatic prefix, the search, the voiding and the administrator's delete are the family's.

#include "documents/definicion.h"
#include "documents/grabacion.h"
#include "platform/db/decimal.h"
#include "platform/ui/screenbase.h"
#include "shell/replicador.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DateBox;
}  // namespace ui

namespace revision_precios {

inline constexpr int kTipo = 39;

// The revision's definition (registered with the area's screens, or on first use).
const documentos::Definicion &definicion();
void registre_documento_revision();

// A new price for an item of the revised list.
struct Precio {
    QString articulo;
    db::Decimal nuevo;
};

// The branch of a list (its SUCU_ID, 0 for every branch).
int sucursal_lista(int lista);

// The new prices written on the other companies: only those of REPLICA_COMPANIA whose branch is 0 or
// the list's branch (branch 0 when `sucursal` is 0). For each company, one queue row "P" per item is
// written first (what the retry screen copies again: the item's prices), then every price in one
// transaction on the company with the replication login; the rows of a company reached go. A company
// not reached keeps its rows and the next one is tried. Nothing is shown.
TReplicador::Resultado replique(int lista, int sucursal, const QList<Precio> &precios,
                                const std::function<void(const QString &texto)> &avance = {});

// The company copies the revisions at once: INVENTARIO/ARTICULOS "REPLICAR CAMBIOS EN ARTICULOS" "SI"
// and "REPLICACION INMEDIATA ..." "INMEDIATA".
bool replicacion_inmediata();

// Whether the user may create, void and confirm revisions (FACTURACION, option 3).
bool acceso_revision();

}  // namespace revision_precios

// What the new revision and its consultation share: the list shown above ("Lista de precios:",
// "Utilidad:", "Margen:", "Iva incluido:"), the header's boxes, the header and lines record sets and the
// save (the id taken, header and lines written and a confirmed revision's prices applied, all in one
// transaction).
class PantallaRevision : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit PantallaRevision(QWidget *parent = nullptr);
    ~PantallaRevision() override;

    // F2: the family's save (documentos::GrabacionDocumento) with this screen's steps: the lines closed
    // and checked, the header (and, for a new revision, the ticked rows) written into the record sets,
    // the id and the write with a confirmed revision's prices applied inside it, the copy of those prices,
    // the print and the screen closed. Once stored, a second F2 writes nothing. True when this F2 stored
    // the revision.
    bool grabe();
    documentos::GrabacionDocumento &grabacion() { return *grabacion_; }
    const documentos::ResultadoGrabacion &ultima_grabacion() const { return ultima_; }

    int lista() const { return lista_; }
    int id_revision() const;
    bool confirmada_en_pantalla() const;

    QLineEdit *EdLista = nullptr, *EdUtilidad = nullptr, *EdMargen = nullptr, *EdNumero = nullptr;
    QCheckBox *CkIvaIncluido = nullptr, *CkConfirmado = nullptr;
    QComboBox *CbPrefijo = nullptr;
    ui::DateBox *DtFecha = nullptr, *DtDesde = nullptr, *DtHasta = nullptr;
    db::ClientDataSet *CRevision = nullptr, *CDetalle = nullptr;
    db::ClientDataSet *CPrefijo = nullptr;   // the prefixes offered, with the number each proposes

protected:
    // The list's row read and shown; false when the list is not there.
    bool lea_lista(int lista);
    // The header's boxes laid out in `capa` from row 0 (the list on the first rows).
    void cree_encabezado(QGridLayout *capa, bool prefijos_editables);
    // The record sets opened on revision `id` (-1: none, to start a new one).
    bool abra_revision(int id);
    // The boxes written into the header row being edited.
    void escriba_encabezado();
    // The header row shown in the boxes.
    void muestre_encabezado();
    // The prefixes of revisions the user may use (documentos::abra_prefijos_usuario), read into CPrefijo.
    QStringList lea_prefijos();
    // The lines' new prices, in line order.
    QList<revision_precios::Precio> precios_lineas() const;
    // The copy of the lines' new prices to the other companies, when replication is immediate.
    void replique_lineas();
    // The print of the revision, modal, when it is part of the program.
    void imprima();

    // The screen's part of the save's steps.
    virtual bool cierre_lineas() { return true; }
    virtual bool verifique_revision() { return true; }
    virtual void antes_de_escribir() { escriba_encabezado(); }

    int lista_ = 0;
    int sucursal_lista_ = 0;

private:
    class Pasos;
    friend class Pasos;
    std::unique_ptr<Pasos> pasos_;
    std::unique_ptr<documentos::GrabacionDocumento> grabacion_;
    documentos::ResultadoGrabacion ultima_;
    void prefijo_elegido();
    bool cargando_ = false;
};
