#pragma once

// The disbursement's print figure of bench_egreso: a disbursement paying 500 documents (small data: 50)
// with as many posting lines, printed to PDF on the demo's layout CE01 (Tfimpregreso made from its slot,
// its four print sources read, drawn and written) against reading its four print procedures bare
// (prepared, every row) plus drawing the same texts on a canvas and writing them to the same PDF, by
// turns in the same run: at most twice.

#include "medida.h"
#include "veredicto.h"
#include "platform/db/database.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "purchasing/impregreso.h"
#include "purchasing/pantallas_impresion_compras.h"
#include "receivables/dmcja.h"
#include "shell/impresorformato.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QString>

#include <chrono>
#include <cstdio>
#include <vector>

namespace egreso_impresion {

// The disbursement: `documentos` lines of the demo's first live purchase invoice, a voucher of as many
// lines referring to it. Its ledger rows are written once by its posting procedure (the line trigger,
// which rewrites them per line, is held while the lines go in). Its id.
inline int egreso_grande(db::Connection &admin, int documentos)
{
    const int id = admin.selectValue(QStringLiteral("execute procedure CAMBIE_ID_EGRESO")).toInt();
    const QVariant compra = admin.selectValue(QStringLiteral("select min(FACO_ID) from FACTURAS_COMPRA where FACO_ANULADO = 'N'"));
    const QVariant nit = admin.selectValue(QStringLiteral("select TERC_NIT from FACTURAS_COMPRA where FACO_ID = ?"), {compra});
    const QDate fecha(2026, 12, 10);
    admin.execute(QStringLiteral("alter trigger EGRESOS_DETALLE_AIUD inactive"));
    {
        db::Transaction tr(admin);
        db::Statement cab(tr, QStringLiteral("insert into EGRESOS (EGRE_ID, TIDO_COD, PREF_PRE, EGRE_NUMERO, EGRE_FECHA, EGRE_CONC, "
                                             "EGRE_MONTO, TERC_NIT, EGRE_NOMTERC, EGRE_TIPO, CAJA_ID, EGRE_USUARIO, NUMOK) "
                                             "values (?, 62, 'CE01', '700001', ?, 'Pago de quinientas facturas', ?, ?, "
                                             "'PROVEEDOR', '1', 1, 'ADMIN', 'S')"));
        cab.bindAll({id, fecha, 100 * documentos, nit});
        cab.execute();
        db::Statement linea(tr, QStringLiteral("insert into EGRESOS_DETALLE (EGRE_ID, EGDE_ITEM, EGDE_TIPODOC, EGDE_IDDOC, EGDE_PREFIJO, "
                                               "EGDE_NUMERO, EGDE_NUMPROV, EGDE_ABONO) values (?, ?, 21, ?, 'FCP', ?, ?, 100)"));
        for (int i = 1; i <= documentos; ++i) {
            linea.bindAll({id, i, compra, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("P%1").arg(i)});
            linea.execute();
        }
        db::Statement caja(tr, QStringLiteral("insert into EGRESOS_CAJA (EGRE_ID, EGCA_ITEM, CAJA_ID, FOPA_ID, EGCA_FECHA, EGCA_MONTO) "
                                              "values (?, 1, 1, 1, ?, ?)"));
        caja.bindAll({id, fecha, 100 * documentos});
        caja.execute();
        // The voucher's number from the vouchers' own generator: the postings timed beside it take theirs there too.
        const int consec = admin.selectValue(QStringLiteral("select gen_id(GEN_COMPROBANTE, 1) from RDB$DATABASE")).toInt();
        db::Statement enc(tr, QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
                                             "ENCO_TIPOREF, ENCO_IDREF) values (?, 'CE', '0000', ?, '20261210', 62, ?)"));
        enc.bindAll({consec, QString::number(consec), id});
        enc.execute();
        db::Statement det(tr, QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, CODE_CONCEPTO, "
                                             "CODE_DEBITO, CODE_CREDITO) values (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= documentos; ++i) {
            det.bindAll({consec, i, i % 2 ? QStringLiteral("220505") : QStringLiteral("110505"), nit,
                         QStringLiteral("PAGO FCP %1").arg(i), 100 * (i % 2), 100 * (1 - i % 2)});
            det.execute();
        }
        tr.commit();
    }
    admin.execute(QStringLiteral("alter trigger EGRESOS_DETALLE_AIUD active"));
    admin.execute(QStringLiteral("execute procedure ASIENTE_EGRESO(?)"), {id});
    return id;
}

// Reads the four print procedures bare, prepared, every row.
inline void lea_desnudo(db::Connection &conn, int id)
{
    db::Transaction tr(conn);
    for (const char *sql : {"select * from IMPR_EGRESO(?)", "select * from IMPR_FORMAPAGO(62, ?)",
                            "select * from IMPR_CONTABILIZACION(62, ?)", "select * from IMPR_CRUCES(62, ?)"}) {
        db::Statement s(tr, QString::fromLatin1(sql));
        s.bindAll({id});
        s.execute();
        while (s.fetch()) {
        }
    }
    tr.commit();
}

// The figure on disbursement `id` of egreso_grande (written before the program's connection opens: it
// holds a trigger for a moment). `vueltas` turns. Answers false when the print did not come out.
inline bool mida(db::Connection &programa, Tfdmcja &cja, int id, int documentos, int vueltas)
{
    registrar_impresiones_compras();
    QList<TImpresorFormato::Colocacion> colocaciones;
    print::ReportJob trabajo;
    print::PageSize hoja;
    int paginas = 0;
    auto imprima = [&] {
        cja.id_egreso_impresion = QString::number(id);
        QPointer<Tfimpregreso> w = qobject_cast<Tfimpregreso *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimpregreso")));
        if (!w)
            return;
        w->impresor->salida_pdf = true;
        w->imprima(false);
        colocaciones = w->impresor->colocaciones();
        trabajo = w->impresor->trabajo();
        hoja = w->impresor->documento().pageSize;
        paginas = w->impresor->documento().pageCount;
        delete w.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    imprima();
    if (colocaciones.isEmpty() || trabajo.outputFileName.isEmpty()) {
        std::fprintf(stderr, "the disbursement of %d documents did not print\n", documentos);
        return false;
    }
    // The raw reference: the same texts in the same fonts on the same pages, written to the same file.
    auto referencia = [&] {
        lea_desnudo(programa, id);
        print::RecordingCanvas canvas(hoja);
        int pagina = 1;
        for (const TImpresorFormato::Colocacion &c : colocaciones) {
            while (pagina < c.pagina) {
                canvas.newPage();
                ++pagina;
            }
            canvas.setFont(c.fuente);
            canvas.drawText(c.izquierda, c.arriba, c.impreso);
        }
        print::writeFile(canvas.takeDocument(), trabajo);
    };
    std::vector<double> propio, bruto;
    for (int v = 0; v < vueltas; ++v) {
        const std::vector<double> t = medida::turno(v, {[&] { return medida::cronometre(imprima); },
                                                        [&] { return medida::cronometre(referencia); }});
        propio.push_back(t[0] * 1000);
        bruto.push_back(t[1] * 1000);
    }
    std::printf("printing to PDF a disbursement of %d paid documents and %d posting lines (%d pages)\n", documentos, documentos,
                paginas);
    veredicto::razon("the disbursement printed to PDF (screen made, four sources read, drawn, written)", medida::mediana(propio),
                     "bare read of the four print procedures + the same texts drawn and written", medida::mediana(bruto), 2);
    return true;
}

}  // namespace egreso_impresion
