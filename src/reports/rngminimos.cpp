/*
 * Two report forms share one class here: a flag given at construction picks the frame, procedure,
 * report, bands and export columns for the lower or the upper limit. consulta() lines up the
 * filter values in the order the procedure takes them, adds the optional warehouse and subgroup
 * conditions, and sorts by warehouse first. The subtotal choice drives both the sort columns and
 * the band table, so the two have to change together.
 */
#include "reports/rngminimos.h"

#include "platform/ui/datebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>

namespace {

// Takes the flag as an argument because the base class is built from this frame before maximos_
// has a value.
reportes::Marco marco_limites(bool maximos)
{
    reportes::Marco m;
    m.clase = maximos ? QStringLiteral("Tfrngmaximos") : QStringLiteral("Tfrngminimos");
    m.titulo = maximos ? QStringLiteral("Existencias sobre máximo") : QStringLiteral("Existencias bajo mínimo");
    m.tamano = QSize(381, 345);
    m.agencia = false;
    m.copia_familia = false;
    m.proyecto = QStringLiteral("existencias");
    m.exportacion = maximos ? QStringLiteral("maximos") : QStringLiteral("Minimos");
    return m;
}

}  // namespace

TRangoLimites::TRangoLimites(bool maximos, QWidget *parent) : TRangoReporte(marco_limites(maximos), parent), maximos_(maximos)
{
    cktodos = new QCheckBox(QStringLiteral("Incluir todos los artículos "), this);
    cktodos->setObjectName(QStringLiteral("cktodos"));
    parametros()->addWidget(cktodos, 0, 0, 1, 2);
    termine_creacion();
}

Tfrngminimos::Tfrngminimos(QWidget *parent) : TRangoLimites(false, parent) {}

Tfrngmaximos::Tfrngmaximos(QWidget *parent) : TRangoLimites(true, parent) {}

ConsultaReporte TRangoLimites::consulta()
{
    ConsultaReporte c;
    const reportes::Rango art = rango_articulos(), fam = rango_familias(), grp = rango_grupos();
    // Ten values bound by position: the order comes before the M/G mark, while the procedures in
    // rngmovimiento.cpp take those two the other way round.
    c.parametros << EFecIni->date() << art.desde << art.hasta << fam.desde << fam.hasta << grp.desde << grp.hasta << orden()
                 << (por_fabricante() ? QStringLiteral("M") : QStringLiteral("G"))
                 << (cktodos->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    c.sql = maximos_ ? QStringLiteral("select * from EXISTENCIAS_SOBRE_MAXIMO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     : QStringLiteral("select * from EXISTENCIAS_BAJO_MINIMO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QStringList condiciones;
    // The braced list runs left to right, so values the helpers add to c.parametros follow the ten
    // fixed ones in the same order as their conditions in the where clause.
    for (const QString &condicion : {condicion_bodega(c.parametros), condicion_subgrupo(c.parametros)})
        if (!condicion.isEmpty())
            condiciones << condicion;
    if (!condiciones.isEmpty())
        c.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    // Nothing separates the subtotal columns from the order column here, so columnas_subtotal()
    // must bring its own trailing comma.
    c.sql += QStringLiteral(" order by CODBOD, ") + reportes::columnas_subtotal(subtotal()) + columna_orden();
    return c;
}

QString TRangoLimites::reporte() { return maximos_ ? QStringLiteral("Maximos") : QStringLiteral("Minimos"); }

QStringList TRangoLimites::bandas_por_subtotal(int subtotal) const
{
    struct Fila {
        QStringList minimos, maximos;
    };
    const Fila tabla[] = {
        {{"Fami", "Grupo", "SubGrupo", "Marca", "SubM"}, {"TFami", "TGrupo", "TSubg", "TMarca", "TSubm"}},
        {{"Grupo", "SubGrupo", "Marca", "SubM"}, {"TGrupo", "TSubg", "TMarca", "TSubm"}},
        {{"SubGrupo", "Marca", "SubM"}, {"TSubg", "TMarca", "TSubm"}},
        {{"Marca", "SubM"}, {"TMarca", "TSubm"}},
        {{"Fami", "Grupo", "SubGrupo", "SubM"}, {"TFami", "TGrupo", "TSubg", "TSubm"}},
        {{"Fami", "Grupo", "SubGrupo"}, {"TFami", "TGrupo", "TSubg"}},
    };
    // A subtotal outside 0 to 5 falls back to row 0, which lists the whole classification: 1
    // leaves out Fami and TFami, 8 leaves out nothing.
    const Fila &f = tabla[subtotal >= 0 && subtotal < 6 ? subtotal : 0];
    return maximos_ ? f.minimos + f.maximos : f.minimos;
}

QString TRangoLimites::titulo_compuesto() const
{
    return QStringLiteral("Bod:") + bodegas_titulo() + u';' + Ord->currentText() + u':' + ArtIni->text() +
           QStringLiteral("...") + ArtFin->text() + QStringLiteral(" Corte:") + texto_corte() + fragmentos_titulo();
}

QStringList TRangoLimites::columnas_exportacion() const
{
    QStringList c = {QStringLiteral("CODIGO"),  QStringLiteral("NOMBRE"),   QStringLiteral("CANT"),    QStringLiteral("UNIDAD"),
                     QStringLiteral("CODGRUPO"), QStringLiteral("NOMGRUPO"), QStringLiteral("CODSUBG"), QStringLiteral("NOMSUBG"),
                     QStringLiteral("CODMARC"), QStringLiteral("NOMMARC"),  QStringLiteral("CODBOD"),  QStringLiteral("NOMBOD")};
    if (maximos_)
        c << QStringLiteral("STAND") << QStringLiteral("MAXIMO") << QStringLiteral("EXCEDENTE");
    else
        c << QStringLiteral("MINIMO") << QStringLiteral("FALTANTE");
    // The cost columns close both lists, giving 17 columns for the maximum and 16 for the minimum.
    return c << QStringLiteral("ULTCOSTO") << QStringLiteral("FECHACOSTO");
}
