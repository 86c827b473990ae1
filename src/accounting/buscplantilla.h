#pragma once

// Tfbuscplantilla ("Búsqueda de plantillas"): finds a voucher template (PLANTILLA_ENCABEZADO) by
// voucher type, prefix, concept and reference, and hands the chosen template's id back as text in
// Tfdmcnt::plantilla_seleccionada. Shown modally by the posting review (F9); closing without
// choosing leaves the field as it was, choosing on an empty result leaves it empty.
//
// The opener may choose the voucher type before the screen shows, with elija_tipo() or, when it made
// the screen through the screen registry, with the property "tipoComprobante": the screen takes it
// and searches again on its first activation (every activation refreshes the result).

#include "platform/ui/screenbase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class Tfbuscplantilla : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfbuscplantilla(QWidget *parent = nullptr);
    ~Tfbuscplantilla() override;

    static constexpr int Ancho = 553, Alto = 351;
    static constexpr const char *kTodos = "__";

    // The voucher type chosen ("__" for every type); false when the code is not in the list.
    bool elija_tipo(const QString &codigo);
    void busque();         // "&Buscar"
    void seleccione();     // Enter, double click
    // The text of the search last run, with its criteria as parameters (never the typed values).
    QString sql() const { return sql_; }

    bool shortcutKey(QKeyEvent *event) override;

    QComboBox *CbTipo = nullptr;
    QLineEdit *EdPrefijo = nullptr, *EdConcepto = nullptr, *EdReferencia = nullptr;
    QPushButton *BtBuscar = nullptr, *BtSeleccionar = nullptr, *BtSalir = nullptr;
    ui::DataGrid *DgPlantillas = nullptr;
    db::ClientDataSet *QPlantilla = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void activar();
    QString sql_;
};
