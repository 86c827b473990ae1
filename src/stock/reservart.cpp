/*
 * Lists the reservations that hold one item on one date and opens the one in focus. The
 * constructor takes item and date from fdm, binds them to the query, builds the grid on QReservart
 * and loads the rows last. After that the button, F4 and a double click share consulte, which
 * passes the row's ID through fdmInv->id_reserva to the consultation screen.
 */
#include "stock/reservart.h"

#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/ui/datagrid.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QHBoxLayout>
#include <QModelIndex>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

Tfreservart::Tfreservart(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfreservart"));
    setWindowTitle(QStringLiteral("Reservas por artículo"));
    if (fdm) {
        articulo_ = fdm->articulo_existencias.trimmed();
        fecha_ = QDate::fromString(fdm->fecha_consulta.trimmed(), QStringLiteral("yyyy/MM/dd"));
        // Cleared once copied, so a later opening cannot pick up this item or date by accident.
        fdm->articulo_existencias.clear();
        fdm->fecha_consulta.clear();
    }
    // An empty text, or one that does not follow yyyy/MM/dd, parses to an invalid date and falls
    // back to today.
    if (!fecha_.isValid())
        fecha_ = db::Clock::today();

    QReservart = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QReservart"), this);
    QReservart->setObjectName(QStringLiteral("QReservart"));
    QReservart->setProviderName(QStringLiteral("QReservart"));
    // The left join keeps a reservation whose type has no row in TIPO_DOCUMENTO; only its type
    // name is then blank. The alias NOMDOCU has to match the field declared below.
    QReservart->setCommandText(QStringLiteral("select r.FECRES, t.TIDO_NOMCORTO NOMDOCU, r.PREFIJO, r.NUMERO, r.VENCE, "
                                              "r.CLIENTE, r.CANTIDAD, r.UNIDAD, r.TIPO, r.ID from "
                                              "RESERVAS_ARTICULO_FECHA(:ARTI, :FECHA) r left join TIPO_DOCUMENTO t on "
                                              "t.TIDO_COD = r.TIPO"));
    QReservart->setParam(QStringLiteral("ARTI"), articulo_);
    QReservart->setParam(QStringLiteral("FECHA"), fecha_);
    // Each name must be a column of the select above. TIPO and ID have no title because they are
    // hidden, but consulte needs their values.
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
    } columnas[] = {{"FECRES", "Fecha", db::FieldType::Date},      {"NOMDOCU", "Tipo", db::FieldType::Text},
                    {"PREFIJO", "Prefijo", db::FieldType::Text},  {"NUMERO", "Número", db::FieldType::Text},
                    {"VENCE", "Vence", db::FieldType::Date},      {"CLIENTE", "Cliente", db::FieldType::Text},
                    {"CANTIDAD", "Cantidad", db::FieldType::Decimal}, {"UNIDAD", "Unidad", db::FieldType::Text},
                    {"TIPO", "", db::FieldType::Integer},         {"ID", "", db::FieldType::Integer}};
    for (const auto &c : columnas)
        QReservart->addField(QString::fromLatin1(c.campo), c.tipo).displayName = QString::fromUtf8(c.titulo);
    QReservart->setFieldVisible(QStringLiteral("TIPO"), false);
    QReservart->setFieldVisible(QStringLiteral("ID"), false);
    // The rows come from a procedure joined to a table and serve only for reading.
    QReservart->setReadOnly(true);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    DgReservas = new ui::DataGrid(this);
    DgReservas->setObjectName(QStringLiteral("DgReservas"));
    DgReservas->setModel(QReservart);
    DgReservas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgReservas->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Enter would otherwise walk across the cells of a list in which nothing is edited.
    DgReservas->setEnterMovesToNextCell(false);
    DgReservas->setExportName(QStringLiteral("ReservArti"));
    DgReservas->setPrintTitle(QStringLiteral("Reservas por artículo"));
    DgReservas->setStretchColumn(QStringLiteral("CLIENTE"));
    DgReservas->setNumberFormat(QStringLiteral("CANTIDAD"), QStringLiteral("#,###.00"));
    capa->addWidget(DgReservas, 1);
    connect(DgReservas, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { consulte(); });

    auto *abajo = new QHBoxLayout;
    BtConsultar = terceros_comun::boton(QStringLiteral("F4: Consultar"), this, "BtConsultar");
    BtSalir = terceros_comun::boton(QStringLiteral("ESC: Salir"), this, "BtSalir");
    connect(BtConsultar, &QPushButton::clicked, this, [this] { consulte(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    abajo->addStretch();
    abajo->addWidget(BtConsultar);
    abajo->addWidget(BtSalir);
    capa->addLayout(abajo);
    RegistroPantallas::instancia().enlace(BtConsultar, QStringLiteral("Tfedtreservas"));

    resize(597, 244);
    finishCreation();
    // Opened after the grid is connected. A failure is told and the screen stays up with an
    // inactive dataset, which consulte tests for.
    try {
        QReservart->open();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    DgReservas->setFocus();
}

Tfreservart::~Tfreservart() = default;

// Finds the row, checks that it can be opened and hands over its ID; every refusal comes before
// the slot is touched.
bool Tfreservart::consulte()
{
    if (!QReservart->isActive() || QReservart->isEmpty())
        return false;
    const QModelIndex actual = DgReservas->currentIndex();
    // The grid may have no current cell, for instance before the first click; the dataset's own
    // row is used then.
    const int fila = actual.isValid() ? actual.row() : QReservart->currentRow();
    if (fila < 0)
        return false;
    const QVariantList valores = QReservart->rowValues(fila);
    // Looked up by name, so columns may be reordered. A missing TIPO would give an empty value,
    // thus 0, and fail the test for 17.
    const int tipo = valores.value(QReservart->fieldIndex(QStringLiteral("TIPO"))).toInt();
    const QString id = valores.value(QReservart->fieldIndex(QStringLiteral("ID"))).toString();
    // Only reservations are listed here (customer orders reserve nothing in this company).
    if (tipo != 17 || !fdmInv || !RegistroPantallas::instancia().existe(QStringLiteral("Tfedtreservas")))
        return false;
    // This is the ID, not the prefix and number that Tfbuscreserva leaves in the same slot. It is
    // set before the screen is opened, because abra_pantalla receives only the class name.
    fdmInv->id_reserva = id;
    abra_pantalla(QStringLiteral("Tfedtreservas"));
    return true;
}

// F4 counts as handled even when consulte finds nothing to open; other keys answer false and are
// left to the caller.
bool Tfreservart::functionKey(int key)
{
    if (key == Qt::Key_F4) {
        consulte();
        return true;
    }
    return false;
}
