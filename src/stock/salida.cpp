/*
 * Gives the shared document code a description of the stock exit, and adds to the exit screen its
 * own controls and header values. The description is registered as a function under document type
 * 12, and the constructor hands the resulting object to the base screen. The controls must exist
 * before creation is finished, because reading the configuration and showing the header use them
 * without a null test. Header values pass both ways between the CEncabezado record and the
 * controls, and cargando_salida_ mutes the handlers while a record is shown. In consultation mode
 * the controls are made read-only and the editing panels are not created.
 */
#include "stock/salida.h"

#include "accounting/contabilizacion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace salidas {

namespace {

// Builds the whole description by value. It is handed over as a function, not called here, so the
// lambdas it stores look up fdmInv when they run, not when the description is built.
documentos::Definicion defina()
{
    documentos::Definicion d;
    // The same 12 is repeated in the accounting entry, the interface and date lambdas and both
    // registration calls below. They must change together.
    d.tipo = 12;
    d.clase_nuevo = QStringLiteral("TFSalidas");
    d.clase_consulta = QStringLiteral("Tfedtsalidas");
    d.clase_busqueda = QStringLiteral("Tfbuscsalida");
    d.clase_impresion = QStringLiteral("Tfimprsalida");
    d.tabla = QStringLiteral("SALIDAS");
    d.tabla_detalle = QStringLiteral("SALIDAS_DETALLE");
    // The record sets keep the names the program's providers know them by.
    d.conjunto = QStringLiteral("CEntrada");
    d.conjunto_detalle = QStringLiteral("CEntradaDet");
    d.proveedor = QStringLiteral("TSalidas");
    d.proveedor_detalle = QStringLiteral("TSaldetalle");
    d.proveedor_busqueda = QStringLiteral("QBuscsalida");
    // Each column by its member's name: the columns' structs grow with the family, and a member
    // added in the middle must never shift these.
    d.cab.id = QStringLiteral("SALI_ID");
    d.cab.numero = QStringLiteral("SALI_NUMERO");
    d.cab.fecha = QStringLiteral("SALI_FECHA");
    d.cab.usuario = QStringLiteral("SALI_USUARIO");
    d.cab.anulado = QStringLiteral("SALI_ANULADO");
    d.cab.transmitido = QStringLiteral("SALI_TRANSMIT");
    // The header and the lines both use the column name BODE_COD, but in different tables: an exit
    // has a warehouse of its own and each line carries one too.
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.concepto = QStringLiteral("SALI_CONC");
    d.cab.referencia = QStringLiteral("SALI_REFER");
    d.cab.tercero = QStringLiteral("SALI_NOMTERC");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.observaciones = QStringLiteral("SALI_OBS");
    // An exit another document made (the copy of another company's exit, a sale) is undone from it.
    d.cab.tiporef = QStringLiteral("SALI_TIPOREF");
    d.det.item = QStringLiteral("SADE_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("SADE_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("SADE_CANT");
    d.det.descripcion = QStringLiteral("SADE_DESC");
    d.det.anulado = QStringLiteral("SADE_ANULADO");
    d.det.transmitido = QStringLiteral("SADE_TRANSMIT");
    d.det.factor = QStringLiteral("SADE_FACTOR");
    d.det.lote = QStringLiteral("SADE_LOTE");
    d.det.unidad = QStringLiteral("SADE_UNIDAD");
    d.det.iva_porc = QStringLiteral("SADE_IVAPORC");
    d.det.consumo = QStringLiteral("SADE_CONSUMO");
    d.det.costo = QStringLiteral("SADE_COSTO");
    d.det.iva_monto = QStringLiteral("SADE_IVAMONTO");
    d.det.total = QStringLiteral("SADE_TOTAL");
    // VLOTE is no column of SALIDAS_DETALLE. It is the alias given to the LOTES subquery in the
    // column list below, so the two names must stay equal.
    d.det.vence = QStringLiteral("VLOTE");
    // The grid's columns in the order shown; the rest are hidden. The lot's expiry is read from the
    // lots, not stored with the line.
    d.columnas_detalle = {QStringLiteral("SADE_CODBAR"),   QStringLiteral("BODE_COD"),     QStringLiteral("SADE_CANT"),
                          QStringLiteral("SADE_UNIDAD"),   QStringLiteral("SADE_LOTE"),
                          QStringLiteral("(select LOTE_VENCE from LOTES L where L.ARTI_COD = SALIDAS_DETALLE.ARTI_COD "
                                         "and L.LOTE_NRO = SALIDAS_DETALLE.SADE_LOTE) VLOTE"),
                          QStringLiteral("SADE_COSTO"),    QStringLiteral("SADE_IVAMONTO"), QStringLiteral("SADE_CONSUMO"),
                          QStringLiteral("SADE_TOTAL"),    QStringLiteral("SALI_ID"),       QStringLiteral("SADE_ITEM"),
                          QStringLiteral("ARTI_COD"),      QStringLiteral("SADE_FACTOR"),   QStringLiteral("SADE_IVAPORC"),
                          QStringLiteral("SADE_DESC"),     QStringLiteral("SADE_OBS"),      QStringLiteral("SADE_KIT"),
                          QStringLiteral("SADE_ANULADO"),  QStringLiteral("SADE_TRANSMIT")};
    // Copies the list defined further down, so that list must already be constructed when this
    // function runs. A call from another file's static initializer could come too early and copy
    // an empty list.
    d.montos_dos_decimales = kMontosDosDecimales;
    d.columnas_borrador = {QStringLiteral("BODE_COD"),     QStringLiteral("SALI_FECHA"),  QStringLiteral("SALI_CONC"),
                           QStringLiteral("SALI_REFER"),   QStringLiteral("SALI_IMPTOS"), QStringLiteral("SALI_NOMTERC"),
                           QStringLiteral("TERC_NIT"),     QStringLiteral("SALI_OBS"),    QStringLiteral("SALI_LOTEANT"),
                           QStringLiteral("SALI_RESERVA"), QStringLiteral("SALI_RESEID"), QStringLiteral("SALI_ORDEN"),
                           QStringLiteral("SALI_ORDENID"), QStringLiteral("SALI_ENTCIA"), QStringLiteral("SALI_ENTBASE"),
                           QStringLiteral("SALI_ENTPREF"), QStringLiteral("SALI_ENTNUMERO"), QStringLiteral("SALI_ENTBODE")};
    d.cambie_id = "CAMBIE_ID_SALIDA";
    d.contable = {12, "CONTABIL_SALIDA", true};
    d.interfaz = ModuloInterfaz::Inventario;
    d.replica = u'S';
    d.acceso.nuevo = 20;
    d.acceso.consultar = 21;
    d.acceso.anular = 22;
    d.vocabulario.titulo = QStringLiteral("Salidas de mercancía");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de Salidas de mercancía");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de salidas de mercancía");
    // The exit's F2 with no line says what the entry's says.
    d.vocabulario.sin_lineas = QStringLiteral("Debe incluir al menos un item en la entrada.");
    d.vocabulario.borrador = QStringLiteral(
        "Se encontró una salida previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra la salida solicitada");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular la salida ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente la salida ");
    d.vocabulario.exportacion = QStringLiteral("Salidas");
    d.vocabulario.exportacion_consulta = QStringLiteral("Edsalida");
    d.vocabulario.exportacion_busqueda = QStringLiteral("Buscacli");
    d.vocabulario.documento_copia = QStringLiteral("Salida No.");
    d.vocabulario.sustantivo = QStringLiteral("salida");
    // The explicit reference return type matters: without it the lambda would return a copy, and a
    // caller's assignment would never reach fdmInv->id_salida.
    d.ranura = []() -> QString & { return fdmInv->id_salida; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmInv->abre_interfaz(12, prefijo, elegir); };
    // The date is passed by reference, so the check is able to change the caller's date as well as
    // accept or refuse it.
    d.valide_fecha_bloqueo = [](QDate &fecha, const QString &prefijo) { return fdmInv->valide_fecha_inv(fecha, 12, prefijo); };
    return d;
}

}  // namespace

// A const at namespace scope is normally private to its file; the extern declaration in the header
// is what lets other files link to this one. The list holds the tax percentage as well as the
// amounts.
const QStringList kMontosDosDecimales = {QStringLiteral("SADE_COSTO"), QStringLiteral("SADE_IVAPORC"),
                                         QStringLiteral("SADE_IVAMONTO"), QStringLiteral("SADE_CONSUMO"),
                                         QStringLiteral("SADE_TOTAL")};

void registre_documento_salida() { documentos::definicion_registrada(12, defina); }

// Passes the same number and function as registre_documento_salida, so callers need not care
// whether the start-up registration has already happened.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(12, defina); }

}  // namespace salidas

// === creation ====================================================================================

TFSalidas::TFSalidas(QWidget *parent) : TFSalidas(Modo::Nuevo, parent) {}

// The controls are made first because lea_configuracion and muestre_encabezado_propio dereference
// them. Virtual calls made from this body reach the overrides of TFSalidas, but not those of a
// class derived from it, whose part is not yet constructed.
TFSalidas::TFSalidas(Modo modo, QWidget *parent) : TPantallaSalidaStock(salidas::definicion(), modo, parent)
{
    cree_controles_salida();
    termine_creacion();
}

TFSalidas::~TFSalidas() = default;

// Runs once, from the constructor. In consultation it returns halfway, leaving PnExistencias,
// BtTraerExistencias and the entry replication controls null; methods that can be called in both
// modes have to test for that.
void TFSalidas::cree_controles_salida()
{
    CkImptos = new QCheckBox(QStringLiteral("Imptos incluídos"), this);
    CkImptos->setObjectName(QStringLiteral("ckivainc"));
    CkLoteAnt = new QCheckBox(QStringLiteral("Traer lote más antiguo"), this);
    CkLoteAnt->setObjectName(QStringLiteral("ckLoteAnt"));
    // The reservation and the inventory order: typed (prefix and number) or picked.
    auto campo_con_selector = [this](QLineEdit *&e, QToolButton *&b, const char *nombre, const char *boton, const char *pista) {
        // Both parameters are references to the member pointers, so these assignments fill
        // EdReserva and BtReserva, or EdOrden and BtOrden, in the screen itself.
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(10);
        // The hint is read as UTF-8 because it can hold accents, as in "Órdenes"; the object names
        // are plain ASCII, for which Latin-1 is enough.
        b = imagen(QString::fromLatin1(boton), QString::fromUtf8(pista));
        // The field and its button share one container so that together they take a single cell of
        // the header grid; the stretch of 1 gives the spare width to the field.
        auto *w = new QWidget(this);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(e, 1);
        l->addWidget(b);
        return w;
    };
    QWidget *reserva = campo_con_selector(EdReserva, BtReserva, "DBEdit3", "Image2", "Reservas");
    QWidget *orden = campo_con_selector(EdOrden, BtOrden, "DBEdit4", "Image3", "Órdenes de mercancía");
    rejilla_encabezado()->addWidget(CkImptos, 0, 4);
    rejilla_encabezado()->addWidget(CkLoteAnt, 0, 5);
    rejilla_encabezado()->addWidget(etiqueta(QStringLiteral("Reserva:")), 2, 2);
    rejilla_encabezado()->addWidget(reserva, 2, 3);
    rejilla_encabezado()->addWidget(etiqueta(QStringLiteral("Orden:")), 2, 4);
    rejilla_encabezado()->addWidget(orden, 2, 5);
    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back: warehouse, taxes mark, third party, reservation, order.
    QWidget::setTabOrder(CbBodega, CkImptos);
    QWidget::setTabOrder(CkImptos, EdTercero);
    // The reservation and the order are typed after the third party, before the lines.
    QWidget::setTabOrder(EdTercero, EdReserva);
    QWidget::setTabOrder(EdReserva, EdOrden);
    // A stored exit is only shown. The two text fields become read-only instead of disabled, and
    // the return skips all the signal connections, the stock panel and the kit handling below.
    if (consulta()) {
        CkImptos->setEnabled(false);
        CkLoteAnt->setEnabled(false);
        for (QLineEdit *e : {EdReserva, EdOrden}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        BtReserva->hide();
        BtOrden->hide();
        return;
    }
    connect(EdReserva, &QLineEdit::editingFinished, this, [this] {
        if (!cargando_salida_)
            reserva_digitada();
    });
    connect(EdOrden, &QLineEdit::editingFinished, this, [this] {
        if (!cargando_salida_)
            orden_digitada();
    });
    connect(BtReserva, &QToolButton::clicked, this, [this] { abra_selector_reserva(); });
    connect(BtOrden, &QToolButton::clicked, this, [this] { abra_selector_orden(); });
    RegistroPantallas::instancia().enlace(BtReserva, QStringLiteral("Tfbuscreserva"));
    RegistroPantallas::instancia().enlace(BtOrden, QStringLiteral("Tfbuscordeninv"));
    EdReserva->installEventFilter(this);
    EdOrden->installEventFilter(this);
    // setChecked emits toggled as well, so without the flag merely showing a header whose taxes
    // mark differs from the box would recalculate its lines.
    connect(CkImptos, &QCheckBox::toggled, this, [this] {
        if (!cargando_salida_)
            recalcule_lineas();
    });

    // Stock-load panel, hidden until Shift+F7 or "F7: Traer Exist.".
    PnExistencias = new documentos::PanelExistencias(
        documentos::PanelExistencias::Signo::Positivas,
        {QStringLiteral("Panel5"), QStringLiteral("FamIni"), QStringLiteral("FamFin"), QStringLiteral("GrpIni"),
         QStringLiteral("GrpFin"), QStringLiteral("BtCancelaExistencias")},
        this);
    // These members are shortcuts to controls the panel created. They are valid only as long as
    // PnExistencias exists.
    CbFamiliaDesde = PnExistencias->familia_desde;
    CbFamiliaHasta = PnExistencias->familia_hasta;
    CbGrupoDesde = PnExistencias->grupo_desde;
    CbGrupoHasta = PnExistencias->grupo_hasta;
    BtTraeExistencias = PnExistencias->trae;
    BtCancelaExistencias = PnExistencias->cancela;
    // cree_replica_entrada, called later, also inserts at position 3. Its box therefore ends up
    // above this panel, which moves to position 4.
    capa_principal()->insertWidget(3, PnExistencias);

    BtTraerExistencias = new QPushButton(QStringLiteral("F7: Traer Exist."), this);
    BtTraerExistencias->setObjectName(QStringLiteral("BtTraerExistencias"));
    // Without focus on click, pressing the button does not pull the clerk out of the field being
    // edited.
    BtTraerExistencias->setFocusPolicy(Qt::NoFocus);
    // Inserting at count - 1 keeps the row's last item last: with 5 items the button takes index 4
    // and the former last item moves to 5.
    fila_botones()->insertWidget(fila_botones()->count() - 1, BtTraerExistencias);
    connect(BtTraerExistencias, &QPushButton::clicked, this, [this] { muestre_panel_existencias(); });
    connect(BtTraeExistencias, &QPushButton::clicked, this, [this] { traiga_existencias(); });

    // "Replicar como entrada ", hidden until the configuration asks for it.
    cree_replica_entrada();

    // A kit line posted is replaced by its components once its post is complete.
    connect(CDetalle, &db::ClientDataSet::stateChanged, this, [this] {
        // The expansion waits for Browse because the kit line is still being posted before that.
        // expandiendo_ blocks re-entry, since writing the component lines changes the state of
        // this same record set.
        if (kit_pendiente_ != 0 && !expandiendo_ && CDetalle->state() == db::ClientDataSet::Browse)
            expanda_kit();
    });
}

// Reads the switches once and applies them to controls that already exist. It has to run before a
// new header is filled, because the oldest-lot default comes from mostrar_lote_antiguo_.
void TFSalidas::lea_configuracion()
{
    TPantallaSalidaStock::lea_configuracion();
    auto conf = [](const char *modulo, const char *categoria, const char *propiedad) {
        // Only the exact text "SI" turns a switch on; an empty value, "NO" or a lower-case "si"
        // leaves it off. The keys are converted as UTF-8 because some contain Ñ.
        return fdm->configuracion(QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad)) ==
               QLatin1String("SI");
    };
    columna_consumo_ = conf("INVENTARIO", "DOCUMENTOS", "MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS");
    inhabilitar_imptos_ = conf("INVENTARIO", "DOCUMENTOS", "INHABILITAR CASILLA DE IMPUESTOS INCLUIDOS EN LOS DOCUMENTOS");
    consumo_en_base_ = conf("FACTURACION", "ARTICULOS", "IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA");
    expandir_kits_ = conf("FACTURACION", "DOCUMENTOS",
                          "FACTURAR ITEMS INDIVIDUALES DEL ENSAMBLE CON PRECIO COMO PORCENTAJE DEL PRECIO DEL ENSAMBLE");
    replicar_entrada_ = conf("INVENTARIO", "SALIDAS", "REPLICAR COMO ENTRADA EN OTRA COMPAÑIA");
    verificar_reserva_ = conf("INVENTARIO", "SALIDAS", "VERIFICAR CODIGOS DE LA RESERVA");
    mostrar_lote_antiguo_ =
        conf("INVENTARIO", "EXISTENCIAS", "SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR");
    CkLoteAnt->setVisible(mostrar_lote_antiguo_);
    // Must follow the reading of replicar_entrada_, which decides whether the box is filled and
    // shown.
    prepare_replica_entrada();
    // In consultation the box was disabled at creation, and this line must not enable it again.
    if (!consulta())
        CkImptos->setEnabled(!inhabilitar_imptos_);
}

// === header ======================================================================================

void TFSalidas::nuevo_encabezado_propio()
{
    // Clears what the previous exit left in memory. Component notes are keyed by SADE_ITEM, so old
    // ones could match the line numbers of the new exit and cause its changes to be refused. The
    // text "0" means no reservation.
    reserva_en_uso_ = QStringLiteral("0");
    componentes_.clear();
    kit_pendiente_ = 0;
    CEncabezado->setValue(QStringLiteral("SALI_IMPTOS"), QStringLiteral("N"));
    // Where the configuration hides the oldest-lot box, the mark starts as "N", so a hidden
    // control does not begin switched on.
    CEncabezado->setValue(QStringLiteral("SALI_LOTEANT"), mostrar_lote_antiguo_ ? QStringLiteral("S") : QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("SALI_TIPOREF"), 0);
    CEncabezado->setValue(QStringLiteral("SALI_RESEID"), 0);
    CEncabezado->setValue(QStringLiteral("SALI_ORDENID"), 0);
}

// Copies the record into the controls, the reverse of escriba_encabezado_propio. Anything other
// than "S", null included, shows as an unchecked box.
void TFSalidas::muestre_encabezado_propio()
{
    cargando_salida_ = true;
    CkImptos->setChecked(CEncabezado->text(QStringLiteral("SALI_IMPTOS")) == QLatin1String("S"));
    CkLoteAnt->setChecked(CEncabezado->text(QStringLiteral("SALI_LOTEANT")) == QLatin1String("S"));
    EdReserva->setText(CEncabezado->text(QStringLiteral("SALI_RESERVA")));
    EdOrden->setText(CEncabezado->text(QStringLiteral("SALI_ORDEN")));
    // setText leaves the cursor at the end; moving it to 0 shows the start of a text too long for
    // the field.
    EdReserva->setCursorPosition(0);
    EdOrden->setCursorPosition(0);
    // The flag is lowered only after the last control is set; from here on, changes count as the
    // clerk's.
    cargando_salida_ = false;
    if (!consulta())
        anote_componentes();
}

void TFSalidas::escriba_encabezado_propio()
{
    auto sn = [](bool si) { return si ? QStringLiteral("S") : QStringLiteral("N"); };
    CEncabezado->setValue(QStringLiteral("SALI_IMPTOS"), sn(CkImptos->isChecked()));
    CEncabezado->setValue(QStringLiteral("SALI_LOTEANT"), sn(CkLoteAnt->isChecked()));
    // Only a null is filled in. A value already there marks an exit made by another document and
    // must survive the save.
    if (CEncabezado->isNull(QStringLiteral("SALI_TIPOREF")))
        CEncabezado->setValue(QStringLiteral("SALI_TIPOREF"), 0);
    // Blank text is stored as null, not as an empty string: "  AB12 " becomes "AB12", and three
    // spaces become null.
    auto texto = [](QLineEdit *e) { return e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text().trimmed()); };
    CEncabezado->setValue(QStringLiteral("SALI_RESERVA"), texto(EdReserva));
    CEncabezado->setValue(QStringLiteral("SALI_ORDEN"), texto(EdOrden));
}

// The prefix's taxes default; the lines follow it.
void TFSalidas::prefijo_cambiado()
{
    if (impuestos_del_prefijo(CkImptos))
        recalcule_lineas();
}

// The rules for the lines read the boxes, not the record, because SALI_IMPTOS and SALI_LOTEANT
// receive a change of the boxes only when escriba_encabezado_propio runs.
bool TFSalidas::impuestos_incluidos() const { return CkImptos->isChecked(); }
bool TFSalidas::lote_antiguo() const { return CkLoteAnt->isChecked(); }

bool TFSalidas::atajo_propio(int key, Qt::KeyboardModifiers modificadores)
{
    // The modifiers are compared for equality, so Ctrl+Shift+F7 and plain F7 are not taken here.
    // Returning false tells the caller the key was not used.
    if (consulta() || key != Qt::Key_F7 || modificadores != Qt::ShiftModifier)
        return false;
    muestre_panel_existencias();
    return true;
}

// Leaving takes two steps while the stock panel is open: the first request only hides the panel
// and returns true, the next finds it hidden and returns false.
bool TFSalidas::salida_propia()
{
    // isHidden reports whether the panel itself was hidden, whatever the state of its window;
    // isVisible would also be false while the parent window is not shown.
    if (PnExistencias && !PnExistencias->isHidden()) {
        PnExistencias->hide();
        return true;
    }
    return false;
}

void TFSalidas::muestre_panel_existencias()
{
    // The method is public, so it repeats the mode test of its callers; in consultation there is
    // no panel to show.
    if (consulta() || !PnExistencias)
        return;
    PnExistencias->muestre();
}

// === stock load ==================================================================================

// "Trae existencias": every item with stock in the header's warehouse at the end of the document's
// date, within the ranges, becomes a line with that quantity (as the stock gives it, four decimals),
// its unit and its lot.
void TFSalidas::traiga_existencias()
{
    // Each row goes through the rules of a typed line, the exit's own item rules among them.
    cargue_existencias(PnExistencias, [this](const db::Row &r) { return inserte_linea() && linea_de_existencias_por_reglas(r); });
}
