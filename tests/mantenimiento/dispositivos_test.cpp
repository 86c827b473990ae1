// The scanner and the scale of the main window, with a pseudo-terminal standing in for each serial
// port: the test writes on its master side what the device would send.

#include "platform/db/clientdataset.h"
#include "platform/devices/scale.h"
#include "platform/devices/scanner.h"
#include "platform/ui/datagrid.h"
#include "shell/chequeosaldos.h"
#include "shell/dispositivos.h"
#include "stock/entrada.h"
#include "support/programatest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace dispositivos_test {

// A pseudo-terminal pair: the program opens the slave as its serial port.
struct Terminal {
    // -1 marks a descriptor that was not opened; the destructor closes just the others. If openpty
    // fails, ruta stays empty as well.
    int master = -1, slave = -1;
    QString ruta;
    Terminal()
    {
        char nombre[256] = {};
        if (openpty(&master, &slave, nombre, nullptr, nullptr) == 0) {
            ruta = QString::fromLocal8Bit(nombre);
            termios t{};
            tcgetattr(slave, &t);
            // A terminal normally starts in line mode, where the driver echoes input, turns CR
            // into LF and holds bytes back until a line ends. Raw mode lets the bytes through as
            // written, which the tests need because they send CR, LF and half lines on purpose.
            cfmakeraw(&t);
            tcsetattr(slave, TCSANOW, &t);
        }
    }
    ~Terminal()
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
    // A short write fails the check too, so a test does not go on waiting for bytes that were not
    // sent.
    void envie(const QByteArray &datos) const { ASSERT_EQ(::write(master, datos.constData(), datos.size()), datos.size()); }
};

// A device is set up in two places: perfiles() stores the profile names in the company
// configuration, and archivo() describes those profiles in dispositivos.ini. Both have to be done
// before the program starts, because the devices are opened during the start and its warnings come
// from there. The test then plays the device by writing to lector or pesa.
class Dispositivos : public ProgramaTest {
protected:
    // An empty name means that the company has no such device, and the start then passes over it
    // in silence.
    void perfiles(const QString &scanner, const QString &balanza)
    {
        // The same statement serves both devices, with the property name as its second parameter.
        // Being an update, it changes nothing if the demo company lacks the row.
        const QString sql = QStringLiteral("update CONFIGURACION set CONF_VALOR = ? where CONF_MODULO = 'FACTURACION' and "
                                           "CONF_CATEGORIA = 'POS' and CONF_PROPIEDAD = ?");
        loc.exec(loc.companyPath(), sql,
                 {scanner, QStringLiteral("NOMBRE DEL PERFIL DEL DRIVER OPOS PARA EL SCANNER DE CODIGO DE BARRAS SERIAL O USB")});
        loc.exec(loc.companyPath(), sql, {balanza, QStringLiteral("NOMBRE DEL PERFIL DEL DRIVER OPOS PARA LA BALANZA SERIAL/USB")});
    }
    void archivo(const QString &texto)
    {
        // Truncating replaces the profiles of an earlier call. An empty text leaves an empty file,
        // which is how a profile that is not found is tested.
        QFile f(QDir(loc.installFolder()).filePath(QStringLiteral("dispositivos.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }
    static QString perfil(const QString &nombre, const QString &puerto)
    {
        // The blank line at the end lets two profiles be joined into one file.
        return QStringLiteral("[%1]\nTipo=serial\nPuerto=%2\nVelocidad=9600\nBits=8\nParidad=N\nParada=1\n\n").arg(nombre, puerto);
    }
    // Warnings alone; errors are checked apart through errorTexts().
    QStringList avisos() const { return dialogs.texts(ui::RecordingDialogs::Kind::Warning); }

    Terminal lector, pesa;
};

TEST_F(Dispositivos, AScanReachesTheItemSearchBox)
{
    perfiles(QStringLiteral("LECTOR CAJA"), QString());
    archivo(perfil(QStringLiteral("LECTOR CAJA"), lector.ruta));
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(dispositivos(), nullptr);
    EXPECT_TRUE(dispositivos()->scanner_habilitado()) << avisos().join(" | ").toStdString();
    EXPECT_EQ(w->perfil_scanner, QStringLiteral("LECTOR CAJA"));
    QWidget *busqueda = w->abra_pantalla(QStringLiteral("TFBuscarti"));
    ASSERT_NE(busqueda, nullptr);
    QApplication::processEvents();
    auto *caja = busqueda->findChild<QLineEdit *>(QStringLiteral("EdBuscar"));
    ASSERT_NE(caja, nullptr);
    // The bytes arrive through the event loop, so the result is polled with QTRY_COMPARE instead
    // of being compared at once. The line end finishes the code and is not part of it.
    lector.envie("7701234000017\r\n");
    QTRY_COMPARE(caja->text(), QStringLiteral("7701234000017"));
    EXPECT_EQ(fdm->articulo_buscado, QStringLiteral("7701234000017"));
    // Data events are on again: the next code comes too.
    lector.envie("100101\n");
    // The second code replaces the first in the box instead of being added to it. It ends in LF
    // alone, where the first ended in CR LF.
    QTRY_COMPARE(caja->text(), QStringLiteral("100101"));
    EXPECT_TRUE(avisos().isEmpty()) << avisos().join(" | ").toStdString();
    w->close();
    // dispositivos() may be null once the window is closed; both that and a closed scanner are
    // accepted.
    EXPECT_FALSE(dispositivos() && dispositivos()->scanner.isOpen());
}

TEST_F(Dispositivos, AScanWhileTheEntryScreenIsActiveGoesToItsLine)
{
    perfiles(QStringLiteral("LECTOR"), QString());
    archivo(perfil(QStringLiteral("LECTOR"), lector.ruta));
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    auto *entrada = qobject_cast<Tfentrada *>(w->abra_pantalla(QStringLiteral("Tfentrada")));
    ASSERT_NE(entrada, nullptr);
    QApplication::processEvents();
    // The focus is put in the detail grid before the scan, and the events are processed so that
    // the change has taken effect when the code arrives.
    entrada->DgDetalle->setFocus();
    QApplication::processEvents();
    lector.envie("600105\r");
    QTRY_COMPARE(entrada->CDetalle->text(QStringLiteral("ARTI_COD")), QStringLiteral("600105"));
    // The entry line took the code itself. Had it been left here as well, as happens with the
    // search box, a screen that looks for a chosen item could pick it up later.
    EXPECT_TRUE(fdm->articulo_buscado.isEmpty());
    // As the last statement it matters only to questions asked while the fixture is taken down:
    // they are answered No.
    dialogs.setDefaultAnswer(ui::Answer::No);
}

TEST_F(Dispositivos, TheScaleKeepsTheLastWeight)
{
    perfiles(QString(), QStringLiteral("BALANZA"));
    archivo(perfil(QStringLiteral("BALANZA"), pesa.ruta));
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(dispositivos()->balanza_habilitada()) << avisos().join(" | ").toStdString();
    EXPECT_FALSE(dispositivos()->scanner.isOpen());
    // One complete line and the beginning of the next. The weight must come from the complete one:
    // 0.250 kg, kept as the text 0.250 and as 250 thousandths.
    pesa.envie("ST,GS,+  0.250kg\r\nUS,GS,+  0.2");
    QTRY_VERIFY(dispositivos()->balanza.weight().has_value());
    EXPECT_EQ(dispositivos()->balanza.weight()->text, QStringLiteral("0.250"));
    EXPECT_EQ(dispositivos()->balanza.weight()->thousandths, 250);
    EXPECT_TRUE(dispositivos()->balanza.weight()->stable);
    // Completes the pending line to "US,GS,+  0.260kg", so a line split over two reads must be put
    // together. US marks a weight that has not settled, hence stable is false.
    pesa.envie("60kg\r\n");
    QTRY_COMPARE(dispositivos()->balanza.weight()->text, QStringLiteral("0.260"));
    EXPECT_FALSE(dispositivos()->balanza.weight()->stable);
    w->close();
    EXPECT_FALSE(dispositivos() && dispositivos()->balanza.isClaimed());
}

TEST_F(Dispositivos, WithoutProfilesNothingIsTouchedAndNothingSaid)
{
    perfiles(QString(), QString());
    // No dispositivos.ini is written here, so an attempt to open a device would have no profile
    // from this test to work with.
    Tfprincipal *w = start(parametros());
    ASSERT_TRUE(w->inicio_correcto());
    EXPECT_FALSE(dispositivos()->scanner.isOpen());
    EXPECT_FALSE(dispositivos()->balanza.isOpen());
    EXPECT_TRUE(avisos().isEmpty());
    EXPECT_TRUE(errorTexts().isEmpty());
    w->close();
    // Asked again after closing, since the shutdown must not complain about devices that were not
    // opened.
    EXPECT_TRUE(avisos().isEmpty());
}

TEST_F(Dispositivos, AScannerThatCannotBeOpenedIsNamedAndTheScaleIsStillTried)
{
    struct Caso {
        const char *nombre;
        bool en_archivo;    // the profile is in the file
        bool puerto_real;   // its port exists
    };
    // Both failures end in the same message, which names the profile. The scale profile is valid
    // in both passes, so its opening shows that a scanner failure does not stop the start.
    for (const Caso &c : {Caso{"no está en el archivo", false, false}, Caso{"su puerto no existe", true, false}}) {
        SCOPED_TRACE(c.nombre);
        perfiles(QStringLiteral("LECTOR X"), QStringLiteral("BALANZA"));
        archivo((c.en_archivo ? perfil(QStringLiteral("LECTOR X"), c.puerto_real ? lector.ruta : QStringLiteral("/dev/no-existe-ttyX"))
                              : QString()) +
                perfil(QStringLiteral("BALANZA"), pesa.ruta));
        // Both passes share the recorder; without this the second would also count the warning of
        // the first.
        dialogs.clear();
        // The messages of the start itself (login() would clear them).
        Tfprincipal *w = start(parametros());
        ASSERT_TRUE(w->inicio_correcto());
        // Comparing the whole list also proves that the scale gave no warning.
        EXPECT_EQ(avisos(), QStringList{QStringLiteral("Error abriendo el scanner. Revise las conexiones y el nombre del perfil "
                                                       "OPOS. Actualmente usando el perfil:LECTOR X. Continuando sin lector de "
                                                       "código de barras.")});
        EXPECT_FALSE(dispositivos()->scanner.isOpen());
        EXPECT_TRUE(dispositivos()->balanza_habilitada());
        w->close();
        // Ends the program of this pass, so that the next one starts from the configuration and
        // file written for it.
        programa.reset();
    }
}

TEST_F(Dispositivos, AMissingScaleProfileIsNamed)
{
    perfiles(QString(), QStringLiteral("PESA 9"));
    // The file is there but holds no profiles, so PESA 9 cannot be found. The start still succeeds
    // and only warns.
    archivo(QString());
    Tfprincipal *w = start(parametros());
    ASSERT_TRUE(w->inicio_correcto());
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("Error abriendo la balanza. Revise las conexiones y el nombre del perfil OPOS "
                                                   "de la balanza. Actualmente usando el perfil:PESA 9. Continuando sin balanza.")});
}

TEST_F(Dispositivos, AScannerThatCannotBeClaimedIsSaidAndTheScaleIsStillTried)
{
    // A port that exists but is no serial device: it opens but cannot be set up.
    QFile comun(QDir(loc.installFolder()).filePath(QStringLiteral("no-es-un-puerto")));
    // Creates an empty ordinary file. Terminal settings cannot be applied to one, so the failure
    // comes after the opening, at the claim.
    ASSERT_TRUE(comun.open(QIODevice::WriteOnly));
    comun.close();
    perfiles(QStringLiteral("LECTOR"), QStringLiteral("BALANZA"));
    archivo(perfil(QStringLiteral("LECTOR"), comun.fileName()) + perfil(QStringLiteral("BALANZA"), pesa.ruta));
    Tfprincipal *w = start(parametros());
    ASSERT_TRUE(w->inicio_correcto());
    // The claim has its own message, without the profile name, unlike the one for a scanner that
    // cannot be opened.
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("Error accediendo al scanner. Puede haber otra aplicación activa usándolo. "
                                                   "Continuando sin lector de código de barras.")});
    EXPECT_FALSE(dispositivos()->scanner_habilitado());
    EXPECT_TRUE(dispositivos()->balanza_habilitada());
}

TEST_F(Dispositivos, AKeyboardWedgeScannerOpensWithoutAPort)
{
    perfiles(QStringLiteral("TECLADO"), QString());
    // The section is in lower case and the configured name in upper case, so profile names are
    // matched without regard to case. There is no Puerto entry, and the scanner must still count
    // as enabled.
    archivo(QStringLiteral("[teclado]\nTipo=teclado\n"));
    Tfprincipal *w = start(parametros());
    ASSERT_TRUE(w->inicio_correcto());
    EXPECT_TRUE(avisos().isEmpty()) << avisos().join(" | ").toStdString();
    EXPECT_TRUE(dispositivos()->scanner_habilitado());
    w->close();
    EXPECT_FALSE(dispositivos() && dispositivos()->scanner.isOpen());
}

TEST_F(Dispositivos, TheRecalculationTakesTheItemChosenInTheSearchIntoTheBoxDoubleClicked)
{
    perfiles(QStringLiteral("LECTOR"), QString());
    archivo(perfil(QStringLiteral("LECTOR"), lector.ruta));
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    auto *chequeo = qobject_cast<Tfchequeosaldos *>(w->abra_pantalla(QStringLiteral("Tfchequeosaldos")));
    ASSERT_NE(chequeo, nullptr);
    QApplication::processEvents();
    // The double click opens the item search and marks this box as the one waiting for a code.
    QTest::mouseDClick(chequeo->EdArticuloFinal, Qt::LeftButton);
    QApplication::processEvents();
    QMdiSubWindow *activa = w->mdi()->activeSubWindow();
    ASSERT_NE(activa, nullptr);
    ASSERT_TRUE(activa->widget()->inherits("TFBuscarti"));
    EXPECT_FALSE(fdm->modo_consulta);
    // The code chosen there comes into the box when the recalculation is active again.
    fdm->articulo_buscado = QStringLiteral("100103");
    // The choice is simulated by setting articulo_buscado by hand; closing the search then makes
    // the recalculation the active window, which is when it collects the code.
    activa->close();
    QApplication::processEvents();
    QTRY_COMPARE(chequeo->EdArticuloFinal->text(), QStringLiteral("100103"));
    // Only the box that was double-clicked is filled, and the shared code is cleared afterwards so
    // that it is not taken a second time.
    EXPECT_TRUE(chequeo->EdArticuloInicial->text().isEmpty());
    EXPECT_TRUE(fdm->articulo_buscado.isEmpty());
    // A scan while it waits for a code goes the same way.
    QTest::mouseDClick(chequeo->EdArticuloInicial, Qt::LeftButton);
    QApplication::processEvents();
    // This time the search stays open and nothing is chosen in it, so the first box is still
    // waiting when the scan arrives. The recalculation is activated through its parent, the MDI
    // subwindow that holds it.
    w->mdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(chequeo->parentWidget()));
    QApplication::processEvents();
    lector.envie("100101\r\n");
    QTRY_COMPARE(chequeo->EdArticuloInicial->text(), QStringLiteral("100101"));
    EXPECT_TRUE(fdm->articulo_buscado.isEmpty());
}

TEST_F(Dispositivos, TheMenuOpensTheMaintenanceScreens)
{
    perfiles(QString(), QString());
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    // Pairs each menu action with the class name of the screen it must open.
    const struct {
        const char *accion, *clase;
    } casos[] = {{"MantRecalculo", "Tfchequeosaldos"},
                 {"MantProcedimientos", "Tfprocusr"},
                 {"EventoSoporte", "Tfsoporte"},
                 {"InformeVisita", "Tfinfovisita"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.accion);
        ASSERT_TRUE(dispare_menu(w, QString::fromLatin1(c.accion)));
        QApplication::processEvents();
        QMdiSubWindow *sub = w->mdi()->activeSubWindow();
        // ASSERT is needed here because sub is dereferenced in the next checks.
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->widget()->inherits(c.clase));
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        // Closed before the next pass, so that the active window found there is not left over from
        // this one.
        sub->close();
        QApplication::processEvents();
    }
}

// Works on the scanner class alone, without the program. It walks through the states closed, open
// and claimed: opening does not reserve the port, so two scanners may have it open, but only one
// can hold the claim.
TEST(Puerto, AClaimedPortIsNotClaimedAgainUntilReleased)
{
    Terminal t;
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("dispositivos.ini"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Type and port are enough; the speed and the other line settings are left out.
    f.write(QStringLiteral("[L]\nTipo=serial\nPuerto=%1\n").arg(t.ruta).toUtf8());
    f.close();
    devices::setProfilesFile(archivo);
    devices::Scanner uno, otro;
    // A claim before opening is refused with Closed.
    EXPECT_EQ(uno.claim(1000), devices::Closed);
    ASSERT_EQ(uno.open(QStringLiteral("l")), devices::Success);
    EXPECT_EQ(uno.open(QStringLiteral("l")), devices::Illegal);
    ASSERT_EQ(uno.claim(1000), devices::Success);
    ASSERT_EQ(otro.open(QStringLiteral("L")), devices::Success);
    // The exact code is left open; what matters is that a second claim fails while the first is
    // held.
    EXPECT_NE(otro.claim(1000), devices::Success);
    EXPECT_EQ(uno.release(), devices::Success);
    // uno has released the port but is still open, which is enough for the other scanner to claim
    // it.
    EXPECT_EQ(otro.claim(1000), devices::Success);
    EXPECT_EQ(otro.close(), devices::Success);
    EXPECT_EQ(uno.open(QStringLiteral("NO ESTA")), devices::Illegal);   // still open
    EXPECT_EQ(uno.close(), devices::Success);
    // The same unknown name gave Illegal while the scanner was open and gives NoExist now, so the
    // open state is checked before the name.
    EXPECT_EQ(uno.open(QStringLiteral("NO ESTA")), devices::NoExist);
    // Drops the path into the temporary folder, which is deleted when the test ends.
    devices::setProfilesFile({});
}

TEST(LecturaBalanza, LinesOfTheScale)
{
    struct Caso {
        const char *linea;
        const char *texto;   // nullptr: not a weight
        qint64 milesimas;
        const char *unidad;
        bool estable;
    };
    // Leading zeros are dropped but one is kept before the point, and the sign is joined to the
    // number over the blanks: "-  1.5" gives -1.5 and -1500 thousandths. A line without a status
    // prefix counts as stable. A decimal comma makes the line unreadable as a weight.
    const Caso casos[] = {
        {"ST,GS,+  0.250kg", "0.250", 250, "kg", true},
        {"US,NT,-  1.5 kg", "-1.5", -1500, "kg", false},
        {"+0012.345 lb", "12.345", 12345, "lb", true},
        {"   0.000", "0.000", 0, "", true},
        {"OL,GS,+ 99.999kg", "99.999", 99999, "kg", true},
        {"ERROR", nullptr, 0, "", false},
        {"", nullptr, 0, "", false},
        {"ST,GS,+ 1,250kg", nullptr, 0, "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linea);
        auto w = devices::parseWeight(QString::fromLatin1(c.linea));
        if (!c.texto) {
            EXPECT_FALSE(w.has_value());
            continue;
        }
        ASSERT_TRUE(w.has_value());
        EXPECT_EQ(w->text, QString::fromLatin1(c.texto));
        EXPECT_EQ(w->thousandths, c.milesimas);
        EXPECT_EQ(w->unit, QString::fromLatin1(c.unidad));
        // The overload line is checked for its own flag instead of stable, so the last column of
        // that row is not compared.
        if (QByteArray(c.linea).startsWith("OL"))
            EXPECT_TRUE(w->overload);
        else
            EXPECT_EQ(w->stable, c.estable);
    }
}

}  // namespace dispositivos_test
