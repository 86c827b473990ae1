/*
 * Reads a production order from PRODUCCION_ORDEN into a plain struct, shows that struct in a
 * document's header boxes, and builds the panel for quality readings. The order travels by value:
 * lea_orden fills a DatosOrden, and CamposOrden::muestre copies it into whichever boxes exist.
 * Neither step keeps state, so a document that needs fresh figures has to read and show again. The
 * panel builder is independent of the order and connects no signals to the buttons it returns.
 */
#include "production/documentosorden.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "shell/dm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace produccion {

// SUPE_ID settles ties, so supervisors who share a name keep a fixed order.
const char *const kConsultaSupervisores = "select SUPE_ID, SUPE_NOM from SUPERVISOR order by SUPE_NOM, SUPE_ID";
const char *const kPantallaSupervisores = "Tfsupervisor";

DatosOrden lea_orden(qint64 id)
{
    DatosOrden o;
    o.id = id;
    // New documents with no order yet (id 0) get the empty struct without a query.
    if (id <= 0 || !fdm)
        return o;
    try {
        // The fields below are taken by position, so a column added or moved here means
        // renumbering the r.text() and r.value() calls.
        const db::Row r = fdm->Velquor.selectOne(
            QStringLiteral("select PREF_PRE || PROR_NUMERO, PREF_PRE, PROR_NIT, PROR_NOMCLIENTE, PROR_PRODUCTO, ARTI_COD, PROR_DESC, "
                           "PROR_UNIDAD, PROR_BODEGA, PROR_LOTE, PROR_CANT, PROR_ESTADO, PROR_ANULADO from PRODUCCION_ORDEN "
                           "where PROR_ID = ?"),
            {id});
        if (r.isEmpty())
            return o;
        o.leida = true;
        o.numero = r.text(0).trimmed();
        o.prefijo = r.text(1).trimmed();
        o.nit = r.text(2).trimmed();
        o.nomcliente = r.text(3).trimmed();
        o.articulo = r.text(5).trimmed();
        // A blank PROR_PRODUCTO falls back to the item: with ARTI_COD "A10", producto is "A10"
        // too.
        o.producto = r.text(4).trimmed().isEmpty() ? o.articulo : r.text(4).trimmed();
        o.descripcion = r.text(6).trimmed();
        o.unidad = r.text(7).trimmed();
        o.bodega = r.text(8).trimmed();
        o.lote = r.text(9).trimmed();
        o.cantidad = db::toDecimalOrZero(r.value(10));
        // Both flags must match exactly; state "A" with PROR_ANULADO empty still counts as not
        // active.
        o.activa = r.text(11).trimmed() == QLatin1String("A") && r.text(12).trimmed() == QLatin1String("N");
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return o;
}

void CamposOrden::muestre(const DatosOrden &o) const
{
    // The quantity depends on leida so that an order not found leaves its box blank instead of
    // showing a zero.
    const struct {
        QLineEdit *caja;
        QString texto;
    } campos[] = {{orden, o.numero},
                  {nit, o.nit},
                  {nomcliente, o.nomcliente},
                  {producto, o.producto},
                  {descripcion, o.descripcion},
                  {cantidad, o.leida ? db::formatNumber(o.cantidad, 2, db::displayStyle()) : QString()},
                  {unidad, o.unidad}};
    for (const auto &c : campos)
        if (c.caja) {
            c.caja->setText(c.texto);
            // setText leaves the cursor at the end, which would scroll a long description to its
            // tail.
            c.caja->setCursorPosition(0);
        }
}

PanelCalidad cree_panel_calidad(QWidget *padre, db::ClientDataSet *lecturas, bool navegador)
{
    PanelCalidad p;
    p.grupo = new QGroupBox(QStringLiteral("Calidad"), padre);
    p.grupo->setObjectName(QStringLiteral("GbCalidad"));
    auto *l = new QVBoxLayout(p.grupo);
    l->setContentsMargins(4, 2, 4, 2);
    p.rejilla = new ui::DataGrid(p.grupo);
    p.rejilla->setObjectName(QStringLiteral("DgCalidad"));
    p.rejilla->setMinimumHeight(90);
    l->addWidget(p.rejilla);
    // Created without a parent; addLayout below hands it to the group's layout.
    auto *abajo = new QHBoxLayout;
    if (navegador) {
        p.navegador = new ui::DataNavigator(lecturas,
                                            ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete |
                                                ui::DataNavigator::Cancel,
                                            p.grupo);
        p.navegador->setObjectName(QStringLiteral("NvCalidad"));
        abajo->addWidget(p.navegador);
    }
    abajo->addStretch(1);
    p.continuar = new QPushButton(QStringLiteral("Continuar"), p.grupo);
    p.continuar->setObjectName(QStringLiteral("BtContinuarCalidad"));
    p.cancelar = new QPushButton(QStringLiteral("Cancelar"), p.grupo);
    p.cancelar->setObjectName(QStringLiteral("BtCancelarCalidad"));
    abajo->addWidget(p.continuar);
    abajo->addWidget(p.cancelar);
    l->addLayout(abajo);
    p.grupo->hide();
    return p;
}

}  // namespace produccion
