/*
 * Describes the cost change to the document family and adds an item box and two cost boxes to the
 * family's document screen. The description is built by defina and reached through
 * documentos::definicion_registrada. On the screen, values pass between the boxes and the header
 * dataset CEncabezado through three hooks: nuevo_encabezado_propio empties the boxes,
 * muestre_encabezado_propio loads them and escriba_encabezado_propio stores them. While the first
 * two work, cargando_cambcosto_ keeps the change handlers from reacting as if the user had typed.
 * Choosing an item reads its description, unit and average cost; the new cost is left to the user.
 */
#include "stock/cambcosto.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <exception>
#include <utility>

namespace cambcosto {

namespace {

// The type number 10 recurs in the accounting pair, in the interface and date-lock lambdas and in
// both definicion_registrada calls below; they have to agree.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 10;
    d.clase_nuevo = QStringLiteral("Tfcambcosto");
    d.clase_consulta = QStringLiteral("Tfedtcambcosto");
    d.clase_busqueda = QStringLiteral("Tfbusccambcosto");
    d.clase_impresion = QStringLiteral("Tfimprcambcosto");
    d.tabla = QStringLiteral("CAMBIO_COSTO");
    d.conjunto = QStringLiteral("CCambioCosto");
    d.conjunto_detalle = QStringLiteral("CCambioCostoDet");
    d.proveedor = QStringLiteral("TCambioCosto");
    d.proveedor_detalle = QStringLiteral("TCambioCostoDet");
    d.proveedor_busqueda = QStringLiteral("CBusccomp");
    // No warehouse, reference or third party; the item is the header's.
    d.cab.id = QStringLiteral("CACO_ID");
    d.cab.numero = QStringLiteral("CACO_NUMERO");
    d.cab.fecha = QStringLiteral("CACO_FECHA");
    d.cab.usuario = QStringLiteral("CACO_USUARIO");
    d.cab.anulado = QStringLiteral("CACO_ANULADO");
    d.cab.transmitido = QStringLiteral("CACO_TRANSMIT");
    d.cab.concepto = QStringLiteral("CACO_CONCEPTO");
    d.cab.observaciones = QStringLiteral("CACO_OBS");
    d.cab.articulo = QStringLiteral("ARTI_COD");
    d.sin_lineas = true;
    d.columnas_borrador = {QStringLiteral("CACO_FECHA"),    QStringLiteral("CACO_CONCEPTO"), QStringLiteral("ARTI_COD"),
                           QStringLiteral("CACO_ANTCOSTO"), QStringLiteral("CACO_NVOCOSTO"), QStringLiteral("CACO_OBS")};
    // Each option is a caption and a column, with a table alias where one is needed: ARTI_DES
    // belongs to alias "a", which union_busqueda below defines, so alias and join must change
    // together.
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("CACO_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("CACO_FECHA")},
                           {QStringLiteral("Conce&pto"), QStringLiteral("CACO_CONCEPTO")},
                           {QStringLiteral("&Articulo"), QStringLiteral("ARTI_DES"), QStringLiteral("a")}};
    d.opcion_busqueda_inicial = 2;
    d.columnas_busqueda = {
        {QStringLiteral("ARTI_COD"), QStringLiteral("Artículo"), documentos::ColumnaBusqueda::Clase::Texto, 15},
        {QStringLiteral("ARTI_DES"), QStringLiteral("Descripción"), documentos::ColumnaBusqueda::Clase::Texto, 60, QStringLiteral("S"),
         QStringLiteral("a")}};
    // The left join keeps a change in the list even when its ARTI_COD matches no row of ARTICULO;
    // its description is then null.
    d.union_busqueda = QStringLiteral("left join ARTICULO a on a.ARTI_COD = e.ARTI_COD");
    d.cambie_id = "CAMBIE_ID_CAMBCOSTO";
    d.contable = {10, "CONTABIL_CAMBCOSTO"};
    d.interfaz = ModuloInterfaz::Inventario;
    d.acceso.nuevo = 44;
    d.acceso.consultar = 45;
    d.acceso.anular = 46;
    d.vocabulario.titulo = QStringLiteral("Cambio de costo (Valor Neto Realizable)");
    d.vocabulario.titulo_consulta = QStringLiteral("Cambio de costo (Valor Neto Realizable)");
    d.vocabulario.etiqueta_observaciones = QStringLiteral("Observacion:");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de cambios de costos");
    d.vocabulario.borrador =
        QStringLiteral("Se encontró un cambio de costo previo que no está correctamente registrado. Desea Eliminarlo o Recuperarlo?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró el cambio de costo registrado.");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular el cambio de costo ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente el Cambio de costo ");
    d.vocabulario.exportacion = QStringLiteral("CambioCosto");
    d.vocabulario.exportacion_consulta = QStringLiteral("CambioCosto");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscCambioCosto");
    d.vocabulario.documento_copia = QStringLiteral("Cambio de costo No.");
    d.vocabulario.sustantivo = QStringLiteral("cambio de costo");
    d.vocabulario.titulo_prefijo = QStringLiteral("Pref.");
    // "&Número" takes Alt+N: the box keeps the family's Alt+C ("Conce&pto" takes Alt+P).
    d.ranura = []() -> QString & { return fdmInv->id_cambio_costo; };
    // These lambdas capture nothing and read fdmInv when they are called, so the definition can be
    // built before fdmInv exists but not used through them until it does.
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmInv->abre_interfaz(10, prefijo, elegir); };
    // The company's lock (the base's) and the branch's, as every document.
    d.valide_fecha_bloqueo = [](QDate &fecha, const QString &prefijo) { return fdmInv->valide_fecha_inv(fecha, 10, prefijo); };
    d.tamano_nuevo = QSize(628, 227);
    d.tamano_consulta = QSize(578, 223);
    return d;
}

}  // namespace

// Passes the same type and builder as definicion() and drops the returned reference, since only
// the registration is wanted.
void registre_documento_cambcosto() { documentos::definicion_registrada(10, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(10, defina); }

// `valido` starts as true, so blank text counts as valid input without a value. A caller that
// leaves `valido` out cannot tell a blank box from unreadable text: both give nullopt.
std::optional<db::Decimal> lea_costo(const QString &texto, bool *valido)
{
    if (valido)
        *valido = true;
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<db::Decimal> v = db::parseDisplay(texto);
    if (!v && valido)
        *valido = false;
    return v;
}

}  // namespace cambcosto

// === the new cost change =========================================================================

namespace {
// Header field names shared by the load and the save, so that both work on the same columns.
const QString kArticulo = QStringLiteral("ARTI_COD");
const QString kAntCosto = QStringLiteral("CACO_ANTCOSTO");
const QString kNvoCosto = QStringLiteral("CACO_NVOCOSTO");
}  // namespace

Tfcambcosto::Tfcambcosto(QWidget *parent) : Tfcambcosto(Modo::Nuevo, parent) {}

// The public constructor delegates here with Modo::Nuevo. The item and cost controls are created
// before termine_creacion runs.
Tfcambcosto::Tfcambcosto(Modo modo, QWidget *parent) : TPantallaDocumento(cambcosto::definicion(), modo, parent)
{
    cree_controles_cambcosto();
    termine_creacion();
}

Tfcambcosto::~Tfcambcosto() = default;

void Tfcambcosto::cree_controles_cambcosto()
{
    // The code and description edits are made by caja_articulo_; EdArticulo and EdDesArticulo
    // below are only further pointers to them.
    caja_articulo_ = new documentos::CajaArticulo(
        this, QStringLiteral("EdArticulo"), QStringLiteral("EdDesArticulo"), 16, 130, consulta(),
        [this](const QString &clase) { abra(clase); },
        [this] {
            // Without this guard, filling the box from a stored change could run articulo_cambiado
            // and replace the recorded old cost with a newly read average.
            if (!cargando_cambcosto_)
                articulo_cambiado();
        });
    EdArticulo = caja_articulo_->codigo();
    EdDesArticulo = caja_articulo_->descripcion();
    EdUnidad = caja(QStringLiteral("EdUnidad"), 0, true);
    EdCostoActual = caja(QStringLiteral("EdCostoActual"), 20, consulta());
    EdNuevoCosto = caja(QStringLiteral("EdNuevoCosto"), 20, consulta());
    if (consulta())
        EdArticulo->setFocusPolicy(Qt::NoFocus);
    EdUnidad->setMaximumWidth(70);
    // A cost is digits, the group separators shown and one point (a minus sign the database refuses).
    auto *numeros = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9,]*(\\.[0-9]{0,4})?")), this);
    for (QLineEdit *e : {EdCostoActual, EdNuevoCosto}) {
        // One validator serves both boxes; the screen is its parent, because a QLineEdit does not
        // take ownership. The pattern also accepts "-" or "." alone, so a match does not prove a
        // number and the text is still parsed afterwards.
        e->setValidator(numeros);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(150);
    }
    QGridLayout *cab = rejilla_encabezado();
    cab->addWidget(etiqueta(QStringLiteral("Artículo:")), 3, 0);
    cab->addWidget(caja_articulo_->fila(this), 3, 1);
    cab->addWidget(etiqueta(QStringLiteral("Unidad:")), 3, 2);
    cab->addWidget(EdUnidad, 3, 3);
    cab->addWidget(etiqueta(QStringLiteral("Costo actual:")), 4, 0);
    cab->addWidget(EdCostoActual, 4, 1, Qt::AlignLeft);
    cab->addWidget(etiqueta(QStringLiteral("Nuevo Costo:")), 4, 2);
    cab->addWidget(EdNuevoCosto, 4, 3);
    // Qt places the second widget right after the first, so the calls run in the order the user
    // visits the boxes: concept, item, current cost, new cost, observations.
    QWidget::setTabOrder(EdConcepto, EdArticulo);
    QWidget::setTabOrder(EdArticulo, EdCostoActual);
    QWidget::setTabOrder(EdCostoActual, EdNuevoCosto);
    QWidget::setTabOrder(EdNuevoCosto, MmObs);
    // The cost boxes of a consultation are read only, so there is no typed text to reformat.
    if (consulta())
        return;
    for (QLineEdit *e : {EdCostoActual, EdNuevoCosto})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { costo_digitado(e); });
}

QString Tfcambcosto::articulo() const { return EdArticulo->text().trimmed(); }

void Tfcambcosto::muestre_costo(QLineEdit *caja, const QVariant &valor)
{
    // A null cost is shown as an empty box, not as 0.00, and lea_costo reads the empty box back as
    // no value, so null survives a load followed by a save.
    caja->setText(valor.isNull() ? QString() : db::formatDisplay(valor, 2));
}

// A typed cost is shown as the boxes show costs; text that is no number is emptied.
void Tfcambcosto::costo_digitado(QLineEdit *caja)
{
    // Text the program puts in while loading is already formatted and is left alone.
    if (cargando_cambcosto_)
        return;
    bool valido = true;
    const std::optional<db::Decimal> v = cambcosto::lea_costo(caja->text(), &valido);
    // "1234.5" becomes "1,234.50". The save reads the box text, so decimals typed beyond the
    // second are gone from this point on.
    caja->setText(v ? db::formatDisplay(*v, 2) : QString());
}

// Answers false for an empty code, a failed read, an empty description or state "I". For an
// inactive item the description and unit stay on screen: muestre_encabezado_propio relies on that
// to show a registered change whose item was deactivated later, while articulo_cambiado does its
// own clearing.
bool Tfcambcosto::muestre_articulo(const QString &codigo)
{
    // Cleared first, so that an early return never leaves the previous item's data beside the new
    // code.
    EdDesArticulo->clear();
    EdUnidad->clear();
    if (codigo.isEmpty() || !fdmArt)
        return false;
    QString descripcion;
    QString unidad;
    try {
        // Both reads finish before either box is written, so a failure in the second does not
        // leave a description without its unit.
        fdmArt->desc_articulo(codigo, descripcion);
        unidad = fdm->Velquor.selectValue(QStringLiteral("select ARTI_UNIDAD from ARTICULO where ARTI_COD = ?"), {codigo})
                     .toString()
                     .trimmed();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    EdDesArticulo->setText(descripcion);
    // Shows the start of a description longer than the box; setText leaves the cursor at the end.
    EdDesArticulo->setCursorPosition(0);
    EdUnidad->setText(unidad);
    return !descripcion.isEmpty() && fdmArt->estado_articulo(codigo) != QLatin1String("I");
}

void Tfcambcosto::articulo_cambiado()
{
    EdArticulo->setModified(false);
    const QString codigo = articulo();
    // When pregunte answers true the text was a request to search, not a code; the item chosen
    // there is taken later by activacion_propia.
    if (codigo.isEmpty() || caja_articulo_->pregunte())
        return;
    if (!muestre_articulo(codigo)) {
        fdm->mostrar_advertencia(QStringLiteral("El artículo está inactivo."));
        EdArticulo->clear();
        EdDesArticulo->clear();
        EdUnidad->clear();
        return;
    }
    // The average at the document's date, read once now: a later change of the date keeps it.
    db::Decimal costo;
    try {
        // The unit is read from EdUnidad, which muestre_articulo has just filled, so this call has
        // to come after it.
        costo = fdmArt->costo_promedio(codigo, EdUnidad->text(), EdFecha->date());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // Rounded to the two decimals that the box shows and escriba_encabezado_propio stores.
    muestre_costo(EdCostoActual, QVariant::fromValue(costo.roundTo(2)));
}

void Tfcambcosto::busque() { caja_articulo_->busque(); }

// The item chosen in the item search.
void Tfcambcosto::activacion_propia() { caja_articulo_->tome(); }

void Tfcambcosto::nuevo_encabezado_propio()
{
    // No box of this screen edits this field, so its value is set straight in the dataset.
    CEncabezado->setValue(QStringLiteral("CACO_IMPTOS"), QStringLiteral("N"));
    // Emptying the boxes is not a choice of item; the flag keeps the item callback from acting on
    // it.
    cargando_cambcosto_ = true;
    for (QLineEdit *e : {EdArticulo, EdDesArticulo, EdUnidad, EdCostoActual, EdNuevoCosto})
        e->clear();
    cargando_cambcosto_ = false;
    EdArticulo->setModified(false);
}

void Tfcambcosto::muestre_encabezado_propio()
{
    cargando_cambcosto_ = true;
    const QString codigo = CEncabezado->text(kArticulo).trimmed();
    EdArticulo->setText(codigo);
    // The answer is ignored on purpose: an item that is inactive by now must still be shown in its
    // own document.
    muestre_articulo(codigo);
    // Both costs come from the stored fields and are not computed again, so the old cost stays the
    // one recorded with the document.
    muestre_costo(EdCostoActual, CEncabezado->value(kAntCosto));
    muestre_costo(EdNuevoCosto, CEncabezado->value(kNvoCosto));
    cargando_cambcosto_ = false;
    EdArticulo->setModified(false);
}

void Tfcambcosto::escriba_encabezado_propio()
{
    const QString codigo = articulo();
    // An empty code is written as null instead of an empty text, which leaves the refusal of a
    // change without item to the database.
    CEncabezado->setValue(kArticulo, codigo.isEmpty() ? QVariant() : QVariant(codigo));
    for (const auto &[caja, campo] : {std::pair{EdCostoActual, kAntCosto}, std::pair{EdNuevoCosto, kNvoCosto}}) {
        // Called without `valido`: a blank box and unreadable text are both stored as null, never
        // as zero.
        const std::optional<db::Decimal> v = cambcosto::lea_costo(caja->text());
        CEncabezado->setValue(campo, v ? QVariant::fromValue(v->roundTo(2)) : QVariant());
    }
}

bool Tfcambcosto::tecla_propia(int key)
{
    // True means the key is used up. These three are swallowed without any action, and every other
    // key goes back to the base as not handled.
    if (consulta())
        // The consultation answers F2, F11 and Esc only: no lines, crossings or notes.
        return key == Qt::Key_F8 || key == Qt::Key_F9 || key == Qt::Key_F12;
    switch (key) {
    case Qt::Key_F8:
        // F8 is used up even when the stock screen is not registered; then nothing opens and the
        // fields of fdm keep their values.
        if (RegistroPantallas::instancia().existe(QStringLiteral("TFExistencias"))) {
            // The item and the date, as text, are handed over through fdm, so they must be set
            // before the screen is opened.
            fdm->articulo_existencias = articulo();
            fdm->fecha_documento = EdFecha->date().toString(QStringLiteral("yyyy/MM/dd"));
            abra(QStringLiteral("TFExistencias"));
        }
        return true;
    case Qt::Key_F9:
        busque();
        return true;
    case Qt::Key_F6:
        // No third party here. F4 stays the family's: the search, as its button beside the number.
        return true;
    default:
        return false;
    }
}

bool Tfcambcosto::atajo_propio(int key, Qt::KeyboardModifiers modificadores)
{
    // The comparison is exact: Shift+F6 together with Ctrl or Alt is not taken here.
    if (key != Qt::Key_F6 || modificadores != Qt::ShiftModifier)
        return false;
    const QString clase = QStringLiteral("Tfdatosadicart");
    // With no document open in a consultation, no item or no such screen, the shortcut is used up
    // but opens nothing.
    if ((consulta() && !abierta()) || articulo().isEmpty() || !RegistroPantallas::instancia().existe(clase))
        return true;
    fdm->articulo_ficha = articulo();
    abra(clase);
    return true;
}
