#pragma once

// What the tests of the purchase documents' prints stand on: the demo company with the data modules the
// prints and the label print use, purchase documents written as the suite's purchasing module writes
// them (as the owner), a voucher for a document, layouts each case stores, and the print screens opened
// as their consultations open them (the id in the print slot of Tfdmcmp, the screen by its class
// name), driven by keys and read back from the PDF they write.

#include "entradas/entrada_fixture.h"
#include "support/formato_prueba.h"
#include "support/textopdf.h"

#include "items/pantallas_articulos.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/print/document.h"
#include "purchasing/dmcmp.h"
#include "purchasing/dmcxp.h"
#include "purchasing/impresioncompra.h"
#include "purchasing/pantallas_impresion_compras.h"
#include "shell/impresorformato.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QKeyCombination>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <utility>

namespace impr_compras {

using db::Decimal;

// A line of a purchase document: item, quantity, unit price, VAT rate, consumption tax; its total is
// quantity × price + VAT + consumption tax.
struct Linea {
    const char *articulo;
    const char *cant;
    const char *precio;
    const char *iva = "0";
    const char *consumo = "0";
};

// A document's withholdings and sales project.
struct Totales {
    const char *rtefte = "0", *rteiva = "0", *rteica = "0";
    const char *negocio = "";
};

class ImprComprasTest : public entrada_fixture::DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_articulos();
        registrar_impresiones_compras();
        setConfigs({{modulo(), "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"},
                    {"INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", "NO"},
                    {"COMPRAS", "DOCUMENTOS", "CODIGO DE LISTA DE PRECIOS A IMPRIMIR EN DOCUMENTOS", ""}});
        for (int tipo : {21, 22, 24})
            exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) values (?, 'TP', '000001') "
                                "matching (TIDO_COD, PREF_PRE)"),
                 {tipo});
    }
    const char *modulo()
    {
        modulo_ = dm.modulo_actual.toLatin1();
        return modulo_.constData();
    }

    // --- the documents --------------------------------------------------------------------------------
    // A registered purchase document of `tipo` (21, 22, 24) of prefix "TP", number `numero`, of the demo
    // supplier 890900123 in warehouse 01, with `lineas`. The header's total is the lines' total.
    int documento(int tipo, const char *numero, const QList<Linea> &lineas, const Totales &t = Totales())
    {
        struct Tablas {
            const char *id_proc, *cab, *det, *id, *p, *l;
        };
        const Tablas tb = tipo == 21   ? Tablas{"CAMBIE_ID_COMPRAS", "FACTURAS_COMPRA", "FACTURAS_COMPRAS_DETALLE", "FACO_ID", "FACO", "FCDE"}
                          : tipo == 22 ? Tablas{"CAMBIE_ID_REMIPROV", "REMISION_PROVEEDOR", "REMISION_PROVEEDOR_DET", "REPR_ID", "REPR", "RPVD"}
                                       : Tablas{"CAMBIE_ID_DEVOLPROV", "DEVOLUCIONES_COMPRAS", "DEVOLUCIONES_COMPRAS_DET", "DVCO_ID", "DVCO", "DVCD"};
        const auto s = [](const char *t) { return QString::fromLatin1(t); };
        const int id = value(QStringLiteral("execute procedure %1").arg(s(tb.id_proc))).toInt();
        Decimal total(0), iva(0), consumo(0);
        for (const Linea &l : lineas) {
            const Decimal base = dec(l.cant) * dec(l.precio);
            const Decimal v = (base * dec(l.iva) / Decimal(100)).roundTo(2);
            total = total + base + v + dec(l.consumo);
            iva = iva + v;
            consumo = consumo + dec(l.consumo);
        }
        (void)consumo;
        const QString p = s(tb.p);
        QString columnas = QStringLiteral("%1, PREF_PRE, %2_NUMERO, TERC_NIT, %2_FECHA, BODE_COD, %2_IVAMONTO, %2_TOTAL")
                               .arg(s(tb.id), p);
        QVariantList valores{id, QStringLiteral("TP"), QString::fromLatin1(numero), QStringLiteral("890900123"),
                             QDate(2026, 12, 10), QStringLiteral("01"), QVariant::fromValue(iva), QVariant::fromValue(total)};
        if (tipo != 22) {
            columnas += QStringLiteral(", %1_RTFTEMONTO, %1_RTICAMONTO").arg(p);
            valores << QVariant::fromValue(dec(t.rtefte)) << QVariant::fromValue(dec(t.rteica));
            columnas += tipo == 21 ? QStringLiteral(", FACO_RTIVAMONTO") : QStringLiteral(", DVCO_RTIVAMONTO");
            valores << QVariant::fromValue(dec(t.rteiva));
        }
        columnas += QStringLiteral(", %1_NEGOCIO").arg(p);
        valores << QString::fromLatin1(t.negocio);
        QStringList marcas;
        for (int i = 0; i < valores.size(); ++i)
            marcas << QStringLiteral("?");
        exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(s(tb.cab), columnas, marcas.join(u',')), valores);
        int item = 0;
        for (const Linea &l : lineas) {
            const Decimal base = dec(l.cant) * dec(l.precio);
            const Decimal v = (base * dec(l.iva) / Decimal(100)).roundTo(2);
            const QString lp = s(tb.l);
            exec(QStringLiteral("insert into %1 (%2, %3_ITEM, ARTI_COD, BODE_COD, %3_CANT, %3_UNIDAD, %3_FACTOR, %3_PRUNIT, "
                                "%3_IVAPORC, %3_IVAMONTO, %3_CONSUMO, %3_TOTAL) values (?, ?, ?, '01', ?, 'UND', 1, ?, ?, ?, ?, ?)")
                     .arg(s(tb.det), s(tb.id), lp),
                 {id, ++item, QString::fromLatin1(l.articulo), QVariant::fromValue(dec(l.cant)), QVariant::fromValue(dec(l.precio)),
                  QVariant::fromValue(dec(l.iva)), QVariant::fromValue(v), QVariant::fromValue(dec(l.consumo)),
                  QVariant::fromValue(base + v + dec(l.consumo))});
        }
        return id;
    }

    // The voucher that posted document (`tipo`, `id`), with `n` local lines: account 143505 debits and
    // 220505 credits, in turns; line i carries the concept "ASIENTO i".
    void comprobante(int tipo, int id, int n)
    {
        const int consec = 9000 + tipo * 10 + id;
        // A document's voucher is its posting's to write: the owner puts it in, as a posting would.
        loc.exec(loc.companyPath(), QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                                   "ENCO_FECHA, ENCO_TIPOREF, ENCO_IDREF) values (?, 'EC', '0000', ?, '20261210', ?, ?)"),
                 {consec, QString::number(consec), tipo, id});
        for (int i = 1; i <= n; ++i)
            loc.exec(loc.companyPath(), QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, "
                                                       "CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO, PROY_COD, CENT_COD, SUBC_COD) "
                                                       "values (?, ?, ?, '890900123', ?, ?, ?, 'P1', 'C1', 'S1')"),
                     {consec, i, i % 2 ? QStringLiteral("143505") : QStringLiteral("220505"), QStringLiteral("ASIENTO %1").arg(i),
                      QVariant::fromValue(Decimal(i % 2 ? 100 * i : 0)), QVariant::fromValue(Decimal(i % 2 ? 0 : 100 * i))});
    }

    // --- the layouts ----------------------------------------------------------------------------------
    // A layout of `tipo` for `prefijo` with its data items (support/formato_prueba.h).
    void formato(int tipo, const QString &prefijo, int nroitems, const char *paginas, int entrelinea,
                 const QList<ItemFormato> &items)
    {
        escriba_formato(admin, tipo, prefijo, nroitems, paginas, entrelinea, items);
    }

    // --- the print --------------------------------------------------------------------------------------
    // What one opening of a print screen left: the screen still open or not, the PDF's text and pages,
    // where each keyword was drawn.
    struct Impresion {
        bool abierta = false;
        bool impreso = false;
        QString pdf;
        QString archivo;
        QStringList paginas;
        QList<TImpresorFormato::Colocacion> colocaciones;
        QString titulo;
        print::Document documento;
    };

    static QString *ranura(int tipo, Tfdmcmp &c)
    {
        return tipo == 21 ? &c.id_factura_compra_impresion
               : tipo == 22 ? &c.id_remision_proveedor_impresion
                            : &c.id_devolucion_compra_impresion;
    }
    static const char *clase(int tipo)
    {
        switch (tipo) {
        case 51: return "Tfimprnotadbp";
        case 52: return "Tfimprnotacrp";
        case 53: return "Tfimpraplicacionp";
        case 55: return "Tfimpranticipoprv";
        }
        return tipo == 21 ? "Tfimprfacturac" : tipo == 22 ? "Tfimprremisionc" : "Tfimprdevolucionc";
    }
    // The slot a consultation writes the document's id into before it opens the print: the purchase
    // documents' print slots of Tfdmcmp, the supplier account documents' own slots of Tfdmcxp.
    QString *ranura_de(int tipo)
    {
        switch (tipo) {
        case 51: return &cxp.id_nota_debito_proveedor;
        case 52: return &cxp.id_nota_credito_proveedor;
        case 53: return &cxp.id_aplicacion_proveedor;
        case 55: return &cxp.id_anticipo_proveedor;
        }
        return ranura(tipo, cmp);
    }

    // A print screen shown and made the active window as its consultation leaves it; `antes` runs on it,
    // then the keys are typed where the focus is, as long as the screen stays open.
    template <typename W>
    static void muestre_y_teclee(const QPointer<W> &w, const std::function<void(W *)> &antes,
                                 const QList<QKeyCombination> &teclas)
    {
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
    }

    // The print screen of `tipo` as its consultation opens it: the id in its slot, the screen made by
    // its class name and shown; `antes` runs on it, then the keys are typed on it.
    Impresion imprima(int tipo, int id, const QList<QKeyCombination> &teclas = {QKeyCombination(Qt::Key_F2)},
                      const std::function<void(TImpresionCompra *)> &antes = {})
    {
        Impresion r;
        QString &slot = *ranura_de(tipo);
        slot = QString::number(id);
        QPointer<TImpresionCompra> w =
            qobject_cast<TImpresionCompra *>(RegistroPantallas::instancia().crear(QString::fromLatin1(clase(tipo))));
        if (!w) {
            ADD_FAILURE() << clase(tipo) << " did not open";
            return r;
        }
        EXPECT_TRUE(slot.isEmpty());
        w->impresor->salida_pdf = true;
        const QDir carpeta(loc.installFolder());
        for (const QString &archivo : carpeta.entryList({QStringLiteral("*.PDF")}))
            QFile::remove(carpeta.filePath(archivo));
        muestre_y_teclee(w, antes, teclas);
        r.abierta = w && w->isVisible();
        if (w) {
            r.impreso = w->impreso();
            r.colocaciones = w->impresor->colocaciones();
            r.titulo = w->impresor->titulo;
            r.documento = w->impresor->documento();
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
    static QList<std::pair<int, QString>> dibujado(const Impresion &r, const QString &clave)
    {
        QList<std::pair<int, QString>> v;
        for (const TImpresorFormato::Colocacion &c : r.colocaciones)
            if (c.clave == clave && !c.impreso.isEmpty())
                v << std::pair{c.pagina, c.impreso};
        return v;
    }
    // The tops (inches) where a keyword was drawn on page `pagina`.
    static QList<double> alturas(const Impresion &r, const QString &clave, int pagina)
    {
        QList<double> v;
        for (const TImpresorFormato::Colocacion &c : r.colocaciones)
            if (c.clave == clave && c.pagina == pagina && !c.impreso.isEmpty())
                v << c.arriba;
        return v;
    }
    static QString moneda(const char *valor) { return TImpresorFormato::formatee_numero(dec(valor), 2, true, QLocale()); }
    static QString numero(const char *valor, int decimales = 2)
    {
        return TImpresorFormato::formatee_numero(dec(valor), decimales, false, QLocale());
    }

    Tfdmcmp cmp;
    Tfdmcxp cxp;
    QByteArray modulo_;
};

}  // namespace impr_compras
