#pragma once

// What the tests of the customer account documents' prints stand on: the cash prints' fixture (one copy
// of the demo company per test suite, the data modules, the recording dialogs, a fixed clock, layouts
// each case stores, the read-back of a print) with the receivables data module; customer notes,
// applications and advances written as the suite's receivables module writes them (the owner's
// connection), and their print screens opened as their consultations open them (the id in the slot of
// Tfdmcar, the screen by its class name), driven by keys.

#include "receivables/dmcar.h"
#include "receivables/impresioncartera.h"
#include "ventas/caja_impr_fixture.h"

#include <QCheckBox>
#include <QKeyCombination>
#include <QList>
#include <QPoint>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace cartera_impr {

using caja_suite::qd;

// The amounts of a note or an advance: base, VAT rate and amount, the three withholdings (rate, amount).
struct Montos {
    const char *monto = "100000";
    const char *ivaporc = "19", *iva = "19000";
    const char *rtfteporc = "2.5", *rtfte = "2500";
    const char *rtivaporc = "15", *rtiva = "2850";
    const char *rticaporc = "0.414", *rtica = "414";
};

class CarteraImprTest : public caja_impr::CajaImprTest {
protected:
    void SetUp() override
    {
        CajaImprTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(fdmcar, &car);
        // The tests' documents have prefixes of their own, whose layouts each case writes.
        for (const auto &[tipo, prefijo] : {std::pair{41, "TD"}, std::pair{42, "TN"}, std::pair{43, "TA"}, std::pair{45, "TV"}})
            exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_ACTIVO) values (?, ?, '000001', 'S') "
                                "matching (TIDO_COD, PREF_PRE)"),
                 {tipo, QString::fromLatin1(prefijo)});
    }

    // --- the documents ---------------------------------------------------------------------------------
    // A customer debit note of prefix TD of the demo customer, its exchange rate `trm`.
    int nota_debito(const Montos &m = {}, const char *trm = "1", bool anulada = false)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_NOTADBCLIE")).toInt();
        exec(QStringLiteral("insert into NOTAS_DEBITO_CLIENTES (NDCL_ID, TIDO_COD, PREF_PRE, NDCL_NUMERO, NDCL_FECHA, NDCL_VENCE, "
                            "NDCL_CONC, TERC_NIT, NDCL_MONTO, NDCL_IVAPORC, NDCL_IVAMONTO, NDCL_RTFTEPORC, NDCL_RTFTEMONTO, "
                            "NDCL_RTIVAPORC, NDCL_RTIVAMONTO, NDCL_RTICAPORC, NDCL_RTICAMONTO, NDCL_FECHADTO, NDCL_DTOFPORC, "
                            "NDCL_DTOFMONTO, NDCL_OBS, COBR_COD, NDCL_ANULADO, NDCL_USUARIO, NDCL_TRM, NDCL_RTCREE, NDCL_RTCREEM) "
                            "values (?, 41, 'TD', ?, '2026-12-10', '2027-01-09', 'Intereses de mora', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "'2026-12-20', 1, 1000, 'Observada', 1, 'N', 'ADMIN', ?, 0.4, 400)"),
             {id, numero(id), caja_suite::kClinica, qd(m.monto), qd(m.ivaporc), qd(m.iva), qd(m.rtfteporc), qd(m.rtfte),
              qd(m.rtivaporc), qd(m.rtiva), qd(m.rticaporc), qd(m.rtica), trm ? qd(trm) : QVariant()});
        if (anulada)
            exec(QStringLiteral("update NOTAS_DEBITO_CLIENTES set NDCL_ANULADO = 'S' where NDCL_ID = ?"), {id});
        return id;
    }
    // A customer credit note of prefix TN applied to the demo invoice FV000001 (`tipoapl` 31) or to a
    // debit note.
    int nota_credito(const Montos &m = {}, const char *trm = "1", int tipoapl = 31, bool anulada = false)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_NOTACRCLIE")).toInt();
        exec(QStringLiteral("insert into NOTAS_CREDITO_CLIENTES (NCCL_ID, TIDO_COD, PREF_PRE, NCCL_NUMERO, NCCL_FECHA, NCCL_CONC, "
                            "TERC_NIT, NCCL_MONTO, NCCL_IVAPORC, NCCL_IVAMONTO, NCCL_RTFTEPORC, NCCL_RTFTEMONTO, NCCL_RTIVAPORC, "
                            "NCCL_RTIVAMONTO, NCCL_RTICAPORC, NCCL_RTICAMONTO, NCCL_OBS, COBR_COD, NCCL_ANULADO, NCCL_USUARIO, "
                            "NCCL_SUCURSAL, NCCL_TRM, NCCL_RTCREE, NCCL_RTCREEM, NCCL_TIPODOCAPL, NCCL_NUMDOCAPL) "
                            "values (?, 42, 'TN', ?, '2026-12-10', 'Descuento comercial', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Observada', "
                            "1, 'N', 'ADMIN', '01', ?, 0.4, 400, ?, ?)"),
             {id, numero(id), caja_suite::kClinica, qd(m.monto), qd(m.ivaporc), qd(m.iva), qd(m.rtfteporc), qd(m.rtfte),
              qd(m.rtivaporc), qd(m.rtiva), qd(m.rticaporc), qd(m.rtica), trm ? qd(trm) : QVariant(), tipoapl,
              tipoapl == 31 ? QStringLiteral("000001") : QStringLiteral("000002")});
        if (anulada)
            exec(QStringLiteral("update NOTAS_CREDITO_CLIENTES set NCCL_ANULADO = 'S' where NCCL_ID = ?"), {id});
        return id;
    }
    // A customer application of prefix TA with `lineas` lines, line i applying 10 × i to FV000001.
    int aplicacion(int lineas, bool anulada = false)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_APLICLIE")).toInt();
        exec(QStringLiteral("insert into APLICACION_CLIENTE (APCL_ID, TERC_NIT, PREF_PRE, APCL_NUMERO, APCL_FECHA, APCL_CONCEPTO, "
                            "APCL_OBS, APCL_ANULADO, COBR_COD, TIDO_COD, APCL_USUARIO, APCL_TRM) "
                            "values (?, ?, 'TA', ?, '2026-12-10', 'Cruce de saldos', 'Observada', 'N', 1, 43, 'ADMIN', 1)"),
             {id, caja_suite::kClinica, numero(id)});
        for (int i = 1; i <= lineas; ++i)
            exec(QStringLiteral("insert into APLICACION_CLIENTE_DETALLE (APCL_ID, ACDE_ITEM, ACDE_TIPODOC, ACDE_IDDOC, ACDE_PREFIJO, "
                                "ACDE_NUMERO, ACDE_APLICADO, ACDE_RTFTE, ACDE_RTIVA, ACDE_RTICA, ACDE_ANULADO, ACDE_DIFCAMBIO, "
                                "ACDE_RCREE) values (?, ?, 31, ?, 'FV', '000001', ?, 1, 2, 3, 'N', 0, 0)"),
                 {id, i, factura1, 10 * i});
        if (anulada)
            exec(QStringLiteral("update APLICACION_CLIENTE set APCL_ANULADO = 'S' where APCL_ID = ?"), {id});
        return id;
    }
    // A customer advance of prefix TV registered on its own.
    int anticipo(const Montos &m = {}, bool anulado = false)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_ANTICLIE")).toInt();
        exec(QStringLiteral("insert into ANTICIPOS_CLIENTE (ANCL_ID, TIDO_COD, PREF_PRE, ANCL_NUMERO, ANCL_FECHA, TERC_NIT, ANCL_CONC, "
                            "ANCL_OBS, ANCL_BASE, ANCL_IVAPORC, ANCL_IVAMONTO, ANCL_RTFTEPORC, ANCL_RTFTEMONTO, ANCL_RTIVAPORC, "
                            "ANCL_RTIVAMONTO, ANCL_RTICAPORC, ANCL_RTICAMONTO, COBR_COD, VEND_COD, RECA_ID, ANCL_ANULADO, "
                            "ANCL_USUARIO) values (?, 45, 'TV', ?, '2026-12-10', ?, 'Anticipo de obra', 'Observado', ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?, 1, 1, 0, 'N', 'ADMIN')"),
             {id, numero(id), caja_suite::kClinica, qd(m.monto), qd(m.ivaporc), qd(m.iva), qd(m.rtfteporc), qd(m.rtfte),
              qd(m.rtivaporc), qd(m.rtiva), qd(m.rticaporc), qd(m.rtica)});
        if (anulado)
            exec(QStringLiteral("update ANTICIPOS_CLIENTE set ANCL_ANULADO = 'S' where ANCL_ID = ?"), {id});
        return id;
    }

    // --- the print --------------------------------------------------------------------------------------
    static const char *clase_cartera(int tipo)
    {
        switch (tipo) {
        case 41: return "Tfimprimenotadebitocar";
        case 42: return "Tfimprimenotacreditocar";
        case 43: return "Tfimprimeplicacion";
        default: return "Tfimprimeanticiposcar";
        }
    }
    QString &ranura_cartera(int tipo)
    {
        switch (tipo) {
        case 41: return car.id_nota_debito_cliente;
        case 42: return car.id_nota_credito_cliente;
        case 43: return car.id_aplicacion_cliente;
        default: return car.id_anticipo_cliente;
        }
    }

    // The print screen of `tipo` as its consultation opens it (CajaImprTest::imprima_pantalla).
    Impresion imprima_cartera(int tipo, int id, const QList<QKeyCombination> &teclas = {QKeyCombination(Qt::Key_F2)},
                              const std::function<void(TImpresionCartera *)> &antes = {})
    {
        return imprima_pantalla<TImpresionCartera>(QString::fromLatin1(clase_cartera(tipo)), ranura_cartera(tipo), id, teclas, antes);
    }
    // Ticks the foreign-currency box as a user does: a click on it.
    static void marque_moneda(TImpresionCartera *w)
    {
        ASSERT_TRUE(w->CbMonedaExtranjera);
        ASSERT_TRUE(w->CbMonedaExtranjera->isVisible());
        QTest::mouseClick(w->CbMonedaExtranjera, Qt::LeftButton, {}, QPoint(6, w->CbMonedaExtranjera->height() / 2));
        ASSERT_TRUE(w->CbMonedaExtranjera->isChecked());
    }

    Tfdmcar car;
};

}  // namespace cartera_impr
