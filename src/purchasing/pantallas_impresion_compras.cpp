/*
 * Puts the purchase print screens into the screen registry under their class names. Each entry
 * pairs a name with a small factory, and no window exists until the registry calls that factory
 * with a parent.
 */
#include "purchasing/pantallas_impresion_compras.h"

#include "platform/ui/screenbase.h"
#include "purchasing/impranticipoprv.h"
#include "purchasing/impraplicacionp.h"
#include "purchasing/imprdevolucionc.h"
#include "purchasing/impregreso.h"
#include "purchasing/imprfacturac.h"
#include "purchasing/imprnotacrp.h"
#include "purchasing/imprnotadbp.h"
#include "purchasing/improrden.h"
#include "purchasing/imprremisionc.h"
#include "shell/pantallas.h"

#include <QString>
#include <QWidget>

namespace pantallas_impresion_compras_cpp {

// T is fixed at compile time, so the lambda needs no capture. The name comes separately as text,
// and nothing ties it to T.
template <typename T>
void registre_impresion(const char *clase)
{
    RegistroPantallas::instancia().registrar(QString::fromLatin1(clase),
                                             [](QWidget *parent) -> QWidget * { return ui::DialogBase::create<T>(parent); });
}

}  // namespace pantallas_impresion_compras_cpp

void registrar_impresiones_compras()
{
    using pantallas_impresion_compras_cpp::registre_impresion;
    registre_impresion<Tfimprfacturac>("Tfimprfacturac");
    registre_impresion<Tfimprremisionc>("Tfimprremisionc");
    registre_impresion<Tfimprdevolucionc>("Tfimprdevolucionc");
    registre_impresion<Tfimprorden>("Tfimprorden");
    // The supplier account's documents.
    registre_impresion<Tfimprnotadbp>("Tfimprnotadbp");
    // The notes' definitions name their print screens with these same texts, so a spelling changed
    // on one side alone would break the match.
    registre_impresion<Tfimprnotacrp>("Tfimprnotacrp");
    registre_impresion<Tfimpraplicacionp>("Tfimpraplicacionp");
    registre_impresion<Tfimpranticipoprv>("Tfimpranticipoprv");
    // The disbursement and its cheque.
    registre_impresion<Tfimpregreso>("Tfimpregreso");
}
