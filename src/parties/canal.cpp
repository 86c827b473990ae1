/*
 * Maintains sales channels and, beneath them, the subchannels of the selected one, in two grids
 * tied by CANA_COD. The button and F2 both save through grabe_canales, which checks rights, closes
 * the cell editors and tests the deletions before the base's grabe() writes. The access read once
 * in the constructor decides whether the screen stays open when shown.
 */
#include "parties/canal.h"

#include "items/catalogos_comun.h"
#include "parties/catalogos_clientes.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"

#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

Tfcanal::Tfcanal(QWidget *parent) : TPantallaMaestra(parent)
{
    using catalogos::Columna;
    using db::FieldType;
    setObjectName(QStringLiteral("Tfcanal"));
    setWindowTitle(QStringLiteral("Canales de venta"));

    CCanal = catalogos::conjunto(this, "CCanal", "CANAL",
                                 {{"CANA_COD", "Cód.", FieldType::Integer, 0, true},
                                  {"CANA_NOM", "Nombre", FieldType::Text, 60, true},
                                  {"CANA_SCAU", "Centro aux.", FieldType::Text, 4}},
                                 {QStringLiteral("CANA_COD")}, {}, QStringLiteral("CANA_COD"));
    // CANA_COD has no title because it is the link to the channel, not something to type. It is
    // part of the key, so the same SUBC_COD may appear under different channels.
    CSubcanal = catalogos::conjunto(this, "CSubcanal", "SUBCANAL",
                                    {{"CANA_COD", "", FieldType::Integer},
                                     {"SUBC_COD", "Código", FieldType::Integer, 0, true},
                                     {"SUBC_NOM", "Nombre", FieldType::Text, 60},
                                     {"SUBC_DSCTO", "Dscto%", FieldType::Decimal, 4}},
                                    {QStringLiteral("CANA_COD"), QStringLiteral("SUBC_COD")},
                                    QStringLiteral("CANA_COD = :CANA_COD"), QStringLiteral("SUBC_COD"));
    CCanal->addDetail(CSubcanal, {QStringLiteral("CANA_COD")});
    borrados_ = new catalogos::PruebaBorrados(CCanal, QStringLiteral("CANAL"), {QStringLiteral("CANA_COD")});
    borrados_->agregue_dependiente(QStringLiteral("SUBCANAL"));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgCanal = catalogos::rejilla(this, raiz, "DgCanal", {}, CCanal, {}, {}, 3);
    PnSubcanal = new QGroupBox(QStringLiteral("Subcanal"), this);
    PnSubcanal->setObjectName(QStringLiteral("PnSubcanal"));
    auto *capa = new QVBoxLayout(PnSubcanal);
    capa->setContentsMargins(4, 4, 4, 4);
    DgSubcanal = catalogos::rejilla(PnSubcanal, capa, "DgSubcanal", {}, CSubcanal, {}, {});
    raiz->addWidget(PnSubcanal, 2);
    // With this policy Qt leaves a right click to the parent widget, so the grids open no menu of
    // their own.
    for (ui::DataGrid *g : {DgCanal, DgSubcanal})
        g->setContextMenuPolicy(Qt::NoContextMenu);
    DgCanal->setStretchColumn(QStringLiteral("CANA_NOM"));
    DgSubcanal->setStretchColumn(QStringLiteral("SUBC_NOM"));
    DgSubcanal->setNumberFormat(QStringLiteral("SUBC_DSCTO"), QStringLiteral("#,##0.00##"));
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar, [this] { grabe_canales(); });

    agregue_principal(CCanal);
    configure(455, 560, Grabacion::ConservarExitosos, Cierre::SinErrores);
    derechos_grabar({{QStringLiteral("CARTERA"), 60}});
    termine_creacion();
    // Kept for later, as a constructor cannot refuse to open the screen: event() acts on it at the
    // first show.
    permitido_ = catalogos_clientes::acceso_catalogos();
    DgCanal->setFocus();
}

Tfcanal::~Tfcanal() = default;

bool Tfcanal::event(QEvent *evento)
{
    const bool r = TPantallaMaestra::event(evento);
    // The closing is queued so that the show event finishes first; cancele() then runs from the
    // event loop on a fully shown window.
    if (evento->type() == QEvent::Show && !permitido_)
        QMetaObject::invokeMethod(this, [this] { cancele(); }, Qt::QueuedConnection);
    return r;
}

bool Tfcanal::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe_canales();
        return true;
    }
    return TPantallaMaestra::functionKey(key);
}

// Returns the number of errors, with 1 for missing rights or a failed deletion test. Without
// access to the catalogs it returns 0 and writes nothing.
int Tfcanal::grabe_canales()
{
    if (!puede_grabar_maestra())
        return 1;
    if (!permitido_)
        return 0;
    // Both editors are closed before the test and the save, so that a value still being typed in
    // either grid is included.
    for (ui::DataGrid *g : {DgCanal, DgSubcanal})
        g->commitEditor();
    if (!borrados_->pruebe())
        return 1;
    const int errores = grabe();
    // The noted deletions are forgotten only after a save without errors; otherwise they remain
    // for the next attempt.
    if (errores == 0)
        borrados_->limpie();
    return errores;
}
