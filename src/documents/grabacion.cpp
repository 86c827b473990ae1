#include "documents/grabacion.h"

#include "accounting/contabilizacion.h"
#include "documents/definicion.h"
#include "shell/apertura.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/db/retry.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "shell/replicador.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <stdexcept>
#include <utility>

namespace documentos {

QString nombre_paso(Paso paso)
{
    switch (paso) {
    case Paso::CierreLinea: return QStringLiteral("cierre de la línea");
    case Paso::Verificacion: return QStringLiteral("verificación");
    case Paso::Interfaz: return QStringLiteral("interfaz contable");
    case Paso::Id: return QStringLiteral("id");
    case Paso::Escritura: return QStringLiteral("escritura");
    case Paso::Valoracion: return QStringLiteral("valoración");
    case Paso::Contabilizacion: return QStringLiteral("contabilización");
    case Paso::Revision: return QStringLiteral("revisión");
    case Paso::Pendiente: return QStringLiteral("comprobante pendiente");
    case Paso::Copia: return QStringLiteral("copia");
    case Paso::Impresion: return QStringLiteral("impresión");
    case Paso::Siguiente: return QStringLiteral("siguiente documento");
    }
    return {};
}

// === id and write ================================================================================

bool toma_id(const Definicion &def, db::ClientDataSet &encabezado)
{
    if (!encabezado.post())
        return false;
    return encabezado.value(def.cab.id).toInt() > 0 || def.cambie_id;
}

namespace {

// The amount columns brought to two decimals as the columns store them (half away from zero). The
// lines were accepted already: their checks do not run again.
void redondee_montos(const Definicion &def, db::ClientDataSet &encabezado)
{
    if (def.montos_dos_decimales.isEmpty())
        return;
    for (db::ClientDataSet *lineas : encabezado.details()) {
        const auto antes = std::move(lineas->beforePost);
        lineas->beforePost = nullptr;
        const int actual = lineas->currentRow();
        for (int i = 0; i < lineas->recordCount(); ++i) {
            const QVariantList fila = lineas->rowValues(i);
            bool cambia = false;
            for (const QString &campo : def.montos_dos_decimales) {
                const int f = lineas->fieldIndex(campo);
                if (f < 0 || fila.value(f).isNull())
                    continue;
                const db::Decimal v = db::toDecimalOrZero(fila.value(f));
                if (v.roundTo(2) != v) {
                    if (!cambia) {
                        lineas->setCurrentRow(i);
                        lineas->edit();
                        cambia = true;
                    }
                    lineas->setValue(campo, QVariant::fromValue(v.roundTo(2)));
                }
            }
            if (cambia)
                lineas->post();
        }
        if (actual >= 0)
            lineas->setCurrentRow(actual);
        lineas->beforePost = antes;
    }
}

}  // namespace

QString tome_numero(const Definicion &def, db::Transaction &tr, const QString &prefijo)
{
    // The lock is the prefix's row: whoever takes a number of the prefix waits here for the one who
    // holds it, and then sees what that one stored.
    db::Statement p(tr, QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = ? and PREF_PRE = ? and "
                                       "PREF_AUTO = 'S' with lock"));
    p.bindAll({def.tipo, prefijo});
    p.execute();
    if (!p.fetch())
        return {};
    const QString actual = p.value(0).toString().trimmed();
    p.closeCursor();
    bool esNumero = false;
    qlonglong n = actual.toLongLong(&esNumero);
    if (!esNumero || n < 0 || actual.size() > 6)
        return {};
    // Table and column names are the definition's fixed text; the values are bound.
    const QString sql = QStringLiteral("select first 1 1 from ") + def.tabla + QStringLiteral(" where ") + def.cab.prefijo + QStringLiteral(" = ? and ") +
                        def.cab.numero + QStringLiteral(" = ? and ") + def.cab.id + QStringLiteral(" > 0");
    for (; n <= 999999; ++n) {
        const QString numero = Tfdm::complete_numero(QString::number(n));
        db::Statement usado(tr, sql);
        usado.bindAll({prefijo, numero});
        usado.execute();
        if (!usado.fetch())
            return numero;
        usado.closeCursor();
    }
    return {};
}

ResultadoEscritura escriba(const Definicion &def, db::ClientDataSet &encabezado, int intentos_conflicto, int interfaz,
                           const VerificacionEscritura &verificacion)
{
    ResultadoEscritura r;
    if (!encabezado.post())
        return r;
    r.id = encabezado.value(def.cab.id).toInt();
    // Without an id above 0 the write takes one, when the kind has its procedure (see toma_id).
    if (r.id <= 0 && !def.cambie_id)
        return r;
    redondee_montos(def, encabezado);
    // Lines in one order for every writer: item, warehouse, lot.
    for (db::ClientDataSet *lineas : encabezado.details()) {
        QStringList orden;
        for (const QString &c : {def.det.articulo, def.det.bodega, def.det.lote})
            if (!c.isEmpty())
                orden << c;
        lineas->setApplyOrder(orden);
    }
    const QString prefijo = def.cab.prefijo.isEmpty() ? QString() : encabezado.text(def.cab.prefijo).trimmed();
    const QVariant fecha = encabezado.value(def.cab.fecha);
    // Only a document being registered takes a number: one stored already (written again from its
    // consultation) keeps the number it has, unless it is being given another prefix or number (a
    // stored document handed to the new-document screen, which numbers it as a new one).
    auto cambiado = [&encabezado](const QString &campo) {
        return !campo.isEmpty() && encabezado.oldValue(campo).toString().trimmed() != encabezado.text(campo).trimmed();
    };
    const bool numerar = r.id <= 0 ||
                         (encabezado.currentRow() >= 0 &&
                          encabezado.rowChange(encabezado.currentRow()) == db::DataSetError::Inserted) ||
                         cambiado(def.cab.prefijo) || cambiado(def.cab.numero);
    encabezado.beforeApply = [&def, &encabezado, prefijo, fecha, interfaz, numerar](db::Transaction &tr) {
        // The id, when the document has none yet, from the kind's procedure in this transaction (a
        // generator: an attempt that fails has spent it, and the next keeps it).
        int id = encabezado.value(def.cab.id).toInt();
        if (id <= 0) {
            db::Statement sp(tr, QStringLiteral("execute procedure ") + QLatin1String(def.cambie_id));
            sp.execute();
            id = sp.value(QStringLiteral("ID")).toInt();
            encabezado.edit();
            if (id <= 0 || !encabezado.setValue(def.cab.id, id) || !encabezado.post())
                throw std::runtime_error("the document's id could not be set");
        }
        const QString numero = numerar ? tome_numero(def, tr, prefijo) : QString();
        if (!numero.isEmpty() && numero != encabezado.text(def.cab.numero).trimmed()) {
            encabezado.edit();
            encabezado.setValue(def.cab.numero, numero);
            if (!encabezado.post())
                throw std::runtime_error("the document's number could not be set");
        }
        // Back-dated lines leave their items noted; they are valued after the commit (valore_recosteo).
        db::Statement diferido(tr, QStringLiteral("execute procedure DIFIERA_RECOSTEO"));
        diferido.execute();
        if (interfaz > 0) {
            db::Statement marca(tr, QStringLiteral("execute procedure MARQUE_PENDIENTE_CONTABLE ?, ?, ?, ?"));
            marca.bindAll({def.tipo, id, interfaz, fecha});
            marca.execute();
        }
    };
    // A kind whose documents take effect as a whole once their lines are in: the mark, in this
    // transaction, before the check inside the write (which then sees the document's effect).
    const bool completar = !def.cab.completo.isEmpty();
    if (verificacion || completar)
        encabezado.beforeCommit = [&def, &encabezado, &verificacion, completar](db::Transaction &tr) {
            if (completar) {
                // Table and column names are the definition's fixed text; the id is bound.
                db::Statement marca(tr, QStringLiteral("update ") + def.tabla + QStringLiteral(" set ") + def.cab.completo +
                                            QStringLiteral(" = 'S' where ") + def.cab.id + QStringLiteral(" = ? and ") +
                                            def.cab.completo + QStringLiteral(" <> 'S'"));
                marca.bindAll({encabezado.value(def.cab.id)});
                marca.execute();
            }
            if (!verificacion)
                return;
            const QString rechazo = verificacion(tr);
            if (!rechazo.isEmpty())
                throw db::ApplyRefusal(rechazo);
        };
    encabezado.setConflictAttempts(intentos_conflicto);
    const int fallas = encabezado.applyUpdates(0);
    encabezado.beforeApply = nullptr;
    encabezado.beforeCommit = nullptr;
    r.intentos = encabezado.lastApplyAttempts();
    r.rechazo = encabezado.lastApplyRefusal();
    r.escrita = fallas == 0;
    r.id = encabezado.value(def.cab.id).toInt();
    r.numero = encabezado.text(def.cab.numero).trimmed();
    // A kind without prefixes has its number given by the database at the insert (a seller's
    // redemption): the number given is the stored one.
    if (r.escrita && def.cab.prefijo.isEmpty() && r.id > 0) {
        try {
            const QString dado = fdm->Velquor
                                     .selectValue(QStringLiteral("select ") + def.cab.numero + QStringLiteral(" from ") + def.tabla +
                                                      QStringLiteral(" where ") + def.cab.id + QStringLiteral(" = ?"),
                                                  {r.id})
                                     .toString()
                                     .trimmed();
            if (!dado.isEmpty())
                r.numero = dado;
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    return r;
}

ResultadoEscritura escriba_documento(const Definicion &def, db::ClientDataSet &encabezado, int intentos_conflicto)
{
    ResultadoEscritura r;
    if (!toma_id(def, encabezado))
        return r;
    r = escriba(def, encabezado, intentos_conflicto);
    if (r.escrita)
        valore_recosteo(articulos_documento(def, encabezado));
    return r;
}

// === the valuation after the commit ==============================================================

QStringList articulos_documento(const Definicion &def, db::ClientDataSet &encabezado)
{
    QStringList articulos;
    // The item a document without lines names in its header.
    if (!def.cab.articulo.isEmpty() && encabezado.fieldIndex(def.cab.articulo) >= 0) {
        const QString a = encabezado.text(def.cab.articulo).trimmed();
        if (!a.isEmpty())
            articulos << a;
    }
    if (def.det.articulo.isEmpty())
        return articulos;
    for (db::ClientDataSet *lineas : encabezado.details()) {
        const int f = lineas->fieldIndex(def.det.articulo);
        if (f < 0)
            continue;
        for (int i = 0; i < lineas->recordCount(); ++i) {
            const QString a = lineas->rowValues(i).value(f).toString().trimmed();
            if (!a.isEmpty())
                articulos << a;
        }
    }
    articulos.sort();
    articulos.removeDuplicates();
    return articulos;
}

namespace {

// Values the noted items among `articulos` (all of them when empty) in one transaction, in code
// order, run again whole on a conflict. The notes are read in that transaction too: every
// transaction costs the database a forced write of its header and of its state when it ends, and
// a save waits for those.
bool valore(const QStringList &articulos, bool todos)
{
    try {
        const QSet<QString> del_documento(articulos.begin(), articulos.end());
        db::retryOnConflict(
            fdm->Velquor,
            [&](db::Transaction &tr) {
                if (todos) {
                    db::Statement v(tr, QStringLiteral("execute procedure VALORE_RECOSTEO ?, ?"));
                    v.bindAll({QVariant(), QVariant()});
                    v.execute();
                    return;
                }
                // Which of the document's items wait: the notes are few, the document's items may be many.
                QStringList notados;
                {
                    db::Statement n(tr, QStringLiteral("select ARTI_COD from RECOSTEO_PENDIENTE order by ARTI_COD"));
                    n.execute();
                    while (n.fetch()) {
                        const QString a = n.value(0).toString().trimmed();
                        if (del_documento.contains(a))
                            notados << a;
                    }
                }
                if (notados.isEmpty())
                    return;
                db::Statement v(tr, QStringLiteral("execute procedure VALORE_RECOSTEO ?, ?"));
                for (const QString &a : std::as_const(notados)) {
                    v.bindAll({a, a});
                    v.execute();
                }
            },
            kIntentosConflicto);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

}  // namespace

bool valore_recosteo(const QStringList &articulos)
{
    if (articulos.isEmpty())
        return true;
    return valore(articulos, false);
}

bool valore_recosteos_pendientes() { return valore({}, true); }

// === the copy to the stock company ===============================================================

bool copia_de_movimientos(const Definicion &def)
{
    auto conf = [](const char *propiedad) {
        return fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("EXISTENCIAS"), QString::fromUtf8(propiedad)) ==
               QLatin1String("SI");
    };
    // The second key is the stock documents' own; a document another module registers and this program
    // only consults (a sales invoice, remission or return) follows the first alone.
    return !def.replica.isNull() && conf("REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS") &&
           (def.solo_consulta || conf("REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO"));
}

bool replicacion_movimientos(const Definicion &def)
{
    return copia_de_movimientos(def) &&
           fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("ARTICULOS"),
                              QStringLiteral("REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS "
                                             "MINUTOS")) == QLatin1String("INMEDIATA");
}

void copie_documento(const Definicion &def, qint64 id, AccionCopia accion, const std::function<void(const QString &)> &avance)
{
    if (!def.replica.isNull() && TReplicador::dos_lados(def.replica)) {
        // A document copied as two (a transfer): each side to its own warehouse's stock company, the
        // entry side only once the delivery is confirmed; each side's result shown.
        TReplicador replicador(fdm->Velquor, fdm->ConReplica);
        if (avance)
            replicador.avance = avance;
        QList<TReplicador::Documento> lados;
        try {
            lados = replicador.lea_lados(def.replica, id, def.vocabulario.documento_copia);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return;
        }
        // Each side's words are told once every side is done: the progress of a later side would
        // otherwise wipe an earlier side's reminder off the status line.
        QList<TReplicador::Resultado> resultados;
        for (const TReplicador::Documento &lado : std::as_const(lados))
            resultados << (accion == AccionCopia::Anule ? replicador.anule_replica(lado) : replicador.replique_documento(lado));
        for (const TReplicador::Resultado &r : std::as_const(resultados))
            TReplicador::muestre(r);
        return;
    }
    if (!def.replica.isNull() && TReplicador::propio(def.replica)) {
        // A kind copied as itself (an adjustment): only while in effect, its annulment likewise.
        TReplicador replicador(fdm->Velquor, fdm->ConReplica);
        if (avance)
            replicador.avance = avance;
        TReplicador::Documento doc;
        try {
            doc = replicador.lea_propio(def.replica, id, def.vocabulario.documento_copia);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return;
        }
        if (doc.encabezado.isEmpty() || !TReplicador::copiable(doc))
            return;
        TReplicador::muestre(accion == AccionCopia::Anule ? replicador.anule_replica(doc) : replicador.replique_documento(doc));
        return;
    }
    // Whether the copy reads an exit or an entry is the copy letter's (TReplicador's table of members);
    // a letter it does not know has no copy here.
    bool salida = false;
    QString concepto;
    if (def.replica.isNull() || !TReplicador::miembro(def.replica, salida, concepto))
        return;
    if (!def.vocabulario.documento_copia.isEmpty())
        concepto = def.vocabulario.documento_copia;
    TReplicador replicador(fdm->Velquor, fdm->ConReplica);
    if (avance)
        replicador.avance = avance;
    TReplicador::Documento doc;
    try {
        doc = replicador.lea_documento(def.replica, salida, id, concepto);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (doc.encabezado.isEmpty())
        return;
    TReplicador::muestre(accion == AccionCopia::Anule ? replicador.anule_replica(doc) : replicador.replique_documento(doc));
}

// === pending postings ============================================================================

ResultadoPendientes complete_contabilizaciones_pendientes()
{
    ResultadoPendientes r;
    QList<db::Row> marcas;
    try {
        marcas = fdm->Velquor.select(QStringLiteral(
            "select COPE_TIPODOC, COPE_IDDOC, COPE_INTERFAZ, COPE_FECHADOC from CONTABILIZACION_PENDIENTE "
            "where (COPE_USUARIO = (select USUARIO from USUARIO_SESION) or COPE_MARCA < dateadd(-30 minute to current_timestamp)) "
            // Only the kinds the user may post: the others wait for a user who may.
            "and CONTABILIZACION_PERMITIDA(COPE_TIPODOC) "
            "order by COPE_MARCA, COPE_TIPODOC, COPE_IDDOC"));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return r;
    }
    QList<int> desconocidos;
    for (const db::Row &m : std::as_const(marcas)) {
        const int tipo = m.value(0).toInt();
        const int id = m.value(1).toInt();
        const Definicion *def = definicion(tipo);
        if (!def || !def->contable.procedimiento) {
            // A mark of a kind this program does not post: said once per kind, and left for the
            // program that posts it.
            if (!desconocidos.contains(tipo)) {
                desconocidos << tipo;
                ui::dialogs().warning(QStringLiteral("Hay documentos de tipo %1 pendientes de contabilizar que este programa no "
                                                     "contabiliza.")
                                          .arg(tipo));
            }
            continue;
        }
        ++r.pendientes;
        try {
            // A voucher written meanwhile (or by an older program): the mark only goes.
            if (fdm->Velquor
                    .selectValue(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and "
                                                "ENCO_IDREF = ? and ENCO_IDREF <> 0"),
                                 {tipo, id})
                    .toInt() > 0) {
                fdm->Velquor.execute(QStringLiteral("execute procedure QUITE_PENDIENTE_CONTABLE(?, ?)"), {tipo, id});
                continue;
            }
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            continue;
        }
        // The status line and the posting's messages name the document, so that what its posting says
        // is read as its own.
        QString nombre = QStringLiteral("Contabilización pendiente: ") +
                         (def->vocabulario.sustantivo.isEmpty() ? def->vocabulario.titulo : def->vocabulario.sustantivo);
        try {
            const db::Row doc = fdm->Velquor.selectOne(QStringLiteral("select ") + def->cab.prefijo + QStringLiteral(", ") + def->cab.numero +
                                                           QStringLiteral(" from ") + def->tabla + QStringLiteral(" where ") +
                                                           def->cab.id + QStringLiteral(" = ?"),
                                                       {id});
            if (!doc.isEmpty())
                nombre += u' ' + doc.text(0).trimmed() + u' ' + doc.text(1).trimmed();
            fdm->mostrar_advertencia(nombre);
        } catch (const std::exception &) {
            // Only the words: the posting below reports what matters.
        }
        const int idc = contabilice_documento(def->contable, id, m.value(2).toInt(), m.value(3).toDate(), nombre);
        if (idc == 0)
            continue;
        complete_contabilizacion(tipo, id, idc);
        try {
            if (fdm->Velquor
                    .selectValue(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and "
                                                "ENCO_IDREF = ? and ENCO_IDREF <> 0"),
                                 {tipo, id})
                    .toInt() > 0)
                ++r.contabilizados;
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    return r;
}

// === the hooks' defaults =========================================================================

PasosGrabacion::PasosGrabacion(const Definicion &definicion, db::ClientDataSet *encabezado)
    : def_(definicion), encabezado_(encabezado)
{
}

PasosGrabacion::~PasosGrabacion() = default;

db::ClientDataSet &PasosGrabacion::encabezado() const
{
    if (!encabezado_)
        throw std::logic_error("the save's steps have no header record set");
    return *encabezado_;
}

db::ClientDataSet &PasosGrabacion::detalle() const
{
    const auto detalles = encabezado().details();
    if (detalles.isEmpty())
        throw std::logic_error("a document's header record set carries its lines as its detail");
    return *detalles.first();
}

QString PasosGrabacion::prefijo_documento() const
{
    return def_.cab.prefijo.isEmpty() ? QString() : encabezado().text(def_.cab.prefijo).trimmed();
}

QDate PasosGrabacion::fecha_documento() const { return encabezado().value(def_.cab.fecha).toDate(); }

bool PasosGrabacion::cierre_linea()
{
    if (def_.sin_lineas)
        return true;
    db::ClientDataSet &lineas = detalle();
    const auto estado = lineas.state();
    if (estado != db::ClientDataSet::Insert && estado != db::ClientDataSet::Edit)
        return true;
    if (lineas.text(def_.det.clave_linea()).trimmed().isEmpty()) {
        lineas.cancel();
        return true;
    }
    return lineas.post();
}

bool PasosGrabacion::verifique_lineas()
{
    if (def_.sin_lineas)
        return true;
    if (!detalle().isEmpty() || !lineas_requeridas())
        return true;
    // A kind without words for it (a material exit) refuses quietly.
    if (!def_.vocabulario.sin_lineas.isEmpty())
        ui::dialogs().information(def_.vocabulario.sin_lineas);
    return false;
}

bool PasosGrabacion::lineas_requeridas() const { return !def_.lineas_opcionales; }

int PasosGrabacion::interfaz() { return busque_interfaz(true); }

bool PasosGrabacion::en_efecto() const
{
    if (def_.cab.sin_efecto.isEmpty())
        return true;
    return encabezado().text(def_.cab.sin_efecto).trimmed() != def_.cab.valor_sin_efecto;
}

QString PasosGrabacion::verifique_en_escritura(db::Transaction &) { return {}; }

void PasosGrabacion::rechazo_en_escritura(const QString &mensaje) { ui::dialogs().information(mensaje); }

int PasosGrabacion::busque_interfaz(bool elegir) const
{
    if (def_.abra_interfaz)
        return def_.abra_interfaz(prefijo_documento(), elegir);
    return abre_interfaz(fdm, def_.interfaz, def_.tipo, prefijo_documento(), elegir);
}

int PasosGrabacion::contabilice(int id, int interfaz)
{
    if (def_.contabilice)
        return def_.contabilice(id, interfaz, fecha_documento());
    return contabilice_documento(def_.contable, id, interfaz, fecha_documento());
}

void PasosGrabacion::revise(int id, int idc) { revise_contabilizacion(def_.tipo, id, idc); }

void PasosGrabacion::complete_pendiente(int idc) { contabilice_pendiente(idc); }

void PasosGrabacion::copie(int id)
{
    if (replicacion_movimientos(def_))
        copie_documento(def_, id, AccionCopia::Replique);
}

void PasosGrabacion::imprima(int id)
{
    if (def_.clase_impresion.isEmpty() || !RegistroPantallas::instancia().existe(def_.clase_impresion))
        return;
    if (QString *ranura = def_.ranura_de_impresion())
        *ranura = QString::number(id);
    ejecute_modal(RegistroPantallas::instancia().crear(def_.clase_impresion, nullptr));
}

// === the sequence ================================================================================

ResultadoGrabacion GrabacionDocumento::ejecute()
{
    ResultadoGrabacion r;
    r.detenida = Paso::CierreLinea;
    if (en_curso_)
        return r;
    // The document on screen is stored already: it is never written or posted again.
    if (guardada_) {
        r.detenida = Paso::Siguiente;
        if (al_paso)
            al_paso(Paso::Siguiente);
        pasos_.siguiente();
        return r;
    }
    struct Bandera {
        bool &b;
        explicit Bandera(bool &x) : b(x) { b = true; }
        ~Bandera() { b = false; }
    } bandera(en_curso_);
    auto paso = [&](Paso p) {
        r.detenida = p;
        if (al_paso)
            al_paso(p);
    };
    const Definicion &def = pasos_.definicion();
    // A kind posted later, from its consultation, asks no interface and posts nothing here.
    const bool contabiliza = def.contable.procedimiento != nullptr && !def.contabilizacion_posterior;

    paso(Paso::CierreLinea);
    if (!pasos_.cierre_linea())
        return r;
    paso(Paso::Verificacion);
    if (!pasos_.verifique_lineas())
        return r;
    int interfaz = 0;
    if (contabiliza) {
        paso(Paso::Interfaz);
        interfaz = pasos_.interfaz();
        if (interfaz == 0)
            return r;
    }
    pasos_.antes_de_escribir();
    paso(Paso::Id);
    if (!toma_id(def, pasos_.encabezado()))
        return r;
    paso(Paso::Escritura);
    // A document stored without effect (a count) is never marked pending, posted or copied: the next
    // start would otherwise post a document that moved nothing. The interface was asked all the same
    // (the family's F2 asks it for every document of a kind that posts).
    const bool efecto = pasos_.en_efecto();
    // The document and its pending-posting mark commit together: whatever stops the program after
    // this, the document is posted or visibly pending.
    const ResultadoEscritura escrita =
        escriba(def, pasos_.encabezado(), pasos_.intentos_conflicto, efecto ? interfaz : 0,
                [this](db::Transaction &tr) { return pasos_.verifique_en_escritura(tr); });
    r.intentos = escrita.intentos;
    r.id = escrita.id;
    if (!escrita.escrita) {
        // The kind's refusal from inside the write: a business answer, shown once as the kind's own.
        if (!escrita.rechazo.isEmpty())
            pasos_.rechazo_en_escritura(escrita.rechazo);
        return r;
    }
    guardada_ = true;
    r.grabada = true;
    r.numero = escrita.numero;
    pasos_.numero_dado(r.numero);

    // The lines are committed: the items they left to be valued again are valued now, before the
    // posting, in a transaction of their own. A failure leaves them noted (readers answer as if
    // valued, and the next start values them): the save goes on.
    paso(Paso::Valoracion);
    valore_recosteo(articulos_documento(def, pasos_.encabezado()));

    // What follows works on the stored document and never undoes it. An error ends the save here: the
    // screen keeps the stored document, and F2 then only starts the next one.
    try {
        pasos_.despues_de_escribir(r.id);
        if (contabiliza && efecto) {
            paso(Paso::Contabilizacion);
            r.idc = pasos_.contabilice(r.id, interfaz);
            if (r.idc != 0) {
                paso(Paso::Revision);
                pasos_.revise(r.id, r.idc);
                paso(Paso::Pendiente);
                pasos_.complete_pendiente(r.idc);
            }
        }
        if (efecto) {
            paso(Paso::Copia);
            pasos_.copie(r.id);
        }
        paso(Paso::Impresion);
        pasos_.imprima(r.id);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return r;
    }
    paso(Paso::Siguiente);
    pasos_.siguiente();
    return r;
}

}  // namespace documentos
