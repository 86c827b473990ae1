#pragma once

// Tfnvotercero ("Nuevo tercero"): registers third parties one after the other. The row starts as a
// company ("J"), active, of country "169" and of the city CONTABILIDAD/TERCEROS "CODIGO DE CIUDAD A
// SUGERIR", with no roles. A NIT already registered is refused as it is typed; a name another third
// party has is only warned about. Each clean save creates the customer and supplier rows the flags
// ask for and starts the next third party; Esc drops the one being typed and closes.
//
// A NIT handed in `nit_seleccionado` (a document did not find it and the user chose to create it)
// is the NIT the screen starts with.

#include "parties/fichatercero.h"

class Tfnvotercero : public FichaTercero {
    Q_OBJECT

public:
    explicit Tfnvotercero(QWidget *parent = nullptr);
    ~Tfnvotercero() override;

    void activar();

protected:
    void grabado(const QString &nit) override;

private:
    void nueva_fila();
    QString ciudad_sugerida_;
};
