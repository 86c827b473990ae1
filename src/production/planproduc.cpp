// The production plan: its definition in the document family, its screen (header dates, warehouses and
// lot, the lines with waste and unit weight, the suggestion of F7, the consolidation after F2) and its
// consultation.

#include "production/planproduc.h"

#include "documents/existencias.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "stock/dminv.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QModelIndex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVariant>

#include <exception>
#include <optional>

namespace plan_produccion {

namespace {

documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 27;
    d.clase_nuevo = QStringLiteral("Tfplanproduc");
    d.clase_consulta = QStringLiteral("Tfedtplanproduc");
    d.clase_busqueda = QStringLiteral("Tfbuscplanp");
    d.clase_impresion = QStringLiteral("Tfimprplanprod");
    d.tabla = QStringLiteral("PLAN_PRODUCCION");
    d.tabla_detalle = QStringLiteral("PLAN_PRODUCCION_DET");
    d.conjunto = QStringLiteral("CPlanprod");
    d.conjunto_detalle = QStringLiteral("CPlanprodet");
    d.proveedor = QStringLiteral("TPlanprod");
    d.proveedor_detalle = QStringLiteral("TPlanprodet");
    d.proveedor_busqueda = QStringLiteral("QBuscproduc");
    d.cab.id = QStringLiteral("PLPR_ID");
    d.cab.prefijo = QStringLiteral("PLPR_PREF");
    d.cab.numero = QStringLiteral("PLPR_NUMERO");
    d.cab.fecha = QStringLiteral("PLPR_FECINI");
    d.cab.usuario = QStringLiteral("PLPR_USUARIO");
    d.cab.anulado = QStringLiteral("PLPR_ANULADO");
    d.cab.transmitido = QStringLiteral("PLPR_TRANSMIT");
    d.cab.bodega = QStringLiteral("PLPR_BODORI");
    d.cab.bodega_destino = QStringLiteral("PLPR_BODDES");
    d.cab.concepto = QStringLiteral("PLPR_CONC");
    d.cab.observaciones = QStringLiteral("PLPR_OBS");
    d.det.item = QStringLiteral("PLPD_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("PLPD_CODBAR");
    d.det.cantidad = QStringLiteral("PLPD_CANT");
    d.det.descripcion = QStringLiteral("PLPD_DESC");
    d.det.anulado = QStringLiteral("PLPD_ANULADO");
    d.det.transmitido = QStringLiteral("PLPD_TRANSMIT");
    d.det.factor = QStringLiteral("PLPD_FACTOR");
    d.det.unidad = QStringLiteral("PLPD_UNIDAD");
    d.columnas_detalle = {QStringLiteral("PLPD_CODBAR"), QStringLiteral("PLPD_CANT"),    QStringLiteral("PLPD_UNIDAD"),
                          QStringLiteral("PLPD_OBS"),    QStringLiteral("PLPD_MERMA"),   QStringLiteral("PLPD_PESO"),
                          QStringLiteral("PLPR_ID"),     QStringLiteral("PLPD_ITEM"),    QStringLiteral("ARTI_COD"),
                          QStringLiteral("PLPD_DESC"),   QStringLiteral("PLPD_FACTOR"),  QStringLiteral("PLPD_ANULADO"),
                          QStringLiteral("PLPD_TRANSMIT")};
    d.columnas_borrador = {QStringLiteral("PLPR_BODORI"), QStringLiteral("PLPR_BODDES"), QStringLiteral("PLPR_FECINI"),
                           QStringLiteral("PLPR_FECFIN"), QStringLiteral("PLPR_CONC"),   QStringLiteral("PLPR_OBS"),
                           QStringLiteral("PLPR_LOTE"),   QStringLiteral("PLPR_VENCE")};
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("PLPR_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("PLPR_FECINI")},
                           {QStringLiteral("&Concepto"), QStringLiteral("PLPR_CONC")}};
    d.opcion_busqueda_inicial = 2;
    // "&Número" takes Alt+N: the box takes Alt+Q, so that every access key of the screen reaches one control.
    d.vocabulario.buscar_cualquier_posicion = QStringLiteral("Buscar en cual&quier posición");
    d.columnas_busqueda = {{QStringLiteral("PLPR_FECFIN"), QStringLiteral("Finaliza"), documentos::ColumnaBusqueda::Clase::Texto, 10},
                           {QStringLiteral("PLPR_RESPONSABLE"), QStringLiteral("Responsable"), documentos::ColumnaBusqueda::Clase::Texto, 60}};
    // The warehouses travel with every row but are not shown.
    d.orden_busqueda = {QStringLiteral("PLPR_PREF"), QStringLiteral("PLPR_NUMERO"),      QStringLiteral("PLPR_FECINI"),
                        QStringLiteral("PLPR_FECFIN"), QStringLiteral("PLPR_CONC"),      QStringLiteral("PLPR_RESPONSABLE"),
                        QStringLiteral("PLPR_ANULADO")};
    d.cambie_id = "CAMBIE_ID_PLANPROD";
    // Posted later, from the consultation, with one procedure (no NIIF pass); its save posts nothing.
    d.contable = DocumentoContable{27, "CONTABIL_PLAN_PRODUCCION", false};
    d.contabilizacion_posterior = true;
    // No interface is looked up while the plan is typed; every active prefix of its type of the user's
    // branch is offered, whatever the user filter says.
    d.interfaz_al_elegir_prefijo = false;
    d.prefijos_por_usuario = false;
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmInv ? fdmInv->abre_interfaz(27, prefijo, elegir) : 0; };
    // The origin among the user's warehouses, the destination any active one; neither is required, and
    // they may be one.
    d.bodegas_origen = documentos::ListaBodegas::Usuario;
    d.bodegas_destino = documentos::ListaBodegas::Todas;
    d.destino_opcional = true;
    // A saved plan stays on its screen (a further F2 writes and consolidates it again), and its
    // consultation corrects it and stays open.
    d.permanece_tras_grabar = true;
    d.consulta_editable = true;
    d.acceso.modulo = QStringLiteral("PRODUCCION");
    d.acceso.nuevo = 0;
    d.acceso.consultar = 0;
    d.acceso.anular = 22;
    d.vocabulario.titulo = QStringLiteral("Plan de producción");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta plan de producción");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda Plan de producción");
    d.vocabulario.sin_lineas = QStringLiteral("No puede registrar un documento en cero.");
    d.vocabulario.borrador =
        QStringLiteral("Se encontró una producción previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró el plan de producción.");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular el plan ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente el plan ");
    d.vocabulario.anular_no_permitido = QStringLiteral(" no permitido. comuníquese con el administrador del sistema.");
    d.vocabulario.exportacion = QStringLiteral("OrdenMerc");
    d.vocabulario.exportacion_consulta = QStringLiteral("OrdenMerc");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscProduccion");
    d.vocabulario.sustantivo = QStringLiteral("plan");
    d.vocabulario.titulo_anulado = QStringLiteral("Anul.");
    d.vocabulario.titulo_bodega = QStringLiteral("Bod.");
    d.vocabulario.titulo_destino = QStringLiteral("Bod.Des.");
    d.vocabulario.etiqueta_fecha = QStringLiteral("Fecha inicio:");
    d.vocabulario.etiqueta_observaciones = QStringLiteral("Observación:");
    d.vocabulario.etiqueta_descripcion = QStringLiteral("Artículo:");
    d.vocabulario.etiqueta_bodega = QStringLiteral("Bod. origen:");
    d.vocabulario.etiqueta_destino = QStringLiteral("Bod. destino:");
    d.ranura = []() -> QString & { return fdmInv->id_plan_produccion; };
    return d;
}

}  // namespace

void registre_documento_plan() { documentos::definicion_registrada(27, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(27, defina); }

QDate fecha_final(const QDate &inicio) { return inicio.isValid() ? inicio.addDays(1) : QDate(); }

}  // namespace plan_produccion

// === the screen ==================================================================================

namespace {

QVariant plan_decimal(const db::Decimal &v) { return QVariant::fromValue(v); }

QString plan_fecha_texto(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

}  // namespace

Tfplanproduc::Tfplanproduc(QWidget *parent) : Tfplanproduc(Modo::Nuevo, parent) {}

Tfplanproduc::Tfplanproduc(Modo modo, QWidget *parent) : TPantallaDocumento(plan_produccion::definicion(), modo, parent)
{
    // The consultation leaves the plan's id where the opener put it (the print reads it there too).
    const QString ranura = modo == Modo::Consulta && fdmInv ? fdmInv->id_plan_produccion : QString();
    cree_controles();
    termine_creacion();
    if (consulta() && fdmInv)
        fdmInv->id_plan_produccion = ranura;
}

Tfplanproduc::~Tfplanproduc() = default;

void Tfplanproduc::cree_controles()
{
    EdFechaFin = new ui::DateBox(this);
    EdFechaFin->setObjectName(QStringLiteral("EdFechaFin"));
    EdFechaFin->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    EdFechaFin->setCalendarPopup(true);
    // As wide as the start date: the whole date and its button stay visible.
    EdFechaFin->setMinimumWidth(EdFechaFin->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/000")) + 28);
    EdLote = caja(QStringLiteral("EdLote"), 15);
    EdLote->setMaximumWidth(140);
    EdVence = caja(QStringLiteral("EdVence"), 10);
    EdVence->setMaximumWidth(100);
    EdVence->setPlaceholderText(QStringLiteral("aaaa/mm/dd"));
    QGridLayout *g = rejilla_encabezado();
    g->addWidget(etiqueta(QStringLiteral("Fecha final:")), 0, 4);
    g->addWidget(EdFechaFin, 0, 5, Qt::AlignLeft);
    g->addWidget(etiqueta(QStringLiteral("Lote:")), 1, 4);
    g->addWidget(EdLote, 1, 5, Qt::AlignLeft);
    g->addWidget(etiqueta(QStringLiteral("F. vence:")), 2, 4);
    g->addWidget(EdVence, 2, 5, Qt::AlignLeft);
    QWidget::setTabOrder(EdFecha, EdFechaFin);
    // A typed expiry is read as the program's dates are; a text that is no date leaves it empty.
    connect(EdVence, &QLineEdit::editingFinished, this, [this] {
        const QString t = EdVence->text().trimmed();
        if (t.isEmpty())
            return;
        const std::optional<QDate> f = ui::parseTypedDate(t, QDate::currentDate());
        EdVence->setText(f ? f->toString(QStringLiteral("yyyy/MM/dd")) : QString());
    });

    // "Obs:" under the lines: the current line's remarks, written into it as they are typed.
    EdObsLinea = new QLineEdit(this);
    EdObsLinea->setObjectName(QStringLiteral("EdObsLinea"));
    if (auto *pie = qobject_cast<QHBoxLayout *>(fila_botones())) {
        pie->insertWidget(0, etiqueta(QStringLiteral("Obs:")));
        pie->insertWidget(1, EdObsLinea, 1);
    }
    connect(CDetalle, &db::ClientDataSet::currentRowChanged, this, [this] { muestre_obs_linea(); });
    connect(CDetalle, &QAbstractItemModel::modelReset, this, [this] { muestre_obs_linea(); });
    connect(EdObsLinea, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (CDetalle->isReadOnly() || !CDetalle->isActive() || CDetalle->currentRow() < 0)
            return;
        if (CDetalle->state() == db::ClientDataSet::Browse && !CDetalle->edit())
            return;
        CDetalle->setValue(QStringLiteral("PLPD_OBS"), t.isEmpty() ? QVariant() : QVariant(t));
    });

    if (consulta())
        return;
    BtSugerir = new QPushButton(QStringLiteral("F7: Sugerir"), this);
    BtSugerir->setObjectName(QStringLiteral("BtSugerir"));
    BtSugerir->setFocusPolicy(Qt::NoFocus);
    fila_botones()->addWidget(BtSugerir);
    connect(BtSugerir, &QPushButton::clicked, this, [this] { sugiera(); });
}

void Tfplanproduc::muestre_obs_linea()
{
    if (!EdObsLinea || EdObsLinea->hasFocus())
        return;
    const bool hay = CDetalle->isActive() && CDetalle->currentRow() >= 0;
    EdObsLinea->setText(hay ? CDetalle->text(QStringLiteral("PLPD_OBS")) : QString());
    EdObsLinea->setReadOnly(!hay || CDetalle->isReadOnly());
}

// === the header ==================================================================================

void Tfplanproduc::nuevo_encabezado_propio()
{
    const QDate inicio = CEncabezado->value(def.cab.fecha).toDate();
    CEncabezado->setValue(QStringLiteral("PLPR_FECFIN"), plan_produccion::fecha_final(inicio.isValid() ? inicio : QDate::currentDate()));
    CEncabezado->setValue(QStringLiteral("PLPR_NUMOK"), QStringLiteral("N"));
}

void Tfplanproduc::muestre_encabezado_propio()
{
    cargando_ = true;
    const QDate fin = CEncabezado->value(QStringLiteral("PLPR_FECFIN")).toDate();
    EdFechaFin->setDate(fin.isValid() ? fin : plan_produccion::fecha_final(fecha_encabezado()));
    EdLote->setText(CEncabezado->text(QStringLiteral("PLPR_LOTE")).trimmed());
    EdVence->setText(plan_fecha_texto(CEncabezado->value(QStringLiteral("PLPR_VENCE"))));
    cargando_ = false;
}

void Tfplanproduc::escriba_encabezado_propio()
{
    EdFechaFin->commitTyped();
    CEncabezado->setValue(QStringLiteral("PLPR_FECFIN"), EdFechaFin->date());
    const QString lote = EdLote->text().trimmed();
    CEncabezado->setValue(QStringLiteral("PLPR_LOTE"), lote.isEmpty() ? QVariant() : QVariant(lote));
    const QString vence = EdVence->text().trimmed();
    const std::optional<QDate> f = vence.isEmpty() ? std::nullopt : ui::parseTypedDate(vence, QDate::currentDate());
    CEncabezado->setValue(QStringLiteral("PLPR_VENCE"), f ? QVariant(*f) : QVariant());
    for (const char *c : {"PLPR_NUMOK", "PLPR_TRANSMIT"})
        if (CEncabezado->isNull(QString::fromLatin1(c)))
            CEncabezado->setValue(QString::fromLatin1(c), QStringLiteral("N"));
}

// Every start date taken moves the end to the next day, whatever end was typed.
void Tfplanproduc::fecha_cambiada()
{
    if (!cargando_)
        EdFechaFin->setDate(plan_produccion::fecha_final(fecha_encabezado()));
}

bool Tfplanproduc::tecla_propia(int key)
{
    if (key == Qt::Key_F7 && !consulta()) {
        sugiera();
        return true;
    }
    // "F11:Contabilidad" answers to its button alone.
    if (key == Qt::Key_F11 && consulta())
        return true;
    // The consultation's F8 is the stock of the line's item, as the new plan's.
    if (key == Qt::Key_F8 && consulta()) {
        if (editable())
            abra_existencias(true);
        return true;
    }
    return false;
}

// === the lines ===================================================================================

void Tfplanproduc::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"PLPD_CODBAR", "Artículo"},   {"PLPD_CANT", "Cantidad"}, {"PLPD_UNIDAD", "Unidad"},
                              {"PLPD_OBS", "Observaciones"}, {"PLPD_MERMA", "Merma"},   {"PLPD_PESO", "Peso"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    for (const char *oculto : {"PLPR_ID", "PLPD_ITEM", "ARTI_COD", "PLPD_FACTOR", "PLPD_ANULADO", "PLPD_TRANSMIT"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
}

void Tfplanproduc::configure_rejilla()
{
    const documentos::ColumnasDetalle &d = def.det;
    DgDetalle->setNumberFormat(d.cantidad, QStringLiteral("#,###.00##"));
    DgDetalle->setNumberFormat(QStringLiteral("PLPD_MERMA"), QStringLiteral("#,##0.00##"));
    DgDetalle->setNumberFormat(QStringLiteral("PLPD_PESO"), QStringLiteral("#,##0.00##"));
    DgDetalle->setFixedColumnWidth(d.cantidad, 100);
    DgDetalle->setFixedColumnWidth(d.unidad, 80);
    DgDetalle->setFixedColumnWidth(QStringLiteral("PLPD_OBS"), 250);
    DgDetalle->setFixedColumnWidth(QStringLiteral("PLPD_MERMA"), 80);
    DgDetalle->setFixedColumnWidth(QStringLiteral("PLPD_PESO"), 80);
    CeldasLinea celdas;
    celdas.unidad = [this] { unidad_cambiada(); };
    ponga_celdas_linea(celdas);
}

// A new line: quantity and waste 0, factor 1 (the base numbers it).
void Tfplanproduc::nueva_linea(db::ClientDataSet &ds)
{
    for (const char *c : {"PLPD_CANT", "PLPD_MERMA", "PLPD_PESO"})
        ds.setValue(QString::fromLatin1(c), 0);
    ds.setValue(def.det.factor, 1);
    for (const char *c : {"PLPD_ANULADO", "PLPD_TRANSMIT"})
        ds.setValue(QString::fromLatin1(c), QStringLiteral("N"));
    unidades_.clear();
    DgDetalle->setPickList(def.det.unidad, unidades_);
}

// A line with an item keeps a quantity other than 0.
bool Tfplanproduc::acepte_linea(db::ClientDataSet &ds)
{
    if (ds.text(def.det.articulo).trimmed().isEmpty())
        return true;
    return linea_con_cantidad_y_bodega(ds);
}

// A code typed: the item, its description and unit; its alert at the start date; its waste and unit
// weight (ARTI_PESO as the item keeps it, whatever the quantity); the unit's factor.
bool Tfplanproduc::codigo_digitado(QString codigo)
{
    if (!tome_articulo(codigo))
        return false;
    const QString articulo = texto(def.det.articulo);
    if (articulo.isEmpty())
        return false;
    if (!sugiriendo_)
        fdmArt->mostrar_alerta_articulo(articulo, fecha_encabezado());
    try {
        const db::Row f =
            fdm->Velquor.selectOne(QStringLiteral("select ARTI_MERMA, ARTI_PESO from ARTICULO where ARTI_COD = ?"), {articulo});
        ponga(QStringLiteral("PLPD_MERMA"), plan_decimal(db::toDecimalOrZero(f.value(0))));
        ponga(QStringLiteral("PLPD_PESO"), plan_decimal(db::toDecimalOrZero(f.value(1))));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    unidad_cambiada();
    return !texto(def.det.articulo).isEmpty();
}

// The unit: checked against the item's (not while the suggestion loads its rows, whose unit is kept as
// given), then its factor.
void Tfplanproduc::unidad_cambiada()
{
    const QString articulo = texto(def.det.articulo);
    if (articulo.isEmpty())
        return;
    QString unidad = texto(def.det.unidad);
    if (!sugiriendo_) {
        fdmArt->valide_unidad(articulo, unidad);
        if (unidad != texto(def.det.unidad))
            ponga(def.det.unidad, unidad);
    }
    ponga(def.det.factor, plan_decimal(fdmArt->factor_unidad(articulo, unidad)));
}

QString Tfplanproduc::texto_pie() const
{
    return QStringLiteral("Items: %1   Cantidad: %2")
        .arg(CDetalle->recordCount())
        .arg(db::formatNumber(suma(def.det.cantidad), 2, db::displayStyle()));
}

// === the suggestion (F7) =========================================================================

bool Tfplanproduc::sugiera()
{
    if (consulta() || !descarte_lineas())
        return false;
    QList<db::Row> filas;
    try {
        // The start date is handed as a date.
        filas = fdm->Velquor.select(QStringLiteral("select ARTICULO, CANT, UNIDAD from PRODUCCION_SUGERIDA(?)"),
                                    {fecha_encabezado()});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    sugiriendo_ = true;
    for (const db::Row &f : filas) {
        const QString codigo = f.text(0).trimmed();
        if (codigo.isEmpty() || !inserte_linea())
            continue;
        ponga(def.det.codigo, codigo);
        if (!codigo_digitado(codigo)) {
            CDetalle->cancel();
            continue;
        }
        ponga(def.det.cantidad, plan_decimal(db::toDecimalOrZero(f.value(1))));
        const QString unidad = f.text(2).trimmed();
        if (!unidad.isEmpty()) {
            ponga(def.det.unidad, unidad);
            unidad_cambiada();
        }
        if (valor(def.det.cantidad).isZero() || !CDetalle->post())
            CDetalle->cancel();
        repaint();
    }
    sugiriendo_ = false;
    actualice_pie();
    muestre_obs_linea();
    QApplication::processEvents();
    return true;
}

// === F2 ==========================================================================================

bool Tfplanproduc::verifique_lineas()
{
    if (!TPantallaDocumento::verifique_lineas())
        return false;
    const int sin_cantidad = documentos::linea_sin_cantidad(def, *CDetalle);
    if (sin_cantidad >= 0) {
        ui::dialogs().information(documentos::kCantidadEnCero);
        if (CDetalle->setCurrentRow(sin_cantidad)) {
            DgDetalle->setFocus();
            DgDetalle->setCurrentIndex(DgDetalle->model()->index(sin_cantidad, DgDetalle->columnOf(def.det.cantidad)));
        }
        return false;
    }
    return true;
}

void Tfplanproduc::imprima(int) {}

void Tfplanproduc::siguiente()
{
    TPantallaDocumento::siguiente();
    const int id = CEncabezado->value(def.cab.id).toInt();
    if (id > 0)
        consolide(id);
}

// The plan consolidated per item by the database, then its consolidated plan, owned by this screen.
void Tfplanproduc::consolide(int id)
{
    try {
        fdm->Velquor.execute(QStringLiteral("execute procedure CONSOLIDE_PRODUCCION(?)"), {id});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (fdmInv)
        fdmInv->id_plan_produccion = QString::number(id);
    QPointer<QWidget> propio(this);
    QWidget *w = abra_pantalla(QStringLiteral("Tfplanprcons"));
    if (!propio)
        return;
    // The saved plan's id stays in the slot (the hand-off of a save), also once the consolidated plan
    // took it.
    if (fdmInv)
        fdmInv->id_plan_produccion = QString::number(id);
    if (w)
        consolidados_.append(QPointer<QWidget>(w));
}

// The consolidated plans this screen opened close with it.
void Tfplanproduc::closeEvent(QCloseEvent *event)
{
    TPantallaDocumento::closeEvent(event);
    if (!event->isAccepted())
        return;
    const QList<QPointer<QWidget>> abiertos = consolidados_;
    consolidados_.clear();
    for (const QPointer<QWidget> &w : abiertos)
        if (w)
            w->close();
}

// === the consultation ============================================================================

Tfedtplanproduc::Tfedtplanproduc(QWidget *parent) : Tfplanproduc(Modo::Consulta, parent)
{
    BtCruces->hide();
    BtNotas->hide();
    muestre_edicion();
}

Tfedtplanproduc::~Tfedtplanproduc() = default;

// A plan not annulled is held in edit: its end date, concept, remarks and lines; the rest is shown.
void Tfedtplanproduc::muestre_edicion()
{
    habilite_edicion(true);
    const bool e = editable();
    CbPrefijo->setEnabled(false);
    EdNumero->setReadOnly(true);
    EdFecha->setReadOnly(true);
    EdFecha->setButtonSymbols(QAbstractSpinBox::NoButtons);
    EdFechaFin->setReadOnly(!e);
    EdFechaFin->setButtonSymbols(e ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    EdConcepto->setReadOnly(!e);
    for (QComboBox *c : {CbBodega, CbBodegaDestino})
        if (c)
            c->setEnabled(false);
    EdLote->setEnabled(false);
    EdVence->setEnabled(false);
    BtImprimir->setText(e ? QStringLiteral("F2: Grabar") : QStringLiteral("F2: Imprimir"));
    muestre_obs_linea();
}

void Tfedtplanproduc::documento_regrabado(bool) { muestre_edicion(); }
