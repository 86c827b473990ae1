/*
 * Turns the seller and date boxes into the parameters of the compliance query, its export columns
 * and its title. antes_de_consulta() settles the seller range in desde_ and hasta_, and consulta()
 * and titulo_compuesto() only read those fields, so it has to run before them.
 */
#include "routesales/salesforce/rngmetaventas.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

reportes::Marco marco_metas()
{
    reportes::Marco m;
    m.clase = QStringLiteral("Tfrngmetaventas");
    m.titulo = QStringLiteral("Cumplimiento metas de ventas");
    m.tamano = {396, 258};
    m.periodo = true;
    m.orden = false;
    m.articulos = false;
    m.bodegas = reportes::ListaBodegas::Ninguna;
    m.exportacion = QStringLiteral("Metaventas");
    m.carpeta = QStringLiteral("Facturacion/Reportes");
    m.trabajo = QStringLiteral("Reportes de facturación");
    return m;
}

const char *const kDesdeTodos = "0";
const char *const kHastaTodos = "999999";

}  // namespace

Tfrngmetaventas::Tfrngmetaventas(QWidget *parent) : TRangoReporte(marco_metas(), parent)
{
    const RangoVendedores vendedores = cree_rango_vendedores(QStringLiteral("Vendedores "), true);
    CbVendDesde = vendedores.desde;
    CbVendHasta = vendedores.hasta;
    // A "from" seller chosen fills an empty "to".
    connect(CbVendDesde, &QComboBox::activated, this, [this] {
        if (codigo(CbVendHasta).isEmpty())
            ponga_codigo(CbVendHasta, codigo(CbVendDesde));
    });

    const QDate hoy = db::Clock::today();
    EFecIni->setDate(QDate(hoy.year(), hoy.month(), 1));
    // The first of the month plus one month less one day gives the last day for any length of
    // month: 2024-02-01 goes to 2024-03-01 and back to 2024-02-29.
    EFecFin->setDate(QDate(hoy.year(), hoy.month(), 1).addMonths(1).addDays(-1));
    termine_creacion();
    // A user of a branch reports on that branch: the list does not appear.
    if (fdm && fdm->agencia_usuario != 0)
        GbBodegas->hide();
}

Tfrngmetaventas::~Tfrngmetaventas() = default;

// Entry 0 stands for no seller chosen, so it and an index of -1 both give an empty code.
QString Tfrngmetaventas::codigo(const QComboBox *caja)
{
    return caja->currentIndex() > 0 ? caja->currentData().toString() : QString();
}

void Tfrngmetaventas::ponga_codigo(QComboBox *caja, const QString &codigo)
{
    const int i = caja->findData(codigo);
    // A code that is not in the list gives -1 and falls back to entry 0, the empty choice.
    caja->setCurrentIndex(i > 0 ? i : 0);
}

void Tfrngmetaventas::antes_de_consulta()
{
    desde_ = codigo(CbVendDesde);
    hasta_ = codigo(CbVendHasta);
    // Both empty run from 0 to 999999. Only "from" 12 gives 12 to 12, and the box is filled to
    // match; only "to" 40 gives 0 to 40, with the "from" box left empty.
    if (desde_.isEmpty() && hasta_.isEmpty()) {
        desde_ = QString::fromLatin1(kDesdeTodos);
        hasta_ = QString::fromLatin1(kHastaTodos);
    } else if (hasta_.isEmpty()) {
        hasta_ = desde_;
        ponga_codigo(CbVendHasta, hasta_);
    } else if (desde_.isEmpty()) {
        desde_ = QString::fromLatin1(kDesdeTodos);
    }
}

ConsultaReporte Tfrngmetaventas::consulta()
{
    ConsultaReporte c;
    // The iif keeps a goal of 0 from dividing by zero and reports 0 for it; sales of 150 against a
    // goal of 200 give 75.00. The parameters follow the order of the question marks.
    c.sql = QStringLiteral("select CODVEND, NOMVEND, FECHA, META, VENTAS, COMIPORC, COMIMONTO, "
                           "cast(iif(META = 0, 0, VENTAS * 100 / META) as numeric(18,2)) as CUMPLIMIENTO "
                           "from REP_METAS_VENTAS(?, ?, ?, ?, ?)");
    c.parametros = {desde_.toInt(), hasta_.toInt(), EFecIni->date(), EFecFin->date(), agencia_reporte.toInt()};
    return c;
}

QStringList Tfrngmetaventas::columnas_exportacion() const
{
    return {QStringLiteral("CODVEND"), QStringLiteral("NOMVEND"), QStringLiteral("FECHA"), QStringLiteral("META"),
            QStringLiteral("VENTAS"), QStringLiteral("CUMPLIMIENTO"), QStringLiteral("COMIPORC"), QStringLiteral("COMIMONTO")};
}

QString Tfrngmetaventas::titulo_compuesto() const
{
    const QString formato = QStringLiteral("yyyy/MM/dd");
    return QStringLiteral(" Vendedores:") + desde_ + QStringLiteral("...") + hasta_ + QStringLiteral(" Fechas:") +
           EFecIni->date().toString(formato) + QStringLiteral("...") + EFecFin->date().toString(formato);
}
