// The assembly's save (F2): the family's steps, with what an assembly checks and fills on the way.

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
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <QVariant>

// The product and its quantity first (the boxes being typed are taken as they leave), then the line
// being typed, then every line validated as F7 does, without its stock warnings (the document's stock
// check follows).
bool Tfensambles::cierre_linea()
{
    if (EdProducto->isVisible())
        EdProducto->setFocus();
    if (EdProducto->isModified()) {
        EdProducto->setModified(false);
        tome_producto();
    }
    // Before anything of the lines, whether there are lines or not (without them the family's "Debe
    // indicar la composición del producto." comes after this).
    if (CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed().isEmpty() || cantidad().isZero()) {
        ui::dialogs().information(QStringLiteral("Debe indicar el código del producto y la cantidad a ensamblar."));
        return false;
    }
    if (!TPantallaSalidaStock::cierre_linea())
        return false;
    return valide_lineas(false);
}

// No lines, the stock of every component (the family's check, in base units of the whole assembly),
// then the weights and the remnant, and the header's own checks.
bool Tfensambles::verifique_lineas()
{
    if (!TPantallaSalidaStock::verifique_lineas())
        return false;
    if (!pesos_validos())
        return false;
    return encabezado_valido();
}

// The weight rule of a product kept by weight (ARTI_PRODCANT "S"): the components' weights add up to the
// product's weight and the remnant's. Then a remnant quantity, 0 included, needs its item.
bool Tfensambles::pesos_validos()
{
    const QString retal = EdRetal->text().trimmed();
    if (regla_peso_) {
        db::Decimal w(1);
        if (!retal.isEmpty()) {
            const QList<db::Row> r =
                fdm->Velquor.select(QStringLiteral("select ARTI_PESO from ARTICULO where ARTI_COD = ?"), {retal});
            if (!r.isEmpty())
                w = ensambles::peso_unitario(r.first().value(0));
        }
        calcule_peso();
        const db::Decimal peso = db::toDecimalOrZero(CEncabezado->value(QStringLiteral("ENSA_PESO")));
        const db::Decimal componentes = suma(QStringLiteral("ESDE_PESO"));
        const db::Decimal sobrante = ensambles::numero_tecleado(EdCantRetal->text());
        if (componentes != peso + sobrante.multiply(w, db::Rounding::HalfEven)) {
            ui::dialogs().information(QStringLiteral("La suma de los componentes debe ser igual a la cantidad producida."));
            db::Decimal nuevo = (componentes - peso).divide(w, db::Rounding::HalfEven);
            if (nuevo < db::Decimal())
                nuevo = db::Decimal();
            EdCantRetal->setText(db::NumberFormat::fromPattern(QStringLiteral("#,###.00##")).format(nuevo));
            return false;
        }
    }
    // A remnant quantity typed (0 included) names what is left over: it needs the item; an empty box none.
    if (!EdCantRetal->text().trimmed().isEmpty() && retal.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar el código del artículo para el sobrante."));
        EdRetal->setFocus();
        return false;
    }
    return true;
}

db::Decimal Tfensambles::costo_unitario() const
{
    const db::Decimal total = suma(def.det.total);
    if (total.isZero())
        return {};
    // With totals the lines hold the whole quantity: one unit costs their sum over it. Without, they
    // hold one base unit of product: one unit of the product's unit costs their sum times its factor.
    if (totales_) {
        const db::Decimal q = cantidad();
        return q.isZero() ? db::Decimal() : total.divide(q, db::Rounding::HalfEven).roundTo(2, db::Rounding::HalfEven);
    }
    return total.multiply(factor_producto(), db::Rounding::HalfEven).roundTo(2, db::Rounding::HalfEven);
}

void Tfensambles::antes_de_escribir()
{
    TPantallaSalidaStock::antes_de_escribir();
    if (CEncabezado->state() == db::ClientDataSet::Browse)
        CEncabezado->edit();
    CEncabezado->setValue(QStringLiteral("ENSA_COSTO"), ensambles::variante(costo_unitario()));
    CEncabezado->setValue(QStringLiteral("NUMOK"), QStringLiteral("N"));
}

// Opened from the production plan with its quantity: the plan reads the id the screen leaves, and the
// screen closes. Otherwise the next assembly of the prefix.
void Tfensambles::siguiente()
{
    if (!cantidad_plan_.isZero()) {
        const QString id = CEncabezado->text(def.cab.id).trimmed();
        if (fdmInv && !id.isEmpty() && id != QLatin1String("0"))
            fdmInv->id_ensamble = id;
        ui::ScreenBase::leave();
        return;
    }
    TPantallaSalidaStock::siguiente();
    producto_tomado_.clear();
}
