/*
 * Shows a modal dialog that reads and writes one date per branch, the column sucu_cierreinv of
 * sucursales. The constructor loads the branches, and each change of the picker runs
 * cambie_agencia, which sets agencia_ and brings that branch's stored date into the date box.
 * bloquee then writes the date box back under the same agencia_, so the two must stay in step.
 * Database errors go to the main data module's handler. A separate helper passes any date picker
 * through the data module's date check.
 */
#include "shell/bloqueo.h"

#include "platform/db/clock.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Tfbloqueo::Tfbloqueo(QWidget *parent) : ui::DialogBase(parent)
{
    setObjectName(QStringLiteral("fbloqueo"));
    setWindowTitle(QStringLiteral("Bloqueo invetario"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setFixedSize(Ancho, Alto);

    LbExplicacion = new QLabel(
        QStringLiteral("Presione F2 para no permitir ningún documento de ventas anterior a la fecha indicada"), this);
    LbExplicacion->setObjectName(QStringLiteral("LbExplicacion"));
    LbExplicacion->setWordWrap(true);

    LbAgencia = new QLabel(QStringLiteral("Agencia:"), this);
    LbAgencia->setObjectName(QStringLiteral("LbAgencia"));
    CbAgencia = new QComboBox(this);
    CbAgencia->setObjectName(QStringLiteral("CbAgencia"));
    LbAgencia->setBuddy(CbAgencia);

    LbFecha = new QLabel(QStringLiteral("Fecha:"), this);
    LbFecha->setObjectName(QStringLiteral("LbFecha"));
    DtFecha = new ui::DateBox(db::Clock::today(), this);
    DtFecha->setObjectName(QStringLiteral("DtFecha"));
    DtFecha->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    DtFecha->setCalendarPopup(true);
    LbFecha->setBuddy(DtFecha);

    BtBloquear = new QPushButton(QStringLiteral("F2: Bloquear"), this);
    BtBloquear->setObjectName(QStringLiteral("BtBloquear"));
    // Push buttons in a dialog are auto-default, so Enter in another field could press one; turned
    // off, Enter does not write a lock that way.
    BtBloquear->setAutoDefault(false);
    BtSalir = new QPushButton(QStringLiteral("ESC: Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    BtSalir->setAutoDefault(false);

    auto *campos = new QGridLayout;
    campos->addWidget(LbAgencia, 0, 0);
    campos->addWidget(CbAgencia, 0, 1);
    campos->addWidget(LbFecha, 1, 0);
    campos->addWidget(DtFecha, 1, 1);
    campos->setColumnStretch(1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BtBloquear);
    botones->addWidget(BtSalir);
    auto *principal = new QVBoxLayout(this);
    principal->addWidget(LbExplicacion);
    principal->addLayout(campos);
    principal->addLayout(botones);

    // Centred on the desktop.
    QScreen *pantalla = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (pantalla) {
        const QRect r = pantalla->availableGeometry();
        move(r.x() + (r.width() - Ancho) / 2, r.y() + (r.height() - Alto) / 2);
    }

    // Loaded before the signal is connected: the first addItem moves the index from -1 to 0 and
    // would otherwise start a query in the middle of loading.
    cargue_agencias();
    connect(CbAgencia, &QComboBox::currentIndexChanged, this, [this] { cambie_agencia(); });
    connect(BtBloquear, &QPushButton::clicked, this, &Tfbloqueo::bloquee);
    connect(BtSalir, &QPushButton::clicked, this, &Tfbloqueo::leave);
    // The first branch is chosen and handled like a change of branch.
    if (CbAgencia->count() > 0)
        CbAgencia->setCurrentIndex(0);
    // Called directly because the index is normally 0 already after loading, and
    // setCurrentIndex(0) then emits no signal. With no branches it leaves agencia_ at 0.
    cambie_agencia();
    CbAgencia->setFocus();

    finishCreation();
}

Tfbloqueo::~Tfbloqueo() = default;

void Tfbloqueo::cargue_agencias()
{
    if (!fdm)
        return;
    try {
        for (const db::Row &r : fdm->Velquor.select(
                 QStringLiteral("select SUCU_ID, SUCU_NOMBRE from SUCURSALES order by SUCU_ID"))) {
            // Position i in ids_ and row i in the combo are the same branch. Both must be extended
            // together, and the combo must not be sorted or edited on its own.
            ids_.append(r.value(0).toInt());
            CbAgencia->addItem(r.text(1));
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfbloqueo::cambie_agencia()
{
    // An empty combo answers -1, which becomes branch 0, meaning none. With ids 3 and 7 loaded,
    // row 1 gives 7.
    const int i = CbAgencia->currentIndex();
    agencia_ = i >= 0 && i < ids_.size() ? ids_.at(i) : 0;
    if (agencia_ == 0 || !fdm)
        return;
    try {
        const QVariant cierre = fdm->Velquor.selectValue(
            QStringLiteral("select sucu_cierreinv from sucursales where sucu_id = ?"), {agencia_});
        // The column may be null, and a null or unreadable date must not reach the date box.
        if (cierre.isValid() && !cierre.isNull() && cierre.toDate().isValid())
            DtFecha->setDate(cierre.toDate());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfbloqueo::bloquee()
{
    // With no branch chosen, or no data module, the update is skipped and the dialog just closes.
    if (agencia_ != 0 && fdm) {
        try {
            // Replaces the stored date without comparing the two, so an earlier date moves the
            // lock back.
            fdm->Velquor.execute(QStringLiteral("update sucursales set sucu_cierreinv = ? where sucu_id = ?"),
                                 {DtFecha->date(), agencia_});
        } catch (const std::exception &e) {
            // The lock was not kept: the screen stays open so the user sees it.
            fdm->ENoManejada(e);
            return;
        }
    }
    accept();
}

// F2 takes the same path as the button. Other keys answer false, Escape among them, although a
// button caption names it.
bool Tfbloqueo::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        bloquee();
        return true;
    }
    return false;
}

void registrar_pantallas_bloqueos()
{
    // What is registered is a factory, so no dialog is built and no branch is read until a screen
    // is asked for.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfbloqueo"),
                                             [](QWidget *parent) -> QWidget * { return new Tfbloqueo(parent); });
}

void valide_fecha(QDateEdit *campo)
{
    if (!campo || !fdm)
        return;
    // The check corrects its argument in place. The copy tells whether it did, so the picker is
    // written, and its change signal sent, only on a real correction.
    QDate fecha = campo->date();
    const QDate antes = fecha;
    fdm->valide_fecha(fecha);
    if (fecha != antes)
        campo->setDate(fecha);
}
