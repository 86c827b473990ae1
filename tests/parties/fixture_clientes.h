#pragma once

// What the tests of the customer search, the customer's movements and the customer notes stand on:
// the fixture of third parties with the receivables data module and these screens registered, and
// helpers that write customers and receivable ledger rows the way the documents of receivables leave
// them.

#include "fixture.h"

#include "parties/pantallas_bus.h"
#include "receivables/dmcar.h"
#include "support/pantallas_abiertas.h"

#include <QApplication>
#include <QDate>
#include <QWidget>

namespace pruebas_clientes {

class ClientesTest : public TercerosTest {
protected:
    void SetUp() override
    {
        TercerosTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_bus();
    }
    void TearDown() override
    {
        borre_pantallas_abiertas();
        TercerosTest::TearDown();
    }

    // A customer of our own: its third party and customer row, with state, branch and code.
    void cliente_de(const QString &nit, const QString &nombre, const QString &estado = QStringLiteral("A"),
                    const QVariant &sucursal = {}, const QString &codigo = {})
    {
        tercero(nit, nombre, QStringLiteral("S"));
        cliente(nit, estado);
        exec(QStringLiteral("update CLIENTES set SUCU_ID = ?, CLIE_COD = ? where TERC_NIT = ?"),
             {sucursal, codigo.isEmpty() ? nit : codigo, nit});
    }

    // A ledger row: the document (type, id) and the receivable document it touches (type, id), its
    // date and signed value; prefix and number as the document had them.
    void movimiento(const QString &nit, int tipo, int id, int tipoRef, int idRef, const QDate &fecha, const char *valor,
                    const QString &prefijo = {}, const QString &numero = {}, const QString &sucursalCliente = QStringLiteral("01"),
                    const QVariant &recibo = {}, const QVariant &sucursal = {})
    {
        exec(QStringLiteral("insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF, "
                            "MVCL_SUCURSAL, MVCL_FECHA, MVCL_VALOR, MVCL_PREFIJO, MVCL_NUMERO, MVCL_RECPROV, SUCU_ID) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {nit, tipo, id, tipoRef, idRef, sucursalCliente, fecha, QVariant::fromValue(dec(valor)),
              prefijo.isEmpty() ? QVariant() : QVariant(prefijo), numero.isEmpty() ? QVariant() : QVariant(numero), recibo,
              sucursal});
    }

    template <typename T>
    T *abierta()
    {
        QApplication::processEvents();
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *x = qobject_cast<T *>(v); x && x->isVisible())
                return x;
        return nullptr;
    }

    Tfdmcar car;
};

}  // namespace pruebas_clientes
