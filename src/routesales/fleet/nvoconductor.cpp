/*
 * Enters new drivers one after another, each on a freshly appended row that onNewRecord fills with
 * defaults. The number typed is checked when its box is left and again before saving, both through
 * nit_digitado, with nit_revisado_ remembering the last one checked. That check can end the form's
 * work without saving the row: it marks an existing third party directly in the database and sets
 * marcado_, which stops a save already under way.
 */
#include "routesales/fleet/nvoconductor.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "routesales/fleet/flota_comun.h"
#include "shell/apertura.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>

Tfnvoconductor::Tfnvoconductor(QWidget *parent)
    : FichaConductor(QStringLiteral("Tfnvoconductor"), QStringLiteral("Nuevo Conductor"), false, parent)
{
    setFixedSize(508, 404);
    ciudad_sugerida_ = terceros_comun::ciudad_sugerida();
    // Must be set before the first append(). It stays in place for the rows appended after each
    // save, so those start with the same values.
    TTercero->onNewRecord = [this](db::ClientDataSet &ds) {
        for (const char *campo : {"TERC_CLIE", "TERC_PROV", "TERC_EMPL"})
            ds.setValue(QString::fromLatin1(campo), QStringLiteral("N"));
        ds.setValue(QStringLiteral("TERC_CONDUCTOR"), QStringLiteral("S"));
        ds.setValue(QStringLiteral("TERC_ESTADO"), QStringLiteral("S"));
        ds.setValue(QStringLiteral("TERC_TIPOID"), QStringLiteral("J"));
        if (!ciudad_sugerida_.isEmpty())
            ds.setValue(QStringLiteral("CIUD_COD"), ciudad_sugerida_);
    };
    cargue_listas();
    TTercero->setParam(QStringLiteral("NIT"), QStringLiteral("0"));
    TTercero->open();
    nueva_fila();
    permitido_ = flota::acceso_transporte();
    connect(EdNit, &QLineEdit::editingFinished, this, [this] { nit_digitado(); });
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfnvoconductor::~Tfnvoconductor() = default;

bool Tfnvoconductor::event(QEvent *evento)
{
    const bool r = FichaConductor::event(evento);
    if (evento->type() == QEvent::Show && !permitido_)
        QMetaObject::invokeMethod(this, [this] { terceros_comun::avise_y_cierre(this, avisado_, flota::kSinAcceso); },
                                  Qt::QueuedConnection);
    return r;
}

void Tfnvoconductor::nueva_fila()
{
    TTercero->append();
    muestre();
    // Forgets the previous driver's number, so the next one is compared with an empty text.
    nit_revisado_.clear();
    // The suggested city shows by its name: the row takes it as the city's name too.
    terceros_comun::sugiera_ciudad(CbCiudad, ciudad_sugerida_);
}

void Tfnvoconductor::activar()
{
    if (!isVisible())
        return;
    // A city added meanwhile in the cities screen can be chosen.
    cargue_listas();
}

void Tfnvoconductor::nit_digitado()
{
    if (!terceros_comun::nit_cambiado(EdNit, EdDv, letras_, nit_revisado_))
        return;
    const QString nit = EdNit->text().trimmed();
    // Recorded before any dialog opens: a dialog takes the focus from EdNit, which can emit
    // editingFinished again, and nit_cambiado then receives the number already recorded.
    nit_revisado_ = nit;
    if (nit.isEmpty() || !fdmter)
        return;
    const auto vacie = [this] {
        EdNit->clear();
        EdDv->clear();
        // Without this, typing the same number again would be compared with itself and could pass
        // without a new check.
        nit_revisado_.clear();
        EdNit->setFocus();
    };
    try {
        // Drivers are tested first because they are third parties too; the other way round, a
        // registered driver would get the question about being marked.
        if (fdmter->valide_conductor(nit)) {
            ui::dialogs().information(QStringLiteral(
                "Conductor previamente registrado, use la opción modificar para consultar o modificar los datos."));
            vacie();
            return;
        }
        if (fdmter->existe_nit(nit)) {
            if (ui::dialogs().question(QStringLiteral("NIT ya registrado, marcar como conductor?")) != ui::Answer::Yes) {
                vacie();
                return;
            }
            // The update has its own transaction and does not go through TTercero, whose appended
            // row is left unsaved. marcado_ is set after the commit, so an exception before that
            // leaves it false and the form open.
            db::Transaction tr(fdm->Velquor);
            db::Statement marque(tr, QStringLiteral("update terceros set terc_conductor = 'S' where terc_nit = ?"));
            marque.bind(0, nit);
            marque.execute();
            tr.commit();
            marcado_ = true;
            leave();
            return;
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (!letras_)
        EdDv->setText(QString::number(Tfdmter::dv(nit)));
}

bool Tfnvoconductor::revise_antes_de_grabar()
{
    // A save by key can start with the cursor still in EdNit, before editingFinished, so the
    // number is checked here as well.
    nit_digitado();
    return !marcado_;
}

void Tfnvoconductor::grabado()
{
    // The next driver.
    TTercero->close();
    TTercero->open();
    nueva_fila();
    EdNit->setFocus();
}
