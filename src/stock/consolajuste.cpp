/*
 * Collects a date, a prefix, a warehouse and a yes/no choice, and has a stored procedure build one
 * consolidated count from them. The constructor builds the form and fills the warehouse list from
 * the database. F2 and its button both end in consolide(), which checks the user's right, holds
 * back a prefix that is too long and hands the fields to consolide_ajustes(), where the writing
 * happens. An id of 0 stands for no result throughout. With a real id and the user's consent, the
 * id goes to fdmInv and the consultation screen opens.
 */
#include "stock/consolajuste.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "stock/ajuste.h"
#include "stock/dminv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>

namespace {

// The box takes at most 20 characters; the prefixes are of at most 4: a longer text names no prefix and
// consolidates nothing (it is not handed to the procedure, whose prefix is as long as the table's).
constexpr int kLargoPrefijo = 20;
constexpr int kLargoPrefijoTabla = 4;

}  // namespace

Tfconsolajuste::Tfconsolajuste(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfconsolajuste"));
    setWindowTitle(QStringLiteral("Consolidar ajustes"));
    resize(333, 192);

    auto *capa = new QVBoxLayout(this);
    auto *rejilla = new QGridLayout;
    auto etiqueta = [this](const QString &texto, QWidget *caja) {
        auto *l = new QLabel(texto, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(caja);
        return l;
    };
    // The date is typed as in every document screen (one text, Tab leaves it), today at start.
    EdFecha = new ui::DateBox(db::Clock::today(), this);
    EdFecha->setObjectName(QStringLiteral("EdFecha"));
    EdFecha->setCalendarPopup(true);
    EdFecha->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    EdPrefijo = new QLineEdit(this);
    EdPrefijo->setObjectName(QStringLiteral("EdPrefijo"));
    EdPrefijo->setMaxLength(kLargoPrefijo);
    CbBodega = new QComboBox(this);
    CbBodega->setObjectName(QStringLiteral("CbBodega"));
    CkCeros = new QCheckBox(QStringLiteral("Agregar artículos sin contar con existencia cero"), this);
    CkCeros->setObjectName(QStringLiteral("CkCeros"));
    rejilla->addWidget(etiqueta(QStringLiteral("Fecha:"), EdFecha), 0, 0);
    rejilla->addWidget(EdFecha, 0, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("Prefijo:"), EdPrefijo), 1, 0);
    rejilla->addWidget(EdPrefijo, 1, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("Bodega:"), CbBodega), 2, 0);
    rejilla->addWidget(CbBodega, 2, 1);
    rejilla->addWidget(CkCeros, 3, 0, 1, 2);
    capa->addLayout(rejilla);
    capa->addStretch(1);
    auto *botones = new QHBoxLayout;
    BtConsolidar = new QPushButton(QStringLiteral("F2:Consolidar"), this);
    BtConsolidar->setObjectName(QStringLiteral("BtConsolidar"));
    BtConsolidar->setFocusPolicy(Qt::NoFocus);
    BtSalir = new QPushButton(QStringLiteral("Esc:Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    BtSalir->setFocusPolicy(Qt::NoFocus);
    botones->addStretch(1);
    botones->addWidget(BtConsolidar);
    botones->addWidget(BtSalir);
    capa->addLayout(botones);
    connect(BtConsolidar, &QPushButton::clicked, this, [this] { consolide(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });

    abra_bodegas();
    EdFecha->setFocus();
    finishCreation();
}

Tfconsolajuste::~Tfconsolajuste() = default;

// The active warehouses; a user of a branch sees those of its branch and those of every branch.
void Tfconsolajuste::abra_bodegas()
{
    CbBodega->clear();
    if (!fdm)
        return;
    try {
        const int agencia = fdm->agencia_usuario;
        // The same branch number fills both placeholders. With 3, the list holds the warehouses
        // whose SUCU_ID is 3, 0 or null; with 0 the first test is true for each row and the branch
        // filter drops out. A null BODE_ACTIVA counts as active.
        const QList<db::Row> filas =
            fdm->Velquor.select(QStringLiteral("select BODE_COD, BODE_NOM from BODEGA where coalesce(BODE_ACTIVA, 'S') = 'S' "
                                               "and (? = 0 or coalesce(SUCU_ID, 0) in (?, 0)) order by BODE_COD"),
                                {agencia, agencia});
        for (const db::Row &f : filas) {
            // The trimmed code is kept as the item's data, apart from the text shown, because
            // consolide() sends that data to the procedure.
            const QString codigo = f.text(0).trimmed();
            CbBodega->addItem(codigo + QStringLiteral(" - ") + f.text(1).trimmed(), codigo);
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

int Tfconsolajuste::consolide_ajustes(const QDate &fecha, const QString &prefijo, const QString &bodega, bool ceros)
{
    // The new count becomes permanent only with commit(). If the call throws, the commit is
    // skipped and the exception goes up to consolide(), which reports it. fdm must be set before
    // coming here.
    db::Transaction tr(fdm->Velquor);
    db::Statement sp(tr, QStringLiteral("execute procedure CONSOLIDE_AJUSTES ?, ?, ?, ?"));
    sp.bindAll({fecha, prefijo, bodega, ceros ? QStringLiteral("S") : QStringLiteral("N")});
    sp.execute();
    const int id = sp.value(QStringLiteral("ID")).toInt();
    tr.commit();
    return id;
}

int Tfconsolajuste::consolide()
{
    if (!fdm)
        return 0;
    // It writes an adjustment: the right to register them.
    if (!fdm->valide_acceso(QStringLiteral("INVENTARIO"), ajustes::definicion().acceso.nuevo)) {
        ui::dialogs().information(kAccesoNoPermitido);
        return 0;
    }
    // Stays 0 when the prefix is too long, so that case shares the message of a procedure that
    // found nothing. AJUST has 5 characters, over the limit of 4, and no call is made; AJ goes
    // through.
    int id = 0;
    const QString prefijo = EdPrefijo->text().trimmed();
    try {
        if (prefijo.size() <= kLargoPrefijoTabla)
            id = consolide_ajustes(EdFecha->date(), prefijo, CbBodega->currentData().toString(), CkCeros->isChecked());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        // Leaves here so that a database error is not followed by the message that nothing was
        // found.
        return 0;
    }
    if (id == 0) {
        ui::dialogs().information(QStringLiteral("No se encontraron ajustes con artículos por consolidar."));
        return 0;
    }
    // The result is a count: nothing to post and nothing to copy until it is confirmed.
    if (ui::dialogs().question(QStringLiteral("Ajustes correctamente consolidados. Desea Consultar el resultado?")) ==
            ui::Answer::Yes &&
        RegistroPantallas::instancia().existe(ajustes::definicion().clase_consulta)) {
        // The id is stored before the screen is opened, so that it is in place when the screen
        // looks for it.
        if (fdmInv)
            fdmInv->id_ajuste = QString::number(id);
        abra_pantalla(ajustes::definicion().clase_consulta);
    }
    // The count is already committed, so its id is returned whatever the user answered.
    return id;
}

// F2 is reported as handled even when consolide() was refused or produced nothing; other keys are
// returned as not handled.
bool Tfconsolajuste::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        consolide();
        return true;
    }
    return false;
}
