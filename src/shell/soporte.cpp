/*
 * Builds a form for one new support event and saves it as a row of SOPORTE through the client
 * dataset CSoporte. The constructor lays out the fields, fills the combos from the database and
 * appends the row with its starting values; choosing a module reloads the options that belong to
 * it. Most fields reach the row only when grabe copies them, just before it posts and applies the
 * row. Saving ends in the base class's leave, as does cancelling, which first drops the pending
 * row.
 */
#include "shell/soporte.h"

#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
// The MODU_ID a new event starts with, used both for the row and for the module combo, so the two
// agree.
constexpr int kModuloInicial = 11;

// Refills a combo from rows whose column 0 is the id and column 1 the text shown. The id is kept
// as an int in the item's data, which is what findData and currentData work with later.
void llene(QComboBox *caja, const QList<db::Row> &filas)
{
    caja->clear();
    for (const db::Row &r : filas)
        caja->addItem(r.text(1).trimmed(), r.value(0).toInt());
}
}  // namespace

Tfsoporte::Tfsoporte(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfsoporte"));
    setWindowTitle(QStringLiteral("Nuevo evento de soporte"));
    resize(560, 520);
    CSoporte = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CSoporte"), this);
    CSoporte->setObjectName(QStringLiteral("CSoporte"));
    CSoporte->setProviderName(QStringLiteral("TSoporte"));
    // Opened below with ID = -1, while new numbers start at 1, so the dataset is meant to hold
    // just the row appended here and no saved events.
    CSoporte->setCommandText(QStringLiteral("select * from SOPORTE where SOPO_ID = :ID"));
    CSoporte->setUpdateTable(QStringLiteral("SOPORTE"));
    CSoporte->setKeyFields({QStringLiteral("SOPO_ID")});

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    auto *f = new QFormLayout;
    DtFecha = new ui::DateBox(db::Clock::today(), this);
    DtFecha->setObjectName(QStringLiteral("DtFecha"));
    DtFecha->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    DtFecha->setCalendarPopup(true);
    f->addRow(QStringLiteral("Fecha de visita:"), DtFecha);
    TmHora = new QTimeEdit(db::Clock::now().time(), this);
    TmHora->setObjectName(QStringLiteral("TmHora"));
    TmHora->setDisplayFormat(QStringLiteral("HH:mm"));
    f->addRow(QStringLiteral("Hora:"), TmHora);
    CbAsesor = new QComboBox(this);
    CbAsesor->setObjectName(QStringLiteral("CbAsesor"));
    f->addRow(QStringLiteral("Asesor:"), CbAsesor);
    CbModulo = new QComboBox(this);
    CbModulo->setObjectName(QStringLiteral("CbModulo"));
    f->addRow(QStringLiteral("Módulo:"), CbModulo);
    CbOpcion = new QComboBox(this);
    CbOpcion->setObjectName(QStringLiteral("CbOpcion"));
    f->addRow(QStringLiteral("Opción:"), CbOpcion);
    EdTema = new QLineEdit(this);
    EdTema->setObjectName(QStringLiteral("EdTema"));
    EdTema->setMaxLength(100);
    f->addRow(QStringLiteral("Tema:"), EdTema);
    auto memo = [this](const char *nombre) {
        auto *m = new QPlainTextEdit(this);
        m->setObjectName(QString::fromLatin1(nombre));
        // Tab moves to the next field instead of being typed into the memo.
        m->setTabChangesFocus(true);
        return m;
    };
    MmDiagnostico = memo("MmDiagnostico");
    f->addRow(QStringLiteral("Diagnóstico:"), MmDiagnostico);
    MmRespuesta = memo("MmRespuesta");
    f->addRow(QStringLiteral("Respuesta:"), MmRespuesta);
    RbResuelto = new QRadioButton(QStringLiteral("Resuelto"), this);
    RbResuelto->setObjectName(QStringLiteral("RbResuelto"));
    RbPendiente = new QRadioButton(QStringLiteral("Pendiente"), this);
    RbPendiente->setObjectName(QStringLiteral("RbPendiente"));
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(RbResuelto);
    grupo->addButton(RbPendiente);
    auto *estado = new QHBoxLayout;
    estado->addWidget(RbResuelto);
    estado->addWidget(RbPendiente);
    estado->addStretch(1);
    f->addRow(QStringLiteral("Estado"), estado);
    MmPendiente = memo("MmPendiente");
    f->addRow(QStringLiteral("Pendiente cliente:"), MmPendiente);
    capa->addLayout(f, 1);
    auto *botones = new QHBoxLayout;
    BtAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    BtAceptar->setObjectName(QStringLiteral("BtAceptar"));
    BtCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    botones->addStretch(1);
    botones->addWidget(BtAceptar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);
    connect(BtAceptar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { cancele(); });
    // Connected before the combos are filled, so the first module added already loads its options;
    // the later choice of the initial module loads them again.
    connect(CbModulo, &QComboBox::currentIndexChanged, this, [this] { llene_opciones(); });
    connect(TmHora, &QTimeEdit::timeChanged, this, [this](const QTime &t) {
        // The time can change while the dataset is closed, as when its opening failed; there is no
        // row to write to then.
        if (CSoporte->isActive())
            CSoporte->setValue(QStringLiteral("SOPO_HORA"), t);
    });

    // A new event.
    try {
        // A query that fails here skips the rest of the block: the error goes to the handler, and
        // the form is still built. If CSoporte was not opened by then, grabe refuses to save.
        llene(CbAsesor, fdm->Velquor.select(QStringLiteral("select ASES_ID, ASES_NOMBRE from ASESORES order by ASES_NOMBRE")));
        llene(CbModulo, fdm->Velquor.select(QStringLiteral("select MODU_ID, MODU_NOMBRE from MODULOS order by MODU_NOMBRE")));
        CSoporte->setParam(QStringLiteral("ID"), -1);
        if (CSoporte->open()) {
            // The highest number plus one: 41 gives 42, and an empty table gives null, read as 0,
            // so the first event is 1. The number is provisional, since grabe takes it again.
            const int id = fdm->Velquor.selectValue(QStringLiteral("select max(SOPO_ID) from SOPORTE")).toInt() + 1;
            CSoporte->append();
            CSoporte->setValue(QStringLiteral("SOPO_ID"), id);
            CSoporte->setValue(QStringLiteral("SOPO_FECHA"), db::Clock::today());
            CSoporte->setValue(QStringLiteral("SOPO_HORA"), TmHora->time());
            CSoporte->setValue(QStringLiteral("SOPO_MODULO"), kModuloInicial);
            CSoporte->setValue(QStringLiteral("SOPO_ESTADO"), QStringLiteral("P"));
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    CbAsesor->setCurrentIndex(CbAsesor->count() > 0 ? 0 : -1);
    // findData gives -1 when the module is not in the list, which leaves the combo with nothing
    // chosen.
    CbModulo->setCurrentIndex(CbModulo->findData(kModuloInicial));
    // Called directly because the combo signals only a change of index: if the initial module is
    // the first in the list, it was already current and the line above signals nothing.
    llene_opciones();
    RbPendiente->setChecked(true);
    finishCreation();
}

// Loads the options of the chosen module. With none chosen, the empty data reads as 0 and the
// query looks for module 0. The query runs before the combo is cleared, so when it fails the
// previous list stays.
void Tfsoporte::llene_opciones()
{
    try {
        llene(CbOpcion, fdm->Velquor.select(QStringLiteral("select OPCI_ID, OPCI_NOMBRE from OPCIONES where MODU_ID = ? "
                                                           "order by OPCI_NOMBRE"),
                                            {CbModulo->currentData().toInt()}));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Saves the event and closes the form; true only when both the post and the apply succeeded. On
// any false the form stays open with what the user typed.
bool Tfsoporte::grabe()
{
    if (EdTema->text().trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe ingresar el módulo, opción y tema del evento."));
        EdTema->setFocus();
        return false;
    }
    if (!CSoporte->isActive())
        return false;
    // A combo with nothing chosen and an empty memo are both stored as null, not as 0 or an empty
    // text.
    auto valor = [](QComboBox *c) { return c->currentIndex() >= 0 ? c->currentData() : QVariant(); };
    auto texto = [](QPlainTextEdit *m) { return m->toPlainText().isEmpty() ? QVariant() : QVariant(m->toPlainText()); };
    try {
        // The number is taken again now: another user may have saved an event since this one was opened.
        const int id = fdm->Velquor.selectValue(QStringLiteral("select max(SOPO_ID) from SOPORTE")).toInt() + 1;
        CSoporte->setValue(QStringLiteral("SOPO_ID"), id);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    CSoporte->setValue(QStringLiteral("SOPO_FECHA"), DtFecha->date());
    CSoporte->setValue(QStringLiteral("SOPO_HORA"), TmHora->time());
    CSoporte->setValue(QStringLiteral("ASES_ID"), valor(CbAsesor));
    CSoporte->setValue(QStringLiteral("SOPO_MODULO"), valor(CbModulo));
    CSoporte->setValue(QStringLiteral("SOPO_OPCION"), valor(CbOpcion));
    CSoporte->setValue(QStringLiteral("SOPO_TEMA"), EdTema->text().trimmed());
    CSoporte->setValue(QStringLiteral("SOPO_EXPLICACION"), texto(MmDiagnostico));
    CSoporte->setValue(QStringLiteral("SOPO_RESPUESTA"), texto(MmRespuesta));
    CSoporte->setValue(QStringLiteral("SOPO_ESTADO"), RbResuelto->isChecked() ? QStringLiteral("R") : QStringLiteral("P"));
    CSoporte->setValue(QStringLiteral("SOPO_PENDIENTE"), texto(MmPendiente));
    if (!CSoporte->post())
        return false;
    // Posting only completes the row in the dataset; this sends it to the database, and any result
    // other than 0 counts as not saved.
    if (CSoporte->applyUpdates(0) != 0)
        return false;
    grabado_ = true;
    // The base's leave is named explicitly because this class's own leave calls cancele, which
    // would cancel the dataset after a save.
    ui::ScreenBase::leave();
    return true;
}

// Drops the row being edited and any pending updates, then closes. It also must call the base's
// leave by name: the override calls cancele, and the two would call each other without end.
void Tfsoporte::cancele()
{
    if (CSoporte->isActive()) {
        CSoporte->cancel();
        CSoporte->cancelUpdates();
    }
    grabado_ = true;
    ui::ScreenBase::leave();
}

// Leaving the form by any route that calls leave counts as cancelling, so unsaved data is
// discarded without asking.
void Tfsoporte::leave() { cancele(); }

// F2 saves, like the Aceptar button. The key counts as handled even when grabe refuses; every
// other key is reported as not handled.
bool Tfsoporte::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return false;
}
