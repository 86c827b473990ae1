/*
 * Maps class names to factories and keeps a list of callbacks tied to owner objects. registrar()
 * and quitar() change the map and then call avise(), which runs the callbacks whose owner is still
 * alive. enlace() builds on that list to keep a control's enabled state in step with the map.
 */
#include "shell/pantallas.h"

RegistroPantallas &RegistroPantallas::instancia()
{
    static RegistroPantallas registro;
    return registro;
}

void RegistroPantallas::registrar(const QString &clase, Fabrica fabrica)
{
    // Registering a name again replaces its factory.
    fabricas_.insert(clase, std::move(fabrica));
    avise();
}

bool RegistroPantallas::existe(const QString &clase) const { return fabricas_.contains(clase); }

QWidget *RegistroPantallas::crear(const QString &clase, QWidget *parent) const
{
    auto it = fabricas_.constFind(clase);
    return it == fabricas_.constEnd() ? nullptr : (*it)(parent);
}

void RegistroPantallas::quitar(const QString &clase)
{
    // Removing an unknown name notifies nobody.
    if (fabricas_.remove(clase))
        avise();
}

QStringList RegistroPantallas::clases() const
{
    QStringList nombres = fabricas_.keys();
    nombres.sort();
    return nombres;
}

bool RegistroPantallas::alguna(const QStringList &clases) const
{
    for (const QString &c : clases)
        if (fabricas_.contains(c))
            return true;
    return false;
}

void RegistroPantallas::enlace(QObject *control, const QStringList &clases)
{
    if (!control)
        return;
    // Set as a property because QObject has no setEnabled(); widgets and actions both answer to
    // this name.
    auto aplique = [this, control, clases] { control->setProperty("enabled", alguna(clases)); };
    aplique();
    al_cambiar(control, aplique);
}

void RegistroPantallas::al_cambiar(QObject *dueno, std::function<void()> aviso)
{
    // Entries of destroyed owners are dropped here and in avise(), so the list does not keep them.
    avisos_.removeIf([](const Aviso &a) { return !a.dueno; });
    if (dueno && aviso)
        avisos_.append({dueno, std::move(aviso)});
}

void RegistroPantallas::avise()
{
    avisos_.removeIf([](const Aviso &a) { return !a.dueno; });
    // A copy: an aviso may open or close windows that tie controls of their own.
    const QList<Aviso> avisos = avisos_;
    for (const Aviso &a : avisos)
        if (a.dueno)
            a.aviso();
}
