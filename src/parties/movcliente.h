#pragma once

// Tfmovcliente ("Movimientos"): the receivable movements of one customer between two dates as
// MOVIMIENTO_CARTERA_DESDE_HASTA gives them, with the opening and the closing balance of the range.
// From a movement it opens the consultation of its document, the payments applied to it ("F8:
// Abonos") and the provisional receipt it came from ("F7:&Recibo prov."), each by class name when
// that screen is part of the program; a consultation or applied payments not part of it yet say
// "Consulte el Documento en el Módulo Correspondiente".
//
// The opener writes the NIT to Tfdmter::nit_seleccionado (taken); with Tfdm::modo_consulta the
// range comes from fecha_inicial_consulta / fecha_final_consulta (taken), else it is the current
// month.

#include "platform/db/decimal.h"
#include "platform/ui/screenbase.h"

#include <QDate>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class FilaFiltros;
class OrdenRejilla;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DateBox;
class GridFooter;
}  // namespace ui

class Tfmovcliente : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfmovcliente(QWidget *parent = nullptr);
    ~Tfmovcliente() override;

    // The consultation screen of a movement's kind ("FACTVENT" ...) and the type code whose
    // hand-off slot takes the document's id; empty and 0 for a kind without one.
    struct Consulta {
        QString clase;
        int tipo = 0;
    };
    static Consulta consulta_de(const QString &tipodoc);
    // The type code F8 hands to the applied payments of a kind; 0 for the kinds that have none.
    static int tipo_abonos(const QString &tipodoc);

    QString nit() const { return nit_; }
    int sucursal() const { return sucursal_; }
    int moneda() const;

    // Reads the movements with the screen's values (each change of a date, the branch or the
    // currency, and F2). False when nothing was read (no NIT, or the database failed).
    bool cargue();
    // F4, Enter, a double click: the document of the current row.
    void consulte();
    void abonos();           // F8
    void recibo_provisional();   // F7
    db::Decimal saldo_inicial() const { return inicial_; }
    db::Decimal saldo_final() const { return final_; }

    bool functionKey(int key) override;

    ui::DateBox *DtInicial = nullptr, *DtFinal = nullptr;
    QLineEdit *EdNit = nullptr, *EdNombre = nullptr;
    QLineEdit *EdSaldoInicial = nullptr, *EdSaldoFinal = nullptr;
    QLabel *LbAgencias = nullptr, *LbMoneda = nullptr;
    QComboBox *CbAgencias = nullptr, *CbMoneda = nullptr;
    QCheckBox *CbFiltros = nullptr;
    ui::DataGrid *GrMovimientos = nullptr;
    OrdenRejilla *OrdenMovimientos = nullptr;
    FilaFiltros *FiltrosMovimientos = nullptr;
    ui::GridFooter *PieMovimientos = nullptr;
    QPushButton *BtConsultar = nullptr, *BtAbonos = nullptr, *BtRecibo = nullptr, *BtActualizar = nullptr,
                *BtSalir = nullptr;
    db::ClientDataSet *CMovimientos = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cree_controles();
    void cargue_agencias();
    void cargue_monedas();
    void calcule_saldos();
    void revise_recibo();
    int fila_actual() const;
    QString texto_actual(const char *campo) const;

    QString nit_;
    int sucursal_ = 0;
    bool creado_ = false;
    QList<int> idsAgencias_;   // the SUCU_ID of each entry of "Agencias:" after "Todas"
    db::Decimal inicial_, final_;
};
