/*
 * Runs the depreciation entry in one or two steps. grabe() takes the header and asks which assets
 * need units for its date; with none it saves at once, otherwise muestre_unidades() loads them
 * into CUnidades and opens the panel. While the panel shows, F2 and the button both end in
 * continuar(), which reads the header again, gathers the units from the rows and saves them
 * together. The flag cargando_ separates rows loaded by code from rows the user posts, because
 * only the latter are checked.
 */
#include "accounting/calculadep.h"

#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kUnidades = QStringLiteral("DEPU_UNIDADES");

}  // namespace

Tfcalculadep::Tfcalculadep(QWidget *parent) : TEncabezadoDepreciacion(parent)
{
    setObjectName(QStringLiteral("Tfcalculadep"));
    setWindowTitle(QStringLiteral("Cálculo depreciación"));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    cree_encabezado(raiz, 6);

    // The units of the units-of-production assets, hidden until a run needs them.
    PnUnidades = new QWidget(this);
    PnUnidades->setObjectName(QStringLiteral("PnUnidades"));
    auto *panel = new QVBoxLayout(PnUnidades);
    panel->setContentsMargins(0, 0, 0, 0);
    CUnidades = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CUnidades"), this);
    CUnidades->setObjectName(QStringLiteral("CUnidades"));
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        int largo;
        bool editable;
    } campos[] = {{"DEPU_ITEM", "#", db::FieldType::Integer, 0, false},
                  {"ACFJ_COD", "Activo", db::FieldType::Text, 15, false},
                  {"DESCRIPCION", "Descripción", db::FieldType::Text, 60, false},
                  {"FECULT", "Ult.Dep.", db::FieldType::Text, 8, false},
                  {"UNIREST", "Uni.Rest.", db::FieldType::Integer, 0, false},
                  {"DEPU_UNIDADES", "Unidades", db::FieldType::Integer, 0, true}};
    // The titles hold accented letters and are decoded as UTF-8, while the field names are plain
    // ASCII. Only DEPU_UNIDADES stays editable.
    for (const auto &c : campos) {
        db::Field &f = CUnidades->addField(QString::fromLatin1(c.campo), c.tipo, c.largo);
        f.displayName = QString::fromUtf8(c.titulo);
        f.readOnly = !c.editable;
    }
    // The set has no query behind it: muestre_unidades() puts the rows in.
    CUnidades->createDataSet();
    // A row the user typed with no units is refused and stays in edit.
    CUnidades->beforePost = [this](db::ClientDataSet &ds) {
        // Rows without an asset code pass unchecked here, since the rule for new rows without a
        // key, set below, deals with them.
        if (cargando_ || ds.text(QStringLiteral("ACFJ_COD")).trimmed().isEmpty())
            return;
        // An empty value converts to 0, so it is refused just as a typed 0 or -5 is.
        if (ds.value(kUnidades).toInt() <= 0) {
            ui::dialogs().information(QStringLiteral("Debe indicar el número de unidades/horas producidas."));
            throw db::RowRejected();
        }
    };
    DgUnidades = new ui::DataGrid(PnUnidades);
    DgUnidades->setObjectName(QStringLiteral("DgUnidades"));
    DgUnidades->setModel(CUnidades);
    // The rows are the assets the run asked for: a row added past the last one goes unsaid.
    ui::setDropNewRowWithoutKey(*CUnidades, {QStringLiteral("ACFJ_COD")});
    DgUnidades->setExportName(QStringLiteral("Unidades"));
    DgUnidades->setStretchColumn(QStringLiteral("DESCRIPCION"));
    panel->addWidget(DgUnidades, 1);
    BtContinuar = new QPushButton(QStringLiteral("Continuar"), PnUnidades);
    BtContinuar->setObjectName(QStringLiteral("BtContinuar"));
    BtContinuar->setAutoDefault(false);
    // Clicking the button does not move the focus out of the grid, so continuar() posts the row in
    // edit itself.
    BtContinuar->setFocusPolicy(Qt::NoFocus);
    panel->addWidget(BtContinuar, 0, Qt::AlignRight);
    connect(BtContinuar, &QPushButton::clicked, this, [this] { continuar(); });
    PnUnidades->hide();
    raiz->addWidget(PnUnidades, 1);

    cree_botones(raiz);
    setFixedSize(Ancho, Alto);
    finishCreation();
}

Tfcalculadep::~Tfcalculadep() = default;

void Tfcalculadep::grabe()
{
    // With the panel open, F2 must not start over: loading the assets again would set the units
    // already typed back to 0.
    if (PnUnidades->isVisible()) {
        continuar();
        return;
    }
    if (!puede_grabar())
        return;
    depreciacion::Encabezado e;
    if (!encabezado(e))
        return;
    QList<depreciacion::Pendiente> pendientes;
    try {
        // The date of the header decides which assets come back. If the query fails, the error is
        // reported and nothing is saved.
        pendientes = depreciacion::pendientes_unidades(e.fecha);
    } catch (const std::exception &error) {
        fdm->ENoManejada(error);
        return;
    }
    if (!pendientes.isEmpty()) {
        muestre_unidades(pendientes);
        return;
    }
    // No asset needs units, so the list goes empty. The screen closes only when guarde() reports
    // success.
    if (guarde(e, {}))
        close();
}

void Tfcalculadep::muestre_unidades(const QList<depreciacion::Pendiente> &pendientes)
{
    // Each asset is posted with 0 units, which beforePost would refuse; the flag must therefore be
    // up for the whole load and down again before the user can type.
    cargando_ = true;
    // Rows of an earlier load must not mix with the new ones, so whatever is left after dropping
    // the pending changes is removed from the end until the set is empty.
    CUnidades->cancelUpdates();
    while (!CUnidades->isEmpty()) {
        CUnidades->last();
        CUnidades->remove();
    }
    int item = 0;
    for (const depreciacion::Pendiente &p : pendientes) {
        // Declared inside the loop so that one asset's description cannot carry over to the next
        // when the lookup leaves it untouched.
        QString descripcion;
        fdmcnt->desc_activo(p.activo, descripcion);
        CUnidades->append();
        CUnidades->setValue(QStringLiteral("DEPU_ITEM"), ++item);
        CUnidades->setValue(QStringLiteral("ACFJ_COD"), p.activo);
        CUnidades->setValue(QStringLiteral("DESCRIPCION"), descripcion);
        CUnidades->setValue(QStringLiteral("FECULT"), p.fecult);
        CUnidades->setValue(QStringLiteral("UNIREST"), p.unirest);
        CUnidades->setValue(kUnidades, 0);
        CUnidades->post();
    }
    cargando_ = false;
    CUnidades->first();
    PnUnidades->show();
    // The panel needs room under the header: the height goes from 250 to 410 and the width stays
    // at 560. A parent widget is then asked to fit the new size.
    setFixedSize(Ancho, Alto + 160);
    if (parentWidget())
        parentWidget()->adjustSize();
    DgUnidades->setFocus();
    // The cursor starts on the units of the first asset, the one column that can be typed in.
    DgUnidades->setCurrentIndex(CUnidades->index(0, CUnidades->columnOfField(kUnidades)));
}

void Tfcalculadep::continuar()
{
    // The row being typed is posted first so that its units count. If it is refused, nothing is
    // saved and the panel stays open.
    if (!CUnidades->post())
        return;
    if (!puede_grabar())
        return;
    // The header is read afresh instead of being kept from grabe(), so the run is saved with what
    // the fields hold now.
    depreciacion::Encabezado e;
    if (!encabezado(e))
        return;
    QList<depreciacion::Unidades> unidades;
    const int activo = CUnidades->fieldIndex(QStringLiteral("ACFJ_COD"));
    const int cantidad = CUnidades->fieldIndex(kUnidades);
    // Every row is passed on, including those left at 0 units; beforePost checks only rows that
    // the user posts.
    for (int i = 0; i < CUnidades->recordCount(); ++i) {
        const QVariantList fila = CUnidades->rowValues(i);
        unidades.append({fila.value(activo).toString(), fila.value(cantidad).toInt()});
    }
    if (guarde(e, unidades))
        close();
}
