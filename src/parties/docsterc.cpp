#include "parties/docsterc.h"

#include "items/pantallas_articulos.h"
#include "parties/comunes.h"
#include "parties/dmter.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/clientdataset.h"
#include "platform/files/installfolder.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

QString archivo_documento_tercero(const QString &nit, int item)
{
    QString seguro;
    seguro.reserve(nit.size());
    for (const QChar c : nit)
        seguro += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QChar(u'_');
    QString carpeta = files::installFolder();
    if (carpeta.isEmpty() || !QDir(carpeta).exists())
        carpeta = QDir::tempPath();
    return QDir(carpeta).filePath(QStringLiteral("pdf%1%2.pdf").arg(seguro).arg(item));
}

Tfdocsterc::Tfdocsterc(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfdocsterc"));
    setWindowTitle(QStringLiteral("Documentos por tercero"));
    setMinimumSize(520, 360);
    nit_ = terceros_comun::tome_nit_consulta();

    QDoscterc = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QDoscterc"), this);
    QDoscterc->setObjectName(QStringLiteral("QDoscterc"));
    QDoscterc->setProviderName(QStringLiteral("QDoscterc"));
    // The list reads no file: the file of a row is read when the row becomes current.
    QDoscterc->setCommandText(QStringLiteral(
        "select TERC_NIT, TEDO_ITEM, TEDO_NOMBRE from TERCERO_DOCUMENTOS where TERC_NIT = :NIT order by TEDO_ITEM"));
    QDoscterc->addField(QStringLiteral("TERC_NIT"), db::FieldType::Text, 20).visible = false;
    QDoscterc->addField(QStringLiteral("TEDO_ITEM"), db::FieldType::Integer).displayName = QStringLiteral("#");
    QDoscterc->addField(QStringLiteral("TEDO_NOMBRE"), db::FieldType::Text, 255).displayName = QStringLiteral("Titulo");
    QDoscterc->setReadOnly(true);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *arriba = new QGridLayout;
    terceros_comun::cajas_tercero(this, EdNit, EdNombre);
    arriba->addWidget(new QLabel(QStringLiteral("NIT:"), this), 0, 0);
    arriba->addWidget(EdNit, 0, 1);
    arriba->addWidget(new QLabel(QStringLiteral("Nombre:"), this), 0, 2);
    arriba->addWidget(EdNombre, 0, 3);
    arriba->setColumnStretch(1, 1);
    arriba->setColumnStretch(3, 3);
    capa->addLayout(arriba);

    auto *division = new QSplitter(Qt::Horizontal, this);
    GrDocumentos = new ui::DataGrid(division);
    GrDocumentos->setObjectName(QStringLiteral("GrDocumentos"));
    GrDocumentos->setModel(QDoscterc);
    GrDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrDocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrDocumentos->setEnterMovesToNextCell(false);
    GrDocumentos->setExportName(QStringLiteral("Documentos"));
    GrDocumentos->setPrintTitle(QStringLiteral("Documentos por tercero"));
    GrDocumentos->setStretchColumn(QStringLiteral("TEDO_NOMBRE"));
    VisorPdf = new ui::PdfViewer(division);
    VisorPdf->setObjectName(QStringLiteral("VisorPdf"));
    division->addWidget(GrDocumentos);
    division->addWidget(VisorPdf);
    division->setStretchFactor(0, 1);
    division->setStretchFactor(1, 3);
    capa->addWidget(division, 1);

    auto *botones = new QHBoxLayout;
    BtNuevo = terceros_comun::boton(QStringLiteral("F5:Nuevo"), this, "BtNuevo");
    BtBorrar = terceros_comun::boton(QStringLiteral("F3:Borrar"), this, "BtBorrar");
    BtSalir = terceros_comun::boton(QStringLiteral("Esc:Salir"), this, "BtSalir");
    botones->addWidget(BtNuevo);
    botones->addWidget(BtBorrar);
    botones->addStretch();
    botones->addWidget(BtSalir);
    capa->addLayout(botones);
    BtNuevo->setEnabled(RegistroPantallas::instancia().existe(QStringLiteral("Tfnvodocterc")));
    connect(BtNuevo, &QPushButton::clicked, this, [this] { nuevo(); });
    connect(BtBorrar, &QPushButton::clicked, this, [this] { borre(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    connect(QDoscterc, &db::ClientDataSet::currentRowChanged, this, [this](int fila, int) { fila_actual(fila); });

    terceros_comun::muestre_tercero(nit_, EdNit, EdNombre);
    finishCreation();
    recargue();
    // Back from registering a document, the list shows it.
    siga_activacion(this, [this] {
        if (activado_)
            recargue();
        activado_ = true;
        GrDocumentos->setFocus();
    });
}

Tfdocsterc::~Tfdocsterc()
{
    // The list's record set goes after the screen: its last moves are no one's to show.
    QDoscterc->disconnect(this);
    suelte_archivo();
}

void Tfdocsterc::recargue()
{
    const QVariant item = QDoscterc->isActive() && !QDoscterc->isEmpty() ? QDoscterc->value(QStringLiteral("TEDO_ITEM"))
                                                                          : QVariant();
    suelte_archivo();
    QDoscterc->close();
    QDoscterc->setParam(QStringLiteral("NIT"), nit_);
    if (!QDoscterc->open())
        return;
    if (item.isValid())
        QDoscterc->locate(QStringLiteral("TEDO_ITEM"), item);
    fila_actual(QDoscterc->currentRow());
    if (QDoscterc->currentRow() >= 0)
        GrDocumentos->setCurrentIndex(GrDocumentos->model()->index(QDoscterc->currentRow(),
                                                                   qMax(0, QDoscterc->columnOfField(QStringLiteral("TEDO_NOMBRE")))));
}

void Tfdocsterc::fila_actual(int fila)
{
    const int item = fila >= 0 && QDoscterc->isActive() ? QDoscterc->value(QStringLiteral("TEDO_ITEM")).toInt() : -1;
    const QString archivo = item >= 0 ? archivo_documento_tercero(nit_, item) : QString();
    if (!archivo.isEmpty() && archivo == archivo_)
        return;
    // The file of the row left goes with it.
    suelte_archivo();
    if (item < 0)
        return;
    QByteArray bytes;
    try {
        bytes = fdm->Velquor
                    .selectValue(QStringLiteral("select TEDO_ARCHIVO from TERCERO_DOCUMENTOS where TERC_NIT = ? and TEDO_ITEM = ?"),
                                 {nit_, item})
                    .toByteArray();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // A document without its file shows nothing.
    if (bytes.isEmpty())
        return;
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        ui::dialogs().warning(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(QDir::toNativeSeparators(archivo), f.errorString()));
        f.close();
        QFile::remove(archivo);
        return;
    }
    f.close();
    archivo_ = archivo;
    VisorPdf->loadFile(archivo_);
}

void Tfdocsterc::suelte_archivo()
{
    if (VisorPdf)
        VisorPdf->clear();
    if (!archivo_.isEmpty())
        QFile::remove(archivo_);
    archivo_.clear();
}

void Tfdocsterc::nuevo()
{
    if (!BtNuevo->isEnabled())
        return;
    if (fdm && !fdm->valide_acceso(modulo_acceso_terceros(), 10)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema."));
        return;
    }
    if (fdmter)
        fdmter->nit_consulta = nit_;
    abra_pantalla_terceros(QStringLiteral("Tfnvodocterc"));
}

void Tfdocsterc::borre()
{
    if (fdm && !fdm->valide_acceso(modulo_acceso_terceros(), 12)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
        leave();
        return;
    }
    if (!QDoscterc->isActive() || QDoscterc->currentRow() < 0)
        return;
    const int item = QDoscterc->value(QStringLiteral("TEDO_ITEM")).toInt();
    const QString titulo = QDoscterc->text(QStringLiteral("TEDO_NOMBRE"));
    if (ui::dialogs().question(QStringLiteral("Desea borrar definitivamente el documento %1?").arg(titulo)) != ui::Answer::Yes)
        return;
    suelte_archivo();
    try {
        fdm->Velquor.execute(QStringLiteral("delete from TERCERO_DOCUMENTOS where TERC_NIT = ? and TEDO_ITEM = ?"), {nit_, item});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    recargue();
}

bool Tfdocsterc::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        nuevo();
        return true;
    case Qt::Key_F3:
        borre();
        return true;
    default:
        return false;
    }
}

void Tfdocsterc::closeEvent(QCloseEvent *event)
{
    ui::ScreenBase::closeEvent(event);
    if (event->isAccepted())
        suelte_archivo();
}
