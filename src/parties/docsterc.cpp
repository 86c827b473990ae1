/*
 * Lists the PDF documents of one third party by giving the shared document list its column names,
 * its select and delete statements and its captions; ListaDocumentosPdf does the rest with them.
 * Both statements take the NIT first and the item second. The constructor takes the NIT left by
 * the opener, builds the list and the header boxes, and starts the list last. Registering a
 * document hands the same NIT on to the next screen, after a check of the user's rights.
 */
#include "parties/docsterc.h"

#include "items/documentos_pdf.h"
#include "items/pantallas_articulos.h"
#include "parties/comunes.h"
#include "parties/dmter.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/clientdataset.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString archivo_documento_tercero(const QString &nit, int item)
{
    return documentos_pdf::archivo(nit, item);
}

Tfdocsterc::Tfdocsterc(QWidget *parent)
    : ListaDocumentosPdf({QStringLiteral("NIT"), QStringLiteral("TEDO_ITEM"), QStringLiteral("TEDO_NOMBRE"),
                          QStringLiteral("select TEDO_ARCHIVO from TERCERO_DOCUMENTOS where TERC_NIT = ? and TEDO_ITEM = ?"),
                          QStringLiteral("delete from TERCERO_DOCUMENTOS where TERC_NIT = ? and TEDO_ITEM = ?")},
                         parent)
{
    setObjectName(QStringLiteral("Tfdocsterc"));
    setWindowTitle(QStringLiteral("Documentos por tercero"));
    setMinimumSize(520, 360);
    // Taking the NIT empties the shared field, so it is taken once and kept in nit_; the heading,
    // the list and nuevo read it from there.
    nit_ = terceros_comun::tome_nit_consulta();

    QDoscterc = cree_lista(QStringLiteral("QDoscterc"),
                           QStringLiteral("select TERC_NIT, TEDO_ITEM, TEDO_NOMBRE from TERCERO_DOCUMENTOS where TERC_NIT = :NIT "
                                          "order by TEDO_ITEM"),
                           QStringLiteral("TERC_NIT"), 20, QStringLiteral("#"), QStringLiteral("Titulo"));
    auto *arriba = new QGridLayout;
    terceros_comun::cajas_tercero(this, EdNit, EdNombre);
    arriba->addWidget(new QLabel(QStringLiteral("NIT:"), this), 0, 0);
    arriba->addWidget(EdNit, 0, 1);
    arriba->addWidget(new QLabel(QStringLiteral("Nombre:"), this), 0, 2);
    arriba->addWidget(EdNombre, 0, 3);
    arriba->setColumnStretch(1, 1);
    arriba->setColumnStretch(3, 3);
    arme(arriba, QDoscterc, Qt::Horizontal, QStringLiteral("Documentos por tercero"), false,
         terceros_comun::boton(QStringLiteral("F5:Nuevo"), this, "BtNuevo"), terceros_comun::boton(QStringLiteral("F3:Borrar"), this, "BtBorrar"),
         terceros_comun::boton(QStringLiteral("Esc:Salir"), this, "BtSalir"), QStringLiteral("Tfnvodocterc"));

    terceros_comun::muestre_tercero(nit_, EdNit, EdNombre);
    finishCreation();
    empiece(QDoscterc, nit_);
}

Tfdocsterc::~Tfdocsterc() = default;

void Tfdocsterc::nuevo()
{
    if (!BtNuevo->isEnabled())
        return;
    // Without a data module there are no rights to ask for and the method goes on; with one, a
    // refusal ends here and opens nothing.
    if (fdm && !fdm->valide_acceso(modulo_acceso_terceros(), 10)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema."));
        return;
    }
    // The field was emptied when this screen took it, so the NIT is written again for
    // Tfnvodocterc.
    if (fdmter)
        fdmter->nit_consulta = nit_;
    abra_pantalla_terceros(QStringLiteral("Tfnvodocterc"));
}

void Tfdocsterc::borre()
{
    borre_con_derecho(modulo_acceso_terceros(), 12);
}

