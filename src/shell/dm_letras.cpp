// Amounts in words for printed documents, the printer of a logical printer name and the short name
// of a document type.

#include "shell/dm.h"

#include "platform/ui/dialogs.h"
#include "shell/instalacion.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

const char *const kCentenas[] = {"", "", "DOSCIENTOS ", "TRESCIENTOS ", "CUATROCIENTOS ", "QUINIENTOS ",
                                 "SEISCIENTOS ", "SETECIENTOS ", "OCHOCIENTOS ", "NOVECIENTOS "};
const char *const kDiez[] = {"DIEZ ", "ONCE ", "DOCE ", "TRECE ", "CATORCE ", "QUINCE "};
const char *const kDecenas[] = {"", "", "", "TREINTA ", "CUARENTA ", "CINCUENTA ", "SESENTA ", "SETENTA ",
                                "OCHENTA ", "NOVENTA "};
const char *const kUnidades[] = {"", "UN ", "DOS ", "TRES ", "CUATRO ", "CINCO ", "SEIS ", "SIETE ", "OCHO ",
                                 "NUEVE "};

// The words of one group of three digits (hundreds, tens, units), without its scale word.
QString palabras_grupo(int h, int t, int u)
{
    QString s;
    if (h == 1)
        s += (t != 0 || u != 0) ? QStringLiteral("CIENTO ") : QStringLiteral("CIEN ");
    else if (h >= 2)
        s += QLatin1String(kCentenas[h]);

    if (t == 1 && u <= 5)
        s += QLatin1String(kDiez[u]);
    else if (t == 1)
        s += QStringLiteral("DIECI");
    else if (t == 2)
        s += u != 0 ? QStringLiteral("VEINTI") : QStringLiteral("VEINTE ");
    else if (t >= 3)
        s += QLatin1String(kDecenas[t]);

    if (t >= 3 && u != 0)
        s += QStringLiteral("Y ");

    if (u >= 6 || (u >= 1 && t != 1))
        s += QLatin1String(kUnidades[u]);
    return s;
}

// A text file of the installation folder: UTF-8 when it is valid UTF-8, else the Windows code page
// the files were written with on the other machines.
QString texto_archivo(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    if (!utf8.hasError())
        return texto;
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi(bytes)) : QString::fromLatin1(bytes);
}

}  // namespace

QString Tfdm::numero_a_letras(const db::Decimal &monto)
{
    if (monto <= db::Decimal(0))
        return {};
    const QString moneda = configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                         QStringLiteral("NOMBRE DE LA MONEDA A USAR EN LOS MONTOS EN LETRAS"));
    const QString fraccion = configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                           QStringLiteral("FRACCION DE MONEDA EN MONTOS EN LETRAS"));
    const QString final_ = configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                         QStringLiteral("FINAL DE LA CADENA DE MONTOS EN LETRAS"));

    // Rounded to cents first, so that a fraction of 99.5 cents or more carries into the units
    // instead of reading "100" cents.
    const int64_t centesimos = monto.roundTo(2).toScaled(2);
    const int64_t entero = centesimos / 100;
    const int centavos = int(centesimos % 100);

    // Groups of three digits from the highest: billions (10^12), thousands of millions, millions,
    // thousands and units. Four decimals over 64 bits stay below a thousand billions.
    int grupos[5];
    int64_t resto = entero;
    for (int g = 0; g < 5; ++g) {
        grupos[g] = int(resto % 1000);
        resto /= 1000;
    }

    QString palabras;
    for (int g = 4; g >= 0; --g) {
        const int n = grupos[g];
        const int h = n / 100, t = (n / 10) % 10, u = n % 10;
        if (n != 0)
            palabras += palabras_grupo(h, t, u);
        switch (g) {
        case 4:
            if (n != 0)
                palabras += n == 1 ? QStringLiteral("BILLON ") : QStringLiteral("BILLONES ");
            break;
        case 3:
        case 1:
            if (n != 0)
                palabras += QStringLiteral("MIL ");
            break;
        case 2:
            // The thousands of millions are read with the millions: 2.000.000.000 is "DOS MIL
            // MILLONES" and 1.001.000.000 "UN MIL UN MILLONES".
            if (grupos[3] != 0)
                palabras += QStringLiteral("MILLONES ");
            else if (n != 0)
                palabras += n == 1 ? QStringLiteral("MILLON ") : QStringLiteral("MILLONES ");
            break;
        default:
            break;
        }
    }

    QString texto = palabras + moneda + u' ';
    if (centavos > 0)
        texto += QString::number(centavos) + u' ' + fraccion;
    texto += u' ' + final_;
    return texto;
}

void Tfdm::nombre_impresora(const QString &nombre_logico, QString &impresora)
{
    const QString archivo = QDir(Diraplicacion()).filePath(QStringLiteral("impresoras.cfg"));
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ui::dialogs().error(QStringLiteral("Error abriendo el archivo") + archivo);
        return;
    }
    const QString texto = texto_archivo(f.readAll());
    f.close();
    impresora.clear();
    // Each line is "logical name,printer name". The name before the first comma must be the one
    // asked for: "CAJA" is not the printer of "MINICAJA".
    for (QString linea : texto.split(u'\n')) {
        if (linea.endsWith(u'\r'))
            linea.chop(1);
        const int coma = linea.indexOf(u',');
        if (coma < 0)
            continue;
        if (linea.left(coma).trimmed() == nombre_logico) {
            impresora = linea.mid(coma + 1);
            return;
        }
    }
}

QString Tfdm::nombre_tipo(int tipo)
{
    try {
        return Velquor.selectValue(QStringLiteral("select tido_nomcorto from tipo_documento where tido_cod = ?"), {tipo})
            .toString();
    } catch (const std::exception &e) {
        ENoManejada(e);
        return {};
    }
}
