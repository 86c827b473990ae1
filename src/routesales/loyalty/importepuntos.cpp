/*
 * Loads a points file into the database. importe_archivo() reads the whole file into memory,
 * prepares one insert and gives lea_archivo_puntos() a callback that turns each line into values
 * and executes it. The commit comes after the reading, also when a line stopped it, and the
 * returned Importacion tells how it ended and how many rows were stored or refused.
 * puntos_de_texto() turns a points text into a value or a message.
 */
#include "routesales/loyalty/importepuntos.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/ui/dialogs.h"
#include "routesales/loyalty/lectorpuntos.h"
#include "shell/dm.h"

#include <QFile>
#include <QProgressBar>

#include <algorithm>
#include <exception>
#include <memory>

namespace libropuntos {

// There are two kinds of empty answer: an optional holding a null QVariant for blank text, and
// nullopt for text that is no number, so test the optional before its value.
std::optional<QVariant> puntos_de_texto(const QString &texto, QString *error)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QVariant();
    const std::optional<db::Decimal> valor = db::Decimal::parse(t);
    if (!valor) {
        if (error)
            *error = QStringLiteral("«%1» no es un número de puntos válido.").arg(t);
        return std::nullopt;
    }
    return QVariant::fromValue(*valor);
}

Importacion importe_archivo(const QString &ruta, const QString &insercion, const ValoresLinea &valores,
                            QProgressBar *barra)
{
    Importacion r;
    QFile archivo(ruta);
    if (ruta.trimmed().isEmpty() || !archivo.open(QIODevice::ReadOnly)) {
        ui::dialogs().information(kErrorAbrirArchivo);
        return r;
    }
    const QByteArray datos = archivo.readAll();
    archivo.close();
    if (barra) {
        const qsizetype paso = paso_progreso(datos.size());
        // 250 bytes give a step of 2 and a range of 125; an empty file gets 1, because Qt shows a
        // busy bar for a range of 0 to 0.
        barra->setRange(0, int(std::max<qsizetype>(1, datos.size() / paso)));
        barra->setValue(0);
    }

    std::unique_ptr<db::Transaction> tr;
    std::unique_ptr<db::Statement> st;
    try {
        tr = std::make_unique<db::Transaction>(fdm->Velquor);
        st = std::make_unique<db::Statement>(*tr, insercion);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return r;
    }

    QString falla;
    const bool completa = lea_archivo_puntos(
        datos,
        [&](int numero, const QStringList &campos) {
            if (campos.value(0).isEmpty())
                return true;   // nothing to store on this line
            QString motivo;
            const std::optional<QVariantList> fila = valores(campos, &motivo);
            if (!fila) {
                falla = QStringLiteral("Línea %1: %2").arg(numero).arg(motivo);
                return false;
            }
            try {
                st->bindAll(*fila);
                st->execute();
                ++r.guardadas;
            } catch (const std::exception &e) {
                // Firebird undoes the refused statement alone: the transaction goes on.
                ++r.rechazadas;
                fdm->ENoManejada(e);
            }
            return true;
        },
        [barra](qsizetype pasos) {
            if (barra) {
                barra->setValue(int(pasos));
                barra->repaint();
            }
        },
        &falla);

    try {
        st.reset();
        tr->commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        // No row survives a failed commit, whatever the callback counted.
        r.guardadas = 0;
        r.resultado = ResultadoImportacion::Detenida;
        return r;
    }
    if (!completa) {
        // Either the callback's message or the reader's; the reader writes only its own errors, so
        // the callback's text is not overwritten.
        ui::dialogs().error(falla);
        r.resultado = ResultadoImportacion::Detenida;
        return r;
    }
    r.resultado = ResultadoImportacion::Terminada;
    return r;
}

}  // namespace libropuntos
