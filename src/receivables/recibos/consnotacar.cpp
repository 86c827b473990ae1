/*
 * Shows customer notes of types 41 (debit) and 42 (credit) read only, through one shared screen
 * class. Each type supplies a document definition, the amount columns for the base class, and a
 * table of note columns where a null pointer means the note has no such datum. The constructor
 * builds an optional box only when its column is given, and the fill step then tests the box
 * pointers, so both follow the same table. The exchange rate works differently: its box is built
 * for both types, and a company setting shows or hides it.
 */
#include "receivables/recibos/consnotacar.h"

#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "receivables/dmcar.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QString>
#include <QVBoxLayout>

namespace notas_debito_cliente {

namespace {

// Starts from the receivables' common definition and changes only what is particular to a debit
// note. The type number 41 stands twice in this function and once more in definicion(); keep the
// three equal.
documentos::Definicion defina()
{
    documentos::Definicion d =
        cartera::definicion_cartera(41, "NOTAS_DEBITO_CLIENTES", "NDCL", "Tfconsnotadebicar", "Tfimprimenotadebitocar");
    // A note is read from its header alone: the amounts come from the columns named in
    // montos_debito(), not from detail lines.
    d.sin_lineas = true;
    d.tamano_consulta = QSize(535, 417);
    d.acceso.consultar = 11;
    // Posted later from the consultation, with the receivables interface of its prefix.
    d.contable = {41, "CONTABIL_NOTADBCL", true, nullptr};
    d.contabilizacion_posterior = true;
    // The module pointer is tested when a note is posted, not when the definition is built, so the
    // definition does not depend on the module existing first. Without the module the result is 0
    // and nothing is called.
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmcar ? fdmcar->contabilice_notadb(id, interfaz, fecha) : 0; };
    d.vocabulario.titulo = QStringLiteral("Consulta Nota Debito");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta Nota Debito");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra la Nota Debito solicitada");
    d.vocabulario.sustantivo = QStringLiteral("nota");
    return d;
}

}  // namespace

// Hands over the factory itself, not a finished definition, and returns a reference, so callers
// share the registered object instead of copying it.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(41, defina); }

}  // namespace notas_debito_cliente

namespace notas_credito_cliente {

namespace {

// The credit counterpart of the function above: it keeps the same structure and differs in type
// number, column prefix, window size, access number, wording and posting call.
documentos::Definicion defina()
{
    documentos::Definicion d =
        cartera::definicion_cartera(42, "NOTAS_CREDITO_CLIENTES", "NCCL", "Tfconsnotacredcar", "Tfimprimenotacreditocar");
    d.sin_lineas = true;
    d.tamano_consulta = QSize(487, 350);
    d.acceso.consultar = 21;
    d.contable = {42, "CONTABIL_NOTACRCL", true, nullptr};
    d.contabilizacion_posterior = true;
    // As for the debit note, the module is looked up at the moment of posting, and 0 comes back
    // without it.
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmcar ? fdmcar->contabilice_notacr(id, interfaz, fecha) : 0; };
    d.vocabulario.titulo = QStringLiteral("Consulta Nota Credito ");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta Nota Credito ");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra el Nota Credito solicitada");
    d.vocabulario.sustantivo = QStringLiteral("nota");
    return d;
}

}  // namespace

const documentos::Definicion &definicion() { return documentos::definicion_registrada(42, defina); }

}  // namespace notas_credito_cliente

namespace {

// The amounts' columns of a note, by its prefix of columns.
#define COLUMNAS_NOTA(c)                                                                                       \
    TConsultaCxp::ColumnasCxp m;                                                                             \
    m.monto = c "_MONTO";                                                                                    \
    m.titulo_monto = "Monto:";                                                                               \
    m.titulo_total = "Total:";                                                                               \
    m.iva_porc = c "_IVAPORC";                                                                               \
    m.iva = c "_IVAMONTO";                                                                                   \
    m.rtfte_porc = c "_RTFTEPORC";                                                                           \
    m.rtfte = c "_RTFTEMONTO";                                                                               \
    m.rtiva_porc = c "_RTIVAPORC";                                                                           \
    m.rtiva = c "_RTIVAMONTO";                                                                               \
    m.rtica_porc = c "_RTICAPORC";                                                                           \
    m.rtica = c "_RTICAMONTO";                                                                               \
    m.rtcree_porc = c "_RTCREE";                                                                             \
    m.rtcree = c "_RTCREEM";                                                                                 \
    m.titulo_tercero = "Cliente:"

TConsultaCxp::ColumnasCxp montos_debito()
{
    // The macro declares the local m that the next lines refine. Its argument must be a string
    // literal, because the prefix is joined to each suffix at compile time: "NDCL" with "_IVAPORC"
    // gives "NDCL_IVAPORC". A pointer variable would not compile.
    COLUMNAS_NOTA("NDCL");
    // What the customer pays of a debit note is less every withholding, the CREE one too.
    m.cree_neto = TConsultaCxp::CreeNeto::Siempre;
    return m;
}

TConsultaCxp::ColumnasCxp montos_credito()
{
    // The same columns under the other prefix, for example "NCCL_IVAPORC"; a column added to the
    // macro must therefore exist for both notes.
    COLUMNAS_NOTA("NCCL");
    // The credit note's CREE withholding is shown, not taken off; and its customer is named whatever its state.
    m.cree_neto = TConsultaCxp::CreeNeto::Nunca;
    m.nombre_cualquier_tercero = true;
    return m;
}

#undef COLUMNAS_NOTA

// The values are positional, in the order of ColumnasNota. All are plain character pointers, so
// reordering the struct would shift the columns without a compile error. The two nulls leave out
// the "Aplicar a:" boxes.
const TConsultaNotaCliente::ColumnasNota kNotaDebito{"NDCL_VENCE", "NDCL_FECHADTO", "NDCL_DTOFPORC", "NDCL_DTOFMONTO",
                                                     nullptr,      nullptr,         "NDCL_TRM"};
// The four leading nulls leave out the due date and the whole discount group.
const TConsultaNotaCliente::ColumnasNota kNotaCredito{nullptr, nullptr, nullptr, nullptr, "NCCL_TIPODOCAPL", "NCCL_NUMDOCAPL", "NCCL_TRM"};

}  // namespace

// The base gets the definition and the amount columns, and this class keeps its own copy of the
// note columns. That copy holds only pointers, so the names passed in must outlive the screen;
// string literals do.
TConsultaNotaCliente::TConsultaNotaCliente(const documentos::Definicion &def, const ColumnasCxp &columnas, const ColumnasNota &nota,
                                           QWidget *parent)
    : TConsultaCxp(def, columnas, parent), nota_(nota)
{
    cree_cxp();
    // Without this column EdVence stays null, which is what the fill step tests.
    if (nota_.vence) {
        EdVence = caja_fecha(this, QStringLiteral("EdVence"));
        par_encabezado(0, 2, QStringLiteral("Vence:"), EdVence);
    }
    EdCobrador = caja_lectura(this, QStringLiteral("EdCobrador"));
    par_encabezado(2, 0, QStringLiteral("Cobrador:"), EdCobrador);
    EdVendedor = caja_lectura(this, QStringLiteral("EdVendedor"));
    par_encabezado(2, 2, QStringLiteral("Vendedor:"), EdVendedor);
    EdTrm = caja_lectura(this, QStringLiteral("EdTrm"));
    EdTrm->setMaximumWidth(130);
    EdTrm->setAlignment(Qt::AlignRight);
    // The label is kept because lea_configuracion() has to show or hide it together with its box.
    LbTrm = par_encabezado(3, 0, QStringLiteral("Tasa de cambio:"), EdTrm);
    if (nota_.tipoapl) {
        CbAplicar = new QComboBox(this);
        CbAplicar->setObjectName(QStringLiteral("CbAplicar"));
        // The order matters: muestre_encabezado_propio() picks by position, 0 for the invoice and
        // 1 for the debit note.
        CbAplicar->addItems({QStringLiteral("FACTVENT"), QStringLiteral("NOTADBCL")});
        // No choice is shown until a note is filled in; otherwise the first entry would appear
        // selected.
        CbAplicar->setCurrentIndex(-1);
        CbAplicar->setEnabled(false);
        EdNumAplicar = caja_lectura(this, QStringLiteral("EdNumAplicar"));
        par_encabezado(3, 2, QStringLiteral("Aplicar a:"), en_fila({CbAplicar, EdNumAplicar}, 1));
    }
    // The amount column alone decides for the group, yet the fill step then reads the date and
    // percentage columns too. A table must give all three or none.
    if (nota_.dto_monto) {
        GbDescuentoNota = new QGroupBox(QStringLiteral("Descuento"), this);
        GbDescuentoNota->setObjectName(QStringLiteral("GbDescuentoNota"));
        auto *capa = new QHBoxLayout(GbDescuentoNota);
        capa->setContentsMargins(4, 2, 4, 2);
        EdFechaDto = caja_fecha(GbDescuentoNota, QStringLiteral("EdFechaDto"));
        EdPorcDto = caja_lectura(GbDescuentoNota, QStringLiteral("EdPorcDto"));
        EdPorcDto->setAlignment(Qt::AlignRight);
        EdMontoDto = caja_lectura(GbDescuentoNota, QStringLiteral("EdMontoDto"));
        EdMontoDto->setAlignment(Qt::AlignRight);
        capa->addWidget(new QLabel(QStringLiteral("Fecha:"), GbDescuentoNota));
        capa->addWidget(EdFechaDto);
        capa->addWidget(new QLabel(QStringLiteral("Descuento: "), GbDescuentoNota));
        capa->addWidget(EdPorcDto);
        capa->addWidget(new QLabel(QStringLiteral("%"), GbDescuentoNota));
        capa->addWidget(new QLabel(QStringLiteral("Monto Descuento"), GbDescuentoNota));
        capa->addWidget(EdMontoDto, 1);
        // Goes in just before the last item of the main layout: with 5 items the group takes index
        // 4 and the former last item moves to 5.
        capa_principal()->insertWidget(capa_principal()->count() - 1, GbDescuentoNota);
    }
    // Comes last because lea_configuracion() uses LbTrm and EdTrm without a null check. A virtual
    // call made from here also reaches this class's overrides, which one made in the base
    // constructor would not.
    termine_creacion();
}

TConsultaNotaCliente::~TConsultaNotaCliente() = default;

void TConsultaNotaCliente::lea_configuracion()
{
    // The exchange rate only where the company asks it in its receivables documents.
    const bool con_tasa = configurado("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA");
    LbTrm->setVisible(con_tasa);
    EdTrm->setVisible(con_tasa);
}

// The base fills the shared boxes first, then this class its own. Optional boxes are tested by
// pointer; the collector, seller and rate exist for both notes and need no test.
void TConsultaNotaCliente::muestre_encabezado_propio()
{
    TConsultaCxp::muestre_encabezado_propio();
    if (EdVence)
        EdVence->setText(texto_cabeza(nota_.vence));
    EdCobrador->setText(cartera::nombre_cobrador(CEncabezado->value(QStringLiteral("COBR_COD"))));
    EdVendedor->setText(cartera::nombre_vendedor(CEncabezado->value(QStringLiteral("VEND_COD"))));
    // Written even when the setting hides the box, so a column for the rate is required of both
    // notes.
    EdTrm->setText(monto(monto_cabeza(nota_.trm)));
    if (GbDescuentoNota) {
        EdFechaDto->setText(texto_cabeza(nota_.dto_fecha));
        EdPorcDto->setText(monto(monto_cabeza(nota_.dto_porc)));
        EdMontoDto->setText(monto(monto_cabeza(nota_.dto_monto)));
    }
    // The stored type is compared as a number: "31" selects position 0, "41" position 1. An empty
    // or non-numeric text converts to 0 and so also selects position 1.
    if (CbAplicar) {
        // A sales invoice by its short name; anything else is a debit note.
        CbAplicar->setCurrentIndex(texto_cabeza(nota_.tipoapl).toInt() == 31 ? 0 : 1);
        EdNumAplicar->setText(texto_cabeza(nota_.numapl));
    }
    // Setting a text leaves the cursor at its end, so a name longer than its box would show its
    // tail; this brings the beginning back into view.
    for (QLineEdit *e : {EdCobrador, EdVendedor})
        e->setCursorPosition(0);
}

// All that makes this a debit note is in the three arguments; the behaviour is in the shared
// class.
Tfconsnotadebicar::Tfconsnotadebicar(QWidget *parent)
    : TConsultaNotaCliente(notas_debito_cliente::definicion(), montos_debito(), kNotaDebito, parent)
{
}

Tfconsnotadebicar::~Tfconsnotadebicar() = default;

// Differs from the debit note's constructor only in the tables it passes.
Tfconsnotacredcar::Tfconsnotacredcar(QWidget *parent)
    : TConsultaNotaCliente(notas_credito_cliente::definicion(), montos_credito(), kNotaCredito, parent)
{
}

Tfconsnotacredcar::~Tfconsnotacredcar() = default;
