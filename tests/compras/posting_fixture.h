#pragma once

// What the purchase postings' tests stand on: the accounting tests' company (a fresh copy of the demo,
// the main and accounting data modules, recording dialogs, a fixed clock) with the purchasing data
// module, and the demo's purchase documents by kind.

#include "accounting/fixture.h"
#include "compras/vigia_interfaz.h"
#include "platform/db/numberformat.h"
#include "purchasing/dmcmp.h"

#include <QDate>
#include <QString>


namespace posting_compras {

// Where each kind keeps its header.
struct Clase {
    int tipo;
    const char *tabla, *id, *fecha, *anulado, *total, *iva;
};

inline const Clase &clase(int tipo)
{
    static const Clase clases[] = {
        {21, "FACTURAS_COMPRA", "FACO_ID", "FACO_FECHA", "FACO_ANULADO", "FACO_TOTAL", "FACO_IVAMONTO"},
        {22, "REMISION_PROVEEDOR", "REPR_ID", "REPR_FECHA", "REPR_ANULADO", "REPR_TOTAL", "REPR_IVAMONTO"},
        {24, "DEVOLUCIONES_COMPRAS", "DVCO_ID", "DVCO_FECHA", "DVCO_ANULADO", "DVCO_TOTAL", "DVCO_IVAMONTO"},
    };
    for (const Clase &c : clases)
        if (c.tipo == tipo)
            return c;
    return clases[0];
}

class ComprasContabilidadTest : public ContabilidadTest {
protected:
    void SetUp() override
    {
        ContabilidadTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(fdmcmp, &cmp);
    }

    // The first registered document of the kind that is live and has no voucher (0: none).
    int pendiente(int tipo, const QString &condicion = {})
    {
        const Clase &c = clase(tipo);
        return value(QStringLiteral("select min(d.%2) from %1 d where d.%2 > 0 and d.%3 = 'N' and not exists (select 1 from "
                                    "COMPROBANTE_ENCABEZADO e where e.ENCO_TIPOREF = ? and e.ENCO_IDREF = d.%2)%4")
                         .arg(QLatin1String(c.tabla), QLatin1String(c.id), QLatin1String(c.anulado),
                              condicion.isEmpty() ? QString() : QStringLiteral(" and ") + condicion),
                     {tipo})
            .toInt();
    }
    QVariant columna(int tipo, int id, const char *col)
    {
        const Clase &c = clase(tipo);
        return value(QStringLiteral("select %1 from %2 where %3 = ?").arg(QLatin1String(col), QLatin1String(c.tabla), QLatin1String(c.id)),
                     {id});
    }
    QString prefijo(int tipo, int id) { return columna(tipo, id, "PREF_PRE").toString().trimmed(); }
    QDate fecha(int tipo, int id) { return columna(tipo, id, clase(tipo).fecha).toDate(); }
    db::Decimal monto(int tipo, int id, const char *col) { return db::toDecimalOrZero(columna(tipo, id, col)); }

    // The kind's posting member of the purchasing data module.
    int contabilice(int tipo, int id, int interfaz, const QDate &f)
    {
        switch (tipo) {
        case 21: return cmp.contabilice_facturac(id, interfaz, f);
        case 22: return cmp.contabilice_remiprov(id, interfaz, f);
        case 24: return cmp.contabilice_devolucionc(id, interfaz, f);
        case 131: return cmp.contabilice_facturai(id, interfaz, f);
        case 137: return cmp.contabilice_cierrefaci(id, interfaz, f);
        }
        return 0;
    }
    // F11's road for a document without voucher: its interface, its posting, the pending step.
    int contabilice(int tipo, int id)
    {
        const int interfaz = cmp.abre_interfaz(tipo, prefijo(tipo, id), true);
        if (interfaz == 0)
            return 0;
        const int idc = contabilice(tipo, id, interfaz, fecha(tipo, id));
        complete_contabilizacion(tipo, id, idc);
        return idc;
    }
    void ano_niif(int ano) { setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", QString::number(ano)); }

    // What a voucher's lines of one book put on accounts: debits less credits of the accounts whose code
    // is `cuenta` (all of them when empty).
    db::Decimal neto(int tipo, int id, bool niif, const QString &cuenta = {})
    {
        return db::toDecimalOrZero(value(
            QStringLiteral("select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0) from %1 d join COMPROBANTE_ENCABEZADO e on "
                           "e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = ? and e.ENCO_IDREF = ? and (? = '' or d.CUEN_COD = ?)")
                .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
            {tipo, id, cuenta, cuenta}));
    }
    // The signed value of a document's live stock rows in one book.
    db::Decimal valor_stock(int tipo, int id, bool niif)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(round(%1, 2)), 0) from (select ARTI_COD, sum(%2) %1 from "
                                                        "MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ? and "
                                                        "MVAR_ANULADO = 'N' group by ARTI_COD)")
                                             .arg(QStringLiteral("V"), niif ? QStringLiteral("MVAR_VALORNIIF") : QStringLiteral("MVAR_VALOR")),
                                         {tipo, id}));
    }
    QString mensajes() const { return dialogs.calls().isEmpty() ? QString() : dialogs.lastText(); }

    Tfdmcmp cmp;
};

}  // namespace posting_compras
