#include "stock/importarinv.h"

#include "items/codificacion.h"
#include "items/dmart.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QLabel>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QVariant>

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

namespace importacion {

namespace {

const QString kErrorAbrir = QStringLiteral(
    "Error al abrir el archivo, asegúrece que el nombre sea correcto y que no esté abierto en otra aplicación en "
    "este momento.");
const QString kAlfanumericos =
    QStringLiteral("No se puede usar la opción de codificación automática por usar códigos alfanuméricos");
const QString kConcepto = QStringLiteral("SALDOS INCIALES DE INVENTARIO");

// The bytes 0x80..0x9F of Windows-1252; the rest of the upper half is Latin-1. Bytes the code page
// leaves undefined keep their Latin-1 control character.
constexpr std::array<char16_t, 32> kWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The raw bytes a field keeps: enough for MaxLargoCampo characters of four bytes each; the rest of a
// longer field is not kept, and the text is cut to its characters after decoding.
constexpr int kMaxBytesCampo = MaxLargoCampo * 4;

// A value of the file that cannot be taken: the import stops at its line with this message.
struct ValorInvalido {
    QString mensaje;
};

// How a message names a datum of the map: its caption (NOMBRES_CAMPOS, as step 3 shows it), else its name.
QString titulo(const QString &dato)
{
    const QString nombre = fdm ? fdm->nombre_campo(dato) : QString();
    return nombre.isEmpty() ? dato : nombre;
}

// A number as the file writes it; `fuera_de_rango` is set for a number too large for the program.
std::optional<db::Decimal> lea_numero(const QString &texto, bool *fuera_de_rango = nullptr)
{
    QString t = texto.trimmed();
    if (auto d = db::Decimal::parse(t, fuera_de_rango))
        return d;
    // A decimal comma, as a spreadsheet of this country writes it.
    if (t.count(u',') == 1 && !t.contains(u'.')) {
        t.replace(u',', u'.');
        return db::Decimal::parse(t, fuera_de_rango);
    }
    return std::nullopt;
}

db::Decimal numero(const QString &texto, const QString &dato, int linea)
{
    bool fuera_de_rango = false;
    if (auto d = lea_numero(texto, &fuera_de_rango))
        return *d;
    if (fuera_de_rango)
        throw ValorInvalido{QStringLiteral("Línea %1: el valor \"%2\" de %3 es un número demasiado grande.")
                                .arg(linea)
                                .arg(texto, titulo(dato))};
    throw ValorInvalido{QStringLiteral("Línea %1: el valor \"%2\" de %3 no es un número.").arg(linea).arg(texto, titulo(dato))};
}

int entero(const QString &texto, const QString &dato, int linea)
{
    bool ok = false;
    const QString t = texto.trimmed();
    const int n = t.toInt(&ok);
    if (!ok) {
        // Digits that do not fit an integer are a number too large, not "not a number".
        static const QRegularExpression digitos(QStringLiteral("^[+-]?[0-9]+$"));
        if (digitos.match(t).hasMatch())
            throw ValorInvalido{QStringLiteral("Línea %1: el valor \"%2\" de %3 es un número demasiado grande.")
                                    .arg(linea)
                                    .arg(texto, titulo(dato))};
        throw ValorInvalido{
            QStringLiteral("Línea %1: el valor \"%2\" de %3 no es un número entero.").arg(linea).arg(texto, titulo(dato))};
    }
    return n;
}

QDate fecha(const QString &texto, const QString &dato, int linea)
{
    const QString t = texto.trimmed();
    for (const char *formato : {"yyyy/MM/dd", "yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    throw ValorInvalido{QStringLiteral("Línea %1: el valor \"%2\" de %3 no es una fecha.").arg(linea).arg(texto, titulo(dato))};
}

bool rechazo_de_valor(const db::DbError &e)
{
    for (int c : {db::code::TextTooLong, db::code::TextNotStorable, db::code::StringTruncation, db::code::ArithExcept,
                  db::code::Transliteration, db::code::ConversionError})
        if (e.has(c))
            return true;
    return false;
}

// Where each text datum of a kind is written: its length is that column's. (An item's description also
// goes to its bar code and supplier rows, its code and unit to every row of the item: those columns
// have the same lengths.)
struct Destino {
    int tipo;
    const char *dato;
    const char *tabla;
    const char *columna;
};
constexpr Destino kDestinos[] = {
    {Articulos, "ARTI_COD", "ARTICULO", "ARTI_COD"},
    {Articulos, "ARTI_DES", "ARTICULO", "ARTI_DES"},
    {Articulos, "ARTI_DESCORTA", "ARTICULO", "ARTI_DESCORTA"},
    {Articulos, "ARTI_UNIDAD", "ARTICULO", "ARTI_UNIDAD"},
    {Articulos, "FAIN_COD", "ARTICULO", "FAIN_COD"},
    {Articulos, "GRIN_COD", "ARTICULO", "GRIN_COD"},
    {Articulos, "SGIN_COD", "ARTICULO", "SGIN_COD"},
    {Articulos, "MARC_COD", "ARTICULO", "MARC_COD"},
    {Articulos, "SUBM_COD", "ARTICULO", "ARTI_SUBM"},
    {Articulos, "ARTI_EXIST", "ARTICULO", "ARTI_EXIST"},
    {Articulos, "ARTI_ENSAMBLE", "ARTICULO", "ARTI_ENSAMBLE"},
    {Articulos, "COBA_COD", "BARRAS_ARTICULO", "COBA_COD"},
    {Articulos, "UNAR_UNIDAD", "UNIDAD_ARTICULO", "UNAR_UNIDAD"},
    {Articulos, "PROV_NIT", "PROVEEDOR_ARTICULO", "TERC_NIT"},
    {Grupos, "FAIN_COD", "FAMILIA_INVENTARIO", "FAIN_COD"},
    {Grupos, "FAIN_NOM", "FAMILIA_INVENTARIO", "FAIN_NOM"},
    {Grupos, "GRIN_COD", "GRUPO_INVENTARIO", "GRIN_COD"},
    {Grupos, "GRIN_NOM", "GRUPO_INVENTARIO", "GRIN_NOM"},
    {Grupos, "SGIN_COD", "SUBGRUPO_INVENTARIO", "SGIN_COD"},
    {Grupos, "SGIN_NOM", "SUBGRUPO_INVENTARIO", "SGIN_NOM"},
    {Marcas, "MARC_COD", "MARCAS", "MARC_COD"},
    {Marcas, "MARC_NOM", "MARCAS", "MARC_NOM"},
    {Marcas, "SUBM_COD", "SUBMARCA", "SUBM_COD"},
    {Marcas, "SUBM_NOM", "SUBMARCA", "SUBM_NOM"},
    {SaldosIniciales, "ENDE_CODBAR", "ENTRADAS_DETALLE", "ENDE_CODBAR"},
    {SaldosIniciales, "ENDE_UNIDAD", "ENTRADAS_DETALLE", "ENDE_UNIDAD"},
    {SaldosIniciales, "BODE_COD", "ENTRADAS_DETALLE", "BODE_COD"},
    {SaldosIniciales, "ENDE_LOTE", "ENTRADAS_DETALLE", "ENDE_LOTE"},
    {SaldosIniciales, "ENDE_STAND", "ENTRADAS_DETALLE", "ENDE_STAND"},
};

QVariant texto_o_nulo(const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); }
QVariant dec(const db::Decimal &d) { return QVariant::fromValue(d); }

}  // namespace

// --- reading the file ----------------------------------------------------------------------------

AnalisisUtf8 analice_utf8(const QByteArray &datos)
{
    AnalisisUtf8 a;
    const auto *b = reinterpret_cast<const unsigned char *>(datos.constData());
    const qsizetype n = datos.size();
    int linea = 1;
    auto continuacion = [&](qsizetype i, unsigned char desde, unsigned char hasta) {
        return i < n && b[i] >= desde && b[i] <= hasta;
    };
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            // Lines are counted as the reader ends them: CR, LF or the pair.
            if (c == '\n' || (c == '\r' && !(i + 1 < n && b[i + 1] == '\n')))
                ++linea;
            ++i;
            continue;
        }
        // The well-formed sequences of UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF).
        int largo = 0;
        if (c >= 0xC2 && c <= 0xDF)
            largo = continuacion(i + 1, 0x80, 0xBF) ? 2 : 0;
        else if (c >= 0xE0 && c <= 0xEF) {
            const unsigned char desde = c == 0xE0 ? 0xA0 : 0x80, hasta = c == 0xED ? 0x9F : 0xBF;
            largo = continuacion(i + 1, desde, hasta) && continuacion(i + 2, 0x80, 0xBF) ? 3 : 0;
        } else if (c >= 0xF0 && c <= 0xF4) {
            const unsigned char desde = c == 0xF0 ? 0x90 : 0x80, hasta = c == 0xF4 ? 0x8F : 0xBF;
            largo = continuacion(i + 1, desde, hasta) && continuacion(i + 2, 0x80, 0xBF) && continuacion(i + 3, 0x80, 0xBF)
                        ? 4
                        : 0;
        }
        if (largo > 0) {
            ++a.secuencias;
            i += largo;
        } else {
            if (a.primera_linea_ajena == 0)
                a.primera_linea_ajena = linea;
            ++i;
        }
    }
    return a;
}

Codificacion detecte_codificacion(const QByteArray &datos)
{
    return analice_utf8(datos).primera_linea_ajena == 0 ? Codificacion::Utf8 : Codificacion::Windows1252;
}

QString problema_codificacion(const QByteArray &datos, Codificacion elegida, Codificacion *resultado)
{
    if (resultado)
        *resultado = elegida;
    if (elegida == Codificacion::Windows1252)
        return {};   // the user's choice: every byte is a character of the code page
    const AnalisisUtf8 a = analice_utf8(datos);
    if (a.primera_linea_ajena == 0) {
        if (resultado)
            *resultado = Codificacion::Utf8;
        return {};
    }
    if (elegida == Codificacion::Utf8)
        return QStringLiteral("Línea %1: el archivo no está escrito en UTF-8. Elija la codificación \"Windows (ANSI)\" en el paso 2 "
                              "o guarde el archivo en UTF-8.")
            .arg(a.primera_linea_ajena);
    if (a.secuencias == 0) {
        if (resultado)
            *resultado = Codificacion::Windows1252;
        return {};
    }
    return QStringLiteral("Línea %1: el archivo mezcla dos codificaciones (tiene texto en UTF-8 y esta línea no lo está). "
                          "Guarde el archivo con una sola codificación o elíjala en el paso 2.")
        .arg(a.primera_linea_ajena);
}

QString decodifique(const QByteArray &bytes, Codificacion codificacion)
{
    if (codificacion == Codificacion::Utf8)
        return QString::fromUtf8(bytes);
    QString texto;
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        texto.append(b >= 0x80 && b < 0xA0 ? QChar(kWindows1252[b - 0x80]) : QChar(b));
    }
    return texto;
}

LectorArchivo::LectorArchivo(char separador, char delimitador, Codificacion codificacion)
    : separador_(separador), delimitador_(delimitador), codificacion_(codificacion)
{
}

bool LectorArchivo::lea(const QByteArray &datos, const std::function<bool(int, const QStringList &)> &linea,
                        const std::function<void(int)> &avance)
{
    Codificacion codificacion = codificacion_;
    qsizetype inicio = 0;
    error_ = problema_codificacion(datos, codificacion_, &codificacion);
    if (!error_.isEmpty())
        return false;   // nothing is read: no line would arrive as it was written
    if (codificacion == Codificacion::Utf8 && datos.startsWith("\xEF\xBB\xBF"))
        inicio = 3;

    const qsizetype total = datos.size();
    const qsizetype paso = std::max<qsizetype>(1, total / 100);
    int centesima = 0;

    QStringList campos;
    QByteArray campo;
    // The field's characters in the file (a UTF-8 character counted at its first byte), up to its
    // last one that is not a blank, and whether it held a zero byte.
    qsizetype caracteres = 0, significativos = 0;
    bool nulo = false;
    bool en_comillas = false;
    bool hay_linea = false;   // something since the last line end
    int numero = 0;
    largos_.clear();
    nulos_.clear();

    auto agregue = [&](char c) {
        if (codificacion != Codificacion::Utf8 || (static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++caracteres;
        if (c != ' ')
            significativos = caracteres;
        if (campo.size() < kMaxBytesCampo)
            campo.append(c);
    };
    auto cierre_campo = [&] {
        if (campos.size() < MaxCampos) {
            QString t = decodifique(campo, codificacion);
            if (t.size() > MaxLargoCampo)
                t.truncate(t.at(MaxLargoCampo - 1).isHighSurrogate() ? MaxLargoCampo - 1 : MaxLargoCampo);
            campos.append(t);
            largos_.append(int(std::min<qsizetype>(significativos, std::numeric_limits<int>::max())));
            nulos_.append(nulo);
        }
        campo.clear();
        caracteres = significativos = 0;
        nulo = false;
    };
    auto cierre_linea = [&]() -> bool {
        cierre_campo();
        en_comillas = false;
        hay_linea = false;
        const bool seguir = linea(++numero, campos);
        campos.clear();
        largos_.clear();
        nulos_.clear();
        return seguir;
    };

    for (qsizetype i = inicio; i < total; ++i) {
        const char c = datos.at(i);
        if (delimitador_ != 0 && c == delimitador_) {
            // Inside quotes a doubled delimiter is one delimiter of the text.
            if (en_comillas && i + 1 < total && datos.at(i + 1) == delimitador_) {
                agregue(c);
                ++i;
            } else {
                en_comillas = !en_comillas;
            }
            hay_linea = true;
        } else if (!en_comillas && c == separador_) {
            cierre_campo();
            hay_linea = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < total && datos.at(i + 1) == '\n')
                ++i;
            if (!cierre_linea())
                return false;
        } else if (c == 0) {
            nulo = true;
            hay_linea = true;
        } else {
            agregue(c);
            hay_linea = true;
        }
        if (avance && (i + 1) % paso == 0 && centesima < 100)
            avance(++centesima);
    }
    if (hay_linea && !cierre_linea())
        return false;
    if (avance && centesima < 100)
        avance(100);
    return true;
}

// --- the map -------------------------------------------------------------------------------------

QList<ColumnaMapa> lea_mapa(int tipo)
{
    QList<ColumnaMapa> mapa;
    const QList<db::Row> filas = fdm->Velquor.select(
        QStringLiteral("select IMIN_DATO, IMIN_COLUMNA, IMIN_ANCHO from IMPORTACION_INVENTARIO where IMIN_TIPO = ? "
                       "order by IMIN_COLUMNA, IMIN_DATO"),
        {tipo});
    for (const db::Row &r : filas)
        mapa.append({r.text(0).trimmed(), r.value(1).toInt(), r.value(2).toInt(), true});
    return mapa;
}

bool codificacion_automatica(const QString &valor)
{
    static const QStringList esquemas = {QStringLiteral("FAMILIA"), QStringLiteral("GRUPO"), QStringLiteral("SUBGRUPO"),
                                         QStringLiteral("MARCA"), QStringLiteral("GRUPO-MARCA")};
    return esquemas.contains(valor.trimmed());
}

// --- the import ----------------------------------------------------------------------------------

// One line of the opening stock, kept until the entry is stored at the end.
struct LineaEntrada {
    int item = 0;
    QString arti, bodega, codbar, unidad, lote, stand, descripcion;
    QDate vence;
    db::Decimal cant, factor, costo, ivaporc, ivamonto, consumo, total;
};

struct Importador::Estado {
    Opciones op;
    QList<ColumnaMapa> mapa;
    // Each statement is prepared in a transaction of its own, committed at once: a prepared statement
    // belongs to the connection, and no transaction stays open beside the batches.
    std::vector<std::unique_ptr<db::Transaction>> preparaciones;
    std::unique_ptr<db::Transaction> tr;            // the batch being written
    QHash<QString, std::shared_ptr<db::Statement>> sentencias;
    QHash<QString, QVariant> tarifas;                // VAT percent as written -> rate
    QHash<QString, int> largos;                      // text datum -> characters its column takes
    int lineas_lote = 0;
    int linea_actual = 0;                            // the line being imported, for the messages

    // Carried from line to line by groups and brands.
    QString fain, fain_nom, grin, grin_nom, sgin, sgin_nom;
    QString marc, marc_nom, subm, subm_nom, subm_dscto;

    // The opening stock.
    QList<LineaEntrada> entrada;

    db::Statement &sentencia(const QString &sql)
    {
        auto &s = sentencias[sql];
        if (!s) {
            auto t = std::make_unique<db::Transaction>(fdm->Velquor, db::Transaction::ReadOnly);
            s = std::make_shared<db::Statement>(*t, sql);
            t->commit();
            preparaciones.push_back(std::move(t));
        }
        return *s;
    }
    db::Transaction &transaccion()
    {
        if (!tr || !tr->isActive())
            tr = std::make_unique<db::Transaction>(fdm->Velquor);
        return *tr;
    }
    void ejecute(const QString &sql, const QVariantList &valores)
    {
        db::Statement &s = sentencia(sql);
        s.bindAll(valores);
        s.execute(&transaccion());
    }
    bool existe(const QString &sql, const QVariantList &valores)
    {
        db::Statement &s = sentencia(sql);
        s.bindAll(valores);
        s.execute(&transaccion());
        const bool hay = s.fetch();
        s.closeCursor();
        return hay;
    }
    QVariant valor(const QString &sql, const QVariantList &valores)
    {
        db::Statement &s = sentencia(sql);
        s.bindAll(valores);
        s.execute(&transaccion());
        QVariant v = s.fetch() ? s.value(0) : QVariant();
        s.closeCursor();
        return v;
    }
    // A statement the database may refuse: the refusal goes to the error handler and the import goes on.
    bool intente(const QString &sql, const QVariantList &valores)
    {
        try {
            ejecute(sql, valores);
            return true;
        } catch (const db::DbError &e) {
            rechazo(e);
            return false;
        }
    }
    // A refusal of the database reported with the line it comes from; the error handler names each
    // column by its caption.
    void rechazo(const db::DbError &e)
    {
        fdm->ENoManejada(QStringLiteral("Línea %1: ").arg(linea_actual), e.message(), e.codes());
    }
    void confirme()
    {
        if (tr && tr->isActive())
            tr->commit();
        lineas_lote = 0;
    }
    void descarte()
    {
        if (tr && tr->isActive())
            tr->rollback();
    }

    // The characters each text datum of the kind takes, as the database describes its column.
    void lea_largos();
    // The values of a line the database could not take as the file gives them, checked before anything
    // of the line is written. A zero byte in a field the map imports stops the import at its line
    // (ValorInvalido): a file with zero bytes is no text (a UTF-16 file, a damaged one), and dropping
    // them would store something the file does not say. A text longer than its column refuses the line
    // like a row the database refuses (false; reported and left out), told with its length in the file
    // (the reader keeps a field cut) and the column's.
    bool acepte(int linea, const QStringList &campos, const QList<int> &largos, const QList<bool> &nulos) const;

    // The fields of a line by datum: the map's rows in column order whose column holds a non-empty field.
    QHash<QString, QString> datos(const QStringList &campos) const
    {
        QHash<QString, QString> d;
        for (const ColumnaMapa &c : mapa) {
            if (!c.importar || c.columna < 1 || c.columna > campos.size())
                continue;
            const QString &campo = campos.at(c.columna - 1);
            if (!campo.isEmpty())
                d.insert(c.dato.toUpper(), campo);
        }
        return d;
    }

    void articulo(int linea, const QHash<QString, QString> &d, const std::function<void(const QString &)> &actual,
                  int &nuevos);
    QString codigo_automatico(const QString &fain, const QString &grin, const QString &sgin, const QString &marc);
    void grupo(const QHash<QString, QString> &d, const std::function<void(const QString &)> &actual);
    void marca(int linea, const QHash<QString, QString> &d, const std::function<void(const QString &)> &actual);
    void saldo(int linea, const QHash<QString, QString> &d, const std::function<void(const QString &)> &actual);
    bool guarde_entrada(int &id);
};

void Importador::Estado::lea_largos()
{
    largos.clear();
    const QList<db::Row> columnas = fdm->Velquor.select(
        QStringLiteral("select trim(rf.RDB$RELATION_NAME), trim(rf.RDB$FIELD_NAME), f.RDB$CHARACTER_LENGTH "
                       "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "where f.RDB$CHARACTER_LENGTH is not null and rf.RDB$RELATION_NAME in "
                       "('ARTICULO', 'BARRAS_ARTICULO', 'UNIDAD_ARTICULO', 'PROVEEDOR_ARTICULO', 'FAMILIA_INVENTARIO', "
                       "'GRUPO_INVENTARIO', 'SUBGRUPO_INVENTARIO', 'MARCAS', 'SUBMARCA', 'ENTRADAS_DETALLE')"));
    QHash<QString, int> por_columna;
    for (const db::Row &r : columnas)
        por_columna.insert(r.text(0) + u'.' + r.text(1), r.value(2).toInt());
    for (const Destino &d : kDestinos) {
        const auto it = por_columna.constFind(QString::fromLatin1(d.tabla) + u'.' + QString::fromLatin1(d.columna));
        if (d.tipo == op.tipo && it != por_columna.constEnd())
            largos.insert(QString::fromLatin1(d.dato), *it);
    }
}

bool Importador::Estado::acepte(int linea, const QStringList &campos, const QList<int> &largos_campos,
                                const QList<bool> &nulos) const
{
    for (const ColumnaMapa &c : mapa) {
        if (!c.importar || c.columna < 1 || c.columna > campos.size())
            continue;
        const QString dato = c.dato.toUpper();
        if (nulos.value(c.columna - 1))
            throw ValorInvalido{QStringLiteral("Línea %1: el valor de %2 contiene un carácter nulo (byte 0); el archivo no "
                                               "es de texto o está dañado.")
                                    .arg(linea)
                                    .arg(titulo(dato))};
        const auto cabe = largos.constFind(dato);
        const int largo = largos_campos.value(c.columna - 1);
        if (cabe != largos.constEnd() && largo > *cabe) {
            // Worded as the database layer words it, so that it is told (and logged) as any other refusal.
            fdm->ENoManejada(QStringLiteral("Línea %1: ").arg(linea),
                             QStringLiteral("El texto es demasiado largo para el campo %1: tiene %2 caracteres y caben %3.")
                                 .arg(dato)
                                 .arg(largo)
                                 .arg(*cabe),
                             {db::code::TextTooLong});
            return false;
        }
    }
    return true;
}

Importador::Importador(Opciones opciones, QList<ColumnaMapa> mapa) : e_(std::make_unique<Estado>())
{
    e_->op = std::move(opciones);
    e_->mapa = std::move(mapa);
    std::stable_sort(e_->mapa.begin(), e_->mapa.end(),
                     [](const ColumnaMapa &a, const ColumnaMapa &b) { return a.columna < b.columna; });
}

Importador::~Importador()
{
    e_->descarte();
    e_->sentencias.clear();
}

QString Importador::Estado::codigo_automatico(const QString &f, const QString &g, const QString &s, const QString &m)
{
    const codificacion::Propuesta p = codificacion::proponga(
        [this](const QString &sql, const QVariantList &valores) { return valor(sql, valores); },
        op.codificacion_articulos.trimmed(), op.digitos, f, g, s, m);
    if (p.alfanumerico)
        ui::dialogs().information(kAlfanumericos);
    return p.codigo;
}

void Importador::Estado::articulo(int linea, const QHash<QString, QString> &d,
                                  const std::function<void(const QString &)> &actual, int &nuevos)
{
    const QString des = d.value(QStringLiteral("ARTI_DES"));
    if (actual)
        actual(des);
    QString codigo = d.value(QStringLiteral("ARTI_COD")).trimmed();
    if (codigo.isEmpty())
        return;

    // Every value is read before anything is written: a value that cannot be taken stops the import
    // at this line with nothing of the line stored.
    auto decimal_de = [&](const char *dato, db::Decimal defecto, bool &dado) {
        const QString k = QString::fromLatin1(dato);
        dado = d.contains(k);
        return dado ? numero(d.value(k), k, linea) : defecto;
    };
    auto entero_de = [&](const char *dato, const QVariant &defecto) -> QVariant {
        const QString k = QString::fromLatin1(dato);
        return d.contains(k) ? QVariant(entero(d.value(k), k, linea)) : defecto;
    };
    auto texto = [&](const char *dato, const QString &defecto = {}) {
        const QString v = d.value(QString::fromLatin1(dato));
        return v.isEmpty() ? defecto : v;
    };
    bool dado = false;
    const QString unidad = texto("ARTI_UNIDAD", QStringLiteral("UNIDAD"));
    const QString fain = texto("FAIN_COD"), grin = texto("GRIN_COD"), sgin = texto("SGIN_COD"), marc = texto("MARC_COD");
    const db::Decimal consumo = decimal_de("ARTI_CONSUMO", {}, dado);
    const db::Decimal precio = decimal_de("ARTI_PRECIO", {}, dado);
    bool hay_peso = false, hay_alto = false, hay_ancho = false, hay_largo = false;
    const db::Decimal peso = decimal_de("ARTI_PESO", {}, hay_peso);
    const db::Decimal alto = decimal_de("ARTI_ALTO", {}, hay_alto);
    const db::Decimal ancho = decimal_de("ARTI_ANCHO", {}, hay_ancho);
    const db::Decimal largo = decimal_de("ARTI_LARGO", {}, hay_largo);
    const db::Decimal maximo = decimal_de("ARTI_MAX", {}, dado);
    const db::Decimal minimo = decimal_de("ARTI_MIN", {}, dado);
    const QVariant dias = entero_de("ARTI_DIAS", 0);
    const QVariant dianalis = entero_de("ARTI_DIANALIS", QVariant());
    QVariant tarifa = 0;
    if (d.contains(QStringLiteral("ARTI_IVA"))) {
        const QString escrito = d.value(QStringLiteral("ARTI_IVA")).trimmed();
        const auto porcentaje = lea_numero(escrito);
        if (!porcentaje)
            throw ValorInvalido{QStringLiteral("Línea %1: el porcentaje de IVA \"%2\" no es un número.").arg(linea).arg(escrito)};
        const QString clave = porcentaje->toPlainString();
        if (!tarifas.contains(clave)) {
            const QVariant t = valor(QStringLiteral("select min(TAIV_COD) from TARIFA_IVA where TAIV_PORC = ?"), {dec(*porcentaje)});
            tarifas.insert(clave, t.isNull() ? QVariant(0) : t);
        }
        tarifa = tarifas.value(clave);
    }
    bool hay_factor = false, hay_costo = false;
    const QString unar = texto("UNAR_UNIDAD");
    const db::Decimal factor = decimal_de("UNAR_FACCAN", {}, hay_factor);
    const QString nit = texto("PROV_NIT");
    const db::Decimal costo = decimal_de("ARPR_COSTO", {}, hay_costo);
    const QString barras = texto("COBA_COD").trimmed();

    const bool existe_ya = existe(QStringLiteral("select 1 from ARTICULO where ARTI_COD = ?"), {codigo});
    if (!existe_ya) {
        if (codificacion_automatica(op.codificacion_articulos))
            codigo = codigo_automatico(fain, grin, sgin, marc);
        const bool guardado = intente(
            QStringLiteral(
                "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_DESVAR, ARTI_UNIDAD, ARTI_FECHA, FAIN_COD, "
                "GRIN_COD, SGIN_COD, MARC_COD, ARTI_SUBM, ESAR_COD, ARTI_EXIST, TAIV_COD, ARTI_CONSUMO, ARTI_TIPO, ARTI_PRECIO, "
                "ARTI_ENSAMBLE, ARTI_PESO, ARTI_ALTO, ARTI_ANCHO, ARTI_LARGO, ARTI_DIAS, ARTI_MAX, ARTI_MIN, ARTI_DIANALIS, "
                "ARTI_IMPOTRO) values (?, ?, ?, 'N', ?, ?, ?, ?, ?, ?, :SUBM_COD, 'A', ?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {codigo, texto_o_nulo(des), texto_o_nulo(texto("ARTI_DESCORTA")), unidad, db::Clock::today(),
             texto_o_nulo(fain), texto_o_nulo(grin), texto_o_nulo(sgin), texto_o_nulo(marc),
             texto_o_nulo(texto("SUBM_COD")), texto("ARTI_EXIST", QStringLiteral("B")), tarifa, dec(consumo), dec(precio),
             texto("ARTI_ENSAMBLE", QStringLiteral("N")), hay_peso ? dec(peso) : QVariant(),
             hay_alto ? dec(alto) : QVariant(), hay_ancho ? dec(ancho) : QVariant(), hay_largo ? dec(largo) : QVariant(),
             dias, dec(maximo), dec(minimo), dianalis});
        if (!guardado)
            return;   // the item was refused: nothing of the line goes in
        ++nuevos;
    }

    if (!nit.isEmpty() && hay_costo &&
        (!existe_ya || !existe(QStringLiteral("select 1 from PROVEEDOR_ARTICULO where TERC_NIT = :PROV_NIT and ARTI_COD = ?"),
                               {nit, codigo}))) {
        const QString descripcion = op.descripcion_corta ? texto("ARTI_DESCORTA") : des;
        intente(QStringLiteral("insert into PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COD, PVAR_DES, PVAR_COSTO) "
                               "values (:PROV_NIT, ?, ?, ?, ?)"),
                {nit, codigo, codigo, texto_o_nulo(descripcion), dec(costo)});
    }
    if (!barras.isEmpty() &&
        (!existe_ya || !existe(QStringLiteral("select 1 from BARRAS_ARTICULO where ARTI_COD = ? and COBA_COD = ?"),
                               {codigo, barras}))) {
        intente(QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO) "
                               "values (?, ?, ?, ?, 'S')"),
                {codigo, barras, texto_o_nulo(des), unidad});
    }
    if (!unar.isEmpty() && hay_factor &&
        (!existe_ya || !existe(QStringLiteral("select 1 from UNIDAD_ARTICULO where ARTI_COD = ? and UNAR_UNIDAD = ?"),
                               {codigo, unar}))) {
        intente(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_ACTIVA) "
                               "values (?, ?, ?, ?, 'S')"),
                {codigo, unar, dec(factor), dec(factor)});
    }
}

void Importador::Estado::grupo(const QHash<QString, QString> &d, const std::function<void(const QString &)> &actual)
{
    auto tome = [&](const char *dato, QString &destino) {
        const QString v = d.value(QString::fromLatin1(dato));
        if (!v.isEmpty())
            destino = v;
    };
    tome("FAIN_COD", fain);
    tome("FAIN_NOM", fain_nom);
    tome("GRIN_COD", grin);
    tome("GRIN_NOM", grin_nom);
    tome("SGIN_COD", sgin);
    tome("SGIN_NOM", sgin_nom);
    if (fain.isEmpty())
        return;
    if (actual)
        actual(fain + QStringLiteral(" - ") + grin + QStringLiteral(" - ") + sgin);
    if (!existe(QStringLiteral("select 1 from FAMILIA_INVENTARIO where FAIN_COD = ?"), {fain}))
        intente(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values (?, ?)"), {fain, texto_o_nulo(fain_nom)});
    if (!grin.isEmpty() &&
        !existe(QStringLiteral("select 1 from GRUPO_INVENTARIO where FAIN_COD = ? and GRIN_COD = ?"), {fain, grin}))
        intente(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values (?, ?, ?)"),
                {fain, grin, texto_o_nulo(grin_nom)});
    if (!grin.isEmpty() && !sgin.isEmpty()) {
        if (!existe(QStringLiteral("select 1 from SUBGRUPO_INVENTARIO where FAIN_COD = ? and GRIN_COD = ? and SGIN_COD = ?"),
                    {fain, grin, sgin}))
            intente(QStringLiteral("insert into SUBGRUPO_INVENTARIO (FAIN_COD, GRIN_COD, SGIN_COD, SGIN_NOM) values (?, ?, ?, ?)"),
                    {fain, grin, sgin, texto_o_nulo(sgin_nom)});
        fain.clear();
        fain_nom.clear();
        grin.clear();
        grin_nom.clear();
        sgin.clear();
        sgin_nom.clear();
    }
}

void Importador::Estado::marca(int linea, const QHash<QString, QString> &d,
                               const std::function<void(const QString &)> &actual)
{
    auto tome = [&](const char *dato, QString &destino) {
        const QString v = d.value(QString::fromLatin1(dato));
        if (!v.isEmpty())
            destino = v;
    };
    tome("MARC_COD", marc);
    tome("MARC_NOM", marc_nom);
    tome("SUBM_COD", subm);
    tome("SUBM_NOM", subm_nom);
    tome("SUBM_DSCTO", subm_dscto);
    if (marc.isEmpty())
        return;
    const QVariant descuento = subm_dscto.isEmpty() ? QVariant() : dec(numero(subm_dscto, QStringLiteral("SUBM_DSCTO"), linea));
    if (actual)
        actual(marc + QStringLiteral(" - ") + subm);
    if (!existe(QStringLiteral("select 1 from MARCAS where MARC_COD = ?"), {marc}))
        intente(QStringLiteral("insert into MARCAS (MARC_COD, MARC_NOM) values (?, ?)"), {marc, texto_o_nulo(marc_nom)});
    if (!subm.isEmpty()) {
        if (!existe(QStringLiteral("select 1 from SUBMARCA where MARC_COD = ? and SUBM_COD = ?"), {marc, subm}))
            intente(QStringLiteral("insert into SUBMARCA (MARC_COD, SUBM_COD, SUBM_NOM, SUBM_DSCTO) values (?, ?, ?, ?)"),
                    {marc, subm, texto_o_nulo(subm_nom), descuento});
        subm.clear();
        subm_nom.clear();
    }
}

void Importador::Estado::saldo(int linea, const QHash<QString, QString> &d,
                               const std::function<void(const QString &)> &actual)
{
    LineaEntrada l;
    l.bodega = op.bodega;
    const QString codigo = d.value(QStringLiteral("ENDE_CODBAR"));
    l.codbar = codigo;
    l.unidad = d.value(QStringLiteral("ENDE_UNIDAD"));
    if (d.contains(QStringLiteral("ENDE_CANT")))
        l.cant = numero(d.value(QStringLiteral("ENDE_CANT")), QStringLiteral("ENDE_CANT"), linea);
    // As in the entry screen: a negative quantity only where the company allows them in documents.
    if (l.cant < db::Decimal(0) && !op.cantidades_negativas)
        throw ValorInvalido{QStringLiteral("Línea %1: el valor \"%2\" de %3 no puede ser negativo.")
                                .arg(linea)
                                .arg(d.value(QStringLiteral("ENDE_CANT")), titulo(QStringLiteral("ENDE_CANT")))};
    if (d.contains(QStringLiteral("ENDE_COSTO")))
        l.costo = numero(d.value(QStringLiteral("ENDE_COSTO")), QStringLiteral("ENDE_COSTO"), linea);
    if (d.contains(QStringLiteral("ENDE_CONSUMO")))   // read (and checked), then replaced by the item's
        numero(d.value(QStringLiteral("ENDE_CONSUMO")), QStringLiteral("ENDE_CONSUMO"), linea);
    if (d.contains(QStringLiteral("BODE_COD")))
        l.bodega = d.value(QStringLiteral("BODE_COD"));
    l.lote = d.value(QStringLiteral("ENDE_LOTE"));
    if (d.contains(QStringLiteral("LOTE_VENCE")))
        l.vence = fecha(d.value(QStringLiteral("LOTE_VENCE")), QStringLiteral("LOTE_VENCE"), linea);
    l.stand = d.value(QStringLiteral("ENDE_STAND"));

    // The code is an item code or one of its bar codes, as the entry screen takes it (without its
    // messages: an unknown code is written to ERRORES.TXT and the import goes on).
    QString id;
    if (!codigo.trimmed().isEmpty()) {
        db::Statement &s = sentencia(QStringLiteral("select TIPO, ID, DESCRIPCION, UNIDAD from VALIDE_ARTICULO(:ENDE_CODBAR)"));
        s.bindAll({codigo.trimmed()});
        s.execute(&transaccion());
        if (s.fetch()) {
            const int tipo = s.value(0).toInt();
            if (tipo == 1 || tipo == 2) {
                id = s.row().text(1).trimmed();
                l.descripcion = s.row().text(2);
                if (l.unidad.isEmpty())
                    l.unidad = s.row().text(3);
            }
        }
        s.closeCursor();
    }
    if (actual)
        actual(id);
    if (id.isEmpty()) {
        const QString archivo = fdm->archivo_errores();
        if (!archivo.isEmpty()) {
            QFile f(archivo);
            if (f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
                f.write(fdm->linea_error(QStringLiteral("Código de articulo no existe ") + codigo).toLocal8Bit());
                f.write("\n");
            }
        }
        return;
    }
    l.arti = id;
    l.factor = fdmArt ? fdmArt->factor_unidad(id, l.unidad) : db::Decimal(1);
    if (fdmArt)
        fdmArt->imptos_articulo(id, l.ivaporc, l.consumo);
    try {
        const db::Decimal subtotal = l.costo * l.cant;   // the import never sets a discount
        l.ivamonto = l.ivaporc * subtotal / db::Decimal(100);
        l.total = subtotal + l.ivamonto + l.consumo * l.cant * l.factor;
    } catch (const db::DecimalOverflow &) {
        // Each value fits, their product does not: the line's total cannot be kept.
        throw ValorInvalido{QStringLiteral("Línea %1: el total de la línea (%2 %3 × %4 %5) es un número demasiado grande.")
                                .arg(linea)
                                .arg(titulo(QStringLiteral("ENDE_CANT")), l.cant.toPlainString(), titulo(QStringLiteral("ENDE_COSTO")),
                                     l.costo.toPlainString())};
    }
    l.item = int(entrada.size()) + 1;
    entrada.append(l);
}

bool Importador::Estado::guarde_entrada(int &id)
{
    // Header and lines in one transaction: the entry is stored whole or not at all. The lines go in
    // in item-code order, the order every writer of several items takes them in.
    QList<LineaEntrada> lineas = entrada;
    std::stable_sort(lineas.begin(), lineas.end(),
                     [](const LineaEntrada &a, const LineaEntrada &b) { return a.arti < b.arti; });
    db::Transaction t(fdm->Velquor);
    try {
        db::Statement sp(t, QStringLiteral("execute procedure CAMBIE_ID_ENTRADA"));
        sp.execute();
        id = sp.value(QStringLiteral("ID")).toInt();
        // The opening stock moves stock only: no entry audit row, the prefix keeps its next number.
        // The database checks the user may import and notes the import in the audit trail.
        db::Statement marca(t, QStringLiteral("execute procedure MARQUE_SALDOS_INICIALES ?"));
        marca.bindAll({id});
        marca.execute();
        db::Statement cabeza(t, QStringLiteral(
                                    "insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, ENTR_NUMERO, ENTR_FECHA, BODE_COD, "
                                    "ENTR_CONC, ENTR_REFER, ENTR_IMPTOS, ENTR_ANULADO, ENTR_TRANSMIT) "
                                    "values (?, 11, ?, ?, ?, ?, ?, '', 'N', 'N', 'N')"));
        cabeza.bindAll({id, op.prefijo, op.numero, op.fecha, op.bodega, kConcepto});
        cabeza.execute();
        db::Statement detalle(
            t, QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CODBAR, ENDE_CANT, "
                              "ENDE_UNIDAD, ENDE_COSTO, ENDE_FACTOR, ENDE_DESC, ENDE_IVAPORC, ENDE_IVAMONTO, ENDE_CONSUMO, "
                              "ENDE_TOTAL, ENDE_LOTE, LOTE_VENCE, ENDE_STAND, ENDE_ANULADO, ENDE_TRANSMIT) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'N')"));
        for (const LineaEntrada &l : lineas) {
            detalle.bindAll({id, l.item, l.arti, l.bodega, texto_o_nulo(l.codbar), dec(l.cant), texto_o_nulo(l.unidad),
                             dec(l.costo), dec(l.factor), texto_o_nulo(l.descripcion), dec(l.ivaporc), dec(l.ivamonto),
                             dec(l.consumo), dec(l.total), texto_o_nulo(l.lote),
                             l.vence.isValid() ? QVariant(l.vence) : QVariant(), texto_o_nulo(l.stand)});
            detalle.execute();
        }
        t.commit();
        return true;
    } catch (const db::DbError &e) {
        if (t.isActive())
            t.rollback();
        id = 0;
        fdm->ENoManejada(e);
        return false;
    }
}

Importador::Resultado Importador::ejecute()
{
    Estado &s = *e_;
    QByteArray datos;
    {
        QFile f(s.op.archivo);
        if (s.op.archivo.isEmpty() || !f.open(QIODevice::ReadOnly)) {
            ui::dialogs().error(kErrorAbrir);
            return Resultado::SinArchivo;
        }
        datos = f.readAll();
    }   // the file is released here: the rest works on its bytes

    try {
        s.lea_largos();
    } catch (const db::DbError &e) {
        fdm->ENoManejada(e);
        return Resultado::Detenida;
    }
    LectorArchivo lector(s.op.separador, s.op.delimitador, s.op.codificacion);
    bool cancelada = false;
    std::optional<QString> detenida;
    constexpr int kLineasPorLote = 500;

    try {
        lector.lea(
            datos,
            [&](int numero, const QStringList &campos) -> bool {
                ++lineas;
                s.linea_actual = numero;
                try {
                    if (s.acepte(numero, campos, lector.largos(), lector.nulos())) {
                        const QHash<QString, QString> d = s.datos(campos);
                        switch (s.op.tipo) {
                        case Articulos: s.articulo(numero, d, actual, articulos_nuevos); break;
                        case Grupos: s.grupo(d, actual); break;
                        case Marcas: s.marca(numero, d, actual); break;
                        case SaldosIniciales: s.saldo(numero, d, actual); break;
                        default: break;
                        }
                    }
                } catch (const ValorInvalido &v) {
                    detenida = v.mensaje;
                    return false;
                } catch (const db::DbError &e) {
                    // A value the database cannot take even to look it up (a code longer than its
                    // column, a character it cannot hold): the line is refused like a row the database
                    // refuses, and the import goes on. Anything else stops it (below).
                    if (!rechazo_de_valor(e))
                        throw;
                    s.rechazo(e);
                } catch (const db::DecimalOverflow &) {
                    // A computation of the line past the program's numbers: stopped like a value that
                    // cannot be read (never an exception out of the screen's key handler).
                    detenida = QStringLiteral("Línea %1: un valor de la línea da un número demasiado grande.").arg(numero);
                    return false;
                } catch (const std::exception &e) {
                    detenida = QStringLiteral("Línea %1: no se pudo importar (%2).").arg(numero).arg(QString::fromLocal8Bit(e.what()));
                    return false;
                }
                // Each line is whole in the batch; the batch is committed every so many lines.
                if (++s.lineas_lote >= kLineasPorLote)
                    s.confirme();
                if (cancelar && cancelar()) {
                    cancelada = true;
                    return false;
                }
                return true;
            },
            avance);
    } catch (const db::DbError &e) {
        // A statement the engine could not run at all: what was stored before stays.
        try {
            s.confirme();
        } catch (const db::DbError &) {
            s.descarte();
        }
        fdm->ENoManejada(e);
        return Resultado::Detenida;
    }
    if (!lector.error().isEmpty()) {
        // Refused for its encoding before any line was read: nothing was written.
        ui::dialogs().error(lector.error());
        return Resultado::Detenida;
    }

    s.confirme();   // the opening stock wrote nothing yet: its entry is stored below, whole
    if (detenida) {
        ui::dialogs().error(*detenida);
        return Resultado::Detenida;
    }
    if (cancelada)
        return Resultado::Cancelada;
    if (s.op.tipo == SaldosIniciales && !s.entrada.isEmpty()) {
        if (!s.guarde_entrada(id_entrada))
            return Resultado::EntradaRechazada;
        lineas_entrada = int(s.entrada.size());
    }
    return Resultado::Terminada;
}

}  // namespace importacion

QLabel *importacion::titulo_paso(QWidget *paso, int numero)
{
    auto *titulo = new QLabel(QStringLiteral("Asistente de Importación de datos al inventario: Paso %1 de 3").arg(numero), paso);
    titulo->setObjectName(QStringLiteral("LbTitulo"));
    titulo->setWordWrap(true);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    return titulo;
}
