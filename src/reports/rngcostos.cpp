/*
 * Builds the inventory cost report: its check boxes, its query, and the cost columns worked out
 * row by row. The boxes are gathered into one set of options that is used twice, first to derive
 * the arguments of the procedure and then to calculate each row as it is read. Ordering and bands
 * depend on the same choices (subtotal, lots and stand), so a change to the sort order has to be
 * matched in the band methods.
 */
#include "reports/costos_inventario.h"
#include "reports/rngexistencias.h"

#include "platform/db/numberformat.h"
#include "platform/report/report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

#include <utility>

namespace {

reportes::Marco marco_costos()
{
    reportes::Marco m;
    m.clase = QStringLiteral("Tfrngcostos");
    m.titulo = QStringLiteral("Costo inventario");
    m.tamano = QSize(381, 450);
    m.articulo_desde = QString();
    m.tarifa_iva = true;
    m.antes_del_orden = QString();
    m.proyecto = QStringLiteral("existencias");
    m.exportacion = QStringLiteral("Costo.Inven");
    return m;
}

// The subtotal index that groups by VAT rate. It is handled apart in consulta(), where the column
// is iva, and in bandas_por_subtotal(), where the "Iva" bands are the ones kept.
constexpr int kTarifaIva = 6;


}  // namespace

Tfrngcostos::Tfrngcostos(QWidget *parent)
    : TRangoExistencias(marco_costos(), QStringLiteral("Incluir artículos con existencia cero"), 0, parent)
{
    ckultimo = casilla(QStringLiteral("Artículos a último costo"), "ckultimo");
    CkMasiva = casilla(QStringLiteral("Sumar impuestos"), "CkMasiva");
    CkReserva = casilla(QStringLiteral("Descontar mcia reservada"), "CkReserva");
    Ckconsumo = casilla(QStringLiteral("Discriminar impoconsumo"), "Ckconsumo");
    ckNiif = casilla(QStringLiteral("Costos NIIF"), "ckNiif");
    QGridLayout *g = parametros();
    g->addWidget(ckultimo, 1, 2, 1, 2);
    g->addWidget(CkMasiva, 3, 0, 1, 2);
    g->addWidget(CkReserva, 3, 2, 1, 2);
    g->addWidget(Ckconsumo, 4, 0, 1, 2);
    g->addWidget(ckNiif, 4, 2, 1, 2);
    termine_creacion();
}

ConsultaReporte Tfrngcostos::consulta()
{
    reportes::OpcionesCosto opciones;
    opciones.ultimo_costo = ckultimo->isChecked();
    opciones.sumar_impuestos = CkMasiva->isChecked();
    opciones.descontar_reservada = CkReserva->isChecked();
    opciones.niif = ckNiif->isChecked();
    // The procedure gets its flags from the same options that the row calculation uses below, so
    // that both sides agree on what the costs already include.
    const reportes::ArgumentosCosto a = reportes::argumentos_costo(opciones);
    QStringList condiciones;
    // The call also fills condiciones, which is why donde() can turn the list into SQL only
    // afterwards.
    ConsultaReporte c = consulta_existencias(a.reserva, QStringLiteral("N"), a.impuestos, a.niif, condiciones);
    c.sql += donde(condiciones);
    const bool iva = subtotal() == kTarifaIva;
    const QString g = iva ? QStringLiteral("iva, ") : reportes::columnas_subtotal(subtotal()), o = columna_orden();
    // Lots are ordered without the warehouse, in step with prepare_reporte(), which drops the
    // warehouse bands for them in the "Costos" layout. In the other cases without a VAT subtotal
    // the warehouse leads, followed by the stand if it was asked for.
    if (por_lote())
        c.sql += QStringLiteral(" order by ") + g + o;
    else if (ckStand->isChecked())
        c.sql += iva ? QStringLiteral(" order by iva, STAND, ") + o : QStringLiteral(" order by CODBOD, STAND, ") + g + o;
    else
        c.sql += iva ? QStringLiteral(" order by CODBOD, iva, ") + o : QStringLiteral(" order by CODBOD, ") + g + o;

    // The computed columns, row by row as the rows are read.
    c.calculadas = {columna_decimal(QStringLiteral("Exist"), 4), columna_decimal(QStringLiteral("CostoFis"), 2),
                    columna_decimal(QStringLiteral("Costosin"), 2)};
    // The lambda gets the positions of the named columns in p, in the order of this list, with a
    // negative position for a column the row does not have. It holds its own copy of the options
    // because it runs after consulta() has returned.
    c.calculo = calculo_por_nombre(
        {"CANT", "COSTO", "COSTOTOT", "ULTCOSTO", "RESERVADO", "CONSUMO", "IVA", "Exist", "CostoFis", "Costosin"},
        [opciones](QVariantList &fila, const QList<int> &p) {
            // A column that is absent counts as zero, so the calculation needs no special cases.
            auto valor = [&fila, &p](int i) { return p[i] >= 0 ? db::toDecimalOrZero(fila[p[i]]) : db::Decimal(); };
            reportes::FilaCosto f;
            f.cant = valor(0);
            f.costo = valor(1);
            f.costotot = valor(2);
            f.ultcosto = valor(3);
            f.reservado = valor(4);
            f.consumo = valor(5);
            f.iva = valor(6);
            const reportes::CostosFila r = reportes::costos_fila(f, opciones);
            // Positions 1 and 2, COSTO and COSTOTOT, are inputs as well as outputs. All inputs are
            // therefore read into f before anything is written back; CANT and ULTCOSTO are left
            // untouched.
            const std::pair<int, db::Decimal> salidas[] = {{1, r.costo}, {2, r.costotot}, {7, r.exist}, {8, r.costoFis}, {9, r.costosin}};
            for (const auto &[i, v] : salidas)
                if (p[i] >= 0)
                    fila[p[i]] = QVariant::fromValue(v);
        });
    return c;
}

QString Tfrngcostos::reporte() { return Ckconsumo->isChecked() ? QStringLiteral("Costoscons") : QStringLiteral("Costos"); }

QStringList Tfrngcostos::bandas_por_subtotal(int subtotal) const
{
    // Lists the bands to leave out, so the ones kept are those missing from each list: case 2
    // names neither "Fami" nor "Grupo" and keeps both with their totals. An index not listed here
    // leaves out all the subtotal bands.
    switch (subtotal) {
    case 1:
        return {"Grupo", "SubGrupo", "Fabr", "Marca", "Iva", "TotGrupo", "TotSubg", "TotFabr", "TotMarca", "TotIva"};
    case 2:
        return {"SubGrupo", "Fabr", "Marca", "Iva", "TotSubg", "TotFabr", "TotMarca", "TotIva"};
    case 3:
        return {"Fabr", "Marca", "Iva", "TotFabr", "TotMarca", "TotIva"};
    case 4:
        return {"Marca", "Fami", "Grupo", "SubGrupo", "Iva", "TotMarca", "TotFami", "TotGrupo", "TotSubg", "TotIva"};
    case 5:
        return {"Fami", "Grupo", "SubGrupo", "Iva", "TotFami", "TotGrupo", "TotSubg", "TotIva"};
    case kTarifaIva:
        return {"Fami", "Grupo", "SubGrupo", "Fabr", "Marca", "TotFami", "TotGrupo", "TotSubg", "TotFabr", "TotMarca"};
    default:
        return {"Fami", "Grupo", "SubGrupo", "Fabr", "Marca", "Iva", "TotFami", "TotGrupo", "TotSubg", "TotFabr", "TotMarca", "TotIva"};
    }
}

// The item is a band of its own only for lots; the stand band only when ordering by stand.
void Tfrngcostos::prepare_reporte(report::Report &r)
{
    // The key is cleared first and set again just for lots in the "Costos" layout; "Costoscons"
    // keeps it cleared. There the texts also change to show the warehouse name, the quantity and
    // the cost of the lot.
    r.clearBandKey(QStringLiteral("Articulo"));
    if (reporte_elegido() == QLatin1String("Costos") && por_lote()) {
        r.clearBandKey(QStringLiteral("Bodega"));
        r.clearBandKey(QStringLiteral("TotBodega"));
        r.setBandKey(QStringLiteral("Articulo"), {QStringLiteral("CODIGO")});
        r.setText(QStringLiteral("DataText3"), QStringLiteral("[NOMBOD]"));
        r.setText(QStringLiteral("DataText6"), QStringLiteral("[CANT|2]"));
        r.setText(QStringLiteral("DataText7"), QStringLiteral("[COSTO_LOTE|2]"));
        r.setText(QStringLiteral("DataText4"), QString());
    }
    if (!ckStand->isChecked())
        r.clearBandKey(QStringLiteral("Stand"));
}

QStringList Tfrngcostos::columnas_exportacion() const
{
    return {"CODIGO",    "NOMBRE",   "DESCORTA",  "CODFAMI",    "CODGRUPO",  "CODSUBG",  "CODMARC",    "CODBOD",
            "CODSUBM",   "NOMBOD",   "CANT",      "UNIDAD",     "COSTO",     "COSTOTOT", "ULTCOSTO",   "FECHACOSTO",
            "PRECIO",    "Exist",    "CostoFis",  "Costosin",   "CONSUMO",   "STAND",    "RESERVADO",  "ORDENADO",
            "IVA",       "LOTE",     "COSTO_LOTE", "CODBAR",    "PESOUNIT",  "PESOTOTAL", "PRECIO",    "NOMFAMI",
            "NOMGRUPO",  "NOMSUBG",  "NOMMARC",   "NOMSUBM",    "ESTADO",    "LOTEV"};
}
