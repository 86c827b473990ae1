#include "parties/nvodocterc.h"

#include "items/documentos_pdf.h"
#include "parties/comunes.h"
#include "parties/dmter.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/clientdataset.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfnvodocterc::Tfnvodocterc(QWidget *parent)
    : NuevoDocumentoPdf({QStringLiteral("NIT"), QStringLiteral("TERC_NIT"), QStringLiteral("TEDO_ITEM"), QStringLiteral("TEDO_NOMBRE"),
                         QStringLiteral("TEDO_ARCHIVO")},
                        parent)
{
    setObjectName(QStringLiteral("Tfnvodocterc"));
    setWindowTitle(QStringLiteral("Registrar documento del tercero"));
    setMinimumSize(420, 320);
    nit_ = terceros_comun::tome_nit_consulta();
    // The file taken, the viewer showing it takes the focus.
    enfocar_visor_ = true;

    TDocsterc = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TDocsterc"), this);
    TDocsterc->setObjectName(QStringLiteral("TDocsterc"));
    TDocsterc->setProviderName(QStringLiteral("TDocsterc"));
    // Only the new row lives here: the documents stored are not read (the key is never null).
    TDocsterc->setCommandText(
        QStringLiteral("SELECT * FROM TERCERO_DOCUMENTOS WHERE TERC_NIT = :NIT AND TEDO_ITEM IS NULL"));
    TDocsterc->setUpdateTable(QStringLiteral("TERCERO_DOCUMENTOS"));
    TDocsterc->setKeyFields({QStringLiteral("TERC_NIT"), QStringLiteral("TEDO_ITEM")});

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *arriba = new QGridLayout;
    terceros_comun::cajas_tercero(this, EdNit, EdNombre);
    cree_titulo();
    auto *etiquetaTitulo = new QLabel(QStringLiteral("&Título doc.:"), this);
    etiquetaTitulo->setBuddy(EdTitulo);
    arriba->addWidget(new QLabel(QStringLiteral("NIT:"), this), 0, 0);
    arriba->addWidget(EdNit, 0, 1);
    arriba->addWidget(new QLabel(QStringLiteral("Nombre:"), this), 0, 2);
    arriba->addWidget(EdNombre, 0, 3, 1, 2);
    arriba->addWidget(etiquetaTitulo, 1, 0);
    arriba->addWidget(EdTitulo, 1, 1, 1, 3);
    arriba->addWidget(BtArchivo, 1, 4);
    arriba->setColumnStretch(1, 1);
    arriba->setColumnStretch(3, 3);
    capa->addLayout(arriba);

    VisorPdf = new ui::PdfViewer(this);
    VisorPdf->setObjectName(QStringLiteral("VisorPdf"));
    capa->addWidget(VisorPdf, 1);

    auto *botones = new QHBoxLayout;
    BtGrabar = terceros_comun::boton(QStringLiteral("F2:Grabar"), this, "BtGrabar");
    BtCancelar = terceros_comun::boton(QStringLiteral("Esc:Cancela"), this, "BtCancelar");
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });

    // Storing a document changes the third party: the same right as modifying it.
    BtGrabar->setEnabled(!fdm || fdm->valide_acceso(modulo_acceso_terceros(), 10));

    terceros_comun::muestre_tercero(nit_, EdNit, EdNombre);
    finishCreation();
    empiece(TDocsterc, nit_);
}

Tfnvodocterc::~Tfnvodocterc() = default;

bool Tfnvodocterc::puede_grabar()
{
    return BtGrabar->isEnabled();
}
