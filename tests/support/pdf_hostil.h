#pragma once

// PDF files written byte by byte for the tests of the document viewer: a well-formed one-page file and
// files whose structure is hostile (a page tree that points to itself, a loop through a child, a
// chain of thousands of nested page nodes, a cross-reference table cut short, a page count far beyond
// the pages there are, a tree without pages, a page whose half-megabyte contents inflate to 600 MB).

#include <QByteArray>
#include <QList>

#include <cstdint>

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

// A zlib stream (RFC 1950/1951, as /FlateDecode reads it) that inflates to `bytes` blanks, written by
// hand: one block whose codes are the blank, the end of the block and "repeat 258 bytes at distance
// 1", each one or two bits long, so every 258 blanks take two bits (1032 to 1).
inline QByteArray blancos_comprimidos(std::uint64_t bytes)
{
    QByteArray salida("\x78\x01", 2);   // deflate, 32 KB window, no dictionary
    std::uint32_t acumulado = 0;
    int bits = 0;
    auto escriba = [&](std::uint32_t valor, int n) {   // n bits, least significant first
        acumulado |= valor << bits;
        bits += n;
        while (bits >= 8) {
            salida.append(char(acumulado & 0xFF));
            acumulado >>= 8;
            bits -= 8;
        }
    };
    auto codigo = [&](std::uint32_t valor, int n) {   // a Huffman code, most significant bit first
        for (int i = n - 1; i >= 0; --i)
            escriba((valor >> i) & 1, 1);
    };
    escriba(1, 1);    // the last block
    escriba(2, 2);    // with codes of its own
    escriba(29, 5);   // 286 literal/length codes (up to 285, "258 bytes")
    escriba(0, 5);    // one distance code
    escriba(14, 4);   // 18 code length codes, in their order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1
    for (int largo : {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2})
        escriba(std::uint32_t(largo), 3);
    // The code lengths of the code lengths: 18 is "0", 1 is "10", 2 is "11".
    auto ceros = [&](int n) {   // 11..138 zeros
        codigo(0, 1);
        escriba(std::uint32_t(n - 11), 7);
    };
    ceros(32);                  // literals 0..31
    codigo(3, 2);               // the blank (32): 2 bits
    ceros(138);                 // 33..170
    ceros(85);                  // 171..255
    codigo(3, 2);               // the end of the block (256): 2 bits
    ceros(28);                  // 257..284
    codigo(2, 2);               // 285, "258 bytes": 1 bit
    codigo(2, 2);               // the one distance code (distance 1): 1 bit
    // Canonical codes: 285 is "0", the blank "10", the end "11"; distance 1 is "0".
    std::uint64_t escritos = 0;
    if (bytes > 0) {
        codigo(2, 2);
        ++escritos;
    }
    for (; bytes - escritos >= 258; escritos += 258) {
        codigo(0, 1);
        codigo(0, 1);
    }
    for (; escritos < bytes; ++escritos)
        codigo(2, 2);
    codigo(3, 2);
    if (bits > 0)
        escriba(0, 8 - bits);
    // Adler-32 of the blanks: after k of them a = 1 + 32 k, and b, the sum of those a, is k + 32 k (k + 1) / 2.
    constexpr std::uint64_t kModulo = 65521;
    std::uint64_t mitad = bytes, otro = bytes + 1;
    (mitad % 2 == 0 ? mitad : otro) /= 2;
    const std::uint64_t a = (1 + 32 * (bytes % kModulo)) % kModulo;
    const std::uint64_t b = (bytes % kModulo + 32 * ((mitad % kModulo) * (otro % kModulo) % kModulo)) % kModulo;
    const std::uint32_t adler = std::uint32_t((b << 16) | a);
    for (int i = 3; i >= 0; --i)
        salida.append(char((adler >> (8 * i)) & 0xFF));
    return salida;
}

// One page whose contents inflate to `megas` megabytes of blanks: a file of about half a megabyte that
// a reader must hold whole in memory to read the page.
inline QByteArray bomba(int megas)
{
    const QByteArray contenido = blancos_comprimidos(std::uint64_t(megas) * 1024 * 1024);
    return archivo({catalogo(), "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
                    "<< /Length " + QByteArray::number(contenido.size()) + " /Filter /FlateDecode >>\nstream\n" + contenido +
                        "\nendstream"});
}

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
