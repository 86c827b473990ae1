// The returned cheque's print (Tfimprdevcheque) as its consultation opens it: the id in the banks data
// module's slot (left as it was), F2, the PDF and what each keyword drew; a returned cheque whose third
// party is missing finds no layout; its voucher's lines over two pages with the header on each and the
// logo on the first alone.

#include "ventas/caja_impr_fixture.h"

#include "receivables/dmbnc.h"
#include "receivables/imprdevcheque.h"

#include <QImage>
#include <QPainter>

namespace devcheque_impr_test {

using caja_impr::CajaImprTest;
using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;

class DevchequeImprTest : public CajaImprTest {
protected:
    void SetUp() override
    {
        CajaImprTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(fdmbnc, &bnc);
        configure("GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", QStringLiteral("NO"));
        exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_ACTIVO) values (77, 'TD', '000001', 'S') "
                            "matching (TIDO_COD, PREF_PRE)"));
    }

    // A returned cheque of prefix TD deposited in the demo's account 1 (BANCOLOMBIA), given by `nit`.
    int devolucion(const QString &nit = caja_suite::kClinica, bool anulado = false)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_DEVOLCHEQ")).toInt();
        exec(QStringLiteral("insert into DEVOLUCION_CHEQUES (DVCH_ID, CUBA_COD, PRBA_PREF, DVCH_NUMDOC, DVCH_FECHA, DVCH_CONC, DVCH_BANCO, "
                            "DVCH_CUENTA, DVCH_NROCH, DVCH_FECCH, DVCH_MONTO, DVCH_CARTERA, TERC_NIT, DVCH_NOMTERC, DVCH_ANULADO, "
                            "DVCH_USUARIO) values (?, 1, 'TD', ?, '2026-12-05', 'Fondos insuficientes', '51', '0550998877', "
                            "'000777', '2026-11-30', 50000, 'N', ?, 'GIRADOR', ?, 'ADMIN')"),
             {id, numero(id), nit, QString::fromLatin1(anulado ? "S" : "N")});
        return id;
    }

    struct Resultado {
        bool abierta = false;
        bool impreso = false;
        QList<TImpresorFormato::Colocacion> colocaciones;
        print::Document documento;
        QString titulo;
        QString pdf;
    };
    // F2 on the print as the consultation opens it; `antes` runs on the screen first.
    Resultado imprima_devolucion(int id, const std::function<void(Tfimprdevcheque *)> &antes = {})
    {
        Resultado r;
        bnc.id_devolucion_cheque = QString::number(id);
        QPointer<Tfimprdevcheque> w =
            qobject_cast<Tfimprdevcheque *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprdevcheque")));
        if (!w) {
            ADD_FAILURE() << "Tfimprdevcheque did not open";
            return r;
        }
        w->impresor->salida_pdf = true;
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        if (antes)
            antes(w);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), Qt::Key_F2);
        r.abierta = w && w->isVisible();
        if (w) {
            r.impreso = w->impreso();
            r.colocaciones = w->impresor->colocaciones();
            r.documento = w->impresor->documento();
            r.titulo = w->impresor->titulo;
            if (!w->impresor->archivo_salida().isEmpty())
                r.pdf = textoPdf(w->impresor->archivo_salida());
        }
        delete w.data();
        // The print reads the slot and leaves it as it found it.
        EXPECT_EQ(bnc.id_devolucion_cheque, QString::number(id));
        return r;
    }
    static QStringList textos(const Resultado &r, const char *clave)
    {
        QStringList v;
        for (const TImpresorFormato::Colocacion &c : r.colocaciones)
            if (c.clave == QLatin1String(clave) && !c.impreso.isEmpty())
                v << c.impreso;
        return v;
    }

    Tfdmbnc bnc;
};

// The returned cheque's keywords, "FECHA LETRAS" the short date as "FECHA"; the job's title; the screen
// closes after F2.
TEST_F(DevchequeImprTest, TheReturnedChequePrintsItsValues)
{
    formato(77, QStringLiteral("TD"), 10, "S", 30,
            {{"PREFIJO", 100, 100, 4}, {"NUMERO", 300, 100, 6}, {"FECHA", 600, 100, 10}, {"FECHA LETRAS", 900, 100, 30},
             {"COD CUENTA", 100, 200, 5}, {"NOMBRE BANCO", 300, 200, 30}, {"NRO CUENTA", 900, 200, 15},
             {"BANCO", 100, 300, 2}, {"CTA CHEQUE", 300, 300, 15}, {"NRO CHEQUE", 700, 300, 10},
             {"MONTO", 1400, 300, 0, "N", "2"}, {"TERCERO NIT", 100, 400, 15}, {"TERCERO NOMBRE", 400, 400, 40},
             {"CARTERA", 1200, 400, 1}, {"CONCEPTO", 100, 500, 40}});
    const int id = devolucion();
    const Resultado r = imprima_devolucion(id);
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_TRUE(r.impreso);
    EXPECT_FALSE(r.abierta);
    EXPECT_EQ(r.titulo, QStringLiteral("Devolución No. TD") + numero(id));
    const struct {
        const char *clave;
        QString valor;
    } esperados[] = {
        {"PREFIJO", QStringLiteral("TD")},
        {"NUMERO", numero(id)},
        {"FECHA", QStringLiteral("2026/12/05")},
        {"FECHA LETRAS", QStringLiteral("2026/12/05")},
        {"COD CUENTA", QStringLiteral("1")},
        {"NOMBRE BANCO", QStringLiteral("BANCOLOMBIA")},
        {"BANCO", QStringLiteral("51")},
        {"CTA CHEQUE", QStringLiteral("0550998877")},
        {"NRO CHEQUE", QStringLiteral("000777")},
        {"MONTO", numero2("50000")},
        {"TERCERO NIT", caja_suite::kClinica},
        {"CARTERA", QStringLiteral("N")},
        {"CONCEPTO", QStringLiteral("Fondos insuficientes")},
    };
    for (const auto &e : esperados) {
        SCOPED_TRACE(e.clave);
        EXPECT_EQ(textos(r, e.clave), QStringList{e.valor});
    }
    EXPECT_TRUE(r.pdf.contains(QStringLiteral("CLINICA"))) << r.pdf.toStdString();
}

// No print row (a third party missing from TERCEROS), or no layout for type 77 and the prefix: the
// layout is not found, nothing prints, and the screen closes all the same.
TEST_F(DevchequeImprTest, WithoutAPrintRowOrALayoutNothingPrints)
{
    formato(77, QStringLiteral("TD"), 10, "S", 30, {{"NUMERO", 300, 100, 6}});
    struct Caso {
        const char *nombre;
        QString nit;
        bool formato;
    };
    const Caso casos[] = {{"a third party missing", QStringLiteral("999999999"), true},
                          {"no layout of the prefix", caja_suite::kClinica, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!c.formato)
            exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 77 and PREF_PRE = 'TD'"));
        dialogs.clear();
        const Resultado r = imprima_devolucion(devolucion(c.nit));
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
        EXPECT_FALSE(r.impreso);
        EXPECT_FALSE(r.abierta);
        EXPECT_TRUE(r.colocaciones.isEmpty());
    }
}

// Five posting lines on a layout of four rows a page: three on the first page (one spacing below their
// items), two on the second; the header items and texts on both pages, the logo on the first only.
TEST_F(DevchequeImprTest, PostingsOverTwoPagesRedrawTheHeaderButNotTheLogo)
{
    formato(77, QStringLiteral("TD"), 4, "S", 30,
            {{"LOGO COMPANIA", 100, 50, 100}, {"NUMERO", 1100, 100, 6}, {"TERCERO NOMBRE", 300, 200, 40},
             {"CUENTA CONTABLE", 100, 400, 8, "S"}, {"DEBITO CONTABLE", 900, 400, 0, "S", "2"},
             {"CREDITO CONTABLE", 1300, 400, 0, "S", "2"}});
    exec(QStringLiteral("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, "
                        "FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA) "
                        "values (77, 'TD', 1, 'T', 900, 50, 0, 0, 'DEVOLUCION DE CHEQUE', 'Arial', 9, 'S', 1)"));
    const int id = devolucion();
    comprobante(77, id, 5);
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    const Resultado r = imprima_devolucion(id, [logo](Tfimprdevcheque *w) {
        w->impresor->agregue(QStringLiteral("LOGO COMPANIA"), Bloque::Pagina, Clase::Imagen, [logo] { return QVariant(logo); });
    });
    ASSERT_TRUE(r.impreso);
    QList<int> paginas;
    for (const TImpresorFormato::Colocacion &c : r.colocaciones)
        if (c.clave == QLatin1String("CUENTA CONTABLE"))
            paginas << c.pagina;
    EXPECT_EQ(paginas, (QList<int>{1, 1, 1, 2, 2}));
    EXPECT_EQ(r.documento.pageCount, 2);
    for (int p : {1, 2}) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(r.documento.findText(numero(id), p));
        EXPECT_TRUE(r.documento.findText(QStringLiteral("DEVOLUCION DE CHEQUE"), p));
    }
    EXPECT_EQ(r.documento.count(print::Element::Image, 1), 1);
    EXPECT_EQ(r.documento.count(print::Element::Image, 2), 0);
}

}  // namespace devcheque_impr_test
