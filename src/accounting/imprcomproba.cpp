#include "accounting/imprcomproba.h"

#include "accounting/dmcnt.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/placement.h"
#include "shell/dm.h"
#include "shell/principal.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;

Tfimprcomproba::Tfimprcomproba(QWidget *parent) : TImpresionDocumento(1, QStringLiteral("Imprimir comprobante"), parent)
{
    setObjectName(QStringLiteral("Tfimprcomproba"));
    LbTexto = findChild<QLabel *>(QStringLiteral("LbTitulo"));
    BtImprimir = findChild<QPushButton *>(QStringLiteral("BtImprimir"));
    BtSalir = findChild<QPushButton *>(QStringLiteral("BtSalir"));
    auto *general = findChild<QPushButton *>(QStringLiteral("BtGeneral"));
    auto *capa = qobject_cast<QVBoxLayout *>(layout());
    LbTexto->setObjectName(QStringLiteral("LbTexto"));
    LbTexto->setText(QStringLiteral("Prepare la impresora y presione Imprimir para generar el comprobante"));
    LbTexto->setWordWrap(true);
    LbTexto->setAlignment(Qt::AlignCenter);
    ChNiif = new QCheckBox(QStringLiteral("Cuentas NIIF"), this);
    ChNiif->setObjectName(QStringLiteral("ChNiif"));
    ChNiif->setFocusPolicy(Qt::NoFocus);
    // F10 is a key only; the print button prints the voucher's own layout.
    capa->removeWidget(general);
    general->hide();
    capa->removeWidget(BtImprimir);
    capa->removeWidget(BtSalir);
    capa->addWidget(ChNiif, 0, Qt::AlignHCenter);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BtImprimir);
    botones->addWidget(BtSalir);
    botones->addStretch(1);
    capa->addLayout(botones);
    BtSalir->setText(QStringLiteral("ESC: Salir"));
    BtSalir->setFocusPolicy(Qt::NoFocus);
    disconnect(BtImprimir, &QPushButton::clicked, this, nullptr);
    connect(BtImprimir, &QPushButton::clicked, this, [this] { imprima_comprobante(false); });
    const QSize tamano(340, 150);
    setFixedSize(tamano);
    if (fprincipal) {
        const QRect cliente = fprincipal->contentsRect();
        move(fprincipal->mapToGlobal(cliente.topLeft()) + ui::centredPosition(cliente.size(), tamano));
    }

    // The voucher handed over; the slot stays as it was.
    if (fdmcnt)
        id_comprobante = fdmcnt->id_comprobante.trimmed();
    impresor->filas_sin_totales = true;
    vocabulario();
    finishCreation();
}

bool Tfimprcomproba::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        imprima_comprobante(false);
        return true;
    }
    if (key == Qt::Key_F10) {
        imprima_comprobante(true);
        return true;
    }
    return false;
}

bool Tfimprcomproba::lea_filas()
{
    bool numero = false;
    const int id = id_comprobante.toInt(&numero);
    QList<TImpresorFormato::Fila> filas;
    SumDb_ = db::Decimal(0);
    SumCr_ = db::Decimal(0);
    if (numero) {
        try {
            const QList<db::Row> leidas = fdm->Velquor.select(ChNiif->isChecked() ? QStringLiteral("select * from IMPR_COMPROBANTE_NIIF(?)")
                                                                                  : QStringLiteral("select * from IMPR_COMPROBANTE(?)"),
                                                              {id});
            for (const db::Row &r : leidas) {
                TImpresorFormato::Fila f = TImpresorFormato::fila_de(r);
                const db::Decimal debito = db::toDecimalOrZero(f.value(QStringLiteral("DEBITO")));
                const db::Decimal credito = db::toDecimalOrZero(f.value(QStringLiteral("CREDITO")));
                f.insert(QStringLiteral("NETO"), QVariant::fromValue(debito - credito));
                SumDb_ += debito;
                SumCr_ += credito;
                filas << f;
            }
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return false;
        }
    }
    impresor->id_documento = numero ? id : 0;
    impresor->ponga_filas(filas);
    return true;
}

bool Tfimprcomproba::imprima_comprobante(bool general)
{
    bool impreso = false;
    if (lea_filas()) {
        const QString tipo = impresor->columna(QStringLiteral("TIPO")).toString().trimmed();
        impresor->prefijo_formato = tipo;
        impresor->titulo = QStringLiteral("Comprobante ") + tipo + QStringLiteral(" ") +
                           impresor->columna(QStringLiteral("PREF")).toString().trimmed() +
                           impresor->columna(QStringLiteral("NUMERO")).toString().trimmed();
        impresor->titulo_archivo = QStringLiteral("Comprobante") + tipo;
        bool hay_formato = false;
        try {
            hay_formato = impresor->cargue_formato(general ? QStringLiteral("0000") : tipo);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        if (!hay_formato) {
            if (!general)
                ui::dialogs().information(QStringLiteral("No se encontró el formato de impresión para el comprobante ") + tipo);
            else
                ui::dialogs().information(QStringLiteral("No se encontró el formato de impresión."));
        } else {
            impreso = impresor->imprima(general);
        }
    }
    accept();
    return impreso;
}

void Tfimprcomproba::vocabulario()
{
    auto pagina = [this](const char *clave, const char *columna, Clase clase = Clase::Texto) {
        impresor->agregue_columna(QString::fromUtf8(clave), Bloque::Pagina, clase, QString::fromLatin1(columna));
    };
    auto fila = [this](const char *clave, const char *columna, Clase clase = Clase::Texto) {
        impresor->agregue_columna(QString::fromUtf8(clave), Bloque::Fila, clase, QString::fromLatin1(columna));
    };
    pagina("TIPO", "TIPO");
    pagina("NOMBRE TIPO", "NOMTIPO");
    pagina("PREFIJO", "PREF");
    pagina("NUMERO", "NUMERO");
    pagina("FECHA", "FECHA");
    pagina("CONCEPTO", "CONCEPTO");
    pagina("REFERENCIA", "REFER");
    pagina("ENCABEZADO NIT", "NITENC");
    pagina("ENCABEZADO NOMBRE", "NOMENC");
    impresor->agregue(QStringLiteral("TOTAL DEBITOS"), Bloque::Pagina, Clase::Moneda, [this] { return QVariant::fromValue(SumDb_); });
    impresor->agregue(QStringLiteral("TOTAL CREDITOS"), Bloque::Pagina, Clase::Moneda, [this] { return QVariant::fromValue(SumCr_); });
    pagina("MONTO COMPROBANTE", "MONTO", Clase::Moneda);
    pagina("MONTO LETRAS", "MONTO", Clase::MontoLetras);

    fila("ITEM", "ITEM");
    fila("CUENTA", "CUENTA");
    fila("NOMBRE CUENTA", "NOMCUENTA");
    fila("NIT TERCERO", "NIT");
    fila("NOMBRE TERCERO", "NOMTERCERO");
    fila("CENTRO COSTO", "PROYECTO");
    fila("SUBCENTRO COSTO", "CENTRO");
    fila("SUBSUBCENTRO COSTO", "SUBCENTRO");
    fila("NOMBRE CENTRO COSTO", "NOMPROY");
    fila("NOMBRE SUBCEBTRO COSTO", "NOMCENT");
    fila("NOMBRE SUBSUBCEBTRO COSTO", "NOMSUBCENT");
    fila("CONCEPTO ITEM", "ITCONCEPTO");
    fila("REFERENCIA ITEM", "ITREFER");
    fila("ARTICULO", "ARTICULO");
    fila("DESCRIPCION ARTICULO", "NOMARTIC");
    fila("DEBITO ITEM", "DEBITO", Clase::Numero);
    fila("CREDITO ITEM", "CREDITO", Clase::Numero);
    fila("NETO ITEM", "NETO", Clase::Numero);
    fila("BASE ITEM", "BASE", Clase::Numero);
    fila("PORCENTAJE ITEM", "PORC", Clase::Numero);
    fila("DOCUMENTO ITEM", "NUMDOC");
    fila("DOCUMENTO APLICACION", "NUMAPLICA");
    fila("DOCUMENTO VENCE", "VENCE");
}
