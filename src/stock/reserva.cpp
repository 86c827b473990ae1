/*
 * Describes the reservation to the shared document code, then builds its editing screen and its
 * search on that description. defina fills one Definicion, which the screen and search
 * constructors receive through definicion(). On the screen, the quantity, unit and warehouse
 * handlers all rest on linea_con_existencia, and a refusal puts the quantity back to 0. The expiry
 * lives in EdVence while the header is edited and enters CEncabezado when
 * escriba_encabezado_propio runs. The search hands its choice over in fdmInv->id_reserva as prefix
 * plus number, a join that divida_seleccion undoes.
 */
#include "stock/reserva.h"

#include "items/dmart.h"
#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"
#include "stock/dminv.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVariant>

#include <exception>

namespace reservas {

namespace {

documentos::Definicion defina()
{
    documentos::Definicion d;
    // The same 17 is written again in the date check below, in both definicion_registrada calls
    // and in Tfreservart::consulte; all of them have to agree.
    d.tipo = 17;
    d.clase_nuevo = QStringLiteral("Tfreservas");
    // Tfreservart::consulte looks this class up and opens it by the same text, so a rename has to
    // reach both places.
    d.clase_consulta = QStringLiteral("Tfedtreservas");
    d.clase_busqueda = QStringLiteral("Tfbuscreserva");
    d.clase_impresion = QStringLiteral("Tfimprreserva");
    d.tabla = QStringLiteral("RESERVAS");
    d.tabla_detalle = QStringLiteral("RESERVAS_DETALLE");
    d.conjunto = QStringLiteral("CEntrada");
    d.conjunto_detalle = QStringLiteral("CEntradaDet");
    d.proveedor = QStringLiteral("TReserva");
    d.proveedor_detalle = QStringLiteral("TResdetalle");
    d.proveedor_busqueda = QStringLiteral("QBuscreserva");
    d.cab.id = QStringLiteral("RESE_ID");
    d.cab.numero = QStringLiteral("RESE_NUMERO");
    d.cab.fecha = QStringLiteral("RESE_FECHA");
    d.cab.usuario = QStringLiteral("RESE_USUARIO");
    d.cab.anulado = QStringLiteral("RESE_ANULADO");
    d.cab.transmitido = QStringLiteral("RESE_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.concepto = QStringLiteral("RESE_CONC");
    d.cab.referencia = QStringLiteral("RESE_REFER");
    d.cab.tercero = QStringLiteral("RESE_NOMTERC");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.observaciones = QStringLiteral("RESE_OBS");
    d.det.item = QStringLiteral("RSDE_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("RSDE_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    // This column begins with RDSE, unlike its RSDE neighbours. The spelling is repeated in
    // columnas_detalle and in configure_campos, and the three must match.
    d.det.cantidad = QStringLiteral("RDSE_CANT");
    d.det.descripcion = QStringLiteral("RSDE_DESC");
    d.det.anulado = QStringLiteral("RSDE_ANULADO");
    d.det.transmitido = QStringLiteral("RSDE_TRANSMIT");
    d.det.factor = QStringLiteral("RSDE_FACTOR");
    d.det.unidad = QStringLiteral("RSDE_UNIDAD");
    // The first four are the columns that configure_campos gives a title; the others carry data
    // that the line needs without being typed in a titled cell.
    d.columnas_detalle = {QStringLiteral("RSDE_CODBAR"),  QStringLiteral("BODE_COD"),     QStringLiteral("RDSE_CANT"),
                          QStringLiteral("RSDE_UNIDAD"),  QStringLiteral("RESE_ID"),      QStringLiteral("RSDE_ITEM"),
                          QStringLiteral("ARTI_COD"),     QStringLiteral("RSDE_DESC"),    QStringLiteral("RSDE_FACTOR"),
                          QStringLiteral("RSDE_LIBERAR"), QStringLiteral("RSDE_ANULADO"), QStringLiteral("RSDE_TRANSMIT"),
                          QStringLiteral("RSDE_OBS")};
    // RESE_VENCE is the one column here that d.cab does not name, because the expiry belongs to
    // this document and not to the shared header.
    d.columnas_borrador = {QStringLiteral("BODE_COD"),  QStringLiteral("RESE_FECHA"),  QStringLiteral("RESE_VENCE"),
                           QStringLiteral("RESE_CONC"), QStringLiteral("RESE_REFER"),  QStringLiteral("TERC_NIT"),
                           QStringLiteral("RESE_NOMTERC")};
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("RESE_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("RESE_FECHA")},
                           {QStringLiteral("Conce&pto"), QStringLiteral("RESE_CONC")},
                           {QStringLiteral("&Tercero"), QStringLiteral("RESE_NOMTERC")}};
    d.opcion_busqueda_inicial = 2;
    d.cambie_id = "CAMBIE_ID_RESERVA";
    // No posting procedure: a reservation asks no interface and is never posted.
    d.acceso.nuevo = 70;
    d.acceso.consultar = 71;
    d.acceso.anular = 72;
    d.vocabulario.titulo = QStringLiteral("Reservas de mercancía");
    d.vocabulario.titulo_consulta = QStringLiteral("Reservas de mercancía");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de reservas");
    d.vocabulario.sin_lineas = QStringLiteral("Debe indicar los artículos a reservar.");
    d.vocabulario.borrador = QStringLiteral(
        "Se encontró una reserva previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra la reserva solicitada");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular la reserva ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente la reserva ");
    d.vocabulario.exportacion = QStringLiteral("ReserMerc");
    d.vocabulario.exportacion_consulta = QStringLiteral("ReservMerc");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscReser");
    d.vocabulario.sustantivo = QStringLiteral("reserva");
    d.vocabulario.titulo_anulado = QStringLiteral("Anulado");
    // The explicit QString & matters: without it the lambda would return a copy, and clearing the
    // slot through it would leave fdmInv->id_reserva as it was. fdmInv is read when the lambda
    // runs, so it need not exist yet when the definition is built.
    d.ranura = []() -> QString & { return fdmInv->id_reserva; };
    d.valide_fecha_bloqueo = [](QDate &fecha, const QString &prefijo) { return fdmInv->valide_fecha_inv(fecha, 17, prefijo); };
    return d;
}

}  // namespace

void registre_documento_reserva() { documentos::definicion_registrada(17, defina); }

// Makes the same call as registre_documento_reserva, with the same number and builder, and passes
// the reference on to the constructors of the screen and the search.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(17, defina); }

// Counts calendar days, not a month: 31 January gives 2 March, or 1 March in a leap year. An
// invalid date gives a null date instead of an expiry counted from nowhere.
QDate vencimiento(const QDate &fecha) { return fecha.isValid() ? fecha.addDays(30) : QDate(); }

// Nothing separates the two parts, so the number must still have six characters after trimming.
// "RS" and "45" would give "RS45", which divida_seleccion reads as a number without a prefix.
QString texto_seleccion(const QString &prefijo, const QString &numero) { return prefijo.trimmed() + numero.trimmed(); }

// Cuts from the right because the prefix has no fixed length: "RS000045" has eight characters, so
// the left two are the prefix and the last six the number.
void divida_seleccion(const QString &texto, QString &prefijo, QString &numero)
{
    const QString t = texto.trimmed();
    // Six characters or fewer leave nothing for a prefix: "000045" comes back whole as the number,
    // and an empty text gives two empty parts.
    if (t.size() <= 6) {
        prefijo.clear();
        numero = t;
        return;
    }
    prefijo = t.left(t.size() - 6);
    numero = t.right(6);
}

// A result of 0 has three possible causes: nothing had expired, there is no fdm, or the call
// failed and was told. The caller cannot tell them apart.
int libere_reservas_vencidas()
{
    if (!fdm)
        return 0;
    try {
        // The release is done by the procedure while this select reads it, so the statement
        // changes data although it looks like a query. current_date is evaluated by the database,
        // not taken from the program's clock.
        return fdm->Velquor.selectValue(QStringLiteral("select LIBERADAS from LIBERE_RESERVAS_VENCIDAS(current_date)")).toInt();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return 0;
}

}  // namespace reservas

// === the screen ==================================================================================

Tfreservas::Tfreservas(QWidget *parent) : Tfreservas(Modo::Nuevo, parent) {}

// EdVence has to exist before termine_creacion, since the header overrides use it without a null
// test. Both modes pass through here; consulta() tells them apart.
Tfreservas::Tfreservas(Modo modo, QWidget *parent) : TPantallaDocumento(reservas::definicion(), modo, parent)
{
    cree_controles();
    termine_creacion();
}

Tfreservas::~Tfreservas() = default;

// Adds no override: the mode passed here is what locks EdVence and keeps the stock handlers off
// the grid.
Tfedtreservas::Tfedtreservas(QWidget *parent) : Tfreservas(Modo::Consulta, parent) {}

void Tfreservas::cree_controles()
{
    EdVence = new ui::DateBox(this);
    EdVence->setObjectName(QStringLiteral("EdVence"));
    EdVence->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    // The popup would offer a choice of dates, which a stored reservation must not have.
    EdVence->setCalendarPopup(!consulta());
    EdVence->setMaximumWidth(120);
    QGridLayout *g = rejilla_encabezado();
    g->addWidget(etiqueta(QStringLiteral("Vence:")), 2, 2);
    g->addWidget(EdVence, 2, 3, Qt::AlignLeft);
    // The keyboard goes down each column of the header as it stands: the date is followed by the
    // concept under it, and the expiry, under the third party, comes after the third party.
    QWidget::setTabOrder(EdTercero, EdVence);
    if (consulta()) {
        EdVence->setReadOnly(true);
        EdVence->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
}

// --- the header ----------------------------------------------------------------------------------

void Tfreservas::nuevo_encabezado_propio()
{
    CEncabezado->setValue(QStringLiteral("NUMOK"), QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("RESE_LIBERADA"), QStringLiteral("N"));
    // Reads the date back from the header, so that date must already be set; otherwise the expiry
    // starts out null.
    CEncabezado->setValue(QStringLiteral("RESE_VENCE"), reservas::vencimiento(CEncabezado->value(def.cab.fecha).toDate()));
    // The lines of a new reservation check the stock the other reservations hold.
    if (fdmArt)
        fdmArt->validar_reservas = true;
}

// A header without an expiry shows its date plus 30 days. Only the box receives that value here;
// CEncabezado keeps its null until escriba_encabezado_propio copies the box into it.
void Tfreservas::muestre_encabezado_propio()
{
    const QDate vence = CEncabezado->value(QStringLiteral("RESE_VENCE")).toDate();
    EdVence->setDate(vence.isValid() ? vence : reservas::vencimiento(fecha_encabezado()));
}

// The box is the source at this point: whatever RESE_VENCE held is replaced, even if the user
// never touched the expiry.
void Tfreservas::escriba_encabezado_propio() { CEncabezado->setValue(QStringLiteral("RESE_VENCE"), EdVence->date()); }

// A date typed moves the expiry with it; an expiry typed afterwards is kept.
void Tfreservas::fecha_cambiada() { EdVence->setDate(reservas::vencimiento(fecha_encabezado())); }

// --- the lines -----------------------------------------------------------------------------------

void Tfreservas::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    // The titles are read as UTF-8 because "Artículo" has an accent; the field names are plain
    // ASCII, for which Latin-1 is enough.
    const Titulo titulos[] = {{"RSDE_CODBAR", "Artículo"}, {"BODE_COD", "Bodega"}, {"RDSE_CANT", "Cantidad"}, {"RSDE_UNIDAD", "Unidad"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    // Hidden columns stay in the dataset: the handlers below still read ARTI_COD and write
    // RSDE_FACTOR.
    for (const char *oculto : {"RESE_ID", "RSDE_ITEM", "ARTI_COD", "RSDE_FACTOR", "RSDE_LIBERAR", "RSDE_ANULADO", "RSDE_TRANSMIT",
                               "RSDE_OBS"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
}

void Tfreservas::configure_rejilla()
{
    const documentos::ColumnasDetalle &d = def.det;
    // Shows at least two decimals and up to four: 1.5 gets a second decimal, while 1.2345 keeps
    // all of its own.
    DgDetalle->setNumberFormat(d.cantidad, QStringLiteral("#,###.00##"));
    DgDetalle->setFixedColumnWidth(d.bodega, 50);
    DgDetalle->setFixedColumnWidth(d.cantidad, 100);
    DgDetalle->setFixedColumnWidth(d.unidad, 80);
    // A consultation stops before the handlers are attached, so showing a stored line neither
    // checks stock nor resets its quantity.
    if (consulta())
        return;
    CeldasLinea celdas;
    celdas.cantidad = [this] { cantidad_cambiada(); };
    celdas.unidad = [this] { unidad_cambiada(); };
    celdas.bodega = [this] { bodega_cambiada(); };
    celdas.existencias_en_bodega = true;
    ponga_celdas_linea(celdas);
}

// A new line: quantity and released quantity 0, factor 1, no units yet.
void Tfreservas::nueva_linea(db::ClientDataSet &ds)
{
    // If this 0 reaches cantidad_cambiada, the handler stops at once, because the new line has no
    // item yet.
    ds.setValue(def.det.cantidad, 0);
    ds.setValue(QStringLiteral("RSDE_LIBERAR"), 0);
    ds.setValue(def.det.factor, 1);
    // The list is emptied and given to the grid again; otherwise the new line would offer the
    // units of the item handled before it.
    unidades_.clear();
    DgDetalle->setPickList(def.det.unidad, unidades_);
    EdDescripcion->clear();
}

// Before a line with an item is posted: a quantity (a refused one was left at 0), then its warehouse.
bool Tfreservas::acepte_linea(db::ClientDataSet &ds) { return linea_con_cantidad_y_bodega(ds); }

// The total adds the quantity column as it stands, with no factor applied: 2 of a unit worth 12
// and 3 of a unit worth 1 count as 5, not 27.
QString Tfreservas::texto_pie() const
{
    return QStringLiteral("Items: %1   Cantidad: %2")
        .arg(CDetalle->recordCount())
        .arg(db::formatNumber(suma(def.det.cantidad), 2, db::displayStyle()));
}

// A code typed: the item, its unit and description, its alerts at the reservation's date.
bool Tfreservas::codigo_digitado(QString codigo)
{
    // A code that yields no item ends here, before any alert is looked up.
    if (!tome_articulo(codigo))
        return false;
    // The item is taken from the line and not from the typed code, which need not be the item's
    // own identifier.
    const QString id = texto(def.det.articulo);
    fdmArt->mostrar_alerta_articulo(id, fecha_encabezado());
    // Read from the line again instead of from id, so the answer reflects what the line holds once
    // the alert has been shown.
    return !texto(def.det.articulo).isEmpty();
}

// Public doorway to the inherited check, shared by the three cell handlers so that they refuse a
// line on the same grounds.
bool Tfreservas::linea_con_existencia() { return existencia_linea(); }

// A new unit changes what the same quantity means: 2 with factor 1 is 2 base units, with factor 12
// it is 24. A quantity that fitted before may therefore be refused now.
void Tfreservas::unidad_cambiada()
{
    const QString articulo = texto(def.det.articulo);
    if (articulo.isEmpty())
        return;
    QString unidad = texto(def.det.unidad);
    fdmArt->valide_unidad(articulo, unidad);
    // The validation may have replaced the unit; the line is written only when it differs, which
    // avoids a needless change of the cell.
    if (unidad != texto(def.det.unidad))
        ponga(def.det.unidad, unidad);
    // The factor follows the validated unit and is stored before the stock check, so the check
    // does not meet the new unit with the old factor.
    ponga(def.det.factor, QVariant::fromValue(fdmArt->factor_unidad(articulo, unidad)));
    if (!linea_con_existencia()) {
        ponga(def.det.cantidad, 0);
        // Queued, so the cursor moves once control is back in the event loop, after the grid has
        // finished with the current edit. Qt drops the call if the screen is destroyed first.
        QMetaObject::invokeMethod(this, [this] { celda_del_mensaje(def.det.cantidad); }, Qt::QueuedConnection);
    }
}

// The quantity typed is checked against the stock; a refusal leaves it at 0 and the cursor on it. The
// check's own setting of 0 does not run it again.
void Tfreservas::cantidad_cambiada()
{
    // A blank quantity or a line without an item has nothing to compare with the stock. A typed 0
    // does go on to the check, unlike in bodega_cambiada.
    if (cambiando_cantidad_ || CDetalle->value(def.det.cantidad).isNull() || texto(def.det.articulo).isEmpty())
        return;
    cambiando_cantidad_ = true;
    if (!linea_con_existencia()) {
        ponga(def.det.cantidad, 0);
        QMetaObject::invokeMethod(this, [this] { celda_del_mensaje(def.det.cantidad); }, Qt::QueuedConnection);
    }
    cambiando_cantidad_ = false;
}

// A warehouse typed in a line with an item and a quantity: the stock there.
void Tfreservas::bodega_cambiada()
{
    // With quantity 0 there is nothing to ask of the new warehouse; the check comes later, when a
    // quantity is typed.
    if (texto(def.det.articulo).isEmpty() || valor(def.det.cantidad).isZero())
        return;
    if (!linea_con_existencia()) {
        ponga(def.det.cantidad, 0);
        QMetaObject::invokeMethod(this, [this] { celda_del_mensaje(def.det.cantidad); }, Qt::QueuedConnection);
    }
}

// === the search and picker =======================================================================

Tfbuscreserva::Tfbuscreserva(QWidget *parent) : TBusquedaDocumento(reservas::definicion(), parent)
{
    setObjectName(QStringLiteral("Tfbuscreserva"));
    if (fdm) {
        // The request is copied and cleared at once, so the next search opened without it is an
        // ordinary one.
        seleccion_ = fdm->seleccion_reserva;
        fdm->seleccion_reserva = false;
    }
    // The button is made in both modes; seleccion_ decides only what a double click does.
    BtSeleccionar = terceros_comun::boton(QStringLiteral("Enter: Selecciona"), this, "BtSeleccionar");
    fila_teclas()->insertWidget(1, BtSeleccionar);
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
}

Tfbuscreserva::~Tfbuscreserva() = default;

// Answers false and stays open when no row is in focus, so the slot keeps its earlier content.
bool Tfbuscreserva::seleccione()
{
    if (id_actual() <= 0 || !fdmInv)
        return false;
    // The slot receives prefix and number here, while Tfreservart puts a row's ID in the same
    // slot; a reader has to know which of the two it was given. It is filled before close, so the
    // opener finds it when the search ends.
    fdmInv->id_reserva = reservas::texto_seleccion(valor_fila(def.cab.prefijo).toString(), valor_fila(def.cab.numero).toString());
    close();
    return true;
}

void Tfbuscreserva::doble_clic()
{
    if (seleccion_)
        seleccione();
    else
        consulte();
}
