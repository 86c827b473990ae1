/*
 * The screen edits one inventory item at a time, held in edit in TArticulo while codigo_ is its
 * key (empty when no item is loaded). A code typed, searched or reached by moving goes through
 * cargue(), which resolves it, then lea(), which opens the row, and entre_edicion(), which fills
 * the boxes and takes the reference values for later change checks. grabe() carries the boxes
 * back, applies the row and replicates it; moving and searching call it first. The shared flag
 * fdmArt->cambios_sin_replicar ties saving, loading and closing together: while it is up and
 * replication is active, neither another item nor closing is allowed.
 */
#include "items/editararti.h"

#include "items/dmart.h"
#include "platform/db/clock.h"
#include "platform/db/decimal.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Also the module whose rights are checked when modulo() finds no usable current one.
const QString kEaInventario = QStringLiteral("INVENTARIO");
// This configuration section is read under INVENTARIO for the replication button and under
// FACTURACION for the prices screen, so changing it affects both.
const QString kEaArticulos = QStringLiteral("ARTICULOS");
const QString kEaSinReplicar =
    QStringLiteral("No se han replicado los cambios del artículo. Use el botón grabar antes de editar un nuevo artículo.");
// Shown for a changed family or group, and only when the item has movements; a changed tax list
// has its own text.
const QString kEaAvisoContable = QStringLiteral(
    "Advertencia. El artículo ya tiene movimientos. La contabilización no se actualizará automáticamente ni se afectarán los "
    "documentos previamente contabilizados.");

}  // namespace

// The item is loaded near the end, once the boxes, buttons and connections exist, because lea()
// writes to LbAuditoria and the lists and sets the state of the buttons.
TFEditararti::TFEditararti(QWidget *parent)
    : FichaMaestraArticulo(QStringLiteral("TFEditararti"), QStringLiteral("Consultar/Modificar artículo"), parent)
{
    QGridLayout *rejilla = nullptr;
    QHBoxLayout *botones = nullptr;
    cree_controles(rejilla, botones);
    LbAuditoria = new QLabel(this);
    LbAuditoria->setObjectName(QStringLiteral("LbAuditoria"));
    rejilla->addWidget(new QLabel(QStringLiteral("Ult.modificación:"), this), 10, 0);
    rejilla->addWidget(LbAuditoria, 10, 1, 1, 3);

    // The quick search by description, shown over the first rows by Ctrl+F.
    auto *busqueda = new QFrame(this);
    busqueda->setObjectName(QStringLiteral("PnBusqueda"));
    busqueda->setFrameShape(QFrame::Box);
    busqueda->setAutoFillBackground(true);
    auto *hb = new QHBoxLayout(busqueda);
    hb->setContentsMargins(6, 4, 6, 4);
    EdBusqueda = new QLineEdit(busqueda);
    EdBusqueda->setObjectName(QStringLiteral("EdBusqueda"));
    EdBusqueda->setMaxLength(60);
    EdBusqueda->setProperty("acceptsEnter", true);
    // The filter lets eventFilter() take Return in this box and start the search.
    EdBusqueda->installEventFilter(this);
    hb->addWidget(new QLabel(QStringLiteral("Búsqueda rápida por descripción "), busqueda));
    hb->addWidget(EdBusqueda, 1);
    busqueda->hide();

    BtGrabar = boton(QStringLiteral("F2: Grabar"), "BtGrabar");
    BtAnterior = boton(QStringLiteral("F4: Anterior"), "BtAnterior");
    BtSiguiente = boton(QStringLiteral("F5: Siguiente"), "BtSiguiente");
    // The class named for each of these buttons is the one its click opens further down; the two
    // must change together.
    BtUnidades = boton_pantalla(QStringLiteral("F6:Unidades"), "BtUnidades", QStringLiteral("Tfunidadarticulo"));
    BtBarras = boton_pantalla(QStringLiteral("F7:Cód.barras"), "BtBarras", QStringLiteral("Tfcodigosbarrart"));
    BtExistencia = boton_pantalla(QStringLiteral("F8: Existencia"), "BtExistencia", QStringLiteral("TFExistencias"));
    BtPrecios = boton_pantalla(QStringLiteral("F9: Precios"), "BtPrecios", QStringLiteral("Tfpreciosart"));
    BtAdicional = boton_pantalla(QStringLiteral("F3:Adicional"), "BtAdicional", QStringLiteral("Tfdatosadicart"));
    BtContabilidad = boton_pantalla(QStringLiteral("F11:Contabil."), "BtContabilidad", QStringLiteral("Tfcontabilart"));
    BtEnsamble = boton_pantalla(QStringLiteral("F12:Ensamble"), "BtEnsamble", QStringLiteral("Tfarticulosprod"));
    BtReplica = boton(QStringLiteral("SF8:Replica"), "BtReplica");
    BtRecordar = boton_pantalla(QStringLiteral("&Recordar"), "BtRecordar", QStringLiteral("Tfalertas"));
    BtDocumento = boton_pantalla(QStringLiteral("Documento"), "BtDocumento", QStringLiteral("Tfdocsarti"));
    BtEquivale = boton_pantalla(QStringLiteral("SF5:Equivale"), "BtEquivale", QStringLiteral("Tfequivaleart"));
    BtSalir = boton(QStringLiteral("Salir"), "BtSalir");
    auto *filas = new QGridLayout;
    filas->setHorizontalSpacing(4);
    filas->setVerticalSpacing(4);
    const QList<QPushButton *> primera{BtGrabar, BtAnterior, BtSiguiente, BtUnidades, BtBarras, BtExistencia, BtPrecios, BtAdicional};
    const QList<QPushButton *> segunda{BtContabilidad, BtEnsamble, BtEquivale, BtRecordar, BtDocumento, BtReplica, BtSalir};
    for (int i = 0; i < primera.size(); ++i)
        filas->addWidget(primera[i], 0, i);
    for (int i = 0; i < segunda.size(); ++i)
        filas->addWidget(segunda[i], 1, i);
    botones->addLayout(filas);
    // Hiding the button also turns off the manual replication by keyboard, since replique_ahora()
    // tests its visibility. The replication after a save does not depend on it.
    BtReplica->setVisible(fdm->configuracion(kEaInventario, kEaArticulos, QStringLiteral("REPLICAR CAMBIOS EN ARTICULOS")) ==
                          QLatin1String("SI"));

    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtAnterior, &QPushButton::clicked, this, [this] { muevase(false); });
    connect(BtSiguiente, &QPushButton::clicked, this, [this] { muevase(true); });
    // The clicks go through functionKey() so that button and key share one path with its checks,
    // such as the rights asked before prices and assembly or the code handed to the stock screen.
    connect(BtUnidades, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F6); });
    connect(BtBarras, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F7); });
    connect(BtExistencia, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F8); });
    connect(BtPrecios, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F9); });
    connect(BtAdicional, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F3); });
    connect(BtContabilidad, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F11); });
    connect(BtEnsamble, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F12); });
    connect(BtReplica, &QPushButton::clicked, this, [this] { replique_ahora(); });
    connect(BtRecordar, &QPushButton::clicked, this, [this] { abra(QStringLiteral("Tfalertas")); });
    connect(BtDocumento, &QPushButton::clicked, this, [this] { abra(QStringLiteral("Tfdocsarti")); });
    connect(BtEquivale, &QPushButton::clicked, this, [this] { abra(QStringLiteral("Tfequivaleart")); });
    // The button calls the base leave() directly, so it skips the steps that this class's leave()
    // takes first (franchise panel, search panel, pending change).
    connect(BtSalir, &QPushButton::clicked, this, [this] { ui::ScreenBase::leave(); });
    // Leaving the box with the same code does nothing; without this test, merely passing through
    // it would read the row again and drop what was being edited.
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] {
        const QString texto = EdCodigo->text().trimmed();
        if (texto != codigo_)
            cargue(texto);
    });
    // The family and group as the user enters their lists (a change is measured from there).
    CbFamilia->installEventFilter(this);
    CbGrupo->installEventFilter(this);

    // Wider when its lists need it to show a code and a name whole.
    setFixedSize(std::max(860, minimumSizeHint().width()), 440);
    cargue_listas();
    const QString codigo = ::tome(fdm->articulo_buscado);
    if (!codigo.trimmed().isEmpty()) {
        EdCodigo->setText(codigo.trimmed());
        // An exception leaving a constructor would destroy the half-built screen. Handed to
        // ENoManejada(), it lets construction go on to finishCreation().
        try {
            cargue(codigo.trimmed());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    } else {
        // With no item asked for, codigo_ stays empty and the screen opens blank, waiting for a
        // code.
        muestre();
        habilite_botones();
    }
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

TFEditararti::~TFEditararti() = default;

// The module whose rights apply: an empty current module or CARTERA counts as INVENTARIO, and
// another one is used as it is.
QString TFEditararti::modulo() const
{
    const QString m = fdm->modulo_actual;
    return m.isEmpty() || m == QLatin1String("CARTERA") ? kEaInventario : m;
}

// Both conditions are needed: a raised flag holds the user back only while master replication is
// active. Without fdmArt there is no flag and nothing is blocked.
bool TFEditararti::bloqueado_por_replica() const
{
    return fdmArt && fdmArt->cambios_sin_replicar && TReplicador::maestros_activos(true);
}

// --- loading ---------------------------------------------------------------------------------------

bool TFEditararti::cargue(const QString &texto)
{
    if (texto.isEmpty()) {
        EdCodigo->setText(codigo_);
        return false;
    }
    if (bloqueado_por_replica()) {
        ui::dialogs().information(kEaSinReplicar);
        EdCodigo->setText(codigo_);
        return false;
    }
    // Past the check above, the flag is either already down or replication is inactive, so
    // lowering it drops no replication that would still be made.
    if (fdmArt)
        fdmArt->cambios_sin_replicar = false;
    // The procedure turns the text into an item code: TIPO 0 or no row means not found, and
    // otherwise ID, which may differ from the text typed, is what gets loaded.
    const db::Row r = fdm->Velquor.selectOne(QStringLiteral("select TIPO, ID from VALIDE_ARTICULO(?)"), {texto});
    if (r.isEmpty() || r.value(0).toInt() == 0) {
        ui::dialogs().information(QStringLiteral("Código ") + texto + QStringLiteral(" no encontrado"));
        EdCodigo->setText(codigo_);
        return false;
    }
    return lea(r.text(1).trimmed());
}

// Opens the row by its exact code and puts it in edit. Changes to the previous row are dropped
// first, so callers that want them kept must save before. It leaves cambios_sin_replicar alone,
// unlike cargue().
bool TFEditararti::lea(const QString &codigo)
{
    TArticulo->cancel();
    TArticulo->cancelUpdates();
    TArticulo->setParam(QStringLiteral("COD"), codigo);
    if (!TArticulo->open() || TArticulo->isEmpty()) {
        // An empty codigo_ is the "no item" state that saving, moving and the list checks test
        // for, so it is cleared before the boxes and buttons are refreshed.
        codigo_.clear();
        EdCodigo->setText(QString());
        muestre();
        LbAuditoria->clear();
        habilite_botones();
        return false;
    }
    TArticulo->edit();
    // Set before entre_edicion(), which reads the audit line and the movements by codigo_.
    codigo_ = codigo;
    EdCodigo->setText(codigo);
    entre_edicion();
    EdDescripcion->setFocus();
    return true;
}

// Brings the screen in line with the row just opened. The order matters: muestre() fills the lists
// first, and only then are their codes taken as the reference against which lista_cambiada()
// detects a change.
void TFEditararti::entre_edicion()
{
    muestre();
    lea_auditoria();
    familia_ = codigo_lista(CbFamilia);
    grupo_ = codigo_lista(CbGrupo);
    iva_ = codigo_lista(CbIva);
    movimientos_ = fdmArt ? fdmArt->tiene_movimiento(codigo_) : false;
    // The stock setting is locked once the item has movements; without fdmArt it counts as having
    // none.
    CbExistencias->setEnabled(!movimientos_);
    habilite_botones();
}

void TFEditararti::lea_auditoria()
{
    const db::Row a = fdm->Velquor.selectOne(
        QStringLiteral("select first 1 AUDI_FECHA, AUDI_HORA, AUDI_USUARIO from AUDITORIA where TIDO_COD = 101 and "
                       "AUDI_OPER in ('U', 'I') and AUDI_COD = ? order by AUDI_FECHA desc, AUDI_HORA desc"),
        {codigo_});
    // The time is cut to eight characters, so a date of 2024-03-15, a time text of 10:42:07.123
    // and a user ADMIN give "Registro: 2024/03/15-10:42:07-ADMIN". An item with no audit row shows
    // an empty label.
    LbAuditoria->setText(a.isEmpty() ? QString()
                                     : QStringLiteral("Registro: ") + a.value(0).toDate().toString(QStringLiteral("yyyy/MM/dd")) +
                                           QStringLiteral("-") + db::variantToText(a.value(1)).left(8) + QStringLiteral("-") +
                                           a.text(2).trimmed());
}

// Drops both the row being edited and the changes already posted but not applied, then reads the
// item again so that the boxes return to the stored values.
void TFEditararti::descarte()
{
    TArticulo->cancel();
    TArticulo->cancelUpdates();
    if (!codigo_.isEmpty())
        lea(codigo_);
}

// Run when the screen is activated. An item left in articulo_buscado takes precedence over
// refreshing the current one.
void TFEditararti::activar()
{
    cargue_listas();
    if (!fdm->articulo_buscado.trimmed().isEmpty()) {
        const QString codigo = ::tome_texto(fdm->articulo_buscado);
        EdCodigo->setText(codigo);
        cargue(codigo);
    } else if (fdmArt && fdmArt->cambios_sin_replicar && !codigo_.isEmpty()) {
        // A sub-screen saved data of the item: the item as it is now, the lists' remembered values kept.
        const QString familia = familia_, grupo = grupo_, iva = iva_;
        // lea() is called instead of cargue(), which would either refuse because of the raised
        // flag or lower it. The flag stays up, so the next grabe() still replicates. The three
        // list values are put back because entre_edicion() has just overwritten them.
        lea(codigo_);
        familia_ = familia;
        grupo_ = grupo;
        iva_ = iva;
    }
    EdDescripcion->setFocus();
}

// --- saving ----------------------------------------------------------------------------------------

bool TFEditararti::grabe()
{
    if (codigo_.isEmpty())
        return true;
    if (!tome())
        return false;
    // Taken before post(), while the state still tells: isModified() sees edits not yet posted,
    // and changeCount() sees a posted change left by a save that failed.
    const bool hay_cambios = TArticulo->isModified() || TArticulo->changeCount() > 0;
    // Remembered here because the flag is lowered before replication is decided. A change made in
    // a sub-screen is replicated even when this row has none, and the right to save is not asked
    // for it.
    const bool marca = fdmArt && fdmArt->cambios_sin_replicar;
    if (hay_cambios && !fdm->valide_acceso(modulo(), 0)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. NO se grabarán los cambios."));
        descarte();
        return true;
    }
    if (TArticulo->state() == db::ClientDataSet::Edit && !TArticulo->post())
        return false;
    // Zero errors are tolerated; a nonzero result means that the database refused the row.
    if (TArticulo->changeCount() > 0 && TArticulo->applyUpdates(0) != 0) {
        // The row stays with the user's change, in edit.
        TArticulo->edit();
        return false;
    }
    if (fdmArt)
        fdmArt->cambios_sin_replicar = false;
    if ((hay_cambios || marca) && TReplicador::maestros_activos(true))
        replique(codigo_, replica::FormaArticulo::Actualizacion);
    // post() took the row out of edit; it goes back so that the user can keep changing the same
    // item.
    TArticulo->edit();
    if (hay_cambios)
        lea_auditoria();
    EdCodigo->setFocus();
    return true;
}

// Sends the stored item whether or not it changed. isVisibleTo() looks at the button's own hidden
// state, so the configuration that hides it disables the shortcut too.
void TFEditararti::replique_ahora()
{
    if (codigo_.isEmpty() || !BtReplica->isVisibleTo(this))
        return;
    replique(codigo_, replica::FormaArticulo::Actualizacion);
}

// Saves, then loads the neighbour in the configured order. The save comes first because cargue()
// drops unsaved changes, and because grabe() lowers the flag that would make cargue() refuse.
bool TFEditararti::muevase(bool siguiente)
{
    if (codigo_.isEmpty() || !grabe())
        return false;
    const bool por_codigo = fdm->orden_busqueda_articulos == QLatin1String("CODIGO");
    db::Row r;
    if (por_codigo) {
        r = fdm->Velquor.selectOne(siguiente ? QStringLiteral("select first 1 ARTI_COD from ARTICULO where ARTI_COD > ? order by ARTI_COD")
                                             : QStringLiteral("select first 1 ARTI_COD from ARTICULO where ARTI_COD < ? "
                                                              "order by ARTI_COD desc"),
                                   {codigo_});
    } else {
        // By description, the code deciding between items of one description (none is skipped).
        const QString des = TArticulo->text(QStringLiteral("ARTI_DES"));
        // Suppose the items are CABLE 0010, CABLE 0020, CABLE 0030 and CLAVO 0001. From CABLE
        // 0020, next gives CABLE 0030 and previous gives CABLE 0010; comparing the description
        // alone would jump from CABLE straight to CLAVO. The description is bound twice, once for
        // each comparison.
        r = fdm->Velquor.selectOne(
            siguiente ? QStringLiteral("select first 1 ARTI_COD from ARTICULO where ARTI_DES > ? or (ARTI_DES = ? and ARTI_COD > ?) "
                                       "order by ARTI_DES, ARTI_COD")
                      : QStringLiteral("select first 1 ARTI_COD from ARTICULO where ARTI_DES < ? or (ARTI_DES = ? and ARTI_COD < ?) "
                                       "order by ARTI_DES desc, ARTI_COD desc"),
            {des, des, codigo_});
    }
    // First or last item: the current one stays loaded, a beep sounds and pitidos counts it.
    if (r.isEmpty()) {
        ++pitidos;
        QApplication::beep();
        return false;
    }
    return cargue(r.text(0).trimmed());
}

bool TFEditararti::busque_descripcion(const QString &texto)
{
    EdBusqueda->parentWidget()->hide();
    if (!grabe())
        return false;
    // The search takes the first description equal to or after the text, not only those starting
    // with it: with CABLE and CLAVO stored, "CAB" finds CABLE and "CH" finds CLAVO. Only a text
    // beyond the last description finds nothing.
    const db::Row r = fdm->Velquor.selectOne(
        QStringLiteral("select first 1 ARTI_COD from ARTICULO where ARTI_DES >= ? order by ARTI_DES, ARTI_COD"), {texto});
    if (r.isEmpty()) {
        ++pitidos;
        QApplication::beep();
        EdDescripcion->setFocus();
        return false;
    }
    return cargue(r.text(0).trimmed());
}

// --- change checks ---------------------------------------------------------------------------------

void TFEditararti::lista_cambiada(Lista lista)
{
    if (codigo_.isEmpty())
        return;
    switch (lista) {
    case Lista::Familia:
        if (codigo_lista(CbFamilia) != familia_) {
            // The groups of the new family were read: none is chosen.
            cargando_ = true;
            CbGrupo->setCurrentIndex(0);
            cargue_subgrupos();
            CbSubgrupo->setCurrentIndex(0);
            cargando_ = false;
            if (movimientos_)
                ui::dialogs().information(kEaAvisoContable);
            familia_ = codigo_lista(CbFamilia);
            // The remembered group belonged to the old family; emptied, it makes the next group
            // chosen count as a change.
            grupo_.clear();
        }
        break;
    case Lista::Grupo:
        if (codigo_lista(CbGrupo) != grupo_) {
            cargando_ = true;
            CbSubgrupo->setCurrentIndex(0);
            cargando_ = false;
            if (movimientos_)
                ui::dialogs().information(kEaAvisoContable);
            grupo_ = codigo_lista(CbGrupo);
        }
        break;
    case Lista::Iva:
        if (codigo_lista(CbIva) != iva_) {
            if (movimientos_)
                ui::dialogs().information(
                    QStringLiteral("Advertencia. El artículo ya tiene movimientos. Los documentos previos no se actualizarán con este cambio."));
            iva_ = codigo_lista(CbIva);
        }
        break;
    case Lista::Estado:
        if (codigo_lista(CbEstado) == QLatin1String("I")) {
            // An item with stock cannot become inactive: it is left not to be sold.
            const db::Row r = fdm->Velquor.selectOne(
                QStringLiteral("select sum(EXISTENCIA) from EXISTENCIAS_UNIDAD(?, ?, ?)"),
                {codigo_, db::Clock::today(), EdUnidad->text().trimmed()});
            const auto suma = db::Decimal::parse(r.isEmpty() ? QString() : db::variantToText(r.value(0)));
            if (suma && *suma > db::Decimal()) {
                ui::dialogs().information(QStringLiteral(
                    "No se puede inactivar un artículo con existencias. Se dejara en No Vender. Haga la salida de la existencia para "
                    "inactivarlo."));
                cargando_ = true;
                elija_codigo(CbEstado, QStringLiteral("N"));
                cargando_ = false;
            }
        }
        break;
    default:
        break;
    }
}

// Unticking only disables the box and keeps its value. Ticking falls back on the base behaviour
// when the value is zero or unreadable, so an amount already entered is not replaced.
void TFEditararti::bono_cambiado(bool marcado)
{
    EdValorBono->setEnabled(marcado);
    if (!marcado)
        return;
    const auto actual = db::Decimal::parse(EdValorBono->text().trimmed());
    if (!actual || actual->isZero())
        FichaMaestraArticulo::bono_cambiado(true);
}

bool TFEditararti::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == CbFamilia)
            familia_ = codigo_lista(CbFamilia);
        else if (objeto == CbGrupo)
            grupo_ = codigo_lista(CbGrupo);
    } else if (objeto == EdBusqueda && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            busque_descripcion(EdBusqueda->text());
            // The key is consumed so that the base class does not handle the same Return as well.
            return true;
        }
    }
    return FichaMaestraArticulo::eventFilter(objeto, evento);
}

// --- screens ---------------------------------------------------------------------------------------

void TFEditararti::abra(const QString &clase)
{
    if (!hay_articulo())
        return;
    abra_subpantalla(clase, codigo_);
}

// A user without the right still gets in when the configuration allows read-only entry; the
// configuration is consulted only after the right is refused.
void TFEditararti::abra_precios()
{
    if (!hay_articulo() || !RegistroPantallas::instancia().existe(QStringLiteral("Tfpreciosart")))
        return;
    if (!fdm->valide_acceso(modulo(), 3) &&
        fdm->configuracion(QStringLiteral("FACTURACION"), kEaArticulos,
                           QStringLiteral("PERMITIR ENTRAR A LA OPCION DE PRECIOS EN MODO DE SOLO LECTURA A USUARIOS SIN ACCESO")) !=
            QLatin1String("SI")) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. Contacte al administrador del sistema."));
        return;
    }
    abra(QStringLiteral("Tfpreciosart"));
}

// True means that the key belongs to this screen, even when nothing opened because there is no
// item, the screen is not registered or the right is lacking.
bool TFEditararti::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        grabe();
        return true;
    case Qt::Key_F4:
        muevase(false);
        return true;
    case Qt::Key_F5:
        muevase(true);
        return true;
    case Qt::Key_F6:
        abra(QStringLiteral("Tfunidadarticulo"));
        return true;
    case Qt::Key_F7:
        abra(QStringLiteral("Tfcodigosbarrart"));
        return true;
    case Qt::Key_F8:
        if (hay_articulo() && RegistroPantallas::instancia().existe(QStringLiteral("TFExistencias"))) {
            // The stock screen gets its item through this shared field, so it must be set before
            // the screen opens.
            fdm->articulo_existencias = codigo_;
            abra_pantalla(QStringLiteral("TFExistencias"));
        }
        return true;
    case Qt::Key_F9:
        abra_precios();
        return true;
    case Qt::Key_F3:
        abra(QStringLiteral("Tfdatosadicart"));
        return true;
    case Qt::Key_F11:
        abra(QStringLiteral("Tfcontabilart"));
        return true;
    case Qt::Key_F12:
        if (fdm->valide_acceso(modulo(), 6))
            abra(QStringLiteral("Tfarticulosprod"));
        return true;
    default:
        return false;
    }
}

bool TFEditararti::shortcutKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::AltModifier) {
        replique_ahora();
        return true;
    }
    if (event->key() == Qt::Key_F && event->modifiers() == Qt::ControlModifier) {
        QWidget *panel = EdBusqueda->parentWidget();
        // The panel leaves 20 pixels on each side: in a window 860 wide it is 820 wide. The
        // geometry is set on every opening because the panel is in no layout.
        const QSize t(width() - 40, panel->sizeHint().height());
        panel->setGeometry(20, 4, t.width(), t.height());
        panel->show();
        panel->raise();
        EdBusqueda->setFocus();
        EdBusqueda->selectAll();
        return true;
    }
    return false;
}

// Each call undoes one layer and returns: the franchise panel, then the search panel, then a
// pending change. Only with none of them left does the screen really leave.
void TFEditararti::leave()
{
    if (franquicia_visible()) {
        oculte_franquicia();
        return;
    }
    if (EdBusqueda->parentWidget()->isVisible()) {
        EdBusqueda->parentWidget()->hide();
        EdDescripcion->setFocus();
        return;
    }
    if (TArticulo->changeCount() > 0) {
        // A save that failed left its change waiting: it is dropped and the item shown as it is.
        descarte();
        return;
    }
    ui::ScreenBase::leave();
}

// The replication check comes first and cannot be answered away; the question about losing data is
// asked only when posted changes are waiting.
void TFEditararti::closeEvent(QCloseEvent *event)
{
    if (bloqueado_por_replica()) {
        ui::dialogs().information(kEaSinReplicar);
        event->ignore();
        return;
    }
    if (TArticulo->changeCount() > 0 &&
        ui::dialogs().question(QStringLiteral("Si sale ahora perderá los datos no grabados, continuar?")) != ui::Answer::Yes) {
        event->ignore();
        return;
    }
    // The edit and the pending changes are dropped and the set is closed only after both checks
    // pass, so a refused close leaves the item as it was.
    TArticulo->cancel();
    TArticulo->cancelUpdates();
    TArticulo->close();
    FichaMaestraArticulo::closeEvent(event);
}
