/*
 * Lists the rows of DEPRECIACION in a read-only grid and acts on the one under the cursor. The
 * constructor builds the dataset, the filters, the grid and the buttons, and only then runs the
 * first search. busque() rebuilds the query from the two filter boxes each time, and it also runs
 * on activation and after a deletion. The buttons and function keys share the same methods, which
 * take what they need from the dataset's current row, so an empty or closed list makes them return
 * without doing anything, except for starting a new run.
 */
#include "accounting/buscdep.h"

#include "accounting/depreciacion.h"
#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfbuscdep::Tfbuscdep(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfbuscdep"));
    setWindowTitle(QStringLiteral("Depreciaciones"));

    QDepreciacion = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QDepreciacion"), this);
    QDepreciacion->setObjectName(QStringLiteral("QDepreciacion"));
    QDepreciacion->setReadOnly(true);
    // A length of 0 makes the field an Integer and an empty title hides it. So DEPR_CONC becomes a
    // visible text of 60, while ENCO_CONSEC and DEPR_ID are hidden integers, still loaded because
    // comprobante() and borre() read them from the row.
    const struct {
        const char *campo, *titulo;
        int largo;
    } campos[] = {{"TICO_COD", "Comp.", 3},   {"PRCO_PREF", "Pref.", 4},      {"ENCO_NUMERO", "Número", 8},
                  {"ENCO_CONSEC", "", 0},     {"DEPR_ID", "", 0},             {"DEPR_FECHA", "Fecha", 8},
                  {"DEPR_CONC", "Concepto", 60}};
    for (const auto &c : campos) {
        db::Field &f = QDepreciacion->addField(QString::fromLatin1(c.campo), c.largo ? db::FieldType::Text : db::FieldType::Integer, c.largo);
        f.displayName = QString::fromUtf8(c.titulo);
        f.visible = *c.titulo != '\0';
    }

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto *filtros = new QHBoxLayout;
    EdConcepto = new QLineEdit(this);
    EdConcepto->setObjectName(QStringLiteral("EdConcepto"));
    EdConcepto->setMaxLength(60);
    EdFecha = new QLineEdit(this);
    EdFecha->setObjectName(QStringLiteral("EdFecha"));
    EdFecha->setMaxLength(8);
    EdFecha->setMaximumWidth(90);
    BtBuscar = new QPushButton(QStringLiteral("Buscar"), this);
    BtBuscar->setObjectName(QStringLiteral("BtBuscar"));
    BtBuscar->setAutoDefault(false);
    auto *lc = new QLabel(QStringLiteral("Concepto:"), this);
    lc->setBuddy(EdConcepto);
    auto *lf = new QLabel(QStringLiteral("Fecha:"), this);
    lf->setBuddy(EdFecha);
    filtros->addWidget(lc);
    filtros->addWidget(EdConcepto, 1);
    filtros->addWidget(lf);
    filtros->addWidget(EdFecha);
    filtros->addWidget(BtBuscar);
    raiz->addLayout(filtros);
    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });

    DgDepreciaciones = new ui::DataGrid(this);
    DgDepreciaciones->setObjectName(QStringLiteral("DgDepreciaciones"));
    DgDepreciaciones->setModel(QDepreciacion);
    DgDepreciaciones->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgDepreciaciones->setSelectionBehavior(QAbstractItemView::SelectRows);
    DgDepreciaciones->setSelectionMode(QAbstractItemView::SingleSelection);
    DgDepreciaciones->setEnterMovesToNextCell(false);
    DgDepreciaciones->setSortsOnTitleClick(true);
    DgDepreciaciones->setExportName(QStringLiteral("Depreciaciones"));
    DgDepreciaciones->setStretchColumn(QStringLiteral("DEPR_CONC"));
    raiz->addWidget(DgDepreciaciones, 1);

    auto *botones = new QHBoxLayout;
    BtNuevo = new QPushButton(QStringLiteral("F6: Nuevo"), this);
    BtNuevo->setObjectName(QStringLiteral("BtNuevo"));
    BtComprobante = new QPushButton(QStringLiteral("F4:Comprobante"), this);
    BtComprobante->setObjectName(QStringLiteral("BtComprobante"));
    BtBorrar = new QPushButton(QStringLiteral("F3: Borrar"), this);
    BtBorrar->setObjectName(QStringLiteral("BtBorrar"));
    BtSalir = new QPushButton(QStringLiteral("Esc: Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    // The buttons take no focus, so a click leaves the keyboard where it was, in the grid or in a
    // filter box.
    for (QPushButton *b : {BtNuevo, BtComprobante, BtBorrar, BtSalir}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    botones->addStretch();
    raiz->addLayout(botones);
    connect(BtNuevo, &QPushButton::clicked, this, [this] { nueva(); });
    connect(BtComprobante, &QPushButton::clicked, this, [this] { comprobante(); });
    connect(BtBorrar, &QPushButton::clicked, this, [this] { borre(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });

    setFixedSize(Ancho, Alto);
    finishCreation();
    // The first search needs the dataset and both filter boxes, so it comes after they are built.
    // The activation handler repeats it with whatever the boxes hold then, which brings in runs
    // saved or deleted from another screen.
    busque();
    siga_activacion(this, [this] { busque(); });
    DgDepreciaciones->setFocus();
}

Tfbuscdep::~Tfbuscdep() = default;

// The runs whose concept holds the text and dated from the date typed, newest voucher first.
void Tfbuscdep::busque()
{
    // An empty box adds no condition, and with both empty the whole table is listed. With "equipo"
    // and "20240131" the query gets "where DEPR_CONC like :CONCEPTO and DEPR_FECHA >= :FECHA". As
    // dates compare as text, a shorter one works as a prefix: "2024" keeps everything from
    // "20240101" on.
    QString sql = QStringLiteral("select TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_CONSEC, DEPR_ID, DEPR_FECHA, DEPR_CONC from DEPRECIACION ");
    QStringList condiciones;
    if (!EdConcepto->text().isEmpty())
        condiciones << QStringLiteral("DEPR_CONC like :CONCEPTO");
    if (!EdFecha->text().isEmpty())
        condiciones << QStringLiteral("DEPR_FECHA >= :FECHA");
    if (!condiciones.isEmpty())
        sql += QStringLiteral("where ") + condiciones.join(QStringLiteral(" and ")) + QLatin1Char(' ');
    // The number is the last key, so newest first holds within one voucher type and prefix: number
    // 9 of a later type code comes before number 50 of an earlier one.
    sql += QStringLiteral("order by TICO_COD desc, PRCO_PREF desc, ENCO_NUMERO desc");
    // The parameters change with the boxes filled in, so those of the search before are cleared
    // before the new text is set. The two tests below must stay the same as the ones that added
    // the conditions, or a parameter would be left without its value.
    QDepreciacion->close();
    QDepreciacion->clearParams();
    QDepreciacion->setCommandText(sql);
    if (!EdConcepto->text().isEmpty())
        QDepreciacion->setParam(QStringLiteral("CONCEPTO"), QStringLiteral("%") + EdConcepto->text() + QStringLiteral("%"));
    if (!EdFecha->text().isEmpty())
        QDepreciacion->setParam(QStringLiteral("FECHA"), EdFecha->text());
    QDepreciacion->open();
}

void Tfbuscdep::nueva()
{
    if (QWidget *w = abra_pantalla(QStringLiteral("Tfcalculadep")))
        ui::placeFocus(w);
}

// Hands the row's ENCO_CONSEC to the voucher editor through fdmcnt->id_comprobante, set before the
// editor is opened so that it is already there while the editor is being built. A row whose value
// is empty or 0 has no voucher to show, and the key does nothing.
void Tfbuscdep::comprobante()
{
    if (!QDepreciacion->isActive() || QDepreciacion->isEmpty())
        return;
    const QString consec = QDepreciacion->text(QStringLiteral("ENCO_CONSEC")).trimmed();
    if (consec.isEmpty() || consec == QLatin1String("0"))
        return;
    fdmcnt->id_comprobante = consec;
    if (QWidget *w = abra_pantalla(QStringLiteral("Tfedtmovimien")))
        ui::placeFocus(w);
}

void Tfbuscdep::borre()
{
    if (!QDepreciacion->isActive() || QDepreciacion->isEmpty())
        return;
    // The id is taken before the question is asked, so the deletion falls on the run the question
    // names even if the list is read again in the meantime.
    const int id = QDepreciacion->value(QStringLiteral("DEPR_ID")).toInt();
    const QString pregunta = QStringLiteral("Desea borrar definitivamente la depreciación %1 %2 %3?")
                                 .arg(QDepreciacion->text(QStringLiteral("TICO_COD")).trimmed(),
                                      QDepreciacion->text(QStringLiteral("PRCO_PREF")).trimmed(),
                                      QDepreciacion->text(QStringLiteral("ENCO_NUMERO")).trimmed());
    // Any answer other than Yes leaves the run as it is. The right is checked after that, so a
    // user who declines never sees the message about access.
    if (ui::dialogs().question(pregunta) != ui::Answer::Yes)
        return;
    if (!fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 30)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
        return;
    }
    try {
        depreciacion::borre(id);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Runs after a failed deletion too, so the grid shows what the database really holds.
    busque();
}

// True tells the caller the key has been dealt with, even when the method found no row to act on.
// Other keys go on to the base class.
bool Tfbuscdep::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        nueva();
        return true;
    case Qt::Key_F4:
        comprobante();
        return true;
    case Qt::Key_F3:
        borre();
        return true;
    default:
        return ui::ScreenBase::functionKey(key);
    }
}

bool Tfbuscdep::shortcutKey(QKeyEvent *event)
{
    // The modifiers must be Shift and nothing else: Ctrl+Shift+F12 goes on to the base class.
    if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::ShiftModifier) {
        EdConcepto->setFocus();
        return true;
    }
    return ui::ScreenBase::shortcutKey(event);
}
