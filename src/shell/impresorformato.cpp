/*
 * Prints a document by filling a stored layout with its rows. The host registers keywords and
 * loads the rows; imprima then reads the layout, picks the destination, draws everything on a
 * recording canvas and hands that recording to the printer, the preview or a file. Keywords hold
 * functions, not values: they read the row under a cursor (actual_, actual_contable_ or a block's
 * own) when an item is drawn, so the drawing loops steer what they return. The counter fila places
 * the rows and, after them, the totals. The boxes that keep neighbours apart are worked out before
 * the first item of a document is drawn. A small dialog at the end wraps one printing run.
 */
#include "shell/impresorformato.h"

#include "platform/db/numberformat.h"
#include "platform/print/barcode.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/placement.h"
#include "shell/dm.h"
#include "shell/instalacion.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"
#include "shell/principal.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;

const QString kSi = QStringLiteral("S");

// The pen widths of the layouts are dots of a 300-dot printer; the canvas takes points.
constexpr double kPuntosPorPunto = 72.0 / 300.0;
// Where a note that continues on a new page starts.
constexpr double kMargenSuperior = 0.5;

// floor(a / b) for b > 0.
int piso(int a, int b)
{
    // C++ division drops the fraction towards zero, which is wrong for a negative a: piso(-3, 5)
    // must be -1, and -((3 + 4) / 5) gives that where -3 / 5 would give 0. Starts close to the
    // beginning of a text make such negatives in corte_texto.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Null, invalid and unreadable values all end as siVacio, so a caller can't tell them apart. Text
// must be a whole number once trimmed: " 12 " gives 12, "12.5" gives siVacio. The layout loader
// passes 1 as siVacio where 0 would be no usable value, as for the first character and the page.
int entero(const QVariant &v, int siVacio = 0)
{
    if (!v.isValid() || v.isNull())
        return siVacio;
    // Tested before the text path, because QVariant::toString on a custom type gives an empty
    // string unless a converter is registered, and the figure would then fall to siVacio.
    if (v.userType() == qMetaTypeId<db::Decimal>())
        return int(v.value<db::Decimal>().toScaled(0));
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : siVacio;
}

// Dates and times get a fixed pattern whatever the locale of the workstation. Items cut their text
// by character position, so the month of a date has to stand at characters 6 and 7 on every
// machine. Null gives an empty string, which the text items then don't draw.
QString texto(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.userType() == qMetaTypeId<db::Decimal>())
        return v.value<db::Decimal>().toPlainString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    if (v.metaType().id() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    return v.toString();
}

// Callers must test the result before using it: without a value a figure isn't drawn, an amount
// isn't put into words and a paper size counts as not given.
std::optional<db::Decimal> decimal(const QVariant &v)
{
    return db::toDecimal(v);
}

// Takes a real date, the date part of a timestamp, or text in one of three patterns, tried in
// order. "2024/3/5" fails the first two, which want two digits for month and day, and is read by
// the last. Anything else gives an invalid QDate, which dibuje_dato tests before drawing.
QDate fecha(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    for (const char *formato : {"yyyy/MM/dd", "yyyy-MM-dd", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

// Bytes from a database column are decoded by QImage::fromData, which recognises the picture
// format from the data itself. Null values, other types and bytes it can't decode give a null
// image.
QImage imagen(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QImage:
        return v.value<QImage>();
    case QMetaType::QPixmap:
        return v.value<QPixmap>().toImage();
    case QMetaType::QByteArray:
        return QImage::fromData(v.toByteArray());
    default:
        return {};
    }
}

// An exact comparison: null, "N", a lower-case "s" or an "S" followed by a blank all count as no.
bool bandera(const QVariant &v)
{
    return v.toString() == kSi;
}

}  // namespace

// The common keywords go in first, so a host that later registers the same keyword for the same
// block replaces the common one instead of adding a second.
TImpresorFormato::TImpresorFormato(int tipo, QObject *parent) : QObject(parent), tipo_documento(tipo)
{
    agregue_comunes();
}

TImpresorFormato::~TImpresorFormato() = default;

// --- the document -----------------------------------------------------------------------------------

TImpresorFormato::Fila TImpresorFormato::fila_de(const db::Row &row)
{
    // Column names are stored in upper case because columna and its two companions upper-case the
    // name they look up. When a query returns the same name twice, the later column replaces the
    // earlier one.
    Fila f;
    // Room for every column and the few a host works out beside them: the row never grows on the way.
    f.reserve(row.count() + 16);
    const db::ColumnList &cols = row.columns();
    for (int i = 0; i < row.count(); ++i)
        f.insert(cols.at(i).name.toUpper(), row.value(i));
    return f;
}

// Replaces the rows, then reads the user's branch once for the life of the object. sucursal_leida_
// is set even when the branch has no row, which saves asking again, but not when the query fails,
// so the next load retries. A failure in the branch query returns false although the document's
// rows are already in filas_.
bool TImpresorFormato::cargue_documento(const QString &sql, const QVariantList &params)
{
    filas_.clear();
    actual_ = 0;
    try {
        for (const db::Row &r : fdm->Velquor.select(sql, params))
            filas_ << fila_de(r);
        if (fdm->agencia_usuario != 0 && !sucursal_leida_) {
            const db::Row r = fdm->Velquor.selectOne(
                QStringLiteral("select SUCU_NOMBRE, SUCU_DIRECCION, SUCU_TELEFONOS from SUCURSALES where SUCU_ID = ?"),
                {fdm->agencia_usuario});
            if (!r.isEmpty())
                sucursal_ = fila_de(r);
            sucursal_leida_ = true;
        }
        return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

// Reads the postings by tipo_documento and id_documento, so both must be set before the call. The
// posting cursor isn't touched here; imprima and dibuje put it back to the first posting.
bool TImpresorFormato::cargue_contabilizacion()
{
    contables_.clear();
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select * from impr_contabilizacion(?, ?)"),
                                                    {tipo_documento, id_documento}))
            contables_ << fila_de(r);
        return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

// For rows the host built itself, and for each entry of documentos during a run. Their keys must
// be in upper case, since columna looks them up that way.
void TImpresorFormato::ponga_filas(QList<Fila> filas)
{
    filas_ = std::move(filas);
    actual_ = 0;
}

void TImpresorFormato::ponga_contabilizacion(QList<Fila> filas)
{
    contables_ = std::move(filas);
    actual_contable_ = 0;
}

// Reads the row under the cursor at the moment of the call. With three rows the detail loop leaves
// actual_ at 3 and the clamp turns that into index 2, so a total reads the last row; before the
// loop, header items read row 0. Without rows, or for a column the row lacks, the result is an
// invalid QVariant, which prints as nothing.
QVariant TImpresorFormato::columna(const QString &nombre) const
{
    if (filas_.isEmpty())
        return {};
    // Past the last row (the totals pass) the last row stays current.
    return filas_.at(qBound(0, actual_, int(filas_.size()) - 1)).value(nombre.toUpper());
}

// Same rule as columna, over the postings and their own cursor, so that walking the postings
// leaves the document row that the header items read where it was.
QVariant TImpresorFormato::columna_contable(const QString &nombre) const
{
    if (contables_.isEmpty())
        return {};
    return contables_.at(qBound(0, actual_contable_, int(contables_.size()) - 1)).value(nombre.toUpper());
}

// Keeps a single entry for each block: setting one again replaces its rows and options in place.
// The place matters, because the list order is the drawing order in dibuje and the index
// identifies the block's family in calcule_cajas. The cursor starts over whatever the caller left
// in it.
void TImpresorFormato::ponga_bloque(BloqueFilas b)
{
    b.actual = 0;
    if (BloqueFilas *hay = bloque_filas(b.bloque))
        *hay = std::move(b);
    else
        bloques_filas << std::move(b);
}

// The pointer leads into bloques_filas and is good until that list changes; adding another block
// may move the entries. Null means that the block was not set.
TImpresorFormato::BloqueFilas *TImpresorFormato::bloque_filas(Bloque bloque)
{
    for (BloqueFilas &b : bloques_filas)
        if (b.bloque == bloque)
            return &b;
    return nullptr;
}

// Each block has its own cursor, clamped like the one in columna. A block that was not set, or has
// no rows, gives an invalid value instead of falling back to the document's rows.
QVariant TImpresorFormato::columna_bloque(Bloque bloque, const QString &nombre) const
{
    for (const BloqueFilas &b : bloques_filas)
        if (b.bloque == bloque) {
            if (b.filas.isEmpty())
                return {};
            return b.filas.at(qBound(0, b.actual, int(b.filas.size()) - 1)).value(nombre.toUpper());
        }
    return {};
}

// --- the vocabulary ----------------------------------------------------------------------------------

void TImpresorFormato::agregue(const QString &clave, Bloque bloque, Clase clase, std::function<QVariant()> valor)
{
    // A keyword is identified by its text and its block together, so the same word may exist for a
    // row and for a posting. Replacing one changes the class and the function but keeps the marks
    // set by subraye and siga_filas.
    for (Palabra &p : vocabulario_formato)
        if (p.clave == clave && p.bloque == bloque) {
            p.clase = clase;
            p.valor = std::move(valor);
            return;
        }
    vocabulario_formato << Palabra{clave, bloque, clase, std::move(valor)};
}

// The function stored here captures the column's name, not its value, and looks it up again each
// time the item is drawn. The block decides which cursor it follows: the postings', that of Pago
// or Cruce, or the document rows' for all the others. The parameter hides the method columna,
// hence the this-> in the last case.
void TImpresorFormato::agregue_columna(const QString &clave, Bloque bloque, Clase clase, const QString &columna)
{
    if (bloque == Bloque::Contable)
        agregue(clave, bloque, clase, [this, columna] { return columna_contable(columna); });
    else if (bloque == Bloque::Pago || bloque == Bloque::Cruce)
        agregue(clave, bloque, clase, [this, bloque, columna] { return columna_bloque(bloque, columna); });
    else
        agregue(clave, bloque, clase, [this, columna] { return this->columna(columna); });
}

// Matches case and spelling exactly; an item whose keyword isn't found is skipped. The drawing
// loops keep the returned pointers for a whole block, so nothing may be added to the vocabulary
// while a document is drawn, not even by a keyword's own function.
const TImpresorFormato::Palabra *TImpresorFormato::palabra(const QString &clave, Bloque bloque) const
{
    for (const Palabra &p : vocabulario_formato)
        if (p.bloque == bloque && p.clave == clave)
            return &p;
    return nullptr;
}

// Marks words that are already registered and does nothing for an unknown one, so it has to come
// after agregue. The condition is asked each time the item is drawn and can therefore depend on
// the current row.
void TImpresorFormato::subraye(const QString &clave, Bloque bloque, std::function<bool()> cuando)
{
    for (Palabra &p : vocabulario_formato)
        if (p.clave == clave && p.bloque == bloque)
            p.subrayado = cuando;
}

// Makes a page keyword move down with the rows even if its item isn't marked for it:
// imprime_encabezado adds the height of the printed rows to its y. Like subraye, it must be called
// after the keyword was registered.
void TImpresorFormato::siga_filas(const QString &clave)
{
    for (Palabra &p : vocabulario_formato)
        if (p.clave == clave && p.bloque == Bloque::Pagina)
            p.sigue_filas = true;
}

void TImpresorFormato::agregue_comunes()
{
    // The company's name, address and phones ("... EMPRESA") are the company's whatever the user's
    // branch; the branch's ("... SUCURSAL") are empty for a user of no branch. The older keywords
    // ("... COMPANIA") stand for the user's branch when there is one and for the company otherwise, as
    // the layouts made with them expect.
    const auto compania = [](QString Tfprincipal::*campo) {
        // The three helpers return functions that run while drawing, so fprincipal and fdm are
        // looked at then and not when the printer object is made. Without them the keyword prints
        // nothing.
        return [campo]() -> QVariant { return fprincipal ? QVariant(fprincipal->*campo) : QVariant(); };
    };
    // sucursal_ is filled by cargue_documento. A host that only hands its rows over with
    // ponga_filas leaves it empty, and then these keywords are empty too.
    const auto sucursal = [this](const char *columna) {
        return [this, columna]() -> QVariant {
            if (fdm && fdm->agencia_usuario != 0 && !sucursal_.isEmpty())
                return sucursal_.value(QString::fromLatin1(columna));
            return {};
        };
    };
    // The choice is made for the branch row as a whole, not field by field: a branch without
    // phones prints no phones and doesn't borrow the company's. The company is used when the
    // user's branch is 0 or its row was not found.
    const auto sucursal_o_compania = [this](const char *columna, QString Tfprincipal::*campo) {
        return [this, columna, campo]() -> QVariant {
            if (fdm && fdm->agencia_usuario != 0 && !sucursal_.isEmpty())
                return sucursal_.value(QString::fromLatin1(columna));
            return fprincipal ? QVariant(fprincipal->*campo) : QVariant();
        };
    };
    agregue_columna(QStringLiteral("PREFIJO"), Bloque::Pagina, Clase::Texto, QStringLiteral("PREF"));
    agregue_columna(QStringLiteral("NUMERO"), Bloque::Pagina, Clase::Texto, QStringLiteral("NUMERO"));
    agregue_columna(QStringLiteral("FECHA"), Bloque::Pagina, Clase::Texto, QStringLiteral("FECHA"));
    agregue_columna(QStringLiteral("FECHA LETRAS"), Bloque::Pagina, Clase::FechaLetras, QStringLiteral("FECHA"));
    agregue_columna(QStringLiteral("OBSERVACIONES"), Bloque::Pagina, Clase::Nota, QStringLiteral("OBSERVACIONES"));
    agregue(QStringLiteral("NOMBRE COMPANIA"), Bloque::Pagina, Clase::Texto,
            sucursal_o_compania("SUCU_NOMBRE", &Tfprincipal::nombre_compania));
    agregue(QStringLiteral("DIR COMPANIA"), Bloque::Pagina, Clase::Texto,
            sucursal_o_compania("SUCU_DIRECCION", &Tfprincipal::direccion_compania));
    agregue(QStringLiteral("TELS COMPANIA"), Bloque::Pagina, Clase::Texto,
            sucursal_o_compania("SUCU_TELEFONOS", &Tfprincipal::telefonos_compania));
    agregue(QStringLiteral("NOMBRE EMPRESA"), Bloque::Pagina, Clase::Texto, compania(&Tfprincipal::nombre_compania));
    agregue(QStringLiteral("DIR EMPRESA"), Bloque::Pagina, Clase::Texto, compania(&Tfprincipal::direccion_compania));
    agregue(QStringLiteral("TELS EMPRESA"), Bloque::Pagina, Clase::Texto, compania(&Tfprincipal::telefonos_compania));
    agregue(QStringLiteral("NOMBRE SUCURSAL"), Bloque::Pagina, Clase::Texto, sucursal("SUCU_NOMBRE"));
    agregue(QStringLiteral("DIR SUCURSAL"), Bloque::Pagina, Clase::Texto, sucursal("SUCU_DIRECCION"));
    agregue(QStringLiteral("TELS SUCURSAL"), Bloque::Pagina, Clase::Texto, sucursal("SUCU_TELEFONOS"));
    agregue(QStringLiteral("NIT COMPANIA"), Bloque::Pagina, Clase::Texto,
            [] { return fprincipal ? QVariant(fprincipal->nit_compania) : QVariant(); });
    agregue(QStringLiteral("ENCABEZA COMPANIA"), Bloque::Pagina, Clase::Texto,
            [] { return fprincipal ? QVariant(fprincipal->encabezado_compania) : QVariant(); });
    agregue(QStringLiteral("LOGO COMPANIA"), Bloque::Pagina, Clase::Imagen,
            [] { return fprincipal ? QVariant(fprincipal->logo_compania) : QVariant(); });
    agregue(QStringLiteral("NOMBRE USUARIO"), Bloque::Pagina, Clase::Texto,
            [] { return fdm ? QVariant(fdm->nombre_usuario) : QVariant(); });
    agregue(QStringLiteral("CODIGO USUARIO"), Bloque::Pagina, Clase::Texto,
            [] { return fdm ? QVariant(fdm->usuario_actual) : QVariant(); });
    // Reads the counter when drawn, which is why salto_pagina raises it before it draws the header
    // of the new page.
    agregue(QStringLiteral("NUMERO PAGINA"), Bloque::Pagina, Clase::Texto, [this] { return QVariant(QString::number(pagina)); });
    // The audit row is looked up when one of these three keywords is first evaluated, so a layout
    // that uses none of them costs no query.
    agregue(QStringLiteral("FECHA REGISTRO"), Bloque::Pagina, Clase::Texto, [this] { return QVariant(auditoria(QStringLiteral("AUDI_FECHA"))); });
    agregue(QStringLiteral("HORA REGISTRO"), Bloque::Pagina, Clase::Texto, [this] { return QVariant(auditoria(QStringLiteral("AUDI_HORA"))); });
    agregue(QStringLiteral("USUARIO REGISTRO"), Bloque::Pagina, Clase::Texto, [this] { return QVariant(auditoria(QStringLiteral("AUDI_USUARIO"))); });

    // Pairs each posting keyword with a column of impr_contabilizacion. The class decides the
    // treatment: Numero entries are set right-aligned with the decimals of DAFO_FORMATO and are
    // shrunk to fit, Texto entries are cut by DAFO_INI and DAFO_LONG.
    const struct {
        const char *clave;
        const char *columna;
        Clase clase;
    } contables[] = {
        {"CUENTA CONTABLE", "CUENTA", Clase::Texto},
        {"NOMBRE CUENTA CONTABLE", "NOMCUENTA", Clase::Texto},
        {"TERCERO CONTABLE", "NIT", Clase::Texto},
        {"NOMBRE TERCERO CONTABLE", "NOMTERC", Clase::Texto},
        {"CONCEPTO CONTABLE", "CONCEPTO", Clase::Texto},
        {"CENTRO CONTABLE", "PROY", Clase::Texto},
        {"SUBCENTRO CONTABLE", "CENTRO", Clase::Texto},
        {"REFERENCIA CONTABLE", "REF", Clase::Texto},
        {"BASE CONTABLE", "BASE", Clase::Numero},
        {"PORCENTAJE CONTABLE", "PORC", Clase::Numero},
        {"DEBITO CONTABLE", "DEBITO", Clase::Numero},
        {"CREDITO CONTABLE", "CREDITO", Clase::Numero},
    };
    for (const auto &c : contables)
        agregue_columna(QString::fromLatin1(c.clave), Bloque::Contable, c.clase, QString::fromLatin1(c.columna));
}

// The first call stores all three columns, so the date, hour and user of a document come from one
// query. dibuje empties the store at the start of each document.
QString TImpresorFormato::auditoria(const QString &columna)
{
    if (auditoria_.contains(columna))
        return auditoria_.value(columna).toString();
    QString valor;
    if (fdm) {
        try {
            // The latest insert row of the document.
            const db::Row r = fdm->Velquor.selectOne(
                QStringLiteral("select first 1 AUDI_FECHA, AUDI_HORA, AUDI_USUARIO from AUDITORIA "
                               "where TIDO_COD = ? and AUDI_OPER = 'I' and AUDI_IDDOC = ? order by AUDI_ID desc"),
                {tipo_auditoria != 0 ? tipo_auditoria : tipo_documento, id_documento});
            if (!r.isEmpty()) {
                auditoria_.insert(QStringLiteral("AUDI_FECHA"), texto(r.value(0)));
                // A time that arrives as text may carry fractions of a second; eight characters
                // keep "14:05:09" of "14:05:09.1230".
                auditoria_.insert(QStringLiteral("AUDI_HORA"), texto(r.value(1)).left(8));
                auditoria_.insert(QStringLiteral("AUDI_USUARIO"), texto(r.value(2)));
            }
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    // With no audit row, or after an error, an empty string is stored for the column asked. The
    // same keyword on later pages then neither repeats the query nor reports the error again.
    if (!auditoria_.contains(columna))
        auditoria_.insert(columna, QString());
    valor = auditoria_.value(columna).toString();
    return valor;
}

// --- loading -------------------------------------------------------------------------------------------

bool TImpresorFormato::cargue_formato(const QString &prefijo)
{
    // Everything is emptied and cargado_ dropped before the first query, so a load that stops
    // halfway isn't taken for a loaded layout. Database errors are not caught here: the caller has
    // to, as imprima does. False means that there is no layout for this type and prefix.
    cargado_ = false;
    encabezado = Encabezado{};
    datos.clear();
    lineas.clear();
    db::Connection &con = fdm->Velquor;
    const db::Row h = con.selectOne(QStringLiteral("select * from FORMATOS where TIDO_COD = ? and PREF_PRE = ?"),
                                    {tipo_documento, prefijo});
    if (h.isEmpty())
        return false;
    encabezado.tido_cod = tipo_documento;
    encabezado.pref_pre = prefijo;
    encabezado.impresora = texto(h.value(QStringLiteral("FORM_IMPRE"))).trimmed();
    // A null count of rows becomes 0, and with 0 the row, posting and block loops print nothing.
    encabezado.nroitems = entero(h.value(QStringLiteral("FORM_NROITEMS")));
    encabezado.paginas = bandera(h.value(QStringLiteral("FORM_PAGINAS")));
    encabezado.entrelinea = entero(h.value(QStringLiteral("FORM_ENTRELINEA")));
    encabezado.font = texto(h.value(QStringLiteral("FORM_FONT"))).trimmed();
    encabezado.fsize = entero(h.value(QStringLiteral("FORM_FSIZE")));
    // A size of 0 is no size: the sheet keeps the printer's.
    const auto papel = [](const QVariant &v) -> std::optional<db::Decimal> {
        const auto d = decimal(v);
        return d && *d > db::Decimal(0) ? d : std::nullopt;
    };
    encabezado.papel_ancho = papel(h.value(QStringLiteral("FORM_PAPELAN")));
    encabezado.papel_alto = papel(h.value(QStringLiteral("FORM_PAPELAL")));

    for (const db::Row &r : con.select(QStringLiteral("select * from FORMATO_DATOS where TIDO_COD = ? and PREF_PRE = ? "
                                                      "order by DAFO_ITEM"),
                                       {tipo_documento, prefijo})) {
        // An empty DAFO_INI or DAFO_PAGINA counts as 1 and the other numbers as 0. A length of 0
        // matters: a text item with it prints nothing, while a figure ignores the length. Items
        // keep the order of DAFO_ITEM, which is also the order in which they are drawn.
        Dato d;
        d.dato = texto(r.value(QStringLiteral("DAFO_DATO")));
        d.imprime = bandera(r.value(QStringLiteral("DAFO_IMPRIME")));
        d.posx = entero(r.value(QStringLiteral("DAFO_POSX")));
        d.posy = entero(r.value(QStringLiteral("DAFO_POSY")));
        d.ini = entero(r.value(QStringLiteral("DAFO_INI")), 1);
        d.lon = entero(r.value(QStringLiteral("DAFO_LONG")));
        d.formato = texto(r.value(QStringLiteral("DAFO_FORMATO")));
        d.repite = texto(r.value(QStringLiteral("DAFO_REPITE")));
        d.font = texto(r.value(QStringLiteral("DAFO_FONT"))).trimmed();
        d.fsize = entero(r.value(QStringLiteral("DAFO_FSIZE")));
        d.liquida = bandera(r.value(QStringLiteral("DAFO_LIQUIDA")));
        d.posyvar = bandera(r.value(QStringLiteral("DAFO_POSYVAR")));
        d.cortarpalabras = texto(r.value(QStringLiteral("DAFO_CORTARPALABRAS")));
        d.justifica = texto(r.value(QStringLiteral("DAFO_JUSTIFICA")));
        d.pagina = entero(r.value(QStringLiteral("DAFO_PAGINA")), 1);
        datos << d;
    }
    for (const db::Row &r : con.select(QStringLiteral("select * from FORMATO_LINEAS where TIDO_COD = ? and PREF_PRE = ? "
                                                      "order by FOLI_ITEM"),
                                       {tipo_documento, prefijo})) {
        // FOLI_X and FOLI_Y are read as a width and a height from the element's position, not as a
        // second point. The drawing code uses them for lines, boxes and pictures; a fixed text
        // uses neither.
        Linea l;
        l.tipo = texto(r.value(QStringLiteral("FOLI_TIPO")));
        l.posx = entero(r.value(QStringLiteral("FOLI_POSX")));
        l.posy = entero(r.value(QStringLiteral("FOLI_POSY")));
        l.x = entero(r.value(QStringLiteral("FOLI_X")));
        l.y = entero(r.value(QStringLiteral("FOLI_Y")));
        l.cadena = texto(r.value(QStringLiteral("FOLI_CADENA")));
        l.font = texto(r.value(QStringLiteral("FOLI_FONT"))).trimmed();
        l.fsize = entero(r.value(QStringLiteral("FOLI_FSIZE")));
        l.liquida = bandera(r.value(QStringLiteral("FOLI_LIQUIDA")));
        l.imagen = imagen(r.value(QStringLiteral("FOLI_IMAGEN")));
        l.pagina = entero(r.value(QStringLiteral("FOLI_PAGINA")), 1);
        lineas << l;
    }
    cargado_ = true;
    return true;
}

print::PageSize TImpresorFormato::tamano_papel(const QString &impresora) const
{
    // Both sides are needed. A layout with a width but a height of 0 has papel_alto empty and
    // takes the whole size from the printer, not a mixture of the two.
    if (encabezado.papel_ancho && encabezado.papel_alto)
        return print::customPaper(encabezado.papel_ancho->toDouble(), encabezado.papel_alto->toDouble());
    return print::printerPageSize(impresora);
}

// --- the print command -----------------------------------------------------------------------------------

QString TImpresorFormato::configuracion_previsualizar() const
{
    return fdm->configuracion(modulo_previsualizar.isEmpty() ? fdm->modulo_actual : modulo_previsualizar, QStringLiteral("GENERAL"),
                              QStringLiteral("PREVISUALIZAR IMPRESION DE DOCUMENTOS"));
}

// One complete run, with false when nothing was put out: no layout, options cancelled, no printer,
// or a failed print or write. The order matters: the layout comes first because it may name the
// printer and paper, the printer must be settled before the canvas takes its size, and no output
// starts until the whole document is recorded.
bool TImpresorFormato::imprima(bool general)
{
    pagina = 1;
    fila = 0;
    actual_contable_ = 0;
    archivo_salida_.clear();
    documento_ = print::Document{};

    // A general run uses prefix "0000", else the one the host fixed, else the PREF of the current
    // row. It is chosen once, before any entry of documentos is put in place, so all the documents
    // of a run share one layout.
    const QString prefijo = general                        ? QStringLiteral("0000")
                            : !prefijo_formato.isEmpty() ? prefijo_formato
                                                         : texto(columna(QStringLiteral("PREF")));
    try {
        if (!cargue_formato(prefijo)) {
            ui::dialogs().information(QStringLiteral("No se encontró el formato de impresión."));
            return false;
        }
        // Clearing these here is enough to ignore the layout's wishes: further down an empty
        // printer name leaves the job's printer alone and missing sizes make tamano_papel ask the
        // printer.
        if (!aplica_impresora_papel) {
            encabezado.impresora.clear();
            encabezado.papel_ancho.reset();
            encabezado.papel_alto.reset();
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }

    // The run works on a copy, so the title, destination and printer it settles on don't leak into
    // opciones and the next run starts from the host's settings again.
    trabajo_ = opciones;
    trabajo_.title = titulo;
    trabajo_.aborted = false;
    trabajo_.destination = trabajo_.defaultDestination;
    const bool previsualizar = configuracion_previsualizar() == QLatin1String("SI");
    // A PDF run skips the options screen. fileRenderers() must not be empty, and its order
    // matters: the first one writes the file, under a name that ends in .PDF.
    if (salida_pdf) {
        trabajo_.destination = print::Destination::File;
        trabajo_.fileKind = print::FileKind::Renderer;
        trabajo_.renderer = print::fileRenderers().constFirst().name;
        // The prefix and number keep only what every file system takes: no folder or drive can
        // slip in through them.
        const auto seguro = [](const QString &t) {
            // Only ASCII letters and digits, hyphen and underscore pass, so "A/1-2" becomes
            // "A1-2". The limit of 128 also drops accented letters, which isLetterOrNumber alone
            // would accept.
            QString r;
            for (const QChar c : t)
                if ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_')
                    r += c;
            return r;
        };
        // With titulo_archivo "Doc", PREF "FV" and NUMERO 12 the file is DocFV12.PDF, in the
        // folder given by Diraplicacion.
        trabajo_.outputFileName = QDir(Diraplicacion(false))
                                      .filePath(titulo_archivo + seguro(texto(columna(QStringLiteral("PREF")))) +
                                                seguro(texto(columna(QStringLiteral("NUMERO")))) + QStringLiteral(".PDF"));
    } else if (previsualizar) {
        if (!TdtSetupForm::muestre(trabajo_))
            return false;
    }

    // Before the first page: printer and paper.
    if (verificar_impresoras && !print::hasPrinters()) {
        ui::dialogs().information(QStringLiteral("No hay impresoras instaladas."));
        return false;
    }
    // Runs where the options were already shown are left out, so the user isn't asked twice. The
    // destination is tested again right after, because the user may have changed it on that
    // screen; if it is still the printer, the run ends with the message.
    if (trabajo_.destination == print::Destination::Printer && trabajo_.printFileName.isEmpty() && !print::hasPrinters() &&
        !previsualizar && !salida_pdf) {
        // A machine without printers still gets its documents out: the options are offered even
        // where the setting skips them, and they offer the screen and the files (PDF among them).
        if (!TdtSetupForm::muestre(trabajo_))
            return false;
    }
    if (trabajo_.destination == print::Destination::Printer) {
        if (!print::hasPrinters() && trabajo_.printFileName.isEmpty()) {
            ui::dialogs().information(QStringLiteral("No hay impresoras instaladas."));
            return false;
        }
        // This is a logical name, which fdm translates into a printer of this workstation. When
        // the options were shown the user's choice stands, except for the second printer, which is
        // imposed anyway. A translated name that isn't installed becomes empty, which means the
        // default printer; no translation at all leaves the job's printer unchanged.
        const QString logica = segunda_impresora ? impresora_segunda : encabezado.impresora;
        if (!logica.isEmpty() && (!previsualizar || segunda_impresora) && !(impresora_instalada && !segunda_impresora)) {
            QString nombre;
            fdm->nombre_impresora(logica, nombre);
            nombre = nombre.trimmed();
            if (!nombre.isEmpty())
                trabajo_.printerName = print::printerNames().contains(nombre) ? nombre : QString();
        }
    }
    // Here the layout's name is taken as an installed printer's own name, without translation. It
    // stands outside the test for the printer destination, so previews and files get their sheet
    // size from that printer too.
    if (impresora_instalada && !segunda_impresora && !encabezado.impresora.isEmpty())
        trabajo_.printerName =
            print::printerNames().contains(encabezado.impresora) ? encabezado.impresora : QString();
    const QString impresora = trabajo_.printerName.isEmpty() ? print::defaultPrinterName() : trabajo_.printerName;
    // The canvas only records. Everything is drawn once, at the sheet size found here, and the
    // same recording serves whichever destination follows.
    print::RecordingCanvas canvas(tamano_papel(impresora));
    canvas.setTitle(titulo);
    if (documentos.isEmpty()) {
        dibuje(canvas);
    } else {
        // Each document starts on a fresh page, and dibuje puts the page number back to 1 for it.
        // Only the rows are exchanged: postings and further blocks stay as the host set them. The
        // last document's rows remain loaded after the run.
        bool primero = true;
        for (const QList<Fila> &filas : std::as_const(documentos)) {
            if (!primero)
                canvas.newPage();
            primero = false;
            ponga_filas(filas);
            dibuje(canvas);
        }
    }
    // Counts finished drawings, including those whose printing or writing fails afterwards.
    ++corridas_dibujadas;
    documento_ = canvas.takeDocument();
    if (!titulo_dibujo.isEmpty())
        trabajo_.title = titulo_dibujo;

    QString error;
    switch (trabajo_.destination) {
    case print::Destination::Printer:
        if (!print::printDocument(documento_, trabajo_, &error)) {
            ui::dialogs().error(error);
            return false;
        }
        return true;
    case print::Destination::Preview:
        // The preview gets the printer object's parent as its window; a parent that isn't a widget
        // gives null through the cast.
        TFormMyPreview::muestre(trabajo_, documento_, qobject_cast<QWidget *>(parent()));
        return true;
    case print::Destination::File:
        if (!print::writeFile(documento_, trabajo_, &error)) {
            ui::dialogs().error(QStringLiteral("No se pudo escribir el archivo ") + trabajo_.outputFileName +
                                QStringLiteral(": ") + error);
            return false;
        }
        // Set after a successful write and emptied at the start of each run, so a name here means
        // that this run wrote the file.
        archivo_salida_ = trabajo_.outputFileName;
        return true;
    }
    return false;
}

// --- the print step ------------------------------------------------------------------------------------------

db::Decimal TImpresorFormato::escala(double pulgadas, int unidades)
{
    // Millionths of an inch are exact for every paper a printer offers.
    const int64_t micras = std::llround(pulgadas * 1000000.0);
    // Gives the inches in one layout unit as a decimal, rounded half to even. A sheet 11 inches
    // high has 11,000,000 millionths; divided by 2000 units times 1,000,000 that is 0.0055. The
    // product is formed in 128 bits so that it can't overflow before the division. unidades must
    // be greater than 0.
    return db::Decimal::fromRaw(db::divideHalfEven(__int128(micras) * db::Decimal::One, __int128(unidades) * 1000000));
}

// The sheet is 1500 units wide whatever the paper: on 8.5 inches, 750 units are about 4.25 inches.
// The scale is set at the start of dibuje, so positions mean nothing before that.
double TImpresorFormato::x_de(int v) const
{
    return double(v) * escala_x.toDouble();
}

// The sheet is 2000 units high, so on 11 inches 1000 units are 5.5. The units across and down
// differ in size, which is why a height must go through this one and not x_de.
double TImpresorFormato::y_de(int v) const
{
    return double(v) * escala_y.toDouble();
}

// Family and size fall back separately: an item may name a font and still take the layout's size.
// When neither gives a size above 0, 10 points are used.
print::Font TImpresorFormato::fuente_item(const QString &font, int fsize) const
{
    const int t = fsize > 0 ? fsize : encabezado.fsize;
    return print::Font{font.isEmpty() ? encabezado.font : font, double(t > 0 ? t : 10), false, false};
}

// Has to run before each text or figure item, not just when the font differs: dibuje_dato may
// leave the canvas font underlined, and setting a fresh font here is what ends the underline.
void TImpresorFormato::ponga_fuente(print::Canvas &canvas, const QString &font, int fsize)
{
    fuente = font.isEmpty() ? encabezado.font : font;
    tamano = fsize > 0 ? fsize : encabezado.fsize;
    canvas.setFont(fuente_item(font, fsize));
}

void TImpresorFormato::calcule_cajas(double borde)
{
    // What shares a line across: a page item with the other page items and the fixed texts, a row
    // item with the other row items, a posting item with the other posting items, each where the
    // layout puts it (the rows and the totals move down together).
    // A further block of rows is a family of its own: Bloques + its index.
    enum Familia { Pagina, Filas, Contables, Bloques };
    // dato points into datos, so that list must not change while the pieces are in use. Positions
    // and widths are in inches. The work goes in three steps: collect the pieces, give the
    // right-aligned ones their boxes, then fit the left-aligned ones against them.
    struct Pieza {
        Dato *dato = nullptr;        // null: a fixed text
        int familia = Pagina;
        // Who it shares its lines with: its family; the sources drawn side by side all share theirs.
        int grupo = Pagina;
        bool derecha = false;        // right-aligned at x (a figure, a text justified right)
        double x = 0, arriba = 0, abajo = 0;
        double ancho_fijo = 0;       // a fixed text: its whole width (never cut)
        double blanco = 0;           // the gap kept to the neighbours: a blank of the piece's font
        double izquierda = 0;        // a right-aligned piece: where its widest value starts
        bool nota = false;
    };
    // The record of what was drawn where starts over with each document, so after a run over
    // several documentos it describes the last one.
    colocaciones_.clear();
    QList<Pieza> piezas;
    const auto linea = [this](int posy, const print::Font &f, Pieza &p) {
        p.arriba = y_de(posy);
        p.abajo = p.arriba + print::lineHeight(f);
        p.blanco = print::textWidth(f, QStringLiteral(" "));
    };
    // Fixed texts join as neighbours that others must respect. They get no box of their own and
    // are drawn whole.
    for (const Linea &l : lineas) {
        if (l.tipo != QLatin1String("T") || l.cadena.isEmpty())
            continue;
        Pieza p;
        p.x = x_de(l.posx);
        const print::Font f = fuente_item(l.font, l.fsize);
        linea(l.posy, f, p);
        p.ancho_fijo = print::textWidth(f, l.cadena);
        piezas << p;
    }
    // Measuring moves the cursors through all the rows, because the keyword functions read through
    // them. The positions are saved here and put back after the loop; otherwise the first header
    // would read the last row.
    const int fila_antes = actual_, contable_antes = actual_contable_;
    QList<int> bloques_antes;
    for (const BloqueFilas &b : bloques_filas)
        bloques_antes << b.actual;
    for (Dato &d : datos) {
        // -1 means no box: an item that keeps it, for instance because its keyword is unknown,
        // isn't limited in width. A box of 0 is different and leaves no room at all.
        d.caja = -1;
        d.cifra = 0;
        if (!d.imprime)
            continue;
        int familia = Pagina;
        const Palabra *p = nullptr;
        // A repeating item is looked up as a row keyword first and as a posting keyword second, so
        // a word known to both is measured as a row.
        if (d.repite == QLatin1String("N")) {
            p = palabra(d.dato, Bloque::Pagina);
        } else if (d.repite == kSi && !(filas_sin_totales && d.liquida)) {
            familia = Filas;
            p = palabra(d.dato, Bloque::Fila);
            if (!p) {
                familia = Contables;
                p = palabra(d.dato, Bloque::Contable);
            }
        }
        // The further blocks' items: a block of the rows' way takes repeating items not marked for
        // the totals, one laid out as page items those not marked "S".
        for (int i = 0; !p && i < bloques_filas.size(); ++i) {
            const BloqueFilas &b = bloques_filas.at(i);
            if (b.repetidos ? (d.repite == kSi && !d.liquida) : d.repite != kSi) {
                p = palabra(d.dato, b.bloque);
                familia = Bloques + i;
            }
        }
        if (!p)
            continue;
        const bool cifra = p->clase == Clase::Numero || p->clase == Clase::Moneda;
        const bool es_texto = p->clase == Clase::Texto || p->clase == Clase::FechaLetras || p->clase == Clase::MontoLetras;
        if (!cifra && !es_texto && p->clase != Clase::Nota)
            continue;   // pictures and bar codes take the room they are drawn in
        Pieza pieza;
        pieza.dato = &d;
        pieza.familia = familia;
        pieza.grupo = fuentes_a_la_par && familia != Pagina ? int(Filas) : familia;
        pieza.x = x_de(d.posx);
        const print::Font f = fuente_item(d.font, d.fsize);
        linea(d.posy, f, pieza);
        pieza.nota = p->clase == Clase::Nota;
        // Figures are right-aligned by nature. A text is so only when the run cuts words and its
        // DAFO_JUSTIFICA is "D", the same test that imprima_cadena uses when it draws.
        pieza.derecha = cifra || (es_texto && cortar_palabras && d.justifica == QLatin1String("D"));
        if (pieza.derecha) {
            // The widest value it takes in this run: every row's for a row or posting item, the
            // first and the last row's for a page item.
            const auto mida = [&] {
                // Uses the same formatting and cutting as the drawing step, so the width found is
                // the width printed. If one changes, the other has to follow, or boxes will be too
                // narrow or too wide.
                const QVariant v = p->valor ? p->valor() : QVariant();
                QString t;
                if (cifra) {
                    if (const auto n = decimal(v))
                        t = formatee_numero(*n, decimales_formato(d.formato), p->clase == Clase::Moneda, QLocale());
                } else {
                    t = corte_texto(texto(v), d.ini, d.lon, cortar_palabras, d.cortarpalabras, d.justifica,
                                    !continua_en_otro(d));
                }
                d.cifra = qMax(d.cifra, print::textWidth(f, t));
            };
            if (familia == Filas) {
                for (actual_ = 0; actual_ < filas_.size(); ++actual_)
                    mida();
            } else if (familia == Contables) {
                for (actual_contable_ = 0; actual_contable_ < contables_.size(); ++actual_contable_)
                    mida();
            } else if (familia >= Bloques) {
                BloqueFilas &b = bloques_filas[familia - Bloques];
                for (b.actual = 0; b.actual < b.filas.size(); ++b.actual)
                    mida();
            } else {
                // The header pass reads the first row and the totals pass the last, so these two
                // are measured. A header repeated after a page break may read a row in between
                // whose value is wider; cifra doesn't know of it.
                actual_ = 0;
                mida();
                actual_ = qMax(0, int(filas_.size()) - 1);
                mida();
            }
        }
        piezas << pieza;
    }
    // After the measuring loops the cursors stand past the last rows, and drawing must not start
    // from there.
    actual_ = fila_antes;
    actual_contable_ = contable_antes;
    for (int i = 0; i < bloques_filas.size(); ++i)
        bloques_filas[i].actual = bloques_antes.at(i);

    // Two pieces limit each other when they are of one group and their lines overlap by more than
    // 0.01 inch in height. Lines that merely touch, such as 1.00 to 1.17 and 1.17 to 1.34, are not
    // neighbours.
    const auto vecinas = [](const Pieza &a, const Pieza &b) {
        return &a != &b && a.grupo == b.grupo && qMin(a.abajo, b.abajo) - qMax(a.arriba, b.arriba) > 0.01;
    };
    // A right-aligned piece may reach left up to its neighbour on the left (a fixed text's end, a
    // left-aligned item's start, a figure's right edge); it takes what its widest value needs.
    for (Pieza &p : piezas) {
        if (!p.dato || !p.derecha)
            continue;
        // 0 is the left edge of the sheet. Example: a figure ends at 5.0, a left-aligned item
        // starts at 3.0 and a blank is 0.05 wide. The limit is 3.05 and the box 1.95. If the
        // widest value takes 0.8, izquierda is 4.2, the point the item on the left may run up to.
        double limite = 0;
        for (const Pieza &q : piezas) {
            if (!vecinas(p, q) || q.x >= p.x)
                continue;
            const double fin = q.dato ? q.x : q.x + q.ancho_fijo;
            limite = qMax(limite, fin + p.blanco);
        }
        p.dato->caja = qMax(0.0, p.x - limite);
        p.izquierda = p.x - qMin(p.dato->caja, p.dato->cifra);
    }
    // A left-aligned piece reaches right up to its neighbour on the right: a fixed text or a
    // left-aligned item where it starts, a figure where its widest value starts; else the edge.
    for (Pieza &p : piezas) {
        if (!p.dato || p.derecha)
            continue;
        // This pass needs izquierda from the one before and can't go first. Continuing the
        // example, the item at 3.0 stops a blank before 4.2, at 4.15, and gets a box of 1.15
        // inches. Without a neighbour on the right it reaches the edge of the sheet.
        double limite = borde;
        for (const Pieza &q : piezas) {
            if (!vecinas(p, q) || q.x <= p.x)
                continue;
            limite = qMin(limite, (q.dato && q.derecha ? q.izquierda : q.x) - p.blanco);
        }
        double caja = qMax(0.0, limite - p.x);
        // A note keeps to its own column when that is narrower.
        if (p.nota)
            caja = qMin(caja, x_de(p.dato->lon * 10));
        p.dato->caja = caja;
    }
}

// When the layout isn't split into pages the page number of an item is ignored and all of them
// belong to page 1.
bool TImpresorFormato::de_la_pagina(int pagina_item, int pagina_layout) const
{
    return !paginas_layout || pagina_item == pagina_layout;
}

// Draws one document on the canvas: counters and scales first, then the boxes, the header pass,
// the rows in one of two ways, and the totals pass. The totals come last because their height
// depends on fila, which the row loops leave behind, and because they read the last row.
void TImpresorFormato::dibuje(print::Canvas &canvas)
{
    const print::PageSize hoja = canvas.pageSize();
    escala_y = escala(hoja.height, 2000);
    escala_x = escala(hoja.width, 1500);
    pagina = 1;
    fila = 0;
    fila_contable = 1;
    actual_ = 0;
    actual_contable_ = 0;
    auditoria_.clear();
    canvas.setTitle(titulo_dibujo.isEmpty() ? titulo : titulo_dibujo);
    // Needs both scales, set just above, and must come before the first item, since the items are
    // fitted to the boxes it leaves in datos.
    calcule_cajas(x_de(1500));

    // Drawn before the header, so the rest lies over it. imprime_encabezado skips the logo in this
    // mode and page breaks don't come through here, so the logo appears on the document's first
    // page alone.
    if (logo_aparte)
        imprima_conlogo(canvas);
    imprime_encabezado(canvas, 0, 1);
    if (solo_encabezado)
        return;
    // Side by side, the sources share the lines and a single counter; otherwise each block is
    // drawn after the other with its own starting line. The side-by-side routine checks
    // imprime_filas and imprime_postings itself.
    if (fuentes_a_la_par) {
        imprime_a_la_par(canvas);
    } else {
        if (imprime_filas)
            imprime_detalle(canvas);
        for (BloqueFilas &b : bloques_filas)
            imprime_bloque(canvas, b);
        if (imprime_postings)
            imprime_contabilizacion(canvas);
    }
    if (!encabezado_unico)
        imprime_encabezado(canvas, 1, 1);

    // The further pages of the layout follow the rows, up to the highest page number in use. The
    // fixed elements are asked only if no data item goes past page 1. With items on pages 1 and 3,
    // page 2 is put out as well. fila is 0 there, so both passes draw at the positions of the
    // layout.
    if (paginas_layout) {
        int n = 0;
        for (const Dato &d : datos)
            n = qMax(n, d.pagina);
        if (n < 2)
            for (const Linea &l : lineas)
                n = qMax(n, l.pagina);
        for (int p = 2; p <= n; ++p) {
            canvas.newPage();
            fila_contable = 1;
            fila = 0;
            imprime_encabezado(canvas, 0, p);
            imprime_encabezado(canvas, 1, p);
        }
    }
}

QImage TImpresorFormato::imagen_anulado()
{
    // The file has to exist and also load; a file that can't be read as a picture leads to the
    // drawn mark, not to an empty one.
    const QString archivo = QDir(Diraplicacion(false)).filePath(QStringLiteral("anulado.bmp"));
    QImage img;
    if (QFileInfo::exists(archivo) && img.load(archivo))
        return img;
    // Without the picture of the installation the mark is drawn here: an annulled document never
    // leaves without it.
    img = QImage(850, 1100, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre of the 850 by 1100 image before turning, so the word, centred
    // on the origin, stays in the middle and rises from left to right. Pixels don't matter for the
    // size on paper, since the caller stretches the image.
    p.translate(425, 550);
    p.rotate(-55);
    QFont f(print::defaultFontFamily());
    f.setPixelSize(190);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(190, 190, 190));
    p.drawText(QRectF(-700, -150, 1400, 300), Qt::AlignCenter, QStringLiteral("ANULADO"));
    // The painter has to let go of the image before it is returned.
    p.end();
    return img;
}

void TImpresorFormato::imprime_encabezado(print::Canvas &canvas, int pase, int pagina_layout)
{
    // The height taken by the printed rows. Pass 0 runs with fila at 0 and isn't shifted; in pass
    // 1, 8 rows with a spacing of 30 units shift by 240 units, or 1.32 inches on an 11-inch sheet.
    // Fixed elements take the shift as they are, data items only if they are marked for it.
    const double paso = double(encabezado.entrelinea) * fila * escala_y.toDouble();

    // The mark goes down first, so lines, texts and data lie over it. It starts 1 inch from the
    // top and left and reaches to the right edge and to the lowest printing item, or to
    // alto_anulado when given. With that item at 1800 on a sheet of 8.5 by 11 it measures 7.5 by
    // 8.9 inches. No size left means no mark.
    if (anulado && pase == 0) {
        int alto = 0;
        if (alto_anulado)
            alto = *alto_anulado;
        else
            for (const Dato &d : datos)
                if (d.imprime)
                    alto = qMax(alto, d.posy);
        const double ancho = x_de(1500) - 1, largo = y_de(alto) - 1;
        if (ancho > 0 && largo > 0)
            canvas.drawImage(1, 1, ancho, largo, imagen_anulado());
    }

    canvas.setPen(print::Pen{2 * kPuntosPorPunto, Qt::SolidLine, Qt::black});
    for (const Linea &l : lineas) {
        if (l.tipo == QLatin1String("T") || !del_pase(l.liquida, pase) || !de_la_pagina(l.pagina, pagina_layout))
            continue;
        // Only the position takes the shift; width and height are sizes and stay as stored. A line
        // with FOLI_Y 0 is horizontal.
        const double x = x_de(l.posx), y = y_de(l.posy) + paso, w = x_de(l.x), h = y_de(l.y);
        if (l.tipo == QLatin1String("L")) {
            canvas.setPen(print::Pen{1 * kPuntosPorPunto, Qt::SolidLine, Qt::black});
            canvas.drawLine(x, y, x + w, y + h);
        } else if (l.tipo == QLatin1String("C")) {
            canvas.drawRect(x, y, w, h);
        } else if (l.tipo == QLatin1String("G")) {
            canvas.drawImage(x, y, w, h, l.imagen);
        }
    }
    // A second round, after all the shapes, so that a picture or a box stored later in the layout
    // doesn't cover a text.
    for (const Linea &l : lineas) {
        if (l.tipo != QLatin1String("T") || !del_pase(l.liquida, pase) || !de_la_pagina(l.pagina, pagina_layout))
            continue;
        ponga_fuente(canvas, l.font, l.fsize);
        canvas.drawText(x_de(l.posx), y_de(l.posy) + paso, l.cadena);
    }
    // Only items marked "N" belong here; the repeating ones are drawn by the row loops. An item
    // with a keyword unknown for the page is passed over without a message.
    for (const Dato &d : datos) {
        if (!d.imprime || d.repite != QLatin1String("N") || !del_pase(d.liquida, pase) ||
            !de_la_pagina(d.pagina, pagina_layout))
            continue;
        if (logo_aparte && d.dato == QLatin1String("LOGO COMPANIA"))
            continue;
        const Palabra *p = palabra(d.dato, Bloque::Pagina);
        if (!p)
            continue;
        const double x = x_de(d.posx), y = y_de(d.posy) + (d.posyvar ? paso : 0) + (p->sigue_filas ? paso : 0);
        ponga_fuente(canvas, d.font, d.fsize);
        dibuje_dato(canvas, d, *p, x, y);
    }
}

// The order counts: the number is raised and fila set to 0 before the header is drawn, because the
// header may print the page number and would move down by the old rows. The header changes the
// canvas font, so whoever was in the middle of a text has to set its own again.
void TImpresorFormato::salto_pagina(print::Canvas &canvas)
{
    canvas.newPage();
    ++pagina;
    fila = 0;
    imprime_encabezado(canvas, 0, 1);
}

void TImpresorFormato::imprima_pasan(print::Canvas &canvas)
{
    bool anclado = false;
    // Each item whose keyword is in anclas_pasan gets a mark 100 units to its left, about 0.57
    // inch on a sheet 8.5 inches wide. Hidden items count as anchors only with
    // anclas_pasan_ocultas.
    for (const QString &ancla : anclas_pasan)
        for (const Dato &d : datos)
            if (d.dato == ancla && (d.imprime || anclas_pasan_ocultas)) {
                anclado = true;
                ponga_fuente(canvas, d.font, d.fsize);
                // The mark stands left of its anchor, out of the anchor's box, and whole: the anchor's
                // piece (a figure's DAFO_LONG is often empty) says nothing of the engine's own word.
                Dato marca = d;
                // The copy of the item loses its box and starts at character 1, and its length is
                // at least 5, the letters of PASAN. With the anchor's own values the word could be
                // cut, or vanish when the length is 0.
                marca.caja = -1;
                marca.ini = 1;
                marca.lon = qMax(d.lon, 5);
                imprima_cadena(canvas, QStringLiteral("PASAN"), x_de(d.posx - 100), y_de(d.posy), marca);
            }
    if (anclado || !pasan_bajo_filas)
        return;
    // No anchor: under the page's rows, at the right of them.
    const Dato *derecha = nullptr;
    int arriba = INT_MAX;
    // Looks for two separate things: the highest row item, which fixes where the rows begin, and
    // the rightmost one, which gives the column and the font.
    for (const Dato &d : datos)
        if (d.imprime && d.repite == kSi && palabra(d.dato, Bloque::Fila)) {
            arriba = qMin(arriba, d.posy);
            if (!derecha || d.posx > derecha->posx)
                derecha = &d;
        }
    if (!derecha)
        return;
    ponga_fuente(canvas, derecha->font, derecha->fsize);
    canvas.drawText(x_de(derecha->posx - 100), y_de(arriba + encabezado.entrelinea * encabezado.nroitems),
                    QStringLiteral("PASAN"));
}

void TImpresorFormato::imprime_detalle(print::Canvas &canvas)
{
    fila = fila_inicial;
    actual_ = 0;
    // A layout without rows per page has no room for a row: it prints none (a page break could
    // never make room, and one page holding every row would run off the sheet). The header and
    // totals passes still print.
    const int capacidad = encabezado.nroitems;
    if (capacidad <= 0)
        return;
    const double entre = double(encabezado.entrelinea) * escala_y.toDouble();

    // The items are picked once for all the rows. The pointers lead into datos and the vocabulary,
    // neither of which may change during the loop.
    QList<std::pair<const Dato *, const Palabra *>> items;
    for (const Dato &d : datos)
        if (d.imprime && d.repite == kSi && !(filas_sin_totales && d.liquida))
            if (const Palabra *p = palabra(d.dato, Bloque::Fila))
                items << std::pair{&d, p};

    // Each turn either draws a row, starts a page or ends the loop. A page break doesn't advance
    // actual_: the same row is tried again with fila at 0, which fits because the capacity is
    // greater than 0.
    while (actual_ < filas_.size()) {
        if (fila < capacidad) {
            int siguiente = fila + 1;
            QList<std::pair<const Dato *, const Palabra *>> notas;
            for (const auto &[d, p] : items) {
                // Notes are set aside until the other items of the row are drawn. A note may start
                // a new page, and the items after it would land there, apart from their row.
                if (p->clase == Clase::Nota) {
                    notas << std::pair{d, p};
                    continue;
                }
                ponga_fuente(canvas, d->font, d->fsize);
                dibuje_dato(canvas, *d, *p, x_de(d->posx), y_de(d->posy) + entre * fila);
            }
            // A note of the row: one row below it, one row per line; what does not fit on the page
            // goes on at the note's own position of the next one.
            for (const auto &[d, p] : notas) {
                ponga_fuente(canvas, d->font, d->fsize);
                // The text is broken into lines with the font just set, so ponga_fuente must come
                // first. Without a box the width is ten units for each character of DAFO_LONG.
                const QStringList texto_lineas = lineas_nota(canvas, texto(p->valor ? p->valor() : QVariant()),
                                                             d->caja >= 0 ? d->caja : x_de(d->lon * 10));
                int k = 0;
                // The row the next line takes: the one below the row, or the row's own.
                int en_pagina = notas_fila_en_su_linea ? fila : fila + 1;
                double base = y_de(d->posy) + entre * fila;
                int desde = notas_fila_en_su_linea ? 0 : 1;
                bool salto = false;
                while (k < texto_lineas.size()) {
                    if (en_pagina >= capacidad) {
                        // On a one-page layout the rest of the note is dropped. A note printed on
                        // the row's own line continues on a new page even there.
                        if (!encabezado.paginas && !notas_fila_en_su_linea)
                            break;
                        imprima_pasan(canvas);
                        salto_pagina(canvas);
                        // The header of the new page left its own font on the canvas. Then the
                        // line, the base and the offset all start over at the item's position in
                        // the layout, without the shift of the old page.
                        ponga_fuente(canvas, d->font, d->fsize);
                        en_pagina = 0;
                        base = y_de(d->posy);
                        desde = 0;
                        salto = true;
                    }
                    canvas.drawText(x_de(d->posx), base + entre * (desde++), texto_lineas.at(k++));
                    ++en_pagina;
                }
                // The next row follows the note's last line, on the page where it ended.
                siguiente = salto ? en_pagina : qMax(siguiente, en_pagina);
            }
            // Advanced after the notes, so the header of a page that a note opened still reads the
            // row the note belongs to.
            ++actual_;
            fila = siguiente;
        } else if (encabezado.paginas) {
            if (!pasan_solo_en_notas)
                imprima_pasan(canvas);
            salto_pagina(canvas);
        } else {
            break;   // a one-page layout shows the rows that fit
        }
    }
}

void TImpresorFormato::imprime_contabilizacion(print::Canvas &canvas)
{
    fila_contable = 1;
    actual_contable_ = 0;
    // Posting rows start one spacing below their items: the first page holds FORM_NROITEMS - 1 of
    // them, a later one as many as fila_contable_tras_salto leaves. A page with no room for any, and
    // no later page with room, prints none: the block always ends.
    const int capacidad = encabezado.nroitems;
    if (capacidad <= 0)
        return;
    const double entre = double(encabezado.entrelinea) * escala_y.toDouble();

    QList<std::pair<const Dato *, const Palabra *>> items;
    for (const Dato &d : datos)
        if (d.imprime && d.repite == kSi && !((filas_sin_totales || contables_sin_totales) && d.liquida))
            if (const Palabra *p = palabra(d.dato, Bloque::Contable))
                items << std::pair{&d, p};

    while (actual_contable_ < contables_.size()) {
        if (fila_contable < capacidad) {
            for (const auto &[d, p] : items) {
                ponga_fuente(canvas, d->font, d->fsize);
                dibuje_dato(canvas, *d, *p, x_de(d->posx), y_de(d->posy) + entre * fila_contable);
            }
            ++fila_contable;
            ++actual_contable_;
        } else if (encabezado.paginas && fila_contable_tras_salto < capacidad) {
            // salto_pagina also sets fila to 0, so after a break among the postings the totals are
            // drawn at the layout's positions. The header of the new page reads the last document
            // row if the rows were printed before.
            fila_contable = fila_contable_tras_salto;
            salto_pagina(canvas);
        } else {
            break;
        }
    }
}

void TImpresorFormato::imprime_bloque(print::Canvas &canvas, BloqueFilas &b)
{
    int propio = b.primera;
    // A reference to one of two counters. With contador_detalle the block writes into fila, and
    // the totals move down below its last row; otherwise it counts for itself and the totals stay
    // under the document's rows unless a page break resets fila.
    int &contador = b.contador_detalle ? fila : propio;
    contador = b.primera;
    b.actual = 0;
    // As the other blocks: a layout without room for a row prints none, and a page break that would
    // leave no room either ends the block (it always ends).
    const int capacidad = encabezado.nroitems;
    if (capacidad <= 0)
        return;
    const double entre = double(encabezado.entrelinea) * escala_y.toDouble();

    QList<std::pair<const Dato *, const Palabra *>> items;
    // The same choice of items as in calcule_cajas. The two must stay alike, or an item would be
    // drawn without a box or measured for the wrong block.
    for (const Dato &d : datos)
        if (d.imprime && (b.repetidos ? (d.repite == kSi && !d.liquida) : d.repite != kSi))
            if (const Palabra *p = palabra(d.dato, b.bloque))
                items << std::pair{&d, p};

    while (b.actual < b.filas.size()) {
        if (contador < capacidad) {
            for (const auto &[d, p] : items) {
                ponga_fuente(canvas, d->font, d->fsize);
                dibuje_dato(canvas, *d, *p, x_de(d->posx), y_de(d->posy) + entre * contador);
            }
            ++contador;
            ++b.actual;
        } else if (encabezado.paginas && b.primera < capacidad) {
            salto_pagina(canvas);
            // Has to follow salto_pagina: when the counter is fila itself, the page break sets it
            // to 0 and would undo a value given before.
            contador = b.primera;
        } else {
            break;
        }
    }
}

// Puts row k of every source on the same line. With 3 document rows, 1 payment and 5 postings, the
// first line carries all three, lines two and three rows and postings, and the last two postings
// alone. The sources share fila, so they also break the page together.
void TImpresorFormato::imprime_a_la_par(print::Canvas &canvas)
{
    using Items = QList<std::pair<const Dato *, const Palabra *>>;
    fila = fila_inicial;
    actual_ = 0;
    actual_contable_ = 0;
    for (BloqueFilas &b : bloques_filas)
        b.actual = 0;
    // As the other blocks: a layout without room for a row prints none (the run always ends).
    const int capacidad = encabezado.nroitems;
    if (capacidad <= 0)
        return;
    const double entre = double(encabezado.entrelinea) * escala_y.toDouble();

    const auto items_de = [this](Bloque bloque) {
        Items items;
        for (const Dato &d : datos)
            if (d.imprime && d.repite == kSi && !d.liquida)
                if (const Palabra *p = palabra(d.dato, bloque))
                    items << std::pair{&d, p};
        return items;
    };
    const auto dibuje_items = [&](const Items &items, double paso) {
        for (const auto &[d, p] : items) {
            ponga_fuente(canvas, d->font, d->fsize);
            dibuje_dato(canvas, *d, *p, x_de(d->posx), y_de(d->posy) + paso);
        }
    };
    const Items de_filas = imprime_filas ? items_de(Bloque::Fila) : Items{};
    const Items de_contables = imprime_postings ? items_de(Bloque::Contable) : Items{};
    QList<Items> de_bloques;
    for (const BloqueFilas &b : std::as_const(bloques_filas))
        de_bloques << items_de(b.bloque);
    // The items of Pago that don't repeat, or are marked for the totals. They go to their own
    // positions without a shift, once a page, together with the first payment row that page takes.
    Items totales_pago;
    for (const Dato &d : datos)
        if (d.imprime && (d.repite != kSi || d.liquida))
            if (const Palabra *p = palabra(d.dato, Bloque::Pago))
                totales_pago << std::pair{&d, p};
    // A source that is switched off counts as having no rows. Its cursor then stays at 0, so the
    // header and the totals read the first row.
    const int n_filas = imprime_filas ? int(filas_.size()) : 0;
    const int n_contables = imprime_postings ? int(contables_.size()) : 0;
    // True while some source has rows left. The loop comes to an end because each turn moves at
    // least one cursor, breaks to a page that has room, or stops.
    const auto quedan = [&] {
        if (actual_ < n_filas || actual_contable_ < n_contables)
            return true;
        for (const BloqueFilas &b : std::as_const(bloques_filas))
            if (b.actual < b.filas.size())
                return true;
        return false;
    };

    bool totales_dibujados = false;
    while (quedan()) {
        if (fila < capacidad) {
            const double paso = entre * fila;
            if (actual_ < n_filas) {
                dibuje_items(de_filas, paso);
                ++actual_;
            }
            // The index ties each block to its list of items in de_bloques, built in the same
            // order. A block that has run out is skipped while the others go on.
            for (qsizetype i = 0; i < bloques_filas.size(); ++i) {
                BloqueFilas &b = bloques_filas[i];
                if (b.actual >= b.filas.size())
                    continue;
                dibuje_items(de_bloques.at(i), paso);
                if (b.bloque == Bloque::Pago && !totales_dibujados) {
                    dibuje_items(totales_pago, 0);
                    totales_dibujados = true;
                }
                ++b.actual;
            }
            if (actual_contable_ < n_contables) {
                dibuje_items(de_contables, paso);
                ++actual_contable_;
            }
            ++fila;
        } else if (encabezado.paginas) {
            salto_pagina(canvas);
            // The next page gets its own payment totals, provided payments are left for it.
            totales_dibujados = false;
        } else {
            break;   // a one-page layout shows the rows that fit
        }
    }
}

// Draws one item at a position that already includes its line. The value is fetched once, from the
// current row, and the keyword's class picks the way to print it. Texts and figures are also noted
// in colocaciones_; notes, pictures and bar codes are not. The caller must have set the item's
// font.
void TImpresorFormato::dibuje_dato(print::Canvas &canvas, const Dato &item, const Palabra &p, double x, double y)
{
    const QVariant v = p.valor ? p.valor() : QVariant();
    if (p.subrayado && p.subrayado()) {
        print::Font f = canvas.font();
        f.underline = true;
        canvas.setFont(f);
    }
    // What a text or a figure was drawn as, and in which box.
    const auto anote = [&](const QString &entero, const QString &impreso, bool derecha, const print::Font &fuente_dibujo) {
        if (impreso.isEmpty())
            return;
        // Measured in the font handed in, not the canvas's, since a shrunken figure was drawn in a
        // smaller size that the canvas no longer has.
        const double ancho = print::textWidth(fuente_dibujo, impreso);
        Colocacion c;
        c.pagina = canvas.page();
        c.clave = item.dato;
        c.clase = p.clase;
        if (derecha) {
            // A figure's box is as wide as the widest value of its column, not all the room it
            // might take. With a box of 1.95, a widest value of 0.8 and 0.5 for this one, the 0.8
            // inches left of x are noted.
            const double caja = item.caja >= 0 ? qMin(item.caja, qMax(item.cifra, ancho)) : ancho;
            c.izquierda = x - caja;
            c.derecha = x;
        } else {
            c.izquierda = x;
            c.derecha = x + (item.caja >= 0 ? item.caja : ancho);
        }
        c.arriba = y;
        c.abajo = y + print::lineHeight(fuente_dibujo);
        c.texto = entero;
        c.impreso = impreso;
        c.fuente = fuente_dibujo;
        colocaciones_ << c;
    };
    const bool justificado = cortar_palabras && item.justifica == QLatin1String("D");
    switch (p.clase) {
    case Clase::Texto: {
        const QString t = texto(v);
        anote(t, imprima_cadena(canvas, t, x, y, item), justificado, canvas.font());
        break;
    }
    case Clase::Numero:
    case Clase::Moneda: {
        const auto d = decimal(v);
        double puntos = 0;
        const QString impreso =
            imprima_numero(canvas, v, decimales_formato(item.formato), p.clase == Clase::Moneda, x, y, item.caja, &puntos);
        // A figure that is missing or a suppressed zero comes back empty and isn't noted. For the
        // rest anote has just added an entry, so last() below is this figure's.
        if (d && !impreso.isEmpty()) {
            print::Font f = canvas.font();
            f.pointSize = puntos;
            anote(formatee_numero(*d, decimales_formato(item.formato), p.clase == Clase::Moneda, QLocale()), impreso, true, f);
            colocaciones_.last().reducida = puntos < canvas.font().pointSize;
        }
        break;
    }
    case Clase::FechaLetras: {
        const QDate d = fecha(v);
        if (d.isValid()) {
            // Day and month names come from the default locale, the order of the parts from this
            // pattern: in English, 2024/03/15 reads "Friday, March 15, 2024".
            const QString t = QLocale().toString(d, QStringLiteral("dddd, MMMM d, yyyy"));
            anote(t, imprima_cadena(canvas, t, x, y, item), justificado, canvas.font());
        }
        break;
    }
    case Clase::MontoLetras:
        if (const auto d = decimal(v); d && fdm) {
            // Rounded to four decimals before the words are made. Without a number, or without
            // fdm, nothing is printed.
            const QString t = fdm->numero_a_letras(d->roundTo(4));
            anote(t, imprima_cadena(canvas, t, x, y, item), justificado, canvas.font());
        }
        break;
    case Clase::CodigoBarras:
    case Clase::CodigoBarras128:
        imprima_barras(canvas, texto(v), p.clase == Clase::CodigoBarras128, x, y, item);
        break;
    case Clase::Nota:
        dibuje_nota(canvas, item, texto(v), x, y, notas_continuas);
        break;
    case Clase::Imagen: {
        // DAFO_LONG serves as both sides of the picture, each in its own scale: 300 gives 1.7 by
        // 1.65 inches on a sheet of 8.5 by 11. A length of 0 draws nothing.
        const QImage img = imagen(v);
        if (!img.isNull() && item.lon > 0)
            canvas.drawImage(x, y, x_de(item.lon), y_de(item.lon), img);
        break;
    }
    }
}

// In inches: 12 points give 0.01, while 6 would give 0.005 and are raised to 0.0075. Up to 9
// points the lower limit decides, so a smaller font doesn't make the code any narrower.
double TImpresorFormato::modulo_barras(double puntos)
{
    // A bar code font draws a module of about a twelve-hundredth of an inch per point; never below
    // 7.5 thousandths, the narrowest bar a label printer and a scanner agree on.
    return qMax(puntos / 1200.0, 0.0075);
}

// In inches too. 24 points give a third of an inch; at 18 points and below the height stays at
// 0.25.
double TImpresorFormato::alto_barras(double puntos)
{
    // The font's em, and at least a quarter of an inch, which a scanner reads at a slant.
    return qMax(puntos / 72.0, 0.25);
}

void TImpresorFormato::imprima_barras(print::Canvas &canvas, const QString &valor, bool code128, double x, double y,
                                      const Dato &item)
{
    if (valor.isEmpty())
        return;
    // The piece of the value the item takes (DAFO_INI / DAFO_LONG count the marks, as they did for
    // a bar code font), without its marks: the symbology draws its own start and stop.
    const QChar marca = code128 ? u'#' : u'*';
    // "A12" becomes "*A12*" in Code 39, so DAFO_INI 1 with DAFO_LONG 5 takes it whole and the
    // symbol holds "A12". A length of 3 takes "*A1" and the symbol holds "A1". Code 128 works the
    // same with "#".
    QString pieza = corte_texto(marca + valor + marca, item.ini, item.lon, false, {}, {}, false);
    QString datos = pieza;
    if (datos.startsWith(marca))
        datos.remove(0, 1);
    if (datos.endsWith(marca))
        datos.chop(1);
    if (datos.isEmpty())
        return;
    const double puntos = canvas.font().pointSize;
    // When no symbol could be drawn, the piece is printed as plain text with its marks.
    if (print::drawBarcode(canvas, x, y, code128 ? print::Symbology::Code128 : print::Symbology::Code39, datos,
                           modulo_barras(puntos), alto_barras(puntos)) <= 0)
        canvas.drawText(x, y, pieza);
}

QStringList TImpresorFormato::lineas_nota(const print::Canvas &canvas, const QString &texto, double ancho) const
{
    QStringList salida;
    QString t = texto;
    // The pair has to be replaced before the single \r, or each Windows line end would count as
    // two breaks and leave an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // Breaks at the end are dropped so that they take no lines of the page; a text of nothing but
    // breaks gives no lines. Empty lines inside the text are kept.
    while (t.endsWith(u'\n'))
        t.chop(1);
    if (t.isEmpty())
        return salida;
    for (const QString &parrafo : t.split(u'\n')) {
        if (ancho <= 0) {
            salida << parrafo;
            continue;
        }
        QString linea;
        // Words are added while the line still fits, measured in the font now on the canvas.
        // Several blanks in a row become one, and blanks at the start of a paragraph are lost.
        // With no width at all the paragraph is passed on unbroken, above.
        for (const QString &palabra : parrafo.split(u' ', Qt::SkipEmptyParts)) {
            const QString prueba = linea.isEmpty() ? palabra : linea + u' ' + palabra;
            if (canvas.textWidth(prueba) <= ancho) {
                linea = prueba;
                continue;
            }
            if (!linea.isEmpty())
                salida << linea;
            // A word wider than the column is cut where it reaches the edge.
            QString resto = palabra;
            // Takes the longest piece that fits, but one character at the least, so the loop ends
            // even if a single character is wider than the column.
            while (canvas.textWidth(resto) > ancho && resto.size() > 1) {
                int n = int(resto.size()) - 1;
                while (n > 1 && canvas.textWidth(resto.left(n)) > ancho)
                    --n;
                salida << resto.left(n);
                resto = resto.mid(n);
            }
            linea = resto;
        }
        salida << linea;
    }
    return salida;
}

void TImpresorFormato::dibuje_nota(print::Canvas &canvas, const Dato &item, const QString &texto_nota, double x,
                                   double y, bool continua)
{
    const QStringList lineas_texto = lineas_nota(canvas, texto_nota, item.caja >= 0 ? item.caja : x_de(item.lon * 10));
    const double alto = canvas.lineHeight();
    const double hoja = canvas.pageSize().height;
    qsizetype k = 0;
    // Example: on an 11-inch sheet with the note at 10 and lines of 0.3, three lines fit. Of ten
    // lines, three stay here and seven go to the next page, from kMargenSuperior down. These pages
    // come without the layout's header, and whatever is drawn after the note lands on the page
    // where it ended.
    if (continua && alto > 0) {
        bool pagina_nueva = false;
        for (;;) {
            // A new page takes at least one line, even on a sheet too short for it: the note
            // always comes to an end.
            const qsizetype caben = qMax<qsizetype>(pagina_nueva ? 1 : 0, qsizetype(std::floor((hoja - y) / alto)));
            if (lineas_texto.size() - k <= caben)
                break;
            for (qsizetype i = 0; i < caben; ++i)
                canvas.drawText(x, y + alto * double(i), lineas_texto.at(k++));
            canvas.newPage();
            ++pagina;
            y = kMargenSuperior;
            pagina_nueva = true;
        }
    }
    // Draws what is left, counting lines from y again, which by now may be the top margin of a new
    // page. For a note that doesn't continue this is the whole text, however long.
    for (qsizetype i = 0; k < lineas_texto.size(); ++i)
        canvas.drawText(x, y + alto * double(i), lineas_texto.at(k++));
}

void TImpresorFormato::imprima_conlogo(print::Canvas &canvas)
{
    const Palabra *p = palabra(QStringLiteral("LOGO COMPANIA"), Bloque::Pagina);
    if (!p)
        return;
    // Takes the logo's item whatever its repeat, totals or page marks say; only DAFO_IMPRIME
    // counts. No font is set, as a picture needs none.
    for (const Dato &d : datos)
        if (d.imprime && d.dato == QLatin1String("LOGO COMPANIA"))
            dibuje_dato(canvas, d, *p, x_de(d.posx), y_de(d.posy));
}

// --- text and number items -----------------------------------------------------------------------------------

QString TImpresorFormato::corte_texto(const QString &texto, int ini, int lon, bool cortar_palabras,
                                      const QString &cortarpalabras, const QString &justifica, bool suspensivos,
                                      bool blancos_al_primero)
{
    // Cuts by characters, not by width; the fitting to the box comes later, in imprima_cadena.
    // DAFO_INI counts from 1 and lower values are raised to 1. A start past the end of the text
    // gives an empty piece.
    if (lon <= 0)
        return {};
    const int L = lon;
    int s = qMax(1, ini);
    const int n = int(texto.size());
    // The position p (from 1) holds a blank.
    const auto blanco = [&](int p) { return p >= 1 && p <= n && texto.at(p - 1) == u' '; };
    QString pieza;
    if (cortar_palabras && cortarpalabras == QLatin1String("N")) {
        // With a start of 41 and a length of 40 the positions 41 down to 34 are searched, the last
        // 20 percent of a length before the start. If a blank is found the piece begins on it; if
        // not, the start stays where it was.
        if (s > 1) {
            // Back to a blank shortly before the start, so the piece does not begin inside a word.
            const int desde = piso(5 * s - L, 5);   // floor(s - 0.2 L)
            for (int p = s; p > desde; --p)
                if (blanco(p)) {
                    s = p;
                    break;
                }
        }
        // With a start of 1 and a length of 20 a blank is sought at 20, 19 and 18. One at 18 ends
        // the piece after 17 characters, without the blank; with none there the text is cut hard
        // at 20. The limits use whole numbers, so fifths of a length don't suffer from rounding.
        if (L < n) {
            const int desde = piso(5 * s + 4 * L, 5);   // floor(s + 0.8 L)
            int corte = 0;
            // The piece's own last fifth: from a later start too (the second line of a cheque's words).
            for (int p = s - 1 + L; p > desde; --p)
                if (blanco(p)) {
                    corte = p;
                    break;
                }
            pieza = corte > 0 ? texto.mid(s - 1, corte - s) : texto.mid(s - 1, L);
        } else {
            pieza = texto.mid(s - 1, L);
        }
    } else if (suspensivos) {
        // A description too long for its column ends at a word, and says that it goes on.
        pieza = print::cutAtWord(texto.mid(s - 1), L);
    } else {
        pieza = texto.mid(s - 1, L);
    }

    // A piece is widened only if it already fills more than 80 percent of its length; a short last
    // line would otherwise be torn apart. At a length of 20 that means 17 to 19 characters. This
    // branch puts all the missing blanks in one place, and does nothing without a blank.
    if (cortar_palabras && justifica == QLatin1String("A") && 5 * pieza.size() > 4 * L && pieza.size() < L &&
        blancos_al_primero) {
        // Widened to DAFO_LONG characters with every added blank at its first gap.
        const int hueco = int(pieza.indexOf(u' '));
        if (hueco >= 0)
            pieza.insert(hueco, QString(L - int(pieza.size()), u' '));
    } else if (cortar_palabras && justifica == QLatin1String("A") && 5 * pieza.size() > 4 * L && pieza.size() < L) {
        // Widened to DAFO_LONG characters with blanks spread over the gaps, from the left.
        QList<int> huecos;
        // Notes the first blank of each run, so several blanks together count as one gap.
        for (int i = 0; i < pieza.size(); ++i)
            if (pieza.at(i) == u' ' && (i == 0 || pieza.at(i - 1) != u' '))
                huecos << i;
        if (!huecos.isEmpty()) {
            const int faltan = L - int(pieza.size());
            const int g = int(huecos.size());
            QString ancha;
            int h = 0;
            for (int i = 0; i < pieza.size(); ++i) {
                ancha += pieza.at(i);
                if (h < g && huecos.at(h) == i) {
                    // The remainder goes to the gaps from the left: 3 missing blanks over 2 gaps
                    // add 2 to the first and 1 to the second.
                    ancha += QString(faltan / g + (h < faltan % g ? 1 : 0), u' ');
                    ++h;
                }
            }
            pieza = ancha;
        }
    }
    return pieza;
}

bool TImpresorFormato::continua_en_otro(const Dato &item) const
{
    // A long text spread over several items of the same keyword (DAFO_INI 1, 41, ...): only the last
    // piece may say that the text goes on.
    for (const Dato &d : datos)
        if (d.imprime && d.dato == item.dato && d.ini > item.ini)
            return true;
    return false;
}

QString TImpresorFormato::imprima_cadena(print::Canvas &canvas, const QString &texto_item, double x, double y,
                                         const Dato &item, bool suspensivos)
{
    // Exact cuts end at the character, without "…" and without looking for a word's end. They
    // don't apply to items marked "N", which have their own rule for blanks. The same setting
    // makes corte_texto put the widening blanks at the first gap.
    const bool exacto = cortes_exactos && cortar_palabras && item.cortarpalabras != QLatin1String("N");
    QString pieza = corte_texto(texto_item, item.ini, item.lon, cortar_palabras, item.cortarpalabras, item.justifica,
                                suspensivos && !exacto && !continua_en_otro(item), cortes_exactos);
    // Within its box: what runs past it ends at a word with "…", never over the neighbour.
    if (item.caja >= 0 && !pieza.isEmpty() && canvas.textWidth(pieza) > item.caja)
        pieza = print::elideAtWord(canvas.font(), pieza, item.caja);
    if (pieza.isEmpty())
        return {};
    // x is the right end of a text justified right and the left end of any other. The piece is
    // returned as drawn, so the caller can note it next to the whole text.
    const bool derecha = cortar_palabras && item.justifica == QLatin1String("D");
    canvas.drawText(x, y, pieza, derecha ? print::Align::Right : print::Align::Left);
    return pieza;
}

// "0" to "10" are taken as they are. Empty text, other numbers and anything that isn't a whole
// number mean 2 decimals.
int TImpresorFormato::decimales_formato(const QString &formato)
{
    bool ok = false;
    const int n = formato.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 10 ? n : 2;
}

QString TImpresorFormato::formatee_numero(const db::Decimal &valor, int decimales, bool moneda, const QLocale &locale)
{
    QString agrupado = db::formatNumber(valor, qBound(0, decimales, 10), db::localeStyle(locale));
    if (!moneda)
        return agrupado;
    // The currency's pattern of the workstation, with the number in place of its "1".
    const bool negativo = agrupado.startsWith(locale.negativeSign());
    if (negativo)
        agrupado.remove(0, locale.negativeSign().size());
    const QString muestra = locale.toCurrencyString(negativo ? -1.0 : 1.0, locale.currencySymbol(), 0);
    // The number replaces the digit 1 of the sample: "$ 1" turns "1,234.50" into "$ 1,234.50". If
    // the sample has no such digit, as in a locale with other numerals, the number is returned
    // without the currency symbol.
    const qsizetype uno = muestra.indexOf(u'1');
    if (uno >= 0)
        return muestra.left(uno) + agrupado + muestra.mid(uno + 1);
    return negativo ? locale.negativeSign() + agrupado : agrupado;
}

QString TImpresorFormato::imprima_numero(print::Canvas &canvas, const QVariant &valor, int decimales, bool moneda,
                                         double x, double y, double caja, double *puntos)
{
    // Filled in before the early returns, so the caller gets a valid size even if nothing is
    // drawn.
    if (puntos)
        *puntos = canvas.font().pointSize;
    const auto d = decimal(valor);
    if (!d)
        return {};
    if (ceros_en_blanco && d->isZero())
        return {};
    // The configuration is asked only for a value of zero, and anything but "SI" leaves it blank.
    // ceros_en_blanco, above, blanks zeros without asking.
    if (suprimir_ceros && d->isZero() &&
        fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("DOCUMENTOS"),
                           QStringLiteral("IMPRIMIR CANTIDADES Y PRECIOS EN CERO")) != QLatin1String("SI"))
        return {};
    const QString cifra = formatee_numero(*d, decimales, moneda, QLocale());
    const print::Font original = canvas.font();
    const double ancho = canvas.textWidth(cifra);
    // Example: 10 points, 1.3 inches wide, in a box of 1.0. The size becomes 7.69, cut down to
    // 7.6. The loop then takes off more tenths if needed, because a font's width doesn't shrink
    // exactly with its size. The size stops at 0.1, so it stays above zero even for a box of 0.
    if (caja >= 0 && ancho > caja && ancho > 0) {
        // A figure is never cut: wider than its box, it is drawn smaller, in tenths of a point.
        print::Font menor = original;
        menor.pointSize = std::floor(original.pointSize * caja / ancho * 10) / 10;
        while (menor.pointSize > 0.1 && print::textWidth(menor, cifra) > caja)
            menor.pointSize -= 0.1;
        menor.pointSize = qMax(0.1, menor.pointSize);
        canvas.setFont(menor);
        if (puntos)
            *puntos = menor.pointSize;
    }
    canvas.drawText(x, y, cifra, print::Align::Right);
    // The full-size font goes back on the canvas: dibuje_dato compares it with the size used to
    // tell whether the figure was reduced.
    canvas.setFont(original);
    return cifra;
}

// --- TImpresionDocumento ------------------------------------------------------------------------------------

TImpresionDocumento::TImpresionDocumento(int tipo, const QString &caption, QWidget *parent) : ui::DialogBase(parent)
{
    setWindowTitle(caption);
    // A child of the dialog, so it is destroyed with it, and the dialog becomes the window that
    // the preview opens over.
    impresor = new TImpresorFormato(tipo, this);
    auto *capa = new QVBoxLayout(this);
    auto *titulo = new QLabel(caption, this);
    // The object names given here are how showEvent and ponga_ventana find these widgets again;
    // changing one means changing it there too.
    titulo->setObjectName(QStringLiteral("LbTitulo"));
    capa->addWidget(titulo);
    auto *imprimir = new QPushButton(QStringLiteral("F2: Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("BtImprimir"));
    auto *general = new QPushButton(QStringLiteral("F10: Formato general"), this);
    general->setObjectName(QStringLiteral("BtGeneral"));
    auto *salir = new QPushButton(QStringLiteral("Esc: Salir"), this);
    salir->setObjectName(QStringLiteral("BtSalir"));
    capa->addWidget(imprimir);
    capa->addWidget(general);
    capa->addWidget(salir);
    // Keeps QDialog from pressing one of these buttons on Enter just because it is an auto-default
    // button.
    for (QPushButton *b : {imprimir, general, salir})
        b->setAutoDefault(false);
    connect(imprimir, &QPushButton::clicked, this, [this] { imprima(false); });
    connect(general, &QPushButton::clicked, this, [this] { imprima(true); });
    connect(salir, &QPushButton::clicked, this, &TImpresionDocumento::leave);
    setFocusProxy(imprimir);
    imprimir->setFocus();
}

// True means that the key was used. F10 works only if the host offers the general layout;
// otherwise it is reported as not handled, like the other keys.
bool TImpresionDocumento::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        imprima(false);
        return true;
    }
    if (key == Qt::Key_F10 && ofrece_general) {
        imprima(true);
        return true;
    }
    return false;
}

// Done on showing and not in the constructor, so imprime_con_enter can be set in between. Setting
// an invalid QVariant removes the dynamic property, which brings back the button's normal handling
// of Enter.
void TImpresionDocumento::showEvent(QShowEvent *event)
{
    // Without Enter as a print key, Enter on the print button moves on like on any other field.
    if (auto *b = findChild<QPushButton *>(QStringLiteral("BtImprimir")))
        b->setProperty("acceptsEnter", imprime_con_enter ? QVariant() : QVariant(false));
    ui::DialogBase::showEvent(event);
}

QLabel *TImpresionDocumento::ponga_ventana(const QString &texto, QSize tamano, const QList<QPushButton *> &otros)
{
    // Meant to be called once: the title label is renamed further down, so a second call would not
    // find it and would return null. The caller gets the label to adjust it.
    auto *etiqueta = findChild<QLabel *>(QStringLiteral("LbTitulo"));
    auto *imprimir = findChild<QPushButton *>(QStringLiteral("BtImprimir"));
    auto *salir = findChild<QPushButton *>(QStringLiteral("BtSalir"));
    auto *general = findChild<QPushButton *>(QStringLiteral("BtGeneral"));
    auto *capa = qobject_cast<QVBoxLayout *>(layout());
    if (etiqueta) {
        etiqueta->setObjectName(QStringLiteral("LbTexto"));
        etiqueta->setText(texto);
        etiqueta->setWordWrap(true);
        etiqueta->setAlignment(Qt::AlignCenter);
    }
    if (general) {
        // The general button is taken out of the layout and hidden, not deleted, so it stays a
        // child of the dialog and findChild still finds it.
        if (capa)
            capa->removeWidget(general);
        general->hide();
    }
    if (capa && imprimir && salir) {
        // The two buttons leave the column before they join the new row, with the host's buttons
        // between them. Adding the row to the dialog's layout also makes the dialog the parent of
        // those extra buttons.
        capa->removeWidget(imprimir);
        capa->removeWidget(salir);
        auto *botones = new QHBoxLayout;
        botones->addStretch(1);
        botones->addWidget(imprimir);
        for (QPushButton *b : otros) {
            b->setAutoDefault(false);
            // Enter prints whatever was clicked last.
            b->setFocusPolicy(Qt::NoFocus);
            botones->addWidget(b);
        }
        botones->addWidget(salir);
        botones->addStretch(1);
        capa->addLayout(botones);
        salir->setText(QStringLiteral("ESC: Salir"));
        // Enter prints whatever was clicked last: the focus stays on the print button.
        salir->setFocusPolicy(Qt::NoFocus);
    }
    setFixedSize(tamano);
    // Centred on the main window's client area, by the rule of the fixed-size screens.
    if (fprincipal) {
        // The client area's corner is turned into screen coordinates, as move on a window expects,
        // and centredPosition adds the offset inside it. Without a main window the position is
        // left alone.
        const QRect cliente = fprincipal->contentsRect();
        move(fprincipal->mapToGlobal(cliente.topLeft()) + ui::centredPosition(cliente.size(), tamano));
    }
    return etiqueta;
}

// The dialog closes as accepted whether or not the document came out; impreso_ alone tells the two
// apart. To try again after an error the dialog has to be opened anew.
void TImpresionDocumento::imprima(bool general)
{
    impreso_ = impresor->imprima(general);
    accept();
}
