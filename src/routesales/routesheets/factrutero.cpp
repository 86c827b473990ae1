/*
 * Lists the invoices found between two dates and hands the user's choice back through the shared
 * data module fdm. The constructor builds the widgets and the grid, sets the dates and runs the
 * first query through abra(); later date changes run it again. Ticks in the grid reach marcadas_
 * through the dataset's dataChanged signal. consolide() writes that list to the database in one
 * transaction, while seleccione() passes on the current row and ignores the ticks. Both, like
 * leave(), end in done() with their own result code, which tells the caller which fields of fdm to
 * read.
 */
#include "routesales/routesheets/factrutero.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "platform/ui/placement.h"
#include "sales/dmfact.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// The tick column, the one field left writable; a double click on it does not pick the invoice.
const QString kMarca = QStringLiteral("MARCA");

}  // namespace

Tffactrutero::Tffactrutero(QWidget *parent) : ui::DialogBase(parent)
{
    setObjectName(QStringLiteral("Tffactrutero"));
    setWindowTitle(QStringLiteral("Facturas por rutero"));
    auto *capa = new QVBoxLayout(this);
    auto *fechas = new QHBoxLayout;
    DtDesde = new ui::DateBox(this);
    DtDesde->setObjectName(QStringLiteral("DtDesde"));
    DtHasta = new ui::DateBox(this);
    DtHasta->setObjectName(QStringLiteral("DtHasta"));
    for (ui::DateBox *d : {DtDesde, DtHasta})
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    fechas->addWidget(new QLabel(QStringLiteral("Desde:"), this));
    fechas->addWidget(DtDesde);
    fechas->addWidget(new QLabel(QStringLiteral("Hasta:"), this));
    fechas->addWidget(DtHasta);
    CkFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CkFiltros->setObjectName(QStringLiteral("CkFiltros"));
    CkFiltros->setFocusPolicy(Qt::NoFocus);
    fechas->addStretch(1);
    fechas->addWidget(CkFiltros);
    capa->addLayout(fechas);

    QFactrutero = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QFactrutero"), this);
    QFactrutero->setObjectName(QStringLiteral("QFactrutero"));
    QFactrutero->setProviderName(QStringLiteral("QFactrutero"));
    QFactrutero->setCommandText(
        QStringLiteral("select * from FACTURAS_RUTERO(:FECINI, :FECFIN, :RUTA, :AGENCIA) order by ID"));
    // The hidden fields are declared too because the code needs them: the marks are kept by ID,
    // which the user never sees.
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        int largo;
        bool visible;
    } campos[] = {{"MARCA", "", db::FieldType::Text, 1, true},
                  {"PREF", "Pref.", db::FieldType::Text, 4, true},
                  {"NUMERO", "Número", db::FieldType::Text, 8, true},
                  {"FECHA", "Fecha", db::FieldType::Date, 0, true},
                  {"NOMBRE", "Nombre", db::FieldType::Text, 60, true},
                  {"SUCURSAL_CLI", "Sucursal", db::FieldType::Text, 10, true},
                  {"DIR", "Dirección", db::FieldType::Text, 60, true},
                  {"NOMVEND", "Vendedor", db::FieldType::Text, 60, true},
                  {"NOMZONA", "Distrito", db::FieldType::Text, 60, true},
                  {"NOMSUBZONA", "Zona", db::FieldType::Text, 60, true},
                  {"MONTO", "Monto", db::FieldType::Decimal, 0, true},
                  {"CAJAS", "Cajas", db::FieldType::Decimal, 0, true},
                  {"ID", "ID", db::FieldType::Integer, 0, false},
                  {"CLIENTE", "Cliente", db::FieldType::Text, 20, false},
                  {"VEND", "Vend", db::FieldType::Integer, 0, false},
                  {"ZONA", "DISTR", db::FieldType::Text, 3, false},
                  {"SUBZONA", "SUBZONA", db::FieldType::Text, 3, false}};
    for (const auto &c : campos) {
        db::Field &f = QFactrutero->addField(QString::fromLatin1(c.campo), c.tipo, c.largo);
        // The titles carry accents and are read as UTF-8; the field names are plain ASCII, so
        // Latin-1 is enough for them.
        f.displayName = QString::fromUtf8(c.titulo);
        f.readOnly = QString::fromLatin1(c.campo) != kMarca;
        f.visible = c.visible;
    }
    DgFacturas = new ui::DataGrid(this);
    DgFacturas->setObjectName(QStringLiteral("DgFacturas"));
    DgFacturas->setModel(QFactrutero);
    DgFacturas->setCheckColumn(kMarca);
    DgFacturas->setRowsAddable(false);
    for (const char *c : {"MONTO", "CAJAS"})
        DgFacturas->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,###.00"));
    DgFacturas->setStretchColumn(QStringLiteral("NOMBRE"));
    DgFacturas->installEventFilter(this);
    // Two quick clicks on a tick box arrive as a double click; without this test they would pick
    // the row and close the dialog.
    connect(DgFacturas, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (DgFacturas->columnKey(i.column()) != kMarca)
            seleccione();
    });
    Filtros = new FilaFiltros(DgFacturas, nullptr, this);
    Filtros->setObjectName(QStringLiteral("FiltrosFacturas"));
    capa->addWidget(Filtros);
    capa->addWidget(DgFacturas, 1);
    // Matches the unticked CkFiltros by hand, since toggled fires on a change and not for the
    // starting state.
    Filtros->muestre(false);
    connect(CkFiltros, &QCheckBox::toggled, Filtros, [this](bool si) { Filtros->muestre(si); });

    // The marks in the order they were made.
    connect(QFactrutero, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &de, const QModelIndex &a) {
        const int marca = QFactrutero->fieldIndex(kMarca), id = QFactrutero->fieldIndex(QStringLiteral("ID"));
        // One signal may span several rows and may come from a change in another field, so each
        // row's mark is read again instead of assuming it was flipped.
        for (int fila = de.row(); fila <= a.row(); ++fila) {
            const QVariantList valores = QFactrutero->rowValues(fila);
            const int factura = valores.value(id).toInt();
            const bool marcada = valores.value(marca).toString() == QLatin1String("S");
            // An id is added once and keeps its place until it is unmarked. Marking 12, then 7,
            // unmarking 12 and marking it again leaves 7, 12.
            if (marcada && !marcadas_.contains(factura))
                marcadas_ << factura;
            else if (!marcada)
                marcadas_.removeAll(factura);
        }
    });

    auto *botones = new QHBoxLayout;
    BtConsolidar = ui::keyButton(QStringLiteral("F4: Consolidar"), this, "BtConsolidar");
    BtSeleccionar = ui::keyButton(QStringLiteral("Enter: Selecciona"), this, "BtSeleccionar");
    BtSalir = ui::keyButton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    connect(BtConsolidar, &QPushButton::clicked, this, [this] { consolide(); });
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    botones->addStretch(1);
    botones->addWidget(BtConsolidar);
    botones->addWidget(BtSeleccionar);
    botones->addWidget(BtSalir);
    capa->addLayout(botones);

    resize(750, 350);
    // From the sheet's date on, as many days as the company calls invoices to a sheet.
    QDate desde = QDate::fromString(tome_texto(fdm->fecha_documento), QStringLiteral("yyyy/MM/dd"));
    // Empty or malformed text gives an invalid date, and the list then starts today.
    if (!desde.isValid())
        desde = QDate::currentDate();
    // An empty or non-numeric setting converts to 0, which makes both dates equal. With 3, a sheet
    // of the 10th lists up to the 13th.
    const int dias = fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("RUTERO"),
                                        QStringLiteral("NUMERO DE DIAS PARA LLAMAR FACTURAS AL RUTERO"))
                         .trimmed()
                         .toInt();
    DtDesde->setDate(desde);
    DtHasta->setDate(desde.addDays(dias));
    // Kept in a member because every later reading by abra() needs the route again, after the
    // shared field has been emptied.
    ruta_ = fdmfact ? tome_texto(fdmfact->ruta_seleccionada).toInt() : 0;
    for (ui::DateBox *d : {DtDesde, DtHasta})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            // False until the first reading is done, so that setting up the dates cannot start a
            // query of its own.
            if (fechas_)
                abra();
        });
    abra();
    fechas_ = true;
    DgFacturas->setFocus();
}

// Reads the list again for the dates on screen. The marks are dropped first: they belong to the
// former list, and consolide() would otherwise write invoices that the new dates may leave out.
// The dataset is closed before its parameters change, so that open() runs the query with the new
// values.
void Tffactrutero::abra()
{
    marcadas_.clear();
    QFactrutero->close();
    QFactrutero->setParam(QStringLiteral("FECINI"), DtDesde->date());
    QFactrutero->setParam(QStringLiteral("FECFIN"), DtHasta->date());
    QFactrutero->setParam(QStringLiteral("RUTA"), ruta_);
    QFactrutero->setParam(QStringLiteral("AGENCIA"), fdm->agencia_usuario);
    QFactrutero->open();
}

void Tffactrutero::consolide()
{
    // F4 comes here through functionKey() without passing by the button, so the button's enabled
    // state has to be tested here as well.
    if (marcadas_.isEmpty() || !BtConsolidar->isEnabled())
        return;
    try {
        db::Transaction tr(fdm->Velquor);
        db::Statement id(tr, QStringLiteral("execute procedure CAMBIE_ID_CONS"));
        id.execute();
        const int consolidacion = id.value(QStringLiteral("ID")).toInt();
        // A single statement bound again for each mark. CEFA_ITEM holds the position in the
        // marking order, from 0: marks 7, 12 give item 0 for 7 and item 1 for 12.
        db::Statement fila(tr, QStringLiteral("insert into CONSOLIDE_FALTANTES (CEFA_ID, CEFA_ITEM, CEFA_IDORI, CEFA_TIPODES, "
                                              "CEFA_TIPOORI) values (?, ?, ?, 37, 31)"));
        for (int i = 0; i < marcadas_.size(); ++i) {
            fila.bindAll({consolidacion, i, marcadas_.at(i)});
            fila.execute();
        }
        tr.commit();
        // Set after the commit, so that the caller never receives the id of a consolidation that
        // failed to be stored.
        fdm->id_consolidacion = consolidacion;
    } catch (const std::exception &e) {
        // The error is reported and the dialog stays open with its marks, ready for another try.
        fdm->ENoManejada(e);
        return;
    }
    done(kConsolidar);
}

void Tffactrutero::seleccione()
{
    // The button, Enter and a double click all lead here, possibly with an empty list or no
    // current row.
    if (QFactrutero->isEmpty() || QFactrutero->currentRow() < 0)
        return;
    fdm->prefijo_seleccionado = QFactrutero->text(QStringLiteral("PREF")).trimmed();
    fdm->numero_seleccionado = QFactrutero->text(QStringLiteral("NUMERO")).trimmed();
    done(kSeleccion);
}

// Leaves the fields of fdm as they were, so the caller must go by kSalir and not by their
// contents.
void Tffactrutero::leave() { done(kSalir); }

bool Tffactrutero::functionKey(int key)
{
    if (key == Qt::Key_F4) {
        consolide();
        // F4 counts as handled even when nothing was marked, so it does not go on to the base
        // class.
        return true;
    }
    return ui::DialogBase::functionKey(key);
}

bool Tffactrutero::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DgFacturas && evento->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        // Covers the main and the keypad Enter. While a cell is being edited the key is left to
        // the grid.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier &&
            !DgFacturas->isEditing()) {
            if (!CkFiltros->isChecked())
                seleccione();
            // Swallowed also when the filters are shown and nothing was picked, which keeps the
            // key from the grid's own handling.
            return true;
        }
    }
    return ui::DialogBase::eventFilter(objeto, evento);
}
