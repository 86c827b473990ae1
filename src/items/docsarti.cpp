/*
 * Sets up the two screens for an item's PDF documents: one lists and deletes them, the other
 * registers a new one. Both describe their table, fields and SQL to a shared base class, which
 * does the loading, showing, saving and deleting. Each constructor takes the item code from fdm,
 * creates its record set, builds the item boxes, hands the widgets to arme and ends with empiece,
 * which needs what the earlier steps made. The item code passes from one screen to the other
 * through fdm->articulo_ficha.
 */
#include "items/docsarti.h"

#include "items/dmart.h"
#include "items/documentos_pdf.h"
#include "items/subarticulo.h"
#include "platform/db/clientdataset.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The code and description of the item at the top of both screens.
void cajas_articulo_docs(QWidget *padre, QGridLayout *capa, const QString &articulo, QLineEdit *&codigo, QLineEdit *&descripcion)
{
    QString texto;
    // Without fdmArt or an item code the boxes are still created, with an empty description.
    if (fdmArt && !articulo.isEmpty())
        fdmArt->desc_articulo(articulo, texto);
    documentos_pdf::cajas_registro(padre, capa, QStringLiteral("Artículo:"), "EdArticulo", articulo, texto, codigo, descripcion);
}

}  // namespace

QString archivo_documento_articulo(const QString &articulo, int item)
{
    // Uses the same naming as the list's viewer, so callers get the path the document is shown
    // from.
    return documentos_pdf::archivo(articulo, item);
}

// --- the list --------------------------------------------------------------------------------------

Tfdocsarti::Tfdocsarti(QWidget *parent)
    : ListaDocumentosPdf({QStringLiteral("ARTI"), QStringLiteral("ARDO_ITEM"), QStringLiteral("ARDO_NOMBRE"),
                          QStringLiteral("select ARDO_ARCHIVO from ARTICULO_DOCUMENTOS where ARTI_COD = ? and ARDO_ITEM = ?"),
                          QStringLiteral("delete from ARTICULO_DOCUMENTOS where ARTI_COD = ? and ARDO_ITEM = ?")},
                         parent)
{
    setObjectName(QStringLiteral("Tfdocsarti"));
    setWindowTitle(QStringLiteral("Documentos por artículo"));
    setMinimumSize(520, 360);
    if (fdm) {
        articulo_ = tome_texto(fdm->articulo_ficha);
    }

    // :ARTI must match the first entry given to the base class, which recargue uses to set the
    // parameter. The PDF bytes are left out here and fetched one row at a time.
    QDocsarti = cree_lista(QStringLiteral("QDocsarti"),
                           QStringLiteral("select ARTI_COD, ARDO_ITEM, ARDO_NOMBRE from ARTICULO_DOCUMENTOS where ARTI_COD = :ARTI "
                                          "order by ARDO_ITEM"),
                           QStringLiteral("ARTI_COD"), 15, QStringLiteral("#"), QStringLiteral("Titulo"));
    auto *arriba = new QGridLayout;
    cajas_articulo_docs(this, arriba, articulo_, EdArticulo, EdDescripcion);
    arme(arriba, QDocsarti, Qt::Vertical, QStringLiteral("Documentos por artículo"), true,
         boton_subpantalla(QStringLiteral("F5:Nuevo"), this, "BtNuevo"), boton_subpantalla(QStringLiteral("F3:Borrar"), this, "BtBorrar"),
         boton_subpantalla(QStringLiteral("Esc:Salir"), this, "BtSalir"), QStringLiteral("Tfnvodocarti"));

    finishCreation();
    empiece(QDocsarti, articulo_);
}

Tfdocsarti::~Tfdocsarti() = default;

void Tfdocsarti::nuevo()
{
    // F5 arrives here without passing through the button, so a disabled button has to be respected
    // here too.
    if (!BtNuevo->isEnabled())
        return;
    if (!SubpantallaArticulo::puede_grabar())
        return;
    // The constructor took the code out of the shared field, so it is put back for the new screen
    // to pick up.
    if (fdm)
        fdm->articulo_ficha = articulo_;
    abra_pantalla(QStringLiteral("Tfnvodocarti"));
}

void Tfdocsarti::borre()
{
    borre_con_derecho(QStringLiteral("FACTURACION"), 1);
}

// --- a new document --------------------------------------------------------------------------------

Tfnvodocarti::Tfnvodocarti(QWidget *parent)
    : NuevoDocumentoPdf({QStringLiteral("ARTI"), QStringLiteral("ARTI_COD"), QStringLiteral("ARDO_ITEM"), QStringLiteral("ARDO_NOMBRE"),
                         QStringLiteral("ARDO_ARCHIVO")},
                        parent)
{
    setObjectName(QStringLiteral("Tfnvodocarti"));
    setWindowTitle(QStringLiteral("Registrar documento al articulo"));
    setMinimumSize(420, 320);
    if (fdm) {
        articulo_ = tome_texto(fdm->articulo_ficha);
    }

    TDocsarti = cree_nuevo(QStringLiteral("TDocsarti"), QStringLiteral("TARTICULO_DOCUMENTOS"), QStringLiteral("ARTICULO_DOCUMENTOS"));

    auto *arriba = new QGridLayout;
    cajas_articulo_docs(this, arriba, articulo_, EdArticulo, EdDescripcion);
    // EdTitulo and BtArchivo must exist before they are placed in the grid below.
    cree_titulo();
    auto *etiquetaTitulo = new QLabel(QStringLiteral("&Título doc.:"), this);
    etiquetaTitulo->setBuddy(EdTitulo);
    // Row 0 holds the item boxes, so the title goes in row 1 across the same four columns.
    arriba->addWidget(etiquetaTitulo, 1, 0);
    arriba->addWidget(EdTitulo, 1, 1, 1, 2);
    arriba->addWidget(BtArchivo, 1, 3);
    arme(arriba, boton_subpantalla(QStringLiteral("F2:Grabar"), this, "BtGrabar"),
         boton_subpantalla(QStringLiteral("Esc:Cancela"), this, "BtCancelar"));

    finishCreation();
    empiece(TDocsarti, articulo_);
}

Tfnvodocarti::~Tfnvodocarti() = default;

bool Tfnvodocarti::puede_grabar()
{
    // The base class asks this at the start of every save; false stops it before anything is
    // written.
    return SubpantallaArticulo::puede_grabar();
}
