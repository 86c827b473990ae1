/*
 * Searches the official chart of accounts and either hands one account to the opener or creates
 * several at once. The kind of chart is read from the configuration once, in the constructor, and
 * limits every query. busque() rebuilds the query from the search boxes and an order column; the
 * first load, the search button and the column titles all go through it. Two exits use the result:
 * seleccione() emits the current row and leaves with 1, while cree_seleccionadas() runs a database
 * procedure for each selected row and leaves with 2.
 */
#include "accounting/puc.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/busqueda.h"
#include "shell/dm.h"
#include "shell/principal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

// Turns the configured chart name into the number that busque() compares with TIPU_COD. Spaces at
// the ends and letter case do not matter, so " Oficial " gives 2. Any other text gives 5, and so
// does an empty one, which is what the constructor passes when there is no data module.
int Tfpuc::tipo_puc(const QString &valor)
{
    const QString v = valor.trimmed().toUpper();
    if (v == QLatin1String("COMERCIAL"))
        return 1;
    if (v == QLatin1String("OFICIAL"))
        return 2;
    if (v == QLatin1String("COOPERATIVO"))
        return 3;
    if (v == QLatin1String("SERVICIOSP"))
        return 4;
    return 5;
}

Tfpuc::Tfpuc(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfpuc"));
    setWindowTitle(QStringLiteral("Plan Unico de Cuentas"));
    tipo_ = tipo_puc(fdm ? fdm->configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                                              QStringLiteral("TIPO DE PUC A UTILIZAR"))
                         : QString());

    CPuc = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CPuc"), this);
    CPuc->setReadOnly(true);
    const struct {
        const char *campo, *titulo;
        int largo;
    } campos[] = {{"TIPU_COD", "", 0},          {"PUC_COD", "Código", 20},        {"PUC_NOM", "Nombre de la cuenta", 60},
                  {"PUC_TERC", "Terc", 1},      {"PUC_RETEN", "Reten", 1},        {"PUC_CTAAJUS", "Cta.Ajuste", 20},
                  {"PUC_CTACORR", "Cta.Correc", 20}, {"PUC_AJDB", "Aj. D/C", 1}};
    for (const auto &c : campos) {
        // The length also tells the type: 0 means an integer that stays hidden, which here is just
        // TIPU_COD, and any other length means a visible text column.
        db::Field &f = CPuc->addField(QString::fromLatin1(c.campo), c.largo ? db::FieldType::Text : db::FieldType::Integer, c.largo);
        f.displayName = QString::fromUtf8(c.titulo);
        f.visible = c.largo != 0;
    }

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Buscar:"), this));
    EdBuscar = new QLineEdit(this);
    EdBuscar->setObjectName(QStringLiteral("EdBuscar"));
    barra->addWidget(EdBuscar, 1);
    RbCodigo = new QRadioButton(QStringLiteral("&Código"), this);
    RbNombre = new QRadioButton(QStringLiteral("No&mbre"), this);
    // The search starts by name; busque() reads this choice each time it runs.
    RbNombre->setChecked(true);
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(RbCodigo);
    grupo->addButton(RbNombre);
    barra->addWidget(RbCodigo);
    barra->addWidget(RbNombre);
    CbCualquiera = new QCheckBox(QStringLiteral("Buscar e&n cualquier posición"), this);
    barra->addWidget(CbCualquiera);
    BtBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    BtBuscar->setAutoDefault(false);
    barra->addWidget(BtBuscar);
    raiz->addLayout(barra);
    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });

    DgPuc = new ui::DataGrid(this);
    DgPuc->setObjectName(QStringLiteral("DgPuc"));
    // The grid is bound straight to the dataset, with no ordering model between them, so a grid
    // row number is also a dataset row number. cree_seleccionadas() relies on this.
    DgPuc->setModel(CPuc);
    DgPuc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgPuc->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected for F11, while Enter takes the dataset's current row.
    DgPuc->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DgPuc->setEnterMovesToNextCell(false);
    DgPuc->setSearchTimeout(fdm ? fdm->duracion_busquedas : 0);
    DgPuc->setExportName(QStringLiteral("PlanUnico"));
    DgPuc->setStretchColumn(QStringLiteral("PUC_NOM"));
    DgPuc->setStyleSheet(QStringLiteral("QTableView::item:selected:focus { color: yellow; }"
                                        "QTableView::item:selected:!focus { color: white; background: palette(mid); }"));
    // Enter is handled in eventFilter(), before the grid acts on it.
    DgPuc->installEventFilter(this);
    raiz->addWidget(DgPuc, 1);
    // A click on a title orders the list by that column.
    DgPuc->horizontalHeader()->setSectionsClickable(true);
    // The click runs the query again with the new order, and the search text and options are read
    // afresh, so text typed but not yet searched for takes effect too. A section without a field
    // name is ignored.
    connect(DgPuc->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int columna) {
        const QString campo = DgPuc->columnKey(columna);
        if (!campo.isEmpty())
            busque(campo);
    });

    auto *botones = new QHBoxLayout;
    BtSeleccionar = new QPushButton(QStringLiteral("Enter:Seleccionar"), this);
    BtCrear = new QPushButton(QStringLiteral("F11:Crear Seleccionadas"), this);
    BtSalir = new QPushButton(QStringLiteral("Esc: Salir"), this);
    for (QPushButton *b : {BtSeleccionar, BtCrear, BtSalir}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    // Hidden when the main window is the parent. The null test keeps the button visible for a
    // screen without a parent even if fprincipal is null as well.
    BtSeleccionar->setVisible(parent == nullptr || parent != fprincipal);
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtCrear, &QPushButton::clicked, this, [this] { cree_seleccionadas(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] {
        setProperty("resultadoModal", 2);
        leave();
    });

    // The first load asks for code order by name, because the checked RbNombre would otherwise
    // order by PUC_NOM. It has to come after the search controls are built, as busque() reads
    // them.
    busque(QStringLiteral("PUC_COD"));
    resize(Ancho, Alto);
    DgPuc->setFocus();
    finishCreation();
}

Tfpuc::~Tfpuc() = default;

void Tfpuc::busque(const QString &orden)
{
    // The column comes from this fixed list; the text is a bound value.
    static const QStringList columnas = {QStringLiteral("PUC_COD"), QStringLiteral("PUC_NOM"), QStringLiteral("PUC_TERC"),
                                         QStringLiteral("PUC_RETEN"), QStringLiteral("PUC_CTAAJUS"), QStringLiteral("PUC_CTACORR"),
                                         QStringLiteral("PUC_AJDB")};
    const QString campo = RbCodigo->isChecked() ? QStringLiteral("PUC_COD") : QStringLiteral("PUC_NOM");
    // An order that is not in the list falls back to the searched column. With RbNombre checked,
    // "PUC_TERC" orders by PUC_TERC, while an unlisted name orders by PUC_NOM. The column name is
    // joined into the SQL text, so a new sortable column must be added to the list above.
    const QString ordenar = columnas.contains(orden) ? orden : campo;
    QString sql = QStringLiteral("select * from PUC where TIPU_COD = :TIPO");
    CPuc->close();
    // Drops the parameter of the previous search, which the new query may not have; TIPO is then
    // set again for each query.
    CPuc->clearParams();
    CPuc->setParam(QStringLiteral("TIPO"), tipo_);
    const busqueda::Condicion condicion = busqueda::condicion(campo, EdBuscar->text(), busqueda::posicion(CbCualquiera->isChecked()));
    // An empty condition adds nothing, which leaves all the accounts of this kind of chart in the
    // list.
    if (!condicion.vacia()) {
        sql += QStringLiteral(" and ") + condicion.sql;
        CPuc->setParam(condicion.parametro, condicion.valor);
    }
    CPuc->setCommandText(sql + QStringLiteral(" order by ") + ordenar);
    try {
        CPuc->open();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Hands the current row to whoever is connected to seleccionada, as a map from field name to
// value, hidden fields included. An empty list does nothing and keeps the screen open.
void Tfpuc::seleccione()
{
    if (CPuc->isEmpty())
        return;
    QVariantMap fila;
    for (const QString &campo : CPuc->fieldNames())
        fila.insert(campo, CPuc->value(campo));
    // The signal goes out and the result is set before leave(), so both are in place when the
    // screen closes.
    emit seleccionada(fila);
    setProperty("resultadoModal", 1);
    leave();
}

// Creates an account from each selected row, then closes the list and leaves with 2, since no
// single account is handed back. An exception ends the loop at that row and is reported through
// the data module; the screen closes in that case as well.
void Tfpuc::cree_seleccionadas()
{
    QList<int> filas;
    if (DgPuc->selectionModel())
        for (const QModelIndex &i : DgPuc->selectionModel()->selectedRows())
            filas << i.row();
    // Qt does not promise an order for selectedRows(). Sorting makes the procedure run from top to
    // bottom of the list: rows picked as 7, 2, 4 are sent as 2, 4, 7.
    std::sort(filas.begin(), filas.end());
    const int columna = CPuc->fieldIndex(QStringLiteral("PUC_COD"));
    try {
        for (int f : filas)
            fdm->Velquor.execute(QStringLiteral("execute procedure CREE_CUENTA_PUC ?"), {CPuc->rowValues(f).value(columna)});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    CPuc->close();
    setProperty("resultadoModal", 2);
    leave();
}

bool Tfpuc::functionKey(int key)
{
    if (key == Qt::Key_F11) {
        cree_seleccionadas();
        return true;
    }
    return false;
}

// Shift+F12 moves to the search box, with exactly that modifier; other shortcuts go on to the base
// class.
bool Tfpuc::shortcutKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::ShiftModifier) {
        EdBuscar->setFocus();
        return true;
    }
    return ui::ScreenBase::shortcutKey(event);
}

bool Tfpuc::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DgPuc && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // The keypad's Enter carries KeypadModifier, so it is masked out to make both Enter keys
        // select. Enter with another modifier is swallowed without selecting.
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (mods == Qt::NoModifier)
                seleccione();
            return true;
        }
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}
