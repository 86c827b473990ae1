/*
 * Creates items one after another: it proposes or checks a code, saves the card, sends the item to
 * the other companies and clears the card for the next one. A new row starts in nueva_fila, and
 * every save goes through grabe_articulo, which leaves the written code in ultimo_codigo_ for the
 * sub-screens, the replication and the supplier panel. Sub-screens need a saved item, so opening
 * one saves the card first, and activar reloads the item in edit on the way back. Sub-screens the
 * configuration obliges must be visited before grabe finishes an item.
 */
#include "items/nuevoarti.h"

#include "items/codificacion.h"
#include "platform/db/clock.h"
#include "platform/db/decimal.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <algorithm>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

const QString kNaInventario = QStringLiteral("INVENTARIO");
const QString kNaArticulos = QStringLiteral("ARTICULOS");
const QString kNaAlfanumerico =
    QStringLiteral("No se puede usar la opción de codificación automática por usar códigos alfanuméricos");

using codificacion::numero_final;
using codificacion::por_clasificacion;

}  // namespace

// Both hooks are shared by every instance and may stay empty. Without nombre_proveedor the name is
// read from the database. Without elija_proveedor the search button is disabled, which is decided
// when the panel is built, so that hook must be set before the screen is created.
std::function<QString(const QString &nit)> TFNuevoarti::nombre_proveedor;
std::function<QString()> TFNuevoarti::elija_proveedor;

TFNuevoarti::TFNuevoarti(QWidget *parent)
    : FichaMaestraArticulo(QStringLiteral("TFNuevoarti"), QStringLiteral("Nuevo artículo "), parent)
{
    // The scheme rules the whole numbering. SI numbers the entire catalogue and proposes a code as
    // soon as a row starts, while MARCA, GRUPO-MARCA, FAMILIA, GRUPO and SUBGRUPO wait until their
    // lists are chosen.
    esquema_ = fdm->configuracion(kNaInventario, kNaArticulos, QStringLiteral("CODIFICAR CON NUMERACION CONSECUTIVA")).trimmed();
    const QString ancho =
        fdm->configuracion(kNaInventario, kNaArticulos, QStringLiteral("NUMERO DE CARACTERES DEL CODIGO CONSECUTIVO AUTOMATICO")).trimmed();
    bool ok = false;
    // A text that is no number leaves ancho_ at 0 and ok false. Both are tested near the end of
    // the constructor, and just for the classification schemes, because SI works with its own
    // fixed width of 6.
    ancho_ = ancho.toInt(&ok);
    auto si = [](const char *clave) {
        return fdm->configuracion(kNaInventario, kNaArticulos, QString::fromUtf8(clave)) == QLatin1String("SI");
    };
    obliga_unidades_ = si("OBLIGAR UNIDADES ALTERNATIVAS AL GRABAR NUEVO ARTICULO");
    obliga_barras_ = si("OBLIGAR CODIGOS DE BARRAS AL GRABAR NUEVO ARTICULO");
    obliga_precios_ = si("OBLIGAR PRECIOS AL GRABAR NUEVO ARTICULO");

    QGridLayout *rejilla = nullptr;
    QHBoxLayout *botones = nullptr;
    cree_controles(rejilla, botones);
    BtGrabar = boton(QStringLiteral("F2: Grabar"), "BtGrabar");
    BtCancelar = boton(QStringLiteral("ESC:Cancelar"), "BtCancelar");
    BtUnidades = boton_pantalla(QStringLiteral("F6:Unidades"), "BtUnidades", QStringLiteral("Tfunidadarticulo"));
    BtBarras = boton_pantalla(QStringLiteral("F7: Cód. barras"), "BtBarras", QStringLiteral("Tfcodigosbarrart"));
    BtPrecios = boton_pantalla(QStringLiteral("F9: Precios"), "BtPrecios", QStringLiteral("Tfpreciosart"));
    BtAdicionales = boton_pantalla(QStringLiteral("F3:Adicionales"), "BtAdicionales", QStringLiteral("Tfdatosadicart"));
    BtContabilidad = boton_pantalla(QStringLiteral("F11:Contabilidad"), "BtContabilidad", QStringLiteral("Tfcontabilart"));
    BtEnsamble = boton_pantalla(QStringLiteral("F12:Ensamble"), "BtEnsamble", QStringLiteral("Tfarticulosprod"));
    BtEquivalencia = boton_pantalla(QStringLiteral("F5:Equivalencia"), "BtEquivalencia", QStringLiteral("Tfequivaleart"));
    auto *filas = new QGridLayout;
    filas->setHorizontalSpacing(4);
    filas->setVerticalSpacing(4);
    const QList<QPushButton *> primera{BtGrabar, BtUnidades, BtBarras, BtPrecios, BtAdicionales};
    const QList<QPushButton *> segunda{BtContabilidad, BtEnsamble, BtEquivalencia, BtCancelar};
    for (int i = 0; i < primera.size(); ++i)
        filas->addWidget(primera[i], 0, i);
    for (int i = 0; i < segunda.size(); ++i)
        filas->addWidget(segunda[i], 1, i);
    botones->addLayout(filas);
    habilite_botones();
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    // The buttons pass through functionKey instead of opening the sub-screens themselves, so a
    // click records the visit that grabe looks for exactly as the key does.
    connect(BtUnidades, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F6); });
    connect(BtBarras, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F7); });
    connect(BtPrecios, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F9); });
    connect(BtAdicionales, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F3); });
    connect(BtContabilidad, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F11); });
    connect(BtEnsamble, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F12); });
    connect(BtEquivalencia, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F5); });
    // This signal comes with Enter and again when the box loses the focus. revise_codigo remembers
    // the last code it checked, so the second signal costs no query and repeats no message.
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { revise_codigo(); });
    cree_panel_proveedor();

    // The defaults must be in place before nueva_fila appends the first row further down. They are
    // then applied again for each item created without closing the screen.
    TArticulo->onNewRecord = [](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("ARTI_DESVAR"), QStringLiteral("N"));
        ds.setValue(QStringLiteral("ARTI_FECHA"), db::Clock::today());
        ds.setValue(QStringLiteral("ESAR_COD"), QStringLiteral("A"));
        ds.setValue(QStringLiteral("ARTI_EXIST"), QStringLiteral("B"));
        ds.setValue(QStringLiteral("TAIV_COD"), 0);
        for (const char *c : {"ARTI_CONSUMO", "ARTI_VALORBONO", "ARTI_MAX", "ARTI_MIN", "ARTI_PRECIO"})
            ds.setValue(QString::fromLatin1(c), QVariant::fromValue(db::Decimal()));
        ds.setValue(QStringLiteral("ARTI_DIAS"), 0);
        ds.setValue(QStringLiteral("ARTI_TIPO"), QStringLiteral("A"));
        ds.setValue(QStringLiteral("ARTI_ENSAMBLE"), QStringLiteral("N"));
        ds.setValue(QStringLiteral("ARTI_USUARIO"), fdm->usuario_actual);
    };

    // Wider when its lists need it to show a code and a name whole.
    setFixedSize(std::max(820, minimumSizeHint().width()), 440);
    cargue_listas();
    TArticulo->setParam(QStringLiteral("COD"), QStringLiteral("0"));
    TArticulo->open();
    // Widths from 1 to 15 are accepted, so 0, 16 or a text such as abc stop the screen when the
    // scheme numbers by classification.
    if (por_clasificacion(esquema_) && (!ok || ancho_ < 1 || ancho_ > 15)) {
        // The running number has no width: the card cannot propose codes and does not open.
        fdm->ENoManejada(QStringLiteral("\"%1\" no es un número entero válido").arg(ancho));
        // The screen cannot leave while it is still being constructed, so the exit waits for the
        // event loop and the rest of the constructor runs meanwhile. The base leave is named
        // explicitly to go past this class's own, which deals with the panels first.
        QTimer::singleShot(0, this, [this] { ui::ScreenBase::leave(); });
    }
    nueva_fila();
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

TFNuevoarti::~TFNuevoarti() = default;

// Builds the supplier panel as a hidden child laid over the card, outside its layout, which is why
// inicie_proveedor has to place it by hand. The dataset for the supplier row is prepared here but
// stays closed until an item has been saved.
void TFNuevoarti::cree_panel_proveedor()
{
    PnProveedor = new QFrame(this);
    PnProveedor->setObjectName(QStringLiteral("PnProveedor"));
    PnProveedor->setFrameShape(QFrame::Box);
    PnProveedor->setAutoFillBackground(true);
    auto *g = new QGridLayout(PnProveedor);
    EdNit = new QLineEdit(PnProveedor);
    EdNit->setObjectName(QStringLiteral("EdNit"));
    EdNit->setMaxLength(20);
    BtBuscarProveedor = new QPushButton(QStringLiteral("..."), PnProveedor);
    BtBuscarProveedor->setObjectName(QStringLiteral("BtBuscarProveedor"));
    // A click on a button that takes no focus leaves the cursor in EdNit, so editingFinished does
    // not fire and look up a half-typed NIT just before the search opens.
    BtBuscarProveedor->setFocusPolicy(Qt::NoFocus);
    BtBuscarProveedor->setAutoDefault(false);
    BtBuscarProveedor->setFixedWidth(26);
    EdNombreProveedor = new QLineEdit(PnProveedor);
    EdNombreProveedor->setObjectName(QStringLiteral("EdNombreProveedor"));
    EdNombreProveedor->setReadOnly(true);
    EdNombreProveedor->setFocusPolicy(Qt::NoFocus);
    EdRefProveedor = new QLineEdit(PnProveedor);
    EdRefProveedor->setObjectName(QStringLiteral("EdRefProveedor"));
    EdRefProveedor->setMaxLength(15);
    EdCosto = new QLineEdit(PnProveedor);
    EdCosto->setObjectName(QStringLiteral("EdCosto"));
    BtGrabarProveedor = new QPushButton(QStringLiteral("Grabar"), PnProveedor);
    BtGrabarProveedor->setObjectName(QStringLiteral("BtGrabarProveedor"));
    BtGrabarProveedor->setAutoDefault(false);
    auto *lbNit = new QLabel(QStringLiteral("Proveedor:"), PnProveedor);
    lbNit->setBuddy(EdNit);
    g->addWidget(lbNit, 0, 0);
    g->addWidget(EdNit, 0, 1);
    g->addWidget(BtBuscarProveedor, 0, 2);
    g->addWidget(EdNombreProveedor, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Ref. prov."), PnProveedor), 1, 0);
    g->addWidget(EdRefProveedor, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Costo :"), PnProveedor), 2, 0);
    g->addWidget(EdCosto, 2, 1, 1, 2);
    g->addWidget(BtGrabarProveedor, 2, 3, Qt::AlignRight);
    g->setColumnMinimumWidth(3, 260);
    PnProveedor->hide();
    BtBuscarProveedor->setEnabled(bool(elija_proveedor));
    connect(EdNit, &QLineEdit::editingFinished, this, [this] { muestre_nombre_proveedor(); });
    connect(BtBuscarProveedor, &QPushButton::clicked, this, [this] {
        if (!elija_proveedor)
            return;
        if (fdm)
            fdm->modo_consulta = false;
        // An empty answer means nothing was picked and keeps the NIT already typed. Setting the
        // text from code does not emit editingFinished, so the name is refreshed explicitly
        // afterwards.
        const QString nit = elija_proveedor();
        if (!nit.isEmpty())
            EdNit->setText(nit);
        muestre_nombre_proveedor();
        EdNit->setFocus();
    });
    connect(BtGrabarProveedor, &QPushButton::clicked, this, [this] { grabe_proveedor(); });

    TProveedor = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TProveedor"), this);
    TProveedor->setObjectName(QStringLiteral("TProveedor"));
    TProveedor->setProviderName(QStringLiteral("TProveedor"));
    TProveedor->setCommandText(QStringLiteral("SELECT * FROM PROVEEDOR_ARTICULO WHERE ARTI_COD = :ARTI"));
    TProveedor->setUpdateTable(QStringLiteral("PROVEEDOR_ARTICULO"));
    TProveedor->setKeyFields({QStringLiteral("TERC_NIT"), QStringLiteral("ARTI_COD")});
}

// --- new rows and proposed codes -------------------------------------------------------------------

void TFNuevoarti::nueva_fila()
{
    // The visits belong to one item, so they start over here. The row in progress is cancelled
    // before the pending changes are dropped, and the new row is appended last, so nothing of the
    // previous item reaches the next save.
    visito_unidades_ = visito_barras_ = visito_precios_ = false;
    if (TArticulo->state() == db::ClientDataSet::Edit || TArticulo->state() == db::ClientDataSet::Insert)
        TArticulo->cancel();
    TArticulo->cancelUpdates();
    TArticulo->append();
    muestre();
    // The box was locked when the last item was saved and may carry the digits-only validator.
    // Both are undone before a code is proposed, because revise_codigo skips a read-only box.
    EdCodigo->setReadOnly(false);
    EdCodigo->setValidator(nullptr);
    EdCodigo->clear();
    codigo_revisado_.clear();
    if (esquema_ == QLatin1String("SI"))
        ponga_codigo(proponga(esquema_, ancho_, {}, {}, {}, {}));
    EdCodigo->setFocus();
}

// Works out the next code without touching the card. The SI scheme is solved here over the whole
// catalogue, and the others are handed to codificacion::proponga with the classification codes.
// The alfanumerico flag tells ponga_codigo that the highest code could not be continued as a
// number.
TFNuevoarti::Propuesta TFNuevoarti::proponga(const QString &esquema, int ancho, const QString &familia, const QString &grupo,
                                             const QString &subgrupo, const QString &marca) const
{
    Propuesta p;
    // The highest code of the compared items: the longest first, then the last in text order, so
    // that a shorter code typed by hand does not pass for the highest of a numbering.
    auto mayor = [](const QString &donde, const QVariantList &valores) {
        // Codes that begin with a point stay out of the numbering. Among 99, 000120 and 000087 the
        // query returns 000120: length discards 99, and text order then decides between the two of
        // six characters.
        const db::Row r = fdm->Velquor.selectOne(
            QStringLiteral("select first 1 ARTI_COD from ARTICULO where %1left(ARTI_COD, 1) <> '.' "
                           "order by char_length(ARTI_COD) desc, ARTI_COD desc")
                .arg(donde),
            valores);
        return r.isEmpty() ? QString() : r.text(0);
    };
    // Tests at most 1000 codes, with one query each. If all of them are taken, the next number is
    // returned untested, and the lookup in revise_codigo catches it when ponga_codigo puts it in
    // the box.
    auto libre = [this](const QString &prefijo, qint64 numero, int ancho_numero) {
        QString codigo = prefijo + Tfdm::complete_numero_n(QString::number(numero), ancho_numero);
        // A code taken (by an item whose code only looks like the numbering's) moves on to the next free one.
        for (int i = 0; i < 1000 && !codigo_libre(codigo); ++i)
            codigo = prefijo + Tfdm::complete_numero_n(QString::number(++numero), ancho_numero);
        return codigo;
    };

    if (esquema == QLatin1String("SI")) {
        const QString alto = mayor(QString(), {});
        if (alto.isEmpty()) {
            p.codigo = libre(QString(), 1, 6);
            return p;
        }
        qint64 n = 0;
        // A highest code that does not read as a number from end to end gives nothing to add one
        // to. The flag is raised and a code built from 0 is offered as a starting point.
        if (!numero_final(alto, alto.size(), n)) {
            p.alfanumerico = true;
            p.codigo = Tfdm::complete_numero(QStringLiteral("0"));
            return p;
        }
        // With 000120 as the highest code n is 120, so the search for a free code starts at 121
        // with a width of 6.
        p.codigo = libre(QString(), n + 1, 6);
        return p;
    }
    // The database access is passed in as a function that returns the first column of the first
    // row, or a null value when there is no row, so the numbering rules need no connection of
    // their own.
    const codificacion::Propuesta c = codificacion::proponga(
        [](const QString &sql, const QVariantList &valores) {
            const db::Row r = fdm->Velquor.selectOne(sql, valores);
            return r.isEmpty() ? QVariant() : r.value(0);
        },
        esquema, ancho, familia, grupo, subgrupo, marca, true);
    p.codigo = c.codigo;
    p.alfanumerico = c.alfanumerico;
    return p;
}

// Reacts to a single list for each scheme and reads the others as they stand at that moment. Under
// GRUPO, choosing the group triggers the proposal and the family must already be chosen. Outside
// an insert nothing is proposed, since a saved item keeps its code.
void TFNuevoarti::proponga_clasificacion(Lista lista)
{
    Lista dispara = Lista::Estado;
    if (esquema_ == QLatin1String("MARCA") || esquema_ == QLatin1String("GRUPO-MARCA"))
        dispara = Lista::Fabricante;
    else if (esquema_ == QLatin1String("FAMILIA"))
        dispara = Lista::Familia;
    else if (esquema_ == QLatin1String("GRUPO"))
        dispara = Lista::Grupo;
    else if (esquema_ == QLatin1String("SUBGRUPO"))
        dispara = Lista::Subgrupo;
    if (lista != dispara || TArticulo->state() != db::ClientDataSet::Insert)
        return;
    const QString familia = codigo_lista(CbFamilia), grupo = codigo_lista(CbGrupo), subgrupo = codigo_lista(CbSubgrupo),
                  marca = codigo_lista(CbFabricante);
    // A classification left empty proposes nothing.
    const bool falta = (esquema_ == QLatin1String("MARCA") && marca.isEmpty()) ||
                       (esquema_ == QLatin1String("GRUPO-MARCA") && (marca.isEmpty() || familia.isEmpty())) ||
                       (esquema_ == QLatin1String("FAMILIA") && familia.isEmpty()) ||
                       (esquema_ == QLatin1String("GRUPO") && (familia.isEmpty() || grupo.isEmpty())) ||
                       (esquema_ == QLatin1String("SUBGRUPO") && (familia.isEmpty() || grupo.isEmpty() || subgrupo.isEmpty()));
    if (falta)
        return;
    // If a query fails while the code is being worked out, the error is shown and the box keeps
    // what it had, because ponga_codigo is not reached.
    try {
        ponga_codigo(proponga(esquema_, ancho_, familia, grupo, subgrupo, marca));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Puts a proposal in the box and checks it like a typed code. The validator limits what the user
// types afterwards, as setText does not apply it. Forgetting the last checked code forces a new
// lookup even when the same proposal comes twice.
void TFNuevoarti::ponga_codigo(const Propuesta &p)
{
    if (p.alfanumerico)
        ui::dialogs().information(kNaAlfanumerico);
    // A numbering of the whole catalogue takes digits only.
    if (esquema_ == QLatin1String("SI") && !p.alfanumerico)
        EdCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), EdCodigo));
    EdCodigo->setText(p.codigo);
    codigo_revisado_.clear();
    revise_codigo();
}

bool TFNuevoarti::codigo_libre(const QString &codigo) const
{
    return fdm->Velquor.selectOne(QStringLiteral("select ARTI_COD from ARTICULO where ARTI_COD = ?"), {codigo}).isEmpty();
}

void TFNuevoarti::revise_codigo()
{
    const QString codigo = EdCodigo->text().trimmed();
    if (codigo.isEmpty() || codigo == codigo_revisado_ || EdCodigo->isReadOnly())
        return;
    // The code is marked before the lookup because the message below takes the focus from the box.
    // That can fire editingFinished again with the same text, and the mark stops a second message.
    codigo_revisado_ = codigo;
    db::Row r;
    try {
        r = fdm->Velquor.selectOne(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = ?"), {codigo});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (r.isEmpty())
        return;
    ui::dialogs().information(QStringLiteral("El código ya está asignado al artículo:") + r.text(0));
    EdCodigo->clear();
    // The mark is removed with the text, so typing the same taken code again is checked and
    // reported again.
    codigo_revisado_.clear();
}

void TFNuevoarti::lista_cambiada(Lista lista) { proponga_clasificacion(lista); }

// --- saving ----------------------------------------------------------------------------------------

bool TFNuevoarti::grabe_articulo()
{
    // A code typed and not yet checked (F2 pressed in its box) is checked now; a taken one was
    // emptied and said so.
    const bool escrito = !EdCodigo->text().trimmed().isEmpty();
    // revise_codigo empties the box when the code is taken. Comparing the box before and after
    // separates that case, already reported, from a code never typed, which gets the message about
    // required data.
    revise_codigo();
    const QString codigo = EdCodigo->text().trimmed();
    if (escrito && codigo.isEmpty())
        return false;
    if (codigo.isEmpty() || EdDescripcion->text().trimmed().isEmpty() || codigo_lista(CbFamilia).isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar al menos código, descripción y grupo"));
        return false;
    }
    // The key is written just when it differs. An item reloaded after a sub-screen already carries
    // its code and is updated without touching the key.
    if (TArticulo->text(QStringLiteral("ARTI_COD")) != codigo && !TArticulo->setValue(QStringLiteral("ARTI_COD"), codigo))
        return false;
    if (!tome())
        return false;
    if ((TArticulo->state() == db::ClientDataSet::Edit || TArticulo->state() == db::ClientDataSet::Insert) && !TArticulo->post())
        return false;
    if (TArticulo->applyUpdates(0) != 0)
        return false;
    // Set once the database has accepted the row, so a refused save leaves the previous code here
    // and the callers, which stop on false, never use it.
    ultimo_codigo_ = codigo;
    // The item is saved: its code is no longer typed (the sub-tables hang from it).
    EdCodigo->setReadOnly(true);
    return true;
}

// Finishes an item, possibly over several presses of F2. With units and prices obliged, the first
// press saves and opens the units, the second opens the prices, and the third saves and goes on to
// the replication and the supplier or the next item.
void TFNuevoarti::grabe()
{
    // While the supplier panel is shown the item is already saved, so F2 does nothing and the
    // panel's own button completes the work.
    if (panel_proveedor_visible())
        return;
    // The sub-screens the configuration obliges, each once per item, when the program has them.
    const struct {
        bool obliga;
        bool *visita;
        const char *clase;
    } obligadas[] = {{obliga_unidades_, &visito_unidades_, "Tfunidadarticulo"},
                     {obliga_barras_, &visito_barras_, "Tfcodigosbarrart"},
                     {obliga_precios_, &visito_precios_, "Tfpreciosart"}};
    for (const auto &o : obligadas)
        if (o.obliga && !*o.visita && RegistroPantallas::instancia().existe(QString::fromLatin1(o.clase))) {
            sub_pantalla(QString::fromLatin1(o.clase), o.visita);
            return;
        }
    if (!grabe_articulo())
        return;
    // Replication happens here and not in sub_pantalla, so the other companies get the item after
    // its obliged sub-screens were visited. It must also come before nueva_fila clears the card.
    if (TReplicador::maestros_activos(true))
        replique(ultimo_codigo_, replica::FormaArticulo::Primera);
    if (fdm->configuracion(kNaInventario, kNaArticulos, QStringLiteral("PREGUNTAR PROVEEDOR AL CREAR ARTICULO")) != QLatin1String("SI")) {
        nueva_fila();
        return;
    }
    inicie_proveedor();
}

// Saves the card and opens a sub-screen on the saved code. A screen the program does not have is
// ruled out first, so its key does not save the item for nothing. If the save fails, the visit is
// not counted and the next F2 asks for it again.
void TFNuevoarti::sub_pantalla(const QString &clase, bool *visita)
{
    if (!RegistroPantallas::instancia().existe(clase))
        return;
    if (!grabe_articulo())
        return;
    if (visita)
        *visita = true;
    // The flag tells activar that the return comes from a sub-screen, so it has to be raised
    // before the screen opens.
    fdm->recargar_al_activar = true;
    abra_subpantalla(clase, ultimo_codigo_);
}

void TFNuevoarti::activar()
{
    cargue_listas();
    if (!fdm->articulo_buscado.isEmpty()) {
        // The global tome needs its qualifier because the class has a tome of its own, the one
        // grabe_articulo calls, which would hide it.
        const QString codigo = ::tome(fdm->articulo_buscado);
        // A code that was searched enters just a new row whose box is still open. A saved item
        // keeps the code its sub-tables hang from.
        if (TArticulo->state() == db::ClientDataSet::Insert && !EdCodigo->isReadOnly()) {
            EdCodigo->setText(codigo);
            codigo_revisado_.clear();
            revise_codigo();
        }
    }
    // An ordinary activation, such as coming back from another window, skips this block and keeps
    // what is typed on the card. Running it each time would discard the unsaved changes.
    if (fdm->recargar_al_activar && !ultimo_codigo_.isEmpty()) {
        fdm->recargar_al_activar = false;
        // Back from a sub-screen: the item as it is now, in edit, so that the next save updates it.
        TArticulo->cancel();
        TArticulo->cancelUpdates();
        TArticulo->setParam(QStringLiteral("COD"), ultimo_codigo_);
        if (TArticulo->open() && !TArticulo->isEmpty())
            TArticulo->edit();
        muestre();
        EdCodigo->setText(ultimo_codigo_);
        EdCodigo->setReadOnly(true);
    }
}

// --- supplier --------------------------------------------------------------------------------------

bool TFNuevoarti::panel_proveedor_visible() const { return PnProveedor->isVisible(); }

// Opens the panel for the item just saved, with a new supplier row already tied to its code. If
// the supplier rows cannot be read the item stays saved without a supplier and the card moves on
// to the next one.
void TFNuevoarti::inicie_proveedor()
{
    TProveedor->setParam(QStringLiteral("ARTI"), ultimo_codigo_);
    if (!TProveedor->open()) {
        nueva_fila();
        return;
    }
    TProveedor->append();
    TProveedor->setValue(QStringLiteral("ARTI_COD"), ultimo_codigo_);
    const bool corta = fdm->configuracion(QStringLiteral("FACTURACION"), kNaArticulos,
                                          QStringLiteral("USAR DESCRIPCION CORTA EN LUGAR DE LA ESTANDAR EN BUSQUEDA Y DOCUMENTOS DE VENTA")) ==
                       QLatin1String("SI");
    // The description is taken from the boxes, which still show the saved item because nueva_fila
    // has not run yet. An empty one is not written to the row.
    const QString descripcion = corta ? EdDescCorta->text().trimmed() : EdDescripcion->text().trimmed();
    if (!descripcion.isEmpty())
        TProveedor->setValue(QStringLiteral("PVAR_DES"), descripcion);
    EdNit->clear();
    EdNombreProveedor->clear();
    EdRefProveedor->clear();
    EdCosto->clear();
    const QSize t = PnProveedor->sizeHint();
    // Centres the panel by its natural size: in a card of 820 by 440, a panel of 400 by 120 starts
    // at 210, 160.
    PnProveedor->setGeometry((width() - t.width()) / 2, (height() - t.height()) / 2, t.width(), t.height());
    PnProveedor->show();
    PnProveedor->raise();
    EdNit->setFocus();
}

// Shows the name as a help to the user and decides nothing: grabe_proveedor does not look at it.
// The query asks for a third party marked as supplier that also has a row in PROVEEDORES.
void TFNuevoarti::muestre_nombre_proveedor()
{
    const QString nit = EdNit->text().trimmed();
    QString nombre;
    if (!nit.isEmpty()) {
        if (nombre_proveedor) {
            nombre = nombre_proveedor(nit);
        } else {
            try {
                nombre = fdm->Velquor
                             .selectOne(QStringLiteral("select t.TERC_NOM from TERCEROS t join PROVEEDORES p on p.TERC_NIT = t.TERC_NIT "
                                                       "where t.TERC_NIT = ? and t.TERC_PROV = 'S'"),
                                        {nit})
                             .text(0);
            } catch (const std::exception &e) {
                fdm->ENoManejada(e);
            }
        }
    }
    EdNombreProveedor->setText(nombre);
}

void TFNuevoarti::grabe_proveedor()
{
    const QString nit = EdNit->text().trimmed();
    const QString costo = EdCosto->text().trimmed();
    if (nit.isEmpty() || costo.isEmpty()) {
        ui::dialogs().information(QStringLiteral("debe indicar el proveedor del artículo y el costo"));
        return;
    }
    // The chain stops at the first value the dataset refuses, and the panel stays open with the
    // boxes as typed.
    if (!TProveedor->setValue(QStringLiteral("TERC_NIT"), nit) || !TProveedor->setValue(QStringLiteral("PVAR_COSTO"), costo) ||
        !TProveedor->setValue(QStringLiteral("PVAR_FECHA"), db::Clock::today()))
        return;
    const QString referencia = EdRefProveedor->text().trimmed();
    // A reference left blank is stored as null, not as an empty text.
    if (!TProveedor->setValue(QStringLiteral("PVAR_COD"), referencia.isEmpty() ? QVariant() : QVariant(referencia)))
        return;
    if (TProveedor->state() != db::ClientDataSet::Browse && !TProveedor->post())
        return;
    // A row the database refuses (a NIT of no third party) keeps the panel open with what was typed.
    if (TProveedor->applyUpdates(0) != 0)
        return;
    oculte_proveedor();
    nueva_fila();
}

// Serves both ways out of the panel. After ESC it discards the unsaved supplier row, and after a
// successful save it just closes the dataset, so the next item can open it with its own code.
void TFNuevoarti::oculte_proveedor()
{
    if (TProveedor->isActive()) {
        TProveedor->cancel();
        TProveedor->cancelUpdates();
        TProveedor->close();
    }
    PnProveedor->hide();
}

// --- keys ------------------------------------------------------------------------------------------

bool TFNuevoarti::functionKey(int key)
{
    // The first three sub-screens pass their visit flag, so opening one by its key already meets
    // the obligation and F2 will not open it again for the same item. The others pass none because
    // grabe never demands them.
    switch (key) {
    case Qt::Key_F2:
        grabe();
        return true;
    case Qt::Key_F6:
        sub_pantalla(QStringLiteral("Tfunidadarticulo"), &visito_unidades_);
        return true;
    case Qt::Key_F7:
        sub_pantalla(QStringLiteral("Tfcodigosbarrart"), &visito_barras_);
        return true;
    case Qt::Key_F9:
        sub_pantalla(QStringLiteral("Tfpreciosart"), &visito_precios_);
        return true;
    case Qt::Key_F3:
        sub_pantalla(QStringLiteral("Tfdatosadicart"));
        return true;
    case Qt::Key_F11:
        sub_pantalla(QStringLiteral("Tfcontabilart"));
        return true;
    case Qt::Key_F12:
        sub_pantalla(QStringLiteral("Tfarticulosprod"));
        return true;
    case Qt::Key_F5:
        sub_pantalla(QStringLiteral("Tfequivaleart"));
        return true;
    default:
        return false;
    }
}

// ESC closes one layer at a time: the franchise panel, then the supplier panel, then the screen.
// Leaving the supplier panel keeps the item, which is already saved, and starts a new one. Leaving
// the screen drops whatever was not saved.
void TFNuevoarti::leave()
{
    if (franquicia_visible()) {
        oculte_franquicia();
        return;
    }
    if (panel_proveedor_visible()) {
        oculte_proveedor();
        nueva_fila();
        return;
    }
    TArticulo->cancel();
    TArticulo->cancelUpdates();
    ui::ScreenBase::leave();
}
