#include "receivables/impresioncaja.h"

#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "shell/dm.h"
#include "shell/enviocorreo.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <utility>

// Named apart: the area's sources are compiled together.
namespace impresioncaja_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;

// The kinds a keyword belongs to: the cash receipt (R), the provisional receipt (P), the disbursement (E).
constexpr unsigned R = 1;
constexpr unsigned P = 2;
constexpr unsigned E = 4;
constexpr unsigned RP = R | P;
constexpr unsigned RPE = R | P | E;
constexpr unsigned RE = R | E;

struct ColumnaCaja {
    const char *clave;
    Bloque bloque;
    Clase clase;
    const char *columna;
    unsigned clases;
};

// Amounts of the document in the currency format, a row's figures as plain numbers, dates and codes
// as text.
const ColumnaCaja kColumnasCaja[] = {
    // The document and its payer (the disbursement's beneficiary).
    {"FECHA APLICACION", Bloque::Pagina, Clase::Texto, "FECAPL", R},
    {"CAJA", Bloque::Pagina, Clase::Texto, "NOMCAJA", RP},
    {"COBRADOR CODIGO", Bloque::Pagina, Clase::Texto, "CODCOBR", RP},
    {"COBRADOR NOMBRE", Bloque::Pagina, Clase::Texto, "NOMCOBR", RP},
    {"NIT", Bloque::Pagina, Clase::Texto, "NIT", RPE},
    {"TERCERO NOMBRE", Bloque::Pagina, Clase::Texto, "NOMBRE", RPE},
    {"TERCERO DIRECCION", Bloque::Pagina, Clase::Texto, "DIR", RPE},
    {"TERCERO CIUDAD", Bloque::Pagina, Clase::Texto, "CIU", RPE},
    {"TERCERO TELEFONO", Bloque::Pagina, Clase::Texto, "TEL", RPE},
    {"OBSERVACIONES", Bloque::Pagina, Clase::Texto, "OBS", RPE},
    {"CONCEPTO", Bloque::Pagina, Clase::Texto, "CONCEPTO", RPE},
    {"TOTAL RECIBIDO", Bloque::Pagina, Clase::Moneda, "MONTO", RP},
    {"TOTAL EGRESO", Bloque::Pagina, Clase::Moneda, "MONTO", E},
    {"SALDO PROVEEDOR", Bloque::Pagina, Clase::Moneda, "SALDOPROV", E},
    {"TOTAL DESCUENTO", Bloque::Pagina, Clase::Moneda, "DSCTO", RPE},
    {"EXCEDENTE", Bloque::Pagina, Clase::Moneda, "EXCEDE", R},
    {"EXCEDENTE", Bloque::Pagina, Clase::Moneda, "EXCEDENTE", E},
    {"TOTAL RETEFUENTE", Bloque::Pagina, Clase::Moneda, "RTFTE", RPE},
    {"TOTAL RETENCION IVA", Bloque::Pagina, Clase::Moneda, "RTIVA", RPE},
    {"TOTAL RETENCION ICA", Bloque::Pagina, Clase::Moneda, "RTICA", RPE},
    {"TOTAL RETENCION CREE", Bloque::Pagina, Clase::Moneda, "RTCREE", RPE},
    {"TOTAL LETRAS", Bloque::Pagina, Clase::MontoLetras, "MONTO", RPE},
    // The documents it paid ("DOCUMENTO ITEM" names the type, as "DOCUMENTO TIPO").
    {"DOCUMENTO ITEM", Bloque::Fila, Clase::Texto, "TIPODOC", RPE},
    {"DOCUMENTO TIPO", Bloque::Fila, Clase::Texto, "TIPODOC", RPE},
    {"DOCUMENTO PREFIJO", Bloque::Fila, Clase::Texto, "PREFDOC", RPE},
    {"DOCUMENTO NUMERO", Bloque::Fila, Clase::Texto, "NUMDOC", RPE},
    {"DOCUMENTO FECHA", Bloque::Fila, Clase::Texto, "FECDOC", E},
    {"NUMERO PROVEEDOR", Bloque::Fila, Clase::Texto, "NUMPRV", E},
    {"DOCUMENTO SUCURSAL", Bloque::Fila, Clase::Texto, "SUCURSAL", RP},
    {"DOCUMENTO ABONO", Bloque::Fila, Clase::Numero, "ABONODOC", RPE},
    {"DOCUMENTO RETEFUENTE", Bloque::Fila, Clase::Numero, "RTFTEDOC", RPE},
    {"DOCUMENTO RETEIVA", Bloque::Fila, Clase::Numero, "RTIVADOC", RPE},
    {"DOCUMENTO RETEICA", Bloque::Fila, Clase::Numero, "RTICADOC", RPE},
    {"DOCUMENTO RETECREE", Bloque::Fila, Clase::Numero, "RTCREEDOC", RPE},
    {"DOCUMENTO DESCUENTO", Bloque::Fila, Clase::Numero, "DSCTODOC", RPE},
    {"DOCUMENTO SALDO", Bloque::Fila, Clase::Numero, "SALDODOC", RPE},
    {"DOCUMENTO ANTERIOR", Bloque::Fila, Clase::Numero, "ANTERDOC", RPE},
    {"DOCUMENTO TOTAL ABONO", Bloque::Fila, Clase::Numero, "TOTABONO", RE},
    // How it was paid.
    {"PAGO ITEM", Bloque::Pago, Clase::Texto, "ITEMPAGO", RPE},
    {"PAGO FORMA", Bloque::Pago, Clase::Texto, "FORPAGO", RPE},
    {"PAGO BANCO", Bloque::Pago, Clase::Texto, "BCOPAGO", RPE},
    {"PAGO CUENTA", Bloque::Pago, Clase::Texto, "CTAPAGO", RPE},
    {"PAGO NUMERO", Bloque::Pago, Clase::Texto, "NUMPAGO", RPE},
    {"PAGO FECHA", Bloque::Pago, Clase::Texto, "FECPAGO", RPE},
    {"PAGO MONTO", Bloque::Pago, Clase::Numero, "MONTOPAGO", RPE},
    {"PAGO CAJA", Bloque::Pago, Clase::Texto, "NOMCAJA", E},
    {"TOTAL FORMA PAGO 1", Bloque::Pago, Clase::Numero, "TOTALFORMA1", E},
    {"TOTAL FORMA PAGO 2", Bloque::Pago, Clase::Numero, "TOTALFORMA2", E},
    {"TOTAL FORMA PAGO 3", Bloque::Pago, Clase::Numero, "TOTALFORMA3", E},
    {"TOTAL FORMA PAGO 4", Bloque::Pago, Clase::Numero, "TOTALFORMA4", E},
    // The documents crossed against it: payables on a receipt, receivables on a disbursement.
    {"CRUCE ITEM", Bloque::Cruce, Clase::Texto, "ITEMDOC", RE},
    {"CRUCE TIPO", Bloque::Cruce, Clase::Texto, "TIPODOC", RE},
    {"CRUCE PREFIJO", Bloque::Cruce, Clase::Texto, "PREFDOC", RE},
    {"CRUCE NUMERO", Bloque::Cruce, Clase::Texto, "NUMDOC", RE},
    {"CRUCE REFERENCIA", Bloque::Cruce, Clase::Texto, "NUMPRV", RE},
    {"CRUCE ABONO", Bloque::Cruce, Clase::Numero, "ABONODOC", RE},
    {"CRUCE RETEFUENTE", Bloque::Cruce, Clase::Numero, "RTFTEDOC", RE},
    {"CRUCE RETEIVA", Bloque::Cruce, Clase::Numero, "RTIVADOC", RE},
    {"CRUCE RETEICA", Bloque::Cruce, Clase::Numero, "RTICADOC", RE},
    {"CRUCE DESCUENTO", Bloque::Cruce, Clase::Numero, "DSCTODOC", RE},
    {"CRUCE SALDO", Bloque::Cruce, Clase::Numero, "SALDODOC", RE},
    {"CRUCE ANTERIOR", Bloque::Cruce, Clase::Numero, "ANTERDOC", RE},
    {"CRUCE TOTAL ABONO", Bloque::Cruce, Clase::Numero, "TOTALABONO", RE},
    // The posting line's auxiliary centre (the engine offers the rest of the posting keywords).
    {"AUXILIAR CENTRO CONTABLE", Bloque::Contable, Clase::Texto, "SUBC", RE},
};

// What a row pays on a document: the amount, the withholdings at source, of VAT and of industry and
// commerce and the discount; the CREE withholding is no part of it.
QVariant total_abono(const TImpresorFormato::Fila &f)
{
    db::Decimal total(0);
    for (const char *c : {"ABONODOC", "RTFTEDOC", "RTIVADOC", "RTICADOC", "DSCTODOC"})
        total = total + db::toDecimalOrZero(f.value(QString::fromLatin1(c)));
    return QVariant::fromValue(total);
}

QVariant nulo_si_vacio(const QString &t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}

const QString kCaja = QStringLiteral("CAJA");

}  // namespace impresioncaja_cpp

using namespace impresioncaja_cpp;

TImpresionCaja::TImpresionCaja(const DocumentoCaja &d, QWidget *parent)
    : TImpresionDocumento(d.tipo, QString::fromUtf8(d.caption), parent), documento_(d), completo_(d.completo)
{
    ofrece_general = d.completo;
    QList<QPushButton *> otros;
    if (d.completo) {
        BtEmail = new QPushButton(QStringLiteral("F12:Email"), this);
        BtEmail->setObjectName(QStringLiteral("BtEmail"));
        connect(BtEmail, &QPushButton::clicked, this, [this] { envie_correo(); });
        otros << BtEmail;
    }
    LbTexto = ponga_ventana(QStringLiteral("Prepare la impresora y presione Imprimir para generar ") + QString::fromUtf8(d.palabra),
                            QSize(324, 140), otros);
    BtImprimir = findChild<QPushButton *>(QStringLiteral("BtImprimir"));
    BtSalir = findChild<QPushButton *>(QStringLiteral("BtSalir"));

    // How the cash documents draw (docs/impresion_caja.md): the detail and payment rows and the posting
    // lines take the repeating items not marked for the totals; the options by the cash module's setting.
    impresor->filas_sin_totales = true;
    impresor->contables_sin_totales = true;
    impresor->fila_contable_tras_salto = 1;
    impresor->modulo_previsualizar = kCaja;
    impresor->titulo_archivo = QString::fromUtf8(d.archivo);
    lea_documento(d);
    agregue_vocabulario(d.egreso ? E : d.completo ? R : P);
}

QString TImpresionCaja::texto_de(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString().trimmed();
}

QList<TImpresorFormato::Fila> TImpresionCaja::lea_filas(const QString &sql, const QVariantList &valores)
{
    QList<TImpresorFormato::Fila> filas;
    try {
        for (const db::Row &r : fdm->Velquor.select(sql, valores))
            filas << TImpresorFormato::fila_de(r);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return filas;
}

void TImpresionCaja::lea_documento(const DocumentoCaja &d)
{
    // The id is taken and its slot cleared: a stale id would print the wrong document later.
    QString ninguno;
    QString &ranura = fdmcja ? fdmcja->*d.ranura : ninguno;
    id_documento = ranura;
    ranura.clear();
    bool ok = false;
    const int id = id_documento.trimmed().toInt(&ok);
    // An id that is no whole number reads nothing: no row, no prefix, so F2 finds no layout.
    if (!ok || !fdm)
        return;
    impresor->id_documento = id;
    // The procedure, table and columns are the kind's own names, fixed in the code; the id is bound.
    impresor->cargue_documento(QStringLiteral("select * from %1(?)").arg(QString::fromLatin1(d.procedimiento)), {id});
    impresor->anulado = texto_de(consulta(QStringLiteral("select %1 from %2 where %3 = ?")
                                              .arg(QString::fromLatin1(d.columna_anulado), QString::fromLatin1(d.tabla),
                                                   QString::fromLatin1(d.clave)),
                                          {id})) == QLatin1String("S");
    QList<TImpresorFormato::Fila> filas = impresor->filas();
    for (TImpresorFormato::Fila &f : filas) {
        // The procedures name the prefix PREFIJO: the engine looks the layout up and names the report by PREF.
        f.insert(QStringLiteral("PREF"), f.value(QStringLiteral("PREFIJO")));
        if (d.completo)
            f.insert(QStringLiteral("TOTABONO"), total_abono(f));
    }
    // A document that paid nothing answers one row for its header alone: no detail row to draw (the
    // totals stay where the layout puts them).
    impresor->imprime_filas = std::any_of(filas.cbegin(), filas.cend(), [](const TImpresorFormato::Fila &f) {
        return !f.value(QStringLiteral("ITEMDOC")).isNull();
    });
    impresor->ponga_filas(std::move(filas));
    impresor->titulo = QString::fromUtf8(d.titulo) + texto_de(impresor->columna(QStringLiteral("PREF"))) +
                       texto_de(impresor->columna(QStringLiteral("NUMERO")));

    // The payment lines: counted apart on the receipt; on the provisional receipt they go on the detail
    // rows' counter, so its totals follow the payment lines of the last page.
    TImpresorFormato::BloqueFilas pagos;
    pagos.bloque = Bloque::Pago;
    pagos.filas = lea_filas(QStringLiteral("select * from IMPR_FORMAPAGO(?, ?)"), {d.tipo, id});
    if (!pagos.filas.isEmpty())
        movimiento_banco = pagos.filas.constFirst();
    pagos.filas.removeIf([](const TImpresorFormato::Fila &f) { return f.value(QStringLiteral("ITEMPAGO")).isNull(); });
    pagos.contador_detalle = !d.completo;
    impresor->ponga_bloque(std::move(pagos));
    if (!d.completo)
        return;
    // The payables crossed against it: laid out as page items (not repeating) and started one spacing
    // below them, so a page holds FORM_NROITEMS - 1.
    TImpresorFormato::BloqueFilas cruces;
    cruces.bloque = Bloque::Cruce;
    cruces.filas = lea_filas(QStringLiteral("select * from IMPR_CRUCES(?, ?)"), {d.tipo, id});
    for (TImpresorFormato::Fila &f : cruces.filas)
        f.insert(QStringLiteral("TOTALABONO"), total_abono(f));
    cruces.primera = 1;
    cruces.repetidos = false;
    impresor->ponga_bloque(std::move(cruces));
    impresor->imprime_postings = true;
    impresor->cargue_contabilizacion();
}

void TImpresionCaja::agregue_vocabulario(unsigned clase)
{
    for (const ColumnaCaja &c : kColumnasCaja)
        if (c.clases & clase)
            impresor->agregue_columna(QString::fromLatin1(c.clave), c.bloque, c.clase, QString::fromLatin1(c.columna));
    if (clase != R)
        return;
    // The customer's balance the day after the receipt, every value bound (the date as a date).
    impresor->agregue(QStringLiteral("TOTAL CARTERA"), Bloque::Pagina, Clase::Moneda, [this]() -> QVariant {
        const QString nit = texto_de(impresor->columna(QStringLiteral("NIT")));
        const QVariant fecha = impresor->columna(QStringLiteral("FECHA"));
        if (nit.isEmpty() || fecha.metaType().id() != QMetaType::QDate)
            return {};
        return consulta(QStringLiteral("select SALDO from SALDO_CLIENTE(?, ?, 0)"), {nit, fecha.toDate().addDays(1)});
    });
    // The change handed back, as the cash data module holds it.
    impresor->agregue(QStringLiteral("CAMBIO"), Bloque::Pagina, Clase::Moneda, []() -> QVariant {
        return fdmcja ? QVariant::fromValue(fdmcja->cambio_recibo) : QVariant();
    });
}

QVariant TImpresionCaja::consulta(const QString &sql, const QVariantList &valores)
{
    if (!fdm)
        return {};
    try {
        std::unique_ptr<db::CachedQuery> &sentencia = sentencias_[sql];
        if (!sentencia)
            sentencia = std::make_unique<db::CachedQuery>(fdm->Velquor, sql);
        const db::Row fila = sentencia->first(valores);
        if (fila.isEmpty())
            return {};
        const QVariant v = fila.value(0);
        if (v.userType() == QMetaType::QString)
            return nulo_si_vacio(texto_de(v));
        return v.isNull() ? QVariant() : v;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}

bool TImpresionCaja::functionKey(int key)
{
    if (key == Qt::Key_F12 && BtEmail) {
        envie_correo();
        return true;
    }
    return TImpresionDocumento::functionKey(key);
}

void TImpresionCaja::imprima(bool general)
{
    // F10 chooses the general layout for every later print of the screen.
    if (general && ofrece_general)
        general_ = true;
    ponga_impreso(corra(general_));
    const bool esperar = fdm && fdm->configuracion(kCaja, QStringLiteral("DOCUMENTOS"),
                                                   QStringLiteral("ESPERAR PARA IMPRIMIR VARIAS COPIAS DEL DOCUMENTO")) ==
                                    QLatin1String("SI");
    if (!esperar)
        cierre();
}

bool TImpresionCaja::corra(bool general)
{
    return impresor->imprima(general);
}

void TImpresionCaja::cierre()
{
    if (en_correo_)
        cierre_pendiente_ = true;
    else
        accept();
}

bool TImpresionCaja::envie_correo()
{
    if (!BtEmail || en_correo_)
        return false;
    Tfenviocorreo::CorreoDocumento correo;
    correo.nit = texto_de(impresor->columna(QStringLiteral("NIT")));
    // The subject carries no number: the company's name and the document's kind.
    correo.asunto = QString::fromUtf8(documento_.asunto);
    correo.cuerpo = QString::fromUtf8(documento_.cuerpo);
    const bool pdf_antes = impresor->salida_pdf;
    correo.genere = [this]() {
        // The print command in e-mail mode: the document's PDF in the installation folder.
        en_correo_ = true;
        cierre_pendiente_ = false;
        impresor->salida_pdf = true;
        imprima(false);
        QStringList archivos;
        if (impresor->archivo_salida().isEmpty())
            return archivos;
        archivos << impresor->archivo_salida();
        return archivos;
    };
    const bool enviado = Tfenviocorreo::envie_documento_correo(correo);
    // The e-mail mode ends on every path; a later F2 prints as it did before.
    en_correo_ = false;
    impresor->salida_pdf = pdf_antes;
    if (cierre_pendiente_) {
        cierre_pendiente_ = false;
        accept();
    }
    return enviado;
}
