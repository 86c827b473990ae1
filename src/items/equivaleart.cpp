/*
 * Edits the rows of ARTICULO_EQUIVALENCIA of one item in a grid. A code reaches a row by typing or
 * through codigo_recibido(), which reuses the current row when its equivalent is empty and appends
 * one otherwise. A new row gets the item code and the next number from `ultimo_`, so that counter
 * is read from the database before the grid can add rows. The description is looked up again when
 * the code cell is checked and is for display only.
 */
#include "items/equivaleart.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"

#include <QPushButton>
#include <QVBoxLayout>

Tfequivaleart::Tfequivaleart(QWidget *parent) : SubpantallaArticulo(parent, Recarga::Conservar)
{
    setObjectName(QStringLiteral("Tfequivaleart"));
    setWindowTitle(QStringLiteral("Equivalencias"));

    CEquivale = conjunto_articulo("CEquivale", QStringLiteral("TARTICULO_EQUIVALENCIA"), QStringLiteral(
        "select e.ARTI_COD, e.AREQ_ITEM, e.AREQ_EQUIVALE, a.ARTI_DES as DESCRIPCION from ARTICULO_EQUIVALENCIA e "
        "left join ARTICULO a on a.ARTI_COD = e.AREQ_EQUIVALE where e.ARTI_COD = :ARTI order by e.AREQ_ITEM"),
                                  QStringLiteral("ARTICULO_EQUIVALENCIA"), {QStringLiteral("ARTI_COD"), QStringLiteral("AREQ_ITEM")});
    CEquivale->addField(QStringLiteral("ARTI_COD"), db::FieldType::Text, 15).visible = false;
    db::Field &numero = CEquivale->addField(QStringLiteral("AREQ_ITEM"), db::FieldType::Integer);
    numero.displayName = QStringLiteral("#");
    numero.readOnly = true;
    CEquivale->addField(QStringLiteral("AREQ_EQUIVALE"), db::FieldType::Text, 15).displayName = QStringLiteral("Equivalencia");
    db::Field &desc = CEquivale->addField(QStringLiteral("DESCRIPCION"), db::FieldType::Text, 60);
    desc.displayName = QStringLiteral("Descripción");
    desc.readOnly = true;
    // DESCRIPCION comes from the joined ARTICULO row, so it must stay out of the updates sent to
    // ARTICULO_EQUIVALENCIA.
    desc.updatable = false;

    // Numbering goes on from the highest number stored, not from the row count: with rows 1, 2 and
    // 5 the next is 6. An item without rows gives a null maximum, which toInt() turns into 0, so
    // its first row is 1. A failed query is reported and leaves the counter at 0.
    try {
        ultimo_ = fdm->Velquor
                      .selectValue(QStringLiteral("select max(AREQ_ITEM) from ARTICULO_EQUIVALENCIA where ARTI_COD = ?"), {articulo()})
                      .toInt();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    const QString codigo = articulo();
    CEquivale->onNewRecord = [this, codigo](db::ClientDataSet &c) {
        c.setValue(QStringLiteral("ARTI_COD"), codigo);
        // The counter moves at the moment a row is created, so a row dropped later leaves a gap
        // and its number is not given again by this screen.
        c.setValue(QStringLiteral("AREQ_ITEM"), ++ultimo_);
    };

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    DgEquivale = new ui::DataGrid(this);
    DgEquivale->setObjectName(QStringLiteral("DgEquivale"));
    DgEquivale->setModel(CEquivale);
    DgEquivale->setExportName(QStringLiteral("Equivalencias"));
    DgEquivale->setPrintTitle(QStringLiteral("Equivalencias"));
    DgEquivale->setStretchColumn(QStringLiteral("DESCRIPCION"));
    DgEquivale->setCellCheck(QStringLiteral("AREQ_EQUIVALE"), [this](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        QString texto = valor.toString().trimmed();
        if (!texto.isEmpty() && texto.compare(articulo(), Qt::CaseInsensitive) == 0) {
            ui::dialogs().information(QStringLiteral("El código equivalente no puede ser igual al artículo."));
            texto.clear();
        }
        valor = texto;
        // The description is written beside the code, so the row has to be in edit or insert by
        // now. When edit() is refused the check fails and the description is not touched.
        if (CEquivale->state() == db::ClientDataSet::Browse && !CEquivale->edit())
            return false;
        // An emptied code gives an empty description, so the old text does not stay next to a
        // cleared or refused code.
        CEquivale->setValue(QStringLiteral("DESCRIPCION"), descripcion(texto));
        return true;
    });
    // Every cell opens the item search on a double click.
    for (const char *c : {"AREQ_ITEM", "AREQ_EQUIVALE", "DESCRIPCION"})
        DgEquivale->setCellDoubleClick(QString::fromLatin1(c), [](ui::DataGrid &, const QModelIndex &) {
            abra_pantalla(QStringLiteral("TFBuscarti"));
        });
    capa->addWidget(DgEquivale, 1);
    botones_grabar(capa, BtGrabar, BtCancelar);

    agregue_principal(CEquivale);
    descarte_sin_clave(*CEquivale, {QStringLiteral("AREQ_EQUIVALE")});
    configure(216, 476, Grabacion::TodoONada, Cierre::SinErrores);
    termine_creacion();
    muestre_filas(CEquivale);
}

Tfequivaleart::~Tfequivaleart() = default;

QString Tfequivaleart::descripcion(const QString &codigo) const
{
    QString texto;
    if (fdmArt && !codigo.isEmpty())
        fdmArt->desc_articulo(codigo, texto);
    return texto;
}

void Tfequivaleart::codigo_recibido(const QString &codigo)
{
    if (!CEquivale->isActive())
        return;
    // A row without an equivalent takes the code; otherwise a new row does.
    const bool vacia = CEquivale->currentRow() >= 0 && CEquivale->text(QStringLiteral("AREQ_EQUIVALE")).trimmed().isEmpty();
    if (!vacia && !CEquivale->append())
        return;
    // The cell is worked out after the append, because currentRow() then names the row that must
    // take the code.
    const int columna = CEquivale->columnOfField(QStringLiteral("AREQ_EQUIVALE"));
    DgEquivale->commitValue(CEquivale->index(CEquivale->currentRow(), columna), codigo);
    DgEquivale->setFocus();
}
