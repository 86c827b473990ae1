/*
 * Turns the choices of the item catalogue window into a report run. The constructor adds four
 * check boxes to the range window it derives from, and the overrides read the controls afresh at
 * each call to give the statement, the report name, the bands to hide, the title line and the
 * export columns. The class stores no state besides the controls. consulta() and
 * bandas_por_subtotal() must agree on the subtotal numbers, since a band that stays visible needs
 * rows sorted by its column. CkConta and CkPresenta affect the report and its bands, never the
 * rows.
 */
#include "reports/rngarticulos.h"

#include "platform/db/clock.h"
#include "platform/report/report.h"
#include "shell/dm.h"
#include "shell/principal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A free function, because the frame goes to the base constructor before the members of the
// derived class exist.
reportes::Marco marco_articulos()
{
    reportes::Marco m;
    m.clase = QStringLiteral("Tfrngarticulos");
    m.titulo = QStringLiteral("Rango de artículos");
    m.tamano = QSize(379, 313);
    m.agencia = false;
    m.bodegas = reportes::ListaBodegas::Ninguna;
    m.copia_familia = false;
    m.proyecto = QString();   // the four reports stand in Inventario/Reportes itself
    m.exportacion = QStringLiteral("Articulos");
    m.boton_imprimir = QStringLiteral("F2: Imprimir");
    m.boton_salir = QStringLiteral("Esc: Salir");
    return m;
}

// The procedure takes its switches as the text S or N, so a box is passed as one of those letters
// and not as a boolean.
QString si_no(const QCheckBox *c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

}  // namespace

Tfrngarticulos::Tfrngarticulos(QWidget *parent) : TRangoReporte(marco_articulos(), parent)
{
    GbOtras = new QGroupBox(QStringLiteral("Otras opciones"), this);
    GbOtras->setObjectName(QStringLiteral("GbOtras"));
    auto *g = new QGridLayout(GbOtras);
    g->setContentsMargins(6, 2, 6, 2);
    g->setVerticalSpacing(2);
    // Each box is a child of GbOtras, which therefore deletes it, and carries its field name as
    // its object name.
    auto casilla = [this](const QString &texto, const char *nombre) {
        auto *c = new QCheckBox(texto, GbOtras);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    CKInactivos = casilla(QStringLiteral("Incluir inactivos"), "CKInactivos");
    CkConta = casilla(QStringLiteral("Incluir información contable"), "CkConta");
    CkPresenta = casilla(QStringLiteral("Una hoja por artículo"), "CkPresenta");
    ckniif = casilla(QStringLiteral("Cuentas NIIF"), "ckniif");
    g->addWidget(CKInactivos, 0, 0);
    g->addWidget(CkConta, 0, 1);
    g->addWidget(CkPresenta, 1, 0);
    g->addWidget(ckniif, 1, 1);
    parametros()->addWidget(GbOtras, 0, 0, 1, 2);
    // Comes last, when the four boxes exist and already sit in the layout.
    termine_creacion();
}

// The boxes are tried in order of precedence: CkConta wins over CkPresenta, and the grouping by
// manufacturer counts only when neither is checked. With both boxes checked the result is
// "articontable".
QString Tfrngarticulos::plantilla() const
{
    if (CkConta->isChecked())
        return QStringLiteral("articontable");
    if (CkPresenta->isChecked())
        return QStringLiteral("PRESENTARTICULOS");
    return por_fabricante() ? QStringLiteral("LISTAARTICULOSM") : QStringLiteral("LISTAARTICULOS");
}

// REP_ARTICULOS_CONTABIL with its ten values; the subgroup range on the result's SUBG_COD when chosen
// (left open, the items without a subgroup are listed); the order of the subtotals, then the code or
// the description.
ConsultaReporte Tfrngarticulos::consulta()
{
    ConsultaReporte c;
    const reportes::Rango art = rango_articulos(), clas1 = rango_familias(), clas2 = rango_grupos(), sub = rango_subgrupos();
    // These values follow the order of the ten placeholders in the call. The family and group
    // ranges are arguments of the procedure itself; the subgroup range is not, so it is filtered
    // on the result further down.
    c.parametros << art.desde << art.hasta << si_no(CKInactivos) << orden()
                 << (por_fabricante() ? QStringLiteral("M") : QStringLiteral("G")) << si_no(ckniif) << clas1.desde
                 << clas1.hasta << clas2.desde << clas2.hasta;
    c.sql = QStringLiteral("select * from REP_ARTICULOS_CONTABIL(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!sub.abierto()) {
        c.sql += QStringLiteral(" where (SUBG_COD >= ? and SUBG_COD <= ?)");
        // Appended after the ten values of the call, because their placeholders come last in the
        // text.
        c.parametros << sub.desde << sub.hasta;
    }
    static const char *const grupos[] = {"", "FAMI_COD, ", "FAMI_COD, GRUP_COD, ", "FAMI_COD, GRUP_COD, SUBG_COD, ",
                                         "MARC_COD, ", "MARC_COD, SUBM_COD, "};
    const int s = subtotal();
    // A subtotal outside 0 to 5 falls back to entry 0, no grouping, so the table is not read past
    // its end. With subtotal 2 and the second order the clause is "order by FAMI_COD, GRUP_COD,
    // ARTI_DES, ARTI_COD"; the code at the end settles items with equal descriptions.
    c.sql += QStringLiteral(" order by ") + QString::fromLatin1(grupos[s >= 0 && s < 6 ? s : 0]) +
             (Ord->currentIndex() == 1 ? QStringLiteral("ARTI_DES, ARTI_COD") : QStringLiteral("ARTI_COD"));
    // The picture goes to the report; an exported file gets a word for it, not its bytes.
    if (exportar_grilla)
        c.calculo = calculo_por_nombre({QStringLiteral("ARTI_FOTO")}, [](QVariantList &fila, const QList<int> &p) {
            // p[0] is the position of ARTI_FOTO in the row; when it is negative or past the end
            // the row stays as it is.
            if (p[0] < 0 || p[0] >= fila.size())
                return;
            const QVariant foto = fila[p[0]];
            // A null or zero-length picture becomes an empty value, so the word marks only the
            // items that do have one.
            fila[p[0]] = foto.isNull() || foto.toByteArray().isEmpty() ? QVariant() : QVariant(QStringLiteral("(Imagen)"));
        });
    return c;
}

QString Tfrngarticulos::reporte() { return plantilla(); }

// The texts of the reports: the company, the title, who printed it, the program's version and when.
void Tfrngarticulos::prepare_reporte(report::Report &r)
{
    // NomCia and Tit are copies, so Compania and Titulo must already be set in the report when
    // this runs.
    r.setParameter(QStringLiteral("NomCia"), r.parameter(QStringLiteral("Compania")));
    r.setParameter(QStringLiteral("Tit"), r.parameter(QStringLiteral("Titulo")));
    // Without fdm the text ends at the colon, and without fprincipal the version below is empty.
    r.setParameter(QStringLiteral("Usuario"), QStringLiteral("Impreso por:") + (fdm ? fdm->nombre_usuario : QString()));
    r.setParameter(QStringLiteral("Version"), fprincipal ? fprincipal->version_sistema : QString());
    r.setParameter(QStringLiteral("Impreso"), db::Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
}

// One sheet per item keeps every group band; otherwise the subtotals switch off the pairs they do not
// use (headers E..., footers T...).
QStringList Tfrngarticulos::bandas_por_subtotal(int subtotal) const
{
    if (CkPresenta->isChecked())
        return {};
    const QStringList familia = {QStringLiteral("EFami"), QStringLiteral("TFami")};
    const QStringList grupo = {QStringLiteral("EGrupo"), QStringLiteral("TGrupo")};
    const QStringList subgrupo = {QStringLiteral("ESubg"), QStringLiteral("TSubg")};
    const QStringList fabricante = {QStringLiteral("EFabr"), QStringLiteral("TFabr")};
    const QStringList marca = {QStringLiteral("EMarca"), QStringLiteral("TMarca")};
    // Each case names the pairs to hide, so a pair missing from the list stays visible. Subtotal 2
    // hides subgroup, manufacturer and brand and leaves family and group, the same columns
    // consulta() sorts by at index 2. Any number outside 1 to 5 hides all five pairs.
    switch (subtotal) {
    case 1:
        return grupo + subgrupo + fabricante + marca;
    case 2:
        return subgrupo + fabricante + marca;
    case 3:
        return fabricante + marca;
    case 4:
        return familia + grupo + subgrupo + marca;
    case 5:
        return familia + grupo + subgrupo;
    default:
        return familia + grupo + subgrupo + fabricante + marca;
    }
}

// "Orden:Código :A..B;Grp:..;Sub:..;Mar:(manufacturers)..;Agrup:..": the family and brand ranges are not
// in it.
QString Tfrngarticulos::titulo_compuesto() const
{
    // The texts of the controls go in as they stand, so an item range left empty shows as ".."
    // with nothing on either side.
    return QStringLiteral("Orden:") + Ord->currentText() + u':' + ArtIni->text() + QStringLiteral("..") + ArtFin->text() +
           fragmento_titulo(";Grp:", GrpIni, GrpFin) + fragmento_titulo(";Sub:", SubIni, SubFin) +
           fragmento_titulo(";Mar:", MarIni, MarFin) + QStringLiteral(";Agrup:") + Subt->currentText();
}

QStringList Tfrngarticulos::columnas_exportacion() const
{
    // ARTI_FOTO can stand in this list because consulta() replaces its bytes with a word when
    // exportar_grilla is set.
    static const char *const columnas[] = {
        "ARTI_COD",     "ARTI_DES",     "ARTI_DESCORTA", "FAMI_COD",      "FAMI_NOM",      "GRUP_COD",      "GRUP_NOM",
        "SUBG_COD",     "SUBG_NOM",     "MARC_COD",      "MARC_NOM",      "SUBM_COD",      "SUBM_NOM",      "ARTI_IVA",
        "ARTI_INALC",   "ARTI_PORCARAN", "ARTI_UNIDAD",  "ESAR_NOM",      "ARTI_EXIST",    "ARTI_PESOAUTO", "ARTI_INVIMA",
        "ARTI_VIDAUTIL", "ARTI_PRECIO", "ARTI_DTOMAX",   "ARTI_TIPOCMP",  "ARTI_CALIDAD",  "ARTI_CANTMAX",  "ARTI_FACCONS",
        "ARTI_CONSUMIR", "ARTI_MARGDEV", "ARTI_CANTSUC", "ARTI_FOTO",     "ARTI_OBS",      "ARTI_PESO",     "ARTI_ALTO",
        "ARTI_ANCHO",   "ARTI_LARGO",   "ARTI_CONSUMO",  "ARTI_FECHA",    "UNAR_UNIDAD",   "UNAR_FACCAN",   "UNAR_UNIDAD2",
        "UNAR_FACCAN2", "UNAR_UNIDAD3", "UNAR_FACCAN3",  "UNAR_UNIDAD4",  "UNAR_FACCAN4",  "COBA_COD",      "COAR_CTAINV",
        "COAR_CTACOMP", "COAR_CTAIVAC", "COAR_CTAIVAV",  "COAR_CTAVNT",   "COAR_CTADEV",   "COAR_CTACONS",  "COAR_CTACOS",
        "COAR_CTAIVADV", "COAR_CTAIVADC"};
    QStringList r;
    for (const char *c : columnas)
        r << QString::fromLatin1(c);
    return r;
}
