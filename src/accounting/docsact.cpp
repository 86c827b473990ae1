/*
 * Builds the two screens for the PDF documents of one fixed asset: a list that can delete, and a
 * form that registers one more. Each takes the asset code out of the data module's hand-off field
 * while it is being constructed, so whoever opens it has to fill activo_seleccionado just before;
 * the list does this for the form in nuevo(). The shared base classes work from the SQL texts,
 * table and column names passed to them. The code here adds the asset boxes at the top, the right
 * needed to delete and the conditions for saving.
 */
#include "accounting/docsact.h"

#include "accounting/dmcnt.h"
#include "items/documentos_pdf.h"
#include "platform/db/clientdataset.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The code and description of the asset at the top of both screens.
void cajas_activo_docs(QWidget *padre, QGridLayout *capa, const QString &activo, QLineEdit *&codigo, QLineEdit *&descripcion)
{
    // The description stays empty when there is no data module or no code; the boxes are built all
    // the same, so a screen opened without an asset still has its full layout.
    QString texto;
    if (fdmcnt && !activo.isEmpty())
        fdmcnt->desc_activo(activo, texto);
    documentos_pdf::cajas_registro(padre, capa, QStringLiteral("Activo:"), "EdActivo", activo, texto, codigo, descripcion);
}

}  // namespace

// --- the list --------------------------------------------------------------------------------------

Tfdocsact::Tfdocsact(QWidget *parent)
    : ListaDocumentosPdf({QStringLiteral("ACTIVO"), QStringLiteral("ACDO_ITEM"), QStringLiteral("ACDO_NOMBRE"),
                          QStringLiteral("select ACDO_ARCHIVO from ACTIVOS_DOCUMENTOS where ACFJ_COD = ? and ACDO_ITEM = ?"),
                          QStringLiteral("delete from ACTIVOS_DOCUMENTOS where ACFJ_COD = ? and ACDO_ITEM = ?"), true,
                          QStringLiteral("Desea borrar definitivamente el documento %1?")},
                         parent)
{
    setObjectName(QStringLiteral("Tfdocsact"));
    setWindowTitle(QStringLiteral("Documentos por activo"));
    setMinimumSize(520, 360);
    if (fdmcnt)
        activo_ = tome_texto(fdmcnt->activo_seleccionado);

    // An item number counts within one asset and does not identify a document by itself, which is
    // why the statements handed to the base class bind the asset code first and the item second.
    QDocsact = cree_lista(QStringLiteral("QDocsact"),
                          QStringLiteral("select ACFJ_COD, ACDO_ITEM, ACDO_NOMBRE from ACTIVOS_DOCUMENTOS where ACFJ_COD = :ACTIVO "
                                         "order by ACDO_ITEM"),
                          QStringLiteral("ACFJ_COD"), 15, QStringLiteral("Item"), QStringLiteral("Documento"));
    auto *arriba = new QGridLayout;
    cajas_activo_docs(this, arriba, activo_, EdActivo, EdDescripcion);
    arme(arriba, QDocsact, Qt::Vertical, QStringLiteral("Documentos por activo"), true,
         ui::keyButton(QStringLiteral("F5:Nuevo"), this, "BtNuevo"), ui::keyButton(QStringLiteral("F3:Borrar"), this, "BtBorrar"),
         ui::keyButton(QStringLiteral("Esc:Salir"), this, "BtSalir"), QStringLiteral("Tfnvodocact"));

    finishCreation();
    empiece(QDocsact, activo_);
}

Tfdocsact::~Tfdocsact() = default;

void Tfdocsact::nuevo()
{
    // The key can arrive while the button is disabled, so the button's state is tested here too.
    // Without an asset there is nothing to attach a document to.
    if (!BtNuevo->isEnabled() || activo_.isEmpty())
        return;
    // The constructor took the code out of the hand-off field, so it is put back for the new form,
    // which reads it from there.
    fdmcnt->activo_seleccionado = activo_;
    abra_pantalla(QStringLiteral("Tfnvodocact"));
}

void Tfdocsact::borre()
{
    borre_con_derecho(QStringLiteral("CONTABILIDAD"), 12);
}

// --- a new document --------------------------------------------------------------------------------

Tfnvodocact::Tfnvodocact(QWidget *parent)
    : NuevoDocumentoPdf({QStringLiteral("ACTIVO"), QStringLiteral("ACFJ_COD"), QStringLiteral("ACDO_ITEM"), QStringLiteral("ACDO_NOMBRE"),
                         QStringLiteral("ACDO_ARCHIVO")},
                        parent)
{
    setObjectName(QStringLiteral("Tfnvodocact"));
    setWindowTitle(QStringLiteral("Registrar documento al activo"));
    setMinimumSize(420, 320);
    if (fdmcnt)
        activo_ = tome_texto(fdmcnt->activo_seleccionado);

    // A title alone is stored too, with an empty file (the list then shows no document).
    archivo_opcional_ = true;
    TDocsact = cree_nuevo(QStringLiteral("TDocsact"), QStringLiteral("TACTIVOS_DOCUMENTOS"), QStringLiteral("ACTIVOS_DOCUMENTOS"));

    auto *arriba = new QGridLayout;
    cajas_activo_docs(this, arriba, activo_, EdActivo, EdDescripcion);
    // The title box has to exist before the label takes it as buddy and the grid places it.
    cree_titulo();
    auto *etiquetaTitulo = new QLabel(QStringLiteral("Título doc.:"), this);
    etiquetaTitulo->setBuddy(EdTitulo);
    arriba->addWidget(etiquetaTitulo, 1, 0);
    arriba->addWidget(EdTitulo, 1, 1, 1, 2);
    arriba->addWidget(BtArchivo, 1, 3);
    arme(arriba, ui::keyButton(QStringLiteral("F2:Grabar"), this, "BtGrabar"),
         ui::keyButton(QStringLiteral("Esc:Cancela"), this, "BtCancelar"));

    finishCreation();
    empiece(TDocsact, activo_);
}

Tfnvodocact::~Tfnvodocact() = default;

// A form without an asset refuses without a message; a missing right is told to the user.
bool Tfnvodocact::puede_grabar()
{
    // A document needs its asset, and the user the assets' right (CONTABILIDAD 30).
    if (activo_.isEmpty())
        return false;
    if (fdm && !fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 30)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
        return false;
    }
    return true;
}
