/*
 * Gives the rest of the program its item services: validating codes, reading texts, units, lots
 * and stock, and deleting an item with its replication. Most services call primera() or filas(),
 * which find or create a prepared Consulta for the SQL text and run it on the main company's
 * connection. Stock checks are split in three: existencia_insuficiente() reads the data,
 * decida_existencia() judges it without touching the database, and muestre_veredicto() tells the
 * user. The record sets created in the constructor are separate from this cache.
 */
#include "items/dmart.h"

#include "items/buscarti.h"

#include "platform/db/clock.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/principal.h"
#include "shell/replicador.h"


#include <stdexcept>

// The first instance takes this pointer, and the destructor clears it only when it still points to
// the object being destroyed.
TfdmArt *fdmArt = nullptr;

namespace {

const QString kInventario = QStringLiteral("INVENTARIO");
const QString kExistencias = QStringLiteral("EXISTENCIAS");

// An invalid date is sent as null, so date comparisons in the SQL don't hold for it.
QVariant fechaParametro(const QDate &fecha) { return fecha.isValid() ? QVariant(fecha) : QVariant(); }

QVariant decimalParametro(const db::Decimal &d) { return QVariant::fromValue(d); }

// Only describes the set; nothing is opened here. The parent owns it, and the one name serves as
// object name and provider name.
db::ClientDataSet *conjunto(db::Connection &conexion, const QString &nombre, const QString &sql, QObject *padre)
{
    auto *ds = new db::ClientDataSet(conexion, nombre, padre);
    ds->setObjectName(nombre);
    ds->setProviderName(nombre);
    ds->setCommandText(sql);
    return ds;
}

}  // namespace

// --- prepared statements of the services ---------------------------------------------------------

class TfdmArt::Consulta {
public:
    // Nothing is prepared until the first filas(). The connection is held by reference, so it has
    // to outlive this object.
    Consulta(db::Connection &conexion, QString sql) : conn_(conexion), sql_(std::move(sql)) {}

    // Every row (at most `limite` when it is above 0); the cursor is closed before returning.
    QList<db::Row> filas(const QVariantList &params, int limite = 0)
    {
        // Prepares on first use, and again when the connection's generation has changed or the
        // transaction is no longer active, because the old statement can't be used then. The
        // statement is released before the transaction it works in.
        if (!stmt_ || generacion_ != conn_.generation() || !tr_ || !tr_->isActive()) {
            stmt_.reset();
            tr_.reset();
            tr_ = std::make_unique<db::Transaction>(conn_, db::Transaction::ReadOnly);
            stmt_ = std::make_unique<db::Statement>(*tr_, sql_);
            generacion_ = conn_.generation();
        }
        try {
            QList<db::Row> salida;
            stmt_->bindAll(params);
            stmt_->execute(tr_.get());
            // The limit is tested before fetching, so with a limit of 1 the second row is never
            // asked for.
            while ((limite <= 0 || salida.size() < limite) && stmt_->fetch())
                salida << stmt_->row();
            // Closing only the cursor leaves the statement prepared and its transaction open for
            // the next call.
            stmt_->closeCursor();
            return salida;
        } catch (...) {
            // After an error both are dropped, so the next call prepares afresh instead of reusing
            // a half-run statement. The caller still gets the exception.
            stmt_.reset();
            tr_.reset();
            throw;
        }
    }

private:
    db::Connection &conn_;
    QString sql_;
    quint64 generacion_ = 0;
    // Members are destroyed in reverse order, so stmt_ goes before the transaction it belongs to.
    // Keep this order.
    std::unique_ptr<db::Transaction> tr_;
    std::unique_ptr<db::Statement> stmt_;
};

TfdmArt::TfdmArt(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmArt"));
    if (!fdmArt)
        fdmArt = this;
    // The default search opens the item picker. Being a replaceable function, it can be swapped
    // without touching valide().
    busqueda_articulo = [](const QString &texto) { return elija_articulo(texto); };
    // The start-up opens this connection through the main data module.
    if (fdm) {
        // The main module only borrows this address; the destructor takes it back.
        fdm->Compania2 = &Compania2;
        db::Connection &v = fdm->Velquor;
        QBodega = conjunto(v, QStringLiteral("QBodega"), QStringLiteral("select * from BODEGA"), this);
        QArticulos = conjunto(v, QStringLiteral("QArticulos"), QStringLiteral("select * from articulo"), this);
        TArticulo = conjunto(v, QStringLiteral("TArticulo"), QStringLiteral("SELECT * FROM ARTICULO WHERE ARTI_COD = :COD"),
                             this);
        // Of the sets created here, TArticulo is the one given a table and a key to write with.
        TArticulo->setUpdateTable(QStringLiteral("ARTICULO"));
        TArticulo->setKeyFields({QStringLiteral("ARTI_COD")});
        QLotes = conjunto(v, QStringLiteral("QLotes"),
                          QStringLiteral("select * from LISTA_LOTES(:ARTI, :BODE, :CANTIDAD)"), this);
        QExistencias = conjunto(v, QStringLiteral("QExistencias"),
                                QStringLiteral("select * from EXISTENCIAS_UNIDAD(:ARTI, :FECHA, :UNIDAD)"), this);
    }
    // The same query as QExistencias, on the second company's connection. That connection is a
    // member of this object, so the set is created even without the main module.
    QExistencia2 = conjunto(Compania2, QStringLiteral("QExistencia2"),
                            QStringLiteral("select * from EXISTENCIAS_UNIDAD(:ARTI, :FECHA, :UNIDAD)"), this);
    // Has neither command text nor provider name yet, so it needs a text before it can be opened.
    Query2 = new db::ClientDataSet(Compania2, QStringLiteral("Query2"), this);
    Query2->setObjectName(QStringLiteral("Query2"));
    // The record sets get the packet size, the fetch text and the one error handler.
    if (fdm)
        fdm->ConfigurarProviders(this);
}

TfdmArt::~TfdmArt()
{
    // The cached statements work on the main company's connection, so they are released first.
    consultas_.clear();
    // Withdrawn only if it is still ours, so a pointer set by another instance survives.
    if (fdm && fdm->Compania2 == &Compania2)
        fdm->Compania2 = nullptr;
    if (fdmArt == this)
        fdmArt = nullptr;
}

// Without the main module the query services fail with this exception, whereas configuracion()
// just returns an empty text.
db::Connection &TfdmArt::empresa() const
{
    if (!fdm)
        throw std::logic_error("the main data module does not exist");
    return fdm->Velquor;
}

// The cache key is the whole SQL text. Values therefore go in as parameters: writing them into the
// text would prepare and keep a new statement for each value.
TfdmArt::Consulta &TfdmArt::consulta(const QString &sql)
{
    auto it = consultas_.find(sql);
    if (it == consultas_.end())
        it = consultas_.insert(sql, std::make_shared<Consulta>(empresa(), sql));
    return **it;
}

// Returns an empty row when nothing matches. Many callers read text(0) from it directly, so for
// them an unknown item and an empty column look alike.
db::Row TfdmArt::primera(const QString &sql, const QVariantList &params)
{
    const QList<db::Row> r = consulta(sql).filas(params, 1);
    return r.isEmpty() ? db::Row() : r.first();
}

QList<db::Row> TfdmArt::filas(const QString &sql, const QVariantList &params) { return consulta(sql).filas(params); }

QString TfdmArt::configuracion(const QString &modulo, const QString &categoria, const QString &propiedad) const
{
    return fdm ? fdm->configuracion(modulo, categoria, propiedad) : QString();
}

db::Decimal TfdmArt::decimal(const QVariant &valor)
{
    return db::toDecimalOrZero(valor);
}

QString TfdmArt::formato_cantidad(const db::Decimal &valor)
{
    return db::formatNumber(valor, 2, db::localeStyle());
}

// --- item identity -------------------------------------------------------------------------------

QString TfdmArt::busque_articulo(const QString &texto)
{
    // With no search set the answer is empty, which valide() takes as nothing chosen.
    if (!busqueda_articulo)
        return {};
    return busqueda_articulo(texto);
}

// The result does not say whether the code is valid: true means the item was found and its LOTE is
// "L". False covers an empty or unknown code as well as a found item without that mark. On failure
// id is left as it came, so a caller that needs to know whether the code exists can use
// existe_articulo().
bool TfdmArt::valide(const QString &procedimiento, const QString &codigo, QString &id, QString &descripcion,
                     QString &unidad)
{
    if (codigo.isEmpty())
        return false;
    if (codigo.startsWith(u'?')) {
        // Not a code: the rest of the text is what to look for. The item chosen is validated instead.
        const QString elegido = busque_articulo(codigo.mid(1));
        // A choice that again starts with "?" is refused, so the search runs at most once: "?torn"
        // looks for "torn", and a chosen "A100" is then validated like a typed code.
        if (elegido.isEmpty() || elegido.startsWith(u'?'))
            return false;
        return valide(procedimiento, elegido, id, descripcion, unidad);
    }
    // A procedure name can't be a parameter, so it is joined into the text; the two callers pass
    // fixed names. The code itself is bound.
    const db::Row r = primera(QStringLiteral("select * from ") + procedimiento + QStringLiteral("(?)"), {codigo});
    const int tipo = r.isEmpty() ? 0 : r.value(QStringLiteral("TIPO")).toInt();
    if (tipo == 0) {
        ui::dialogs().information(QStringLiteral("Código no encontrado"));
        return false;
    }
    // Types other than 0, 1 and 2 are refused without a message.
    if (tipo != 1 && tipo != 2)
        return false;
    id = r.text(QStringLiteral("ID"));
    mostrar_alerta_articulo(id, db::Clock::today());
    // Description and unit are filled only when they arrive empty, so a text already typed is
    // kept. A caller changing the item has to empty them first, or the old item's texts remain.
    if (descripcion.isEmpty())
        descripcion = r.text(QStringLiteral("DESCRIPCION"));
    if (unidad.isEmpty())
        unidad = r.text(QStringLiteral("UNIDAD"));
    return r.text(QStringLiteral("LOTE")) == QLatin1String("L");
}

bool TfdmArt::valide_articulo(const QString &codigo, QString &id, QString &descripcion, QString &unidad)
{
    return valide(QStringLiteral("VALIDE_ARTICULO"), codigo, id, descripcion, unidad);
}

bool TfdmArt::valide_articulov(const QString &codigo, QString &id, QString &descripcion, QString &unidad)
{
    return valide(QStringLiteral("VALIDE_ARTICULOV"), codigo, id, descripcion, unidad);
}

// Silent check by the same types as valide(): no message, no alert, and "?" has no special meaning
// here.
bool TfdmArt::existe_articulo(const QString &codigo)
{
    if (codigo.isEmpty())
        return false;
    const db::Row r = primera(QStringLiteral("select * from VALIDE_ARTICULO(?)"), {codigo});
    const int tipo = r.isEmpty() ? 0 : r.value(QStringLiteral("TIPO")).toInt();
    return tipo == 1 || tipo == 2;
}

// An empty code counts as state "A", while a code that isn't in the table gives an empty state.
void TfdmArt::estado_articulo(const QString &codigo, QString &estado)
{
    if (codigo.isEmpty()) {
        estado = QStringLiteral("A");
        return;
    }
    estado = primera(QStringLiteral("select esar_cod from articulo where arti_cod = ?"), {codigo}).text(0);
}

QString TfdmArt::estado_articulo(const QString &codigo)
{
    QString estado;
    estado_articulo(codigo, estado);
    return estado;
}

bool TfdmArt::descvar_articulo(const QString &codigo)
{
    // A line without an item counts as having a variable description; with a code, only "S" does.
    if (codigo.isEmpty())
        return true;
    return primera(QStringLiteral("select arti_desvar from articulo where arti_cod = ?"), {codigo}).text(0) ==
           QLatin1String("S");
}

void TfdmArt::desc_articulo(const QString &codigo, QString &texto)
{
    texto = codigo.isEmpty() ? QString()
                             : primera(QStringLiteral("select arti_des from articulo where arti_cod = ?"), {codigo}).text(0);
}

void TfdmArt::descorta_articulo(const QString &codigo, QString &texto)
{
    texto = codigo.isEmpty()
                ? QString()
                : primera(QStringLiteral("select arti_descorta from articulo where arti_cod = ?"), {codigo}).text(0);
}

// A row comes back only if the item exists and has at least one movement, so an unknown code also
// gives false. The exists stops at the first movement found.
bool TfdmArt::tiene_movimiento(const QString &codigo)
{
    return !primera(QStringLiteral("select arti_cod from articulo where arti_cod = ? and exists "
                                   "(select mvar_cons from movimiento_articulo where arti_cod = articulo.arti_cod)"),
                    {codigo})
                .isEmpty();
}

void TfdmArt::barras_articulo(const QString &codigo, QString &texto)
{
    if (configuracion(QStringLiteral("FACTURACION"), QStringLiteral("ARTICULOS"),
                      QStringLiteral("MOSTRAR DESCRIPCION CORTA EN LUGAR DE CODIGO DE BARRAS EN BUSQUEDA DE ARTICULOS")) ==
        QLatin1String("SI"))
        texto = primera(QStringLiteral("select arti_descorta from articulo where arti_cod = ?"), {codigo}).text(0);
    else
        texto = primera(QStringLiteral("select first 1 coba_cod from barras_articulo where arti_cod = ?"), {codigo}).text(0);
}

// Both end dates are included: an alert from the 1st to the 10th still shows on the 10th. If
// several overlap, only one message is shown.
void TfdmArt::mostrar_alerta_articulo(const QString &codigo, const QDate &fecha)
{
    const db::Row r = primera(QStringLiteral("select aral_mensaje from articulo_alertas where arti_cod = ? "
                                             "and aral_fechaini <= ? and aral_fechafin >= ?"),
                              {codigo, fechaParametro(fecha), fechaParametro(fecha)});
    if (!r.isEmpty() && fdm)
        fdm->mostrar_alerta(r.text(0));
}

// --- deleting an item ----------------------------------------------------------------------------

namespace {

// An error as the program's error handler takes it.
TfdmArt::ResultadoBorrado::Mensaje mensaje_error(const std::exception &e)
{
    TfdmArt::ResultadoBorrado::Mensaje m;
    m.tipo = TfdmArt::ResultadoBorrado::Mensaje::Tipo::Error;
    // Database errors carry their own message and codes; any other exception gives just its text,
    // with no codes.
    if (auto *d = dynamic_cast<const db::DbError *>(&e)) {
        m.texto = d->message();
        m.codigos = d->codes();
    } else {
        m.texto = QString::fromLocal8Bit(e.what());
    }
    return m;
}


}  // namespace

// borrado speaks only of this company: it stays true when replication elsewhere leaves rows
// pending or returns errors, which the caller sees in pendientes and mensajes.
TfdmArt::ResultadoBorrado TfdmArt::borre_articulo(const QString &codigo,
                                                  const std::function<void(const QString &texto)> &avance)
{
    ResultadoBorrado r;
    try {
        empresa().execute(QStringLiteral("delete from articulo where arti_cod = ?"), {codigo});
    } catch (const std::exception &e) {
        // Movements or references keep the item: the database says so and nothing is replicated.
        r.mensajes << mensaje_error(e);
        return r;
    }
    r.borrado = true;

    // Without active replication of master data the local delete is the whole job, and both
    // counters keep their initial values.
    if (!TReplicador::maestros_activos(true))
        return r;
    // Every company of REPLICA_COMPANIA: its queue row first, then the delete there, then the row goes.
    TReplicador replicador(empresa(), fdm->ConReplica);
    // Empty progress texts are swallowed. The callback is captured by reference, which holds
    // because the replicator doesn't outlive this call.
    replicador.avance = [&avance](const QString &texto) {
        if (avance && !texto.isEmpty())
            avance(texto);
    };
    const TReplicador::Resultado rep =
        replicador.replique_maestro(u'd', codigo, replica::copia_borrado_articulo(codigo));
    for (const TReplicador::Mensaje &m : rep.mensajes) {
        ResultadoBorrado::Mensaje b;
        // Whatever the replicator doesn't mark as an error is passed on as information.
        b.tipo = m.tipo == TReplicador::Mensaje::Tipo::Error ? ResultadoBorrado::Mensaje::Tipo::Error
                                                             : ResultadoBorrado::Mensaje::Tipo::Informacion;
        b.texto = m.texto;
        b.codigos = m.codigos;
        r.mensajes << b;
    }
    r.replicadas = rep.replicadas;
    r.pendientes = rep.pendientes;
    return r;
}

// --- units ---------------------------------------------------------------------------------------

void TfdmArt::lista_unidades(const QString &codigo, QStringList &lista)
{
    lista.clear();
    for (const db::Row &r : filas(QStringLiteral("select * from UNIDADES(?)"), {codigo}))
        lista << r.text(QStringLiteral("UNIDAD"));
}

// Corrects the unit in place. With UND and CAJ listed, CAJ stays and DOC becomes UND, the first
// one; with no units listed it is emptied. The comparison is exact, including case.
void TfdmArt::valide_unidad(const QString &codigo, QString &unidad)
{
    if (codigo.isEmpty() || unidad.isEmpty())
        return;
    const QList<db::Row> unidades = filas(QStringLiteral("select * from UNIDADES(?)"), {codigo});
    for (const db::Row &r : unidades)
        if (r.text(QStringLiteral("UNIDAD")) == unidad)
            return;
    unidad = unidades.isEmpty() ? QString() : unidades.first().text(QStringLiteral("UNIDAD"));
}

// An empty code or unit, a missing row and a null factor all give 1, which leaves quantities
// unchanged. A zero stored as factor does come through, so a caller that divides has to guard
// against it.
db::Decimal TfdmArt::factor_unidad(const QString &codigo, const QString &unidad)
{
    if (codigo.isEmpty() || unidad.isEmpty())
        return 1;
    const db::Row r = primera(QStringLiteral("select * from FACTOR_UNIDAD_CANT(?, ?)"), {codigo, unidad});
    if (r.isEmpty() || r.value(QStringLiteral("FACTOR")).isNull())
        return 1;
    return decimal(r.value(QStringLiteral("FACTOR")));
}

// --- lots ----------------------------------------------------------------------------------------

bool TfdmArt::bodega_lote(const QString &bodega)
{
    // Only "S" counts; an unknown warehouse gives false.
    return primera(QStringLiteral("SELECT BODE_LOTES FROM BODEGA WHERE BODE_COD = ?"), {bodega}).text(0) ==
           QLatin1String("S");
}

void TfdmArt::lista_lotes(const QString &codigo, const QString &bodega, const db::Decimal &cantidad, QStringList &lista)
{
    lista.clear();
    for (const db::Row &r :
         filas(QStringLiteral("select * from LISTA_LOTES(?, ?, ?)"), {codigo, bodega, decimalParametro(cantidad)}))
        lista << r.text(QStringLiteral("LOTE"));
}

// Changes its arguments. If a lot covers the quantity only lote is set; if none does, the fallback
// lot is proposed and cantidad becomes its balance; if there is none either, lote is emptied and
// cantidad set to 0. An empty code changes nothing.
void TfdmArt::seleccione_lote(const QString &codigo, const QString &bodega, db::Decimal &cantidad,
                              const QString &unidad, QString &lote)
{
    if (codigo.isEmpty())
        return;
    db::Decimal factor = factor_unidad(codigo, unidad);
    // A unit without a usable factor counts in base units: a quantity is never divided by nothing.
    if (factor <= db::Decimal())
        factor = 1;
    // Lots are searched in base units: 3 boxes of 12 ask for 36.
    const db::Decimal base = cantidad * factor;
    const db::Row r = primera(QStringLiteral("select * from SELECCIONE_LOTE(?, ?, ?)"),
                              {codigo, bodega, decimalParametro(base)});
    const QString elegido = r.isEmpty() ? QString() : r.text(QStringLiteral("LOTE"));
    if (!elegido.isEmpty()) {
        lote = elegido;
        return;
    }
    if (fdm)
        fdm->mostrar_advertencia(QStringLiteral("La existencia de cualquier lote de ") + codigo +
                                 QStringLiteral(" en Bod: ") + bodega +
                                 QStringLiteral(" es insuficiente. Se suguiere la cantidad máxima disponible."));
    const db::Row anterior = primera(QStringLiteral("select * from FECHAS_ANTERIORES_LOTE(?, ?)"), {codigo, bodega});
    const QString respaldo = anterior.isEmpty() ? QString() : anterior.text(QStringLiteral("LOTE"));
    if (!respaldo.isEmpty()) {
        lote = respaldo;
        // The balance is in base units and goes back to the caller's unit: 30 left with a factor
        // of 12 gives 2.5 boxes.
        cantidad = decimal(anterior.value(QStringLiteral("SALDO"))) / factor;
        return;
    }
    ui::dialogs().information(QStringLiteral("No hay ningún lote para el artículo ") + codigo +
                              QStringLiteral(" en la bod. ") + bodega + QStringLiteral(" con cantidad >= ") +
                              cantidad.toPlainString());
    // Cleared only after the message, which still quotes the quantity asked for.
    lote.clear();
    cantidad = 0;
}

db::Decimal TfdmArt::saldo_lote(const QString &codigo, const QString &bodega, const QString &lote)
{
    // Without an item or a lot there is no balance to look up, so the answer is 0 without a query.
    if (codigo.isEmpty() || lote.isEmpty())
        return 0;
    return decimal(primera(QStringLiteral("select * from SALDO_LOTE(?, ?, ?)"), {codigo, bodega, lote})
                       .value(QStringLiteral("SALDO")));
}

// --- stock ---------------------------------------------------------------------------------------

bool TfdmArt::existencia_insuficiente(const QString &codigo, const QString &bodega, const QDate &fecha,
                                      const db::Decimal &cantidad, const QString &unidad, bool validar_reservado,
                                      const db::Decimal &reservado_propio)
{
    // Despite the name, true means that the quantity may go out and false that it is refused. A
    // line without item or warehouse passes.
    if (codigo.isEmpty() || bodega.isEmpty())
        return true;
    const db::Row articulo =
        primera(QStringLiteral("select arti_exist, arti_ensamble from articulo where arti_cod = ?"), {codigo});
    DatosExistencia datos;
    datos.articulo = !articulo.isEmpty();
    // Only "N" switches stock control off; an empty mark counts as stock being kept.
    datos.maneja_existencia = datos.articulo && articulo.text(0) != QLatin1String("N");
    // A kit mark left empty is the column's default ("N"), as the document's check reads it.
    const QString ensamble = articulo.text(1).trimmed();
    datos.ensamble = datos.articulo && !ensamble.isEmpty() && ensamble != QLatin1String("N");
    // No stock kept, or a kit: nothing to read.
    if (!datos.articulo || !datos.maneja_existencia || datos.ensamble)
        return true;
    const db::Row r = primera(QStringLiteral("SELECT * FROM EXISTENCIAS_UNIDAD_BOD(?, ?, ?, ?)"),
                              {codigo, fechaParametro(fecha), unidad, bodega});
    // No row means the item never had stock in this warehouse, which is judged differently from a
    // balance of zero.
    datos.tuvo_existencia = !r.isEmpty();
    if (datos.tuvo_existencia) {
        datos.existencia = decimal(r.value(QStringLiteral("EXISTENCIA")));
        datos.reservado = decimal(r.value(QStringLiteral("RESERVADO")));
        // The caller's own reservation doesn't count against it, and the rest never drops below
        // zero: 10 reserved with 4 own leaves 6, and with 12 own leaves 0.
        if (reservado_propio > db::Decimal(0))
            datos.reservado = reservado_propio >= datos.reservado ? db::Decimal(0) : datos.reservado - reservado_propio;
    }
    const PoliticaExistencias politica = politica_existencias();
    VeredictoExistencia v = decida_existencia(codigo, bodega, cantidad, validar_reservado, datos, politica);
    // The minimum is read only when the first verdict depends on it, which saves a query in the
    // other cases. The second call has it set, so it can't ask again.
    if (v.falta_minimo) {
        const db::Row m = primera(QStringLiteral("select * from minimo_articulo(?, ?, ?)"),
                                  {codigo, fechaParametro(fecha), bodega});
        // No row becomes 0, which the decision treats as having no minimum.
        datos.minimo = m.isEmpty() ? db::Decimal() : decimal(m.value(QStringLiteral("MINIMO")));
        v = decida_existencia(codigo, bodega, cantidad, validar_reservado, datos, politica);
    }
    muestre_veredicto(v);
    return v.permitida;
}

// The settings are kept as plain text. A value that decida_existencia() doesn't recognise, or an
// empty one, means no action for that check.
PoliticaExistencias TfdmArt::politica_existencias()
{
    PoliticaExistencias p;
    p.insuficiente = configuracion(kInventario, kExistencias, QStringLiteral("ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE"));
    p.reservada = configuracion(kInventario, kExistencias, QStringLiteral("ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA"));
    p.avisar_minimo =
        configuracion(kInventario, kExistencias, QStringLiteral("AVISAR SI EXISTENCIA BAJO MINIMO")) == QLatin1String("SI");
    return p;
}

// Works only from its arguments, so it can be called twice with the same data. The checks run in
// order and the first that yields a verdict ends it: never in stock, not enough stock, reserved
// stock, minimum. A warning from one check therefore hides the later ones.
VeredictoExistencia TfdmArt::decida_existencia(const QString &codigo, const QString &bodega, const db::Decimal &cantidad,
                                                bool validar_reservado, const DatosExistencia &datos,
                                                const PoliticaExistencias &politica)
{
    using Aviso = VeredictoExistencia::Aviso;
    auto veredicto = [](bool permitida, Aviso aviso, const QString &mensaje) {
        VeredictoExistencia v;
        v.permitida = permitida;
        v.aviso = aviso;
        v.mensaje = mensaje;
        return v;
    };
    if (codigo.isEmpty() || bodega.isEmpty() || !datos.articulo || !datos.maneja_existencia || datos.ensamble)
        return {};
    // Refused whatever the settings say, even for a quantity of zero.
    if (!datos.tuvo_existencia)
        return veredicto(false, Aviso::Caja, QStringLiteral("El artículo nunca ha tenido existencia en la bodega."));
    const db::Decimal &existencia = datos.existencia;

    // Taking exactly what is there is allowed.
    if (cantidad > existencia) {
        const QString &accion = politica.insuficiente;
        const QString texto = QStringLiteral("la existencia del artículo ") + codigo +
                              QStringLiteral(" es insuficiente en la bodega ") + bodega;
        if (accion == QLatin1String("AVISAR"))
            return veredicto(true, Aviso::Estado, texto + QStringLiteral(". Disponible: ") + formato_cantidad(existencia));
        // Both show a box, but "AVISARG" lets the quantity through and "PROHIBIR" refuses it. With
        // any other setting the shortage is ignored here and the next checks still run.
        if (accion == QLatin1String("AVISARG") || accion == QLatin1String("PROHIBIR"))
            return veredicto(accion == QLatin1String("AVISARG"), Aviso::Caja,
                             texto + u'\n' + QStringLiteral("Disponible: ") + formato_cantidad(existencia));
    }

    if (validar_reservado) {
        // With 20 in stock and 8 reserved, 12 are available: asking for 15 passes the check above
        // and is caught here.
        const db::Decimal disponible = existencia - datos.reservado;
        if (cantidad > disponible) {
            const QString &accion = politica.reservada;
            const QString texto = QStringLiteral("La existencia del artículo ") + codigo + QStringLiteral(" está reservada.");
            if (accion == QLatin1String("PROHIBIR"))
                return veredicto(false, Aviso::Caja, texto + u'\n' + QStringLiteral("Disponible: ") + formato_cantidad(disponible));
            if (accion == QLatin1String("AVISAR"))
                return veredicto(true, Aviso::Estado, texto + QStringLiteral(" Disponible: ") + formato_cantidad(disponible));
        }
    }

    if (politica.avisar_minimo) {
        // Unset means not read yet, which is different from zero: the caller is asked to fetch it
        // and call again.
        if (!datos.minimo) {
            VeredictoExistencia v;
            v.falta_minimo = true;
            return v;
        }
        // A minimum of 0 means none. With 20 in stock and a minimum of 8, taking 15 leaves 5 and
        // warns, while taking 12 leaves exactly 8 and doesn't.
        if (!datos.minimo->isZero() && existencia - cantidad < *datos.minimo)
            return veredicto(true, Aviso::Estado, QStringLiteral("La existencia quedará bajo el mínimo."));
    }
    return {};
}

void TfdmArt::muestre_veredicto(const VeredictoExistencia &v)
{
    switch (v.aviso) {
    case VeredictoExistencia::Aviso::Caja:
        ui::dialogs().information(v.mensaje);
        break;
    case VeredictoExistencia::Aviso::Estado:
        // Without the main module these lighter notices are dropped, whereas the boxes above still
        // appear.
        if (fdm)
            fdm->mostrar_advertencia(v.mensaje);
        break;
    case VeredictoExistencia::Aviso::Ninguno:
        break;
    }
}

// Only informs: it returns nothing, so it can't stop the movement. A zero quantity isn't checked.
void TfdmArt::maximo_articulo(const QString &codigo, const QString &bodega, const QDate &fecha,
                              const db::Decimal &cantidad)
{
    if (codigo.isEmpty() || cantidad.isZero())
        return;
    const db::Row r = primera(QStringLiteral("select * from MAXIMO_ARTICULO(?, ?, ?, ?)"),
                              {codigo, fechaParametro(fecha), bodega, decimalParametro(cantidad)});
    const db::Decimal exceso = r.isEmpty() ? db::Decimal() : decimal(r.value(QStringLiteral("EXCESO")));
    if (exceso > db::Decimal())
        ui::dialogs().information(QStringLiteral("El artículo ") + codigo +
                                  QStringLiteral(" quedará por encima del máximo recomendado en ") +
                                  exceso.toPlainString() + QStringLiteral(" unidades."));
}

bool TfdmArt::grupo_bodega(const QString &codigo, const QString &bodega)
{
    // The warehouse must be listed for the item's family and group together; a match on the family
    // alone isn't enough.
    return primera(QStringLiteral("select count(*) from articulo a, bodegas_familia b where a.fain_cod = b.fain_cod "
                                  "and a.grin_cod = b.grin_cod and a.arti_cod = ? and b.bode_cod = ?"),
                   {codigo, bodega})
               .value(0)
               .toInt() != 0;
}

void TfdmArt::stand_articulo(const QString &codigo, const QString &bodega, QString &stand)
{
    stand = primera(QStringLiteral("SELECT STAND_COD FROM STANDS WHERE ARTI_COD = ? AND STAND_BODEGA = ?"),
                    {codigo, bodega})
                .text(0);
}

void TfdmArt::peso_y_volumen(const QString &codigo, const QString &unidad, const db::Decimal &cantidad, double &peso,
                             double &volumen)
{
    const db::Row r =
        primera(QStringLiteral("select arti_peso, arti_ancho, arti_largo, arti_alto from articulo where arti_cod = ?"),
                {codigo});
    // An unknown item sets both results to 0, so the caller's variables never keep old values.
    if (r.isEmpty()) {
        peso = 0;
        volumen = 0;
        return;
    }
    const db::Decimal factor = factor_unidad(codigo, unidad);
    // Measures are per base unit, so the quantity is converted first: 2 boxes of 12 are 24 units.
    const double unidades = cantidad.toDouble() * factor.toDouble();
    // Weights are entered in grams, and dividing by 1000 gives kilograms: 24 units of 250 g weigh
    // 6.
    peso = r.value(0).isNull() ? 0.0 : decimal(r.value(0)).toDouble() * unidades / 1000.0;
    // One missing dimension makes the volume 0, without affecting the weight. With all three in
    // centimetres the result is in litres: 10 x 20 x 30 is 6000 cubic centimetres, and 24 units
    // give 144.
    if (r.value(1).isNull() || r.value(2).isNull() || r.value(3).isNull())
        volumen = 0;
    else
        volumen = decimal(r.value(1)).toDouble() * decimal(r.value(2)).toDouble() * decimal(r.value(3)).toDouble() *
                  unidades / 1000.0;
}
