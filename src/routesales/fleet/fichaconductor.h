#pragma once

// What the new and modify driver forms share (Tfnvoconductor, Tfmodconductor): one TERCEROS row of a
// driver edited in boxes: its NIT and check digit, kind of identity document, name or name parts,
// licence, address, city, telephones, e-mail, contact, date of affiliation and observations.
//
//   - the check digit can be typed only when CONTABILIDAD/TERCEROS "PERMITIR MODIFICAR DIGITO DE
//     VERIFICACION DEL NIT" is "SI"; the NIT takes digits alone unless "PERMITIR LETRAS Y CARACTERES
//     ADICIONALES EN NIT" is "SI" (a NIT written as printed, "71.222.333-4", is kept bare);
//   - a person (any kind but "J") is named by surnames and names: on saving, the name becomes
//     APELLIDO1 + " " + APELLIDO2 + " " + NOMBRE1 + " " + NOMBRE2 (an empty part leaves its blanks);
//     a company ("J") is named whole and its name parts are emptied and closed;
//   - the city is chosen from the cities and the row keeps its name too; the button beside it opens
//     the cities screen.
// Saving asks for the kind and the name (and the new form for the NIT); a save the database refuses
// keeps what was typed, the error handler said why.

#include "parties/comunes.h"
#include "platform/ui/screenbase.h"

#include <QList>
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DateBox;
}

class FichaConductor : public ui::ScreenBase {
    Q_OBJECT

public:
    ~FichaConductor() override;

    // F2: true when the row reached the database.
    bool grabe();
    bool functionKey(int key) override;
    void leave() override;   // Esc: drops what was not saved and closes

    QLineEdit *EdNit = nullptr, *EdDv = nullptr, *EdNombre = nullptr, *EdApellido1 = nullptr, *EdApellido2 = nullptr,
              *EdNombre1 = nullptr, *EdNombre2 = nullptr, *EdCategoria = nullptr, *EdDireccion = nullptr,
              *EdTelefonos = nullptr, *EdFax = nullptr, *EdCelular = nullptr, *EdEmail = nullptr, *EdContacto = nullptr;
    QComboBox *CbTipoId = nullptr, *CbCiudad = nullptr;
    QPushButton *BtCiudades = nullptr;
    ui::DateBox *EdLicencia = nullptr, *EdAfiliacion = nullptr;
    QPlainTextEdit *EdObservaciones = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *TTercero = nullptr;

protected:
    FichaConductor(const QString &nombre, const QString &titulo, bool modificar, QWidget *parent);

    // The kinds of identity document and the cities read again (the choices kept).
    void cargue_listas();
    void muestre();
    bool tome();
    void tipo_cambiado(bool moverFoco);
    // The row after a save that reached the database.
    virtual void grabado() = 0;
    // What is still being typed, looked at before saving; false stops the save.
    virtual bool revise_antes_de_grabar() { return true; }

    bool modificar_ = false;
    bool letras_ = false;
    bool tipo_inicial_ = true;

private:
    void cree_controles(const QString &textoGrabar, const QString &textoCancelar);

    QList<terceros_comun::Enlace> enlaces_;
    bool cerrando_ = false;
};
