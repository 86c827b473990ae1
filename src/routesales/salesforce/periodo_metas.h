#pragma once

// What the goals and the budget screens share: a month of a year that the arrows move, and the grid
// that shows the rows of that month only, the others kept (with their pending changes) but hidden.

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace ui {
class DataGrid;
}

namespace metas {

struct Periodo {
    int ano = 0;
    int mes = 0;   // 1..12

    static Periodo de(const QDate &fecha) { return {fecha.year(), fecha.month()}; }
    // December of the year before January; January of the next year after December.
    Periodo anterior() const { return mes == 1 ? Periodo{ano - 1, 12} : Periodo{ano, mes - 1}; }
    Periodo siguiente() const { return mes == 12 ? Periodo{ano + 1, 1} : Periodo{ano, mes + 1}; }
    QDate primero() const { return QDate(ano, mes, 1); }
    QDate ultimo() const { return primero().addMonths(1).addDays(-1); }
    bool contiene(const QDate &fecha) const { return fecha.isValid() && fecha.year() == ano && fecha.month() == mes; }
    bool operator==(const Periodo &otro) const = default;
};

// A button of these screens: out of the Tab order (its key or a click presses it).
QPushButton *boton(QWidget *padre, const QString &texto, const char *nombre);

// "Enero" .. "Diciembre".
QString nombre_mes(int mes);

// Hides the rows of a grid's record set that `muestra` refuses, again whenever the set's rows change
// (read again, added, removed) and when aplique() is called (the period changed). The current row is
// moved onto a row shown when it was left on a hidden one.
class FiltroFilas : public QObject {
public:
    FiltroFilas(ui::DataGrid *rejilla, std::function<bool(int fila)> muestra);
    void aplique();
    // The rows shown, in the set's order.
    QList<int> filas() const;

private:
    void oculte();
    void ubique_actual();

    ui::DataGrid *rejilla_;
    std::function<bool(int)> muestra_;
};

}  // namespace metas
