#pragma once

// Tfbuscfactura ("Búsqueda de facturas de venta"): the list of the sales invoices (type 31) on the
// family's search. Opening asks FACTURACION 21. Without a text the list keeps to the last FACTURACION /
// DOCUMENTOS "NUMERO DE DIAS PARA BUSCAR DOCUMENTOS" days (0 or less: every day); a user of a branch sees
// the invoices whose prefix is of that branch (or of every branch); "Sólo sin entregar" keeps to the live
// invoices no live route sheet carries or resold. The fourth "Buscar por" choice is "&Referencia" (the
// customer's detail) with FACTURACION / FACTURAS "BUSCAR FACTURAS POR DETALLE DEL CLIENTE EN LUGAR DE POR
// VENDEDOR", else "&Proyecto" with FACTURACION / DOCUMENTOS "AGRUPAR DOCUMENTOS DE VENTAS POR
// PROYECTO/NEGOCIO", else "&Vendedor".
//   F3 "F3: Anular"        annuls a live invoice (FACTURACION 22; refused while a live return or route
//                          sheet uses it; the one live receipt that paid it annulled with it, asked, under
//                          CAJA 22, in the same transaction), or an administrator deletes an annulled one;
//                          the reason panel asks a motive when the company wants to know why
//   F4 "F4: Consultar"     the invoice's consultation (Tfconsfactventa); also a double click, and Enter on
//                          the list when nothing is being picked
//   F5 "F5: Recibo"        the quick cash receipt of the invoice (CAJA 20, Tfrecicajarut)
//   "F6: Entrega"          the delivery list (FACTURACION 24, Tfentregadoc); a click only
//   F7 "F7: Abonos"        the payments applied to the invoice (Tfabonoscli)
//   F8 "F8: cruces"        the invoice's crossings (Tfcrucesdoc)
//   "F12:Notas"            the invoice's notes (Tfnotasdoc); a click only
//   "Enter:Seleccionar"    shown when the opener asked for a pick (Tfdm::modo_consulta): the invoice's id
//                          handed back in Tfdmfact::id_factura, and the screen closes
// The buttons of screens that are not part of the program stay disabled until they are.

#include "documents/busquedadocumento.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace db {
class Transaction;
}

class Tfbuscfactura : public TBusquedaDocumento {
    Q_OBJECT

public:
    explicit Tfbuscfactura(QWidget *parent = nullptr);
    ~Tfbuscfactura() override;

    // The screen is closing as it opens (no access).
    bool cerrando() const { return cerrando_; }
    // What the fourth "Buscar por" choice searches: FACT_DETCLINOM, FACT_NEGOCIO or VEND_COD.
    QString cuarta_columna() const { return cuarta_; }

    QCheckBox *CbSinEntregar = nullptr;     // "Sólo sin entregar"
    QPushButton *BtSeleccionar = nullptr;   // "Enter:Seleccionar"
    QPushButton *BtRecibo = nullptr;        // "F5: Recibo"
    QPushButton *BtEntrega = nullptr;       // "F6: Entrega"
    QPushButton *BtAbonos = nullptr;        // "F7: Abonos"
    QPushButton *BtCruces = nullptr;        // "F8: cruces"
    QPushButton *BtNotas = nullptr;         // "F12:Notas"
    QLabel *LbPie = nullptr;                // the list's count and the sums of VAT and total

    // --- what the user does --------------------------------------------------------------------
    // True when the quick receipt was opened.
    bool recibo();
    void entrega();
    void abonos();
    void notas();

    bool functionKey(int key) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    Consulta condicion_propia() const override;
    QString orden_propio(bool reciente) const override;
    bool confirme_anulacion(qint64 id, bool borrar) override;
    int escriba_cambio(db::Transaction &tr, qint64 id, bool borrar) override;

private:
    void cree_controles();
    void ponga_cuarta_opcion();
    void actualice_pie();
    // The hand-off of the current invoice to a screen of the receivables or the shell, and that screen.
    void abra_con_documento(const QString &clase);

    bool cerrando_ = false;
    bool por_fecha_ = false;          // the list was last read after "Sólo sin entregar" changed
    QString cuarta_;
    qint64 recibo_ = 0;               // the receipt the current annulment annuls with the invoice
};
