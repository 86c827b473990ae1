/*
 * Builds the screen that compares item movement over two date ranges and turns its controls into
 * one parameterised query. The constructor hands a fixed frame to TRangoReporte, adds its own
 * controls and closes with termine_creacion. consulta later reads those controls together with the
 * ranges supplied by the base, then adds the row filter and the sort. Values are bound by
 * position, so the order in which they enter the list has to follow the placeholders in the SQL.
 */
#include "reports/rngcompara.h"

#include "reports/rngmovimiento.h"

#include "platform/db/clock.h"
#include "platform/ui/datebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QStringList>
#include <QVariant>

namespace {

// The result feeds the base constructor, which runs before any member of Tfrngcompara is set, so
// nothing here may depend on the controls.
reportes::Marco marco_comparativo()
{
    reportes::Marco m;
    m.clase = QStringLiteral("Tfrngcompara");
    m.titulo = QStringLiteral("Comparativo por artículo");
    m.tamano = QSize(381, 390);
    m.agencia = false;
    m.bodegas = reportes::ListaBodegas::Ninguna;
    m.copia_familia = false;
    m.proyecto = QStringLiteral("movimiento");
    m.exportacion = QStringLiteral("CompArti");
    m.boton_salir = QStringLiteral("Esc:Cancelar");
    return m;
}

ui::DateBox *fecha_periodo(QWidget *padre, const char *nombre, const QDate &d)
{
    auto *f = new ui::DateBox(d, padre);
    f->setObjectName(QString::fromLatin1(nombre));
    return f;
}

QLineEdit *caja_bodega(QWidget *padre, const char *nombre)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(2);
    return e;
}

// A warehouse bound as typed; an empty box leaves its end open.
QVariant limite_bodega(const QLineEdit *caja)
{
    // Trimming comes first, so a box holding just spaces also yields a null, while "7 " yields
    // "7".
    const QString t = caja->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

Tfrngcompara::Tfrngcompara(QWidget *parent) : TRangoReporte(marco_comparativo(), parent)
{
    // Two periods in place of the frame's date.
    EFecIni->parentWidget()->hide();
    // Both periods open as the current month: on 10 February of a leap year each runs from the 1st
    // to the 29th. One reading of the date serves every box, so the ends can't fall in different
    // months.
    const QDate hoy = db::Clock::today();
    const QDate primero(hoy.year(), hoy.month(), 1), ultimo(hoy.year(), hoy.month(), hoy.daysInMonth());
    auto *periodos = new QGroupBox(QStringLiteral("Rango de fechas "), this);
    auto *capa_periodos = new QGridLayout(periodos);
    capa_periodos->setContentsMargins(6, 2, 6, 2);
    capa_periodos->setVerticalSpacing(2);
    EFecIni1 = fecha_periodo(periodos, "EFecIni1", primero);
    EFecFin1 = fecha_periodo(periodos, "EFecFin1", ultimo);
    EFecIni2 = fecha_periodo(periodos, "EFecIni2", primero);
    EFecFin2 = fecha_periodo(periodos, "EFecFin2", ultimo);
    capa_periodos->addWidget(new QLabel(QStringLiteral("Período1 Desde:"), periodos), 0, 0);
    capa_periodos->addWidget(EFecIni1, 0, 1);
    capa_periodos->addWidget(new QLabel(QStringLiteral("Hasta:"), periodos), 0, 2);
    capa_periodos->addWidget(EFecFin1, 0, 3);
    capa_periodos->addWidget(new QLabel(QStringLiteral("Período2 Desde:"), periodos), 1, 0);
    capa_periodos->addWidget(EFecIni2, 1, 1);
    capa_periodos->addWidget(new QLabel(QStringLiteral("Hasta:"), periodos), 1, 2);
    capa_periodos->addWidget(EFecFin2, 1, 3);

    auto *bodegas = new QGroupBox(QStringLiteral("Rango de bodegas "), this);
    auto *capa_bodegas = new QHBoxLayout(bodegas);
    capa_bodegas->setContentsMargins(6, 2, 6, 2);
    EBodIni = caja_bodega(bodegas, "EBodIni");
    EBodFin = caja_bodega(bodegas, "EBodFin");
    capa_bodegas->addWidget(new QLabel(QStringLiteral("Desde:"), bodegas));
    capa_bodegas->addWidget(EBodIni);
    capa_bodegas->addWidget(new QLabel(QStringLiteral("Hasta:"), bodegas));
    capa_bodegas->addWidget(EBodFin);
    capa_bodegas->addStretch();

    ckMov = new QCheckBox(QStringLiteral("Incluir artículos sin saldo ni movimiento"), this);
    ckMov->setObjectName(QStringLiteral("ckMov"));

    QGridLayout *g = parametros();
    g->addWidget(periodos, 0, 0, 1, 4);
    g->addWidget(bodegas, 1, 0, 1, 4);
    g->addWidget(ckMov, 2, 0, 1, 4);
    // The periods come first when the screen opens, as they are read.
    setTabOrder(EFecIni1, EFecFin1);
    // Each call places its second widget right after its first, so the pairs have to overlap to
    // form one chain.
    setTabOrder(EFecFin1, EFecIni2);
    setTabOrder(EFecIni2, EFecFin2);
    termine_creacion();
}

ConsultaReporte Tfrngcompara::consulta()
{
    ConsultaReporte c;
    const reportes::Rango art = rango_articulos(), fam = rango_familias(), grp = rango_grupos();
    // Fourteen values: four dates, three pairs of bounds, the M or G choice, the order and two
    // warehouse bounds.
    c.parametros << EFecIni1->date() << EFecFin1->date() << EFecIni2->date() << EFecFin2->date() << art.desde << art.hasta << fam.desde
                 << fam.hasta << grp.desde << grp.hasta << (por_fabricante() ? QStringLiteral("M") : QStringLiteral("G")) << orden()
                 << limite_bodega(EBodIni) << limite_bodega(EBodFin);
    c.sql = QStringLiteral("select * from COMPARA_MOVIMIENTO_ARTICULO(?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QStringList condiciones;
    // Unticked, one figure other than zero keeps the row: an opening balance of 5 without entries
    // or exits is enough. A null doesn't count as different from zero, so a row of nulls and zeros
    // drops out.
    if (!ckMov->isChecked())
        condiciones << QStringLiteral("(SALDOINI1 <> 0 OR SALDOINI2 <> 0 OR ENTRADAS1 <> 0 OR ENTRADAS2 <> 0 "
                                      "OR SALIDAS1 <> 0 OR "
                                      "SALIDAS2 <> 0)");
    // Called once the fourteen values are in, because the where clause follows the procedure call
    // and its placeholders take their values from the end of the list.
    const QString subgrupo = condicion_subgrupo(c.parametros);
    if (!subgrupo.isEmpty())
        condiciones << subgrupo;
    if (!condiciones.isEmpty())
        c.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" AND "));
    // The subtotal's columns are joined straight to the order column, so that text must bring its
    // own closing comma when it isn't empty.
    c.sql += QStringLiteral(" order by CODBOD, ") + reportes::columnas_subtotal(subtotal()) + columna_orden();
    return c;
}

QString Tfrngcompara::reporte() { return QStringLiteral("Comparativo"); }

QStringList Tfrngcompara::bandas_por_subtotal(int subtotal) const
{
    const QStringList todas = {QStringLiteral("Fami"),     QStringLiteral("Grupo"),   QStringLiteral("SubGrupo"), QStringLiteral("Marca"),
                               QStringLiteral("SubM"),     QStringLiteral("TotFami"), QStringLiteral("TotGrupo"), QStringLiteral("TotSubg"),
                               QStringLiteral("TotMarca"), QStringLiteral("TotSubm")};
    // Works by removal: what bandas_conservadas names for this subtotal is taken out of `todas`,
    // and the rest is returned.
    return menos(todas,
                 reportes::bandas_conservadas(subtotal, QStringLiteral("TotGrupo"), QStringLiteral("TotSubg"), QStringLiteral("TotMarca")));
}

QString Tfrngcompara::titulo_compuesto() const
{
    return QStringLiteral("Orden:") + Ord->currentText() + u':' + ArtIni->text() + QStringLiteral("...") + ArtFin->text() +
           fragmentos_titulo();
}

QStringList Tfrngcompara::columnas_exportacion() const
{
    return {"CODIGO",   "NOMBRE",   "UNIDAD", "CODGRUPO",  "NOMGRUPO",  "CODSUBG",   "NOMSUBG",   "CODMARC",
            "NOMMARC",  "CODBOD",   "NOMBOD", "SALDOINI1", "SALDOINI2", "ENTRADAS1", "ENTRADAS2", "INCENT",
            "SALIDAS1", "SALIDAS2", "INCSAL", "SALDOFIN1", "SALDOFIN2", "INCSALDO"};
}
