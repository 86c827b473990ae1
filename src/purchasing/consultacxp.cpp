/*
 * Describes the payables documents to the document family and shows their amounts, with the
 * supplier notes as a kind built on top. definicion_cxp derives the dataset, provider and header
 * column names from one prefix. TConsultaCxp creates the amounts panel when the kind names an
 * amount column, and works out total and net from the header each time a document is shown.
 * TConsultaNotaProveedor adds its own boxes and a panel of VAT bases that opens and closes on
 * request. Boxes for optional columns stay null when the column is null, and the display code
 * tests those pointers before writing.
 */
#include "purchasing/consultacxp.h"

#include "documents/definicion.h"
#include "purchasing/dmcxp.h"
#include "purchasing/ranuras_compras.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "shell/dm.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QStringList>
#include <QVariant>

#include <exception>

namespace {
QString latin_cxp(const char *t) { return QString::fromLatin1(t); }
}  // namespace

namespace cxpagar {

// The prefix in columnas gives every dataset and column name: with "ABCD" the dataset is CABCD,
// its lines CABCDDet, the providers TABCD and TABCDDet, and the key ABCD_ID. A table whose columns
// break this pattern needs its fields corrected by the caller on the definition returned.
documentos::Definicion definicion_cxp(int tipo, const char *tabla, const char *columnas, const char *clase_consulta,
                                      const char *clase_impresion)
{
    const QString c = latin_cxp(columnas);
    documentos::Definicion d;
    d.tipo = tipo;
    d.solo_consulta = true;
    d.clase_consulta = latin_cxp(clase_consulta);
    d.clase_impresion = latin_cxp(clase_impresion);
    d.tabla = latin_cxp(tabla);
    d.conjunto = QStringLiteral("C") + c;
    d.conjunto_detalle = QStringLiteral("C") + c + QStringLiteral("Det");
    d.proveedor = QStringLiteral("T") + c;
    d.proveedor_detalle = QStringLiteral("T") + c + QStringLiteral("Det");
    d.cab.id = c + QStringLiteral("_ID");
    d.cab.numero = c + QStringLiteral("_NUMERO");
    d.cab.fecha = c + QStringLiteral("_FECHA");
    d.cab.usuario = c + QStringLiteral("_USUARIO");
    d.cab.anulado = c + QStringLiteral("_ANULADO");
    d.cab.transmitido = c + QStringLiteral("_TRANSMIT");
    d.cab.concepto = c + QStringLiteral("_CONC");
    d.cab.observaciones = c + QStringLiteral("_OBS");
    d.interfaz = ModuloInterfaz::CxPagar;
    d.modulo_configuracion = QStringLiteral("C. X PAGAR");
    d.acceso.modulo = QStringLiteral("C. X PAGAR");
    // Answers a reference, so that whoever writes the id and whoever clears it work on the same
    // string. tipo is captured by value because the function outlives this call.
    d.ranura = [tipo]() -> QString & { return compras::ranura(tipo); };
    // The payables interface of the document's prefix, through the payables data module's chooser.
    d.abra_interfaz = [tipo](const QString &prefijo, bool elegir) { return fdmcxp ? fdmcxp->abre_interfaz(tipo, prefijo, elegir) : 0; };
    return d;
}

}  // namespace cxpagar

// === the supplier and the amounts ================================================================

TConsultaCxp::TConsultaCxp(const documentos::Definicion &def, const ColumnasCxp &columnas, QWidget *parent)
    : TConsultaDocumento(def, parent), columnas_(columnas)
{
}

TConsultaCxp::~TConsultaCxp() = default;

// To be called once from the kind's constructor, before it adds anything that hangs from the
// amounts panel.
void TConsultaCxp::cree_cxp()
{
    cree_proveedor(1, 2, 110, QString::fromUtf8(columnas_.titulo_tercero ? columnas_.titulo_tercero : "Proveedor:"));
    // A kind without an amount column gets neither the amounts panel nor the discount box;
    // PnMontos stays null, and muestre_encabezado_propio relies on that to stop early.
    if (!columnas_.monto)
        return;

    PnMontos = new QFrame(this);
    PnMontos->setObjectName(QStringLiteral("PnMontos"));
    PnMontos->setFrameShape(QFrame::StyledPanel);
    montos_ = new QGridLayout(PnMontos);
    montos_->setContentsMargins(4, 2, 4, 2);
    montos_->setVerticalSpacing(1);
    auto figura = [this](const char *nombre, const QString &titulo, int fila, int columna) {
        return cifra_en(montos_, PnMontos, nombre, titulo, fila, columna);
    };
    LbMonto = figura("LbMonto", QString::fromUtf8(columnas_.titulo_monto), 0, 0);
    // The VAT and withholding captions fall back to the common text when the kind gives none. The
    // amount's and the total's captions have no such fallback, so a kind that names monto has to
    // supply both.
    auto titulo = [](const char *propio, const char *comun) { return QString::fromUtf8(propio ? propio : comun); };
    LbIva = figura("LbIva", titulo(columnas_.titulo_iva, "I.V.A.:"), 1, 0);
    LbTotal = figura("LbTotal", QString::fromUtf8(columnas_.titulo_total), 2, 0);
    LbRetFuente = figura("LbRetFuente", titulo(columnas_.titulo_rtfte, "Ret. Fuente:"), 0, 1);
    LbRetIva = figura("LbRetIva", titulo(columnas_.titulo_rtiva, "Ret. I.V.A.:"), 1, 1);
    LbRetIca = figura("LbRetIca", titulo(columnas_.titulo_rtica, "Ret. ICA:"), 2, 1);
    // LbRetCree stays null for a kind without this column, while the other withholding labels are
    // created with the panel.
    if (columnas_.rtcree)
        LbRetCree = figura("LbRetCree", QStringLiteral("Ret. CREE:"), 0, 2);
    LbNeto = figura("LbNeto", QStringLiteral("Neto:"), 2, 2);
    // Placed before the main layout's last item; the discount box, inserted the same way
    // afterwards, ends up right under the amounts.
    capa_principal()->insertWidget(capa_principal()->count() - 1, PnMontos);

    // The amount column decides for the whole early-payment discount: its date and rate are read
    // as well whenever this box exists.
    if (columnas_.dto_monto) {
        GbDescuento = new QGroupBox(QStringLiteral("Descuento"), this);
        GbDescuento->setObjectName(QStringLiteral("GbDescuento"));
        auto *capa = new QHBoxLayout(GbDescuento);
        capa->setContentsMargins(4, 2, 4, 2);
        EdDtoFecha = caja_fecha(GbDescuento, QStringLiteral("EdDtoFecha"));
        EdDtoValor = caja_lectura(GbDescuento, QStringLiteral("EdDtoValor"));
        capa->addWidget(new QLabel(QStringLiteral("Si paga antes de:"), GbDescuento));
        capa->addWidget(EdDtoFecha);
        capa->addWidget(new QLabel(QStringLiteral("descuente:"), GbDescuento));
        capa->addWidget(EdDtoValor, 1);
        capa_principal()->insertWidget(capa_principal()->count() - 1, GbDescuento);
    }
}

void TConsultaCxp::muestre_encabezado_propio()
{
    TConsultaDocumento::muestre_encabezado_propio();
    // The name of the active third party, whatever its supplier flag (of any third party, where the
    // kind says so).
    muestre_proveedor(false);
    // Has to follow muestre_proveedor: it overwrites the name that call put in EdProveedor,
    // searching TERCEROS by the NIT alone.
    if (columnas_.nombre_cualquier_tercero) {
        EdProveedor->setText(nombre_de(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = ?"), EdNit->text()));
        EdProveedor->setCursorPosition(0);
    }
    // total_ and neto_ are left as they were for a kind without amounts.
    if (!PnMontos)
        return;
    // The total is the amount and its VAT; what is paid is the total less the withholdings, and less
    // the CREE too where the company did not withhold it itself yet.
    const db::Decimal monto_base = monto_cabeza(columnas_.monto);
    // An amount of 1000 with VAT of 190 gives a total of 1190; withholdings of 25, 28.50 and 10
    // leave a net of 1126.50.
    total_ = monto_base + monto_cabeza(columnas_.iva);
    neto_ = total_ - monto_cabeza(columnas_.rtfte) - monto_cabeza(columnas_.rtiva) - monto_cabeza(columnas_.rtica);
    // With CreeNeto::Siempre the CREE is subtracted whenever the kind has the column; with
    // SegunFecha cree_retenido() decides. Under the example above, a CREE of 4 would bring the net
    // to 1122.50. LbRetCree shows the withholding in either case, so the visible figures need not
    // add up to the net.
    if (columnas_.rtcree && (columnas_.cree_neto == CreeNeto::Siempre ||
                             (columnas_.cree_neto == CreeNeto::SegunFecha && cree_retenido())))
        neto_ = neto_ - monto_cabeza(columnas_.rtcree);
    LbMonto->setText(monto(monto_base));
    LbIva->setText(porcentaje_y_monto(monto_cabeza(columnas_.iva_porc), monto_cabeza(columnas_.iva)));
    LbRetFuente->setText(porcentaje_y_monto(monto_cabeza(columnas_.rtfte_porc), monto_cabeza(columnas_.rtfte)));
    LbRetIva->setText(porcentaje_y_monto(monto_cabeza(columnas_.rtiva_porc), monto_cabeza(columnas_.rtiva)));
    LbRetIca->setText(porcentaje_y_monto(monto_cabeza(columnas_.rtica_porc), monto_cabeza(columnas_.rtica)));
    if (LbRetCree)
        LbRetCree->setText(porcentaje_y_monto(monto_cabeza(columnas_.rtcree_porc), monto_cabeza(columnas_.rtcree)));
    LbTotal->setText(monto(total_));
    LbNeto->setText(monto(neto_));
    if (GbDescuento) {
        EdDtoFecha->setText(texto_cabeza(columnas_.dto_fecha));
        EdDtoValor->setText(porcentaje_y_monto(monto_cabeza(columnas_.dto_porc), monto_cabeza(columnas_.dto_monto)));
    }
}

// Answering true reports the key as taken, so a key stopped here does nothing and does not reach
// the base class.
bool TConsultaCxp::tecla_propia(int key)
{
    // No crossings here, and the notes only where the kind keeps them.
    if (key == Qt::Key_F8 || (key == Qt::Key_F12 && !con_notas_))
        return true;
    return TConsultaDocumento::tecla_propia(key);
}

bool TConsultaCxp::atajo_propio(int key, Qt::KeyboardModifiers modificadores)
{
    // Function keys go to functionKey with or without a modifier, so Ctrl+F5 acts as F5. Alt alone
    // and Shift+F6 are left to the base class. The comparison is with the exact modifier set:
    // Alt+Shift+F5 is not Alt alone and is handled here too.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12 && modificadores != Qt::AltModifier &&
        !(key == Qt::Key_F6 && modificadores == Qt::ShiftModifier))
        return functionKey(key);
    return TConsultaDocumento::atajo_propio(key, modificadores);
}

// === the supplier notes ==========================================================================

TConsultaNotaProveedor::TConsultaNotaProveedor(const documentos::Definicion &def, const ColumnasCxp &columnas,
                                               const ColumnasNota &nota, QWidget *parent)
    : TConsultaCxp(def, columnas, parent), nota_(nota)
{
    // First, because BtBases below needs PnMontos and its grid. A note's ColumnasCxp must
    // therefore name an amount column, or both would be null.
    cree_cxp();
    if (nota_.vence) {
        EdVence = caja_fecha(this, QStringLiteral("EdVence"));
        par_encabezado(0, 2, QStringLiteral("Vence:"), EdVence);
    }
    EdNumProv = caja_lectura(this, QStringLiteral("EdNumProv"));
    EdNumProv->setMaximumWidth(130);
    par_encabezado(2, 0, QStringLiteral("Doc. proveedor:"), EdNumProv);
    EdTrm = caja_lectura(this, QStringLiteral("EdTrm"));
    EdTrm->setMaximumWidth(130);
    // The caption is kept so that lea_configuracion can hide it together with its box.
    LbTrm = par_encabezado(2, 2, QStringLiteral("Tasa de cambio:"), EdTrm);
    // The centro column creates both boxes; the project and subcentre columns are then read along
    // with it.
    if (nota_.centro) {
        EdCentro = caja_lectura(this, QStringLiteral("EdCentro"));
        EdCentro->setMaximumWidth(130);
        EdSubcentro = caja_lectura(this, QStringLiteral("EdSubcentro"));
        par_encabezado(3, 0, QStringLiteral("Centro costo:"), en_fila({EdCentro, EdSubcentro}, 1));
    }
    if (nota_.tipoapl) {
        EdTipoApl = caja_lectura(this, QStringLiteral("EdTipoApl"));
        EdTipoApl->setMaximumWidth(90);
        EdNumApl = caja_lectura(this, QStringLiteral("EdNumApl"));
        par_encabezado(3, 2, QStringLiteral("Aplicar a:"), en_fila({EdTipoApl, EdNumApl}, 1));
    }
    EdFactura = caja_lectura(this, QStringLiteral("EdFactura"));
    par_encabezado(4, 0, QStringLiteral("Aplicar al costo de factura:"), EdFactura);

    // The VAT bases: asked for by the small button beside the amounts or F5, put away by "F5:Continuar"
    // or F5 again.
    BtBases = new QToolButton(PnMontos);
    BtBases->setObjectName(QStringLiteral("BtBases"));
    BtBases->setText(QStringLiteral("..."));
    BtBases->setToolTip(QStringLiteral("Bases de IVA"));
    BtBases->setFocusPolicy(Qt::NoFocus);
    rejilla_montos()->addWidget(BtBases, 1, 4);
    // The button just opens the bases and BtContinuar just closes them, although both go through
    // alterne_bases, which toggles; the checks on isHidden() keep the two from doing the opposite.
    connect(BtBases, &QToolButton::clicked, this, [this] {
        if (GbBases->isHidden())
            alterne_bases();
    });
    GbBases = new QGroupBox(QStringLiteral("Bases de IVA"), this);
    GbBases->setObjectName(QStringLiteral("GbBases"));
    auto *bases = new QGridLayout(GbBases);
    bases->setContentsMargins(4, 2, 4, 2);
    bases->setVerticalSpacing(1);
    auto figura = [this, bases](const char *nombre, const QString &titulo, int fila, int columna) {
        return cifra_en(bases, GbBases, nombre, titulo, fila, columna);
    };
    LbBase0 = figura("LbBase0", QStringLiteral("Base exenta:"), 0, 0);
    LbConsumo = figura("LbConsumo", QStringLiteral("Impoconsumo:"), 0, 1);
    LbBase1 = figura("LbBase1", QStringLiteral("Base 1:"), 1, 0);
    LbIva1 = figura("LbIva1", QStringLiteral("IVA 1:"), 1, 1);
    LbBase2 = figura("LbBase2", QStringLiteral("Base 2:"), 2, 0);
    LbIva2 = figura("LbIva2", QStringLiteral("IVA 2:"), 2, 1);
    LbBase3 = figura("LbBase3", QStringLiteral("Base 3:"), 3, 0);
    LbIva3 = figura("LbIva3", QStringLiteral("IVA 3:"), 3, 1);
    BtContinuar = new QPushButton(QStringLiteral("F5:Continuar"), GbBases);
    BtContinuar->setObjectName(QStringLiteral("BtContinuar"));
    bases->addWidget(BtContinuar, 4, 1, Qt::AlignRight);
    connect(BtContinuar, &QPushButton::clicked, this, [this] {
        if (!GbBases->isHidden())
            alterne_bases();
    });
    // Put away from the start, so the first F5 or click opens it.
    GbBases->hide();
    capa_principal()->insertWidget(capa_principal()->count() - 1, GbBases);
    // Left to the kind's constructor, and last in it, because cree_cxp returns before the note's
    // own boxes exist.
    termine_creacion();
}

TConsultaNotaProveedor::~TConsultaNotaProveedor() = default;

// Needs the boxes to exist already. The rate is still written to EdTrm when hidden; just its
// visibility depends on the setting.
void TConsultaNotaProveedor::lea_configuracion()
{
    // The exchange rate only where the company asks it in its payables documents.
    con_tasa_ = configurado("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CUENTAS POR PAGAR");
    LbTrm->setVisible(con_tasa_);
    EdTrm->setVisible(con_tasa_);
}

// Toggles the panel, and does nothing while no document is open. isHidden() tells whether the
// panel itself was put away, even if the window is not on screen, whereas isVisible() needs its
// parents shown as well; hence the focus moves to BtContinuar only when the panel can really be
// seen.
void TConsultaNotaProveedor::alterne_bases()
{
    if (!abierta())
        return;
    GbBases->setVisible(GbBases->isHidden());
    if (GbBases->isVisible())
        BtContinuar->setFocus();
}

void TConsultaNotaProveedor::muestre_encabezado_propio()
{
    // The amounts come first from the base class; what follows is the note's own data.
    TConsultaCxp::muestre_encabezado_propio();
    if (EdVence)
        EdVence->setText(texto_cabeza(nota_.vence));
    EdNumProv->setText(texto_cabeza(nota_.numprov));
    EdTrm->setText(monto(monto_cabeza(nota_.trm)));
    if (EdCentro) {
        // Empty codes are skipped so that no stray dash remains: project 01, no centre and
        // subcentre 05 read "01-05", and three empty codes leave the box blank.
        const QString proy = texto_cabeza(nota_.proy), centro = texto_cabeza(nota_.centro), subc = texto_cabeza(nota_.subc);
        QStringList partes;
        for (const QString &p : {proy, centro, subc})
            if (!p.isEmpty())
                partes << p;
        EdCentro->setText(partes.join(u'-'));
        QString nombre;
        // The name is looked up by all three codes, and just when there is a subcentre. A failed
        // query is handed to ENoManejada and leaves the name empty, so the rest of the note is
        // still shown.
        if (!subc.isEmpty()) {
            try {
                nombre = fdm->Velquor
                             .selectValue(QStringLiteral("select SUBC_NOM from SUBCENTROS where PROY_COD = ? and CENT_COD = ? and SUBC_COD = ?"),
                                          {proy, centro, subc})
                             .toString()
                             .trimmed();
            } catch (const std::exception &e) {
                fdm->ENoManejada(e);
            }
        }
        EdSubcentro->setText(nombre);
        EdSubcentro->setCursorPosition(0);
    }
    if (EdTipoApl) {
        // The kind of document the note applies to, by the short name the payables module gives it.
        const int tipo = texto_cabeza(nota_.tipoapl).toInt();
        EdTipoApl->setText(tipo == 52   ? QStringLiteral("NOTACRPR")
                           : tipo == 24 ? QStringLiteral("DEVOLPRV")
                           : tipo == 55 ? QStringLiteral("ANTICPRV")
                                        : QString());
        EdNumApl->setText(texto_cabeza(nota_.numapl));
    }
    // The purchase invoice whose cost the note adjusts, by its visible number.
    const int factura = texto_cabeza(nota_.facid).toInt();
    EdFactura->setText(factura > 0 ? fdm->num_documento(21, factura) : QString());
    // Filled even while the panel is put away, so that alterne_bases has nothing to read when it
    // opens it.
    LbBase0->setText(monto(monto_cabeza(nota_.base0)));
    LbBase1->setText(monto(monto_cabeza(nota_.base1)));
    LbIva1->setText(monto(monto_cabeza(nota_.iva1)));
    LbBase2->setText(monto(monto_cabeza(nota_.base2)));
    LbIva2->setText(monto(monto_cabeza(nota_.iva2)));
    LbBase3->setText(monto(monto_cabeza(nota_.base3)));
    LbIva3->setText(monto(monto_cabeza(nota_.iva3)));
    LbConsumo->setText(monto(monto_cabeza(nota_.consumo)));
    for (QLineEdit *e : {EdNumProv, EdFactura})
        e->setCursorPosition(0);
}

bool TConsultaNotaProveedor::tecla_propia(int key)
{
    // Taken before the base classes see it, so on a note F5 means the VAT bases. It counts as
    // handled even when no document is open and alterne_bases returned at once.
    if (key == Qt::Key_F5) {
        alterne_bases();
        return true;
    }
    return TConsultaCxp::tecla_propia(key);
}
