// The documents of a third party and the places of the party screens, driven with keys and buttons
// as a user would: PDF files registered, listed, shown from their file in the installation folder and
// deleted; a file that is not a PDF refused; the rights; the cities with their neighbourhoods and the
// countries saved all or nothing.

#include "fixture.h"

#include "parties/ciudades.h"
#include "parties/docsterc.h"
#include "parties/modtercero.h"
#include "parties/nvodocterc.h"
#include "parties/nvotercero.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "support/pdf_hostil.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

class DocumentosTercerosTest : public TercerosTest {
protected:
    void TearDown() override
    {
        // A window may own others: each is deleted once, while it still exists.
        QList<QPointer<QWidget>> ventanas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Tfdocsterc *>(w) || qobject_cast<Tfnvodocterc *>(w) || qobject_cast<Tfciudades *>(w) ||
                qobject_cast<Tfpaises *>(w) || qobject_cast<Tfnvotercero *>(w) || qobject_cast<Tfmodtercero *>(w))
                ventanas << w;
        for (const QPointer<QWidget> &w : ventanas)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TercerosTest::TearDown();
    }

    // A PDF of `paginas` pages with a line of text on each.
    QString pdf(const QString &nombre, int paginas = 1)
    {
        const QString ruta = archivos.filePath(nombre);
        QPdfWriter escritor(ruta);
        QPainter p(&escritor);
        for (int i = 0; i < paginas; ++i) {
            if (i)
                escritor.newPage();
            p.drawText(QPointF(200, 400), QStringLiteral("Documento %1, página %2").arg(nombre).arg(i + 1));
        }
        p.end();
        return ruta;
    }
    QString texto(const QString &nombre, const QByteArray &contenido)
    {
        const QString ruta = archivos.filePath(nombre);
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
        return ruta;
    }
    static QByteArray bytes(const QString &ruta)
    {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    Tfdocsterc *abra_documentos(const QString &nit)
    {
        ter.nit_consulta = nit;
        auto *w = ui::ScreenBase::create<Tfdocsterc>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        EXPECT_TRUE(activate(w));
        return w;
    }
    template <typename T>
    static T *abierta()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
                return t;
        return nullptr;
    }
    // Types text as key presses, accented letters included.
    static void escriba(QWidget *w, const QString &texto)
    {
        for (const QChar c : texto) {
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // F5 on the documents screen, a title and a file chosen through the file button, F2.
    Tfnvodocterc *registre(Tfdocsterc *docs, const QString &titulo, const QString &archivo)
    {
        activate(docs);
        docs->GrDocumentos->setFocus();
        tecla(Qt::Key_F5);
        auto *n = abierta<Tfnvodocterc>();
        EXPECT_NE(n, nullptr);
        if (!n)
            return nullptr;
        activate(n);
        EXPECT_EQ(QApplication::focusWidget(), n->EdTitulo);
        escriba(n->EdTitulo, titulo);
        dialogs.expectFile(archivo);
        n->BtArchivo->click();
        tecla(Qt::Key_F2);
        return n;
    }
    int filas(Tfdocsterc *w) const { return w->GrDocumentos->model()->rowCount(); }
    QString titulo(Tfdocsterc *w, int fila) const
    {
        return w->GrDocumentos->model()->index(fila, w->QDoscterc->columnOfField(QStringLiteral("TEDO_NOMBRE"))).data().toString();
    }

    QTemporaryDir archivos;
};

TEST_F(DocumentosTercerosTest, RegisteredDocumentsAreListedShownAndDeleted)
{
    const QString contrato = pdf(QStringLiteral("contrato.pdf"), 2);
    const QString rut = pdf(QStringLiteral("rut.pdf"));
    Tfdocsterc *docs = abra_documentos(QStringLiteral("900567890"));
    EXPECT_EQ(docs->windowTitle(), QStringLiteral("Documentos por tercero"));
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
    EXPECT_EQ(docs->EdNit->text(), QStringLiteral("900567890"));
    EXPECT_EQ(docs->EdNombre->text(), QStringLiteral("SUPERMERCADOS LA ECONOMIA S.A.S."));
    EXPECT_EQ(filas(docs), 0);
    EXPECT_TRUE(docs->archivo_mostrado().isEmpty());

    // The first document: stored with its bytes and number 1, listed as soon as the list is back.
    Tfnvodocterc *n = registre(docs, QStringLiteral("Contrato de suministro"), contrato);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(n->isVisible());
    const db::Row r = admin.selectOne(QStringLiteral("select TEDO_ITEM, TEDO_NOMBRE, TEDO_ARCHIVO from TERCERO_DOCUMENTOS "
                                                     "where TERC_NIT = '900567890'"));
    EXPECT_EQ(r.value(0).toInt(), 1);
    EXPECT_EQ(r.text(1), QStringLiteral("Contrato de suministro"));
    EXPECT_EQ(r.value(2).toByteArray(), bytes(contrato));
    activate(docs);
    ASSERT_EQ(filas(docs), 1);
    EXPECT_EQ(titulo(docs, 0), QStringLiteral("Contrato de suministro"));

    // The second gets the next number, though every new row goes with 1.
    registre(docs, QStringLiteral("RUT"), rut);
    EXPECT_EQ(cuenta(QStringLiteral("select TEDO_ITEM from TERCERO_DOCUMENTOS where TEDO_NOMBRE = 'RUT'")), 2);
    activate(docs);
    ASSERT_EQ(filas(docs), 2);

    // The current document is written as pdf + NIT + number in the installation folder and shown.
    const QString primero = QDir(loc.installFolder()).filePath(QStringLiteral("pdf9005678901.pdf"));
    const QString segundo = QDir(loc.installFolder()).filePath(QStringLiteral("pdf9005678902.pdf"));
    docs->GrDocumentos->setFocus();
    docs->GrDocumentos->setCurrentIndex(docs->GrDocumentos->model()->index(0, 1));
    EXPECT_EQ(docs->archivo_mostrado(), primero);
    EXPECT_EQ(bytes(primero), bytes(contrato));
    EXPECT_EQ(docs->VisorPdf->fileName(), primero);
    EXPECT_EQ(docs->VisorPdf->pageCount(), 2);
    // Moving to the second deletes the first's file.
    QTest::keyClick(docs->GrDocumentos, Qt::Key_Down);
    EXPECT_FALSE(QFile::exists(primero));
    EXPECT_TRUE(QFile::exists(segundo));
    EXPECT_EQ(docs->VisorPdf->fileName(), segundo);
    EXPECT_EQ(docs->VisorPdf->pageCount(), 1);

    // F3 asks, No keeps it, Yes deletes it and its file.
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("¿Desea borrar definitivamente el documento RUT?")});
    EXPECT_EQ(filas(docs), 2);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCERO_DOCUMENTOS where TERC_NIT = '900567890'")), 1);
    ASSERT_EQ(filas(docs), 1);
    EXPECT_FALSE(QFile::exists(segundo));
    EXPECT_EQ(docs->archivo_mostrado(), primero);

    // Keys held with Shift or Ctrl do nothing; Esc closes and the file shown goes with the screen.
    tecla(Qt::Key_F5, Qt::ShiftModifier);
    tecla(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(abierta<Tfnvodocterc>(), nullptr);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCERO_DOCUMENTOS where TERC_NIT = '900567890'")), 1);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(abierta<Tfdocsterc>(), nullptr);
    EXPECT_FALSE(QFile::exists(primero));
}

TEST_F(DocumentosTercerosTest, AFileThatIsNotAPdfIsRefused)
{
    const QString falso = texto(QStringLiteral("factura.pdf"), "Esto no es un PDF, aunque su nombre lo diga.\n");
    const QString roto = texto(QStringLiteral("roto.pdf"), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog");
    const QString bueno = pdf(QStringLiteral("bueno.pdf"));
    EXPECT_TRUE(ui::PdfViewer::isPdf(bytes(bueno)));
    for (const QString &ruta : {falso, roto})
        EXPECT_FALSE(ui::PdfViewer::isPdf(bytes(ruta))) << ruta.toStdString();
    EXPECT_FALSE(ui::PdfViewer::isPdf(QByteArray()));

    ter.nit_consulta = QStringLiteral("900567890");
    std::unique_ptr<Tfnvodocterc> n(ui::ScreenBase::create<Tfnvodocterc>());
    ASSERT_TRUE(activate(n.get()));
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Registrar documento del tercero"));
    EXPECT_EQ(n->EdNombre->text(), QStringLiteral("SUPERMERCADOS LA ECONOMIA S.A.S."));
    QTest::keyClicks(n->EdTitulo, QStringLiteral("Factura escaneada"));
    for (const QString &ruta : {falso, roto}) {
        dialogs.clear();
        dialogs.expectFile(ruta);
        n->BtArchivo->click();
        EXPECT_EQ(warnings(), QStringList{QStringLiteral("El archivo %1 no es un documento PDF.").arg(QFileInfo(ruta).fileName())});
        EXPECT_TRUE(n->archivo().isEmpty());
        EXPECT_FALSE(n->VisorPdf->isLoaded());
    }
    // The dialog offers PDF files.
    for (const ui::RecordingDialogs::Call &c : dialogs.calls())
        if (c.kind == ui::RecordingDialogs::Kind::OpenFile)
            EXPECT_EQ(c.value, QStringLiteral("Archivo Adobe PDF (*.pdf)"));
    // Nothing to save without a file.
    dialogs.clear();
    n->EdTitulo->setFocus();
    QTest::keyClick(n->EdTitulo, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Falta seleccionar el archivo PDF del documento.")});
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCERO_DOCUMENTOS")), 0);
    // A cancelled dialog changes nothing; a PDF is taken and shown, the viewer takes the focus.
    dialogs.expectCancel();
    n->BtArchivo->click();
    EXPECT_TRUE(n->archivo().isEmpty());
    dialogs.expectFile(bueno);
    n->BtArchivo->click();
    EXPECT_EQ(n->archivo(), bytes(bueno));
    EXPECT_TRUE(n->VisorPdf->isLoaded());
    EXPECT_TRUE(n->VisorPdf->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == n->VisorPdf);
    // Esc drops it.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCERO_DOCUMENTOS")), 0);
}

TEST_F(DocumentosTercerosTest, ASaveTheDatabaseRefusesKeepsTheTitleAndTheFile)
{
    const QString archivo = pdf(QStringLiteral("huerfano.pdf"));
    // A NIT that is no third party: the database refuses the document.
    ter.nit_consulta = QStringLiteral("123' or '1'='1");
    std::unique_ptr<Tfnvodocterc> n(ui::ScreenBase::create<Tfnvodocterc>());
    ASSERT_TRUE(activate(n.get()));
    EXPECT_TRUE(n->EdNombre->text().isEmpty());
    escriba(n->EdTitulo, QStringLiteral("Cédula"));
    dialogs.expectFile(archivo);
    n->BtArchivo->click();
    n->EdTitulo->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->EdTitulo->text(), QStringLiteral("Cédula"));
    EXPECT_EQ(n->archivo(), bytes(archivo));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCERO_DOCUMENTOS")), 0);

    // The third party registered meanwhile: the same screen saves it now.
    tercero(QStringLiteral("123' or '1'='1"), QStringLiteral("NIT RARO"));
    dialogs.clear();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCERO_DOCUMENTOS where TERC_NIT = ?"), {QStringLiteral("123' or '1'='1")}), 1);

    // Its file keeps only letters and digits of such a NIT, in the installation folder.
    const QString ruta = archivo_documento_tercero(QStringLiteral("../../etc/x"), 3);
    EXPECT_EQ(QFileInfo(ruta).absolutePath(), QFileInfo(loc.installFolder()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(ruta).fileName(), QStringLiteral("pdf______etc_x3.pdf"));
    Tfdocsterc *docs = abra_documentos(QStringLiteral("123' or '1'='1"));
    ASSERT_EQ(filas(docs), 1);
    EXPECT_EQ(QFileInfo(docs->archivo_mostrado()).fileName(), QStringLiteral("pdf123__or__1___11.pdf"));
    EXPECT_TRUE(QFile::exists(docs->archivo_mostrado()));
}

TEST_F(DocumentosTercerosTest, AnInactiveThirdPartyShowsNoNameAndTheModifyScreenOpensItsDocuments)
{
    Tfdocsterc *docs = abra_documentos(QStringLiteral("900111222"));
    EXPECT_EQ(docs->EdNit->text(), QStringLiteral("900111222"));
    EXPECT_TRUE(docs->EdNombre->text().isEmpty());
    docs->close();

    // "Documento" of the modify screen hands its NIT over.
    ter.nit_consulta = QStringLiteral("901345678");
    auto *m = ui::ScreenBase::create<Tfmodtercero>();
    ASSERT_TRUE(activate(m));
    ASSERT_TRUE(m->BtDocumento->isEnabled());
    m->BtDocumento->click();
    Tfdocsterc *abiertos = abierta<Tfdocsterc>();
    ASSERT_NE(abiertos, nullptr);
    EXPECT_EQ(abiertos->nit(), QStringLiteral("901345678"));
    EXPECT_EQ(abiertos->EdNombre->text(), QStringLiteral("ASEO TOTAL DEL EJE S.A.S."));
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
}

// A PDF whose page tree points to itself makes the PDF library loop forever: it is neither kept
// nor, when it is already stored, allowed to hang the documents screen.
TEST_F(DocumentosTercerosTest, APdfThatLoopsTheLibraryIsRefusedAndAStoredOneOnlySaysSo)
{
    const int limite = ui::PdfViewer::checkTimeout();
    ui::PdfViewer::setCheckTimeout(3000);
    const QByteArray ciclo = pdf_hostil::hostiles().first().bytes;
    const QString ruta = archivos.filePath(QStringLiteral("ciclo.pdf"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ciclo);
    }
    ter.nit_consulta = QStringLiteral("900567890");
    std::unique_ptr<Tfnvodocterc> n(ui::ScreenBase::create<Tfnvodocterc>());
    ASSERT_TRUE(activate(n.get()));
    QTest::keyClicks(n->EdTitulo, QStringLiteral("Factura con trampa"));
    QElapsedTimer reloj;
    reloj.start();
    dialogs.expectFile(ruta);
    n->BtArchivo->click();
    EXPECT_LT(reloj.elapsed(), 5000);
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("El archivo ciclo.pdf no es un documento PDF.")});
    EXPECT_TRUE(n->archivo().isEmpty());
    EXPECT_FALSE(n->VisorPdf->isLoaded());
    tecla(Qt::Key_Escape);
    n.reset();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCERO_DOCUMENTOS")), 0);

    // Stored by other means: the screen shows the message in place of the pages and goes on.
    exec(QStringLiteral("insert into TERCERO_DOCUMENTOS (TERC_NIT, TEDO_ITEM, TEDO_NOMBRE, TEDO_ARCHIVO) values (?, 1, ?, ?)"),
         {QStringLiteral("900567890"), QStringLiteral("Ciclo"), ciclo});
    exec(QStringLiteral("insert into TERCERO_DOCUMENTOS (TERC_NIT, TEDO_ITEM, TEDO_NOMBRE, TEDO_ARCHIVO) values (?, 2, ?, ?)"),
         {QStringLiteral("900567890"), QStringLiteral("Bueno"), bytes(pdf(QStringLiteral("bueno.pdf")))});
    reloj.restart();
    QPointer<Tfdocsterc> docs = abra_documentos(QStringLiteral("900567890"));
    EXPECT_LT(reloj.elapsed(), 5000);
    ASSERT_EQ(filas(docs), 2);
    EXPECT_FALSE(docs->VisorPdf->isLoaded());
    EXPECT_EQ(docs->VisorPdf->message(), QStringLiteral("No se pudo mostrar el documento: su lectura no terminó en 3 segundos."));
    // The next row is shown as always.
    docs->GrDocumentos->setFocus();
    docs->GrDocumentos->setCurrentIndex(docs->GrDocumentos->model()->index(1, 1));
    EXPECT_TRUE(docs->VisorPdf->isLoaded());
    EXPECT_TRUE(docs->VisorPdf->message().isEmpty());
    activate(docs);
    docs->GrDocumentos->setFocus();
    tecla(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(docs.isNull() || !docs->isVisible());
    ui::PdfViewer::setCheckTimeout(limite);
}

TEST_F(DocumentosTercerosTest, RightsOfTheDocuments)
{
    const QString archivo = pdf(QStringLiteral("poliza.pdf"));
    exec(QStringLiteral("insert into TERCERO_DOCUMENTOS (TERC_NIT, TEDO_ITEM, TEDO_NOMBRE, TEDO_ARCHIVO) values (?, 1, ?, ?)"),
         {QStringLiteral("900567890"), QStringLiteral("Póliza"), bytes(archivo)});
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    Tfdocsterc *docs = abra_documentos(QStringLiteral("900567890"));
    ASSERT_EQ(filas(docs), 1);
    // Looking is for everyone.
    EXPECT_TRUE(docs->VisorPdf->isLoaded());
    // A new document needs option 10: the message, and the list stays.
    docs->GrDocumentos->setFocus();
    tecla(Qt::Key_F5);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema.")});
    EXPECT_EQ(abierta<Tfnvodocterc>(), nullptr);
    EXPECT_TRUE(docs->isVisible());
    // Deleting needs option 12: the message, nothing asked, and the screen closes.
    dialogs.clear();
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{kSinAcceso});
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 0);
    EXPECT_EQ(abierta<Tfdocsterc>(), nullptr);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCERO_DOCUMENTOS")), 1);

    // The registration screen opened by another way does not save either.
    ter.nit_consulta = QStringLiteral("900567890");
    std::unique_ptr<Tfnvodocterc> n(ui::ScreenBase::create<Tfnvodocterc>());
    ASSERT_TRUE(activate(n.get()));
    EXPECT_FALSE(n->BtGrabar->isEnabled());
    dialogs.expectFile(archivo);
    n->BtArchivo->click();
    n->EdTitulo->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCERO_DOCUMENTOS")), 1);
    n.reset();

    // With both options the user registers and deletes.
    for (int opcion : {10, 12})
        exec(QStringLiteral("update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', ?, 'S') "
                            "matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
             {opcion});
    dialogs.clear();
    docs = abra_documentos(QStringLiteral("900567890"));
    registre(docs, QStringLiteral("Póliza renovada"), archivo);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCERO_DOCUMENTOS")), 2);
    activate(docs);
    docs->GrDocumentos->setFocus();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCERO_DOCUMENTOS")), 1);
    EXPECT_TRUE(docs->isVisible());
}

TEST_F(DocumentosTercerosTest, DeletingAThirdPartyTakesItsDocuments)
{
    tercero(QStringLiteral("55501"), QStringLiteral("CON DOCUMENTOS"));
    for (int i = 0; i < 2; ++i)
        exec(QStringLiteral("insert into TERCERO_DOCUMENTOS (TERC_NIT, TEDO_ITEM, TEDO_NOMBRE) values ('55501', 1, 'Doc')"));
    EXPECT_EQ(cuenta(QStringLiteral("select max(TEDO_ITEM) from TERCERO_DOCUMENTOS where TERC_NIT = '55501'")), 2);
    ter.borre_tercero(QStringLiteral("55501"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCERO_DOCUMENTOS where TERC_NIT = '55501'")), 0);
}

// --- places ----------------------------------------------------------------------------------------

class LugaresTest : public DocumentosTercerosTest {
protected:
    template <typename T>
    T *abra_lugar()
    {
        auto *w = ui::ScreenBase::create<T>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        EXPECT_TRUE(activate(w));
        return w;
    }
    static bool ubique(ui::DataGrid *g, const QString &campo, const QString &valor)
    {
        db::ClientDataSet *ds = g->dataSet();
        if (!ds->locate(campo, valor))
            return false;
        g->setCurrentIndex(g->model()->index(ds->currentRow(), 0));
        return true;
    }
    // Types a row at the end of a grid as a user does: Down past the last row, the values cell by
    // cell with Enter.
    static void fila_nueva(ui::DataGrid *g, const QStringList &valores)
    {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(qMax(0, g->model()->rowCount() - 1), 0));
        if (g->model()->rowCount() > 0)
            QTest::keyClick(g, Qt::Key_Down);
        else
            g->appendRow();
        for (const QString &v : valores) {
            for (const QChar c : v)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }
};

TEST_F(LugaresTest, CitiesWithTheirNeighbourhoods)
{
    auto *w = abra_lugar<Tfciudades>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ciudades"));
    EXPECT_EQ(w->size(), QSize(506, 265));
    EXPECT_EQ(w->DgCiudades->exportName(), QStringLiteral("Ciudades"));
    EXPECT_GE(w->DgCiudades->model()->rowCount(), 6);
    EXPECT_EQ(w->DgCiudades->model()->headerData(w->CCiudades->columnOfField(QStringLiteral("CIUD_FLEMIN")), Qt::Horizontal),
              QStringLiteral("Fl.Mínimo"));

    // F5 is not the box's key; its button is.
    w->DgCiudades->setFocus();
    tecla(Qt::Key_F5);
    EXPECT_FALSE(w->barrios_visibles());
    ASSERT_TRUE(ubique(w->DgCiudades, QStringLiteral("CIUD_COD"), QStringLiteral("05088")));
    w->BtBarrios->click();
    ASSERT_TRUE(w->barrios_visibles());
    EXPECT_EQ(w->DgBarrios->model()->rowCount(), 0);
    fila_nueva(w->DgBarrios, {QStringLiteral("1"), QStringLiteral("NIQUIA")});
    fila_nueva(w->DgBarrios, {QStringLiteral("2"), QStringLiteral("PARIS")});
    w->BtContinuar->click();
    EXPECT_FALSE(w->barrios_visibles());
    // Cerrar drops the neighbourhood being typed; Esc over the box closes the box alone.
    w->BtBarrios->click();
    fila_nueva(w->DgBarrios, {QStringLiteral("3")});
    w->BtCerrar->click();
    EXPECT_FALSE(w->barrios_visibles());
    w->BtBarrios->click();
    EXPECT_EQ(w->DgBarrios->model()->rowCount(), 2);
    w->DgBarrios->setFocus();
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->barrios_visibles());
    EXPECT_TRUE(w->isVisible());

    // A new city (active by default), one left without its code, and Rionegro no longer offered.
    fila_nueva(w->DgCiudades, {QStringLiteral("05440"), QStringLiteral("MARINILLA"), QStringLiteral("40000"),
                               QStringLiteral("20000")});
    fila_nueva(w->DgCiudades, {QString(), QStringLiteral("SIN CODIGO")});
    QTest::keyClick(w->DgCiudades, Qt::Key_Up);
    ASSERT_TRUE(ubique(w->DgCiudades, QStringLiteral("CIUD_COD"), QStringLiteral("05615")));
    const QModelIndex activa = w->DgCiudades->model()->index(w->CCiudades->currentRow(),
                                                             w->CCiudades->columnOfField(QStringLiteral("CIUD_ACTIVA")));
    EXPECT_TRUE(w->DgCiudades->toggleCheck(activa));
    w->DgCiudades->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(abierta<Tfciudades>(), nullptr);
    EXPECT_EQ(admin.selectOne(QStringLiteral("select CIUD_NOM, CIUD_FLETE, CIUD_FLEMIN, CIUD_ACTIVA from CIUDADES "
                                             "where CIUD_COD = '05440'")).values(),
              (QVariantList{QStringLiteral("MARINILLA"), QVariant::fromValue(dec("40000")), QVariant::fromValue(dec("20000")),
                            QStringLiteral("S")}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CIUDADES where CIUD_NOM = 'SIN CODIGO'")), 0);
    EXPECT_EQ(value(QStringLiteral("select list(BARR_NOMBRE, ',') from (select BARR_NOMBRE from BARRIOS "
                                   "where CIUD_COD = '05088' order by BARR_ID)")).toString(),
              QStringLiteral("NIQUIA,PARIS"));
    EXPECT_EQ(value(QStringLiteral("select CIUD_ACTIVA from CIUDADES where CIUD_COD = '05615'")).toString(), QStringLiteral("N"));

    // The city list of a new third party: the new one offered, the one cleared not.
    auto *n = ui::ScreenBase::create<Tfnvotercero>();
    ASSERT_TRUE(activate(n));
    EXPECT_GE(n->CbCiudad->findData(QStringLiteral("05440")), 0);
    EXPECT_LT(n->CbCiudad->findData(QStringLiteral("05615")), 0);
}

TEST_F(LugaresTest, TheCityButtonOfTheNewScreenAndItsListAfterwards)
{
    auto *n = ui::ScreenBase::create<Tfnvotercero>();
    ASSERT_TRUE(activate(n));
    ASSERT_TRUE(n->BtCiudades->isEnabled());
    ASSERT_TRUE(n->BtPaises->isEnabled());
    n->BtCiudades->click();
    auto *c = abierta<Tfciudades>();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(activate(c));
    fila_nueva(c->DgCiudades, {QStringLiteral("05380"), QStringLiteral("LA ESTRELLA")});
    c->DgCiudades->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_EQ(abierta<Tfciudades>(), nullptr);
    // Back on the new screen, the list has it.
    ASSERT_TRUE(activate(n));
    EXPECT_GE(n->CbCiudad->findData(QStringLiteral("05380")), 0);

    n->BtPaises->click();
    auto *p = abierta<Tfpaises>();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(activate(p));
    fila_nueva(p->DgPaises, {QStringLiteral("275"), QStringLiteral("FRANCIA")});
    p->DgPaises->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_EQ(abierta<Tfpaises>(), nullptr);
    ASSERT_TRUE(activate(n));
    EXPECT_GE(n->CbPais->findData(QStringLiteral("275")), 0);
}

TEST_F(LugaresTest, CountriesAllOrNothingAndTheirRight)
{
    auto *w = abra_lugar<Tfpaises>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Paises"));
    EXPECT_EQ(w->size(), QSize(372, 265));
    EXPECT_EQ(w->DgPaises->exportName(), QStringLiteral("Paises"));
    const int antes = cuenta(QStringLiteral("select count(*) from PAISES"));
    // One new country and one whose code is taken: none is saved, the screen stays with both.
    fila_nueva(w->DgPaises, {QStringLiteral("275"), QStringLiteral("FRANCIA")});
    fila_nueva(w->DgPaises, {QStringLiteral("169"), QStringLiteral("OTRA COLOMBIA")});
    w->DgPaises->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PAISES")), antes);
    EXPECT_TRUE(w->CPaises->locate(QStringLiteral("PAIS_NOM"), QStringLiteral("FRANCIA")));
    // Esc drops them.
    tecla(Qt::Key_Escape);
    EXPECT_EQ(abierta<Tfpaises>(), nullptr);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PAISES")), antes);

    // Without the right to change third parties nothing is written.
    dm.usuario_administrador = false;
    dm.usuario_actual = QStringLiteral("BODEGUERO");
    dialogs.clear();
    w = abra_lugar<Tfpaises>();
    fila_nueva(w->DgPaises, {QStringLiteral("275"), QStringLiteral("FRANCIA")});
    w->DgPaises->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{kSinAcceso});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PAISES")), antes);
    auto *c = abra_lugar<Tfciudades>();
    fila_nueva(c->DgCiudades, {QStringLiteral("05380"), QStringLiteral("LA ESTRELLA")});
    c->DgCiudades->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CIUDADES where CIUD_COD = '05380'")), 0);
}

}  // namespace
