#pragma once

// Messages between the users of a company.
//
// The main window asks the database every ten seconds (and once when the user is in) for the
// user's unread messages: one lookup on the index of recipient and read flag. When there are some,
// the alert window shows them one page each, coloured by priority; while it is up the poll waits.
// A click on the message marks it read, "Contestar al autor" marks it read and opens the message
// screen with its author chosen.
//
// Tfmensaje ("Mensaje instantáneo"): the users of the general database with their presence mark,
// the user's history of messages (filtered by the user chosen) and the new message, sent with F2 to
// the user chosen.

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QTime>
#include <QWidget>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class Tfprincipal;

namespace db {
class CachedQuery;
}
namespace ui {
class DataGrid;
}

// One unread message as the alert shows it.
struct MensajeAlerta {
    int id = 0;
    QString autor;
    QString nombre_autor;
    QString mensaje;
    int nivel = 3;
    QDate fecha;
    QTime hora;
    QString texto;   // the page's text, as rich text
};

// The page text of a message: the id, the text, the author's name, the date and time, and the hint.
QString texto_alerta(const MensajeAlerta &m);
// The colour of a priority: 1 light magenta, 2 light yellow, 3 (and any other) light cyan.
QColor color_prioridad(int nivel);

// The alert window: one page per unread message, "Anterior" / "Siguiente" move between them.
class Tfalertamensajes : public QWidget {
    Q_OBJECT

public:
    explicit Tfalertamensajes(Tfprincipal *principal);

    void muestre(const QList<MensajeAlerta> &mensajes);
    void limpie();
    const QList<MensajeAlerta> &mensajes() const { return mensajes_; }
    int pagina() const;   // the index of the message shown
    const MensajeAlerta *actual() const;
    QColor color_actual() const;

    // "Siguiente" / "Anterior" (they stay within the pages).
    void siguiente();
    void anterior();
    // A click on the message: marks it read and closes.
    void marque_leido();
    // "Contestar al autor": marks it read, closes and opens the message screen to answer.
    void conteste();

    QLabel *LbMensaje = nullptr;
    QLabel *LbPagina = nullptr;
    QPushButton *BtAnterior = nullptr, *BtSiguiente = nullptr, *BtCerrar = nullptr, *BtContestar = nullptr;
    QTimer *TmVisible = nullptr;   // closes the window after 30 seconds

signals:
    void cerrada();

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void pinte();
    bool lea_marca(int id);

    Tfprincipal *principal_;
    QList<MensajeAlerta> mensajes_;
};

// The poll of the main window.
class RevisorMensajes : public QObject {
    Q_OBJECT

public:
    explicit RevisorMensajes(Tfprincipal *principal);
    ~RevisorMensajes() override;

    // One turn of the poll (what the timer runs).
    void revise();
    // The unread messages of the user, oldest first.
    QList<MensajeAlerta> no_leidos(const QString &usuario);
    Tfalertamensajes *alerta() const { return alerta_; }

private:
    Tfprincipal *principal_;
    Tfalertamensajes *alerta_ = nullptr;
    std::unique_ptr<db::CachedQuery> hay_;
};

class Tfmensaje : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfmensaje(QWidget *parent = nullptr);
    ~Tfmensaje() override;

    bool functionKey(int key) override;
    void leave() override;

    // Reads the users again, keeping the one chosen.
    void lea_usuarios();
    // Reads the history, of the user chosen when there is one.
    void lea_historia();
    // The user chosen in the list; empty when none.
    QString usuario_elegido() const;
    // F2: sends the message to the user chosen and closes; false when nothing was sent.
    bool envie();
    // Shows the whole text of the history's current message in the box "Mensaje".
    void muestre_mensaje();

    db::ClientDataSet *QUsuarios = nullptr;
    db::ClientDataSet *QHistmensaje = nullptr;
    ui::DataGrid *GrUsuarios = nullptr;
    ui::DataGrid *GrHistoria = nullptr;
    QLineEdit *EdMensaje = nullptr;
    QComboBox *CbPrioridad = nullptr;
    QPushButton *BtEnviar = nullptr, *BtCancelar = nullptr;
    QGroupBox *GbMensaje = nullptr;
    QPlainTextEdit *MmMensaje = nullptr;
    QPushButton *BtCerrarMensaje = nullptr;
    QTimer *TmUsuarios = nullptr;
    int respuesta = 0;   // MENS_RESPUESTA of the new message

private:
    void cree_controles();
    QString filtro_;
    bool leyendo_ = false;
};

// Registers Tfmensaje with the screen registry.
void registrar_pantallas_mensajeria();
// Installs the message poll in the main window.
void instale_mensajeria(Tfprincipal *principal);
