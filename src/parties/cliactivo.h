#pragma once

// The company's fixed assets lent to a customer (CLIENTE_ACTIVOS), three screens opened from the
// customer's card:
//   Tfcliactivoe   ("Entregar Activo al cliente"): hands an asset over, a new row from today;
//   Tfcliactivor   ("Retirar activo al cliente"): withdraws it, with the date and observations;
//   Tfcliactivoimg ("Imágen del activo en el cliente"): keeps a picture of it where it stands.
//
// Each reads the customer's NIT from fdmter->nit_consulta and, the last two, the asset code from the
// accounting module's activo_seleccionado (shell/activoelegido.h), taking both. The asset's
// description, brand and model are shown read-only from ACTIVOS_FIJOS and follow the code typed; the
// button beside the code opens the fixed-asset register "Tfactivos", whose pick is taken when the
// screen becomes active again.
//
// F2 posts the row and applies it in one step, then closes. An asset still at a customer (its row
// not withdrawn) is not handed over again: F2 names the customer who holds it, and the database
// refuses such a row whoever writes it. A save the database refuses (an unknown customer or asset,
// the same asset handed over twice on one day) is told by the error handler and the screen stays
// open with what was typed. Esc drops what was not saved and closes. Every value
// reaches the database bound. docs/activos_cliente.md tells the rules.

#include "platform/ui/screenbase.h"

#include <QByteArray>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace db {
class ClientDataSet;
}
namespace ui {
class DateBox;
}

class TActivoCliente : public ui::ScreenBase {
    Q_OBJECT

public:
    enum class Modo { Entrega, Retiro, Imagen };
    ~TActivoCliente() override;

    Modo modo() const { return modo_; }
    bool grabe();                       // F2: false when nothing was stored
    bool functionKey(int key) override;
    void leave() override;              // Esc
    void busque_activo();               // the button beside "Activo:"
    void cliente_cambiado();
    void activo_cambiado();
    // The row the screen edits: a new one (hand-over) or the customer's row of the asset; -1 when
    // the customer has no row of that asset.
    int fila() const { return fila_; }

    QLineEdit *EdCliente = nullptr, *EdNombre = nullptr, *EdActivo = nullptr, *EdDescripcion = nullptr,
              *EdMarca = nullptr, *EdModelo = nullptr, *EdObservaciones = nullptr, *EdValor = nullptr,
              *EdObsRetiro = nullptr;
    ui::DateBox *EdFechaEntrega = nullptr, *EdFechaRetiro = nullptr;
    QPushButton *BtActivo = nullptr, *BtGrabar = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *TActivos = nullptr;

protected:
    TActivoCliente(Modo modo, QWidget *parent);
    // The boxes of the row, built by each screen in its own layout; the base links them.
    void arme();
    void activar();
    // The boxes show the row (or stay empty without one).
    virtual void muestre_fila();
    // The row takes the boxes; false after the message that refused a value.
    virtual bool tome_fila();

    QWidget *cuerpo_ = nullptr;

private:
    void lea_activo();
    void lea_filas();
    // The hand-over's row against the asset's other rows: the text that refuses it when the asset is
    // still at a customer (not withdrawn), empty when it is free.
    QString activo_prestado();

    Modo modo_;
    int fila_ = -1;
    QString activo_mostrado_;
    QString cliente_leido_;
};

class Tfcliactivoe : public TActivoCliente {
    Q_OBJECT
public:
    explicit Tfcliactivoe(QWidget *parent = nullptr);
    ~Tfcliactivoe() override;
};

class Tfcliactivor : public TActivoCliente {
    Q_OBJECT
public:
    explicit Tfcliactivor(QWidget *parent = nullptr);
    ~Tfcliactivor() override;
};

class Tfcliactivoimg : public TActivoCliente {
    Q_OBJECT
public:
    explicit Tfcliactivoimg(QWidget *parent = nullptr);
    ~Tfcliactivoimg() override;

    // A click on the picture: the file dialog, then the file's bytes into the row. False when no
    // file was taken (cancelled, unreadable, not a picture).
    bool cargue_imagen();
    // The bytes the row holds now (what F2 stores).
    QByteArray imagen() const;

    QLabel *ImImagen = nullptr;
    QScrollArea *SbImagen = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void muestre_fila() override;
    bool tome_fila() override;

private:
    void muestre_imagen(const QByteArray &bytes);

    QByteArray imagen_;
};
