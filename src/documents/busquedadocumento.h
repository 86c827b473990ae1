#pragma once

// TBusquedaDocumento: the list of the stored documents of one kind. It finds a document by the
// choices of "Buscar por" the kind names (by default number, concept, third party or reference;
// anywhere in the column, or from the text on; a date choice by a typed date), opens its
// consultation, annuls it (with the reason the company may ask for, and the annulment of its copy in
// the stock company) and lets an administrator delete a document that is already annulled. What
// annulling and deleting undo in stock and in the books is the database's (the kind's triggers).

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class OrdenRejilla;
class FilaFiltros;
namespace db {
class Transaction;
}

namespace ui {
class DataGrid;
}
namespace documentos {
struct Definicion;
struct OpcionBusqueda;
struct ColumnaBusqueda;
}

class TBusquedaDocumento : public ui::ScreenBase {
    Q_OBJECT

public:
    TBusquedaDocumento(const documentos::Definicion &definicion, QWidget *parent = nullptr);
    ~TBusquedaDocumento() override;

    // Opened to pick one document (tome_modo_seleccion): the current row's id is written into the kind's
    // slot (Definicion::ranura) and the screen closes. False (nothing done) outside a pick or without a row.
    bool seleccion() const { return seleccion_; }
    bool seleccione();

    // The family's "Buscar por " choices, in their order, for a kind that names none of its own.
    enum Columna { Numero = 0, Concepto = 1, Tercero = 2, Referencia = 3 };

    // The kind's "Buscar por " choices in their order (its own, or the family's four), and the one
    // chosen when the screen opens.
    static QList<documentos::OpcionBusqueda> opciones(const documentos::Definicion &definicion);
    static int opcion_inicial(const documentos::Definicion &definicion);
    // A date typed as dd/mm/yyyy or yyyy/mm/dd (day and month of one or two digits); an invalid date
    // for any other text.
    static QDate fecha_tecleada(const QString &texto);

    // The statement of a search: fixed text, every value bound. `agencia` is the user's branch (0:
    // none): it sees the documents whose prefix is of its branch or of every branch and, in a kind with
    // a destination warehouse (or naming Definicion::bodega_agencia), also those whose warehouse is of
    // its branch or of every branch. The text is searched in the column of choice `columna` (an index of opciones())
    // anywhere in it or from it on; in a date column it is a typed date and finds that day (any other
    // text finds nothing). `reciente` lists the newest documents first, otherwise the rows come in
    // the order of the column searched. A kind listed by a procedure (Definicion::procedimiento_busqueda)
    // hands it the branch and keeps its rows' order either way.
    struct Consulta {
        QString sql;
        QStringList nombres;     // the parameters' names
        QVariantList valores;    // and their values
    };
    // `propia` is the kind's own condition on the header "e" (fixed text, its values bound), added to
    // every search (a price revision's search lists the revisions of one price list).
    // `orden` is the kind's own order of the rows (fixed text after "order by"; "%1" stands for the
    // column searched as it is compared); empty: the family's (above).
    static Consulta compone(const documentos::Definicion &definicion, int agencia, int columna, const QString &texto,
                            bool cualquierPosicion, bool reciente, const Consulta &propia = {},
                            const QString &orden = {});
    // The pattern that finds `texto` literally anywhere in a column ("%" and "_" typed are no
    // wildcards: they are escaped with "\").
    static QString patron_contiene(const QString &texto);
    // The kind's own columns of the list (definition's columnas_busqueda) and, hidden, whether a
    // document is in effect when the kind keeps documents without effect (cab.sin_efecto).
    static QList<documentos::ColumnaBusqueda> columnas_propias(const documentos::Definicion &definicion);

    // What the last annulment did.
    enum class Operacion { Ninguna, Anulada, Borrada };

    // --- what the user does --------------------------------------------------------------------
    void busque();       // "&Buscar"
    void activar();      // every activation: the list read again, the current document kept
    // F4, double click: the consultation of the document in focus (a kind may open another screen).
    virtual void consulte();
    void anule();        // F3
    void continue_anulacion();   // F5 on the reason panel
    // Annuls (or, for an administrator, deletes an annulled) current row after the confirmation;
    // `razon` (and the motive `motivo`, MOAN_ID, 0: none) goes to the audit row of what was done, in the
    // same transaction.
    Operacion anula_documento(const QString &razon = {}, int motivo = 0);

    qint64 id_actual() const;
    // The ids of the rows selected in the list, in the order the list shows them (top to bottom).
    QList<qint64> ids_seleccionados() const;
    bool ubique(qint64 id);
    // "F8: cruces": the documents crossed with the one in focus.
    void abra_cruces();
    bool panel_razon_visible() const;

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;
    void leave() override;
    // Down (or Page Down) in the search text takes the cursor to the list, on its current row (the
    // first when none is).
    bool eventFilter(QObject *watched, QEvent *event) override;

    // --- controls ------------------------------------------------------------------------------
    QLineEdit *EdBuscar = nullptr;
    QButtonGroup *RgBuscar = nullptr;
    QCheckBox *CbCualquierPosicion = nullptr;
    QCheckBox *CbFiltros = nullptr;
    QPushButton *BtBuscar = nullptr;
    QPushButton *BtConsultar = nullptr, *BtAnular = nullptr, *BtSalir = nullptr;
    QGroupBox *PnRazon = nullptr;
    QLineEdit *EdRazon = nullptr;
    QComboBox *CbMotivo = nullptr;   // the motive, for a kind that asks it (Definicion::motivos_anulacion)
    QPushButton *BtContinuar = nullptr;
    ui::DataGrid *GrDocumentos = nullptr;
    FilaFiltros *FiltrosDocumentos = nullptr;
    db::ClientDataSet *CBusccomp = nullptr;
    OrdenRejilla *OrdenDocumentos = nullptr;

protected:
    const documentos::Definicion &def;
    // The row of keys at the bottom ("F4: Consultar" … "Esc: Salir"), where a kind adds its own.
    QHBoxLayout *fila_teclas() const { return fila_teclas_; }
    // A column of the current row as the list holds it (null without a row).
    QVariant valor_fila(const QString &columna) const;
    // After an annulment of document `id` has committed (not after a deletion), before its copy in
    // the stock company is annulled: what the kind undoes elsewhere (an exit annuls the entry it wrote
    // in another company). It cannot undo the annulment; an error it throws goes to the handler.
    virtual void despues_de_anular(qint64 id) {}
    // Before annulling or deleting document `id` (before its question): true when the kind refuses it,
    // having told the user why; nothing is asked nor written then. None by default.
    virtual bool rechace_anulacion(qint64 id) { return false; }
    // After the user confirmed the annulment (`borrar` false) or the deletion of document `id`, before
    // anything is written: false when the kind stops there, having told the user why (or asked and been
    // told no). Nothing is written then. True by default.
    virtual bool confirme_anulacion(qint64 id, bool borrar) { return true; }
    // The annulment or deletion itself, in the transaction that also writes the reason: the rows it
    // changed (1: done; 0: the document was not in the state the list showed). By default the update of
    // the annulled flag and the user (only while "N") or the delete of an annulled document; a kind whose
    // table the program only reads calls its procedure, and writes there whatever must go with it.
    virtual int escriba_cambio(db::Transaction &tr, qint64 id, bool borrar);
    // The kind's own condition on every search (see compone); none by default.
    virtual Consulta condicion_propia() const { return {}; }
    // The kind's own order of the list (see compone's `orden`) for a reading of the newest documents
    // (`reciente`) or a search; empty: the family's.
    virtual QString orden_propio(bool reciente) const { return {}; }
    // The list read again with the statement as it stands now (after a change of the kind's own choices).
    void relea(bool reciente);
    // The branch whose documents the list keeps to (0: every branch); the user's by default.
    virtual int agencia() const;
    // A double click on the list: the chosen document handed back in a pick, else its consultation.
    virtual void doble_clic();
    // The pick mode the opener asked for (Tfdm::modo_consulta, taken and reset): a kind's search whose
    // opener may ask it for one document calls this while it is created.
    void tome_modo_seleccion();
    bool seleccion_ = false;

private:
    void cree_controles();
    // The kind's order of the list's columns (Definicion::orden_busqueda): those it names at the front,
    // in its order; the rest hidden.
    void oculte_columnas();
    void ordene_columnas();
    void abra(const Consulta &consulta);
    Consulta consulta_actual(bool reciente) const;
    void anule_copia(qint64 id);
    // The current row was made by another document (its kind's cab.tiporef not 0): says through
    // which option it is undone ("Debe utilizar la opcion " + that type's TIDO_NOMLARGO + " para
    // borrar la " + the kind's noun) and answers true; nothing is annulled or deleted then.
    bool rechace_generado();
    void muestre_razon(bool visible);
    void lea_motivos();

    bool borrado_ = false;          // the last operation was a deletion
    bool replicar_ = false;         // the annulment is carried over to the stock company
    bool razones_ = false;          // the company asks why documents are annulled
    QHBoxLayout *fila_teclas_ = nullptr;
};
