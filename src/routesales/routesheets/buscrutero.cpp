/*
 * Lists route sheets and starts the work done on them. The constructor fixes the modes (picking,
 * legalisation, confirmed sheets shown), and condicion_propia() turns them into the list's
 * condition. Screens opened from here receive the sheet through fields of fdmfact, which are
 * therefore set before abra_pantalla(). Selection changes keep marcas_ in marking order, and
 * consolide() sends those ids to a stored procedure and then reloads the list. A panel hidden
 * until asked for exports the items of one day and district through a grid that is never shown.
 */
#include "routesales/routesheets/buscrutero.h"

#include "documents/definicion.h"
#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "routesales/routesheets/rutero.h"
#include "sales/dmfact.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QModelIndex>
#include <QPushButton>
#include <QVariant>

#include <exception>

namespace {

// Screens of other parts of the route sheets, opened by name when the program has them.
const QString kBrImpresion = QStringLiteral("Tfimprutero");
const QString kBrPorArticulo = QStringLiteral("Tfruteroart");
const QString kBrInforme = QStringLiteral("Tfrngruteros");
const QString kBrLegalizacion = QStringLiteral("Tflegruteros");

}  // namespace

namespace ruteros {

// The procedure takes a fixed number of arguments, so short lists are padded with zeros: with a
// maximum of five, ids 7 and 9 give 7, 9, 0, 0, 0. Ids beyond the maximum are dropped here without
// notice, which is why consolide() checks the count first.
QVariantList argumentos_consolidacion(const QList<qint64> &ids)
{
    QVariantList a;
    for (qint64 id : ids)
        if (a.size() < kMaximoConsolidar)
            a << id;
    while (a.size() < kMaximoConsolidar)
        a << qint64(0);
    return a;
}

}  // namespace ruteros

// === the screen ==================================================================================

Tfbuscrutero::Tfbuscrutero(QWidget *parent) : TBusquedaDocumento(ruteros::definicion(), parent)
{
    setObjectName(QStringLiteral("Tfbuscrutero"));
    // The modes are read before cree_controles(), since the visibility of BtSeleccionar depends on
    // seleccion_.
    if (fdm) {
        tome_modo_seleccion();
        // Only the exact text "SI", once trimmed, turns this on; an empty or different setting
        // leaves confirmed sheets out of the ordinary list.
        confirmados_ = fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("RUTERO"),
                                          QStringLiteral("MOSTRAR RUTEROS CONFIRMADOS EN BUSQUEDA DE RUTEROS"))
                           .trimmed() == QLatin1String("SI");
    }
    if (fdmfact)
        legalizacion_ = fdmfact->modo_legalizacion;
    cree_controles();
    if (fdm && !fdm->valide_acceso(def.acceso.modulo, def.acceso.consultar)) {
        ui::dialogs().information(kAccesoNoPermitido);
        // With this flag set, condicion_propia() asks for no rows, so a refused user gets an empty
        // list until the screen closes.
        cerrando_ = true;
        // The close is queued because the object is still being constructed; it runs once control
        // is back in the event loop.
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    }
}

Tfbuscrutero::~Tfbuscrutero() = default;

void Tfbuscrutero::cree_controles()
{
    GrDocumentos->setSelectionTextColours(Qt::white, Qt::yellow);
    GrDocumentos->installEventFilter(this);

    BtSeleccionar = terceros_comun::boton(QStringLiteral("Enter: Selecciona"), this, "BtSeleccionar");
    BtArticulo = terceros_comun::boton(QStringLiteral("F8: x Artículo"), this, "BtArticulo");
    BtValorizado = terceros_comun::boton(QStringLiteral("F7: Valorizado"), this, "BtValorizado");
    BtConsolidar = terceros_comun::boton(QStringLiteral("F9: Consolidar"), this, "BtConsolidar");
    BtInforme = terceros_comun::boton(QStringLiteral("F11: Informe"), this, "BtInforme");
    BtInfZona = terceros_comun::boton(QStringLiteral("F12: Inf.Zona"), this, "BtInfZona");
    // Counting from 1 leaves the first widget of the row in its place and puts the six buttons
    // after it in the order listed.
    int posicion = 1;
    for (QPushButton *b : {BtSeleccionar, BtArticulo, BtValorizado, BtConsolidar, BtInforme, BtInfZona})
        fila_teclas()->insertWidget(posicion++, b);
    BtSeleccionar->setVisible(seleccion_);
    // Only the buttons that open another screen are linked to a class name in the registry;
    // consolidation and the district panel work within this one.
    RegistroPantallas::instancia().enlace(BtArticulo, kBrPorArticulo);
    RegistroPantallas::instancia().enlace(BtValorizado, kBrImpresion);
    RegistroPantallas::instancia().enlace(BtInforme, kBrInforme);
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtArticulo, &QPushButton::clicked, this, [this] { por_articulo(); });
    connect(BtValorizado, &QPushButton::clicked, this, [this] { valorizado(); });
    connect(BtConsolidar, &QPushButton::clicked, this, [this] { consolide(); });
    connect(BtInforme, &QPushButton::clicked, this, [this] { informe(); });
    connect(BtInfZona, &QPushButton::clicked, this, [this] { muestre_zona(); });
    siga_marcas();
    cree_grupo_zona();
}

// The panel itself is built in any case, but QRutero and DgArticulos stay null without fdm, so
// exporte_zona() has to test them before use.
void Tfbuscrutero::cree_grupo_zona()
{
    GbZona = new QGroupBox(QStringLiteral("Reporte consolidado por artículo"), this);
    GbZona->setObjectName(QStringLiteral("GbZona"));
    auto *g = new QGridLayout(GbZona);
    DtZona = new ui::DateBox(GbZona);
    DtZona->setObjectName(QStringLiteral("DtZona"));
    DtZona->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    DtZona->setCalendarPopup(true);
    CbDistrito = new QComboBox(GbZona);
    CbDistrito->setObjectName(QStringLiteral("CbDistrito"));
    CbDistrito->setMinimumContentsLength(24);
    BtExportar = terceros_comun::boton(QStringLiteral("F5:Exportar"), GbZona, "BtExportar");
    auto *lbFecha = new QLabel(QStringLiteral("Fecha:"), GbZona);
    lbFecha->setBuddy(DtZona);
    auto *lbDistrito = new QLabel(QStringLiteral("Distrito:"), GbZona);
    lbDistrito->setBuddy(CbDistrito);
    g->addWidget(lbFecha, 0, 0);
    g->addWidget(DtZona, 0, 1);
    g->addWidget(lbDistrito, 0, 2);
    g->addWidget(CbDistrito, 0, 3);
    g->addWidget(BtExportar, 0, 4);
    g->setColumnStretch(5, 1);

    // The rows exported: read when asked, never shown.
    if (fdm) {
        QRutero = terceros_comun::conjunto_lectura(this, "QRutero", QStringLiteral("QRutero"));
        // FECHA and ZONA are named parameters that exporte_zona() fills before each opening.
        QRutero->setCommandText(QStringLiteral("select CODIGO, DESCRIPCION, CODFAM, CODGRP, CODSUBG, CODMARC, CODSUBM, NOMFAM, NOMGRP, "
                                               "NOMSUBG, NOMMARC, NOMSUBM, LOTE, CANT, UNIDAD from RUTERO_ARTICULO_FECHA(:FECHA, :ZONA)"));
        DgArticulos = new ui::DataGrid(GbZona);
        DgArticulos->setObjectName(QStringLiteral("DgArticulos"));
        DgArticulos->setModel(QRutero);
        DgArticulos->setExportName(QStringLiteral("Artxruta"));
        DgArticulos->hide();
    }
    GbZona->hide();
    // Above the row of keys.
    if (auto *capa = qobject_cast<QBoxLayout *>(layout()))
        capa->insertWidget(capa->count() - 1, GbZona);
    connect(BtExportar, &QPushButton::clicked, this, [this] { exporte_zona(); });
}

// Reloads the districts while keeping the user's choice: the current code is saved before the list
// is cleared and sought again afterwards. If it is gone, or nothing was chosen, the first district
// is taken, or none when the list is empty.
void Tfbuscrutero::lea_distritos()
{
    const QVariant actual = CbDistrito->currentData();
    CbDistrito->clear();
    if (!fdm)
        return;
    const int agencia = fdm->agencia_usuario;
    try {
        // Agency 0 sees every district; agency 3 sees those with SUCU_ID 3 or 0. The agency is
        // passed twice because each placeholder takes its own value. The coalesce keeps a null
        // name from making the whole label null.
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select ZONA_ID, trim(ZONA_ID) || ' ' || coalesce(ZONA_NOM, '') "
                                                                   "from ZONAS where (? = 0 or SUCU_ID = ? or SUCU_ID = 0) "
                                                                   "order by ZONA_ID"),
                                                    {agencia, agencia}))
            CbDistrito->addItem(r.text(1).trimmed(), r.value(0).toString().trimmed());
    } catch (const std::exception &e) {
        // A failed read is reported and the method goes on, so the box still ends with a valid
        // index for whatever was loaded.
        fdm->ENoManejada(e);
    }
    const int i = actual.isValid() ? CbDistrito->findData(actual) : -1;
    CbDistrito->setCurrentIndex(i < 0 ? (CbDistrito->count() > 0 ? 0 : -1) : i);
}

// The marks in the order the user made them: a row marked joins the end, a row unmarked leaves.
void Tfbuscrutero::siga_marcas()
{
    QItemSelectionModel *seleccion = GrDocumentos->selectionModel();
    if (!seleccion)
        return;
    // Grid rows follow the order on screen, not that of the record set, so the row is mapped
    // through OrdenDocumentos before its id is read; using the grid's row directly would pick
    // another sheet after a sort. The result is 0 when the row, the column or an open record set
    // is lacking.
    const auto id_de = [this](const QModelIndex &i) -> qint64 {
        const int fuente = OrdenDocumentos->mapToSource(OrdenDocumentos->index(i.row(), 0)).row();
        const int columna = CBusccomp->fieldIndex(def.cab.id);
        if (fuente < 0 || columna < 0 || !CBusccomp->isActive())
            return 0;
        return CBusccomp->rowValues(fuente).value(columna).toLongLong();
    };
    connect(seleccion, &QItemSelectionModel::selectionChanged, this,
            [this, id_de](const QItemSelection &marcadas, const QItemSelection &desmarcadas) {
                // The signal carries only what changed, with one index per selected cell. Counting
                // column 0 alone handles each row once.
                for (const QModelIndex &i : desmarcadas.indexes())
                    if (i.column() == 0)
                        marcas_.removeAll(id_de(i));
                for (const QModelIndex &i : marcadas.indexes()) {
                    if (i.column() != 0)
                        continue;
                    const qint64 id = id_de(i);
                    // An id of 0 means the row could not be read and is not kept; an id already
                    // present keeps its earlier place.
                    if (id > 0 && !marcas_.contains(id))
                        marcas_ << id;
                }
            });
}

// The grid's selection decides which sheets count, and marcas_ only decides their order. Marks no
// longer selected are skipped, and selected rows without a mark go to the end: marks 30, 10 with a
// selection of 10, 20, 30 give 30, 10, 20.
QList<qint64> Tfbuscrutero::marcados() const
{
    const QList<qint64> seleccionados = ids_seleccionados();
    QList<qint64> ids;
    for (qint64 id : marcas_)
        if (seleccionados.contains(id) && !ids.contains(id))
            ids << id;
    for (qint64 id : seleccionados)
        if (!ids.contains(id))
            ids << id;
    return ids;
}

// --- the list ------------------------------------------------------------------------------------

// The legalisation works on confirmed sheets; otherwise the live ones unless the company shows them all.
TBusquedaDocumento::Consulta Tfbuscrutero::condicion_propia() const
{
    // The order of the tests matters: a refused user gets no rows whatever the mode, and
    // legalisation overrides the company setting. When confirmed sheets are shown too, the
    // condition stays empty and adds no restriction.
    Consulta c;
    if (cerrando_)
        c.sql = QStringLiteral("1 = 0");
    else if (legalizacion_)
        c.sql = QStringLiteral("e.RUTE_CONFIMADO = 'S'");
    else if (!confirmados_)
        c.sql = QStringLiteral("e.RUTE_CONFIMADO = 'N'");
    return c;
}

// --- what the user does --------------------------------------------------------------------------

void Tfbuscrutero::consulte()
{
    const qint64 id = id_actual();
    // The same action opens the legalisation screen or the ordinary consultation, depending on the
    // mode in which the search was created.
    const QString clase = legalizacion_ ? kBrLegalizacion : def.clase_consulta;
    if (id <= 0 || !fdmfact || !RegistroPantallas::instancia().existe(clase))
        return;
    // The id is stored before opening because the next screen is given no argument here. If it
    // does not open, the id is cleared so that it does not linger in the shared module.
    fdmfact->id_rutero = QString::number(id);
    if (!abra_pantalla(clase))
        fdmfact->id_rutero.clear();
}

void Tfbuscrutero::por_articulo()
{
    const qint64 id = id_actual();
    if (id <= 0 || !fdmfact || !RegistroPantallas::instancia().existe(kBrPorArticulo))
        return;
    fdmfact->id_rutero = QString::number(id);
    abra_pantalla(kBrPorArticulo);
}

void Tfbuscrutero::valorizado()
{
    const qint64 id = id_actual();
    if (id <= 0 || !fdmfact || !RegistroPantallas::instancia().existe(kBrImpresion))
        return;
    // Printing has its own id field, separate from id_rutero, and a flag asking for the valued
    // form; both must be set before the screen opens.
    fdmfact->id_rutero_impresion = QString::number(id);
    fdmfact->rutero_valorizado = true;
    abra_pantalla(kBrImpresion, true);
}

// Returns true only once the procedure has run and been committed. A refusal by the user, too many
// sheets or a database error all give false.
bool Tfbuscrutero::consolide()
{
    if (!fdm)
        return false;
    const QList<qint64> ids = marcados();
    if (ids.size() > ruteros::kMaximoConsolidar) {
        ui::dialogs().information(
            QStringLiteral("Puede consolidar máximo 5 ruteros simultáneamente. Desmarque algunos y vuelva a intentar."));
        // Leaves before the reload below, so the marks remain and the user can remove some of
        // them.
        return false;
    }
    bool llamado = false;
    if (ui::dialogs().question(QStringLiteral("Consolidar los ") + QString::number(ids.size()) + QStringLiteral(" ruteros?"), {},
                               ui::Answer::Yes | ui::Answer::No, ui::Answer::Yes) == ui::Answer::Yes) {
        try {
            db::Transaction tr(fdm->Velquor);
            db::Statement s(tr, QStringLiteral("execute procedure CONSOLIDE_RUTEROS ?, ?, ?, ?, ?"));
            // The number of values must equal the five placeholders in the statement, which the
            // padding ensures for shorter lists.
            s.bindAll(ruteros::argumentos_consolidacion(ids));
            s.execute();
            // An exception from the procedure skips the commit and leaves llamado false.
            tr.commit();
            llamado = true;
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    // The list as the database has it now, whatever was answered.
    const qint64 destino = ids.isEmpty() ? 0 : ids.first();
    activar();
    GrDocumentos->clearSelection();
    // Clearing the selection removes marks only through the signal, for rows still selected;
    // emptying the list here also drops ids left from before the reload.
    marcas_.clear();
    ubique(destino);
    return llamado;
}

void Tfbuscrutero::informe()
{
    if (RegistroPantallas::instancia().existe(kBrInforme))
        abra_pantalla(kBrInforme);
}

// --- the items of a day's sheets by district -----------------------------------------------------

bool Tfbuscrutero::zona_visible() const { return !GbZona->isHidden(); }

// The date goes back to today each time the panel is shown, whereas the district chosen earlier is
// kept if it is still listed.
void Tfbuscrutero::muestre_zona()
{
    DtZona->setDate(db::Clock::today());
    lea_distritos();
    GbZona->show();
    DtZona->setFocus();
}

bool Tfbuscrutero::exporte_zona()
{
    if (!zona_visible() || !QRutero || !DgArticulos)
        return false;
    bool grabado = false;
    try {
        // The record set is closed and its parameters cleared before the new ones are set, so
        // opening it runs the query for the date and district now in the boxes.
        QRutero->close();
        QRutero->clearParams();
        QRutero->setParam(QStringLiteral("FECHA"), DtZona->date());
        QRutero->setParam(QStringLiteral("ZONA"), CbDistrito->currentData().toString().trimmed());
        QRutero->open();
        // The export saves the selected rows, so all of them are selected first; the user cannot
        // do it in a hidden grid.
        DgArticulos->selectAllRows();
        grabado = DgArticulos->saveSelection();
    } catch (const std::exception &e) {
        if (fdm)
            fdm->ENoManejada(e);
    }
    // The panel is hidden and the list gets the focus back whether the export succeeded or not;
    // the outcome is told only by the return value.
    GbZona->hide();
    GrDocumentos->setFocus();
    return grabado;
}

// --- keys ----------------------------------------------------------------------------------------

bool Tfbuscrutero::functionKey(int key)
{
    // While the reason of an annulment is asked, the family's search keeps the keys.
    if (panel_razon_visible())
        return TBusquedaDocumento::functionKey(key);
    switch (key) {
    case Qt::Key_F5:
        // While the panel is hidden F5 is reported as not handled, so the export cannot start
        // without a visible date and district.
        if (!zona_visible())
            return false;
        exporte_zona();
        return true;
    case Qt::Key_F8:
        por_articulo();
        return true;
    default:
        return TBusquedaDocumento::functionKey(key);
    }
}

bool Tfbuscrutero::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the list, while the filter row is hidden: the pick, or the consultation.
    if (watched == GrDocumentos && event->type() == QEvent::KeyPress && !CbFiltros->isChecked()) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            if (seleccion_)
                seleccione();
            else
                consulte();
            // Returning true stops the key here, so the grid does not act on the same Enter as
            // well.
            return true;
        }
    }
    return TBusquedaDocumento::eventFilter(watched, event);
}

void Tfbuscrutero::leave()
{
    // Leaving goes one step at a time: with the panel open, the first request only hides it and
    // the next one reaches the base class. While the annulment reason is being asked, the base
    // class gets the request even if the panel is open.
    if (zona_visible() && !panel_razon_visible()) {
        GbZona->hide();
        GrDocumentos->setFocus();
        return;
    }
    TBusquedaDocumento::leave();
}
