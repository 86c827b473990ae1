/*
 * Builds the screen and the query for a report of inventory documents by item, one kind of
 * document at a time. The constructor lays out the controls; the query, layout, title, bands and
 * export settings then read them again on each call, so no choice is cached. ajustes() decides the
 * route: adjustments have their own procedure, layouts and columns, while the other kinds share a
 * procedure whose first argument is the document type. The SQL uses positional placeholders, so a
 * condition and its values must be added in the same order.
 */
#include "reports/rngcomproxart.h"

#include "reports/rngmovimiento.h"

#include "platform/db/clock.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"
#include "shell/principal.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSize>
#include <QVariant>

namespace {

reportes::Marco marco_comprobantes()
{
    reportes::Marco m;
    m.clase = QStringLiteral("Tfrngcomproxart");
    m.titulo = QStringLiteral("Comprobantes por artículo");
    m.tamano = QSize(383, 452);
    m.periodo = true;
    m.bodegas = reportes::ListaBodegas::Ninguna;
    m.copia_familia = false;
    m.proyecto = QStringLiteral("movimiento");
    m.exportacion = QStringLiteral("CompArti");
    m.boton_salir = QStringLiteral("Esc: Salir");
    return m;
}

// The user bound to USER_COD in the prefix filter. The connection user of fprincipal comes first;
// if it is empty, or fprincipal is null, the current user of fdm takes its place. With neither
// object the result is an empty string.
QString usuario_prefijos()
{
    QString u = fprincipal ? fprincipal->usuario_conexion : QString();
    if (u.isEmpty() && fdm)
        u = fdm->usuario_actual;
    return u;
}

// " WHERE " before the first condition, " AND " before the others.
void agregue_condicion(QString &sql, bool &hay, const QString &condicion)
{
    // The flag belongs to the caller and is carried from call to call: a user filter followed by a
    // prefix gives " WHERE EXISTS (...) AND PREFIJO = ?". The values are not handled here; the
    // caller appends them itself.
    sql += (hay ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + condicion;
    hay = true;
}

}  // namespace

// The position of a name is also its button id and, plus 11, its document type, so "Ordenes" at 7
// is type 18. Moving or inserting a name changes what the procedure is asked for, and kAjustes
// must keep pointing at "Ajustes saldos".
const QStringList &Tfrngcomproxart::comprobantes()
{
    static const QStringList k = {QStringLiteral("Entradas"),       QStringLiteral("Salidas"),   QStringLiteral("Transferencias"),
                                  QStringLiteral("Ajustes saldos"), QStringLiteral("Ensambles"), QStringLiteral("Desensambles"),
                                  QStringLiteral("Reservas"),       QStringLiteral("Ordenes")};
    return k;
}

Tfrngcomproxart::Tfrngcomproxart(QWidget *parent) : TRangoReporte(marco_comprobantes(), parent)
{
    // The period starts as the whole current month; daysInMonth() gives the right last day, 29 in
    // February of a leap year.
    const QDate hoy = db::Clock::today();
    EFecIni->setDate(QDate(hoy.year(), hoy.month(), 1));
    EFecFin->setDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    Panel5->setObjectName(QStringLiteral("Panel6"));

    GbComprobantes = new QGroupBox(QStringLiteral(" Comprobantes "), this);
    GbComprobantes->setObjectName(QStringLiteral("Rgcompr"));
    auto *rejilla = new QGridLayout(GbComprobantes);
    rejilla->setContentsMargins(6, 2, 6, 2);
    rejilla->setVerticalSpacing(1);
    Rgcompr = new QButtonGroup(this);
    const QStringList &nombres = comprobantes();
    for (int i = 0; i < nombres.size(); ++i) {
        auto *b = new QRadioButton(nombres[i], GbComprobantes);
        b->setObjectName(QStringLiteral("Rgcompr%1").arg(i));
        // The id has to be the index, because comprobante() returns checkedId() directly. The
        // buttons go two to a row: index 5 lands in row 2, column 1, counting from zero.
        Rgcompr->addButton(b, i);
        rejilla->addWidget(b, i / 2, i % 2);
    }
    Rgcompr->button(0)->setChecked(true);

    auto *incluir = new QGroupBox(QStringLiteral("Incluir "), this);
    auto *capa_incluir = new QHBoxLayout(incluir);
    capa_incluir->setContentsMargins(6, 2, 6, 2);
    CkDetalle = new QCheckBox(QStringLiteral("Detalle de comprobantes"), incluir);
    CkDetalle->setObjectName(QStringLiteral("CkDetalle"));
    capa_incluir->addWidget(CkDetalle);

    Pref = new QLineEdit(this);
    Pref->setObjectName(QStringLiteral("Pref"));
    Pref->setMaxLength(4);

    QGridLayout *g = parametros();
    g->addWidget(GbComprobantes, 0, 0, 1, 4);
    g->addWidget(incluir, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Prefijo:"), this), 1, 2);
    g->addWidget(Pref, 1, 3);

    // Read once, when the screen is built, so a later change of the setting does not reach a
    // screen already open. Without fdm, or with a value other than exactly "SI", no filter by user
    // is added.
    if (fdm)
        prefijos_por_usuario = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("DOCUMENTOS"),
                                                  QStringLiteral("FILTRAR PREFIJOS POR USUARIO")) == QLatin1String("SI");
    termine_creacion();
    // The branch is the user's when the user has one: then there is nothing to
    // choose.
    if (fdm && fdm->agencia_usuario != 0)
        GbBodegas->hide();
}

// checkedId() is -1 when no button is checked; that case counts as index 0, "Entradas", so the
// document type never falls below 11.
int Tfrngcomproxart::comprobante() const { return Rgcompr->checkedId() < 0 ? 0 : Rgcompr->checkedId(); }

void Tfrngcomproxart::elija_comprobante(int indice)
{
    // An index without a button gives null here, and the current choice stays as it was.
    if (QAbstractButton *b = Rgcompr->button(indice))
        b->setChecked(true);
}

// Works in three steps: the procedure call with its own values, the optional conditions on the
// rows it returns, and the ordering. The values of the conditions must follow those of the call,
// because their placeholders come later in the text.
ConsultaReporte Tfrngcomproxart::consulta()
{
    ConsultaReporte c;
    const reportes::Rango art = rango_articulos(), fam = rango_familias(), grp = rango_grupos();
    const bool detalle = CkDetalle->isChecked();
    const QString agrupa = por_fabricante() ? QStringLiteral("M") : QStringLiteral("G");
    const QString prefijo = Pref->text().trimmed();
    bool hay = false;
    if (ajustes()) {
        // The adjustments: every prefix the user asks for, whatever prefixes the
        // user has.
        c.parametros << (detalle ? QStringLiteral("S") : QStringLiteral("N")) << EFecIni->date() << EFecFin->date() << art.desde
                     << art.hasta << fam.desde << fam.hasta << grp.desde << grp.hasta << agrupa << orden() << agencia_reporte.toInt();
        c.sql = QStringLiteral("select * from REP_AJUSTES_ARTICULO(?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?)");
    } else {
        // Thirteen values for thirteen placeholders. Besides the leading document type, orden()
        // comes before agrupa here and after it in the adjustments call, so the two lists cannot
        // be merged as they stand.
        c.parametros << tipo_documento() << (detalle ? QStringLiteral("S") : QStringLiteral("N")) << EFecIni->date() << EFecFin->date()
                     << art.desde << art.hasta << fam.desde << fam.hasta << grp.desde << grp.hasta << orden() << agrupa
                     << agencia_reporte.toInt();
        c.sql = QStringLiteral("select * from REP_COMPROBANTES_ARTICULO(?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        if (prefijos_por_usuario) {
            agregue_condicion(c.sql, hay,
                              QStringLiteral("EXISTS (SELECT u.USER_COD FROM PREFIJOS_USUARIO u "
                                             "WHERE u.TIDO_COD = ? AND u.PREF_PRE = "
                                             "PREFIJO AND u.USER_COD = ?)"));
            // The document type is bound a second time: the call has already consumed the first
            // one, and the subquery has its own placeholder for it.
            c.parametros << tipo_documento() << usuario_prefijos();
        }
    }
    if (!prefijo.isEmpty()) {
        agregue_condicion(c.sql, hay, QStringLiteral("PREFIJO = ?"));
        c.parametros << prefijo;
    }
    // The subgroup values are collected in a list of their own and appended once the condition is
    // in the SQL, which keeps them behind the prefix value.
    QVariantList subgrupo_valores;
    const QString subgrupo = condicion_subgrupo(subgrupo_valores);
    if (!subgrupo.isEmpty()) {
        agregue_condicion(c.sql, hay, subgrupo);
        c.parametros += subgrupo_valores;
    }
    // Nothing is put between the subtotal columns and the item column, so columnas_subtotal() must
    // bring its own trailing comma. The subtotal columns lead so that the rows of a group arrive
    // together. After the item, the detail goes by date, prefix and number, with cons as a last
    // key except for adjustments; the summary goes by prefix.
    c.sql += QStringLiteral(" order by ") + reportes::columnas_subtotal(subtotal()) + columna_orden();
    if (detalle)
        c.sql += ajustes() ? QStringLiteral(", fecha, prefijo, numero") : QStringLiteral(", fecha, prefijo, numero, cons");
    else
        c.sql += QStringLiteral(", prefijo");
    return c;
}

QString Tfrngcomproxart::reporte()
{
    if (ajustes())
        return CkDetalle->isChecked() ? QStringLiteral("Ajusartidet") : QStringLiteral("Ajusarticons");
    return CkDetalle->isChecked() ? QStringLiteral("Comprartidet") : QStringLiteral("Comprarticons");
}

// The result is what remains of the full set once the bands kept for this subtotal are taken away,
// that is, the bands the report does without.
QStringList Tfrngcomproxart::bandas_por_subtotal(int subtotal) const
{
    const QStringList todas = {QStringLiteral("Fami"),     QStringLiteral("Grupo"),   QStringLiteral("SubGrupo"), QStringLiteral("Marca"),
                               QStringLiteral("SubM"),     QStringLiteral("TotFami"), QStringLiteral("TotGrupo"), QStringLiteral("TotSubg"),
                               QStringLiteral("TotMarca"), QStringLiteral("TotSubm")};
    return menos(todas,
                 reportes::bandas_conservadas(subtotal, QStringLiteral("TotGrupo"), QStringLiteral("TotSubg"), QStringLiteral("TotMarca")));
}

QString Tfrngcomproxart::titulo_compuesto() const
{
    QString t = comprobantes().value(comprobante()) + fragmento_titulo(";Fam:", FamIni, FamFin) +
                fragmento_titulo(";Grp:", GrpIni, GrpFin) + fragmento_titulo(";Sub:", SubIni, SubFin) +
                fragmento_titulo(";Fab:", MarIni, MarFin) + fragmento_titulo(";Mar:", SubmIni, SubmFin) + u';' + Ord->currentText() + u':' +
                ArtIni->text() + QStringLiteral("...") + ArtFin->text() + QStringLiteral(" Fechas:") +
                EFecIni->date().toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("...") +
                EFecFin->date().toString(QStringLiteral("yyyy/MM/dd"));
    // The prefix is trimmed as in consulta(), so a box holding just spaces neither filters nor
    // shows in the title.
    if (!Pref->text().trimmed().isEmpty())
        t += QStringLiteral(" Pref:") + Pref->text().trimmed();
    return t;
}

// Takes the place of the fixed name in the frame, which cannot tell adjustments from the other
// documents.
QString Tfrngcomproxart::nombre_exportacion() const { return ajustes() ? QStringLiteral("Ajusarti") : QStringLiteral("CompArti"); }

QStringList Tfrngcomproxart::columnas_exportacion() const
{
    if (ajustes())
        return {"CODIGO",   "NOMBRE", "UNIDAD",  "CODGRUPO", "NOMGRUPO", "CODSUBG", "NOMSUBG", "CODMARC",
                "NOMMARC",  "CODBOD", "STAND",   "PREFIJO",  "NUMERO",   "FECHA",   "CANTANT", "CANTNUE",
                "AJUSCANT", "COSTO",  "AJUSTOT", "PORCENTA", "CODFAMI",  "NOMFAMI", "CODSUBM", "NOMSUBM"};
    return {"CODIGO",   "NOMBRE",  "UNIDAD",  "CODGRUPO", "NOMGRUPO", "CODSUBG",  "NOMSUBG",     "CODMARC", "NOMMARC", "CODBOD",
            "NOMTIPO",  "PREFIJO", "NUMERO",  "FECHA",    "CONCEPTO", "NIT",      "NOMTERC",     "CONS",    "CANT",    "COSTO",
            "COSTOTOT", "CODFAMI", "NOMFAMI", "CODSUBM",  "NOMSUBM",  "ULTCOSTO", "ULTCOSTOTOT", "IVAPORC"};
}
