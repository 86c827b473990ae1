#include "reports/rngdisponibilidad.h"

#include "platform/db/numberformat.h"
#include "platform/report/report.h"
#include "platform/ui/datebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <memory>

// --- the box of days ---------------------------------------------------------------------------------

CajaDias::CajaDias(QWidget *parent) : QSpinBox(parent)
{
    setRange(0, 99999);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State CajaDias::validate(QString &input, int &pos) const
{
    if (input.trimmed().isEmpty())
        return QValidator::Acceptable;
    return QSpinBox::validate(input, pos);
}

void CajaDias::fixup(QString &input) const
{
    if (!input.trimmed().isEmpty())
        QSpinBox::fixup(input);
}

// --- the figures ---------------------------------------------------------------------------------------

namespace reportes {

FiguraDisponibilidad figuras_disponibilidad(bool rotacion, bool con_iva, const db::Decimal &exist, const db::Decimal &sugerido,
                                            const db::Decimal &costo, const db::Decimal &costopro, const db::Decimal &iva)
{
    FiguraDisponibilidad f;
    f.vrinven = rotacion ? exist.multiply(costo, db::Rounding::HalfEven) : sugerido.multiply(costopro, db::Rounding::HalfEven);
    f.costo = costo.roundTo(2);
    f.costopro = costopro.roundTo(2);
    if (con_iva) {
        const db::Decimal factor = db::Decimal(1) + iva.divide(db::Decimal(100), db::Rounding::HalfEven);
        f.costo = costo.multiply(factor, db::Rounding::HalfEven).roundTo(2);
        f.costopro = costopro.multiply(factor, db::Rounding::HalfEven).roundTo(2);
    }
    return f;
}

}  // namespace reportes

// --- the screens -------------------------------------------------------------------------------------

namespace {

reportes::Marco marco_disponibilidad(bool rotacion)
{
    reportes::Marco m;
    m.clase = rotacion ? QStringLiteral("Tfrngrotacion") : QStringLiteral("Tfrngdisponibilidad");
    m.titulo = rotacion ? QStringLiteral("Rotación de inventario") : QStringLiteral("Disponibilidad del inventario");
    m.tamano = QSize(381, rotacion ? 364 : 385);
    m.agencia = !rotacion;
    m.bodegas = rotacion ? reportes::ListaBodegas::PorNombre : reportes::ListaBodegas::Activas;
    m.copia_familia = false;
    m.copia_fabricante = false;
    m.antes_del_orden = QString();
    m.proyecto = QStringLiteral("existencias");
    m.exportacion = QStringLiteral("Inventario");
    return m;
}

}  // namespace

TRangoDisponibilidad::TRangoDisponibilidad(bool rotacion, QWidget *parent) : TRangoReporte(marco_disponibilidad(rotacion), parent), rotacion_(rotacion)
{
    auto casilla = [this](const QString &texto, const char *nombre) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    Ckceros = casilla(QStringLiteral("Incluir artículos sin movimiento"), "Ckceros");
    Ckdetalle = casilla(QStringLiteral("Incluir detalle por bodega"), "Ckdetalle");
    ckcosto = casilla(rotacion ? QStringLiteral("Costos con impuestos") : QStringLiteral("Costo incluyendo impuestos"), "ckcosto");
    QGridLayout *g = parametros();
    g->addWidget(Ckceros, 0, 0, 1, 2);
    g->addWidget(Ckdetalle, 0, 2, 1, 2);
    g->addWidget(ckcosto, 1, 0, 1, 2);
    if (!rotacion) {
        Ckpedir = casilla(QStringLiteral("Sólo artículos por pedir"), "Ckpedir");
        DiasI = new CajaDias(this);
        DiasI->setObjectName(QStringLiteral("DiasI"));
        DiasF = new CajaDias(this);
        DiasF->setObjectName(QStringLiteral("DiasF"));
        DiasI->setValue(0);
        DiasF->setValue(365);
        g->addWidget(Ckpedir, 1, 2, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Disponibilidad:"), this), 2, 0);
        g->addWidget(DiasI, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("a:"), this), 2, 2, Qt::AlignRight);
        g->addWidget(DiasF, 2, 3);
    }
    termine_creacion();
}

Tfrngdisponibilidad::Tfrngdisponibilidad(QWidget *parent) : TRangoDisponibilidad(false, parent) {}

Tfrngrotacion::Tfrngrotacion(QWidget *parent) : TRangoDisponibilidad(true, parent) {}

ConsultaReporte TRangoDisponibilidad::consulta()
{
    ConsultaReporte c;
    const reportes::Rango art = rango_articulos(), fam = rango_familias(), grp = rango_grupos();
    c.parametros << EFecIni->date() << art.desde << art.hasta << fam.desde << fam.hasta << grp.desde << grp.hasta << orden()
                 << (por_fabricante() ? QStringLiteral("M") : QStringLiteral("G"))
                 << (Ckceros->isChecked() ? QStringLiteral("S") : QStringLiteral("N"))
                 << (Ckdetalle->isChecked() ? QStringLiteral("S") : QStringLiteral("N"))
                 << (rotacion_ ? 0 : agencia_reporte.toInt());
    c.sql = QStringLiteral("select * from REP_DISPONIBILIDAD(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QStringList condiciones;
    if (Ckdetalle->isChecked()) {
        const QString bodega = condicion_bodega(c.parametros);
        if (!bodega.isEmpty())
            condiciones << bodega;
    }
    const QString subgrupo = condicion_subgrupo(c.parametros);
    if (!subgrupo.isEmpty())
        condiciones << subgrupo;
    if (!rotacion_) {
        if (Ckpedir->isChecked())
            condiciones << QStringLiteral("SUGERIDO <> 0");
        // An emptied box is no limit on its side.
        if (!DiasI->vacia()) {
            condiciones << QStringLiteral("DISPONIBILIDAD >= ?");
            c.parametros << DiasI->value();
        }
        if (!DiasF->vacia()) {
            condiciones << QStringLiteral("DISPONIBILIDAD <= ?");
            c.parametros << DiasF->value();
        }
    }
    if (!condiciones.isEmpty())
        c.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    c.sql += QStringLiteral(" order by CODBOD, ") + reportes::columnas_subtotal(subtotal()) + columna_orden();

    db::ColumnInfo vrinven;
    vrinven.name = QStringLiteral("Vrinven");
    vrinven.type = db::FieldType::Decimal;
    vrinven.scale = 4;
    c.calculadas = {vrinven};
    const bool rotacion = rotacion_, con_iva = ckcosto->isChecked();
    auto posiciones = std::make_shared<QList<int>>();
    c.calculo = [rotacion, con_iva, posiciones](QVariantList &fila, const db::ColumnList &columnas) {
        static const char *const nombres[] = {"EXIST", "SUGERIDO", "COSTO", "COSTOPRO", "IVA", "Vrinven"};
        if (posiciones->isEmpty())
            for (const char *n : nombres) {
                int k = -1;
                for (int i = 0; i < columnas.size() && k < 0; ++i)
                    if (columnas[i].name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                        k = i;
                *posiciones << k;
            }
        const QList<int> &p = *posiciones;
        auto valor = [&fila, &p](int i) { return p[i] >= 0 ? db::toDecimalOrZero(fila[p[i]]) : db::Decimal(); };
        const reportes::FiguraDisponibilidad f =
            reportes::figuras_disponibilidad(rotacion, con_iva, valor(0), valor(1), valor(2), valor(3), valor(4));
        const std::pair<int, db::Decimal> salidas[] = {{2, f.costo}, {3, f.costopro}, {5, f.vrinven}};
        for (const auto &[i, v] : salidas)
            if (p[i] >= 0)
                fila[p[i]] = QVariant::fromValue(v);
    };
    return c;
}

QString TRangoDisponibilidad::reporte() { return rotacion_ ? QStringLiteral("Rotacion") : QStringLiteral("Disponibilidad"); }

void TRangoDisponibilidad::prepare_reporte(report::Report &r)
{
    if (!Ckdetalle->isChecked())
        r.clearBandKey(QStringLiteral("Bodega"));
}

QStringList TRangoDisponibilidad::bandas_por_subtotal(int subtotal) const
{
    struct Fila {
        QStringList ambos, disponibilidad;
    };
    const Fila tabla[] = {
        {{"Fami", "Grupo", "SubGrupo", "Marca", "SubM"}, {"TotFami", "TotGrupo", "TotSubg", "TotMarca", "TotSubm"}},
        {{"Grupo", "SubGrupo", "Marca", "SubM"}, {"TotGrupo", "TotSubg", "TotMarca", "TotSubm"}},
        {{"SubGrupo", "Marca", "SubM"}, {"TotSubg", "TotMarca", "TotSubm"}},
        {{"Marca", "SubM"}, {"TotMarca", "TotSubm"}},
        {{"Fami", "Grupo", "SubGrupo", "SubM"}, {"TotFami", "TotGrupo", "TotSubg", "TotSubm"}},
        {{"Fami", "Grupo", "SubGrupo"}, {"TotFami", "TotGrupo", "TotSubg"}},
    };
    const Fila &f = tabla[subtotal >= 0 && subtotal < 6 ? subtotal : 0];
    return rotacion_ ? f.ambos : f.ambos + f.disponibilidad;
}

QString TRangoDisponibilidad::titulo_compuesto() const
{
    const QString cabeza = rotacion_ ? QStringLiteral("Bodegas:")
                                     : QStringLiteral("Agencia:") + CboAgencia->currentText() + QStringLiteral(" Bod:");
    return cabeza + bodegas_titulo() + Ord->currentText() + u':' + ArtIni->text() + QStringLiteral("...") + ArtFin->text() +
           QStringLiteral(" Corte:") + texto_corte() + fragmentos_titulo();
}

QStringList TRangoDisponibilidad::columnas_exportacion() const
{
    if (rotacion_)
        return {"CODIGO", "NOMBRE", "UNIDAD", "CODGRUPO", "NOMGRUPO", "CODSUBG", "NOMSUBG", "CODMARC", "NOMMARC", "CODBOD",
                "NOMBOD", "EXIST",  "PROMEDIO", "DISPONIBILIDAD", "DIAS", "SUGERIDO", "COSTO", "FECCOMPRA", "SALIDAS"};
    return {"CODIGO",  "NOMBRE",  "UNIDAD",  "CODFAMI", "NOMFAMI",  "CODGRUPO", "NOMGRUPO",       "CODSUBG", "NOMSUBG",
            "CODMARC", "NOMMARC", "CODSUBM", "NOMSUBM", "CODBOD",   "NOMBOD",   "EXIST",          "PROMEDIO", "DISPONIBILIDAD",
            "DIAS",    "SUGERIDO", "COSTO",  "COMPRAS", "FECCOMPRA", "SALIDAS", "COSTOPRO",       "Vrinven", "PROMEDIADO"};
}
