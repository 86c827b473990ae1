#pragma once

// The three small masters of the assemblies: who made one (operators, Tfoperarios "Operarios"), on
// which machine (Tfmaquinas "Máquinas") and in which shift (Tfturnos "Turnos"). Each is one grid
// over its table (a code the user types and a name), edited in place and written in one step by the
// catalogue base (shell/pantallamaestra.h):
//   F2 ("F2: Grabar")   writes the changes; the screen closes when none failed
//   Esc                 discards every change not written and closes
// The grid takes rows with Insert and with Down past its last row, Enter goes to the next cell and
// Ctrl+Delete deletes a row after "¿Borrar registro?"; its navigator does the same with the mouse.
//
// What differs between the three is one row of a table (DefinicionMaestro): the table and its
// columns, the captions, the export name, the Esc caption and how a save meets errors. Operators
// and shifts are written all or nothing: the first error the database raises undoes the save and
// every change stays in the grid. Machines keep what can be stored: each change is tried, the ones
// written leave the grid's pending changes and the refused ones stay, reported one by one. Either
// way the error goes to the main data module's handler and the screen stays open.
//
// A code left empty stops its row (the code is required); a repeated code is refused by the
// database when saving; a code an assembly names cannot be deleted (the assemblies' foreign keys)
// and is renumbered in the assemblies when it is changed.

#include "shell/pantallamaestra.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

namespace ui {
class DataGrid;
}

// What one master is made of.
struct DefinicionMaestro {
    const char *clase;           // the screen's class name (registry and object name)
    const char *titulo;          // the window's title, also the grid's print title
    const char *conjunto;        // the record set: "COperario" reads through the provider "TOperario",
                                 // whose name (less its first letter) the database errors give the table
    const char *tabla;
    const char *campo_codigo;    // the integer code the user types (primary key)
    const char *titulo_codigo;
    const char *campo_nombre;    // the name, 60 characters
    const char *titulo_nombre;
    const char *exportar;        // the file name the grid's "&Guardar selección" proposes
    const char *cancelar;        // the Esc button's caption
    TPantallaMaestra::Grabacion grabacion;
};

// The screen of one master; the three classes below only choose their row.
class TfMaestroEnsamble : public TPantallaMaestra {
    Q_OBJECT

public:
    ~TfMaestroEnsamble() override;

    const DefinicionMaestro &definicion() const { return definicion_; }

    db::ClientDataSet *CMaestro = nullptr;
    ui::DataGrid *DgMaestro = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

    // The window's fixed size (width × height).
    static constexpr int kAncho = 292;
    static constexpr int kAlto = 350;

protected:
    TfMaestroEnsamble(const DefinicionMaestro &definicion, QWidget *parent);

private:
    const DefinicionMaestro &definicion_;
};

class Tfoperarios : public TfMaestroEnsamble {
    Q_OBJECT

public:
    explicit Tfoperarios(QWidget *parent = nullptr);
    static const DefinicionMaestro kDefinicion;
};

class Tfmaquinas : public TfMaestroEnsamble {
    Q_OBJECT

public:
    explicit Tfmaquinas(QWidget *parent = nullptr);
    static const DefinicionMaestro kDefinicion;
};

class Tfturnos : public TfMaestroEnsamble {
    Q_OBJECT

public:
    explicit Tfturnos(QWidget *parent = nullptr);
    static const DefinicionMaestro kDefinicion;
};
