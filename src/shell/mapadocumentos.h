#pragma once

// mapa_documentos: the one map from a document-type code to the table of its documents and the
// columns that hold the id, the prefix and the number. The number check (existe_numero) goes from
// (prefix, number) to the id; num_documento and numero_documento go from the id back to the prefix
// and the number. The table and column names below are the only identifiers these lookups ever join
// into a statement; every value travels as a bound parameter.

#include <QList>
#include <QString>

// The lookups a document type takes part in.
enum class ConsultaNumero : unsigned {
    Existe = 0x1,   // existe_numero / valide_numero
    Num = 0x2,      // num_documento
    Numero = 0x4,   // numero_documento
};

struct DocumentoNumerado {
    int tipo = 0;
    const char *tabla = nullptr;
    const char *id = nullptr;          // the document's id column
    const char *prefijo = nullptr;     // the prefix column (the payroll keeps its year there)
    const char *numero = nullptr;      // the number column (the payroll keeps its period there)
    const char *columna_tipo = nullptr;   // set when the table keeps several types apart by this column
    unsigned consultas = 0;            // ConsultaNumero flags
    const char *ranura = nullptr;      // the found-id slot of existe_numero, null when it has none

    bool admite(ConsultaNumero consulta) const { return consultas & unsigned(consulta); }

    QString nombreTabla() const { return QString::fromLatin1(tabla); }
    QString nombreRanura() const { return ranura ? QString::fromLatin1(ranura) : QString(); }

    // "select <id> from <table> where <prefix> = :prefijo and <number> = :numero" (and the type
    // column = :tipo where the table keeps several types); both values are compared as texts of up
    // to kAnchoValor characters.
    static constexpr int kAnchoValor = 30;
    QString sqlPorNumero() const;
    // "select <prefix>, <number> from <table> where <id> = :id" (and the type column = :tipo).
    QString sqlPorId() const;
};

namespace mapa_documentos {

// Every row of the map, in type order.
const QList<DocumentoNumerado> &todos();
// The row of a type; null for a type the map does not know.
const DocumentoNumerado *busque(int tipo);
// The row of a type when it takes part in `consulta`; null otherwise.
const DocumentoNumerado *busque(int tipo, ConsultaNumero consulta);

}  // namespace mapa_documentos
