/*
 * Builds two screens that list inventory documents, one by date and one by prefix and number, over
 * a shared base. The base lays out the kind and option boxes and leaves an empty grid for the
 * bounds; each leaf fills that grid and then calls termine_comprobantes, which needs it complete
 * to chain the tab order. To run, a leaf's consulta packs the boxes into a mask, flags and bounds
 * for its procedure, and agregue_ajuste adds a column worked out on each row. In the list by
 * number, antes_de_consulta must run first, as consulta reads the ranges it stores.
 */
#include "reports/rngcomprobantes.h"

#include "reports/movimiento_articulo.h"

#include "platform/db/clock.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"
#include "shell/principal.h"
#include "shell/reportes.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QSize>
#include <QVBoxLayout>

#include <utility>

namespace reportes {

// No arithmetic is done here: como_moneda alone decides the conversion, the null case included.
db::Decimal ajuste_comprobante(const QVariant &movido) { return como_moneda(movido); }

}  // namespace reportes

namespace {

// `fechas` is true just for the list by date. termine_comprobantes reads it too, and then puts
// EFecIni and EFecFin at the head of the tab order.
reportes::Marco marco_lista_comprobantes(bool consecutivo)
{
    reportes::Marco m;
    m.clase = consecutivo ? QStringLiteral("Tfrngconsecutivoinv") : QStringLiteral("Tfrngcronologico");
    m.titulo = consecutivo ? QStringLiteral("Consecutivo de Comprobantes") : QStringLiteral("Comprobantes cronológicos");
    m.tamano = consecutivo ? QSize(384, 369) : QSize(382, 340);
    m.periodo = true;
    m.fechas = !consecutivo;
    m.orden = false;
    m.articulos = false;
    m.bodegas = reportes::ListaBodegas::Ninguna;
    m.proyecto = QStringLiteral("comprobantes");
    m.exportacion = consecutivo ? QStringLiteral("Rep.Consecut") : QStringLiteral("RepCrono");
    m.sin_datos = QStringLiteral("No hay datos para el reporte.");
    return m;
}

QCheckBox *casilla_comprobante(QWidget *padre, const QString &texto, const char *nombre)
{
    auto *c = new QCheckBox(texto, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QLineEdit *caja_comprobante(QWidget *padre, const char *nombre, int largo)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    return e;
}

// A pair of bound boxes in a row of `g`: "Desde:" box "Hasta:" box, under a caption.
void fila_limites_comprobantes(QGridLayout *g, int fila, const QString &titulo, QLineEdit *desde, QLineEdit *hasta)
{
    // The labels take the parent of `desde`, so both boxes should share it. The boxes enter the
    // grid as `desde`, then `hasta`, and termine_comprobantes walks the items in that order of
    // insertion.
    QWidget *padre = desde->parentWidget();
    g->addWidget(new QLabel(titulo, padre), fila, 0);
    g->addWidget(new QLabel(QStringLiteral("Desde:"), padre), fila, 1);
    g->addWidget(desde, fila, 2);
    g->addWidget(new QLabel(QStringLiteral("Hasta:"), padre), fila, 3);
    g->addWidget(hasta, fila, 4);
}

QString texto_caja(const QLineEdit *e) { return e->text().trimmed(); }

// An empty text becomes a null, so the procedure gets an open end and not a bound equal to the
// empty string.
QVariant nulo_si_vacio(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

QString fecha_titulo_comprobantes(const ui::DateBox *d) { return d->date().toString(QStringLiteral("yyyy/MM/dd")); }

// The export's columns from VENCE to CONSUMO, as both lists give them.
const QStringList kDelVencimientoAlConsumo = {
    "VENCE",   "CONCEPTO", "REFER",    "CODBODORI", "NOMBODORI", "CODBODDES", "NOMBODDES", "NOMTERCERO",
    "PRODCODBAR", "PRODDES", "PRODCANT", "PRODUNIDAD", "PRODLOTE", "OBS",     "ARTICULO",  "CODBAR",
    "ARTIDES", "CANT",     "EXANT",    "Ajuste",    "UNIDAD",    "BODITEM",   "COSTO",     "DTOPORC",
    "DTOMONTO", "IVAPORC", "IVAMONTO", "CONSUMO"};

}  // namespace

// === what both lists share =======================================================================

TRangoComprobantes::TRangoComprobantes(reportes::Marco marco, QWidget *parent) : TRangoReporte(std::move(marco), parent)
{
    QGridLayout *g = parametros();
    // Created without a parent; addLayout below hands it to the parameter grid, which owns it from
    // then on.
    limites_ = new QGridLayout;
    limites_->setVerticalSpacing(2);
    limites_->setHorizontalSpacing(10);
    g->addLayout(limites_, 0, 0, 1, 2);

    auto *tipos = new QGroupBox(QStringLiteral("Comprobantes"), this);
    auto *capa_tipos = new QGridLayout(tipos);
    capa_tipos->setContentsMargins(6, 2, 6, 2);
    capa_tipos->setVerticalSpacing(2);
    Entr = casilla_comprobante(tipos, QStringLiteral("Entradas"), "Entr");
    Sali = casilla_comprobante(tipos, QStringLiteral("Salidas"), "Sali");
    Tras = casilla_comprobante(tipos, QStringLiteral("Transferencias"), "Tras");
    Ajus = casilla_comprobante(tipos, QStringLiteral("Ajustes saldos"), "Ajus");
    Ensa = casilla_comprobante(tipos, QStringLiteral("Ensambles"), "Ensa");
    Dese = casilla_comprobante(tipos, QStringLiteral("Desensambles"), "Dese");
    Rese = casilla_comprobante(tipos, QStringLiteral("Reservas"), "Rese");
    Orde = casilla_comprobante(tipos, QStringLiteral("Ordenes"), "Orde");
    int i = 0;
    // Fills downwards, four to a column: index 5, Dese, lands at row 1, column 1.
    for (QCheckBox *c : {Entr, Sali, Tras, Ajus, Ensa, Dese, Rese, Orde}) {
        capa_tipos->addWidget(c, i % 4, i / 4);
        ++i;
    }
    g->addWidget(tipos, 1, 0);

    auto *incluir = new QGroupBox(QStringLiteral("Incluir "), this);
    auto *capa_incluir = new QVBoxLayout(incluir);
    capa_incluir->setContentsMargins(6, 2, 6, 2);
    CkDetalle = casilla_comprobante(incluir, QStringLiteral("Detalle de comprobantes"), "CkDetalle");
    CkAnulados = casilla_comprobante(incluir, QStringLiteral("Anulados"), "CkAnulados");
    capa_incluir->addWidget(CkDetalle);
    capa_incluir->addWidget(CkAnulados);
    capa_incluir->addStretch();
    g->addWidget(incluir, 1, 1);

    // Lets eventFilter see the title box's focus events before the box handles them.
    ETit->installEventFilter(this);
}

// Runs last in the leaf's constructor, because it reads the boxes the leaf has put in limites_;
// one added afterwards would be left out of the chain.
void TRangoComprobantes::termine_comprobantes()
{
    termine_creacion();
    // Tab (and Enter) walk the boxes top to bottom: the period, the bounds, the kinds, the options, the
    // title.
    QList<QWidget *> orden;
    if (marco().fechas)
        orden << EFecIni << EFecFin;
    // Labels share the grid with the boxes; the cast gives null for them and so skips them. The
    // list by number yields PrefIni, PrefFin, NumIni, NumFin.
    for (int i = 0; i < limites_->count(); ++i)
        if (auto *caja = qobject_cast<QLineEdit *>(limites_->itemAt(i)->widget()))
            orden << caja;
    orden << Entr << Sali << Tras << Ajus << Ensa << Dese << Rese << Orde << CkDetalle << CkAnulados << ETit;
    for (int i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
    // The list can't be empty, as the kind boxes are added in both cases. Focus goes to EFecIni
    // when the frame has dates, else to the first bound box.
    orden.first()->setFocus();
    // A user of a branch lists that branch's documents: the branch choice stays hidden.
    if (fdm && fdm->agencia_usuario != 0)
        GbBodegas->hide();
}

// Reads the boxes as binary digits, from 1 for Entr up to 128 for Orde. Entr and Ajus ticked give
// 1 + 8 = 9; nothing ticked gives 0, which is sent as it is. The place in the list fixes each
// value, so inserting a box anywhere but at the end changes the meaning of the bits after it.
int TRangoComprobantes::mascara() const
{
    int m = 0, valor = 1;
    for (const QCheckBox *c : {Entr, Sali, Tras, Ajus, Ensa, Dese, Rese, Orde}) {
        if (c->isChecked())
            m += valor;
        // Doubles for unticked boxes too, or the later ones would lose their fixed values.
        valor *= 2;
    }
    return m;
}

// Null when there is no fdm or when the setting isn't exactly "SI"; the comparison is
// case-sensitive.
QVariant TRangoComprobantes::usuario_prefijos() const
{
    if (!fdm || fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("DOCUMENTOS"),
                                   QStringLiteral("FILTRAR PREFIJOS POR USUARIO")) != QLatin1String("SI"))
        return {};
    // The connection's user comes first; fdm's current user steps in when there is no main window
    // or its name is empty.
    QString u = fprincipal ? fprincipal->usuario_conexion : QString();
    if (u.isEmpty())
        u = fdm->usuario_actual;
    return u;
}

void TRangoComprobantes::agregue_ajuste(ConsultaReporte &c) const
{
    c.calculadas = {columna_decimal(QStringLiteral("Ajuste"), 4)};
    // The positions come in the order of the names, p[0] for MOVIDO and p[1] for Ajuste, and a
    // negative one marks a column that isn't in the row. Without Ajuste nothing is written;
    // without MOVIDO the conversion receives a null. Both members of `c` are assigned, not
    // extended, so computed columns set on it earlier would be lost.
    c.calculo = calculo_por_nombre({"MOVIDO", "Ajuste"}, [](QVariantList &fila, const QList<int> &p) {
        if (p[1] >= 0)
            fila[p[1]] = QVariant::fromValue(reportes::ajuste_comprobante(p[0] >= 0 ? fila[p[0]] : QVariant()));
    });
}

// The detail box decides first: without it, ticking Ajus changes nothing. With it, Ajus wins even
// when other kinds are ticked as well.
QString TRangoComprobantes::reporte_segun(const QString &detalle, const QString &total) const
{
    if (!CkDetalle->isChecked())
        return total;
    return Ajus->isChecked() ? QStringLiteral("ComprobantesDetAj") : detalle;
}

// The user entering an empty title box (by key or click) composes the title there, to see and change it.
bool TRangoComprobantes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ETit && evento->type() == QEvent::FocusIn) {
        // Focus given by code, or regained when the window becomes active again, carries another
        // reason and composes nothing.
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
        if (razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason || razon == Qt::MouseFocusReason ||
            razon == Qt::ShortcutFocusReason)
            compone_titulo();
    }
    // The event goes on to the base in all cases; swallowing it here would keep the title box from
    // getting its focus.
    return TRangoReporte::eventFilter(objeto, evento);
}

// === by date =====================================================================================

Tfrngcronologico::Tfrngcronologico(QWidget *parent) : TRangoComprobantes(marco_lista_comprobantes(false), parent)
{
    // Replaces whatever the base put in the period boxes with the current month, first day to
    // last.
    const QDate hoy = db::Clock::today();
    EFecIni->setDate(QDate(hoy.year(), hoy.month(), 1));
    EFecFin->setDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    Pref = caja_comprobante(this, "Pref", 4);
    Prefhasta = caja_comprobante(this, "Prefhasta", 4);
    fila_limites_comprobantes(limites(), 0, QStringLiteral("Prefijos:"), Pref, Prefhasta);
    termine_comprobantes();
}

// The prefixes: none typed in "Desde:" lists every prefix, whatever "Hasta:" holds; a "Desde:" alone is
// that prefix only.
ConsultaReporte Tfrngcronologico::consulta()
{
    ConsultaReporte c;
    QVariant desde, hasta;
    // "FA" alone gives FA to FA, and "FA" with "FC" gives FA to FC. The two bounds are thus either
    // both null or both set.
    if (!texto_caja(Pref).isEmpty()) {
        desde = texto_caja(Pref);
        hasta = texto_caja(Prefhasta).isEmpty() ? texto_caja(Pref) : texto_caja(Prefhasta);
    }
    // Ten values in the order of the ten placeholders; the two ticks travel as S or N.
    c.parametros << mascara() << (CkDetalle->isChecked() ? QStringLiteral("S") : QStringLiteral("N")) << EFecIni->date()
                 << EFecFin->date() << QStringLiteral("") << (CkAnulados->isChecked() ? QStringLiteral("S") : QStringLiteral("N"))
                 << agencia_reporte.toInt() << desde << hasta << usuario_prefijos();
    c.sql = QStringLiteral("select * from REP_COMPROBANTES_INV(?, ?, ?, ?, ?, ?, ?, ?, ?, ?) order by FECHA, TIPO, PREF, NUMERO, ID, ITEM");
    agregue_ajuste(c);
    return c;
}

QString Tfrngcronologico::reporte() { return reporte_segun(QStringLiteral("ComprobantesDet"), QStringLiteral("ComprobantesTot")); }

QString Tfrngcronologico::titulo_compuesto() const
{
    return QStringLiteral("Comprobantes:") + QStringLiteral(" Fechas:") + fecha_titulo_comprobantes(EFecIni) + QStringLiteral("...") +
           fecha_titulo_comprobantes(EFecFin);
}

QStringList Tfrngcronologico::columnas_exportacion() const
{
    // Ajuste sits inside the shared run of columns, so the export relies on consulta having called
    // agregue_ajuste.
    return QStringList{"FECHA", "PREF", "NUMERO"} + kDelVencimientoAlConsumo +
           QStringList{"SUBTOTAL", "TOTAL", "LOTE",    "OBSITEM",  "CONFIRMADO", "ANULADO",
                       "NOMTIPO",  "TURNO", "OPERARIO", "MAQUINA", "ULTCOSTO",   "SUBTOTALU"};
}

// === by number ===================================================================================

Tfrngconsecutivoinv::Tfrngconsecutivoinv(QWidget *parent) : TRangoComprobantes(marco_lista_comprobantes(true), parent)
{
    PrefIni = caja_comprobante(this, "PrefIni", 4);
    PrefFin = caja_comprobante(this, "PrefFin", 4);
    NumIni = caja_comprobante(this, "NumIni", 6);
    NumFin = caja_comprobante(this, "NumFin", 6);
    fila_limites_comprobantes(limites(), 0, QStringLiteral(" Rango de prefijos"), PrefIni, PrefFin);
    // Added after the prefixes, which also places the number boxes after them in the tab order.
    fila_limites_comprobantes(limites(), 1, QStringLiteral("Rango de números "), NumIni, NumFin);
    termine_comprobantes();
}

// A pair left empty is the whole range: the boxes show "0" and "zz" and the procedure receives null at
// both ends. A single box left empty stays empty and leaves that end open.
void Tfrngconsecutivoinv::antes_de_consulta()
{
    // The test looks at both boxes at once. "10" with an empty box gives 10 and null, and the
    // boxes stay as typed. titulo_compuesto reads the boxes, so a pair filled here appears there
    // as 0...zz.
    auto par = [](QLineEdit *desde, QLineEdit *hasta) {
        if (texto_caja(desde).isEmpty() && texto_caja(hasta).isEmpty()) {
            desde->setText(QStringLiteral("0"));
            hasta->setText(QStringLiteral("zz"));
            return reportes::Rango{};
        }
        return reportes::Rango{nulo_si_vacio(texto_caja(desde)), nulo_si_vacio(texto_caja(hasta))};
    };
    prefijos_ = par(PrefIni, PrefFin);
    numeros_ = par(NumIni, NumFin);
}

ConsultaReporte Tfrngconsecutivoinv::consulta()
{
    ConsultaReporte c;
    // The bounds come from the stored ranges and not from the boxes, since a pair just filled with
    // 0 and zz must still reach the procedure as nulls.
    c.parametros << mascara() << (CkDetalle->isChecked() ? QStringLiteral("S") : QStringLiteral("N")) << prefijos_.desde
                 << prefijos_.hasta << numeros_.desde << numeros_.hasta
                 << (CkAnulados->isChecked() ? QStringLiteral("S") : QStringLiteral("N")) << agencia_reporte.toInt()
                 << usuario_prefijos();
    // The date has no part in the sort: within a kind and prefix the numbers run on, which lets a
    // gap show.
    c.sql = QStringLiteral("select * from REP_CONSECUTIVOS_INV(?, ?, ?, ?, ?, ?, ?, ?, ?) order by TIPO, PREF, NUMERO, ID, ITEM");
    agregue_ajuste(c);
    return c;
}

QString Tfrngconsecutivoinv::reporte() { return reporte_segun(QStringLiteral("ConsecutivoDet"), QStringLiteral("ConsecutivoTot")); }

QString Tfrngconsecutivoinv::titulo_compuesto() const
{
    // Prefixes A to C and numbers 1 to 50 without detail give "Comprobantes:Pref:A...C
    // Números:1...50".
    return (CkDetalle->isChecked() ? QStringLiteral("Comprobantes detallados:") : QStringLiteral("Comprobantes:")) +
           QStringLiteral("Pref:") + PrefIni->text() + QStringLiteral("...") + PrefFin->text() + QStringLiteral(" Números:") +
           NumIni->text() + QStringLiteral("...") + NumFin->text();
}

QStringList Tfrngconsecutivoinv::columnas_exportacion() const
{
    // The tail isn't the one used by date: it has no OBSITEM, and SUBTOTAL comes after ANULADO, so
    // only the middle run can be shared.
    return QStringList{"PREF", "NUMERO", "FECHA"} + kDelVencimientoAlConsumo +
           QStringList{"TOTAL", "LOTE",     "CONFIRMADO", "ANULADO",  "SUBTOTAL",
                       "NOMTIPO", "TURNO", "OPERARIO",   "MAQUINA", "ULTCOSTO", "SUBTOTALU"};
}
