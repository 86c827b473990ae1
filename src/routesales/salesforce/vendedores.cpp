/*
 * Edits the sellers in a grid and is the starting point for the screens that depend on one. The
 * buttons take one of three paths: save and hand over the current seller, save only, or open
 * without saving. The seller travels through the shared fdmter->vendedor_seleccionado, which must
 * be set before the other screen opens. The lists of points of sale, branches and groups are read
 * on construction and again whenever the screen is activated.
 */
#include "routesales/salesforce/vendedores.h"

#include "items/catalogos_comun.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/datagrid.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

Tfvendedores::Tfvendedores(QWidget *parent) : TMaestraFuerza(parent)
{
    using db::FieldType;
    setObjectName(QStringLiteral("Tfvendedores"));
    setWindowTitle(QStringLiteral("Vendedores"));

    CVendedores = catalogos::conjunto(this, "CVendedores", "VENDEDORES",
                                      {{"VEND_COD", "Cód.", FieldType::Integer, 0, true},
                                       {"VEND_NOMBRE", "Nombre", FieldType::Text, 60, true},
                                       {"VEND_NIT", "Identificación", FieldType::Text, 20},
                                       {"VEND_DIRECCION", "Dirección", FieldType::Text, 60},
                                       {"VEND_TELEFONOS", "Teléfonos", FieldType::Text, 40},
                                       {"VEND_EMAIL", "Email", FieldType::Text, 100},
                                       {"PTVT_ID", "Pt.Vta", FieldType::Integer},
                                       {"SUCU_ID", "Agencia", FieldType::Integer},
                                       {"VEND_GRUPO", "Grupo", FieldType::Integer},
                                       {"VEND_CONTADO", "Contado", FieldType::Text, 1},
                                       {"VEND_AHORRO", "%Ahorro", FieldType::Decimal, 4},
                                       {"VEND_AHORROMIN", "Ah.Mínimo", FieldType::Decimal, 2},
                                       {"VEND_SUBSIDIO", "Subsidio", FieldType::Decimal, 2},
                                       {"VEND_ESTADO", "Activo", FieldType::Text, 1, true}},
                                      {QStringLiteral("VEND_COD")}, {}, QStringLiteral("VEND_COD"));
    // A new seller starts active and with the cash mark off, so the required VEND_ESTADO has a
    // value even if the user never touches its check box.
    CVendedores->onNewRecord = [](db::ClientDataSet &c) {
        c.setValue(QStringLiteral("VEND_ESTADO"), QStringLiteral("A"));
        c.setValue(QStringLiteral("VEND_CONTADO"), QStringLiteral("N"));
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgVendedores = catalogos::rejilla(this, raiz, "DgVendedores", {}, CVendedores, QStringLiteral("Vendedores"),
                                      QStringLiteral("Vendedores"));
    DgVendedores->setCheckColumn(QStringLiteral("VEND_CONTADO"));
    DgVendedores->setCheckColumn(QStringLiteral("VEND_ESTADO"), QStringLiteral("A"), QStringLiteral("I"));
    DgVendedores->setNumberFormat(QStringLiteral("VEND_AHORRO"), QStringLiteral("#,##0.00##"));
    DgVendedores->setStretchColumn(QStringLiteral("VEND_NOMBRE"));

    auto boton = [this](const char *nombre, const char *texto) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        // Without focus on click the grid keeps its current row, which is the seller that the
        // button acts on.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    BtComisiones = boton("BtComisiones", "F5:Comisiones");
    BtPresupuesto = boton("BtPresupuesto", "F8:Presupuesto");
    BtMuestras = boton("BtMuestras", "F6:Ent.Muestra");
    // The keys their captions name are not this screen's: Shift+Tab from the grid reaches them.
    BtPuntos = ui::clickButton(QStringLiteral("F9: Puntos"), this, "BtPuntos");
    BtGrupos = ui::clickButton(QStringLiteral("F7:Grupos"), this, "BtGrupos");
    BtZonas = ui::clickButton(QStringLiteral("F4:Zonas"), this, "BtZonas");
    BtMetas = ui::clickButton(QStringLiteral("F11:Metas"), this, "BtMetas");
    BtGrabar = cree_boton_grabar(this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    // Drops what the creation of the button connected to this screen, so that a click runs
    // grabe_pantalla() and not a second action as well.
    disconnect(BtGrabar, &QPushButton::clicked, this, nullptr);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_pantalla(); });
    BtCancelar = cree_boton_cancelar(this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    auto *botones = new QGridLayout;
    botones->setSpacing(2);
    const QList<QPushButton *> fila1 = {BtComisiones, BtPresupuesto, BtMuestras, BtPuntos, BtGrabar};
    // The null entry leaves a gap under BtPuntos so that BtCancelar falls under BtGrabar. The loop
    // runs over the first list and indexes the second, so both must have the same length.
    const QList<QPushButton *> fila2 = {BtGrupos, BtZonas, BtMetas, nullptr, BtCancelar};
    for (int i = 0; i < fila1.size(); ++i) {
        botones->addWidget(fila1[i], 0, i);
        if (fila2[i])
            botones->addWidget(fila2[i], 1, i);
    }
    raiz->addLayout(botones);

    connect(BtComisiones, &QPushButton::clicked, this, [this] { comisiones(); });
    connect(BtPresupuesto, &QPushButton::clicked, this, [this] { presupuesto(); });
    connect(BtMuestras, &QPushButton::clicked, this, [this] { entrega_muestras(); });
    connect(BtPuntos, &QPushButton::clicked, this, [this] { puntos(); });
    connect(BtGrupos, &QPushButton::clicked, this, [this] { grupos(); });
    connect(BtZonas, &QPushButton::clicked, this, [this] { zonas(); });
    connect(BtMetas, &QPushButton::clicked, this, [this] { metas(); });
    RegistroPantallas &registro = RegistroPantallas::instancia();
    // Each name here must be the one that the button's own method opens below; a button moved to
    // another screen needs both changed.
    registro.enlace(BtComisiones, QStringLiteral("Tfcomiventa"));
    registro.enlace(BtPresupuesto, QStringLiteral("Tfnvopresup"));
    registro.enlace(BtMuestras, QStringLiteral("Tfentregamues"));
    registro.enlace(BtPuntos, QStringLiteral("Tfptosvend"));
    registro.enlace(BtGrupos, QStringLiteral("Tfgrupvend"));
    registro.enlace(BtZonas, QStringLiteral("Tfzonavend"));
    registro.enlace(BtMetas, QStringLiteral("Tfmetasventas"));

    agregue_principal(CVendedores);
    configure(276, 815, Grabacion::TodoONada, Cierre::SinErrores);
    ui::setDropNewRowWithoutKey(*CVendedores, {QStringLiteral("VEND_COD"), QStringLiteral("VEND_NOMBRE")}, true);
    derechos_grabar({{QStringLiteral("FACTURACION"), 70}});
    termine_creacion();
    cargue_listas();
    pida_acceso(QStringLiteral("FACTURACION"), 70);
    // A group added meanwhile in the groups screen is offered when the user comes back.
    siga_activacion(this, [this] { cargue_listas(); });
    DgVendedores->setFocus();
}

Tfvendedores::~Tfvendedores() = default;

// Runs on construction and on each activation, replacing the lists every time. The three queries
// share one try, so a failure in one leaves the lists after it as they were.
void Tfvendedores::cargue_listas()
{
    if (!fdm)
        return;
    // ofrecido is the column that says whether an entry may be chosen; with the default of -1
    // every entry is offered.
    auto lista = [](const QString &sql, const QVariantList &parametros = {}, int ofrecido = -1) {
        QList<ui::DataGrid::ListItem> items;
        for (const db::Row &r : fdm->Velquor.select(sql, parametros))
            items.append({r.text(0).trimmed(), r.text(1), ofrecido < 0 || r.value(ofrecido).toInt() != 0});
        return items;
    };
    try {
        // The points of sale of the user's branch and of branch 0 are offered; the others still
        // show their names in the rows that hold them.
        const int agencia = fdm->agencia_usuario;
        // The query returns all the points of sale and marks them in its third column, index 2.
        // For a user of branch 2, those of branches 2 and 0 get 1 and those of branch 3 get 0; for
        // a user of branch 0 all get 1. The branch appears twice in the text, hence twice in the
        // parameters.
        DgVendedores->setLookupList(QStringLiteral("PTVT_ID"),
                                    lista(QStringLiteral("SELECT PTVT_ID, PTVT_NOM, CASE WHEN CAST(? AS INTEGER) = 0 OR "
                                                         "SUCU_ID = CAST(? AS INTEGER) OR SUCU_ID = 0 THEN 1 ELSE 0 END "
                                                         "FROM PUNTO_VENTA ORDER BY PTVT_NOM"),
                                          {agencia, agencia}, 2));
        DgVendedores->setLookupList(QStringLiteral("SUCU_ID"),
                                    lista(QStringLiteral("SELECT SUCU_ID, SUCU_NOMBRE FROM SUCURSALES ORDER BY SUCU_ID")));
        DgVendedores->setLookupList(QStringLiteral("VEND_GRUPO"),
                                    lista(QStringLiteral("SELECT GRVR_COD, GRVE_NOM FROM GRUPO_VENDEDOR ORDER BY GRVE_NOM")));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

bool Tfvendedores::functionKey(int key)
{
    // Without permission the buttons' keys are not looked at and the base class decides.
    if (!permitido())
        return TMaestraFuerza::functionKey(key);
    // The keys of the buttons that have one; a disabled button's key does nothing.
    const QList<QPair<int, QPushButton *>> teclas = {
        {Qt::Key_F5, BtComisiones}, {Qt::Key_F8, BtPresupuesto}, {Qt::Key_F6, BtMuestras}};
    for (const auto &[tecla, boton] : teclas)
        if (key == tecla) {
            if (boton->isEnabled())
                boton->click();
            // The key counts as handled even when its button is disabled, so the base class does
            // not give it another meaning.
            return true;
        }
    return TMaestraFuerza::functionKey(key);
}

// Passes the code of the current row to the screens opened from here. An empty grid passes an
// empty text, so the seller of an earlier call does not remain selected.
void Tfvendedores::entregue_vendedor()
{
    if (fdmter)
        fdmter->vendedor_seleccionado = CVendedores->isEmpty() ? QString() : CVendedores->text(QStringLiteral("VEND_COD")).trimmed();
}

void Tfvendedores::grabe_y_abra(const QString &clase, bool entregar)
{
    // The screen opened reads the database, so a seller just typed has to be written first. When
    // aplique() does not answer 0 nothing opens and the user stays on the rows. The seller is
    // handed over after the save, just before the opening.
    if (aplique() != 0)
        return;
    if (entregar)
        entregue_vendedor();
    abra_pantalla(clase);
}

void Tfvendedores::comisiones() { grabe_y_abra(QStringLiteral("Tfcomiventa"), true); }

// The budget covers all the sellers, so none is handed over. The save still matters, because that
// screen lists the active sellers from the table.
void Tfvendedores::presupuesto() { grabe_y_abra(QStringLiteral("Tfnvopresup"), false); }

// The delivery of samples to the seller in focus.
void Tfvendedores::entrega_muestras() { grabe_y_abra(QStringLiteral("Tfentregamues"), true); }

void Tfvendedores::puntos() { grabe_y_abra(QStringLiteral("Tfptosvend"), true); }

// Neither saves nor hands over a seller, as groups do not depend on the current row; a group added
// there reaches the list through the reload on activation.
void Tfvendedores::grupos() { abra_pantalla(QStringLiteral("Tfgrupvend")); }

// Hands over the seller but does not call aplique(), so changes in this grid stay pending while
// the zones are open.
void Tfvendedores::zonas()
{
    entregue_vendedor();
    abra_pantalla(QStringLiteral("Tfzonavend"));
}

// Takes the same path as zonas(): the goals screen reads the seller handed over here, and pending
// changes are not written first.
void Tfvendedores::metas()
{
    entregue_vendedor();
    abra_pantalla(QStringLiteral("Tfmetasventas"));
}
