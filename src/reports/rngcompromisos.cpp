/*
 * Runs three item reports, for reservations, orders and goods in transit, from one class. Each
 * leaf only passes a Clase value, which picks the frame and is then kept in clase_ to steer the
 * query, the report name, the title and the export columns. consulta calls the matching procedure
 * with the cut-off date and the detail flag, then narrows its rows with where conditions. Every
 * condition built there adds its values along with its text, which keeps placeholders and
 * parameters in step.
 */
#include "reports/rngcompromisos.h"

#include "platform/ui/datebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVariant>
#include <QVariantList>

namespace {

using Clase = TRangoCompromisos::Clase;

// The values before the switch hold for all three kinds; the transit case then overwrites the size
// and the warehouse list, so the switch must stay below them.
reportes::Marco marco_compromisos(Clase clase)
{
    reportes::Marco m;
    m.agencia = false;
    m.copia_familia = false;
    m.proyecto = QStringLiteral("existencias");
    m.tamano = QSize(381, 301);
    m.bodegas = reportes::ListaBodegas::Ninguna;
    switch (clase) {
    case Clase::Reservas:
        m.clase = QStringLiteral("Tfrngreservas");
        m.titulo = QStringLiteral("Reservas por artículo");
        m.exportacion = QStringLiteral("Reser.Arti");
        break;
    case Clase::Ordenes:
        m.clase = QStringLiteral("Tfrngordenes");
        m.titulo = QStringLiteral("Ordenes por artículo");
        m.exportacion = QStringLiteral("Ordenes.Arti");
        break;
    case Clase::Transito:
        m.clase = QStringLiteral("Tfrngtransito");
        m.titulo = QStringLiteral("Mercancía en tránsito");
        m.exportacion = QStringLiteral("Merc.Trans");
        m.tamano = QSize(381, 345);
        m.bodegas = reportes::ListaBodegas::PorNombre;
        break;
    }
    return m;
}

}  // namespace

// The frame is made from the argument because clase_ isn't set until the base has been built.
TRangoCompromisos::TRangoCompromisos(Clase clase, QWidget *parent) : TRangoReporte(marco_compromisos(clase), parent), clase_(clase)
{
    CkDetalle = new QCheckBox(QStringLiteral("Incluir detalle"), this);
    CkDetalle->setObjectName(QStringLiteral("CkDetalle"));
    parametros()->addWidget(CkDetalle, 0, 0, 1, 2);
    termine_creacion();
}

Tfrngreservas::Tfrngreservas(QWidget *parent) : TRangoCompromisos(Clase::Reservas, parent) {}

Tfrngordenes::Tfrngordenes(QWidget *parent) : TRangoCompromisos(Clase::Ordenes, parent) {}

Tfrngtransito::Tfrngtransito(QWidget *parent) : TRangoCompromisos(Clase::Transito, parent) {}

// The procedure with the cut-off and the detail choice, then the ranges as conditions on its rows. A
// pair of combos left empty is the whole range (no condition). An item without a family never passes
// a family range; one without a group, subgroup, manufacturer or brand passes those ranges.
ConsultaReporte TRangoCompromisos::consulta()
{
    ConsultaReporte c;
    switch (clase_) {
    case Clase::Reservas:
        c.sql = QStringLiteral("select * from RESERVAS_ARTICULO(?, ?)");
        break;
    case Clase::Ordenes:
        c.sql = QStringLiteral("select * from ORDENES_ARTICULO(?, ?)");
        break;
    case Clase::Transito:
        c.sql = QStringLiteral("select * from MERCANCIA_EN_TRANSITO(?, ?)");
        break;
    }
    // These two fill the procedure's own placeholders, so they must go in before any condition
    // adds a value.
    c.parametros << EFecIni->date() << (CkDetalle->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));

    QStringList condiciones;
    const reportes::Rango articulos = rango_articulos();
    if (!articulos.abierto()) {
        // The item range is tested on the column chosen for the order, so changing the order also
        // changes what the two bounds are compared with.
        const QString columna = columna_orden();
        condiciones << columna + QStringLiteral(" >= ? and ") + columna + QStringLiteral(" <= ?");
        c.parametros << articulos.desde << articulos.hasta;
    }
    // Receives the parameter list at this point so that its values fall between those of the item
    // range and those of the pairs below, as its text does.
    const QString bodegas = condicion_bodega(c.parametros);
    if (!bodegas.isEmpty())
        condiciones << bodegas;
    struct Par {
        const QComboBox *desde, *hasta;
        const char *columna;
        // Whether a row with a null in `columna` passes. A comparison with null is never true in
        // SQL, so without the extra test such a row is dropped, as the family range intends.
        bool sin_codigo_pasa;
    };
    const Par pares[] = {{FamIni, FamFin, "CODFAMI", false},
                         {GrpIni, GrpFin, "CODGRUPO", true},
                         {SubIni, SubFin, "CODSUBG", true},
                         {MarIni, MarFin, "CODMARC", true},
                         {SubmIni, SubmFin, "CODSUBM", true}};
    for (const Par &p : pares) {
        const QString desde = clave(p.desde), hasta = clave(p.hasta);
        // Only a pair with both ends empty is skipped; a single key is enough to add the
        // condition.
        if (desde.isEmpty() && hasta.isEmpty())
            continue;
        const QString columna = QString::fromLatin1(p.columna);
        const QString rango = u'(' + columna + QStringLiteral(" >= ? and ") + columna + QStringLiteral(" <= ?)");
        // The outer brackets keep this `or` apart from the `and` that joins the conditions. Groups
        // 01 to 05 give "((CODGRUPO is null) or (CODGRUPO >= ? and CODGRUPO <= ?))" with 01 and 05
        // as values; a family range is just the inner bracket.
        condiciones << (p.sin_codigo_pasa ? QStringLiteral("((") + columna + QStringLiteral(" is null) or ") + rango + u')' : rango);
        c.parametros << desde << hasta;
    }
    if (!condiciones.isEmpty())
        c.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));

    // The goods in transit by warehouse first; then the subtotal's codes and the order chosen; an
    // item's lines oldest first. The reservations and orders by code without subtotals are the order
    // the procedure hands its rows out in: nothing is sorted then.
    if (clase_ != Clase::Transito && subtotal() == 0 && Ord->currentIndex() != 1)
        return c;
    c.sql += QStringLiteral(" order by ");
    if (clase_ == Clase::Transito)
        c.sql += QStringLiteral("CODBOD, ");
    c.sql += reportes::columnas_subtotal(subtotal()) + columna_orden();
    // With this order, different items may share a value in the sorted column; the code as next
    // key keeps the lines of each item together.
    if (Ord->currentIndex() == 1)
        c.sql += QStringLiteral(", codigo");
    c.sql += QStringLiteral(", FECHADOC, PREFIJO, NUMERO");
    return c;
}

// Reservations and orders keep one layout whether or not the detail is ticked; there the tick acts
// only through the procedure's second argument. Transit leaves the switch and chooses between two
// layouts.
QString TRangoCompromisos::reporte()
{
    switch (clase_) {
    case Clase::Reservas:
        return QStringLiteral("Reservas");
    case Clase::Ordenes:
        return QStringLiteral("Ordenes");
    case Clase::Transito:
        break;
    }
    return CkDetalle->isChecked() ? QStringLiteral("Transitodet") : QStringLiteral("Transito");
}

// Each list names the bands that don't go with the subtotal. Subtotal 1 spares Fami, 2 spares Fami
// and Grupo, and 3 spares SubGrupo as well; 4 spares Marca, and 5 Marca and SubM. Any other value
// returns all five.
QStringList TRangoCompromisos::bandas_por_subtotal(int subtotal) const
{
    switch (subtotal) {
    case 1:
        return {QStringLiteral("Marca"), QStringLiteral("SubM"), QStringLiteral("Grupo"), QStringLiteral("SubGrupo")};
    case 2:
        return {QStringLiteral("SubGrupo"), QStringLiteral("Marca"), QStringLiteral("SubM")};
    case 3:
        return {QStringLiteral("Marca"), QStringLiteral("SubM")};
    case 4:
        return {QStringLiteral("Fami"), QStringLiteral("Grupo"), QStringLiteral("SubGrupo"), QStringLiteral("SubM")};
    case 5:
        return {QStringLiteral("Fami"), QStringLiteral("Grupo"), QStringLiteral("SubGrupo")};
    default:
        return {QStringLiteral("Marca"), QStringLiteral("SubM"), QStringLiteral("Fami"), QStringLiteral("Grupo"),
                QStringLiteral("SubGrupo")};
    }
}

QString TRangoCompromisos::titulo_compuesto() const
{
    // Order "Código" with items 100 to 200 gives "Código:100...200 Corte:" and the cut-off text.
    // Transit puts its warehouses in front of this, the other two the word "Articulos, ".
    const QString articulos = Ord->currentText() + u':' + ArtIni->text() + QStringLiteral("...") + ArtFin->text() +
                              QStringLiteral(" Corte:") + texto_corte();
    if (clase_ == Clase::Transito)
        return QStringLiteral("Bodegas:") + bodegas_titulo() + u';' + articulos + fragmentos_titulo();
    return QStringLiteral("Articulos, ") + articulos + fragmentos_titulo();
}

QStringList TRangoCompromisos::columnas_exportacion() const
{
    QStringList c = {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")};
    if (clase_ == Clase::Transito)
        c << QStringLiteral("CODBOD") << QStringLiteral("NOMBOD");
    c << QStringLiteral("CODGRUPO") << QStringLiteral("NOMGRUPO") << QStringLiteral("CODSUBG") << QStringLiteral("NOMSUBG")
      << QStringLiteral("CODMARC") << QStringLiteral("NOMMARC");
    // The figures differ by kind, while the item columns before them and the document columns
    // after them are common. Reservations and orders come to 18 columns. Transit comes to 17, with
    // two more for the warehouse and three fewer here.
    switch (clase_) {
    case Clase::Reservas:
        c << QStringLiteral("RESERVA") << QStringLiteral("EXIST") << QStringLiteral("FALTANTE") << QStringLiteral("COSTO")
          << QStringLiteral("UNIDAD") << QStringLiteral("COSTOTOT") << QStringLiteral("CLIENTE");
        break;
    case Clase::Ordenes:
        c << QStringLiteral("ORDEN") << QStringLiteral("EXIST") << QStringLiteral("COSTO") << QStringLiteral("UNIDAD")
          << QStringLiteral("COSTOTOT") << QStringLiteral("SUMA") << QStringLiteral("CLIENTE");
        break;
    case Clase::Transito:
        c << QStringLiteral("CANT") << QStringLiteral("COSTO") << QStringLiteral("UNIDAD") << QStringLiteral("COSTOTOT");
        break;
    }
    return c << QStringLiteral("PREFIJO") << QStringLiteral("NUMERO") << QStringLiteral("FECHADOC");
}
