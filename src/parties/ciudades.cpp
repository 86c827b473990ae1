/*
 * Builds two grid screens over client record sets and puts a rights check in front of their save.
 * On the cities screen CBarrios hangs as a detail under CCiudades, so the neighbourhoods follow
 * the current city and reach the database through the city set, the one registered for saving. The
 * box over the grid is driven by its own visibility: opening it first posts the city row being
 * typed, and it closes by posting or cancelling the neighbourhood row. A save asks for the right,
 * closes the box through its posting path and only then calls the inherited grabe(). The countries
 * screen follows the same path without a detail set or a box.
 */
#include "parties/ciudades.h"

#include "parties/comunes.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One column of a grid's record set. largo is a text length, so the decimal and integer columns
// below pass 0.
struct ColumnaLugar {
    const char *campo;
    db::FieldType tipo;
    int largo;
    const char *titulo;
};

void defina_campos(db::ClientDataSet *conjunto, std::initializer_list<ColumnaLugar> columnas)
{
    // Field names are plain ASCII, but titles such as "Código" carry accents and must be read as
    // UTF-8, or the grid headings come out garbled.
    for (const ColumnaLugar &c : columnas)
        conjunto->addField(QString::fromLatin1(c.campo), c.tipo, c.largo).displayName = QString::fromUtf8(c.titulo);
}

// Tells the user about a refusal itself, so callers only have to stop. Without a main data module
// there is nobody to ask, and the answer is yes.
bool puede_cambiar_lugares()
{
    if (!fdm || fdm->valide_acceso(modulo_acceso_terceros(), 10))
        return true;
    ui::dialogs().information(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    return false;
}

}  // namespace

// --- Tfciudades ------------------------------------------------------------------------------------

Tfciudades::Tfciudades(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("Tfciudades"));
    setWindowTitle(QStringLiteral("Ciudades"));

    CCiudades = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CCiudades"), this);
    CCiudades->setObjectName(QStringLiteral("CCiudades"));
    CCiudades->setProviderName(QStringLiteral("TCiudades"));
    CCiudades->setCommandText(QStringLiteral("SELECT * FROM CIUDADES ORDER BY CIUD_NOM"));
    CCiudades->setUpdateTable(QStringLiteral("CIUDADES"));
    CCiudades->setKeyFields({QStringLiteral("CIUD_COD")});
    defina_campos(CCiudades, {{"CIUD_COD", db::FieldType::Text, 5, "Código"},
                              {"CIUD_NOM", db::FieldType::Text, 60, "Nombre"},
                              {"CIUD_FLETE", db::FieldType::Decimal, 0, "Flete"},
                              {"CIUD_FLEMIN", db::FieldType::Decimal, 0, "Fl.Mínimo"},
                              {"CIUD_ACTIVA", db::FieldType::Text, 1, "Activa"}});
    CCiudades->setRequired(QStringLiteral("CIUD_COD"));
    CBarrios = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CBarrios"), this);
    CBarrios->setObjectName(QStringLiteral("CBarrios"));
    CBarrios->setProviderName(QStringLiteral("TBarrios"));
    // The parameter has the name of the link field given to addDetail() below; renaming one
    // without the other breaks the master-detail link.
    CBarrios->setCommandText(QStringLiteral("SELECT * FROM BARRIOS WHERE CIUD_COD = :CIUD_COD ORDER BY BARR_ID"));
    CBarrios->setUpdateTable(QStringLiteral("BARRIOS"));
    // The key is the pair, so the same BARR_ID can appear under two cities.
    CBarrios->setKeyFields({QStringLiteral("CIUD_COD"), QStringLiteral("BARR_ID")});
    defina_campos(CBarrios, {{"CIUD_COD", db::FieldType::Text, 5, "Ciudad"},
                             {"BARR_ID", db::FieldType::Integer, 0, "Cod."},
                             {"BARR_NOMBRE", db::FieldType::Text, 100, "Nombre"}});
    // The city code comes from the master row, so it is kept in the set but not offered for
    // typing.
    CBarrios->setFieldVisible(QStringLiteral("CIUD_COD"), false);
    CBarrios->setRequired(QStringLiteral("BARR_ID"));
    CCiudades->addDetail(CBarrios, {QStringLiteral("CIUD_COD")});
    // A new city is offered to the party screens until it is cleared.
    CCiudades->onNewRecord = [](db::ClientDataSet &ds) { ds.setValue(QStringLiteral("CIUD_ACTIVA"), QStringLiteral("S")); };
    // The test looks at the code alone, not at whether the row is blank: onNewRecord has already
    // put "S" in CIUD_ACTIVA, so an untouched new row is not empty. Without this, such a row would
    // meet the required CIUD_COD and block the save.
    descarte_sin_clave(*CCiudades, {QStringLiteral("CIUD_COD")});
    ui::setDropNewRowWithoutKey(*CBarrios, {QStringLiteral("BARR_ID")});

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    DgCiudades = new ui::DataGrid(this);
    DgCiudades->setObjectName(QStringLiteral("DgCiudades"));
    DgCiudades->setExportName(QStringLiteral("Ciudades"));
    DgCiudades->setPrintTitle(QStringLiteral("Ciudades"));
    DgCiudades->setModel(CCiudades);
    DgCiudades->setCheckColumn(QStringLiteral("CIUD_ACTIVA"));
    // Two decimals at least and four at most: 1234.5 reads 1,234.50 and 1234.5678 reads
    // 1,234.5678. The minimum below is held to two.
    DgCiudades->setNumberFormat(QStringLiteral("CIUD_FLETE"), QStringLiteral("#,##0.00##"));
    DgCiudades->setNumberFormat(QStringLiteral("CIUD_FLEMIN"), QStringLiteral("#,##0.00"));
    DgCiudades->setStretchColumn(QStringLiteral("CIUD_NOM"));
    capa->addWidget(DgCiudades, 1);

    BtBarrios = terceros_comun::boton(QStringLiteral("F5: Barrios"), this, "BtBarrios");
    // This call fills in BtGrabar and BtCancelar, so it must come before the connect() that uses
    // BtGrabar.
    auto *botones = terceros_comun::botones_grabar(this, BtGrabar, BtCancelar);
    botones->insertWidget(0, BtBarrios);
    capa->addLayout(botones);

    // The box of neighbourhoods, over the grid.
    PnBarrios = new QFrame(this);
    PnBarrios->setObjectName(QStringLiteral("PnBarrios"));
    PnBarrios->setFrameShape(QFrame::Panel);
    PnBarrios->setFrameShadow(QFrame::Raised);
    // The box overlaps the grid and belongs to no layout; without its own background the grid
    // would show through.
    PnBarrios->setAutoFillBackground(true);
    auto *capaBarrios = new QVBoxLayout(PnBarrios);
    capaBarrios->setContentsMargins(4, 4, 4, 4);
    auto *titulo = new QLabel(QStringLiteral("Barrios"), PnBarrios);
    titulo->setAlignment(Qt::AlignCenter);
    capaBarrios->addWidget(titulo);
    DgBarrios = new ui::DataGrid(PnBarrios);
    DgBarrios->setObjectName(QStringLiteral("DgBarrios"));
    DgBarrios->setExportName(QStringLiteral("Barrios"));
    DgBarrios->setModel(CBarrios);
    DgBarrios->setStretchColumn(QStringLiteral("BARR_NOMBRE"));
    capaBarrios->addWidget(DgBarrios, 1);
    NvBarrios = new ui::DataNavigator(CBarrios, ui::DataNavigator::All, PnBarrios);
    NvBarrios->setObjectName(QStringLiteral("NvBarrios"));
    auto *pie = new QHBoxLayout;
    pie->addWidget(NvBarrios);
    pie->addStretch();
    BtContinuar = terceros_comun::boton(QStringLiteral("Continuar"), PnBarrios, "BtContinuar");
    BtCerrar = terceros_comun::boton(QStringLiteral("Cerrar"), PnBarrios, "BtCerrar");
    pie->addWidget(BtContinuar);
    pie->addWidget(BtCerrar);
    capaBarrios->addLayout(pie);
    // A child created before its parent is shown appears with it, so the box has to be hidden
    // explicitly.
    PnBarrios->hide();

    connect(BtBarrios, &QPushButton::clicked, this, [this] { muestre_barrios(); });
    connect(BtContinuar, &QPushButton::clicked, this, [this] { continue_barrios(); });
    connect(BtCerrar, &QPushButton::clicked, this, [this] { cierre_barrios(); });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_lugares(); });

    // Only the master is registered. CBarrios is saved through it, and registering it too would
    // make it a second main set.
    agregue_principal(CCiudades);
    configure(265, 506, Grabacion::TodoONada, Cierre::SinErrores);
    termine_creacion();
}

Tfciudades::~Tfciudades() = default;

// This is the one record of whether the box is open. As isVisible() depends on the parents, it is
// also false while the screen itself is not shown.
bool Tfciudades::barrios_visibles() const { return PnBarrios->isVisible(); }

void Tfciudades::muestre_barrios()
{
    if (!CCiudades->isActive())
        return;
    // The neighbourhoods belong to a city that is in the set: the row being typed is posted first.
    if (CCiudades->state() != db::ClientDataSet::Browse) {
        // The text in the open cell editor is not yet in the set, so it is committed before the
        // post. If the post is refused the box stays closed and the city row stays in edit.
        DgCiudades->commitEditor();
        if (!CCiudades->post())
            return;
    }
    // With no current city a neighbourhood would have no CIUD_COD to inherit.
    if (CCiudades->isEmpty() || CCiudades->currentRow() < 0)
        return;
    // Inset 16 pixels at each side and 8 at the top, flush at the bottom: a grid at (4, 4) of 480
    // x 400 gives a box at (20, 12) of 448 x 392.
    PnBarrios->setGeometry(DgCiudades->geometry().adjusted(16, 8, -16, 0));
    PnBarrios->show();
    PnBarrios->raise();
    DgBarrios->setFocus();
}

// Leaves the box visible when the post is refused; grabe_lugares() relies on that to know that it
// must stop.
void Tfciudades::continue_barrios()
{
    DgBarrios->commitEditor();
    if (CBarrios->isActive() && CBarrios->state() != db::ClientDataSet::Browse) {
        ui::dropNewRowsWithoutKey(*CBarrios);
        // Dropping a row without a code can already bring the set back to Browse, so the state is
        // asked again before posting.
        if (CBarrios->state() != db::ClientDataSet::Browse && !CBarrios->post())
            return;
    }
    PnBarrios->hide();
    DgCiudades->setFocus();
}

void Tfciudades::cierre_barrios()
{
    // Cancels the row in edit only; neighbourhoods posted earlier stay in the set and go with the
    // next save.
    if (CBarrios->isActive())
        CBarrios->cancel();
    PnBarrios->hide();
    DgCiudades->setFocus();
}

bool Tfciudades::grabe_lugares()
{
    // The right is asked before anything is touched, so a refusal leaves the box and the row being
    // typed as they were.
    if (!puede_cambiar_lugares())
        return false;
    if (barrios_visibles())
        continue_barrios();
    // Still visible means that the neighbourhood was refused: saving now would leave it out.
    if (barrios_visibles())
        return false;
    // grabe() returns the number of failed rows, so 0 is success.
    return grabe() == 0;
}

// True tells the caller that the key was used; F2 counts as used even when the save was refused.
bool Tfciudades::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe_lugares();
        return true;
    }
    return false;
}

void Tfciudades::leave()
{
    // Esc over the box closes the box.
    if (barrios_visibles()) {
        cierre_barrios();
        return;
    }
    TPantallaMaestra::leave();
}

void Tfciudades::resizeEvent(QResizeEvent *event)
{
    TPantallaMaestra::resizeEvent(event);
    // No layout moves the box, so it follows the grid by hand. A hidden box can wait, since
    // muestre_barrios() places it on showing.
    if (PnBarrios && PnBarrios->isVisible())
        PnBarrios->setGeometry(DgCiudades->geometry().adjusted(16, 8, -16, 0));
}

// --- Tfpaises --------------------------------------------------------------------------------------

Tfpaises::Tfpaises(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("Tfpaises"));
    setWindowTitle(QStringLiteral("Paises"));

    CPaises = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CPaises"), this);
    CPaises->setObjectName(QStringLiteral("CPaises"));
    CPaises->setProviderName(QStringLiteral("TPaises"));
    CPaises->setCommandText(QStringLiteral("SELECT * FROM PAISES ORDER BY PAIS_NOM"));
    CPaises->setUpdateTable(QStringLiteral("PAISES"));
    CPaises->setKeyFields({QStringLiteral("PAIS_ID")});
    defina_campos(CPaises, {{"PAIS_ID", db::FieldType::Text, 3, "Cód."}, {"PAIS_NOM", db::FieldType::Text, 60, "Nombre"}});
    descarte_sin_clave(*CPaises, {QStringLiteral("PAIS_ID")});

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    DgPaises = new ui::DataGrid(this);
    DgPaises->setObjectName(QStringLiteral("DgPaises"));
    DgPaises->setExportName(QStringLiteral("Paises"));
    DgPaises->setPrintTitle(QStringLiteral("Paises"));
    DgPaises->setModel(CPaises);
    DgPaises->setStretchColumn(QStringLiteral("PAIS_NOM"));
    capa->addWidget(DgPaises, 1);
    capa->addLayout(terceros_comun::botones_grabar(this, BtGrabar, BtCancelar));
    // The button and F2 both go through grabe_lugares(); connecting straight to grabe() would skip
    // the rights check.
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_lugares(); });

    agregue_principal(CPaises);
    configure(265, 372, Grabacion::TodoONada, Cierre::SinErrores);
    termine_creacion();
}

Tfpaises::~Tfpaises() = default;

bool Tfpaises::grabe_lugares()
{
    // There is no detail box to settle here, so the right is the only step before the save.
    if (!puede_cambiar_lugares())
        return false;
    return grabe() == 0;
}

bool Tfpaises::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe_lugares();
        return true;
    }
    return false;
}
