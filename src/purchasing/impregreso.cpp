#include "purchasing/impregreso.h"

#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "shell/dm.h"
#include "shell/impresorformato.h"

#include <QDate>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// Named apart: the area's sources are compiled together.
namespace impregreso_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;

const QString kCaja = QStringLiteral("CAJA");
const QString kEgresos = QStringLiteral("EGRESOS");
const QString kSi = QStringLiteral("SI");

// A setting of the disbursements (CAJA / EGRESOS).
QString ajuste(const char *propiedad)
{
    return fdm ? fdm->configuracion(kCaja, kEgresos, QString::fromUtf8(propiedad)).trimmed() : QString();
}

// The bank movement's columns that print as they come.
const struct {
    const char *clave;
    const char *columna;
} kBanco[] = {
    {"TIPO MOV. BANCO", "TIPOBCO"},
    {"PREFIJO MOV. BANCO", "PREFBCO"},
    {"NUMERO MOV. BANCO", "NUMBCO"},
    {"CODIGO CUENTA BANCO", "CTABCO"},
    {"NUMERO CUENTA BANCO", "CTANRO"},
    {"TITULAR CUENTA BANCO", "CTATIT"},
    {"SUCURSAL CUENTA BANCO", "CTASUC"},
    {"CONTABILIDAD CUENTA BANCO", "CTACONTA"},
    {"FECHA MOV. BANCO", "FECBCO"},
    {"BENEFICIARIO MOV. BANCO", "BENEFBCO"},
    {"CONCEPTO MOV. BANCO", "CONCBCO"},
};

db::Decimal suma(const QList<TImpresorFormato::Fila> &filas, const QString &columna, const QString &presente)
{
    db::Decimal total(0);
    for (const TImpresorFormato::Fila &f : filas)
        if (!f.value(presente).isNull())
            total = total + db::toDecimalOrZero(f.value(columna));
    return total;
}

}  // namespace impregreso_cpp

using namespace impregreso_cpp;

Tfimpregreso::Tfimpregreso(QWidget *parent) : TImpresionCaja(kDocumento, parent)
{
    setObjectName(QStringLiteral("Tfimpregreso"));
    // Row i of the paid documents, the payment lines, the posting lines and the crossings on the same
    // line, the first page one row short (the items' own line belongs to the header); the words of a
    // cheque's amount cut exactly where its layout says.
    impresor->fuentes_a_la_par = true;
    impresor->fila_inicial = 1;
    impresor->cortar_palabras = true;
    impresor->cortes_exactos = true;
    impresor->tipo_auditoria = 62;
    // The print options by the payables' setting under the payables module, else by the running module's.
    impresor->modulo_previsualizar =
        fdm && fdm->modulo_actual == QLatin1String("C. X PAGAR") ? QStringLiteral("CXPAGAR") : QString();
    prefijo_ultimo_ = texto_de(impresor->columna(QStringLiteral("PREF")));
    agregue_vocabulario_egreso();
    finishCreation();
}

QVariant Tfimpregreso::banco(const char *columna) const
{
    const QVariant v = movimiento_banco.value(QString::fromLatin1(columna));
    return v.isNull() ? QVariant() : v;
}

QString Tfimpregreso::letras_con_asteriscos(const QString &letras)
{
    return letras.size() >= 255 ? letras : letras + QString(255 - letras.size(), u'*');
}

void Tfimpregreso::agregue_vocabulario_egreso()
{
    for (const auto &b : kBanco)
        impresor->agregue(QString::fromLatin1(b.clave), Bloque::Pagina, Clase::Texto,
                          [this, c = b.columna] { return banco(c); });
    const auto parte_fecha = [this](int (QDate::*parte)() const) {
        return [this, parte]() -> QVariant {
            const QVariant v = banco("FECBCO");
            if (v.metaType().id() != QMetaType::QDate || !v.toDate().isValid())
                return {};
            return QString::number((v.toDate().*parte)());
        };
    };
    impresor->agregue(QStringLiteral("ANO MOV. BANCO"), Bloque::Pagina, Clase::Texto, parte_fecha(&QDate::year));
    impresor->agregue(QStringLiteral("MES MOV. BANCO"), Bloque::Pagina, Clase::Texto, parte_fecha(&QDate::month));
    impresor->agregue(QStringLiteral("DIA MOV. BANCO"), Bloque::Pagina, Clase::Texto, parte_fecha(&QDate::day));
    impresor->agregue(QStringLiteral("MONTO MOV. BANCO"), Bloque::Pagina, Clase::Numero, [this] { return banco("MONTOBCO"); });
    // The cheque's amount in words filling its line with asterisks, so that nothing can be added to it.
    impresor->agregue(QStringLiteral("MONTO BANCO LETRAS"), Bloque::Pagina, Clase::Texto, [this]() -> QVariant {
        const std::optional<db::Decimal> monto = db::toDecimal(banco("MONTOBCO"));
        if (!monto || !fdm)
            return {};
        return letras_con_asteriscos(fdm->numero_a_letras(*monto));
    });
    // The payment-form totals of the bank movement: in the totals pass one row offset lower than the
    // layout's other closing items (docs/impresion_egresos.md).
    for (int n = 1; n <= 4; ++n) {
        const QString clave = QStringLiteral("TOTAL FORMA %1").arg(n);
        impresor->agregue(clave, Bloque::Pagina, Clase::Numero,
                          [this, columna = QStringLiteral("TOTALFORMA%1").arg(n)] {
                              const QVariant v = movimiento_banco.value(columna);
                              return v.isNull() ? QVariant() : v;
                          });
        impresor->siga_filas(clave);
    }
    // Sums over the paid documents and the payment lines.
    const QVariant anterior = QVariant::fromValue(suma(impresor->filas(), QStringLiteral("ANTERDOC"), QStringLiteral("ITEMDOC")));
    const QVariant saldo = QVariant::fromValue(suma(impresor->filas(), QStringLiteral("SALDODOC"), QStringLiteral("ITEMDOC")));
    impresor->agregue(QStringLiteral("TOTAL SALDO ANTERIOR"), Bloque::Pagina, Clase::Moneda, [anterior] { return anterior; });
    impresor->agregue(QStringLiteral("TOTAL NUEVO SALDO"), Bloque::Pagina, Clase::Moneda, [saldo] { return saldo; });
    QVariant caja;
    if (const TImpresorFormato::BloqueFilas *pagos = impresor->bloque_filas(Bloque::Pago))
        caja = QVariant::fromValue(suma(pagos->filas, QStringLiteral("MONTOPAGO"), QStringLiteral("ITEMPAGO")));
    impresor->agregue(QStringLiteral("TOTAL MONTO CAJA"), Bloque::Pago, Clase::Numero, [caja] { return caja; });
}

Tfimpregreso::Eleccion Tfimpregreso::elija_formato() const
{
    const QString propio = texto_de(impresor->columna(QStringLiteral("PREF")));
    if (ajuste("IMPRIMIR CON FORMATO DEL CHEQUE SI EL PAGO ES DEL BANCO") != kSi)
        return {62, propio};
    // Paid through the bank: the form of the bank movement, of its prefix.
    const std::optional<db::Decimal> monto = db::toDecimal(banco("MONTOBCO"));
    if (!monto || *monto == db::Decimal(0))
        return {62, propio};
    const QString prefijo = texto_de(banco("PREFBCO"));
    if (texto_de(banco("TIPOBCO")) == QLatin1String("CHEQUES"))
        return {72, prefijo};
    return {ajuste("USAR FORMATO DEL RETIRO O DEL CHEQUE SEGUN TIPO EN EL EGRESO") == kSi ? 73 : 72, prefijo};
}

bool Tfimpregreso::corra(bool general)
{
    cheque_adicional_ = false;
    // F10: the general layout of the type last printed (the disbursement's own before any print).
    Eleccion e = general ? Eleccion{tipo_ultimo_, QStringLiteral("0000")} : elija_formato();
    impresor->tipo_documento = e.tipo;
    impresor->prefijo_formato = e.prefijo;
    bool impreso = impresor->imprima(general);
    tipo_ultimo_ = e.tipo;
    prefijo_ultimo_ = e.prefijo;

    // The extra cheque of the bank account the settings name, on the cheque's layout of the movement's
    // prefix when there is one. Not in an e-mail: its PDF is the disbursement's.
    const QString cuenta = ajuste("CODIGO DE LA CUENTA DEL BANCO PARA IMPRESION ADICIONAL DE CHEQUE");
    if (!en_correo() && !cuenta.isEmpty() && cuenta == texto_de(banco("CTABCO"))) {
        const QString prefijo = texto_de(banco("PREFBCO"));
        if (!consulta(QStringLiteral("select 1 from FORMATOS where TIDO_COD = 72 and PREF_PRE = ?"), {prefijo}).isNull()) {
            impresor->tipo_documento = 72;
            impresor->prefijo_formato = prefijo;
            cheque_adicional_ = impresor->imprima(false);
            impreso = impreso || cheque_adicional_;
        }
    }
    // The next print chooses its layout again.
    impresor->tipo_documento = 62;
    impresor->prefijo_formato.clear();
    return impreso;
}
