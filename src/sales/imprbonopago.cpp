/*
 * Sets up a small fixed-size dialog that prints one payment voucher. The constructor reshapes the
 * widgets its base built, takes the voucher's id out of the shared fdmfact, loads the row into
 * impresor and then binds the keywords to that row's columns. The id has to be in impresor before
 * the read, and the read has to come before the prefix and the title, which are taken from the
 * loaded row. Printing itself stays with TImpresionDocumento.
 */
#include "sales/imprbonopago.h"

#include "platform/ui/placement.h"
#include "sales/dmfact.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <QVariant>

Tfimprbonopago::Tfimprbonopago(QWidget *parent) : TImpresionDocumento(68, QStringLiteral("Imprimir Bono pago"), parent)
{
    using Bloque = TImpresorFormato::Bloque;
    using Clase = TImpresorFormato::Clase;
    setObjectName(QStringLiteral("Tfimprbonopago"));
    ofrece_general = false;
    LbTexto = findChild<QLabel *>(QStringLiteral("LbTitulo"));
    if (LbTexto) {
        // Once renamed, a search for LbTitulo no longer finds this label.
        LbTexto->setObjectName(QStringLiteral("LbTexto"));
        LbTexto->setText(QStringLiteral("Prepare la impresora y presione Imprimir para generar la nota"));
        LbTexto->setWordWrap(true);
        LbTexto->setAlignment(Qt::AlignCenter);
    }
    // No general layout: F10 is nobody's here.
    if (auto *general = findChild<QPushButton *>(QStringLiteral("BtGeneral"))) {
        if (auto *capa = qobject_cast<QVBoxLayout *>(layout()))
            capa->removeWidget(general);
        // Hidden, not deleted: the button stays a child of the dialog.
        general->hide();
    }
    if (auto *b = findChild<QPushButton *>(QStringLiteral("BtImprimir")))
        b->setText(QStringLiteral("F2:Imprimir"));
    if (auto *b = findChild<QPushButton *>(QStringLiteral("BtSalir"))) {
        b->setText(QStringLiteral("Esc:Salir"));
        b->setFocusPolicy(Qt::NoFocus);
    }
    const QSize tamano(360, 163);
    setFixedSize(tamano);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<QMainWindow *>(w); principal && principal->isVisible()) {
            const QRect cliente = principal->contentsRect();
            // The client corner is mapped to the screen first, since a top-level window moves in
            // screen coordinates; with no visible main window the dialog is not moved.
            move(principal->mapToGlobal(cliente.topLeft()) + ui::centredPosition(cliente.size(), tamano));
            break;
        }

    if (fdmfact) {
        id_bono = fdmfact->id_bono_impresion;
        fdmfact->id_bono_impresion.clear();
    }
    bool ok = false;
    // The whole text must be a number: "1024" gives 1024, while "" or "10a" gives id 0, and the
    // query below still runs with that 0.
    impresor->id_documento = id_bono.toInt(&ok);
    if (!ok)
        impresor->id_documento = 0;
    // The voucher as the database keeps it, its prefix and number also under the names the engine gives
    // the PDF's file by; a voucher that is not there has no prefix and so no layout.
    impresor->imprime_filas = false;
    impresor->cargue_documento(
        QStringLiteral("select B.*, B.BOPA_PREF as PREF, B.BOPA_NUMERO as NUMERO from BONOS_PAGO B where B.BOPA_ID = ?"),
        {impresor->id_documento});
    const QString prefijo = impresor->columna(QStringLiteral("BOPA_PREF")).toString().trimmed();
    impresor->prefijo_formato = prefijo;
    // Prefix "BP" and number "15" make "Bono de pago No. BP15".
    impresor->titulo = QStringLiteral("Bono de pago No. ") + prefijo +
                       impresor->columna(QStringLiteral("BOPA_NUMERO")).toString().trimmed();
    impresor->titulo_archivo = QStringLiteral("Bono de pago No ");

    impresor->agregue_columna(QStringLiteral("PREFIJO"), Bloque::Pagina, Clase::Texto, QStringLiteral("BOPA_PREF"));
    impresor->agregue_columna(QStringLiteral("NUMERO"), Bloque::Pagina, Clase::Texto, QStringLiteral("BOPA_NUMERO"));
    // The same column is offered under two keywords; the class decides whether it is drawn as text
    // or as bars, and likewise for the date and the amount in words.
    impresor->agregue_columna(QStringLiteral("NUMERO BARRAS"), Bloque::Pagina, Clase::CodigoBarras, QStringLiteral("BOPA_NUMERO"));
    impresor->agregue_columna(QStringLiteral("FECHA"), Bloque::Pagina, Clase::Texto, QStringLiteral("BOPA_FECHA"));
    impresor->agregue_columna(QStringLiteral("FECHA LETRAS"), Bloque::Pagina, Clase::FechaLetras, QStringLiteral("BOPA_FECHA"));
    impresor->agregue_columna(QStringLiteral("MONTO"), Bloque::Pagina, Clase::Moneda, QStringLiteral("BOPA_MONTO"));
    impresor->agregue_columna(QStringLiteral("MONTO LETRAS"), Bloque::Pagina, Clase::MontoLetras, QStringLiteral("BOPA_MONTO"));
    finishCreation();
}

bool Tfimprbonopago::functionKey(int key)
{
    // Taken before the base sees it; true marks the key as handled.
    if (key == Qt::Key_F4) {
        leave();
        return true;
    }
    return TImpresionDocumento::functionKey(key);
}
