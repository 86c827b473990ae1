#pragma once

// The layout editor's "F8: Vista previa" over a kind of document, the same for every kind: with no
// registered document of the layout's prefix (none at all, or only a draft of id 0) it tells the
// kind's message and opens nothing; otherwise it opens the kind's print screen, centred on the main
// window, on the latest document of the prefix (a stale id in the kind's slot does not win, and the
// slot is left empty), and the print options lead to the preview of that document on the layout.

#include "support/modal.h"
#include "support/programatest.h"

#include "platform/ui/placement.h"
#include "shell/dm.h"
#include "shell/modformato.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"
#include "shell/principal.h"

#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

class VistaPreviaFormatoTest : public ProgramaTest {
protected:
    void exec(const char *sql, const QVariantList &params = {}) { loc.exec(loc.companyPath(), sql, params); }

    struct CasoVistaPrevia {
        int tipo = 0;
        QString prefijo;
        const char *borrar = nullptr;   // deletes the prefix's documents
        QString sin_documentos;         // the message when the prefix has none
        // Writes a document of the kind: its id, prefix and number.
        std::function<void(int id, const char *prefijo, const char *numero)> documento;
        // The kind's hand-off slot of the document's id (reached once the program runs).
        std::function<QString &()> ranura;
        QSize tamano;                   // the print screen's
        QStringList textos;             // on the printed page
    };

    // Impresion: the kind's print screen (id_documento, BtImprimir, impreso(), impresor).
    template <typename Impresion>
    void pruebe_vista_previa(const CasoVistaPrevia &c)
    {
        Tfprincipal *w = login();
        ASSERT_NE(w, nullptr);
        fdm->tipo_formato = c.tipo;
        fdm->prefijo_formato = c.prefijo;
        QPointer<Tfmodformato> mod = qobject_cast<Tfmodformato *>(w->abra_pantalla(QStringLiteral("Tfmodformato")));
        ASSERT_NE(mod, nullptr);
        ASSERT_TRUE(mod->abierto());
        ASSERT_TRUE(mod->BtVistaPrevia->isEnabled());

        const QByteArray prefijo = c.prefijo.toLatin1();
        exec(c.borrar);
        for (bool borrador : {false, true}) {
            SCOPED_TRACE(borrador);
            if (borrador)
                c.documento(0, prefijo.constData(), "000909");
            dialogs.clear();
            QTest::keyClick(mod->EdNroItems, Qt::Key_F8);
            EXPECT_EQ(informationTexts(), QStringList{c.sin_documentos});
            EXPECT_EQ(fdm->tipo_documento_vista_previa, 0);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }

        c.documento(905, prefijo.constData(), "000905");
        c.documento(909, prefijo.constData(), "000909");
        c.documento(912, c.prefijo == QLatin1String("ITA") ? "MED" : "ITA", "000912");
        dialogs.clear();
        c.ranura() = QStringLiteral("905");
        QTest::keyClick(mod->EdNroItems, Qt::Key_F8);
        QApplication::processEvents();
        QPointer<Impresion> impr = qobject_cast<Impresion *>(QApplication::activeModalWidget());
        ASSERT_TRUE(impr) << informationTexts().join(u'|').toStdString();
        EXPECT_EQ(impr->id_documento, QStringLiteral("909"));
        EXPECT_EQ(fdm->tipo_documento_vista_previa, 0);
        EXPECT_TRUE(c.ranura().isEmpty());
        const QRect cliente = w->contentsRect();
        EXPECT_EQ(impr->pos(), w->mapToGlobal(cliente.topLeft()) + ui::centredPosition(cliente.size(), c.tamano));

        int paginas = 0;
        cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) {
            d->RbVistaPrevia->setChecked(true);
            QTest::keyClick(d->BtOk, Qt::Key_Return);
        });
        cuando_aparezca_modal<TFormMyPreview>([&](TFormMyPreview *v) {
            EXPECT_EQ(v->windowTitle(), QStringLiteral("Vista preliminar"));
            paginas = v->paginas();
            QTest::keyClick(v->SbHoja, Qt::Key_X);
        });
        QTest::keyClick(impr->BtImprimir, Qt::Key_F2);
        EXPECT_EQ(paginas, 1);
        ASSERT_TRUE(impr);
        EXPECT_TRUE(impr->impreso());
        const QStringList textos = impr->impresor->documento().texts();
        for (const QString &t : c.textos)
            EXPECT_TRUE(textos.contains(t)) << t.toStdString();
        EXPECT_TRUE(textos.contains(QStringLiteral("000909")));
        EXPECT_FALSE(textos.contains(QStringLiteral("000905")));
        EXPECT_EQ(errorTexts(), QStringList{});
        QApplication::processEvents();
        EXPECT_FALSE(mod.isNull());   // the editor stays on its layout
    }
};
