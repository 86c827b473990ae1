/*
 * Describes document type 11 to the document family and builds the entry's own part of the screen:
 * its header controls, its two source panels and their buttons. The constructor hands the
 * definition to TPantallaDocumento, makes the controls and then lets the base finish the creation.
 * From there the overrides carry three header values between the widgets and CEncabezado, and the
 * settings read at creation steer what may be edited. A consultation has the header controls but
 * no panels, so code that serves both modes must allow for null panel pointers.
 * `cargando_entrada_` is the shared flag that tells a value being loaded from one being typed.
 */
#include "stock/entrada.h"

#include "accounting/contabilizacion.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace entradas {

namespace {

// The 11 set here must agree with the 11 of the posting data, the interface and date calls below,
// and the two registry calls at the end of the namespace.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 11;
    d.clase_nuevo = QStringLiteral("Tfentrada");
    d.clase_consulta = QStringLiteral("Tfedtentrada");
    d.clase_busqueda = QStringLiteral("Tfbuscentrada");
    d.clase_impresion = QStringLiteral("Tfimprentrada");
    d.tabla = QStringLiteral("ENTRADAS");
    d.tabla_detalle = QStringLiteral("ENTRADAS_DETALLE");
    d.conjunto = QStringLiteral("CEntrada");
    d.conjunto_detalle = QStringLiteral("CEntradaDet");
    d.proveedor = QStringLiteral("TEntrada");
    d.proveedor_detalle = QStringLiteral("TEntdetalle");
    d.proveedor_busqueda = QStringLiteral("QBuscentrada");
    // Each column by its member's name: the columns' structs grow with the family, and a member
    // added in the middle must never shift these.
    d.cab.id = QStringLiteral("ENTR_ID");
    d.cab.numero = QStringLiteral("ENTR_NUMERO");
    d.cab.fecha = QStringLiteral("ENTR_FECHA");
    d.cab.usuario = QStringLiteral("ENTR_USUARIO");
    d.cab.anulado = QStringLiteral("ENTR_ANULADO");
    d.cab.transmitido = QStringLiteral("ENTR_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.concepto = QStringLiteral("ENTR_CONC");
    d.cab.referencia = QStringLiteral("ENTR_REFER");
    d.cab.tercero = QStringLiteral("ENTR_NOMTERC");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.observaciones = QStringLiteral("ENTR_OBS");
    d.det.item = QStringLiteral("ENDE_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("ENDE_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("ENDE_CANT");
    d.det.descripcion = QStringLiteral("ENDE_DESC");
    d.det.anulado = QStringLiteral("ENDE_ANULADO");
    d.det.transmitido = QStringLiteral("ENDE_TRANSMIT");
    d.det.factor = QStringLiteral("ENDE_FACTOR");
    d.det.lote = QStringLiteral("ENDE_LOTE");
    d.det.unidad = QStringLiteral("ENDE_UNIDAD");
    d.det.iva_porc = QStringLiteral("ENDE_IVAPORC");
    d.det.consumo = QStringLiteral("ENDE_CONSUMO");
    d.det.costo = QStringLiteral("ENDE_COSTO");
    d.det.iva_monto = QStringLiteral("ENDE_IVAMONTO");
    d.det.total = QStringLiteral("ENDE_TOTAL");
    // The entry stores the lot's expiry with the line; no column is read from the lots.
    d.det.vence = QString();
    // The grid's columns in the order shown; the rest are hidden.
    d.columnas_detalle = {QStringLiteral("ENDE_CODBAR"),   QStringLiteral("BODE_COD"),      QStringLiteral("ENDE_CANT"),
                          QStringLiteral("ENDE_UNIDAD"),   QStringLiteral("ENDE_LOTE"),     QStringLiteral("LOTE_VENCE"),
                          QStringLiteral("ENDE_STAND"),    QStringLiteral("ENDE_COSTO"),    QStringLiteral("ENDE_COSTON"),
                          QStringLiteral("ENDE_DTOPORC"),  QStringLiteral("ENDE_IVAMONTO"), QStringLiteral("ENDE_CONSUMO"),
                          QStringLiteral("ENDE_TOTAL"),    QStringLiteral("ENDE_TOTALN"),   QStringLiteral("ENTR_ID"),
                          QStringLiteral("ENDE_ITEM"),     QStringLiteral("ARTI_COD"),      QStringLiteral("ENDE_FACTOR"),
                          QStringLiteral("ENDE_DTOMONTO"), QStringLiteral("ENDE_IVAPORC"),  QStringLiteral("ENDE_DESC"),
                          QStringLiteral("ENDE_OBS"),      QStringLiteral("ENDE_ANULADO"),  QStringLiteral("ENDE_TRANSMIT")};
    // Copied when this function runs, not when the program loads. The list is a namespace-level
    // object filled at start-up, so the definition must not be asked for from another file's
    // static initialisation, where the list might not be built yet.
    d.montos_dos_decimales = kMontosDosDecimales;
    // Header columns only. The id, the number, the user and the annulled mark are not among them.
    d.columnas_borrador = {QStringLiteral("BODE_COD"),     QStringLiteral("ENTR_FECHA"),   QStringLiteral("ENTR_CONC"),
                           QStringLiteral("ENTR_REFER"),   QStringLiteral("ENTR_IMPTOS"),  QStringLiteral("ENTR_NOMTERC"),
                           QStringLiteral("TERC_NIT"),     QStringLiteral("ENTR_OBS"),     QStringLiteral("ENTR_ORDEN"),
                           QStringLiteral("ENTR_ORDENID"), QStringLiteral("ENTR_CONSOLIDA")};
    d.cambie_id = "CAMBIE_ID_ENTRADA";
    d.contable = {11, "CONTABIL_ENTRADA", true};
    d.interfaz = ModuloInterfaz::Inventario;
    d.replica = u'E';
    d.acceso.nuevo = 10;
    d.acceso.consultar = 11;
    d.acceso.anular = 12;
    // The one access number this file uses itself: lea_configuracion asks for it by way of
    // `def.acceso.costos`.
    d.acceso.costos = 13;
    d.vocabulario.titulo = QStringLiteral("Entradas de mercancía");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de Entradas de mercancía");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de entradas de mercancía");
    d.vocabulario.sin_lineas = QStringLiteral("Debe incluir al menos un item en la entrada.");
    d.vocabulario.borrador = QStringLiteral(
        "Se encontró una entrada previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra la entrada solicitada");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular la entrada ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente la entrada ");
    d.vocabulario.exportacion = QStringLiteral("Entradas");
    d.vocabulario.exportacion_consulta = QStringLiteral("Edentrada");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscEntrMerc");
    d.vocabulario.documento_copia = QStringLiteral("Ent No.");
    // The explicit reference return matters: without it the lambda would yield a copy, and
    // clearing that copy would leave the id in the data module. `fdmInv` is read at each call, so
    // the module need not exist when the definition is built.
    d.ranura = []() -> QString & { return fdmInv->id_entrada; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmInv->abre_interfaz(11, prefijo, elegir); };
    d.valide_fecha_bloqueo = [](QDate &fecha, const QString &prefijo) { return fdmInv->valide_fecha_inv(fecha, 11, prefijo); };
    return d;
}

}  // namespace

// Matched by column name. Percentages are in the list along with the amounts, so a discount of
// 3.333 % counts as a two-decimal value too; quantity and factor are left out and are not bound by
// it.
const QStringList kMontosDosDecimales = {QStringLiteral("ENDE_COSTO"),    QStringLiteral("ENDE_DTOPORC"),
                                         QStringLiteral("ENDE_DTOMONTO"), QStringLiteral("ENDE_IVAPORC"),
                                         QStringLiteral("ENDE_IVAMONTO"), QStringLiteral("ENDE_CONSUMO"),
                                         QStringLiteral("ENDE_TOTAL"),    QStringLiteral("ENDE_COSTON"),
                                         QStringLiteral("ENDE_TOTALN")};

// The reference returned is dropped on purpose: the call is made for its registration. It passes
// the same key and builder as definicion(), and the two must stay alike.
void registre_documento_entrada() { documentos::definicion_registrada(11, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(11, defina); }

}  // namespace entradas

// === creation ====================================================================================

Tfentrada::Tfentrada(QWidget *parent) : Tfentrada(Modo::Nuevo, parent) {}

// Both modes come through here. While this constructor runs, virtual calls reach Tfentrada's
// overrides and not those of a class derived from it, so a subclass has to apply its own changes
// in its own constructor.
Tfentrada::Tfentrada(Modo modo, QWidget *parent) : TPantallaDocumento(entradas::definicion(), modo, parent)
{
    // Must come before termine_creacion: lea_configuracion and muestre_encabezado_propio use
    // CkImptos and EdOrden without a null check.
    cree_controles_entrada();
    termine_creacion();
}

Tfentrada::~Tfentrada() = default;

// Makes the header controls for both modes, then returns early in a consultation. What is created
// after that return (PnNegativos, PnSalida and their buttons) stays null there, which is why
// salida_propia and tecla_propia test the pointers.
void Tfentrada::cree_controles_entrada()
{
    CkImptos = new QCheckBox(QStringLiteral("Imptos incluídos"), this);
    CkImptos->setObjectName(QStringLiteral("CkImptos"));
    EdOrden = new QLineEdit(this);
    EdOrden->setObjectName(QStringLiteral("EdOrden"));
    EdOrden->setMaxLength(60);
    BtOrden = imagen(QStringLiteral("BtOrden"), QStringLiteral("Orden"));
    // Field and button share one widget so that they take a single place in the header grid: row
    // 2, columns 3 and 4. The field has the stretch, so the button keeps its size.
    auto *orden = new QWidget(this);
    {
        auto *l = new QHBoxLayout(orden);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(EdOrden, 1);
        l->addWidget(BtOrden);
    }
    rejilla_encabezado()->addWidget(CkImptos, 0, 4);
    rejilla_encabezado()->addWidget(etiqueta(QStringLiteral("Orden:")), 2, 2);
    rejilla_encabezado()->addWidget(orden, 2, 3, 1, 2);
    // The mark is typed between the warehouse and the third party, where it stands.
    QWidget::setTabOrder(CbBodega, CkImptos);
    QWidget::setTabOrder(CkImptos, EdTercero);
    // The order is typed after the third party, before the lines.
    QWidget::setTabOrder(EdTercero, EdOrden);
    // Returning before the connections means that showing a stored entry can neither recalculate
    // its lines nor look its order up.
    if (consulta()) {
        CkImptos->setEnabled(false);
        EdOrden->setReadOnly(true);
        EdOrden->setFocusPolicy(Qt::NoFocus);
        BtOrden->hide();
        return;
    }
    // `toggled` is also emitted when code calls setChecked, not just on a click. The flag keeps
    // muestre_encabezado_propio from setting off a recalculation while it shows the header.
    connect(CkImptos, &QCheckBox::toggled, this, [this] {
        if (!cargando_entrada_)
            cambie_impuestos();
    });
    // The order: typed and left, picked with the button or a double click on the field.
    connect(EdOrden, &QLineEdit::editingFinished, this, [this] {
        // Enter emits this signal as well as leaving the field, so orden_digitada can be called
        // again for a text that has not changed.
        if (!cargando_entrada_)
            orden_digitada();
    });
    connect(BtOrden, &QToolButton::clicked, this, [this] { abra_selector_orden(); });
    RegistroPantallas::instancia().enlace(BtOrden, QStringLiteral("Tfbuscordeninv"));
    // QLineEdit has no double-click signal; the event filter is what lets eventFilter see one on
    // this field.
    EdOrden->installEventFilter(this);

    // Negative stock range panel, hidden until "F8:Trae Negativos".
    PnNegativos = new documentos::PanelExistencias(
        documentos::PanelExistencias::Signo::Negativas,
        {QStringLiteral("PnNegativos"), QStringLiteral("CbFamiliaDesde"), QStringLiteral("CbFamiliaHasta"),
         QStringLiteral("CbGrupoDesde"), QStringLiteral("CbGrupoHasta"), QStringLiteral("BtCancelaNegativos")},
        this);
    // Shortcuts to controls that belong to the panel. They are valid only as long as PnNegativos
    // is, and must not be deleted on their own.
    CbFamiliaDesde = PnNegativos->familia_desde;
    CbFamiliaHasta = PnNegativos->familia_hasta;
    CbGrupoDesde = PnNegativos->grupo_desde;
    CbGrupoHasta = PnNegativos->grupo_hasta;
    BtTraeExistencias = PnNegativos->trae;
    BtCancelaNegativos = PnNegativos->cancela;
    capa_principal()->insertWidget(3, PnNegativos);

    // Exit copy panel, hidden until "F7:Traer Salida".
    PnSalida = new QWidget(this);
    PnSalida->setObjectName(QStringLiteral("PnSalida"));
    {
        auto *l = new QHBoxLayout(PnSalida);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Número:"), PnSalida));
        CbPrefSalida = new QComboBox(PnSalida);
        CbPrefSalida->setObjectName(QStringLiteral("CbPrefSalida"));
        CbPrefSalida->setMinimumWidth(70);
        EdNumSalida = new QLineEdit(PnSalida);
        EdNumSalida->setObjectName(QStringLiteral("EdNumSalida"));
        // Limits the length to six characters and nothing else; no validator is set, so the text
        // may hold something other than digits.
        EdNumSalida->setMaxLength(6);
        EdNumSalida->setMaximumWidth(90);
        BtCopiarSalida = new QPushButton(QStringLiteral("F2:Copiar"), PnSalida);
        BtCopiarSalida->setObjectName(QStringLiteral("BtCopiarSalida"));
        BtSalirSalida = new QPushButton(QStringLiteral("Esc:Salir"), PnSalida);
        BtSalirSalida->setObjectName(QStringLiteral("BtSalirSalida"));
        l->addWidget(CbPrefSalida);
        l->addWidget(EdNumSalida);
        l->addWidget(BtCopiarSalida);
        l->addWidget(BtSalirSalida);
        l->addStretch(1);
    }
    // Hidden explicitly, so showing the screen does not bring the panel up with it. The same state
    // is what isHidden() reports to salida_propia and tecla_propia.
    PnSalida->hide();
    // Also inserted at 3, after PnNegativos went in at 3: this panel takes the place and pushes
    // the negative stock panel to 4, so the exit panel stands above it.
    capa_principal()->insertWidget(3, PnSalida);

    BtTraerSalida = new QPushButton(QStringLiteral("F7:Traer Salida"), this);
    BtTraerSalida->setObjectName(QStringLiteral("BtTraerSalida"));
    BtNegativos = new QPushButton(QStringLiteral("F8:Trae Negativos"), this);
    BtNegativos->setObjectName(QStringLiteral("BtNegativos"));
    for (QPushButton *b : {BtTraerSalida, BtNegativos}) {
        // Without focus, a click on these buttons does not take the cursor out of the field being
        // typed, so that field is not left by it.
        b->setFocusPolicy(Qt::NoFocus);
        // Inserts before the row's last item, with the count taken anew each time. With three
        // items the first button goes to index 2 and the row grows to four; the second goes to 3,
        // after the first, and the last item stays last.
        fila_botones()->insertWidget(fila_botones()->count() - 1, b);
    }
    connect(BtNegativos, &QPushButton::clicked, PnNegativos, &documentos::PanelExistencias::muestre);
    connect(BtTraerSalida, &QPushButton::clicked, this, [this] { abra_panel_salida(); });
    connect(BtCopiarSalida, &QPushButton::clicked, this, [this] { traiga_salida(); });
    connect(BtSalirSalida, &QPushButton::clicked, PnSalida, &QWidget::hide);
    connect(BtTraeExistencias, &QPushButton::clicked, this, [this] { traiga_negativos(); });
}

void Tfentrada::lea_configuracion()
{
    // Fixes the INVENTARIO module for the settings below. The one from FACTURACION further down
    // needs the full call.
    auto conf = [](const char *categoria, const char *propiedad) {
        return fdm->configuracion(QStringLiteral("INVENTARIO"), QString::fromUtf8(categoria), QString::fromUtf8(propiedad));
    };
    // The yes/no settings compare with exactly "SI": an empty value, "si" or "S" counts as no.
    columna_consumo_ = conf("DOCUMENTOS", "MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS") == QLatin1String("SI");
    // Kept as text, like `costo_cero_`, because it names a choice and is not a yes/no setting.
    politica_costo_ = conf("ENTRADAS", "COSTO A SUGERIR EN ENTRADAS");
    negativas_ = conf("DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS") == QLatin1String("SI");
    inhabilitar_imptos_ =
        conf("DOCUMENTOS", "INHABILITAR CASILLA DE IMPUESTOS INCLUIDOS EN LOS DOCUMENTOS") == QLatin1String("SI");
    filtrar_familia_ = conf("EXISTENCIAS", "FILTRAR BODEGAS POR FAMILIA Y GRUPO DE INVENTARIO") == QLatin1String("SI");
    costo_cero_ = conf("ENTRADAS", "ACCION A TOMAR SI EL COSTO ES CERO");
    verificar_orden_ = conf("ENTRADAS", "VERIFICAR CODIGOS DE LA ORDEN") == QLatin1String("SI");
    acceso_costos_ = fdm->valide_acceso(QStringLiteral("INVENTARIO"), def.acceso.costos);
    consumo_en_base_ = fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("ARTICULOS"),
                                          QStringLiteral("IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA")) ==
                       QLatin1String("SI");
    // A consultation has already disabled the box. Without this test, a setting that does not
    // forbid the box would enable it again on a read-only entry.
    if (!consulta())
        CkImptos->setEnabled(!inhabilitar_imptos_);
}

// === header ======================================================================================

void Tfentrada::nuevo_encabezado_propio()
{
    // Back to no source order, in step with the zero put in ENTR_ORDENID below.
    orden_origen_ = QStringLiteral("0");
    CEncabezado->setValue(QStringLiteral("ENTR_IMPTOS"), QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("ENTR_ORDENID"), 0);
    CEncabezado->setValue(QStringLiteral("ENTR_CONSOLIDA"), 0);
    // The previous entry on this screen may have held a consolidation's summed lines; its quantity
    // and unit columns must not stay locked for the new one.
    bloquee_cantidades(false);
}

void Tfentrada::muestre_encabezado_propio()
{
    // Raised around the widget changes and lowered at the end. It is a plain flag, not a counter,
    // so a return added in between would leave the box and the order field deaf to the user.
    cargando_entrada_ = true;
    // Only "S" ticks the box; "N", an empty value or anything else shows it clear.
    CkImptos->setChecked(CEncabezado->text(QStringLiteral("ENTR_IMPTOS")) == QLatin1String("S"));
    EdOrden->setText(CEncabezado->text(QStringLiteral("ENTR_ORDEN")));
    // setText leaves the cursor at the end; moving it to the start shows the beginning of an order
    // text longer than the field.
    EdOrden->setCursorPosition(0);
    cargando_entrada_ = false;
}

void Tfentrada::escriba_encabezado_propio()
{
    CEncabezado->setValue(QStringLiteral("ENTR_IMPTOS"), CkImptos->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    const QString orden = EdOrden->text();
    // An empty field is handed over as an empty QVariant, not as a zero-length string. Nothing is
    // trimmed, so a field holding just spaces still counts as text.
    CEncabezado->setValue(QStringLiteral("ENTR_ORDEN"), orden.isEmpty() ? QVariant() : QVariant(orden));
}

// The prefix's taxes default.
void Tfentrada::prefijo_cambiado()
{
    // The lines are worked out again only when the call returns true; otherwise they are left as
    // they are.
    if (impuestos_del_prefijo(CkImptos))
        cambie_impuestos();
}

// Closes one panel per call and returns true when it did. With both open, the first call hides the
// negative stock panel, the second the exit panel, and the third returns false.
bool Tfentrada::salida_propia()
{
    // The cast gives both pointers the same type, which the braced list needs to be deduced.
    for (QWidget *panel : {static_cast<QWidget *>(PnNegativos), PnSalida}) {
        // isHidden() looks at the panel's own state; isVisible() would also be false whenever the
        // screen itself is not shown.
        if (panel && !panel->isHidden()) {
            panel->hide();
            return true;
        }
    }
    return false;
}

// F2 in the exit copy panel copies; everywhere else it saves.
bool Tfentrada::tecla_propia(int key)
{
    // The panel being open is not enough: the focus must be inside it, so F2 pressed from the
    // lines still saves. With no focused widget, isAncestorOf gets null and returns false.
    if (key == Qt::Key_F2 && PnSalida && !PnSalida->isHidden() && PnSalida->isAncestorOf(QApplication::focusWidget())) {
        traiga_salida();
        // The key counts as used whatever the copy came to, so a copy that loads nothing does not
        // turn into a save.
        return true;
    }
    return false;
}
