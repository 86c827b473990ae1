/*
 * Edits the warehouses in one grid, with two boxes under it for the users and the item groups of
 * the current warehouse. Users and groups are detail sets tied to the warehouse set by BODE_COD.
 * The constructor builds the data sets, then the grids on them, and last loads the lists the cells
 * offer. Row and cell changes refill the lists that depend on another cell: centres on the
 * project, groups on the family. Accepting a box posts its open row and raises a flag that leave()
 * checks before giving up the screen.
 */
#include "items/bodega.h"

#include "items/catalogos_comun.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/principal.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using catalogos::Columna;
using db::FieldType;

QString bd(const char *t) { return QString::fromLatin1(t); }

// The warehouse columns in grid order; the sort takes its field from here only.
const Columna kColumnasBodega[] = {
    {"BODE_COD", "Código", FieldType::Text, 2, true},     {"BODE_ID", "ID", FieldType::Integer, 0, true},
    {"BODE_NOM", "Nombre", FieldType::Text, 40, true},    {"BODE_PROY", "Proy.", FieldType::Text, 4},
    {"BODE_CENTRO", "Centro", FieldType::Text, 4},        {"BODE_SUBC", "Subcen", FieldType::Text, 4},
    {"SUCU_ID", "Agencia", FieldType::Integer},           {"BODE_ACTIVA", "Activa", FieldType::Text, 1},
    {"BODE_LOTES", "Lotes", FieldType::Text, 1},          {"BODE_FACTURA", "Factura", FieldType::Text, 1},
    {"BODE_USUARIO", "Avisar a", FieldType::Text, 10},    {"BODE_AUTO", "Auto", FieldType::Text, 1},
    {"BODE_TERCERO", "Terc.", FieldType::Text, 1},        {"BODE_REPLICA", "Serv.replica", FieldType::Text, 255},
    {"BODE_PREFENTREP", "Pref.Ent", FieldType::Text, 4},  {"BODE_PREFSALREP", "Pref.Sal", FieldType::Text, 4},
};
// The fields drawn as check boxes. BODE_ACTIVA is one of them but starts as "S", so the new-record
// handler cannot walk this list and names the other four itself.
const char *const kBanderasBodega[] = {"BODE_ACTIVA", "BODE_LOTES", "BODE_FACTURA", "BODE_AUTO", "BODE_TERCERO"};

// Joins the names into "BODE_COD, BODE_ID, BODE_NOM, ..." from the same table that declares the
// fields of CBodega, so a column added to the table reaches both the data set and the statement
// ordene() writes.
QString columnas_bodega()
{
    QStringList c;
    for (const Columna &col : kColumnasBodega)
        c << bd(col.campo);
    return c.join(QStringLiteral(", "));
}

}  // namespace

// The name given is only compared, in any case, with the fixed columns; the text added to the
// statement is the table's own spelling. So "bode_nom" with descendente true gives "SELECT * FROM
// BODEGA ORDER BY BODE_NOM DESC", and an unlisted name gives an empty string, which ordene() takes
// as a refusal.
QString TFBodega::consulta_ordenada(const QString &campo, bool descendente)
{
    for (const Columna &col : kColumnasBodega)
        if (campo.compare(bd(col.campo), Qt::CaseInsensitive) == 0)
            return QStringLiteral("SELECT * FROM BODEGA ORDER BY ") + bd(col.campo) +
                   (descendente ? QStringLiteral(" DESC") : QString());
    return {};
}

TFBodega::TFBodega(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("TFBodega"));
    setWindowTitle(QStringLiteral("Bodegas"));

    CBodega = catalogos::conjunto(this, "CBodega", "BODEGA", QList<Columna>(std::begin(kColumnasBodega), std::end(kColumnasBodega)),
                                  {bd("BODE_COD")}, {}, bd("BODE_NOM"));
    CUsuarios = catalogos::conjunto(this, "CUsuarios", "BODEGAS_USUARIO",
                                    {{"BODE_COD", "", FieldType::Text, 2}, {"USER_COD", "Usuario", FieldType::Text, 10, true}},
                                    {bd("BODE_COD"), bd("USER_COD")}, bd("BODE_COD = :BODE_COD"), bd("USER_COD"));
    CGrupos = catalogos::conjunto(this, "CGruposBodega", "BODEGAS_FAMILIA",
                                  {{"BODE_COD", "", FieldType::Text, 2},
                                   {"FAIN_COD", "Familia", FieldType::Text, 2, true},
                                   {"GRIN_COD", "Grupo", FieldType::Text, 3, true}},
                                  {bd("BODE_COD"), bd("FAIN_COD"), bd("GRIN_COD")}, bd("BODE_COD = :BODE_COD"),
                                  bd("FAIN_COD, GRIN_COD"));
    // The details hang from the warehouse by its code, so the two boxes follow the current row of
    // CBodega without any code of their own when the user moves.
    CBodega->addDetail(CUsuarios, {bd("BODE_COD")});
    CBodega->addDetail(CGrupos, {bd("BODE_COD")});
    descarte_sin_clave(*CBodega, {bd("BODE_COD")});
    descarte_sin_clave(*CUsuarios, {bd("USER_COD")});
    descarte_sin_clave(*CGrupos, {bd("FAIN_COD"), bd("GRIN_COD")});

    // A new warehouse starts active with the other four flags at "N". The ID gets its 0 here
    // because its column may be hidden further down, which leaves the user no cell to type it in.
    CBodega->onNewRecord = [](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("BODE_ID"), 0);
        ds.setValue(QStringLiteral("BODE_ACTIVA"), QStringLiteral("S"));
        for (const char *b : {"BODE_LOTES", "BODE_FACTURA", "BODE_AUTO", "BODE_TERCERO"})
            ds.setValue(bd(b), QStringLiteral("N"));
    };
    // A warehouse edited without an ID gets 0.
    CBodega->beforePost = [](db::ClientDataSet &ds) {
        if (ds.isNull(QStringLiteral("BODE_ID")))
            ds.setValue(QStringLiteral("BODE_ID"), 0);
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgBodegas = catalogos::rejilla(this, raiz, "DgBodegas", {}, CBodega, QStringLiteral("Bodegas"), QStringLiteral("Bodegas"));
    for (const char *b : kBanderasBodega)
        DgBodegas->setCheckColumn(bd(b));
    DgBodegas->setStretchColumn(QStringLiteral("BODE_NOM"));
    DgBodegas->horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 means no column carries the arrow: it appears with the first call to ordene().
    DgBodegas->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The branch shows its code and name.
    DgBodegas->setFixedColumnWidth(QStringLiteral("SUCU_ID"), 150);
    DgBodegas->horizontalHeader()->setSectionsClickable(true);

    // Builds one hidden box with its grid and its accept button. The box is the return value; the
    // button and the grid go out through the two reference parameters, straight into the members.
    auto caja = [this, raiz](const char *nombre, const QString &titulo, const char *rejilla, db::ClientDataSet *datos,
                             QPushButton *&aceptar, ui::DataGrid *&g) {
        auto *c = new QGroupBox(titulo, this);
        c->setObjectName(bd(nombre));
        auto *capa = new QVBoxLayout(c);
        capa->setContentsMargins(4, 4, 4, 4);
        g = catalogos::rejilla(c, capa, rejilla, {}, datos, QStringLiteral("Bodegas"), QStringLiteral("Bodegas"));
        aceptar = new QPushButton(QStringLiteral("F2:Aceptar"), c);
        // The first two letters are cut from the box name: "PnUsuarios" gives "BtAceptarUsuarios".
        aceptar->setObjectName(QStringLiteral("BtAceptar") + bd(nombre).mid(2));
        // Without focus of its own the button leaves the cell being typed alone on a click, and
        // cierre_caja() is what commits it.
        aceptar->setFocusPolicy(Qt::NoFocus);
        capa->addWidget(aceptar, 0, Qt::AlignRight);
        c->hide();
        raiz->addWidget(c, 1);
        return c;
    };
    PnUsuarios = caja("PnUsuarios", QStringLiteral("Usuarios válidos"), "DgUsuarios", CUsuarios, BtAceptarUsuarios, DgUsuarios);
    PnGrupos = caja("PnGrupos", QStringLiteral("Grupos válidos"), "DgGrupos", CGrupos, BtAceptarGrupos, DgGrupos);
    connect(BtAceptarUsuarios, &QPushButton::clicked, this, [this] { cierre_caja(PnUsuarios, true); });
    connect(BtAceptarGrupos, &QPushButton::clicked, this, [this] { cierre_caja(PnGrupos, true); });

    auto *botones = new QHBoxLayout;
    BtUsuarios = new QPushButton(QStringLiteral("F8:Usuarios"), this);
    BtUsuarios->setObjectName(QStringLiteral("BtUsuarios"));
    BtGrupos = new QPushButton(QStringLiteral("F7:Grupos"), this);
    BtGrupos->setObjectName(QStringLiteral("BtGrupos"));
    BtGrabar = cree_boton_grabar(this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar = new QPushButton(QStringLiteral("Esc: Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton *b : {BtUsuarios, BtGrupos, BtCancelar})
        b->setFocusPolicy(Qt::NoFocus);
    connect(BtUsuarios, &QPushButton::clicked, this, [this] { muestre_usuarios(); });
    connect(BtGrupos, &QPushButton::clicked, this, [this] { muestre_grupos(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    botones->addWidget(BtUsuarios);
    botones->addWidget(BtGrupos);
    botones->addStretch(1);
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    raiz->addLayout(botones);

    // The ID column only where warehouses are asked by their ID.
    if (fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("EXISTENCIAS"),
                           QStringLiteral("PREGUNTAR ID DE LA BODEGA EN LUGAR DEL CODIGO")) != QLatin1String("SI"))
        CBodega->setFieldVisible(QStringLiteral("BODE_ID"), false);

    agregue_principal(CBodega);
    configure(356, 690, Grabacion::TodoONada, Cierre::SinErrores);
    derechos_grabar({{QStringLiteral("INVENTARIO"), 132}});
    termine_creacion();
    DgBodegas->horizontalHeader()->setSectionsClickable(true);

    // The lookups: branches, projects, users of the company, families.
    try {
        // The lists share one try block. A query that throws skips the lists after it, while those
        // already handed to the grids stay, so the order here decides what is still offered after
        // a failure.
        QList<ui::DataGrid::ListItem> sucursales;
        // The cell keeps the branch ID and shows the ID and the name: branch 2 called Norte is
        // stored as 2 and reads "2 Norte".
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("SELECT SUCU_ID, SUCU_NOMBRE FROM SUCURSALES ORDER BY SUCU_ID")))
            sucursales.append({r.text(0), r.text(0) + QStringLiteral(" ") + r.text(1)});
        DgBodegas->setLookupList(QStringLiteral("SUCU_ID"), sucursales);
        QStringList proyectos;
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("SELECT PROY_COD FROM PROYECTOS ORDER BY PROY_COD")))
            proyectos << r.text(0);
        DgBodegas->setPickList(QStringLiteral("BODE_PROY"), proyectos);
        QList<ui::DataGrid::ListItem> usuarios;
        // Users come from the general connection, not from the company's. If it is not open the
        // list stays empty and is still handed to both grids.
        if (fdm->ConGeneral.isOpen()) {
            const QString sql = QStringLiteral("SELECT C.USUA_COD, USUA_NOMBRE FROM USUARIO U, COMPANIA_USUARIO C "
                                               "WHERE U.USUA_COD = C.USUA_COD AND C.COMP_COD = ? ORDER BY USUA_NOMBRE");
            // With a main window the users are those of its company; without one there is no
            // company code to filter by and all users are read. Both statements return the code
            // first and the name second, which the loop below relies on.
            const QList<db::Row> filas =
                fprincipal ? fdm->ConGeneral.select(sql, {fprincipal->codigo_compania})
                           : fdm->ConGeneral.select(QStringLiteral("SELECT USUA_COD, USUA_NOMBRE FROM USUARIO ORDER BY USUA_NOMBRE"));
            for (const db::Row &r : filas)
                usuarios.append({r.text(0), r.text(1)});
        }
        DgBodegas->setLookupList(QStringLiteral("BODE_USUARIO"), usuarios);
        DgUsuarios->setLookupList(QStringLiteral("USER_COD"), usuarios);
        QList<ui::DataGrid::ListItem> familias;
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("SELECT FAIN_COD, FAIN_NOM FROM FAMILIA_INVENTARIO ORDER BY FAIN_COD")))
            familias.append({r.text(0), r.text(1)});
        DgGrupos->setLookupList(QStringLiteral("FAIN_COD"), familias);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Filled once by hand, since the signals connected below report only later changes and would
    // say nothing of the row that is already current.
    llene_centros();
    llene_grupos();
    connect(CBodega, &db::ClientDataSet::currentRowChanged, this, [this] { llene_centros(); });
    // Changing the project moves no row, so currentRowChanged is not enough. The signal gives a
    // range of columns: with BODE_PROY in column 3, a change over 2 to 4 refills the centres and
    // one in column 6 does not. This spares a query for each edit of an unrelated cell.
    connect(CBodega, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
        const int c = CBodega->columnOfField(QStringLiteral("BODE_PROY"));
        if (c >= a.column() && c <= b.column())
            llene_centros();
    });
    connect(CGrupos, &db::ClientDataSet::currentRowChanged, this, [this] { llene_grupos(); });
    connect(CGrupos, &QAbstractItemModel::dataChanged, this, [this] { llene_grupos(); });
    connect(DgBodegas->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int columna) {
        const int f = CBodega->fieldOfColumn(columna);
        if (f < 0)
            return;
        const QString campo = CBodega->field(f).name;
        // A second click on the same title turns the order round, and another title starts
        // ascending. Three clicks on the name give ascending, descending, ascending.
        ordene(campo, campo == orden_ ? !descendente_ : false);
    });
    DgBodegas->setFocus();
}

TFBodega::~TFBodega() = default;

// The centres of the current warehouse's project.
void TFBodega::llene_centros()
{
    // Without a current row there is no project to ask for, and the list is left as it was.
    if (!CBodega->isActive() || CBodega->currentRow() < 0)
        return;
    // Starts empty on each call, so the centres of the project shown before are not offered for
    // this one.
    QStringList centros;
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("SELECT CENT_COD FROM CENTROS WHERE PROY_COD = ? ORDER BY CENT_COD"),
                                                    {CBodega->text(QStringLiteral("BODE_PROY"))}))
            centros << r.text(0);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    DgBodegas->setPickList(QStringLiteral("BODE_CENTRO"), centros);
}

// The groups of the family of the current row of the groups box.
void TFBodega::llene_grupos()
{
    // Unlike the centres, the groups are replaced even without a current row: the list is then
    // empty.
    QList<ui::DataGrid::ListItem> grupos;
    if (CGrupos->isActive() && CGrupos->currentRow() >= 0) {
        try {
            for (const db::Row &r : fdm->Velquor.select(
                     QStringLiteral("SELECT GRIN_COD, GRIN_NOM FROM GRUPO_INVENTARIO WHERE FAIN_COD = ? ORDER BY GRIN_COD"),
                     {CGrupos->text(QStringLiteral("FAIN_COD"))}))
                grupos.append({r.text(0), r.text(1)});
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    DgGrupos->setLookupList(QStringLiteral("GRIN_COD"), grupos);
}

// Remembers the order, passes it to the shared warehouse list, moves the arrow in the header, and
// reads this screen's own rows again only when nothing is pending in them.
void TFBodega::ordene(const QString &campo, bool descendente)
{
    const QString sql = consulta_ordenada(campo, descendente);
    if (sql.isEmpty())
        return;
    orden_ = campo;
    descendente_ = descendente;
    // The shared warehouse list keeps the order for every screen that lists warehouses through it.
    if (fdmArt && fdmArt->QBodega) {
        // The statement is changed with the set closed, and the set is opened again only if it was
        // open, so a list nobody had opened does not run a query here.
        const bool abierta = fdmArt->QBodega->isActive();
        fdmArt->QBodega->close();
        fdmArt->QBodega->setCommandText(sql);
        if (abierta)
            fdmArt->QBodega->open();
    }
    const int columna = CBodega->columnOfField(campo);
    DgBodegas->horizontalHeader()->setSortIndicator(columna, descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The rows typed and not yet saved stay as they are: the list is read again only without them.
    if (CBodega->totalChangeCount() > 0 || CBodega->state() != db::ClientDataSet::Browse)
        return;
    // Closing the set loses the current row; its code is kept to find the same warehouse in the
    // new order. It stays empty when there are no rows, and then nothing is located.
    const QString codigo = CBodega->isEmpty() ? QString() : CBodega->text(QStringLiteral("BODE_COD"));
    CBodega->close();
    // campo can be joined to the text because consulta_ordenada() has just accepted it as one of
    // the table's columns. Any change that skips that check must not reach this line. The columns
    // are listed one by one to match the fields declared for CBodega.
    CBodega->setCommandText(QStringLiteral("SELECT ") + columnas_bodega() + QStringLiteral(" FROM BODEGA ORDER BY ") + campo +
                            (descendente ? QStringLiteral(" DESC") : QString()));
    // The warehouses open first because the statements of both details filter by the warehouse
    // code.
    CBodega->open();
    CUsuarios->open();
    CGrupos->open();
    if (!codigo.isEmpty())
        CBodega->locate(QStringLiteral("BODE_COD"), codigo);
}

// Each box hides the other before showing, so at most one is open. boton_emergente_f2() and
// leave() count on that when they test the boxes one after the other.
void TFBodega::muestre_usuarios()
{
    PnGrupos->hide();
    PnUsuarios->show();
    DgUsuarios->setFocus();
}

void TFBodega::muestre_grupos()
{
    PnUsuarios->hide();
    PnGrupos->show();
    // The groups are read again at each opening, for the family of the row that is current then.
    llene_grupos();
    DgGrupos->setFocus();
}

// Closes a box, accepted or not. caja must be one of the two boxes, since anything other than
// PnUsuarios is handled as the groups box.
void TFBodega::cierre_caja(QGroupBox *caja, bool aceptada)
{
    ui::DataGrid *g = caja == PnUsuarios ? DgUsuarios : DgGrupos;
    // The cell still in its editor goes into the row first; otherwise the post below would miss
    // the last thing typed.
    g->commitEditor();
    if (aceptada) {
        // The row being typed in the box is part of what was accepted.
        db::ClientDataSet *c = caja == PnUsuarios ? CUsuarios : CGrupos;
        // The state is tested twice because dropping a new row without its key can itself end the
        // edit, leaving nothing to post. If the post is refused the box stays open with the row in
        // it and the flag is not raised.
        if (c->state() != db::ClientDataSet::Browse) {
            ui::dropNewRowsWithoutKey(*c);
            if (c->state() != db::ClientDataSet::Browse && !c->post())
                return;
        }
        (caja == PnUsuarios ? usuarios_cambiados_ : grupos_cambiados_) = true;
    }
    caja->hide();
    DgBodegas->setFocus();
}

// Gives the button F2 stands for while a box is shown, so the key accepts the box; null when
// neither is open.
QPushButton *TFBodega::boton_emergente_f2() const
{
    if (PnUsuarios->isVisible())
        return BtAceptarUsuarios;
    if (PnGrupos->isVisible())
        return BtAceptarGrupos;
    return nullptr;
}

bool TFBodega::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F8:
        muestre_usuarios();
        return true;
    case Qt::Key_F7:
        muestre_grupos();
        return true;
    default:
        return TPantallaMaestra::functionKey(key);
    }
}

void TFBodega::leave()
{
    // Esc with a box shown closes the box.
    if (PnUsuarios->isVisible()) {
        // Passing false closes the box without raising its flag. It takes another Esc, with no box
        // shown, to reach the question below.
        cierre_caja(PnUsuarios, false);
        return;
    }
    if (PnGrupos->isVisible()) {
        cierre_caja(PnGrupos, false);
        return;
    }
    if ((usuarios_cambiados_ || grupos_cambiados_) &&
        ui::dialogs().question(QStringLiteral("No ha grabadolas modificaciones de grupos o usuarios. Esta seguro de perder "
                                              "los cambios?")) != ui::Answer::Yes)
        return;
    cancele();
}
