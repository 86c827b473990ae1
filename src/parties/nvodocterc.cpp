/*
 * Builds the form that attaches a PDF to a third party, on top of a base class that brings the
 * title box, the file button and the save button. The constructor takes the NIT first, then
 * creates the dataset and the boxes, lays them out, and hands dataset and NIT to `empiece` as its
 * last step. The enabled state of the save button doubles as the permission to save.
 */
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

    TDocsterc = cree_nuevo(QStringLiteral("TDocsterc"), QStringLiteral("TDocsterc"), QStringLiteral("TERCERO_DOCUMENTOS"));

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
    // The save button is touched only after this call, which hands both buttons to the base class.
    arme(arriba, terceros_comun::boton(QStringLiteral("F2:Grabar"), this, "BtGrabar"),
         terceros_comun::boton(QStringLiteral("Esc:Cancela"), this, "BtCancelar"));

    // Storing a document changes the third party: the same right as modifying it.
    BtGrabar->setEnabled(!fdm || fdm->valide_acceso(modulo_acceso_terceros(), 10));

    terceros_comun::muestre_tercero(nit_, EdNit, EdNombre);
    finishCreation();
    empiece(TDocsterc, nit_);
}

Tfnvodocterc::~Tfnvodocterc() = default;

// Reads the button instead of asking for the right again, so the answer that the constructor got
// from `valide_acceso` still rules here.
bool Tfnvodocterc::puede_grabar()
{
    return BtGrabar->isEnabled();
}
