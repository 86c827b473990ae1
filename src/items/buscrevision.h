#pragma once

// Tfbuscrevision ("Búsqueda de revisiones de precios"): the revisions of the price list in
// fdmArt->lista_consulta, newest first (for a user with a branch, those whose prefix is of branch 0 or of
// the user's). F4, Enter or a double click consult the selected one; F3 voids it ("Por seguridad la
// anulación de este documento no reversará los cambios de precios. ...": its prices stay as they are) or,
// for an administrator, deletes a voided one; with GENERAL/GENERAL "ESTABLECER CONTROL DEL PORQUE SE
// ANULAN LOS DOCUMENTOS" "SI" the reason is asked first and written in the same transaction. "F5: Nuevo"
// opens a new revision of the list. Voiding and new revisions need FACTURACION option 3.

#include "platform/ui/screenbase.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class Tfbuscrevision : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfbuscrevision(QWidget *parent = nullptr);
    ~Tfbuscrevision() override;

    bool functionKey(int key) override;
    void leave() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    int lista() const { return lista_; }
    int id_actual() const;
    void lea_revisiones();
    void consulte();      // F4
    void anule();         // F3
    void continue_anulacion();   // F5 on the reason panel
    void nueva();         // "F5: Nuevo"
    bool panel_razon_visible() const;

    QLineEdit *EdLista = nullptr, *EdRazon = nullptr;
    QCheckBox *CkFiltros = nullptr;
    db::ClientDataSet *QRevisiones = nullptr;
    ui::DataGrid *DgRevisiones = nullptr;
    QFrame *PnRazon = nullptr;
    QPushButton *BtConsultar = nullptr, *BtAnular = nullptr, *BtNuevo = nullptr, *BtSalir = nullptr,
                *BtContinuar = nullptr;

private:
    // Voids or deletes the selected revision after its question, with `razon` for the audit row.
    void anule_revision(const QString &razon);
    int lista_ = 0;
    bool cascada_ = false;
};
