/*
 * Shows one customer advance, read only, on top of the general consultation TConsultaCxp. A
 * definition for type 45 supplies titles, permission and print screen, and a column table tells
 * the base which fields hold the amounts. The constructor passes both to the base and adds the
 * boxes for collector, seller and branch; muestre_encabezado_propio fills them from the header row
 * once the base has shown its own part.
 */
#include "receivables/recibos/consanticipocar.h"

#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "shell/dm.h"

#include <QLineEdit>
#include <QSize>
#include <QString>
#include <QVariantList>

#include <exception>

namespace anticipos_cliente {

namespace {

// Starts from the definition the receivables documents share and sets what differs for an advance.
// "ANCL" is also the prefix of the columns named in montos_anticipo.
documentos::Definicion defina()
{
    documentos::Definicion d = cartera::definicion_cartera(45, "ANTICIPOS_CLIENTE", "ANCL", "Tfconsanticipocar", "Tfimprimeanticiposcar");
    d.sin_lineas = true;
    d.tamano_consulta = QSize(485, 365);
    d.acceso.consultar = 51;
    d.consulta_pide_prefijo = true;
    d.vocabulario.titulo = QStringLiteral("Consulta Anticipos");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta Anticipos");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra la Aplicación solicitada ");
    d.vocabulario.sustantivo = QStringLiteral("anticipo");
    d.vocabulario.etiqueta_observaciones = QStringLiteral("Observaciones:");
    return d;
}

}  // namespace

// Hands over the builder itself, not a finished definition; the 45 here must match the one inside
// defina.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(45, defina); }

}  // namespace anticipos_cliente

namespace {

// Column names are plain strings, so a misspelt one passes the compiler.
TConsultaCxp::ColumnasCxp montos_anticipo()
{
    TConsultaCxp::ColumnasCxp m;
    m.monto = "ANCL_BASE";
    m.titulo_monto = "Monto:";
    m.titulo_total = "Total";
    m.iva_porc = "ANCL_IVAPORC";
    m.iva = "ANCL_IVAMONTO";
    m.rtfte_porc = "ANCL_RTFTEPORC";
    m.rtfte = "ANCL_RTFTEMONTO";
    m.rtiva_porc = "ANCL_RTIVAPORC";
    m.rtiva = "ANCL_RTIVAMONTO";
    m.rtica_porc = "ANCL_RTICAPORC";
    m.rtica = "ANCL_RTICAMONTO";
    m.titulo_tercero = "Cliente:";
    m.titulo_iva = "Iva:";
    m.titulo_rtfte = "Retefuente:";
    m.titulo_rtiva = "Reteiva:";
    m.titulo_rtica = "Reteica:";
    return m;
}

}  // namespace

Tfconsanticipocar::Tfconsanticipocar(QWidget *parent) : TConsultaCxp(anticipos_cliente::definicion(), montos_anticipo(), parent)
{
    cree_cxp();
    EdCobrador = caja_lectura(this, QStringLiteral("EdCobrador"));
    par_encabezado(2, 0, QStringLiteral("Cobrador:"), EdCobrador);
    EdVendedor = caja_lectura(this, QStringLiteral("EdVendedor"));
    par_encabezado(2, 2, QStringLiteral("Vendedor:"), EdVendedor);
    EdSucursal = caja_lectura(this, QStringLiteral("EdSucursal"));
    // The code is short; capping its box leaves the width to the branch name, which shares the row
    // and the label.
    EdSucursal->setMaximumWidth(90);
    EdNomSucursal = caja_lectura(this, QStringLiteral("EdNomSucursal"));
    par_encabezado(0, 2, QStringLiteral("Sucursal:"), en_fila({EdSucursal, EdNomSucursal}, 1));
    termine_creacion();
}

Tfconsanticipocar::~Tfconsanticipocar() = default;

void Tfconsanticipocar::muestre_encabezado_propio()
{
    TConsultaCxp::muestre_encabezado_propio();
    // The collector and the seller as the lists of the user's branch name them.
    EdCobrador->setText(cartera::nombre_cobrador(CEncabezado->value(QStringLiteral("COBR_COD")), true));
    EdVendedor->setText(cartera::nombre_vendedor(CEncabezado->value(QStringLiteral("VEND_COD")), true));
    // The customer's branch, among that customer's branches.
    const QString sucursal = texto_cabeza("ANCL_SUCURSAL");
    EdSucursal->setText(sucursal);
    QString nombre;
    // An advance without a branch skips the query, and the empty name still clears the box below.
    if (!sucursal.isEmpty()) {
        try {
            // Both values are bound: the branch code is sought together with the customer's
            // TERC_NIT, not alone.
            nombre = fdm->Velquor
                         .selectValue(QStringLiteral("select CLSU_NOMBRE from CLIENTE_SUCURSALES where TERC_NIT = ? and CLCU_COD = ?"),
                                      {texto_cabeza("TERC_NIT"), sucursal})
                         .toString()
                         .trimmed();
        } catch (const std::exception &e) {
            // The name is assigned only when the look-up succeeds, so after an error it is still
            // empty.
            fdm->ENoManejada(e);
        }
    }
    EdNomSucursal->setText(nombre);
    // setText leaves the cursor at the end, which would show the tail of a long name; position 0
    // shows its beginning.
    for (QLineEdit *e : {EdCobrador, EdVendedor, EdNomSucursal})
        e->setCursorPosition(0);
}
