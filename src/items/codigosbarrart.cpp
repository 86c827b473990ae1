/*
 * Edits the bar codes of one item in a grid over BARRAS_ARTICULO and refuses codes that are
 * already taken. The constructor builds the data set, reads the item's units and description as
 * defaults for new rows, ties the grid to the set and then runs the set-up calls of the base
 * class. A typed cell goes through the grid's cell check to codigo_valido, which asks the
 * database. A scanned code arrives in codigo_recibido, which picks or appends a row and commits
 * the code through the grid.
 */
#include "items/codigosbarrart.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QPushButton>
#include <QVBoxLayout>

Tfcodigosbarrart::Tfcodigosbarrart(QWidget *parent) : SubpantallaArticulo(parent, Recarga::Ignorar)
{
    setObjectName(QStringLiteral("Tfcodigosbarrart"));
    setWindowTitle(QStringLiteral("Códigos de barras"));

    // The key is COBA_COD without ARTI_COD, so a code identifies one row across items, not only
    // within this one.
    CBarras = conjunto_articulo("CBarras", QStringLiteral("TBARRAS_ARTICULO"),
                                QStringLiteral("select ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO "
                                               "from BARRAS_ARTICULO where ARTI_COD = :ARTI order by COBA_COD"),
                                QStringLiteral("BARRAS_ARTICULO"), {QStringLiteral("COBA_COD")});
    CBarras->setUniqueKey(true);
    // Hidden because it is the same in each row of the screen; onNewRecord fills it.
    CBarras->addField(QStringLiteral("ARTI_COD"), db::FieldType::Text, 15).visible = false;
    CBarras->addField(QStringLiteral("COBA_COD"), db::FieldType::Text, 15).displayName = QStringLiteral("Código barras");
    CBarras->addField(QStringLiteral("COBA_DES"), db::FieldType::Text, 60).displayName = QStringLiteral("Descripción");
    CBarras->addField(QStringLiteral("COBA_UNIDAD"), db::FieldType::Text, 8).displayName = QStringLiteral("Unidad");
    CBarras->addField(QStringLiteral("COBA_ACTIVO"), db::FieldType::Text, 1).displayName = QStringLiteral("Activo");

    // Read before the grid is built, since the lookup list below is made from unidades_. Without
    // an item both stay empty, and a new row then gets an empty description and no unit.
    if (fdmArt && !articulo().isEmpty()) {
        fdmArt->lista_unidades(articulo(), unidades_);
        fdmArt->desc_articulo(articulo(), descripcion_);
    }
    const QString codigo = articulo();
    CBarras->onNewRecord = [this, codigo](db::ClientDataSet &c) {
        c.setValue(QStringLiteral("ARTI_COD"), codigo);
        // Cut to the 60 characters of the COBA_DES field: a description of 75 loses its last 15.
        c.setValue(QStringLiteral("COBA_DES"), descripcion_.left(60));
        if (!unidades_.isEmpty())
            c.setValue(QStringLiteral("COBA_UNIDAD"), unidades_.first());
        c.setValue(QStringLiteral("COBA_ACTIVO"), QStringLiteral("S"));
    };

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    DgBarras = new ui::DataGrid(this);
    DgBarras->setObjectName(QStringLiteral("DgBarras"));
    DgBarras->setModel(CBarras);
    DgBarras->setExportName(QStringLiteral("CodBarras"));
    DgBarras->setPrintTitle(QStringLiteral("Códigos de Barras"));
    DgBarras->setCheckColumn(QStringLiteral("COBA_ACTIVO"));
    QList<ui::DataGrid::ListItem> lista;
    for (const QString &u : std::as_const(unidades_))
        lista << ui::DataGrid::ListItem{u, u};
    DgBarras->setLookupList(QStringLiteral("COBA_UNIDAD"), lista);
    DgBarras->setFixedColumnWidth(QStringLiteral("COBA_DES"), 250);
    // The trimmed text is written back, so " 7701 " is kept as "7701". An empty text skips the
    // check, which lets a cell be cleared without a query or a message.
    DgBarras->setCellCheck(QStringLiteral("COBA_COD"), [this](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        const QString texto = valor.toString().trimmed();
        valor = texto;
        if (!texto.isEmpty() && !codigo_valido(texto))
            valor = QString();
        return true;
    });
    capa->addWidget(DgBarras, 1);
    botones_grabar(capa, BtGrabar, BtCancelar);

    agregue_principal(CBarras);
    descarte_sin_clave(*CBarras, {QStringLiteral("COBA_COD")});
    configure(200, 510, Grabacion::TodoONada, Cierre::SinErrores);
    termine_creacion();
    muestre_filas(CBarras);
}

Tfcodigosbarrart::~Tfcodigosbarrart() = default;

// Looks in three places and stops at the first answer: the row's stored code, VALIDE_ARTICULO,
// then BARRAS_ARTICULO itself.
bool Tfcodigosbarrart::codigo_valido(const QString &codigo)
{
    // The row's own code, typed again, stays.
    if (CBarras->isActive() && CBarras->currentRow() >= 0 && CBarras->oldValue(QStringLiteral("COBA_COD")).toString() == codigo)
        return true;
    try {
        const QList<db::Row> filas = fdm->Velquor.select(QStringLiteral("select TIPO, DESCRIPCION, ID from VALIDE_ARTICULO(?)"), {codigo});
        const db::Row r = filas.isEmpty() ? db::Row() : filas.first();
        // No row counts as 0, and a value other than 1 or 2 goes on to the look in
        // BARRAS_ARTICULO.
        const int tipo = r.isEmpty() ? 0 : r.value(QStringLiteral("TIPO")).toInt();
        if (tipo == 1) {
            ui::dialogs().information(QStringLiteral("El artículo %1 ya tiene ese código de barras.").arg(r.text(QStringLiteral("ID"))));
            return false;
        }
        if (tipo == 2) {
            ui::dialogs().information(QStringLiteral("El código ya está asignado como código principal del artículo %1")
                                          .arg(r.text(QStringLiteral("DESCRIPCION"))));
            return false;
        }
        // A bar code out of use still belongs to its item.
        const QVariant dueno = fdm->Velquor.selectValue(QStringLiteral("select ARTI_COD from BARRAS_ARTICULO where COBA_COD = ?"), {codigo});
        if (!dueno.isNull()) {
            ui::dialogs().information(QStringLiteral("El artículo %1 ya tiene ese código de barras.").arg(dueno.toString()));
            return false;
        }
    } catch (const std::exception &e) {
        // A code that could not be checked is refused, not let through.
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

void Tfcodigosbarrart::codigo_recibido(const QString &codigo)
{
    if (!CBarras->isActive())
        return;
    // A code of blanks only counts as none, so such a row is filled instead of a new one being
    // added.
    const bool ocupada = CBarras->currentRow() >= 0 && !CBarras->text(QStringLiteral("COBA_COD")).trimmed().isEmpty();
    if (CBarras->currentRow() < 0 || ocupada) {
        if (!CBarras->append())
            return;
    }
    // Asked by field name, so a change in the order of the fields does not send the code to
    // another cell.
    const int columna = CBarras->columnOfField(QStringLiteral("COBA_COD"));
    DgBarras->commitValue(CBarras->index(CBarras->currentRow(), columna), codigo);
    DgBarras->setFocus();
}
