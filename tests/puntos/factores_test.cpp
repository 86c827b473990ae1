// The four screens that keep what points are granted and redeemed by: the prize plan, the points per
// item, the special days and the factors by code. Each is driven with keys on the real database.

#include "factores_fixture.h"

#include "items/buscarti.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/placement.h"
#include "shell/apertura.h"
#include "support/transaccion.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace factores_puntos {

// What each member shows.
struct Miembro {
    const char *clase;
    std::function<TRejillaPuntos *()> cree;
    const char *titulo;
    QSize tamano;
    QStringList columnas;
    const char *exportar;
};

const QList<Miembro> &miembros()
{
    static const QList<Miembro> lista = {
        {"Tfpremios", [] { return ui::ScreenBase::create<Tfpremios>(); }, "Plan de premios", QSize(360, 350),
         {"Cód", "Nombre", "Puntos", "Activo"}, "Premios"},
        {"Tfptosarti", [] { return ui::ScreenBase::create<Tfptosarti>(); }, "Puntos artículo", QSize(490, 350),
         {"Artículo", "Descripción", "Factor"}, "Puntos_Articulo"},
        {"Tfptosdiasesp", [] { return ui::ScreenBase::create<Tfptosdiasesp>(); }, "Puntos días especiales", QSize(490, 350),
         {"Fecha inicial", "Fecha final", "Hora inicial", "Hora final", "Factor"}, "Puntos_Dias"},
        {"Tffactorptosv", [] { return ui::ScreenBase::create<Tffactorptosv>(); }, "Factores puntos vendedor", QSize(312, 265),
         {"Cód", "Factor Vnd", "Factor Cliente"}, "Factor puntos vend"},
    };
    return lista;
}

// --- opening ----------------------------------------------------------------------------------------

// Each member: its caption, columns, size, buttons, navigator, grid menu and export name; centred
// inside a main window of 1366 × 768; Esc closes it.
TEST_F(FactoresTest, EachOpensWithItsCaptionColumnsAndSizeCentredInTheMainWindow)
{
    for (const Miembro &m : miembros()) {
        SCOPED_TRACE(m.clase);
        QMainWindow principal;
        principal.resize(1366, 768);
        auto *mdi = new QMdiArea(&principal);
        principal.setCentralWidget(mdi);
        ASSERT_TRUE(activate(&principal));
        TRejillaPuntos *w = m.cree();
        QMdiSubWindow *sub = mdi->addSubWindow(w);
        sub->show();
        QApplication::processEvents();
        EXPECT_EQ(w->objectName(), QString::fromLatin1(m.clase));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(m.titulo));
        EXPECT_EQ(w->size(), m.tamano);
        EXPECT_EQ(titulos(w), m.columnas);
        const QSize cliente = principal.contentsRect().size();
        EXPECT_EQ(sub->pos(), QPoint(ui::ceilingHalf(cliente.width() - sub->width() - 125),
                                     ui::ceilingHalf(cliente.height() - sub->height() - 120)));
        EXPECT_TRUE(mdi->viewport()->rect().contains(sub->geometry())) << "outside the main window";
        EXPECT_EQ(w->BtGrabar->text(), QStringLiteral("F2: Grabar"));
        EXPECT_EQ(w->BtCancelar->text(), QStringLiteral("Esc: Cancelar"));
        ASSERT_TRUE(w->Navegador);
        EXPECT_EQ(w->Navegador->buttons(), ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete);
        QStringList menu;
        for (QAction *a : w->DgDatos->contextMenu()->actions())
            if (!a->isSeparator() && a->isVisible())
                menu << a->text();
        EXPECT_EQ(menu, (QStringList{"&Copiar", "Se&lecccionar todo", "&Imprimir", "&Guardar selección"}));
        EXPECT_EQ(w->DgDatos->exportName(), QString::fromUtf8(m.exportar));
        EXPECT_EQ(w->DgDatos->printTitle(), QString::fromUtf8(m.titulo));
        EXPECT_EQ(w->grabacion(), TPantallaMaestra::Grabacion::TodoONada);
        EXPECT_EQ(w->cierre(), TPantallaMaestra::Cierre::SinErrores);
        EXPECT_EQ(QApplication::focusWidget(), w->DgDatos);
        tecla(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(mdi->subWindowList().isEmpty());
    }
}

TEST_F(FactoresTest, TheFourAreOpenedByTheirNames)
{
    for (const Miembro &m : miembros()) {
        QPointer<QWidget> w = abra_pantalla(QString::fromLatin1(m.clase));
        ASSERT_TRUE(w) << m.clase;
        QApplication::processEvents();
        EXPECT_EQ(w->objectName(), QString::fromLatin1(m.clase));
        EXPECT_TRUE(w->isVisible()) << m.clase;
        w->close();
    }
}

// --- editing and saving -----------------------------------------------------------------------------

// One row typed into each member, a stored row changed and another deleted: F2 writes the three
// changes at once and closes.
TEST_F(FactoresTest, EachInsertsChangesAndDeletesWithOneF2)
{
    exec(QStringLiteral("insert into PUNTOS_PREMIOS (PTPR_COD, PTPR_NOMBRE, PTPR_PUNTOS, PTPR_ACTIVO, PTPR_INVEN) values "
                        "('Z1', 'TERMO', 100, 'S', 'X')"));
    exec(QStringLiteral("insert into PUNTOS_PREMIOS (PTPR_COD, PTPR_NOMBRE, PTPR_PUNTOS, PTPR_ACTIVO) values ('Z2', 'GORRA', 50, 'S')"));
    exec(QStringLiteral("insert into PUNTOS_ARTICULOS (PTAR_COD, PTAR_FACTOR) values ('ZP1', 2)"));
    exec(QStringLiteral("insert into PUNTOS_ARTICULOS (PTAR_COD, PTAR_FACTOR) values ('ZP9', 7)"));
    // Special days take their ids from the table's numbering, as the screen's do.
    exec(QStringLiteral("insert into PUNTOS_DIASESPECIAL (PTDE_FECINI, PTDE_FECFIN, PTDE_HORINI, PTDE_HORFIN, PTDE_FACTOR) "
                        "values ('2026-12-24', '2026-12-24', '08:00', '12:00', 2)"));
    exec(QStringLiteral("insert into PUNTOS_DIASESPECIAL (PTDE_FECINI, PTDE_FECFIN, PTDE_HORINI, PTDE_HORFIN, PTDE_FACTOR) "
                        "values ('2026-12-31', '2026-12-31', '00:00', '23:59', 3)"));
    exec(QStringLiteral("insert into COMISIONES_PUNTOS (COPU_COD, COPU_FACTOR, COPU_FACTORCL) values ('01', 1.5, 0.25)"));
    exec(QStringLiteral("insert into COMISIONES_PUNTOS (COPU_COD, COPU_FACTOR, COPU_FACTORCL) values ('02', 1, 1)"));

    const struct {
        std::function<TRejillaPuntos *()> cree;
        const char *clave;
        const char *cambiar;   // the key of the row changed
        const char *borrar;    // the key of the row deleted
        QList<QPair<const char *, QString>> nueva;
        QPair<const char *, QString> cambio;
        const char *sql;
        QStringList esperado;
    } casos[] = {
        {[] { return ui::ScreenBase::create<Tfpremios>(); }, "PTPR_COD", "Z1", "Z2",
         {{"PTPR_COD", "Z3"}, {"PTPR_NOMBRE", "MORRAL"}, {"PTPR_PUNTOS", "0"}},
         {"PTPR_PUNTOS", "120"},
         "select PTPR_COD, PTPR_NOMBRE, PTPR_PUNTOS, PTPR_ACTIVO, PTPR_INVEN from PUNTOS_PREMIOS where PTPR_COD starting with 'Z' "
         "order by PTPR_COD",
         {"Z1|TERMO|120|S|X", "Z3|MORRAL|0|S|"}},
        {[] { return ui::ScreenBase::create<Tfptosarti>(); }, "PTAR_COD", "ZP1", "ZP9",
         {{"PTAR_COD", "ZP2"}, {"PTAR_FACTOR", "5"}},
         {"PTAR_FACTOR", "4"},
         "select PTAR_COD, PTAR_FACTOR from PUNTOS_ARTICULOS order by PTAR_COD",
         {"ZP1|4", "ZP2|5"}},
        {[] { return ui::ScreenBase::create<Tfptosdiasesp>(); }, "PTDE_FECINI", "2026/12/24", "2026/12/31",
         {{"PTDE_FECINI", "2027/01/06"}, {"PTDE_FECFIN", "2027/01/07"}, {"PTDE_HORINI", "8:30"}, {"PTDE_HORFIN", "18:00"},
          {"PTDE_FACTOR", "4"}},
         {"PTDE_FACTOR", "5"},
         "select PTDE_FECINI, PTDE_FECFIN, PTDE_HORINI, PTDE_HORFIN, PTDE_FACTOR from PUNTOS_DIASESPECIAL order by PTDE_FECINI",
         {"2026/12/24|2026/12/24|08:00:00|12:00:00|5", "2027/01/06|2027/01/07|08:30:00|18:00:00|4"}},
        {[] { return ui::ScreenBase::create<Tffactorptosv>(); }, "COPU_COD", "01", "02",
         {{"COPU_COD", "03"}, {"COPU_FACTOR", "0.1234"}, {"COPU_FACTORCL", "2.5"}},
         {"COPU_FACTORCL", "0.7"},
         "select COPU_COD, COPU_FACTOR, COPU_FACTORCL from COMISIONES_PUNTOS order by COPU_COD",
         {"01|1.5|0.7", "03|0.1234|2.5"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        dialogs.clear();
        TRejillaPuntos *w = c.cree();
        ASSERT_TRUE(activate(w));
        const int base = w->CDatos->recordCount();
        ASSERT_EQ(base, 2 + (c.clave == std::string("PTPR_COD") ? premios_demo : 0));
        // The change.
        ASSERT_TRUE(ubique(w, c.clave, QString::fromLatin1(c.cambiar)));
        escriba(w, w->CDatos->currentRow(), c.cambio.first, c.cambio.second);
        // The deletion, after its question.
        ASSERT_TRUE(ubique(w, c.clave, QString::fromLatin1(c.borrar)));
        dialogs.expectQuestion(ui::Answer::Ok);
        QTest::keyClick(w->DgDatos, Qt::Key_Delete, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_EQ(w->CDatos->recordCount(), base - 1);
        // The new row.
        const int f = fila_nueva(w);
        for (const auto &[campo, texto] : c.nueva)
            escriba(w, f, campo, texto);
        // Nothing is written before F2.
        EXPECT_NE(filas(QString::fromLatin1(c.sql)), c.esperado);
        w->DgDatos->setFocus();
        tecla(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(filas(QString::fromLatin1(c.sql)), c.esperado);
    }
}

// Esc drops every change typed and closes; nothing reaches the table.
TEST_F(FactoresTest, EscDiscardsEverythingAndCloses)
{
    exec(QStringLiteral("insert into PUNTOS_PREMIOS (PTPR_COD, PTPR_NOMBRE, PTPR_PUNTOS, PTPR_ACTIVO) values ('Z1', 'TERMO', 100, 'S')"));
    exec(QStringLiteral("insert into COMISIONES_PUNTOS (COPU_COD, COPU_FACTOR, COPU_FACTORCL) values ('01', 1, 1)"));
    const QString premios = QStringLiteral("select PTPR_COD, PTPR_NOMBRE, PTPR_PUNTOS from PUNTOS_PREMIOS order by 1");
    const QString factores = QStringLiteral("select COPU_COD, COPU_FACTOR, COPU_FACTORCL from COMISIONES_PUNTOS order by 1");
    const QStringList antes_premios = filas(premios), antes_factores = filas(factores);

    auto *p = abra<Tfpremios>();
    ASSERT_TRUE(ubique(p, "PTPR_COD", QStringLiteral("Z1")));
    escriba(p, p->CDatos->currentRow(), "PTPR_NOMBRE", QStringLiteral("TERMO GRANDE"));
    int f = fila_nueva(p);
    escriba(p, f, "PTPR_COD", QStringLiteral("Z9"));
    // Out of the cell editor Tab opened, Esc leaves the screen.
    p->DgDatos->setFocus();
    tecla(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(filas(premios), antes_premios);

    auto *v = abra<Tffactorptosv>();
    ASSERT_TRUE(ubique(v, "COPU_COD", QStringLiteral("01")));
    dialogs.expectQuestion(ui::Answer::Ok);
    QTest::keyClick(v->DgDatos, Qt::Key_Delete, Qt::ControlModifier);
    f = fila_nueva(v);
    escriba(v, f, "COPU_COD", QStringLiteral("05"));
    // The button does the same.
    QTest::mouseClick(v->BtCancelar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(filas(factores), antes_factores);
}

// A new row left without its key is dropped without a message when the cursor leaves it, and a save
// then writes nothing; a new prize starts active.
TEST_F(FactoresTest, ARowLeftWithoutItsKeyIsDroppedSilently)
{
    const struct {
        std::function<TRejillaPuntos *()> cree;
        const char *otro;   // a column typed, not the key
        const char *tabla;
    } casos[] = {
        {[] { return ui::ScreenBase::create<Tfpremios>(); }, "PTPR_NOMBRE", "PUNTOS_PREMIOS"},
        {[] { return ui::ScreenBase::create<Tfptosarti>(); }, "PTAR_FACTOR", "PUNTOS_ARTICULOS"},
        {[] { return ui::ScreenBase::create<Tfptosdiasesp>(); }, "PTDE_FACTOR", "PUNTOS_DIASESPECIAL"},
        {[] { return ui::ScreenBase::create<Tffactorptosv>(); }, "COPU_FACTOR", "COMISIONES_PUNTOS"},
    };
    exec(QStringLiteral("insert into PUNTOS_PREMIOS (PTPR_COD, PTPR_NOMBRE) values ('Z1', 'TERMO')"));
    exec(QStringLiteral("insert into PUNTOS_ARTICULOS (PTAR_COD, PTAR_FACTOR) values ('ZP1', 2)"));
    exec(QStringLiteral("insert into PUNTOS_DIASESPECIAL (PTDE_FECINI, PTDE_FACTOR) values ('2026-12-24', 2)"));
    exec(QStringLiteral("insert into COMISIONES_PUNTOS (COPU_COD, COPU_FACTOR) values ('01', 1)"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabla);
        dialogs.clear();
        TRejillaPuntos *w = c.cree();
        ASSERT_TRUE(activate(w));
        const int base = w->CDatos->recordCount();
        const int f = fila_nueva(w);
        ASSERT_EQ(w->CDatos->recordCount(), base + 1);
        escriba(w, f, c.otro, QStringLiteral("7"));
        // Away from the row: it goes.
        w->DgDatos->setFocus();
        QTest::keyClick(w->DgDatos, Qt::Key_Up);
        QApplication::processEvents();
        EXPECT_EQ(w->CDatos->recordCount(), base);
        tecla(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(c.tabla))), base);
    }
    // A new prize is offered from the start.
    auto *p = abra<Tfpremios>();
    const int f = fila_nueva(p);
    EXPECT_EQ(p->CDatos->text(QStringLiteral("PTPR_ACTIVO")), QStringLiteral("S"));
    EXPECT_TRUE(p->DgDatos->isCheckColumn(p->CDatos->columnOfField(QStringLiteral("PTPR_ACTIVO"))));
    escriba(p, f, "PTPR_COD", QStringLiteral("Z5"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(value(QStringLiteral("select PTPR_ACTIVO from PUNTOS_PREMIOS where PTPR_COD = 'Z5'")).toString(), QStringLiteral("S"));
}

// --- special days -----------------------------------------------------------------------------------

// Three rows inserted and the second deleted before saving: two rows stored, with distinct ids the
// database gave, past a row another user stored while the screen was open.
TEST_F(FactoresTest, SpecialDaysTakeDistinctIdsFromTheDatabase)
{
    exec(QStringLiteral("insert into PUNTOS_DIASESPECIAL (PTDE_FECINI, PTDE_FACTOR) values ('2026-11-01', 2)"));
    auto *w = abra<Tfptosdiasesp>();
    const char *fechas[] = {"2027/01/01", "2027/02/01", "2027/03/01"};
    for (const char *fecha : fechas) {
        const int f = fila_nueva(w);
        escriba(w, f, "PTDE_FECINI", QString::fromLatin1(fecha));
        escriba(w, f, "PTDE_FACTOR", QStringLiteral("2"));
    }
    ASSERT_EQ(w->CDatos->recordCount(), 4);
    ASSERT_TRUE(ubique(w, "PTDE_FECINI", QStringLiteral("2027/02/01")));
    dialogs.expectQuestion(ui::Answer::Ok);
    QTest::keyClick(w->DgDatos, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(w->CDatos->recordCount(), 3);
    // Another user stores a day meanwhile, through the table's own numbering.
    exec(QStringLiteral("insert into PUNTOS_DIASESPECIAL (PTDE_FECINI, PTDE_FACTOR) values ('2027-05-01', 3)"));
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(filas(QStringLiteral("select PTDE_FECINI from PUNTOS_DIASESPECIAL order by PTDE_FECINI")),
              (QStringList{"2026/11/01", "2027/01/01", "2027/03/01", "2027/05/01"}));
    const QStringList ids = filas(QStringLiteral("select PTDE_ID from PUNTOS_DIASESPECIAL"));
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 4) << ids.join(u',').toStdString();
    for (const QString &id : ids)
        EXPECT_GT(id.toInt(), 0);
}

// Hours are typed with or without the hour's leading zero; a text that is no hour is refused by the
// record set with a message and the row keeps the cursor.
TEST_F(FactoresTest, SpecialDayHoursAreTypedAsNinetyColonZeroZero)
{
    QVariant v = QStringLiteral("8:05");
    EXPECT_TRUE(puntos::normalice_hora(v));
    EXPECT_EQ(v.toTime(), QTime(8, 5));
    v = QStringLiteral("23:59");
    puntos::normalice_hora(v);
    EXPECT_EQ(v.toTime(), QTime(23, 59));
    v = QStringLiteral("  ");
    puntos::normalice_hora(v);
    EXPECT_TRUE(v.isNull());
    v = QStringLiteral("25:00");
    puntos::normalice_hora(v);
    EXPECT_EQ(v.userType(), QMetaType::QString);

    auto *w = abra<Tfptosdiasesp>();
    const int f = fila_nueva(w);
    escriba(w, f, "PTDE_FECINI", QStringLiteral("2027/01/01"));
    escriba(w, f, "PTDE_HORINI", QStringLiteral("7:15"));
    escriba(w, f, "PTDE_HORFIN", QStringLiteral("9:5"));
    EXPECT_FALSE(dialogs.calls().isEmpty()) << "a time that is no hour was taken";
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(filas(QStringLiteral("select PTDE_HORINI, PTDE_HORFIN from PUNTOS_DIASESPECIAL")), (QStringList{"07:15:00|"}));
}

// --- refusals ---------------------------------------------------------------------------------------

// The factors by code: a save the database refuses (a code another user stored meanwhile) shows the
// database's message, writes nothing of the save and keeps the screen open with the rows typed; the
// code corrected, F2 writes them and closes.
TEST_F(FactoresTest, ARefusedSaveOfTheFactorsKeepsTheScreenOpenAndWritesNothing)
{
    exec(QStringLiteral("insert into COMISIONES_PUNTOS (COPU_COD, COPU_FACTOR, COPU_FACTORCL) values ('01', 1, 1)"));
    auto *w = abra<Tffactorptosv>();
    escriba(w, 0, "COPU_FACTOR", QStringLiteral("3"));
    int f = fila_nueva(w);
    escriba(w, f, "COPU_COD", QStringLiteral("07"));
    escriba(w, f, "COPU_FACTOR", QStringLiteral("2"));
    exec(QStringLiteral("insert into COMISIONES_PUNTOS (COPU_COD, COPU_FACTOR, COPU_FACTORCL) values ('07', 9, 9)"));
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Ya existe el registro en la tabla Ptosvend")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(filas(QStringLiteral("select COPU_COD, COPU_FACTOR from COMISIONES_PUNTOS order by 1")), (QStringList{"01|1", "07|9"}));
    EXPECT_EQ(w->CDatos->recordCount(), 2);
    // Corrected, it goes.
    dialogs.clear();
    ASSERT_TRUE(ubique(w, "COPU_COD", QStringLiteral("07")));
    escriba(w, w->CDatos->currentRow(), "COPU_COD", QStringLiteral("08"));
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(filas(QStringLiteral("select COPU_COD, COPU_FACTOR from COMISIONES_PUNTOS order by 1")),
              (QStringList{"01|3", "07|9", "08|2"}));
}

// A factor is kept to four decimals, and the grid shows and stores all four.
TEST_F(FactoresTest, FactorsShowAndKeepTheirFourDecimals)
{
    exec(QStringLiteral("insert into COMISIONES_PUNTOS (COPU_COD, COPU_FACTOR, COPU_FACTORCL) values ('01', 0.0005, 1.5)"));
    auto *w = abra<Tffactorptosv>();
    auto texto = [&](const char *campo) {
        return w->DgDatos->displayText(w->DgDatos->model()->index(0, w->DgDatos->columnOf(QString::fromLatin1(campo))));
    };
    EXPECT_EQ(texto("COPU_FACTOR"), QStringLiteral("0.0005"));
    EXPECT_EQ(texto("COPU_FACTORCL"), QStringLiteral("1.5000"));
    escriba(w, 0, "COPU_FACTORCL", QStringLiteral("0.0025"));
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(filas(QStringLiteral("select COPU_FACTOR, COPU_FACTORCL from COMISIONES_PUNTOS")), (QStringList{"0.0005|0.0025"}));
}

// A user without FACTURACION 13 is told and each screen closes as soon as it is shown; F2 before that
// writes nothing, and the database refuses that user's writes to the four tables itself. With the
// right, the user saves.
TEST_F(FactoresTest, WithoutFacturacion13EachIsRefusedAndTheDatabaseAgrees)
{
    usuario({});
    for (const Miembro &m : miembros()) {
        SCOPED_TRACE(m.clase);
        dialogs.clear();
        QPointer<TRejillaPuntos> w = m.cree();
        EXPECT_FALSE(w->acceso_apertura());
        EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
        EXPECT_EQ(w->grabe(), 1);
        w->show();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(!w || !w->isVisible());
        EXPECT_EQ(infos().size(), 2);   // the save's own refusal, once
    }
    const char *intentos[] = {
        "insert into PUNTOS_PREMIOS (PTPR_COD, PTPR_NOMBRE) values ('ZX', 'X')",
        "insert into PUNTOS_ARTICULOS (PTAR_COD, PTAR_FACTOR) values ('ZP1', 1)",
        "insert into PUNTOS_DIASESPECIAL (PTDE_ID, PTDE_FECINI, PTDE_FACTOR) values (90, '2027-01-01', 1)",
        "insert into COMISIONES_PUNTOS (COPU_COD, COPU_FACTOR) values ('X1', 1)",
    };
    for (const char *sql : intentos)
        EXPECT_FALSE(rechazo_de(dm.Velquor, QString::fromLatin1(sql)).isEmpty()) << sql;
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_PREMIOS")), premios_demo);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_ARTICULOS")) + cuenta(QStringLiteral("select count(*) from PUNTOS_DIASESPECIAL")) +
                  cuenta(QStringLiteral("select count(*) from COMISIONES_PUNTOS")),
              0);

    // With the right the same user keeps the factors.
    usuario({13});
    dialogs.clear();
    auto *w = abra<Tffactorptosv>();
    EXPECT_TRUE(w->acceso_apertura());
    const int f = fila_nueva(w);
    escriba(w, f, "COPU_COD", QStringLiteral("01"));
    escriba(w, f, "COPU_FACTOR", QStringLiteral("1.25"));
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(filas(QStringLiteral("select COPU_COD, COPU_FACTOR from COMISIONES_PUNTOS")), (QStringList{"01|1.25"}));
}

// --- points per item --------------------------------------------------------------------------------

// The description is the active item's; an inactive item's row shows none and keeps its factor.
TEST_F(FactoresTest, PointsPerItemShowTheDescriptionOfActiveItemsOnly)
{
    articulo(QStringLiteral("ZP3"), QStringLiteral("CEPILLO PUNTOS"), QStringLiteral("A"));
    exec(QStringLiteral("insert into PUNTOS_ARTICULOS (PTAR_COD, PTAR_FACTOR) values ('ZP9', 7)"));
    exec(QStringLiteral("insert into PUNTOS_ARTICULOS (PTAR_COD, PTAR_FACTOR) values ('ZP1', 2)"));
    auto *w = abra<Tfptosarti>();
    EXPECT_EQ(columna(w, "PTAR_COD"), (QStringList{"ZP1", "ZP9"}));
    EXPECT_EQ(columna(w, "DESCRIPCION"), (QStringList{"CREMA DENTAL PUNTOS", ""}));
    EXPECT_EQ(columna(w, "PTAR_FACTOR"), (QStringList{"2", "7"}));
    // A code typed names its item at once, and again when a stored row's code changes.
    const int f = fila_nueva(w);
    escriba(w, f, "PTAR_COD", QStringLiteral("ZP2"));
    EXPECT_EQ(columna(w, "DESCRIPCION").value(2), QStringLiteral("JABON PUNTOS"));
    escriba(w, f, "PTAR_FACTOR", QStringLiteral("3"));
    w->DgDatos->setFocus();
    QTest::keyClick(w->DgDatos, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(columna(w, "DESCRIPCION").value(2), QStringLiteral("JABON PUNTOS"));
    // The inactive item's row given an active item.
    escriba(w, 1, "PTAR_COD", QStringLiteral("ZP3"));
    EXPECT_EQ(columna(w, "DESCRIPCION").value(1), QStringLiteral("CEPILLO PUNTOS"));
    // The description is not the table's.
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(filas(QStringLiteral("select PTAR_COD, PTAR_FACTOR from PUNTOS_ARTICULOS order by 1")),
              (QStringList{"ZP1|2", "ZP2|3", "ZP3|7"}));
}

// F9 opens the item search; the item chosen there with Enter becomes a new row when the screen is
// active again, and the hand-off is cleared. A double click opens the search too.
TEST_F(FactoresTest, F9OpensTheItemSearchAndTheChosenItemBecomesARow)
{
    TfdmArt art;
    exec(QStringLiteral("insert into PUNTOS_ARTICULOS (PTAR_COD, PTAR_FACTOR) values ('ZP1', 2)"));
    auto *w = abra<Tfptosarti>();
    w->DgDatos->setFocus();
    tecla(Qt::Key_F9);
    QApplication::processEvents();
    QPointer<TFBuscarti> busqueda;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (v->objectName() == QLatin1String("TFBuscarti") && v->isVisible())
            busqueda = qobject_cast<TFBuscarti *>(v);
    ASSERT_TRUE(busqueda) << "the item search did not open";
    ASSERT_TRUE(activate(busqueda));
    digite(busqueda->EdBuscar, QStringLiteral("JABON PUNTOS"));
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return busqueda->CArticulos->recordCount() > 0; }, 5000));
    ASSERT_TRUE(busqueda->ubique(QStringLiteral("ZP2")));
    busqueda->GrArticulos->setFocus();
    QTest::keyClick(busqueda->GrArticulos, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(!busqueda || !busqueda->isVisible());
    EXPECT_EQ(dm.articulo_buscado, QStringLiteral("ZP2"));
    // Back in the points per item.
    ASSERT_TRUE(activate(w));
    QApplication::processEvents();
    EXPECT_TRUE(dm.articulo_buscado.isEmpty());
    ASSERT_EQ(w->CDatos->recordCount(), 2);
    EXPECT_EQ(columna(w, "PTAR_COD").value(1), QStringLiteral("ZP2"));
    EXPECT_EQ(columna(w, "DESCRIPCION").value(1), QStringLiteral("JABON PUNTOS"));
    escriba(w, 1, "PTAR_FACTOR", QStringLiteral("6"));
    // A double click on a row opens the search again.
    int abiertas = 0;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (v->objectName() == QLatin1String("TFBuscarti") && v->isVisible())
            v->close();
    const QRect celda = w->DgDatos->visualRect(w->DgDatos->model()->index(0, 0));
    QTest::mouseDClick(w->DgDatos->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    QApplication::processEvents();
    for (QWidget *v : QApplication::topLevelWidgets())
        if (v->objectName() == QLatin1String("TFBuscarti") && v->isVisible()) {
            ++abiertas;
            v->close();
        }
    EXPECT_EQ(abiertas, 1);
    ASSERT_TRUE(activate(w));
    w->DgDatos->setFocus();
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(filas(QStringLiteral("select PTAR_COD, PTAR_FACTOR from PUNTOS_ARTICULOS order by 1")), (QStringList{"ZP1|2", "ZP2|6"}));
}

// A code that names no item is refused by the database when saving: its message, nothing written,
// the screen stays open.
TEST_F(FactoresTest, AnUnknownItemIsRefusedBySavingWithTheDatabasesMessage)
{
    auto *w = abra<Tfptosarti>();
    int f = fila_nueva(w);
    escriba(w, f, "PTAR_COD", QStringLiteral("ZP1"));
    escriba(w, f, "PTAR_FACTOR", QStringLiteral("2"));
    f = fila_nueva(w);
    escriba(w, f, "PTAR_COD", QStringLiteral("NOEXISTE"));
    tecla(Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(errors().size(), 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(errors().first().contains(QStringLiteral("NOEXISTE"))) << errors().first().toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PUNTOS_ARTICULOS")), 0);
}

// --- export -----------------------------------------------------------------------------------------

// "&Guardar selección" of each member proposes its name and writes the rows through the grid export.
TEST_F(FactoresTest, EachExportsItsRowsThroughTheGridExport)
{
    exec(QStringLiteral("insert into PUNTOS_PREMIOS (PTPR_COD, PTPR_NOMBRE, PTPR_PUNTOS, PTPR_ACTIVO) values ('Z1', 'TERMO', 100, 'S')"));
    exec(QStringLiteral("insert into PUNTOS_ARTICULOS (PTAR_COD, PTAR_FACTOR) values ('ZP1', 2)"));
    exec(QStringLiteral("insert into PUNTOS_DIASESPECIAL (PTDE_FECINI, PTDE_FACTOR) values ('2026-12-24', 2)"));
    exec(QStringLiteral("insert into COMISIONES_PUNTOS (COPU_COD, COPU_FACTOR, COPU_FACTORCL) values ('01', 1.5, 0.25)"));
    const char *contenido[] = {"TERMO", "CREMA DENTAL PUNTOS", "2026/12/24", "1.5"};
    QTemporaryDir dir;
    for (int i = 0; i < miembros().size(); ++i) {
        const Miembro &m = miembros().at(i);
        SCOPED_TRACE(m.clase);
        dialogs.clear();
        TRejillaPuntos *w = m.cree();
        ASSERT_TRUE(activate(w));
        w->DgDatos->setFocus();
        QTest::keyClick(w->DgDatos, Qt::Key_A, Qt::ControlModifier);
        const QString nombre = dir.filePath(QString::fromLatin1(m.clase));
        dialogs.expectFile(nombre, 1);
        w->DgDatos->menuAction(ui::DataGrid::MenuEntry::SaveSelection)->trigger();
        QApplication::processEvents();
        ASSERT_EQ(dialogs.count(ui::RecordingDialogs::Kind::SaveFile), 1);
        EXPECT_TRUE(dialogs.lastCall().dir.endsWith(QString::fromUtf8(m.exportar))) << dialogs.lastCall().dir.toStdString();
        QFile f(nombre + QStringLiteral(".csv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(csv.contains(m.columnas.first())) << csv.toStdString();
        EXPECT_TRUE(csv.contains(QString::fromLatin1(contenido[i]))) << csv.toStdString();
        w->close();
    }
}

// --- the opening right of the catalogue base ---------------------------------------------------------

// Asked once: the refusal is told once however often the screen asks, and F2 does nothing meanwhile.
TEST_F(FactoresTest, TheBaseTellsARefusedOpeningRightOnce)
{
    usuario({});
    QPointer<Tfpremios> w = ui::ScreenBase::create<Tfpremios>();
    // The screen asked it when it was made.
    EXPECT_FALSE(w->acceso_apertura());
    EXPECT_EQ(infos().size(), 1);
    EXPECT_FALSE(w->pida_acceso_apertura(QStringLiteral("FACTURACION"), 13));
    EXPECT_EQ(infos().size(), 1);
    // F2 is taken and saves nothing (the save's own check would speak).
    EXPECT_TRUE(w->functionKey(Qt::Key_F2));
    EXPECT_EQ(infos().size(), 1);
    delete w.data();
}

}  // namespace factores_puntos
