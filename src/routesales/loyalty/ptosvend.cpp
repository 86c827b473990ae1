/*
 * Shows one seller's point movements between two dates and loads initial balances from a file. The
 * constructor takes the seller's code from fdmter, builds the controls, sets the period to the
 * current month and then reads the ledger and the accumulated total, each through its own method.
 * A code that is not a whole number leaves both unread. redima hands a seller to the redemption
 * screen through the same fdmter slot, and when this screen is active again after that window
 * closed, both readings are repeated. An import writes its rows through libropuntos and then reads
 * the ledger again.
 */
#include "routesales/loyalty/ptosvend.h"

#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "routesales/loyalty/importepuntos.h"
#include "routesales/loyalty/libropuntos.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/listaconsulta.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// The names match the aliases of kLibroVend. The last four columns have no title but still travel
// with each row: redima reads VEND_COD from the row in focus, so dropping it from here or from the
// query would break the redemption.
const ColumnaConsulta kColumnasPuntosVend[] = {
    {"PTVT_FECHA", db::FieldType::Date, 0, "Fecha"},
    {"OPERACION", db::FieldType::Text, 10, "Operación"},
    {"PTVT_SALDO", db::FieldType::Decimal, 0, "Saldo"},
    {"PTVT_DB", db::FieldType::Decimal, 0, "Débitos"},
    {"PTVT_CR", db::FieldType::Decimal, 0, "Créditos"},
    {"PTVT_ID", db::FieldType::Integer, 0, ""},
    {"VEND_COD", db::FieldType::Integer, 0, ""},
    {"PTVT_TIPODOC", db::FieldType::Integer, 0, ""},
    {"PTVT_IDDOC", db::FieldType::Integer, 0, ""},
};

// The ledger's rows of the period with the balance at the start of each row's day, which the database
// works out as it reads them.
const QString kLibroVend = QStringLiteral(
    "select p.FECHA as PTVT_FECHA, t.TIDO_NOMCORTO as OPERACION, cast(p.SALDO as numeric(15,4)) as PTVT_SALDO, "
    "cast(p.DB as numeric(15,4)) as PTVT_DB, cast(p.CR as numeric(15,4)) as PTVT_CR, p.ID as PTVT_ID, "
    "cast(p.CODIGO as integer) as VEND_COD, p.TIPODOC as PTVT_TIPODOC, p.IDDOC as PTVT_IDDOC "
    "from PUNTOS_LIBRO('V', :VENDEDOR, :DESDE, :HASTA) p left join TIPO_DOCUMENTO t on t.TIDO_COD = p.TIPODOC "
    "order by p.FECHA, p.ID");

// The eight placeholders are filled by position with the list importe builds for each line; a
// column moved here must move there too.
const QString kInsercionVend = QStringLiteral(
    "insert into PUNTOS_VENDEDOR (PTVT_ID, VEND_COD, PTVT_FECHA, PTVT_TIPODOC, PTVT_IDDOC, PTVT_DB, PTVT_CR, PTVT_SALDO) "
    "values (?, ?, ?, ?, ?, ?, ?, ?)");

}  // namespace

Tfptosvend::Tfptosvend(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfptosvend"));
    setWindowTitle(QStringLiteral("Puntos por vendedor"));
    if (fdmter)
        vendedor_ = tome_texto(fdmter->vendedor_seleccionado);
    cree_controles();
    EdVendedor->setText(vendedor_);
    bool numero = false;
    const int codigo = vendedor_.toInt(&numero);
    // The name is looked up only for a numeric code, bound as an integer. If the query fails the
    // error is reported and the screen still opens, with the name box empty.
    if (numero && fdm) {
        try {
            EdNombre->setText(fdm->Velquor.selectValue(QStringLiteral("select VEND_NOMBRE from VENDEDORES where VEND_COD = ?"), {codigo})
                                  .toString()
                                  .trimmed());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    const QDate hoy = db::Clock::today();
    // The period runs from the first to the last day of the current month: on 14 February 2024,
    // the 1st plus one month is 1 March, and one day less gives 29 February.
    const QDate desde(hoy.year(), hoy.month(), 1);
    DtInicial->setDate(desde);
    DtFinal->setDate(desde.addMonths(1).addDays(-1));
    cargue_libro();
    lea_total();
    // Connected after the two setDate calls above, so opening reads the ledger once and not once
    // per date. A later change of date repeats the ledger alone; the accumulated total stays as it
    // was.
    connect(DtInicial, &QDateEdit::dateChanged, this, [this] { cargue_libro(); });
    connect(DtFinal, &QDateEdit::dateChanged, this, [this] { cargue_libro(); });
    // Activation happens for many reasons, so nothing is read unless redencion_ says that the
    // redemption opened from here has closed.
    siga_activacion(this, [this] {
        if (redencion_.cerrada()) {
            cargue_libro();
            lea_total();
        }
    });
    // resizeEvent uses PnImportar without testing it, so the size is fixed after cree_controles
    // has built the panel.
    setFixedSize(640, 518);
    finishCreation();
}

Tfptosvend::~Tfptosvend() = default;

void Tfptosvend::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    capa->setSpacing(4);

    static const char *const cifras[] = {"PTVT_SALDO", "PTVT_DB", "PTVT_CR"};
    // The query goes in with its parameters still open: cargue_libro gives VENDEDOR, DESDE and
    // HASTA before each reading.
    const libropuntos::Libro libro = libropuntos::cree_libro(
        this, capa, {"Vendedor:", "EdVendedor", 60, "QPuntosvend", kLibroVend, kColumnasPuntosVend, 4, "Puntosvend", cifras});
    EdVendedor = libro.codigo;
    EdNombre = libro.nombre;
    DtInicial = libro.inicial;
    DtFinal = libro.final;
    CbFiltros = libro.con_filtros;
    CPuntos = libro.puntos;
    OrdenPuntos = libro.rejilla.orden;
    GrPuntos = libro.rejilla.rejilla;
    FiltrosPuntos = libro.rejilla.filtros;
    PiePuntos = new ui::GridFooter(GrPuntos, this);
    PiePuntos->setObjectName(QStringLiteral("PiePuntos"));
    // Only the movements are summed. PTVT_SALDO is the balance at the start of each row's day, so
    // two rows of one day repeat it and its sum would mean nothing.
    PiePuntos->setSumColumns({QStringLiteral("PTVT_DB"), QStringLiteral("PTVT_CR")});
    PiePuntos->setSumFormat(QStringLiteral("PTVT_DB"), libropuntos::kFormatoPie);
    PiePuntos->setSumFormat(QStringLiteral("PTVT_CR"), libropuntos::kFormatoPie);
    capa->addWidget(PiePuntos);

    auto *pie = new QHBoxLayout;
    Navegador = new ui::DataNavigator(CPuntos, ui::DataNavigator::Moves | ui::DataNavigator::Refresh, this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    pie->addWidget(Navegador);
    pie->addStretch();
    pie->addWidget(new QLabel(QStringLiteral("Puntos acumulados"), this));
    EdAcumulados = caja_consulta(this, "EdAcumulados", 90);
    EdAcumulados->setAlignment(Qt::AlignRight);
    pie->addWidget(EdAcumulados);
    capa->addLayout(pie);

    auto *teclas = new QHBoxLayout;
    teclas->setSpacing(2);
    BtRedimir = ui::keyButton(QStringLiteral("F5: Redimir"), this, "BtRedimir");
    BtIniciales = ui::keyButton(QStringLiteral("F9: Iniciales"), this, "BtIniciales");
    BtReporte = ui::clickButton(QStringLiteral("F: Reporte"), this, "BtReporte");
    BtConfigura = ui::clickButton(QStringLiteral("Configura"), this, "BtConfigura");
    BtCerrar = ui::keyButton(QStringLiteral("Esc:Cerrar"), this, "BtCerrar");
    for (QPushButton *b : {BtRedimir, BtIniciales, BtReporte, BtConfigura})
        teclas->addWidget(b);
    teclas->addStretch();
    teclas->addWidget(BtCerrar);
    capa->addLayout(teclas);

    connect(BtRedimir, &QPushButton::clicked, this, [this] { redima(); });
    connect(BtIniciales, &QPushButton::clicked, this, [this] { muestre_importacion(); });
    connect(BtReporte, &QPushButton::clicked, this, [] { abra_pantalla(QStringLiteral("Tfrngptosvend")); });
    connect(BtConfigura, &QPushButton::clicked, this, [this] { configure_factores(); });
    connect(BtCerrar, &QPushButton::clicked, this, [this] { leave(); });
    // Each button is tied to the screen it opens. functionKey asks BtRedimir whether it is
    // enabled, so F5 follows the state of its button.
    RegistroPantallas &registro = RegistroPantallas::instancia();
    registro.enlace(BtRedimir, QStringLiteral("Tfredimirptosv"));
    registro.enlace(BtReporte, QStringLiteral("Tfrngptosvend"));
    registro.enlace(BtConfigura, QStringLiteral("Tffactorptosv"));

    cree_panel_importar();
}

void Tfptosvend::cree_panel_importar()
{
    const libropuntos::PanelImportar panel = libropuntos::cree_panel_importar(this, false, false);
    PnImportar = panel.panel;
    EdArchivo = panel.archivo;
    BtExplorar = panel.explorar;
    BtImportar = panel.importar;
    BtCancelarImp = panel.cancelar;
    DtFecha = panel.fecha;
    Progreso = panel.progreso;
    connect(BtExplorar, &QPushButton::clicked, this, [this] {
        const QString ruta = ui::dialogs().openFileName({}, EdArchivo->text(), libropuntos::kFiltroArchivos);
        // An empty path means that no file was chosen; the name already in the box is kept.
        if (!ruta.isEmpty())
            EdArchivo->setText(ruta);
    });
    connect(BtImportar, &QPushButton::clicked, this, [this] { importe(); });
    connect(BtCancelarImp, &QPushButton::clicked, this, [this] {
        PnImportar->hide();
        GrPuntos->setFocus();
    });
    // The panel's date reads the ledger again, as the period's dates do.
    connect(DtFecha, &QDateEdit::dateChanged, this, [this] {
        // muestre_importacion sets today's date before it shows the panel, and this test keeps
        // that first setting from reading the ledger.
        if (PnImportar->isVisible())
            cargue_libro();
    });
}

void Tfptosvend::resizeEvent(QResizeEvent *evento)
{
    ui::ScreenBase::resizeEvent(evento);
    // The panel takes its preferred size, at least 420 wide and never larger than the screen, and
    // is centred: a panel of 420 by 200 on the 640 by 518 screen goes to (110, 159).
    const QSize s = PnImportar->sizeHint().expandedTo(QSize(420, 0)).boundedTo(size());
    PnImportar->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
}

// Reads the period of the two date boxes for vendedor_. It answers false, with the rows shown left
// alone, when the code is not a number. The dataset is closed before its parameters change and
// opened again by relea_consulta, which gets the filters, the order and the grid that go with it.
bool Tfptosvend::cargue_libro()
{
    bool numero = false;
    const int codigo = vendedor_.toInt(&numero);
    if (!numero || !CPuntos)
        return false;
    CPuntos->close();
    CPuntos->setParam(QStringLiteral("VENDEDOR"), codigo);
    CPuntos->setParam(QStringLiteral("DESDE"), DtInicial->date());
    CPuntos->setParam(QStringLiteral("HASTA"), DtFinal->date());
    return relea_consulta(*CPuntos, FiltrosPuntos, OrdenPuntos, GrPuntos);
}

// Reads the total as of DtFinal. The constructor calls it, and so does the return from a
// redemption; at that moment it uses whatever final date is in the box. With no row, or after an
// error, the box keeps its text.
void Tfptosvend::lea_total()
{
    bool numero = false;
    const int codigo = vendedor_.toInt(&numero);
    if (!numero || !fdm)
        return;
    try {
        const db::Row r = fdm->Velquor.selectOne(QStringLiteral("select * from CONSULTA_PUNTOS_VENDEDOR(?, ?)"),
                                                 {codigo, DtFinal->date()});
        if (!r.isEmpty())
            EdAcumulados->setText(QString::number(libropuntos::entero(r.value(0))));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

bool Tfptosvend::permitido() const
{
    return fdm && fdm->valide_acceso(QStringLiteral("FACTURACION"), 13);
}

void Tfptosvend::redima()
{
    if (!permitido() || !fdmter)
        return;
    // The seller of the ledger row in focus: none when the period shows no row.
    const int fila = CPuntos->isActive() ? fila_consulta(GrPuntos, OrdenPuntos) : -1;
    // The slot is written before the screen opens because the redemption takes it in its
    // constructor. With no row in focus it is emptied, and the redemption then starts with no
    // seller chosen.
    fdmter->vendedor_seleccionado =
        fila >= 0 ? db::variantToText(CPuntos->rowValue(fila, CPuntos->fieldIndex(QStringLiteral("VEND_COD")))).trimmed()
                  : QString();
    QWidget *redencion = abra_pantalla(QStringLiteral("Tfredimirptosv"));
    // When no screen opened, nobody took the code; left in the slot, it would appear as the seller
    // of whatever reads it next.
    if (!redencion)
        fdmter->vendedor_seleccionado.clear();
    redencion_.abierta(redencion);
}

void Tfptosvend::configure_factores()
{
    if (permitido())
        abra_pantalla(QStringLiteral("Tffactorptosv"));
}

void Tfptosvend::muestre_importacion()
{
    if (!permitido())
        return;
    DtFecha->setDate(db::Clock::today());
    Progreso->setValue(0);
    PnImportar->show();
    PnImportar->raise();
    EdArchivo->setFocus();
}

// There are three outcomes. Without a file nothing is done; an import that stopped reads the
// ledger again but leaves the panel open, so the user can see the file name and try again; a
// finished one reports it, hides the panel and gives the focus back to the grid. Only the last
// answers true.
bool Tfptosvend::importe()
{
    const QDate fecha = DtFecha->date();
    const libropuntos::Importacion r = libropuntos::importe_archivo(
        EdArchivo->text().trimmed(), kInsercionVend,
        [&fecha](const QStringList &campos, QString *error) -> std::optional<QVariantList> {
            // value(0) gives an empty text for a line without fields, so a blank code fails here
            // just as "12a" does. The error text names the code, and the empty result refuses the
            // line.
            bool numero = false;
            const int codigo = campos.value(0).trimmed().toInt(&numero);
            if (!numero) {
                if (error)
                    *error = QStringLiteral("«%1» no es un código de vendedor válido.").arg(campos.value(0).trimmed());
                return std::nullopt;
            }
            const std::optional<QVariant> valor = libropuntos::puntos_de_texto(campos.value(1), error);
            if (!valor)
                return std::nullopt;
            const QVariant cero = QVariant::fromValue(db::Decimal());
            // Same order as kInsercionVend. A line with seller 12 and 500 points becomes id 0,
            // seller 12, the panel's date, the initial balance type, document 0, 500 in PTVT_DB,
            // and zero in PTVT_CR and PTVT_SALDO.
            return QVariantList{0, codigo, fecha, libropuntos::kTipoSaldoInicial, 0, *valor, cero, cero};
        },
        Progreso);
    if (r.resultado == libropuntos::ResultadoImportacion::SinArchivo)
        return false;
    cargue_libro();
    if (r.resultado != libropuntos::ResultadoImportacion::Terminada)
        return false;
    ui::dialogs().information(libropuntos::kImportacionFinalizada);
    PnImportar->hide();
    GrPuntos->setFocus();
    return true;
}

bool Tfptosvend::functionKey(int key)
{
    // F5 is consumed even while its button is disabled, and F9 even when permitido refuses it, so
    // neither reaches the base class. Other keys, Esc among them, go to the base.
    switch (key) {
    case Qt::Key_F5:
        if (BtRedimir->isEnabled())
            redima();
        return true;
    case Qt::Key_F9:
        muestre_importacion();
        return true;
    default:
        return ui::ScreenBase::functionKey(key);
    }
}
