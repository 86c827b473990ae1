/*
 * Serves two reports, availability and rotation, from one class and one procedure, with a flag
 * fixed at construction to tell them apart. The flag decides the frame, which controls exist,
 * which arguments carry a real value, and how each row is valued. The day boxes are spin boxes
 * that can be left blank, and a blank one reaches the procedure as a null. The controls made just
 * for availability stay null in the rotation report, so code that touches them must test the flag
 * first.
 */
#include "reports/rngdisponibilidad.h"

#include "reports/calculos_disponibilidad.h"

#include "platform/db/numberformat.h"
#include "platform/report/report.h"
#include "platform/ui/datebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>


// --- the box of days ---------------------------------------------------------------------------------

CajaDias::CajaDias(QWidget *parent) : QSpinBox(parent)
{
    // The range applies to typed numbers; a blank box is let through by validate() below.
    setRange(0, 99999);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State CajaDias::validate(QString &input, int &pos) const
{
    // Blank text must be acceptable here, since a plain spin box treats it as unfinished input and
    // would not let it stand.
    if (input.trimmed().isEmpty())
        return QValidator::Acceptable;
    return QSpinBox::validate(input, pos);
}

void CajaDias::fixup(QString &input) const
{
    // Blank text is kept away from the base class, so that no correction is applied to it.
    if (!input.trimmed().isEmpty())
        QSpinBox::fixup(input);
}

void CajaDias::focusOutEvent(QFocusEvent *event)
{
    if (vacia()) {
        // Calls the QWidget handler directly, skipping the spin box one, which would interpret the
        // text and rewrite the box. A box with a number takes the normal path.
        QWidget::focusOutEvent(event);
        return;
    }
    QSpinBox::focusOutEvent(event);
}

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

// The rotation report is built without Ckpedir, DiasI and DiasF, which keep their null defaults.
// termine_creacion() comes last, when the controls of either variant are in the grid.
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
        // The starting limits are 0 to 365 days, so an availability report run without touching
        // the boxes is already filtered; both have to be emptied to lift the limits.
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
    // One date is sent, EFecIni, as the cut-off. The rotation report has no branch of its own and
    // sends 0 in that place.
    c.parametros << EFecIni->date() << art.desde << art.hasta << fam.desde << fam.hasta << grp.desde << grp.hasta << orden()
                 << (por_fabricante() ? QStringLiteral("M") : QStringLiteral("G"))
                 << (Ckceros->isChecked() ? QStringLiteral("S") : QStringLiteral("N"))
                 << (Ckdetalle->isChecked() ? QStringLiteral("S") : QStringLiteral("N"))
                 << (rotacion_ ? 0 : agencia_reporte.toInt());
    // The availability range and the items to order go to the procedure, which knows that an item
    // without sales lasts for ever (above any lower limit, beyond any upper one); an emptied box is
    // no limit on its side.
    const bool disponibilidad = !rotacion_;
    // The flag is tested before the pointers, which are null for rotation; that report sends two
    // nulls and "N". vacia() is asked before value() because value() returns an int even for a
    // blank box. With the twelve values above, these three make up the fifteen placeholders of the
    // call.
    c.parametros << (disponibilidad && !DiasI->vacia() ? QVariant(DiasI->value()) : QVariant())
                 << (disponibilidad && !DiasF->vacia() ? QVariant(DiasF->value()) : QVariant())
                 << (disponibilidad && Ckpedir->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    c.sql = QStringLiteral("select * from REP_DISPONIBILIDAD(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QStringList condiciones;
    // The warehouse condition applies just when the rows are split by warehouse.
    // condicion_bodega() and condicion_subgrupo() both append their values to c.parametros, so
    // they must run after the fifteen values of the call and in the order in which their
    // conditions are joined.
    if (Ckdetalle->isChecked()) {
        const QString bodega = condicion_bodega(c.parametros);
        if (!bodega.isEmpty())
            condiciones << bodega;
    }
    const QString subgrupo = condicion_subgrupo(c.parametros);
    if (!subgrupo.isEmpty())
        condiciones << subgrupo;
    if (!condiciones.isEmpty())
        c.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    c.sql += QStringLiteral(" order by CODBOD, ") + reportes::columnas_subtotal(subtotal()) + columna_orden();

    c.calculadas = {columna_decimal(QStringLiteral("Vrinven"), 4)};
    // Copied into locals so that the lambda, which runs later while rows are read, depends neither
    // on this object nor on a check box that may have changed since.
    const bool rotacion = rotacion_, con_iva = ckcosto->isChecked();
    c.calculo = calculo_por_nombre({"EXIST", "SUGERIDO", "COSTO", "COSTOPRO", "IVA", "Vrinven"},
                                   [rotacion, con_iva](QVariantList &fila, const QList<int> &p) {
        // Gives an empty variant for a column missing from the row. The positions follow the list
        // of names: 0 is EXIST, 5 is Vrinven.
        auto valor = [&fila, &p](int i) { return p[i] >= 0 ? fila[p[i]] : QVariant(); };
        // The value first: it never includes VAT.
        if (p[5] >= 0)
            fila[p[5]] = QVariant::fromValue(rotacion ? reportes::valor_existencia(valor(0), valor(2))
                                                      : reportes::valor_sugerido(valor(1), valor(3)));
        if (!con_iva)
            return;
        // Replaces COSTO and COSTOPRO by their cost with VAT. This has to follow the valuation
        // above, which reads these same two columns.
        for (int i : {2, 3})
            if (p[i] >= 0)
                fila[p[i]] = QVariant::fromValue(reportes::costo_con_iva(valor(i), valor(4)));
    });
    return c;
}

QString TRangoDisponibilidad::reporte() { return rotacion_ ? QStringLiteral("Rotacion") : QStringLiteral("Disponibilidad"); }

void TRangoDisponibilidad::prepare_reporte(report::Report &r)
{
    // Without the detail by warehouse there is nothing to group on, so the band loses its key.
    if (!Ckdetalle->isChecked())
        r.clearBandKey(QStringLiteral("Bodega"));
}

QStringList TRangoDisponibilidad::bandas_por_subtotal(int subtotal) const
{
    struct Fila {
        QStringList ambos, disponibilidad;
    };
    // One row per subtotal index, naming the bands to leave out: row 1 lacks "Fami" and so keeps
    // it, and row 5 keeps "Marca" and "SubM". The second list holds the matching total bands and
    // is added for availability alone.
    const Fila tabla[] = {
        {{"Fami", "Grupo", "SubGrupo", "Marca", "SubM"}, {"TotFami", "TotGrupo", "TotSubg", "TotMarca", "TotSubm"}},
        {{"Grupo", "SubGrupo", "Marca", "SubM"}, {"TotGrupo", "TotSubg", "TotMarca", "TotSubm"}},
        {{"SubGrupo", "Marca", "SubM"}, {"TotSubg", "TotMarca", "TotSubm"}},
        {{"Marca", "SubM"}, {"TotMarca", "TotSubm"}},
        {{"Fami", "Grupo", "SubGrupo", "SubM"}, {"TotFami", "TotGrupo", "TotSubg", "TotSubm"}},
        {{"Fami", "Grupo", "SubGrupo"}, {"TotFami", "TotGrupo", "TotSubg"}},
    };
    // An index outside 0 to 5 falls back to row 0, which leaves out all the subtotal bands.
    const Fila &f = tabla[subtotal >= 0 && subtotal < 6 ? subtotal : 0];
    return rotacion_ ? f.ambos : f.ambos + f.disponibilidad;
}

QString TRangoDisponibilidad::titulo_compuesto() const
{
    // The rotation title starts at the warehouses, as that report does not filter by branch.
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
