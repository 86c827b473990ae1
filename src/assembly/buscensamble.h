#pragma once

// The searches of assemblies and disassemblies: the document family's search over their definitions.
// They find a document by number, date, concept or reference, open its consultation, annul it (with
// the reason the company may ask for) and let an administrator delete an annulled one; what annulling
// and deleting undo in stock and in the books is the database's (db/company/60_ensambles.sql).
// docs/busqueda_ensambles.md.

#include "documents/busquedadocumento.h"

namespace documentos {
struct Definicion;
}

// What the two searches share: a user of no branch sees the documents whose warehouse is one of the
// company's (a user of a branch, those of its branch's prefixes, as every search of the family).
class TBusquedaEnsamblaje : public TBusquedaDocumento {
    Q_OBJECT

public:
    TBusquedaEnsamblaje(const documentos::Definicion &definicion, QWidget *parent = nullptr);
    ~TBusquedaEnsamblaje() override;

protected:
    Consulta condicion_propia() const override;
};

// Tfbuscensamble ("Búsqueda de ensambles de productos").
class Tfbuscensamble : public TBusquedaEnsamblaje {
    Q_OBJECT

public:
    explicit Tfbuscensamble(QWidget *parent = nullptr);
    ~Tfbuscensamble() override;
};
