/*
 * Edits the districts and zones assigned to one seller, in a grid over VENDEDORES_ZONAS. The
 * constructor fixes the seller, sets up the dataset and the grid with its cell checks, and last
 * loads the district and zone lists into memory. District and zone codes travel through the grid
 * as one joined key, while the table stores them apart, so the cell checks split the key and keep
 * both forms in step. Each change of row or district marks again, from those in-memory lists,
 * which zones belong to the current district.
 */
#include "routesales/salesforce/zonavend.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSubzona = QStringLiteral("SUBZONA");
// Joins and splits the key; the query writes the same character as a literal, so both must change
// together.
const QChar kSeparador = u'|';

// The district and zone of a row as one value: "MED|01", "NAL|" for the whole district.
QString clave_subzona(const QString &zona, const QString &subzona) { return zona.trimmed() + kSeparador + subzona.trimmed(); }

}  // namespace

Tfzonavend::Tfzonavend(QWidget *parent) : TMaestraFuerza(parent)
{
    using db::FieldType;
    setObjectName(QStringLiteral("Tfzonavend"));
    setWindowTitle(QStringLiteral("Zonas vendedores"));
    // Taken once: the query parameter and the code given to new rows both use this copy, so they
    // agree for as long as the screen is open.
    vendedor_ = fuerza::vendedor_actual();

    CZonavend = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CZonavend"), this);
    CZonavend->setObjectName(QStringLiteral("CZonavend"));
    CZonavend->setProviderName(QStringLiteral("TZonavend"));
    // SUBZONA is built in the same shape as clave_subzona, so that stored rows match the lookup
    // keys: "MED" and "01" give "MED|01", and a null SUBZ_COD gives "MED|". Seven characters hold
    // two codes of three plus the separator.
    CZonavend->setCommandText(QStringLiteral(
        "SELECT VEZO_ID, VEND_COD, ZONA_ID, SUBZ_COD, CAST(TRIM(ZONA_ID) || '|' || TRIM(COALESCE(SUBZ_COD, '')) AS VARCHAR(7)) "
        "AS SUBZONA FROM VENDEDORES_ZONAS WHERE VEND_COD = :VEND ORDER BY ZONA_ID, SUBZ_COD"));
    CZonavend->setUpdateTable(QStringLiteral("VENDEDORES_ZONAS"));
    CZonavend->setKeyFields({QStringLiteral("VEZO_ID")});
    CZonavend->addField(QStringLiteral("VEZO_ID"), FieldType::Integer).visible = false;
    CZonavend->addField(QStringLiteral("VEND_COD"), FieldType::Integer).visible = false;
    CZonavend->addField(QStringLiteral("ZONA_ID"), FieldType::Text, 3).displayName = QStringLiteral("Zona");
    CZonavend->addField(QStringLiteral("SUBZ_COD"), FieldType::Text, 3).visible = false;
    db::Field &subzona = CZonavend->addField(kSubzona, FieldType::Text, 7);
    subzona.displayName = QStringLiteral("Subzona");
    // Computed by the query and not a column of the table; what is saved is SUBZ_COD, which the
    // cell checks below keep equal to the part after the separator.
    subzona.updatable = false;
    CZonavend->setParam(QStringLiteral("VEND"), vendedor_);
    CZonavend->onNewRecord = [this](db::ClientDataSet &c) { c.setValue(QStringLiteral("VEND_COD"), vendedor_); };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgZonavend = new ui::DataGrid(this);
    DgZonavend->setObjectName(QStringLiteral("DgZonavend"));
    DgZonavend->setModel(CZonavend);
    raiz->addWidget(DgZonavend, 1);
    auto *nav = new ui::DataNavigator(CZonavend, ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete,
                                      this);
    nav->setObjectName(QStringLiteral("NvZonavend"));
    auto *botones = new QHBoxLayout;
    botones->addWidget(nav);
    botones->addStretch(1);
    BtSalarios = new QPushButton(QStringLiteral("F5: Salarios"), this);
    BtSalarios->setObjectName(QStringLiteral("BtSalarios"));
    BtSalarios->setFocusPolicy(Qt::NoFocus);
    BtGrabar = cree_boton_grabar(this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    // Drops any click connection to this screen made by the helper, so that a click runs only the
    // save connected next.
    disconnect(BtGrabar, &QPushButton::clicked, this, nullptr);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_pantalla(); });
    BtCancelar = cree_boton_cancelar(this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    botones->addWidget(BtSalarios);
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    raiz->addLayout(botones);
    connect(BtSalarios, &QPushButton::clicked, this, [this] { salarios(); });
    RegistroPantallas::instancia().enlace(BtSalarios, QStringLiteral("Tfsalariovend"));

    // Changing the district empties the zone; the zone chosen is stored as SUBZ_COD.
    DgZonavend->setCellCheck(QStringLiteral("ZONA_ID"), [this](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        const QString zona = valor.toString().trimmed();
        // Compared trimmed, so choosing the same district again keeps the zone. Going from "MED"
        // to "CAL" sets SUBZ_COD to null and the key to "CAL|", since a zone code means something
        // only within its district.
        if (zona != CZonavend->text(QStringLiteral("ZONA_ID")).trimmed()) {
            CZonavend->setValue(QStringLiteral("SUBZ_COD"), QVariant());
            CZonavend->setValue(kSubzona, clave_subzona(zona, {}));
        }
        // Takes the value just entered instead of reading the row's.
        ofrezca_subzonas(zona);
        return true;
    });
    DgZonavend->setCellCheck(kSubzona, [this](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        const QString texto = valor.toString();
        const int corte = texto.indexOf(kSeparador);
        const QString zona = CZonavend->text(QStringLiteral("ZONA_ID")).trimmed();
        // In a row of "MED", "CAL|02" and a text without separator are refused; "MED|01" goes on
        // and stores "01".
        if (corte < 0 || texto.left(corte) != zona)
            return false;
        const QString codigo = texto.mid(corte + 1);
        // Nothing after the separator, as in "MED|", means the whole district and is stored as
        // null, which the query turns back into the same key.
        CZonavend->setValue(QStringLiteral("SUBZ_COD"), codigo.isEmpty() ? QVariant() : QVariant(codigo));
        return true;
    });
    connect(CZonavend, &db::ClientDataSet::currentRowChanged, this, [this](int actual) {
        if (CZonavend->isActive() && actual >= 0)
            ofrezca_subzonas(CZonavend->text(QStringLiteral("ZONA_ID")));
    });

    agregue_principal(CZonavend);
    configure(213, 510, Grabacion::TodoONada, Cierre::SinErrores);
    descarte_sin_clave(*CZonavend, {QStringLiteral("ZONA_ID")});
    derechos_grabar({{QStringLiteral("FACTURACION"), 70}});
    termine_creacion();
    // Nothing here gives a new row its VEZO_ID, so it can't be demanded of the user.
    for (const char *campo : {"VEZO_ID", "VEND_COD"})
        CZonavend->setRequired(QString::fromLatin1(campo), false);
    cargue_zonas();
    DgZonavend->setStretchColumn(kSubzona);
    DgZonavend->setFocus();
}

Tfzonavend::~Tfzonavend() = default;

void Tfzonavend::cargue_zonas()
{
    QList<ui::DataGrid::ListItem> zonas;
    subzonas_.clear();
    zonas_.clear();
    // When a query fails the error is reported and the lists go to the grid with what was read
    // until then: if the second one fails, districts are still offered, without named zones.
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("SELECT ZONA_ID, ZONA_NOM FROM ZONAS ORDER BY ZONA_NOM")))
        {
            zonas.append({r.text(0).trimmed(), r.text(1)});
            zonas_ << r.text(0).trimmed();
        }
        for (const db::Row &r : fdm->Velquor.select(
                 QStringLiteral("SELECT ZONA_ID, SUBZ_COD, SUBZ_NOM FROM SUBZONA ORDER BY ZONA_ID, SUBZ_NOM")))
            subzonas_.append({r.text(0).trimmed(), r.text(1).trimmed(), r.text(2)});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    DgZonavend->setLookupList(QStringLiteral("ZONA_ID"), zonas);
    // With no rows there is no current district, so an empty one is passed.
    ofrezca_subzonas(CZonavend->isEmpty() ? QString() : CZonavend->text(QStringLiteral("ZONA_ID")));
}

// The list serves the whole column, whose rows may belong to different districts, so every key
// goes in and the third value flags those of the given district. For "MED", "MED|" and "MED|01"
// are flagged, "CAL|02" is not.
void Tfzonavend::ofrezca_subzonas(const QString &zona)
{
    const QString actual = zona.trimmed();
    QList<ui::DataGrid::ListItem> items;
    // The whole district (no zone of it), then its zones.
    for (const QString &z : std::as_const(zonas_))
        items.append({clave_subzona(z, {}), QString(), z == actual});
    for (const Subzona &s : std::as_const(subzonas_))
        items.append({clave_subzona(s.zona, s.codigo), s.nombre, s.zona == actual});
    DgZonavend->setLookupList(kSubzona, items);
}

void Tfzonavend::salarios() { abra_pantalla(QStringLiteral("Tfsalariovend")); }
