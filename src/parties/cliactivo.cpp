/*
 * Runs three screens about a fixed asset lent to a customer, one shared class doing the work
 * according to its mode: hand-over, withdrawal or picture. The constructor creates the record set
 * and the boxes, and each derived constructor then calls arme(), which lays them out, takes what
 * the opener handed over and reads the rows. Reading settles fila_, the row the screen works on: a
 * new one for a hand-over, otherwise the customer's row of that asset. cliente_leido_ and
 * activo_mostrado_ remember which texts were last looked up, so that a changed box can be told
 * from an unchanged one. Saving goes from boxes to row with tome_fila(), then post, then
 * applyUpdates(), and closes the screen only when all of them succeed.
 */
#include "parties/cliactivo.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "shell/activoelegido.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QDate>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kSinActivo = QStringLiteral("El cliente no tiene el activo indicado.");

// Read-only alone would still let Tab stop at the box; without focus the keyboard goes only
// through what can be typed.
QLineEdit *activo_solo_lectura(QLineEdit *caja)
{
    caja->setReadOnly(true);
    caja->setFocusPolicy(Qt::NoFocus);
    return caja;
}

ui::DateBox *caja_fecha_activo(QWidget *padre, const char *nombre)
{
    auto *d = new ui::DateBox(padre);
    d->setObjectName(QString::fromLatin1(nombre));
    d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    d->setCalendarPopup(true);
    return d;
}

// A row of the form: the label (its access key takes the focus to the box) and the box.
void fila_formulario(QGridLayout *rejilla, int n, const QString &texto, QWidget *caja, int columnas = 3)
{
    // The label takes the box's own parent, so that both live in the same widget.
    rejilla->addWidget(terceros_comun::etiqueta(texto, caja->parentWidget(), caja), n, 0);
    rejilla->addWidget(caja, n, 1, 1, columnas);
}

}  // namespace

// === TActivoCliente =============================================================================

TActivoCliente::TActivoCliente(Modo modo, QWidget *parent) : ui::ScreenBase(parent), modo_(modo)
{
    TActivos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TActivos"), this);
    TActivos->setObjectName(QStringLiteral("TActivos"));
    TActivos->setProviderName(QStringLiteral("TClienteactivos"));
    TActivos->setCommandText(QStringLiteral("SELECT * FROM CLIENTE_ACTIVOS WHERE TERC_NIT = :TERC_NIT"));
    TActivos->setUpdateTable(QStringLiteral("CLIENTE_ACTIVOS"));
    // The hand-over date is part of the key because a customer can receive the same asset again
    // after returning it.
    TActivos->setKeyFields({QStringLiteral("TERC_NIT"), QStringLiteral("ACFJ_COD"), QStringLiteral("CLAC_FECENT")});
    // Every packet at once: the customer's rows are few and the screen looks one up among them.
    TActivos->setPacketSize(0);

    EdCliente = terceros_comun::caja(this, "EdCliente", 20);
    EdNombre = activo_solo_lectura(terceros_comun::caja(this, "EdNombre", 120));
    EdActivo = terceros_comun::caja(this, "EdActivo", 15);
    BtActivo = ui::pickerButton(QStringLiteral("..."), this, "BtActivo");
    BtActivo->setFixedWidth(24);
    BtActivo->setToolTip(QStringLiteral("Activos fijos"));
    EdDescripcion = activo_solo_lectura(terceros_comun::caja(this, "EdDescripcion", 60));
    EdMarca = activo_solo_lectura(terceros_comun::caja(this, "EdMarca", 60));
    EdModelo = activo_solo_lectura(terceros_comun::caja(this, "EdModelo", 60));
    BtGrabar = terceros_comun::boton(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCancelar = terceros_comun::boton(QStringLiteral("Esc: Cancelar"), this, "BtCancelar");
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    connect(BtActivo, &QPushButton::clicked, this, [this] { busque_activo(); });
    // The name follows every change of the NIT; the row is looked up again when the NIT is left.
    connect(EdCliente, &QLineEdit::textChanged, this, [this](const QString &nit) {
        QString nombre;
        // An error must not escape from a Qt slot, so it is reported here. nombre is then still
        // empty, which clears the old name instead of leaving it beside another NIT.
        try {
            if (fdmter && !nit.trimmed().isEmpty())
                nombre = fdmter->nombre_cliente(nit.trimmed());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        EdNombre->setText(nombre);
    });
    // Unlike textChanged, editingFinished waits for Enter or loss of focus, so rows are not
    // queried at each keystroke.
    connect(EdCliente, &QLineEdit::editingFinished, this, [this] { cliente_cambiado(); });
    connect(EdActivo, &QLineEdit::editingFinished, this, [this] { activo_cambiado(); });
    RegistroPantallas::instancia().enlace(BtActivo, QStringLiteral("Tfactivos"));

    // The date, remark and value boxes exist only in the modes that use them. Code shared by the
    // three modes tests the pointer or the mode before touching one.
    if (modo != Modo::Imagen) {
        EdFechaEntrega = caja_fecha_activo(this, "EdFechaEntrega");
        EdObservaciones = terceros_comun::caja(this, "EdObservaciones", 60);
        EdValor = terceros_comun::caja(this, "EdValor", 16);
        // Up to 13 digits, a point and 2 decimals, 16 characters at most. The pattern also accepts
        // an empty text or a lone ".", so tome_fila() still has to parse what was typed.
        EdValor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,13}([.][0-9]{0,2})?")), EdValor));
        EdValor->setAlignment(Qt::AlignRight);
    }
    if (modo == Modo::Retiro) {
        EdFechaRetiro = caja_fecha_activo(this, "EdFechaRetiro");
        EdObsRetiro = terceros_comun::caja(this, "EdObsRetiro", 255);
        // What was handed over is only shown.
        EdFechaEntrega->setReadOnly(true);
        EdFechaEntrega->setFocusPolicy(Qt::NoFocus);
        activo_solo_lectura(EdObservaciones);
        activo_solo_lectura(EdValor);
    }
}

TActivoCliente::~TActivoCliente() = default;

// Called from the derived constructors and not from the base one, because cuerpo_ has to be set
// before the layout is built. n counts grid rows and moves on after each box: in a withdrawal the
// customer is row 0, the asset 1, brand and model 2 and 3, the hand-over data 4 to 6 and the
// withdrawal data 7 and 8.
void TActivoCliente::arme()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(8, 8, 8, 8);
    auto *rejilla = new QGridLayout;
    int n = 0;
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(EdCliente, 1);
    cliente->addWidget(EdNombre, 3);
    rejilla->addWidget(terceros_comun::etiqueta(QStringLiteral("&Cliente:"), this, EdCliente), n, 0);
    rejilla->addLayout(cliente, n++, 1, 1, 3);
    auto *activo = new QHBoxLayout;
    activo->addWidget(EdActivo, 1);
    activo->addWidget(BtActivo);
    activo->addWidget(EdDescripcion, 3);
    rejilla->addWidget(terceros_comun::etiqueta(QStringLiteral("&Activo:"), this, EdActivo), n, 0);
    rejilla->addLayout(activo, n++, 1, 1, 3);
    if (modo_ != Modo::Imagen) {
        rejilla->addWidget(terceros_comun::etiqueta(QStringLiteral("Marca:"), this), n, 0);
        rejilla->addWidget(EdMarca, n++, 1, 1, 3);
        rejilla->addWidget(terceros_comun::etiqueta(QStringLiteral("Modelo:"), this), n, 0);
        rejilla->addWidget(EdModelo, n++, 1, 1, 3);
        fila_formulario(rejilla, n++, QStringLiteral("&Fecha entrega:"), EdFechaEntrega, 1);
        fila_formulario(rejilla, n++, QStringLiteral("&Observaciones:"), EdObservaciones);
        fila_formulario(rejilla, n++, QStringLiteral("&Valor:"), EdValor, 1);
    } else {
        // These two were created as children of the screen but get no place in this layout; left
        // visible they would lie over its top left corner.
        EdMarca->hide();
        EdModelo->hide();
    }
    if (modo_ == Modo::Retiro) {
        fila_formulario(rejilla, n++, QStringLiteral("Fecha &retiro:"), EdFechaRetiro, 1);
        fila_formulario(rejilla, n++, QStringLiteral("Observaciones al re&tiro:"), EdObsRetiro);
    }
    rejilla->setColumnStretch(3, 1);
    capa->addLayout(rejilla);
    // Something must take the spare height: the picture area when there is one, otherwise an empty
    // stretch that keeps the form at the top.
    if (cuerpo_)
        capa->addWidget(cuerpo_, 1);
    else
        capa->addStretch(1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);

    // What the opener handed: the customer always, the asset for the screens about one lent asset.
    const QString nit = terceros_comun::tome_nit_consulta();
    // A hand-over starts without an asset, since choosing it is part of the work.
    const QString codigo = modo_ == Modo::Entrega ? QString() : tome_activo_elegido();
    // setText() fires textChanged, which fills in the name, but not editingFinished; that is why
    // the rows and the asset are read explicitly below.
    EdCliente->setText(nit);
    EdActivo->setText(codigo);
    if (modo_ == Modo::Imagen) {
        activo_solo_lectura(EdCliente);
        activo_solo_lectura(EdActivo);
        BtActivo->setEnabled(false);
    }
    lea_filas();
    lea_activo();
    siga_activacion(this, [this] { activar(); });
}

// Runs when the screen becomes active again, for instance on coming back from the asset register.
// The picture screen is left out because its asset is fixed when it opens.
void TActivoCliente::activar()
{
    if (!isVisible() || modo_ == Modo::Imagen)
        return;
    // The asset picked in the register while this screen waited.
    if (ranura_activo() && !ranura_activo()->trimmed().isEmpty()) {
        EdActivo->setText(tome_activo_elegido());
        // Text set from code does not fire editingFinished, so the lookup is started by hand.
        activo_cambiado();
    }
}

// Reopens the set for the NIT in the box and settles fila_, with -1 meaning no row. Reopening
// discards what was typed in the row, so a hand-over gets here only once, from arme(); the later
// changes of customer or asset skip it in that mode.
void TActivoCliente::lea_filas()
{
    cliente_leido_ = EdCliente->text().trimmed();
    TActivos->close();
    TActivos->setParam(QStringLiteral("TERC_NIT"), cliente_leido_);
    if (!TActivos->open())
        return;
    fila_ = -1;
    if (modo_ == Modo::Entrega) {
        // A new row: the customer and today; the rest is typed.
        if (TActivos->append()) {
            TActivos->setValue(QStringLiteral("TERC_NIT"), cliente_leido_);
            TActivos->setValue(QStringLiteral("CLAC_FECENT"), db::Clock::today());
            fila_ = TActivos->currentRow();
        }
    } else {
        // The customer's row of the asset: the one still at the customer first (the asset can have
        // been lent and withdrawn before), else the first the database gives.
        const QString codigo = EdActivo->text().trimmed();
        // An empty code matches nothing and leaves fila_ at -1. With the asset in rows 0 and 2,
        // row 0 already withdrawn and row 2 not, fila_ is first 0, then 2, and the search ends
        // there. Were both withdrawn, it would stay at 0.
        for (int i = 0; i < TActivos->recordCount() && !codigo.isEmpty(); ++i) {
            TActivos->setCurrentRow(i);
            if (TActivos->text(QStringLiteral("ACFJ_COD")) != codigo)
                continue;
            if (fila_ < 0)
                fila_ = i;
            if (TActivos->isNull(QStringLiteral("CLAC_FECRET"))) {
                fila_ = i;
                break;
            }
        }
        // The search moved the current row along with it and may have ended on another asset, so
        // it is brought back to the chosen one.
        if (fila_ >= 0)
            TActivos->setCurrentRow(fila_);
    }
    muestre_fila();
}

// Copies the row to the boxes, or empties them when there is no row. Dates fall back to today,
// which is what an open loan shows as its proposed withdrawal date.
void TActivoCliente::muestre_fila()
{
    const bool hay = fila_ >= 0 && TActivos->isActive() && !TActivos->isEmpty();
    auto texto = [&](const char *campo) { return hay ? TActivos->text(QString::fromLatin1(campo)) : QString(); };
    if (EdFechaEntrega) {
        const QDate entrega = hay ? TActivos->value(QStringLiteral("CLAC_FECENT")).toDate() : QDate();
        EdFechaEntrega->setDate(entrega.isValid() ? entrega : db::Clock::today());
    }
    if (EdObservaciones)
        EdObservaciones->setText(texto("CLAC_OBS"));
    if (EdValor) {
        const QVariant valor = hay ? TActivos->value(QStringLiteral("CLAC_VALOR")) : QVariant();
        // A null value shows as an empty box, not as 0.00; tome_fila() keeps the same distinction
        // on the way back.
        EdValor->setText(valor.isNull() ? QString() : Tfdmter::decimal(valor).toString(2));
    }
    if (EdFechaRetiro) {
        const QDate retiro = hay ? TActivos->value(QStringLiteral("CLAC_FECRET")).toDate() : QDate();
        EdFechaRetiro->setDate(retiro.isValid() ? retiro : db::Clock::today());
    }
    if (EdObsRetiro)
        EdObsRetiro->setText(texto("CLAC_OBSREC"));
}

// Copies the boxes to the row and returns false when a box or the set refuses a value. It does not
// post, so grabe() can still stop after it.
bool TActivoCliente::tome_fila()
{
    const auto nulo = terceros_comun::texto_o_nulo;
    if (modo_ == Modo::Entrega) {
        // F2 does not take the focus from the box, so a date still being typed is taken in before
        // it is read.
        EdFechaEntrega->commitTyped();
        db::Decimal valor;
        const QString textoValor = EdValor->text().trimmed();
        if (!textoValor.isEmpty()) {
            const auto leido = db::Decimal::parse(textoValor);
            if (!leido) {
                ui::dialogs().information(QStringLiteral("El valor indicado no es un número."));
                EdValor->setFocus();
                return false;
            }
            valor = *leido;
        }
        // The chain stops at the first value the set refuses. An empty amount is written as null,
        // while a typed 0 is written as a number.
        return TActivos->setValue(QStringLiteral("TERC_NIT"), EdCliente->text().trimmed()) &&
               TActivos->setValue(QStringLiteral("ACFJ_COD"), nulo(EdActivo->text().trimmed())) &&
               TActivos->setValue(QStringLiteral("CLAC_FECENT"), EdFechaEntrega->date()) &&
               TActivos->setValue(QStringLiteral("CLAC_OBS"), nulo(EdObservaciones->text())) &&
               TActivos->setValue(QStringLiteral("CLAC_VALOR"),
                                  textoValor.isEmpty() ? QVariant() : QVariant::fromValue(valor));
    }
    if (modo_ == Modo::Retiro) {
        EdFechaRetiro->commitTyped();
        const QDate retiro = EdFechaRetiro->date();
        // The same day is allowed: for an asset handed over on 10 March, 9 March is refused and 10
        // March passes.
        if (retiro < TActivos->value(QStringLiteral("CLAC_FECENT")).toDate()) {
            ui::dialogs().information(QStringLiteral("La fecha de retiro no puede ser anterior a la fecha de entrega."));
            EdFechaRetiro->setFocus();
            return false;
        }
        return TActivos->setValue(QStringLiteral("CLAC_FECRET"), retiro) &&
               TActivos->setValue(QStringLiteral("CLAC_OBSREC"), nulo(EdObsRetiro->text()));
    }
    return true;
}

// Returns true only when the row reached the database and the screen closed; each false leaves the
// screen open for correction.
bool TActivoCliente::grabe()
{
    // F2 comes here without passing through the button, so a disabled button has to be honoured in
    // this place.
    if (!BtGrabar->isEnabled())
        return false;
    // F2 does not move the focus, so editingFinished may not have fired yet. Without this the save
    // would go to the row of the previous customer or asset.
    if (modo_ != Modo::Entrega && (EdCliente->text().trimmed() != cliente_leido_ || EdActivo->text().trimmed() != activo_mostrado_)) {
        // A NIT or a code typed and not yet left: the row they name.
        cliente_cambiado();
        activo_cambiado();
    }
    // The set is tested as well as fila_, because lea_filas() returns before resetting fila_ when
    // the set does not open.
    if (fila_ < 0 || !TActivos->isActive() || TActivos->isEmpty()) {
        ui::dialogs().information(kSinActivo);
        EdActivo->setFocus();
        return false;
    }
    TActivos->setCurrentRow(fila_);
    // Must come before activo_prestado(), which reads the asset, the customer and the date from
    // the row and not from the boxes.
    if (!tome_fila())
        return false;
    // An asset stands at one customer at a time: one still at a customer is withdrawn first.
    if (modo_ == Modo::Entrega) {
        const QString prestado = activo_prestado();
        if (!prestado.isEmpty()) {
            ui::dialogs().information(prestado);
            EdActivo->setFocus();
            return false;
        }
    }
    if (!TActivos->post())
        return false;
    // A row the database refuses stays on the screen as typed; the error handler said why.
    if (TActivos->applyUpdates(0) != 0)
        return false;
    // The base leave() is called directly, since the one of this class first cancels the row and
    // its pending changes, which only makes sense when the user gives up.
    ui::ScreenBase::leave();
    return true;
}

// Returns the message that prevents the loan, or an empty text when there is none. A failed query
// is reported and also gives an empty text, so the save then goes on and the database answers for
// the insert.
QString TActivoCliente::activo_prestado()
{
    const QString codigo = TActivos->text(QStringLiteral("ACFJ_COD"));
    if (codigo.isEmpty())
        return {};
    try {
        // The database's own words, those its trigger refuses a direct insert with.
        return fdm->Velquor
            .selectValue(QStringLiteral("select first 1 MENSAJE from ACTIVO_PRESTADO(?, ?, ?)"),
                         {codigo, TActivos->text(QStringLiteral("TERC_NIT")), TActivos->value(QStringLiteral("CLAC_FECENT"))})
            .toString();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return {};
}

// Comparing with the NIT last read matters because editingFinished also fires when the box is left
// unchanged; reading again then would overwrite what was typed in the other boxes.
void TActivoCliente::cliente_cambiado()
{
    // The hand-over's new row takes the NIT when it is saved; the others look their row up again.
    if (modo_ == Modo::Entrega || EdCliente->text().trimmed() == cliente_leido_)
        return;
    lea_filas();
}

void TActivoCliente::activo_cambiado()
{
    const QString codigo = EdActivo->text().trimmed();
    if (codigo == activo_mostrado_)
        return;
    // The description depends on the asset alone and is refreshed in each mode that gets here,
    // while the row search is only for modes that work on an existing row.
    lea_activo();
    if (modo_ != Modo::Entrega)
        lea_filas();
}

void TActivoCliente::lea_activo()
{
    // Noted before the query, even if it fails or finds nothing, so leaving the box again with the
    // same code does not repeat the query or its error message.
    activo_mostrado_ = EdActivo->text().trimmed();
    db::Row activo;
    try {
        if (!activo_mostrado_.isEmpty())
            activo = fdm->Velquor.selectOne(QStringLiteral("SELECT * FROM ACTIVOS_FIJOS WHERE ACFJ_COD = ?"), {activo_mostrado_});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // An unknown code clears the three boxes, so no description of the previous asset stays beside
    // it.
    const bool hay = !activo.isEmpty();
    EdDescripcion->setText(hay ? activo.value(QStringLiteral("ACFJ_DESC")).toString() : QString());
    EdMarca->setText(hay ? activo.value(QStringLiteral("ACFJ_MARCA")).toString() : QString());
    EdModelo->setText(hay ? activo.value(QStringLiteral("ACFJ_MODELO")).toString() : QString());
}

void TActivoCliente::busque_activo()
{
    // The choice does not come back from this call: activar() picks it up when this screen is
    // active again.
    abra_pantalla(QStringLiteral("Tfactivos"));
}

bool TActivoCliente::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return false;
}

// cancel() drops the row still in edit and cancelUpdates() the ones already posted, such as a row
// that the database refused in an earlier save.
void TActivoCliente::leave()
{
    TActivos->cancel();
    TActivos->cancelUpdates();
    ui::ScreenBase::leave();
}

// === the three screens ==========================================================================

Tfcliactivoe::Tfcliactivoe(QWidget *parent) : TActivoCliente(Modo::Entrega, parent)
{
    setObjectName(QStringLiteral("Tfcliactivoe"));
    setWindowTitle(QStringLiteral("Entregar Activo al cliente"));
    setFixedSize(406, 339);
    arme();
}

Tfcliactivoe::~Tfcliactivoe() = default;

Tfcliactivor::Tfcliactivor(QWidget *parent) : TActivoCliente(Modo::Retiro, parent)
{
    setObjectName(QStringLiteral("Tfcliactivor"));
    setWindowTitle(QStringLiteral("Retirar activo al cliente"));
    setFixedSize(406, 398);
    arme();
}

Tfcliactivor::~Tfcliactivor() = default;

Tfcliactivoimg::Tfcliactivoimg(QWidget *parent) : TActivoCliente(Modo::Imagen, parent)
{
    setObjectName(QStringLiteral("Tfcliactivoimg"));
    setWindowTitle(QString::fromUtf8("Imágen del activo en el cliente"));
    setFixedSize(506, 433);
    ImImagen = new QLabel(this);
    ImImagen->setObjectName(QStringLiteral("ImImagen"));
    ImImagen->setAlignment(Qt::AlignCenter);
    ImImagen->setCursor(Qt::PointingHandCursor);
    ImImagen->setToolTip(QStringLiteral("Clic para cargar la imagen"));
    ImImagen->installEventFilter(this);
    SbImagen = new QScrollArea(this);
    SbImagen->setObjectName(QStringLiteral("SbImagen"));
    SbImagen->setWidget(ImImagen);
    SbImagen->setWidgetResizable(true);
    // The viewport is watched besides the label, so that a click on either part of the picture
    // area loads a file.
    SbImagen->viewport()->installEventFilter(this);
    // Must be set before arme(), which otherwise lays out the form without the picture. ImImagen
    // has to exist by then too, because arme() reads the row and shows its picture.
    cuerpo_ = SbImagen;
    arme();
}

Tfcliactivoimg::~Tfcliactivoimg() = default;

bool Tfcliactivoimg::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only the release is looked at, whichever the mouse button. Returning true ends the event
    // here, after the load has run.
    if ((objeto == ImImagen || objeto == SbImagen->viewport()) && evento->type() == QEvent::MouseButtonRelease) {
        cargue_imagen();
        return true;
    }
    return TActivoCliente::eventFilter(objeto, evento);
}

// Loads a file into imagen_ and shows it; the row and the database are not touched until grabe().
// Cancelling the dialog or choosing an unusable file keeps the previous picture.
bool Tfcliactivoimg::cargue_imagen()
{
    // Without a row there would be nowhere to save the picture, so the file is not even asked for.
    if (fila() < 0) {
        ui::dialogs().information(kSinActivo);
        return false;
    }
    const QString archivo = ui::dialogs().openFileName(
        {}, {}, QStringLiteral("Archivos de mapas de bits (*.bmp);;Archivos JPEG (*.jpg);;Archivos WMF (*.wmf)"));
    if (archivo.isEmpty())
        return false;
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ui::dialogs().information(QStringLiteral("No se pudo leer el archivo %1.").arg(QFileInfo(archivo).fileName()));
        return false;
    }
    const QByteArray bytes = f.readAll();
    // Only a picture is kept: the row would otherwise hold bytes no screen can show.
    if (QImage::fromData(bytes).isNull()) {
        ui::dialogs().information(QStringLiteral("El archivo %1 no es una imagen.").arg(QFileInfo(archivo).fileName()));
        return false;
    }
    imagen_ = bytes;
    muestre_imagen(imagen_);
    return true;
}

QByteArray Tfcliactivoimg::imagen() const { return imagen_; }

// imagen_ is replaced on each reading, even by nothing, so the picture of one row cannot be saved
// into another.
void Tfcliactivoimg::muestre_fila()
{
    const bool hay = fila() >= 0 && TActivos->isActive() && !TActivos->isEmpty();
    imagen_ = hay ? TActivos->value(QStringLiteral("CLAC_IMAGEN")).toByteArray() : QByteArray();
    muestre_imagen(imagen_);
}

bool Tfcliactivoimg::tome_fila()
{
    // The file's bytes as loaded: the picture is stored whole, never scaled to the screen.
    return TActivos->setValue(QStringLiteral("CLAC_IMAGEN"), imagen_.isEmpty() ? QVariant() : QVariant(imagen_));
}

// Bytes that cannot be decoded show the same hint as no picture at all. imagen_ is not changed by
// this, so what was read from the row is still what a save writes back.
void Tfcliactivoimg::muestre_imagen(const QByteArray &bytes)
{
    QPixmap imagen;
    if (!bytes.isEmpty())
        imagen.loadFromData(bytes);
    ImImagen->setPixmap(imagen);
    // A QLabel holds either a pixmap or a text, and setting one clears the other; the hint must
    // therefore come after setPixmap().
    if (imagen.isNull())
        ImImagen->setText(QStringLiteral("Clic para cargar la imagen"));
}
