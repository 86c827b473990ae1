// Every print layout the demo company ships, printed by its own print screen on the demo's documents
// of its prefix as a clerk prints them (the document's id in the screen's slot, F2, a PDF file): the
// PDF read back with pdftotext shows every caption of the layout and every figure whole, and on the
// page no two texts lie over each other, no item is drawn wider than the box the engine gave it and
// no two items' boxes overlap (docs/formatos.md, "Boxes").

#include "fixture.h"

#include "accounting/dmcnt.h"
#include "items/imprarticulo.h"
#include "parties/dmter.h"
#include "receivables/dmbnc.h"
#include "receivables/dmcja.h"
#include "sales/dmfact.h"
#include "shell/dm.h"
#include "stock/dminv.h"
#include "support/programatest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// The text of a PDF with every run of blanks as one blank, so a caption is found whatever the
// columns pdftotext laid around it.
QString compacto(const QString &texto)
{
    // Blanks here include line breaks and the form feed between pages, so a caption the tool broke
    // over two lines still matches: "Entrada  de", a line break, then "mercancía" becomes "Entrada
    // de mercancía". The expression is static so that it is compiled once for the many calls of
    // the test.
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return QString(texto).replace(blancos, QStringLiteral(" "));
}

// One shipped layout: the print screen that prints on it and the demo documents it prints.
struct FormatoDemo {
    // Read as UTF-8, since the names carry accents; the prefix, the screen's class name and the
    // query are read as Latin-1 and so must stay plain ASCII.
    const char *nombre;
    // With the prefix it is the key under which the captions are looked up. Neither is handed to
    // the print screen, so a row must name the layout its screen really prints on, or the captions
    // of another layout would be looked for.
    int tipo;
    const char *prefijo;
    const char *pantalla;
    // The ids of the demo's documents printed on the layout.
    const char *documentos;
    // Hands a document's id to the print screen as its opener does.
    std::function<void(const QString &id)> entregue;
    // A row leaves it out to print with F2. The first two rows differ by it: they share screen,
    // slot and query, and the F10 one is checked against the captions of another prefix.
    Qt::Key tecla = Qt::Key_F2;
};

// Googletest finds this overload by the argument's namespace, so it must stay in the same
// namespace as the struct; without it a failing case would show its parameter as raw bytes.
void PrintTo(const FormatoDemo &f, std::ostream *os)
{
    *os << f.nombre;
}

// The row's name in letters and digits: the case's name and the kept files'.
QString nombre_caso(const FormatoDemo &f)
{
    // Form D splits an accented letter into the letter and its mark, and the filter then drops the
    // mark: "orden de producción 0000" gives "ordendeproduccion0000" and "egreso 0000 (F10)" gives
    // "egreso0000F10". Googletest wants case names that are unique and made of such characters, so
    // two rows must not differ only in blanks or punctuation.
    QString limpio;
    for (QChar c : QString::fromUtf8(f.nombre).normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            limpio += c;
    return limpio;
}

// The list is built on the first call. The lambdas capture nothing and reach the data modules only
// when they run, so building the list for the test registration needs no module to be ready. The
// first column of each query must be what the row's lambda takes: an id, or an article code for
// the labels.
const QList<FormatoDemo> &formatos_demo()
{
    static const QList<FormatoDemo> formatos = {
        {"comprobante 0000 (F10)", 1, "0000", "Tfimprcomproba",
         "select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where TICO_COD = 'EI' order by ENCO_CONSEC",
         [](const QString &id) { fdmcnt->id_comprobante = id; }, Qt::Key_F10},
        {"comprobante EI", 1, "EI", "Tfimprcomproba",
         "select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where TICO_COD = 'EI' order by ENCO_CONSEC",
         [](const QString &id) { fdmcnt->id_comprobante = id; }},
        {"cambio de costo 0000", 10, "0000", "Tfimprcambcosto",
         "select CACO_ID from CAMBIO_COSTO where CACO_ID > 0 and PREF_PRE = '0000' order by CACO_ID",
         [](const QString &id) { fdmInv->id_cambio_costo = id; }},
        {"entrada 0000", 11, "0000", "Tfimprentrada",
         "select ENTR_ID from ENTRADAS where ENTR_ID > 0 and PREF_PRE = '0000' order by ENTR_ID",
         [](const QString &id) { fdmInv->id_entrada = id; }},
        {"entrada MED", 11, "MED", "Tfimprentrada",
         "select ENTR_ID from ENTRADAS where ENTR_ID > 0 and PREF_PRE = 'MED' order by ENTR_ID",
         [](const QString &id) { fdmInv->id_entrada = id; }},
        {"salida 0000", 12, "0000", "Tfimprsalida",
         "select SALI_ID from SALIDAS where SALI_ID > 0 and PREF_PRE = '0000' order by SALI_ID",
         [](const QString &id) { fdmInv->id_salida = id; }},
        {"traslado 0000", 13, "0000", "Tfimprtrasferen",
         "select TRAN_ID from TRASFERENCIAS where TRAN_ID > 0 and PREF_PRE = '0000' order by TRAN_ID",
         [](const QString &id) { fdmInv->id_traslado = id; }},
        {"ajuste 0000", 14, "0000", "Tfimprajuste",
         "select AJUS_ID from AJUSTES where AJUS_ID > 0 and PREF_PRE = '0000' order by AJUS_ID",
         [](const QString &id) { fdmInv->id_ajuste = id; }},
        {"comparativo de conteos 0000", 1400, "0000", "Tfimprcompajuste",
         "select AJUS_ID from AJUSTES a where AJUS_ID > 0 and PREF_PRE = '0000' and AJUS_PASADA = 0 and AJUS_ANULADO = 'N' "
         "and exists (select 1 from AJUSTES s where s.AJUS_FECHA = a.AJUS_FECHA and s.BODE_COD = a.BODE_COD "
         "and coalesce(trim(s.AJUS_STAND), '') = coalesce(trim(a.AJUS_STAND), '') and s.AJUS_PASADA = 1 "
         "and s.AJUS_ID > 0 and s.AJUS_ANULADO = 'N') order by AJUS_ID",
         [](const QString &id) {
             // This screen takes two values, the kind of document and the id as a number, where
             // the other rows hand over one text. Its query picks only first counts that have a
             // second count to be compared with.
             fdm->tipo_documento_vista_previa = 1400;
             fdm->id_documento_vista_previa = id.toLongLong();
         }},
        {"ensamble 0000", 15, "0000", "Tfimprensamble",
         "select ENSA_ID from ENSAMBLES where ENSA_ID > 0 and NUMOK = 'S' and PREF_PRE = '0000' order by ENSA_ID",
         [](const QString &id) { fdmInv->id_ensamble = id; }},
        {"desensamble 0000", 16, "0000", "Tfimprdesensamble",
         "select DESE_ID from DESENSAMBLES where DESE_ID > 0 and NUMOK = 'S' and PREF_PRE = '0000' order by DESE_ID",
         [](const QString &id) { fdmInv->id_desensamble = id; }},
        {"reserva 0000", 17, "0000", "Tfimprreserva",
         "select RESE_ID from RESERVAS where RESE_ID > 0 and PREF_PRE = '0000' order by RESE_ID",
         [](const QString &id) { fdmInv->id_reserva = id; }},
        {"orden de inventario 0000", 18, "0000", "Tfimprordeninv",
         "select ORIN_ID from ORDENES_INVENTARIO where ORIN_ID > 0 and PREF_PRE = '0000' order by ORIN_ID",
         [](const QString &id) { fdmInv->id_orden_inventario = id; }},
        {"orden de producción 0000", 19, "0000", "Tfimprproduccion",
         "select PROR_ID from PRODUCCION_ORDEN where PROR_ID > 0 and PREF_PRE = '0000' order by PROR_ID",
         [](const QString &id) { fdmInv->id_orden_produccion = id; }},
        {"salida de materiales (orden 0000)", 19, "0000", "Tfimprproduccionsal",
         "select s.PRSA_ID from PRODUCCION_SALIDA_ENC s join PRODUCCION_ORDEN o on o.PROR_ID = s.PROR_ID "
         "where s.PRSA_ID > 0 and o.PREF_PRE = '0000' order by s.PRSA_ID",
         [](const QString &id) { fdmInv->id_salida_produccion = id; }},
        {"plan de producción 0000", 27, "0000", "Tfimprplanprod",
         "select PLPR_ID from PLAN_PRODUCCION where PLPR_ID > 0 and PLPR_PREF = '0000' order by PLPR_ID",
         [](const QString &id) { fdmInv->id_plan_produccion = id; }},
        {"factura de venta FV", 31, "FV", "Tfimprfactura",
         "select FACT_ID from FACTURAS where FACT_ID > 0 and PREF_PRE = 'FV' order by FACT_ID",
         [](const QString &id) { fdmfact->id_factura_impresion = id; }},
        {"factura de venta 0000 (F10)", 31, "0000", "Tfimprfactura",
         "select FACT_ID from FACTURAS where FACT_ID > 0 order by FACT_ID",
         [](const QString &id) { fdmfact->id_factura_impresion = id; }, Qt::Key_F10},
        {"devolución en venta DV", 33, "DV", "Tfimprdevolucion",
         "select DEVT_ID from DEVOLUCIONES_VENTAS where DEVT_ID > 0 and PREF_PRE = 'DV' order by DEVT_ID",
         [](const QString &id) { fdmfact->id_devolucion_impresion = id; }},
        {"devolución en venta 0000 (F10)", 33, "0000", "Tfimprdevolucion",
         "select DEVT_ID from DEVOLUCIONES_VENTAS where DEVT_ID > 0 order by DEVT_ID",
         [](const QString &id) { fdmfact->id_devolucion_impresion = id; }, Qt::Key_F10},
        {"bono de pago BP", 68, "BP", "Tfimprbonopago",
         "select BOPA_ID from BONOS_PAGO where BOPA_PREF = 'BP' order by BOPA_ID",
         [](const QString &id) { fdmfact->id_bono_impresion = id; }},
        {"entrega de muestras EM", 48, "EM", "Tfimprentregam",
         "select ENMU_ID from ENTREGA_MUESTRAS where ENMU_ID > 0 and PREF_PRE = 'EM' order by ENMU_ID",
         [](const QString &id) { fdmfact->id_entrega_muestras = id; }},
        {"entrega de muestras 0000 (F10)", 48, "0000", "Tfimprentregam",
         "select ENMU_ID from ENTREGA_MUESTRAS where ENMU_ID > 0 order by ENMU_ID",
         [](const QString &id) { fdmfact->id_entrega_muestras = id; }, Qt::Key_F10},
        {"redención de puntos RP", 81, "RP", "Tfimpredencion",
         "select PTRE_ID from PUNTOS_REDENCION where PTRE_ID > 0 and PREF_PRE = 'RP' order by PTRE_ID",
         [](const QString &id) { fdmter->id_redencion = id; }},
        {"redención de puntos del vendedor (0000)", 81, "0000", "Tfimpredencionv",
         "select PTVR_ID from PUNTOS_VEND_REDENCION where PTVR_ID > 0 order by PTVR_ID",
         [](const QString &id) { fdmter->id_redencion = id; }},
        {"egreso CE01", 62, "CE01", "Tfimpregreso",
         "select EGRE_ID from EGRESOS where EGRE_ID > 0 and PREF_PRE = 'CE01' order by EGRE_ID",
         [](const QString &id) { fdmcja->id_egreso_impresion = id; }},
        {"egreso 0000 (F10)", 62, "0000", "Tfimpregreso",
         "select EGRE_ID from EGRESOS where EGRE_ID > 0 order by EGRE_ID",
         [](const QString &id) { fdmcja->id_egreso_impresion = id; }, Qt::Key_F10},
        {"devolución de cheque DC01", 77, "DC01", "Tfimprdevcheque",
         "select DVCH_ID from DEVOLUCION_CHEQUES where DVCH_ID > 0 and PRBA_PREF = 'DC01' order by DVCH_ID",
         [](const QString &id) { fdmbnc->id_devolucion_cheque = id; }},
        {"rótulos ROT", 36, "ROT", "Tfimprarticulo",
         "select first 3 ARTI_COD from ARTICULO where ESAR_COD = 'A' order by ARTI_COD",
         [](const QString &codigo) { fdm->articulo_buscado = codigo; }},
    };
    return formatos;
}

// The parameter comes through WithParamInterface because ProgramaTest already brings the
// googletest base class; TestWithParam would add a second one.
class FormatosDemoTest : public ProgramaTest, public ::testing::WithParamInterface<FormatoDemo> {
protected:
    void SetUp() override
    {
        ProgramaTest::SetUp();
        // No printer: the screens write their PDF file.
        print::setPrinterNamesOverride(QStringList{});
    }
    void TearDown() override
    {
        // The override lives outside the fixture, so without this the empty printer list would
        // stay in force for the next test in the same process.
        print::setPrinterNamesOverride(std::nullopt);
        ProgramaTest::TearDown();
    }

    // Gives the first column of every row, in the query's order; no rows give an empty list, which
    // the test refuses.
    QVariantList columna(const QString &sql)
    {
        QVariantList r;
        for (const db::Row &f : fdm->Velquor.select(sql))
            r << f.value(0);
        return r;
    }

    // Copies taken from the engine before its screen is deleted, so the checks can use them
    // afterwards. When `impreso` is false the text stays empty and the caller goes on to the next
    // document.
    struct Impreso {
        bool impreso = false;
        print::Document doc;
        QList<TImpresorFormato::Colocacion> colocaciones;
        QString texto;   // pdftotext -layout
    };

    // The print screen `f` on one document: its id handed over, the screen made by its class name,
    // shown, the key pressed; the run writes the PDF file of the document.
    Impreso imprima(const FormatoDemo &f, const QString &id)
    {
        Impreso r;
        // The slot has to be filled before the screen is made: a document's print screen takes its
        // id while it is being created and leaves the slot empty.
        f.entregue(id);
        QPointer<QWidget> w = RegistroPantallas::instancia().crear(QString::fromLatin1(f.pantalla));
        if (!w) {
            ADD_FAILURE() << "the print screen " << f.pantalla << " did not open";
            return r;
        }
        // The engine is a member of two different screen classes, so each is tried in turn. A
        // layout printed by a third kind of screen needs its own branch here, or its case ends in
        // the failure below.
        TImpresorFormato *impresor = nullptr;
        if (auto *d = qobject_cast<TImpresionDocumento *>(w))
            impresor = d->impresor;
        else if (auto *a = qobject_cast<Tfimprarticulo *>(w))
            impresor = a->impresor;
        if (!impresor) {
            ADD_FAILURE() << f.pantalla << " holds no layout engine";
            delete w;
            return r;
        }
        // Must be set before the key is pressed, because the run itself decides between file and
        // printer, and there is no printer here.
        impresor->salida_pdf = true;
        const QDir carpeta(loc.installFolder());
        // Clears what the previous document left, so that a file found after the run was written
        // by it. The name filter ignores case, so files ending in ".pdf" go too.
        for (const QString &archivo : carpeta.entryList({QStringLiteral("*.PDF")}))
            QFile::remove(carpeta.filePath(archivo));
        w->show();
        QApplication::setActiveWindow(w);
        // The key goes to the widget with the focus, which the application only knows once one of
        // its windows is active; with no focus widget the screen itself gets the key.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        // A print that opens another one after its document (the invoice's, its payment voucher's) is
        // answered with Esc there: the document's own run is what this test reads.
        QTimer otra;
        // keyClick returns only when the whole run is over, and a modal window opened during the
        // run holds it in an event loop of its own. The timer fires inside that loop and sends Esc
        // every 50 ms until the window is gone; without it the call would wait for a user. The
        // print screen itself is left out, as Esc there would be aimed at the run under test.
        otra.setInterval(50);
        QObject::connect(&otra, &QTimer::timeout, [&w] {
            if (QWidget *m = QApplication::activeModalWidget(); m && m != w)
                QTest::keyClick(m, Qt::Key_Escape);
        });
        otra.start();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), f.tecla);
        otra.stop();
        r.doc = impresor->documento();
        r.colocaciones = impresor->colocaciones();
        // Both are needed: a run that drew pages but named no file counts as not printed, and the
        // caller then reports it with the dialogs it showed.
        r.impreso = impresor->corridas_dibujadas > 0 && !impresor->archivo_salida().isEmpty();
        if (r.impreso) {
            r.texto = textoPdf(impresor->archivo_salida());
            // With this variable set to a folder, each PDF is kept there under the case's name and
            // the document's id, as in "entradaMED-12.pdf". QFile::copy does not replace an
            // existing file, so empty the folder first to see the output of a new run.
            if (const QByteArray guardar = qgetenv("VELQUOR_FORMATOS_PDF"); !guardar.isEmpty()) {
                QDir().mkpath(QString::fromLocal8Bit(guardar));
                QFile::copy(impresor->archivo_salida(),
                            QDir(QString::fromLocal8Bit(guardar))
                                .filePath(nombre_caso(f) + u'-' + id + QStringLiteral(".pdf")));
            }
        }
        delete w;
        return r;
    }

    // The fixed texts ("T") of the layout: its captions.
    QStringList leyendas(const FormatoDemo &f)
    {
        // Blank captions are left out: they would be found in any text, and a layout with nothing
        // else would wrongly count as having captions.
        QStringList r;
        for (const db::Row &l : fdm->Velquor.select(QStringLiteral("select FOLI_CADENA from FORMATO_LINEAS where TIDO_COD = ? "
                                                                   "and PREF_PRE = ? and FOLI_TIPO = 'T' order by FOLI_ITEM"),
                                                    {f.tipo, QString::fromLatin1(f.prefijo)}))
            if (!l.text(0).trimmed().isEmpty())
                r << l.text(0).trimmed();
        return r;
    }
};

// Two spans across, or down, share more than a hair (a hundredth of an inch).
bool se_cruzan(double a1, double a2, double b1, double b2)
{
    // The shared length is the nearer end less the farther start, negative when the spans lie
    // apart. Spans 1.00 to 2.00 and 1.98 to 3.00 share 0.02 and cross; 1.00 to 2.00 and 2.00 to
    // 3.00 only touch, share 0 and do not. Each span must be given with its lower end first.
    return qMin(a2, b2) - qMax(a1, b1) > 0.01;
}

TEST_P(FormatosDemoTest, PrintsEveryCaptionAndFigureWholeAndNoColumnOverAnother)
{
    const FormatoDemo &f = GetParam();
    Tfprincipal *w = login();
    ASSERT_NE(w, nullptr);
    const QVariantList ids = columna(QString::fromLatin1(f.documentos));
    // Without this an empty list would skip every check below and the case would pass having
    // printed nothing.
    ASSERT_FALSE(ids.isEmpty()) << f.nombre << ": the demo has no document for this layout";
    const QStringList captions = leyendas(f);
    // Labels carry no captions; every document has its title, captions and column headers.
    if (f.tipo != 36) {
        EXPECT_FALSE(captions.isEmpty()) << f.nombre << ": the layout has no title, captions or column headers";
    }

    // What is wrong, each thing once (`que`), with its first case and the document that shows it.
    QStringList problemas;
    QStringList vistos;
    // `que` alone decides whether a problem is new, so whatever changes from one document to the
    // next belongs in `caso`. The narrow column is one such: its key names only the item, and the
    // figure and its size go in the case, so a hundred documents give one line. Nothing here stops
    // the test; all problems are reported together at the end.
    const auto anote = [&](const QString &que, const QString &documento, const QString &caso = {}) {
        if (vistos.contains(que))
            return;
        vistos << que;
        problemas << que + caso + QStringLiteral(" (document ") + documento + u')';
    };
    const auto pulgadas = [](double p) { return QString::number(p, 'f', 2); };
    for (const QVariant &id : ids) {
        const QString documento = id.toString();
        // Forgets the dialogs of the previous document, so the ones quoted when nothing was
        // printed belong to this one.
        dialogs.clear();
        const Impreso r = imprima(f, documento);
        if (!r.impreso) {
            anote(QStringLiteral("nothing printed: ") + dialogs.texts().join(QStringLiteral(" | ")), documento);
            continue;
        }
        const QString texto = compacto(r.texto);

        // Both sides go through the same squeezing of blanks, so a caption stored with a double
        // blank still matches. The text is that of all pages together: the caption must stand
        // somewhere in the document, not on each page.
        for (const QString &c : captions)
            if (!texto.contains(compacto(c)))
                anote(QStringLiteral("the caption \"%1\" is not whole on the paper").arg(c), documento);

        // Each placement carries the whole text of the item and what was really drawn of it. Only
        // numbers and money are held to being the same: a name cut short can still be read, but a
        // cut 1,234.50 reads as another amount.
        for (const TImpresorFormato::Colocacion &c : r.colocaciones) {
            if (c.clase == TImpresorFormato::Clase::Numero || c.clase == TImpresorFormato::Clase::Moneda) {
                if (c.impreso != c.texto)
                    anote(QStringLiteral("a figure of %1 was cut: \"%2\" printed as \"%3\"").arg(c.clave, c.texto, c.impreso),
                          documento);
                // The check before trusts the engine's own record; this one looks for the figure
                // in the file that was written.
                if (!texto.contains(compacto(c.texto)))
                    anote(QStringLiteral("a figure of %1 is not whole in the PDF: %2").arg(c.clave, c.texto), documento);
                // The engine draws a figure smaller rather than cut it; a shipped layout gives its
                // figures the room they need.
                if (c.reducida)
                    anote(QStringLiteral("the figures of %1 are drawn smaller than the layout's size: its column is "
                                         "narrower than its figures").arg(c.clave),
                          documento,
                          QStringLiteral(", %1 at %2 pt").arg(c.texto, QString::number(c.fuente.pointSize, 'f', 1)));
            }
            // Measured in the font the item was drawn with, which for a reduced figure is the
            // smaller one. This holds for texts as well as figures.
            const double ancho = print::textWidth(c.fuente, c.impreso);
            // The 0.005 inch allows for rounding: in a box from 1.0 to 2.5 a text 1.504 wide
            // passes and one 1.506 wide is reported.
            if (ancho > c.derecha - c.izquierda + 0.005)
                anote(QStringLiteral("%1 is drawn wider than its box: \"%2\" %3 in, the box %4 in")
                          .arg(c.clave, c.impreso, pulgadas(ancho), pulgadas(c.derecha - c.izquierda)),
                      documento);
        }
        // Starting at i + 1 compares each pair once and no item with itself.
        for (int i = 0; i < r.colocaciones.size(); ++i)
            for (int j = i + 1; j < r.colocaciones.size(); ++j) {
                // Boxes overlap only when they cross both down and across on the same page; two
                // columns of one row cross down but not across. The boxes are compared, not the
                // ink, so columns that collide are found even when the texts of this document are
                // short enough to stay apart.
                const auto &a = r.colocaciones.at(i), &b = r.colocaciones.at(j);
                if (a.pagina == b.pagina && se_cruzan(a.arriba, a.abajo, b.arriba, b.abajo) &&
                    se_cruzan(a.izquierda, a.derecha, b.izquierda, b.derecha))
                    anote(QStringLiteral("the boxes of %1 and %2 overlap").arg(a.clave, b.clave), documento,
                          QStringLiteral(": \"%1\" and \"%2\" on page %3").arg(a.impreso, b.impreso).arg(a.pagina));
            }
        // What the paper shows: no text drawn over another.
        for (int p = 1; p <= r.doc.pageCount; ++p) {
            // Takes the texts from the recorded pages, whoever drew them, so a caption under a
            // figure is found too, which a comparison of the item boxes alone need not show.
            QList<print::Element> textos;
            for (const print::Element &e : r.doc.onPage(p))
                if (e.kind == print::Element::Text && !e.text.trimmed().isEmpty())
                    textos << e;
            for (int i = 0; i < textos.size(); ++i)
                for (int j = i + 1; j < textos.size(); ++j) {
                    const print::Element &a = textos.at(i), &b = textos.at(j);
                    if (se_cruzan(a.y, a.y + print::lineHeight(a.font), b.y, b.y + print::lineHeight(b.font)) &&
                        se_cruzan(a.left(), a.right(), b.left(), b.right()))
                        anote(QStringLiteral("\"%1\" and \"%2\" are printed over each other").arg(a.text, b.text), documento,
                              QStringLiteral(" on page %1").arg(p));
                }
        }
    }
    // Counted before the list is shortened, since the last line needs the full number: 53 problems
    // leave the first 40 and "… and 13 more".
    const qsizetype cuantos = problemas.size();
    if (cuantos > 40) {
        problemas.resize(40);
        problemas << QStringLiteral("… and %1 more").arg(cuantos - 40);
    }
    EXPECT_TRUE(problemas.isEmpty()) << f.nombre << ", printed on " << ids.size() << " demo documents:\n  "
                                     << problemas.join(QStringLiteral("\n  ")).toStdString();
}

// Each row becomes a test case of its own with its own login, and the name built from the row lets
// a single layout be run with a filter such as *entradaMED.
INSTANTIATE_TEST_SUITE_P(Demo, FormatosDemoTest, ::testing::ValuesIn(formatos_demo()),
                         [](const ::testing::TestParamInfo<FormatoDemo> &i) { return nombre_caso(i.param).toStdString(); });

}  // namespace
