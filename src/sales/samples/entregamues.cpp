/*
 * Sets up the samples a seller receives as one kind of the shared document family: two definitions
 * of tables, columns, texts and posting calls, and on top of them the entry and consultation
 * screen, the search and the print. registre() has to run first, because the screens open each
 * other by class name and not by type. Which delivery is meant travels as text in
 * fdmfact->id_entrega_muestras, which the search fills before opening the customer screen and the
 * print takes when it is built. From the search, F7 opens a panel of balances, and a row of it
 * leads on to the customer's part, with the item and lot handed over in the same manner through
 * fdm and fdmArt.
 */
#include "sales/samples/entregamues.h"

#include "sales/samples/entregamcli.h"

#include "documents/definicion.h"
#include "items/dmart.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/panelflotante.h"
#include "sales/dmfact.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSizeGrip>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace muestras {

namespace {

// The sellers a delivery may name: those of the user's branch and of none (every one without a
// branch), active, by name.
const char kVendedores[] = "select VEND_COD, VEND_NOMBRE || ' ' || VEND_COD from VENDEDORES where VEND_ESTADO = 'A' "
                           "and (? = 0 or SUCU_ID = ? or SUCU_ID = 0) order by VEND_NOMBRE";

// Describes the seller's side to the shared code. Tables and columns are given as text, so the
// compiler notices nothing when one is renamed in the database: the names here, in
// configure_campos() and in the search have to change together.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = kTipo;
    d.clase_nuevo = QStringLiteral("Tfentregamues");
    d.clase_consulta = QStringLiteral("Tfconsentregam");
    d.clase_busqueda = QStringLiteral("Tfbuscentregam");
    d.clase_impresion = QStringLiteral("Tfimprentregam");
    d.tabla = QStringLiteral("ENTREGA_MUESTRAS");
    d.tabla_detalle = QStringLiteral("ENTREGA_MUESTRAS_DETALLE");
    d.conjunto = QStringLiteral("CEntrega");
    d.conjunto_detalle = QStringLiteral("CEntregadet");
    d.proveedor = QStringLiteral("TEntrega");
    d.proveedor_detalle = QStringLiteral("TEntregadet");
    d.proveedor_busqueda = QStringLiteral("QBuscentregam");
    d.cab.id = QStringLiteral("ENMU_ID");
    d.cab.numero = QStringLiteral("ENMU_NUMERO");
    d.cab.fecha = QStringLiteral("ENMU_FECHA");
    d.cab.usuario = QStringLiteral("ENMU_USUARIO");
    d.cab.anulado = QStringLiteral("ENMU_ANULADO");
    d.cab.transmitido = QStringLiteral("ENMU_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.observaciones = QStringLiteral("ENMU_OBS");
    d.cab.completo = QStringLiteral("NUMOK");
    d.det.item = QStringLiteral("ENMD_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("ENMD_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("ENMD_CANT");
    d.det.descripcion = QStringLiteral("ENMD_DESC");
    d.det.anulado = QStringLiteral("ENMD_ANULADO");
    d.det.transmitido = QStringLiteral("ENMD_TRANSMIT");
    d.det.factor = QStringLiteral("ENMD_FACTOR");
    d.det.lote = QStringLiteral("ENMD_LOTE");
    d.det.unidad = QStringLiteral("ENMD_UNIDAD");
    d.det.vence = QStringLiteral("LOTE_VENCE");
    // The first six are the columns configure_campos() leaves visible, in the same order. The
    // other seven, from ENMU_ID on, travel with the line unseen.
    d.columnas_detalle = {QStringLiteral("ENMD_CODBAR"), QStringLiteral("BODE_COD"),     QStringLiteral("ENMD_CANT"),
                          QStringLiteral("ENMD_UNIDAD"), QStringLiteral("ENMD_LOTE"),    QStringLiteral("LOTE_VENCE"),
                          QStringLiteral("ENMU_ID"),     QStringLiteral("ENMD_ITEM"),    QStringLiteral("ARTI_COD"),
                          QStringLiteral("ENMD_FACTOR"), QStringLiteral("ENMD_DESC"),    QStringLiteral("ENMD_ANULADO"),
                          QStringLiteral("ENMD_TRANSMIT")};
    d.columnas_borrador = {QStringLiteral("BODE_COD"), QStringLiteral("ENMU_FECHA"), QStringLiteral("VEND_COD"),
                           QStringLiteral("ENMU_OBS")};
    // One unfinished delivery of id 0, whoever left it; "Eliminarla" deletes its lines, then it.
    d.borrador_comun = true;
    d.cambie_id = "CAMBIE_ID_ENTREGA";
    d.contable = {kTipo, "CONTABIL_ENTREGAM", true, nullptr};
    d.interfaz = ModuloInterfaz::Ventas;
    // fdmfact is looked up when the posting runs and not when the definition is built, so the
    // definition can be made before that module exists. Without the module the result is 0, and
    // the same holds for the interface below.
    d.contabilice = [](int id, int interfaz, const QDate &) { return fdmfact ? fdmfact->contabilice_entregam(id, interfaz) : 0; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmfact ? fdmfact->abre_interfaz(kTipo, prefijo, elegir) : 0; };
    // Every active prefix of deliveries of the user's branch, whatever the user filter says.
    d.prefijos_por_usuario = false;
    d.modulo_configuracion = QStringLiteral("FACTURACION");
    // Printing from the consultation ends it.
    d.consulta_cierra_tras_imprimir = true;
    d.acceso.modulo = QStringLiteral("FACTURACION");
    d.acceso.nuevo = 51;
    d.acceso.anular = 52;
    // The reason of an annulment or deletion comes with its motive.
    d.motivos_anulacion = true;
    // The search: number, date or the seller's code; the seller's name listed.
    using Columna = documentos::ColumnaBusqueda;
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("ENMU_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("ENMU_FECHA")},
                           {QStringLiteral("Vended&or"), QStringLiteral("VEND_COD")}};
    d.opcion_busqueda_inicial = 2;
    Columna vendedor{QStringLiteral("VEND_NOMBRE"), QStringLiteral("Vendedor"), Columna::Clase::Texto, 60};
    // The alias e is not declared here: the search's own statement has to give it to
    // ENTREGA_MUESTRAS. As a scalar subselect, it leaves a delivery in the list with a null name
    // when its seller no longer exists, where an inner join would drop the row.
    vendedor.expresion = QStringLiteral("(select v.VEND_NOMBRE from VENDEDORES v where v.VEND_COD = e.VEND_COD)");
    d.columnas_busqueda = {vendedor, {QStringLiteral("VEND_COD"), QStringLiteral("Cód."), Columna::Clase::Numero, 0}};
    d.orden_busqueda = {QStringLiteral("PREF_PRE"), QStringLiteral("ENMU_NUMERO"), QStringLiteral("ENMU_FECHA"),
                        QStringLiteral("VEND_NOMBRE"), QStringLiteral("ENMU_ANULADO")};
    d.vocabulario.titulo = QStringLiteral("Entrega muestras al vendedor");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta entrega muestras al vendedor");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de entrega muestras");
    d.vocabulario.sin_lineas = QStringLiteral("Debe incluir al menos un item en la entrega.");
    d.vocabulario.borrador =
        QStringLiteral("Se encontró una entrega previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra la entrega solicitada");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular la Entrega ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente la entrega ");
    d.vocabulario.exportacion = QStringLiteral("Entradas");
    d.vocabulario.exportacion_consulta = QStringLiteral("Entradas");
    d.vocabulario.exportacion_busqueda = QStringLiteral("Entregas");
    d.vocabulario.documento_copia = QStringLiteral("Entrega No.");
    d.vocabulario.sustantivo = QStringLiteral("entrega");
    d.vocabulario.titulo_prefijo = QStringLiteral("Pref.");
    d.vocabulario.buscar_cualquier_posicion = QStringLiteral("Buscar e&n cualquier posición");
    // Gives the slot itself by reference, so the shared code can change it as well as read it. A
    // reference has no empty value to fall back on, so fdmfact must exist by the time this is
    // called.
    d.ranura = []() -> QString & { return fdmfact->id_entrega_muestras; };
    return d;
}

// The customer side (type 49): no screen of its own is a document of the family (Tfentregamcli adds
// a line to a stored delivery), but its postings are the kind's: a posting left pending is posted again
// at the next start through this definition.
documentos::Definicion defina_clientes()
{
    documentos::Definicion d;
    d.tipo = kTipoClientes;
    // There is no separate consultation for the customer side: it names the delivery's own, where
    // the header of the same ENMU_ID is shown.
    d.clase_consulta = QStringLiteral("Tfconsentregam");
    d.tabla = QStringLiteral("ENTREGA_MUESTRAS");
    // Header and id are those of the seller's delivery; what differs is the detail table, with its
    // own item column ENMC_ITEM, and the posting. An id alone therefore does not tell the two
    // kinds apart: the type must go with it.
    d.tabla_detalle = QStringLiteral("ENTREGA_MUESTRAS_CLIENTES");
    d.cab.id = QStringLiteral("ENMU_ID");
    d.cab.numero = QStringLiteral("ENMU_NUMERO");
    d.cab.fecha = QStringLiteral("ENMU_FECHA");
    d.cab.usuario = QStringLiteral("ENMU_USUARIO");
    d.cab.anulado = QStringLiteral("ENMU_ANULADO");
    d.det.item = QStringLiteral("ENMC_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.contable = {kTipoClientes, "CONTABIL_ENTREGAMC", true, nullptr};
    d.interfaz = ModuloInterfaz::Ventas;
    // The final c matters: contabilice_entregamc here and contabilice_entregam in defina() take
    // the same delivery id but belong to different kinds.
    d.contabilice = [](int id, int interfaz, const QDate &) { return fdmfact ? fdmfact->contabilice_entregamc(id, interfaz) : 0; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) {
        return fdmfact ? fdmfact->abre_interfaz(kTipoClientes, prefijo, elegir) : 0;
    };
    d.acceso.modulo = QStringLiteral("FACTURACION");
    // The same right as for a new delivery to a seller, so whoever may make one may also hand
    // samples on to a customer. No right to annul is set for this kind.
    d.acceso.nuevo = 51;
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta entrega muestras al vendedor");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra la entrega solicitada");
    d.ranura = []() -> QString & { return fdmfact->id_entrega_muestras; };
    return d;
}

}  // namespace

// The builder is passed as a function and not as a finished value, and what comes back is a
// reference to the registered definition. The screens, the search and registre() all come through
// here, so they work from the same one.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(kTipo, defina); }

// Ties the class names to their screens. They must match, letter by letter, those written in
// defina() and those passed to abra_pantalla(), since a screen is found by its text.
void registre()
{
    definicion();
    // Registered directly because definicion() covers kTipo alone, and no screen here would
    // otherwise bring the customer kind in.
    documentos::definicion_registrada(kTipoClientes, defina_clientes);
    registre_pantalla<Tfentregamues>("Tfentregamues");
    registre_pantalla<Tfconsentregam>("Tfconsentregam");
    registre_pantalla<Tfbuscentregam>("Tfbuscentregam");
    registre_pantalla<Tfentregamcli>("Tfentregamcli");
    // The print does not go through registre_pantalla like the four screens above: it is a dialog
    // and is built by DialogBase::create, so it gets a factory of its own.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprentregam"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprentregam>(parent);
    });
}

}  // namespace muestras

// === the delivery ================================================================================

Tfentregamues::Tfentregamues(QWidget *parent) : Tfentregamues(Modo::Nuevo, parent) {}

Tfentregamues::Tfentregamues(Modo modo, QWidget *parent) : TPantallaSalidaStock(muestras::definicion(), modo, parent)
{
    // The same class serves entry and consultation, and the object name follows the mode so that
    // it equals the class name in the definition. The seller's controls are made before
    // termine_creacion(), so the header is complete when the creation ends.
    setObjectName(modo == Modo::Nuevo ? QStringLiteral("Tfentregamues") : QStringLiteral("Tfconsentregam"));
    cree_controles_entrega();
    termine_creacion();
}

Tfentregamues::~Tfentregamues() = default;

void Tfentregamues::cree_controles_entrega()
{
    // Goes twice into kVendedores, once for each of its two placeholders. With branch 3 the list
    // has the active sellers of branches 3 and 0; with 0, or without fdm, the first test is true
    // for every row and all active sellers appear.
    const int agencia = fdm ? fdm->agencia_usuario : 0;
    ListaMaestra &vendedores = lista_maestra(QStringLiteral("CbVendedor"), QString::fromLatin1(muestras::kVendedores),
                                             QStringLiteral("VEND_COD"), QStringLiteral("Tfvendedores"), QStringLiteral("Vendedores"),
                                             {agencia, agencia});
    CbVendedor = vendedores.lista;
    CbVendedor->setMinimumWidth(220);
    BtVendedor = vendedores.boton;
    QGridLayout *g = rejilla_encabezado();
    g->addWidget(etiqueta(QStringLiteral("Vendedor:")), 1, 2);
    // The consultation ends here with the seller's row alone. BtConsultar is not created in that
    // mode, so code that touches it must ask consulta() first; tecla_propia() makes the same
    // distinction for F4.
    if (consulta()) {
        g->addWidget(vendedores.fila, 1, 3);
        return;
    }
    BtConsultar = imagen(QStringLiteral("BtConsultar"), QStringLiteral("F4: Consultar"));
    connect(BtConsultar, &QToolButton::clicked, this, [this] { abra(muestras::definicion().clase_busqueda); });
    g->addWidget(en_fila({vendedores.fila, BtConsultar}, 0), 1, 3);
}

void Tfentregamues::configure_campos()
{
    const std::pair<const char *, const char *> titulos[] = {{"ENMD_CODBAR", "Artículo"}, {"BODE_COD", "Bod."},
                                                             {"ENMD_CANT", "Cantidad"},   {"ENMD_UNIDAD", "Unidad"},
                                                             {"ENMD_LOTE", "Lote"},       {"LOTE_VENCE", "Vencimiento"}};
    db::ClientDataSet::ColumnBatch lote(CDetalle);
    // The six columns the clerk types; the rest (ids, factor, marks, description) stay out of sight.
    for (const QString &campo : CDetalle->fieldNames())
        CDetalle->setFieldVisible(campo, false);
    // Whatever is missing from this table stays hidden, so a column added to columnas_detalle does
    // not show until it is given a title here.
    for (const auto &[campo, titulo] : titulos) {
        CDetalle->setFieldVisible(QString::fromLatin1(campo), true);
        CDetalle->setDisplayName(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    }
}


QString Tfentregamues::texto_pie() const
{
    // Lines that give samples back count as items but lower the quantity: a line of 10 and another
    // of -2 make 2 items and a quantity of 8. The column is summed without passing the line's
    // factor.
    return QStringLiteral("Items: %1   Cantidad: %2").arg(CDetalle->recordCount()).arg(db::formatDisplay(suma(def.det.cantidad)));
}

bool Tfentregamues::tecla_propia(int key)
{
    // F4 is the deliveries' search in both modes.
    if (key == Qt::Key_F4 && !consulta()) {
        // Returning true marks the key as used, so the base does not act on it as well. In the
        // consultation F4 is not caught here and goes on to the base.
        abra(muestras::definicion().clase_busqueda);
        return true;
    }
    return TPantallaSalidaStock::tecla_propia(key);
}

void Tfentregamues::activacion_propia()
{
    // The base goes first, so a seller handed over is set on top of whatever it does on
    // activation. In the consultation the slot is not even read, and the stored delivery keeps its
    // seller.
    TPantallaSalidaStock::activacion_propia();
    // The seller the sellers master handed over becomes the delivery's.
    if (!consulta() && fdmter && !fdmter->vendedor_seleccionado.trimmed().isEmpty()) {
        const QString vendedor = tome_texto(fdmter->vendedor_seleccionado);
        // The slot holds text while the list is searched by number, so "12" is looked up as 12. A
        // seller the list leaves out, for being inactive or of another branch, gives -1 and the
        // current choice stays.
        const int i = CbVendedor->findData(vendedor.toInt());
        if (i >= 0)
            CbVendedor->setCurrentIndex(i);
    }
}

bool Tfentregamues::acepte_linea(db::ClientDataSet &ds)
{
    if (!TPantallaSalidaStock::acepte_linea(ds))
        return false;
    // A line delivers something (a negative quantity gives samples back).
    if (!ds.isNull(def.det.articulo) && db::toDecimalOrZero(ds.value(def.det.cantidad)).isZero()) {
        // A blank quantity reads as zero and is refused like a typed 0, while -3 passes. A line
        // that has no item yet is not held to this rule.
        ui::dialogs().information(QStringLiteral("No puede dejar la cantidad en cero."));
        return false;
    }
    // A line of a lot item must say when its lot expires.
    if (lotes_ && !texto(def.det.lote).isEmpty() && ds.isNull(def.det.vence)) {
        // A lot left blank is not questioned at this point, only a lot without a date. Lot "1" set
        // by codigo_digitado() gets through because it is given a date there.
        ui::dialogs().information(QStringLiteral("Debe indicar la fecha de vencimiento del lote."));
        return false;
    }
    return true;
}

// An item typed: the warehouse the company serves it from, when one can (BODEGA_FACTURACION, the line's
// own first); a lot item in a warehouse that keeps no lots leaves as lot "1", which never expires.
bool Tfentregamues::codigo_digitado(QString codigo)
{
    // The base has to resolve the code first: the item, the line's warehouse and the lot flag used
    // below are read from the state it leaves.
    if (!TPantallaSalidaStock::codigo_digitado(codigo))
        return false;
    const QString articulo = texto(def.det.articulo);
    try {
        // The line's present warehouse goes in as the last bound parameter, which lets the
        // procedure prefer it. One row is asked for, and if none comes back the warehouse stays as
        // it is.
        const QList<db::Row> filas = fdm->Velquor.select(QStringLiteral("select first 1 BODE_COD from BODEGA_FACTURACION(?, ?, ?, ?, 1)"),
                                                         {articulo, fecha_encabezado(), fdm->agencia_usuario, bodega_linea()});
        const QString bodega = filas.isEmpty() ? QString() : filas.first().text(0).trimmed();
        // Only one of the user's warehouses is proposed.
        if (!bodega.isEmpty() && bodega != bodega_linea() && CbBodega->findData(bodega) >= 0)
            bodega_linea_cambiada(bodega);
    } catch (const std::exception &e) {
        // A failed lookup is reported but does not refuse the item: the line keeps its warehouse
        // and the method still goes on to the lot and returns true.
        fdm->ENoManejada(e);
    }
    // bodega_linea() is asked again and not remembered from before, since the proposal above may
    // just have changed it and the lot rule depends on the final warehouse.
    if (lotes_ && !bodega_linea().isEmpty() && fdmArt && !fdmArt->bodega_lote(bodega_linea())) {
        ponga(def.det.lote, QStringLiteral("1"));
        // ponga_vence() gets the first chance to fill in the date of lot "1". Only if it leaves it
        // null does the far date 9999-12-31 go in; with no date at all, acepte_linea() would
        // refuse the line.
        ponga_vence();
        if (CDetalle->isNull(def.det.vence))
            ponga(def.det.vence, QDate(9999, 12, 31));
    }
    return true;
}

// === the search ==================================================================================

Tfbuscentregam::Tfbuscentregam(QWidget *parent) : TBusquedaDocumento(muestras::definicion(), parent)
{
    setObjectName(QStringLiteral("Tfbuscentregam"));
    BtSaldos = ui::keyButton(QStringLiteral("F7:Saldos"), this, "BtSaldos");
    // Inserting at count - 1 puts the button just before the last entry of the row: with five
    // entries it takes index 4 and the last one remains last.
    fila_teclas()->insertWidget(fila_teclas()->count() - 1, BtSaldos);
    connect(BtSaldos, &QPushButton::clicked, this, [this] { muestre_saldos(); });

    PnSaldos = new ui::PanelFlotante(QStringLiteral("Saldos muestras vendedor"), this);
    PnSaldos->setObjectName(QStringLiteral("PnSaldos"));
    CSaldos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CSaldos"), this);
    CSaldos->setObjectName(QStringLiteral("CSaldos"));
    CSaldos->setReadOnly(true);
    // muestre_saldos() sets :ID before each opening. The names selected here are used as text in
    // its titles, in the number formats below and in entregue_cliente(), which reads ARTIC and
    // LOTE.
    CSaldos->setCommandText(QStringLiteral("select ARTIC, DESCR, CANT, UNIDAD, LOTE, ENTREGA, SALDO from MUESTRAS_ENTREGADAS(:ID)"));
    GrSaldos = new ui::DataGrid(PnSaldos);
    GrSaldos->setObjectName(QStringLiteral("GrSaldos"));
    GrSaldos->setModel(CSaldos);
    GrSaldos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrSaldos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrSaldos->setEnterMovesToNextCell(false);
    GrSaldos->setExportName(QStringLiteral("Entregas"));
    GrSaldos->setSortsOnTitleClick(true);
    // Tab leaves the balances for their buttons ("Ent.Cliente", "Salir"): the rows are only read here.
    GrSaldos->setTabKeyNavigation(false);
    for (const char *c : {"CANT", "ENTREGA", "SALDO"})
        GrSaldos->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,##0.00"));
    auto *nav = new ui::DataNavigator(CSaldos, ui::DataNavigator::Moves, PnSaldos);
    BtEntCliente = new QPushButton(QStringLiteral("Ent.Cliente"), PnSaldos);
    BtEntCliente->setObjectName(QStringLiteral("BtEntCliente"));
    // In a QDialog an auto-default button can be pressed by Enter, so both buttons of the panel
    // turn it off to keep Enter on the balances from opening the customer screen or closing the
    // panel.
    BtEntCliente->setAutoDefault(false);
    BtSalirSaldos = new QPushButton(QStringLiteral("Salir"), PnSaldos);
    BtSalirSaldos->setObjectName(QStringLiteral("BtSalirSaldos"));
    BtSalirSaldos->setAutoDefault(false);
    PnSaldos->capa()->addWidget(GrSaldos, 1);
    auto *b = new QHBoxLayout;
    b->addWidget(nav);
    b->addStretch(1);
    b->addWidget(BtEntCliente);
    b->addWidget(BtSalirSaldos);
    b->addWidget(new QSizeGrip(PnSaldos), 0, Qt::AlignBottom | Qt::AlignRight);
    PnSaldos->capa()->addLayout(b);
    RegistroPantallas::instancia().enlace(BtEntCliente, QStringLiteral("Tfentregamcli"));
    connect(BtEntCliente, &QPushButton::clicked, this, [this] { entregue_cliente(); });
    // Does the same three steps as leave() does while the panel is open, so a change to one
    // belongs in the other. Closing the dataset also stops the refresh on activation, which asks
    // for an active one.
    connect(BtSalirSaldos, &QPushButton::clicked, this, [this] {
        PnSaldos->hide();
        CSaldos->close();
        GrDocumentos->setFocus();
    });
    connect(GrSaldos, &QAbstractItemView::doubleClicked, this, [this] { consulte(); });
    // Back from the customer side, the balances shown are read again.
    siga_activacion(this, [this] {
        if (PnSaldos->isVisible() && CSaldos->isActive())
            CSaldos->refresh();
    });
    finishCreation();
}

void Tfbuscentregam::muestre_saldos()
{
    const qint64 id = id_actual();
    if (id <= 0)
        return;
    // The panel may still be open on another delivery. Closing first makes open() run the
    // procedure again with the new id; if it fails, the method returns before the panel is placed.
    CSaldos->close();
    CSaldos->setParam(QStringLiteral("ID"), id);
    if (!CSaldos->open())
        return;
    const std::pair<const char *, const char *> titulos[] = {{"ARTIC", "Artículo"}, {"DESCR", "Descripción"}, {"CANT", "Cant."},
                                                             {"UNIDAD", "Unidad"},  {"LOTE", "Lote"},          {"ENTREGA", "Entregado"},
                                                             {"SALDO", "Saldo"}};
    {
        // The braces end the column batch here, so the new titles are in force by the time
        // fitColumns() works out the widths.
        db::ClientDataSet::ColumnBatch lote(CSaldos);
        for (const auto &[campo, titulo] : titulos)
            CSaldos->setDisplayName(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    }
    PnSaldos->titulo()->setText(QStringLiteral("Saldo muestras vendedor ") + valor_fila(QStringLiteral("VEND_NOMBRE")).toString().trimmed() +
                                QStringLiteral(" ") + valor_fila(QStringLiteral("ENMU_FECHA")).toDate().toString(QStringLiteral("yyyy/MM/dd")));
    PnSaldos->coloque(GrDocumentos, QSize(900, 320));
    GrSaldos->fitColumns();
    GrSaldos->setFocus();
}

void Tfbuscentregam::entregue_cliente()
{
    if (!CSaldos->isActive() || CSaldos->isEmpty() || !fdmfact)
        return;
    // The slots are filled before the screen is opened, because it looks there for its delivery,
    // item and lot and gets no arguments.
    fdmfact->id_entrega_muestras = QString::number(id_actual());
    fdm->articulo_buscado = CSaldos->text(QStringLiteral("ARTIC")).trimmed();
    // An empty lot is written too: it replaces whatever an earlier query left, so the lot of
    // another item cannot be carried over, and the customer screen sees that none was chosen.
    if (fdmArt)
        fdmArt->lote_consulta = CSaldos->text(QStringLiteral("LOTE")).trimmed();
    ::abra_pantalla(QStringLiteral("Tfentregamcli"));
}

bool Tfbuscentregam::functionKey(int key)
{
    // With the reason panel up, F7 is left to the base, so the balances do not open over an
    // unfinished annulment or deletion. Otherwise the key counts as used even when there is no
    // delivery to show.
    if (key == Qt::Key_F7 && !panel_razon_visible()) {
        muestre_saldos();
        return true;
    }
    return TBusquedaDocumento::functionKey(key);
}

void Tfbuscentregam::leave()
{
    // Leaving goes in two steps: the first time it closes the balances and returns to the list,
    // the next time it leaves the search. An open reason panel comes before both and is handled by
    // the base.
    if (!panel_razon_visible() && PnSaldos->isVisible()) {
        PnSaldos->hide();
        CSaldos->close();
        GrDocumentos->setFocus();
        return;
    }
    TBusquedaDocumento::leave();
}

// === the print ===================================================================================

namespace imprentregam_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using Columna = TImpresionInventario::Columna;

// Each row joins a name for the print format to the field its value comes from. Pagina entries
// hold for the whole document and Fila entries for each line, so "TOTAL DOCUMENTO" and "TOTAL", or
// "BODEGA" and "BODEGA ITEM", are different values. The space that ends "ITEM " is part of that
// name.
const Columna kColumnas[] = {
    // Header and totals.
    {"VENDEDOR", Bloque::Pagina, Clase::Texto, "VEND"},
    {"NOMBRE VENDEDOR", Bloque::Pagina, Clase::Texto, "NOMVEND"},
    {"BODEGA", Bloque::Pagina, Clase::Texto, "NOMBODEGA"},
    {"COD BODEGA", Bloque::Pagina, Clase::Texto, "CODBODEGA"},
    {"TOTAL DOCUMENTO", Bloque::Pagina, Clase::Numero, "TOTAL"},
    {"VOLUMEN TOTAL", Bloque::Pagina, Clase::Numero, "VOLUMTOT"},
    {"PESO TOTAL", Bloque::Pagina, Clase::Numero, "PESOTOT"},
    {"OBSERVACIONES", Bloque::Pagina, Clase::Nota, "OBS"},
    // The lines.
    {"ITEM ", Bloque::Fila, Clase::Texto, "ITEM"},
    {"ARTICULO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"COD_ARTICULO", Bloque::Fila, Clase::Texto, "CODBAR"},
    {"DESCRIPCION", Bloque::Fila, Clase::Texto, "ARTIDES"},
    {"CANTIDAD", Bloque::Fila, Clase::Numero, "CANT"},
    {"UNIDAD", Bloque::Fila, Clase::Texto, "UNIDAD"},
    {"COSTO", Bloque::Fila, Clase::Moneda, "COSTO"},
    {"BODEGA ITEM", Bloque::Fila, Clase::Texto, "BODITEM"},
    {"STAND ITEM", Bloque::Fila, Clase::Texto, "STAND"},
    {"PRECIO", Bloque::Fila, Clase::Moneda, "PRECIO"},
    {"TOTAL", Bloque::Fila, Clase::Moneda, "TOTALITEM"},
    {"LOTE", Bloque::Fila, Clase::Texto, "LOTE"},
    {"VOLUMEN UNIT", Bloque::Fila, Clase::Numero, "VOLUMUNIT"},
    {"PESO UNIT", Bloque::Fila, Clase::Numero, "PESOUNIT"},
};

}  // namespace imprentregam_cpp

Tfimprentregam::Tfimprentregam(QWidget *parent)
    : TImpresionInventario(muestras::kTipo, QStringLiteral("Imprimir entrega"),
                           QStringLiteral("Prepare la impresora y presione Imprimir para generar la entrega"), parent)
{
    setObjectName(QStringLiteral("Tfimprentregam"));
    // A named variable, so that both arms of the conditional are lvalues and tome_id() gets the
    // slot itself and not a copy. Without fdmfact it works on this empty text.
    QString ninguno;
    tome_id(fdmfact ? fdmfact->id_entrega_muestras : ninguno);
    // The document is read before the titles are put together, since numero_impreso() below gives
    // the number of the document just read.
    lea_documento(QStringLiteral("IMPR_ENTREGAM"), QStringLiteral("ENTREGA_MUESTRAS"), QStringLiteral("ENMU_ID"),
                  QStringLiteral("ENMU_ANULADO"), true);
    const QString numero = numero_impreso();
    impresor->titulo = QStringLiteral("Entrega de muestras No. ") + numero;
    impresor->titulo_dibujo = QStringLiteral("Entrega  No. ") + numero;
    impresor->titulo_archivo = QStringLiteral("Entrega ");
    impresor->impresora_instalada = true;
    impresor->filas_sin_totales = true;
    impresor->imprime_postings = true;
    // Both options are switched off before the vocabulary is added. The names in kColumnas include
    // a document total but none for tax.
    opciones_vocabulario.iva_total = false;
    opciones_vocabulario.total_mas_iva = false;
    agregue_vocabulario(imprentregam_cpp::kColumnas);
    finishCreation();
}
