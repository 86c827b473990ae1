/*
 * Defines document type 19, the production order, for the shared document screens, and implements
 * the screen that enters a new order and the one that consults and changes a stored order. The
 * definition names tables, columns, search and texts; the screens inherit saving and line handling
 * and add product, customer, machine, weight and set-up rows. Taking a product, or changing its
 * quantity or unit, recalculates the weight and can rebuild the material lines from the product's
 * bill. On a save, pending edits are closed first, then lines, header, stock and date lock are
 * checked, and the set-up rows are written in the order's own transaction. One company setting,
 * copied into each new order, decides whether its materials leave stock when it is opened.
 */
#include "production/produccion.h"

#include "assembly/ensamble.h"
#include "documents/cargalineas.h"
#include "documents/filasdocumento.h"
#include "items/dmart.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/doubleclick.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>
#include <optional>

namespace produccion {

namespace {

// The property is looked up by this exact text, so a change of wording here makes
// descarga_al_abrir() ask for another setting.
const QString kDescarga = QStringLiteral("DESCARGAR MATERIA PRIMA AL ABRIR LA ORDEN DE PRODUCCION");

// Starts from the definition the assembly family derives from the names in n, then replaces what
// differs for an order. The replacements have to follow ensamblajes::definicion(n), which returns
// a whole new definition.
documentos::Definicion defina()
{
    ensamblajes::Nombres n;
    // The same 19 is used when the definition is registered, in the inventory lock check below and
    // in the voucher query of documento_regrabado(); the four have to agree.
    n.tipo = 19;
    n.sustantivo = "orden";
    n.cab = "PROR";
    n.lin = "PODE";
    n.item = "PODE_ITEM";
    n.tabla = "PRODUCCION_ORDEN";
    n.conjunto = "CProduccion";
    n.proveedor = "TProduccion";
    n.proveedor_detalle = "TProddetalle";
    n.proveedor_busqueda = "QBuscproduc";
    n.clase_nuevo = "Tfproduccion";
    n.clase_consulta = "Tfedtproduccion";
    n.clase_busqueda = "Tfbuscordenpro";
    n.clase_impresion = "Tfimprproduccion";
    n.cambie_id = "CAMBIE_ID_ORDENPROD";
    n.contabil = "CONTABIL_PRODUCCION";
    n.contabil_niif = "CONTABIL_PRODUCCION_NIIF";
    n.no_encontrado = "No se encontró la orden de producción registrada.";
    n.exportacion = "OrdenProd";
    n.exportacion_consulta = "OrdenProd";
    n.exportacion_busqueda = "BuscProduccion";
    documentos::Definicion d = ensamblajes::definicion(n);
    d.conjunto_detalle = QStringLiteral("CProddetalle");
    // The order's own names where the family's differ: the materials' warehouse, the lines' warehouse, no
    // concept, no consumption tax.
    d.cab.bodega = QStringLiteral("PROR_BODEGA");
    d.cab.concepto.clear();
    d.cab.completo = QStringLiteral("PROR_NUMOK");
    d.det.bodega = QStringLiteral("PODE_BODEGA");
    d.det.consumo.clear();
    d.columnas_detalle = {QStringLiteral("PODE_CODBAR"), QStringLiteral("PODE_BODEGA"),  QStringLiteral("PODE_CANT"),
                          QStringLiteral("PODE_UNIDAD"), QStringLiteral("PODE_LOTE"),    QStringLiteral("PODE_COSTO"),
                          QStringLiteral("PODE_TOTAL"),  QStringLiteral("PODE_PESO"),    QStringLiteral("PROR_ID"),
                          QStringLiteral("PODE_ITEM"),   QStringLiteral("ARTI_COD"),     QStringLiteral("PODE_FACTOR"),
                          QStringLiteral("PODE_IVAPORC"), QStringLiteral("PODE_IVAMONTO"), QStringLiteral("PODE_DESC"),
                          QStringLiteral("PODE_OBS"),    QStringLiteral("PODE_ANULADO"), QStringLiteral("PODE_TRANSMIT")};
    d.montos_dos_decimales = {QStringLiteral("PODE_COSTO"), QStringLiteral("PODE_IVAPORC"), QStringLiteral("PODE_IVAMONTO"),
                              QStringLiteral("PODE_TOTAL")};
    d.columnas_borrador = {QStringLiteral("PROR_BODEGA"),  QStringLiteral("PROR_FECHA"),     QStringLiteral("PROR_PRODUCTO"),
                           QStringLiteral("ARTI_COD"),     QStringLiteral("PROR_DESC"),      QStringLiteral("PROR_CANT"),
                           QStringLiteral("PROR_UNIDAD"),  QStringLiteral("PROR_FACTOR"),    QStringLiteral("PROR_LOTE"),
                           QStringLiteral("PROR_LOTEVENCE"), QStringLiteral("PROR_NIT"),     QStringLiteral("PROR_NOMCLIENTE"),
                           QStringLiteral("PROR_MAQUINA"), QStringLiteral("PROR_PESO"),      QStringLiteral("PROR_PRIORIDAD"),
                           QStringLiteral("PROR_FECHAENT")};
    // The search lists the orders of the user's branch through BUSQUEDA_PRODUCCION (with what was
    // produced and what is still to be delivered of each); the product is searched first.
    d.proveedor_busqueda = QStringLiteral("QBuscproduc");
    d.procedimiento_busqueda = QStringLiteral("BUSQUEDA_PRODUCCION");
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("PROR_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("PROR_FECHA")},
                           {QStringLiteral("&Producto"), QStringLiteral("PROR_DESC")},
                           {QStringLiteral("&Cliente"), QStringLiteral("PROR_NOMCLIENTE")}};
    // Counted from zero over the options above: 0 is the number, 1 the date, 2 the product.
    // Reordering the options means changing this index too.
    d.opcion_busqueda_inicial = 2;
    // "&Número", "&Cliente" and "&Producto" take Alt+N, Alt+C and Alt+P: the box takes Alt+Q, so that
    // every access key of the screen reaches one control.
    d.vocabulario.buscar_cualquier_posicion = QStringLiteral("Buscar en cual&quier posición");
    {
        using C = documentos::ColumnaBusqueda::Clase;
        const QString formato = QStringLiteral("#,###.00");
        d.columnas_busqueda = {{QStringLiteral("PROR_DESC"), QStringLiteral("Producto"), C::Texto, 60},
                               {QStringLiteral("PROR_NOMCLIENTE"), QStringLiteral("Cliente"), C::Texto, 60},
                               {QStringLiteral("PROR_CANT"), QStringLiteral("Cant.Inicial"), C::Decimal, 0, QStringLiteral("S"), {}, formato},
                               {QStringLiteral("PROR_ENTRADAS"), QStringLiteral("Entradas"), C::Decimal, 0, QStringLiteral("S"), {}, formato},
                               {QStringLiteral("PROR_PENDIENTES"), QStringLiteral("Items pend."), C::Numero},
                               {QStringLiteral("PROR_SITUACION"), QStringLiteral("Estado"), C::Texto, 1},
                               {QStringLiteral("PROR_ESTADO"), QStringLiteral("Estado"), C::Texto, 1}};
    }
    // The materials' warehouse and the state as stored (what the order's actions test) travel with every
    // row but are not shown: "Estado" shows the state, or "Anulada" for an annulled order.
    d.orden_busqueda = {QStringLiteral("PREF_PRE"),        QStringLiteral("PROR_NUMERO"),   QStringLiteral("PROR_FECHA"),
                        QStringLiteral("PROR_DESC"),       QStringLiteral("PROR_NOMCLIENTE"), QStringLiteral("PROR_CANT"),
                        QStringLiteral("PROR_ENTRADAS"),   QStringLiteral("PROR_PENDIENTES"), QStringLiteral("PROR_SITUACION"),
                        QStringLiteral("PROR_ANULADO")};
    d.acceso.modulo = QStringLiteral("PRODUCCION");
    d.acceso.nuevo = 0;
    d.acceso.consultar = 0;
    d.acceso.anular = 32;
    d.vocabulario.titulo = QStringLiteral("Ordenes de producción");
    d.vocabulario.titulo_consulta = QStringLiteral("Ordenes de producción");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de ordenes de producción");
    d.vocabulario.borrador =
        QStringLiteral("Se encontró una orden previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular la orden ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente la orden ");
    d.vocabulario.titulo_anulado = QStringLiteral("Anul.");
    d.vocabulario.no_confirmable = QStringLiteral("La orden de producción fue anulada por otro usuario: no se grabaron los cambios.");
    // The consultation is the one screen that changes an order after its first save.
    d.consulta_editable = true;
    // Every active prefix of the order's type of the user's branch, whatever the user filter says.
    d.prefijos_por_usuario = false;
    d.vocabulario.etiqueta_descripcion = QStringLiteral("Componente:");
    d.vocabulario.sustantivo = QStringLiteral("orden de producción");
    d.vocabulario.etiqueta_bodega = QStringLiteral("Bod.Material:");
    // Hands out a reference to the string in fdmInv itself, so fdmInv has to exist when this is
    // called. documentos_orden() writes to the same string before it opens its screen.
    d.ranura = []() -> QString & { return fdmInv->id_orden_produccion; };
    // An order that takes its materials out of stock checks the branch's inventory lock as every stock
    // document does; one that does not moves nothing and is dated freely.
    d.valide_fecha_bloqueo = [](QDate &fecha, const QString &prefijo) {
        // The setting is read again at each check and not captured when the definition is built,
        // so a change of configuration counts from the next date checked.
        if (!descarga_al_abrir())
            return true;
        return fdmInv->valide_fecha_inv(fecha, 19, prefijo);
    };
    return d;
}

}  // namespace

// Ties type 19 to its builder. definicion() passes the same pair to the same function, so both
// ways of reaching the definition must keep the same number and builder.
void registre_documento_produccion() { documentos::definicion_registrada(19, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(19, defina); }

// True only for the exact value "SI": another value, an empty one or a missing fdm means that the
// materials stay in stock.
bool descarga_al_abrir()
{
    return fdm && fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("ENSAMBLES"), kDescarga) == QLatin1String("SI");
}

// Multiplies the three raw values before dividing, so that there is a single division. Each raw
// value carries one factor kUno, the product carries three, and dividing by kUno twice leaves the
// one a Decimal needs. With 0.5 per unit, quantity 10 and factor 12, the raw product is 60 times
// kUno cubed and the result is 60. The first operand is widened to 128 bits so that the
// multiplications are not done in 64.
db::Decimal cantidad_material(const db::Decimal &por_unidad, const db::Decimal &cantidad, const db::Decimal &factor)
{
    return ensamblajes::cociente(__int128(por_unidad.raw()) * cantidad.raw() * factor.raw(), ensamblajes::kUno * ensamblajes::kUno);
}

}  // namespace produccion

// === the screen ==================================================================================

namespace {

// Needs a live fdm, unlike descarga_al_abrir(), which tests it first. Anything but the exact value
// "SI" counts as no.
bool prod_es_si(const QString &categoria, const QString &propiedad)
{
    return fdm->configuracion(QStringLiteral("INVENTARIO"), categoria, propiedad) == QLatin1String("SI");
}

// A box left blank is stored as null and not as an empty string; other text loses its outer
// spaces.
QVariant prod_texto_o_nulo(const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

// Null and unreadable dates give an empty text. The format is the one the date boxes show as their
// placeholder.
QString prod_fecha_texto(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

}  // namespace

Tfproduccion::Tfproduccion(QWidget *parent) : Tfproduccion(Modo::Nuevo, parent) {}

// The controls have to exist before termine_creacion() finishes the screen. While this body runs,
// virtual calls reach Tfproduccion's versions and not those of Tfedtproduccion, which is why the
// consultation's constructor calls muestre_edicion() itself at its end.
Tfproduccion::Tfproduccion(Modo modo, QWidget *parent) : TPantallaEnsamblaje(produccion::definicion(), modo, parent)
{
    cree_controles();
    termine_creacion();
}

Tfproduccion::~Tfproduccion() = default;

// Builds the header and wires its boxes. cree_producto() and cree_cantidad() go first because
// EdCantidad and CbUnidad are used further down, in the tab order and the connections, without
// being created here. The consultation gets the same controls, locked at the end.
void Tfproduccion::cree_controles()
{
    cree_producto();
    cree_cantidad();
    EdNit = caja(QStringLiteral("EdNit"), 20);
    EdNit->setMaximumWidth(130);
    EdNomCliente = caja(QStringLiteral("EdNomCliente"), 60);
    BtClientes = imagen(QStringLiteral("BtClientes"), QStringLiteral("Clientes"));
    EdLote = caja(QStringLiteral("EdLote"), 15);
    EdLote->setMaximumWidth(110);
    EdVence = caja(QStringLiteral("EdVence"), 10);
    EdVence->setMaximumWidth(90);
    EdVence->setPlaceholderText(QStringLiteral("aaaa/mm/dd"));
    EdPeso = caja(QStringLiteral("EdPeso"), 0, true);
    EdPeso->setMaximumWidth(110);
    EdPeso->setAlignment(Qt::AlignRight);
    CbMaquina = new QComboBox(this);
    CbMaquina->setObjectName(QStringLiteral("CbMaquina"));
    CbMaquina->setMinimumWidth(160);
    BtMaquinas = imagen(QStringLiteral("BtMaquinas"), QStringLiteral("Máquinas"));
    CbPrioridad = new QComboBox(this);
    CbPrioridad->setObjectName(QStringLiteral("CbPrioridad"));
    // The stored priority is the item's data (1 or 2) and not its position (0 or 1), so reading
    // and writing go through findData() and currentData().
    CbPrioridad->addItem(QStringLiteral("Normal"), 1);
    CbPrioridad->addItem(QStringLiteral("Alta"), 2);
    EdInicia = caja(QStringLiteral("EdInicia"), 10);
    EdInicia->setMaximumWidth(90);
    EdInicia->setPlaceholderText(QStringLiteral("aaaa/mm/dd"));

    ponga_producto({EdLote, etiqueta(QStringLiteral("F. vence:")), EdVence});
    QGridLayout *g = rejilla_encabezado();
    g->addWidget(etiqueta(QStringLiteral("Peso total:")), 2, 2);
    g->addWidget(EdPeso, 2, 3);
    g->addWidget(etiqueta(QStringLiteral("Cliente:")), 0, 4);
    g->addWidget(en_fila({EdNit, EdNomCliente, BtClientes}, 1), 0, 5);
    g->addWidget(etiqueta(QStringLiteral("Máquina:")), 1, 4);
    g->addWidget(en_fila({CbMaquina, BtMaquinas}), 1, 5);
    QLabel *prioridad = etiqueta(QStringLiteral("Prioridad:"));
    g->addWidget(prioridad, 2, 4);
    g->addWidget(en_fila({CbPrioridad, etiqueta(QStringLiteral("Inicia:")), EdInicia}), 2, 5);

    // Each call puts its second control right after its first, so the chain is built link by link
    // from warehouse to start date; swapping two calls would break the sequence.
    QWidget::setTabOrder(CbBodega, EdCantidad);
    QWidget::setTabOrder(EdCantidad, CbUnidad);
    QWidget::setTabOrder(CbUnidad, EdLote);
    QWidget::setTabOrder(EdLote, EdVence);
    QWidget::setTabOrder(EdVence, EdNit);
    QWidget::setTabOrder(EdNit, EdNomCliente);
    QWidget::setTabOrder(EdNomCliente, CbMaquina);
    QWidget::setTabOrder(CbMaquina, CbPrioridad);
    QWidget::setTabOrder(CbPrioridad, EdInicia);

    // Comes after the header because the set-up group is inserted into the main layout that
    // already holds the rest.
    cree_montaje();

    connect(EdNit, &QLineEdit::editingFinished, this, [this] {
        // editingFinished comes with Enter and again when the box loses the focus. The modified
        // flag lets a typed value through once, and text set by code does not raise it.
        // cargando_producto_ covers the time when the record is being shown.
        if (cargando_producto_ || !EdNit->isModified())
            return;
        // Lowered before the handler runs: nit_cambiado() may open another screen, and the loss of
        // focus would otherwise start the same work again.
        EdNit->setModified(false);
        nit_cambiado();
    });
    ui::onDoubleClick(EdNit, [this] { abra_clientes(); });
    connect(BtClientes, &QToolButton::clicked, this, [this] { abra_clientes(); });
    connect(BtMaquinas, &QToolButton::clicked, this, [this] { abra(QStringLiteral("Tfmaquinas")); });
    connect(EdCantidad, &QLineEdit::editingFinished, this, [this] {
        // Same guard as the customer's number. cierre_linea() repeats this step for a quantity
        // that is still being typed when the save begins.
        if (cargando_producto_ || !EdCantidad->isModified())
            return;
        EdCantidad->setModified(false);
        cantidad_cambiada_encabezado();
    });
    // activated is sent for the user's choice only, not for an index set by code, so refilling the
    // units does not rebuild the lines.
    connect(CbUnidad, &QComboBox::activated, this, [this] {
        if (!cargando_producto_)
            unidad_cambiada_encabezado();
    });
    // No test of the modified flag here: vence_dejado() decides by itself whether the expiry has
    // to be asked for, also when nothing was typed.
    connect(EdVence, &QLineEdit::editingFinished, this, [this] { vence_dejado(); });
    for (QLineEdit *e : {EdCantidad, EdPeso})
        ui::onDoubleClick(e, [this] { existencias_producto(); });

    if (consulta()) {
        // A stored order keeps its priority and start date; what else may change is the consultation's
        // (Tfedtproduccion::muestre_edicion), read only until then.
        prioridad->hide();
        CbPrioridad->hide();
        // muestre_edicion() unlocks the other boxes but leaves this one alone.
        // escriba_encabezado_propio() still writes the date back from its text, and skips the
        // priority for a stored order.
        EdInicia->setReadOnly(true);
        for (QLineEdit *e : {EdNit, EdNomCliente, EdCantidad, EdLote, EdVence})
            e->setReadOnly(true);
        for (QComboBox *c : {CbUnidad, CbMaquina})
            c->setEnabled(false);
        for (QToolButton *b : {BtClientes, BtMaquinas})
            b->hide();
    }
}

// Creates the set-up dataset, its grid and the two buttons that show and hide them. Nothing is
// read here: abra_montaje() opens the dataset once the order is known. The dataset is also the
// grid's model, and as a child of the screen it is destroyed with it.
void Tfproduccion::cree_montaje()
{
    CMontaje = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CProdmontaje"), this);
    CMontaje->setCommandText(QStringLiteral("select PROR_ID, PRMO_ITEM, PRMO_PROCESO, PRMO_MINUTOS, PRMO_MINUTOSR, PRMO_ANULADO, "
                                            "PRMO_TRANSMIT from PRODUCCION_MONTAJE where PROR_ID = :ID order by PRMO_ITEM"));
    CMontaje->setProviderName(QStringLiteral("TProdmontaje"));
    GbMontaje = new QGroupBox(QStringLiteral("Montaje"), this);
    GbMontaje->setObjectName(QStringLiteral("GbMontaje"));
    auto *l = new QVBoxLayout(GbMontaje);
    l->setContentsMargins(4, 2, 4, 2);
    DgMontaje = new ui::DataGrid(GbMontaje);
    DgMontaje->setObjectName(QStringLiteral("DgMontaje"));
    DgMontaje->setMinimumHeight(90);
    l->addWidget(DgMontaje);
    NvMontaje = new ui::DataNavigator(CMontaje,
                                      ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete |
                                          ui::DataNavigator::Cancel,
                                      GbMontaje);
    NvMontaje->setObjectName(QStringLiteral("NvMontaje"));
    l->addWidget(NvMontaje);
    // Goes in before the last item of the layout, which stays last. With an empty layout the index
    // would be -1, which Qt takes as "append".
    capa_principal()->insertWidget(capa_principal()->count() - 1, GbMontaje);
    GbMontaje->hide();

    // The buttons work by click only: F5 is not this screen's key.
    BtMontaje = new QPushButton(QStringLiteral("F5:Montaje"), this);
    BtMontaje->setObjectName(QStringLiteral("BtMontaje"));
    // Without a focus policy the button stays out of the tab order, and a click on it does not by
    // itself take the focus from the box in use.
    BtMontaje->setFocusPolicy(Qt::NoFocus);
    BtContinuar = new QPushButton(QStringLiteral("F5:Continuar"), this);
    BtContinuar->setObjectName(QStringLiteral("BtContinuar"));
    BtContinuar->setFocusPolicy(Qt::NoFocus);
    BtContinuar->hide();
    fila_botones()->insertWidget(fila_botones()->count() - 1, BtMontaje);
    fila_botones()->insertWidget(fila_botones()->count() - 1, BtContinuar);
    connect(BtMontaje, &QPushButton::clicked, this, [this] { muestre_montaje(true); });
    connect(BtContinuar, &QPushButton::clicked, this, [this] { muestre_montaje(false); });

    // New rows: the next number, the order's id at the write, "N" flags.
    CMontaje->onNewRecord = [this](db::ClientDataSet &ds) {
        // A provisional zero: the order may have no id yet, and verifique_en_escritura() supplies
        // the real one when the rows are written.
        ds.setValue(QStringLiteral("PROR_ID"), 0);
        ds.setValue(QStringLiteral("PRMO_ITEM"), ++contador_montaje_);
        ds.setValue(QStringLiteral("PRMO_MINUTOS"), 0);
        ds.setValue(QStringLiteral("PRMO_MINUTOSR"), 0);
        ds.setValue(QStringLiteral("PRMO_ANULADO"), QStringLiteral("N"));
        ds.setValue(QStringLiteral("PRMO_TRANSMIT"), QStringLiteral("N"));
    };
}

// Loads the set-up rows of one order; a new order passes -1. The dataset is closed before the
// parameter changes, and titles and visibility are set after each opening. Rows not yet written
// are lost by reopening, so muestre_encabezado_propio() calls this only when the order is a
// different one.
void Tfproduccion::abra_montaje(qint64 id)
{
    CMontaje->close();
    CMontaje->setParam(QStringLiteral("ID"), id);
    if (!CMontaje->open())
        return;
    DgMontaje->setModel(CMontaje);
    CMontaje->setDisplayName(QStringLiteral("PRMO_PROCESO"), QStringLiteral("Proceso"));
    CMontaje->setDisplayName(QStringLiteral("PRMO_MINUTOS"), QStringLiteral("Minutos"));
    CMontaje->setDisplayName(QStringLiteral("PRMO_MINUTOSR"), QStringLiteral("Reales"));
    for (const char *oculto : {"PROR_ID", "PRMO_ITEM", "PRMO_ANULADO", "PRMO_TRANSMIT"})
        CMontaje->setFieldVisible(QString::fromLatin1(oculto), false);
    // The real minutes are the consultation's.
    CMontaje->setFieldVisible(QStringLiteral("PRMO_MINUTOSR"), consulta());
    // Numbering goes on from the highest stored number, not from the row count: with rows 1, 2 and
    // 5 the next row is 6, where the count would give 4 and later collide with 5.
    contador_montaje_ = 0;
    for (int i = 0; i < CMontaje->recordCount(); ++i)
        contador_montaje_ = qMax(contador_montaje_, CMontaje->rowValues(i).value(CMontaje->fieldIndex(QStringLiteral("PRMO_ITEM"))).toInt());
    // A new order accepts changes at once, a stored one only while it is held in edit.
    // muestre_edicion() sets both properties again when that state changes.
    CMontaje->setReadOnly(consulta() && !editable());
    NvMontaje->setVisible(!consulta() || editable());
}

// Just one of the two buttons is visible at a time, so together they work as a switch. The focus
// goes to the grid only after its group is visible, since a hidden control cannot take it.
void Tfproduccion::muestre_montaje(bool visible)
{
    GbMontaje->setVisible(visible);
    BtMontaje->setVisible(!visible);
    BtContinuar->setVisible(visible);
    if (visible)
        DgMontaje->setFocus();
}

// The product's set-up processes appended to the order's (rows of an earlier product stay).
void Tfproduccion::agregue_montaje(const QString &producto)
{
    // A stored order keeps the processes it was saved with, so nothing is added in the
    // consultation.
    if (producto.isEmpty() || consulta())
        return;
    try {
        const QList<db::Row> filas = fdm->Velquor.select(
            QStringLiteral("select PRMO_PROCESO, PRMO_MINUTOS from PRODUCTO_MONTAJE where ARTI_COD = ? order by PRMO_ITEM"), {producto});
        for (const db::Row &r : filas) {
            // The item number comes from onNewRecord. If the first product brought two processes
            // (1 and 2), a second product with three gets 3, 4 and 5. When a row cannot be
            // appended the loop ends, and the rows already posted remain.
            if (!CMontaje->append())
                break;
            CMontaje->setValue(QStringLiteral("PRMO_PROCESO"), r.value(0));
            CMontaje->setValue(QStringLiteral("PRMO_MINUTOS"), r.value(1).isNull() ? QVariant(0) : r.value(1));
            CMontaje->post();
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Refills the machine list and keeps the current choice. It also runs when the screen is
// activated, so that machines added meanwhile appear.
void Tfproduccion::abra_maquinas()
{
    // The earlier value is kept and restored, not set to false, so that a refill in the middle of
    // a load does not switch the handlers back on too soon.
    const bool antes = cargando_producto_;
    cargando_producto_ = true;
    // Read before clear(), which would lose it.
    const QVariant actual = CbMaquina->currentData();
    CbMaquina->clear();
    // Position 0 is the "no machine" entry: its null data is stored as null, and a choice that is
    // no longer in the list falls back to it.
    CbMaquina->addItem(QString(), QVariant());
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select ENMA_ID, ENMA_NOMBRE from ENSAMBLE_MAQUINA order by ENMA_ID")))
            CbMaquina->addItem(r.text(1).trimmed(), r.value(0).toInt());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    const int i = actual.isValid() && !actual.isNull() ? CbMaquina->findData(actual.toInt()) : -1;
    CbMaquina->setCurrentIndex(i >= 0 ? i : 0);
    cargando_producto_ = antes;
}

// Has to run before nuevo_encabezado_propio(), which uses descarga_ and takes its default machine
// from the list filled here. The settings are kept in members, so the screen goes on with the
// values read at this point.
void Tfproduccion::lea_configuracion()
{
    TPantallaEnsamblaje::lea_configuracion();
    const QString ens = QStringLiteral("ENSAMBLES");
    descarga_ = produccion::descarga_al_abrir();
    modificable_ = prod_es_si(ens, QStringLiteral("PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS"));
    obligatorios_ = prod_es_si(ens, QStringLiteral("OPERARIO Y MAQUINA OBLIGATORIOS"));
    abra_maquinas();
}

void Tfproduccion::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"PODE_CODBAR", "Artículo"}, {"PODE_BODEGA", "Bodega"}, {"PODE_CANT", "Cantidad"},
                              {"PODE_UNIDAD", "Unidad"},    {"PODE_LOTE", "Lote"},     {"PODE_COSTO", "Costo"},
                              {"PODE_TOTAL", "Total"},      {"PODE_PESO", "Peso"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    // Hidden columns stay in the dataset because the code works with them: acepte_linea(), for
    // one, reads the item and the factor.
    for (const char *oculto : {"PROR_ID", "PODE_ITEM", "ARTI_COD", "PODE_FACTOR", "PODE_IVAPORC", "PODE_IVAMONTO", "PODE_DESC",
                               "PODE_OBS", "PODE_ANULADO", "PODE_TRANSMIT"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    // Closed to typing only; acepte_linea() goes on writing the weight through setValue().
    for (const char *calculado : {"PODE_COSTO", "PODE_TOTAL", "PODE_PESO"})
        CDetalle->setFieldReadOnly(QString::fromLatin1(calculado), true);
    // A locked composition: the lines come from the bill alone (also those of a stored order).
    if (!modificable_)
        for (const char *c : {"PODE_CODBAR", "PODE_BODEGA", "PODE_CANT", "PODE_UNIDAD", "PODE_LOTE"})
            CDetalle->setFieldReadOnly(QString::fromLatin1(c), true);
}

void Tfproduccion::configure_rejilla()
{
    TPantallaSalidaStock::configure_rejilla();
    // Two decimals at least and four at most, so a small weight is not shown cut to two.
    DgDetalle->setNumberFormat(QStringLiteral("PODE_PESO"), QStringLiteral("#,###.00##"));
    const struct {
        const char *campo;
        int ancho;
    } anchos[] = {{"PODE_BODEGA", 60}, {"PODE_CANT", 90},   {"PODE_UNIDAD", 70}, {"PODE_LOTE", 90},
                  {"PODE_COSTO", 100}, {"PODE_TOTAL", 110}, {"PODE_PESO", 90}};
    for (const auto &a : anchos)
        DgDetalle->setFixedColumnWidth(QString::fromLatin1(a.campo), a.ancho);
}

// Builds the footer from the lines in the dataset at this moment. The count fills %1 first; the
// two sums then fill %2 and %3 in a single call, so the text of one is not searched for place
// marks.
QString Tfproduccion::texto_pie() const
{
    return QStringLiteral("Items: %1   Total: %2   Peso: %3")
        .arg(CDetalle->recordCount())
        .arg(ensambles::texto_numero(suma(def.det.total), 2), ensambles::texto_numero(suma(QStringLiteral("PODE_PESO")), 2));
}

// === header ======================================================================================

void Tfproduccion::nuevo_encabezado_propio()
{
    // Starting values of a new order. Quantity and factor begin at 1, so that a product taken at
    // once already gives a multiplication that is not zero.
    CEncabezado->setValue(QStringLiteral("PROR_CANT"), 1);
    CEncabezado->setValue(QStringLiteral("PROR_FACTOR"), 1);
    CEncabezado->setValue(QStringLiteral("PROR_PESO"), 0);
    CEncabezado->setValue(QStringLiteral("PROR_ESTADO"), QStringLiteral("A"));
    CEncabezado->setValue(QStringLiteral("PROR_NUMOK"), QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("PROR_PRIORIDAD"), 1);
    CEncabezado->setValue(QStringLiteral("PROR_DESCARGA"), descarga_ ? QStringLiteral("S") : QStringLiteral("N"));
    // The blank entry is always there, so more than one item means there is a real machine.
    // Position 1 holds the lowest ENMA_ID, because the list is read in that order.
    if (CbMaquina->count() > 1)
        CEncabezado->setValue(QStringLiteral("PROR_MAQUINA"), CbMaquina->itemData(1));
    if (fdmArt)
        fdmArt->validar_reservas = 1;
    // Until a product is taken, one unit weighs 1 and no product counts as taken. The empty
    // producto_tomado_ keeps a change of quantity from trying to fill the lines.
    peso_producto_ = 1;
    producto_tomado_.clear();
    abra_montaje(consulta() ? id_documento() : -1);
}

// Moves the record to the boxes. cargando_producto_ stays raised throughout, so the handlers do
// not take these values as typed ones and rebuild the lines. Weight per unit and lot handling are
// not in the order and are read again from the item.
void Tfproduccion::muestre_encabezado_propio()
{
    cargando_producto_ = true;
    muestre_producto();
    const QString producto = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    EdNit->setText(CEncabezado->text(QStringLiteral("PROR_NIT")).trimmed());
    EdNit->setModified(false);
    EdNomCliente->setText(CEncabezado->text(QStringLiteral("PROR_NOMCLIENTE")).trimmed());
    EdLote->setText(CEncabezado->text(QStringLiteral("PROR_LOTE")).trimmed());
    EdVence->setText(prod_fecha_texto(CEncabezado->value(QStringLiteral("PROR_LOTEVENCE"))));
    EdInicia->setText(prod_fecha_texto(CEncabezado->value(QStringLiteral("PROR_FECHAENT"))));
    // The box shows two decimals of a value kept with four. It is not read back: calcule_peso()
    // writes the weight to the record directly.
    EdPeso->setText(ensambles::texto_numero(db::toDecimalOrZero(CEncabezado->value(QStringLiteral("PROR_PESO"))), 2));
    const QVariant maquina = CEncabezado->value(QStringLiteral("PROR_MAQUINA"));
    int i = maquina.isNull() ? -1 : CbMaquina->findData(maquina.toInt());
    // A stored machine that is missing from the list is added with its number as its name. If the
    // order has machine 7 and the table no longer does, the box shows "7" and not a blank.
    if (i < 0 && consulta() && !maquina.isNull()) {
        CbMaquina->addItem(maquina.toString(), maquina.toInt());
        i = CbMaquina->count() - 1;
    }
    CbMaquina->setCurrentIndex(i >= 0 ? i : 0);
    const int p = CbPrioridad->findData(CEncabezado->value(QStringLiteral("PROR_PRIORIDAD")).toInt());
    CbPrioridad->setCurrentIndex(p >= 0 ? p : 0);
    bool lotes = false;
    peso_producto_ = 1;
    if (!producto.isEmpty()) {
        try {
            const QList<db::Row> r =
                fdm->Velquor.select(QStringLiteral("select ARTI_EXIST, ARTI_PESO from ARTICULO where ARTI_COD = ?"), {producto});
            if (!r.isEmpty()) {
                // Only an item with ARTI_EXIST equal to "L" opens the lot and expiry boxes of a
                // new order. A failed read or an unknown item leaves them disabled.
                lotes = r.first().text(0).trimmed() == QLatin1String("L");
                peso_producto_ = ensambles::peso_unitario(r.first().value(1));
            }
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    // Marks the product as already taken, so that a later change of quantity in a recovered order
    // fills its lines.
    producto_tomado_ = producto;
    // In the consultation the boxes stay enabled whatever the item is, and read only mode is what
    // locks them.
    EdLote->setEnabled(lotes || consulta());
    EdVence->setEnabled(lotes || consulta());
    if (consulta() && CMontaje->param(QStringLiteral("ID")).toLongLong() != id_documento())
        abra_montaje(id_documento());
    cargando_producto_ = false;
}

// Moves the boxes back to the record, with blanks as null. For a new order it also fixes priority,
// state and discharge; in a stored one those three keep the values they had.
void Tfproduccion::escriba_encabezado_propio()
{
    // Read before escriba_producto() puts the boxes into the record; afterwards the comparison
    // below would no longer see a difference.
    const db::Decimal cantidad_guardada = db::toDecimalOrZero(CEncabezado->value(QStringLiteral("PROR_CANT")));
    escriba_producto();
    CEncabezado->setValue(QStringLiteral("PROR_NIT"), prod_texto_o_nulo(EdNit->text()));
    CEncabezado->setValue(QStringLiteral("PROR_NOMCLIENTE"), prod_texto_o_nulo(EdNomCliente->text()));
    CEncabezado->setValue(QStringLiteral("PROR_LOTE"), prod_texto_o_nulo(EdLote->text()));
    // A blank box, or a text that cannot be read as a date, is stored as null. The header's date
    // is passed to the parser as its reference.
    auto fecha = [this](QLineEdit *e) {
        const std::optional<QDate> d =
            e->text().trimmed().isEmpty() ? std::nullopt : ui::parseTypedDate(e->text().trimmed(), fecha_encabezado());
        return d ? QVariant(*d) : QVariant();
    };
    CEncabezado->setValue(QStringLiteral("PROR_LOTEVENCE"), fecha(EdVence));
    CEncabezado->setValue(QStringLiteral("PROR_FECHAENT"), fecha(EdInicia));
    const QVariant maquina = CbMaquina->currentData();
    CEncabezado->setValue(QStringLiteral("PROR_MAQUINA"), maquina.isValid() && !maquina.isNull() ? maquina : QVariant());
    if (!consulta()) {
        CEncabezado->setValue(QStringLiteral("PROR_PRIORIDAD"), CbPrioridad->currentData());
        // The order keeps whether it took its materials out of stock as the company said at its save.
        CEncabezado->setValue(QStringLiteral("PROR_DESCARGA"), descarga_ ? QStringLiteral("S") : QStringLiteral("N"));
        CEncabezado->setValue(QStringLiteral("PROR_ESTADO"), QStringLiteral("A"));
        calcule_peso();
    } else if (cantidad() != cantidad_guardada) {
        // A quantity typed and saved without leaving its box weighs as one left with Enter.
        calcule_peso();
    }
    // Otherwise a stored order keeps its weight until its quantity, product or unit changes.
}

// Quantity times the weight of one unit. The record gets four decimals and the box two: 3 units of
// 0.1255 are stored as 0.3765 and shown as 0.38. A half in the last place goes to the even digit.
void Tfproduccion::calcule_peso()
{
    const db::Decimal peso = (cantidad() * peso_producto_).roundTo(4, db::Rounding::HalfEven);
    EdPeso->setText(ensambles::texto_numero(peso, 2));
    // A record that is only being browsed has to enter edit first. If edit() refuses, only the
    // text in the box changes.
    if (CEncabezado->state() != db::ClientDataSet::Browse || CEncabezado->edit())
        CEncabezado->setValue(QStringLiteral("PROR_PESO"), ensambles::variante(peso));
}

// Stops at the first thing missing and tells the user. Both the record's product and the text of
// the box are tested, because a box emptied after the product was taken still leaves the code in
// the record.
bool Tfproduccion::encabezado_valido()
{
    if (CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed().isEmpty() || EdProducto->text().trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar el producto de la orden de producción."));
        return false;
    }
    if (cantidad().isZero()) {
        ui::dialogs().information(QStringLiteral("Debe indicar la cantidad a formar del producto."));
        return false;
    }
    if (obligatorios_ && (CbMaquina->currentData().isNull() || !CbMaquina->currentData().isValid())) {
        ui::dialogs().information(QStringLiteral("Debe indicar la máquina de la orden de producción."));
        return false;
    }
    return true;
}

// A text that begins with "?" asks for the customer search. Otherwise the name is replaced by that
// of the number typed, and an empty number empties the name.
void Tfproduccion::nit_cambiado()
{
    const QString nit = EdNit->text().trimmed();
    if (nit.startsWith(QLatin1Char('?'))) {
        EdNit->clear();
        abra_clientes();
        return;
    }
    EdNomCliente->setText(nit.isEmpty() || !fdmter ? QString() : fdmter->nombre_cliente(nit));
    // Shows the beginning of a name that is longer than its box.
    EdNomCliente->setCursorPosition(0);
}

// The customer picker, on the tax number typed; the family's third-party picker while the customers'
// own is not part of the program.
void Tfproduccion::abra_clientes()
{
    if (consulta() && !editable())
        return;
    // The typed number travels to the picker in nit_seleccionado, the same field from which
    // activacion_propia() takes the customer when this screen becomes active again.
    if (fdmter && !EdNit->text().trimmed().isEmpty())
        fdmter->nit_seleccionado = EdNit->text().trimmed();
    if (RegistroPantallas::instancia().existe(QStringLiteral("Tfbuscclie")))
        abra(QStringLiteral("Tfbuscclie"));
    else
        abra(QStringLiteral("Tfterceros"));
}

void Tfproduccion::vence_dejado()
{
    // A new order asks for the expiry with the discharge; a stored one being changed, always.
    if (cargando_producto_ || (consulta() ? !editable() : !descarga_) || !EdLote->isEnabled() || !isVisible())
        return;
    pida_vencimiento(EdVence);
}

// === keys and hand-offs ==========================================================================

bool Tfproduccion::tecla_propia(int key)
{
    // True means the key is finished with here, even if nothing was done; false leaves it to the
    // caller.
    switch (key) {
    case Qt::Key_F5:
        // Not this screen's key: the set-up is shown and hidden by its buttons alone.
        return true;
    case Qt::Key_F6:
        abra_clientes();
        return true;
    case Qt::Key_F9:
        // With the focus in the grid, F9 is left to the caller, since a search there concerns a
        // line and not the product of the header.
        if ((consulta() && !editable()) || foco_en_rejilla())
            return false;
        caja_producto_->busque();
        return true;
    case Qt::Key_F8:
        // The stock, also in the consultation (its documents answer to their button alone).
        if (foco_en_rejilla()) {
            if (!consulta())
                return false;
            abra_existencias(true);
            return true;
        }
        existencias_producto(bodega_encabezado());
        return true;
    case Qt::Key_F11:
        // The consultation's posting answers to its button alone.
        return consulta();
    default:
        return false;
    }
}

// Picks up what other screens left behind when this one becomes active: new machines, a chosen
// customer and a searched item. The shared fields are the only link between the screens.
void Tfproduccion::activacion_propia()
{
    abra_maquinas();
    if (fdmter && !fdmter->nit_seleccionado.isEmpty() && (!consulta() || editable())) {
        const QString nit = fdmter->nit_seleccionado;
        // Emptied before it is used, so the next activation does not take the same customer again
        // over what was typed since.
        fdmter->nit_seleccionado.clear();
        EdNit->setText(nit);
        EdNit->setModified(false);
        nit_cambiado();
        EdNomCliente->setFocus();
    }
    caja_producto_->olvide_busqueda();
    // With the focus in the grid the searched item is left untouched, as it is not meant for the
    // header's product.
    if (foco_en_rejilla() || fdm->articulo_buscado.isEmpty())
        return;
    caja_producto_->tome();
}

// === product, quantity, unit =====================================================================

bool Tfproduccion::tome_producto()
{
    // Takes the typed code as the order's product. It checks the item, sets lot boxes and units,
    // stores product and weight, and then rebuilds the lines. False means the code was not taken
    // or its lines could not be filled.
    const QString codigo = EdProducto->text().trimmed();
    if (codigo.isEmpty() || (consulta() && !editable()))
        return false;
    if (caja_producto_->pregunte())
        return false;
    // Emptied before the check, so a refused code does not stand beside the description of the
    // former product.
    EdDescProducto->clear();
    bool lotes = false;
    QString id, descripcion, unidad;
    if (!producto_valido(codigo, id, descripcion, unidad, lotes))
        return false;
    EdLote->setEnabled(lotes);
    EdVence->setEnabled(lotes);
    // A lot typed for the former product would otherwise be saved with one that has none.
    if (!lotes) {
        EdLote->clear();
        EdVence->clear();
    }
    QStringList unidades;
    fdmArt->lista_unidades(id, unidades);
    ponga_datos_producto(id, descripcion, codigo, unidades, unidad);
    // The lines are filled with the header's warehouse, so one has to be chosen before
    // llene_composicion() runs.
    if (bodega_encabezado().isEmpty() && CbBodega->count() > 0)
        CbBodega->setCurrentIndex(0);
    // Every time the product of a new order is taken its set-up processes are added (a stored order
    // keeps its own, and shows no alert).
    if (!consulta()) {
        agregue_montaje(id);
        fdmArt->mostrar_alerta_articulo(id, fecha_encabezado());
    }
    try {
        const QList<db::Row> r = fdm->Velquor.select(QStringLiteral("select ARTI_PESO from ARTICULO where ARTI_COD = ?"), {id});
        // A missing item goes through peso_unitario() as null, as an item without weight does. If
        // the read fails, the error is reported and the former unit weight stays in use.
        peso_producto_ = ensambles::peso_unitario(r.isEmpty() ? QVariant() : r.first().value(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    calcule_peso();
    producto_tomado_ = id;
    return llene_composicion();
}

// Reached from the quantity box and from cierre_linea(). In a new order the lines are built again
// from the bill, which replaces changes typed into them.
void Tfproduccion::cantidad_cambiada_encabezado()
{
    const db::Decimal q = cantidad();
    if (!EdCantidad->text().trimmed().isEmpty())
        EdCantidad->setText(ensambles::texto_numero(q));
    // The order's weight is its quantity's, stored or new (a stored order whose weight stayed that of its
    // old quantity printed another weight than the one on screen); a stored order's lines stay as they are.
    calcule_peso();
    if (consulta())
        return;
    // Without a quantity or a product there is nothing to multiply, and the present lines remain.
    if (q.isZero() || producto_tomado_.isEmpty())
        return;
    llene_composicion();
}

// The unit's factor takes part in each material's quantity, so tome_unidad_producto() has to run
// before the lines are rebuilt.
void Tfproduccion::unidad_cambiada_encabezado()
{
    const QString producto = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    if (producto.isEmpty())
        return;
    QString unidad = CbUnidad->currentText().trimmed();
    tome_unidad_producto(producto, unidad);
    calcule_peso();
    // A stored order's lines are rebuilt by a unit change only when they hold the total quantities.
    if (!cantidad().isZero() && (!consulta() || totales()))
        llene_composicion();
}

// The lines from the product's bill: ARPR_CANT x PROR_CANT x PROR_FACTOR of each component in the
// bill's unit, each line as a typed line would be (its item, unit, lot, cost and total).
bool Tfproduccion::llene_composicion()
{
    const QString producto = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    if (producto.isEmpty() || (consulta() && !editable()))
        return false;
    QList<db::Row> filas;
    try {
        filas = fdm->Velquor.select(QStringLiteral("select ARPR_COMP, ARPR_CODBAR, ARPR_CANT, ARPR_UNIDAD from ARTICULOS_PRODUCTO "
                                                   "where ARTI_COD = ? order by ARPR_ITEM"),
                                    {producto});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // Only after the bill was read: a failed query returns above and leaves the lines as they
    // were. From here on the old lines are gone, typed changes included.
    vacie_lineas();
    if (filas.isEmpty()) {
        // modificable_ is passed along because a product without a bill depends on lines typed by
        // hand, which a locked composition does not allow.
        if (sin_composicion(modificable_))
            return true;
        // The refused product leaves no weight behind.
        peso_producto_ = db::Decimal();
        calcule_peso();
        return false;
    }
    if (bodega_encabezado().isEmpty() && CbBodega->count() > 0)
        CbBodega->setCurrentIndex(0);
    const db::Decimal q = cantidad(), f = factor_producto();
    QList<db::Row> lineas;
    for (const db::Row &r : filas) {
        // The component's bar code is preferred; a blank one falls back to the item code.
        const QString codigo = r.text(1).trimmed().isEmpty() ? r.text(0).trimmed() : r.text(1).trimmed();
        // The bill's quantity is for one base unit of the product. With 0.25 in the bill, an order
        // of 4 and a factor of 6, the line gets 6. A null quantity in the bill counts as zero.
        lineas << db::Row(nullptr, {codigo, ensambles::variante(produccion::cantidad_material(db::toDecimalOrZero(r.value(2)), q, f)),
                                    r.text(3).trimmed(), QString()});
    }
    // Raised just for the load and lowered whatever its result. The footer is refreshed
    // afterwards, when all the lines are in.
    llenando_ = true;
    const bool ok = cargue_lineas(lineas, bodega_encabezado(), [this](const db::Row &r) { return linea_de_existencias(r); });
    llenando_ = false;
    actualice_pie();
    return ok;
}

// === lines =======================================================================================

void Tfproduccion::nueva_linea(db::ClientDataSet &ds)
{
    TPantallaSalidaStock::nueva_linea(ds);
    // Zero and not null from the start, because a line of a new order without discharge does not
    // get its weight calculated.
    ds.setValue(QStringLiteral("PODE_PESO"), 0);
    ds.setValue(QStringLiteral("PODE_IVAMONTO"), 0);
}

// A line needs an item and a quantity; with the discharge (and always in a stored order), also its
// lot, warehouse and weight.
bool Tfproduccion::acepte_linea(db::ClientDataSet &ds)
{
    // A line with no item is let through without further tests.
    const QString articulo = ds.text(def.det.articulo).trimmed();
    if (articulo.isEmpty())
        return true;
    if (db::toDecimalOrZero(ds.value(def.det.cantidad)).isZero()) {
        ui::dialogs().information(QStringLiteral("No puede dejar la cantidad en cero."));
        celda_del_mensaje(def.det.cantidad);
        return false;
    }
    // Without the discharge a new order's line needs no lot or warehouse, and its weight stays at
    // the zero given by nueva_linea().
    if (!descarga_ && !consulta())
        return true;
    if (!TPantallaSalidaStock::acepte_linea(ds))
        return false;
    db::Decimal peso;
    try {
        const QList<db::Row> r = fdm->Velquor.select(QStringLiteral("select ARTI_PESO from ARTICULO where ARTI_COD = ?"), {articulo});
        const db::Decimal unitario = r.isEmpty() || r.first().value(0).isNull() ? db::Decimal() : db::toDecimalOrZero(r.first().value(0));
        // A missing or zero factor counts as 1, otherwise the line would weigh nothing.
        db::Decimal factor = db::toDecimalOrZero(ds.value(def.det.factor));
        if (factor.isZero())
            factor = 1;
        // Quantity times ARTI_PESO times factor, divided by 1000. With quantity 2, item weight 250
        // and factor 12 the product is 6000 and the line weighs 6. As in cantidad_material(), kUno
        // squared removes the extra scale, and the work is done in 128 bits.
        peso = ensamblajes::cociente(__int128(db::toDecimalOrZero(ds.value(def.det.cantidad)).raw()) * unitario.raw() * factor.raw(),
                                    1000 * ensamblajes::kUno * ensamblajes::kUno);
    } catch (const std::exception &e) {
        // A failed read does not refuse the line: the error is reported and the weight is written
        // as zero.
        fdm->ENoManejada(e);
    }
    ds.setValue(QStringLiteral("PODE_PESO"), ensambles::variante(peso));
    return true;
}

// === the save ====================================================================================

bool Tfproduccion::cierre_linea()
{
    // A save started by key can arrive while a box still has the focus, before its
    // editingFinished. Product and quantity are therefore taken here, the product first, because
    // the quantity's handler works with the product already taken. Lowering each flag first keeps
    // the box from repeating the work later.
    if (EdProducto->isModified()) {
        EdProducto->setModified(false);
        tome_producto();
    }
    if (EdCantidad->isModified()) {
        EdCantidad->setModified(false);
        cantidad_cambiada_encabezado();
    }
    // A set-up row still being typed would be missing from the write; if it cannot be posted, the
    // save stops.
    if (CMontaje->state() != db::ClientDataSet::Browse && !CMontaje->post())
        return false;
    return TPantallaSalidaStock::cierre_linea();
}

// The lines (and, with the discharge, the stock of every material at the order's date: each item
// once, whatever the number of its lines), then the header.
bool Tfproduccion::verifique_lineas()
{
    // Calls TPantallaDocumento directly, past TPantallaSalidaStock, whose check includes the stock
    // and is called further down only for a new order that discharges.
    if (!TPantallaDocumento::verifique_lineas())
        return false;
    if (!encabezado_valido())
        return false;
    // A stored order is written again without a stock check.
    if (descarga_ && !consulta() && !TPantallaSalidaStock::verifique_lineas())
        return false;
    // A stored order that took its materials out of stock moves them again at its date (the stored one
    // and, when changed, the new one): both past the branch's inventory lock, as every stock document.
    if (consulta() && en_efecto() && fdmInv) {
        // oldValue() gives the date as stored, even if the record already holds a new one. The new
        // date comes from its box.
        QDate guardada = CEncabezado->oldValue(def.cab.fecha).toDate();
        QDate nueva = EdFecha->date();
        if (!fdmInv->valide_fecha_inv(guardada, def.tipo, prefijo()))
            return false;
        // The stored date is read again for this comparison, not taken from guardada, which has
        // already been handed to the first check. An unchanged date is checked once.
        if (nueva != CEncabezado->oldValue(def.cab.fecha).toDate() && !fdmInv->valide_fecha_inv(nueva, def.tipo, prefijo()))
            return false;
    }
    return true;
}

// Inside the write: the stock check again when the materials leave now, then the set-up rows, which are
// the order's and commit with it.
QString Tfproduccion::verifique_en_escritura(db::Transaction &tr)
{
    if (descarga_ && !consulta()) {
        // An empty text means accepted; any other is the reason for refusing and is returned
        // before the set-up rows are written.
        const QString rechazo = TPantallaSalidaStock::verifique_en_escritura(tr);
        if (!rechazo.isEmpty())
            return rechazo;
    }
    // The last argument is the order's id, which takes the place of the zero in the rows. The
    // final list holds the values for minutes and flags left empty.
    documentos::escriba_filas(tr, *CMontaje,
                              {QStringLiteral("PRODUCCION_MONTAJE"), QStringLiteral("PROR_ID"),
                               {QStringLiteral("PRMO_ITEM"), QStringLiteral("PRMO_PROCESO"), QStringLiteral("PRMO_MINUTOS"),
                                QStringLiteral("PRMO_MINUTOSR"), QStringLiteral("PRMO_ANULADO"), QStringLiteral("PRMO_TRANSMIT")},
                               {},
                               {},
                               {{QStringLiteral("PRMO_MINUTOS"), 0},
                                {QStringLiteral("PRMO_MINUTOSR"), 0},
                                {QStringLiteral("PRMO_ANULADO"), QStringLiteral("N")},
                                {QStringLiteral("PRMO_TRANSMIT"), QStringLiteral("N")}}},
                              CEncabezado->value(def.cab.id));
    return {};
}

// Asks the order and not the setting, so changing the company's configuration does not alter how
// orders already stored are treated.
bool Tfproduccion::en_efecto() const
{
    return encabezado().text(QStringLiteral("PROR_DESCARGA")).trimmed() == QLatin1String("S");
}

// === consultation ================================================================================

Tfedtproduccion::Tfedtproduccion(QWidget *parent) : Tfproduccion(Modo::Consulta, parent)
{
    // The base constructor has already shown the order and opened its set-up rows by now, so
    // sume_minutos() has to put up with this label not existing yet.
    LbMinutos = new QLabel(GbMontaje);
    LbMinutos->setObjectName(QStringLiteral("LbMinutos"));
    LbMinutos->setAlignment(Qt::AlignRight);
    GbMontaje->layout()->addWidget(LbMinutos);
    // Rows can change by reopening, sorting, typing, inserting or deleting, and each has its own
    // signal; all of them lead to the same sum.
    connect(CMontaje, &QAbstractItemModel::modelReset, this, [this] { sume_minutos(); });
    connect(CMontaje, &QAbstractItemModel::layoutChanged, this, [this] { sume_minutos(); });
    connect(CMontaje, &QAbstractItemModel::dataChanged, this, [this] { sume_minutos(); });
    connect(CMontaje, &QAbstractItemModel::rowsInserted, this, [this] { sume_minutos(); });
    connect(CMontaje, &QAbstractItemModel::rowsRemoved, this, [this] { sume_minutos(); });

    // The documents answer to their button alone; the F8 key is the stock.
    BtDocumentos = new QPushButton(QStringLiteral("F8:&Documentos"), this);
    BtDocumentos->setObjectName(QStringLiteral("BtDocumentos"));
    BtDocumentos->setFocusPolicy(Qt::NoFocus);
    fila_botones()->insertWidget(fila_botones()->indexOf(BtContabilidad), BtDocumentos);
    RegistroPantallas::instancia().enlace(BtDocumentos, QStringLiteral("Tfbuscdocspro"));
    connect(BtDocumentos, &QPushButton::clicked, this, [this] { documentos_orden(); });
    BtCruces->hide();

    // Leaving the product code takes it again, changed or not: the lines from the bill as it is now.
    connect(EdProducto, &QLineEdit::editingFinished, this, [this] {
        // tomando_ blocks a second entry: taking the product can open a message, which moves the
        // focus and sends editingFinished again.
        if (!editable() || cargando_producto_ || tomando_ || !isVisible())
            return;
        // Only the user leaving the box within this screen (not another window taking the focus).
        QWidget *foco = QApplication::focusWidget();
        if (!foco || !isAncestorOf(foco))
            return;
        tomando_ = true;
        // Otherwise cierre_linea() would find the box still modified and rebuild the lines a
        // second time at the save.
        EdProducto->setModified(false);
        tome_producto();
        tomando_ = false;
    });
    // Goes last because it touches controls created both by the base and above.
    muestre_edicion();
}

Tfedtproduccion::~Tfedtproduccion() = default;

// An order not annulled is held in edit; the controls follow.
void Tfedtproduccion::muestre_edicion()
{
    // The product's units to choose from (the stored one kept), before the header's first state is noted.
    const QString producto = CEncabezado->isActive() ? CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed() : QString();
    if (abierta() && !anulada() && !producto.isEmpty() && fdmArt) {
        // Refilling the units must not pass for a change by the user. The former value is restored
        // so that an outer load stays protected.
        const bool antes = cargando_producto_;
        cargando_producto_ = true;
        const QString unidad = CbUnidad->currentText();
        QStringList unidades;
        fdmArt->lista_unidades(producto, unidades);
        CbUnidad->clear();
        CbUnidad->addItems(unidades);
        // A stored unit that the item no longer offers is added, so that opening the order does
        // not change it.
        if (!unidad.isEmpty() && CbUnidad->findText(unidad) < 0)
            CbUnidad->addItem(unidad);
        CbUnidad->setCurrentIndex(CbUnidad->findText(unidad));
        cargando_producto_ = antes;
    }
    // This asks for the edit; editable() then tells whether it was granted, and all the controls
    // below follow that answer.
    habilite_edicion(true);
    const bool e = editable();
    for (QLineEdit *c : {EdProducto, EdNit, EdNomCliente, EdCantidad, EdLote, EdVence})
        c->setReadOnly(!e);
    for (QComboBox *c : {CbUnidad, CbMaquina})
        c->setEnabled(e);
    BtClientes->setVisible(e);
    BtMaquinas->setVisible(e);
    const bool fecha_fija = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("DOCUMENTOS"),
                                               QStringLiteral("INHABILITAR FECHA EN DOCUMENTOS")) == QLatin1String("SI");
    // The setting can fix the date even while the rest of the order may be changed.
    EdFecha->setReadOnly(!e || fecha_fija);
    EdFecha->setButtonSymbols(!e || fecha_fija ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
    CMontaje->setReadOnly(!e);
    NvMontaje->setVisible(e);
    BtImprimir->setText(e ? QStringLiteral("F2: Grabar") : QStringLiteral("F2: Imprimir"));
    sume_minutos();
}

// Adds the planned and the real minutes of all the set-up rows. A closed dataset shows zeros, and
// empty minutes count as zero.
void Tfedtproduccion::sume_minutos()
{
    if (!LbMinutos)
        return;
    db::Decimal minutos, reales;
    if (CMontaje->isActive()) {
        const int m = CMontaje->fieldIndex(QStringLiteral("PRMO_MINUTOS"));
        const int r = CMontaje->fieldIndex(QStringLiteral("PRMO_MINUTOSR"));
        for (int i = 0; i < CMontaje->recordCount(); ++i) {
            const QVariantList fila = CMontaje->rowValues(i);
            minutos = minutos + db::toDecimalOrZero(fila.value(m));
            reales = reales + db::toDecimalOrZero(fila.value(r));
        }
    }
    LbMinutos->setText(QStringLiteral("Minutos: %1   Reales: %2")
                           .arg(ensambles::texto_numero(minutos, 2), ensambles::texto_numero(reales, 2)));
}

void Tfedtproduccion::documento_regrabado(bool)
{
    // After a save the order has to be put in edit again and its controls refreshed, before
    // anything else is decided.
    muestre_edicion();
    // An order whose stock rows changed lost its voucher in the write (the books never keep what the
    // stock no longer has): it is posted again now, as "F11:Contabilidad" posts one without voucher.
    if (!abierta())
        return;
    try {
        // Asked of the database and not of the record on screen, because the write itself may have
        // removed the voucher.
        const db::Row f = fdm->Velquor.selectOne(
            QStringLiteral("select o.PROR_DESCARGA, o.PROR_NUMOK, o.PROR_ANULADO, "
                           "(select count(*) from COMPROBANTE_ENCABEZADO c where c.ENCO_TIPOREF = 19 and c.ENCO_IDREF = o.PROR_ID) "
                           "from PRODUCCION_ORDEN o where o.PROR_ID = ?"),
            {id_documento()});
        // Posts only an order that discharged its materials, is complete, is not annulled and has
        // no voucher. One that kept its voucher has a count above zero and returns here, which
        // prevents a second one.
        if (f.isEmpty() || f.text(0) != QLatin1String("S") || f.text(1) != QLatin1String("S") ||
            f.text(2) != QLatin1String("N") || f.value(3).toInt() > 0)
            return;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    contabilice();
}

// The search screen receives the order through fdmInv->id_orden_produccion, as text, so the id is
// set before the screen is opened. Without an open order, fdmInv or the registered screen, the
// button does nothing.
void Tfedtproduccion::documentos_orden()
{
    if (!abierta() || !fdmInv || !RegistroPantallas::instancia().existe(QStringLiteral("Tfbuscdocspro")))
        return;
    fdmInv->id_orden_produccion = QString::number(id_documento());
    abra(QStringLiteral("Tfbuscdocspro"));
}
