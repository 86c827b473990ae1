#include "documents/pantalladocumento.h"

#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "documents/cargalineas.h"
#include "documents/confirmacion.h"
#include "documents/definicion.h"
#include "documents/panelexistencias.h"
#include "documents/prefijos.h"
#include "items/dmart.h"
#include "platform/ui/datebox.h"
#include "shell/apertura.h"
#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/statusline.h"
#include "shell/cajatercero.h"
#include "shell/claveblq.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLayoutItem>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <initializer_list>
#include <utility>

using documentos::Definicion;

namespace {

const QString kPrefijo = QStringLiteral("PREF_PRE");
const QString kTipo = QStringLiteral("TIDO_COD");

QPushButton *boton_documento(const QString &texto, const char *nombre, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// === creation ====================================================================================

TPantallaDocumento::TPantallaDocumento(const Definicion &definicion, Modo modo, QWidget *parent)
    : ui::ScreenBase(parent), documentos::PasosGrabacion(definicion), def(definicion), modo_(modo), grabacion_(*this)
{
    setObjectName(consulta() ? definicion.clase_consulta : definicion.clase_nuevo);
    setWindowTitle(consulta() ? definicion.vocabulario.titulo_consulta : definicion.vocabulario.titulo);
    cree_datos();
    use_encabezado(CEncabezado);
    cree_controles();
    if (consulta())
        resize(definicion.tamano_consulta.isValid() ? definicion.tamano_consulta : QSize(1000, 600));
    else if (definicion.tamano_nuevo.isValid())
        resize(definicion.tamano_nuevo);
}

TPantallaDocumento::~TPantallaDocumento() = default;

QLabel *TPantallaDocumento::etiqueta(const QString &texto)
{
    auto *l = new QLabel(texto, this);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel *TPantallaDocumento::par_encabezado(int fila, int columna, const QString &titulo, QWidget *caja)
{
    QLabel *l = etiqueta(titulo);
    rejilla_encabezado_->addWidget(l, fila, columna);
    rejilla_encabezado_->addWidget(caja, fila, columna + 1);
    return l;
}

void TPantallaDocumento::ponga_panel_lineas(QWidget *panel)
{
    if (consulta() || !panel)
        return;
    const int lugar = capa_->indexOf(DgDetalle);
    capa_->insertWidget(lugar < 0 ? capa_->count() : lugar, panel, 1);
    capa_->setStretchFactor(DgDetalle, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{DgDetalle, NvDetalle, LbPie, EdDescripcion, LbBodegaLinea, LbTeclaEncabezado})
        if (w)
            w->hide();
}

// --- the kind's panels ---------------------------------------------------------------------------

QGroupBox *TPantallaDocumento::cree_panel(const QString &nombre, const QString &titulo, const QString &aceptar,
                                          const QString &cancelar)
{
    auto *panel = new QGroupBox(titulo, this);
    panel->setObjectName(nombre);
    panel->hide();
    auto *v = new QVBoxLayout(panel);
    auto *contenido = new QVBoxLayout;
    v->addLayout(contenido, 1);
    auto *botones = new QHBoxLayout;
    auto *ok = ui::keyButton(aceptar, panel, (nombre + QStringLiteral("Aceptar")).toLatin1().constData());
    connect(ok, &QPushButton::clicked, this, [this] { acepte_panel(); });
    botones->addStretch(1);
    botones->addWidget(ok);
    if (!cancelar.isEmpty()) {
        auto *no = ui::keyButton(cancelar, panel, (nombre + QStringLiteral("Cancelar")).toLatin1().constData());
        connect(no, &QPushButton::clicked, this, [this] { cancele_panel(); });
        botones->addWidget(no);
    }
    v->addLayout(botones);
    capa_->insertWidget(capa_->count() - 1, panel);
    paneles_.insert(panel, contenido);
    return panel;
}

QVBoxLayout *TPantallaDocumento::capa_panel(const QGroupBox *panel) const { return paneles_.value(panel); }

void TPantallaDocumento::abra_panel(QGroupBox *panel, ui::DataGrid *rejilla)
{
    if (!paneles_.contains(panel))
        return;
    for (auto it = paneles_.cbegin(); it != paneles_.cend(); ++it)
        if (it.key() != panel)
            const_cast<QGroupBox *>(it.key())->hide();
    panel_en_uso_ = panel;
    panel->show();
    // The lines stay out of reach while the panel is open, unless the panel holds them.
    DgDetalle->setEnabled(panel->isAncestorOf(DgDetalle));
    panel_cambiado(panel);
    if (rejilla) {
        rejilla->setFocus();
        rejilla->fitColumns();
    }
}

void TPantallaDocumento::cierre_panel()
{
    if (!panel_en_uso_)
        return;
    panel_en_uso_->hide();
    panel_en_uso_ = nullptr;
    DgDetalle->setEnabled(true);
    panel_cambiado(nullptr);
    if (DgDetalle->isVisible())
        DgDetalle->setFocus();
    actualice_pie();
}

bool TPantallaDocumento::acepte_panel()
{
    if (!panel_en_uso_)
        return false;
    for (ui::DataGrid *g : panel_en_uso_->findChildren<ui::DataGrid *>())
        g->commitEditor();
    if (!acepte_panel_propio(panel_en_uso_))
        return false;
    cierre_panel();
    return true;
}

void TPantallaDocumento::cancele_panel()
{
    if (!panel_en_uso_)
        return;
    cancele_panel_propio(panel_en_uso_);
    cierre_panel();
}

QLineEdit *TPantallaDocumento::caja(const QString &nombre, int largo, bool solo_lectura)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(nombre);
    if (largo > 0)
        e->setMaxLength(largo);
    if (solo_lectura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

QWidget *TPantallaDocumento::en_fila(std::initializer_list<QWidget *> widgets, int estirar)
{
    auto *w = new QWidget(this);
    auto *capa = new QHBoxLayout(w);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(3);
    int i = 0;
    for (QWidget *x : widgets)
        capa->addWidget(x, i++ == estirar ? 1 : 0);
    return w;
}

QToolButton *TPantallaDocumento::imagen(const QString &nombre, const QString &pista)
{
    auto *b = new QToolButton(this);
    b->setObjectName(nombre);
    b->setText(QStringLiteral("…"));
    b->setToolTip(pista);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

TPantallaDocumento::Modo TPantallaDocumento::modo_pedido(bool &consulta_pedida)
{
    if (!consulta_pedida)
        return Modo::Nuevo;
    consulta_pedida = false;
    return Modo::Consulta;
}

TPantallaDocumento::ListaMaestra &TPantallaDocumento::lista_maestra(const QString &nombre, const QString &sql,
                                                                    const QString &columna, const QString &pantalla,
                                                                    const QString &pista, const QVariantList &valores)
{
    auto l = std::make_unique<ListaMaestra>();
    l->consulta = sql;
    l->valores = valores;
    l->columna = columna;
    l->lista = new QComboBox(this);
    l->lista->setObjectName(nombre);
    l->boton = imagen(QStringLiteral("Bt") + nombre.mid(2), pista);
    l->fila = en_fila({l->lista, l->boton}, 0);
    if (consulta()) {
        l->boton->hide();
    } else {
        l->boton->setFocusPolicy(Qt::TabFocus);
        l->boton->setProperty(ui::kPassedByEnter, true);
        RegistroPantallas::instancia().enlace(l->boton, pantalla);
        connect(l->boton, &QToolButton::clicked, this, [this, pantalla] { abra(pantalla); });
    }
    l->lea();
    l->lista->setEnabled(!consulta());
    listas_maestras_.push_back(std::move(l));
    return *listas_maestras_.back();
}

void TPantallaDocumento::ListaMaestra::lea()
{
    const QVariant actual = valor();
    lista->clear();
    try {
        for (const db::Row &r : fdm->Velquor.select(consulta, valores))
            lista->addItem(r.text(1).trimmed(), r.value(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    if (actual.isNull())
        lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
    else
        muestre(actual);
}

QVariant TPantallaDocumento::ListaMaestra::valor() const
{
    return lista->currentIndex() >= 0 ? lista->currentData() : QVariant();
}

void TPantallaDocumento::ListaMaestra::muestre(const QVariant &v)
{
    if (v.isNull()) {
        lista->setCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < lista->count(); ++i)
        if (lista->itemData(i).toString() == v.toString()) {
            lista->setCurrentIndex(i);
            return;
        }
    // A value the master no longer has (a stored document's) is shown as it is.
    lista->addItem(v.toString(), v);
    lista->setCurrentIndex(lista->count() - 1);
}

db::Decimal TPantallaDocumento::peso_articulo(const QString &articulo)
{
    const auto it = pesos_.constFind(articulo);
    if (it != pesos_.constEnd())
        return it.value();
    db::Decimal peso;
    if (const documentos::DatosArticuloCarga *a = carga_ ? carga_->articulo(articulo) : nullptr) {
        peso = a->peso;
    } else {
        try {
            peso = db::toDecimalOrZero(
                fdm->Velquor.selectValue(QStringLiteral("select ARTI_PESO from ARTICULO where ARTI_COD = ?"), {articulo}));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return {};
        }
    }
    pesos_.insert(articulo, peso);
    return peso;
}

db::Decimal TPantallaDocumento::peso_linea(const QString &articulo, const db::Decimal &cantidad_base)
{
    if (articulo.isEmpty())
        return {};
    return cantidad_base.multiply(peso_articulo(articulo), db::Rounding::HalfEven).divide(db::Decimal(1000), db::Rounding::HalfEven);
}

// A master list is chosen in a new document and in an editable consultation only.
void TPantallaDocumento::habilite_listas_maestras()
{
    for (const auto &l : listas_maestras_)
        l->lista->setEnabled(!consulta() || editable_);
}

void TPantallaDocumento::cree_datos()
{
    CEncabezado = new db::ClientDataSet(fdm->Velquor, def.conjunto, this);
    CEncabezado->setObjectName(def.conjunto);
    CEncabezado->setProviderName(def.proveedor);
    CEncabezado->setKeyFields({def.cab.id});
    CDetalle = new db::ClientDataSet(fdm->Velquor, def.conjunto_detalle, this);
    CDetalle->setObjectName(def.conjunto_detalle);
    CDetalle->setProviderName(def.proveedor_detalle);
    CDetalle->setKeyFields({def.cab.id, def.det.item});
    // Every name in these statements is the definition's fixed text; values are parameters.
    const QString columnas = def.columnas_detalle.join(QStringLiteral(", "));
    if (consulta()) {
        CEncabezado->setReadOnly(true);
        CDetalle->setReadOnly(true);
        CEncabezado->setCommandText(QStringLiteral("SELECT * FROM %1 WHERE %2 = :ID").arg(def.tabla, def.cab.id));
        CDetalle->setCommandText(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :%3 ORDER BY %4")
                                     .arg(columnas, def.tabla_detalle, def.cab.id, def.det.item));
    } else {
        // The running user's draft (a document left with an id of 0 or less), never another user's; for a
        // kind whose unfinished document is anyone's, the one header with id 0.
        if (def.borrador_comun)
            CEncabezado->setCommandText(QStringLiteral("SELECT * FROM %1 WHERE %2 = :ID AND %2 = 0").arg(def.tabla, def.cab.id));
        else
            CEncabezado->setCommandText(QStringLiteral("SELECT * FROM %1 WHERE %2 = :ID AND %2 <= 0 AND %3 = :USUARIO")
                                            .arg(def.tabla, def.cab.id, def.cab.usuario));
        CEncabezado->setUpdateTable(def.tabla);
        CDetalle->setCommandText(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :%3 ORDER BY %4")
                                     .arg(columnas, def.tabla_detalle, def.cab.id, def.det.item));
        CDetalle->setUpdateTable(def.tabla_detalle);
        conecte_lineas();
    }
    // A kind without lines has no detail: its record set of lines is never opened.
    if (!def.sin_lineas)
        CEncabezado->addDetail(CDetalle, {def.cab.id});
    // The rows the consultation shows besides the lines (an invoice's payments), read with the document.
    if (consulta())
        for (const documentos::FilasConsulta &f : def.filas_consulta) {
            auto *c = new db::ClientDataSet(fdm->Velquor, f.nombre, this);
            c->setObjectName(f.nombre);
            c->setReadOnly(true);
            c->setCommandText(QStringLiteral("SELECT * FROM %1 WHERE %2 = :ID ORDER BY %3").arg(f.tabla, f.columna_id, f.orden));
            filas_consulta_ << c;
        }

    CPrefijo = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CPrefijo"), this);
    CPrefijo->setObjectName(QStringLiteral("CPrefijo"));
    CPrefijo->setProviderName(QStringLiteral("TPrefijo"));
    CPrefijo->setReadOnly(true);

    CBodega = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CBodega"), this);
    CBodega->setObjectName(QStringLiteral("CBodega"));
    CBodega->setProviderName(QStringLiteral("TBodega"));
    CBodega->setReadOnly(true);
}

void TPantallaDocumento::conecte_lineas()
{
    if (lineas_conectadas_)
        return;
    lineas_conectadas_ = true;
    CDetalle->onNewRecord = [this](db::ClientDataSet &ds) {
        ++contador_lineas_;
        ds.setValue(def.det.item, contador_lineas_);
        ds.setValue(def.cab.id, CEncabezado->value(def.cab.id));
        if (!def.det.anulado.isEmpty())
            ds.setValue(def.det.anulado, QStringLiteral("N"));
        if (!def.det.transmitido.isEmpty())
            ds.setValue(def.det.transmitido, QStringLiteral("N"));
        if (!def.det.bodega.isEmpty() && CbBodega)
            ds.setValue(def.det.bodega, CbBodega->currentData().toString());
        nueva_linea(ds);
    };
    // A refused line has told the user why: the record set stays quiet about it.
    CDetalle->beforePost = [this](db::ClientDataSet &ds) {
        if (linea_desbordada_) {
            if (!desborde_avisado_)
                ui::dialogs().error(QString::fromUtf8(db::DecimalOverflow().what()));
            desborde_avisado_ = false;
            throw db::RowRejected();
        }
        if (!acepte_linea(ds))
            throw db::RowRejected();
    };
    // A line posted or dropped takes its overflow with it.
    connect(CDetalle, &db::ClientDataSet::stateChanged, this, [this](db::ClientDataSet::State estado) {
        if (estado == db::ClientDataSet::Browse)
            linea_desbordada_ = desborde_avisado_ = false;
    });
    // A line without an item (or the kind's key of a line) is dropped, not posted.
    ui::setDropNewRowWithoutKey(*CDetalle, {def.det.clave_linea()});
}

bool TPantallaDocumento::calcule_montos_linea(const std::function<void()> &calculo)
{
    try {
        calculo();
        linea_desbordada_ = desborde_avisado_ = false;
        return true;
    } catch (const db::DecimalOverflow &e) {
        // Told once for the line, however many of its cells the clerk changes past the range.
        if (!linea_desbordada_) {
            ui::dialogs().error(QString::fromUtf8(e.what()));
            desborde_avisado_ = true;
        }
        linea_desbordada_ = true;
        return false;
    }
}

void TPantallaDocumento::cree_controles()
{
    capa_ = new QVBoxLayout(this);
    capa_->setContentsMargins(4, 4, 4, 4);
    capa_->setSpacing(3);

    // Header panel.
    auto *arriba = new QHBoxLayout;
    rejilla_encabezado_ = new QGridLayout;
    QGridLayout *cab = rejilla_encabezado_;
    cab->setHorizontalSpacing(4);
    cab->setVerticalSpacing(2);
    CbPrefijo = new QComboBox(this);
    CbPrefijo->setObjectName(QStringLiteral("CbPrefijo"));
    CbPrefijo->setMinimumWidth(70);
    EdNumero = new QLineEdit(this);
    EdNumero->setObjectName(QStringLiteral("EdNumero"));
    EdNumero->setMaxLength(6);
    EdNumero->setMaximumWidth(80);
    // Six digits stay readable however the header's columns share the width.
    EdNumero->setMinimumWidth(EdNumero->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    EdFecha = new ui::DateBox(this);
    EdFecha->setObjectName(QStringLiteral("EdFecha"));
    EdFecha->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    // The whole date shows however crowded the header's row is.
    EdFecha->setMinimumWidth(EdFecha->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/000")) + 28);
    EdFecha->setCalendarPopup(!consulta());
    EdConcepto = new QLineEdit(this);
    EdConcepto->setObjectName(QStringLiteral("EdConcepto"));
    EdConcepto->setMaxLength(60);
    EdReferencia = new QLineEdit(this);
    EdReferencia->setObjectName(QStringLiteral("EdReferencia"));
    EdReferencia->setMaxLength(30);
    CbBodega = new QComboBox(this);
    CbBodega->setObjectName(QStringLiteral("CbBodega"));
    CbBodega->setMinimumWidth(160);
    if (!def.cab.bodega_destino.isEmpty()) {
        CbBodegaDestino = new QComboBox(this);
        CbBodegaDestino->setObjectName(QStringLiteral("CbBodegaDestino"));
        CbBodegaDestino->setMinimumWidth(160);
    }
    EdTercero = new QLineEdit(this);
    EdTercero->setObjectName(QStringLiteral("EdTercero"));
    EdTercero->setMaxLength(60);
    BtBodegas = imagen(QStringLiteral("BtBodegas"), QStringLiteral("Bodegas"));
    BtBuscar = imagen(QStringLiteral("BtBuscar"), QStringLiteral("F4: Consultar"));
    BtTerceros = imagen(QStringLiteral("BtTerceros"), QStringLiteral("F6: Crear tercero"));

    auto con_boton = [this](QWidget *campo, QToolButton *b) {
        auto *w = new QWidget(this);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(campo, 1);
        l->addWidget(b);
        return w;
    };
    auto *numero = new QWidget(this);
    {
        auto *l = new QHBoxLayout(numero);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        l->addWidget(CbPrefijo);
        // A kind without prefixes shows its number first.
        if (def.cab.prefijo.isEmpty())
            CbPrefijo->hide();
        else
            l->addWidget(etiqueta(QStringLiteral("Número: ")));
        l->addWidget(EdNumero);
        l->addWidget(BtBuscar);
        l->addWidget(etiqueta(def.vocabulario.etiqueta_fecha.isEmpty() ? QStringLiteral("Fecha:") : def.vocabulario.etiqueta_fecha));
        l->addWidget(EdFecha);
        l->addStretch(1);
    }
    cab->addWidget(etiqueta(def.cab.prefijo.isEmpty() ? QStringLiteral("Número:") : QStringLiteral("Prefijo: ")), 0, 0);
    cab->addWidget(numero, 0, 1);
    if (!def.cab.bodega.isEmpty()) {
        // Beside a destination the header's warehouse is the origin.
        cab->addWidget(etiqueta(!def.vocabulario.etiqueta_bodega.isEmpty() ? def.vocabulario.etiqueta_bodega
                                : CbBodegaDestino                            ? QStringLiteral("Bodega de origen:")
                                                                             : QStringLiteral("Bodega:")),
                       0, 2);
        cab->addWidget(con_boton(CbBodega, BtBodegas), 0, 3);
    } else {
        CbBodega->hide();
        BtBodegas->hide();
    }
    // A kind without a concept (its column unnamed) leaves the place to its own fields.
    if (!def.cab.concepto.isEmpty()) {
        cab->addWidget(etiqueta(QStringLiteral("Concepto:")), 1, 0);
        cab->addWidget(EdConcepto, 1, 1);
    } else {
        EdConcepto->hide();
    }
    // The destination of a kind with two warehouses stands under the origin; the third party then
    // goes a row down.
    const int fila_tercero = CbBodegaDestino ? 2 : 1;
    if (CbBodegaDestino) {
        cab->addWidget(etiqueta(def.vocabulario.etiqueta_destino.isEmpty() ? QStringLiteral("Bodega destino:")
                                                                            : def.vocabulario.etiqueta_destino),
                       1, 2);
        cab->addWidget(CbBodegaDestino, 1, 3);
    }
    // A kind that keeps only the third party's NIT (no typed name) shows its name all the same.
    const bool con_tercero = !def.cab.tercero.isEmpty() || !def.cab.nit.isEmpty();
    if (con_tercero) {
        cab->addWidget(etiqueta(def.vocabulario.etiqueta_tercero.isEmpty() ? QStringLiteral("Tercero:") : def.vocabulario.etiqueta_tercero),
                       fila_tercero, 2);
        cab->addWidget(con_boton(EdTercero, BtTerceros), fila_tercero, 3, 1, 2);
    } else {
        EdTercero->hide();
        BtTerceros->hide();
    }
    if (!def.cab.referencia.isEmpty()) {
        cab->addWidget(etiqueta(QStringLiteral("Referencia:")), 2, 0);
        cab->addWidget(EdReferencia, 2, 1);
    } else {
        EdReferencia->hide();
    }
    cab->setColumnStretch(1, 3);
    cab->setColumnStretch(3, 2);
    arriba->addLayout(cab, 1);

    // Consultation: who registered the document, and when it is annulled, why. Right of the header; in
    // a kind without lines (a screen little wider than its header) right of the observations instead.
    QVBoxLayout *derecha = nullptr;
    if (consulta()) {
        derecha = new QVBoxLayout;
        derecha->addWidget(new QLabel(QStringLiteral("Ult.modificación:"), this));
        LbAuditoria = new QLabel(this);
        LbAuditoria->setObjectName(QStringLiteral("LbAuditoria"));
        // "Registro:" over its date, time and user where the screen is narrow (a consultation without
        // lines is little wider than its header): the header's fields keep their room.
        LbAuditoria->setWordWrap(true);
        derecha->addWidget(LbAuditoria);
        PnAnulado = new QFrame(this);
        PnAnulado->setObjectName(QStringLiteral("PnAnulado"));
        PnAnulado->setFrameShape(QFrame::Box);
        PnAnulado->setMaximumWidth(380);
        auto *capaAnulado = new QHBoxLayout(PnAnulado);
        auto *sello = new QLabel(QStringLiteral("ANULADA"), PnAnulado);
        sello->setObjectName(QStringLiteral("ImAnulado"));
        // Under the observations the stamp is smaller, so that the reason shows whole.
        sello->setStyleSheet(def.sin_lineas ? QStringLiteral("QLabel { color: #c00000; font-weight: bold; font-size: 11pt; "
                                                             "border: 2px solid #c00000; padding: 1px 4px; }")
                                            : QStringLiteral("QLabel { color: #c00000; font-weight: bold; font-size: 16pt; "
                                                             "border: 3px solid #c00000; padding: 2px 6px; }"));
        if (def.sin_lineas)
            capaAnulado->setContentsMargins(4, 2, 4, 2);
        LbAnulado = new QLabel(PnAnulado);
        LbAnulado->setObjectName(QStringLiteral("LbAnulado"));
        LbAnulado->setWordWrap(true);
        capaAnulado->addWidget(sello);
        capaAnulado->addWidget(LbAnulado, 1);
        PnAnulado->hide();
        // Beside the observations there is no room for the reason: the panel then goes under them,
        // the screen's whole width (below).
        if (!def.sin_lineas)
            derecha->addWidget(PnAnulado);
        derecha->addStretch();
        if (!def.sin_lineas)
            arriba->addLayout(derecha);
    }
    capa_->addLayout(arriba);

    // Lines.
    DgDetalle = new ui::DataGrid(this);
    DgDetalle->setObjectName(QStringLiteral("DgDetalle"));
    DgDetalle->setExportName(consulta() ? def.vocabulario.exportacion_consulta : def.vocabulario.exportacion);
    DgDetalle->setPrintTitle(consulta() ? def.vocabulario.titulo_consulta : def.vocabulario.titulo);
    DgDetalle->setMinimumHeight(120);
    capa_->addWidget(DgDetalle, 1);
    auto *filaNav = new QHBoxLayout;
    NvDetalle = new ui::DataNavigator(CDetalle,
                                      ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete |
                                          ui::DataNavigator::Cancel,
                                      this);
    NvDetalle->setObjectName(QStringLiteral("NvDetalle"));
    filaNav->addWidget(NvDetalle);
    LbPie = new QLabel(this);
    LbPie->setObjectName(QStringLiteral("LbPie"));
    LbPie->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filaNav->addWidget(LbPie, 1);
    capa_->addLayout(filaNav);
    disparadores_edicion_ = DgDetalle->editTriggers();
    if (consulta()) {
        NvDetalle->hide();
        DgDetalle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    // Bottom panel: observations, the current line's description and warehouse.
    auto *pie = new QGridLayout;
    pie->setHorizontalSpacing(4);
    pie->setVerticalSpacing(2);
    MmObs = new QPlainTextEdit(this);
    MmObs->setObjectName(QStringLiteral("MmObs"));
    MmObs->setMaximumHeight(48);
    MmObs->setTabChangesFocus(true);
    MmObs->setProperty("acceptsEnter", false);
    EdDescripcion = new QLineEdit(this);
    EdDescripcion->setObjectName(QStringLiteral("EdDescripcion"));
    EdDescripcion->setReadOnly(true);
    EdDescripcion->setFocusPolicy(Qt::NoFocus);
    LbBodegaLinea = new QLabel(this);
    LbBodegaLinea->setObjectName(QStringLiteral("LbBodegaLinea"));
    LbReplicando = new QLabel(this);
    LbReplicando->setObjectName(QStringLiteral("LbReplicando"));
    LbReplicando->hide();
    if (!def.cab.observaciones.isEmpty()) {
        pie->addWidget(etiqueta(def.vocabulario.etiqueta_observaciones.isEmpty() ? QStringLiteral("Obs:")
                                                                                   : def.vocabulario.etiqueta_observaciones),
                       0, 0);
        pie->addWidget(MmObs, 0, 1, 2, 1);
    } else {
        MmObs->hide();
    }
    if (!def.vocabulario.etiqueta_descripcion.isEmpty()) {
        // The caption and its box as one piece, so the columns below keep their places.
        auto *descripcion = new QHBoxLayout;
        descripcion->setSpacing(4);
        QLabel *lb = etiqueta(def.vocabulario.etiqueta_descripcion);
        lb->setObjectName(QStringLiteral("LbDescripcion"));
        descripcion->addWidget(lb);
        descripcion->addWidget(EdDescripcion, 1);
        pie->addLayout(descripcion, 0, 2, 1, 2);
    } else {
        pie->addWidget(EdDescripcion, 0, 2, 1, 2);
    }
    pie->addWidget(LbBodegaLinea, 1, 2);
    pie->addWidget(LbReplicando, 1, 3);
    pie->setColumnStretch(1, 1);
    pie->setColumnStretch(2, 1);
    if (derecha && def.sin_lineas) {
        pie->addLayout(derecha, 0, 2, 2, 2);
        PnAnulado->setMaximumWidth(QWIDGETSIZE_MAX);
        pie->addWidget(PnAnulado, 2, 0, 1, 4);
    }
    capa_->addLayout(pie);

    fila_botones_ = new QHBoxLayout;
    if (consulta()) {
        BtImprimir = boton_documento(QStringLiteral("F2: Imprimir"), "BtImprimir", this);
        BtContabilidad = boton_documento(QStringLiteral("F11:Contabilidad"), "BtContabilidad", this);
        // No key copies a document into the stock company: Tab reaches the button, Space presses it.
        BtReplicar = ui::clickButton(QStringLiteral("Replicar Inv."), this, "BtReplicar");
        // The crossings and the notes answer to their keys; their buttons say so, and come alive with
        // their screens.
        BtCruces = boton_documento(QStringLiteral("F8: Cruces"), "BtCruces", this);
        BtNotas = boton_documento(QStringLiteral("F12: Notas"), "BtNotas", this);
        BtSalir = boton_documento(QStringLiteral("ESC: Salir"), "BtSalir", this);
        BtReplicar->hide();
        fila_botones_->addStretch(1);
        for (QPushButton *b : {BtReplicar, BtCruces, BtNotas, BtContabilidad, BtImprimir, BtSalir})
            fila_botones_->addWidget(b);
        RegistroPantallas::instancia().enlace(BtCruces, QStringLiteral("Tfcrucesdoc"));
        RegistroPantallas::instancia().enlace(BtNotas, QStringLiteral("Tfnotasdoc"));
        connect(BtCruces, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F8); });
        connect(BtNotas, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F12); });
        // The print screen is its own area's: F2 and its button come alive when it is part of the program.
        // The consultation of a kind whose stored documents stay editable there (consulta_editable) writes
        // the document with F2 while it is editable: its button, "F2: Grabar" then, is alive whatever the
        // print, and a click does what the key does.
        const auto boton_imprimir = [this] {
            BtImprimir->setEnabled((editable_ && def.consulta_editable) ||
                                   RegistroPantallas::instancia().existe(def.clase_impresion));
        };
        boton_imprimir();
        RegistroPantallas::instancia().al_cambiar(BtImprimir, boton_imprimir);
        // The button does what the key does: a kind whose consultation ends with its print closes it, a
        // kind's panel open takes it as its F2.
        connect(BtImprimir, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F2); });
        connect(BtContabilidad, &QPushButton::clicked, this, [this] { contabilice(); });
        connect(BtReplicar, &QPushButton::clicked, this, [this] { replique(); });
        connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
        BtContabilidad->setEnabled(def.contable.procedimiento != nullptr);
        // A kind that posts nothing has no posting to do later or voucher to open.
        BtContabilidad->setVisible(def.contable.procedimiento != nullptr);
    } else {
        BtGrabar = boton_documento(QStringLiteral("F2: Grabar"), "BtGrabar", this);
        BtCancelar = boton_documento(QStringLiteral("ESC: Cancelar"), "BtCancelar", this);
        fila_botones_->addWidget(BtGrabar);
        fila_botones_->addWidget(BtCancelar);
        // From the lines' first column back to the header without the mouse.
        LbTeclaEncabezado = new QLabel(QStringLiteral("Mayús+Tab: Encabezado"), this);
        LbTeclaEncabezado->setObjectName(QStringLiteral("LbTeclaEncabezado"));
        LbTeclaEncabezado->setToolTip(QStringLiteral("Desde la primera columna de las líneas vuelve al concepto"));
        fila_botones_->addWidget(LbTeclaEncabezado);
        if (!def.cab.concepto.isEmpty())
            DgDetalle->setBackwardExit(EdConcepto);
        // The other keys the screen answers to, where the clerk sees them.
        // F6 only where the kind has a third party to create.
        const bool con_tercero_f6 = !def.cab.tercero.isEmpty() || !def.cab.nit.isEmpty();
        LbTeclas = new QLabel(con_tercero_f6 ? QStringLiteral("F4: Buscar   F6: Crear tercero   F8: Existencias   F9: Artículos   "
                                                              "Mayús+F6: Datos adicionales")
                                             : QStringLiteral("F4: Buscar   F8: Existencias   F9: Artículos   "
                                                              "Mayús+F6: Datos adicionales"),
                              this);
        LbTeclas->setObjectName(QStringLiteral("LbTeclas"));
        fila_botones_->addSpacing(12);
        fila_botones_->addWidget(LbTeclas);
        connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
        connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    }
    capa_->addLayout(fila_botones_);
    if (!consulta())
        fila_botones_->addStretch(1);

    DgDetalle->setModel(CDetalle);

    // A kind without lines: the header and the observations alone, and only the keys it has.
    if (def.sin_lineas) {
        for (QWidget *w : std::initializer_list<QWidget *>{DgDetalle, NvDetalle, LbPie, EdDescripcion, LbBodegaLinea, LbReplicando,
                                                           LbTeclaEncabezado, BtCruces, BtNotas, BtReplicar})
            if (w)
                w->hide();
        capa_->setStretchFactor(DgDetalle, 0);
        MmObs->setMaximumHeight(QWIDGETSIZE_MAX);
        if (LbTeclas)
            LbTeclas->setText(QStringLiteral("F8: Existencias   F9: Artículos   Mayús+F6: Datos adicionales"));
    }

    if (consulta()) {
        for (QLineEdit *e : {EdNumero, EdConcepto, EdReferencia, EdTercero})
            e->setReadOnly(true);
        EdFecha->setReadOnly(true);
        EdFecha->setButtonSymbols(QAbstractSpinBox::NoButtons);
        MmObs->setReadOnly(true);
        CbPrefijo->setEnabled(false);
        CbBodega->setEnabled(false);
        if (CbBodegaDestino)
            CbBodegaDestino->setEnabled(false);
        for (QToolButton *b : {BtBodegas, BtBuscar, BtTerceros})
            b->hide();
    } else {
        connect(BtBuscar, &QToolButton::clicked, this, [this] { abra(def.clase_busqueda); });
        connect(BtBodegas, &QToolButton::clicked, this, [this] { abra(QStringLiteral("TFBodega")); });
        RegistroPantallas::instancia().enlace(BtBuscar, def.clase_busqueda);
        RegistroPantallas::instancia().enlace(BtBodegas, QStringLiteral("TFBodega"));
        connect(CbPrefijo, &QComboBox::activated, this, [this] { cambie_prefijo(); });
        connect(EdNumero, &QLineEdit::editingFinished, this, [this] { valide_numero_digitado(); });
        connect(EdFecha, &QDateEdit::editingFinished, this, [this] { valide_fecha_digitada(); });
        connect(CbBodega, &QComboBox::activated, this, [this] { cambie_bodega(); });
        if (CbBodegaDestino)
            connect(CbBodegaDestino, &QComboBox::activated, this, [this] { cambie_bodega_destino(); });
        if (!def.cab.tercero.isEmpty() || !def.cab.nit.isEmpty())
            caja_tercero_ = new CajaTercero(EdTercero, BtTerceros, [this](const TerceroElegido &t) {
                EdTercero->setText(t.nombre);
                if (!def.cab.nit.isEmpty())
                    CEncabezado->setValue(def.cab.nit, t.nit);
                CEncabezado->post();
            }, this);
        // A NIT typed as people write it ("900.888.777-1") finds the third party too.
        if (caja_tercero_)
            caja_tercero_->setBuscaNit(true);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) {
            if (!ahora || ahora->window() != window())
                return;
            if (DgDetalle->isAncestorOf(ahora) || ahora == DgDetalle)
                foco_rejilla_ = true;
            else if (isAncestorOf(ahora))
                foco_rejilla_ = false;
        });
    }
    // The current line's description and warehouse, and the footer.
    // (A load of many lines shows them once, at its end.)
    connect(CDetalle, &db::ClientDataSet::currentRowChanged, this, [this] {
        if (!carga_)
            actualice_linea_actual();
        if (encabezado_grabado_)
            revalide_linea();
    });
    auto pie_cambiado = [this] { actualice_pie(); };
    connect(CDetalle, &QAbstractItemModel::dataChanged, this, pie_cambiado);
    connect(CDetalle, &QAbstractItemModel::rowsInserted, this, pie_cambiado);
    connect(CDetalle, &QAbstractItemModel::rowsRemoved, this, pie_cambiado);
    connect(CDetalle, &QAbstractItemModel::modelReset, this, pie_cambiado);
}

void TPantallaDocumento::lea_configuracion_base()
{
    auto conf = [this](const char *categoria, const char *propiedad) {
        return fdm->configuracion(def.modulo_configuracion, QString::fromUtf8(categoria), QString::fromUtf8(propiedad));
    };
    // The date of a stored document is never typed: its consultation does not ask.
    inhabilitar_fecha_ = !consulta() && conf("DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS") == QLatin1String("SI");
    // Only a kind whose lines carry a warehouse asks (a supplier's note or application has none, nor
    // that setting in its module).
    bodega_por_item_ = !def.det.bodega.isEmpty() && conf("DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM") == QLatin1String("SI");
    copia_ = documentos::copia_de_movimientos(def);
}

void TPantallaDocumento::termine_creacion()
{
    // A master list's button is the next stop of Tab after its list (whatever order the kind gave its
    // header), so that the master is opened from the keyboard too; Enter passes it by.
    for (const auto &l : listas_maestras_)
        if (!l->boton->isHidden())
            QWidget::setTabOrder(l->lista, l->boton);
    DgDetalle->setSearchTimeout(fdm->duracion_busquedas);
    lea_configuracion_base();
    lea_configuracion();
    if (consulta()) {
        acceso_ = def.acceso_consulta ? def.acceso_consulta()
                                      : def.acceso.consultar == 0 || fdm->valide_acceso(def.acceso.modulo, def.acceso.consultar);
        // The document the opener asked for; the slot serves once.
        if (def.ranura)
            id_ = tome_id(def.ranura());
        if (acceso_ && def.consulta_pide_prefijo) {
            try {
                sin_prefijo_ = fdm->Velquor.selectValue(QStringLiteral("select first 1 PREF_PRE from PREFIJOS where TIDO_COD = ?"), {def.tipo})
                                   .isNull();
            } catch (const std::exception &e) {
                fdm->ENoManejada(e);
                sin_prefijo_ = true;
            }
        }
        {
            // The lines read and their columns set up are sized once.
            ui::DataGrid::FitBatch lote(DgDetalle);
            if (acceso_ && !sin_prefijo_ && id_ > 0)
                abierta_ = lea_documento();
            configure_rejilla();
        }
        siga_activacion(this, [this] { activar_consulta(); });
        finishCreation();
        return;
    }
    // Opening, in order: the document handed over or the user's draft, the grid, prefixes, warehouses,
    // the rest.
    const qint64 entregado = documento_entregado();
    if (entregado == 0 || !abra_entregado(entregado))
        abra_borrador();
    {
        ui::DataGrid::FitBatch lote(DgDetalle);
        configure_lineas();
        configure_rejilla();
    }
    abra_prefijos();
    if (cerrando_) {
        finishCreation();
        return;
    }
    abra_bodegas();
    abra_bodegas_destino();
    // A draft taken up again keeps its warehouse; a new header takes the first one (or none, for a kind
    // whose user picks it).
    muestre_encabezado();
    if (CbBodega->currentIndex() < 0 && CbBodega->count() > 0 && !def.bodega_sin_elegir)
        CbBodega->setCurrentIndex(0);
    bodega_anterior_ = CbBodega->currentIndex();
    cambie_prefijo();
    EdFecha->setReadOnly(inhabilitar_fecha_);
    actualice_pie();
    anote_encabezado_inicial();
    siga_activacion(this, [this] { active(); });
    finishCreation();
    vigile_escritura();
}

// After the program's providers gave the header its error handler: a write the database refuses for a
// reason the kind words itself (texto_falla_escritura: a key of its own met by another user's write at
// the same moment) is told as the kind tells it, once; every other error goes where it always went.
void TPantallaDocumento::vigile_escritura()
{
    db::ErrorHandler anterior = CEncabezado->errorHandler();
    CEncabezado->setErrorHandler([this, anterior](const db::DataSetError &e) {
        if (e.kind == db::DataSetError::Apply) {
            const QString texto = texto_falla_escritura(e.message);
            if (!texto.isEmpty()) {
                rechazo_en_escritura(texto);
                return;
            }
        }
        if (anterior)
            anterior(e);
    });
}

// The lines' captions and columns, each time they are opened: the kind's, then the line warehouse's
// column, shown where the company lets each line have its own.
void TPantallaDocumento::configure_lineas()
{
    if (!CDetalle->isActive())
        return;
    // Every title and column the kind and the family set is one sizing of the lines' columns, and the
    // kind's columns shown and hidden one reset of the lines (each has the footer added up again).
    ui::DataGrid::FitBatch lote(DgDetalle);
    {
        db::ClientDataSet::ColumnBatch columnas(CDetalle);
        configure_campos();
    }
    if (!def.det.bodega.isEmpty())
        CDetalle->setFieldVisible(def.det.bodega, bodega_en_lineas());
    // The item's description is read in the lines, right after its code; it comes from the item and
    // is not typed there (Enter passes over it).
    if (!def.det.descripcion.isEmpty() && CDetalle->fieldIndex(def.det.descripcion) >= 0) {
        CDetalle->setDisplayName(def.det.descripcion, QStringLiteral("Descripción"));
        CDetalle->setFieldVisible(def.det.descripcion, true);
        CDetalle->setFieldReadOnly(def.det.descripcion, true);
        ponga_descripcion_tras_codigo();
        // It takes the grid's spare width, also while the first line is still empty (measured by
        // content, every empty column would tie and the code's would win).
        DgDetalle->setStretchColumn(def.det.descripcion);
    }
}

bool TPantallaDocumento::bodega_en_lineas() const { return bodega_por_item_ || def.bodega_por_linea; }

void TPantallaDocumento::ponga_descripcion_tras_codigo()
{
    const int codigo = DgDetalle->columnOf(def.det.codigo);
    const int descripcion = DgDetalle->columnOf(def.det.descripcion);
    if (codigo < 0 || descripcion < 0)
        return;
    QHeaderView *titulos = DgDetalle->horizontalHeader();
    const int destino = titulos->visualIndex(codigo) + 1;
    if (titulos->visualIndex(descripcion) != destino)
        titulos->moveSection(titulos->visualIndex(descripcion), destino);
}

// The header's columns a draft or a new header may leave empty until the save.
void TPantallaDocumento::requeridos_opcionales()
{
    for (const QString &c : {def.cab.id, kTipo, def.cab.prefijo, def.cab.bodega, def.cab.numero, def.cab.fecha, def.cab.anulado})
        if (!c.isEmpty() && CEncabezado->fieldIndex(c) >= 0)
            CEncabezado->setRequired(c, false);
}

// The header's typed columns named as their boxes are labelled: a value the database cannot take is told
// by that name ("(campo Concepto)"), never by the column's.
void TPantallaDocumento::titule_encabezado()
{
    QString obs = (def.vocabulario.etiqueta_observaciones.isEmpty() ? QStringLiteral("Obs:") : def.vocabulario.etiqueta_observaciones)
                      .trimmed();
    if (obs.endsWith(u':'))
        obs.chop(1);
    const QList<std::pair<QString, QString>> titulos = {{def.cab.concepto, QStringLiteral("Concepto")},
                                                         {def.cab.referencia, QStringLiteral("Referencia")},
                                                         {def.cab.tercero, QStringLiteral("Tercero")},
                                                         {def.cab.observaciones, obs}};
    for (const auto &[campo, titulo] : titulos)
        if (!campo.isEmpty() && CEncabezado->fieldIndex(campo) >= 0)
            CEncabezado->setDisplayName(campo, titulo);
}

// The running user's draft: taken up again (No), deleted (Yes), or a new header.
void TPantallaDocumento::abra_borrador()
{
    QVariant borrador;
    try {
        if (def.borrador_comun)
            borrador = fdm->Velquor.selectValue(QStringLiteral("select first 1 %1 from %2 where %1 = 0").arg(def.cab.id, def.tabla));
        else
            borrador = fdm->Velquor.selectValue(QStringLiteral("select first 1 %1 from %2 where %1 <= 0 and %3 = ? order by %1 desc")
                                                    .arg(def.cab.id, def.tabla, def.cab.usuario),
                                                {fdm->usuario_actual});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    CEncabezado->setParam(QStringLiteral("ID"), borrador.isNull() ? 0 : borrador.toInt());
    CEncabezado->setParam(QStringLiteral("USUARIO"), fdm->usuario_actual);
    if (!CEncabezado->open())
        return;
    requeridos_opcionales();
    titule_encabezado();
    if (CEncabezado->isEmpty()) {
        nuevo_encabezado();
        return;
    }
    // Yes deletes the user's draft ("Eliminarla"), No takes it up again ("Recuperarla"); closing the
    // question leaves it shown as it is.
    const ui::Answer r = ui::dialogs().question(def.vocabulario.borrador, {},
                                                ui::Answer::Yes | ui::Answer::No | ui::Answer::Cancel, ui::Answer::No);
    if (r == ui::Answer::Yes) {
        try {
            db::Transaction tr(fdm->Velquor);
            if (def.borrador_anulado && def.cambie_id && !def.cab.anulado.isEmpty()) {
                // Registered annulled under an id of its own, lines and all (they follow the id).
                db::Statement sp(tr, QStringLiteral("execute procedure %1").arg(QLatin1String(def.cambie_id)));
                sp.execute();
                const QVariant nuevo = sp.value(QStringLiteral("ID"));
                db::Statement anule(tr, QStringLiteral("update %1 set %2 = ?, %3 = 'S' where %2 = ?").arg(def.tabla, def.cab.id, def.cab.anulado));
                anule.bindAll({nuevo, borrador.toInt()});
                anule.execute();
            } else if (def.borrador_comun) {
                // (A kind without lines has none to delete.)
                if (!def.tabla_detalle.isEmpty()) {
                    db::Statement lineas(tr, QStringLiteral("delete from %1 where %2 = ?").arg(def.tabla_detalle, def.cab.id));
                    lineas.bindAll({borrador.toInt()});
                    lineas.execute();
                }
                db::Statement cab(tr, QStringLiteral("delete from %1 where %2 = ?").arg(def.tabla, def.cab.id));
                cab.bindAll({borrador.toInt()});
                cab.execute();
            } else {
                db::Statement lineas(tr, QStringLiteral("delete from %1 where %2 in (select %2 from %3 where %2 <= 0 and %4 = ?)")
                                             .arg(def.tabla_detalle, def.cab.id, def.tabla, def.cab.usuario));
                lineas.bindAll({fdm->usuario_actual});
                lineas.execute();
                db::Statement cab(tr, QStringLiteral("delete from %1 where %2 <= 0 and %3 = ?").arg(def.tabla, def.cab.id, def.cab.usuario));
                cab.bindAll({fdm->usuario_actual});
                cab.execute();
            }
            tr.commit();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        CEncabezado->close();
        CEncabezado->setParam(QStringLiteral("ID"), 0);
        CEncabezado->open();
        nuevo_encabezado();
        return;
    }
    // Taken up again: the draft becomes a new document with its values and lines, and the draft itself
    // is deleted by the same write that stores the document (or stays, when it is never saved). So
    // whatever the user changes in it, lines deleted included, is written in one step.
    const QVariantList cabecera = CEncabezado->rowValues(0);
    QList<QVariantList> lineas;
    for (int i = 0; i < CDetalle->recordCount(); ++i)
        lineas << CDetalle->rowValues(i);
    const int borrador_id = cabecera.value(CEncabezado->fieldIndex(def.cab.id)).toInt();
    if (!CEncabezado->remove())
        return;
    // The new header's id stands apart from the draft's until the save gives it a real one, so that the
    // draft's deleted lines keep the draft's id.
    nuevo_encabezado(borrador_id - 1);
    for (const QString &c : def.columnas_borrador) {
        const int f = CEncabezado->fieldIndex(c);
        if (f >= 0)
            CEncabezado->setValue(f, cabecera.value(f));
    }
    CEncabezado->post();
    const auto antes = std::move(CDetalle->beforePost);
    CDetalle->beforePost = nullptr;
    const int id = CDetalle->fieldIndex(def.cab.id);
    const int item = CDetalle->fieldIndex(def.det.item);
    for (const QVariantList &linea : std::as_const(lineas)) {
        if (!CDetalle->append())
            break;
        for (int f = 0; f < CDetalle->fieldCount(); ++f)
            if (f != id)
                CDetalle->setValue(f, linea.value(f));
        contador_lineas_ = qMax(contador_lineas_, linea.value(item).toInt());
        CDetalle->post();
    }
    CDetalle->beforePost = antes;
    CDetalle->first();
}

bool TPantallaDocumento::abra_entregado(qint64 id)
{
    // By its id alone (the draft's statement asks for the user's drafts); the draft's statement serves
    // again for the next document.
    const QString borradores = CEncabezado->commandText();
    CEncabezado->setCommandText(QStringLiteral("SELECT * FROM %1 WHERE %2 = :ID").arg(def.tabla, def.cab.id));
    CEncabezado->setParam(QStringLiteral("ID"), id);
    const bool abierto = CEncabezado->open();
    CEncabezado->setCommandText(borradores);
    if (!abierto)
        return false;
    if (CEncabezado->isEmpty()) {
        CEncabezado->close();
        return false;
    }
    requeridos_opcionales();
    titule_encabezado();
    encabezado_grabado_ = false;
    foco_rejilla_ = false;
    grabacion_.reinicie();
    // New lines follow its last one.
    contador_lineas_ = 0;
    const int item = CDetalle->fieldIndex(def.det.item);
    for (int i = 0; i < CDetalle->recordCount(); ++i)
        contador_lineas_ = qMax(contador_lineas_, CDetalle->rowValues(i).value(item).toInt());
    CDetalle->first();
    fecha_validada_ = QDate();
    return true;
}

void TPantallaDocumento::abra_prefijos()
{
    // A kind without prefixes (a seller's redemption) numbers its documents alone.
    if (def.cab.prefijo.isEmpty())
        return;
    documentos::abra_prefijos_usuario(*CPrefijo, def.tipo, def.prefijos_por_usuario);
    CbPrefijo->clear();
    for (int i = 0; i < CPrefijo->recordCount(); ++i)
        CbPrefijo->addItem(CPrefijo->rowValues(i).value(CPrefijo->fieldIndex(kPrefijo)).toString().trimmed());
    if (CbPrefijo->count() == 0) {
        ui::dialogs().information(documentos::kSinPrefijo);
        cerrando_ = true;
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        return;
    }
    CbPrefijo->setCurrentIndex(0);
    CbPrefijo->setEnabled(CbPrefijo->count() >= 2);
}

void TPantallaDocumento::abra_bodegas()
{
    const bool por_usuario = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("EXISTENCIAS"),
                                                QStringLiteral("FILTRAR BODEGAS POR USUARIO")) == QLatin1String("SI");
    QString sql = QStringLiteral("SELECT BODE_COD, BODE_NOM, BODE_PROY, BODE_CENTRO, SUCU_ID FROM BODEGA "
                                 "WHERE BODE_ACTIVA = 'S'");
    CBodega->clearParams();
    // The filters are joined in parentheses: an OR of one never lets in what another leaves out.
    if (fdm->agencia_usuario != 0 && def.bodegas_origen != documentos::ListaBodegas::Todas) {
        sql += QStringLiteral(" AND (coalesce(SUCU_ID, 0) = :SUCURSAL OR coalesce(SUCU_ID, 0) = 0)");
        CBodega->setParam(QStringLiteral("SUCURSAL"), fdm->agencia_usuario);
    }
    if (por_usuario && def.bodegas_origen == documentos::ListaBodegas::Usuario) {
        sql += QStringLiteral(" AND EXISTS(SELECT BODE_COD FROM BODEGAS_USUARIO WHERE BODE_COD = BODEGA.BODE_COD "
                              "AND USER_COD = :USUARIO)");
        QString usuario = fprincipal ? fprincipal->usuario_conexion : fdm->usuario_actual;
        if (usuario.isEmpty())
            usuario = fdm->usuario_actual;
        CBodega->setParam(QStringLiteral("USUARIO"), usuario);
    }
    sql += QStringLiteral(" ORDER BY BODE_NOM");
    CBodega->close();
    CBodega->setCommandText(sql);
    CBodega->open();
    const QString actual = CbBodega->currentData().toString();
    CbBodega->clear();
    for (int i = 0; i < CBodega->recordCount(); ++i) {
        const QVariantList fila = CBodega->rowValues(i);
        CbBodega->addItem(fila.value(1).toString(), fila.value(0).toString().trimmed());
    }
    const int i = CbBodega->findData(actual);
    // The box takes its first warehouse as it is filled; a kind whose user picks it keeps none chosen.
    if (i >= 0 || def.bodega_sin_elegir)
        CbBodega->setCurrentIndex(i);
}

// The destination of a kind with two warehouses: by default every active warehouse of the company,
// whatever the user's branch or warehouses (goods may be sent anywhere); a kind may narrow it to the
// user's branch (def.bodegas_destino). None chosen until the user chooses one.
void TPantallaDocumento::abra_bodegas_destino()
{
    if (!CbBodegaDestino)
        return;
    const QString actual = CbBodegaDestino->currentData().toString();
    QString sql = QStringLiteral("SELECT BODE_COD, BODE_NOM FROM BODEGA WHERE BODE_ACTIVA = 'S'");
    QVariantList valores;
    if (fdm->agencia_usuario != 0 && def.bodegas_destino != documentos::ListaBodegas::Todas) {
        sql += QStringLiteral(" AND (coalesce(SUCU_ID, 0) = ? OR coalesce(SUCU_ID, 0) = 0)");
        valores << fdm->agencia_usuario;
    }
    if (def.bodegas_destino == documentos::ListaBodegas::Usuario &&
        fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("EXISTENCIAS"), QStringLiteral("FILTRAR BODEGAS POR USUARIO")) ==
            QLatin1String("SI")) {
        sql += QStringLiteral(" AND EXISTS(SELECT BODE_COD FROM BODEGAS_USUARIO WHERE BODE_COD = BODEGA.BODE_COD AND USER_COD = ?)");
        QString usuario = fprincipal ? fprincipal->usuario_conexion : fdm->usuario_actual;
        valores << (usuario.isEmpty() ? fdm->usuario_actual : usuario);
    }
    sql += QStringLiteral(" ORDER BY BODE_NOM");
    QList<db::Row> filas;
    try {
        filas = fdm->Velquor.select(sql, valores);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    CbBodegaDestino->clear();
    for (const db::Row &r : filas)
        CbBodegaDestino->addItem(r.text(1), r.text(0).trimmed());
    CbBodegaDestino->setCurrentIndex(actual.isEmpty() ? -1 : CbBodegaDestino->findData(actual));
}

QString TPantallaDocumento::bodega_encabezado() const { return CbBodega->currentData().toString(); }

QString TPantallaDocumento::bodega_destino() const
{
    return CbBodegaDestino ? CbBodegaDestino->currentData().toString() : QString();
}

bool TPantallaDocumento::misma_bodega()
{
    // A kind without the words for it lets the two be one.
    if (!CbBodegaDestino || def.vocabulario.misma_bodega.isEmpty() || bodega_destino().isEmpty() || bodega_destino() != bodega_encabezado())
        return false;
    ui::dialogs().information(def.vocabulario.misma_bodega);
    CbBodegaDestino->setCurrentIndex(-1);
    return true;
}

// The destination chosen: never the origin.
void TPantallaDocumento::cambie_bodega_destino() { misma_bodega(); }

void TPantallaDocumento::ponga_tercero(const QString &nombre, const QString &nit)
{
    if (def.cab.tercero.isEmpty() && def.cab.nit.isEmpty())
        return;
    EdTercero->setText(nombre);
    EdTercero->setCursorPosition(0);
    if (!def.cab.tercero.isEmpty())
        CEncabezado->setValue(def.cab.tercero, nombre.isEmpty() ? QVariant() : QVariant(nombre));
    if (!def.cab.nit.isEmpty())
        CEncabezado->setValue(def.cab.nit, nit.isEmpty() ? QVariant() : QVariant(nit));
}

bool TPantallaDocumento::ponga_bodega(const QString &bodega)
{
    const int i = CbBodega->findData(bodega.trimmed());
    if (bodega.trimmed().isEmpty() || i < 0)
        return false;
    CbBodega->setCurrentIndex(i);
    cambie_bodega();
    return true;
}

bool TPantallaDocumento::ponga_bodega_destino(const QString &bodega)
{
    if (!CbBodegaDestino)
        return false;
    const int i = CbBodegaDestino->findData(bodega.trimmed());
    if (bodega.trimmed().isEmpty() || i < 0)
        return false;
    CbBodegaDestino->setCurrentIndex(i);
    cambie_bodega_destino();
    return true;
}

// === header ======================================================================================

void TPantallaDocumento::nuevo_encabezado(int id_provisional)
{
    encabezado_grabado_ = false;
    foco_rejilla_ = false;
    contador_lineas_ = 0;
    grabacion_.reinicie();
    if (!CEncabezado->append())
        return;
    // The type column, for the kinds whose header keeps it.
    if (CEncabezado->fieldIndex(kTipo) >= 0)
        CEncabezado->setValue(kTipo, def.tipo);
    CEncabezado->setValue(def.cab.id, id_provisional);
    if (!def.cab.anulado.isEmpty())
        CEncabezado->setValue(def.cab.anulado, QStringLiteral("N"));
    if (!def.cab.transmitido.isEmpty())
        CEncabezado->setValue(def.cab.transmitido, QStringLiteral("N"));
    CEncabezado->setValue(def.cab.fecha, db::Clock::today());
    if (CEncabezado->fieldIndex(QStringLiteral("NUMOK")) >= 0)
        CEncabezado->setValue(QStringLiteral("NUMOK"), QStringLiteral("N"));
    if (!def.cab.usuario.isEmpty())
        CEncabezado->setValue(def.cab.usuario, fdm->usuario_actual);
    // The warehouse chosen in the list (the one the next document after a save keeps), before the kind's
    // defaults, which may follow it (an assembly's remnant and components). At creation the list is
    // still empty: the header takes its warehouse when the list is read.
    if (!def.cab.bodega.isEmpty() && !def.bodega_sin_elegir && CbBodega->currentIndex() >= 0) {
        const QString bodega = CbBodega->currentData().toString().trimmed();
        if (!bodega.isEmpty())
            CEncabezado->setValue(def.cab.bodega, bodega);
    }
    for (const auto &l : listas_maestras_)
        CEncabezado->setValue(l->columna, l->lista->count() > 0 ? l->lista->itemData(0) : QVariant());
    nuevo_encabezado_propio();
    // The header is held posted in memory so that its lines can be typed; the save writes it.
    CEncabezado->post();
    fecha_validada_ = QDate();
}

// The header widgets from the record set.
void TPantallaDocumento::muestre_encabezado()
{
    cargando_ = true;
    auto texto_cab = [this](const QString &c) { return c.isEmpty() ? QString() : CEncabezado->text(c); };
    EdNumero->setText(texto_cab(def.cab.numero).trimmed());
    numero_validado_ = EdNumero->text();
    EdFecha->setDate(CEncabezado->value(def.cab.fecha).toDate());
    EdConcepto->setText(texto_cab(def.cab.concepto));
    EdReferencia->setText(texto_cab(def.cab.referencia));
    const int b = CbBodega->findData(texto_cab(def.cab.bodega).trimmed());
    if (b >= 0)
        CbBodega->setCurrentIndex(b);
    if (CbBodegaDestino) {
        const QString destino = texto_cab(def.cab.bodega_destino).trimmed();
        CbBodegaDestino->setCurrentIndex(destino.isEmpty() ? -1 : CbBodegaDestino->findData(destino));
    }
    if (!def.cab.tercero.isEmpty()) {
        EdTercero->setText(texto_cab(def.cab.tercero));
    } else {
        const QString nit = texto_cab(def.cab.nit).trimmed();
        EdTercero->setText(nit.isEmpty() ? QString() : nombre_tercero(nit));
    }
    MmObs->setPlainText(texto_cab(def.cab.observaciones));
    for (const auto &l : listas_maestras_)
        l->muestre(CEncabezado->value(l->columna));
    muestre_encabezado_propio();
    cargando_ = false;
    // The date checks of a new header run once it is shown with its prefix.
    fecha_validada_ = QDate();
}

// The record set from the header widgets, before the save.
void TPantallaDocumento::escriba_encabezado()
{
    auto ponga_texto = [this](const QString &campo, const QString &v) {
        if (!campo.isEmpty())
            CEncabezado->setValue(campo, v.isEmpty() ? QVariant() : QVariant(v));
    };
    ponga_texto(def.cab.prefijo, CbPrefijo->currentText());
    ponga_texto(def.cab.numero, EdNumero->text());
    CEncabezado->setValue(def.cab.fecha, EdFecha->date());
    ponga_texto(def.cab.concepto, EdConcepto->text());
    ponga_texto(def.cab.referencia, EdReferencia->text());
    ponga_texto(def.cab.bodega, CbBodega->currentData().toString());
    if (CbBodegaDestino)
        ponga_texto(def.cab.bodega_destino, bodega_destino());
    ponga_texto(def.cab.tercero, EdTercero->text());
    // Without a typed name, a box emptied by the user leaves the document without third party.
    if (def.cab.tercero.isEmpty() && !def.cab.nit.isEmpty() && EdTercero->text().trimmed().isEmpty())
        CEncabezado->setValue(def.cab.nit, QVariant());
    ponga_texto(def.cab.observaciones, MmObs->toPlainText());
    // A stored document written again keeps its user when the kind says so.
    if ((!consulta() || !def.usuario_conservado) && !def.cab.usuario.isEmpty())
        CEncabezado->setValue(def.cab.usuario, fdm->usuario_actual);
    if (CEncabezado->fieldIndex(kTipo) >= 0 && CEncabezado->isNull(kTipo))
        CEncabezado->setValue(kTipo, def.tipo);
    for (const auto &l : listas_maestras_)
        CEncabezado->setValue(l->columna, l->valor());
    escriba_encabezado_propio();
}

QString TPantallaDocumento::prefijo() const { return CbPrefijo->currentText(); }
QString TPantallaDocumento::numero() const { return EdNumero->text(); }

// The prefix chosen: its proposed number (checked), the kind's defaults, the interface warning and the
// date checked against the branch of the prefix.
void TPantallaDocumento::cambie_prefijo()
{
    // A kind without prefixes: the number is the kind's to propose (the database gives it at the write).
    if (def.cab.prefijo.isEmpty()) {
        EdNumero->setReadOnly(true);
        prefijo_cambiado();
        fecha_validada_ = QDate();
        valide_fecha_digitada();
        return;
    }
    const QString pref = CbPrefijo->currentText();
    if (pref.isEmpty() || !CPrefijo->locate({kTipo, kPrefijo}, {def.tipo, pref}))
        return;
    const QString actual = CPrefijo->text(QStringLiteral("PREF_ACTUAL")).trimmed();
    const bool automatico = CPrefijo->text(QStringLiteral("PREF_AUTO")).trimmed() == QLatin1String("S");
    EdNumero->setText(actual);
    valide_numero_digitado();
    prefijo_cambiado();
    EdNumero->setReadOnly(automatico);
    // Only the warning when the prefix has no interface; the choice among several waits for F2.
    if (def.contable.procedimiento && def.interfaz_al_elegir_prefijo)
        busque_interfaz(false);
    fecha_validada_ = QDate();
    valide_fecha_digitada();
}

void TPantallaDocumento::valide_numero_digitado()
{
    if (validando_numero_ || cargando_)
        return;
    QString num = EdNumero->text().trimmed();
    if (num.isEmpty() || num == numero_validado_)
        return;
    validando_numero_ = true;
    // Five characters or fewer: padded to six, then checked.
    if (num.size() <= 5)
        num = Tfdm::complete_numero(num);
    const QString pref = CbPrefijo->currentText();
    QString siguiente;
    if (CPrefijo->locate({kTipo, kPrefijo}, {def.tipo, pref}))
        siguiente = CPrefijo->text(QStringLiteral("PREF_ACTUAL")).trimmed();
    QString campo = num;
    QString *ranura = def.ranura ? &def.ranura() : nullptr;
    // Only the check fills the slot (a consultation the user asks for): what an opener left in it for
    // another screen is not this number's.
    if (ranura)
        ranura->clear();
    const bool ok = fdm->valide_numero(def.tipo, pref, siguiente, campo);
    if (!ok) {
        EdNumero->clear();
        numero_validado_.clear();
    } else if (ranura && !ranura->isEmpty()) {
        // The number is another document's and the user asked to see it.
        abra(def.clase_consulta);
        ranura->clear();
        campo = siguiente;
        fdm->valide_numero(def.tipo, pref, siguiente, campo);
        ranura->clear();
        EdNumero->setText(campo);
        numero_validado_ = campo;
    } else {
        EdNumero->setText(campo);
        numero_validado_ = campo;
    }
    validando_numero_ = false;
}

void TPantallaDocumento::valide_fecha_digitada()
{
    if (validando_fecha_ || cargando_ || cerrando_)
        return;
    QDate fecha = EdFecha->date();
    if (fecha == fecha_validada_)
        return;
    validando_fecha_ = true;
    fdm->valide_fecha(fecha);
    const bool pasa = !def.valide_fecha_bloqueo || def.valide_fecha_bloqueo(fecha, CbPrefijo->currentText());
    if (fecha != EdFecha->date())
        EdFecha->setDate(fecha);
    fecha_validada_ = fecha;
    validando_fecha_ = false;
    if (!pasa) {
        auto *clave = ui::DialogBase::create<Tfclaveblq>(this);
        const int r = clave->exec();
        delete clave;
        if (r != Tfclaveblq::Autorizado) {
            cerrando_ = true;
            QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
            return;
        }
    }
    fecha_cambiada();
}

// The header warehouse changed: every line goes to the new one.
void TPantallaDocumento::cambie_bodega()
{
    if (CbBodega->currentIndex() == bodega_anterior_)
        return;
    bodega_anterior_ = CbBodega->currentIndex();
    // The origin of a transfer may not become its destination.
    misma_bodega();
    if (CDetalle->isEmpty())
        return;
    // Lines with a warehouse column are moved to the new one (and the user is told); lines without one
    // take the header's, so they move with it silently. Either way each line's rule of its warehouse
    // (stock, lots) runs again at the new one.
    const bool con_columna = !def.det.bodega.isEmpty();
    if (con_columna)
        ui::dialogs().information(
            QStringLiteral("Hay artículos registrados en la bodega anterior, se actualizará el detalle a la nueva bodega"));
    const QString bodega = CbBodega->currentData().toString();
    const int actual = CDetalle->currentRow();
    if (!CDetalle->post())
        return;
    // Each line moved runs the kind's rule of a line's warehouse, as if its warehouse had been typed.
    moviendo_bodega_ = true;
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        CDetalle->setCurrentRow(i);
        if (!CDetalle->edit())
            continue;
        if (con_columna)
            CDetalle->setValue(def.det.bodega, bodega);
        bodega_de_linea_movida(bodega);
        if (!CDetalle->post())
            CDetalle->cancel();
    }
    moviendo_bodega_ = false;
    CDetalle->setCurrentRow(actual);
}

void TPantallaDocumento::abra_terceros()
{
    if (caja_tercero_)
        caja_tercero_->abra();
}

void TPantallaDocumento::abra(const QString &clase)
{
    if (!clase.isEmpty() && RegistroPantallas::instancia().existe(clase))
        abra_pantalla(clase);
}

// === the save ====================================================================================

bool TPantallaDocumento::grabe()
{
    if (consulta() || cerrando_)
        return false;
    // F2 tells a line past the numbers' range again, however recently it was told.
    desborde_avisado_ = false;
    // The steps go over every line (the merge, the amounts rounded, the id and number they take): the
    // footer is written once they are done, not at each line. The grid stays in sight, for the
    // messages that point at a line.
    {
        PausaLineas pausa(*this, false);
        ultima_ = grabacion_.ejecute();
    }
    return ultima_.grabada;
}

QString TPantallaDocumento::prefijo_documento() const { return CbPrefijo->currentText(); }

// Every text box of the base's header holds no more than its column takes; otherwise the record set's
// refusal names the box by its caption and its limit, and the cursor goes to that box. (The boxes let
// the clerk type what the widest of the kinds' columns takes; a kind's column may be narrower.)
bool TPantallaDocumento::encabezado_cabe()
{
    const QString obs = def.vocabulario.etiqueta_observaciones.isEmpty() ? QStringLiteral("Obs:")
                                                                         : def.vocabulario.etiqueta_observaciones;
    const struct {
        QString campo;
        QWidget *caja;
        QString titulo;
        QString texto;
    } cajas[] = {
        {def.cab.numero, EdNumero, QStringLiteral("Número"), EdNumero->text()},
        {def.cab.concepto, EdConcepto, QStringLiteral("Concepto"), EdConcepto->text()},
        {def.cab.referencia, EdReferencia, QStringLiteral("Referencia"), EdReferencia->text()},
        {def.cab.tercero, EdTercero, QStringLiteral("Tercero"), EdTercero->text()},
        {def.cab.observaciones, MmObs, obs.endsWith(u':') ? obs.chopped(1) : obs, MmObs->toPlainText()},
    };
    for (const auto &c : cajas) {
        if (c.campo.isEmpty() || !CEncabezado->hasField(c.campo))
            continue;
        const int limite = CEncabezado->textLimit(c.campo);
        if (limite <= 0 || c.texto.size() <= limite)
            continue;
        // The record set refuses it in its own words, the box named as the clerk sees it.
        CEncabezado->setDisplayName(c.campo, c.titulo);
        if (CEncabezado->setValue(c.campo, c.texto))
            continue;
        c.caja->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(c.caja))
            e->setCursorPosition(limite);
        return false;
    }
    return true;
}

// Before anything is written: the header's boxes fit their columns, the family's checks (the document
// has lines), then a kind with two warehouses needs a destination, and not the origin (whichever of the
// two was chosen last).
bool TPantallaDocumento::verifique_lineas()
{
    if (!encabezado_cabe())
        return false;
    if (!documentos::PasosGrabacion::verifique_lineas()) {
        // No lines: the cursor goes where they are typed, so the next key (Down, Insert, a code) starts
        // the first one instead of acting on the header box the save left it in.
        if (DgDetalle->isVisible() && DgDetalle->isEnabled())
            DgDetalle->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (CbBodegaDestino) {
        if (bodega_destino().isEmpty() && !def.destino_opcional) {
            ui::dialogs().information(def.vocabulario.sin_destino);
            CbBodegaDestino->setFocus();
            return false;
        }
        if (misma_bodega()) {
            CbBodegaDestino->setFocus();
            return false;
        }
    }
    return true;
}

QDate TPantallaDocumento::fecha_documento() const { return EdFecha->date(); }

void TPantallaDocumento::antes_de_escribir()
{
    escriba_encabezado();
    encabezado_grabado_ = true;
}

// The number box showed the number proposed; from the write on it shows the one the document got
// (an automatic prefix gives it at the write, past what other users saved meanwhile).
void TPantallaDocumento::numero_dado(const QString &numero)
{
    if (numero.isEmpty())
        return;
    EdNumero->setText(numero);
    numero_validado_ = numero;
}

void TPantallaDocumento::siguiente()
{
    // A kind whose screen ends with its save closes instead (a second F2 on a stored one closes it too).
    if (def.cierre_tras_grabar) {
        ui::ScreenBase::leave();
        return;
    }
    // A kind whose stored document stays on the screen: the next F2 writes it again.
    if (def.permanece_tras_grabar) {
        grabacion_.reinicie();
        encabezado_grabado_ = false;
        return;
    }
    siguiente_documento(CbPrefijo->currentText());
}

void TPantallaDocumento::siguiente_documento(const QString &pref)
{
    encabezado_grabado_ = false;
    CEncabezado->close();
    CEncabezado->setParam(QStringLiteral("ID"), 0);
    CEncabezado->setParam(QStringLiteral("USUARIO"), fdm->usuario_actual);
    if (!CEncabezado->open())
        return;
    requeridos_opcionales();
    titule_encabezado();
    configure_lineas();
    nuevo_encabezado();
    const QString bodega = CbBodega->currentData().toString();
    muestre_encabezado();
    abra_prefijos();
    const int i = CbPrefijo->findText(pref);
    if (i >= 0)
        CbPrefijo->setCurrentIndex(i);
    const int b = def.bodega_sin_elegir ? -1 : CbBodega->findData(bodega);
    if (b >= 0 || def.bodega_sin_elegir)
        CbBodega->setCurrentIndex(b);
    bodega_anterior_ = CbBodega->currentIndex();
    cambie_prefijo();
    actualice_pie();
    anote_encabezado_inicial();
    EdNumero->setFocus();
}

// === lines =======================================================================================

QString TPantallaDocumento::bodega_linea(int fila) const
{
    if (def.det.bodega.isEmpty())
        return bodega_encabezado();
    if (fila < 0 || fila == CDetalle->currentRow())
        return texto(def.det.bodega);
    return CDetalle->rowValues(fila).value(CDetalle->fieldIndex(def.det.bodega)).toString().trimmed();
}

// A column the kind does not have (an empty name in its definition: an order's lines carry no
// consumption tax) reads as nothing and takes nothing.
db::Decimal TPantallaDocumento::valor(const QString &campo) const
{
    return campo.isEmpty() ? db::Decimal() : db::toDecimalOrZero(CDetalle->value(campo));
}
QString TPantallaDocumento::texto(const QString &campo) const { return campo.isEmpty() ? QString() : CDetalle->text(campo).trimmed(); }
void TPantallaDocumento::ponga(const QString &campo, const QVariant &v)
{
    if (!campo.isEmpty())
        CDetalle->setValue(campo, v);
}

bool TPantallaDocumento::ponga_y_verifique(const QString &campo, const QVariant &v)
{
    if (CDetalle->state() == db::ClientDataSet::Browse && !CDetalle->edit())
        return false;
    return CDetalle->setValue(campo, v);
}

QDate TPantallaDocumento::fecha_encabezado() const { return EdFecha->date(); }

bool TPantallaDocumento::bodega_valida(const QString &bodega) const
{
    if (bodega.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar una bodega para el movimiento."));
        return false;
    }
    for (int i = 0; i < CbBodega->count(); ++i)
        if (CbBodega->itemData(i).toString() == bodega)
            return true;
    ui::dialogs().information(QStringLiteral("La bodega indicada no existe."));
    return false;
}

bool TPantallaDocumento::inserte_linea() { return CDetalle->append(); }

void TPantallaDocumento::celda_del_mensaje(const QString &campo)
{
    const int fila = CDetalle->currentRow();
    int columna = DgDetalle->columnOf(campo);
    if (columna < 0 || DgDetalle->isColumnHidden(columna)) {
        // A field the lines do not show: the line's current cell.
        columna = DgDetalle->currentIndex().isValid() ? DgDetalle->currentIndex().column() : -1;
    }
    if (fila < 0 || columna < 0)
        return;
    DgDetalle->returnToCell(DgDetalle->model()->index(fila, columna));
}

db::Decimal TPantallaDocumento::suma(const QString &campo) const
{
    db::Decimal s;
    const int f = CDetalle->fieldIndex(campo);
    if (f < 0)
        return s;
    const bool monto = def.montos_dos_decimales.contains(campo);
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const db::Decimal v = db::toDecimalOrZero(CDetalle->rowValue(i, f));
        s = s + (monto ? v.roundTo(2) : v);
    }
    return s;
}

bool TPantallaDocumento::existencia_linea()
{
    const QString articulo = texto(def.det.articulo);
    const QString bodega = bodega_linea();
    if (articulo.isEmpty() || bodega.isEmpty())
        return true;
    db::Decimal factor = valor(def.det.factor);
    if (factor <= db::Decimal(0))
        factor = 1;
    const db::Decimal otras = cantidad_en_documento(articulo, bodega, {}, CDetalle->currentRow());
    const db::Decimal cantidad = valor(def.det.cantidad) + (otras / factor).roundTo(4, db::Rounding::HalfEven);
    try {
        return fdmArt->existencia_insuficiente(articulo, bodega, fecha_encabezado(), cantidad, texto(def.det.unidad), true);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return true;
}

db::Decimal TPantallaDocumento::cantidad_en_documento(const QString &articulo, const QString &bodega, const QString &lote,
                                                      int excepto) const
{
    db::Decimal total;
    if (!CDetalle->isActive())
        return total;
    // A load asks for the line it is loading: the tallies of the lines posted before it.
    if (carga_ && excepto >= 0 && excepto == CDetalle->currentRow() && !bodega.isEmpty())
        return carga_->tomado(articulo, bodega, lote);
    // Lines without a warehouse column all move the header's: the warehouse asked for is theirs.
    const int fa = CDetalle->fieldIndex(def.det.articulo), fb = def.det.bodega.isEmpty() ? -1 : CDetalle->fieldIndex(def.det.bodega),
              fq = CDetalle->fieldIndex(def.det.cantidad), ff = def.det.factor.isEmpty() ? -1 : CDetalle->fieldIndex(def.det.factor),
              fl = def.det.lote.isEmpty() ? -1 : CDetalle->fieldIndex(def.det.lote),
              fn = def.det.anulado.isEmpty() ? -1 : CDetalle->fieldIndex(def.det.anulado);
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        if (i == excepto)
            continue;
        // The line being typed counts with what it holds now.
        QVariantList fila;
        if (i == CDetalle->currentRow())
            for (int f = 0; f < CDetalle->fieldCount(); ++f)
                fila << CDetalle->value(f);
        else
            fila = CDetalle->rowValues(i);
        if (fila.value(fa).toString().trimmed() != articulo)
            continue;
        if (!bodega.isEmpty() && (fb >= 0 ? fila.value(fb).toString().trimmed() : bodega_encabezado()) != bodega)
            continue;
        if (fl >= 0 && !lote.isEmpty() && fila.value(fl).toString().trimmed() != lote)
            continue;
        if (fn >= 0 && fila.value(fn).toString() == QLatin1String("S"))
            continue;
        const db::Decimal factor = ff >= 0 && !fila.value(ff).isNull() ? db::toDecimalOrZero(fila.value(ff)) : db::Decimal(1);
        total = total + db::toDecimalOrZero(fila.value(fq)) * factor;
    }
    const db::Decimal m = multiplicador_lineas();
    return m == db::Decimal(1) ? total : (total * m).roundTo(4, db::Rounding::HalfEven);
}

db::Decimal TPantallaDocumento::cantidad_base_linea() const
{
    db::Decimal factor = def.det.factor.isEmpty() ? db::Decimal(1) : valor(def.det.factor);
    if (factor <= db::Decimal(0))
        factor = 1;
    const db::Decimal base = valor(def.det.cantidad) * factor;
    const db::Decimal m = multiplicador_lineas();
    return m == db::Decimal(1) ? base : (base.roundTo(4, db::Rounding::HalfEven) * m).roundTo(4, db::Rounding::HalfEven);
}

QString TPantallaDocumento::texto_pie() const
{
    return QStringLiteral("Items: %1   Cantidad: %2")
        .arg(CDetalle->recordCount())
        .arg(db::formatNumber(suma(def.det.cantidad), 2, db::displayStyle()));
}

void TPantallaDocumento::actualice_pie()
{
    if (!LbPie || !CDetalle->isActive() || pie_suspendido_)
        return;
    LbPie->setText(texto_pie());
}

void TPantallaDocumento::actualice_linea_actual()
{
    const bool hay = CDetalle->isActive() && CDetalle->currentRow() >= 0;
    EdDescripcion->setText(hay && !def.det.descripcion.isEmpty() ? texto(def.det.descripcion) : QString());
    EdDescripcion->setCursorPosition(0);
    const QString b = hay ? bodega_linea() : QString();
    QString nombre;
    for (int i = 0; i < CbBodega->count(); ++i)
        if (CbBodega->itemData(i).toString() == b)
            nombre = CbBodega->itemText(i);
    LbBodegaLinea->setText(nombre);
    linea_actual_propia();
}

bool TPantallaDocumento::cierre_linea()
{
    DgDetalle->commitEditor();
    return documentos::PasosGrabacion::cierre_linea();
}

void TPantallaDocumento::busque_articulo()
{
    const QString articulo = CDetalle->currentRow() >= 0 ? texto(def.det.articulo) : QString();
    if (!articulo.isEmpty())
        fdm->articulo_buscado = articulo;
    foco_rejilla_ = true;
    abra(QStringLiteral("TFBuscarti"));
}

void TPantallaDocumento::abra_existencias(bool con_bodega)
{
    if (!RegistroPantallas::instancia().existe(QStringLiteral("TFExistencias")))
        return;
    fdm->articulo_existencias = CDetalle->currentRow() >= 0 ? texto(def.det.articulo) : QString();
    fdm->fecha_documento = fecha_encabezado().toString(QStringLiteral("yyyy/MM/dd"));
    if (con_bodega && fdmArt)
        fdmArt->bodega_consulta = CDetalle->currentRow() >= 0 ? bodega_linea() : QString();
    abra(QStringLiteral("TFExistencias"));
}

void TPantallaDocumento::abra_lotes()
{
    const QString clase = QStringLiteral("Tflistalotes");
    if (consulta() || CDetalle->currentRow() < 0 || def.det.lote.isEmpty() || !RegistroPantallas::instancia().existe(clase))
        return;
    const QString articulo = texto(def.det.articulo);
    if (articulo.isEmpty())
        return;
    fdm->articulo_existencias = articulo;
    fdm->bodega_lotes = bodega_linea();
    fdm->lote_seleccionado.clear();
    foco_rejilla_ = true;
    abra(clase);
}

// === the line's item ===============================================================================

bool TPantallaDocumento::lotes_articulo(const QString &articulo)
{
    if (articulo.isEmpty())
        return false;
    if (carga_)
        if (const documentos::DatosArticuloCarga *a = carga_->articulo(articulo))
            return a->lotes;
    bool lotes = false;
    try {
        lotes = fdm->Velquor.selectValue(QStringLiteral("select LOTE from VALIDE_ARTICULO(?)"), {articulo})
                    .toString()
                    .trimmed() == QLatin1String("L");
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return lotes;
}

bool TPantallaDocumento::tome_articulo(const QString &codigo)
{
    const documentos::ColumnasDetalle &c = def.det;
    if (codigo.isEmpty())
        return false;
    if (CDetalle->state() == db::ClientDataSet::Browse && !CDetalle->edit())
        return false;
    ponga(c.codigo, codigo);
    if (codigo.startsWith(u'?')) {
        if (codigo.size() > 1)
            fdmArt->texto_busqueda_articulo = codigo.mid(1);
        fdm->articulo_buscado.clear();
        marque_foco_rejilla();
        abra(QStringLiteral("TFBuscarti"));
        return false;
    }
    ponga(c.descripcion, QVariant());
    ponga(c.unidad, QVariant());
    QString id, desc, unidad;
    try {
        lotes_ = fdmArt->valide_articulo(codigo, id, desc, unidad);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        lotes_ = false;
    }
    if (desc.isEmpty()) {
        limpie_articulo();
        return false;
    }
    ponga(c.articulo, id);
    ponga(c.descripcion, desc);
    ponga(c.unidad, unidad);
    if (fdmArt->estado_articulo(id) == QLatin1String("I")) {
        fdm->mostrar_advertencia(QStringLiteral("El artículo está inactivo."));
        limpie_articulo();
        return false;
    }
    EdDescripcion->setText(desc);
    EdDescripcion->setReadOnly(!fdmArt->descvar_articulo(id));
    // The tax rates, for the kinds whose lines carry them.
    if (!c.iva_porc.isEmpty() || !c.consumo.isEmpty()) {
        db::Decimal iva, consumo;
        fdmArt->imptos_articulo(id, iva, consumo);
        if (!c.iva_porc.isEmpty())
            ponga(c.iva_porc, QVariant::fromValue(iva));
        if (!c.consumo.isEmpty())
            ponga(c.consumo, QVariant::fromValue(consumo));
    }
    fdmArt->lista_unidades(id, unidades_);
    DgDetalle->setPickList(c.unidad, unidades_);
    ponga(c.factor, QVariant::fromValue(fdmArt->factor_unidad(id, unidad)));
    return true;
}

bool TPantallaDocumento::tome_unidad()
{
    const documentos::ColumnasDetalle &c = def.det;
    const QString articulo = texto(c.articulo);
    QString unidad = texto(c.unidad);
    if (unidad.isEmpty() || articulo.isEmpty())
        return false;
    fdmArt->valide_unidad(articulo, unidad);
    if (unidad != texto(c.unidad))
        ponga(c.unidad, unidad);
    ponga(c.factor, QVariant::fromValue(fdmArt->factor_unidad(articulo, unidad)));
    return true;
}

void TPantallaDocumento::limpie_articulo()
{
    const documentos::ColumnasDetalle &c = def.det;
    for (const QString &campo : {c.codigo, c.articulo, c.descripcion, c.unidad, c.lote})
        if (!campo.isEmpty())
            ponga(campo, QVariant());
    ponga(c.factor, 1);
    for (const QString &campo : {c.iva_porc, c.consumo})
        if (!campo.isEmpty())
            ponga(campo, 0);
    lotes_ = false;
    unidades_.clear();
    DgDetalle->setPickList(c.unidad, unidades_);
    EdDescripcion->clear();
}

void TPantallaDocumento::recalcule_todas(const std::function<void()> &calcule)
{
    if (CDetalle->isEmpty())
        return;
    const int actual = CDetalle->currentRow();
    if (!CDetalle->post())
        return;
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        if (!CDetalle->setCurrentRow(i) || !CDetalle->edit())
            continue;
        calcule();
        // A line its checks refuse stays current, with its message.
        if (!CDetalle->post())
            return;
    }
    CDetalle->setCurrentRow(actual);
}

bool TPantallaDocumento::impuestos_del_prefijo(QCheckBox *caja)
{
    const QString ivainc = CPrefijo->text(QStringLiteral("PREF_IVAINC")).trimmed();
    const bool antes = caja->isChecked();
    caja->blockSignals(true);
    caja->setChecked(ivainc == QLatin1String("S"));
    caja->blockSignals(false);
    return antes != caja->isChecked();
}

void TPantallaDocumento::pregunte_reemplazo()
{
    if (CDetalle->isEmpty() ||
        ui::dialogs().question(QStringLiteral("Perderá los items actuales y se reemplazarán por las existencias a la fecha"),
                               {}, ui::Answer::Yes | ui::Answer::No) != ui::Answer::Yes)
        return;
    while (!CDetalle->isEmpty()) {
        CDetalle->first();
        if (!CDetalle->remove())
            break;
    }
    lineas_vaciadas();
}

bool TPantallaDocumento::cierre_y_reemplace(const QString &pregunta)
{
    if (!cierre_linea())
        return false;
    if (!CDetalle->isEmpty() &&
        ui::dialogs().question(pregunta, {}, ui::Answer::Yes | ui::Answer::No) == ui::Answer::Yes)
        quite_lineas();
    return true;
}

bool TPantallaDocumento::descarte_lineas()
{
    if (!cierre_linea())
        return false;
    if (CDetalle->isEmpty())
        return true;
    if (ui::dialogs().question(QStringLiteral("Perderá los items previamente digitados, Continuar?"), {},
                               ui::Answer::Yes | ui::Answer::No) != ui::Answer::Yes)
        return false;
    quite_lineas();
    contador_lineas() = 0;
    return true;
}

void TPantallaDocumento::quite_lineas()
{
    if (CDetalle->state() != db::ClientDataSet::Browse)
        CDetalle->cancel();
    if (CDetalle->isEmpty())
        return;
    // As a load does: the grid does not follow each row as it goes, nor the footer, which would add
    // up the remaining lines at every one.
    PausaLineas pausa(*this);
    while (!CDetalle->isEmpty()) {
        CDetalle->first();
        if (!CDetalle->remove())
            break;
    }
}

TPantallaDocumento::PausaLineas::PausaLineas(TPantallaDocumento &w, bool ocultar_rejilla) : w_(w)
{
    pie_ = !w_.pie_suspendido_;
    w_.pie_suspendido_ = true;
    if (ocultar_rejilla && w_.DgDetalle->isVisible()) {
        QWidget *foco = QApplication::focusWidget();
        en_rejilla_ = foco && (foco == w_.DgDetalle || w_.DgDetalle->isAncestorOf(foco));
        oculta_ = true;
        w_.DgDetalle->hide();
    }
}

void TPantallaDocumento::PausaLineas::muestre()
{
    if (!oculta_)
        return;
    oculta_ = false;
    w_.DgDetalle->show();
    if (en_rejilla_)
        w_.DgDetalle->setFocus();
}

TPantallaDocumento::PausaLineas::~PausaLineas()
{
    muestre();
    if (!pie_)
        return;
    w_.pie_suspendido_ = false;
    w_.actualice_pie();
}

void TPantallaDocumento::cargue_existencias(documentos::PanelExistencias *panel,
                                            const std::function<bool(const db::Row &)> &linea)
{
    const QString bodega = CbBodega->currentData().toString();
    const QDate fecha = fecha_encabezado();
    if (!panel->confirme(bodega, fecha) || !cierre_linea())
        return;
    pregunte_reemplazo();
    QList<db::Row> filas;
    if (!panel->existencias(bodega, fecha, filas))
        return;
    if (cargue_filas(filas, bodega, fecha, linea))
        panel->hide();
}

void TPantallaDocumento::cargue_existencias_bodega(const QString &pregunta, const std::function<bool(const db::Row &)> &linea)
{
    const QString bodega = bodega_encabezado();
    const QDate fecha = fecha_encabezado();
    if (bodega.isEmpty() || ui::dialogs().question(pregunta, {}, ui::Answer::Yes | ui::Answer::No) != ui::Answer::Yes ||
        !cierre_linea())
        return;
    pregunte_reemplazo();
    QList<db::Row> filas;
    if (documentos::PanelExistencias::existencias_bodega(bodega, fecha, filas))
        cargue_filas(filas, bodega, fecha, linea);
}

const documentos::DatosArticuloCarga *TPantallaDocumento::articulo_en_carga(const QString &articulo, const QString &unidad) const
{
    if (!carga_ || articulo.isEmpty())
        return nullptr;
    const documentos::DatosArticuloCarga *a = carga_->articulo(articulo);
    if (!a || a->unidad != unidad || bodega_linea() != carga_->bodega() || fecha_encabezado() != carga_->fecha())
        return nullptr;
    return a;
}

void TPantallaDocumento::sume_en_carga(const QVariantList &fila)
{
    const documentos::ColumnasDetalle &d = def.det;
    auto campo = [&](const QString &nombre) { return nombre.isEmpty() ? -1 : CDetalle->fieldIndex(nombre); };
    const int fa = campo(d.articulo), fb = campo(d.bodega), fq = campo(d.cantidad), ff = campo(d.factor), fl = campo(d.lote),
              fn = campo(d.anulado);
    const QString articulo = fila.value(fa).toString().trimmed();
    if (articulo.isEmpty() || (fn >= 0 && fila.value(fn).toString() == QLatin1String("S")))
        return;
    const QString bodega = fb >= 0 ? fila.value(fb).toString().trimmed() : bodega_encabezado();
    const QString lote = fl >= 0 ? fila.value(fl).toString().trimmed() : QString();
    const db::Decimal factor = ff >= 0 && !fila.value(ff).isNull() ? db::toDecimalOrZero(fila.value(ff)) : db::Decimal(1);
    carga_->sume(articulo, bodega, lote, db::toDecimalOrZero(fila.value(fq)) * factor);
}

bool TPantallaDocumento::cargue_lineas(const QList<db::Row> &filas, const QString &bodega,
                                       const std::function<bool(const db::Row &)> &linea)
{
    if (filas.isEmpty())
        return true;
    return cargue_filas(filas, bodega, fecha_encabezado(), linea);
}

std::unique_ptr<documentos::CargaLineas> TPantallaDocumento::nueva_carga(const QString &bodega, const QDate &fecha)
{
    auto carga = std::make_unique<documentos::CargaLineas>(bodega, fecha);
    if (fdmArt) {
        try {
            carga->politica = fdmArt->politica_existencias();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return nullptr;
        }
    }
    return carga;
}

bool TPantallaDocumento::cargue_filas(const QList<db::Row> &filas, const QString &bodega, const QDate &fecha,
                                      const std::function<bool(const db::Row &)> &linea)
{
    if (filas.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No hay artículos en la bodega a esa fecha."));
        return false;
    }
    auto carga = nueva_carga(bodega, fecha);
    if (!carga)
        return false;
    // Column 0 of every row is the item's code.
    QStringList codigos;
    QSet<QString> vistos;
    for (const db::Row &r : filas) {
        const QString codigo = r.text(0).trimmed();
        if (!codigo.isEmpty() && !vistos.contains(codigo)) {
            vistos.insert(codigo);
            codigos << codigo;
        }
    }
    if (fdmArt) {
        const bool existencias = carga_con_existencias();
        carga->lea_articulos(codigos, existencias && carga->politica.avisar_minimo, existencias);
    }
    return recorra_carga(std::move(carga), filas, linea);
}

bool TPantallaDocumento::cargue_lineas_de(const QString &origen, const QVariantList &valores, int columnas, const QString &bodega,
                                          const std::function<bool(const db::Row &)> &linea, bool *sin_filas)
{
    if (sin_filas)
        *sin_filas = false;
    auto carga = nueva_carga(bodega, fecha_encabezado());
    if (!carga)
        return false;
    const bool existencias = carga_con_existencias();
    QList<db::Row> filas;
    if (!carga->lea_filas(origen, valores, columnas, filas, existencias && carga->politica.avisar_minimo, existencias))
        return false;
    if (filas.isEmpty()) {
        if (sin_filas)
            *sin_filas = true;
        return true;
    }
    return recorra_carga(std::move(carga), filas, linea);
}

bool TPantallaDocumento::recorra_carga(std::unique_ptr<documentos::CargaLineas> carga, const QList<db::Row> &filas,
                                       const std::function<bool(const db::Row &)> &linea)
{
    carga_ = std::move(carga);
    // The lines there are count as the load's tallies start.
    for (int i = 0; i < CDetalle->recordCount(); ++i)
        sume_en_carga(CDetalle->rowValues(i));
    bool completa = true;
    {
        // The grid does not follow each line as it comes (it would lay itself out again at every one):
        // it is out of sight while the load runs, and then takes back the focus it had.
        PausaLineas pausa(*this);
        struct Fin {
            TPantallaDocumento *w;
            ~Fin() { w->carga_.reset(); }
        } fin{this};
        for (const db::Row &r : filas) {
            const int antes = CDetalle->recordCount();
            if (!linea(r)) {
                completa = false;
                break;
            }
            if (CDetalle->state() == db::ClientDataSet::Browse && CDetalle->recordCount() > antes && CDetalle->currentRow() >= 0)
                sume_en_carga(CDetalle->rowValues(CDetalle->currentRow()));
        }
    }
    actualice_linea_actual();
    // A load that stopped leaves the cursor on the lines, at the line it stopped on.
    if (!completa && DgDetalle->isVisible())
        DgDetalle->setFocus();
    carga_terminada();
    actualice_pie();
    return completa;
}

void TPantallaDocumento::lote_elegido(const QString &lote)
{
    if (!def.det.lote.isEmpty())
        ponga(def.det.lote, lote);
}

void TPantallaDocumento::datos_adicionales()
{
    const QString clase = QStringLiteral("Tfdatosadicart");
    if ((consulta() && !abierta_) || CDetalle->currentRow() < 0 || !RegistroPantallas::instancia().existe(clase))
        return;
    fdm->articulo_ficha = texto(def.det.articulo);
    abra(clase);
}

// === activation, keys, closing ===================================================================

void TPantallaDocumento::active()
{
    if (cerrando_ || consulta())
        return;
    // The lists may have changed meanwhile.
    if (CBodega->isActive()) {
        abra_bodegas();
        abra_bodegas_destino();
    }
    // The item chosen in the item search, when the lines had the focus.
    if (foco_rejilla_ && !fdm->articulo_buscado.isEmpty()) {
        const QString codigo = tome(fdm->articulo_buscado);
        if (CDetalle->state() != db::ClientDataSet::Insert && CDetalle->state() != db::ClientDataSet::Edit) {
            if (!CDetalle->isEmpty() && !texto(def.det.articulo).isEmpty())
                CDetalle->edit();
            else
                inserte_linea();
        }
        codigo_digitado(codigo);
        DgDetalle->setFocus();
        DgDetalle->viewport()->update();
    }
    // The third party chosen in the picker.
    if (caja_tercero_)
        caja_tercero_->tome();
    // The masters may have changed while the screen was away.
    for (const auto &l : listas_maestras_)
        l->lea();
    activacion_propia();
    // The lot chosen in the lot chooser, for the line it was opened on.
    if (foco_rejilla_ && !fdm->lote_seleccionado.isEmpty() && !def.det.lote.isEmpty()) {
        const QString lote = tome(fdm->lote_seleccionado);
        if (CDetalle->currentRow() >= 0 && !texto(def.det.articulo).isEmpty() &&
            (CDetalle->state() != db::ClientDataSet::Browse || CDetalle->edit())) {
            lote_elegido(lote);
            DgDetalle->setFocus();
            DgDetalle->viewport()->update();
        }
    }
}

bool TPantallaDocumento::functionKey(int key)
{
    // A panel open: F2 is its acceptance; the kind's keys, and none of the document's.
    if (panel_en_uso_) {
        if (key == Qt::Key_F2)
            acepte_panel();
        else
            tecla_propia(key);
        return true;
    }
    if (tecla_propia(key))
        return true;
    if (consulta()) {
        switch (key) {
        case Qt::Key_F2:
            if (editable_) {
                grabe_consulta();
            } else {
                imprima();
                // A kind whose screens end with F2 closes its consultation once it printed.
                if ((def.cierre_tras_grabar || def.consulta_cierra_tras_imprimir) && abierta_)
                    ui::ScreenBase::leave();
            }
            return true;
        case Qt::Key_F9:
            if (!editable_)
                return false;
            busque_articulo();
            return true;
        case Qt::Key_F11:
            contabilice();
            return true;
        case Qt::Key_F8:    // the documents crossed with this one
        case Qt::Key_F12: { // its notes
            const QString clase = key == Qt::Key_F8 ? QStringLiteral("Tfcrucesdoc") : QStringLiteral("Tfnotasdoc");
            if (!abierta_ || !RegistroPantallas::instancia().existe(clase))
                return false;
            fdm->tipo_documento_consulta = QString::number(def.tipo);
            fdm->id_documento_consulta = QString::number(id_);
            abra(clase);
            return true;
        }
        default:
            return false;
        }
    }
    switch (key) {
    case Qt::Key_F2:
        grabe();
        return true;
    case Qt::Key_F4:
        abra(def.clase_busqueda);
        return true;
    case Qt::Key_F6:
        abra_terceros();
        return true;
    case Qt::Key_F8:
        abra_existencias(true);
        return true;
    case Qt::Key_F9:
        busque_articulo();
        return true;
    default:
        return false;
    }
}

bool TPantallaDocumento::shortcutKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (atajo_propio(event->key(), mods))
        return true;
    if (event->key() == Qt::Key_F6 && mods == Qt::ShiftModifier) {
        datos_adicionales();
        return true;
    }
    // Nothing else with Shift, Ctrl or Alt.
    return !consulta() && event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12;
}

void TPantallaDocumento::leave()
{
    if (panel_en_uso_) {
        cancele_panel();
        return;
    }
    if (!consulta() || editable_) {
        // Esc while a line is typed is about that line, not the document: a line with something typed in
        // it goes only when the user says so ("No", the default, keeps it being typed as it is); a line
        // with nothing typed goes at once.
        if (CDetalle->isActive() &&
            (CDetalle->state() == db::ClientDataSet::Insert || CDetalle->state() == db::ClientDataSet::Edit)) {
            if (linea_digitada() &&
                ui::dialogs().question(QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?"), {},
                                       ui::Answer::Yes | ui::Answer::No, ui::Answer::No) != ui::Answer::Yes)
                return;
            CDetalle->cancel();
            actualice_pie();
            return;
        }
        if (salida_propia())
            return;
    }
    // The question about typed work, when there is some, is the close's (closeEvent), so that Esc,
    // "ESC: Cancelar", the close box and the program's "Salir" ask it alike.
    ui::ScreenBase::leave();
}

// What the user can type into the header, box by box as it stands: the boxes of the header's grid (the
// kind's own fields included) and the observations, each with its text (a mark "1" or "0", a date in
// ISO form).
QHash<const QWidget *, QString> TPantallaDocumento::estado_encabezado() const
{
    QHash<const QWidget *, QString> estado;
    auto anote = [&estado](const QWidget *w) {
        if (auto *e = qobject_cast<const QLineEdit *>(w))
            estado.insert(w, e->text());
        else if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
            estado.insert(w, e->toPlainText());
        else if (auto *c = qobject_cast<const QCheckBox *>(w))
            estado.insert(w, c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (auto *f = qobject_cast<const QDateEdit *>(w))
            estado.insert(w, f->date().toString(Qt::ISODate));
    };
    QList<const QLayout *> capas{rejilla_encabezado_};
    while (!capas.isEmpty()) {
        const QLayout *capa = capas.takeFirst();
        for (int i = 0; i < capa->count(); ++i) {
            QLayoutItem *item = capa->itemAt(i);
            if (const QLayout *l = item->layout())
                capas << l;
            if (const QWidget *w = item->widget()) {
                anote(w);
                for (const QWidget *hijo : w->findChildren<QWidget *>())
                    anote(hijo);
            }
        }
    }
    anote(MmObs);
    return estado;
}

// The header as a new document (or the next one after a save, or a consultation once read) starts: what
// closing compares with.
void TPantallaDocumento::anote_encabezado_inicial()
{
    encabezado_inicial_ = estado_encabezado();
}

// A box that takes typing holds something else than when the document started. A read-only text box is
// the screen's to fill (an automatic number, a description): what it shows was not typed. Whether a box
// takes typing is read now, so a kind that opens its boxes to typing after the start was noted (an
// editable consultation) compares them all the same.
bool TPantallaDocumento::encabezado_cambiado() const
{
    const QHash<const QWidget *, QString> ahora = estado_encabezado();
    for (auto it = ahora.cbegin(); it != ahora.cend(); ++it) {
        if (auto *e = qobject_cast<const QLineEdit *>(it.key()); e && e->isReadOnly())
            continue;
        const auto inicial = encabezado_inicial_.constFind(it.key());
        if (inicial == encabezado_inicial_.cend() ? !it.value().isEmpty() : *inicial != it.value())
            return true;
    }
    return false;
}

// The line being typed holds what the user typed: a new line something set after its defaults and an
// item (one without an item is dropped when it is left, whatever else it holds), a stored line a value
// other than the one it had. A line merely started (its number and defaults) or walked through holds
// nothing.
bool TPantallaDocumento::linea_digitada() const
{
    if (!CDetalle || !CDetalle->isActive())
        return false;
    switch (CDetalle->state()) {
    case db::ClientDataSet::Insert:
        // A kind may give a new line its item (a product entry, the order's product): the line is typed
        // once something was set after its defaults.
        return CDetalle->hasChangedValues() &&
               (!CDetalle->text(def.det.clave_linea()).trimmed().isEmpty() ||
                (!def.det.codigo.isEmpty() && !CDetalle->text(def.det.codigo).trimmed().isEmpty()));
    case db::ClientDataSet::Edit:
        return CDetalle->hasChangedValues();
    default:
        return false;
    }
}

bool TPantallaDocumento::trabajo_sin_grabar() const
{
    // Only what the user typed counts: a record set put in edit by the screen itself (a consultation
    // held in edit from its opening, an empty line started by the cursor) holds nothing to lose.
    // An editable consultation: whatever it changed and did not write.
    if (consulta() && editable_ && !cerrando_ && CEncabezado->isActive())
        return CEncabezado->totalChangeCount() > 0 || CEncabezado->hasChangedValues() || linea_digitada() ||
               encabezado_cambiado();
    if (consulta() || cerrando_ || !CEncabezado->isActive() || grabacion_.guardada())
        return false;
    if (CDetalle->isActive()) {
        if (linea_digitada())
            return true;
        const int articulo = CDetalle->fieldIndex(def.det.clave_linea());
        const int actual = CDetalle->state() == db::ClientDataSet::Insert ? CDetalle->currentRow() : -1;
        for (int i = 0; i < CDetalle->recordCount(); ++i)
            if (i != actual && !CDetalle->rowValues(i).value(articulo).toString().trimmed().isEmpty())
                return true;
    }
    return encabezado_cambiado();
}

void TPantallaDocumento::showEvent(QShowEvent *event)
{
    ui::ScreenBase::showEvent(event);
    if (colocada_)
        return;
    colocada_ = true;
    QMdiSubWindow *sub = subWindow();
    // A kind of fixed size keeps it, centred in the main window's area; never smaller than what its
    // boxes need at this font (a row squeezed below that puts one label over another), nor larger than
    // the area.
    const QSize fijo = consulta() ? def.tamano_consulta : def.tamano_nuevo;
    if (sub && sub->mdiArea() && fijo.isValid()) {
        const QSize marco = sub->size() - sub->contentsRect().size();
        const QSize cliente = sub->mdiArea()->viewport()->size();
        const QSize tamano = (fijo.expandedTo(minimumSizeHint()) + marco).boundedTo(cliente);
        sub->setGeometry(qMax(0, (cliente.width() - tamano.width() + 1) / 2), qMax(0, (cliente.height() - tamano.height() + 1) / 2),
                         tamano.width(), tamano.height());
        return;
    }
    // A new document fills the main window's area, and so does the consultation of a kind only consulted
    // here (its one screen); a stock kind's consultation keeps its own size.
    if (!sub || !sub->mdiArea() || (consulta() && !consulta_en_cascada()))
        return;
    // Size and place from the main window: n open child windows move it down and right.
    QMdiArea *area = sub->mdiArea();
    const int n = qMax(0, int(area->subWindowList().size()) - 1);
    const QSize cliente = area->viewport()->size();
    // The main window's panels are outside its MDI area already: the area's size less the cascade.
    const int alto = qMax(360, cliente.height() - 8 * n);
    const int ancho = qMax(640, cliente.width() - 6 * n);
    sub->setGeometry(6 * n, 8 * n, ancho, alto);
}

bool TPantallaDocumento::consulta_en_cascada() const { return def.solo_consulta; }

void TPantallaDocumento::closeEvent(QCloseEvent *event)
{
    // Typed lines or header are dropped only when the user says so; "No" (the default) and Esc on the
    // question keep the screen as it is, the line being typed included, and so the program open.
    if (trabajo_sin_grabar() &&
        ui::dialogs().question(QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?"), {},
                               ui::Answer::Yes | ui::Answer::No, ui::Answer::No) != ui::Answer::Yes) {
        event->ignore();
        return;
    }
    if ((!consulta() || editable_) && !cerrando_) {
        cerrando_ = true;
        if (CDetalle->isActive())
            CDetalle->cancel();
        if (CEncabezado->isActive())
            CEncabezado->cancelUpdates();
    }
    cerrando_ = true;
    CEncabezado->close();
    CBodega->close();
    CPrefijo->close();
    ui::ScreenBase::closeEvent(event);
}

// === consultation ================================================================================

bool TPantallaDocumento::relea_documento()
{
    if (!consulta() || !acceso_ || id_ <= 0)
        return false;
    abierta_ = lea_documento();
    return abierta_;
}

bool TPantallaDocumento::lea_documento()
{
    CEncabezado->close();
    CEncabezado->setParam(QStringLiteral("ID"), id_);
    if (!CEncabezado->open() || CEncabezado->isEmpty())
        return false;
    if (CDetalle->isActive())
        CDetalle->fetchAll();
    configure_lineas();
    for (db::ClientDataSet *c : std::as_const(filas_consulta_)) {
        c->close();
        c->setParam(QStringLiteral("ID"), id_);
        if (c->open())
            c->fetchAll();
    }
    anulada_ = !def.cab.anulado.isEmpty() && CEncabezado->text(def.cab.anulado) == QLatin1String("S");
    muestre_consulta();
    return true;
}

void TPantallaDocumento::muestre_consulta()
{
    const QString pref = def.cab.prefijo.isEmpty() ? QString() : CEncabezado->text(def.cab.prefijo).trimmed();
    CbPrefijo->clear();
    CbPrefijo->addItem(pref);
    // The document's warehouses as stored (whatever the user's lists hold today).
    auto bodega_guardada = [this](QComboBox *caja, const QString &columna) {
        caja->clear();
        const QString bodega = CEncabezado->text(columna).trimmed();
        QString nombre;
        try {
            nombre = fdm->Velquor.selectValue(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = ?"), {bodega}).toString();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        caja->addItem(nombre, bodega);
    };
    CbBodega->clear();
    if (!def.cab.bodega.isEmpty())
        bodega_guardada(CbBodega, def.cab.bodega);
    if (CbBodegaDestino)
        bodega_guardada(CbBodegaDestino, def.cab.bodega_destino);
    muestre_encabezado();
    // A long text shows from its start.
    for (QLineEdit *e : {EdNumero, EdConcepto, EdReferencia, EdTercero})
        e->setCursorPosition(0);
    actualice_pie();
    actualice_linea_actual();

    QString registro;
    try {
        registro = fdm->Velquor
                       .selectValue(QStringLiteral("select first 1 AUDI_FECHA || '-' || substring(AUDI_HORA from 1 for 8) || '-' || "
                                                   "AUDI_USUARIO AUDIT from AUDITORIA where TIDO_COD = ? and AUDI_OPER = 'I' and "
                                                   "AUDI_IDDOC = ? order by AUDI_FECHA desc, AUDI_HORA desc"),
                                    {def.tipo, id_})
                       .toString();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    LbAuditoria->setText(QStringLiteral("Registro: ") + registro);

    BtReplicar->setVisible(copia_ && !anulada_ && !def.sin_lineas);
    if (anulada_) {
        QString razon;
        try {
            razon = fdm->razon_anulacion(def.tipo, int(id_));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        LbAnulado->setText(razon);
        PnAnulado->show();
        BtContabilidad->setEnabled(false);
    }
}

db::ClientDataSet *TPantallaDocumento::filas_consulta(int i) const { return filas_consulta_.value(i, nullptr); }

namespace {

// Each of `campos` the record set has and holds divided by `tasa`, to cents.
void divida(db::ClientDataSet *ds, const QStringList &campos, const db::Decimal &tasa)
{
    for (const QString &c : campos)
        if (ds->fieldIndex(c) >= 0 && !ds->value(c).isNull())
            ds->setValue(c, QVariant::fromValue((db::toDecimalOrZero(ds->value(c)) / tasa).roundTo(2)));
}

}  // namespace

void TPantallaDocumento::convierta_linea(const db::Decimal &tasa) { divida(CDetalle, def.moneda.montos_detalle, tasa); }

void TPantallaDocumento::convierta_encabezado(const db::Decimal &tasa) { divida(CEncabezado, def.moneda.montos, tasa); }

bool TPantallaDocumento::vea_en_moneda_original()
{
    if (!consulta() || !abierta_ || def.moneda.trm.isEmpty())
        return false;
    if (en_moneda_original_)
        return true;
    const db::Decimal tasa = db::toDecimalOrZero(CEncabezado->value(def.moneda.trm));
    if (tasa == db::Decimal(0)) {
        ui::dialogs().information(QStringLiteral("No se especificó una tasa de cambio para este documento."));
        return false;
    }
    // An editable consultation's changes not written would be lost with the conversion.
    if (trabajo_sin_grabar() &&
        ui::dialogs().question(QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?"), {},
                               ui::Answer::Yes | ui::Answer::No, ui::Answer::No) != ui::Answer::Yes)
        return false;
    if (editable_) {
        DgDetalle->commitEditor();
        if (CDetalle->state() != db::ClientDataSet::Browse)
            CDetalle->cancel();
    }
    // The screen's copy only: once converted the record sets stay read only (a consultation that was
    // editable is no longer), so the amounts changed here can never reach the database.
    en_moneda_original_ = true;
    CEncabezado->setReadOnly(false);
    CDetalle->setReadOnly(false);
    const int actual = CDetalle->currentRow();
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        CDetalle->setCurrentRow(i);
        if (CDetalle->edit()) {
            convierta_linea(tasa);
            CDetalle->post();
        }
    }
    if (actual >= 0)
        CDetalle->setCurrentRow(actual);
    if (CEncabezado->edit()) {
        convierta_encabezado(tasa);
        CEncabezado->post();
    }
    if (editable_)
        habilite_edicion(false);
    CEncabezado->setReadOnly(true);
    CDetalle->setReadOnly(true);
    moneda_convertida();
    actualice_pie();
    return true;
}

QCheckBox *TPantallaDocumento::caja_moneda_original()
{
    if (ChMonedaOriginal)
        return ChMonedaOriginal;
    ChMonedaOriginal = new QCheckBox(QStringLiteral("Ver en moneda original"), this);
    ChMonedaOriginal->setObjectName(QStringLiteral("ChMonedaOriginal"));
    connect(ChMonedaOriginal, &QCheckBox::toggled, this, [this](bool si) {
        if (!si)
            return;
        if (!vea_en_moneda_original()) {
            const QSignalBlocker b(ChMonedaOriginal);
            ChMonedaOriginal->setChecked(false);
            return;
        }
        ChMonedaOriginal->setEnabled(false);
    });
    return ChMonedaOriginal;
}

void TPantallaDocumento::activar_consulta()
{
    if (!isVisible() || abierta_)
        return;
    // A kind whose consultation stays open without its document tells so once and shows itself empty.
    if (acceso_ && !sin_prefijo_ && def.consulta_vacia_sin_documento) {
        if (!avisado_) {
            avisado_ = true;
            ui::dialogs().information(def.vocabulario.no_encontrado);
        }
        return;
    }
    terceros_comun::avise_y_cierre(this, avisado_,
                                   !acceso_      ? kAccesoNoPermitido
                                   : sin_prefijo_ ? QStringLiteral("Debe existir un prefijo para este tipo de documento")
                                                  : def.vocabulario.no_encontrado);
}

void TPantallaDocumento::imprima()
{
    if (!consulta() || !abierta_ || def.clase_impresion.isEmpty() ||
        !RegistroPantallas::instancia().existe(def.clase_impresion))
        return;
    if (QString *ranura = def.ranura_de_impresion())
        *ranura = QString::number(id_);
    QWidget *impresion = RegistroPantallas::instancia().crear(def.clase_impresion, this);
    if (auto *dialogo = qobject_cast<QDialog *>(impresion)) {
        dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
        dialogo->exec();
        delete dialogo;
    } else {
        ejecute_modal(impresion);
    }
    if (def.relee_tras_imprimir)
        relea_documento();
}

void TPantallaDocumento::contabilice()
{
    if (!consulta() || !abierta_ || !BtContabilidad->isEnabled() || !def.contable.procedimiento)
        return;
    if (def.acceso.contabilizar != 0 && !fdm->valide_acceso(def.acceso.modulo, def.acceso.contabilizar)) {
        ui::dialogs().information(kAccesoNoPermitido);
        return;
    }
    QVariant comprobante;
    try {
        comprobante = fdm->Velquor.selectValue(QStringLiteral("select first 1 ENCO_CONSEC from COMPROBANTE_ENCABEZADO "
                                                              "where ENCO_TIPOREF = ? and ENCO_IDREF = ? order by ENCO_CONSEC"),
                                               {def.tipo, id_});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (comprobante.isNull() || !comprobante.isValid()) {
        // Not posted yet: posted now with the interface of its prefix, by the save's own steps.
        const int interfaz = this->interfaz();
        if (interfaz == 0)
            return;
        const int idc = contabilice(int(id_), interfaz);
        revise(int(id_), idc);
        complete_pendiente(idc);
        return;
    }
    // Its voucher, in the voucher editor: nothing while that screen is not part of the program.
    const QString editor = QStringLiteral("Tfedtmovimien");
    if (!RegistroPantallas::instancia().existe(editor))
        return;
    if (!fdm->acceso_editacomproba(fdm->usuario_actual, QStringLiteral("CONTABILIDAD"), 31)) {
        ui::dialogs().information(kAccesoNoPermitido);
        return;
    }
    if (fdmcnt)
        fdmcnt->id_comprobante = comprobante.toString();
    abra(editor);
}

void TPantallaDocumento::replique()
{
    if (!consulta() || !abierta_ || !copia_ || anulada_)
        return;
    documentos::copie_documento(def, id_, documentos::AccionCopia::Replique, [this](const QString &t) {
        if (fdm->statusLine())
            fdm->statusLine()->showText(t);
        repaint();
    });
}

// --- an editable consultation ---------------------------------------------------------------------

void TPantallaDocumento::habilite_edicion(bool editable)
{
    editable_ = editable && consulta() && abierta_ && !anulada_ &&
                (def.consulta_editable ||
                 (!def.cab.sin_efecto.isEmpty() && CEncabezado->text(def.cab.sin_efecto) == def.cab.valor_sin_efecto) ||
                 (!def.cab.abierto.isEmpty() && CEncabezado->text(def.cab.abierto).trimmed() == def.cab.valor_abierto));
    if (editable_) {
        CEncabezado->setUpdateTable(def.tabla);
        CDetalle->setUpdateTable(def.tabla_detalle);
        conecte_lineas();
        // New lines are numbered on from the highest line the document has.
        contador_lineas_ = 0;
        const int item = CDetalle->fieldIndex(def.det.item);
        for (int i = 0; i < CDetalle->recordCount(); ++i)
            contador_lineas_ = qMax(contador_lineas_, CDetalle->rowValues(i).value(item).toInt());
    }
    CEncabezado->setReadOnly(!editable_);
    CDetalle->setReadOnly(!editable_);
    DgDetalle->setEditTriggers(editable_ ? disparadores_edicion_ : QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
    NvDetalle->setVisible(editable_);
    // The record set says nothing when it becomes writable: the navigator's buttons are set again here.
    NvDetalle->updateButtons();
    if (BtImprimir)
        BtImprimir->setEnabled((editable_ && def.consulta_editable) || RegistroPantallas::instancia().existe(def.clase_impresion));
    MmObs->setReadOnly(!editable_);
    habilite_listas_maestras();
    anote_encabezado_inicial();
}

bool TPantallaDocumento::grabe_consulta()
{
    if (!consulta() || !editable_ || !abierta_)
        return false;
    if (!cierre_linea())
        return false;
    // A stored document keeps at least one line, whatever its kind lets a new one do (unless its documents
    // may go without lines at all).
    if (CDetalle->isEmpty() && !def.lineas_opcionales) {
        ui::dialogs().information(def.vocabulario.sin_lineas);
        return false;
    }
    if (!verifique_lineas())
        return false;
    const bool confirmar = confirme_al_grabar();
    int interfaz = 0;
    // A kind whose documents stay editable posts nothing when one is written again.
    if (def.contable.procedimiento && (confirmar || !def.consulta_editable)) {
        interfaz = this->interfaz();
        if (interfaz == 0)
            return false;
    }
    escriba_encabezado();
    bool escrito = false;
    bool confirmado = false;
    if (confirmar) {
        ultima_ = documentos::confirme_con_efecto(*this, fdm->usuario_actual, interfaz);
        escrito = confirmado = ultima_.grabada;
    } else {
        const documentos::ResultadoReescritura r = documentos::escriba_de_nuevo(
            def, *CEncabezado, fdm->usuario_actual, false, 0, [this](db::Transaction &tr) { return verifique_en_escritura(tr); },
            intentos_conflicto);
        if (!r.rechazo.isEmpty())
            rechazo_en_escritura(r.rechazo);
        escrito = r.escrita;
        if (escrito)
            documentos::valore_recosteo(documentos::articulos_documento(def, *CEncabezado));
    }
    if (!escrito) {
        // Confirmed or annulled meanwhile by another user: the edits cannot be written any more, and
        // the screen shows what the database holds. Otherwise the edits stay for another F2.
        bool vigente = true;
        try {
            if (def.cab.sin_efecto.isEmpty()) {
                const db::Row fila = fdm->Velquor.selectOne(
                    QStringLiteral("select %1 from %2 where %3 = ?").arg(def.cab.anulado, def.tabla, def.cab.id), {id_});
                vigente = !fila.isEmpty() && fila.text(0) == QLatin1String("N");
            } else {
                const db::Row fila = fdm->Velquor.selectOne(QStringLiteral("select %1, %2 from %3 where %4 = ?")
                                                                .arg(def.cab.sin_efecto, def.cab.anulado, def.tabla, def.cab.id),
                                                            {id_});
                vigente = !fila.isEmpty() && fila.text(0) == def.cab.valor_sin_efecto && fila.text(1) == QLatin1String("N");
            }
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        if (vigente)
            return false;
        if (CDetalle->state() != db::ClientDataSet::Browse)
            CDetalle->cancel();
        CEncabezado->cancelUpdates();
    }
    relea_documento();
    encabezado_grabado_ = false;
    documento_regrabado(confirmado);
    if (escrito) {
        imprima();
        // A kind whose screens end with F2 (or whose stored documents stay editable) closes its
        // consultation once the document is written.
        if (def.cierre_tras_grabar || (def.consulta_editable && !def.permanece_tras_grabar))
            ui::ScreenBase::leave();
    }
    return escrito;
}
