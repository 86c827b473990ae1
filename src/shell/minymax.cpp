/*
 * Builds the minimum and maximum panel and turns its ranges of families, groups and warehouses
 * into one parameterised query for a report that other code installs. abra fills the boxes and
 * shows the panel, llene_grupos refills the group boxes when a family changes, and calcule reads
 * the choices, stores query and texts in public members and passes the panel itself to the report
 * function. That function must be installed through setMostrarReporte before calcule can show
 * anything. Its result decides whether the panel stays open with its choices or closes through
 * cancele.
 */
#include "shell/minymax.h"

#include "platform/db/clock.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/principal.h"
#include "shell/reportes.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
std::function<ResultadoReporte(PanelMinYMax &)> &mostrarReporte()
{
    // One function shared by every panel, created empty on first use. calcule tests it before
    // calling, because calling an empty std::function throws.
    static std::function<ResultadoReporte(PanelMinYMax &)> mostrar;
    return mostrar;
}
}  // namespace

QList<ConsultaReporte> consultas_minymax(const QDate &fecha, const QString &famDesde, const QString &famHasta,
                                         const QString &grpDesde, const QString &grpHasta, const QStringList &bodegas)
{
    if (bodegas.isEmpty())
        return {};
    // Only the first and last codes reach the procedure, so the list must come sorted: with 01, 02
    // and 05 the bounds are 01 and 05, and 01 is the warehouse whose rows are laid out first. The
    // values must keep the order of the question marks: date, families, groups, warehouses.
    return {{QStringLiteral("select * from existencias_minymax(?, '0', 'zz', ?, ?, ?, ?, 'C', 'G', 'N', ?, ?)"),
             QVariantList{fecha, famDesde, famHasta, grpDesde, grpHasta, bodegas.first(), bodegas.last()},
             QStringLiteral("CODBOD"), bodegas.first()}};
}

void PanelMinYMax::setMostrarReporte(std::function<ResultadoReporte(PanelMinYMax &)> mostrar)
{
    mostrarReporte() = std::move(mostrar);
}

PanelMinYMax::PanelMinYMax(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PnMinYMax"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *raiz = new QVBoxLayout(this);
    // The boxes are taken by reference to pointer because the lambda creates them and stores them
    // in the members. The name also forms the object names: "Familia" gives CbFamiliaDesde and
    // CbFamiliaHasta.
    auto rango = [&](const QString &titulo, const char *nombre, QComboBox *&desde, QComboBox *&hasta) {
        auto *g = new QGroupBox(titulo, this);
        auto *l = new QGridLayout(g);
        l->addWidget(new QLabel(QStringLiteral("Desde:"), g), 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Hasta:"), g), 1, 0);
        desde = new QComboBox(g);
        hasta = new QComboBox(g);
        desde->setObjectName(QStringLiteral("Cb%1Desde").arg(QString::fromLatin1(nombre)));
        hasta->setObjectName(QStringLiteral("Cb%1Hasta").arg(QString::fromLatin1(nombre)));
        desde->setMinimumWidth(260);
        hasta->setMinimumWidth(260);
        l->addWidget(desde, 0, 1);
        l->addWidget(hasta, 1, 1);
        raiz->addWidget(g);
    };
    rango(QStringLiteral("Rango de familias"), "Familia", CbFamiliaDesde, CbFamiliaHasta);
    rango(QStringLiteral("Rango de grupos"), "Grupo", CbGrupoDesde, CbGrupoHasta);
    rango(QStringLiteral("Rango de bodegas"), "Bodega", CbBodegaDesde, CbBodegaHasta);
    LbGenerando = new QLabel(QStringLiteral("Generando reporte. Espere un momento..."), this);
    LbGenerando->setObjectName(QStringLiteral("LbGenerando"));
    LbGenerando->hide();
    raiz->addWidget(LbGenerando);
    LbAvance = new QLabel(this);
    LbAvance->setObjectName(QStringLiteral("LbAvance"));
    LbAvance->hide();
    raiz->addWidget(LbAvance);
    auto *botones = new QHBoxLayout();
    BtCalcular = new QPushButton(QStringLiteral("Calcular"), this);
    BtCalcular->setObjectName(QStringLiteral("BtCalcular"));
    BtCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    botones->addStretch(1);
    botones->addWidget(BtCalcular);
    botones->addWidget(BtCancelar);
    raiz->addLayout(botones);
    connect(BtCalcular, &QPushButton::clicked, this, &PanelMinYMax::calcule);
    connect(BtCancelar, &QPushButton::clicked, this, &PanelMinYMax::cancele);
    for (QComboBox *c : {CbFamiliaDesde, CbFamiliaHasta})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            // isHidden looks at the panel's own state, so a family change queries the groups only
            // while the panel is open.
            if (!isHidden())
                llene_grupos();
        });
    adjustSize();
}

void PanelMinYMax::llene(QComboBox *caja, const QList<db::Row> &filas)
{
    caja->clear();
    // The blank first entry carries an empty code and stands for no bound chosen. Adding it to an
    // emptied box makes it the current one, which emits an index change unless the caller blocks
    // signals.
    caja->addItem(QString(), QString());
    for (const db::Row &r : filas)
        caja->addItem(r.text(0) + QStringLiteral(" - ") + r.text(1), r.text(0));
}

// Gives the bare code kept as item data, not the "code - name" text. A box without entries gives
// an empty string, the same as the blank entry.
QString PanelMinYMax::codigo(const QComboBox *caja) { return caja->currentData().toString(); }

void PanelMinYMax::abra()
{
    // Both lists are read before any box is touched, so a failed query leaves the panel as it was.
    try {
        QList<db::Row> familias =
            fdm->Velquor.select(QStringLiteral("select FAIN_COD, FAIN_NOM from FAMILIA_INVENTARIO order by FAIN_COD"));
        QList<db::Row> bodegas = fdm->Velquor.select(QStringLiteral("select BODE_COD, BODE_NOM from BODEGA order by BODE_COD"));
        for (QComboBox *c : {CbFamiliaDesde, CbFamiliaHasta}) {
            // Without the blocker, refilling an open panel would run llene_grupos for each index
            // change; it is called once below instead.
            const QSignalBlocker callado(c);
            llene(c, familias);
        }
        for (QComboBox *c : {CbBodegaDesde, CbBodegaHasta})
            llene(c, bodegas);
        // Emptying the group boxes leaves llene_grupos no earlier choice to restore, so each
        // opening starts with blank groups.
        for (QComboBox *c : {CbGrupoDesde, CbGrupoHasta})
            c->clear();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    llene_grupos();
    LbGenerando->hide();
    LbAvance->hide();
    adjustSize();
    // Centring uses the panel's size, so it must follow adjustSize.
    if (parentWidget())
        move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
    show();
    raise();
}

void PanelMinYMax::llene_grupos()
{
    // A group code means something only within its family: the lists hold the groups of the
    // families chosen (one family: its own groups), every family's when none is chosen.
    QString desde = codigo(CbFamiliaDesde), hasta = codigo(CbFamiliaHasta);
    // A single bound counts for both ends: with 03 in one box and the other blank, the groups are
    // those between 03 and 03.
    if (desde.isEmpty())
        desde = hasta;
    if (hasta.isEmpty())
        hasta = desde;
    QList<db::Row> grupos;
    try {
        // Grouping by code lists a code once even when several families use it, with the
        // alphabetically first of its names.
        if (desde.isEmpty())
            grupos = fdm->Velquor.select(QStringLiteral(
                "select GRIN_COD, min(GRIN_NOM) from GRUPO_INVENTARIO group by GRIN_COD order by GRIN_COD"));
        else
            grupos = fdm->Velquor.select(QStringLiteral("select GRIN_COD, min(GRIN_NOM) from GRUPO_INVENTARIO "
                                                        "where FAIN_COD between ? and ? group by GRIN_COD order by GRIN_COD"),
                                         {desde, hasta});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    for (QComboBox *c : {CbGrupoDesde, CbGrupoHasta}) {
        // Read before llene clears the box. If the code is no longer listed, findData gives -1 and
        // qMax turns it into 0, the blank entry.
        const QString elegido = codigo(c);
        llene(c, grupos);
        const int i = c->findData(elegido);
        c->setCurrentIndex(qMax(0, i));
    }
}

void PanelMinYMax::cancele()
{
    // Emitted on every call, even with no report running.
    emit cancelacion();
    hide();
    for (QComboBox *c : {CbFamiliaDesde, CbFamiliaHasta, CbGrupoDesde, CbGrupoHasta, CbBodegaDesde, CbBodegaHasta}) {
        const QSignalBlocker callado(c);
        c->clear();
    }
}

void PanelMinYMax::muestre_avance(qint64 filas, int paginas)
{
    LbAvance->setText(QStringLiteral("Filas leídas: %1 - páginas: %2").arg(filas).arg(paginas));
    LbAvance->show();
}

void PanelMinYMax::calcule()
{
    // A second run would overwrite the query and texts of the report in progress, which reads them
    // from this same panel.
    if (calculando_)
        return;
    // The codes are copied out before the report starts, so cancele can empty the boxes meanwhile
    // without changing its ranges.
    QString famDesde = codigo(CbFamiliaDesde), famHasta = codigo(CbFamiliaHasta);
    if (famDesde.isEmpty() && famHasta.isEmpty()) {
        // With neither end chosen the range runs from 0 to zz, and the title shows those bounds
        // too.
        famDesde = QStringLiteral("0");
        famHasta = QStringLiteral("zz");
    }
    QString grpDesde = codigo(CbGrupoDesde), grpHasta = codigo(CbGrupoHasta);
    if (grpDesde.isEmpty() && grpHasta.isEmpty()) {
        grpDesde = QStringLiteral("0");
        grpHasta = QStringLiteral("zz");
    }
    const QString bodDesde = codigo(CbBodegaDesde), bodHasta = codigo(CbBodegaHasta);
    // Read once, so the query and the title carry the same date.
    const QDate hoy = db::Clock::today();
    // The report goes warehouse by warehouse. The procedure is read once for the whole warehouse
    // range (it computes only the warehouses of the range, each row once); its rows come item by
    // item, so the reading hands the first warehouse's rows to the report as they come (its first
    // pages show at once) and keeps the others, each in the procedure's order, until the end.
    // Reading it once per warehouse would walk the whole catalogue for each one.
    QList<db::Row> bodegas;
    try {
        if (bodDesde.isEmpty() && bodHasta.isEmpty())
            bodegas = fdm->Velquor.select(QStringLiteral("select BODE_COD from BODEGA order by BODE_COD"));
        else
            bodegas = fdm->Velquor.select(
                QStringLiteral("select BODE_COD from BODEGA where BODE_COD >= ? and BODE_COD <= ? order by BODE_COD"),
                {bodDesde, bodHasta});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // Keeps the order by of the select, which consultas_minymax needs for its bounds. With no
    // warehouse found, consultas ends up empty.
    QStringList codigos;
    for (const db::Row &b : bodegas)
        codigos << b.text(0);
    consultas = consultas_minymax(hoy, famDesde, famHasta, grpDesde, grpHasta, codigos);
    nombre_compania = fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA"));
    titulo = QStringLiteral("Mínimos y máximos, Fam: ") + famDesde + QStringLiteral("...") + famHasta +
             QStringLiteral(" Grp: ") + grpDesde + QStringLiteral("...") + grpHasta + QStringLiteral(" a:") +
             hoy.toString(QStringLiteral("yyyy/MM/dd"));
    usuario_reporte = QStringLiteral("Impreso por:") + (fprincipal ? fprincipal->usuario_conexion : fdm->usuario_actual);
    version_reporte = QStringLiteral("Velquor versión 2013");

    LbGenerando->show();
    LbAvance->clear();
    LbAvance->hide();
    BtCalcular->setEnabled(false);
    adjustSize();
    // Paints the banner at once, since the report call below holds this method until it finishes.
    repaint();
    calculando_ = true;
    // With no report function installed the run counts as Fallido, which keeps the panel open with
    // its choices.
    const ResultadoReporte resultado = mostrarReporte() ? mostrarReporte()(*this) : ResultadoReporte::Fallido;
    calculando_ = false;
    BtCalcular->setEnabled(true);
    LbGenerando->hide();
    LbAvance->hide();
    switch (resultado) {
    case ResultadoReporte::SinDatos:
        // The user changes the ranges and tries again.
        ui::dialogs().information(QStringLiteral("No hay datos que cumplan con los rangos indicados."));
        break;
    case ResultadoReporte::Fallido:
        break;
    case ResultadoReporte::Mostrado:
    case ResultadoReporte::Cancelado:
        // A report shown or cancelled closes the panel and empties its boxes; the next abra fills
        // them again.
        cancele();
        break;
    }
}
