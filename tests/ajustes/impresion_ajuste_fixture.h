#pragma once

// What the adjustment print tests stand on: the demo company with the inventory data module, the print
// screens registered as the program registers them, and helpers that store adjustments and counts
// (header, then their lines, through the tables as the save applies them) and layouts.

#include "print/fixture.h"

#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "stock/imprajuste.h"
#include "stock/imprcompajuste.h"
#include "stock/pantallas_inventario.h"

#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"

#include <QDate>
#include <QLocale>
#include <QList>
#include <QString>
#include <QVariant>

#include <cmath>
#include <functional>

namespace impresion_ajuste {

// One line of an adjustment as the adjustment screen stores it: the count AJUS_EXNUE in the line's unit
// (AJUS_FACTOR base units each), the book stock AJUS_EXANT in base units.
struct Linea {
    const char *articulo;
    const char *exant;
    const char *exnue;
    const char *unidad = "UND";
    const char *factor = "1";
    const char *lote = nullptr;
    const char *codbar = nullptr;   // AJUS_CODBAR (the code as typed)
    const char *desc = nullptr;     // AJDE_DESC
    const char *bodega = "01";      // the line's warehouse (null: none stored)
    const char *costo = nullptr;    // AJDE_COSTO
};

constexpr double kEps = 1e-9;
// Letter paper: 0.0057 inch across and 0.0055 down per grid unit.
constexpr double kEx = 0.0057, kEy = 0.0055;

inline QString num(const db::Decimal &valor, int decimales = 2, bool moneda = false)
{
    return TImpresorFormato::formatee_numero(valor, decimales, moneda, QLocale());
}

// The text drawn with its left (or, for a number, right) edge at grid point (x, y) of a page.
inline QString texto_en(const print::Document &doc, int x, int y, int pagina = 1)
{
    for (const print::Element &e : doc.onPage(pagina))
        if (e.kind == print::Element::Text && std::abs(e.y - y * kEy) < kEps &&
            (std::abs(e.x - x * kEx) < kEps || std::abs(e.x + e.width - x * kEx) < 1e-6))
            return e.text;
    return {};
}

inline QVariant decimal(const char *texto)
{
    return texto ? QVariant::fromValue(dec(texto)) : QVariant();
}

inline QVariant texto(const char *t)
{
    return t ? QVariant(QString::fromUtf8(t)) : QVariant();
}

// A document of the comparison or of the print: header values beyond the lines.
struct Cabecera {
    QString pref = QStringLiteral("AJT");
    QString numero;
    QDate fecha{2026, 12, 10};
    QString bodega = QStringLiteral("01");
    QString stand;
    int pasada = 3;
    QString noajustar = QStringLiteral("S");
    QString concepto = QStringLiteral("CONTEO DE LA SALA");
    QVariant obs;
    QString anulado = QStringLiteral("N");
};

class ImpresionAjusteTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_inventario();
    }

    // Stores a registered adjustment or count (header, then its lines) with id `id`.
    void ajuste(int id, const Cabecera &c, const QList<Linea> &lineas)
    {
        const QString numero = c.numero.isEmpty() ? QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')) : c.numero;
        dm.Velquor.execute(QStringLiteral("insert into AJUSTES (AJUS_ID, TIDO_COD, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, "
                                          "AJUS_CONC, AJUS_STAND, AJUS_PASADA, AJUS_NOAJUSTAR, AJUS_OBS, AJUS_ANULADO, "
                                          "AJUS_USUARIO) values (?, 14, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?)"),
                           {id, c.pref, c.bodega, numero, c.fecha, c.concepto, c.stand.isEmpty() ? QVariant() : QVariant(c.stand),
                            c.pasada, QStringLiteral("S"), c.obs, dm.usuario_actual});
        int item = 0;
        for (const Linea &l : lineas)
            dm.Velquor.execute(
                QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, AJDE_DESC, "
                               "AJUS_EXANT, AJUS_EXNUE, AJUS_UNIDAD, AJUS_FACTOR, AJUS_LOTE, AJDE_COSTO, AJDE_ANULADO) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                {id, ++item, texto(l.codbar), QString::fromLatin1(l.articulo), texto(l.bodega), texto(l.desc), decimal(l.exant),
                 decimal(l.exnue), texto(l.unidad), decimal(l.factor), texto(l.lote), l.costo ? decimal(l.costo) : decimal("0")});
        // A count is stored as one; an adjustment in effect is confirmed afterwards, as the
        // consultation confirms a count (the database puts its lines into effect then).
        if (c.noajustar == QLatin1String("N"))
            dm.Velquor.execute(QStringLiteral("update AJUSTES set AJUS_NOAJUSTAR = 'N' where AJUS_ID = ?"), {id});
        if (c.anulado == QLatin1String("S"))
            anule(id);
    }
    // Annuls an adjustment as the search screen does: its flag.
    void anule(int id)
    {
        dm.Velquor.execute(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'S' where AJUS_ID = ?"), {id});
    }
    // A count of `n` lines of the lot item 200401 (line i: lot "A<i>", book stock 0, count i units).
    void conteo_de(int id, int n, const QString &pref = QStringLiteral("AJT"))
    {
        static QList<QByteArray> textos;
        QList<Linea> lineas;
        for (int i = 1; i <= n; ++i) {
            textos << QByteArray::number(i) << "A" + QByteArray::number(100 + i);
            lineas << Linea{"200401", "0", textos.at(textos.size() - 2).constData(), "UND", "1", textos.last().constData()};
        }
        Cabecera c;
        c.pref = pref;
        ajuste(id, c, lineas);
    }
    // The item's average cost at the end of a date, as the database keeps it.
    db::Decimal promedio(const char *articulo, const QDate &fecha = QDate(2026, 12, 10))
    {
        return db::toDecimalOrZero(dm.Velquor.selectValue(QStringLiteral("select COSTO from COSTO_PROMEDIO(?, ?)"),
                                                          {QString::fromLatin1(articulo), fecha}));
    }
    // A voucher of adjustment `id` with two local lines.
    void comprobante(int id)
    {
        const int consec = 9800 + id;
        // A document's voucher is its posting's to write: the owner puts it in, as a posting would.
        loc.exec(loc.companyPath(), QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                                   "ENCO_FECHA, ENCO_TIPOREF, ENCO_IDREF) values (?, 'AI', '0000', ?, '20261210', 14, ?)"),
                 {consec, QString::number(consec), id});
        for (int i = 1; i <= 2; ++i)
            loc.exec(loc.companyPath(), QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, "
                                                       "CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO) values (?, ?, ?, '890900123', "
                                                       "'AJUSTE', ?, ?)"),
                     {consec, i, i == 1 ? QStringLiteral("143505") : QStringLiteral("531520"),
                      QVariant::fromValue(db::Decimal(i == 1 ? 700 : 0)), QVariant::fromValue(db::Decimal(i == 1 ? 0 : 700))});
    }

    Impresion imprima(int id, Qt::Key tecla = Qt::Key_F2, bool pdf = true, const std::function<void(Tfimprajuste *)> &antes = {})
    {
        return imprima_pantalla<Tfimprajuste>(QStringLiteral("Tfimprajuste"), fdmInv->id_ajuste, id, tecla, pdf, antes);
    }

    TfdmInv inv;
};

}  // namespace impresion_ajuste
