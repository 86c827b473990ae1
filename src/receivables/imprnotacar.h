#pragma once

// Tfimprimenotadebitocar ("Imprimir Nota débito") and Tfimprimenotacreditocar ("Imprimir Nota crédito"):
// print one customer debit note (type 41) or credit note (42) on the layout its user designed for the
// note's prefix, F10 on the general layout "0000", with the box "Imprimir factura en moneda extranjera"
// on the layout "EXTR" in the note's currency, and the lines of the voucher that posted it; "F12:Email"
// sends its PDF to the customer. The note's consultation opens it with F2, after writing the note id
// into Tfdmcar::id_nota_debito_cliente / id_nota_credito_cliente (taken and cleared here). It reads
// IMPR_NOTADBCL / IMPR_NOTACRCL (id, currency flag) and IMPR_CONTABILIZACION (type, id). The keywords
// are TImpresionCartera's (docs/impresion_cartera.md).

#include "receivables/dmcar.h"
#include "receivables/impresioncartera.h"

#include <QSize>

class QWidget;

class Tfimprimenotadebitocar : public TImpresionCartera {
    Q_OBJECT

public:
    explicit Tfimprimenotadebitocar(QWidget *parent = nullptr);

private:
    static constexpr DocumentoCartera kDocumento{
        41, NotaDebito, "Imprimir Nota débito", "la nota", QSize(355, 176), &Tfdmcar::id_nota_debito_cliente,
        "IMPR_NOTADBCL", "NOTAS_DEBITO_CLIENTES", "NDCL_ID", "NDCL_ANULADO", "NDCL_TRM", "Nota débito No. ",
        "Nota Débito Cliente No. ", "Nota debito No ", "-NOTA DEBITO No ", "Adjunto nota debito de cartera expedida a su nombre."};
};

class Tfimprimenotacreditocar : public TImpresionCartera {
    Q_OBJECT

public:
    explicit Tfimprimenotacreditocar(QWidget *parent = nullptr);

private:
    static constexpr DocumentoCartera kDocumento{
        42, NotaCredito, "Imprimir Nota crédito", "la nota", QSize(360, 163), &Tfdmcar::id_nota_credito_cliente,
        "IMPR_NOTACRCL", "NOTAS_CREDITO_CLIENTES", "NCCL_ID", "NCCL_ANULADO", "NCCL_TRM", "Nota crédito No. ",
        "Nota Crédito Cliente No. ", "Nota credito No ", "-NOTA CREDITO No ", "Adjunto nota crédito de cartera expedida a su nombre."};
};
