/*
 * Edits named lists of items in two linked grids: the upper one holds the lists, the lower one the
 * items of the current list, joined on LIAR_ID. Items come in by typing, from the item search
 * through activar(), or in bulk: muestre_rango() opens the range box, consulta_rango() turns its
 * fields into a select, and agregue_rango() appends the codes that the select finds. The
 * drop-downs of the box depend on one another, so a change of family refills groups and
 * sub-groups, and a change of brand refills sub-brands. Added rows stay in the CDetalle dataset
 * until the screen is saved.
 */
#include "items/listart.h"

#include "items/catalogos_comun.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Reads the text as Latin-1, which suits the plain ASCII names passed here; captions with accents
// must go through fromUtf8 or QStringLiteral.
QString la(const char *t) { return QString::fromLatin1(t); }

// Fills a drop-down with an empty choice and the rows' code and name; `solo_nombre` shows the name.
void llene_lista(QComboBox *lista, const QList<db::Row> &filas, bool solo_nombre)
{
    // The choice is remembered by its code, because the entries are about to be rebuilt and
    // positions may shift.
    const QString actual = lista->currentData().toString();
    // Clearing and adding entries moves the current index. Without the block each refill would
    // fire currentIndexChanged and run the dependent refills again; because of it, a caller must
    // refresh the dependent drop-downs itself.
    lista->blockSignals(true);
    lista->clear();
    // The first entry carries an empty code, which consulta_rango() and the refills read as
    // "nothing chosen".
    lista->addItem(QString(), QString());
    for (const db::Row &r : filas)
        lista->addItem(solo_nombre ? r.text(1) : r.text(0) + QStringLiteral(" ") + r.text(1), r.text(0));
    // A code that is still among the new rows stays chosen; one that is gone falls back to entry
    // 0, the empty choice.
    const int i = lista->findData(actual);
    lista->setCurrentIndex(i < 0 ? 0 : i);
    lista->blockSignals(false);
}

// Gives the code stored with the entry, not the text shown; the empty choice and a drop-down
// without entries both give an empty text.
QString valor_lista(const QComboBox *lista) { return lista->currentData().toString(); }

// A failed query is reported and gives no rows, so the drop-down ends up with just its empty
// choice and the screen stays usable.
QList<db::Row> filas_lista(const QString &sql, const QVariantList &valores = {})
{
    try {
        return fdm->Velquor.select(sql, valores);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}

}  // namespace

// Creates the datasets first, since the grids are built over them, then the range box and the
// buttons. The drop-downs are filled at the end, before their signals are connected.
Tflistart::Tflistart(QWidget *parent) : TPantallaMaestra(parent)
{
    using catalogos::Columna;
    using db::FieldType;
    setObjectName(QStringLiteral("Tflistart"));
    setWindowTitle(QStringLiteral("Listas de artículos"));

    CListas = catalogos::conjunto(this, "CListas", "LISTA_ARTICULOS",
                                  {{"LIAR_ID", "Cód.", FieldType::Integer}, {"LIAR_NOMBRE", "Nombre lista", FieldType::Text, 60}},
                                  {la("LIAR_ID")}, {}, la("LIAR_ID"));
    CDetalle = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CDetalle"), this);
    CDetalle->setObjectName(QStringLiteral("CDetalle"));
    CDetalle->setProviderName(QStringLiteral("TDetalle"));
    // The LEFT JOIN keeps a row whose item no longer exists in ARTICULO; it shows with an empty
    // description instead of vanishing from the list.
    CDetalle->setCommandText(QStringLiteral(
        "SELECT D.LIAR_ID, D.ARTI_COD, A.ARTI_DES AS DESCRIPCION FROM LISTA_ARTICULOS_DET D "
        "LEFT JOIN ARTICULO A ON A.ARTI_COD = D.ARTI_COD WHERE D.LIAR_ID = :LIAR_ID ORDER BY D.ARTI_COD"));
    // The select reads two tables, so the one to be written is named here, and the pair LIAR_ID
    // and ARTI_COD identifies a row in it.
    CDetalle->setUpdateTable(QStringLiteral("LISTA_ARTICULOS_DET"));
    CDetalle->setKeyFields({la("LIAR_ID"), la("ARTI_COD")});
    CDetalle->addField(QStringLiteral("LIAR_ID"), FieldType::Integer, 0, true).visible = false;
    CDetalle->addField(QStringLiteral("ARTI_COD"), FieldType::Text, 15, true).displayName = QStringLiteral("Artículo");
    db::Field &d = CDetalle->addField(QStringLiteral("DESCRIPCION"), FieldType::Text, 60);
    d.displayName = QStringLiteral("Descripción");
    // The description belongs to ARTICULO, not to the table being written: the user cannot type it
    // and it is marked as not updatable.
    d.readOnly = true;
    d.updatable = false;
    CListas->addDetail(CDetalle, {la("LIAR_ID")});
    // A new list takes the next id of the database at once (the user may type another code); one whose
    // code is emptied, or left without a name, goes without a message.
    ui::setDropNewRowWithoutKey(*CListas, {la("LIAR_ID"), la("LIAR_NOMBRE")}, true);
    descarte_sin_clave(*CDetalle, {la("ARTI_COD")});
    // The id is obtained in a transaction of its own, committed at once and apart from the save of
    // the list. The field is set after the commit, so if any step fails the new row is left
    // without a code and the user has to type one.
    CListas->onNewRecord = [](db::ClientDataSet &ds) {
        try {
            db::Transaction tr(fdm->Velquor);
            db::Statement id(tr, QStringLiteral("execute procedure CAMBIE_ID_LISTA_ARTICULOS"));
            id.execute();
            const QVariant nuevo = id.value(QStringLiteral("ID"));
            tr.commit();
            ds.setValue(QStringLiteral("LIAR_ID"), nuevo);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    };
    // The join fills the description just for rows read from the database. Here a typed, picked or
    // bulk-added code gets its own when the row is posted; without fdmArt the description is left
    // blank.
    CDetalle->beforePost = [](db::ClientDataSet &ds) {
        QString descripcion;
        if (fdmArt)
            fdmArt->desc_articulo(ds.text(QStringLiteral("ARTI_COD")), descripcion);
        ds.setValue(QStringLiteral("DESCRIPCION"), descripcion);
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgListas = catalogos::rejilla(this, raiz, "DgListas", {}, CListas, QStringLiteral("listaarticulo"),
                                  QStringLiteral("Listas de artículos"), 2);
    DgDetalle = catalogos::rejilla(this, raiz, "DgDetalle", QStringLiteral("Artículos que la componen"), CDetalle,
                                   QStringLiteral("listaarticulo"), QStringLiteral("Listas de artículos"), 3);
    DgListas->setStretchColumn(QStringLiteral("LIAR_NOMBRE"));
    DgDetalle->setStretchColumn(QStringLiteral("DESCRIPCION"));
    // A new list has its code already: the cursor goes to its name.
    connect(CListas, &db::ClientDataSet::stateChanged, this, [this](db::ClientDataSet::State estado) {
        if (estado != db::ClientDataSet::Insert)
            return;
        // The move waits for the event loop, so it runs after the insertion that raised this
        // signal has finished. By then the row may have been posted or cancelled, hence the second
        // check of the state.
        QTimer::singleShot(0, this, [this] {
            if (CListas->state() == db::ClientDataSet::Insert)
                DgListas->setCurrentIndex(
                    CListas->index(CListas->currentRow(), CListas->columnOfField(QStringLiteral("LIAR_NOMBRE"))));
        });
    });
    // A double click on the items opens the item search; the item picked comes back on activation.
    connect(DgDetalle, &QAbstractItemView::doubleClicked, this, [](const QModelIndex &) {
        fdm->modo_consulta = false;
        abra_pantalla(QStringLiteral("TFBuscarti"));
    });

    // The range box.
    PnRango = new QGroupBox(QStringLiteral(" Rango de artículos"), this);
    PnRango->setObjectName(QStringLiteral("PnRango"));
    auto *rango = new QGridLayout(PnRango);
    rango->setContentsMargins(6, 4, 6, 4);
    rango->setVerticalSpacing(2);
    rango->addWidget(new QLabel(QStringLiteral("Desde:"), PnRango), 0, 1);
    rango->addWidget(new QLabel(QStringLiteral("Hasta:"), PnRango), 0, 2);
    // Puts one line in the grid: title in column 0, "Desde" in column 1, "Hasta" in column 2.
    // Titles are decoded as UTF-8 because some have accents.
    auto fila = [&](int f, const char *titulo, QWidget *desde, QWidget *hasta) {
        rango->addWidget(new QLabel(QString::fromUtf8(titulo), PnRango), f, 0);
        rango->addWidget(desde, f, 1);
        rango->addWidget(hasta, f, 2);
    };
    auto texto = [this](const char *nombre) {
        auto *e = new QLineEdit(PnRango);
        e->setObjectName(la(nombre));
        e->setMaxLength(20);
        return e;
    };
    auto lista = [this](const char *nombre) {
        auto *c = new QComboBox(PnRango);
        c->setObjectName(la(nombre));
        // The width follows this fixed number of characters rather than the longest entry, so long
        // names do not widen the box.
        c->setMinimumContentsLength(18);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return c;
    };
    EdArticuloDesde = texto("EdArticuloDesde");
    EdArticuloHasta = texto("EdArticuloHasta");
    CbFamiliaDesde = lista("CbFamiliaDesde");
    CbFamiliaHasta = lista("CbFamiliaHasta");
    CbGrupoDesde = lista("CbGrupoDesde");
    CbGrupoHasta = lista("CbGrupoHasta");
    CbSubgrupoDesde = lista("CbSubgrupoDesde");
    CbSubgrupoHasta = lista("CbSubgrupoHasta");
    CbMarcaDesde = lista("CbMarcaDesde");
    CbMarcaHasta = lista("CbMarcaHasta");
    CbSubmarcaDesde = lista("CbSubmarcaDesde");
    CbSubmarcaHasta = lista("CbSubmarcaHasta");
    fila(1, "Artículos:", EdArticuloDesde, EdArticuloHasta);
    fila(2, "Familias:", CbFamiliaDesde, CbFamiliaHasta);
    fila(3, "Grupos:", CbGrupoDesde, CbGrupoHasta);
    fila(4, "Subgrupos:", CbSubgrupoDesde, CbSubgrupoHasta);
    fila(5, "Fabricante:", CbMarcaDesde, CbMarcaHasta);
    fila(6, "Marcas:", CbSubmarcaDesde, CbSubmarcaHasta);
    BtAgregarRango = new QPushButton(QStringLiteral("F2: Agregar"), PnRango);
    BtAgregarRango->setObjectName(QStringLiteral("BtAgregarRango"));
    BtSalirRango = new QPushButton(QStringLiteral("Esc:Salir"), PnRango);
    BtSalirRango->setObjectName(QStringLiteral("BtSalirRango"));
    // Without focus of their own, the buttons can be clicked while the cursor stays in the field
    // being filled.
    for (QPushButton *b : {BtAgregarRango, BtSalirRango})
        b->setFocusPolicy(Qt::NoFocus);
    auto *botonesRango = new QVBoxLayout;
    botonesRango->addWidget(BtAgregarRango);
    botonesRango->addWidget(BtSalirRango);
    botonesRango->addStretch(1);
    // Column 3, from row 1 down six rows, which is beside the six lines of ranges.
    rango->addLayout(botonesRango, 1, 3, 6, 1);
    // Over the lower part of the screen, above the buttons, when shown.
    PnRango->setAutoFillBackground(true);
    // The box is in no layout; muestre_rango() gives it its place each time it opens.
    PnRango->hide();
    connect(BtAgregarRango, &QPushButton::clicked, this, [this] { agregue_rango(); });
    connect(BtSalirRango, &QPushButton::clicked, this, [this] { leave(); });

    auto *botones = new QHBoxLayout;
    BtAgregar = new QPushButton(QStringLiteral("F5: Agregar"), this);
    BtAgregar->setObjectName(QStringLiteral("BtAgregar"));
    BtGrabar = cree_boton_grabar(this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtSalir = new QPushButton(QStringLiteral("Esc:Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    for (QPushButton *b : {BtAgregar, BtSalir})
        b->setFocusPolicy(Qt::NoFocus);
    connect(BtAgregar, &QPushButton::clicked, this, [this] { muestre_rango(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    botones->addWidget(BtAgregar);
    botones->addStretch(1);
    botones->addWidget(BtGrabar);
    botones->addWidget(BtSalir);
    raiz->addLayout(botones);

    // Just the master is registered here; CDetalle hangs from it through addDetail above.
    agregue_principal(CListas);
    configure(370, 700, Grabacion::ConservarExitosos, Cierre::SinErrores);
    derechos_grabar({{QStringLiteral("INVENTARIO"), 136}});
    termine_creacion();

    llene_lista(CbFamiliaDesde, filas_lista(QStringLiteral("SELECT FAIN_COD, FAIN_NOM FROM FAMILIA_INVENTARIO ORDER BY FAIN_COD")), false);
    llene_lista(CbFamiliaHasta, filas_lista(QStringLiteral("SELECT FAIN_COD, FAIN_NOM FROM FAMILIA_INVENTARIO ORDER BY FAIN_COD")), false);
    // Brands show their name alone, while families show code and name; in both cases the code is
    // what the entry stores.
    llene_lista(CbMarcaDesde, filas_lista(QStringLiteral("SELECT MARC_COD, MARC_NOM FROM MARCAS ORDER BY MARC_COD")), true);
    llene_lista(CbMarcaHasta, filas_lista(QStringLiteral("SELECT MARC_COD, MARC_NOM FROM MARCAS ORDER BY MARC_COD")), true);
    llene_grupos();
    llene_submarcas();
    // Either end can decide which family rules, so both refill the groups. The refills block
    // signals, so these connections do not call one another in a loop.
    connect(CbFamiliaDesde, &QComboBox::currentIndexChanged, this, [this] { llene_grupos(); });
    connect(CbFamiliaHasta, &QComboBox::currentIndexChanged, this, [this] { llene_grupos(); });
    connect(CbGrupoDesde, &QComboBox::currentIndexChanged, this, [this] { llene_subgrupos(); });
    connect(CbGrupoHasta, &QComboBox::currentIndexChanged, this, [this] { llene_subgrupos(); });
    connect(CbMarcaDesde, &QComboBox::currentIndexChanged, this, [this] { llene_submarcas(); });
    connect(CbMarcaHasta, &QComboBox::currentIndexChanged, this, [this] { llene_submarcas(); });
    siga_activacion(this, [this] { activar(); });
    DgListas->setFocus();
}

Tflistart::~Tflistart() = default;

// The groups of the current family (the one chosen "Desde", else "Hasta").
void Tflistart::llene_grupos()
{
    // "Desde" wins when both ends are chosen: with families 01 to 05, the groups offered are those
    // of 01.
    QString familia = valor_lista(CbFamiliaDesde);
    if (familia.isEmpty())
        familia = valor_lista(CbFamiliaHasta);
    const QList<db::Row> f =
        filas_lista(QStringLiteral("SELECT GRIN_COD, GRIN_NOM FROM GRUPO_INVENTARIO WHERE FAIN_COD = ? ORDER BY GRIN_COD"), {familia});
    llene_lista(CbGrupoDesde, f, false);
    llene_lista(CbGrupoHasta, f, false);
    // Refilling the groups raises no signal, so the sub-groups have to be refreshed by hand or
    // they would still belong to the former family.
    llene_subgrupos();
}

// A sub-group is looked up by family and group together. For example, with family "Hasta" 03 as
// the sole family and group "Desde" 01, the query asks for 03 and 01.
void Tflistart::llene_subgrupos()
{
    QString familia = valor_lista(CbFamiliaDesde);
    if (familia.isEmpty())
        familia = valor_lista(CbFamiliaHasta);
    QString grupo = valor_lista(CbGrupoDesde);
    if (grupo.isEmpty())
        grupo = valor_lista(CbGrupoHasta);
    const QList<db::Row> f = filas_lista(QStringLiteral("SELECT SGIN_COD, SGIN_NOM FROM SUBGRUPO_INVENTARIO WHERE FAIN_COD = ? AND "
                                                  "GRIN_COD = ? ORDER BY SGIN_COD"),
                                   {familia, grupo});
    llene_lista(CbSubgrupoDesde, f, false);
    llene_lista(CbSubgrupoHasta, f, false);
}

// Same rule as the groups, with the brand in place of the family; nothing depends on the
// sub-brands, so the chain ends here.
void Tflistart::llene_submarcas()
{
    QString marca = valor_lista(CbMarcaDesde);
    if (marca.isEmpty())
        marca = valor_lista(CbMarcaHasta);
    const QList<db::Row> f =
        filas_lista(QStringLiteral("SELECT SUBM_COD, SUBM_NOM FROM SUBMARCA WHERE MARC_COD = ? ORDER BY SUBM_COD"), {marca});
    llene_lista(CbSubmarcaDesde, f, true);
    llene_lista(CbSubmarcaHasta, f, true);
}

void Tflistart::muestre_rango()
{
    // Brings the text of an open cell into the dataset first, so the checks below see what the
    // user has just typed.
    DgListas->commitEditor();
    // A new list without its code or name goes (and no box opens); one being typed is posted first.
    if (CListas->state() == db::ClientDataSet::Insert &&
        (CListas->isNull(QStringLiteral("LIAR_ID")) || CListas->text(QStringLiteral("LIAR_NOMBRE")).trimmed().isEmpty())) {
        ui::dropNewRowsWithoutKey(*CListas);
        return;
    }
    // A list that refuses to be posted stays in editing and the box does not open.
    if (CListas->state() != db::ClientDataSet::Browse && !CListas->post())
        return;
    if (!CListas->isActive() || CListas->isEmpty() || CListas->isNull(QStringLiteral("LIAR_ID")))
        return;
    const int alto = PnRango->sizeHint().height();
    // Leaves 4 pixels at each side and above the buttons. With the save button at 340 and a box
    // 200 high, the top is 340 - 200 - 4 = 136; the qMax keeps it from going above the screen's
    // edge.
    PnRango->setGeometry(4, qMax(0, BtGrabar->geometry().top() - alto - 4), width() - 8, alto);
    PnRango->show();
    PnRango->raise();
    EdArticuloDesde->setFocus();
    EdArticuloDesde->selectAll();
}

// Each condition adds its question marks and its values in the same step; the two must keep the
// same order, because the values are bound by position.
Tflistart::Consulta Tflistart::consulta_rango() const
{
    Consulta c;
    QString desde = EdArticuloDesde->text().trimmed(), hasta = EdArticuloHasta->text().trimmed();
    // A single "Desde" means that one item: A10 with an empty "Hasta" becomes A10 to A10. A single
    // "Hasta" starts from the empty text. With both empty the range runs from "0" to "zz".
    if (hasta.isEmpty())
        hasta = desde;
    if (desde.isEmpty() && hasta.isEmpty()) {
        desde = QStringLiteral("0");
        hasta = QStringLiteral("zz");
    }
    c.sql = QStringLiteral("select arti_cod from articulo where arti_cod >= ? and arti_cod <= ?");
    c.valores << desde << hasta;
    // The families always take part: from the empty text to "zz" when none is chosen.
    QString fd = valor_lista(CbFamiliaDesde), fh = valor_lista(CbFamiliaHasta);
    if (fd.isEmpty() && fh.isEmpty())
        fh = QStringLiteral("zz");
    c.sql += QStringLiteral(" and fain_cod >= ? and fain_cod <= ?");
    c.valores << fd << fh;
    // The other rows only where the user chose something; an empty end stays empty.
    const struct {
        const char *columna;
        QComboBox *desde, *hasta;
    } filas[] = {{"grin_cod", CbGrupoDesde, CbGrupoHasta},
                 {"sgin_cod", CbSubgrupoDesde, CbSubgrupoHasta},
                 {"marc_cod", CbMarcaDesde, CbMarcaHasta},
                 {"arti_subm", CbSubmarcaDesde, CbSubmarcaHasta}};
    // The column name comes from the fixed table above and the values are bound. Groups 01 to 03
    // add " and grin_cod >= ? and grin_cod <= ?" with 01 and 03; one arg() fills both places of
    // %1.
    for (const auto &f : filas) {
        const QString d = valor_lista(f.desde), h = valor_lista(f.hasta);
        if (d.isEmpty() && h.isEmpty())
            continue;
        c.sql += QStringLiteral(" and %1 >= ? and %1 <= ?").arg(la(f.columna));
        c.valores << d << h;
    }
    c.sql += QStringLiteral(" order by arti_cod");
    return c;
}

int Tflistart::agregue_rango()
{
    // The box does not block the rest of the screen, so the current list is checked again here and
    // not just when the box opens.
    if (!CListas->isActive() || CListas->isEmpty() || CListas->isNull(QStringLiteral("LIAR_ID")))
        return 0;
    const QVariant lista = CListas->value(QStringLiteral("LIAR_ID"));
    const Consulta c = consulta_rango();
    QList<db::Row> codigos;
    // The codes are read before the detail is touched, so a failed query leaves the list as it was
    // and the box open.
    try {
        codigos = fdm->Velquor.select(c.sql, c.valores);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return 0;
    }
    // The items the list already has are not added again (the database would refuse them).
    DgDetalle->commitEditor();
    // A row still being edited must be settled before new ones are appended: one without its item
    // code is dropped, any other is posted, and a refusal ends the operation with nothing added.
    if (CDetalle->state() != db::ClientDataSet::Browse) {
        ui::dropNewRowsWithoutKey(*CDetalle);
        if (CDetalle->state() != db::ClientDataSet::Browse && !CDetalle->post())
            return 0;
    }
    // Built from the dataset and not from the database, so it also counts items added but not yet
    // saved.
    QSet<QString> presentes;
    const int campo = CDetalle->fieldIndex(QStringLiteral("ARTI_COD"));
    for (int i = 0; i < CDetalle->recordCount(); ++i)
        presentes.insert(CDetalle->rowValues(i).value(campo).toString());
    int agregados = 0;
    // With A1 and A3 in the list and A1, A2, A3 in the range, just A2 is appended and the result
    // is 1. The first refused append or post stops the loop; the rows posted before it stay and
    // are counted.
    for (const db::Row &r : codigos) {
        const QString codigo = r.text(0);
        if (presentes.contains(codigo))
            continue;
        if (!CDetalle->append())
            break;
        CDetalle->setValue(QStringLiteral("LIAR_ID"), lista);
        CDetalle->setValue(QStringLiteral("ARTI_COD"), codigo);
        if (!CDetalle->post())
            break;
        presentes.insert(codigo);
        ++agregados;
    }
    PnRango->hide();
    DgDetalle->setFocus();
    return agregados;
}

void Tflistart::activar()
{
    // The screen is also activated without any item having been picked; then there is nothing to
    // do.
    if (!fdm || fdm->articulo_buscado.isEmpty())
        return;
    const QString codigo = tome(fdm->articulo_buscado);
    if (!CListas->isActive() || CListas->isEmpty())
        return;
    // A row already being typed receives the code itself; a new row is appended just when the
    // detail is at rest.
    if (CDetalle->state() == db::ClientDataSet::Browse && !CDetalle->append())
        return;
    // The row is left unposted, so the user can still change it; its description arrives with the
    // post, through beforePost.
    CDetalle->setValue(QStringLiteral("ARTI_COD"), codigo);
}

// F2 has a button of its own here while the range box shows; otherwise the result is null.
QPushButton *Tflistart::boton_emergente_f2() const { return PnRango->isVisible() ? BtAgregarRango : nullptr; }

// F5 is taken here while the range box is hidden. With the box open, F5 goes to the base class
// like the other keys.
bool Tflistart::functionKey(int key)
{
    if (key == Qt::Key_F5 && !PnRango->isVisible()) {
        muestre_rango();
        return true;
    }
    return TPantallaMaestra::functionKey(key);
}

void Tflistart::leave()
{
    // Esc, here and in the range box: every unsaved change goes and the screen closes.
    cancele();
}
