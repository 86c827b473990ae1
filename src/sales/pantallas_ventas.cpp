#include "sales/pantallas_ventas.h"

#include "platform/ui/screenbase.h"
#include "sales/buscfactura.h"
#include "sales/buscrevision.h"
#include "sales/consdevolucion.h"
#include "sales/consfactventa.h"
#include "sales/conspedido.h"
#include "sales/consremision.h"
#include "sales/entregadoc.h"
#include "sales/consreviprecios.h"
#include "sales/imprbonopago.h"
#include "sales/imprdevolucion.h"
#include "sales/imprfactura.h"
#include "sales/imprpedido.h"
#include "sales/imprrevision.h"
#include "sales/samples/entregamues.h"
#include "sales/recicajarut.h"
#include "sales/replica_ventas.h"
#include "sales/reviprecios.h"
#include "sales/revision_precios.h"
#include "shell/pantallas.h"

#include <QString>
#include <QWidget>

void registrar_pantallas_ventas()
{
    revision_precios::registre_documento_revision();
    // The sales documents' copies to the stock company and the invoices' to the replica companies.
    replica_ventas::registre();
    facturas_venta::registre_documento_factura();
    // The sales invoice, consulted here (the billing module registers it).
    registre_pantalla<Tfconsfactventa>("Tfconsfactventa");
    registre_pantalla<Tfbuscfactura>("Tfbuscfactura");
    // Its print, the consultation's F2.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprfactura"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprfactura>(parent);
    });
    remisiones_venta::registre_documento_remision();
    // The customer remission, consulted here too.
    registre_pantalla<Tfconsremision>("Tfconsremision");
    // Its print, the consultation's F2.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprremision"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprremision>(parent);
    });
    pedidos_venta::registre_documento_pedido();
    // The customer order, consulted here and edited while it is not approved.
    registre_pantalla<Tfconspedido>("Tfconspedido");
    // Its print, the consultation's F2.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprpedido"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprpedido>(parent);
    });
    devoluciones_venta::registre_documento_devolucion();
    // The sales return, consulted here too.
    registre_pantalla<Tfconsdevolucion>("Tfconsdevolucion");
    // Its print, the consultation's F2.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprdevolucion"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprdevolucion>(parent);
    });
    // The payment voucher's print, which the invoice's print opens after an invoice that generated one.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprbonopago"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprbonopago>(parent);
    });
    registre_pantalla<Tfbuscrevision>("Tfbuscrevision");
    // The quick cash receipt of one invoice (the invoice search's F5), with the cash receipt's kind.
    recibos_caja::registre();
    muestras::registre();
    registre_pantalla<Tfreviprecios>("Tfreviprecios");
    registre_pantalla<Tfconsreviprecios>("Tfconsreviprecios");
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprrevision"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprrevision>(parent);
    });
    registre_pantalla<Tfentregadoc>("Tfentregadoc");
}
