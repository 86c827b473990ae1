#include "sales/impresionventa.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/placement.h"
#include "sales/dmfact.h"
#include "shell/dm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRect>
#include <QVBoxLayout>

#include <exception>

// Named apart: the area's sources are compiled together.
namespace impresionventa_cpp {

const QString kFacturacion = QStringLiteral("FACTURACION");
const QString kDocumentos = QStringLiteral("DOCUMENTOS");

}  // namespace impresionventa_cpp

using namespace impresionventa_cpp;

TImpresionVenta::TImpresionVenta(int tipo, const QString &caption, const QString &texto, QWidget *parent, QSize tamano)
    : TImpresionDocumento(tipo, caption, parent)
{
    LbTexto = findChild<QLabel *>(QStringLiteral("LbTitulo"));
    BtImprimir = findChild<QPushButton *>(QStringLiteral("BtImprimir"));
    BtSalir = findChild<QPushButton *>(QStringLiteral("BtSalir"));
    auto *general = findChild<QPushButton *>(QStringLiteral("BtGeneral"));
    auto *capa = qobject_cast<QVBoxLayout *>(layout());
    if (LbTexto) {
        LbTexto->setObjectName(QStringLiteral("LbTexto"));
        LbTexto->setText(texto);
        LbTexto->setWordWrap(true);
        LbTexto->setAlignment(Qt::AlignCenter);
    }
    // F10 is a key only.
    if (general) {
        if (capa)
            capa->removeWidget(general);
        general->hide();
    }
    BtEmail = new QPushButton(QStringLiteral("F12:Email"), this);
    BtEmail->setObjectName(QStringLiteral("BtEmail"));
    BtEmail->setAutoDefault(false);
    // The e-mail of the sales documents is not part of the program yet.
    BtEmail->setEnabled(false);
    if (capa && BtImprimir && BtSalir) {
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
            move(principal->mapToGlobal(cliente.topLeft()) + ui::centredPosition(cliente.size(), tamano));
            break;
        }

    // How every sales document draws (docs/impresion_ventas.md).
    impresor->suprimir_ceros = true;
    impresor->cortar_palabras = true;
    impresor->paginas_layout = true;
    impresor->notas_continuas = true;
    impresor->notas_fila_en_su_linea = true;
    impresor->anclas_pasan = {QStringLiteral("TOTAL FACTURA"), QStringLiteral("TOTAL A PAGAR")};
    impresor->anclas_pasan_ocultas = true;
    impresor->filas_sin_totales = false;
}

void TImpresionVenta::tome_id(QString &ranura)
{
    id_documento = ranura;
    ranura.clear();
    bool ok = false;
    const int id = id_documento.toInt(&ok);
    impresor->id_documento = ok ? id : 0;
}

bool TImpresionVenta::functionKey(int key)
{
    if (key == Qt::Key_F2 || key == Qt::Key_F10) {
        if (!rehusada_)
            imprima(key == Qt::Key_F10);
        return true;
    }
    if (key == Qt::Key_F12)
        return true;
    return TImpresionDocumento::functionKey(key);
}

void TImpresionVenta::rehuse(const QString &mensaje)
{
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

QVariant TImpresionVenta::consulta(const QString &sql, const QVariantList &valores)
{
    QString clave = sql;
    for (const QVariant &v : valores)
        clave += QChar(0x1f) + v.toString();
    if (const auto it = consultas_.constFind(clave); it != consultas_.constEnd())
        return *it;
    QVariant valor;
    if (fdm) {
        try {
            const QList<db::Row> filas = fdm->Velquor.select(sql, valores);
            if (!filas.isEmpty())
                valor = filas.first().value(0);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    consultas_.insert(clave, valor);
    return valor;
}

std::optional<db::Decimal> TImpresionVenta::suma(const QString &columna) const
{
    std::optional<db::Decimal> total;
    for (const TImpresorFormato::Fila &f : impresor->filas())
        if (const auto d = db::toDecimal(f.value(columna.toUpper())))
            total = total.value_or(db::Decimal(0)) + *d;
    return total;
}

bool TImpresionVenta::corra(bool general, bool segunda)
{
    impresor->segunda_impresora = segunda;
    const int antes = impresor->corridas_dibujadas;
    const bool impresa = impresor->imprima(general);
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
            fdm->ENoManejada(e);
        }
    }
    return impresa;
}

void TImpresionVenta::imprima(bool general)
{
    if (rehusada_)
        return;
    if (general)
        formato_general_ = true;
    consultas_.clear();
    prepare_corrida();
    bool impreso = corra(formato_general_, false);
    if (impresor->formato_cargado() && fdm) {
        // The second copy: a PDF for an e-mail has none. A company that never named a second printer
        // (the key missing or empty) prints one copy, as with "Predeterminada".
        if (!impresor->salida_pdf) {
            const QString segunda =
                fdm->configuracion(kFacturacion, categoria_segunda_impresora, QStringLiteral("CODIGO DE LA SEGUNDA IMPRESORA"))
                    .trimmed();
            if (!segunda.isEmpty() && segunda != QLatin1String("Predeterminada")) {
                impresor->impresora_segunda = segunda;
                prepare_corrida();
                impreso = corra(formato_general_, true) || impreso;
            }
        }
        despues_de_imprimir();
    }
    ponga_impreso(impreso);
    const bool esperar =
        fdm && fdm->configuracion(kFacturacion, kDocumentos, QStringLiteral("ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS")) ==
                   QLatin1String("SI");
    if (!esperar || (fdmfact && fdmfact->cerrar_al_imprimir))
        accept();
}
