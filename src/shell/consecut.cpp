/*
 * Keeps the number prefixes of the inventory document types in a chain of linked data sets: the
 * chosen type selects its prefixes, and the current prefix selects its permitted users. The
 * document combo moves CTipodoc with locate, and the linked sets CPrefijo and CPrefuser supply the
 * two grids. The constructor has to link the sets first and name the columns and fill the combo
 * once the fields exist. Signals from CPrefijo then keep the list of centres in step with the
 * row's project. A cost centre picked on another screen arrives later, when the window is
 * activated, and goes into the current prefix.
 */
#include "shell/consecut.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/centroscosto.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFConsecut::TFConsecut(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("TFConsecut"));
    setWindowTitle(QStringLiteral("Registro de consecutivos"));

    // The document types of the inventory with their prefixes nested, and each prefix's users nested
    // under it: one save writes prefixes and users together.
    CTipodoc = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CTipodoc"), this);
    CTipodoc->setCommandText(QStringLiteral(
        "SELECT TIDO_COD, TIDO_NOMLARGO FROM TIPO_DOCUMENTO WHERE TIDO_MODULO = 'INVENTARIO' AND TIDO_INVE = 'S' "
        "ORDER BY TIDO_NOMLARGO"));
    CTipodoc->setReadOnly(true);
    CPrefijo = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CPrefijo"), this);
    CPrefijo->setProviderName(QStringLiteral("TPrefijo"));
    CPrefijo->setCommandText(QStringLiteral("SELECT * FROM PREFIJOS WHERE TIDO_COD = :TIDO_COD ORDER BY PREF_PRE"));
    CPrefijo->setUpdateTable(QStringLiteral("PREFIJOS"));
    CPrefijo->setKeyFields({QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE")});
    CPrefuser = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CPrefuser"), this);
    CPrefuser->setProviderName(QStringLiteral("TPrefuser"));
    CPrefuser->setCommandText(QStringLiteral(
        "SELECT * FROM PREFIJOS_USUARIO WHERE TIDO_COD = :TIDO_COD AND PREF_PRE = :PREF_PRE ORDER BY USER_COD"));
    CPrefuser->setUpdateTable(QStringLiteral("PREFIJOS_USUARIO"));
    CPrefuser->setKeyFields({QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE"), QStringLiteral("USER_COD")});
    // The users' grid shows the user only; its fields exist before the first prefix is read.
    CPrefuser->addField(QStringLiteral("TIDO_COD"), db::FieldType::Integer).visible = false;
    CPrefuser->addField(QStringLiteral("PREF_PRE"), db::FieldType::Text, 4).visible = false;
    CPrefuser->addField(QStringLiteral("USER_COD"), db::FieldType::Text, 10).displayName = QStringLiteral("Usuario");
    // The parent's columns supply :TIDO_COD and :PREF_PRE in the details' queries, so moving to
    // another type changes the prefixes, and moving to another prefix changes the users.
    CTipodoc->addDetail(CPrefijo, {QStringLiteral("TIDO_COD")});
    CPrefijo->addDetail(CPrefuser, {QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE")});

    // A new prefix: automatic, prices without tax, active.
    CPrefijo->onNewRecord = [](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("PREF_AUTO"), QStringLiteral("S"));
        ds.setValue(QStringLiteral("PREF_IVAINC"), QStringLiteral("N"));
        ds.setValue(QStringLiteral("PREF_ACTIVO"), QStringLiteral("S"));
    };
    // A row without prefix or without current number is not kept.
    ui::setDropNewRowWithoutKey(*CPrefijo, {QStringLiteral("PREF_PRE"), QStringLiteral("PREF_ACTUAL")}, true);
    ui::setDropNewRowWithoutKey(*CPrefuser, {QStringLiteral("USER_COD")});

    auto *raiz = new QVBoxLayout(this);
    auto *arriba = new QHBoxLayout();
    arriba->addWidget(new QLabel(QStringLiteral("Documento:"), this));
    CbDocumento = new QComboBox(this);
    CbDocumento->setObjectName(QStringLiteral("CbDocumento"));
    arriba->addWidget(CbDocumento, 1);
    raiz->addLayout(arriba);

    DgPrefijos = new ui::DataGrid(this);
    DgPrefijos->setObjectName(QStringLiteral("DgPrefijos"));
    DgPrefijos->setExportName(QStringLiteral("Consecut"));
    DgPrefijos->setModel(CPrefijo);
    raiz->addWidget(DgPrefijos, 1);

    PnUsuarios = new QGroupBox(QStringLiteral("Usuarios válidos"), this);
    PnUsuarios->setObjectName(QStringLiteral("PnUsuarios"));
    auto *usuarios = new QVBoxLayout(PnUsuarios);
    DgUsuarios = new ui::DataGrid(PnUsuarios);
    DgUsuarios->setObjectName(QStringLiteral("DgUsuarios"));
    DgUsuarios->setModel(CPrefuser);
    usuarios->addWidget(DgUsuarios);
    BtAceptar = new QPushButton(QStringLiteral("F2:Aceptar"), PnUsuarios);
    BtAceptar->setObjectName(QStringLiteral("BtAceptar"));
    usuarios->addWidget(BtAceptar, 0, Qt::AlignRight);
    PnUsuarios->hide();
    raiz->addWidget(PnUsuarios);

    auto *botones = new QHBoxLayout();
    BtUsuarios = new QPushButton(QStringLiteral("F8:Usuarios"), this);
    BtUsuarios->setObjectName(QStringLiteral("BtUsuarios"));
    BtGrabar = new QPushButton(QStringLiteral("F2:Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar = new QPushButton(QStringLiteral("Esc:Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    // Without a focus policy a click on these buttons leaves the focus where it was, for example
    // in the grid cell being edited.
    for (QPushButton *b : {BtUsuarios, BtGrabar, BtCancelar})
        b->setFocusPolicy(Qt::NoFocus);
    botones->addWidget(BtUsuarios);
    botones->addStretch(1);
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    raiz->addLayout(botones);

    connect(BtUsuarios, &QPushButton::clicked, this, [this] { muestre_usuarios(true); });
    connect(BtAceptar, &QPushButton::clicked, this, [this] { muestre_usuarios(false); });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { cancele(); });

    agregue_principal(CTipodoc);
    configure(Alto, Ancho, Grabacion::TodoONada, Cierre::Siempre);
    derechos_grabar({{QStringLiteral("INVENTARIO"), 133}});
    termine_creacion();

    // The grid's columns once the fields exist.
    const struct {
        const char *campo, *titulo;
    } titulos[] = {{"PREF_PRE", "Prefijo"},   {"PREF_ACTUAL", "Num. Actual"}, {"PREF_AUTO", "Autom."},
                   {"PREF_IVAINC", "Imp.incl."}, {"PREF_PROY", "Proy"},        {"PREF_CENTRO", "Centro"},
                   {"PREF_SUBC", "SubC"},     {"TICO_COD", "Tipo comp."},     {"SUCU_ID", "Sucursal"},
                   {"PREF_ACTIVO", "Act."}};
    // SELECT * brings every column of PREFIJOS, so the ones missing from titulos are hidden
    // further down; TIDO_COD is one of them, as the combo already shows the type.
    QStringList visibles;
    for (const auto &t : titulos) {
        if (CPrefijo->hasField(QString::fromLatin1(t.campo)))
            CPrefijo->setDisplayName(QString::fromLatin1(t.campo), QString::fromLatin1(t.titulo));
        visibles << QString::fromLatin1(t.campo);
    }
    for (const db::Field &f : CPrefijo->fields())
        if (!visibles.contains(f.name))
            CPrefijo->setFieldVisible(f.name, false);
    for (const char *c : {"PREF_AUTO", "PREF_IVAINC", "PREF_ACTIVO"})
        DgPrefijos->setCheckColumn(QString::fromLatin1(c));
    llene_listas();

    for (int i = 0; i < CTipodoc->recordCount(); ++i)
        CbDocumento->addItem(CTipodoc->rowValues(i).value(CTipodoc->fieldIndex(QStringLiteral("TIDO_NOMLARGO"))).toString(),
                             CTipodoc->rowValues(i).value(CTipodoc->fieldIndex(QStringLiteral("TIDO_COD"))));
    connect(CbDocumento, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            CTipodoc->locate(QStringLiteral("TIDO_COD"), CbDocumento->itemData(i));
    });
    // A combo selects its first item by itself when it is filled, so setCurrentIndex(0) changes
    // nothing and sends no signal; the explicit locate is what puts CTipodoc on the type shown.
    if (CbDocumento->count() > 0) {
        CbDocumento->setCurrentIndex(0);
        CTipodoc->locate(QStringLiteral("TIDO_COD"), CbDocumento->itemData(0));
    }
    // A double click on the project, centre or sub-centre opens the cost-centre picker; its choice
    // comes back when this screen is activated again.
    for (const char *c : {"PREF_PROY", "PREF_CENTRO", "PREF_SUBC"})
        DgPrefijos->setCellDoubleClick(QString::fromLatin1(c), [](ui::DataGrid &, const QModelIndex &) {
            // With no main window the picker is created from the registry as a window of its own;
            // it has no parent, so WA_DeleteOnClose is what frees it.
            if (fprincipal)
                fprincipal->abra_pantalla(QStringLiteral("Tfcentros"));
            else if (QWidget *w = RegistroPantallas::instancia().crear(QStringLiteral("Tfcentros"), nullptr)) {
                w->setAttribute(Qt::WA_DeleteOnClose);
                w->show();
            }
        });
    // The centres offered are those of the row's project.
    connect(CPrefijo, &db::ClientDataSet::currentRowChanged, this, [this] { llene_centros(); });
    connect(CPrefijo, &QAbstractItemModel::dataChanged, this, [this] { llene_centros(); });
    // The current row was settled before the two connections existed, so the first list has to be
    // asked for here.
    llene_centros();
}

void TFConsecut::llene_listas()
{
    // One try covers all the lists, in the order projects, voucher types, branches, users: a query
    // that fails is reported and leaves its own list and the later ones unset, while the earlier
    // ones stay in place.
    try {
        QStringList proyectos;
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("SELECT PROY_COD FROM PROYECTOS ORDER BY PROY_COD")))
            proyectos << r.text(0);
        DgPrefijos->setPickList(QStringLiteral("PREF_PROY"), proyectos);
        QList<ui::DataGrid::ListItem> comprobantes;
        for (const db::Row &r :
             fdm->Velquor.select(QStringLiteral("SELECT TICO_COD, TICO_NOM FROM TIPO_COMPROBANTE ORDER BY TICO_COD")))
            comprobantes.append({r.text(0), r.text(1)});
        DgPrefijos->setLookupList(QStringLiteral("TICO_COD"), comprobantes);
        QList<ui::DataGrid::ListItem> sucursales;
        for (const db::Row &r :
             fdm->Velquor.select(QStringLiteral("SELECT SUCU_ID, SUCU_NOMBRE FROM SUCURSALES ORDER BY SUCU_ID")))
            sucursales.append({r.text(0), r.text(1)});
        DgPrefijos->setLookupList(QStringLiteral("SUCU_ID"), sucursales);
        // The users of this company, by name, from the general database.
        QList<ui::DataGrid::ListItem> usuarios;
        // The company code comes from the main window and the names from a second connection;
        // lacking either, the user list is set empty instead of failing.
        if (fdm->ConGeneral.isOpen() && fprincipal)
            for (const db::Row &r : fdm->ConGeneral.select(
                     QStringLiteral("SELECT C.USUA_COD, USUA_NOMBRE FROM USUARIO U, COMPANIA_USUARIO C "
                                    "WHERE U.USUA_COD = C.USUA_COD AND C.COMP_COD = ? ORDER BY USUA_NOMBRE"),
                     {fprincipal->codigo_compania}))
                usuarios.append({r.text(0), r.text(1)});
        DgUsuarios->setLookupList(QStringLiteral("USER_COD"), usuarios);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Runs on each change of row and each change of data in CPrefijo, so the query must stay cheap.
// The list belongs to the whole PREF_CENTRO column and is replaced each time; it fits only the
// current row.
void TFConsecut::llene_centros()
{
    // With no current prefix there is no project to look up, and the list of the previous row
    // stays.
    if (!CPrefijo->isActive() || CPrefijo->currentRow() < 0)
        return;
    QString proyecto = CPrefijo->text(QStringLiteral("PREF_PROY"));
    QStringList centros;
    try {
        for (const db::Row &r : fdm->Velquor.select(
                 QStringLiteral("SELECT CENT_COD FROM CENTROS WHERE PROY_COD = ? ORDER BY CENT_COD"), {proyecto}))
            centros << r.text(0);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Set even after a failed query, so the centres of another project are not left on offer.
    DgPrefijos->setPickList(QStringLiteral("PREF_CENTRO"), centros);
}

void TFConsecut::elija_tipo(int tipo)
{
    // findData gives -1 for a code the combo does not hold, and the current type then stays.
    // Otherwise the change of index fires the handler that moves CTipodoc; choosing the type
    // already shown sends no signal and needs none.
    int i = CbDocumento->findData(tipo);
    if (i >= 0)
        CbDocumento->setCurrentIndex(i);
}

// The focus follows the panel: to the users when it opens, back to the prefixes when it closes.
// Nothing is saved here; the users wait for the same save as the prefixes.
void TFConsecut::muestre_usuarios(bool mostrar)
{
    PnUsuarios->setVisible(mostrar);
    if (mostrar)
        DgUsuarios->setFocus();
    else
        DgPrefijos->setFocus();
}

// Names BtAceptar for F2 only while the users' panel is visible; null means that no panel claims
// the key.
QPushButton *TFConsecut::boton_emergente_f2() const { return PnUsuarios->isVisible() ? BtAceptar : nullptr; }

bool TFConsecut::event(QEvent *e)
{
    // Activation can come while CPrefijo is still null or closed, so both are tested before a
    // centre is put into a row.
    if (e->type() == QEvent::WindowActivate && CPrefijo && CPrefijo->isActive())
        tome_centro();
    return TPantallaMaestra::event(e);
}

void TFConsecut::tome_centro()
{
    CentroElegido centro;
    // The window is also activated for reasons that have nothing to do with the picker; without a
    // chosen centre the row is left alone.
    if (!tome_centro_elegido(centro))
        return;
    // Example: on an empty list the centre starts a new prefix with append; on the row of prefix
    // A1 it opens that row with edit. A row already being edited or inserted skips both and takes
    // the values as it is. If append or edit is refused, nothing is written.
    const bool sinPrefijo = CPrefijo->isEmpty() || CPrefijo->text(QStringLiteral("PREF_PRE")).isEmpty();
    if (CPrefijo->state() == db::ClientDataSet::Browse) {
        if (sinPrefijo ? !CPrefijo->append() : !CPrefijo->edit())
            return;
    }
    CPrefijo->setValue(QStringLiteral("PREF_PROY"), centro.proyecto);
    CPrefijo->setValue(QStringLiteral("PREF_CENTRO"), centro.centro);
    CPrefijo->setValue(QStringLiteral("PREF_SUBC"), centro.subcentro);
}

bool TFConsecut::functionKey(int key)
{
    if (key == Qt::Key_F8) {
        muestre_usuarios(true);
        return true;
    }
    return TPantallaMaestra::functionKey(key);
}

bool TFConsecut::shortcutKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::ShiftModifier) {
        CbDocumento->setFocus();
        return true;
    }
    return TPantallaMaestra::shortcutKey(event);
}

// Must run before anything asks the registry for TFConsecut by name; the screen itself is created
// only when the factory is called.
void registrar_pantallas_consecutivos()
{
    RegistroPantallas::instancia().registrar(QStringLiteral("TFConsecut"), [](QWidget *parent) -> QWidget * {
        return new TFConsecut(parent);
    });
}
