/*
 * Lists the vouchers of one fixed asset in a read-only grid and opens the chosen one in the
 * voucher editor. The constructor takes the asset code from fdmcnt, defines the query and its
 * columns, and puts an ordering model between the dataset and the grid. From then on recargue()
 * fills the list, at first and on each activation, while the button, F8 and the grid's search link
 * all end in consulte(). Because of the ordering model a grid row is not a dataset row, so
 * comprobante_actual() and recargue() convert between the two.
 */
#include "accounting/movactivo.h"

#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/enlacebusqueda.h"
#include "shell/pantallas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfmovactivo::Tfmovactivo(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfmovactivo"));
    setWindowTitle(QStringLiteral("Movimiento por activo"));
    setFixedSize(676, 273);
    // The asset stays handed: the register's other screens may still read it.
    if (fdmcnt)
        activo_ = fdmcnt->activo_seleccionado.trimmed();

    QComprobantes = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QComprobantes"), this);
    QComprobantes->setObjectName(QStringLiteral("QComprobantes"));
    QComprobantes->setProviderName(QStringLiteral("QMovactivo"));
    QComprobantes->setCommandText(QStringLiteral("select * from COMPROBANTES_ACTIVO(:ACTIVO) order by FECHA, TIPO, PREFIJO, NUMERO"));
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        int largo;
    } columnas[] = {{"TIPO", "Tipo", db::FieldType::Text, 3},         {"PREFIJO", "Pref.", db::FieldType::Text, 4},
                    {"NUMERO", "Número", db::FieldType::Text, 8},     {"FECHA", "Fecha", db::FieldType::Text, 8},
                    {"CONCEPTO", "Concepto", db::FieldType::Text, 60}, {"ID", "ID", db::FieldType::Integer, 0},
                    {"REF", "REF", db::FieldType::Text, 20},          {"TIPOREF", "TIPOREF", db::FieldType::Integer, 0}};
    // Titles go through fromUtf8 because some carry accents ("Número"); the field names are plain
    // ASCII.
    for (const auto &c : columnas)
        QComprobantes->addField(QString::fromLatin1(c.campo), c.tipo, c.largo).displayName = QString::fromUtf8(c.titulo);
    // Hidden fields stay in the dataset: comprobante_actual() reads ID from the row, and
    // recargue() locates by it.
    for (const char *oculto : {"ID", "REF", "TIPOREF"})
        QComprobantes->setFieldVisible(QString::fromLatin1(oculto), false);
    QComprobantes->setReadOnly(true);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *arriba = new QHBoxLayout;
    EdActivo = new QLineEdit(this);
    EdActivo->setObjectName(QStringLiteral("EdActivo"));
    EdDescripcion = new QLineEdit(this);
    EdDescripcion->setObjectName(QStringLiteral("EdDescripcion"));
    for (QLineEdit *e : {EdActivo, EdDescripcion}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    EdActivo->setMaximumWidth(130);
    EdActivo->setText(activo_);
    QString descripcion;
    // Without the accounting data module the description simply stays empty.
    if (fdmcnt)
        fdmcnt->desc_activo(activo_, descripcion);
    EdDescripcion->setText(descripcion);
    arriba->addWidget(new QLabel(QStringLiteral("Activo:"), this));
    arriba->addWidget(EdActivo);
    arriba->addWidget(EdDescripcion, 1);
    capa->addLayout(arriba);

    DgComprobantes = new ui::DataGrid(this);
    DgComprobantes->setObjectName(QStringLiteral("DgComprobantes"));
    DgComprobantes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgComprobantes->setSelectionBehavior(QAbstractItemView::SelectRows);
    DgComprobantes->setEnterMovesToNextCell(false);
    DgComprobantes->setExportName(QStringLiteral("Movactivo"));
    DgComprobantes->setPrintTitle(QStringLiteral("Movimiento por activo"));
    // The grid shows this model and not QComprobantes itself, so any index taken from the grid
    // needs mapToSource() before it is used as a dataset row.
    OrdenComprobantes = new OrdenRejilla(this);
    OrdenComprobantes->setSourceModel(QComprobantes);
    OrdenComprobantes->setFilasAlternas(true);
    DgComprobantes->setModel(OrdenComprobantes);
    DgComprobantes->setStretchColumn(QStringLiteral("CONCEPTO"));
    capa->addWidget(DgComprobantes, 1);

    auto *botones = new QHBoxLayout;
    BtConsultar = new QPushButton(QStringLiteral("F4: Consultar"), this);
    BtConsultar->setObjectName(QStringLiteral("BtConsultar"));
    BtSalir = new QPushButton(QStringLiteral("Esc: Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    for (QPushButton *b : {BtConsultar, BtSalir}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    botones->addStretch();
    botones->addWidget(BtConsultar);
    botones->addWidget(BtSalir);
    capa->addLayout(botones);
    RegistroPantallas::instancia().enlace(BtConsultar, QStringLiteral("Tfedtmovimien"));
    connect(BtConsultar, &QPushButton::clicked, this, [this] { consulte(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    enlace_ = new EnlaceBusqueda(this, DgComprobantes, [this] { consulte(); });

    // The first load comes after the grid, its ordering model and the dataset exist, as recargue()
    // uses all three. The activation hook repeats it and gives the focus back to the grid.
    finishCreation();
    recargue();
    siga_activacion(this, [this] {
        recargue();
        DgComprobantes->setFocus();
    });
}

Tfmovactivo::~Tfmovactivo() = default;

// Maps the grid's current cell back to its dataset row and reads ID there. No current cell gives
// row -1, and a row outside 0 to recordCount() - 1 is refused too, so both cases return 0, which
// the callers take as "no voucher".
int Tfmovactivo::comprobante_actual() const
{
    const QModelIndex actual = DgComprobantes->currentIndex();
    const int fila = actual.isValid() ? OrdenComprobantes->mapToSource(actual).row() : -1;
    if (fila < 0 || fila >= QComprobantes->recordCount())
        return 0;
    return QComprobantes->rowValues(fila).value(QComprobantes->fieldIndex(QStringLiteral("ID"))).toInt();
}

void Tfmovactivo::recargue()
{
    // The id has to be read before close(), while the current row can still be looked up.
    const int id = comprobante_actual();
    QComprobantes->close();
    QComprobantes->setParam(QStringLiteral("ACTIVO"), activo_);
    if (!QComprobantes->open())
        return;
    // Row 0 is the fallback when nothing was current or the voucher is no longer listed. If
    // voucher 57 was current and now sits in dataset row 3, locate() finds it and fila becomes 3,
    // wherever the grid's order shows that row.
    int fila = 0;
    if (id > 0 && QComprobantes->locate(QStringLiteral("ID"), id))
        fila = QComprobantes->currentRow();
    // The dataset position is turned into a grid position through the ordering model. qMax keeps a
    // row or column of -1 from making an invalid source index; an empty list still gives an
    // invalid one, and then no cell is made current.
    const QModelIndex destino =
        OrdenComprobantes->mapFromSource(QComprobantes->index(qMax(0, fila), qMax(0, QComprobantes->columnOfField(QStringLiteral("TIPO")))));
    if (destino.isValid())
        DgComprobantes->setCurrentIndex(destino);
}

// Does nothing and returns false without a current voucher or when the editor is not in the screen
// registry. Otherwise the result tells whether the editor was opened.
bool Tfmovactivo::consulte()
{
    const int id = comprobante_actual();
    if (id <= 0 || !RegistroPantallas::instancia().existe(QStringLiteral("Tfedtmovimien")))
        return false;
    // The editor takes the voucher from this field, as text, so it is set before the screen is
    // opened.
    fdmcnt->id_comprobante = QString::number(id);
    return abra_pantalla(QStringLiteral("Tfedtmovimien")) != nullptr;
}

// F8 counts as handled even when consulte() had nothing to open; other keys return false.
bool Tfmovactivo::functionKey(int key)
{
    if (key == Qt::Key_F8) {
        consulte();
        return true;
    }
    return false;
}
