/*
 * Shows the consolidated lines of one production plan, lets them be edited, and on saving writes
 * them together with the orders generated from them, then prints the plan and closes. The plan's
 * id arrives through fdmInv and is kept in id_; abra loads the data into the controls built before
 * it. Other screens are opened by name and exchange values through fields of fdm and fdmInv: these
 * are filled before opening, and active collects the answers when control returns. The flags id_,
 * anulado_ and cerrando_ decide what is still allowed, so each new action has to test the ones
 * that concern it.
 */
#include "production/planprcons.h"

#include "items/dmart.h"
#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>
#include <utility>

// Named apart: the area's sources are compiled together.
namespace planprcons_cpp {

const QString kArticulo = QStringLiteral("ARTI_COD");
const QString kItem = QStringLiteral("PLPC_ITEM");
const QString kCant = QStringLiteral("PLPC_CANT");
const QString kUnidad = QStringLiteral("PLPC_UNIDAD");
const QString kExist = QStringLiteral("PLPC_EXIST");
const QString kOrdenar = QStringLiteral("PLPC_ORDENAR");
const QString kOrdenTipo = QStringLiteral("PLPC_ORDENTIPO");
const QString kOrdenId = QStringLiteral("PLPC_ORDENID");
const QString kCodbar = QStringLiteral("PLPC_CODBAR");
const QString kDesc = QStringLiteral("PLPC_DESC");
const QString kFactor = QStringLiteral("PLPC_FACTOR");

// The order type of a line made by assembly from this screen.
constexpr int kTipoEnsamble = 19;

}  // namespace planprcons_cpp

Tfplanprcons::Tfplanprcons(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfplanprcons"));
    setWindowTitle(QStringLiteral("Plan de producción consolidado"));
    resize(640, 520);
    if (fdmInv)
        id_ = tome_id(fdmInv->id_plan_produccion);
    // The dataset, navigator and buttons have to exist first, because abra fills them and locks
    // them when the plan is missing or annulled.
    cree_controles();
    finishCreation();
    abra();
    // Connected last, so active finds the plan loaded and the controls in place when it runs.
    siga_activacion(this, [this] { active(); });
}

Tfplanprcons::~Tfplanprcons() = default;

// Builds the controls and the dataset without reading any row. The handlers share two members:
// articulo_linea_ remembers the item the current line was last filled for, and llenando_ marks
// that a fill is in progress.
void Tfplanprcons::cree_controles()
{
    using namespace planprcons_cpp;
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);

    // The plan's header, read only.
    auto *cab = new QGridLayout;
    // A width of 0 leaves the box free to stretch. The boxes take no focus, so the keyboard stays
    // with the controls that can be edited.
    const auto caja = [this](const char *nombre, int ancho) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        if (ancho > 0)
            e->setMaximumWidth(ancho);
        return e;
    };
    EdPrefijo = caja("EdPrefijo", 60);
    EdNumero = caja("EdNumero", 80);
    EdFecini = caja("EdFecini", 100);
    EdFecfin = caja("EdFecfin", 100);
    EdConcepto = caja("EdConcepto", 0);
    EdObs = new QPlainTextEdit(this);
    EdObs->setObjectName(QStringLiteral("EdObs"));
    EdObs->setReadOnly(true);
    EdObs->setFocusPolicy(Qt::NoFocus);
    EdObs->setMaximumHeight(48);
    cab->addWidget(new QLabel(QStringLiteral("Prefijo: "), this), 0, 0);
    cab->addWidget(EdPrefijo, 0, 1);
    cab->addWidget(new QLabel(QStringLiteral("Número: "), this), 0, 2);
    cab->addWidget(EdNumero, 0, 3);
    cab->addWidget(new QLabel(QStringLiteral("Fecha inicio:"), this), 1, 0);
    cab->addWidget(EdFecini, 1, 1);
    cab->addWidget(new QLabel(QStringLiteral("Fecha final:"), this), 1, 2);
    cab->addWidget(EdFecfin, 1, 3);
    cab->addWidget(new QLabel(QStringLiteral("Concepto:"), this), 2, 0);
    cab->addWidget(EdConcepto, 2, 1, 1, 4);
    cab->addWidget(new QLabel(QStringLiteral("Observación:"), this), 3, 0);
    cab->addWidget(EdObs, 3, 1, 1, 4);
    cab->setColumnStretch(4, 1);
    capa->addLayout(cab);

    // The consolidated lines.
    CPlanprodet = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CPlanprodet"), this);
    CPlanprodet->setObjectName(QStringLiteral("CPlanprodet"));
    CPlanprodet->setProviderName(QStringLiteral("TPlanprocons"));
    CPlanprodet->setUpdateTable(QStringLiteral("PLAN_PRODUCCION_CONS"));
    // The item number completes the key, so two lines of the same plan must not carry the same
    // one; contador_ takes care of that.
    CPlanprodet->setKeyFields({QStringLiteral("PLPD_ID"), kItem});
    CPlanprodet->addField(kArticulo, db::FieldType::Text, 15).displayName = QStringLiteral("Artículo");
    CPlanprodet->addField(kCant, db::FieldType::Decimal).displayName = QStringLiteral("Cantidad");
    CPlanprodet->addField(kUnidad, db::FieldType::Text, 8).displayName = QStringLiteral("Unidad");
    CPlanprodet->addField(kExist, db::FieldType::Decimal).displayName = QStringLiteral("Existencia");
    CPlanprodet->addField(kOrdenar, db::FieldType::Decimal).displayName = QStringLiteral("Ordenar");
    // These fields travel with each row but are not shown. The nested choice makes the two key
    // columns and the order's type and id Integer, the factor Decimal and the other four Text.
    for (const QString &oculto : {QStringLiteral("PLPD_ID"), kItem, kCodbar, kDesc, kFactor, kOrdenTipo, kOrdenId,
                                  QStringLiteral("PLPC_ANULADO"), QStringLiteral("PLPC_TRANSMIT")})
        CPlanprodet->addField(oculto, oculto == QLatin1String("PLPD_ID") || oculto == kItem || oculto == kOrdenTipo ||
                                              oculto == kOrdenId
                                          ? db::FieldType::Integer
                                          : oculto == kFactor ? db::FieldType::Decimal : db::FieldType::Text)
            .visible = false;
    CPlanprodet->onNewRecord = [this](db::ClientDataSet &d) {
        d.setValue(QStringLiteral("PLPD_ID"), id_);
        // The counter only goes up while lines are added, so a line that is given up leaves a gap
        // and its number is not used again.
        d.setValue(kItem, ++contador_);
        d.setValue(QStringLiteral("PLPC_ANULADO"), QStringLiteral("N"));
        d.setValue(QStringLiteral("PLPC_TRANSMIT"), QStringLiteral("N"));
        // Zero is only a starting value: a line with an item cannot be stored until the quantity
        // has been changed.
        d.setValue(kCant, 0);
        d.setValue(kExist, 0);
        d.setValue(kOrdenar, 0);
        d.setValue(kFactor, 1);
    };
    // A line whose quantity is 0 (or empty) is refused and stays open; a line without item is dropped.
    CPlanprodet->beforePost = [this](db::ClientDataSet &d) {
        if (d.text(kArticulo).trimmed().isEmpty())
            return;
        if (db::toDecimalOrZero(d.value(kCant)).isZero()) {
            ui::dialogs().information(QStringLiteral("No puede dejar la cantidad en cero."));
            if (DgDetalle)
                DgDetalle->returnToCell(CPlanprodet->index(CPlanprodet->currentRow(), CPlanprodet->columnOfField(kCant)));
            // The message alone does not refuse the line. Without the exception the handler would
            // end normally and the zero quantity would go on to be stored.
            throw db::RowRejected();
        }
        if (d.text(kCodbar).trimmed().isEmpty())
            d.setValue(kCodbar, d.text(kArticulo).trimmed());
    };
    ui::setDropNewRowWithoutKey(*CPlanprodet, {kArticulo});

    DgDetalle = new ui::DataGrid(this);
    DgDetalle->setObjectName(QStringLiteral("DgDetalle"));
    DgDetalle->setModel(CPlanprodet);
    DgDetalle->setExportName(QStringLiteral("OrdenMerc"));
    DgDetalle->setPrintTitle(windowTitle());
    DgDetalle->setFixedColumnWidth(kArticulo, 81);
    DgDetalle->setFixedColumnWidth(kUnidad, 67);
    // At least two decimals and at most four are shown: 1234.5 appears with two, 0.125 with three.
    for (const QString &n : {kCant, kExist, kOrdenar})
        DgDetalle->setNumberFormat(n, QStringLiteral("#,##0.00##"));
    // The item typed is taken as typed; its description and unit come from the item when it has them.
    DgDetalle->setCellCheck(kArticulo, [](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        valor = valor.toString().trimmed().toUpper();
        return true;
    });
    // A line whose item changed takes the item's description and unit.
    connect(CPlanprodet, &QAbstractItemModel::dataChanged, this, [this] {
        // Values written by llene_articulo can raise this same signal, and llenando_ stops that
        // second pass. The state test keeps rows that are merely being loaded or shown from being
        // filled again.
        if (llenando_ || (CPlanprodet->state() != db::ClientDataSet::Insert && CPlanprodet->state() != db::ClientDataSet::Edit))
            return;
        const QString articulo = CPlanprodet->text(kArticulo).trimmed();
        // The signal comes for a change in any column. Comparing with the remembered item means
        // that typing a quantity does not query the item again or overwrite a description the user
        // has edited.
        if (articulo == articulo_linea_)
            return;
        articulo_linea_ = articulo;
        llenando_ = true;
        llene_articulo(articulo);
        llenando_ = false;
    });
    connect(CPlanprodet, &db::ClientDataSet::stateChanged, this, [this](db::ClientDataSet::State) {
        // When an edit begins or ends, the item in the row becomes the new point of comparison, so
        // only a change made after that counts as a new item.
        if (!llenando_)
            articulo_linea_ = articulo_actual();
    });
    DgDetalle->setCellDoubleClick(kArticulo, [this](ui::DataGrid &, const QModelIndex &) { ensamble_linea(); });
    Navegador = new ui::DataNavigator(CPlanprodet,
                                      ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete |
                                          ui::DataNavigator::Cancel,
                                      this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    capa->addWidget(Navegador);
    capa->addWidget(DgDetalle, 1);

    auto *pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QStringLiteral("Artículo:"), this));
    EdDescripcion = new QLineEdit(this);
    EdDescripcion->setObjectName(QStringLiteral("EdDescripcion"));
    EdDescripcion->setMaxLength(60);
    EdDescripcion->setEnabled(false);
    pie->addWidget(EdDescripcion, 1);
    capa->addLayout(pie);
    // The signal also comes when the box merely loses focus, hence the comparison: an untouched
    // description must not turn the row into a modified one.
    connect(EdDescripcion, &QLineEdit::editingFinished, this, [this] {
        if (!EdDescripcion->isEnabled() || CPlanprodet->currentRow() < 0)
            return;
        if (CPlanprodet->text(kDesc) != EdDescripcion->text())
            CPlanprodet->setValue(kDesc, EdDescripcion->text());
    });
    connect(CPlanprodet, &db::ClientDataSet::currentRowChanged, this, [this](int, int) {
        // The remembered item has to move with the cursor; otherwise the first edit on another
        // line would look like a change of item and refill it.
        articulo_linea_ = articulo_actual();
        actualice_descripcion();
    });

    auto *teclas = new QHBoxLayout;
    BtGrabar = terceros_comun::boton(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCancelar = terceros_comun::boton(QStringLiteral("ESC: Cancelar"), this, "BtCancelar");
    teclas->addStretch();
    teclas->addWidget(BtGrabar);
    teclas->addWidget(BtCancelar);
    capa->addLayout(teclas);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
}

// Loads the plan's header and then its lines, with three outcomes. A plan that is not found leaves
// an empty, read-only grid and id_ at 0, which the saving, searching and assembly methods take as
// a refusal. An annulled plan is loaded but locked. Any other plan can be edited.
void Tfplanprcons::abra()
{
    using namespace planprcons_cpp;
    // The row stays empty when there is no id, when no plan matches and when the query fails, so
    // all three end in the same branch below; a failed query is reported first.
    db::Row h;
    if (fdm && id_ > 0) {
        try {
            h = fdm->Velquor.selectOne(QStringLiteral("select PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, PLPR_FECFIN, PLPR_CONC, PLPR_OBS, "
                                                      "PLPR_ANULADO from PLAN_PRODUCCION where PLPR_ID = ? and PLPR_ID > 0"),
                                       {id_});
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    if (h.isEmpty()) {
        // The screen stays open and empty: nothing can be added to a plan that is not there.
        id_ = 0;
        CPlanprodet->createDataSet();
        CPlanprodet->setReadOnly(true);
        Navegador->setButtons(ui::DataNavigator::Moves);
        BtGrabar->setEnabled(false);
        ui::dialogs().information(QStringLiteral("No se encontró el plan de producción consolidado"));
        return;
    }
    const auto fecha = [](const QVariant &v) { return v.toDate().toString(QStringLiteral("yyyy/MM/dd")); };
    EdPrefijo->setText(h.value(0).toString().trimmed());
    EdNumero->setText(h.value(1).toString().trimmed());
    // Kept as text because abra_existencias hands it on as the document date.
    fecini_ = fecha(h.value(2));
    EdFecini->setText(fecini_);
    EdFecfin->setText(fecha(h.value(3)));
    EdConcepto->setText(h.value(4).toString());
    EdObs->setPlainText(h.value(5).toString());

    CPlanprodet->setCommandText(QStringLiteral("select * from PLAN_PRODUCCION_CONS where PLPD_ID = :PLPR_ID order by PLPC_ITEM"));
    CPlanprodet->setParam(QStringLiteral("PLPR_ID"), id_);
    CPlanprodet->open();
    // The search for the highest item number needs all the rows; one not yet fetched could hold a
    // number that would then be given out twice.
    CPlanprodet->fetchAll();
    // Lines added here follow the stored ones: the plan's lines share its key with them.
    contador_ = 0;
    // With stored items 1, 2 and 5 the counter ends at 5 and the first added line gets 6. With no
    // stored lines it stays at 0 and numbering starts at 1.
    const int item = CPlanprodet->fieldIndex(kItem);
    for (int r = 0; r < CPlanprodet->recordCount(); ++r)
        contador_ = qMax(contador_, CPlanprodet->rowValues(r).value(item).toInt());
    CPlanprodet->first();
    // An annulled plan's consolidation is only shown: it orders nothing more.
    anulado_ = h.value(6).toString() == QLatin1String("S");
    // Disabling the button does not stop F2 or a double click, so grabe and ensamble_linea test
    // anulado_ themselves.
    if (anulado_) {
        CPlanprodet->setReadOnly(true);
        Navegador->setButtons(ui::DataNavigator::Moves);
        BtGrabar->setEnabled(false);
    }
    actualice_descripcion();
}

// Gives an empty text when the dataset is closed or has no current row, so callers need only one
// test for "no item".
QString Tfplanprcons::articulo_actual() const
{
    return CPlanprodet->isActive() && CPlanprodet->currentRow() >= 0 ? CPlanprodet->text(planprcons_cpp::kArticulo).trimmed()
                                                                      : QString();
}

// Brings the description box into line with the current row. It can be edited only when the row is
// writable, has an item, and descvar_articulo answers true for that item; without fdmArt it stays
// disabled.
void Tfplanprcons::actualice_descripcion()
{
    using namespace planprcons_cpp;
    const bool hay = CPlanprodet->isActive() && CPlanprodet->currentRow() >= 0;
    EdDescripcion->setText(hay ? CPlanprodet->text(kDesc) : QString());
    // A description longer than the box is shown from its beginning instead of its end.
    EdDescripcion->setCursorPosition(0);
    const QString articulo = articulo_actual();
    EdDescripcion->setEnabled(hay && !CPlanprodet->isReadOnly() && !articulo.isEmpty() && fdmArt &&
                              fdmArt->descvar_articulo(articulo));
}

// While a cell is being edited the focus belongs to the editor, a descendant of the grid, so
// comparing with the grid alone would miss it.
bool Tfplanprcons::foco_en_rejilla() const
{
    const QWidget *f = focusWidget();
    return f && (f == DgDetalle || DgDetalle->isAncestorOf(f));
}

// Leaves no line open. It returns true when nothing was being edited, when a line without item was
// discarded or when the line was stored, and false when the post is refused; callers must then
// stop, since the user still has a line to correct.
bool Tfplanprcons::cierre_linea()
{
    // Text still in the cell editor has to reach the row before its state and item are examined,
    // or the last thing typed would be left out.
    DgDetalle->commitEditor();
    if (CPlanprodet->state() != db::ClientDataSet::Insert && CPlanprodet->state() != db::ClientDataSet::Edit)
        return true;
    if (CPlanprodet->text(planprcons_cpp::kArticulo).trimmed().isEmpty()) {
        CPlanprodet->cancel();
        return true;
    }
    return CPlanprodet->post();
}

// Puts an item into the line being typed if there is one. Otherwise it edits the current line when
// that has an item, or when it is a new line still blank; failing both, it appends a line.
void Tfplanprcons::tome_articulo(const QString &codigo)
{
    using namespace planprcons_cpp;
    if (CPlanprodet->state() != db::ClientDataSet::Insert && CPlanprodet->state() != db::ClientDataSet::Edit) {
        if (!articulo_actual().isEmpty())
            CPlanprodet->edit();
        else if (!CPlanprodet->isEmpty() && CPlanprodet->currentRow() >= 0 &&
                 CPlanprodet->rowChange(CPlanprodet->currentRow()) == db::DataSetError::Inserted)
            CPlanprodet->edit();
        else
            CPlanprodet->append();
    }
    // Description and unit are not set here: the change of item reaches the dataChanged handler,
    // which calls llene_articulo.
    CPlanprodet->setValue(kArticulo, codigo);
    actualice_descripcion();
}

// Runs with llenando_ set by its caller. The bar code follows the item even when the code is
// empty, while an item that is not found leaves the description, unit and factor as they were.
void Tfplanprcons::llene_articulo(const QString &codigo)
{
    using namespace planprcons_cpp;
    CPlanprodet->setValue(kCodbar, codigo);
    if (codigo.isEmpty() || !fdm)
        return;
    // The item's description and base unit, when it is one.
    try {
        const db::Row a = fdm->Velquor.selectOne(QStringLiteral("select ARTI_DES, ARTI_UNIDAD from ARTICULO where ARTI_COD = ?"),
                                                 {codigo});
        if (!a.isEmpty()) {
            // Cut to 60 characters, the same limit the description box puts on typing.
            CPlanprodet->setValue(kDesc, a.value(0).toString().left(60));
            CPlanprodet->setValue(kUnidad, a.value(1).toString().trimmed());
            CPlanprodet->setValue(kFactor, 1);
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    actualice_descripcion();
}

// Collects what another screen left behind: first an item chosen in the search, then the id of a
// saved assembly. Both are ignored while the screen is closing, without a plan, or when the focus
// was not in the grid.
void Tfplanprcons::active()
{
    using namespace planprcons_cpp;
    if (cerrando_ || !fdm || id_ <= 0 || !foco_en_rejilla())
        return;
    // The item chosen in the item search.
    if (!fdm->articulo_buscado.isEmpty())
        tome_articulo(tome_texto(fdm->articulo_buscado));
    // The assembly saved from a line goes into that line, whichever line is current now.
    if (fdmInv && !fdmInv->id_ensamble.trimmed().isEmpty()) {
        const qint64 ensamble = tome_id(fdmInv->id_ensamble);
        // The remembered line serves for one answer only; clearing it here keeps a later assembly
        // from being written to an old line.
        const int origen = std::exchange(linea_ensamble_, 0);
        if (ensamble <= 0)
            return;
        // The cursor is about to move, so a line still being typed is stored or discarded first;
        // if it is refused, the cursor stays on it.
        if (!cierre_linea())
            return;
        const int actual = CPlanprodet->currentRow();
        // The line is found by its item number. When none was remembered the current row is used,
        // and if the remembered line has since been deleted nothing is written.
        const bool hallada = origen > 0 ? CPlanprodet->locate(kItem, origen) : actual >= 0;
        if (!hallada)
            return;
        CPlanprodet->setValue(kOrdenId, ensamble);
        CPlanprodet->post();
        // Takes the user back to the row that was current before the search for the assembly's
        // line moved the cursor.
        if (actual >= 0 && actual != CPlanprodet->currentRow())
            CPlanprodet->setCurrentRow(actual);
    }
}

// Opens the assembly screen for the current line and returns whether it did. The line needs an
// item, a quantity to order other than zero and order type 19: one of type 19 with 0 to order
// opens nothing. Item and quantity go out through fdm and fdmInv, and active later writes the
// resulting id into the line.
bool Tfplanprcons::ensamble_linea()
{
    using namespace planprcons_cpp;
    if (id_ <= 0 || anulado_ || CPlanprodet->currentRow() < 0)
        return false;
    const QString articulo = articulo_actual();
    const db::Decimal ordenar = db::toDecimalOrZero(CPlanprodet->value(kOrdenar));
    if (articulo.isEmpty() || ordenar.isZero() || CPlanprodet->value(kOrdenTipo).toInt() != kTipoEnsamble)
        return false;
    const QString clase = QStringLiteral("Tfensambles");
    if (!RegistroPantallas::instancia().existe(clase))
        return false;
    // A line being typed is stored first: the assembly's id comes back to a stored line.
    if (!cierre_linea())
        return false;
    // The item number is kept instead of the row position, which changes when lines above are
    // inserted or deleted while the assembly is open.
    linea_ensamble_ = CPlanprodet->value(kItem).toInt();
    fdm->articulo_buscado = articulo;
    if (fdmInv)
        fdmInv->cantidad_ensamble = ordenar;
    if (!abra_pantalla(clase)) {
        // Everything handed over is taken back. An item left in articulo_buscado would be read by
        // active as a search result and put into the current line.
        linea_ensamble_ = 0;
        fdm->articulo_buscado.clear();
        if (fdmInv)
            fdmInv->cantidad_ensamble = db::Decimal();
        return false;
    }
    return true;
}

// The search starts from the current line's item when it has one; the chosen item comes back
// through the same field and is collected by active.
void Tfplanprcons::busque_articulo()
{
    const QString clase = QStringLiteral("TFBuscarti");
    if (id_ <= 0 || !RegistroPantallas::instancia().existe(clase))
        return;
    const QString articulo = articulo_actual();
    if (!articulo.isEmpty())
        fdm->articulo_buscado = articulo;
    // Needed for the answer to arrive: active ignores the chosen item unless the focus was in the
    // grid.
    DgDetalle->setFocus();
    abra_pantalla(clase);
}

// Also works on an annulled plan, since it only consults. The item may be empty when there is no
// current line, and the date is the plan's starting date.
void Tfplanprcons::abra_existencias()
{
    const QString clase = QStringLiteral("TFExistencias");
    if (!RegistroPantallas::instancia().existe(clase))
        return;
    fdm->articulo_existencias = articulo_actual();
    fdm->fecha_documento = fecini_;
    abra_pantalla(clase);
}

void Tfplanprcons::datos_adicionales()
{
    const QString clase = QStringLiteral("Tfdatosadicart");
    if (CPlanprodet->currentRow() < 0 || !RegistroPantallas::instancia().existe(clase))
        return;
    // Only the item's code is handed over and nothing is collected afterwards, so the current line
    // is not stored first.
    fdm->articulo_ficha = articulo_actual();
    abra_pantalla(clase);
}

// Closes the open line, writes and generates, prints, then closes the screen. A false result means
// that nothing was saved and the screen stays open.
bool Tfplanprcons::grabe()
{
    if (!fdm || id_ <= 0 || cerrando_ || anulado_)
        return false;
    if (!cierre_linea())
        return false;
    if (CPlanprodet->isEmpty()) {
        ui::dialogs().information(QStringLiteral("No puede registrar un documento en cero."));
        return false;
    }
    // The lines and the plan's orders in one transaction: a generation that fails leaves the lines as
    // they were, and lines that do not write generate nothing.
    const qint64 id = id_;
    // Runs inside the transaction it is given, so the same step serves both branches below.
    const auto genere = [id](db::Transaction &tr) {
        db::Statement s(tr, QStringLiteral("execute procedure GENERE_ORDEN_INV_PLAN(?)"));
        s.bindAll({id});
        s.execute(&tr);
    };
    if (CPlanprodet->changeCount() > 0) {
        // Set only for this call and removed right after it, so that no other update of this
        // dataset generates orders.
        CPlanprodet->beforeCommit = genere;
        // The 0 allows no failed row. Changes that could not be written leave the screen open for
        // correction.
        const int errores = CPlanprodet->applyUpdates(0);
        CPlanprodet->beforeCommit = nullptr;
        if (errores > 0)
            return false;
    } else {
        // With no changed lines there is no update to attach the procedure to, so it gets its own
        // transaction; orders are generated even when the user saves without touching anything.
        try {
            db::Transaction tr(fdm->Velquor);
            genere(tr);
            tr.commit();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return false;
        }
    }
    // The print, then this screen closes.
    cerrando_ = true;
    // The print screen gets the plan the same way this one did, and the field is emptied after the
    // print so that the id is not left for another screen.
    if (fdmInv)
        fdmInv->id_plan_produccion = QString::number(id);
    // The modal print runs its own event loop, during which this screen could be destroyed. After
    // it, members may be touched only if the pointer still holds.
    QPointer<Tfplanprcons> yo(this);
    ejecute_modal(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprplanprod"), nullptr));
    if (fdmInv)
        fdmInv->id_plan_produccion.clear();
    // Calls the base directly because this class's own leave would first cancel the dataset's
    // updates.
    if (yo)
        ui::ScreenBase::leave();
    return true;
}

// Returning true marks the key as handled. F2 counts as handled even when grabe refuses, so the
// key is not passed on to anything else.
bool Tfplanprcons::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        grabe();
        return true;
    case Qt::Key_F8:
        abra_existencias();
        return true;
    case Qt::Key_F9:
        busque_articulo();
        return true;
    default:
        return false;
    }
}

bool Tfplanprcons::shortcutKey(QKeyEvent *event)
{
    // The modifiers are compared for equality, so Ctrl+Shift+F6 is not taken.
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::ShiftModifier) {
        datos_adicionales();
        return true;
    }
    return false;
}

// Works in two steps: with a line being typed the first call only discards that line, and the next
// one closes the screen. The question depends on the plan having lines, not on whether any was
// changed.
void Tfplanprcons::leave()
{
    // A line being typed is given up first.
    if (CPlanprodet->state() == db::ClientDataSet::Insert || CPlanprodet->state() == db::ClientDataSet::Edit) {
        // The cell editor is closed before the cancel so that its text cannot be written into the
        // row afterwards.
        DgDetalle->commitEditor();
        CPlanprodet->cancel();
        return;
    }
    if (!cerrando_ && id_ > 0 && !CPlanprodet->isEmpty() &&
        ui::dialogs().question(QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?")) != ui::Answer::Yes)
        return;
    // From here on active ignores returning values, and a repeated call to leave does not ask
    // again.
    cerrando_ = true;
    if (CPlanprodet->isActive())
        CPlanprodet->cancelUpdates();
    ui::ScreenBase::leave();
}
