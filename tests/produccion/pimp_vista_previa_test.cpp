// The layout editor's "F8: Vista previa" of a production plan layout, in the program: the highest
// registered plan of the layout's prefix prints on the layout being edited.

#include <QLineEdit>
#include <QPushButton>

#include "support/vista_previa_formato.h"

#include "production/imprplanprod.h"
#include "stock/dminv.h"

namespace pimp {

class PimpVistaPrevia : public VistaPreviaFormatoTest {
protected:
    void plan(int id, const char *pref, const char *numero)
    {
        exec("insert into PLAN_PRODUCCION (PLPR_ID, PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, PLPR_FECFIN, PLPR_CONC, PLPR_ANULADO, "
             "PLPR_USUARIO, PLPR_BODORI, PLPR_BODDES) values (?, ?, ?, '2026-03-15', '2026-03-16', 'PLAN DE MUESTRA', 'N', 'ADMIN', "
             "'01', '02')",
             {id, QString::fromLatin1(pref), QString::fromLatin1(numero)});
        exec("insert into PLAN_PRODUCCION_DET (PLPR_ID, PLPD_ITEM, ARTI_COD, PLPD_CODBAR, PLPD_CANT, PLPD_UNIDAD, PLPD_FACTOR) "
             "values (?, 1, '100105', '100105', 4, 'UND', 1)",
             {id});
    }
};

TEST_F(PimpVistaPrevia, F8PrintsTheLatestPlanOfThePrefix)
{
    // The demo's general production plan layout.
    pruebe_vista_previa<Tfimprplanprod>({27, QStringLiteral("0000"), "delete from PLAN_PRODUCCION where PLPR_PREF = '0000'",
                                         QStringLiteral("Debe registrar antes al menos un plan de producción."),
                                         [this](int id, const char *p, const char *n) { plan(id, p, n); },
                                         []() -> QString & { return fdmInv->id_plan_produccion; }, QSize(389, 140),
                                         {QStringLiteral("PLAN DE PRODUCCION"), QStringLiteral("PLAN DE MUESTRA")}});
}

}  // namespace pimp
