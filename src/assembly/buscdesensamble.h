#pragma once

// Tfbuscdesensamble ("Búsqueda de desensambles de productos"): the assemblies' search over the
// disassemblies (assembly/buscensamble.h): by number, date, concept or reference, their consultation
// (Tfedtdesensamble), their annulment and an administrator's deletion of an annulled one.

#include "assembly/buscensamble.h"

class Tfbuscdesensamble : public TBusquedaEnsamblaje {
    Q_OBJECT

public:
    explicit Tfbuscdesensamble(QWidget *parent = nullptr);
    ~Tfbuscdesensamble() override;
};
