/*
 * Asks for the ranges of the route sheet report and turns them into the parameters of its query.
 * The constructor adds the boxes to the base screen's parameter area; a double click on one passes
 * through eventFilter to abra_picker, and the choice returns through tome_seleccion on activation,
 * with destino_ linking the two steps. antes_de_consulta completes the empty ranges and stores the
 * values in argumentos_. consulta only hands that list over, so antes_de_consulta must have run
 * first.
 */
#include "routesales/routesheets/rngruteros.h"

#include "parties/dmter.h"
#include "platform/db/clock.h"
#include "platform/ui/datebox.h"
#include "sales/dmfact.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace {

// A free function because its result is an argument of the base constructor, evaluated before any
// member of the screen exists.
reportes::Marco marco_ruteros()
{
    reportes::Marco m;
    m.clase = QStringLiteral("Tfrngruteros");
    m.titulo = QStringLiteral("Reporte de ruteros");
    m.tamano = {382, 251};
    m.periodo = true;
    m.orden = false;
    m.articulos = false;
    m.bodegas = reportes::ListaBodegas::Ninguna;
    m.exportacion = QStringLiteral("Ruteros");
    m.carpeta = QStringLiteral("Facturacion/Reportes");
    m.trabajo = QStringLiteral("Reportes de facturación");
    m.sin_datos = QStringLiteral("No hay datos para el reporte.");
    m.boton_imprimir = QStringLiteral("F2:Imprimir");
    m.boton_exportar = QStringLiteral("F4: Exportar");
    m.boton_salir = QStringLiteral("Esc: Salir");
    return m;
}

const QString kHastaTexto = QStringLiteral("zz");
const int kRutaDesde = 0;
const int kRutaHasta = 9999;

// A route bound as typed: empty admits nothing (NULL).
QVariant ruta(const QLineEdit *caja)
{
    // The ok flag tells a typed 0, which is a real bound, from an empty box, where toInt also
    // returns 0. The null keeps the integer type for the parameter.
    const QString t = caja->text().trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType::fromType<int>());
}

}  // namespace

Tfrngruteros::Tfrngruteros(QWidget *parent) : TRangoReporte(marco_ruteros(), parent)
{
    CkDetalle = new QCheckBox(QStringLiteral("Detalle de comprobantes"), this);
    CkDetalle->setObjectName(QStringLiteral("CkDetalle"));
    parametros()->addWidget(CkDetalle, 0, 0, 1, 2);

    auto *incluir = new QGroupBox(QStringLiteral("Incluir "), this);
    incluir->setObjectName(QStringLiteral("GbIncluir"));
    auto *capa = new QGridLayout(incluir);
    capa->setContentsMargins(6, 2, 6, 2);
    capa->setVerticalSpacing(2);
    auto caja = [incluir](const char *nombre) {
        auto *c = new QLineEdit(incluir);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    EdVehiDesde = caja("EdVehiDesde");
    EdVehiHasta = caja("EdVehiHasta");
    EdPropDesde = caja("EdPropDesde");
    EdPropHasta = caja("EdPropHasta");
    EdRutaDesde = caja("EdRutaDesde");
    EdRutaHasta = caja("EdRutaHasta");
    for (QLineEdit *c : {EdVehiDesde, EdVehiHasta})
        c->setMaxLength(8);
    for (QLineEdit *c : {EdPropDesde, EdPropHasta})
        c->setMaxLength(20);
    // An integer validator treats an empty box as unfinished input, not as an error to correct, so
    // text() can still be empty when the query is prepared.
    for (QLineEdit *c : {EdRutaDesde, EdRutaHasta})
        c->setValidator(new QIntValidator(0, 999999999, c));
    // The table copies the pointers, so the six boxes must be created before it. The titles are
    // read with fromUtf8 because one of them has an accent.
    const struct {
        const char *titulo;
        QLineEdit *desde, *hasta;
    } filas[] = {{"Vehículos:", EdVehiDesde, EdVehiHasta}, {"Propietarios:", EdPropDesde, EdPropHasta}, {"Rutas:", EdRutaDesde, EdRutaHasta}};
    int fila = 0;
    for (const auto &f : filas) {
        capa->addWidget(new QLabel(QString::fromUtf8(f.titulo), incluir), fila, 0);
        capa->addWidget(new QLabel(QStringLiteral("Desde:"), incluir), fila, 1);
        capa->addWidget(f.desde, fila, 2);
        capa->addWidget(new QLabel(QStringLiteral("Hasta:"), incluir), fila, 3);
        capa->addWidget(f.hasta, fila, 4);
        f.desde->installEventFilter(this);
        f.hasta->installEventFilter(this);
        ++fila;
    }
    capa->setColumnStretch(2, 1);
    capa->setColumnStretch(4, 1);
    parametros()->addWidget(incluir, 1, 0, 1, 2);

    const QDate hoy = db::Clock::today();
    EFecIni->setDate(QDate(hoy.year(), hoy.month(), 1));
    // First of the month, plus one month, less one day: for 10 February 2024 that gives 1 March
    // and then 29 February, whatever the month's length.
    EFecFin->setDate(QDate(hoy.year(), hoy.month(), 1).addMonths(1).addDays(-1));
    termine_creacion();
    // A picker's choice goes into the box it was opened from.
    siga_activacion(this, [this] { tome_seleccion(); });
}

Tfrngruteros::~Tfrngruteros() = default;

bool Tfrngruteros::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true ends the event here, so the box doesn't also select the word under the mouse.
    // Everything else goes on to the base filter.
    if (evento->type() == QEvent::MouseButtonDblClick)
        if (auto *c = qobject_cast<QLineEdit *>(objeto)) {
            abra_picker(c);
            return true;
        }
    return TRangoReporte::eventFilter(objeto, evento);
}

void Tfrngruteros::abra_picker(QLineEdit *caja)
{
    QString clase;
    if (caja == EdVehiDesde || caja == EdVehiHasta)
        clase = QStringLiteral("Tfvehiculos");
    else if (caja == EdPropDesde || caja == EdPropHasta)
        clase = QStringLiteral("Tfterceros");
    else if (caja == EdRutaDesde || caja == EdRutaHasta)
        clase = QStringLiteral("Tfrutas");
    // Leaving before destino_ is assigned means a picker that can't be opened doesn't disturb a
    // choice still pending for another box.
    if (clase.isEmpty() || !RegistroPantallas::instancia().existe(clase))
        return;
    // Set before the picker opens, so the box is already known at whichever activation follows.
    destino_ = caja;
    abra_pantalla(clase);
}

void Tfrngruteros::tome_seleccion()
{
    // The screen is activated for many reasons; without a pending box there is nothing to collect.
    if (!destino_)
        return;
    QString valor;
    // Vehicles and owners come from fdmter, routes from fdmfact. A module that doesn't exist
    // counts as no choice.
    if (destino_ == EdVehiDesde || destino_ == EdVehiHasta) {
        valor = fdmter ? tome_texto(fdmter->vehiculo_seleccionado) : QString();
    } else if (destino_ == EdPropDesde || destino_ == EdPropHasta) {
        valor = fdmter ? tome_texto(fdmter->nit_seleccionado) : QString();
        if (fdmter)
            fdmter->nombre_seleccionado.clear();
    } else {
        valor = fdmfact ? tome_texto(fdmfact->ruta_seleccionada) : QString();
    }
    // With nothing chosen, the box keeps its text and stays pending, so a later activation can
    // still deliver the choice.
    if (valor.trimmed().isEmpty())
        return;
    destino_->setText(valor.trimmed());
    // Cleared once filled, so that further activations leave the box alone.
    destino_ = nullptr;
}

// Both ends empty: the whole range, shown in the boxes as the procedure gets it.
void Tfrngruteros::antes_de_consulta()
{
    // Only the upper end is written; the lower one stays empty as the start of the range. This has
    // to come before the boxes are read into argumentos_.
    for (const auto &[desde, hasta] : {std::pair{EdVehiDesde, EdVehiHasta}, std::pair{EdPropDesde, EdPropHasta}})
        if (desde->text().isEmpty() && hasta->text().isEmpty())
            hasta->setText(kHastaTexto);
    // Both ends empty become 0 and 9999. With 5 typed in the first box alone, the pair is left as
    // it is and goes out as 5 and NULL.
    if (EdRutaDesde->text().isEmpty() && EdRutaHasta->text().isEmpty()) {
        EdRutaDesde->setText(QString::number(kRutaDesde));
        EdRutaHasta->setText(QString::number(kRutaHasta));
    }
    // Binding is by position, so this order must match the procedure's ten parameters. A value
    // added here also needs its question mark in consulta.
    argumentos_ = {EFecIni->date(),
                   EFecFin->date(),
                   EdVehiDesde->text(),
                   EdVehiHasta->text(),
                   EdPropDesde->text(),
                   EdPropHasta->text(),
                   CkDetalle->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
                   ruta(EdRutaDesde),
                   ruta(EdRutaHasta),
                   agencia_reporte.toInt()};
}

ConsultaReporte Tfrngruteros::consulta()
{
    ConsultaReporte c;
    c.sql = QStringLiteral("select * from REP_RUTEROS(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    c.parametros = argumentos_;
    return c;
}

// The layout depends on the same check box as the seventh argument, S or N, so rows and report
// must be changed together.
QString Tfrngruteros::reporte() { return CkDetalle->isChecked() ? QStringLiteral("RuterosDet") : QStringLiteral("RuterosTot"); }

// One list serves both forms of the report, with or without the detail.
QStringList Tfrngruteros::columnas_exportacion() const
{
    return {QStringLiteral("ID"),       QStringLiteral("FECHA"),    QStringLiteral("PREF"),        QStringLiteral("NUMERO"),
            QStringLiteral("VEHICULO"), QStringLiteral("CONDUCTOR"), QStringLiteral("NOMCOND"),    QStringLiteral("PROPIETARIO"),
            QStringLiteral("NOMPROP"),  QStringLiteral("RUTA"),     QStringLiteral("NOMRUTA"),     QStringLiteral("ZONA"),
            QStringLiteral("NOMZONA"),  QStringLiteral("CANAL"),    QStringLiteral("NOMCANAL"),    QStringLiteral("FACTURAS"),
            QStringLiteral("FACTURA"),  QStringLiteral("KILOS"),    QStringLiteral("ITEMS"),       QStringLiteral("VALOR")};
}

// For March 2024 the result is " Fechas:2024/03/01...2024/03/31", leading space included.
QString Tfrngruteros::titulo_compuesto() const
{
    const QString formato = QStringLiteral("yyyy/MM/dd");
    return QStringLiteral(" Fechas:") + EFecIni->date().toString(formato) + QStringLiteral("...") + EFecFin->date().toString(formato);
}
