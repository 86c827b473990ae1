#pragma once

// Redemptions of loyalty points: a customer trades accumulated points for a prize of the plan, as a
// numbered document of type 81 (prefix and number, date, customer, prize, points) that is posted through
// the sales interface and printed; a seller's redemption is its simpler twin (no prefix, no posting, the
// prize as free text, the number given by the database). Both are kinds of the document family without
// lines: the header is the whole document. The balance, and taking the redeemed points off it (or giving
// them back on an annulment), belong to the database. docs/puntos.md tells the whole story.
//
//   Tfredimirptos     "Redimir puntos": a new customer redemption (the points screen hands the customer
//                     through Tfdmter::nit_consulta)
//   Tfconsrediptos    "Consulta de Redención de puntos": one stored redemption, read only; F2 prints it,
//                     F11 posts it later or opens its voucher
//   Tfbuscredencion   "Búsqueda de redenciones": the list, annulment and an administrator's deletion
//   Tfimpredencion    "Imprimir Redención puntos": the print on the layout of type 81, one pass
//   Tfredimirptosv, Tfconsrediptosv, Tfbuscredencionv, Tfimpredencionv: the seller's twins (the seller
//                     handed through Tfdmter::vendedor_seleccionado)

#include "documents/busquedadocumento.h"
#include "documents/pantalladocumento.h"
#include "shell/impresorformato.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace redenciones {

constexpr int kTipo = 81;
// The seller's kind's key among the kinds (it shares the type and the layouts of the customer's).
constexpr int kClaveVendedor = 1081;

const documentos::Definicion &definicion();
const documentos::Definicion &definicion_vendedor();
// The two kinds and their eight screens, as the program registers them.
void registre();

// The points a customer has accumulated at `fecha` (CONSULTA_PUNTOS_CLIENTE); none when the database
// answers no value (the error, if any, has been told).
std::optional<double> puntos_acumulados(const QString &nit, const QDate &fecha);

}  // namespace redenciones

// The redemptions' kinds and screens, registered with the route sales area's.
void registrar_pantallas_redenciones();

// The redemption, new or consulted; the seller's twin is the same screen over the seller's kind.
class Tfredimirptos : public TPantallaDocumento {
    Q_OBJECT

public:
    explicit Tfredimirptos(QWidget *parent = nullptr);
    ~Tfredimirptos() override;

    // The customer's kind: "Cliente:" (NIT and name), the prize of the plan and its points.
    QLineEdit *EdNit = nullptr;
    QLineEdit *EdNomCliente = nullptr;
    QToolButton *BtCliente = nullptr;
    QComboBox *CbPremio = nullptr;
    // The seller's kind: "Vendedor:" among the active sellers, the prize as free text.
    QComboBox *CbVendedor = nullptr;
    QToolButton *BtVendedores = nullptr;
    QLineEdit *EdPremio = nullptr;
    // Both: "Puntos:".
    QLineEdit *EdPuntos = nullptr;

    bool vendedor() const;
    // The customer's balance as last read (at the redemption's date); none before a customer is known
    // or when the database answered no value.
    std::optional<double> acumulado() const { return acumulado_; }
    // The prizes listed (codes, in the list's order).
    QStringList premios_listados() const;

    // The customer rule: the NIT typed ("?" + text opens the customer search) gives the name and the
    // balance, and the prizes within it.
    void cliente_digitado();
    // The prize rule: a prize of fixed points sets them and locks the box; one of 0 lets them be typed.
    void premio_elegido();
    // The points rule: points typed beyond the balance are cut to it.
    void puntos_digitados();
    // F6, the button, a double click on the NIT: the customer search.
    void abra_clientes();

protected:
    Tfredimirptos(const documentos::Definicion &definicion, Modo modo, QWidget *parent);

    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    void prefijo_cambiado() override;
    void fecha_cambiada() override;
    bool verifique_lineas() override;
    bool tecla_propia(int key) override;
    void activacion_propia() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cree_controles_redencion();
    void lea_premios();
    // The prize list: the active prizes, and once the customer's balance is known those within it.
    void filtre_premios();
    void lea_acumulado();
    void muestre_puntos(const QVariant &puntos);
    QVariant puntos_digitados_valor() const;
    QString nit() const;

    QString nit_inicial_;        // the customer handed by the points screen
    QString vendedor_inicial_;   // the seller handed by the sellers' points screen
    std::optional<double> acumulado_;
    struct Premio {
        QString codigo, nombre;
        double puntos = 0;
    };
    QList<Premio> premios_;      // the active prizes of the plan (all of them in a consultation)
    bool cargando_redencion_ = false;
};

class Tfconsrediptos : public Tfredimirptos {
    Q_OBJECT

public:
    explicit Tfconsrediptos(QWidget *parent = nullptr) : Tfredimirptos(redenciones::definicion(), Modo::Consulta, parent) {}
};

class Tfredimirptosv : public Tfredimirptos {
    Q_OBJECT

public:
    explicit Tfredimirptosv(QWidget *parent = nullptr) : Tfredimirptos(redenciones::definicion_vendedor(), Modo::Nuevo, parent) {}
};

class Tfconsrediptosv : public Tfredimirptos {
    Q_OBJECT

public:
    explicit Tfconsrediptosv(QWidget *parent = nullptr)
        : Tfredimirptos(redenciones::definicion_vendedor(), Modo::Consulta, parent)
    {
    }
};

class Tfbuscredencion : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbuscredencion(QWidget *parent = nullptr);

protected:
    Tfbuscredencion(const documentos::Definicion &definicion, QWidget *parent);
    QString orden_propio(bool reciente) const override;
};

class Tfbuscredencionv : public Tfbuscredencion {
    Q_OBJECT

public:
    explicit Tfbuscredencionv(QWidget *parent = nullptr);
};

// The print of one redemption on the layout of type 81, header items only (one pass, one page).
class Tfimpredencion : public TImpresionDocumento {
    Q_OBJECT

public:
    explicit Tfimpredencion(QWidget *parent = nullptr);

    bool functionKey(int key) override;
    QString id_redencion;

protected:
    Tfimpredencion(bool vendedor, QWidget *parent);
};

class Tfimpredencionv : public Tfimpredencion {
    Q_OBJECT

public:
    explicit Tfimpredencionv(QWidget *parent = nullptr) : Tfimpredencion(true, parent) {}
};
