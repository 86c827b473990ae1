// The company date lock: a document may not be dated before the lock kept in the configuration,
// nor further into the future than the configured number of days.

#include "shell/dm.h"

#include "platform/db/clock.h"
#include "platform/ui/dialogs.h"

#include <QRegularExpression>

namespace {

// The lock as it is kept: eight digits, year (4), month (2) and day (2). An invalid date when the
// text is not that.
QDate fecha_de_bloqueo(const QString &texto)
{
    static const QRegularExpression ocho(QStringLiteral("^[0-9]{8}$"));
    if (!ocho.match(texto).hasMatch())
        return {};
    return QDate(texto.mid(0, 4).toInt(), texto.mid(4, 2).toInt(), texto.mid(6, 2).toInt());
}

}  // namespace

void Tfdm::valide_fecha(QDate &fecha)
{
    if (fecha.isNull() || !fecha.isValid())
        return;
    const QString bloqueo = configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                                          QStringLiteral("FECHA DE BLOQUEO"));
    // Without a company lock nothing is checked, not even the future limit.
    if (bloqueo.isEmpty())
        return;
    const QDate limite = fecha_de_bloqueo(bloqueo);
    if (!limite.isValid()) {
        ENoManejada(QStringLiteral("'") + bloqueo + QStringLiteral("' no es una fecha de bloqueo válida (AAAAMMDD)"));
        return;
    }

    const QDate hoy = db::Clock::today();
    if (fecha >= limite) {
        const QString texto = configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                            QStringLiteral("MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS"));
        bool ok = true;
        const int dias = texto.trimmed().isEmpty() ? 0 : texto.trimmed().toInt(&ok);
        if (!ok) {
            ENoManejada(QStringLiteral("'") + texto + QStringLiteral("' no es un número de días válido"));
            return;
        }
        if (fecha > hoy.addDays(dias)) {
            ui::dialogs().information(QStringLiteral(
                "La fecha del documento es demasiado lejana. Revise la fecha del mismo y la fecha del sistema."));
            // Today, unless today itself is inside the closed period.
            fecha = hoy < limite ? limite : hoy;
        }
        return;
    }

    ui::dialogs().information(QStringLiteral("La compañía esta bloqueada a: ") +
                              limite.toString(QStringLiteral("yyyy/MM/dd")));
    fecha = hoy < limite ? limite : hoy;
}
