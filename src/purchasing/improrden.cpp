/*
 * Prints one purchase order, whole or split by warehouse, on paper or as the PDF attached to an
 * e-mail. The constructor takes the order id out of its slot and leaves it in impresor, where both
 * later paths read it. Paper printing goes through imprima and the e-mail through envie_correo,
 * and both end in corra, which loads the rows, picks the layout and keeps what was drawn in
 * documentos_. Two flags steer that shared run: impresor->salida_pdf selects the single PDF, and
 * en_correo_ keeps the screen open until the sending has ended.
 */
#include "purchasing/improrden.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "purchasing/dmcmp.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/enviocorreo.h"
#include "shell/impresorformato.h"
#include "shell/principal.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <utility>

// Named apart: the area's sources are compiled together.
namespace improrden_cpp {

// Limits for a run with both boxes empty. Codes are compared as text, so "05" lies inside because
// "0" < "05" < "zz".
const QString kDesdeTodas = QStringLiteral("0");
const QString kHastaTodas = QStringLiteral("zz");

}  // namespace improrden_cpp

using namespace improrden_cpp;

Tfimprorden::Tfimprorden(QWidget *parent)
    : TImpresionCompra(23, Orden, QStringLiteral("Impresión de ordenes de compra"),
                       QStringLiteral("Prepare la impresora y presione Imprimir para generar la orden"), parent, QSize(359, 178))
{
    setObjectName(QStringLiteral("Tfimprorden"));

    // The range of warehouses over the text.
    GbBodegas = new QGroupBox(QStringLiteral("Rango de Bodegas"), this);
    GbBodegas->setObjectName(QStringLiteral("GbBodegas"));
    auto *rejilla = new QGridLayout(GbBodegas);
    rejilla->setContentsMargins(6, 2, 6, 2);
    rejilla->setVerticalSpacing(2);
    // Both boxes are built alike. The lookup receives a function instead of a ready list, so the
    // query belongs to the lookup's call and not to this constructor.
    const auto caja = [this](const char *nombre) {
        auto *e = new QLineEdit(GbBodegas);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(2);
        ui::attachLookup(e, [] { return lista_bodegas(); });
        return e;
    };
    bodini = caja("bodini");
    Bodfin = caja("Bodfin");
    auto *lbDesde = new QLabel(QStringLiteral("Desde:"), GbBodegas);
    auto *lbHasta = new QLabel(QStringLiteral("Hasta:"), GbBodegas);
    lbDesde->setBuddy(bodini);
    lbHasta->setBuddy(Bodfin);
    rejilla->addWidget(lbDesde, 0, 0);
    rejilla->addWidget(bodini, 0, 1);
    rejilla->addWidget(lbHasta, 0, 2, Qt::AlignRight);
    rejilla->addWidget(Bodfin, 0, 3);
    ckpagina = new QCheckBox(QStringLiteral("Imprimir una página por cada bodega"), GbBodegas);
    ckpagina->setObjectName(QStringLiteral("ckpagina"));
    rejilla->addWidget(ckpagina, 1, 0, 1, 4);

    BtEmail = ui::clickButton(QStringLiteral("F12:Email"), this, "BtEmail");
    connect(BtEmail, &QPushButton::clicked, this, [this] { envie_correo(); });
    // If the base window's layout were not a vertical box, the group and the e-mail button would
    // still exist but stay unplaced. Items that are plain widgets have no layout, and qobject_cast
    // passes that null through, so the search skips them.
    if (auto *capa = qobject_cast<QVBoxLayout *>(layout())) {
        capa->setContentsMargins(6, 4, 6, 4);
        capa->setSpacing(2);
        capa->insertWidget(0, GbBodegas);
        // The buttons' row: print, leave, e-mail.
        for (int i = 0; i < capa->count(); ++i)
            if (auto *fila = qobject_cast<QHBoxLayout *>(capa->itemAt(i)->layout()); fila && BtSalir &&
                                                                                      fila->indexOf(BtSalir) >= 0) {
                fila->insertWidget(fila->indexOf(BtSalir) + 1, BtEmail);
                break;
            }
    }
    // Each call places its second widget after its first, so the chain has to be built from front
    // to back.
    setTabOrder(bodini, Bodfin);
    setTabOrder(Bodfin, ckpagina);
    setTabOrder(ckpagina, BtImprimir);
    setTabOrder(BtImprimir, BtEmail);
    // The cursor starts in the range, as on every screen; Enter walks it to the print button, where
    // Enter prints.
    setFocusProxy(bodini);
    bodini->setFocus();

    // The order's id from its slot (cleared: a stale id would print the wrong order later).
    id_documento = fdmcmp ? tome_texto(fdmcmp->id_orden_compra_impresion) : QString();
    // An empty slot or a text that is no number becomes id 0, and the run and the e-mail then
    // query with that 0.
    bool ok = false;
    const int id = id_documento.toInt(&ok);
    impresor->id_documento = ok ? id : 0;
    impresor->titulo_archivo = QString::fromLatin1(kTituloArchivo);
    finishCreation();
}

// Feeds both the lookups of the two boxes and the split run, so the order of this list is also the
// order in which the warehouses print. A failed query is reported and gives an empty list, with
// which a split run prints nothing.
QList<ui::LookupEntry> Tfimprorden::lista_bodegas()
{
    QList<ui::LookupEntry> lista;
    if (!fdm)
        return lista;
    // The shared warehouse list's order: by name, unless the warehouse screen sorted it otherwise
    // (its text is then one of that screen's fixed sorted selects).
    QString sql = QStringLiteral("select * from BODEGA order by BODE_NOM");
    // The other screen's text is taken only when it carries an ORDER BY; without one the rows
    // would come in no defined order, so the select by name stays.
    if (fdmArt && fdmArt->QBodega && fdmArt->QBodega->commandText().contains(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
        sql = fdmArt->QBodega->commandText();
    try {
        for (const db::Row &r : fdm->Velquor.select(sql))
            lista.append({texto_de(r.value(QStringLiteral("BODE_COD"))), texto_de(r.value(QStringLiteral("BODE_NOM")))});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return lista;
}

// Only a fully empty pair is replaced. With "" and "05" the start stays empty, which sorts before
// every code, so the split run takes everything up to "05".
void Tfimprorden::rango(QString &desde, QString &hasta) const
{
    desde = bodini->text().trimmed();
    hasta = Bodfin->text().trimmed();
    if (desde.isEmpty() && hasta.isEmpty()) {
        desde = kDesdeTodas;
        hasta = kHastaTodas;
    }
}

// The screen closes whether or not corra printed; the result only reaches ponga_impreso. The
// parameter plays no part here.
void Tfimprorden::imprima(bool)
{
    ponga_impreso(corra());
    // The e-mail's run closes the screen once the e-mail has ended.
    if (!en_correo_)
        accept();
}

// Returns true when at least one document was printed or written. The order of steps matters: the
// rows must be loaded before the prefix can be read, and the prefix is needed for the title and
// for the split run's layout.
bool Tfimprorden::corra()
{
    // Emptied before any early return, so a run that fails never shows the documents of the one
    // before it.
    documentos_.clear();
    impresor->documentos.clear();
    if (!fdm)
        return false;
    const int id = impresor->id_documento;
    // Only an exact "S" counts as annulled; a null or absent value converts to an empty text and
    // gives false.
    impresor->anulado = consulta(QStringLiteral("select ORDC_ANULADO from ORDENES_COMPRA where ORDC_ID = ?"), {id}).toString() ==
                        QLatin1String("S");
    QString desde, hasta;
    rango(desde, hasta);
    impresor->cargue_documento(QStringLiteral("select * from IMPR_ORDENCMP(?, ?, ?)"), {id, desde, hasta});
    const QString prefijo = texto_de(impresor->columna(QStringLiteral("PREF")));
    // Prefix and number are joined without a separator: "OC" and 125 give "Orden de compra No.
    // OC125".
    impresor->titulo = QStringLiteral("Orden de compra No. ") + prefijo + texto_de(impresor->columna(QStringLiteral("NUMERO")));

    // Keeps the drawn document even when printing failed, provided something had been drawn, and
    // hands the result back unchanged so that callers can return or combine it.
    const auto guarde = [this](bool impreso) {
        if (impreso || !impresor->documento().elements.isEmpty())
            documentos_ << impresor->documento();
        return impreso;
    };
    if (!ckpagina->isChecked())
        return guarde(impresor->imprima(false));

    // One document per warehouse: the layout is the first row's prefix's, for every warehouse.
    try {
        // Checked before any grouping, so a missing layout ends the run before the first warehouse
        // is printed.
        if (!impresor->cargue_formato(prefijo)) {
            ui::dialogs().information(QStringLiteral("No se encontró el formato de impresión."));
            return false;
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // Each warehouse's rows are the range's rows of that warehouse (their BODITEM, as the procedure
    // took them), in the list's order; a warehouse without rows prints nothing.
    const QList<TImpresorFormato::Fila> filas = impresor->filas();
    QList<QList<TImpresorFormato::Fila>> grupos;
    // With range "01" to "03", a list of 03 Central then 01 Norte, and rows of 01, 03 and 03, the
    // groups are the two rows of 03 followed by the one of 01. A row whose warehouse is not in the
    // list joins no group.
    for (const ui::LookupEntry &b : lista_bodegas()) {
        // This is text order, not numeric: "10" falls between "1" and "2".
        if (b.code < desde || b.code > hasta)
            continue;
        QList<TImpresorFormato::Fila> suyas;
        for (const TImpresorFormato::Fila &f : filas)
            if (texto_de(f.value(QStringLiteral("BODITEM"))) == b.code)
                suyas << f;
        if (!suyas.isEmpty())
            grupos << suyas;
    }
    if (grupos.isEmpty())
        return false;
    if (impresor->salida_pdf) {
        // The e-mail: every warehouse's document in the one PDF.
        impresor->documentos = grupos;
        const bool impreso = impresor->imprima(false);
        impresor->documentos.clear();
        // The PDF leaves a single entry in documentos_, however many warehouses it holds.
        return guarde(impreso);
    }
    bool alguno = false;
    for (const QList<TImpresorFormato::Fila> &suyas : std::as_const(grupos)) {
        impresor->ponga_filas(suyas);
        // The print call stands left of the || on purpose: with alguno first, short-circuiting
        // would skip each warehouse after the first success. The rows stay those of the last
        // group, and the next run loads them again.
        alguno = guarde(impresor->imprima(false)) || alguno;
    }
    return alguno;
}

// Needs fdm to be present, which envie_correo has checked before calling. Without fprincipal the
// company's name and telephones become blank lines, so the letter keeps its shape.
QString Tfimprorden::cuerpo_correo(const QString &proveedor, const QString &documento, const QString &fecha) const
{
    const auto ajuste = [](const char *propiedad) {
        return fdm->configuracion(QStringLiteral("COMPRAS"), QStringLiteral("ORDENES"), QString::fromLatin1(propiedad));
    };
    const QString pie = ajuste("MENSAJE DE PIE DE CORREO ELECTRONICO PARA ENVIO DE ORDENES DE COMPRA");
    const QString firma = ajuste("FIRMA DEL CORREO ELECTRONICO PARA ENVIO DE ORDENES DE COMPRA");
    QStringList lineas{QStringLiteral("SEÑORES:"),
                       proveedor,
                       QString(),
                       QStringLiteral("Anexo órden de compra No. ") + documento + QStringLiteral(" de fecha ") + fecha +
                           QStringLiteral(" expedida a su nombre."),
                       QString(),
                       QStringLiteral("Cordialmente,"),
                       QString(),
                       fprincipal ? fprincipal->nombre_compania : QString(),
                       QStringLiteral("Departamento de compras"),
                       fprincipal ? fprincipal->telefonos_compania : QString(),
                       QString(),
                       QString(),
                       QStringLiteral("________________________"),
                       pie,
                       QString(),
                       QString(),
                       firma};
    return lineas.join(u'\n');
}

// Sends the order and returns whether it went out. Settings and order data are collected first;
// the PDF is produced only when the sender calls genere.
bool Tfimprorden::envie_correo()
{
    if (en_correo_ || !fdm)
        return false;
    // The port first: a setting that is no whole number stops the e-mail.
    std::optional<int> puerto;
    const QString texto_puerto =
        fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("PUERTO TCP PARA ENVIO DE CORREO ELECTRONICO"))
            .trimmed();
    if (!texto_puerto.isEmpty()) {
        bool ok = false;
        const int p = texto_puerto.toInt(&ok);
        // "25a", "0" and "70000" are all refused, while a blank setting never gets here and leaves
        // puerto without a value.
        if (!ok || p <= 0 || p > 65535) {
            fdm->ENoManejada(QStringLiteral("'") + texto_puerto + QStringLiteral("' no es un valor entero válido"));
            return false;
        }
        puerto = p;
    }
    // The order's supplier, prefix, number and date.
    db::Row orden;
    try {
        // The left join keeps the order's own data even when its supplier has no row in TERCEROS;
        // only the name is then null.
        orden = fdm->Velquor.selectOne(QStringLiteral("select o.TERC_NIT, o.PREF_PRE, o.ORDC_NUMERO, o.ORDC_FECHA, t.TERC_NOM "
                                                      "from ORDENES_COMPRA o left join TERCEROS t on t.TERC_NIT = o.TERC_NIT "
                                                      "where o.ORDC_ID = ?"),
                                       {impresor->id_documento});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // Values are read by their position in the select above, so reordering its columns means
    // changing these indexes too.
    const QString documento = texto_de(orden.value(1)) + texto_de(orden.value(2));
    const QDate fecha = orden.isEmpty() ? QDate() : orden.value(3).toDate();

    Tfenviocorreo::CorreoDocumento correo;
    correo.nit = texto_de(orden.value(0));
    correo.asunto = QStringLiteral("-ORDEN DE COMPRA No ") + documento;
    correo.cuerpo = cuerpo_correo(texto_de(orden.value(4)), documento, fecha.toString(QStringLiteral("yyyy/MM/dd")));
    // The letter already contains its own footer text and signature.
    correo.con_pie = false;
    correo.puerto = puerto;
    correo.copia = fdm->configuracion(QStringLiteral("COMPRAS"), QStringLiteral("ORDENES"),
                                      QStringLiteral("CUENTA PARA ENVIAR COPIA DEL CORREO ELECTRONICO DE ORDENES DE COMPRA"))
                       .trimmed();
    correo.sin_direccion = QString::fromUtf8(Tfenviocorreo::kSinCuenta);
    bool corrida = false;
    // Captures the local corrida by reference, so it may run only while this function is still
    // active.
    correo.genere = [this, &corrida]() {
        // The print run in e-mail mode: the order's PDF in the installation folder, written now or
        // not at all (no layout: no file, and nothing is sent).
        corrida = true;
        impresor->salida_pdf = true;
        const bool impreso = corra();
        impresor->salida_pdf = false;
        ponga_impreso(impreso);
        // The file name is used only after a successful run; otherwise the list is empty.
        const QString archivo = impreso ? impresor->archivo_salida() : QString();
        return archivo.isEmpty() ? QStringList() : QStringList{archivo};
    };
    // Set around the whole sending: a second press returns at once, and imprima does not close the
    // screen meanwhile.
    en_correo_ = true;
    const bool enviado = Tfenviocorreo::envie_documento_correo(correo);
    en_correo_ = false;
    impresor->salida_pdf = false;
    // An e-mail that stopped before the print run leaves the screen open, so F2 still prints on paper.
    if (corrida)
        accept();
    // False can be returned with the screen already closed, because corrida records that the run
    // was attempted, not that it succeeded.
    return enviado;
}
