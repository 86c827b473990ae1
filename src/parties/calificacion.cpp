/*
 * Two screens over the rating of suppliers: one maintains the weighted criteria, the other grades
 * a single supplier on them. In the grading screen cargue_criterios fills both the grid's pick
 * list and the weights in pesos_, calcule_fila derives the weight and weighted grade of the
 * current row from them, and sume adds up the column. Changes in the dataset arrive at
 * fila_cambiada, while recalcule goes over the posted rows; both write to the dataset themselves,
 * so they share the flag calculando_ to keep their own changes from calling them again. Grades
 * stay in the dataset until grabe applies them, and leave throws them away.
 */
#include "parties/calificacion.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "parties/fichaproveedor.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/instalacion.h"
#include "shell/pantallas.h"
#include "shell/previsualizacion.h"
#include "shell/principal.h"
#include "shell/reportes.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using terceros_comun::boton;

// Folder and name are shared by reporte and disene, so the design edited with F8 is the one F7
// prints.
const QString kCarpetaCalificacion = QStringLiteral("Cxpagar/Reportes");
const QString kReporteCalificacion = QStringLiteral("calificacion");

// One function for the whole program, built on first use: a viewer set through setVistaPrevia
// serves every grading screen, open or future, until another is set. Setting an empty one brings
// the preview window back.
Tfcalificaprov::Vista &vista_calificacion()
{
    static Tfcalificaprov::Vista vista;
    return vista;
}

db::Decimal decimal_de(const QVariant &v) { return Tfdmter::decimal(v); }

}  // namespace

// === Tfcriteriosprv ==============================================================================

Tfcriteriosprv::Tfcriteriosprv(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("Tfcriteriosprv"));
    setWindowTitle(QStringLiteral("Criterios calificación"));
    CCriterios = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CCriterios"), this);
    CCriterios->setObjectName(QStringLiteral("CCriterios"));
    CCriterios->setProviderName(QStringLiteral("TCriteriosprv"));
    CCriterios->setCommandText(
        QStringLiteral("SELECT CIPR_COD, CIPR_NOMBRE, CIPR_PESO FROM CRITERIOS_PROVEEDOR ORDER BY CIPR_COD"));
    CCriterios->setUpdateTable(QStringLiteral("CRITERIOS_PROVEEDOR"));
    // The key tells the updates which row of CRITERIOS_PROVEEDOR they belong to, so it has to be
    // among the columns selected above.
    CCriterios->setKeyFields({QStringLiteral("CIPR_COD")});
    // The code is required: a row without it is refused, not dropped.
    CCriterios->addField(QStringLiteral("CIPR_COD"), db::FieldType::Integer, 0, true).displayName = QStringLiteral("Código");
    CCriterios->addField(QStringLiteral("CIPR_NOMBRE"), db::FieldType::Text, 60).displayName = QStringLiteral("Nombre");
    CCriterios->addField(QStringLiteral("CIPR_PESO"), db::FieldType::Decimal).displayName = QStringLiteral("Ponderación");

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    DgCriterios = new ui::DataGrid(this);
    DgCriterios->setObjectName(QStringLiteral("DgCriterios"));
    DgCriterios->setExportName(QStringLiteral("criterios"));
    DgCriterios->setEnglishExportTypes(true);
    DgCriterios->setModel(CCriterios);
    // Two decimals at least and four at most: a weight of 12.5 shows as 12.50 and one of 12.3456
    // in full.
    DgCriterios->setNumberFormat(QStringLiteral("CIPR_PESO"), QStringLiteral("#,##0.00##"));
    capa->addWidget(DgCriterios, 1);
    capa->addLayout(terceros_comun::botones_grabar(this, BtGrabar, BtCancelar));
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_criterios(); });

    agregue_principal(CCriterios);
    configure(282, 587, Grabacion::TodoONada, Cierre::SinErrores);
    termine_creacion();
}

Tfcriteriosprv::~Tfcriteriosprv() = default;

// Both F2 and the button come through here, so neither reaches the base's grabe() without the
// check of rights. The result is true only when grabe() returns 0; a refusal leaves the changes on
// screen, unsaved.
bool Tfcriteriosprv::grabe_criterios()
{
    // Changing the criteria changes every supplier's rating: it takes the right to open them.
    if (!FichaProveedor::tiene_acceso(15, 5)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. NO se grabarán los cambios."));
        return false;
    }
    return grabe() == 0;
}

// F2 is taken before the base class sees it, so that saving goes through grabe_criterios. The key
// counts as handled even when the save was refused; the other keys are left to the base.
bool Tfcriteriosprv::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe_criterios();
        return true;
    }
    return TPantallaMaestra::functionKey(key);
}

// === Tfcalificaprov ==============================================================================

void Tfcalificaprov::setVistaPrevia(Vista vista) { vista_calificacion() = std::move(vista); }

// A grade of 80 on a criterion that weighs 25 gives 80 × 25 / 100 = 20. When a supplier's weights
// add up to 100, the sum of these results is again on the scale of 0 to 100.
db::Decimal Tfcalificaprov::calificacion_ponderada(const db::Decimal &calificacion, const db::Decimal &peso)
{
    return db::Decimal::fromDouble(calificacion.toDouble() * peso.toDouble() / 100.0);
}

Tfcalificaprov::Tfcalificaprov(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfcalificaprov"));
    setWindowTitle(QStringLiteral("Calificación de proveedores"));
    setFixedSize(497, 265);
    // Has to come before the dataset is set up: nit_ is the parameter of its query and the
    // supplier written into new rows.
    if (fdmter)
        nit_ = fdmter->nit_consulta;

    CCalificacion = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CCalificacion"), this);
    CCalificacion->setObjectName(QStringLiteral("CCalificacion"));
    CCalificacion->setProviderName(QStringLiteral("TCalificaprv"));
    // The grid's columns in the order shown; the weight and the weighted grade are the screen's.
    CCalificacion->setCommandText(QStringLiteral(
        "SELECT CRPR_COD, PRCA_CALIFICA, CAST(NULL AS NUMERIC(18,4)) PONDERA, CAST(NULL AS NUMERIC(18,4)) CALIFPOND, "
        "PRCA_FECHA, PRCA_OBS, PRCA_USUARIO, TERC_NIT FROM PROVEEDOR_CALIFICACION WHERE TERC_NIT = :NIT "
        "ORDER BY CRPR_COD"));
    CCalificacion->setUpdateTable(QStringLiteral("PROVEEDOR_CALIFICACION"));
    CCalificacion->setKeyFields({QStringLiteral("TERC_NIT"), QStringLiteral("CRPR_COD")});
    CCalificacion->setParam(QStringLiteral("NIT"), nit_);
    // TERC_NIT is half of the key and is hidden in the grid, so the user could not fill it in. The
    // grade starts at 0, which a pasted line without a usable grade keeps.
    CCalificacion->onNewRecord = [this](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("TERC_NIT"), nit_);
        ds.setValue(QStringLiteral("PRCA_CALIFICA"), 0);
    };
    // Calculating again at this point makes the two derived columns agree with the criterion and
    // grade as they are finally posted, whichever way the values came in.
    CCalificacion->beforePost = [this](db::ClientDataSet &) { calcule_fila(); };
    // A row without a criterion is dropped when posted.
    ui::setDropNewRowWithoutKey(*CCalificacion, {QStringLiteral("CRPR_COD")});
    // Three signals lead to the same place because the total depends on all of them: a value
    // typed, a row added and a row removed.
    connect(CCalificacion, &QAbstractItemModel::dataChanged, this, [this] { fila_cambiada(); });
    connect(CCalificacion, &QAbstractItemModel::rowsInserted, this, [this] { fila_cambiada(); });
    connect(CCalificacion, &QAbstractItemModel::rowsRemoved, this, [this] { fila_cambiada(); });

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(3);
    auto *arriba = new QHBoxLayout;
    terceros_comun::cajas_tercero(this, EdNit, EdNombre);
    EdNit->setFixedWidth(100);
    arriba->addWidget(new QLabel(QStringLiteral("Proveedor:"), this));
    arriba->addWidget(EdNit);
    arriba->addWidget(EdNombre, 1);
    capa->addLayout(arriba);

    DgCalificacion = new ui::DataGrid(this);
    DgCalificacion->setObjectName(QStringLiteral("DgCalificacion"));
    DgCalificacion->setExportName(QStringLiteral("calificaprv"));
    DgCalificacion->setModel(CCalificacion);
    capa->addWidget(DgCalificacion, 1);
    LbTotal = new QLabel(this);
    LbTotal->setObjectName(QStringLiteral("LbTotal"));
    LbTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    capa->addWidget(LbTotal);

    auto *botones = new QHBoxLayout;
    BtGrabar = boton(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCriterios = boton(QStringLiteral("F5:Criterios"), this, "BtCriterios");
    BtImprimir = boton(QStringLiteral("F7: Imprimir"), this, "BtImprimir");
    BtDisenar = boton(QStringLiteral("F8: Diseñar"), this, "BtDisenar");
    BtCancelar = boton(QStringLiteral("ESC: Cancelar"), this, "BtCancelar");
    for (QPushButton *b : {BtGrabar, BtCriterios, BtImprimir, BtDisenar, BtCancelar})
        botones->addWidget(b);
    capa->addLayout(botones);
    RegistroPantallas::instancia().enlace(BtCriterios, QStringLiteral("Tfcriteriosprv"));
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    // The button asks for the right to change the criteria; without it, nothing happens.
    connect(BtCriterios, &QPushButton::clicked, this, [this] {
        if (FichaProveedor::tiene_acceso(15, 5))
            criterios();
    });
    connect(BtImprimir, &QPushButton::clicked, this, [this] { imprima(); });
    connect(BtDisenar, &QPushButton::clicked, this, [this] { disene(); });
    connect(DgCalificacion, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { criterios(); });
    DgCalificacion->setPasteHandler([this](ui::DataGrid &g) { pegue(g); }, ui::DataGrid::PastePosition::First);

    // A criterion graded already for this supplier is refused, and the row with it.
    DgCalificacion->setCellCheck(QStringLiteral("CRPR_COD"), [this](ui::DataGrid &, const QModelIndex &indice, QVariant &valor) {
        const int campo = CCalificacion->fieldIndex(QStringLiteral("CRPR_COD"));
        // The row under edit is skipped, or a criterion entered again in its own row would count
        // as its duplicate. An empty value passes, since several rows could be without a criterion
        // for a moment.
        for (int r = 0; r < CCalificacion->recordCount(); ++r) {
            if (r == indice.row())
                continue;
            if (!valor.toString().isEmpty() && CCalificacion->rowValues(r).value(campo).toString() == valor.toString()) {
                ui::dialogs().information(QStringLiteral("El criterio ya existe en este proveedor."));
                // The cancel waits for the event loop because this check is still running inside
                // the cell's edit; removing the row now would take it away from under the editor.
                // Once it is gone, recalcule brings the total back to the remaining rows.
                QTimer::singleShot(0, this, [this] {
                    CCalificacion->cancel();
                    recalcule();
                });
                return false;
            }
        }
        return true;
    });
    DgCalificacion->setCellCheck(QStringLiteral("PRCA_CALIFICA"), [](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        if (valor.toString().trimmed().isEmpty())
            return true;
        // Text that is not a number is refused with the same message as one out of range. Both
        // ends are allowed: 0 and 100 pass, 100.01 does not.
        const auto d = db::Decimal::parse(valor.toString());
        if (!d || d->toDouble() < 0 || d->toDouble() > 100) {
            ui::dialogs().information(QStringLiteral("La calificación debe estar entre 0 y 100."));
            return false;
        }
        return true;
    });

    EdNit->setText(nit_);
    // The name is only for display and for the report's title, so a failed lookup is reported and
    // the screen still opens, with the name left empty.
    try {
        if (fdmter)
            nombre_ = fdmter->nombre_proveedor(nit_);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    EdNombre->setText(nombre_);
    finishCreation();
    // The weights must be loaded before the rows are opened: the recalcule below looks each one up
    // in pesos_, and the query itself brings PONDERA and CALIFPOND as nulls.
    cargue_criterios();
    if (CCalificacion->open()) {
        const struct {
            const char *campo, *titulo;
        } titulos[] = {{"CRPR_COD", "Criterio"},     {"PRCA_CALIFICA", "Calificación"}, {"PONDERA", "Ponderación"},
                       {"CALIFPOND", "Calif.Pond."}, {"PRCA_FECHA", "Fecha"},            {"PRCA_OBS", "Observación"},
                       {"PRCA_USUARIO", "Usuario"}};
        // The titles carry accented letters and are read as UTF-8; the field names are plain
        // ASCII, for which Latin-1 is enough.
        for (const auto &t : titulos)
            CCalificacion->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
        // The supplier is the same in every row and already stands at the top, but the column
        // stays in the dataset as part of the update key.
        CCalificacion->setFieldVisible(QStringLiteral("TERC_NIT"), false);
        // Both columns are results of calcule_fila, and anything typed in them would be
        // overwritten at the next calculation.
        CCalificacion->setFieldReadOnly(QStringLiteral("PONDERA"));
        CCalificacion->setFieldReadOnly(QStringLiteral("CALIFPOND"));
        DgCalificacion->setNumberFormat(QStringLiteral("CALIFPOND"), QStringLiteral("#,##0.00##"));
        DgCalificacion->setNumberFormat(QStringLiteral("PONDERA"), QStringLiteral("#,##0.00##"));
        recalcule();
        CCalificacion->last();
    }
    siga_activacion(this, [this] { activar(); });
}

Tfcalificaprov::~Tfcalificaprov() = default;

void Tfcalificaprov::cargue_criterios()
{
    // List and weights are rebuilt together from one query, so that a criterion offered in the
    // grid has its weight at hand. After a failed query the error is reported and the grid
    // receives an empty list, with pesos_ empty too.
    QList<ui::DataGrid::ListItem> lista;
    pesos_.clear();
    try {
        for (const db::Row &r : fdm->Velquor.select(
                 QStringLiteral("select CIPR_COD, CIPR_NOMBRE, CIPR_PESO from CRITERIOS_PROVEEDOR order by CIPR_NOMBRE"))) {
            lista << ui::DataGrid::ListItem{r.text(0), r.text(1)};
            pesos_.insert(r.value(0).toInt(), decimal_de(r.value(2)));
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    DgCalificacion->setLookupList(QStringLiteral("CRPR_COD"), lista);
}

void Tfcalificaprov::activar()
{
    // The activation can arrive while the screen is hidden; reading the criteria and taking the
    // focus would serve nothing then.
    if (!isVisible())
        return;
    // Criteria added meanwhile can be chosen, with their weights.
    cargue_criterios();
    // A weight changed in the criteria screen alters grades given earlier, so the rows already
    // posted are calculated again too.
    recalcule();
    DgCalificacion->setFocus();
}

// The weight and weighted grade of the row being edited (beforePost).
void Tfcalificaprov::calcule_fila()
{
    // Without a grade or a criterion there is nothing to weigh, and both results become null, not
    // 0, so the cells look empty. This also wipes the results left from before the user emptied
    // the grade.
    const QVariant calificacion = CCalificacion->value(QStringLiteral("PRCA_CALIFICA"));
    if (calificacion.isNull() || calificacion.toString().isEmpty() || CCalificacion->isNull(QStringLiteral("CRPR_COD"))) {
        CCalificacion->setValue(QStringLiteral("PONDERA"), QVariant());
        CCalificacion->setValue(QStringLiteral("CALIFPOND"), QVariant());
        return;
    }
    // A criterion that is missing from pesos_ yields a default Decimal, the same value sume starts
    // its total from. With a weight of 30 and a grade of 90, PONDERA becomes 30 and CALIFPOND 27.
    const db::Decimal peso = pesos_.value(CCalificacion->value(QStringLiteral("CRPR_COD")).toInt());
    CCalificacion->setValue(QStringLiteral("PONDERA"), QVariant::fromValue(peso));
    CCalificacion->setValue(QStringLiteral("CALIFPOND"), QVariant::fromValue(calificacion_ponderada(decimal_de(calificacion), peso)));
}

void Tfcalificaprov::recalcule()
{
    // The loop below moves the current row, writes and posts, and each of these can signal a
    // change; the flag makes fila_cambiada, and any nested call of this method, return at once.
    if (calculando_ || !CCalificacion->isActive())
        return;
    calculando_ = true;
    const int actual = CCalificacion->currentRow();
    // The rows are visited only when none is being edited, because moving through them would take
    // the user off the row being typed. In that case just the total is brought up to date, and the
    // row's own results come from fila_cambiada.
    if (CCalificacion->state() == db::ClientDataSet::Browse) {
        for (int r = 0; r < CCalificacion->recordCount(); ++r) {
            CCalificacion->setCurrentRow(r);
            calcule_fila();
            // Writing the results is what puts the row into edit, so it is posted before the loop
            // moves on. The post runs calcule_fila once more through beforePost, with the same
            // outcome.
            if (CCalificacion->state() != db::ClientDataSet::Browse)
                CCalificacion->post();
        }
        // Back to the row the user was on, held within the last row in case there are fewer now.
        if (actual >= 0)
            CCalificacion->setCurrentRow(qMin(actual, CCalificacion->recordCount() - 1));
    }
    calculando_ = false;
    sume();
}

// The row being typed gets its weight and weighted grade as its criterion or grade is taken, and the
// total follows (the row is posted only when the user leaves it).
void Tfcalificaprov::fila_cambiada()
{
    // Setting PONDERA and CALIFPOND below changes the data and leads back here; the flag ends that
    // second call, which would otherwise repeat without end.
    if (calculando_ || !CCalificacion->isActive())
        return;
    if (CCalificacion->state() == db::ClientDataSet::Edit || CCalificacion->state() == db::ClientDataSet::Insert) {
        calculando_ = true;
        calcule_fila();
        calculando_ = false;
    }
    sume();
}

// The total of the weighted grades as the grid shows them, the row being typed included.
void Tfcalificaprov::sume()
{
    // The values are read through the model under the raw role, as numbers and not as formatted
    // text. Weighted grades of 20 and 67.5 give a total of 87.5; if the column is not found, the
    // total stays at its starting value.
    total_ = db::Decimal();
    const int columna = CCalificacion->columnOfField(QStringLiteral("CALIFPOND"));
    if (columna >= 0)
        for (int r = 0; r < CCalificacion->recordCount(); ++r)
            total_ += decimal_de(CCalificacion->index(r, columna).data(db::ClientDataSet::RawValueRole));
    // Only the label is cut to two decimals, so 87.5 reads 87.50; total_ keeps the full figure.
    LbTotal->setText(QStringLiteral("Total: ") + db::formatNumber(total_, 2, db::displayStyle()));
}

bool Tfcalificaprov::grabe()
{
    if (!FichaProveedor::tiene_acceso(14, 4)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. NO se grabarán los cambios."));
        return false;
    }
    // The cell still open in the editor is handed to the dataset first; otherwise its text would
    // not be part of what is saved.
    DgCalificacion->commitEditor();
    if (CCalificacion->state() != db::ClientDataSet::Browse) {
        // Dropping an unfinished new row can by itself end the edit, which is why the state is
        // asked again before posting. A row that cannot be posted stops the save with the screen
        // still open.
        ui::dropNewRowsWithoutKey(*CCalificacion);
        if (CCalificacion->state() != db::ClientDataSet::Browse && !CCalificacion->post())
            return false;
    }
    // The screen stays with the rows the database refused.
    if (CCalificacion->applyUpdates(0) != 0)
        return false;
    // The base's leave is called directly, because this class's own version is the way out that
    // discards changes.
    ui::ScreenBase::leave();
    return true;
}

void Tfcalificaprov::criterios() { abra_pantalla_terceros(QStringLiteral("Tfcriteriosprv")); }

// Builds the report from the rows in memory, so grades not yet saved are printed as well. The row
// being typed is posted first, and recalcule then renews the results of the posted rows. The
// result is nullptr when there are no rows or the report's definition could not be loaded.
std::unique_ptr<report::Report> Tfcalificaprov::reporte()
{
    DgCalificacion->commitEditor();
    if (CCalificacion->state() != db::ClientDataSet::Browse)
        CCalificacion->post();
    recalcule();
    if (CCalificacion->isEmpty()) {
        ui::dialogs().information(QStringLiteral("No hay datos para el reporte."));
        return nullptr;
    }
    auto definicion = cargue_reporte(kCarpetaCalificacion, kReporteCalificacion);
    if (!definicion)
        return nullptr;
    auto r = std::make_unique<report::Report>(*definicion);
    const QString compania = fdm ? fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                                      QStringLiteral("NOMBRE COMPAÑIA"))
                                 : QString();
    r->setParameter(QStringLiteral("NomCia"), compania);
    r->setParameter(QStringLiteral("Tit"), QStringLiteral("Calificación del proveedor ") + nit_ + QStringLiteral(" - ") + nombre_);
    r->setParameter(QStringLiteral("Usuario"), QStringLiteral("Impreso por:") + (fdm ? fdm->nombre_usuario : QString()));
    r->setParameter(QStringLiteral("Version"), fprincipal ? fprincipal->version_sistema : QString());
    // The rows with the criterion's name.
    QHash<QString, QString> nombres;
    // The dataset holds only the criterion's code, so the name comes from the grid's pick list. A
    // code no longer in that list prints with an empty name.
    for (const ui::DataGrid::ListItem &i : DgCalificacion->listItems(CCalificacion->columnOfField(QStringLiteral("CRPR_COD"))))
        nombres.insert(i.code, i.name);
    // The order here must be the one in which each row's values are put together below: the two
    // lists are matched by position, and the names are those by which the report knows its
    // columns.
    const QStringList columnas = {QStringLiteral("PRCA_CALIFICA"), QStringLiteral("Criterio"), QStringLiteral("PRCA_OBS"),
                                  QStringLiteral("PRCA_FECHA"),    QStringLiteral("PRCA_USUARIO"), QStringLiteral("Pondera"),
                                  QStringLiteral("CalifPond")};
    QList<QVariantList> filas;
    auto v = [this](int r, const char *campo) {
        return CCalificacion->rowValues(r).value(CCalificacion->fieldIndex(QString::fromLatin1(campo)));
    };
    for (int r = 0; r < CCalificacion->recordCount(); ++r)
        filas << QVariantList{v(r, "PRCA_CALIFICA"), nombres.value(v(r, "CRPR_COD").toString()), v(r, "PRCA_OBS"),
                              v(r, "PRCA_FECHA"),    v(r, "PRCA_USUARIO"), v(r, "PONDERA"), v(r, "CALIFPOND")};
    r->setRows(columnas, filas);
    return r;
}

bool Tfcalificaprov::imprima()
{
    auto r = reporte();
    if (!r)
        return false;
    print::ReportJob job;
    // The title has to be read before the report is moved into the layout, since r is empty after
    // that.
    job.title = r->definition().title;
    job.destination = print::Destination::Preview;
    job.defaultDestination = print::Destination::Preview;
    // The layout takes shared ownership of the report, because the pages may be shown after this
    // method has returned.
    auto paginas = std::make_shared<report::Layout>(std::shared_ptr<report::Report>(std::move(r)));
    paginas->advance(true);
    if (vista_calificacion())
        vista_calificacion()(job, paginas);
    else
        TFormMyPreview::muestre(job, paginas, this);
    return true;
}

// The report opened for editing (the installation folder's copy, made from the shipped one at first).
void Tfcalificaprov::disene() { disene_reporte(kCarpetaCalificacion, kReporteCalificacion); }

void Tfcalificaprov::pegue(ui::DataGrid &)
{
    // A row left half typed is settled before lines are added: one without a criterion is
    // discarded, another is posted. If that post is refused, nothing is pasted and the user stays
    // on the row to correct it.
    if (CCalificacion->state() != db::ClientDataSet::Browse) {
        if (CCalificacion->isNull(QStringLiteral("CRPR_COD")))
            CCalificacion->cancel();
        else if (!CCalificacion->post())
            return;
    }
    // Lines of criterion (code or name) and grade, a tab apart, as a spreadsheet copies them.
    const QString texto = QApplication::clipboard()->text();
    // Each criterion is entered under its code and under its name in capitals, both leading to the
    // code. The pasted text is put in capitals before the search, so the case of a name does not
    // matter.
    QHash<QString, QString> codigos;
    for (const ui::DataGrid::ListItem &i : DgCalificacion->listItems(CCalificacion->columnOfField(QStringLiteral("CRPR_COD")))) {
        codigos.insert(i.code, i.code);
        codigos.insert(i.name.toUpper(), i.code);
    }
    for (const QString &linea : texto.split(u'\n', Qt::SkipEmptyParts)) {
        // Trimming also takes off the carriage return that Windows line ends leave behind. A line
        // of 3, a tab and 85 becomes the parts "3" and "85".
        const QStringList partes = linea.trimmed().split(u'\t');
        const QString codigo = codigos.value(partes.value(0).trimmed().toUpper());
        // Headings and unknown names find no code and are passed over. So is a criterion graded
        // already, and since each line is posted before the next is read, this covers one repeated
        // within the pasted text: its first line counts.
        if (codigo.isEmpty() || CCalificacion->locate(QStringLiteral("CRPR_COD"), codigo.toInt()))
            continue;
        CCalificacion->append();
        CCalificacion->setValue(QStringLiteral("CRPR_COD"), codigo.toInt());
        if (partes.size() > 1) {
            // The range is tested again because these values go straight into the dataset and not
            // through a cell editor. A grade that is unreadable or outside 0 to 100 does not lose
            // the line: the row is added with the 0 of a new record.
            const auto d = db::Decimal::parse(partes.value(1).trimmed());
            if (d && d->toDouble() >= 0 && d->toDouble() <= 100)
                CCalificacion->setValue(QStringLiteral("PRCA_CALIFICA"), QVariant::fromValue(*d));
        }
        // A refused row is cancelled so that it does not stay in edit when the next line is
        // appended.
        if (!CCalificacion->post())
            CCalificacion->cancel();
    }
    recalcule();
}

// A key counts as handled whether or not its action succeeded; false is only for keys this screen
// does not use.
bool Tfcalificaprov::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        grabe();
        return true;
    case Qt::Key_F5:
        criterios();
        return true;
    case Qt::Key_F7:
        imprima();
        return true;
    case Qt::Key_F8:
        disene();
        return true;
    default:
        return false;
    }
}

// The row in edit is cancelled first, then the posted rows still waiting to be saved, and only
// then does the screen close. No question is asked.
void Tfcalificaprov::leave()
{
    CCalificacion->cancel();
    CCalificacion->cancelUpdates();
    ui::ScreenBase::leave();
}
