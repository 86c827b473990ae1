#include "sales/buscfactura.h"

#include "documents/definicion.h"
#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "receivables/dmcja.h"
#include "sales/consfactventa.h"
#include "sales/dmfact.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVariant>

#include <exception>

namespace {

// Screens of other areas, opened by name when the program has them.
const QString kBfConsulta = QStringLiteral("Tfconsfactventa");
const QString kBfRecibo = QStringLiteral("Tfrecicajarut");
const QString kBfEntregas = QStringLiteral("Tfentregadoc");
const QString kBfAbonos = QStringLiteral("Tfabonoscli");
const QString kBfCruces = QStringLiteral("Tfcrucesdoc");
const QString kBfNotas = QStringLiteral("Tfnotasdoc");

// The cash rights' refusal (a capital C, as the cash screens say it).
const QString kBfAccesoCaja = QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema.");

// The "Buscar por" choices the definition names, by position: number, date, customer and the three
// columns the fourth choice may search; the screen shows the first three and the fourth of the settings.
constexpr int kBfVendedor = 3;
constexpr int kBfProyecto = 4;
constexpr int kBfReferencia = 5;

bool bf_si(const char *modulo, const char *seccion, const char *clave)
{
    return fdm && fdm->configuracion(QString::fromUtf8(modulo), QString::fromUtf8(seccion), QString::fromUtf8(clave)).trimmed() ==
                      QLatin1String("SI");
}

}  // namespace

Tfbuscfactura::Tfbuscfactura(QWidget *parent) : TBusquedaDocumento(facturas_venta::definicion(), parent)
{
    setObjectName(QStringLiteral("Tfbuscfactura"));
    if (fdm) {
        tome_modo_seleccion();
    }
    cree_controles();
    if (fdm && !fdm->valide_acceso(def.acceso.modulo, def.acceso.consultar)) {
        ui::dialogs().information(kAccesoNoPermitido);
        cerrando_ = true;
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    }
}

Tfbuscfactura::~Tfbuscfactura() = default;

void Tfbuscfactura::cree_controles()
{
    GrDocumentos->setSelectionTextColours(Qt::white, Qt::yellow);
    GrDocumentos->installEventFilter(this);
    ponga_cuarta_opcion();

    // "Sólo sin entregar" beside the search's own boxes.
    CbSinEntregar = terceros_comun::casilla(QStringLiteral("Sólo sin entregar"), this, "CbSinEntregar");
    if (auto *casillas = CbFiltros->parentWidget() ? CbFiltros->parentWidget()->layout() : nullptr) {
        // The row of the search's boxes holds "Habilitar filtros": the new box goes after it.
        const QList<QHBoxLayout *> filas = casillas->findChildren<QHBoxLayout *>();
        for (QHBoxLayout *f : filas)
            if (f->indexOf(CbFiltros) >= 0) {
                f->insertWidget(f->indexOf(CbFiltros) + 1, CbSinEntregar);
                break;
            }
    }
    connect(CbSinEntregar, &QCheckBox::toggled, this, [this] {
        // Ticked or unticked: read again, newest date first.
        por_fecha_ = true;
        relea(false);
        por_fecha_ = false;
        actualice_pie();
    });

    LbPie = new QLabel(this);
    LbPie->setObjectName(QStringLiteral("LbPie"));
    if (auto *capa = qobject_cast<QBoxLayout *>(layout()))
        capa->insertWidget(capa->indexOf(GrDocumentos) + 1, LbPie);
    connect(CBusccomp, &QAbstractItemModel::modelReset, this, [this] { actualice_pie(); });

    BtSeleccionar = terceros_comun::boton(QStringLiteral("Enter:Seleccionar"), this, "BtSeleccionar");
    BtRecibo = terceros_comun::boton(QStringLiteral("F5: Recibo"), this, "BtRecibo");
    BtEntrega = terceros_comun::boton(QStringLiteral("F6: Entrega"), this, "BtEntrega");
    BtAbonos = terceros_comun::boton(QStringLiteral("F7: Abonos"), this, "BtAbonos");
    BtCruces = terceros_comun::boton(QStringLiteral("F8: cruces"), this, "BtCruces");
    BtNotas = terceros_comun::boton(QStringLiteral("F12:Notas"), this, "BtNotas");
    int posicion = 1;
    for (QPushButton *b : {BtSeleccionar, BtRecibo, BtEntrega, BtAbonos, BtCruces, BtNotas})
        fila_teclas()->insertWidget(posicion++, b);
    BtSeleccionar->setVisible(seleccion_);
    RegistroPantallas::instancia().enlace(BtRecibo, kBfRecibo);
    RegistroPantallas::instancia().enlace(BtEntrega, kBfEntregas);
    RegistroPantallas::instancia().enlace(BtAbonos, kBfAbonos);
    RegistroPantallas::instancia().enlace(BtCruces, kBfCruces);
    RegistroPantallas::instancia().enlace(BtNotas, kBfNotas);
    connect(BtSeleccionar, &QPushButton::clicked, this, [this] { seleccione(); });
    connect(BtRecibo, &QPushButton::clicked, this, [this] { recibo(); });
    connect(BtEntrega, &QPushButton::clicked, this, [this] { entrega(); });
    connect(BtAbonos, &QPushButton::clicked, this, [this] { abonos(); });
    connect(BtCruces, &QPushButton::clicked, this, [this] { abra_cruces(); });
    connect(BtNotas, &QPushButton::clicked, this, [this] { notas(); });
}

// The fourth choice by the settings: the customer's detail, else the project, else the seller; the two
// others are left out of the group and the one kept stands where the fourth choice stands.
void Tfbuscfactura::ponga_cuarta_opcion()
{
    const bool detalle = bf_si("FACTURACION", "FACTURAS", "BUSCAR FACTURAS POR DETALLE DEL CLIENTE EN LUGAR DE POR VENDEDOR");
    const bool proyecto = bf_si("FACTURACION", "DOCUMENTOS", "AGRUPAR DOCUMENTOS DE VENTAS POR PROYECTO/NEGOCIO");
    const int cuarta = detalle ? kBfReferencia : proyecto ? kBfProyecto : kBfVendedor;
    cuarta_ = TBusquedaDocumento::opciones(def).value(cuarta).columna;
    for (int i : {kBfVendedor, kBfProyecto, kBfReferencia}) {
        QAbstractButton *b = RgBuscar->button(i);
        if (!b)
            continue;
        if (i != cuarta) {
            RgBuscar->removeButton(b);
            b->hide();
            continue;
        }
        if (auto *rejilla = b->parentWidget() ? qobject_cast<QGridLayout *>(b->parentWidget()->layout()) : nullptr) {
            rejilla->removeWidget(b);
            rejilla->addWidget(b, 1, 1);
        }
    }
}

// The count of the invoices listed and the sums of their VAT and total.
void Tfbuscfactura::actualice_pie()
{
    if (!LbPie)
        return;
    db::Decimal iva(0), total(0);
    const int n = CBusccomp->isActive() ? CBusccomp->recordCount() : 0;
    const int ci = CBusccomp->fieldIndex(QStringLiteral("FACT_IVAMONTO"));
    const int ct = CBusccomp->fieldIndex(QStringLiteral("FACT_TOTAL"));
    for (int r = 0; r < n; ++r) {
        const QVariantList fila = CBusccomp->rowValues(r);
        iva += db::toDecimalOrZero(fila.value(ci));
        total += db::toDecimalOrZero(fila.value(ct));
    }
    const db::NumberFormat entero = db::NumberFormat::fromPattern(QStringLiteral("#,###"));
    const db::NumberFormat monto = db::NumberFormat::fromPattern(QStringLiteral("#,###.00"));
    LbPie->setText(QStringLiteral("Facturas: %1    IVA: %2    Total: %3")
                       .arg(entero.format(db::Decimal(n)), monto.format(iva), monto.format(total)));
}

// --- the list ------------------------------------------------------------------------------------

// Without a text, the days the company searches back; "Sólo sin entregar", the live invoices no live
// route sheet carries (a line of it not annulled) or resold.
TBusquedaDocumento::Consulta Tfbuscfactura::condicion_propia() const
{
    Consulta c;
    QStringList partes;
    if (cerrando_)
        partes << QStringLiteral("1 = 0");
    if (EdBuscar->text().isEmpty() && fdm) {
        const int dias = fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("DOCUMENTOS"),
                                            QStringLiteral("NUMERO DE DIAS PARA BUSCAR DOCUMENTOS"))
                             .trimmed()
                             .toInt();
        if (dias > 0) {
            partes << QStringLiteral("e.FACT_FECHA >= :DESDE");
            c.nombres << QStringLiteral("DESDE");
            c.valores << db::Clock::today().addDays(-dias);
        }
    }
    if (CbSinEntregar && CbSinEntregar->isChecked())
        partes << QStringLiteral(
            "e.FACT_ANULADO = 'N' "
            "and not exists (select 1 from RUTERO_DETALLE d join RUTERO r on r.RUTE_ID = d.RUTE_ID "
            "where d.RUTD_FACTID = e.FACT_ID and d.RUTE_ID + 0 > 0 and coalesce(d.RUTD_ANULADO, 'N') = 'N' and r.RUTE_ANULADO = 'N') "
            "and not exists (select 1 from RUTERO_REFACTURA x join RUTERO r on r.RUTE_ID = x.RUTE_ID "
            "where x.RUTF_IDFACT = e.FACT_ID and x.RUTE_ID + 0 > 0 and coalesce(x.RUTF_ANULADO, 'N') = 'N' and r.RUTE_ANULADO = 'N')");
    c.sql = partes.join(QStringLiteral(" and "));
    return c;
}

// Newest ids first on opening; "&Buscar" by the column searched, from its end; "Sólo sin entregar"
// changed, newest date first.
QString Tfbuscfactura::orden_propio(bool reciente) const
{
    if (por_fecha_)
        return QStringLiteral("e.FACT_FECHA desc, e.FACT_ID desc");
    if (reciente)
        return QStringLiteral("e.FACT_ID desc");
    return QStringLiteral("%1 desc, e.FACT_ID desc");
}

// --- annulling -----------------------------------------------------------------------------------

// Once the user said yes to the annulment of a live invoice: not while another document uses it (a
// live return, a live route sheet); paid by exactly one live receipt, that receipt is annulled with it
// when the user wants and may (CAJA 22). Paid by two or more, nothing is asked.
bool Tfbuscfactura::confirme_anulacion(qint64 id, bool borrar)
{
    recibo_ = 0;
    if (borrar || !fdm)
        return true;
    try {
        const QString uso = fdm->Velquor.selectValue(QStringLiteral("select DOCUMENTO from USO_FACTURA(?)"), {id}).toString();
        if (!uso.isEmpty()) {
            ui::dialogs().information(QStringLiteral("No se puede anular la factura ya que fue utilizada en: ") + uso);
            return false;
        }
        const QList<db::Row> recibos = fdm->Velquor.select(
            QStringLiteral("select distinct r.RECA_ID, r.PREF_PRE, r.RECA_NUMERO from RECIBOS_CAJA r "
                           "join RECIBOS_CAJA_DETALLE d on d.RECA_ID = r.RECA_ID "
                           "where r.RECA_ANULADO = 'N' and d.RCDE_TIPODOC = 31 and d.RCDE_IDDOC = ?"),
            {id});
        if (recibos.size() != 1)
            return true;
        const db::Row &r = recibos.first();
        if (ui::dialogs().question(QStringLiteral("La factura ya fue cancelada con el recibo ") + r.text(1).trimmed() + r.text(2).trimmed() +
                                       QStringLiteral(". Desea anular el recibo?"),
                                   {}, ui::Answer::Yes | ui::Answer::No, ui::Answer::No) != ui::Answer::Yes)
            return false;
        if (!fdm->valide_acceso(QStringLiteral("CAJA"), 22)) {
            ui::dialogs().information(kBfAccesoCaja);
            return false;
        }
        recibo_ = r.value(0).toLongLong();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

// The receipt (when one goes with it) and the invoice in the annulment's one transaction: the invoice
// through its procedure, which refuses it while another document uses it; a receipt annulled or an
// invoice changed meanwhile by another user leaves both as they were.
int Tfbuscfactura::escriba_cambio(db::Transaction &tr, qint64 id, bool borrar)
{
    if (borrar) {
        db::Statement s(tr, QStringLiteral("execute procedure BORRE_FACTURA ?"));
        s.bindAll({id});
        s.execute();
        return s.value(0).toInt();
    }
    if (recibo_ > 0) {
        db::Statement r(tr, QStringLiteral("update RECIBOS_CAJA set RECA_ANULADO = 'S', RECA_USUARIO = ? where RECA_ID = ? and RECA_ANULADO = 'N'"));
        r.bindAll({fdm->usuario_actual, recibo_});
        r.execute();
        if (r.affectedRows() != 1)
            return 0;
    }
    db::Statement s(tr, QStringLiteral("execute procedure ANULE_FACTURA ?"));
    s.bindAll({id});
    s.execute();
    return s.value(0).toInt();
}

// --- what the user does --------------------------------------------------------------------------

bool Tfbuscfactura::recibo()
{
    const qint64 id = id_actual();
    // Nothing while the receipt is not part of the program (its button stays disabled).
    if (id <= 0 || !fdm || !fdmfact || !RegistroPantallas::instancia().existe(kBfRecibo))
        return false;
    if (!fdm->valide_acceso(QStringLiteral("CAJA"), 20)) {
        ui::dialogs().information(kBfAccesoCaja);
        return false;
    }
    try {
        const db::Row f = fdm->Velquor.selectOne(QStringLiteral("select PREF_PRE, FACT_NUMERO, TERC_NIT from FACTURAS where FACT_ID = ?"), {id});
        if (f.isEmpty())
            return false;
        const db::Row v = fdm->Velquor.selectOne(QStringLiteral("select ERROR from BUSCA_ID_DOC_CARTERA(31, ?, ?, ?, ?, 0)"),
                                                 {f.text(0).trimmed(), f.text(1).trimmed(), f.text(2).trimmed(), db::Clock::today()});
        if (v.isEmpty())
            return false;
        const int error = v.value(0).toInt();
        static const char *const kMensajes[] = {nullptr, "No se encontró el documento indicado.", "El documento indicado pertenece a otro Cliente.",
                                                "La fecha del abono es anterior al documento.", "Documento totalmente cancelado."};
        if (error != 0) {
            if (error >= 1 && error <= 4)
                ui::dialogs().information(QString::fromUtf8(kMensajes[error]));
            return false;
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    fdmfact->id_factura = QString::number(id);
    // A new receipt.
    if (fdmcja)
        fdmcja->id_recibo_caja.clear();
    abra_pantalla(kBfRecibo, true);
    return true;
}

void Tfbuscfactura::entrega()
{
    if (!RegistroPantallas::instancia().existe(kBfEntregas) || !fdm)
        return;
    if (!fdm->valide_acceso(QStringLiteral("FACTURACION"), 24)) {
        ui::dialogs().information(kAccesoNoPermitido);
        close();
        return;
    }
    abra_pantalla(kBfEntregas);
}

void Tfbuscfactura::abra_con_documento(const QString &clase)
{
    const qint64 id = id_actual();
    if (id <= 0 || !fdm || !RegistroPantallas::instancia().existe(clase))
        return;
    fdm->tipo_documento_consulta = QStringLiteral("31");
    fdm->id_documento_consulta = QString::number(id);
    abra_pantalla(clase);
}

void Tfbuscfactura::abonos() { abra_con_documento(kBfAbonos); }

void Tfbuscfactura::notas() { abra_con_documento(kBfNotas); }

// --- keys ----------------------------------------------------------------------------------------

bool Tfbuscfactura::functionKey(int key)
{
    // While the reason of an annulment is asked, the family's search keeps the keys (F5 continues).
    if (panel_razon_visible())
        return TBusquedaDocumento::functionKey(key);
    switch (key) {
    case Qt::Key_F5:
        recibo();
        return true;
    case Qt::Key_F6:
    case Qt::Key_F12:
        // Their buttons act on a click only.
        return true;
    case Qt::Key_F7:
        if (BtAbonos->isEnabled())
            abonos();
        return true;
    case Qt::Key_F8:
        abra_cruces();
        return true;
    default:
        return TBusquedaDocumento::functionKey(key);
    }
}

bool Tfbuscfactura::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the list, while neither the filter row nor the reason panel shows: the pick, or the
    // consultation.
    if (watched == GrDocumentos && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            if (!CbFiltros->isChecked() && !panel_razon_visible()) {
                if (seleccion_)
                    seleccione();
                else
                    consulte();
            }
            return true;
        }
    }
    return TBusquedaDocumento::eventFilter(watched, event);
}
