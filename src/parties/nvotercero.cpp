#include "parties/nvotercero.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

Tfnvotercero::Tfnvotercero(QWidget *parent)
    : FichaTercero(QStringLiteral("Tfnvotercero"), QStringLiteral("Nuevo tercero"),
                   Opciones{false, QStringLiteral("F2: Grabar"), QStringLiteral("ESC:Cancelar"), QStringLiteral("Gastos:")},
                   parent)
{
    setFixedSize(437, 442);
    ciudad_sugerida_ = terceros_comun::ciudad_sugerida();
    // Without the right to create third parties nothing can be saved here.
    BtGrabar->setEnabled(puede_grabar());
    TTercero->onNewRecord = [this](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("TERC_CLIE"), QStringLiteral("N"));
        ds.setValue(QStringLiteral("TERC_PROV"), QStringLiteral("N"));
        ds.setValue(QStringLiteral("TERC_EMPL"), QStringLiteral("N"));
        ds.setValue(QStringLiteral("TERC_CONDUCTOR"), QStringLiteral("N"));
        ds.setValue(QStringLiteral("TERC_TIPOID"), QStringLiteral("J"));
        ds.setValue(QStringLiteral("TERC_ESTADO"), QStringLiteral("S"));
        ds.setValue(QStringLiteral("PAIS_ID"), QStringLiteral("169"));
        ds.setValue(QStringLiteral("TERC_EXENTO"), QStringLiteral("N"));
        ds.setValue(QStringLiteral("TERC_SIMPLIFICA"), QStringLiteral("N"));
        if (!ciudad_sugerida_.isEmpty())
            ds.setValue(QStringLiteral("CIUD_COD"), ciudad_sugerida_);
    };
    cargue_listas();
    TTercero->setParam(QStringLiteral("NIT"), QString());
    TTercero->open();
    nueva_fila();
    // A NIT handed by the opener is the one to create, checked as if typed.
    if (fdmter && !fdmter->nit_seleccionado.isEmpty()) {
        EdNit->setText(::tome(fdmter->nit_seleccionado));   // never cut: a NIT too long is refused
        nit_digitado();
    }
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfnvotercero::~Tfnvotercero() = default;

void Tfnvotercero::nueva_fila()
{
    TTercero->append();
    muestre();
    // The suggested city shows by its name: the row takes it as the city's name too.
    terceros_comun::sugiera_ciudad(CbCiudad, ciudad_sugerida_);
}

void Tfnvotercero::activar()
{
    if (!isVisible())
        return;
    // A city added meanwhile in the cities screen can be chosen.
    reactive(EdNit);
}

void Tfnvotercero::grabado(const QString &)
{
    // The next third party.
    TTercero->close();
    TTercero->open();
    nueva_fila();
    oculte_cuentas();
    EdNit->setFocus();
}
