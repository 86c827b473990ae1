#pragma once

// Tfchequeosaldos ("Recálculo de saldos"): has the database build the stock balances, monthly
// closings and costs of a range of items again from the stock ledger, item by item, for a repair
// after someone changed the database by hand. A child window of the main window, 331 x 267; it
// closes when the recalculation ends. docs/mantenimiento.md.

#include "platform/ui/screenbase.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The items a recalculation goes over, in code order: the active ones (state not "I") between
// `desde` and `hasta` (both empty: "0" to "zz"; an empty `hasta` takes `desde`), only those of the
// item list `lista` when it is not 0. Each row: code and description.
QList<std::pair<QString, QString>> articulos_recalculo(QString desde, QString hasta, int lista);

// Runs CHEQUEO_INVENTARIO_FECHA once per item, each in a transaction of its own, calling `avance`
// before each one. A database error goes to the main data module's handler and stops the loop at
// that item (the items before it stay recalculated). Answers the items recalculated.
int recalcule_saldos(const QList<std::pair<QString, QString>> &articulos, const QVariant &fecha, const QVariant &clase,
                     const std::function<void(const QString &codigo, const QString &descripcion)> &avance = {});

class Tfchequeosaldos : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfchequeosaldos(QWidget *parent = nullptr);

    static constexpr int Ancho = 331;
    static constexpr int Alto = 267;

    QLabel *LbAviso = nullptr;
    QLineEdit *EdArticuloInicial = nullptr;
    QLineEdit *EdArticuloFinal = nullptr;
    QDateEdit *DtFechaInicial = nullptr;
    QComboBox *CbLista = nullptr;     // "Ninguna" and the item lists (data: the list id, 0 for none)
    QComboBox *CbIncluir = nullptr;   // "Norma local" 1, "NIIF" 3, "Ambas" 2
    QPushButton *BtRecalcular = nullptr;
    QPushButton *BtSalir = nullptr;
    QLabel *LbNotificacion = nullptr;   // "Recalculando ..."
    QLabel *LbAvance = nullptr;         // code : description of the item being recalculated

    // F5: the items of the range (of the list chosen), with the date and the books chosen.
    void recalcule();
    // F10: the items of item list 1 in the range, whatever list is chosen; only the codes are given,
    // the date and the books go empty (they do not narrow the database's rebuild).
    void recalcule_lista_1();
    // The item chosen in the item search goes to the box that was double-clicked.
    void active();

    bool functionKey(int key) override;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *e) override;

private:
    void ejecute(int lista, const QVariant &fecha, const QVariant &clase);
    QLineEdit *caja_busqueda_ = nullptr;   // the box waiting for the item search's code
    bool seguido_ = false;
};
