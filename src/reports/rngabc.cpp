/*
 * Ranks items by their averaged exit value over a number of days up to a cut-off date, as a
 * printed report, an export or a chart. The constructor adds the day count, two check boxes and a
 * chart button to the frame, which then drives the run through the overrides here: it asks for the
 * statement, then hands the rows to the report or to the chart. The frame's bounds and the day
 * count feed the query, and the title shows the same day count. When asked, a finished run also
 * classifies the catalogue with the same date and days.
 */
#include "reports/rngabc.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "reports/clasifica_inventario.h"
#include "reports/graficorep.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <exception>

namespace {

// With both copy options off, choosing a "from" family or manufacturer leaves an empty "to" as it
// is. The period option stays off, so EFecIni is the single cut-off date.
reportes::Marco marco_abc()
{
    reportes::Marco m;
    m.clase = QStringLiteral("Tfrngabcinventa");
    m.titulo = QStringLiteral("ABC del inventario");
    m.tamano = QSize(381, 354);
    m.bodegas = reportes::ListaBodegas::Ninguna;
    m.copia_familia = false;
    m.copia_fabricante = false;
    m.proyecto = QStringLiteral("existencias");
    m.exportacion = QStringLiteral("abcInventario");
    m.boton_imprimir = QStringLiteral("F2: Imprimir");
    return m;
}

}  // namespace

Tfrngabcinventa::Tfrngabcinventa(QWidget *parent) : TRangoReporte(marco_abc(), parent)
{
    dia = new QSpinBox(this);
    dia->setObjectName(QStringLiteral("dia"));
    dia->setRange(1, 999);
    Ckclasifica = new QCheckBox(QStringLiteral("Clasificar el inventario automaticamente"), this);
    Ckclasifica->setObjectName(QStringLiteral("Ckclasifica"));
    Ckmenorc = new QCheckBox(QStringLiteral("Incluir productos menores que C"), this);
    Ckmenorc->setObjectName(QStringLiteral("Ckmenorc"));
    Ckmenorc->setChecked(true);
    QGridLayout *g = parametros();
    g->addWidget(new QLabel(QStringLiteral("Periodo de tiempo en dias para análizar"), this), 0, 0, 1, 3);
    g->addWidget(dia, 0, 3);
    g->addWidget(Ckclasifica, 1, 0, 1, 4);
    g->addWidget(Ckmenorc, 2, 0, 1, 4);
    SpeedButton1 = new QPushButton(QStringLiteral("F5:Gráfico"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // Without focus the button stays out of the Tab order, and a click leaves the focus in the box
    // being edited.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setAutoDefault(false);
    fila_botones()->insertWidget(2, SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    // The days from the configuration; a missing or non-numeric key is told and the screen opens with 1.
    int dias = 1;
    if (fdm) {
        const QString valor = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("EXISTENCIAS"),
                                                 QStringLiteral("NUMERO DE DIAS PARA PROMEDIO DE SALIDAS POR ARTICULO"));
        // "45" gives 45, "0" is raised to 1 and "1500" lowered to 999, the limits of the spin box;
        // "30.5" does not parse, so it warns and 1 stays. An empty value skips this warning.
        bool numero = false;
        const int leido = valor.trimmed().toInt(&numero);
        if (numero)
            dias = qBound(1, leido, 999);
        else if (!valor.trimmed().isEmpty())
            ui::dialogs().warning(QStringLiteral("El número de días para el promedio de salidas no es válido: ") + valor.trimmed());
    }
    dia->setValue(dias);
    // Must stay last: the frame finishes the screen with the leaf's controls already in place.
    termine_creacion();
}

void Tfrngabcinventa::SpeedButton1Click()
{
    mostrar_grafico = true;
    imprimirClick();
}

bool Tfrngabcinventa::functionKey(int key)
{
    if (key == Qt::Key_F5) {
        SpeedButton1Click();
        return true;
    }
    return TRangoReporte::functionKey(key);
}

ConsultaReporte Tfrngabcinventa::consulta()
{
    ConsultaReporte c;
    const reportes::Rango art = rango_articulos(), fam = rango_familias(), grp = rango_grupos();
    // Positional: these eleven values match the eleven placeholders of the procedure in order, so
    // a change here needs the same change in the call.
    c.parametros << EFecIni->date() << art.desde << art.hasta << fam.desde << fam.hasta << grp.desde << grp.hasta
                 << (por_fabricante() ? QStringLiteral("M") : QStringLiteral("G")) << orden() << dia->value()
                 << agencia_reporte.toInt();
    c.sql = QStringLiteral("select * from REP_ABC_INVENTARIO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QStringList condiciones;
    // Appends its own values after the eleven above, so its placeholders must follow the procedure
    // call. Another condition with values has to add both in the same order.
    const QString subgrupo = condicion_subgrupo(c.parametros);
    if (!subgrupo.isEmpty())
        condiciones << subgrupo;
    // Rows whose CLASE is NULL drop out too, since the comparison is not true for them.
    if (!Ckmenorc->isChecked())
        condiciones << QStringLiteral("CLASE <> 'D'");
    if (!condiciones.isEmpty())
        c.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    // The group columns come first so that the rows of a group stay together, ranked by value
    // inside it. With subtotal 0 the clause is just "VPROMEDIO desc, codigo" or "nombre".
    c.sql += QStringLiteral(" order by ") + reportes::columnas_subtotal(subtotal()) + QStringLiteral("VPROMEDIO desc, ") + columna_orden();

    // valor: the averaged exit value as the chart's slice.
    c.calculadas = {columna_decimal(QStringLiteral("valor"), 4)};
    c.calculo = calculo_por_nombre({"VPROMEDIO", "valor"}, [](QVariantList &fila, const QList<int> &p) {
        if (p[0] >= 0 && p[1] >= 0)
            fila[p[1]] = QVariant::fromValue(db::toDecimalOrZero(fila[p[0]]));
    });
    return c;
}

QString Tfrngabcinventa::reporte() { return QStringLiteral("ABC"); }

// Each choice clears the bands it does not group by, always a band together with its total: 1
// keeps Fami, 2 adds Grupo, 3 adds SubGrupo, 4 keeps Marca and 5 keeps Marca and SubM. Any other
// value clears all ten.
QStringList Tfrngabcinventa::bandas_por_subtotal(int subtotal) const
{
    switch (subtotal) {
    case 1:
        return {"Marca", "SubM", "Grupo", "SubGrupo", "TotMarca", "TotSubM", "TotGrup", "TotSubg"};
    case 2:
        return {"SubGrupo", "Marca", "SubM", "TotMarca", "TotSubM", "TotSubg"};
    case 3:
        return {"Marca", "SubM", "TotMarca", "TotSubM"};
    case 4:
        return {"Fami", "Grupo", "SubGrupo", "SubM", "TotFami", "TotGrup", "TotSubg", "TotSubM"};
    case 5:
        return {"Fami", "Grupo", "SubGrupo", "TotFami", "TotGrup", "TotSubg"};
    default:
        return {"Marca", "SubM", "Fami", "Grupo", "SubGrupo", "TotMarca", "TotSubM", "TotFami", "TotGrup", "TotSubg"};
    }
}

QString Tfrngabcinventa::titulo_compuesto() const
{
    return QStringLiteral("Agencia:") + CboAgencia->currentText() + u',' + Ord->currentText() + u':' + ArtIni->text() +
           QStringLiteral("...") + ArtFin->text() + QStringLiteral(" Corte:") + texto_corte() + QStringLiteral(" Dias:") +
           QString::number(dia->value()) + fragmentos_titulo();
}

// The chart: one slice per row, its name and averaged exit value.
bool Tfrngabcinventa::salida_propia(const QList<db::Row> &filas)
{
    QList<Tfgraficorep::Porcion> porciones;
    // Slices follow the order of the query; a value that cannot be read as a decimal counts as
    // zero.
    for (const db::Row &f : filas)
        porciones << Tfgraficorep::Porcion{f.text(QStringLiteral("NOMBRE")).trimmed(), db::toDecimalOrZero(f.value(QStringLiteral("VPROMEDIO")))};
    Tfgraficorep::muestre_abc(this, ETit->text(), porciones);
    return true;
}

// The classification receives only the date and the days, so the ranges chosen on the screen do
// not limit it.
void Tfrngabcinventa::despues_de_correr()
{
    if (!Ckclasifica->isChecked() || !fdm)
        return;
    Panel5->setText(QStringLiteral("clasificando el catalogo de articulos ..."));
    Panel5->show();
    // Paints the message at once, because the call below holds the event loop until it ends.
    Panel5->repaint();
    try {
        clasificados_ = reportes::clasifique_inventario(fdm->Velquor, EFecIni->date(), dia->value());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    Panel5->hide();
}

QStringList Tfrngabcinventa::columnas_exportacion() const
{
    return {"CODIGO", "NOMBRE", "UNIDAD", "CODGRUPO", "NOMGRUPO", "CODSUBG", "NOMSUBG", "CODMARC", "NOMMARC",
            "COSTO",  "SALIDAT", "VPROMEDIO", "PORC", "CLASE"};
}
