/*
 * Describes the additional raw-material exit of a production order as a stock document and runs
 * the screen that creates, consults and confirms it. A new exit takes its order from fdmInv,
 * copies the order's product and warehouse to the header and proposes the pending materials as
 * lines; a stored one is loaded and stays open to changes only while unconfirmed and not annulled.
 * The header hooks carry data between CEncabezado and the controls, and the line hooks derive
 * cost, total and weight. Saving checks the lines first, then, inside the transaction, locks the
 * order, checks it and the stock again and writes the quality readings. datos_orden_ caches the
 * order in use and must follow the header's PROR_ID.
 */
#include "production/produccionsal.h"

#include "documents/cargalineas.h"
#include "documents/filasdocumento.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "production/documentosorden.h"
#include "stock/dminv.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>

namespace produccionsal {

namespace {

// Builds the description that the shared document code works from: tables, column roles, wording
// and callbacks. The number 28 also goes to the registration, the accounting entry, the interface
// call and the date check, so all of them must change together.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 28;
    d.clase_nuevo = QStringLiteral("Tfproduccionsal");
    d.clase_consulta = QStringLiteral("Tfedtproduccionsal");
    d.clase_impresion = QStringLiteral("Tfimprproduccionsal");
    d.tabla = QStringLiteral("PRODUCCION_SALIDA_ENC");
    d.tabla_detalle = QStringLiteral("PRODUCCION_SALIDA_DET");
    d.conjunto = QStringLiteral("CProduccion");
    d.conjunto_detalle = QStringLiteral("CProdsaldet");
    d.proveedor = QStringLiteral("TProdsalida");
    d.proveedor_detalle = QStringLiteral("TProdsaldet");
    d.proveedor_busqueda = QStringLiteral("QBuscprodsal");
    d.cab.id = QStringLiteral("PRSA_ID");
    d.cab.prefijo = QStringLiteral("PRSA_PREF");
    d.cab.numero = QStringLiteral("PRSA_NUMERO");
    d.cab.fecha = QStringLiteral("PRSA_FECHA");
    d.cab.usuario = QStringLiteral("PRSA_USUARIO");
    d.cab.anulado = QStringLiteral("PRSA_ANULADO");
    d.cab.transmitido = QStringLiteral("PRSA_TRANSMIT");
    d.cab.bodega = QStringLiteral("PRSA_BODEGA");
    // "Confirmado": an exit not confirmed is stored without effect (no stock, no posting) until its
    // consultation confirms it; a confirmation is never undone.
    d.cab.sin_efecto = QStringLiteral("PRSA_CONFIRMA");
    // The same two letters that escriba_encabezado_propio writes from the check box and that
    // muestre_edicion and muestre_encabezado_propio test; a change here has to be made there too.
    d.cab.valor_sin_efecto = QStringLiteral("N");
    d.cab.valor_en_efecto = QStringLiteral("S");
    // The lines take effect together, once they are all written.
    d.cab.completo = QStringLiteral("PRSA_NUMOK");
    d.det.item = QStringLiteral("PRSA_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("PRSA_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("PRSA_CANT");
    d.det.descripcion = QStringLiteral("PRSA_DESC");
    d.det.anulado = QStringLiteral("PRSA_ANULADO");
    d.det.transmitido = QStringLiteral("PRSA_TRANSMIT");
    d.det.factor = QStringLiteral("PRSA_FACTOR");
    d.det.lote = QStringLiteral("PRSA_LOTE");
    d.det.unidad = QStringLiteral("PRSA_UNIDAD");
    d.det.costo = QStringLiteral("PRSA_COSTO");
    d.det.total = QStringLiteral("PRSA_TOTAL");
    // The eight columns shown in the grid come first, in their display order, followed by the
    // seven that configure_campos hides. A column added here needs either a title or a place in
    // that hidden list.
    d.columnas_detalle = {QStringLiteral("PRSA_CODBAR"), QStringLiteral("BODE_COD"),    QStringLiteral("PRSA_CANT"),
                          QStringLiteral("PRSA_UNIDAD"), QStringLiteral("PRSA_LOTE"),   QStringLiteral("PRSA_COSTO"),
                          QStringLiteral("PRSA_TOTAL"),  QStringLiteral("PRSA_PESO"),   QStringLiteral("PRSA_ID"),
                          QStringLiteral("PRSA_ITEM"),   QStringLiteral("ARTI_COD"),    QStringLiteral("PRSA_FACTOR"),
                          QStringLiteral("PRSA_DESC"),   QStringLiteral("PRSA_ANULADO"), QStringLiteral("PRSA_TRANSMIT")};
    // The weight is left out on purpose of these two-decimal amounts: its grid format in
    // configure_rejilla lets it show up to four.
    d.montos_dos_decimales = {QStringLiteral("PRSA_COSTO"), QStringLiteral("PRSA_TOTAL")};
    d.columnas_borrador = {QStringLiteral("PRSA_BODEGA"), QStringLiteral("PRSA_FECHA"), QStringLiteral("PROR_ID"),
                           QStringLiteral("PRSA_PRODUCTO"), QStringLiteral("PRSA_SUPERVISOR"), QStringLiteral("PRSA_CONFIRMA")};
    d.cambie_id = "CAMBIE_ID_PRODSAL";
    d.contable = {28, "CONTABIL_PRODUCCION_SAL", true, "CONTABIL_PRODSAL_NIIF"};
    d.interfaz = ModuloInterfaz::Inventario;
    d.acceso.modulo = QStringLiteral("INVENTARIO");
    d.acceso.anular = 52;
    // Each line names its warehouse.
    d.bodega_por_linea = true;
    d.cierre_tras_grabar = true;
    // Every active prefix of the exit's type of the user's branch, whatever the user filter says.
    d.prefijos_por_usuario = false;
    d.usuario_conservado = true;
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("PRSA_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("PRSA_FECHA")}};
    d.vocabulario.titulo = QStringLiteral("Salidas de materia prima adicionales");
    d.vocabulario.titulo_consulta = QStringLiteral("Salidas de materia prima adicionales");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de salidas de materia prima");
    // An exit whose lines were all dropped is not saved, and nothing is said.
    d.vocabulario.sin_lineas.clear();
    d.vocabulario.borrador = QStringLiteral(
        "Se encontró una Salida previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró el documento de salida.");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular la salida ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente la salida ");
    d.vocabulario.no_confirmable =
        QStringLiteral("La salida de materia prima fue confirmada o anulada por otro usuario: no se grabaron los cambios.");
    // The grid's menu is the product entry's, its export name included.
    d.vocabulario.exportacion = QStringLiteral("OrdenProd");
    d.vocabulario.exportacion_consulta = QStringLiteral("OrdenProd");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscSalidaProd");
    d.vocabulario.etiqueta_descripcion = QStringLiteral("Componente:");
    d.vocabulario.sustantivo = QStringLiteral("salida de materia prima");
    // Returns a reference, so the caller can both read and change the identifier kept in fdmInv.
    // This and the two callbacks below use fdmInv when they are called, not when the definition is
    // built, so fdmInv must exist by then.
    d.ranura = []() -> QString & { return fdmInv->id_salida_produccion; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmInv->abre_interfaz(28, prefijo, elegir); };
    d.valide_fecha_bloqueo = [](QDate &fecha, const QString &prefijo) { return fdmInv->valide_fecha_inv(fecha, 28, prefijo); };
    return d;
}

}  // namespace

// Uses the same number and builder as definicion() below, so registering the document and asking
// for its definition go through one entry.
void registre_documento_produccionsal() { documentos::definicion_registrada(28, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(28, defina); }

}  // namespace produccionsal

// === creation ====================================================================================

namespace {

const QString kConfirma = QStringLiteral("PRSA_CONFIRMA");
const QString kSupervisor = QStringLiteral("PRSA_SUPERVISOR");
const QString kPeso = QStringLiteral("PRSA_PESO");

QString prsa_texto_numero(const db::Decimal &d, int decimales)
{
    return db::formatNumber(d, decimales, db::displayStyle());
}

}  // namespace

// The documents search asks for the stored exit with the flag; the flag serves once.
Tfproduccionsal::Tfproduccionsal(QWidget *parent)
    : Tfproduccionsal(fdmInv ? modo_pedido(fdmInv->consulta_produccion) : Modo::Nuevo, parent)
{
}

// Fixes the consultation mode without looking at fdmInv->consulta_produccion, so the class shows a
// stored exit however that flag stands.
Tfedtproduccionsal::Tfedtproduccionsal(QWidget *parent) : Tfproduccionsal(Modo::Consulta, parent) {}

// Shared by both public constructors. The order is read before anything else because the defaults
// of a new header come from orden_ and datos_orden_, and the controls are built before
// termine_creacion because the header hooks write to them.
Tfproduccionsal::Tfproduccionsal(Modo modo, QWidget *parent) : TPantallaSalidaStock(produccionsal::definicion(), modo, parent)
{
    if (!consulta() && fdmInv) {
        // Text that is empty or not a number converts to 0, which then counts as having no order.
        orden_ = fdmInv->id_orden_produccion.trimmed().toLongLong();
        datos_orden_ = produccion::lea_orden(orden_);
        // An order that is not active is remembered in sin_orden_ and its id dropped. With orden_
        // at 0 no header value is taken from it and no pending material is proposed; the user is
        // told later, in activacion_propia.
        sin_orden_ = !datos_orden_.activa;
        if (sin_orden_)
            orden_ = 0;
    }
    cree_controles();
    termine_creacion();
    if (consulta()) {
        if (!abierta())
            return;
        // In a consultation the order comes from the stored header, not from the one handed over
        // in fdmInv. The readings are loaded before muestre_edicion, which sets whether they can
        // be changed.
        orden_ = CEncabezado->value(QStringLiteral("PROR_ID")).toLongLong();
        abra_calidad(id_documento());
        muestre_edicion();
        return;
    }
    if (cerrando())
        return;
    // A new exit has no stored readings, yet the set has to be open: calidad does nothing while it
    // is inactive.
    abra_calidad(-1);
    // A draft taken up again belongs to the order the exit is opened for.
    if (orden_ > 0 && CEncabezado->value(QStringLiteral("PROR_ID")).toLongLong() != orden_) {
        // The header is changed before lea_orden, which reloads the order only when the header's
        // id differs from the cached one. A draft of order 7 taken up for order 9 gets 9 in the
        // header; if 7 was cached, 9 is read, and the prefix chosen below is then that of order 9.
        CEncabezado->setValue(QStringLiteral("PROR_ID"), orden_);
        lea_orden();
    }
    // The order's own prefix when the exits have it.
    const int i = datos_orden_.prefijo.isEmpty() ? -1 : CbPrefijo->findText(datos_orden_.prefijo);
    // The index is -1 when the order has no prefix or the list lacks it, and the current prefix
    // then stays.
    if (i >= 0 && i != CbPrefijo->currentIndex()) {
        CbPrefijo->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, so setCurrentIndex alone would
        // not run what is connected to it. The signal is sent by hand so that the prefix change
        // takes its full course.
        emit CbPrefijo->activated(i);
    }
    // A recovered draft that already has lines keeps them as they are; proposing again would add
    // the pending materials a second time.
    if (CDetalle->isEmpty())
        proponga_pendientes();
}

Tfproduccionsal::~Tfproduccionsal() = default;

// Creates the screen's own controls and places them in the header grid of the base screen, then
// prepares the quality panel and its button. It only builds: apart from the state of the check box
// in a consultation, values and permissions are set later by the header hooks and muestre_edicion.
void Tfproduccionsal::cree_controles()
{
    // Makes one display box of the order's data. A width of 0 means no limit, which lets the
    // customer name and the product description take the space that is left.
    auto leida = [this](const char *nombre, int ancho) {
        QLineEdit *e = caja(QString::fromLatin1(nombre), 0, true);
        if (ancho > 0)
            e->setMaximumWidth(ancho);
        return e;
    };
    EdOrden = leida("EdOrden", 110);
    EdNit = leida("EdNit", 110);
    EdNomCliente = leida("EdNomCliente", 0);
    EdProducto = leida("EdProducto", 110);
    EdDescProducto = leida("EdDescProducto", 0);
    EdCantidad = leida("EdCantidad", 90);
    EdCantidad->setAlignment(Qt::AlignRight);
    EdUnidad = leida("EdUnidad", 80);
    const ListaMaestra &supervisores =
        lista_maestra(QStringLiteral("CbSupervisor"), QString::fromLatin1(produccion::kConsultaSupervisores), kSupervisor,
                      QString::fromLatin1(produccion::kPantallaSupervisores), QStringLiteral("Supervisores"));
    CbSupervisor = supervisores.lista;
    CbSupervisor->setMinimumWidth(180);
    BtSupervisor = supervisores.boton;
    CkConfirmado = new QCheckBox(QStringLiteral("Confirmado"), this);
    CkConfirmado->setObjectName(QStringLiteral("CkConfirmado"));

    QGridLayout *g = rejilla_encabezado();
    g->addWidget(etiqueta(QStringLiteral("Orden:")), 1, 0);
    g->addWidget(EdOrden, 1, 1);
    g->addWidget(etiqueta(QStringLiteral("Cliente:")), 1, 2);
    g->addWidget(en_fila({EdNit, EdNomCliente}, 1), 1, 3);
    g->addWidget(etiqueta(QStringLiteral("Producto:")), 2, 0);
    g->addWidget(en_fila({EdProducto, EdDescProducto}, 1), 2, 1);
    g->addWidget(etiqueta(QStringLiteral("Cantidad :")), 2, 2);
    g->addWidget(en_fila({EdCantidad, etiqueta(QStringLiteral("Unidad:")), EdUnidad}), 2, 3);
    g->addWidget(etiqueta(QStringLiteral("Supervisor:")), 0, 4);
    g->addWidget(supervisores.fila, 0, 5);
    g->addWidget(CkConfirmado, 1, 5);
    // Links the base screen's warehouse list to the controls added here. The two calls form a
    // chain, warehouse, supervisor, confirmation, so their order matters.
    QWidget::setTabOrder(CbBodega, CbSupervisor);
    QWidget::setTabOrder(CbSupervisor, CkConfirmado);

    // The quality readings: a panel over the lines, shown by "F9:Calidad" (click only).
    CCalidad = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CProdsalcal"), this);
    // NOMCAL is looked up only for display. It is not a column of the readings table, and the
    // write in verifique_en_escritura leaves it out.
    CCalidad->setCommandText(QStringLiteral(
        "select c.PRSA_ID, c.PRSA_ITEM, c.PRCI_COD, (select i.PRCI_NOMBRE from PRODUCCION_CALIDAD_ITEMS i where i.PRCI_COD = c.PRCI_COD) "
        "NOMCAL, c.PRSC_VALOR, c.PRSC_OBS from PRODUCCION_SALIDA_CALIDAD c where c.PRSA_ID = :ID order by c.PRSA_ITEM, c.PRCI_COD"));
    CCalidad->setProviderName(QStringLiteral("TProdsalcal"));
    const produccion::PanelCalidad panel = produccion::cree_panel_calidad(this, CCalidad, false);
    GbCalidad = panel.grupo;
    DgCalidad = panel.rejilla;
    BtContinuarCalidad = panel.continuar;
    BtCancelarCalidad = panel.cancelar;
    // The position count() - 1 puts the panel just before the last item already in the layout
    // instead of at the very end; the button below is placed in its row in the same way.
    capa_principal()->insertWidget(capa_principal()->count() - 1, GbCalidad);
    // Both only hide the panel: the readings stay as typed and are written with the exit.
    auto oculte = [this] {
        // A reading still being typed is posted before the panel disappears, otherwise it would
        // stay pending in the set and out of the user's sight.
        if (CCalidad->isActive() && CCalidad->state() != db::ClientDataSet::Browse)
            CCalidad->post();
        GbCalidad->hide();
    };
    connect(BtContinuarCalidad, &QPushButton::clicked, this, oculte);
    connect(BtCancelarCalidad, &QPushButton::clicked, this, oculte);

    BtCalidad = new QPushButton(QStringLiteral("F9:Calidad"), this);
    BtCalidad->setObjectName(QStringLiteral("BtCalidad"));
    // Without a focus policy the button is skipped by Tab and a click does not move the focus by
    // itself; calidad then gives it to the readings grid.
    BtCalidad->setFocusPolicy(Qt::NoFocus);
    fila_botones()->insertWidget(fila_botones()->count() - 1, BtCalidad);
    connect(BtCalidad, &QPushButton::clicked, this, [this] { calidad(); });

    // Starts disabled because the constructor returns before muestre_edicion when the stored exit
    // cannot be opened. For one that does open, muestre_edicion enables the box again if the exit
    // can still be confirmed.
    if (consulta())
        CkConfirmado->setEnabled(false);
}

// The order's header, read only: number, customer, product, quantity and unit.
void Tfproduccionsal::lea_orden()
{
    // Reads the id from the header, or 0 while the header set is not open, so the boxes follow the
    // document and not orden_.
    const qint64 id = CEncabezado && CEncabezado->isActive() ? CEncabezado->value(QStringLiteral("PROR_ID")).toLongLong() : 0;
    // The order is queried only when the id has changed, which lets muestre_encabezado_propio call
    // this each time it refreshes without another read.
    if (datos_orden_.id != id)
        datos_orden_ = produccion::lea_orden(id);
    produccion::CamposOrden{EdOrden, EdNit, EdNomCliente, EdProducto, EdDescProducto, EdCantidad, EdUnidad}.muestre(datos_orden_);
    // The product is copied only to a new exit whose header is being edited. A consulted exit
    // keeps the product stored with it, even if the order has another one now.
    if (datos_orden_.leida && !consulta() && CEncabezado->state() != db::ClientDataSet::Browse)
        CEncabezado->setValue(QStringLiteral("PRSA_PRODUCTO"), datos_orden_.producto);
}

// Loads the readings of one exit, replacing whatever the set held. If the set cannot be opened it
// stays inactive and calidad does not show the panel. Titles and hidden columns are set again
// after each opening.
void Tfproduccionsal::abra_calidad(qint64 id)
{
    CCalidad->close();
    CCalidad->setParam(QStringLiteral("ID"), id);
    if (!CCalidad->open())
        return;
    DgCalidad->setModel(CCalidad);
    CCalidad->setDisplayName(QStringLiteral("NOMCAL"), QStringLiteral("Parámetro"));
    CCalidad->setDisplayName(QStringLiteral("PRSC_VALOR"), QStringLiteral("Valor"));
    CCalidad->setDisplayName(QStringLiteral("PRSC_OBS"), QStringLiteral("Observación"));
    for (const char *oculto : {"PRSA_ID", "PRSA_ITEM", "PRCI_COD"})
        CCalidad->setFieldVisible(QString::fromLatin1(oculto), false);
    CCalidad->setFieldReadOnly(QStringLiteral("NOMCAL"), true);
}

// The consultation: an exit not confirmed and not annulled keeps its header open to changes (the
// supervisor, "Confirmado"); its lines stay as stored. A confirmed or annulled one only prints.
void Tfproduccionsal::muestre_edicion()
{
    // Decides by the stored value in CEncabezado, not by the check box: ticking the box does not
    // close the header, only a saved S does. This call comes first because the lines below take
    // their state from editable().
    habilite_edicion(abierta() && !anulada() && CEncabezado->text(kConfirma).trimmed() != QLatin1String("S"));
    DgDetalle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NvDetalle->hide();
    CkConfirmado->setEnabled(editable());
    CCalidad->setReadOnly(!editable());
    BtImprimir->setText(editable() ? QStringLiteral("F2: Grabar") : QStringLiteral("F2: Imprimir"));
}

// True when this save turns a stored, still open exit into one in effect. The two checks of the
// save use it to tell a confirmation, which needs an active order, from a plain change of the
// header.
bool Tfproduccionsal::confirme_al_grabar() const { return editable() && CkConfirmado->isChecked(); }

// After a save the readings are loaded again from the database and the permissions worked out
// anew, so an exit confirmed just now turns at once into one that can only be printed.
void Tfproduccionsal::documento_regrabado(bool)
{
    abra_calidad(id_documento());
    muestre_edicion();
}

// === header ======================================================================================

void Tfproduccionsal::nuevo_encabezado_propio()
{
    // Without an order the header is only held until the screen says so and closes.
    if (orden_ <= 0 && CEncabezado->fieldIndex(QStringLiteral("PROR_ID")) >= 0)
        CEncabezado->setRequired(QStringLiteral("PROR_ID"), false);
    // The order's warehouse replaces the proposed one only when the order names one; an empty
    // value leaves the header's warehouse untouched.
    if (orden_ > 0 && datos_orden_.leida) {
        CEncabezado->setValue(QStringLiteral("PROR_ID"), orden_);
        CEncabezado->setValue(QStringLiteral("PRSA_PRODUCTO"), datos_orden_.producto);
        if (!datos_orden_.bodega.isEmpty())
            CEncabezado->setValue(def.cab.bodega, datos_orden_.bodega);
    }
    // A new exit starts as confirmed, so it takes effect on saving unless the user clears the box.
    CEncabezado->setValue(kConfirma, QStringLiteral("S"));
    CEncabezado->setValue(QStringLiteral("PRSA_NUMOK"), QStringLiteral("N"));
    if (fdmArt)
        fdmArt->validar_reservas = 1;
}

void Tfproduccionsal::muestre_encabezado_propio()
{
    cargando_ = true;
    // Anything other than N ticks the box, so a header with no value here shows as confirmed.
    CkConfirmado->setChecked(CEncabezado->text(kConfirma).trimmed() != QLatin1String("N"));
    lea_orden();
    cargando_ = false;
}

void Tfproduccionsal::escriba_encabezado_propio()
{
    const QString confirmado = CkConfirmado->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    // The column is written only when the answer really changes, so showing and saving an
    // untouched header does not mark it as modified.
    if (CEncabezado->text(kConfirma).trimmed() != confirmado)
        CEncabezado->setValue(kConfirma, confirmado);
    // Fills the mark only when it is null; a value already stored, such as that of a completed
    // exit, is left alone.
    if (CEncabezado->isNull(QStringLiteral("PRSA_NUMOK")))
        CEncabezado->setValue(QStringLiteral("PRSA_NUMOK"), QStringLiteral("N"));
}

// Tells the user that the order is not active and closes the screen. This waits for the activation
// because the constructor only records the fact in sin_orden_.
void Tfproduccionsal::activacion_propia()
{
    if (sin_orden_) {
        if (!avisado_) {
            // Set before the dialog opens: closing a modal dialog can activate the screen again,
            // and without the mark the message would come up a second time.
            avisado_ = true;
            ui::dialogs().information(QStringLiteral("No se pueden hacer salidas sobre una orden que no está activa."));
            // The qualified name calls the base version directly, past any override in the derived
            // screens, so none of their steps on leaving take part.
            ui::ScreenBase::leave();
        }
        return;
    }
}

// With the readings panel open, the first request to leave only posts the pending reading and
// hides the panel, and true reports that the request was used up. With the panel hidden it returns
// false and leaving goes on as usual.
bool Tfproduccionsal::salida_propia()
{
    if (GbCalidad && !GbCalidad->isHidden()) {
        if (CCalidad->isActive() && CCalidad->state() != db::ClientDataSet::Browse)
            CCalidad->post();
        GbCalidad->hide();
        return true;
    }
    return false;
}

// === lines =======================================================================================

void Tfproduccionsal::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"PRSA_CODBAR", "Artículo"}, {"BODE_COD", "Bod."},    {"PRSA_CANT", "Cantidad"},
                              {"PRSA_UNIDAD", "Unidad"},    {"PRSA_LOTE", "Lote"},  {"PRSA_COSTO", "Costo"},
                              {"PRSA_TOTAL", "Total"},      {"PRSA_PESO", "Peso"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    // These columns are hidden, not dropped: the line logic still uses them, for example
    // PRSA_FACTOR for the weight and ARTI_COD for cost and readings.
    for (const char *oculto : {"PRSA_ID", "PRSA_ITEM", "ARTI_COD", "PRSA_FACTOR", "PRSA_DESC", "PRSA_ANULADO", "PRSA_TRANSMIT"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    // Cost, total and weight follow from item, quantity and unit, so the user cannot type over
    // them.
    for (const char *calculado : {"PRSA_COSTO", "PRSA_TOTAL", "PRSA_PESO"})
        CDetalle->setFieldReadOnly(QString::fromLatin1(calculado), true);
}

void Tfproduccionsal::configure_rejilla()
{
    TPantallaSalidaStock::configure_rejilla();
    // Two decimals are fixed and two more appear only when needed: a weight of 1.5 shows 1.50 and
    // one of 1.2345 shows all four. The footer rounds the sum to two.
    DgDetalle->setNumberFormat(kPeso, QStringLiteral("#,###.00##"));
    const struct {
        const char *campo;
        int ancho;
    } anchos[] = {{"PRSA_CODBAR", 80}, {"BODE_COD", 35},   {"PRSA_CANT", 70}, {"PRSA_UNIDAD", 75},
                  {"PRSA_LOTE", 70},   {"PRSA_COSTO", 80}, {"PRSA_TOTAL", 85}, {"PRSA_PESO", 80}};
    for (const auto &a : anchos)
        DgDetalle->setFixedColumnWidth(QString::fromLatin1(a.campo), a.ancho);
}

// The base screen prepares the line first and the exit's own columns follow. Total and weight
// start at 0, so a line not yet filled in adds nothing to the footer.
void Tfproduccionsal::nueva_linea(db::ClientDataSet &ds)
{
    TPantallaSalidaStock::nueva_linea(ds);
    ds.setValue(QStringLiteral("PRSA_TOTAL"), 0);
    ds.setValue(kPeso, 0);
    ds.setValue(QStringLiteral("PRSA_ANULADO"), QStringLiteral("N"));
    ds.setValue(QStringLiteral("PRSA_TRANSMIT"), QStringLiteral("N"));
}

QString Tfproduccionsal::texto_pie() const
{
    return QStringLiteral("Items: %1   Total: %2   Peso: %3")
        .arg(CDetalle->recordCount())
        .arg(prsa_texto_numero(suma(def.det.total), 2), prsa_texto_numero(suma(kPeso), 2));
}

// The item's average at the exit's date, in the line's unit.
db::Decimal Tfproduccionsal::costo_linea(const QString &articulo)
{
    // While lines are loaded in bulk the item's data is already in memory, found by item and unit,
    // and its cost is used directly. Only when nothing is found there is the average asked for,
    // one query for the line.
    if (const documentos::DatosArticuloCarga *a = articulo_en_carga(articulo, texto(def.det.unidad)))
        return a->costo;
    return fdmArt->costo_promedio(articulo, texto(def.det.unidad), fecha_encabezado());
}

// The line's total (quantity x cost) and, with every change of it, its weight: the item's ARTI_PESO x
// quantity x factor / 1000 (an item without weight weighs 0).
documentos::MontosLinea Tfproduccionsal::montos_linea(const db::Decimal &costo)
{
    documentos::MontosLinea m;
    // Base and total are equal, as nothing is added to the cost: 3 units at 1500.50 give 4501.50
    // in both.
    m.base = valor(def.det.cantidad).multiply(costo, db::Rounding::HalfEven);
    m.total = m.base;
    const QString articulo = texto(def.det.articulo);
    if (!articulo.isEmpty()) {
        db::Decimal factor = valor(def.det.factor);
        // A factor of 0, as on a line without one yet, counts as 1, so the quantity is taken as
        // base units and the weight does not vanish.
        if (factor.isZero())
            factor = 1;
        // The quantity is turned into base units before weighing. With 2 units of factor 12 and an
        // ARTI_PESO of 250, 24 base units weigh 250 x 24 / 1000 = 6. The weight is written
        // straight to the line, since the returned amounts carry only base and total.
        const db::Decimal peso = peso_linea(articulo, valor(def.det.cantidad).multiply(factor, db::Rounding::HalfEven));
        ponga(kPeso, QVariant::fromValue(peso));
    }
    return m;
}

// What the order still has pending, each row a line through the rules of a typed line (item, unit,
// lot, stock warning, cost, total, weight), in the procedure's order. The pending rows and their items'
// data (cost and stock at the exit's date among them) come in one statement.
void Tfproduccionsal::proponga_pendientes()
{
    if (consulta() || orden_ <= 0)
        return;
    // Filled in by the load through the pointer passed to it, so that the message below depends on
    // what the load reports and not on how many lines the grid holds.
    bool sin_filas = false;
    cargue_lineas_de(QStringLiteral("select ARTICULO, CANT, UNIDAD, cast('' as varchar(15)) from PRODUCCION_PENDIENTE(?)"), {orden_},
                     4, bodega_encabezado(), [this](const db::Row &r) { return linea_de_existencias(r); }, &sin_filas);
    if (sin_filas)
        ui::dialogs().information(QStringLiteral("El producto indicado no tiene una composición o no hay pendientes."));
    actualice_pie();
}

// === quality readings ============================================================================

void Tfproduccionsal::calidad()
{
    if (!CCalidad->isActive())
        return;
    const bool escribible = !consulta() || editable();
    // Parameters are proposed only while the exit has no reading at all, so opening the panel
    // again neither repeats rows nor overwrites typed values.
    if (escribible && CCalidad->isEmpty() && !CDetalle->isEmpty()) {
        const QString articulo = CDetalle->text(def.det.articulo).trimmed();
        const QVariant item = CDetalle->value(def.det.item);
        if (!articulo.isEmpty()) {
            try {
                const QList<db::Row> parametros = fdm->Velquor.select(
                    QStringLiteral("select PRCI_COD, PRCI_NOMBRE, PRCI_REFERENCIA from PRODUCCION_CALIDAD_ITEMS where ARTI_COD = ? "
                                   "order by PRCI_COD"),
                    {articulo});
                for (const db::Row &p : parametros) {
                    if (!CCalidad->append())
                        break;
                    CCalidad->setValue(QStringLiteral("PRSA_ID"), CEncabezado->value(def.cab.id));
                    CCalidad->setValue(QStringLiteral("PRSA_ITEM"), item);
                    CCalidad->setValue(QStringLiteral("PRCI_COD"), p.value(0));
                    // The name is set by hand because the query that looks it up ran when the set
                    // was opened and does not run for appended rows. The reference goes in as the
                    // initial observation, and the value is left for the user to type.
                    CCalidad->setValue(QStringLiteral("NOMCAL"), p.value(1));
                    CCalidad->setValue(QStringLiteral("PRSC_OBS"), p.value(2));
                    CCalidad->post();
                }
            } catch (const std::exception &e) {
                // A failed query is reported but does not stop the panel: it still opens with the
                // rows added up to then.
                fdm->ENoManejada(e);
            }
        }
    }
    GbCalidad->show();
    DgCalidad->setFocus();
}

// === the save ====================================================================================

bool Tfproduccionsal::verifique_lineas()
{
    // A consulted exit written again without its confirmation moves nothing: its header alone.
    if (consulta() && !confirme_al_grabar())
        return true;
    if (CEncabezado->value(QStringLiteral("PROR_ID")).toLongLong() <= 0) {
        ui::dialogs().information(QStringLiteral("No se pueden hacer salidas sobre una orden que no está activa."));
        return false;
    }
    return TPantallaSalidaStock::verifique_lineas();
}

// Inside the write: the order's row held until the commit (a second document of the order waits for
// this one), the order still active for an exit registered or confirmed now, the stock again for an
// exit in effect, and the quality readings, which are the exit's and commit with it.
QString Tfproduccionsal::verifique_en_escritura(db::Transaction &tr)
{
    const QVariant orden = CEncabezado->value(QStringLiteral("PROR_ID"));
    {
        // Runs in its own block so that the statement is gone before the stock check and the
        // writes that follow. The lock lasts until the transaction ends, so the state read here
        // cannot be changed by another user before the commit.
        db::Statement fila(tr, QStringLiteral("select PROR_ESTADO, PROR_ANULADO from PRODUCCION_ORDEN where PROR_ID = ? with lock"));
        fila.bindAll({orden});
        fila.execute();
        const bool hay = fila.fetch();
        // The values are trimmed because fixed-width text columns come back padded with blanks. An
        // order that no longer exists counts as not active.
        const bool activa = hay && fila.value(0).toString().trimmed() == QLatin1String("A") &&
                            fila.value(1).toString().trimmed() == QLatin1String("N");
        if (hay)
            fila.closeCursor();
        // The order may have been closed since the screen was opened, so the earlier check is not
        // enough. Only a stored exit saved again without confirming gets past an inactive order,
        // as it moves no stock.
        if (!activa && (!consulta() || confirme_al_grabar()))
            return QStringLiteral("No se pueden hacer salidas sobre una orden que no está activa.");
    }
    if (en_efecto()) {
        const QString rechazo = TPantallaSalidaStock::verifique_en_escritura(tr);
        if (!rechazo.isEmpty())
            return rechazo;
    }
    // The readings are written last, once no check has refused the save. They take their PRSA_ID
    // from the header, and an empty result tells the caller that the save may go on.
    documentos::escriba_filas(tr, *CCalidad,
                              {QStringLiteral("PRODUCCION_SALIDA_CALIDAD"), QStringLiteral("PRSA_ID"),
                               {QStringLiteral("PRSA_ITEM"), QStringLiteral("PRCI_COD"), QStringLiteral("PRSC_VALOR"),
                                QStringLiteral("PRSC_OBS")},
                               QStringLiteral("PRCI_COD"),
                               {},
                               {{QStringLiteral("PRSA_ITEM"), 0}}},
                              CEncabezado->value(def.cab.id));
    return {};
}
