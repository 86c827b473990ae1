/*
 * Builds the stock query over EXISTENCIAS_DESDE_HASTA from the screen's controls and picks the
 * layout that prints it. The base class makes the common controls and composes the procedure call
 * with its values and a list of conditions; the derived screen adjusts the conditions, joins them
 * with donde() and adds the sort. Placeholders are positional, so a condition with a "?" must be
 * added in step with its values. antes_de_consulta() has to run before consulta(), which uses the
 * stand range it stores. The breakdown in Det steers the rest: which controls are usable, the sort
 * and the layout.
 */
#include "reports/rngexistencias.h"

#include "platform/db/clock.h"
#include "platform/report/report.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <initializer_list>
#include <utility>

// === what the stock screens share ================================================================

TRangoExistencias::TRangoExistencias(reportes::Marco marco, const QString &cero, int detalle, QWidget *parent)
    : TRangoReporte(std::move(marco), parent)
{
    Det = new QComboBox(this);
    Det->setObjectName(QStringLiteral("Det"));
    const std::pair<const char *, const char *> detalles[] = {{"Ninguno", "N"}, {"Bodega", "B"}, {"Lote", "L"}, {"Tercero", "T"}};
    // The one-letter key travels as item data; detalle() reads it back, so captions can change
    // without touching the query. The `detalle` index counts in this order: 1 opens the screen on
    // "Bodega".
    for (const auto &[texto, clave] : detalles)
        Det->addItem(QString::fromLatin1(texto), QString::fromLatin1(clave));
    Det->setCurrentIndex(detalle);
    ckcero = casilla(cero, "ckcero");
    ckStand = casilla(QStringLiteral("Ordenar por Stand"), "ckStand");
    Standi = new QLineEdit(this);
    Standi->setObjectName(QStringLiteral("Standi"));
    Standf = new QLineEdit(this);
    Standf->setObjectName(QStringLiteral("Standf"));
    for (QLineEdit *e : {Standi, Standf})
        e->setMaxLength(20);
    ckInactivos = casilla(QStringLiteral("Incluir artículos inactivos"), "ckInactivos");
    LbVence = new QLabel(QStringLiteral("Vencimientos:"), this);
    VenIni = new ui::DateBox(this);
    VenIni->setObjectName(QStringLiteral("VenIni"));
    VenFin = new ui::DateBox(this);
    VenFin->setObjectName(QStringLiteral("VenFin"));
    const QDate hoy = db::Clock::today();
    // The expiry range starts as the whole current year, but it filters nothing until ckVence is
    // ticked.
    VenIni->setDate(QDate(hoy.year(), 1, 1));
    VenFin->setDate(QDate(hoy.year(), 12, 31));
    ckVence = casilla(QStringLiteral("Validar rango"), "ckVence");

    // Row 3 and the right half of row 1 stay free for the derived screen's own boxes.
    QGridLayout *g = parametros();
    g->addWidget(new QLabel(QStringLiteral("Detalle:"), this), 0, 0);
    g->addWidget(Det, 0, 1);
    g->addWidget(ckInactivos, 0, 2, 1, 2);
    g->addWidget(ckcero, 1, 0, 1, 2);
    g->addWidget(ckStand, 2, 0, 1, 2);
    auto *stands = new QWidget(this);
    auto *capa = new QHBoxLayout(stands);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(new QLabel(QStringLiteral("Stands:"), stands));
    capa->addWidget(Standi);
    capa->addWidget(Standf);
    g->addWidget(stands, 2, 2, 1, 2);
    g->addWidget(LbVence, 5, 0);
    g->addWidget(VenIni, 5, 1);
    g->addWidget(VenFin, 5, 2);
    g->addWidget(ckVence, 5, 3);
    connect(Det, &QComboBox::currentIndexChanged, this, [this] { detalle_cambiado(); });
    // The first index was set before the signal was connected, so the controls are brought into
    // line by hand once.
    detalle_cambiado();
}

QCheckBox *TRangoExistencias::casilla(const QString &texto, const char *nombre)
{
    auto *c = new QCheckBox(texto, this);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QString TRangoExistencias::detalle() const { return Det->currentData().toString(); }

// The breakdown shows the expiry range for lots, allows the stand order for warehouses only and the
// warehouse range for every breakdown but none.
void TRangoExistencias::detalle_cambiado()
{
    const QString d = detalle();
    // The expiry controls are only hidden; ckVence keeps its tick, which is why
    // consulta_existencias() also asks por_lote().
    for (QWidget *w : std::initializer_list<QWidget *>{LbVence, VenIni, VenFin, ckVence})
        w->setVisible(por_lote());
    bodini->setEnabled(d != QLatin1String("N"));
    Bodfin->setEnabled(d != QLatin1String("N"));
    ckStand->setEnabled(d == QLatin1String("B"));
    // A disabled box would keep its tick, and the query and the layout both read it, so it is
    // cleared when the breakdown leaves "B".
    if (d != QLatin1String("B"))
        ckStand->setChecked(false);
}

// The query reads stands_ and not the boxes, so the range typed counts only after this has run.
void TRangoExistencias::antes_de_consulta()
{
    const QString i = Standi->text().trimmed(), f = Standf->text().trimmed();
    if (i.isEmpty() && f.isEmpty()) {
        Standi->setText(QStringLiteral("0"));
        Standf->setText(QStringLiteral("zz"));
        stands_ = {};
    } else {
        stands_ = {i, f};
    }
}

ConsultaReporte TRangoExistencias::consulta_existencias(const QString &reserva, const QString &peso, const QString &impuestos,
                                                        const QString &niif, QStringList &condiciones, bool orden_propio)
{
    ConsultaReporte c;
    const reportes::Rango art = rango_articulos(), fam = rango_familias(), grp = rango_grupos(), bod = rango_bodegas();
    // The date sent is the day after the one chosen, so that the whole cut-off day is included: 31
    // March is sent as 1 April. The eighteen values must follow the procedure's order, with the
    // branch last.
    c.parametros << EFecIni->date().addDays(1) << art.desde << art.hasta << fam.desde << fam.hasta << grp.desde << grp.hasta
                 << bod.desde << bod.hasta << orden() << (por_fabricante() ? QStringLiteral("M") : QStringLiteral("G"))
                 << detalle() << reserva << peso << impuestos
                 << (ckInactivos->isChecked() ? QStringLiteral("S") : QStringLiteral("N")) << niif << agencia_reporte.toInt();
    c.sql = QStringLiteral("select * from EXISTENCIAS_DESDE_HASTA(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    // The parenthesis stays open so that the subtotal can be added as a nineteenth value. It must
    // be added before any condition brings its own values, since those belong to placeholders
    // further on.
    if (orden_propio) {
        c.sql += QStringLiteral(", ?");
        c.parametros << subtotal();
    }
    c.sql += u')';
    // The value list itself is handed over, so this call must stay after the procedure's values
    // and before those for stands and expiry, the order in which the conditions are joined.
    const QString subgrupo = condicion_subgrupo(c.parametros);
    if (!subgrupo.isEmpty())
        condiciones << subgrupo;
    // Only exact zeros are dropped; negative quantities still pass.
    if (!ckcero->isChecked())
        condiciones << QStringLiteral("CANT <> 0");
    if (rango_stands()) {
        condiciones << QStringLiteral("STAND >= ? and STAND <= ?");
        c.parametros << stands_.desde << stands_.hasta;
    }
    // Both bounds are inclusive. Rows whose LOTEV is NULL fail the comparison and drop out once
    // the range is validated.
    if (por_lote() && ckVence->isChecked()) {
        condiciones << QStringLiteral("LOTEV >= ? and LOTEV <= ?");
        c.parametros << VenIni->date() << VenFin->date();
    }
    return c;
}

// A typed range alone does not filter: the stand order must be ticked too, which
// detalle_cambiado() permits only for the warehouse breakdown.
bool TRangoExistencias::rango_stands() const { return ckStand->isChecked() && !stands_.abierto(); }

// Two conditions "CANT <> 0" and "STAND >= ? and STAND <= ?" give " where CANT <> 0 and STAND >= ?
// and STAND <= ?". Conditions are joined without parentheses, so one containing an "or" would have
// to bring its own.
QString TRangoExistencias::donde(const QStringList &condiciones)
{
    return condiciones.isEmpty() ? QString() : QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
}

// === the stock report ============================================================================

namespace {

reportes::Marco marco_existencias()
{
    reportes::Marco m;
    m.clase = QStringLiteral("Tfrngexistencias");
    m.titulo = QStringLiteral("Existencias artículos");
    m.tamano = QSize(381, 450);
    m.proyecto = QStringLiteral("existencias");
    m.exportacion = QStringLiteral("Exis.Arti");
    return m;
}

}  // namespace

Tfrngexistencias::Tfrngexistencias(QWidget *parent)
    : TRangoExistencias(marco_existencias(), QStringLiteral("Incluir artículos sin existencia"), 1, parent)
{
    CkNeg = casilla(QStringLiteral("Sólo artículos en negativo"), "CkNeg");
    CkPlanilla = casilla(QStringLiteral("Incluir casillas para conteo"), "CkPlanilla");
    ckpeso = casilla(QStringLiteral("Incluir peso de los artículos"), "ckpeso");
    QGridLayout *g = parametros();
    g->addWidget(CkNeg, 1, 2, 1, 2);
    g->addWidget(CkPlanilla, 3, 0, 1, 2);
    g->addWidget(ckpeso, 3, 2, 1, 2);
    // This handler and the next make the two boxes exclusive. Each acts only on a tick, so the
    // untick it causes in the other box sets off nothing further, and both may be off.
    connect(ckcero, &QCheckBox::toggled, this, [this](bool si) {
        if (si)
            CkNeg->setChecked(false);
    });
    connect(CkNeg, &QCheckBox::toggled, this, [this](bool si) {
        if (si)
            ckcero->setChecked(false);
    });
    // Called here and not in the base constructor, so that it runs once this screen's boxes exist.
    termine_creacion();
}

ConsultaReporte Tfrngexistencias::consulta()
{
    const QString no = QStringLiteral("N");
    QStringList condiciones;
    // By warehouse, stand or lot the rows are sorted here; otherwise they come as the report lists
    // them: within the subtotal's codes, item by item, each item's warehouses in code order.
    const bool propio = !por_lote() && !ckpeso->isChecked() && !ckStand->isChecked();
    // Of the four flags this screen varies only the weight; reserved goods, taxes and NIIF stay at
    // "N".
    ConsultaReporte c =
        consulta_existencias(no, ckpeso->isChecked() ? QStringLiteral("S") : no, no, no, condiciones, propio);
    // Ticking CkNeg unticks ckcero, so "CANT <> 0" is in the list and is swapped for the stricter
    // test. Neither text has a placeholder, so the values stay aligned.
    if (CkNeg->isChecked()) {
        condiciones.removeAll(QStringLiteral("CANT <> 0"));
        condiciones << QStringLiteral("CANT < 0");
    }
    c.sql += donde(condiciones);
    const QString g = reportes::columnas_subtotal(subtotal()), o = columna_orden();
    // These three cases are the ones that make `propio` false; a new sort must be added in both
    // places. The subtotal's columns precede the item order so that each subtotal's rows stay
    // together.
    if (por_lote())
        c.sql += QStringLiteral(" order by ") + g + o + QStringLiteral(", LOTE");
    else if (ckpeso->isChecked())
        c.sql += QStringLiteral(" order by CODBOD, ") + g + o;
    else if (ckStand->isChecked())
        c.sql += QStringLiteral(" order by CODBOD, STAND, ") + g + o;
    // Otherwise nothing is sorted: the first page comes without reading the rest.
    return c;
}

QString Tfrngexistencias::reporte()
{
    // The count sheet is tested first and so wins over weight, stand and breakdown. Its layout
    // depends on a configuration setting: "SI" gives "Planillac", any other value "Planilla".
    if (CkPlanilla->isChecked())
        return fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("EXISTENCIAS"),
                                  QStringLiteral("INCLUIR CANTIDAD EN REPORTE DE PLANILLA DE CONTEO")) == QLatin1String("SI")
                   ? QStringLiteral("Planillac")
                   : QStringLiteral("Planilla");
    if (ckpeso->isChecked())
        return QStringLiteral("ExistePeso");
    if (ckStand->isChecked())
        return QStringLiteral("Existenciastand");
    // The breakdowns "B", "L" and "T" share one layout; only "N" gets "Existenciasc".
    if (detalle() != QLatin1String("N"))
        return QStringLiteral("Existencias");
    return QStringLiteral("Existenciasc");
}

// One warehouse broken down by warehouse: the item's header is not repeated per warehouse; the item
// goes on its own row instead.
void Tfrngexistencias::prepare_reporte(report::Report &r)
{
    if (reporte_elegido() != QLatin1String("Existencias") || detalle() != QLatin1String("B"))
        return;
    const reportes::Rango bod = rango_bodegas();
    // A single warehouse means a bounded range with equal ends, such as "01" to "01". The band is
    // checked as well, so a layout without "Articulo" is left as it is.
    if (bod.abierto() || bod.desde != bod.hasta || !r.hasBand(QStringLiteral("Articulo")))
        return;
    r.clearBandKey(QStringLiteral("Articulo"));
    // With the header gone, the detail row carries the item: its code goes into DetCodigo, and its
    // name takes the place of the warehouse in DetBodega.
    r.setText(QStringLiteral("DetCodigo"), QStringLiteral("[CODIGO]"));
    r.setText(QStringLiteral("DetBodega"), QStringLiteral("[NOMBRE]"));
}

QStringList Tfrngexistencias::columnas_exportacion() const
{
    return {QStringLiteral("CODIGO"),   QStringLiteral("NOMBRE"),    QStringLiteral("DESCORTA"),  QStringLiteral("CANT"),
            QStringLiteral("UNIDAD"),   QStringLiteral("COSTO"),     QStringLiteral("CODFAMI"),   QStringLiteral("CODGRUPO"),
            QStringLiteral("CODSUBG"),  QStringLiteral("CODMARC"),   QStringLiteral("CODSUBM"),   QStringLiteral("CODBOD"),
            QStringLiteral("ESTADO"),   QStringLiteral("COSTOTOT"),  QStringLiteral("STAND"),     QStringLiteral("ULTCOSTO"),
            QStringLiteral("FECHACOSTO"), QStringLiteral("RESERVADO"), QStringLiteral("ORDENADO"), QStringLiteral("CONSUMO"),
            QStringLiteral("IVA"),      QStringLiteral("LOTE"),      QStringLiteral("LOTEV"),     QStringLiteral("COSTO_LOTE"),
            QStringLiteral("CODBAR"),   QStringLiteral("PESOUNIT"),  QStringLiteral("PESOTOTAL"), QStringLiteral("NOMFAMI"),
            QStringLiteral("NOMGRUPO"), QStringLiteral("NOMSUBG"),   QStringLiteral("NOMMARC"),   QStringLiteral("NOMSUBM"),
            QStringLiteral("NOMBOD"),   QStringLiteral("PRECIO")};
}
