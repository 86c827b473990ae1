#include "sales/revision_precios.h"

#include "documents/grabacion.h"
#include "documents/prefijos.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/statusline.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

#include <stdexcept>

namespace revision_precios {

namespace {

documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = kTipo;
    d.clase_nuevo = QStringLiteral("Tfreviprecios");
    d.clase_consulta = QStringLiteral("Tfconsreviprecios");
    d.clase_busqueda = QStringLiteral("Tfbuscrevision");
    d.clase_impresion = QStringLiteral("Tfimprrevision");
    d.tabla = QStringLiteral("REVISION_PRECIOS");
    d.tabla_detalle = QStringLiteral("REVPRECIOS_DETALLE");
    d.conjunto = QStringLiteral("CRevision");
    d.conjunto_detalle = QStringLiteral("CDetalle");
    d.proveedor = QStringLiteral("TRevisionPrecios");
    d.proveedor_detalle = QStringLiteral("TRevPreciosDetalle");
    d.proveedor_busqueda = QStringLiteral("QBuscRevision");
    // No warehouse, third party, concept or reference: the list and the period are the revision's own.
    d.cab.id = QStringLiteral("RVPR_ID");
    d.cab.prefijo = QStringLiteral("RVPR_PREF");
    d.cab.numero = QStringLiteral("RVPR_NUMERO");
    d.cab.fecha = QStringLiteral("RVPR_FECHA");
    d.cab.usuario = QStringLiteral("RVPR_USUARIO");
    d.cab.anulado = QStringLiteral("RVPR_ANULADO");
    // Lines: the item and its prices, no warehouse, lot or unit conversion.
    d.det.item = QStringLiteral("RVPD_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.descripcion = QStringLiteral("RVPD_DESC");
    d.det.anulado = QStringLiteral("RVPR_ANULADO");
    d.columnas_detalle = {QStringLiteral("ARTI_COD"),     QStringLiteral("RVPD_DESC"),     QStringLiteral("RVPD_UNIDAD"),
                          QStringLiteral("RVPD_PRVIEJO"), QStringLiteral("RVPD_COSTO"),    QStringLiteral("RVPD_PORC"),
                          QStringLiteral("RPVD_SUGERIDO"), QStringLiteral("RVPR_PRNUEVO")};
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("RVPR_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("RVPR_FECHA")}};
    d.opcion_busqueda_inicial = 0;
    d.cambie_id = "CAMBIE_ID_REVPRECIO";
    // It moves no stock and posts nothing: no posting procedure, no copy letter.
    d.acceso.modulo = QStringLiteral("FACTURACION");
    d.acceso.nuevo = 3;
    d.acceso.anular = 3;
    d.acceso.confirmar = 3;
    d.vocabulario.titulo = QStringLiteral("Revisión de precios");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta Revisión de precios");
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de revisiones de precios");
    d.vocabulario.borrador =
        QStringLiteral("Se encontró una revisión previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?");
    d.vocabulario.pregunta_anular = QStringLiteral(
        "Por seguridad la anulación de este documento no reversará los cambios de precios. Esta seguro de anular la Revisión ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente la Revisión ");
    d.vocabulario.exportacion = QStringLiteral("RevisionPrecios");
    d.vocabulario.exportacion_consulta = QStringLiteral("ConsultaRevisionPrecios");
    d.vocabulario.exportacion_busqueda = QStringLiteral("BuscRevisionPrecios");
    d.vocabulario.documento_copia = QStringLiteral("Revisión No.");
    d.vocabulario.sustantivo = QStringLiteral("revisión");
    d.vocabulario.titulo_anulado = QStringLiteral("Anulado");
    d.ranura = []() -> QString & { return fdmArt->id_revision_precios; };
    return d;
}

}  // namespace

void registre_documento_revision() { documentos::definicion_registrada(kTipo, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(kTipo, defina); }

int sucursal_lista(int lista)
{
    const db::Row r =
        fdm->Velquor.selectOne(QStringLiteral("select coalesce(SUCU_ID, 0) from LISTA_PRECIOS where LIPR_COD = ?"), {lista});
    return r.isEmpty() ? 0 : r.value(0).toInt();
}

bool replicacion_inmediata() { return TReplicador::maestros_activos(true); }

bool acceso_revision() { return fdm && fdm->valide_acceso(QStringLiteral("FACTURACION"), 3); }

TReplicador::Resultado replique(int lista, int sucursal, const QList<Precio> &precios,
                                const std::function<void(const QString &texto)> &avance)
{
    TReplicador::Resultado r;
    if (precios.isEmpty())
        return r;
    TReplicador rep(fdm->Velquor, fdm->ConReplica);
    QList<db::Row> companias;
    try {
        companias = fdm->Velquor.select(
            QStringLiteral("select RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR from REPLICA_COMPANIA "
                           "where coalesce(SUCU_ID, 0) = 0 or (? <> 0 and SUCU_ID = ?) order by RPCO_COD"),
            {sucursal, sucursal});
    } catch (const std::exception &e) {
        TReplicador::Mensaje m;
        m.tipo = TReplicador::Mensaje::Tipo::Error;
        m.texto = QString::fromUtf8(e.what());
        if (const auto *d = dynamic_cast<const db::DbError *>(&e))
            m.codigos = d->codes();
        r.mensajes << m;
        return r;
    }
    // The items once each, in code order.
    QStringList articulos;
    {
        QSet<QString> vistos;
        for (const Precio &p : precios)
            if (!vistos.contains(p.articulo)) {
                vistos.insert(p.articulo);
                articulos << p.articulo;
            }
        articulos.sort();
    }
    TReplicador::Copia copia;
    for (const Precio &p : precios) {
        const QVariantList valores{QVariant::fromValue(p.nuevo), p.articulo, lista};
        copia << [valores](db::Transaction &tr) {
            db::Statement s(tr, QStringLiteral("UPDATE PRECIOS_ARTICULO SET PRAR_FIJO = ? where ARTI_COD = ? and LIPR_COD = ?"));
            s.bindAll(valores);
            s.execute();
        };
    }
    for (const db::Row &cia : companias) {
        const QString cod = cia.text(0).trimmed();
        const QString nombre = cia.text(1);
        const QString servidor = cia.text(2);
        QList<int> filas;
        try {
            for (const QString &a : articulos)
                filas << rep.registre_pendiente(u'P', a, cod, servidor);
        } catch (const std::exception &e) {
            // Without its rows a copy could be lost unnoticed: this company is not tried.
            TReplicador::Mensaje m;
            m.tipo = TReplicador::Mensaje::Tipo::Error;
            m.texto = QString::fromUtf8(e.what());
            r.mensajes << m;
            r.pendientes << cod;
            continue;
        }
        r.pendientes << cod;
        if (!rep.conecte_replica({rep.base_maestro(servidor, cod), nombre, TReplicador::Credencial::Replicacion}, r))
            continue;
        if (avance)
            avance(QStringLiteral("Actualizando información en la compañia ") + nombre + QStringLiteral(" ..."));
        const bool hecho = rep.ejecute(copia, r);
        fdm->ConReplica.close();
        if (avance)
            avance(QString());
        if (!hecho)
            continue;
        try {
            for (int id : filas)
                rep.quite_pendiente(id, u'P', cod);
        } catch (const std::exception &) {
            // The copy is there; the rows stay and a retry finds it done.
            continue;
        }
        r.pendientes.removeLast();
        r.replicadas << cod;
    }
    return r;
}

}  // namespace revision_precios

// === PantallaRevision =================================================================================

namespace {

QLineEdit *caja_revision(QWidget *padre, const char *nombre, bool solo_lectura)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    if (solo_lectura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

}  // namespace

// The revision's steps of the family's save: it posts nothing, so the sequence is the lines, their check,
// the id, the write (with the prices of a confirmed revision applied inside it), the copy and the print.
class PantallaRevision::Pasos : public documentos::PasosGrabacion {
public:
    explicit Pasos(PantallaRevision &pantalla)
        : documentos::PasosGrabacion(revision_precios::definicion(), pantalla.CRevision), p_(pantalla)
    {
    }

    QString prefijo_documento() const override { return p_.CbPrefijo->currentText(); }
    QDate fecha_documento() const override { return p_.DtFecha->date(); }
    bool cierre_linea() override { return p_.cierre_lineas() && documentos::PasosGrabacion::cierre_linea(); }
    // A revision may be stored without lines (nothing ticked), as a header of its period.
    bool lineas_requeridas() const override { return false; }
    bool verifique_lineas() override { return p_.verifique_revision(); }
    void antes_de_escribir() override { p_.antes_de_escribir(); }
    // The prices of a confirmed revision are written with it, once (the database's procedure), inside the
    // write's transaction: confirming and the new prices commit together or not at all.
    QString verifique_en_escritura(db::Transaction &tr) override
    {
        db::Statement ap(tr, QStringLiteral("execute procedure APLIQUE_REVISION_PRECIOS ?"));
        ap.bindAll({encabezado().value(QStringLiteral("RVPR_ID")).toInt()});
        ap.execute();
        return {};
    }
    void numero_dado(const QString &numero) override
    {
        if (!numero.isEmpty())
            p_.EdNumero->setText(numero);
    }
    // The copy of a confirmed revision's prices to the companies of the list's branch.
    void copie(int) override
    {
        if (encabezado().text(QStringLiteral("RVPR_CONFIRMA")) == QLatin1String("S"))
            p_.replique_lineas();
    }
    void imprima(int) override { p_.imprima(); }
    void siguiente() override { p_.ui::ScreenBase::leave(); }

private:
    PantallaRevision &p_;
};

PantallaRevision::PantallaRevision(QWidget *parent) : ui::ScreenBase(parent)
{
    CPrefijo = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CPrefijo"), this);
    CPrefijo->setObjectName(QStringLiteral("CPrefijo"));
    CPrefijo->setProviderName(QStringLiteral("TPrefijo"));
    CPrefijo->setReadOnly(true);
    CRevision = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CRevision"), this);
    CRevision->setObjectName(QStringLiteral("CRevision"));
    CRevision->setProviderName(QStringLiteral("TRevisionPrecios"));
    CRevision->setCommandText(QStringLiteral("SELECT * FROM REVISION_PRECIOS WHERE RVPR_ID = :ID"));
    CRevision->setUpdateTable(QStringLiteral("REVISION_PRECIOS"));
    CRevision->setKeyFields({QStringLiteral("RVPR_ID")});
    CDetalle = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CDetalle"), this);
    CDetalle->setObjectName(QStringLiteral("CDetalle"));
    CDetalle->setProviderName(QStringLiteral("TRevPreciosDetalle"));
    CDetalle->setCommandText(QStringLiteral("SELECT * FROM REVPRECIOS_DETALLE WHERE RVPR_ID = :RVPR_ID ORDER BY RVPD_ITEM"));
    CDetalle->setUpdateTable(QStringLiteral("REVPRECIOS_DETALLE"));
    CDetalle->setKeyFields({QStringLiteral("RVPR_ID"), QStringLiteral("RVPD_ITEM")});
    CRevision->addDetail(CDetalle, {QStringLiteral("RVPR_ID")});
    pasos_ = std::make_unique<Pasos>(*this);
    grabacion_ = std::make_unique<documentos::GrabacionDocumento>(*pasos_);
}

PantallaRevision::~PantallaRevision() = default;

int PantallaRevision::id_revision() const { return CRevision->isActive() ? CRevision->value(QStringLiteral("RVPR_ID")).toInt() : 0; }

bool PantallaRevision::confirmada_en_pantalla() const { return CkConfirmado && CkConfirmado->isChecked(); }

bool PantallaRevision::lea_lista(int lista)
{
    lista_ = lista;
    try {
        const db::Row r = fdm->Velquor.selectOne(
            QStringLiteral("select lipr_nom, lipr_margen, lipr_util, lipr_modif, coalesce(sucu_id, 0) from lista_precios "
                           "where lipr_cod = ?"),
            {lista});
        if (r.isEmpty())
            return false;
        EdLista->setText(r.text(0));
        EdMargen->setText(db::formatDisplay(r.value(1), 2));
        EdUtilidad->setText(db::formatDisplay(r.value(2), 2));
        CkIvaIncluido->setChecked(r.text(3) == QLatin1String("S"));
        sucursal_lista_ = r.value(4).toInt();
        return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

void PantallaRevision::cree_encabezado(QGridLayout *capa, bool prefijos_editables)
{
    EdLista = caja_revision(this, "EdLista", true);
    EdUtilidad = caja_revision(this, "EdUtilidad", true);
    EdMargen = caja_revision(this, "EdMargen", true);
    CkIvaIncluido = new QCheckBox(QStringLiteral("Iva incluido:"), this);
    CkIvaIncluido->setObjectName(QStringLiteral("CkIvaIncluido"));
    CkIvaIncluido->setEnabled(false);
    CbPrefijo = new QComboBox(this);
    CbPrefijo->setObjectName(QStringLiteral("CbPrefijo"));
    CbPrefijo->setEnabled(prefijos_editables);
    EdNumero = caja_revision(this, "EdNumero", !prefijos_editables);
    EdNumero->setMaxLength(6);
    DtFecha = new ui::DateBox(db::Clock::today(), this);
    DtFecha->setObjectName(QStringLiteral("DtFecha"));
    DtDesde = new ui::DateBox(db::Clock::today(), this);
    DtDesde->setObjectName(QStringLiteral("DtDesde"));
    DtHasta = new ui::DateBox(db::Clock::today(), this);
    DtHasta->setObjectName(QStringLiteral("DtHasta"));
    CkConfirmado = new QCheckBox(QStringLiteral("Confirmado"), this);
    CkConfirmado->setObjectName(QStringLiteral("CkConfirmado"));
    capa->addWidget(new QLabel(QStringLiteral("Lista de precios:"), this), 0, 0);
    capa->addWidget(EdLista, 0, 1, 1, 3);
    capa->addWidget(new QLabel(QStringLiteral("Utilidad:"), this), 0, 4);
    capa->addWidget(EdUtilidad, 0, 5);
    capa->addWidget(new QLabel(QStringLiteral("Margen:"), this), 0, 6);
    capa->addWidget(EdMargen, 0, 7);
    capa->addWidget(CkIvaIncluido, 0, 8);
    auto *lbPrefijo = new QLabel(QStringLiteral("Prefijo:"), this);
    lbPrefijo->setBuddy(CbPrefijo);
    capa->addWidget(lbPrefijo, 1, 0);
    capa->addWidget(CbPrefijo, 1, 1);
    capa->addWidget(new QLabel(QStringLiteral("Número:"), this), 1, 2);
    capa->addWidget(EdNumero, 1, 3);
    capa->addWidget(new QLabel(QStringLiteral("Fecha:"), this), 1, 4);
    capa->addWidget(DtFecha, 1, 5);
    capa->addWidget(CkConfirmado, 1, 8);
    capa->addWidget(new QLabel(QStringLiteral("Verificar Desde:"), this), 2, 0);
    capa->addWidget(DtDesde, 2, 1);
    capa->addWidget(new QLabel(QStringLiteral("Hasta:"), this), 2, 2);
    capa->addWidget(DtHasta, 2, 3);
    connect(CbPrefijo, &QComboBox::currentIndexChanged, this, [this] { prefijo_elegido(); });
}

void PantallaRevision::prefijo_elegido()
{
    if (cargando_ || !CbPrefijo->isEnabled())
        return;
    EdNumero->setText(documentos::numero_propuesto(*CPrefijo, revision_precios::kTipo, CbPrefijo->currentText()));
}

QStringList PantallaRevision::lea_prefijos()
{
    QStringList prefijos;
    try {
        documentos::abra_prefijos_usuario(*CPrefijo, revision_precios::kTipo);
        const int columna = CPrefijo->fieldIndex(QStringLiteral("PREF_PRE"));
        for (int i = 0; i < CPrefijo->recordCount(); ++i)
            prefijos << CPrefijo->rowValues(i).value(columna).toString().trimmed();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return prefijos;
}

bool PantallaRevision::abra_revision(int id)
{
    try {
        CRevision->close();
        CRevision->setParam(QStringLiteral("ID"), id);
        if (!CRevision->open())
            return false;
        CDetalle->fetchAll();
        return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

void PantallaRevision::muestre_encabezado()
{
    cargando_ = true;
    const QString prefijo = CRevision->text(QStringLiteral("RVPR_PREF")).trimmed();
    if (CbPrefijo->findText(prefijo) < 0)
        CbPrefijo->addItem(prefijo);
    CbPrefijo->setCurrentText(prefijo);
    EdNumero->setText(CRevision->text(QStringLiteral("RVPR_NUMERO")).trimmed());
    DtFecha->setDate(CRevision->value(QStringLiteral("RVPR_FECHA")).toDate());
    DtDesde->setDate(CRevision->value(QStringLiteral("RVPR_FECINI")).toDate());
    DtHasta->setDate(CRevision->value(QStringLiteral("RVPR_FECFIN")).toDate());
    CkConfirmado->setChecked(CRevision->text(QStringLiteral("RVPR_CONFIRMA")) == QLatin1String("S"));
    cargando_ = false;
}

void PantallaRevision::escriba_encabezado()
{
    for (ui::DateBox *d : {DtFecha, DtDesde, DtHasta})
        d->commitTyped();
    if (CRevision->state() == db::ClientDataSet::Browse)
        CRevision->edit();
    CRevision->setValue(QStringLiteral("RVPR_PREF"), CbPrefijo->currentText());
    CRevision->setValue(QStringLiteral("RVPR_NUMERO"), EdNumero->text().trimmed());
    CRevision->setValue(QStringLiteral("RVPR_FECHA"), DtFecha->date());
    CRevision->setValue(QStringLiteral("RVPR_FECINI"), DtDesde->date());
    CRevision->setValue(QStringLiteral("RVPR_FECFIN"), DtHasta->date());
    const QString confirmado = CkConfirmado->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (CRevision->text(QStringLiteral("RVPR_CONFIRMA")) != confirmado)
        CRevision->setValue(QStringLiteral("RVPR_CONFIRMA"), confirmado);
}

bool PantallaRevision::grabe()
{
    if (!CRevision->isActive() || CRevision->isEmpty())
        return false;
    ultima_ = grabacion_->ejecute();
    // A failed write leaves the header as typed, to be saved again.
    if (!grabacion_->guardada() && CRevision->state() == db::ClientDataSet::Browse)
        CRevision->edit();
    return ultima_.grabada;
}

QList<revision_precios::Precio> PantallaRevision::precios_lineas() const
{
    QList<revision_precios::Precio> precios;
    const int articulo = CDetalle->fieldIndex(QStringLiteral("ARTI_COD"));
    const int nuevo = CDetalle->fieldIndex(QStringLiteral("RVPR_PRNUEVO"));
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const QVariantList fila = CDetalle->rowValues(i);
        const std::optional<db::Decimal> precio = db::toDecimal(fila.value(nuevo));
        if (precio)
            precios.append({db::variantToText(fila.value(articulo)).trimmed(), *precio});
    }
    return precios;
}

void PantallaRevision::replique_lineas()
{
    if (!revision_precios::replicacion_inmediata())
        return;
    const TReplicador::Resultado r = revision_precios::replique(lista_, sucursal_lista_, precios_lineas(), [](const QString &t) {
        if (fdm && fdm->statusLine())
            fdm->statusLine()->showText(t);
    });
    TReplicador::muestre(r);
}

void PantallaRevision::imprima()
{
    const int id = id_revision();
    if (id <= 0 || !RegistroPantallas::instancia().existe(QStringLiteral("Tfimprrevision")))
        return;
    if (fdmArt)
        fdmArt->id_revision_impresion = QString::number(id);
    QWidget *impresion = RegistroPantallas::instancia().crear(QStringLiteral("Tfimprrevision"), this);
    if (auto *dialogo = qobject_cast<QDialog *>(impresion)) {
        dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
        dialogo->exec();
        delete dialogo;
    } else if (impresion) {
        ejecute_modal(impresion);
    }
}
