#pragma once

// The customer notes the receivables module registers, read only (TConsultaCxp over the customer's
// documents, consultacartera.h):
//   - Tfconsnotadebicar ("Consulta Nota Debito"): a debit note (type 41), which raises what the customer
//     owes: its due date, the early-payment discount ("Descuento"), and "Neto:" less every withholding,
//     the CREE one included; the customer's name only when the third party is active. CARTERA 11.
//   - Tfconsnotacredcar ("Consulta Nota Credito "): a credit note (type 42), which lowers it, and the
//     document it is applied to ("Aplicar a:" "FACTVENT" for a sales invoice, "NOTADBCL" otherwise, with
//     its number); "Neto:" shows the CREE withholding but does not take it off; the name of any third
//     party. CARTERA 21.
// Both show the customer, the collector, the seller, the concept, the amounts with "Total:" and "Neto:",
// the exchange rate (only with GENERAL / GENERAL "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA" =
// "SI"), who registered it and, annulled, why. F2 prints it (Tfimprimenotadebitocar /
// Tfimprimenotacreditocar); F11 posts it to both books through Tfdmcar::contabilice_notadb /
// contabilice_notacr when no voucher refers to it yet, or opens its voucher (an annulled note is not
// posted). The opener writes the note's id into `id_nota_debito_cliente` / `id_nota_credito_cliente` of
// Tfdmcar; the screen takes it and clears it, whatever happens.

#include "receivables/recibos/consultacartera.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace documentos {
struct Definicion;
}

namespace notas_debito_cliente {
const documentos::Definicion &definicion();
}
namespace notas_credito_cliente {
const documentos::Definicion &definicion();
}

class TConsultaNotaCliente : public TConsultaCxp {
    Q_OBJECT

public:
    // The note's own columns (null: the note has none, and the box is not shown).
    struct ColumnasNota {
        const char *vence;                          // NDCL_VENCE
        const char *dto_fecha, *dto_porc, *dto_monto;   // the discount ("Descuento")
        const char *tipoapl, *numapl;               // the document it is applied to ("Aplicar a:")
        const char *trm;
    };

    TConsultaNotaCliente(const documentos::Definicion &def, const ColumnasCxp &columnas, const ColumnasNota &nota,
                         QWidget *parent = nullptr);
    ~TConsultaNotaCliente() override;

    QLineEdit *EdCobrador = nullptr, *EdVendedor = nullptr, *EdTrm = nullptr, *EdVence = nullptr;
    QLabel *LbTrm = nullptr;              // "Tasa de cambio:"
    QGroupBox *GbDescuentoNota = nullptr; // "Descuento"
    QLineEdit *EdFechaDto = nullptr, *EdPorcDto = nullptr, *EdMontoDto = nullptr;
    QComboBox *CbAplicar = nullptr;       // "Aplicar a:" (disabled)
    QLineEdit *EdNumAplicar = nullptr;

protected:
    void lea_configuracion() override;
    void muestre_encabezado_propio() override;

private:
    ColumnasNota nota_;
};

class Tfconsnotadebicar : public TConsultaNotaCliente {
    Q_OBJECT

public:
    explicit Tfconsnotadebicar(QWidget *parent = nullptr);
    ~Tfconsnotadebicar() override;
};

class Tfconsnotacredcar : public TConsultaNotaCliente {
    Q_OBJECT

public:
    explicit Tfconsnotacredcar(QWidget *parent = nullptr);
    ~Tfconsnotacredcar() override;
};
