// The login: from the launcher's command line to a started session, as one operation of the main
// data module that the main window only wires to its boxes and labels.

#include "shell/dm.h"

#include "platform/db/clock.h"
#include "platform/db/rights.h"
#include "platform/files/passwordhash.h"
#include "platform/files/scramble.h"
#include "platform/ui/dialogs.h"
#include "shell/instalacion.h"

#include <QRegularExpression>

#include <future>

namespace {

// The owner's name on the embedded engine, which takes any name without a password: the program
// reads the stored hash with it, because the users' own role may not read that table.
const QString kDueno = QStringLiteral("SYSDBA");

db::DbError credenciales_incorrectas()
{
    // The same code a server answers with, so both engines take the same road through the
    // error handler.
    return db::DbError(QStringLiteral("El nombre de Usuario o la clave son incorrectas."), {db::code::Login});
}

// The program's own check on the embedded engine: the user's salted hash in the general database.
// A user without a hash cannot log in (a password is set with "velquor-db password"). True when
// the password is the user's; a database error is thrown.
bool clave_correcta(const QString &base_general, const QString &usuario, const QString &clave)
{
    db::Connection general(QStringLiteral("Clave"));
    general.params().database = base_general;
    general.params().user = kDueno;
    general.open();
    QString hash;
    try {
        hash = general.selectValue(QStringLiteral("select USCL_HASH from USUARIO_CLAVE where USUA_COD = ?"), {usuario})
                   .toString();
    } catch (...) {
        general.close();
        throw;
    }
    general.close();
    return files::verifyPassword(hash, clave);
}

// Opens the company database and, on the embedded engine, checks the password at the same time:
// the check (the general database's attach, the stored hash and the slow hash, a tenth of a second
// of one core by design) runs on a thread of its own beside the company's attach. Nothing is read from
// the company nor written anywhere until both have ended and the password was found right; an
// attach that failed is told first, as when the two ran one after the other, and a wrong password
// leaves nothing connected.
void abra_compania_verificando(db::Connection &compania, const QString &base_general, const QString &usuario,
                               const QString &clave, bool verificar)
{
    std::future<bool> verificacion;
    if (verificar)
        verificacion = std::async(std::launch::async, clave_correcta, base_general, usuario, clave);
    try {
        compania.open();
    } catch (...) {
        if (verificacion.valid())
            verificacion.wait();
        throw;
    }
    bool correcta = true;
    try {
        if (verificacion.valid())
            correcta = verificacion.get();
    } catch (...) {
        compania.close();
        throw;
    }
    if (!correcta) {
        compania.close();
        throw credenciales_incorrectas();
    }
}

// Whether the engine's user of the connection is the code the user gave, exactly.
bool sesion_es_del_usuario(db::Connection &conexion, const QString &usuario)
{
    return conexion.selectValue(QStringLiteral("select current_user from RDB$DATABASE")).toString().trimmed() == usuario;
}

// Whether the connection holds the program's role (a user the administrators never registered has
// not been granted it, and the engine then connects without any role).
bool sesion_con_rol(db::Connection &conexion)
{
    return conexion.selectValue(QStringLiteral("select current_role from RDB$DATABASE")).toString().trimmed() ==
           QLatin1String(db::ProgramRole);
}

}  // namespace

QString Tfdm::rol_programa() { return QString::fromLatin1(db::ProgramRole); }

bool Tfdm::ubicacion_en_servidor(const QString &ubicacion)
{
    // "host:/path", "host/port:/path", "inet://host/path": the engine reaches it through a server.
    return ubicacion.contains(u':');
}

QString Tfdm::base_compania(const QString &ubicacion, const QString &compania)
{
    return ubicacion + QStringLiteral("/datos/") + compania + QStringLiteral("/velquor.fdb");
}

QString Tfdm::base_general(const QString &ubicacion) { return ubicacion + QStringLiteral("/datos/general.fdb"); }

bool Tfdm::codigo_compania_valido(const QString &codigo)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9_]{1,3}$"));
    return forma.match(codigo).hasMatch();
}

void Tfdm::cierre_conexiones()
{
    for (db::Connection *c : {&Velquor, &ConGeneral, &ConReplica, Compania2}) {
        if (!c)
            continue;
        try {
            c->close();
        } catch (const std::exception &) {
            // A connection that cannot even be closed cleanly is dropped by the engine.
        }
    }
}

Tfdm::ResultadoIngreso Tfdm::inicie_sesion(const QStringList &parametros)
{
    ResultadoIngreso r;
    // Step 2: the command line. A malformed one fails the start with nothing connected.
    if (parametros.size() < 4 || parametros.value(0) != QLatin1String("ENTRADA") || parametros.value(3).isEmpty())
        return r;
    r.clave_conexion = files::unscramblePassword(parametros.value(3));
    if (r.clave_conexion.isEmpty())
        return r;   // not a text the launcher's scrambling makes
    r.usuario_conexion = parametros.value(1);
    r.codigo_compania = parametros.value(2);
    r.ubicacion_bd = parametros.value(4);
    // The company code names a folder: only a well-formed code may reach a path.
    if (!codigo_compania_valido(r.codigo_compania))
        return r;
    // A user code that no users' table can hold is an unknown user: its messages, and nothing
    // connected.
    if (r.usuario_conexion.trimmed().isEmpty() || r.usuario_conexion.size() > LargoUsuario) {
        ui::dialogs().error(QStringLiteral("Nombre de usuario incorrecto"));
        ui::dialogs().error(QStringLiteral("Usuario no registrado."));
        return r;
    }
    // Known from here on, so that an error of the connection steps is logged with the user.
    usuario_actual = r.usuario_conexion;

    try {
        QString ubicacion = ubicaciondb(r.ubicacion_bd);
        // Step 3: the company database. A server checks the password as it connects; the embedded
        // engine takes any, so the program checks it against the stored hash before anything is
        // read or written, and a wrong one leaves nothing connected.
        prepare_conexion(Velquor, base_compania(ubicacion, r.codigo_compania), r.usuario_conexion, r.clave_conexion);
        abra_compania_verificando(Velquor, base_general(ubicacion), r.usuario_conexion, r.clave_conexion,
                                  !ubicacion_en_servidor(ubicacion));
        try {
            // Nothing is written before the engine agrees on who this is: a server folds an unquoted
            // login to upper case, so "admin" would connect as ADMIN while every table of the program
            // knows the code as typed. Both engines refuse it the same way.
            if (!sesion_es_del_usuario(Velquor, r.usuario_conexion))
                throw credenciales_incorrectas();
        } catch (...) {
            Velquor.close();
            throw;
        }
        // A server account that was never made a user of the program connects without the program's
        // role and can read nothing: it is told so, with nothing written.
        if (!sesion_con_rol(Velquor)) {
            Velquor.close();
            ui::dialogs().error(QStringLiteral("Usuario no registrado."));
            return r;
        }
        // Steps 4 to 6: configuration, entry row, revision of the database.
        cargue_configuracion();
        grabe_auditoria(Acceso::Entrada);
        r.revision = db::variantToText(Velquor.selectValue(QStringLiteral("select revi_fecha from revision")));

        // Step 7: the general database; every connect sets the user's presence mark (the database
        // writes the session's own row only).
        ubicacion = ubicaciondb(r.ubicacion_bd);
        prepare_conexion(ConGeneral, base_general(ubicacion), r.usuario_conexion, r.clave_conexion);
        // The general database is a few hundred pages: the engine's default cache holds it whole.
        ConGeneral.params().pageBuffers = 0;
        auto sesion = ConGeneral.afterConnect;
        ConGeneral.afterConnect = [sesion](db::Connection &c) {
            if (sesion)
                sesion(c);
            c.execute(QStringLiteral("execute procedure MARQUE_PRESENCIA(?)"), {db::Clock::today()});
        };
        ConGeneral.open();

        // Steps 8 to 10: administrator flag, user name, company record.
        r.usuario_administrador =
            ConGeneral.selectValue(QStringLiteral("select usua_admin from usuario where usua_cod = ?"), {r.usuario_conexion})
                .toString() == QLatin1String("S");
        usuario_administrador = r.usuario_administrador;
        nombre_usuario = valide_usuario(r.usuario_conexion);
        db::Row compania = ConGeneral.selectOne(
            QStringLiteral("select COM_NOMBRE, COMP_DIR, COMP_TELS, COMP_NIT, COMP_ENCABEZADO, COMP_LOGO "
                           "from COMPANIA where COMP_COD = ?"),
            {r.codigo_compania});
        if (!compania.isEmpty()) {
            r.nombre_compania = compania.text(0);
            r.direccion_compania = compania.text(1);
            r.telefonos_compania = compania.text(2);
            r.nit_compania = compania.text(3);
            r.encabezado_compania = compania.text(4);
            r.logo_compania = compania.value(5).toByteArray();
        }

        // Step 11: the incremental search time of the grids.
        bool ok = false;
        QString duracion =
            configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("DURACION DE LAS BUSQUEDAS"));
        int segundos = duracion.trimmed().toInt(&ok);
        if (!ok)
            throw std::runtime_error(("'" + duracion + "' is not a valid integer value").toStdString());
        duracion_busquedas = segundos * 1000;

        // Step 12: the company of the stock queries: a full path when the value holds ":", else a
        // company folder of the same location, whose code must be well formed like the login's.
        QString consulta = configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("EXISTENCIAS"),
                                         QStringLiteral("CODIGO COMPAÑIA CONSULTA EXISTENCIAS"));
        if (!consulta.isEmpty() && Compania2) {
            ubicacion = ubicaciondb(r.ubicacion_bd);
            QString base;
            if (consulta.contains(u':'))
                base = consulta;
            else if (codigo_compania_valido(consulta))
                base = base_compania(ubicacion, consulta);
            else
                throw std::runtime_error(("'" + consulta + "' is not a valid company code").toStdString());
            prepare_conexion(*Compania2, base, r.usuario_conexion, r.clave_conexion);
            Compania2->open();
        }

        // Step 13: the window colour.
        color_ventana = configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("GENERAL"),
                                      QStringLiteral("COLOR VENTANA PRINCIPAL"));
        r.color = color_ventana.trimmed().toInt(&ok);
        if (!ok)
            throw std::runtime_error(("'" + color_ventana + "' is not a valid integer value").toStdString());
        r.color_leido = true;

        // Steps 14 to 16: the user in both databases.
        usuario_actual = r.usuario_conexion;
        if (nombre_usuario.isEmpty()) {
            ui::dialogs().error(QStringLiteral("Usuario no registrado."));
            return r;
        }
        db::Row usuario =
            Velquor.selectOne(QStringLiteral("select SUCU_ID from usuario where user_cod = ?"), {r.usuario_conexion});
        if (usuario.isEmpty()) {
            ui::dialogs().error(QStringLiteral("Usuario no registrado en la compañía."));
            return r;
        }
        agencia_usuario = usuario.value(0).toInt();
        r.compania_mostrada =
            configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA"));
        if (agencia_usuario != 0) {
            QString sucursal =
                Velquor.selectValue(QStringLiteral("select SUCU_NOMBRE from SUCURSALES where SUCU_ID = ?"), {agencia_usuario})
                    .toString();
            r.agencia_mostrada = QString::number(agencia_usuario) + u'-' + sucursal;
        }
        r.correcto = true;
        return r;
    } catch (const std::exception &e) {
        ENoManejada(e);
        return r;
    }
}
