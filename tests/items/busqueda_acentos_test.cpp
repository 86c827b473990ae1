// Searches as a Spanish speaker types them: the item search and the item list find the same items
// whatever the case and the accents of what is typed and of what is stored ("azúcar", "AZUCAR" and
// "Azucar" are one word), driven with the keys a user presses.

#include "fixture.h"

#include "items/articulos.h"
#include "items/buscarti.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>

#include <memory>

namespace {

// The three ways of typing the word, and the items that carry it in every form.
const char *const kFormas[] = {"azúcar", "AZUCAR", "Azucar"};

class BusquedaAcentosTest : public ArticulosTest {
protected:
    void SetUp() override
    {
        ArticulosTest::SetUp();
        articulo(QStringLiteral("ZA1"), QStringLiteral("Azúcar morena de caña"));
        articulo(QStringLiteral("ZA2"), QStringLiteral("azucar glass"));
        articulo(QStringLiteral("ZA3"), QStringLiteral("AZÚCAR ORGÁNICA"));
        articulo(QStringLiteral("ZA4"), QStringLiteral("CAFÉ CON AZUCAR"));
        articulo(QStringLiteral("ZX1"), QStringLiteral("AZUL CIELO"));
        // Found by its additional description only, and by its code or its bar code.
        articulo(QStringLiteral("ZE1"), QStringLiteral("ENDULZANTE"));
        exec(QStringLiteral("update ARTICULO set ARTI_OBS = ? where ARTI_COD = 'ZE1'"),
             {QStringLiteral("Reemplaza el azúcar en las bebidas")});
        articulo(QStringLiteral("Azúcar-01"), QStringLiteral("BOLSA PARA GRANOS"));
        barras(QStringLiteral("ZE1"), QStringLiteral("AZÚCAR7701"));
    }
    void TearDown() override
    {
        buscar.reset();
        lista.reset();
        ArticulosTest::TearDown();
    }

    static void teclee(QLineEdit *caja, const QString &texto)
    {
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(caja, Qt::Key_Backspace);
        // Letters beyond ASCII (ú, Á) arrive as a keyboard sends them: their key and their text.
        for (const QChar ch : texto) {
            if (ch.unicode() < 0x80)
                QTest::keyClick(caja, char(ch.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, caja, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
        }
        ASSERT_EQ(caja->text(), texto);
    }
    // Alt + `tecla` as a user presses it: the control it names is clicked as a click shows, a moment
    // later; `hecho` tells when.
    static bool alt(QWidget *foco, Qt::Key tecla, const std::function<bool()> &hecho)
    {
        QTest::keyClick(foco, tecla, Qt::AltModifier);
        return QTest::qWaitFor(hecho, 5000);
    }
    // Alt + `tecla` clicking `boton`.
    static bool alt(QWidget *foco, Qt::Key tecla, QAbstractButton *boton)
    {
        QSignalSpy clics(boton, &QAbstractButton::clicked);
        return alt(foco, tecla, [&] { return clics.count() > 0; });
    }
    // The codes a grid shows, top to bottom.
    static QStringList codigos(ui::DataGrid *grilla, int columna)
    {
        QStringList c;
        QAbstractItemModel *m = grilla->model();
        for (int r = 0; r < m->rowCount(); ++r)
            c << m->index(r, columna).data(db::ClientDataSet::RawValueRole).toString();
        return c;
    }

    std::unique_ptr<TFBuscarti> buscar;
    std::unique_ptr<Tfarticulos> lista;
};

TEST_F(BusquedaAcentosTest, TheItemSearchFindsTheSameItemsHoweverTheWordIsTyped)
{
    dm.modo_consulta = true;
    buscar.reset(ui::ScreenBase::create<TFBuscarti>());
    ASSERT_TRUE(activate(buscar.get()));
    TFBuscarti *w = buscar.get();
    const int codigo = w->CArticulos->columnOfField(QStringLiteral("CODIGO"));

    const struct {
        Qt::Key tecla;     // Alt + this chooses "Buscar por"
        int columna;
        const char *sufijo;   // typed after the word
        QStringList deben, no;
    } casos[] = {
        {Qt::Key_P, 1, "", {"ZA1", "ZA2", "ZA3", "ZA4"}, {"ZX1", "ZE1", "Azúcar-01"}},
        {Qt::Key_A, 2, "", {"ZA1", "ZA2", "ZA3", "ZA4", "ZE1"}, {"ZX1", "Azúcar-01"}},
        {Qt::Key_O, 0, "-0", {"Azúcar-01"}, {"ZA1", "ZE1"}},
        {Qt::Key_C, 3, "77", {"ZE1"}, {"ZA1", "Azúcar-01"}},
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(alt(w->EdBuscar, c.tecla, w->RgBuscar->button(c.columna)))
            << "Alt+" << QKeySequence(c.tecla).toString().toStdString();
        ASSERT_EQ(w->RgBuscar->checkedId(), c.columna);
        QStringList primera;
        for (const char *forma : kFormas) {
            const QString texto = QString::fromUtf8(forma) + QLatin1String(c.sufijo);
            SCOPED_TRACE(std::to_string(c.columna) + " " + texto.toStdString());
            teclee(w->EdBuscar, texto);
            QTest::keyClick(w->EdBuscar, Qt::Key_Return);
            QStringList hallados = codigos(w->GrArticulos, codigo);
            hallados.sort();
            for (const QString &d : c.deben)
                EXPECT_TRUE(hallados.contains(d)) << d.toStdString() << " not in " << hallados.join(' ').toStdString();
            for (const QString &n : c.no)
                EXPECT_FALSE(hallados.contains(n)) << n.toStdString();
            if (primera.isEmpty())
                primera = hallados;
            EXPECT_EQ(hallados, primera);
        }
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(BusquedaAcentosTest, TheItemListFindsTheSameItemsHoweverTheWordIsTyped)
{
    lista.reset(ui::ScreenBase::create<Tfarticulos>());
    ASSERT_TRUE(activate(lista.get()));
    Tfarticulos *w = lista.get();
    const int codigo = w->CArticulo->columnOfField(QStringLiteral("ARTI_COD"));

    // Alt+P: by description; Alt+C ticks "Buscar en cualquier orden"; Alt+B: "&Buscar".
    ASSERT_TRUE(alt(w->EdBuscar, Qt::Key_P, w->RgBuscar->button(1)));
    ASSERT_EQ(w->RgBuscar->checkedId(), 1);
    ASSERT_TRUE(alt(w->EdBuscar, Qt::Key_C, w->CbCualquierOrden));
    ASSERT_TRUE(w->CbCualquierOrden->isChecked());
    QStringList primera;
    for (const char *forma : kFormas) {
        SCOPED_TRACE(forma);
        teclee(w->EdBuscar, QString::fromUtf8(forma));
        ASSERT_TRUE(alt(w->EdBuscar, Qt::Key_B, w->BtBuscar));
        QStringList hallados = codigos(w->GrArticulos, codigo);
        hallados.sort();
        for (const char *d : {"ZA1", "ZA2", "ZA3", "ZA4"})
            EXPECT_TRUE(hallados.contains(QLatin1String(d))) << d;
        EXPECT_FALSE(hallados.contains(QStringLiteral("ZX1")));
        if (primera.isEmpty())
            primera = hallados;
        EXPECT_EQ(hallados, primera);
    }

    // From the text on: the list starts at the first item whose description begins with the word,
    // however it is typed, and goes on in the order of the descriptions.
    ASSERT_TRUE(alt(w->EdBuscar, Qt::Key_C, w->CbCualquierOrden));
    ASSERT_FALSE(w->CbCualquierOrden->isChecked());
    const int descripcion = w->CArticulo->columnOfField(QStringLiteral("ARTI_DES"));
    QStringList desde;
    for (const char *forma : kFormas) {
        SCOPED_TRACE(forma);
        teclee(w->EdBuscar, QString::fromUtf8(forma));
        ASSERT_TRUE(alt(w->EdBuscar, Qt::Key_B, w->BtBuscar));
        const QStringList des = codigos(w->GrArticulos, descripcion);
        ASSERT_GT(des.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(des[i].startsWith(QStringLiteral("azucar"), Qt::CaseInsensitive) ||
                        des[i].startsWith(QStringLiteral("azúcar"), Qt::CaseInsensitive))
                << des[i].toStdString();
        if (desde.isEmpty())
            desde = des;
        EXPECT_EQ(des, desde);
    }
    EXPECT_GT(desde.indexOf(QStringLiteral("AZUL CIELO")), desde.indexOf(QStringLiteral("AZÚCAR ORGÁNICA")));

    // By code, from the text on and anywhere in it.
    ASSERT_TRUE(alt(w->EdBuscar, Qt::Key_O, w->RgBuscar->button(0)));
    ASSERT_EQ(w->RgBuscar->checkedId(), 0);
    for (bool cualquierOrden : {false, true}) {
        if (w->CbCualquierOrden->isChecked() != cualquierOrden)
            ASSERT_TRUE(alt(w->EdBuscar, Qt::Key_C, w->CbCualquierOrden));
        for (const char *forma : kFormas) {
            SCOPED_TRACE(std::string(forma) + (cualquierOrden ? " anywhere" : " from"));
            teclee(w->EdBuscar, QString::fromUtf8(forma) + QStringLiteral("-0"));
            ASSERT_TRUE(alt(w->EdBuscar, Qt::Key_B, w->BtBuscar));
            const QStringList c = codigos(w->GrArticulos, codigo);
            ASSERT_FALSE(c.isEmpty());
            EXPECT_EQ(c.first(), QStringLiteral("Azúcar-01"));
            if (cualquierOrden)
                EXPECT_EQ(c, QStringList{QStringLiteral("Azúcar-01")});
        }
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

}  // namespace
