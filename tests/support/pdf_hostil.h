#pragma once

// PDF files written byte by byte for the tests of the document viewer: a well-formed one-page file and
// files whose structure is hostile (a page tree that points to itself, a loop through a child, a
// chain of thousands of nested page nodes, a cross-reference table cut short, a page count far beyond
// the pages there are, a tree without pages).

#include <QByteArray>
#include <QList>

namespace pdf_hostil {

// A file of the objects given (numbered from 1, object 1 the catalogue) with a correct
// cross-reference table; `cortar` > 0 cuts the file that many bytes after the table starts.
inline QByteArray archivo(const QList<QByteArray> &objetos, int cortar = 0)
{
    QByteArray salida = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> posiciones;
    for (int i = 0; i < objetos.size(); ++i) {
        posiciones << salida.size();
        salida += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype tabla = salida.size();
    salida += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype p : posiciones)
        salida += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    salida += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
              QByteArray::number(tabla) + "\n%%EOF\n";
    if (cortar > 0)
        salida.truncate(tabla + cortar);
    return salida;
}

inline QByteArray catalogo() { return "<< /Type /Catalog /Pages 2 0 R >>"; }
inline QByteArray pagina(int padre) { return "<< /Type /Page /Parent " + QByteArray::number(padre) + " 0 R /MediaBox [0 0 200 200] >>"; }

inline QByteArray bueno() { return archivo({catalogo(), "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", pagina(2)}); }

struct Caso {
    const char *nombre;
    QByteArray bytes;
    bool se_muestra = false;   // the library reads it sanely (the extra pages of a false count are repeats)
};

inline QList<Caso> hostiles()
{
    // A chain of nested page nodes, each the only child of the one before, the last holding the page.
    QList<QByteArray> cadena = {catalogo()};
    constexpr int kNiveles = 5000;
    for (int i = 0; i < kNiveles; ++i)
        cadena << "<< /Type /Pages /Kids [" + QByteArray::number(i + 3) + " 0 R] /Count 1 /Parent " +
                      QByteArray::number(i + 1) + " 0 R >>";
    cadena << pagina(kNiveles + 1);
    return {
        {"page tree whose /Kids holds itself", archivo({catalogo(), "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"})},
        {"two page nodes each the other's child",
         archivo({catalogo(), "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Pages /Kids [2 0 R] /Parent 2 0 R /Count 1 >>"})},
        {"a page whose /Parent loops back under it",
         archivo({catalogo(), "<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 2 /Parent 3 0 R >>",
                  "<< /Type /Pages /Kids [2 0 R] /Parent 2 0 R /Count 1 >>"})},
        {"five thousand nested page nodes", archivo(cadena)},
        {"cross-reference table cut short",
         archivo({catalogo(), "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", pagina(2)}, 30)},
        {"a /Count of two thousand million over one page",
         archivo({catalogo(), "<< /Type /Pages /Kids [3 0 R 3 0 R 3 0 R] /Count 2147483647 >>", pagina(2)}), true},
        {"a page tree without pages", archivo({catalogo(), "<< /Type /Pages /Kids [] /Count 0 >>"})},
        {"the mark and nothing else", "%PDF-1.7\n"},
        {"text named as a PDF", "Esto no es un PDF.\n"},
    };
}

}  // namespace pdf_hostil
