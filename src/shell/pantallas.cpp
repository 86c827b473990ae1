#include "shell/pantallas.h"

RegistroPantallas &RegistroPantallas::instancia()
{
    static RegistroPantallas registro;
    return registro;
}

void RegistroPantallas::registrar(const QString &clase, Fabrica fabrica)
{
    fabricas_.insert(clase, std::move(fabrica));
}

bool RegistroPantallas::existe(const QString &clase) const { return fabricas_.contains(clase); }

QWidget *RegistroPantallas::crear(const QString &clase, QWidget *parent) const
{
    auto it = fabricas_.constFind(clase);
    return it == fabricas_.constEnd() ? nullptr : (*it)(parent);
}

void RegistroPantallas::quitar(const QString &clase) { fabricas_.remove(clase); }
