#pragma once

// The stock range panel of the stock documents: ranges of families and groups and the buttons "Trae
// existencias" / "Cancelar". The document screen fills its lines from the items of one warehouse at the
// end of the document's date, within the ranges: the entry takes the items below zero, the exit the
// items in stock.

#include "platform/db/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace documentos {

class PanelExistencias : public QWidget {
    Q_OBJECT

public:
    // Which items the panel brings.
    enum class Signo { Negativas, Positivas };

    // `nombres`: the object names of the panel, of its four boxes (families from, to; groups from, to)
    // and of its cancel button, as the kind's screen names them.
    struct Nombres {
        QString panel, familia_desde, familia_hasta, grupo_desde, grupo_hasta, cancela;
    };
    PanelExistencias(Signo signo, const Nombres &nombres, QWidget *parent);

    QComboBox *familia_desde = nullptr, *familia_hasta = nullptr;
    QComboBox *grupo_desde = nullptr, *grupo_hasta = nullptr;
    QPushButton *trae = nullptr;     // "Trae existencias"
    QPushButton *cancela = nullptr;  // "Cancelar"

    // Shown with the focus on the first range box.
    void muestre();
    // "Desea traer las existencias [negativas ]del rango indicado en la bodega … a la fecha …?"
    bool confirme(const QString &bodega, const QDate &fecha) const;
    // The items of the warehouse at the end of `fecha` within the ranges (an empty range is every code):
    // CODIGO, CANT, UNIDAD, LOTE, COSTO. False when the reading failed (the program's error handler
    // has told the user).
    bool existencias(const QString &bodega, const QDate &fecha, QList<db::Row> &filas) const;
    // Every item in stock in the warehouse at the end of `fecha`, whatever its family or group (the load
    // without the panel): the same columns, the items whose quantity is above zero as the stock gives it.
    static bool existencias_bodega(const QString &bodega, const QDate &fecha, QList<db::Row> &filas);

private:
    Signo signo_;
};

}  // namespace documentos
