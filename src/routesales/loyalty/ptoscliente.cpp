/*
 * Shows one customer's points ledger for a period with its totals, and holds two panels over the
 * grid: one stores initial balances from a file or typed by hand, the other prints or exports the
 * points report. The customer's NIT arrives in fdmter->nit_consulta and is kept in nit_, which the
 * ledger, the totals and the typed balance use. Changing a date reads the ledger again but not the
 * totals. Screens opened from here answer through shared fields of fdmter or by closing, and both
 * are looked at when this screen is activated again.
 */
#include "routesales/loyalty/ptoscliente.h"

#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/print/output.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "routesales/loyalty/importepuntos.h"
#include "routesales/loyalty/libropuntos.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/listaconsulta.h"
#include "shell/pantallas.h"
#include "shell/reportes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// The ledger's columns, shown in this order (a caption left empty: not shown).
const ColumnaConsulta kColumnasPuntosCli[] = {
    {"PTCL_FECHA", db::FieldType::Date, 0, "Fecha"},
    {"OPERACION", db::FieldType::Text, 10, "Operación"},
    {"PTCL_SALDO", db::FieldType::Decimal, 0, "Saldo inicio dia"},
    {"PTCL_DB", db::FieldType::Decimal, 0, "Débitos"},
    {"PTCL_CR", db::FieldType::Decimal, 0, "Créditos"},
    {"PTCL_ID", db::FieldType::Integer, 0, ""},
    {"PTCL_NIT", db::FieldType::Text, 20, ""},
    {"PTCL_TIPODOC", db::FieldType::Integer, 0, ""},
    {"PTCL_IDDOC", db::FieldType::Integer, 0, ""},
};

// The ledger's rows of the period with the balance at the start of each row's day, which the database
// works out as it reads them.
const QString kLibroCli = QStringLiteral(
    "select p.FECHA as PTCL_FECHA, t.TIDO_NOMCORTO as OPERACION, cast(p.SALDO as numeric(15,2)) as PTCL_SALDO, "
    "cast(p.DB as numeric(15,2)) as PTCL_DB, cast(p.CR as numeric(15,2)) as PTCL_CR, p.ID as PTCL_ID, p.CODIGO as PTCL_NIT, "
    "p.TIPODOC as PTCL_TIPODOC, p.IDDOC as PTCL_IDDOC from PUNTOS_LIBRO('C', :NIT, :DESDE, :HASTA) p "
    "left join TIPO_DOCUMENTO t on t.TIDO_COD = p.TIPODOC order by p.FECHA, p.ID");

// An initial balance: id 0 (the database's), the NIT, the date, the sales invoice's type, no document,
// the points as debit, no credit, no balance.
const QString kInsercionCli = QStringLiteral(
    "insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR, PTCL_SALDO) "
    "values (?, ?, ?, ?, ?, ?, ?, ?)");

// The values must follow the column order of kInsercionCli, since they are bound by position. For
// 150 points the list is 0, nit, fecha, 31, 0, 150, 0, 0. The file import and the typed balance
// both build their row here, so the two store the same kind of movement.
QVariantList fila_inicial_ptoscli(const QString &nit, const QDate &fecha, const QVariant &puntos)
{
    const QVariant cero = QVariant::fromValue(db::Decimal());
    return {0, nit, fecha, libropuntos::kTipoSaldoInicial, 0, puntos, cero, cero};
}

// Headings of the exported table, in the order of the select in corra_reporte(): rows are copied
// by position, so a column added or moved there must change here too.
const char *const kColumnasReportePtoscli[] = {"NIT", "NOMBRE", "DIRECCION", "TELEFONO", "PTACUM", "PTVENCER"};

}  // namespace

Tfptoscliente::Tfptoscliente(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfptoscliente"));
    setWindowTitle(QStringLiteral("Puntos por cliente"));
    // The NIT is taken out of the shared field, not just read, so that it does not wait there for
    // a later screen.
    if (fdmter)
        nit_ = tome_texto(fdmter->nit_consulta);
    cree_controles();
    EdNit->setText(nit_);
    if (fdmter && !nit_.isEmpty()) {
        // The name is only shown, so a failed lookup is reported and the ledger still opens.
        try {
            EdNombre->setText(fdmter->nom_tercero(nit_));
        } catch (const std::exception &e) {
            if (fdm)
                fdm->ENoManejada(e);
        }
    }
    const QDate hoy = db::Clock::today();
    // The period starts as the whole current month. On 10 February 2024 desde is 1 February, and
    // the end is 1 March less one day, 29 February, so month lengths and leap years need no
    // special case.
    const QDate desde(hoy.year(), hoy.month(), 1);
    // Both dates are set before dateChanged is connected below, so opening the screen reads the
    // ledger once and not once more for each date.
    DtInicial->setDate(desde);
    DtFinal->setDate(desde.addMonths(1).addDays(-1));
    cargue_libro();
    lea_totales();
    // The ledger follows the period; the totals stay those of the opening.
    connect(DtInicial, &QDateEdit::dateChanged, this, [this] { cargue_libro(); });
    connect(DtFinal, &QDateEdit::dateChanged, this, [this] { cargue_libro(); });
    // On activation, a customer picked in the search goes to the report's range first. Then, if a
    // redemption opened from here has closed, the ledger and the totals are read again; cerrada()
    // answers true once per redemption, so other activations run no query.
    siga_activacion(this, [this] {
        tome_cliente();
        if (redencion_.cerrada()) {
            cargue_libro();
            lea_totales();
        }
    });
    setFixedSize(640, 518);
    finishCreation();
}

Tfptoscliente::~Tfptoscliente() = default;

// Builds the screen from top to bottom: the shared ledger top, the navigator with the totals, the
// key buttons, and last the two hidden panels. The constructor must call it before it touches the
// boxes, the dates or the data set, because the member pointers are assigned here.
void Tfptoscliente::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    capa->setSpacing(4);

    // The ledger definition holds a span over this array and does not own it; static storage keeps
    // the names alive beyond this call.
    static const char *const cifras[] = {"PTCL_SALDO", "PTCL_DB", "PTCL_CR"};
    const libropuntos::Libro libro = libropuntos::cree_libro(
        this, capa, {"Cliente:", "EdNit", 100, "QPuntoscli", kLibroCli, kColumnasPuntosCli, 2, "Ptosclien", cifras});
    EdNit = libro.codigo;
    EdNombre = libro.nombre;
    DtInicial = libro.inicial;
    DtFinal = libro.final;
    CbFiltros = libro.con_filtros;
    CPuntos = libro.puntos;
    OrdenPuntos = libro.rejilla.orden;
    GrPuntos = libro.rejilla.rejilla;
    FiltrosPuntos = libro.rejilla.filtros;

    auto *pie = new QHBoxLayout;
    Navegador = new ui::DataNavigator(CPuntos, ui::DataNavigator::Moves | ui::DataNavigator::Refresh, this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    pie->addWidget(Navegador);
    pie->addStretch();
    pie->addWidget(new QLabel(QStringLiteral("Puntos acumulados"), this));
    EdAcumulados = caja_consulta(this, "EdAcumulados", 90);
    EdAcumulados->setAlignment(Qt::AlignRight);
    pie->addWidget(EdAcumulados);
    pie->addWidget(new QLabel(QStringLiteral("Puntos por vencer"), this));
    EdPorVencer = caja_consulta(this, "EdPorVencer", 90);
    EdPorVencer->setAlignment(Qt::AlignRight);
    pie->addWidget(EdPorVencer);
    capa->addLayout(pie);

    auto *teclas = new QGridLayout;
    teclas->setSpacing(2);
    BtRedimir = ui::keyButton(QStringLiteral("F5: Redimir"), this, "BtRedimir");
    BtPremios = ui::keyButton(QStringLiteral("F6:Premios"), this, "BtPremios");
    BtDias = ui::keyButton(QStringLiteral("F7:Días especiales"), this, "BtDias");
    BtArticulos = ui::keyButton(QStringLiteral("F8: Artículos"), this, "BtArticulos");
    BtIniciales = ui::keyButton(QStringLiteral("F9: Iniciales"), this, "BtIniciales");
    BtReporte = ui::clickButton(QStringLiteral("F2: Reporte"), this, "BtReporte");
    BtCerrar = ui::keyButton(QStringLiteral("Esc:Cerrar"), this, "BtCerrar");
    const QList<QPushButton *> botones = {BtRedimir, BtPremios, BtDias, BtArticulos, BtIniciales, BtReporte, BtCerrar};
    // Four buttons to a row: index 3 (BtArticulos) ends the first row, and index 5 (BtReporte)
    // lands on row 1, column 1.
    for (int i = 0; i < botones.size(); ++i)
        teclas->addWidget(botones[i], i / 4, i % 4);
    capa->addLayout(teclas);

    connect(BtRedimir, &QPushButton::clicked, this, [this] { redima(); });
    connect(BtPremios, &QPushButton::clicked, this, [this] { abra_por_nombre(QStringLiteral("Tfpremios")); });
    connect(BtDias, &QPushButton::clicked, this, [this] { abra_por_nombre(QStringLiteral("Tfptosdiasesp")); });
    connect(BtArticulos, &QPushButton::clicked, this, [this] { abra_por_nombre(QStringLiteral("Tfptosarti")); });
    connect(BtIniciales, &QPushButton::clicked, this, [this] {
        if (permitido())
            muestre_importacion();
    });
    connect(BtReporte, &QPushButton::clicked, this, [this] { muestre_reporte(); });
    connect(BtCerrar, &QPushButton::clicked, this, [this] { leave(); });
    // Each button is linked to the class name it opens. The enabled state of these four buttons
    // matters beyond the mouse, since functionKey() tests it before acting on F5 to F8.
    RegistroPantallas &registro = RegistroPantallas::instancia();
    registro.enlace(BtRedimir, QStringLiteral("Tfredimirptos"));
    registro.enlace(BtPremios, QStringLiteral("Tfpremios"));
    registro.enlace(BtDias, QStringLiteral("Tfptosdiasesp"));
    registro.enlace(BtArticulos, QStringLiteral("Tfptosarti"));

    cree_panel_importar();
    cree_panel_reporte();
}

void Tfptoscliente::cree_panel_importar()
{
    // The first flag asks for the typed balance box, which grabe_saldo_tecleado() reads. The
    // second asks for key buttons, because functionKey() and leave() answer F2 and Esc for this
    // panel.
    const libropuntos::PanelImportar panel = libropuntos::cree_panel_importar(this, true, true);
    PnImportar = panel.panel;
    EdArchivo = panel.archivo;
    EdSaldo = panel.saldo;
    BtExplorar = panel.explorar;
    BtImportar = panel.importar;
    BtCancelarImp = panel.cancelar;
    DtFecha = panel.fecha;
    Progreso = panel.progreso;
    connect(BtExplorar, &QPushButton::clicked, this, [this] { explore(); });
    connect(BtImportar, &QPushButton::clicked, this, [this] { importe(); });
    connect(BtCancelarImp, &QPushButton::clicked, this, [this] { PnImportar->hide(); GrPuntos->setFocus(); });
}

// The panel is a child of the screen but is in none of its layouts, so it floats over the grid and
// ubique_paneles() has to give it its place before it is shown.
void Tfptoscliente::cree_panel_reporte()
{
    PnReporte = new QGroupBox(QStringLiteral("Rangos del reporte"), this);
    PnReporte->setObjectName(QStringLiteral("PnReporte"));
    PnReporte->setAutoFillBackground(true);
    auto *capa = new QGridLayout(PnReporte);

    auto *terceros = new QGroupBox(QStringLiteral("Rango de terceros"), PnReporte);
    auto *capaTerceros = new QGridLayout(terceros);
    EdDesde = new QLineEdit(terceros);
    EdDesde->setObjectName(QStringLiteral("EdDesde"));
    EdHasta = new QLineEdit(terceros);
    EdHasta->setObjectName(QStringLiteral("EdHasta"));
    auto *lbDesde = new QLabel(QStringLiteral("Desde:"), terceros);
    lbDesde->setBuddy(EdDesde);
    auto *lbHasta = new QLabel(QStringLiteral("Hasta:"), terceros);
    lbHasta->setBuddy(EdHasta);
    capaTerceros->addWidget(lbDesde, 0, 0);
    capaTerceros->addWidget(EdDesde, 0, 1);
    capaTerceros->addWidget(lbHasta, 1, 0);
    capaTerceros->addWidget(EdHasta, 1, 1);
    // The filter gives both boxes the customer search on a double click, and completes an empty
    // "Hasta:" when it loses the focus.
    for (QLineEdit *c : {EdDesde, EdHasta})
        c->installEventFilter(this);

    auto *lbCorte = new QLabel(QStringLiteral("Corte:"), PnReporte);
    DtCorte = new ui::DateBox(PnReporte);
    DtCorte->setObjectName(QStringLiteral("DtCorte"));
    lbCorte->setBuddy(DtCorte);
    CkSinPuntos = new QCheckBox(QStringLiteral("Incluir clientes sin puntos"), PnReporte);
    CkSinPuntos->setObjectName(QStringLiteral("CkSinPuntos"));

    auto *orden = new QGroupBox(QStringLiteral("Ordenamiento"), PnReporte);
    auto *capaOrden = new QVBoxLayout(orden);
    RbNit = new QRadioButton(QStringLiteral("NIT"), orden);
    RbNit->setObjectName(QStringLiteral("RbNit"));
    RbNombre = new QRadioButton(QStringLiteral("Nombre"), orden);
    RbNombre->setObjectName(QStringLiteral("RbNombre"));
    // One order is chosen from the start. corra_reporte() asks only about RbNombre and takes the
    // NIT order otherwise.
    RbNit->setChecked(true);
    capaOrden->addWidget(RbNit);
    capaOrden->addWidget(RbNombre);

    BtImprimir = new QPushButton(QStringLiteral("F2: Imprimir"), PnReporte);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtExportar = new QPushButton(QStringLiteral("F4: Exportar"), PnReporte);
    BtExportar->setObjectName(QStringLiteral("BtExportar"));
    BtSalirRep = new QPushButton(QStringLiteral("Esc: Salir"), PnReporte);
    BtSalirRep->setObjectName(QStringLiteral("BtSalirRep"));

    capa->addWidget(terceros, 0, 0, 1, 2);
    capa->addWidget(orden, 0, 2, 2, 1);
    capa->addWidget(lbCorte, 1, 0);
    capa->addWidget(DtCorte, 1, 1);
    capa->addWidget(CkSinPuntos, 2, 0, 1, 2);
    auto *botones = new QHBoxLayout;
    botones->addWidget(BtImprimir);
    botones->addWidget(BtExportar);
    botones->addWidget(BtSalirRep);
    capa->addLayout(botones, 3, 0, 1, 3);
    connect(BtImprimir, &QPushButton::clicked, this, [this] { corra_reporte(false); });
    connect(BtExportar, &QPushButton::clicked, this, [this] { corra_reporte(true); });
    connect(BtSalirRep, &QPushButton::clicked, this, [this] { salga_reporte(); });
    PnReporte->hide();
}

// Centres both panels at their preferred size, at least 420 wide but no larger than the screen,
// which is the limit applied last. On a screen 640 wide, a panel of 420 starts at (640 - 420) / 2
// = 110.
void Tfptoscliente::ubique_paneles()
{
    for (QGroupBox *p : {PnImportar, PnReporte}) {
        // A panel that does not exist yet is skipped, since resizeEvent() calls this too.
        if (!p)
            continue;
        const QSize s = p->sizeHint().expandedTo(QSize(420, 0)).boundedTo(size());
        p->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
    }
}

void Tfptoscliente::resizeEvent(QResizeEvent *evento)
{
    ui::ScreenBase::resizeEvent(evento);
    ubique_paneles();
}

// Reads the ledger again for nit_ and the two dates on screen. Without a customer or a data set it
// returns false and changes nothing.
bool Tfptoscliente::cargue_libro()
{
    if (nit_.isEmpty() || !CPuntos)
        return false;
    // The set is closed before its parameters change and read again afterwards, so the rows shown
    // belong to the new period. The filters, the order and the grid go along with the reading.
    CPuntos->close();
    CPuntos->setParam(QStringLiteral("NIT"), nit_);
    CPuntos->setParam(QStringLiteral("DESDE"), DtInicial->date());
    CPuntos->setParam(QStringLiteral("HASTA"), DtFinal->date());
    return relea_consulta(*CPuntos, FiltrosPuntos, OrdenPuntos, GrPuntos);
}

// Reads the accumulated points and those about to expire, as of the final date of the period. An
// empty result or a failed query leaves both boxes as they were.
void Tfptoscliente::lea_totales()
{
    if (nit_.isEmpty() || !fdm)
        return;
    try {
        const db::Row r = fdm->Velquor.selectOne(QStringLiteral("select * from CONSULTA_PUNTOS_CLIENTE(?, ?, ?)"),
                                                 {0, nit_, DtFinal->date()});
        if (!r.isEmpty()) {
            // The columns are read by position, 0 for the accumulated points and 1 for those to
            // expire, so the order of the procedure's output matters. Decimals are cut, not
            // rounded: 120.75 shows as 120.
            EdAcumulados->setText(QString::number(libropuntos::entero(r.value(0))));
            EdPorVencer->setText(QString::number(libropuntos::entero(r.value(1))));
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// One access right covers redeeming, opening the parameter screens and showing the panel of
// initial balances. Without fdm the answer is no.
bool Tfptoscliente::permitido() const
{
    return fdm && fdm->valide_acceso(QStringLiteral("FACTURACION"), 13);
}

void Tfptoscliente::redima()
{
    if (!permitido() || !fdmter)
        return;
    // Must be set before the screen opens, because the customer is handed over through this shared
    // field, the same one this screen was opened with.
    fdmter->nit_consulta = nit_;
    // A screen that is not part of the program takes nothing: the field does not wait for another.
    QWidget *redencion = abra_pantalla(QStringLiteral("Tfredimirptos"));
    if (!redencion)
        fdmter->nit_consulta.clear();
    // A null widget leaves nothing pending, so a redemption that did not open causes no second
    // reading.
    redencion_.abierta(redencion);
}

void Tfptoscliente::abra_por_nombre(const QString &clase)
{
    if (permitido())
        abra_pantalla(clase);
}

// Hides the other panel first, so that the two do not cover each other. The date goes back to
// today and the bar to zero, while a file name or balance left from before stays in its box.
void Tfptoscliente::muestre_importacion()
{
    PnReporte->hide();
    DtFecha->setDate(db::Clock::today());
    Progreso->setValue(0);
    ubique_paneles();
    PnImportar->show();
    PnImportar->raise();
    DtFecha->setFocus();
}

void Tfptoscliente::explore()
{
    const QString ruta = ui::dialogs().openFileName({}, EdArchivo->text(), libropuntos::kFiltroArchivos);
    // A cancelled dialog gives an empty path, and the file named before is kept.
    if (!ruta.isEmpty())
        EdArchivo->setText(ruta);
}

// Stores initial balances. A blank file name means the balance typed for this customer; otherwise
// each line of the file supplies its own NIT, and all take the date on the panel. It answers true
// only when the typed balance was stored or the file was finished.
bool Tfptoscliente::importe()
{
    if (!PnImportar->isVisible())
        return false;
    if (EdArchivo->text().trimmed().isEmpty())
        return grabe_saldo_tecleado();
    const QDate fecha = DtFecha->date();
    const libropuntos::Importacion r = libropuntos::importe_archivo(
        EdArchivo->text().trimmed(), kInsercionCli,
        [&fecha](const QStringList &campos, QString *error) -> std::optional<QVariantList> {
            // The first field is the NIT and the second the points: "900123" and "50" become a
            // debit of 50 for 900123. For a line with fewer fields value() yields empty text
            // instead of reading out of range, and puntos_de_texto() judges it. Without a value no
            // row is built.
            const std::optional<QVariant> valor = libropuntos::puntos_de_texto(campos.value(1), error);
            if (!valor)
                return std::nullopt;
            return fila_inicial_ptoscli(campos.value(0), fecha, *valor);
        },
        Progreso);
    // Without a file there is nothing new to show. After any other result the ledger is read
    // again, even if the import did not finish, so the grid shows what is now stored. The panel
    // closes only on Terminada and otherwise stays open with its file name.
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

// Stores the balance typed in EdSaldo for this customer, on the panel's date. It first looks for
// an initial balance already shown for that date, then checks the text, and only then writes. A
// false answer means nothing was stored; the panel stays open in either case.
bool Tfptoscliente::grabe_saldo_tecleado()
{
    if (nit_.isEmpty())
        return false;
    const QDate fecha = DtFecha->date();
    // An initial balance of that date among the rows shown is shown, not stored a second time (the
    // customer's other movements of the day, a sale's points or a redemption, are no initial balance).
    const int campoFecha = CPuntos->fieldIndex(QStringLiteral("PTCL_FECHA"));
    const int campoNit = CPuntos->fieldIndex(QStringLiteral("PTCL_NIT"));
    const int campoDb = CPuntos->fieldIndex(QStringLiteral("PTCL_DB"));
    const int campoTipo = CPuntos->fieldIndex(QStringLiteral("PTCL_TIPODOC"));
    const int campoDoc = CPuntos->fieldIndex(QStringLiteral("PTCL_IDDOC"));
    // A match needs all four: date, NIT, type 31 and document 0. The document tells an initial
    // balance from a sale, since both have type 31: a row of the same day with document 57 is
    // passed over. A closed data set ends the loop before its first turn.
    for (int f = 0; CPuntos->isActive() && f < CPuntos->recordCount(); ++f)
        if (CPuntos->rowValue(f, campoFecha).toDate() == fecha && CPuntos->rowValue(f, campoNit).toString().trimmed() == nit_ &&
            CPuntos->rowValue(f, campoTipo).toInt() == libropuntos::kTipoSaldoInicial && CPuntos->rowValue(f, campoDoc).toInt() == 0) {
            // The amount already stored replaces what was typed, so the user sees why nothing was
            // added.
            EdSaldo->setText(db::variantToText(CPuntos->rowValue(f, campoDb)));
            return false;
        }
    QString error;
    const std::optional<QVariant> valor = libropuntos::puntos_de_texto(EdSaldo->text(), &error);
    if (!valor) {
        ui::dialogs().error(error);
        EdSaldo->setFocus();
        return false;
    }
    try {
        // The inner block destroys the statement before the commit. If preparing, binding or
        // executing throws, commit() is not reached, the error is reported and the ledger is not
        // read again.
        db::Transaction tr(fdm->Velquor);
        {
            db::Statement st(tr, kInsercionCli);
            st.bindAll(fila_inicial_ptoscli(nit_, fecha, *valor));
            st.execute();
        }
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    cargue_libro();
    return true;
}

// --- the report --------------------------------------------------------------------------------

void Tfptoscliente::muestre_reporte()
{
    // The two panels exclude each other here as well. Only the cut-off date is reset; the range,
    // the order and the check keep their last values.
    PnImportar->hide();
    DtCorte->setDate(db::Clock::today());
    ubique_paneles();
    PnReporte->show();
    PnReporte->raise();
    EdDesde->setFocus();
}

void Tfptoscliente::salga_reporte()
{
    PnReporte->hide();
    GrPuntos->setFocus();
}

// Handles the two range boxes. A double click is consumed even when the customer search is not
// registered, so the box does not go on to select a word.
bool Tfptoscliente::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EdDesde || objeto == EdHasta) {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            if (RegistroPantallas::instancia().existe(QStringLiteral("Tfbuscclie"))) {
                // Remembers which box asked, so that tome_cliente() can fill it on the next
                // activation. The cast holds because objeto was just compared with the two line
                // edits.
                destino_ = static_cast<QLineEdit *>(objeto);
                abra_pantalla(QStringLiteral("Tfbuscclie"));
            }
            return true;
        }
        // "Hasta:" left empty beside a "Desde:" takes it.
        if (objeto == EdHasta && evento->type() == QEvent::FocusOut && EdHasta->text().trimmed().isEmpty())
            EdHasta->setText(EdDesde->text().trimmed());
    }
    // The loss of focus is not consumed: the box still has to handle it after its text has been
    // filled in.
    return ui::ScreenBase::eventFilter(objeto, evento);
}

// Needs both a box that asked and a selected NIT, so an ordinary activation, or one after a search
// that chose nobody, leaves the range alone. Once used, destino_ goes back to null, so a later
// selection does not overwrite the box.
void Tfptoscliente::tome_cliente()
{
    if (!destino_ || !fdmter || fdmter->nit_seleccionado.trimmed().isEmpty())
        return;
    destino_->setText(tome_texto(fdmter->nit_seleccionado));
    fdmter->nombre_seleccionado.clear();
    destino_ = nullptr;
}

// Runs the points report for the range on the panel, to a file when exportar is true and through
// the print job otherwise. Both ways share the same query and parameters, so they cover the same
// customers in the same order.
void Tfptoscliente::corra_reporte(bool exportar)
{
    if (!fdm)
        return;
    exportar_ = exportar;
    QString desde = EdDesde->text().trimmed(), hasta = EdHasta->text().trimmed();
    // With both ends blank the range becomes "0" to "zz". With only "Desde:" filled it covers that
    // one code: 900 and blank become 900 to 900. With only "Hasta:" filled, the lower end stays
    // blank.
    if (desde.isEmpty() && hasta.isEmpty()) {
        desde = QStringLiteral("0");
        hasta = QStringLiteral("zz");
    } else if (hasta.isEmpty()) {
        hasta = desde;
    }
    // The range actually used is written back, so the boxes agree with the report.
    EdDesde->setText(desde);
    EdHasta->setText(hasta);
    ConsultaReporte consulta;
    consulta.sql = QStringLiteral("select NIT, NOMBRE, DIRECCION, TELEFONO, PTACUM, PTVENCER from REPORTE_PUNTOS(?, ?, ?, ?) ") +
                   (RbNombre->isChecked() ? QStringLiteral("order by NOMBRE") : QStringLiteral("order by NIT"));
    // The order must match the four placeholders: lower end, upper end, cut-off date, and 'S' or
    // 'N' for customers without points.
    consulta.parametros = {desde, hasta, DtCorte->date(), CkSinPuntos->isChecked() ? QStringLiteral("S") : QStringLiteral("N")};
    // The export and the print run dialogs, during which this screen may be destroyed. The pointer
    // then turns null, and no member may be touched after that.
    QPointer<Tfptoscliente> vivo(this);

    if (exportar) {
        QList<db::Row> filas;
        try {
            filas = fdm->Velquor.select(consulta.sql, consulta.parametros);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return;
        }
        if (filas.isEmpty()) {
            ui::dialogs().information(libropuntos::kSinDatosRangos);
        } else {
            ui::ExportTable tabla;
            for (const char *c : kColumnasReportePtoscli)
                tabla.titles << QString::fromLatin1(c);
            for (const db::Row &f : std::as_const(filas))
                tabla.rows << f.values();
            libropuntos::exporte_tabla(tabla, QStringLiteral("Ptosclien"));
        }
    } else {
        std::optional<report::Definition> definicion =
            cargue_reporte(QStringLiteral("Facturacion/Reportes"), QStringLiteral("ptosclientes"));
        if (!definicion)
            return;
        report::Report r(*definicion);
        r.setParameter(QStringLiteral("NomCia"),
                       fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA")));
        r.setParameter(QStringLiteral("Licencia"), QStringLiteral("VERSION BETA"));
        r.setParameter(QStringLiteral("Usuario"), fdm->nombre_usuario);
        print::ReportJob job;
        job.title = QStringLiteral("Reportes de facturación");
        // The job starts with the preview as its destination, and the same value is set as the
        // default.
        job.defaultDestination = print::Destination::Preview;
        job.destination = job.defaultDestination;
        const ResultadoReporte resultado = imprima_reporte(std::move(r), {consulta}, job, this);
        if (!vivo)
            return;
        if (resultado == ResultadoReporte::Fallido)
            return;
        if (resultado == ResultadoReporte::SinDatos)
            ui::dialogs().information(libropuntos::kSinDatosRangos);
    }
    // Reached after an export, even one cancelled in the save dialog, after a print, and after a
    // report without data. A failed query, an absent definition or a failed print returned earlier
    // and left the panel open. The base class is called directly, past the override below that may
    // only hide the import panel.
    if (vivo)
        ScreenBase::leave();
}

// --- keys --------------------------------------------------------------------------------------

bool Tfptoscliente::functionKey(int key)
{
    // Returning true marks a key as handled. The keys listed here return it even when nothing was
    // done, for a disabled button or a hidden panel, so they do not reach the base class.
    switch (key) {
    case Qt::Key_F2:
        if (PnImportar->isVisible())
            importe();
        return true;
    case Qt::Key_F5:
        if (BtRedimir->isEnabled())
            redima();
        return true;
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8: {
        // The key presses the button itself, so it takes the same path as the mouse and passes the
        // access test in abra_por_nombre().
        QPushButton *b = key == Qt::Key_F6 ? BtPremios : key == Qt::Key_F7 ? BtDias : BtArticulos;
        if (b->isEnabled())
            b->click();
        return true;
    }
    case Qt::Key_F9:
        if (permitido())
            muestre_importacion();
        return true;
    default:
        return ui::ScreenBase::functionKey(key);
    }
}

// Closing goes in two steps while the import panel is open: the first call only hides it and gives
// the focus back to the grid, and the next one leaves the screen.
void Tfptoscliente::leave()
{
    if (PnImportar->isVisible()) {
        PnImportar->hide();
        GrPuntos->setFocus();
        return;
    }
    ui::ScreenBase::leave();
}
