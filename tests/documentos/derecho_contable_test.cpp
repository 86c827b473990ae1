// Who may post each kind of document, as the database keeps it (CONTABILIZACION_DERECHO, asked by the
// posting, the review of a proposal and the replacement of a document's voucher) and as the kind's
// screens ask it: the kind's "new" right (its save posts it), its consultation's (F11 posts it later),
// its own posting right when it has one, and the right that puts a document without effect into effect.
// A kind that posts and whose rows the database lacks could be posted by administrators alone.

#include "assembly/desensamble.h"
#include "assembly/ensamble.h"
#include "documents/definicion.h"
#include "production/planproduc.h"
#include "production/produccion.h"
#include "production/producciondev.h"
#include "production/produccionent.h"
#include "production/produccionsal.h"
#include "stock/ajuste.h"
#include "stock/cambcosto.h"
#include "stock/entrada.h"
#include "stock/salida.h"
#include "stock/traslado.h"
#include "support/location.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(DerechoContable, EveryKindThatPostsIsPostedByTheHoldersOfTheRightsItsScreensAsk)
{
    TestLocation loc;
    const documentos::Definicion *kinds[] = {
        &entradas::definicion(),   &salidas::definicion(),       &traslados::definicion(),     &ajustes::definicion(),
        &cambcosto::definicion(),  &ensambles::definicion(),     &desensambles::definicion(),  &produccion::definicion(),
        &produccionsal::definicion(), &producciondev::definicion(), &produccionent::definicion(), &plan_produccion::definicion(),
    };
    int revisadas = 0;
    for (const documentos::Definicion *d : kinds) {
        SCOPED_TRACE(d->tipo);
        if (!d->contable.procedimiento)
            continue;
        QSet<QString> esperadas;
        const auto opcion = [&](int o) { esperadas << d->acceso.modulo + u' ' + QString::number(o); };
        opcion(d->acceso.nuevo);
        opcion(d->acceso.consultar);
        if (d->acceso.contabilizar != 0)
            opcion(d->acceso.contabilizar);
        if (d->acceso.confirmar != 0 && !d->cab.sin_efecto.isEmpty())
            opcion(d->acceso.confirmar);
        const QStringList filas = loc.rows(loc.companyPath(),
                                           QStringLiteral("select trim(ACUS_MODULO) || ' ' || ACUS_OPCION from CONTABILIZACION_DERECHO "
                                                          "where TIDO_COD = ?"),
                                           {d->tipo});
        EXPECT_EQ(QSet<QString>(filas.begin(), filas.end()), esperadas);
        ++revisadas;
    }
    EXPECT_EQ(revisadas, 12);
}

}  // namespace
