// The additional data of an item: weight, dimensions, automatic weighing, free description and photo.

#include "satelites.h"

#include "items/datosadicart.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace datosadicart_test {

// Types into the additional data window of one item, ZD1, and compares the result with its row in
// ARTICULO. One test makes a complete save; the other makes two refused ones and then leaves with
// Escape. SetUp stores the weight and the text that the window has to show and that a refused save
// has to leave alone. The photo is written to a temporary directory that lives as long as the
// fixture, so the file is still there when the window loads it.
class DatosAdicionalesTest : public satelites::SatelitesTest {
protected:
    void SetUp() override
    {
        SatelitesTest::SetUp();
        articulo(QStringLiteral("ZD1"), QStringLiteral("DETERGENTE ZETA 2 KG"));
        // The first test finds both values on the screen and adds to Bolsa; the second expects
        // 2000 to be still stored after each refusal.
        exec(QStringLiteral("update ARTICULO set ARTI_PESO = 2000, ARTI_OBS = 'Bolsa' where ARTI_COD = 'ZD1'"));
    }
    // Writes a plain 40 by 30 bitmap and returns its path. The size is what identifies the picture
    // after it has been saved and read back.
    QString foto()
    {
        const QString ruta = dir.filePath(QStringLiteral("foto.bmp"));
        QImage imagen(40, 30, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        imagen.save(ruta, "BMP");
        return ruta;
    }
    QTemporaryDir dir;
};

TEST_F(DatosAdicionalesTest, SavesWeightDimensionsDescriptionAndPhoto)
{
    // Lowered first, so that finding it raised after F2 shows that this save did it.
    art.cambios_sin_replicar = false;
    Tfdatosadicart *w = abra<Tfdatosadicart>(QStringLiteral("ZD1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Datos adicionales artículo"));
    EXPECT_EQ(w->size(), QSize(722, 346));
    EXPECT_TRUE(dm.articulo_ficha.isEmpty());
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("DETERGENTE ZETA 2 KG"));
    EXPECT_TRUE(w->EdDescripcion->isReadOnly());
    EXPECT_EQ(w->EdPeso->text(), QStringLiteral("2000"));
    EXPECT_EQ(w->MmObservaciones->toPlainText(), QStringLiteral("Bolsa"));
    digite(w->EdPeso, QStringLiteral("2050.5"));
    digite(w->EdLargo, QStringLiteral("30"));
    digite(w->EdAncho, QStringLiteral("20"));
    digite(w->EdAlto, QStringLiteral("8"));
    w->CbPesoAuto->setFocus();
    // Space toggles the focused check box, which is then stored as S.
    QTest::keyClick(w->CbPesoAuto, Qt::Key_Space);
    w->MmObservaciones->setFocus();
    // Takes the cursor past Bolsa, so that the typed text is added at the end wherever the cursor
    // was.
    QTest::keyClick(w->MmObservaciones, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w->MmObservaciones, QStringLiteral(" de 2 kg, "));
    // Pasted: typographic quotes.
    w->MmObservaciones->insertPlainText(QStringLiteral("“aroma floral”"));
    // A click on the picture chooses the photo.
    dialogs.expectFile(foto());
    // The file was queued before the click because the dialog is answered while the click is
    // handled.
    QTest::mouseClick(w->ImFoto, Qt::LeftButton);
    EXPECT_FALSE(w->ImFoto->pixmap().isNull());
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(art.cambios_sin_replicar);
    const db::Row r = admin.selectOne(QStringLiteral("select ARTI_PESO, ARTI_LARGO, ARTI_ANCHO, ARTI_ALTO, ARTI_PESOAUTO, ARTI_OBS, "
                                                     "ARTI_FOTO, ARTI_DES from ARTICULO where ARTI_COD = 'ZD1'"));
    EXPECT_EQ(db::toDecimalOrZero(r.value(0)), dec("2050.5"));
    EXPECT_EQ(db::toDecimalOrZero(r.value(1)), dec("30"));
    EXPECT_EQ(db::toDecimalOrZero(r.value(3)), dec("8"));
    EXPECT_EQ(r.text(4), QStringLiteral("S"));
    EXPECT_EQ(r.text(5), QStringLiteral("Bolsa de 2 kg, “aroma floral”"));
    QImage guardada;
    // The stored bytes are decoded instead of compared with the file, so the check does not depend
    // on the image format kept in the column.
    EXPECT_TRUE(guardada.loadFromData(r.value(6).toByteArray()));
    EXPECT_EQ(guardada.size(), QSize(40, 30));
    // The description is read-only here and has to come through the save unchanged.
    EXPECT_EQ(r.text(7), QStringLiteral("DETERGENTE ZETA 2 KG"));
}

// Both refusals happen on the same window, and the typed text stays in the box after the first
// one.
TEST_F(DatosAdicionalesTest, RefusedSavesKeepTheScreenAndSaveNothing)
{
    // No right: the message; a weight that is not a number: its message.
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    Tfdatosadicart *w = abra<Tfdatosadicart>(QStringLiteral("ZD1"));
    digite(w->EdPeso, QStringLiteral("9"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->EdPeso->text(), QStringLiteral("9"));
    // With the administrator mark back, F2 gets past the right and reaches the check of the
    // number.
    dm.usuario_administrador = true;
    dialogs.clear();
    digite(w->EdPeso, QStringLiteral("dos"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("El valor dos no es un número válido.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select ARTI_PESO from ARTICULO where ARTI_COD = 'ZD1'"))), dec("2000"));
    // Esc drops it.
    QTest::keyClick(w->EdPeso, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select ARTI_PESO from ARTICULO where ARTI_COD = 'ZD1'"))), dec("2000"));
}

}  // namespace datosadicart_test
