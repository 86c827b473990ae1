/*
 * Gives the inventory range reports their common frame: it builds the boxes a Marco asks for and
 * runs the report. The constructor makes the controls, a leaf adds its own to the parametros_
 * grid, and termine_creacion then settles the tab order, loads the lookups and fixes the size.
 * ejecute reads the bounds, takes the query and the report name from consulta() and reporte(), and
 * sends the rows to a file, to the leaf's own output or to a report. corriendo_ keeps a second run
 * out meanwhile. The screen closes once a run is through, but stays open when the query or the
 * report fails.
 */
#include "reports/rangoreporte.h"

#include "items/rango_articulos.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/print/output.h"
#include "platform/report/report.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/listas.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/principal.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace reportes {

// Turns the index of Subt into the leading columns of a sort list. The trailing comma lets a
// further column follow directly: 2 and then "codigo" read "codfami, codgrupo, codigo". Index 0
// (none) and index 6 (the VAT rate, where offered) give an empty text.
QString columnas_subtotal(int subtotal)
{
    switch (subtotal) {
    case 1:
        return QStringLiteral("codfami, ");
    case 2:
        return QStringLiteral("codfami, codgrupo, ");
    case 3:
        return QStringLiteral("codfami, codgrupo, codsubg, ");
    case 4:
        return QStringLiteral("codmarc, ");
    case 5:
        return QStringLiteral("codmarc, codsubm, ");
    default:
        return {};
    }
}

// Names the bands a subtotal choice has no use for; ejecute clears the group key of such bands.
// For 2, family and group, what remains grouped is Familia, Grupo, TotGrupo and TotFami. The case
// numbers are the positions in Subt, as in columnas_subtotal.
QStringList bandas_sin_grupo(int subtotal)
{
    switch (subtotal) {
    case 1:
        return {QStringLiteral("Fabrica"), QStringLiteral("Marca"), QStringLiteral("Grupo"), QStringLiteral("SubGrupo"),
                QStringLiteral("TotSubg"), QStringLiteral("TotGrupo")};
    case 2:
        return {QStringLiteral("Fabrica"), QStringLiteral("Marca"), QStringLiteral("SubGrupo"), QStringLiteral("TotSubg")};
    case 3:
        return {QStringLiteral("Fabrica"), QStringLiteral("Marca")};
    case 4:
        return {QStringLiteral("Marca"),   QStringLiteral("Familia"),  QStringLiteral("Grupo"),  QStringLiteral("SubGrupo"),
                QStringLiteral("TotSubg"), QStringLiteral("TotGrupo"), QStringLiteral("TotFami")};
    case 5:
        return {QStringLiteral("Familia"), QStringLiteral("Grupo"),    QStringLiteral("SubGrupo"),
                QStringLiteral("TotSubg"), QStringLiteral("TotGrupo"), QStringLiteral("TotFami")};
    // Without a subtotal, or with one by VAT rate, none of the eight bands keeps its key.
    default:
        return {QStringLiteral("Fabrica"), QStringLiteral("Marca"),   QStringLiteral("Familia"),  QStringLiteral("Grupo"),
                QStringLiteral("SubGrupo"), QStringLiteral("TotSubg"), QStringLiteral("TotGrupo"), QStringLiteral("TotFami")};
    }
}

}  // namespace reportes

namespace {

const QString kZZ = QStringLiteral("zz");

QString usuario_de_bodegas()
{
    // The connection's user comes first; the current user of fdm stands in when there is no main
    // window or its field is empty.
    QString u = fprincipal ? fprincipal->usuario_conexion : QString();
    if (u.isEmpty() && fdm)
        u = fdm->usuario_actual;
    return u;
}

QComboBox *lista(QWidget *padre, const char *nombre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    ui::fitPopupToItems(c);
    return c;
}

}  // namespace

// marco_ has to be filled before cree_controles, which reads it at nearly every step. A leaf's
// overrides cannot be reached from here yet, so the remaining set-up waits for termine_creacion.
TRangoReporte::TRangoReporte(reportes::Marco marco, QWidget *parent) : ui::ScreenBase(parent), marco_(std::move(marco))
{
    setObjectName(marco_.clase);
    setWindowTitle(marco_.titulo);
    cree_controles();
}

TRangoReporte::~TRangoReporte() = default;

// Groups the Marco does not want are made all the same and then hidden, so later code can read
// their boxes without testing for them. The end date is the exception.
void TRangoReporte::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    capa->setSpacing(4);

    auto *fecha = new QGroupBox(marco_.periodo ? QStringLiteral("Rango de fechas ") : QStringLiteral("Fecha del informe "), this);
    auto *capa_fecha = new QHBoxLayout(fecha);
    capa_fecha->setContentsMargins(6, 2, 6, 2);
    EFecIni = new ui::DateBox(fecha);
    EFecIni->setObjectName(QStringLiteral("EFecIni"));
    EFecIni->setDate(db::Clock::today());
    capa_fecha->addWidget(new QLabel(marco_.periodo ? QStringLiteral("Desde:") : QStringLiteral("Corte:"), fecha));
    capa_fecha->addWidget(EFecIni);
    // EFecFin is created only for a period; a screen with a single cut-off date must not use it.
    if (marco_.periodo) {
        EFecFin = new ui::DateBox(fecha);
        EFecFin->setObjectName(QStringLiteral("EFecFin"));
        EFecFin->setDate(db::Clock::today());
        capa_fecha->addWidget(new QLabel(QStringLiteral("Hasta:"), fecha));
        capa_fecha->addWidget(EFecFin);
    }
    capa_fecha->addStretch();
    // Even when hidden, EFecIni holds today's date, and texto_corte puts that into the title.
    fecha->setVisible(marco_.fechas);
    capa->addWidget(fecha);

    GbRango = new CajaRangoArticulos(QStringLiteral("Fabricantes:"), QStringLiteral("Marcas:"), this);
    // These are second names for the boxes inside GbRango, which keeps the controls. The Mar boxes
    // hold the manufacturer and the Subm boxes the brand, in line with the subtotals, where
    // codmarc stands for Fabricante and codsubm for Marca.
    ArtIni = GbRango->EdArtDesde;
    ArtFin = GbRango->EdArtHasta;
    FamIni = GbRango->CbFamDesde;
    FamFin = GbRango->CbFamHasta;
    GrpIni = GbRango->CbGrpDesde;
    GrpFin = GbRango->CbGrpHasta;
    SubIni = GbRango->CbSubDesde;
    SubFin = GbRango->CbSubHasta;
    MarIni = GbRango->CbMarDesde;
    MarFin = GbRango->CbMarHasta;
    SubmIni = GbRango->CbSbmDesde;
    SubmFin = GbRango->CbSbmHasta;
    const std::pair<QWidget *, const char *> nombres[] = {
        {ArtIni, "ArtIni"}, {ArtFin, "ArtFin"}, {FamIni, "FamIni"}, {FamFin, "FamFin"},   {GrpIni, "GrpIni"},   {GrpFin, "GrpFin"},
        {SubIni, "SubIni"}, {SubFin, "SubFin"}, {MarIni, "MarIni"}, {MarFin, "MarFin"}, {SubmIni, "SubmIni"}, {SubmFin, "SubmFin"}};
    for (const auto &[w, nombre] : nombres)
        w->setObjectName(QString::fromLatin1(nombre));
    GbRango->setVisible(marco_.articulos);
    capa->addWidget(GbRango);

    GbBodegas = new QGroupBox(QStringLiteral("Rango de bodegas "), this);
    GbBodegas->setObjectName(QStringLiteral("GbBodegas"));
    auto *capa_bodegas = new QGridLayout(GbBodegas);
    capa_bodegas->setContentsMargins(6, 2, 6, 2);
    capa_bodegas->setVerticalSpacing(2);
    bodini = lista(GbBodegas, "bodini");
    Bodfin = lista(GbBodegas, "Bodfin");
    CboAgencia = lista(GbBodegas, "CboAgencia");
    CboAgencia->setEnabled(false);
    capa_bodegas->addWidget(new QLabel(QStringLiteral("Desde:"), GbBodegas), 0, 0);
    capa_bodegas->addWidget(bodini, 0, 1);
    capa_bodegas->addWidget(new QLabel(QStringLiteral("Hasta:"), GbBodegas), 0, 2);
    capa_bodegas->addWidget(Bodfin, 0, 3);
    auto *etiqueta_agencia = new QLabel(QStringLiteral("Agencia:"), GbBodegas);
    capa_bodegas->addWidget(etiqueta_agencia, 1, 0);
    capa_bodegas->addWidget(CboAgencia, 1, 1, 1, 3);
    capa_bodegas->setColumnStretch(1, 1);
    capa_bodegas->setColumnStretch(3, 1);
    const bool con_bodegas = marco_.bodegas != reportes::ListaBodegas::Ninguna;
    for (QWidget *w : std::initializer_list<QWidget *>{bodini, Bodfin})
        w->setVisible(con_bodegas);
    // The "Desde:" and "Hasta:" labels were not kept in variables, so they are found as children;
    // the branch label is left out because it follows marco_.agencia.
    for (QLabel *l : GbBodegas->findChildren<QLabel *>())
        if (l != etiqueta_agencia)
            l->setVisible(con_bodegas);
    etiqueta_agencia->setVisible(marco_.agencia);
    CboAgencia->setVisible(marco_.agencia);
    GbBodegas->setVisible(con_bodegas || marco_.agencia);
    // With only the branch box left in the group, a title about warehouses would not fit.
    if (!con_bodegas)
        GbBodegas->setTitle(QString());
    capa->addWidget(GbBodegas);

    auto *opciones = new QGridLayout;
    opciones->setVerticalSpacing(2);
    Ord = lista(this, "Ord");
    // The position counts, not the text: orden() and columna_orden() take index 1 as the
    // description and anything else as the code.
    Ord->addItems({QStringLiteral("Código "), QStringLiteral("Descripción")});
    Subt = lista(this, "Subt");
    // subtotal() returns the position in this list, and the switches in columnas_subtotal and
    // bandas_sin_grupo depend on it. New entries belong at the end.
    Subt->addItems({QStringLiteral("Ninguno"), QStringLiteral("Familia"), QStringLiteral("Familia-Grupo"),
                    QStringLiteral("Familia-Grupo-Subgrupo"), QStringLiteral("Fabricante"), QStringLiteral("Fabricante-Marca")});
    if (marco_.tarifa_iva)
        Subt->addItem(QStringLiteral("Tarifa IVA"));
    auto *etiqueta_orden = new QLabel(QStringLiteral("Orden:"), this);
    auto *etiqueta_subtotal = new QLabel(QStringLiteral("Subtotales:"), this);
    opciones->addWidget(etiqueta_orden, 0, 0);
    opciones->addWidget(Ord, 0, 1);
    opciones->addWidget(etiqueta_subtotal, 0, 2);
    opciones->addWidget(Subt, 0, 3);
    for (QWidget *w : std::initializer_list<QWidget *>{etiqueta_orden, Ord, etiqueta_subtotal, Subt})
        w->setVisible(marco_.orden);
    opciones->setColumnStretch(3, 1);
    capa->addLayout(opciones);

    // Left empty here for the leaf's own options; ordene_tabulacion later walks this grid to find
    // them.
    parametros_ = new QGridLayout;
    parametros_->setVerticalSpacing(2);
    capa->addLayout(parametros_);

    auto *titulo = new QHBoxLayout;
    ETit = new QLineEdit(this);
    ETit->setObjectName(QStringLiteral("ETit"));
    titulo->addWidget(new QLabel(QStringLiteral("Título:"), this));
    titulo->addWidget(ETit, 1);
    capa->addLayout(titulo);
    capa->addStretch();

    Panel5 = new QLabel(QStringLiteral("Generando informe. espere un momento..."), this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setAlignment(Qt::AlignCenter);
    Panel5->setFrameShape(QFrame::Panel);
    Panel5->setAutoFillBackground(true);
    Panel5->hide();
    capa->addWidget(Panel5);

    auto *botones = botones_ = new QHBoxLayout;
    imprimir = new QPushButton(marco_.boton_imprimir, this);
    imprimir->setObjectName(QStringLiteral("imprimir"));
    botonExportar = new QPushButton(marco_.boton_exportar, this);
    botonExportar->setObjectName(QStringLiteral("botonExportar"));
    SpeedButton2 = new QPushButton(marco_.boton_salir, this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    for (QPushButton *b : {imprimir, botonExportar, SpeedButton2}) {
        // Without focus the buttons stay out of the Tab order and a click leaves the cursor in its
        // box. F2 and F4 reach the first two from the keyboard.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    capa->addLayout(botones);

    connect(imprimir, &QPushButton::clicked, this, [this] { imprimirClick(); });
    connect(botonExportar, &QPushButton::clicked, this, [this] { botonExportarClick(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    // Connected after the list was filled, so adding the entries does not call subtotal_cambiado;
    // termine_creacion makes the first call.
    connect(Subt, &QComboBox::currentIndexChanged, this, [this] { subtotal_cambiado(); });
    // activated comes from the user's choice only, so setting the index in code does not trigger
    // it and termine_creacion has to call agencia_cambiada itself.
    connect(CboAgencia, &QComboBox::activated, this, [this] { agencia_cambiada(); });
    // A "from" bound fills an empty "to" bound; the brand's "from" copies the manufacturer's.
    const std::pair<QComboBox *, std::pair<QComboBox *, QComboBox *>> copias[] = {
        {FamIni, {FamIni, FamFin}}, {GrpIni, {GrpIni, GrpFin}}, {SubIni, {SubIni, SubFin}},
        {MarIni, {MarIni, MarFin}}, {SubmIni, {MarIni, MarFin}}, {bodini, {bodini, Bodfin}}};
    for (const auto &[caja, par] : copias) {
        // A Marco can switch the copying off for the family, or for manufacturer and brand
        // together; group, subgroup and warehouse copy regardless.
        if ((caja == FamIni && !marco_.copia_familia) || ((caja == MarIni || caja == SubmIni) && !marco_.copia_fabricante))
            continue;
        const auto [desde, hasta] = par;
        connect(caja, &QComboBox::activated, this, [this, desde, hasta] { copie_desde(desde, hasta); });
    }
    // Which box was double-clicked tells which end of the range the search is for; tome_articulo
    // fills that end later, when the screen is active again.
    GbRango->doble_clic_articulo = [this](QLineEdit *caja) { busque_articulo(caja == ArtIni); };
    siga_activacion(this, [this] { tome_articulo(); });
}

// The leaf's own options stand under the frame's ranges and above "Título:", but were made after the
// frame's controls: Tab and Enter take them where they stand, before the title.
void TRangoReporte::ordene_tabulacion()
{
    QSet<QWidget *> propios;
    std::function<void(QLayout *)> recorra = [&](QLayout *capa) {
        for (int i = 0; i < capa->count(); ++i) {
            QLayoutItem *item = capa->itemAt(i);
            if (QWidget *w = item->widget()) {
                // A group box is a single item of the layout while its input boxes are its
                // children, so the descendants are collected too. Nested layouts are handled by
                // the recursion.
                propios.insert(w);
                for (QWidget *hijo : w->findChildren<QWidget *>())
                    propios.insert(hijo);
            } else if (QLayout *interna = item->layout()) {
                recorra(interna);
            }
        }
    };
    recorra(parametros_);
    if (propios.isEmpty())
        return;
    // In the order Tab takes them now (the leaf's own order among them kept).
    QList<QWidget *> orden;
    int guarda = 0;
    // The focus chain is a ring, so the walk ends on coming back to this screen, with the counter
    // as an upper bound. Only widgets that Tab can reach are taken, and those with a focus proxy
    // are passed over because the proxy receives the focus.
    for (QWidget *w = nextInFocusChain(); w && w != this && ++guarda < 100000; w = w->nextInFocusChain())
        if (propios.contains(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            orden << w;
    // The leaf's widgets are inserted between the title's present predecessor P and the title: P,
    // ETit, ..., A, B becomes P, A, B, ETit.
    QWidget *antes = ETit->previousInFocusChain();
    for (QWidget *w : std::as_const(orden)) {
        // The predecessor may itself be one of the leaf's widgets; it is already in place and is
        // not linked to itself.
        if (w == antes)
            continue;
        QWidget::setTabOrder(antes, w);
        antes = w;
    }
    QWidget::setTabOrder(antes, ETit);
}

// Adds a pair of seller boxes to the leaf's options. It has to be called before termine_creacion,
// or the boxes miss the tab ordering and the size calculation. The group box owns both combos; the
// returned struct only points to them.
TRangoReporte::RangoVendedores TRangoReporte::cree_rango_vendedores(const QString &titulo, bool de_la_agencia)
{
    RangoVendedores r;
    auto *vendedores = new QGroupBox(titulo, this);
    vendedores->setObjectName(QStringLiteral("GbVendedores"));
    auto *capa = new QGridLayout(vendedores);
    capa->setContentsMargins(6, 2, 6, 2);
    r.desde = new QComboBox(vendedores);
    r.desde->setObjectName(QStringLiteral("CbVendDesde"));
    r.hasta = new QComboBox(vendedores);
    r.hasta->setObjectName(QStringLiteral("CbVendHasta"));
    capa->addWidget(new QLabel(QStringLiteral("Desde:"), vendedores), 0, 0);
    capa->addWidget(r.desde, 0, 1);
    capa->addWidget(new QLabel(QStringLiteral("Hasta:"), vendedores), 0, 2);
    capa->addWidget(r.hasta, 0, 3);
    capa->setColumnStretch(1, 1);
    capa->setColumnStretch(3, 1);
    parametros()->addWidget(vendedores, 0, 0, 1, 2);

    QList<db::Row> filas;
    if (fdm) {
        QString sql = QStringLiteral("select VEND_COD, VEND_NOMBRE from VENDEDORES");
        QVariantList valores;
        // For a user of branch 3 this lists the sellers of branch 3 and of branch 0; a user with
        // branch 0 gets the full list.
        if (de_la_agencia && fdm->agencia_usuario != 0) {
            sql += QStringLiteral(" where SUCU_ID = ? or SUCU_ID = 0");
            valores << fdm->agencia_usuario;
        }
        sql += QStringLiteral(" order by VEND_NOMBRE");
        try {
            filas = fdm->Velquor.select(sql, valores);
        } catch (const std::exception &e) {
            // After an error filas stays empty, so the boxes still appear, holding just the blank
            // entry.
            fdm->ENoManejada(e);
        }
    }
    for (QComboBox *c : {r.desde, r.hasta}) {
        // The list opens as wide as its longest seller; the box keeps to the screen's width.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(6);
        // The blank first entry means "no bound"; clave() relies on it and treats index 0 as
        // empty.
        c->addItem(QString(), QString());
        // The entry shows code and name, but its data is the trimmed code alone, which is what
        // clave() returns.
        for (const db::Row &f : std::as_const(filas))
            c->addItem(f.text(0).trimmed() + QStringLiteral(" ") + f.text(1).trimmed(), f.text(0).trimmed());
    }
    return r;
}

// Completes the screen once the leaf has added its controls. The steps build on each other: the
// tab order needs the leaf's widgets, the warehouse list needs the filter setting and the branch,
// and the size comes last because it depends on the content.
void TRangoReporte::termine_creacion()
{
    ordene_tabulacion();
    // The lookups: families and manufacturers, the warehouses and the branches.
    if (fdm) {
        if (marco_.articulos)
            GbRango->cargue(fdm->Velquor);
        bodegas_por_usuario = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("EXISTENCIAS"),
                                                 QStringLiteral("FILTRAR BODEGAS POR USUARIO")) == QLatin1String("SI");
        // A user tied to a branch has it fixed as the argument. The box stays disabled and is not
        // filled, so texto_agencia() is empty for such a user.
        if (fdm->agencia_usuario != 0) {
            agencia_reporte = QString::number(fdm->agencia_usuario);
            CboAgencia->setEnabled(false);
        } else if (marco_.agencia) {
            try {
                // agencias_ is kept in the order of the box; agencia_cambiada finds the id by
                // position.
                for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select SUCU_ID, SUCU_NOMBRE from SUCURSALES order by SUCU_ID")))
                    agencias_ << qMakePair(r.value(0).toInt(), r.text(1).trimmed());
            } catch (const std::exception &e) {
                fdm->ENoManejada(e);
            }
            CboAgencia->addItem(QStringLiteral("Todas"));
            for (const auto &a : std::as_const(agencias_))
                CboAgencia->addItem(a.second);
            // Starts on "Todas", which the call below turns into the branch argument "0".
            CboAgencia->setCurrentIndex(0);
            agencia_cambiada();
            CboAgencia->setEnabled(true);
        }
        abra_bodegas();
    }
    subtotal_cambiado();
    // The Marco's size is a minimum: where the layout needs more width or height, that dimension
    // grows.
    setFixedSize(marco_.tamano.expandedTo(sizeHint()));
}

// The warehouses the screen lists: the active ones (the user's when the company filters by user), or
// every one by name; the user's branch or the branch chosen, with the warehouses of no branch.
void TRangoReporte::abra_bodegas()
{
    if (marco_.bodegas == reportes::ListaBodegas::Ninguna || !fdm)
        return;
    // "1 = 1" lets each further condition begin with "and". The values must be appended in the
    // order of their question marks, here the user before the branch.
    QString sql = QStringLiteral("select BODE_COD, BODE_NOM from BODEGA where 1 = 1");
    QVariantList valores;
    if (marco_.bodegas == reportes::ListaBodegas::Activas) {
        sql += QStringLiteral(" and BODE_ACTIVA = 'S'");
        if (bodegas_por_usuario) {
            sql += QStringLiteral(" and exists (select 1 from BODEGAS_USUARIO u where u.BODE_COD = BODEGA.BODE_COD and "
                                  "u.USER_COD = ?)");
            valores << usuario_de_bodegas();
        }
    }
    // The user's own branch outranks the chosen one. An empty agencia_reporte converts to 0, which
    // means no branch filter.
    const int agencia = fdm->agencia_usuario != 0 ? fdm->agencia_usuario : agencia_reporte.toInt();
    // With branch 3, warehouses whose SUCU_ID is 3, 0 or null remain. ListaBodegas::Todas is not
    // filtered by branch.
    if (marco_.bodegas != reportes::ListaBodegas::Todas && (agencia != 0 || fdm->agencia_usuario != 0)) {
        sql += QStringLiteral(" and (coalesce(SUCU_ID, 0) = ? or coalesce(SUCU_ID, 0) = 0)");
        valores << agencia;
    }
    sql += marco_.bodegas == reportes::ListaBodegas::Activas ? QStringLiteral(" order by BODE_COD")
                                                              : QStringLiteral(" order by BODE_NOM");
    QList<db::Row> filas;
    try {
        filas = fdm->Velquor.select(sql, valores);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    for (QComboBox *c : {bodini, Bodfin}) {
        // The choice is remembered by key because refilling changes positions. If the warehouse is
        // no longer in the new list, findData gives -1 and the box falls back to the blank entry.
        const QString antes = clave(c);
        c->clear();
        c->addItem(QString(), QString());
        for (const db::Row &r : std::as_const(filas))
            c->addItem(r.text(0).trimmed() + QStringLiteral(" ") + r.text(1).trimmed(), r.text(0).trimmed());
        const int i = c->findData(antes);
        c->setCurrentIndex(i > 0 ? i : 0);
    }
}

// A branch chosen: its id is the branch argument and the warehouses are refiltered; "Todas" passes 0
// and keeps the list as it is.
void TRangoReporte::agencia_cambiada()
{
    // "Todas" takes position 0, so entry 1 of the box is agencias_[0]. A result below zero also
    // covers a box with nothing selected.
    const int i = CboAgencia->currentIndex() - 1;
    if (i < 0 || i >= agencias_.size()) {
        agencia_reporte = QStringLiteral("0");
        return;
    }
    agencia_reporte = QString::number(agencias_[i].first);
    abra_bodegas();
}

// Shows or hides the manufacturer boxes by the same por_fabricante() that lea_limites uses to
// choose the boxes it reads.
void TRangoReporte::subtotal_cambiado() { GbRango->muestre_fabricantes(por_fabricante()); }

void TRangoReporte::copie_desde(QComboBox *desde, QComboBox *hasta)
{
    // Copies only from a filled box into an empty one, so an upper bound the user has already
    // chosen is not overwritten.
    if (clave(desde).isEmpty() || !clave(hasta).isEmpty())
        return;
    // Looks the value up by key, since the two lists need not match position by position; a key
    // missing from the target leaves it blank.
    const int i = hasta->findData(clave(desde));
    if (i >= 0)
        hasta->setCurrentIndex(i);
}

void TRangoReporte::busque_articulo(bool desde)
{
    // The search gives no result back to this call, so the end it is meant for is kept until
    // tome_articulo runs.
    busqueda_desde = desde;
    abra_pantalla(QStringLiteral("TFBuscarti"));
}

void TRangoReporte::tome_articulo()
{
    // The screen can also become active without a search behind it; with nothing in
    // articulo_buscado the boxes stay as they are.
    if (!fdm || fdm->articulo_buscado.trimmed().isEmpty())
        return;
    (busqueda_desde ? ArtIni : ArtFin)->setText(tome_texto(fdm->articulo_buscado));
}

QString TRangoReporte::clave(const QComboBox *caja)
{
    // Nothing selected, the blank entry and a null box all give an empty key. Every list read this
    // way must therefore have its blank entry first.
    return caja && caja->currentIndex() > 0 ? caja->currentData().toString().trimmed() : QString();
}

int TRangoReporte::subtotal() const { return Subt->currentIndex() < 0 ? 0 : Subt->currentIndex(); }

QString TRangoReporte::orden() const { return Ord->currentIndex() == 1 ? QStringLiteral("D") : QStringLiteral("C"); }

QString TRangoReporte::columna_orden() const
{
    return Ord->currentIndex() == 1 ? QStringLiteral("nombre") : QStringLiteral("codigo");
}

QString TRangoReporte::texto_agencia() const { return CboAgencia->currentText(); }

// Adds the two values only together with the condition that uses them. The caller has to place the
// text so that its question marks line up with valores; an open range gives no text and no values.
QString TRangoReporte::condicion_bodega(QVariantList &valores) const
{
    if (bodegas_.abierto())
        return {};
    valores << bodegas_.desde << bodegas_.hasta;
    return QStringLiteral("CODBOD >= ? and CODBOD <= ?");
}

QString TRangoReporte::fragmento_titulo(const char *cabeza, const QComboBox *desde, const QComboBox *hasta)
{
    // Bounds 10 and 20 under ";Grp:" give ";Grp:10..20"; with both empty the piece is left out of
    // the title altogether.
    if (clave(desde).isEmpty() && clave(hasta).isEmpty())
        return {};
    return QString::fromLatin1(cabeza) + clave(desde) + QStringLiteral("..") + clave(hasta);
}

QString TRangoReporte::condicion_subgrupo(QVariantList &valores) const
{
    if (subgrupos_.abierto())
        return {};
    valores << subgrupos_.desde << subgrupos_.hasta;
    return QStringLiteral("(CODSUBG >= ? and CODSUBG <= ?)");
}

// The bounds of the run, written back into the boxes as the user will see them in the title.
void TRangoReporte::lea_limites()
{
    // Two empty boxes give a default Rango, the open range on which the conditions add nothing.
    auto par = [](QComboBox *desde, QComboBox *hasta) {
        const QString d = clave(desde), h = clave(hasta);
        if (d.isEmpty() && h.isEmpty())
            return reportes::Rango{};
        return reportes::Rango{d, h};
    };
    if (marco_.articulos) {
        // A lone "from" article means that one article: A100 and blank become A100 to A100. This
        // comes before the next test, so that test sees both boxes settled.
        if (ArtFin->text().trimmed().isEmpty())
            ArtFin->setText(ArtIni->text().trimmed());
        if (ArtIni->text().trimmed().isEmpty() && ArtFin->text().trimmed().isEmpty()) {
            // With no article given, the boxes show the widest range for the title, while
            // articulos_ stays open and does not carry those two texts.
            ArtIni->setText(marco_.articulo_desde);
            ArtFin->setText(kZZ);
            articulos_ = {};
        } else {
            articulos_ = {ArtIni->text().trimmed(), ArtFin->text().trimmed()};
        }
        // With subtotals by manufacturer, familias_ and grupos_ hold manufacturer and brand bounds
        // instead. A leaf has to apply them to the matching columns, again by por_fabricante().
        familias_ = por_fabricante() ? par(MarIni, MarFin) : par(FamIni, FamFin);
        grupos_ = por_fabricante() ? par(SubmIni, SubmFin) : par(GrpIni, GrpFin);
        subgrupos_ = par(SubIni, SubFin);
    }
    // Read even when the warehouse boxes are hidden; they are then empty and the range is open.
    bodegas_ = par(bodini, Bodfin);
}

// Returns lista in its order without the names in conservadas, ignoring case: Marca and Grupo
// without "grupo" leaves Marca.
QStringList TRangoReporte::menos(const QStringList &lista, const QStringList &conservadas)
{
    QStringList r;
    for (const QString &b : lista)
        if (!conservadas.contains(b, Qt::CaseInsensitive))
            r << b;
    return r;
}

QString TRangoReporte::fragmentos_titulo() const
{
    // Ranges left blank contribute nothing, but the subtotal piece is always there: families 01 to
    // 05 give ";Fam:01..05;Agrup:Familia".
    return fragmento_titulo(";Fam:", FamIni, FamFin) + fragmento_titulo(";Grp:", GrpIni, GrpFin) +
           fragmento_titulo(";Sub:", SubIni, SubFin) + fragmento_titulo(";Fab:", MarIni, MarFin) +
           fragmento_titulo(";Mar:", SubmIni, SubmFin) + QStringLiteral(";Agrup:") + Subt->currentText();
}

QString TRangoReporte::bodegas_titulo() const
{
    // An open range is written as the widest one, "0...zz", so the title does not show two empty
    // bounds.
    if (bodegas_.abierto())
        return QStringLiteral("0...zz");
    return clave(bodini) + QStringLiteral("...") + clave(Bodfin);
}

QString TRangoReporte::texto_corte() const { return EFecIni->date().toString(QStringLiteral("yyyy/MM/dd")); }

// Relies on lea_limites having run: bodegas_ decides between the chosen warehouses and "0...zz",
// and the article boxes have been filled in by then.
QString TRangoReporte::titulo_compuesto() const
{
    auto texto_bodega = [](const QComboBox *c, const QString &defecto) {
        const QString k = clave(c);
        return k.isEmpty() ? defecto : k;
    };
    const bool sin_bodega = bodegas_.abierto();
    QString t = QStringLiteral("Agencia:") + CboAgencia->currentText() + QStringLiteral(" Bod:") +
                (sin_bodega ? QStringLiteral("0") : texto_bodega(bodini, {})) + QStringLiteral("...") +
                (sin_bodega ? kZZ : texto_bodega(Bodfin, {})) + marco_.antes_del_orden + Ord->currentText() + u':' + ArtIni->text() +
                QStringLiteral("...") + ArtFin->text() + QStringLiteral(" Corte:") + texto_corte();
    t += fragmento_titulo(";Grp:", GrpIni, GrpFin) + fragmento_titulo(";Sub:", SubIni, SubFin) +
         fragmento_titulo(";Mar:", MarIni, MarFin);
    return t + QStringLiteral(";Agrup:") + Subt->currentText();
}

void TRangoReporte::compone_titulo()
{
    // A title already in the box, typed by the user or left from an earlier run, is kept.
    if (ETit->text().isEmpty())
        ETit->setText(titulo_compuesto());
}

bool TRangoReporte::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        imprimirClick();
        return true;
    }
    if (key == Qt::Key_F4) {
        botonExportarClick();
        return true;
    }
    return ui::ScreenBase::functionKey(key);
}

void TRangoReporte::imprimirClick() { ejecute(); }

void TRangoReporte::botonExportarClick()
{
    // The flag has to be set before the run, because ejecute chooses the file path by it.
    exportar_grilla = true;
    ejecute();
}

void TRangoReporte::SpeedButton2Click() { leave(); }

// Runs the report once. Two paths start from the same query: for a file or the leaf's own output
// the rows are read here, while for a report the query is handed to imprima_reporte.
void TRangoReporte::ejecute()
{
    if (corriendo_ || !fdm)
        return;
    corriendo_ = true;
    // Dialogs and leaf code called below can end with this screen destroyed, so vivo is tested
    // before members are used again.
    QPointer<TRangoReporte> vivo(this);
    Panel5->show();
    // Painted at once, because the query holds up the event loop and a normal update would come
    // too late.
    Panel5->repaint();
    // The order matters: the bounds are read first, the leaf may then act on them, and the query
    // is built from the result.
    lea_limites();
    antes_de_consulta();
    consulta_ = consulta();
    reporte_ = reporte();
    sin_grupo_.clear();
    archivo_exportado_.clear();
    // Counts as failed until shown otherwise, so the early returns need not set a result.
    resultado_ = ResultadoReporte::Fallido;

    if (exportar_grilla || con_salida_propia()) {
        QList<db::Row> filas;
        bool leidas = true;
        try {
            filas = fdm->Velquor.select(consulta_.sql, consulta_.parametros);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            leidas = false;
        }
        // The wait notice goes and the run is released before any message or file dialog appears.
        Panel5->hide();
        corriendo_ = false;
        if (!leidas)
            return;   // the error was told; the screen stays
        if (filas.isEmpty()) {
            resultado_ = ResultadoReporte::SinDatos;
            ui::dialogs().information(marco_.sin_datos);
            leave();
            return;
        }
        // The title is settled after it is known that there are rows, and before the output, since
        // exporte passes the box's text to the file.
        compone_titulo();
        const bool hecho = exportar_grilla ? exporte(filas) : salida_propia(filas);
        if (!vivo)
            return;
        // False covers a file dialog given up as well as a file that could not be written; in both
        // cases the screen still closes afterwards.
        resultado_ = hecho ? ResultadoReporte::Mostrado : ResultadoReporte::Cancelado;
        termine_corrida();
        return;
    }

    // Worked out now for the report's parameter, but written into the box only after the
    // definition has loaded, so a failed load leaves the box as it was.
    const QString titulo = ETit->text().isEmpty() ? titulo_compuesto() : ETit->text();
    // A report of no project stands in the folder of the inventory reports itself.
    const QString carpeta = !marco_.carpeta.isEmpty()    ? marco_.carpeta
                            : marco_.proyecto.isEmpty() ? carpeta_reportes_inventario()
                                                        : carpeta_reportes_inventario() + u'/' + marco_.proyecto;
    std::optional<report::Definition> definicion = cargue_reporte(carpeta, reporte_);
    if (!definicion) {
        Panel5->hide();
        corriendo_ = false;
        return;
    }
    report::Report r(*definicion);
    r.setParameter(QStringLiteral("Compania"),
                   fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA")));
    r.setParameter(QStringLiteral("Titulo"), titulo);
    r.setParameter(QStringLiteral("Usuario"), fdm->nombre_usuario);
    // The choice in Subt is applied to the loaded definition. Not every report has all the bands,
    // hence the test, and sin_grupo_ records those actually changed.
    for (const QString &banda : bandas_por_subtotal(subtotal()))
        if (r.hasBand(banda)) {
            r.clearBandKey(banda);
            sin_grupo_ << banda;
        }
    // The leaf comes after the common parameters and the bands, so it works on the report as it
    // then stands.
    prepare_reporte(r);

    print::ReportJob job;
    job.title = marco_.trabajo;
    job.setupTitle = QStringLiteral("Opciones");
    job.previewTitle = QStringLiteral("Vista preliminar");
    job.defaultDestination = print::Destination::Preview;
    job.destination = job.defaultDestination;
    if (ETit->text().isEmpty())
        ETit->setText(titulo);
    // The report is moved into the call, so r must not be used after this line.
    resultado_ = imprima_reporte(std::move(r), {consulta_}, job, this);
    if (!vivo)
        return;
    Panel5->hide();
    corriendo_ = false;
    // After a failure the screen stays with its bounds and title, ready for another try; no data
    // and a finished run both close it.
    if (resultado_ == ResultadoReporte::Fallido)
        return;
    if (resultado_ == ResultadoReporte::SinDatos) {
        ui::dialogs().information(marco_.sin_datos);
        leave();
        return;
    }
    termine_corrida();
}

// After a run with rows: what the leaf does once the reading is over, then the screen closes.
void TRangoReporte::termine_corrida()
{
    QPointer<TRangoReporte> vivo(this);
    // The leaf's step may destroy the screen, so leave() is called only if it still exists.
    despues_de_correr();
    if (vivo)
        leave();
}

// The rows to the file the user names, in the export's columns; false when nothing was written.
bool TRangoReporte::exporte(const QList<db::Row> &filas)
{
    const QString filtro = ui::exportFilter();
    // Goes in as the type offered first and comes back as the one the user picked; that
    // description is then turned into the format.
    QString elegido = ui::exportTypes().first().description;
    const QString nombre = ui::dialogs().saveFileName({}, QDir(ui::exportFolder()).filePath(nombre_exportacion()), filtro, &elegido);
    if (nombre.isEmpty())
        return false;
    const std::optional<ui::ExportFormat> formato = ui::exportFormatOfType(ui::Dialogs::filterIndex(filtro, elegido));
    if (!formato)
        return false;
    ui::ExportTable tabla;
    tabla.titles = columnas_exportacion();
    // The query's columns and the computed ones, found by name without regard to case.
    const db::ColumnList columnas = (filas.isEmpty() ? db::ColumnList() : filas.first().columns()) + consulta_.calculadas;
    // Gives one position per export title, so the file follows the order of the titles and not
    // that of the query.
    const QList<int> indices = posiciones_columnas(columnas, tabla.titles);
    for (const db::Row &f : filas) {
        // Extends the values read with the computed ones, matching the order in which columnas was
        // put together.
        const QVariantList fila = consulta_.fila(f.values(), columnas);
        QVariantList valores;
        // A title without a column gives an empty cell, which keeps the later cells under their
        // own titles: positions 2, -1, 0 give the third value, a blank and the first.
        for (int i : std::as_const(indices))
            valores << (i >= 0 && i < fila.size() ? fila[i] : QVariant());
        tabla.rows << valores;
    }
    QString falla;
    const QString archivo = ui::exportFileName(nombre, *formato);
    if (!ui::writeExport(tabla, *formato, archivo, &falla, ETit->text())) {
        // A missing file name is told as a plain notice; other failures appear as errors.
        if (falla == ui::exportNameMissing())
            ui::dialogs().information(falla);
        else
            ui::dialogs().error(falla);
        return false;
    }
    // Recorded only after the file was written, so an empty name means that this run exported
    // nothing.
    archivo_exportado_ = archivo;
    return true;
}
