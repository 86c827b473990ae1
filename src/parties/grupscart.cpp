/*
 * Shows the portfolio groups in one grid and leaves saving to the base class. The record set comes
 * from the receivables data module when there is one and is otherwise built here with the same
 * role, so the code after that choice works on CGrupos without knowing its source.
 */
#include "parties/grupscart.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "receivables/dmcar.h"
#include "shell/dm.h"

#include <QPushButton>
#include <QVBoxLayout>

TfGrupsCart::TfGrupsCart(QWidget *parent) : TPantallaMaestra(parent)
{
    using catalogos::Columna;
    using db::FieldType;
    setObjectName(QStringLiteral("TfGrupsCart"));
    setWindowTitle(QStringLiteral("Grupos cartera"));

    // The module's set is not created here, so other users of the module work on the same object;
    // the one built below has this screen as its parent.
    if (fdmcar && fdmcar->TGruposCart) {
        CGrupos = fdmcar->TGruposCart;
        if (fdm)
            fdm->ConfigurarDataSet(*CGrupos);
    } else {
        CGrupos = catalogos::conjunto(this, "CGruposCart", "GRUPO_CARTERA",
                                      {{"GRCA_COD", "Código", FieldType::Integer, 0, true},
                                       {"GRCA_NOMBRE", "Nombre", FieldType::Text, 30, true},
                                       {"GRCA_DIAS", "Dias", FieldType::Integer},
                                       {"GRCA_CARTPOS", "Cartera", FieldType::Text, 1}},
                                      {QStringLiteral("GRCA_COD")}, {}, QStringLiteral("GRCA_COD"));
    }
    descarte_sin_clave(*CGrupos, {QStringLiteral("GRCA_COD")});

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgGrupos = catalogos::rejilla(this, raiz, "DgGrupos", {}, CGrupos, QStringLiteral("grupos cartera"),
                                  QStringLiteral("Grupos cartera"));
    // GRCA_CARTPOS is a one-character text column, shown as a check box instead of a letter to
    // type.
    DgGrupos->setCheckColumn(QStringLiteral("GRCA_CARTPOS"));
    DgGrupos->setStretchColumn(QStringLiteral("GRCA_NOMBRE"));
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar);

    agregue_principal(CGrupos);
    // Stays open with the rows when the database refuses them (see the header).
    configure(265, 332, Grabacion::TodoONada, Cierre::SinErrores);
    // Saving depends on right 69 of CARTERA, declared before the creation is finished.
    derechos_grabar({{QStringLiteral("CARTERA"), 69}});
    termine_creacion();
    DgGrupos->setFocus();
}

TfGrupsCart::~TfGrupsCart() = default;
