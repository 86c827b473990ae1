#pragma once

// The item box of a document's header (the cost change's item, the assembly's product and remnant):
// the code box and its description beside it, read only, tied to the item search "TFBuscarti".
//
//   - the code typed is handed to the screen when the box is left after an edit (al_cambiar);
//   - "?" followed by a text empties the box and opens the search with that text;
//   - a double click, or the screen's F9 while the cursor is in the box (busque), opens the search
//     positioned on the code there is;
//   - what the search chose comes back through fdm->articulo_buscado when the screen is active again:
//     the screen's activation calls tome(), which writes the code into the box and hands it over.
//
// In a consultation the box is read only and opens nothing.

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace documentos {

class CajaArticulo : public QObject {
    Q_OBJECT

public:
    using AlCambiar = std::function<void()>;

    // Creates both boxes as children of `pantalla` (object names `nombre` and `nombre_descripcion`,
    // the code at most `largo` characters and `ancho` pixels wide); `abrir` opens a screen by class.
    CajaArticulo(QWidget *pantalla, const QString &nombre, const QString &nombre_descripcion, int largo, int ancho,
                 bool consulta, std::function<void(const QString &)> abrir, AlCambiar al_cambiar);

    QLineEdit *codigo() const { return codigo_; }
    QLineEdit *descripcion() const { return descripcion_; }
    // The code box and the description side by side, the description stretched.
    QWidget *fila(QWidget *padre) const;
    QString texto() const;

    // Opens the item search: searching `texto` when given, else positioned on the code in the box.
    void busque(const QString &texto = {});
    // "?" + text: empties the box and opens the search with the text. False (nothing done) for any
    // other text.
    bool pregunte();
    // Whether the last search opened was this box's (and not taken yet).
    bool buscando() const { return buscando_; }
    void olvide_busqueda() { buscando_ = false; }
    // On the screen's activation: takes (and clears) the item the search chose, writes it into the box,
    // puts the cursor there and hands it to the screen. False when there was nothing to take.
    bool tome();
    // The box's text changed by the program, as a loaded document does: no hand-over follows.
    void ponga(const QString &codigo, const QString &descripcion);

private:
    QLineEdit *codigo_ = nullptr;
    QLineEdit *descripcion_ = nullptr;
    std::function<void(const QString &)> abrir_;
    AlCambiar al_cambiar_;
    bool consulta_ = false;
    bool buscando_ = false;
};

}  // namespace documentos
