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
#include "platform/ui/screenbase.h"
#include "shell/apertura.h"
#include "shell/pantallas.h"

namespace {

template <typename T>
void registre(const char *clase)
{
    RegistroPantallas::instancia().registrar(QString::fromLatin1(clase),
                                             [](QWidget *parent) -> QWidget * {
                                                 T *w = ui::ScreenBase::create<T>();
                                                 // A screen given a parent is a window of its own over it.
                                                 if (parent)
                                                     w->setParent(parent, Qt::Window);
                                                 return w;
                                             });
}

}  // namespace

void registrar_pantallas_articulos()
{
    registre<TFBuscarti>("TFBuscarti");
    registre<Tflistalotes>("Tflistalotes");
    registre<Tfarticulos>("Tfarticulos");
    registre<Tfnvoarticulo>("Tfnvoarticulo");
    registre<Tfedtarticulo>("Tfedtarticulo");
    registre<TFNuevoarti>("TFNuevoarti");
    registre<TFEditararti>("TFEditararti");
    registrar_pantalla_errreplica();
    registre<Tfunidadarticulo>("Tfunidadarticulo");
    registre<Tfcodigosbarrart>("Tfcodigosbarrart");
    registre<Tfequivaleart>("Tfequivaleart");
    registre<Tfcontabilart>("Tfcontabilart");
    registre<Tfprovxart>("Tfprovxart");
    registre<Tfdatosadicart>("Tfdatosadicart");
    registre<Tfalertas>("Tfalertas");
    registre<Tfdocsarti>("Tfdocsarti");
    registre<Tfnvodocarti>("Tfnvodocarti");
    registre<Tfarticulosprod>("Tfarticulosprod");
    registre<Tfconsartixprod>("Tfconsartixprod");
    registre<TFGrupinve>("TFGrupinve");
    registre<TFMarcas>("TFMarcas");
    registre<TFBodega>("TFBodega");
    registre<Tftarifiva>("Tftarifiva");
    registre<Tflistart>("Tflistart");
    registre<Tflistprecios>("Tflistprecios");
    registre<Tfcalcprecios>("Tfcalcprecios");
    registre<Tfdesctosart>("Tfdesctosart");
    registre<Tfdescuentos>("Tfdescuentos");
    registre<Tfpreciosart>("Tfpreciosart");
    registre<Tfconsprecios>("Tfconsprecios");
    registre<Tfhistprecios>("Tfhistprecios");
    registre<Tfhistcostos>("Tfhistcostos");
    registre<Tfimprarticulo>("Tfimprarticulo");
}

bool busque_articulo_pregunta(const QString &texto)
{
    if (!texto.startsWith(u'?'))
        return false;
    if (fdmArt && texto.size() > 1)
        fdmArt->texto_busqueda_articulo = texto.mid(1);
    abra_pantalla(QStringLiteral("TFBuscarti"));
    return true;
}
