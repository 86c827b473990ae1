/*
 * Defines document type 14, the stock adjustment, and drives the header of its new-document screen
 * and the loading of whole sets of lines. The user's change of pass or stand goes to cambie_pasada
 * or stand_cambiado, which ask existe_pasada what is already registered and may move the pass on,
 * empty the stand or start a load. Recount differences and stand items both reach the grid through
 * cargue_lineas. pasada_ holds the pass in force and the list only mirrors it, while en_reconteo_
 * and cargando_ajuste_ keep the rules from setting each other off. The settings must be read
 * first, because confirmar_ governs the confirmation box.
 */
#include "stock/ajuste.h"

#include "accounting/contabilizacion.h"
#include "documents/cargalineas.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QSignalBlocker>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantList>

#include <exception>

namespace ajustes {

// Read with the lines, never written (the screens keep it as the two stocks change).
const QString kCantAjuste = QStringLiteral("CANTAJUSTE");

namespace {

// Built as plain data plus three callbacks. The last detail column, CANTAJUSTE, is computed in the
// query: a count of 2 with factor 12 against a book stock of 20 gives 24 - 20 = 4. A null or 0
// factor counts as 1, and a null count or book stock as 0.
documentos::Definicion defina()
{
    documentos::Definicion d;
    // The same 14 stands in the accounting entry, the two fdmInv callbacks and the registration
    // calls below; they have to agree.
    d.tipo = 14;
    d.clase_nuevo = QStringLiteral("Tfajustes");
    d.clase_consulta = QStringLiteral("Tfedtajuste");
    d.clase_busqueda = QStringLiteral("Tfbuscajuste");
    d.clase_impresion = QStringLiteral("Tfimprajuste");
    d.tabla = QStringLiteral("AJUSTES");
    d.tabla_detalle = QStringLiteral("AJUSTES_DETALLE");
    d.conjunto = QStringLiteral("CAjustes");
    d.conjunto_detalle = QStringLiteral("CAjusteDet");
    d.proveedor = QStringLiteral("TAjuste");
    d.proveedor_detalle = QStringLiteral("TAjusteDet");
    d.proveedor_busqueda = QStringLiteral("CBusccomp");
    // An adjustment has no reference and no third party in its header.
    d.cab.id = QStringLiteral("AJUS_ID");
    d.cab.numero = QStringLiteral("AJUS_NUMERO");
    d.cab.fecha = QStringLiteral("AJUS_FECHA");
    d.cab.usuario = QStringLiteral("AJUS_USUARIO");
    d.cab.anulado = QStringLiteral("AJUS_ANULADO");
    d.cab.transmitido = QStringLiteral("AJUS_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    // The sense is inverted: "S" marks a count without effect and "N" an adjustment in effect,
    // which is why the search column "Ajustado" is marked by "N".
    d.cab.sin_efecto = QStringLiteral("AJUS_NOAJUSTAR");
    d.cab.concepto = QStringLiteral("AJUS_CONC");
    d.cab.observaciones = QStringLiteral("AJUS_OBS");
    // AJUS_EXNUE is the count in the line's unit; AJUS_EXANT (the book stock) is the kind's own.
    d.det.item = QStringLiteral("AJUS_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("AJUS_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("AJUS_EXNUE");
    d.det.descripcion = QStringLiteral("AJDE_DESC");
    d.det.anulado = QStringLiteral("AJDE_ANULADO");
    d.det.transmitido = QStringLiteral("AJDE_TRANSMIT");
    d.det.factor = QStringLiteral("AJUS_FACTOR");
    d.det.lote = QStringLiteral("AJUS_LOTE");
    d.det.unidad = QStringLiteral("AJUS_UNIDAD");
    // The grid's columns in the order shown; the rest are hidden.
    d.columnas_detalle = {QStringLiteral("AJUS_CODBAR"),  QStringLiteral("AJDE_DESC"),     QStringLiteral("BODE_COD"),
                          QStringLiteral("AJUS_UNIDAD"),  QStringLiteral("AJUS_EXANT"),    QStringLiteral("AJUS_EXNUE"),
                          QStringLiteral("AJUS_LOTE"),    QStringLiteral("TERC_NIT"),      QStringLiteral("AJUS_ID"),
                          QStringLiteral("AJUS_ITEM"),    QStringLiteral("ARTI_COD"),      QStringLiteral("AJUS_FACTOR"),
                          QStringLiteral("AJDE_COSTO"),   QStringLiteral("AJDE_OBS"),      QStringLiteral("AJDE_ANULADO"),
                          QStringLiteral("AJDE_TRANSMIT"),
                          QStringLiteral("(PRODUCTO_4(coalesce(AJUS_EXNUE, 0), coalesce(nullif(AJUS_FACTOR, 0), 1)) - "
                                         "coalesce(AJUS_EXANT, 0)) as CANTAJUSTE")};
    d.columnas_borrador = {QStringLiteral("BODE_COD"),   QStringLiteral("AJUS_FECHA"),  QStringLiteral("AJUS_CONC"),
                           QStringLiteral("AJUS_STAND"), QStringLiteral("AJUS_PASADA"), QStringLiteral("AJUS_NOAJUSTAR"),
                           QStringLiteral("AJUS_OBS")};
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("AJUS_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("AJUS_FECHA")},
                           {QStringLiteral("&Concepto"), QStringLiteral("AJUS_CONC")},
                           {QStringLiteral("&Stand/Zona"), QStringLiteral("AJUS_STAND")}};
    d.opcion_busqueda_inicial = 2;
    // The search lists the stand or zone, the pass and whether the adjustment is in effect.
    d.columnas_busqueda = {{QStringLiteral("AJUS_STAND"), QStringLiteral("Stand/Zona"), documentos::ColumnaBusqueda::Clase::Texto, 15},
                           {QStringLiteral("AJUS_PASADA"), QStringLiteral("Pasada"), documentos::ColumnaBusqueda::Clase::Numero},
                           {QStringLiteral("AJUS_NOAJUSTAR"), QStringLiteral("Ajustado"), documentos::ColumnaBusqueda::Clase::Marca, 1,
                            QStringLiteral("N")}};
    d.cambie_id = "CAMBIE_ID_AJUSTEINV";
    d.contable = {14, "CONTABIL_AJUSTE"};
    d.interfaz = ModuloInterfaz::Inventario;
    d.replica = u'J';
    d.acceso.nuevo = 40;
    d.acceso.consultar = 41;
    d.acceso.anular = 42;
    d.acceso.confirmar = 43;
    d.vocabulario.titulo = QStringLiteral("Ajuste de existencias");
    d.vocabulario.titulo_consulta = QStringLiteral("Ajuste de existencias");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de ajustes al inventario");
    d.vocabulario.sin_lineas = QStringLiteral("Debe indicar los artículos a ajustar.");
    d.vocabulario.borrador = QStringLiteral(
        "Se encontró un ajuste previo que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra el ajuste solicitado");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular el ajuste ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente el ajuste ");
    d.vocabulario.exportacion = QStringLiteral("Ajuste Exis");
    d.vocabulario.exportacion_consulta = QStringLiteral("AjsuteExis");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscAjustInv");
    d.vocabulario.documento_copia = QStringLiteral("Ajuste No.");
    d.vocabulario.sustantivo = QStringLiteral("ajuste");
    d.vocabulario.titulo_bodega = QStringLiteral("Bodega");
    d.vocabulario.titulo_anulado = QStringLiteral("Anulado");
    // "&Concepto" and "&Número" take Alt+C and Alt+N: the box takes Alt+P.
    d.vocabulario.buscar_cualquier_posicion = QStringLiteral("Buscar en cualquier &posición");
    d.vocabulario.no_confirmable = QStringLiteral("El ajuste ya no puede confirmarse: otro usuario lo confirmó o lo anuló.");
    // The callbacks capture nothing and read fdmInv when they are called, so the definition can be
    // built before fdmInv is set, but fdmInv must exist by the first call.
    d.ranura = []() -> QString & { return fdmInv->id_ajuste; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmInv->abre_interfaz(14, prefijo, elegir); };
    d.valide_fecha_bloqueo = [](QDate &fecha, const QString &prefijo) { return fdmInv->valide_fecha_inv(fecha, 14, prefijo); };
    return d;
}

}  // namespace

// A value outside the enum gives an empty caption instead of failing.
QString nombre_pasada(int pasada)
{
    switch (pasada) {
    case Primera: return QStringLiteral("Primera");
    case Segunda: return QStringLiteral("Segunda");
    case Reconteo: return QStringLiteral("Reconteo");
    case Unica: return QStringLiteral("Unica");
    }
    return {};
}

// Only the registration matters here, so the returned reference is dropped. It passes the same
// type and builder as definicion().
void registre_documento_ajuste() { documentos::definicion_registrada(14, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(14, defina); }

}  // namespace ajustes

// === the new-adjustment screen ===================================================================

namespace {
const QString kAjStand = QStringLiteral("AJUS_STAND");
const QString kAjPasada = QStringLiteral("AJUS_PASADA");
const QString kAjNoAjustar = QStringLiteral("AJUS_NOAJUSTAR");
}  // namespace

Tfajustes::Tfajustes(QWidget *parent) : Tfajustes(Modo::Nuevo, parent) {}

// The controls are created before termine_creacion because the settings and header hooks use
// LbStand, EdStand, CbConteo and CkAjustar without a null check.
Tfajustes::Tfajustes(Modo modo, QWidget *parent) : TPantallaDocumento(ajustes::definicion(), modo, parent)
{
    cree_controles_ajuste();
    termine_creacion();
}

// Another clerk's registration of the same pass at the same moment (the pass key of the database) is
// told as the pass rule tells it.
QString Tfajustes::texto_falla_escritura(const QString &mensaje) const
{
    // The clash is recognised by the key's name inside the message, in upper or lower case, so
    // renaming the key in the database breaks the match. For other messages the result is an empty
    // string.
    return mensaje.contains(QLatin1String("UX_AJUSTES_PASADA"), Qt::CaseInsensitive) ? texto_pasada_existente(pasada_) : QString();
}

// Defined here, where cargalineas.h is included, so that saldos_carga_ is destroyed with the
// complete type.
Tfajustes::~Tfajustes() = default;

void Tfajustes::cree_controles_ajuste()
{
    LbStand = etiqueta(QStringLiteral("Zona:"));
    LbStand->setObjectName(QStringLiteral("Labstand"));
    EdStand = new QLineEdit(this);
    EdStand->setObjectName(QStringLiteral("Stand"));
    EdStand->setMaxLength(15);
    CbConteo = new QComboBox(this);
    CbConteo->setObjectName(QStringLiteral("Conteo"));
    // Each entry carries its pass as item data. Positions can't stand for passes, because
    // lea_configuracion may take "Unica" out of the list.
    for (int p : {ajustes::Primera, ajustes::Segunda, ajustes::Reconteo, ajustes::Unica})
        CbConteo->addItem(ajustes::nombre_pasada(p), p);
    CkAjustar = new QCheckBox(QStringLiteral("Ajuste confirmado"), this);
    CkAjustar->setObjectName(QStringLiteral("CKAjustar"));
    // The concept's row has the stand beside it, the reference's row (the adjustment has none) the pass.
    rejilla_encabezado()->addWidget(LbStand, 1, 2);
    rejilla_encabezado()->addWidget(EdStand, 1, 3);
    rejilla_encabezado()->addWidget(etiqueta(QStringLiteral("Pasada:")), 2, 0);
    rejilla_encabezado()->addWidget(CbConteo, 2, 1, Qt::AlignLeft);
    rejilla_encabezado()->addWidget(CkAjustar, 2, 3);
    // Each call places its second widget right after its first, so the pairs must stay in this
    // order to form one chain from the concept to the box.
    QWidget::setTabOrder(EdConcepto, CbBodega);
    QWidget::setTabOrder(CbBodega, EdStand);
    QWidget::setTabOrder(EdStand, CbConteo);
    QWidget::setTabOrder(CbConteo, CkAjustar);
    // A consultation gets the controls but not the connections, so using them there runs neither
    // the pass rules nor a stand load.
    if (consulta())
        return;
    // Fires on Enter or when the focus leaves the field. cargando_ajuste_ holds the rule back
    // while the screen itself is filling the header or loading lines.
    connect(EdStand, &QLineEdit::editingFinished, this, [this] {
        if (!cargando_ajuste_)
            stand_cambiado();
    });
    // "activated" comes only from the user's own choice, not from setCurrentIndex, so
    // muestre_pasada can move the list without running the rules again.
    connect(CbConteo, &QComboBox::activated, this, [this](int i) {
        if (!cargando_ajuste_)
            cambie_pasada(CbConteo->itemData(i).toInt());
    });
}

void Tfajustes::lea_configuracion()
{
    auto conf = [](const char *categoria, const char *propiedad) {
        return fdm->configuracion(QStringLiteral("INVENTARIO"), QString::fromUtf8(categoria), QString::fromUtf8(propiedad));
    };
    auto si = [&](const char *categoria, const char *propiedad) { return conf(categoria, propiedad) == QLatin1String("SI"); };
    // The one setting that is on unless it says "NO"; those read with si() are off unless they say
    // exactly "SI". A value such as "X" therefore leaves repeated items allowed and the others
    // off.
    varias_ocurrencias_ = conf("AJUSTES", "PERMITIR VARIAS OCURRENCIAS DEL MISMO ARTICULO EN EL AJUSTE") != QLatin1String("NO");
    negativas_ = si("DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS");
    ver_desde_ajustes_ = si("AJUSTES", "VER EXISTENCIA DE ARTICULOS DESDE LOS AJUSTES");
    traer_stand_ = si("AJUSTES", "TRAER AUTOMATICAMENTE LOS ARTICULOS DEL STAND");
    sugerir_codigo_ = si("AJUSTES", "SUGERIR CODIGO DE ARTICULO SIGUIENTE EN AJUSTES DE EXISTENCIAS");
    por_stand_ = si("AJUSTES", "HACER AJUSTES POR CONTEO FISICO POR STAND");
    ver_anterior_ = si("AJUSTES", "VER EXISTENCIA ANTERIOR AL HACER AJUSTES DE INVENTARIO");
    confirmar_ = fdm->valide_acceso(def.acceso.modulo, def.acceso.confirmar);
    LbStand->setText(por_stand_ ? QStringLiteral("Stand:") : QStringLiteral("Zona:"));
    // Without access 43 the user registers counts only: no single count in the list, the box off.
    if (!confirmar_) {
        // findData gives -1 when an earlier run has already removed the entry, so reading the
        // settings again does no harm.
        const int unica = CbConteo->findData(int(ajustes::Unica));
        if (unica >= 0)
            CbConteo->removeItem(unica);
        // A single count the list no longer offers (a new document's) still shows what it is.
        CbConteo->setPlaceholderText(QStringLiteral("Unica"));
        CkAjustar->setChecked(false);
        CkAjustar->setEnabled(false);
    }
    if (CDetalle->isActive())
        configure_campos();
}

// === header ======================================================================================

QString Tfajustes::stand() const { return EdStand->text().trimmed(); }

// The box opens only when the pass allows it, the user has the access and the screen is not a
// consultation. A consultation by itself disables the box but leaves its mark, so a confirmed
// adjustment still shows as confirmed; a pass that doesn't allow it, or a user without the access,
// also loses the mark.
void Tfajustes::habilite_confirmacion(bool editable)
{
    CkAjustar->setEnabled(editable && confirmar_ && !consulta());
    if (!confirmar_ || !editable)
        CkAjustar->setChecked(false);
}

void Tfajustes::muestre_pasada()
{
    // When "Unica" has been removed from the list, findData gives -1, nothing is selected and the
    // placeholder shows the pass instead. pasada_ keeps the real value.
    const QSignalBlocker quieto(CbConteo);
    CbConteo->setCurrentIndex(CbConteo->findData(pasada_));
}

void Tfajustes::nuevo_encabezado_propio()
{
    // State of the previous document is dropped first, so that no suggestion or set of own counts
    // carries over to the new lines.
    en_reconteo_ = false;
    grabacion_pendiente_ = false;
    sugerencia_.clear();
    conteos_propios_.clear();
    // The header starts as a count without effect; escriba_encabezado_propio later writes what the
    // box says.
    CEncabezado->setValue(kAjNoAjustar, QStringLiteral("S"));
    CEncabezado->setValue(kAjPasada, int(ajustes::Unica));
    cargando_ajuste_ = true;
    EdStand->clear();
    CkAjustar->setChecked(false);
    cargando_ajuste_ = false;
    // A new document is a single count, not confirmed (the pass rule of "Unica" runs).
    cambie_pasada(ajustes::Unica);
}

// Sets pasada_ directly instead of calling cambie_pasada: the pass rules would find registered
// passes, show their messages and, for a recount, empty the lines being shown.
void Tfajustes::muestre_encabezado_propio()
{
    cargando_ajuste_ = true;
    EdStand->setText(CEncabezado->text(kAjStand).trimmed());
    // The null test is needed because a null converted to int would be 0, which is "Primera".
    pasada_ = CEncabezado->isNull(kAjPasada) ? int(ajustes::Unica) : CEncabezado->value(kAjPasada).toInt();
    muestre_pasada();
    CkAjustar->setChecked(confirmar_ && CEncabezado->text(kAjNoAjustar).trimmed() == QLatin1String("N"));
    // Runs after the mark is set, so that a first or second pass ends with the box cleared
    // whatever the stored value was.
    habilite_confirmacion(pasada_ == ajustes::Unica || pasada_ == ajustes::Reconteo);
    cargando_ajuste_ = false;
}

void Tfajustes::escriba_encabezado_propio()
{
    const QString s = stand();
    // No stand is stored as null; existe_pasada folds null back with coalesce so that such headers
    // still match each other.
    CEncabezado->setValue(kAjStand, s.isEmpty() ? QVariant() : QVariant(s));
    CEncabezado->setValue(kAjPasada, pasada_);
    // Only a user with access 43 confirms; everything else is stored as a count.
    CEncabezado->setValue(kAjNoAjustar, confirmar_ && CkAjustar->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
}

bool Tfajustes::existe_pasada(int pasada, db::Transaction *tr, int excepto) const
{
    // The values are bound by position and must keep the order of the question marks. Ids start at
    // 1 here, so the default `excepto` of 0 leaves no row out.
    const QString sql = QStringLiteral(
        "select first 1 AJUS_ID from AJUSTES where AJUS_ID > 0 and AJUS_ID <> ? and AJUS_ANULADO = 'N' and BODE_COD = ? "
        "and coalesce(trim(AJUS_STAND), '') = ? and AJUS_FECHA = ? and AJUS_PASADA = ?");
    const QVariantList valores{excepto, bodega_encabezado(), stand(), fecha_encabezado(), pasada};
    try {
        // With a transaction the read happens inside it and a failure is thrown on to the caller,
        // which must not go on writing. Without one the failure is reported and the answer is
        // false, as if the pass were not registered.
        if (tr) {
            db::Statement st(*tr, sql);
            st.bindAll(valores);
            st.execute();
            return st.fetch();
        }
        return !fdm->Velquor.selectValue(sql, valores).isNull();
    } catch (const std::exception &e) {
        if (tr)
            throw;
        fdm->ENoManejada(e);
    }
    return false;
}

QString Tfajustes::texto_pasada_existente(int pasada) const
{
    return QStringLiteral("Ya existe la pasada ") + QString::number(pasada) + QStringLiteral(" para la bodega ") +
           bodega_encabezado() + QStringLiteral(" y la zona/stand ") + stand();
}

// The pass rules, run on every change of the pass, also when a rule moves it on.
void Tfajustes::cambie_pasada(int pasada)
{
    // The pass is stored before its rules run, since a rule may call this method again. With
    // passes one and two registered, choosing "Primera" goes to "Segunda", then to "Reconteo" and
    // into reconteo(), with a message at each move.
    pasada_ = pasada;
    muestre_pasada();
    switch (pasada) {
    case ajustes::Primera:
        habilite_confirmacion(false);
        if (existe_pasada(ajustes::Primera)) {
            ui::dialogs().information(
                QStringLiteral("Ya existe un conteo de primera pasada para esa bodega y zona/stand el dia de hoy."));
            cambie_pasada(ajustes::Segunda);
        }
        break;
    case ajustes::Segunda:
        if (existe_pasada(ajustes::Segunda)) {
            ui::dialogs().information(
                QStringLiteral("Ya existe un conteo de segunda pasada para esa bodega y zona/stand el dia de hoy."));
            cambie_pasada(ajustes::Reconteo);
        } else {
            habilite_confirmacion(false);
        }
        break;
    case ajustes::Unica:
        // A single count is not looked up: several may exist for one warehouse, stand and day.
        habilite_confirmacion(true);
        break;
    case ajustes::Reconteo:
        // While a recount is already running, a second request only shows the pass and does not
        // start another one.
        if (!en_reconteo_)
            reconteo();
        break;
    default:
        break;
    }
}

// The recount: the differences between the first and the second pass become the lines.
void Tfajustes::reconteo()
{
    // Differences are read per stand, so without one the pass stays on "Reconteo" and the lines
    // are left as they are.
    if (stand().isEmpty())
        return;
    en_reconteo_ = true;
    // Clears the flag on every way out, including an exception; a flag left on would block later
    // recounts.
    struct Fin {
        bool &b;
        ~Fin() { b = false; }
    } fin{en_reconteo_};
    if (existe_pasada(ajustes::Reconteo)) {
        ui::dialogs().information(texto_pasada_existente(ajustes::Reconteo));
        cargando_ajuste_ = true;
        EdStand->clear();
        cargando_ajuste_ = false;
        return;
    }
    if (!existe_pasada(ajustes::Primera) || !existe_pasada(ajustes::Segunda)) {
        ui::dialogs().information(QStringLiteral(
            "No se encontraron las pasadas 1 y 2 para esta bodega zona/stand. Registre antes los dos ajustes."));
        // Cleared by hand before the pass changes, because the chain from "Primera" may lead back
        // to "Reconteo" and must then be able to run it. The chain stops at the first pass not
        // found registered.
        en_reconteo_ = false;
        cambie_pasada(ajustes::Primera);
        return;
    }
    // Only now is the recount known to be possible, so only now may it be confirmed.
    habilite_confirmacion(true);
    vacie_lineas();
    contador_lineas() = 10000;
    QList<FilaCarga> filas;
    try {
        // Columns by name: the item, its warehouse and lot of each difference.
        for (const db::Row &r : fdm->Velquor.select(
                 QStringLiteral("select ARTICULO, BODE_COD, LOTE from DIFERENCIAS_CONTEO(?, ?, ?)"),
                 {fecha_encabezado(), bodega_encabezado(), stand()}))
            filas << FilaCarga{r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed()};
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // Answering "No" leaves an empty recount on the screen, and nothing is saved.
    if (filas.isEmpty()) {
        if (ui::dialogs().question(QStringLiteral("No hay diferencias entre los conteos. Grabar reconteo?"), {},
                                   ui::Answer::Yes | ui::Answer::No) == ui::Answer::Yes)
            grabe_reconteo();
        return;
    }
    cargue_lineas(filas, true);
}

// The recount without differences is saved once the pass change has settled (never from inside it).
void Tfajustes::grabe_reconteo()
{
    // Requests made before the timer fires are merged into one save.
    if (grabacion_pendiente_)
        return;
    grabacion_pendiente_ = true;
    // A zero delay runs the save when control returns to the event loop. With the screen as
    // context, the timer does not fire once the screen is destroyed. The state is checked again
    // because a save or the closing may have begun meanwhile.
    QTimer::singleShot(0, this, [this] {
        grabacion_pendiente_ = false;
        if (grabacion().en_curso() || cerrando())
            return;
        grabe();
    });
}

void Tfajustes::vacie_lineas()
{
    // An unposted line is dropped first, then the first line is removed until none is left.
    // Stopping when a removal is refused avoids an endless loop.
    CDetalle->cancel();
    while (!CDetalle->isEmpty()) {
        CDetalle->first();
        if (!CDetalle->remove())
            break;
    }
    actualice_pie();
}

// The stand typed: its pass registered already is told and the stand emptied; then, when the company
// brings the stand's items, they become the lines.
void Tfajustes::stand_cambiado()
{
    if (stand().isEmpty())
        return;
    // A single count is exempt, as in cambie_pasada. For the other passes the stand is emptied, so
    // the user has to type another one.
    if (pasada_ != ajustes::Unica && existe_pasada(pasada_)) {
        ui::dialogs().information(texto_pasada_existente(pasada_));
        cargando_ajuste_ = true;
        EdStand->clear();
        cargando_ajuste_ = false;
        return;
    }
    if (traer_stand_)
        cargue_stand();
}

void Tfajustes::cargue_stand()
{
    // The line being edited must close first; if it can't, nothing is replaced.
    if (stand().isEmpty() || !cierre_linea())
        return;
    if (!CDetalle->isEmpty()) {
        if (ui::dialogs().question(
                QStringLiteral("Perderá los items actuales y se reemplazarán por los items del stand. Continuar?"), {},
                ui::Answer::Yes | ui::Answer::No) != ui::Answer::Yes)
            return;
        vacie_lineas();
    }
    QList<FilaCarga> filas;
    try {
        for (const db::Row &r : fdm->Velquor.select(
                 QStringLiteral("select ARTI_COD from STANDS where STAND_COD = ? and STAND_BODEGA = ? order by ARTI_COD"),
                 {stand(), bodega_encabezado()}))
            filas << FilaCarga{r.text(0).trimmed(), bodega_encabezado(), QString()};
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // A stand without items gives no rows, and cargue_lineas then returns at once.
    cargue_lineas(filas, false);
}

// Each row becomes a line as if its code were typed (the item rules run), with the new stock 0 for a
// stand's item and the book stock of every row read beforehand in one set read.
void Tfajustes::cargue_lineas(const QList<FilaCarga> &filas, bool con_lote)
{
    if (filas.isEmpty())
        return;
    auto carga = std::make_unique<documentos::CargaLineas>(bodega_encabezado(), fecha_encabezado());
    QList<documentos::CargaLineas::ClaveSaldo> claves;
    for (const FilaCarga &f : filas)
        claves << documentos::CargaLineas::ClaveSaldo{f.articulo, f.bodega, f.lote};
    // saldos_carga_ is set only if the whole read succeeded, so a failed read leaves it null and
    // the load goes on without it.
    if (carga->lea_saldos(claves))
        saldos_carga_ = std::move(carga);
    PausaLineas pausa(*this);
    cargando_ajuste_ = true;
    // Destroyed before `pausa`, being declared after it: the balances and the flag are cleared
    // while the lines are still paused, on an exception too.
    struct Fin {
        Tfajustes *w;
        ~Fin()
        {
            w->saldos_carga_.reset();
            w->cargando_ajuste_ = false;
        }
    } fin{this};
    for (const FilaCarga &f : filas) {
        if (!inserte_linea())
            break;
        // The row's warehouse is written before the code, so that the item rules meet it already
        // in the line.
        if (!def.det.bodega.isEmpty() && !f.bodega.isEmpty())
            ponga(def.det.bodega, f.bodega);
        // A code the item rules refuse loses its own line only, and the remaining rows still load.
        if (!codigo_digitado(f.articulo)) {
            CDetalle->cancel();
            continue;
        }
        // The lot can only follow the item, because lotes_ is consulted after the code has been
        // accepted. The book stock is then read again for that lot, without prefilling the count.
        if (con_lote && lotes_ && !f.lote.isEmpty()) {
            ponga(def.det.lote, f.lote);
            lea_existencia_lote(false);
        }
        // A stand's item starts at a count of 0; a recount's line as its item entry left it.
        if (!con_lote)
            ponga(def.det.cantidad, 0);
        // Comes after the lot and the count, since the difference depends on both the book stock
        // and the count.
        recalcule_ajuste();
        // A line refused on posting is discarded, so that the next insertion doesn't find it still
        // open.
        if (!CDetalle->post())
            CDetalle->cancel();
    }
    CDetalle->first();
}
