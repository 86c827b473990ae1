/*
 * Redeems loyalty points for a prize, for a customer or for a seller, with one set of screen
 * classes for both. Two definitions hold what differs in tables, columns, words and rights, and
 * the entry screen branches on vendedor(), which looks at the definition's key. The constructor
 * takes the code handed over by the ledger; nuevo_encabezado_propio and muestre_encabezado_propio
 * fill the boxes from it or from the header row, verifique_lineas checks them and
 * escriba_encabezado_propio puts them back in the row. For a customer, acumulado_ holds the
 * balance at the document's date and limits the prizes and the points. The print dialog finds its
 * redemption through fdmter->id_redencion.
 */
#include "routesales/loyalty/redencion.h"

#include "documents/definicion.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/placement.h"
#include "sales/dmfact.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSize>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace redenciones {

namespace {

const QString kNit = QStringLiteral("PTRE_NIT");
// A redemption keeps its prize under the column name the prize plan uses for its code, hence the
// different prefix from its neighbours.
const QString kPremio = QStringLiteral("PTPR_COD");
const QString kPuntos = QStringLiteral("PTRE_PUNTOS");
const QString kVendedor = QStringLiteral("PTVR_VEND");
const QString kPremioVendedor = QStringLiteral("PTVR_PREMIO");
const QString kPuntosVendedor = QStringLiteral("PTVR_PUNTOS");

// What both kinds share: no lines, one unfinished redemption (id 0) whoever left it, the screen closed
// once the redemption is saved and printed, the sales module's settings and rights.
void comun(documentos::Definicion &d)
{
    d.sin_lineas = true;
    d.borrador_comun = true;
    d.cierre_tras_grabar = true;
    d.modulo_configuracion = QStringLiteral("FACTURACION");
    d.acceso.modulo = QStringLiteral("FACTURACION");
    // Redeeming, annulling and deleting are the points' option, as the points screens are.
    d.acceso.nuevo = 13;
    d.acceso.anular = 13;
    // The reason of an annulment or deletion comes with its motive, to the audit row.
    d.motivos_anulacion = true;
    d.tamano_nuevo = QSize(508, 211);
    d.tamano_consulta = QSize(508, 211);
    d.vocabulario.borrador =
        QStringLiteral("Se encontró un documento de redención previo que no está correctamente registrado. Desea Eliminarlo o Recuperarlo?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró el documento de redención.");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular la Redención ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente la Redención ");
    d.vocabulario.sustantivo = QStringLiteral("redención");
    d.vocabulario.titulo_prefijo = QStringLiteral("Pref.");
    d.vocabulario.titulo_anulado = QStringLiteral("Anulado");
    d.vocabulario.buscar_cualquier_posicion = QStringLiteral("Buscar e&n cualquier posición");
    d.vocabulario.exportacion = QStringLiteral("Redenciones");
    d.vocabulario.exportacion_consulta = QStringLiteral("Redenciones");
    d.vocabulario.exportacion_busqueda = QStringLiteral("Redenciones");
    // Returns a reference into fdmter, not a copy: what the document family writes through it is
    // what Tfimpredencion reads. fdmter must exist whenever it is called.
    d.ranura = []() -> QString & { return fdmter->id_redencion; };
}

documentos::Definicion defina()
{
    documentos::Definicion d;
    // The shared settings go first, so that a kind can still replace one of them below.
    comun(d);
    d.tipo = kTipo;
    d.clase_nuevo = QStringLiteral("Tfredimirptos");
    d.clase_consulta = QStringLiteral("Tfconsrediptos");
    d.clase_busqueda = QStringLiteral("Tfbuscredencion");
    d.clase_impresion = QStringLiteral("Tfimpredencion");
    d.tabla = QStringLiteral("PUNTOS_REDENCION");
    d.conjunto = QStringLiteral("CRedeptos");
    d.conjunto_detalle = QStringLiteral("CRedeptosdet");
    d.proveedor = QStringLiteral("TRedeptos");
    d.proveedor_detalle = QStringLiteral("TRedeptosdet");
    d.proveedor_busqueda = QStringLiteral("QBuscreden");
    d.cab.id = QStringLiteral("PTRE_ID");
    d.cab.numero = QStringLiteral("PTRE_NUMERO");
    d.cab.fecha = QStringLiteral("PTRE_FECHA");
    d.cab.anulado = QStringLiteral("PTRE_ANULADO");
    // The header keeps no user: the audit rows say who registered or annulled a redemption.
    d.cab.usuario.clear();
    d.columnas_borrador = {QStringLiteral("PTRE_FECHA"), kNit, kPremio, kPuntos};
    d.cambie_id = "CAMBIE_ID_REDIPTOS";
    // Both books, as Tfdmfact::contabilice_redencion posts them.
    d.contable = {kTipo, "CONTABIL_REDENCION", true, nullptr};
    d.interfaz = ModuloInterfaz::Ventas;
    // The date is not used. Without fdmfact nothing is posted and the answer is 0, as with
    // abra_interfaz below.
    d.contabilice = [](int id, int interfaz, const QDate &) { return fdmfact ? fdmfact->contabilice_redencion(id, interfaz) : 0; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmfact ? fdmfact->abre_interfaz(kTipo, prefijo, elegir) : 0; };
    // The active prefixes of redemptions of the user's branch (and of every branch), whatever the user
    // filter says.
    d.prefijos_por_usuario = false;
    using Columna = documentos::ColumnaBusqueda;
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("PTRE_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("PTRE_FECHA")},
                           {QStringLiteral("&Cliente"), QStringLiteral("TERC_NOM"), QStringLiteral("t")}};
    d.opcion_busqueda_inicial = 2;
    // The alias t must be the one given with TERC_NOM in the search options and columns. The
    // redemption's own table goes by e, as orden_propio also expects.
    d.union_busqueda = QStringLiteral("left join TERCEROS t on t.TERC_NIT = e.PTRE_NIT");
    d.columnas_busqueda = {{QStringLiteral("TERC_NOM"), QStringLiteral("Cliente"), Columna::Clase::Texto, 60, QStringLiteral("S"),
                            QStringLiteral("t")},
                           {kPuntos, QStringLiteral("Puntos"), Columna::Clase::Numero, 0}};
    d.orden_busqueda = {QStringLiteral("PREF_PRE"), QStringLiteral("PTRE_NUMERO"), QStringLiteral("PTRE_FECHA"), QStringLiteral("TERC_NOM"),
                        kPuntos, QStringLiteral("PTRE_ANULADO")};
    d.vocabulario.titulo = QStringLiteral("Redimir puntos");
    // F2 without points.
    d.vocabulario.sin_lineas = QStringLiteral("Debe indicar los puntos a redimir.");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de Redención de puntos");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de redenciones");
    d.vocabulario.documento_copia = QStringLiteral("Redencion No.");
    return d;
}

// The seller's counterpart of defina. It sets no posting and no accounting interface, and its
// prize is a typed text with no link to the prize plan.
documentos::Definicion defina_vendedor()
{
    documentos::Definicion d;
    comun(d);
    d.tipo = kTipo;
    // The document type is the same as the customer's, so the type alone cannot tell the two
    // apart. This key does: the definition is registered under it and vendedor() compares with it.
    d.clave = kClaveVendedor;
    d.clase_nuevo = QStringLiteral("Tfredimirptosv");
    d.clase_consulta = QStringLiteral("Tfconsrediptosv");
    d.clase_busqueda = QStringLiteral("Tfbuscredencionv");
    d.clase_impresion = QStringLiteral("Tfimpredencionv");
    d.tabla = QStringLiteral("PUNTOS_VEND_REDENCION");
    d.conjunto = QStringLiteral("CRedeptosv");
    d.conjunto_detalle = QStringLiteral("CRedeptosvdet");
    d.proveedor = QStringLiteral("TRedeptosv");
    d.proveedor_detalle = QStringLiteral("TRedeptosvdet");
    d.proveedor_busqueda = QStringLiteral("QBuscredenv");
    d.cab.id = QStringLiteral("PTVR_ID");
    // No prefix: the number is the database's, given at the write.
    d.cab.prefijo.clear();
    d.cab.numero = QStringLiteral("PTVR_NUMERO");
    d.cab.fecha = QStringLiteral("PTVR_FECHA");
    d.cab.anulado = QStringLiteral("PTVR_ANULADO");
    d.cab.usuario.clear();
    d.columnas_borrador = {QStringLiteral("PTVR_FECHA"), kVendedor, kPremioVendedor, kPuntosVendedor};
    d.cambie_id = "CAMBIE_ID_REDPTOSV";
    // A seller's redemption without points is stored as typed.
    d.lineas_opcionales = true;
    using Columna = documentos::ColumnaBusqueda;
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("PTVR_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("PTVR_FECHA")},
                           {QStringLiteral("&Vendedor"), QStringLiteral("VEND_NOMBRE"), QStringLiteral("v")}};
    d.opcion_busqueda_inicial = 2;
    d.union_busqueda = QStringLiteral("left join VENDEDORES v on v.VEND_COD = e.PTVR_VEND");
    Columna puntos{kPuntosVendedor, QStringLiteral("Puntos"), Columna::Clase::Decimal, 0};
    // Sellers' points keep two decimals, unlike the customers', which the search shows through a
    // plain number column.
    puntos.formato = QStringLiteral("#,###.00");
    d.columnas_busqueda = {{QStringLiteral("VEND_NOMBRE"), QStringLiteral("Vendedor"), Columna::Clase::Texto, 60, QStringLiteral("S"),
                            QStringLiteral("v")},
                           puntos};
    // No PREF_PRE in this list, since a seller's redemption has no prefix.
    d.orden_busqueda = {QStringLiteral("PTVR_NUMERO"), QStringLiteral("PTVR_FECHA"), QStringLiteral("VEND_NOMBRE"), kPuntosVendedor,
                        QStringLiteral("PTVR_ANULADO")};
    d.vocabulario.titulo = QStringLiteral("Redimir puntos vendedor");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de Redención de puntos vendedor");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de redenciones vendedor");
    d.vocabulario.documento_copia = QStringLiteral("Redencion No.");
    return d;
}

}  // namespace

// The customer's definition is registered under the document type itself and the seller's under
// its own key; the functions defina and defina_vendedor are handed over to build them.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(kTipo, defina); }
const documentos::Definicion &definicion_vendedor() { return documentos::definicion_registrada(kClaveVendedor, defina_vendedor); }

// Puts both definitions in place and then names the screens. The print dialogs are registered with
// their own factories because they are created through DialogBase::create.
void registre()
{
    definicion();
    definicion_vendedor();
    registre_pantalla<Tfredimirptos>("Tfredimirptos");
    registre_pantalla<Tfconsrediptos>("Tfconsrediptos");
    registre_pantalla<Tfbuscredencion>("Tfbuscredencion");
    registre_pantalla<Tfredimirptosv>("Tfredimirptosv");
    registre_pantalla<Tfconsrediptosv>("Tfconsrediptosv");
    registre_pantalla<Tfbuscredencionv>("Tfbuscredencionv");
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimpredencion"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimpredencion>(parent);
    });
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimpredencionv"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimpredencionv>(parent);
    });
}

// Balance of a customer at a date. An empty result means that no balance is known: blank NIT, no
// connection, no row, a null or an error. It is not the same as 0: with 0 the prize list drops
// whatever costs points, while with an empty result it is not filtered at all.
std::optional<double> puntos_acumulados(const QString &nit, const QDate &fecha)
{
    if (nit.trimmed().isEmpty() || !fdm)
        return std::nullopt;
    try {
        const QList<db::Row> filas =
            fdm->Velquor.select(QStringLiteral("select PTACUM from CONSULTA_PUNTOS_CLIENTE(0, ?, ?)"), {nit.trimmed(), fecha});
        if (filas.isEmpty() || filas.first().value(0).isNull())
            return std::nullopt;
        return filas.first().value(0).toDouble();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return std::nullopt;
    }
}

}  // namespace redenciones

void registrar_pantallas_redenciones() { redenciones::registre(); }

// === the redemption ================================================================================

namespace {

using redenciones::kNit;
using redenciones::kPremio;
using redenciones::kPremioVendedor;
using redenciones::kPuntos;
using redenciones::kPuntosVendedor;
using redenciones::kVendedor;

// Points as the boxes show them: whole numbers for a customer's, two decimals for a seller's.
QString texto_puntos(const QVariant &v, bool decimales)
{
    if (v.isNull() || !v.isValid())
        return {};
    // llround takes halves away from zero, so a customer's 149.5 shows as 150.
    return decimales ? db::formatDisplay(v, 2) : QString::number(qlonglong(std::llround(v.toDouble())));
}

}  // namespace

Tfredimirptos::Tfredimirptos(QWidget *parent) : Tfredimirptos(redenciones::definicion(), Modo::Nuevo, parent) {}

// Serves the new redemption and the consultation of both kinds, four screens in all; the
// definition and the mode decide which one this is.
Tfredimirptos::Tfredimirptos(const documentos::Definicion &definicion, Modo modo, QWidget *parent)
    : TPantallaDocumento(definicion, modo, parent)
{
    // The object name follows the key and the mode, since one class stands behind several screen
    // names.
    setObjectName(definicion.clave_registro() == redenciones::kClaveVendedor
                      ? (modo == Modo::Nuevo ? QStringLiteral("Tfredimirptosv") : QStringLiteral("Tfconsrediptosv"))
                      : (modo == Modo::Nuevo ? QStringLiteral("Tfredimirptos") : QStringLiteral("Tfconsrediptos")));
    // What the ledgers handed over: the customer's NIT, or the seller's code; the print's slot starts empty.
    if (!consulta() && fdmter) {
        // Taken here because nuevo_encabezado_propio needs the code when it starts the header. A
        // consultation leaves the slots alone: what they hold is not meant for it.
        if (vendedor())
            vendedor_inicial_ = tome_texto(fdmter->vendedor_seleccionado);
        else
            nit_inicial_ = tome_texto(fdmter->nit_consulta);
        fdmter->id_redencion.clear();
    }
    // The hooks that fill the header use these boxes, so they are built before the base finishes
    // its own creation.
    cree_controles_redencion();
    termine_creacion();
    // A seller's consultation shows no registration line.
    if (vendedor() && LbAuditoria) {
        LbAuditoria->hide();
        // The caption has no name of its own to look for and is found by its text; if the base
        // changes that wording, the caption will stay visible here without its value.
        for (QLabel *l : findChildren<QLabel *>())
            if (l->text() == QStringLiteral("Ult.modificación:"))
                l->hide();
    }
}

Tfredimirptos::~Tfredimirptos() = default;

// The one test that separates the two kinds. It depends on the definition, so it holds in a new
// redemption and in a consultation alike.
bool Tfredimirptos::vendedor() const { return def.clave_registro() == redenciones::kClaveVendedor; }

// Empty for a seller, whose screen has no EdNit.
QString Tfredimirptos::nit() const { return EdNit ? EdNit->text().trimmed() : QString(); }

// Fills rows 3 to 5 of the base's header grid. A seller gets a list of sellers and a free prize
// text; a customer gets the NIT with its search and a list of prizes. The boxes of the other kind
// are never created, so their pointers must be tested or guarded by vendedor(). A consultation
// builds the same boxes locked.
void Tfredimirptos::cree_controles_redencion()
{
    QGridLayout *g = rejilla_encabezado();
    EdPuntos = caja(QStringLiteral("EdPuntos"), 15, consulta());
    EdPuntos->setAlignment(Qt::AlignRight);
    EdPuntos->setMaximumWidth(120);
    if (vendedor()) {
        CbVendedor = new QComboBox(this);
        CbVendedor->setObjectName(QStringLiteral("CbVendedor"));
        CbVendedor->setMinimumWidth(260);
        try {
            // The active sellers, by name.
            for (const db::Row &r : fdm->Velquor.select(
                     QStringLiteral("select VEND_COD, VEND_NOMBRE from VENDEDORES where VEND_ESTADO = 'A' order by VEND_NOMBRE")))
                CbVendedor->addItem(r.text(1).trimmed(), r.value(0).toInt());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        // Qt selects the first item added to an empty list. Without this line the first seller by
        // name would be stored whenever nobody chose one.
        CbVendedor->setCurrentIndex(-1);
        CbVendedor->setEnabled(!consulta());
        BtVendedores = imagen(QStringLiteral("BtVendedores"), QStringLiteral("Vendedores"));
        BtVendedores->setVisible(!consulta());
        RegistroPantallas::instancia().enlace(BtVendedores, QStringLiteral("Tfvendedores"));
        connect(BtVendedores, &QToolButton::clicked, this, [this] { abra(QStringLiteral("Tfvendedores")); });
        EdPremio = caja(QStringLiteral("EdPremio"), 60, consulta());
        // A seller's points keep two decimals.
        EdPuntos->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*(\\.[0-9]{0,2})?")), this));
        g->addWidget(etiqueta(QStringLiteral("Vendedor:")), 3, 0);
        g->addWidget(en_fila({CbVendedor, BtVendedores}, 0), 3, 1, 1, 3);
        g->addWidget(etiqueta(QStringLiteral("Premio:")), 4, 0);
        g->addWidget(EdPremio, 4, 1, 1, 3);
    } else {
        EdNit = caja(QStringLiteral("EdNit"), 20, consulta());
        EdNit->setMaximumWidth(130);
        EdNomCliente = caja(QStringLiteral("EdNomCliente"), 0, true);
        BtCliente = imagen(QStringLiteral("BtCliente"), QStringLiteral("F6: Clientes"));
        BtCliente->setVisible(!consulta());
        RegistroPantallas::instancia().enlace(BtCliente, QStringLiteral("Tfbuscclie"));
        connect(BtCliente, &QToolButton::clicked, this, [this] { abra_clientes(); });
        CbPremio = new QComboBox(this);
        CbPremio->setObjectName(QStringLiteral("CbPremio"));
        CbPremio->setMinimumWidth(260);
        CbPremio->setEnabled(!consulta());
        EdPuntos->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
        g->addWidget(etiqueta(QStringLiteral("Cliente:")), 3, 0);
        g->addWidget(en_fila({EdNit, BtCliente, EdNomCliente}, 2), 3, 1, 1, 3);
        g->addWidget(etiqueta(QStringLiteral("Premio:")), 4, 0);
        g->addWidget(CbPremio, 4, 1, 1, 3);
        // Needs CbPremio, created above, because the reading ends by filling it.
        lea_premios();
        if (!consulta()) {
            // editingFinished also comes when the focus leaves an untouched box. setText clears
            // the modified mark, so only what the user typed gets through, and the flag keeps
            // quiet while the screen loads a header.
            connect(EdNit, &QLineEdit::editingFinished, this, [this] {
                if (!cargando_redencion_ && EdNit->isModified())
                    cliente_digitado();
            });
            EdNit->installEventFilter(this);
            // activated comes from the user's choice and not from setCurrentIndex, so
            // muestre_encabezado_propio has to call premio_elegido itself.
            connect(CbPremio, &QComboBox::activated, this, [this] { premio_elegido(); });
        }
    }
    g->addWidget(etiqueta(QStringLiteral("Puntos:")), 5, 0);
    g->addWidget(EdPuntos, 5, 1, Qt::AlignLeft);
    if (!consulta())
        connect(EdPuntos, &QLineEdit::editingFinished, this, [this] {
            if (!cargando_redencion_ && EdPuntos->isModified())
                puntos_digitados();
        });
    // Enter in a box goes to the next one.
    if (vendedor()) {
        QWidget::setTabOrder(EdFecha, CbVendedor);
        QWidget::setTabOrder(CbVendedor, EdPremio);
        QWidget::setTabOrder(EdPremio, EdPuntos);
    } else {
        QWidget::setTabOrder(EdFecha, EdNit);
        QWidget::setTabOrder(EdNit, CbPremio);
        QWidget::setTabOrder(CbPremio, EdPuntos);
    }
    if (LbTeclas)
        LbTeclas->setText(vendedor() ? QStringLiteral("F4: Buscar") : QStringLiteral("F4: Buscar   F6: Clientes"));
}

// The prize plan's active prizes (a consultation lists all of them: a prize made inactive since still
// names its redemptions).
void Tfredimirptos::lea_premios()
{
    // Emptied first, so after a failed query no prize of an earlier reading remains.
    premios_.clear();
    try {
        for (const db::Row &r : fdm->Velquor.select(
                 consulta() ? QStringLiteral("select PTPR_COD, PTPR_NOMBRE, PTPR_PUNTOS from PUNTOS_PREMIOS order by PTPR_NOMBRE")
                            : QStringLiteral("select PTPR_COD, PTPR_NOMBRE, PTPR_PUNTOS from PUNTOS_PREMIOS where PTPR_ACTIVO = 'S' "
                                             "order by PTPR_NOMBRE")))
            premios_.append({r.text(0).trimmed(), r.text(1).trimmed(), r.value(2).toDouble()});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    filtre_premios();
}

// Rebuilds the list from premios_ without asking the database, and tries to keep the prize chosen.
// With a balance of 500 and prizes of 300, 500 and 800, the first two are offered: a prize that
// costs exactly the balance still fits. With no known balance, or in a consultation, every prize
// read is listed.
void Tfredimirptos::filtre_premios()
{
    if (!CbPremio)
        return;
    // Remembered by code because clear() drops the selection and positions change with the filter.
    const QString elegido = CbPremio->currentData().toString();
    CbPremio->clear();
    for (const Premio &p : std::as_const(premios_)) {
        // Once the customer's balance is known, only what it pays for.
        if (!consulta() && acumulado_ && p.puntos > *acumulado_)
            continue;
        CbPremio->addItem(p.nombre + QStringLiteral("  (") + QString::number(qlonglong(std::llround(p.puntos))) + u')', p.codigo);
    }
    // findData gives -1 when the prize is no longer offered, which leaves the list with nothing
    // chosen.
    CbPremio->setCurrentIndex(CbPremio->findData(elegido));
}

QStringList Tfredimirptos::premios_listados() const
{
    QStringList l;
    if (CbPremio)
        for (int i = 0; i < CbPremio->count(); ++i)
            l << CbPremio->itemData(i).toString();
    return l;
}

// The balance is taken at the document's date, not at today's, so a change of NIT or of date calls
// for a new reading. Filtering the prizes is a separate step that must come after it.
void Tfredimirptos::lea_acumulado()
{
    acumulado_ = redenciones::puntos_acumulados(nit(), EdFecha->date());
}

// Settles what was typed in the NIT box. Blank clears the name; a leading "?" goes to the customer
// search; an unknown NIT is refused and the box emptied; a known one shows its name, reads the
// balance and filters the prizes.
void Tfredimirptos::cliente_digitado()
{
    // Cleared before any message or search takes the focus away, since that raises editingFinished
    // again and the same text would be handled twice.
    EdNit->setModified(false);
    const QString texto = nit();
    if (texto.isEmpty()) {
        EdNomCliente->clear();
        return;
    }
    if (texto.startsWith(u'?')) {
        abra_clientes();
        return;
    }
    const QString nombre = fdmter ? fdmter->nombre_cliente(texto) : QString();
    if (nombre.trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Cliente no encontrado."));
        EdNit->clear();
        EdNomCliente->clear();
        // The balance belonged to the previous customer. Without one, the list goes back to
        // showing the prizes unfiltered.
        acumulado_.reset();
        filtre_premios();
        EdNit->setFocus();
        return;
    }
    EdNomCliente->setText(nombre.trimmed());
    EdNomCliente->setCursorPosition(0);
    lea_acumulado();
    filtre_premios();
}

void Tfredimirptos::abra_clientes()
{
    // EdNit does not exist in a seller's screen, so F6 stops here for it.
    if (consulta() || !EdNit)
        return;
    const QString texto = nit();
    if (fdmter) {
        // The search gets its starting point through fdmter: "?mar" hands over "mar" as a name,
        // while "800123" goes over as a NIT. With an empty box nothing is handed over.
        if (texto.startsWith(u'?'))
            fdmter->nombre_seleccionado = texto.mid(1);
        else if (!texto.isEmpty())
            fdmter->nit_seleccionado = texto;
    }
    // "?mar" is not a NIT; left in the box, it could be written to the header as one.
    if (texto.startsWith(u'?'))
        EdNit->clear();
    abra(QStringLiteral("Tfbuscclie"));
}

// A prize with a cost fixes the points: one of 300 puts 300 in the box and locks it. A prize of
// cost 0 leaves the amount to the user, and so does having no prize chosen, which ends at the last
// line.
void Tfredimirptos::premio_elegido()
{
    const QString codigo = CbPremio->currentData().toString();
    for (const Premio &p : std::as_const(premios_))
        if (p.codigo == codigo) {
            if (p.puntos != 0) {
                EdPuntos->setText(QString::number(qlonglong(std::llround(p.puntos))));
                EdPuntos->setReadOnly(true);
            } else {
                EdPuntos->setReadOnly(false);
            }
            return;
        }
    EdPuntos->setReadOnly(false);
}

// Gives a null for a blank box and for a text that cannot be read, so callers can tell it from a
// typed 0. A seller's amount is rounded to two decimals; a customer's is a whole number.
QVariant Tfredimirptos::puntos_digitados_valor() const
{
    const QString t = EdPuntos->text().trimmed();
    if (t.isEmpty())
        return {};
    if (vendedor()) {
        const std::optional<db::Decimal> v = db::parseDisplay(t);
        return v ? QVariant::fromValue(v->roundTo(2)) : QVariant();
    }
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

void Tfredimirptos::puntos_digitados()
{
    // Cleared before the messages below, which take the focus and would bring the same text here
    // again.
    EdPuntos->setModified(false);
    // A seller's points are stored as typed.
    if (vendedor())
        return;
    const QVariant v = puntos_digitados_valor();
    // Nothing to compare with the balance. verifique_lineas is the one that refuses a customer's
    // redemption without points.
    if (v.isNull() || v.toLongLong() == 0)
        return;
    // Read again rather than trusting the last value, which dates from when the customer or the
    // date was entered and may have changed since.
    lea_acumulado();
    if (!acumulado_) {
        ui::dialogs().information(QStringLiteral("No hay puntos acumulados."));
        // A zero is written so that verifique_lineas stops the redemption if the user goes on.
        EdPuntos->setText(QStringLiteral("0"));
        return;
    }
    const qlonglong tope = std::llround(*acumulado_);
    // The whole balance may be redeemed. With 120 accumulated, 120 passes; 200 brings the message
    // and the box is cut to 120.
    if (v.toLongLong() > tope) {
        // The balance as the database answers it, then the words, with no blank between.
        ui::dialogs().information(QStringLiteral("El acumulado de puntos ") + QString::number(qlonglong(tope)) +
                                  QStringLiteral("es insuficiente para esta redención."));
        EdPuntos->setText(QString::number(tope));
    }
}

// The number of a seller's redemption is proposed as the next after the highest stored; the write takes
// the one the database gives.
void Tfredimirptos::prefijo_cambiado()
{
    // Customers' redemptions have a prefix and are numbered by the base; a consultation shows the
    // number stored.
    if (!vendedor() || consulta())
        return;
    QString numero = QStringLiteral("000001");
    try {
        // Id 0 is the unfinished redemption, and its number must not count as one already given.
        const QVariant maximo = fdm->Velquor.selectValue(
            QStringLiteral("select max(PTVR_NUMERO) from PUNTOS_VEND_REDENCION where PTVR_ID > 0"));
        bool ok = false;
        const qlonglong n = maximo.toString().trimmed().toLongLong(&ok);
        // At least six digits, filled with zeros: 41 gives "000042". When the table has no
        // redemption the maximum is null, the conversion fails and "000001" remains.
        if (ok)
            numero = QStringLiteral("%1").arg(n + 1, 6, 10, QLatin1Char('0'));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    EdNumero->setText(numero);
    // Outside the try, so the proposal also reaches the box after an error. The header is touched
    // only when it has a row to take the value.
    if (CEncabezado->isActive() && !CEncabezado->isEmpty())
        CEncabezado->setValue(def.cab.numero, numero);
}

// A balance changes with the date: the prizes follow it.
void Tfredimirptos::fecha_cambiada()
{
    // Without a customer there is no balance to follow the date, and a seller's points are not
    // checked against one.
    if (vendedor() || nit().isEmpty())
        return;
    lea_acumulado();
    filtre_premios();
}

// Starts an empty redemption with the code the ledger handed over, or with a null when there was
// none. The code is read and not cleared, so another call proposes the same customer or seller.
// The customer's name and balance are looked up in muestre_encabezado_propio.
void Tfredimirptos::nuevo_encabezado_propio()
{
    // While this is set, the editingFinished handlers ignore the boxes: values put in by the
    // program must not open messages or searches.
    cargando_redencion_ = true;
    if (vendedor()) {
        CEncabezado->setValue(kVendedor, vendedor_inicial_.isEmpty() ? QVariant() : QVariant(vendedor_inicial_.toInt()));
        EdPremio->clear();
    } else {
        CEncabezado->setValue(kNit, nit_inicial_.isEmpty() ? QVariant() : QVariant(nit_inicial_));
        EdNit->setText(nit_inicial_);
        EdNomCliente->clear();
        acumulado_.reset();
        CbPremio->setCurrentIndex(-1);
    }
    EdPuntos->clear();
    // The previous prize may have locked the box.
    EdPuntos->setReadOnly(false);
    cargando_redencion_ = false;
}

// Copies the header row to the boxes. For a customer the order counts: balance, prize filter,
// prize, points, and the prize's own rule at the end.
void Tfredimirptos::muestre_encabezado_propio()
{
    cargando_redencion_ = true;
    if (vendedor()) {
        const QVariant v = CEncabezado->value(kVendedor);
        // In a new redemption, a seller who is not in the active list leaves the box with nothing
        // chosen.
        CbVendedor->setCurrentIndex(v.isNull() ? -1 : CbVendedor->findData(v.toInt()));
        // A consultation names the stored seller even when it is no longer active.
        if (consulta() && !v.isNull() && CbVendedor->currentIndex() < 0) {
            try {
                CbVendedor->addItem(fdm->Velquor.selectValue(QStringLiteral("select VEND_NOMBRE from VENDEDORES where VEND_COD = ?"), {v})
                                        .toString()
                                        .trimmed(),
                                    v.toInt());
                CbVendedor->setCurrentIndex(CbVendedor->count() - 1);
            } catch (const std::exception &e) {
                fdm->ENoManejada(e);
            }
        }
        EdPremio->setText(CEncabezado->text(kPremioVendedor).trimmed());
        muestre_puntos(CEncabezado->value(kPuntosVendedor));
    } else {
        const QString n = CEncabezado->text(kNit).trimmed();
        EdNit->setText(n);
        const QString nombre = n.isEmpty() || !fdmter ? QString() : fdmter->nombre_cliente(n);
        EdNomCliente->setText(nombre.trimmed());
        EdNomCliente->setCursorPosition(0);
        // A consultation needs no balance, since its prize list is never filtered.
        if (!consulta() && !nombre.trimmed().isEmpty())
            lea_acumulado();
        filtre_premios();
        const QString premio = CEncabezado->text(kPremio).trimmed();
        // Chosen after the filter, which rebuilds the list. A stored prize that the balance no
        // longer pays for is not found and stays unselected.
        CbPremio->setCurrentIndex(premio.isEmpty() ? -1 : CbPremio->findData(premio));
        muestre_puntos(CEncabezado->value(kPuntos));
        // Runs after the stored points are shown: a prize with a cost puts its present cost over
        // them and locks the box again. A consultation skips this and keeps the points as they
        // were stored, even if the prize costs something else by now.
        if (!consulta() && CbPremio->currentIndex() >= 0)
            premio_elegido();
    }
    cargando_redencion_ = false;
    if (EdNit)
        EdNit->setModified(false);
    EdPuntos->setModified(false);
}

void Tfredimirptos::muestre_puntos(const QVariant &puntos) { EdPuntos->setText(texto_puntos(puntos, vendedor())); }

// The way back from the boxes to the header row. Blank boxes go as nulls and not as empty texts or
// zeros, so the database sees no value at all.
void Tfredimirptos::escriba_encabezado_propio()
{
    if (vendedor()) {
        const QVariant v = CbVendedor->currentData();
        CEncabezado->setValue(kVendedor, CbVendedor->currentIndex() < 0 ? QVariant() : v);
        const QString premio = EdPremio->text().trimmed();
        CEncabezado->setValue(kPremioVendedor, premio.isEmpty() ? QVariant() : QVariant(premio));
        CEncabezado->setValue(kPuntosVendedor, puntos_digitados_valor());
        return;
    }
    CEncabezado->setValue(kNit, nit().isEmpty() ? QVariant() : QVariant(nit()));
    // What is stored is the prize's code, carried as the item's data; the text shown also includes
    // its points.
    const QString premio = CbPremio->currentIndex() < 0 ? QString() : CbPremio->currentData().toString();
    CEncabezado->setValue(kPremio, premio.isEmpty() ? QVariant() : QVariant(premio));
    CEncabezado->setValue(kPuntos, puntos_digitados_valor());
}

// F2's check before anything is asked or written: the box being typed is taken first, then a customer's
// redemption needs its points.
bool Tfredimirptos::verifique_lineas()
{
    // A function key does not move the focus, so the box being typed has not raised
    // editingFinished yet. Without this step F2 would check and save a NIT or an amount that
    // nobody validated.
    if (QWidget *f = QApplication::focusWidget(); f == EdNit || f == EdPuntos) {
        if (f == EdNit && EdNit->isModified())
            cliente_digitado();
        if (f == EdPuntos && EdPuntos->isModified())
            puntos_digitados();
        // Leaving the box raises editingFinished, which does nothing now because the handlers
        // above cleared the modified mark.
        EdFecha->setFocus();
    }
    if (!vendedor()) {
        // A blank box and a typed 0 are refused alike, with the focus back on the points.
        const QVariant v = puntos_digitados_valor();
        if (v.isNull() || v.toLongLong() == 0) {
            ui::dialogs().information(def.vocabulario.sin_lineas);
            EdPuntos->setFocus();
            return false;
        }
    }
    return TPantallaDocumento::verifique_lineas();
}

// True means that the key ends here. F6 is consumed for a seller too, although abra_clientes does
// nothing there. What this method does not know goes back to the family with false.
bool Tfredimirptos::tecla_propia(int key)
{
    switch (key) {
    case Qt::Key_F6:
        abra_clientes();
        return true;
    // No lines: no stock, items, crossings or notes here.
    case Qt::Key_F8:
    case Qt::Key_F9:
    case Qt::Key_F12:
        return true;
    default:
        return false;
    }
}

// The customer the customer search chose.
void Tfredimirptos::activacion_propia()
{
    // The screen is activated many times without a search behind it; a NIT waiting in
    // nit_seleccionado is what tells that one was chosen.
    if (consulta() || vendedor() || !fdmter || fdmter->nit_seleccionado.trimmed().isEmpty())
        return;
    // Taken from the slot, so the next activation does not repeat it. cliente_digitado is called
    // directly because setText raises no editingFinished.
    EdNit->setText(tome_texto(fdmter->nit_seleccionado));
    cliente_digitado();
}

// A double click on the NIT opens the customer search.
bool Tfredimirptos::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed only for a new redemption. Answering true keeps the double click
    // from selecting text in the box.
    if (watched == EdNit && event->type() == QEvent::MouseButtonDblClick) {
        abra_clientes();
        return true;
    }
    return TPantallaDocumento::eventFilter(watched, event);
}

// === the searches ===================================================================================

Tfbuscredencion::Tfbuscredencion(QWidget *parent) : Tfbuscredencion(redenciones::definicion(), parent) {}

Tfbuscredencion::Tfbuscredencion(const documentos::Definicion &definicion, QWidget *parent) : TBusquedaDocumento(definicion, parent)
{
    // The name comes from the definition, so the seller's search, which only passes another one,
    // is named correctly without code of its own.
    setObjectName(definicion.clase_busqueda);
    finishCreation();
}

// The newest first, by date then id, in both the reading at activation and a search.
QString Tfbuscredencion::orden_propio(bool reciente) const
{
    // ("%1" is the column searched, as the family compares it.)
    if (reciente)
        return QStringLiteral("e.") + def.cab.fecha + QStringLiteral(" desc, e.") + def.cab.id + QStringLiteral(" desc");
    // For a customer's redemption the reading at activation gives "e.PTRE_FECHA desc, e.PTRE_ID
    // desc". A search orders by its own column, whose place "%1" holds for the caller to fill, and
    // the id settles equal values.
    return QStringLiteral("%1 desc, e.") + def.cab.id + QStringLiteral(" desc");
}

Tfbuscredencionv::Tfbuscredencionv(QWidget *parent) : Tfbuscredencion(redenciones::definicion_vendedor(), parent) {}

// === the print ======================================================================================

Tfimpredencion::Tfimpredencion(QWidget *parent) : Tfimpredencion(false, parent) {}

// Prepares the print of the redemption whose id waits in fdmter: size and place of the dialog,
// layout, data and, last, the names a layout can use. The base gets the same document type for
// both kinds; the flag chooses the tables, the procedure and the window's name.
Tfimpredencion::Tfimpredencion(bool vendedor, QWidget *parent)
    : TImpresionDocumento(redenciones::kTipo, QStringLiteral("Imprimir Redención puntos"), parent)
{
    using Bloque = TImpresorFormato::Bloque;
    using Clase = TImpresorFormato::Clase;
    setObjectName(vendedor ? QStringLiteral("Tfimpredencionv") : QStringLiteral("Tfimpredencion"));
    ofrece_general = false;
    if (auto *general = findChild<QPushButton *>(QStringLiteral("BtGeneral"))) {
        if (auto *capa = qobject_cast<QVBoxLayout *>(layout()))
            capa->removeWidget(general);
        general->hide();
    }
    if (auto *b = findChild<QPushButton *>(QStringLiteral("BtImprimir")))
        b->setText(QStringLiteral("F2:Imprimir"));
    if (auto *b = findChild<QPushButton *>(QStringLiteral("BtSalir")))
        b->setText(QStringLiteral("Esc:Salir"));
    const QSize tamano(355, 176);
    setFixedSize(tamano);
    // Centres the dialog on the first visible main window. The corner is turned into screen
    // coordinates because the dialog is a window of its own. With no main window visible, its
    // position is left alone.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<QMainWindow *>(w); principal && principal->isVisible()) {
            const QRect cliente = principal->contentsRect();
            move(principal->mapToGlobal(cliente.topLeft()) + ui::centredPosition(cliente.size(), tamano));
            break;
        }

    // The customer's redemption leaves its id in the slot (its consultation may print again); the
    // seller's takes it.
    if (fdmter)
        id_redencion = vendedor ? tome_texto(fdmter->id_redencion) : fdmter->id_redencion.trimmed();
    bool ok = false;
    impresor->id_documento = id_redencion.toInt(&ok);
    if (!ok)
        impresor->id_documento = 0;
    impresor->imprime_filas = false;
    // A redemption has no lines, so the format is printed from its header alone.
    impresor->solo_encabezado = true;
    const QString tabla = vendedor ? QStringLiteral("PUNTOS_VEND_REDENCION") : QStringLiteral("PUNTOS_REDENCION");
    const QString id = vendedor ? QStringLiteral("PTVR_ID") : QStringLiteral("PTRE_ID");
    const QString anulado = vendedor ? QStringLiteral("PTVR_ANULADO") : QStringLiteral("PTRE_ANULADO");
    QString prefijo;
    try {
        // Names are fixed text here; the id is bound.
        impresor->anulado = fdm->Velquor.selectValue(QStringLiteral("select %1 from %2 where %3 = ?").arg(anulado, tabla, id),
                                                     {impresor->id_documento})
                                .toString()
                                .trimmed() == QLatin1String("S");
        // One layout of type 81 serves every redemption: the redemption's own prefix's when there is one,
        // else the first there is.
        if (!vendedor)
            prefijo = fdm->Velquor
                          .selectValue(QStringLiteral("select first 1 f.PREF_PRE from FORMATOS f join PUNTOS_REDENCION r "
                                                      "on r.PREF_PRE = f.PREF_PRE where f.TIDO_COD = ? and r.PTRE_ID = ?"),
                                       {redenciones::kTipo, impresor->id_documento})
                          .toString()
                          .trimmed();
        // Reached with no prefix by a seller's redemption, which has none, and by a customer's
        // whose prefix has no layout of its own. The order by PREF_PRE makes the choice the same
        // each time.
        if (prefijo.isEmpty())
            prefijo = fdm->Velquor
                          .selectValue(QStringLiteral("select first 1 PREF_PRE from FORMATOS where TIDO_COD = ? order by PREF_PRE"),
                                       {redenciones::kTipo})
                          .toString()
                          .trimmed();
    } catch (const std::exception &e) {
        // The error is reported and the dialog goes on with what was read; the layout's prefix may
        // then be empty.
        fdm->ENoManejada(e);
    }
    impresor->prefijo_formato = prefijo;
    // Comes before the number is asked for below, since columna reads from the row loaded here.
    impresor->cargue_documento(vendedor ? QStringLiteral("select * from IMPR_REDENCIONV(?)") : QStringLiteral("select * from IMPR_REDENCION(?)"),
                               {impresor->id_documento});
    const QString numero = impresor->columna(QStringLiteral("NUMERO")).toString().trimmed();
    impresor->titulo = QStringLiteral("Redencion No. ") + numero;
    impresor->titulo_archivo = QStringLiteral("Redencion No ");

    // Each pair joins the name a layout uses to the column the procedure returns. Both kinds offer
    // the same names, so one layout can print either.
    for (const auto &[clave, columna] : {std::pair{"NUMERO", "NUMERO"}, std::pair{"FECHA", "FECHA"}, std::pair{"TERC NIT", "NIT"},
                                          std::pair{"TERC NOMBRE", "NOMCLIENTE"}, std::pair{"TERC DIRECCION", "DIR"},
                                          std::pair{"TERC TELEFONO", "TEL"}, std::pair{"PREMIO CODIGO", "PREMIO"},
                                          std::pair{"PREMIO NOMBRE", "NOMPREMIO"}})
        impresor->agregue_columna(QString::fromLatin1(clave), Bloque::Pagina, Clase::Texto, QString::fromLatin1(columna));
    impresor->agregue_columna(QStringLiteral("FECHA LETRAS"), Bloque::Pagina, Clase::FechaLetras, QStringLiteral("FECHA"));
    impresor->agregue_columna(QStringLiteral("PUNTOS"), Bloque::Pagina, Clase::Numero, QStringLiteral("PUNTOS"));
    impresor->agregue_columna(QStringLiteral("PUNTOS ACUMULADOS"), Bloque::Pagina, Clase::Numero, QStringLiteral("PUNTOSACUM"));
    impresor->agregue_columna(QStringLiteral("PUNTOS POR VENCER"), Bloque::Pagina, Clase::Numero, QStringLiteral("PUNTOSVENC"));
    if (!vendedor) {
        // A copy of the pointer, so the function kept by the printer does not hold on to the
        // dialog.
        TImpresorFormato *imp = impresor;
        // Twice the points redeemed.
        impresor->agregue(QStringLiteral("PUNTOS DOBLES"), Bloque::Pagina, Clase::Numero, [imp]() -> QVariant {
            const QVariant p = imp->columna(QStringLiteral("PUNTOS"));
            // Without points the field stays blank instead of printing 0; 150 points print as 300.
            if (p.isNull() || !p.isValid())
                return {};
            return QVariant::fromValue(db::toDecimalOrZero(p).multiply(db::Decimal(2), db::Rounding::HalfEven));
        });
    }
    // Given as functions, so the user is asked for when the field is evaluated and not when the
    // dialog is built. Without fdm the text is empty.
    impresor->agregue(QStringLiteral("NOMBRE USUARIO"), Bloque::Pagina, Clase::Texto, [] { return QVariant(fdm ? fdm->nombre_usuario : QString()); });
    impresor->agregue(QStringLiteral("CODIGO USUARIO"), Bloque::Pagina, Clase::Texto, [] { return QVariant(fdm ? fdm->usuario_actual : QString()); });
    finishCreation();
}

bool Tfimpredencion::functionKey(int key)
{
    // F4 closes too.
    if (key == Qt::Key_F4) {
        leave();
        return true;
    }
    return TImpresionDocumento::functionKey(key);
}
