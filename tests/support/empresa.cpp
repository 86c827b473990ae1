/*
 * Builds the environment of a company test and drives its widgets. SetUp connects the data module
 * to the test's own copy of the database, and TearDown undoes the process-wide settings.
 * Configuration changes go through exec, then reload the module's cache, so the code under test
 * reads the new values. The key helpers send events to the focused widget, waiting for the focus
 * if it has not arrived.
 */
#include "support/empresa.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

void CompanyTest::SetUp()
{
    ui::setDialogs(&dialogs);
    if (reloj.isValid())
        db::Clock::fix(reloj);
    dm.usuario_actual = QStringLiteral("ADMIN");
    dm.modulo_actual = QStringLiteral("INVENTARIO");
    // False leaves the module's own value as it is; it does not clear the flag.
    if (administrador)
        dm.usuario_administrador = true;
    if (duracion_busquedas > 0)
        dm.duracion_busquedas = duracion_busquedas;
    dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
    dm.Velquor.open();
    dm.cargue_configuracion();
    dm.setStatusLine(&linea);
    if (conexion_admin) {
        admin.params().database = loc.companyPath();
        admin.params().user = QStringLiteral("SYSDBA");
        admin.open();
    }
    ASSERT_EQ(fdm, &dm);
}

void CompanyTest::TearDown()
{
    // Members are destroyed in reverse order, so linea goes before dm: the module must let go of
    // it here.
    dm.setStatusLine(nullptr);
    db::Clock::fix({});
    ui::setDialogs(nullptr);
}

void CompanyTest::setConfigs(const QList<Config> &valores)
{
    // The three names identify the row, so a repeated entry overwrites the earlier one; a single
    // reload follows the whole list.
    for (const Config &c : valores)
        exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, "
                            "CONF_VALOR) values (?, ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
             {QString::fromUtf8(c.modulo), QString::fromUtf8(c.categoria), QString::fromUtf8(c.propiedad), c.valor});
    dm.cargue_configuracion();
}

void CompanyTest::borreConfig(const char *modulo, const char *categoria, const char *propiedad)
{
    exec(QStringLiteral("delete from CONFIGURACION where CONF_MODULO = ? and CONF_CATEGORIA = ? and CONF_PROPIEDAD = ?"),
         {QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad)});
    dm.cargue_configuracion();
}

void CompanyTest::exec(const QString &sql, const QVariantList &params)
{
    // Without admin, each call opens and drops its own connection, so no session state carries
    // over to the next.
    if (admin.isOpen())
        admin.execute(sql, params);
    else
        loc.exec(loc.companyPath(), sql, params);
}

QVariant CompanyTest::value(const QString &sql, const QVariantList &params)
{
    return admin.isOpen() ? admin.selectValue(sql, params) : loc.value(loc.companyPath(), sql, params);
}

bool CompanyTest::activate(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

void CompanyTest::digite(QWidget *caja, const QString &texto, bool enter)
{
    caja->setFocus();
    // Typing replaces the selection: "5" over "10" gives "5". An empty text types nothing and
    // leaves the old content.
    if (auto *e = qobject_cast<QLineEdit *>(caja))
        e->selectAll();
    QTest::keyClicks(caja, texto);
    if (enter)
        QTest::keyClick(caja, Qt::Key_Return);
}

namespace {

// The widget that has the focus. A window just shown gets it from the window system's activation,
// which arrives as an event: on a loaded machine it may come a moment after the window showed, as it
// does for a user, who types once the cursor is there.
QWidget *foco()
{
    if (!QApplication::focusWidget())
        QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 5000);
    return QApplication::focusWidget();
}

}  // namespace

void CompanyTest::tecla(Qt::Key k, Qt::KeyboardModifiers mods)
{
    QWidget *w = foco();
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, k, mods);
}

void CompanyTest::teclas(const QString &texto)
{
    for (QChar c : texto) {
        // Looked up for each character, as a key may move the focus.
        QWidget *w = foco();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, c.toLatin1());
    }
}
