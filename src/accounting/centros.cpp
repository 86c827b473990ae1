/*
 * Maintains projects, cost centres and subcentres in three linked grids, and also serves to pick a
 * subcentre for another screen. Each level is a detail of the one above, so the row chosen in one
 * grid decides what the next one lists. Saving passes through grabe_con_acceso(), which checks the
 * user's right before calling grabe(). Choosing goes through seleccione(), which leaves the three
 * codes in fdmcnt, where the opener can read them, and then calls cancele().
 */
#include "accounting/centros.h"

#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives the three grids the same behaviour: sorting, an export name and, when fdm exists, the
// configured search time. The names are read as Latin-1, so plain ASCII is expected.
ui::DataGrid *rejilla(QWidget *padre, const char *nombre, db::ClientDataSet *conjunto, const char *exportar)
{
    auto *g = new ui::DataGrid(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setModel(conjunto);
    g->setExportName(QString::fromLatin1(exportar));
    g->setSortingEnabled(true);
    if (fdm)
        g->setSearchTimeout(fdm->duracion_busquedas);
    return g;
}

}  // namespace

Tfcentros::Tfcentros(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("Tfcentros"));
    setWindowTitle(QStringLiteral("Registro de centros de costo"));
    if (fdm) {
        // Read once while the screen is built and kept, because seleccione() needs it much later
        // to decide whether a modal result must be set.
        seleccion_modal_ = tome(fdm->seleccion_modal);
    }

    CProyectos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CProyectos"), this);
    CProyectos->setProviderName(QStringLiteral("TProyectos"));
    CProyectos->setCommandText(QStringLiteral("SELECT PROY_COD, PROY_NOM FROM PROYECTOS ORDER BY PROY_COD"));
    CProyectos->setUpdateTable(QStringLiteral("PROYECTOS"));
    CProyectos->setKeyFields({QStringLiteral("PROY_COD")});
    CProyectos->addField(QStringLiteral("PROY_COD"), db::FieldType::Text, 4, true).displayName = QStringLiteral("Código");
    CProyectos->addField(QStringLiteral("PROY_NOM"), db::FieldType::Text, 60, true).displayName = QStringLiteral("Nombre");

    CCentros = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CCentros"), this);
    CCentros->setProviderName(QStringLiteral("TCentros"));
    CCentros->setCommandText(QStringLiteral("SELECT PROY_COD, CENT_COD, CENT_NOM FROM CENTROS WHERE PROY_COD = :PROY_COD ORDER BY CENT_COD"));
    CCentros->setUpdateTable(QStringLiteral("CENTROS"));
    // A centre is identified by project and code together, so centre "01" may exist under several
    // projects.
    CCentros->setKeyFields({QStringLiteral("PROY_COD"), QStringLiteral("CENT_COD")});
    // Part of the key, but it belongs to the project chosen above and is not for typing here, so
    // the column is hidden.
    CCentros->addField(QStringLiteral("PROY_COD"), db::FieldType::Text, 4).visible = false;
    CCentros->addField(QStringLiteral("CENT_COD"), db::FieldType::Text, 4, true).displayName = QStringLiteral("Código");
    CCentros->addField(QStringLiteral("CENT_NOM"), db::FieldType::Text, 60, true).displayName = QStringLiteral("Nombre");

    CSubcentros = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CSubcentros"), this);
    CSubcentros->setProviderName(QStringLiteral("TSubcentros"));
    // The parameters carry the names of the linking fields, which must stay equal to those given
    // to addDetail() below.
    CSubcentros->setCommandText(QStringLiteral(
        "SELECT PROY_COD, CENT_COD, SUBC_COD, SUBC_NOM, SUBC_DIST, SUCU_ID, SUBC_ACTIVO FROM SUBCENTROS "
        "WHERE PROY_COD = :PROY_COD AND CENT_COD = :CENT_COD ORDER BY SUBC_COD"));
    CSubcentros->setUpdateTable(QStringLiteral("SUBCENTROS"));
    CSubcentros->setKeyFields({QStringLiteral("PROY_COD"), QStringLiteral("CENT_COD"), QStringLiteral("SUBC_COD")});
    // Both parent codes stay in the row although hidden: seleccione() reads them from here, not
    // from the other two sets.
    CSubcentros->addField(QStringLiteral("PROY_COD"), db::FieldType::Text, 4).visible = false;
    CSubcentros->addField(QStringLiteral("CENT_COD"), db::FieldType::Text, 4).visible = false;
    CSubcentros->addField(QStringLiteral("SUBC_COD"), db::FieldType::Text, 4, true).displayName = QStringLiteral("Código");
    CSubcentros->addField(QStringLiteral("SUBC_NOM"), db::FieldType::Text, 60).displayName = QStringLiteral("Nombre subcentro");
    CSubcentros->addField(QStringLiteral("SUBC_DIST"), db::FieldType::Text, 1).displayName = QStringLiteral("Dist");
    CSubcentros->addField(QStringLiteral("SUCU_ID"), db::FieldType::Integer).displayName = QStringLiteral("Sucursal");
    CSubcentros->addField(QStringLiteral("SUBC_ACTIVO"), db::FieldType::Text, 1).displayName = QStringLiteral("Usar");
    // A new subcentre starts with "N" for distribution, branch 0 and "S" for use, so none of these
    // columns begins empty.
    CSubcentros->onNewRecord = [](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("SUBC_DIST"), QStringLiteral("N"));
        ds.setValue(QStringLiteral("SUCU_ID"), 0);
        ds.setValue(QStringLiteral("SUBC_ACTIVO"), QStringLiteral("S"));
    };

    // The chain runs from project to centre to subcentre. The second link needs both codes,
    // because a centre code alone does not identify a centre.
    CProyectos->addDetail(CCentros, {QStringLiteral("PROY_COD")});
    CCentros->addDetail(CSubcentros, {QStringLiteral("PROY_COD"), QStringLiteral("CENT_COD")});
    // Each rule names only the code typed at its own level. The parent codes are hidden from the
    // user, so they say nothing about whether a row was really begun.
    ui::setDropNewRowWithoutKey(*CProyectos, {QStringLiteral("PROY_COD")});
    ui::setDropNewRowWithoutKey(*CCentros, {QStringLiteral("CENT_COD")});
    ui::setDropNewRowWithoutKey(*CSubcentros, {QStringLiteral("SUBC_COD")});

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->addWidget(new QLabel(QStringLiteral("Proyectos"), this));
    DgProyectos = rejilla(this, "DgProyectos", CProyectos, "Proyectos");
    raiz->addWidget(DgProyectos, 1);
    raiz->addWidget(new QLabel(QStringLiteral("Centros de costo"), this));
    DgCentros = rejilla(this, "DgCentros", CCentros, "Centros");
    raiz->addWidget(DgCentros, 1);
    raiz->addWidget(new QLabel(QStringLiteral("Subcentros de costo"), this));
    DgSubcentros = rejilla(this, "DgSubcentros", CSubcentros, "Subcentros");
    // These two columns hold one-letter texts and are shown as check boxes.
    DgSubcentros->setCheckColumn(QStringLiteral("SUBC_DIST"));
    DgSubcentros->setCheckColumn(QStringLiteral("SUBC_ACTIVO"));
    raiz->addWidget(DgSubcentros, 1);

    auto *botones = new QHBoxLayout;
    BtGrabar = new QPushButton(QStringLiteral("F2: &Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtSeleccionar = new QPushButton(QStringLiteral("F7:Selecciona"), this);
    BtSeleccionar->setObjectName(QStringLiteral("BtSeleccionar"));
    BtCancelar = new QPushButton(QStringLiteral("Esc:Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton *b : {BtGrabar, BtSeleccionar, BtCancelar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    // The button and F2 share this path, so neither reaches grabe() without the access check.
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_con_acceso(); });
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { cancele(); });
    // Only the subcentre grid chooses on a double click, since a choice needs all three codes and
    // only its rows hold them.
    connect(DgSubcentros, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { seleccione(); });

    // Only the top set is registered here; the other two hang from it as details.
    agregue_principal(CProyectos);
    configure(Alto, Ancho, Grabacion::TodoONada, Cierre::Siempre);
    termine_creacion();

    // The branch column shows and stores the branch's id.
    try {
        QList<ui::DataGrid::ListItem> sucursales;
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("SELECT SUCU_ID, SUCU_NOMBRE FROM SUCURSALES ORDER BY SUCU_ID")))
            sucursales.append({r.text(0), r.text(0)});
        DgSubcentros->setLookupList(QStringLiteral("SUCU_ID"), sucursales);
    } catch (const std::exception &e) {
        // If the branches cannot be read, the error is reported and the screen opens anyway,
        // without the list for that column.
        fdm->ENoManejada(e);
    }
    // Clears project and centre codes left by an earlier choice, so that they are not mistaken for
    // one made now. seleccione() writes them again.
    siga_activacion(this, [] {
        if (fdmcnt) {
            fdmcnt->proyecto_seleccionado.clear();
            fdmcnt->centro_seleccionado.clear();
        }
    });
    DgProyectos->setFocus();
}

Tfcentros::~Tfcentros() = default;

bool Tfcentros::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        grabe_con_acceso();
        return true;
    case Qt::Key_F7:
        seleccione();
        return true;
    // F12 switches between projects and centres. From the subcentre grid it moves nothing, but the
    // key still counts as handled.
    case Qt::Key_F12:
        if (DgProyectos->hasFocus())
            DgCentros->setFocus();
        else if (DgCentros->hasFocus())
            DgProyectos->setFocus();
        return true;
    default:
        // Keys without a meaning of their own here keep the behaviour of the base screen.
        return TPantallaMaestra::functionKey(key);
    }
}

// The right is checked when saving, not when opening, so a user without it can still browse and
// choose. In that case cancele() runs in place of grabe(), after the message.
void Tfcentros::grabe_con_acceso()
{
    if (!fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 20)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. NO se grabarán los cambios."));
        cancele();
        return;
    }
    grabe();
}

// Hands over the current subcentre row. For project "01", centre "02" and subcentre "03", those
// three texts go to fdmcnt. Nothing is saved on this path, as grabe() is not called.
void Tfcentros::seleccione()
{
    if (fdmcnt) {
        // With no open set or no rows all three codes are emptied, so the opener cannot take an
        // old choice for a new one.
        const bool hay = CSubcentros->isActive() && !CSubcentros->isEmpty();
        fdmcnt->subcentro_seleccionado = hay ? CSubcentros->text(QStringLiteral("SUBC_COD")) : QString();
        fdmcnt->centro_seleccionado = hay ? CSubcentros->text(QStringLiteral("CENT_COD")) : QString();
        fdmcnt->proyecto_seleccionado = hay ? CSubcentros->text(QStringLiteral("PROY_COD")) : QString();
    }
    // Set only when the screen was opened modally to choose, and before cancele(), so the result
    // is in place by the time the screen is left.
    if (seleccion_modal_)
        setProperty("resultadoModal", 1);
    cancele();
}
