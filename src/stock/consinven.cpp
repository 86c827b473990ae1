/*
 * Lists the stock and cost of the items at a cut date, for one warehouse or all, from the database
 * procedure existencias_desde_hasta. calcule stores the choices of the header in argumentos_ and
 * ceros_, and ejecute turns them into the query; actualice repeats the stored choices, so a
 * changed box waits for the next calculation. Rows pass from CInventario through the sorter
 * OrdenInventario to the grid, so a grid row must be translated before it serves as a dataset row.
 * Related screens receive their item and dates through shared fields of fdm and fdmArt, which are
 * filled before the screen is opened.
 */
#include "stock/consinven.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "platform/ui/panelflotante.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/listaconsulta.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSizeGrip>
#include <QVBoxLayout>

namespace {

// Dates are handed to the other screens as text in this form, through fields of fdm and fdmArt.
const QString kFechaConsInven = QStringLiteral("yyyy/MM/dd");
const QString kCantidadConsInven = QStringLiteral("#,###.00");

// The columns the grid shows, in order; the others of the procedure are read and kept hidden.
struct ColumnaConsInven {
    // Serves both as the field name in CInventario and as the column name in the select list of
    // ejecute.
    const char *nombre;
    // Converted with fromUtf8, because several headings carry accents.
    const char *titulo;
    // Null for a column that gets no number format.
    const char *formato;
};
// One table feeds three places: the dataset's fields, the grid's number formats and the select
// list of ejecute. A column added here must therefore also be one the procedure returns.
const ColumnaConsInven kVisiblesConsInven[] = {
    {"CODIGO", "Artículo", nullptr},     {"NOMBRE", "Descripción", nullptr}, {"CODBAR", "Ref.", nullptr},
    {"CODFAMI", "Fam.", nullptr},        {"CODGRUPO", "Grp.", nullptr},      {"CODSUBG", "Subg.", nullptr},
    {"CODMARC", "Fabr.", nullptr},       {"CODSUBM", "Marca", nullptr},      {"STAND", "Stand", nullptr},
    {"CANT", "Cant.", "#,###.00"},       {"RESERVADO", "Reserv.", "#,###.00"}, {"ORDENADO", ")rden.", "#,###.00"},
    {"UNIDAD", "Unidad", nullptr},       {"COSTO", "Costo", "#,###.00"},     {"ULTCOSTO", "Ult.Costo", "#,###.00"},
    {"COSTOTOT", "Vr.Total", "#,###.00"}, {"FECHACOSTO", "Fec.costo", nullptr},
};
// These are selected as well and declared as invisible fields. A name belongs in one of the two
// lists only, or the query would ask for it twice.
const char *const kOcultasConsInven[] = {"COSTO_LOTE", "ESTADO",  "NOMFAMI",  "NOMGRUPO", "NOMSUBG", "NOMMARC", "NOMSUBM", "CODBOD",
                                "LOTE",       "NOMBOD",  "CONSUMO",  "IVA",      "PESOUNIT", "PESOTOTAL", "PRECIO"};

// The connection's user comes first; the current user of fdm is taken when there is no main window
// or its user is empty. Both can be missing, and the answer is then empty.
QString usuario_bodegas_consinven()
{
    QString u = fprincipal ? fprincipal->usuario_conexion : QString();
    if (u.isEmpty() && fdm)
        u = fdm->usuario_actual;
    return u;
}

}  // namespace

Tfconsinven::Tfconsinven(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfconsinven"));
    setWindowTitle(QStringLiteral("Consulta de Inventario"));
    // Has to come before the rest: it creates CInventario, which is given its empty structure
    // below, and CbBodega, which abra_bodegas fills.
    cree_controles();
    finishCreation();
    // The columns show before the first calculation, with no rows.
    CInventario->createDataSet();
    abra_bodegas();
    siga_activacion(this, [this] { activar(); });
}

Tfconsinven::~Tfconsinven() = default;

// Builds from top to bottom: header, grid with filters and footer, key row, lots panel. The
// buttons and check boxes are connected last, when the widgets their handlers touch exist.
void Tfconsinven::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(3);

    auto *cabecera = new QHBoxLayout;
    auto *lbCorte = new QLabel(QStringLiteral("Corte:"), this);
    ECorte = new ui::DateBox(db::Clock::today(), this);
    ECorte->setObjectName(QStringLiteral("ECorte"));
    lbCorte->setBuddy(ECorte);
    auto *lbBodega = new QLabel(QStringLiteral("Bodega:"), this);
    CbBodega = new QComboBox(this);
    CbBodega->setObjectName(QStringLiteral("CbBodega"));
    CbBodega->setMinimumWidth(200);
    lbBodega->setBuddy(CbBodega);
    BtCalcula = new QPushButton(QStringLiteral("F2:Calcula"), this);
    BtCalcula->setObjectName(QStringLiteral("BtCalcula"));
    // In a dialog Qt makes push buttons auto-default, and Enter could then press one while the
    // user is in another control.
    BtCalcula->setAutoDefault(false);
    CkFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CkFiltros->setObjectName(QStringLiteral("CkFiltros"));
    CkCeros = new QCheckBox(QStringLiteral("Incluir articulos en cero"), this);
    CkCeros->setObjectName(QStringLiteral("CkCeros"));
    CkNiif = new QCheckBox(QStringLiteral("Costos NIIF"), this);
    CkNiif->setObjectName(QStringLiteral("CkNiif"));
    cabecera->addWidget(lbCorte);
    cabecera->addWidget(ECorte);
    cabecera->addSpacing(8);
    cabecera->addWidget(lbBodega);
    cabecera->addWidget(CbBodega);
    cabecera->addWidget(BtCalcula);
    cabecera->addSpacing(8);
    cabecera->addWidget(CkFiltros);
    cabecera->addWidget(CkCeros);
    cabecera->addWidget(CkNiif);
    cabecera->addStretch(1);
    capa->addLayout(cabecera);

    CInventario = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CInventario"), this);
    CInventario->setObjectName(QStringLiteral("CInventario"));
    CInventario->setProviderName(QStringLiteral("QInventario"));
    // The rows are the result of a calculation, so there is nothing to write back.
    CInventario->setReadOnly(true);
    for (const ColumnaConsInven &c : kVisiblesConsInven) {
        // Declaring the fields here gives the grid its columns, headings and order before any
        // query has run.
        db::Field &f = CInventario->addField(QString::fromLatin1(c.nombre), db::FieldType::Text, 0);
        f.displayName = QString::fromUtf8(c.titulo);
        f.persistent = true;
        f.readOnly = true;
    }
    for (const char *c : kOcultasConsInven) {
        db::Field &f = CInventario->addField(QString::fromLatin1(c), db::FieldType::Text, 0);
        f.visible = false;
        f.persistent = true;
    }
    // Sorter, grid and filter row are created together over CInventario, so its fields are
    // declared before this call.
    const RejillaConsulta rejilla = cree_rejilla_consulta(this, this, CInventario, "GrInventario", "FiltrosInventario");
    OrdenInventario = rejilla.orden;
    GrInventario = rejilla.rejilla;
    FiltrosInventario = rejilla.filtros;
    GrInventario->setExportName(QStringLiteral("MoviMensu"));
    for (const ColumnaConsInven &c : kVisiblesConsInven)
        if (c.formato)
            GrInventario->setNumberFormat(QString::fromLatin1(c.nombre), QString::fromLatin1(c.formato));
    GrInventario->setStretchColumn(QStringLiteral("NOMBRE"));
    // Selected cells in white, the focused one in yellow, as in the item's movement.
    GrInventario->setSelectionTextColours(Qt::white, Qt::yellow);
    capa->addWidget(FiltrosInventario);
    capa->addWidget(GrInventario, 1);
    PieInventario = new ui::GridFooter(GrInventario, this);
    PieInventario->setObjectName(QStringLiteral("PieInventario"));
    PieInventario->setCountColumn(QStringLiteral("CODIGO"));
    PieInventario->setSumColumns({QStringLiteral("COSTOTOT")});
    capa->addWidget(PieInventario);

    auto *teclas = new QHBoxLayout;
    teclas->setSpacing(2);
    BtActualizar = ui::keyButton(QStringLiteral("F5: Actualizar"), this, "BtActualizar");
    BtMovimiento = ui::keyButton(QStringLiteral("F6: Movimiento"), this, "BtMovimiento");
    BtLotes = ui::keyButton(QStringLiteral("F7:Lotes"), this, "BtLotes");
    BtReservas = ui::keyButton(QStringLiteral("F8:Reservas"), this, "BtReservas");
    BtOrdenes = ui::keyButton(QStringLiteral("F9: Ordenes"), this, "BtOrdenes");
    BtSalir = ui::keyButton(QStringLiteral("Esc:Salir"), this, "BtSalir");
    for (QPushButton *b : {BtActualizar, BtMovimiento, BtLotes, BtReservas, BtOrdenes, BtSalir})
        teclas->addWidget(b);
    teclas->addStretch(1);
    capa->addLayout(teclas);

    // Lots panel.
    PnLotes = new ui::PanelFlotante(QStringLiteral("Detalle lotes"), this);
    PnLotes->setObjectName(QStringLiteral("PnLotes"));
    CLotes = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CLotes"), this);
    CLotes->setObjectName(QStringLiteral("CLotes"));
    CLotes->setProviderName(QStringLiteral("QLotes"));
    CLotes->setReadOnly(true);
    // Only a starting text: abra_lotes sets the command again at each opening, because the query
    // depends on the warehouse.
    CLotes->setCommandText(QStringLiteral("select LOTE, SALDO, VENCE from lista_lotes (:ARTI, :BODE, 0)"));
    for (const auto &[nombre, titulo] : {std::pair{"LOTE", "Lote"}, std::pair{"SALDO", "Saldo"}, std::pair{"VENCE", "Vence"}}) {
        db::Field &f = CLotes->addField(QString::fromLatin1(nombre), db::FieldType::Text, 0);
        f.displayName = QString::fromLatin1(titulo);
        f.persistent = true;
    }
    GrLotes = new ui::DataGrid(PnLotes);
    GrLotes->setObjectName(QStringLiteral("GrLotes"));
    GrLotes->setModel(CLotes);
    GrLotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows are selected, since the panel's movement button acts on a lot and not on a cell.
    GrLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrLotes->setEnterMovesToNextCell(false);
    GrLotes->setExportName(QStringLiteral("MoviMensu"));
    GrLotes->setPrintTitle(QStringLiteral("Detalle lotes"));
    GrLotes->setNumberFormat(QStringLiteral("SALDO"), kCantidadConsInven);
    NavLotes = new ui::DataNavigator(CLotes, ui::DataNavigator::Moves, PnLotes);
    NavLotes->setObjectName(QStringLiteral("NavLotes"));
    BtMovLote = new QPushButton(QStringLiteral("&Movimiento"), PnLotes);
    BtMovLote->setObjectName(QStringLiteral("BtMovLote"));
    BtMovLote->setAutoDefault(false);
    BtCerrarLotes = new QPushButton(QStringLiteral("Cerrar"), PnLotes);
    BtCerrarLotes->setObjectName(QStringLiteral("BtCerrarLotes"));
    BtCerrarLotes->setAutoDefault(false);
    PnLotes->capa()->addWidget(GrLotes, 1);
    {
        auto *b = new QHBoxLayout;
        b->addWidget(NavLotes);
        b->addStretch(1);
        b->addWidget(BtMovLote);
        b->addWidget(BtCerrarLotes);
        b->addWidget(new QSizeGrip(PnLotes), 0, Qt::AlignBottom | Qt::AlignRight);
        PnLotes->capa()->addLayout(b);
    }

    connect(BtCalcula, &QPushButton::clicked, this, [this] { calcule(); });
    connect(BtActualizar, &QPushButton::clicked, this, [this] { actualice(); });
    connect(BtMovimiento, &QPushButton::clicked, this, [this] { movimiento(); });
    connect(BtLotes, &QPushButton::clicked, this, [this] { abra_lotes(); });
    connect(BtReservas, &QPushButton::clicked, this, [this] { reservas(); });
    connect(BtOrdenes, &QPushButton::clicked, this, [this] { ordenes(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { close(); });
    connect(BtMovLote, &QPushButton::clicked, this, [this] { movimiento_lote(); });
    connect(BtCerrarLotes, &QPushButton::clicked, this, [this] { cierre_lotes(); });
    // The index is not needed: pressing the mouse has already made that cell the current one, and
    // movimiento reads the current row.
    connect(GrInventario, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { movimiento(); });
    connect(CkFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosInventario->muestre(si); });
    // The two options take effect at the next calculation; ticking them only keeps the filter row as
    // "Habilitar filtros" says.
    for (QCheckBox *c : {CkCeros, CkNiif})
        connect(c, &QCheckBox::toggled, this, [this] { FiltrosInventario->muestre(CkFiltros->isChecked()); });
    // A key whose screen is not part of the program opens nothing: its button is greyed.
    RegistroPantallas &registro = RegistroPantallas::instancia();
    registro.enlace(BtMovimiento, QStringLiteral("Tfmovarti"));
    registro.enlace(BtReservas, QStringLiteral("Tfreservart"));
    registro.enlace(BtOrdenes, QStringLiteral("Tfordeninvart"));
    registro.enlace(BtMovLote, QStringLiteral("Tfmovlote"));
}

// The active warehouses the user may see: those of the user's branch and of every branch when the
// user has one, those assigned to the user when the company filters by user; plus "Todas" ("0").
void Tfconsinven::abra_bodegas()
{
    // Conditions are added piece by piece, and `valores` must receive its entries in the order of
    // the question marks: first the branch, then the user.
    QString sql = QStringLiteral("select BODE_COD, BODE_NOM from BODEGA where BODE_ACTIVA = 'S'");
    QVariantList valores;
    if (fdm->agencia_usuario != 0) {
        // coalesce makes a warehouse without a branch count as branch 0, the one that every user
        // sees.
        sql += QStringLiteral(" and (coalesce(SUCU_ID, 0) = ? or coalesce(SUCU_ID, 0) = 0)");
        valores << fdm->agencia_usuario;
    }
    // Only the exact value "SI" turns this filter on; a missing or different setting leaves the
    // list unrestricted by user.
    if (fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("EXISTENCIAS"),
                           QStringLiteral("FILTRAR BODEGAS POR USUARIO")) == QLatin1String("SI")) {
        sql += QStringLiteral(" AND EXISTS(SELECT BODE_COD FROM BODEGAS_USUARIO WHERE BODE_COD = BODEGA.BODE_COD "
                              "AND USER_COD = ?)");
        valores << usuario_bodegas_consinven();
    }
    sql += QStringLiteral(" order by BODE_NOM");
    QList<db::Row> filas;
    // A failed read is reported and leaves `filas` empty, so the box still gets its "Todas" entry.
    try {
        filas = fdm->Velquor.select(sql, valores);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    CbBodega->clear();
    // The "0" stored with this entry is what bodega() returns for it; calcule and abra_lotes
    // compare against that value, not against the caption.
    CbBodega->addItem(QStringLiteral("Todas"), QStringLiteral("0"));
    for (const db::Row &r : std::as_const(filas))
        CbBodega->addItem(r.text(1), r.text(0).trimmed());
    // No warehouse chosen until the user chooses one.
    CbBodega->setCurrentIndex(-1);
}

// Three kinds of answer: empty while nothing is chosen, "0" for "Todas", otherwise the code of the
// warehouse.
QString Tfconsinven::bodega() const { return CbBodega->currentIndex() < 0 ? QString() : CbBodega->currentData().toString(); }

// The callers take an empty answer as "no item in focus" and do nothing.
QString Tfconsinven::articulo_actual() const
{
    if (!CInventario->isActive())
        return {};
    // Gives the row in CInventario and not the one on screen; the two differ as soon as the grid
    // is sorted or filtered.
    const int fila = fila_consulta(GrInventario, OrdenInventario);
    // Covers a grid without a current cell and a row number beyond the records now loaded.
    if (fila < 0 || fila >= CInventario->recordCount())
        return {};
    return CInventario->rowValues(fila).value(CInventario->fieldIndex(QStringLiteral("CODIGO"))).toString().trimmed();
}

void Tfconsinven::calcule()
{
    // A date still being typed would otherwise not be part of the calculation.
    ECorte->commitTyped();
    // The 18 values that follow are matched by position with the 18 names of kParametros in
    // ejecute. Items, families and groups run from an empty text to "zz", and the warehouse is
    // given as both its limits. A cut of 31 March sends 1 April as FECHA. DETALLE is "N" only when
    // the warehouse is "0".
    const QString b = bodega();
    // The stock at the close of the cut date: the procedure takes the day after it.
    argumentos_ = {ECorte->date().addDays(1),
                   QString(), QStringLiteral("zz"), QString(), QStringLiteral("zz"), QString(), QStringLiteral("zz"),
                   b, b, QStringLiteral("C"), QStringLiteral("G"),
                   b != QLatin1String("0") ? QStringLiteral("B") : QStringLiteral("N"),
                   QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
                   CkNiif->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
                   fdm->agencia_usuario};
    // Kept apart from argumentos_ because it changes the text of the query and is not a parameter
    // of the procedure.
    ceros_ = CkCeros->isChecked();
    // The item in focus is read before ejecute closes the dataset; afterwards it could no longer
    // be found.
    ejecute(articulo_actual());
}

void Tfconsinven::actualice()
{
    // Before the first calculation there is nothing to repeat.
    if (!calculado())
        return;
    // Uses the stored arguments, so a date or warehouse changed since the last calculation is not
    // taken into account here.
    ejecute(articulo_actual());
}

void Tfconsinven::ejecute(const QString &volver_a)
{
    // The parameters in the procedure's own order. argumentos_ is paired with this array by index,
    // so a parameter added or moved here must be added or moved in calcule too.
    static const char *const kParametros[] = {"FECHA", "ARTI_DESDE", "ARTI_HASTA", "FAMI_DESDE", "FAMI_HASTA",
                                              "GRUP_DESDE", "GRUP_HASTA", "BODE_DESDE", "BODE_HASTA", "ORDEN",
                                              "AGRUPA", "DETALLE", "RESERVA", "PESO", "IMPUESTOS", "INACTIVOS",
                                              "NIIF", "SUCURSAL"};
    // `columnas` collects the names to select and `marcas` the named markers, such as ":FECHA" and
    // ":ARTI_DESDE". Only constant names enter the query's text; the user's choices travel as
    // parameters.
    QStringList columnas, marcas;
    for (const ColumnaConsInven &c : kVisiblesConsInven)
        columnas << QString::fromLatin1(c.nombre);
    for (const char *c : kOcultasConsInven)
        columnas << QString::fromLatin1(c);
    for (const char *p : kParametros)
        marcas << u':' + QString::fromLatin1(p);
    QString sql = QStringLiteral("select ") + columnas.join(QStringLiteral(", ")) +
                  QStringLiteral(" from existencias_desde_hasta(") + marcas.join(QStringLiteral(", ")) + u')';
    // Drops only balances of exactly zero; an item with a negative balance, say -3, stays in the
    // list.
    if (!ceros_)
        sql += QStringLiteral(" WHERE CANT <> 0");
    // The old result is closed before the command changes, and the values of the previous run are
    // cleared before the new ones are set.
    CInventario->close();
    CInventario->setCommandText(sql);
    CInventario->clearParams();
    for (int i = 0; i < argumentos_.size(); ++i)
        CInventario->setParam(QString::fromLatin1(kParametros[i]), argumentos_.at(i));
    // The whole result is loaded at once, so the search for `volver_a` below and the footer's
    // total cover all the items.
    if (CInventario->open())
        CInventario->fetchAll();
    if (FiltrosInventario->isVisible())
        FiltrosInventario->reconstruya();
    // Back on the item the user was on, when it is still listed; otherwise on the first row.
    int fila = 0;
    // The item is looked up by its code, since its row number may have changed with the new
    // result.
    if (!volver_a.isEmpty() && CInventario->isActive() && CInventario->locate(QStringLiteral("CODIGO"), volver_a))
        fila = CInventario->currentRow();
    // The row found belongs to the dataset and the grid shows the sorter, so it has to be mapped.
    // qMax turns a -1, the answer for not found, into the first row or column.
    const QModelIndex destino =
        OrdenInventario->mapFromSource(CInventario->index(qMax(0, fila), qMax(0, CInventario->columnOfField(QStringLiteral("CODIGO")))));
    // Invalid when the result is empty or the filters hide the row; no cell is chosen then.
    if (destino.isValid())
        GrInventario->setCurrentIndex(destino);
    GrInventario->setFocus();
}

void Tfconsinven::abra(const QString &clase)
{
    if (RegistroPantallas::instancia().existe(clase))
        abra_pantalla(clase);
}

void Tfconsinven::movimiento()
{
    const QString articulo = articulo_actual();
    // Checked before anything is written, so the shared fields of fdm keep their values when no
    // screen is going to open.
    if (articulo.isEmpty() || !RegistroPantallas::instancia().existe(QStringLiteral("Tfmovarti")))
        return;
    const QDate corte = ECorte->date();
    // The movement is asked for the whole month of the cut. A cut of 2024/02/15 gives 2024/02/01
    // to 2024/02/29: adding one month and taking away one day finds the last day whatever the
    // month's length.
    const QDate inicio(corte.year(), corte.month(), 1);
    fdm->fecha_inicial_consulta = inicio.toString(kFechaConsInven);
    fdm->fecha_final_consulta = inicio.addMonths(1).addDays(-1).toString(kFechaConsInven);
    fdm->articulo_buscado = articulo;
    abra(QStringLiteral("Tfmovarti"));
}

bool Tfconsinven::abra_lotes()
{
    const QString articulo = articulo_actual();
    if (articulo.isEmpty())
        return false;
    CLotes->close();
    // The two queries below use different parameters; clearing drops the BODE or SUCURSAL left by
    // the previous opening.
    CLotes->clearParams();
    CLotes->setParam(QStringLiteral("ARTI"), articulo);
    // A lot with 3 units in one warehouse and 5 in another gives a single row of 8. Lots whose sum
    // is not above zero are left out, and the left join keeps a lot without a row in LOTES, which
    // then has no expiry date and sorts among the last.
    if (bodega() == QLatin1String("0")) {
        // "Todas": each lot's balance over the warehouses the query counts (the user's branch and every
        // branch's, or all), in LISTA_LOTES's order; one warehouse alone has no lot called "0".
        CLotes->setCommandText(QStringLiteral(
            "select s.LOTE_NRO LOTE, sum(s.SALO_CANT) SALDO, l.LOTE_VENCE VENCE "
            "from SALDOS_LOTE s join BODEGA w on w.BODE_COD = s.BODE_COD "
            "left join LOTES l on l.ARTI_COD = s.ARTI_COD and l.LOTE_NRO = s.LOTE_NRO "
            "where s.ARTI_COD = :ARTI and s.LOTE_NRO <> '' "
            "and (:SUCURSAL = 0 or coalesce(w.SUCU_ID, 0) = :SUCURSAL or coalesce(w.SUCU_ID, 0) = 0) "
            "group by s.LOTE_NRO, l.LOTE_VENCE, l.LOTE_FECHA having sum(s.SALO_CANT) > 0 "
            "order by l.LOTE_VENCE nulls last, l.LOTE_FECHA nulls last, s.LOTE_NRO"));
        // A user without a branch sends 0, which makes the branch condition true for all the
        // warehouses.
        CLotes->setParam(QStringLiteral("SUCURSAL"), fdm->agencia_usuario);
    } else {
        CLotes->setCommandText(QStringLiteral("select LOTE, SALDO, VENCE from lista_lotes (:ARTI, :BODE, 0)"));
        CLotes->setParam(QStringLiteral("BODE"), bodega());
    }
    CLotes->open();
    // The panel is shown even when the query failed; the answer below tells the caller whether the
    // lots were read.
    PnLotes->coloque(GrInventario, QSize(460, 230));
    GrLotes->setFocus();
    return CLotes->isActive();
}

void Tfconsinven::cierre_lotes()
{
    // Only hides the panel: CLotes stays open until the next opening or until the screen closes.
    PnLotes->hide();
    GrInventario->setFocus();
}

void Tfconsinven::movimiento_lote()
{
    if (!RegistroPantallas::instancia().existe(QStringLiteral("Tfmovlote")) || !CLotes->isActive() || CLotes->isEmpty())
        return;
    // The item is the one the lots were read for, taken from the query's parameter, because the
    // focus in the main grid may have moved while the panel was open.
    fdm->articulo_buscado = CLotes->param(QStringLiteral("ARTI")).toString();
    if (fdmArt) {
        const QDate vence = CLotes->value(QStringLiteral("VENCE")).toDate();
        // A lot without an expiry date hands over an empty text, which also replaces the date left
        // by an earlier lot.
        fdmArt->vencimiento_lote_consulta = vence.isValid() ? vence.toString(kFechaConsInven) : QString();
        fdmArt->lote_consulta = CLotes->text(QStringLiteral("LOTE"));
        fdmArt->bodega_consulta = bodega();
    }
    abra(QStringLiteral("Tfmovlote"));
}

void Tfconsinven::reservas()
{
    const QString articulo = articulo_actual();
    if (articulo.isEmpty() || !RegistroPantallas::instancia().existe(QStringLiteral("Tfreservart")))
        return;
    // The cut date is read from the box as it stands now, not from the last calculation.
    fdm->fecha_consulta = ECorte->date().toString(kFechaConsInven);
    fdm->articulo_existencias = articulo;
    abra(QStringLiteral("Tfreservart"));
}

// Fills the same two fields of fdm as reservas, so each call overwrites what the other left there.
void Tfconsinven::ordenes()
{
    const QString articulo = articulo_actual();
    if (articulo.isEmpty() || !RegistroPantallas::instancia().existe(QStringLiteral("Tfordeninvart")))
        return;
    fdm->fecha_consulta = ECorte->date().toString(kFechaConsInven);
    fdm->articulo_existencias = articulo;
    abra(QStringLiteral("Tfordeninvart"));
}

// Reached through Shift+F6 in shortcutKey; it hands over the item alone, with no date.
void Tfconsinven::datos_adicionales()
{
    const QString articulo = articulo_actual();
    if (articulo.isEmpty() || !RegistroPantallas::instancia().existe(QStringLiteral("Tfdatosadicart")))
        return;
    fdm->articulo_ficha = articulo;
    abra(QStringLiteral("Tfdatosadicart"));
}

void Tfconsinven::activar()
{
    // Moving the focus is pointless on a hidden screen, and closeEvent raises cerrando_ so that an
    // activation during the closing does nothing.
    if (cerrando_ || !isVisible())
        return;
    // The lots panel floats over the grid, so while it is open the focus returns to it.
    if (PnLotes->isVisible())
        GrLotes->setFocus();
    else
        GrInventario->setFocus();
}

bool Tfconsinven::functionKey(int key)
{
    // A function key does not take the focus out of the date box, so the typed date is committed
    // here before any action reads it.
    ECorte->commitTyped();
    switch (key) {
    case Qt::Key_F5:
        actualice();
        return true;
    case Qt::Key_F8:
        movimiento();
        return true;
    case Qt::Key_F11:
        close();
        return true;
    case Qt::Key_F12:
        abra_lotes();
        return true;
    case Qt::Key_F2:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F9:
        // They name buttons of another key in the captions; they do nothing here.
        return true;
    default:
        return false;
    }
}

bool Tfconsinven::shortcutKey(QKeyEvent *event)
{
    // The keypad flag is ignored, but any other extra modifier, such as Ctrl with Shift, makes the
    // comparison fail.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (event->key() == Qt::Key_F6 && mods == Qt::ShiftModifier) {
        datos_adicionales();
        return true;
    }
    return false;
}

void Tfconsinven::closeEvent(QCloseEvent *event)
{
    // Raised before the base handles the event, because closing can itself cause an activation and
    // lead to activar.
    cerrando_ = true;
    ui::ScreenBase::closeEvent(event);
    // The base may refuse to close. The datasets are closed only after acceptance; otherwise the
    // flag is lowered and the screen goes on with its rows.
    if (event->isAccepted()) {
        CInventario->close();
        CLotes->close();
    } else {
        cerrando_ = false;
    }
}
