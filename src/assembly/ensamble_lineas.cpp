// The assembly's lines: the bill of materials, a line's defaults and checks, and the validation of
// every line ("F7:Validar existencias y lotes").

#include "assembly/ensamble.h"

#include "documents/cargalineas.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QVariant>

QList<ensambles::FilaComposicion> Tfensambles::composicion(const QString &producto)
{
    QList<ensambles::FilaComposicion> filas;
    for (const db::Row &r : fdm->Velquor.select(
             QStringLiteral("select ARPR_COMP, ARPR_CODBAR, ARPR_CANT, ARPR_UNIDAD, ARPR_PORC from ARTICULOS_PRODUCTO "
                            "where ARTI_COD = ? order by ARPR_ITEM"),
             {producto})) {
        ensambles::FilaComposicion f;
        f.componente = r.text(0).trimmed();
        f.codigo = r.text(1).trimmed();
        f.cantidad = db::toDecimalOrZero(r.value(2));
        f.unidad = r.text(3).trimmed();
        f.porcentaje = db::toDecimalOrZero(r.value(4));
        filas << f;
    }
    return filas;
}

// The lines from the product's bill, each as a typed line would be (the item, its unit, the quantity of
// the bill fill, its lot, cost and total), read for all of them at once.
bool Tfensambles::llene_composicion()
{
    const QString producto = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    if (producto.isEmpty() || consulta())
        return false;
    QList<ensambles::FilaComposicion> filas;
    try {
        filas = composicion(producto);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    vacie_lineas();
    if (filas.isEmpty())
        return sin_composicion(modificable_);
    // The header's checks run as its first line is added.
    if (!encabezado_valido())
        return false;
    const db::Decimal q = cantidad(), f = factor_producto();
    QList<db::Row> lineas;
    for (const ensambles::FilaComposicion &fila : filas)
        lineas << db::Row(nullptr, {fila.codigo.isEmpty() ? fila.componente : fila.codigo,
                                    ensambles::variante(ensambles::cantidad_componente(fila, q, f, totales_)), fila.unidad,
                                    QString()});
    QString bodega = CbBodComp->currentData().toString();
    if (bodega.isEmpty())
        bodega = bodega_encabezado();
    llenando_ = true;
    const bool ok = cargue_lineas(lineas, bodega, [this](const db::Row &r) { return linea_de_existencias(r); });
    llenando_ = false;
    actualice_pie();
    return ok;
}

void Tfensambles::nueva_linea(db::ClientDataSet &ds)
{
    TPantallaSalidaStock::nueva_linea(ds);
    const QString bodega = CbBodComp->currentData().toString();
    if (!bodega.isEmpty())
        ds.setValue(def.det.bodega, bodega);
    ds.setValue(QStringLiteral("ESDE_PESO"), 0);
}

bool Tfensambles::acepte_linea(db::ClientDataSet &ds)
{
    // The header's checks, as a line of a new document is added by hand (the bill fill made them once).
    if (!llenando_ && !texto(def.det.articulo).isEmpty() && !encabezado_valido())
        return false;
    return TPantallaSalidaStock::acepte_linea(ds);
}

bool Tfensambles::encabezado_valido()
{
    if (CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed().isEmpty() || EdProducto->text().trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe especificar el código de producto a ensamblar."));
        return false;
    }
    if (obligatorios_ && (CbOperario->currentData().isNull() || !CbOperario->currentData().isValid() ||
                          CbMaquina->currentData().isNull() || !CbMaquina->currentData().isValid() ||
                          CbTurno->currentData().isNull() || !CbTurno->currentData().isValid())) {
        ui::dialogs().information(QStringLiteral("Debe indicar el operario, máquina y turno del ensamble."));
        return false;
    }
    return true;
}

// One line: unit and factor, and with a quantity to assemble its lot and lot balance, its stock warning
// (F7 only) and its cost. False when its lot was short.
bool Tfensambles::linea_valida(int fila)
{
    CDetalle->setCurrentRow(fila);
    const QString articulo = texto(def.det.articulo);
    if (articulo.isEmpty())
        return true;
    if (!CDetalle->edit())
        return false;
    QString unidad = texto(def.det.unidad);
    fdmArt->valide_unidad(articulo, unidad);
    ponga(def.det.unidad, unidad);
    ponga(def.det.factor, ensambles::variante(fdmArt->factor_unidad(articulo, unidad)));
    bool ok = true;
    if (!cantidad().isZero()) {
        lotes_ = lotes_articulo(articulo);
        const QString bodega = bodega_linea();
        if (lotes_) {
            fdmArt->lista_lotes(articulo, bodega, cantidad_base_linea(), lotes_lista_);
            if (texto(def.det.lote).isEmpty() && !sugerir_lote_) {
                db::Decimal q = valor(def.det.cantidad);
                QString lote;
                fdmArt->seleccione_lote(articulo, bodega, q, unidad, lote);
                if (!lote.isEmpty())
                    ponga(def.det.lote, lote);
            }
            const QString lote = texto(def.det.lote);
            const db::Decimal pedido = cantidad_base_linea();
            if (!lote.isEmpty() && pedido > db::Decimal()) {
                const db::Decimal saldo = db::toDecimalOrZero(fdm->Velquor.selectValue(
                    QStringLiteral("select first 1 * from SALDO_LOTE_FECHA(?, ?, ?, ?)"), {articulo, bodega, lote, fecha_encabezado()}));
                if (saldo < pedido) {
                    ui::dialogs().information(QStringLiteral("El saldo del artículo ") + articulo + QStringLiteral("lote:") + lote +
                                              QStringLiteral(" es insuficiente. Disponible:") +
                                              db::formatNumber(saldo, 2, db::displayStyle()));
                    if (sugerir_lote_) {
                        db::Decimal divisor = valor(def.det.factor) * multiplicador_lineas();
                        if (divisor <= db::Decimal())
                            divisor = 1;
                        const db::Decimal resto = saldo > db::Decimal() ? saldo : db::Decimal();
                        ponga(def.det.cantidad, ensambles::variante(resto.divide(divisor, db::Rounding::HalfEven)));
                    } else {
                        ponga(def.det.lote, QVariant());
                    }
                    ok = false;
                }
            }
        }
        calcule_linea();
    }
    return CDetalle->post() && ok;
}

// "F7:Validar existencias y lotes": every line in turn; with `avisos` the stock warnings of each line
// (the stock the document takes of the item there, as F2 counts it) are shown, their answers not kept
// (F2 checks the whole document's stock instead).
bool Tfensambles::valide_lineas(bool avisos)
{
    if (CDetalle->isEmpty())
        return true;
    const int actual = CDetalle->currentRow();
    bool ok = true;
    try {
        for (int i = 0; i < CDetalle->recordCount(); ++i) {
            if (!linea_valida(i))
                ok = false;
            const QString articulo = texto(def.det.articulo);
            if (!avisos || articulo.isEmpty() || cantidad().isZero())
                continue;
            fdmArt->existencia_insuficiente(articulo, bodega_linea(), fecha_encabezado(),
                                            (valor(def.det.cantidad) * multiplicador_lineas()).roundTo(4, db::Rounding::HalfEven),
                                            texto(def.det.unidad), fdmArt->validar_reservas);
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        ok = false;
    }
    if (actual >= 0 && actual < CDetalle->recordCount())
        CDetalle->setCurrentRow(actual);
    actualice_pie();
    return ok;
}
