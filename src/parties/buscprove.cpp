/*
 * Searches the suppliers and either hands back the chosen NIT or serves as a starting point for
 * work on one of them. Every search takes the same path: compone() builds statement and values,
 * abra() runs them and keeps them in ultima_, and activar() and elimine() run ultima_ again to
 * refresh the list. The operations take the NIT from the current grid row, read through the
 * sorting model, and pass it to other screens in fdmter->nit_seleccionado. The yearly profit
 * figures are shown in a panel of this same screen, not in a separate one.
 */
#include "parties/buscprove.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "parties/fichaproveedor.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/busqueda.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using namespace terceros_comun;

// The where clause is already open, so compone() can append every further condition with " and ".
// TERC_NIT carries its table alias because both tables have that column.
const QString kBaseProveedores = QStringLiteral(
    "select T.TERC_NIT, TERC_NOM, TERC_CIU, TERC_TEL, TERC_CONTACTO, GRPR_COD, PROV_COD, PROV_SIMPLIFICADO, TERC_ESTADO "
    "from TERCEROS T, PROVEEDORES P where T.TERC_NIT = P.TERC_NIT and TERC_PROV = 'S'");
// The search columns by "Buscar en:" index: the only part of a search that enters the statement.
const char *const kColumnasProveedores[] = {"T.TERC_NIT", "TERC_NOM", "PROV_COD", "TERC_CONTACTO"};
// Limits the search box, the name received from the opener and the text that compone() binds.
constexpr int kLargoBusquedaProv = 60;

// Adds up one column over the loaded rows. The fields are declared as text, so each value is
// parsed, and one that is not a number counts as 0. With 12.5 and 7.25 and two decimals the result
// is "19.75"; an unknown column or an empty set gives "0.00".
QString suma_columna(const db::ClientDataSet &ds, const char *campo, int decimales)
{
    const int i = ds.fieldIndex(QString::fromLatin1(campo));
    double total = 0;
    for (int r = 0; i >= 0 && r < ds.recordCount(); ++r)
        total += ds.rowValues(r).value(i).toString().toDouble();
    return QLocale::c().toString(total, 'f', decimales);
}

}  // namespace

Tfbuscprove::Tfbuscprove(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfbuscprove"));
    setWindowTitle(QStringLiteral("Búsqueda de Acreedores"));
    resize(900, 480);
    // Both flags must be read before cree_controles(), which uses consulta_ to decide whether the
    // select button is shown.
    if (fdm) {
        consulta_ = tome(fdm->modo_consulta);
        seleccion_modal_ = tome(fdm->seleccion_modal);
    }
    if (fdmter) {
        inicial_ = tome(fdmter->nombre_seleccionado).left(kLargoBusquedaProv);
    }
    CProveedores = conjunto_lectura(this, "CProveedores", QStringLiteral("QProveedores"));
    CUtilidad = conjunto_lectura(this, "CUtilidad", QStringLiteral("QUtilidad"));
    CUtilidad->setCommandText(QStringLiteral("SELECT * FROM COMPRAS_ANUALES_PROVEEDOR(:NIT, :FECHA)"));
    cree_controles();
    EdBuscar->setText(inicial_);
    if (fdm)
        GrProveedores->setSearchTimeout(fdm->duracion_busquedas);
    // The first list is narrowed by the received name alone: active suppliers, ordered by name,
    // with no second search text. It also fills ultima_, which activar() needs for its refresh.
    abra(compone(inicial_, false, 1, QString(), true));
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfbuscprove::~Tfbuscprove() = default;

void Tfbuscprove::cree_controles()
{
    auto *capa = capa_busqueda(this);
    // The position of each option is its index in kColumnasProveedores: 0 NIT, 1 name, 2 code, 3
    // contact. Reordering one without the other would search the wrong column.
    capa->addLayout(fila_busqueda(this, QStringLiteral("Buscar:"), kLargoBusquedaProv, EdBuscar, BtBuscar, [this] {
        return grupo_buscar_en(this,
                               {QStringLiteral("NI&T"), QStringLiteral("Nomb&re"), QStringLiteral("Códi&go"),
                                QStringLiteral("Contact&o")},
                               RgBuscar);
    }));
    auto *fila2 = new QHBoxLayout;
    casillas_busqueda(this, CbCualquierPosicion, CbFiltros);
    CbInactivos = casilla(QStringLiteral("Mostrar inactivos"), this, "CbInactivos");
    fila2->addWidget(CbCualquierPosicion);
    fila2->addWidget(CbFiltros);
    fila2->addWidget(CbInactivos);
    fila2->addStretch();
    capa->addLayout(fila2);

    campos_lista(CProveedores, {{"TERC_NIT", 20, "NIT"},       {"TERC_NOM", 60, "Nombre"},  {"TERC_CIU", 40, "Ciudad"},
                                {"TERC_TEL", 40, "Teléfonos"}, {"TERC_CONTACTO", 60, "Contacto"}, {"GRPR_COD", 2, "Grupo"},
                                {"PROV_COD", 15, "Código"},    {"PROV_SIMPLIFICADO", 1, "Simpl."}, {"TERC_ESTADO", 1, "Activo"}});
    // A double click modifies while browsing and picks otherwise; so does Enter, unless the filter row
    // has it.
    const ListaBusqueda lista =
        lista_busqueda(this, CProveedores, "GrProveedores", "FiltrosProveedores", QStringLiteral("Acreedores"),
                       QStringLiteral("Búsqueda de Acreedores"), [this] {
                           if (consulta_)
                               modifique();
                           else
                               seleccione();
                       });
    OrdenProveedores = lista.orden;
    GrProveedores = lista.rejilla;
    FiltrosProveedores = lista.filtros;
    GrProveedores->setCheckColumn(QStringLiteral("PROV_SIMPLIFICADO"));
    GrProveedores->setCheckColumn(QStringLiteral("TERC_ESTADO"));
    capa->addWidget(FiltrosProveedores);
    capa->addWidget(GrProveedores, 1);

    auto *teclas = new QHBoxLayout;
    botones_lista(this, BtNuevo, BtModificar, BtEliminar);
    BtCartera = boton(QStringLiteral("F8:Cartera"), this, "BtCartera");
    BtMovimiento = boton(QStringLiteral("F9:Movimiento"), this, "BtMovimiento");
    BtCompromiso = boton(QStringLiteral("F6:Compromiso"), this, "BtCompromiso");
    BtArticulos = boton(QStringLiteral("F7:Artículos"), this, "BtArticulos");
    BtUtilidad = boton(QStringLiteral("F11:Utilidad"), this, "BtUtilidad");
    BtSeleccionar = boton(QStringLiteral("Enter:Seleccionar"), this, "BtSeleccionar");
    BtSalir = boton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    for (QPushButton *b : {BtNuevo, BtModificar, BtEliminar, BtCartera, BtMovimiento, BtCompromiso, BtArticulos,
                           BtUtilidad, BtSeleccionar, BtSalir})
        teclas->addWidget(b);
    teclas->addStretch();
    capa->addLayout(teclas);
    BtSeleccionar->setVisible(!consulta_);
    // The class names here have to agree with the ones the handlers open. Delete, profit, select
    // and exit have no link because they name no screen class here.
    auto &registro = RegistroPantallas::instancia();
    registro.enlace(BtNuevo, QStringLiteral("Tfnvoproveedor"));
    registro.enlace(BtModificar, QStringLiteral("Tfmodproveedor"));
    registro.enlace(BtCartera, QStringLiteral("Tfconscxpagar"));
    registro.enlace(BtMovimiento, QStringLiteral("Tfmovimientos"));
    registro.enlace(BtCompromiso, QStringLiteral("Tfbusccomproprv"));
    registro.enlace(BtArticulos, QStringLiteral("TFartxprov"));

    // The profit panel, over the list while it is shown.
    PnUtilidad = new QGroupBox(QStringLiteral("Utilidad por proveedor"), this);
    // The panel is a child of the screen but is not added to its layout, so it can lie over the
    // list; utilidad() gives it its place and size.
    PnUtilidad->setObjectName(QStringLiteral("PnUtilidad"));
    PnUtilidad->setAutoFillBackground(true);
    auto *capaUtilidad = new QVBoxLayout(PnUtilidad);
    GrUtilidad = new ui::DataGrid(PnUtilidad);
    GrUtilidad->setObjectName(QStringLiteral("GrUtilidad"));
    GrUtilidad->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A null format leaves the column as it comes, as for PERIODO, whose values are not amounts.
    const struct {
        const char *campo, *titulo, *formato;
    } utilidad[] = {{"PERIODO", "Mes", nullptr},           {"FACTURAS", "#Fac", "#,###"},
                    {"COMPRAS", "Compras", "#,###.00"},    {"VENTAS", "Ventas", "#,###.00"},
                    {"UTILM", "Utilidad", "#,###.00"},     {"UTILP", "%", "#,###.00"},
                    {"CXPAGAR", "C.x Pagar", "#,###.00"},  {"INVFIN", "Inventario", "#,###.00"},
                    {"RELAC", "Relación", "#,###.00"}};
    for (const auto &u : utilidad) {
        // Declared as text, which is why suma_columna() has to parse the values before adding
        // them.
        CUtilidad->addField(QString::fromLatin1(u.campo), db::FieldType::Text).displayName = QString::fromUtf8(u.titulo);
    }
    GrUtilidad->setModel(CUtilidad);
    for (const auto &u : utilidad)
        if (u.formato)
            GrUtilidad->setNumberFormat(QString::fromLatin1(u.campo), QString::fromLatin1(u.formato));
    capaUtilidad->addWidget(GrUtilidad, 1);
    LbTotales = new QLabel(PnUtilidad);
    LbTotales->setObjectName(QStringLiteral("LbTotales"));
    capaUtilidad->addWidget(LbTotales);
    BtSalirUtilidad = boton(QStringLiteral("Esc:Salir"), PnUtilidad, "BtSalirUtilidad");
    capaUtilidad->addWidget(BtSalirUtilidad, 0, Qt::AlignRight);
    PnUtilidad->hide();

    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });
    connect(EdBuscar, &QLineEdit::returnPressed, this, [this] { busque(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosProveedores->muestre(si); });
    // clicked, unlike toggled, is not emitted when code changes the box, so only the user's own
    // click starts a search.
    connect(CbInactivos, &QCheckBox::clicked, this, [this] { busque(); });
    connect(BtNuevo, &QPushButton::clicked, this, [this] { nuevo(); });
    connect(BtModificar, &QPushButton::clicked, this, [this] { modifique(); });
    connect(BtEliminar, &QPushButton::clicked, this, [this] { elimine(); });
    connect(BtCartera, &QPushButton::clicked, this, [this] { cartera(); });
    connect(BtMovimiento, &QPushButton::clicked, this, [this] { movimiento(); });
    connect(BtCompromiso, &QPushButton::clicked, this, [this] { compromisos(); });
    connect(BtArticulos, &QPushButton::clicked, this, [this] { articulos(); });
    // this-> is required: the local array above is also called utilidad and hides the method.
    connect(BtUtilidad, &QPushButton::clicked, this, [this] { this->utilidad(); });
    connect(BtSalirUtilidad, &QPushButton::clicked, this, [this] { cierre_utilidad(); });
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
}

// --- statements ----------------------------------------------------------------------------------

Tfbuscprove::Consulta Tfbuscprove::compone(const QString &inicial, bool inactivos, int columna, const QString &texto,
                                           bool cualquierPosicion)
{
    Consulta c;
    c.sql = kBaseProveedores;
    // The values are bound in order as :P1, :P2 ...
    const auto agregue = [&c](const QString &columna, const QString &texto, busqueda::Posicion posicion) {
        // The parameter number is the count of values so far plus one. With the initial name
        // "PAPEL" and "900" searched by NIT, TERC_NOM is bound to :P1 and T.TERC_NIT to :P2.
        const busqueda::Condicion condicion =
            busqueda::condicion(columna, texto, posicion, QStringLiteral("P%1").arg(c.valores.size() + 1));
        // An empty condition adds neither text nor value, so the numbering has no gaps and abra()
        // can rebuild the names from the positions alone.
        if (condicion.vacia())
            return;
        c.sql += QStringLiteral(" and ") + condicion.sql;
        c.valores << condicion.valor;
    };
    // The name received from the opener is matched anywhere in TERC_NOM. busque() passes it every
    // time, so it keeps narrowing later searches as well.
    agregue(QStringLiteral("TERC_NOM"), inicial, busqueda::Posicion::Cualquiera);
    QString orden = QStringLiteral("TERC_NOM");
    // The bound 4 is the size of kColumnasProveedores and must change with it. An index outside
    // it, such as -1, drops the typed text and leaves the order by name.
    if (columna >= 0 && columna < 4) {
        orden = QString::fromLatin1(kColumnasProveedores[columna]);
        agregue(orden, texto.left(kLargoBusquedaProv), busqueda::posicion(cualquierPosicion));
    }
    if (!inactivos)
        c.sql += QStringLiteral(" and TERC_ESTADO = 'S'");
    c.sql += QStringLiteral(" order by ") + orden;
    return c;
}

// Runs a composed search and remembers it. activar() and elimine() pass ultima_ itself, so the
// parameter may be the same object as the member; the assignment then changes nothing.
void Tfbuscprove::abra(const Consulta &consulta)
{
    ultima_ = consulta;
    CProveedores->close();
    CProveedores->setCommandText(consulta.sql);
    // Values of the previous search are dropped first: after one with :P1 and :P2, a statement
    // with only :P1 must not keep the second.
    CProveedores->clearParams();
    // Names start at :P1 while the list starts at 0, matching the numbering made in compone().
    for (int i = 0; i < consulta.valores.size(); ++i)
        CProveedores->setParam(QStringLiteral("P%1").arg(i + 1), consulta.valores[i]);
    CProveedores->open();
    if (FiltrosProveedores->isVisible())
        FiltrosProveedores->reconstruya();
}

void Tfbuscprove::busque()
{
    const int columna = columna_elegida(RgBuscar);
    // The sort keys of the grid are cleared so that the new rows appear in the order the statement
    // asks for, by the searched column.
    OrdenProveedores->setClaves({});
    abra(compone(inicial_, CbInactivos->isChecked(), columna, EdBuscar->text(), CbCualquierPosicion->isChecked()));
    enfoque_lista();
}

void Tfbuscprove::enfoque_lista()
{
    GrProveedores->setFocus();
    const int nombre = CProveedores->columnOfField(QStringLiteral("TERC_NOM"));
    const QModelIndex actual = GrProveedores->currentIndex();
    // Keeps the row position where it can and clamps it to the list: if row 7 was current and 3
    // rows remain, row 2 is taken, and without a current row, row 0. An empty list gets the focus
    // but no current row.
    if (OrdenProveedores->rowCount() > 0)
        GrProveedores->setCurrentIndex(OrdenProveedores->index(actual.isValid() ? qMin(actual.row(), OrdenProveedores->rowCount() - 1) : 0, nombre));
}

void Tfbuscprove::activar()
{
    // The last function reports false while the profit panel is open, so that reactive_lista() can
    // tell when the list is covered.
    reactive_lista(
        this, primera_, CProveedores->isActive(),
        [this] {
            // The NIT is read before abra() closes the dataset, since the current row is lost with
            // it; ubique() then looks for the same supplier in the new rows.
            const QString nit = nit_actual();
            abra(ultima_);
            ubique(nit);
        },
        [this] { enfoque_lista(); }, [this] { return !PnUtilidad->isVisible(); });
}

bool Tfbuscprove::ubique(const QString &nit)
{
    return terceros_comun::ubique(GrProveedores, OrdenProveedores, CProveedores, nit);
}

QString Tfbuscprove::nit_actual() const
{
    return valor_actual(GrProveedores, OrdenProveedores, CProveedores, "TERC_NIT");
}

// --- operations ----------------------------------------------------------------------------------

void Tfbuscprove::seleccione()
{
    // While browsing there is nothing to hand back, so the choice is ignored even if something
    // calls this method.
    if (consulta_)
        return;
    const QString nit = nit_actual();
    if (nit.isEmpty())
        return;
    if (fdmter)
        fdmter->nit_seleccionado = nit;
    // The result has to be on the screen before leave(), so that it is already there when the
    // screen closes.
    if (seleccion_modal_)
        setProperty("resultadoModal", 1);
    leave();
}

void Tfbuscprove::modifique()
{
    abra_sobre_tercero(nit_actual(), QStringLiteral("Tfmodproveedor"));
}

void Tfbuscprove::nuevo()
{
    if (!FichaProveedor::tiene_acceso(10, 0)) {
        ui::dialogs().information(kAccesoNoPermitido);
        return;
    }
    abra_pantalla_terceros(QStringLiteral("Tfnvoproveedor"));
}

bool Tfbuscprove::elimine()
{
    // Here a missing right also closes the screen, whereas nuevo() only shows the message and
    // stays.
    if (!FichaProveedor::tiene_acceso(12, 2)) {
        ui::dialogs().information(kAccesoNoPermitido);
        leave();
        return false;
    }
    const QString nit = nit_actual();
    if (nit.isEmpty())
        return false;
    // The shared routine does the deleting and gets three steps from this screen: run the last
    // search again, find a NIT, and focus the list. Any outcome other than Borrado::Hecho is
    // reported as false.
    return borre_de_lista(
               nit, [this] { abra(ultima_); }, [this](const QString &n) { return ubique(n); },
               [this] { enfoque_lista(); }) == Borrado::Hecho;
}

void Tfbuscprove::abra_con_nit(const QString &clase)
{
    const QString nit = nit_actual();
    if (nit.isEmpty() || !fdmter)
        return;
    // Written before the opening, so the new screen can already read it while it is being built.
    fdmter->nit_seleccionado = nit;
    abra_pantalla_terceros(clase);
}

void Tfbuscprove::cartera()
{
    // The flag is raised just around the opening. abra_con_nit() may return without opening
    // anything, for instance with no current row, and a flag left raised would put the next search
    // screen in browsing mode.
    if (fdm)
        fdm->modo_consulta = true;
    abra_con_nit(QStringLiteral("Tfconscxpagar"));
    if (fdm)
        fdm->modo_consulta = false;
}

void Tfbuscprove::movimiento() { abra_con_nit(QStringLiteral("Tfmovimientos")); }
void Tfbuscprove::articulos() { abra_con_nit(QStringLiteral("TFartxprov")); }

void Tfbuscprove::compromisos()
{
    // Without the right nothing happens.
    if (!FichaProveedor::tiene_acceso(13, 3))
        return;
    abra_con_nit(QStringLiteral("Tfbusccomproprv"));
}

// Shows the yearly profit of the current supplier over the list. Without a current row the panel
// stays closed.
void Tfbuscprove::utilidad()
{
    const QString nit = nit_actual();
    if (nit.isEmpty())
        return;
    // Worked out at every opening because the list may have changed size since: the panel is inset
    // 20 pixels at each side and 10 at top and bottom, so a list of 880 by 300 gives a panel of
    // 840 by 280.
    PnUtilidad->setGeometry(GrProveedores->geometry().adjusted(20, 10, -20, -10));
    PnUtilidad->raise();
    PnUtilidad->show();
    // Closed first so that open() runs the procedure again with the new NIT and date instead of
    // keeping the previous supplier's rows.
    CUtilidad->close();
    CUtilidad->setParam(QStringLiteral("NIT"), nit);
    CUtilidad->setParam(QStringLiteral("FECHA"), db::Clock::today());
    CUtilidad->open();
    // The totals come from the loaded rows, so this must follow open(). The four texts go in
    // through one arg() call, which fills all the places at once.
    LbTotales->setText(QStringLiteral("#Fac: %1    Compras: %2    Ventas: %3    Utilidad: %4")
                           .arg(suma_columna(*CUtilidad, "FACTURAS", 2), suma_columna(*CUtilidad, "COMPRAS", 2),
                                suma_columna(*CUtilidad, "VENTAS", 2), suma_columna(*CUtilidad, "UTILM", 2)));
    GrUtilidad->setFocus();
}

void Tfbuscprove::cierre_utilidad()
{
    // Hidden before the focus goes back, so the list is uncovered when enfoque_lista() picks its
    // row.
    PnUtilidad->hide();
    CUtilidad->close();
    enfoque_lista();
}

// --- keys ----------------------------------------------------------------------------------------

bool Tfbuscprove::functionKey(int key)
{
    // The three actions go by position, as delete, modify, new; swapping two would still compile
    // and put the wrong action on a key.
    if (teclas_lista(key, [this] { elimine(); }, [this] { modifique(); }, [this] { nuevo(); }))
        return true;
    switch (key) {
    case Qt::Key_F8:
        cartera();
        return true;
    case Qt::Key_F9:
        movimiento();
        return true;
    default:
        return false;
    }
}

bool Tfbuscprove::shortcutKey(QKeyEvent *event)
{
    // The event is passed on whole, with EdBuscar as the box the shared search shortcuts work on.
    return atajo_busqueda(event, EdBuscar);
}

