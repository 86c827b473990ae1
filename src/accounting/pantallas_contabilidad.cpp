#include "accounting/pantallas_contabilidad.h"

#include "accounting/activos.h"
#include "accounting/bajaactivo.h"
#include "accounting/buscdep.h"
#include "accounting/buscplantilla.h"
#include "accounting/calculadep.h"
#include "accounting/cataactivos.h"
#include "accounting/centros.h"
#include "accounting/conceptos.h"
#include "accounting/cuentas.h"
#include "accounting/docsact.h"
#include "accounting/edtactivo.h"
#include "accounting/edtmovimien.h"
#include "accounting/gruposact.h"
#include "accounting/imprcomproba.h"
#include "accounting/modcuenta.h"
#include "accounting/movactivo.h"
#include "accounting/nvacuenta.h"
#include "accounting/nvoactivo.h"
#include "accounting/puc.h"
#include "accounting/valactivo.h"
#include "shell/pantallas.h"

namespace {

template <typename T>
void registre(const char *clase)
{
    RegistroPantallas::instancia().registrar(QString::fromLatin1(clase), [](QWidget *parent) -> QWidget * {
        T *w = ui::ScreenBase::create<T>();
        if (parent)
            w->setParent(parent, Qt::Window);
        return w;
    });
}

}  // namespace

void registrar_pantallas_contabilidad()
{
    registre<Tfcuentas>("Tfcuentas");
    registre<Tfcuentasniif>("Tfcuentasniif");
    registre<Tfcentros>("Tfcentros");
    registre<Tfpuc>("Tfpuc");
    registre<Tfnvacuenta>("Tfnvacuenta");
    registre<Tfnvacuentaniif>("Tfnvacuentaniif");
    registre<Tfmodcuenta>("Tfmodcuenta");
    registre<Tfmodcuentaniif>("Tfmodcuentaniif");
    registre<Tfedtmovimien>("Tfedtmovimien");
    registre<Tfimprcomproba>("Tfimprcomproba");
    registre<Tfbuscplantilla>("Tfbuscplantilla");
    registre<Tfconceptos>("Tfconceptos");
    registre<Tfvalactivo>("Tfvalactivo");
    registre<Tfdocsact>("Tfdocsact");
    registre<Tfnvodocact>("Tfnvodocact");
    registre<Tfcataactivos>("Tfcataactivos");
    registre<Tfmovactivo>("Tfmovactivo");
    registre<Tfactivos>("Tfactivos");
    registre<Tfnvoactivo>("Tfnvoactivo");
    registre<Tfedtactivo>("Tfedtactivo");
    registre<Tfgruposact>("Tfgruposact");
    registre<Tfbuscdep>("Tfbuscdep");
    registre<Tfcalculadep>("Tfcalculadep");
    registre<Tfbajaactivo>("Tfbajaactivo");
}
