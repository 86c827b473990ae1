#include "documents/definicion.h"

#include <QMap>

#include <memory>

namespace documentos {

namespace {

QMap<int, std::shared_ptr<Definicion>> &tipos()
{
    static QMap<int, std::shared_ptr<Definicion>> t;
    return t;
}

}  // namespace

void registre(const Definicion &definicion)
{
    auto &t = tipos();
    auto it = t.find(definicion.clave_registro());
    // A kind registered again (the program and the tests register their areas more than once) keeps
    // its address: screens hold pointers to it.
    if (it != t.end())
        **it = definicion;
    else
        t.insert(definicion.clave_registro(), std::make_shared<Definicion>(definicion));
}

const Definicion *definicion(int tipo)
{
    const auto it = tipos().constFind(tipo);
    return it == tipos().constEnd() ? nullptr : it->get();
}

const Definicion &definicion_registrada(int tipo, Definicion (*defina)())
{
    if (!definicion(tipo))
        registre(defina());
    return *definicion(tipo);
}

QList<const Definicion *> definiciones()
{
    QList<const Definicion *> l;
    for (const auto &d : std::as_const(tipos()))
        l << d.get();
    return l;
}

QString columna(const QString &alias, const QString &nombre)
{
    return alias.isEmpty() ? nombre : alias + u'.' + nombre;
}

}  // namespace documentos
