// Keys and buttons whose screens are not part of the program yet: greyed like their menu entries,
// doing nothing when pressed, and alive as soon as the screen is registered (a screen registered
// while the window is open brings its button to life at once).

#include "items/buscarti.h"
#include "items/pantallas_articulos.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/screenbase.h"
#include "shell/modformato.h"
#include "shell/pantallas.h"
#include "stock/existencias.h"
#include "support/programatest.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

namespace {

// A screen that stands for one of a later area while a test registers it under that area's name.
class PantallaVenidera : public ui::ScreenBase {
public:
    explicit PantallaVenidera(const QString &clase)
    {
        setObjectName(clase);
        setWindowTitle(clase);
        ++creadas;
    }
    static inline int creadas = 0;
};

// Registers the stand-in under `clase` for as long as it lives.
class Registro {
public:
    explicit Registro(const QString &clase) : clase_(clase)
    {
        RegistroPantallas::instancia().registrar(clase, [clase](QWidget *) -> QWidget * {
            return ui::ScreenBase::create<PantallaVenidera>(clase);
        });
    }
    ~Registro() { RegistroPantallas::instancia().quitar(clase_); }

private:
    QString clase_;
};

class TeclasTest : public ProgramaTest {
protected:
    Tfprincipal *abra_principal()
    {
        Tfprincipal *w = login();
        w->resize(1366, 700);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    static QStringList hijas(Tfprincipal *w)
    {
        QStringList nombres;
        for (QMdiSubWindow *s : w->mdi()->subWindowList())
            if (s->widget() && s->isVisible())
                nombres << s->widget()->objectName();
        return nombres;
    }
    // The stand-ins open as child windows, the label print as a window of its own: everything shown.
    static QStringList venideras()
    {
        QStringList nombres;
        for (QWidget *v : QApplication::allWidgets())
            if (dynamic_cast<PantallaVenidera *>(v) && v->isVisible())
                nombres << v->objectName();
        return nombres;
    }
    static void cierre_venideras()
    {
        for (QWidget *v : QApplication::allWidgets())
            if (auto *p = dynamic_cast<PantallaVenidera *>(v); p && p->isVisible())
                p->leave();
        QApplication::processEvents();
    }
};

TEST_F(TeclasTest, TheItemSearchGreysTheKeysOfScreensStillToComeAndWakesThemWhenTheyLand)
{
    Tfprincipal *w = abra_principal();
    fdm->articulo_buscado = QStringLiteral("100102");
    w->accion(QStringLiteral("BusquedaArticulos"))->trigger();
    QApplication::processEvents();
    auto *b = qobject_cast<TFBuscarti *>(w->mdi()->activeSubWindow()->widget());
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->modo_consulta());
    ASSERT_EQ(b->codigo_actual(), QStringLiteral("100102"));

    const struct {
        QPushButton *boton;
        const char *clase;
        int tecla;   // 0: the button only
    } casos[] = {
        {b->BtClientes, "Tfartxcli", Qt::Key_F6},
        {b->BtVentasAnio, "Tfvtasanualesa", 0},
    };
    // The keys that work with what is there stay usable; the item cards, the item's movement and its
    // prices are part of the program.
    for (QPushButton *vivo : {b->BtSalir, b->BtActualizar, b->BtBorrar, b->BtModificar, b->BtNuevo, b->BtMovimiento,
                              b->BtPrecios})
        EXPECT_TRUE(vivo->isEnabled()) << vivo->text().toStdString();

    for (const auto &c : casos) {
        const QString clase = QString::fromLatin1(c.clase);
        SCOPED_TRACE(clase.toStdString());
        ASSERT_FALSE(RegistroPantallas::instancia().existe(clase)) << "registered already: the case needs another screen";
        EXPECT_FALSE(c.boton->isEnabled()) << c.boton->text().toStdString();

        // Pressed anyway: nothing opens and nothing is said.
        b->GrArticulos->setFocus();
        if (c.tecla)
            QTest::keyClick(b->GrArticulos, Qt::Key(c.tecla));
        QTest::mouseClick(c.boton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(hijas(w), QStringList{QStringLiteral("TFBuscarti")});
        EXPECT_TRUE(venideras().isEmpty());
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();

        {
            // The screen lands: the open search's button comes alive and the key opens it.
            Registro registro(clase);
            EXPECT_TRUE(c.boton->isEnabled()) << c.boton->text().toStdString();
            b->GrArticulos->setFocus();
            if (c.tecla)
                QTest::keyClick(b->GrArticulos, Qt::Key(c.tecla));
            else
                QTest::mouseClick(c.boton, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(venideras(), QStringList{clase});
            cierre_venideras();
            if (c.tecla) {
                QTest::mouseClick(c.boton, Qt::LeftButton);
                QApplication::processEvents();
                EXPECT_EQ(venideras(), QStringList{clase}) << "the button opens it too";
                cierre_venideras();
            }
        }
        // Gone again: greyed again.
        EXPECT_FALSE(c.boton->isEnabled());
        dialogs.clear();
    }

    // The stock popup is part of the program: F8 opens it for the current item as a child window.
    EXPECT_TRUE(b->BtExistencia->isEnabled());
    b->GrArticulos->setFocus();
    QTest::keyClick(b->GrArticulos, Qt::Key_F8);
    QApplication::processEvents();
    EXPECT_EQ(hijas(w), (QStringList{QStringLiteral("TFBuscarti"), QStringLiteral("TFExistencias")}));
    if (auto *e = qobject_cast<TFExistencias *>(w->mdi()->activeSubWindow()->widget())) {
        EXPECT_EQ(e->articulo(), QStringLiteral("100102"));
        e->leave();
        QApplication::processEvents();
    } else {
        ADD_FAILURE() << "the stock popup is not the active child window";
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();

    // Enter on a row of the browsing search opens the item master, when there is one: taken out of
    // the program for a while, then a stand-in.
    RegistroPantallas::instancia().quitar(QStringLiteral("TFEditararti"));
    b->GrArticulos->setFocus();
    QTest::keyClick(b->GrArticulos, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(venideras().isEmpty());
    {
        Registro registro(QStringLiteral("TFEditararti"));
        QTest::keyClick(b->GrArticulos, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(venideras(), QStringList{QStringLiteral("TFEditararti")});
        EXPECT_EQ(fdm->articulo_buscado, QStringLiteral("100102"));
        cierre_venideras();
    }
    registrar_pantallas_articulos();
    b->subWindow()->close();
}

TEST_F(TeclasTest, ASubMenuWithNothingUsableIsGreyedAndComesAliveWithItsScreen)
{
    Tfprincipal *w = abra_principal();
    // A menu by its path of captions ("&Documentos/&Entradas").
    auto menu = [&](const QString &ruta) -> QMenu * {
        QList<QAction *> acciones = w->menuBar()->actions();
        QMenu *m = nullptr;
        for (const QString &parte : ruta.split(u'/')) {
            m = nullptr;
            for (QAction *a : acciones)
                if (a->text() == parte && a->menu())
                    m = a->menu();
            if (!m)
                return nullptr;
            acciones = m->actions();
        }
        return m;
    };
    // Every report is part of the program: the report sub-menus and their entries are alive.
    for (const char *ruta : {"&Informes/&Catálogos", "&Informes/&Documentos", "&Informes/&Existencias", "&Informes/&Movimientos"}) {
        QMenu *m = menu(QString::fromUtf8(ruta));
        ASSERT_NE(m, nullptr) << ruta;
        EXPECT_TRUE(m->menuAction()->isEnabled()) << ruta;
        for (QAction *a : m->actions())
            EXPECT_TRUE(a->isEnabled()) << ruta << ' ' << a->text().toStdString();
    }
    // The top menus open, to show what is greyed inside them.
    for (QAction *a : w->menuBar()->actions())
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    // The entries, the exits, the transfers and the adjustments are part of the program: their
    // sub-menus and buttons are alive.
    for (const char *ruta : {"&Documentos/&Entradas", "&Documentos/&Salidas", "&Documentos/&Traslados", "&Documentos/&Ajustes",
                             "&Documentos/Ensa&mbles", "&Documentos/Dese&nsambles", "&Documentos/&Reservas",
                             "&Documentos/&Ordenes"})
        EXPECT_TRUE(menu(QString::fromUtf8(ruta))->menuAction()->isEnabled()) << ruta;
    for (const char *nombre : {"BtEntradas", "BtSalidas", "BtTraslados", "BtAjustes", "BtEnsambles", "BtDesensambles", "BtReservas",
                               "BtOrdenInventario"})
        EXPECT_TRUE(w->boton(QString::fromLatin1(nombre))->isEnabled()) << nombre;
    EXPECT_TRUE(w->accion(QStringLiteral("BuscarOrdenes"))->isEnabled());
    EXPECT_TRUE(w->accion(QStringLiteral("RealizarTraslados"))->isEnabled());
    EXPECT_TRUE(w->accion(QStringLiteral("ConsultarTraslado"))->isEnabled());
    EXPECT_TRUE(w->accion(QStringLiteral("RealizarAjustes"))->isEnabled());
    EXPECT_TRUE(w->accion(QStringLiteral("BuscarAjustes"))->isEnabled());
    for (const char *nombre : {"InfArticulos", "InfProductos", "InfBarras", "InfGrupos", "InfMarcas", "InfBodegas",
                               "InfCronologico", "InfConsecutivos", "InfExistencia", "InfCostos", "InfMinimos",
                               "InfDisponibilidad", "InfRotacion", "InfABC", "InfMovArticulo", "InfKardex", "InfReservas",
                               "InfOrdenes", "InfTransito", "InfComparativo", "InfDocArticulo"})
        EXPECT_TRUE(w->accion(QString::fromLatin1(nombre))->isEnabled()) << nombre;
    // And the panel's "In&formes" opens the report menus.
    EXPECT_TRUE(w->boton(QStringLiteral("BtInformes"))->isEnabled());

    // The cost changes are part of the program: the sub-menu, its entries and the panel's button are
    // alive, and the button opens the new cost change (the administrator may register them).
    QMenu *costos = menu(QStringLiteral("&Documentos/&Cambiar costo"));
    QPushButton *boton = w->boton(QStringLiteral("BtCambiarCosto"));
    EXPECT_TRUE(costos->menuAction()->isEnabled());
    EXPECT_TRUE(w->accion(QStringLiteral("BuscarCambioCosto"))->isEnabled());
    EXPECT_TRUE(w->accion(QStringLiteral("RealizarCambioCosto"))->isEnabled());
    EXPECT_TRUE(boton->isEnabled());
    QTest::mouseClick(boton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(hijas(w), QStringList{QStringLiteral("Tfcambcosto")});
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    cierre_venideras();
}

class EditorFormatoTest : public TeclasTest {
protected:
    Tfmodformato *abra_editor(Tfprincipal *w)
    {
        fdm->tipo_formato = 11;
        fdm->prefijo_formato = QStringLiteral("0000");
        auto *e = qobject_cast<Tfmodformato *>(w->abra_pantalla(QStringLiteral("Tfmodformato")));
        QApplication::processEvents();
        EXPECT_NE(e, nullptr);
        if (e)
            EXPECT_TRUE(e->abierto()) << dialogs.texts().join(" | ").toStdString();
        return e;
    }
};

TEST_F(EditorFormatoTest, ThePreviewWaitsForItsPrintScreenAndItsDocumentsMoveWorksFromF5)
{
    Tfprincipal *w = abra_principal();
    Tfmodformato *e = abra_editor(w);
    ASSERT_NE(e, nullptr);
    // The program has the entry print: without it the preview waits for it.
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprentrada"));
    EXPECT_EQ(e->BtVistaPrevia->text(), QStringLiteral("F8: Vista previa"));
    EXPECT_FALSE(e->BtVistaPrevia->isEnabled());
    EXPECT_TRUE(e->BtMover->isEnabled());

    // F8 and the button: nothing happens, no database error about a table of documents still to come.
    e->EdNroItems->setFocus();
    QTest::keyClick(e->EdNroItems, Qt::Key_F8);
    QTest::mouseClick(e->BtVistaPrevia, Qt::LeftButton);
    e->vista_previa();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(loc.errorLog().isEmpty()) << loc.errorLog().toStdString();
    EXPECT_EQ(hijas(w), QStringList{QStringLiteral("Tfmodformato")});

    // With the print screen there, the preview comes alive: without entries of the prefix it says
    // so, with one it opens the print screen on the latest.
    loc.exec(loc.companyPath(), QStringLiteral("delete from ENTRADAS"));
    {
        Registro impresion(QStringLiteral("Tfimprentrada"));
        EXPECT_TRUE(e->BtVistaPrevia->isEnabled());
        QTest::keyClick(e->EdNroItems, Qt::Key_F8);
        QApplication::processEvents();
        EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("Debe registrar antes al menos una entrada.")});
        loc.exec(loc.companyPath(), QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA) "
                                                   "values (7, '0000', '01', '000007', '2026-12-01')"));
        loc.exec(loc.companyPath(), QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA) "
                                                   "values (3, '0000', '01', '000003', '2026-12-01')"));
        dialogs.clear();
        QTest::mouseClick(e->BtVistaPrevia, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        EXPECT_EQ(venideras(), QStringList{QStringLiteral("Tfimprentrada")});
        EXPECT_EQ(fdm->tipo_documento_vista_previa, 11);
        EXPECT_EQ(fdm->id_documento_vista_previa, 7);
        cierre_venideras();
    }
    EXPECT_FALSE(e->BtVistaPrevia->isEnabled());

    // F5 acts as "F5: Mover": the changes are written and the move dialog opens over the layout.
    e->EdNroItems->selectAll();
    QTest::keyClicks(e->EdNroItems, QStringLiteral("30"));
    QTest::keyClick(e->EdNroItems, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    EXPECT_TRUE(hijas(w).contains(QStringLiteral("TFmoverforma"))) << hijas(w).join(", ").toStdString();
    EXPECT_EQ(loc.value(loc.companyPath(), "select FORM_NROITEMS from FORMATOS where TIDO_COD = 11 and PREF_PRE = '0000'").toInt(), 30);
}

}  // namespace
