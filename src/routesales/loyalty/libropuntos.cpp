#include "routesales/loyalty/libropuntos.h"

#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"

#include <QDir>

#include <optional>

namespace libropuntos {

qint64 entero(const QVariant &valor)
{
    if (valor.isNull())
        return 0;
    const std::optional<db::Decimal> d = db::toDecimal(valor);
    if (!d)
        return valor.toLongLong();
    return d->raw() / db::Decimal::One;
}

QString exporte_tabla(const ui::ExportTable &tabla, const QString &nombre)
{
    const QString filtro = ui::exportFilter();
    QString elegido = ui::exportTypes().first().description;
    const QString ruta = ui::dialogs().saveFileName({}, QDir(ui::exportFolder()).filePath(nombre), filtro, &elegido);
    if (ruta.isEmpty())
        return {};
    const std::optional<ui::ExportFormat> formato = ui::exportFormatOfType(ui::Dialogs::filterIndex(filtro, elegido));
    if (!formato)
        return {};
    const QString archivo = ui::exportFileName(ruta, *formato);
    QString falla;
    if (!ui::writeExport(tabla, *formato, archivo, &falla)) {
        if (falla == ui::exportNameMissing())
            ui::dialogs().information(falla);
        else
            ui::dialogs().error(falla);
        return {};
    }
    return archivo;
}

}  // namespace libropuntos
