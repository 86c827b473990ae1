// Access rights: a (module, option) pair granted to a user in ACCESO_USUARIO of the company database.

#include "shell/dm.h"

bool Tfdm::valide_acceso(const QString &modulo, int opcion)
{
    if (usuario_administrador)
        return true;
    return acceso_usuario(usuario_actual, modulo, opcion);
}

bool Tfdm::acceso_editacomproba(const QString &usuario, const QString &modulo, int opcion)
{
    // The administrator rule looks at the logged-in user, whoever is asked about.
    if (usuario_administrador)
        return true;
    return acceso_usuario(usuario, modulo, opcion);
}

bool Tfdm::acceso_usuario(const QString &usuario, const QString &modulo, int opcion)
{
    try {
        if (!consultaAcceso_)
            consultaAcceso_ = std::make_unique<db::CachedQuery>(
                Velquor, QStringLiteral("select acus_si from acceso_usuario where user_cod = ? and acus_modulo = ? "
                                        "and acus_opcion = ?"));
        db::Row r = consultaAcceso_->first({usuario, modulo, opcion});
        return !r.isEmpty() && r.text(0) == QLatin1String("S");
    } catch (const std::exception &e) {
        ENoManejada(e);
        return false;
    }
}
