/*
 * Edits the quality parameters through one record set, CCalidad, which the grid, the navigator and
 * the save share. The constructor declares its fields, binds the widgets, registers it as the
 * screen's main set and then connects the handlers that follow the current row. Moving to another
 * row or changing a family refills the group list, and an item code, typed or picked by double
 * click, goes through valide_articulo(), which also fills the name shown with it.
 */
#include "production/calidadprod.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "shell/dm.h"

#include <QHBoxLayout>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kCalFamilia = QStringLiteral("FAIN_COD");
const QString kCalGrupo = QStringLiteral("GRIN_COD");
const QString kCalArticulo = QStringLiteral("ARTI_COD");
const QString kCalNombreArticulo = QStringLiteral("ARTI_DES");

}  // namespace

Tfcalidadprod::Tfcalidadprod(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("Tfcalidadprod"));
    setWindowTitle(QStringLiteral("Parámetros de calidad productos"));

    CCalidad = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CCalidad"), this);
    CCalidad->setObjectName(QStringLiteral("CCalidad"));
    CCalidad->setProviderName(QStringLiteral("TProdcalit"));
    // The left join keeps the parameters that have no item, with a null name; an inner join would
    // leave them out of the grid.
    CCalidad->setCommandText(QStringLiteral(
        "SELECT c.PRCI_COD, c.PRCI_NOMBRE, c.PRCI_MIN, c.PRCI_MAX, c.FAIN_COD, c.PRCI_REFERENCIA, c.GRIN_COD, c.ARTI_COD, "
        "a.ARTI_DES FROM PRODUCCION_CALIDAD_ITEMS c LEFT JOIN ARTICULO a ON a.ARTI_COD = c.ARTI_COD ORDER BY c.PRCI_COD"));
    // The query reads two tables, but changes are written to this one alone, each row found by
    // PRCI_COD.
    CCalidad->setUpdateTable(QStringLiteral("PRODUCCION_CALIDAD_ITEMS"));
    CCalidad->setKeyFields({QStringLiteral("PRCI_COD")});
    CCalidad->addField(QStringLiteral("PRCI_COD"), db::FieldType::Integer, 0, true).displayName = QStringLiteral("Código");
    CCalidad->addField(QStringLiteral("PRCI_NOMBRE"), db::FieldType::Text, 60).displayName = QStringLiteral("Descripción");
    const struct {
        const char *campo;
        const char *titulo;
    } limites[] = {{"PRCI_MIN", "Mínimo"}, {"PRCI_MAX", "Máximo"}};
    for (const auto &l : limites) {
        db::Field &f = CCalidad->addField(QString::fromLatin1(l.campo), db::FieldType::Decimal);
        // Four decimals, the same number of optional places as the grid's number format for both
        // limits further down.
        f.scale = 4;
        // The titles carry accents and are decoded as UTF-8, while the field names are plain
        // ASCII, for which Latin-1 is enough.
        f.displayName = QString::fromUtf8(l.titulo);
    }
    CCalidad->addField(kCalFamilia, db::FieldType::Text, 2).displayName = QStringLiteral("Familia");
    CCalidad->addField(QStringLiteral("PRCI_REFERENCIA"), db::FieldType::Text, 255).displayName = QStringLiteral("Valor Referencia");
    CCalidad->addField(kCalGrupo, db::FieldType::Text, 3).displayName = QStringLiteral("Grupo");
    CCalidad->addField(kCalArticulo, db::FieldType::Text, 15).displayName = QStringLiteral("Artículo");
    db::Field &nombre = CCalidad->addField(kCalNombreArticulo, db::FieldType::Text, 60);
    nombre.displayName = QStringLiteral("Nombre del artículo");
    nombre.readOnly = true;
    // The name belongs to ARTICULO, so it stays out of the stored changes and is not typed by the
    // user; valide_articulo() fills it from code when the item changes.
    nombre.updatable = false;
    // A new row left without its code goes without a message (the grid starts one on Enter past the
    // last cell); a family, group or item left blank is none.
    descarte_sin_clave(*CCalidad, {QStringLiteral("PRCI_COD")});
    // Runs before a row is posted and turns blank codes into null: a family typed as two spaces is
    // stored as no family, not as a code made of spaces.
    CCalidad->beforePost = [](db::ClientDataSet &c) {
        for (const QString &campo : {kCalFamilia, kCalGrupo, kCalArticulo})
            if (!c.isNull(campo) && c.text(campo).trimmed().isEmpty())
                c.setValue(campo, QVariant());
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->setSpacing(2);
    DgCalidad = new ui::DataGrid(this);
    DgCalidad->setObjectName(QStringLiteral("DgCalidad"));
    DgCalidad->setModel(CCalidad);
    DgCalidad->setExportName(QStringLiteral("calidad"));
    DgCalidad->setEnglishExportTypes(true);
    DgCalidad->setPrintTitle(windowTitle());
    const struct {
        const char *campo;
        int ancho;
    } anchos[] = {{"PRCI_COD", 56},  {"PRCI_NOMBRE", 215},     {"PRCI_MIN", 70}, {"PRCI_MAX", 70},
                  {"FAIN_COD", 78},  {"PRCI_REFERENCIA", 202}, {"GRIN_COD", 92}, {"ARTI_COD", 90}};
    for (const auto &a : anchos)
        DgCalidad->setFixedColumnWidth(QString::fromLatin1(a.campo), a.ancho);
    DgCalidad->setNumberFormat(QStringLiteral("PRCI_MIN"), QStringLiteral("#,##0.####"));
    DgCalidad->setNumberFormat(QStringLiteral("PRCI_MAX"), QStringLiteral("#,##0.####"));
    DgCalidad->setCellCheck(kCalArticulo, [this](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        return valide_articulo(valor);
    });
    // A double click on the item opens the item search; the item chosen is checked as if typed.
    DgCalidad->setCellDoubleClick(kCalArticulo, [this](ui::DataGrid &g, const QModelIndex &indice) {
        if (!fdmArt || !indice.isValid())
            return;
        // An empty result commits nothing, and the cell keeps its item.
        const QString elegido = fdmArt->busque_articulo(QString());
        if (!elegido.isEmpty())
            g.commitValue(indice, elegido);
    });
    raiz->addWidget(DgCalidad, 1);
    NvCalidad = new ui::DataNavigator(CCalidad,
                                      ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete |
                                          ui::DataNavigator::Post | ui::DataNavigator::Cancel,
                                      this);
    NvCalidad->setObjectName(QStringLiteral("NvCalidad"));
    raiz->addWidget(NvCalidad);

    auto *botones = new QHBoxLayout;
    BtGrabar = cree_boton_grabar(this);
    BtCancelar = cree_boton_cancelar(this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    raiz->addLayout(botones);

    // All or nothing; a refused save keeps the grid open with the rows as typed.
    agregue_principal(CCalidad);
    configure(Alto, Ancho, Grabacion::TodoONada, Cierre::SinErrores);
    termine_creacion();

    // A failure to read the families is reported and the constructor goes on, so the screen still
    // comes up, without that list.
    try {
        QList<ui::DataGrid::ListItem> familias;
        for (const db::Row &r :
             fdm->Velquor.select(QStringLiteral("SELECT FAIN_COD, FAIN_NOM FROM FAMILIA_INVENTARIO ORDER BY FAIN_COD")))
            familias.append({r.text(0), r.text(1)});
        DgCalidad->setLookupList(kCalFamilia, familias);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Filled once directly for the row current now, since the connections that follow react only
    // to later changes.
    llene_grupos();
    connect(CCalidad, &db::ClientDataSet::currentRowChanged, this, [this] { llene_grupos(); });
    connect(CCalidad, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
        // The signal reports a range of columns, and the family counts as changed when its column
        // falls inside it. With the family in column 4, a change of columns 2 to 5 refills the
        // groups and one of 5 to 7 does not.
        const int c = CCalidad->columnOfField(kCalFamilia);
        if (c >= a.column() && c <= b.column())
            familia_cambiada();
    });
    DgCalidad->setFocus();
}

Tfcalidadprod::~Tfcalidadprod() = default;

// Works on valor in place: when it returns true, valor holds null or the code given back by the
// item lookup, which can differ from the text typed, as with a bar code. When it returns false the
// name field has not been touched.
bool Tfcalidadprod::valide_articulo(QVariant &valor)
{
    const QString texto = valor.toString().trimmed();
    // The name is written into the row further down, so a row only being browsed is first put in
    // edit; if that is refused, the value is refused too.
    if (CCalidad->state() == db::ClientDataSet::Browse && !CCalidad->edit())
        return false;
    // Clearing the item is accepted and clears the name with it, so that no old name stays next to
    // an empty code.
    if (texto.isEmpty()) {
        valor = QVariant();
        CCalidad->setValue(kCalNombreArticulo, QVariant());
        return true;
    }
    QString id, descripcion, unidad;
    // Without fdmArt the id stays empty, and any code that is not blank is turned down.
    if (fdmArt)
        fdmArt->valide_articulo(texto, id, descripcion, unidad);
    // "Código no encontrado" was said: the cell keeps the item it had.
    if (id.isEmpty())
        return false;
    valor = id;
    CCalidad->setValue(kCalNombreArticulo, descripcion);
    return true;
}

// The list belongs to the whole "Grupo" column and not to a row, which is why it is rebuilt on
// every row move. Without a current row or a family it ends up empty, so the groups of the row
// left behind are no longer offered.
void Tfcalidadprod::llene_grupos()
{
    QList<ui::DataGrid::ListItem> grupos;
    if (CCalidad->isActive() && CCalidad->currentRow() >= 0) {
        const QString familia = CCalidad->text(kCalFamilia).trimmed();
        if (!familia.isEmpty()) {
            try {
                for (const db::Row &r : fdm->Velquor.select(
                         QStringLiteral("SELECT GRIN_COD, GRIN_NOM FROM GRUPO_INVENTARIO WHERE FAIN_COD = ? ORDER BY GRIN_COD"),
                         {familia}))
                    grupos.append({r.text(0), r.text(1)});
            } catch (const std::exception &e) {
                fdm->ENoManejada(e);
            }
        }
    }
    DgCalidad->setLookupList(kCalGrupo, grupos);
}

void Tfcalidadprod::familia_cambiada()
{
    // This comes first because the check that follows compares the row's group with the list just
    // loaded for the new family.
    llene_grupos();
    if (!CCalidad->isActive() || CCalidad->currentRow() < 0)
        return;
    const QString grupo = CCalidad->text(kCalGrupo).trimmed();
    if (grupo.isEmpty())
        return;
    // Both codes are compared without surrounding spaces. A group 010 stays if the new family also
    // has a 010; an empty list, as after clearing the family, matches nothing and the group goes.
    for (const ui::DataGrid::ListItem &g : DgCalidad->listItems(CCalidad->columnOfField(kCalGrupo)))
        if (g.code.trimmed() == grupo)
            return;
    // If this write signals a change that spans the family column, the second pass stops at the
    // empty group, so the calls do not go round in circles.
    CCalidad->setValue(kCalGrupo, QVariant());
}
