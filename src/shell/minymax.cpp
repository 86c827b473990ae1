#include "shell/minymax.h"

#include "platform/db/clock.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/principal.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
std::function<void(PanelMinYMax &)> &mostrarReporte()
{
    static std::function<void(PanelMinYMax &)> mostrar;
    return mostrar;
}
}  // namespace

void PanelMinYMax::setMostrarReporte(std::function<void(PanelMinYMax &)> mostrar) { mostrarReporte() = std::move(mostrar); }

PanelMinYMax::PanelMinYMax(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PnMinYMax"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *raiz = new QVBoxLayout(this);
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
    adjustSize();
}

void PanelMinYMax::llene(QComboBox *caja, const QList<db::Row> &filas)
{
    caja->clear();
    caja->addItem(QString(), QString());
    for (const db::Row &r : filas)
        caja->addItem(r.text(0) + QStringLiteral(" - ") + r.text(1), r.text(0));
}

QString PanelMinYMax::codigo(const QComboBox *caja) { return caja->currentData().toString(); }

void PanelMinYMax::abra()
{
    try {
        QList<db::Row> familias =
            fdm->Velquor.select(QStringLiteral("select FAIN_COD, FAIN_NOM from FAMILIA_INVENTARIO order by FAIN_COD"));
        QList<db::Row> grupos = fdm->Velquor.select(QStringLiteral(
            "select GRIN_COD, min(GRIN_NOM) from GRUPO_INVENTARIO group by GRIN_COD order by GRIN_COD"));
        QList<db::Row> bodegas = fdm->Velquor.select(QStringLiteral("select BODE_COD, BODE_NOM from BODEGA order by BODE_COD"));
        for (QComboBox *c : {CbFamiliaDesde, CbFamiliaHasta})
            llene(c, familias);
        for (QComboBox *c : {CbGrupoDesde, CbGrupoHasta})
            llene(c, grupos);
        for (QComboBox *c : {CbBodegaDesde, CbBodegaHasta})
            llene(c, bodegas);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    adjustSize();
    if (parentWidget())
        move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
    show();
    raise();
}

void PanelMinYMax::cancele()
{
    hide();
    for (QComboBox *c : {CbFamiliaDesde, CbFamiliaHasta, CbGrupoDesde, CbGrupoHasta, CbBodegaDesde, CbBodegaHasta})
        c->clear();
}

void PanelMinYMax::calcule()
{
    LbGenerando->show();
    repaint();
    QString famDesde = codigo(CbFamiliaDesde), famHasta = codigo(CbFamiliaHasta);
    if (famDesde.isEmpty() && famHasta.isEmpty()) {
        famDesde = QStringLiteral("0");
        famHasta = QStringLiteral("zz");
    }
    QString grpDesde = codigo(CbGrupoDesde), grpHasta = codigo(CbGrupoHasta);
    if (grpDesde.isEmpty() && grpHasta.isEmpty()) {
        grpDesde = QStringLiteral("0");
        grpHasta = QStringLiteral("zz");
    }
    QString bodDesde = codigo(CbBodegaDesde), bodHasta = codigo(CbBodegaHasta);
    QDate hoy = db::Clock::today();
    QString sql = QStringLiteral("select * from existencias_minymax(?, '0', 'zz', ?, ?, ?, ?, 'C', 'G', 'N')");
    QVariantList parametros{hoy, famDesde, famHasta, grpDesde, grpHasta};
    if (!bodDesde.isEmpty() || !bodHasta.isEmpty()) {
        sql += QStringLiteral(" where codbod >= ? and codbod <= ?");
        parametros << bodDesde << bodHasta;
    }
    try {
        filas = fdm->Velquor.select(sql, parametros);
    } catch (const std::exception &e) {
        LbGenerando->hide();
        fdm->ENoManejada(e);
        return;
    }
    if (filas.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No hay datos que cumplan con los rangos indicados."));
    } else {
        nombre_compania = fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA"));
        titulo = QStringLiteral("Mínimos y máximos, Fam: ") + famDesde + QStringLiteral("...") + famHasta +
                 QStringLiteral(" Grp: ") + grpDesde + QStringLiteral("...") + grpHasta + QStringLiteral(" a:") +
                 hoy.toString(QStringLiteral("yyyy/MM/dd"));
        usuario_reporte = QStringLiteral("Impreso por:") + (fprincipal ? fprincipal->usuario_conexion : fdm->usuario_actual);
        version_reporte = QStringLiteral("Velquor versión 2013");
        if (mostrarReporte())
            mostrarReporte()(*this);
    }
    LbGenerando->hide();
    cancele();
}
