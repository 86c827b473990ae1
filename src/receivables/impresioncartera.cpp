#include "receivables/impresioncartera.h"

#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "shell/dm.h"
#include "shell/enviocorreo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

// Named apart: the area's sources are compiled together.
namespace impresioncartera_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;

// The kinds a keyword belongs to: debit note, credit note, application, advance.
constexpr unsigned ND = TImpresionCartera::NotaDebito;
constexpr unsigned NC = TImpresionCartera::NotaCredito;
constexpr unsigned AP = TImpresionCartera::Aplicacion;
constexpr unsigned AN = TImpresionCartera::Anticipo;
constexpr unsigned kNotas = ND | NC;
constexpr unsigned kTodas = ND | NC | AP | AN;

struct ColumnaCartera {
    const char *clave;
    Bloque bloque;
    Clase clase;
    const char *columna;
    unsigned clases;
};

// The customer account's vocabulary (the engine adds the prefix, number, date, company, user,
// registration, page and posting keywords). Amounts in the currency format, rates as plain numbers,
// dates and codes as text.
const ColumnaCartera kColumnasCartera[] = {
    {"NUMERO BARRAS", Bloque::Pagina, Clase::CodigoBarras, "NUMERO", kNotas},
    {"CONCEPTO", Bloque::Pagina, Clase::Texto, "CONCEPTO", kTodas},
    {"TERC NIT", Bloque::Pagina, Clase::Texto, "NIT", kNotas},
    {"NIT", Bloque::Pagina, Clase::Texto, "NIT", AP | AN},
    {"SUCURSAL", Bloque::Pagina, Clase::Texto, "SUCURSAL", NC},
    {"TERC NOMBRE", Bloque::Pagina, Clase::Texto, "NOMBRE", kTodas},
    {"TERC DIRECCION", Bloque::Pagina, Clase::Texto, "DIR", kTodas},
    {"TERC CIUDAD", Bloque::Pagina, Clase::Texto, "CIU", kTodas},
    {"TERC TELEFONO", Bloque::Pagina, Clase::Texto, "TEL", kTodas},
    {"TERC CONTACTO", Bloque::Pagina, Clase::Texto, "CONTACTO", kTodas},
    {"TERC FAX", Bloque::Pagina, Clase::Texto, "FAX", kTodas},
    {"TERC CELULAR", Bloque::Pagina, Clase::Texto, "CEL", kNotas},
    {"TERC EMAIL", Bloque::Pagina, Clase::Texto, "EMAIL", kNotas},
    {"CELULAR", Bloque::Pagina, Clase::Texto, "CEL", AN},
    {"EMAIL", Bloque::Pagina, Clase::Texto, "EMAIL", AN},
    // The due date itself, not a number of days.
    {"DIAS VENCE", Bloque::Pagina, Clase::Texto, "VENCE", ND},
    {"MONTO", Bloque::Pagina, Clase::Moneda, "MONTO", ND | NC | AN},
    {"IVA PORC", Bloque::Pagina, Clase::Numero, "IVAPORC", ND | NC | AN},
    {"IVA MONTO", Bloque::Pagina, Clase::Moneda, "IVAMONTO", ND | NC | AN},
    {"RETEFUENTE PORC", Bloque::Pagina, Clase::Numero, "RTFTEPORC", ND | NC | AN},
    {"RETEFUENTE MONTO", Bloque::Pagina, Clase::Moneda, "RTFTEMONTO", ND | NC | AN},
    {"RETEIVA PORC", Bloque::Pagina, Clase::Numero, "RTIVAPORC", ND | NC | AN},
    {"RETEIVA MONTO", Bloque::Pagina, Clase::Moneda, "RTIVAMONTO", ND | NC | AN},
    {"RETEICA PORC", Bloque::Pagina, Clase::Numero, "RTICAPORC", ND | NC | AN},
    {"RETEICA MONTO", Bloque::Pagina, Clase::Moneda, "RTICAMONTO", ND | NC | AN},
    {"DTO FECHA", Bloque::Pagina, Clase::Texto, "DTOFECHA", ND},
    {"DTO PORC", Bloque::Pagina, Clase::Numero, "DTOPORC", ND},
    {"DTO MONTO", Bloque::Pagina, Clase::Moneda, "DTOMONTO", ND},
    {"OBSERVACION", Bloque::Pagina, Clase::Texto, "OBS", ND | NC | AP},
    {"COD CLIENTE", Bloque::Pagina, Clase::Texto, "CLIE_COD", kTodas},
    {"ZONA", Bloque::Pagina, Clase::Texto, "ZONA", kNotas},
    {"SUBZONA", Bloque::Pagina, Clase::Texto, "SUBZONA", kNotas},
    {"CANAL", Bloque::Pagina, Clase::Texto, "CANAL", kNotas},
    {"SUBCANAL", Bloque::Pagina, Clase::Texto, "SUBCANAL", kNotas},
    {"COD ZONA", Bloque::Pagina, Clase::Texto, "ZONA_ID", AN},
    {"COD COBRADOR", Bloque::Pagina, Clase::Texto, "COBR_COD", kTodas},
    {"NOM COBRADOR", Bloque::Pagina, Clase::Texto, "COBR_NOM", kTodas},
    {"APLICADO A", Bloque::Pagina, Clase::Texto, "DOCAPLICADO", NC},
    {"TRM", Bloque::Pagina, Clase::Moneda, "TRM", kNotas},
    {"TOTAL", Bloque::Pagina, Clase::Moneda, "TOTAL", kNotas},
    {"TOTAL LETRAS", Bloque::Pagina, Clase::MontoLetras, "TOTAL", kNotas},
    {"NETO", Bloque::Pagina, Clase::Moneda, "TOTALPAGAR", kNotas},
    {"NETO LETRAS", Bloque::Pagina, Clase::MontoLetras, "TOTALPAGAR", kNotas},
    // The application's lines: the documents it touched.
    {"ITEM", Bloque::Fila, Clase::Numero, "ITEM", AP},
    {"TIPODOC", Bloque::Fila, Clase::Texto, "TIPODOC", AP},
    {"PREFDOC", Bloque::Fila, Clase::Texto, "PREFDOC", AP},
    {"NUMDOC", Bloque::Fila, Clase::Texto, "NUMDOC", AP},
    {"ABONO", Bloque::Fila, Clase::Moneda, "ABONO", AP},
    {"RETEFUENTE", Bloque::Fila, Clase::Moneda, "RTFTEMONTO", AP},
    {"RETEIVA", Bloque::Fila, Clase::Moneda, "RTIVAMONTO", AP},
    {"RETEICA", Bloque::Fila, Clase::Moneda, "RTICAMONTO", AP},
};

QVariant texto_o_nulo(const QString &t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace impresioncartera_cpp

using namespace impresioncartera_cpp;

TImpresionCartera::TImpresionCartera(const DocumentoCartera &d, QWidget *parent)
    : TImpresionDocumento(d.tipo, QString::fromUtf8(d.caption), parent), doc_(d)
{
    // The general layout is the notes' (F10) alone.
    ofrece_general = d.clase & kNotas;
    QList<QPushButton *> otros;
    if (d.archivo) {
        BtEmail = new QPushButton(QStringLiteral("F12:Email"), this);
        BtEmail->setObjectName(QStringLiteral("BtEmail"));
        connect(BtEmail, &QPushButton::clicked, this, [this] { envie_correo(); });
        otros << BtEmail;
    }
    LbTexto = ponga_ventana(QStringLiteral("Prepare la impresora y presione Imprimir para generar ") + QString::fromUtf8(d.documento),
                            d.tamano, otros);
    BtImprimir = findChild<QPushButton *>(QStringLiteral("BtImprimir"));
    BtSalir = findChild<QPushButton *>(QStringLiteral("BtSalir"));
    BtImprimir->setText(QStringLiteral("F2:Imprimir"));
    BtSalir->setText(QStringLiteral("Esc:Salir"));
    if (d.columna_trm) {
        CbMonedaExtranjera = new QCheckBox(QStringLiteral("Imprimir factura en moneda extranjera"), this);
        CbMonedaExtranjera->setObjectName(QStringLiteral("CbMonedaExtranjera"));
        // Enter keeps printing: the box is ticked with the mouse or the space bar.
        CbMonedaExtranjera->setFocusPolicy(Qt::ClickFocus);
        if (auto *capa = qobject_cast<QVBoxLayout *>(layout()))
            capa->insertWidget(1, CbMonedaExtranjera);
    }

    switch (d.clase) {
    case NotaDebito:
    case NotaCredito:
        // A note is its header and its voucher's lines: one pass draws every item of the page, the
        // voucher's lines one spacing below their items (FORM_NROITEMS - 1 a page, on every page).
        impresor->imprime_filas = false;
        impresor->encabezado_unico = true;
        impresor->contables_sin_totales = true;
        impresor->fila_contable_tras_salto = 1;
        impresor->imprime_postings = true;
        break;
    case Aplicacion:
        // Header, the documents it touched (FORM_NROITEMS a page from their items' own line), the
        // totals moved down by the rows of the last page.
        break;
    case Anticipo:
        // One pass on one page, every item whatever its totals mark, on the current printer and paper.
        impresor->encabezado_unico = true;
        impresor->solo_encabezado = true;
        impresor->aplica_impresora_papel = false;
        break;
    }
    if (d.archivo)
        impresor->titulo_archivo = QString::fromUtf8(d.archivo);
    lea_documento(d);
    agregue_vocabulario();
}

QString TImpresionCartera::texto_de(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString().trimmed();
}

bool TImpresionCartera::ofrece_moneda() const
{
    return moneda_ofrecida_;
}

bool TImpresionCartera::moneda_extranjera() const
{
    return CbMonedaExtranjera && moneda_ofrecida_ && CbMonedaExtranjera->isChecked();
}

void TImpresionCartera::lea_documento(const DocumentoCartera &d)
{
    // The id is taken and its slot cleared: a stale id would print the wrong document later.
    QString ninguno;
    QString &ranura = fdmcar ? fdmcar->*d.ranura : ninguno;
    id_documento = ranura;
    ranura.clear();
    bool ok = false;
    const int id = id_documento.trimmed().toInt(&ok);
    // An id that is no whole number reads nothing: no row, no prefix, so F2 finds no layout.
    if (!ok || !fdm) {
        if (CbMonedaExtranjera)
            CbMonedaExtranjera->hide();
        return;
    }
    impresor->id_documento = id;
    id_valido_ = true;
    // The table and columns are the kind's own names, fixed in the code; the id is bound.
    if (d.columna_trm) {
        try {
            const db::Row r = fdm->Velquor.selectOne(QStringLiteral("select %1, %2 from %3 where %4 = ?")
                                                         .arg(QString::fromLatin1(d.columna_anulado), QString::fromLatin1(d.columna_trm),
                                                              QString::fromLatin1(d.tabla), QString::fromLatin1(d.clave)),
                                                     {id});
            if (!r.isEmpty()) {
                impresor->anulado = texto_de(r.value(0)) == QLatin1String("S");
                // Any rate but exactly 1 offers the note in its currency: 0 and an empty rate too.
                const auto trm = db::toDecimal(r.value(1));
                moneda_ofrecida_ = !(trm && *trm == db::Decimal(1));
            }
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        CbMonedaExtranjera->setVisible(moneda_ofrecida_);
        // A note's row is read when it prints, in the currency the box then says.
        return;
    }
    impresor->anulado = texto_de(consulta(QStringLiteral("select %1 from %2 where %3 = ?")
                                              .arg(QString::fromLatin1(d.columna_anulado), QString::fromLatin1(d.tabla),
                                                   QString::fromLatin1(d.clave)),
                                          {id})) == QLatin1String("S");
    cargue_filas();
}

void TImpresionCartera::cargue_filas()
{
    if (!id_valido_)
        return;
    const int id = impresor->id_documento;
    // The procedure is the kind's own name, fixed in the code; the id and the currency flag are bound.
    if (doc_.columna_trm)
        impresor->cargue_documento(QStringLiteral("select * from %1(?, ?)").arg(QString::fromLatin1(doc_.procedimiento)),
                                   {id, moneda_extranjera() ? QStringLiteral("S") : QStringLiteral("N")});
    else
        impresor->cargue_documento(QStringLiteral("select * from %1(?)").arg(QString::fromLatin1(doc_.procedimiento)), {id});
    QList<TImpresorFormato::Fila> filas = impresor->filas();
    // The procedures name the prefix PREFIJO: the engine looks the layout up and names the report by PREF.
    for (TImpresorFormato::Fila &f : filas)
        f.insert(QStringLiteral("PREF"), f.value(QStringLiteral("PREFIJO")));
    // An application without live lines answers its header alone: no row to draw.
    impresor->imprime_filas = doc_.clase == Aplicacion && std::any_of(filas.cbegin(), filas.cend(), [](const TImpresorFormato::Fila &f) {
                                  return !f.value(QStringLiteral("ITEM")).isNull();
                              });
    impresor->ponga_filas(std::move(filas));
    const QString documento = texto_de(impresor->columna(QStringLiteral("PREF"))) + texto_de(impresor->columna(QStringLiteral("NUMERO")));
    impresor->titulo = QString::fromUtf8(doc_.titulo) + documento;
    impresor->titulo_dibujo = QString::fromUtf8(doc_.titulo_dibujo) + documento;
    if (doc_.clase & kNotas)
        impresor->cargue_contabilizacion();
}

void TImpresionCartera::agregue_vocabulario()
{
    for (const ColumnaCartera &c : kColumnasCartera)
        if (c.clases & doc_.clase)
            impresor->agregue_columna(QString::fromLatin1(c.clave), c.bloque, c.clase, QString::fromLatin1(c.columna));
}

QVariant TImpresionCartera::consulta(const QString &sql, const QVariantList &valores)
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
            return texto_o_nulo(texto_de(v));
        return v.isNull() ? QVariant() : v;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}

bool TImpresionCartera::functionKey(int key)
{
    if (key == Qt::Key_F4) {
        leave();
        return true;
    }
    if (key == Qt::Key_F12 && BtEmail) {
        envie_correo();
        return true;
    }
    return TImpresionDocumento::functionKey(key);
}

void TImpresionCartera::imprima(bool general)
{
    if (general && !ofrece_general)
        return;
    if (doc_.clase & kNotas) {
        // The row in the currency the box says, on the general layout (F10), the foreign-currency one
        // (the box ticked) or the note's own.
        cargue_filas();
        impresor->prefijo_formato = moneda_extranjera() ? QStringLiteral("EXTR") : QString();
        // The stamp of an annulled note reaches the lowest printed item of its own prefix's layout,
        // whichever layout prints.
        impresor->alto_anulado.reset();
        if (impresor->anulado) {
            const QVariant alto = consulta(QStringLiteral("select max(DAFO_POSY) from FORMATO_DATOS where TIDO_COD = ? and "
                                                          "DAFO_IMPRIME = 'S' and PREF_PRE = ?"),
                                           {doc_.tipo, texto_de(impresor->columna(QStringLiteral("PREF")))});
            impresor->alto_anulado = alto.isNull() ? 0 : alto.toInt();
        }
    }
    ponga_impreso(impresor->imprima(general));
    if (en_correo_)
        cierre_pendiente_ = true;
    else
        accept();
}

bool TImpresionCartera::envie_correo()
{
    if (!BtEmail || en_correo_)
        return false;
    // The recipient is the customer of the row the print reads.
    if (doc_.clase & kNotas)
        cargue_filas();
    Tfenviocorreo::CorreoDocumento correo;
    correo.nit = texto_de(impresor->columna(QStringLiteral("NIT")));
    // The subject carries no number: the company's name and the document's kind.
    correo.asunto = QString::fromUtf8(doc_.asunto);
    correo.cuerpo = QString::fromUtf8(doc_.cuerpo);
    const bool pdf_antes = impresor->salida_pdf;
    correo.genere = [this]() {
        // The print command in e-mail mode: the document's PDF in the installation folder.
        en_correo_ = true;
        cierre_pendiente_ = false;
        impresor->salida_pdf = true;
        imprima(false);
        QStringList archivos;
        if (!impresor->archivo_salida().isEmpty())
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
