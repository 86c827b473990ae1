/*
 * Lists the documents crossed with one document and opens the consultation screen of the row
 * chosen. The document arrives as texts in two fields of fdm, is read once in the constructor, and
 * becomes the parameters of the query that fills the grid. Button, double click, F4 and Enter all
 * end in consulte, which turns the row's type into a screen name through a fixed table. The id
 * does not travel with the call that opens the screen: it is left beforehand in the slot fdm keeps
 * for that type.
 */
#include "shell/crucesdoc.h"

#include "platform/ui/datagrid.h"
#include "platform/ui/placement.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One entry per document type that can be consulted; a type absent from the table, such as 12,
// gives an empty name and cannot be opened from the list.
struct PantallaConsulta {
    int tipo;
    const char *clase;
};

// The consultation screen of each document type that can be crossed.
const PantallaConsulta kCrucesPantallas[] = {
    {11, "Tfedtentrada"},    {13, "Tfedttraslado"},    {21, "Tfconsfactcomp"},  {22, "Tfconsremiprov"},
    {23, "Tfconsordencomp"}, {24, "Tfconsdevolcomp"},  {31, "Tfconsfactventa"}, {32, "Tfconsremision"},
    {33, "Tfconsdevolucion"}, {34, "Tfconspedido"},    {37, "Tfruteros"},       {41, "Tfconsnotadebicar"},
    {42, "Tfconsnotacredcar"}, {43, "TfconsaplicaCar"}, {51, "Tfnotasdebito2"},
    {52, "Tfnotascredito2"}, {53, "Tfconsaplicacxp"}, {61, "Tfconsrecicaja"}, {65, "Tfconsreciprov"},
    {62, "Tfconsegresos"},   {77, "Tfconsdevolucioncheque"},
};

}  // namespace

Tfcrucesdoc::Tfcrucesdoc(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfcrucesdoc"));
    setWindowTitle(QStringLiteral("Cruces de documentos"));
    tipo_ = tome_texto(fdm->tipo_documento_consulta).toInt();
    id_ = tome_texto(fdm->id_documento_consulta).toInt();

    QCrucesdoc = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QCrucesdoc"), this);
    QCrucesdoc->setObjectName(QStringLiteral("QCrucesdoc"));
    QCrucesdoc->setProviderName(QStringLiteral("QCrucesdoc"));
    QCrucesdoc->setReadOnly(true);
    QCrucesdoc->setCommandText(QStringLiteral(
        "select USOORI, NOMTIPO, PREFIJO, NUMERO, FECHA, TIPODES, ID from CRUCES_DOCUMENTOS(:TIPO, :ID) "
        "order by FECHA desc"));
    QCrucesdoc->addField(QStringLiteral("USOORI"), db::FieldType::Text, 6).displayName = QStringLiteral("Uso/Origen");
    QCrucesdoc->addField(QStringLiteral("NOMTIPO"), db::FieldType::Text, 8).displayName = QStringLiteral("Tipo doc.");
    QCrucesdoc->addField(QStringLiteral("PREFIJO"), db::FieldType::Text, 4).displayName = QStringLiteral("Prefijo");
    QCrucesdoc->addField(QStringLiteral("NUMERO"), db::FieldType::Text, 8).displayName = QStringLiteral("Número");
    QCrucesdoc->addField(QStringLiteral("FECHA"), db::FieldType::Date).displayName = QStringLiteral("Fecha");
    // TIPODES and ID are hidden from the grid, but consulte needs them to know what to open.
    QCrucesdoc->addField(QStringLiteral("TIPODES"), db::FieldType::Integer).visible = false;
    QCrucesdoc->addField(QStringLiteral("ID"), db::FieldType::Integer).visible = false;

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    GrCruces = new ui::DataGrid(this);
    GrCruces->setObjectName(QStringLiteral("GrCruces"));
    GrCruces->setModel(QCrucesdoc);
    GrCruces->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrCruces->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrCruces->setEnterMovesToNextCell(false);
    GrCruces->setExportName(QStringLiteral("CrucesDocumento"));
    GrCruces->setPrintTitle(QStringLiteral("Cruces de documentos"));
    // The filter must see Enter before the grid does; eventFilter compares against GrCruces to
    // leave other objects alone.
    GrCruces->installEventFilter(this);
    capa->addWidget(GrCruces, 1);
    auto *botones = new QHBoxLayout;
    BtConsultar = new QPushButton(QStringLiteral("F4:consultar"), this);
    BtConsultar->setObjectName(QStringLiteral("BtConsultar"));
    BtSalir = new QPushButton(QStringLiteral("Esc: Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    botones->addWidget(BtConsultar);
    botones->addWidget(BtSalir);
    capa->addLayout(botones);
    connect(BtConsultar, &QPushButton::clicked, this, [this] { consulte(); });
    connect(BtSalir, &QPushButton::clicked, this, &Tfcrucesdoc::leave);
    connect(GrCruces, &QAbstractItemView::doubleClicked, this, [this] { consulte(); });

    setFixedSize(330, 220);
    finishCreation();
    lea_cruces();
}

Tfcrucesdoc::~Tfcrucesdoc() = default;

void Tfcrucesdoc::showEvent(QShowEvent *event)
{
    ui::ScreenBase::showEvent(event);
    // Centred on the main window.
    if (!centrada_) {
        // Set on the first showing even outside an MDI window, so a window the user has moved is
        // not centred again when shown later.
        centrada_ = true;
        if (QMdiSubWindow *sub = subWindow())
            ui::placeCentred(sub);
    }
}

void Tfcrucesdoc::lea_cruces()
{
    // Both parameters of the procedure must be in place before open. They come from members set
    // only in the constructor, so this screen lists the same document all its life.
    QCrucesdoc->setParam(QStringLiteral("TIPO"), tipo_);
    QCrucesdoc->setParam(QStringLiteral("ID"), id_);
    QCrucesdoc->open();
}

QString Tfcrucesdoc::pantalla_consulta(int tipo)
{
    for (const PantallaConsulta &p : kCrucesPantallas)
        if (p.tipo == tipo)
            return QString::fromLatin1(p.clase);
    return {};
}

QWidget *Tfcrucesdoc::consulte()
{
    if (!QCrucesdoc->isActive() || QCrucesdoc->currentRow() < 0)
        return nullptr;
    const int tipo = QCrucesdoc->value(QStringLiteral("TIPODES")).toInt();
    const int id = QCrucesdoc->value(QStringLiteral("ID")).toInt();
    const QString clase = pantalla_consulta(tipo);
    QString *ranura = fdm->ranura(tipo);
    // Everything is checked before the slot is written, so a refusal leaves no stray id behind.
    // Example: TIPODES 31 with ID 845 puts "845" in the slot of type 31 and opens Tfconsfactventa.
    if (clase.isEmpty() || !ranura || !RegistroPantallas::instancia().existe(clase) || !fprincipal)
        return nullptr;
    *ranura = QString::number(id);
    return fprincipal->abra_pantalla(clase);
}

bool Tfcrucesdoc::functionKey(int key)
{
    if (key == Qt::Key_F4) {
        consulte();
        return true;
    }
    return false;
}

bool Tfcrucesdoc::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the list consults, as F4 does.
    if (objeto == GrCruces && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Enter on the keypad carries KeypadModifier, which is masked out so that both Enter keys
        // work; Ctrl+Enter keeps its modifier and passes to the base class. Returning true keeps
        // the key from the grid.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier) {
            consulte();
            return true;
        }
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}
