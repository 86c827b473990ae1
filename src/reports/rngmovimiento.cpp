/*
 * Builds two period reports on the common range form: quantities moved per item, and the valued
 * kardex. The check boxes of each form decide the detail mark sent to the procedure, the extra
 * where conditions, the sort and which report layout is printed, so these have to stay in step.
 * Both start with the current month and share the logic that tells which group bands survive a
 * subtotal choice. The movement form also rewrites the bands and texts of its layout before
 * printing, and the kardex adds a calculated column to the rows it reads.
 */
#include "reports/rngmovimiento.h"

#include "reports/movimiento_articulo.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/report/report.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"
#include "shell/principal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>

#include <exception>

namespace reportes {

// The total bands of group, subgroup and brand come in as arguments because the two reports name
// them differently (TotGrupo against TGrup); TotFami and TotSubm are the same in both. Choice 2
// with TotGrupo keeps Fami, Grupo, TotFami and TotGrupo. A choice outside 1 to 5 keeps nothing.
QStringList bandas_conservadas(int subtotal, const QString &grupo, const QString &subgrupo, const QString &marca)
{
    switch (subtotal) {
    case 1:
        return {QStringLiteral("Fami"), QStringLiteral("TotFami")};
    case 2:
        return {QStringLiteral("Fami"), QStringLiteral("Grupo"), QStringLiteral("TotFami"), grupo};
    case 3:
        return {QStringLiteral("Fami"), QStringLiteral("Grupo"), QStringLiteral("SubGrupo"), QStringLiteral("TotFami"), grupo, subgrupo};
    case 4:
        return {QStringLiteral("Marca"), marca};
    case 5:
        return {QStringLiteral("Marca"), QStringLiteral("SubM"), marca, QStringLiteral("TotSubm")};
    default:
        return {};
    }
}

}  // namespace reportes

namespace {

// Called while the base class is being built, so the choice comes as an argument. The kardex has
// no warehouse list, which is why its consulta() adds no warehouse condition from one.
reportes::Marco marco_movimiento(bool kardex)
{
    reportes::Marco m;
    m.clase = kardex ? QStringLiteral("Tfrngkardexarti") : QStringLiteral("Tfrngcomprarti");
    m.titulo = kardex ? QStringLiteral("Kardex por artículo") : QStringLiteral("Movimiento por artículo");
    m.tamano = QSize(381, kardex ? 368 : 410);
    m.periodo = true;
    m.bodegas = kardex ? reportes::ListaBodegas::Ninguna : reportes::ListaBodegas::Activas;
    m.copia_familia = false;
    m.articulo_desde = kardex ? QString() : QStringLiteral("0");
    m.antes_del_orden = QString();
    m.proyecto = QStringLiteral("movimiento");
    m.exportacion = kardex ? QStringLiteral("Kardex.Arti") : QStringLiteral("MoviArti");
    return m;
}

void periodo_del_mes(ui::DateBox *desde, ui::DateBox *hasta)
{
    // The date is read once, so both ends fall in the same month even if midnight passes in
    // between. On 10 February of a leap year the period runs from the 1st to the 29th.
    const QDate hoy = db::Clock::today();
    desde->setDate(QDate(hoy.year(), hoy.month(), 1));
    hasta->setDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
}

QCheckBox *casilla(QWidget *padre, const QString &texto, const char *nombre)
{
    auto *c = new QCheckBox(texto, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

// The bands both layouts name alike. Each form adds its own four total bands to get the full set
// it subtracts from.
const QStringList kClasificacion = {QStringLiteral("Fami"),    QStringLiteral("Grupo"),    QStringLiteral("SubGrupo"),
                                    QStringLiteral("Marca"),   QStringLiteral("SubM"),     QStringLiteral("TotFami")};

QString fechas(const ui::DateBox *desde, const ui::DateBox *hasta)
{
    // The leading space separates this piece from the item range that the titles put just before
    // it.
    return QStringLiteral(" Fechas:") + desde->date().toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("...") +
           hasta->date().toString(QStringLiteral("yyyy/MM/dd"));
}

}  // namespace

// === the movement per item =======================================================================

Tfrngcomprarti::Tfrngcomprarti(QWidget *parent) : TRangoReporte(marco_movimiento(false), parent)
{
    periodo_del_mes(EFecIni, EFecFin);
    Ckdetalle = casilla(this, QStringLiteral("Incluir detalle del movimiento"), "Ckdetalle");
    Ckdetallel = casilla(this, QStringLiteral("Incluir detalle por lote"), "Ckdetallel");
    ckMov = casilla(this, QStringLiteral("Incluir artículos sin movimiento"), "ckMov");
    ckbodega = casilla(this, QStringLiteral("Incluir detalle por bodega"), "ckbodega");
    ckbodega->setChecked(true);
    QGridLayout *g = parametros();
    g->addWidget(Ckdetalle, 0, 0, 1, 2);
    g->addWidget(Ckdetallel, 0, 2, 1, 2);
    g->addWidget(ckMov, 1, 0, 1, 2);
    g->addWidget(ckbodega, 1, 2, 1, 2);
    // The movement detail and the lot detail exclude each other; the warehouse box follows the lots.
    connect(Ckdetalle, &QCheckBox::clicked, this, [this] { Ckdetallel->setChecked(!Ckdetalle->isChecked()); });
    // The handler above listens to clicked, which setChecked() does not emit, so the two cannot
    // call each other in a loop. This one listens to toggled and therefore also runs when the
    // other sets the lot box. Unticking the movement detail ticks the lots, and this handler then
    // disables Ckdetalle and ticks ckbodega; unticking the lots enables Ckdetalle again and
    // unticks ckbodega.
    connect(Ckdetallel, &QCheckBox::toggled, this, [this](bool lote) {
        if (lote)
            Ckdetalle->setChecked(false);
        Ckdetalle->setEnabled(!lote);
        ckbodega->setChecked(lote);
    });
    termine_creacion();
}

ConsultaReporte Tfrngcomprarti::consulta()
{
    ConsultaReporte c;
    const reportes::Rango art = rango_articulos(), fam = rango_familias(), grp = rango_grupos();
    // One mark carries both boxes: B for the movement detail, L for the lots, N for neither. B
    // would win if both were ticked, though the handlers in the constructor keep them apart.
    const QString detalle = Ckdetalle->isChecked() ? QStringLiteral("B") : Ckdetallel->isChecked() ? QStringLiteral("L") : QStringLiteral("N");
    // Twelve values for the twelve marks of the statement below, bound by position; the values of
    // the optional conditions have to come after them.
    c.parametros << detalle << EFecIni->date() << EFecFin->date() << art.desde << art.hasta << fam.desde << fam.hasta
                 << grp.desde << grp.hasta << (por_fabricante() ? QStringLiteral("M") : QStringLiteral("G")) << orden()
                 << agencia_reporte.toInt();
    c.sql = QStringLiteral("select * from REP_MOVIMIENTO_X_ARTICULO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QStringList condiciones;
    for (const QString &condicion : {condicion_bodega(c.parametros), condicion_subgrupo(c.parametros)})
        if (!condicion.isEmpty())
            condiciones << condicion;
    // This looks at movement alone, not at balances: an item with 50 units at the start and at the
    // end and nothing in or out is left out unless the box is ticked.
    if (!ckMov->isChecked())
        condiciones << QStringLiteral("(ENTRADAS <> 0 or SALIDAS <> 0)");
    if (!condiciones.isEmpty())
        c.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    // The sort must bring the rows of a band together, or its header and total would repeat. The
    // movement detail therefore puts the warehouse first, and the lot detail puts the lot before
    // the date within an item.
    c.sql += QStringLiteral(" order by ") + (Ckdetalle->isChecked() ? QStringLiteral("codbod, ") : QString()) +
             reportes::columnas_subtotal(subtotal()) + columna_orden() +
             (Ckdetallel->isChecked() ? QStringLiteral(", lote, fecha, cons") : QStringLiteral(", fecha, cons"));
    return c;
}

QString Tfrngcomprarti::reporte()
{
    // Both kinds of detail print the same layout; prepare_reporte() then adapts its bands to the
    // one chosen.
    return Ckdetalle->isChecked() || Ckdetallel->isChecked() ? QStringLiteral("Articulodet") : QStringLiteral("Articulocons");
}

QStringList Tfrngcomprarti::bandas_por_subtotal(int subtotal) const
{
    const QStringList todas = kClasificacion + QStringList{QStringLiteral("TotGrupo"), QStringLiteral("TotSubg"),
                                                           QStringLiteral("TotMarca"), QStringLiteral("TotSubm")};
    // What is left are the bands without a group key for this choice. With subtotal 2 these are
    // SubGrupo, Marca, SubM, TotSubg, TotMarca and TotSubm; with 0 all ten.
    return menos(todas, reportes::bandas_conservadas(subtotal, QStringLiteral("TotGrupo"), QStringLiteral("TotSubg"),
                                                     QStringLiteral("TotMarca")));
}

// The lot bands of the detailed report are off unless the lots are asked for; the warehouse bands
// break only with the movement detail.
void Tfrngcomprarti::prepare_reporte(report::Report &r)
{
    // The lot bands and texts are emptied first and filled in again further down when lots are
    // wanted. In the opposite order this block would wipe the lot settings.
    if (reporte_elegido() == QLatin1String("Articulodet")) {
        r.clearBandKey(QStringLiteral("Lote"));
        r.clearBandKey(QStringLiteral("TotLote"));
        for (const char *t : {"DataText22", "DataText24", "Text22", "Text23"})
            r.setText(QString::fromLatin1(t), QString());
    }
    if (!Ckdetalle->isChecked()) {
        r.clearBandKey(QStringLiteral("Bodega"));
        r.clearBandKey(QStringLiteral("TotBodega"));
    }
    if (Ckdetallel->isChecked()) {
        // The item code is part of the key because two items can carry the same lot number: lot A1
        // of item 10 followed by lot A1 of item 20 still makes two groups.
        for (const char *b : {"Lote", "TotLote"})
            r.setBandKey(QString::fromLatin1(b), {QStringLiteral("CODIGO"), QStringLiteral("LOTE")});
        r.setText(QStringLiteral("DataText22"), QStringLiteral("[LOTE]"));
        r.setText(QStringLiteral("DataText24"), QStringLiteral("[LO_VENCE]"));
        r.setText(QStringLiteral("Text22"), QStringLiteral("Lote"));
        r.setText(QStringLiteral("Text23"), QStringLiteral("Fecha vence"));
        // Keyed by item code alone, so the several lots of an item stay inside one item group with
        // one total.
        for (const char *b : {"Articulo", "TotArti"})
            r.setBandKey(QString::fromLatin1(b), {QStringLiteral("CODIGO")});
    }
}

QString Tfrngcomprarti::titulo_compuesto() const
{
    return QStringLiteral("Bod:") + bodegas_titulo() + Ord->currentText() + u':' + ArtIni->text() + QStringLiteral("...") +
           ArtFin->text() + fechas(EFecIni, EFecFin) + fragmentos_titulo();
}

QStringList Tfrngcomprarti::columnas_exportacion() const
{
    // The list is fixed: lot and document columns are named whatever detail is chosen.
    return {"CODIGO",  "NOMBRE",  "DESCORTA", "UNIDAD",  "CODFAMI",  "NOMFAMI",  "CODGRUPO", "NOMGRUPO", "CODSUBG",
            "NOMSUBG", "CODMARC", "NOMMARC",  "CODSUBM", "NOMSUBM",  "CODBOD",   "NOMBOD",   "LOTE",     "LO_VENCE",
            "SALDOINI", "ENTRADAS", "SALIDAS", "SALDOFIN", "TIPODOC", "PREFIJO", "NUMERO",   "FECHA",    "CONCEPTO",
            "NIT",     "NOMTERC", "CONS",     "PESOUNI", "PESOTOT"};
}

// === the kardex ==================================================================================

Tfrngkardexarti::Tfrngkardexarti(QWidget *parent) : TRangoReporte(marco_movimiento(true), parent)
{
    periodo_del_mes(EFecIni, EFecFin);
    Ckdetalle = casilla(this, QStringLiteral("Incluir detalle del movimiento"), "Ckdetalle");
    CkSinmov = casilla(this, QStringLiteral("Incluir artículos sin movimiento"), "CkSinmov");
    ckniif = casilla(this, QStringLiteral("Costos NIIF"), "ckniif");
    QGridLayout *g = parametros();
    g->addWidget(Ckdetalle, 0, 0, 1, 2);
    g->addWidget(CkSinmov, 0, 2, 1, 2);
    g->addWidget(ckniif, 1, 0, 1, 2);
    // The detailed kardex does not look at this box when it builds its conditions, so it is
    // disabled while the detail is on.
    connect(Ckdetalle, &QCheckBox::toggled, this, [this](bool detalle) { CkSinmov->setEnabled(!detalle); });
    termine_creacion();
}

ConsultaReporte Tfrngkardexarti::consulta()
{
    ConsultaReporte c;
    const reportes::Rango art = rango_articulos(), fam = rango_familias(), grp = rango_grupos();
    const bool detalle = Ckdetalle->isChecked();
    // Thirteen values by position; the NIIF mark goes between the order and the agency.
    c.parametros << (detalle ? QStringLiteral("S") : QStringLiteral("N")) << EFecIni->date() << EFecFin->date() << art.desde
                 << art.hasta << fam.desde << fam.hasta << grp.desde << grp.hasta
                 << (por_fabricante() ? QStringLiteral("M") : QStringLiteral("G")) << orden()
                 << (ckniif->isChecked() ? QStringLiteral("S") : QStringLiteral("N")) << agencia_reporte.toInt();
    c.sql = QStringLiteral("select * from REP_KARDEX_ARTICULO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QStringList condiciones;
    const QString subgrupo = condicion_subgrupo(c.parametros);
    if (!subgrupo.isEmpty())
        condiciones << subgrupo;
    // Wider than the test of the movement report: an item with an unchanged balance of 10 and no
    // movement stays, and a row goes when all four quantities are zero.
    if (!detalle && !CkSinmov->isChecked())
        condiciones << QStringLiteral("(SALDOINI <> 0 or SALDOFIN <> 0 or ENTRADAS <> 0 or SALIDAS <> 0)");
    // Limits the detail to the warehouses assigned to the user, taking the connection user of the
    // main window first and the one in fdm when that is empty. The value is added last because its
    // mark is the last one in the where clause.
    if (detalle && bodegas_por_usuario) {
        condiciones << QStringLiteral("exists (select 1 from BODEGAS_USUARIO u where u.BODE_COD = CODBOD and u.USER_COD = ?)");
        c.parametros << (fprincipal && !fprincipal->usuario_conexion.isEmpty() ? fprincipal->usuario_conexion
                                                                                : (fdm ? fdm->usuario_actual : QString()));
    }
    if (!condiciones.isEmpty())
        c.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    c.sql += QStringLiteral(" order by ") + reportes::columnas_subtotal(subtotal()) + columna_orden() + QStringLiteral(", fecha, cons");

    // Dif: the two closing costs' difference, exactly.
    c.calculadas = {columna_decimal(QStringLiteral("Dif"), 4)};
    // The positions arrive in the order of the names, and a negative one means the column is not
    // in the result. Without Dif nothing is written; a missing cost goes to dif_kardex() as an
    // empty QVariant instead of being read from a wrong place.
    c.calculo = calculo_por_nombre({"COSTOFIN", "COSFINAL", "Dif"}, [](QVariantList &fila, const QList<int> &p) {
        if (p[2] >= 0)
            fila[p[2]] = QVariant::fromValue(
                reportes::dif_kardex(p[0] >= 0 ? fila[p[0]] : QVariant(), p[1] >= 0 ? fila[p[1]] : QVariant()));
    });
    return c;
}

QString Tfrngkardexarti::reporte() { return Ckdetalle->isChecked() ? QStringLiteral("Kardexdet") : QStringLiteral("Kardexcons"); }

QStringList Tfrngkardexarti::bandas_por_subtotal(int subtotal) const
{
    const QStringList todas = kClasificacion + QStringList{QStringLiteral("TGrup"), QStringLiteral("TSubg"),
                                                           QStringLiteral("TMarc"), QStringLiteral("TotSubm")};
    return menos(todas, reportes::bandas_conservadas(subtotal, QStringLiteral("TGrup"), QStringLiteral("TSubg"), QStringLiteral("TMarc")));
}

QString Tfrngkardexarti::titulo_compuesto() const
{
    // Names the agency where the movement report names the warehouses, since this form has no
    // warehouse list.
    return QStringLiteral("Agencia:") + CboAgencia->currentText() + QStringLiteral(", ") + Ord->currentText() + u':' +
           ArtIni->text() + QStringLiteral("...") + ArtFin->text() + fechas(EFecIni, EFecFin) + fragmentos_titulo();
}

QStringList Tfrngkardexarti::columnas_exportacion() const
{
    return {"CODIGO",  "NOMBRE",   "DESCORTA", "UNIDAD",  "CODFAMI", "NOMFAMI",  "CODGRUPO", "NOMGRUPO", "CODSUBG",
            "NOMSUBG", "CODMARC",  "NOMMARC",  "CODSUBM", "NOMSUBM", "CODBOD",   "SALDOINI", "COSTOINI", "ENTRADAS",
            "COSTOENT", "SALIDAS", "COSTOSAL", "COSTOTOT", "SALDOFIN", "COSTOFIN", "TIPODOC", "PREFIJO", "NUMERO",
            "FECHA",   "CONCEPTO", "NIT",      "NOMTERC", "CANFINAL", "COSFINAL", "Dif"};
}
