/*
 * Searches the voucher templates and hands the chosen one's PLAN_ID back through
 * fdmcnt->plantilla_seleccionada. The constructor builds the criteria and the grid, fills the type
 * list and runs a first search. Every search goes through busque(), which turns the criteria in
 * use into SQL text and bound values and reopens the dataset. An opener can ask for a voucher type
 * by setting the property tipoComprobante, which activar() uses on the next activation. Enter in
 * the grid, a double click and the select button all end in seleccione(), which stores the result
 * and leaves the screen.
 */
#include "accounting/buscplantilla.h"

#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "shell/apertura.h"
#include "shell/busqueda.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

Tfbuscplantilla::Tfbuscplantilla(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfbuscplantilla"));
    setWindowTitle(QStringLiteral("Búsqueda de plantillas"));
    if (fdm)
        fdm->modo_consulta = false;

    QPlantilla = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QPlantilla"), this);
    QPlantilla->setObjectName(QStringLiteral("QPlantilla"));
    QPlantilla->setProviderName(QStringLiteral("PPlantilla"));
    QPlantilla->setReadOnly(true);
    // A length of 0 makes the field an Integer and an empty title hides it. PLAN_ID is hidden this
    // way but must stay in the list, since seleccione() reads it from the row; PLAN_USUARIO is a
    // text of 10, hidden as well.
    const struct {
        const char *campo, *titulo;
        int largo;
    } campos[] = {{"PLAN_ID", "", 0},           {"TICO_COD", "Tipo", 3},     {"PRCO_PREF", "Prefijo", 4},
                  {"PLAN_CONCEPTO", "Concepto", 60}, {"PLAN_REFER", "Ref.", 8}, {"PLAN_USUARIO", "", 10}};
    for (const auto &c : campos) {
        db::Field &f = QPlantilla->addField(QString::fromLatin1(c.campo), c.largo ? db::FieldType::Text : db::FieldType::Integer, c.largo);
        f.displayName = QString::fromUtf8(c.titulo);
        f.visible = *c.titulo != '\0';
    }

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto *filtros = new QGridLayout;
    auto etiqueta = [this](const char *texto, QWidget *buddy) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        l->setBuddy(buddy);
        return l;
    };
    CbTipo = new QComboBox(this);
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    EdPrefijo = new QLineEdit(this);
    EdPrefijo->setObjectName(QStringLiteral("EdPrefijo"));
    EdPrefijo->setMaxLength(4);
    EdConcepto = new QLineEdit(this);
    EdConcepto->setObjectName(QStringLiteral("EdConcepto"));
    EdConcepto->setMaxLength(60);
    EdReferencia = new QLineEdit(this);
    EdReferencia->setObjectName(QStringLiteral("EdReferencia"));
    EdReferencia->setMaxLength(8);
    BtBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    BtBuscar->setObjectName(QStringLiteral("BtBuscar"));
    BtBuscar->setAutoDefault(false);
    filtros->addWidget(etiqueta("Tipo: ", CbTipo), 0, 0);
    filtros->addWidget(CbTipo, 0, 1);
    filtros->addWidget(etiqueta("Prefijo:", EdPrefijo), 0, 2);
    filtros->addWidget(EdPrefijo, 0, 3);
    filtros->addWidget(etiqueta("Concepto:", EdConcepto), 1, 0);
    filtros->addWidget(EdConcepto, 1, 1);
    filtros->addWidget(etiqueta("Referencia:", EdReferencia), 1, 2);
    filtros->addWidget(EdReferencia, 1, 3);
    filtros->addWidget(BtBuscar, 1, 4);
    filtros->setColumnStretch(1, 1);
    raiz->addLayout(filtros);
    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });
    // Enter on a criterion runs the search and goes to the result, so the template chosen is one the
    // criteria found and never a row of the search before.
    for (QLineEdit *e : {EdPrefijo, EdConcepto, EdReferencia}) {
        e->setProperty("acceptsEnter", true);
        connect(e, &QLineEdit::returnPressed, this, [this] {
            busque();
            DgPlantillas->setFocus();
        });
    }

    DgPlantillas = new ui::DataGrid(this);
    DgPlantillas->setObjectName(QStringLiteral("DgPlantillas"));
    DgPlantillas->setModel(QPlantilla);
    DgPlantillas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgPlantillas->setSelectionBehavior(QAbstractItemView::SelectRows);
    DgPlantillas->setSelectionMode(QAbstractItemView::SingleSelection);
    DgPlantillas->setEnterMovesToNextCell(false);
    DgPlantillas->setSearchTimeout(fdm ? fdm->duracion_busquedas : 0);
    DgPlantillas->setExportName(QStringLiteral("Plantillas"));
    DgPlantillas->setStretchColumn(QStringLiteral("PLAN_CONCEPTO"));
    // The row chosen is drawn as in the official chart's picker.
    DgPlantillas->setStyleSheet(QStringLiteral("QTableView::item:selected:focus { color: yellow; }"
                                               "QTableView::item:selected:!focus { color: white; background: palette(mid); }"));
    DgPlantillas->installEventFilter(this);
    connect(DgPlantillas, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { seleccione(); });
    raiz->addWidget(DgPlantillas, 1);

    auto *botones = new QHBoxLayout;
    BtSeleccionar = new QPushButton(QStringLiteral("Enter: Seleccionar"), this);
    BtSeleccionar->setObjectName(QStringLiteral("BtSeleccionar"));
    BtSalir = new QPushButton(QStringLiteral("Esc: Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    for (QPushButton *b : {BtSeleccionar, BtSalir}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    botones->addStretch();
    raiz->addLayout(botones);
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });

    // "Todos", then every voucher type, by its code.
    CbTipo->addItem(QStringLiteral("Todos"), QString::fromLatin1(kTodos));
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select TICO_COD, TICO_NOM from TIPO_COMPROBANTE order by TICO_COD")))
            CbTipo->addItem(r.text(1).trimmed(), r.text(0).trimmed());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    CbTipo->setCurrentIndex(0);

    setFixedSize(Ancho, Alto);
    finishCreation();
    busque();
    siga_activacion(this, [this] { activar(); });
    DgPlantillas->setFocus();
}

Tfbuscplantilla::~Tfbuscplantilla() = default;

// Looks the code up in the items' data, not in the names shown. Both sides are trimmed, so "CI "
// finds the item stored as "CI". An unknown code returns false and leaves the current choice
// alone.
bool Tfbuscplantilla::elija_tipo(const QString &codigo)
{
    const int i = CbTipo->findData(codigo.trimmed());
    if (i < 0)
        return false;
    CbTipo->setCurrentIndex(i);
    return true;
}

void Tfbuscplantilla::activar()
{
    // The voucher type the opener asked for, once.
    const QVariant tipo = property("tipoComprobante");
    // An invalid QVariant removes the dynamic property, so later activations keep the type the
    // user has picked since. The result of elija_tipo() is not looked at: with an unknown code the
    // search below runs on the type already chosen.
    if (tipo.isValid()) {
        elija_tipo(tipo.toString());
        setProperty("tipoComprobante", QVariant());
    }
    busque();
}

void Tfbuscplantilla::busque()
{
    // Each criterion is a bound parameter.
    QStringList criterios;
    // The values are gathered next to their conditions and bound only once the text is set, so
    // each placeholder in the query has its value. With type "CI", prefix "A1" and the other boxes
    // empty, the query reads "where TICO_COD = :TIPO and PRCO_PREF = :PREFIJO" and two values are
    // bound.
    QList<std::pair<QString, QVariant>> valores;
    const QString tipo = CbTipo->currentData().toString();
    if (CbTipo->currentIndex() >= 0 && !CbTipo->currentText().isEmpty() && !tipo.isEmpty() && tipo != QLatin1String(kTodos)) {
        criterios << QStringLiteral("TICO_COD = :TIPO");
        valores.append({QStringLiteral("TIPO"), tipo});
    }
    // Unlike the concept and the reference, the prefix has to match in full: "A" does not find
    // "A1".
    if (!EdPrefijo->text().isEmpty()) {
        criterios << QStringLiteral("PRCO_PREF = :PREFIJO");
        valores.append({QStringLiteral("PREFIJO"), EdPrefijo->text()});
    }
    // Concept and reference anywhere in the column, ignoring case and accents, literally (the
    // program's one rule of searches).
    const std::pair<QString, QLineEdit *> textos[] = {{QStringLiteral("PLAN_CONCEPTO"), EdConcepto},
                                                       {QStringLiteral("PLAN_REFER"), EdReferencia}};
    // Each box's own length limit, 60 for the concept and 8 for the reference, goes into the
    // condition. One that comes back empty adds neither SQL text nor a value.
    for (const auto &[columna, caja] : textos) {
        const busqueda::Condicion c =
            busqueda::condicion(columna, caja->text(), busqueda::Posicion::Cualquiera, columna, busqueda::Cotejo::EnSentencia,
                                caja->maxLength());
        if (c.vacia())
            continue;
        criterios << c.sql;
        valores.append({c.parametro, c.valor});
    }
    sql_ = QStringLiteral("select * from PLANTILLA_ENCABEZADO ");
    if (!criterios.isEmpty())
        sql_ += QStringLiteral("where ") + criterios.join(QStringLiteral(" and ")) + QStringLiteral(" ");
    sql_ += QStringLiteral("order by TICO_COD, PRCO_PREF");
    // The dataset is closed and its parameters cleared first, because the next query may have
    // fewer placeholders than the last one.
    QPlantilla->close();
    QPlantilla->clearParams();
    QPlantilla->setCommandText(sql_);
    for (const auto &[nombre, valor] : valores)
        QPlantilla->setParam(nombre, valor);
    // An error goes to the error handler and not to the caller, which lets the constructor finish
    // building the screen. seleccione() checks isActive() for the case where the dataset is left
    // closed.
    try {
        QPlantilla->open();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// With no rows, or with the dataset closed, it hands back an empty text, so a template chosen
// earlier does not remain as the result. The id and resultadoModal are both set before leave(), so
// the opener finds them once the screen has gone.
void Tfbuscplantilla::seleccione()
{
    if (fdmcnt)
        fdmcnt->plantilla_seleccionada =
            QPlantilla->isActive() && !QPlantilla->isEmpty() ? QPlantilla->text(QStringLiteral("PLAN_ID")).trimmed() : QString();
    setProperty("resultadoModal", 1);
    leave();
}

bool Tfbuscplantilla::shortcutKey(QKeyEvent *event)
{
    // Only Shift, Ctrl and Alt are compared, so other modifier flags do not stop the shortcut,
    // while Ctrl+Shift+F12 still goes to the base class.
    if (event->key() == Qt::Key_F12 && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
                                           Qt::ShiftModifier) {
        CbTipo->setFocus();
        return true;
    }
    return ui::ScreenBase::shortcutKey(event);
}

// Catches Enter before the grid handles it. The keypad's Enter arrives with KeypadModifier, which
// is masked out so that it selects like the main one. Enter with Shift, Ctrl or Alt selects
// nothing but is consumed as well. The test on the object keeps this to the grid: in the criteria
// boxes Enter runs the search.
bool Tfbuscplantilla::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DgPlantillas && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (mods == Qt::NoModifier)
                seleccione();
            return true;
        }
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}
