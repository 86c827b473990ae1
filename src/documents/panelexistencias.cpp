/*
 * Builds a row of range boxes and two buttons, and reads stock rows from a database procedure for
 * a document to load. The panel starts hidden; once it is shown, the owner is expected to ask
 * confirme and then call existencias, which takes the ranges from the boxes as they stand at that
 * moment. existencias_bodega needs no panel and reads no box. Both readers assign the caller's
 * list only when the query succeeds; on an exception they report it and return false.
 */
#include "documents/panelexistencias.h"

#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <exception>

namespace documentos {

PanelExistencias::PanelExistencias(Signo signo, const Nombres &nombres, QWidget *parent) : QWidget(parent), signo_(signo)
{
    setObjectName(nombres.panel);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    familia_desde = new QComboBox(this);
    familia_hasta = new QComboBox(this);
    grupo_desde = new QComboBox(this);
    grupo_hasta = new QComboBox(this);
    familia_desde->setObjectName(nombres.familia_desde);
    familia_hasta->setObjectName(nombres.familia_hasta);
    grupo_desde->setObjectName(nombres.grupo_desde);
    grupo_hasta->setObjectName(nombres.grupo_hasta);
    // Editable, because existencias reads the text of the box and not its index: a code that is
    // not in the list works as well.
    for (QComboBox *c : {familia_desde, familia_hasta, grupo_desde, grupo_hasta}) {
        c->setEditable(true);
        c->setMinimumWidth(110);
    }
    l->addWidget(new QLabel(QStringLiteral("Rango de familias"), this));
    l->addWidget(familia_desde);
    l->addWidget(familia_hasta);
    l->addWidget(new QLabel(QStringLiteral("Rango de grupos"), this));
    l->addWidget(grupo_desde);
    l->addWidget(grupo_hasta);
    trae = new QPushButton(QStringLiteral("Trae existencias"), this);
    trae->setObjectName(QStringLiteral("BtTraeExistencias"));
    cancela = new QPushButton(QStringLiteral("Cancelar"), this);
    cancela->setObjectName(nombres.cancela);
    l->addWidget(trae);
    l->addWidget(cancela);
    l->addStretch(1);
    hide();
    connect(cancela, &QPushButton::clicked, this, &QWidget::hide);
    // The families and groups of the ranges, as codes (typing a code is as good as choosing it).
    try {
        // One try covers both queries, so a failure here leaves the group boxes without a list
        // too.
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select FAIN_COD from FAMILIA_INVENTARIO order by FAIN_COD")))
            for (QComboBox *c : {familia_desde, familia_hasta})
                c->addItem(r.text(0).trimmed());
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select distinct GRIN_COD from GRUPO_INVENTARIO order by GRIN_COD")))
            for (QComboBox *c : {grupo_desde, grupo_hasta})
                c->addItem(r.text(0).trimmed());
    } catch (const std::exception &) {
        // Without the lists the ranges are typed.
    }
    // Qt selects the first entry added to an empty box. Without this reset the ranges would start
    // as, say, "01" to "01" and limit the load to one family and one group.
    for (QComboBox *c : {familia_desde, familia_hasta, grupo_desde, grupo_hasta})
        c->setCurrentIndex(-1);
}

// Nothing is read again here: the lists date from construction, and ranges left from an earlier
// use are still in the boxes.
void PanelExistencias::muestre()
{
    show();
    familia_desde->setFocus();
}

bool PanelExistencias::confirme(const QString &bodega, const QDate &fecha) const
{
    const QString que = signo_ == Signo::Negativas ? QStringLiteral("las existencias negativas") : QStringLiteral("las existencias");
    return ui::dialogs().question(QStringLiteral("Desea traer ") + que + QStringLiteral(" del rango indicado en la bodega ") +
                                      bodega + QStringLiteral(" a la fecha ") + fecha.toString(QStringLiteral("yyyy/MM/dd")) +
                                      QStringLiteral("?"),
                                  {}, ui::Answer::Yes | ui::Answer::No) == ui::Answer::Yes;
}

// CODIGO must stay the first column, since cargue_filas takes column 0 of each row as the item's
// code.
bool PanelExistencias::existencias(const QString &bodega, const QDate &fecha, QList<db::Row> &filas) const
{
    auto rango = [](QComboBox *desde, QComboBox *hasta, QString &d, QString &h) {
        d = desde->currentText().trimmed();
        h = hasta->currentText().trimmed();
        // The full range stands in only when both ends are blank: "" and "" become "0" and "zz",
        // while "10" and "" go on as they are.
        if (d.isEmpty() && h.isEmpty()) {
            d = QStringLiteral("0");
            h = QStringLiteral("zz");
        }
    };
    QString fd, fh, gd, gh;
    rango(familia_desde, familia_hasta, fd, fh);
    rango(grupo_desde, grupo_hasta, gd, gh);
    // The stock at the end of the date is the procedure's at the start of the next day. The items in
    // stock are those whose quantity shows (two decimals); their quantity is taken as the stock gives it.
    const QString sql =
        signo_ == Signo::Negativas
            ? QStringLiteral("select CODIGO, CANT, UNIDAD, LOTE, COSTO from EXISTENCIAS_DESDE_HASTA(?, '', 'zz', ?, ?, ?, ?, ?, "
                             "?, 'C', 'G', 'L', 'N', 'N', 'N', 'N', 'N', 0) where CANT < 0")
            : QStringLiteral("select CODIGO, CANT, UNIDAD, LOTE, COSTO from EXISTENCIAS_DESDE_HASTA(?, '', 'zz', ?, ?, ?, ?, ?, "
                             "?, 'C', 'G', 'L', 'N', 'N', 'N', 'N', 'N', 0) where round(CANT, 2) > 0");
    // The two cases treat tiny balances differently: 0.004 rounds to 0.00 and is left out of the
    // positive items, but -0.004 counts as negative because that test does not round.
    try {
        // Values bind by position: date, families, groups, then the warehouse for two parameters.
        // For March 31 the date sent is April 1.
        filas = fdm->Velquor.select(sql, {fecha.addDays(1), fd, fh, gd, gh, bodega, bodega});
        return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

bool PanelExistencias::existencias_bodega(const QString &bodega, const QDate &fecha, QList<db::Row> &filas)
{
    try {
        // The family and group ranges are fixed in the statement, which leaves three values to
        // bind. Quantities are not rounded, so a balance of 0.004 comes back here though
        // existencias would drop it.
        filas = fdm->Velquor.select(
            QStringLiteral("select CODIGO, CANT, UNIDAD, LOTE, COSTO from EXISTENCIAS_DESDE_HASTA(?, '', 'zz', '', 'zz', '', 'zz', "
                           "?, ?, 'C', 'G', 'L', 'N', 'N', 'N', 'N', 'N', 0) where CANT > 0"),
            {fecha.addDays(1), bodega, bodega});
        return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

}  // namespace documentos
