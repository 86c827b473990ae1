/*
 * Edits one ARTICULO row in three boxes and sends the saved item to the other companies. The
 * constructor creates the data set without opening it; until it is active and holds a row, muestre
 * shows blanks and tome refuses. muestre goes from row to boxes and tome back again, and grabe
 * chains access check, tome, post, applyUpdates and replique, leaving the form only when the steps
 * before the copy succeeded.
 */
#include "items/fichaarticulo.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/statusline.h"
#include "shell/dm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// padre is passed on as the parent of the set. The caller still has to give COD a value and open
// it; a code that is not in ARTICULO leaves it empty. The larger item card builds its TArticulo
// here too.
db::ClientDataSet *conjunto_ficha_articulo(QObject *padre)
{
    auto *conjunto = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TArticulo"), padre);
    conjunto->setObjectName(QStringLiteral("TArticulo"));
    conjunto->setProviderName(QStringLiteral("TArticulo"));
    conjunto->setCommandText(QStringLiteral("SELECT * FROM ARTICULO WHERE ARTI_COD = :COD"));
    conjunto->setUpdateTable(QStringLiteral("ARTICULO"));
    conjunto->setKeyFields({QStringLiteral("ARTI_COD")});
    return conjunto;
}

FichaArticulo::FichaArticulo(const QString &nombre, const QString &titulo, QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    setFixedSize(395, 190);

    auto *capa = new QVBoxLayout(this);
    auto *formulario = new QFormLayout;
    EdCodigo = new QLineEdit(this);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->setMaxLength(15);
    EdDescripcion = new QLineEdit(this);
    EdDescripcion->setObjectName(QStringLiteral("EdDescripcion"));
    EdDescripcion->setMaxLength(60);
    EdUnidad = new QLineEdit(this);
    EdUnidad->setObjectName(QStringLiteral("EdUnidad"));
    EdUnidad->setMaxLength(8);
    formulario->addRow(QStringLiteral("Código:"), EdCodigo);
    formulario->addRow(QStringLiteral("Descripción:"), EdDescripcion);
    formulario->addRow(QStringLiteral("Unidad:"), EdUnidad);
    capa->addLayout(formulario);

    auto *botones = new QHBoxLayout;
    BtGrabar = new QPushButton(QStringLiteral("F2: Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar = new QPushButton(QStringLiteral("Esc: Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtSalir = new QPushButton(QStringLiteral("Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    for (QPushButton *b : {BtGrabar, BtCancelar, BtSalir}) {
        // Clicking a button leaves the cursor in the box being typed in.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    capa->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { cancele(); });
    // Calls the base class by name: this class's own leave() runs cancele() and would not close
    // the form.
    connect(BtSalir, &QPushButton::clicked, this, [this] { ui::ScreenBase::leave(); });

    TArticulo = conjunto_ficha_articulo(this);
}

FichaArticulo::~FichaArticulo() = default;

void FichaArticulo::muestre()
{
    const bool hay = TArticulo->isActive() && !TArticulo->isEmpty();
    EdCodigo->setText(hay ? TArticulo->text(QStringLiteral("ARTI_COD")) : QString());
    EdDescripcion->setText(hay ? TArticulo->text(QStringLiteral("ARTI_DES")) : QString());
    EdUnidad->setText(hay ? TArticulo->text(QStringLiteral("ARTI_UNIDAD")) : QString());
}

bool FichaArticulo::tome()
{
    if (!TArticulo->isActive() || TArticulo->isEmpty())
        return false;
    // An empty box is an empty column: the database then says what it misses.
    auto valor = [](const QLineEdit *e) { return e->text().isEmpty() ? QVariant() : QVariant(e->text()); };
    // Each column is set only when its box differs from it, so an untouched box writes nothing. A
    // description emptied by the user goes in as null, not as an empty text.
    if (TArticulo->text(QStringLiteral("ARTI_COD")) != EdCodigo->text())
        TArticulo->setValue(QStringLiteral("ARTI_COD"), valor(EdCodigo));
    if (TArticulo->text(QStringLiteral("ARTI_DES")) != EdDescripcion->text())
        TArticulo->setValue(QStringLiteral("ARTI_DES"), valor(EdDescripcion));
    if (TArticulo->text(QStringLiteral("ARTI_UNIDAD")) != EdUnidad->text())
        TArticulo->setValue(QStringLiteral("ARTI_UNIDAD"), valor(EdUnidad));
    return true;
}

bool FichaArticulo::grabe()
{
    // The item card saves with option 0 of the inventory, as the item card of the inventory does.
    if (fdm && !fdm->valide_acceso(QStringLiteral("INVENTARIO"), 0)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. NO se grabarán los cambios."));
        return false;
    }
    if (!tome())
        return false;
    // Only a row being edited or inserted has something to post; in another state the step is
    // skipped.
    if (TArticulo->state() == db::ClientDataSet::Edit || TArticulo->state() == db::ClientDataSet::Insert)
        if (!TArticulo->post())
            return false;
    // Anything but 0 keeps the form open with its row, and nothing is copied to the other
    // companies.
    if (TArticulo->applyUpdates(0) != 0)
        return false;
    // The row is already saved here, so a copy that fails does not undo it and grabe still returns
    // true. The code comes from the row, not from the box.
    replique(TArticulo->text(QStringLiteral("ARTI_COD")));
    ui::ScreenBase::leave();
    return true;
}

void FichaArticulo::replique(const QString &codigo)
{
    if (codigo.isEmpty() || !TReplicador::maestros_activos(true))
        return;
    TReplicador replicador(fdm->Velquor, fdm->ConReplica);
    replicador.avance = [this](const QString &texto) {
        if (fdm->statusLine())
            fdm->statusLine()->showText(texto);
        // The copying runs inside this call without returning to the event loop, so the form is
        // painted by hand.
        repaint();
    };
    TReplicador::Copia copia;
    // A failure while the copy is being built is reported and ends the method before any company
    // is written.
    try {
        copia = replica::copia_articulo(fdm->Velquor, codigo, forma_replica);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    TReplicador::muestre(replicador.replique_maestro(u'A', codigo, copia));
}

bool FichaArticulo::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        // The key counts as handled even when grabe refuses, so F2 goes no further.
        grabe();
        return true;
    }
    return false;
}

void FichaArticulo::leave() { cancele(); }
