#pragma once

// The print layout editor of the inventory documents: the list of layouts `Tfformatos` ("Formatos de
// impresión"), which creates, modifies, deletes and copies layouts, and the move dialog
// `TFmoverforma` ("Mover Formato"), which shifts or scales a whole layout through MOVER_FORMATO.
// Layouts are stored as docs/formatos.md says. The list hands the layout it modifies to the modify
// screen, and that one to the move dialog, through the main data module's fields `tipo_formato` and
// `prefijo_formato`.

#include "platform/ui/screenbase.h"

#include <QString>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

// Registers Tfformatos, TFmoverforma and the editing screens Tfdefformato and Tfmodformato
// (shell/defformato.h, shell/modformato.h) in the screen registry.
void registrar_pantallas_formatos();

// Copies the layout (tipo, prefijo) with its items and elements to `nuevo`, all or nothing. A prefix
// that already has a layout of that type says so ("Ya existe un formato de <type> con el prefijo
// <new>."); other database errors go to the error handler. False when nothing was copied.
bool copie_formato(int tipo, const QString &prefijo, const QString &nuevo);

// The actions of MOVER_FORMATO in the order of the move dialog's "Opciones".
QString acciones_mover();   // "RLUDMYCX"

// Runs MOVER_FORMATO; database errors go to the error handler (false).
bool mueva_formato(int tipo, const QString &prefijo, int posiciones, int desde, int hasta, QChar accion);

class Tfformatos : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfformatos(QWidget *parent = nullptr);

    bool functionKey(int key) override;

    void refresque();
    void nuevo();          // F5
    void modifique();      // F4, double click
    void borre();          // F3
    void muestre_copia();  // "F8: Copiar"
    void copie();          // panel "F2: Copiar"
    void cancele_copia();  // panel "ESC: Cancelar"
    void leave() override;

    db::ClientDataSet *QFormatos = nullptr;
    ui::DataGrid *Rejilla = nullptr;
    QPushButton *BtNuevo = nullptr, *BtModificar = nullptr, *BtBorrar = nullptr, *BtCopiar = nullptr,
                *BtSalir = nullptr;
    QFrame *PnCopia = nullptr;
    QComboBox *CbPrefijo = nullptr;
    QPushButton *BtCopiarPanel = nullptr, *BtCancelarCopia = nullptr;

protected:
    bool event(QEvent *event) override;

private:
    int tipo_actual() const;
    QString prefijo_actual() const;

    bool refrescando_ = false;
};

class TFmoverforma : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit TFmoverforma(QWidget *parent = nullptr);

    bool functionKey(int key) override;
    // F2: runs MOVER_FORMATO with the boxes and closes; a box that is not a whole number goes to the
    // error handler and nothing is run.
    bool grabe();
    void elija_opcion(int indice);

    QComboBox *CbOpciones = nullptr;
    QLineEdit *EdPosiciones = nullptr, *EdDesde = nullptr, *EdHasta = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

private:
    int tipo_ = 0;
    QString prefijo_;
};
