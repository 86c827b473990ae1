/*
 * Carries a catalogue screen from creation to closing: it opens the record sets, routes F2 and
 * Esc, saves or discards, and closes the sets. The derived constructor registers main sets and
 * lookups, and termine_creacion() then opens the lookups first. Both saving routes ask
 * puede_grabar_maestra() before aplique_cambios(), which walks the main sets in the order they
 * were registered. Leaving goes through descarte_cambios(), so nothing pending survives it.
 * Account cells work through one validator pointer shared by all screens, read anew at every edit.
 */
#include "shell/pantallamaestra.h"

#include <functional>

#include "platform/db/clientdataset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/placement.h"
#include "shell/dm.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPushButton>

namespace {

// Null until one is installed. It is not owned, so whoever installs a validator has to take it out
// before destroying it.
ValidadorCuentas *g_validador = nullptr;

}  // namespace

ValidadorCuentas::~ValidadorCuentas() = default;

ValidadorCuentas *validador_cuentas()
{
    return g_validador;
}

ValidadorCuentas *instale_validador_cuentas(ValidadorCuentas *validador)
{
    // The earlier pointer goes back to the caller, who can put it in place again later.
    ValidadorCuentas *anterior = g_validador;
    g_validador = validador;
    return anterior;
}

void conecte_rejillas_con_fdm()
{
    // fdm is tested when an error occurs, not here, so the handler may be installed before the
    // data module exists.
    ui::DataGrid::setErrorHandler([](const QString &mensaje) {
        if (fdm)
            fdm->ENoManejada(mensaje);
        else
            ui::dialogs().error(mensaje);
    });
}

TPantallaMaestra::TPantallaMaestra(QWidget *parent) : ScreenBase(parent)
{
    // The grids report a file they cannot write to the one error handler.
    if (!ui::DataGrid::hasErrorHandler())
        conecte_rejillas_con_fdm();
}

TPantallaMaestra::~TPantallaMaestra() = default;

// --- settings ----------------------------------------------------------------------------------------

void TPantallaMaestra::agregue_principal(db::ClientDataSet *conjunto)
{
    // A repeated set is ignored, since it would otherwise be applied twice in one save. The list
    // holds QPointers, so a set destroyed early reads as null and the loops skip it.
    if (conjunto && !principales_.contains(conjunto))
        principales_ << conjunto;
}

void TPantallaMaestra::agregue_consulta(db::ClientDataSet *conjunto)
{
    if (conjunto && !consultas_.contains(conjunto))
        consultas_ << conjunto;
}

void TPantallaMaestra::configure(int alto, int ancho, Grabacion grabacion, Cierre cierre)
{
    // The height comes first in the arguments but QSize wants the width first: configure(356, 690,
    // ...) gives a screen 690 wide and 356 high.
    tamano_ = QSize(ancho, alto);
    grabacion_ = grabacion;
    cierre_ = cierre;
}

void TPantallaMaestra::descarte_sin_clave(db::ClientDataSet &conjunto, const QStringList &campos_clave)
{
    ui::setDropNewRowWithoutKey(conjunto, campos_clave);
}

// --- opening -----------------------------------------------------------------------------------------

void TPantallaMaestra::termine_creacion()
{
    if (abierta_)
        return;
    // Raised before the work starts, so the call made from the show event returns at once when the
    // constructor already finished the creation.
    abierta_ = true;
    // The providers are set up before any record set is opened.
    finishCreation();
    const int duracion = fdm ? fdm->duracion_busquedas : 0;
    for (ui::DataGrid *rejilla : findChildren<ui::DataGrid *>())
        rejilla->setSearchTimeout(duracion);
    for (const QPointer<db::ClientDataSet> &c : std::as_const(consultas_))
        if (c && !c->isActive()) {
            // Set before opening, and just for lookups that are still closed; one that is already
            // active keeps its own mode.
            c->setReadOnly(true);
            c->open();
        }
    // A main set and then its nested levels, each after its master.
    std::function<void(db::ClientDataSet *)> abra = [&](db::ClientDataSet *c) {
        // The recursion visits the details even when the master was already active, so a partly
        // opened tree is completed.
        if (!c->isActive())
            c->open();
        for (db::ClientDataSet *d : c->details())
            abra(d);
    };
    for (const QPointer<db::ClientDataSet> &c : std::as_const(principales_))
        if (c)
            abra(c);
    // A default QSize is invalid, so a screen that never called configure() keeps its normal,
    // resizable size.
    if (tamano_.isValid())
        setFixedSize(tamano_);
}

bool TPantallaMaestra::event(QEvent *event)
{
    // The sets must be open before the base handles the event. Centring applies just inside an MDI
    // area, and the cancel of a refused screen is queued so that it runs after this event has
    // finished.
    if (event->type() == QEvent::Show) {
        // A screen that forgot to finish its creation still opens its record sets.
        termine_creacion();
        if (centrada_) {
            if (QMdiSubWindow *sub = subWindow(); sub && sub->mdiArea())
                ui::placeCentred(sub);
        }
        // Refused on opening: the screen goes as soon as it is up.
        if (!accesoApertura_)
            QMetaObject::invokeMethod(this, [this] { cancele(); }, Qt::QueuedConnection);
    }
    return ScreenBase::event(event);
}

// --- keys --------------------------------------------------------------------------------------------

bool TPantallaMaestra::pida_acceso_apertura(const QString &modulo, int opcion)
{
    if (!fdm || fdm->valide_acceso(modulo, opcion))
        return true;
    // The flag is still true at the first refusal alone, so a screen that asks for several rights
    // shows one message. Nothing sets it back to true: a right granted later does not undo a
    // refusal.
    if (accesoApertura_)
        ui::dialogs().information(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    accesoApertura_ = false;
    return false;
}

bool TPantallaMaestra::functionKey(int key)
{
    if (key != Qt::Key_F2)
        return false;
    // F2 is reported as handled although nothing is done, so it goes no further.
    if (!accesoApertura_)
        return true;
    // A visible pop-up button takes the key even when it is disabled: click() then does nothing,
    // and the screen behind is not saved.
    if (QPushButton *boton = boton_emergente_f2(); boton && boton->isVisible()) {
        boton->click();
        return true;
    }
    grabe();
    return true;
}

void TPantallaMaestra::leave()
{
    cancele();
}

QPushButton *TPantallaMaestra::cree_boton_grabar(QWidget *padre)
{
    auto *boton = new QPushButton(QStringLiteral("F2: Grabar"), padre ? padre : this);
    // Without a focus policy a click leaves the focus in the grid, where the user was typing.
    boton->setFocusPolicy(Qt::NoFocus);
    connect(boton, &QPushButton::clicked, this, [this] { grabe(); });
    return boton;
}

QPushButton *TPantallaMaestra::cree_boton_cancelar(QWidget *padre)
{
    auto *boton = new QPushButton(QStringLiteral("Esc: Cancelar"), padre ? padre : this);
    boton->setFocusPolicy(Qt::NoFocus);
    connect(boton, &QPushButton::clicked, this, [this] { cancele(); });
    return boton;
}

// --- save and cancel ---------------------------------------------------------------------------------

bool TPantallaMaestra::puede_grabar_maestra() const
{
    // One right out of the list is enough. An empty list, or no data module to ask, lets the save
    // go on.
    if (derechos_.isEmpty() || !fdm)
        return true;
    for (const auto &[modulo, opcion] : derechos_)
        if (fdm->valide_acceso(modulo, opcion))
            return true;
    ui::dialogs().information(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    return false;
}

int TPantallaMaestra::grabe()
{
    if (!puede_grabar_maestra()) {
        // A refusal counts as one error although no row was tried, so callers that test for zero
        // do not take it for a save.
        erroresUltimaGrabacion_ = 1;
        return 1;
    }
    const int errores = aplique_cambios();
    // With two failed rows and Cierre::SinErrores the screen stays open and returns 2; with
    // Cierre::Siempre it closes and still returns 2.
    if (errores == 0 || cierre_ == Cierre::Siempre) {
        descarte_cambios();   // on "always" the rows that failed are lost
        ScreenBase::leave();
    }
    return errores;
}

int TPantallaMaestra::aplique()
{
    if (!puede_grabar_maestra()) {
        erroresUltimaGrabacion_ = 1;
        return 1;
    }
    return aplique_cambios();
}

int TPantallaMaestra::aplique_cambios()
{
    // What is being typed in a cell belongs to the save.
    for (ui::DataGrid *rejilla : findChildren<ui::DataGrid *>())
        rejilla->commitEditor();
    // The limit holds for each main set by itself. Every set gets its own applyUpdates() call and
    // the failures are added up, so a set that fails does not keep the following ones from being
    // applied.
    const int maximo = grabacion_ == Grabacion::TodoONada ? 0 : -1;
    int errores = 0;
    for (const QPointer<db::ClientDataSet> &c : std::as_const(principales_)) {
        if (!c || !c->isActive())
            continue;
        // Has to come before applyUpdates(), or the empty new row would be sent along with the
        // rest.
        ui::dropNewRowsWithoutKey(*c);
        errores += c->applyUpdates(maximo);
    }
    erroresUltimaGrabacion_ = errores;
    return errores;
}

void TPantallaMaestra::cancele()
{
    descarte_cambios();
    // The base version is named because this class's leave() calls cancele(); a plain leave() here
    // would recurse without end.
    ScreenBase::leave();
}

void TPantallaMaestra::descarte_cambios()
{
    for (const QPointer<db::ClientDataSet> &c : std::as_const(principales_)) {
        if (!c || !c->isActive())
            continue;
        // First the row in edit is abandoned, then the change log is emptied, which takes in the
        // rows already posted but not yet applied.
        c->cancel();
        c->cancelUpdates();
    }
}

void TPantallaMaestra::closeEvent(QCloseEvent *event)
{
    ScreenBase::closeEvent(event);
    // The base may refuse to close; the screen then stays in use and needs its record sets open.
    if (!event->isAccepted())
        return;
    for (const QPointer<db::ClientDataSet> &c : std::as_const(principales_))
        if (c && c->isActive()) {
            // Main sets close before the lookups, the reverse of the opening order.
            c->cancel();
            c->close();
        }
    for (const QPointer<db::ClientDataSet> &c : std::as_const(consultas_))
        if (c && c->isActive())
            c->close();
}

// --- account cells -----------------------------------------------------------------------------------

void TPantallaMaestra::columna_cuenta(ui::DataGrid *rejilla, const QString &campo, bool niif)
{
    // The remaining rules keep their defaults: checking, the "?" shortcut and the double-click are
    // all on.
    ReglaCuenta regla;
    regla.niif = niif;
    columna_cuenta(rejilla, campo, regla);
}

void TPantallaMaestra::columna_cuenta(ui::DataGrid *rejilla, const QString &campo, ReglaCuenta regla)
{
    if (!rejilla)
        return;
    // The field and the rule are captured by value because the grid calls back long after this
    // function has returned.
    rejilla->setCellCheck(campo, [this, campo, regla](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        return valide_celda_cuenta(campo, regla, valor);
    });
    if (regla.doble_clic)
        rejilla->setCellDoubleClick(campo, [this, campo, regla](ui::DataGrid &g, const QModelIndex &indice) {
            seleccione_cuenta_celda(g, indice, campo, regla);
        });
}

// The value typed into an account cell: "?" + text opens the picker (the cell takes the account
// picked, or keeps what it had when nothing was picked); any other value is checked and emptied when
// the check refuses it.
bool TPantallaMaestra::valide_celda_cuenta(const QString &, const ReglaCuenta &regla, QVariant &valor)
{
    const QString texto = valor.toString();
    // Blank text passes unchecked, so an account can be cleared.
    if (texto.trimmed().isEmpty())
        return true;
    ValidadorCuentas *validador = validador_cuentas();
    // The "?" must be the very first character: "?110" searches for "110", while " ?110" is
    // checked as a code.
    if (regla.atajo && texto.startsWith(u'?')) {
        QString cuenta;
        if (!validador || !validador->seleccione_cuenta(regla.niif, texto.mid(1), cuenta, regla.ocultar_botones))
            return false;
        // A picked account is taken as it is, without going through the check below.
        valor = cuenta;
        return true;
    }
    if (!regla.validar || !validador)
        return true;
    const bool valida = regla.niif ? validador->valide_cuenta_niif(texto) : validador->valide_cuenta(texto);
    if (!valida)
        valor = QString();
    // True even after a refusal: the edit goes through with the emptied value.
    return true;
}

void TPantallaMaestra::seleccione_cuenta_celda(ui::DataGrid &rejilla, const QModelIndex &indice, const QString &campo,
                                               const ReglaCuenta &regla)
{
    ValidadorCuentas *validador = validador_cuentas();
    db::ClientDataSet *conjunto = rejilla.dataSet();
    if (!validador || !conjunto || !indice.isValid())
        return;
    // edit(), text() and setValue() act on the current row, so the set is moved to the clicked row
    // first. A row that cannot be edited does not open the picker.
    if (!conjunto->setCurrentRow(indice.row()) || !conjunto->edit())
        return;
    QString cuenta;
    if (validador->seleccione_cuenta(regla.niif, conjunto->text(campo), cuenta, regla.ocultar_botones))
        conjunto->setValue(campo, cuenta);
}
