#pragma once

// Tfentregadoc ("Entrega de documentos"): the monitor of the home deliveries of sales documents
// (invoices, remissions, customer orders) of a point of sale between two document dates, as the
// database lists them (ENTREGAS_VENTAS): the customer and where it goes, when the document was
// registered, when a deliverer was assigned and when it was delivered. The list is read again every 30
// seconds and on F11, whole each time, so no transaction stays open between two readings.
//   F11  "F11:Actualizar"      the list read again
//   Esc  "Esc:Salir"           closes
//        "F3:Anular entrega"   (a click only) reverses the assignment of the current row: FACTURACION 22,
//                              a row with an assignment time, after the question; through
//                              ANULE_ENTREGA_DOCUMENTO, the list read again
// The points of sale are the active ones (for a user of a branch, those of the branch and of every
// branch, SUCU_ID 0) after "Todos...", which lists every point of sale. Changing the point of sale or
// a date reads the list again. docs/entregas_documentos.md.

#include "platform/ui/screenbase.h"

#include <QDate>
#include <QString>

class FilaFiltros;
class OrdenRejilla;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QFrame;
class QPushButton;
class QTimer;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DateBox;
}  // namespace ui

namespace entregas_documentos {

// What the list's refresh timer waits between two readings.
constexpr int kIntervaloActualizacion = 30000;

// The type code of a document kind of the list ("FACTVENT" 31, "REMICLIE" 32, "PEDIDO" 34); 0 for any
// other, which has no assignment to reverse.
int tipo_documento(const QString &tipodoc);

}  // namespace entregas_documentos

class Tfentregadoc : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfentregadoc(QWidget *parent = nullptr);
    ~Tfentregadoc() override;

    // The point of sale chosen (0: "Todos...").
    int punto_venta() const;
    // Reads the list for the dates and point of sale chosen, on the row it was on; nothing while the
    // screen is being set up or a date is missing. True when the rows were read.
    bool lea_lista();
    // What the timer and F11 run: the list read again with the same statement.
    bool actualice();
    // "F3:Anular entrega" on the current row. True when the assignment was reversed.
    bool anule_entrega();
    // How many times the list was read (the timer's readings included).
    int lecturas() const { return lecturas_; }

    bool functionKey(int key) override;

    QComboBox *CbPuntoVenta = nullptr;
    ui::DateBox *DtDesde = nullptr;
    ui::DateBox *DtHasta = nullptr;
    QCheckBox *CbFiltros = nullptr;
    ui::DataGrid *GrEntregas = nullptr;
    OrdenRejilla *OrdenEntregas = nullptr;
    FilaFiltros *FiltrosEntregas = nullptr;
    db::ClientDataSet *QBuscentdoc = nullptr;
    QFrame *PnBotones = nullptr;
    QPushButton *BtActualizar = nullptr;
    QPushButton *BtAnular = nullptr;
    QPushButton *BtSalir = nullptr;
    QTimer *TmActualizar = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cree_controles();
    void cargue_puntos_venta();
    QString valor_actual(const char *campo) const;
    void ubique(const QString &tipodoc, const QString &iddoc);

    bool preparando_ = true;
    bool cerrada_ = false;
    int lecturas_ = 0;
};
