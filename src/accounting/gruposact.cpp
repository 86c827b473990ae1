/*
 * Lets the user maintain asset groups and the subgroups of each, and pick a subgroup for another
 * screen. Two client data sets linked as master and detail feed two grids, so the lower grid
 * follows the group that is current in the upper one. The constructor builds the data sets first,
 * because the grids, navigators and saving rules are all attached to them. A pick travels through
 * two text fields of the shared module fdmcnt, which are emptied on activation and filled by
 * seleccione(). Saving and closing go through the base screen.
 */
#include "accounting/gruposact.h"

#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/keybutton.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Gives both grids the same behaviour, so a change here reaches groups and subgroups alike. The
// object name also serves as the handle for finding the grid, and the search timeout is set only
// when fdm exists.
ui::DataGrid *rejilla_grupos(QWidget *padre, const char *nombre, db::ClientDataSet *conjunto, const char *exportar)
{
    auto *g = new ui::DataGrid(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setModel(conjunto);
    g->setExportName(QString::fromLatin1(exportar));
    g->setSortsOnTitleClick(true);
    if (fdm)
        g->setSearchTimeout(fdm->duracion_busquedas);
    return g;
}

}  // namespace

// Pairs each stored method number with the text shown for it. The keys are text although
// ACGR_TIPODEP is an integer field: a group holding 2 is shown as "Unidades/Horas producción".
// Renumbering an entry would change the meaning of groups already saved.
QList<ui::DataGrid::ListItem> metodos_depreciacion()
{
    return {{QStringLiteral("1"), QStringLiteral("Linea Recta")},
            {QStringLiteral("2"), QStringLiteral("Unidades/Horas producción")},
            {QStringLiteral("3"), QStringLiteral("Decreciente Suma dígitos")},
            {QStringLiteral("4"), QStringLiteral("Decreciente Doble Porc.")},
            {QStringLiteral("5"), QStringLiteral("Decreciente Porcentaje fijo")}};
}

Tfgruposact::Tfgruposact(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("Tfgruposact"));
    setWindowTitle(QStringLiteral("Grupos de activos"));
    // The flag is read once, while the screen is being built, and seleccione() later relies on
    // this kept value rather than on fdm.
    if (fdm)
        seleccion_modal_ = tome(fdm->seleccion_modal);

    CGrupos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CGrupos"), this);
    CGrupos->setProviderName(QStringLiteral("TActivogr"));
    // The columns are named one by one and match the fields added below; a new column has to be
    // added in both places.
    CGrupos->setCommandText(QStringLiteral(
        "SELECT ACGR_ID, ACGR_NOM, ACGR_MESDEP, ACGR_DEP, ACGR_MESDEPN, ACGR_TIPODEP FROM ACTIVOS_GRUPOS ORDER BY ACGR_ID"));
    CGrupos->setUpdateTable(QStringLiteral("ACTIVOS_GRUPOS"));
    CGrupos->setKeyFields({QStringLiteral("ACGR_ID")});
    CGrupos->addField(QStringLiteral("ACGR_ID"), db::FieldType::Integer, 0, true).displayName = QStringLiteral("Cód.");
    CGrupos->addField(QStringLiteral("ACGR_NOM"), db::FieldType::Text, 60).displayName = QStringLiteral("Nombre");
    CGrupos->addField(QStringLiteral("ACGR_MESDEP"), db::FieldType::Integer).displayName = QStringLiteral("Vida");
    CGrupos->addField(QStringLiteral("ACGR_DEP"), db::FieldType::Text, 1).displayName = QStringLiteral("Dep.");
    CGrupos->addField(QStringLiteral("ACGR_MESDEPN"), db::FieldType::Integer).displayName = QStringLiteral("Vida NIIF");
    CGrupos->addField(QStringLiteral("ACGR_TIPODEP"), db::FieldType::Integer).displayName = QStringLiteral("Tipo Dep.");
    // A new group depreciates in straight line until told otherwise.
    CGrupos->onNewRecord = [](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("ACGR_MESDEP"), 0);
        ds.setValue(QStringLiteral("ACGR_DEP"), QStringLiteral("S"));
        ds.setValue(QStringLiteral("ACGR_MESDEPN"), 0);
        // This 1 is the key of "Linea Recta" in metodos_depreciacion(), so the default and that
        // list must change together.
        ds.setValue(QStringLiteral("ACGR_TIPODEP"), 1);
    };

    CSubgrupos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CSubgrupos"), this);
    CSubgrupos->setProviderName(QStringLiteral("TActivosubgr"));
    // The :ACGR_ID parameter limits the rows to one group and has the same name as the link field
    // given to addDetail() below.
    CSubgrupos->setCommandText(QStringLiteral("SELECT * FROM ACTIVOS_SUBGRUPO WHERE ACGR_ID = :ACGR_ID ORDER BY ACSG_ID"));
    CSubgrupos->setUpdateTable(QStringLiteral("ACTIVOS_SUBGRUPO"));
    // A subgroup is identified by both numbers: groups 1 and 2 can each have a subgroup 1, and an
    // update needs the pair to reach the right row.
    CSubgrupos->setKeyFields({QStringLiteral("ACGR_ID"), QStringLiteral("ACSG_ID")});
    // Hidden because it is the same for every row on show, but still needed as part of the key and
    // read by seleccione().
    CSubgrupos->addField(QStringLiteral("ACGR_ID"), db::FieldType::Integer, 0, true).visible = false;
    CSubgrupos->addField(QStringLiteral("ACSG_ID"), db::FieldType::Integer, 0, true).displayName = QStringLiteral("Cód.");
    CSubgrupos->addField(QStringLiteral("ACSG_NOMBRE"), db::FieldType::Text, 60).displayName = QStringLiteral("Nombre");
    CGrupos->addDetail(CSubgrupos, {QStringLiteral("ACGR_ID")});

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(3);
    SpGrupos = new QSplitter(Qt::Vertical, this);
    SpGrupos->setObjectName(QStringLiteral("SpGrupos"));
    auto *arriba = new QWidget(SpGrupos);
    {
        auto *c = new QVBoxLayout(arriba);
        c->setContentsMargins(0, 0, 0, 0);
        c->addWidget(new QLabel(QStringLiteral("Grupos"), arriba));
        DgGrupos = rejilla_grupos(arriba, "DgGrupos", CGrupos, "Grupos");
        DgGrupos->setCheckColumn(QStringLiteral("ACGR_DEP"));
        // Replaces the bare method number with its name in the grid, while the data set keeps the
        // number.
        DgGrupos->setLookupList(QStringLiteral("ACGR_TIPODEP"), metodos_depreciacion());
        DgGrupos->setStretchColumn(QStringLiteral("ACGR_NOM"));
        c->addWidget(DgGrupos, 1);
        // The navigator offers moving, inserting and deleting only; saving has its own button,
        // wired to grabe() below.
        NvGrupos = new ui::DataNavigator(
            CGrupos, ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete, arriba);
        NvGrupos->setObjectName(QStringLiteral("NvGrupos"));
        c->addWidget(NvGrupos);
    }
    auto *abajo = new QWidget(SpGrupos);
    {
        auto *c = new QVBoxLayout(abajo);
        c->setContentsMargins(0, 0, 0, 0);
        c->addWidget(new QLabel(QStringLiteral("Subgrupos"), abajo));
        DgSubgrupos = rejilla_grupos(abajo, "DgSubgrupos", CSubgrupos, "Subgrupos");
        DgSubgrupos->setStretchColumn(QStringLiteral("ACSG_NOMBRE"));
        c->addWidget(DgSubgrupos, 1);
        NvSubgrupos = new ui::DataNavigator(
            CSubgrupos, ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete, abajo);
        NvSubgrupos->setObjectName(QStringLiteral("NvSubgrupos"));
        c->addWidget(NvSubgrupos);
    }
    SpGrupos->addWidget(arriba);
    SpGrupos->addWidget(abajo);
    raiz->addWidget(SpGrupos, 1);

    auto *botones = new QHBoxLayout;
    BtGrabar = ui::keyButton(QStringLiteral("F2:Modificar"), this, "BtGrabar");
    BtSeleccionar = ui::keyButton(QStringLiteral("Selecciona"), this, "BtSeleccionar");
    BtSalir = ui::keyButton(QStringLiteral("Esc:Salir"), this, "BtSalir");
    botones->addWidget(BtGrabar);
    botones->addWidget(BtSeleccionar);
    botones->addStretch();
    botones->addWidget(BtSalir);
    raiz->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { cancele(); });
    // A double click in the groups grid also ends in seleccione(), which takes the current
    // subgroup, not the group that was clicked alone.
    for (ui::DataGrid *g : {DgGrupos, DgSubgrupos})
        connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { seleccione(); });

    // Only the groups are registered as principal; the subgroups hang from them through
    // addDetail().
    agregue_principal(CGrupos);
    descarte_sin_clave(*CGrupos, {QStringLiteral("ACGR_ID")});
    // Only the subgroup's own number is named here, since the group number is a hidden column that
    // the user cannot fill in.
    descarte_sin_clave(*CSubgrupos, {QStringLiteral("ACSG_ID")});
    configure(Alto, Ancho, Grabacion::TodoONada, Cierre::SinErrores);
    derechos_grabar({{QStringLiteral("CONTABILIDAD"), 30}});
    termine_creacion();

    siga_activacion(this, [] {
        // Empties both halves of the earlier pick, so leaving without choosing does not hand the
        // caller an old group or subgroup.
        if (fdmcnt) {
            fdmcnt->grupo_activo_seleccionado.clear();
            fdmcnt->subgrupo_activo_seleccionado.clear();
        }
    });
    DgGrupos->setFocus();
}

Tfgruposact::~Tfgruposact() = default;

// Publishes the current subgroup with its group in fdmcnt and, when the screen was opened to
// choose, closes it. Opened normally, it leaves the screen up with the pick recorded.
void Tfgruposact::seleccione()
{
    if (fdmcnt) {
        // Both values come from the subgroup row, so they always belong together. With subgroup 2
        // of group 3 current, they become "3" and "2"; if group 3 has no subgroups, both are left
        // empty, and a group cannot be picked by itself.
        const bool hay = CSubgrupos->isActive() && !CSubgrupos->isEmpty();
        fdmcnt->grupo_activo_seleccionado = hay ? CSubgrupos->text(QStringLiteral("ACGR_ID")) : QString();
        fdmcnt->subgrupo_activo_seleccionado = hay ? CSubgrupos->text(QStringLiteral("ACSG_ID")) : QString();
    }
    if (seleccion_modal_) {
        // Set before cancele() so that the result is already in place when the screen closes;
        // otherwise a pick would look the same as leaving with Esc.
        setProperty("resultadoModal", 1);
        cancele();
    }
}

bool Tfgruposact::functionKey(int key)
{
    if (key == Qt::Key_F12) {
        // While a cell is being edited the focus may belong to an editor inside the grid, so
        // descendants count as the grid too. From anywhere outside the subgroups grid, buttons
        // included, F12 goes to the subgroups.
        if (DgSubgrupos->hasFocus() || DgSubgrupos->isAncestorOf(focusWidget()))
            DgGrupos->setFocus();
        else
            DgSubgrupos->setFocus();
        return true;
    }
    // Every key other than F12 is left to the base screen, whose answer is passed on unchanged.
    return TPantallaMaestra::functionKey(key);
}
