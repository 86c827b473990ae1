/*
 * Adds to the generic document search what the inventory orders need: handing one or several
 * orders to a calling document, approving an order and summing orders into a new one. A caller
 * goes through seleccione_orden, which leaves the mode and the target type in fdm; the constructor
 * takes and clears them, and they decide which of the picker's buttons show. The choice returns as
 * the modal result plus a value in fdmInv or fdm. The free functions do the database work of
 * summing and consolidating, while the screen methods check the state, call them and then refresh
 * or close.
 */
#include "stock/buscordeninv.h"

#include "documents/definicion.h"
#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "stock/ordenmcia.h"

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QModelIndex>
#include <QPushButton>
#include <QVariant>

#include <algorithm>
#include <exception>

namespace {

constexpr int kBuscTipoOrden = 18;
// The consultation of an order, the new order a summing opens, the shortage report and the crossings:
// screens of other areas, opened by name when the program has them.
const QString kBuscInforme = QStringLiteral("Tfrngfaltantesinv");

const QString kBuscAnulado = QStringLiteral("ORIN_ANULADO");
const QString kBuscAprobado = QStringLiteral("ORIN_APROBADO");

}  // namespace

namespace ordenes_inventario {

// Both parts lose their padding: "A   " and "000123" give A000123, the form handed to the calling
// document and shown in the approval question.
QString texto_seleccion(const QString &prefijo, const QString &numero) { return prefijo.trimmed() + numero.trimmed(); }

// Returns the id the procedure gives for the new order, or 0 without fdm. Exceptions are not
// caught here: a caller has to handle them, as sume does.
qint64 sume_ordenes(const QDate &fecha, const QString &prefijo, const QString &bodega, const QString &destino, bool descontar)
{
    if (!fdm)
        return 0;
    db::Transaction tr(fdm->Velquor);
    db::Statement s(tr, QStringLiteral("execute procedure CONSOLIDE_ORDENESINV ?, ?, ?, ?, ?"));
    // A blank or all-space box goes to the procedure as null, not as an empty text; " 01 " goes as
    // 01.
    const auto texto = [](const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); };
    s.bindAll({fecha.isValid() ? QVariant(fecha) : QVariant(), texto(prefijo), texto(bodega), texto(destino),
               descontar ? QStringLiteral("S") : QStringLiteral("N")});
    s.execute();
    const qint64 id = s.value(0).toLongLong();
    tr.commit();
    return id;
}

int seleccione_orden(QWidget *padre, int tipo_destino)
{
    if (!fdm)
        return SinSeleccion;
    // Both values must be in fdm before the screen is created, because its constructor reads and
    // clears them. A target type of 0 or less becomes an empty text, which the constructor reads
    // as 0 and so hides the consolidation button.
    fdm->seleccion_orden_inventario = true;
    fdm->tipo_documento_destino = tipo_destino > 0 ? QString::number(tipo_destino) : QString();
    auto *w = ui::ScreenBase::create<Tfbuscordeninv>();
    // The caller's document is being typed: the order is only chosen here. The keys stay bound.
    for (QPushButton *b : {w->BtAnular, w->BtConsultar, w->BtCruces, w->BtInforme})
        b->hide();
    const int resultado = ejecute_modal(w);
    if (padre)
        padre->activateWindow();
    return resultado;
}

}  // namespace ordenes_inventario

// === the screen ==================================================================================

Tfbuscordeninv::Tfbuscordeninv(QWidget *parent) : TBusquedaDocumento(ordenes_inventario::definicion(), parent)
{
    setObjectName(QStringLiteral("Tfbuscordeninv"));
    if (fdm) {
        // Taken once and reset, so a search opened later from elsewhere does not start as a
        // picker. The target type arrives as text: "18" gives 18, while an empty or non-numeric
        // text or a negative number gives 0, meaning none.
        seleccion_ = fdm->seleccion_orden_inventario;
        fdm->seleccion_orden_inventario = false;
        tipo_destino_ = qMax(0, fdm->tipo_documento_destino.trimmed().toInt());
        fdm->tipo_documento_destino.clear();
        todas_agencias_ = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("TRASLADOS"),
                                             QStringLiteral("VER ORDENES DE INVENTARIO DE TODAS LAS AGENCIAS")) ==
                          QLatin1String("SI");
    }
    cree_controles();
}

Tfbuscordeninv::~Tfbuscordeninv() = default;

void Tfbuscordeninv::cree_controles()
{
    GrDocumentos->setAlternatingRowColors(true);
    GrDocumentos->setSelectionTextColours(Qt::white, Qt::yellow);
    GrDocumentos->installEventFilter(this);

    BtSeleccionar = terceros_comun::boton(QStringLiteral("Enter: Selecciona"), this, "BtSeleccionar");
    BtConsolidado = terceros_comun::boton(QStringLiteral("F7:Consolidado"), this, "BtConsolidado");
    BtAprobar = terceros_comun::boton(QStringLiteral("F2:Aprobar"), this, "BtAprobar");
    BtSumar = terceros_comun::boton(QStringLiteral("F5:Sumar Ord"), this, "BtSumar");
    BtCruces = terceros_comun::boton(QStringLiteral("F8: cruces"), this, "BtCruces");
    BtInforme = terceros_comun::boton(QStringLiteral("F11: Informe"), this, "BtInforme");
    // After the stretch: the picker's keys, then the order's own, before "F4: Consultar".
    int posicion = 1;
    // The position grows with each button so they stay in the order of the list, from 1 to 6;
    // inserting them all at 1 would reverse them.
    for (QPushButton *b : {BtSeleccionar, BtConsolidado, BtAprobar, BtSumar, BtCruces, BtInforme})
        fila_teclas()->insertWidget(posicion++, b);
    // Without a calling document there is nothing to hand an order to.
    BtSeleccionar->setVisible(seleccion_);
    // Consolidating also needs the type of the target document. functionKey asks this button
    // whether it is hidden before taking F7.
    BtConsolidado->setVisible(seleccion_ && tipo_destino_ > 0);
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtConsolidado, &QPushButton::clicked, this, [this] { consolide(); });
    connect(BtAprobar, &QPushButton::clicked, this, [this] { apruebe(); });
    connect(BtSumar, &QPushButton::clicked, this, [this] { muestre_suma(); });
    connect(BtCruces, &QPushButton::clicked, this, [this] { abra_cruces(); });
    connect(BtInforme, &QPushButton::clicked, this, [this] { informe(); });
    cree_panel_suma();
}

void Tfbuscordeninv::cree_panel_suma()
{
    PnSumar = new QGroupBox(this);
    PnSumar->setObjectName(QStringLiteral("PnSumar"));
    auto *g = new QGridLayout(PnSumar);
    EdFechaSuma = new ui::DateBox(PnSumar);
    EdFechaSuma->setObjectName(QStringLiteral("EdFechaSuma"));
    EdFechaSuma->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    EdFechaSuma->setCalendarPopup(true);
    const auto caja = [this](const char *nombre, int largo) {
        auto *e = new QLineEdit(PnSumar);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(largo);
        return e;
    };
    EdPrefijoSuma = caja("EdPrefijoSuma", 4);
    EdBodegaSuma = caja("EdBodegaSuma", 2);
    EdDestinoSuma = caja("EdDestinoSuma", 2);
    CbDescontar = terceros_comun::casilla(QStringLiteral("Descontar existencia en bodega origen"), PnSumar, "CbDescontar");
    BtAprobarSuma = terceros_comun::boton(QStringLiteral("F2:Aprobar"), PnSumar, "BtAprobarSuma");
    BtSalirSuma = terceros_comun::boton(QStringLiteral("Esc: Salir"), PnSumar, "BtSalirSuma");
    const struct {
        const char *titulo;
        QWidget *campo;
    } campos[] = {{"Fecha:", EdFechaSuma}, {"Prefijo:", EdPrefijoSuma}, {"Bodega origen:", EdBodegaSuma}, {"Bodega destino:", EdDestinoSuma}};
    int columna = 0;
    for (const auto &c : campos) {
        auto *l = new QLabel(QString::fromUtf8(c.titulo), PnSumar);
        l->setBuddy(c.campo);
        g->addWidget(l, 0, columna++);
        g->addWidget(c.campo, 0, columna++);
    }
    g->addWidget(CbDescontar, 1, 0, 1, 4);
    g->addWidget(BtAprobarSuma, 1, 5);
    g->addWidget(BtSalirSuma, 1, 6);
    PnSumar->hide();
    // Above the row of keys.
    if (auto *capa = qobject_cast<QBoxLayout *>(layout()))
        capa->insertWidget(capa->count() - 1, PnSumar);
    connect(BtAprobarSuma, &QPushButton::clicked, this, [this] { sume(); });
    connect(BtSalirSuma, &QPushButton::clicked, this, [this] {
        PnSumar->hide();
        GrDocumentos->setFocus();
    });
}

// --- the list ------------------------------------------------------------------------------------

// A document's picker may look at every branch's orders when the company says so.
int Tfbuscordeninv::agencia() const
{
    // 0 lifts the limit by branch. Outside the picker the setting does not count and the branch of
    // the family's search applies.
    if (seleccion_ && todas_agencias_)
        return 0;
    return TBusquedaDocumento::agencia();
}

// --- the picker ----------------------------------------------------------------------------------

bool Tfbuscordeninv::seleccione()
{
    if (!seleccion_ || id_actual() <= 0 || !fdmInv)
        return false;
    // What is handed over is prefix and number joined as one text, not the numeric id of the row.
    fdmInv->id_orden_inventario =
        ordenes_inventario::texto_seleccion(valor_fila(def.cab.prefijo).toString(), valor_fila(def.cab.numero).toString());
    // Set before close, so that the result is already in place when the modal call returns.
    setProperty("resultadoModal", ordenes_inventario::Seleccionada);
    close();
    return true;
}

void Tfbuscordeninv::doble_clic()
{
    if (seleccion_)
        seleccione();
    else
        consulte();
}

bool Tfbuscordeninv::consolide()
{
    if (!seleccion_ || tipo_destino_ <= 0 || !fdm)
        return false;
    // Works on the selected rows, unlike seleccione, which takes the one in focus. With no
    // selection or a failed consolidation the screen stays open and fdm keeps its earlier id.
    const QList<qint64> ids = ids_seleccionados();
    if (ids.isEmpty())
        return false;
    const int id = ordenes_inventario::consolide_ordenes(ids, tipo_destino_);
    if (id <= 0)
        return false;
    fdm->id_consolidacion = id;
    setProperty("resultadoModal", ordenes_inventario::Consolidado);
    close();
    return true;
}

// Records a set of orders under a new consolidation id and returns that id, or 0 for an empty
// list, a target type not above 0, or a failure.
int ordenes_inventario::consolide_ordenes(const QList<qint64> &ids, int tipo_destino)
{
    if (ids.isEmpty() || tipo_destino <= 0 || !fdm)
        return 0;
    int id = 0;
    try {
        // The rows naming the orders and the pending lines made of them commit together: the caller
        // never reads a consolidation that is half written.
        db::Transaction tr(fdm->Velquor);
        db::Statement nuevo(tr, QStringLiteral("execute procedure CAMBIE_ID_CONS"));
        nuevo.execute();
        id = nuevo.value(0).toInt();
        db::Statement fila(tr, QStringLiteral("insert into CONSOLIDE_FALTANTES (CEFA_ID, CEFA_ITEM, CEFA_IDORI, CEFA_TIPOORI, "
                                              "CEFA_TIPODES) values (?, ?, ?, ?, ?)"));
        // One statement is bound again for each order, with its position as item number. Orders 40
        // and 52 for target type 11 give the rows (id, 0, 40, 18, 11) and (id, 1, 52, 18, 11).
        for (int i = 0; i < ids.size(); ++i) {
            fila.bindAll({id, i, ids[i], kBuscTipoOrden, tipo_destino});
            fila.execute();
        }
        // Runs after the inserts and in the same transaction, because it builds the pending lines
        // from those rows.
        db::Statement pendientes(tr, QStringLiteral("execute procedure CONSOLIDE_PENDIENTES ?"));
        pendientes.bindAll({id});
        pendientes.execute();
        tr.commit();
    } catch (const std::exception &e) {
        // id may already hold a number when an insert fails, so the answer is an explicit 0:
        // callers must not use an id whose rows were not committed.
        fdm->ENoManejada(e);
        return 0;
    }
    return id;
}

// --- approval ------------------------------------------------------------------------------------

bool Tfbuscordeninv::apruebe()
{
    const qint64 id = id_actual();
    if (id <= 0 || !fdm || valor_fila(kBuscAprobado).toString() != QLatin1String("N"))
        return false;
    // A user without the permission loses the screen, not just the action: it closes after the
    // message.
    if (!fdm->valide_acceso(QStringLiteral("INVENTARIO"), 83)) {
        ui::dialogs().information(kAccesoNoPermitido);
        close();
        return false;
    }
    if (valor_fila(kBuscAnulado).toString() != QLatin1String("N"))
        return false;
    const QString orden = ordenes_inventario::texto_seleccion(valor_fila(def.cab.prefijo).toString(), valor_fila(def.cab.numero).toString());
    if (ui::dialogs().question(QStringLiteral("Esta seguro de aprobar la orden de inventario ") + orden + u'?', {},
                               ui::Answer::Yes | ui::Answer::No, ui::Answer::Yes) != ui::Answer::Yes)
        return false;
    bool aprobada = false;
    try {
        db::Transaction tr(fdm->Velquor);
        // Only an order still as the list showed it: one approved or annulled meanwhile is left alone.
        db::Statement s(tr, QStringLiteral("update ORDENES_INVENTARIO set ORIN_APROBADO = 'S', ORIN_USUARIO = ? "
                                           "where ORIN_ID = ? and ORIN_APROBADO = 'N' and ORIN_ANULADO = 'N'"));
        s.bindAll({fdm->usuario_actual, id});
        s.execute();
        // The conditions of the update make this 1 when the order was still pending and 0 when
        // someone else changed it first; 0 is rolled back and returned as false, with no message.
        aprobada = s.affectedRows() == 1;
        if (aprobada)
            tr.commit();
        else
            tr.rollback();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // The list shows the order as it is now.
    activar();
    ubique(id);
    return aprobada;
}

// --- other screens -------------------------------------------------------------------------------

void Tfbuscordeninv::informe()
{
    if (RegistroPantallas::instancia().existe(kBuscInforme))
        abra_pantalla(kBuscInforme);
}

// --- summing -------------------------------------------------------------------------------------

bool Tfbuscordeninv::panel_suma_visible() const { return !PnSumar->isHidden(); }

void Tfbuscordeninv::muestre_suma()
{
    // Starts from today's date and the prefix and warehouse of the row in focus. The target is
    // left blank for the user, and pressing F5 again resets the panel to these values.
    EdFechaSuma->setDate(db::Clock::today());
    EdPrefijoSuma->setText(valor_fila(def.cab.prefijo).toString().trimmed());
    EdBodegaSuma->setText(valor_fila(def.cab.bodega).toString().trimmed());
    EdDestinoSuma->clear();
    CbDescontar->setChecked(false);
    PnSumar->show();
    EdFechaSuma->setFocus();
}

qint64 Tfbuscordeninv::sume()
{
    if (!panel_suma_visible() || !fdm)
        return 0;
    qint64 id = 0;
    try {
        id = ordenes_inventario::sume_ordenes(EdFechaSuma->date(), EdPrefijoSuma->text(), EdBodegaSuma->text(),
                                              EdDestinoSuma->text(), CbDescontar->isChecked());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return 0;
    }
    if (id == 0)
        return 0;
    // The list shows the new order; the new-order screen opens on it (the panel stays for another sum).
    activar();
    // The id is left in fdmInv before the new-order screen opens. If that screen does not open it
    // is cleared, so an order opened later does not start from this sum.
    if (fdmInv) {
        fdmInv->id_orden_consolidada = QString::number(id);
        if (!abra_pantalla(def.clase_nuevo))
            fdmInv->id_orden_consolidada.clear();
    }
    return id;
}

// --- keys ----------------------------------------------------------------------------------------

bool Tfbuscordeninv::functionKey(int key)
{
    // While the reason of an annulment is asked, the family's search keeps the keys.
    if (panel_razon_visible())
        return TBusquedaDocumento::functionKey(key);
    switch (key) {
    case Qt::Key_F2:
        // F2 has two meanings: with the summing panel open it confirms the sum, otherwise it
        // approves the order in focus.
        if (panel_suma_visible())
            sume();
        else
            apruebe();
        return true;
    case Qt::Key_F5:
        muestre_suma();
        return true;
    case Qt::Key_F7:
        if (BtConsolidado->isHidden())
            return false;
        consolide();
        return true;
    case Qt::Key_F8:
        abra_cruces();
        return true;
    case Qt::Key_F11:
        informe();
        return true;
    default:
        return TBusquedaDocumento::functionKey(key);
    }
}

bool Tfbuscordeninv::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the list picks the order in focus for the calling document.
    if (watched == GrDocumentos && seleccion_ && event->type() == QEvent::KeyPress) {
        // The plain key is consumed by returning true, so the grid does not also act on it; with
        // Shift or Ctrl it goes on to the family's filter.
        const auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            seleccione();
            return true;
        }
    }
    return TBusquedaDocumento::eventFilter(watched, event);
}

void Tfbuscordeninv::leave()
{
    // Leaving closes the summing panel first and the screen on a later call. While a reason is
    // being asked, the family's own leave comes first, since that panel holds the keys.
    if (panel_suma_visible() && !panel_razon_visible()) {
        PnSumar->hide();
        GrDocumentos->setFocus();
        return;
    }
    TBusquedaDocumento::leave();
}
