/*
 * Edits three linked catalogue levels on one screen: sectors, sub-sectors and micro-sectors. The
 * datasets are chained as master and detail, so the current row of one level decides which rows
 * the next one shows. The save button and F2 both lead to `grabe_sectores`, which checks the
 * rights, closes open editors, tries the deletions and only then writes. Access is asked for at
 * the end of construction, but a refusal closes the screen only once it is shown.
 */
#include "parties/sectores.h"

#include "items/catalogos_comun.h"
#include "parties/pantallas_terceros.h"
#include "parties/catalogos_clientes.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Tfsectores::Tfsectores(QWidget *parent) : TPantallaMaestra(parent)
{
    using catalogos::Columna;
    using db::FieldType;
    setObjectName(QStringLiteral("Tfsectores"));
    setWindowTitle(QStringLiteral("Sectores"));

    const QString sector = QStringLiteral("SECT_ID"), subsector = QStringLiteral("SSEC_ID");
    CSector = catalogos::conjunto(this, "CSector", "SECTOR",
                                  {{"SECT_ID", "Código", FieldType::Text, 5, true}, {"SECT_NOMBRE", "Nombre", FieldType::Text, 60}},
                                  {sector}, {}, sector);
    // The parent's code is part of the key, so the same SSEC_ID may appear under two sectors: 01/A
    // and 02/A are different rows. The filter parameter carries the name of the link field given
    // to `addDetail` below.
    CSubsector = catalogos::conjunto(this, "CSubsector", "SUBSECTOR",
                                     {{"SECT_ID", "", FieldType::Text, 5},
                                      {"SSEC_ID", "Código", FieldType::Text, 5, true},
                                      {"SSEC_NOMBRE", "Nombre", FieldType::Text, 60}},
                                     {sector, subsector}, QStringLiteral("SECT_ID = :SECT_ID"), subsector);
    CMicrosector = catalogos::conjunto(this, "CMicrosector", "MICROSECTOR",
                                       {{"SECT_ID", "", FieldType::Text, 5},
                                        {"SSEC_ID", "", FieldType::Text, 5},
                                        {"MSEC_ID", "Código", FieldType::Text, 5, true},
                                        {"MSEC_NOMBRE", "Nombre", FieldType::Text, 60}},
                                       {sector, subsector, QStringLiteral("MSEC_ID")},
                                       QStringLiteral("SECT_ID = :SECT_ID AND SSEC_ID = :SSEC_ID"), QStringLiteral("MSEC_ID"));
    CSector->addDetail(CSubsector, {sector});
    // Linked by both codes, because a sub-sector code alone does not tell which sector it belongs
    // to.
    CSubsector->addDetail(CMicrosector, {sector, subsector});
    // A deleted sector takes two lower tables with it, a deleted sub-sector only one. The
    // dependents are named from the lowest level up.
    borrados_sectores_ = new catalogos::PruebaBorrados(CSector, QStringLiteral("SECTOR"), {sector});
    borrados_sectores_->agregue_dependiente(QStringLiteral("MICROSECTOR"));
    borrados_sectores_->agregue_dependiente(QStringLiteral("SUBSECTOR"));
    borrados_subsectores_ = new catalogos::PruebaBorrados(CSubsector, QStringLiteral("SUBSECTOR"), {sector, subsector});
    borrados_subsectores_->agregue_dependiente(QStringLiteral("MICROSECTOR"));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgSector = catalogos::rejilla(this, raiz, "DgSector", {}, CSector, {}, {}, 3);
    auto *niveles = new QHBoxLayout;
    // The grid pointer comes in by reference, so each call fills the member that the code below
    // goes on to use.
    auto panel = [this, niveles](const char *nombre, const QString &titulo, const char *rejilla, db::ClientDataSet *datos,
                                 ui::DataGrid *&g) {
        auto *p = new QGroupBox(titulo, this);
        p->setObjectName(QString::fromLatin1(nombre));
        auto *capa = new QVBoxLayout(p);
        capa->setContentsMargins(4, 4, 4, 4);
        g = catalogos::rejilla(p, capa, rejilla, {}, datos, {}, {});
        niveles->addWidget(p, 1);
        return p;
    };
    PnSubsector = panel("PnSubsector", QStringLiteral("Subsector"), "DgSubsector", CSubsector, DgSubsector);
    PnMicrosector = panel("PnMicrosector", QStringLiteral("Microsector"), "DgMicrosector", CMicrosector, DgMicrosector);
    raiz->addLayout(niveles, 2);
    for (ui::DataGrid *g : {DgSector, DgSubsector, DgMicrosector})
        g->setContextMenuPolicy(Qt::NoContextMenu);
    DgSector->setStretchColumn(QStringLiteral("SECT_NOMBRE"));
    DgSubsector->setStretchColumn(QStringLiteral("SSEC_NOMBRE"));
    DgMicrosector->setStretchColumn(QStringLiteral("MSEC_NOMBRE"));
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar, [this] { grabe_sectores(); });

    agregue_principal(CSector);
    configure(455, 560, Grabacion::ConservarExitosos, Cierre::SinErrores);
    derechos_grabar(derechos_ficha_cliente());
    termine_creacion();
    // A refusal is only noted here: `event` cancels the screen when it is shown, and
    // `grabe_sectores` writes nothing while the flag is false.
    permitido_ = catalogos_clientes::acceso_catalogos();
    DgSector->setFocus();
}

Tfsectores::~Tfsectores() = default;

bool Tfsectores::event(QEvent *evento)
{
    const bool r = TPantallaMaestra::event(evento);
    // The cancel is queued so that it runs after the show event has been handled, not in the
    // middle of it. With `this` as context, the call is dropped if the screen is destroyed first.
    if (evento->type() == QEvent::Show && !permitido_)
        QMetaObject::invokeMethod(this, [this] { cancele(); }, Qt::QueuedConnection);
    return r;
}

bool Tfsectores::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe_sectores();
        return true;
    }
    return TPantallaMaestra::functionKey(key);
}

// A result of 1 need not mean one failed row: it is also the answer when saving is not allowed or
// a trial deletion is refused, before anything is written.
int Tfsectores::grabe_sectores()
{
    if (!puede_grabar_maestra())
        return 1;
    if (!permitido_)
        return 0;
    // Text in an editor still open has not reached its dataset; without this step the last value
    // typed would be missing from the save.
    for (ui::DataGrid *g : {DgSector, DgSubsector, DgMicrosector})
        g->commitEditor();
    if (!borrados_sectores_->pruebe() || !borrados_subsectores_->pruebe())
        return 1;
    const int errores = grabe();
    // The noted deletions are dropped only after a save without errors; otherwise they stay to be
    // tried again at the next save.
    if (errores == 0) {
        borrados_sectores_->limpie();
        borrados_subsectores_->limpie();
    }
    return errores;
}
