/*
 * Builds a one-grid editor over CONTACTOS_RELACION. The constructor does all the work: it declares
 * the data set, ties the grid and buttons to it, registers it with the base screen and then sets
 * how saving and closing behave.
 */
#include "parties/tiporela.h"

#include "items/catalogos_comun.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"

#include <QPushButton>
#include <QVBoxLayout>

Tftiporela::Tftiporela(QWidget *parent) : TPantallaMaestra(parent)
{
    using catalogos::Columna;
    using db::FieldType;
    setObjectName(QStringLiteral("Tftiporela"));
    setWindowTitle(QStringLiteral("Tipos de relación"));

    CRelacion = catalogos::conjunto(this, "CRelacion", "CONTACTOS_RELACION",
                                    {{"CORE_ID", "Código", FieldType::Integer, 0, true},
                                     {"CORE_NOM", "Nombre", FieldType::Text, 60},
                                     {"CORE_ACTIVO", "Activo", FieldType::Text, 1}},
                                    {QStringLiteral("CORE_ID")}, {}, QStringLiteral("CORE_ID"));
    descarte_sin_clave(*CRelacion, {QStringLiteral("CORE_ID")});

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgRelacion = catalogos::rejilla(this, raiz, "DgRelacion", {}, CRelacion, QStringLiteral("Tipos de relación"),
                                    QStringLiteral("Tipos de relación"));
    // A one-character text column worked as a check box; CORE_NOM takes the width left over.
    DgRelacion->setCheckColumn(QStringLiteral("CORE_ACTIVO"));
    DgRelacion->setStretchColumn(QStringLiteral("CORE_NOM"));
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar);

    agregue_principal(CRelacion);
    // Stays open with the rows when the database refuses them (see the header).
    configure(265, 332, Grabacion::TodoONada, Cierre::SinErrores);
    // The rights come from the function shared with the customer record, so a change there reaches
    // this screen too.
    derechos_grabar(derechos_ficha_cliente());
    // Kept after the set, the save mode and the rights are given, the same order Tfzonas follows.
    termine_creacion();
    DgRelacion->setFocus();
}

Tftiporela::~Tftiporela() = default;
