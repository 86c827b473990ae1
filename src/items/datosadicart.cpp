/*
 * Edits one ARTICULO row through a client data set, using plain widgets that are not bound to it.
 * The constructor takes the item code, opens the row, puts it in edit state and copies its fields
 * to the widgets and to foto_. From then on those hold the working values, and the record gets
 * them back only in grabe(), which posts and applies them. A chosen picture just replaces foto_
 * and is drawn again. leave() throws away what the record set still has pending, so a successful
 * save closes through the base class instead.
 */
#include "items/datosadicart.h"

#include "items/dmart.h"
#include "items/subarticulo.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfdatosadicart::Tfdatosadicart(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfdatosadicart"));
    setWindowTitle(QStringLiteral("Datos adicionales artículo"));
    if (fdm) {
        articulo_ = tome_texto(fdm->articulo_ficha);
    }

    TArticulo = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TArticulo"), this);
    TArticulo->setObjectName(QStringLiteral("TArticulo"));
    TArticulo->setProviderName(QStringLiteral("TARTICULO"));
    TArticulo->setCommandText(QStringLiteral("select ARTI_COD, ARTI_DES, ARTI_PESO, ARTI_LARGO, ARTI_ANCHO, ARTI_ALTO, ARTI_PESOAUTO, "
                                             "ARTI_OBS, ARTI_FOTO from ARTICULO where ARTI_COD = :COD"));
    // The code has to be in place before the open() near the end of the constructor, which runs
    // the query with it.
    TArticulo->setParam(QStringLiteral("COD"), articulo_);
    TArticulo->setUpdateTable(QStringLiteral("ARTICULO"));
    // ARTI_COD is read with the other columns because the update finds its row by this key.
    TArticulo->setKeyFields({QStringLiteral("ARTI_COD")});
    // The description is shown, never written from here.
    TArticulo->addField(QStringLiteral("ARTI_DES"), db::FieldType::Text, 60).updatable = false;

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    auto *cuerpo = new QHBoxLayout;
    auto *izquierda = new QGridLayout;
    auto caja = [this](const char *nombre) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setAlignment(Qt::AlignRight);
        e->setMaxLength(18);
        return e;
    };
    EdDescripcion = new QLineEdit(this);
    EdDescripcion->setObjectName(QStringLiteral("EdDescripcion"));
    EdDescripcion->setReadOnly(true);
    EdDescripcion->setFocusPolicy(Qt::NoFocus);
    EdPeso = caja("EdPeso");
    EdLargo = caja("EdLargo");
    EdAncho = caja("EdAncho");
    EdAlto = caja("EdAlto");
    CbPesoAuto = new QCheckBox(QStringLiteral("Lee peso automáticamente"), this);
    CbPesoAuto->setObjectName(QStringLiteral("CbPesoAuto"));
    MmObservaciones = new QPlainTextEdit(this);
    MmObservaciones->setObjectName(QStringLiteral("MmObservaciones"));
    izquierda->addWidget(new QLabel(QStringLiteral("Artículo:"), this), 0, 0);
    izquierda->addWidget(EdDescripcion, 0, 1, 1, 5);
    // The "&" marks the Alt letter that takes the focus to the box through the label's buddy. P,
    // L, n and t differ from each other and from the D of the description label below.
    const struct {
        const char *etiqueta, *unidad;
        QLineEdit *caja;
    } medidas[] = {{"&Peso:", "gr.", EdPeso}, {"&Largo:", "cm.", EdLargo}, {"A&ncho:", "cm.", EdAncho}, {"Al&to:", "cm.", EdAlto}};
    // Row 0 holds the description, so the measures take rows 1 to 4. The loop leaves fila at 5 for
    // the notes label, and the notes box goes to row 6, the one that stretches.
    int fila = 1;
    for (const auto &m : medidas) {
        auto *l = new QLabel(QString::fromUtf8(m.etiqueta), this);
        l->setBuddy(m.caja);
        izquierda->addWidget(l, fila, 0);
        izquierda->addWidget(m.caja, fila, 1);
        izquierda->addWidget(new QLabel(QString::fromLatin1(m.unidad), this), fila, 2);
        ++fila;
    }
    izquierda->addWidget(CbPesoAuto, 1, 3, 1, 3);
    auto *etObs = new QLabel(QStringLiteral("&Descripción adicional del artículo:"), this);
    etObs->setBuddy(MmObservaciones);
    izquierda->addWidget(etObs, fila++, 0, 1, 6);
    izquierda->addWidget(MmObservaciones, fila, 0, 1, 6);
    izquierda->setRowStretch(fila, 1);
    izquierda->setColumnStretch(5, 1);
    cuerpo->addLayout(izquierda, 3);
    ImFoto = new QLabel(this);
    ImFoto->setObjectName(QStringLiteral("ImFoto"));
    ImFoto->setFrameShape(QFrame::Box);
    ImFoto->setAlignment(Qt::AlignCenter);
    ImFoto->setMinimumSize(200, 200);
    ImFoto->setToolTip(QStringLiteral("Clic para elegir la foto del artículo"));
    ImFoto->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter() turns the mouse release on it into one.
    ImFoto->installEventFilter(this);
    cuerpo->addWidget(ImFoto, 2);
    capa->addLayout(cuerpo, 1);

    auto *botones = new QHBoxLayout;
    BtGrabar = boton_subpantalla(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCancelar = boton_subpantalla(QStringLiteral("ESC: Cancelar"), this, "BtCancelar");
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);

    finishCreation();
    setFixedSize(722, 346);
    // When the item isn't found the boxes stay empty and grabe() refuses, since there is no row to
    // write to.
    if (TArticulo->open() && !TArticulo->isEmpty()) {
        TArticulo->first();
        TArticulo->edit();
        EdDescripcion->setText(TArticulo->text(QStringLiteral("ARTI_DES")));
        EdPeso->setText(db::variantToText(TArticulo->value(QStringLiteral("ARTI_PESO"))));
        EdLargo->setText(db::variantToText(TArticulo->value(QStringLiteral("ARTI_LARGO"))));
        EdAncho->setText(db::variantToText(TArticulo->value(QStringLiteral("ARTI_ANCHO"))));
        EdAlto->setText(db::variantToText(TArticulo->value(QStringLiteral("ARTI_ALTO"))));
        // Only "S" ticks the box. Any other content shows as unticked and is written back as "N"
        // by the next save.
        CbPesoAuto->setChecked(TArticulo->text(QStringLiteral("ARTI_PESOAUTO")) == QLatin1String("S"));
        MmObservaciones->setPlainText(TArticulo->text(QStringLiteral("ARTI_OBS")));
        // The stored bytes are kept as read, so saving without choosing another picture writes the
        // same photo back.
        foto_ = TArticulo->value(QStringLiteral("ARTI_FOTO")).toByteArray();
    }
    muestre_foto();
    EdPeso->setFocus();
}

Tfdatosadicart::~Tfdatosadicart() = default;

// Draws foto_ again from its original bytes each time, so repeated resizing doesn't degrade the
// picture and the scaled copy is never what gets saved.
void Tfdatosadicart::muestre_foto()
{
    QPixmap imagen;
    if (!foto_.isEmpty() && imagen.loadFromData(foto_)) {
        ImFoto->setPixmap(imagen.scaled(ImFoto->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;
    }
    ImFoto->setPixmap(QPixmap());
    // Bytes that Qt cannot decode, such as a format without an image plugin, stay in foto_ and are
    // still saved; only the preview is missing.
    ImFoto->setText(foto_.isEmpty() ? QStringLiteral("(sin foto)") : QStringLiteral("(foto sin vista previa)"));
}

void Tfdatosadicart::resizeEvent(QResizeEvent *event)
{
    ui::ScreenBase::resizeEvent(event);
    // The constructor draws the photo before the layout has given the label its final size, so it
    // has to be fitted again here.
    muestre_foto();
}

bool Tfdatosadicart::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ImFoto && evento->type() == QEvent::MouseButtonRelease) {
        elija_foto();
        // The release is consumed here; every other event goes on to the base class.
        return true;
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}

// Returns true only when foto_ was replaced. A cancelled dialog or an unreadable file leaves the
// previous photo in place, and nothing is written to the database until grabe().
bool Tfdatosadicart::elija_foto()
{
    const QString nombre = ui::dialogs().openFileName(
        QStringLiteral("Abrir"), QString(),
        QStringLiteral("Archivos de mapas de bits (*.bmp);;Archivos JPEG (*.jpg);;Archivos WMF (*.wmf)"));
    if (nombre.isEmpty())
        return false;
    QFile f(nombre);
    if (!f.open(QIODevice::ReadOnly)) {
        ui::dialogs().warning(QStringLiteral("No se pudo leer el archivo %1: %2").arg(nombre, f.errorString()));
        return false;
    }
    foto_ = f.readAll();
    muestre_foto();
    return true;
}

bool Tfdatosadicart::grabe()
{
    if (!SubpantallaArticulo::puede_grabar())
        return false;
    if (!TArticulo->isActive() || TArticulo->isEmpty())
        return false;
    // If an earlier attempt was posted but refused by applyUpdates(), the set may be back in
    // Browse, and a new attempt has to reopen the row before setting values.
    if (TArticulo->state() == db::ClientDataSet::Browse && !TArticulo->edit())
        return false;
    const struct {
        const char *campo;
        QLineEdit *caja;
    } numeros[] = {{"ARTI_PESO", EdPeso}, {"ARTI_LARGO", EdLargo}, {"ARTI_ANCHO", EdAncho}, {"ARTI_ALTO", EdAlto}};
    for (const auto &n : numeros) {
        const QString texto = n.caja->text().trimmed();
        // An empty box is stored as null and not as zero, so "not measured" stays distinct from 0.
        if (texto.isEmpty()) {
            TArticulo->setValue(QString::fromLatin1(n.campo), QVariant());
            continue;
        }
        const std::optional<db::Decimal> valor = db::toDecimal(QVariant(texto));
        if (!valor) {
            ui::dialogs().information(QStringLiteral("El valor %1 no es un número válido.").arg(texto));
            n.caja->setFocus();
            // Boxes before this one are already in the record by now. The next attempt sets them
            // all again, and leave() cancels them.
            return false;
        }
        TArticulo->setValue(QString::fromLatin1(n.campo), QVariant::fromValue(*valor));
    }
    TArticulo->setValue(QStringLiteral("ARTI_PESOAUTO"), CbPesoAuto->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    TArticulo->setValue(QStringLiteral("ARTI_OBS"), MmObservaciones->toPlainText());
    TArticulo->setValue(QStringLiteral("ARTI_FOTO"), foto_.isEmpty() ? QVariant() : QVariant(foto_));
    if (!TArticulo->post())
        return false;
    // applyUpdates() returns the number of errors, so anything but zero keeps the screen open with
    // the widgets as typed.
    if (TArticulo->applyUpdates(0) != 0)
        return false;
    // Marked only after the database took the row; a refused save leaves nothing to replicate.
    if (fdmArt)
        fdmArt->cambios_sin_replicar = true;
    ui::ScreenBase::leave();
    return true;
}

bool Tfdatosadicart::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        // The key counts as handled even when the save is refused, so the result of grabe() is not
        // passed on.
        grabe();
        return true;
    }
    return false;
}

void Tfdatosadicart::leave()
{
    if (TArticulo->isActive()) {
        // cancel() drops the edit in progress, and cancelUpdates() then drops changes that were
        // posted but not applied.
        TArticulo->cancel();
        TArticulo->cancelUpdates();
    }
    ui::ScreenBase::leave();
}
