#pragma once

// Tfcontabiliza ("Contabilización"): the review of the posting a document's posting procedure proposed
// (CONTABILIZACION and its lines), in the local book (page "Dec.2649", items below 100000) and in the
// NIIF book (page "NIIF", items from 100000 on). The user corrects accounts, third parties, centres,
// bases, percentages and amounts, adds and deletes lines; F2 stores the corrected proposal and removes
// the voucher the document had, all in one transaction, so CONTABILIZA_PENDIENTE writes the corrected
// voucher afterwards. A save that fails leaves every line typed where it was.
//
// The opener writes the document in fdm->tipo_documento_contabilizar / id_documento_contabilizar; the
// dialog takes them when it is created and sets them back to 0. Modal result 1 after a save, 2 after Esc.

#include "platform/db/decimal.h"
#include "platform/ui/screenbase.h"

#include <QVariant>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

// The withholding rule of a line: with a percentage, a positive base is a debit of base x percentage /
// 100 and a negative base a credit of |base| x percentage / 100, rounded to four decimals half to even
// (comprobante::retencion with four decimals). False when the amounts stay as they are (no
// percentage, or a base of 0).
bool calcule_retencion(const db::Decimal &base, const db::Decimal &porcentaje, db::Decimal &debito, db::Decimal &credito);

class Tfcontabiliza : public ui::DialogBase {
    Q_OBJECT

public:
    explicit Tfcontabiliza(QWidget *parent = nullptr);
    ~Tfcontabiliza() override;

    bool functionKey(int key) override;
    void leave() override;
    void done(int resultado) override;

    // F2: true when the posting was stored and the dialog closed.
    bool grabe();
    // F5: the balancing amount on the current line of the book shown.
    void sugiera_diferencia();
    // F9: the lines of a voucher template (only while the template search is part of the program).
    void plantilla();

    bool niif_shown() const;
    db::ClientDataSet *lineas() const;   // of the book shown
    ui::DataGrid *rejilla() const;
    db::Decimal SumDebitos() const;
    db::Decimal SumCreditos() const;
    int contador_local() const { return contador_local_; }
    int contador_niif() const { return contador_niif_; }
    bool tiene_encabezado() const;

    // A value typed in a line as the grid's cell check takes it; the field's rule runs. False when the
    // value was refused (the cell keeps its previous text).
    bool cambie_campo(db::ClientDataSet *ds, const QString &campo, QVariant &valor);

    QLineEdit *EdFecha = nullptr, *EdComprobante = nullptr, *EdPrefijo = nullptr, *EdNumero = nullptr;
    QLineEdit *EdConcepto = nullptr, *EdReferencia = nullptr;
    QLineEdit *EdNomCuenta = nullptr, *EdNomTercero = nullptr;
    QLabel *LbDebitos = nullptr, *LbCreditos = nullptr;
    QTabWidget *PcLibros = nullptr;
    ui::DataGrid *GrLocal = nullptr, *GrNiif = nullptr;
    QPushButton *BtGrabar = nullptr, *BtPlantilla = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *QContabiliza = nullptr;
    db::ClientDataSet *QDetalle = nullptr, *QDetalleNiif = nullptr;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    bool es_niif(const db::ClientDataSet *ds) const { return ds == QDetalleNiif; }
    void nueva_linea(db::ClientDataSet &ds);
    bool antes_de_grabar_linea(db::ClientDataSet &ds);
    bool grabe_linea_pendiente(db::ClientDataSet &ds);
    void muestre_nombres();
    void recalcule_totales();
    void al_salir_columna(ui::DataGrid *grid, int columna);
    void doble_clic(db::ClientDataSet *ds, const QString &campo);
    void tome_selecciones();
    void ponga_en_edicion();
    bool hay_cambios() const;
    void abra();

    int tipo_ = 0, id_ = 0;
    int contador_local_ = 1, contador_niif_ = 100001;
    QString concepto_ultimo_, ref_ultima_, tercero_ultimo_;
    bool filtra_agencia_ = false;
    bool primera_activacion_ = true;
    bool descartado_ = false;
    bool encabezado_cambiado_ = false;
    int columna_previa_local_ = -1, columna_previa_niif_ = -1;
};
