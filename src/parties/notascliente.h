#pragma once

// Tfnotascliente ("Notas de clientes"): a new note about a customer, with its type, date, reminder
// date and, for a receivables note (type 3), the receivable document it is about, typed as its prefix
// and number or chosen in the customer's receivables.
//
// In: Tfdmter::nit_consulta (the customer, taken) and notas_cartera (restricted to receivables notes:
// type 3 fixed, no document picker; reset here). On every activation a document chosen in the
// receivables (Tfdm::numero_seleccionado with tipo_documento_seleccionado and prefijo_seleccionado) is
// taken as the reference. F2 writes the note (its id from the database's generator) and closes.

#include "platform/ui/screenbase.h"

#include <QString>

class QComboBox;
class QDate;
class QHBoxLayout;
class QLineEdit;
class QObject;
class QWidget;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DateBox;
}

namespace notas_cliente {

// The kinds of receivable document a note may name: kind, type code and the characters of its
// number (taken from the right of the reference).
struct ClaseDocumento {
    const char *clase;
    int tipo;
    int ancho;
};
inline constexpr ClaseDocumento kClases[] = {
    {"FACTVENT", 31, 8}, {"NOTADBCL", 41, 6}, {"DEVOCHEQ", 77, 6}, {"NOTACRCL", 42, 6}, {"ANTICIPO", 45, 6},
};

// A reference cut by its kind: the number is the last `ancho` characters, the prefix what is left of
// them (empty when the reference is no longer than the number).
struct Referencia {
    int tipo = 0;
    QString prefijo, numero;
};
Referencia corte(const QString &clase, const QString &referencia);
// The kind of a type code handed by the receivables ("31" FACTVENT ... anything else ANTICIPO).
QString clase_de_tipo(const QString &tipo);

// The note types as a list shows them (code in the item's data).
void cargue_tipos(QComboBox *lista);

// What the new note and the change of a note share: the note's row (parameter ID), the boxes that
// only show, the date boxes, the message box and the row of "F2: Grabar" and "ESC:Cancelar".
db::ClientDataSet *conjunto_nota(QObject *padre);
QLineEdit *caja_fija(QWidget *padre, const char *nombre);
ui::DateBox *caja_fecha(QWidget *padre, const char *nombre);
QLineEdit *caja_mensaje(QWidget *padre);
QHBoxLayout *teclas(QWidget *padre, QPushButton *&grabar, QPushButton *&cancelar);
// The note's message and dates written to its row and the row to the database: false when the row or
// the database refused (the error handler said why; the row keeps the changes to be corrected).
bool escriba(db::ClientDataSet *nota, const QString &mensaje, const QDate &fecha, const QDate &recordar);

}  // namespace notas_cliente

class Tfnotascliente : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfnotascliente(QWidget *parent = nullptr);
    ~Tfnotascliente() override;

    QString nit() const { return nit_; }
    bool restringida() const { return restringida_; }

    // The reference typed resolved against the customer's receivable documents: true when found.
    bool resuelva_referencia();
    // The document picker of the customer's receivables (the button, a double click on the reference).
    void elija_documento();
    // F2: the note written; the screen closes when the database took it.
    bool grabe();
    void activar();

    bool functionKey(int key) override;

    QComboBox *CbTipo = nullptr, *CbClaseDoc = nullptr;
    QLineEdit *EdNit = nullptr, *EdNombre = nullptr, *EdMensaje = nullptr, *EdDocumento = nullptr;
    ui::DateBox *DtRecordar = nullptr, *DtFecha = nullptr;
    QPushButton *BtDocumento = nullptr, *BtGrabar = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *TNota = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cree_controles();
    void tipo_elegido();
    void sin_documento();

    QString nit_;
    bool restringida_ = false;
    bool grabada_ = false;
};
