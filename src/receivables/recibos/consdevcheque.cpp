/*
 * Defines document kind 77 and builds a small read-only screen for one returned cheque, which has
 * a header and no lines. The definition ties the screen to its table, its access right and the
 * banking module, whose id_devolucion_cheque serves as the slot for both consulting and printing.
 * The constructor creates the boxes empty, and muestre_encabezado_propio fills them from the
 * header row plus one query for the bank account. Posting takes its interface from interfaz(),
 * which adds the account to the prefix. The two key handlers stop certain keys before the base
 * class sees them.
 */
#include "receivables/recibos/consdevcheque.h"

#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "receivables/dmbnc.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>

// === the kind ====================================================================================

namespace devoluciones_cheque {

namespace {

const DocumentoContable kContable{kTipo, "CONTABIL_DEVOLCHEQ", true, nullptr};

documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = kTipo;
    // Registered by the suite's banking module; consulted, posted and printed here.
    d.solo_consulta = true;
    // In step with this flag, no tabla_detalle and no d.det columns are set below.
    d.sin_lineas = true;
    d.tamano_consulta = QSize(485, 363);
    d.clase_consulta = QStringLiteral("Tfconsdevolucioncheque");
    d.clase_impresion = QStringLiteral("Tfimprdevcheque");
    d.tabla = QStringLiteral("DEVOLUCION_CHEQUES");
    d.conjunto = QStringLiteral("CDevolcheq");
    d.conjunto_detalle = QStringLiteral("CDevolcheqDet");
    d.proveedor = QStringLiteral("TDevolcheq");
    d.proveedor_detalle = QStringLiteral("TDevolcheqDet");
    d.cab.id = QStringLiteral("DVCH_ID");
    d.cab.prefijo = QStringLiteral("PRBA_PREF");
    d.cab.numero = QStringLiteral("DVCH_NUMDOC");
    d.cab.fecha = QStringLiteral("DVCH_FECHA");
    d.cab.usuario = QStringLiteral("DVCH_USUARIO");
    d.cab.anulado = QStringLiteral("DVCH_ANULADO");
    d.cab.transmitido = QStringLiteral("DVCH_TRANSMIT");
    d.cab.concepto = QStringLiteral("DVCH_CONC");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.tercero = QStringLiteral("DVCH_NOMTERC");
    d.contable = kContable;
    d.interfaz_al_elegir_prefijo = false;
    d.prefijos_por_usuario = false;
    d.modulo_configuracion = QStringLiteral("BANCOS");
    d.acceso.modulo = QStringLiteral("BANCOS");
    d.acceso.consultar = 41;
    // Returns a reference to the module's own string, so the caller can both read the id and
    // change it. fdmbnc must exist by the time this is called.
    d.ranura = []() -> QString & { return fdmbnc->id_devolucion_cheque; };
    // Its print reads the id from the same slot, and leaves it as it found it.
    d.ranura_impresion = []() -> QString & { return fdmbnc->id_devolucion_cheque; };
    // Unlike the slots, this can run without the banking module: it then gives 0.
    d.contabilice = [](int id, int interfaz, const QDate &fecha) {
        return fdmbnc ? fdmbnc->contabilice_devolcheq(id, interfaz, fecha) : 0;
    };
    d.vocabulario.titulo = QStringLiteral("Devolución de cheques");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de devolución de cheques");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró la devolución solicitada.");
    d.vocabulario.etiqueta_tercero = QStringLiteral("Recibido de:");
    d.vocabulario.sustantivo = QStringLiteral("devolución");
    return d;
}

}  // namespace

const documentos::Definicion &definicion() { return documentos::definicion_registrada(kTipo, defina); }

}  // namespace devoluciones_cheque

// === the screen ==================================================================================

Tfconsdevolucioncheque::Tfconsdevolucioncheque(QWidget *parent) : TConsultaDocumento(devoluciones_cheque::definicion(), parent)
{
    // The company's account beside the banking prefix, the NIT beside the one who gave the cheque.
    EdCtaNumero = caja_lectura(this, QStringLiteral("EdCtaNumero"));
    // The width is measured in the box's own font, twelve digits plus 12 pixels, so it follows the
    // font in use. As a minimum it lets the box grow, while the code box beside it gets a maximum.
    EdCtaNumero->setMinimumWidth(EdCtaNumero->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")) + 12);
    EdCtaCodigo = caja_lectura(this, QStringLiteral("EdCtaCodigo"));
    EdCtaCodigo->setMaximumWidth(EdCtaCodigo->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    par_encabezado(0, 2, QStringLiteral("Cuenta:"), en_fila({EdCtaNumero, EdCtaCodigo}, 0));
    EdNitTercero = caja_lectura(this, QStringLiteral("EdNitTercero"));
    EdNitTercero->setMinimumWidth(EdNitTercero->fontMetrics().horizontalAdvance(QStringLiteral("0000000000-0")) + 12);
    par_encabezado(2, 2, QStringLiteral("NIT:"), EdNitTercero);
    CkCartera = new QCheckBox(this);
    CkCartera->setObjectName(QStringLiteral("CkCartera"));
    // Shown, never changed.
    CkCartera->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without focus, the keyboard cannot toggle the box; the attribute above does the same for the
    // mouse. The box stays enabled, so it isn't drawn greyed out.
    CkCartera->setFocusPolicy(Qt::NoFocus);
    par_encabezado(2, 0, QStringLiteral("Afecta cartera:"), CkCartera);

    // The cheque the bank gave back.
    GbCheque = new QGroupBox(QStringLiteral("Datos del cheque a devolver "), this);
    GbCheque->setObjectName(QStringLiteral("GbCheque"));
    auto *g = new QGridLayout(GbCheque);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(2);
    EdBanco = caja_lectura(GbCheque, QStringLiteral("EdBanco"));
    EdCuenta = caja_lectura(GbCheque, QStringLiteral("EdCuenta"));
    EdNroCheque = caja_lectura(GbCheque, QStringLiteral("EdNroCheque"));
    EdFechaCheque = caja_fecha(GbCheque, QStringLiteral("EdFechaCheque"));
    EdMonto = caja_lectura(GbCheque, QStringLiteral("EdMonto"));
    EdMonto->setAlignment(Qt::AlignRight);
    // Each entry gives the cell of the label, and its box goes one column to the right: "Cuenta:"
    // at row 0, column 2 has its box at row 0, column 3.
    const struct {
        const char *titulo;
        QLineEdit *caja;
        int fila, columna;
    } cajas[] = {{"Banco:", EdBanco, 0, 0},        {"Cuenta:", EdCuenta, 0, 2}, {"Nro cheque:", EdNroCheque, 1, 0},
                 {"Fecha:", EdFechaCheque, 1, 2}, {"Monto:", EdMonto, 2, 0}};
    for (const auto &c : cajas) {
        g->addWidget(new QLabel(QString::fromUtf8(c.titulo), GbCheque), c.fila, c.columna);
        g->addWidget(c.caja, c.fila, c.columna + 1);
    }
    // Columns 1 and 3 hold the boxes, so they take the spare width and the labels keep their own.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Goes in before the last item of the main layout: with five items the group takes index 4 and
    // the last one moves to 5.
    capa_principal()->insertWidget(capa_principal()->count() - 1, GbCheque);

    // Neither notes nor copies here.
    BtNotas->hide();
    BtSalir->setText(QStringLiteral("Esc:Cancelar"));
    termine_creacion();
}

Tfconsdevolucioncheque::~Tfconsdevolucioncheque() = default;

void Tfconsdevolucioncheque::muestre_encabezado_propio()
{
    // The base fills the common header first; what follows adds this screen's boxes.
    TConsultaDocumento::muestre_encabezado_propio();
    // Emptied before the query, so a header without a matching account, or a query that fails,
    // does not leave an earlier account's text in the boxes.
    EdCtaNumero->clear();
    EdCtaCodigo->clear();
    try {
        // The two columns are read by position below, so their order in the select matters: 0 is
        // the number and 1 the code.
        const QList<db::Row> cuenta = fdm->Velquor.select(
            QStringLiteral("select CUBA_NUMERO, CUBA_CODCTA from CUENTAS_BANCO where CUBA_COD = ?"), {CEncabezado->value(QStringLiteral("CUBA_COD"))});
        if (!cuenta.isEmpty()) {
            EdCtaNumero->setText(cuenta.first().text(0).trimmed());
            EdCtaCodigo->setText(cuenta.first().text(1).trimmed());
        }
    } catch (const std::exception &e) {
        // A failed account lookup is handed over here and does not leave the method by itself, so
        // the cheque's boxes can still be filled from the header row.
        fdm->ENoManejada(e);
    }
    EdNitTercero->setText(texto_cabeza("TERC_NIT"));
    EdBanco->setText(texto_cabeza("DVCH_BANCO"));
    EdCuenta->setText(texto_cabeza("DVCH_CUENTA"));
    EdNroCheque->setText(texto_cabeza("DVCH_NROCH"));
    EdFechaCheque->setText(texto_cabeza("DVCH_FECCH"));
    EdMonto->setText(monto(monto_cabeza("DVCH_MONTO")));
    // Just an exact "S" ticks the box; an empty value or any other text leaves it unticked.
    CkCartera->setChecked(texto_cabeza("DVCH_CARTERA") == QLatin1String("S"));
    // setText leaves the cursor at the end, which would show the tail of a text longer than its
    // box. Position 0 shows its beginning.
    for (QLineEdit *e : {EdCtaNumero, EdNitTercero, EdBanco, EdCuenta, EdNroCheque})
        e->setCursorPosition(0);
    // Posted later only while it is live.
    BtContabilidad->setEnabled(texto_cabeza("DVCH_ANULADO") != QLatin1String("S"));
}

int Tfconsdevolucioncheque::interfaz()
{
    if (!fdmbnc)
        return 0;
    // Both the account and the prefix of the header go into the choice of interface. A null
    // account converts to 0.
    return fdmbnc->abre_interfaz(devoluciones_cheque::kTipo, CEncabezado->value(QStringLiteral("CUBA_COD")).toInt(), true,
                                 texto_cabeza("PRBA_PREF"));
}

bool Tfconsdevolucioncheque::tecla_propia(int key)
{
    // F2 prints, F11 posts, Esc leaves: nothing else here.
    if (key == Qt::Key_F5 || key == Qt::Key_F8 || key == Qt::Key_F12)
        return true;
    // For the three keys above, true is returned without calling the base, so its own action for
    // them does not run; other keys go on to it.
    return TConsultaDocumento::tecla_propia(key);
}

// The modifiers are compared for equality, not tested for a bit: Alt+F2 stops here, while
// Alt+Shift+F2 goes on to the base. The range test works because Qt numbers F1 to F12
// consecutively.
bool Tfconsdevolucioncheque::atajo_propio(int key, Qt::KeyboardModifiers modificadores)
{
    // With Alt alone held no key acts.
    if (modificadores == Qt::AltModifier && ((key >= Qt::Key_F1 && key <= Qt::Key_F12) || key == Qt::Key_Escape))
        return true;
    return TConsultaDocumento::atajo_propio(key, modificadores);
}
