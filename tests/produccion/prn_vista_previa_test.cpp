// The layout editor's "F8: Vista previa" of a production order layout, in the program: the highest
// registered order of the layout's prefix prints on the layout being edited.

#include <QLineEdit>
#include <QPushButton>

#include "support/vista_previa_formato.h"

#include "production/imprproduccion.h"
#include "stock/dminv.h"

namespace prn {

class PrnVistaPrevia : public VistaPreviaFormatoTest {
protected:
    void SetUp() override
    {
        VistaPreviaFormatoTest::SetUp();
        if (HasFatalFailure())
            return;
        // The documents made on the demo's orders hold them: they go, so that the orders may be removed.
        exec("delete from PRODUCCION_DEVOLUCION");
        exec("delete from PRODUCCION_SALIDA_ENC");
        exec("delete from PRODUCCION_ENTRADA_ENC");
    }
    void orden(int id, const char *pref, const char *numero)
    {
        exec("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, ARTI_COD, PROR_DESC, PROR_CANT, "
             "PROR_UNIDAD, PROR_BODEGA, PROR_USUARIO) values (?, ?, ?, '2026-12-10', '100105', 'ORDEN DE MUESTRA', 4, 'UND', "
             "'01', 'ADMIN')",
             {id, QString::fromLatin1(pref), QString::fromLatin1(numero)});
        exec("insert into PRODUCCION_ORDEN_DETALLE (PROR_ID, PODE_ITEM, ARTI_COD, PODE_CANT, PODE_UNIDAD, PODE_BODEGA, "
             "PODE_COSTO, PODE_TOTAL) values (?, 1, '100101', 8, 'UND', '01', 1000, 8000)",
             {id});
    }
};

TEST_F(PrnVistaPrevia, F8PrintsTheLatestOrderOfThePrefix)
{
    // The demo's general production order layout.
    pruebe_vista_previa<Tfimprproduccion>({19, QStringLiteral("0000"), "delete from PRODUCCION_ORDEN where PREF_PRE = '0000'",
                                           QStringLiteral("Debe registrar antes al menos una orden de producción."),
                                           [this](int id, const char *p, const char *n) { orden(id, p, n); },
                                           []() -> QString & { return fdmInv->id_orden_produccion; }, QSize(340, 140),
                                           {QStringLiteral("ORDEN DE PRODUCCION"), QStringLiteral("ORDEN DE MUESTRA")}});
}

}  // namespace prn
