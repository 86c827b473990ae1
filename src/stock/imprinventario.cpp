/*
 * Carries the steps that the constructors of the stock print screens run in a fixed order: take
 * the document's id, read its rows into impresor, then register the keywords the layout may use.
 * The state they share is id_documento, the rows held by impresor and SumIva_, which the derived
 * class fills between reading and registering. Computed keywords are closures over the screen, so
 * they read the current row and the sums when they are called, not when they are registered.
 */
#include "stock/imprinventario.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "stock/dminv.h"

#include <QLabel>
#include <QPushButton>

TImpresionInventario::TImpresionInventario(int tipo, const QString &caption, const QString &texto, QWidget *parent,
                                           QSize tamano)
    : TImpresionDocumento(tipo, caption, parent)
{
    // The window of the family: the text over a row of two buttons. F10 is a key only.
    LbTexto = ponga_ventana(texto, tamano);
    // The buttons are found by object name, so ponga_ventana must have run first; a name changed
    // there would leave these pointers null.
    BtImprimir = findChild<QPushButton *>(QStringLiteral("BtImprimir"));
    BtSalir = findChild<QPushButton *>(QStringLiteral("BtSalir"));
}

void TImpresionInventario::tome_id(QString &slot)
{
    // A stale id left in the slot would print the wrong document the next time.
    const QString id = ::tome_texto(slot);
    // The slot is already emptied here, so a preview that wins over it leaves no id behind either.
    if (fdm && fdm->tipo_documento_vista_previa == impresor->tipo_documento) {
        id_documento = QString::number(tome(fdm->id_documento_vista_previa));
        // Zero ends the hand-off; otherwise the next window of this type would take the preview's
        // document again.
        fdm->tipo_documento_vista_previa = 0;
    } else {
        id_documento = id;
    }
}

void TImpresionInventario::tome_id(QString TfdmInv::*ranura)
{
    // Gives the other overload a string to bind to when there is no module; a preview can still
    // supply the id.
    QString ninguno;
    tome_id(fdmInv ? fdmInv->*ranura : ninguno);
}

QString TImpresionInventario::numero_impreso() const
{
    // Joined with no separator or padding: "0000" and "000123" give "0000000123".
    return impresor->columna(QStringLiteral("PREF")).toString() + impresor->columna(QStringLiteral("NUMERO")).toString();
}

db::Decimal TImpresionInventario::Totconimp() const
{
    // TOTALDOC is repeated on every row, so any current row serves: 1000 with a SumIva_ of 190
    // gives 1190.
    return db::toDecimalOrZero(impresor->columna(QStringLiteral("TOTALDOC"))) + SumIva_;
}

void TImpresionInventario::agregue_vocabulario(const Columna *columnas, std::size_t n)
{
    using Bloque = TImpresorFormato::Bloque;
    using Clase = TImpresorFormato::Clase;
    for (std::size_t i = 0; i < n; ++i)
        impresor->agregue_columna(QString::fromLatin1(columnas[i].clave), columnas[i].bloque, columnas[i].clase,
                                  QString::fromLatin1(columnas[i].columna));
    const OpcionesVocabulario &o = opciones_vocabulario;
    // One of three outcomes: the rows' sum, the named column (the order's "IVADOC"), or no keyword
    // at all when iva_total is false, as for the reservation.
    if (o.iva_total && o.columna_iva_total.isEmpty())
        impresor->agregue(QStringLiteral("IVA TOTAL"), Bloque::Pagina, Clase::Numero,
                          [this] { return QVariant::fromValue(SumIva_); });
    else if (o.iva_total)
        impresor->agregue_columna(QStringLiteral("IVA TOTAL"), Bloque::Pagina, Clase::Numero, o.columna_iva_total);
    if (o.total_mas_iva)
        impresor->agregue(QStringLiteral("TOTAL MAS IVA"), Bloque::Pagina, Clase::Numero,
                          [this] { return QVariant::fromValue(Totconimp()); });
    // The engine has already put this keyword in its vocabulary, so a kind without it must take it
    // out.
    if (!o.fecha_letras)
        impresor->vocabulario_formato.removeIf([](const TImpresorFormato::Palabra &p) {
            return p.bloque == Bloque::Pagina && p.clave == QLatin1String("FECHA LETRAS");
        });
    impresor->agregue(QStringLiteral("ARTICULO BARRAS"), Bloque::Fila, Clase::Texto, [this] { return barras_articulo(); });
    impresor->agregue(QStringLiteral("ARTICULO DESC. ADICIONAL"), Bloque::Fila, Clase::Texto,
                      [this] { return descripcion_adicional(); });
}

void TImpresionInventario::lea_documento(const QString &procedimiento, const QString &tabla, const QString &clave,
                                         const QString &columna_anulado, bool contabilizacion)
{
    bool ok = false;
    // Text such as "" or "12x" fails here, and so does a number too large for int.
    const int id = id_documento.toInt(&ok);
    if (!ok)
        return;
    impresor->id_documento = id;
    // The procedure, table and columns are the document type's own names, fixed in the code; the id
    // is bound.
    impresor->cargue_documento(QStringLiteral("select * from %1(?)").arg(procedimiento), {id});
    // The match is exact; a query that yields no value compares as empty text and so counts as not
    // annulled.
    impresor->anulado =
        consulta(QStringLiteral("select %1 from %2 where %3 = ?").arg(columna_anulado, tabla, clave), {id}).toString() ==
        QLatin1String("S");
    if (contabilizacion)
        impresor->cargue_contabilizacion();
}

void TImpresionInventario::lea_filas(const QString &sql, const QVariantList &params, const QString &columna_prefijo)
{
    impresor->cargue_documento(sql, params);
    // Rows without a prefix find no layout: a prefix no layout can have stands for it.
    const QString prefijo = impresor->columna(columna_prefijo).toString().trimmed();
    // Must follow the load, since the prefix comes from the rows; a prefix of blanks alone is
    // trimmed to empty and treated the same.
    impresor->prefijo_formato = prefijo.isEmpty() ? QStringLiteral(" ") : prefijo;
}

// Returns the first column of the first row. A missing module, no row and a failed query all give
// the same invalid QVariant, so callers cannot tell them apart.
QVariant TImpresionInventario::consulta(const QString &sql, const QVariantList &params) const
{
    if (!fdm)
        return {};
    try {
        const db::Row r = fdm->Velquor.selectOne(sql, params);
        return r.isEmpty() ? QVariant() : r.value(0);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}

db::Decimal TImpresionInventario::suma(const QString &columna) const
{
    db::Decimal total(0);
    // Values that are not numbers are skipped: 190, a blank and 38 add up to 228.
    for (const TImpresorFormato::Fila &f : impresor->filas())
        if (const auto d = db::toDecimal(f.value(columna.toUpper())))
            total = total + *d;
    return total;
}

QVariant TImpresionInventario::barras_articulo() const
{
    const QString articulo = impresor->columna(QStringLiteral("ARTICULO")).toString();
    if (articulo.isEmpty())
        return {};
    // The unit is part of the search, so an item with separate codes for a box and a piece prints
    // the one of the row's unit.
    const QVariant v = consulta(QStringLiteral("select first 1 COBA_COD from BARRAS_ARTICULO where COBA_ACTIVO = 'S' "
                                               "and ARTI_COD = ? and COBA_UNIDAD = ?"),
                                {articulo, impresor->columna(opciones_vocabulario.columna_unidad).toString()});
    return v.toString().trimmed().isEmpty() ? QVariant() : v;
}

QVariant TImpresionInventario::descripcion_adicional() const
{
    const QString articulo = impresor->columna(QStringLiteral("ARTICULO")).toString();
    if (articulo.isEmpty())
        return {};
    const QVariant v = consulta(QStringLiteral("select ARTI_OBS from ARTICULO where ARTI_COD = ?"), {articulo});
    // Blank text becomes an invalid value; other text is returned untrimmed.
    return v.toString().trimmed().isEmpty() ? QVariant() : v;
}
