// The documents of an item: registering PDF files, the viewer and its files on disk, deleting.

#include "satelites.h"

#include "items/docsarti.h"
#include "platform/pdf/pdfviewer.h"

#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>

namespace docsarti_test {

class DocumentosArticuloTest : public satelites::SatelitesTest {
protected:
    void SetUp() override
    {
        SatelitesTest::SetUp();
        articulo(QStringLiteral("ZF1"), QStringLiteral("INSECTICIDA ZETA"));
    }
    QString pdf(const QString &nombre)
    {
        const QString ruta = dir.filePath(nombre);
        QPdfWriter escritor(ruta);
        QPainter p(&escritor);
        p.drawText(QPointF(200, 400), nombre);
        p.end();
        return ruta;
    }
    // Registers a document through the new-document screen, as the user does.
    void registre(const QString &titulo, const QString &archivo)
    {
        dm.articulo_ficha = QStringLiteral("ZF1");
        std::unique_ptr<Tfnvodocarti> n(ui::ScreenBase::create<Tfnvodocarti>());
        ASSERT_TRUE(activate(n.get()));
        digite(n->EdTitulo, titulo, false);
        dialogs.expectFile(archivo);
        n->BtArchivo->click();
        tecla(Qt::Key_F2);
        EXPECT_FALSE(n->isVisible());
    }
    int archivos_en_disco()
    {
        int n = 0;
        for (int i = 1; i <= 5; ++i)
            n += QFile::exists(archivo_documento_articulo(QStringLiteral("ZF1"), i));
        return n;
    }
    QTemporaryDir dir;
};

TEST_F(DocumentosArticuloTest, DocumentsRegisteredAreNumberedShownOneAtATimeAndDeleted)
{
    registre(QStringLiteral("Ficha tecnica"), pdf(QStringLiteral("ficha.pdf")));
    registre(QStringLiteral("Hoja de seguridad"), pdf(QStringLiteral("hoja.pdf")));
    registre(QStringLiteral("Registro sanitario"), pdf(QStringLiteral("registro.pdf")));
    // Each one its own number, whatever the screen sent.
    EXPECT_EQ(cuenta(QStringLiteral("select count(distinct ARDO_ITEM) from ARTICULO_DOCUMENTOS where ARTI_COD = 'ZF1'")), 3);
    // A row without its file.
    exec(QStringLiteral("insert into ARTICULO_DOCUMENTOS (ARTI_COD, ARDO_ITEM, ARDO_NOMBRE) values ('ZF1', 0, 'Sin archivo')"));

    Tfdocsarti *w = abra<Tfdocsarti>(QStringLiteral("ZF1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Documentos por artículo"));
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("INSECTICIDA ZETA"));
    ASSERT_EQ(w->QDocsarti->recordCount(), 4);
    EXPECT_EQ(valor(w->GrDocumentos, 0, "ARDO_NOMBRE"), QStringLiteral("Ficha tecnica"));
    EXPECT_TRUE(w->VisorPdf->isLoaded());
    // Moving through the three leaves only the current one's file on disk.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(archivos_en_disco(), 1);
        EXPECT_TRUE(QFile::exists(w->archivo_mostrado()));
        QTest::keyClick(w->GrDocumentos, Qt::Key_Down);
    }
    // The row without file shows nothing and writes nothing.
    EXPECT_EQ(valor(w->GrDocumentos, 3, "ARDO_NOMBRE"), QStringLiteral("Sin archivo"));
    EXPECT_FALSE(w->VisorPdf->isLoaded());
    EXPECT_EQ(archivos_en_disco(), 0);
    // F3 on the second one: asked, deleted, the list read again.
    QTest::keyClick(w->GrDocumentos, Qt::Key_Up);
    QTest::keyClick(w->GrDocumentos, Qt::Key_Up);
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("¿Desea borrar definitivamente el documento Hoja de seguridad?"));
    EXPECT_EQ(w->QDocsarti->recordCount(), 3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO_DOCUMENTOS where ARDO_NOMBRE = 'Hoja de seguridad'")), 0);
    // Closing takes the file shown with it.
    QTest::keyClick(w->GrDocumentos, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(w->GrDocumentos, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(archivos_en_disco(), 0);
}

TEST_F(DocumentosArticuloTest, RightsOfTheDocuments)
{
    registre(QStringLiteral("Ficha tecnica"), pdf(QStringLiteral("ficha.pdf")));
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    dialogs.clear();
    // Registering needs the right to change the item.
    dm.articulo_ficha = QStringLiteral("ZF1");
    std::unique_ptr<Tfnvodocarti> n(ui::ScreenBase::create<Tfnvodocarti>());
    ASSERT_TRUE(activate(n.get()));
    digite(n->EdTitulo, QStringLiteral("Otra"), false);
    dialogs.expectFile(pdf(QStringLiteral("otra.pdf")));
    n->BtArchivo->click();
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    EXPECT_TRUE(n->isVisible());
    n.reset();
    // Deleting needs option 1 of the billing module: the message and the screen closes.
    dialogs.clear();
    Tfdocsarti *w = abra<Tfdocsarti>(QStringLiteral("ZF1"));
    w->GrDocumentos->setFocus();
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO_DOCUMENTOS")), 1);
}

}  // namespace docsarti_test
