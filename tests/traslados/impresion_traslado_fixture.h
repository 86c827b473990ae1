#pragma once

// What the transfer print tests stand on: the demo company with the inventory data module, the print
// screens registered as the program registers them, and helpers that store transfers (header, then
// their lines, through the tables as the save applies them), the items' last purchase cost and
// layouts of type 13.

#include "print/fixture.h"
#include "support/transaccion.h"

#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "stock/imprtrasferen.h"
#include "stock/pantallas_inventario.h"

#include "platform/db/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace impresion_traslado {

// One line of a transfer as the transfer screen stores it (TRAS_CONSUMO is the tax per base unit).
struct Linea {
    const char *articulo;
    const char *unidad;
    const char *cant;
    const char *factor;
    const char *costo;
    const char *ivaporc;
    const char *ivamonto;
    const char *consumo;
    const char *total;
    const char *desc = nullptr;     // TRAS_DESC
    const char *codbar = nullptr;   // TRAS_CODBAR (the code as typed)
    const char *lote = nullptr;
};

// The three lines most tests print, costs without taxes: 2 PACA (12 units each) of 100101 at 10000
// with VAT 19 % and a consumption tax of 50 a unit, lot L-1 (value 20000, tax 1200, VAT on 18800
// 3572, total 23572); 3 units of 100102 typed by bar code with a description of their own (3000 + 570);
// 1 unit of 100103 without VAT (500).
inline const QList<Linea> &tres_lineas()
{
    static const QList<Linea> l = {
        {"100101", "PACA", "2", "12", "10000", "19", "3572", "50", "23572", nullptr, nullptr, "L-1"},
        {"100102", "UND", "3", "1", "1000", "19", "570", "0", "3570", "DETERGENTE A GRANEL", "7707010000145"},
        {"100103", "UND", "1", "1", "500", "0", "0", "0", "500"},
    };
    return l;
}

inline QVariant decimal(const char *texto)
{
    return texto ? QVariant::fromValue(dec(texto)) : QVariant();
}

class ImpresionTrasladoTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_inventario();
    }

    // Stores a registered transfer (header, then its lines, in one transaction as the save writes them) with id `id`, dated 2026-12-10, from
    // warehouse 01 to 02.
    void traslado(int id, const QString &pref, const QString &numero, const QList<Linea> &lineas,
                  const QString &imptos = QStringLiteral("N"), const QVariant &nit = QStringLiteral("890900123"),
                  const QVariant &obs = {})
    {
        db::Transaction tr(dm.Velquor);
        ejecute(tr,QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, TIDO_COD, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, "
                                          "TRAN_BODDES, TRAN_CONC, TRAN_REFER, TERC_NIT, TRAN_IMPTOS, TRAN_OBS, TRAN_ANULADO, "
                                          "TRAN_USUARIO) values (?, 13, ?, ?, ?, '01', '02', ?, ?, ?, ?, ?, 'N', ?)"),
                           {id, pref, numero, QDate(2026, 12, 10), QStringLiteral("SURTIDO DE LA SALA"), QStringLiteral("REQ-13"),
                            nit, imptos, obs, dm.usuario_actual});
        int item = 0;
        for (const Linea &l : lineas)
            ejecute(tr,
                QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, TRAS_CODBAR, ARTI_COD, TRAS_DESC, TRAS_CANT, "
                               "TRAS_UNIDAD, TRAS_FACTOR, TRAS_LOTE, TRAS_LOTEDES, TRAS_COSTO, TRAS_IVAPORC, TRAS_IVAMONTO, "
                               "TRAS_CONSUMO, TRAS_TOTAL, TRAS_ANULADO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                {id, ++item, l.codbar ? QVariant(QString::fromUtf8(l.codbar)) : QVariant(QString::fromLatin1(l.articulo)),
                 QString::fromLatin1(l.articulo), l.desc ? QVariant(QString::fromUtf8(l.desc)) : QVariant(), decimal(l.cant),
                 QString::fromLatin1(l.unidad), decimal(l.factor), l.lote ? QVariant(QString::fromLatin1(l.lote)) : QVariant(),
                 l.lote ? QVariant(QString::fromLatin1(l.lote)) : QVariant(), decimal(l.costo), decimal(l.ivaporc),
                 decimal(l.ivamonto), decimal(l.consumo), decimal(l.total)});
        tr.commit();
    }
    // A transfer of `n` lines of 100101 (line i: i units at 1000, VAT 19 %).
    void traslado_de(int id, int n, const QString &pref = QStringLiteral("ITA"))
    {
        static QList<QByteArray> textos;
        QList<Linea> lineas;
        for (int i = 1; i <= n; ++i) {
            textos << QByteArray::number(i) << QByteArray::number(i * 190) << QByteArray::number(i * 1190);
            const qsizetype k = textos.size() - 3;
            lineas << Linea{"100101", "UND", textos[k].constData(), "1", "1000", "19", textos[k + 1].constData(), "0",
                            textos[k + 2].constData()};
        }
        traslado(id, pref, QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')), lineas);
    }
    // Annuls a transfer as the search screen does: its flag.
    void anule(int id)
    {
        dm.Velquor.execute(QStringLiteral("update TRASFERENCIAS set TRAN_ANULADO = 'S' where TRAN_ID = ?"), {id});
    }
    // The item's last purchase cost from 2026-12-09 on: an entry of one base unit at `costo` (in the
    // item's lot when it has one).
    void ultimo_costo(const char *articulo, const char *costo, const char *lote = "")
    {
        static int id = 990000;
        // The ledger is written by the database's own procedures only: as the company's owner.
        loc.exec(loc.companyPath(), QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, ?, 1, ?, '01', ?, null, null, "
                                                   "'2026-12-09', 1, ?, null, 'C')"),
                 {++id, QString::fromLatin1(articulo), QString::fromLatin1(lote), decimal(costo)});
    }

    // The voucher that posted transfer `id`, with two local lines (a transfer's print reads none).
    void comprobante(int id)
    {
        const int consec = 9700 + id;
        // A document's voucher is its posting's to write: the owner puts it in, as a posting would.
        loc.exec(loc.companyPath(), QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                                   "ENCO_FECHA, ENCO_TIPOREF, ENCO_IDREF) values (?, 'TI', '0000', ?, '20261210', 13, ?)"),
                 {consec, QString::number(consec), id});
        for (int i = 1; i <= 2; ++i)
            loc.exec(loc.companyPath(), QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, "
                                                       "CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO) values (?, ?, ?, '890900123', "
                                                       "'TRASLADO', ?, ?)"),
                     {consec, i, i == 1 ? QStringLiteral("146505") : QStringLiteral("143505"),
                      QVariant::fromValue(db::Decimal(i == 1 ? 500 : 0)), QVariant::fromValue(db::Decimal(i == 1 ? 0 : 500))});
    }

    Impresion imprima(int id, Qt::Key tecla = Qt::Key_F2, bool pdf = true,
                      const std::function<void(Tfimprtrasferen *)> &antes = {})
    {
        return imprima_pantalla<Tfimprtrasferen>(QStringLiteral("Tfimprtrasferen"), fdmInv->id_traslado, id, tecla, pdf, antes);
    }

    TfdmInv inv;
};

}  // namespace impresion_traslado
