/*
 * Builds an editable grid screen from a DefinicionRejilla: the definition supplies the table,
 * columns, keys, order, texts and size, and the constructor turns them into a record set, a grid
 * on it and the save and cancel buttons. Column types then decide how cells are checked and
 * displayed. The constructor does not finish the creation; a derived screen adds its own rules
 * first and calls termine() last.
 */
#include "routesales/loyalty/rejillapuntos.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTime>
#include <QVBoxLayout>

namespace puntos {

// Returns true in every case, so the cell check passes each value on and only its form changes:
// blank text becomes a null value, "8:30" becomes QTime(8, 30), and "25:10", which fits the
// pattern but is no valid time, stays as trimmed text.
bool normalice_hora(QVariant &valor)
{
    if (valor.userType() == QMetaType::QTime)
        return true;
    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty()) {
        valor = QVariant();
        return true;
    }
    static const QRegularExpression hora(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch m = hora.match(texto);
    if (m.hasMatch()) {
        const QTime t(m.captured(1).toInt(), m.captured(2).toInt());
        if (t.isValid()) {
            valor = t;
            return true;
        }
    }
    valor = texto;
    return true;
}

}  // namespace puntos

// definicion_ is a reference, not a copy, so the definition passed in must outlive the screen.
TRejillaPuntos::TRejillaPuntos(const puntos::DefinicionRejilla &definicion, QWidget *parent)
    : TPantallaMaestra(parent), definicion_(definicion)
{
    setObjectName(QString::fromLatin1(definicion.clase));
    setWindowTitle(QString::fromUtf8(definicion.titulo));
    pida_acceso_apertura(puntos::kFacturacion, puntos::kOpcionPuntos);

    CDatos = catalogos::conjunto(this, definicion.conjunto, definicion.tabla, definicion.columnas, definicion.claves, {},
                                 QString::fromLatin1(definicion.orden));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    const QString titulo = QString::fromUtf8(definicion.titulo);
    DgDatos = catalogos::rejilla(this, raiz, "DgDatos", {}, CDatos, QString::fromUtf8(definicion.exportar), titulo, 1,
                                 ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete);
    // The navigator is looked up by object name, so this has to follow the call that builds the
    // grid.
    Navegador = findChild<ui::DataNavigator *>(QStringLiteral("NvDatos"));
    if (definicion.estirar)
        DgDatos->setStretchColumn(QString::fromLatin1(definicion.estirar));
    for (const catalogos::Columna &c : definicion.columnas) {
        if (c.tipo == db::FieldType::Time)
            DgDatos->setCellCheck(QString::fromLatin1(c.campo),
                                  [](ui::DataGrid &, const QModelIndex &, QVariant &valor) { return puntos::normalice_hora(valor); });
        // A factor kept to four decimals is shown with them: 0.0005 points per peso is no 0.00.
        if (c.tipo == db::FieldType::Decimal && c.largo > 2)
            DgDatos->setNumberFormat(QString::fromLatin1(c.campo), QStringLiteral("#,##0.") + QString(c.largo, u'0'));
    }
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar);

    agregue_principal(CDatos);
    descarte_sin_clave(*CDatos, {QString::fromLatin1(definicion.clave_llena)});
    // All or nothing; a refused save keeps the screen open with the rows as typed.
    configure(definicion.alto, definicion.ancho, Grabacion::TodoONada, Cierre::SinErrores);
    derechos_grabar({{puntos::kFacturacion, puntos::kOpcionPuntos}});
}

TRejillaPuntos::~TRejillaPuntos() = default;

// Runs after the derived constructor has set its rules, because the table is opened here.
void TRejillaPuntos::termine()
{
    termine_creacion();
    DgDatos->setFocus();
}
