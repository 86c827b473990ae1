#pragma once
// What the third-party screens and their data module share: the databases' names and the way a
// screen makes its buttons.

#include <QPushButton>
#include <QString>

namespace terceros_comun {

inline const QString kContabilidad = QStringLiteral("CONTABILIDAD");
inline const QString kTerceros = QStringLiteral("TERCEROS");

// A button that the mouse presses and the keyboard reaches through its access key only.
inline QPushButton *boton(const QString &texto, QWidget *padre, const char *nombre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

} // namespace terceros_comun
