#pragma once

// What the tests of the cash documents' prints stand on: the cash tests' suite (one copy of the demo
// company per test suite, the data modules, the recording dialogs, a fixed clock); receipts and
// provisional receipts written as the suite's cash module writes them (the owner's connection), layouts
// each case stores, and the print screens opened as their consultations open them (the id in the print
// slot of Tfdmcja, the screen by its class name), driven by keys and read back from the PDF they write
// and from where each keyword was drawn.

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/print/document.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "platform/ui/statusline.h"
#include "receivables/dmcja.h"
#include "receivables/impresioncaja.h"
#include "receivables/pantallas_impresion_caja.h"
#include "shell/dm.h"
#include "shell/impresorformato.h"
#include "shell/pantallas.h"
#include "support/decimal_texto.h"
#include "ventas/caja_suite.h"
#include "support/formato_prueba.h"
#include "support/location.h"
#include "support/textopdf.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyCombination>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace caja_impr {

using db::Decimal;
using ::dec;
using caja_suite::qd;

// A paid document's line: amount, withholdings at source, of VAT, of industry and commerce, CREE, discount.
struct Pagado {
    const char *abono = "1000";
    const char *rtfte = "0", *rtiva = "0", *rtica = "0", *rcree = "0", *dtof = "0";
};

class CajaImprTest : public caja_suite::CajaSuite {
protected:
    void SetUp() override
    {
        CajaSuite::SetUp();
        if (HasFatalFailure())
            return;
        configure("GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO");
        configure("DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DEL DOCUMENTO", "NO");
        registrar_impresiones_caja();
        // The tests' receipts have prefixes of their own, whose layouts each case writes: the demo's keep theirs.
        for (const auto &[tipo, prefijo] : {std::pair{61, "TC"}, std::pair{65, "TP"}})
            exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_ACTIVO) values (?, ?, '000001', 'S') "
                                "matching (TIDO_COD, PREF_PRE)"),
                 {tipo, QString::fromLatin1(prefijo)});
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QApplication::processEvents();
        CajaSuite::TearDown();
    }

    void configure(const char *categoria, const char *propiedad, const QString &valor, const char *modulo = "CAJA")
    {
        exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                            "values (?, ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
             {QString::fromLatin1(modulo), QString::fromLatin1(categoria), QString::fromLatin1(propiedad), valor});
        dm.cargue_configuracion();
    }

    // --- the documents ---------------------------------------------------------------------------------
    // A registered cash receipt of prefix TC of the demo customer, dated `fecha`, with one paid line of
    // FV000001 per entry of `pagados`, `pagos` payment lines (item i pays 100 × i in cash) and `cruces`
    // crossings of the purchase invoice FCP000002 (item i takes 10 × i off it).
    int recibo(const QDate &fecha, const QList<Pagado> &pagados, int pagos, int cruces, bool anulado = false)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_RECICAJA")).toInt();
        exec(QStringLiteral("insert into RECIBOS_CAJA (RECA_ID, CAJA_ID, TIDO_COD, PREF_PRE, RECA_NUMERO, RECA_FECHA, RECA_CONC, "
                            "RECA_MONTO, RECA_RTFTEMONTO, RECA_DTOF, RECA_EXEDENTE, RECA_OBS, TERC_NIT, RECA_NOMTERC, RECA_ANULADO, "
                            "COBR_COD, RECA_USUARIO, RECA_FECAPL) values (?, 1, 61, 'TC', ?, ?, 'Abono de prueba', 123456.78, 10, "
                            "20, 30, 'Observado', ?, 'CLINICA SANTA MARIA DEL LAGO', 'N', 1, 'ADMIN', ?)"),
             {id, numero(id), fecha, caja_suite::kClinica, fecha.addDays(1)});
        int item = 0;
        for (const Pagado &p : pagados)
            exec(QStringLiteral("insert into RECIBOS_CAJA_DETALLE (RECA_ID, RCDE_ITEM, RCDE_TIPODOC, RCDE_IDDOC, RCDE_PREFIJO, "
                                "RCDE_NUMERO, RCDE_ABONO, RCDE_RTFTE, RCDE_RTIVA, RCDE_RTICA, RCDE_RCREE, RCDE_DTOF, RCDE_SUCURSAL) "
                                "values (?, ?, 31, ?, 'FV', '000001', ?, ?, ?, ?, ?, ?, '01')"),
                 {id, ++item, factura1, qd(p.abono), qd(p.rtfte), qd(p.rtiva), qd(p.rtica), qd(p.rcree), qd(p.dtof)});
        for (int i = 1; i <= pagos; ++i)
            exec(QStringLiteral("insert into RECIBOS_CAJA_PAGO (RECA_ID, RCPA_ITEM, FOPA_ID, RCPA_FECHA, RCPA_MONTO) values (?, ?, 1, ?, ?)"),
                 {id, i, fecha, 100 * i});
        for (int i = 1; i <= cruces; ++i)
            exec(QStringLiteral("insert into RECIBOS_CAJA_CRUCEC (RECA_ID, RCCR_ITEM, RCCR_TIPODOC, RCCR_IDDOC, RCCR_PREFIJO, "
                                "RCCR_NUMERO, RCCR_NUMPROV, RCCR_ABONO) values (?, ?, 21, ?, 'FCP', '000002', ?, ?)"),
                 {id, i, compra2, QStringLiteral("PRV-%1").arg(i), 10 * i});
        if (anulado)
            exec(QStringLiteral("update RECIBOS_CAJA set RECA_ANULADO = 'S' where RECA_ID = ?"), {id});
        return id;
    }
    // A registered provisional receipt of prefix TP with `pagados` paid lines of FV000001 (each 1,000)
    // and `pagos` payment lines.
    int provisional(int pagados, int pagos)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_RECIPROV")).toInt();
        exec(QStringLiteral("insert into RECIBO_PROVISIONAL (RCPR_ID, TIDO_COD, PREF_PRE, RCPR_NUMERO, RCPR_FECHA, TERC_NIT, RCPR_NOMTERC, "
                            "CAJA_ID, VEND_COD, RCPR_CONC, RCPR_MONTO, RCPR_RTCREE, RCPR_ANULADO, RCPR_USUARIO, SUCU_ID) "
                            "values (?, 65, 'TP', ?, '2026-12-10', ?, 'CLINICA SANTA MARIA DEL LAGO', 1, 1, 'Cobro de prueba', 5000, "
                            "0, 'N', 'ADMIN', 1)"),
             {id, numero(id), caja_suite::kClinica});
        for (int i = 1; i <= pagados; ++i)
            exec(QStringLiteral("insert into RECIBO_PROVISIONAL_DETALLE (RCPR_ID, RPDE_ITEM, RPDE_TIPODOC, RPDE_IDDOC, RPDE_PREFDOC, "
                                "RPDE_NUMDOC, RPDE_ABONO) values (?, ?, 31, ?, 'FV', '000001', 1000)"),
                 {id, i, factura1});
        for (int i = 1; i <= pagos; ++i)
            exec(QStringLiteral("insert into RECIBO_PROVISIONAL_PAGO (RCPR_ID, RPPA_ITEM, FOPA_ID, RPPA_FECHA, RPPA_MONTO) "
                                "values (?, ?, 1, '2026-12-10', ?)"),
                 {id, i, 100 * i});
        return id;
    }

    // The voucher that posted document (`tipo`, `id`), with `n` local lines: account 110505 debits and
    // 130505 credits, in turns.
    void comprobante(int tipo, int id, int n)
    {
        const int consec = 70000 + id;
        exec(QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
                            "ENCO_TIPOREF, ENCO_IDREF) values (?, 'EC', '0000', ?, '20261210', ?, ?)"),
             {consec, QString::number(consec), tipo, id});
        for (int i = 1; i <= n; ++i)
            exec(QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, CODE_CONCEPTO, "
                                "CODE_DEBITO, CODE_CREDITO) values (?, ?, ?, ?, ?, ?, ?)"),
                 {consec, i, i % 2 ? QStringLiteral("110505") : QStringLiteral("130505"), caja_suite::kClinica,
                  QStringLiteral("ASIENTO %1").arg(i), 100 * (i % 2), 100 * (1 - i % 2)});
    }

    // --- the layouts ---------------------------------------------------------------------------------
    void formato(int tipo, const QString &prefijo, int nroitems, const char *paginas, int entrelinea,
                 const QList<ItemFormato> &items)
    {
        escriba_formato(admin, tipo, prefijo, nroitems, paginas, entrelinea, items);
    }

    // --- the print --------------------------------------------------------------------------------------
    struct Impresion {
        bool abierta = false;
        bool impreso = false;
        bool general = false;
        QString pdf;
        QString archivo;
        QStringList paginas;
        QList<TImpresorFormato::Colocacion> colocaciones;
        QString titulo;
        print::Document documento;
        print::ReportJob trabajo;
        int corridas = 0;
    };
    static const char *clase(int tipo) { return tipo == 61 ? "Tfimprrecicaja" : "Tfimprreciprov"; }
    QString &ranura(int tipo) { return tipo == 61 ? cja.id_recibo_impresion : cja.id_recibo_provisional_impresion; }

    // The print screen of `tipo` as its consultation opens it: the id in its slot, the screen made by its
    // class name and shown; `antes` runs on it (a PDF for every print unless it says otherwise), then the
    // keys are typed where the focus is, as long as the screen stays open.
    Impresion imprima(int tipo, int id, const QList<QKeyCombination> &teclas = {QKeyCombination(Qt::Key_F2)},
                      const std::function<void(TImpresionCaja *)> &antes = {})
    {
        return imprima_pantalla<TImpresionCaja>(QString::fromLatin1(clase(tipo)), ranura(tipo), id, teclas, antes,
                                                [](TImpresionCaja *w, Impresion &r) { r.general = w->formato_general(); });
    }

    // The same for any print screen of class `T` registered as `clase` and opened through `ranura`;
    // `despues` reads what else the kind tells before the screen goes.
    template <typename T>
    Impresion imprima_pantalla(const QString &clase, QString &ranura, int id, const QList<QKeyCombination> &teclas,
                               const std::function<void(T *)> &antes, const std::function<void(T *, Impresion &)> &despues = {})
    {
        Impresion r;
        ranura = QString::number(id);
        QPointer<T> w = qobject_cast<T *>(RegistroPantallas::instancia().crear(clase));
        if (!w) {
            ADD_FAILURE() << clase.toStdString() << " did not open";
            return r;
        }
        EXPECT_TRUE(ranura.isEmpty());
        w->impresor->salida_pdf = true;
        const QDir carpeta(loc_->installFolder());
        for (const QString &archivo : carpeta.entryList({QStringLiteral("*.PDF")}))
            QFile::remove(carpeta.filePath(archivo));
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        if (antes)
            antes(w);
        for (const QKeyCombination t : teclas) {
            if (!w || !w->isVisible())
                break;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), t.key(), t.keyboardModifiers());
        }
        r.abierta = w && w->isVisible();
        if (w) {
            r.impreso = w->impreso();
            if (despues)
                despues(w, r);
            r.colocaciones = w->impresor->colocaciones();
            r.titulo = w->impresor->titulo;
            r.documento = w->impresor->documento();
            r.trabajo = w->impresor->trabajo();
            r.corridas = w->impresor->corridas_dibujadas;
            r.archivo = w->impresor->archivo_salida();
            if (!r.archivo.isEmpty()) {
                r.pdf = textoPdf(r.archivo);
                r.paginas = r.pdf.split(u'\f');
                if (!r.paginas.isEmpty() && r.paginas.last().trimmed().isEmpty())
                    r.paginas.removeLast();
            }
            if (r.abierta)
                QTest::keyClick(w.data(), Qt::Key_Escape);
        }
        delete w.data();
        return r;
    }

    // What was drawn for a keyword, in order: (page, text).
    static QList<std::pair<int, QString>> dibujado(const Impresion &r, const char *clave)
    {
        QList<std::pair<int, QString>> v;
        for (const TImpresorFormato::Colocacion &c : r.colocaciones)
            if (c.clave == QLatin1String(clave) && !c.impreso.isEmpty())
                v << std::pair{c.pagina, c.impreso};
        return v;
    }
    // The pages a keyword was drawn on, one entry per drawing.
    static QList<int> paginas_de(const Impresion &r, const char *clave)
    {
        QList<int> v;
        for (const auto &[pagina, texto] : dibujado(r, clave))
            v << pagina;
        return v;
    }
    // The tops (inches) where a keyword was drawn on page `pagina`.
    static QList<double> alturas(const Impresion &r, const char *clave, int pagina)
    {
        QList<double> v;
        for (const TImpresorFormato::Colocacion &c : r.colocaciones)
            if (c.clave == QLatin1String(clave) && c.pagina == pagina && !c.impreso.isEmpty())
                v << c.arriba;
        return v;
    }
    // Where a keyword was first drawn across (inches).
    static double izquierda(const Impresion &r, const char *clave)
    {
        for (const TImpresorFormato::Colocacion &c : r.colocaciones)
            if (c.clave == QLatin1String(clave) && !c.impreso.isEmpty())
                return c.izquierda;
        return -1;
    }
    // One layout unit across, in inches, on letter paper.
    static double ancho() { return TImpresorFormato::escala(8.5, 1500).toDouble(); }
    // One layout unit down, in inches, on letter paper.
    static double unidad() { return TImpresorFormato::escala(11.0, 2000).toDouble(); }
    static QString numero2(const char *valor) { return TImpresorFormato::formatee_numero(dec(valor), 2, false, QLocale()); }
    static QString moneda(const char *valor) { return TImpresorFormato::formatee_numero(dec(valor), 2, true, QLocale()); }

};

}  // namespace caja_impr
