#include "stock/imprcambcosto.h"

#include "platform/db/database.h"
#include "shell/dm.h"
#include "shell/impresorformato.h"
#include "shell/principal.h"
#include "stock/dminv.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QTime>
#include <QVariant>

#include <exception>

// Named apart: the area's sources are compiled together.
namespace imprcambcosto_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using Columna = TImpresionInventario::Columna;

// The change's keywords that print a column of its row as it stands.
const Columna kColumnas[] = {
    {"CONCEPTO", Bloque::Pagina, Clase::Texto, "CONCEPTO"},
    {"CODIGO ARTICULO", Bloque::Pagina, Clase::Texto, "ARTICULO"},
    {"ARTICULO DESCRIPCION", Bloque::Pagina, Clase::Texto, "ARTIDES"},
    {"ARTICULO UNIDAD", Bloque::Pagina, Clase::Texto, "UNIDAD"},
    {"NUEVO COSTO", Bloque::Pagina, Clase::Moneda, "COSNUE"},
    {"COSTO ANTERIOR", Bloque::Pagina, Clase::Moneda, "COSANT"},
    // A quantity, printed in the currency format as the layouts expect.
    {"CANTIDAD TOTAL", Bloque::Pagina, Clase::Moneda, "CANT"},
    {"TOTAL DOCUMENTO", Bloque::Pagina, Clase::Moneda, "TOTAL"},
};

}  // namespace imprcambcosto_cpp

Tfimprcambcosto::Tfimprcambcosto(QWidget *parent)
    : TImpresionInventario(10, QStringLiteral("Imprimir cambio de costo"),
                           QStringLiteral("Prepare la impresora y presione Imprimir para generar el cambio de costo"), parent,
                           QSize(374, 140))
{
    setObjectName(QStringLiteral("Tfimprcambcosto"));
    // The third button: whether and how a cost change is e-mailed is not decided, so it does nothing
    // and F12 is no key of the screen.
    BtEmail = new QPushButton(QStringLiteral("F12:Email"), this);
    BtEmail->setObjectName(QStringLiteral("BtEmail"));
    BtEmail->setFocusPolicy(Qt::NoFocus);
    BtEmail->setEnabled(false);
    if (BtSalir && BtSalir->parentWidget())
        if (auto *fila = BtSalir->parentWidget()->layout())
            for (QHBoxLayout *h : fila->findChildren<QHBoxLayout *>())
                if (h->indexOf(BtSalir) >= 0) {
                    h->insertWidget(h->indexOf(BtSalir) + 1, BtEmail);
                    break;
                }
    tome_id(&TfdmInv::id_cambio_costo);
    lea_documento(QStringLiteral("IMPR_CAMBCOSTO"), QStringLiteral("CAMBIO_COSTO"), QStringLiteral("CACO_ID"),
                  QStringLiteral("CACO_ANULADO"), true);
    impresor->titulo = QStringLiteral("Cambio de costo No. ") + numero_impreso();
    impresor->titulo_archivo = QStringLiteral("CambioCosto ");
    // The change is one row: header, posting lines and totals, no detail pass.
    impresor->imprime_filas = false;
    impresor->filas_sin_totales = true;
    impresor->imprime_postings = true;
    vocabulario();
    finishCreation();
}

QVariant Tfimprcambcosto::observaciones() const
{
    const QString obs = impresor->columna(QStringLiteral("OBS")).toString();
    if (obs.trimmed().isEmpty())
        return {};
    static const QRegularExpression saltos(QStringLiteral("[\\r\\n]+"));
    return QString(obs).replace(saltos, QStringLiteral(" "));
}

QVariant Tfimprcambcosto::hora_registro() const
{
    if (!fdm || impresor->id_documento <= 0)
        return {};
    try {
        const QVariant v = fdm->Velquor.selectValue(QStringLiteral("select first 1 AUDI_HORA from AUDITORIA where TIDO_COD = 10 and "
                                                                   "AUDI_OPER = 'I' and AUDI_IDDOC = ? order by AUDI_ID desc"),
                                                    {impresor->id_documento});
        if (v.isNull())
            return {};
        const QTime hora = v.toTime();
        return hora.isValid() ? QVariant(hora.toString(QStringLiteral("HH:mm:ss.zzz"))) : QVariant(v.toString());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}

void Tfimprcambcosto::vocabulario()
{
    using Bloque = TImpresorFormato::Bloque;
    using Clase = TImpresorFormato::Clase;
    // A cost change has no taxes: no "IVA TOTAL" and no "TOTAL MAS IVA".
    opciones_vocabulario.iva_total = false;
    opciones_vocabulario.total_mas_iva = false;
    agregue_vocabulario(imprcambcosto_cpp::kColumnas);
    impresor->agregue(QStringLiteral("OBSERVACIONES"), Bloque::Pagina, Clase::Texto, [this] { return observaciones(); });
    impresor->agregue(QStringLiteral("HORA REGISTRO"), Bloque::Pagina, Clase::Texto, [this] { return hora_registro(); });
    // The company's, whatever the user's branch.
    const auto compania = [](QString Tfprincipal::*campo) {
        return [campo]() -> QVariant { return fprincipal ? QVariant(fprincipal->*campo) : QVariant(); };
    };
    impresor->agregue(QStringLiteral("NOMBRE COMPANIA"), Bloque::Pagina, Clase::Texto, compania(&Tfprincipal::nombre_compania));
    impresor->agregue(QStringLiteral("DIR COMPANIA"), Bloque::Pagina, Clase::Texto, compania(&Tfprincipal::direccion_compania));
    impresor->agregue(QStringLiteral("TELS COMPANIA"), Bloque::Pagina, Clase::Texto, compania(&Tfprincipal::telefonos_compania));
    // No page number on this print.
    impresor->agregue(QStringLiteral("NUMERO PAGINA"), Bloque::Pagina, Clase::Texto, [] { return QVariant(); });
}
