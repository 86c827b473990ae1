#pragma once

// Tfprincipal: the main window. The parent of every screen; it reads the command line, connects the
// databases, loads the configuration and checks the user on its first activation, and writes the
// exit row when it closes.

#include "shell/menuprincipal.h"

#include <QMainWindow>
#include <QPixmap>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QMdiArea;
class QPushButton;
class QTimer;
class QWidget;
class PanelMinYMax;

namespace ui {
class StatusLine;
}

class Tfprincipal : public QMainWindow {
    Q_OBJECT

public:
    // `parametros`: the command line without the program's name.
    explicit Tfprincipal(const QStringList &parametros, QWidget *parent = nullptr);
    ~Tfprincipal() override;

    // --- login values --------------------------------------------------------------------------
    QString codigo_compania;
    QString separador_ruta;
    QString usuario_conexion;
    QString ubicacion_bd;
    bool usuario_administrador = false;
    QString nombre_compania, direccion_compania, telefonos_compania, nit_compania, encabezado_compania;
    QPixmap logo_compania;
    QString version_sistema;
    QString vendedor_correo;
    bool primera_activacion = true;
    QString perfil_scanner, perfil_balanza;
    int mensaje_actual = 0;

    // The database password, unscrambled from the command line. Used for every connection and never
    // shown or logged.
    const QString &clave_conexion() const { return clave_conexion_; }

    // --- start and end -------------------------------------------------------------------------
    void FormCreate();
    void FormActivate();           // the start-up sequence, on the first activation only
    bool inicio_correcto() const { return inicioCorrecto_; }
    bool cerrada() const { return cerrada_; }
    void Diraplicacion(QString &carpeta);
    void ubicaciondb(QString &ubicacion);
    void cargue_configuracion();   // Ctrl+F1

    // --- menus and buttons ---------------------------------------------------------------------
    // Runs a menu entry or button: the access check (with the register entries' fall-back to their
    // search entry), then the screen or action. False when the right was refused.
    bool ejecute_opcion(const OpcionMenu &opcion);
    // Creates a registered screen as a child window (or modally) and shows it; null when the class
    // is not part of the program.
    QWidget *abra_pantalla(const QString &clase, bool modal = false, Preparacion preparacion = Preparacion::Ninguna);
    // Enables the entries whose screens are part of the program.
    void actualice_menus();
    QAction *accion(const QString &nombre) const;
    QPushButton *boton(const QString &nombre) const;
    void abra_menu_mantenimiento();
    PanelMinYMax *panelMinYMax() const { return PnMinYMax; }
    QTimer *TmMensajes = nullptr;   // the poll of messages between users
    // Clears the consolidated-order id of the inventory data module before a new inventory order;
    // the inventory area installs it.
    std::function<void()> limpie_consolidado_orden;

    // Hooks of services that live in other parts of the shell: the message poll and the devices.
    std::function<void()> revise_mensajes;
    std::function<void()> abra_dispositivos;
    std::function<void()> libere_dispositivos;

    // --- what the window shows -----------------------------------------------------------------
    QMdiArea *mdi() const { return mdi_; }
    ui::StatusLine *statusLine() const { return statusLine_; }
    QLineEdit *EdCompania = nullptr;
    QLineEdit *EdUsuario = nullptr;
    QLineEdit *EdAgencia = nullptr;
    QLabel *LbAgencia = nullptr;
    QLabel *LbRevision = nullptr;
    QLabel *ImProducto = nullptr;
    QPushButton *BtProduccion = nullptr;
    QPushButton *BtMantenimiento = nullptr;
    QPushButton *BtInformes = nullptr;
    QWidget *PnSuperior = nullptr;
    QWidget *PnIzquierdo = nullptr;
    PanelMinYMax *PnMinYMax = nullptr;
    int tono_ventana = 220;       // the skin's hue offset
    int saturacion_ventana = 50;  // and its saturation

    // Hue and saturation of a "COLOR VENTANA PRINCIPAL" value (22050 gives 220 and 50).
    static void tono_y_saturacion(int valor, int &tono, int &saturacion);
    // The company database of a location: <location>/datos/<company>/velquor.fdb.
    QString base_compania(const QString &ubicacion, const QString &compania) const;
    // The stock-query company's database: the value itself when it holds ":" (a full path),
    // otherwise <location>/datos/<value>/velquor.fdb.
    QString base_compania_consulta(const QString &ubicacion, const QString &valor) const;

signals:
    // The first activation has run; `correcto` tells whether the start was good.
    void inicioTerminado(bool correcto);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool ejecute_inicio();
    void FormClose();
    // Closes every child window through its own close path; false when one stayed open.
    bool cierre_ventanas_hijas();
    void aplique_color();
    void cree_controles();
    void cree_menus();
    QPushButton *cree_boton(const OpcionMenu &opcion, QWidget *padre);
    void prepare(Preparacion preparacion);
    void abra_url();
    // What an Alt letter typed in the main window does (a panel's button or a menu); false: nothing.
    bool letra_principal(int letra);
    bool foco_en_hija() const;
    QList<std::pair<QAction *, OpcionMenu>> acciones_;
    QList<std::pair<QPushButton *, OpcionMenu>> botones_;
    QList<QMenu *> submenus_;   // menus inside menus, each after the one holding it

    QStringList parametros_;
    QString clave_conexion_;
    bool inicioCorrecto_ = false;
    bool cerrada_ = false;
    bool cierreHecho_ = false;
    QMdiArea *mdi_ = nullptr;
    ui::StatusLine *statusLine_ = nullptr;
};

extern Tfprincipal *fprincipal;
