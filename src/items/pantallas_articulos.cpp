/*
 * Ties the class names of the item screens to their types and turns a code typed as a question
 * into an item search. The rest of the program opens a screen by its name, as
 * busque_articulo_pregunta() does with "TFBuscarti", so the names have to be registered before a
 * question is typed. The text to look for travels in a field of the shared fdmArt, not as an
 * argument.
 */
#include "items/pantallas_articulos.h"

#include "items/alertas.h"
#include "items/articulos.h"
#include "items/articulosprod.h"
#include "items/bodega.h"
#include "items/buscarti.h"
#include "items/calcprecios.h"
#include "items/codigosbarrart.h"
#include "items/consprecios.h"
#include "items/contabilart.h"
#include "items/datosadicart.h"
#include "items/desctosart.h"
#include "items/descuentos.h"
#include "items/dmart.h"
#include "items/docsarti.h"
#include "items/editararti.h"
#include "items/edtarticulo.h"
#include "items/equivaleart.h"
#include "items/errreplica.h"
#include "items/grupinve.h"
#include "items/histcostos.h"
#include "items/histprecios.h"
#include "items/imprarticulo.h"
#include "items/listart.h"
#include "items/listalotes.h"
#include "items/listprecios.h"
#include "items/marcas.h"
#include "items/nuevoarti.h"
#include "items/nvoarticulo.h"
#include "items/preciosart.h"
#include "items/provxart.h"
#include "items/tarifiva.h"
#include "items/unidadarticulo.h"
#include "shell/apertura.h"
#include "shell/pantallas.h"

// The compiler does not check these strings, and "Tf" and "TF" are both in use. A name must match
// letter for letter wherever it is looked up: the F8 button of the price screen is enabled only if
// "Tfhistprecios" is found.
void registrar_pantallas_articulos()
{
    registre_pantalla<TFBuscarti>("TFBuscarti");
    registre_pantalla<Tflistalotes>("Tflistalotes");
    registre_pantalla<Tfarticulos>("Tfarticulos");
    registre_pantalla<Tfnvoarticulo>("Tfnvoarticulo");
    registre_pantalla<Tfedtarticulo>("Tfedtarticulo");
    registre_pantalla<TFNuevoarti>("TFNuevoarti");
    registre_pantalla<TFEditararti>("TFEditararti");
    registrar_pantalla_errreplica();
    registre_pantalla<Tfunidadarticulo>("Tfunidadarticulo");
    registre_pantalla<Tfcodigosbarrart>("Tfcodigosbarrart");
    registre_pantalla<Tfequivaleart>("Tfequivaleart");
    registre_pantalla<Tfcontabilart>("Tfcontabilart");
    registre_pantalla<Tfprovxart>("Tfprovxart");
    registre_pantalla<Tfdatosadicart>("Tfdatosadicart");
    registre_pantalla<Tfalertas>("Tfalertas");
    registre_pantalla<Tfdocsarti>("Tfdocsarti");
    registre_pantalla<Tfnvodocarti>("Tfnvodocarti");
    registre_pantalla<Tfarticulosprod>("Tfarticulosprod");
    registre_pantalla<Tfconsartixprod>("Tfconsartixprod");
    registre_pantalla<TFGrupinve>("TFGrupinve");
    registre_pantalla<TFMarcas>("TFMarcas");
    registre_pantalla<TFBodega>("TFBodega");
    registre_pantalla<Tftarifiva>("Tftarifiva");
    registre_pantalla<Tflistart>("Tflistart");
    registre_pantalla<Tflistprecios>("Tflistprecios");
    registre_pantalla<Tfcalcprecios>("Tfcalcprecios");
    registre_pantalla<Tfdesctosart>("Tfdesctosart");
    registre_pantalla<Tfdescuentos>("Tfdescuentos");
    registre_pantalla<Tfpreciosart>("Tfpreciosart");
    registre_pantalla<Tfconsprecios>("Tfconsprecios");
    registre_pantalla<Tfhistprecios>("Tfhistprecios");
    registre_pantalla<Tfhistcostos>("Tfhistcostos");
    registre_pantalla<Tfimprarticulo>("Tfimprarticulo");
}

bool busque_articulo_pregunta(const QString &texto)
{
    // Nothing is trimmed: an empty text or " ?abc" is not a question, and the caller goes on
    // treating it as a code.
    if (!texto.startsWith(u'?'))
        return false;
    // "?abc" leaves "abc" for the search. A lone "?" opens the search without writing the field.
    if (fdmArt && texto.size() > 1)
        fdmArt->texto_busqueda_articulo = texto.mid(1);
    // The text must already be in fdmArt here, since the call carries only the screen's name.
    abra_pantalla(QStringLiteral("TFBuscarti"));
    return true;
}
