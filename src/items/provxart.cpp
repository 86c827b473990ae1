/*
 * Shows, read only, the suppliers of the item whose code waits in fdm->articulo_existencias. The
 * constructor does the work in one pass: it takes the code, prepares the record set and its
 * columns, builds the widgets around it, reads the item's heading with a query of its own and then
 * opens the record set. The code kept in articulo_ feeds both the :ARTI parameter and the heading
 * query, so the list and the boxes above it describe the same item.
 */
#include "items/provxart.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "shell/dm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfprovxart::Tfprovxart(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfprovxart"));
    setWindowTitle(QStringLiteral("Proveedores por artículo"));
    setMinimumSize(560, 300);
    // The code is copied and the shared field keeps its value, unlike articulo_ficha, which the
    // item sub-screens empty when they take it.
    if (fdm)
        articulo_ = fdm->articulo_existencias.trimmed();

    QProveedores = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QProveedores"), this);
    QProveedores->setObjectName(QStringLiteral("QProveedores"));
    QProveedores->setProviderName(QStringLiteral("QProveedores"));
    // PROVEEDORES_ARTICULO is read like a table with the item as its argument. The outer select
    // sets the order, so the rows reach the grid already sorted by PVAR_FECHA.
    QProveedores->setCommandText(QStringLiteral("select * from PROVEEDORES_ARTICULO(:ARTI) order by PVAR_FECHA desc"));
    QProveedores->setParam(QStringLiteral("ARTI"), articulo_);
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
    } columnas[] = {{"TERC_NIT", "NIT", db::FieldType::Text},           {"TERC_NOM", "Nombre", db::FieldType::Text},
                    {"PVAR_COD", "Código", db::FieldType::Text},         {"PVAR_DES", "Descripción", db::FieldType::Text},
                    {"PVAR_COSTO", "Costo", db::FieldType::Decimal},     {"PVAR_COSTOMASIVA", "Costo+Imp.", db::FieldType::Decimal},
                    {"PVAR_FECHA", "Fecha", db::FieldType::Date},        {"PVAR_CALIFICA", "Califica", db::FieldType::Decimal}};
    // Field names are plain ASCII, so Latin-1 is enough for them. Titles such as "Código" carry
    // accents and must be decoded as UTF-8, or the headers would show garbled letters.
    for (const auto &c : columnas)
        QProveedores->addField(QString::fromLatin1(c.campo), c.tipo).displayName = QString::fromUtf8(c.titulo);
    QProveedores->setReadOnly(true);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *arriba = new QGridLayout;
    // The heading boxes only display: they refuse typing and never take the focus, which leaves
    // the keyboard to the grid.
    auto caja = [this](const char *nombre) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    EdArticulo = caja("EdArticulo");
    EdDescripcion = caja("EdDescripcion");
    EdUnidad = caja("EdUnidad");
    EdIva = caja("EdIva");
    arriba->addWidget(new QLabel(QStringLiteral("Artículo:"), this), 0, 0);
    arriba->addWidget(EdArticulo, 0, 1);
    arriba->addWidget(EdDescripcion, 0, 2);
    arriba->addWidget(new QLabel(QStringLiteral("Unidad:"), this), 0, 3);
    arriba->addWidget(EdUnidad, 0, 4);
    arriba->addWidget(new QLabel(QStringLiteral("% IVA:"), this), 0, 5);
    arriba->addWidget(EdIva, 0, 6);
    arriba->setColumnStretch(2, 1);
    capa->addLayout(arriba);

    DgProveedores = new ui::DataGrid(this);
    DgProveedores->setObjectName(QStringLiteral("DgProveedores"));
    DgProveedores->setModel(QProveedores);
    DgProveedores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgProveedores->setSelectionBehavior(QAbstractItemView::SelectRows);
    DgProveedores->setEnterMovesToNextCell(false);
    DgProveedores->setExportName(QStringLiteral("ProveedoresArticulo"));
    DgProveedores->setPrintTitle(QStringLiteral("Proveedores por artículo"));
    DgProveedores->setStretchColumn(QStringLiteral("TERC_NOM"));
    capa->addWidget(DgProveedores, 1);

    auto *abajo = new QHBoxLayout;
    Navegador = new ui::DataNavigator(QProveedores, ui::DataNavigator::Moves, this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    BtSalir = new QPushButton(QStringLiteral("ESC: Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    BtSalir->setFocusPolicy(Qt::NoFocus);
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    abajo->addWidget(Navegador);
    abajo->addStretch();
    abajo->addWidget(BtSalir);
    capa->addLayout(abajo);

    finishCreation();
    // With an empty code the query is skipped and the boxes stay blank. A query that fails is
    // reported through ENoManejada, and the constructor still goes on to open the list.
    if (!articulo_.isEmpty()) {
        try {
            // This is an inner join: an item whose TAIV_COD has no row in TARIFA_IVA gives no row
            // at all, so even its code and description stay blank.
            const QList<db::Row> r = fdm->Velquor.select(
                QStringLiteral("select a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, t.TAIV_PORC from ARTICULO a "
                               "join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD where a.ARTI_COD = ?"),
                {articulo_});
            if (!r.isEmpty()) {
                EdArticulo->setText(r.first().text(0));
                EdDescripcion->setText(r.first().text(1));
                EdUnidad->setText(r.first().text(2));
                EdIva->setText(db::variantToText(r.first().value(3)));
            }
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    // Opened last, when the parameter is set and the grid and navigator are already attached.
    QProveedores->open();
    DgProveedores->setFocus();
}

Tfprovxart::~Tfprovxart() = default;

