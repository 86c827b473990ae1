/*
 * Lists the documents made on one production order and lets the user open, annul or delete the
 * current one. The constructor takes the order id from the stock data module once; activar() then
 * runs the query on activation and puts the cursor back on the same document. Rows are read
 * through the grid's current index, mapped through the sort model to the dataset. Annulling goes
 * from anule(), directly or by way of the reason panel and continue_anulacion(), to
 * anula_documento(), which asks, writes in one transaction and reports what it did.
 */
#include "production/buscdocspro.h"

#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QModelIndex>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// What the reason of an annulment may hold: the audit row's reason column.
constexpr int kDocsLargoRazon = 250;

const QString kDocsTipo = QStringLiteral("TIPO");
const QString kDocsNomTipo = QStringLiteral("NOMTIPO");
const QString kDocsId = QStringLiteral("ID");
const QString kDocsPrefijo = QStringLiteral("PREFIJO");
const QString kDocsNumero = QStringLiteral("NUMERO");
const QString kDocsFecha = QStringLiteral("FECHA");
const QString kDocsAnulado = QStringLiteral("ANULADO");

// The table and column names are pasted into SQL text by anula_documento(), so they must stay
// constants and not become user input. A new kind also needs a case in docs_ranura(), or
// consulte() ignores its documents.
const produccion_documentos::Clase kDocsClases[] = {
    {20, "PRODUCCION_ENTRADA_ENC", "PRDE_ID", "PRDE_ANULADO", "PRDE_USUARIO", "Tfproduccionent"},
    {28, "PRODUCCION_SALIDA_ENC", "PRSA_ID", "PRSA_ANULADO", "PRSA_USUARIO", "Tfproduccionsal"},
    {29, "PRODUCCION_DEVOLUCION", "PRDD_ID", "PRDD_ANULADO", "PRDD_USUARIO", "Tfproducciondev"},
};

// The hand-off slot of a kind's stored document.
QString *docs_ranura(int tipo)
{
    // The address is returned, not the text, so consulte() can fill the slot and later empty the
    // same one. Null covers both a missing data module and an unknown type.
    if (!fdmInv)
        return nullptr;
    switch (tipo) {
    case 20:
        return &fdmInv->id_entrada_produccion;
    case 28:
        return &fdmInv->id_salida_produccion;
    case 29:
        return &fdmInv->id_devolucion_produccion;
    default:
        return nullptr;
    }
}

}  // namespace

namespace produccion_documentos {

const Clase *clase(int tipo)
{
    for (const Clase &c : kDocsClases)
        if (c.tipo == tipo)
            return &c;
    return nullptr;
}

}  // namespace produccion_documentos

Tfbuscdocspro::Tfbuscdocspro(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfbuscdocspro"));
    setWindowTitle(QStringLiteral("Documentos ordenes de producción"));
    resize(640, 400);
    // tome_id() empties the slot as it reads it, so the id is kept in orden_ for all later
    // queries. Without the data module orden_ stays 0.
    if (fdmInv)
        orden_ = tome_id(fdmInv->id_orden_produccion);

    CBusccomp = terceros_comun::conjunto_lectura(this, "CBusccomp", QStringLiteral("QBuscdocpr"));
    CBusccomp->setCommandText(QStringLiteral("select TIPO, NOMTIPO, ID, PREFIJO, NUMERO, FECHA, ANULADO "
                                             "from BUSQUEDA_DOCS_PRODUCCION(:ORDEN)"));
    CBusccomp->addField(kDocsTipo, db::FieldType::Integer).displayName = QStringLiteral("Tipo");
    CBusccomp->addField(kDocsNomTipo, db::FieldType::Text, 30).displayName = QStringLiteral("Tipo de documento");
    CBusccomp->addField(kDocsId, db::FieldType::Integer).displayName = QStringLiteral("Id");
    CBusccomp->addField(kDocsPrefijo, db::FieldType::Text, 4).displayName = QStringLiteral("Prefijo");
    CBusccomp->addField(kDocsNumero, db::FieldType::Text, 6).displayName = QStringLiteral("Número");
    CBusccomp->addField(kDocsFecha, db::FieldType::Date).displayName = QStringLiteral("Fecha");
    CBusccomp->addField(kDocsAnulado, db::FieldType::Text, 1).displayName = QStringLiteral("Anul.");
    // Hidden from the user but still in the dataset: type and id together identify the document,
    // and valor_fila() reads them by field name.
    CBusccomp->setFieldVisible(kDocsTipo, false);
    CBusccomp->setFieldVisible(kDocsId, false);

    cree_controles();
    if (fdm)
        GrDocumentos->setSearchTimeout(fdm->duracion_busquedas);
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfbuscdocspro::~Tfbuscdocspro() = default;

void Tfbuscdocspro::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(3);

    CbFiltros = terceros_comun::casilla(QStringLiteral("Habilitar filtros"), this, "CbFiltros");
    capa->addWidget(CbFiltros);

    // The grid sees the dataset through this sort model, so a grid row number is not a dataset row
    // number. valor_fila() and ubique() convert between them.
    OrdenDocumentos = new OrdenRejilla(this);
    OrdenDocumentos->setSourceModel(CBusccomp);
    GrDocumentos = terceros_comun::rejilla_lista(this, "GrDocumentos", OrdenDocumentos, QStringLiteral("BuscProduccion"),
                                               windowTitle());
    GrDocumentos->setAlternatingRowColors(true);
    GrDocumentos->setSelectionTextColours(Qt::white, Qt::yellow);
    GrDocumentos->setStretchColumn(kDocsNomTipo);
    GrDocumentos->setCheckColumn(kDocsAnulado);
    connect(GrDocumentos->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int columna) { OrdenDocumentos->ordenePorColumna(columna, false); });
    connect(GrDocumentos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { consulte(); });
    FiltrosDocumentos = new FilaFiltros(GrDocumentos, OrdenDocumentos, this);
    FiltrosDocumentos->setObjectName(QStringLiteral("FiltrosDocumentos"));
    capa->addWidget(FiltrosDocumentos);
    capa->addWidget(GrDocumentos, 1);

    // Why the document is annulled, asked when the company wants to know.
    PnRazon = new QGroupBox(this);
    PnRazon->setObjectName(QStringLiteral("PnRazon"));
    auto *capaRazon = new QHBoxLayout(PnRazon);
    auto *lbRazon = new QLabel(QStringLiteral("Indique la razon por la cual está anulando este documento :"), PnRazon);
    EdRazon = new QLineEdit(PnRazon);
    EdRazon->setObjectName(QStringLiteral("EdRazon"));
    EdRazon->setMaxLength(kDocsLargoRazon);
    lbRazon->setBuddy(EdRazon);
    BtContinuar = terceros_comun::boton(QStringLiteral("F5:&Continuar"), PnRazon, "BtContinuar");
    capaRazon->addWidget(lbRazon);
    capaRazon->addWidget(EdRazon, 1);
    capaRazon->addWidget(BtContinuar);
    PnRazon->hide();
    capa->addWidget(PnRazon);

    auto *teclas = new QHBoxLayout;
    BtConsultar = terceros_comun::boton(QStringLiteral("F4: Consultar"), this, "BtConsultar");
    BtAnular = terceros_comun::boton(QStringLiteral("F3: &Anular"), this, "BtAnular");
    BtSalir = terceros_comun::boton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    teclas->addStretch();
    for (QPushButton *b : {BtConsultar, BtAnular, BtSalir})
        teclas->addWidget(b);
    capa->addLayout(teclas);

    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosDocumentos->muestre(si); });
    connect(BtConsultar, &QPushButton::clicked, this, [this] { consulte(); });
    connect(BtAnular, &QPushButton::clicked, this, [this] { anule(); });
    connect(BtContinuar, &QPushButton::clicked, this, [this] { continue_anulacion(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
}

// --- the list ------------------------------------------------------------------------------------

void Tfbuscdocspro::activar()
{
    if (!isVisible())
        return;
    // Read before close(): once the dataset is closed valor_fila() returns nothing, and the place
    // in the list would be lost.
    const int tipo = tipo_actual();
    const qint64 id = id_actual();
    CBusccomp->close();
    CBusccomp->clearParams();
    CBusccomp->setParam(QStringLiteral("ORDEN"), orden_);
    CBusccomp->open();
    if (FiltrosDocumentos->isVisible())
        FiltrosDocumentos->reconstruya();
    // On the first opening there is no earlier document, so ubique() gets id 0 and the first row
    // becomes current. The same happens when the document is gone from the list. The index uses
    // the first visible column, since the dataset's column 0 is the hidden TIPO.
    if (!ubique(tipo, id) && OrdenDocumentos->rowCount() > 0)
        GrDocumentos->setCurrentIndex(OrdenDocumentos->index(0, GrDocumentos->visibleColumns().value(0, 0)));
    // The list is what the keys work on (the arrows, F4), unless a reason is being typed.
    if (!panel_razon_visible())
        GrDocumentos->setFocus();
}

QVariant Tfbuscdocspro::valor_fila(const QString &columna) const
{
    const QModelIndex actual = GrDocumentos->currentIndex();
    // A closed dataset or an unknown column gives -1. With that, or without a current row, the
    // result is an empty QVariant, which callers turn into 0 or an empty string.
    const int indice = CBusccomp->isActive() ? CBusccomp->fieldIndex(columna) : -1;
    if (!actual.isValid() || indice < 0)
        return {};
    const int fuente = OrdenDocumentos->mapToSource(actual).row();
    return fuente < 0 ? QVariant() : CBusccomp->rowValues(fuente).value(indice);
}

int Tfbuscdocspro::tipo_actual() const { return valor_fila(kDocsTipo).toInt(); }

qint64 Tfbuscdocspro::id_actual() const { return valor_fila(kDocsId).toLongLong(); }

bool Tfbuscdocspro::ubique(int tipo, qint64 id)
{
    // Type and id are searched together because the ids come from three tables: an entry and an
    // exit may both have id 7, told apart by 20 and 28.
    if (id <= 0 || !CBusccomp->isActive() || !CBusccomp->locate({kDocsTipo, kDocsId}, {tipo, id}))
        return false;
    // A row found in the dataset may have no counterpart in the model the grid shows;
    // mapFromSource() then gives an invalid index and the result is false.
    const QModelIndex destino = OrdenDocumentos->mapFromSource(CBusccomp->index(CBusccomp->currentRow(), 0));
    if (!destino.isValid())
        return false;
    GrDocumentos->setCurrentIndex(OrdenDocumentos->index(destino.row(), GrDocumentos->visibleColumns().value(0, 0)));
    GrDocumentos->scrollTo(GrDocumentos->currentIndex());
    return true;
}

// isHidden() reads the panel's own state. isVisible() would also be false while the whole screen
// is hidden, even with a reason being asked.
bool Tfbuscdocspro::panel_razon_visible() const { return !PnRazon->isHidden(); }

void Tfbuscdocspro::muestre_razon(bool visible)
{
    PnRazon->setVisible(visible);
    if (visible)
        EdRazon->setFocus();
    else
        GrDocumentos->setFocus();
}

// --- consulting ----------------------------------------------------------------------------------

// The document's own screen, read-only: it takes the order, its slot and the flag while it is made.
void Tfbuscdocspro::consulte()
{
    const int tipo = tipo_actual();
    const qint64 id = id_actual();
    const produccion_documentos::Clase *c = produccion_documentos::clase(tipo);
    QString *ranura = docs_ranura(tipo);
    if (id <= 0 || !c || !ranura || !fdmInv)
        return;
    const QString pantalla = QString::fromLatin1(c->pantalla);
    // Checked before anything is handed over, so an unregistered screen leaves the flag and the
    // slots untouched.
    if (!RegistroPantallas::instancia().existe(pantalla))
        return;
    // The flag is up only around abra_pantalla(), because the screen reads it while it is made.
    // Left up, it could make the next production screen read-only too.
    fdmInv->consulta_produccion = true;
    fdmInv->id_orden_produccion = QString::number(orden_);
    *ranura = QString::number(id);
    QWidget *abierta = abra_pantalla(pantalla);
    fdmInv->consulta_produccion = false;
    // A screen that did not open leaves no hand-off behind for the next one.
    if (!abierta) {
        fdmInv->id_orden_produccion.clear();
        ranura->clear();
    }
}

// --- annulling -----------------------------------------------------------------------------------

void Tfbuscdocspro::anule()
{
    if (fdm && !fdm->valide_acceso(QStringLiteral("INVENTARIO"), 52)) {
        ui::dialogs().information(kAccesoNoPermitido);
        leave();
        return;
    }
    // Nothing to annul, or an annulled document a user who may not delete it points at: no reason is
    // asked for what would do nothing.
    if (id_actual() <= 0 || !produccion_documentos::clase(tipo_actual()))
        return;
    // Only "N" counts as live; any other value, empty included, is treated as annulled, and the
    // action is then a deletion, open to administrators alone. anula_documento() repeats the test
    // because it is public and can be called by itself.
    if (valor_fila(kDocsAnulado).toString() != QLatin1String("N") && !(fdm && fdm->usuario_administrador))
        return;
    const bool razones = fdm && fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                                   QStringLiteral("ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS")) ==
                                    QLatin1String("SI");
    if (!razones) {
        if (anula_documento() != Operacion::Ninguna)
            activar();
        return;
    }
    EdRazon->clear();
    muestre_razon(true);
}

void Tfbuscdocspro::continue_anulacion()
{
    if (!panel_razon_visible())
        return;
    // Blanks alone count as no reason. The panel then closes, and the user has to start over with
    // the annul button.
    const QString razon = EdRazon->text().trimmed();
    if (razon.isEmpty()) {
        ui::dialogs().information(
            QStringLiteral("Debera ingresar una razon por la cual esta anulando/eliminando el documento. Intentelo de nuevo."));
        muestre_razon(false);
        return;
    }
    // The panel is still open during activar(), which therefore leaves the focus alone;
    // muestre_razon(false) moves it to the grid afterwards.
    if (anula_documento(razon) != Operacion::Ninguna)
        activar();
    EdRazon->clear();
    muestre_razon(false);
}

Tfbuscdocspro::Operacion Tfbuscdocspro::anula_documento(const QString &razon)
{
    const int tipo = tipo_actual();
    const qint64 id = id_actual();
    const produccion_documentos::Clase *c = produccion_documentos::clase(tipo);
    if (id <= 0 || !c || !fdm)
        return Operacion::Ninguna;
    const bool borrar = valor_fila(kDocsAnulado).toString() != QLatin1String("N");
    if (borrar && !fdm->usuario_administrador)
        return Operacion::Ninguna;
    // Kind, a space, then prefix and number run together: "Entrada", "PR" and "15" give "Entrada
    // PR15". Trimming keeps padding blanks out of the question.
    const QString documento = valor_fila(kDocsNomTipo).toString().trimmed() + u' ' +
                              valor_fila(kDocsPrefijo).toString().trimmed() + valor_fila(kDocsNumero).toString().trimmed();
    const QString pregunta = borrar ? QStringLiteral("Esta seguro de eliminar completamente el documento ")
                                    : QStringLiteral("Esta seguro de anular el documento ");
    // Deleting for good starts on "No": an Enter pressed by habit leaves the document in place.
    if (ui::dialogs().question(pregunta + documento + u'?', {}, ui::Answer::Yes | ui::Answer::No,
                               borrar ? ui::Answer::No : ui::Answer::Yes) != ui::Answer::Yes)
        return Operacion::Ninguna;

    // Names cannot be bound as parameters, so they go into the SQL by arg(), while the values are
    // bound to the question marks.
    const QString tabla = QString::fromLatin1(c->tabla);
    const QString columnaId = QString::fromLatin1(c->id);
    const QString columnaAnulado = QString::fromLatin1(c->anulado);
    try {
        db::Transaction tr(fdm->Velquor);
        // Only the document in the state the list showed: one annulled or deleted meanwhile by another
        // user is left alone (the list read again shows it).
        db::Statement cambio(tr, borrar ? QStringLiteral("delete from %1 where %2 = ? and %3 <> 'N'").arg(tabla, columnaId, columnaAnulado)
                                        : QStringLiteral("update %1 set %3 = 'S', %4 = ? where %2 = ? and %3 = 'N'")
                                              .arg(tabla, columnaId, columnaAnulado, QString::fromLatin1(c->usuario)));
        // The values follow the order of the question marks: the delete has just the id, while the
        // update has the user in its set clause before the id in its where clause.
        if (borrar)
            cambio.bindAll({id});
        else
            cambio.bindAll({fdm->usuario_actual, id});
        cambio.execute();
        // Zero rows means the state test in the where clause failed, for example because someone
        // else annulled the document after the list was read. The transaction is undone and the
        // list reloaded here, since the callers skip their own reload on Ninguna.
        if (cambio.affectedRows() != 1) {
            tr.rollback();
            activar();
            return Operacion::Ninguna;
        }
        // The reason fills the audit row the kind's trigger wrote in this transaction.
        if (!razon.isEmpty()) {
            db::Statement motivo(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA ?, ?, ?, ?, ?"));
            // The first two values name the document, and the letter tells a deletion, D, from an
            // annulment, A. The last parameter is passed as null.
            motivo.bindAll({tipo, id, borrar ? QStringLiteral("D") : QStringLiteral("A"), razon, QVariant()});
            motivo.execute();
        }
        // Change and reason are committed together. If recording the reason throws, this line is
        // not reached, and the document change is not committed either.
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return Operacion::Ninguna;
    }
    // Set only after the commit, so ultima_ keeps its former value through refusals, cancelled
    // questions and errors.
    ultima_ = borrar ? Operacion::Borrada : Operacion::Anulada;
    return ultima_;
}

// --- keys ----------------------------------------------------------------------------------------

// Only F4 is a key here; annulling and continuing are their buttons' (and Esc the screen base's).
bool Tfbuscdocspro::functionKey(int key)
{
    if (key == Qt::Key_F4) {
        consulte();
        return true;
    }
    return false;
}
