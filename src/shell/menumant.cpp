/*
 * Builds the maintenance menu from the rows of botones_menu_mantenimiento, one button each. A
 * button is enabled only when its screen is in RegistroPantallas, so the screens must be
 * registered before this window is made. A click hands a copy of its row to the main window, which
 * carries it out.
 */
#include "shell/menumant.h"

#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

TFMenumant::TFMenumant(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("TFMenumant"));
    setWindowTitle(QStringLiteral("Mantenimiento"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *lista = new QVBoxLayout(this);
    lista->setContentsMargins(6, 6, 6, 6);
    lista->setSpacing(4);
    const RegistroPantallas &registro = RegistroPantallas::instancia();
    for (const OpcionMenu &o : botones_menu_mantenimiento()) {
        auto *b = new QPushButton(o.titulo, this);
        b->setObjectName(o.nombre);
        b->setEnabled(registro.existe(o.pantalla));
        // A refused right is said by the main window and leaves the menu open, the clerk's place in it.
        connect(b, &QPushButton::clicked, this, [o] {
            if (fprincipal)
                fprincipal->ejecute_opcion(o);
        });
        lista->addWidget(b);
    }
    lista->addStretch(1);
    finishCreation();
}

void TFMenumant::coloque(QMdiSubWindow *ventana)
{
    ventana->setFixedSize(Ancho, Alto);
    int alto = ventana->mdiArea() ? ventana->mdiArea()->viewport()->height() : Alto + 120;
    // With a viewport 800 high, y is 800 - 353 - 120 = 327. Without an MDI area alto is 473, and y
    // comes to 0.
    ventana->move(1, alto - Alto - 120);
}

QPushButton *TFMenumant::boton(const QString &nombre) const
{
    return findChild<QPushButton *>(nombre);
}
