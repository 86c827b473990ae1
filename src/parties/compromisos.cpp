#include "parties/compromisos.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "parties/fichaproveedor.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/clock.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "shell/previsualizacion.h"
#include "shell/reportes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using terceros_comun::boton;

Tfbusccomproprv::Vista &vista_compromisos()
{
    static Tfbusccomproprv::Vista vista;
    return vista;
}

QDateEdit *caja_fecha(QWidget *padre, const char *nombre)
{
    auto *d = new ui::DateBox(padre);
    d->setObjectName(QString::fromLatin1(nombre));
    d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    d->setCalendarPopup(true);
    return d;
}

}  // namespace

// === Tfbusccomproprv =============================================================================

void Tfbusccomproprv::setVistaPrevia(Vista vista) { vista_compromisos() = std::move(vista); }

Tfbusccomproprv::Tfbusccomproprv(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfbusccomproprv"));
    setWindowTitle(QStringLiteral("Busqueda de compromisos proveedor"));
    setFixedSize(678, 406);
    if (fdmter) {
        nit_ = tome(fdmter->nit_seleccionado);
    }
    CCompromisos = terceros_comun::conjunto_lectura(this, "CCompromisos", QStringLiteral("QCompromisos"));
    CCompromisos->setCommandText(QStringLiteral("SELECT * FROM BUSQUEDA_COMPROMISOS_PRV(:NIT, :CUMPLIDOS)"));
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        int largo;
    } columnas[] = {{"ID", "ID", db::FieldType::Integer, 0},          {"FECHA", "Fecha", db::FieldType::Date, 0},
                    {"ASUNTO", "Asunto", db::FieldType::Text, 255},   {"ENCARGADO", "Encargado", db::FieldType::Text, 60},
                    {"CUMPLIDO", "OK", db::FieldType::Text, 1},       {"RECORDAR", "Recordar", db::FieldType::Date, 0}};
    for (const auto &c : columnas)
        CCompromisos->addField(QString::fromLatin1(c.campo), c.tipo, c.largo).displayName = QString::fromUtf8(c.titulo);
    CCompromisos->setFieldVisible(QStringLiteral("ID"), false);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *arriba = new QHBoxLayout;
    CbCumplidos = terceros_comun::casilla(QStringLiteral("Incluir compromisos cumplidos"), this, "CbCumplidos");
    CbFiltros = terceros_comun::casilla(QStringLiteral("Habilitar filtros"), this, "CbFiltros");
    arriba->addWidget(CbCumplidos);
    arriba->addWidget(CbFiltros);
    arriba->addStretch();
    capa->addLayout(arriba);
    DgCompromisos = new ui::DataGrid(this);
    DgCompromisos->setObjectName(QStringLiteral("DgCompromisos"));
    DgCompromisos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgCompromisos->setSelectionBehavior(QAbstractItemView::SelectRows);
    DgCompromisos->setEnterMovesToNextCell(false);
    DgCompromisos->setExportName(QStringLiteral("Compromprv"));
    OrdenCompromisos = new OrdenRejilla(this);
    OrdenCompromisos->setSourceModel(CCompromisos);
    DgCompromisos->setModel(OrdenCompromisos);
    DgCompromisos->setStretchColumn(QStringLiteral("ASUNTO"));
    DgCompromisos->setCheckColumn(QStringLiteral("CUMPLIDO"));
    FiltrosCompromisos = new FilaFiltros(DgCompromisos, OrdenCompromisos, this);
    FiltrosCompromisos->setObjectName(QStringLiteral("FiltrosCompromisos"));
    capa->addWidget(FiltrosCompromisos);
    capa->addWidget(DgCompromisos, 1);
    auto *botones = new QHBoxLayout;
    BtNuevo = boton(QStringLiteral("F5:&Nuevo"), this, "BtNuevo");
    BtConsultar = boton(QStringLiteral("F4:&Consultar"), this, "BtConsultar");
    BtEliminar = boton(QStringLiteral("F3:&Eliminar"), this, "BtEliminar");
    BtCumplido = boton(QStringLiteral("F7:C&umplido"), this, "BtCumplido");
    BtReporte = boton(QStringLiteral("F9:&Reporte"), this, "BtReporte");
    BtSalir = boton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    for (QPushButton *b : {BtNuevo, BtConsultar, BtEliminar, BtCumplido, BtReporte, BtSalir})
        botones->addWidget(b);
    capa->addLayout(botones);

    PnRangos = new QGroupBox(QStringLiteral("Rangos del reporte"), this);
    PnRangos->setObjectName(QStringLiteral("PnRangos"));
    PnRangos->setAutoFillBackground(true);
    auto *formulario = new QFormLayout(PnRangos);
    EdNitInicial = new QLineEdit(PnRangos);
    EdNitInicial->setObjectName(QStringLiteral("EdNitInicial"));
    EdNitFinal = new QLineEdit(PnRangos);
    EdNitFinal->setObjectName(QStringLiteral("EdNitFinal"));
    for (QLineEdit *e : {EdNitInicial, EdNitFinal})
        e->setMaxLength(20);
    EdFechaInicial = caja_fecha(PnRangos, "EdFechaInicial");
    EdFechaFinal = caja_fecha(PnRangos, "EdFechaFinal");
    CbRangoCumplidos = new QCheckBox(QStringLiteral("Incluir compromisos cumplidos"), PnRangos);
    CbRangoCumplidos->setObjectName(QStringLiteral("CbRangoCumplidos"));
    formulario->addRow(QStringLiteral("NIT inicial:"), EdNitInicial);
    formulario->addRow(QStringLiteral("NIT final:"), EdNitFinal);
    formulario->addRow(QStringLiteral("Fecha inicial:"), EdFechaInicial);
    formulario->addRow(QStringLiteral("Fecha final:"), EdFechaFinal);
    formulario->addRow(CbRangoCumplidos);
    auto *botonesRangos = new QHBoxLayout;
    BtImprimir = boton(QStringLiteral("Imprimir"), PnRangos, "BtImprimir");
    BtCancelarRangos = boton(QStringLiteral("Cancelar"), PnRangos, "BtCancelarRangos");
    botonesRangos->addWidget(BtImprimir);
    botonesRangos->addWidget(BtCancelarRangos);
    formulario->addRow(botonesRangos);
    PnRangos->hide();

    RegistroPantallas::instancia().enlace(BtNuevo, QStringLiteral("Tfcompromisoprov"));
    RegistroPantallas::instancia().enlace(BtConsultar, QStringLiteral("Tfcompromisoprov"));
    connect(CbCumplidos, &QCheckBox::toggled, this, [this] { recargue(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosCompromisos->muestre(si); });
    connect(BtNuevo, &QPushButton::clicked, this, [this] { nuevo(); });
    connect(BtConsultar, &QPushButton::clicked, this, [this] { consulte(); });
    connect(BtEliminar, &QPushButton::clicked, this, [this] { elimine(); });
    connect(BtCumplido, &QPushButton::clicked, this, [this] { cumpla(); });
    connect(BtReporte, &QPushButton::clicked, this, [this] { muestre_rangos(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    connect(BtImprimir, &QPushButton::clicked, this, [this] { imprima(); });
    connect(BtCancelarRangos, &QPushButton::clicked, this, [this] { oculte_rangos(); });
    connect(DgCompromisos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { consulte(); });
    connect(DgCompromisos->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { actualice_botones(); });

    finishCreation();
    recargue();
    siga_activacion(this, [this] { activar(); });
}

Tfbusccomproprv::~Tfbusccomproprv() = default;

void Tfbusccomproprv::recargue()
{
    const int id = id_actual();
    CCompromisos->close();
    CCompromisos->setParam(QStringLiteral("NIT"), nit_);
    CCompromisos->setParam(QStringLiteral("CUMPLIDOS"), CbCumplidos->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    CCompromisos->open();
    if (FiltrosCompromisos->isVisible())
        FiltrosCompromisos->reconstruya();
    // Back on the same commitment when it is still listed, on the subject.
    int fila = 0;
    if (id > 0 && CCompromisos->locate(QStringLiteral("ID"), id))
        fila = CCompromisos->currentRow();
    const QModelIndex destino = OrdenCompromisos->mapFromSource(
        CCompromisos->index(qMax(0, fila), CCompromisos->columnOfField(QStringLiteral("ASUNTO"))));
    if (destino.isValid())
        DgCompromisos->setCurrentIndex(destino);
    actualice_botones();
}

void Tfbusccomproprv::activar()
{
    if (!isVisible())
        return;
    if (CCompromisos->isActive())
        recargue();
    DgCompromisos->setFocus();
}

QString Tfbusccomproprv::valor_actual(const char *campo) const
{
    const QModelIndex actual = DgCompromisos->currentIndex();
    const int fila = actual.isValid() ? OrdenCompromisos->mapToSource(actual).row() : -1;
    if (fila < 0 || fila >= CCompromisos->recordCount())
        return {};
    return CCompromisos->rowValues(fila).value(CCompromisos->fieldIndex(QString::fromLatin1(campo))).toString();
}

int Tfbusccomproprv::id_actual() const
{
    if (!CCompromisos->isActive())
        return 0;
    return valor_actual("ID").toInt();
}

void Tfbusccomproprv::actualice_botones()
{
    BtCumplido->setEnabled(id_actual() > 0 && valor_actual("CUMPLIDO") == QLatin1String("N"));
}

bool Tfbusccomproprv::puede_cambiar()
{
    if (FichaProveedor::tiene_acceso(13, 3))
        return true;
    ui::dialogs().information(kAccesoNoPermitido);
    return false;
}

void Tfbusccomproprv::nuevo()
{
    if (!puede_cambiar())
        return;
    if (fdmter) {
        fdmter->id_compromiso_proveedor = 0;
        fdmter->nit_seleccionado = nit_;
    }
    abra_pantalla_terceros(QStringLiteral("Tfcompromisoprov"));
}

void Tfbusccomproprv::consulte()
{
    const int id = id_actual();
    if (id <= 0)
        return;
    if (fdmter)
        fdmter->id_compromiso_proveedor = id;
    abra_pantalla_terceros(QStringLiteral("Tfcompromisoprov"));
}

bool Tfbusccomproprv::elimine()
{
    const int id = id_actual();
    if (id <= 0 || !puede_cambiar())
        return false;
    if (ui::dialogs().question(QStringLiteral("Esta seguro de eliminar el compromiso ") + valor_actual("ASUNTO") +
                               QStringLiteral("?")) != ui::Answer::Yes)
        return false;
    try {
        fdm->Velquor.execute(QStringLiteral("delete from compromisos_prov where copr_id = ?"), {id});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    recargue();
    return true;
}

bool Tfbusccomproprv::cumpla()
{
    const int id = id_actual();
    if (id <= 0 || !puede_cambiar())
        return false;
    if (ui::dialogs().question(QStringLiteral("Esta seguro de marcar como cumplido el compromiso ") +
                               valor_actual("ASUNTO") + QStringLiteral("?")) != ui::Answer::Yes)
        return false;
    try {
        fdm->Velquor.execute(QStringLiteral("update compromisos_prov set copr_cumplido = 'S' where copr_id = ?"), {id});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    recargue();
    return true;
}

void Tfbusccomproprv::muestre_rangos()
{
    const QDate hoy = db::Clock::today();
    EdNitInicial->setText(nit_);
    EdNitFinal->clear();
    EdFechaInicial->setDate(QDate(hoy.year(), hoy.month(), 1));
    EdFechaFinal->setDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    CbRangoCumplidos->setChecked(CbCumplidos->isChecked());
    PnRangos->setGeometry(rect().adjusted(150, 60, -150, -60));
    PnRangos->raise();
    PnRangos->show();
    EdFechaInicial->setFocus();
}

void Tfbusccomproprv::oculte_rangos()
{
    PnRangos->hide();
    DgCompromisos->setFocus();
}

bool Tfbusccomproprv::imprima()
{
    const QString inicial = EdNitInicial->text().trimmed();
    const QString final = EdNitFinal->text().trimmed().isEmpty() ? inicial : EdNitFinal->text().trimmed();
    const QDate desde = EdFechaInicial->date(), hasta = EdFechaFinal->date();
    QList<db::Row> filas;
    try {
        filas = fdm->Velquor.select(QStringLiteral("select * from rep_compromisos_prv(?, ?, ?, ?, ?)"),
                                    {inicial, final, desde, hasta,
                                     CbRangoCumplidos->isChecked() ? QStringLiteral("S") : QStringLiteral("N")});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    if (filas.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No hay datos para el reporte."));
        oculte_rangos();
        return false;
    }
    auto definicion = cargue_reporte(QStringLiteral("Cxpagar/Reportes"), QStringLiteral("compromisos"));
    if (!definicion)
        return false;
    auto r = std::make_shared<report::Report>(*definicion);
    const QString fecha = QStringLiteral("yyyy/MM/dd");
    r->setParameter(QStringLiteral("Compania"),
                    fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA")));
    r->setParameter(QStringLiteral("Titulo"), QStringLiteral("Compromisos de proveedores:") + inicial + QStringLiteral("...") +
                                                  final + QStringLiteral(" Fechas:") + desde.toString(fecha) +
                                                  QStringLiteral("...") + hasta.toString(fecha));
    r->setParameter(QStringLiteral("Usuario"), fdm->nombre_usuario);
    r->setRows(filas);
    print::ReportJob job;
    job.title = r->definition().title;
    job.destination = print::Destination::Preview;
    job.defaultDestination = print::Destination::Preview;
    auto paginas = std::make_shared<report::Layout>(r);
    paginas->advance(true);
    if (vista_compromisos())
        vista_compromisos()(job, paginas);
    else
        TFormMyPreview::muestre(job, paginas, this);
    PnRangos->hide();
    leave();
    return true;
}

bool Tfbusccomproprv::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F3:
        elimine();
        return true;
    case Qt::Key_F4:
        consulte();
        return true;
    case Qt::Key_F5:
        nuevo();
        return true;
    case Qt::Key_F7:
        cumpla();
        return true;
    default:
        return false;
    }
}

// === Tfcompromisoprov ============================================================================

Tfcompromisoprov::Tfcompromisoprov(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfcompromisoprov"));
    setWindowTitle(QStringLiteral("Nuevo Compromiso"));
    setFixedSize(540, 221);
    CCompromiso = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CCompromiso"), this);
    CCompromiso->setObjectName(QStringLiteral("CCompromiso"));
    CCompromiso->setProviderName(QStringLiteral("TCompromisoprv"));
    CCompromiso->setCommandText(QStringLiteral("SELECT * FROM COMPROMISOS_PROV WHERE COPR_ID = :ID"));
    CCompromiso->setUpdateTable(QStringLiteral("COMPROMISOS_PROV"));
    CCompromiso->setKeyFields({QStringLiteral("COPR_ID")});

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    auto *formulario = new QFormLayout;
    EdProveedor = new QLineEdit(this);
    EdProveedor->setObjectName(QStringLiteral("EdProveedor"));
    EdProveedor->setMaxLength(21);
    EdNombre = new QLineEdit(this);
    EdNombre->setObjectName(QStringLiteral("EdNombre"));
    EdNombre->setReadOnly(true);
    EdNombre->setFocusPolicy(Qt::NoFocus);
    BtProveedor = ui::pickerButton(QStringLiteral("..."), this, "BtProveedor");
    BtProveedor->setToolTip(QStringLiteral("Editar cliente"));
    BtProveedor->setFixedWidth(24);
    auto *proveedor = new QHBoxLayout;
    proveedor->addWidget(EdProveedor);
    proveedor->addWidget(BtProveedor);
    proveedor->addWidget(EdNombre, 1);
    formulario->addRow(QStringLiteral("Proveedor:"), proveedor);
    EdFecha = caja_fecha(this, "EdFecha");
    EdRecordar = caja_fecha(this, "EdRecordar");
    auto *fechas = new QHBoxLayout;
    fechas->addWidget(EdFecha);
    fechas->addWidget(new QLabel(QStringLiteral("Recordar:"), this));
    fechas->addWidget(EdRecordar);
    fechas->addStretch();
    formulario->addRow(QStringLiteral("Fecha:"), fechas);
    EdAsunto = new QPlainTextEdit(this);
    EdAsunto->setObjectName(QStringLiteral("EdAsunto"));
    EdAsunto->setTabChangesFocus(true);
    EdAsunto->setProperty("acceptsEnter", false);
    formulario->addRow(QStringLiteral("Asunto:"), EdAsunto);
    EdEncargado = new QLineEdit(this);
    EdEncargado->setObjectName(QStringLiteral("EdEncargado"));
    EdEncargado->setMaxLength(60);
    formulario->addRow(QStringLiteral("Encargado:"), EdEncargado);
    capa->addLayout(formulario, 1);
    auto *botones = new QHBoxLayout;
    BtGrabar = boton(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCancelar = boton(QStringLiteral("ESC:Cancelar"), this, "BtCancelar");
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);

    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    connect(BtProveedor, &QPushButton::clicked, this, [this] { busque_proveedor(QString()); });
    connect(EdProveedor, &QLineEdit::editingFinished, this, [this] { proveedor_cambiado(); });
    connect(EdFecha, &QDateEdit::editingFinished, this, [this] { fecha_cambiada(); });
    RegistroPantallas::instancia().enlace(BtProveedor, QStringLiteral("Tfbuscprove"));

    finishCreation();
    const int id = fdmter ? tome(fdmter->id_compromiso_proveedor) : 0;
    nuevo_ = id == 0;
    CCompromiso->setParam(QStringLiteral("ID"), id);
    CCompromiso->open();
    if (nuevo_) {
        const QDate hoy = db::Clock::today();
        EdFecha->setDate(hoy);
        EdRecordar->setDate(hoy.addDays(1));
        fecha_revisada_ = hoy;
    } else if (CCompromiso->isEmpty()) {
        encontrado_ = false;
    } else {
        // A commitment registered is only shown.
        EdProveedor->setText(CCompromiso->text(QStringLiteral("COPR_NIT")));
        EdFecha->setDate(CCompromiso->value(QStringLiteral("COPR_FECHA")).toDate());
        EdRecordar->setDate(CCompromiso->value(QStringLiteral("COPR_RECORDAR")).toDate());
        EdAsunto->setPlainText(CCompromiso->text(QStringLiteral("COPR_ASUNTO")));
        EdEncargado->setText(CCompromiso->text(QStringLiteral("COPR_ENCARGADO")));
        fecha_revisada_ = EdFecha->date();
        if (fdmter)
            EdNombre->setText(fdmter->nombre_proveedor(EdProveedor->text()));
        BtGrabar->setEnabled(false);
        for (QLineEdit *e : {EdProveedor, EdEncargado})
            e->setReadOnly(true);
        EdAsunto->setReadOnly(true);
        EdFecha->setReadOnly(true);
        EdRecordar->setReadOnly(true);
        BtProveedor->setEnabled(false);
    }
    siga_activacion(this, [this] { activar(); });
}

Tfcompromisoprov::~Tfcompromisoprov() = default;

void Tfcompromisoprov::activar()
{
    if (!isVisible())
        return;
    if (!encontrado_) {
        terceros_comun::avise_y_cierre(this, avisado_, QStringLiteral("No se encontró el compromiso seleccionado."));
        return;
    }
    // The supplier handed by the list or chosen in the supplier search.
    if (nuevo_ && fdmter && !fdmter->nit_seleccionado.isEmpty()) {
        EdProveedor->setText(tome(fdmter->nit_seleccionado));
        proveedor_cambiado();
    }
}

void Tfcompromisoprov::fecha_cambiada()
{
    const QDate fecha = EdFecha->date();
    if (fecha == fecha_revisada_)
        return;
    const QDate hoy = db::Clock::today();
    if (fecha < hoy) {
        ui::dialogs().information(QStringLiteral("No se pueden grabar compromisos de fecha anterior a hoy."));
        EdFecha->setDate(hoy);
    }
    fecha_revisada_ = EdFecha->date();
    EdRecordar->setDate(EdFecha->date().addDays(1));
}

void Tfcompromisoprov::busque_proveedor(const QString &texto)
{
    if (fdmter)
        fdmter->nombre_seleccionado = texto;
    if (fdm)
        fdm->modo_consulta = false;
    abra_pantalla_terceros(QStringLiteral("Tfbuscprove"));
}

void Tfcompromisoprov::proveedor_cambiado()
{
    const QString texto = EdProveedor->text().trimmed();
    if (texto.startsWith(u'?')) {
        EdProveedor->clear();
        EdNombre->clear();
        busque_proveedor(texto.mid(1));
        return;
    }
    QString nombre;
    try {
        if (!texto.isEmpty() && fdmter)
            nombre = fdmter->nombre_proveedor(texto);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    EdNombre->setText(nombre);
}

bool Tfcompromisoprov::grabe()
{
    if (!BtGrabar->isEnabled() || !nuevo_)
        return false;
    fecha_cambiada();
    // The supplier must be one: a NIT of no supplier would be a commitment with no one.
    const QString nit = EdProveedor->text().trimmed();
    if (nit.isEmpty() || EdNombre->text().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Falta ingresar el proveedor."));
        EdProveedor->setFocus();
        return false;
    }
    if (CCompromiso->isEmpty() || CCompromiso->state() == db::ClientDataSet::Browse)
        if (!CCompromiso->append())
            return false;
    CCompromiso->setValue(QStringLiteral("COPR_ID"), 0);
    CCompromiso->setValue(QStringLiteral("COPR_NIT"), nit);
    CCompromiso->setValue(QStringLiteral("COPR_FECHA"), EdFecha->date());
    CCompromiso->setValue(QStringLiteral("COPR_RECORDAR"), EdRecordar->date());
    CCompromiso->setValue(QStringLiteral("COPR_ASUNTO"), EdAsunto->toPlainText().left(255));
    CCompromiso->setValue(QStringLiteral("COPR_ENCARGADO"), EdEncargado->text());
    CCompromiso->setValue(QStringLiteral("COPR_CUMPLIDO"), QStringLiteral("N"));
    if (!CCompromiso->post())
        return false;
    // A refused commitment stays on the screen as typed; the error handler said why.
    if (CCompromiso->applyUpdates(0) != 0) {
        CCompromiso->cancelUpdates();
        return false;
    }
    ui::ScreenBase::leave();
    return true;
}

bool Tfcompromisoprov::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return false;
}

void Tfcompromisoprov::leave()
{
    CCompromiso->cancel();
    CCompromiso->cancelUpdates();
    ui::ScreenBase::leave();
}
