#include "stock/entrada.h"

#include "accounting/contabilizacion.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/cajatercero.h"
#include "shell/claveblq.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "shell/principal.h"
#include "stock/dminv.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kInventario = QStringLiteral("INVENTARIO");
constexpr int kTipoEntrada = 11;

// A header box: a label and its field in a row of the header grid.
QLabel *etiqueta(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QToolButton *imagen(const QString &nombre, const QString &pista, QWidget *padre)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(QStringLiteral("…"));
    b->setToolTip(pista);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// === creation ====================================================================================

Tfentrada::Tfentrada(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfentrada"));
    setWindowTitle(QStringLiteral("Entradas de mercancía"));
    cree_datos();
    cree_controles();
    // The record sets get the program's providers (packets, fetch text, captions, error handler).
    fdm->ConfigurarProviders(this);
    // A line the checks refused has had its message: the shared handler stays quiet about it.
    CEntradaDet->setErrorHandler([this](const db::DataSetError &e) {
        if (e.kind == db::DataSetError::Post && e.message == QLatin1String("linea rechazada"))
            return;
        if (e.kind == db::DataSetError::Apply || e.kind == db::DataSetError::Fetch)
            fdm->ManejarError(e);
        else
            fdm->ManejarClientError(e, CEntradaDet);
    });
    DgDetalle->setSearchTimeout(fdm->duracion_busquedas);

    // Opening, in order: configuration, the user's draft, prefixes, warehouses, the rest.
    lea_configuracion();
    abra_borrador();
    configure_rejilla();
    abra_prefijos();
    if (cerrando_)
        return;
    abra_bodegas();
    // A draft taken up again keeps its warehouse; a new header takes the first one.
    muestre_encabezado();
    if (CbBodega->currentIndex() < 0 && CbBodega->count() > 0)
        CbBodega->setCurrentIndex(0);
    bodega_anterior_ = CbBodega->currentIndex();
    cambie_prefijo();
    EdFecha->setReadOnly(inhabilitar_fecha_);
    CkImptos->setEnabled(!inhabilitar_imptos_);
    actualice_pie();

    siga_activacion(this, [this] { active(); });
    finishCreation();
}

Tfentrada::~Tfentrada() = default;

void Tfentrada::cree_datos()
{
    CEntrada = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CEntrada"), this);
    CEntrada->setObjectName(QStringLiteral("CEntrada"));
    CEntrada->setProviderName(QStringLiteral("TEntrada"));
    // The running user's draft (an entry left with an id of 0 or less), never another user's.
    CEntrada->setCommandText(QStringLiteral(
        "SELECT * FROM ENTRADAS WHERE ENTR_ID = :ID AND ENTR_ID <= 0 AND ENTR_USUARIO = :USUARIO"));
    CEntrada->setUpdateTable(QStringLiteral("ENTRADAS"));
    CEntrada->setKeyFields({QStringLiteral("ENTR_ID")});

    CEntradaDet = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CEntradaDet"), this);
    CEntradaDet->setObjectName(QStringLiteral("CEntradaDet"));
    CEntradaDet->setProviderName(QStringLiteral("TEntdetalle"));
    // The grid's columns in the order shown; the rest are hidden.
    CEntradaDet->setCommandText(QStringLiteral(
        "SELECT ENDE_CODBAR, BODE_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_LOTE, LOTE_VENCE, ENDE_STAND, ENDE_COSTO, "
        "ENDE_COSTON, ENDE_DTOPORC, ENDE_IVAMONTO, ENDE_CONSUMO, ENDE_TOTAL, ENDE_TOTALN, ENTR_ID, ENDE_ITEM, "
        "ARTI_COD, ENDE_FACTOR, ENDE_DTOMONTO, ENDE_IVAPORC, ENDE_DESC, ENDE_OBS, ENDE_ANULADO, ENDE_TRANSMIT "
        "FROM ENTRADAS_DETALLE WHERE ENTR_ID = :ENTR_ID ORDER BY ENDE_ITEM"));
    CEntradaDet->setUpdateTable(QStringLiteral("ENTRADAS_DETALLE"));
    CEntradaDet->setKeyFields({QStringLiteral("ENTR_ID"), QStringLiteral("ENDE_ITEM")});
    CEntrada->addDetail(CEntradaDet, {QStringLiteral("ENTR_ID")});
    CEntradaDet->onNewRecord = [this](db::ClientDataSet &ds) { nueva_linea(ds); };
    CEntradaDet->beforePost = [this](db::ClientDataSet &ds) {
        if (!acepte_linea(ds))
            throw std::runtime_error("linea rechazada");
    };
    // A line without an item is dropped, not posted.
    ui::setDropNewRowWithoutKey(*CEntradaDet, {QStringLiteral("ARTI_COD")});

    CPrefijo = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CPrefijo"), this);
    CPrefijo->setObjectName(QStringLiteral("CPrefijo"));
    CPrefijo->setProviderName(QStringLiteral("TPrefijo"));
    CPrefijo->setReadOnly(true);

    CBodega = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CBodega"), this);
    CBodega->setObjectName(QStringLiteral("CBodega"));
    CBodega->setProviderName(QStringLiteral("TBodega"));
    CBodega->setReadOnly(true);
}

void Tfentrada::cree_controles()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(3);

    // Header panel.
    auto *cab = new QGridLayout;
    cab->setHorizontalSpacing(4);
    cab->setVerticalSpacing(2);
    CbPrefijo = new QComboBox(this);
    CbPrefijo->setObjectName(QStringLiteral("CbPrefijo"));
    CbPrefijo->setMinimumWidth(70);
    EdNumero = new QLineEdit(this);
    EdNumero->setObjectName(QStringLiteral("EdNumero"));
    EdNumero->setMaxLength(6);
    EdNumero->setMaximumWidth(80);
    EdFecha = new QDateEdit(this);
    EdFecha->setObjectName(QStringLiteral("EdFecha"));
    EdFecha->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    EdFecha->setCalendarPopup(true);
    EdConcepto = new QLineEdit(this);
    EdConcepto->setObjectName(QStringLiteral("EdConcepto"));
    EdConcepto->setMaxLength(60);
    EdReferencia = new QLineEdit(this);
    EdReferencia->setObjectName(QStringLiteral("EdReferencia"));
    EdReferencia->setMaxLength(30);
    CbBodega = new QComboBox(this);
    CbBodega->setObjectName(QStringLiteral("CbBodega"));
    CbBodega->setMinimumWidth(160);
    CkImptos = new QCheckBox(QStringLiteral("Imptos incluídos"), this);
    CkImptos->setObjectName(QStringLiteral("CkImptos"));
    EdTercero = new QLineEdit(this);
    EdTercero->setObjectName(QStringLiteral("EdTercero"));
    EdTercero->setMaxLength(60);
    EdOrden = new QLineEdit(this);
    EdOrden->setObjectName(QStringLiteral("EdOrden"));
    // Inventory orders are not part of the program yet: the order is shown, not typed.
    EdOrden->setReadOnly(true);
    EdOrden->setFocusPolicy(Qt::NoFocus);
    BtBodegas = imagen(QStringLiteral("BtBodegas"), QStringLiteral("Bodegas"), this);
    BtBuscar = imagen(QStringLiteral("BtBuscar"), QStringLiteral("F4: Consultar"), this);
    BtTerceros = imagen(QStringLiteral("BtTerceros"), QStringLiteral("F6: Crear tercero"), this);
    BtOrden = imagen(QStringLiteral("BtOrden"), QStringLiteral("Orden"), this);
    BtOrden->setEnabled(false);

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
        l->addWidget(etiqueta(QStringLiteral("Número: "), this));
        l->addWidget(EdNumero);
        l->addWidget(BtBuscar);
        l->addWidget(etiqueta(QStringLiteral("Fecha:"), this));
        l->addWidget(EdFecha);
        l->addStretch(1);
    }
    cab->addWidget(etiqueta(QStringLiteral("Prefijo: "), this), 0, 0);
    cab->addWidget(numero, 0, 1);
    cab->addWidget(etiqueta(QStringLiteral("Bodega:"), this), 0, 2);
    cab->addWidget(con_boton(CbBodega, BtBodegas), 0, 3);
    cab->addWidget(CkImptos, 0, 4);
    cab->addWidget(etiqueta(QStringLiteral("Concepto:"), this), 1, 0);
    cab->addWidget(EdConcepto, 1, 1);
    cab->addWidget(etiqueta(QStringLiteral("Tercero:"), this), 1, 2);
    cab->addWidget(con_boton(EdTercero, BtTerceros), 1, 3, 1, 2);
    cab->addWidget(etiqueta(QStringLiteral("Referencia:"), this), 2, 0);
    cab->addWidget(EdReferencia, 2, 1);
    cab->addWidget(etiqueta(QStringLiteral("Orden:"), this), 2, 2);
    cab->addWidget(con_boton(EdOrden, BtOrden), 2, 3, 1, 2);
    cab->setColumnStretch(1, 3);
    cab->setColumnStretch(3, 2);
    raiz->addLayout(cab);

    // Lines.
    DgDetalle = new ui::DataGrid(this);
    DgDetalle->setObjectName(QStringLiteral("DgDetalle"));
    DgDetalle->setExportName(QStringLiteral("Entradas"));
    DgDetalle->setPrintTitle(QStringLiteral("Entradas de mercancía"));
    DgDetalle->setMinimumHeight(120);
    raiz->addWidget(DgDetalle, 1);
    auto *filaNav = new QHBoxLayout;
    NvDetalle = new ui::DataNavigator(CEntradaDet,
                                      ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete |
                                          ui::DataNavigator::Cancel,
                                      this);
    NvDetalle->setObjectName(QStringLiteral("NvDetalle"));
    filaNav->addWidget(NvDetalle);
    LbPie = new QLabel(this);
    LbPie->setObjectName(QStringLiteral("LbPie"));
    LbPie->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filaNav->addWidget(LbPie, 1);
    raiz->addLayout(filaNav);

    // Negative stock range panel, hidden until "F8:Trae Negativos".
    PnNegativos = new QWidget(this);
    PnNegativos->setObjectName(QStringLiteral("PnNegativos"));
    {
        auto *l = new QHBoxLayout(PnNegativos);
        l->setContentsMargins(0, 0, 0, 0);
        CbFamiliaDesde = new QComboBox(PnNegativos);
        CbFamiliaHasta = new QComboBox(PnNegativos);
        CbGrupoDesde = new QComboBox(PnNegativos);
        CbGrupoHasta = new QComboBox(PnNegativos);
        for (QComboBox *c : {CbFamiliaDesde, CbFamiliaHasta, CbGrupoDesde, CbGrupoHasta}) {
            c->setEditable(true);
            c->setMinimumWidth(110);
        }
        CbFamiliaDesde->setObjectName(QStringLiteral("CbFamiliaDesde"));
        CbFamiliaHasta->setObjectName(QStringLiteral("CbFamiliaHasta"));
        CbGrupoDesde->setObjectName(QStringLiteral("CbGrupoDesde"));
        CbGrupoHasta->setObjectName(QStringLiteral("CbGrupoHasta"));
        l->addWidget(new QLabel(QStringLiteral("Rango de familias"), PnNegativos));
        l->addWidget(CbFamiliaDesde);
        l->addWidget(CbFamiliaHasta);
        l->addWidget(new QLabel(QStringLiteral("Rango de grupos"), PnNegativos));
        l->addWidget(CbGrupoDesde);
        l->addWidget(CbGrupoHasta);
        BtTraeExistencias = new QPushButton(QStringLiteral("Trae existencias"), PnNegativos);
        BtTraeExistencias->setObjectName(QStringLiteral("BtTraeExistencias"));
        BtCancelaNegativos = new QPushButton(QStringLiteral("Cancelar"), PnNegativos);
        BtCancelaNegativos->setObjectName(QStringLiteral("BtCancelaNegativos"));
        l->addWidget(BtTraeExistencias);
        l->addWidget(BtCancelaNegativos);
        l->addStretch(1);
    }
    PnNegativos->hide();
    raiz->addWidget(PnNegativos);

    // Bottom panel: observations, the current line's description and warehouse, the buttons.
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
    pie->addWidget(etiqueta(QStringLiteral("Obs:"), this), 0, 0);
    pie->addWidget(MmObs, 0, 1, 2, 1);
    pie->addWidget(EdDescripcion, 0, 2, 1, 2);
    pie->addWidget(LbBodegaLinea, 1, 2);
    pie->addWidget(LbReplicando, 1, 3);
    pie->setColumnStretch(1, 1);
    pie->setColumnStretch(2, 1);
    raiz->addLayout(pie);

    auto *botones = new QHBoxLayout;
    BtGrabar = new QPushButton(QStringLiteral("F2: Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar = new QPushButton(QStringLiteral("ESC: Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtTraerSalida = new QPushButton(QStringLiteral("F7:Traer Salida"), this);
    BtTraerSalida->setObjectName(QStringLiteral("BtTraerSalida"));
    // Stock exits are not part of the program yet.
    BtTraerSalida->setEnabled(false);
    BtNegativos = new QPushButton(QStringLiteral("F8:Trae Negativos"), this);
    BtNegativos->setObjectName(QStringLiteral("BtNegativos"));
    for (QPushButton *b : {BtGrabar, BtCancelar, BtTraerSalida, BtNegativos}) {
        b->setFocusPolicy(Qt::NoFocus);
        botones->addWidget(b);
    }
    botones->addStretch(1);
    raiz->addLayout(botones);

    // The grid shows the lines; its columns and checks.
    DgDetalle->setModel(CEntradaDet);

    // Signals.
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    connect(BtNegativos, &QPushButton::clicked, this, [this] {
        PnNegativos->show();
        CbFamiliaDesde->setFocus();
    });
    connect(BtCancelaNegativos, &QPushButton::clicked, PnNegativos, &QWidget::hide);
    connect(BtTraeExistencias, &QPushButton::clicked, this, [this] { traiga_negativos(); });
    connect(BtBuscar, &QToolButton::clicked, this, [this] { abra(QStringLiteral("Tfbuscentrada")); });
    connect(BtBodegas, &QToolButton::clicked, this, [this] { abra(QStringLiteral("TFBodega")); });
    RegistroPantallas::instancia().enlace(BtBuscar, QStringLiteral("Tfbuscentrada"));
    RegistroPantallas::instancia().enlace(BtBodegas, QStringLiteral("TFBodega"));
    caja_tercero_ = new CajaTercero(EdTercero, BtTerceros, [this](const TerceroElegido &t) {
        EdTercero->setText(t.nombre);
        CEntrada->setValue(QStringLiteral("TERC_NIT"), t.nit);
        CEntrada->post();
    }, this);
    connect(CbPrefijo, &QComboBox::activated, this, [this] { cambie_prefijo(); });
    connect(EdNumero, &QLineEdit::editingFinished, this, [this] { valide_numero_digitado(); });
    connect(EdFecha, &QDateEdit::editingFinished, this, [this] { valide_fecha_digitada(); });
    connect(CbBodega, &QComboBox::activated, this, [this] { cambie_bodega(); });
    connect(CkImptos, &QCheckBox::toggled, this, [this] {
        if (!cargando_)
            cambie_impuestos();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) {
        if (!ahora || ahora->window() != window())
            return;
        if (DgDetalle->isAncestorOf(ahora) || ahora == DgDetalle)
            foco_rejilla_ = true;
        else if (isAncestorOf(ahora))
            foco_rejilla_ = false;
    });
}

void Tfentrada::lea_configuracion()
{
    auto conf = [](const char *categoria, const char *propiedad) {
        return fdm->configuracion(kInventario, QString::fromUtf8(categoria), QString::fromUtf8(propiedad));
    };
    columna_consumo_ = conf("DOCUMENTOS", "MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS") == QLatin1String("SI");
    politica_costo_ = conf("ENTRADAS", "COSTO A SUGERIR EN ENTRADAS");
    negativas_ = conf("DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS") == QLatin1String("SI");
    inhabilitar_imptos_ =
        conf("DOCUMENTOS", "INHABILITAR CASILLA DE IMPUESTOS INCLUIDOS EN LOS DOCUMENTOS") == QLatin1String("SI");
    filtrar_familia_ = conf("EXISTENCIAS", "FILTRAR BODEGAS POR FAMILIA Y GRUPO DE INVENTARIO") == QLatin1String("SI");
    replicar_movimientos_ = entradas::replicacion_movimientos();
    costo_cero_ = conf("ENTRADAS", "ACCION A TOMAR SI EL COSTO ES CERO");
    verificar_orden_ = conf("ENTRADAS", "VERIFICAR CODIGOS DE LA ORDEN") == QLatin1String("SI");
    inhabilitar_fecha_ = conf("DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS") == QLatin1String("SI");
    bodega_por_item_ = conf("DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM") == QLatin1String("SI");
    acceso_costos_ = fdm->valide_acceso(kInventario, 13);
    consumo_en_base_ = fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("ARTICULOS"),
                                          QStringLiteral("IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA")) ==
                       QLatin1String("SI");
}

// The running user's draft: taken up again (Retry), deleted (Abort), or a new header.
void Tfentrada::abra_borrador()
{
    QVariant borrador;
    try {
        borrador = fdm->Velquor.selectValue(
            QStringLiteral("select first 1 ENTR_ID from ENTRADAS where ENTR_ID <= 0 and ENTR_USUARIO = ? "
                           "order by ENTR_ID desc"),
            {fdm->usuario_actual});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    CEntrada->setParam(QStringLiteral("ID"), borrador.isNull() ? 0 : borrador.toInt());
    CEntrada->setParam(QStringLiteral("USUARIO"), fdm->usuario_actual);
    if (!CEntrada->open())
        return;
    for (const char *c : {"ENTR_ID", "TIDO_COD", "PREF_PRE", "BODE_COD", "ENTR_NUMERO", "ENTR_FECHA", "ENTR_ANULADO"})
        CEntrada->setRequired(QString::fromLatin1(c), false);
    if (CEntrada->isEmpty()) {
        nuevo_encabezado();
        return;
    }
    // Yes deletes the user's draft ("Eliminarla"), No takes it up again ("Recuperarla"); closing the
    // question leaves it shown as it is.
    const ui::Answer r = ui::dialogs().question(
        QStringLiteral("Se encontró una entrada previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?"),
        {}, ui::Answer::Yes | ui::Answer::No | ui::Answer::Cancel, ui::Answer::No);
    if (r == ui::Answer::Yes) {
        try {
            db::Transaction tr(fdm->Velquor);
            db::Statement lineas(tr, QStringLiteral("delete from ENTRADAS_DETALLE where ENTR_ID in "
                                                    "(select ENTR_ID from ENTRADAS where ENTR_ID <= 0 and ENTR_USUARIO = ?)"));
            lineas.bindAll({fdm->usuario_actual});
            lineas.execute();
            db::Statement cab(tr, QStringLiteral("delete from ENTRADAS where ENTR_ID <= 0 and ENTR_USUARIO = ?"));
            cab.bindAll({fdm->usuario_actual});
            cab.execute();
            tr.commit();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        CEntrada->close();
        CEntrada->setParam(QStringLiteral("ID"), 0);
        CEntrada->open();
        nuevo_encabezado();
        return;
    }
    // Taken up again: the draft becomes a new entry with its values and lines, and the draft itself is
    // deleted by the same write that stores the entry (or stays, when the entry is never saved). So
    // whatever the user changes in it, lines deleted included, is written in one step.
    const QVariantList cabecera = CEntrada->rowValues(0);
    QList<QVariantList> lineas;
    for (int i = 0; i < CEntradaDet->recordCount(); ++i)
        lineas << CEntradaDet->rowValues(i);
    const int borrador_id = cabecera.value(CEntrada->fieldIndex(QStringLiteral("ENTR_ID"))).toInt();
    if (!CEntrada->remove())
        return;
    // The new header's id stands apart from the draft's until the save gives it a real one, so that the
    // draft's deleted lines keep the draft's id.
    nuevo_encabezado(borrador_id - 1);
    for (const char *c : {"BODE_COD", "ENTR_FECHA", "ENTR_CONC", "ENTR_REFER", "ENTR_IMPTOS", "ENTR_NOMTERC", "TERC_NIT",
                          "ENTR_OBS", "ENTR_ORDEN", "ENTR_ORDENID", "ENTR_CONSOLIDA"}) {
        const int f = CEntrada->fieldIndex(QString::fromLatin1(c));
        if (f >= 0)
            CEntrada->setValue(f, cabecera.value(f));
    }
    CEntrada->post();
    const auto antes = std::move(CEntradaDet->beforePost);
    CEntradaDet->beforePost = nullptr;
    const int id = CEntradaDet->fieldIndex(QStringLiteral("ENTR_ID"));
    const int item = CEntradaDet->fieldIndex(QStringLiteral("ENDE_ITEM"));
    for (const QVariantList &linea : std::as_const(lineas)) {
        if (!CEntradaDet->append())
            break;
        for (int f = 0; f < CEntradaDet->fieldCount(); ++f)
            if (f != id)
                CEntradaDet->setValue(f, linea.value(f));
        contador_lineas_ = qMax(contador_lineas_, linea.value(item).toInt());
        CEntradaDet->post();
    }
    CEntradaDet->beforePost = antes;
    CEntradaDet->first();
    orden_origen_ = QStringLiteral("0");
}

void Tfentrada::abra_prefijos()
{
    const bool por_usuario = fdm->configuracion(kInventario, QStringLiteral("DOCUMENTOS"),
                                                QStringLiteral("FILTRAR PREFIJOS POR USUARIO")) == QLatin1String("SI");
    QString sql = QStringLiteral("SELECT P.TIDO_COD, P.PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, "
                                 "PREF_CENTRO, PREF_ACTIVO, PREF_USUARIO, TICO_COD, SUCU_ID, PREF_SUBC FROM PREFIJOS P");
    CPrefijo->clearParams();
    if (por_usuario) {
        sql += QStringLiteral(", PREFIJOS_USUARIO U WHERE P.TIDO_COD = U.TIDO_COD AND P.PREF_PRE = U.PREF_PRE "
                              "AND U.USER_COD = :USUARIO AND ");
        QString usuario = fprincipal ? fprincipal->usuario_conexion : fdm->usuario_actual;
        if (usuario.isEmpty())
            usuario = fdm->usuario_actual;
        CPrefijo->setParam(QStringLiteral("USUARIO"), usuario);
    } else {
        sql += QStringLiteral(" WHERE ");
    }
    sql += QStringLiteral(" P.TIDO_COD = 11 AND PREF_ACTIVO = 'S'");
    // The user's branch sees its prefixes and those of every branch.
    if (fdm->agencia_usuario != 0) {
        sql += QStringLiteral(" AND (coalesce(P.SUCU_ID, 0) = :SUCURSAL OR coalesce(P.SUCU_ID, 0) = 0)");
        CPrefijo->setParam(QStringLiteral("SUCURSAL"), fdm->agencia_usuario);
    }
    sql += QStringLiteral(" ORDER BY P.PREF_PRE");
    CPrefijo->close();
    CPrefijo->setCommandText(sql);
    CPrefijo->open();
    CbPrefijo->clear();
    for (int i = 0; i < CPrefijo->recordCount(); ++i)
        CbPrefijo->addItem(CPrefijo->rowValues(i).value(CPrefijo->fieldIndex(QStringLiteral("PREF_PRE"))).toString().trimmed());
    if (CbPrefijo->count() == 0) {
        ui::dialogs().information(QStringLiteral("Debe crear antes un prefijo válido para el documento."));
        cerrando_ = true;
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        return;
    }
    CbPrefijo->setCurrentIndex(0);
    CbPrefijo->setEnabled(CbPrefijo->count() >= 2);
}

void Tfentrada::abra_bodegas()
{
    const bool por_usuario = fdm->configuracion(kInventario, QStringLiteral("EXISTENCIAS"),
                                                QStringLiteral("FILTRAR BODEGAS POR USUARIO")) == QLatin1String("SI");
    QString sql = QStringLiteral("SELECT BODE_COD, BODE_NOM, BODE_PROY, BODE_CENTRO, SUCU_ID FROM BODEGA "
                                 "WHERE BODE_ACTIVA = 'S'");
    CBodega->clearParams();
    if (fdm->agencia_usuario != 0) {
        sql += QStringLiteral(" AND (coalesce(SUCU_ID, 0) = :SUCURSAL OR coalesce(SUCU_ID, 0) = 0)");
        CBodega->setParam(QStringLiteral("SUCURSAL"), fdm->agencia_usuario);
    }
    if (por_usuario) {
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
    QList<ui::DataGrid::ListItem> lista;
    for (int i = 0; i < CBodega->recordCount(); ++i) {
        const QVariantList fila = CBodega->rowValues(i);
        const QString cod = fila.value(0).toString().trimmed();
        CbBodega->addItem(fila.value(1).toString(), cod);
        lista.append({cod, fila.value(1).toString()});
    }
    const int i = CbBodega->findData(actual);
    if (i >= 0)
        CbBodega->setCurrentIndex(i);
}

// === header ======================================================================================

void Tfentrada::nuevo_encabezado(int id_provisional)
{
    encabezado_grabado_ = false;
    foco_rejilla_ = false;
    contador_lineas_ = 0;
    orden_origen_ = QStringLiteral("0");
    guardada_ = false;
    if (!CEntrada->append())
        return;
    CEntrada->setValue(QStringLiteral("TIDO_COD"), kTipoEntrada);
    CEntrada->setValue(QStringLiteral("ENTR_ID"), id_provisional);
    CEntrada->setValue(QStringLiteral("ENTR_ANULADO"), QStringLiteral("N"));
    CEntrada->setValue(QStringLiteral("ENTR_TRANSMIT"), QStringLiteral("N"));
    CEntrada->setValue(QStringLiteral("ENTR_FECHA"), db::Clock::today());
    CEntrada->setValue(QStringLiteral("NUMOK"), QStringLiteral("N"));
    CEntrada->setValue(QStringLiteral("ENTR_USUARIO"), fdm->usuario_actual);
    CEntrada->setValue(QStringLiteral("ENTR_IMPTOS"), QStringLiteral("N"));
    // The header is held posted in memory so that its lines can be typed; the save writes it.
    CEntrada->post();
    fecha_validada_ = QDate();
}

// The header widgets from the record set.
void Tfentrada::muestre_encabezado()
{
    cargando_ = true;
    EdNumero->setText(CEntrada->text(QStringLiteral("ENTR_NUMERO")).trimmed());
    numero_validado_ = EdNumero->text();
    EdFecha->setDate(CEntrada->value(QStringLiteral("ENTR_FECHA")).toDate());
    EdConcepto->setText(CEntrada->text(QStringLiteral("ENTR_CONC")));
    EdReferencia->setText(CEntrada->text(QStringLiteral("ENTR_REFER")));
    const int b = CbBodega->findData(CEntrada->text(QStringLiteral("BODE_COD")).trimmed());
    if (b >= 0)
        CbBodega->setCurrentIndex(b);
    CkImptos->setChecked(CEntrada->text(QStringLiteral("ENTR_IMPTOS")) == QLatin1String("S"));
    EdTercero->setText(CEntrada->text(QStringLiteral("ENTR_NOMTERC")));
    EdOrden->setText(CEntrada->text(QStringLiteral("ENTR_ORDEN")));
    MmObs->setPlainText(CEntrada->text(QStringLiteral("ENTR_OBS")));
    cargando_ = false;
    // The date checks of a new header run once it is shown with its prefix.
    fecha_validada_ = QDate();
}

// The record set from the header widgets, before the save.
void Tfentrada::escriba_encabezado()
{
    auto ponga_texto = [this](const char *campo, const QString &v) {
        CEntrada->setValue(QString::fromLatin1(campo), v.isEmpty() ? QVariant() : QVariant(v));
    };
    ponga_texto("PREF_PRE", CbPrefijo->currentText());
    ponga_texto("ENTR_NUMERO", EdNumero->text());
    CEntrada->setValue(QStringLiteral("ENTR_FECHA"), EdFecha->date());
    ponga_texto("ENTR_CONC", EdConcepto->text());
    ponga_texto("ENTR_REFER", EdReferencia->text());
    ponga_texto("BODE_COD", CbBodega->currentData().toString());
    CEntrada->setValue(QStringLiteral("ENTR_IMPTOS"), CkImptos->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    ponga_texto("ENTR_NOMTERC", EdTercero->text());
    ponga_texto("ENTR_OBS", MmObs->toPlainText());
    ponga_texto("ENTR_ORDEN", EdOrden->text());
    CEntrada->setValue(QStringLiteral("ENTR_USUARIO"), fdm->usuario_actual);
    if (CEntrada->isNull(QStringLiteral("TIDO_COD")))
        CEntrada->setValue(QStringLiteral("TIDO_COD"), kTipoEntrada);
}

QString Tfentrada::prefijo() const { return CbPrefijo->currentText(); }
QString Tfentrada::numero() const { return EdNumero->text(); }

// The prefix chosen: its proposed number (checked), its taxes default, the number's state and the
// interface warning.
void Tfentrada::cambie_prefijo()
{
    const QString pref = CbPrefijo->currentText();
    if (pref.isEmpty() || !CPrefijo->locate({QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE")}, {kTipoEntrada, pref}))
        return;
    const QString actual = CPrefijo->text(QStringLiteral("PREF_ACTUAL")).trimmed();
    const QString ivainc = CPrefijo->text(QStringLiteral("PREF_IVAINC")).trimmed();
    const bool automatico = CPrefijo->text(QStringLiteral("PREF_AUTO")).trimmed() == QLatin1String("S");
    EdNumero->setText(actual);
    valide_numero_digitado();
    {
        const bool antes = CkImptos->isChecked();
        CkImptos->blockSignals(true);
        CkImptos->setChecked(ivainc == QLatin1String("S"));
        CkImptos->blockSignals(false);
        if (antes != CkImptos->isChecked())
            cambie_impuestos();
    }
    EdNumero->setReadOnly(automatico);
    fdmInv->abre_interfaz(kTipoEntrada, pref, false);
    // The date is checked against the branch of this prefix.
    fecha_validada_ = QDate();
    valide_fecha_digitada();
}

void Tfentrada::valide_numero_digitado()
{
    static bool validando = false;
    if (validando || cargando_)
        return;
    QString num = EdNumero->text().trimmed();
    if (num.isEmpty() || num == numero_validado_)
        return;
    validando = true;
    // Five characters or fewer: padded to six, then checked.
    if (num.size() <= 5)
        num = Tfdm::complete_numero(num);
    const QString pref = CbPrefijo->currentText();
    QString siguiente;
    if (CPrefijo->locate({QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE")}, {kTipoEntrada, pref}))
        siguiente = CPrefijo->text(QStringLiteral("PREF_ACTUAL")).trimmed();
    QString campo = num;
    const bool ok = fdm->valide_numero(kTipoEntrada, pref, siguiente, campo);
    if (!ok) {
        EdNumero->clear();
        numero_validado_.clear();
    } else if (!fdmInv->id_entrada.isEmpty()) {
        // The number is another entry's and the user asked to see it.
        abra(QStringLiteral("Tfedtentrada"));
        fdmInv->id_entrada.clear();
        campo = siguiente;
        fdm->valide_numero(kTipoEntrada, pref, siguiente, campo);
        fdmInv->id_entrada.clear();
        EdNumero->setText(campo);
        numero_validado_ = campo;
    } else {
        EdNumero->setText(campo);
        numero_validado_ = campo;
    }
    validando = false;
}

void Tfentrada::valide_fecha_digitada()
{
    static bool validando = false;
    if (validando || cargando_ || cerrando_)
        return;
    QDate fecha = EdFecha->date();
    if (fecha == fecha_validada_)
        return;
    validando = true;
    fdm->valide_fecha(fecha);
    const bool pasa = fdmInv->valide_fecha_inv(fecha, kTipoEntrada, CbPrefijo->currentText());
    if (fecha != EdFecha->date())
        EdFecha->setDate(fecha);
    fecha_validada_ = fecha;
    validando = false;
    if (!pasa) {
        auto *clave = ui::DialogBase::create<Tfclaveblq>(this);
        const int r = clave->exec();
        delete clave;
        if (r != Tfclaveblq::Autorizado) {
            cerrando_ = true;
            QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        }
    }
}

// The header warehouse changed: every line goes to the new one.
void Tfentrada::cambie_bodega()
{
    if (CbBodega->currentIndex() == bodega_anterior_)
        return;
    bodega_anterior_ = CbBodega->currentIndex();
    if (CEntradaDet->isEmpty())
        return;
    ui::dialogs().information(
        QStringLiteral("Hay artículos registrados en la bodega anterior, se actualizará el detalle a la nueva bodega"));
    const QString bodega = CbBodega->currentData().toString();
    const int actual = CEntradaDet->currentRow();
    if (!CEntradaDet->post())
        return;
    for (int i = 0; i < CEntradaDet->recordCount(); ++i) {
        CEntradaDet->setCurrentRow(i);
        CEntradaDet->setValue(QStringLiteral("BODE_COD"), bodega);
        CEntradaDet->post();
    }
    CEntradaDet->setCurrentRow(actual);
}

// Opens a screen of the program by name as a child window; a screen that is not part of the
// program does nothing.
void Tfentrada::abra(const QString &clase)
{
    if (RegistroPantallas::instancia().existe(clase))
        abra_pantalla(clase);
}

// === activation, keys, closing ===================================================================

void Tfentrada::active()
{
    if (cerrando_)
        return;
    // The lists may have changed meanwhile.
    if (CBodega->isActive())
        abra_bodegas();
    // The item chosen in the item search, when the lines had the focus.
    if (foco_rejilla_ && !fdm->articulo_buscado.isEmpty()) {
        const QString codigo = fdm->articulo_buscado;
        fdm->articulo_buscado.clear();
        if (CEntradaDet->state() != db::ClientDataSet::Insert && CEntradaDet->state() != db::ClientDataSet::Edit) {
            if (!CEntradaDet->isEmpty() && !texto(QStringLiteral("ARTI_COD")).isEmpty())
                CEntradaDet->edit();
            else
                inserte_linea();
        }
        codigo_digitado(codigo);
        DgDetalle->setFocus();
        DgDetalle->viewport()->update();
    }
    // The third party chosen in the picker.
    caja_tercero_->tome();
}

bool Tfentrada::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        grabe();
        return true;
    case Qt::Key_F4:
        abra(QStringLiteral("Tfbuscentrada"));
        return true;
    case Qt::Key_F6:
        caja_tercero_->abra();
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

bool Tfentrada::shortcutKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::ShiftModifier) {
        datos_adicionales();
        return true;
    }
    // Nothing else with Shift, Ctrl or Alt.
    return event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12;
}

void Tfentrada::leave()
{
    // Esc while a line is typed drops that line, not the document.
    if (CEntradaDet->state() == db::ClientDataSet::Insert || CEntradaDet->state() == db::ClientDataSet::Edit) {
        CEntradaDet->cancel();
        actualice_pie();
        return;
    }
    if (!PnNegativos->isHidden()) {
        PnNegativos->hide();
        return;
    }
    if (!CEntradaDet->isEmpty() && !guardada_ &&
        ui::dialogs().question(QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?"), {},
                               ui::Answer::Yes | ui::Answer::No) != ui::Answer::Yes)
        return;
    CEntrada->cancelUpdates();
    cerrando_ = true;
    ui::ScreenBase::leave();
}

void Tfentrada::showEvent(QShowEvent *event)
{
    ui::ScreenBase::showEvent(event);
    if (colocada_)
        return;
    colocada_ = true;
    // Size and place from the main window: n open child windows move it down and right.
    QMdiSubWindow *sub = subWindow();
    if (!sub || !sub->mdiArea())
        return;
    QMdiArea *area = sub->mdiArea();
    const int n = qMax(0, int(area->subWindowList().size()) - 1);
    const QSize cliente = area->viewport()->size();
    // The main window's panels are outside its MDI area already: the area's size less the cascade.
    const int alto = qMax(360, cliente.height() - 8 * n);
    const int ancho = qMax(640, cliente.width() - 6 * n);
    sub->setGeometry(6 * n, 8 * n, ancho, alto);
}

void Tfentrada::closeEvent(QCloseEvent *event)
{
    CEntrada->close();
    CBodega->close();
    CPrefijo->close();
    ui::ScreenBase::closeEvent(event);
}
