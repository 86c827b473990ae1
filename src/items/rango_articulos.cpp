/*
 * Lets the user pick "from" and "to" bounds for items and their classifications, and hands them
 * over as a precios::Rangos. cargue() must come first: it stores the connection that the later
 * queries use and fills the family and brand boxes. From then on, choosing an entry refills the
 * boxes that depend on it, in both columns at once, through llene(). familia_ carries the last
 * chosen family from familia_elegida() to grupo_elegido(), because a group is identified only
 * together with its family.
 */
#include "items/rango_articulos.h"

#include "platform/db/database.h"
#include "platform/ui/listas.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <initializer_list>

namespace {

// The code is kept as the entry's data, apart from the visible text. The blank first entry, or a
// box with no entries yet, gives an empty string.
QString codigo(const QComboBox *c) { return c->currentData().toString().trimmed(); }

}  // namespace

CajaRangoArticulos::CajaRangoArticulos(const QString &marcas, const QString &submarcas, QWidget *parent)
    : QGroupBox(QStringLiteral(" Rango de artículos"), parent)
{
    setObjectName(QStringLiteral("GbRango"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(2);
    g->addWidget(new QLabel(QStringLiteral("Desde:"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta:"), this), 0, 2);
    auto caja = [this](const char *nombre) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        ui::fitPopupToItems(c);
        return c;
    };
    auto linea = [this](const char *nombre) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(20);
        // Double clicks on the line edits are caught in eventFilter(), since QLineEdit has no
        // signal for them.
        e->installEventFilter(this);
        return e;
    };
    EdArtDesde = linea("EdArtDesde");
    EdArtHasta = linea("EdArtHasta");
    CbFamDesde = caja("CbFamDesde");
    CbFamHasta = caja("CbFamHasta");
    CbGrpDesde = caja("CbGrpDesde");
    CbGrpHasta = caja("CbGrpHasta");
    CbSubDesde = caja("CbSubDesde");
    CbSubHasta = caja("CbSubHasta");
    CbMarDesde = caja("CbMarDesde");
    CbMarHasta = caja("CbMarHasta");
    CbSbmDesde = caja("CbSbmDesde");
    CbSbmHasta = caja("CbSbmHasta");
    const struct {
        QString titulo;
        QWidget *desde, *hasta;
    } filas[] = {{QStringLiteral("Artículos:"), EdArtDesde, EdArtHasta}, {QStringLiteral("Familias:"), CbFamDesde, CbFamHasta},
                 {QStringLiteral("Grupos:"), CbGrpDesde, CbGrpHasta},    {QStringLiteral("Subgrupos:"), CbSubDesde, CbSubHasta},
                 {marcas, CbMarDesde, CbMarHasta},                      {submarcas, CbSbmDesde, CbSbmHasta}};
    int f = 1;
    for (const auto &fila : filas) {
        auto *l = new QLabel(fila.titulo, this);
        // The buddy link is more than a keyboard aid: etiqueta() finds a row's caption through it,
        // and muestre_fabricantes() hides captions that way.
        l->setBuddy(fila.desde);
        g->addWidget(l, f, 0);
        g->addWidget(fila.desde, f, 1);
        g->addWidget(fila.hasta, f, 2);
        ++f;
    }
    // activated fires only when the user picks an entry. Clearing and refilling the boxes from
    // code therefore does not start these handlers again.
    for (QComboBox *c : {CbFamDesde, CbFamHasta})
        connect(c, &QComboBox::activated, this, [this, c] { familia_elegida(c); });
    for (QComboBox *c : {CbGrpDesde, CbGrpHasta})
        connect(c, &QComboBox::activated, this, [this, c] { grupo_elegido(c); });
    for (QComboBox *c : {CbMarDesde, CbMarHasta})
        connect(c, &QComboBox::activated, this, [this, c] { marca_elegida(c); });
}

// Empties the box and adds the blank entry before anything can stop it, so a call with an empty
// sql is the way to reset a dependent box. Column 0 of the query must be the code and column 1 the
// name: a row "01 ", "Bebidas" shows "01 Bebidas" and stores "01". If the query fails, the blank
// entry remains and the error is reported.
void CajaRangoArticulos::llene(QComboBox *caja, const QString &sql, const QVariantList &valores)
{
    caja->clear();
    caja->addItem(QString(), QString());
    if (!empresa_ || sql.isEmpty())
        return;
    try {
        for (const db::Row &r : empresa_->select(sql, valores))
            caja->addItem(r.text(0).trimmed() + QStringLiteral(" ") + r.text(1).trimmed(), r.text(0).trimmed());
    } catch (const std::exception &e) {
        if (fdm)
            fdm->ENoManejada(e);
    }
}

// Only the address of the connection is kept, so it must outlive this box or be replaced by
// another call. The dependent boxes are reset, since their entries belong to a parent not yet
// chosen.
void CajaRangoArticulos::cargue(db::Connection &empresa)
{
    empresa_ = &empresa;
    for (QComboBox *c : {CbFamDesde, CbFamHasta})
        llene(c, QStringLiteral("select FAIN_COD, FAIN_NOM from FAMILIA_INVENTARIO order by FAIN_COD"), {});
    for (QComboBox *c : {CbMarDesde, CbMarHasta})
        llene(c, QStringLiteral("select MARC_COD, MARC_NOM from MARCAS order by MARC_NOM"), {});
    for (QComboBox *c : {CbGrpDesde, CbGrpHasta, CbSubDesde, CbSubHasta, CbSbmDesde, CbSbmHasta})
        llene(c, {}, {});
}

// The last choice rules both columns: with family 01 picked under "Desde:" and then 05 under
// "Hasta:", both group boxes list the groups of 05. Subgroups are emptied because the group they
// hung from has just left the list.
void CajaRangoArticulos::familia_elegida(QComboBox *caja)
{
    familia_ = codigo(caja);
    for (QComboBox *c : {CbGrpDesde, CbGrpHasta})
        llene(c, QStringLiteral("select GRIN_COD, GRIN_NOM from GRUPO_INVENTARIO where FAIN_COD = ? order by GRIN_COD"),
              {familia_});
    for (QComboBox *c : {CbSubDesde, CbSubHasta})
        llene(c, {}, {});
}

// Filters by familia_ and not by a family box, because the groups on show were read for that
// family. The two family boxes may hold different codes.
void CajaRangoArticulos::grupo_elegido(QComboBox *caja)
{
    for (QComboBox *c : {CbSubDesde, CbSubHasta})
        llene(c, QStringLiteral("select SGIN_COD, SGIN_NOM from SUBGRUPO_INVENTARIO where FAIN_COD = ? and GRIN_COD = ? "
                                "order by SGIN_COD"),
              {familia_, codigo(caja)});
}

void CajaRangoArticulos::marca_elegida(QComboBox *caja)
{
    for (QComboBox *c : {CbSbmDesde, CbSbmHasta})
        llene(c, QStringLiteral("select SUBM_COD, SUBM_NOM from SUBMARCA where MARC_COD = ? order by SUBM_COD"), {codigo(caja)});
}

// An untouched bound comes out as an empty string, and no check is made that "from" precedes "to".
precios::Rangos CajaRangoArticulos::rangos() const
{
    precios::Rangos r;
    r.articulos = {EdArtDesde->text().trimmed(), EdArtHasta->text().trimmed()};
    r.familias = {codigo(CbFamDesde), codigo(CbFamHasta)};
    r.grupos = {codigo(CbGrpDesde), codigo(CbGrpHasta)};
    r.subgrupos = {codigo(CbSubDesde), codigo(CbSubHasta)};
    r.marcas = {codigo(CbMarDesde), codigo(CbMarHasta)};
    r.submarcas = {codigo(CbSbmDesde), codigo(CbSbmHasta)};
    return r;
}

// Index 0 is the blank entry llene() puts first. Setting it from code does not emit activated, so
// no query runs.
void CajaRangoArticulos::limpie()
{
    EdArtDesde->clear();
    EdArtHasta->clear();
    for (QComboBox *c : findChildren<QComboBox *>())
        c->setCurrentIndex(0);
}

// Returning true consumes the double click, so the line edit does not also select the word under
// the mouse. Without a handler in doble_clic_articulo the event follows its normal course.
bool CajaRangoArticulos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick && doble_clic_articulo)
        if (auto *e = qobject_cast<QLineEdit *>(objeto); e == EdArtDesde || e == EdArtHasta) {
            doble_clic_articulo(e);
            return true;
        }
    return QGroupBox::eventFilter(objeto, evento);
}

// Only the "from" widgets are set as buddies, so passing a "to" widget finds nothing and gives
// nullptr.
QLabel *CajaRangoArticulos::etiqueta(QWidget *desde) const
{
    for (QLabel *l : findChildren<QLabel *>())
        if (l->buddy() == desde)
            return l;
    return nullptr;
}

// The two lists are shown in opposition, so exactly one set of rows is visible after a call; the
// item row is in neither and is left alone. The null test covers a caption that etiqueta() did not
// find.
void CajaRangoArticulos::muestre_fabricantes(bool fabricantes)
{
    for (QWidget *w : std::initializer_list<QWidget *>{CbFamDesde, CbFamHasta, CbGrpDesde, CbGrpHasta, CbSubDesde, CbSubHasta,
                                                       etiqueta(CbFamDesde), etiqueta(CbGrpDesde), etiqueta(CbSubDesde)})
        if (w)
            w->setVisible(!fabricantes);
    for (QWidget *w : std::initializer_list<QWidget *>{CbMarDesde, CbMarHasta, CbSbmDesde, CbSbmHasta, etiqueta(CbMarDesde),
                                                       etiqueta(CbSbmDesde)})
        if (w)
            w->setVisible(fabricantes);
}
