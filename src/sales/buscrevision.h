#pragma once

// Tfbuscrevision ("Búsqueda de revisiones de precios"): the document family's search over the price
// revisions of the list in fdmArt->lista_consulta, newest first (for a user with a branch, those whose
// prefix is of branch 0 or of the user's). It finds by number or date; F4, Enter (filter row hidden) or a
// double click consult the selected one (Tfconsreviprecios); F3 voids it ("Por seguridad la anulación de
// este documento no reversará los cambios de precios. ...": its prices stay as they are) or, for an
// administrator, deletes a voided one; with GENERAL/GENERAL "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS
// DOCUMENTOS" "SI" the reason is asked first and written in the same transaction. "F5: Nuevo" opens a new
// revision of the list. Voiding and new revisions need FACTURACION option 3.

#include "documents/busquedadocumento.h"

class QLineEdit;
class QPushButton;
class QWidget;

class Tfbuscrevision : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbuscrevision(QWidget *parent = nullptr);
    ~Tfbuscrevision() override;

    bool functionKey(int key) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    int lista() const { return lista_; }
    void nueva();         // "F5: Nuevo"

    QLineEdit *EdLista = nullptr;
    QPushButton *BtNuevo = nullptr;

protected:
    // Only the revisions of the list.
    Consulta condicion_propia() const override;

private:
    int lista_ = 0;
};
