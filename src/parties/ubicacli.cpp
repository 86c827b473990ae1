#include "parties/ubicacli.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/instalacion.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtGlobal>

#include <exception>

#include <unistd.h>

// Chromium inside the web view frees some of its own objects through a base of another size; the
// library is not ours and not instrumented, so the address checker is told not to stop at that one
// report (every other finding still stops the program).
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif

namespace {

const QString kPagina = QStringLiteral("ubicacli.html");

// The page's inputs as the page holds them, read in a script world of our own (the page's scripts
// cannot stand in for the DOM's functions there).
const QString kLecturaPagina = QStringLiteral(R"JS(
(function () {
  var d = document;
  if (!d || !d.documentElement || (d.contentType !== 'text/html' && d.contentType !== 'application/xhtml+xml'))
    return {documento: false};
  if (!d.body)
    return {documento: true, cuerpo: false};
  var r = {documento: true, cuerpo: true};
  var entradas = d.body.getElementsByTagName('input');
  for (var i = 0; i < entradas.length; i++) {
    if (entradas[i].id === 'lonciu') r.lng = String(entradas[i].value);
    if (entradas[i].id === 'latciu') r.lat = String(entradas[i].value);
  }
  return r;
})()
)JS");

// Chromium's sandbox does not start for the system administrator (root); the web view then ends
// the whole program. For that user alone the view runs without it: the page is a file of the
// installation folder.
void prepare_motor_web()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}  // namespace

Tfubicacli::Tfubicacli(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfubicacli"));
    setWindowTitle(QString::fromUtf8("Ubicación del cliente"));
    setFixedSize(440, 480);
    prepare_motor_web();

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    WbMapa = new QWebEngineView(this);
    WbMapa->setObjectName(QStringLiteral("WbMapa"));
    capa->addWidget(WbMapa, 1);
    auto *botones = new QHBoxLayout;
    BtGrabar = terceros_comun::boton(QStringLiteral("F2:Grabar"), this, "BtGrabar");
    BtCancelar = terceros_comun::boton(QStringLiteral("Esc:Cancelar"), this, "BtCancelar");
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    connect(WbMapa, &QWebEngineView::loadFinished, this, &Tfubicacli::pagina_cargada);

    nit_ = fdmter ? fdmter->nit_consulta.trimmed() : QString();
    lea_posicion_cliente();
    const QString carpeta = Diraplicacion();
    if (!carpeta.isEmpty() && QFileInfo::exists(QDir(carpeta).filePath(kPagina))) {
        WbMapa->load(direccion(carpeta, latitud_, longitud_));
    } else {
        // Said where the map would be: the page has no inputs, so F2 then closes without writing.
        const QString ruta = QDir::toNativeSeparators(QDir(carpeta).filePath(kPagina));
        WbMapa->setHtml(QString::fromUtf8("<html><body><p>No se encontró la página del mapa %1.</p></body></html>")
                            .arg(ruta.toHtmlEscaped()));
    }
}

Tfubicacli::~Tfubicacli() = default;

QUrl Tfubicacli::direccion(const QString &carpeta, const QString &latitud, const QString &longitud)
{
    QUrl url = QUrl::fromLocalFile(QDir(carpeta).absoluteFilePath(kPagina));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("lat"), latitud);
    consulta.addQueryItem(QStringLiteral("lng"), longitud);
    url.setQuery(consulta);
    return url;
}

void Tfubicacli::lea_posicion_cliente()
{
    latitud_ = kLatitudDefecto;
    longitud_ = kLongitudDefecto;
    if (nit_.isEmpty())
        return;
    try {
        const db::Row fila =
            fdm->Velquor.selectOne(QStringLiteral("select clie_lngt, clie_lati from clientes where terc_nit = ?"), {nit_});
        const QVariant lng = fila.value(0), lat = fila.value(1);
        // Half a position is none.
        if (fila.isEmpty() || lng.isNull() || lat.isNull())
            return;
        latitud_ = Tfdmter::decimal(lat).toPlainString();
        longitud_ = Tfdmter::decimal(lng).toPlainString();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

std::optional<Tfubicacli::Posicion> Tfubicacli::lea_posicion(const QString &latitud, const QString &longitud)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$"));
    auto lea = [](const QString &texto, int limite) -> std::optional<db::Decimal> {
        const QString t = texto.trimmed();
        if (!numero.match(t).hasMatch() || t.size() > 30)
            return std::nullopt;
        // In range as written (90.00001 is out), then held with the column's four decimals.
        bool numerico = false;
        const double valor = t.toDouble(&numerico);
        if (!numerico || valor < -limite || valor > limite)
            return std::nullopt;
        bool fuera = false;
        const auto d = db::Decimal::parse(t, &fuera);
        if (!d || fuera)
            return std::nullopt;
        return d;
    };
    const auto lat = lea(latitud, 90);
    const auto lng = lea(longitud, 180);
    if (!lat || !lng)
        return std::nullopt;
    return Posicion{*lat, *lng};
}

bool Tfubicacli::grabe()
{
    if (leyendo_)
        return false;
    leyendo_ = true;
    QPointer<Tfubicacli> yo(this);
    WbMapa->page()->runJavaScript(kLecturaPagina, QWebEngineScript::ApplicationWorld, [yo](const QVariant &resultado) {
        if (yo)
            yo->termine_lectura(resultado.toMap());
    });
    return true;
}

void Tfubicacli::termine_lectura(const QVariantMap &pagina)
{
    leyendo_ = false;
    if (!pagina.value(QStringLiteral("documento")).toBool()) {
        fdm->ENoManejada(QStringLiteral("Invalid HTML document"));
        emit lectura_terminada(false);
        return;
    }
    if (!pagina.value(QStringLiteral("cuerpo")).toBool()) {
        fdm->ENoManejada(QStringLiteral("Can't find <body> element"));
        emit lectura_terminada(false);
        return;
    }
    if (!pagina.contains(QStringLiteral("lat")) || !pagina.contains(QStringLiteral("lng"))) {
        // A page without both inputs gives nothing to store.
        emit lectura_terminada(false);
        ui::ScreenBase::leave();
        return;
    }
    const auto posicion =
        lea_posicion(pagina.value(QStringLiteral("lat")).toString(), pagina.value(QStringLiteral("lng")).toString());
    if (!posicion) {
        ui::dialogs().information(QString::fromUtf8("La ubicación seleccionada no es válida: la latitud debe ser un número "
                                                    "entre -90 y 90 y la longitud un número entre -180 y 180."));
        emit lectura_terminada(false);
        return;
    }
    try {
        fdm->Velquor.execute(QStringLiteral("update clientes set clie_lngt = ?, clie_lati = ? where terc_nit = ?"),
                             {QVariant::fromValue(posicion->longitud), QVariant::fromValue(posicion->latitud), nit_});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        emit lectura_terminada(false);
        return;
    }
    emit lectura_terminada(true);
    ui::ScreenBase::leave();
}

bool Tfubicacli::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return false;
}
