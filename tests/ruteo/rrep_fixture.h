#pragma once

// What the tests of the route sheet by article and of the route sheets report stand on: the route sheet
// fixture with invoice lines of demo items, the screens opened as the active window, and the pages a
// preview was handed, read as a user reads them (the PDF through pdftotext, a page as a picture).

#include "ruteo/rutero_fixture.h"

#include "platform/print/output.h"
#include "shell/previsualizacion.h"
#include "support/modal.h"
#include "support/textopdf.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace rrep_fixture {

class RrepTest : public rutero_fixture::RuteroTest {
protected:
    void SetUp() override
    {
        RuteroTest::SetUp();
        if (HasFatalFailure())
            return;
        conductor();
    }

    // A line of goods of invoice `factura`: `cant` of `articulo` in `unidad` (of `factor` base units)
    // from warehouse 01, lot `lote`, `cajas` boxes, for `total`.
    void linea(int factura, int item, const QString &articulo, const QString &cant, const QString &unidad = QStringLiteral("UND"),
               const QString &factor = QStringLiteral("1"), const QString &lote = QString(), const QString &cajas = QStringLiteral("0"),
               const QString &total = QStringLiteral("1000"), const QString &referencia = QString())
    {
        exec(QStringLiteral("insert into FACTURAS_DETALLE (FACT_ID, FADE_ITEM, ARTI_COD, FADE_CODBAR, BODE_COD, FADE_CANT, FADE_UNIDAD, "
                            "FADE_FACTOR, FADE_LOTE, FADE_CAJAS, FADE_TOTAL, FADE_REFERENCIA, FADE_DESC) "
                            "select ?, ?, ARTI_COD, ARTI_COD, '01', ?, ?, ?, ?, ?, ?, ?, ARTI_DES from ARTICULO where ARTI_COD = ?"),
             {factura, item, cant, unidad, factor, lote.isEmpty() ? QVariant() : QVariant(lote), cajas, total,
              referencia.isEmpty() ? QVariant() : QVariant(referencia), articulo});
    }

    template <typename T>
    T *abra(bool borrar = true)
    {
        auto *w = ui::ScreenBase::create<T>();
        w->setAttribute(Qt::WA_DeleteOnClose, borrar);
        w->resize(1000, 560);
        EXPECT_TRUE(activate(w));
        QApplication::processEvents();
        return w;
    }
    static void clic(QPushButton *b)
    {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The visible top-level window of class T, if any.
    template <typename T>
    static T *ventana()
    {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<T *>(v); t && t->isVisible())
                return t;
        return nullptr;
    }

    // What the next preview shows: its pages written as a PDF and read back with pdftotext, the first
    // page kept as a picture for a look (`png`, when given).
    struct Impreso {
        int paginas = 0;
        QString texto;
    };
    void capture_vista_previa(Impreso &impreso, const QString &pdf, const QString &png = {})
    {
        cuando_aparezca_modal<TFormMyPreview>([&impreso, pdf, png](TFormMyPreview *v) {
            impreso.paginas = v->paginas();
            QString error;
            if (print::writePdf(v->reporte(), pdf, &error)) {
                impreso.texto = textoPdf(pdf);
                if (!png.isEmpty())
                    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                                                   png});
            }
            QTest::keyClick(v->SbHoja, Qt::Key_X);
        });
    }
};

}  // namespace rrep_fixture
