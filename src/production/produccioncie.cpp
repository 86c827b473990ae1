/*
 * Closes a production order by recording the machine time and labour time spent on it, with their
 * costs, and moving the order from state 'A' to 'C'. The constructor takes the order's id from the
 * shared stock module, builds the controls and then loads the header and the stored rows. In
 * closing mode, a grid without stored rows is filled from the product's standard minutes
 * multiplied by the order's quantity. The rows live in two client datasets that the user edits
 * freely until the save, which rewrites both tables and the order's state in one transaction. In
 * consultation mode the same screen shows the stored rows and refuses to save.
 */
#include "production/produccioncie.h"

#include "parties/comunes.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>

namespace {

// The table name also works as a switch: cree_controles compares it with kCieMaquinas to decide
// whether the key column is text or integer.
const QString kCieMaquinas = QStringLiteral("PRODUCCION_ORDEN_MAQUINA");
const QString kCieOperarios = QStringLiteral("PRODUCCION_ORDEN_OPERARIOS");

// The columns of the two grids: the row's number, what it names, its minutes and its cost.
struct CieColumnas {
    // Column names are kept as plain literals so that one grid builder and one row collector can
    // serve both tables; cie_n turns them into QString where they are used.
    const char *item, *clave, *minutos, *total;
    const char *titulo_clave;
};
constexpr CieColumnas kCieMaq{"PRMA_ITEM", "ACFJ_COD", "PRMA_MINUTOS", "PRMA_TOTAL", "Máquina"};
constexpr CieColumnas kCieOper{"PROP_ITEM", "PRRH_ID", "PROP_MINUTOS", "PROP_TOTAL", "Operario"};

QString cie_n(const char *nombre) { return QString::fromLatin1(nombre); }

// The query must return the key in its first column and the text to show in its second. A failed
// query is reported and gives an empty list, so the screen still opens.
QList<ui::DataGrid::ListItem> cie_lista(const QString &sql)
{
    QList<ui::DataGrid::ListItem> items;
    if (!fdm)
        return items;
    try {
        for (const db::Row &r : fdm->Velquor.select(sql))
            items.append({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return items;
}

}  // namespace

namespace produccion_cierre {

// Standard minutes for one unit times the order's quantity. With 1.5 minutes a unit and 200 units
// the row gets 300 minutes.
db::Decimal minutos(db::Decimal minutos_unidad, db::Decimal cantidad)
{
    return minutos_unidad.multiply(cantidad, db::Rounding::HalfEven);
}

// The cost is the row's minutes times the price of a minute, brought to two decimals after the
// multiplication. Following 300 minutes at 120.50 a minute, the total is 36150.00.
db::Decimal total(db::Decimal minutos, db::Decimal valor_minuto)
{
    return minutos.multiply(valor_minuto, db::Rounding::HalfEven).roundTo(2);
}

}  // namespace produccion_cierre

Tfproduccioncie::Tfproduccioncie(QWidget *parent) : Tfproduccioncie(Modo::Cierre, parent) {}

// Both modes are built here. The order matters: solo_lectura_ must be set before abra, which uses
// it to lock the date, and the controls and datasets must exist before abra fills them.
Tfproduccioncie::Tfproduccioncie(Modo modo, QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfproduccioncie"));
    setWindowTitle(QStringLiteral("Cierre orden de producción"));
    resize(760, 560);
    if (fdmInv) {
        // Text that is empty or not a number converts to 0, which abra and grabe both treat as
        // having no order.
        id_ = fdmInv->id_orden_produccion.trimmed().toLongLong();
        // The id is consumed once, so a screen opened later without setting it does not pick up
        // this order again.
        fdmInv->id_orden_produccion.clear();
    }
    solo_lectura_ = modo == Modo::Consulta;
    cree_controles();
    finishCreation();
    abra(modo);
}

Tfproduccioncie::~Tfproduccioncie() = default;

void Tfproduccioncie::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);

    auto *cab = new QGridLayout;
    // Header boxes are for display: read only and skipped by the focus. A width of 0 means no
    // maximum, which lets the customer and the description take the free space.
    const auto caja = [this](const char *nombre, int ancho) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        if (ancho > 0)
            e->setMaximumWidth(ancho);
        return e;
    };
    EdNumero = caja("EdNumero", 110);
    EdNit = caja("EdNit", 140);
    EdCliente = caja("EdCliente", 0);
    EdProducto = caja("EdProducto", 140);
    EdDescripcion = caja("EdDescripcion", 0);
    EdCantidad = caja("EdCantidad", 140);
    EdUnidad = caja("EdUnidad", 90);
    // Today is the starting value; abra replaces it when the order already has a valid
    // PROR_FECMONTAJE.
    EdFecha = new ui::DateBox(db::Clock::today(), this);
    EdFecha->setObjectName(QStringLiteral("EdFecha"));
    cab->addWidget(new QLabel(QStringLiteral("Orden No.:"), this), 0, 0);
    cab->addWidget(EdNumero, 0, 1);
    auto *lbFecha = new QLabel(QStringLiteral("Fecha cierre:"), this);
    lbFecha->setBuddy(EdFecha);
    cab->addWidget(lbFecha, 0, 2);
    cab->addWidget(EdFecha, 0, 3);
    cab->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 1, 0);
    cab->addWidget(EdNit, 1, 1);
    cab->addWidget(EdCliente, 1, 2, 1, 2);
    cab->addWidget(new QLabel(QStringLiteral("Producto:"), this), 2, 0);
    cab->addWidget(EdProducto, 2, 1);
    cab->addWidget(EdDescripcion, 2, 2, 1, 2);
    cab->addWidget(new QLabel(QStringLiteral("Cantidad :"), this), 3, 0);
    cab->addWidget(EdCantidad, 3, 1);
    cab->addWidget(new QLabel(QStringLiteral("Unidad:"), this), 3, 2);
    cab->addWidget(EdUnidad, 3, 3);
    cab->setColumnStretch(2, 1);
    capa->addLayout(cab);

    // The two grids: machine time above, labour time below.
    const auto rejilla = [this, capa](const char *conjunto, const char *proveedor, const QString &tabla, const CieColumnas &c,
                                      const char *nombre_rejilla, const char *nombre_navegador, int *contador,
                                      db::ClientDataSet *&filas, ui::DataGrid *&grid, ui::DataNavigator *&nav) {
        // The dataset, grid and navigator arrive as references to the member pointers, so these
        // assignments are what set CProdmaq, GrMaquinas and their labour counterparts.
        filas = new db::ClientDataSet(fdm->Velquor, QString::fromLatin1(conjunto), this);
        filas->setObjectName(QString::fromLatin1(conjunto));
        filas->setProviderName(QString::fromLatin1(proveedor));
        filas->setUpdateTable(tabla);
        // Order id plus item number identify a row, so two rows of the same order must not share
        // an item. The counter used in onNewRecord keeps them apart.
        filas->setKeyFields({QStringLiteral("PROR_ID"), cie_n(c.item)});
        filas->addField(QStringLiteral("PROR_ID"), db::FieldType::Integer).visible = false;
        db::Field &item = filas->addField(cie_n(c.item), db::FieldType::Integer);
        item.displayName = QStringLiteral("Item");
        item.readOnly = true;
        // A machine is identified by a text code of up to 15 characters, a labour profile by an
        // integer. The heading goes through fromUtf8 because it can hold an accent, unlike the
        // column names.
        filas->addField(cie_n(c.clave), tabla == kCieMaquinas ? db::FieldType::Text : db::FieldType::Integer,
                        tabla == kCieMaquinas ? 15 : 0)
            .displayName = QString::fromUtf8(c.titulo_clave);
        filas->addField(cie_n(c.minutos), db::FieldType::Decimal).displayName = QStringLiteral("Minutos");
        filas->addField(cie_n(c.total), db::FieldType::Decimal).displayName = QStringLiteral("Vr. Total");
        const QString itemCol = cie_n(c.item), minutosCol = cie_n(c.minutos), totalCol = cie_n(c.total);
        // Runs for rows the user inserts and for those the proposals append, so both get the order
        // id, the next item and zero amounts. The counter is held by pointer because abra changes
        // it after this handler is installed; the column names are copied because the handler
        // outlives this call.
        filas->onNewRecord = [this, itemCol, minutosCol, totalCol, contador](db::ClientDataSet &d) {
            d.setValue(QStringLiteral("PROR_ID"), id_);
            d.setValue(itemCol, ++*contador);
            d.setValue(minutosCol, 0);
            d.setValue(totalCol, 0);
        };
        // A row without its machine or profile is dropped without a word.
        ui::setDropNewRowWithoutKey(*filas, {cie_n(c.clave)});

        grid = new ui::DataGrid(this);
        grid->setObjectName(QString::fromLatin1(nombre_rejilla));
        grid->setModel(filas);
        grid->setExportName(QStringLiteral("OrdenProd"));
        grid->setPrintTitle(windowTitle());
        grid->setNumberFormat(minutosCol, QStringLiteral("#,##0.00##"));
        grid->setNumberFormat(totalCol, QStringLiteral("#,###.00"));
        grid->setStretchColumn(cie_n(c.clave));
        // A closing's totals run to millions: the column shows them whole.
        grid->setMinimumColumnWidth(totalCol, 110);
        grid->setMinimumColumnWidth(minutosCol, 80);
        nav = new ui::DataNavigator(filas,
                                    ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete |
                                        ui::DataNavigator::Cancel,
                                    this);
        nav->setObjectName(QString::fromLatin1(nombre_navegador));
        capa->addWidget(nav);
        capa->addWidget(grid, 1);
    };
    rejilla("CProdmaq", "TProdmaquina", kCieMaquinas, kCieMaq, "GrMaquinas", "NavMaquinas", &item_maquina_, CProdmaq,
            GrMaquinas, NavMaquinas);
    rejilla("cProdOper", "TProdOper", kCieOperarios, kCieOper, "GrOperarios", "NavOperarios", &item_operario_, cProdOper,
            GrOperarios, NavOperarios);
    // The lists can be attached only now, once the calls above have created the grids. Their first
    // column matches the value kept in the key column.
    GrMaquinas->setLookupList(cie_n(kCieMaq.clave),
                              cie_lista(QStringLiteral("select ACFJ_COD, PRMQ_DESCRIPCION from MAQUINA_PRODUCCION order by PRMQ_DESCRIPCION")));
    GrOperarios->setLookupList(cie_n(kCieOper.clave),
                               cie_lista(QStringLiteral("select PRRH_ID, PRRH_NOMBRE from PERFIL_PRODUCCION order by PRRH_NOMBRE")));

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

// Loads the order and then its rows. Without an order id, or when the order is not found or cannot
// be read, it returns before the datasets are opened and nothing is proposed.
void Tfproduccioncie::abra(Modo modo)
{
    if (!fdm || id_ <= 0)
        return;
    QString articulo;
    db::Decimal cantidad;
    try {
        // The values are read below by position, 0 to 8, so a column added or moved in this select
        // means renumbering those reads.
        const QList<db::Row> filas = fdm->Velquor.select(
            QStringLiteral("select PROR_PRODUCTO, PROR_DESC, PROR_NIT, PROR_NOMCLIENTE, PROR_CANT, PROR_UNIDAD, "
                           "PREF_PRE || PROR_NUMERO, ARTI_COD, PROR_FECMONTAJE from PRODUCCION_ORDEN where PROR_ID = ?"),
            {id_});
        if (filas.isEmpty())
            return;
        const db::Row &o = filas.first();
        EdProducto->setText(o.value(0).toString().trimmed());
        EdDescripcion->setText(o.value(1).toString().trimmed());
        EdNit->setText(o.value(2).toString().trimmed());
        EdCliente->setText(o.value(3).toString().trimmed());
        cantidad = db::toDecimalOrZero(o.value(4));
        EdCantidad->setText(db::NumberFormat::fromPattern(QStringLiteral("#,##0.00##")).format(cantidad));
        EdUnidad->setText(o.value(5).toString().trimmed());
        EdNumero->setText(o.value(6).toString().trimmed());
        articulo = o.value(7).toString().trimmed();
        // This is the column grabe writes the closing date to, so an order already closed shows
        // its own date instead of today's.
        if (o.value(8).toDate().isValid())
            EdFecha->setDate(o.value(8).toDate());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // The company setting locks the date even while closing; consultation locks it in any case.
    const bool sin_fecha = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("DOCUMENTOS"),
                                              QStringLiteral("INHABILITAR FECHA EN DOCUMENTOS")) == QLatin1String("SI");
    EdFecha->setReadOnly(sin_fecha || solo_lectura_);
    // The check works on a local copy, and the box is set again only when the date differs
    // afterwards.
    connect(EdFecha, &QDateEdit::editingFinished, this, [this] {
        if (EdFecha->isReadOnly() || !fdm)
            return;
        QDate fecha = EdFecha->date();
        fdm->valide_fecha(fecha);
        if (fecha != EdFecha->date())
            EdFecha->setDate(fecha);
    });

    abra_filas(CProdmaq, kCieMaquinas);
    abra_filas(cProdOper, kCieOperarios);
    // The counters restart from zero and rise to the highest stored item, not to the number of
    // rows. With stored items 1, 2 and 5 the next row gets 6; counting rows would give 4 and then
    // a second 5.
    item_maquina_ = 0;
    item_operario_ = 0;
    // New rows follow the stored ones.
    for (int r = 0; r < CProdmaq->recordCount(); ++r)
        item_maquina_ = qMax(item_maquina_, CProdmaq->rowValues(r).value(CProdmaq->fieldIndex(cie_n(kCieMaq.item))).toInt());
    for (int r = 0; r < cProdOper->recordCount(); ++r)
        item_operario_ = qMax(item_operario_, cProdOper->rowValues(r).value(cProdOper->fieldIndex(cie_n(kCieOper.item))).toInt());

    // Consultation ends inside this block, before the proposals, so viewing an order never adds
    // standard rows to it.
    if (modo == Modo::Consulta) {
        for (db::ClientDataSet *f : {CProdmaq, cProdOper})
            f->setReadOnly(true);
        for (ui::DataNavigator *n : {NavMaquinas, NavOperarios})
            n->setButtons(ui::DataNavigator::Moves);
        // F2 still reaches grabe through functionKey; there solo_lectura_ turns it away.
        BtGrabar->setEnabled(false);
        if (CProdmaq->isEmpty() && cProdOper->isEmpty()) {
            ui::dialogs().information(QStringLiteral("No se encontró el cierre de la orden."));
            grabada_ = true;
            // This code runs inside the constructor, so leaving is put off until control returns
            // to the event loop and the screen is fully built.
            QTimer::singleShot(0, this, [this] { leave(); });
        }
        return;
    }
    // Rows already stored are shown as they are; only an order without any gets the standards.
    if (CProdmaq->isEmpty())
        proponga_maquinas(articulo, cantidad);
    // The two grids are decided separately: an order with stored machine rows but no labour rows
    // gets just the labour standards.
    if (cProdOper->isEmpty())
        proponga_operarios(articulo, cantidad);
    // Appending leaves the cursor on the last proposed row; both grids start from the first.
    CProdmaq->first();
    cProdOper->first();
}

// Loads the order's rows from one of the two tables. The table name is put into the text because
// SQL parameters cannot stand for names, and it comes from the constants above. The sort is by
// position, on the table's second column.
void Tfproduccioncie::abra_filas(db::ClientDataSet *filas, const QString &tabla)
{
    filas->close();
    filas->setCommandText(QStringLiteral("select * from %1 where PROR_ID = :PROR_ID order by 2").arg(tabla));
    filas->setParam(QStringLiteral("PROR_ID"), id_);
    filas->open();
    // The rows must be complete in memory: abra scans them for the highest item, and grabe deletes
    // the stored rows and inserts what the dataset holds, so a row left unfetched would be lost on
    // saving.
    filas->fetchAll();
}

// Proposes one row for each standard machine of the product. The inner join leaves out a standard
// whose machine has no row in MAQUINA_PRODUCCION, and a product without standards leaves the grid
// empty for manual entry.
void Tfproduccioncie::proponga_maquinas(const QString &articulo, db::Decimal cantidad)
{
    try {
        const QList<db::Row> estandar = fdm->Velquor.select(
            QStringLiteral("select ap.ACFJ_COD, ap.APAF_MINUTOS, m.PRMQ_VRMINUTO from ARTICULOS_ACTIVOFIJO_PROD ap "
                           "join MAQUINA_PRODUCCION m on m.ACFJ_COD = ap.ACFJ_COD where ap.ARTI_COD = ? order by ap.ACFJ_COD"),
            {articulo});
        for (const db::Row &r : estandar) {
            // A null standard or minute price counts as zero, so the row is still proposed and can
            // be completed by hand.
            const db::Decimal minutos = produccion_cierre::minutos(db::toDecimalOrZero(r.value(1)), cantidad);
            // Appending fires onNewRecord, which fills the order id and the item; the values set
            // next replace its zero minutes and total.
            CProdmaq->append();
            CProdmaq->setValue(cie_n(kCieMaq.clave), r.value(0).toString().trimmed());
            CProdmaq->setValue(cie_n(kCieMaq.minutos), QVariant::fromValue(minutos));
            CProdmaq->setValue(cie_n(kCieMaq.total),
                               QVariant::fromValue(produccion_cierre::total(minutos, db::toDecimalOrZero(r.value(2)))));
            CProdmaq->post();
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// The labour counterpart of proponga_maquinas: the same calculation over the product's profiles,
// with the key set as an integer to match the column's type.
void Tfproduccioncie::proponga_operarios(const QString &articulo, db::Decimal cantidad)
{
    try {
        const QList<db::Row> estandar = fdm->Velquor.select(
            QStringLiteral("select ap.PRRH_ID, ap.APRH_MINUTOS, p.PRRH_VRMINUTO from ARTICULOS_PERFIL_PROD ap "
                           "join PERFIL_PRODUCCION p on p.PRRH_ID = ap.PRRH_ID where ap.ARTI_COD = ? order by ap.PRRH_ID"),
            {articulo});
        for (const db::Row &r : estandar) {
            const db::Decimal minutos = produccion_cierre::minutos(db::toDecimalOrZero(r.value(1)), cantidad);
            cProdOper->append();
            cProdOper->setValue(cie_n(kCieOper.clave), r.value(0).toInt());
            cProdOper->setValue(cie_n(kCieOper.minutos), QVariant::fromValue(minutos));
            cProdOper->setValue(cie_n(kCieOper.total),
                                QVariant::fromValue(produccion_cierre::total(minutos, db::toDecimalOrZero(r.value(2)))));
            cProdOper->post();
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Tells closeEvent whether leaving would lose work. A row still being typed counts as well as
// posted changes, and datasets that were never opened are skipped.
bool Tfproduccioncie::cambios_pendientes() const
{
    if (grabada_ || solo_lectura_)
        return false;
    for (const db::ClientDataSet *f : {CProdmaq, cProdOper})
        if (f->isActive() && (f->changeCount() > 0 || f->state() != db::ClientDataSet::Browse))
            return true;
    return false;
}

// Ends the row in progress so that the dataset is back in Browse before grabe collects its rows.
// The state is tested again after the drop because dropping the row may already have ended the
// edit.
void Tfproduccioncie::cierre_fila(db::ClientDataSet *filas)
{
    if (filas->state() == db::ClientDataSet::Browse)
        return;
    // The rule of rows without a key drops it; a row that does not post is left out.
    ui::dropNewRowsWithoutKey(*filas);
    if (filas->state() != db::ClientDataSet::Browse && !filas->post())
        filas->cancel();
}

// Saves the closing and leaves the screen; returns false with the screen still open when something
// prevents it. What is being typed is settled from the inside out: the date, then the open cell
// editors, then the rows in progress. Only then are the values read.
bool Tfproduccioncie::grabe()
{
    if (solo_lectura_ || grabada_ || !fdm || id_ <= 0)
        return false;
    if (!EdFecha->commitTyped())
        return false;
    // The text in an open cell must reach its row before cierre_fila posts that row; otherwise the
    // last value typed would be missing from the save.
    for (ui::DataGrid *g : {GrMaquinas, GrOperarios})
        if (g->isEditing() && !g->commitEditor())
            return false;
    cierre_fila(CProdmaq);
    cierre_fila(cProdOper);
    QDate fecha = EdFecha->date();

    // Every row as the grid holds it now, numbered again 1, 2, 3 … in the grid's order.
    struct Fila {
        QVariant clave, minutos, total;
    };
    // Copies the rows out before the transaction starts. Rows with an empty key are skipped, and
    // null minutes or totals become 0. Numbering comes later from the list position, so items 1, 3
    // and 4 are stored as 1, 2 and 3.
    const auto filas = [](db::ClientDataSet *d, const CieColumnas &c) {
        QList<Fila> t;
        const int clave = d->fieldIndex(cie_n(c.clave)), minutos = d->fieldIndex(cie_n(c.minutos)),
                  total = d->fieldIndex(cie_n(c.total));
        for (int r = 0; r < d->recordCount(); ++r) {
            const QVariantList v = d->rowValues(r);
            if (v.value(clave).isNull() || v.value(clave).toString().trimmed().isEmpty())
                continue;
            t.append({v.value(clave), v.value(minutos).isNull() ? QVariant(0) : v.value(minutos),
                      v.value(total).isNull() ? QVariant(0) : v.value(total)});
        }
        return t;
    };
    const QList<Fila> maquinas = filas(CProdmaq, kCieMaq), operarios = filas(cProdOper, kCieOper);

    try {
        db::Transaction tr(fdm->Velquor);
        // The state first: it holds the order's row, so a second closing waits here and then finds the
        // order no longer active.
        db::Statement estado(tr, QStringLiteral("update PRODUCCION_ORDEN set PROR_ESTADO = 'C', PROR_USUARIO = ?, "
                                                "PROR_FECMONTAJE = ? where PROR_ID = ? and PROR_ESTADO = 'A' "
                                                "and PROR_ANULADO = 'N'"));
        estado.bindAll({fdm->usuario_actual, fecha, id_});
        estado.execute();
        // No row changed means the order was not in state 'A' or was annulled. Nothing has been
        // deleted yet, and the screen stays open with its rows as they were.
        if (estado.affectedRows() != 1) {
            tr.rollback();
            ui::dialogs().information(
                QStringLiteral("La orden ya no está activa: otro usuario la cerró, la concluyó o la anuló. No se grabó el cierre."));
            setProperty("resultadoModal", Fallida);
            return false;
        }
        // The old rows must go before the inserts, because numbering starts again at 1 and would
        // collide with the stored items.
        for (const QString &tabla : {kCieMaquinas, kCieOperarios}) {
            db::Statement borre(tr, QStringLiteral("delete from %1 where PROR_ID = ?").arg(tabla));
            borre.bindAll({id_});
            borre.execute();
        }
        db::Statement maq(tr, QStringLiteral("insert into PRODUCCION_ORDEN_MAQUINA (PROR_ID, PRMA_ITEM, ACFJ_COD, PRMA_MINUTOS, "
                                             "PRMA_TOTAL) values (?, ?, ?, ?, ?)"));
        for (int i = 0; i < maquinas.size(); ++i) {
            maq.bindAll({id_, i + 1, maquinas[i].clave.toString().trimmed(), maquinas[i].minutos, maquinas[i].total});
            maq.execute();
        }
        db::Statement oper(tr, QStringLiteral("insert into PRODUCCION_ORDEN_OPERARIOS (PROR_ID, PROP_ITEM, PRRH_ID, PROP_MINUTOS, "
                                              "PROP_TOTAL) values (?, ?, ?, ?, ?)"));
        for (int i = 0; i < operarios.size(); ++i) {
            oper.bindAll({id_, i + 1, operarios[i].clave.toInt(), operarios[i].minutos, operarios[i].total});
            oper.execute();
        }
        // State, deletions and insertions are committed together, so a closed order is not left
        // with half its rows. An exception in any earlier step skips this line.
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        setProperty("resultadoModal", Fallida);
        return false;
    }
    // Set before leaving so that cambios_pendientes answers false and closeEvent does not warn
    // about losing rows that were just saved. It also makes a second call to grabe return at once.
    grabada_ = true;
    setProperty("resultadoModal", Cerrada);
    leave();
    return true;
}

// F2 counts as handled even when the save is refused; other keys are returned as not handled.
bool Tfproduccioncie::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return false;
}

// The question appears only when changes are pending. An answer other than Yes ignores the event,
// which keeps the window open with its rows.
void Tfproduccioncie::closeEvent(QCloseEvent *event)
{
    if (cambios_pendientes() &&
        ui::dialogs().question(QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?")) != ui::Answer::Yes) {
        event->ignore();
        return;
    }
    ui::ScreenBase::closeEvent(event);
}
