/*
 * Converts between a week kept as one integer and seven separate flags, and builds the check boxes
 * and the panel through which those integers are edited. On the way in, muestre hands three
 * integers to the boxes, and each ticks its days. On the way out, mascara() works the integer out
 * again from the ticks. The ticks are the only copy of the sets held here, so a caller has to read
 * them to get the edited values.
 */
#include "parties/diassemana.h"

#include "platform/ui/keybutton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

namespace diassemana {

// Each day adds its own power of two at most once, so the sum equals a bitwise or: Monday and
// Wednesday ticked give 1 + 4 = 5.
int mascara(const std::array<bool, kDias> &marcados)
{
    int m = 0;
    for (int d = 0; d < kDias; ++d)
        if (marcados[std::size_t(d)])
            m += valor_dia(d);
    return m;
}

// The value 5 sets indexes 0 and 2; 133 (128 + 5) gives the same flags, because bit 7 is not
// tested.
std::array<bool, kDias> dias(int mascara)
{
    std::array<bool, kDias> d{};
    for (int i = 0; i < kDias; ++i)
        d[std::size_t(i)] = tiene_dia(mascara, i);
    return d;
}

QString nombre_dia(int dia)
{
    static const char *const kNombres[kDias] = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"};
    // An index outside 0 to 6 gives a null string instead of reading past the table.
    return dia >= 0 && dia < kDias ? QString::fromUtf8(kNombres[dia]) : QString();
}

}  // namespace diassemana

TDiasSemana::TDiasSemana(const QString &titulo, QWidget *parent) : QGroupBox(titulo, parent)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 4, 6, 4);
    capa->setSpacing(2);
    for (int d = 0; d < diassemana::kDias; ++d) {
        auto *caja = new QCheckBox(diassemana::nombre_dia(d), this);
        // Object names count days from 1 while the array counts from 0, so Monday of "Llamada" is
        // "ChLlamada1" at index 0.
        caja->setObjectName(QStringLiteral("Ch") + titulo + QString::number(d + 1));
        dias_[std::size_t(d)] = caja;
        capa->addWidget(caja);
    }
}

void TDiasSemana::ponga_mascara(int mascara)
{
    const std::array<bool, diassemana::kDias> marcados = diassemana::dias(mascara);
    for (int d = 0; d < diassemana::kDias; ++d)
        dias_[std::size_t(d)]->setChecked(marcados[std::size_t(d)]);
}

int TDiasSemana::mascara() const
{
    std::array<bool, diassemana::kDias> marcados{};
    for (int d = 0; d < diassemana::kDias; ++d)
        marcados[std::size_t(d)] = dias_[std::size_t(d)]->isChecked();
    return diassemana::mascara(marcados);
}

TProgramacionContactos::TProgramacionContactos(QWidget *parent)
    : QGroupBox(QStringLiteral("Programación de contactos con clientes"), parent)
{
    setObjectName(QStringLiteral("PnProgramacion"));
    setAutoFillBackground(true);
    auto *capa = new QVBoxLayout(this);
    auto *grupos = new QHBoxLayout;
    Llamada = new TDiasSemana(QStringLiteral("Llamada"), this);
    Llamada->setObjectName(QStringLiteral("GbLlamada"));
    Visita = new TDiasSemana(QStringLiteral("Visita"), this);
    Visita->setObjectName(QStringLiteral("GbVisita"));
    Entrega = new TDiasSemana(QStringLiteral("Entrega"), this);
    Entrega->setObjectName(QStringLiteral("GbEntrega"));
    grupos->addWidget(Llamada);
    grupos->addWidget(Visita);
    grupos->addWidget(Entrega);
    capa->addLayout(grupos);
    BtContinuar = ui::keyButton(QStringLiteral("F2:Continuar"), this, "BtContinuarProgramacion");
    capa->addWidget(BtContinuar, 0, Qt::AlignRight);
    // The click is passed on as the panel's own signal; the panel neither stores nor hides
    // anything itself.
    connect(BtContinuar, &QPushButton::clicked, this, &TProgramacionContactos::continuar);
    hide();
}

void TProgramacionContactos::muestre(int llamada, int visita, int entrega, const QRect &area)
{
    Llamada->ponga_mascara(llamada);
    Visita->ponga_mascara(visita);
    Entrega->ponga_mascara(entrega);
    if (area.isValid()) {
        // With a size hint 180 high the panel takes 190, or less if the area is lower.
        setGeometry(area.x(), area.y(), area.width(), qMin(area.height(), sizeHint().height() + 10));
    } else {
        adjustSize();
        // qMax keeps the top left corner inside the parent when the panel is larger than it.
        if (QWidget *p = parentWidget())
            move(qMax(0, (p->width() - width()) / 2), qMax(0, (p->height() - height()) / 2));
    }
    show();
    raise();
    Llamada->dia(0)->setFocus();
}
