/*
 * Holds what the sales print screens share: the dialog with its print, e-mail and exit buttons,
 * the print command, the e-mail command and the look-ups behind the keywords. A command passes
 * through imprima, which clears the remembered answers, lets the derived screen renew its rows,
 * runs one or two jobs through corra and then decides whether to close. The e-mail command reuses
 * that same path with the output switched to PDF, and holds back the closing until the mail is
 * done. A derived screen hands over its id with tome_id before it loads its document.
 */
#include "sales/impresionventa.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/placement.h"
#include "sales/dmfact.h"
#include "shell/dm.h"
#include "shell/enviocorreo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <memory>

// Named apart: the area's sources are compiled together.
namespace impresionventa_cpp {

// The section and category under which the copy count and the wait between copies are configured.
const QString kFacturacion = QStringLiteral("FACTURACION");
const QString kDocumentos = QStringLiteral("DOCUMENTOS");

// A look-up's answer as text, trimmed; empty for nothing.
QString texto_de(const QVariant &v)
{
    // Null, invalid and blank values all end as the same empty string, so callers can join the
    // result without testing it.
    return v.isNull() || !v.isValid() ? QString() : v.toString().trimmed();
}

QVariant nulo_si_vacio(const QString &t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace impresionventa_cpp

using namespace impresionventa_cpp;

// Reworks the dialog the base class has already built. Its widgets are found by object name, and a
// pointer may stay null, which is why each use is tested.
TImpresionVenta::TImpresionVenta(int tipo, const QString &caption, const QString &texto, QWidget *parent, QSize tamano)
    : TImpresionDocumento(tipo, caption, parent)
{
    LbTexto = findChild<QLabel *>(QStringLiteral("LbTitulo"));
    BtImprimir = findChild<QPushButton *>(QStringLiteral("BtImprimir"));
    BtSalir = findChild<QPushButton *>(QStringLiteral("BtSalir"));
    auto *general = findChild<QPushButton *>(QStringLiteral("BtGeneral"));
    auto *capa = qobject_cast<QVBoxLayout *>(layout());
    if (LbTexto) {
        // Done after the search above, as the label no longer answers to LbTitulo afterwards.
        LbTexto->setObjectName(QStringLiteral("LbTexto"));
        LbTexto->setText(texto);
        LbTexto->setWordWrap(true);
        LbTexto->setAlignment(Qt::AlignCenter);
    }
    // F10 is a key only.
    if (general) {
        if (capa)
            capa->removeWidget(general);
        // The button is only hidden; general printing is reached through functionKey.
        general->hide();
    }
    BtEmail = new QPushButton(QStringLiteral("F12:Email"), this);
    BtEmail->setObjectName(QStringLiteral("BtEmail"));
    // In a Qt dialog a push button is auto-default unless told otherwise, and Enter could then
    // send mail instead of printing.
    BtEmail->setAutoDefault(false);
    connect(BtEmail, &QPushButton::clicked, this, [this] { envie_correo(); });
    if (capa && BtImprimir && BtSalir) {
        // The two buttons leave the vertical layout before they join the horizontal row; the equal
        // stretches at both ends keep the three centred.
        capa->removeWidget(BtImprimir);
        capa->removeWidget(BtSalir);
        auto *botones = new QHBoxLayout;
        botones->addStretch(1);
        botones->addWidget(BtImprimir);
        botones->addWidget(BtEmail);
        botones->addWidget(BtSalir);
        botones->addStretch(1);
        capa->addLayout(botones);
        BtSalir->setText(QStringLiteral("ESC: Salir"));
        // Enter prints whatever was clicked last: the focus stays on the print button.
        BtSalir->setFocusPolicy(Qt::NoFocus);
        BtEmail->setFocusPolicy(Qt::NoFocus);
    }
    setFixedSize(tamano);
    // Centred on the main window's client area, by the rule of the fixed-size screens.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<QMainWindow *>(w); principal && principal->isVisible()) {
            const QRect cliente = principal->contentsRect();
            // The client area's corner is turned into screen coordinates before the centring
            // offset is added; without a visible main window the dialog is not moved.
            move(principal->mapToGlobal(cliente.topLeft()) + ui::centredPosition(cliente.size(), tamano));
            break;
        }

    // How every sales document draws (docs/impresion_ventas.md).
    impresor->suprimir_ceros = true;
    impresor->cortar_palabras = true;
    impresor->paginas_layout = true;
    impresor->notas_continuas = true;
    impresor->notas_fila_en_su_linea = true;
    // These are keyword names, so they have to match the ones the screens register, as the sales
    // return does for both.
    impresor->anclas_pasan = {QStringLiteral("TOTAL FACTURA"), QStringLiteral("TOTAL A PAGAR")};
    impresor->anclas_pasan_ocultas = true;
    impresor->filas_sin_totales = false;
}

void TImpresionVenta::tome_id(QString &ranura)
{
    id_documento = ranura;
    // Emptied so that the next screen to open does not pick up the same document.
    ranura.clear();
    bool ok = false;
    const int id = id_documento.toInt(&ok);
    // "1024" gives 1024; "" or "10a" gives 0, the value the screens take as no document.
    // id_documento keeps the text as it came.
    impresor->id_documento = ok ? id : 0;
}

// The three keys are reported as handled even when the screen has refused to print, so they never
// fall through to the base class, which would act on them without looking at rehusada_.
bool TImpresionVenta::functionKey(int key)
{
    if (key == Qt::Key_F2 || key == Qt::Key_F10) {
        if (!rehusada_)
            imprima(key == Qt::Key_F10);
        return true;
    }
    if (key == Qt::Key_F12) {
        if (!rehusada_)
            envie_correo();
        return true;
    }
    return TImpresionDocumento::functionKey(key);
}

void TImpresionVenta::rehuse(const QString &mensaje)
{
    // Raised before the message is shown, so the commands are already refused by then. Nothing
    // here lowers it again: the refusal lasts as long as the screen.
    rehusada_ = true;
    ui::dialogs().information(mensaje);
    for (QPushButton *b : {BtImprimir, BtEmail})
        if (b) {
            b->setEnabled(false);
            b->setFocusPolicy(Qt::NoFocus);
        }
    // Enter has nothing left to press.
    setProperty("acceptsEnter", false);
}

// Gives the first column of the first row, remembered by statement and values. A failed query or
// one without rows gives an invalid value, which is remembered too, so the same error is not
// raised again for every line of the run.
QVariant TImpresionVenta::consulta(const QString &sql, const QVariantList &valores)
{
    QString clave = sql;
    // The separator keeps different value lists apart: "1","23" and "12","3" would otherwise share
    // one key.
    for (const QVariant &v : valores)
        clave += QChar(0x1f) + v.toString();
    if (const auto it = consultas_.constFind(clave); it != consultas_.constEnd())
        return *it;
    QVariant valor;
    if (fdm) {
        try {
            // Each look-up prepared once for the life of the screen, in a read-only transaction of its
            // own that sees every commit: a look-up per line of a long document costs its read alone.
            std::unique_ptr<db::CachedQuery> &sentencia = sentencias_[sql];
            // Kept by statement alone, whatever the values, and not cleared between commands as
            // consultas_ is. If the preparation throws, the entry stays null and the next call
            // tries again.
            if (!sentencia)
                sentencia = std::make_unique<db::CachedQuery>(fdm->Velquor, sql);
            const db::Row fila = sentencia->first(valores);
            if (!fila.isEmpty())
                valor = fila.value(0);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    consultas_.insert(clave, valor);
    return valor;
}

// Empty means the row has no usable number there, which a caller may need to tell from a true 0.
std::optional<db::Decimal> TImpresionVenta::numero(const TImpresorFormato::Fila &f, const char *columna)
{
    return db::toDecimal(f.value(QString::fromLatin1(columna)));
}

// For sums where a missing amount may count as nothing; use numero where the difference matters.
db::Decimal TImpresionVenta::cero_si_vacio(const TImpresorFormato::Fila &f, const char *columna)
{
    return numero(f, columna).value_or(db::Decimal(0));
}

// Rows holding 10, nothing and 5 add up to 15; when no row has a number the result is empty, not
// 0. A document total repeated on every row would be counted once per row.
std::optional<db::Decimal> TImpresionVenta::suma(const QString &columna) const
{
    std::optional<db::Decimal> total;
    for (const TImpresorFormato::Fila &f : impresor->filas())
        if (const auto d = db::toDecimal(f.value(columna.toUpper())))
            total = total.value_or(db::Decimal(0)) + *d;
    return total;
}

// Runs one job, to the main or the second printer, and returns whether it printed.
bool TImpresionVenta::corra(bool general, bool segunda)
{
    impresor->segunda_impresora = segunda;
    // Compared after the job to tell whether anything was drawn. A job that was drawn but did not
    // print is recorded too, with its result false.
    const int antes = impresor->corridas_dibujadas;
    const bool impresa = impresor->imprima(general);
    // Lowered at once, so the next job goes to the main printer unless it asks otherwise.
    impresor->segunda_impresora = false;
    if (impresor->corridas_dibujadas > antes)
        corridas_ << Corrida{impresor->trabajo(), impresor->documento(), segunda, impresa};
    // Every job of the document that printed counts one copy more, when the company keeps the count:
    // the copy name the next job prints is the next one.
    if (impresa && tipo_copias != 0 && fdm && impresor->id_documento != 0 &&
        fdm->configuracion(kFacturacion, kDocumentos,
                           QStringLiteral("LLEVAR CONTROL DEL NUMERO DE VECES QUE SE IMPRIME UN DOCUMENTO.")) ==
            QLatin1String("SI")) {
        try {
            fdm->Velquor.execute(QStringLiteral("execute procedure INCREMENTE_NROCOPIA(?, ?)"),
                                 {tipo_copias, impresor->id_documento});
        } catch (const std::exception &e) {
            // The paper is already out: a failure to count the copy is reported, but the job still
            // returns as printed.
            fdm->ENoManejada(e);
        }
    }
    return impresa;
}

// The whole print command, for paper and for e-mail alike. The closing at the end does not depend
// on whether a copy came out.
void TImpresionVenta::imprima(bool general)
{
    if (rehusada_)
        return;
    // Stays set once chosen: after one F10, a later F2 or e-mail uses the general layout as well.
    if (general)
        formato_general_ = true;
    // Forgotten once per command, so changes made since the last one are seen, while both copies
    // of this command share the same answers.
    consultas_.clear();
    // Must come before corra, which prints the rows this leaves in impresor.
    prepare_corrida();
    bool impreso = corra(formato_general_, false);
    // Without a loaded layout there is neither a second copy nor a call to despues_de_imprimir.
    if (impresor->formato_cargado() && fdm) {
        // The second copy: a PDF for an e-mail has none. A company that never named a second printer
        // (the key missing or empty) prints one copy, as with "Predeterminada".
        if (!impresor->salida_pdf && !categoria_segunda_impresora.isEmpty()) {
            const QString segunda =
                fdm->configuracion(kFacturacion, categoria_segunda_impresora, QStringLiteral("CODIGO DE LA SEGUNDA IMPRESORA"))
                    .trimmed();
            if (!segunda.isEmpty() && segunda != QLatin1String("Predeterminada")) {
                // Named before the job, which then selects it by raising segunda_impresora.
                impresor->impresora_segunda = segunda;
                prepare_corrida();
                // The call stands on the left on purpose: with impreso first, a successful first
                // copy would short-circuit the expression and the second would never be printed.
                impreso = corra(formato_general_, true) || impreso;
            }
        }
        // Called once per command, after both copies, even if neither of them printed.
        despues_de_imprimir();
    }
    ponga_impreso(impreso);
    const bool esperar =
        fdm && fdm->configuracion(kFacturacion, kDocumentos, QStringLiteral("ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS")) ==
                   QLatin1String("SI");
    // The configured wait keeps the screen open for more copies, but a screen with
    // cierra_con_dmfact set still closes when fdmfact asks for it.
    if (!esperar || (cierra_con_dmfact && fdmfact && fdmfact->cerrar_al_imprimir))
        cierre();
}

// While the mail is being prepared the dialog must not close under the code that is still using
// it; the wish is noted and envie_correo carries it out at the end.
void TImpresionVenta::cierre()
{
    if (en_correo_)
        cierre_pendiente_ = true;
    else
        accept();
}

bool TImpresionVenta::envie_correo()
{
    // Also turns away a second call while the document of the first is being generated.
    if (rehusada_ || en_correo_)
        return false;
    const auto texto = [this](const char *columna) { return texto_de(impresor->columna(QString::fromLatin1(columna))); };
    Tfenviocorreo::CorreoDocumento correo;
    correo.nit = texto("NIT");
    correo.asunto = asunto_correo + texto("PREF") + texto("NUMERO");
    correo.cuerpo = cuerpo_correo;
    // Called back by the mail screen when it needs the files; en_correo_ goes up only then.
    correo.genere = [this]() {
        // The print command in e-mail mode: the document's PDF in the installation folder.
        en_correo_ = true;
        // Only a closing asked for by this print counts.
        cierre_pendiente_ = false;
        impresor->salida_pdf = true;
        imprima(formato_general_);
        impresor->salida_pdf = false;
        QStringList archivos;
        // No PDF means an empty list: the extra attachments are not sent without the document.
        if (!impresor->archivo_salida().isEmpty())
            archivos << impresor->archivo_salida() << adjuntos_correo();
        return archivos;
    };
    const bool enviado = Tfenviocorreo::envie_documento_correo(correo);
    // The e-mail mode ends whatever the outcome; then the screen does what a print command does.
    en_correo_ = false;
    impresor->salida_pdf = false;
    // Left unset when the configured wait keeps the screen open, or when the document was never
    // generated. Closing does not depend on the mail having been sent.
    if (cierre_pendiente_) {
        cierre_pendiente_ = false;
        accept();
    }
    return enviado;
}

// Brings null, missing and blank answers down to one invalid value, and trims the rest.
QVariant TImpresionVenta::consulta_texto(const QString &sql, const QVariantList &valores)
{
    const QVariant v = consulta(sql, valores);
    const QString t = v.isNull() || !v.isValid() ? QString() : v.toString().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Looks up by the value of a column in the current row. A blank key answers nothing without asking
// the database; the statement must take exactly one parameter.
QVariant TImpresionVenta::consulta_por(const char *columna, const char *sql)
{
    const QVariant valor = impresor->columna(QString::fromLatin1(columna));
    if (valor.isNull() || !valor.isValid() || valor.toString().trimmed().isEmpty())
        return {};
    return consulta_texto(QString::fromLatin1(sql), {valor});
}

void TImpresionVenta::agregue_consultas_venta()
{
    using Bloque = TImpresorFormato::Bloque;
    using Clase = TImpresorFormato::Clase;
    // The stored lambda keeps columna and sql as bare pointers and runs long after this method has
    // ended, so both must be string literals or otherwise outlive the screen.
    const auto por = [this](const char *clave, Bloque bloque, Clase clase, const char *columna, const char *sql) {
        impresor->agregue(QString::fromLatin1(clave), bloque, clase, [this, columna, sql] { return consulta_por(columna, sql); });
    };
    // The customer's, by its NIT.
    por("TERCERO PAIS", Bloque::Pagina, Clase::Texto, "NIT",
        "select P.PAIS_NOM from PAISES P, TERCEROS T where T.PAIS_ID = P.PAIS_ID and T.TERC_NIT = ?");
    por("TERCERO EMAIL", Bloque::Pagina, Clase::Texto, "NIT", "select TERC_EMAIL from TERCEROS where TERC_NIT = ?");
    por("TERCERO DIRECCION PRINCIPAL", Bloque::Pagina, Clase::Texto, "NIT", "select TERC_DIR from TERCEROS where TERC_NIT = ?");
    por("CLIENTE CANAL", Bloque::Pagina, Clase::Texto, "NIT",
        "select C.CANA_NOM from CLIENTES L, CANAL C where C.CANA_COD = L.CLIE_CANAL and L.TERC_NIT = ?");
    // Needs two keys, the customer and its branch, so it cannot go through por, and it asks even
    // when they are blank.
    impresor->agregue(QStringLiteral("CLIENTE LISTA"), Bloque::Pagina, Clase::Texto, [this] {
        return consulta_texto(QStringLiteral("select L.LIPR_NOM from LISTA_PRECIOS L, CLIENTE_SUCURSALES C "
                                             "where L.LIPR_COD = C.LIPR_COD and C.TERC_NIT = ? and C.CLCU_COD = ?"),
                              {impresor->columna(QStringLiteral("NIT")).toString(), impresor->columna(QStringLiteral("SUCUR")).toString()});
    });
    // The seller's, by its code.
    por("VENDEDOR TELEFONOS", Bloque::Pagina, Clase::Texto, "VENDEDOR", "select VEND_TELEFONOS from VENDEDORES where VEND_COD = ?");
    por("VENDEDOR EMAIL", Bloque::Pagina, Clase::Texto, "VENDEDOR", "select VEND_EMAIL from VENDEDORES where VEND_COD = ?");
    // Who registered it, by name, looked up quietly: a user no longer there prints nothing.
    impresor->agregue(QStringLiteral("USUARIO REGISTRO"), Bloque::Pagina, Clase::Texto, [this]() -> QVariant {
        // The highest AUDI_ID wins if the document has several insertion records.
        const QString usuario =
            consulta_texto(QStringLiteral("select first 1 AUDI_USUARIO from AUDITORIA where TIDO_COD = ? and AUDI_OPER = 'I' "
                                          "and AUDI_IDDOC = ? order by AUDI_ID desc"),
                           {impresor->tipo_documento, id()})
                .toString();
        if (usuario.isEmpty() || !fdm || !fdm->ConGeneral.isOpen())
            return {};
        try {
            // This goes to ConGeneral while consulta works on Velquor, so the name is not
            // remembered and is read each time the keyword is asked for.
            const db::Row r =
                fdm->ConGeneral.selectOne(QStringLiteral("select USUA_NOMBRE from USUARIO where USUA_COD = ?"), {usuario});
            return r.isEmpty() ? QVariant() : QVariant(r.text(0));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return {};
        }
    });
    // The lines' items, by the item's code.
    por("ARTICULO DESCRIPCION ESTANDAR", Bloque::Fila, Clase::Texto, "ARTICULO", "select ARTI_DES from ARTICULO where ARTI_COD = ?");
    por("ARTICULO CODIGO PROVEEDOR", Bloque::Fila, Clase::Texto, "ARTICULO", "select CODPROV from CODIGO_ARTICULO_PROVEEDOR(?)");
    impresor->agregue(QStringLiteral("ARTICULO BARRAS"), Bloque::Fila, Clase::CodigoBarras, [this]() -> QVariant {
        const QString codigo = impresor->columna(QStringLiteral("ARTICULO")).toString();
        if (codigo.isEmpty())
            return {};
        // An item can have different bars per unit, so the line's own unit is part of the search.
        return consulta_texto(QStringLiteral("select first 1 COBA_COD from BARRAS_ARTICULO where COBA_ACTIVO = 'S' "
                                             "and ARTI_COD = ? and COBA_UNIDAD = ?"),
                              {codigo, impresor->columna(QStringLiteral("UNIDAD")).toString()});
    });
    impresor->agregue(QStringLiteral("FACTOR CANTIDAD"), Bloque::Fila, Clase::Texto, [this]() -> QVariant {
        const auto factor = db::toDecimal(impresor->columna(QStringLiteral("FACTOR")));
        if (!factor)
            return {};
        QString t = factor->toPlainString();
        // Zeros are cut only after a decimal point: "12.500" becomes " x 12.5" and "12.000"
        // becomes " x 12", while "100" is left alone instead of shrinking to "1".
        if (t.contains(u'.')) {
            while (t.endsWith(u'0'))
                t.chop(1);
            if (t.endsWith(u'.'))
                t.chop(1);
        }
        return QStringLiteral(" x ") + t;
    });
    // The short description on the line and the item's observations under it.
    impresor->agregue(QStringLiteral("ARTICULO DESC. ADICIONAL"), Bloque::Fila, Clase::Nota, [this]() -> QVariant {
        const QString corta = consulta_por("ARTICULO", "select ARTI_DESCORTA from ARTICULO where ARTI_COD = ?").toString();
        const QString obs = consulta_por("ARTICULO", "select ARTI_OBS from ARTICULO where ARTI_COD = ?").toString();
        if (obs.isEmpty())
            return corta.isEmpty() ? QVariant() : QVariant(corta);
        // With no short description the text starts with the line break, so the observations still
        // fall under the line.
        return corta + u'\n' + obs;
    });
}

// For screens that count their lines with their own statement, which must take the document's id
// as its one parameter. It is copied into the lambda, so the caller's string need not last.
void TImpresionVenta::agregue_numero_items(const QString &sql)
{
    impresor->agregue(QStringLiteral("NUMERO DE ITEMS"), TImpresorFormato::Bloque::Pagina, TImpresorFormato::Clase::Numero,
                      [this, sql]() -> QVariant {
                          const QVariant n = consulta(sql, {id()});
                          return n.isNull() ? QVariant() : QVariant::fromValue(db::Decimal(n.toInt()));
                      });
}

void TImpresionVenta::calcule_netomasiva()
{
    QList<TImpresorFormato::Fila> filas = impresor->filas();
    for (TImpresorFormato::Fila &f : filas) {
        const auto cant = db::toDecimal(f.value(QStringLiteral("CANT")));
        const db::Decimal prneto = db::toDecimal(f.value(QStringLiteral("PRNETO"))).value_or(db::Decimal(0));
        const db::Decimal iva = db::toDecimal(f.value(QStringLiteral("IVAITMONTO"))).value_or(db::Decimal(0));
        // The line's tax is shared among its units: 380 / 2 + 1000 = 1190. Without a quantity, or
        // with zero, the net price stands alone and the division is avoided.
        f.insert(QStringLiteral("NETOMASIVA"), QVariant::fromValue(cant && !cant->isZero() ? iva / *cant + prneto : prneto));
    }
    // The loop changed a copy; this puts it in place of the rows to be printed.
    impresor->ponga_filas(std::move(filas));
}
