#include "shell/dm.h"

#include "platform/db/clock.h"
#include "platform/files/installfolder.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/screenbase.h"
#include "platform/ui/statusline.h"
#include "shell/instalacion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>

Tfdm *fdm = nullptr;

namespace {

QString claveConfiguracion(const QString &modulo, const QString &categoria, const QString &propiedad)
{
    return modulo + QChar(0x1f) + categoria + QChar(0x1f) + propiedad;
}

// The text between the first two double quotes of a message (the path or host Firebird names).
QString entreComillas(const QString &mensaje)
{
    int a = mensaje.indexOf(u'"');
    int b = a < 0 ? -1 : mensaje.indexOf(u'"', a + 1);
    return b < 0 ? QString() : mensaje.mid(a + 1, b - a - 1);
}

// The file an engine message names: 'operation for file "<path>"', 'access to database <path>',
// else the text between its first two double quotes.
QString rutaDelError(const QString &mensaje)
{
    static const QRegularExpression archivo(QStringLiteral("file \"([^\"]*)\""));
    static const QRegularExpression base(QStringLiteral("access to database ([^\n]+)"));
    auto m = archivo.match(mensaje);
    if (m.hasMatch())
        return m.captured(1);
    m = base.match(mensaje);
    if (m.hasMatch())
        return m.captured(1).trimmed();
    return entreComillas(mensaje);
}

}  // namespace

Tfdm::Tfdm(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdm"));
    sin_mensaje_consulta = false;
    const char *meses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                           "Septiembre", "Octubre", "Noviembre", "Diciembre", "Ajustes", "Cierre"};
    for (int i = 0; i < 14; ++i)
        nombres_meses[i + 1] = QString::fromLatin1(meses[i]);
    // Dates are shown and typed as yyyy/mm/dd everywhere: db::variantToText and the screens'
    // editors use that form; values go to the database as dates, never as text.
    terceros_solo_lectura = false;
    filtro_busqueda_articulos = false;
    tamano_paquete = 1000;
    if (!fdm) {
        fdm = this;
        // A record set that no screen handed to ConfigurarProviders still reports here.
        db::ClientDataSet::setDefaultErrorHandler([this](const db::DataSetError &e) {
            if (e.kind == db::DataSetError::Apply || e.kind == db::DataSetError::Fetch)
                ManejarError(e);
            else
                ManejarClientError(e, nullptr);
        });
        db::ClientDataSet::setDefaultFetchHooks([this] { mostrar_mensaje(); }, [this] { quitar_mensaje(); });
        db::ClientDataSet::setDefaultDisplayNameLookup([this](const QString &c) { return nombre_campo(c); });
        // A grid's export that cannot write its file reports here.
        ui::DataGrid::setErrorHandler([this](const QString &mensaje) { ENoManejada(mensaje); });
        // Every screen hands itself here when it is created.
        ui::ScreenBehaviour::setCreationHook([this](QObject *pantalla) { ConfigurarProviders(pantalla); });
    }
}

Tfdm::~Tfdm()
{
    if (fdm == this) {
        fdm = nullptr;
        db::ClientDataSet::setDefaultErrorHandler({});
        db::ClientDataSet::setDefaultFetchHooks({}, {});
        db::ClientDataSet::setDefaultDisplayNameLookup({});
        ui::ScreenBehaviour::setCreationHook({});
        ui::DataGrid::setErrorHandler({});
    }
}

void Tfdm::prepare_conexion(db::Connection &conexion, const QString &base, const QString &usuario, const QString &clave)
{
    conexion.close();
    conexion.params().database = base;
    conexion.params().user = usuario;
    conexion.params().password = clave;
    // The users' rights come from the program's role (the databases grant nothing to PUBLIC).
    conexion.params().role = rol_programa();
    conexion.params().charset = QStringLiteral("WIN1252");
    // A server keeps its own cache, shared by its attachments; the embedded engine gives each
    // attachment the cache it asks for (the databases keep none of their own).
    conexion.params().pageBuffers = ubicacion_en_servidor(base) ? 0 : PaginasCache;
    conexion.afterConnect = [usuario](db::Connection &c) {
        // The audit triggers read the program user from here.
        c.selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', ?) from rdb$database"),
                      {usuario.left(10)});
    };
}

// --- configuration -------------------------------------------------------------------------------

void Tfdm::cargue_configuracion()
{
    QHash<QString, QString> nuevo;
    const QList<db::Row> filas = Velquor.select(
        QStringLiteral("SELECT CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR FROM CONFIGURACION_PROGRAMA"));
    nuevo.reserve(filas.size());
    for (const db::Row &r : filas)
        nuevo.insert(claveConfiguracion(r.text(0), r.text(1), r.text(2)), r.text(3));
    configuracion_ = std::move(nuevo);
    configuracionCargada_ = true;
}

void Tfdm::configuracion(const QString &modulo, const QString &categoria, QString &valor, const QString &propiedad)
{
    auto it = configuracion_.constFind(claveConfiguracion(modulo, categoria, propiedad));
    if (it == configuracion_.constEnd()) {
        ui::dialogs().error(QStringLiteral("No se encontró la configuración ") + propiedad);
        valor.clear();
        return;
    }
    valor = *it;
}

QString Tfdm::configuracion(const QString &modulo, const QString &categoria, const QString &propiedad)
{
    QString valor;
    configuracion(modulo, categoria, valor, propiedad);
    return valor;
}

// --- record sets ---------------------------------------------------------------------------------

void Tfdm::ConfigurarDataSet(db::ClientDataSet &ds)
{
    ds.setPacketSize(tamano_paquete);
    ds.onFetchStarted = [this] { mostrar_mensaje(); };
    ds.onFetchEnded = [this] { quitar_mensaje(); };
    ds.setDisplayNameLookup([this](const QString &c) { return nombre_campo(c); });
    db::ClientDataSet *p = &ds;
    ds.setErrorHandler([this, p](const db::DataSetError &e) {
        if (e.kind == db::DataSetError::Apply || e.kind == db::DataSetError::Fetch)
            ManejarError(e, p);
        else
            ManejarClientError(e, p);
    });
}

void Tfdm::ConfigurarProviders(QObject *component)
{
    if (!component)
        return;
    for (QObject *hijo : component->children()) {
        if (auto *ds = qobject_cast<db::ClientDataSet *>(hijo))
            ConfigurarDataSet(*ds);
        else
            ConfigurarProviders(hijo);
    }
}

QString Tfdm::nombre_campo(const QString &columna)
{
    if (!nombresCargados_ && Velquor.isOpen()) {
        try {
            for (const db::Row &r : Velquor.select(QStringLiteral("SELECT NOMBRE, DESCRIPCION FROM NOMBRES_CAMPOS")))
                nombresCampos_.insert(r.text(0).trimmed().toUpper(), r.text(1));
            nombresCargados_ = true;
        } catch (const db::DbError &) {
            // Without the table every column keeps its own name.
        }
    }
    QString nombre = nombresCampos_.value(columna.toUpper());
    return nombre.isEmpty() ? columna : nombre;
}

// --- errors --------------------------------------------------------------------------------------

QString Tfdm::archivo_errores() const
{
    QString carpeta = Diraplicacion(false);
    return carpeta.isEmpty() ? QString() : QDir(carpeta).filePath(QStringLiteral("ERRORES.TXT"));
}

QString Tfdm::linea_error(const QString &mensaje) const
{
    QDateTime ahora = db::Clock::now();
    QString linea = ahora.date().toString(QStringLiteral("yyyy/MM/dd")) + u',' +
                    QLocale::system().toString(ahora.time(), QLocale::LongFormat) + u',' + usuario_actual + u',' +
                    mensaje;
    linea.replace(u'\n', u' ');
    linea.replace(u'\r', u' ');
    return linea;
}

void Tfdm::escriba_error(const QString &mensaje)
{
    QString archivo = archivo_errores();
    if (archivo.isEmpty())
        return;
    // Opened, appended and closed for every error: several users share one installation folder.
    QFile f(archivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        f.write(linea_error(mensaje).toLocal8Bit());
        f.write("\n");
    }
}

void Tfdm::muestre_error(const QString &texto)
{
    QApplication::beep();
    ui::dialogs().error(texto);
}

QString Tfdm::titulos_en_mensaje(const QString &mensaje, const db::ClientDataSet *dataset)
{
    auto titulo = [&](const QString &columna) -> QString {
        if (dataset && dataset->hasField(columna)) {
            const QString propio = dataset->field(dataset->fieldIndex(columna)).displayName.trimmed();
            if (!propio.isEmpty() && propio.compare(columna, Qt::CaseInsensitive) != 0)
                return propio;
        }
        if (fdm) {
            const QString nombre = fdm->nombre_campo(columna).trimmed();
            if (!nombre.isEmpty() && nombre.compare(columna, Qt::CaseInsensitive) != 0)
                return nombre;
        }
        return {};
    };
    // The client layer writes a column as the engine keeps it, in capitals; a caption already put in
    // its place is left as it is.
    static const QRegularExpression nombrado(
        QStringLiteral(" para el campo ([A-Z0-9_$]+)(?=:)| para el parámetro [0-9]+(?=:)| \\(campo ([A-Z0-9_$]+)\\)"));
    QString salida;
    qsizetype desde = 0;
    auto it = nombrado.globalMatch(mensaje);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        salida += mensaje.mid(desde, m.capturedStart() - desde);
        desde = m.capturedEnd();
        if (m.capturedLength(1) > 0) {
            const QString t = titulo(m.captured(1));
            if (!t.isEmpty())
                salida += QStringLiteral(" para el campo ") + t;
        } else if (m.capturedLength(2) > 0) {
            const QString t = titulo(m.captured(2));
            if (!t.isEmpty())
                salida += QStringLiteral(" (campo ") + t + u')';
        }
    }
    salida += mensaje.mid(desde);
    return salida;
}

QString Tfdm::traduzca_error(const QString &mensaje, const QList<int> &codigos, const db::ClientDataSet *dataset)
{
    if (codigos.contains(db::code::Login))
        return QStringLiteral("El nombre de Usuario o la clave son incorrectas.");
    // A procedure or trigger that refuses says why in its own words: the message is the exception's
    // own text (the client layer keeps the engine's whole report apart).
    if (codigos.contains(db::code::Exception))
        return mensaje;
    // Text the database cannot hold: the client layer already says it for the user, but for the name of
    // the field.
    if (codigos.contains(db::code::TextNotStorable) || codigos.contains(db::code::TextTooLong))
        return titulos_en_mensaje(mensaje, dataset);
    if (codigos.contains(db::code::ConnectTimeout))
        return QStringLiteral("El servidor Interbase/Firebird no respondió a tiempo. Verifique Servidor en panel de "
                              "control y puerto TCP 3050.");
    // What the operating system said about the file tells a missing file from a refused or full one.
    if (codigos.contains(db::code::DiskFull))
        return QStringLiteral("No hay espacio en el disco para escribir en ") + rutaDelError(mensaje);
    if (codigos.contains(db::code::FileDenied))
        return QStringLiteral("No tiene permiso para abrir el archivo ") + rutaDelError(mensaje);
    if (codigos.contains(db::code::IoError) || codigos.contains(db::code::FileMissing))
        return QStringLiteral("No se encontró el archivo o la ruta ") + rutaDelError(mensaje);
    if (codigos.contains(db::code::NetworkError) && codigos.contains(db::code::NetConnectErr))
        return QStringLiteral(
            "No se encontró el servidor Interbase/Firebird. Verifique Servidor en panel de control y puerto TCP 3050.");
    if (codigos.contains(db::code::NetworkError))
        return QStringLiteral("No se encontró el equipo servidor con nombre ") + entreComillas(mensaje);
    // What the engine says in English while the program runs: the clerk is told in Spanish, the
    // engine's own text stays in the error log.
    if (codigos.contains(db::code::ReadOnlyDatabase))
        return QStringLiteral("La base de datos es de solo lectura: no se pueden grabar cambios.");
    if (codigos.contains(db::code::Deadlock) || codigos.contains(db::code::UpdateConflict) ||
        codigos.contains(db::code::LockConflict))
        return QStringLiteral("Otro usuario está modificando los mismos datos. Intente grabar de nuevo.");
    if (codigos.contains(db::code::ForeignKey))
        return QStringLiteral("El registro tiene una relación con otra tabla: falta el registro relacionado o hay "
                              "registros que dependen de él.");
    if (codigos.contains(db::code::UniqueKeyViolation) || codigos.contains(db::code::NoDup))
        return QStringLiteral("Ya existe un registro con los mismos datos.");
    if (codigos.contains(db::code::NoPriv))
        return QStringLiteral("El usuario no tiene permiso para esta operación.");
    if (codigos.contains(db::code::StringTruncation))
        return QStringLiteral("Un texto es más largo de lo que cabe en su campo.");
    if (codigos.contains(db::code::NumericOverflow) || codigos.contains(db::code::ArithExcept))
        return QStringLiteral("Un valor numérico excede el rango permitido.");
    if (codigos.contains(db::code::ShutDown) || codigos.contains(db::code::AttachmentShutdown))
        return QStringLiteral("La base de datos está cerrada para mantenimiento.");
    if (codigos.contains(db::code::LockTimeout))
        return QStringLiteral("Otro usuario está modificando los mismos datos. Intente grabar de nuevo.");
    if (codigos.contains(db::code::CheckConstraint))
        return QStringLiteral("Un valor no cumple una regla de la base de datos: revise los datos e intente de nuevo.");
    if (codigos.contains(db::code::NotValid))
        return QStringLiteral("Falta un dato obligatorio o un valor no es válido para su campo.");
    if (codigos.contains(db::code::ConversionError))
        return QStringLiteral("Un valor no tiene la forma que su campo espera.");
    if (codigos.contains(db::code::Transliteration))
        return QStringLiteral("El texto contiene caracteres que la base de datos no puede guardar.");
    if (codigos.contains(db::code::DivideByZero))
        return QStringLiteral("División por cero.");
    if (codigos.contains(db::code::ConnectionLost) || codigos.contains(db::code::NetReadErr))
        return QStringLiteral("Se perdió la conexión con la base de datos. Salga del programa y entre de nuevo.");
    // Anything else: the clerk gets Spanish words and the engine's code (which support looks up),
    // never the engine's English; its whole text stays in the error log.
    if (!codigos.isEmpty())
        return QStringLiteral("Se presento el siguiente error: error de la base de datos número ") +
               QString::number(codigo_motor(codigos)) + u'.';
    return QStringLiteral("Se presento el siguiente error: ") + mensaje;
}

int Tfdm::codigo_motor(const QList<int> &codigos)
{
    // The first of the engine's own codes (the client layer's are negative), passing over the
    // general "Dynamic SQL Error" and "SQL error code" when a code that says more follows them.
    constexpr int kErrorSql = 335544569;
    constexpr int kCodigoSql = 335544436;
    int primero = 0;
    for (int codigo : codigos) {
        if (codigo <= 0)
            continue;
        if (codigo != kErrorSql && codigo != kCodigoSql)
            return codigo;
        if (!primero)
            primero = codigo;
    }
    return primero;
}

QString Tfdm::texto_de_rechazo(const db::DataSetError &error, const db::ClientDataSet *ds)
{
    using R = db::DataSetError::Reason;
    auto campos = [&](const QStringList &lista) {
        QStringList nombres;
        for (const QString &campo : lista)
            nombres << nombre_campo(campo);
        return nombres.join(QStringLiteral(", "));
    };
    switch (error.reason) {
    case R::DeleteMasterWithDetails:
        return QStringLiteral("Error. Borre antes los detalles dependientes del registro.");
    case R::RequiredFieldEmpty: {
        // Every required field of the row that is empty, by its display name: the company's name
        // for the column, else the caption the screen gave the field (a catalogue's "Cód"), else
        // the column's own name.
        auto nombre = [&](const QString &campo) {
            const QString n = nombre_campo(campo);
            if (n == campo && ds && ds->hasField(campo)) {
                const QString propio = ds->field(ds->fieldIndex(campo)).displayName;
                if (!propio.isEmpty())
                    return propio;
            }
            return n;
        };
        QString texto = QStringLiteral("Los campos ");
        for (const QString &campo : error.involved)
            texto += nombre(campo) + QStringLiteral(", ");
        return texto + QStringLiteral(" son obligatorios.");
    }
    case R::KeyViolation: {
        QString texto = QStringLiteral("Ya existe un registro con el mismo ");
        for (const QString &campo : error.involved.isEmpty() && ds ? ds->keyFields() : error.involved)
            texto += nombre_campo(campo) + u' ';
        return texto;
    }
    case R::Database:
        return traduzca_error(error.message, error.codes, ds);
    case R::RecordChanged:
        return QStringLiteral("El registro no se encontró: otro usuario lo cambió o lo borró.");
    case R::InvalidValue:
        return error.involved.isEmpty() ? QStringLiteral("El valor escrito no es válido.")
                                        : QStringLiteral("El valor escrito no es válido para el campo ") +
                                              campos(error.involved) + u'.';
    case R::ReadOnly:
        return QStringLiteral("Estos datos son de solo lectura: no se pueden modificar.");
    case R::Closed:
        return QStringLiteral("Los datos no están abiertos.");
    case R::EmptyDataSet:
        return QStringLiteral("No hay ningún registro para esta operación.");
    case R::NotEditing:
        return QStringLiteral("El registro no está en edición.");
    case R::NoMasterRow:
        return QStringLiteral("No se puede agregar un detalle sin su registro principal.");
    case R::PendingUpdates:
        return QStringLiteral("Grabe o cancele los cambios antes de volver a leer los datos.");
    case R::NoUpdateTarget:
        return QStringLiteral("Estos datos no se pueden grabar: no tienen tabla o campos clave.");
    case R::TextTooLong: {
        // The box by the caption the clerk sees (the screen's, else the company's name for the column);
        // without one, no name at all: a column's own name never reaches the clerk.
        const QString campo = error.involved.value(0);
        return titulos_en_mensaje(QStringLiteral("El texto es demasiado largo para el campo %1: tiene %2 caracteres y caben %3.")
                                      .arg(campo.toUpper())
                                      .arg(error.length)
                                      .arg(error.limit),
                                  ds);
    }
    case R::Other:
        break;
    }
    // A screen's own check says why in its own words.
    return error.codes.isEmpty() ? error.message : traduzca_error(error.message, error.codes, ds);
}

void Tfdm::ManejarError(const db::DataSetError &error, const db::ClientDataSet *dataset)
{
    if (error.message == QLatin1String("Connection Closed Gracefully."))
        return;
    // The engine's whole text goes to the error log; the clerk reads the program's words, in the
    // dialog and on the status line alike.
    escriba_error(error.message);
    QString texto;
    if (error.kind == db::DataSetError::Apply) {
        // The table word is the provider's name without its first letter ("TBodega" gives "Bodega").
        QString tabla = error.providerTable();
        if (error.has(db::code::UniqueKeyViolation) || error.has(db::code::NoDup))
            texto = QStringLiteral("Ya existe el registro en la tabla ") + tabla;
        else if (error.has(db::code::ForeignKey))
            texto = QStringLiteral("Está borrando o insertando un registro en la tabla ") + tabla +
                    QStringLiteral(" que tiene una relación con otra tabla.");
        else if (!error.codes.isEmpty())
            texto = traduzca_error(error.message, error.codes, dataset);
        else
            texto = error.message;
    } else {
        texto = error.codes.isEmpty() ? QStringLiteral("Se presento el siguiente error: ") + error.message
                                      : traduzca_error(error.message, error.codes, dataset);
    }
    if (statusLine_)
        statusLine_->showText(texto);
    muestre_error(texto);
}

void Tfdm::ManejarClientError(const db::DataSetError &error, const db::ClientDataSet *ds)
{
    if (error.message == QLatin1String("Connection Closed Gracefully."))
        return;
    // The record set's own words (English, or the engine's) go to the error log only.
    escriba_error(error.message);
    const QString texto = texto_de_rechazo(error, ds);
    mostrar_advertencia(error.dataSet + QStringLiteral(": ") + texto);
    muestre_error(texto);
}

void Tfdm::ENoManejada(const QString &mensaje, const QList<int> &codigos)
{
    ENoManejada(QString(), mensaje, codigos);
}

void Tfdm::ENoManejada(const QString &prefijo, const QString &mensaje, const QList<int> &codigos)
{
    if (mensaje == QLatin1String("Connection Closed Gracefully."))
        return;
    escriba_error(prefijo + mensaje);
    const QString texto =
        prefijo + (codigos.isEmpty() ? (prefijo.isEmpty() ? QStringLiteral("Se presento el siguiente error: ") + mensaje
                                                          : mensaje)
                                     : traduzca_error(mensaje, codigos));
    if (statusLine_)
        statusLine_->showText(texto);
    muestre_error(texto);
}

void Tfdm::ENoManejada(const std::exception &error)
{
    if (auto *e = dynamic_cast<const db::DbError *>(&error))
        ENoManejada(e->message(), e->codes());
    else
        ENoManejada(QString::fromLocal8Bit(error.what()));
}

// --- status line ---------------------------------------------------------------------------------

int Tfdm::duracion_advertencias()
{
    return configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                         QStringLiteral("DURACION DE LAS ADVERTENCIAS"))
               .toInt() *
           100;
}

void Tfdm::mostrar_advertencia(const QString &mensaje)
{
    if (statusLine_)
        statusLine_->showWarning(mensaje, duracion_advertencias());
    else
        QApplication::beep();
}

void Tfdm::mostrar_alerta(const QString &mensaje)
{
    if (statusLine_)
        statusLine_->showReminder(mensaje, duracion_advertencias());
    else
        QApplication::beep();
}

void Tfdm::mostrar_mensaje()
{
    if (statusLine_)
        statusLine_->showFetchText(sin_mensaje_consulta);
}

void Tfdm::quitar_mensaje()
{
    if (statusLine_)
        statusLine_->clearFetchText();
}

// --- users and audit -----------------------------------------------------------------------------

void Tfdm::grabe_auditoria(Acceso acceso)
{
    Velquor.execute(QStringLiteral("insert into auditoria (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_COD) VALUES (?, 0, 'I', ?)"),
                    {acceso == Acceso::Entrada ? 198 : 199, modulo_actual});
}

QString Tfdm::valide_usuario(const QString &usuario)
{
    db::Row r = ConGeneral.selectOne(QStringLiteral("select usua_nombre from usuario where usua_cod = ?"), {usuario});
    if (r.isEmpty()) {
        ui::dialogs().error(QStringLiteral("Nombre de usuario incorrecto"));
        return {};
    }
    return r.text(0);
}

QString Tfdm::razon_anulacion(int tipo, int id)
{
    const QString sin = QStringLiteral("Sin explicación del usuario. Anulado por:");
    db::Row r = Velquor.selectOne(
        QStringLiteral("select first 1 audi_razon, audi_usuario, audi_motivo from auditoria "
                       "where tido_cod = ? and audi_iddoc = ? and audi_oper = 'A' order by audi_id"),
        {tipo, id});
    if (r.isEmpty())
        return sin;
    QString razon = r.text(0);
    QString usuario = r.text(1);
    QVariant motivo = r.value(2);
    if (motivo.isValid() && !motivo.isNull()) {
        QString nombre = Velquor.selectValue(QStringLiteral("select MOAN_NOM from MOTIVO_ANULACION where MOAN_ID = ?"),
                                             {motivo})
                             .toString();
        if (!nombre.isEmpty())
            return nombre + u':' + razon + QStringLiteral(". Anulado por:") + usuario;
    }
    if (!razon.isEmpty())
        return razon + QStringLiteral(". Anulado por:") + usuario;
    return sin + usuario;
}

void Tfdm::grabe_razon(int tipo, int id, const QString &operacion, const QString &razon, int motivo)
{
    // Only the reason of an annulment or deletion row can be written: the audit trail itself is the
    // database's.
    Velquor.execute(QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA ?, ?, ?, ?, ?"),
                    {tipo, id, operacion, razon, motivo > 0 ? QVariant(motivo) : QVariant()});
}
