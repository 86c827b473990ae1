#pragma once

// The material return (document type 29): material a production order did not consume comes back into
// stock. A kind of the document family (documents/pantalladocumento.h) on one order:
//   Tfproducciondev ("Devolución materiales de producción"), a new return on the order the order search
//     handed in TfdmInv::id_orden_produccion; with TfdmInv::consulta_produccion set, the same screen
//     reading the stored return of TfdmInv::id_devolucion_produccion, read only;
//   Tfedtproducciondev, that consultation under a class name of its own (the family's search and the
//     contract open consultations by the definition's class).
// Only items the order used may come back, and never more of one than the order's live material exits
// delivered less what its other live returns brought back; the save holds the order's row and checks it
// again inside its write. docs/produccion.md, "Material returns".

#include "documents/definicion.h"
#include "documents/pantalladocumento.h"
#include "platform/db/decimal.h"
#include "production/documentosorden.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace db {
class ClientDataSet;
class Transaction;
}

namespace producciondev {

const documentos::Definicion &definicion();
void registre_documento_devolucion();

// The texts of the line rules.
extern const char *const kNoUsado;      // "El artículo indicado no ha sido usado en la orden."
extern const char *const kExcedeEntregado;   // "No puede devolver más mercancía de la entregada."

// Whether order `orden` used item `articulo` (its material lines, or a line of one of its registered
// material exits, annulled ones included).
bool articulo_usado(qint64 orden, const QString &articulo);
// What of `articulo` may still come back to stock from order `orden`, in base units: what its live
// exits delivered less what its live returns other than `excepto` brought back.
db::Decimal disponible(qint64 orden, const QString &articulo, qint64 excepto);

}  // namespace producciondev

class Tfproducciondev : public TPantallaDocumento {
    Q_OBJECT

public:
    explicit Tfproducciondev(QWidget *parent = nullptr);
    ~Tfproducciondev() override;

    // --- the order (read only) and the return's own header ---------------------------------------
    QLineEdit *EdOrden = nullptr;          // "Orden:" prefix and number
    QLineEdit *EdNit = nullptr;            // "Cliente:" PROR_NIT
    QLineEdit *EdNomCliente = nullptr;     // PROR_NOMCLIENTE
    QLineEdit *EdProducto = nullptr;       // "Producto:" PROR_PRODUCTO
    QLineEdit *EdDescProducto = nullptr;   // PROR_DESC
    QLineEdit *EdCantidad = nullptr;       // "Cantidad :" PROR_CANT
    QLineEdit *EdUnidad = nullptr;         // "Unidad:" PROR_UNIDAD
    QComboBox *CbSupervisor = nullptr;     // "Supervisor:" PRDD_SUPERVISOR
    QToolButton *BtSupervisor = nullptr;   // opens Tfsupervisor

    qint64 orden() const { return orden_; }

protected:
    Tfproducciondev(Modo modo, QWidget *parent);

    void configure_campos() override;
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    bool acepte_linea(db::ClientDataSet &ds) override;
    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    QString texto_pie() const override;
    bool codigo_digitado(QString codigo) override;
    bool tecla_propia(int key) override;

    // The save's steps of the return.
    QString verifique_en_escritura(db::Transaction &tr) override;
    void rechazo_en_escritura(const QString &mensaje) override;
    void despues_de_escribir(int id) override;

private:
    void cree_controles();
    void lea_orden();
    void unidad_cambiada();
    void cantidad_cambiada();
    void calcule_total();
    void calcule_peso();
    // The current line's quantity against what may come back (the other lines of the return included);
    // refused: the message, the quantity 0 and the cursor on it.
    bool linea_dentro_del_limite();
    // What the return's lines other than the current one bring back of `articulo`, in base units.
    db::Decimal otras_lineas(const QString &articulo) const;

    qint64 orden_ = 0;
    produccion::DatosOrden datos_orden_;
    bool cambiando_ = false;
    int item_rechazado_ = 0;
};

// The stored return, read only, under the consultation's own class name.
class Tfedtproducciondev : public Tfproducciondev {
    Q_OBJECT

public:
    explicit Tfedtproducciondev(QWidget *parent = nullptr);
};
