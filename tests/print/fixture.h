#pragma once

// The main data module over a fresh copy of the demo company, recording dialogs, helpers that write
// print layouts the way the layout editor stores them, and helpers to drive the modal windows a
// print opens (the print options and the preview).

#include "platform/print/document.h"
#include "platform/print/output.h"
#include "shell/impresorformato.h"
#include "shell/opcionesimpresion.h"
#include "shell/pantallas.h"
#include "shell/previsualizacion.h"
#include "support/empresa.h"
#include "support/modal.h"
#include "support/textopdf.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using Fila = TImpresorFormato::Fila;

// One data item of a layout as the editor writes it.
struct Item {
    QString dato;
    int x = 0, y = 0;
    int lon = 30;
    QString repite = QStringLiteral("N");
    QString liquida = QStringLiteral("N");
    QString formato;
    int ini = 1;
    QString imprime = QStringLiteral("S");
    QString posyvar = QStringLiteral("N");
    QString cortar;
    QString justifica;
    int pagina = 1;
};

class PrintTest : public CompanyTest {
protected:
    PrintTest()
    {
        administrador = false;
        conexion_admin = false;
    }

    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfig("INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", QStringLiteral("NO"));
        // No printer unless a test installs one.
        print::setPrinterNamesOverride(QStringList{});
        // A window a test did not answer (the system's print or file dialog, say) fails the test
        // and is closed, instead of waiting for a user forever.
        guardia = std::make_unique<QTimer>();
        QObject::connect(guardia.get(), &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w != modal_visto) {
                modal_visto = w;
                vueltas_modal = 0;
                return;
            }
            if (++vueltas_modal < 30)
                return;
            ADD_FAILURE() << "a modal window nobody answered: " << w->metaObject()->className();
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
            modal_visto = nullptr;
        });
        guardia->start(500);
    }
    void TearDown() override
    {
        guardia.reset();
        print::setPrinterNamesOverride(std::nullopt);
        CompanyTest::TearDown();
    }

    // --- layouts -----------------------------------------------------------------------------------
    void formato(int tipo, const QString &pref, int nroitems, const QString &paginas, int entrelinea,
                 const QVariant &ancho = {}, const QVariant &alto = {}, const QString &impresora = {})
    {
        const auto num = [](const QVariant &v) {
            return v.isValid() ? QVariant::fromValue(*db::Decimal::parse(v.toString())) : QVariant();
        };
        dm.Velquor.execute(QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, "
                                          "FORM_ENTRELINEA, FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) "
                                          "values (?, ?, ?, ?, ?, ?, 'Arial', 10, ?, ?)"),
                           {tipo, pref, impresora, nroitems, paginas, entrelinea, num(ancho), num(alto)});
    }
    void item(int tipo, const QString &pref, const Item &i)
    {
        const int n = dm.Velquor
                          .selectValue(QStringLiteral("select coalesce(max(DAFO_ITEM), 0) + 1 from FORMATO_DATOS "
                                                      "where TIDO_COD = ? and PREF_PRE = ?"),
                                       {tipo, pref})
                          .toInt();
        dm.Velquor.execute(
            QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, "
                           "DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_LIQUIDA, DAFO_POSYVAR, "
                           "DAFO_CORTARPALABRAS, DAFO_JUSTIFICA, DAFO_PAGINA) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {tipo, pref, n, i.dato, i.imprime, i.x, i.y, i.ini, i.lon, i.formato, i.repite, i.liquida, i.posyvar,
             i.cortar.isEmpty() ? QVariant() : QVariant(i.cortar), i.justifica.isEmpty() ? QVariant() : QVariant(i.justifica),
             i.pagina});
    }
    void elemento(int tipo, const QString &pref, const QString &clase, int x, int y, int w, int h,
                  const QString &cadena = {}, const QString &liquida = QStringLiteral("N"), const QByteArray &imagen = {})
    {
        const int n = dm.Velquor
                          .selectValue(QStringLiteral("select coalesce(max(FOLI_ITEM), 0) + 1 from FORMATO_LINEAS "
                                                      "where TIDO_COD = ? and PREF_PRE = ?"),
                                       {tipo, pref})
                          .toInt();
        dm.Velquor.execute(QStringLiteral("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, "
                                          "FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_LIQUIDA, FOLI_IMAGEN) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {tipo, pref, n, clase, x, y, w, h, cadena, liquida,
                            imagen.isEmpty() ? QVariant() : QVariant(imagen)});
    }

    // --- documents ----------------------------------------------------------------------------------
    // `n` print rows of prefix `pref` with CODIGO "R01", "R02"...
    static QList<Fila> filas(int n, const QString &pref = QStringLiteral("EA"))
    {
        QList<Fila> out;
        for (int i = 1; i <= n; ++i)
            out << Fila{{QStringLiteral("PREF"), pref},
                        {QStringLiteral("NUMERO"), QStringLiteral("000123")},
                        {QStringLiteral("FECHA"), QDate(2026, 12, 12)},
                        {QStringLiteral("CODIGO"), QStringLiteral("R%1").arg(i, 2, 10, QChar(u'0'))},
                        {QStringLiteral("TOTAL"), QVariant::fromValue(db::Decimal(1000))}};
        return out;
    }
    // An engine for type 11 with the row keyword "CODIGO" and the page keyword "TOTAL".
    std::unique_ptr<TImpresorFormato> impresor(int n = 1, const QString &pref = QStringLiteral("EA"))
    {
        auto imp = std::make_unique<TImpresorFormato>(11);
        imp->titulo = QStringLiteral("Entrada de mercancía No. ") + pref + QStringLiteral("000123");
        imp->agregue_columna(QStringLiteral("CODIGO"), Bloque::Fila, Clase::Texto, QStringLiteral("CODIGO"));
        imp->agregue_columna(QStringLiteral("TOTAL"), Bloque::Pagina, Clase::Numero, QStringLiteral("TOTAL"));
        imp->ponga_filas(filas(n, pref));
        return imp;
    }
    // Loads the layout and draws it on a recording canvas of `hoja`.
    static print::Document dibuje(TImpresorFormato &imp, const QString &pref, print::PageSize hoja = print::PageSize::letter())
    {
        EXPECT_TRUE(imp.cargue_formato(pref));
        print::RecordingCanvas canvas(hoja);
        imp.dibuje(canvas);
        return canvas.takeDocument();
    }

    // --- print screens -------------------------------------------------------------------------------
    // What one run of a document's print screen left: whether it printed, the id it took from its
    // slot, the recorded report, the PDF file it wrote (read back by pdftotext) and the run's job.
    struct Impresion {
        bool impreso = false;
        QString id_tomado;
        print::Document doc;
        QString pdf;
        QString texto;
        print::ReportJob trabajo;
    };
    // The print as the program runs it: `id` as text in the screen's found-id slot `ranura`, the
    // screen `clase` made through the registry (the slot is empty afterwards), shown, and `tecla` on
    // it. With `pdf` the run writes the installation's PDF file of the document instead of printing;
    // `antes` may set the screen's engine up first. The screen closes after its run.
    template <typename Pantalla>
    Impresion imprima_pantalla(const QString &clase, QString &ranura, int id, Qt::Key tecla = Qt::Key_F2, bool pdf = true,
                               const std::function<void(Pantalla *)> &antes = {})
    {
        Impresion r;
        ranura = QString::number(id);
        QPointer<Pantalla> w = qobject_cast<Pantalla *>(RegistroPantallas::instancia().crear(clase));
        if (!w) {
            ADD_FAILURE() << "the print screen did not open";
            return r;
        }
        EXPECT_TRUE(ranura.isEmpty());
        r.id_tomado = w->id_documento;
        w->impresor->salida_pdf = pdf;
        for (const QString &f : QDir(loc.installFolder()).entryList({QStringLiteral("*.PDF")}))
            QFile::remove(QDir(loc.installFolder()).filePath(f));
        if (antes)
            antes(w);
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(QApplication::focusWidget(), tecla);
        EXPECT_FALSE(w->isVisible()) << "the screen closes after its run";
        r.impreso = w->impreso();
        r.doc = w->impresor->documento();
        r.pdf = w->impresor->archivo_salida();
        r.trabajo = w->impresor->trabajo();
        if (!r.pdf.isEmpty())
            r.texto = textoPdf(r.pdf);
        delete w;
        return r;
    }

    // --- windows ------------------------------------------------------------------------------------
    std::unique_ptr<QTimer> guardia;
    QWidget *modal_visto = nullptr;
    int vueltas_modal = 0;

    // Runs `accion` on the modal window of type T as soon as it shows (polled, so it may be called
    // before the code that opens it).
    template <typename T>
    static void cuando_aparezca(std::function<void(T *)> accion)
    {
        cuando_aparezca_modal<T>(std::move(accion));
    }

};
