/*
 * Makes the adjustment screen Tfajustes show one stored adjustment, which can be edited while it
 * is still a count. AJUS_NOAJUSTAR in the header decides: S is a count, N an adjustment in effect.
 * The constructor sets up the columns and then the editing state, and documento_regrabado repeats
 * both in that order once the document has been written again.
 */
#include "stock/edtajuste.h"

#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace {

const QString kNoAjustar = QStringLiteral("AJUS_NOAJUSTAR");

}  // namespace

Tfedtajuste::Tfedtajuste(QWidget *parent) : Tfajustes(Modo::Consulta, parent)
{
    // Virtual calls made while the base constructor runs reach the base's own versions, so this
    // class's column set-up has to be called here.
    configure_campos();
    muestre_estado();
}

Tfedtajuste::~Tfedtajuste() = default;

void Tfedtajuste::configure_campos()
{
    if (!CDetalle->isActive())
        return;
    // The base goes first so that the titles and visibility set below prevail over its own.
    Tfajustes::configure_campos();
    const struct {
        const char *campo, *titulo;
    } titulos[] = {{"BODE_COD", "Bod."},      {"AJUS_EXANT", "Ex.Anterior"}, {"AJUS_EXNUE", "Nueva Existencia"},
                   {"AJUS_UNIDAD", "Unidad"}, {"AJUS_LOTE", "Lote"},         {"AJDE_DESC", "Descripción"},
                   {"AJDE_COSTO", "Costo"}};
    // Columns the dataset lacks are skipped. Titles are read as UTF-8 because of accents such as
    // the one in Descripción.
    for (const auto &t : titulos)
        if (CDetalle->fieldIndex(QString::fromLatin1(t.campo)) >= 0)
            CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    if (CDetalle->fieldIndex(ajustes::kCantAjuste) >= 0)
        CDetalle->setDisplayName(ajustes::kCantAjuste, QStringLiteral("Ajuste"));
    // Without access 43 the book stock and the difference are not shown.
    for (const QString &campo : {QStringLiteral("AJUS_EXANT"), ajustes::kCantAjuste})
        if (CDetalle->fieldIndex(campo) >= 0)
            CDetalle->setFieldVisible(campo, puede_confirmar());
    if (CDetalle->fieldIndex(QStringLiteral("AJDE_COSTO")) >= 0)
        CDetalle->setFieldVisible(QStringLiteral("AJDE_COSTO"), true);
}

void Tfedtajuste::muestre_estado()
{
    const bool conteo = abierta() && !anulada() && CEncabezado->isActive() && !CEncabezado->isEmpty() &&
                        CEncabezado->text(kNoAjustar) == QLatin1String("S");
    // An access number of 0 means that no permission is asked for.
    const bool registra = def.acceso.nuevo == 0 || fdm->valide_acceso(def.acceso.modulo, def.acceso.nuevo);
    // This comes before the steps below because they ask editable().
    habilite_edicion(conteo && registra);
    // The cell checks of typed lines, now that the grid may take them.
    if (editable())
        configure_rejilla();
    BtImprimir->setText(editable() ? QStringLiteral("F2: Grabar") : QStringLiteral("F2: Imprime"));
    EdStand->setReadOnly(!editable());
    CbConteo->setEnabled(false);
    // A user who may register but not confirm gets an editable grid with this box disabled.
    CkAjustar->setEnabled(editable() && puede_confirmar());
    CkAjustar->setChecked(abierta() && CEncabezado->text(kNoAjustar) == QLatin1String("N"));
    // Only an adjustment in effect has a copy in the stock company.
    BtReplicar->setVisible(copia_activa() && abierta() && !anulada() && CEncabezado->text(kNoAjustar) == QLatin1String("N"));
}

bool Tfedtajuste::confirme_al_grabar() const { return editable() && puede_confirmar() && CkAjustar->isChecked(); }

// The argument is ignored because the state is worked out again from the header.
void Tfedtajuste::documento_regrabado(bool)
{
    configure_campos();
    muestre_estado();
}
