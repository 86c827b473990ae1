#pragma once

// Tfbuscrutero ("Búsqueda de ruteros"): the list of the route sheets of the user's branch
// (BUSQUEDA_RUTEROS), on the family's search. Opening asks FACTURACION 141; the live sheets are listed
// unless FACTURACION / RUTERO "MOSTRAR RUTEROS CONFIRMADOS EN BUSQUEDA DE RUTEROS" = "SI" (every sheet),
// and in the legalisation mode (Tfdmfact::modo_legalizacion) only the confirmed ones.
//   F4 "F4: Consultar"     the sheet's editor (in the legalisation mode, the legalisation)
//   F3 "F3: Anular"        annuls a live sheet, or an administrator deletes an annulled one (FACTURACION
//                          142, with the reason the company may ask for); a user who is not an
//                          administrator sees nothing happen on an annulled sheet
//   F8 "F8: x Artículo"    the sheet by article (Tfruteroart)
//   "F7: Valorizado"       the sheet's valued print (Tfimprutero, modal)
//   "F9: Consolidar"       the marked sheets, at most five, consolidated into the first marked
//                          (CONSOLIDE_RUTEROS)
//   "F11: Informe"         the route sheets report (Tfrngruteros)
//   "F12: Inf.Zona"        the items the live sheets of a day carry to a district, exported
//                          ("F5:Exportar", RUTERO_ARTICULO_FECHA)
//   "Enter: Selecciona"    shown when the opener asked for a pick (Tfdm::modo_consulta): the sheet's id
//                          handed back in Tfdmfact::id_rutero, and the screen closes
// The buttons of screens that are not part of the program stay disabled until they are.

#include "documents/busquedadocumento.h"

#include <QList>
#include <QString>
#include <QVariant>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DateBox;
}  // namespace ui

namespace ruteros {

// The most sheets one consolidation takes.
constexpr int kMaximoConsolidar = 5;

// The five arguments of CONSOLIDE_RUTEROS for the sheets `ids` in their order: their ids, then 0 up to
// five.
QVariantList argumentos_consolidacion(const QList<qint64> &ids);

}  // namespace ruteros

class Tfbuscrutero : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbuscrutero(QWidget *parent = nullptr);
    ~Tfbuscrutero() override;

    // The screen is closing as it opens (no access).
    bool cerrando() const { return cerrando_; }
    bool modo_legalizacion() const { return legalizacion_; }

    QPushButton *BtSeleccionar = nullptr;   // "Enter: Selecciona"
    QPushButton *BtArticulo = nullptr;      // "F8: x Artículo"
    QPushButton *BtValorizado = nullptr;    // "F7: Valorizado"
    QPushButton *BtConsolidar = nullptr;    // "F9: Consolidar"
    QPushButton *BtInforme = nullptr;       // "F11: Informe"
    QPushButton *BtInfZona = nullptr;       // "F12: Inf.Zona"

    // "Reporte consolidado por artículo".
    QGroupBox *GbZona = nullptr;
    ui::DateBox *DtZona = nullptr;          // "Fecha:"
    QComboBox *CbDistrito = nullptr;        // "Distrito:"
    QPushButton *BtExportar = nullptr;      // "F5:Exportar"
    db::ClientDataSet *QRutero = nullptr;   // its rows
    ui::DataGrid *DgArticulos = nullptr;    // what is exported (never shown)

    // --- what the user does --------------------------------------------------------------------
    void consulte() override;
    void por_articulo();
    void valorizado();
    // The marked sheets' ids in the order they were marked.
    QList<qint64> marcados() const;
    // True when the procedure was called.
    bool consolide();
    void informe();
    void muestre_zona();
    bool zona_visible() const;
    // True when a file was written.
    bool exporte_zona();

    bool functionKey(int key) override;
    void leave() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    Consulta condicion_propia() const override;

private:
    void cree_controles();
    void cree_grupo_zona();
    void lea_distritos();
    void siga_marcas();

    bool cerrando_ = false;
    bool legalizacion_ = false;
    bool confirmados_ = false;
    QList<qint64> marcas_;   // the ids as they were marked
};
