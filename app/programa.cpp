#include "programa.h"
#include "cierresenal.h"

#include "accounting/dmcnt.h"
#include "accounting/pantallas_contabilidad.h"
#include "accounting/pantallas_contabiliza.h"
#include "assembly/pantallas_ensambles.h"
#include "production/pantallas_produccion.h"
#include "documents/grabacion.h"
#include "items/dmart.h"
#include "parties/dmter.h"
#include "parties/pantallas_cli.h"
#include "parties/pantallas_cls.h"
#include "parties/pantallas_bus.h"
#include "parties/pantallas_act.h"
#include "parties/pantallas_proveedores.h"
#include "parties/pantallas_terceros.h"
#include "production/dmpro.h"
#include "reports/pantallas_reportes.h"
#include "purchasing/dmcmp.h"
#include "purchasing/dmcxp.h"
#include "purchasing/pantallas_impresion_compras.h"
#include "receivables/pantallas_impresion_caja.h"
#include "purchasing/pantallas_compras.h"
#include "receivables/dmbnc.h"
#include "receivables/dmcar.h"
#include "receivables/dmcja.h"
#include "receivables/recibos/pantallas_recibos.h"
#include "routesales/pantallas_ruteo.h"
#include "sales/dmfact.h"
#include "sales/pantallas_ventas.h"
#include "items/pantallas_articulos.h"
#include "shell/acercade.h"
#include "shell/bloqueo.h"
#include "shell/consecut.h"
#include "shell/formatos.h"
#include "shell/mantenimiento.h"
#include "shell/reportes.h"
#include "shell/dispositivos.h"
#include "shell/dm.h"
#include "shell/dmimport.h"
#include "shell/mensajeria.h"
#include "shell/principal.h"
#include "stock/dminv.h"
#include "stock/reserva.h"
#include "stock/pantallas_inventario.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

namespace {
// Every area's screens, registered once by class name for the openers.
void registre_pantallas()
{
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    registrar_pantallas_bloqueos();
    registrar_pantallas_articulos();
    registrar_pantallas_terceros();
    registrar_pantallas_proveedores();
    registrar_pantallas_cli();
    registrar_pantallas_cls();
    registrar_pantallas_bus();
    registrar_pantallas_act();
    registrar_pantallas_consecutivos();
    registrar_pantallas_formatos();
    registrar_pantallas_contabilidad();
    registrar_pantallas_contabiliza();
    registrar_pantallas_inventario();
    registrar_pantallas_ensambles();
    registrar_pantallas_produccion();
    registrar_pantallas_reportes();
    registrar_pantallas_ventas();
    registrar_impresiones_compras();
    registrar_impresiones_caja();
    registrar_pantallas_compras();
    registrar_pantallas_recibos();
    registrar_pantallas_ruteo();
    registrar_pantallas_mensajeria();
    registrar_pantallas_mantenimiento();
    instale_reportes();
}
}  // namespace

Programa::Programa(const QStringList &parametros, bool splash) : modulos_(std::make_unique<QObject>())
{
    registre_pantallas();
    QObject *m = modulos_.get();
    new Tfdm(m);
    new Tfdmpro(m);
    new Tfdmimport(m);
    if (splash) {
        auto *acerca = new Tfacercade(nullptr, true);
        acerca->show();
        acerca->repaint();
        QApplication::processEvents();
    }
    new TfdmArt(m);
    new TfdmInv(m);
    new Tfdmcar(m);
    new Tfdmcja(m);
    new Tfdmbnc(m);
    new Tfdmcnt(m);
    new Tfdmter(m);
    new Tfdmcxp(m);
    new Tfdmfact(m);
    new Tfdmcmp(m);
    principal_ = std::make_unique<Tfprincipal>(parametros);
    instale_mensajeria(principal_.get());
    // A new inventory order opened from the menu is a new one, never a summed order left for it.
    principal_->limpie_consolidado_orden = [] {
        if (fdmInv)
            fdmInv->id_orden_consolidada.clear();
    };
    instale_dispositivos(*principal_);
    // Once the user is in, the accounting working period is the one kept with the user.
    QObject::connect(principal_.get(), &Tfprincipal::inicioTerminado, principal_.get(), [](bool correcto) {
        if (correcto && fdmcnt)
            fdmcnt->cargue_periodo_usuario();
        // Documents stored whose voucher a stopped program never wrote are posted now, once.
        if (correcto) {
            // Items a stopped program's documents left to be valued again are valued first.
            documentos::valore_recosteos_pendientes();
            documentos::complete_contabilizaciones_pendientes();
            // Reservations whose expiry passed free what they reserved.
            reservas::libere_reservas_vencidas();
            // The months that ended since the last start are closed.
            if (fdmInv)
                fdmInv->cierre_meses_terminados();
        }
    });
}

Programa::~Programa()
{
    principal_.reset();
    // The data modules go in the reverse order of their creation.
    const QObjectList hijos = modulos_->children();
    for (auto it = hijos.crbegin(); it != hijos.crend(); ++it)
        delete *it;
}

Tfprincipal *Programa::principal() const { return principal_.get(); }

int Programa::ejecute()
{
    // For the start-up benchmark: say "listo" on the standard output and close as soon as the main
    // window is ready.
    if (qEnvironmentVariableIsSet("VELQUOR_SALIR_AL_ESTAR_LISTO"))
        QObject::connect(principal_.get(), &Tfprincipal::inicioTerminado, principal_.get(), [this](bool correcto) {
            if (correcto) {
                std::fputs("listo\n", stdout);
                std::fflush(stdout);
            }
            principal_->close();
            QApplication::exit(correcto ? 0 : 1);
        });
    // kill, Ctrl+C and a closed terminal end the program as "&Salir" does.
    CierrePorSenal cierre_por_senal(principal_.get());
    // A desktop without a window manager does not maximise windows: the main window then takes the
    // screen's free area itself, so the child windows have the room they were laid out for.
    if (QScreen *pantalla = QGuiApplication::primaryScreen())
        principal_->setGeometry(pantalla->availableGeometry());
    principal_->showMaximized();
    return QApplication::exec();
}
