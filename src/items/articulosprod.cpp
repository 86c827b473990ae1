/*
 * Edits the composition of a product: its components, its assembly steps and the production
 * settings kept in its ARTICULO row. A second, read-only screen shows the components with the same
 * query, fields and heading. In the edit screen typed, searched and pasted components go through
 * the grid, whose column check resuelva_componente() finds the item and fills the rest of the row.
 * grabe_articulo() then checks the boxes, posts the pending rows, applies both data sets and
 * updates ARTICULO, in that order. The flag produccion_, read once from the configuration, decides
 * whether the production boxes and the steps are available.
 */
#include "items/articulosprod.h"

#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The left join keeps a component whose ARPR_COMP matches no item; its description is then null.
// The order by item number makes last() land on the highest-numbered component.
const QString kComponentesProducto = QStringLiteral(
    "select p.ARTI_COD, p.ARPR_ITEM, p.ARPR_CODBAR, p.ARPR_COMP, a.ARTI_DES as DESCRIPCION, p.ARPR_CANT, p.ARPR_UNIDAD, "
    "p.ARPR_PORC, p.ARPR_MERMA from ARTICULOS_PRODUCTO p left join ARTICULO a on a.ARTI_COD = p.ARPR_COMP "
    "where p.ARTI_COD = :ARTI order by p.ARPR_ITEM");

// The fields of a component list, for the edit screen and the read-only one.
void campos_componentes(db::ClientDataSet *c)
{
    c->addField(QStringLiteral("ARTI_COD"), db::FieldType::Text, 15).visible = false;
    c->addField(QStringLiteral("ARPR_ITEM"), db::FieldType::Integer).visible = false;
    c->addField(QStringLiteral("ARPR_CODBAR"), db::FieldType::Text, 15).displayName = QStringLiteral("Componente");
    // A row holds two codes: ARPR_CODBAR is the text the user entered and sees, ARPR_COMP the item
    // it was resolved to by resuelva_componente().
    c->addField(QStringLiteral("ARPR_COMP"), db::FieldType::Text, 15).visible = false;
    db::Field &d = c->addField(QStringLiteral("DESCRIPCION"), db::FieldType::Text, 60);
    d.displayName = QStringLiteral("Descripción");
    d.readOnly = true;
    // The description belongs to the joined ARTICULO table and is not a column of
    // ARTICULOS_PRODUCTO, so it must stay out of the updates.
    d.updatable = false;
    c->addField(QStringLiteral("ARPR_CANT"), db::FieldType::Decimal).displayName = QStringLiteral("Cantidad");
    c->addField(QStringLiteral("ARPR_UNIDAD"), db::FieldType::Text, 8).displayName = QStringLiteral("Unidad");
    c->addField(QStringLiteral("ARPR_PORC"), db::FieldType::Decimal).displayName = QStringLiteral("Porc.");
    c->addField(QStringLiteral("ARPR_MERMA"), db::FieldType::Decimal).displayName = QStringLiteral("Merma");
}

// Creates the product's code and description boxes in row 0 of the grid layout and returns them
// through the two reference pointers; `padre` owns them. The description stays blank if there is
// no product or no fdmArt to look it up.
void cajas_producto(QWidget *padre, QGridLayout *capa, const QString &producto, QLineEdit *&codigo, QLineEdit *&descripcion)
{
    codigo = new QLineEdit(padre);
    codigo->setObjectName(QStringLiteral("EdProducto"));
    descripcion = new QLineEdit(padre);
    descripcion->setObjectName(QStringLiteral("EdDescripcion"));
    for (QLineEdit *e : {codigo, descripcion}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    codigo->setText(producto);
    QString texto;
    if (fdmArt && !producto.isEmpty())
        fdmArt->desc_articulo(producto, texto);
    descripcion->setText(texto);
    // setText() leaves the cursor at the end, which would scroll a long description; position 0
    // shows its beginning.
    descripcion->setCursorPosition(0);
    capa->addWidget(new QLabel(QStringLiteral("Producto:"), padre), 0, 0);
    capa->addWidget(codigo, 0, 1);
    capa->addWidget(descripcion, 0, 2, 1, 3);
}

}  // namespace

// The hooks set here read EdMerma, which is created further down, so no record may be added until
// the boxes exist. The first append is therefore close to the end, after lea_ajustes() has filled
// them.
Tfarticulosprod::Tfarticulosprod(QWidget *parent) : SubpantallaArticulo(parent, Recarga::Conservar)
{
    setObjectName(QStringLiteral("Tfarticulosprod"));
    setWindowTitle(QStringLiteral("Composición producto"));

    CComponentes = conjunto_articulo("CComponentes", QStringLiteral("TARTICULOS_PRODUCTO"), kComponentesProducto,
                                     QStringLiteral("ARTICULOS_PRODUCTO"), {QStringLiteral("ARTI_COD"), QStringLiteral("ARPR_ITEM")});
    campos_componentes(CComponentes);

    CMontaje = conjunto_articulo("CMontaje", QStringLiteral("TPRODUCTO_MONTAJE"),
                                 QStringLiteral("select ARTI_COD, PRMO_ITEM, PRMO_PROCESO, PRMO_MINUTOS from PRODUCTO_MONTAJE "
                                                "where ARTI_COD = :ARTI order by PRMO_ITEM"),
                                 QStringLiteral("PRODUCTO_MONTAJE"), {QStringLiteral("ARTI_COD"), QStringLiteral("PRMO_ITEM")});
    CMontaje->addField(QStringLiteral("ARTI_COD"), db::FieldType::Text, 15).visible = false;
    db::Field &paso = CMontaje->addField(QStringLiteral("PRMO_ITEM"), db::FieldType::Integer);
    paso.displayName = QStringLiteral("Item");
    // Steps get their number from onNewRecord, so the column is shown but cannot be typed in.
    paso.readOnly = true;
    CMontaje->addField(QStringLiteral("PRMO_PROCESO"), db::FieldType::Text, 60).displayName = QStringLiteral("Proceso");
    CMontaje->addField(QStringLiteral("PRMO_MINUTOS"), db::FieldType::Integer).displayName = QStringLiteral("Minutos");

    try {
        // A product without components gives null, which becomes 0, so its first component is
        // number 1; with a stored maximum of 4 the next is 5. Steps are counted apart in the same
        // way.
        ultimo_componente_ = fdm->Velquor.selectValue(QStringLiteral("select max(ARPR_ITEM) from ARTICULOS_PRODUCTO where ARTI_COD = ?"),
                                                      {articulo()})
                                 .toInt();
        ultimo_paso_ = fdm->Velquor.selectValue(QStringLiteral("select max(PRMO_ITEM) from PRODUCTO_MONTAJE where ARTI_COD = ?"),
                                                {articulo()})
                           .toInt();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    const QString producto = articulo();
    CComponentes->onNewRecord = [this, producto](db::ClientDataSet &c) {
        c.setValue(QStringLiteral("ARTI_COD"), producto);
        c.setValue(QStringLiteral("ARPR_ITEM"), ++ultimo_componente_);
        // The percentage in the box is the default for new components. It is read when the row is
        // created, so changing the box later leaves existing rows as they are. An empty box or a
        // text that is not a number leaves ARPR_MERMA unset.
        const std::optional<db::Decimal> merma = db::toDecimal(QVariant(EdMerma->text().trimmed()));
        if (!EdMerma->text().trimmed().isEmpty() && merma)
            c.setValue(QStringLiteral("ARPR_MERMA"), QVariant::fromValue(*merma));
    };
    CMontaje->onNewRecord = [this, producto](db::ClientDataSet &c) {
        c.setValue(QStringLiteral("ARTI_COD"), producto);
        c.setValue(QStringLiteral("PRMO_ITEM"), ++ultimo_paso_);
    };

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(3);
    auto *arriba = new QGridLayout;
    arriba->setVerticalSpacing(2);
    cajas_producto(this, arriba, articulo(), EdProducto, EdDescripcion);
    CbPesoTotal = new QCheckBox(QStringLiteral("Peso total de componentes igual a peso cantidad producida"), this);
    CbPesoTotal->setObjectName(QStringLiteral("CbPesoTotal"));
    CbEnsamble = new QCheckBox(QStringLiteral("Ensamblar automáticamente si se registra una salida"), this);
    CbEnsamble->setObjectName(QStringLiteral("CbEnsamble"));
    arriba->addWidget(CbPesoTotal, 1, 0, 1, 5);
    arriba->addWidget(CbEnsamble, 2, 0, 1, 5);
    auto caja = [this](const char *nombre, int largo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(largo);
        return e;
    };
    EdCiclo = caja("EdCiclo", 9);
    EdMerma = caja("EdMerma", 12);
    EdSobrante = caja("EdSobrante", 15);
    EdPorcSobrante = caja("EdPorcSobrante", 12);
    auto etiqueta = [this](const char *texto, QWidget *companero) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        l->setBuddy(companero);
        return l;
    };
    QLabel *l1 = etiqueta("C&iclo:", EdCiclo), *u1 = new QLabel(QStringLiteral("seg."), this);
    QLabel *l2 = etiqueta("Mer&ma:", EdMerma), *u2 = new QLabel(QStringLiteral("%"), this);
    QLabel *l3 = etiqueta("Código material so&brante:", EdSobrante);
    QLabel *l4 = etiqueta("P&orc:", EdPorcSobrante);
    arriba->addWidget(l1, 3, 0);
    arriba->addWidget(EdCiclo, 3, 1);
    arriba->addWidget(u1, 3, 2);
    arriba->addWidget(l2, 3, 3);
    auto *merma = new QHBoxLayout;
    merma->addWidget(EdMerma);
    merma->addWidget(u2);
    arriba->addLayout(merma, 3, 4);
    arriba->addWidget(l3, 4, 0, 1, 2);
    arriba->addWidget(EdSobrante, 4, 2);
    arriba->addWidget(l4, 4, 3);
    arriba->addWidget(EdPorcSobrante, 4, 4);
    arriba->setColumnStretch(2, 1);
    arriba->setColumnStretch(4, 1);
    // The production labels and boxes are gathered so that they can be shown or hidden together
    // below. The two check boxes are not among them and stay visible in both cases.
    campos_produccion_ = {l1, EdCiclo, u1, l2, EdMerma, u2, l3, EdSobrante, l4, EdPorcSobrante};
    capa->addLayout(arriba);

    DgComponentes = new ui::DataGrid(this);
    DgComponentes->setObjectName(QStringLiteral("DgComponentes"));
    DgComponentes->setModel(CComponentes);
    DgComponentes->setExportName(QStringLiteral("CompProducto"));
    DgComponentes->setPrintTitle(QStringLiteral("Composición Producto"));
    DgComponentes->setNumberFormat(QStringLiteral("ARPR_CANT"), QStringLiteral("#,###.0000"));
    DgComponentes->setNumberFormat(QStringLiteral("ARPR_PORC"), QStringLiteral("#.0000"));
    DgComponentes->setFixedColumnWidth(QStringLiteral("DESCRIPCION"), 190);
    // `valor` is passed by reference: resuelva_componente() may replace the typed text, for
    // example with its trimmed form or with an empty one.
    DgComponentes->setCellCheck(QStringLiteral("ARPR_CODBAR"), [this](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        return resuelva_componente(valor);
    });
    // Both columns open the item search, because the description cannot be typed and follows from
    // the component.
    for (const char *c : {"ARPR_CODBAR", "DESCRIPCION"})
        DgComponentes->setCellDoubleClick(QString::fromLatin1(c), [this](ui::DataGrid &, const QModelIndex &) { busque_articulo(); });
    DgComponentes->setPasteHandler([this](ui::DataGrid &g) { pegue(g); });
    capa->addWidget(DgComponentes, 1);

    // The assembly steps, over the components when shown.
    PnMontaje = new QFrame(this);
    PnMontaje->setObjectName(QStringLiteral("PnMontaje"));
    PnMontaje->setFrameShape(QFrame::StyledPanel);
    auto *montaje = new QVBoxLayout(PnMontaje);
    montaje->setContentsMargins(4, 4, 4, 4);
    montaje->addWidget(new QLabel(QStringLiteral("Montaje producto"), PnMontaje));
    DgMontaje = new ui::DataGrid(PnMontaje);
    DgMontaje->setObjectName(QStringLiteral("DgMontaje"));
    DgMontaje->setModel(CMontaje);
    DgMontaje->setExportName(QStringLiteral("MontajeProducto"));
    DgMontaje->setStretchColumn(QStringLiteral("PRMO_PROCESO"));
    montaje->addWidget(DgMontaje, 1);
    auto *pie = new QHBoxLayout;
    LbTotalMinutos = new QLabel(PnMontaje);
    LbTotalMinutos->setObjectName(QStringLiteral("LbTotalMinutos"));
    BtContinuar = boton_subpantalla(QStringLiteral("F5:Continuar"), PnMontaje, "BtContinuar");
    pie->addWidget(BtContinuar);
    pie->addStretch();
    pie->addWidget(new QLabel(QStringLiteral("Total minutos"), PnMontaje));
    pie->addWidget(LbTotalMinutos);
    montaje->addLayout(pie);
    PnMontaje->hide();
    capa->addWidget(PnMontaje, 1);
    connect(BtContinuar, &QPushButton::clicked, this, [this] {
        PnMontaje->hide();
        DgComponentes->show();
        DgComponentes->setFocus();
    });
    // The total is recomputed on edits, resets and removals. Insertions need no connection of
    // their own: onNewRecord sets no minutes, so a fresh row adds nothing until a cell changes.
    connect(CMontaje, &QAbstractItemModel::dataChanged, this, [this] { sume_minutos(); });
    connect(CMontaje, &QAbstractItemModel::modelReset, this, [this] { sume_minutos(); });
    connect(CMontaje, &QAbstractItemModel::rowsRemoved, this, [this] { sume_minutos(); });

    auto *botones = new QHBoxLayout;
    BtMontaje = boton_subpantalla(QStringLiteral("F8:Montaje"), this, "BtMontaje");
    BtGrabar = boton_subpantalla(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCancelar = boton_subpantalla(QStringLiteral("ESC: Cancelar"), this, "BtCancelar");
    connect(BtMontaje, &QPushButton::clicked, this, [this] { muestre_montaje(); });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_articulo(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { cancele(); });
    botones->addWidget(BtMontaje);
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);

    // Any value other than exactly "SI" counts as disabled. The flag also sets the screen height,
    // and it guards muestre_montaje() against F8.
    produccion_ = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("ENSAMBLES"),
                                     QStringLiteral("HABILITAR EL CONTROL DE ORDENES DE PRODUCCION")) == QLatin1String("SI");
    for (QWidget *w : std::as_const(campos_produccion_))
        w->setVisible(produccion_);
    BtMontaje->setVisible(produccion_);

    agregue_principal(CComponentes);
    agregue_principal(CMontaje);
    // New rows already carry the product and their number, so an unused row is recognised by a
    // column the user fills: the component code here, the process for the steps.
    descarte_sin_clave(*CComponentes, {QStringLiteral("ARPR_CODBAR")});
    descarte_sin_clave(*CMontaje, {QStringLiteral("PRMO_PROCESO")});
    connect(CComponentes, &db::ClientDataSet::currentRowChanged, this, [this] { unidades_de_fila(); });
    configure(produccion_ ? 360 : 265, 600, Grabacion::TodoONada, Cierre::SinErrores);
    termine_creacion();
    // Must run before the append below: onNewRecord copies EdMerma, so with a stored value of 2.5
    // the first component starts with 2.5, while a box still empty would leave it unset.
    lea_ajustes();
    if (CComponentes->isActive()) {
        // A product without components opens with a blank row ready for typing, and one that has
        // some opens on its last. The blank row is dropped when saving if it is still unused.
        if (CComponentes->isEmpty())
            CComponentes->append();
        else
            CComponentes->last();
    }
    // Sets the unit list and the total for the starting state, whatever signals the steps above
    // have sent.
    unidades_de_fila();
    sume_minutos();
    DgComponentes->setFocus();
}

Tfarticulosprod::~Tfarticulosprod() = default;

// Fills the check boxes and production boxes from the ARTICULO row, the same columns that
// grabe_articulo() writes back. With no product or no such row the controls keep their initial
// state.
void Tfarticulosprod::lea_ajustes()
{
    if (articulo().isEmpty())
        return;
    try {
        const QList<db::Row> filas = fdm->Velquor.select(
            QStringLiteral("select ARTI_PRODCANT, ARTI_ENSAMBLE, ARTI_CICLO, ARTI_MERMA, ARTI_SOBRANTE, ARTI_PORCSOBR from ARTICULO "
                           "where ARTI_COD = ?"),
            {articulo()});
        if (filas.isEmpty())
            return;
        const db::Row &r = filas.first();
        // Values are read by position, 0 to 5, so the order of the select list and of these lines
        // must change together. Only "S" ticks a box; "N", null or another text leaves it clear.
        CbPesoTotal->setChecked(r.text(0) == QLatin1String("S"));
        CbEnsamble->setChecked(r.text(1) == QLatin1String("S"));
        EdCiclo->setText(db::variantToText(r.value(2)));
        EdMerma->setText(db::variantToText(r.value(3)));
        EdSobrante->setText(r.text(4).trimmed());
        EdPorcSobrante->setText(db::variantToText(r.value(5)));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Offers in the unit column the units of the current row's item. It looks at the resolved
// ARPR_COMP and not at the typed code, so a row whose item is still unknown has no list.
void Tfarticulosprod::unidades_de_fila()
{
    QStringList unidades;
    if (fdmArt && CComponentes->isActive() && CComponentes->currentRow() >= 0) {
        const QString componente = CComponentes->text(QStringLiteral("ARPR_COMP")).trimmed();
        if (!componente.isEmpty())
            fdmArt->lista_unidades(componente, unidades);
    }
    // An empty list is set as well; otherwise the units of the previously current row would still
    // be offered.
    DgComponentes->setPickList(QStringLiteral("ARPR_UNIDAD"), unidades);
}

// Adds the minutes of all steps in the data set, saved or not. A null counts as 0: steps of 10,
// null and 25 minutes give 35. With the data set closed the total is 0.
void Tfarticulosprod::sume_minutos()
{
    qint64 total = 0;
    if (CMontaje->isActive())
        for (int i = 0; i < CMontaje->recordCount(); ++i)
            total += CMontaje->rowValues(i).value(CMontaje->fieldIndex(QStringLiteral("PRMO_MINUTOS"))).toLongLong();
    LbTotalMinutos->setText(db::NumberFormat::fromPattern(QStringLiteral("#,###")).format(db::Decimal(int(total))));
}

// Checks the text entered as a component and fills the row from the item found. `valor` returns
// the text for the cell. False is returned when the search call takes the text or the row cannot
// be edited, in both cases before any field of the row is changed.
bool Tfarticulosprod::resuelva_componente(QVariant &valor)
{
    const QString texto = valor.toString().trimmed();
    if (busque_articulo_pregunta(texto))
        return false;
    valor = texto;
    // The assignments below need a record being edited. A row in Browse state is switched first;
    // one already being edited or inserted is left as it is.
    if (CComponentes->state() == db::ClientDataSet::Browse && !CComponentes->edit())
        return false;
    if (texto.isEmpty())
        return true;
    // The unit belonged to the former component, so it is cleared before the lookup. If the new
    // code is not found, no unit of another item remains.
    CComponentes->setValue(QStringLiteral("ARPR_UNIDAD"), QVariant());
    QString id, descripcion, unidad;
    if (fdmArt)
        fdmArt->valide_articulo(texto, id, descripcion, unidad);
    if (id.isEmpty())
        return true;   // "Código no encontrado": the row keeps the text and no item
    // The resolved id is compared, not the typed text, so a different code that leads to the
    // product itself is refused too. The cell is emptied, but the result is true.
    if (id == articulo()) {
        ui::dialogs().information(QStringLiteral("Un producto no puede ser componente de sí mismo."));
        valor = QString();
        return true;
    }
    CComponentes->setValue(QStringLiteral("ARPR_COMP"), id);
    CComponentes->setValue(QStringLiteral("ARPR_UNIDAD"), unidad);
    // The join fills the description only when rows are read from the database, so for a new
    // component it has to be set by hand.
    CComponentes->setValue(QStringLiteral("DESCRIPCION"), descripcion);
    // Must follow the assignment of ARPR_COMP, which is what unidades_de_fila() reads.
    unidades_de_fila();
    return true;
}

// Only opens the search; no code comes back from this call. codigo_recibido() is what puts a
// received code into the list.
void Tfarticulosprod::busque_articulo()
{
    abra_pantalla(QStringLiteral("TFBuscarti"));
}

// Places a code in the current row if its component is blank, and otherwise in a new row. On a row
// that already holds "A1" the code goes to an added row, so "A1" is not overwritten. An empty list
// has no current row and also gets a new one.
void Tfarticulosprod::codigo_recibido(const QString &codigo)
{
    if (!CComponentes->isActive())
        return;
    const bool vacia = CComponentes->currentRow() >= 0 && CComponentes->text(QStringLiteral("ARPR_CODBAR")).trimmed().isEmpty();
    if (!vacia && !CComponentes->append())
        return;
    // The check that resolves a component is attached to the grid column and not to the data set,
    // so the code is handed to the grid instead of being set as a field value.
    DgComponentes->commitValue(CComponentes->index(CComponentes->currentRow(), CComponentes->columnOfField(QStringLiteral("ARPR_CODBAR"))),
                               codigo);
    DgComponentes->setFocus();
}

// "&Pegar": each line of the clipboard (component, quantity and unit, separated by tabs) a new row.
void Tfarticulosprod::pegue(ui::DataGrid &rejilla)
{
    if (&rejilla != DgComponentes)
        return;
    // Work in progress is settled before rows are added: the open editor is committed, then a
    // pending row is cancelled if it has no component and posted otherwise. If it cannot be posted
    // nothing is pasted, and the user stays on that row.
    DgComponentes->commitEditor();
    if (CComponentes->state() == db::ClientDataSet::Edit || CComponentes->state() == db::ClientDataSet::Insert) {
        if (CComponentes->text(QStringLiteral("ARPR_CODBAR")).trimmed().isEmpty())
            CComponentes->cancel();
        else if (!CComponentes->post())
            return;
    }
    // A run of line-end characters counts as one separator, so the CR LF pairs of Windows text and
    // blank lines produce no empty entries.
    const QStringList lineas = QApplication::clipboard()->text().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (const QString &linea : lineas) {
        const QStringList campos = linea.split(u'\t');
        // A line without a component, or one for which no row can be added, is skipped and the
        // following lines are still pasted.
        if (campos.value(0).trimmed().isEmpty() || !CComponentes->append())
            continue;
        const int fila = CComponentes->currentRow();
        // The component goes first because its check rewrites the unit. For the line "A1", "3",
        // "KG" the row gets the item and its own unit, then quantity 3, then unit KG.
        DgComponentes->commitValue(CComponentes->index(fila, CComponentes->columnOfField(QStringLiteral("ARPR_CODBAR"))), campos.value(0));
        if (campos.size() > 1)
            DgComponentes->commitValue(CComponentes->index(fila, CComponentes->columnOfField(QStringLiteral("ARPR_CANT"))),
                                       campos.value(1).trimmed());
        // A missing or blank third field is not written, so the unit that came with the item is
        // kept; writing it would erase that unit.
        if (campos.size() > 2 && !campos.value(2).trimmed().isEmpty())
            DgComponentes->commitValue(CComponentes->index(fila, CComponentes->columnOfField(QStringLiteral("ARPR_UNIDAD"))),
                                       campos.value(2).trimmed());
    }
}

void Tfarticulosprod::muestre_montaje()
{
    // Hiding the button does not disable the F8 key, which also arrives here, so the flag has to
    // be tested again.
    if (!produccion_)
        return;
    PnMontaje->show();
    DgMontaje->setFocus();
}

// Saves the whole screen and closes it. Any step that fails returns false at once and leaves the
// screen open with its contents, so the later steps do not run. True means that the rows and the
// ARTICULO settings were written.
bool Tfarticulosprod::grabe_articulo()
{
    if (!puede_grabar())
        return false;
    // A value still being typed lives in the cell editor and not in the data set, so both grids
    // are committed before anything is checked.
    DgComponentes->commitEditor();
    DgMontaje->commitEditor();
    // The production fields first: a bad number saves nothing.
    const struct {
        QLineEdit *caja;
        // Marks a box that takes whole numbers only, as the cycle does.
        bool entero;
    } numeros[] = {{EdCiclo, true}, {EdMerma, false}, {EdPorcSobrante, false}};
    // Filled in the order of `numeros`, which the update below relies on: 0 is the cycle, 1
    // EdMerma and 2 EdPorcSobrante.
    QVariantList valores;
    for (const auto &n : numeros) {
        const QString texto = n.caja->text().trimmed();
        // An empty box counts as 0 and is valid, so clearing a box stores 0 and not null.
        const std::optional<db::Decimal> valor = db::toDecimal(QVariant(texto.isEmpty() ? QStringLiteral("0") : texto));
        bool entero_ok = true;
        // Being a valid decimal is not enough for the cycle: "12" passes, while "12.5" fails
        // toInt() and is refused with the same message as "abc".
        if (valor && n.entero && !texto.isEmpty())
            texto.toInt(&entero_ok);
        if (!valor || !entero_ok) {
            ui::dialogs().information(QStringLiteral("El valor %1 no es un número válido.").arg(texto));
            n.caja->setFocus();
            return false;
        }
        valores << (n.entero ? QVariant(texto.isEmpty() ? 0 : texto.toInt()) : QVariant::fromValue(*valor));
    }
    for (db::ClientDataSet *c : {CComponentes, CMontaje}) {
        // Unused new rows go before posting, such as the blank one the constructor adds to an
        // empty list; otherwise they would be posted with nothing but their keys.
        ui::dropNewRowsWithoutKey(*c);
        if ((c->state() == db::ClientDataSet::Edit || c->state() == db::ClientDataSet::Insert) && !c->post())
            return false;
    }
    // A result other than 0 means that something was not applied, and the save ends there. The
    // steps come after the components and are applied only if they have changes.
    if (CComponentes->applyUpdates(0) != 0)
        return false;
    if (CMontaje->changeCount() > 0 && CMontaje->applyUpdates(0) != 0)
        return false;
    try {
        const QString sobrante = EdSobrante->text().trimmed();
        // This update runs even if the boxes were not touched. An empty leftover code is stored as
        // null, unlike the numbers, and the check boxes as "S" or "N", the values lea_ajustes()
        // reads.
        fdm->Velquor.execute(QStringLiteral("update ARTICULO set ARTI_CICLO = ?, ARTI_MERMA = ?, ARTI_SOBRANTE = ?, ARTI_PORCSOBR = ?, "
                                            "ARTI_PRODCANT = ?, ARTI_ENSAMBLE = ? where ARTI_COD = ?"),
                             {valores.at(0), valores.at(1), sobrante.isEmpty() ? QVariant() : QVariant(sobrante), valores.at(2),
                              CbPesoTotal->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
                              CbEnsamble->isChecked() ? QStringLiteral("S") : QStringLiteral("N"), articulo()});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    if (fdmArt)
        fdmArt->cambios_sin_replicar = true;
    cancele();   // nothing is left to discard: closes
    return true;
}

// F8, F9 and F5 are decided here and the remaining keys go to the base class. F5 is taken only
// while the steps are visible; at other times it is reported as not handled and is not passed on.
bool Tfarticulosprod::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F8:
        muestre_montaje();
        return true;
    case Qt::Key_F9:
        busque_articulo();
        return true;
    case Qt::Key_F5:
        if (PnMontaje->isVisible()) {
            // Goes through the button so that the key and the mouse run the same code for
            // returning to the components.
            BtContinuar->click();
            return true;
        }
        return false;
    default:
        return SubpantallaArticulo::functionKey(key);
    }
}

// --- read only -------------------------------------------------------------------------------------

Tfconsartixprod::Tfconsartixprod(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfconsartixprod"));
    setWindowTitle(QStringLiteral("Composición producto"));
    QString producto;
    if (fdm) {
        // The product is received through fdm->articulo_ficha and kept in a local variable, since
        // the query parameter and the heading boxes below both need it.
        producto = tome_texto(fdm->articulo_ficha);
    }
    QComponentes = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QComponentes"), this);
    QComponentes->setObjectName(QStringLiteral("QComponentes"));
    QComponentes->setProviderName(QStringLiteral("QComponentes"));
    QComponentes->setCommandText(kComponentesProducto);
    QComponentes->setParam(QStringLiteral("ARTI"), producto);
    campos_componentes(QComponentes);
    // The field definitions are shared with the edit screen, so the two percentage columns exist
    // here as well and are merely hidden.
    for (const char *c : {"ARPR_PORC", "ARPR_MERMA"})
        QComponentes->setFieldVisible(QString::fromLatin1(c), false);
    QComponentes->setReadOnly(true);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *arriba = new QGridLayout;
    cajas_producto(this, arriba, producto, EdProducto, EdDescripcion);
    arriba->setColumnStretch(2, 1);
    capa->addLayout(arriba);
    DgComponentes = new ui::DataGrid(this);
    DgComponentes->setObjectName(QStringLiteral("DgComponentes"));
    DgComponentes->setModel(QComponentes);
    // The grid opens no editors, in line with the read-only data set, and Enter has no next cell
    // to fill.
    DgComponentes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgComponentes->setEnterMovesToNextCell(false);
    DgComponentes->setExportName(QStringLiteral("CompProducto"));
    DgComponentes->setPrintTitle(QStringLiteral("Composición Producto"));
    // Two decimals here against four in the edit screen: a quantity of 2.5 reads 2.50 instead of
    // 2.5000.
    DgComponentes->setNumberFormat(QStringLiteral("ARPR_CANT"), QStringLiteral("#,###.00"));
    DgComponentes->setStretchColumn(QStringLiteral("DESCRIPCION"));
    capa->addWidget(DgComponentes, 1);
    auto *botones = new QHBoxLayout;
    auto *salir = boton_subpantalla(QStringLiteral("ESC: Salir"), this, "BtSalir");
    connect(salir, &QPushButton::clicked, this, [this] { leave(); });
    botones->addStretch();
    botones->addWidget(salir);
    capa->addLayout(botones);

    finishCreation();
    setFixedSize(440, 265);
    // The query runs after the fields, parameter and grid are ready. The move to the last
    // component is made only if it opened; otherwise the screen stays with an empty list.
    if (QComponentes->open())
        QComponentes->last();
    DgComponentes->setFocus();
}

Tfconsartixprod::~Tfconsartixprod() = default;
