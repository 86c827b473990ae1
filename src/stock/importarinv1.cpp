/*
 * Builds the first wizard screen and passes its choices on through the shared data module fdm. The
 * constructor lays out the widgets, fills the prefix and warehouse lists when the database is
 * open, and then sets the number and the document box to match. After that, signals drive it: a
 * change of kind enables or disables the document box, and a change of prefix loads its number. F2
 * or the button copies the values into fdm and opens step 2 by its class name; no object links the
 * two screens, so what a later step needs must be in fdm first.
 */
#include "stock/importarinv1.h"

#include "platform/db/clock.h"
#include "platform/ui/datebox.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "stock/importarinv.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tfimportarinv1::Tfimportarinv1(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("fimportarinv1"));
    setWindowTitle(QStringLiteral("Importación de datos inventario"));
    setFixedSize(405, 380);

    LbTitulo = importacion::titulo_paso(this, 1);
    LbTipo = new QLabel(QStringLiteral("Seleccione el tipo de datos a importar:"), this);
    LbTipo->setObjectName(QStringLiteral("LbTipo"));

    RgImportar = new QGroupBox(QStringLiteral("Importar: "), this);
    RgImportar->setObjectName(QStringLiteral("RgImportar"));
    RbArticulos = new QRadioButton(QStringLiteral("Artículos"), RgImportar);
    RbArticulos->setObjectName(QStringLiteral("RbArticulos"));
    RbGrupos = new QRadioButton(QStringLiteral("Grupos y subgrupos"), RgImportar);
    RbGrupos->setObjectName(QStringLiteral("RbGrupos"));
    RbMarcas = new QRadioButton(QStringLiteral("Marcas"), RgImportar);
    RbMarcas->setObjectName(QStringLiteral("RbMarcas"));
    RbSaldos = new QRadioButton(QStringLiteral("Saldos iniciales"), RgImportar);
    RbSaldos->setObjectName(QStringLiteral("RbSaldos"));
    // Checked before the toggled signals are connected: habilite_documento uses GbDocumento, which
    // is still null at this point.
    RbArticulos->setChecked(true);
    auto *opciones = new QVBoxLayout(RgImportar);
    for (QRadioButton *rb : {RbArticulos, RbGrupos, RbMarcas, RbSaldos}) {
        opciones->addWidget(rb);
        // A change of choice emits toggled twice, for the button left and for the one taken. The
        // handler reads RbSaldos itself, so the last call settles the state.
        connect(rb, &QRadioButton::toggled, this, &Tfimportarinv1::habilite_documento);
    }

    GbDocumento = new QGroupBox(QStringLiteral("Datos del documento "), this);
    GbDocumento->setObjectName(QStringLiteral("GbDocumento"));
    DtFecha = new ui::DateBox(GbDocumento);
    DtFecha->setObjectName(QStringLiteral("DtFecha"));
    DtFecha->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    DtFecha->setCalendarPopup(true);
    DtFecha->setDate(db::Clock::today());
    CbPrefijo = new QComboBox(GbDocumento);
    CbPrefijo->setObjectName(QStringLiteral("CbPrefijo"));
    EdNumero = new QLineEdit(GbDocumento);
    EdNumero->setObjectName(QStringLiteral("EdNumero"));
    EdNumero->setMaxLength(6);
    CbBodega = new QComboBox(GbDocumento);
    CbBodega->setObjectName(QStringLiteral("CbBodega"));
    auto *forma = new QFormLayout(GbDocumento);
    forma->addRow(QStringLiteral("Fecha:"), DtFecha);
    forma->addRow(QStringLiteral("Prefijo:"), CbPrefijo);
    forma->addRow(QStringLiteral("Número inicial:"), EdNumero);
    forma->addRow(QStringLiteral("Bodega:"), CbBodega);

    BtSiguiente = new QPushButton(QStringLiteral("F2:Siguiente"), this);
    BtSiguiente->setObjectName(QStringLiteral("BtSiguiente"));
    BtCancelar = new QPushButton(QStringLiteral("Esc:Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton *b : {BtSiguiente, BtCancelar})
        b->setAutoDefault(false);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BtSiguiente);
    botones->addWidget(BtCancelar);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(LbTitulo);
    principal->addWidget(LbTipo);
    principal->addWidget(RgImportar);
    principal->addWidget(GbDocumento);
    principal->addStretch(1);
    principal->addLayout(botones);

    connect(BtSiguiente, &QPushButton::clicked, this, &Tfimportarinv1::siguiente);
    connect(BtCancelar, &QPushButton::clicked, this, &Tfimportarinv1::leave);
    connect(CbPrefijo, &QComboBox::currentIndexChanged, this, &Tfimportarinv1::cargue_numero);

    if (fdm && fdm->Velquor.isOpen()) {
        // One try covers both lists: if the prefixes cannot be read, the warehouses are not asked
        // for either, and the screen still opens.
        try {
            for (const db::Row &r : fdm->Velquor.select(
                     QStringLiteral("select PREF_PRE from PREFIJOS where TIDO_COD = 11 order by PREF_PRE")))
                CbPrefijo->addItem(r.text(0).trimmed());
            for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select BODE_COD from BODEGA order by BODE_COD")))
                CbBodega->addItem(r.text(0).trimmed());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    if (CbPrefijo->count() > 0)
        CbPrefijo->setCurrentIndex(0);
    // Called by hand because setCurrentIndex(0) emits nothing when index 0 is already current, and
    // with no prefixes there is no signal at all; the number box is then left empty.
    cargue_numero();
    habilite_documento();
    RbArticulos->setFocus();

    finishCreation();
}

Tfimportarinv1::~Tfimportarinv1() = default;

// The numbers follow importacion::Tipo, and step 3 passes them to lea_mapa: with RbMarcas checked
// the result is 2, Marcas. Articulos, 0, is also the answer when none of the other three is
// checked.
int Tfimportarinv1::tipo() const
{
    if (RbGrupos->isChecked())
        return 1;
    if (RbMarcas->isChecked())
        return 2;
    if (RbSaldos->isChecked())
        return 3;
    return 0;
}

// Disabling the group disables the fields inside it but keeps their values, which siguiente still
// copies.
void Tfimportarinv1::habilite_documento()
{
    GbDocumento->setEnabled(RbSaldos->isChecked());
}

void Tfimportarinv1::cargue_numero()
{
    // Without a prefix there is nothing to look up, so the number of an earlier prefix is cleared.
    if (!fdm || !fdm->Velquor.isOpen() || CbPrefijo->currentText().isEmpty()) {
        EdNumero->clear();
        return;
    }
    try {
        EdNumero->setText(fdm->Velquor
                              .selectValue(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 11 and PREF_PRE = ?"),
                                           {CbPrefijo->currentText()})
                              .toString()
                              .trimmed());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// The document values are stored for every kind, not only for the opening stock; tipo_importacion
// records which kind was chosen.
void Tfimportarinv1::siguiente()
{
    if (fdm) {
        fdm->tipo_importacion = tipo();
        fdm->prefijo_importacion = CbPrefijo->currentText();
        fdm->numero_importacion = EdNumero->text().trimmed();
        fdm->bodega_importacion = CbBodega->currentText();
        fdm->fecha_importacion = DtFecha->date();
    }
    abra_pantalla(QStringLiteral("Tfimportarinv2"));
}

bool Tfimportarinv1::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        siguiente();
        return true;
    }
    return false;
}
