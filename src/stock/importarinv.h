#pragma once

// The inventory import: loads items, families with their groups and subgroups, brands with their
// sub-brands, or the opening stock of a warehouse from a text file into the company database. The
// three steps of the wizard (importarinv1/2/3) gather the choices; the work is done here, so that it
// can run without a screen. docs/importacion.md describes the file, the map and each kind.

#include "platform/db/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace importacion {

// The kinds of data a file may hold (the wizard's "Importar: " choices, in order).
enum Tipo { Articulos = 0, Grupos = 1, Marcas = 2, SaldosIniciales = 3 };

// How the bytes of a file are read as text.
enum class Codificacion { Detectada = 0, Utf8 = 1, Windows1252 = 2 };

// A line holds at most this many fields and a field at most this many characters: fields past the
// last are ignored and a longer field is cut to its first characters (how long it was is kept, see
// LectorArchivo::largos).
constexpr int MaxCampos = 51;
constexpr int MaxLargoCampo = 255;

// What the bytes of a file hold of UTF-8: its well-formed multibyte sequences, and the first line
// (from 1, counted as the reader ends lines) with a byte that is not UTF-8 (0 when none).
struct AnalisisUtf8 {
    qsizetype secuencias = 0;
    int primera_linea_ajena = 0;
};
AnalisisUtf8 analice_utf8(const QByteArray &datos);

// UTF-8 when the bytes are valid UTF-8 (a byte order mark is skipped), Windows-1252 otherwise.
Codificacion detecte_codificacion(const QByteArray &datos);

// How a file with the encoding chosen is read, or why it is refused (empty when it is not):
//   - "Automática": UTF-8 when every byte is UTF-8; Windows-1252 when the file has no UTF-8
//     multibyte sequence at all (a pure Windows file); a file with both UTF-8 text and bytes that are
//     not UTF-8 is refused, naming the first line with such a byte: reading it either way would garble
//     some of its lines without a word;
//   - "UTF-8": refused, naming the line, when a byte is not UTF-8 (never read with replacement marks);
//   - "Windows (ANSI)": every byte is a character of the code page, as the user chose.
// `resultado` gets the encoding the file is read with.
QString problema_codificacion(const QByteArray &datos, Codificacion elegida, Codificacion *resultado = nullptr);
QString decodifique(const QByteArray &bytes, Codificacion codificacion);

// Splits the bytes of a file into lines of fields, one byte at a time:
//   - the delimiter (when there is one) opens and closes a quoted stretch and is dropped; inside a
//     quoted stretch a doubled delimiter is one delimiter of the text;
//   - outside quotes the separator ends a field;
//   - a carriage return, a line feed or the pair of them ends the field and the line, inside quotes
//     too (a line feed right after a carriage return is dropped);
//   - the last line is a line even without a line end;
//   - a zero byte is not kept in the field's text: nulos() tells the field held one.
// `linea` hears every line with its 1-based number; returning false stops the reading. `avance`
// hears each hundredth of the bytes read (1 to 100), when given.
class LectorArchivo {
public:
    LectorArchivo(char separador, char delimitador, Codificacion codificacion);

    // False when `linea` stopped it, or when the file was refused for its encoding (error() says why;
    // then no line was read).
    bool lea(const QByteArray &datos, const std::function<bool(int numero, const QStringList &campos)> &linea,
             const std::function<void(int centesima)> &avance = {});

    QString error() const { return error_; }

    // Of the fields of the line `linea` is hearing (while it runs): how many characters each had in the
    // file, the blanks at its end left out (the database does not count them), however many were cut
    // off; and whether it held a zero byte.
    const QList<int> &largos() const { return largos_; }
    const QList<bool> &nulos() const { return nulos_; }

private:
    char separador_;
    char delimitador_;
    Codificacion codificacion_;
    QString error_;
    QList<int> largos_;
    QList<bool> nulos_;
};

// One datum of the map: which column (from 1) of the file holds it, its width (shown only) and
// whether it is imported.
struct ColumnaMapa {
    QString dato;
    int columna = 0;
    int ancho = 0;
    bool importar = true;
};

// The rows of IMPORTACION_INVENTARIO of a kind, by column.
QList<ColumnaMapa> lea_mapa(int tipo);

struct Opciones {
    int tipo = Articulos;
    QString archivo;
    char separador = ',';
    char delimitador = 0;   // 0: none
    Codificacion codificacion = Codificacion::Detectada;
    // Opening stock: the entry's prefix, number, warehouse and date.
    QString prefijo, numero, bodega;
    QDate fecha;
    // Items: the automatic coding (INVENTARIO/ARTICULOS "CODIFICAR CON NUMERACION CONSECUTIVA") and its
    // digits, and whether the suppliers' description is the item's short one.
    QString codificacion_articulos;
    int digitos = 0;
    bool descripcion_corta = false;
    // Opening stock: INVENTARIO/DOCUMENTOS "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS" is "SI", as the
    // entry screen reads it; otherwise a negative quantity stops the import at its line.
    bool cantidades_negativas = false;
};

// Whether the value of "CODIFICAR CON NUMERACION CONSECUTIVA" codes new items automatically.
bool codificacion_automatica(const QString &valor);

// The bold title of a wizard step, "Asistente de Importación de datos al inventario: Paso n de 3",
// wrapped within the step's width.
QLabel *titulo_paso(QWidget *paso, int numero);

class Importador {
public:
    enum class Resultado {
        Terminada,      // the whole file was read
        Cancelada,      // the user stopped it: every item stored is whole, the opening stock is not stored
        Detenida,       // a value that cannot be read stopped it at its line (its message was shown)
        SinArchivo,     // the file could not be opened (its message was shown)
        EntradaRechazada,   // the opening stock entry was refused by the database (reported)
    };

    Importador(Opciones opciones, QList<ColumnaMapa> mapa);
    ~Importador();

    // What is being imported, for the "Actual:" box.
    std::function<void(const QString &texto)> actual;
    // The progress bar's hundredths.
    std::function<void(int centesima)> avance;
    // Asked between lines (and lets the screen process its events): true stops the import.
    std::function<bool()> cancelar;

    Resultado ejecute();

    // What the import did.
    int lineas = 0;
    int articulos_nuevos = 0;
    int lineas_entrada = 0;
    int id_entrada = 0;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace importacion
