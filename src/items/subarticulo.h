#pragma once

// SubpantallaArticulo: what the screens of an item's sub-tables share (units, bar codes, equivalences,
// accounts, composition). The item card writes the item code into fdm->articulo_ficha and opens the
// screen, which takes the code and empties the field. The screens that ask for it keep
// fdm->recargar_al_activar, hold it false while they are open and put the kept value back when they
// close, so the item card reloads its item only once the sub-screen is gone.
//
// F2 saves: the user needs option 0 of the running module ("CARTERA" counts as "INVENTARIO"); without
// it "Acceso no permitido. NO se grabarán los cambios." and nothing is saved. Then the screen's own
// checks (antes_de_grabar), the row being edited is posted and every change log applied all or
// nothing; a save without errors marks the item as changed and not yet replicated
// (fdmArt->cambios_sin_replicar, when something was saved) and closes; a save with errors keeps the
// screen open with what was typed. Esc drops every change and closes.
//
// A code picked in the item search or read by the scanner arrives in fdm->articulo_buscado: when the
// screen is activated again, codigo_recibido() gets it and the field is emptied.

#include "shell/pantallamaestra.h"

#include <QString>
#include <QStringList>

class QPushButton;
class QVBoxLayout;

// A button of the sub-screens' bottom row that never takes the focus.
QPushButton *boton_subpantalla(const QString &texto, QWidget *padre, const char *nombre);

class SubpantallaArticulo : public TPantallaMaestra {
    Q_OBJECT

public:
    enum class Recarga { Conservar, Ignorar };
    explicit SubpantallaArticulo(QWidget *parent = nullptr, Recarga recarga = Recarga::Ignorar);
    ~SubpantallaArticulo() override;

    const QString &articulo() const { return articulo_; }

    // The module whose option 0 lets the user save an item's sub-table.
    static QString modulo_acceso();
    // True when the user may save; otherwise the refusal is shown.
    static bool puede_grabar();

    // F2. True when everything was saved (the screen then closes).
    virtual bool grabe_articulo();

    bool functionKey(int key) override;
    // What the screen does each time it becomes the active window: takes a code left in
    // fdm->articulo_buscado.
    void activar();

protected:
    // The screen's own checks and posts before the change logs are applied; false stops the save.
    virtual bool antes_de_grabar() { return true; }
    // Whether a save marks the item as changed and not yet replicated.
    virtual bool marca_sin_replicar() const { return true; }
    // A code from the item search or the scanner.
    virtual void codigo_recibido(const QString &codigo) { Q_UNUSED(codigo); }
    // Called at the end of the screen's constructor, after termine_creacion(): the rows shown, a new
    // one started when the item has none.
    void muestre_filas(db::ClientDataSet *conjunto);
    // A record set of the item's rows named `nombre`: `consulta` reads them given :ARTI (the item),
    // `tabla` takes the changes by `claves`.
    db::ClientDataSet *conjunto_articulo(const char *nombre, const QString &proveedor, const QString &consulta,
                                         const QString &tabla, const QStringList &claves);
    // The bottom row added to `capa`: F2 saves the item's rows, Esc drops the changes (neither button
    // takes the focus).
    void botones_grabar(QVBoxLayout *capa, QPushButton *&grabar, QPushButton *&cancelar);

    void closeEvent(QCloseEvent *event) override;

private:
    QString articulo_;
    Recarga recarga_;
    bool recargar_guardado_ = false;
    bool restaurado_ = false;
};
