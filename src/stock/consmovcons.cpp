/*
 * Shows the consolidated stock movement between two dates, in units or in values, in a read-only
 * grid with a filter row and totals below. The constructor builds the controls and an empty
 * dataset, then fills the branch and warehouse lists; no movement is queried until cargue runs.
 * cargue copies the mode, dates, branch and warehouse into members, and ejecute builds its query
 * from those members alone. Both ejecute and muestre_columnas depend on modo_, so it must be set
 * before either runs. The current item leads on to two other screens, which receive their
 * arguments through fields of fdm.
 */
#include "stock/consmovcons.h"

#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/listaconsulta.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// The form in which detalle hands the dates to the movement screen, as text: 1 March 2024 becomes
// 2024/03/01.
const QString kFechaConsolidado = QStringLiteral("yyyy/MM/dd");
const QString kImporteConsolidado = QStringLiteral("#,###.##");

// One column of the grid: the field name used in the queries, its caption, and whether it is an
// amount. An amount column gets the number format and a sum in the footer; the others get neither.
struct ColumnaConsolidado {
    const char *nombre;
    const char *titulo;
    bool importe;
};
// The single list behind the dataset fields, the select list and the footer sums. ejecute asks for
// all these names in both modes, so both stored procedures must return every one, including those
// the mode hides, such as TRASLADO in values. A name missing from either procedure makes that
// mode's query fail.
const ColumnaConsolidado kColumnasConsolidado[] = {
    {"CODIGO", "Código", false},       {"DESCRIPCION", "Descripción", false}, {"CODFAM", "Fam", false},
    {"CODGRP", "Grp.", false},         {"CODSUBG", "Subg.", false},           {"CODMARCA", "Fabr", false},
    {"CODSUBM", "Marca", false},       {"IVA", "IVA", false},                 {"UNIDAD", "Unidad", false},
    {"INICIAL", "S. Inicial", true},   {"ENTRADA", "Entradas", true},         {"SALIDA", "Salidas", true},
    {"TRASLADO", "Traslado", true},    {"AJUSTE", "Ajuste", true},            {"ENSAMBLE", "Ensamble", true},
    {"DESENSAMBLE", "Desensamble", true}, {"COMPRA", "Compra", true},         {"REMCOMP", "Rem.Comp", true},
    {"DEVCOMP", "Dev.Compra", true},   {"VENTA", "Venta", true},              {"REMCLIE", "Rem.Clie", true},
    {"DEVCLIE", "Dev.Clie", true},     {"NOTADB", "Nota Db", true},           {"NOTACR", "Nota Cr", true},
    {"FINAL", "S. Final", true},
};
// The footers in bold; the others from TRASLADO to NOTACR in "#,###.00".
const char *const kNegritaConsolidado[] = {"INICIAL", "ENTRADA", "SALIDA", "FINAL"};

}  // namespace

// The order matters: cree_controles comes first because the later calls use the combos, the grid
// and the dataset it creates. Activation is followed last, once all that activar touches exists.
Tfconsmovcons::Tfconsmovcons(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfconsmovcons"));
    setWindowTitle(QStringLiteral("Movimiento consolidado mensual"));
    cree_controles();
    finishCreation();
    // The columns show before the first load, with no rows.
    CMovimiento->createDataSet();
    abra_agencias();
    abra_bodegas();
    muestre_columnas();
    siga_activacion(this, [this] { activar(); });
}

Tfconsmovcons::~Tfconsmovcons() = default;

void Tfconsmovcons::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(3);

    // The default period is the whole current month: the first day, then one month on and one day
    // back. On 15 February 2024 that gives 1 February to 1 March less a day, 29 February; in
    // December the same sum passes through 1 January of the next year.
    const QDate hoy = db::Clock::today();
    const QDate inicio(hoy.year(), hoy.month(), 1);
    auto *cabecera = new QHBoxLayout;
    auto *lbDesde = new QLabel(QStringLiteral("Desde:"), this);
    EDesde = new ui::DateBox(inicio, this);
    EDesde->setObjectName(QStringLiteral("EDesde"));
    lbDesde->setBuddy(EDesde);
    auto *lbHasta = new QLabel(QStringLiteral("Hasta:"), this);
    EHasta = new ui::DateBox(inicio.addMonths(1).addDays(-1), this);
    EHasta->setObjectName(QStringLiteral("EHasta"));
    lbHasta->setBuddy(EHasta);
    // The labels of branch and warehouse are members, unlike those of the dates, because
    // muestre_columnas hides them together with their combos.
    LbAgencia = new QLabel(QStringLiteral("Agencia:"), this);
    CbAgencia = new QComboBox(this);
    CbAgencia->setObjectName(QStringLiteral("CbAgencia"));
    CbAgencia->setMinimumWidth(160);
    LbAgencia->setBuddy(CbAgencia);
    LbBodega = new QLabel(QStringLiteral("Bodega:"), this);
    CbBodega = new QComboBox(this);
    CbBodega->setObjectName(QStringLiteral("CbBodega"));
    CbBodega->setMinimumWidth(160);
    LbBodega->setBuddy(CbBodega);
    CkFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CkFiltros->setObjectName(QStringLiteral("CkFiltros"));
    for (QWidget *w : std::initializer_list<QWidget *>{lbDesde, EDesde, lbHasta, EHasta, LbAgencia, CbAgencia, LbBodega,
                                                        CbBodega, CkFiltros})
        cabecera->addWidget(w);
    cabecera->addStretch(1);
    capa->addLayout(cabecera);

    auto *teclas = new QHBoxLayout;
    teclas->setSpacing(2);
    BtUnidades = ui::keyButton(QStringLiteral("F11: Ver unidades"), this, "BtUnidades");
    BtValores = ui::keyButton(QStringLiteral("F12: Ver valores"), this, "BtValores");
    BtActualizar = ui::keyButton(QStringLiteral("F5: Actualizar"), this, "BtActualizar");
    BtDetalle = ui::keyButton(QStringLiteral("F8: Ver detalle"), this, "BtDetalle");
    for (QPushButton *b : {BtUnidades, BtValores, BtActualizar, BtDetalle})
        teclas->addWidget(b);
    teclas->addStretch(1);
    capa->addLayout(teclas);

    CMovimiento = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CMovimiento"), this);
    CMovimiento->setObjectName(QStringLiteral("CMovimiento"));
    CMovimiento->setProviderName(QStringLiteral("QMovimiento"));
    CMovimiento->setReadOnly(true);
    // Declaring the fields here gives the grid its columns before any query has run; the
    // constructor then creates the empty dataset from them.
    for (const ColumnaConsolidado &c : kColumnasConsolidado) {
        db::Field &f = CMovimiento->addField(QString::fromLatin1(c.nombre), db::FieldType::Text, 0);
        // The captions hold accented letters, so they are read as UTF-8; the field names are plain
        // ASCII and Latin-1 is enough for them.
        f.displayName = QString::fromUtf8(c.titulo);
        f.persistent = true;
        f.readOnly = true;
    }
    // The column IVA has no caption of its own.
    CMovimiento->setDisplayName(QStringLiteral("IVA"), QString());
    const RejillaConsulta rejilla = cree_rejilla_consulta(this, this, CMovimiento, "GrMovimiento", "FiltrosMovimiento");
    OrdenMovimiento = rejilla.orden;
    GrMovimiento = rejilla.rejilla;
    FiltrosMovimiento = rejilla.filtros;
    GrMovimiento->setExportName(QStringLiteral("MoviMensu"));
    // sumas gathers the sixteen amount columns. sencillas receives the twelve of them not named in
    // kNegritaConsolidado, which lose the bold and take their own sum format.
    QStringList sumas, sencillas;
    for (const ColumnaConsolidado &c : kColumnasConsolidado)
        if (c.importe) {
            const QString n = QString::fromLatin1(c.nombre);
            GrMovimiento->setNumberFormat(n, kImporteConsolidado);
            sumas << n;
        }
    GrMovimiento->setStretchColumn(QStringLiteral("DESCRIPCION"));
    capa->addWidget(FiltrosMovimiento);
    capa->addWidget(GrMovimiento, 1);
    PieMovimiento = new ui::GridFooter(GrMovimiento, this);
    PieMovimiento->setObjectName(QStringLiteral("PieMovimiento"));
    PieMovimiento->setCountColumn(QStringLiteral("CODIGO"));
    PieMovimiento->setCaption(QStringLiteral("DESCRIPCION"), QStringLiteral("TOTALES"));
    PieMovimiento->setSumColumns(sumas);
    for (const QString &n : std::as_const(sumas)) {
        bool negrita = false;
        for (const char *b : kNegritaConsolidado)
            negrita = negrita || n == QLatin1String(b);
        if (!negrita) {
            sencillas << n;
            PieMovimiento->setSumFormat(n, QStringLiteral("#,###.00"));
        }
    }
    PieMovimiento->setPlainColumns(sencillas);
    capa->addWidget(PieMovimiento);

    // The waiting panel, over the grid while a load runs.
    PnEspera = new QLabel(QStringLiteral("Generando informe. espere un momento..."), this);
    PnEspera->setObjectName(QStringLiteral("PnEspera"));
    PnEspera->setAlignment(Qt::AlignCenter);
    PnEspera->setFrameShape(QFrame::Panel);
    PnEspera->setFrameShadow(QFrame::Raised);
    PnEspera->setAutoFillBackground(true);
    {
        QFont f = PnEspera->font();
        f.setBold(true);
        PnEspera->setFont(f);
    }
    // The panel belongs to no layout, so nothing places it automatically: ejecute and resizeEvent
    // centre it by hand from this fixed size.
    PnEspera->resize(360, 60);
    PnEspera->hide();

    connect(BtUnidades, &QPushButton::clicked, this, [this] { cargue(Modo::Unidades); });
    connect(BtValores, &QPushButton::clicked, this, [this] { cargue(Modo::Valores); });
    connect(BtActualizar, &QPushButton::clicked, this, [this] { actualice(); });
    connect(BtDetalle, &QPushButton::clicked, this, [this] { detalle(); });
    // The index of the double click is dropped, since detalle works on the current row of the
    // grid.
    connect(GrMovimiento, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { detalle(); });
    connect(CkFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosMovimiento->muestre(si); });
    // Choosing a name sets the branch to the id of the first branch with that name.
    connect(CbAgencia, &QComboBox::activated, this, [this](int i) {
        const int primera = CbAgencia->findText(CbAgencia->itemText(i), Qt::MatchExactly);
        sucursal_ = CbAgencia->itemData(primera >= 0 ? primera : i).toString();
    });
    RegistroPantallas::instancia().enlace(BtDetalle, QStringLiteral("Tfmovarti"));
}

// The branches: a user of a branch queries that branch only; any other user chooses one, or all of
// them ("Todas...", id 0, when no branch has that id).
void Tfconsmovcons::abra_agencias()
{
    CbAgencia->clear();
    // For a user tied to a branch the combo stays empty and disabled, and sucursal_ is fixed to
    // that branch. No query is needed.
    if (fdm->agencia_usuario != 0) {
        sucursal_ = QString::number(fdm->agencia_usuario);
        CbAgencia->setEnabled(false);
        return;
    }
    // If the select fails and the handler returns, filas is still empty; the list then holds just
    // "Todas..." and sucursal_ becomes "0".
    QList<db::Row> filas;
    try {
        filas = fdm->Velquor.select(QStringLiteral("select SUCU_ID, SUCU_NOMBRE from SUCURSALES order by SUCU_ID"));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    bool hay_cero = false;
    for (const db::Row &r : std::as_const(filas))
        hay_cero = hay_cero || r.value(0).toInt() == 0;
    if (!hay_cero)
        CbAgencia->addItem(QStringLiteral("Todas..."), QStringLiteral("0"));
    for (const db::Row &r : std::as_const(filas))
        CbAgencia->addItem(r.text(1), QString::number(r.value(0).toInt()));
    CbAgencia->setCurrentIndex(CbAgencia->count() > 0 ? 0 : -1);
    // sucursal_ has to be set here by hand: the combo's activated signal comes from a choice of
    // the user, not from setCurrentIndex.
    sucursal_ = CbAgencia->count() > 0 ? CbAgencia->itemData(0).toString() : QStringLiteral("0");
    CbAgencia->setEnabled(true);
}

// The active warehouses; a user of a branch sees those of the branch and of every branch.
void Tfconsmovcons::abra_bodegas()
{
    QString sql = QStringLiteral("select BODE_COD, BODE_NOM from BODEGA where BODE_ACTIVA = 'S'");
    QVariantList valores;
    if (fdm->agencia_usuario != 0) {
        // A warehouse with a null branch counts as branch 0, that is, common to all. For a user of
        // branch 3 the list holds the warehouses of 3, of 0 and those without a branch.
        sql += QStringLiteral(" and (coalesce(SUCU_ID, 0) = ? or coalesce(SUCU_ID, 0) = 0)");
        valores << fdm->agencia_usuario;
    }
    sql += QStringLiteral(" order by BODE_NOM");
    QList<db::Row> filas;
    try {
        filas = fdm->Velquor.select(sql, valores);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    CbBodega->clear();
    // "Todas" is added even when the select failed, so there is an entry to select and bodega()
    // gives "0".
    CbBodega->addItem(QStringLiteral("Todas"), QStringLiteral("0"));
    for (const db::Row &r : std::as_const(filas))
        CbBodega->addItem(r.text(1), r.text(0).trimmed());
    CbBodega->setCurrentIndex(0);
}

// Without a selection the answer is "0", the same as "Todas", so ejecute never receives an empty
// code from here.
QString Tfconsmovcons::bodega() const
{
    return CbBodega->currentIndex() < 0 ? QStringLiteral("0") : CbBodega->currentData().toString();
}

// Gives the trimmed code of the current row, or an empty string when the dataset is closed or no
// row is current. The callers take empty as "no item". The row is checked against the record count
// before its values are read.
QString Tfconsmovcons::articulo_actual() const
{
    if (!CMovimiento->isActive())
        return {};
    const int fila = fila_consulta(GrMovimiento, OrdenMovimiento);
    if (fila < 0 || fila >= CMovimiento->recordCount())
        return {};
    return CMovimiento->rowValues(fila).value(CMovimiento->fieldIndex(QStringLiteral("CODIGO"))).toString().trimmed();
}

// Fits the screen to modo_. The values query takes dates only, so branch and warehouse are hidden
// there; TRASLADO shows in units, NOTADB and NOTACR in values. A column the grid lacks is skipped,
// and a visible filter row is rebuilt because the set of visible columns may have changed.
void Tfconsmovcons::muestre_columnas()
{
    const bool valores = modo_ == Modo::Valores;
    for (QWidget *w : std::initializer_list<QWidget *>{LbAgencia, CbAgencia, LbBodega, CbBodega})
        w->setVisible(!valores);
    auto muestre = [this](const char *campo, bool visible) {
        const int c = GrMovimiento->columnOf(QString::fromLatin1(campo));
        if (c >= 0)
            GrMovimiento->setColumnHidden(c, !visible);
    };
    muestre("TRASLADO", !valores);
    muestre("NOTADB", valores);
    muestre("NOTACR", valores);
    if (FiltrosMovimiento->isVisible())
        FiltrosMovimiento->reconstruya();
    PieMovimiento->update();
}

// Starts a new load with what the controls hold now. The typed dates are committed first, since
// F11 or F12 can arrive while the cursor is still in a date box. The current item is read before
// ejecute closes the dataset, as afterwards there would be no row to read it from.
void Tfconsmovcons::cargue(Modo modo)
{
    EDesde->commitTyped();
    EHasta->commitTyped();
    const QString volver_a = articulo_actual();
    modo_ = modo;
    desde_ = EDesde->date();
    hasta_ = EHasta->date();
    sucursal_cargada_ = sucursal_;
    bodega_cargada_ = bodega();
    cargado_ = true;
    ejecute(volver_a);
}

// Repeats the query with the values cargue stored. A date, branch or warehouse changed since then
// has no effect until F11 or F12 is used.
void Tfconsmovcons::actualice()
{
    // Before the first load there is no query to repeat.
    if (!cargado_)
        return;
    ejecute(articulo_actual());
}

// Runs the stored query and returns to the item volver_a, or to the first record if that is empty
// or no longer in the result.
void Tfconsmovcons::ejecute(const QString &volver_a)
{
    // Centres the panel without letting it start off the window: with a width of 1000 the 360 wide
    // panel starts at 320, with a width of 300 at 0.
    PnEspera->move(qMax(0, (width() - PnEspera->width()) / 2), qMax(0, (height() - PnEspera->height()) / 2));
    PnEspera->show();
    PnEspera->raise();
    // The load runs within this same call, before control returns to the event loop, so the panel
    // must be painted at once; an ordinary update would wait until the load was over.
    PnEspera->repaint();
    muestre_columnas();
    QStringList columnas;
    for (const ColumnaConsolidado &c : kColumnasConsolidado)
        columnas << QString::fromLatin1(c.nombre);
    const QString lista = columnas.join(QStringLiteral(", "));
    CMovimiento->close();
    // The two queries take different parameters. Clearing them keeps SUCURSAL and the warehouse
    // bounds of a units load out of a later values query, which names only DESDE and HASTA.
    CMovimiento->clearParams();
    CMovimiento->setParam(QStringLiteral("DESDE"), desde_);
    CMovimiento->setParam(QStringLiteral("HASTA"), hasta_);
    if (modo_ == Modo::Valores) {
        CMovimiento->setCommandText(QStringLiteral("select ") + lista + QStringLiteral(" from kardex_inventario_mes(:DESDE, :HASTA)"));
    } else {
        CMovimiento->setCommandText(QStringLiteral("select ") + lista +
                                    QStringLiteral(" from movimiento_inventario_mes(:DESDE, :HASTA, :SUCURSAL, :BODE_DESDE, :BODE_HASTA)"));
        CMovimiento->setParam(QStringLiteral("SUCURSAL"), sucursal_cargada_.toInt());
        // The procedure takes a range of warehouses. "0" is sent as "0" to "zz" to cover them all;
        // a single warehouse, say "05", is sent as both bounds, "05" to "05".
        const bool todas = bodega_cargada_ == QLatin1String("0");
        CMovimiento->setParam(QStringLiteral("BODE_DESDE"), todas ? QStringLiteral("0") : bodega_cargada_);
        CMovimiento->setParam(QStringLiteral("BODE_HASTA"), todas ? QStringLiteral("zz") : bodega_cargada_);
    }
    if (CMovimiento->open())
        CMovimiento->fetchAll();
    // The panel goes whether the load succeeded or not: a failure was told by the error handler.
    PnEspera->hide();
    muestre_columnas();
    int fila = 0;
    if (!volver_a.isEmpty() && CMovimiento->isActive() && CMovimiento->locate(QStringLiteral("CODIGO"), volver_a))
        fila = CMovimiento->currentRow();
    // fila counts records of the dataset, while the grid shows them through OrdenMovimiento, so
    // the position has to be mapped. Without a valid result, the current cell is left as it is.
    const QModelIndex destino = OrdenMovimiento->mapFromSource(
        CMovimiento->index(qMax(0, fila), qMax(0, CMovimiento->columnOfField(QStringLiteral("CODIGO")))));
    if (destino.isValid())
        GrMovimiento->setCurrentIndex(destino);
    GrMovimiento->setFocus();
    repaint();
}

// Opens the movement of the current item, and does nothing without an item or when the screen is
// not registered. The item and dates go into fdm before the screen is opened, so that they are in
// place when it starts. The dates are those now in the boxes, not the ones of the last load.
void Tfconsmovcons::detalle()
{
    const QString articulo = articulo_actual();
    if (articulo.isEmpty() || !RegistroPantallas::instancia().existe(QStringLiteral("Tfmovarti")))
        return;
    EDesde->commitTyped();
    EHasta->commitTyped();
    fdm->fecha_inicial_consulta = EDesde->date().toString(kFechaConsolidado);
    fdm->fecha_final_consulta = EHasta->date().toString(kFechaConsolidado);
    fdm->articulo_buscado = articulo;
    abra_pantalla(QStringLiteral("Tfmovarti"));
}

// Works like detalle but hands over the item alone, in articulo_ficha, a field separate from the
// articulo_buscado used for the movement.
void Tfconsmovcons::datos_adicionales()
{
    const QString articulo = articulo_actual();
    if (articulo.isEmpty() || !RegistroPantallas::instancia().existe(QStringLiteral("Tfdatosadicart")))
        return;
    fdm->articulo_ficha = articulo;
    abra_pantalla(QStringLiteral("Tfdatosadicart"));
}

// Gives the keyboard to the grid, except while the window is closing or hidden, when taking the
// focus would be out of place.
void Tfconsmovcons::activar()
{
    if (cerrando_ || !isVisible())
        return;
    GrMovimiento->setFocus();
}

// True tells the caller that the key was used, even if the action had nothing to do, as with F5
// before the first load.
bool Tfconsmovcons::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        actualice();
        return true;
    case Qt::Key_F8:
        detalle();
        return true;
    case Qt::Key_F11:
        cargue(Modo::Unidades);
        return true;
    case Qt::Key_F12:
        cargue(Modo::Valores);
        return true;
    default:
        return false;
    }
}

bool Tfconsmovcons::shortcutKey(QKeyEvent *event)
{
    // The keypad flag is removed because the modifiers are compared for equality: Shift with that
    // flag still counts as Shift, while Ctrl+Shift+F6 does not match.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (event->key() == Qt::Key_F6 && mods == Qt::ShiftModifier) {
        datos_adicionales();
        return true;
    }
    return false;
}

void Tfconsmovcons::resizeEvent(QResizeEvent *event)
{
    ui::ScreenBase::resizeEvent(event);
    PnEspera->move(qMax(0, (width() - PnEspera->width()) / 2), qMax(0, (height() - PnEspera->height()) / 2));
}

void Tfconsmovcons::closeEvent(QCloseEvent *event)
{
    // Set before the base class handles the event, so that an activation during the closing does
    // not move the focus. If the close is refused the flag is cleared and the data stays open; the
    // dataset is closed only once the event is accepted.
    cerrando_ = true;
    ui::ScreenBase::closeEvent(event);
    if (event->isAccepted())
        CMovimiento->close();
    else
        cerrando_ = false;
}
