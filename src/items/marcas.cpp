/*
 * Edits the brands in one grid and the sub-brands of the current brand in a second grid linked to
 * it, and writes both in one save. The constructor ties the two datasets by the brand code, and
 * the save runs in a fixed order: open editors are committed, deletions are tried, rows are
 * written, and then the day's changes are copied to the other companies. The supplier search does
 * not return its result directly: busque_proveedor opens it, and activar collects the NIT when
 * this screen becomes active again.
 */
#include "items/marcas.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/statusline.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/replicador.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString mc(const char *t) { return QString::fromLatin1(t); }
}  // namespace

TFMarcas::TFMarcas(QWidget *parent) : TPantallaMaestra(parent)
{
    using catalogos::Columna;
    using db::FieldType;
    setObjectName(QStringLiteral("TFMarcas"));
    setWindowTitle(QStringLiteral("Definición de Fabricantes/marcas"));

    CMarcas = catalogos::conjunto(this, "CMarcas", "MARCAS",
                                  {{"MARC_COD", "Código", FieldType::Text, 3, true},
                                   {"MARC_NOM", "Nombre", FieldType::Text, 30, true},
                                   {"MARC_DSCTO", "Dscto", FieldType::Decimal, 4},
                                   {"MARC_COMIPOR", "%Com", FieldType::Decimal, 4},
                                   {"MARC_PROVEEDOR", "Proveedor", FieldType::Text, 20},
                                   {"MARC_TIENDA", "Cod.Tienda", FieldType::Integer}},
                                  {mc("MARC_COD")}, {}, mc("MARC_COD"));
    // The filter takes :MARC_COD from the current brand through the addDetail link below, so the
    // grid holds the sub-brands of one brand at a time. The key needs both codes, since the same
    // sub-brand code may exist under two brands.
    CSubmarcas = catalogos::conjunto(this, "CSubmarcas", "SUBMARCA",
                                     {{"MARC_COD", "", FieldType::Text, 3},
                                      {"SUBM_COD", "Código", FieldType::Text, 4, true},
                                      {"SUBM_NOM", "Nombre", FieldType::Text, 60},
                                      {"SUBM_DSCTO", "Dscto", FieldType::Decimal, 4}},
                                     {mc("MARC_COD"), mc("SUBM_COD")}, mc("MARC_COD = :MARC_COD"), mc("SUBM_COD"));
    CMarcas->addDetail(CSubmarcas, {mc("MARC_COD")});
    descarte_sin_clave(*CMarcas, {mc("MARC_COD")});
    descarte_sin_clave(*CSubmarcas, {mc("SUBM_COD")});
    // The brands the user deletes are tried before the save (see PruebaBorrados).
    borrados_ = new catalogos::PruebaBorrados(CMarcas, mc("MARCAS"), {mc("MARC_COD")});

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgMarcas = catalogos::rejilla(this, raiz, "DgMarcas", QStringLiteral("Fabricantes/marcas"), CMarcas,
                                  QStringLiteral("Marcas"), QStringLiteral("Definición de Marcas"), 3);
    DgSubmarcas = catalogos::rejilla(this, raiz, "DgSubmarcas", QStringLiteral("Submarcas"), CSubmarcas,
                                     QStringLiteral("Marcas"), QStringLiteral("Definición de Marcas"), 2);
    // The pattern shows at least two and at most four decimals, in step with the scale of 4 of
    // these fields: 2.5 shows as 2.50 and 2.125 keeps its third decimal.
    for (const char *c : {"MARC_DSCTO", "MARC_COMIPOR"})
        DgMarcas->setNumberFormat(mc(c), QStringLiteral("#,##0.00##"));
    DgSubmarcas->setNumberFormat(QStringLiteral("SUBM_DSCTO"), QStringLiteral("#,##0.00##"));
    DgMarcas->setStretchColumn(QStringLiteral("MARC_NOM"));
    DgSubmarcas->setStretchColumn(QStringLiteral("SUBM_NOM"));
    // The clicked row is made current before the search opens, because activar writes the NIT into
    // whichever brand is current by then. The grid's row number is used unchanged as the
    // dataset's, so both must keep the same order.
    DgMarcas->setCellDoubleClick(QStringLiteral("MARC_PROVEEDOR"), [this](ui::DataGrid &, const QModelIndex &i) {
        CMarcas->setCurrentRow(i.row());
        busque_proveedor();
    });

    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar, [this] { grabe_marcas(); });

    agregue_principal(CMarcas);
    configure(530, 550, Grabacion::ConservarExitosos, Cierre::SinErrores);
    derechos_grabar({{QStringLiteral("INVENTARIO"), 131}});
    termine_creacion();
    siga_activacion(this, [this] { activar(); });
    DgMarcas->setFocus();
}

TFMarcas::~TFMarcas() = default;

bool TFMarcas::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe_marcas();
        return true;
    }
    return TPantallaMaestra::functionKey(key);
}

void TFMarcas::busque_proveedor()
{
    // The search picks (it does not browse).
    fdm->modo_consulta = false;
    abra_pantalla(QStringLiteral("Tfbuscprove"));
}

void TFMarcas::activar()
{
    const QString nit = catalogos::tome_proveedor();
    if (nit.isEmpty() || !CMarcas->isActive() || CMarcas->isEmpty())
        return;
    // A row already being edited or inserted takes the supplier among its pending changes. One in
    // browse must enter edit first, and if that is refused the brand keeps its old supplier.
    if (CMarcas->state() == db::ClientDataSet::Browse && !CMarcas->edit())
        return;
    CMarcas->setValue(QStringLiteral("MARC_PROVEEDOR"), nit);
}

int TFMarcas::grabe_marcas()
{
    if (!puede_grabar_maestra())
        return 1;
    // The code is read before the save and kept for the replication at the end, when the cursor
    // may no longer stand on this brand. It is empty when there are no brands.
    const QString marca = CMarcas->isActive() && !CMarcas->isEmpty() ? CMarcas->text(QStringLiteral("MARC_COD")) : QString();
    // A brand the database keeps (its items) is reported and nothing of the save is written, so its
    // sub-brands are not deleted one by one before the refusal.
    for (ui::DataGrid *g : {DgMarcas, DgSubmarcas})
        g->commitEditor();
    if (!borrados_->pruebe())
        return 1;
    const int errores = grabe();
    // Any failed row ends here, so the other companies receive nothing until a later save goes
    // through whole.
    if (errores != 0 || !TReplicador::maestros_activos(true))
        return errores;
    borrados_->limpie();
    // Saved and closing: the brands and sub-brands changed today go to the other companies.
    TReplicador replicador(fdm->Velquor, fdm->ConReplica);
    replicador.avance = [](const QString &texto) {
        if (fdm->statusLine())
            fdm->statusLine()->showText(texto);
    };
    TReplicador::Copia copia;
    try {
        // The brands are already written at this point. A failure while gathering the copy is
        // therefore reported but still returns 0, the count of rows that failed to save.
        copia = replica::copia_marcas(fdm->Velquor, db::Clock::today());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return 0;
    }
    TReplicador::muestre(replicador.replique_maestro(u'M', marca, copia));
    return 0;
}
