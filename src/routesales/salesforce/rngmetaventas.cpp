#include "routesales/salesforce/rngmetaventas.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

reportes::Marco marco_metas()
{
    reportes::Marco m;
    m.clase = QStringLiteral("Tfrngmetaventas");
    m.titulo = QStringLiteral("Cumplimiento metas de ventas");
    m.tamano = {396, 258};
    m.periodo = true;
    m.orden = false;
    m.articulos = false;
    m.bodegas = reportes::ListaBodegas::Ninguna;
    m.exportacion = QStringLiteral("Metaventas");
    m.carpeta = QStringLiteral("Facturacion/Reportes");
    m.trabajo = QStringLiteral("Reportes de facturación");
    return m;
}

const char *const kDesdeTodos = "0";
const char *const kHastaTodos = "999999";

}  // namespace

Tfrngmetaventas::Tfrngmetaventas(QWidget *parent) : TRangoReporte(marco_metas(), parent)
{
    auto *vendedores = new QGroupBox(QStringLiteral("Vendedores "), this);
    vendedores->setObjectName(QStringLiteral("GbVendedores"));
    auto *capa = new QGridLayout(vendedores);
    capa->setContentsMargins(6, 2, 6, 2);
    CbVendDesde = new QComboBox(vendedores);
    CbVendDesde->setObjectName(QStringLiteral("CbVendDesde"));
    CbVendHasta = new QComboBox(vendedores);
    CbVendHasta->setObjectName(QStringLiteral("CbVendHasta"));
    capa->addWidget(new QLabel(QStringLiteral("Desde:"), vendedores), 0, 0);
    capa->addWidget(CbVendDesde, 0, 1);
    capa->addWidget(new QLabel(QStringLiteral("Hasta:"), vendedores), 0, 2);
    capa->addWidget(CbVendHasta, 0, 3);
    capa->setColumnStretch(1, 1);
    capa->setColumnStretch(3, 1);
    parametros()->addWidget(vendedores, 0, 0, 1, 2);

    QList<db::Row> filas;
    if (fdm) {
        QString sql = QStringLiteral("select VEND_COD, VEND_NOMBRE from VENDEDORES");
        QVariantList valores;
        if (fdm->agencia_usuario != 0) {
            sql += QStringLiteral(" where SUCU_ID = ? or SUCU_ID = 0");
            valores << fdm->agencia_usuario;
        }
        sql += QStringLiteral(" order by VEND_NOMBRE");
        try {
            filas = fdm->Velquor.select(sql, valores);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    for (QComboBox *c : {CbVendDesde, CbVendHasta}) {
        c->addItem(QString(), QString());
        for (const db::Row &r : std::as_const(filas))
            c->addItem(r.text(0).trimmed() + QStringLiteral(" ") + r.text(1).trimmed(), r.text(0).trimmed());
    }
    // A "from" seller chosen fills an empty "to".
    connect(CbVendDesde, &QComboBox::activated, this, [this] {
        if (codigo(CbVendHasta).isEmpty())
            ponga_codigo(CbVendHasta, codigo(CbVendDesde));
    });

    const QDate hoy = db::Clock::today();
    EFecIni->setDate(QDate(hoy.year(), hoy.month(), 1));
    EFecFin->setDate(QDate(hoy.year(), hoy.month(), 1).addMonths(1).addDays(-1));
    termine_creacion();
    // A user of a branch reports on that branch: the list does not appear.
    if (fdm && fdm->agencia_usuario != 0)
        GbBodegas->hide();
}

Tfrngmetaventas::~Tfrngmetaventas() = default;

QString Tfrngmetaventas::codigo(const QComboBox *caja)
{
    return caja->currentIndex() > 0 ? caja->currentData().toString() : QString();
}

void Tfrngmetaventas::ponga_codigo(QComboBox *caja, const QString &codigo)
{
    const int i = caja->findData(codigo);
    caja->setCurrentIndex(i > 0 ? i : 0);
}

void Tfrngmetaventas::antes_de_consulta()
{
    desde_ = codigo(CbVendDesde);
    hasta_ = codigo(CbVendHasta);
    if (desde_.isEmpty() && hasta_.isEmpty()) {
        desde_ = QString::fromLatin1(kDesdeTodos);
        hasta_ = QString::fromLatin1(kHastaTodos);
    } else if (hasta_.isEmpty()) {
        hasta_ = desde_;
        ponga_codigo(CbVendHasta, hasta_);
    } else if (desde_.isEmpty()) {
        desde_ = QString::fromLatin1(kDesdeTodos);
    }
}

ConsultaReporte Tfrngmetaventas::consulta()
{
    ConsultaReporte c;
    c.sql = QStringLiteral("select CODVEND, NOMVEND, FECHA, META, VENTAS, COMIPORC, COMIMONTO, "
                           "cast(iif(META = 0, 0, VENTAS * 100 / META) as numeric(18,2)) as CUMPLIMIENTO "
                           "from REP_METAS_VENTAS(?, ?, ?, ?, ?)");
    c.parametros = {desde_.toInt(), hasta_.toInt(), EFecIni->date(), EFecFin->date(), agencia_reporte.toInt()};
    return c;
}

QStringList Tfrngmetaventas::columnas_exportacion() const
{
    return {QStringLiteral("CODVEND"), QStringLiteral("NOMVEND"), QStringLiteral("FECHA"), QStringLiteral("META"),
            QStringLiteral("VENTAS"), QStringLiteral("CUMPLIMIENTO"), QStringLiteral("COMIPORC"), QStringLiteral("COMIMONTO")};
}

QString Tfrngmetaventas::titulo_compuesto() const
{
    const QString formato = QStringLiteral("yyyy/MM/dd");
    return QStringLiteral(" Vendedores:") + desde_ + QStringLiteral("...") + hasta_ + QStringLiteral(" Fechas:") +
           EFecIni->date().toString(formato) + QStringLiteral("...") + EFecFin->date().toString(formato);
}
