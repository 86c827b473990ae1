/*
 * Records finished product entering stock from a production order, and shows a stored entry read
 * only. The definition at the top gives the shared document screen its tables, fields and texts;
 * the class adds the order's header data, the quality readings and the quantity limits. For a new
 * entry, the order and the totals of its earlier entries are read first, and the header proposals,
 * line defaults and excess checks all work from them. Header quantities above what is left only
 * raise a notice, while line quantities above the configured tolerance are refused: at each line,
 * before the save and again inside the write transaction. After the save the user may be asked to
 * conclude the order, and the entry's id is handed back through fdmInv.
 */
#include "production/produccionent.h"

#include "documents/filasdocumento.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/db/retry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"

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
#include <QVBoxLayout>
#include <QVariant>

#include <exception>
#include <optional>

namespace produccionent {

namespace {

// Shown when the limit in excedida is passed; acepte_linea and verifique_lineas both refuse after
// showing it.
const QString kExceso = QStringLiteral("El número de unidades producidas excede el total ordenado más el porcentaje configurado.");
// Only a notice about the header quantity: avise_superior shows it and the value the user typed is
// kept.
const QString kSuperior = QStringLiteral("Se ingresará un cantidad superior a la ordenada.");

// Describes this kind of document to the shared screen. The field names under cab and det are the
// ones the code below reaches through def, so a column renamed in the tables must change here as
// well as in the literals used further down.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 20;
    d.clase_nuevo = QStringLiteral("Tfproduccionent");
    // The stored entry read only: the same screen, also reachable without the hand-off flag (the
    // family's consultation and search open it by this name).
    d.clase_consulta = QStringLiteral("Tfedtproduccionent");
    d.tabla = QStringLiteral("PRODUCCION_ENTRADA_ENC");
    d.tabla_detalle = QStringLiteral("PRODUCCION_ENTRADA_DET");
    d.conjunto = QStringLiteral("CProduccion");
    d.conjunto_detalle = QStringLiteral("CProdentrdet");
    d.proveedor = QStringLiteral("TProdentrada");
    d.proveedor_detalle = QStringLiteral("TProdentradet");
    d.proveedor_busqueda = QStringLiteral("QBuscprodent");
    d.cab.id = QStringLiteral("PRDE_ID");
    d.cab.prefijo = QStringLiteral("PRDE_PREF");
    d.cab.numero = QStringLiteral("PRDE_NUMERO");
    d.cab.fecha = QStringLiteral("PRDE_FECHA");
    d.cab.usuario = QStringLiteral("PRDE_USUARIO");
    d.cab.anulado = QStringLiteral("PRDE_ANULADO");
    d.cab.transmitido = QStringLiteral("PRDE_TRANSMIT");
    d.cab.bodega = QStringLiteral("PRDE_BODPROD");
    d.cab.completo = QStringLiteral("PRDE_NUMOK");
    d.det.item = QStringLiteral("PREN_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("PREN_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("PREN_CANTOK");
    d.det.descripcion = QStringLiteral("PREN_DESC");
    d.det.anulado = QStringLiteral("PREN_ANULADO");
    d.det.transmitido = QStringLiteral("PREN_TRANSMIT");
    d.det.factor = QStringLiteral("PREN_FACTOR");
    d.det.lote = QStringLiteral("PREN_LOTE");
    d.det.unidad = QStringLiteral("PREN_UNIDAD");
    // The detail columns include some the grid never shows: configure_campos hides the ids, the
    // factor, the by-product quantity, the flags and the shift, yet they stay in the dataset and
    // keep their values.
    d.columnas_detalle = {QStringLiteral("PREN_CODBAR"),  QStringLiteral("BODE_COD"),     QStringLiteral("PREN_CANTOK"),
                          QStringLiteral("PREN_UNIDAD"),  QStringLiteral("PREN_LOTE"),    QStringLiteral("PREN_STAND"),
                          QStringLiteral("PREN_PESO"),    QStringLiteral("PREN_COSTO"),   QStringLiteral("PREN_OPERARIO"),
                          QStringLiteral("PRDE_ID"),      QStringLiteral("PREN_ITEM"),    QStringLiteral("ARTI_COD"),
                          QStringLiteral("PREN_DESC"),    QStringLiteral("PREN_FACTOR"),  QStringLiteral("PREN_CANTMAL"),
                          QStringLiteral("PREN_ANULADO"), QStringLiteral("PREN_TRANSMIT"), QStringLiteral("PREN_TURNO")};
    d.montos_dos_decimales = {QStringLiteral("PREN_COSTO")};
    d.columnas_borrador = {QStringLiteral("PRDE_BODPROD"),   QStringLiteral("PRDE_FECHA"),    QStringLiteral("PROR_ID"),
                           QStringLiteral("PROR_NIT"),       QStringLiteral("PROR_PRODUCTO"), QStringLiteral("PRDE_SUPERVISOR"),
                           QStringLiteral("PRDE_BODRECH"),   QStringLiteral("PRDE_CANTPROD"), QStringLiteral("PRDE_UNIPROD"),
                           QStringLiteral("PRDE_STANDPR"),   QStringLiteral("PRDE_FACTORPR")};
    d.cambie_id = "CAMBIE_ID_PRODENT";
    d.contable = {20, "CONTABIL_PRODUCCION_ENT", true, "CONTABIL_PRODENT_NIIF"};
    d.interfaz = ModuloInterfaz::Inventario;
    d.acceso.modulo = QStringLiteral("INVENTARIO");
    d.acceso.anular = 52;
    d.vocabulario.titulo = QStringLiteral("Entradas productos por Ordenes ");
    d.vocabulario.titulo_consulta = QStringLiteral("Entradas productos por Ordenes ");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de entradas de producto");
    d.vocabulario.sin_lineas = QStringLiteral("Debe incluir al menos un item en la entrada.");
    d.vocabulario.borrador = QStringLiteral(
        "Se encontró una Entrada previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró el documento de entrada.");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular la entrada ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente la entrada ");
    d.vocabulario.exportacion = QStringLiteral("OrdenProd");
    d.vocabulario.exportacion_consulta = QStringLiteral("OrdenProd");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscEntProd");
    d.vocabulario.sustantivo = QStringLiteral("entrada de producto");
    d.vocabulario.etiqueta_bodega = QStringLiteral("Bod:");
    d.cierre_tras_grabar = true;
    // Every active prefix of the entry's type of the user's branch, whatever the user filter says.
    d.prefijos_por_usuario = false;
    d.bodega_por_linea = true;
    // Returns a reference to the member of fdmInv, not a copy, so whoever writes through it
    // changes the same slot that the constructor clears and siguiente fills. fdmInv must exist
    // when it is called.
    d.ranura = []() -> QString & { return fdmInv->id_entrada_produccion; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmInv->abre_interfaz(20, prefijo, elegir); };
    // The entry moves stock: the branch's inventory lock as every stock document.
    d.valide_fecha_bloqueo = [](QDate &fecha, const QString &prefijo) { return fdmInv->valide_fecha_inv(fecha, 20, prefijo); };
    return d;
}

}  // namespace

// Registration and lookup pass the same type number and the same builder, so both speak of one
// definition; the number must also stay equal to d.tipo.
void registre_documento_produccionent() { documentos::definicion_registrada(20, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(20, defina); }

// Tells whether this entry's units (s) plus the earlier ones (p) pass the ordered quantity (c)
// with its tolerance. Raw values are integers scaled by Decimal::One, so both sides carry that
// scale twice and compare exactly, with no rounding. The first operand of each product is widened
// to 128 bits because the products can outgrow 64. With c = 100 and 5 percent, 105 gives 10500 >
// 10500, which is false and accepted; 106 gives 10600 and is refused.
bool excede(const db::Decimal &s, const db::Decimal &p, const db::Decimal &c, const db::Decimal &porcentaje)
{
    // S + P > C x (100 + pct) / 100, compared without dividing: (S + P) x 100 > C x (100 + pct).
    return (__int128(s.raw()) + p.raw()) * 100 * db::Decimal::One >
           __int128(c.raw()) * (__int128(100) * db::Decimal::One + porcentaje.raw());
}

// Text that cannot be read as a number counts as zero percent, which leaves no tolerance above the
// ordered quantity.
db::Decimal porcentaje_exceso(const QString &texto)
{
    const std::optional<db::Decimal> v = db::parseDisplay(texto.trimmed());
    return v ? *v : db::Decimal();
}

}  // namespace produccionent

// === the screen ==================================================================================

namespace {

// Blank text becomes a null value, so an empty box is stored as null and not as an empty string;
// other text is stored trimmed.
QVariant ent_texto_o_nulo(const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

db::Decimal ent_decimal(const QVariant &v) { return db::toDecimalOrZero(v); }

// Header quantities are shown with the display style, which is the form db::parseDisplay reads
// back when the header is written.
QString ent_numero(const db::Decimal &d) { return db::formatNumber(d, 4, db::displayStyle()); }

}  // namespace

// The documents search asks for the stored entry with the flag; the flag serves once.
Tfproduccionent::Tfproduccionent(QWidget *parent)
    : Tfproduccionent(fdmInv ? modo_pedido(fdmInv->consulta_produccion) : Modo::Nuevo, parent)
{
}

// The order and its earlier totals are loaded before termine_creacion because
// nuevo_encabezado_propio, proponga_cantidad and muestre_encabezado_propio fill the header from
// them. Consultation skips that step: its order is known only from the stored header, and
// muestre_encabezado_propio reads it then.
Tfproduccionent::Tfproduccionent(Modo modo, QWidget *parent) : TPantallaDocumento(produccionent::definicion(), modo, parent)
{
    setObjectName(QStringLiteral("Tfproduccionent"));
    if (fdmInv) {
        // The slot holds text; empty or non-numeric text converts to 0, and lea_totales then
        // returns with zero totals without querying.
        orden_ = fdmInv->id_orden_produccion.toLongLong();
        // A new entry's slot is its answer: empty until it is saved.
        if (!consulta())
            fdmInv->id_entrada_produccion.clear();
    }
    cree_controles();
    if (!consulta()) {
        lea_orden(orden_);
        lea_totales();
    }
    termine_creacion();
    // In consultation the print button carries the save caption and stays disabled, matching
    // tecla_propia, which takes F2 without doing anything.
    if (consulta()) {
        for (QPushButton *b : {BtImprimir}) {
            if (b) {
                b->setText(QStringLiteral("F2: Grabar"));
                b->setEnabled(false);
            }
        }
        // The readings were opened with a placeholder id in cree_calidad, so they are opened again
        // here with the id of the document on screen.
        abra_calidad(id_documento());
    }
}

Tfproduccionent::~Tfproduccionent() = default;

// Builds the widgets this kind adds to the shared header. It places them in the grid of
// rejilla_encabezado and chains the tab order through EdFecha and CbBodega, so those must already
// exist when it runs.
void Tfproduccionent::cree_controles()
{
    EdOrden = caja(QStringLiteral("EdOrden"), 10, true);
    EdNit = caja(QStringLiteral("EdNit"), 20, true);
    EdNit->setMaximumWidth(120);
    EdNit->setMinimumWidth(80);
    EdNomCliente = caja(QStringLiteral("EdNomCliente"), 60, true);
    EdProducto = caja(QStringLiteral("EdProducto"), 15, true);
    EdProducto->setMaximumWidth(120);
    EdProducto->setMinimumWidth(80);
    EdDescProducto = caja(QStringLiteral("EdDescProducto"), 60, true);
    EdCantidad = caja(QStringLiteral("EdCantidad"), 20);
    EdCantidad->setMaximumWidth(120);
    CbUnidad = new QComboBox(this);
    CbUnidad->setObjectName(QStringLiteral("CbUnidad"));
    CbUnidad->setEditable(true);
    // A typed unit is never added to the list, which therefore holds just the units that
    // llene_unidades put there.
    CbUnidad->setInsertPolicy(QComboBox::NoInsert);
    EdStand = caja(QStringLiteral("EdStand"), 20);
    CbBodegaSub = new QComboBox(this);
    CbBodegaSub->setObjectName(QStringLiteral("CbBodegaSub"));
    // The supervisor is tied to its header column by the field name given here, which is why
    // escriba_encabezado_propio does not write PRDE_SUPERVISOR itself.
    const ListaMaestra &supervisores =
        lista_maestra(QStringLiteral("CbSupervisor"), QString::fromLatin1(produccion::kConsultaSupervisores),
                      QStringLiteral("PRDE_SUPERVISOR"), QString::fromLatin1(produccion::kPantallaSupervisores),
                      QStringLiteral("Supervisores"));
    CbSupervisor = supervisores.lista;
    BtSupervisor = supervisores.boton;
    // The order's side of the header keeps to its content, so that the family's fields at the left (the
    // date, the warehouse) keep theirs on a screen of 1366 points.
    EdOrden->setMaximumWidth(110);
    CbUnidad->setMaximumWidth(120);
    EdStand->setMaximumWidth(150);
    CbBodegaSub->setMinimumWidth(200);
    CbSupervisor->setMinimumWidth(220);

    QGridLayout *g = rejilla_encabezado();
    // Under the family's first row, which this kind leaves free: the supervisor and the by-product
    // warehouse under the number, the order's customer and product under the warehouse; the order's
    // figures at the right.
    g->addWidget(etiqueta(QStringLiteral("Supervisor:")), 1, 0);
    g->addWidget(supervisores.fila, 1, 1, Qt::AlignLeft);
    g->addWidget(etiqueta(QStringLiteral("Bodega subproducto:")), 2, 0);
    g->addWidget(CbBodegaSub, 2, 1, Qt::AlignLeft);
    g->addWidget(etiqueta(QStringLiteral("Cliente:")), 1, 2);
    g->addWidget(en_fila({EdNit, EdNomCliente}, 1), 1, 3);
    g->addWidget(etiqueta(QStringLiteral("Producto:")), 2, 2);
    g->addWidget(en_fila({EdProducto, EdDescProducto}, 1), 2, 3);
    g->addWidget(etiqueta(QStringLiteral("Orden:")), 0, 4);
    g->addWidget(EdOrden, 0, 5);
    g->addWidget(etiqueta(QStringLiteral("Cantidad :")), 1, 4);
    g->addWidget(EdCantidad, 1, 5);
    g->addWidget(etiqueta(QStringLiteral("Unidad:")), 2, 4);
    g->addWidget(CbUnidad, 2, 5);
    g->addWidget(etiqueta(QStringLiteral("Stand:")), 0, 6);
    g->addWidget(EdStand, 0, 7);

    // Each call places its second widget right after its first, so the calls must follow the chain
    // in order; a new box needs its two neighbours joined again.
    QWidget::setTabOrder(EdFecha, EdCantidad);
    QWidget::setTabOrder(EdCantidad, CbUnidad);
    QWidget::setTabOrder(CbUnidad, CbBodega);
    QWidget::setTabOrder(CbBodega, EdStand);
    QWidget::setTabOrder(EdStand, CbBodegaSub);
    QWidget::setTabOrder(CbBodegaSub, CbSupervisor);

    // Called before the consultation return below, because the readings panel exists in both
    // modes.
    cree_calidad();

    // Consultation leaves before the connections are made, so none of the quantity and unit checks
    // can run on a stored entry.
    if (consulta()) {
        for (QLineEdit *e : {EdCantidad, EdStand}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        for (QComboBox *c : {CbUnidad, CbBodegaSub})
            c->setEnabled(false);
        return;
    }
    // editingFinished also fires when the user merely leaves the box, so isModified separates a
    // real change from a passage through it. The mark is cleared before the handler runs because
    // its message box can take the focus and fire the signal again, which would show the notice
    // twice.
    connect(EdCantidad, &QLineEdit::editingFinished, this, [this] {
        if (!cargando_ && EdCantidad->isModified()) {
            EdCantidad->setModified(false);
            cantidad_encabezado_cambiada();
        }
    });
    // A choice from the list arrives through activated, which Qt emits for user actions and not
    // for changes made by code; the connection after this one covers a unit that was typed.
    connect(CbUnidad, &QComboBox::activated, this, [this] {
        if (!cargando_)
            unidad_encabezado_cambiada();
    });
    connect(CbUnidad->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!cargando_ && CbUnidad->lineEdit()->isModified()) {
            CbUnidad->lineEdit()->setModified(false);
            unidad_encabezado_cambiada();
        }
    });
}

// The quality readings' panel, hidden until "F5: Calidad".
void Tfproduccionent::cree_calidad()
{
    CProdentcal = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CProdentcal"), this);
    CProdentcal->setCommandText(QStringLiteral("select PRDE_ID, PRCI_COD, PREC_VALOR, PREC_OBS from PRODUCCION_ENTRADA_CALIDAD "
                                               "where PRDE_ID = :ID order by PRCI_COD"));
    CProdentcal->setProviderName(QStringLiteral("TProdentcal"));
    const produccion::PanelCalidad panel = produccion::cree_panel_calidad(this, CProdentcal, true);
    GbCalidad = panel.grupo;
    DgCalidad = panel.rejilla;
    NvCalidad = panel.navegador;
    BtContinuarCalidad = panel.continuar;
    BtCancelarCalidad = panel.cancelar;
    // Inserting at count() - 1 puts the panel just before the last item of the main layout, which
    // stays last.
    capa_principal()->insertWidget(capa_principal()->count() - 1, GbCalidad);

    // The button works by click only: F5 is not this screen's key.
    BtCalidad = new QPushButton(QStringLiteral("F5: Calidad"), this);
    BtCalidad->setObjectName(QStringLiteral("BtCalidad"));
    // Without focus, a click on the button does not pull the focus to it; muestre_calidad sends
    // the focus to the readings grid.
    BtCalidad->setFocusPolicy(Qt::NoFocus);
    fila_botones()->insertWidget(fila_botones()->count() - 1, BtCalidad);
    connect(BtCalidad, &QPushButton::clicked, this, [this] { muestre_calidad(true); });
    // Continue posts the reading being typed and cancel discards it; readings posted earlier stay
    // in the dataset either way.
    connect(BtContinuarCalidad, &QPushButton::clicked, this, [this] { muestre_calidad(false, true); });
    connect(BtCancelarCalidad, &QPushButton::clicked, this, [this] { muestre_calidad(false, false); });

    // Each new reading takes the id the header holds at that moment; verifique_en_escritura passes
    // the header's id again when the rows are written.
    CProdentcal->onNewRecord = [this](db::ClientDataSet &ds) { ds.setValue(QStringLiteral("PRDE_ID"), CEncabezado->value(def.cab.id)); };
    // A reading without its parameter is dropped, not kept.
    ui::setDropNewRowWithoutKey(*CProdentcal, {QStringLiteral("PRCI_COD")});
    // At this point the order has not been read yet, so the parameter list is built for an empty
    // product; muestre_encabezado_propio calls abra_parametros again once the product is known.
    abra_calidad(-1);
}

// Loads the readings of one entry. The dataset is closed before its parameter changes, so that the
// following open runs the query with the new id. If the open fails, the grid keeps the state it
// had.
void Tfproduccionent::abra_calidad(qint64 id)
{
    CProdentcal->close();
    CProdentcal->setParam(QStringLiteral("ID"), id);
    if (!CProdentcal->open())
        return;
    DgCalidad->setModel(CProdentcal);
    CProdentcal->setDisplayName(QStringLiteral("PRCI_COD"), QStringLiteral("Parámetro"));
    CProdentcal->setDisplayName(QStringLiteral("PREC_VALOR"), QStringLiteral("Valor"));
    CProdentcal->setDisplayName(QStringLiteral("PREC_OBS"), QStringLiteral("Observación"));
    CProdentcal->setFieldVisible(QStringLiteral("PRDE_ID"), false);
    // In consultation the dataset itself is read only, and the navigator with its row buttons is
    // hidden as well.
    CProdentcal->setReadOnly(consulta());
    NvCalidad->setVisible(!consulta());
    abra_parametros();
}

// The product's quality parameters: the readings' "Parámetro" shows the name and stores the code.
void Tfproduccionent::abra_parametros()
{
    if (!fdm || !DgCalidad)
        return;
    QList<ui::DataGrid::ListItem> items;
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select PRCI_COD, PRCI_NOMBRE from PRODUCCION_CALIDAD_ITEMS "
                                                                   "where ARTI_COD = ? order by PRCI_COD"),
                                                    {o_.articulo}))
            items.append({r.value(0).toString(), r.text(1)});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // The list is set even when the query failed, so the names of another product's parameters
    // never remain in the column; it then holds only what was read before the failure.
    DgCalidad->setLookupList(QStringLiteral("PRCI_COD"), items);
    DgCalidad->setFixedColumnWidth(QStringLiteral("PRCI_COD"), 220);
    DgCalidad->setFixedColumnWidth(QStringLiteral("PREC_VALOR"), 160);
}

void Tfproduccionent::muestre_calidad(bool visible, bool guardar)
{
    if (!visible && !consulta()) {
        // The open cell's text is moved into the dataset first; otherwise the state test below
        // could miss what the user has just typed.
        DgCalidad->commitEditor();
        if (CProdentcal->state() != db::ClientDataSet::Browse) {
            // post is tried only when saving was asked for. A row that cannot be posted is
            // cancelled, so the panel never closes with a reading left half edited.
            if (!guardar || !CProdentcal->post())
                CProdentcal->cancel();
        }
    }
    GbCalidad->setVisible(visible);
    if (visible)
        DgCalidad->setFocus();
}

// --- configuration, the order and its earlier entries ----------------------------------------------

void Tfproduccionent::lea_configuracion()
{
    // excedida and verifique_en_escritura both use this value, so the check on screen and the one
    // in the database apply the same tolerance.
    porcentaje_ = produccionent::porcentaje_exceso(fdm->configuracion(
        QStringLiteral("INVENTARIO"), QStringLiteral("ENSAMBLES"), QStringLiteral("MAXIMO PORCENTAJE DE EXCESO EN ORDENES DE PRODUCCION")));
}

void Tfproduccionent::lea_orden(qint64 id) { o_ = produccion::lea_orden(id); }

// The order's earlier live entries (drafts are no entries): their good units (P) and their headers'
// base units (H; none when the order has no earlier entry).
void Tfproduccionent::lea_totales()
{
    // The totals are cleared before anything can return or fail, so without an order, or after a
    // failed query, no figures of an earlier reading are left behind.
    anterior_lineas_ = db::Decimal();
    anterior_encabezados_ = db::Decimal();
    hay_anterior_ = false;
    if (orden_ <= 0 || !fdm)
        return;
    try {
        anterior_lineas_ = ent_decimal(fdm->Velquor.selectValue(
            QStringLiteral("select sum(d.PREN_CANTOK) from PRODUCCION_ENTRADA_DET d join PRODUCCION_ENTRADA_ENC e on e.PRDE_ID = d.PRDE_ID "
                           "where e.PRDE_ANULADO = 'N' and e.PRDE_ID > 0 and e.PROR_ID = ?"),
            {orden_}));
        // Each header is turned into base units before adding: headers of 3 units with factor 12
        // and 10 units with factor 1 give 36 + 10 = 46.
        const QVariant h = fdm->Velquor.selectValue(
            QStringLiteral("select sum(PRDE_CANTPROD * PRDE_FACTORPR) from PRODUCCION_ENTRADA_ENC "
                           "where PRDE_ANULADO = 'N' and PRDE_ID > 0 and PROR_ID = ?"),
            {orden_});
        // A sum over no rows is null in SQL, and that is how an order without earlier entries is
        // told from one whose headers add up to zero.
        hay_anterior_ = !h.isNull();
        anterior_encabezados_ = ent_decimal(h);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// The by-product warehouse lists the header's warehouses.
void Tfproduccionent::llene_bodegas_sub()
{
    // The choice is remembered by warehouse code, not by position, because the list is rebuilt. A
    // code no longer listed falls back to the blank first item, which means that no by-product
    // warehouse is chosen.
    const QString actual = CbBodegaSub->currentData().toString();
    CbBodegaSub->clear();
    CbBodegaSub->addItem(QString(), QString());
    for (int i = 0; i < CbBodega->count(); ++i)
        CbBodegaSub->addItem(CbBodega->itemText(i), CbBodega->itemData(i));
    const int j = CbBodegaSub->findData(actual);
    CbBodegaSub->setCurrentIndex(j >= 0 ? j : 0);
}

void Tfproduccionent::llene_unidades()
{
    // Refilling an editable combo changes its text: clear empties it and the first item added
    // becomes current. The text is therefore saved and put back, even when it is not among the
    // product's units.
    QStringList unidades;
    if (fdmArt && !o_.articulo.isEmpty())
        fdmArt->lista_unidades(o_.articulo, unidades);
    const QString actual = CbUnidad->currentText();
    CbUnidad->clear();
    CbUnidad->addItems(unidades);
    CbUnidad->setEditText(actual);
}

void Tfproduccionent::abra_operarios()
{
    QList<ui::DataGrid::ListItem> items;
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select ENOP_ID, ENOP_NOMBRE from ENSAMBLE_OPERARIO order by ENOP_NOMBRE")))
            items.append({r.value(0).toString(), r.text(1)});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // The column stores the operator's id and shows the name. After a failed query it still gets a
    // list, with whatever was read.
    DgDetalle->setLookupList(QStringLiteral("PREN_OPERARIO"), items);
}

// --- the header ----------------------------------------------------------------------------------

void Tfproduccionent::proponga_cantidad()
{
    // Proposes what is left of the order, never less than zero: with 100 ordered, earlier headers
    // of 60 propose 40, and earlier headers of 120 propose 0.
    db::Decimal cantidad = o_.cantidad;
    if (hay_anterior_)
        cantidad = anterior_encabezados_ < o_.cantidad ? o_.cantidad - anterior_encabezados_ : db::Decimal();
    CEncabezado->setValue(QStringLiteral("PRDE_CANTPROD"), QVariant::fromValue(cantidad));
    CEncabezado->setValue(QStringLiteral("PRDE_UNIPROD"), ent_texto_o_nulo(o_.unidad));
    // Without a product or without fdmArt there is no conversion to look up, and the factor is 1.
    CEncabezado->setValue(QStringLiteral("PRDE_FACTORPR"),
                          QVariant::fromValue(fdmArt && !o_.articulo.isEmpty() ? fdmArt->factor_unidad(o_.articulo, o_.unidad)
                                                                               : db::Decimal(1)));
}

void Tfproduccionent::nuevo_encabezado_propio()
{
    // Lets the conclusion question be asked again for the new entry; siguiente asks it once per
    // entry.
    concluida_ = false;
    CEncabezado->setValue(QStringLiteral("PROR_ID"), orden_);
    CEncabezado->setValue(QStringLiteral("PROR_NIT"), ent_texto_o_nulo(o_.nit));
    CEncabezado->setValue(QStringLiteral("PROR_PRODUCTO"), ent_texto_o_nulo(o_.articulo));
    CEncabezado->setValue(def.cab.bodega, ent_texto_o_nulo(o_.bodega));
    CEncabezado->setValue(QStringLiteral("PRDE_NUMOK"), QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("PRDE_COSTO"), 0);
    if (fdmArt)
        fdmArt->validar_reservas = true;
    proponga_cantidad();
}

void Tfproduccionent::muestre_encabezado_propio()
{
    // While this flag is up, the handlers of the quantity and the unit ignore changes, so loading
    // a header never raises the notice meant for user input.
    cargando_ = true;
    if (consulta()) {
        // The stored entry decides its order; the id taken from fdmInv in the constructor is
        // replaced, and the order's data is read again for it.
        orden_ = CEncabezado->value(QStringLiteral("PROR_ID")).toLongLong();
        lea_orden(orden_);
    } else {
        // A new entry starts with the order's prefix when the user may use it.
        const int p = CbPrefijo->findText(o_.prefijo);
        // The prefix is moved only while the header's id is zero, so a header that already has one
        // keeps its prefix. findText gives -1 when the order's prefix is not in the user's list,
        // and the current one then stays.
        if (p >= 0 && ent_decimal(CEncabezado->value(def.cab.id)).isZero())
            CbPrefijo->setCurrentIndex(p);
    }
    produccion::CamposOrden{EdOrden, EdNit, EdNomCliente, EdProducto, EdDescProducto}.muestre(o_);
    EdCantidad->setText(ent_numero(ent_decimal(CEncabezado->value(QStringLiteral("PRDE_CANTPROD")))));
    EdCantidad->setModified(false);
    // The list is filled before the stored unit is set, because the refill keeps whatever text the
    // box had.
    llene_unidades();
    CbUnidad->setEditText(CEncabezado->text(QStringLiteral("PRDE_UNIPROD")).trimmed());
    EdStand->setText(CEncabezado->text(QStringLiteral("PRDE_STANDPR")));
    const QString sub = CEncabezado->text(QStringLiteral("PRDE_BODRECH")).trimmed();
    if (consulta()) {
        // The by-product warehouse as stored, whatever the user's list holds today.
        CbBodegaSub->clear();
        QString nombre;
        try {
            nombre = fdm->Velquor.selectValue(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = ?"), {sub}).toString();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        // The list holds this single item. If the name could not be read the item shows blank, but
        // it still carries the stored code.
        CbBodegaSub->addItem(nombre, sub);
    } else {
        llene_bodegas_sub();
    }
    const int b = CbBodegaSub->findData(sub);
    CbBodegaSub->setCurrentIndex(b >= 0 ? b : 0);
    abra_parametros();
    cargando_ = false;
}

// Copies the boxes into the header row before it is stored. The order's id, customer and product
// come from the order in memory, not from the boxes that show them.
void Tfproduccionent::escriba_encabezado_propio()
{
    // The entry belongs to the order it was opened for (a draft taken up again included).
    CEncabezado->setValue(QStringLiteral("PROR_ID"), orden_);
    CEncabezado->setValue(QStringLiteral("PROR_NIT"), ent_texto_o_nulo(o_.nit));
    CEncabezado->setValue(QStringLiteral("PROR_PRODUCTO"), ent_texto_o_nulo(o_.articulo));
    // A quantity that cannot be read as a number is stored as zero.
    const std::optional<db::Decimal> cantidad = db::parseDisplay(EdCantidad->text());
    CEncabezado->setValue(QStringLiteral("PRDE_CANTPROD"), QVariant::fromValue(cantidad ? *cantidad : db::Decimal()));
    const QString unidad = CbUnidad->currentText().trimmed();
    CEncabezado->setValue(QStringLiteral("PRDE_UNIPROD"), ent_texto_o_nulo(unidad));
    // The factor is looked up again from the unit on screen. With no product or no unit the header
    // keeps the factor it already had, such as the one set by proponga_cantidad.
    if (fdmArt && !o_.articulo.isEmpty() && !unidad.isEmpty())
        CEncabezado->setValue(QStringLiteral("PRDE_FACTORPR"), QVariant::fromValue(fdmArt->factor_unidad(o_.articulo, unidad)));
    CEncabezado->setValue(QStringLiteral("PRDE_STANDPR"), ent_texto_o_nulo(EdStand->text()));
    // currentData is the warehouse code, while the visible text is its name; the blank item is
    // stored as null.
    CEncabezado->setValue(QStringLiteral("PRDE_BODRECH"), ent_texto_o_nulo(CbBodegaSub->currentData().toString()));
}

// Never stops the user: the limit that refuses is excedida, which works on the lines.
void Tfproduccionent::avise_superior() { ui::dialogs().information(produccionent::kSuperior); }

// More than what is left of the order (C - H) is told; the value stays.
void Tfproduccionent::cantidad_encabezado_cambiada()
{
    const std::optional<db::Decimal> cantidad = db::parseDisplay(EdCantidad->text());
    if (!cantidad)
        return;
    // With 100 ordered and earlier headers of 60, 40 passes in silence and 45 brings the notice.
    // When earlier entries already pass the order, the remainder is negative and even 0 brings it.
    if (*cantidad > o_.cantidad - anterior_encabezados_)
        avise_superior();
}

// A unit the product does not have becomes its first; the factor follows; the base units are compared
// with what is left of the order.
void Tfproduccionent::unidad_encabezado_cambiada()
{
    if (!fdmArt || o_.articulo.isEmpty())
        return;
    QString unidad = CbUnidad->currentText().trimmed();
    fdmArt->valide_unidad(o_.articulo, unidad);
    // The comparison uses the box's untrimmed text, so stray spaces also cause it to be rewritten,
    // not only a replaced unit. The flag keeps that rewrite from being taken for a user change.
    if (unidad != CbUnidad->currentText()) {
        cargando_ = true;
        CbUnidad->setEditText(unidad);
        cargando_ = false;
    }
    const db::Decimal factor = fdmArt->factor_unidad(o_.articulo, unidad);
    const std::optional<db::Decimal> cantidad = db::parseDisplay(EdCantidad->text());
    // With 40 base units left, 4 units of factor 12 make 48 and bring the notice, while 3 make 36
    // and do not.
    if (cantidad && *cantidad * factor > o_.cantidad - anterior_encabezados_)
        avise_superior();
}

bool Tfproduccionent::tecla_propia(int key)
{
    switch (key) {
    case Qt::Key_F5:
        // Not this screen's key: the readings open from their button alone.
        return true;
    case Qt::Key_F2:
        // A consulted entry is never saved, nor printed, from here.
        return consulta();
    default:
        return false;
    }
}

// An exit request while the readings are open closes only their panel, as its cancel button does,
// and returns true so that the screen itself stays.
bool Tfproduccionent::salida_propia()
{
    // isHidden looks at the panel's own state; isVisible would also be false whenever the window
    // around it is not shown.
    if (GbCalidad && !GbCalidad->isHidden()) {
        muestre_calidad(false, false);
        return true;
    }
    return false;
}

void Tfproduccionent::activacion_propia()
{
    // The list copies the header's warehouses, so it is refreshed on each activation, keeping the
    // choice. Consultation is left out because its list holds just the stored warehouse, and a
    // refill could lose it.
    if (!consulta())
        llene_bodegas_sub();
}

// --- the lines -----------------------------------------------------------------------------------

void Tfproduccionent::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"PREN_CODBAR", "Subproducto"}, {"BODE_COD", "Bod."},    {"PREN_CANTOK", "Cant."},
                              {"PREN_UNIDAD", "Unidad"},      {"PREN_LOTE", "Lote"},   {"PREN_STAND", "Stand"},
                              {"PREN_PESO", "Peso"},          {"PREN_COSTO", "Costo"}, {"PREN_OPERARIO", "Operario"},
                              {"PREN_CANTMAL", "Cant.Subp."}, {"PREN_TURNO", "Turno"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    // Hidden columns still take part in the rules: acepte_linea checks PREN_CANTMAL and the line
    // defaults set the item code and the factor.
    for (const char *oculto : {"PRDE_ID", "PREN_ITEM", "ARTI_COD", "PREN_FACTOR", "PREN_CANTMAL", "PREN_ANULADO", "PREN_TRANSMIT",
                               "PREN_TURNO"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    // The weight is not typed: cantidad_linea_cambiada works it out from the item and its
    // quantity.
    CDetalle->setFieldReadOnly(QStringLiteral("PREN_PESO"), true);
    // A line stands only with a good or a by-product quantity: one with neither is dropped.
    ui::setDropNewRowWithoutKey(*CDetalle, {QStringLiteral("PREN_CANTOK"), QStringLiteral("PREN_CANTMAL")});
}

void Tfproduccionent::configure_rejilla()
{
    DgDetalle->setNumberFormat(QStringLiteral("PREN_CANTOK"), QStringLiteral("#,###.00##"));
    DgDetalle->setNumberFormat(QStringLiteral("PREN_PESO"), QStringLiteral("#,###.00##"));
    DgDetalle->setNumberFormat(QStringLiteral("PREN_COSTO"), QStringLiteral("#,###.00"));
    DgDetalle->setFixedColumnWidth(QStringLiteral("BODE_COD"), 45);
    DgDetalle->setFixedColumnWidth(QStringLiteral("PREN_CANTOK"), 90);
    DgDetalle->setFixedColumnWidth(QStringLiteral("PREN_UNIDAD"), 70);
    // A cost of a finished product runs to tens of thousands: its column shows it whole.
    DgDetalle->setFixedColumnWidth(QStringLiteral("PREN_COSTO"), 100);
    DgDetalle->setFixedColumnWidth(QStringLiteral("PREN_PESO"), 70);
    abra_operarios();
    // The handlers below change the line, so a consulted entry gets the formats and lists but none
    // of them.
    if (consulta())
        return;
    CeldasLinea celdas;
    celdas.cantidad = [this] { cantidad_linea_cambiada(); };
    celdas.unidad = [this] { unidad_linea_cambiada(); };
    // Changing the warehouse looks up the stand for the item there, but only when the line has
    // none, so a stand already typed is kept.
    celdas.bodega = [this] {
        const QString articulo = texto(def.det.articulo);
        if (!articulo.isEmpty() && texto(QStringLiteral("PREN_STAND")).isEmpty()) {
            QString stand;
            fdmArt->stand_articulo(articulo, texto(def.det.bodega), stand);
            ponga(QStringLiteral("PREN_STAND"), ent_texto_o_nulo(stand));
        }
    };
    celdas.existencias_en_bodega = true;
    ponga_celdas_linea(celdas);
}

// The line's item as the order's product or a code typed: cost at the date, stand, lot "1" for a lot
// item going to a warehouse that keeps no lots.
void Tfproduccionent::articulo_de_linea(const QString &articulo)
{
    // The unit, the warehouse and lotes_ must already belong to this item, because the cost
    // depends on the unit and the lot rule on the other two. nueva_linea sets them before calling,
    // and codigo_digitado calls only after tome_articulo has accepted the code.
    const QString unidad = texto(def.det.unidad);
    ponga(QStringLiteral("PREN_COSTO"), QVariant::fromValue(fdmArt->costo_promedio(articulo, unidad, fecha_encabezado())));
    if (texto(QStringLiteral("PREN_STAND")).isEmpty()) {
        QString stand;
        fdmArt->stand_articulo(articulo, texto(def.det.bodega), stand);
        ponga(QStringLiteral("PREN_STAND"), ent_texto_o_nulo(stand));
    }
    if (lotes_ && !fdmArt->bodega_lote(texto(def.det.bodega)))
        ponga(def.det.lote, QStringLiteral("1"));
}

// A new line: the order's product in the by-product warehouse (the product's when none is chosen).
void Tfproduccionent::nueva_linea(db::ClientDataSet &ds)
{
    // The by-product warehouse comes first and the header's own warehouse is the fallback, taken
    // as they stand when the line is created; changing either box later does not touch existing
    // lines.
    const QString sub = CbBodegaSub->currentData().toString();
    ds.setValue(def.det.bodega, ent_texto_o_nulo(sub.isEmpty() ? CbBodega->currentData().toString() : sub));
    ds.setValue(QStringLiteral("PREN_PESO"), 0);
    ds.setValue(def.det.factor, 1);
    // The units and the description of the previous line are cleared before the product is looked
    // up, so an early return leaves a line without an item and without another item's units.
    unidades_.clear();
    DgDetalle->setPickList(def.det.unidad, unidades_);
    EdDescripcion->clear();
    if (o_.articulo.isEmpty())
        return;
    QString id, desc, unidad;
    try {
        // Fills the id, description and unit through its arguments, and its result becomes the lot
        // flag that articulo_de_linea reads at the end.
        lotes_ = fdmArt->valide_articulo(o_.articulo, id, desc, unidad);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // An empty description means that there is no item to propose; the line stays open for a code,
    // and acepte_linea refuses it until it has one.
    if (desc.isEmpty())
        return;
    ds.setValue(def.det.codigo, o_.articulo);
    ds.setValue(def.det.articulo, id);
    ds.setValue(def.det.descripcion, desc);
    ds.setValue(def.det.unidad, unidad);
    ds.setValue(def.det.factor, QVariant::fromValue(fdmArt->factor_unidad(id, unidad)));
    fdmArt->lista_unidades(id, unidades_);
    DgDetalle->setPickList(def.det.unidad, unidades_);
    EdDescripcion->setText(desc);
    articulo_de_linea(id);
}

bool Tfproduccionent::codigo_digitado(QString codigo)
{
    // A code that is not accepted stops here, so the cost, stand and lot of the line are not
    // recalculated.
    if (!tome_articulo(codigo))
        return false;
    articulo_de_linea(texto(def.det.articulo));
    return true;
}

// The weight of the good units (a quantity of 0 is no quantity: a line with neither quantity goes).
void Tfproduccionent::cantidad_linea_cambiada()
{
    const QVariant v = CDetalle->value(QStringLiteral("PREN_CANTOK"));
    // Zero is turned into null because the rule set in configure_campos drops a new line by its
    // missing quantities, and null is what marks one as missing.
    if (!v.isNull() && ent_decimal(v).isZero())
        ponga(QStringLiteral("PREN_CANTOK"), QVariant());
    const QString articulo = texto(def.det.articulo);
    if (!articulo.isEmpty())
        ponga(QStringLiteral("PREN_PESO"), QVariant::fromValue(peso_linea(articulo, valor(QStringLiteral("PREN_CANTOK")))));
}

void Tfproduccionent::unidad_linea_cambiada() { tome_unidad(); }

// Adds up the good units of this entry, including the line being typed. It gives zero while the
// dataset is missing or closed, so the footer can ask for it at any time.
db::Decimal Tfproduccionent::suma_lineas() const
{
    db::Decimal s;
    if (!CDetalle || !CDetalle->isActive())
        return s;
    const int campo = CDetalle->fieldIndex(QStringLiteral("PREN_CANTOK"));
    const bool editando = CDetalle->state() != db::ClientDataSet::Browse;
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        // The stored copy of the row under edit is skipped and its edit buffer is added once after
        // the loop. With stored lines of 10 and 20 and the second being changed to 25, the sum is
        // 35, not 30 or 55.
        if (editando && i == CDetalle->currentRow())
            continue;
        s += ent_decimal(CDetalle->rowValues(i).value(campo));
    }
    if (editando)
        s += ent_decimal(CDetalle->value(QStringLiteral("PREN_CANTOK")));
    return s;
}

// Compares this entry and the earlier ones with the order. With 100 ordered, 60 entered earlier
// and 5 percent of tolerance, lines adding up to 45 are accepted and 46 are refused.
bool Tfproduccionent::excedida(const db::Decimal &s) const
{
    return produccionent::excede(s, anterior_lineas_, o_.cantidad, porcentaje_);
}

bool Tfproduccionent::acepte_linea(db::ClientDataSet &ds)
{
    // A line whose code was cleared keeps its quantities: it needs an item before it stands.
    if (texto(def.det.articulo).isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar el artículo de la línea."));
        celda_del_mensaje(def.det.codigo);
        return false;
    }
    // Signs are checked before the total because a negative quantity would lower the sum and make
    // room for too many units in other lines. A missing quantity counts as zero and passes.
    for (const char *campo : {"PREN_CANTOK", "PREN_CANTMAL"}) {
        if (ent_decimal(ds.value(QString::fromLatin1(campo))) < db::Decimal()) {
            ui::dialogs().information(QStringLiteral("La cantidad no puede ser negativa."));
            celda_del_mensaje(QString::fromLatin1(campo));
            return false;
        }
    }
    // The line is still in its edit buffer here and suma_lineas already counts it, so the excess
    // is caught before the line is accepted.
    if (excedida(suma_lineas())) {
        ui::dialogs().information(produccionent::kExceso);
        celda_del_mensaje(QStringLiteral("PREN_CANTOK"));
        return false;
    }
    return true;
}

QString Tfproduccionent::texto_pie() const
{
    return QStringLiteral("Items: %1   Cantidad: %2")
        .arg(CDetalle ? CDetalle->recordCount() : 0)
        .arg(db::formatNumber(suma_lineas(), 2, db::displayStyle()));
}

// --- the save ------------------------------------------------------------------------------------

// The line being typed with neither quantity is dropped, not refused.
bool Tfproduccionent::cierre_linea()
{
    // The cell's text must reach the dataset before the quantities are tested; otherwise a line
    // whose quantity was just typed would look empty and be cancelled.
    DgDetalle->commitEditor();
    if (CDetalle->state() != db::ClientDataSet::Browse && ent_decimal(CDetalle->value(QStringLiteral("PREN_CANTOK"))).isZero() &&
        ent_decimal(CDetalle->value(QStringLiteral("PREN_CANTMAL"))).isZero())
        CDetalle->cancel();
    return TPantallaDocumento::cierre_linea();
}

// The shared checks run first and the total is tested only if they pass. The earlier units used
// here were read when the screen was created, which is why the check is repeated inside the write.
bool Tfproduccionent::verifique_lineas()
{
    if (!TPantallaDocumento::verifique_lineas())
        return false;
    if (excedida(suma_lineas())) {
        ui::dialogs().information(produccionent::kExceso);
        return false;
    }
    return true;
}

// Inside the write, with the entry's rows in: the order held and its good units checked again with
// every other live entry as committed now (a second user's entry saved meanwhile counts), then the
// quality readings written with the entry.
QString Tfproduccionent::verifique_en_escritura(db::Transaction &tr)
{
    const QVariant id = CEncabezado->value(def.cab.id);
    {
        // The statement lives in its own block and closes its cursor before the readings are
        // written in the same transaction. It receives the entry's id, so the entry's rows must
        // already be written in this transaction.
        db::Statement v(tr, QStringLiteral("select MENSAJE from VERIFIQUE_EXCESO_PRODENT(?, ?)"));
        v.bindAll({id, QVariant::fromValue(porcentaje_)});
        v.execute(&tr);
        QString mensaje;
        // No row, or a blank message, means that the entry is accepted. A message is returned as
        // the reason for refusing, and the readings are then not written.
        if (v.fetch())
            mensaje = v.value(0).toString().trimmed();
        v.closeCursor();
        if (!mensaje.isEmpty())
            return mensaje;
    }
    // The readings go through the transaction that holds the entry, so they are committed or
    // rolled back together with it.
    documentos::escriba_filas(tr, *CProdentcal,
                              {QStringLiteral("PRODUCCION_ENTRADA_CALIDAD"), QStringLiteral("PRDE_ID"),
                               {QStringLiteral("PRCI_COD"), QStringLiteral("PREC_VALOR"), QStringLiteral("PREC_OBS")},
                               QStringLiteral("PRCI_COD"),
                               {QStringLiteral("PRCI_COD")},
                               {}},
                              id);
    return {};
}

void Tfproduccionent::rechazo_en_escritura(const QString &mensaje) { TPantallaDocumento::rechazo_en_escritura(mensaje); }

// Once the entry is stored and posted: the order concluded when the user says so, the entry's id handed
// back, and the screen closes.
void Tfproduccionent::siguiente()
{
    // The mark is set before the question is shown, so that coming back here for the same entry
    // does not ask twice. The id is handed back before the shared step runs, because that step
    // ends the work with this entry.
    if (!concluida_) {
        concluida_ = true;
        pregunte_conclusion();
        if (fdmInv)
            fdmInv->id_entrada_produccion = QString::number(CEncabezado->value(def.cab.id).toLongLong());
    }
    TPantallaDocumento::siguiente();
}

// The question when this entry holds good units and the order's live entries, as committed now, pass
// the ordered quantity. Yes concludes the order only while it is still active.
void Tfproduccionent::pregunte_conclusion()
{
    // An entry with only by-product units adds nothing to the ordered total, so it never raises
    // the question.
    if (suma_lineas().isZero() || orden_ <= 0)
        return;
    db::Decimal producido;
    try {
        // This entry is already stored when the query runs, so its lines are in the sum and must
        // not be added again.
        producido = ent_decimal(fdm->Velquor.selectValue(
            QStringLiteral("select sum(d.PREN_CANTOK) from PRODUCCION_ENTRADA_DET d join PRODUCCION_ENTRADA_ENC e on e.PRDE_ID = d.PRDE_ID "
                           "where e.PRDE_ANULADO = 'N' and e.PRDE_ID > 0 and e.PROR_ID = ? and coalesce(d.PREN_ANULADO, 'N') = 'N'"),
            {orden_}));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // The total must be strictly greater: with 100 ordered, 100 produced does not ask and 101
    // does.
    if (!(producido > o_.cantidad))
        return;
    if (ui::dialogs().question(QStringLiteral("Se completó el total de unidades de la orden. Desea concluir la orden ") + o_.numero +
                               QStringLiteral("?")) != ui::Answer::Yes)
        return;
    try {
        // The block may run again after a conflict, so it holds only the update and no dialogs.
        // The conditions on the state and on the annulled flag keep an order that someone else has
        // already closed or annulled unchanged.
        const int cambiadas = db::retryOnConflict(fdm->Velquor, [this](db::Transaction &tr) {
            db::Statement u(tr, QStringLiteral("update PRODUCCION_ORDEN set PROR_ESTADO = 'O', PROR_USUARIO = ? "
                                               "where PROR_ID = ? and PROR_ESTADO = 'A' and PROR_ANULADO = 'N'"));
            u.bindAll({fdm->usuario_actual, orden_});
            u.execute(&tr);
            return u.affectedRows();
        });
        // No row changed means that the order was no longer active when the update ran. The user
        // is told, and the entry itself stays stored.
        if (cambiadas == 0)
            ui::dialogs().information(
                QStringLiteral("Otro usuario cambió el estado de la orden de producción: no se concluyó."));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// === consultation ================================================================================

Tfedtproduccionent::Tfedtproduccionent(QWidget *parent) : Tfproduccionent(Modo::Consulta, parent) {}
