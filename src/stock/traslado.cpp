/*
 * Describes the warehouse transfer to the shared document code and builds the header side of its
 * new-transfer screen. The settings read by lea_configuracion decide the defaults that
 * nuevo_encabezado_propio puts in CEncabezado; muestre_encabezado_propio copies that record to the
 * controls and escriba_encabezado_propio writes the controls back to it. While the record is being
 * shown, cargando_traslado_ keeps the controls' signals from recalculating lines or loading an
 * order. Outside that, a change of the taxes mark or of the date values the lines again, and
 * fecha_lineas_ remembers the date they were last valued at.
 */
#include "stock/traslado.h"

#include "accounting/contabilizacion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace traslados {

namespace {

// Shared code reaches the columns through d.cab and d.det: muestre_encabezado_propio, for
// instance, reads the date as def.cab.fecha, which is TRAN_FECHA here. Columns that belong to this
// screen alone, such as TRAN_IMPTOS and TRAN_LOTEANT, have no entry in d.cab and are named
// directly where they are used.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 13;
    d.clase_nuevo = QStringLiteral("Tftraslado");
    d.clase_consulta = QStringLiteral("Tfedttraslado");
    d.clase_busqueda = QStringLiteral("Tfbusctraslado");
    d.clase_impresion = QStringLiteral("Tfimprtrasferen");
    d.tabla = QStringLiteral("TRASFERENCIAS");
    d.tabla_detalle = QStringLiteral("TRASFERENCIAS_DETALLE");
    // The record sets keep the names the program's providers know them by.
    d.conjunto = QStringLiteral("CEntrada");
    d.conjunto_detalle = QStringLiteral("CEntradaDet");
    d.proveedor = QStringLiteral("TTransfer");
    d.proveedor_detalle = QStringLiteral("TTrandetalle");
    d.proveedor_busqueda = QStringLiteral("QBusctrasl");
    // The transfer keeps no typed third-party name: the name shown comes from TERC_NIT.
    d.cab.id = QStringLiteral("TRAN_ID");
    d.cab.numero = QStringLiteral("TRAN_NUMERO");
    d.cab.fecha = QStringLiteral("TRAN_FECHA");
    d.cab.usuario = QStringLiteral("TRAN_USUARIO");
    d.cab.anulado = QStringLiteral("TRAN_ANULADO");
    d.cab.transmitido = QStringLiteral("TRAN_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.bodega_destino = QStringLiteral("TRAN_BODDES");
    d.cab.confirmado = QStringLiteral("TRAN_CONFIRMA");
    d.cab.concepto = QStringLiteral("TRAN_CONC");
    d.cab.referencia = QStringLiteral("TRAN_REFER");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.observaciones = QStringLiteral("TRAN_OBS");
    // No line warehouse: every line leaves the origin and enters the destination.
    d.det.item = QStringLiteral("TRAS_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("TRAS_CODBAR");
    d.det.cantidad = QStringLiteral("TRAS_CANT");
    d.det.descripcion = QStringLiteral("TRAS_DESC");
    d.det.anulado = QStringLiteral("TRAS_ANULADO");
    d.det.transmitido = QStringLiteral("TRAS_TRANSMIT");
    d.det.factor = QStringLiteral("TRAS_FACTOR");
    d.det.lote = QStringLiteral("TRAS_LOTE");
    d.det.lote_destino = QStringLiteral("TRAS_LOTEDES");
    d.det.confirmado = QStringLiteral("TRAS_CONFIRMA");
    d.det.unidad = QStringLiteral("TRAS_UNIDAD");
    d.det.iva_porc = QStringLiteral("TRAS_IVAPORC");
    d.det.consumo = QStringLiteral("TRAS_CONSUMO");
    d.det.costo = QStringLiteral("TRAS_COSTO");
    d.det.iva_monto = QStringLiteral("TRAS_IVAMONTO");
    d.det.total = QStringLiteral("TRAS_TOTAL");
    // The grid's columns in the order shown; the rest are hidden.
    d.columnas_detalle = {QStringLiteral("TRAS_CODBAR"),   QStringLiteral("TRAS_CANT"),     QStringLiteral("TRAS_UNIDAD"),
                          QStringLiteral("TRAS_LOTE"),     QStringLiteral("TRAS_LOTEDES"),  QStringLiteral("TRAS_COSTO"),
                          QStringLiteral("TRAS_IVAMONTO"), QStringLiteral("TRAS_CONSUMO"),  QStringLiteral("TRAS_TOTAL"),
                          QStringLiteral("TRAN_ID"),       QStringLiteral("TRAS_ITEM"),     QStringLiteral("ARTI_COD"),
                          QStringLiteral("TRAS_FACTOR"),   QStringLiteral("TRAS_IVAPORC"),  QStringLiteral("TRAS_DESC"),
                          QStringLiteral("TRAS_OBS"),      QStringLiteral("TRAS_ANULADO"),  QStringLiteral("TRAS_TRANSMIT"),
                          QStringLiteral("TRAS_CONFIRMA")};
    // The list is copied from a namespace constant built during static initialisation, so defina
    // must not run before that, as it could if another file's static initialiser asked for the
    // definition.
    d.montos_dos_decimales = kMontosDosDecimales;
    // The date, marks and order text that muestre_encabezado_propio puts on the screen are all in
    // this list; TRAN_ORDENID goes with TRAN_ORDEN so that the link and the typed number stay
    // together.
    d.columnas_borrador = {QStringLiteral("BODE_COD"),     QStringLiteral("TRAN_BODDES"),  QStringLiteral("TRAN_FECHA"),
                           QStringLiteral("TRAN_CONC"),    QStringLiteral("TRAN_REFER"),   QStringLiteral("TRAN_IMPTOS"),
                           QStringLiteral("TERC_NIT"),     QStringLiteral("TRAN_OBS"),     QStringLiteral("TRAN_LOTEANT"),
                           QStringLiteral("TRAN_CONFIRMA"), QStringLiteral("TRAN_ORDEN"),  QStringLiteral("TRAN_ORDENID")};
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("TRAN_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("TRAN_FECHA")},
                           {QStringLiteral("Conce&pto"), QStringLiteral("TRAN_CONC")},
                           {QStringLiteral("&Referencia"), QStringLiteral("TRAN_REFER")}};
    d.opcion_busqueda_inicial = 2;
    d.cambie_id = "CAMBIE_ID_TRANSFER";
    d.contable = {13, "CONTABIL_TRASLAMERCANCIA", true, "CONTABIL_TRASMERC_NIIF"};
    d.interfaz = ModuloInterfaz::Inventario;
    d.replica = u'T';
    d.acceso.nuevo = 30;
    d.acceso.consultar = 31;
    d.acceso.anular = 32;
    d.acceso.confirmar = 33;
    d.vocabulario.titulo = QStringLiteral("Traslados de mercancía");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de traslados de mercancía");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de traslados");
    // The transfer's F2 with no line says what the entry's says.
    d.vocabulario.sin_lineas = QStringLiteral("Debe incluir al menos un item en la entrada.");
    d.vocabulario.borrador = QStringLiteral(
        "Se encontró un traslado previo que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra el traslado solicitado");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular la traslado ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente el traslado ");
    d.vocabulario.exportacion = QStringLiteral("TrasladosMerc");
    d.vocabulario.exportacion_consulta = QStringLiteral("TrasladoMerc");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscTrasl");
    d.vocabulario.documento_copia = QStringLiteral("Traslado No.");
    d.vocabulario.sustantivo = QStringLiteral("traslado");
    d.vocabulario.titulo_bodega = QStringLiteral("Origen");
    d.vocabulario.titulo_destino = QStringLiteral("Destino");
    d.vocabulario.titulo_confirmado = QStringLiteral("Confirmado");
    d.vocabulario.titulo_anulado = QStringLiteral("Anulado");
    d.vocabulario.misma_bodega = QStringLiteral("La Bodega de destino no puede ser la misma de origen.");
    d.vocabulario.sin_destino = QStringLiteral("Debe indicar la bodega de destino.");
    d.vocabulario.no_confirmable = QStringLiteral("El traslado ya no puede confirmarse: otro usuario lo confirmó o lo anuló.");
    // Returns a reference, so the caller can both read and replace the id held in fdmInv. Like the
    // two functions below, it looks at fdmInv only when called, so the definition can be built
    // before that module exists.
    d.ranura = []() -> QString & { return fdmInv->id_traslado; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmInv->abre_interfaz(13, prefijo, elegir); };
    // The date travels by reference all the way, so an adjustment made by the check reaches the
    // caller's own variable.
    d.valide_fecha_bloqueo = [](QDate &fecha, const QString &prefijo) { return fdmInv->valide_fecha_inv(fecha, 13, prefijo); };
    return d;
}

}  // namespace

const QStringList kMontosDosDecimales = {QStringLiteral("TRAS_COSTO"), QStringLiteral("TRAS_IVAPORC"),
                                         QStringLiteral("TRAS_IVAMONTO"), QStringLiteral("TRAS_CONSUMO"),
                                         QStringLiteral("TRAS_TOTAL")};

void registre_documento_traslado() { documentos::definicion_registrada(13, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(13, defina); }

}  // namespace traslados

// === the new-transfer screen =====================================================================

Tftraslado::Tftraslado(QWidget *parent) : Tftraslado(Modo::Nuevo, parent) {}

// The order matters: lea_configuracion and the header methods use the check boxes and EdOrden
// without testing for null, so the controls are made before termine_creacion. Neither call could
// be left to the base constructor if it needs this class's overrides, because virtual calls made
// there do not reach them; for the same reason, overrides of a class derived from this one are not
// reached from here.
Tftraslado::Tftraslado(Modo modo, QWidget *parent) : TPantallaSalidaStock(traslados::definicion(), modo, parent)
{
    cree_controles_traslado();
    termine_creacion();
}

Tftraslado::~Tftraslado() = default;

// In consultation it returns halfway, with the controls disabled or read-only: no signal is
// connected and BtTraerExistencias stays null, so code that runs in both modes must test that
// pointer before using it.
void Tftraslado::cree_controles_traslado()
{
    CkImptos = new QCheckBox(QStringLiteral("Imptos incluídos"), this);
    CkImptos->setObjectName(QStringLiteral("ckivainc"));
    CkLoteAnt = new QCheckBox(QStringLiteral("Traer lote más antiguo"), this);
    CkLoteAnt->setObjectName(QStringLiteral("ckLoteAnt"));
    CkConfirma = new QCheckBox(QStringLiteral("Entrega confirmada"), this);
    CkConfirma->setObjectName(QStringLiteral("ckConfirma"));
    // The inventory order: typed (prefix and number) or picked.
    EdOrden = new QLineEdit(this);
    EdOrden->setObjectName(QStringLiteral("DBEdit4"));
    EdOrden->setMaxLength(60);
    BtOrden = imagen(QStringLiteral("Image3"), QStringLiteral("Órdenes de mercancía"));
    // The field and its button share one grid cell through this holder; the stretch of 1 gives the
    // spare width to the field and leaves the button at its own size.
    auto *orden = new QWidget(this);
    {
        auto *l = new QHBoxLayout(orden);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(EdOrden, 1);
        l->addWidget(BtOrden);
    }
    rejilla_encabezado()->addWidget(CkImptos, 0, 4);
    rejilla_encabezado()->addWidget(CkLoteAnt, 0, 5);
    rejilla_encabezado()->addWidget(CkConfirma, 1, 4);
    // The third party takes row 2's columns 3 and 4 (the destination stands above it).
    rejilla_encabezado()->addWidget(etiqueta(QStringLiteral("Orden:")), 2, 5);
    rejilla_encabezado()->addWidget(orden, 2, 6);
    // The keyboard goes down the header as it reads: origin, destination, the marks, the third party,
    // then the lines.
    QWidget::setTabOrder(CbBodega, CbBodegaDestino);
    // Each call places its second widget right after its first, so the pairs must follow one
    // another as a chain; a new control needs both its neighbours' calls changed.
    QWidget::setTabOrder(CbBodegaDestino, CkImptos);
    QWidget::setTabOrder(CkImptos, CkLoteAnt);
    QWidget::setTabOrder(CkLoteAnt, CkConfirma);
    QWidget::setTabOrder(CkConfirma, EdTercero);
    QWidget::setTabOrder(EdTercero, EdOrden);
    if (consulta()) {
        CkImptos->setEnabled(false);
        CkLoteAnt->setEnabled(false);
        CkConfirma->setEnabled(false);
        EdOrden->setReadOnly(true);
        EdOrden->setFocusPolicy(Qt::NoFocus);
        BtOrden->hide();
        return;
    }
    // editingFinished comes with Enter or on leaving the field, not at each keystroke, so a
    // half-typed number is not looked up.
    connect(EdOrden, &QLineEdit::editingFinished, this, [this] {
        if (!cargando_traslado_)
            orden_digitada();
    });
    connect(BtOrden, &QToolButton::clicked, this, [this] { abra_selector_orden(); });
    RegistroPantallas::instancia().enlace(BtOrden, QStringLiteral("Tfbuscordeninv"));
    // Lets eventFilter see the double click on the field, which a QLineEdit has no signal for.
    EdOrden->installEventFilter(this);
    // toggled also fires when code calls setChecked, so without the guard showing a stored header
    // with the mark set would recalculate its lines.
    connect(CkImptos, &QCheckBox::toggled, this, [this] {
        if (!cargando_traslado_)
            recalcule_lineas();
    });
    // The cost is the average at the document's date: another date values every line again (after the
    // base has checked the date).
    connect(EdFecha, &QDateEdit::editingFinished, this, [this] {
        // The signal also comes when the field is left unchanged, hence the comparison. With lines
        // valued on the 10th, leaving the field at the 10th does nothing; changing it to the 12th
        // recalculates them once.
        if (cargando_traslado_ || EdFecha->date() == fecha_lineas_)
            return;
        // Noted before recalculating, so a repeated signal for the same date stops at the test
        // above, and noted even with no lines, so the date is already current when the first one
        // is added.
        fecha_lineas_ = EdFecha->date();
        if (!CDetalle->isEmpty())
            recalcule_lineas();
    });
    BtTraerExistencias = new QPushButton(QStringLiteral("S+F7: Traer Exist."), this);
    BtTraerExistencias->setObjectName(QStringLiteral("BtTraerExistencias"));
    // A click leaves the focus in the field being edited, and the Tab key passes the button by.
    BtTraerExistencias->setFocusPolicy(Qt::NoFocus);
    // Goes in just before the row's last item: with four items the index is 3 and the old last one
    // moves to 4. In an empty row the index would be -1, which a box layout takes as append.
    fila_botones()->insertWidget(fila_botones()->count() - 1, BtTraerExistencias);
    connect(BtTraerExistencias, &QPushButton::clicked, this, [this] { traiga_existencias(); });
}

// The base's settings are read first, then the transfer's. Each yes/no setting is true for the
// exact text "SI" alone, so an empty or unknown value counts as no.
void Tftraslado::lea_configuracion()
{
    TPantallaSalidaStock::lea_configuracion();
    auto conf = [](const char *categoria, const char *propiedad) {
        return fdm->configuracion(QStringLiteral("INVENTARIO"), QString::fromUtf8(categoria), QString::fromUtf8(propiedad));
    };
    columna_consumo_ = conf("DOCUMENTOS", "MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS") == QLatin1String("SI");
    inhabilitar_imptos_ = conf("DOCUMENTOS", "INHABILITAR CASILLA DE IMPUESTOS INCLUIDOS EN LOS DOCUMENTOS") == QLatin1String("SI");
    mostrar_lote_antiguo_ =
        conf("EXISTENCIAS", "SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR") == QLatin1String("SI");
    filtrar_grupo_ = conf("EXISTENCIAS", "FILTRAR BODEGAS POR FAMILIA Y GRUPO DE INVENTARIO") == QLatin1String("SI");
    // The confirmation policy is read once: the screen keeps it for its whole life.
    const QString politica = conf("TRASLADOS", "ACTIVAR SIEMPRE LA ENTREGA CONFIRMADA EN TRASLADOS").trimmed();
    // The comparison ignores surrounding blanks but not case: "SIEMPRE " gives Siempre, while
    // "siempre" or an empty text gives Libre.
    politica_ = politica == QLatin1String("SIEMPRE") ? PoliticaConfirmacion::Siempre
              : politica == QLatin1String("NUNCA")   ? PoliticaConfirmacion::Nunca
                                                     : PoliticaConfirmacion::Libre;
    verificar_orden_ = conf("TRASLADOS", "VERIFICAR CODIGOS DE LA ORDEN") == QLatin1String("SI");
    orden_obligatoria_ = conf("TRASLADOS", "NUMERO DE ORDEN OBLIGATORIO") == QLatin1String("SI");
    agregar_items_ = conf("TRASLADOS", "PERMITIR AGREGAR ITEMS ALA ORDEN DE SALIDA") == QLatin1String("SI");
    // Hiding the box does not switch it off: lote_antiguo and escriba_encabezado_propio still read
    // its mark. A new header therefore starts it at "N" when this setting is off.
    CkLoteAnt->setVisible(mostrar_lote_antiguo_);
    if (!consulta()) {
        CkImptos->setEnabled(!inhabilitar_imptos_);
        aplique_politica_confirmacion();
    }
}

// "SIEMPRE": confirmed and locked; "NUNCA": not confirmed and locked; otherwise the user's, unchecked.
void Tftraslado::aplique_politica_confirmacion()
{
    // A consulted transfer shows the mark it was stored with, whatever the policy is now.
    if (consulta())
        return;
    CkConfirma->setEnabled(politica_ == PoliticaConfirmacion::Libre);
    // Under Libre the mark is left as it stands, so a recovered draft keeps the user's choice; the
    // unchecked start comes from the "N" that nuevo_encabezado_propio writes.
    if (politica_ != PoliticaConfirmacion::Libre)
        CkConfirma->setChecked(politica_ == PoliticaConfirmacion::Siempre);
}

// === header ======================================================================================

void Tftraslado::nuevo_encabezado_propio()
{
    // The defaults go to the record, not to the boxes; muestre_encabezado_propio is what carries
    // them to the screen.
    CEncabezado->setValue(QStringLiteral("TRAN_IMPTOS"), QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("TRAN_LOTEANT"), mostrar_lote_antiguo_ ? QStringLiteral("S") : QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("TRAN_CONFIRMA"),
                          politica_ == PoliticaConfirmacion::Siempre ? QStringLiteral("S") : QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("TRAN_ORDENID"), 0);
    CEncabezado->setValue(QStringLiteral("TRAN_CONSOLIDA"), 0);
    // The linked order is kept in the screen, not just in the record, so it has to be reset along
    // with TRAN_ORDENID or the next transfer would start with the previous one's order.
    orden_origen_ = QStringLiteral("0");
    bloquee_cantidades(false);
}

void Tftraslado::muestre_encabezado_propio()
{
    // The flag is cleared by hand at the end, so an early return added in between must clear it
    // too, or the order, taxes and date signals would stay ignored.
    cargando_traslado_ = true;
    CkImptos->setChecked(CEncabezado->text(QStringLiteral("TRAN_IMPTOS")) == QLatin1String("S"));
    CkLoteAnt->setChecked(CEncabezado->text(QStringLiteral("TRAN_LOTEANT")) == QLatin1String("S"));
    CkConfirma->setChecked(CEncabezado->text(QStringLiteral("TRAN_CONFIRMA")) == QLatin1String("S"));
    EdOrden->setText(CEncabezado->text(QStringLiteral("TRAN_ORDEN")));
    // Lines that come with the header count as valued at its date, so merely passing through the
    // date field does not recalculate them.
    fecha_lineas_ = CEncabezado->value(def.cab.fecha).toDate();
    // A text longer than the field is shown from its beginning, where the prefix is, instead of
    // from its end.
    EdOrden->setCursorPosition(0);
    // A draft taken up again under a policy keeps the policy's mark.
    aplique_politica_confirmacion();
    cargando_traslado_ = false;
}

void Tftraslado::escriba_encabezado_propio()
{
    auto sn = [](bool si) { return si ? QStringLiteral("S") : QStringLiteral("N"); };
    CEncabezado->setValue(QStringLiteral("TRAN_IMPTOS"), sn(CkImptos->isChecked()));
    CEncabezado->setValue(QStringLiteral("TRAN_LOTEANT"), sn(CkLoteAnt->isChecked()));
    CEncabezado->setValue(QStringLiteral("TRAN_CONFIRMA"), sn(CkConfirma->isChecked()));
    // Only nulls are filled: an order id of 57 set earlier stays 57, while a header that never had
    // one gets 0, the value for no order.
    for (const char *c : {"TRAN_ORDENID", "TRAN_CONSOLIDA"})
        if (CEncabezado->isNull(QString::fromLatin1(c)))
            CEncabezado->setValue(QString::fromLatin1(c), 0);
    const QString orden = EdOrden->text().trimmed();
    // An empty or all-blank field is stored as null, not as an empty text.
    CEncabezado->setValue(QStringLiteral("TRAN_ORDEN"), orden.isEmpty() ? QVariant() : QVariant(orden));
}

// The prefix's taxes default; the lines follow it.
void Tftraslado::prefijo_cambiado()
{
    if (impuestos_del_prefijo(CkImptos))
        recalcule_lineas();
}

// Both marks are read from the boxes, not from the record, so a change counts in the calculations
// at once, before escriba_encabezado_propio has written it.
bool Tftraslado::impuestos_incluidos() const { return CkImptos->isChecked(); }
bool Tftraslado::lote_antiguo() const { return CkLoteAnt->isChecked(); }

bool Tftraslado::atajo_propio(int key, Qt::KeyboardModifiers modificadores)
{
    // The modifiers must be exactly Shift: Ctrl+Shift+F7 returns false and is left to the caller,
    // as is any key in consultation.
    if (consulta() || key != Qt::Key_F7 || modificadores != Qt::ShiftModifier)
        return false;
    traiga_existencias();
    // The key counts as handled even when the user answers no to the question.
    return true;
}

// === stock load ==================================================================================

void Tftraslado::traiga_existencias()
{
    // The method is public, so it tests the mode itself and does not rely on the key and button
    // paths doing so.
    if (consulta())
        return;
    const QString pregunta =
        QStringLiteral("Desea traer las existencias totales de la bodega ") + bodega_encabezado() + QStringLiteral("?");
    // For origin "01" the question ends in "la bodega 01?". Each row goes through
    // linea_de_existencias, and its result is handed back so that a refused row can stop the load;
    // lines added before it are not removed here.
    cargue_existencias_bodega(pregunta, [this](const db::Row &r) { return linea_de_existencias(r); });
}
