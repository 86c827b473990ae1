/*
 * Turns a range of sellers and a period into the four parameters of PUNTOS_VENDEDOR_FECHAS.
 * antes_de_consulta() must run first: it reads the seller boxes into two pairs of fields, one
 * completed for the query and one left as chosen for the title. consulta() and titulo_compuesto()
 * then use those pairs, while both read the dates straight from their boxes.
 */
#include "routesales/loyalty/rngptosvend.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QPushButton>

namespace {

reportes::Marco marco_ptosvend()
{
    reportes::Marco m;
    m.clase = QStringLiteral("Tfrngptosvend");
    m.titulo = QStringLiteral("Puntos vendedor");
    m.tamano = {379, 248};
    m.periodo = true;
    m.orden = false;
    m.agencia = false;
    m.articulos = false;
    m.bodegas = reportes::ListaBodegas::Ninguna;
    m.exportacion = QStringLiteral("Puntosvend");
    m.carpeta = QStringLiteral("Facturacion/Reportes");
    m.trabajo = QStringLiteral("Reportes de inventario");
    m.boton_imprimir = QStringLiteral("F2: Imprimir");
    m.boton_exportar = QStringLiteral("F4: Exportar");
    m.boton_salir = QStringLiteral("Esc: Salir");
    return m;
}

const char *const kPtosVendDesde = "0";
const char *const kPtosVendHasta = "99999";

}  // namespace

Tfrngptosvend::Tfrngptosvend(QWidget *parent) : TRangoReporte(marco_ptosvend(), parent)
{
    const RangoVendedores vendedores = cree_rango_vendedores(QStringLiteral("Rango de vendedores"), false);
    CbVendDesde = vendedores.desde;
    CbVendHasta = vendedores.hasta;

    const QDate hoy = db::Clock::today();
    EFecIni->setDate(QDate(hoy.year(), hoy.month(), 1));
    // The last day is found by going to the first of the next month and back one day, which
    // handles every month length: 1 February becomes 1 March, then 28 or 29 February.
    EFecFin->setDate(QDate(hoy.year(), hoy.month(), 1).addMonths(1).addDays(-1));
    termine_creacion();
}

Tfrngptosvend::~Tfrngptosvend() = default;

// Index 0 counts as no choice, just as -1 does, so both give an empty code.
QString Tfrngptosvend::codigo(const QComboBox *caja)
{
    return caja->currentIndex() > 0 ? caja->currentData().toString() : QString();
}

void Tfrngptosvend::antes_de_consulta()
{
    // The title's codes are copied before the gaps are filled. With only "12" chosen as the start,
    // the query runs 12 to 12 while the title keeps an empty end.
    desde_titulo_ = codigo(CbVendDesde);
    hasta_titulo_ = codigo(CbVendHasta);
    desde_ = desde_titulo_;
    hasta_ = hasta_titulo_;
    if (desde_.isEmpty() && hasta_.isEmpty()) {
        desde_ = QString::fromLatin1(kPtosVendDesde);
        hasta_ = QString::fromLatin1(kPtosVendHasta);
    } else if (hasta_.isEmpty()) {
        hasta_ = desde_;
    } else if (desde_.isEmpty()) {
        desde_ = QString::fromLatin1(kPtosVendDesde);
    }
}

ConsultaReporte Tfrngptosvend::consulta()
{
    ConsultaReporte c;
    c.sql = QStringLiteral("select CODVEN, NOMVEN, FECDOC, NUMDOC, MONDOC, FECREC, NUMREC, MONREC, COMI, DB, CR, CLIENTE "
                           "from PUNTOS_VENDEDOR_FECHAS(?, ?, ?, ?)");
    // The values are bound by position, so their order must match the procedure's arguments.
    // toInt() gives 0 for text that is no number.
    c.parametros = {desde_.toInt(), hasta_.toInt(), EFecIni->date(), EFecFin->date()};
    return c;
}

// These names must match columns of the select in consulta(). CLIENTE is selected there but left
// out of the export.
QStringList Tfrngptosvend::columnas_exportacion() const
{
    return {QStringLiteral("CODVEN"), QStringLiteral("NOMVEN"), QStringLiteral("FECDOC"), QStringLiteral("NUMDOC"),
            QStringLiteral("MONDOC"), QStringLiteral("FECREC"), QStringLiteral("NUMREC"), QStringLiteral("MONREC"),
            QStringLiteral("COMI"),   QStringLiteral("DB"),     QStringLiteral("CR")};
}

QString Tfrngptosvend::titulo_compuesto() const
{
    const QString formato = QStringLiteral("yyyy/MM/dd");
    return QStringLiteral("Vendedores:") + desde_titulo_ + QStringLiteral("...") + hasta_titulo_ + QStringLiteral(" Fechas:") +
           EFecIni->date().toString(formato) + QStringLiteral("...") + EFecFin->date().toString(formato);
}
