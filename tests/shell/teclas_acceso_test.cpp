// Access keys (Alt + the underlined letter): on every screen of the program each one names one control,
// so the key does what it shows instead of only moving the focus between the controls that share it.

#include "parties/dmter.h"
#include "shell/pantallas.h"
#include "support/todaspantallas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>

#include <map>

namespace {

// Every access key of a screen and the captions that carry it ("Alt+B": "&Buscar").
std::map<QString, QStringList> teclas_de_acceso(QWidget *pantalla)
{
    std::map<QString, QStringList> teclas;
    auto anote = [&](const QString &texto) {
        const QKeySequence tecla = QKeySequence::mnemonic(texto);
        if (!tecla.isEmpty())
            teclas[tecla.toString()] << texto;
    };
    for (QAbstractButton *b : pantalla->findChildren<QAbstractButton *>())
        anote(b->text());
    for (QGroupBox *g : pantalla->findChildren<QGroupBox *>())
        anote(g->title());
    for (QLabel *l : pantalla->findChildren<QLabel *>())
        if (l->buddy())
            anote(l->text());
    for (QTabBar *t : pantalla->findChildren<QTabBar *>())
        for (int i = 0; i < t->count(); ++i)
            anote(t->tabText(i));
    return teclas;
}

// Screens whose own captions give one key to two controls, each with a function key besides: the
// fixed assets register's "Buscar e&n cualquier orden" and "F5:&Nuevo" (F5 is the new asset; Alt+N
// moves to the box, then to the button).
// The customer search's "&NIT" and "F5:&Nuevo", "No&mbre" and "F4:&Modificar" likewise (F5 and F4
// are the new and modify keys).
// The route sheet search's "&Número" and "Buscar e&n cualquier posición" likewise (Alt+N moves to the
// choice, then to the box; "&Conductor" keeps Alt+C), also as the main menu opens it for the legalisation;
// and the sample deliveries' search, whose choices are "&Número", "&Fecha" and "Vended&or"; and the
// points redemptions' searches, whose choices are "&Número", "&Fecha" and "&Cliente" or "&Vendedor".
bool compartida_por_diseno(const QString &clase, const QString &tecla)
{
    if (clase == QLatin1String("Tfbuscrutero") || clase == QLatin1String("Tflegalizarruteros") ||
        clase == QLatin1String("Tfbuscentregam") || clase == QLatin1String("Tfbuscredencion") ||
        clase == QLatin1String("Tfbuscredencionv"))
        return tecla == QLatin1String("Alt+N");
    if (clase == QLatin1String("Tfbuscclie"))
        return tecla == QLatin1String("Alt+N") || tecla == QLatin1String("Alt+M");
    // "E&xistencias" and "Sobre Má&ximo" of the stock reports' menu: Alt+X is the stock's, the maximum is
    // reached by Tab.
    if (clase == QLatin1String("Tfmnuexisten"))
        return tecla == QLatin1String("Alt+X");
    return clase == QLatin1String("Tfactivos") && tecla == QLatin1String("Alt+N");
}

QStringList repetidas(QWidget *pantalla, const QString &clase = {})
{
    QStringList r;
    for (const auto &[tecla, textos] : teclas_de_acceso(pantalla))
        if (textos.size() > 1 && !compartida_por_diseno(clase, tecla))
            r << tecla + QStringLiteral(": ") + textos.join(QStringLiteral(", "));
    return r;
}

TEST(TeclasAccesoTest, TheAccessKeyOfACaptionIsTheLetterAfterItsAmpersand)
{
    const struct {
        const char *texto;
        const char *tecla;
    } casos[] = {{"&Buscar", "Alt+B"}, {"Cod. &Barras", "Alt+B"}, {"Descri&pción", "Alt+P"},
                 {"Texto a buscar:", ""},  {"Sal && entra", ""},   {"F5:&Nuevo", "Alt+N"}};
    for (const auto &c : casos)
        EXPECT_EQ(QKeySequence::mnemonic(QString::fromUtf8(c.texto)).toString(), QLatin1String(c.tecla)) << c.texto;
}

class TeclasAccesoPantallas : public TodasPantallasTest {};

TEST_F(TeclasAccesoPantallas, EveryRegisteredScreenGivesEachAccessKeyToOneControl)
{
    Tfprincipal *w = login();
    w->resize(1366, 700);
    w->show();
    const QStringList clases = clases_registradas();
    ASSERT_GE(clases.size(), 10);
    for (const QString &clase : clases) {
        // The item search in both of its modes: browsing from the menu and picking for a document.
        for (bool consulta : {true, false}) {
            if (!consulta && clase != QLatin1String("TFBuscarti"))
                continue;
            SCOPED_TRACE(clase.toStdString() + (consulta ? "" : " (picker)"));
            fdm->modo_consulta = consulta;
            prepare_pantalla(clase);
            QPointer<QWidget> pantalla = w->abra_pantalla(clase);
            QApplication::processEvents();
            ASSERT_TRUE(pantalla) << "the screen did not open";
            EXPECT_EQ(repetidas(pantalla, clase), QStringList());
            cierre_hijas(w);
        }
    }
}

}  // namespace
