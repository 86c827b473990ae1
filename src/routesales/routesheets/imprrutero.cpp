/*
 * Prints one route sheet through impresor, the layout engine that comes with the base dialog. The
 * constructor takes the sheet's id from fdmfact, loads the rows of IMPR_RUTERO, adds up the
 * invoice columns and registers, through vocabulario(), the keywords a layout can use. A keyword
 * is tied either to a column of those rows or to a function that reads the sums or queries the
 * audit trail. imprima() then runs the layout and closes the dialog unless a company setting keeps
 * it open. The caller must fill the fields of fdmfact before creating the dialog, because they are
 * read during construction.
 */
#include "routesales/routesheets/imprrutero.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/placement.h"
#include "sales/dmfact.h"
#include "shell/dm.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>

// Named apart: the area's sources are compiled together.
namespace imprrutero_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using db::Decimal;

// One entry of the keyword table below. vocabulario() registers the whole table in a loop, so a
// keyword that prints a column unchanged needs a new row there and no other code.
struct Columna {
    // The keyword as it is registered with the engine; it often differs from the column, as NOMBRE
    // RUTA does from NOMRUTA.
    const char *clave;
    // Pagina for the sheet's own data, Fila for data that changes with each invoice.
    Bloque bloque;
    Clase clase;
    // Several keywords may share a column: FECHA and FECHA LETRAS both read FECHA and differ in
    // their clase.
    const char *columna;
};

// The keywords that print a column of IMPR_RUTERO as it stands.
const Columna kColumnas[] = {
    // The sheet, on the header and totals passes.
    {"PREFIJO", Bloque::Pagina, Clase::Texto, "PREFIJO"},
    {"NUMERO", Bloque::Pagina, Clase::Texto, "NUMERO"},
    {"FECHA", Bloque::Pagina, Clase::Texto, "FECHA"},
    {"FECHA LETRAS", Bloque::Pagina, Clase::FechaLetras, "FECHA"},
    {"RUTA", Bloque::Pagina, Clase::Texto, "RUTA"},
    {"NOMBRE RUTA", Bloque::Pagina, Clase::Texto, "NOMRUTA"},
    {"CONDUCTOR", Bloque::Pagina, Clase::Texto, "CONDUCTOR"},
    {"NOMBRE VENDEDOR", Bloque::Pagina, Clase::Texto, "NOMVEN"},
    {"NOMBRE ENTREGADOR", Bloque::Pagina, Clase::Texto, "NOMENT"},
    {"NOMBRE CONDUCTOR", Bloque::Pagina, Clase::Texto, "NOMCOND"},
    {"AUXILIAR1", Bloque::Pagina, Clase::Texto, "AUXILIAR1"},
    {"NOMBRE AUXILIAR1", Bloque::Pagina, Clase::Texto, "NOMAUX1"},
    {"AUXILIAR2", Bloque::Pagina, Clase::Texto, "AUXILIAR2"},
    {"NOMBRE AUXILIAR2", Bloque::Pagina, Clase::Texto, "NOMAUX2"},
    {"VEHICULO", Bloque::Pagina, Clase::Texto, "VEHICULO"},
    {"NIT ASEGURADORA", Bloque::Pagina, Clase::Texto, "NITASEGURA"},
    {"ASEGURADORA", Bloque::Pagina, Clase::Texto, "ASEGURA"},
    {"HORA SALIDA", Bloque::Pagina, Clase::Texto, "HORASAL"},
    {"TOTAL VENTA", Bloque::Pagina, Clase::Moneda, "TOTALVR"},
    {"TOTAL RECIBIDO", Bloque::Pagina, Clase::Moneda, "TOTRDC"},
    {"DEVUELTO PORCENTAJE", Bloque::Pagina, Clase::Numero, "DEVP"},
    {"TOTAL CAJAS", Bloque::Pagina, Clase::Numero, "TOTALCAJAS"},
    {"TOTAL PESO", Bloque::Pagina, Clase::Numero, "TOTALPESO"},
    {"TOTAL REVENTA", Bloque::Pagina, Clase::Numero, "TOTREVENTA"},
    {"TOTAL RECAUDOS", Bloque::Pagina, Clase::Numero, "TOTOTROSRDC"},
    {"GASTOS", Bloque::Pagina, Clase::Numero, "GASTOS"},
    {"TOTAL RECIBIR", Bloque::Pagina, Clase::Numero, "RECIBIR"},
    {"BASE GENERAL", Bloque::Pagina, Clase::Numero, "BASEGEN"},
    {"BASE GRUPO", Bloque::Pagina, Clase::Numero, "BASEGR"},
    {"COMISION VENDEDOR GENERAL P", Bloque::Pagina, Clase::Numero, "COMIVGEN"},
    {"COMISION ENTREGADOR GENERAL P", Bloque::Pagina, Clase::Numero, "COMIEGEN"},
    {"COMISION VENDEDOR GENERAL M", Bloque::Pagina, Clase::Numero, "COMIVGENM"},
    {"COMISION ENTREGADOR GENERAL M", Bloque::Pagina, Clase::Numero, "COMIEGENM"},
    {"COMISION VENDEDOR GRUPO P", Bloque::Pagina, Clase::Numero, "COMIVGR"},
    {"COMISION ENTREGADOR GRUPO P", Bloque::Pagina, Clase::Numero, "COMIEGR"},
    {"COMISION VENDEDOR GRUPO M", Bloque::Pagina, Clase::Numero, "COMIVGRM"},
    {"COMISION ENTREGADOR GRUPO M", Bloque::Pagina, Clase::Numero, "COMIEGRM"},
    {"COMISION VENDEDOR TOTAL", Bloque::Pagina, Clase::Numero, "COMIVM"},
    {"COMISION ENTREGADOR TOTAL", Bloque::Pagina, Clase::Numero, "COMIEM"},
    // The invoices, one a line.
    {"NUMERO ITEM", Bloque::Fila, Clase::Texto, "ITEMDOC"},
    {"FACTURA ENTREGA", Bloque::Fila, Clase::Texto, "ENTREGA"},
    {"FACTURA PREFIJO", Bloque::Fila, Clase::Texto, "PREFDOC"},
    {"FACTURA NUMERO", Bloque::Fila, Clase::Texto, "NUMDOC"},
    {"FACTURA NIT", Bloque::Fila, Clase::Texto, "NITCLIEN"},
    {"FACTURA SUCURSAL", Bloque::Fila, Clase::Texto, "SUCURSAL"},
    {"FACTURA CLIENTE", Bloque::Fila, Clase::Texto, "NOMCLIEN"},
    {"FACTURA CONTACTO", Bloque::Fila, Clase::Texto, "CONTACTO"},
    {"FACTURA DIRECCION", Bloque::Fila, Clase::Texto, "DIRCLIEN"},
    {"FACTURA BARRIO", Bloque::Fila, Clase::Texto, "BARRIO"},
    {"FACTURA SUBZONA", Bloque::Fila, Clase::Texto, "SUBZONA"},
    {"FACTURA NOMBRE SUBZONA", Bloque::Fila, Clase::Texto, "NOMSUBZ"},
    {"FACTURA TELEFONO", Bloque::Fila, Clase::Texto, "TELCLIEN"},
    {"FACTURA VENDEDOR", Bloque::Fila, Clase::Texto, "VEND"},
    {"FACTURA NOMBRE VENDEDOR", Bloque::Fila, Clase::Texto, "NOMVEND"},
    {"FACTURA RECIBO", Bloque::Fila, Clase::Texto, "RECIBO"},
    {"FACTURA DEVOLUCION", Bloque::Fila, Clase::Texto, "DEVOLUCION"},
    {"FACTURA ZONA", Bloque::Fila, Clase::Texto, "ZONA"},
    {"FACTURA NOMBRE ZONA", Bloque::Fila, Clase::Texto, "NOMZONA"},
    {"FACTURA MONTO", Bloque::Fila, Clase::Numero, "MONTO"},
    {"FACTURA SALDO", Bloque::Fila, Clase::Numero, "SALDOF"},
    {"FACTURA ABONOS", Bloque::Fila, Clase::Numero, "ABONOF"},
    {"RECIBO MONTO", Bloque::Fila, Clase::Numero, "MONTORDC"},
    {"DEVOLUCION MONTO", Bloque::Fila, Clase::Numero, "MONTODEV"},
    {"CARTERA MONTO", Bloque::Fila, Clase::Numero, "CARTERA"},
    {"FACTURA BASE", Bloque::Fila, Clase::Numero, "BASE"},
    {"FACTURA CAJAS", Bloque::Fila, Clase::Numero, "CAJAS"},
    {"FACTURA PESO", Bloque::Fila, Clase::Numero, "PESOTOT"},
};

// The sheet's registration and legalisation as the audit trail keeps them, the sheet's id bound.
const char kFechaRegistro[] = "select first 1 AUDI_FECHA from AUDITORIA where TIDO_COD = 37 and AUDI_OPER = 'I' "
                              "and AUDI_IDDOC = ? order by AUDI_ID desc";
// The first eight characters are the length of a time such as 08:15:30; whatever follows the
// seconds is cut off. The three registration queries share their filter and their order, so date,
// time and user come from the same audit row. Changing one of them alone could mix two rows.
const char kHoraRegistro[] = "select first 1 substring(AUDI_HORA from 1 for 8) from AUDITORIA where TIDO_COD = 37 "
                             "and AUDI_OPER = 'I' and AUDI_IDDOC = ? order by AUDI_ID desc";
const char kUsuarioRegistro[] = "select first 1 AUDI_USUARIO from AUDITORIA where TIDO_COD = 37 and AUDI_OPER = 'I' "
                                "and AUDI_IDDOC = ? order by AUDI_ID desc";
// The first cash receipt made for the sheet's invoices, and the user of the latest one.
const char kHoraLegaliza[] = "select first 1 a.AUDI_FECHA || '-' || substring(a.AUDI_HORA from 1 for 8) "
                             "from AUDITORIA a, RUTERO_DETALLE r where a.TIDO_COD = 61 and r.RUTD_RECID = a.AUDI_IDDOC "
                             "and a.AUDI_OPER = 'I' and r.RUTE_ID = ? order by a.AUDI_ID";
// Descending here and ascending in the query above: with receipts audited in rows 40 and 55, the
// time comes from 40 and the user from 55. Invoices without a receipt have no match, so a sheet
// with no receipts returns no row.
const char kUsuarioLegaliza[] = "select first 1 a.AUDI_USUARIO from AUDITORIA a, RUTERO_DETALLE r where a.TIDO_COD = 61 "
                                "and r.RUTD_RECID = a.AUDI_IDDOC and a.AUDI_OPER = 'I' and r.RUTE_ID = ? "
                                "order by a.AUDI_ID desc";

// An absent sum becomes an invalid QVariant and not a zero, so the engine can tell "no figures"
// from figures that add up to 0.
QVariant cifra(const std::optional<Decimal> &d)
{
    return d ? QVariant::fromValue(*d) : QVariant();
}

}  // namespace imprrutero_cpp

using namespace imprrutero_cpp;

Tfimprutero::Tfimprutero(QWidget *parent) : TImpresionDocumento(37, QStringLiteral("Imprimir rutero"), parent)
{
    setObjectName(QStringLiteral("Tfimprutero"));
    // Goes with the hidden BtGeneral further down and with imprima(), which asks for the sheet's
    // own layout whatever its argument.
    ofrece_general = false;
    // The base class has already built these widgets, and they are found by object name. The label
    // must be looked up before it is renamed below. findChild gives null for a name that does not
    // exist, hence the tests before each use.
    LbTexto = findChild<QLabel *>(QStringLiteral("LbTitulo"));
    BtImprimir = findChild<QPushButton *>(QStringLiteral("BtImprimir"));
    BtSalir = findChild<QPushButton *>(QStringLiteral("BtSalir"));
    auto *capa = qobject_cast<QVBoxLayout *>(layout());
    if (LbTexto) {
        LbTexto->setObjectName(QStringLiteral("LbTexto"));
        LbTexto->setText(QStringLiteral("Prepare la impresora y presione Imprimir para generar el rutero"));
        LbTexto->setWordWrap(true);
        LbTexto->setAlignment(Qt::AlignCenter);
    }
    // The sheet has no general layout: F10 is nobody's here.
    if (auto *general = findChild<QPushButton *>(QStringLiteral("BtGeneral"))) {
        // Taken out of the layout and hidden, not deleted: the button remains a child of the
        // dialog, which still owns it.
        if (capa)
            capa->removeWidget(general);
        general->hide();
    }
    // Moves the two buttons from the column into a centred row of their own. removeWidget leaves
    // the widgets alive, so they can be added to the new layout straight away.
    if (capa && BtImprimir && BtSalir) {
        capa->removeWidget(BtImprimir);
        capa->removeWidget(BtSalir);
        auto *botones = new QHBoxLayout;
        botones->addStretch(1);
        botones->addWidget(BtImprimir);
        botones->addWidget(BtSalir);
        botones->addStretch(1);
        capa->addLayout(botones);
        BtSalir->setText(QStringLiteral("ESC: Salir"));
        // Enter prints: the focus stays on the print button.
        BtSalir->setFocusPolicy(Qt::NoFocus);
    }
    const QSize tamano(324, 140);
    setFixedSize(tamano);
    // Centres the dialog on the first visible main window. The position is worked out inside that
    // window's contents and needs mapToGlobal, since a top-level dialog is moved in screen
    // coordinates. With no such window the position is left alone.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<QMainWindow *>(w); principal && principal->isVisible()) {
            const QRect cliente = principal->contentsRect();
            move(principal->mapToGlobal(cliente.topLeft()) + ui::centredPosition(cliente.size(), tamano));
            break;
        }

    // The sheet and the layout chosen by the caller: the id is taken (a stale one would print the wrong
    // sheet later), the valued flag left as it was set.
    if (fdmfact) {
        id_rutero = fdmfact->id_rutero_impresion;
        fdmfact->id_rutero_impresion.clear();
        valorizado_ = fdmfact->rutero_valorizado;
    }
    bool ok = false;
    // An id that is not a number becomes 0, which stands for no sheet from here on: nothing is
    // loaded, and auditoria() returns empty text without a query.
    impresor->id_documento = id_rutero.toInt(&ok);
    if (!ok)
        impresor->id_documento = 0;

    // How the sheet draws: zero figures only with the zero setting, "PASAN" at the "TOTAL MONTO" item
    // (printed or not), no "PASAN" on a layout without it; a one-page layout prints the invoices that fit.
    impresor->suprimir_ceros = true;
    impresor->anclas_pasan = {QStringLiteral("TOTAL MONTO")};
    impresor->anclas_pasan_ocultas = true;
    impresor->titulo_archivo = QStringLiteral("Rutero No ");

    if (fdm && impresor->id_documento != 0) {
        try {
            const db::Row r =
                fdm->Velquor.selectOne(QStringLiteral("select RUTE_ANULADO from RUTERO where RUTE_ID = ?"), {impresor->id_documento});
            // A sheet that is not found counts as not annulled.
            impresor->anulado = !r.isEmpty() && r.text(0) == QLatin1String("S");
        } catch (const std::exception &e) {
            // A failure here is reported but does not stop the loading below; the annulled flag
            // keeps the value it had.
            fdm->ENoManejada(e);
        }
        // The prefix also under the name the engine gives the PDF's file by.
        impresor->cargue_documento(QStringLiteral("select R.*, R.PREFIJO as PREF from IMPR_RUTERO(?) R"), {impresor->id_documento});
    }
    const QList<TImpresorFormato::Fila> &filas = impresor->filas();
    for (const TImpresorFormato::Fila &f : filas) {
        const QVariant item = f.value(QStringLiteral("ITEMDOC"));
        // Counts the rows that carry an item number, so a row with nothing but the sheet's own
        // data is not taken for an invoice.
        if (item.isValid() && !item.isNull())
            ++facturas_;
        // Nulls and values that are not numbers are skipped, and the total stays empty until the
        // first number arrives. Amounts of 100, null and 50 give 150; a column of nulls leaves no
        // total, which cifra() passes on as no value.
        const auto suma = [&f](std::optional<Decimal> &total, const char *columna) {
            if (const auto d = db::toDecimal(f.value(QString::fromLatin1(columna))))
                total = total.value_or(Decimal(0)) + *d;
        };
        suma(SumTotal, "MONTO");
        suma(SumCart, "CARTERA");
        suma(SumDev, "MONTODEV");
        suma(SumBase, "BASE");
        suma(SumRdc, "MONTORDC");
    }
    // A sheet without invoices prints its header and totals, and no line.
    impresor->imprime_filas = facturas_ > 0;
    const QString prefijo = impresor->columna(QStringLiteral("PREFIJO")).toString().trimmed();
    // The valued print looks for its layout under VALR instead of the sheet's prefix. The title
    // keeps the real prefix in both cases: prefix RU and number 125 give "RUTERO No. RU125".
    impresor->prefijo_formato = valorizado_ ? QStringLiteral("VALR") : prefijo;
    impresor->titulo = QStringLiteral("RUTERO No. ") + prefijo + impresor->columna(QStringLiteral("NUMERO")).toString().trimmed();
    vocabulario();
    finishCreation();
}

// Ties each keyword to its source. The functions capture this and read the members when they are
// called, not when they are registered, so the dialog has to outlive any printing done by
// impresor.
void Tfimprutero::vocabulario()
{
    for (const Columna &c : kColumnas)
        impresor->agregue_columna(QString::fromLatin1(c.clave), c.bloque, c.clase, QString::fromLatin1(c.columna));
    // This keyword is also the one named in anclas_pasan; the spelling must stay the same in both
    // places.
    impresor->agregue(QStringLiteral("TOTAL MONTO"), Bloque::Pagina, Clase::Moneda, [this] { return cifra(SumTotal); });
    impresor->agregue(QStringLiteral("TOTAL CARTERA"), Bloque::Pagina, Clase::Moneda, [this] { return cifra(SumCart); });
    impresor->agregue(QStringLiteral("TOTAL DEVUELTO"), Bloque::Pagina, Clase::Moneda, [this] { return cifra(SumDev); });
    impresor->agregue(QStringLiteral("TOTAL BASE"), Bloque::Pagina, Clase::Moneda, [this] { return cifra(SumBase); });
    // Unlike the sums, the count always has a value, 0 for a sheet without invoices.
    impresor->agregue(QStringLiteral("CANTIDAD FACTURAS"), Bloque::Pagina, Clase::Numero,
                      [this] { return QVariant::fromValue(Decimal(facturas_)); });
    // Registers a keyword answered by one of the audit queries, which runs when the engine calls
    // the function and not while the dialog opens. The lambda keeps the bare pointer to the SQL
    // text, so that text must live as long as the program, as the constants above do; a temporary
    // string would leave it dangling. Empty text is turned into no value.
    const auto auditada = [this](const char *clave, const char *sql) {
        impresor->agregue(QString::fromLatin1(clave), Bloque::Pagina, Clase::Texto, [this, sql]() -> QVariant {
            const QString t = auditoria(sql);
            return t.isEmpty() ? QVariant() : QVariant(t);
        });
    };
    auditada("FECHA REGISTRO", kFechaRegistro);
    auditada("HORA REGISTRO", kHoraRegistro);
    auditada("USUARIO REGISTRO", kUsuarioRegistro);
    auditada("HORA LEGALIZA", kHoraLegaliza);
    auditada("USUARIO LEGALIZA", kUsuarioLegaliza);
    // This text and the next are constants, the same on every invoice line whatever the sheet
    // holds; they do not come from the database.
    impresor->agregue(QStringLiteral("FACTURA CONTENIDO"), Bloque::Fila, Clase::Texto,
                      [] { return QVariant(QStringLiteral("VIVERES Y ALIMENTOS")); });
    impresor->agregue(QStringLiteral("FACTURA TRANSPORTE"), Bloque::Fila, Clase::Texto,
                      [] { return QVariant(QStringLiteral("VEHICULO PROPIO")); });
}

// Runs one audit query for the current sheet and gives its first column as text. No sheet, no row,
// a null and a database error all give empty text, so a missing audit record leaves a gap in the
// print and does not stop it.
QString Tfimprutero::auditoria(const char *sql)
{
    if (!fdm || impresor->id_documento == 0)
        return {};
    try {
        const db::Row r = fdm->Velquor.selectOne(QString::fromLatin1(sql), {impresor->id_documento});
        if (r.isEmpty() || r.value(0).isNull())
            return {};
        const QVariant v = r.value(0);
        // Without this case a date would come out with dashes, the ISO form QVariant uses. It
        // serves kFechaRegistro; kHoraLegaliza joins its date and time inside the SQL and arrives
        // here as text, already formatted by the database.
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
        return v.toString().trimmed();
    } catch (const std::exception &e) {
        // The user sees the error, and the keyword is then treated like one without data.
        fdm->ENoManejada(e);
        return {};
    }
}

void Tfimprutero::imprima(bool /*general*/)
{
    // The sheet's layout or the valued one, never the general one.
    ponga_impreso(impresor->imprima(false));
    // Just the exact value SI keeps the dialog open, so that Imprimir can be pressed again for
    // another copy. Any other value, or no data module, closes it after the first print.
    const bool esperar =
        fdm && fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("DOCUMENTOS"),
                                  QStringLiteral("ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS")) == QLatin1String("SI");
    if (!esperar)
        accept();
}
