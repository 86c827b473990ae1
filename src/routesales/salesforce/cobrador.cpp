/*
 * Keeps the table COBRADORES in an editable grid and leads from the selected row to the commission
 * screen. The constructor builds the dataset, the grid and the buttons, hands them to the
 * TMaestraFuerza base, then reads the agencies and the configuration. From there unificar_ governs
 * saving: when set, the save button is disabled, grabe_pantalla() writes nothing and comision()
 * applies nothing. The F8 key and its button both end in comision(), which passes the collector's
 * code through the shared fdmter.
 */
#include "routesales/salesforce/cobrador.h"

#include "items/catalogos_comun.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Tfcobrador::Tfcobrador(QWidget *parent) : TMaestraFuerza(parent)
{
    using db::FieldType;
    setObjectName(QStringLiteral("Tfcobrador"));
    setWindowTitle(QStringLiteral("Cobradores"));

    CCobradores = catalogos::conjunto(this, "CCobradores", "COBRADORES",
                                      {{"COBR_COD", "Cod.", FieldType::Integer, 0, true},
                                       {"COBR_NOM", "Nombre", FieldType::Text, 60, true},
                                       {"COBR_ESTADO", "Estado", FieldType::Text, 1},
                                       {"COBR_DIRECCION", "Dirección", FieldType::Text, 60},
                                       {"COBR_TELEFONOS", "Teléfonos", FieldType::Text, 40},
                                       {"SUCU_ID", "Agencia", FieldType::Integer}},
                                      {QStringLiteral("COBR_COD")}, {}, QStringLiteral("COBR_COD"));
    CCobradores->onNewRecord = [](db::ClientDataSet &c) { c.setValue(QStringLiteral("COBR_ESTADO"), QStringLiteral("S")); };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgCobradores = catalogos::rejilla(this, raiz, "DgCobradores", {}, CCobradores, QStringLiteral("Cobradores"),
                                      QStringLiteral("Cobradores"));
    DgCobradores->setStretchColumn(QStringLiteral("COBR_NOM"));
    auto *botones = new QHBoxLayout;
    BtComision = new QPushButton(QStringLiteral("F8: Comisión"), this);
    BtComision->setObjectName(QStringLiteral("BtComision"));
    BtComision->setFocusPolicy(Qt::NoFocus);
    BtGrabar = cree_boton_grabar(this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    // Drops any earlier link from this button to the screen, so that one click saves once, through
    // the grabe_pantalla() below with its unificar_ check.
    disconnect(BtGrabar, &QPushButton::clicked, this, nullptr);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_pantalla(); });
    BtCancelar = cree_boton_cancelar(this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    botones->addWidget(BtComision);
    botones->addStretch(1);
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    raiz->addLayout(botones);
    connect(BtComision, &QPushButton::clicked, this, [this] { comision(); });
    RegistroPantallas::instancia().enlace(BtComision, QStringLiteral("Tfcomicobro"));

    agregue_principal(CCobradores);
    configure(276, 575, Grabacion::TodoONada, Cierre::SinErrores);
    ui::setDropNewRowWithoutKey(*CCobradores, {QStringLiteral("COBR_COD"), QStringLiteral("COBR_NOM")}, true);
    derechos_grabar({{QStringLiteral("CARTERA"), 61}});
    termine_creacion();
    if (fdm) {
        try {
            // The lambda runs at once, so the agencies are read a single time, here; one added
            // later is not listed until the screen is created again. A failed query is reported
            // and the construction goes on without the list.
            DgCobradores->setLookupList(QStringLiteral("SUCU_ID"), [] {
                QList<ui::DataGrid::ListItem> items;
                for (const db::Row &r : fdm->Velquor.select(QStringLiteral("SELECT SUCU_ID, SUCU_NOMBRE FROM SUCURSALES ORDER BY SUCU_ID")))
                    items.append({r.text(0).trimmed(), r.text(1)});
                return items;
            }());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        // Blanks around the value are ignored but case is not: " SI " unifies, "si" or an empty
        // value does not.
        unificar_ = fdm->configuracion(QStringLiteral("CARTERA"), QStringLiteral("COMISIONES"),
                                       QStringLiteral("UNIFICAR CODIGOS DE VENDEDORES Y COBRADORES"))
                        .trimmed() == QLatin1String("SI");
    }
    BtGrabar->setEnabled(!unificar_);
    pida_acceso(QStringLiteral("CARTERA"), 61);
    DgCobradores->setFocus();
}

Tfcobrador::~Tfcobrador() = default;

bool Tfcobrador::functionKey(int key)
{
    if (key == Qt::Key_F8 && permitido()) {
        // With access granted the key is consumed even if the button is disabled; without it, F8
        // goes on to the base class.
        if (BtComision->isEnabled())
            comision();
        return true;
    }
    return TMaestraFuerza::functionKey(key);
}

int Tfcobrador::grabe_pantalla()
{
    // 0 is also what comision() takes as success from aplique().
    if (unificar_)
        return 0;
    return TMaestraFuerza::grabe_pantalla();
}

void Tfcobrador::comision()
{
    // Pending edits are applied first, and a failure keeps the commission screen closed.
    if (!unificar_ && aplique() != 0)
        return;
    // Set before the screen opens; an empty grid passes an empty code, which clears the previous
    // selection.
    if (fdmter)
        fdmter->cobrador_seleccionado = CCobradores->isEmpty() ? QString() : CCobradores->text(QStringLiteral("COBR_COD")).trimmed();
    abra_pantalla(QStringLiteral("Tfcomicobro"));
}
