#pragma once
// What the third-party screens and their data module share: the databases' names, the way a screen
// makes its buttons and boxes, and the pieces of the third party card (Tfnvotercero, Tfmodtercero) that
// the supplier card (Tfnvoproveedor, Tfmodproveedor) uses as well.

#include "platform/db/database.h"
#include "platform/ui/keybutton.h"

#include <QList>
#include <QPushButton>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <span>

class QAbstractItemModel;
class QButtonGroup;
class QCheckBox;
class QEvent;
class QKeyEvent;
class OrdenRejilla;
class FilaFiltros;
class QHBoxLayout;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QVBoxLayout;
class TPantallaMaestra;

namespace db {
class ClientDataSet;
class Connection;
}
namespace ui {
class DataGrid;
class ScreenBase;
}

namespace terceros_comun {

inline const QString kContabilidad = QStringLiteral("CONTABILIDAD");
inline const QString kTerceros = QStringLiteral("TERCEROS");

// A button that the mouse presses and the keyboard reaches through its access key only.
inline QPushButton *boton(const QString &texto, QWidget *padre, const char *nombre)
{
    return ui::keyButton(texto, padre, nombre);
}

// A text box of `largo` characters at the most.
QLineEdit *caja(QWidget *padre, const char *nombre, int largo);
// A label; its access key takes the focus to `companero`.
QLabel *etiqueta(const QString &texto, QWidget *padre, QWidget *companero = nullptr);

// A list of choices of its own name.
QComboBox *lista(QWidget *padre, const char *nombre);
// A row of a grid of a label and its box over the other three columns.
void caja_ancha(QGridLayout *rejilla, int fila, const QString &texto, QWidget *caja);
// The city and country lists, each with its "..." button, on one row of the grid.
void fila_lugares(QGridLayout *rejilla, int fila, QWidget *padre, QComboBox *&ciudad, QPushButton *&botonCiudad,
                  const char *nombreBotonCiudad, QComboBox *&pais, QPushButton *&botonPais, const char *nombreBotonPais);

// The row of buttons of a master-data screen: "F2: Grabar" and the cancel button, at the right.
QHBoxLayout *botones_grabar(TPantallaMaestra *pantalla, QPushButton *&grabar, QPushButton *&cancelar);
// The NIT and name boxes of the third party a screen is about: shown, never typed into.
void cajas_tercero(QWidget *padre, QLineEdit *&nit, QLineEdit *&nombre);
// The NIT and the name of `nit` in those boxes.
void muestre_tercero(const QString &nit, QLineEdit *cajaNit, QLineEdit *cajaNombre);

// A row of a grid of two labels and their boxes: label, box, label, box.
void dos_cajas(QGridLayout *rejilla, int fila, const QString &texto1, QWidget *caja1, const QString &texto2, QWidget *caja2);

// --- the card of a third party -------------------------------------------------------------------

// An empty text is an empty column.
QVariant texto_o_nulo(const QString &texto);
// A box's value and a column's value say the same (empty and null are one; dates by their day).
bool iguales(const QVariant &a, const QVariant &b);

// What a box shows of a column and what it gives back to it.
struct Enlace {
    db::ClientDataSet *conjunto;
    QString campo;
    std::function<QVariant()> lea;
    std::function<void(const QVariant &)> muestre;
    QVariant defecto;   // what the box shows while there is no row
};
Enlace enlace_texto(db::ClientDataSet *ds, QLineEdit *caja, const QString &campo,
                    std::function<QString(const QVariant &)> formato = {}, const QVariant &defecto = {});
Enlace enlace_bandera(db::ClientDataSet *ds, QCheckBox *caja, const QString &campo);
// The state of a third party: "N" inactive, anything else active.
Enlace enlace_estado(db::ClientDataSet *ds, QRadioButton *activo, QRadioButton *inactivo);
Enlace enlace_notas(db::ClientDataSet *ds, QPlainTextEdit *caja, const QString &campo);
// The boxes show the row of `ds` (or each link's default when it has none).
void muestre_enlaces(const QList<Enlace> &enlaces, db::ClientDataSet *ds);
// The row of `ds` takes the boxes linked to it; false when it refused a value.
bool tome_enlaces(const QList<Enlace> &enlaces, db::ClientDataSet *ds);

// The row of `ds` takes the boxes linked to it and is posted; false when it refused.
bool tome_fila(const QList<Enlace> &enlaces, db::ClientDataSet *ds);
// The third party's row takes its boxes and the user who saves it; `antes` runs before it is posted.
bool tome_tercero(const QList<Enlace> &enlaces, db::ClientDataSet *tercero, const std::function<void()> &antes = {});
// What a card did not save dropped: the rows of `detalles` and the third party's.
void descarte(db::ClientDataSet *tercero, std::initializer_list<db::ClientDataSet *> detalles = {});

// A third party made a customer or a supplier, in one transaction: `marca` sets its flag (the NIT its
// one parameter) and `fila`, with `valores` bound, adds its role row where it has none.
void marque_rol(db::Connection &empresa, const QString &nit, const QString &marca, const QString &fila,
                const QVariantList &valores);

// A record set only read, of its own name, its rows given by `proveedor`.
db::ClientDataSet *conjunto_lectura(QObject *padre, const char *nombre, const QString &proveedor);

// The TERCEROS row of one NIT (parameter NIT), kept to be saved in one apply.
db::ClientDataSet *conjunto_tercero(QObject *padre);
// CONTABILIDAD/TERCEROS "PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT".
bool letras_en_nit();
// The NIT box (digits only unless `letras`) and the check digit box (typed only when allowed).
void cajas_nit(QWidget *padre, bool letras, QLineEdit *&nit, QLineEdit *&dv);
// The NIT row of a card: its label, the NIT box with its check digit, and the kind of document.
void fila_nit(QGridLayout *rejilla, int fila, QWidget *padre, const QString &texto, QLineEdit *nit, QLineEdit *dv,
              QComboBox *tipo);
// The four boxes of a person's name parts.
void cajas_partes(QWidget *padre, QLineEdit *&apellido1, QLineEdit *&apellido2, QLineEdit *&nombre1, QLineEdit *&nombre2);
// A box of a number: `enteros` digits before the point and `decimales` after it.
QLineEdit *caja_numero(QWidget *padre, const char *nombre, int enteros, int decimales);
// The NIT box read with Tfdmter::lea_nit: the box keeps the bare NIT and `dv` (when given) its check
// digit. False after the message that refused the text (the box keeps what was typed).
bool tome_nit(QLineEdit *nit, QLineEdit *dv, bool letras);
// A NIT written as printed (anything but digits) is saved bare and its check digit goes to `dv` (unless
// NITs take letters); one of digits alone is read as it is. False after the message that refused it.
bool tome_nit_escrito(QLineEdit *nit, QLineEdit *dv, bool letras);
// The NIT box of a new card left: true when its text is not `revisado` and reads as a NIT (see
// tome_nit). A refused one clears `revisado` and takes the focus back to the box, its text marked.
bool nit_cambiado(QLineEdit *nit, QLineEdit *dv, bool letras, QString &revisado);
// A NIT typed in a new card: one not registered yet runs `nuevo` and shows its check digit (unless NITs
// take letters); for a registered one the user is asked `pregunta`. True when the answer was yes.
bool marcar_registrado(const QString &nit, QLineEdit *dv, bool letras, const QString &pregunta,
                       const std::function<void()> &nuevo = {});
// Chooses the entry of `codigo`; a code the list does not offer (an inactive city, say) is added as it is.
void elija_codigo(QComboBox *lista, const QString &codigo, const QString &nombre = {});
// The kinds of identity document, the active cities and the countries read again, the choices kept;
// `mas` reads further lists under the same error handling. False when the database failed.
bool cargue_listas(QComboBox *tipo, QComboBox *ciudad, QComboBox *pais, const std::function<void()> &mas = {});
// A person (any kind but "J") is named by its parts; a company's parts are emptied and closed.
bool es_persona(const QString &tipo);
void habilite_partes(const QList<QLineEdit *> &partes, bool persona);
// The checks before saving: the NIT (when `conNit`), the kind and the name. False after saying what is missing.
bool valide_identidad(bool conNit, const QString &nit, const QString &tipo, const QString &nombre);

// The "Estado" box with its two choices.
QGroupBox *grupo_estado(QWidget *padre, const QString &textoActivo, QRadioButton *&activo, QRadioButton *&inactivo);
// A box of free text under a title.
QGroupBox *grupo_texto(QWidget *padre, const QString &titulo, const char *nombre, QPlainTextEdit *&texto);
// The accounts panel over the screen's boxes, `dx`/`dy` in from its edges.
void muestre_panel(QWidget *panel, QWidget *pantalla, int dx, int dy);

// A double click on one of `cuentas` opens the account picker from its text; true when it did.
bool doble_clic_cuenta(QObject *objeto, QEvent *evento, const QList<QLineEdit *> &cuentas);
// An account box: "?" + text opens the account picker with that text (nothing chosen brings back
// `anterior`); any other code is checked by the accounting area and emptied when refused.
void cuenta_digitada(QLineEdit *caja, const std::function<QString()> &anterior);
// `caja` checked as cuenta_digitada says when the user leaves it; the picker left without a choice
// brings back the value of `campo` in the row of `ds`.
void valide_cuenta_al_salir(QObject *contexto, QLineEdit *caja, db::ClientDataSet *ds, const QString &campo);
// The account picker from the box's text (a double click on it).
void elija_cuenta(QLineEdit *caja);

// CONTABILIDAD/TERCEROS "CODIGO DE CIUDAD A SUGERIR": the city a new third party starts with.
QString ciudad_sugerida();
// The suggested city chosen in the list while it shows none.
void sugiera_ciudad(QComboBox *ciudad, const QString &sugerida);
// Says `mensaje` the first time (`avisado` remembers it) and closes the screen as Esc does on any
// screen, without what the screen's own Esc adds.
void avise_y_cierre(ui::ScreenBase *pantalla, bool &avisado, const QString &mensaje);

// What became of a deletion asked for.
enum class Borrado {
    NoPedido,    // the user said no: nothing was done
    Hecho,       // the third party is gone
    Rechazado,   // the database refused; the error handler said why
};
// Asks "Desea borrar definitivamente el tercero con NIT <nit> ?" and, on yes, deletes the third party.
Borrado borre_tercero(const QString &nit);

// The NIT the opener left for the screen, taken (it serves once).
QString tome_nit_consulta();
// Opens `ds` on the row of `nit`; true when there is one.
bool lea_tercero(db::ClientDataSet *ds, const QString &nit);

// --- the search screens (Tfterceros, Tfbuscclie, Tfbuscprove) ------------------------------------

// The screen's column of a search: its rows, 4 points in from the edges, 3 apart.
QVBoxLayout *capa_busqueda(QWidget *pantalla);
// The row of the search text: `texto` (its access key takes the focus to the box), the search box of
// `largo` characters taking the width, what `medio` makes when given ("Buscar en:") and the "&Buscar"
// button, made in that order so that Tab goes through them so.
QHBoxLayout *fila_busqueda(QWidget *padre, const QString &texto, int largo, QLineEdit *&caja, QPushButton *&buscar,
                           const std::function<QWidget *()> &medio = {});

// A check box of its own name.
QCheckBox *casilla(const QString &texto, QWidget *padre, const char *nombre);
// The search box (Enter searches), at most `largo` characters.
QLineEdit *caja_busqueda(QWidget *padre, int largo);
// The "&Buscar" button.
QPushButton *boton_buscar(QWidget *padre);
// The "Buscar en:" choices, each with its index in `grupo`; the second (the name) is chosen.
QGroupBox *grupo_buscar_en(QWidget *padre, const QStringList &opciones, QButtonGroup *&grupo);
// The column chosen in "Buscar en:": the name when none is.
int columna_elegida(const QButtonGroup *grupo);
// The "Buscar en &cualquier posición" (checked) and "Habilitar filtros" boxes.
void casillas_busqueda(QWidget *padre, QCheckBox *&cualquierPosicion, QCheckBox *&filtros);

// A column of a list: its field, its length and its title.
struct Columna {
    const char *nombre;
    int largo;
    const char *titulo;
};
void campos_lista(db::ClientDataSet *ds, std::initializer_list<Columna> columnas);
// A column of a list of any type: its field, type, characters and caption (empty: not shown).
struct ColumnaTipada {
    const char *nombre;
    db::FieldType tipo;
    int largo;
    const char *titulo;
};
// The columns of a list read whole (read only, never written back) and the record set made with them.
void cree_campos(db::ClientDataSet *ds, std::span<const ColumnaTipada> columnas);
// The grid of a list: rows chosen whole, read only, ordered by a click on a title; `pantalla` watches
// its keys.
ui::DataGrid *rejilla_lista(QWidget *pantalla, const char *nombre, QAbstractItemModel *modelo, const QString &exportar,
                            const QString &titulo);
// The list of a search screen over `ds`: its order, its grid (rejilla_lista) ordered by a click on a
// title, and its filter row (hidden until asked for). A double click on a row chooses it (`elija`),
// and so does Enter unless the filter row is shown.
struct ListaBusqueda {
    OrdenRejilla *orden;
    ui::DataGrid *rejilla;
    FilaFiltros *filtros;
};
ListaBusqueda lista_busqueda(QWidget *pantalla, db::ClientDataSet *ds, const char *rejilla, const char *filtros,
                             const QString &exportar, const QString &titulo, const std::function<void()> &elija);

// The "F5:&Nuevo", "F4:&Modificar" and "F3:&Eliminar" buttons of a list.
void botones_lista(QWidget *padre, QPushButton *&nuevo, QPushButton *&modificar, QPushButton *&eliminar);

// F3, F4 and F5 of a list: `elimine`, `modifique` and `nuevo`. False for any other key.
bool teclas_lista(int tecla, const std::function<void()> &elimine, const std::function<void()> &modifique,
                  const std::function<void()> &nuevo);
// A list screen made active. The first time the list only takes the focus; after that, back from a
// screen it opened, when `relea` holds, `vuelva` reads the list again on the row it was on. The list
// takes the focus (`enfoque`), and once more after the main window has given a child window its own,
// while the screen shows and `sigue` (when given) holds.
void reactive_lista(QWidget *pantalla, bool &primera, bool relea, const std::function<void()> &vuelva,
                    const std::function<void()> &enfoque, const std::function<bool()> &sigue = {});
// The deletion of the third party of `nit` from a list (borre_tercero asks first). Unless the user
// said no, `relea` reads the list again and it stays on that NIT (`ubique`) or, when it is gone, on
// its row (`enfoque`).
Borrado borre_de_lista(const QString &nit, const std::function<void()> &relea,
                       const std::function<bool(const QString &)> &ubique, const std::function<void()> &enfoque);

// Enter (or Return) pressed with no modifier.
bool es_enter(QEvent *evento);
// Shift+F12 takes the focus to the search box, its text marked.
bool atajo_busqueda(QKeyEvent *evento, QLineEdit *caja);
// The value of `campo` in the grid's current row ("" without one).
QString valor_actual(const ui::DataGrid *rejilla, const OrdenRejilla *orden, const db::ClientDataSet *ds, const char *campo);
// Makes the row of `nit` the grid's current one, on the name; false when the list does not have it.
bool ubique(ui::DataGrid *rejilla, OrdenRejilla *orden, db::ClientDataSet *ds, const QString &nit);

} // namespace terceros_comun
