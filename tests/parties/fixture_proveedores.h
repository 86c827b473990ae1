#pragma once

// What the tests of the supplier screens stand on: the fixture of third parties with the supplier
// screens registered, a chart of three accounts standing for the accounting area, and helpers that
// type into boxes and read the supplier rows.

#include "fixture.h"

#include "parties/fichaproveedor.h"
#include "parties/pantallas_proveedores.h"
#include "shell/pantallamaestra.h"
#include "support/pantallas_abiertas.h"

#include <QLineEdit>
#include <QPointer>

namespace pruebas_proveedores {

// The accounting area's account check, as the catalogues see it: a chart of three accounts.
class PlanDePrueba : public ValidadorCuentas {
public:
    QStringList plan = {QStringLiteral("22050501"), QStringLiteral("23654001"), QStringLiteral("51353501")};
    QStringList revisadas;
    bool valide_cuenta(const QString &cuenta) override
    {
        revisadas << cuenta;
        return plan.contains(cuenta);
    }
    bool valide_cuenta_niif(const QString &cuenta) override { return plan.contains(cuenta); }
    bool seleccione_cuenta(bool, const QString &texto, QString &cuenta, bool) override
    {
        for (const QString &c : plan)
            if (c.startsWith(texto)) {
                cuenta = c;
                return true;
            }
        return false;
    }
};

class ProveedoresTest : public TercerosTest {
protected:
    void SetUp() override
    {
        TercerosTest::SetUp();
        registrar_pantallas_proveedores();
        anterior_ = instale_validador_cuentas(&plan);
    }
    void TearDown() override
    {
        instale_validador_cuentas(anterior_);
        borre_pantallas_abiertas();
        TercerosTest::TearDown();
    }

    template <typename T>
    T *abra()
    {
        T *w = ui::ScreenBase::create<T>();
        activate(w);
        return w;
    }
    Tfmodproveedor *abra_modificar(const QString &nit)
    {
        ter.nit_consulta = nit;
        return abra<Tfmodproveedor>();
    }
    db::Row tercero_de(const QString &nit)
    {
        return admin.selectOne(QStringLiteral("select TERC_NOM, TERC_TIPOID, TERC_DV, TERC_CLIE, TERC_PROV, TERC_ESTADO, "
                                              "CIUD_COD, TERC_TEL from TERCEROS where TERC_NIT = ?"),
                               {nit});
    }
    db::Row proveedor_de(const QString &nit)
    {
        return admin.selectOne(QStringLiteral("select PROV_COD, GRPR_COD, PROV_SIMPLIFICADO, PROV_RETEFTE, PROV_RTEIVA, "
                                              "PROV_RTEICA, PROV_EXENTO, PROV_FOMENTO, PROV_DIASPAGO, PROV_CTAPAGAR, "
                                              "PROV_CTARTCREE from PROVEEDORES where TERC_NIT = ?"),
                               {nit});
    }
    void sin_derechos()
    {
        dm.usuario_administrador = false;
        dm.usuario_actual = QStringLiteral("BODEGUERO");
    }

    PlanDePrueba plan;
    ValidadorCuentas *anterior_ = nullptr;
};

}  // namespace pruebas_proveedores
