/*
 * Runs the search screen for the price revisions of one price list: it shows them in a read-only
 * grid and lets the user consult, create, void or delete them. Reading goes through one dataset
 * filled by lea_revisiones(), and the actions work on its current row, whose id comes from
 * id_actual(). Consulting and creating happen in other screens, which get the list and the id
 * through the shared fdmArt, so those fields must be written before the screen opens. Voiding can
 * stop halfway: with the reason setting on, anule() only shows a panel and continue_anulacion()
 * finishes the job. Changes go straight to the database by SQL, and the list is then read again.
 */
#include "items/buscrevision.h"

#include "items/dmart.h"
#include "items/revision_precios.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *boton_busqueda(QWidget *padre, const QString &texto, const char *nombre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // Without focus on click, the keyboard stays where it was, in the grid or the reason box,
    // after a button is used.
    b->setFocusPolicy(Qt::NoFocus);
    // In a dialog an auto-default button would be pressed by Enter, which here must reach the
    // grid.
    b->setAutoDefault(false);
    return b;
}

const QString kAccesoNegado = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

}  // namespace

Tfbuscrevision::Tfbuscrevision(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfbuscrevision"));
    setWindowTitle(QStringLiteral("Búsqueda de revisiones de precios"));
    // The list stays with the search: consultations and new revisions get it again from here.
    lista_ = fdmArt ? fdmArt->lista_consulta.trimmed().toInt() : 0;

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *arriba = new QHBoxLayout;
    EdLista = new QLineEdit(this);
    EdLista->setObjectName(QStringLiteral("EdLista"));
    EdLista->setReadOnly(true);
    EdLista->setFocusPolicy(Qt::NoFocus);
    CkFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CkFiltros->setObjectName(QStringLiteral("CkFiltros"));
    CkFiltros->setFocusPolicy(Qt::NoFocus);
    arriba->addWidget(new QLabel(QStringLiteral("Lista de precios:"), this));
    arriba->addWidget(EdLista, 1);
    arriba->addWidget(CkFiltros);
    capa->addLayout(arriba);

    // fdm must exist before this screen is built, since it is used without a check; fdmArt may be
    // null, and then the list is 0 and consulte() and nueva() do nothing.
    QRevisiones = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QRevisiones"), this);
    QRevisiones->setObjectName(QStringLiteral("QRevisiones"));
    QRevisiones->setProviderName(QStringLiteral("QBuscRevision"));
    // SUCURSAL = 0 lists every revision of the price list. Otherwise the prefix must belong to
    // that value or to none: with SUCURSAL = 3, a prefix whose SUCU_ID is null, 0 or 3 passes, one
    // with 5 does not. The id > 0 condition lets id_actual() use 0 for "no row". The newest ids
    // come first.
    QRevisiones->setCommandText(QStringLiteral(
        "select r.RVPR_ID, r.RVPR_PREF, r.RVPR_NUMERO, r.RVPR_FECHA, r.RVPR_ANULADO from REVISION_PRECIOS r "
        "where r.RVPR_LISTA = :LISTA and r.RVPR_ID > 0 and (:SUCURSAL = 0 or exists (select 1 from PREFIJOS p "
        "where p.PREF_PRE = r.RVPR_PREF and p.TIDO_COD = 39 and (coalesce(p.SUCU_ID, 0) = 0 or p.SUCU_ID = :SUCURSAL))) "
        "order by r.RVPR_ID desc"));
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        bool visible;
    } columnas[] = {{"RVPR_ID", "Id", db::FieldType::Integer, false},
                    {"RVPR_PREF", "Prefijo", db::FieldType::Text, true},
                    {"RVPR_NUMERO", "Número", db::FieldType::Text, true},
                    {"RVPR_FECHA", "Fecha", db::FieldType::Date, true},
                    {"RVPR_ANULADO", "Anulado", db::FieldType::Text, true}};
    // RVPR_ID is hidden from the user but must stay a field, because id_actual() and locate()
    // depend on it. Titles are read as UTF-8, as "Número" would be garbled as Latin-1; the field
    // names are plain ASCII.
    for (const auto &c : columnas) {
        db::Field &f = QRevisiones->addField(QString::fromLatin1(c.campo), c.tipo, c.tipo == db::FieldType::Text ? 10 : 0);
        f.displayName = QString::fromUtf8(c.titulo);
        f.visible = c.visible;
    }
    QRevisiones->setReadOnly(true);
    DgRevisiones = new ui::DataGrid(this);
    DgRevisiones->setObjectName(QStringLiteral("DgRevisiones"));
    DgRevisiones->setModel(QRevisiones);
    DgRevisiones->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgRevisiones->setSelectionBehavior(QAbstractItemView::SelectRows);
    DgRevisiones->setEnterMovesToNextCell(false);
    DgRevisiones->setCheckColumn(QStringLiteral("RVPR_ANULADO"));
    DgRevisiones->setExportName(QStringLiteral("BuscRevisionPrecios"));
    DgRevisiones->setPrintTitle(QStringLiteral("Búsqueda de revisiones de precios"));
    auto *filtros = new FilaFiltros(DgRevisiones, nullptr, this);
    filtros->setObjectName(QStringLiteral("FiltrosRevisiones"));
    capa->addWidget(filtros);
    // Matches the unchecked CkFiltros: toggled is emitted only on a change, so the starting state
    // has to be set by hand.
    filtros->muestre(false);
    connect(CkFiltros, &QCheckBox::toggled, this, [filtros](bool si) { filtros->muestre(si); });
    connect(DgRevisiones, &QAbstractItemView::doubleClicked, this, [this] { consulte(); });
    // Sends the grid's key presses through eventFilter(), where Enter becomes a consultation.
    DgRevisiones->installEventFilter(this);
    capa->addWidget(DgRevisiones, 1);

    PnRazon = new QFrame(this);
    PnRazon->setObjectName(QStringLiteral("PnRazon"));
    PnRazon->setFrameShape(QFrame::Box);
    auto *capaRazon = new QHBoxLayout(PnRazon);
    capaRazon->addWidget(new QLabel(QStringLiteral("Indique la razon por la cual está anulando este documento :"), PnRazon));
    EdRazon = new QLineEdit(PnRazon);
    EdRazon->setObjectName(QStringLiteral("EdRazon"));
    EdRazon->setMaxLength(255);
    capaRazon->addWidget(EdRazon, 1);
    BtContinuar = boton_busqueda(PnRazon, QStringLiteral("F5:Continuar"), "BtContinuar");
    connect(BtContinuar, &QPushButton::clicked, this, [this] { continue_anulacion(); });
    capaRazon->addWidget(BtContinuar);
    PnRazon->hide();
    capa->addWidget(PnRazon);

    auto *botones = new QHBoxLayout;
    BtConsultar = boton_busqueda(this, QStringLiteral("F4: Consultar"), "BtConsultar");
    BtAnular = boton_busqueda(this, QStringLiteral("F3: Anular"), "BtAnular");
    BtNuevo = boton_busqueda(this, QStringLiteral("F5: Nuevo"), "BtNuevo");
    BtSalir = boton_busqueda(this, QStringLiteral("Esc: Salir"), "BtSalir");
    connect(BtConsultar, &QPushButton::clicked, this, [this] { consulte(); });
    connect(BtAnular, &QPushButton::clicked, this, [this] { anule(); });
    connect(BtNuevo, &QPushButton::clicked, this, [this] { nueva(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    for (QPushButton *b : {BtConsultar, BtAnular, BtNuevo})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(BtSalir);
    capa->addLayout(botones);

    finishCreation();
    // The name is only for display: an unknown list leaves the box blank, and a failed query is
    // reported while the screen goes on loading.
    try {
        const db::Row r = fdm->Velquor.selectOne(QStringLiteral("select LIPR_NOM from LISTA_PRECIOS where LIPR_COD = ?"), {lista_});
        EdLista->setText(r.isEmpty() ? QString() : r.text(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    lea_revisiones();
    // Reading again on activation brings in what was changed in the screens opened from here, and
    // lea_revisiones() keeps the user's row.
    siga_activacion(this, [this] {
        lea_revisiones();
        DgRevisiones->setFocus();
    });
}

Tfbuscrevision::~Tfbuscrevision() = default;

// Reloads the list and returns to the row that was current. On the first call the dataset is not
// open yet, so there is no row to restore.
void Tfbuscrevision::lea_revisiones()
{
    // Must be read before close(), which takes the current row away.
    const int actual = id_actual();
    try {
        QRevisiones->close();
        QRevisiones->setParam(QStringLiteral("LISTA"), lista_);
        QRevisiones->setParam(QStringLiteral("SUCURSAL"), fdm->agencia_usuario);
        QRevisiones->open();
        QRevisiones->fetchAll();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        // If the dataset is left closed by the failure, id_actual() gives 0 and the row actions do
        // nothing.
        return;
    }
    // The row may be gone, for instance after a deletion; the result of locate() is not needed.
    if (actual > 0)
        QRevisiones->locate(QStringLiteral("RVPR_ID"), actual);
}

// The id of the current row, or 0 when the dataset is closed or has no current row. Callers treat
// 0 as "nothing to act on".
int Tfbuscrevision::id_actual() const
{
    if (!QRevisiones->isActive() || QRevisiones->currentRow() < 0)
        return 0;
    return QRevisiones->value(QStringLiteral("RVPR_ID")).toInt();
}

// Qt also reports the panel as not visible while the screen itself is hidden.
bool Tfbuscrevision::panel_razon_visible() const { return PnRazon->isVisible(); }

void Tfbuscrevision::consulte()
{
    const int id = id_actual();
    if (id <= 0 || !fdmArt)
        return;
    // Written again just before opening, because fdmArt is shared and another screen may have left
    // a different list there.
    fdmArt->lista_consulta = QString::number(lista_);
    fdmArt->id_revision_precios = QString::number(id);
    abra_pantalla(QStringLiteral("Tfconsreviprecios"));
}

void Tfbuscrevision::nueva()
{
    if (!revision_precios::acceso_revision() || !fdmArt)
        return;
    fdmArt->lista_consulta = QString::number(lista_);
    abra_pantalla(QStringLiteral("Tfreviprecios"));
}

// First step of voiding or deleting. Access is checked before the row, so a user without it is
// told so and leaves even when the list is empty.
void Tfbuscrevision::anule()
{
    if (!revision_precios::acceso_revision()) {
        ui::dialogs().information(kAccesoNegado);
        // The base version is called directly: this class's own leave() would only close the
        // reason panel if it were open.
        ui::ScreenBase::leave();
        return;
    }
    if (id_actual() <= 0)
        return;
    // With "SI" nothing is changed yet: the panel opens and the work waits for
    // continue_anulacion(). With another value the revision is processed at once, without a
    // reason.
    if (fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                           QStringLiteral("ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS")) == QLatin1String("SI")) {
        EdRazon->clear();
        PnRazon->show();
        EdRazon->setFocus();
        return;
    }
    anule_revision(QString());
}

void Tfbuscrevision::continue_anulacion()
{
    // F5 arrives here at any time, so without an open panel it must do nothing.
    if (!PnRazon->isVisible())
        return;
    const QString razon = EdRazon->text().trimmed();
    // The text is already trimmed, so a reason made of blanks is refused too, and the panel stays
    // open for another try.
    if (razon.isEmpty()) {
        ui::dialogs().information(
            QStringLiteral("Debera ingresar una razon por la cual esta anulando/eliminando el documento. Intentelo de nuevo."));
        return;
    }
    PnRazon->hide();
    anule_revision(razon);
    EdRazon->clear();
    DgRevisiones->setFocus();
}

// Voids or deletes the current revision, depending on its state. One not yet voided is marked 'S'
// (operation "A"); using the action again on it deletes the row (operation "D"), which only an
// administrator can do. An empty reason means no audit record is written.
void Tfbuscrevision::anule_revision(const QString &razon)
{
    const int id = id_actual();
    if (id <= 0)
        return;
    // Both parts are trimmed before joining: "AB " and " 15" give "AB15" in the question.
    const QString documento = QRevisiones->text(QStringLiteral("RVPR_PREF")).trimmed() + QRevisiones->text(QStringLiteral("RVPR_NUMERO")).trimmed();
    const bool anulada = QRevisiones->text(QStringLiteral("RVPR_ANULADO")) == QLatin1String("S");
    QString operacion;
    if (!anulada) {
        if (ui::dialogs().question(QStringLiteral("Por seguridad la anulación de este documento no reversará los cambios de "
                                                  "precios. Esta seguro de anular la Revisión ") +
                                   documento + QStringLiteral("?")) != ui::Answer::Yes)
            return;
        operacion = QStringLiteral("A");
    } else {
        // Other users get no message: for them a voided revision simply stays as it is.
        if (!fdm->usuario_administrador)
            return;
        if (ui::dialogs().question(QStringLiteral("Esta seguro de eliminar completamente la Revisión ") + documento + QStringLiteral("?"),
                                   {}, ui::Answer::Yes | ui::Answer::No, ui::Answer::No) != ui::Answer::Yes)
            return;
        operacion = QStringLiteral("D");
    }
    try {
        // The change and its reason share one transaction with a single commit at the end, so they
        // are stored together.
        db::Transaction tr(fdm->Velquor);
        if (operacion == QLatin1String("A")) {
            // Only a revision still in force: another user may have voided it meanwhile.
            db::Statement s(tr, QStringLiteral("update REVISION_PRECIOS set RVPR_ANULADO = 'S', RVPR_USUARIO = ? "
                                               "where RVPR_ID = ? and RVPR_ANULADO = 'N'"));
            s.bindAll({fdm->usuario_actual, id});
            s.execute();
        } else {
            // The state is checked again in the database, so only a revision that is still voided
            // is deleted, whatever the grid showed.
            db::Statement s(tr, QStringLiteral("delete from REVISION_PRECIOS where RVPR_ID = ? and RVPR_ANULADO = 'S'"));
            s.bindAll({id});
            s.execute();
        }
        if (!razon.isEmpty()) {
            db::Statement m(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA ?, ?, ?, ?, ?"));
            m.bindAll({revision_precios::kTipo, id, operacion, razon.left(250), QVariant()});
            m.execute();
        }
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Runs after a failure as well, so the grid shows what the database really holds.
    lea_revisiones();
}

bool Tfbuscrevision::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F4:
        consulte();
        return true;
    case Qt::Key_F3:
        anule();
        return true;
    case Qt::Key_F5:
        // "F5: Nuevo" works by click; the key continues a voiding.
        continue_anulacion();
        return true;
    default:
        return ui::ScreenBase::functionKey(key);
    }
}

bool Tfbuscrevision::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the list consults the revision, while the filter row is hidden.
    if (objeto == DgRevisiones && evento->type() == QEvent::KeyPress && !CkFiltros->isChecked()) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            consulte();
            // Marks the key as handled, so the grid doesn't process the same Enter too.
            return true;
        }
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}

// Leaves in two steps: with the reason panel open, the first call only cancels the pending voiding
// and returns to the grid; the next one leaves the screen.
void Tfbuscrevision::leave()
{
    if (PnRazon->isVisible()) {
        PnRazon->hide();
        EdRazon->clear();
        DgRevisiones->setFocus();
        return;
    }
    ui::ScreenBase::leave();
}
