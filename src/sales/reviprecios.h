#pragma once

// Tfreviprecios ("Revisión de precios"): a price revision on the family's document screen, in its two
// modes. Above, the list revised ("Lista de precios:", "Utilidad:", "Margen:", "Iva incluido:", all read
// only), then the family's prefix, number and date, "Verificar Desde:" / "Hasta:" and "Confirmado"; the
// revision has no warehouse, third party, concept, reference or observations.
//
// New (the list in fdmArt->lista_consulta): the revision's review takes the lines' place. F8 ("F8:
// Revisar") reads the list's items for the period verified (REVISA_PRECIOS) with their cost, percentage,
// suggested price and difference; the user sets "Nuevo" and ticks "Cambiar". F6 ("F6:Otras listas") shows
// the current item in every list, whose "F2:Aceptar" writes the ticked prices at once (outside the
// revision) and copies them to every company. F2 is the family's save: the ticked rows become the lines
// (numbered 1, 2 ...; a save that failed and is tried again adds them once), header and lines in one
// transaction with the id (and the number of an automatic prefix) taken there and a confirmed revision's
// prices applied there, then the copy of those prices to the companies of the list's branch, the print,
// and the screen closes. Esc hides the all-lists panel, or closes.
//
// Consultation (Tfconsreviprecios, the revision in fdmArt->id_revision_precios, its list its own): an
// unconfirmed revision may still change its date, period, lines' "Nuevo precio" (and take new lines below
// the last) and "Confirmado"; "F2: Grabar" writes them again in one transaction (confirming, like creating
// and voiding, needs FACTURACION option 3), applies the prices of a revision confirmed now, copies them,
// prints and closes. A confirmed or voided one only prints ("F2: Imprimir") and closes; a voided one shows
// its reason. "Replicar Inv." copies the lines' prices again; "F11:Rótulos" opens the label print with the
// revision's items.

#include "documents/pantalladocumento.h"
#include "sales/revision_precios.h"

#include <QList>
#include <QString>
#include <QVariant>

class QAction;
class QCheckBox;
class QEvent;
class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class ClientDataSet;
class Transaction;
}
namespace ui {
class DataGrid;
class DateBox;
}  // namespace ui

class Tfreviprecios : public TPantallaDocumento {
    Q_OBJECT

public:
    explicit Tfreviprecios(QWidget *parent = nullptr);
    ~Tfreviprecios() override;

    // The list revised.
    int lista() const { return lista_; }

    // --- new revision ------------------------------------------------------------------------
    void revise();            // F8
    void otras_listas();      // F6
    bool acepte_otras();      // F2 on the all-lists panel
    void marque_todo(bool marcar);
    bool otras_visible() const;

    // --- consultation ------------------------------------------------------------------------
    void replique() override;   // "Replicar Inv.": the lines' prices to the other companies
    void rotulos();             // "F11:Rótulos"

    // The list shown above.
    QLineEdit *EdLista = nullptr, *EdUtilidad = nullptr, *EdMargen = nullptr;
    QCheckBox *CkIvaIncluido = nullptr, *CkConfirmado = nullptr;
    ui::DateBox *DtDesde = nullptr, *DtHasta = nullptr;
    // The review (new revision).
    db::ClientDataSet *CRevisa = nullptr, *COtras = nullptr;
    ui::DataGrid *DgRevisa = nullptr, *DgOtras = nullptr;
    QWidget *PnRevisa = nullptr;
    QFrame *PnOtras = nullptr;
    QLineEdit *EdArticuloOtras = nullptr, *EdUnidadOtras = nullptr;
    QPushButton *BtRevisar = nullptr, *BtOtras = nullptr, *BtAceptarOtras = nullptr, *BtCancelarOtras = nullptr;
    QAction *AcMarcar = nullptr, *AcDesmarcar = nullptr;
    // The consultation's labels.
    QPushButton *BtRotulos = nullptr;

protected:
    Tfreviprecios(Modo modo, QWidget *parent);

    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    bool tecla_propia(int key) override;
    bool atajo_propio(int key, Qt::KeyboardModifiers modificadores) override;
    bool salida_propia() override;
    bool confirme_al_grabar() const override;
    void documento_regrabado(bool confirmado) override;

    // The save's steps that are the revision's own.
    bool cierre_linea() override;
    bool verifique_lineas() override;
    void antes_de_escribir() override;
    // The prices of a confirmed revision are written with it, once (APLIQUE_REVISION_PRECIOS), inside the
    // write's transaction: confirming and the new prices commit together or not at all.
    QString verifique_en_escritura(db::Transaction &tr) override;
    // A confirmed revision's prices to the companies of the list's branch.
    void copie(int id) override;

private:
    void cree_encabezado_revision();
    void cree_revision();
    void cree_consulta();
    // The list's row read and shown; false when the list is not there.
    bool lea_lista(int lista);
    // Consultation: what may change, as the revision read stands.
    void muestre_estado();
    // The ticked rows of the review become the lines (those a failed save added go first).
    void lineas_marcadas();
    // The item typed on a new line of the consultation: its description, unit, price in the list and the
    // review's suggestion. False when it is refused (told).
    bool articulo_digitado(int fila, QVariant &valor);
    // The lines' new prices, in line order.
    QList<revision_precios::Precio> precios_lineas() const;
    // The copy of the lines' new prices to the other companies, when replication is immediate.
    void replique_lineas();

    int lista_ = 0;
    int sucursal_lista_ = 0;
    bool lista_hallada_ = false;
    int lineas_previas_ = -1;   // the lines the document had before the save's first try added the ticked rows
};
