/*
 * Adds the production order's own actions to the general document search: starting an entry, exit
 * or return, listing an order's documents, closing the order and previewing its costs. The actions
 * start from the current row, and those that open another screen pass the order id in the stock
 * data module's id_orden_produccion slot. That slot is shared, so it is written just before the
 * screen is made. rechace_anulacion() works the other way: it is given an order id and answers
 * whether its annulment must stop.
 */
#include "production/buscordenpro.h"

#include "documents/definicion.h"
#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "production/produccion.h"
#include "production/produccioncie.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "shell/previsualizacion.h"
#include "shell/principal.h"
#include "shell/reportes.h"
#include "stock/dminv.h"

#include <QHBoxLayout>
#include <QList>
#include <QPushButton>
#include <QVariant>

#include <exception>

namespace {

// The screens opened for an order, by name: they belong to the documents made on an order.
const QString kBuscEntrada = QStringLiteral("Tfproduccionent");
const QString kBuscSalida = QStringLiteral("Tfproduccionsal");
const QString kBuscDevolucion = QStringLiteral("Tfproducciondev");
const QString kBuscDocumentos = QStringLiteral("Tfbuscdocspro");

// State and annulled flag are separate columns: an annulled order can still have state "A", so
// abra_documento() and cierre() test both.
const QString kBuscEstado = QStringLiteral("PROR_ESTADO");
// The state the list shows: the order's, or "N" for an annulled order (BUSQUEDA_PRODUCCION).
const QString kBuscSituacion = QStringLiteral("PROR_SITUACION");
const QString kBuscAnulado = QStringLiteral("PROR_ANULADO");
const QString kBuscEntradas = QStringLiteral("PROR_ENTRADAS");
const QString kBuscPendientes = QStringLiteral("PROR_PENDIENTES");
// As the list shows its quantities.
const QString kBuscFormatoCantidad = QStringLiteral("#,###.00");

Tfbuscordenpro::Vista &busc_vista()
{
    // One viewer shared by all instances, built on first use and empty until setVistaPrevia() is
    // called. While it is empty costos() uses the normal preview window.
    static Tfbuscordenpro::Vista vista;
    return vista;
}

}  // namespace

namespace produccion_busqueda {

QString nombre_estado(const QString &estado)
{
    if (estado == QLatin1String("A"))
        return QStringLiteral("Activa");
    if (estado == QLatin1String("O"))
        return QStringLiteral("Concluida");
    if (estado == QLatin1String("C"))
        return QStringLiteral("Cerrada");
    if (estado == QLatin1String("N"))
        return QStringLiteral("Anulada");
    // A code outside the four is returned as it is, so an unexpected state shows its letter rather
    // than a blank.
    return estado;
}

// The part about components is added only when some are pending. "OP12", "5.00" and 3 give "La
// orden OP12 tiene 5.00 unidades producidas y 3 componentes pendientes por entregar al proceso.
// Desea cerrarla?". The quantity arrives already formatted, so this function does no rounding.
QString pregunta_cierre(const QString &documento, const QString &entradas, int pendientes)
{
    QString t = QStringLiteral("La orden ") + documento + QStringLiteral(" tiene ") + entradas + QStringLiteral(" unidades producidas ");
    if (pendientes != 0)
        t += QStringLiteral("y ") + QString::number(pendientes) + QStringLiteral(" componentes pendientes por entregar al proceso");
    return t + QStringLiteral(". Desea cerrarla?");
}

}  // namespace produccion_busqueda

void Tfbuscordenpro::setVistaPrevia(Vista vista) { busc_vista() = std::move(vista); }

Tfbuscordenpro::Tfbuscordenpro(QWidget *parent) : TBusquedaDocumento(produccion::definicion(), parent)
{
    setObjectName(QStringLiteral("Tfbuscordenpro"));
    // The base constructor has already made the grid and the button row, which cree_controles()
    // changes and fills.
    cree_controles();
}

Tfbuscordenpro::~Tfbuscordenpro() = default;

void Tfbuscordenpro::cree_controles()
{
    GrDocumentos->setAlternatingRowColors(true);
    GrDocumentos->setSelectionTextColours(Qt::white, Qt::yellow);
    GrDocumentos->setStretchColumn(QStringLiteral("PROR_DESC"));
    // The names come from nombre_estado(), so the list and other callers of that function use the
    // same words.
    GrDocumentos->setLookupList(kBuscSituacion, {{QStringLiteral("A"), produccion_busqueda::nombre_estado(QStringLiteral("A"))},
                                                 {QStringLiteral("O"), produccion_busqueda::nombre_estado(QStringLiteral("O"))},
                                                 {QStringLiteral("C"), produccion_busqueda::nombre_estado(QStringLiteral("C"))},
                                                 {QStringLiteral("N"), produccion_busqueda::nombre_estado(QStringLiteral("N"))}});

    BtEntrada = terceros_comun::boton(QStringLiteral("F6:Entrada Prod."), this, "BtEntrada");
    BtSalida = terceros_comun::boton(QStringLiteral("F7:Salida Material"), this, "BtSalida");
    BtDevolucion = terceros_comun::boton(QStringLiteral("F8:Dev. Material"), this, "BtDevolucion");
    BtCerrar = terceros_comun::boton(QStringLiteral("F9: Cerrar"), this, "BtCerrar");
    BtDocumentos = terceros_comun::boton(QStringLiteral("F5:&Documentos"), this, "BtDocumentos");
    BtCostos = terceros_comun::boton(QStringLiteral("F11: Costos"), this, "BtCostos");
    // After the stretch, before "F4: Consultar".
    int posicion = 1;
    // insertWidget() shifts what follows, so the growing position keeps the order of this list:
    // BtEntrada lands at 1 and BtCostos at 6.
    for (QPushButton *b : {BtEntrada, BtSalida, BtDevolucion, BtCerrar, BtDocumentos, BtCostos})
        fila_teclas()->insertWidget(posicion++, b);
    // The documents made on an order come alive with their screens.
    RegistroPantallas &registro = RegistroPantallas::instancia();
    // These four buttons depend on screens looked up by name. BtCerrar and BtCostos do not, and so
    // are not linked.
    registro.enlace(BtEntrada, kBuscEntrada);
    registro.enlace(BtSalida, kBuscSalida);
    registro.enlace(BtDevolucion, kBuscDevolucion);
    registro.enlace(BtDocumentos, kBuscDocumentos);
    connect(BtEntrada, &QPushButton::clicked, this, [this] { abra_documento(DocumentoOrden::Entrada); });
    connect(BtSalida, &QPushButton::clicked, this, [this] { abra_documento(DocumentoOrden::Salida); });
    connect(BtDevolucion, &QPushButton::clicked, this, [this] { abra_documento(DocumentoOrden::Devolucion); });
    connect(BtCerrar, &QPushButton::clicked, this, [this] { cierre(); });
    connect(BtDocumentos, &QPushButton::clicked, this, [this] { documentos_orden(); });
    connect(BtCostos, &QPushButton::clicked, this, [this] { costos(); });
}

// --- annulment -----------------------------------------------------------------------------------

// An order with a live product entry, material exit or material return is not annulled nor deleted:
// those are annulled first, each kind with its own message (the first that applies).
bool Tfbuscordenpro::rechace_anulacion(qint64 id)
{
    if (!fdm)
        return false;
    const struct {
        const char *sql;
        const char *mensaje;
    } vivos[] = {
        {"select count(PRDE_ID) from PRODUCCION_ENTRADA_ENC where PRDE_ANULADO = 'N' and PROR_ID = ?",
         "Anule antes las entradas de producto registradas a esta orden."},
        {"select count(PRSA_ID) from PRODUCCION_SALIDA_ENC where PRSA_ANULADO = 'N' and PROR_ID = ?",
         "Anule antes las salidas de materia prima registradas a esta orden."},
        {"select count(PRDD_ID) from PRODUCCION_DEVOLUCION where PRDD_ANULADO = 'N' and PROR_ID = ?",
         "Anule antes las devoluciones de materia prima registradas a esta orden."},
    };
    try {
        // The queries run in table order and stop at the first count above zero, returning true to
        // refuse the annulment. With no entries, two live exits and one live return, the user sees
        // just the message about exits; the one about returns comes once the exits are annulled.
        for (const auto &v : vivos) {
            if (fdm->Velquor.selectValue(QString::fromLatin1(v.sql), {id}).toInt() > 0) {
                ui::dialogs().information(QString::fromUtf8(v.mensaje));
                return true;
            }
        }
    } catch (const std::exception &e) {
        // Without knowing, nothing is annulled.
        fdm->ENoManejada(e);
        return true;
    }
    return false;
}

// --- the documents made on an order --------------------------------------------------------------

bool Tfbuscordenpro::abra_documento(DocumentoOrden documento)
{
    const qint64 id = id_actual();
    if (id <= 0 || !fdmInv)
        return false;
    // The word fills %1 in both refusals below: "salidas" gives "No se pueden hacer salidas sobre
    // una orden anulada."
    const char *que = documento == DocumentoOrden::Entrada  ? "entradas"
                      : documento == DocumentoOrden::Salida ? "salidas"
                                                            : "devoluciones";
    // The state is tested before the annulled flag, so an order that is both closed and annulled
    // gets the message about not being active.
    if (valor_fila(kBuscEstado).toString() != QLatin1String("A")) {
        ui::dialogs().information(QStringLiteral("No se pueden hacer %1 sobre una orden que no está activa.").arg(QLatin1String(que)));
        return false;
    }
    // Material does not move on an annulled order.
    if (valor_fila(kBuscAnulado).toString() != QLatin1String("N")) {
        ui::dialogs().information(QStringLiteral("No se pueden hacer %1 sobre una orden anulada.").arg(QLatin1String(que)));
        return false;
    }
    const QString clase = documento == DocumentoOrden::Entrada  ? kBuscEntrada
                          : documento == DocumentoOrden::Salida ? kBuscSalida
                                                                : kBuscDevolucion;
    // Tested before the slot is written, so an unregistered screen leaves no order id behind for
    // another.
    if (!RegistroPantallas::instancia().existe(clase))
        return false;
    fdmInv->id_orden_produccion = QString::number(id);
    // A material exit opened from here is a new one.
    if (documento == DocumentoOrden::Salida)
        fdmInv->id_salida_produccion.clear();
    // True means only that the screen opened; whether a document is saved there is not known here.
    return abra_pantalla(clase) != nullptr;
}

void Tfbuscordenpro::documentos_orden()
{
    if (!fdmInv || !RegistroPantallas::instancia().existe(kBuscDocumentos))
        return;
    const qint64 id = id_actual();
    // Without a current order the slot is emptied, so the documents screen cannot pick up an order
    // left by an earlier action.
    fdmInv->id_orden_produccion = id > 0 ? QString::number(id) : QString();
    abra_pantalla(kBuscDocumentos);
}

// --- closing -------------------------------------------------------------------------------------

bool Tfbuscordenpro::cierre()
{
    const qint64 id = id_actual();
    if (id <= 0 || !fdmInv)
        return false;
    if (valor_fila(kBuscEstado).toString() != QLatin1String("A")) {
        ui::dialogs().information(QStringLiteral("No se pueden cerrar una orden que no está activa."));
        return false;
    }
    // An annulled order is refused without a message, unlike one that is not active.
    if (valor_fila(kBuscAnulado).toString() != QLatin1String("N"))
        return false;
    const QString documento =
        valor_fila(def.cab.prefijo).toString().trimmed() + valor_fila(def.cab.numero).toString().trimmed();
    const QString entradas = db::NumberFormat::fromPattern(kBuscFormatoCantidad).format(valor_fila(kBuscEntradas));
    const QString pregunta =
        produccion_busqueda::pregunta_cierre(documento, entradas, valor_fila(kBuscPendientes).toInt());
    // Any answer but Yes leaves the order alone and the slot unwritten.
    if (ui::dialogs().question(pregunta) != ui::Answer::Yes)
        return false;
    // Written before create() builds the closing dialog, so that the id is already there for its
    // constructor.
    fdmInv->id_orden_produccion = QString::number(id);
    // The closing writes its rows, its date and the state "C" in one transaction: OK means the order is
    // closed, anything else that nothing was written.
    const int resultado = ejecute_modal(ui::ScreenBase::create<Tfproduccioncie>());
    // The list is read again whatever the result; only the returned value tells the caller whether
    // the order was closed.
    activar();
    return resultado == Tfproduccioncie::Cerrada;
}

// --- the cost report -----------------------------------------------------------------------------

bool Tfbuscordenpro::costos()
{
    const qint64 id = id_actual();
    if (id <= 0 || !fdm)
        return false;
    QList<db::Row> filas;
    try {
        filas = fdm->Velquor.select(QStringLiteral("select * from REP_COSTOS_PRODUCCION(?)"), {id});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // The rows are fetched before the report is loaded, so a database error or an order without
    // cost rows ends with no preview. The error is reported to the user's error handler; the empty
    // result just returns false.
    if (filas.isEmpty())
        return false;
    auto definicion = cargue_reporte(QStringLiteral("Produccion/Reportes"), QStringLiteral("costosprod"));
    if (!definicion)
        return false;
    // Report and layout are held by shared pointers because the viewer receives them and may keep
    // them after this method returns.
    auto r = std::make_shared<report::Report>(*definicion);
    r->setParameter(QStringLiteral("nomcia"),
                    fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA")));
    r->setParameter(QStringLiteral("Usuario"), QStringLiteral("Impreso por:") + fdm->nombre_usuario);
    // The main window may not exist, and the version is then left blank.
    r->setParameter(QStringLiteral("Version"), fprincipal ? fprincipal->version_sistema : QString());
    r->setRows(filas);
    print::ReportJob job;
    job.title = r->definition().title;
    job.destination = print::Destination::Preview;
    job.defaultDestination = print::Destination::Preview;
    auto paginas = std::make_shared<report::Layout>(r);
    paginas->advance(true);
    // A viewer set through setVistaPrevia() replaces the preview window and gets the same job and
    // pages.
    if (busc_vista())
        busc_vista()(job, paginas);
    else
        TFormMyPreview::muestre(job, paginas, this);
    // Tells that the pages went to a viewer, not that they were printed.
    return true;
}

// --- keys ----------------------------------------------------------------------------------------

// F5 and F11 are not the documents' and costs' keys: only their buttons run them.
bool Tfbuscordenpro::functionKey(int key)
{
    // While the reason of an annulment is asked, only the panel's keys work.
    if (panel_razon_visible())
        return TBusquedaDocumento::functionKey(key);
    // The results of the actions are dropped: a refused F6 still counts as handled, so the key is
    // not passed on to the base search.
    switch (key) {
    case Qt::Key_F6:
        abra_documento(DocumentoOrden::Entrada);
        return true;
    case Qt::Key_F7:
        abra_documento(DocumentoOrden::Salida);
        return true;
    case Qt::Key_F8:
        abra_documento(DocumentoOrden::Devolucion);
        return true;
    case Qt::Key_F9:
        cierre();
        return true;
    default:
        return TBusquedaDocumento::functionKey(key);
    }
}
