/*
 * Pairs the class names of four screens with functions that build them. Registering creates no
 * screen: the new object is made when its function is called, with the parent widget passed at
 * that moment.
 */
#include "shell/mantenimiento.h"

#include "shell/chequeosaldos.h"
#include "shell/infovisita.h"
#include "shell/pantallas.h"
#include "shell/procusr.h"
#include "shell/soporte.h"

void registrar_pantallas_mantenimiento()
{
    RegistroPantallas &r = RegistroPantallas::instancia();
    r.registrar(QStringLiteral("Tfchequeosaldos"), [](QWidget *p) -> QWidget * { return new Tfchequeosaldos(p); });
    r.registrar(QStringLiteral("Tfprocusr"), [](QWidget *p) -> QWidget * { return new Tfprocusr(p); });
    r.registrar(QStringLiteral("Tfsoporte"), [](QWidget *p) -> QWidget * { return new Tfsoporte(p); });
    r.registrar(QStringLiteral("Tfinfovisita"), [](QWidget *p) -> QWidget * { return new Tfinfovisita(p); });
}
