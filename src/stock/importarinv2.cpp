/*
 * Gathers where the import file is and how it is to be read, and passes both to step 3 through
 * fdm. The constructor builds the widgets and keeps the separator and delimiter lists enabled only
 * while the delimited type is checked. The path may be typed or picked with Explorar, so it is
 * checked in siguiente, when the user moves on. The lists' choices are taken by position:
 * siguiente turns the separator and the delimiter into characters and keeps the encoding as a
 * number, so the order of the items in each list must not change alone.
 */
#include "stock/importarinv2.h"

#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "stock/importarinv.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kFiltro =
    QStringLiteral("Archivos de texto (*.txt);;Archivos de valores separados por comas (*.csv)");
}

Tfimportarinv2::Tfimportarinv2(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("fimportarinv2"));
    setWindowTitle(QStringLiteral("Importación de datos inventario 2/3"));
    setFixedSize(405, 380);

    LbTitulo = importacion::titulo_paso(this, 2);
    LbArchivo = new QLabel(QStringLiteral("Seleccione al archivo con los datos a importar:"), this);
    LbArchivo->setObjectName(QStringLiteral("LbArchivo"));
    LbUbicacion = new QLabel(QStringLiteral("Ubicación:"), this);
    LbUbicacion->setObjectName(QStringLiteral("LbUbicacion"));
    EdUbicacion = new QLineEdit(this);
    EdUbicacion->setObjectName(QStringLiteral("EdUbicacion"));
    LbUbicacion->setBuddy(EdUbicacion);
    BtExplorar = new QPushButton(QStringLiteral("Explorar"), this);
    BtExplorar->setObjectName(QStringLiteral("BtExplorar"));
    auto *ubicacion = new QHBoxLayout;
    ubicacion->addWidget(LbUbicacion);
    ubicacion->addWidget(EdUbicacion, 1);
    ubicacion->addWidget(BtExplorar);

    GbTipo = new QGroupBox(QStringLiteral("Tipo de archivo "), this);
    GbTipo->setObjectName(QStringLiteral("GbTipo"));
    RbAnchoFijo = new QRadioButton(QStringLiteral("Ancho fijo (Cada columna tiene siempre el mismo ancho)"), GbTipo);
    RbAnchoFijo->setObjectName(QStringLiteral("RbAnchoFijo"));
    RbDelimitado = new QRadioButton(QStringLiteral("Delimitado (separado por comas, tabuladores, etc.)"), GbTipo);
    RbDelimitado->setObjectName(QStringLiteral("RbDelimitado"));
    // Set before the toggled signal is connected, so habilite_delimitado is called once by hand
    // below.
    RbDelimitado->setChecked(true);
    LbSeparador = new QLabel(QStringLiteral("Separador:"), GbTipo);
    CbSeparador = new QComboBox(GbTipo);
    CbSeparador->setObjectName(QStringLiteral("CbSeparador"));
    // The order must match separadores in siguiente, which is indexed by position.
    CbSeparador->addItems({QStringLiteral("Coma (,)"), QStringLiteral("Punto y coma (;)"), QStringLiteral("Tabulador")});
    LbDelimitador = new QLabel(QStringLiteral("Delimitador de texto:"), GbTipo);
    CbDelimitador = new QComboBox(GbTipo);
    CbDelimitador->setObjectName(QStringLiteral("CbDelimitador"));
    // The order must match delimitadores in siguiente.
    CbDelimitador->addItems({QStringLiteral("Ninguno"), QStringLiteral("Comillas (\")"), QStringLiteral("Comilla simple (')")});
    auto *tipo = new QFormLayout(GbTipo);
    tipo->addRow(RbAnchoFijo);
    tipo->addRow(RbDelimitado);
    tipo->addRow(LbSeparador, CbSeparador);
    tipo->addRow(LbDelimitador, CbDelimitador);

    // How the file's bytes are read: detected (UTF-8 when the file is valid UTF-8, else the Windows
    // code page), or one of the two chosen.
    LbCodificacion = new QLabel(QStringLiteral("Codificación:"), this);
    CbCodificacion = new QComboBox(this);
    CbCodificacion->setObjectName(QStringLiteral("CbCodificacion"));
    // The positions are the values of importacion::Codificacion: 0 Detectada, 1 Utf8, 2
    // Windows1252. A new item needs its enum value in the same place and a wider bound in
    // siguiente and in step 3.
    CbCodificacion->addItems({QStringLiteral("Automática"), QStringLiteral("UTF-8"), QStringLiteral("Windows (ANSI)")});
    auto *codificacion = new QHBoxLayout;
    codificacion->addWidget(LbCodificacion);
    codificacion->addWidget(CbCodificacion, 1);

    BtSiguiente = new QPushButton(QStringLiteral("F2:Siguiente"), this);
    BtSiguiente->setObjectName(QStringLiteral("BtSiguiente"));
    BtCancelar = new QPushButton(QStringLiteral("Esc:Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton *b : {BtExplorar, BtSiguiente, BtCancelar})
        b->setAutoDefault(false);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BtSiguiente);
    botones->addWidget(BtCancelar);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(LbTitulo);
    principal->addWidget(LbArchivo);
    principal->addLayout(ubicacion);
    principal->addWidget(GbTipo);
    principal->addLayout(codificacion);
    principal->addStretch(1);
    principal->addLayout(botones);

    connect(BtExplorar, &QPushButton::clicked, this, &Tfimportarinv2::explore);
    connect(BtSiguiente, &QPushButton::clicked, this, [this] { siguiente(); });
    connect(BtCancelar, &QPushButton::clicked, this, &Tfimportarinv2::leave);
    // One button is enough to watch: the two share a parent, so checking one unchecks the other
    // and RbDelimitado toggles either way.
    connect(RbDelimitado, &QRadioButton::toggled, this, &Tfimportarinv2::habilite_delimitado);
    habilite_delimitado();
    EdUbicacion->setFocus();

    finishCreation();
}

Tfimportarinv2::~Tfimportarinv2() = default;

void Tfimportarinv2::habilite_delimitado()
{
    const bool delimitado = RbDelimitado->isChecked();
    CbSeparador->setEnabled(delimitado);
    CbDelimitador->setEnabled(delimitado);
}

// The current path is handed to the dialog, and an empty answer leaves the box as it was.
void Tfimportarinv2::explore()
{
    const QString archivo =
        ui::dialogs().openFileName(QStringLiteral("Archivo a importar"), EdUbicacion->text(), kFiltro);
    if (!archivo.isEmpty())
        EdUbicacion->setText(archivo);
}

bool Tfimportarinv2::siguiente()
{
    const QString archivo = EdUbicacion->text().trimmed();
    if (archivo.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar antes el archivo con los datos a importar."));
        EdUbicacion->setFocus();
        return false;
    }
    // isFile is false for a folder as well as for a missing path. The file is not opened here;
    // that is left to the import, which has its own result for a file it cannot open.
    if (!QFileInfo(archivo).isFile()) {
        ui::dialogs().information(QStringLiteral("No se encontró el archivo a importar."));
        EdUbicacion->setFocus();
        return false;
    }
    if (fdm) {
        // 1 is delimited, 0 fixed width.
        fdm->formato_archivo_importacion = RbDelimitado->isChecked() ? 1 : 0;
        fdm->archivo_importacion = archivo;
        static const char *const separadores[] = {",", ";", "\t"};
        static const char *const delimitadores[] = {"", "\"", "'"};
        // currentIndex is -1 when nothing is selected; qBound turns that into 0, the comma. With
        // "Punto y coma (;)" the index is 1 and the separator ";".
        fdm->separador_importacion = QString::fromLatin1(separadores[qBound(0, CbSeparador->currentIndex(), 2)]);
        fdm->delimitador_importacion = QString::fromLatin1(delimitadores[qBound(0, CbDelimitador->currentIndex(), 2)]);
        // Kept as a number; step 3 bounds it again and casts it to Codificacion.
        fdm->codificacion_importacion = qBound(0, CbCodificacion->currentIndex(), 2);
    }
    // Opened after the values are stored. Step 3 reads the file choices from fdm when its import
    // starts, not when it is built.
    abra_pantalla(QStringLiteral("Tfimportarinv3"));
    return true;
}

bool Tfimportarinv2::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        siguiente();
        return true;
    }
    return false;
}
