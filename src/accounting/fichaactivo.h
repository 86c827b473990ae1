#pragma once

// What the new-asset card (Tfnvoactivo, "Nuevo Activo") and the asset card (Tfedtactivo, "Consultar
// Activo") share: one ACTIVOS_FIJOS row shown in boxes and saved in one step on F2, with its accounts
// of the local books (tab "Dec. 2649") and of the NIIF books (tab "NIIF"). docs/activos.md tells the
// rules:
//   - a double click on one of the eight account boxes opens that book's chart as a child window and
//     remembers the box; when the card is active again the chosen account goes into that box if its
//     tab is the one showing, and the chosen account is cleared in any case;
//   - an account typed is checked as every account box checks it (emptied when refused);
//   - group and sub-group come from their lists; the button beside the group opens the groups screen,
//     and the lists are read again when the card is active again;
//   - the asset card shows the current value in both books (ACTIVO_VALOR / ACTIVO_VALOR_NIIF at the
//     last day of the working period) and splits the asset over cost centres ("Centros");
//   - a save the database refuses keeps the card open with what was typed; changing an asset that
//     has postings needs the right that saves vouchers (CONTABILIDAD 30).

#include "platform/ui/screenbase.h"

#include <QHash>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
class DateBox;
class GridFooter;
}

class FichaActivo : public ui::ScreenBase {
    Q_OBJECT

public:
    ~FichaActivo() override;

    bool consulta() const { return consulta_; }
    bool encontrado() const { return encontrado_; }

    // F2: true when the asset reached the database (the card then closes).
    bool grabe();
    // Esc: drops what was not saved and closes.
    void leave() override;
    bool functionKey(int key) override;

    // A double click on an account box: that book's chart, remembering the box.
    void elija_cuenta(QLineEdit *caja);
    // Every activation: the account chosen in a chart, the group lists read again.
    void activacion();
    // The account box remembered by the last double click ("Activo", "DepD", "DepC", "ActivoN",
    // "DepND", "DepNC", "DetND", "DetNC"); empty before any.
    QString cuenta_recordada() const { return recordada_; }
    // "Documento" and the groups button.
    void abra_documentos();
    void abra_grupos();
    // The cost-centre panel: "Centros" shows it; its "F2:Grabar" applies the rows (the panel hides
    // when there were no errors), "Esc:Cancela" drops them.
    void muestre_centros();
    bool grabe_centros();
    void cancele_centros();
    int ultimo_item_centro() const { return ultimo_item_; }

    // --- controls --------------------------------------------------------------------------------
    QLineEdit *EdCodigo = nullptr, *EdDescripcion = nullptr, *EdMarca = nullptr, *EdModelo = nullptr;
    ui::DateBox *EdFecIngreso = nullptr, *EdFecGarantia = nullptr;
    QPlainTextEdit *EdObservaciones = nullptr;
    QComboBox *CbGrupo = nullptr, *CbSubgrupo = nullptr;
    QPushButton *BtGrupos = nullptr;
    QTabWidget *PcLibros = nullptr;
    // Tab "Dec. 2649".
    QLineEdit *EdMesesDep = nullptr, *EdCtaDepD = nullptr, *EdCtaDepC = nullptr, *EdCtaConta = nullptr,
              *EdCtaIva = nullptr, *EdValorLocal = nullptr;
    // What the asset cost (ACFJ_VRORIG) and the units or hours it should produce (ACFJ_UNITOT): what
    // the depreciation starts from.
    QLineEdit *EdVrOriginal = nullptr, *EdUnidadesVida = nullptr;
    QCheckBox *ChDepreciable = nullptr;   // asset card only
    // Tab "NIIF".
    QLineEdit *EdVidaNiif = nullptr, *EdRescate = nullptr, *EdCtaNiifD = nullptr, *EdCtaNiifC = nullptr,
              *EdCtaNiif = nullptr, *EdCtaDeterD = nullptr, *EdCtaDeterC = nullptr, *EdCtaIvaNiif = nullptr,
              *EdValorNiif = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr, *BtDocumento = nullptr, *BtCentros = nullptr;
    // The cost-centre panel ("Centros por activo").
    QFrame *PnCentros = nullptr;
    ui::DataGrid *DgCentros = nullptr;
    ui::DataNavigator *NvCentros = nullptr;
    ui::GridFooter *PieCentros = nullptr;
    QPushButton *BtGrabarCentros = nullptr, *BtCancelarCentros = nullptr;

    db::ClientDataSet *TActivos = nullptr;
    db::ClientDataSet *TActivocent = nullptr;

protected:
    FichaActivo(bool consulta, QWidget *parent);

    // The new card: an empty asset, active and depreciable.
    void nuevo();
    // The asset card: the asset of `codigo` read and shown; false (with the message) when missing.
    bool lea(const QString &codigo);

private:
    void cree_controles();
    void cree_panel_centros();
    void cargue_grupos();
    void cargue_subgrupos(const QVariant &elegido);
    void muestre();
    bool tome();
    void muestre_valores();
    bool cuenta_digitada(QLineEdit *caja);
    bool es_niif(const QLineEdit *caja) const;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

    bool consulta_ = false;
    bool encontrado_ = false;
    bool cerrando_ = false;
    QString codigo_;
    QString recordada_;
    QHash<QLineEdit *, QString> nombres_cuenta_;
    int ultimo_item_ = 0;
};
