#pragma once

// TConsultaCxp: what the consultations of the supplier account documents (a debit note 51, a credit note
// 52, an application 53, an advance 55) share over the family's consultation of a kind only consulted
// here (TConsultaDocumento): the screen of fixed size centred on the main window, the supplier's NIT and
// name, and, for a kind with amounts, its amount before VAT, the VAT and the withholdings (each rate with
// its amount), the total (amount + VAT) and the net value (the total less the withholdings; less the CREE
// withholding too for a note dated before the company withheld it itself, TConsultaDocumento::
// cree_retenido), and the early-payment discount. Neither the crossings (F8) nor the notes (F12) belong
// to these screens unless the kind says so (the application's notes).
//
// TConsultaNotaProveedor: the twin screens of the supplier notes (Tfnotasdebito2, Tfnotascredito2): the
// supplier's document number, the exchange rate (GENERAL / GENERAL "PREGUNTAR TASA DE CAMBIO EN
// DOCUMENTOS DE CUENTAS POR PAGAR"), the invoice whose cost the note adjusts ("Aplicar al costo de
// factura:", Tfdm::num_documento of type 21) and the VAT bases ("Bases de IVA", shown and hidden by F5,
// shown by the small button beside the amounts, hidden by "F5:Continuar"); the debit note besides its
// due date, its cost centre with the sub-centre's name, the document it applies to ("Aplicar a:") and
// the discount.

#include "documents/consultadocumento.h"

#include "platform/db/decimal.h"

#include <QString>

class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace documentos {
struct Definicion;
}

namespace cxpagar {
// What the four supplier account kinds share as kinds of the document family: another module registers
// them (solo_consulta) and this program only consults them, each through its slot of the payables data
// module (Tfdmcxp), which its print reads too; the header's columns by the kind's prefix of columns
// ("NDPR": NDPR_ID, NDPR_NUMERO, NDPR_FECHA, NDPR_USUARIO, NDPR_ANULADO, NDPR_TRANSMIT, NDPR_CONC,
// NDPR_OBS), the supplier's TERC_NIT, posted (when the kind posts) with the payables interfaces of its
// prefix, a screen of fixed size. The kind fills in the rest.
documentos::Definicion definicion_cxp(int tipo, const char *tabla, const char *columnas, const char *clase_consulta,
                                      const char *clase_impresion);
}  // namespace cxpagar

class TConsultaCxp : public TConsultaDocumento {
    Q_OBJECT

public:
    // Whether the net value takes the CREE withholding off: by the date rule (cree_retenido), always, or
    // never (the withholding is then shown only).
    enum class CreeNeto { SegunFecha, Siempre, Nunca };

    // The header columns of the amounts (null: the kind has none of them; a kind without `monto` shows
    // no amounts at all).
    struct ColumnasCxp {
        const char *monto = nullptr;           // NDPR_MONTO, ANPR_BASE: the amount before VAT
        const char *titulo_monto = nullptr;    // "Valor:", "Base:"
        const char *titulo_total = nullptr;    // "Total:", "Total"
        const char *iva_porc = nullptr, *iva = nullptr;
        const char *rtfte_porc = nullptr, *rtfte = nullptr, *rtiva_porc = nullptr, *rtiva = nullptr, *rtica_porc = nullptr,
                   *rtica = nullptr;
        // The CREE withholding (null: the kind withholds none, and the net value never takes it).
        const char *rtcree_porc = nullptr, *rtcree = nullptr;
        // The early-payment discount (null: no "Descuento" group).
        const char *dto_fecha = nullptr, *dto_porc = nullptr, *dto_monto = nullptr;
        CreeNeto cree_neto = CreeNeto::SegunFecha;
        // The third party's caption (null: "Proveedor:"; a customer's document: "Cliente:") and whose name
        // it shows: an active third party's, or any third party's, active or not.
        const char *titulo_tercero = nullptr;
        bool nombre_cualquier_tercero = false;
        // The captions of the VAT and of the withholdings (null: "I.V.A.:", "Ret. Fuente:", "Ret. I.V.A.:",
        // "Ret. ICA:").
        const char *titulo_iva = nullptr, *titulo_rtfte = nullptr, *titulo_rtiva = nullptr, *titulo_rtica = nullptr;
    };

    TConsultaCxp(const documentos::Definicion &def, const ColumnasCxp &columnas, QWidget *parent = nullptr);
    ~TConsultaCxp() override;

    // The amounts (null for a kind without them).
    QFrame *PnMontos = nullptr;
    QLabel *LbMonto = nullptr, *LbIva = nullptr, *LbRetFuente = nullptr, *LbRetIva = nullptr, *LbRetIca = nullptr,
           *LbRetCree = nullptr, *LbTotal = nullptr, *LbNeto = nullptr;
    QGroupBox *GbDescuento = nullptr;    // "Descuento"
    QLineEdit *EdDtoFecha = nullptr, *EdDtoValor = nullptr;

    // The figures as worked out for the document shown.
    db::Decimal total() const { return total_; }
    db::Decimal neto() const { return neto_; }

protected:
    // The supplier at row 1 of the header, the amounts and the discount group; called by the kind's
    // constructor first.
    void cree_cxp();
    // The amounts' grid (columns 4 and on are free), for the kind's own pieces.
    QGridLayout *rejilla_montos() const { return montos_; }
    void muestre_encabezado_propio() override;
    bool tecla_propia(int key) override;
    // The function keys act whatever modifier is held, unless it is Alt alone (Shift+F6 stays the line
    // item's data).
    bool atajo_propio(int key, Qt::KeyboardModifiers modificadores) override;
    // The kind's notes (F12, "Notas al documento"): the application's.
    bool con_notas_ = false;

private:
    ColumnasCxp columnas_;
    QGridLayout *montos_ = nullptr;
    db::Decimal total_, neto_;
};

class TConsultaNotaProveedor : public TConsultaCxp {
    Q_OBJECT

public:
    // The note's own header columns (null: the note has none of them, and the box is not shown).
    struct ColumnasNota {
        const char *vence, *numprov, *trm;
        const char *proy, *centro, *subc;
        const char *tipoapl, *numapl;
        const char *facid;
        const char *base0, *base1, *iva1, *base2, *iva2, *base3, *iva3, *consumo;
    };

    TConsultaNotaProveedor(const documentos::Definicion &def, const ColumnasCxp &columnas, const ColumnasNota &nota,
                           QWidget *parent = nullptr);
    ~TConsultaNotaProveedor() override;

    QLineEdit *EdVence = nullptr, *EdNumProv = nullptr, *EdTrm = nullptr, *EdCentro = nullptr, *EdSubcentro = nullptr,
              *EdTipoApl = nullptr, *EdNumApl = nullptr, *EdFactura = nullptr;
    QLabel *LbTrm = nullptr;             // "Tasa de cambio:"
    QGroupBox *GbBases = nullptr;        // "Bases de IVA", hidden until asked for
    QLabel *LbBase0 = nullptr, *LbBase1 = nullptr, *LbIva1 = nullptr, *LbBase2 = nullptr, *LbIva2 = nullptr, *LbBase3 = nullptr,
           *LbIva3 = nullptr, *LbConsumo = nullptr;
    QToolButton *BtBases = nullptr;      // beside the amounts: shows the bases
    QPushButton *BtContinuar = nullptr;  // "F5:Continuar": hides them

    // F5: the VAT bases shown when hidden, hidden when shown.
    void alterne_bases();

protected:
    void lea_configuracion() override;
    void muestre_encabezado_propio() override;
    bool tecla_propia(int key) override;

private:
    ColumnasNota nota_;
    bool con_tasa_ = false;
};
