/*
 * Runs a price list's revision in two modes of one document screen: a new one built from a
 * database review, and a consultation of one already stored. In a new revision F8 fills CRevisa
 * through REVISA_PRECIOS, the user ticks rows and edits NUEVO, and the save turns the ticked rows
 * into lines of CDetalle before running APLIQUE_REVISION_PRECIOS. In a consultation CDetalle is
 * edited directly, and muestre_estado decides how much of it may change. The F6 panel stands
 * apart: it writes prices of one item straight to PRECIOS_ARTICULO, in its own transaction. Both
 * modes share lista_, loaded by lea_lista, and the replication of the new prices once the revision
 * is confirmed.
 */
#include "sales/reviprecios.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/listas.h"
#include "platform/ui/ordenrejilla.h"
#include "platform/ui/statusline.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"
#include "shell/replicador.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QModelIndex>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

const QString kLista = QStringLiteral("RVPR_LISTA");
const QString kConfirma = QStringLiteral("RVPR_CONFIRMA");
const QString kFecIni = QStringLiteral("RVPR_FECINI");
const QString kFecFin = QStringLiteral("RVPR_FECFIN");
const QString kAccesoNoPermitido = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// The review rows as the grid shows them.
void campos_revisa(db::ClientDataSet *c)
{
    // One row per field, in grid order. The names are read back by text in otras_listas and
    // lineas_marcadas, so a renamed field must change there too. Only NUEVO and OK can be edited;
    // the other columns are results of the review.
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        bool editable;
    } campos[] = {{"ARTICULO", "Código", db::FieldType::Text, false},
                  {"DESCR", "Descripción", db::FieldType::Text, false},
                  {"FAMILIA", "Fam.", db::FieldType::Text, false},
                  {"GRUPO", "Grp", db::FieldType::Text, false},
                  {"SUBGRUPO", "Subg", db::FieldType::Text, false},
                  {"MARCA", "Fabr", db::FieldType::Text, false},
                  {"SUBMARCA", "Marca", db::FieldType::Text, false},
                  {"FIJO", "Precio Ant.", db::FieldType::Decimal, false},
                  {"UNIDAD", "Unidad", db::FieldType::Text, false},
                  {"COSTO", "Costo", db::FieldType::Decimal, false},
                  {"PORC", "Porc.", db::FieldType::Decimal, false},
                  {"SUGERIDO", "Precio sugerido", db::FieldType::Decimal, false},
                  {"DIFER", "Diferencia", db::FieldType::Decimal, false},
                  {"DIFPORC", "Dif%", db::FieldType::Decimal, false},
                  {"NUEVO", "Nuevo", db::FieldType::Decimal, true},
                  {"OK", "Cambiar", db::FieldType::Text, true}};
    for (const auto &f : campos) {
        // Text fields get a size of 60, and the decimals 0.
        db::Field &campo = c->addField(QString::fromLatin1(f.campo), f.tipo, f.tipo == db::FieldType::Text ? 60 : 0);
        campo.displayName = QString::fromUtf8(f.titulo);
        campo.readOnly = !f.editable;
    }
}

// The item in every list (REVISA_PRECIOS_ARTICULO).
void campos_otras(db::ClientDataSet *c)
{
    // LISTA is hidden because the user reads NOMLISTA, yet it must stay in the set: acepte_otras
    // takes from it the list code of each price it updates.
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        bool editable, visible;
    } campos[] = {{"NOMLISTA", "Lista", db::FieldType::Text, false, true},  {"COSTO", "Costo", db::FieldType::Decimal, false, true},
                  {"PORC", "%", db::FieldType::Decimal, false, true},        {"FIJO", "Pr.Actual", db::FieldType::Decimal, false, true},
                  {"SUGERIDO", "Sugerido", db::FieldType::Decimal, false, true}, {"DIFER", "Dif.", db::FieldType::Decimal, false, true},
                  {"NUEVO", "Nuevo pr.", db::FieldType::Decimal, true, true}, {"OK", "OK", db::FieldType::Text, true, true},
                  {"LISTA", "Código", db::FieldType::Integer, false, false},  {"DESCR", "Descripción", db::FieldType::Text, false, false},
                  {"UNIDAD", "Unidad", db::FieldType::Text, false, false},    {"GRUPO", "Grupo", db::FieldType::Text, false, false},
                  {"SUBGRUPO", "Subgrupo", db::FieldType::Text, false, false}, {"MARCA", "Marca", db::FieldType::Text, false, false}};
    for (const auto &f : campos) {
        db::Field &campo = c->addField(QString::fromLatin1(f.campo), f.tipo, f.tipo == db::FieldType::Text ? 60 : 0);
        campo.displayName = QString::fromUtf8(f.titulo);
        campo.readOnly = !f.editable;
        campo.visible = f.visible;
    }
}

// Every row of a review grid ticked or not.
void marque_filas(db::ClientDataSet *c, bool marcar)
{
    // This walks the data set's own cursor, so the current row is not where it was afterwards. A
    // caller that needs the cursor kept must save and restore it, as marque_todo does. The mark is
    // "S" or "N", the same "S" that lineas_marcadas and acepte_otras look for.
    for (int i = 0; i < c->recordCount(); ++i)
        if (c->setCurrentRow(i))
            c->setValue(QStringLiteral("OK"), marcar ? QStringLiteral("S") : QStringLiteral("N"));
    // The last row written may still be in edit, so it is posted here.
    c->post();
}

// "&Marcar todo" and "&Desmarcar todo" first in a grid's menu.
void menu_marcas(ui::DataGrid *rejilla, QAction *marcar, QAction *desmarcar)
{
    QMenu *m = rejilla->contextMenu();
    if (!m)
        return;
    // With an empty menu primera is null, and Qt's insertAction then appends, so the same three
    // inserts serve both cases. Each insert goes before primera, which leaves the order marcar,
    // desmarcar, separator, old entries.
    QAction *primera = m->actions().isEmpty() ? nullptr : m->actions().first();
    m->insertAction(primera, marcar);
    m->insertAction(primera, desmarcar);
    m->insertSeparator(primera);
}

// "Habilitar filtros" over a grid: its filter row shown or hidden.
QCheckBox *filtros_de(ui::DataGrid *rejilla, const char *nombre, QWidget *padre, QVBoxLayout *capa, int lugar)
{
    auto *filtros = new FilaFiltros(rejilla, nullptr, padre);
    filtros->setObjectName(QString::fromLatin1(nombre));
    auto *habilitar = new QCheckBox(QStringLiteral("Habilitar filtros"), padre);
    habilitar->setObjectName(QStringLiteral("CkFiltros"));
    habilitar->setFocusPolicy(Qt::NoFocus);
    // lugar is the index the check box takes, with the filter row right after it. Whatever stood
    // at lugar moves down two places, so passing the grid's own index puts both above the grid.
    capa->insertWidget(lugar, habilitar);
    capa->insertWidget(lugar + 1, filtros);
    // The box starts unticked and emits no toggled signal for that, so the filter row has to be
    // hidden here to agree with it.
    filtros->muestre(false);
    // The filter row is the context object of the connection, so the lambda is disconnected when
    // the row is destroyed and cannot reach a dead pointer.
    QObject::connect(habilitar, &QCheckBox::toggled, filtros, [filtros](bool si) { filtros->muestre(si); });
    return habilitar;
}

}  // namespace

Tfreviprecios::Tfreviprecios(QWidget *parent) : Tfreviprecios(Modo::Nuevo, parent) {}

Tfreviprecios::Tfreviprecios(Modo modo, QWidget *parent) : TPantallaDocumento(revision_precios::definicion(), modo, parent)
{
    // A new revision is of the list the opener named; a consultation's is the revision's own.
    if (!consulta())
        lista_ = fdmArt ? tome_texto(fdmArt->lista_consulta).toInt() : 0;
    // The header widgets come first and in both modes, because the header methods overridden here
    // write to DtDesde, DtHasta and CkConfirmado with no null test.
    cree_encabezado_revision();
    if (consulta())
        cree_consulta();
    else
        cree_revision();
    // Comes after the mode's own widgets are built. muestre_estado follows it in a consultation,
    // since it works out the state from the open document.
    termine_creacion();
    if (consulta())
        muestre_estado();
}

Tfreviprecios::~Tfreviprecios() = default;

// === the screen ====================================================================================

void Tfreviprecios::cree_encabezado_revision()
{
    // Boxes made here only display: they are read-only and take no focus, so tabbing passes them
    // by. lea_lista fills them.
    auto caja = [this](const char *nombre) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    EdLista = caja("EdLista");
    EdUtilidad = caja("EdUtilidad");
    EdMargen = caja("EdMargen");
    for (QLineEdit *e : {EdUtilidad, EdMargen})
        e->setMaximumWidth(80);
    CkIvaIncluido = new QCheckBox(QStringLiteral("Iva incluido:"), this);
    CkIvaIncluido->setObjectName(QStringLiteral("CkIvaIncluido"));
    // Disabled for good, because the tax setting belongs to the price list; lea_lista ticks it
    // when lipr_modif is "S".
    CkIvaIncluido->setEnabled(false);
    DtDesde = new ui::DateBox(db::Clock::today(), this);
    DtDesde->setObjectName(QStringLiteral("DtDesde"));
    DtHasta = new ui::DateBox(db::Clock::today(), this);
    DtHasta->setObjectName(QStringLiteral("DtHasta"));
    for (ui::DateBox *d : {DtDesde, DtHasta})
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    CkConfirmado = new QCheckBox(QStringLiteral("Confirmado"), this);
    CkConfirmado->setObjectName(QStringLiteral("CkConfirmado"));

    // Row 0 beside the family's prefix, number and date: the list; row 1, where a concept would stand,
    // the period verified and the confirmation.
    QGridLayout *cab = rejilla_encabezado();
    // The list's boxes share one container so that they take a single cell of the family's header
    // grid.
    auto *lista = new QWidget(this);
    {
        auto *l = new QHBoxLayout(lista);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        l->addWidget(EdLista, 1);
        l->addWidget(etiqueta(QStringLiteral("Utilidad:")));
        l->addWidget(EdUtilidad);
        l->addWidget(etiqueta(QStringLiteral("Margen:")));
        l->addWidget(EdMargen);
        l->addWidget(CkIvaIncluido);
    }
    cab->addWidget(etiqueta(QStringLiteral("Lista de precios:")), 0, 2);
    cab->addWidget(lista, 0, 3);
    auto *periodo = new QWidget(this);
    {
        auto *l = new QHBoxLayout(periodo);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        l->addWidget(DtDesde);
        l->addWidget(etiqueta(QStringLiteral("Hasta:")));
        l->addWidget(DtHasta);
        l->addStretch(1);
    }
    cab->addWidget(etiqueta(QStringLiteral("Verificar Desde:")), 1, 0);
    cab->addWidget(periodo, 1, 1);
    cab->addWidget(CkConfirmado, 1, 3);
    // The chain is set pair by pair: date, start of the period, end of the period, confirmation. A
    // widget added to the header has to be linked into it here.
    QWidget::setTabOrder(EdFecha, DtDesde);
    QWidget::setTabOrder(DtDesde, DtHasta);
    QWidget::setTabOrder(DtHasta, CkConfirmado);
}

// The review in the lines' place: its grid with the filter row, the all-lists panel under it, and the
// keys F8 and F6 before the family's F2 and Esc.
void Tfreviprecios::cree_revision()
{
    PnRevisa = new QWidget(this);
    PnRevisa->setObjectName(QStringLiteral("PnRevisa"));
    auto *capa = new QVBoxLayout(PnRevisa);
    capa->setContentsMargins(0, 0, 0, 0);

    CRevisa = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CRevisa"), this);
    CRevisa->setObjectName(QStringLiteral("CRevisa"));
    CRevisa->setProviderName(QStringLiteral("QRevisaPrecios"));
    // The three parameters are given by revise just before it opens the set. Their names there
    // must match the ones in this text.
    CRevisa->setCommandText(QStringLiteral("select * from REVISA_PRECIOS(:LISTA, :FECINI, :FECFIN)"));
    campos_revisa(CRevisa);
    DgRevisa = new ui::DataGrid(PnRevisa);
    DgRevisa->setObjectName(QStringLiteral("DgRevisa"));
    DgRevisa->setModel(CRevisa);
    // OK is drawn as a check box over a text field holding "S" or "N".
    DgRevisa->setCheckColumn(QStringLiteral("OK"));
    for (const char *c : {"FIJO", "COSTO", "SUGERIDO", "DIFER", "NUEVO"})
        DgRevisa->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,###.00"));
    DgRevisa->setExportName(QStringLiteral("RevisionPrecios"));
    DgRevisa->setPrintTitle(QStringLiteral("Revisión de precios"));
    DgRevisa->setStretchColumn(QStringLiteral("DESCR"));
    AcMarcar = new QAction(QStringLiteral("&Marcar todo"), this);
    AcDesmarcar = new QAction(QStringLiteral("&Desmarcar todo"), this);
    connect(AcMarcar, &QAction::triggered, this, [this] { marque_todo(true); });
    connect(AcDesmarcar, &QAction::triggered, this, [this] { marque_todo(false); });
    menu_marcas(DgRevisa, AcMarcar, AcDesmarcar);
    capa->addWidget(DgRevisa, 1);
    // The grid is already in the layout, so inserting at 0 puts the check box and the filter row
    // above it.
    filtros_de(DgRevisa, "FiltrosRevisa", PnRevisa, capa, 0);

    PnOtras = new QFrame(PnRevisa);
    PnOtras->setObjectName(QStringLiteral("PnOtras"));
    PnOtras->setFrameShape(QFrame::Box);
    auto *capaOtras = new QVBoxLayout(PnOtras);
    auto *filaArt = new QHBoxLayout;
    EdArticuloOtras = new QLineEdit(PnOtras);
    EdArticuloOtras->setObjectName(QStringLiteral("EdArticuloOtras"));
    EdUnidadOtras = new QLineEdit(PnOtras);
    EdUnidadOtras->setObjectName(QStringLiteral("EdUnidadOtras"));
    for (QLineEdit *e : {EdArticuloOtras, EdUnidadOtras}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    filaArt->addWidget(new QLabel(QStringLiteral("Artículo:"), PnOtras));
    filaArt->addWidget(EdArticuloOtras, 1);
    filaArt->addWidget(new QLabel(QStringLiteral("Unidad:"), PnOtras));
    filaArt->addWidget(EdUnidadOtras);
    capaOtras->addLayout(filaArt);
    COtras = new db::ClientDataSet(fdm->Velquor, QStringLiteral("COtras"), this);
    COtras->setObjectName(QStringLiteral("COtras"));
    COtras->setProviderName(QStringLiteral("QRevisaPreciosArticulo"));
    COtras->setCommandText(QStringLiteral("select * from REVISA_PRECIOS_ARTICULO(:ARTI, :FECHA, 0)"));
    campos_otras(COtras);
    DgOtras = new ui::DataGrid(PnOtras);
    DgOtras->setObjectName(QStringLiteral("DgOtras"));
    DgOtras->setModel(COtras);
    DgOtras->setCheckColumn(QStringLiteral("OK"));
    for (const char *c : {"COSTO", "FIJO", "SUGERIDO", "DIFER", "NUEVO"})
        DgOtras->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,###.00"));
    auto *marcar = new QAction(QStringLiteral("&Marcar todo"), this);
    auto *desmarcar = new QAction(QStringLiteral("&Desmarcar todo"), this);
    // Unlike the main grid's actions, these call marque_filas directly, without the cursor
    // handling of marque_todo.
    connect(marcar, &QAction::triggered, this, [this] { marque_filas(COtras, true); });
    connect(desmarcar, &QAction::triggered, this, [this] { marque_filas(COtras, false); });
    menu_marcas(DgOtras, marcar, desmarcar);
    capaOtras->addWidget(DgOtras, 1);
    auto *aviso = new QLabel(QStringLiteral("Los cambios realizados por esta opción no son parte del documento de revisión de precios."),
                             PnOtras);
    aviso->setObjectName(QStringLiteral("LbAvisoOtras"));
    capaOtras->addWidget(aviso);
    auto *botonesOtras = new QHBoxLayout;
    BtAceptarOtras = ui::keyButton(QStringLiteral("F2:Aceptar"), PnOtras, "BtAceptarOtras");
    BtCancelarOtras = ui::keyButton(QStringLiteral("Esc:Cancelar"), PnOtras, "BtCancelarOtras");
    connect(BtAceptarOtras, &QPushButton::clicked, this, [this] { acepte_otras(); });
    // The button goes through salida_propia, the same method that closes the panel without
    // writing. Prices typed in the panel stay unwritten and are dropped when otras_listas next
    // reopens COtras.
    connect(BtCancelarOtras, &QPushButton::clicked, this, [this] { salida_propia(); });
    botonesOtras->addStretch();
    botonesOtras->addWidget(BtAceptarOtras);
    botonesOtras->addWidget(BtCancelarOtras);
    capaOtras->addLayout(botonesOtras);
    // Hidden until F6. Its visibility is the panel's only state: otras_visible reads it to decide
    // whether F2 and the exit belong to the panel or to the whole document.
    PnOtras->hide();
    capa->addWidget(PnOtras, 1);
    ponga_panel_lineas(PnRevisa);

    BtRevisar = ui::keyButton(QStringLiteral("F8: Revisar"), this, "BtRevisar");
    BtRevisar->setToolTip(QStringLiteral("Hacer revisión"));
    BtOtras = ui::keyButton(QStringLiteral("F6:Otras listas"), this, "BtOtras");
    connect(BtRevisar, &QPushButton::clicked, this, [this] { revise(); });
    connect(BtOtras, &QPushButton::clicked, this, [this] { otras_listas(); });
    // Positions 0 and 1 put these two before the family's buttons, and the stretch at 2 pushes the
    // family's buttons to the right.
    fila_botones()->insertWidget(0, BtRevisar);
    fila_botones()->insertWidget(1, BtOtras);
    fila_botones()->insertStretch(2, 1);
    BtCancelar->setText(QStringLiteral("Esc: Cancelar"));
    // The revision's keys are its buttons: no item search, stock or third party here.
    LbTeclas->hide();
    // The review is empty until F8.
    CRevisa->createDataSet();
}

// The consultation: the grid's filter row, "F11:Rótulos" and "Replicar Inv."; no posting, crossings or
// notes.
void Tfreviprecios::cree_consulta()
{
    DgDetalle->setExportName(QStringLiteral("ConsultaRevisionPrecios"));
    // The index is worked out before filtros_de inserts anything, so the check box and filter row
    // land directly above DgDetalle.
    filtros_de(DgDetalle, "FiltrosLineas", this, capa_principal(), capa_principal()->indexOf(DgDetalle));
    BtRotulos = ui::keyButton(QStringLiteral("F11:Rótulos"), this, "BtRotulos");
    connect(BtRotulos, &QPushButton::clicked, this, [this] { rotulos(); });
    fila_botones()->insertWidget(0, BtRotulos);
    // The label print is another screen, found by its registered name. Without it the button stays
    // disabled, and rotulos makes the same test again before opening it.
    BtRotulos->setEnabled(RegistroPantallas::instancia().existe(QStringLiteral("Tfimprarticulo")));
    BtSalir->setText(QStringLiteral("Esc: Salir"));
    for (QPushButton *b : {BtCruces, BtNotas})
        b->hide();
}

// Loads the list's name and figures into the header and tells whether the list exists. Each call
// starts with lista_hallada_ false, so a missing list or a failed query leaves it so, and
// verifique_lineas then refuses the save. In those cases the boxes keep their earlier contents.
bool Tfreviprecios::lea_lista(int lista)
{
    lista_ = lista;
    lista_hallada_ = false;
    try {
        // The columns are read by position below: 1 is the margin and 2 the utility, the reverse
        // of their order on the screen. A null sucu_id comes back as 0.
        const db::Row r = fdm->Velquor.selectOne(
            QStringLiteral("select lipr_nom, lipr_margen, lipr_util, lipr_modif, coalesce(sucu_id, 0) from lista_precios "
                           "where lipr_cod = ?"),
            {lista});
        if (r.isEmpty())
            return false;
        EdLista->setText(r.text(0));
        EdLista->setCursorPosition(0);
        EdMargen->setText(db::formatDisplay(r.value(1), 2));
        EdUtilidad->setText(db::formatDisplay(r.value(2), 2));
        // The list's name and figures are read whole, however the header shares its width.
        for (QLineEdit *e : {EdLista, EdMargen, EdUtilidad})
            e->setMinimumWidth(ui::widthForText(e, e->text()));
        CkIvaIncluido->setChecked(r.text(3) == QLatin1String("S"));
        // Kept for replique_lineas, which passes it to the replication together with the list.
        sucursal_lista_ = r.value(4).toInt();
        lista_hallada_ = true;
        return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

// === the header ====================================================================================

void Tfreviprecios::nuevo_encabezado_propio()
{
    // Today is read once so that both ends of the period rest on the same day. On 10 March the
    // period offered is 9 to 10 March.
    const QDate hoy = db::Clock::today();
    // The list goes into the header record because muestre_encabezado_propio reads it back from
    // there, not from lista_.
    CEncabezado->setValue(kLista, lista_);
    CEncabezado->setValue(kConfirma, QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("RVPR_NUMOK"), QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("RVPR_APLICADA"), QStringLiteral("N"));   // the database keeps it
    CEncabezado->setValue(kFecIni, hoy.addDays(-1));
    CEncabezado->setValue(kFecFin, hoy);
}

void Tfreviprecios::muestre_encabezado_propio()
{
    // The header's list replaces lista_. In a consultation this is where lista_ first gets its
    // value, since the constructor sets it only for a new revision. An empty field reads as 0.
    lea_lista(CEncabezado->value(kLista).toInt());
    DtDesde->setDate(CEncabezado->value(kFecIni).toDate());
    DtHasta->setDate(CEncabezado->value(kFecFin).toDate());
    CkConfirmado->setChecked(CEncabezado->text(kConfirma) == QLatin1String("S"));
}

void Tfreviprecios::escriba_encabezado_propio()
{
    // A date still being typed is taken in first; otherwise date() could return the value from
    // before the typing.
    for (ui::DateBox *d : {DtDesde, DtHasta})
        d->commitTyped();
    CEncabezado->setValue(kFecIni, DtDesde->date());
    CEncabezado->setValue(kFecFin, DtHasta->date());
    const QString confirmado = CkConfirmado->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    // Written only on a difference, so an untouched confirmation causes no write to this field.
    if (CEncabezado->text(kConfirma) != confirmado)
        CEncabezado->setValue(kConfirma, confirmado);
}

// === the lines of the consultation ===================================================================

void Tfreviprecios::configure_campos()
{
    // The spellings RPVD_SUGERIDO and RVPR_PRNUEVO depart from the RVPD_ of the columns around
    // them. They are used like this throughout, so keep them when adding code.
    const struct {
        const char *campo, *titulo;
    } columnas[] = {{"ARTI_COD", "Articulo"},       {"RVPD_DESC", "Descripción"}, {"RVPD_UNIDAD", "Unidad"},
                    {"RVPD_PRVIEJO", "Pr.Anterior"}, {"RVPD_COSTO", "Costo"},      {"RVPD_PORC", "Porc"},
                    {"RPVD_SUGERIDO", "Sugerido"},   {"RVPR_PRNUEVO", "Nuevo precio"}};
    // Only the new prices change, and the item of a line added here.
    for (const auto &c : columnas) {
        const QString campo = QString::fromLatin1(c.campo);
        CDetalle->setDisplayName(campo, QString::fromUtf8(c.titulo));
        // ARTI_COD stays open for the whole column because the setting is per field, not per row.
        // The limit to added lines is kept by articulo_digitado.
        CDetalle->setFieldReadOnly(campo, campo != QLatin1String("RVPR_PRNUEVO") && campo != QLatin1String("ARTI_COD"));
    }
    for (const char *c : {"RVPR_ID", "RVPD_ITEM", "RVPR_ANULADO"})
        CDetalle->setFieldVisible(QString::fromLatin1(c), false);
}

void Tfreviprecios::configure_rejilla()
{
    for (const char *c : {"RVPD_PRVIEJO", "RVPD_COSTO", "RPVD_SUGERIDO", "RVPR_PRNUEVO"})
        DgDetalle->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,###.00"));
    // The cell check belongs to the consultation, where items are typed into DgDetalle. In a new
    // revision the review panel takes the lines' place.
    if (!consulta())
        return;
    // valor is passed by reference, so the check can replace the typed text with the tidied code
    // as well as accept or refuse it.
    DgDetalle->setCellCheck(QStringLiteral("ARTI_COD"), [this](ui::DataGrid &, const QModelIndex &indice, QVariant &valor) {
        return articulo_digitado(indice.row(), valor);
    });
}

// A line added in the consultation is numbered after the revision's last line, stored or added here (a
// row started and dropped takes no number).
void Tfreviprecios::nueva_linea(db::ClientDataSet &ds)
{
    if (!consulta())
        return;
    int item = 0;
    try {
        item = fdm->Velquor.selectValue(QStringLiteral("select max(RVPD_ITEM) from REVPRECIOS_DETALLE where RVPR_ID = ?"),
                                        {id_documento()})
                   .toInt();
    } catch (const std::exception &e) {
        // A failed query is reported and numbering goes on from the rows in memory alone.
        fdm->ENoManejada(e);
    }
    const int columna = ds.fieldIndex(QStringLiteral("RVPD_ITEM"));
    // The current row is the one being numbered, so it is left out of the maximum.
    for (int i = 0; i < ds.recordCount(); ++i)
        if (i != ds.currentRow())
            item = std::max(item, ds.rowValues(i).value(columna).toInt());
    // The family's counter holds the last number used, so it is set to the number this line
    // receives.
    contador_lineas() = item + 1;
    ds.setValue(columna, item + 1);
}

// Checks an item typed in the consultation and fills the rest of its line. It returns false for a
// stored line, an unknown item, an item without a price in this list, or a database error. The
// line's fields are written only after both lookups succeed, so a refused code leaves them as they
// were.
bool Tfreviprecios::articulo_digitado(int fila, QVariant &valor)
{
    // The item of a stored line stays.
    if (CDetalle->rowChange(fila) != db::DataSetError::Inserted && CDetalle->state() != db::ClientDataSet::Insert)
        return false;
    // Typing " ab12 " looks up "AB12", and that form is what goes back into the cell.
    const QString codigo = valor.toString().trimmed().toUpper();
    // An emptied cell is accepted without a lookup, and the line's other fields are left alone.
    if (codigo.isEmpty())
        return true;
    try {
        const db::Row a = fdm->Velquor.selectOne(QStringLiteral("select ARTI_DES, ARTI_UNIDAD from ARTICULO where ARTI_COD = ?"), {codigo});
        if (a.isEmpty()) {
            ui::dialogs().information(QStringLiteral("El artículo ") + codigo + QStringLiteral(" no existe."));
            return false;
        }
        // Its price in the list and what the review suggests for it.
        db::Row r;
        // The procedure answers for the item in several lists, and the loop keeps the row whose
        // LISTA is this revision's. The date is the header's RVPR_FECFIN, which DtHasta reaches
        // through escriba_encabezado_propio.
        for (const db::Row &f : fdm->Velquor.select(QStringLiteral("select * from REVISA_PRECIOS_ARTICULO(?, ?, 0)"),
                                                    {codigo, CEncabezado->value(kFecFin)}))
            if (f.value(QStringLiteral("LISTA")).toInt() == lista_)
                r = f;
        if (r.isEmpty()) {
            ui::dialogs().information(QStringLiteral("El artículo ") + codigo + QStringLiteral(" no tiene precio en la lista ") +
                                      EdLista->text() + QStringLiteral("."));
            return false;
        }
        valor = codigo;
        CDetalle->setValue(QStringLiteral("RVPD_DESC"), a.value(0));
        CDetalle->setValue(QStringLiteral("RVPD_UNIDAD"), a.value(1));
        CDetalle->setValue(QStringLiteral("RVPD_PRVIEJO"), r.value(QStringLiteral("FIJO")));
        CDetalle->setValue(QStringLiteral("RVPD_COSTO"), r.value(QStringLiteral("COSTO")));
        CDetalle->setValue(QStringLiteral("RVPD_PORC"), r.value(QStringLiteral("PORC")));
        CDetalle->setValue(QStringLiteral("RPVD_SUGERIDO"), r.value(QStringLiteral("SUGERIDO")));
        // The new price starts equal to the suggested one and is the figure the user may then
        // change.
        CDetalle->setValue(QStringLiteral("RVPR_PRNUEVO"), r.value(QStringLiteral("SUGERIDO")));
        return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

// An unconfirmed, not voided revision may change (its header boxes, new prices, new lines and, with the
// right to confirm, "Confirmado"); a confirmed or voided one only prints.
void Tfreviprecios::muestre_estado()
{
    // Read from the header record, not from the check box: ticking Confirmado must not lock the
    // screen before the save that confirms it.
    const bool confirmada = abierta() && CEncabezado->text(kConfirma) == QLatin1String("S");
    // Must come before the lines below, which ask editable() for each widget.
    habilite_edicion(abierta() && !confirmada && !anulada());
    // Lines are added by Down below the last one, never deleted here.
    NvDetalle->hide();
    EdFecha->setReadOnly(!editable());
    for (QWidget *w : {static_cast<QWidget *>(DtDesde), static_cast<QWidget *>(DtHasta)})
        w->setEnabled(editable());
    // Without the right to confirm, the rest of an open revision can still be edited while this
    // box stays disabled.
    CkConfirmado->setEnabled(editable() && revision_precios::acceso_revision());
    BtImprimir->setText(editable() ? QStringLiteral("F2: Grabar") : QStringLiteral("F2: Imprimir"));
    BtReplicar->setVisible(abierta());
}

bool Tfreviprecios::confirme_al_grabar() const { return editable() && CkConfirmado->isChecked(); }

// The save may have confirmed the revision, so the state is worked out again and a confirmed one
// locks at once.
void Tfreviprecios::documento_regrabado(bool) { muestre_estado(); }

// === keys ============================================================================================

bool Tfreviprecios::tecla_propia(int key)
{
    // True means the key has been dealt with. Returning it for these four keys swallows them
    // before the family can act; F2 and the others give false and go on to the family.
    if (consulta())
        // F2 and Esc only: "F11:Rótulos" and "Replicar Inv." work by click; no crossings or notes.
        return key == Qt::Key_F8 || key == Qt::Key_F9 || key == Qt::Key_F11 || key == Qt::Key_F12;
    switch (key) {
    case Qt::Key_F2:
        // F2 accepts the panel only while it is open. Otherwise false lets the family take F2 as
        // the save of the document.
        if (!otras_visible())
            return false;
        acepte_otras();
        return true;
    case Qt::Key_F6:
        otras_listas();
        return true;
    case Qt::Key_F8:
        revise();
        return true;
    case Qt::Key_F4:
    case Qt::Key_F9:
        // No search or item search from here.
        return true;
    default:
        return false;
    }
}

bool Tfreviprecios::atajo_propio(int key, Qt::KeyboardModifiers)
{
    // Keys act only without Shift, Ctrl or Alt.
    return key >= Qt::Key_F1 && key <= Qt::Key_F12;
}

// Closes the F6 panel if it is open and returns true, which uses up the exit. False means there
// was nothing to close and the exit concerns the screen itself.
bool Tfreviprecios::salida_propia()
{
    if (!otras_visible())
        return false;
    PnOtras->hide();
    DgRevisa->setFocus();
    return true;
}

// === the review ======================================================================================

bool Tfreviprecios::otras_visible() const { return PnOtras && PnOtras->isVisible(); }

// Runs the review again for the period on the screen. The set is closed and reopened, so ticks and
// prices entered since the last F8 are lost.
void Tfreviprecios::revise()
{
    if (consulta())
        return;
    for (ui::DateBox *d : {DtDesde, DtHasta})
        d->commitTyped();
    try {
        CRevisa->close();
        CRevisa->setParam(QStringLiteral("LISTA"), lista_);
        CRevisa->setParam(QStringLiteral("FECINI"), DtDesde->date());
        CRevisa->setParam(QStringLiteral("FECFIN"), DtHasta->date());
        CRevisa->open();
        // All rows are brought in now because the marking and the save loop over recordCount, and
        // would pass over rows not yet fetched.
        CRevisa->fetchAll();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    DgRevisa->setFocus();
    // The cursor goes to the new price of the first row, ready for typing. With no rows there is
    // no index to set.
    if (CRevisa->recordCount() > 0)
        DgRevisa->setCurrentIndex(CRevisa->index(0, CRevisa->columnOfField(QStringLiteral("NUEVO"))));
}

void Tfreviprecios::marque_todo(bool marcar)
{
    if (!CRevisa || !CRevisa->isActive())
        return;
    // An open cell editor is closed into the set before the walk moves the cursor away from its
    // row.
    DgRevisa->commitEditor();
    const int actual = CRevisa->currentRow();
    marque_filas(CRevisa, marcar);
    CRevisa->setCurrentRow(actual);
}

// Opens the panel with the current review row's item in the price lists. It needs a review row to
// start from, so before an F8 that found rows it does nothing.
void Tfreviprecios::otras_listas()
{
    if (consulta() || !CRevisa->isActive() || CRevisa->currentRow() < 0)
        return;
    // The end of the period is the date the prices are looked up for, so a date half typed must be
    // taken in first.
    DtHasta->commitTyped();
    const QString articulo = CRevisa->text(QStringLiteral("ARTICULO")).trimmed();
    if (articulo.isEmpty())
        return;
    try {
        COtras->close();
        COtras->setParam(QStringLiteral("ARTI"), articulo);
        COtras->setParam(QStringLiteral("FECHA"), DtHasta->date());
        COtras->open();
        COtras->fetchAll();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    EdArticuloOtras->setText(CRevisa->text(QStringLiteral("DESCR")));
    EdUnidadOtras->setText(CRevisa->text(QStringLiteral("UNIDAD")));
    PnOtras->show();
    DgOtras->setFocus();
}

// Writes the ticked prices of the panel and closes it. It returns false, with the panel still
// open, when the row in edit cannot be posted or the update fails, so the user can correct and
// press F2 again.
bool Tfreviprecios::acepte_otras()
{
    // The editor's text goes to the row and the row is posted before the loop, since rowValues is
    // what gets written.
    DgOtras->commitEditor();
    if (COtras->state() != db::ClientDataSet::Browse && !COtras->post())
        return false;
    const QString articulo = CRevisa->text(QStringLiteral("ARTICULO")).trimmed();
    int escritos = 0;
    try {
        // One transaction covers every ticked list, and the commit comes only after the loop. With
        // lists 1 and 3 ticked out of three, two updates run and escritos ends at 2.
        db::Transaction tr(fdm->Velquor);
        db::Statement s(tr, QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = ? where ARTI_COD = ? and LIPR_COD = ?"));
        const int ok = COtras->fieldIndex(QStringLiteral("OK"));
        const int nuevo = COtras->fieldIndex(QStringLiteral("NUEVO"));
        const int lista = COtras->fieldIndex(QStringLiteral("LISTA"));
        for (int i = 0; i < COtras->recordCount(); ++i) {
            const QVariantList fila = COtras->rowValues(i);
            if (db::variantToText(fila.value(ok)) != QLatin1String("S"))
                continue;
            s.bindAll({QVariant::fromValue(db::toDecimalOrZero(fila.value(nuevo))), articulo, fila.value(lista).toInt()});
            s.execute();
            // Counts updates executed, not rows changed; it serves only to skip the copy when
            // nothing was ticked.
            ++escritos;
        }
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // Copied to every company as the item's prices.
    if (escritos > 0 && revision_precios::replicacion_inmediata()) {
        // The copy comes after the commit, so it starts from prices already stored. If it fails,
        // the error is shown, the local prices stay written and the panel still closes.
        TReplicador rep(fdm->Velquor, fdm->ConReplica);
        try {
            TReplicador::muestre(rep.replique_maestro(u'P', articulo, replica::copia_precios_articulo(fdm->Velquor, articulo)));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    PnOtras->hide();
    DgRevisa->setFocus();
    return true;
}

// === the save's steps ================================================================================

bool Tfreviprecios::cierre_linea()
{
    // A price or tick still in edit in the review must be posted before lineas_marcadas reads the
    // rows. If the post fails, false is returned and the family's own step is not reached.
    if (!consulta() && CRevisa) {
        DgRevisa->commitEditor();
        if (CRevisa->isActive() && CRevisa->state() != db::ClientDataSet::Browse && !CRevisa->post())
            return false;
    }
    return TPantallaDocumento::cierre_linea();
}

// Three conditions in order: the list was found, the family's checks pass, and the user has the
// right where it is needed. Saving a consultation with Confirmado unticked asks for no right; a
// new revision always does, ticked or not.
bool Tfreviprecios::verifique_lineas()
{
    // Without its list a revision has nothing to revise: F2 does nothing.
    if (!lista_hallada_ || !TPantallaDocumento::verifique_lineas())
        return false;
    // Creating needs the right, and so does confirming.
    if ((consulta() && !CkConfirmado->isChecked()) || revision_precios::acceso_revision())
        return true;
    ui::dialogs().information(kAccesoNoPermitido);
    return false;
}

// Only a new revision builds its lines here. In a consultation CDetalle already holds them as the
// user edited them.
void Tfreviprecios::antes_de_escribir()
{
    TPantallaDocumento::antes_de_escribir();
    if (consulta())
        return;
    // The header is posted first, so the lines are inserted under a header record that is no
    // longer in edit.
    if (CEncabezado->state() != db::ClientDataSet::Browse)
        CEncabezado->post();
    lineas_marcadas();
}

void Tfreviprecios::lineas_marcadas()
{
    // The lines a failed save added go first: a save tried again adds the ticked rows once, numbered
    // after the lines the document had (a revision taken up again keeps its own).
    const int columnaItem = CDetalle->fieldIndex(QStringLiteral("RVPD_ITEM"));
    // A negative value means not yet taken. The counter is remembered on the first attempt only,
    // because later it already includes the lines that attempt added.
    if (lineas_previas_ < 0)
        lineas_previas_ = contador_lineas();
    // Goes from last to first, since removing a row shifts the ones after it.
    for (int i = CDetalle->recordCount() - 1; i >= 0; --i)
        if (CDetalle->rowValues(i).value(columnaItem).toInt() > lineas_previas_ && CDetalle->setCurrentRow(i))
            CDetalle->remove();
    // The counter goes back together with the removed lines, so the rows added again take the same
    // numbers without a gap.
    contador_lineas() = lineas_previas_;
    if (!CRevisa->isActive())
        return;
    for (int i = 0; i < CRevisa->recordCount(); ++i) {
        const QVariantList f = CRevisa->rowValues(i);
        // Reads a column of the review row f by name. It works on the copied values, so the
        // review's cursor does not move.
        auto v = [&](const char *c) { return f.value(CRevisa->fieldIndex(QString::fromLatin1(c))); };
        if (db::variantToText(v("OK")) != QLatin1String("S"))
            continue;
        // The family numbers the line and gives it the revision's id; the rest is the review's row.
        if (!inserte_linea())
            return;
        // The names differ between the two sets: FIJO, the price before the revision, becomes
        // RVPD_PRVIEJO, and NUEVO becomes RVPR_PRNUEVO.
        CDetalle->setValue(QStringLiteral("ARTI_COD"), v("ARTICULO"));
        CDetalle->setValue(QStringLiteral("RVPD_PRVIEJO"), v("FIJO"));
        CDetalle->setValue(QStringLiteral("RVPR_PRNUEVO"), v("NUEVO"));
        CDetalle->setValue(QStringLiteral("RVPD_DESC"), v("DESCR"));
        CDetalle->setValue(QStringLiteral("RVPD_UNIDAD"), v("UNIDAD"));
        CDetalle->setValue(QStringLiteral("RVPD_COSTO"), v("COSTO"));
        CDetalle->setValue(QStringLiteral("RVPD_PORC"), v("PORC"));
        CDetalle->setValue(QStringLiteral("RPVD_SUGERIDO"), v("SUGERIDO"));
        // Each line is posted before the next one is inserted.
        CDetalle->post();
    }
}

// Runs in the caller's transaction, so what the procedure changes is committed or undone with the
// rest of the save. It is called whether or not Confirmado is ticked. A database error leaves as
// an exception, and the returned text is always empty.
QString Tfreviprecios::verifique_en_escritura(db::Transaction &tr)
{
    db::Statement ap(tr, QStringLiteral("execute procedure APLIQUE_REVISION_PRECIOS ?"));
    ap.bindAll({encabezado().value(QStringLiteral("RVPR_ID")).toInt()});
    ap.execute();
    return {};
}

// The saved header decides, so an unconfirmed revision is stored without sending its prices out.
// The argument is not used.
void Tfreviprecios::copie(int)
{
    if (encabezado().text(kConfirma) == QLatin1String("S"))
        replique_lineas();
}

// === the copy to the other companies =================================================================

QList<revision_precios::Precio> Tfreviprecios::precios_lineas() const
{
    // Gathers item and new price from the lines in memory, in their order, for replique_lineas.
    QList<revision_precios::Precio> precios;
    const int articulo = CDetalle->fieldIndex(QStringLiteral("ARTI_COD"));
    const int nuevo = CDetalle->fieldIndex(QStringLiteral("RVPR_PRNUEVO"));
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const QVariantList fila = CDetalle->rowValues(i);
        const std::optional<db::Decimal> precio = db::toDecimal(fila.value(nuevo));
        // A line whose new price yields no decimal is left out, not sent as zero; three lines of
        // which one has none give two entries.
        if (precio)
            precios.append({db::variantToText(fila.value(articulo)).trimmed(), *precio});
    }
    return precios;
}

// Shared by copie after a save and by replique on request. Both stop here when immediate
// replication is off.
void Tfreviprecios::replique_lineas()
{
    if (!revision_precios::replicacion_inmediata())
        return;
    // The callback reports progress on the status line, testing fdm and the line itself each time
    // because either may be absent.
    const TReplicador::Resultado r = revision_precios::replique(lista_, sucursal_lista_, precios_lineas(), [](const QString &t) {
        if (fdm && fdm->statusLine())
            fdm->statusLine()->showText(t);
    });
    TReplicador::muestre(r);
}

// Asks for an open revision in consultation, without the confirmation test that copie makes.
void Tfreviprecios::replique()
{
    if (!consulta() || !abierta())
        return;
    replique_lineas();
}

void Tfreviprecios::rotulos()
{
    // The test for no lines also protects articulos.last() below, which Qt does not allow on an
    // empty list.
    if (!consulta() || !abierta() || !RegistroPantallas::instancia().existe(QStringLiteral("Tfimprarticulo")) || !fdmArt ||
        CDetalle->isEmpty())
        return;
    // The label print takes the revision's items in memory, one per line in their order, its id, and
    // the list revised: the labels carry that list's prices.
    const int columna = CDetalle->fieldIndex(QStringLiteral("ARTI_COD"));
    QStringList articulos;
    // Repeated items are kept, so an item on two lines appears twice in the list.
    for (int i = 0; i < CDetalle->recordCount(); ++i)
        articulos << db::variantToText(CDetalle->rowValues(i).value(columna)).trimmed();
    // The last line's item is left as the item searched for.
    fdm->articulo_buscado = articulos.last();
    fdmArt->articulos_rotulos = articulos;
    fdmArt->documento_rotulos = CEncabezado->text(QStringLiteral("RVPR_ID"));
    fdmArt->lista_rotulos = QString::number(lista_);
    // Like the fields above it, this is set before the label screen opens, because they are how
    // the request is handed over.
    fdmArt->rotulos_por_documento = true;
    abra_pantalla(QStringLiteral("Tfimprarticulo"), true);
}
