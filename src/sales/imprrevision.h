#pragma once

// Tfimprrevision ("Imprimir revisión"): the print of one price revision (its id in
// fdmArt->id_revision_impresion, taken and cleared on creation), modal, 324 x 140. F2, F10 or Enter print
// the report "Revision" (Facturacion/Reportes/revision.rep) over the rows of IMPR_REVPRECIOS, with the
// parameters "Compania" (GENERAL/GENERAL "NOMBRE COMPAÑIA"), "Titulo" ("REVISION No. " + prefix + number)
// and "Usuario", and "Agencia" (the name of the user's branch, with its address and phones; empty for a
// user of no branch) for the page's header; the job is titled "Revisión No. " + prefix + number and goes through the common print
// options. Esc closes.

#include "platform/db/database.h"
#include "platform/print/document.h"
#include "platform/ui/screenbase.h"

#include <QList>
#include <QString>

class QPushButton;

namespace report {
class Report;
}

class Tfimprrevision : public ui::DialogBase {
    Q_OBJECT

public:
    explicit Tfimprrevision(QWidget *parent = nullptr);
    ~Tfimprrevision() override;

    bool functionKey(int key) override;

    // Prints; true when something was printed or shown.
    bool imprima();
    const QList<db::Row> &filas() const { return filas_; }
    QString titulo() const;
    // The report's parameters as the print sets them.
    void ponga_parametros(report::Report &r) const;
    // The header line of the user's branch (empty when the user has none).
    const QString &agencia() const { return agencia_; }
    const print::Document &documento() const { return documento_; }

    QPushButton *BtImprimir = nullptr, *BtSalir = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<db::Row> filas_;
    QString agencia_;
    print::Document documento_;
};
