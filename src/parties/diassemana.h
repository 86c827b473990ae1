#pragma once

// The days of the week as customers and zones keep them: one integer in which bit 0 (1) is Monday,
// bit 1 (2) Tuesday ... bit 6 (64) Sunday, so 0 is no day and 127 every day. The call, visit and
// delivery days of zones and customers are such sets.
//
// TDiasSemana is a box of seven check boxes, Monday to Sunday, over one set: bits above Sunday are
// ignored when a set is shown and never come back from mascara(). TProgramacionContactos is the panel
// "Programación de contactos con clientes" of the zone and customer screens: the three sets "Llamada",
// "Visita" and "Entrega" and its button "F2:Continuar". The screen showing it decides what F2 and Esc
// do while it is visible (accept with continuar(), hide without storing).

#include <QGroupBox>
#include <QRect>
#include <QString>

#include <array>

class QCheckBox;
class QPushButton;

namespace diassemana {

constexpr int kDias = 7;
constexpr int kTodos = 127;

// The value of a day (0 Monday .. 6 Sunday): 1, 2, 4 ... 64.
constexpr int valor_dia(int dia) { return 1 << dia; }
// Whether the set has the day.
constexpr bool tiene_dia(int mascara, int dia) { return dia >= 0 && dia < kDias && (mascara & valor_dia(dia)) != 0; }
// The set of the days ticked (0 Monday .. 6 Sunday).
int mascara(const std::array<bool, kDias> &marcados);
// The days of a set; bits above Sunday are ignored.
std::array<bool, kDias> dias(int mascara);
// "Lunes" ... "Domingo".
QString nombre_dia(int dia);

}  // namespace diassemana

class TDiasSemana : public QGroupBox {
    Q_OBJECT

public:
    explicit TDiasSemana(const QString &titulo, QWidget *parent = nullptr);

    // Ticks the days of the set (bits above Sunday are ignored).
    void ponga_mascara(int mascara);
    // The sum of the days ticked, 0 to 127.
    int mascara() const;
    // The check box of a day (0 Monday .. 6 Sunday).
    QCheckBox *dia(int dia) const { return dias_.at(dia); }

private:
    std::array<QCheckBox *, diassemana::kDias> dias_{};
};

class TProgramacionContactos : public QGroupBox {
    Q_OBJECT

public:
    explicit TProgramacionContactos(QWidget *parent = nullptr);

    // Ticks the three sets and shows the panel over its parent, the cursor on Monday of "Llamada":
    // centred at its own size, or, given an area of the parent, across the area's width from its top
    // at its own height (the area's at the most).
    void muestre(int llamada, int visita, int entrega, const QRect &area = {});

    int llamada() const { return Llamada->mascara(); }
    int visita() const { return Visita->mascara(); }
    int entrega() const { return Entrega->mascara(); }

    TDiasSemana *Llamada = nullptr, *Visita = nullptr, *Entrega = nullptr;
    QPushButton *BtContinuar = nullptr;

signals:
    // "F2:Continuar" pressed (or the screen's F2 while the panel is shown): the screen stores the sets
    // and hides the panel.
    void continuar();
};
