/*
 * Edits the points factor of each item on the shared points grid, beside a description that is
 * looked up and not stored. The description is filled by the join when rows are read, by the cell
 * check when a code is typed into a new row, and by beforePost when a row is saved. The item
 * search answers through fdm->articulo_buscado, which is taken when this screen is activated
 * again.
 */
#include "routesales/loyalty/ptosarti.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QString>

#include <exception>

using db::FieldType;

namespace {

const QString kCodigo = QStringLiteral("PTAR_COD");
const QString kDescripcion = QStringLiteral("DESCRIPCION");

}  // namespace

namespace puntos {

// A blank code or an absent fdm gives empty text without a query; a failed query is reported
// through ENoManejada and gives empty text too.
QString descripcion_activa(const QString &codigo)
{
    if (!fdm || codigo.trimmed().isEmpty())
        return {};
    try {
        return fdm->Velquor
            .selectValue(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = ? and ESAR_COD = 'A'"), {codigo.trimmed()})
            .toString();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return {};
}

}  // namespace puntos

const puntos::DefinicionRejilla Tfptosarti::kDefinicion = {
    "Tfptosarti", "Puntos artículo", "CArtipuntos", "PUNTOS_ARTICULOS", 490, 350,
    {{"PTAR_COD", "Artículo", FieldType::Text, 15, true},
     {"DESCRIPCION", "Descripción", FieldType::Text, 60},
     {"PTAR_FACTOR", "Factor", FieldType::Integer}},
    {QStringLiteral("PTAR_COD")}, "PTAR_COD", "PTAR_COD", "Puntos_Articulo", "DESCRIPCION"};

Tfptosarti::Tfptosarti(QWidget *parent) : TRejillaPuntos(kDefinicion, parent)
{
    // The description of the active items only, read with the rows.
    CDatos->setCommandText(QStringLiteral(
        "select p.PTAR_COD, a.ARTI_DES as DESCRIPCION, p.PTAR_FACTOR from PUNTOS_ARTICULOS p "
        "left join ARTICULO a on a.ARTI_COD = p.PTAR_COD and a.ESAR_COD = 'A' order by p.PTAR_COD"));
    // The description belongs to ARTICULO, so it is kept out of what is written back to
    // PUNTOS_ARTICULOS.
    CDatos->setUpdatable(kDescripcion, false);
    CDatos->setFieldReadOnly(kDescripcion);
    // Looks the name up again on posting, so a code changed in an existing row, which the cell
    // check below does not rename, gets its own description.
    CDatos->beforePost = [](db::ClientDataSet &ds) {
        ds.setValue(kDescripcion, puntos::descripcion_activa(ds.text(kCodigo)));
    };
    // A code typed into the row being added names its item at once.
    DgDatos->setCellCheck(kCodigo, [this](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        // The trimmed text replaces the typed value through the reference; returning true lets
        // through a code that names no active item.
        const QString codigo = valor.toString().trimmed();
        valor = codigo;
        if (CDatos->state() == db::ClientDataSet::Insert)
            CDatos->setValue(kDescripcion, puntos::descripcion_activa(codigo));
        return true;
    });
    for (int c = 0; c < kDefinicion.columnas.size(); ++c)
        DgDatos->setCellDoubleClick(QString::fromLatin1(kDefinicion.columnas.at(c).campo),
                                    [this](ui::DataGrid &, const QModelIndex &) { busque_articulo(); });
    termine();
    siga_activacion(this, [this] { activar(); });
}

Tfptosarti::~Tfptosarti() = default;

bool Tfptosarti::functionKey(int key)
{
    if (key == Qt::Key_F9) {
        busque_articulo();
        return true;
    }
    return TRejillaPuntos::functionKey(key);
}

void Tfptosarti::busque_articulo()
{
    if (acceso_apertura())
        abra_pantalla(QStringLiteral("TFBuscarti"));
}

void Tfptosarti::activar()
{
    if (!fdm || fdm->articulo_buscado.trimmed().isEmpty() || !CDatos->isActive())
        return;
    // Taken before the append, so the code is used up even when append() is refused.
    const QString codigo = tome_texto(fdm->articulo_buscado);
    const auto estado = CDatos->state();
    if (estado != db::ClientDataSet::Insert && estado != db::ClientDataSet::Edit && !CDatos->append())
        return;
    DgDatos->commitValue(CDatos->index(CDatos->currentRow(), CDatos->columnOfField(kCodigo)), codigo);
    // Set here as well because the cell check names the item only in the Insert state, and this
    // row may be in Edit.
    CDatos->setValue(kDescripcion, puntos::descripcion_activa(codigo));
    DgDatos->setFocus();
}
