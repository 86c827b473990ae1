/*
 * Adds to the shared third party form what modifying needs: a line with the last change, a
 * documents button and the loading of an existing row. The NIT is taken once in the constructor
 * and kept in nit_; lea reads the row for it, fills the boxes and refreshes the last change. The
 * same lea runs again after each save, through grabado. A NIT that is not found is reported on
 * activation, not during construction.
 */
#include "parties/modtercero.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "parties/pantallas_terceros.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tfmodtercero::Tfmodtercero(QWidget *parent)
    : FichaTercero(QStringLiteral("Tfmodtercero"), QStringLiteral("Modificar tercero"),
                   Opciones{true, QStringLiteral("F2: Guardar"), QStringLiteral("Esc: Cancelar"), QStringLiteral("Ventas:")},
                   parent)
{
    setFixedSize(459, 471);
    // The cast is unchecked: it relies on the base constructor having set a box layout as the
    // form's main layout.
    auto *capa = static_cast<QBoxLayout *>(layout());
    auto *fila = new QHBoxLayout;
    EdModificado = new QLineEdit(this);
    EdModificado->setObjectName(QStringLiteral("EdModificado"));
    EdModificado->setReadOnly(true);
    EdModificado->setFocusPolicy(Qt::NoFocus);
    fila->addWidget(new QLabel(QStringLiteral("Modificado: "), this));
    fila->addWidget(EdModificado, 1);
    // Inserting at count - 1 keeps the button row last: with five items the new line takes index 4
    // and the buttons move to 5, where the code below looks for them.
    capa->insertLayout(capa->count() - 1, fila);
    BtDocumento = terceros_comun::boton(QStringLiteral("Documento"), this, "BtDocumento");
    BtDocumento->setEnabled(RegistroPantallas::instancia().existe(QStringLiteral("Tfdocsterc")));
    if (auto *botones = qobject_cast<QBoxLayout *>(capa->itemAt(capa->count() - 1)->layout()))
        botones->insertWidget(botones->count() - 1, BtDocumento);
    connect(BtDocumento, &QPushButton::clicked, this, [this] { abra_documentos(); });

    // Only a user who may change third parties saves here.
    BtGrabar->setEnabled(puede_grabar());
    cargue_listas();
    nit_ = terceros_comun::tome_nit_consulta();
    lea(nit_);
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfmodtercero::~Tfmodtercero() = default;

// A failure while reading the last change is reported but leaves the row loaded and editable; the
// box is then emptied, so it cannot show the previous text.
void Tfmodtercero::lea(const QString &nit)
{
    encontrado_ = terceros_comun::lea_tercero(TTercero, nit);
    muestre();
    QString modificado;
    if (encontrado_ && fdmter) {
        try {
            modificado = fdmter->ultima_modificacion(nit);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    EdModificado->setText(modificado);
}

void Tfmodtercero::activar()
{
    if (!isVisible())
        return;
    // A third party that is not there (deleted meanwhile) has nothing to modify.
    if (!encontrado_) {
        terceros_comun::avise_y_cierre(this, avisado_, QStringLiteral("No se encontró el NIT seleccionado."));
        return;
    }
    // Back from the cities or the countries: their lists as they are now.
    reactive(EdNombre);
}

void Tfmodtercero::abra_documentos()
{
    // The method is public, so it repeats the test that disables the button.
    if (!RegistroPantallas::instancia().existe(QStringLiteral("Tfdocsterc")) || !fdmter)
        return;
    // The constructor took the NIT out of nit_consulta, so it is put back for the screen about to
    // open.
    fdmter->nit_consulta = nit_;
    abra_pantalla_terceros(QStringLiteral("Tfdocsterc"));
}

void Tfmodtercero::grabado(const QString &nit)
{
    // The row as the database keeps it now, and who changed it.
    lea(nit);
    EdNit->setFocus();
}
