/*
 * Builds a grid of the units of one item over a dataset read by item code, and guards what is
 * typed into it. The constructor does all the work: it sets up the dataset, hangs the rules on it
 * as callbacks, builds the grid over it and hands the dataset to the base class. Typed values meet
 * two gates: the grid's cell check copies the quantity factor into the price factor, and
 * beforePost later judges the whole row. Both work on the same CUnidades, so what one sets the
 * other sees.
 */
#include "items/unidadarticulo.h"

#include "platform/db/clientdataset.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "shell/dm.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// An empty factor, or one that is not a number.
bool factor_unidad_vacio(const QVariant &valor)
{
    return valor.isNull() || valor.toString().trimmed().isEmpty();
}

}  // namespace

Tfunidadarticulo::Tfunidadarticulo(QWidget *parent) : SubpantallaArticulo(parent, Recarga::Conservar)
{
    setObjectName(QStringLiteral("Tfunidadarticulo"));
    setWindowTitle(QStringLiteral("Presentaciones"));

    CUnidades = conjunto_articulo("CUnidades", QStringLiteral("TUNIDAD_ARTICULO"), QStringLiteral(
        "select ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_ACTIVA, UNAR_COMPRA, UNAR_VENTA, UNAR_PTOVTA "
        "from UNIDAD_ARTICULO where ARTI_COD = :ARTI order by UNAR_UNIDAD"),
                                  QStringLiteral("UNIDAD_ARTICULO"), {QStringLiteral("ARTI_COD"), QStringLiteral("UNAR_UNIDAD")});
    CUnidades->setUniqueKey(true);
    CUnidades->addField(QStringLiteral("ARTI_COD"), db::FieldType::Text, 15).visible = false;
    CUnidades->addField(QStringLiteral("UNAR_UNIDAD"), db::FieldType::Text, 8).displayName = QStringLiteral("Unidad");
    CUnidades->addField(QStringLiteral("UNAR_FACCAN"), db::FieldType::Decimal).displayName = QStringLiteral("Factor Cantidad");
    CUnidades->addField(QStringLiteral("UNAR_FACPRE"), db::FieldType::Decimal).displayName = QStringLiteral("Factor Precio");
    CUnidades->addField(QStringLiteral("UNAR_ACTIVA"), db::FieldType::Text, 1).displayName = QStringLiteral("Activa");
    CUnidades->addField(QStringLiteral("UNAR_COMPRA"), db::FieldType::Text, 1).displayName = QStringLiteral("Compra");
    CUnidades->addField(QStringLiteral("UNAR_VENTA"), db::FieldType::Text, 1).displayName = QStringLiteral("Vta.");
    CUnidades->addField(QStringLiteral("UNAR_PTOVTA"), db::FieldType::Text, 1).displayName = QStringLiteral("PtoVta");
    // The checks below speak for the factors: the database's "not null" is not the first word.
    for (const char *c : {"UNAR_FACCAN", "UNAR_FACPRE"})
        CUnidades->setRequired(QString::fromLatin1(c), false);
    // The code is copied into the lambda because onNewRecord runs after this constructor's locals
    // are gone. It fills the hidden ARTI_COD, half of the row's key, for which the user has no
    // cell.
    const QString codigo = articulo();
    CUnidades->onNewRecord = [codigo](db::ClientDataSet &c) {
        c.setValue(QStringLiteral("ARTI_COD"), codigo);
        c.setValue(QStringLiteral("UNAR_ACTIVA"), QStringLiteral("S"));
        c.setValue(QStringLiteral("UNAR_COMPRA"), QStringLiteral("N"));
    };
    CUnidades->beforePost = [](db::ClientDataSet &c) {
        // This test comes first so that a row without unit can be posted with empty factors;
        // testing the factors earlier would hold the user on a row that is not going to be kept.
        if (c.text(QStringLiteral("UNAR_UNIDAD")).trimmed().isEmpty())
            return;   // dropped on saving
        if (factor_unidad_vacio(c.value(QStringLiteral("UNAR_FACCAN"))) || factor_unidad_vacio(c.value(QStringLiteral("UNAR_FACPRE"))))
            throw std::runtime_error("No puede dejar el factor de cantidad vacio.");
        // Text that is not blank can still fail to convert. The optional is then empty and must be
        // tested before it is dereferenced below.
        const std::optional<db::Decimal> cantidad = db::toDecimal(c.value(QStringLiteral("UNAR_FACCAN")));
        const std::optional<db::Decimal> precio = db::toDecimal(c.value(QStringLiteral("UNAR_FACPRE")));
        if (!cantidad || !precio)
            throw std::runtime_error("No puede dejar el factor de cantidad vacio.");
        // Both factors must be above zero: 12 with 0.5 passes, 12 with 0 throws.
        if (*cantidad <= db::Decimal(0) || *precio <= db::Decimal(0))
            throw std::runtime_error("Los factores de cantidad y precio deben ser mayores que cero.");
    };

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    DgUnidades = new ui::DataGrid(this);
    DgUnidades->setObjectName(QStringLiteral("DgUnidades"));
    DgUnidades->setModel(CUnidades);
    DgUnidades->setExportName(QStringLiteral("Presentaciones"));
    DgUnidades->setPrintTitle(QStringLiteral("Presentaciones"));
    for (const char *c : {"UNAR_ACTIVA", "UNAR_COMPRA", "UNAR_VENTA", "UNAR_PTOVTA"})
        DgUnidades->setCheckColumn(QString::fromLatin1(c));
    // The price factor follows the quantity factor as it is typed.
    DgUnidades->setCellCheck(QStringLiteral("UNAR_FACCAN"), [this](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        // Typing 12 as the quantity factor makes the price factor 12 too; a price factor then
        // changed by hand to 10 is overwritten when the quantity factor is typed again. A row that
        // is being browsed has to enter edit mode first, and nothing is copied if it cannot.
        if (CUnidades->state() == db::ClientDataSet::Browse && !CUnidades->edit())
            return false;
        CUnidades->setValue(QStringLiteral("UNAR_FACPRE"), valor);
        return true;
    });
    capa->addWidget(DgUnidades, 1);
    botones_grabar(capa, BtGrabar, BtCancelar);

    // The setting must be exactly "SI" to lock the column; with another text, or none, the price
    // factor stays editable.
    bloqueado_ = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("ARTICULOS"),
                                    QStringLiteral("INACTIVAR FACTOR DE PRECIO DE FORMA QUE SIEMPRE SEA IGUAL AL DE CANTIDAD")) ==
                 QLatin1String("SI");
    if (bloqueado_)
        CUnidades->setFieldReadOnly(QStringLiteral("UNAR_FACPRE"));

    agregue_principal(CUnidades);
    descarte_sin_clave(*CUnidades, {QStringLiteral("UNAR_UNIDAD")});
    configure(206, 470, Grabacion::TodoONada, Cierre::SinErrores);
    termine_creacion();
    muestre_filas(CUnidades);
}

Tfunidadarticulo::~Tfunidadarticulo() = default;
