#pragma once

// Tfubicacli ("Ubicación del cliente"): the customer's position on a map, shown and picked in the page
// ubicacli.html of the installation folder inside a web view, stored in CLIENTES (CLIE_LATI,
// CLIE_LNGT). The customer is the NIT in fdmter->nit_consulta (read, not taken).
//
// The page is opened with its address made of the folder, "ubicacli.html?lat=", the latitude,
// "&lng=" and the longitude (4.598 and -74.076 when the customer has no position, or only half of
// one); the user picks a point and the page leaves it in the "value" of its inputs "latciu" and
// "lonciu". F2 reads them: without an HTML document the error handler says "Invalid HTML document"
// and without a body "Can't find <body> element", and the screen stays open; when the page does not
// offer both inputs nothing is written and the screen closes. The values are read as numbers with a
// decimal point, the latitude from -90 to 90 and the longitude from -180 to 180: anything else is
// refused with a message, nothing written, and the screen stays open for another pick. Accepted,
// they are written bound, rounded to the column's four decimals, and the screen closes. Esc closes
// without writing. The page is read asynchronously: `lectura_terminada` tells when F2 is over.

#include "platform/db/decimal.h"
#include "platform/ui/screenbase.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

class QLabel;
class QPushButton;
class QWebEngineView;

class Tfubicacli : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfubicacli(QWidget *parent = nullptr);
    ~Tfubicacli() override;

    // The position when the customer has none.
    static inline const QString kLatitudDefecto = QStringLiteral("4.598");
    static inline const QString kLongitudDefecto = QStringLiteral("-74.076");

    // The page's address in `carpeta` for a position.
    static QUrl direccion(const QString &carpeta, const QString &latitud, const QString &longitud);
    struct Posicion {
        db::Decimal latitud, longitud;
    };
    // The two texts of the page as a position: numbers written with digits and an optional point
    // (a sign first), in range. Nothing for anything else.
    static std::optional<Posicion> lea_posicion(const QString &latitud, const QString &longitud);

    // F2: asks the page for its inputs; false when a reading is already under way.
    bool grabe();
    bool functionKey(int key) override;
    bool leyendo() const { return leyendo_; }

    const QString &nit() const { return nit_; }
    const QString &latitud_inicial() const { return latitud_; }
    const QString &longitud_inicial() const { return longitud_; }

    QWebEngineView *WbMapa = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

signals:
    void pagina_cargada(bool ok);
    // F2 is over: `escrita` when the position was stored (the screen is then closing).
    void lectura_terminada(bool escrita);

private:
    void lea_posicion_cliente();
    void termine_lectura(const QVariantMap &pagina);

    QString nit_, latitud_, longitud_;
    bool leyendo_ = false;
};
