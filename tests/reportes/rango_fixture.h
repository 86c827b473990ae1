#pragma once

// The range reports driven on the real program over the demo company: a screen opened from the main
// window, a run stopped at the print options (what it asked is kept), the rows its statement answers.

#include "support/empresa.h"
#include "support/modal.h"
#include "support/programatest.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "reports/rangoreporte.h"
#include "reports/rngexistencias.h"
#include "shell/opcionesimpresion.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace rango_fixture {

class RangoReporteTest : public ProgramaTest {
protected:
    void SetUp() override
    {
        ProgramaTest::SetUp();
        w = login_en_pantalla();
        ASSERT_NE(w, nullptr);
    }

    template <typename T = Tfrngexistencias>
    T *abra(const char *clase = "Tfrngexistencias")
    {
        auto *r = qobject_cast<T *>(w->abra_pantalla(QString::fromLatin1(clase)));
        EXPECT_NE(r, nullptr) << clase;
        // The main window again active (a run's dialogs took the activation).
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        dialogs.clear();
        return r;
    }

    // F2 with the print options cancelled: the run goes as far as the options; what it asked is kept.
    ConsultaReporte corra(TRangoReporte *r, QString *reporte = nullptr, QStringList *bandas = nullptr)
    {
        ConsultaReporte c;
        cuando_aparezca_modal<TdtSetupForm>([&](TdtSetupForm *d) {
            c = r->consulta_ejecutada();
            if (reporte)
                *reporte = r->reporte_elegido();
            if (bandas)
                *bandas = r->bandas_sin_grupo();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(r->ETit, Qt::Key_F2);
        QApplication::processEvents();
        return c;
    }

    // F2 with the print options cancelled: the run goes as far as the options.
    static void imprima_cancelando(Tfrngexistencias *r)
    {
        cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) { QTest::keyClick(d, Qt::Key_Escape); });
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(r), Qt::Key_F2);
        QApplication::processEvents();
    }

    static void elija(QComboBox *c, const QVariant &dato)
    {
        const int i = c->findData(dato);
        ASSERT_GE(i, 0) << dato.toString().toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }

    // The rows the run's statement answers (read again through the program's connection).
    QList<db::Row> filas(const ConsultaReporte &c) { return fdm->Velquor.select(c.sql, c.parametros); }

    static db::Decimal suma(const QList<db::Row> &rows, const char *columna)
    {
        db::Decimal s;
        for (const db::Row &f : rows)
            s += db::toDecimalOrZero(f.value(QString::fromLatin1(columna)));
        return s;
    }

    Tfprincipal *w = nullptr;
};

}  // namespace rango_fixture
